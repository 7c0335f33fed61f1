// The result tables on 100,000 analysed surfaces, on one core:
// - opening the analysed-surfaces table or the surfaces-by-method table
//   (list, rows and the first page painted), and re-filtering either, under
//   100 ms;
// - a page of scrolling (the next page of rows painted) under 16 ms;
// - sort + filter + per-method summaries of the results under 200 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "ApplicazioneQt.h"
#include <QScrollBar>

#include "Dati.h"
#include "Radiog.h"
#include "U_cerchiorott.h"
#include "U_comandirisultati.h"
#include "U_frmcerchi.h"
#include "U_frmriassunto.h"
#include "U_ricalcolo.h"
#include "Ze_metodi.h"
#include "Ze_parallelo.h"
#include "Zegrid.h"

namespace {

constexpr int N = 100000;

// N circles and generic surfaces, computed with two methods, of varied
// geometry and factors (a fixed pseudo-random sequence).
struct Superfici {
    Superfici() {
        AssicuraApplicazione();
        ThreadAnalisi = 1;
        SuperficiAnalizzate.Ridimensiona(N);
        ContatoriLavoro.RisultatiPresenti = 1;
        for (int32_t& m : MetodiAnalizzati) m = 0;
        MetodiAnalizzati[METODO_BISHOP] = MetodiAnalizzati[METODO_SPENCER] = 1;
        OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
        uint32_t s = 12345;
        auto caso = [&s] {
            s = s * 1664525u + 1013904223u;
            return (s >> 8) / double(1u << 24);
        };
        for (int i = 0; i < N; ++i) {
            CerchioCritico& c = SuperficiAnalizzate[i];
            c.tipo = i % 7 == 0 ? 1 : 0;
            c.centro = PuntoR(20 + 40 * caso(), 40 + 20 * caso());
            c.raggio = 15 + 20 * caso();
            c.estremoIniziale = PuntoR(10 + 20 * caso(), 20);
            c.estremoFinale = PuntoR(50 + 30 * caso(), 35);
            c.area = 50 + 500 * caso();
            c.caso = i % 2;
            c.sisma = i % 3 == 0 ? 1 : 0;
            c.gruppo = i / 4;
            c.indice = i;
            c.colonneFS = 1;
            c.AllocaRisultati();
            for (int m : {METODO_BISHOP, METODO_SPENCER}) {
                c.stato[m] = i % 50 == 0 ? 103 : 1;
                c.fs[m][0] = 0.8 + 2.0 * caso();
            }
        }
        FiltroSuperficiAnalizzate = RecordFiltroSuperfici();
        FiltroSuperficiAnalizzate.FiltraCoefficiente = 1;
        FiltroSuperficiAnalizzate.CoefficienteMin = 1.0;
        FiltroSuperficiAnalizzate.CoefficienteMax = 2.0;
        FiltroSuperficiAnalizzate.FiltroAttivo = 1;
        MarcaSuperficiFiltrate();
    }
    ~Superfici() {
        ChiudiFinestreRisultati();
        LiberaSuperficiRisultato();
        ContatoriLavoro.RisultatiPresenti = 0;
        FiltroSuperficiAnalizzate = RecordFiltroSuperfici();
    }
};

// Counts the cells the grid asks for (a page really painted).
int64_t* ContaCelle(ZeGrid* g) {
    static int64_t n = 0;
    n = 0;
    auto caricata = g->OnCellLoaded;
    g->OnCellLoaded = [caricata](ZeGrid* z, int c, int r, QVariant& v) {
        ++n;
        caricata(z, c, r, v);
    };
    return &n;
}

// One page down per iteration (back to the top at the end), each painted.
void ScorriPagine(benchmark::State& state, ZeGrid* g) {
    QScrollBar* b = g->verticalScrollBar();
    const int64_t* celle = ContaCelle(g);
    for (auto _ : state) {
        int v = b->value() + b->pageStep();
        if (v > b->maximum()) v = 0;
        b->setValue(v);
        g->viewport()->repaint();
    }
    if (*celle == 0) state.SkipWithError("no cell was painted");
    state.counters["celle_per_pagina"] = static_cast<double>(*celle) / static_cast<double>(state.iterations());
}

void BM_AperturaTabellaSuperfici(benchmark::State& state) {
    Superfici s;
    for (auto _ : state) {
        auto* t = new TfrmCerchi(nullptr, 0, -1);
        frmCerchi = t;
        t->resize(900, 600);
        t->show();
        QCoreApplication::processEvents();
        t->repaint();
        benchmark::DoNotOptimize(t->ElencoSuperfici.size());
        delete t;
    }
}
BENCHMARK(BM_AperturaTabellaSuperfici)->Unit(benchmark::kMillisecond);

void BM_FiltroTabellaSuperfici(benchmark::State& state) {
    Superfici s;
    auto* t = new TfrmCerchi(nullptr, 0, -1);
    frmCerchi = t;
    t->resize(900, 600);
    t->show();
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        // "Circolare" and "Nessuno" in turn: the list rebuilt and repainted.
        t->RadioGroup1->ClickVoce(i++ % 2);
        t->repaint();
    }
    state.counters["righe"] = static_cast<double>(t->ElencoSuperfici.size());
}
BENCHMARK(BM_FiltroTabellaSuperfici)->Unit(benchmark::kMillisecond);

void BM_PaginaTabellaSuperfici(benchmark::State& state) {
    Superfici s;
    auto* t = new TfrmCerchi(nullptr, 0, -1);
    frmCerchi = t;
    t->resize(900, 600);
    t->show();
    QCoreApplication::processEvents();
    t->repaint();
    ScorriPagine(state, t->ZeGrid1);
}
BENCHMARK(BM_PaginaTabellaSuperfici)->Unit(benchmark::kMillisecond);

void BM_AperturaTabellaMetodi(benchmark::State& state) {
    Superfici s;
    for (auto _ : state) {
        auto* t = new TfrmDettagliSuperfici(nullptr);
        frmDettagliSuperfici = t;
        t->resize(760, 600);
        t->show();
        QCoreApplication::processEvents();
        t->repaint();
        delete t;
    }
}
BENCHMARK(BM_AperturaTabellaMetodi)->Unit(benchmark::kMillisecond);

void BM_FiltroTabellaMetodi(benchmark::State& state) {
    Superfici s;
    auto* t = new TfrmDettagliSuperfici(nullptr);
    frmDettagliSuperfici = t;
    t->resize(760, 600);
    t->show();
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        // The filter on and off: the rows follow, the page is repainted.
        FiltroSuperficiAnalizzate.FiltroAttivo = i++ % 2;
        MarcaSuperficiFiltrate();
        t->Aggiorna();
        t->repaint();
    }
    FiltroSuperficiAnalizzate.FiltroAttivo = 1;
}
BENCHMARK(BM_FiltroTabellaMetodi)->Unit(benchmark::kMillisecond);

void BM_PaginaTabellaMetodi(benchmark::State& state) {
    Superfici s;
    auto* t = new TfrmDettagliSuperfici(nullptr);
    frmDettagliSuperfici = t;
    t->resize(760, 600);
    t->show();
    QCoreApplication::processEvents();
    t->repaint();
    ScorriPagine(state, t->ZeGrid1);
}
BENCHMARK(BM_PaginaTabellaMetodi)->Unit(benchmark::kMillisecond);

// The sort key and direction of round i (then the next round): a different
// key each time, so that no sort starts from its own order.
void AltroOrdine(int& i) {
    OpzioniAnalisi.CriterioRiordino = (i % 3 == 0) ? 0 : (i % 3 == 1) ? 2 : 4;
    OpzioniAnalisi.RiordinoCrescente = i % 2;
    ++i;
}

void BM_OrdinaFiltraRiepiloghi(benchmark::State& state) {
    Superfici s;
    OpzioniAnalisi.RiordinoSuperfici = 1;
    int i = 0;
    for (auto _ : state) {
        AltroOrdine(i);
        OrdinaSuperfici();
        MarcaSuperficiFiltrate();
        AggiornaRiepiloghiMetodi();
    }
}
BENCHMARK(BM_OrdinaFiltraRiepiloghi)->Unit(benchmark::kMillisecond);

void BM_Ordina(benchmark::State& state) {
    Superfici s;
    OpzioniAnalisi.RiordinoSuperfici = 1;
    int i = 0;
    for (auto _ : state) {
        AltroOrdine(i);
        OrdinaSuperfici();
    }
}
BENCHMARK(BM_Ordina)->Unit(benchmark::kMillisecond);
void BM_Filtra(benchmark::State& state) {
    Superfici s;
    for (auto _ : state) MarcaSuperficiFiltrate();
}
BENCHMARK(BM_Filtra)->Unit(benchmark::kMillisecond);
void BM_Riepiloghi(benchmark::State& state) {
    Superfici s;
    for (auto _ : state) AggiornaRiepiloghiMetodi();
}
BENCHMARK(BM_Riepiloghi)->Unit(benchmark::kMillisecond);

}  // namespace
