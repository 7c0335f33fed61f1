// Timing of the slicing of analysed surfaces as an analysis run does it: the
// description of the model prepared once, one workspace reused from surface
// to surface, every surface cut into slices that are weighed (strata, water
// table, base strength), loaded and given their seismic force.
//
// The shared test project: two strata, a water table, a distributed load on
// the crest and an anchor on the slope face. Counters: the time per slice and
// per surface (seconds; the report prints them with their unit prefix). The
// default search of a new project is timed with its generation included.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Analisi.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "U_cerchio.h"
#include "U_cerchiorott.h"
#include "U_generazione.h"
#include "U_pendio.h"
#include "U_superficirottura.h"
#include "U_strisce.h"

namespace {

// The run's working state on the shared project.
struct Corsa {
    ProgettoEsempio progetto;
    RecordOpzioniAnalisi opzioni = OpzioniAnalisi;
    int acqua = PresenzaFalda;
    DatiStrisce dati;
    SpazioStrisce spazio;

    explicit Corsa(int strisce) {
        ProfiloLavoro = Pendio.Superfici[0].Polilinea;
        ProfiloLavoro.EliminaAllineati(1e-10);
        Pendio.AggiungiPiediInterventi(ProfiloLavoro);
        Pendio.ClassificaStratiFalda(1);
        PresenzaFalda = 1;
        OpzioniAnalisi.StrisceANumero = 1;
        OpzioniAnalisi.NumeroStrisce = strisce;
        OpzioniAnalisi.MetodoCorrente = 2;
        dati.Prepara();
    }
    ~Corsa() {
        OpzioniAnalisi = opzioni;
        PresenzaFalda = acqua;
        ProfiloLavoro.Svuota();
    }
};

// A circle with its ends where it crosses the ground profile; false when it
// does not cross it twice.
bool Cerchio(PuntoR centro, double raggio, CerchioCritico& c) {
    const LPointR estremi = Pendio.Superfici[0].IntersezioniCerchio(::Cerchio(centro, raggio), 0);
    if (estremi.count < 2) return false;
    c.tipo = 0;
    c.centro = centro;
    c.raggio = raggio;
    c.inFalda = 1;
    const double x0 = estremi.MinimoX(0), x1 = estremi.MassimoX(0);
    c.estremoIniziale = PuntoR(x0, Pendio.QuotaSuperficie(0, x0));
    c.estremoFinale = PuntoR(x1, Pendio.QuotaSuperficie(0, x1));
    return x1 - x0 > 1.0;
}

void Contatori(benchmark::State& state, double strisce, double superfici) {
    using C = benchmark::Counter;
    state.counters["per_striscia"] = C(strisce, C::kIsIterationInvariantRate | C::kInvert);
    state.counters["per_superficie"] = C(superfici, C::kIsIterationInvariantRate | C::kInvert);
    state.counters["strisce"] = strisce;
}

// A search of 20 x 20 centres over the slope (from (30, 45), 1 m apart),
// each circle reaching 2 m below the toe's level, 20 slices: every circle
// leaves the flat ground before the toe and comes out on the slope face or
// the crest.
void BM_StrisceRicerca(benchmark::State& state) {
    Corsa corsa(20);
    std::vector<CerchioCritico> cerchi;
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j) {
            const PuntoR centro(30.0 + j, 45.0 + i);
            CerchioCritico c;
            if (Cerchio(centro, centro.y - 18.0, c)) cerchi.push_back(c);
        }
    double strisce = 0;
    int affettate = 0;
    for (CerchioCritico& c : cerchi)
        if (CreaStrisce(c, corsa.spazio, corsa.dati)) {
            strisce += corsa.spazio.NumeroStrisce;
            ++affettate;
        }
    for (auto _ : state)
        for (CerchioCritico& c : cerchi) benchmark::DoNotOptimize(CreaStrisce(c, corsa.spazio, corsa.dati));
    Contatori(state, strisce, static_cast<double>(cerchi.size()));
    state.counters["cerchi"] = static_cast<double>(cerchi.size());
    state.counters["affettati"] = affettate;
}
BENCHMARK(BM_StrisceRicerca)->Unit(benchmark::kMillisecond);

// One circle through the slope face into the lower stratum, 40 slices.
void BM_StrisceCerchio40(benchmark::State& state) {
    Corsa corsa(40);
    CerchioCritico c;
    Cerchio(PuntoR(45, 55), 42, c);
    CreaStrisce(c, corsa.spazio, corsa.dati);
    const double strisce = corsa.spazio.NumeroStrisce;
    for (auto _ : state) benchmark::DoNotOptimize(CreaStrisce(c, corsa.spazio, corsa.dati));
    Contatori(state, strisce, 1);
}
BENCHMARK(BM_StrisceCerchio40)->Unit(benchmark::kMicrosecond);

// The default search of a new project on the shared project, as a run makes
// it: the surfaces generated (20 x 20 centres from (20, 20), 2 m apart,
// radius 30), the description prepared once, every surface sliced into 20
// slices with the water table taking part.
void BM_RicercaPredefinita(benchmark::State& state) {
    ProgettoEsempio progetto;
    const RecordOpzioniAnalisi opzioni = OpzioniAnalisi;
    const RecordOpzioniCalcolo calcolo = OpzioniCalcolo;
    const RecordCondizioniEsclusione esclusione = CondizioniEsclusione;
    const int falda = PresenzaFalda;
    InizializzaOpzioniAnalisi(OpzioniAnalisi);
    InizializzaOpzioniCalcolo(OpzioniCalcolo);
    InizializzaCondizioniEsclusione(CondizioniEsclusione);
    Pendio.ClassificaStratiFalda(1);
    PresenzaFalda = 1;
    SpazioStrisce spazio;
    double strisce = 0.0, superfici = 0.0;
    for (auto _ : state) {
        AnalisiPendio analisi(1);
        IndividuaSuperfici(analisi);
        DatiStrisce dati;
        dati.Prepara();
        const int n = IntestazioneRisultati.NumeroSuperfici;
        strisce = 0.0;
        for (int i = 0; SuperficiAnalizzate && i < n; ++i) {
            CerchioCritico& c = SuperficiAnalizzate[i];
            c.inFalda = 1;
            if (CreaStrisce(c, spazio, dati)) strisce += spazio.NumeroStrisce;
        }
        superfici = n;
        analisi.Completa = 0;  // no result windows to tell
    }
    Contatori(state, strisce, superfici);
    state.counters["superfici"] = superfici;
    LiberaSuperficiRisultato();
    IntestazioneRisultati = RecordIntestazioneRisultati{};
    OpzioniAnalisi = opzioni;
    OpzioniCalcolo = calcolo;
    CondizioniEsclusione = esclusione;
    PresenzaFalda = falda;
    ProfiloLavoro.Svuota();
}
BENCHMARK(BM_RicercaPredefinita)->Unit(benchmark::kMillisecond);

}  // namespace
