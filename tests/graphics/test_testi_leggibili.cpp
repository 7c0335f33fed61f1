// The texts of the results drawings as a person reads them: on a section of
// ordinary size (ACADS 1(a), 50 x 15 m, with its analysed surfaces) no text
// of the results window is drawn below the device's readable floor, the FS
// box stands inside the window, and the Greek letters of the soil labels
// (written in the Symbol font) are shown as Greek letters.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ApplicazioneProva.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "ImmaginiProva.h"
#include "Pl_canvasregistro.h"
#include "ProgettoAcads1a.h"
#include "QtCanvas.h"
#include "RegistroMessaggi.h"
#include "U_defgrph.h"
#include "U_diagrammafs.h"
#include "U_frmgrafica.h"
#include "U_parametri.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "U_statusfile.h"
#include "Ze_stream.h"

namespace {


// ACADS 1(a) as the program saved it, with its 41 analysed surfaces, opened
// from a project folder as the File menu opens it.
void CaricaAcads1a() {
    static CartellaTemporanea cartella("leggibili");
    ::CaricaAcads1a(cartella.Percorso());
}

class TestiLeggibili : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        CaricaAcads1a();
        if (HasFatalFailure()) return;
        OpzioniGriglia.LegendaTerreno = 1;
        OpzioniGriglia.DescrizioneTerreno = 1;
        OpzioniDisegno.AttivaQuotature = 1;
        // The sensitivity diagram of the critical surface.
        TipoDiagrammaFS = 3;
        std::string errore;
        ASSERT_TRUE(CurvaSensitivita(SuperficieCorrente, 3, &errore)) << errore;
        w = new TfrmGrafica();
    }
    void TearDown() override {
        delete w;
        TipoDiagrammaFS = 0;
        DiagrammaFS.Azzera();
    }
    // The view drawn by the window on a recording device of w x h at 96
    // dpi that asks the readable floor of a screen.
    void Registra(int vista, CanvasRegistro& c, int larghezza, int altezza) {
        c.Larghezza = larghezza;
        c.Altezza = altezza;
        c.TestoMinimo = AltezzaTestoLeggibile(96);
        w->ImpostaVista(vista, -1);
        w->CalcolaEstensioneVista();
        w->DisegnaSuCanvas(&c, larghezza, altezza);
    }
    TfrmGrafica* w = nullptr;
};

}  // namespace

TEST_F(TestiLeggibili, EveryTextOfTheResultsViewsReachesTheScreenFloor) {
    // The rule of the drawing fonts gives 0.3 m on a 15 m section: a few
    // pixels on a window of ordinary size. The sensitivity diagram's titles
    // and axis values too.
    ASSERT_EQ(AltezzaTestoLeggibile(96), 9);
    for (int vista : {VISTA_PROFILO, VISTA_MAGLIA, VISTA_CURVE, VISTA_MAPPA, VISTA_CERCHI, VISTA_STRISCE,
                      VISTA_FORZE, VISTA_SENSITIVITA}) {
        SCOPED_TRACE(vista);
        CanvasRegistro c;
        Registra(vista, c, 1280, 720);
        const std::vector<ChiamataCanvas> testi = c.Di("TextOut");
        ASSERT_FALSE(testi.empty());
        for (const ChiamataCanvas& t : testi) {
            const int h = t.Font.Height == 0 ? 11 : std::abs(t.Font.Height);
            EXPECT_GE(h, 9) << t.Testo;
            // The diagram's texts, as large as that, stay on the window
            // (the recording device's metric: half the height a character).
            if (vista == VISTA_SENSITIVITA && t.Font.Orientation == 0 && (t.AllineamentoTesto & TA_CENTER) == 0) {
                EXPECT_LE(t.Punti[0].x + static_cast<int>(t.Testo.size()) * (h / 2), 1280) << t.Testo;
            }
        }
    }
}

TEST_F(TestiLeggibili, TheFsBoxStandsInsideTheWindow) {
    // An anchor stored far off the section, and the one the defaults give
    // this model (left of and below the ground): the box is drawn whole.
    for (const TRect ancora : {TRect(500, 0, 0, 1200), TRect(-900000, 0, 0, -900000), TRect(900000, 0, 0, 900000)}) {
        OpzioniGriglia.RiquadroFS = ancora;
        for (const auto& [larghezza, altezza] : {std::pair{1280, 720}, std::pair{640, 400}}) {
            CanvasRegistro c;
            Registra(VISTA_CERCHI, c, larghezza, altezza);
            const std::vector<ChiamataCanvas> riquadri = c.Di("Rectangle");
            ASSERT_FALSE(riquadri.empty());
            const ChiamataCanvas& r = riquadri.back();  // the FS box is the last frame of the view
            ASSERT_EQ(r.Punti.size(), 2u);
            for (const TPoint p : r.Punti) {
                EXPECT_GE(p.x, 0);
                EXPECT_LE(p.x, larghezza);
                EXPECT_GE(p.y, 0);
                EXPECT_LE(p.y, altezza);
            }
            bool fs = false;
            for (const ChiamataCanvas& t : c.Di("TextOut"))
                if (t.Testo == "FELLENIUS" || t.Testo == "BISHOP")
                    fs = fs || (t.Punti[0].x >= 0 && t.Punti[0].x < larghezza && t.Punti[0].y >= 0 &&
                                t.Punti[0].y < altezza);
            EXPECT_TRUE(fs) << "a method line of the box on the picture";
        }
    }
}

TEST_F(TestiLeggibili, ScreenshotsOfTheResultsWindow) {
    for (const auto& [larghezza, altezza] : {std::pair{1280, 720}, std::pair{1600, 1000}}) {
        w->resize(larghezza, altezza);
        w->show();
        for (int vista : {VISTA_PROFILO, VISTA_CERCHI, VISTA_CURVE, VISTA_SENSITIVITA}) {
            w->ImpostaVista(vista, -1);
            w->CalcolaEstensioneVista();
            w->Ridisegna();
            QCoreApplication::processEvents();
            SalvaSchermata(*w, QStringLiteral("leggibili_acads1a_%1_%2x%3.png").arg(vista).arg(larghezza).arg(altezza));
        }
    }
}

// The soil label writes its gamma and phi as the Latin keys of the Symbol
// font: a canvas without that font shows the Greek letters it stands for,
// in a serif face as that font has them. The faces are the tests' own
// (AmbienteProva.h), whatever the machine has: their one serif face,
// DejaVu Serif, is the face the pictures are compared with.
TEST(SymbolSulloSchermo, TheKeysOfTheSymbolFontAreShownAsGreekLetters) {
    AssicuraApplicazione();
    // Every family the tests can name is drawn with one of those faces
    // (Qt's generic names among them).
    QStringList facce;
    for (const QString& f : QFontDatabase::families()) facce << QFontInfo(QFont(f)).family();
    facce.removeDuplicates();
    facce.sort();
    for (const QString& f : facce)
        ASSERT_TRUE(f.startsWith(QStringLiteral("DejaVu ")) || f == QStringLiteral("OpenSymbol"))
            << "the tests' fonts and no other: " << facce.join(QStringLiteral(", ")).toStdString();
    ASSERT_TRUE(facce.contains(QStringLiteral("DejaVu Serif")));
    auto disegna = [](const char* font, const std::string& testo) {
        CanvasImmagine im(60, 40);
        TCanvas* c = im.Canvas();
        c->Font->Name = font;
        c->Font->Height = -24;
        c->SetTextAlign(TA_LEFT | TA_TOP);
        c->SetBkMode(TRANSPARENT);
        c->TextOut(5, 5, testo);
        return QImage(im.Immagine());
    };
    for (const auto& [chiave, greca] : {std::pair{"g", "\xCE\xB3"}, std::pair{"f", "\xCF\x86"}}) {
        SCOPED_TRACE(chiave);
        const QImage simbolo = disegna("Symbol", chiave);
        EXPECT_GT(PixelDisegnati(simbolo), 10) << "the letter is drawn";
        EXPECT_EQ(simbolo, disegna("DejaVu Serif", greca)) << "as the Greek letter of the key";
        EXPECT_NE(simbolo, disegna("DejaVu Serif", chiave)) << "not as the Latin key";
    }
}
