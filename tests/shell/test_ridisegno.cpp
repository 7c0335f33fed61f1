// The results window draws once. Maximised in the area of the real main
// window, with the progress pair of the status bar bound as the program
// binds it, it shows a view of the sample's 100,000-candidate search
// (over a hundred thousand analysed surfaces): the view is drawn once (the
// drawing of many surfaces a long work, its bar in the status bar and its
// interruption window up), and then nothing more is drawn while the
// events go by; the bar showing and going resizes neither the status bar
// nor the window. One resize of the main window draws the view once more,
// at its new size, and so do the resizes that come while it is drawn. The
// drawings are counted by the window's own counter of full renders; every
// step of a long work is a pass through the events.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QObject>
#include <QStatusBar>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "../graphics/RicercaAnalizzata.h"
#include "ApplicazioneProva.h"
#include "AvanzamentoRegistrato.h"
#include "ImmaginiProva.h"
#include "Main.h"
#include "Pl_avanzamento.h"
#include "ProgrammaProva.h"
#include "QtAvanzamento.h"
#include "QtSchermo.h"
#include "SchermoProva.h"
#include "U_comandirisultati.h"
#include "U_frmgrafica.h"
#include "U_frminterrompi.h"
#include "U_lavoro.h"
#include "U_viste.h"

namespace {

const bool SchermoImpostato = ImpostaSchermoProva(1280, 720);

// Counts the resizes of a widget that come while a long work runs.
class Ridimensionamenti : public QObject {
public:
    explicit Ridimensionamenti(QWidget* w) { w->installEventFilter(this); }
    int duranteLavoro = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize && LavoroInCorso()) ++duranteLavoro;
        return false;
    }
};

std::pair<int, int> Dimensione(QSize s) { return {s.width(), s.height()}; }

// `turni` passes through the events, each taking whatever is pending (a
// drawing that starts runs to its end inside its pass); the drawings are
// asked by posted events, so that the passes, not the time, count.
void Turni(int turni) {
    for (int i = 0; i < turni; ++i) QCoreApplication::processEvents();
}

class Ridisegno : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SchermoImpostato);
        interruzione = AvviaProgrammaProva(cartella.Percorso().string());
        finestra = FinestraProgrammaProva();
        progetto = std::make_unique<ProgettoEsempio>();
        RicercaCentomilaAnalizzata();
        if (HasFatalFailure()) return;
        ContatoriLavoro.RisultatiPresenti = 1;
    }
    void TearDown() override {
        if (finestra) finestra->ChiudiTutteLeFinestre();
        ImpostaBarraAvanzamento(nullptr, nullptr);
        finestra.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LiberaSuperficiRisultato();
        ContatoriLavoro.RisultatiPresenti = 0;
        progetto.reset();
        ChiudiProgrammaProva(std::move(interruzione));
    }
    // "Grafica risultati": the window maximised in the area, its first view
    // drawn.
    void ApriGrafica() {
        ASSERT_GE(IntestazioneRisultati.NumeroSuperfici, 25000);
        finestra->Graficarisultati1Click();
        ASSERT_NE(frmGrafica, nullptr);
        ASSERT_NE(FiglioMdi(frmGrafica), nullptr);
        EXPECT_TRUE(FiglioMdi(frmGrafica)->isMaximized());
        AttendiDisegno(0);
        Turni(10);
        ASSERT_TRUE(frmGrafica->RenderAggiornato());
    }
    // The turns of the event loop until the window has drawn more than
    // `render` times (at most `turni`).
    static void AttendiDisegno(int render, int turni = 400) {
        for (int i = 0; i < turni && frmGrafica && frmGrafica->RenderEseguiti() == render; ++i) Turni(1);
    }
    // The drawings since `render`, once the window is drawn and the events
    // have gone by many times over.
    static int DisegniDopo(int render) {
        AttendiDisegno(render);
        Turni(80);
        return frmGrafica ? frmGrafica->RenderEseguiti() - render : -1;
    }
    // The picture shown is of the view as it stands, drawn whole at the
    // size of the area.
    static void DisegnoIntero() {
        ASSERT_NE(frmGrafica, nullptr);
        EXPECT_TRUE(frmGrafica->RenderAggiornato());
        EXPECT_FALSE(frmGrafica->RenderInterrotto());
        EXPECT_EQ(Dimensione(frmGrafica->ImmagineSchermo().size()), Dimensione(frmGrafica->AreaLibera().size()));
    }

    CartellaProva cartella{"ridisegno"};
    std::unique_ptr<ProgettoEsempio> progetto;
    std::unique_ptr<TfrmMAIN> finestra;
    GestoreInterruzione interruzione;
};

}  // namespace

class RidisegnoVista : public Ridisegno, public ::testing::WithParamInterface<int> {};

TEST_P(RidisegnoVista, IsDrawnOnceAndOnceMoreAfterAResize) {
    const int vista = GetParam();
    ApriGrafica();
    if (HasFatalFailure()) return;
    Ridimensionamenti ridimensionamenti(frmGrafica);
    const int altezzaStato = finestra->statusBar()->height();

    const int prima = frmGrafica->RenderEseguiti();
    frmGrafica->ImpostaVista(vista, -1);
    EXPECT_EQ(DisegniDopo(prima), 1);
    DisegnoIntero();
    EXPECT_EQ(ridimensionamenti.duranteLavoro, 0) << "the window resized while it drew";
    EXPECT_EQ(finestra->statusBar()->height(), altezzaStato);
    SalvaSchermata(*finestra, "ridisegno_vista" + std::to_string(vista) + ".png");

    // The user makes the main window smaller: one drawing at the new size.
    const QSize area = frmGrafica->AreaLibera().size();
    const int dopo = frmGrafica->RenderEseguiti();
    finestra->resize(1180, 660);
    EXPECT_EQ(DisegniDopo(dopo), 1);
    EXPECT_NE(Dimensione(frmGrafica->AreaLibera().size()), Dimensione(area));
    DisegnoIntero();
    EXPECT_EQ(ridimensionamenti.duranteLavoro, 0) << "the window resized while it drew";
    SalvaSchermata(*finestra, "ridisegno_vista" + std::to_string(vista) + "_ridimensionata.png");
}

INSTANTIATE_TEST_SUITE_P(Viste, RidisegnoVista, ::testing::Values(VISTA_MAGLIA, VISTA_CURVE, VISTA_CONDIZIONI),
                         [](const ::testing::TestParamInfo<int>& i) { return "Vista" + std::to_string(i.param); });

// The user resizes the main window while view 7 is drawn (at the first turn
// of the events inside the drawing): the drawing runs to its end and the
// view is drawn once more at the new size, however many resizes came; a
// size given back before the drawing ends asks nothing more.
struct CasoRidimensionamento {
    const char* nome;
    bool restituita;  // the old size given back before the drawing ends
    int disegni;
};
void PrintTo(const CasoRidimensionamento& c, std::ostream* o) { *o << c.nome; }

class RidimensionamentoDurante : public Ridisegno, public ::testing::WithParamInterface<CasoRidimensionamento> {
protected:
    // Resizes the main window and lets the events through until the
    // drawing area takes the new size.
    void Ridimensiona(int larghezza, int altezza) {
        const QSize prima = frmGrafica->size();
        finestra->resize(larghezza, altezza);
        for (int i = 0; i < 100 && frmGrafica && frmGrafica->size() == prima; ++i) QCoreApplication::processEvents();
    }
};

TEST_P(RidimensionamentoDurante, DrawsOnceMoreAtMost) {
    const CasoRidimensionamento c = GetParam();
    ApriGrafica();
    if (HasFatalFailure()) return;
    const QSize area = frmGrafica->AreaLibera().size();
    bool fatto = false;
    QSize durante;
    // The user's resizes at the drawing's first pass through the events.
    AvanzamentoRegistrato disegno;
    disegno.alPassaggio = [&] {
        if (fatto || !frmGrafica || !frmInterrompi ||
            frmInterrompi->windowTitle() != QStringLiteral("Disegno delle superfici in corso"))
            return;
        fatto = true;
        Ridimensiona(1180, 660);
        durante = frmGrafica->AreaLibera().size();
        Ridimensiona(1200, 640);
        if (c.restituita) Ridimensiona(1280, 720);
    };
    const int prima = frmGrafica->RenderEseguiti();
    frmGrafica->ImpostaVista(VISTA_CONDIZIONI, -1);
    EXPECT_EQ(DisegniDopo(prima), c.disegni);
    ASSERT_TRUE(fatto) << "no pass through the events inside the drawing";
    EXPECT_NE(Dimensione(durante), Dimensione(area)) << "the area did not resize";
    DisegnoIntero();
    EXPECT_EQ(Dimensione(frmGrafica->AreaLibera().size()) == Dimensione(area), c.restituita);
}

INSTANTIATE_TEST_SUITE_P(Casi, RidimensionamentoDurante,
                         ::testing::Values(CasoRidimensionamento{"NuovaDimensione", false, 2},
                                           CasoRidimensionamento{"DimensioneRestituita", true, 1}),
                         [](const ::testing::TestParamInfo<CasoRidimensionamento>& i) { return i.param.nome; });
