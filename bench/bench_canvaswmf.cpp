// The metafile export of the graphical input's view: the project builder's
// section drawn by the window's own drawing routine onto the metafile
// canvas at 1,050 x 550, and the file's bytes assembled. An export must
// stay far below what a user notices (100 ms).
//
// The benchmarks link the core only: the units of the window that hold
// no Qt (the drawing routine and the object descriptions)
// are compiled in here.
#include <benchmark/benchmark.h>

#include "../src/input/U_descrizioneinterventi.cpp"
#include "../src/input/U_inputgrafico.cpp"
#include "Dati.h"
#include "Pl_canvaswmf.h"
#include "ProgettoEsempio.h"

namespace {

void BM_EsportazioneWmf(benchmark::State& state) {
    ProgettoEsempio esempio;
    FinestraZoom vista;
    ZoomTutto(vista);
    size_t byte = 0;
    for (auto _ : state) {
        CanvasWmf wmf(1050, 550);
        Mappatura m;
        ImpostaMappatura(vista, 1050, 550, m);
        DisegnaVistaInput(&wmf, m, TRect(0, 0, 1050, 550), StatoDisegnoInput{});
        const std::vector<uint8_t> d = wmf.Dati();
        byte = d.size();
        benchmark::DoNotOptimize(d.data());
    }
    state.counters["byte"] = static_cast<double>(byte);
}
BENCHMARK(BM_EsportazioneWmf)->Unit(benchmark::kMillisecond);

}  // namespace
