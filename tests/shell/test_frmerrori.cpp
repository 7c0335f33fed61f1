// The error-list window over the global error list.
#include <gtest/gtest.h>

#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include "ApplicazioneProva.h"
#include "U_errori.h"
#include "U_frmerrori.h"
#include "Ze_lingua.h"

namespace {

class FinestraErrori : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        PulisciErrori();
        Lingua = 0;
        CaricaMessaggiErrore();
    }
    void TearDown() override {
        DistruggiFrmErrori();
        PulisciErrori();
        Lingua = 0;
        DistruggiFinestraErrori = nullptr;
    }
    // The text and the colour the grid paints a row with.
    std::pair<QString, TColor> Riga(int r) {
        QVariant v;
        frmErrori->Griglia->OnCellLoaded(frmErrori->Griglia, 1, r, v);
        return {v.toString(), frmErrori->Font.Colore};
    }
};

TEST_F(FinestraErrori, EmptyListShowsNoRowAndHelpOpensTopicZero) {
    MostraFinestraErrori(nullptr);
    ASSERT_NE(frmErrori, nullptr);
    EXPECT_EQ(frmErrori->windowTitle(), QStringLiteral("Errori"));
    EXPECT_EQ(frmErrori->Griglia->DataRowCount, 0);
    EXPECT_TRUE(frmErrori->Griglia->ReadOnly());
    EXPECT_TRUE(frmErrori->btHelp->isVisible());
    EXPECT_EQ(frmErrori->ContestoHelpVoce(), 0);
    // A tool window of its owner, never on top of a dialog of the program
    // nor of other programs.
    EXPECT_EQ(frmErrori->windowType(), Qt::Tool);
    EXPECT_FALSE(frmErrori->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(FinestraErrori, ShowsEveryEntryAndFollowsTheList) {
    AggiungiErrore(1101, 3, 0);
    AggiungiErrore(1105, 0, -1, 7, 3);
    MostraFinestraErrori(nullptr);
    TfrmErrori* prima = frmErrori;
    EXPECT_EQ(frmErrori->Griglia->DataRowCount, 2);
    EXPECT_EQ(Riga(1), std::make_pair(QStringLiteral("Verifica non soddisfatta"), clRed));
    EXPECT_EQ(Riga(2), std::make_pair(QStringLiteral("Lunghezza base striscia non corretta [cerchio 7 - striscia 3]"),
                                      clBlack));
    // The help topic of the selected entry's code.
    frmErrori->Griglia->SetCurrentDataRow(2);
    EXPECT_EQ(frmErrori->ContestoHelpVoce(), 1105);
    // Shown again after another run: the same window, the new entries.
    AggiungiErrore(1050, 3, 0);
    MostraFinestraErrori(nullptr);
    EXPECT_EQ(frmErrori, prima);
    EXPECT_EQ(frmErrori->Griglia->DataRowCount, 3);
    EXPECT_EQ(Riga(3).second, clBlack);  // below 1100: unknown, in black whatever its kind
    frmErrori->resize(574, 184);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frmErrori->grab().save(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("frmerrori.png"))));
    // Clearing the results closes it through the list's hook.
    ChiudiFinestraErrori();
    EXPECT_EQ(frmErrori, nullptr);
}

TEST_F(FinestraErrori, LinesReadInTheLanguageOfTheTexts) {
    AggiungiErrore(1103, 2, 0, 12);
    AggiungiErrore(1250, 3, 0, 1, 2, 3, 4);  // read back from a damaged results file
    AggiungiErrore(1105, 0, 0, 9);           // one argument for two placeholders
    struct Caso {
        int lingua;
        const char* righe[3];
    };
    const Caso casi[] = {
        {0, {"Convergenza non raggiunta [cerchio 12]", "Errore sconosciuto",
             "Lunghezza base striscia non corretta [cerchio 9 - striscia ?]"}},
        {1, {"Convergence not achieved [surface 12]", "Unknown error",
             "Length base slice incorrect [surface 9 - slice ?]"}},
    };
    for (const auto& k : casi) {
        Lingua = k.lingua;
        CaricaMessaggiErrore();
        MostraFinestraErrori(nullptr);
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(Riga(r).first, QString::fromUtf8(k.righe[r - 1])) << k.lingua << " " << r;
        EXPECT_EQ(Riga(1).second, clRed);
        EXPECT_EQ(Riga(2).second, clBlack);  // no text, no red
    }
    Lingua = 0;
    CaricaMessaggiErrore();
}

TEST_F(FinestraErrori, AFixedHelpCodeReplacesTheEntrysCode) {
    AggiungiErrore(1103, 1, 0, 12);
    frmErrori = new TfrmErrori(nullptr, 77, 0);
    EXPECT_FALSE(frmErrori->btHelp->isVisibleTo(frmErrori));
    EXPECT_EQ(frmErrori->ContestoHelpVoce(), 77);
}

}  // namespace

namespace {

// Repeated errors of one kind make one row with their count and first
// surfaces, in one spacing and the current language; the window opens
// inside the main window's client area, below its menus.
TEST_F(FinestraErrori, RepeatedKindsAreGroupedAndTheWindowOpensInTheClientArea) {
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        CaricaMessaggiErrore();
        PulisciErrori();
        for (int c = 1; c <= 8; ++c) AggiungiErrore(1102, 2, 0, c);
        AggiungiErrore(1103, 2, 0, 317);
        AggiungiErrore(1103, 2, 0, 318);
        QMainWindow principale;
        principale.setMenuBar(new QMenuBar(&principale));
        principale.menuBar()->addMenu(QStringLiteral("File"));
        principale.setCentralWidget(new QWidget(&principale));
        principale.setGeometry(100, 100, 900, 600);
        principale.show();
        QCoreApplication::processEvents();
        MostraFinestraErrori(&principale);
        ASSERT_EQ(frmErrori->Griglia->DataRowCount, 2);
        EXPECT_EQ(Riga(1).first, lingua ? QStringLiteral("Surface hyper-stable: surface 1  (8 times; surfaces: 1, 2, 3, 4, 5, ...)")
                                         : QStringLiteral("Superficie iperstabile: cerchio 1  (8 volte; superfici: 1, 2, 3, 4, 5, ...)"));
        EXPECT_EQ(Riga(2).first, lingua ? QStringLiteral("Convergence not achieved [surface 317]  (2 times; surfaces: 317, 318)")
                                        : QStringLiteral("Convergenza non raggiunta [cerchio 317]  (2 volte; superfici: 317, 318)"));
        frmErrori->Griglia->SetCurrentDataRow(2);
        EXPECT_EQ(frmErrori->ContestoHelpVoce(), 1103);
        const QRect area(principale.centralWidget()->mapToGlobal(QPoint(0, 0)), principale.centralWidget()->size());
        EXPECT_TRUE(area.contains(frmErrori->geometry().topLeft())) << frmErrori->geometry().x() << "," << frmErrori->geometry().y();
        if (lingua == 0)
            frmErrori->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("frmerrori_gruppi.png")));
        ChiudiFinestraErrori();
    }
    Lingua = 0;
    CaricaMessaggiErrore();
}

}  // namespace
