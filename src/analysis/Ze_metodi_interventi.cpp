// The retaining interventions in the safety-factor methods.
//
// Two ways for a structure to enter a limit-equilibrium analysis are in use
// (Duncan & Wright 2005, "Soil Strength and Slope Stability", ch. 6 and 8;
// Fredlund & Krahn 1977 for the point forces of the general formulation):
// - as a known force on the sliding mass ("Forze di interstriscia"): a wall,
//   a sheet-pile wall or gabion benches carry their resistance R across the
//   boundary at their abscissa, a jump of the inter-slice normal force (the
//   mass upstream of it leans on the structure); an anchor pulls the slice
//   its axis crosses along its axis, an external force with the components
//   Ts along the base and Tn into it. The force is not divided by F.
// - as extra shear strength of a base ("Resistenti a taglio"): R is added to
//   c l + N' tan(phi) of the slice holding the structure and mobilised with
//   it, S = (c l + N' tan(phi) + R) / F; an anchor adds Ts + Tn tan(phi),
//   its pull resolved along the base plus the friction its normal part
//   brings (the reinforcement as resistance, as in Duncan & Wright 2005,
//   8.4). On a plane through a frictional mass the factor then rises by
//   exactly R over the driving force.
// Where the literature leaves a choice, this program takes:
// - the jump acts at a third of the side's height above the base;
// - an anchor that crosses no base, or a structure the surface passes
//   below its foot, offers nothing and still counts as a point of the row;
// - the mobilised force of a point is R (forces) or R / F (strength, the
//   share that limit equilibrium asks of it at the factor F), and its share
//   used that force over R.
#include <algorithm>
#include <cmath>

#include "Dati.h"
#include "U_intervento.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_tirante.h"
#include "Ze_metodi.h"

namespace {

// The leftmost abscissa of an intervention that decides whether it lies
// between the ends: reinforced earth spreads to the left of its face.
double AscissaRiferimento(const cIntervento& i) {
    return i.Tipo == TIPO_TERRA_ARMATA ? i.Sagoma.PuntoMinimo().x : i.Posizione.x;
}

// The ordinate of the surface's bases at x; false outside them.
bool QuotaBasi(const SuperficieCalcolo& sup, double x, double* y) {
    for (int i = 0; i < sup.n; ++i) {
        const PuntoR a = sup.s[i].inferioreSinistro, b = sup.s[i].inferioreDestro;
        if (x < a.x || x > b.x) continue;
        *y = b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : 0.5 * (a.y + b.y);
        return true;
    }
    return false;
}

// The slice holding x as the slice window finds it: its left side at or
// left of x and its right side right of x (to the millimetre); the last
// slice for the upstream end.
int StrisciaInAscissa(const SuperficieCalcolo& sup, double x) {
    const long long k = std::llround(1000.0 * x);
    for (int i = 0; i < sup.n; ++i)
        if (std::llround(1000.0 * sup.s[i].inferioreSinistro.x) <= k &&
            std::llround(1000.0 * sup.s[i].inferioreDestro.x) > k)
            return i;
    return k >= std::llround(1000.0 * sup.s[sup.n - 1].inferioreDestro.x) ? sup.n - 1 : 0;
}


// Where the segment a-b first crosses a base, from a: the slice (-1 none),
// the point and the fraction of a-b before it.
int IncrocioBasi(const SuperficieCalcolo& sup, PuntoR a, PuntoR b, PuntoR* punto, double* frazione) {
    const double rx = b.x - a.x, ry = b.y - a.y;
    // A base whose span lies farther from the segment's than the two
    // lengths together is not crossed, however the divisions below round:
    // it is passed over without them.
    const double xmin = std::min(a.x, b.x), xmax = std::max(a.x, b.x);
    const double margine = std::fabs(rx) + std::fabs(ry) + 1e-6;
    int trovata = -1;
    double migliore = 2.0;
    for (int i = 0; i < sup.n; ++i) {
        const PuntoR p = sup.s[i].inferioreSinistro, q = sup.s[i].inferioreDestro;
        const double sx = q.x - p.x, sy = q.y - p.y;
        const double lontano = margine + std::fabs(sx) + std::fabs(sy);
        if (std::max(p.x, q.x) < xmin - lontano || std::min(p.x, q.x) > xmax + lontano) continue;
        const double den = rx * sy - ry * sx;
        if (std::fabs(den) <= 1e-12 * (std::fabs(rx * sy) + std::fabs(ry * sx) + 1e-300)) continue;
        const double nt = (p.x - a.x) * sy - (p.y - a.y) * sx;
        const double nu = (p.x - a.x) * ry - (p.y - a.y) * rx;
        // Quotients clearly outside [0, 1] (by a millionth of the
        // denominator) are so however they round: no division for them.
        const double d = std::fabs(den), margineQuoziente = 1e-6 * d;
        const double st = den > 0.0 ? nt : -nt, su = den > 0.0 ? nu : -nu;
        if (st < -margineQuoziente || st > d + margineQuoziente || su < -margineQuoziente || su > d + margineQuoziente)
            continue;
        const double t = nt / den;
        const double u = nu / den;
        if (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0 || t >= migliore) continue;
        migliore = t;
        trovata = i;
    }
    if (trovata >= 0) {
        *frazione = migliore;
        *punto = PuntoR(a.x + migliore * rx, a.y + migliore * ry);
    }
    return trovata;
}

// The anchors of a wall or a sheet-pile wall.
int TirantiFigli(const cIntervento* i) {
    if (const cMuro* m = dynamic_cast<const cMuro*>(i)) return m->NumeroTiranti;
    if (const cParatia* p = dynamic_cast<const cParatia*>(i)) return p->NumeroTiranti;
    return 0;
}

double NonNegativo(double x) { return std::isfinite(x) && x > 0.0 ? x : 0.0; }

// An anchor standing on its own: its pull per metre where its axis crosses
// the surface, as cTirante::ForzaTirante reckons it (the full force while
// the bonded length lies beyond the surface, in proportion below it).
void ContributoTirante(const SuperficieCalcolo& sup, cTirante& t, bool taglio, ContributoIntervento& c) {
    if (!(t.Interasse > 0.0) || !(t.Lunghezza > 0.0)) return;
    const PuntoR u = t.Direzione();
    const PuntoR testa = t.Posizione, fine = t.Posizione + u * t.Lunghezza;
    PuntoR punto;
    double frazione = 0.0;
    const int k = IncrocioBasi(sup, testa, fine, &punto, &frazione);
    if (k < 0) return;
    const double oltre = (1.0 - frazione) * t.Lunghezza;
    const double r = t.LunghezzaFondazione > 0.0 ? std::min(oltre / t.LunghezzaFondazione, 1.0) : (oltre > 0.0 ? 1.0 : 0.0);
    double f = r * t.Tiro / t.Interasse;
    // A passive anchor offers a strength; an active one applies its tension.
    if (t.TipoTirante == 1 && t.CoeffResistenza > 0.0) f /= t.CoeffResistenza;
    f = NonNegativo(f);
    if (f == 0.0) return;
    const StrisciaCalcolo& s = sup.s[k];
    c.resistenza = f;
    c.indice = k;
    c.punto = punto;
    c.forzaX = f * u.x;
    c.forzaY = -f * u.y;
    c.Ts = c.forzaX * s.cosA - c.forzaY * s.senA;  // along the base, up the slope
    c.Tn = c.forzaX * s.senA + c.forzaY * s.cosA;  // into the base
    if (taglio) {
        c.modo = ContributoIntervento::TAGLIO;
        c.Ri = c.Ts + (c.Tn > 0.0 ? c.Tn * s.tanPhi : 0.0);
    } else {
        c.modo = ContributoIntervento::FORZA;
    }
}

// Whether the contribution changes a slice of the n (its base strength or
// its loads) rather than a boundary.
bool AgisceSullaStriscia(const ContributoIntervento& c, int n) {
    return (c.modo == ContributoIntervento::TAGLIO || c.modo == ContributoIntervento::FORZA) && c.indice >= 0 &&
           c.indice < n;
}

}  // namespace

int ContributiInterventi(const CerchioCritico& rec, LavoroMetodi& lavoro, const SuperficieCalcolo& sup) {
    lavoro.numeroContributi = 0;
    if (!Pendio.Interventi || Pendio.NumeroInterventi <= 0 || sup.n <= 0) return 0;
    const bool taglio = OpzioniAnalisi.InfluenzaInterventi == 1;
    bool lineaPronta = false;
    int conta = 0;
    // The model keeps its interventions by abscissa.
    for (int k = 0; k < Pendio.NumeroInterventi; ++k) {
        cIntervento* i = Pendio.Interventi[k];
        if (!i || !i->Attivo || i->Posizione.x < rec.estremoIniziale.x || AscissaRiferimento(*i) > rec.estremoFinale.x)
            continue;
        if (lavoro.contributi.size() <= static_cast<size_t>(conta)) lavoro.contributi.resize(conta + 1);
        ContributoIntervento& c = lavoro.contributi[conta++];
        c = ContributoIntervento();
        c.intervento = i;
        c.ascissa = i->Posizione.x;
        if (cTirante* t = dynamic_cast<cTirante*>(i)) {
            ContributoTirante(sup, *t, taglio, c);
            continue;
        }
        double y = 0.0;
        if (!QuotaBasi(sup, c.ascissa, &y)) continue;
        cPolilinea* linea = nullptr;
        if (TirantiFigli(i) > 0) {
            // Their anchors look for the surface along the bases.
            if (!lineaPronta) {
                lavoro.linea.Svuota();
                lavoro.linea.Aggiungi(sup.s[0].inferioreSinistro);
                for (int j = 0; j < sup.n; ++j) lavoro.linea.Aggiungi(sup.s[j].inferioreDestro);
                lineaPronta = true;
            }
            linea = &lavoro.linea;
        }
        c.resistenza = NonNegativo(i->Resistenza(y, linea, 1));
        if (c.resistenza == 0.0) continue;
        if (taglio) {
            c.modo = ContributoIntervento::TAGLIO;
            c.indice = StrisciaInAscissa(sup, c.ascissa);
            c.Ri = c.resistenza;
        } else {
            c.modo = ContributoIntervento::SALTO;
            c.indice = LatoInAscissa(sup, c.ascissa);
        }
    }
    lavoro.numeroContributi = conta;
    if (conta > 0) {
        // Only the slices a contribution acts on change: those are kept.
        if (lavoro.strisceSenza.size() < static_cast<size_t>(sup.n)) lavoro.strisceSenza.resize(sup.n);
        for (int k = 0; k < conta; ++k) {
            const ContributoIntervento& c = lavoro.contributi[k];
            if (AgisceSullaStriscia(c, sup.n)) lavoro.strisceSenza[c.indice] = sup.s[c.indice];
        }
    }
    return conta;
}

void ApplicaInterventi(LavoroMetodi& lavoro, SuperficieCalcolo& sup, int m) {
    const int n = sup.n;
    // Every slice a contribution acts on is put back, and only those change.
    lavoro.strisceCambiate.clear();
    for (int k = 0; k < lavoro.numeroContributi; ++k) {
        const ContributoIntervento& c = lavoro.contributi[k];
        if (!AgisceSullaStriscia(c, n)) continue;
        lavoro.strisce[c.indice] = lavoro.strisceSenza[c.indice];
        lavoro.strisceCambiate.push_back(c.indice);
    }
    for (int i = 0; i < n; ++i) lavoro.Ri[i] = lavoro.Ts[i] = lavoro.Tn[i] = 0.0;
    for (int j = 0; j <= n; ++j) lavoro.salto[j] = 0.0;
    bool salti = false, attivi = false;
    m = std::min(m, lavoro.numeroContributi);
    for (int k = 0; k < m; ++k) {
        const ContributoIntervento& c = lavoro.contributi[k];
        if (c.modo == ContributoIntervento::NESSUNO || c.indice < 0) continue;
        attivi = true;
        if (c.modo == ContributoIntervento::SALTO) {
            const int j = c.indice;
            const double h = j < n ? lavoro.strisce[j].superioreSinistro.y - lavoro.strisce[j].inferioreSinistro.y
                                   : lavoro.strisce[n - 1].superioreDestro.y - lavoro.strisce[n - 1].inferioreDestro.y;
            // Two jumps at one boundary act at one height.
            lavoro.quotaSalto[j] = h / 3.0;
            lavoro.salto[j] += c.resistenza;
            salti = true;
            continue;
        }
        StrisciaCalcolo& s = lavoro.strisce[c.indice];
        lavoro.Ts[c.indice] += c.Ts;
        lavoro.Tn[c.indice] += c.Tn;
        if (c.modo == ContributoIntervento::TAGLIO) {
            s.resistenzaInterventi += c.Ri;
            lavoro.Ri[c.indice] += c.Ri;
            continue;
        }
        // FORZA: the pull joins the slice's external force; its point keeps
        // the moment of both, the moments of the two components being taken
        // apart everywhere (-x V + y H).
        const double h = -c.forzaX;  // toward the slide
        const double v = c.forzaY;
        const double hTot = s.esternaH + h, vTot = s.esternaV + v;
        PuntoR p = s.puntoEsterna;
        if (std::fabs(vTot) > 1e-9 * (std::fabs(s.esternaV) + std::fabs(v)))
            p.x = (s.puntoEsterna.x * s.esternaV + c.punto.x * v) / vTot;
        else if (s.esternaV == 0.0)
            p.x = c.punto.x;
        if (std::fabs(hTot) > 1e-9 * (std::fabs(s.esternaH) + std::fabs(h)))
            p.y = (s.puntoEsterna.y * s.esternaH + c.punto.y * h) / hTot;
        else if (s.esternaH == 0.0)
            p.y = c.punto.y;
        s.puntoEsterna = p;
        s.esternaH = hTot;
        s.esternaV = vTot;
        s.H += h;
        s.V += v;
    }
    sup.s = lavoro.strisce.data();
    sup.salto = salti ? lavoro.salto.data() : nullptr;
    sup.quotaSalto = salti ? lavoro.quotaSalto.data() : nullptr;
    sup.interventiAttivi = attivi ? 1 : 0;
}

int LatoInAscissa(const SuperficieCalcolo& sup, double x) {
    int migliore = 0;
    double distanza = std::fabs(sup.s[0].inferioreSinistro.x - x);
    for (int i = 0; i < sup.n; ++i) {
        const double d = std::fabs(sup.s[i].inferioreDestro.x - x);
        if (d < distanza) {
            distanza = d;
            migliore = i + 1;
        }
    }
    return migliore;
}
