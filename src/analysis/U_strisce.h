// The slicing of an analysed failure surface (circle, logarithmic spiral or
// generic polyline) into vertical slices, with what every slice carries:
// polygon, base, area, weight, pore pressures, base strength, external
// loads, the gabion benches inside it and its seismic force; the water
// thrusts on the two end faces of the sliding mass; the seismic coefficients
// of a surface; and the geometric questions about an analysed surface (its
// ordinate, its polyline, the slice under a point, the interventions along
// it).
//
// Two layers. The working layer slices one surface into a caller-owned
// workspace (SpazioStrisce) with a prepared, read-only description of what
// does not change between surfaces (DatiStrisce): it writes no global, so
// that several workers may slice surfaces at once, each with its own
// workspace, over one description. The program's layer (CreaStrisce of a
// record) is a thin wrapper over it that fills the global slices of the
// current surface (StrisceCorrenti, NumeroStrisceCorrenti, SuperficieStrisce)
// and the end-face thrusts (U_spinteestremi.h).
//
// The slice itself (cStriscia: construction, base, weighing, water, loads,
// base strength) belongs to the model: model/U_striscia.h, with
// U_striscia.cpp and U_striscia_peso.cpp.
//
// An analysis run prepares the description once (PreparaStrisce) before its
// loop over the surfaces and releases it afterwards (RilasciaStrisce);
// outside a run the wrapper prepares a temporary one for each call, so no
// description outlives the state it was built from.
#pragma once
#include <cstdint>
#include <vector>

#include "U_libgeom.h"
#include "U_poligono.h"
#include "U_polilinea.h"
#include "U_spinteestremi.h"
#include "U_striscia.h"
#include "Ze_types.h"

class CerchioCritico;
class cIntervento;

// The most slices a surface may have: the slicing never trusts the slice
// width and count of the options (nor the boundaries a model adds), and a
// surface that would need more fails (SpazioStrisce::TroppeStrisce) instead
// of growing without bound.
inline constexpr int MASSIMO_STRISCE = 10000;

// Index in SuperficiAnalizzate of the record whose slices StrisceCorrenti
// holds; -1 when they belong to no record of it.
extern int SuperficieStrisce;

// The cuts of the current slices so far (CreaStrisce of a record): a cut
// gives slices without forces, so forces computed on them hold only while
// this count stays (StrisceConForze, Ze_metodi.h).
extern uint64_t TagliStrisce;

// What the slicing of every surface of one run reads and never writes.
class DatiStrisce {
public:
    cPolilinea Profilo;               // the working ground profile: slice tops lie on it
    std::vector<int> MillimetriProfilo;  // its abscissae in millimetres
    std::vector<double> PendenzeProfilo;  // at k the slope of its side ending at vertex k (0 vertical)
    int Acqua = 0;                    // the water lines take part (PresenzaFalda)
    cPolilinea Falda;                 // the water table
    cPolilinea Piezometrica;          // the piezometric line (may be empty)
    // Slice setting of the analysis options.
    int StrisceANumero = 1;
    int NumeroStrisce = 20;
    double LarghezzaStrisce = 1.0;
    int Metodo = 0;                   // the current method
    int Carichi = 0;                  // loads present and taken into account
    // The lowest and the highest abscissa of every load's ends: a slice
    // wholly left or right of them carries none.
    double CarichiDa = 0.0, CarichiA = 0.0;
    int StratiMisti = 0;              // rock and soil strata both present
    int QualcheRoccia = 0;            // cPendio::StratiRoccia(0): some stratum is rock
    int TuttiRoccia = 0;              // cPendio::StratiRoccia(1): every stratum is rock
    // The model points from the fifth on that are not vertices of the
    // ground profile.
    std::vector<PuntoR> PuntiModello;
    // The rigid strata (indices into the model's strata).
    std::vector<int> StratiRigidi;
    // The sides of the strata boundaries (model surfaces after the ground
    // profile) that separate a rock stratum from a soil stratum.
    std::vector<SegmentoR> LatiRocciaTerreno;
    // The non-vertical sides of the strata outlines, each shared side once:
    // a slice boundary goes where a surface crosses one.
    std::vector<SegmentoR> LatiMateriali;
    // The non-vertical sides of every stratum: with a boundary at each of
    // their vertices the weighing finds the parts of a slice between them.
    // Empty: every part is clipped.
    std::vector<std::vector<LatoStrato>> LatiStrati;
    FasceLati Fasce;                  // the same sides sorted into strips
    // The active interventions, by increasing abscissa (the model owns them).
    std::vector<const cIntervento*> Interventi;
    // Design soil records by verification case (0, 1) and seismic state
    // (0 static, 1 seismic), NumeroTerreni each.
    std::vector<RecordTerreno> Terreni[2][2];
    int NumeroTerreni = 0;
    int NumeroStrati = 0;

    // Builds the description from the global project state; the working
    // profile is ProfiloLavoro, or, when that is empty, the ground profile
    // with its aligned vertices removed at 1e-10 and the toe points of the
    // interventions added.
    void Prepara();
};

// The scratch of one worker: the slices of the surface it sliced last, its
// boundaries and end-face thrusts, and every buffer the slicing needs. The
// arrays grow when a surface needs more and are kept for the next one.
class SpazioStrisce {
public:
    cStriscia* Strisce = nullptr;     // Capacita slices (new[]); the first NumeroStrisce hold the surface
    int NumeroStrisce = 0;
    int Capacita = 0;
    std::vector<double> Ascisse;      // slice boundaries, left to right
    int NumeroAscisse = 0;
    SpinteAcquaEstremi Spinte;        // water thrusts on the end faces
    ContestoStriscia Contesto;        // what the weighing of the slices reads and flags
    // Set when a surface had an area error (status 101) or a verification
    // case without design soils; cleared by the owner.
    int ErroriArea = 0;
    int SuperficieCasoErrato = -1;    // the first surface of an unknown case, -1 none
    // Set when the last surface sliced would need more than MASSIMO_STRISCE
    // slices (it was then not sliced); cleared by the next slicing.
    int TroppeStrisce = 0;
    // Set when the last surface sliced had no strength at all along its base
    // (no cohesion, no friction): it was then not analysed.
    int SenzaResistenza = 0;
    // Profile ordinates at the boundaries: before a step and after it.
    std::vector<double> QuotePrima;
    std::vector<double> QuoteDopo;
    std::vector<double> QuoteBase;    // surface ordinates at the boundaries
    cPolilinea Taglio;                // the cut polyline of a generic surface
    LPointR IncrociTaglio;            // its crossings with the working profile
    bool Proprietario = true;         // the slice array is freed with the workspace
    // For the solvers alone, which read each base's sine and cosine: the
    // slicing leaves the bases' inclinations out (NaN; cStriscia::CalcolaBase).
    bool SenzaInclinazioni = false;
    // For an owner that reads of the slices what the methods read and the
    // side thrusts alone: the slicing leaves the slices' other results, rock
    // data and reserved values as they were (cStriscia::RiusaECostruisci).
    bool SoloFattore = false;

    SpazioStrisce() = default;
    SpazioStrisce(const SpazioStrisce&) = delete;
    SpazioStrisce& operator=(const SpazioStrisce&) = delete;
    ~SpazioStrisce();
    // Room for n slices; the slices present are not kept when it grows.
    void RiservaStrisce(int n);
};

// ---- the working layer ----

// Slices the surface into the workspace with the prepared description.
// 1 sliced; 0 the surface cannot be sliced. Writes the record's slice count,
// area, weight, rigid-stratum flag (and the ends of a generic surface, and
// status 101 of the current method on inconsistent slice areas).
int CreaStrisce(CerchioCritico& rec, SpazioStrisce& ws, const DatiStrisce& d);

// The slice boundaries of the surface into ws.Ascisse (ws.NumeroAscisse
// values); a generic surface passes its polyline, whose cut part below the
// working profile moves the record's ends. Answers the count.
int AscisseStrisce(CerchioCritico& rec, SpazioStrisce& ws, const DatiStrisce& d, const cPolilinea* l = nullptr);

// The water thrusts on the left face of the first slice and the right face
// of the last (a face not vertical by more than 0.1 gets none).
SpinteAcquaEstremi CalcolaSpinteAcquaEstremi(const cStriscia* strisce, int n);

// Seismic forces of n slices with the coefficients of the surface.
void ForzeSismicheStrisce(const CerchioCritico& rec, cStriscia* strisce, int n);

// ---- the program's layer ----

// Slices the record into the global slices of the current surface. 1 / 0
// as above. Generic records are sliced by CreaStrisceGenerica.
int CreaStrisce(CerchioCritico& rec);
int CreaStrisceGenerica(CerchioCritico& rec);
// The record SuperficiAnalizzate[indice]; 0 for an index outside the array.
int CreaStrisce(int indice);

// The description of the current run: prepared from the project state
// (after ProfiloLavoro and PresenzaFalda are set) and used by every
// CreaStrisce until released. Releasing lists, once, the errors that the
// slicing met during the run.
void PreparaStrisce();
void RilasciaStrisce();
// The run's description, or null outside a run.
const DatiStrisce* DatiStrisceCorrenti();

// Lists the errors the workspace met (an unknown verification case) in the
// analysis error list and sets ErroriAnalisi for area errors; clears them.
void RiportaErroriStrisce(SpazioStrisce& ws);

// ---- ordinates and geometry of an analysed surface ----

// Ordinate of the surface at x. A circle gives the lower crossing of the
// vertical, a spiral the ordinate found by bisection on the polar angle, a
// generic polyline the lowest of its points at x (1e20 when none, 0 for an
// empty polyline); another kind 0. *valida (when given) is 0 when the
// vertical misses the circle (the answer is then 1e20), else 1.
double QuotaSuperficie(const CerchioCritico& rec, double x, int* valida = nullptr);
// The lower crossing of the vertical at x with the circle: false when the
// vertical misses it (a discriminant below -1e-6).
bool QuotaCerchio(PuntoR centro, double raggio, double x, double& y);
double QuotaSpirale(const CerchioCritico& rec, double x);

// Width of one slice: the span divided by the fixed number of slices, or by
// the span over the nominal width rounded (at least 1).
double LarghezzaStrisce(const CerchioCritico& rec);
double LarghezzaStrisce(const CerchioCritico& rec, const DatiStrisce& d);

// Moves the base corners of a slice up to the top of a rigid stratum that
// the base lies in. True when a corner moved.
bool AdattaStratiRigidi(const DatiStrisce& d, PuntoR ss, PuntoR& is, PuntoR& id, PuntoR sd);

// The surface as a polyline (a copy of a generic one; the surface through
// its slice boundaries otherwise).
cPolilinea PolilineaSuperficie(CerchioCritico& rec);
// The same with a prepared description and a caller's workspace, into l
// (emptied first): several workers may build lines at once, each with its
// own workspace and polyline.
void PolilineaSuperficie(CerchioCritico& rec, SpazioStrisce& ws, const DatiStrisce& d, cPolilinea& l);
// The polyline through the slice bases of the current slices, with the two
// ends when asked; empty with no slice.
cPolilinea PolilineaBasiStrisce(const CerchioCritico& rec, int estremi);
// The index of the current slice whose polygon holds the point (boundary
// included); -1 when none or outside the surface's ends.
int StrisciaInPunto(const CerchioCritico& rec, PuntoR p);

// The active interventions between the ends of the surface, by increasing
// abscissa: a new array (delete[]) of rec.numeroInterventi pointers, null
// when none. Sets rec.numeroInterventi.
cIntervento** InterventiSuperficie(CerchioCritico& rec);
// estremoIniziale (when asked), the position of each active intervention
// between the ends, estremoFinale (when asked), by abscissa.
LPointR PuntiInterventiSuperficie(CerchioCritico& rec, int estremi);
// The points where the circle of the record crosses the polygon's sides,
// side by side (consecutive points closer than 1e-6 kept once), as a new
// array released with LiberaPuntatore; the count goes to *n.
PuntoR* IntersezioniCerchioSuperficie(const CerchioCritico& rec, cPoligono poligono, int* n);

// ---- seismic action of a surface ----

// (kh, kv) of the surface: without a design code K% and r K% of the
// options; under a design code the horizontal coefficient of its limit
// state and case, kv = r kh times the vertical direction; (0, 0) for a
// static surface.
PuntoR CoefficientiSismiciSuperficie(const CerchioCritico& rec);
// The seismic force of every current slice.
void ForzeSismicheStrisce(const CerchioCritico& rec);

// The water thrusts of n slices into the four globals of U_spinteestremi.h
// (each face left at 0 when not computed).
void SpintaAcquaEstremi(int n, const cStriscia* strisce);
