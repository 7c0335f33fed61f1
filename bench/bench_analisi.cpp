// Timing of whole analysis runs on the shared test project (two strata, a
// water table, a distributed load and an anchor):
//   - the default search of a new project (a 20 x 20 grid of centres, one
//     radius) with every design case, static and seismic at both limit
//     states, on one worker;
//   - a circular search of 100,000 candidate circles (50 x 50 centres, 40
//     radii) on one worker and on every core;
//   - beside it, the same amount of plain arithmetic (no memory, no
//     locks) spread over the same thread counts: the speed-up the machine
//     itself gives, against which the search's speed-up is read (on a
//     virtual machine whose cores share physical ones it is well below
//     the thread count);
//   - and the one-thread search run as separate processes side by side,
//     one per core: they share no memory at all, so each copy's slowdown
//     against a copy run alone is what the machine costs this very work
//     when every core is busy. The copies' speed-up (copies x time of one
//     copy alone / time of the slowest of all) is the ceiling for the
//     search's.
// The counters give the analysed surfaces per second, the milliseconds of
// each phase of a run (ms_registra is the part of ms_ciclo spent on the
// commits; ms_rilascio the release of the previous run's results) and the
// processor milliseconds of all the threads (ms_cpu).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>
#include <vector>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Analisi.h"
#include "Dati.h"
#include "Pl_messaggi.h"
#include "ProgettoEsempio.h"
#include "U_generazione.h"
#include "Ze_parallelo.h"

namespace {

// Every design case: natural slope and excavation front, static and
// seismic at both limit states with both directions of the vertical action.
void OgniCaso() {
    OpzioniCalcolo.TipoVerifica = 2;
    OpzioniCalcolo.CasoPC = OpzioniCalcolo.CasoA2M2 = 1;
    OpzioniCalcolo.CalcoloStatico = OpzioniCalcolo.CalcoloSismico = 1;
    OpzioniCalcolo.SismaVersoAlto = OpzioniCalcolo.SismaVersoBasso = 1;
    CoefficientiSismici.AgSuGSLV = 10.0;
    CoefficientiSismici.AgSuGSLD = 5.0;
    CoefficientiSismici.RapportoVerticaleOrizzontale = 0.5;
}

void Analizza(benchmark::State& state, void (*imposta)(), int thread) {
    ProgettoEsempio progetto;
    InizializzaOpzioniAnalisi(OpzioniAnalisi);
    InizializzaOpzioniCalcolo(OpzioniCalcolo);
    InizializzaCondizioniEsclusione(CondizioniEsclusione);
    imposta();
    const int precedenti = ThreadAnalisi;
    ThreadAnalisi = thread;
    // The question about more than 6000 surfaces is answered Yes.
    const GestoreMessaggi precedente = ImpostaGestoreMessaggi([](const MessaggioPiattaforma&) { return IDYES; });
    int64_t superfici = 0;
    // Milliseconds per phase, summed over the iterations: the release of
    // the previous results (the run's creation), then the run's own phases.
    double rilascio = 0.0;
    double fasi[NUMERO_FASI_ANALISI] = {};
    // Processor time of every thread of the process, per iteration: beside
    // the wall time it shows the work the threads add (waits that spin,
    // shared cache lines), which a busy machine hides in the wall time.
    const std::clock_t processore = std::clock();
    for (auto _ : state) {
        const auto avvio = std::chrono::steady_clock::now();
        AnalisiPendio analisi(1);
        rilascio += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - avvio).count();
        analisi.AnalizzaSuperfici();
        for (int f = 0; f < NUMERO_FASI_ANALISI; ++f) fasi[f] += 1000.0 * analisi.TempiFasi[f];
        superfici += IntestazioneRisultati.NumeroSuperfici;
        benchmark::DoNotOptimize(SuperficiAnalizzate);
    }
    if (state.iterations() > 0) {
        const double n = static_cast<double>(state.iterations());
        static const char* const nomi[NUMERO_FASI_ANALISI] = {"ms_prepara", "ms_genera", "ms_interventi",
                                                              "ms_falda",   "ms_ciclo",  "ms_registra",
                                                              "ms_chiude",  "ms_ordina", "ms_critica"};
        state.counters["ms_rilascio"] = rilascio / n;
        state.counters["ms_cpu"] = 1000.0 * static_cast<double>(std::clock() - processore) / CLOCKS_PER_SEC / n;
        for (int f = 0; f < NUMERO_FASI_ANALISI; ++f) state.counters[nomi[f]] = fasi[f] / n;
    }
    state.counters["superfici"] = static_cast<double>(IntestazioneRisultati.NumeroSuperfici);
    state.counters["superfici/s"] = benchmark::Counter(static_cast<double>(superfici), benchmark::Counter::kIsRate);
    state.counters["thread"] = NumeroThreadAnalisi();
    ImpostaGestoreMessaggi(precedente);
    ThreadAnalisi = precedenti;
    LiberaSuperficiRisultato();
}

void BM_AnalisiPredefinita(benchmark::State& state) { Analizza(state, OgniCaso, 1); }


void BM_RicercaCircolare(benchmark::State& state) { Analizza(state, ImpostaRicercaCentomila, static_cast<int>(state.range(0))); }

// range(0) copies of the one-thread search (0: one per core), each in a
// process of its own made from this one with the project loaded. Each copy
// runs the search once (its memory then is its own, as a run's is after the
// first), waits until every copy has, then times a second run; the time is
// the slowest copy's second run.
void BM_RicercaCopieProcessi(benchmark::State& state) {
    ProgettoEsempio progetto;
    ImpostaRicercaCentomila();
    const int precedenti = ThreadAnalisi;
    ThreadAnalisi = 1;
    const GestoreMessaggi precedente = ImpostaGestoreMessaggi([](const MessaggioPiattaforma&) { return IDYES; });
    const int copie = state.range(0) > 0 ? static_cast<int>(state.range(0))
                                         : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    double media = 0.0;
    for (auto _ : state) {
        struct Copia {
            pid_t pid = -1;
            int daCopia = -1, aCopia = -1;  // the copy writes, reads
        };
        std::vector<Copia> figli;
        bool riuscito = true;
        for (int k = 0; k < copie && riuscito; ++k) {
            int su[2], giu[2];
            if (pipe(su) != 0 || pipe(giu) != 0) {
                riuscito = false;
                break;
            }
            const pid_t figlio = fork();
            if (figlio == 0) {
                // One thread only: the copy never reaches the pool, whose
                // threads stayed behind in the parent.
                close(su[0]);
                close(giu[1]);
                {
                    AnalisiPendio prima(1);
                    prima.AnalizzaSuperfici();
                }
                char c = 1;
                if (write(su[1], &c, 1) != 1 || read(giu[0], &c, 1) != 1) _exit(1);
                const auto avvio = std::chrono::steady_clock::now();
                {
                    AnalisiPendio analisi(1);
                    analisi.AnalizzaSuperfici();
                }
                const double secondi = std::chrono::duration<double>(std::chrono::steady_clock::now() - avvio).count();
                const bool ok = IntestazioneRisultati.NumeroSuperfici > 0 &&
                                write(su[1], &secondi, sizeof secondi) == static_cast<ssize_t>(sizeof secondi);
                _exit(ok ? 0 : 1);
            }
            close(su[1]);
            close(giu[0]);
            figli.push_back({figlio, su[0], giu[1]});
            if (figlio < 0) riuscito = false;
        }
        // Every copy ready, then all started together.
        char c = 0;
        for (const Copia& f : figli) riuscito = riuscito && f.pid > 0 && read(f.daCopia, &c, 1) == 1;
        for (const Copia& f : figli) riuscito = write(f.aCopia, &c, 1) == 1 && riuscito;
        double massimo = 0.0, somma = 0.0;
        for (const Copia& f : figli) {
            double secondi = 0.0;
            riuscito = riuscito && read(f.daCopia, &secondi, sizeof secondi) == static_cast<ssize_t>(sizeof secondi);
            massimo = std::max(massimo, secondi);
            somma += secondi;
        }
        for (const Copia& f : figli) {
            close(f.daCopia);
            close(f.aCopia);
            int stato = 0;
            if (f.pid > 0 && (waitpid(f.pid, &stato, 0) != f.pid || !WIFEXITED(stato) || WEXITSTATUS(stato) != 0))
                riuscito = false;
        }
        if (!riuscito) {
            state.SkipWithError("a copy of the search failed");
            break;
        }
        state.SetIterationTime(massimo);
        media += somma / copie;
    }
    if (state.iterations() > 0) state.counters["ms_copia_media"] = 1000.0 * media / static_cast<double>(state.iterations());
    state.counters["copie"] = copie;
    ImpostaGestoreMessaggi(precedente);
    ThreadAnalisi = precedenti;
}

// Four independent chains of multiplications, additions and square roots
// per part, about the mix of the slices' arithmetic; the parts share
// nothing but the pool.
void BM_SoffittoMacchina(benchmark::State& state) {
    const int precedenti = ThreadAnalisi;
    ThreadAnalisi = static_cast<int>(state.range(0));
    const int parti = NumeroThreadAnalisi();
    constexpr int64_t PASSI = 40'000'000;
    std::vector<double> somme(static_cast<size_t>(parti) * 8);
    for (auto _ : state) {
        EseguiInParti(parti, parti, [&](int parte, int64_t, int64_t) {
            double a[4] = {1.0, 1.1, 1.2, 1.3};
            for (int64_t k = 0; k < PASSI / parti; ++k)
                for (double& x : a) x = std::sqrt(x * 0.999999 + 1.5) * 0.7 + 0.3;
            somme[static_cast<size_t>(parte) * 8] = a[0] + a[1] + a[2] + a[3];
        });
        benchmark::DoNotOptimize(somme.data());
    }
    state.counters["thread"] = parti;
    ThreadAnalisi = precedenti;
}

}  // namespace

BENCHMARK(BM_AnalisiPredefinita)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RicercaCircolare)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RicercaCopieProcessi)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SoffittoMacchina)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
