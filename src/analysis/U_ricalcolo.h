// Work on the analysed surfaces after a run, without a new generation:
// recomputation with another method, the extremes of a method, sorting by
// one of nine criteria, the range filter, the per-method summaries and the
// check against the required safety factor; and the small services that
// prepare a run (the methods the model allows, the circles that reach the
// water). The sort, the closing of a run and the summaries are declared in
// U_ordinamento.h, the factors, grid cells and filter marks of the records
// in U_superficianalizzate.h: both come with this header (the sort does not
// depend on the recalculation).
//
// Extremes are always ranked on the ratio of a surface's safety factor to
// the factor required of it (FattoreResistenzaSuperficie of its seismic state
// and case) and stored as plain safety factors, in the run as here.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "U_ordinamento.h"
#include "U_superficianalizzate.h"

class LavoroLungo;

// Sets the hooks through which the model calls the analysis (reading a
// results file, the conditions filter) and what a long work watches for
// change (the results table): the program at start, and the tests' common
// set-up.
void InstallaAgganciAnalisi();

// Recomputes every surface (every shown surface when the filter is active)
// with method m: a surface already computed with m keeps its results;
// extremes, grid cells and the method's summary are rebuilt. The surfaces
// go in rounds, each of at most a few hundred surfaces a thread and a few
// hundredths of a second on the program's clock (SecondiOrologio), inside a
// long work (LavoroLungo) whose gate is asked after each round: the
// commands are locked meanwhile, so every surface is computed unless the
// user stops, and a stop keeps the rounds done. Asked again after a stop
// it computes only the surfaces still missing. true when every surface it
// was to compute has been.
bool RicalcolaSuperfici(int m);
// The seconds that computing method m's factors took, less the questions
// asked meanwhile: the run's time (tempoCorsa: TempoAnalisi) for the method
// the run computed (MetodiEseguiti), the recalculations' for a method they
// computed, added up over those that went on with it. 0 for a method not
// timed whole: its factors read from a file, even where a recalculation
// then finished them. The times go with the results they are of.
double TempoMetodo(int m, double tempoCorsa);
// How far method m got over the surfaces: those it computed (whatever the
// outcome) out of those it had to. A recalculation stopped halfway leaves
// surfaces the method never computed (status 0: counted among the shown
// surfaces, as the recalculation computes them), which the records keep
// through a save; a stopped run leaves the surfaces it never reached out
// of the table, and the extremes' record keeps their count for its method
// (InterruzioneRisultati, through a save too). Nothing for a method
// without results.
struct CompletezzaMetodo {
    int Calcolate = 0;
    int Superfici = 0;
    bool Interrotto() const { return Calcolate < Superfici; }
};
// Every method's at once (one pass over the records).
std::array<CompletezzaMetodo, 10> CompletezzaMetodi();
CompletezzaMetodo CompletezzaCalcolo(int m);
// Which methods a recalculation can finish: analysed, with shown surfaces
// they never computed.
std::array<bool, 10> MetodiDaCompletare();
// The stop that leaves the factors of method m short of the whole search,
// so that a check made on them can conclude "not met" but never "met": a
// recalculation of m stopped before its last shown surface, else the run
// that made the table stopped before its last surface (whichever method
// the factors are of: the table lacks the surfaces the run never reached).
// None for a whole run and a finished recalculation.
struct FermataMetodo {
    int Metodo = -1;              // the method whose work was stopped
    bool Ricalcolo = false;       // a recalculation's stop, else the run's
    CompletezzaMetodo Completezza;  // the surfaces computed out of those to compute
    bool Presente() const { return Completezza.Interrotto(); }
};
FermataMetodo FermataVerifica(int m);
// Extremes and grid cells of method m from the surfaces it computed
// (StatoCalcolato); nothing without a grid.
void AggiornaEstremiFS(int m);
// Only its grid cells (they do not depend on the order of the surfaces).
void AggiornaMagliaFS(int m);
// The same two (and EstremiRisultati, U_ordinamento.h) in steps of some
// ten thousand records for each thread, each followed by the long work's
// Prosegui (the bar at the share done). When it answers no (a stop, or what
// the events let run rearranged the table) the pass ends there, leaves what
// it would write as it was, and answers false. Without a work (null), one
// pass.
bool AggiornaEstremiFS(int m, LavoroLungo* lavoro);
bool AggiornaMagliaFS(int m, LavoroLungo* lavoro);
// The extremes of the results as they stand, given back when the object
// goes (or at Ripristina): the header, the methods' summaries (the
// extremes rank ties otherwise than the summaries do), the centre grid's
// cells and the method they show. For work that computes the extremes of
// other methods for a while (the report's figures), or that may have to
// undo the extremes it computed (a recalculation whose re-sort stopped).
class EstremiSalvati {
public:
    EstremiSalvati();
    ~EstremiSalvati();
    EstremiSalvati(const EstremiSalvati&) = delete;
    EstremiSalvati& operator=(const EstremiSalvati&) = delete;
    // Gives them back now, once.
    void Ripristina();
    // Keeps the present ones: nothing is given back.
    void Tieni() { attivo_ = false; }

private:
    struct Dati;
    std::unique_ptr<Dati> d_;
    bool attivo_ = true;
};

// 1 when the check is met: the factor it is made on (GovernanteVerifica)
// is not below the factor required of its surface, and comes from a whole
// work. 0 when it is below, when no method gave a factor (no factor is
// never a check met), and when the work was stopped before its last
// surface (the check is then not concluded: FattoreGovernante::Esito).
int VerificaSoddisfatta();
// MetodiAbilitati from the model and the options.
void AbilitaMetodi();
// inFalda of surface k (-1: of every surface): whether the surface reaches
// the water line (the water table, or the piezometric line when the table
// has no points).
void SegnaContattoFalda(int k);
// What SegnaContattoFalda(-1) does to one surface: inFalda set when the
// surface reaches the water line, left as it is otherwise (the run marks
// each surface on its thread just before evaluating it).
void SegnaContattoFaldaSuperficie(CerchioCritico& rec);
