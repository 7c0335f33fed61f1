// The Newmark displacement of one analysed surface under a 20 s
// accelerogram sampled every 0.01 s (2001 samples): the slicing of the
// surface, the search of its critical acceleration with the method's safety
// factor, the double integration and the result record with its history.
// Also the integration alone, to tell the two apart.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Dati.h"
#include "U_accelerogrammavorn.h"
#include "U_spostamento.h"
#include "Ze_metodi.h"
#include "../tests/analysis/test_metodi_problemi.h"

namespace {

constexpr int Campioni = 2001;
constexpr double Passo = 0.01;

// A decaying two-tone shaking of 0.6 g at its peak.
double Scossa(double t) {
    return 0.6 * AccelerazioneGravita * std::exp(-0.15 * t) *
           (0.7 * std::sin(2.0 * 3.14159265358979 * 1.7 * t) + 0.3 * std::sin(2.0 * 3.14159265358979 * 4.1 * t));
}

void BM_SpostamentoSuperficie(benchmark::State& state, int metodo) {
    problemi::Problema problema;
    problemi::FredlundKrahn();
    OpzioniAnalisi.MetodoCorrente = metodo;
    OpzioniAnalisi.StrisceANumero = 1;
    OpzioniAnalisi.NumeroStrisce = 40;
    const auto [valle, monte] = problemi::EstremiCerchio(problemi::CENTRO_FK, problemi::RAGGIO_FK);
    SuperficiAnalizzate.Ridimensiona(1);
    CerchioCritico& rec = SuperficiAnalizzate[0];
    rec.centro = problemi::CENTRO_FK;
    rec.raggio = problemi::RAGGIO_FK;
    rec.estremoIniziale = valle;
    rec.estremoFinale = monte;
    rec.colonneFS = 1;
    rec.AllocaRisultati();
    AllocaAccelerogrammi(1);
    ContatoriLavoro.NumeroAccelerogrammi = 1;
    Accelerogramma& a = Accelerogrammi[0];
    a.NumeroValori = Campioni;
    a.Tempi = static_cast<double*>(std::calloc(Campioni, sizeof(double)));
    a.Valori = static_cast<CampioneAccelerogramma*>(std::calloc(Campioni, sizeof(CampioneAccelerogramma)));
    for (int k = 0; k < Campioni; ++k) {
        a.Tempi[k] = k * Passo;
        a.Valori[k].Serie[0] = Scossa(k * Passo);
    }
    double u = 0.0, kc = 0.0;
    for (auto _ : state) {
        RisultatoSpostamenti* r = CalcolaSpostamento(0);
        u = r->UMassimo;
        kc = r->AccelerazioneCritica;
        delete r;
    }
    state.counters["Kc"] = kc;
    state.counters["U"] = u;
    LiberaAccelerogrammi();
    ContatoriLavoro.NumeroAccelerogrammi = 0;
    LiberaSuperficiRisultato();
}

void BM_SpostamentoBell(benchmark::State& state) { BM_SpostamentoSuperficie(state, METODO_BELL); }
void BM_SpostamentoSarma(benchmark::State& state) { BM_SpostamentoSuperficie(state, METODO_SARMA); }
void BM_SpostamentoSpencer(benchmark::State& state) { BM_SpostamentoSuperficie(state, METODO_SPENCER); }

void BM_IntegrazioneNewmark(benchmark::State& state) {
    std::vector<double> t(Campioni), acc(Campioni);
    for (int k = 0; k < Campioni; ++k) {
        t[k] = k * Passo;
        acc[k] = Scossa(k * Passo);
    }
    double u = 0.0;
    for (auto _ : state) {
        u = SpostamentoNewmark(t.data(), acc.data(), 1, Campioni, 0.2 * AccelerazioneGravita, nullptr, nullptr);
        benchmark::DoNotOptimize(u);
    }
    state.counters["U"] = u;
}

}  // namespace

BENCHMARK(BM_SpostamentoBell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpostamentoSarma)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpostamentoSpencer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IntegrazioneNewmark)->Unit(benchmark::kMicrosecond);
