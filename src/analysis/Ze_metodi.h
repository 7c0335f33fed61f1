// The safety factor of one sliced failure surface by the limit-equilibrium
// methods of the method table (0 FELLENIUS, 1 BISHOP, 2 JANBU, 3 JANBU
// COMPLETO, 4 BELL, 5 MORGENSTERN, 6 SPENCER, 7 SARMA, 8 MAKSIMOVIC, 9 GLE).
//
// Conventions, the same in every method:
// - The mass slides toward decreasing x: the surface's initial end (the
//   lower abscissa) is downstream, at the toe. Slices are numbered from the
//   toe (0) to the crest (n - 1); boundary j is the left side of slice j,
//   boundary n the right side of the last slice.
// - The base inclination alpha is positive when the base rises to the right
//   (toward the crest), so that sin(alpha) > 0 drives the slide.
// - Horizontal loads H are positive toward the slide (toward -x); vertical
//   loads V positive downward. The horizontal seismic force kh x mass acts at
//   the slice centroid toward the slide; the vertical one kv x mass acts at
//   the centroid, kv > 0 ("Sisma verso l'alto") reducing the vertical load.
// - Inter-slice forces: E_j is the normal force on boundary j (compression
//   positive); it pushes slice j toward +x and slice j - 1 toward -x. X_j is
//   the shear force on boundary j, positive when it acts upward on slice j
//   and downward on slice j - 1. At the ends E_0 = Ea plus the water thrust
//   on the downstream face, E_n = Eb plus the water thrust on the upstream
//   face, X_0 = Xa and X_n = Xb; ha and hb are the heights of Ea and Eb above
//   the lower corner of their face.
// - Base forces: N the total normal force, U = u l the pore-water force, N'
//   = N - U the effective one; the mobilised shear S = (c l + N' tan(phi) +
//   R) / F with R the extra shear resistance of the interventions. A base
//   whose N' would be negative mobilises its cohesion only: the friction
//   term is dropped for that slice and N is taken from the equilibrium
//   without it (no method ever lets a base carry tension through friction).
// - Moments of Fellenius and Bishop are taken about the circle's centre, the
//   pole for a spiral; for a generic surface about the centre of the circle
//   through its two ends and its deepest point below the chord (see
//   CentroMomenti). The other moment methods take them about the same point.
//
// Units: lengths in metres, forces in kg per metre of slope, stresses and c
// in kg/m2, angles in radians.
//
// Threads: PreparaSuperficie and CalcolaFSStrisce write only what they are
// given (the record, the slices and the work area) and read the options and
// the interventions of the slope model, so surfaces may be evaluated on
// several threads with one LavoroMetodi each while the model has no
// interventions (the resistance operations of some kinds refresh cached
// values of the intervention). CalcolaFS works on the globals of the
// current slicing and adds the error entries.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "U_cerchiorott.h"
#include "U_costanti.h"
#include "U_libgeom.h"
#include "U_spinteestremi.h"

class cStriscia;
class cIntervento;

// Statuses the routine leaves for the method, with their error codes:
//   1    computed
//   10   computed, above the exclusion limit "Coeff. sicurezza maggiore di":
//        stored with 1e8 added
//   20   hyper-stable: a factor above 100 (FattoreIperstabile), shown as
//        the mark of one but neither counted nor ranked (1102)
//   101  kept when the slicing set it: slice areas do not add up (1106)
//   103  no convergence (1103)
//   104  the method cannot compute the surface (1104)
//   106  a slice of no base length (1105, with the slice) or of negative
//        weight or area (1106)
//   107  no factor: nothing drives the mass (1102; 1112 where its loads
//        push it towards larger x instead), a slice whose m-alpha
//        is below 0.2 for Bishop or Janbu (1109, with the slice), a factor
//        not finite or not positive (1109), no slice at all (1107)
// A status above 100 writes 10001 (the "not computed" sentinel of the
// loops) in the FS row, never a factor. The codes are the record's
// (U_statisuperficie.h).

// The factor the solvers give a surface, or a partial surface, that still
// resists at the largest factor they try: a convention that says the mass is
// hyper-stable (FattoreIperstabile), not a computed factor.
inline constexpr double FS_IPERSTABILE_CONVENZIONALE = 1e3;

// A surface whose factor a method computed, flagged or not: what the run,
// the recalculation and the per-method summaries count as computed and
// rank (an over-stable one is shown, neither counted nor ranked).
inline constexpr bool StatoCalcolato(int stato) { return stato == STATO_FS_CALCOLATO || stato == STATO_FS_SEGNALATO; }

// One slice as the solvers see it, extracted once per surface.
struct StrisciaCalcolo {
    double b = 0.0;            // width
    double alfa = 0.0;         // base inclination (NaN where senA and cosA are the slicing's: not read)
    double senA = 0.0, cosA = 1.0;
    double l = 0.0;            // base length
    double W = 0.0;            // weight: soil and the gabion benches inside the slice
    double V = 0.0;            // total vertical load, downward: W + external - vertical seismic
    double H = 0.0;            // total horizontal load toward the slide: seismic + external
    double sismaH = 0.0;       // horizontal seismic force, toward the slide, at the centroid
    double sismaV = 0.0;       // vertical seismic force, upward, at the centroid
    double esternaH = 0.0;     // external force toward the slide
    double esternaV = 0.0;     // external force downward
    PuntoR puntoEsterna;       // its point of application
    double u = 0.0;            // pore pressure at the base
    double U = 0.0;            // u l
    double c = 0.0;            // base cohesion
    double phi = 0.0;          // base friction angle
    double tanPhi = 0.0;
    double cSinistra = 0.0, phiSinistro = 0.0;  // strength of the sides (SARMA)
    double cDestra = 0.0, phiDestro = 0.0;
    double faldaSinistra = -1e20, faldaDestra = -1e20;  // water table at the sides
    PuntoR base;               // base midpoint
    PuntoR baricentro;         // centroid of the weight
    PuntoR inferioreSinistro, inferioreDestro;  // base corners
    PuntoR superioreSinistro, superioreDestro;  // top corners
    double resistenzaInterventi = 0.0;  // extra base shear resistance R (interventions)
};

// The surface as the solvers see it: slices, end conditions and options.
struct SuperficieCalcolo {
    int n = 0;                           // slices
    const StrisciaCalcolo* s = nullptr;  // n slices
    // n + 1 jumps of the inter-slice normal force, one per boundary (0 the
    // downstream face): the force an intervention carries there. E just
    // right of boundary j = E just left of it + salto[j]. Null: none.
    const double* salto = nullptr;
    // Height above the base of the point where each jump acts (n + 1); null:
    // a third of the side.
    const double* quotaSalto = nullptr;
    int tipo = 0;                        // the record's tipo
    PuntoR centro;                       // moment centre
    double raggio = 0.0;                 // radius of the circle (0 otherwise)
    PuntoR estremoIniziale, estremoFinale;
    // End conditions: Ea, Xa, ha downstream; Eb, Xb, hb upstream.
    double Ea = 0.0, Xa = 0.0, ha = 0.0;
    double Eb = 0.0, Xb = 0.0, hb = 0.0;
    SpinteAcquaEstremi acqua;            // water thrusts on the end faces
    // Options.
    double kJanbu = 1.0 / 3.0;           // height of the line of thrust / side height
    // f(x) of MORGENSTERN and GLE, x the fraction of the span: 0 constant 1;
    // 1 trapezoidal, 0 at the ends and 1 between parametro1 and parametro2;
    // 2 half sine sin(pi x); 3 truncated sine sin(pi (p1 + x (p2 - p1))).
    int formaFunzione = 0;
    double parametro1 = 0.25, parametro2 = 0.75;  // its abscissae, fractions of the span
    double tolleranza = 1e-4;            // equilibrium tolerance (floored)
    int interventiAttivi = 0;            // 1 when salto or resistenzaInterventi hold something
};

// The sides of the slices, shared by every solver: boundary j is the left
// side of slice j, boundary n the right side of the last one.
// The jump of the inter-slice normal force at boundary j.
inline double Salto(const SuperficieCalcolo& sup, int j) { return sup.salto ? sup.salto[j] : 0.0; }
// The lower end of boundary j (on the slip surface).
inline PuntoR PiedeLato(const SuperficieCalcolo& sup, int j) {
    return j < sup.n ? sup.s[j].inferioreSinistro : sup.s[sup.n - 1].inferioreDestro;
}
// Height of the ground above the base at boundary j.
inline double AltezzaLato(const SuperficieCalcolo& sup, int j) {
    if (j < sup.n) return sup.s[j].superioreSinistro.y - sup.s[j].inferioreSinistro.y;
    return sup.s[sup.n - 1].superioreDestro.y - sup.s[sup.n - 1].inferioreDestro.y;
}
// Height above the base where the jump at boundary j acts.
inline double QuotaSalto(const SuperficieCalcolo& sup, int j) {
    return sup.quotaSalto ? sup.quotaSalto[j] : AltezzaLato(sup, j) / 3.0;
}

// What one intervention of the surface does to it, found once per surface
// (ContributiInterventi) and applied for each column of the FS row.
struct ContributoIntervento {
    enum Modo : int {
        NESSUNO = 0,   // does not reach the surface: no force
        SALTO = 1,     // a jump R of the inter-slice normal force at boundary `indice`
        TAGLIO = 2,    // extra shear resistance `Ri` on the base of slice `indice`
        FORZA = 3,     // an anchor's force on slice `indice`: `Ts` along and `Tn` into the base
    };
    cIntervento* intervento = nullptr;
    double ascissa = 0.0;     // the intervention's abscissa (its position's)
    int modo = NESSUNO;
    int indice = -1;          // boundary (SALTO) or slice (TAGLIO, FORZA)
    double resistenza = 0.0;  // R: the resisting force per metre it offers the surface
    double Ri = 0.0, Ts = 0.0, Tn = 0.0;
    double forzaX = 0.0;      // FORZA: the anchor's pull on the mass, toward +x
    double forzaY = 0.0;      // and downward
    PuntoR punto;             // FORZA: where the anchor's axis crosses the base
};

// What a solver found.
struct EsitoMetodo {
    int stato = 0;             // 1 computed, else a status above 100
    int errore = 0;            // error code when stato > 100 (1102 ... 1109, 1112)
    int argomento = -1;        // second argument of the error (a slice number), -1 none
    double fs = 0.0;
    double angolo = 0.0;       // inclination of the inter-slice forces (SPENCER)
    double lambda = 0.0;       // scale of f(x) (MORGENSTERN, GLE, MAKSIMOVIC)
    double parametro = 0.0;    // a further value of the method (Janbu f0, Sarma Kc)
    double parametro2 = 0.0;   // a second one (Janbu FS before the correction)
    int iterazioni = 0;
    int interforze = 0;        // 1 when El, Er, Xl, Xr hold the method's inter-slice forces
};

// Work area of the solvers: every array sized from the slice count and
// reused; nothing is allocated once it has grown to the largest surface.

class LavoroMetodi {
public:
    std::vector<StrisciaCalcolo> strisce;
    std::vector<double> salto;           // n + 1
    std::vector<double> saltoTratto;     // the jumps of a partial surface
    std::vector<double> quotaSalto;      // n + 1
    // Per-slice results of the last solve (n each).
    std::vector<double> N, T, El, Er, Xl, Xr, yl, yr, Ri, Ts, Tn;
    // Derivatives of N and T in F (the Newton steps of BISHOP), n each.
    std::vector<double> dN, dT;
    // What those steps read of each slice, made once per solve (n each).
    std::vector<double> nTan, nSen, nCos, nU, nV, nK, nQ;
    // The slices BISHOP last prepared its solve for (the moment arms and
    // moments of the loads in a1 ... a3, the values above), as a pointer and
    // a count: null when any other preparation or a new surface has been
    // made since. Between two solves of one surface that differ only in the
    // interventions, soloCambiate tells BISHOP that the slices have changed
    // only in strisceCambiate (as ApplicaInterventi left them): it then
    // prepares those again and keeps the rest.
    const StrisciaCalcolo* preparateBishop = nullptr;
    int numeroPreparateBishop = 0;
    bool soloCambiate = false;
    std::vector<int> strisceCambiate;
    // BISHOP's factor of the same surface found already (the one without
    // the interventions while those with them are computed): its Newton
    // steps start there; 0 none.
    double fsVicino = 0.0;
    // The friction angles met and their tangents, each in the place its
    // bits pick (a NaN angle matches none): the bases of one surface, and of
    // the next, mostly take them from the same few soils, each mean of a
    // base's strength differing from its soil's by a rounding at most, so
    // that a few places hold them all.
    static constexpr int TANGENTI_NOTE = 16;
    static constexpr double NESSUN_ANGOLO = std::numeric_limits<double>::quiet_NaN();
    double phiNoti[TANGENTI_NOTE] = {NESSUN_ANGOLO, NESSUN_ANGOLO, NESSUN_ANGOLO, NESSUN_ANGOLO,
                                     NESSUN_ANGOLO, NESSUN_ANGOLO, NESSUN_ANGOLO, NESSUN_ANGOLO,
                                     NESSUN_ANGOLO, NESSUN_ANGOLO, NESSUN_ANGOLO, NESSUN_ANGOLO,
                                     NESSUN_ANGOLO, NESSUN_ANGOLO, NESSUN_ANGOLO, NESSUN_ANGOLO};
    double tanNoti[TANGENTI_NOTE] = {};
    // tan(phi), the one kept when phi was met before in its place.
    double TangenteAttrito(double phi) {
        uint64_t b;
        std::memcpy(&b, &phi, sizeof b);
        const size_t k = static_cast<size_t>((b ^ (b >> 13) ^ (b >> 29)) & (TANGENTI_NOTE - 1));
        if (phi == phiNoti[k]) return tanNoti[k];
        phiNoti[k] = phi;
        tanNoti[k] = std::tan(phi);
        return tanNoti[k];
    }
    // Per-boundary values (n + 1 each): f(x), E, X and scratch.
    std::vector<double> f, E, X, a1, a2, a3, a4;
    std::vector<double> b1, b2, b3;      // further per-boundary scratch (n + 1)
    // Intervention columns of the FS row (columns 2 ...) and their items;
    // numeroPunti = the columns of the row that hold results (1: none
    // beyond the first two).
    std::vector<double> fsPunti;
    std::vector<ImpegnoIntervento> impegni;
    int numeroPunti = 1;
    // The interventions of the surface by abscissa, and the slices as they
    // are without them, by slice index: those a contribution acts on (the
    // slice of a TAGLIO or FORZA) are restored before each application.
    std::vector<ContributoIntervento> contributi;
    int numeroContributi = 0;
    std::vector<StrisciaCalcolo> strisceSenza;
    cPolilinea linea;                    // the bases, for the anchors of walls and sheet piles
    // Resisting force of the interventions and force carried (puntoRisultato).
    double resistenzaTotale = 0.0, forzaPortata = 0.0;

    // Grows every array to n slices.
    void Dimensiona(int n);

private:
    // The slice count every array of Dimensiona has room for (the arrays
    // only grow): a surface within it sizes nothing.
    int dimensionato_ = 0;
};

// ---- preparation ----

// The moment centre of a record: the circle's centre, the pole of a spiral,
// for a generic surface the centre of the circle through its two ends and
// the point of its polyline farthest below the chord (the mid-chord point
// raised by the chord length when the surface is straight).
PuntoR CentroMomenti(const CerchioCritico& rec, const cStriscia* strisce, int n);

// Fills the work area's slices and the surface from n slices of the record,
// the water thrusts and the analysis options (OpzioniAnalisi). The soil
// strength is the slices' own. Answers 0 and sets *errore (1105 with
// *striscia for a base of no length or not a number, 1106 for a negative
// weight or area, 1107 for no slice) when the slices cannot be computed.
int PreparaSuperficie(const CerchioCritico& rec, const cStriscia* strisce, int n, const SpinteAcquaEstremi& acqua,
                      LavoroMetodi& lavoro, SuperficieCalcolo& sup, int* errore, int* striscia);

// The interventions of the slope model acting on a prepared surface (active,
// position not left of its downstream end, leftmost abscissa not right of
// its upstream end), by abscissa, into lavoro.contributi; answers their
// count. Each offers the surface the resistance of its own operations at
// the ordinate where the surface passes it (cIntervento::Resistenza, which
// divides a computed strength by the intervention's safety coefficient);
// an anchor its force per metre (force / spacing, reduced when less than
// the bonded length is left beyond the surface) where its axis crosses a
// base, a passive anchor's divided by that coefficient. With the influence
// "Resistenti a taglio" (OpzioniAnalisi.InfluenzaInterventi 1) each is
// extra shear resistance of the slice holding its abscissa (an anchor:
// Ts + Tn tan(phi) of the slice its axis crosses); otherwise a wall, a sheet
// pile or gabion benches is a jump of the inter-slice normal force at the
// boundary at its abscissa, and an anchor an external force on the slice
// its axis crosses.
int ContributiInterventi(const CerchioCritico& rec, LavoroMetodi& lavoro, const SuperficieCalcolo& sup);
// The boundary of the prepared surface nearest the abscissa x.
int LatoInAscissa(const SuperficieCalcolo& sup, double x);
// Restores the slices of the surface without interventions and applies the
// first m contributions (m 0: none): lavoro.strisce, salto, Ri, Ts, Tn and
// sup.salto, sup.interventiAttivi.
void ApplicaInterventi(LavoroMetodi& lavoro, SuperficieCalcolo& sup, int m);

// ---- solvers: one signature; they read sup, use lavoro's arrays and write
// the per-slice results into lavoro (N, T, El, Er, Xl, Xr, yl, yr ...) ----
using SolutoreFS = void (*)(const SuperficieCalcolo& sup, LavoroMetodi& lavoro, EsitoMetodo& esito);

void FSFellenius(const SuperficieCalcolo& sup, LavoroMetodi& lavoro, EsitoMetodo& esito);
void FSBishop(const SuperficieCalcolo& sup, LavoroMetodi& lavoro, EsitoMetodo& esito);
void FSJanbu(const SuperficieCalcolo& sup, LavoroMetodi& lavoro, EsitoMetodo& esito);
void FSJanbuCompleto(const SuperficieCalcolo& sup, LavoroMetodi& lavoro, EsitoMetodo& esito);
void FSMorgensternPrice(const SuperficieCalcolo& sup, LavoroMetodi& lavoro, EsitoMetodo& esito);
void FSSpencer(const SuperficieCalcolo& sup, LavoroMetodi& lavoro, EsitoMetodo& esito);
void FSGLE(const SuperficieCalcolo& sup, LavoroMetodi& lavoro, EsitoMetodo& esito);
// GLE by the search of the meeting of Fm(lambda) and Ff(lambda) alone: the
// fallback of the Newton solvers, on its own for checks.
void FSGLERicerca(const SuperficieCalcolo& sup, LavoroMetodi& lavoro, EsitoMetodo& esito);
// Built on the same framework in Ze_metodi2.cpp.
void FSBell(const SuperficieCalcolo& sup, LavoroMetodi& lavoro, EsitoMetodo& esito);
void FSSarma(const SuperficieCalcolo& sup, LavoroMetodi& lavoro, EsitoMetodo& esito);
void FSMaksimovic(const SuperficieCalcolo& sup, LavoroMetodi& lavoro, EsitoMetodo& esito);

// The solver of a method index; null outside 0..9.
SolutoreFS SolutoreMetodo(int metodo);

// ---- entry points ----

// The safety factor of the record by the method, from its n slices and the
// end-face water thrusts. A record whose slicing set status 101 for the
// method keeps it (error 1106), as the run leaves it. Writes only the
// record (stato, fs row, the method's result values) and the slices (El, Er
// always; N, T, Xl, Xr, yl, yr, Ri, Ts, Tn and the GLE inclinations with
// dettaglio 1). limiteFS > 0 flags a factor above it (status 10, stored +
// 1e8). Answers the status; *esito (when given) receives the solver's
// outcome, its error code included: the caller decides whether to add it
// to the error list.
// With interventions between the ends (ContributiInterventi), the row of a
// record of more than one column (colonneFS = interventions + 3) holds:
// column 0 the factor with all of them, column 1 without any, column k + 2
// the factor of the k-th partial surface: the stretch of the surface from
// the point before the k-th intervention by abscissa (the downstream end
// for the first) to the boundary nearest it, as a mass of its own that
// leans on the structure at its downstream side and takes nothing across
// its upstream side, with every intervention acting on its slices (no
// factor: 10001); numeroPuntiInterventi = interventions + 2; item k of
// elementi[metodo] (allocated here when absent): the abscissa of the k-th,
// the force it carries at column 0's factor (R as a force, R / F as
// strength) and that force over its resistance; puntoRisultato = (sum of
// the resistances, sum of the forces carried). A one-column record gets
// the factor with the interventions only. No factor: the point columns are
// cleared.
int CalcolaFSStrisce(CerchioCritico& rec, cStriscia* strisce, int n, const SpinteAcquaEstremi& acqua, int metodo,
                     int dettaglio, double limiteFS, LavoroMetodi& lavoro, EsitoMetodo* esito = nullptr);

// The routine of the analysis: surface index into SuperficiAnalizzate, its
// slices in StrisceCorrenti, the water thrusts of the slicing, the
// exclusion limit of CondizioniEsclusione. Adds the error entry of a
// failure with the surface number only while an analysis runs (FaseCorrente
// 4). Answers 1.
int CalcolaFS(int superficie, int metodo, int dettaglio, int riservato);

// 1 when the current slices are those of the analysed surface `superficie`
// and carry the forces of `metodo`: CalcolaFS in detail by that method was
// the last to write on them, and since then they were not cut again, no
// other array took their place and the results were not rearranged. What
// shows their forces under a method's name computes them again otherwise.
bool StrisceConForze(int superficie, int metodo);

// The slice's intervention results Ri, Ts, Tn and the GLE inclinations of
// its two inter-slice forces, kept for the callers that reach them this way.
double& ResistenzaInterventiStriscia(cStriscia& s);
double& ForzaTangenteInterventiStriscia(cStriscia& s);
double& ForzaNormaleInterventiStriscia(cStriscia& s);
double& InclinazioneSinistraStriscia(cStriscia& s);
double& InclinazioneDestraStriscia(cStriscia& s);
