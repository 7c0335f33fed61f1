// Timing of the work done for every failure surface of an analysis: one
// circle of the shared test project cut into 30 vertical slices, each slice
// built from its corners, measured, weighed (strata, water table, base
// strength) and loaded, then given its seismic force.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Dati.h"
#include "U_cerchio.h"
#include "U_cerchiorott.h"
#include "U_pendio.h"
#include "U_striscia.h"

// The shared project of the tests (two strata, a water table, a distributed
// load and an anchor), built through the program's own operations.
#include "ProgettoEsempio.h"

namespace {

// A circle through the slope face and into the lower stratum: it leaves the
// flat ground near x = 21.8 and comes out on the crest near x = 84.9.
const PuntoR Centro(45, 55);
constexpr double Raggio = 42;
constexpr int NumeroStrisce = 30;

double QuotaCerchio(double x) {
    const double d = Raggio * Raggio - (x - Centro.x) * (x - Centro.x);
    return Centro.y - std::sqrt(d > 0 ? d : 0);
}

void BM_StrisceCerchio(benchmark::State& state) {
    ProgettoEsempio progetto;
    Pendio.ClassificaStratiFalda(1);
    const int acqua = PresenzaFalda;
    PresenzaFalda = 1;
    CerchioCritico superficie;
    superficie.inFalda = 1;
    const Cerchio cerchio(Centro, Raggio);
    std::vector<cStriscia> strisce(NumeroStrisce);

    for (auto _ : state) {
        // The surface's ends on the ground profile.
        const LPointR estremi = Pendio.Superfici[0].IntersezioniCerchio(cerchio, 0);
        const double x0 = estremi.MinimoX(0);
        const double x1 = estremi.MassimoX(0);
        double area = 0.0, peso = 0.0;
        for (int i = 0; i < NumeroStrisce; ++i) {
            const double xa = x0 + (x1 - x0) * i / NumeroStrisce;
            const double xb = x0 + (x1 - x0) * (i + 1) / NumeroStrisce;
            const double ta = Pendio.QuotaSuperficie(0, xa), tb = Pendio.QuotaSuperficie(0, xb);
            // Upper-left, lower-left, lower-right, upper-right; a corner
            // equal to the previous one is dropped (the end triangles).
            const PuntoR spigoli[4] = {PuntoR(xa, ta), PuntoR(xa, std::fmin(QuotaCerchio(xa), ta)),
                                       PuntoR(xb, std::fmin(QuotaCerchio(xb), tb)), PuntoR(xb, tb)};
            cStriscia& s = strisce[static_cast<size_t>(i)];
            s.Svuota();
            s.Superficie = &superficie;
            for (const PuntoR& p : spigoli)
                if (s.NumeroVertici() == 0 || !p.Coincide(s.UltimoVertice())) s.AccodaVertice(p);
            if (s.NumeroVertici() > 1 && s.UltimoVertice().Coincide(*s.Vertice(0)))
                s.EliminaVertice(s.NumeroVertici() - 1);
            s.CalcolaBase();
            area += s.CalcolaPeso(0, i);
            peso += s.Peso;
            s.CalcolaCarichi();
        }
        for (cStriscia& s : strisce) s.VettoreForza(0.1, 0.05);
        benchmark::DoNotOptimize(area);
        benchmark::DoNotOptimize(peso);
    }
    PresenzaFalda = acqua;
}
BENCHMARK(BM_StrisceCerchio)->Unit(benchmark::kMicrosecond);

}  // namespace
