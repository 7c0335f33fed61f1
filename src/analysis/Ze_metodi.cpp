// The safety-factor routine: preparation of the compact slice input, the
// dispatch to the method solvers and the bookkeeping of the record, the
// slices and the error list. The solvers live in Ze_metodi_*.cpp.
#include "Ze_metodi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Dati.h"
#include "U_contirisultati.h"
#include "U_errori.h"
#include "U_striscia.h"
#include "U_strisce.h"
#include "Ze_utility.h"

namespace {

// Written in the FS row of a method that gave no factor (the loops' "not
// computed" sentinel).
constexpr double FS_NON_CALCOLATO = 10001.0;
// The equilibrium tolerance is floored here: below it double precision
// cannot tell the residual of forces of order of the surface weight.
constexpr double TOLLERANZA_MINIMA = 1e-12;

bool Finito(double x) { return std::isfinite(x); }

// Centre of the circle through three points; false when they are aligned.
bool CentroTrePunti(PuntoR a, PuntoR b, PuntoR c, PuntoR& centro) {
    const double d = 2.0 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    const double scala = (Quadrato(b.x - a.x) + Quadrato(b.y - a.y)) + (Quadrato(c.x - a.x) + Quadrato(c.y - a.y));
    if (std::fabs(d) <= 1e-9 * scala) return false;
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    centro.x = (a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d;
    centro.y = (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d;
    return true;
}

// sin(x) = x - x^3 p(x^2) by its Taylor series to x^21 where |x| <= pi/2
// (the remainder there below 1e-17, the sum within a few units of the last
// place), to x^15 where |x| <= 1, as almost every base is (the remainder
// below 3e-15, a millionth of the check's tolerance), the library's
// elsewhere: the check of a base's stored inclination against its chord,
// once per slice of every surface. The coefficients of p from x^18 down.
constexpr double COEFFICIENTI_SENO[] = {
    -1.0 / 51090942171709440000.0, 1.0 / 121645100408832000.0, -1.0 / 355687428096000.0, 1.0 / 1307674368000.0,
    -1.0 / 6227020800.0,           1.0 / 39916800.0,           -1.0 / 362880.0,          1.0 / 5040.0,
    -1.0 / 120.0,                  1.0 / 6.0};
constexpr int TERMINI_SENO = sizeof(COEFFICIENTI_SENO) / sizeof(COEFFICIENTI_SENO[0]);

double SenoBase(double x) {
    if (!(std::fabs(x) <= 1.5707963267948966)) return std::sin(x);
    const double x2 = x * x;
    const int primo = x2 <= 1.0 ? 3 : 0;  // 3: from the x^15 term
    double p = COEFFICIENTI_SENO[primo];
    for (int k = primo + 1; k < TERMINI_SENO; ++k) p = p * x2 + COEFFICIENTI_SENO[k];
    return x - x * x2 * p;
}

// Why slice z, prepared into s, cannot be computed: 1105 a base of no
// length or not a number (its inclination too unless the sine and cosine
// are the slicing's, seno), 1106 a negative weight or area or a load not a
// number; 0 none.
int ErroreStriscia(const cStriscia& z, const StrisciaCalcolo& s, bool seno) {
    if (!Finito(s.l) || !(seno || Finito(s.alfa)) || !Finito(s.b) || s.l <= 1e-9 || s.b < 0.0) return 1105;
    if (!Finito(z.Peso) || z.Peso < 0.0 || !Finito(z.PesoInterventi) || !Finito(z.Area) || z.Area < 0.0) return 1106;
    if (!Finito(s.V) || !Finito(s.H) || !Finito(s.U) || !Finito(s.c) || !Finito(s.tanPhi)) return 1106;
    return 0;
}

void Fallimento(EsitoMetodo& e, int stato, int errore, int argomento = -1) {
    e.stato = stato;
    e.errore = errore;
    e.argomento = argomento;
}

// Whether the weights and loads of the slices, taken along their bases as
// the methods take what drives the slide towards smaller x, push the mass
// the other way (towards larger x) beyond rounding: a section whose valley
// is on the right, or a mass that would have to slide uphill.
bool MassaVersoMonte(const SuperficieCalcolo& sup) {
    double spinta = 0.0, scala = 0.0;
    for (int i = 0; i < sup.n; ++i) {
        const StrisciaCalcolo& s = sup.s[i];
        spinta += s.V * s.senA + s.H * s.cosA;
        scala += std::fabs(s.V) + std::fabs(s.H);
    }
    return spinta < -1e-9 * scala;
}

// Solves once, checks the factor and tells whether it is usable. A mass
// that nothing drives towards smaller x is hyper-stable (1102) only when
// its loads do not push it the other way.
void Risolvi(SolutoreFS solutore, const SuperficieCalcolo& sup, LavoroMetodi& lavoro, EsitoMetodo& e) {
    e = EsitoMetodo();
    solutore(sup, lavoro, e);
    if (e.stato == STATO_FS_CALCOLATO && (!Finito(e.fs) || e.fs <= 0.0))
        Fallimento(e, STATO_FS_NON_VALUTABILE, 1109);
    if (e.stato != STATO_FS_CALCOLATO && e.stato <= 100) Fallimento(e, STATO_FS_NON_CALCOLABILE, 1104);
    if (e.stato == STATO_FS_NON_VALUTABILE && e.errore == 1102 && MassaVersoMonte(sup))
        e.errore = ERRORE_MASSA_VERSO_MONTE;
}

// The factor of a partial surface of a surface whose interventions all act
// (ApplicaInterventi): the slices j0 to j1 - 1, between the boundaries of
// two consecutive points of its row, as a mass of their own. The mass leans
// on the structure at its downstream side (the jump there, or the strength
// it gives the first slice) and takes nothing from beyond its upstream
// side, which the structure there retains; a side that is one of the
// surface's ends keeps the end's forces and water thrust. The interventions
// acting on its slices act. FS_NON_CALCOLATO for a stretch without slices
// or without a factor.
double FattoreTratto(SolutoreFS solutore, const SuperficieCalcolo& sup, LavoroMetodi& lavoro, int j0, int j1) {
    if (j0 < 0 || j1 > sup.n || j1 <= j0) return FS_NON_CALCOLATO;
    SuperficieCalcolo t = sup;
    t.n = j1 - j0;
    t.s = sup.s + j0;
    t.estremoIniziale = t.s[0].inferioreSinistro;
    t.estremoFinale = t.s[t.n - 1].inferioreDestro;
    if (j0 > 0) {
        t.Ea = t.Xa = t.ha = 0.0;
        t.acqua.Valle = 0.0;
        t.acqua.PuntoValle = PuntoR();
    }
    if (j1 < sup.n) {
        t.Eb = t.Xb = t.hb = 0.0;
        t.acqua.Monte = 0.0;
        t.acqua.PuntoMonte = PuntoR();
    }
    bool salti = false;
    if (sup.salto) {
        lavoro.saltoTratto.assign(sup.salto + j0, sup.salto + j1 + 1);
        lavoro.saltoTratto.back() = 0.0;
        for (const double x : lavoro.saltoTratto) salti = salti || x != 0.0;
    }
    t.salto = salti ? lavoro.saltoTratto.data() : nullptr;
    t.quotaSalto = salti && sup.quotaSalto ? sup.quotaSalto + j0 : nullptr;
    bool attivi = salti;
    for (int i = 0; i < t.n && !attivi; ++i) {
        const int k = j0 + i;
        attivi = lavoro.Ri[k] != 0.0 || lavoro.Ts[k] != 0.0 || lavoro.Tn[k] != 0.0;
    }
    t.interventiAttivi = attivi ? 1 : 0;
    EsitoMetodo e;
    Risolvi(solutore, t, lavoro, e);
    // The work area's preparation is now the stretch's.
    lavoro.preparateBishop = nullptr;
    return e.stato == STATO_FS_CALCOLATO ? e.fs : FS_NON_CALCOLATO;
}

// What an intervention point carries at the factor F (0: none found): the
// force (R, or the strength mobilised R / F) and the share of its
// resistance that this is.
ImpegnoIntervento Impegno(const ContributoIntervento& c, double F) {
    ImpegnoIntervento i;
    i.ascissa = c.ascissa;
    if (c.modo == ContributoIntervento::TAGLIO) {
        if (F > 0.0 && c.Ri > 0.0) {
            i.forza = c.Ri / F;
            i.utilizzo = 1.0 / F;
        }
    } else if (c.modo != ContributoIntervento::NESSUNO && c.resistenza > 0.0) {
        i.forza = c.resistenza;
        i.utilizzo = 1.0;
    }
    return i;
}

// Whether the contribution changes the surface it was found on
// (ApplicaInterventi skips the others).
bool Agisce(const ContributoIntervento& c) { return c.modo != ContributoIntervento::NESSUNO && c.indice >= 0; }

// Room in the record for m items per method; the FS matrix stays.
void DimensionaElementi(CerchioCritico& rec, int m) {
    if (rec.elementi && rec.numeroElementi >= m) return;
    rec.numeroElementi = m;
    if (!rec.AllocaElementi()) rec.numeroElementi = 0;
}

}  // namespace

void LavoroMetodi::Dimensiona(int n) {
    if (n <= dimensionato_) return;
    const size_t ns = static_cast<size_t>(n > 0 ? n : 0);
    const size_t nb = ns + 1;
    if (strisce.size() < ns) strisce.resize(ns);
    for (std::vector<double>* v :
         {&N, &T, &El, &Er, &Xl, &Xr, &yl, &yr, &Ri, &Ts, &Tn, &dN, &dT, &nTan, &nSen, &nCos, &nU, &nV, &nK, &nQ})
        if (v->size() < ns) v->resize(ns);
    for (std::vector<double>* v : {&salto, &quotaSalto, &f, &E, &X, &a1, &a2, &a3, &a4, &b1, &b2, &b3})
        if (v->size() < nb) v->resize(nb);
    dimensionato_ = n;
}

PuntoR CentroMomenti(const CerchioCritico& rec, const cStriscia* strisce, int n) {
    if (rec.TipoCerchio() || rec.TipoSpirale()) return rec.centro;
    if (n <= 0 || !strisce) return rec.centro;
    const PuntoR a = strisce[0].SpigoloInferioreSinistro();
    const PuntoR b = strisce[n - 1].SpigoloInferioreDestro();
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double corda = std::sqrt(dx * dx + dy * dy);
    if (corda <= 0.0) return a;
    // The deepest base corner below the chord (negative side of the chord
    // seen from a toward b, which runs to the right).
    PuntoR profondo = a;
    double massima = 0.0;
    for (int i = 0; i < n; ++i) {
        const PuntoR p = strisce[i].SpigoloInferioreDestro();
        const double d = -((p.x - a.x) * dy - (p.y - a.y) * dx) / corda;
        if (d < 0.0 && -d > massima) {
            massima = -d;
            profondo = p;
        }
    }
    PuntoR centro;
    if (massima > 1e-6 * corda && CentroTrePunti(a, profondo, b, centro)) return centro;
    // A straight surface: the mid-chord point raised by the chord length.
    return PuntoR((a.x + b.x) / 2.0 - dy, (a.y + b.y) / 2.0 + dx);
}

int PreparaSuperficie(const CerchioCritico& rec, const cStriscia* strisce, int n, const SpinteAcquaEstremi& acqua,
                      LavoroMetodi& lavoro, SuperficieCalcolo& sup, int* errore, int* striscia) {
    *errore = 0;
    *striscia = -1;
    sup = SuperficieCalcolo();
    // New slices: no solve has been prepared for them.
    lavoro.preparateBishop = nullptr;
    lavoro.soloCambiate = false;
    if (n <= 0 || !strisce) {
        *errore = 1107;
        return 0;
    }
    lavoro.Dimensiona(n);
    // Slices whose sine and cosine of the base are still to be found.
    bool senzaSeno = false;
    for (int i = 0; i < n; ++i) {
        const cStriscia& z = strisce[i];
        StrisciaCalcolo& s = lavoro.strisce[i];
        if (z.NumeroVertici() < 3) {
            *errore = 1105;
            *striscia = i;
            return 0;
        }
        const PuntoR* v = z.Vertici();
        if (const cStriscia::Spigoli* fissati = z.SpigoliFissati()) {
            // The corners the slicing fixed.
            s.superioreSinistro = fissati->ss;
            s.inferioreSinistro = fissati->is;
            s.inferioreDestro = fissati->id;
            s.superioreDestro = fissati->sd;
        } else if (z.NumeroVertici() == 4 && v[1].x == v[0].x && v[3].x == v[2].x && v[2].x - v[0].x >= 1e-6 &&
            v[0].y >= v[1].y && v[3].y >= v[2].y) {
            // The usual slice, its four corners in order on two verticals:
            // they are its vertices.
            s.superioreSinistro = v[0];
            s.inferioreSinistro = v[1];
            s.inferioreDestro = v[2];
            s.superioreDestro = v[3];
        } else {
            const cStriscia::Spigoli spigoli = z.SpigoliStriscia();
            s.superioreSinistro = spigoli.ss;
            s.inferioreSinistro = spigoli.is;
            s.inferioreDestro = spigoli.id;
            s.superioreDestro = spigoli.sd;
        }
        s.b = s.inferioreDestro.x - s.inferioreSinistro.x;
        s.l = z.LunghezzaBase;
        // The slicing's own from the chord, while the inclination is theirs:
        // the angle is then not read (a chord's is worked out on reading).
        const bool seno = z.SenoCosenoValidi();
        if (seno) {
            s.alfa = std::numeric_limits<double>::quiet_NaN();
            s.senA = z.SenoBase;
            s.cosA = z.CosenoBase;
        } else {
            s.alfa = z.InclinazioneBase;
            s.senA = std::numeric_limits<double>::quiet_NaN();
            senzaSeno = true;
        }
        s.W = z.Peso + z.PesoInterventi;
        s.sismaH = z.ForzaSismica.x;
        s.sismaV = z.ForzaSismica.y;
        s.esternaH = -z.ForzaEsterna.x;
        s.esternaV = z.ForzaEsterna.y;
        s.puntoEsterna = z.PuntoForzaEsterna;
        s.V = s.W + s.esternaV - s.sismaV;
        s.H = s.sismaH + s.esternaH;
        s.u = z.PressioneNeutra;
        s.U = s.u * s.l;
        s.c = z.Coesione;
        s.phi = z.Attrito;
        s.tanPhi = lavoro.TangenteAttrito(s.phi);
        s.cSinistra = z.CoesioneSinistra;
        s.phiSinistro = z.AttritoSinistro;
        s.cDestra = z.CoesioneDestra;
        s.phiDestro = z.AttritoDestro;
        s.faldaSinistra = z.FaldaSinistra;
        s.faldaDestra = z.FaldaDestra;
        s.base = (s.inferioreSinistro + s.inferioreDestro) * 0.5;
        s.baricentro = z.Baricentro;
        s.resistenzaInterventi = 0.0;
        // One test for the usual slice: a value that is not a number or
        // infinite makes the sum so (a sum that overflows is looked at
        // value by value). Summed as a tree: the test then waits on four
        // additions, not eleven.
        const double somma = ((s.l + (seno ? 0.0 : s.alfa)) + (s.b + z.Peso)) +
                             ((z.PesoInterventi + z.Area) + (s.V + s.H)) + ((s.U + s.c) + s.tanPhi);
        if (!Finito(somma) || s.l <= 1e-9 || s.b < 0.0 || z.Peso < 0.0 || z.Area < 0.0) {
            *errore = ErroreStriscia(z, s, seno);
            if (*errore) {
                *striscia = i;
                return 0;
            }
        }
    }
    // Where the slicing's were not kept, the base chord gives the sine and
    // cosine; a base whose chord does not match its stored length and
    // inclination takes them from the angle. A loop of its own: the root,
    // the division and the series of the sine run for every slice at once.
    for (int i = 0; senzaSeno && i < n; ++i) {
        StrisciaCalcolo& s = lavoro.strisce[i];
        if (!std::isnan(s.senA)) continue;
        const double dx = s.inferioreDestro.x - s.inferioreSinistro.x;
        const double dy = s.inferioreDestro.y - s.inferioreSinistro.y;
        const double corda = std::sqrt(dx * dx + dy * dy);
        if (corda > 0.0 && std::fabs(corda - s.l) <= 1e-9 * (1.0 + s.l) &&
            std::fabs(dy - corda * SenoBase(s.alfa)) <= 1e-9 * (1.0 + corda)) {
            const double inversa = 1.0 / corda;
            s.cosA = dx * inversa;
            s.senA = dy * inversa;
        } else {
            s.senA = std::sin(s.alfa);
            s.cosA = std::cos(s.alfa);
        }
    }
    for (int j = 0; j <= n; ++j) lavoro.salto[j] = lavoro.quotaSalto[j] = 0.0;
    sup.n = n;
    sup.s = lavoro.strisce.data();
    sup.salto = nullptr;
    sup.tipo = rec.tipo;
    sup.centro = CentroMomenti(rec, strisce, n);
    sup.raggio = rec.TipoCerchio() ? rec.raggio : 0.0;
    sup.estremoIniziale = lavoro.strisce[0].inferioreSinistro;
    sup.estremoFinale = lavoro.strisce[n - 1].inferioreDestro;
    sup.Ea = OpzioniAnalisi.ForzaValle;
    sup.Eb = OpzioniAnalisi.ForzaMonte;
    sup.Xa = OpzioniAnalisi.TaglioValle;
    sup.Xb = OpzioniAnalisi.TaglioMonte;
    sup.ha = OpzioniAnalisi.AltezzaForzaValle / 10000.0;
    sup.hb = OpzioniAnalisi.AltezzaForzaMonte / 10000.0;
    sup.acqua = acqua;
    sup.kJanbu = OpzioniAnalisi.ParametroKJanbu;
    if (!Finito(sup.kJanbu) || sup.kJanbu < 0.0 || sup.kJanbu > 1.0) sup.kJanbu = 1.0 / 3.0;
    sup.formaFunzione = OpzioniAnalisi.FormaFunzione;
    sup.parametro1 = OpzioniAnalisi.ParametroFunzione1;
    sup.parametro2 = OpzioniAnalisi.ParametroFunzione2;
    double t = OpzioniAnalisi.TolleranzaEquilibrio;
    if (!Finito(t) || t <= 0.0) t = 1e-4;
    sup.tolleranza = t < TOLLERANZA_MINIMA ? TOLLERANZA_MINIMA : (t > 1e-2 ? 1e-2 : t);
    return 1;
}

SolutoreFS SolutoreMetodo(int metodo) {
    switch (metodo) {
        case METODO_FELLENIUS: return FSFellenius;
        case METODO_BISHOP: return FSBishop;
        case METODO_JANBU: return FSJanbu;
        case METODO_JANBU_COMPLETO: return FSJanbuCompleto;
        case METODO_BELL: return FSBell;
        case METODO_MORGENSTERN: return FSMorgensternPrice;
        case METODO_SPENCER: return FSSpencer;
        case METODO_SARMA: return FSSarma;
        case METODO_MAKSIMOVIC: return FSMaksimovic;
        case METODO_GLE: return FSGLE;
        default: return nullptr;
    }
}

double& ResistenzaInterventiStriscia(cStriscia& s) { return s.ResistenzaInterventi; }
double& ForzaTangenteInterventiStriscia(cStriscia& s) { return s.ForzaTangenteInterventi; }
double& ForzaNormaleInterventiStriscia(cStriscia& s) { return s.ForzaNormaleInterventi; }
double& InclinazioneSinistraStriscia(cStriscia& s) { return s.InclinazioneSinistra; }
double& InclinazioneDestraStriscia(cStriscia& s) { return s.InclinazioneDestra; }

int CalcolaFSStrisce(CerchioCritico& rec, cStriscia* strisce, int n, const SpinteAcquaEstremi& acqua, int metodo,
                     int dettaglio, double limiteFS, LavoroMetodi& lavoro, EsitoMetodo* esito) {
    EsitoMetodo e;
    const SolutoreFS solutore = SolutoreMetodo(metodo);
    if (!solutore) {
        Fallimento(e, STATO_FS_NON_CALCOLABILE, 1104);
        if (esito) *esito = e;
        return e.stato;
    }
    if (!rec.fs) {
        if (rec.colonneFS < 1) rec.colonneFS = 1;
        rec.AllocaRisultati();
    }
    const int colonne = rec.fs ? rec.colonneFS : 0;
    double* riga = colonne > 0 ? rec.fs[metodo] : nullptr;

    SuperficieCalcolo sup;
    int errore = 0, striscia = -1;
    lavoro.numeroPunti = 1;
    lavoro.fsVicino = 0.0;
    double fsSenza = FS_NON_CALCOLATO;
    if (rec.stato[metodo] == STATO_AREA_STRISCE) {
        // The slicing found slice areas that do not add up: the weights
        // are not to be trusted, as in the run, which never computes it.
        Fallimento(e, STATO_AREA_STRISCE, 1106);
    } else if (!PreparaSuperficie(rec, strisce, n, acqua, lavoro, sup, &errore, &striscia)) {
        Fallimento(e, errore == 1107 ? STATO_FS_NON_VALUTABILE : STATO_FS_STRISCE_ERRATE, errore, striscia);
    } else {
        // Without the interventions first (column 1), then the partial
        // surfaces between the points of the row with all of them acting
        // (columns 2 ...), the whole surface with all of them last (column 0
        // and the per-slice results).
        Risolvi(solutore, sup, lavoro, e);
        if (e.stato == STATO_FS_CALCOLATO) {
            fsSenza = e.fs;
            if (metodo == METODO_BISHOP) lavoro.fsVicino = e.fs;
        }
        const int interventi = ContributiInterventi(rec, lavoro, sup);
        if (interventi > 0) {
            const int punti = colonne > 2 ? std::min(interventi, colonne - 2) : 0;
            if (punti > 0) {
                DimensionaElementi(rec, punti);
                if (lavoro.fsPunti.size() < static_cast<size_t>(punti)) lavoro.fsPunti.resize(punti);
                if (lavoro.impegni.size() < static_cast<size_t>(punti)) lavoro.impegni.resize(punti);
            }
            // One that does not reach the surface leaves the slices as they
            // were: without any that does, the whole factor is the one
            // without them.
            bool cambia = false;
            for (int k = 0; k < interventi && !cambia; ++k) cambia = Agisce(lavoro.contributi[k]);
            if (cambia) ApplicaInterventi(lavoro, sup, interventi);
            // Partial surface k spans the stretch from the point before its
            // intervention (the downstream end for the first) to it.
            int inizio = 0;
            for (int k = 0; k < punti; ++k) {
                const int fine = std::max(inizio, LatoInAscissa(sup, lavoro.contributi[k].ascissa));
                lavoro.fsPunti[k] = FattoreTratto(solutore, sup, lavoro, inizio, fine);
                inizio = fine;
            }
            if (cambia || punti > 0) {
                // Only the slices the interventions act on differ from the
                // solve without them, unless a stretch was solved since.
                lavoro.soloCambiate = punti == 0;
                Risolvi(solutore, sup, lavoro, e);
                lavoro.soloCambiate = false;
            }
            for (int k = 0; k < punti; ++k)
                lavoro.impegni[k] = Impegno(lavoro.contributi[k], e.stato == STATO_FS_CALCOLATO ? e.fs : 0.0);
            if (punti > 0) lavoro.numeroPunti = punti + 2;
            double resistenza = 0.0, portata = 0.0;
            for (int k = 0; k < interventi; ++k) {
                resistenza += lavoro.contributi[k].resistenza;
                portata += Impegno(lavoro.contributi[k], e.stato == STATO_FS_CALCOLATO ? e.fs : 0.0).forza;
            }
            rec.puntoRisultato = PuntoR(resistenza, portata);
        }
        lavoro.fsVicino = 0.0;
    }

    double valore = FS_NON_CALCOLATO;
    if (e.stato == STATO_FS_CALCOLATO) {
        valore = e.fs;
        if (FattoreIperstabile(e.fs)) {
            e.stato = STATO_FS_IPERSTABILE;
            e.errore = 1102;
        } else if (limiteFS > 0.0 && e.fs > limiteFS) {
            e.stato = STATO_FS_SEGNALATO;
            valore = e.fs + OFFSET_FS_SEGNALATO;
        }
    }
    rec.stato[metodo] = e.stato;
    if (riga) {
        riga[0] = valore;
        if (colonne > 1) riga[1] = e.stato <= 100 ? fsSenza : FS_NON_CALCOLATO;
        // No factor: no point columns either (a recomputation may find
        // those of an earlier one there).
        if (e.stato > 100)
            for (int k = 2; k < colonne; ++k) riga[k] = 0.0;
        if (e.stato <= 100 && lavoro.numeroPunti > 2 && lavoro.numeroPunti <= colonne) {
            for (int k = 2; k < lavoro.numeroPunti; ++k) {
                riga[k] = lavoro.fsPunti[k - 2];
                if (rec.elementi && k - 2 < rec.numeroElementi) rec.elementi[metodo][k - 2] = lavoro.impegni[k - 2];
            }
            rec.numeroPuntiInterventi = lavoro.numeroPunti;
        }
    }
    if (e.stato <= 100) {
        rec.valoriMetodo1[metodo] = e.parametro;
        rec.valoriMetodo2[metodo] = e.parametro2;
        if (metodo == METODO_SPENCER) rec.angoloRisultato = e.angolo;
        if (metodo == METODO_SARMA) rec.valoriRisultato[0] = e.parametro;
        if (metodo == METODO_MORGENSTERN) rec.valoriRisultato[1] = e.lambda;
        if (metodo == METODO_MAKSIMOVIC) rec.valoriRisultato[2] = e.lambda;
    }

    // Per-slice results: the inter-slice normal forces always, the rest on
    // request. A method without inter-slice forces, or a failed one, leaves
    // zeros.
    const bool forze = e.stato <= 100 && e.interforze;
    const bool base = e.stato <= 100;
    for (int i = 0; i < n && strisce; ++i) {
        cStriscia& z = strisce[i];
        z.SpintaSinistra = forze ? lavoro.El[i] : 0.0;
        z.SpintaDestra = forze ? lavoro.Er[i] : 0.0;
        if (!dettaglio) continue;
        z.ForzaNormale = base ? lavoro.N[i] : 0.0;
        z.ForzaTangenziale = base ? lavoro.T[i] : 0.0;
        z.TaglioSinistro = forze ? lavoro.Xl[i] : 0.0;
        z.TaglioDestro = forze ? lavoro.Xr[i] : 0.0;
        z.QuotaSpintaSinistra = forze ? lavoro.yl[i] : 0.0;
        z.QuotaSpintaDestra = forze ? lavoro.yr[i] : 0.0;
        const bool gle = forze && metodo == METODO_GLE;
        InclinazioneSinistraStriscia(z) = gle ? std::atan2(lavoro.Xl[i], lavoro.El[i]) : 0.0;
        InclinazioneDestraStriscia(z) = gle ? std::atan2(lavoro.Xr[i], lavoro.Er[i]) : 0.0;
        ResistenzaInterventiStriscia(z) = base && sup.interventiAttivi ? lavoro.Ri[i] : 0.0;
        ForzaTangenteInterventiStriscia(z) = base && sup.interventiAttivi ? lavoro.Ts[i] : 0.0;
        ForzaNormaleInterventiStriscia(z) = base && sup.interventiAttivi ? lavoro.Tn[i] : 0.0;
    }
    if (esito) *esito = e;
    return e.stato;
}

namespace {

// What the last CalcolaFS left on the current slices: the forces of a
// method in detail, or none (the thrusts alone were written over).
struct ForzeStrisce {
    const cStriscia* strisce = nullptr;
    uint64_t taglio = 0;
    uint64_t versione = 0;
    int superficie = -1;
    int metodo = -1;
};
ForzeStrisce forzeStrisce;

}  // namespace

bool StrisceConForze(int superficie, int metodo) {
    const ForzeStrisce& f = forzeStrisce;
    return StrisceCorrenti && NumeroStrisceCorrenti > 0 && superficie >= 0 && superficie == SuperficieStrisce &&
           f.superficie == superficie && f.metodo == metodo && f.strisce == StrisceCorrenti &&
           f.taglio == TagliStrisce && f.versione == SuperficiAnalizzate.Versione();
}

int CalcolaFS(int superficie, int metodo, int dettaglio, int) {
    if (!SuperficiAnalizzate || superficie < 0 || superficie >= IntestazioneRisultati.NumeroSuperfici) return 1;
    if (metodo < 0 || metodo >= NUMERO_METODI) return 1;
    static LavoroMetodi lavoro;
    CerchioCritico& rec = SuperficiAnalizzate[superficie];
    const double limite =
        CondizioniEsclusione.EscludiCoefficienteSicurezza ? CondizioniEsclusione.LimiteCoefficienteSicurezza : 0.0;
    EsitoMetodo e;
    int32_t prima[NUMERO_METODI];
    std::copy_n(rec.stato, NUMERO_METODI, prima);
    CalcolaFSStrisce(rec, StrisceCorrenti, NumeroStrisceCorrenti, SpinteAcquaCorrenti(), metodo, dettaglio, limite,
                     lavoro, &e);
    forzeStrisce = dettaglio && superficie == SuperficieStrisce
                       ? ForzeStrisce{StrisceCorrenti, TagliStrisce, SuperficiAnalizzate.Versione(), superficie, metodo}
                       : ForzeStrisce{};
    StatoCambiato(rec, prima);
    // Only the analysis loop and the recalculation record errors: showing a
    // surface again must not grow the list.
    if (e.errore && FaseCorrente == 4) {
        AggiungiErrore(e.errore, 2, metodo, superficie + 1, e.argomento >= 0 ? e.argomento + 1 : -1);
        ErroriAnalisi = 1;
    }
    return 1;
}
