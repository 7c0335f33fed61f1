// The safety factors of the methods with no shear inside the mass, on the
// conventions of Ze_metodi.h: FELLENIUS (moments about O, N normal to each
// base), BISHOP (moments about O, N from the vertical equilibrium) and
// JANBU (horizontal forces, N from the vertical equilibrium, times Janbu's
// correction f0); their sources are listed in Ze_metodi_equilibrio.cpp,
// which holds the march of the methods with inter-slice forces. What both
// files share (the context of a surface) is in Ze_metodi_equilibrio.h.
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

// What the sums of SommeTaglioNulloNewton read of each slice and what does
// not change with F, slice by slice in arrays of their own (the work
// area's), made once per solve: the paired sums then load two slices' values
// at once instead of gathering them from the slices' records. With the
// friction tan(phi), the base's sine and cosine, the pore force U, the
// vertical load v (CaricoVerticaleEstremi), k' = c l + R - U tan(phi) and
// sin(a) (v tan(phi) + k' cos(a)), each as the sums work it out.
struct ValoriNewton {
    const double *tanPhi, *senA, *cosA, *U, *v, *kF, *q;
};

// Normal force and mobilised shear of the base of slice s for the factor F
// and the vertical load v (V with the side shears): friction dropped where
// N' would be negative; m-alpha taken at least mMinimo (so that the factors
// passed through while iterating cannot blow the normal force up). Answers
// Bishop's m-alpha of the slice (with its friction, whatever the base then
// carries), *N and *S.
// inversoF is 1 / F: every slice multiplies by it.
inline double ForzeBase(const StrisciaCalcolo& s, double inversoF, double v, double mMinimo, double* N, double* S) {
    const double coes = s.c * s.l + s.resistenzaInterventi;
    const double t = s.tanPhi * inversoF;
    double k = (coes - s.U * s.tanPhi) * inversoF;
    const double mAlfa = s.cosA + t * s.senA;
    double n = (v - k * s.senA) / std::fmax(mAlfa, mMinimo);
    if (n - s.U < 0.0 && s.tanPhi != 0.0) {
        k = coes * inversoF;
        n = (v - k * s.senA) / std::fmax(s.cosA, mMinimo);
        *S = k;
    } else {
        *S = k + n * t;
    }
    *N = n;
    return mAlfa;
}

// ---- the moment and force factors with X = 0 ----

// Iterates F = R(F) / D(F) from F0, Aitken's extrapolation every third
// step. passo(F, &R, &D) sums the resisting and the driving terms for F
// and answers 0, or a status with esito's error set (a slice refused).
// The factor is taken when a step changes it by less than 1e-7 of itself.
template <class Passo>
int PuntoFisso(Passo&& passo, double F0, double scala, EsitoMetodo& e) {
    double F = F0 > FS_MINIMO && F0 < FS_MASSIMO ? F0 : 1.0;
    double storia[2] = {0.0, 0.0};
    for (int it = 1; it <= MAX_ITERAZIONI; ++it) {
        double resistente = 0.0, motore = 0.0;
        if (const int stato = passo(F, &resistente, &motore)) return stato;
        e.iterazioni = it;
        if (!(motore > 1e-12 * scala)) {
            e.stato = STATO_FS_NON_VALUTABILE;
            e.errore = 1102;
            return e.stato;
        }
        double nuovo = resistente / motore;
        if (!std::isfinite(nuovo) || nuovo <= 0.0) {
            e.stato = STATO_FS_NON_VALUTABILE;
            e.errore = 1109;
            return e.stato;
        }
        if (std::fabs(nuovo - F) <= 1e-7 * nuovo) {
            e.fs = nuovo;
            e.stato = STATO_FS_CALCOLATO;
            return 0;
        }
        if (it % 3 == 0) {
            const double d = nuovo - 2.0 * storia[1] + storia[0];
            const double a = d != 0.0 ? storia[0] - Quadrato(storia[1] - storia[0]) / d : nuovo;
            if (std::isfinite(a) && a > 0.5 * nuovo && a < 2.0 * nuovo) nuovo = a;
        }
        storia[0] = F;
        storia[1] = nuovo;
        F = nuovo;
    }
    e.stato = STATO_FS_NON_CONVERGE;
    e.errore = 1103;
    return e.stato;
}

// m-alpha below the limit: the slice is refused.
int MAlfaRifiutato(EsitoMetodo& e, int i) {
    e.stato = STATO_FS_NON_VALUTABILE;
    e.errore = 1109;
    e.argomento = i;
    return e.stato;
}

// The resisting and the driving sums of the methods with no shear inside
// the mass (N from the vertical equilibrium) for the factor F: moments
// about O (Bishop) or horizontal forces (Janbu), a the constant driving
// term of the ends. N and T of each slice left in the work area. While
// iterating m-alpha is floored at the limit; at the final factor (verifica)
// a slice below it is refused: answers its status, else 0.
int SommeTaglioNullo(const Contesto& c, bool momenti, double a, double F, bool verifica, double* resistente,
                     double* motore, EsitoMetodo& e) {
    const SuperficieCalcolo& sup = *c.sup;
    LavoroMetodi& w = *c.w;
    *motore = a;
    const double inversoF = 1.0 / F;
    for (int i = 0; i < c.n; ++i) {
        const StrisciaCalcolo& s = sup.s[i];
        double N, S;
        const double m = ForzeBase(s, inversoF, CaricoVerticaleEstremi(sup, i), verifica ? 0.0 : M_ALFA_MINIMO, &N, &S);
        if (verifica && m < M_ALFA_MINIMO) return MAlfaRifiutato(e, i);
        w.N[i] = N;
        w.T[i] = S;
        if (momenti) {
            *resistente += S * F * c.bracciaS[i];
            *motore -= c.momentiCarichi[i] + N * c.bracciaN[i];
        } else {
            *resistente += S * F * s.cosA;
            *motore += N * s.senA + s.H;
        }
    }
    return 0;
}

}  // namespace

int FattoreTaglioNullo(const Contesto& c, bool momenti, double a, double F0, EsitoMetodo& e) {
    auto passo = [&](double F, double* r, double* m) { return SommeTaglioNullo(c, momenti, a, F, false, r, m, e); };
    if (const int stato = PuntoFisso(passo, F0, momenti ? c.scalaMomenti : c.pesoTotale, e)) return stato;
    double r = 0.0, m = 0.0;
    if (const int stato = SommeTaglioNullo(c, momenti, a, e.fs, true, &r, &m, e)) return stato;
    return 0;
}

namespace {

bool FattoreFellenius(const Contesto& c, bool scrivi, double* F);bool FattoreFellenius(const Contesto& c, bool scrivi, double* F);

// The sums of one step of Halley's method on phi(F) = F D(F) - R(F) for
// the methods with no shear inside the mass, R and D the resisting and the
// driving sums of SommeTaglioNullo (m-alpha floored at the limit): R, D,
// phi' = D + F D' - R' and phi'' = 2 D' + F D'' - R''. N and T of each
// slice and their first derivatives in F are left in the work area. With
// the friction of a base N = (F v - k' sin(a)) / (F m), k' = c l + R -
// U tan(phi), a ratio of two linear functions of F: dN/dF = sin(a)
// (v tan(phi) + k' cos(a)) / (F m)^2 and d2N/dF2 = -2 cos(a) (dN/dF) /
// (F m); S F = k' + N tan(phi). Without it (or with m-alpha floored) N =
// (v - k sin(a) / F) / const, d2N/dF2 = -2 (dN/dF) / F, and S F = c l + R
// does not change with F.
struct SommeNewton {
    double R = 0.0, D = 0.0, d1 = 0.0, d2 = 0.0;  // R, D, phi', phi''
    // The least margin of a base's m-alpha (cos(a) where it has no
    // friction) above the limit; below 0 the floor acted.
    double margine = 1e300;
};

// Two doubles handled as one (the SSE2 registers of every x86-64
// processor): two slices' sums at once.
typedef double Coppia __attribute__((vector_size(16)));

inline Coppia CoppiaDi(const double* p) {
    Coppia v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void ScriviCoppia(double* p, Coppia v) { std::memcpy(p, &v, sizeof v); }

// The values of slice i the Newton sums read, into the work area.
inline void ValoreNewton(const SuperficieCalcolo& sup, LavoroMetodi& w, int i) {
    const StrisciaCalcolo& s = sup.s[i];
    const double t = s.tanPhi, sa = s.senA, ca = s.cosA;
    const double carico = CaricoVerticaleEstremi(sup, i);
    const double coes = s.c * s.l + s.resistenzaInterventi;
    const double k = coes - s.U * t;
    w.nTan[i] = t;
    w.nSen[i] = sa;
    w.nCos[i] = ca;
    w.nU[i] = s.U;
    w.nV[i] = carico;
    w.nK[i] = k;
    w.nQ[i] = sa * (carico * t + k * ca);
}

// The slices' ValoriNewton of the context, in a pass of their own.
// soloCambiate: the work area holds the values of the solve before, and
// only the slices of strisceCambiate are made again.
ValoriNewton PreparaValoriNewton(const Contesto& c, bool soloCambiate = false) {
    const SuperficieCalcolo& sup = *c.sup;
    LavoroMetodi& w = *c.w;
    const int n = c.n;
    if (soloCambiate) {
        for (const int i : w.strisceCambiate)
            if (i >= 0 && i < n) ValoreNewton(sup, w, i);
    } else {
        for (int i = 0; i < n; ++i) ValoreNewton(sup, w, i);
    }
    return {w.nTan.data(), w.nSen.data(), w.nCos.data(), w.nU.data(), w.nV.data(), w.nK.data(), w.nQ.data()};
}

template <bool MOMENTI>
SommeNewton SommeTaglioNulloNewton(const Contesto& c, const ValoriNewton& valori, double a, double F) {
    const SuperficieCalcolo& sup = *c.sup;
    LavoroMetodi& w = *c.w;
    double* Ns = w.N.data();
    double* Ts = w.T.data();
    double* dNs = w.dN.data();
    double* dTs = w.dT.data();
    const double* bracciaS = c.bracciaS;
    const double* bracciaN = c.bracciaN;
    const double* momenti = c.momentiCarichi;
    const double inverso = 1.0 / F, inverso2 = inverso * inverso;
    double R = 0.0, D = a, P1 = 0.0, P2 = 0.0, margine = 1e300;
    const int n = c.n;
    // One slice, every case.
    auto striscia = [&](int i) {
        const StrisciaCalcolo& s = sup.s[i];
        const double senA = s.senA, cosA = s.cosA;
        const double v = CaricoVerticaleEstremi(sup, i);
        const double coes = s.c * s.l + s.resistenzaInterventi;
        double N = 0.0, SF = 0.0, dN = 0.0, d2N = 0.0, tanPhi = s.tanPhi;
        bool senzaAttrito = tanPhi == 0.0;
        if (!senzaAttrito) {
            const double kF = coes - s.U * tanPhi;
            const double m = cosA + tanPhi * inverso * senA;
            const double d = m - M_ALFA_MINIMO;
            margine = d < margine ? d : margine;
            const double im = m >= M_ALFA_MINIMO ? 1.0 / m : 1.0 / M_ALFA_MINIMO;
            N = (v - kF * inverso * senA) * im;
            if (m >= M_ALFA_MINIMO) {
                dN = senA * (v * tanPhi + kF * cosA) * inverso2 * im * im;
                d2N = -2.0 * cosA * dN * inverso * im;
            } else {
                dN = kF * senA * inverso2 * im;
                d2N = -2.0 * dN * inverso;
            }
            SF = kF + N * tanPhi;
            senzaAttrito = N - s.U < 0.0;
        }
        if (senzaAttrito) {
            // The base keeps its cohesion only.
            const double d = cosA - M_ALFA_MINIMO;
            margine = d < margine ? d : margine;
            const double cc = cosA >= M_ALFA_MINIMO ? cosA : M_ALFA_MINIMO;
            N = (v - coes * inverso * senA) / cc;
            dN = coes * senA * inverso2 / cc;
            d2N = -2.0 * dN * inverso;
            SF = coes;
            tanPhi = 0.0;
        }
        const double T = SF * inverso;
        Ns[i] = N;
        Ts[i] = T;
        dNs[i] = dN;
        dTs[i] = (tanPhi * dN - T) * inverso;
        const double pesoR = MOMENTI ? bracciaS[i] : cosA;
        const double pesoD = MOMENTI ? -bracciaN[i] : senA;
        const double g = dN * pesoD;
        R += SF * pesoR;
        D += N * pesoD + (MOMENTI ? -momenti[i] : s.H);
        P1 += F * g - tanPhi * dN * pesoR;
        P2 += 2.0 * g + (F * pesoD - tanPhi * pesoR) * d2N;
    };
    // Two slices at a time, the same expressions, where both bases keep
    // their friction with m-alpha above the limit (the usual case); a pair
    // where either does not goes slice by slice.
    Coppia vR = {0.0, 0.0}, vD = {0.0, 0.0}, vP1 = {0.0, 0.0}, vP2 = {0.0, 0.0}, vMargine = {1e300, 1e300};
    const Coppia limite = {M_ALFA_MINIMO, M_ALFA_MINIMO};
    int i = 0;
    for (; i + 1 < n; i += 2) {
        const Coppia tanPhi = CoppiaDi(valori.tanPhi + i);
        const Coppia senA = CoppiaDi(valori.senA + i), cosA = CoppiaDi(valori.cosA + i);
        const Coppia m = cosA + tanPhi * inverso * senA;
        if (!(tanPhi[0] != 0.0 && tanPhi[1] != 0.0 && m[0] >= M_ALFA_MINIMO && m[1] >= M_ALFA_MINIMO)) {
            striscia(i);
            striscia(i + 1);
            continue;
        }
        const Coppia U = CoppiaDi(valori.U + i);
        const Coppia v = CoppiaDi(valori.v + i);
        const Coppia kF = CoppiaDi(valori.kF + i);
        const Coppia im = 1.0 / m;
        const Coppia N = (v - kF * inverso * senA) * im;
        if (N[0] - U[0] < 0.0 || N[1] - U[1] < 0.0) {
            striscia(i);
            striscia(i + 1);
            continue;
        }
        const Coppia d = m - limite;
        vMargine = d < vMargine ? d : vMargine;
        const Coppia dN = CoppiaDi(valori.q + i) * inverso2 * im * im;
        const Coppia d2N = -2.0 * cosA * dN * inverso * im;
        const Coppia SF = kF + N * tanPhi;
        const Coppia T = SF * inverso;
        ScriviCoppia(Ns + i, N);
        ScriviCoppia(Ts + i, T);
        ScriviCoppia(dNs + i, dN);
        ScriviCoppia(dTs + i, (tanPhi * dN - T) * inverso);
        const Coppia pesoR = MOMENTI ? CoppiaDi(bracciaS + i) : cosA;
        const Coppia pesoD = MOMENTI ? -CoppiaDi(bracciaN + i) : senA;
        const Coppia g = dN * pesoD;
        vR += SF * pesoR;
        vD += N * pesoD + (MOMENTI ? -CoppiaDi(momenti + i) : Coppia{sup.s[i].H, sup.s[i + 1].H});
        vP1 += F * g - tanPhi * dN * pesoR;
        vP2 += 2.0 * g + (F * pesoD - tanPhi * pesoR) * d2N;
    }
    for (; i < n; ++i) striscia(i);
    R += vR[0] + vR[1];
    D += vD[0] + vD[1];
    P1 += vP1[0] + vP1[1];
    P2 += vP2[0] + vP2[1];
    margine = std::fmin(margine, std::fmin(vMargine[0], vMargine[1]));
    SommeNewton p;
    p.R = R;
    p.D = D;
    p.d1 = D + P1;
    p.d2 = P2;
    p.margine = margine;
    return p;
}

// The factor of the methods with no shear inside the mass by Halley's
// method (Newton where Halley's step is not a refinement of Newton's) on
// phi(F) = F D(F) - R(F) from F0: the root of the fixed point F = R / D of
// PuntoFisso, in two to four sums where the fixed point takes five to
// seven. The convergence is cubic: once a step is below 1e-5 of the
// factor the stepped factor is within round-off of the root (the fixed
// point stops 1e-7 short of it, within some 2e-8), and N and T of each
// slice are carried to it by their derivatives; the check of m-alpha at
// the factor is the one of SommeTaglioNullo, made again exactly where a
// base is near the limit. Answers 0 on success, the status from that
// check, or -1 when the steps leave the admissible range or do not settle
// (the caller then iterates the fixed point, whose failures it reports).
// valori: PreparaValoriNewton of the context.
int NewtonTaglioNullo(const Contesto& c, const ValoriNewton& valori, bool momenti, double a, double F0,
                      EsitoMetodo& e) {
    const double scala = momenti ? c.scalaMomenti : c.pesoTotale;
    LavoroMetodi& w = *c.w;
    double F = F0 > FS_MINIMO && F0 < FS_MASSIMO ? F0 : 1.0;
    for (int it = 1; it <= 40; ++it) {
        const SommeNewton p = momenti ? SommeTaglioNulloNewton<true>(c, valori, a, F)
                                      : SommeTaglioNulloNewton<false>(c, valori, a, F);
        if (!(p.D > 1e-12 * scala)) return -1;
        const double G = p.R / p.D;
        if (!std::isfinite(G) || G <= 0.0) return -1;
        const double phi = F * p.D - p.R;
        double passo = phi / p.d1;
        // Halley's correction where it is a correction.
        const double halley = 2.0 * phi * p.d1 / (2.0 * p.d1 * p.d1 - phi * p.d2);
        if (std::isfinite(halley) && std::fabs(halley) < 2.0 * std::fabs(passo) && halley * passo > 0.0) passo = halley;
        if (!std::isfinite(passo)) return -1;
        if (std::fabs(passo) <= 1e-5 * F) {
            const double delta = -passo;
            F += delta;
            e.iterazioni = it;
            e.fs = F;
            e.stato = STATO_FS_CALCOLATO;
            if (p.margine <= 1e-6) {
                // A base at the limit: the check at the factor decides.
                double r = 0.0, m = 0.0;
                return SommeTaglioNullo(c, momenti, a, F, true, &r, &m, e);
            }
            for (int i = 0; i < c.n; ++i) {
                w.N[i] += w.dN[i] * delta;
                w.T[i] += w.dT[i] * delta;
            }
            return 0;
        }
        // No step beyond half the factor either way.
        const double nuovo = F - std::fmax(-F, std::fmin(0.5 * F, passo));
        if (!(nuovo > FS_MINIMO && nuovo < FS_MASSIMO)) return -1;
        F = nuovo;
    }
    return -1;
}

// Bishop's simplified factor about O by Newton from the factor the work
// area holds for the surface (1 when none); where Newton does not settle,
// the fixed point from the ordinary factor.
// soloCambiate: as for PreparaValoriNewton.
int FattoreBishop(const Contesto& c, EsitoMetodo& e, bool soloCambiate) {
    const double a = -c.momentoEstremi;
    const double vicino = c.w->fsVicino;
    const ValoriNewton valori = PreparaValoriNewton(c, soloCambiate);
    int stato = -1;
    if (!(vicino > 0.0) && c.ordinario > 0.0) {
        // The ordinary factor of the surface lies mostly closer to Bishop's
        // than 1 does: Halley's steps from it take one sum fewer on most
        // surfaces. Where they do not settle, the start of 1 is tried too.
        stato = NewtonTaglioNullo(c, valori, true, a, c.ordinario, e);
        if (stato >= 0) return stato;
        e = EsitoMetodo();
    }
    stato = NewtonTaglioNullo(c, valori, true, a, vicino > 0.0 ? vicino : 1.0, e);
    if (stato >= 0) return stato;
    e = EsitoMetodo();
    double F0 = 1.0;
    if (!FattoreFellenius(c, false, &F0)) F0 = 1.0;
    return FattoreTaglioNullo(c, true, a, F0, e);
}

}  // namespace

int FattoreJanbu(const Contesto& c, double F0, EsitoMetodo& e) {
    const SuperficieCalcolo& sup = *c.sup;
    LavoroMetodi& w = *c.w;
    // Net resisting force of the ends and the jumps.
    double delta = c.E0 - c.En;
    if (sup.salto)
        for (int j = 1; j < c.n; ++j) delta += sup.salto[j];
    if (const int stato = FattoreTaglioNullo(c, false, -delta, F0, e)) return stato;
    // The inter-slice normal forces of the final factor.
    double eR = c.E0;
    w.E[0] = c.E0;
    for (int i = 0; i < c.n; ++i) {
        const StrisciaCalcolo& s = sup.s[i];
        w.E[i + 1] = eR + w.T[i] * s.cosA - w.N[i] * s.senA - s.H;
        eR = w.E[i + 1] + (i + 1 < c.n ? Salto(sup, i + 1) : 0.0);
        w.X[i] = 0.0;
    }
    w.X[0] = sup.Xa;
    w.X[c.n] = sup.Xb;
    return 0;
}

namespace {

// Janbu's correction factor f0 of the surface.
double CorrezioneJanbu(const SuperficieCalcolo& sup) {
    const PuntoR a = sup.s[0].inferioreSinistro, b = sup.s[sup.n - 1].inferioreDestro;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double L = std::hypot(dx, dy);
    if (L <= 0.0) return 1.0;
    double d = 0.0;
    bool coesione = false, attrito = false;
    for (int i = 0; i < sup.n; ++i) {
        const PuntoR p = sup.s[i].inferioreDestro;
        d = std::fmax(d, ((p.x - a.x) * dy - (p.y - a.y) * dx) / L);
        coesione = coesione || sup.s[i].c > 0.0;
        attrito = attrito || sup.s[i].tanPhi > 0.0;
    }
    const double b1 = coesione && attrito ? 0.50 : (coesione ? 0.69 : 0.31);
    const double r = d / L;
    return 1.0 + b1 * (r - 1.4 * r * r);
}

// The ordinary method's factor about O (Fellenius 1936): N resolved normal
// to each base, moments of the resisting and driving forces. With scrivi,
// N and the unreduced shear strength of each base go into the work area.
// False when nothing drives the mass.
bool FattoreFellenius(const Contesto& c, bool scrivi, double* F) {
    const SuperficieCalcolo& sup = *c.sup;
    double resistente = 0.0, motore = -c.momentoEstremi;
    for (int i = 0; i < c.n; ++i) {
        double N, tau;
        BaseOrdinaria(sup, i, N, tau);
        if (scrivi) {
            c.w->N[i] = N;
            c.w->T[i] = tau;
        }
        resistente += tau * c.bracciaS[i];
        motore -= c.momentiCarichi[i] + N * c.bracciaN[i];
    }
    if (!(motore > 1e-12 * c.scalaMomenti)) return false;
    *F = resistente / motore;
    return true;
}

}  // namespace

}  // namespace equilibrio

using namespace equilibrio;

void FSFellenius(const SuperficieCalcolo& sup, LavoroMetodi& w, EsitoMetodo& e) {
    e = EsitoMetodo();
    Contesto c;
    PreparaContesto(sup, w, c, false);
    if (!FattoreFellenius(c, true, &e.fs)) {
        e.stato = STATO_FS_NON_VALUTABILE;
        e.errore = 1102;
        return;
    }
    for (int i = 0; i < c.n; ++i) w.T[i] /= e.fs;
    e.stato = STATO_FS_CALCOLATO;
    e.iterazioni = 1;
}

void FSBishop(const SuperficieCalcolo& sup, LavoroMetodi& w, EsitoMetodo& e) {
    e = EsitoMetodo();
    Contesto c;
    // The ordinary factor is the start only where the work area holds none.
    // A solve after the one of the same slices without the interventions
    // (which gave that start) prepares again only the slices they act on.
    const bool soloCambiate =
        w.soloCambiate && w.fsVicino > 0.0 && w.preparateBishop == sup.s && w.numeroPreparateBishop == sup.n;
    if (soloCambiate)
        AggiornaContesto(sup, w, c);
    else
        PreparaContesto(sup, w, c, false, !(w.fsVicino > 0.0));
    w.preparateBishop = sup.s;
    w.numeroPreparateBishop = sup.n;
    FattoreBishop(c, e, soloCambiate);
}

void FSJanbu(const SuperficieCalcolo& sup, LavoroMetodi& w, EsitoMetodo& e) {
    e = EsitoMetodo();
    Contesto c;
    PreparaContesto(sup, w, c, false);
    if (FattoreJanbu(c, 1.0, e) != 0) return;
    const double f0 = CorrezioneJanbu(sup);
    RisultatiInterforze(c, true);
    e.parametro = f0;
    e.parametro2 = e.fs;
    e.fs *= f0;
    e.interforze = 1;
}

