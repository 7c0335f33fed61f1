// The order of the analysed surfaces: the sort by one of nine criteria
// (also in steps of a long work), the closing of a run (normalised
// factors, grid cells, the sort and the extremes in one pass over the
// records), the extremes of a method over the results in their order, and
// the per-method summaries. It reads the records through
// U_superficianalizzate.h; the recalculation (U_ricalcolo.h) builds on it.
#pragma once
#include <cstdint>
#include <memory>

class CerchioCritico;
class LavoroLungo;

// The lowest and highest factor of method m over the results in their
// order (computed and flagged surfaces, ties to the later one) into the
// header and the method's summary.
void EstremiRisultati(int m);
// The same in steps of some ten thousand records for each thread, each
// followed by the long work's Prosegui (the bar at the share done): when it
// answers no the pass ends there, leaves the header as it was, and answers
// false. Without a work (null), one pass.
bool EstremiRisultati(int m, LavoroLungo* lavoro);

// Sorts SuperficiAnalizzate when "Riordino superfici" is on, then the
// extremes of the current method and the indices of its summary.
void OrdinaSuperfici();
// OrdinaSuperfici, then MarcaSuperficiFiltrate and AggiornaRiepiloghiMetodi,
// for the user's command: a large table is sorted as a long work
// ("Riordino delle superfici in corso"), in steps of a few milliseconds
// between which its gate is asked, with the progress bar. A stop before
// the records move leaves the table, the header and the summaries as they
// were and answers false; once the records have moved the rest is done (in
// steps too, the stop withdrawn, the bar past nine tenths). Without the
// memory for the keys, a message and false, the table as it was. Inside
// another work it shares that work's stop.
bool OrdinaSuperficiAPassi();
// What closing a run needs of one record: its sort keys, its factor and
// the ratio to the required one (NaN without a factor), its id, and its
// grid cell (row x columns + column) when it has a factor there, else -1.
struct VoceChiusura {
    double chiave = 0.0, seconda = 0.0;
    double fs = 0.0, rapporto = 0.0;
    int32_t indice = -1;
    int64_t cella = -1;
};

// What closing a run needs of each record, taken when the run commits it:
// the entry is made by the thread that evaluated the record, while the
// record is in its cache, and the commit files it in the records' order.
// ChiudiCorsa then reads the records only to move them, and normalises
// each as it moves. It takes no part while the table has not kept its
// places since the collection began, while a record was not seen or seen
// twice, or when the sort key is the normalised factor (known only at the
// end): ChiudiCorsa then makes its own pass, with the same results.
class RaccoltaChiusura {
public:
    explicit RaccoltaChiusura(int metodo);
    ~RaccoltaChiusura();
    RaccoltaChiusura(const RaccoltaChiusura&) = delete;
    RaccoltaChiusura& operator=(const RaccoltaChiusura&) = delete;
    // The entry of a record as it stands (reads only the record, the
    // options and the grid: any thread).
    VoceChiusura Voce(const CerchioCritico& rec) const;
    // Record i, as committed, by its entry.
    void Vedi(int i, const VoceChiusura& voce);
    void Vedi(int i, const CerchioCritico& rec) { Vedi(i, Voce(rec)); }
    // The table was cut to its first n records (a stopped run dropping the
    // surfaces it never reached), from the version `versione` and with
    // nothing else changed meanwhile: the collection goes on standing for
    // the records kept when it saw exactly those, each once.
    void Troncata(int n, uint64_t versione);

    struct Stato;
    std::unique_ptr<Stato> stato;
};

// False: ChiudiCorsa always makes its own pass (the tests compare the two).
extern bool ChiusuraDaRaccolta;
// False: ChiudiCorsa closes a large table in one go inside a work too, as
// a small one (the tests compare the two).
extern bool ChiusuraAPassi;

// The end of a run in one pass over the records: each record's
// normalised factor (from the largest sliding volume) when `normalizza`,
// the grid's cells (AggiornaMagliaFS) when `maglia`, the sort keys; then
// OrdinaSuperfici's sort and extremes, and the first place that holds each
// of the ids `id` after it (-1 for none, or for an id below 0).
struct ChiusuraCorsa {
    int metodo = 0;
    bool normalizza = false;
    double volumeMassimo = 0.0;
    bool maglia = false;
    int id[4] = {-1, -1, -1, -1};
    int posti[4] = {-1, -1, -1, -1};
    // The run's collection, when it has one (used up here).
    RaccoltaChiusura* raccolta = nullptr;
};
void ChiudiCorsa(ChiusuraCorsa& c);
// Whether the sort by the criterion reads the current method's factors
// (by factor, by its ratio to the required one, by group or case and
// factor): another method's factors give another order.
bool CriterioDaiFattori(int criterio);
// The order of the sort: positive when a goes after b, negative when
// before, 0 when their keys are equal.
int ConfrontaSuperfici(const CerchioCritico& a, const CerchioCritico& b);
// The summary of every method with results, from the shown surfaces it
// computed (StatoCalcolato: flagged factors included), as the run and the
// recalculation make it.
void AggiornaRiepiloghiMetodi();
