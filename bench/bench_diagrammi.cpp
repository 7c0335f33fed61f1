// The diagram views of the results window at 1280 x 800 on the sample
// project after its grid search, one core: a full render of views 6, 8, 9,
// 10 and 11 (target: under one frame, 16 ms); and the intervention page of
// the slice window with the usage bars on, over 100,000 analysed surfaces,
// once the bars are kept (target: 16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "ApplicazioneQt.h"
#include <cmath>
#include <cstdlib>

#include "Analisi.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "StatoProgettoTest.h"
#include "U_accelerogrammavorn.h"
#include "U_cerchiorott.h"
#include "U_diagrammafs.h"
#include "U_disegnodiagrammi.h"
#include "U_frmgrafica.h"
#include "U_frmgrphstriscia2.h"
#include "U_intervento.h"
#include "U_paratia.h"
#include "U_parametri.h"
#include "U_pendio.h"
#include "U_strisce.h"
#include "Ze_metodi.h"
#include "Ze_parallelo.h"

namespace {

void Analisi() {
    ImpostaRicercaMaglia(PuntoR(36, 46), 3.0, 6, 22, 3, 4);
    OpzioniAnalisi.StrisceANumero = 1;
    OpzioniAnalisi.NumeroStrisce = 60;
    OpzioniCalcolo.CalcoloSismico = 0;
    OpzioniAnalisi.MetodoCorrente = METODO_JANBU;
    ThreadAnalisi = 1;
    AnalisiPendio analisi(1);
    analisi.AnalizzaSuperfici();
    SuperficieCorrente = 0;
}

void Accelerogrammi2() {
    Accelerogrammi = static_cast<Accelerogramma*>(std::calloc(2, sizeof(Accelerogramma)));
    ContatoriLavoro.NumeroAccelerogrammi = 2;
    for (int m = 0; m < 2; ++m) {
        std::vector<PuntoR> c;
        for (int k = 0; k <= 2000; ++k) c.emplace_back(0.01 * k, (m + 1) * std::sin(0.05 * k));
        RiempiAccelerogramma(Accelerogrammi[m], "acc", static_cast<int>(c.size()), c.data());
    }
}

void BM_VistaDiagrammi(benchmark::State& state) {
    AssicuraApplicazione();
    ProgettoEsempio esempio;
    ScalaDisegno = 100;
    Analisi();
    Accelerogrammi2();
    const int vista = static_cast<int>(state.range(0));
    {
        TfrmGrafica w;
        w.resize(1280, 800);
        w.show();
        QCoreApplication::processEvents();
        // The curve of the view (its computation is not measured here).
        if (vista == VISTA_SENSITIVITA) {
            TipoDiagrammaFS = 3;
            CurvaSensitivita(0, 3);
        } else if (vista == VISTA_LIVELLI_FALDA) {
            TipoDiagrammaFS = 2;
            CurvaSensitivita(0, 2);
        } else if (vista == VISTA_POSIZIONI_INTERVENTI) {
            const CerchioCritico& c = SuperficiAnalizzate[0];
            const double x = (c.estremoIniziale.x + c.estremoFinale.x) / 2;
            Pendio.AggiungiIntervento(0, new cParatia(PuntoR(x, Pendio.QuotaProfiloIntervento(PuntoR(x, 0)))));
            TipoDiagrammaFS = 4;
            if (!CurvaSensitivita(0, 4)) state.SkipWithError("no curve of positions");
        }
        if (vista == VISTA_ACCELEROGRAMMI) {
            w.CalcolaSpostamenti();
            RiquadriVistaAccelerogrammi.Ricostruisci = true;
        }
        w.Stato.Vista = vista;
        w.CalcolaEstensioneVista();
        w.Ridisegna();
        w.repaint();
        for (auto _ : state) {
            w.Ridisegna();
            w.repaint();
        }
        state.counters["render"] = w.RenderEseguiti();
    }
    for (int k = 0; k < 2; ++k) AzzeraAccelerogramma(Accelerogrammi[k]);
    std::free(Accelerogrammi);
    Accelerogrammi = nullptr;
    ContatoriLavoro.NumeroAccelerogrammi = 0;
    RilasciaRisultatiAnalisi();
}
BENCHMARK(BM_VistaDiagrammi)
    ->Arg(VISTA_FORZE)
    ->Arg(VISTA_SENSITIVITA)
    ->Arg(VISTA_ACCELEROGRAMMI)
    ->Arg(VISTA_LIVELLI_FALDA)
    ->Arg(VISTA_POSIZIONI_INTERVENTI)
    ->Unit(benchmark::kMillisecond);

// 100,000 analysed surfaces, every tenth using a sheet-pile wall: the page
// with the usage bars, after the first paint has kept them.
void BM_PaginaImpegno100000(benchmark::State& state) {
    AssicuraApplicazione();
    ProgettoEsempio esempio;
    ScalaDisegno = 100;
    Analisi();
    const CerchioCritico modello = SuperficiAnalizzate[0];
    const double x = 0.5 * (modello.estremoIniziale.x + modello.estremoFinale.x);
    auto* paratia = new cParatia(PuntoR(x, Pendio.QuotaProfiloIntervento(PuntoR(x, 0))));
    paratia->ModoResistenza = RES_COSTANTE;
    paratia->ResistenzaUtente = 10000;
    Pendio.AggiungiIntervento(0, paratia);
    LiberaStrisce();
    LiberaSuperficiRisultato();
    constexpr int N = 100000;
    SuperficiAnalizzate.Ridimensiona(N);
    const int m = OpzioniAnalisi.MetodoCorrente;
    MetodoDettaglio = m;
    for (int i = 0; i < N; ++i) {
        CerchioCritico& c = SuperficiAnalizzate[i];
        c.centro = modello.centro;
        c.raggio = modello.raggio + (i % 10 == 0 ? 0.001 * (i % 1000) : 0.0);
        c.estremoIniziale = modello.estremoIniziale;
        c.estremoFinale = modello.estremoFinale;
        c.tipo = modello.tipo;
        c.numeroElementi = 1;
        c.numeroPuntiInterventi = 3;
        c.AllocaElementi();
        c.elementi[m][0].ascissa = i % 10 == 0 ? x : x + 1.0;
        c.elementi[m][0].forza = 5000;
        c.elementi[m][0].utilizzo = 0.5;
    }
    SuperficieCorrente = 0;
    for (int k = 0; k < Pendio.NumeroInterventi; ++k)
        if (Pendio.Interventi[k] == paratia) InterventoCorrente = k;
    StrisciaCorrente = -1;
    {
        TfrmGrphStriscia2 f(nullptr);
        f.resize(900, 600);
        f.show();
        QCoreApplication::processEvents();
        f.Aggiorna();
        f.StatoInt.MostraImpegno = 1;
        f.repaint();  // computes and keeps the bars
        const size_t barre = f.StatoInt.Impegno.Angoli.size() / 2;
        for (auto _ : state) f.repaint();
        state.counters["barre"] = static_cast<double>(barre);
    }
    InterventoCorrente = -1;
    RilasciaRisultatiAnalisi();
}
BENCHMARK(BM_PaginaImpegno100000)->Unit(benchmark::kMillisecond);

}  // namespace
