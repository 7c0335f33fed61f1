// The windows on a 1280 x 720 desktop: the graphic windows are maximised
// children of the main window, so that its menu and tool bar and the bars of
// the results window show together; the summary leaves the results' buttons
// free; Window > Tile and Cascade arrange the children; a modal dialog
// opens above a stay-on-top window; no window opens with its title bar above
// the screen. Screenshots of the main window with its results at 1280 x 720
// and 1600 x 1000 go to the build folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QWindow>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "ApplicazioneProva.h"
#include "FinestraPrincipaleProva.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "ImmaginiProva.h"
#include "Main.h"
#include "Pl_shell.h"
#include "ProgettoEsempio.h"
#include "ProgettoRelazione.h"
#include "QtRisponditore.h"
#include "QtSchermo.h"
#include "RegistroMessaggi.h"
#include "SchermoProva.h"
#include "TastiProva.h"
#include "U_configurazione.h"
#include "U_frmdiagrammafs.h"
#include "U_frmerrori.h"
#include "U_frmgrafica.h"
#include "U_frminputgrafico.h"
#include "U_frmnuovo.h"
#include "U_frmopzioniambiente.h"
#include "Zecheck.h"
#include "U_frmcerchi.h"
#include "U_frmrisultatisintesi.h"
#include "U_gelvoa.h"
#include "U_progetto.h"
#include "U_statusfile.h"
#include "Ze_lingua.h"

namespace fs = std::filesystem;

namespace {

const bool SchermoImpostato = ImpostaSchermoProva(1280, 720);

QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// A widget's rectangle on the desktop.
QRect Globale(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// Nothing of the widget is hidden: it shows, lies on the screen and inside
// its window, and no other top-level window given covers it.
void Visibile(const QWidget* w, const char* nome, const std::vector<const QWidget*>& sopra = {}) {
    ASSERT_NE(w, nullptr) << nome;
    EXPECT_TRUE(w->isVisible()) << nome;
    const QRect r = Globale(w);
    EXPECT_TRUE(Area().contains(r)) << nome;
    EXPECT_TRUE(Globale(w->window()).contains(r)) << nome;
    for (const QWidget* s : sopra) {
        if (s && s->isVisible()) {
            EXPECT_FALSE(s->frameGeometry().intersects(r)) << nome << " under " << s->objectName().toStdString();
        }
    }
}

class Finestre : public FinestraPrincipaleProva {
protected:
    Finestre() : FinestraPrincipaleProva("finestre") {}
    void SetUp() override {
        ASSERT_EQ(Area().size(), QSize(1280, 720));
        FinestraPrincipaleProva::SetUp();
    }
    void TearDown() override {
        m.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        progetto.reset();
        FinestraPrincipaleProva::TearDown();
    }
    // Opens ACADS 1(a) with its 41 analysed surfaces as the user does: the
    // results window and the summary come up.
    void ApriAcads() {
        FinestraPrincipaleProva::ApriAcads();
        ASSERT_NE(frmGrafica, nullptr);
    }
    std::unique_ptr<ProgettoEsempio> progetto;
};

TEST_F(Finestre, ResultsAndGraphicalInputAreChildrenOfTheMainWindowWithEveryBarShowing) {
    TfrmMAIN& p = Principale();
    ApriAcads();
    QMdiSubWindow* risultati = FiglioMdi(frmGrafica);
    ASSERT_NE(risultati, nullptr);
    EXPECT_EQ(risultati->mdiArea(), p.Area);
    EXPECT_TRUE(risultati->isMaximized());
    EXPECT_EQ(frmGrafica->window(), &p);
    ASSERT_NE(frmRisultatiSintesi, nullptr);
    ASSERT_TRUE(frmRisultatiSintesi->isVisible());
    // The menu, the tool bar and the results' bars, none under the summary;
    // the summary beside the error list, not over it.
    ASSERT_NE(frmErrori, nullptr);
    ASSERT_TRUE(frmErrori->isVisible());
    EXPECT_FALSE(frmRisultatiSintesi->frameGeometry().intersects(frmErrori->frameGeometry()));
    EXPECT_TRUE(Area().contains(frmRisultatiSintesi->frameGeometry()));
    const std::vector<const QWidget*> sopra = {frmRisultatiSintesi};
    Visibile(p.MainMenu1, "menu", sopra);
    Visibile(p.ToolBarMenu, "tool bar", sopra);
    Visibile(frmGrafica->ToolBarR, "view buttons", sopra);
    Visibile(frmGrafica->ToolBarDown, "bottom bar", sopra);
    for (QToolButton* b : frmGrafica->ToolBarDown->findChildren<QToolButton*>())
        Visibile(b, b->objectName().toUtf8().constData(), sopra);
    for (QToolButton* b : frmGrafica->ToolBarR->findChildren<QToolButton*>())
        Visibile(b, b->objectName().toUtf8().constData(), sopra);
    SalvaSchermata(p, "main_risultati_1280x720.png");
    // The whole desktop, with the summary over the results.
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QCoreApplication::applicationDirPath() +
                                                                      QStringLiteral("/desktop_risultati_1280x720.png")));
    // The English menu and tool bar fit as well.
    Lingua = 1;
    p.ApplicaLingua();
    QCoreApplication::processEvents();
    Visibile(p.MainMenuE, "English menu", sopra);
    Visibile(p.btGrafica, "English results button", sopra);
    Visibile(frmGrafica->ToolBarDown, "bottom bar under the English menu", sopra);
    SalvaSchermata(p, "main_risultati_1280x720_en.png");
    Lingua = 0;
    p.ApplicaLingua();
    // A click on the main window's tool bar leaves the results in place.
    CliccaMouse(p.ToolBarMenu, QPoint(p.ToolBarMenu->width() - 3, 3));
    EXPECT_TRUE(frmGrafica->isVisible());
    EXPECT_EQ(p.Area->activeSubWindow(), risultati);

    // The graphical input: a child too, its bottom bar on the screen.
    p.ApriInputGrafico();
    QCoreApplication::processEvents();
    ASSERT_NE(frmInputGrafico, nullptr);
    QMdiSubWindow* input = FiglioMdi(frmInputGrafico);
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->isMaximized());
    EXPECT_EQ(p.Area->activeSubWindow(), input);
    for (QToolButton* b : {frmInputGrafico->btZoom, frmInputGrafico->btgriglia})
        Visibile(b, b->objectName().toUtf8().constData());
    Visibile(p.ToolBarMenu, "tool bar under the input");
    SalvaSchermata(p, "main_inputgrafico_1280x720.png");

    // "Chiudi finestre" takes both children out of the area.
    p.Chiudifinestre1Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(frmGrafica, nullptr);
    EXPECT_EQ(frmInputGrafico, nullptr);
    EXPECT_TRUE(p.Area->subWindowList().isEmpty());

    // A larger desktop: the same windows at 1600 x 1000.
    p.Graficarisultati1Click();
    p.showNormal();
    p.setGeometry(0, 0, 1600, 1000);
    QCoreApplication::processEvents();
    ASSERT_NE(frmGrafica, nullptr);
    EXPECT_TRUE(Globale(frmGrafica->ToolBarDown).bottom() < 1000);
    SalvaSchermata(p, "main_risultati_1600x1000.png");
}

TEST_F(Finestre, TheReportProjectShowsInTheResultsWindowAtBothSizes) {
    TfrmMAIN& p = Principale();
    progetto = std::make_unique<ProgettoEsempio>();
    ASSERT_TRUE(CaricaProgettoRelazione());
    p.Graficarisultati1Click();
    QCoreApplication::processEvents();
    ASSERT_NE(FiglioMdi(frmGrafica), nullptr);
    Visibile(frmGrafica->ToolBarDown, "bottom bar");
    SalvaSchermata(p, "main_relazione_1280x720.png");
    EXPECT_GT(PixelDisegnati(frmGrafica->ImmagineSchermo()), 1000);
    p.showNormal();
    p.setGeometry(0, 0, 1600, 1000);
    QCoreApplication::processEvents();
    SalvaSchermata(p, "main_relazione_1600x1000.png");
}

TEST_F(Finestre, TileAndCascadeArrangeTheChildren) {
    TfrmMAIN& p = Principale();
    progetto = std::make_unique<ProgettoEsempio>();
    p.ApriInputGrafico();
    p.Graficarisultati1Click();
    QCoreApplication::processEvents();
    QMdiSubWindow* a = FiglioMdi(frmInputGrafico);
    QMdiSubWindow* b = FiglioMdi(frmGrafica);
    ASSERT_TRUE(a && b);
    for (int lingua : {0, 1}) {
        SCOPED_TRACE(lingua);
        Lingua = lingua;
        p.ApplicaLingua();
        QCoreApplication::processEvents();
        const QRect vista = p.Area->viewport()->rect();
        const QString e = lingua ? QStringLiteral("_E") : QString();
        QAction* affianca = p.findChild<QAction*>(QStringLiteral("Affianca1") + e);
        QAction* cascata = p.findChild<QAction*>(QStringLiteral("Cascata1") + e);
        ASSERT_TRUE(affianca && cascata);
        EXPECT_EQ(cascata->text(), lingua ? QStringLiteral("Cascade") : QStringLiteral("Cascata"));
        // Side by side, the first opened at the left, each as high as the area.
        affianca->trigger();
        QCoreApplication::processEvents();
        EXPECT_FALSE(a->isMaximized());
        EXPECT_EQ(a->geometry(), QRect(0, 0, vista.width() / 2, vista.height()));
        EXPECT_EQ(b->geometry(), QRect(vista.width() / 2, 0, vista.width() - vista.width() / 2, vista.height()));
        // One over the other: the second below and right of the first by
        // more than a title bar, both as large as the area leaves them.
        cascata->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(a->isVisible() && b->isVisible());
        EXPECT_EQ(a->pos(), QPoint(0, 0));
        EXPECT_GT(b->y(), a->widget()->mapTo(a, QPoint(0, 0)).y());
        EXPECT_EQ(b->x(), b->y());
        for (const QMdiSubWindow* f : {a, b}) {
            EXPECT_TRUE(vista.contains(f->geometry()));
            EXPECT_EQ(f->size(), QSize(vista.width() - b->x(), vista.height() - b->y()));
        }
        EXPECT_EQ(p.Area->activeSubWindow(), b);
    }
    SalvaSchermata(p, "main_cascata.png");
}

TEST_F(Finestre, AModalDialogOpensAboveTheStayOnTopWindowItCameFrom) {
    TfrmMAIN& p = Principale();
    ApriAcads();
    // "Ricalcolo" opened from the surfaces table (a tool window of the main
    // window), the sensitivity details from the results window while
    // "Diagramma Fs" (a stay-on-top tool window) is the active one.
    struct Caso {
        const char* nome;
        std::function<QWidget*()> apriSotto;
        std::function<void()> apriDialogo;
    } casi[] = {
        {"Ricalcolo over the surfaces table",
         [&] {
             p.Comando("Superficicalcolate1")->trigger();
             return static_cast<QWidget*>(frmCerchi);
         },
         [&] { p.Comando("Ricalcolo1")->trigger(); }},
        {"sensitivity details over Diagramma Fs",
         [&] {
             CliccaMouse(frmGrafica->btEAFS);
             return static_cast<QWidget*>(frmDiagrammaFS);
         },
         [&] { frmGrafica->Dettaglianalisisensitivit1->trigger(); }},
    };
    bool visto = false;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QWidget* sotto = c.apriSotto();
        QCoreApplication::processEvents();
        ASSERT_NE(sotto, nullptr);
        EXPECT_EQ((sotto->windowFlags() & Qt::WindowStaysOnTopHint) != 0, sotto != frmCerchi);
        sotto->activateWindow();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), sotto);
        visto = false;
        {
            RisponditoreScritto r;
            r.Rispondi([&](RichiestaModale& q) -> int {
                if (!q.dialogo) return 0;
                visto = true;
                QCoreApplication::processEvents();
                // On top like the stay-on-top windows open beside it, and
                // only then (the surfaces table and the error list are not).
                EXPECT_EQ((q.dialogo->windowFlags() & Qt::WindowStaysOnTopHint) != 0, sotto != frmCerchi);
                EXPECT_EQ(q.dialogo->windowHandle()->transientParent(), sotto->windowHandle());
                // Its buttons are the top window at their place.
                for (const QPushButton* b : q.dialogo->findChildren<QPushButton*>())
                    EXPECT_EQ(QGuiApplication::topLevelAt(b->mapToGlobal(b->rect().center())),
                              q.dialogo->windowHandle())
                        << b->text().toStdString();
                EXPECT_TRUE(Area().contains(q.dialogo->frameGeometry()));
                return IDCANCEL;
            });
            c.apriDialogo();
        }
        EXPECT_TRUE(visto);
    }

    // Any modal dialog over any stay-on-top window; once closed, the dialog
    // has its own flags back.
    QWidget sopra(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    sopra.setGeometry(300, 200, 400, 300);
    sopra.show();
    sopra.activateWindow();
    QCoreApplication::processEvents();
    QDialog d(&p);
    d.resize(200, 100);
    visto = false;
    {
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) -> int {
            visto = q.dialogo == &d;
            EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
            EXPECT_EQ(d.windowHandle()->transientParent(), sopra.windowHandle());
            EXPECT_EQ(QGuiApplication::topLevelAt(d.frameGeometry().center()), d.windowHandle());
            return IDOK;
        });
        EXPECT_EQ(EseguiModale(&d), IDOK);
    }
    EXPECT_TRUE(visto);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(Finestre, NoWindowOpensWithItsTitleBarAboveTheScreen) {
    TfrmMAIN& p = Principale();
    ApriAcads();
    // "Diagramma Fs" from the sensitivity button: over the drawing, on the screen.
    frmGrafica->btEAFS->click();
    QCoreApplication::processEvents();
    ASSERT_NE(frmDiagrammaFS, nullptr);
    EXPECT_TRUE(Area().contains(frmDiagrammaFS->frameGeometry()));
    EXPECT_EQ(frmDiagrammaFS->frameGeometry().topLeft(), frmGrafica->mapToGlobal(QPoint(0, 0)));
    EXPECT_FALSE(frmDiagrammaFS->frameGeometry().intersects(Globale(p.ToolBarMenu)));
    // Windows placed above or left of the screen, framed or not yet.
    for (QPoint posto : {QPoint(0, 0), QPoint(-40, -60), QPoint(200, -5)}) {
        QWidget w(nullptr, Qt::Tool);
        w.resize(300, 180);
        w.move(posto);
        w.show();
        QCoreApplication::processEvents();
        EXPECT_GE(w.frameGeometry().top(), Area().top()) << posto.x() << "," << posto.y();
        EXPECT_GE(w.frameGeometry().left(), Area().left()) << posto.x() << "," << posto.y();
        QWidget g;
        g.setGeometry(QRect(posto, QSize(300, 180)));
        g.show();
        QCoreApplication::processEvents();
        EXPECT_GE(g.frameGeometry().top(), Area().top()) << posto.x() << "," << posto.y();
    }
}

}  // namespace

namespace {

// The commands that used to answer "not available" or stayed greyed.
class Comandi : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        cartella = std::make_unique<CartellaProva>("comandi");
        ImpostaCartellaConfigurazione(cartella->Percorso().string());
        PrimoDisegnoFatto = 1;
        Lingua = 0;
        sito = Gelvoa;
    }
    void TearDown() override {
        Gelvoa = sito;
        FileStato.CartellaProgetto.clear();
        ImpostaCartellaConfigurazione(std::string());
        cartella.reset();
        Lingua = 0;
    }
    static void Evento(QWidget& w) {
        QEvent e(QEvent::User);
        QCoreApplication::sendEvent(&w, &e);
    }
    std::unique_ptr<CartellaProva> cartella;
    cGelvoa sito;
};

// A click on a check box's square.
void Spunta(QWidget* casella) { CliccaMouse(casella, QPoint(8, casella->height() / 2)); }

TEST_F(Comandi, TheStartDialogsReadOptionsOpenTheirDialog) {
    struct Caso {
        int risultato;  // how the options dialog closes
        int apri, interventi, analisi;  // the switches afterwards
    } casi[] = {
        // "Leggi interventi inseriti" off takes "Leggi analisi" with it.
        {IDOK, 0, 0, 0},
        // "Annulla" puts back what the user changed.
        {IDCANCEL, 1, 1, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.risultato);
        *OpzioneApriFinestraGrafica() = 1;
        *OpzioneLeggiInterventi() = 1;
        *OpzioneLeggiAnalisi() = 1;
        const int blocco = 0;
        TfrmNuovo d(nullptr, std::string(), &blocco);
        d.show();
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) -> int {
            EXPECT_EQ(q.nome, QStringLiteral("TfrmOpzLettura"));
            auto* o = qobject_cast<TfrmOpzLettura*>(q.dialogo);
            if (!o) return IDCANCEL;
            Spunta(o->ZeCheck1);
            Spunta(o->ZeCheck2);
            CliccaMouse(c.risultato == IDOK ? o->Button1 : o->Button2);
            return 0;
        });
        CliccaMouse(d.Button4);
        EXPECT_TRUE(r.Testi().empty()) << (r.Testi().empty() ? "" : r.Testi()[0]);
        EXPECT_EQ(r.Richieste().size(), 1u);
        EXPECT_EQ(*OpzioneApriFinestraGrafica(), c.apri);
        EXPECT_EQ(*OpzioneLeggiInterventi(), c.interventi);
        EXPECT_EQ(*OpzioneLeggiAnalisi(), c.analisi);
    }
    *OpzioneApriFinestraGrafica() = 1;
    *OpzioneLeggiInterventi() = 1;
    *OpzioneLeggiAnalisi() = 1;
}

TEST_F(Comandi, SeismicExportIsOfferedOnceTheProjectsSiteIsLocated) {
    TfrmMAIN m;
    m.show();
    Gelvoa.Latitudine = Gelvoa.Longitudine = 0;
    Evento(m);
    for (QAction* a : m.Comandi("EsportaDatiSismici1")) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // A located site (as the seismic-parameters tool's file brings it).
    Gelvoa.Latitudine = 44.2227;
    Gelvoa.Longitudine = 12.0407;
    std::strcpy(Gelvoa.Comune, "Forlì");
    Evento(m);
    const auto comandi = m.Comandi("EsportaDatiSismici1");
    ASSERT_EQ(comandi.size(), 2u);
    for (QAction* a : comandi) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // The command writes the document of the saved project.
    FileStato.CartellaProgetto = (cartella->Percorso() / "p").string();
    fs::create_directories(cartella->Percorso() / "p" / "_relazione");
    std::vector<std::string> aperti;
    GestoreApertura prima = ImpostaGestoreApertura([&](const std::string& d) {
        aperti.push_back(d);
        return true;
    });
    {
        RisponditoreScritto r;
        comandi.front()->trigger();
        EXPECT_TRUE(r.Contiene("Relazione generata nella cartella"));
    }
    ImpostaGestoreApertura(std::move(prima));
    const fs::path documento = cartella->Percorso() / "p" / "_relazione" / "relsismica.rtf";
    EXPECT_GT(fs::file_size(documento), 0u);
    ASSERT_EQ(aperti.size(), 1u);
    EXPECT_EQ(fs::path(aperti[0]).filename(), documento.filename());
}

}  // namespace
