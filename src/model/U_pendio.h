// The slope model: the one vertical section of the project that every
// analysis works on. It holds the model points, the surfaces (the ground
// profile and the boundaries between strata), the strata with their soils,
// the loads, the retaining interventions, three water lines and the two
// corners of the extent.
//
// Surfaces and strata hold indices into the point list of the global model
// (Pendio), also inside copies of it: a copy is a backup of the global
// model's state, made to be assigned back to it (AssegnaPendio), not to be
// edited on its own.
//
// Points 0 to 3 of a model built on its corners are the corners of the
// extent rectangle: (xmin, ymin), (xmax, ymin), (xmax, ymax), (xmin, ymax).
// Surface 0 is the ground profile. Arrays are sized exactly: Superfici and
// Strati are arrays of new[], Carichi and Interventi plain blocks of the
// malloc family (InserisciElemento / EliminaElemento of Ze_utility).
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "Pl_types.h"
#include "U_carico.h"
#include "U_libgeom.h"
#include "U_liste.h"
#include "U_poligono.h"
#include "U_polilinea.h"
#include "U_strato.h"
#include "U_superficie.h"
#include "Ze_types.h"

class cIntervento;
class cTerraArmata;
class BinWriter;
class BinReader;
class Ze_Dxf;
class TPen;
class TBrush;

// Water lines of the model.
constexpr int FALDA_RISERVATA = 0;     // kept and stored, set by no editing command
constexpr int FALDA_FREATICA = 1;      // the water table
constexpr int FALDA_PIEZOMETRICA = 2;  // the piezometric line (the water table stands in when empty)

class cPendio {
public:
    int NumeroSuperfici = 0;
    int NumeroStrati = 0;
    int NumeroCarichi = 0;
    int NumeroInterventi = 0;
    LPointR Punti;                          // the model points
    cSuperficie* Superfici = nullptr;       // NumeroSuperfici surfaces; null when none
    cStrato* Strati = nullptr;              // NumeroStrati strata; null when none
    RecordCarico* Carichi = nullptr;        // NumeroCarichi loads; null when none
    cIntervento** Interventi = nullptr;     // owned, by non-decreasing abscissa of Posizione
    cPolilinea Falde[3];                    // FALDA_RISERVATA, FALDA_FREATICA, FALDA_PIEZOMETRICA
    PuntoR Vertice1;                        // lower-left corner of the extent (xmin, ymin)
    PuntoR Vertice2;                        // upper-right corner of the extent (xmax, ymax)

    // ---- construction, copy, clearing ----
    cPendio() = default;
    // An empty model on the extent corners: points 0 to 3 are the corners.
    cPendio(PuntoR vertice1, PuntoR vertice2);
    // Deep copy; interventions of an unknown type code are left out.
    cPendio(const cPendio& o);
    // AssegnaPendio (nothing for the model itself).
    cPendio& operator=(const cPendio& o);
    ~cPendio();
    // Exchanges the two models whole: nothing is copied or allocated. A
    // stratum keeps pointing at the record of its soils table, wherever
    // that table's pointer goes.
    void Scambia(cPendio& o) noexcept;

    // Empties surfaces, strata and water lines, deletes the interventions,
    // frees the arrays and the point list; every count 0, corners (0, 0).
    void Azzera();
    // Surfaces, strata and points (the corners too) only; loads,
    // interventions, water lines and the corner fields stay.
    void CancellaGeometria();
    // 1 when there is no stratum: no slope has been defined yet.
    int Vuoto() const { return NumeroStrati == 0 ? 1 : 0; }
    // Stores the corners; an empty point list also gets the four corners.
    void ImpostaEstensione(PuntoR vertice1, PuntoR vertice2);
    // Appends a copy of the surface; the stored one.
    cSuperficie& AggiungiSuperficie(const cSuperficie& s);
    // Appends a copy of the stratum with its label at the centroid.
    cPendio& AggiungiStrato(const cStrato& s);
    // Binds every stratum to the entry of its soil index in the table of n
    // soils (a stratum whose index lies outside the table gets no soil).
    // Answers the number of strata.
    int AssegnaTerreni(RecordTerreno* terreni, int numeroTerreni);
    // The same with the project's soils table (after it was reallocated).
    void AggiornaTerreniStrati();

    // ---- editing of surfaces and strata ----
    // Classifies a candidate surface: 2 insertable, 0 not (yet) insertable,
    // -1 a side lies on a stratum edge, -2 wholly above the ground profile.
    // While the ground profile is drawn, the polyline loses its last vertex
    // for every crossing above the top edge of the extent.
    int VerificaNuovaSuperficie(cPolilinea& l);
    // The stratum that the polyline crosses in exactly two points (its
    // crossings and a copy of its polygon through the out parameters), or
    // -1. With no surface yet the polygon is the extent rectangle and found
    // tells whether it is crossed twice; the result is then -1.
    int TrovaStratoTagliato(cPolilinea& l, LPointR& intersezioni, cPoligono& poligono, int* trovato) const;
    // Inserts the surface (trimmed to the stretch between its crossings)
    // and splits the stratum it crosses; the part above gets soil
    // terreni[indiceTerreno]. A stretch at either end that runs along the
    // stratum's outline (another surface, the extent's edge) stays one
    // boundary: the surface begins where it leaves it. 1 done, 0 refused;
    // a surface that runs along the outline between its ends, or all the
    // way, is refused with the reason, naming the boundaries and the
    // stretch, in *motivo when given.
    int InserisciSuperficie(cPolilinea& l, RecordTerreno* terreni, int indiceTerreno, std::string* motivo = nullptr);
    // The part of InserisciSuperficie that takes a shared stretch: where
    // the polyline runs along the model's boundaries (the surfaces, the
    // extent's edge) at its ends, it becomes the run between, with a stub
    // of a centimetre back across the boundary it leaves. 1 (the polyline
    // unchanged when it lies along no boundary, or when it is the ground
    // profile, the model's first surface), or 0 with the reason in
    // *motivo when it runs along a boundary between two runs, or all the
    // way.
    int TogliTrattiComuni(cPolilinea& l, std::string* motivo) const;
    // The refusal of a polyline drawn with a side on a stratum's side (as
    // VerificaNuovaSuperficie answers -1): the boundaries sharing that
    // stretch and where the new surface should begin; empty when no side
    // lies on one.
    std::string MotivoLatoCoincidente(const cPolilinea& l) const;
    // Why point i is not deleted, for CancellaPunto; strato: the reason a
    // stratum's polygon is (or would be) not valid (MotivoStratoNonValido).
    enum class RifiutoCancellazione {
        Angolo,
        EstremoProfilo,
        Condiviso,
        Copertura,
        StratoNonValido,
        StratoGiaNonValido
    };
    std::string MotivoPuntoNonCancellato(int i, RifiutoCancellazione r, const std::string& strato = {}) const;
    // Mends every stratum whose outline runs along a stretch and back (an
    // older model's surface inserted along a boundary): the stretch becomes
    // one boundary, the surface that ran along it at an end begins where it
    // leaves it, the areas stay. The texts naming each stretch and the
    // boundaries sharing it, in the current language and units.
    std::vector<std::string> UnisciTrattiComuni();
    // Why stratum k's polygon is not valid ("il poligono dello strato 3 non
    // è valido: ..."), naming a stretch its outline runs along twice and the
    // boundaries sharing it; empty when the polygon is valid.
    std::string MotivoStratoNonValido(int k) const;
    // Splits surface k (not the ground profile) at its inner vertex v:
    // surface k keeps its vertices 0 to v and a new last surface takes v to
    // the end. The strata are not touched. 1 done, 0 refused.
    int SpezzaSuperficie(int k, int v);
    // Deletes surface k and merges the two strata on its sides; deleting
    // the only surface clears the model. 1 done, 0 refused (with a message:
    // the two strata are not found, or share no side to merge along).
    int EliminaSuperficie(int k);
    // The two strata on either side of surface k; 1 when both are found.
    int StratiAdiacenti(int k, int* primo, int* secondo) const;
    // Removes point i from every surface, every stratum and the point list
    // (later indices renumbered). 1.
    int RimuoviPunto(int i);
    // Removes stratum i; 1, or 0 when there is no such stratum.
    int EliminaStrato(int i);
    // Removes repeated consecutive indices (strata: cyclically).
    void EliminaVerticiDoppiStrati();
    void EliminaPuntiDoppiSuperfici();
    // Bounding boxes of the strata using point i (all strata for -1). 1.
    int AggiornaStrati(int i);
    // Surfaces and strata from n imported polylines: polyline j holds
    // punti[inizi[j]] up to the next start (the last up to numeroPunti).
    void CostruisciDaImportazione(int n, const int* inizi, int numeroPunti, const PuntoR* punti);
    // Validity: every stratum polygon simple and valid; every surface with
    // non-decreasing abscissas; the strata filling the soil body (0.1 %).
    int StratiValidi() const;
    int SuperficiValide() const;
    int StratiCopronoPendio() const;
    // The soil body: below the ground profile inside the extent rectangle.
    cPoligono PoligonoPendio() const;

    // ---- editing of points and whole-model transforms ----
    // Adds p and puts it into the nearest surface side (within 0.001 with
    // the flag set, 100 without) and into every stratum edge through it.
    // 1 done, 0 the point exists, -1 no surface side found.
    int InserisciPunto(PuntoR p, int flag);
    // The same with the midpoint of the surface side nearest p.
    int SpezzaLato(PuntoR p, int flag);
    // Deletes point i when the model stays valid; 1 done, 0 refused, with
    // the reason in *motivo when given ("Il punto 7 (30; 25) m non può
    // essere cancellato: ..."): a corner of the extent, an end of the
    // ground profile, a point of more than one surface (named), strata
    // that would no longer fill the soil body, or a stratum polygon that
    // would not be valid (or was not before, named as the data check names
    // it).
    int CancellaPunto(int i, std::string* motivo = nullptr);
    // Deletes the model point nearest p; 0 when there is no point.
    int CancellaPuntoVicino(PuntoR p);
    // Moves point i by v and rebuilds the surfaces and strata using it.
    void MuoviPunto(int i, PuntoR v);
    // Checks the model after point i moved: the point within the extent's
    // abscissas to the centimetre, valid strata and surfaces; 1 valid. A
    // non-zero v first moves the point as MuoviPunto does (callers pass a
    // zero vector after MuoviPunto). A refusal leaves the point moved.
    int VerificaPunto(int i, PuntoR v);
    // Shifts every point above the bottom by dy; 1 done, 0 when a point
    // would leave [ymin, ymax] (nothing then changes).
    int SpostaVerticale(double ymax, double ymin, double dy);
    // Translates the whole model (corner fields excepted).
    int Trasla(PuntoR v);
    // Mirrors the model left to right about the vertical x = c / 2 (callers
    // pass xmin + xmax): x becomes c - x. A distributed load keeps its left
    // end first; the interventions stay in order of abscissa.
    void Specchia(double c);

    // ---- water lines ----
    // Line k becomes a copy of the polyline.
    void ImpostaLineaFalda(const cPolilinea& l, int k);
    // Stretches the polyline over the extent, then sets line k; 0 for an
    // empty polyline.
    int ImpostaFalda(int k, cPolilinea& l);
    void CancellaFalda(int k);
    // Deletes the water-line vertex nearest p (on the given line when one is
    // given); 1 deleted, 0 refused.
    int CancellaPuntoFalda(PuntoR p, int linea = -1);
    // The vertex nearest p over the non-empty lines, with its line; -1.
    int PuntoFaldaVicino(PuntoR p, int* linea) const;
    // The line whose side is nearest p, with the side; -1.
    int LineaFaldaVicina(PuntoR p, int* lato) const;
    // Translates line k, or all lines for -1. 1.
    int TraslaFalde(PuntoR v, int k);
    // Clips the three lines to the extent's abscissas.
    void AdattaFaldeEstensione();
    // The ordinate of line k at x (line 1 for an empty line 2); 1, or 0
    // with the ordinate -1000.
    int QuotaFalda(int k, double x, double* y) const;
    // Every stratum's position against the water table (all 0 when the
    // water switch is off).
    void ClassificaStratiFalda(int acqua);

    // ---- loads ----
    void AggiungiCarico(const RecordCarico& c);
    void AggiungiCarico(const RecordCarico* c);
    // 1, or 0 when there is no such load.
    int EliminaCarico(int i);
    int EliminaCarichi();
    // The load whose application point is nearest p, closer than 10; -1.
    int CaricoVicino(PuntoR p) const;
    void MassimiCarichi(double* massimoConcentrati, double* massimoDistribuiti, int* numeroConcentrati,
                        int* numeroDistribuiti) const;
    void TraslaCarichi(double dx);
    void EliminaCarichiFuori(double xmin, double xmax);
    void AggiornaCarichiProfilo(int i);

    // ---- interventions ----
    // Takes ownership of the intervention, appends it and restores the
    // order by abscissa. The position argument is not used. The new count.
    int AggiungiIntervento(int posizione, cIntervento* intervento);
    // A copy of intervention i on the ground profile at x, excavation h.
    void DuplicaIntervento(int i, double x, double h);
    // Destroys intervention i; 1, or 0 when there is no such intervention.
    int EliminaIntervento(int i);
    int EliminaInterventoVicino(PuntoR p);
    // Destroys every intervention; the array is freed.
    void EliminaInterventi();
    void EliminaInterventiFuori(double xmin, double xmax);
    void TraslaInterventi(double dx);
    void AttivaInterventi(int attivo);
    int NumeroInterventiAttivi() const;
    // 0 when a wall, sheet-pile wall or gabion benches has no user strength.
    int ResistenzeInterventiDefinite() const;
    // 1 when no other intervention stands at p (or at intervention i's
    // position when i is not -1).
    int PosizioneInterventoLibera(PuntoR p, int i) const;
    int InterventoVicino(PuntoR p) const;
    double DimensioneMassimaInterventi() const;
    double QuotaProfiloIntervento(PuntoR posizione) const;
    // Re-seats the interventions after point i of the ground profile changed.
    void AggiornaInterventiProfilo(int i);
    // Seats a reinforced earth on its profile side and checks the side's
    // inclination; the side through lato (-1 when failed).
    int VerificaPendenzaTerraArmata(cTerraArmata* r, int* lato);
    int VerificaTerraArmata(cIntervento* r, int* lato);
    int VerificaTerreArmate(int* lato);
    // Adds the excavation steps of the active interventions to a working
    // ground profile.
    void AggiungiPiediInterventi(cPolilinea& l) const;

    // ---- earth pressure on a wall line ----
    // The wedge of one trial with sliding angle angolo (radians) below B;
    // its weight, with the sliding length, the mean friction angle (radians)
    // and the mean cohesion.
    double EquilibrioCuneo(PuntoR a, PuntoR b, double angolo, double* lunghezza, double* attrito,
                           double* coesione, double d0) const;
    // The least wedge force over the scanned sliding angles; 1e20 when none.
    double SpintaCuneoCritico(PuntoR a, PuntoR b, int lato, double d0) const;
    // The trial-wedge pressure diagram; empty when interrupted or negligible.
    cPoligono DiagrammaSpintaCunei(PuntoR a, PuntoR b, int lato, double d0, int interrompi) const;
    // The inclination (radians) of the ground behind p.
    double InclinazioneTerrapieno(PuntoR p) const;
    // Puts the water-table point at x into the top-to-bottom list; its
    // position, or 10000.
    int InserisciQuotaFalda(LPointR& v, double x) const;
    // The layered pressure diagram at the vertical of p down to p.y.
    cPoligono DiagrammaSpintaStrati(PuntoR p, int modo, int terrapieno, PuntoR q) const;

    // ---- stored forms ----
    // Reads NumeroInterventi intervention entries (the count just read from
    // the file; the model holds none yet): binary form of the file's
    // release, kept in the file's order. 1, or 0 with no intervention kept
    // on a short record or an unknown type code.
    int LeggiInterventi(BinReader& r, int release);
    // The same from the text form; the interventions are then seated on the
    // ground profile (QuotaProfiloIntervento).
    int LeggiInterventiTesto(std::FILE* f);

    // ---- nearest and containing ----
    // The model point nearest p, or -1 for an empty list.
    int PuntoVicino(PuntoR p) const;
    // Vertex i of the ground profile.
    PuntoR PuntoProfilo(int i) const;
    // The first stratum containing p, boundary included; -1.
    int TrovaStrato(PuntoR p) const;
    // The soil of that stratum; null when none.
    RecordTerreno* TerrenoInPunto(PuntoR p) const;
    // The side of surface k nearest p among those onto which p projects,
    // with its distance; -1 (distance 1e20) when none.
    int LatoVicino(PuntoR p, int k, double* distanza = nullptr) const;
    // Over all surfaces, the one whose nearest side is nearest p (the earlier
    // on a tie); -1 with the distance 1e20 when none.
    int SuperficieVicina(PuntoR p, int* lato, double* distanza) const;
    // The number of surfaces whose index list holds point i; their indices
    // into the list when given (emptied first).
    int SuperficiConPunto(int i, Lista<int>* superfici = nullptr) const;
    // The first stratum whose label area contains p; -1.
    int TrovaEtichettaStrato(PuntoR p) const;

    // ---- ordinates and crossings ----
    // Ordinate of surface k at x (the last vertex of a vertical run at x),
    // with the side index.
    double QuotaSuperficie(int k, double x, int* lato = nullptr) const;
    // Where the vertical through x crosses the strata boundaries, from the
    // highest to the lowest.
    LPointR IntersezioniVerticale(double x) const;

    // ---- summaries ----
    int NumeroStratiRigidi() const;
    // modo 0: 1 when some stratum is a rock; modo 1: 1 when every stratum is
    // (also with no stratum).
    int StratiRoccia(int modo) const;
    // Rock strata times other strata: non-zero when both kinds are present.
    int StratiMisti() const;
    // Ground-profile sides whose ordinate falls from left to right.
    int NumeroTrattiDiscendenti() const;

    // ---- drawing (k: model units to drawing units) ----
    void DisegnaSuperfici(Ze_Dxf dxf, double k, TPen* penna = nullptr, TBrush* pennello = nullptr) const;
    void DisegnaProfilo(Ze_Dxf dxf, double k, TPen* penna = nullptr, TBrush* pennello = nullptr) const;
    void DisegnaStrati(Ze_Dxf dxf, double k, int riempi) const;
    // The points from index 4 on: their numbers (numeri set) or circles of
    // half size s.
    void DisegnaPunti(Ze_Dxf dxf, double k, double s, int numeri) const;
    // A circle of half size s (device units) around point i.
    void DisegnaMarcaPunto(int i, Ze_Dxf dxf, double k, double s, TPen* penna = nullptr,
                           TBrush* pennello = nullptr) const;
    // In every surface using point i, the sides adjacent to it.
    void DisegnaLatiPunto(Ze_Dxf dxf, double k, int i) const;
    // The water lines with their vertex markers, and the water-table symbol.
    void DisegnaFalde(Ze_Dxf dxf, double k, double h, TColor colore0, TColor colore1,
                      TColor colore2) const;
    // All loads (in grey without labels when grigio is set).
    void DisegnaCarichi(Ze_Dxf dxf, int grigio) const;
    // Every intervention with the excavation in front of it.
    void DisegnaInterventi(Ze_Dxf dxf, double k, TColor sfondo) const;
    void DisegnaNomiInterventi(Ze_Dxf dxf, double k) const;
};

// Clears the target and makes it a deep copy of the source; the target.
cPendio& AssegnaPendio(cPendio& destinazione, const cPendio& sorgente);
cPendio* AssegnaPendio(cPendio* destinazione, const cPendio* sorgente);

// Reduces three or more crossings of the polyline to the two nearest its
// second and second-to-last vertices (emptied when they are not found).
void FiltraIntersezioniEstreme(const cPolilinea& l, LPointR& intersezioni);

// Coulomb's earth-pressure coefficient (passive form), angles in radians.
double CoefficienteSpintaCoulomb(double i, double phi, double delta, double beta);
// The force on a trial wedge.
double ForzaCuneo(double W, double H, double Q, double phi, double c, double F1, double psi, double delta,
                  double alpha, double F2, double L);

// The model section of the project data file. The writer answers 1 (the
// writer's Ok() tells whether the bytes reached the file). The reader fills
// the model (cleared first) and answers 1, or 0 on a short or damaged
// section, leaving the model empty; leggiInterventi off skips the
// interventions. release: the release number of the file being read.
int ScriviPendio(const cPendio& pendio, BinWriter& w);
int LeggiPendio(cPendio& pendio, BinReader& r, int leggiInterventi, int release);
// The text form of the older projects; 1, or 0 (model empty) on bad data.
int LeggiPendioTesto(cPendio& pendio, std::FILE* f);

// The project's slope model.
extern cPendio Pendio;
