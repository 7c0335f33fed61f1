// The sensitivity curve of the current surface on the sample project after
// its grid search, one core, 60 slices: each kind tries 20 values (target:
// under 100 ms a curve for the kinds 1, 2, 3, 5 and 6; kind 4, a sheet-pile
// wall moved along the surface, reports its rate); and the sensitivity
// diagram (view 8) drawn on a counting canvas.
#include <benchmark/benchmark.h>

#include "Analisi.h"
#include "Dati.h"
#include "Pl_canvasregistro.h"
#include "ProgettoEsempio.h"
#include "StatoProgettoTest.h"
#include "U_diagrammafs.h"
#include "U_disegnodiagrammi.h"
#include "U_intervento.h"
#include "U_paratia.h"
#include "U_parametri.h"
#include "U_pendio.h"
#include "U_strisce.h"
#include "Ze_parallelo.h"

namespace {

void Analisi() {
    ImpostaRicercaMaglia(PuntoR(36, 46), 3.0, 6, 22, 3, 4);
    OpzioniAnalisi.StrisceANumero = 1;
    OpzioniAnalisi.NumeroStrisce = 60;
    OpzioniCalcolo.CalcoloSismico = 0;
    OpzioniAnalisi.MetodoCorrente = METODO_MORGENSTERN;
    ThreadAnalisi = 1;
    AnalisiPendio analisi(1);
    analisi.AnalizzaSuperfici();
}

void BM_CurvaSensitivita(benchmark::State& state) {
    ProgettoEsempio esempio;
    Analisi();
    const int tipo = static_cast<int>(state.range(0));
    if (tipo == 4) {
        // A sheet-pile wall under the surface, tried at 20 places along it.
        const CerchioCritico& c = SuperficiAnalizzate[0];
        const double x = (c.estremoIniziale.x + c.estremoFinale.x) / 2;
        auto* p = new cParatia(PuntoR(x, Pendio.QuotaProfiloIntervento(PuntoR(x, 0))));
        p->ModoResistenza = RES_COSTANTE;
        p->ResistenzaUtente = 10000;
        Pendio.AggiungiIntervento(0, p);
    }
    TipoDiagrammaFS = tipo;
    CalcoloSensitivita c;
    if (!PreparaSensitivita(c, 0, tipo)) {
        state.SkipWithError("the surface cannot be prepared");
        RilasciaRisultatiAnalisi();
        return;
    }
    int punti = 0;
    for (auto _ : state) {
        // Each curve as the window runs it: prepared, then computed.
        PreparaSensitivita(c, 0, tipo);
        EsitoSensitivita e = CalcolaSensitivita(c);
        punti = static_cast<int>(e.Punti.size());
        benchmark::DoNotOptimize(e.Punti.data());
    }
    state.counters["valori"] = static_cast<double>(c.Valori.size());
    state.counters["punti"] = punti;
    state.counters["strisce"] = c.Superficie.numeroStrisce;
    state.counters["valori_al_secondo"] =
        benchmark::Counter(static_cast<double>(c.Valori.size()), benchmark::Counter::kIsIterationInvariantRate);
    RilasciaRisultatiAnalisi();
}
BENCHMARK(BM_CurvaSensitivita)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_VistaSensitivita(benchmark::State& state) {
    ProgettoEsempio esempio;
    Analisi();
    TipoDiagrammaFS = 3;
    CurvaSensitivita(0, 3);
    LimitiDisegno = LimitiDisegnoRisultati{0, 10000, 0, 5000, 0, 0};
    StatoGrafica s;
    CanvasRegistro canvas;
    Ze_Dxf d(&canvas);
    for (auto _ : state) {
        canvas.Svuota();
        DisegnaDiagrammaSensitivita(s, &d);
    }
    state.counters["chiamate"] = static_cast<double>(canvas.Chiamate.size());
    RilasciaRisultatiAnalisi();
}
BENCHMARK(BM_VistaSensitivita)->Unit(benchmark::kMicrosecond);

}  // namespace
