// BELL, on the slice input and the conventions of
// Ze_metodi.h (the mass slides toward -x, slices from the toe, E_j and X_j
// on boundary j, N total normal and S mobilised shear on each base).
//
// BELL -- J. M. Bell (1968), "General slope stability analysis", J. Soil
// Mech. Found. Div. ASCE 94(SM6), 1253-1270. The unknown is the normal
// stress on the slip surface, taken as
//     sigma(x) = C1 sigma0(x) + C2 sin(2 pi (xn - x) / (xn - x0)),
// x0, xn the ends of the surface. The two horizontal and vertical force
// balances and the moment balance of the whole sliding mass give C1, C2 and
// F: for a trial F the force balances are linear in C1 and C2, and F is the
// root of the moment residual (independent of the moment centre, since the
// forces balance). The inter-slice forces are then read off slice by slice
// from the toe.
// Bell takes for sigma0 the ordinary method's stress, the loads resolved
// normal to the base (V cos a - H sin a): the inter-slice resultant of every
// slice parallel to its base. Where a short steep active wedge rests on a
// long flat base (a weak layer, ACADS 3(b) of Donald & Giam 1989) that shape
// lacks the thrust the wedge carries, and no C1, C2 recover it: F comes out
// some 7% above Morgenstern-Price and Spencer. Here sigma0 is the slice's
// own normal force with its inter-slice resultant inclined at half the base
// angle, midway between the ordinary method's assumption (a) and the
// simplified methods' (horizontal, Bishop 1955, Janbu 1954), with the shear
// mobilised at the trial F:
//     N0 (cos(a/2) + tan(phi) sin(a/2) / F)
//         = V cos(a/2) - H sin(a/2) - (c l + R - u l tan(phi)) sin(a/2) / F,
// from the slice's balance across the direction of that resultant. The
// published problems then agree with the rigorous methods within about 1%
// (circles within 0.5%) where the ordinary shape was 7% off; a slice whose
// denominator falls below 0.2 keeps the ordinary shape.
//
// SARMA and MAKSIMOVIC march with the other methods with inter-slice forces
// (Ze_metodi_equilibrio.cpp).
#include "Ze_metodi2.h"

#include <cmath>
#include <vector>

#include "Ze_metodi.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int MassimoEsterno = 80;        // evaluations of a search of Bell's F
constexpr double FMinimo = 1e-3, FMassimo = FS_IPERSTABILE_CONVENZIONALE;
// Residuals below this (relative) are round-off whatever the tolerance.
constexpr double ResiduoMinimo = 1e-11;

// Scratch of this file, one per thread, grown to the largest surface.
struct AreaMetodi2 {
    std::vector<double> mN, mS, mApp;                 // per slice
    std::vector<double> N0, forma;                    // per slice (BELL)
    std::vector<double> cosMezzo, senMezzo;           // cos and sin of half the base angle (BELL)
    std::vector<char> senzaAttrito;                   // per slice
    void Dimensiona(int n) {
        const size_t ns = static_cast<size_t>(n);
        for (std::vector<double>* v : {&mN, &mS, &mApp, &N0, &forma, &cosMezzo, &senMezzo})
            if (v->size() < ns) v->resize(ns);
        if (senzaAttrito.size() < ns) senzaAttrito.resize(ns);
    }
};
thread_local AreaMetodi2 area;

// What does not change with F and lambda: the loads of the ends and of the
// jumps, their moment, the scales of the residuals.
struct Quadro {
    double inizio = 0.0;   // E on the left of slice 0 (downstream face and its jump)
    double fine = 0.0;     // E the crest must reach on the right of the last slice
    double Bx = 0.0;       // horizontal force of ends and jumps on the mass (+x)
    double By = 0.0;       // vertical force of ends on the mass (upward)
    double momento = 0.0;  // their moment about the centre
    double scalaForze = 1.0, scalaMomenti = 1.0;
    // What drives the mass toward the toe (-x) with no base strength: the
    // loads along the bases, the ends and the inner jumps.
    double motore = 0.0;

    // A mass that nothing drives toward the toe (a flat base under flat
    // ground, a slope facing +x) has no factor by the conventions.
    bool Spinto() const { return motore > 1e-9 * scalaForze; }
};

Quadro PreparaQuadro(const SuperficieCalcolo& sup) {
    const int n = sup.n;
    AreaMetodi2& a = area;
    a.Dimensiona(n);
    const PuntoR O = sup.centro;
    Quadro q;
    double forze = 0.0;
    for (int i = 0; i < n; ++i) {
        const StrisciaCalcolo& s = sup.s[i];
        const double dx = s.base.x - O.x, dy = s.base.y - O.y;
        a.mN[i] = dx * s.cosA + dy * s.senA;
        a.mS[i] = dx * s.senA - dy * s.cosA;
        const double gx = s.baricentro.x - O.x, gy = s.baricentro.y - O.y;
        const double px = s.puntoEsterna.x - O.x, py = s.puntoEsterna.y - O.y;
        a.mApp[i] = -gx * s.W - px * s.esternaV + gx * s.sismaV + gy * s.sismaH + py * s.esternaH;
        forze += std::fabs(s.V) + std::fabs(s.H);
        q.motore += s.V * s.senA + s.H * s.cosA;
    }
    const PuntoR p0 = PiedeLato(sup, 0), pn = PiedeLato(sup, n);
    q.inizio = sup.Ea + sup.acqua.Valle + Salto(sup, 0);
    q.fine = sup.Eb + sup.acqua.Monte - Salto(sup, n);
    q.Bx = sup.Ea + sup.acqua.Valle - sup.Eb - sup.acqua.Monte;
    q.By = sup.Xa - sup.Xb;
    q.momento = -(p0.y + sup.ha - O.y) * sup.Ea - (sup.acqua.PuntoValle.y - O.y) * sup.acqua.Valle +
                (p0.x - O.x) * sup.Xa + (pn.y + sup.hb - O.y) * sup.Eb +
                (sup.acqua.PuntoMonte.y - O.y) * sup.acqua.Monte - (pn.x - O.x) * sup.Xb;
    q.motore += q.fine - q.inizio;
    for (int j = 0; j <= n; ++j) {
        const double t = Salto(sup, j);
        if (t == 0.0) continue;
        if (j > 0 && j < n) q.motore -= t;
        q.Bx += t;
        q.momento -= (PiedeLato(sup, j).y + QuotaSalto(sup, j) - O.y) * t;
    }
    forze += std::fabs(sup.Ea) + std::fabs(sup.Eb) + std::fabs(sup.Xa) + std::fabs(sup.Xb) +
             std::fabs(sup.acqua.Valle) + std::fabs(sup.acqua.Monte);
    const double dx = pn.x - p0.x, dy = pn.y - p0.y;
    double braccio = std::sqrt(dx * dx + dy * dy);
    if (sup.raggio > braccio) braccio = sup.raggio;
    q.scalaForze = forze > 0.0 ? forze : 1.0;
    q.scalaMomenti = q.scalaForze * (braccio > 1.0 ? braccio : 1.0);
    return q;
}

// The mobilised shear of a base carrying the total normal force N.
inline double Taglio(const StrisciaCalcolo& s, double N, double F, bool senzaAttrito) {
    const double attrito = senzaAttrito ? 0.0 : (N - s.U) * s.tanPhi;
    return (s.c * s.l + s.resistenzaInterventi + attrito) / F;
}

// From the base forces of every slice (lavoro.N, lavoro.T): E and X on every
// boundary, slice by slice from the toe, and the line of thrust from each
// slice's moment balance about its base midpoint. Fills El, Er, Xl, Xr, yl,
// yr of the work area.
void ForzeInterstriscia(const SuperficieCalcolo& sup, const Quadro& qd, LavoroMetodi& lav) {
    const int n = sup.n;
    // A thrust within the equilibrium tolerance has no line of action: it
    // is placed at the height the options give the line of thrust.
    const double minima = sup.tolleranza * qd.scalaForze;
    double E = qd.inizio, X = sup.Xa;
    // Height of the resultant thrust on the downstream face.
    const double h0 = AltezzaLato(sup, 0);
    const double y0 = PiedeLato(sup, 0).y;
    double momento = sup.Ea * sup.ha + Salto(sup, 0) * QuotaSalto(sup, 0) +
                     (sup.acqua.Valle != 0.0 ? sup.acqua.Valle * (sup.acqua.PuntoValle.y - y0) : 0.0);
    double y = std::fabs(E) > minima ? momento / E : sup.kJanbu * h0;
    for (int i = 0; i < n; ++i) {
        const StrisciaCalcolo& s = sup.s[i];
        const double N = lav.N[i], S = lav.T[i];
        const double Er = E - s.H - N * s.senA + S * s.cosA;
        const double Xr = X - s.V + N * s.cosA + S * s.senA;
        lav.El[i] = E;
        lav.Xl[i] = X;
        lav.Er[i] = Er;
        lav.Xr[i] = Xr;
        lav.yl[i] = y;
        // Moment balance about the base midpoint B.
        const PuntoR B = s.base, G = s.baricentro, P = s.puntoEsterna;
        const PuntoR L = s.inferioreSinistro, R = s.inferioreDestro;
        const double mApp = -(G.x - B.x) * s.W - (P.x - B.x) * s.esternaV + (G.x - B.x) * s.sismaV +
                            (G.y - B.y) * s.sismaH + (P.y - B.y) * s.esternaH;
        const double resto = mApp - (L.y + y - B.y) * E + (L.x - B.x) * X - (R.x - B.x) * Xr;
        const double hR = s.superioreDestro.y - R.y;
        const double yr = std::fabs(Er) > minima ? -resto / Er - R.y + B.y : sup.kJanbu * hR;
        lav.yr[i] = yr;
        // Across boundary i + 1: the jump acts at its own height.
        const double t = Salto(sup, i + 1);
        E = Er + t;
        X = Xr;
        if (i + 1 < n)
            y = std::fabs(E) > minima ? (Er * yr + t * QuotaSalto(sup, i + 1)) / E : yr;
    }
}

// A first guess of F: the ordinary method's ratio of resisting to driving
// forces along the bases, kept within reason.
double StimaIniziale(const SuperficieCalcolo& sup) {
    double resiste = 0.0, spinge = 0.0;
    for (int i = 0; i < sup.n; ++i) {
        const StrisciaCalcolo& s = sup.s[i];
        const double N = s.V * s.cosA - s.H * s.senA;
        const double attrito = N - s.U > 0.0 ? (N - s.U) * s.tanPhi : 0.0;
        resiste += s.c * s.l + s.resistenzaInterventi + attrito;
        spinge += s.V * s.senA + s.H * s.cosA;
    }
    const double F = spinge > 0.0 ? resiste / spinge : 1.0;
    if (!std::isfinite(F)) return 1.0;
    return F < 0.05 ? 0.05 : (F > 50.0 ? 50.0 : F);
}

void Esito(EsitoMetodo& e, int stato, int errore) {
    e.stato = stato;
    e.errore = errore;
}

}  // namespace

// ---------------------------------------------------------------------------
// BELL

namespace {

// For the factor F: C1 and C2 from the two force balances, the base forces
// into lavoro.N and lavoro.T, and the moment residual over its scale (NaN
// when the balances cannot fix C1 and C2). The bases that would carry
// tension through friction lose it, and the balances are solved again.
double MomentoBell(const SuperficieCalcolo& sup, const Quadro& qd, LavoroMetodi& lav, double F) {
    const int n = sup.n;
    AreaMetodi2& a = area;
    for (int i = 0; i < n; ++i) {
        a.senzaAttrito[i] = 0;
        const StrisciaCalcolo& s = sup.s[i];
        const double c = a.cosMezzo[i], d = a.senMezzo[i];
        const double m = c + s.tanPhi * d / F;
        a.N0[i] = m > 0.2 ? (s.V * c - s.H * d - (s.c * s.l + s.resistenzaInterventi - s.U * s.tanPhi) * d / F) / m
                          : s.V * s.cosA - s.H * s.senA;
    }
    for (int giro = 0; giro < 8; ++giro) {
        double a11 = 0.0, a12 = 0.0, a21 = 0.0, a22 = 0.0, sH = 0.0, sV = 0.0, scala = 0.0;
        double m1 = 0.0, m2 = 0.0, m0 = qd.momento;  // the moment, m1 C1 + m2 C2 + m0
        for (int i = 0; i < n; ++i) {
            const StrisciaCalcolo& s = sup.s[i];
            const double t = a.senzaAttrito[i] ? 0.0 : s.tanPhi;
            const double A = s.c * s.l + s.resistenzaInterventi - s.U * t;
            const double px = -s.senA + t * s.cosA / F, py = s.cosA + t * s.senA / F;
            const double f = a.forma[i] * s.l;
            a11 += a.N0[i] * px;
            a12 += f * px;
            a21 += a.N0[i] * py;
            a22 += f * py;
            sH += s.H - A * s.cosA / F;
            sV += s.V - A * s.senA / F;
            const double braccio = a.mN[i] + t * a.mS[i] / F;
            m1 += a.N0[i] * braccio;
            m2 += f * braccio;
            m0 += a.mApp[i] + A * a.mS[i] / F;
            scala += std::fabs(a.N0[i]) + std::fabs(f);
        }
        const double b1 = sH - qd.Bx, b2 = sV - qd.By;
        const double det = a11 * a22 - a12 * a21;
        double C1, C2, residuo = NAN;
        if (std::fabs(det) > 1e-9 * scala * scala) {
            C1 = (b1 * a22 - a12 * b2) / det;
            C2 = (a11 * b2 - a21 * b1) / det;
        } else {
            // Every base on one line (a plane): the two force balances only
            // fix the sum of the normal forces. The balance across the line
            // and the moment give C1 and C2; the balance along it is the
            // residual in place of the moment.
            const double cx = sup.s[0].cosA, sy = sup.s[0].senA;
            const double n1 = -sy * a11 + cx * a21, n2 = -sy * a12 + cx * a22, nb = -sy * b1 + cx * b2;
            const double t1 = cx * a11 + sy * a21, t2 = cx * a12 + sy * a22, tb = cx * b1 + sy * b2;
            const double d = n1 * m2 - n2 * m1;
            if (!(std::fabs(d) > 1e-12 * std::fabs(n1 * m2) + 1e-300)) return NAN;
            C1 = (nb * m2 + n2 * m0) / d;
            C2 = (-n1 * m0 - m1 * nb) / d;
            residuo = (t1 * C1 + t2 * C2 - tb) / qd.scalaForze;
        }
        bool cambiato = false;
        double M = qd.momento;
        for (int i = 0; i < n; ++i) {
            const StrisciaCalcolo& s = sup.s[i];
            const double N = C1 * a.N0[i] + C2 * a.forma[i] * s.l;
            if (!a.senzaAttrito[i] && s.tanPhi != 0.0 && N - s.U < 0.0) {
                a.senzaAttrito[i] = 1;
                cambiato = true;
            }
            const double S = Taglio(s, N, F, a.senzaAttrito[i]);
            lav.N[i] = N;
            lav.T[i] = S;
            M += a.mApp[i] + N * a.mN[i] + S * a.mS[i];
        }
        if (!cambiato) return std::isnan(residuo) ? M / qd.scalaMomenti : residuo;
    }
    return NAN;
}


// The factor Bell's equations are continued from: Bishop's for a circle or a
// spiral, simplified Janbu's otherwise, the ordinary ratio when neither
// gives one.
double FattoreRiferimentoBell(const SuperficieCalcolo& sup, LavoroMetodi& lavoro) {
    EsitoMetodo e;
    if (sup.tipo == 0 || sup.tipo == 3) {
        FSBishop(sup, lavoro, e);
        if (e.stato == STATO_FS_CALCOLATO && e.fs > FMinimo && e.fs < FMassimo) return e.fs;
    }
    FSJanbu(sup, lavoro, e);
    if (e.stato == STATO_FS_CALCOLATO && e.parametro2 > FMinimo && e.parametro2 < FMassimo) return e.parametro2;
    return StimaIniziale(sup);
}

// Whether the state MomentoBell left is a physical one: Bell's normal
// stress is compressive on the frictional bases. A root where the assumed
// distribution pulls on them (their friction dropped) over more than half
// of the base length is a solution of the equations, not of the slope: on
// a layered section under a seismic load it appears at half the rigorous
// factor with nine slices in ten in tension. A real root keeps that share
// small (none on the published problems, 15% under kh 0.6).
bool StatoAmmissibileBell(const SuperficieCalcolo& sup) {
    double trazione = 0.0, totale = 0.0;
    for (int i = 0; i < sup.n; ++i) {
        totale += sup.s[i].l;
        if (area.senzaAttrito[i]) trazione += sup.s[i].l;
    }
    return trazione <= 0.5 * totale;
}

}  // namespace

void FSBell(const SuperficieCalcolo& sup, LavoroMetodi& lavoro, EsitoMetodo& esito) {
    esito = EsitoMetodo();
    if (sup.n <= 0 || !sup.s) return Esito(esito, STATO_FS_NON_VALUTABILE, 1107);
    lavoro.Dimensiona(sup.n);
    const Quadro qd = PreparaQuadro(sup);
    if (!qd.Spinto()) return Esito(esito, STATO_FS_NON_VALUTABILE, 1102);
    const double x0 = sup.estremoIniziale.x, xn = sup.estremoFinale.x;
    const double luce = xn - x0;
    for (int i = 0; i < sup.n; ++i) {
        const StrisciaCalcolo& s = sup.s[i];
        area.cosMezzo[i] = std::sqrt(0.5 * (1.0 + s.cosA));
        area.senMezzo[i] = 0.5 * s.senA / area.cosMezzo[i];
        area.forma[i] = luce > 0.0 ? std::sin(2.0 * Pi * (xn - s.base.x) / luce) : 0.0;
    }
    // The moment residual, on ln F. It is not monotonic: the tension
    // cut-off of the bases and the near-singular force balances make it
    // jump, and it may cross zero more than once. The root taken is the
    // first admissible one met stepping out from the reference factor on
    // both sides, the side the residual points to first.
    auto g = [&](double v) { return MomentoBell(sup, qd, lavoro, std::exp(v)); };
    const double vMin = std::log(FMinimo), vMax = std::log(FMassimo);
    int conta = 0;
    double v0 = std::log(FattoreRiferimentoBell(sup, lavoro));
    double g0 = g(v0);
    for (int k = 0; k < 20 && !std::isfinite(g0); ++k) g0 = g(v0 += 0.25);
    if (!std::isfinite(g0)) return Esito(esito, STATO_FS_NON_CALCOLABILE, 1104);
    const double tol = std::fmax(sup.tolleranza, ResiduoMinimo);
    struct Lato {
        double v, gv, passo;
        bool attivo;
    };
    Lato lati[2] = {{v0, g0, g0 > 0.0 ? 0.02 : -0.02, true}, {v0, g0, g0 > 0.0 ? -0.02 : 0.02, true}};
    bool trovato = g0 == 0.0 && StatoAmmissibileBell(sup);
    double v = v0;
    int rifiutate = 0;
    while (!trovato && conta < 2 * MassimoEsterno && (lati[0].attivo || lati[1].attivo)) {
        for (Lato& l : lati) {
            if (trovato || !l.attivo) continue;
            const double y = std::fmin(std::fmax(l.v + l.passo, vMin), vMax);
            if (y == l.v) {
                l.attivo = false;
                continue;
            }
            ++conta;
            const double gy = g(y);
            if (!std::isfinite(gy)) {
                l.passo *= 0.5;
                if (std::fabs(l.passo) < 1e-6) l.attivo = false;
                continue;
            }
            if ((gy <= 0.0) != (l.gv <= 0.0)) {
                // A sign change: closed to a root, or a jump of the residual
                // (then |g| never falls within the tolerance).
                double x = 0.0, gx = 0.0;
                int chiusura = 0;
                const int chiuso = ChiudiIntervallo(g, IntervalloRadice{l.v, l.gv, y, gy}, 1e-14, tol, MassimoEsterno,
                                                    &chiusura, &x, &gx);
                conta += chiusura;
                if (chiuso && std::fabs(gx) <= tol && std::isfinite(g(x)) && StatoAmmissibileBell(sup)) {
                    trovato = true;
                    v = x;
                    continue;
                }
                ++rifiutate;
            }
            l.v = y;
            l.gv = gy;
            l.passo *= 1.5;
        }
    }
    esito.iterazioni = conta;
    if (!trovato) {
        // Still resisting at the largest factor: hyper-stable, shown as such.
        if (rifiutate == 0 && g0 > 0.0 && g(vMax) > 0.0) {
            esito.stato = STATO_FS_CALCOLATO;
            esito.fs = FMassimo;
            return;
        }
        return Esito(esito, STATO_FS_NON_CONVERGE, 1103);
    }
    ForzeInterstriscia(sup, qd, lavoro);
    esito.stato = STATO_FS_CALCOLATO;
    esito.fs = std::exp(v);
    esito.interforze = 1;
}
