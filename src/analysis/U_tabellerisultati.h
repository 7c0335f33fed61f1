// What the result windows show, free of any window: the lines of the
// results summary, the cell texts of the analysed-surfaces table and of the
// surfaces-by-method table, the list of the surfaces a table shows, the
// warning when the critical circle lies on the edge of the search, and the
// text export of the slices of a surface. The windows keep nothing but
// indices and ask these routines for every cell they paint.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Analisi.h"
#include "U_ricalcolo.h"
#include "Ze_metodi.h"

class CerchioCritico;
class cStriscia;

// ---------------------------------------------------------------------------
// Safety factors as the windows and the report show them.
//
// The results keep markers where a method gave no factor: 1e20 and -1e20 as
// the extremes of a method that computed no surface, 10000, 10001 or 10010
// in the row of a surface, 1e8 added to a flagged factor. No window or page
// shows one: each asks these routines for the factor, or for the reason
// there is none. A ranked figure (the minimum of a method, the critical
// surface) is the factor of the surface of the lowest FS/γR, which need not
// be the lowest factor: it is shown with its method and that rule.

// The factor of method m on the surface when the method gave it one
// (computed, hyper-stable, or above the exclusion limit with the flag's
// offset taken off); false otherwise, its status then says why.
bool FattoreSuperficie(const CerchioCritico& rec, int metodo, double* fs);

// What a check against the required factor concludes: none made (no
// factor), met, not met, or not concluded: the factor is not below the
// required one, but it is the lowest of a work stopped before its last
// surface, which the whole work may still bring lower. Only "not met" can
// be concluded from part of the surfaces.
enum class EsitoVerifica { NonEseguita, Soddisfatta, NonSoddisfatta, NonConclusa };
// The one place where a check is decided: a factor (presente false: none)
// against the required one, and the stop of the work it comes from. Every
// window, the report and the end of a run read it, through
// FattoreGovernante::Esito where the check is on a governing surface.
inline EsitoVerifica DecidiVerifica(bool presente, double fs, double richiesto, const FermataMetodo& fermata) {
    if (!presente) return EsitoVerifica::NonEseguita;
    if (!(fs >= richiesto)) return EsitoVerifica::NonSoddisfatta;
    return fermata.Presente() ? EsitoVerifica::NonConclusa : EsitoVerifica::Soddisfatta;
}

// The governing surface of a method: among the surfaces with a factor by
// it, the one of the lowest FS/γR, with its factor and required factor.
struct FattoreGovernante {
    int Metodo = -1;
    int Superficie = -1;     // -1: no surface got a factor by the method
    double FS = 0.0;
    double Richiesto = 0.0;
    int Stato = 0;           // without a factor: the status its surfaces share, 0 when they differ
    // The stop of the work the factor comes from (FermataVerifica), none
    // for a whole one.
    FermataMetodo Fermata;
    bool Presente() const { return Superficie >= 0; }
    EsitoVerifica Esito() const { return DecidiVerifica(Presente(), FS, Richiesto, Fermata); }
};
// Of method m: for the current method the critical surface of the results
// header, for another (and for the current one without it) its summary.
FattoreGovernante GovernanteMetodo(int metodo);
// From the method's summary alone (RiepilogoMetodo: the shown surfaces).
FattoreGovernante GovernanteRiepilogo(int metodo);
// The one of the lowest FS/γR among the analysed methods that have a
// factor, the current method first on equal ratios; none without results.
// Its stop is its method's, or where that one is whole the first stopped
// among the analysed methods (the current one first): a stopped method may
// still bring the minimum lower.
FattoreGovernante GovernanteMinimo();
// What the check is made on: the current method's governing surface, or,
// where the method has no factor, GovernanteMinimo. The windows, the report
// and the check at the end of a run all take it.
FattoreGovernante GovernanteVerifica();

// The method's name as the result windows write it ("Janbu semplificato");
// empty outside 0..9.
std::string NomeMetodoRiepilogo(int metodo, bool inglese);
// " (interrotto: 161792 di 180291)", " (stopped: 161792 of 180291)":
// written beside the name of a method whose computation was stopped before
// every surface (CompletezzaMetodo), the surfaces computed out of those it
// had to compute; empty for a method that computed them all.
std::string TestoInterruzione(const CompletezzaMetodo& c, bool inglese);
std::string TestoInterruzioneMetodo(int metodo, bool inglese);
// "nessun coefficiente di sicurezza (Non convergente)": why the method
// gave none (the caller names the method).
std::string TestoSenzaFattore(const FattoreGovernante& g, bool inglese);
// "Fellenius, superficie governante: minimo FS/γR": what a ranked figure is.
std::string TestoRegolaGovernante(int metodo, bool inglese);
// The check in words: "Verifica soddisfatta: FS 1.217 ≥ 1.00 richiesto"
// (a seismic surface's factor with its action: "FS 1.705 (sismico, 10 %)"),
// "Verifica non soddisfatta: FS 0.916 < 1.00 richiesto", "Verifica non
// conclusa: analisi interrotta (8 di 96 superfici), FS minimo trovato
// 1.678 ≥ 1.00 richiesto" ("ricalcolo interrotto" for a recalculation), or
// that none was made when no method gave a factor. The English words are
// those of the errors list ("verification not satisfied"): "Verification
// satisfied", "Verification not satisfied", "Verification not concluded".
std::string TestoVerifica(const FattoreGovernante& g, bool inglese);
// The stop alone: "analisi interrotta (8 di 96 superfici)", "ricalcolo di
// Spencer interrotto (...)" where the stopped method is not the one named
// (metodo), "recalculation stopped (...)" in English; empty without one.
std::string TestoFermata(const FermataMetodo& f, int metodo, bool inglese);

// ---------------------------------------------------------------------------
// The seismic action of a surface, in the words of the design code in force.

// What a surface was computed with: its kind, "statico" or "sismico"
// ("static", "seismic"), and for a seismic one the action: under the older
// code, which has no limit states, the horizontal coefficient in percent
// ("10 %"); under the NTC codes the limit state ("SLV", "SLD").
struct AzioneSuperficie {
    bool Sismica = false;
    std::string Tipo;      // "statico", "sismico"
    std::string Azione;    // "10 %", "SLV"; empty for a static surface
    // "sismico, 10 %", "sismico, SLV", "statico": the kind with the action.
    std::string Testo() const { return Azione.empty() ? Tipo : Tipo + ", " + Azione; }
};
AzioneSuperficie AzioneDellaSuperficie(const CerchioCritico& c, bool inglese);
// The case and action column of the surfaces table: under the NTC codes the
// calculation case with the limit state ("PC", "A2M2 [SLV]"); under the
// older code, which has neither cases nor limit states, the kind with the
// action ("statico", "sismico, 10 %"). "---" for a record of no case.
std::string TestoCasoSuperficie(const CerchioCritico& c, bool inglese);
// The case and earthquake of a surface in the figures' box of the factors,
// as the analysis applied them: " [caso A2M2 * sisma SLV H - V]" under the
// NTC codes, " [sisma 10 % H + V]" under the older code, " [---]" for a
// static surface without a calculation case; "+ V" / "- V" only where a
// vertical action, upward or downward, was applied.
std::string DescrizioneCasoFigura(const CerchioCritico& c, bool inglese);
// The seismic action of a seismic surface in numbers, as the analysis
// applied it: under the older code "coefficiente sismico orizzontale 10 %,
// verticale 5 % verso l'alto", under the NTC codes "SLV, kh = 6.84 %, kv =
// 3.42 % verso il basso" (the vertical part only where there is one);
// empty for a static surface.
std::string TestoValoriAzioneSismica(const CerchioCritico& c, bool inglese);
// The governing surface of method m among the shown surfaces of one kind
// (seismic or static): the lowest FS/γR among those it computed.
FattoreGovernante GovernanteTipo(int metodo, bool sismica);

// The governing factor and what it is of: where the results hold surfaces
// of both kinds with a factor by its method, the lowest factor of the
// other kind beside it, so that the static minimum stays readable beside a
// seismic one that governs (and the seismic one beside a static one).
struct TipoGovernante {
    AzioneSuperficie Azione;      // of the governing surface
    bool Entrambi = false;        // the method gave surfaces of both kinds a factor
    FattoreGovernante Altro;      // the governing surface of the other kind
    AzioneSuperficie AzioneAltro;
    // The seismic surface of the two, -1 none: its action is the one the
    // summary gives in numbers.
    int SuperficieSismica = -1;
};
TipoGovernante ComponiTipoGovernante(const FattoreGovernante& g, bool inglese);
// What stands beside a governing factor: " (sismico, 10 %)" for a seismic
// surface, " (statico)" for a static one where both kinds were computed,
// nothing for results of static surfaces alone.
std::string TestoTipoGovernante(const TipoGovernante& t);
// Its required factor and their ratio, which ranks it, after it:
// "  [richiesto 1.20; rapporto 1.44]" ("required", "ratio"), the numbers
// written by `numero` (two decimals); empty without a required factor.
std::string TestoRichiestoGovernante(const FattoreGovernante& f, bool inglese,
                                     const std::function<std::string(double)>& numero);
// Whether no shown surface has a factor below the governing one g: by its
// method, or by every analysed method (tutti: g is the governing one of the
// methods), among the surfaces of one kind (tipo 0 static, 1 seismic, -1
// either). The governing surface is the one of the lowest FS/γR: its factor
// is called the minimum only where it is the least, the governing one
// otherwise (a seismic one above the static minimum, a case of a higher
// required factor above another case's).
bool GovernanteEMinimo(const FattoreGovernante& g, int tipo, bool tutti);
// How many slices of the surface have their base in tension by the method
// (BaseInTrazione), as its slices' forces at its factor give them: the
// friction along those bases is dropped. Worked on a copy of the record
// and slices of its own: the current slices and the record stay as they
// are. 0 for a surface without a factor by the method.
int StrisceBaseInTrazione(int superficie, int metodo);
// A slice whose base is in tension: its normal force N below the water's
// force U on it. Every method drops the friction along such a base.
bool BaseInTrazione(const cStriscia& s);
// The summary's words for the governing surface's slices whose base is in
// tension (StrisceBaseInTrazione): "Superficie governante: 3 strisce con la
// base in trazione (N < U): l'attrito lungo le loro basi è trascurato";
// empty for none.
std::string TestoBaseInTrazione(int strisce, bool inglese);

// ---------------------------------------------------------------------------
// Results summary.

struct RiepilogoRisultati {
    std::string Intestazione;      // the design code
    std::string Metodo;            // method and seconds
    std::string Generate;          // surfaces generated
    // The governing factor, called the minimum where it is the least
    // (GovernanteEMinimo), its kind and its required factor; or why the
    // current method has none.
    std::string Minimo;
    // The other kind's governing factor, with its required one, where the
    // method computed surfaces of both kinds; else empty.
    std::string Altro;
    std::string AzioneSismica;     // "Azione sismica: ..." of the seismic surfaces, or empty
    std::string Governante;        // its method and rule, or the governing factor of the methods with one
    std::string Verifica;          // the check in words
    std::string BaseTesa;          // the governing surface's slices of a base in tension, or empty
    std::string MediaParziali;     // " [F_m = ...]" of the governing surface, or empty
    std::string Calcoli;           // analysed (computed)
    std::string SuperficieMinimo, CasoMinimo;
    std::string Massimo;
    std::string SuperficieMassimo, CasoMassimo;
    std::string AvvisoBordo;       // the edge-of-search warning, or empty
    bool MinimoRosso = false;      // the lowest factor fails the design code, or there is none
    EsitoVerifica Esito = EsitoVerifica::NonEseguita;  // of the check
    int Superficie = -1;           // the surface of the lines, -1 none
    bool Dettagli = false;         // the critical surface has partial factors
    bool ConSuperficie = false;    // the surface lines were composed
};

// The summary of the results as they are now (seconds: the run's time,
// TempoAnalisi, which only the method the run computed shows; a method a
// recalculation computed shows the recalculation's: TempoMetodo).
// Where the current method has no factor the lines name the governing
// factor of the methods that have one, and its surface (its F_m then
// stands in that line).
RiepilogoRisultati ComponiRiepilogoRisultati(double secondi);
// NomeMetodoRiepilogo in the current language.
std::string NomeMetodoRiepilogo(int metodo);
// The partial surfaces between interventions whose factors the surface
// holds (entries 2 onward of its factors): one per intervention item, never
// beyond the stored columns, whose last one no method fills. 0 without
// interventions. The detail table, F_m and the report all count by it.
int NumeroFSParziali(const CerchioCritico& rec);
// Whether a partial factor (an entry from 2 on) is one: a stretch that
// nothing drives alone, or whose solve failed, holds the "not computed"
// sentinel instead, shown as "--". A stretch driven by little has a factor
// of thousands: only the sentinels themselves are none.
inline bool FSParzialeCalcolato(double fs) {
    return fs > 0.0 && fs != FS_ESCLUSA_VOLUME && fs != FS_NON_CALCOLATA && fs != FS_NON_SEZIONABILE;
}

// The mark the tables, the lists, the figures and the report write in place
// of a hyper-stable value (FattoreIperstabile, U_statisuperficie.h), of a
// surface or of a partial surface: the solvers' convention for a mass that
// still resists at the largest factor they try, or a ratio of sums that a
// mass driven by almost nothing gives (hundreds, thousands or millions).
// The report's legends and the map's note say what it means. The sort
// takes the values as they are.
inline constexpr const char* MARCA_IPERSTABILE = "> 100";
// A safety factor as every window and figure writes it: with the decimals,
// or the mark of a hyper-stable value (FattoreIperstabile). The report
// writes its numbers through the same test (FattoreRtf).
std::string TestoFattore(double fs, int decimali);
// The legend's line of the mark: "> 100 superficie iperstabile ...", the
// mark and its meaning apart by `separatore`.
std::string LegendaIperstabile(bool inglese, const std::string& separatore);

// How many surfaces of the results method m found hyper-stable (status 20):
// counted apart from the computed ones beside them, which they are not.
int NumeroIperstabili(int metodo);

// What a box or a list shows of a surface for method m: the surface's own
// factor (entry 0, the one of the surfaces table), and with "Tutti" of the
// option "Fattore di sicurezza in presenza di interventi" what it adds: the
// factors of its partial surfaces between the works (entries 2 onward), or,
// for a record of two entries, the factor without the works (entry 1).
// Every safety-factor box of the drawings and the report's list of
// surfaces take it, so that none gives an added factor as the surface's.
struct FattoriMostrati {
    enum Aggiunta { NESSUNA, PARZIALI, SENZA_INTERVENTI };
    bool Presente = false;        // the method gave the surface a factor
    double FS = 0.0;              // the surface's factor, the flag's offset taken off
    Aggiunta Aggiunti = NESSUNA;  // what the added values are
    std::vector<double> Valori;   // the added values; a partial one with no factor is NaN
};
FattoriMostrati FattoriDaMostrare(const CerchioCritico& rec, int metodo, bool tutti);
// The added values named as what they are: "(FS parziali: 5.527; --;
// > 100)", "(FS senza interventi: 1.320)" ("partial FS", "FS without works"
// in English), each value written by scrivi (which writes a hyper-stable
// one's mark); empty when nothing is added. A value without its writer:
// TestoFattore(v, 3).
std::string TestoFattoriAggiunti(const FattoriMostrati& f, bool inglese,
                                 const std::function<std::string(double)>& scrivi = {});
// The mean of the partial safety factors of the surface by method, weighted
// by their horizontal extent, over the stretches that have a computed factor
// (neither a sentinel nor hyper-stable: FattoreIperstabile); false
// when the surface has fewer than two partial factors, its points do not
// cover them or no stretch has a factor.
bool MediaFSParziali(CerchioCritico& rec, int metodo, double& fm);

// The warning that the critical circle lies on the edge of its search (the
// outer row or column of a grid of several centres, either end of a range of
// several radii, or one fixed radius for several centres), in the current
// language, for the current method's critical surface; empty when the search
// encloses it or no critical circle exists. The work stopped before its
// last surface: it says that it concerns the surfaces analysed before the
// stop, and advises no wider search.
std::string AvvisoBordoRicerca();
// The same for the governing surface given (its stop with it), in the
// language given.
std::string AvvisoBordoRicerca(const FattoreGovernante& g, bool inglese);

// ---------------------------------------------------------------------------
// Analysed-surfaces table.

// The shown surfaces: shape (-1 all, else tipo), seismic (-1 all, 1 with,
// 0 without), tension crack (1 only those of the correction); in mode 1
// the surfaces hidden by the surface filter or by the conditions are left
// out.
void FiltraElencoSuperfici(std::vector<int>& elenco, int forma, int sisma, int tensionCrack, int modo);
// The text of column c (1..11) of surface i; rosso set for a factor below
// the required one. Columns 6, 7 and 8 are numbers: their text is empty and
// the value is given back in *valore.
std::string TestoCellaSuperficie(int i, int c, bool* rosso, double* valore);
// The text of a status other than computed (empty for 0 and unknown ones).
std::string TestoStatoSuperficie(int stato, bool inglese, bool tabellaMetodi);

// ---------------------------------------------------------------------------
// Surfaces-by-method table.

// The methods with results, increasing.
std::vector<int> MetodiConRisultati();
// The surfaces of the rows, in order: the filtered surfaces when the filter
// is on, else every surface.
void ElencoRigheMetodi(std::vector<int>& righe);
// The text of the cell of surface s for method metodi[k]; evidenziato when
// its factor is the lowest along the row up to that column and below the
// required factor.
std::string TestoCellaMetodo(int s, const std::vector<int>& metodi, int k, bool* evidenziato);

// ---------------------------------------------------------------------------
// Surface detail window.

struct DettagliSuperficie {
    std::string Titolo;          // "Superficie nr. N"
    std::string Geometria, Generazione, Volume, Peso, Normalizzato, Estremi, Corda;
    std::string Metodo, Coefficiente, Richiesto, Caso, Sisma;
    int Colore = 0;              // of the coefficient: 0 none, 1 green, 2 red
    bool Dettagli = false;       // partial factors exist
    std::string Valori[10];      // the ten methods' values or codes
    // The bars of the ten methods: the fraction of the width, -1 none; green
    // when the factor reaches the required one.
    double Barra[10];
    bool Verde[10];
    double Richiesta = -1;       // the fraction of the required-factor line, -1 none
};
// The details of surface i with the current method; the slices are those
// cut from it (their base lengths are summed).
DettagliSuperficie ComponiDettagliSuperficie(int i, const cStriscia* strisce, int n);

// ---------------------------------------------------------------------------
// Surface choice and slices.

// A surface number typed by the user (from 1) as an index into the results:
// 0 and below give the first surface, beyond the count the last.
int IndiceSuperficieDigitata(int numero);

// The slices of a surface, copied so that a window never reads a slice array
// that another window cut again.
struct StrisceSuperficie {
    int Superficie = -1;
    std::vector<cStriscia> Strisce;
};
// Cuts surface i and computes it in detail with the current method; false
// when the surface cannot be cut. The copy holds the slices with their forces.
bool CopiaStrisceSuperficie(int i, StrisceSuperficie& copia);
// The cell text (empty for a number column, whose value is in *valore) of
// grid row r (from 1, two rows per slice) and column c (1..11).
std::string TestoCellaStriscia(const StrisceSuperficie& s, int r, int c, double* valore);
// Writes the slices of the surface to a text file: a heading naming the
// surface, its centre and radius, an empty line, then one line per slice.
// false when the file cannot be written.
bool EsportaStrisceTesto(const std::string& file, const CerchioCritico& rec, int indice,
                         const std::vector<cStriscia>& strisce);
// Writes the slices for use outside the program: the soils of the strata
// (each once, in the order the strata first use it: unit weight, cohesion x
// 10000, friction angle), then either the slice count and per slice its four
// corners with the base cohesion and friction angle (sottopoligoni 0), or -1,
// the parts of every slice in every stratum and a closing -1 (sottopoligoni
// 1). false when the file cannot be written.
bool EsportaStrisceStrati(const std::string& file, const cStriscia* strisce, int n, int sottopoligoni);

// ---------------------------------------------------------------------------
// The shown surface made a user surface.

// Phases of the transform: the whole surface, the part upstream of a cut,
// the part downstream of it.
enum : int { TRASFORMA_INTERA = 5, TRASFORMA_MONTE = 6, TRASFORMA_VALLE = 7 };
// Builds a generic surface from the bases of the n slices of the surface
// (whole, or cut at x keeping one part) and appends it to the user's
// failure surfaces; with contorno the thrust, shear and height ratio at the
// cut become the boundary conditions of that end. The whole surface turns
// the automatic search off. Answers the vertex count of the surface
// appended, 0 when nothing was built (a cut outside the surface's ends).
int TrasformaSuperficie(const CerchioCritico& rec, const cStriscia* strisce, int n, int fase, double x, bool contorno);
// Makes the surface the only one computed: a generic one the only user
// surface, a circle or spiral the only node and radius of the grid search.
// 1 when something was set.
int ImpostaUnicaSuperficie(const CerchioCritico& rec);
