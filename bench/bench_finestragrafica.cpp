// The graphical results window at 1280 x 800 on the sample project after its
// grid search, on one core:
// - a repaint that only moves an overlay (the soil legend dragged by the
//   mouse over the last full render) must stay under one frame (16 ms);
// - choosing the current surface (sliced again into 60 slices, its safety
//   factor computed in detail, the extremes scanned) under 20 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "ApplicazioneQt.h"
#include <QMouseEvent>

#include "Analisi.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "StatoProgettoTest.h"
#include "U_frmgrafica.h"
#include "U_strisce.h"

namespace {

// The sample's analysis: a grid of 6 x 6 centres with 4 radii, one thread,
// slices of the number given.
void Analisi(int strisce) {
    ImpostaRicercaMaglia(PuntoR(36, 46), 3.0, 6, 22, 3, 4);
    OpzioniAnalisi.StrisceANumero = 1;
    OpzioniAnalisi.NumeroStrisce = strisce;
    OpzioniCalcolo.CalcoloSismico = 0;
    ThreadAnalisi = 1;
    AnalisiPendio analisi(1);
    analisi.AnalizzaSuperfici();
}

void BM_RidisegnoSovrapposizione(benchmark::State& state) {
    AssicuraApplicazione();
    ProgettoEsempio esempio;
    ScalaDisegno = 100;
    Analisi(20);
    {
        TfrmGrafica w;
        w.resize(1280, 800);
        w.show();
        QCoreApplication::processEvents();
        OpzioniGriglia.LegendaTerreno = 1;
        w.Ridisegna();
        w.repaint();
        if (w.RenderEseguiti() == 0) state.SkipWithError("the window was never painted");
        const TRect r = OpzioniGriglia.RiquadroLegenda;
        Mappatura m;
        w.ImpostaMappatura(m);
        const TPoint c = m.LogicoADispositivo(TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        QMouseEvent giu(QEvent::MouseButtonPress, QPointF(c.x, c.y), QPointF(c.x, c.y), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &giu);
        const int render = w.RenderEseguiti();
        int passo = 0;
        for (auto _ : state) {
            const QPointF p(c.x + (passo++ % 200), c.y + 10);
            QMouseEvent muovi(QEvent::MouseMove, p, p, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&w, &muovi);
            w.repaint();
        }
        if (w.RenderEseguiti() != render) state.SkipWithError("an overlay repaint rendered the view again");
        // What a full render costs, for comparison.
        state.counters["render_pieni"] = w.RenderEseguiti();
    }
    RilasciaRisultatiAnalisi();
}
BENCHMARK(BM_RidisegnoSovrapposizione)->Unit(benchmark::kMillisecond);

void BM_SelezionaSuperficie60Strisce(benchmark::State& state) {
    AssicuraApplicazione();
    ProgettoEsempio esempio;
    ScalaDisegno = 100;
    Analisi(60);
    {
        TfrmGrafica w;
        w.resize(1280, 800);
        const int n = IntestazioneRisultati.NumeroSuperfici;
        int i = 0;
        for (auto _ : state) {
            w.SelezionaSuperficie(i);
            i = (i + 1) % n;
        }
        if (NumeroStrisceCorrenti < 55) state.SkipWithError("the surfaces are not cut into about 60 slices");
        state.counters["strisce"] = NumeroStrisceCorrenti;
    }
    RilasciaRisultatiAnalisi();
}
BENCHMARK(BM_SelezionaSuperficie60Strisce)->Unit(benchmark::kMillisecond);

}  // namespace
