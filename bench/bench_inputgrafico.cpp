// Repaint of the graphical input's view: a model of about 2,000 points
// (a ground profile of 2,000 vertices and a stratum boundary) with 50
// anchors, the water table and a load, drawn through the view's mapping by
// the window's own drawing routine onto an offscreen canvas of 1,050 x 550.
// A repaint must stay well under one frame (16 ms).
//
// The benchmarks link the core only: the units of the window that hold
// no Qt (the drawing routine and the object descriptions)
// are compiled in here.
#include <benchmark/benchmark.h>

#include <cmath>

#include "../src/input/U_descrizioneinterventi.cpp"
#include "../src/input/U_inputgrafico.cpp"
#include "Dati.h"
#include "Pl_canvasregistro.h"
#include "ProgettoEsempio.h"
#include "U_intervento.h"
#include "U_pendio.h"
#include "U_tirante.h"

namespace {

void ModelloGrande() {
    Pendio = cPendio(PuntoR(0, 0), PuntoR(100, 50));
    cPolilinea profilo;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        const double x = 100.0 * i / (n - 1);
        profilo.Aggiungi(PuntoR(x, 30.0 + 5.0 * std::sin(x / 7.0) + 0.2 * (i % 2)));
    }
    Pendio.InserisciSuperficie(profilo, Terreni, 0);
    cPolilinea confine;
    confine.Aggiungi(PuntoR(0, 10));
    confine.Aggiungi(PuntoR(100, 14));
    Pendio.InserisciSuperficie(confine, Terreni, 1);
    cPolilinea falda;
    falda.Aggiungi(PuntoR(0, 15));
    falda.Aggiungi(PuntoR(100, 20));
    Pendio.ImpostaFalda(FALDA_FREATICA, falda);
    for (int k = 0; k < 50; ++k) {
        const double x = 1.0 + 1.96 * k;
        Pendio.AggiungiIntervento(k, new cTirante(PuntoR(x, Pendio.QuotaSuperficie(0, x))));
    }
}

void BM_RidisegnoInputGrafico(benchmark::State& state) {
    ProgettoEsempio esempio;
    ModelloGrande();
    FinestraZoom vista;
    ZoomTutto(vista);
    Mappatura m;
    ImpostaMappatura(vista, 1050, 550, m);
    StatoDisegnoInput stato;  // stratigraphy layer: fill, points, grid
    OpzioniGriglia.GRID = 1;
    CanvasRegistro canvas;
    for (auto _ : state) {
        canvas.Chiamate.clear();
        DisegnaVistaInput(&canvas, m, TRect(0, 0, 1050, 550), stato);
        benchmark::DoNotOptimize(canvas.Chiamate.data());
    }
    state.counters["punti"] = Pendio.Punti.count;
    state.counters["interventi"] = Pendio.NumeroInterventi;
    state.counters["primitive"] = static_cast<double>(canvas.Chiamate.size());
}
BENCHMARK(BM_RidisegnoInputGrafico)->Unit(benchmark::kMillisecond);

}  // namespace
