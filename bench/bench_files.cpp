// The results file of the 100,000-candidate search of the sample (about
// 127,000 records, 107 MB): written into memory as saving the project
// writes it, and read back as opening the project reads it. Targets: writing
// under 200 ms (it took 370 ms field by field into a growing buffer),
// reading under 250 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "Analisi.h"
#include "Dati.h"
#include "Pl_messaggi.h"
#include "ProgettoEsempio.h"
#include "Ze_files.h"
#include "Ze_parallelo.h"
#include "Ze_stream.h"

namespace {

// The search's results in the project, made once for the benchmarks below.
struct Risultati {
    ProgettoEsempio progetto;
    Risultati() {
        ImpostaRicercaCentomila();
        const GestoreMessaggi precedente = ImpostaGestoreMessaggi([](const MessaggioPiattaforma&) { return IDYES; });
        AnalisiPendio analisi(1);
        analisi.AnalizzaSuperfici();
        ImpostaGestoreMessaggi(precedente);
    }
};

Risultati& RisultatiRicerca() {
    static Risultati r;
    return r;
}

void BM_ScriviRisultati(benchmark::State& state) {
    RisultatiRicerca();
    for (auto _ : state) {
        BinWriter w;
        if (!ScriviRisultati(w)) state.SkipWithError("the results were not written");
        benchmark::DoNotOptimize(w.Buffer().data());
        state.counters["MB"] = static_cast<double>(w.Buffer().size()) / 1e6;
    }
    state.counters["superfici"] = IntestazioneRisultati.NumeroSuperfici;
}

void BM_LeggiRisultati(benchmark::State& state) {
    RisultatiRicerca();
    BinWriter w;
    ScriviRisultati(w);
    const std::vector<uint8_t> dati = w.Buffer();
    for (auto _ : state) {
        BinReader r(dati.data(), dati.size());
        if (!LeggiRisultati(r)) state.SkipWithError("the results were not read");
    }
    state.counters["superfici"] = IntestazioneRisultati.NumeroSuperfici;
}

}  // namespace

BENCHMARK(BM_ScriviRisultati)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeggiRisultati)->Unit(benchmark::kMillisecond);
