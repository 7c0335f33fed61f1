// "Ricalcolo" stopped as the user stops it, with the stop button of the
// interruption window, and asked again through its dialog: the stop leaves
// the surfaces in their order and the method shown so far current with its
// critical surface; the summary says the new method was stopped, with the
// surfaces it computed out of all of them, and the dialog offers it again;
// chosen, it computes the rest and the mark goes.
//
// No time is measured: the stop is pressed at the work's first pass through
// the events, which comes after its first round of surfaces.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../analysis/test_analisi_esempio.h"
#include "ApplicazioneProva.h"
#include "AvanzamentoRegistrato.h"
#include "Dati.h"
#include "FinestraInterruzioneProva.h"
#include "ImmaginiProva.h"
#include "ProgettoEsempio.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "TastiProva.h"
#include "U_comandirisultati.h"
#include "U_frmfiltro.h"
#include "U_frminterrompi.h"
#include "U_frmriassunto.h"
#include "U_ricalcolo.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Ze_parallelo.h"
#include "Zegrid.h"

namespace {

class RicalcoloInterrotto : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        progetto = std::make_unique<ProgettoEsempio>();
        thread = ThreadAnalisi;
        // Some two thousand surfaces of the sample, sorted by Bishop's
        // factors, every one above the required factor.
        ImpostaRicercaMaglia(PuntoR(36, 46), 1.0, 14, 22, 1, 8);
        esempio::RichiestoOvunque(0.1);
        OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
        OpzioniAnalisi.RiordinoSuperfici = 1;
        OpzioniAnalisi.RiordinoCrescente = 1;
        OpzioniAnalisi.CriterioRiordino = 0;
        esempio::Analizza(1);
        ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
        AbilitaMetodi();
        // One thread: rounds of a few hundred surfaces.
        ThreadAnalisi = 1;
        finestra = std::make_unique<FinestraInterruzioneProva>();
    }
    void TearDown() override {
        ChiudiFinestreRisultati();
        finestra.reset();
        ThreadAnalisi = thread;
        LiberaSuperficiRisultato();
        ContatoriLavoro.RisultatiPresenti = 0;
        progetto.reset();
    }

    // "Ricalcolo" with method m chosen in its dialog (which `vedi` looks at
    // first) and accepted, or cancelled, and `turno` run at every pass of
    // the work through the events.
    void Ricalcola(int m, const std::function<void(TfrmRicalcolo&)>& vedi, const std::function<void()>& turno,
                   bool accetta = true) {
        AvanzamentoRegistrato passi;
        passi.alPassaggio = turno;
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) {
            auto* d = qobject_cast<TfrmRicalcolo*>(q.dialogo);
            EXPECT_NE(d, nullptr);
            if (!d) return 2;
            vedi(*d);
            if (!accetta) return 2;
            d->RadioG1->ClickVoce(m);
            return 1;
        });
        ComandoRicalcolo(nullptr);
    }
    static bool Offerto(TfrmRicalcolo& d, int m) { return d.RadioG1->findChildren<QRadioButton*>()[m]->isEnabled(); }

    std::unique_ptr<ProgettoEsempio> progetto;
    std::unique_ptr<FinestraInterruzioneProva> finestra;
    int thread = 0;
};

std::vector<int> Indici() {
    std::vector<int> v;
    for (const CerchioCritico& c : SuperficiAnalizzate) v.push_back(c.indice);
    return v;
}

}  // namespace

TEST_F(RicalcoloInterrotto, AStopRearrangesNothingAndTheMethodIsOfferedAgainUntilFinished) {
    const int n = IntestazioneRisultati.NumeroSuperfici;
    ASSERT_GT(n, 1500);
    const std::vector<int> ordine = Indici();
    const int critica = IntestazioneRisultati.SuperficieMinimo;
    const double fsCritica = IntestazioneRisultati.FSMinimo;
    ASSERT_GE(critica, 0);
    const int nuovo = METODO_SPENCER;

    bool fermato = false;
    Ricalcola(
        nuovo, [&](TfrmRicalcolo& d) { EXPECT_FALSE(Offerto(d, METODO_BISHOP)); },
        [&] {
            if (fermato || !frmInterrompi || !frmInterrompi->windowTitle().startsWith(QStringLiteral("Ricalcolo superfici")))
                return;
            fermato = true;
            CliccaMouse(frmInterrompi->btInterrompi);
        });
    ASSERT_TRUE(fermato) << "the recalculation ended before the stop";
    const int calcolate = esempio::SuperficiConStato(nuovo);
    ASSERT_GT(calcolate, 0);
    ASSERT_LT(calcolate, n);
    // Nothing moved: the surfaces in their order, Bishop current with its
    // critical surface.
    EXPECT_EQ(Indici(), ordine);
    EXPECT_EQ(OpzioniAnalisi.MetodoCorrente, METODO_BISHOP);
    EXPECT_EQ(IntestazioneRisultati.SuperficieMinimo, critica);
    EXPECT_EQ(IntestazioneRisultati.FSMinimo, fsCritica);
    EXPECT_EQ(MetodiAnalizzati[nuovo], 1);
    // The summary tells the stop beside the method, and only there.
    ASSERT_NE(frmRiassunto, nullptr);
    const QString marca = QStringLiteral("(interrotto: %1 di %2)").arg(calcolate).arg(n);
    EXPECT_TRUE(frmRiassunto->Nome[nuovo]->text().endsWith(marca)) << frmRiassunto->Nome[nuovo]->text().toStdString();
    EXPECT_FALSE(frmRiassunto->Nome[METODO_BISHOP]->text().contains(QStringLiteral("interrotto")));
    // The check on its figure, in the tooltip, is not concluded; Bishop's,
    // whole, is met.
    const QString verifica = QStringLiteral("Verifica non conclusa: ricalcolo interrotto (%1 di %2 superfici), FS minimo "
                                            "trovato ")
                                 .arg(calcolate)
                                 .arg(n);
    EXPECT_TRUE(frmRiassunto->Min[nuovo]->toolTip().startsWith(verifica))
        << frmRiassunto->Min[nuovo]->toolTip().toStdString();
    EXPECT_TRUE(frmRiassunto->Min[METODO_BISHOP]->toolTip().startsWith(QStringLiteral("Verifica soddisfatta: FS ")))
        << frmRiassunto->Min[METODO_BISHOP]->toolTip().toStdString();
    Lingua = 1;
    frmRiassunto->Aggiorna();
    EXPECT_TRUE(frmRiassunto->Min[nuovo]->toolTip().startsWith(
        QStringLiteral("Verification not concluded: recalculation stopped (%1 of %2 surfaces), lowest FS found ").arg(calcolate).arg(n)))
        << frmRiassunto->Min[nuovo]->toolTip().toStdString();
    Lingua = 0;
    frmRiassunto->Aggiorna();
    SalvaSchermata(*frmRiassunto, "ricalcolo_interrotto_riassunto.png");
    // So does the head of its column in the table of every method.
    frmRiassunto->Button1->click();
    ASSERT_NE(frmDettagliSuperfici, nullptr);
    ZeGrid* tabella = frmDettagliSuperfici->ZeGrid1;
    auto testata = [&](int m) {
        const auto& metodi = frmDettagliSuperfici->Metodi;
        const auto k = std::find(metodi.begin(), metodi.end(), m) - metodi.begin();
        return tabella->Colonna(static_cast<int>(k) + 2)->Header;
    };
    EXPECT_EQ(testata(nuovo), NomeMetodoTabella(nuovo) + " " + marca.toStdString());
    EXPECT_EQ(testata(METODO_BISHOP), NomeMetodoTabella(METODO_BISHOP));
    frmDettagliSuperfici->resize(900, 300);
    SalvaSchermata(*frmDettagliSuperfici, "ricalcolo_interrotto_tabella.png");

    // Asked again: offered, computed to the end, then sorted by its factors.
    bool offerto = false;
    Ricalcola(
        nuovo,
        [&](TfrmRicalcolo& d) {
            offerto = Offerto(d, nuovo);
            EXPECT_FALSE(Offerto(d, METODO_BISHOP));
            SalvaSchermata(d, "ricalcolo_interrotto_dialogo.png");
        },
        [] {});
    EXPECT_TRUE(offerto);
    EXPECT_EQ(esempio::SuperficiConStato(nuovo), n);
    EXPECT_EQ(OpzioniAnalisi.MetodoCorrente, nuovo);
    for (int i = 1; i < n; ++i)
        ASSERT_LE(ConfrontaSuperfici(SuperficiAnalizzate[i - 1], SuperficiAnalizzate[i]), 0) << i;
    int conFattore = 0;
    for (const CerchioCritico& c : SuperficiAnalizzate)
        conFattore += StatoCalcolato(c.stato[nuovo]) ? 1 : 0;
    EXPECT_EQ(RiepilogoMetodo[nuovo].NumeroCalcolate, conFattore);
    EXPECT_EQ(frmRiassunto->Ns[nuovo]->text(), QString::number(conFattore));
    EXPECT_FALSE(frmRiassunto->Nome[nuovo]->text().contains(QStringLiteral("interrotto")));
    EXPECT_TRUE(frmRiassunto->Min[nuovo]->toolTip().startsWith(QStringLiteral("Verifica soddisfatta: FS ")))
        << frmRiassunto->Min[nuovo]->toolTip().toStdString();
    ASSERT_NE(frmDettagliSuperfici, nullptr);
    EXPECT_EQ(testata(nuovo), NomeMetodoTabella(nuovo));
    // Whole now: no longer offered.
    Ricalcola(
        nuovo, [&](TfrmRicalcolo& d) { EXPECT_FALSE(Offerto(d, nuovo)); }, [] {}, false);
}
