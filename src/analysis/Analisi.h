// The analysis run: one object lives from the start of an analysis (or of a
// preview of the search settings) to its end. It prepares the working copy
// of the ground profile and the soils, and carries the values that the
// steps of the run share: the generation of the failure surfaces
// (U_generazione), the resistance of the interventions
// (U_resistenzainterventi) and, around them, the per-surface loop.
//
// Everything the run produces lives in the project state (Dati.h): the
// analysed surfaces, the centre grid, the extremes. The object only holds
// what one run needs while it works.
#pragma once
#include <cstdint>
#include <memory>

#include "U_statisuperficie.h"
#include "Ze_parallelo.h"

class CerchioCritico;
class cPolilinea;

// Outcome of the generation of the surfaces of a run.
enum EsitoGenerazione : int {
    GENERAZIONE_NON_ESEGUITA = 0,  // not run yet (or the automatic search takes its place)
    GENERAZIONE_COMPLETATA = 1,    // the surfaces are in SuperficiAnalizzate
    GENERAZIONE_VUOTA = 2,         // no valid surface: the user was told
    GENERAZIONE_INTERROTTA = 3,    // stopped on request: nothing kept
    GENERAZIONE_RIFIUTATA = 4,     // the user declined to analyse that many surfaces
    GENERAZIONE_TROPPE = 5,        // more surfaces than the program accepts, or no memory: the user was told
};

// Why the generation refused a candidate surface: what the message of a
// generation that found none tells the user (AnalisiPendio::Scarti). The
// exclusion conditions follow the order of their dialog.
enum CausaScarto : int {
    SCARTO_CENTRO_NEL_TERRENO = 0,  // the centre (the spiral's pole) lies inside the ground
    SCARTO_SENZA_INTERSEZIONI,      // the circle does not cut a mass out of the profile
    SCARTO_OLTRE_PROFILO,           // the circle cuts the profile once: it runs past an end
    SCARTO_RETTA,                   // the centre is not on the left of the line Q1 Q2
    SCARTO_ESTENSIONE,              // an end or the lowest point outside the extent
    SCARTO_CORDA,                   // the exclusion conditions, one each
    SCARTO_FRECCIA,
    SCARTO_FRECCIA_CORDA,
    SCARTO_X_VALLE_MINORE,
    SCARTO_X_MONTE_MAGGIORE,
    SCARTO_Y_INFERIORE,
    SCARTO_PENDENZA,
    SCARTO_X_VALLE_MAGGIORE,
    SCARTO_X_MONTE_MINORE,
    // "Pendenza inferiore a (%)" on a chord that falls towards larger x:
    // the mass would slide that way, not towards the valley on the left.
    SCARTO_MASSA_VERSO_MONTE,
    NUMERO_CAUSE_SCARTO,
};

// Above this many surfaces the user is asked before the analysis goes on.
inline constexpr int64_t SUPERFICI_SENZA_CONFERMA = 6000;
// The most surfaces one run accepts: about a gigabyte of records once each
// carries its results. Counted before anything is allocated.
inline constexpr int64_t MASSIMO_SUPERFICI_ANALISI = 1000000;

// The thread count of a run is ThreadAnalisi (Ze_parallelo.h): 0 (default)
// one per core, 1 the calling thread alone; the results do not depend on it.

// The error code a surface gets in the list for a status the slicing left
// on it instead of a factor: 101, slice areas that do not add up (1106);
// 105, a surface that cannot be sliced (1107). 0 for any other status.
inline constexpr int ErroreStatoStrisce(int stato) {
    return stato == 101 ? 1106 : (stato == STATO_NON_SEZIONABILE ? 1107 : 0);
}
// Error codes of the run beyond those of the safety-factor routine: a
// surface that would need more slices than the slicing takes, and one
// whose values came out not finite.
inline constexpr int ERRORE_TROPPE_STRISCE = 1110;
inline constexpr int ERRORE_FS_NON_VALUTABILE = 1109;

struct ContestoCorsa;

// Phases of a run whose wall time the run measures (for the benchmarks: the
// part of the run that does not scale with the threads shows there).
enum FaseAnalisi : int {
    FASE_PREPARAZIONE = 0,  // the previous results released, the run set up
    FASE_GENERAZIONE,       // the surfaces generated and replicated
    FASE_INTERVENTI,        // the resistance of the interventions
    FASE_FALDA,             // the contact with the water marked
    FASE_VALUTAZIONE,       // the per-surface loop, commits included
    FASE_REGISTRAZIONE,     // of which the commits on the calling thread
    FASE_CHIUSURA,          // extremes, compaction, group filter, normalisation
    FASE_ORDINAMENTO,       // the sort and the extremes of the sorted table
    FASE_CRITICA,           // the critical surface again, the grid rebuilt
    NUMERO_FASI_ANALISI,
};

class AnalisiPendio {
public:
    // Records reserved in SuperficiAnalizzate for the run.
    int32_t CapacitaRisultati = 0;
    // 1 when the project's seismic action has both a horizontal and a
    // vertical coefficient; the generation multiplies it by AnalisiSismica.
    int32_t SismaVerticale = 0;

    // 1 full run, 0 preview of the search settings.
    int Completa = 0;
    // The generation's outcome (EsitoGenerazione).
    int Esito = GENERAZIONE_NON_ESEGUITA;
    // 1 once the user agreed to analyse more than SUPERFICI_SENZA_CONFERMA
    // surfaces, so that the question is not asked twice.
    int NumeroConfermato = 0;
    // Surfaces the generators have found.
    int64_t SuperficiGenerate = 0;
    // The most geometric surfaces the run can take (0 no limit): the
    // generation stops as soon as it is passed.
    int64_t LimiteConteggio = 0;
    // Candidates the generators have tried (for the progress bar).
    int64_t CandidatiProvati = 0;
    // Candidates the generators refused, by cause (CausaScarto), counted
    // from the start of the generation.
    int64_t Scarti[NUMERO_CAUSE_SCARTO] = {};
    // Seconds spent in each phase of the last run (FaseAnalisi).
    double TempiFasi[NUMERO_FASI_ANALISI] = {};
    // After an automatic search: the most records it could still have
    // made (the circles it left unevaluated, the evaluations left of its
    // budget with their copies). A stopped search keeps them as the run's
    // surfaces never reached.
    int64_t RicercaNonRaggiunte = 0;

    // Flag 1 (full run): releases the previous results and the grid, copies
    // the ground profile into ProfiloLavoro (aligned vertices removed),
    // clears RisultatiVisualizzati and the ranges of EstremiAnalisi,
    // computes the Hoek-Brown constants of every soil and sets
    // AnalisiSismica and SismaVerticale from the seismic coefficients. Flag
    // 0 (preview): only the copy of the ground profile.
    explicit AnalisiPendio(int completa);
    // After a full run: FaseCorrente 0; when results exist the result
    // windows may show them, the current method is marked as analysed and
    // the filter starts from the run's ranges; the current method is marked
    // as run. The stop request is left to the outermost long work, which
    // clears it as it closes. A preview changes nothing.
    ~AnalisiPendio();
    AnalisiPendio(const AnalisiPendio&) = delete;
    AnalisiPendio& operator=(const AnalisiPendio&) = delete;

    // Asks, as a warning with Yes and No, whether to analyse n surfaces
    // when n is above SUPERFICI_SENZA_CONFERMA (or once the user agreed
    // already): 1 go on, 0 stop. The progress bar is hidden while the
    // question waits: no work goes on, and the bar of the generation just
    // ended would read as the whole work done.
    int ConfermaNumeroSuperfici(int64_t n);

    // Prepares every intervention for the resistance step: the diagram
    // mode (0 computed by the program; with the user's resistance the
    // chosen shape: constant 2, normalised 3, linear 1) and the safety
    // coefficient of the intervention resistance.
    void PreparaInterventiAnalisi();

    // ---- the run ----

    // The whole analysis: generation, resistance of the interventions, the
    // per-surface loop (on ThreadAnalisi workers, with the results of a
    // sequential loop), then trimming, group filter, normalisation, sort,
    // verification and the critical surface computed again in detail. Its
    // outcome is the project state; RisultatiPresenti tells whether a
    // surface got a safety factor.
    void AnalizzaSuperfici();

    // Surface i (0 to the surface count - 1) as the loop treats it: the
    // interventions between its ends, a zeroed FS matrix, the slicing, the
    // exclusion by volume, the safety factor by the current method, the
    // tension-crack variant (appended at the end of the array) and the
    // extremes, counts and grid cell. Answers the surface's status for the
    // method (105 not sliceable, 102 excluded, 1 or 10 computed, another
    // code above 100 not computed); -1 for an index outside the array.
    int ValutaSuperficie(int i);
    // Appends a copy of the record at the end of SuperficiAnalizzate (the
    // array grows when full; its indice becomes its index) and answers the
    // index, -1 when the memory cannot be had. Not while the loop runs.
    int AggiungiSuperficie(const CerchioCritico& superficie);

    // Steps of the run, in their order.
    void PreparaRisultatiAnalisi();
    void AvviaAvanzamentoAnalisi();
    // The active interventions whose position is not left of the surface's
    // downstream end and whose reference abscissa (the lower-left corner of
    // the outline for reinforced earth) is not right of its upstream end.
    int ContaInterventiSuperficie(int i) const;
    void SegnaSuperficieNonSezionabile(int i);
    void EscludiPerVolume(int i);
    void AggiornaEstremiSuperficie(int i);
    // The tension-crack variant of surface i from the inter-slice forces of
    // its slices in StrisceCorrenti: appended (and counted) when a crack is
    // found. 1 when a variant was appended.
    int CorreggiTensionCrack(int i);
    // Appends the tension-crack variant of surface i with the polyline; its
    // index, -1 when the memory cannot be had.
    int AggiungiVarianteTensionCrack(int i, const cPolilinea& polilinea);
    void RiscalaEstremi();
    // Keeps the lowest surface of each group, and counts in CalcolateTenute
    // those kept with a factor.
    void FiltraGruppiSuperfici();
    // The surfaces with a factor by the run's method that the group filter
    // kept (its method's summary counts them, as its rebuild does); -1 when
    // the filter did not run (the header's NumeroCalcolate counts them then).
    int CalcolateTenute = -1;
    void VerificaAnalisi();
    void AnalizzaSuperficieCritica();

private:
    std::unique_ptr<ContestoCorsa> corsa_;
    ContestoCorsa& Corsa();
    // The per-surface loop from surface `da` on: on the calling thread, or on
    // workers whose results are committed here in surface order.
    void CicloSuperfici(int da);
    // Room for n records in SuperficiAnalizzate (0 when it cannot be had).
    int RiservaSuperfici(int64_t n);
    // Points the current slices at their record again after the table moved.
    void RipuntaStrisce();
    // Releases the analysed surfaces (count 0) with the whole capacity.
    void LiberaSuperfici();
    // Shrinks the table to exactly the surface count; a stopped run keeps
    // its room (the results are not held up by a copy of the table).
    void AdattaSuperfici();
};

// Room in SuperficiAnalizzate for n records (false without memory) and, as
// far as memory allows, for their rows: the most columns and items the
// project's interventions can give, so that the flat arrays do not move
// while a run fills them.
bool RiservaTabellaRisultati(int64_t n);

// The run of the analysis command: analisi.AnalizzaSuperfici().
void AnalizzaSuperfici(AnalisiPendio& analisi);
