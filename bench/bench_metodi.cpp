// Surfaces per second of the safety-factor routine on ACADS 1(a) circles cut
// into 40 slices by the program's slicing: the solver alone (CalcolaFS on
// slices made beforehand), slicing plus solver, and the solver with an
// anchor and a pile row on the face (their columns of the FS row filled).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "../tests/analysis/test_metodi_problemi.h"
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_strisce.h"
#include "U_tirante.h"
#include "Ze_metodi.h"

using namespace problemi;

namespace {

constexpr int NUMERO_CERCHI = 16;

// Circles around the critical one of ACADS 1(a): centres moved on a small
// grid, radii through the toe region.
void Cerchio(int k, PuntoR* centro, double* raggio) {
    *centro = PuntoR(CENTRO_ACADS1A.x + (k % 4 - 1.5) * 1.0, CENTRO_ACADS1A.y + (k / 4 - 1.5) * 1.0);
    *raggio = RAGGIO_ACADS1A + (k % 4 - 1.5) * 0.5 + (k / 4 - 1.5) * 1.0;
}

struct Insieme {
    Problema problema;
    std::vector<std::vector<cStriscia>> strisce;

    Insieme() {
        ACADS1a();
        LiberaSuperficiRisultato();
        SuperficiAnalizzate.Ridimensiona(NUMERO_CERCHI);
        for (int k = 0; k < NUMERO_CERCHI; ++k) {
            PuntoR c;
            double r;
            Cerchio(k, &c, &r);
            strisce.push_back(AffettaCerchio(SuperficiAnalizzate[k], c, r, 40));
        }
    }
    ~Insieme() {
        StrisceCorrenti = nullptr;
        NumeroStrisceCorrenti = 0;
        LiberaSuperficiRisultato();
    }
};

void Solutore(benchmark::State& state) {
    const int metodo = static_cast<int>(state.range(0));
    Insieme insieme;
    int k = 0;
    for (auto _ : state) {
        StrisceCorrenti = insieme.strisce[k].data();
        NumeroStrisceCorrenti = static_cast<int>(insieme.strisce[k].size());
        CalcolaFS(k, metodo, 0, 0);
        benchmark::DoNotOptimize(SuperficiAnalizzate[k].fs[metodo][0]);
        if (SuperficiAnalizzate[k].stato[metodo] != 1) state.SkipWithError("surface not computed");
        k = (k + 1) % NUMERO_CERCHI;
    }
    state.SetLabel(NomiMetodi[metodo]);
    state.counters["superfici/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}

// As the analysis loop does it: the run's slicing description prepared
// once, then each surface sliced into the current slices and computed.
void AffettaECalcola(benchmark::State& state) {
    const int metodo = static_cast<int>(state.range(0));
    Insieme insieme;
    OpzioniAnalisi.MetodoCorrente = metodo;
    PreparaStrisce();
    int k = 0;
    for (auto _ : state) {
        if (!CreaStrisce(k)) state.SkipWithError("surface not sliced");
        CalcolaFS(k, metodo, 0, 0);
        benchmark::DoNotOptimize(SuperficiAnalizzate[k].fs[metodo][0]);
        k = (k + 1) % NUMERO_CERCHI;
    }
    RilasciaStrisce();
    state.SetLabel(NomiMetodi[metodo]);
    state.counters["superfici/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}

// An anchor at x 38 and a pile row at x 42 on the face, acting as
// inter-slice forces (0) or as shear strength (1): three solves per surface
// and method (without, up to the first point, with both).
void ConInterventi(benchmark::State& state) {
    const int metodo = static_cast<int>(state.range(0));
    Problema problema;
    ACADS1a();
    OpzioniAnalisi.InfluenzaInterventi = static_cast<int>(state.range(1));
    auto* tirante = new cTirante(PuntoR(38, 29));
    tirante->Inclinazione = 20.0;
    tirante->Lunghezza = 25.0;
    tirante->Tiro = 6000.0;
    tirante->CostruisciSagoma();
    Pendio.AggiungiIntervento(0, tirante);
    auto* pali = new cParatia(PuntoR(42, 31));
    pali->Lunghezza = 15.0;
    pali->ModoResistenza = RES_COSTANTE;
    pali->ResistenzaUtente = 2000.0;
    Pendio.AggiungiIntervento(0, pali);
    std::vector<CerchioCritico> rec(NUMERO_CERCHI);
    std::vector<std::vector<cStriscia>> strisce;
    for (int k = 0; k < NUMERO_CERCHI; ++k) {
        PuntoR c;
        double r;
        Cerchio(k, &c, &r);
        rec[k].numeroInterventi = 2;
        strisce.push_back(AffettaCerchio(rec[k], c, r, 40));
        rec[k].colonneFS = 5;
        rec[k].AllocaRisultati();
    }
    LavoroMetodi lavoro;
    int k = 0;
    for (auto _ : state) {
        CalcolaFSStrisce(rec[k], strisce[k].data(), static_cast<int>(strisce[k].size()), SpinteAcquaEstremi{}, metodo,
                         0, 0.0, lavoro);
        benchmark::DoNotOptimize(rec[k].fs[metodo][0]);
        if (rec[k].stato[metodo] != 1) state.SkipWithError("surface not computed");
        k = (k + 1) % NUMERO_CERCHI;
    }
    state.SetLabel(NomiMetodi[metodo]);
    state.counters["superfici/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}

// One surface of ACADS 1(a) cut into up to the most slices the slicing
// takes (MASSIMO_STRISCE): the time per surface is the longest a stop waits
// in the analysis loop, which polls between surfaces; it grows linearly
// with the slices for every method (Janbu complete included).
void MoltiStrisce(benchmark::State& state) {
    const int metodo = static_cast<int>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    Insieme insieme;
    PuntoR c;
    double r;
    Cerchio(5, &c, &r);
    std::vector<cStriscia> strisce = AffettaCerchio(SuperficiAnalizzate[0], c, r, n);
    if (strisce.empty()) state.SkipWithError("surface not sliced");
    for (auto _ : state) {
        StrisceCorrenti = strisce.data();
        NumeroStrisceCorrenti = static_cast<int>(strisce.size());
        SuperficiAnalizzate[0].stato[metodo] = 0;
        CalcolaFS(0, metodo, 0, 0);
        benchmark::DoNotOptimize(SuperficiAnalizzate[0].fs[metodo][0]);
    }
    state.SetLabel(std::string(NomiMetodi[metodo]) + ", " + std::to_string(strisce.size()) + " strisce");
}

// The same surfaces sliced by the run's slicing (the workspace of one
// worker) and computed: the whole time of one surface at up to the cap.
void AffettaMolteStrisce(benchmark::State& state) {
    const int metodo = static_cast<int>(state.range(0));
    Insieme insieme;
    DatiStrisce d;
    d.Prepara();
    d.StrisceANumero = 1;
    d.NumeroStrisce = static_cast<int>(state.range(1));
    d.Metodo = metodo;
    SpazioStrisce ws;
    LavoroMetodi lavoro;
    CerchioCritico& rec = SuperficiAnalizzate[5];
    rec.colonneFS = 1;
    rec.AllocaRisultati();
    for (auto _ : state) {
        rec.stato[metodo] = 0;
        if (!CreaStrisce(rec, ws, d)) state.SkipWithError("surface not sliced");
        CalcolaFSStrisce(rec, ws.Strisce, ws.NumeroStrisce, ws.Spinte, metodo, 0, 0.0, lavoro, nullptr);
        benchmark::DoNotOptimize(rec.fs[metodo][0]);
    }
    state.SetLabel(std::string(NomiMetodi[metodo]) + ", " + std::to_string(ws.NumeroStrisce) + " strisce");
}

}  // namespace

BENCHMARK(Solutore)->DenseRange(0, 3)->Arg(5)->Arg(6)->Arg(9);
BENCHMARK(AffettaMolteStrisce)->ArgsProduct({{3, 5}, {1000, 9000}})->Unit(benchmark::kMillisecond);
BENCHMARK(MoltiStrisce)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {1000, 3000, 9000}})->Unit(benchmark::kMillisecond);
BENCHMARK(AffettaECalcola)->Arg(1)->Arg(6);
BENCHMARK(ConInterventi)->Args({6, 0})->Args({6, 1})->Args({5, 1})->Args({4, 1});
