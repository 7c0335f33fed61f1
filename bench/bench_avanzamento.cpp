// The 100,000-candidate search of the sample on every core as "Avvia analisi"
// runs it from the main window: the window's progress pair (a bar and its
// label, shown) follows every surface and the window's events are let
// through every 30 ms; beside it the same search with no pair. Target: the
// pair adds under 10% to the search (Qt's bar, set at every surface, once
// cost four times the search itself).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>

#include "Analisi.h"
#include "ApplicazioneQt.h"
#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "ProgettoEsempio.h"
#include "QtAvanzamento.h"
#include "Ze_parallelo.h"

namespace {

void BM_RicercaConAvanzamento(benchmark::State& state) {
    AssicuraApplicazione();
    ProgettoEsempio progetto;
    ImpostaRicercaCentomila();
    const int precedenti = ThreadAnalisi;
    ThreadAnalisi = 0;
    const GestoreMessaggi messaggi = ImpostaGestoreMessaggi([](const MessaggioPiattaforma&) { return IDYES; });
    QMainWindow finestra;
    auto* etichetta = new QLabel;
    auto* barra = new QProgressBar;
    finestra.statusBar()->addWidget(etichetta, 1);
    finestra.statusBar()->addPermanentWidget(barra);
    finestra.resize(1280, 800);
    finestra.show();
    QCoreApplication::processEvents();
    const bool coppia = state.range(0) != 0;
    GestoreInterruzione g;
    g.elaboraMessaggi = [] { QCoreApplication::processEvents(QEventLoop::AllEvents); };
    GestoreInterruzione interruzione = ImpostaGestoreInterruzione(coppia ? g : GestoreInterruzione{});
    if (coppia) ImpostaBarraAvanzamento(barra, etichetta);
    for (auto _ : state) {
        AnalisiPendio analisi(1);
        analisi.AnalizzaSuperfici();
        benchmark::DoNotOptimize(SuperficiAnalizzate);
    }
    state.counters["superfici"] = static_cast<double>(IntestazioneRisultati.NumeroSuperfici);
    ImpostaBarraAvanzamento(nullptr, nullptr);
    ImpostaGestoreInterruzione(std::move(interruzione));
    ImpostaGestoreMessaggi(messaggi);
    ThreadAnalisi = precedenti;
    LiberaSuperficiRisultato();
}

}  // namespace

BENCHMARK(BM_RicercaConAvanzamento)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
