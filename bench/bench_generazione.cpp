// Timing of the generation of the failure surfaces of a run on the shared
// test project: the default search of a new project (a 20 x 20 grid of
// centres with one radius, both design cases), and the same grid with the
// radius series of 20 radii. Each iteration creates the run, counts the
// surfaces, allocates their records once and fills them; the counter gives
// the generated surfaces per second. Beside them, the 100,000 candidates of
// the analysis benchmark's large circular search (50 x 50 centres, 40
// radii) on one thread, two, four and every core.
#include <benchmark/benchmark.h>

#include "Analisi.h"
#include "Dati.h"
#include "Pl_messaggi.h"
#include "U_generazione.h"
#include "Ze_parallelo.h"

// The shared project of the tests (two strata, a water table, a distributed
// load and an anchor), built through the program's own operations.
#include "ProgettoEsempio.h"

namespace {

void Genera(benchmark::State& state, int raggi, bool grande = false) {
    ProgettoEsempio progetto;
    const RecordOpzioniAnalisi opzioni = OpzioniAnalisi;
    const RecordOpzioniCalcolo calcolo = OpzioniCalcolo;
    const RecordCondizioniEsclusione esclusione = CondizioniEsclusione;
    const RecordCoefficientiSismici sismici = CoefficientiSismici;
    InizializzaOpzioniAnalisi(OpzioniAnalisi);
    InizializzaOpzioniCalcolo(OpzioniCalcolo);
    InizializzaCondizioniEsclusione(CondizioniEsclusione);
    const int precedenti = ThreadAnalisi;
    if (grande) {
        ImpostaRicercaMaglia(PuntoR(30, 42), 0.6, 50, 18, 0.5, 40);
        OpzioniAnalisi.MetodoCorrente = 1;
        OpzioniCalcolo.TipoVerifica = 0;
        CoefficientiSismici.AgSuGSLV = CoefficientiSismici.AgSuGSLD = 0.0;
        ThreadAnalisi = static_cast<int>(state.range(0));
    } else if (raggi > 1) {
        OpzioniAnalisi.RaggioVariabile = 1;
        OpzioniAnalisi.NumeroIncrementi = raggi;
    }
    // The question about more than 6000 surfaces is answered Yes.
    const GestoreMessaggi precedente = ImpostaGestoreMessaggi([](const MessaggioPiattaforma&) { return IDYES; });
    int64_t superfici = 0;
    for (auto _ : state) {
        AnalisiPendio analisi(1);
        IndividuaSuperfici(analisi);
        superfici += IntestazioneRisultati.NumeroSuperfici;
        benchmark::DoNotOptimize(SuperficiAnalizzate);
    }
    state.counters["superfici/s"] = benchmark::Counter(static_cast<double>(superfici), benchmark::Counter::kIsRate);
    state.counters["superfici"] = static_cast<double>(IntestazioneRisultati.NumeroSuperfici);
    state.counters["thread"] = NumeroThreadAnalisi();
    ThreadAnalisi = precedenti;
    LiberaSuperficiRisultato();
    ImpostaGestoreMessaggi(precedente);
    OpzioniAnalisi = opzioni;
    OpzioniCalcolo = calcolo;
    CondizioniEsclusione = esclusione;
    CoefficientiSismici = sismici;
}

void BM_GenerazioneRicercaPredefinita(benchmark::State& state) { Genera(state, 1); }
BENCHMARK(BM_GenerazioneRicercaPredefinita)->Unit(benchmark::kMicrosecond);

void BM_GenerazioneVentiRaggi(benchmark::State& state) { Genera(state, 20); }
BENCHMARK(BM_GenerazioneVentiRaggi)->Unit(benchmark::kMicrosecond);

void BM_GenerazioneRicercaGrande(benchmark::State& state) { Genera(state, 1, true); }
BENCHMARK(BM_GenerazioneRicercaGrande)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
