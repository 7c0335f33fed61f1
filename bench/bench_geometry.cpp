// Timings of the geometry used inside the analysis loop: appending to a
// point list, the inside test of a polygon and the cut of a polygon by a
// line (the slicing of strata), so that a regression shows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "U_libgeom.h"
#include "U_poligono.h"

namespace {

// A regular polygon of n vertices on the circle of radius 10 (convex).
cPoligono Regolare(int n) {
    cPoligono p;
    for (int i = 0; i < n; ++i) {
        double t = 2 * std::numbers::pi * i / n;
        p.AggiungiVertice(PuntoR(10 * std::cos(t), 10 * std::sin(t)), 1);
    }
    return p;
}

// A star of n vertices, alternately on radius 10 and 5 (not convex).
cPoligono Stella(int n) {
    cPoligono p;
    for (int i = 0; i < n; ++i) {
        double t = 2 * std::numbers::pi * i / n;
        double r = i % 2 ? 5.0 : 10.0;
        p.AggiungiVertice(PuntoR(r * std::cos(t), r * std::sin(t)), 1);
    }
    return p;
}

void BM_LPointR_Aggiungi(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        LPointR l;
        for (int i = 0; i < n; ++i) l.Aggiungi(PuntoR(i, 0.5 * i));
        benchmark::DoNotOptimize(l.points);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LPointR_Aggiungi)->Arg(16)->Arg(256)->Arg(4096);

void BM_PuntoInterno_Convesso(benchmark::State& state) {
    cPoligono p = Regolare(static_cast<int>(state.range(0)));
    double x = 0;
    for (auto _ : state) {
        x = x > 12 ? -12 : x + 0.37;
        benchmark::DoNotOptimize(p.PuntoInterno(PuntoR(x, 0.31 * x), 1));
    }
}
BENCHMARK(BM_PuntoInterno_Convesso)->Arg(8)->Arg(64)->Arg(512);

void BM_PuntoInterno_NonConvesso(benchmark::State& state) {
    cPoligono p = Stella(static_cast<int>(state.range(0)));
    double x = 0;
    for (auto _ : state) {
        x = x > 12 ? -12 : x + 0.37;
        benchmark::DoNotOptimize(p.PuntoInterno(PuntoR(x, 0.31 * x), 1));
    }
}
BENCHMARK(BM_PuntoInterno_NonConvesso)->Arg(8)->Arg(64)->Arg(512);

void BM_TagliaConRetta(benchmark::State& state) {
    cPoligono p = Stella(static_cast<int>(state.range(0)));
    double x = -8;
    for (auto _ : state) {
        x = x > 8 ? -8 : x + 0.5;
        cPoligono q = p.TagliaConRetta(PuntoR(x, -20), PuntoR(x + 0.3, 20));
        benchmark::DoNotOptimize(q.vertici);
    }
}
BENCHMARK(BM_TagliaConRetta)->Arg(8)->Arg(64)->Arg(512);

void BM_TagliaStriscia(benchmark::State& state) {
    cPoligono p = Stella(static_cast<int>(state.range(0)));
    double x = -8;
    for (auto _ : state) {
        x = x > 8 ? -8 : x + 0.5;
        cPoligono q = p.TagliaStriscia(PuntoR(x, 20), PuntoR(x, -20), 0.5);
        benchmark::DoNotOptimize(q.vertici);
    }
}
BENCHMARK(BM_TagliaStriscia)->Arg(8)->Arg(64)->Arg(512);

}  // namespace
