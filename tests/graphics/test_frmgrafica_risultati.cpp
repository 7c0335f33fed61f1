// The graphical results window only shows the results: after a search over
// a 100 x 100 grid of centres (and after the surfaces were computed again
// with another method), showing the critical surface, every view and the
// next and previous surfaces leaves the results file's bytes as they were.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QToolButton>
#include <string>
#include <vector>

#include "../analysis/test_analisi_esempio.h"
#include "ApplicazioneProva.h"
#include "Dati.h"
#include "ImmaginiProva.h"
#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "U_check.h"
#include "U_frmgrafica.h"
#include "U_ricalcolo.h"
#include "U_strisce.h"
#include "Ze_files.h"
#include "Ze_stream.h"

namespace {

std::vector<uint8_t> FileRisultati() {
    BinWriter w;
    EXPECT_EQ(1, ScriviRisultati(w));
    return w.Buffer();
}

void Clic(QWidget* o) {
    const QPoint d(5, 5);
    QMouseEvent giu(QEvent::MouseButtonPress, d, o->mapToGlobal(d), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(o, &giu);
    QMouseEvent su(QEvent::MouseButtonRelease, d, o->mapToGlobal(d), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(o, &su);
}

class GraficaRisultati : public ConApplicazione, public ::testing::Test {
protected:
    void TearDown() override {
        delete w;
        LiberaStrisce();
        LiberaSuperficiRisultato();
        ContatoriLavoro.RisultatiPresenti = 0;
    }
    TfrmGrafica* w = nullptr;
};

}  // namespace

TEST_F(GraficaRisultati, ShowingEveryViewLeavesTheResultsAsTheyAre) {
    ProgettoEsempio progetto;
    ScalaDisegno = 100;
    ImpostaRicercaCentomila();
    ImpostaRicercaMaglia(PuntoR(25, 40), 0.4, 100, 25, -2, 5);
    CondizioniEsclusione.EscludiVolume = 1;
    CondizioniEsclusione.LimiteVolume = 100;
    {
        RegistroMessaggi registro;
        registro.Rispondi(IDYES);  // the count of the surfaces to analyse
        ASSERT_EQ(ControllaDati(), 1);
        esempio::Analizza(0);
    }
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    ASSERT_EQ(RigheMagliaCentri, 100);

    w = new TfrmGrafica();
    w->resize(1280, 800);
    w->show();
    QCoreApplication::processEvents();
    for (const char* come : {"after the run", "after computing the surfaces again with Fellenius"}) {
        SCOPED_TRACE(come);
        if (std::string(come) != "after the run") {
            RicalcolaSuperfici(0);
            OpzioniAnalisi.MetodoCorrente = 0;
        }
        const std::vector<uint8_t> prima = FileRisultati();
        w->SelezionaSuperficie(SuperficieCritica());
        for (QToolButton* b : {w->btProfilo, w->btMagliaC, w->btCurveL, w->btMappaC, w->btCerchi, w->btStrisce,
                               w->btResInterv, w->btsucc, w->btprec}) {
            Clic(b);
            w->repaint();
            EXPECT_GT(PixelDisegnati(w->ImmagineSchermo()), 1000) << b->objectName().toStdString();
        }
        SalvaSchermata(*w, "grafica_risultati_maglia_100.png");
        EXPECT_EQ(prima, FileRisultati());
    }
}
