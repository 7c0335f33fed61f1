// The windows that open beside the error list leave it in sight: a project
// with results and errors opened as the user opens it shows the error
// list, the results window and "Risultati analisi"; "Riassunto
// coefficienti" and "Superfici calcolate" opened from the menu come beside
// them. On every screen from 1280 x 720 up, the narrower one of a desktop
// whose panel takes a side (fvwm's pager leaves 1160 of 1280) included, and
// in both languages, none of them lies on the error list, each is on the
// screen and the list keeps a size it can be read at. Pictures of the
// desktop with the four windows at 1280 x 720 in both languages go to the
// build folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <filesystem>
#include <fstream>
#include <memory>

#include "ApplicazioneProva.h"
#include "Dati.h"
#include "Main.h"
#include "ProgettoAcads1a.h"
#include "QtRisponditore.h"
#include "QtSchermo.h"
#include "RegistroMessaggi.h"
#include "SchermoProva.h"
#include "U_configurazione.h"
#include "U_frmcerchi.h"
#include "U_frmerrori.h"
#include "U_frmgrafica.h"
#include "U_frmriassunto.h"
#include "U_frmrisultatisintesi.h"
#include "U_progetto.h"
#include "U_statusfile.h"
#include "Ze_lingua.h"

namespace fs = std::filesystem;

namespace {

const bool SchermiImpostati = ImpostaSchermiProva(
    {QSize(1280, 720), QSize(1160, 720), QSize(1366, 768), QSize(1600, 1000), QSize(1920, 1080)});

// The whole screen as the user sees it: each window shown on it where it
// is, in the order they were raised as the program leaves them (the main
// window below, the error list, then the others).
QImage Schermata(QScreen* schermo, const std::vector<QWidget*>& finestre) {
    QImage im(schermo->geometry().size(), QImage::Format_RGB32);
    im.fill(Qt::darkGray);
    QPainter p(&im);
    for (QWidget* w : finestre)
        if (w && w->isVisible()) {
            const QRect c = w->frameGeometry().translated(-schermo->geometry().topLeft());
            p.fillRect(c, QColor(60, 60, 90));
            p.drawPixmap(w->geometry().topLeft() - schermo->geometry().topLeft(), w->grab());
        }
    return im;
}

class PostiFinestre : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SchermiImpostati);
        ASSERT_EQ(QGuiApplication::screens().size(), 5);
        InstallaAdattamentoSchermo();
        cartella = std::make_unique<CartellaProva>("postifinestre");
        ImpostaCartellaConfigurazione(cartella->Percorso().string());
        PrimoDisegnoFatto = 1;
        Lingua = 0;
    }
    void TearDown() override {
        m.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ImpostaCartellaConfigurazione(std::string());
        cartella.reset();
        NomeFileCorrente.clear();
        Lingua = 0;
    }
    // The main window as the program shows it on a screen, in a language.
    TfrmMAIN& Principale(QScreen* schermo, int lingua) {
        m.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Lingua = lingua;
        m = std::make_unique<TfrmMAIN>();
        Lingua = lingua;
        m->ApplicaLingua();
        m->setGeometry(schermo->availableGeometry());
        m->showMaximized();
        QCoreApplication::processEvents();
        return *m;
    }
    // Opens ACADS 1(a), its 41 analysed surfaces and its error, as the
    // user does: the error list, the results window and "Risultati
    // analisi" come up.
    void ApriAcads(const std::string& nome) {
        const fs::path base = cartella->Percorso() / nome;
        CopiaCartellaAcads1a(base);
        { std::ofstream(base / "acads.vrn") << ""; }
        NomeFileCorrente = (base / "acads.vrn").string();
        RisponditoreScritto r;
        ASSERT_EQ(m->ApriLavoro(std::string()), 1);
        QCoreApplication::processEvents();
        ASSERT_EQ(RisultatiPresenti(), 1);
    }
    std::unique_ptr<CartellaProva> cartella;
    std::unique_ptr<TfrmMAIN> m;
};

TEST_F(PostiFinestre, TheResultsAndTheSummariesOpenClearOfTheErrorListOnEveryScreenInBothLanguages) {
    const QList<QScreen*> schermi = QGuiApplication::screens();
    for (int s = 0; s < static_cast<int>(schermi.size()); ++s) {
        QScreen* schermo = schermi[s];
        for (int lingua : {0, 1}) {
            const QString nome = QStringLiteral("%1x%2_%3")
                                     .arg(schermo->geometry().width())
                                     .arg(schermo->geometry().height())
                                     .arg(lingua ? QStringLiteral("en") : QStringLiteral("it"));
            SCOPED_TRACE(nome.toStdString());
            TfrmMAIN& p = Principale(schermo, lingua);
            ASSERT_EQ(p.screen(), schermo);
            ApriAcads(nome.toStdString());
            p.Comando("Riassuntocoefficienti1")->trigger();
            QCoreApplication::processEvents();
            if (s == 0) {
                EXPECT_TRUE(Schermata(schermo, {m.get(), frmErrori, frmRisultatiSintesi, frmRiassunto})
                                .save(QCoreApplication::applicationDirPath() +
                                      QStringLiteral("/desktop_errori_risultati_%1.png").arg(nome)));
            }
            p.Comando("Superficicalcolate1")->trigger();
            QCoreApplication::processEvents();
            ASSERT_TRUE(frmErrori && frmErrori->isVisible());
            ASSERT_TRUE(frmGrafica && frmGrafica->isVisible());
            const QRect area = schermo->availableGeometry();
            const QRect errori = frmErrori->frameGeometry();
            EXPECT_TRUE(area.contains(errori));
            // Room for the list's lines, its header and its button.
            EXPECT_GE(frmErrori->width(), 360);
            EXPECT_GE(frmErrori->height(), 130);
            EXPECT_EQ(frmErrori->windowTitle(), lingua ? QStringLiteral("Errors") : QStringLiteral("Errori"));
            const std::pair<const char*, QWidget*> accanto[] = {
                {"Risultati analisi", frmRisultatiSintesi},
                {"Riassunto coefficienti", frmRiassunto},
                {"Superfici calcolate", frmCerchi},
            };
            for (const auto& [titolo, w] : accanto) {
                ASSERT_TRUE(w && w->isVisible()) << titolo;
                EXPECT_FALSE(w->frameGeometry().intersects(errori))
                    << titolo << " over the error list: " << w->frameGeometry().x() << "," << w->frameGeometry().y()
                    << " " << w->frameGeometry().width() << "x" << w->frameGeometry().height() << " list "
                    << errori.x() << "," << errori.y() << " " << errori.width() << "x" << errori.height();
                EXPECT_TRUE(area.contains(w->frameGeometry())) << titolo;
                // Never cut below what its contents need.
                EXPECT_GE(w->width(), w->minimumSizeHint().width()) << titolo;
                EXPECT_GE(w->height(), w->minimumSizeHint().height()) << titolo;
            }
            // "Risultati analisi" leaves the results' bars in sight.
            const QRect barraDestra(frmGrafica->ToolBarR->mapToGlobal(QPoint(0, 0)), frmGrafica->ToolBarR->size());
            const QRect barraBassa(frmGrafica->ToolBarDown->mapToGlobal(QPoint(0, 0)),
                                   frmGrafica->ToolBarDown->size());
            EXPECT_FALSE(frmRisultatiSintesi->frameGeometry().intersects(barraDestra));
            EXPECT_FALSE(frmRisultatiSintesi->frameGeometry().intersects(barraBassa));
            m->ChiudiTutteLeFinestre();
            QCoreApplication::processEvents();
        }
    }
}

}  // namespace
