// The figures of the report on paper: the results window draws each one for
// the page (as wide as the report places it, at a print resolution), so
// that its texts are readable when printed, the contour figure carries the
// whole contour set the window shows, and the forces figure keeps its
// diagrams and labels inside the picture. Checked on the drawing's recorded
// texts at the page scale, and on the RTF as LibreOffice reads it (the
// resolution of its pictures in the PDF); the documents and their page
// pictures stay in the build folder ("figure_carta").
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../../analysis/test_analisi_esempio.h"
#include "../ControlloRtf.h"
#include "ApplicazioneProva.h"
#include "ImmaginiProva.h"
#include "Dati.h"
#include "Pl_canvasregistro.h"
#include "ProgettoEsempio.h"
#include "ProgettoRelazione.h"
#include "QtCanvas.h"
#include "RegistroMessaggi.h"
#include "Pl_shell.h"
#include "SorgenteFigure.h"
#include "U_frel.h"
#include "U_disegnodiagrammi.h"
#include "U_frmgrafica.h"
#include "U_generarelazione.h"
#include "U_statusfile.h"
#include "U_ricalcolo.h"
#include "Ze_metodi.h"

namespace fs = std::filesystem;
using namespace controllo_rtf;

namespace {

// The report project analysed with Bishop's method, the results window open
// at an ordinary size (it gives the report its figures).
class FigureCarta : public ConApplicazione, public esempio::Risultati {
protected:
    void SetUp() override {
        ASSERT_TRUE(CaricaProgettoRelazione()) << PercorsoProgettoRelazione();
        OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
        esempio::Analizza();
        ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 0);
        ASSERT_NE(IntestazioneRisultati.MagliaPresente, 0);
        AggiornaRiepiloghiMetodi();
        Relazione = cRelazione();
        MetodiStampa[METODO_BISHOP] = 1;
        MetodiDettaglio[METODO_BISHOP] = 1;
        w = new TfrmGrafica();
        w->resize(1200, 760);
        w->show();
        QCoreApplication::processEvents();
        ASSERT_EQ(FigureFinestraRisultati != nullptr, true);
    }
    void TearDown() override {
        delete w;
        esempio::Risultati::TearDown();
    }
    // A figure drawn by the window for the page on a recording device of
    // the print resolution, which asks the readable floor of that device.
    void RegistraFigura(int vista, int superficie, CanvasRegistro& c) {
        c.PixelPerPollice = DPI_FIGURA;
        c.TestoMinimo = AltezzaTestoLeggibile(DPI_FIGURA);
        c.Larghezza = LarghezzaFiguraPixel();
        c.Altezza = c.Larghezza * 2 / 3;
        ASSERT_TRUE(FigureFinestraRisultati->DisegnaVista(vista, superficie, c, c.Larghezza, c.Altezza));
    }
    ProgettoEsempio esempio_;
    TfrmGrafica* w = nullptr;
};

// The number of contour segments a drawing of w x h recorded on the
// picture: the lines in the colours of the contour levels.
int SegmentiCurve(const CanvasRegistro& c, int w, int h) {
    int n = 0;
    auto dentro = [&](TPoint p) { return p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h; };
    for (const ChiamataCanvas& l : c.Di("LineTo")) {
        if (!dentro(l.Punti[0]) || !dentro(l.Punti[1])) continue;
        for (int k = 0; k < 10; ++k)
            if (l.Penna.Color == ColoreScala(k, 0)) {
                ++n;
                break;
            }
    }
    return n;
}

// The window's figures, passed on; what the contour figures draw is
// recorded as the report asks for them.
class FigureContate : public SorgenteFigure {
public:
    explicit FigureContate(SorgenteFigure* f) : f_(f) {}
    std::vector<int> curve;
    bool ImmagineVista(int vista, int superficie, std::vector<uint8_t>& jpeg, int& w, int& h) override {
        if (!f_->ImmagineVista(vista, superficie, jpeg, w, h)) return false;
        if (vista == VISTA_CURVE) {
            CanvasRegistro c;
            c.Larghezza = w;
            c.Altezza = h;
            f_->DisegnaVista(vista, superficie, c, w, h);
            curve.push_back(SegmentiCurve(c, w, h));
        }
        return true;
    }

private:
    SorgenteFigure* f_;
};

}  // namespace

TEST_F(FigureCarta, TextsOfEveryFigureAreAtLeastTwoMillimetresOnPaper) {
    // The picture's resolution gives its texts a floor of 2 mm on paper.
    CanvasImmagine immagine(10, 10, clWhite, DPI_FIGURA);
    EXPECT_GE(immagine.Canvas()->AltezzaMinimaTesto() * 25.4 / DPI_FIGURA, 2.0);
    const double mmPerPixel = static_cast<double>(LARGHEZZA_FIGURA_MM) / LarghezzaFiguraPixel();
    for (const auto& [vista, superficie] : {std::pair{VISTA_PROFILO, -1}, std::pair{VISTA_MAPPA, -1},
                                           std::pair{VISTA_CURVE, -1}, std::pair{VISTA_CERCHI, 0},
                                           std::pair{VISTA_FORZE, 0}}) {
        SCOPED_TRACE(vista);
        CanvasRegistro c;
        RegistraFigura(vista, superficie, c);
        const std::vector<ChiamataCanvas> testi = c.Di("TextOut");
        ASSERT_FALSE(testi.empty());
        for (const ChiamataCanvas& t : testi)
            EXPECT_GE(std::abs(t.Font.Height) * mmPerPixel, 2.0) << t.Testo;
    }
    // The window is left as it was.
    EXPECT_EQ(w->Stato.Vista, VISTA_PROFILO);
}

TEST_F(FigureCarta, TheContourFigureHasTheWholeContourSetOfTheWindow) {
    // The contours the window shows of the fitted view.
    w->ImpostaVista(VISTA_CURVE, -1);
    w->CalcolaEstensioneVista();
    CanvasRegistro finestra;
    w->DisegnaSuCanvas(&finestra, 1200, 760);
    const int segmenti = SegmentiCurve(finestra, 1200, 760);
    ASSERT_GT(segmenti, 20);
    // The user zooms in and goes back to the profile with the fitting on a
    // change of view switched off: the report's figure still shows the
    // whole set, and the window keeps the user's zoom.
    w->ZoomOttimale = 0;
    for (int k = 0; k < 8; ++k) w->ZoompClick();
    w->ImpostaVista(VISTA_PROFILO, -1);
    const FinestraZoom utente = w->Zoom;
    CanvasRegistro figura;
    RegistraFigura(VISTA_CURVE, -1, figura);
    EXPECT_EQ(SegmentiCurve(figura, figura.Larghezza, figura.Altezza), segmenti);
    EXPECT_EQ(w->Zoom.EstensioneX, utente.EstensioneX);
    EXPECT_EQ(w->Stato.Vista, VISTA_PROFILO);
}

TEST_F(FigureCarta, TheForcesFigureKeepsItsDiagramsAndLabelsInsideAndApart) {
    CanvasRegistro c;
    RegistraFigura(VISTA_FORZE, 0, c);
    // A text placed on the picture is whole on it (the recording device's
    // metric: half the height for each character).
    for (const ChiamataCanvas& t : c.Di("TextOut")) {
        if (t.Font.Orientation != 0) continue;
        const TPoint p = t.Punti[0];
        const int h = std::abs(t.Font.Height), larghezza = static_cast<int>(t.Testo.size()) * (h / 2);
        const int a = t.AllineamentoTesto & TA_CENTER;
        const int x0 = a == TA_CENTER ? p.x - larghezza / 2 : a == TA_RIGHT ? p.x - larghezza : p.x;
        const bool posto = p.x >= 0 && p.x <= c.Larghezza && p.y >= 0 && p.y <= c.Altezza;
        if (posto) {
            EXPECT_TRUE(x0 >= 0 && x0 + larghezza <= c.Larghezza) << t.Testo;
        }
    }
    // The bands of the diagrams open under every intervention drawn over
    // the surface.
    const CerchioCritico& r = SuperficiAnalizzate[0];
    const double interventi = QuotaMinimaInterventi(std::min(r.estremoIniziale.x, r.estremoFinale.x),
                                                    std::max(r.estremoIniziale.x, r.estremoFinale.x));
    ASSERT_LT(interventi, 1e19) << "the sample's anchors reach under the surface";
    ASSERT_LE(BandeDiagrammi.Basso, BandeDiagrammi.Alto);
    EXPECT_LT(BandeDiagrammi.Alto, interventi);
}

TEST_F(FigureCarta, ScreenshotsOfTheWindowOnTheReportProject) {
    for (const auto& [larghezza, altezza] : {std::pair{1280, 720}, std::pair{1600, 1000}}) {
        w->resize(larghezza, altezza);
        for (int vista : {VISTA_PROFILO, VISTA_CERCHI, VISTA_FORZE}) {
            w->ImpostaVista(vista, 0);
            w->CalcolaEstensioneVista();
            w->Ridisegna();
            QCoreApplication::processEvents();
            SalvaSchermata(*w, "carta_finestra_" + std::to_string(vista) + "_" + std::to_string(larghezza) + "x" +
                                   std::to_string(altezza) + ".png");
        }
    }
}

TEST_F(FigureCarta, TheReportPrintsItsFiguresAtThePrintResolution) {
    if (!LibreOfficePresente()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    const fs::path uscita = CartellaBuild() / "figure_carta";
    std::error_code ec;
    fs::remove_all(uscita, ec);
    fs::create_directories(uscita);
    // "Genera" of the report dialog with the window open, as the user does.
    FileStato.CartellaProgetto = (uscita / "lavoro").string();
    Relazione.NomeFile = "relazione_figure";
    std::vector<std::string> aperti;
    GestoreApertura prima = ImpostaGestoreApertura([&](const std::string& p) {
        aperti.push_back(p);
        return true;
    });
    RegistroMessaggi messaggi;
    w->ImpostaVista(VISTA_CURVE, -1);
    CanvasRegistro finestra;
    w->DisegnaSuCanvas(&finestra, 1200, 760);
    w->ImpostaVista(VISTA_PROFILO, -1);
    FigureContate contate(FigureFinestraRisultati);
    const EsitoRelazione esito = GeneraRelazione(false, &contate);
    // Each contour figure has the contours the window shows.
    ASSERT_FALSE(contate.curve.empty());
    for (int n : contate.curve) EXPECT_EQ(n, SegmentiCurve(finestra, 1200, 760));
    ImpostaGestoreApertura(prima);
    FileStato.CartellaProgetto.clear();
    ASSERT_EQ(esito, RELAZIONE_GENERATA);
    ASSERT_EQ(aperti.size(), 1u);
    const fs::path rtf = aperti[0];
    ASSERT_TRUE(fs::exists(rtf));
    const std::string documento = LeggiFile(rtf);
    size_t figure = 0;
    for (size_t k = 0; (k = documento.find("\\jpegblip", k)) != std::string::npos; ++k) ++figure;
    EXPECT_GE(figure, 5u);
    EsigiRtfValido(documento);
    ASSERT_TRUE(ConvertiInPdf({rtf}, uscita)) << LeggiFile(uscita / "soffice.log");
    const fs::path pdf = uscita / (rtf.stem().string() + ".pdf");
    // Pages to look at, at a resolution where the figures' texts show.
    std::system(("pdftoppm -r 110 -png '" + pdf.string() + "' '" + (uscita / "pagina").string() + "'").c_str());

    // pdfimages: "page num type width height color comp bpc enc interp
    // object ID x-ppi y-ppi size ratio".
    std::istringstream righe(Uscita("pdfimages -list '" + pdf.string() + "'"));
    std::string riga;
    std::getline(righe, riga);
    std::getline(righe, riga);
    int immagini = 0;
    while (std::getline(righe, riga)) {
        std::istringstream campi(riga);
        std::vector<std::string> c;
        for (std::string x; campi >> x;) c.push_back(x);
        if (c.size() < 14 || c[2] != "image") continue;
        ++immagini;
        EXPECT_EQ(std::stoi(c[3]), LarghezzaFiguraPixel()) << riga;
        EXPECT_GE(std::stoi(c[12]), DPI_FIGURA - 5) << riga;
        EXPECT_GE(std::stoi(c[13]), DPI_FIGURA - 5) << riga;
    }
    EXPECT_GE(immagini, 5);
}
