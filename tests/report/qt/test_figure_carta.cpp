// The figures of the report on paper: the results window draws each one for
// the page (as wide as the report places it, at a print resolution), so
// that its texts are readable when printed, the contour figure carries the
// whole contour set the window shows, and the forces figure holds the whole
// model with its diagrams and labels inside the picture, each value with its
// unit. Checked on the drawing's recorded texts at the page scale (measured
// as the picture measures them, whatever fonts the machine has), and on the
// RTF as LibreOffice reads it (the resolution of its pictures in the PDF);
// the documents, their page pictures and the forces figures stay in the build
// folder ("figure_carta", "carta_forze_*.png").
#include <gtest/gtest.h>
#include <cstdio>

#include <QImage>
#include <QRectF>
#include <QTransform>
#include <algorithm>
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
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Ze_msg.h"
#include "Ze_stream.h"
#include "U_intervento.h"
#include "U_pendio.h"

namespace fs = std::filesystem;
using namespace controllo_rtf;




namespace {

// A recording device of the figure's resolution that measures its texts as
// the figure's picture does (the image canvas at that resolution, with the
// fonts the machine has), so that a drawing recorded on it places its texts
// as it places them on the picture.
class RegistroFigura : public CanvasRegistro {
public:
    RegistroFigura() : misura_(1, 1, clWhite, DPI_FIGURA) {
        PixelPerPollice = DPI_FIGURA;
        TestoMinimo = misura_.Canvas()->AltezzaMinimaTesto();
    }
    TSize TextExtent(const std::string& testo) override { return Misura(*Font, testo); }
    TSize Misura(const TFont& f, const std::string& testo) {
        TCanvas* m = misura_.Canvas();
        m->Font->Assign(f);
        return m->TextExtent(testo);
    }
    // The box a recorded text covers on the picture: its measured width and
    // height placed by its alignment about its reference point and turned
    // with its font (the baseline given room for the descenders).
    QRectF Riquadro(const ChiamataCanvas& t) {
        const TSize e = Misura(t.Font, t.Testo);
        const int a = t.AllineamentoTesto;
        const double x = (a & TA_CENTER) == TA_CENTER ? -e.cx / 2.0 : (a & TA_RIGHT) ? -e.cx : 0.0;
        const double y = (a & TA_BASELINE) == TA_BASELINE ? -e.cy : (a & TA_BOTTOM) ? -e.cy : 0.0;
        const double h = (a & TA_BASELINE) == TA_BASELINE ? e.cy * 4.0 / 3.0 : e.cy;
        QTransform giro;
        giro.translate(t.Punti[0].x, t.Punti[0].y);
        giro.rotate(-t.Font.Orientation / 10.0);
        return giro.mapRect(QRectF(x, y, e.cx, h));
    }

private:
    CanvasImmagine misura_;
};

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
    // The forces figure of surface 0 as the report asks for it: its picture
    // saved into the build folder under the name, and the same drawing
    // recorded at the picture's size.
    void FiguraForze(const std::string& nome, RegistroFigura& c) {
        std::vector<uint8_t> jpeg;
        int larghezza = 0, altezza = 0;
        ASSERT_TRUE(FigureFinestraRisultati->ImmagineVista(VISTA_FORZE, 0, jpeg, larghezza, altezza));
        QImage immagine;
        ASSERT_TRUE(immagine.loadFromData(jpeg.data(), static_cast<int>(jpeg.size())));
        EXPECT_EQ(immagine.width(), larghezza);
        EXPECT_EQ(immagine.height(), altezza);
        EXPECT_TRUE(immagine.save(QString::fromStdString((CartellaBuild() / nome).string())));
        c.Larghezza = larghezza;
        c.Altezza = altezza;
        ASSERT_TRUE(FigureFinestraRisultati->DisegnaVista(VISTA_FORZE, 0, c, larghezza, altezza));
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

// Where each text of a figure stands: on the picture (pixels) and in the
// section (metres).
struct TestoFigura {
    std::string Testo;
    TPoint Pixel;
    PuntoR Sezione;
};
struct TestiFigura {
    int Larghezza = 0, Altezza = 0;
    std::vector<TestoFigura> Testi;
};

// A recording device that reads where each text stands in the section,
// through the mapping of the window's view it is drawn with.
class TestiNellaSezione : public CanvasRegistro {
public:
    explicit TestiNellaSezione(const TfrmGrafica* w) : w_(w) {}
    TestiFigura Figura;
    void TextOut(int x, int y, const std::string& t) override {
        CanvasRegistro::TextOut(x, y, t);
        Mappatura m;
        if (!ImpostaMappatura(w_->Zoom, Larghezza, Altezza, m)) return;
        const TPoint l = m.DispositivoALogico(TPoint(x, y));
        Figura.Testi.push_back({t, TPoint(x, y), PuntoR(l.x / ScalaDisegno, l.y / ScalaDisegno)});
    }

private:
    const TfrmGrafica* w_;
};

// The window's figures, passed on; what the contour figures draw is
// recorded as the report asks for them, and so is the surface's figure.
class FigureContate : public SorgenteFigure {
public:
    FigureContate(SorgenteFigure* f, const TfrmGrafica* w) : superficie(w), f_(f) {}
    // The contour segments of each contour figure, and whether it was the
    // figure of the grid alone.
    std::vector<std::pair<int, bool>> curve;
    TestiNellaSezione superficie;
    bool ImmagineVista(int vista, int sup, std::vector<uint8_t>& jpeg, int& w, int& h) override {
        if (!f_->ImmagineVista(vista, sup, jpeg, w, h)) return false;
        if (vista == VISTA_CURVE) {
            CanvasRegistro c;
            c.Larghezza = w;
            c.Altezza = h;
            f_->DisegnaVista(vista, sup, c, w, h);
            curve.emplace_back(SegmentiCurve(c, w, h), sup == FIGURA_SOLO_MAGLIA);
        }
        if (vista == VISTA_CERCHI) {
            superficie.Svuota();
            superficie.Figura = TestiFigura{w, h, {}};
            superficie.Larghezza = w;
            superficie.Altezza = h;
            f_->DisegnaVista(vista, sup, superficie, w, h);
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
    // In both languages, and with the works' and loads' names in a narrower
    // face than the drawing's own (one of the tests' fonts, as another
    // machine's "Times New Roman" may be): the labels that find no room on
    // the first fitting widen the figure, none is left out.
    for (const auto& [lingua, faccia] : {std::pair<int, const char*>{0, ""}, {1, ""}, {0, "DejaVu Serif Condensed"}}) {
        SCOPED_TRACE(std::to_string(lingua) + " " + faccia);
        Lingua = lingua;
        if (*faccia) {
            for (LOGFONT* f : {&OpzioniDisegno.FontQuoteInterventi, &OpzioniDisegno.FontCarichi})
                std::snprintf(f->lfFaceName, sizeof f->lfFaceName, "%s", faccia);
            w->InizializzaFont();
        }
        RegistroFigura c;
        FiguraForze("carta_forze_" + std::to_string(lingua) + (*faccia ? "_faccia" : "") + ".png", c);
        if (HasFatalFailure()) return;
        const QRectF figura(0, 0, c.Larghezza, c.Altezza);
        // The whole model is in the picture: every line and outline drawn
        // (the ground from end to end, the anchors' ends, the gabions, the
        // loads' arrows).
        for (const ChiamataCanvas& g : c.Chiamate)
            for (const TPoint& p : g.Punti)
                if (g.Operazione != "TextOut") {
                    EXPECT_TRUE(figura.contains(QPointF(p.x, p.y)))
                        << g.Operazione << " (" << p.x << ", " << p.y << ")";
                }
        // Every text is whole on it, as the picture measures it, the turned
        // labels of the works and of the load beside the surface included.
        std::vector<std::string> testi;
        for (const ChiamataCanvas& t : c.Di("TextOut")) {
            testi.push_back(t.Testo);
            const QRectF r = c.Riquadro(t);
            EXPECT_TRUE(figura.contains(r)) << t.Testo << " at (" << r.left() << ", " << r.top() << ") - ("
                                            << r.right() << ", " << r.bottom() << ") on " << c.Larghezza << " x "
                                            << c.Altezza;
        }
        for (const char* etichetta : {"Gradoni", "Paratia", "Muro coronamento", "Carico sul coronamento"})
            EXPECT_NE(std::find(testi.begin(), testi.end(), etichetta), testi.end()) << etichetta;
        EXPECT_NE(std::find_if(testi.begin(), testi.end(),
                               [](const std::string& t) { return t.rfind("Serbatoio", 0) == 0; }),
                  testi.end());
        // The bands of the diagrams open under every intervention drawn over
        // the surface.
        const CerchioCritico& r = SuperficiAnalizzate[0];
        const double interventi = QuotaMinimaInterventi(std::min(r.estremoIniziale.x, r.estremoFinale.x),
                                                        std::max(r.estremoIniziale.x, r.estremoFinale.x));
        ASSERT_LT(interventi, 1e19) << "the sample's anchors reach under the surface";
        ASSERT_LE(BandeDiagrammi.Basso, BandeDiagrammi.Alto);
        EXPECT_LT(BandeDiagrammi.Alto, interventi);
    }
}

TEST_F(FigureCarta, TheForcesFigureWritesEveryValueWithItsUnit) {
    // Morgenstern-Price gives the figure all four diagrams (sigma, tau, E,
    // X), each with its lowest and highest value beside it.
    OpzioniAnalisi.MetodoCorrente = METODO_MORGENSTERN;
    LiberaStrisce();
    struct Caso {
        int32_t forza, pressione;  // the choices of force 1 and pressure 2
        const char* nomeForza;
        const char* nomePressione;  // null: the unit's own name in the program
    };
    // The units of a new project, kN with kPa, and pounds with pounds per
    // square foot, written as the report's text writes them in both
    // languages (never "lb/ftq").
    const Caso casi[] = {{0, 1, nullptr, nullptr}, {2, 6, "kN", "kPa"}, {5, 9, "lb", "lb/ft\u00b2"}};
    for (const Caso& k : casi)
        for (int lingua : {0, 1}) {
            SCOPED_TRACE(std::to_string(k.forza) + " " + std::to_string(k.pressione) + " " + std::to_string(lingua));
            Lingua = lingua;
            ImpostazioniUnita.Forza1 = k.forza;
            ImpostazioniUnita.Pressione2 = k.pressione;
            const std::string forza = k.nomeForza ? k.nomeForza : NomeUnita(FORZA1);
            const std::string pressione = k.nomePressione ? k.nomePressione : NomeUnita(PRESS2);
            ASSERT_FALSE(forza.empty());
            ASSERT_FALSE(pressione.empty());
            RegistroFigura c;
            FiguraForze("carta_forze_valori_" + std::to_string(k.forza) + "_" + std::to_string(lingua) + ".png", c);
            if (HasFatalFailure()) return;
            // The values: the texts of a number and a unit, top to bottom.
            std::vector<std::pair<int, std::string>> valori;
            for (const ChiamataCanvas& t : c.Di("TextOut")) {
                const size_t spazio = t.Testo.find(' ');
                char* fine = nullptr;
                if (spazio == std::string::npos || spazio == 0) continue;
                std::strtod(t.Testo.c_str(), &fine);
                if (fine != t.Testo.c_str() + spazio) continue;
                valori.emplace_back(t.Punti[0].y, t.Testo);
            }
            std::stable_sort(valori.begin(), valori.end());
            ASSERT_EQ(valori.size(), 8u);
            // Sigma and tau in the pressure unit, E and X in the force unit,
            // each band's lowest value above its highest, in that unit.
            for (size_t i = 0; i < valori.size(); ++i) {
                const std::string& t = valori[i].second;
                const int q = static_cast<int>(i / 2);
                const std::string unita = q < 2 ? pressione : forza;
                EXPECT_EQ(t.substr(t.find(' ') + 1), unita) << t;
                const double atteso = (i % 2 == 0 ? IntervalliDiagrammi.Minimo[q] : IntervalliDiagrammi.Massimo[q]) /
                                      FattoreConversione(q < 2 ? PRESS2 : FORZA1);
                EXPECT_NEAR(std::strtod(t.c_str(), nullptr), atteso, 0.01 * std::fabs(atteso) + 0.5) << t;
            }
        }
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
    // "Genera" of the report dialog with the window open, as the user does,
    // in each language.
    FileStato.CartellaProgetto = (uscita / "lavoro").string();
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
    // The surface's figure as each report draws it: the names of the
    // anchors on the slope face, with the box of the safety factors
    // anchored where the project keeps it (beside them).
    std::vector<TestiFigura> superficie;
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        Relazione.NomeFile = lingua == 0 ? "relazione_figure" : "relazione_figure_en";
        FigureContate contate(FigureFinestraRisultati, w);
        const EsitoRelazione esito = GeneraRelazione(lingua == 1, &contate);
        EXPECT_EQ(esito, RELAZIONE_GENERATA);
        // Each contour figure has the contours the window shows; the figure
        // of the grid alone, whose labels of the report's size break more
        // lines, some of them in two pieces.
        EXPECT_FALSE(contate.curve.empty());
        for (const auto& [n, maglia] : contate.curve) {
            if (maglia) {
                EXPECT_GE(n, SegmentiCurve(finestra, 1200, 760));
            } else {
                EXPECT_EQ(n, SegmentiCurve(finestra, 1200, 760));
            }
        }
        superficie.push_back(contate.superficie.Figura);
    }
    ImpostaGestoreApertura(prima);
    FileStato.CartellaProgetto.clear();
    ASSERT_EQ(aperti.size(), 2u);
    std::vector<fs::path> rtf;
    for (const std::string& a : aperti) {
        rtf.emplace_back(a);
        ASSERT_TRUE(fs::exists(rtf.back()));
        const std::string documento = LeggiFile(rtf.back());
        size_t figure = 0;
        for (size_t k = 0; (k = documento.find("\\jpegblip", k)) != std::string::npos; ++k) ++figure;
        EXPECT_GE(figure, 5u);
        EsigiRtfValido(documento);
    }
    ASSERT_TRUE(ConvertiInPdf(rtf, uscita)) << LeggiFile(uscita / "soffice.log");
    for (int lingua : {0, 1}) {
        SCOPED_TRACE(lingua);
        const fs::path pdf = uscita / (rtf[static_cast<size_t>(lingua)].stem().string() + ".pdf");
        const std::string suffisso = lingua == 0 ? "" : "_en";
        // Pages to look at, at a resolution where the figures' texts show.
        std::system(("pdftoppm -r 110 -png '" + pdf.string() + "' '" + (uscita / ("pagina" + suffisso)).string() + "'")
                        .c_str());

        // pdfimages: "page num type width height color comp bpc enc interp
        // object ID x-ppi y-ppi size ratio".
        std::istringstream righe(Uscita("pdfimages -list '" + pdf.string() + "'"));
        std::string riga;
        std::getline(righe, riga);
        std::getline(righe, riga);
        int immagini = 0, paginaForze = 0;
        while (std::getline(righe, riga)) {
            std::istringstream campi(riga);
            std::vector<std::string> c;
            for (std::string x; campi >> x;) c.push_back(x);
            if (c.size() < 14 || c[2] != "image") continue;
            ++immagini;
            EXPECT_EQ(std::stoi(c[3]), LarghezzaFiguraPixel()) << riga;
            EXPECT_GE(std::stoi(c[12]), DPI_FIGURA - 5) << riga;
            EXPECT_GE(std::stoi(c[13]), DPI_FIGURA - 5) << riga;
            const std::string pagina = c[0];
            const std::string testo =
                Uscita("pdftotext -layout -f " + pagina + " -l " + pagina + " '" + pdf.string() + "' -");
            if (testo.find(lingua == 0 ? "Forze di interstriscia" : "Interslice forces") != std::string::npos)
                paginaForze = std::stoi(pagina);
        }
        EXPECT_GE(immagini, 5);
        // The forces figure as LibreOffice prints it, and its page: the
        // whole model is in it, nothing drawn runs into its edge.
        ASSERT_GT(paginaForze, 0);
        const std::string p = std::to_string(paginaForze);
        std::system(("pdfimages -png -f " + p + " -l " + p + " '" + pdf.string() + "' '" +
                     (uscita / ("figura_forze" + suffisso)).string() + "'")
                        .c_str());
        std::system(("pdftoppm -r 110 -png -singlefile -f " + p + " -l " + p + " '" + pdf.string() + "' '" +
                     (uscita / ("pagina_forze" + suffisso)).string() + "'")
                        .c_str());
        QImage figura(QString::fromStdString((uscita / ("figura_forze" + suffisso + "-000.png")).string()));
        ASSERT_FALSE(figura.isNull());
        const QColor fondo(figura.pixel(0, 0));
        int bordo = 0;
        for (int y = 0; y < figura.height(); ++y)
            for (int x = 0; x < figura.width(); ++x) {
                if (x >= 2 && y >= 2 && x < figura.width() - 2 && y < figura.height() - 2) continue;
                const QColor c(figura.pixel(x, y));
                if (std::abs(c.red() - fondo.red()) + std::abs(c.green() - fondo.green()) +
                        std::abs(c.blue() - fondo.blue()) > 120)
                    ++bordo;
            }
        EXPECT_EQ(bordo, 0) << "pixels of the drawing on the edge of the forces figure";

        // The surface's figure: each anchor on the slope face is named where
        // every other figure names it, over its head (not driven off it by
        // the box of the safety factors), and the figure LibreOffice prints
        // shows the name there.
        const TestiFigura& registrata = superficie[static_cast<size_t>(lingua)];
        int paginaSuperficie = 0;
        for (int pagina = 1; pagina <= 60 && !paginaSuperficie; ++pagina) {
            const std::string t = Uscita("pdftotext -layout -f " + std::to_string(pagina) + " -l " +
                                         std::to_string(pagina) + " '" + pdf.string() + "' -");
            if (t.find(lingua == 0 ? "Superficie di rottura (" : "Slip surface (") != std::string::npos)
                paginaSuperficie = pagina;
        }
        ASSERT_GT(paginaSuperficie, 0);
        const std::string ps = std::to_string(paginaSuperficie);
        std::system(("pdfimages -png -f " + ps + " -l " + ps + " '" + pdf.string() + "' '" +
                     (uscita / ("figura_superficie" + suffisso)).string() + "'")
                        .c_str());
        QImage stampata(QString::fromStdString((uscita / ("figura_superficie" + suffisso + "-000.png")).string()));
        ASSERT_FALSE(stampata.isNull());
        ASSERT_EQ(stampata.width(), registrata.Larghezza);
        ASSERT_EQ(stampata.height(), registrata.Altezza);
        int tiranti = 0;
        for (int k = 0; k < Pendio.NumeroInterventi; ++k) {
            const cIntervento* t = Pendio.Interventi[k];
            if (!t || t->Tipo != TIPO_TIRANTE) continue;
            const std::string nome = TestoDaCampo(t->Nome, sizeof(t->Nome));
            if (nome != "Tirante attivo" && nome != "Tirante passivo") continue;
            ++tiranti;
            SCOPED_TRACE(nome);
            const auto posto = std::find_if(registrata.Testi.begin(), registrata.Testi.end(),
                                            [&](const TestoFigura& f) { return f.Testo == nome; });
            ASSERT_NE(posto, registrata.Testi.end());
            // Asked 1.5 m over the head (a pixel is a tenth of a metre),
            // moved off another text or a line at most by one step of the
            // search (about its own thickness, 0.95 m here) sideways: which
            // step frees it hangs on where the box of the factors went, and
            // that on the texts' widths.
            EXPECT_NEAR(posto->Sezione.x, t->Posizione.x, 1.0);
            EXPECT_NEAR(posto->Sezione.y, t->Posizione.y + 1.5, 1.5);
            // Printed there: the name's black letters run up from that point.
            const TPoint a = posto->Pixel;
            int nere = 0;
            for (int y = std::max(0, a.y - 120); y < std::min(stampata.height(), a.y); ++y)
                for (int x = std::max(0, a.x - 25); x < std::min(stampata.width(), a.x); ++x) {
                    const QColor q(stampata.pixel(x, y));
                    nere += q.red() < 90 && q.green() < 90 && q.blue() < 90;
                }
            EXPECT_GT(nere, 100) << "at (" << a.x << ", " << a.y << ") of page " << paginaSuperficie;
        }
        EXPECT_EQ(tiranti, 2);
    }
}
