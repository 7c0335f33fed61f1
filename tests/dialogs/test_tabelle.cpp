// The results' tables beside the main window on a 1280 x 720 screen, as the
// menu commands open them after "Avvia analisi": the results summary, the
// analysed surfaces, the per-method summary with its surfaces-by-method
// table and the slices of a surface. Each opens inside the main window below
// its menu and tool bars, stays above that window only (a tool window of it,
// never above the other programs), fits the screen and closes with Esc, in
// both languages. The screen as the user sees it is saved in the build
// folder ("tabelle_1280x720_it.png", "..._en.png").
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QKeyEvent>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "../analysis/test_analisi_esempio.h"
#include "ApplicazioneProva.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "Main.h"
#include "Pl_notifica.h"
#include "ProgettoEsempio.h"
#include "QtRisponditore.h"
#include "QtSchermo.h"
#include "SchermoProva.h"
#include "U_comandirisultati.h"
#include "Pl_avanzamento.h"
#include "TastiProva.h"
#include "U_frmcarstrisce.h"
#include "U_frmcerchi.h"
#include "U_frmcoordinatesuperf.h"
#include "U_frminterrompi.h"
#include "U_frmgrafica.h"
#include "U_frmriassunto.h"
#include "U_frmrisstrisce.h"
#include "U_frmrisultatisintesi.h"
#include "U_configurazione.h"
#include "U_statusfile.h"
#include "U_strisce.h"
#include "U_progetto.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"

namespace fs = std::filesystem;

namespace {

const bool SchermoImpostato = ImpostaSchermoProva(1280, 720);

class Tabelle : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override { InstallaAdattamentoSchermo(); }
    void TearDown() override { Lingua = 0; }
};

void Cancella() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The main window maximised, its menus and status bar in the language as
// the switch makes them.
void MostraPrincipale(TfrmMAIN& principale, int lingua) {
    Lingua = lingua;
    principale.ApplicaLingua();
    principale.showMaximized();
    QCoreApplication::processEvents();
}

// "Avvia analisi" of the sample's search in a project folder made there.
void AnalizzaEsempio(TfrmMAIN& principale, const fs::path& cartella) {
    esempio::RicercaNellaCartella(cartella);
    RisponditoreScritto r;
    principale.Comando("Analisi2")->trigger();
}

// What the screen shows: the main window and the tables over it.
void SalvaSchermo(QWidget* principale, const std::vector<QWidget*>& tabelle, const QString& nome) {
    QImage schermo(QGuiApplication::primaryScreen()->geometry().size(), QImage::Format_RGB32);
    schermo.fill(Qt::darkCyan);
    QPainter p(&schermo);
    auto disegna = [&](QWidget* w) {
        const QRect cornice = w->frameGeometry();
        p.fillRect(cornice, QColor(40, 60, 120));
        p.setPen(Qt::white);
        p.drawText(cornice.adjusted(4, 0, 0, 0).topLeft() + QPoint(0, 14), w->windowTitle());
        p.drawImage(w->geometry().topLeft(), w->grab().toImage());
    };
    disegna(principale);
    for (QWidget* w : tabelle) disegna(w);
    p.end();
    schermo.save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + nome);
}

TEST_F(Tabelle, ResultTablesOpenBelowTheBarsStayWithTheProgramFitAndCloseWithEsc) {
    CartellaProva cartella("tabelle_posto");
    ImpostaCartellaConfigurazione(cartella.Percorso().string());
    PrimoDisegnoFatto = 1;
    ImpostaGestoreNotifica(nullptr);
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(schermo.size(), QSize(1280, 720));
    for (int lingua : {0, 1}) {
        SCOPED_TRACE(lingua ? "English" : "Italian");
        TfrmMAIN principale;
        MostraPrincipale(principale, lingua);
        ProgettoEsempio progetto;
        AnalizzaEsempio(principale, cartella.Percorso());
        ASSERT_EQ(RisultatiPresenti(), 1);
        principale.Comando("Superficicalcolate1")->trigger();
        principale.Comando("Riassuntocoefficienti1")->trigger();
        ASSERT_NE(frmRisultatiSintesi, nullptr);
        ASSERT_NE(frmCerchi, nullptr);
        ASSERT_NE(frmRiassunto, nullptr);
        frmRiassunto->Button1->click();
        ASSERT_NE(frmDettagliSuperfici, nullptr);
        frmCerchi->BtStriscie->click();
        ASSERT_NE(frmRisStrisce, nullptr);
        QCoreApplication::processEvents();

        // Below the menu bar and the tool bar: the top of the area that
        // holds the graphic windows.
        QWidget* area = principale.centralWidget();
        const QRect dentro(area->mapToGlobal(QPoint(0, 0)), area->size());
        EXPECT_GE(dentro.top(), principale.menuBar()->mapToGlobal(QPoint(0, principale.menuBar()->height())).y());
        const std::vector<QWidget*> tabelle = {frmRisultatiSintesi, frmCerchi, frmRiassunto, frmDettagliSuperfici,
                                               frmRisStrisce};
        for (QWidget* w : tabelle) {
            SCOPED_TRACE(w->objectName().toStdString());
            ASSERT_TRUE(w->isVisible());
            EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
            EXPECT_EQ(w->windowType(), Qt::Tool);
            // Owned by the main window, or by a table of it.
            QWidget* proprietario = w->parentWidget() ? w->parentWidget()->window() : nullptr;
            while (proprietario && proprietario != &principale)
                proprietario = proprietario->parentWidget() ? proprietario->parentWidget()->window() : nullptr;
            EXPECT_EQ(proprietario, &principale);
            const QRect r = w->frameGeometry();
            EXPECT_TRUE(dentro.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
            EXPECT_TRUE(schermo.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        }
        SalvaSchermo(&principale, tabelle,
                     lingua ? QStringLiteral("tabelle_1280x720_en.png") : QStringLiteral("tabelle_1280x720_it.png"));

        // Esc closes each table from the child that has the focus.
        for (QWidget** w : {reinterpret_cast<QWidget**>(&frmRisStrisce), reinterpret_cast<QWidget**>(&frmDettagliSuperfici),
                            reinterpret_cast<QWidget**>(&frmRiassunto), reinterpret_cast<QWidget**>(&frmCerchi),
                            reinterpret_cast<QWidget**>(&frmRisultatiSintesi)}) {
            ASSERT_NE(*w, nullptr);
            const std::string nome = (*w)->objectName().toStdString();
            QWidget* fuoco = (*w)->focusWidget() ? (*w)->focusWidget() : *w;
            QKeyEvent giu(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(fuoco, &giu);
            QKeyEvent su(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
            if (*w) QCoreApplication::sendEvent(fuoco, &su);
            QCoreApplication::processEvents();
            Cancella();
            EXPECT_EQ(*w, nullptr) << nome;
        }
        principale.ChiudiTutteLeFinestre();
        Cancella();
        LiberaStrisce();
        LiberaSuperficiRisultato();
    }
    FileStato.CartellaProgetto.clear();
    ImpostaCartellaConfigurazione(std::string());
}

// The tool windows that open over the drawing as the user works: "Dati >
// Stratigrafia", the details of the surface ("Det" of the results window)
// and the stop window of a long drawing, then the print preview of the
// results window and the report dialog. Each opens inside the main window
// below its menu and tool bars, never over them, in both languages; the
// screen as the user sees it is saved ("sotto_le_barre_1280x720_it.png",
// "..._en.png", "sotto_le_barre_TfrmPreview_1280x720_it.png" ...).
TEST_F(Tabelle, ToolWindowsOpenBelowTheMenuAndToolBars) {
    CartellaProva cartella("finestre_sotto_le_barre");
    ImpostaCartellaConfigurazione(cartella.Percorso().string());
    PrimoDisegnoFatto = 1;
    ImpostaGestoreNotifica(nullptr);
    const GestoreInterruzione prima = ImpostaGestoreInterruzione(GestoreInterruzione());
    InstallaFinestraInterruzione();
    for (int lingua : {0, 1}) {
        SCOPED_TRACE(lingua ? "English" : "Italian");
        TfrmMAIN principale;
        MostraPrincipale(principale, lingua);
        ProgettoEsempio progetto;
        AnalizzaEsempio(principale, cartella.Percorso());
        ASSERT_EQ(RisultatiPresenti(), 1);
        ASSERT_NE(frmGrafica, nullptr);
        QCoreApplication::processEvents();
        principale.Comando("Stratigrafia1")->trigger();
        ASSERT_NE(frmCoordinateSuperf, nullptr);
        CliccaMouse(frmGrafica->btCerchi);
        ASSERT_TRUE(frmGrafica->btCaratter->isEnabled());
        CliccaMouse(frmGrafica->btCaratter);
        ASSERT_NE(frmCarStrisce, nullptr);
        // The long drawing's work, as the window's render opens it.
        auto lavoro = std::make_unique<LavoroLungo>(Testo("Disegno delle superfici in corso", "Drawing the surfaces"),
                                                    1000);
        ASSERT_NE(frmInterrompi, nullptr);
        QCoreApplication::processEvents();

        QWidget* area = principale.centralWidget();
        const QRect dentro(area->mapToGlobal(QPoint(0, 0)), area->size());
        const int barre = principale.menuBar()->mapToGlobal(QPoint(0, principale.menuBar()->height())).y();
        EXPECT_GE(dentro.top(), barre);
        const std::vector<QWidget*> finestre = {frmCoordinateSuperf, frmCarStrisce, frmInterrompi};
        for (QWidget* w : finestre) {
            SCOPED_TRACE(w->objectName().toStdString());
            ASSERT_TRUE(w->isVisible());
            const QRect r = w->frameGeometry();
            EXPECT_TRUE(dentro.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
            EXPECT_GE(r.top(), barre);
        }
        SalvaSchermo(&principale, finestre,
                     lingua ? QStringLiteral("sotto_le_barre_1280x720_en.png")
                            : QStringLiteral("sotto_le_barre_1280x720_it.png"));
        lavoro.reset();
        // The print preview of the results window and the report dialog
        // open there too.
        for (const char* nome : {"TfrmPreview", "TfrmGenRel"}) {
            SCOPED_TRACE(nome);
            RisponditoreScritto r;
            bool aperto = false;
            r.Rispondi([&](RichiestaModale& q) {
                QWidget* d = q.dialogo;
                EXPECT_EQ(d->objectName().toStdString(), nome);
                d->show();
                QCoreApplication::processEvents();
                aperto = d->isVisible();
                // The bars as they are once the long work is over.
                const QRect libero(area->mapToGlobal(QPoint(0, 0)), area->size());
                const int sotto = principale.menuBar()->mapToGlobal(QPoint(0, principale.menuBar()->height())).y();
                const QRect c = d->frameGeometry();
                EXPECT_TRUE(libero.contains(c)) << c.x() << "," << c.y() << " " << c.width() << "x" << c.height();
                EXPECT_GE(c.top(), sotto);
                std::vector<QWidget*> sopra;
                for (QWidget* w : {static_cast<QWidget*>(frmCoordinateSuperf), static_cast<QWidget*>(frmCarStrisce),
                                   static_cast<QWidget*>(frmInterrompi)})
                    if (w && w->isVisible()) sopra.push_back(w);
                sopra.push_back(d);
                SalvaSchermo(&principale, sopra,
                             QStringLiteral("sotto_le_barre_%1_1280x720_%2.png")
                                 .arg(QString::fromUtf8(nome), lingua ? QStringLiteral("en") : QStringLiteral("it")));
                return 0;
            });
            if (std::string(nome) == "TfrmPreview") CliccaMouse(frmGrafica->btPreview);
            else if (QAction* a = principale.Comando("btGenRel")) {
                EXPECT_TRUE(a->isEnabled());
                a->trigger();
            }
            EXPECT_TRUE(aperto);
        }
        delete frmCarStrisce;
        frmCoordinateSuperf->close();
        principale.ChiudiTutteLeFinestre();
        Cancella();
        LiberaStrisce();
        LiberaSuperficiRisultato();
    }
    ImpostaGestoreInterruzione(prima);
    FileStato.CartellaProgetto.clear();
    ImpostaCartellaConfigurazione(std::string());
}

}  // namespace
