// The calculation report of an analysed project on one core: 6000 surfaces
// listed in the table layout and 10 of them detailed (slices and forces
// recomputed), without figures. Target: under 2 s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Analisi.h"
#include "Dati.h"
#include "Gestionerelazione.h"
#include "ProgettoEsempio.h"
#include "Relazionevorn.h"
#include "U_frel.h"
#include "Ze_metodi.h"
#include "Ze_parallelo.h"

namespace {

constexpr int LISTATE = 6000;
constexpr int DETTAGLIATE = 10;

struct ProgettoAnalizzato {
    ProgettoEsempio progetto;
    std::string percorso;
    ProgettoAnalizzato() {
        ThreadAnalisi = 1;
        // 20 x 20 centres, 16 radii each.
        ImpostaRicercaMaglia(PuntoR(36, 46), 1.0, 20, 20, 1, 16);
        OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
        {
            AnalisiPendio analisi(1);
            analisi.NumeroConfermato = 1;
            analisi.AnalizzaSuperfici();
        }
        for (int32_t& m : MetodiStampa) m = 0;
        for (int32_t& m : MetodiDettaglio) m = 0;
        MetodiStampa[METODO_BISHOP] = MetodiDettaglio[METODO_BISHOP] = 1;
        cRelazione& r = Relazione;
        r.StampaDisegni = 0;
        r.ModoSuperfici = 1;
        r.ModoDettagli = 2;
        r.SuperficiStampa.Svuota();
        r.SuperficiDettaglio.Svuota();
        const int n = IntestazioneRisultati.NumeroSuperfici;
        for (int i = 0; i < n; ++i) {
            r.SuperficiStampa.Aggiungi(i < LISTATE ? 1 : 0);
            r.SuperficiDettaglio.Aggiungi(i % (n / DETTAGLIATE) == 0 && i / (n / DETTAGLIATE) < DETTAGLIATE ? 1 : 0);
        }
        SelezioniRelazioneFatte();
        OpzFormato = cOpzFormato();
        OpzFormato.CaricaPredefiniti();
        OpzFormato.FormatoColonne = 1;
        percorso = (std::filesystem::temp_directory_path() / "bench_relazione.rtf").string();
    }
    ~ProgettoAnalizzato() { std::filesystem::remove(percorso); }
};

void BM_RelazioneSeimilaSuperfici(benchmark::State& state) {
    static ProgettoAnalizzato p;
    if (IntestazioneRisultati.NumeroSuperfici < LISTATE) {
        state.SkipWithError("the search gave fewer than 6000 surfaces");
        return;
    }
    size_t byte = 0;
    for (auto _ : state) {
        bool ok = false;
        RelazioneVorn r(&ok, p.percorso, "Vorn", false, 0);
        if (!ok || !r.Scrivi()) state.SkipWithError("report not written");
        byte = r.Contenuto().size();
    }
    state.counters["superfici"] = IntestazioneRisultati.NumeroSuperfici;
    state.counters["MB"] = static_cast<double>(byte) / 1e6;
}
BENCHMARK(BM_RelazioneSeimilaSuperfici)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
