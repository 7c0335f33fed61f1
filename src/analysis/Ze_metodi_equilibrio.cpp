// The limit-equilibrium solvers of FELLENIUS, BISHOP, JANBU, JANBU COMPLETO,
// MORGENSTERN (Morgenstern-Price), SPENCER and GLE, on the conventions of
// Ze_metodi.h.
//
// One slice, forces on it (V down and H toward the slide, E and X on its
// sides, N and S on its base, alpha its base inclination):
//   vertical:    X_i - X_i+1 + N cos(a) + S sin(a) - V = 0
//   horizontal:  E_i - E_i+1 + S cos(a) - N sin(a) - H = 0
//   strength:    S = (c l + R + (N - U) tan(phi)) / F
// With k = (c l + R - U tan(phi)) / F, t = tan(phi) / F and
// m = cos(a) + t sin(a) (Bishop's m-alpha):
//   N = (V - X_i + X_i+1 - k sin(a)) / m
//   E_i+1 = E_i + k cos(a) - H + N (t cos(a) - sin(a))
// The overall moment about the centre O of every force on the mass
// (loads, base forces, end forces) closes the system.
//
// Formulations:
// - FELLENIUS: Fellenius (1936), "Erdstatische Berechnungen mit Reibung und
//   Kohaesion", the ordinary method of slices: inter-slice forces neglected,
//   N = V cos(a) - H sin(a) resolved normal to the base, N' = N - u l;
//   moment equilibrium about O.
// - BISHOP: Bishop (1955), "The use of the slip circle in the stability
//   analysis of slopes", Geotechnique 5(1): X = 0, N from the vertical
//   equilibrium, moment equilibrium about O (the simplified method).
// - JANBU: Janbu (1954, 1973), "Slope stability computations" in Embankment
//   Dam Engineering: X = 0, N from the vertical equilibrium, overall
//   horizontal force equilibrium; the factor F0 is multiplied by Janbu's
//   correction f0 = 1 + b1 (d/L - 1.4 (d/L)^2), b1 = 0.69 for c only, 0.31
//   for phi only, 0.50 for both (d the depth of the surface below its chord
//   L).
// - JANBU COMPLETO: Janbu (1973), generalized procedure of slices: the line
//   of thrust at K times the side height above the base (ha, hb at the
//   ends), X_j = E_j tan(a_t) + h_t dE/dx + (moment of the loads)/b from the
//   moment equilibrium of the slices, iterated with the force equilibrium.
//   Where a steep active wedge rests on a thin weak layer (ACADS 3(b) of
//   Donald & Giam 1989) the factor is some 3.5% above Spencer's at every
//   slice count; the procedure written out on its own in the tests, with
//   plain central differences, gives the same: it is the method's (the line
//   of thrust a third up every side), not the solver's.
// - SPENCER: Spencer (1967), "A method of analysis of the stability of
//   embankments assuming parallel inter-slice forces", Geotechnique 17(1):
//   X = tan(theta) E; force and moment equilibrium.
// - MORGENSTERN: Morgenstern & Price (1965), "The analysis of the stability
//   of general slip surfaces", Geotechnique 15(1): X = lambda f(x) E with
//   f(x) of the options; force and moment equilibrium.
// - MAKSIMOVIC: M. Maksimovic (1979), "Limit equilibrium for nonlinear
//   failure envelope and arbitrary slip surface", Proc. 3rd Int. Conf. on
//   Numerical Methods in Geomechanics, Aachen, 769-777: force and moment
//   equilibrium with X = lambda sin(pi (x - x0) / (xn - x0)) E, whatever the
//   function the options set for MORGENSTERN; the same equations as
//   MORGENSTERN with the half sine, solved by the same march. The strength
//   envelope is the one of each slice base as the slice weighing gives it:
//   a soil's linear Mohr-Coulomb pair, a rock's pair linearised at the
//   slice's own stress, which is how the nonlinear envelope enters here;
//   the records hold no further parameters of Maksimovic's curved envelope.
// - SARMA: S. K. Sarma (1973), "Stability analysis of embankments and
//   slopes", Geotechnique 23(3), 423-433; (1979) J. Geotech. Eng. Div. ASCE
//   105(GT12), 1511-1524. The inter-slice shear follows the shear strength
//   of the slice sides, X_j = lambda (cs_j d_j + (E_j - PW_j) tan(phis_j)),
//   d_j the side height, PW_j the water thrust on it (hydrostatic below the
//   water table at the side), cs and phis the side strength that the slice
//   weighing averages along each side by length (the bases' strength when
//   the slices were weighed for another method): the march's q_j = tan(phis_j)
//   and r_j = cs_j d_j - PW_j tan(phis_j). lambda is the fraction of the
//   unreduced side strength mobilised: the sides hold when lambda F <= 1.
//   The critical acceleration Kc is the horizontal coefficient that brings
//   the mass to limit equilibrium with the unreduced strengths (F = 1):
//   force and moment balance give Kc and lambda. The safety factor is the F,
//   dividing the base strength, at which the critical acceleration equals
//   the surface's own horizontal coefficient, that is the F of the
//   equilibrium under the slices' own seismic forces. Kc is measured on the
//   slices' weight and vertical loads (W + vertical external loads), the
//   mass the seismic force of the slices is taken on.
// - GLE: Fredlund & Krahn (1977), "Comparison of slope stability methods of
//   analysis", Can. Geotech. J. 14(3); Fredlund, Zhang & Lam (1992),
//   "Effect of axial force on the stability of a slope", the general limit
//   equilibrium: for each lambda the factor of moment equilibrium Fm and of
//   force equilibrium Ff; the answer where they meet.
// All of them march one way, X_j = lambda (q_j E_j + r_j): SPENCER q = 1,
// MORGENSTERN and GLE q = f(x), MAKSIMOVIC the half sine, SARMA q and r
// from the side strength (r = 0 for the others).
// SPENCER, MORGENSTERN, GLE, MAKSIMOVIC and SARMA solve the two residuals
// by Newton on (F, lambda) from the Bishop (circle, spiral) or simplified
// Janbu factor,
// with the GLE search of the meeting of Fm(lambda) and Ff(lambda) as the
// safeguarded fallback. With the same f(x), GLE and MORGENSTERN meet the
// same equations and give the same factor; GLE also reports the
// inclination of the force on each side of every slice.
//
// Here the march of the methods with inter-slice forces (X = lambda (q E +
// r)), their Newton and GLE searches and SARMA's critical acceleration;
// FELLENIUS, BISHOP and the simplified JANBU, with no shear inside the
// mass, are solved in Ze_metodi_semplificati.cpp; what both share is in
// Ze_metodi_equilibrio.h.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Ze_utility.h"

#include "Ze_metodi.h"
#include "Ze_metodi2.h"
#include "Ze_metodi_equilibrio.h"

namespace equilibrio {

namespace {

// The moment about p (counter-clockwise positive) of the loads of slice s.
double MomentoCarichi(const StrisciaCalcolo& s, PuntoR p) {
    const PuntoR g = s.baricentro;
    return -(g.x - p.x) * (s.W - s.sismaV) + (g.y - p.y) * s.sismaH - (s.puntoEsterna.x - p.x) * s.esternaV +
           (s.puntoEsterna.y - p.y) * s.esternaH;
}

// The arms of the base forces and the moment of the loads about O of
// slice i, into c's arrays.
inline void BracciaStriscia(const SuperficieCalcolo& sup, Contesto& c, int i, double* bS, double* bN, double* mC) {
    const StrisciaCalcolo& s = sup.s[i];
    const double dx = s.base.x - c.O.x, dy = s.base.y - c.O.y;
    *bS = dx * s.senA - dy * s.cosA;
    *bN = dx * s.cosA + dy * s.senA;
    *mC = MomentoCarichi(s, c.O);
    c.bracciaS[i] = *bS;
    c.bracciaN[i] = *bN;
    c.momentiCarichi[i] = *mC;
}

// The context's pointers into the work area.
inline void ApriContesto(const SuperficieCalcolo& sup, LavoroMetodi& w, Contesto& c) {
    c.sup = &sup;
    c.w = &w;
    c.n = sup.n;
    c.O = sup.centro;
    c.bracciaS = w.a1.data();
    c.bracciaN = w.a2.data();
    c.momentiCarichi = w.a3.data();
    c.momentiBase = w.a4.data();
}

// What the ends, the jumps and the sums over the slices give the context:
// peso the sum of |V| + |H|, resistente and motore the ordinary factor's
// sums (conOrdinario).
void ChiudiContesto(const SuperficieCalcolo& sup, Contesto& c, double peso, double resistente, double motore,
                    bool conOrdinario) {
    // End forces: E toward +x at the downstream face, toward -x at the
    // upstream one; Xa upward on the first slice, Xb downward on the last;
    // the jumps toward +x at their boundaries.
    const double x0 = PiedeLato(sup, 0).x, xn = PiedeLato(sup, c.n).x;
    const double y0 = PiedeLato(sup, 0).y + sup.ha, yn = PiedeLato(sup, c.n).y + sup.hb;
    double m = -(y0 - c.O.y) * sup.Ea + (yn - c.O.y) * sup.Eb;
    m += -(sup.acqua.PuntoValle.y - c.O.y) * sup.acqua.Valle + (sup.acqua.PuntoMonte.y - c.O.y) * sup.acqua.Monte;
    m += (x0 - c.O.x) * sup.Xa - (xn - c.O.x) * sup.Xb;
    if (sup.salto) {
        for (int j = 0; j <= c.n; ++j) {
            if (sup.salto[j] == 0.0) continue;
            const double h = QuotaSalto(sup, j);
            m += -(PiedeLato(sup, j).y + h - c.O.y) * sup.salto[j];
        }
    }
    c.momentoEstremi = m;
    c.E0 = sup.Ea + sup.acqua.Valle + Salto(sup, 0);
    c.En = sup.Eb + sup.acqua.Monte - Salto(sup, c.n);
    c.pesoTotale = peso > 1e-9 ? peso : 1.0;
    // A scale, not a result: the plain root of the squares (no std::hypot).
    const double dxCorda = xn - x0, dyCorda = PiedeLato(sup, c.n).y - PiedeLato(sup, 0).y;
    const double corda = std::sqrt(dxCorda * dxCorda + dyCorda * dyCorda);
    const PuntoR medio((x0 + xn) / 2.0, (PiedeLato(sup, 0).y + PiedeLato(sup, c.n).y) / 2.0);
    c.scalaMomenti = c.pesoTotale * (corda + medio.Distanza(c.O) + 1e-9);
    c.ordinario = 0.0;
    motore -= c.momentoEstremi;
    if (conOrdinario && motore > 1e-12 * c.scalaMomenti) {
        const double F = resistente / motore;
        if (std::isfinite(F) && F > FS_MINIMO && F < FS_MASSIMO) c.ordinario = F;
    }
}

}  // namespace

void PreparaContesto(const SuperficieCalcolo& sup, LavoroMetodi& w, Contesto& c, bool conMomentiBase,
                     bool conOrdinario) {
    w.preparateBishop = nullptr;
    ApriContesto(sup, w, c);
    double peso = 0.0, resistente = 0.0, motore = 0.0;
    for (int i = 0; i < c.n; ++i) {
        const StrisciaCalcolo& s = sup.s[i];
        double bS, bN, mC;
        BracciaStriscia(sup, c, i, &bS, &bN, &mC);
        if (conMomentiBase) c.momentiBase[i] = MomentoCarichi(s, s.base);
        peso += std::fabs(s.V) + std::fabs(s.H);
        if (conOrdinario) {
            // FattoreFellenius's terms.
            double N, tau;
            BaseOrdinaria(sup, i, N, tau);
            resistente += tau * bS;
            motore -= mC + N * bN;
        }
    }
    ChiudiContesto(sup, c, peso, resistente, motore, conOrdinario);
}

void AggiornaContesto(const SuperficieCalcolo& sup, LavoroMetodi& w, Contesto& c) {
    ApriContesto(sup, w, c);
    double bS, bN, mC;
    for (const int i : w.strisceCambiate)
        if (i >= 0 && i < c.n) BracciaStriscia(sup, c, i, &bS, &bN, &mC);
    double peso = 0.0;
    for (int i = 0; i < c.n; ++i) peso += std::fabs(sup.s[i].V) + std::fabs(sup.s[i].H);
    ChiudiContesto(sup, c, peso, 0.0, 0.0, false);
}

namespace {

// ---- the march of the rigorous methods ----

enum ModoX { X_LAMBDA, X_FISSI };

// Marches the slices from the toe for the factor F. X_LAMBDA: X_j = lambda
// (q_j E_j + r_j) inside the mass, q_j in lavoro.f, r_j in c.r (none: 0);
// X_FISSI: the X of lavoro.X (ends included). dK adds a horizontal force
// dK (V + the vertical seismic force) toward the slide at each centroid
// (Sarma's critical acceleration).
// Leaves E (left of each boundary), X, N, T in the work area; *rF the force
// residual (E at the upstream face less its target), *rM the moment about O.
// False when the state is not admissible (m-alpha or the march's
// denominator vanish).
bool Marcia(const Contesto& c, double F, double lambda, ModoX modo, double* rF, double* rM, double dK = 0.0) {
    const SuperficieCalcolo& sup = *c.sup;
    LavoroMetodi& w = *c.w;
    double* E = w.E.data();
    double* X = w.X.data();
    const double* f = w.f.data();
    const double* r = c.r;
    double* Nw = w.N.data();
    double* Tw = w.T.data();
    const double* bracciaS = c.bracciaS;
    const double* bracciaN = c.bracciaN;
    const double* momentiCarichi = c.momentiCarichi;
    const int n = c.n;
    double eR = c.E0;
    if (modo == X_LAMBDA) {
        X[0] = sup.Xa;
        X[n] = sup.Xb;
    }
    E[0] = c.E0;
    // X_i kept at hand: the march waits on it (and on E), not on memory.
    double xL = X[0];
    double momento = c.momentoEstremi;
    // Divisions by F, m-alpha and the march's denominator as products with
    // their reciprocals: those come off the chain that carries E from slice
    // to slice, which then waits on multiplications only.
    const double inversoF = 1.0 / F;
    for (int i = 0; i < n; ++i) {
        const StrisciaCalcolo& s = sup.s[i];
        const double coes = s.c * s.l + s.resistenzaInterventi;
        const double massa = dK != 0.0 ? s.V + s.sismaV : 0.0;
        const double H = s.H + dK * massa;
        bool attrito = s.tanPhi != 0.0;
        double N = 0.0, S = 0.0, eL = 0.0, xR = 0.0;
        for (int passo = 0; passo < 2; ++passo) {
            const double t = attrito ? s.tanPhi * inversoF : 0.0;
            const double k = attrito ? (coes - s.U * s.tanPhi) * inversoF : coes * inversoF;
            const double m = s.cosA + t * s.senA;
            if (m < M_ALFA_RIGOROSI) return false;
            const double im = 1.0 / m;
            const double g = (t * s.cosA - s.senA) * im;
            const double base = eR + k * s.cosA - H + g * (s.V - xL - k * s.senA);
            if (modo == X_LAMBDA && i + 1 < n) {
                const double d = 1.0 - g * lambda * f[i + 1];
                if (std::fabs(d) < 1e-9) return false;
                const double id = 1.0 / d;
                if (r) {
                    eL = (base + g * lambda * r[i + 1]) * id;
                    xR = lambda * (f[i + 1] * eL + r[i + 1]);
                } else {
                    eL = base * id;
                    xR = lambda * f[i + 1] * eL;
                }
            } else {
                xR = X[i + 1];
                eL = base + g * xR;
            }
            N = (s.V - xL + xR - k * s.senA) * im;
            S = k + N * t;
            if (!attrito || N - s.U >= 0.0) break;
            attrito = false;  // N' < 0: the base keeps its cohesion only
        }
        if (!std::isfinite(eL)) return false;
        Nw[i] = N;
        Tw[i] = S;
        X[i + 1] = xR;
        E[i + 1] = eL;
        momento += S * bracciaS[i] + N * bracciaN[i] + momentiCarichi[i];
        if (dK != 0.0) momento += (s.baricentro.y - c.O.y) * dK * massa;
        xL = xR;
        if (i + 1 < n) eR = eL + Salto(sup, i + 1);
    }
    *rF = E[n] - c.En;
    *rM = momento;
    return std::isfinite(*rF) && std::isfinite(*rM);
}

// A root of r(F) = 0 from F0 by the root finder every solver shares
// (Ze_metodi2.h), on ln F: a bracket stepped out from F0, then closed until
// it is tolleranza of F wide. r answers false where F is not admissible.
// Only a bracket with a sign change gives a factor.
template <class Residuo>
bool RadiceFS(Residuo&& r, double F0, double tolleranza, double* F, int* valutazioni) {
    auto f = [&](double v) {
        double x = 0.0;
        return r(std::exp(v), &x) ? x : NAN;
    };
    const double vMin = std::log(FS_MINIMO), vMax = std::log(FS_MASSIMO);
    double v0 = std::log(F0 > FS_MINIMO && F0 < FS_MASSIMO ? F0 : 1.0);
    double f0 = f(v0);
    ++*valutazioni;
    // Look for an admissible start above (m-alpha grows with F).
    for (int k = 0; k < 12 && !std::isfinite(f0) && v0 < vMax; ++k) {
        v0 += std::log(1.8);
        f0 = f(v0);
        ++*valutazioni;
    }
    if (!std::isfinite(f0)) return false;
    IntervalloRadice intervallo;
    int conta = 0;
    if (!CercaIntervallo(f, v0, f0, 0.05, vMin, vMax, false, MAX_ITERAZIONI, &conta, &intervallo)) {
        *valutazioni += conta;
        return false;
    }
    double v = 0.0, fv = 0.0;
    const int chiuso = ChiudiIntervallo(f, intervallo, tolleranza, 0.0, 2 * MAX_ITERAZIONI, &conta, &v, &fv);
    *valutazioni += conta;
    if (!chiuso) return false;
    *F = std::exp(v);
    return true;
}

// f(x) at the boundaries, x measured as a fraction of the span:
// 0 constant 1; 1 trapezoidal, rising from 0 at the toe to 1 at the first
// abscissa, 1 to the second, falling to 0 at the crest; 2 half sine,
// sin(pi x); 3 truncated sine, sin(pi (p1 + x (p2 - p1))), the part of the
// sine between the two abscissae (non-zero ends).
void FunzioneInterforze(const SuperficieCalcolo& sup, int forma, double* f) {
    const int n = sup.n;
    const double x0 = PiedeLato(sup, 0).x, xn = PiedeLato(sup, n).x;
    const double span = xn - x0 > 0.0 ? xn - x0 : 1.0;
    double p1 = std::fmin(std::fmax(sup.parametro1, 0.0), 1.0);
    double p2 = std::fmin(std::fmax(sup.parametro2, 0.0), 1.0);
    if (p2 < p1) std::swap(p1, p2);
    for (int j = 0; j <= n; ++j) {
        const double x = (PiedeLato(sup, j).x - x0) / span;
        double v = 1.0;
        switch (forma) {
            case 1:
                if (x < p1) v = p1 > 0.0 ? x / p1 : 1.0;
                else if (x > p2) v = p2 < 1.0 ? (1.0 - x) / (1.0 - p2) : 1.0;
                break;
            case 2: v = std::sin(PI * x); break;
            case 3: v = std::sin(PI * (p1 + x * (p2 - p1))); break;
            default: break;
        }
        f[j] = v;
    }
}

}  // namespace

// ---- per-slice results of a method with inter-slice forces ----

void RisultatiInterforze(const Contesto& c, bool lineaSpinta) {
    const SuperficieCalcolo& sup = *c.sup;
    LavoroMetodi& w = *c.w;
    double z = PiedeLato(sup, 0).y + sup.ha;  // height of E on the left side of the slice
    double eR = w.E[0];
    for (int i = 0; i < c.n; ++i) {
        const StrisciaCalcolo& s = sup.s[i];
        const double eL = w.E[i + 1];
        w.El[i] = eR;
        w.Er[i] = eL;
        w.Xl[i] = w.X[i];
        w.Xr[i] = w.X[i + 1];
        const double hR = AltezzaLato(sup, i + 1);
        double zR;
        if (lineaSpinta) {
            zR = PiedeLato(sup, i + 1).y + (i + 1 == c.n ? sup.hb : sup.kJanbu * hR);
        } else if (std::fabs(eL) > 1e-6 * c.pesoTotale) {
            const PuntoR B = s.base;
            const double xl = s.inferioreSinistro.x, xr = s.inferioreDestro.x;
            zR = B.y + ((z - B.y) * eR - (xl - B.x) * w.X[i] + (xr - B.x) * w.X[i + 1] - c.momentiBase[i]) / eL;
        } else {
            zR = PiedeLato(sup, i + 1).y + hR / 3.0;
        }
        if (!std::isfinite(zR)) zR = PiedeLato(sup, i + 1).y + hR / 3.0;
        w.yl[i] = z - PiedeLato(sup, i).y;
        w.yr[i] = zR - PiedeLato(sup, i + 1).y;
        // The next slice: the jump joins the force at its own height.
        const double salto = i + 1 < c.n ? Salto(sup, i + 1) : 0.0;
        eR = eL + salto;
        if (salto != 0.0 && std::fabs(eR) > 1e-9) {
            const double hs = QuotaSalto(sup, i + 1);
            z = (zR * eL + (PiedeLato(sup, i + 1).y + hs) * salto) / eR;
        } else {
            z = zR;
        }
    }
}

namespace {

// The outcome of an iterative method with inter-slice forces: status 103
// when it did not converge; else the factor F and the forces of the last
// march (the line of thrust assumed, or found from the slices' moments).
void Concludi(const Contesto& c, bool convergito, double F, bool lineaSpinta, EsitoMetodo& e) {
    if (!convergito) {
        e.stato = STATO_FS_NON_CONVERGE;
        e.errore = 1103;
        return;
    }
    RisultatiInterforze(c, lineaSpinta);
    e.stato = STATO_FS_CALCOLATO;
    e.fs = F;
    e.interforze = 1;
}

// ---- Newton on (F, lambda) and the GLE search ----

struct Residui {
    double F = 0.0, M = 0.0;
};

bool ResiduiNormalizzati(const Contesto& c, double F, double lambda, Residui* r) {
    double rF, rM;
    if (F < FS_MINIMO || F > FS_MASSIMO || !Marcia(c, F, lambda, X_LAMBDA, &rF, &rM)) return false;
    r->F = rF / c.pesoTotale;
    r->M = rM / c.scalaMomenti;
    return true;
}

bool Convergito(const Residui& r, double tolleranza) {
    return std::fabs(r.F) <= tolleranza && std::fabs(r.M) <= tolleranza;
}

// Newton on the two normalised residuals, the Jacobian by differences, the
// step limited and halved until the residual norm falls. The last march is
// the one at the answer.
bool Newton(const Contesto& c, double F0, double lambda0, double* F, double* lambda, int* iterazioni) {
    const double tol = c.sup->tolleranza;
    double x = F0, l = lambda0;
    Residui r;
    if (!ResiduiNormalizzati(c, x, l, &r)) return false;
    double norma = std::hypot(r.F, r.M);
    for (int it = 0; it < 50; ++it) {
        ++*iterazioni;
        if (Convergito(r, tol)) {
            *F = x;
            *lambda = l;
            return true;
        }
        const double hF = 1e-7 * std::fmax(1.0, x), hL = 1e-7 * std::fmax(1.0, std::fabs(l));
        Residui rx, rl;
        if (!ResiduiNormalizzati(c, x + hF, l, &rx) || !ResiduiNormalizzati(c, x, l + hL, &rl)) return false;
        const double j11 = (rx.F - r.F) / hF, j12 = (rl.F - r.F) / hL;
        const double j21 = (rx.M - r.M) / hF, j22 = (rl.M - r.M) / hL;
        const double det = j11 * j22 - j12 * j21;
        if (!std::isfinite(det) || std::fabs(det) < 1e-300) return false;
        double dF = -(j22 * r.F - j12 * r.M) / det;
        double dL = -(-j21 * r.F + j11 * r.M) / det;
        // A trust region: F changes by at most half of itself, lambda by 0.5.
        const double s = std::fmin(1.0, std::fmin(0.5 * x / (std::fabs(dF) + 1e-300), 0.5 / (std::fabs(dL) + 1e-300)));
        dF *= s;
        dL *= s;
        bool fatto = false;
        for (int k = 0; k < 10 && !fatto; ++k) {
            Residui rn;
            if (ResiduiNormalizzati(c, x + dF, l + dL, &rn)) {
                const double nn = std::hypot(rn.F, rn.M);
                if (nn < norma || Convergito(rn, tol)) {
                    x += dF;
                    l += dL;
                    r = rn;
                    norma = nn;
                    fatto = true;
                }
            }
            dF *= 0.5;
            dL *= 0.5;
        }
        if (!fatto) return false;
    }
    return false;
}

// Fm (momenti: the factor of moment equilibrium) or Ff (the factor of force
// equilibrium) of a lambda.
bool FattoreLambda(const Contesto& c, bool momenti, double lambda, double F0, double* F, int* valutazioni) {
    auto r = [&](double x, double* v) {
        double rF, rM;
        if (!Marcia(c, x, lambda, X_LAMBDA, &rF, &rM)) return false;
        *v = momenti ? rM / c.scalaMomenti : rF / c.pesoTotale;
        return true;
    };
    return RadiceFS(r, F0, c.sup->tolleranza * 1e-2, F, valutazioni);
}

// D(lambda) = Ff - Fm; *Fm receives the moment factor.
bool Scarto(const Contesto& c, double lambda, double F0, double* D, double* Fm, int* valutazioni) {
    double ff, fm;
    if (!FattoreLambda(c, true, lambda, F0, &fm, valutazioni)) return false;
    if (!FattoreLambda(c, false, lambda, fm, &ff, valutazioni)) return false;
    *D = ff - fm;
    *Fm = fm;
    return true;
}

// The GLE search: lambda stepped from 0 outward until Ff - Fm changes sign,
// then regula falsi (Illinois) on the bracket; the result checked on both
// residuals, by the last march.
bool RicercaGLE(const Contesto& c, double F0, double* F, double* lambda, int* valutazioni) {
    double la = 0.0, Da, Fa;
    if (!Scarto(c, la, F0, &Da, &Fa, valutazioni)) return false;
    double lb = 0.0, Db = Da, Fb = Fa;
    bool parentesi = Da == 0.0;
    // Walk in the direction where the difference shrinks, both if unsure.
    const double passo = 0.1;
    double Dp, Fp, Dm, Fm;
    const bool okp = Scarto(c, passo, Fa, &Dp, &Fp, valutazioni);
    const bool okm = Scarto(c, -passo, Fa, &Dm, &Fm, valutazioni);
    int verso = 1;
    if (okp && (Dp > 0.0) != (Da > 0.0)) {
        lb = passo, Db = Dp, Fb = Fp, parentesi = true;
    } else if (okm && (Dm > 0.0) != (Da > 0.0)) {
        lb = -passo, Db = Dm, Fb = Fm, parentesi = true;
    } else if (okp || okm) {
        verso = (okp && (!okm || std::fabs(Dp) < std::fabs(Dm))) ? 1 : -1;
        la = verso * passo;
        Da = verso > 0 ? Dp : Dm;
        Fa = verso > 0 ? Fp : Fm;
        for (int k = 2; k <= 40 && !parentesi; ++k) {
            const double l = verso * passo * k;
            double D, Fx;
            if (!Scarto(c, l, Fa, &D, &Fx, valutazioni)) break;
            if ((D > 0.0) != (Da > 0.0)) {
                lb = l, Db = D, Fb = Fx, parentesi = true;
            } else {
                la = l, Da = D, Fa = Fx;
            }
        }
    }
    if (!parentesi) return false;
    const double tol = c.sup->tolleranza;
    int lato = 0;
    for (int it = 0; it < MAX_ITERAZIONI; ++it) {
        double l = Db != Da ? (la * Db - lb * Da) / (Db - Da) : 0.5 * (la + lb);
        if (!(l > std::fmin(la, lb) && l < std::fmax(la, lb))) l = 0.5 * (la + lb);
        double D, Fx;
        if (!Scarto(c, l, 0.5 * (Fa + Fb), &D, &Fx, valutazioni)) return false;
        Residui r;
        if (ResiduiNormalizzati(c, Fx, l, &r) && Convergito(r, tol)) {
            *F = Fx;
            *lambda = l;
            return true;
        }
        if ((D > 0.0) == (Db > 0.0)) {
            lb = l, Db = D, Fb = Fx;
            if (lato == -1) Da *= 0.5;
            lato = -1;
        } else {
            la = l, Da = D, Fa = Fx;
            if (lato == 1) Db *= 0.5;
            lato = 1;
        }
        if (std::fabs(lb - la) < 1e-14) break;
    }
    return false;
}

// The starting factor of the rigorous methods: Bishop about O for a circle
// or spiral, simplified Janbu otherwise, 1 when neither gives one.
double FattoreIniziale(const Contesto& c) {
    EsitoMetodo e;
    // Bishop by its fixed point: the rigorous methods stop at the
    // equilibrium tolerance, so that their factor follows the start in the
    // last digits; this start keeps them as they have been.
    if (c.sup->tipo == 0 || c.sup->tipo == 3) {
        if (FattoreTaglioNullo(c, true, -c.momentoEstremi, 1.0, e) == 0) return e.fs;
    }
    e = EsitoMetodo();
    if (FattoreJanbu(c, 1.0, e) == 0) return e.fs;
    return 1.0;
}

// Whether anything drives the mass toward the toe: the loads along the
// bases with no side shears, the ends and the jumps. A mass that nothing
// drives (a flat base under flat ground) has no factor: its equations
// answer noise.
bool Spinge(const Contesto& c) {
    const SuperficieCalcolo& sup = *c.sup;
    double motore = c.En - c.E0, scala = 0.0;
    if (sup.salto)
        for (int j = 1; j < c.n; ++j) motore -= sup.salto[j];
    for (int i = 0; i < c.n; ++i) {
        const StrisciaCalcolo& s = sup.s[i];
        motore += s.V * s.senA + s.H * s.cosA;
        scala += std::fabs(s.V) + std::fabs(s.H);
    }
    return motore > 1e-9 * (scala + std::fabs(c.E0) + std::fabs(c.En));
}

// Whether the inter-slice forces of the last march are those of a slope: a
// root of the two balances where the inner boundaries carry a tension of
// more than a twentieth of the loads is not. A real one stays far below
// that (the tension of a cohesive crest: within 1.5% on the published
// problems); the spurious roots seen pull at a tenth or more, with lambda of
// the wrong sign, and lie well off the other rigorous methods' factor.
bool SpinteAmmissibili(const Contesto& c) {
    const double* E = c.w->E.data();
    for (int j = 1; j < c.n; ++j)
        if (E[j] < -0.05 * c.pesoTotale) return false;
    return true;
}

// NEWTON: Newton, the search as fallback; RICERCA: the search alone.
enum class Strategia { NEWTON, RICERCA };

// ---- SARMA: the inter-slice shear from the strength of the sides ----

constexpr int FORMA_SARMA = -1;  // Rigoroso's forma: Sarma's q_j and r_j

// The water thrust on the soil part of a side from its foot at yb to its
// top at yt, the water table at yw.
double AcquaLato(double yb, double yt, double yw) {
    if (!(yw > yb)) return 0.0;
    if (yw >= yt) return PESO_ACQUA * (yt - yb) * (yw - 0.5 * (yb + yt));
    return 0.5 * PESO_ACQUA * (yw - yb) * (yw - yb);
}

// q_j = tan(phis_j) and r_j = cs_j d_j - PW_j tan(phis_j) of the inner
// boundaries (0 at the ends), so that X_j = lambda (q_j E_j + r_j).
void FunzioneSarma(const SuperficieCalcolo& sup, double* q, double* r) {
    const int n = sup.n;
    bool preparati = false;
    for (int i = 0; i < n && !preparati; ++i) {
        const StrisciaCalcolo& s = sup.s[i];
        preparati = s.cSinistra != 0.0 || s.phiSinistro != 0.0 || s.cDestra != 0.0 || s.phiDestro != 0.0;
    }
    q[0] = r[0] = q[n] = r[n] = 0.0;
    for (int j = 1; j < n; ++j) {
        const StrisciaCalcolo& d = sup.s[j];
        const StrisciaCalcolo& s = sup.s[j - 1];
        double coesione, tanPhi;
        if (preparati) {
            coesione = 0.5 * (d.cSinistra + s.cDestra);
            tanPhi = std::tan(0.5 * (d.phiSinistro + s.phiDestro));
        } else {
            coesione = 0.5 * (d.c + s.c);
            tanPhi = std::tan(0.5 * (d.phi + s.phi));
        }
        const double yb = d.inferioreSinistro.y, yt = d.superioreSinistro.y;
        q[j] = tanPhi;
        r[j] = coesione * (yt - yb) - AcquaLato(yb, yt, d.faldaSinistra) * tanPhi;
    }
}

// Sarma's critical acceleration: the extra horizontal coefficient u = dK
// that, at F = 1, closes the forces and the moments with some lambda.
// Newton on (u, lambda) first; then the nested searches of Morgenstern &
// Price (1965): for each lambda the u closing the forces, the lambda
// closing the moments; both by the shared root finder.
struct RicercaCritica {
    const Contesto& c;
    double tolleranza;
    double u = 0.0;  // last solution of the inner search (warm start)
    int valutazioni = 0;

    static constexpr int MASSIMO_INTERNO = 200, MASSIMO_ESTERNO = 80;
    static constexpr double U_MINIMO = -20.0, U_MASSIMO = 20.0;

    double Forze(double lambda, double v, double* m) {
        double rF = 0.0, rM = 0.0;
        if (!Marcia(c, 1.0, lambda, X_LAMBDA, &rF, &rM, v)) return NAN;
        *m = rM / c.scalaMomenti;
        return rF / c.pesoTotale;
    }

    // The moment residual with the forces closed for lambda; NaN when they
    // cannot be.
    double Momento(double lambda) {
        double m = 0.0;
        auto f = [&](double v) { return Forze(lambda, v, &m); };
        double v0 = u;
        double f0 = f(v0);
        ++valutazioni;
        // Start from a point where the bases carry (a smaller dK).
        for (int k = 0; k < 20 && !std::isfinite(f0); ++k) {
            v0 -= 0.25;
            f0 = f(v0);
            ++valutazioni;
        }
        if (!std::isfinite(f0)) return NAN;
        // The residual falls as dK grows.
        IntervalloRadice r;
        int conta = 0;
        if (!CercaIntervallo(f, v0, f0, f0 > 0.0 ? 0.05 : -0.05, U_MINIMO, U_MASSIMO, true, MASSIMO_INTERNO, &conta,
                             &r)) {
            valutazioni += conta;
            return NAN;
        }
        double v = 0.0, fv = 0.0;
        const double tolF = std::fmax(0.1 * tolleranza, RESIDUO_MINIMO);
        const int chiuso = ChiudiIntervallo(f, r, 1e-14, tolF, MASSIMO_INTERNO, &conta, &v, &fv);
        valutazioni += conta;
        if (!chiuso || std::fabs(fv) > tolF) return NAN;
        u = v;
        Forze(lambda, v, &m);
        return m;
    }

    // Newton on (u, lambda), the Jacobian by forward differences, each step
    // cut to 0.5 in either unknown; it goes on to a hundredth of the
    // tolerances and takes the tolerances when the steps run out.
    int Newton(double lambda0, double* lambda) {
        const double tolF = std::fmax(0.1 * tolleranza, RESIDUO_MINIMO);
        const double tolM = std::fmax(tolleranza, RESIDUO_MINIMO);
        double v = u, l = lambda0;
        for (int it = 0; it < 25; ++it) {
            double m = 0.0, m1 = 0.0, m2 = 0.0;
            const double r = Forze(l, v, &m);
            ++valutazioni;
            if (!std::isfinite(r) || !std::isfinite(m)) return 0;
            const bool entro = std::fabs(r) <= tolF && std::fabs(m) <= tolM;
            if (entro && (it == 24 || (std::fabs(r) <= std::fmax(0.01 * tolF, RESIDUO_MINIMO) &&
                                       std::fabs(m) <= std::fmax(0.01 * tolM, RESIDUO_MINIMO)))) {
                u = v;
                *lambda = l;
                return 1;
            }
            const double hv = 1e-7 * (1.0 + std::fabs(v)), hl = 1e-7 * (1.0 + std::fabs(l));
            const double r1 = Forze(l, v + hv, &m1);
            const double r2 = Forze(l + hl, v, &m2);
            valutazioni += 2;
            const double a = (r1 - r) / hv, b = (r2 - r) / hl, cc = (m1 - m) / hv, d = (m2 - m) / hl;
            const double det = a * d - b * cc;
            if (!std::isfinite(det) || det == 0.0) return 0;
            double dv = (-r * d + b * m) / det, dl = (-a * m + cc * r) / det;
            const double passo = std::fmax(std::fabs(dv), std::fabs(dl));
            if (!std::isfinite(passo)) return 0;
            if (passo > 0.5) {
                dv *= 0.5 / passo;
                dl *= 0.5 / passo;
            }
            v += dv;
            l += dl;
            if (v < U_MINIMO || v > U_MASSIMO || std::fabs(l) > 10.0) return 0;
        }
        return 0;
    }

    int Risolvi(double* lambda) {
        const double u0 = u;
        if (Newton(0.3, lambda)) return 1;
        u = u0;
        const double g0 = Momento(0.0);
        if (!std::isfinite(g0)) return 0;
        auto g = [&](double l) { return Momento(l); };
        IntervalloRadice r;
        int conta = 0;
        if (!CercaIntervallo(g, 0.0, g0, 0.1, -10.0, 10.0, false, MASSIMO_ESTERNO, &conta, &r)) return 0;
        double l = 0.0, gl = 0.0;
        const double tolM = std::fmax(tolleranza, RESIDUO_MINIMO);
        if (!ChiudiIntervallo(g, r, 1e-12, tolM, MASSIMO_ESTERNO, &conta, &l, &gl) || std::fabs(gl) > tolM) return 0;
        if (!std::isfinite(Momento(l))) return 0;
        *lambda = l;
        return 1;
    }
};

void Rigoroso(const SuperficieCalcolo& sup, LavoroMetodi& w, EsitoMetodo& e, int forma, Strategia prima) {
    e = EsitoMetodo();
    Contesto c;
    PreparaContesto(sup, w, c);
    if (forma == FORMA_SARMA) {
        FunzioneSarma(sup, w.f.data(), w.b1.data());
        c.r = w.b1.data();
    } else {
        FunzioneInterforze(sup, forma, w.f.data());
    }
    if (!Spinge(c)) {
        e.stato = STATO_FS_NON_VALUTABILE;
        e.errore = 1102;
        return;
    }
    const double F0 = FattoreIniziale(c);
    double F = 0.0, lambda = 0.0;
    int it = 0;
    bool ok;
    double rF, rM;
    // Newton and the search leave the work area as the march at their
    // answer left it.
    auto ammesso = [&] { return SpinteAmmissibili(c); };
    if (prima == Strategia::NEWTON) {
        ok = Newton(c, F0, 0.0, &F, &lambda, &it) && ammesso();
        // A root Newton reached far from the start may pull the slices
        // apart: the search, continued from lambda 0, then looks for the
        // meeting of Fm and Ff next to the simplified factors.
        if (!ok) ok = RicercaGLE(c, F0, &F, &lambda, &it) && ammesso();
    } else {
        ok = RicercaGLE(c, F0, &F, &lambda, &it) && ammesso();
    }
    e.iterazioni = it;
    if (!ok) {
        // Still resisting at a thousand: hyper-stable, shown as such.
        if (Marcia(c, FS_IPERSTABILE_CONVENZIONALE, 0.0, X_LAMBDA, &rF, &rM) && rF > 0.0) {
            e.stato = STATO_FS_CALCOLATO;
            e.fs = FS_IPERSTABILE_CONVENZIONALE;
            return;
        }
    }
    Concludi(c, ok, F, false, e);
    if (e.stato != STATO_FS_CALCOLATO) return;
    e.lambda = lambda;
    e.parametro = lambda;
    e.angolo = std::atan(lambda);
}

}  // namespace

}  // namespace equilibrio

using namespace equilibrio;

void FSJanbuCompleto(const SuperficieCalcolo& sup, LavoroMetodi& w, EsitoMetodo& e) {
    e = EsitoMetodo();
    Contesto c;
    PreparaContesto(sup, w, c);
    if (FattoreJanbu(c, 1.0, e) != 0) return;
    const int n = c.n;
    double F = e.fs;
    e = EsitoMetodo();
    // The line of thrust: z_j above the base, its slope by central
    // differences.
    double* z = w.b1.data();
    double* pendenza = w.b2.data();
    double* xVecchi = w.b3.data();
    for (int j = 0; j <= n; ++j) {
        const double h = j == 0 ? sup.ha : (j == n ? sup.hb : sup.kJanbu * AltezzaLato(sup, j));
        z[j] = PiedeLato(sup, j).y + h;
    }
    // Differences over at least a tenth of the span on each side, whatever
    // the slices: a thin slice next to a wide one, or a kink of the base,
    // would otherwise set the shears alone and the iteration diverges; a
    // fixed share of the span keeps the factor independent of the slicing.
    const double delta = (PiedeLato(sup, n).x - PiedeLato(sup, 0).x) / 10.0;
    // The stencil of every boundary, found once by two pointers that only
    // move forward (the abscissae increase), and the running sums of the
    // slices' base moments and widths: each iteration is then linear in the
    // number of slices, however many a tenth of the span holds.
    std::vector<int> da(static_cast<size_t>(n) + 1), a(static_cast<size_t>(n) + 1);
    std::vector<double> sommaMomenti(static_cast<size_t>(n) + 1, 0.0), sommaLarghezze(static_cast<size_t>(n) + 1, 0.0);
    for (int i = 0; i < n; ++i) {
        sommaMomenti[static_cast<size_t>(i) + 1] = sommaMomenti[static_cast<size_t>(i)] + c.momentiBase[i];
        sommaLarghezze[static_cast<size_t>(i) + 1] = sommaLarghezze[static_cast<size_t>(i)] + sup.s[i].b;
    }
    for (int j = 1, sinistra = 0, destra = 1; j < n; ++j) {
        // The farthest boundary to the left within delta of j (at least
        // j - 1), the first one to the right at delta or beyond (at most n).
        while (sinistra + 1 < j && PiedeLato(sup, j).x - PiedeLato(sup, sinistra + 1).x >= delta) ++sinistra;
        destra = std::max(destra, j + 1);
        while (destra < n && PiedeLato(sup, destra).x - PiedeLato(sup, j).x < delta) ++destra;
        int ja = j - 1;
        if (ja > 0 && PiedeLato(sup, j).x - PiedeLato(sup, ja).x < delta) ja = std::min(ja, sinistra);
        da[static_cast<size_t>(j)] = ja;
        a[static_cast<size_t>(j)] = destra;
    }
    auto stencil = [&](int j, int* sa, int* sb) {
        *sa = da[static_cast<size_t>(j)];
        *sb = a[static_cast<size_t>(j)];
    };
    for (int j = 1; j < n; ++j) {
        int ja, jb;
        stencil(j, &ja, &jb);
        pendenza[j] = (z[jb] - z[ja]) / (PiedeLato(sup, jb).x - PiedeLato(sup, ja).x);
    }
    double omega = 0.5;  // under-relaxation of the shears, lowered on divergence
    double variazionePrecedente = 1e300;
    int it = 0;
    bool convergito = false;
    for (; it < 2 * MAX_ITERAZIONI && !convergito; ++it) {
        // New side shears from the moment equilibrium of the slices.
        double variazione = 0.0;
        for (int j = 0; j <= n; ++j) xVecchi[j] = w.X[j];
        // E right of each boundary in b3's place would need one more
        // array: the jumps are added on the fly.
        auto eDestra = [&](int j) { return j == 0 ? c.E0 : w.E[j] + (j < n ? Salto(sup, j) : 0.0); };
        for (int j = 1; j < n; ++j) {
            int ja, jb;
            stencil(j, &ja, &jb);
            const double dE = (w.E[jb] - eDestra(ja)) / (PiedeLato(sup, jb).x - PiedeLato(sup, ja).x);
            const double momenti = sommaMomenti[static_cast<size_t>(jb)] - sommaMomenti[static_cast<size_t>(ja)];
            const double larghezza = sommaLarghezze[static_cast<size_t>(jb)] - sommaLarghezze[static_cast<size_t>(ja)];
            const double carichi = larghezza > 0.0 ? momenti / larghezza : 0.0;
            const double nuovo = w.E[j] * pendenza[j] + (z[j] - PiedeLato(sup, j).y) * dE + carichi;
            const double x = omega * nuovo + (1.0 - omega) * xVecchi[j];
            variazione = std::fmax(variazione, std::fabs(x - xVecchi[j]));
            w.X[j] = x;
        }
        w.X[0] = sup.Xa;
        w.X[n] = sup.Xb;
        if (variazione > variazionePrecedente) omega = std::fmax(0.25, omega * 0.7);
        variazionePrecedente = variazione;
        // The factor of force equilibrium with these shears.
        int valutazioni = 0;
        auto r = [&](double x, double* v) {
            double rF, rM;
            if (!Marcia(c, x, 0.0, X_FISSI, &rF, &rM)) return false;
            *v = rF / c.pesoTotale;
            return true;
        };
        double nuovoF;
        if (!RadiceFS(r, F, sup.tolleranza * 1e-2, &nuovoF, &valutazioni)) break;
        const double dF = std::fabs(nuovoF - F);
        F = nuovoF;
        double rF, rM;
        if (!Marcia(c, F, 0.0, X_FISSI, &rF, &rM)) break;
        convergito = dF <= sup.tolleranza * F && variazione <= sup.tolleranza * c.pesoTotale;
    }
    e.iterazioni = it;
    Concludi(c, convergito, F, true, e);
}

void FSMorgensternPrice(const SuperficieCalcolo& sup, LavoroMetodi& w, EsitoMetodo& e) {
    Rigoroso(sup, w, e, sup.formaFunzione, Strategia::NEWTON);
}

void FSSpencer(const SuperficieCalcolo& sup, LavoroMetodi& w, EsitoMetodo& e) {
    Rigoroso(sup, w, e, 0, Strategia::NEWTON);
    e.parametro = e.angolo;
}

void FSGLE(const SuperficieCalcolo& sup, LavoroMetodi& w, EsitoMetodo& e) {
    Rigoroso(sup, w, e, sup.formaFunzione, Strategia::NEWTON);
}

void FSSarma(const SuperficieCalcolo& sup, LavoroMetodi& w, EsitoMetodo& e) {
    Rigoroso(sup, w, e, FORMA_SARMA, Strategia::NEWTON);
    e.angolo = 0.0;
    e.parametro = 0.0;
    if (e.stato != STATO_FS_CALCOLATO || !e.interforze) return;
    // Kc: the same march at F = 1 with the horizontal coefficient free,
    // measured on the mass the slices' seismic force is taken on. The
    // per-slice results of the factor are then restored.
    const double F = e.fs, lambda = e.lambda;
    Contesto c;
    PreparaContesto(sup, w, c);
    c.r = w.b1.data();
    double massa = 0.0, sisma = 0.0;
    for (int i = 0; i < sup.n; ++i) {
        massa += sup.s[i].V + sup.s[i].sismaV;
        sisma += sup.s[i].sismaH;
    }
    RicercaCritica critica{c, sup.tolleranza};
    double lambdaCritica = 0.0;
    if (critica.Risolvi(&lambdaCritica)) e.parametro = (massa > 0.0 ? sisma / massa : 0.0) + critica.u;
    e.iterazioni += critica.valutazioni;
    double rF, rM;
    Marcia(c, F, lambda, X_LAMBDA, &rF, &rM);
    RisultatiInterforze(c, false);
}

void FSMaksimovic(const SuperficieCalcolo& sup, LavoroMetodi& w, EsitoMetodo& e) {
    Rigoroso(sup, w, e, 2, Strategia::NEWTON);
    e.parametro = 0.0;
}

void FSGLERicerca(const SuperficieCalcolo& sup, LavoroMetodi& w, EsitoMetodo& e) {
    Rigoroso(sup, w, e, sup.formaFunzione, Strategia::RICERCA);
}
