// The map and contour figures of the report and views 2 and 3 of the results
// window on the report's project and on the sample: the contour levels lie
// within the map's range and every level drawn is named, on its line or in
// the legend of the levels; the map's cells take the colours of the blocks
// of its legend and the legend stands off the section's body; a grid small
// against its section has a figure of its own where it is large. The
// pictures stay in the build folder ("figura_mappa_*.png").
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../analysis/test_analisi_esempio.h"
#include "../report/ControlloRtf.h"
#include "ApplicazioneProva.h"
#include "ImmaginiProva.h"
#include "LegendaMappa.h"
#include "Dati.h"
#include "Pl_canvasregistro.h"
#include "ProgettoEsempio.h"
#include "ProgettoRelazione.h"
#include "QtCanvas.h"
#include "SorgenteFigure.h"
#include "U_disegnorisultati.h"
#include "U_frmgrafica.h"
#include "U_pendio.h"
#include "U_ricalcolo.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Ze_msg.h"

namespace {

enum class Progetto { Esempio, Relazione };

class FigureMappa : public ConApplicazione, public esempio::Risultati {
protected:
    void Prepara(Progetto p) {
        if (p == Progetto::Relazione)
            ASSERT_TRUE(CaricaProgettoRelazione()) << PercorsoProgettoRelazione();
        else
            esempio::RicercaEsempio();
        OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
        esempio::Analizza();
        ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 0);
        ASSERT_NE(IntestazioneRisultati.MagliaPresente, 0);
        AggiornaRiepiloghiMetodi();
        w = new TfrmGrafica();
        w->resize(1280, 720);
        w->show();
        QCoreApplication::processEvents();
        ASSERT_NE(FigureFinestraRisultati, nullptr);
    }
    void TearDown() override {
        delete w;
        esempio::Risultati::TearDown();
    }
    // The figure as the report asks for it: its picture saved under the
    // name, and the same drawing recorded at the picture's size.
    bool Figura(int vista, int superficie, const std::string& nome, CanvasRegistro& c) {
        std::vector<uint8_t> jpeg;
        int larghezza = 0, altezza = 0;
        if (!FigureFinestraRisultati->ImmagineVista(vista, superficie, jpeg, larghezza, altezza)) return false;
        QImage im;
        EXPECT_TRUE(im.loadFromData(jpeg.data(), static_cast<int>(jpeg.size()), "JPEG"));
        im.save(QString::fromStdString((controllo_rtf::CartellaBuild() / nome).string()));
        c.PixelPerPollice = DPI_FIGURA;
        c.Larghezza = larghezza;
        c.Altezza = altezza;
        EXPECT_TRUE(FigureFinestraRisultati->DisegnaVista(vista, superficie, c, larghezza, altezza));
        return true;
    }
    void Verifica(Progetto p);
    ProgettoEsempio esempio_;
    TfrmGrafica* w = nullptr;
};

// The legend's blocks drawn (solid rectangles with a visible pen) and
// whether a point lies on one.
struct Blocchi {
    std::vector<ChiamataCanvas> Rettangoli;
    explicit Blocchi(const CanvasRegistro& c) {
        for (const ChiamataCanvas& q : c.Di("Rectangle"))
            if (q.Penna.Style != psClear && q.Pennello.Style == bsSolid) Rettangoli.push_back(q);
    }
    // The smallest block under the point (not the picture's background).
    const ChiamataCanvas* Di(TPoint p) const {
        const ChiamataCanvas* b = nullptr;
        auto area = [](const ChiamataCanvas& q) {
            return std::abs(static_cast<double>(q.Punti[1].x) - q.Punti[0].x) *
                   std::abs(static_cast<double>(q.Punti[1].y) - q.Punti[0].y);
        };
        for (const ChiamataCanvas& q : Rettangoli)
            if (p.x >= std::min(q.Punti[0].x, q.Punti[1].x) && p.x <= std::max(q.Punti[0].x, q.Punti[1].x) &&
                p.y >= std::min(q.Punti[0].y, q.Punti[1].y) && p.y <= std::max(q.Punti[0].y, q.Punti[1].y) &&
                (!b || area(q) < area(*b)))
                b = &q;
        return b;
    }
};

// The checks of a contour drawing: the levels within the map's range, each
// level drawn named on its line or on a block of its colour in the legend.
void ControllaCurve(const CanvasRegistro& c) {
    double basso = 0.0, massimo = 0.0;
    ASSERT_TRUE(EstremiMappa(&basso, &massimo));
    const double tetto = std::min(massimo, std::max(3.0, 2.0 * basso));
    const std::vector<double> livelli = LivelliCurve();
    ASSERT_EQ(livelli.size(), 10u);
    const Blocchi blocchi(c);
    std::set<TColor> colori;
    for (const ChiamataCanvas& l : c.Di("LineTo")) colori.insert(l.Penna.Color);
    int disegnati = 0;
    for (size_t k = 0; k < livelli.size(); ++k) {
        EXPECT_GE(livelli[k], basso);
        EXPECT_LE(livelli[k], tetto + 1e-9);
        const TColor colore = ColoreScala(static_cast<int>(k), 0);
        if (!colori.count(colore)) continue;
        ++disegnati;
        const std::string t = TestoLivello(livelli[k]);
        bool nominato = false;
        for (const ChiamataCanvas& s : c.Di("TextOut")) {
            if (s.Testo != t) continue;
            const ChiamataCanvas* b = blocchi.Di(s.Punti[0]);
            nominato = nominato || !b || b->Pennello.Color == colore;
        }
        EXPECT_TRUE(nominato) << t;
    }
    // The lines show where the factors are: most levels are drawn.
    EXPECT_GE(disegnati, 5);
}

}  // namespace

// The window's view and the report's figures of the project: the contour
// levels within the map's range, each named; the map's legend off the
// section's body.
void FigureMappa::Verifica(Progetto p) {
    const std::string nome = p == Progetto::Relazione ? "relazione" : "esempio";
    Prepara(p);
    if (HasFatalFailure()) return;
    w->ImpostaVista(VISTA_CURVE, -1);
    w->CalcolaEstensioneVista();
    w->Ridisegna();
    QCoreApplication::processEvents();
    SalvaSchermata(*w, "figura_mappa_" + nome + "_vista_curve.png");
    CanvasRegistro finestra;
    finestra.Larghezza = 1280;
    finestra.Altezza = 720;
    w->DisegnaSuCanvas(&finestra, 1280, 720);
    {
        SCOPED_TRACE("window");
        ControllaCurve(finestra);
    }
    CanvasRegistro figura;
    ASSERT_TRUE(Figura(VISTA_CURVE, -1, "figura_mappa_" + nome + "_curve.png", figura));
    {
        SCOPED_TRACE("figure");
        ControllaCurve(figura);
    }
    CanvasRegistro mappa;
    ASSERT_TRUE(Figura(VISTA_MAPPA, -1, "figura_mappa_" + nome + "_mappa.png", mappa));
    w->ImpostaVista(VISTA_MAPPA, -1);
    w->CalcolaEstensioneVista();
    w->Ridisegna();
    QCoreApplication::processEvents();
    SalvaSchermata(*w, "figura_mappa_" + nome + "_vista_mappa.png");
    // The map's legend off the section's body: above the ground across its
    // width.
    const TRect r = w->Stato.RiquadroMappaDisegnato;
    const double s = ScalaDisegno;
    for (int k = 0; k <= 8; ++k) {
        const double x = (std::min(r.Left, r.Right) + (std::abs(r.Right - r.Left) * k) / 8.0) / s;
        if (x < Estensione.Origine.x || x > Estensione.Estremo.x) continue;
        const LPointR q = Pendio.IntersezioniVerticale(x);
        ASSERT_GT(q.count, 0);
        EXPECT_GE(std::min(r.Top, r.Bottom) / s, q.Punto(0)->y - 1e-6) << "the legend over the ground at x " << x;
    }
}

TEST_F(FigureMappa, OnTheReportProjectTheContourLevelsLieInTheMapsRangeAndAreAllNamed) { Verifica(Progetto::Relazione); }

TEST_F(FigureMappa, OnTheSampleTheContourLevelsLieInTheMapsRangeAndAreAllNamed) { Verifica(Progetto::Esempio); }

// The report project's grid is small against its section: the report's
// map and contour figures of the section show it as a patch, and a figure
// of its own shows it across a good part of the page, its texts of the
// report's size (not of the grid's: a label 9 mm high), a label on each
// level drawn or the legend of the levels, and the coordinates of its
// columns and rows with their unit.
TEST_F(FigureMappa, ASmallGridHasAFigureOfItsOwn) {
    Prepara(Progetto::Relazione);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(MagliaPiccola());
    for (int vista : {VISTA_MAPPA, VISTA_CURVE}) {
        SCOPED_TRACE(vista);
        CanvasRegistro c;
        ASSERT_TRUE(Figura(vista, FIGURA_SOLO_MAGLIA, "figura_mappa_maglia_" + std::to_string(vista) + ".png", c));
        // The grid's extent on the figure: its cells, or the ends of its
        // contour segments.
        double x0 = 1e300, x1 = -1e300;
        if (vista == VISTA_MAPPA) {
            for (const ChiamataCanvas& q : CelleMappa(c))
                for (const TPoint& p : q.Punti) {
                    x0 = std::min<double>(x0, p.x);
                    x1 = std::max<double>(x1, p.x);
                }
        } else {
            for (const ChiamataCanvas& l : c.Di("LineTo"))
                for (const TPoint& p : l.Punti) {
                    x0 = std::min<double>(x0, p.x);
                    x1 = std::max<double>(x1, p.x);
                }
            ControllaCurve(c);
        }
        const double mm = (x1 - x0) * LARGHEZZA_FIGURA_MM / c.Larghezza;
        std::printf("[ misura ] the grid alone in figure %d: %.0f mm wide of %d\n", vista, mm, LARGHEZZA_FIGURA_MM);
        EXPECT_GE(mm, 60.0);
        // Every text whole on the figure, of about the report's 8 points
        // (2.8 mm) on paper.
        std::set<std::string> testi;
        for (const ChiamataCanvas& t : c.Di("TextOut")) {
            EXPECT_GE(t.Punti[0].x, 0) << t.Testo;
            EXPECT_LE(t.Punti[0].x, c.Larghezza) << t.Testo;
            const double carta = std::abs(t.Font.Height) * 25.4 / DPI_FIGURA;
            EXPECT_GE(carta, 2.0) << t.Testo;
            EXPECT_LE(carta, 3.5) << t.Testo;
            testi.insert(t.Testo);
        }
        // The abscissae of the first and last columns and the ordinates of
        // the first and last rows, with the unit.
        double xa = 1e300, xb = -1e300, ya = 1e300, yb = -1e300;
        for (int i = 0; i < RigheMagliaCentri; ++i)
            for (int j = 0; j < ColonneMagliaCentri; ++j)
                if (MagliaCentri[i][j].Stato == 1) {
                    xa = std::min(xa, MagliaCentri[i][j].Centro.x), xb = std::max(xb, MagliaCentri[i][j].Centro.x);
                    ya = std::min(ya, MagliaCentri[i][j].Centro.y), yb = std::max(yb, MagliaCentri[i][j].Centro.y);
                }
        for (double v : {xa, xb, ya, yb}) EXPECT_TRUE(testi.count(TestoValoreUnita(v, LUNG1, 2))) << v;
        EXPECT_TRUE(testi.count("x, y [m]"));
    }
    // The sample's grid is not small: no figure of its own.
}

// The report project under N.T.C. 2018, where γR differs by case: the map of
// every method, as the report draws it, paints a few cells below the
// factor of its governing surface (the lowest FS/γR, of a case that asks
// more). Its scale starts at the lowest factor it paints, as its legend's
// first block says, and every cell lies within the range of the block whose
// colour it takes.
TEST_F(FigureMappa, OnTheReportProjectEveryCellOfEveryMethodLiesWithinItsBlock) {
    Prepara(Progetto::Relazione);
    if (HasFatalFailure()) return;
    for (int m = 0; m < NUMERO_METODI; ++m)
        if (m != METODO_BISHOP) RicalcolaSuperfici(m);
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    AggiornaRiepiloghiMetodi();
    int sottoGovernante = 0;
    for (int m = 0; m < NUMERO_METODI; ++m) {
        SCOPED_TRACE(m);
        AggiornaEstremiFS(m);  // as the report does before each method's map
        std::vector<double> valori;
        for (int i = 0; i < RigheMagliaCentri; ++i)
            for (int j = 0; j < ColonneMagliaCentri; ++j)
                if (MagliaCentri[i][j].Stato == 1) valori.push_back(MagliaCentri[i][j].FSMinimo);
        ASSERT_FALSE(valori.empty());
        const double minimo = *std::min_element(valori.begin(), valori.end());
        sottoGovernante += std::count_if(valori.begin(), valori.end(),
                                         [](double v) { return v < IntestazioneRisultati.FSMinimo - 5e-4; });
        CanvasRegistro c;
        if (m == METODO_FELLENIUS) {
            ASSERT_TRUE(Figura(VISTA_MAPPA, -1, "figura_mappa_relazione_fellenius.png", c));
        } else {
            c.PixelPerPollice = DPI_FIGURA;
            c.Larghezza = LarghezzaFiguraPixel();
            c.Altezza = LarghezzaFiguraPixel() * 3 / 4;
            ASSERT_TRUE(FigureFinestraRisultati->DisegnaVista(VISTA_MAPPA, -1, c, c.Larghezza, c.Altezza));
        }
        // The legend's blocks and the ranges they say.
        std::vector<std::pair<TColor, Campo>> scala;
        for (const BloccoDisegnato& b : BlocchiLegenda(c)) {
            Campo k;
            if (b.Testi.size() == 1 && LeggiCampo(b.Testi[0].first, k)) scala.emplace_back(b.Colore, k);
        }
        ASSERT_GE(scala.size(), 2u);
        EXPECT_NEAR(scala.front().second.Da, minimo, 5e-4) << "the scale starts at the lowest factor painted";
        // The cells, drawn from the highest factor down.
        std::sort(valori.begin(), valori.end(), std::greater<double>());
        std::vector<TColor> celle;
        for (const ChiamataCanvas& q : CelleMappa(c)) celle.push_back(q.Pennello.Color);
        ASSERT_EQ(celle.size(), valori.size());
        for (size_t k = 0; k < celle.size(); ++k) {
            const auto b = std::find_if(scala.begin(), scala.end(), [&](const auto& s) { return s.first == celle[k]; });
            ASSERT_NE(b, scala.end()) << "cell " << k << " of " << valori[k] << " in no block's colour";
            const Campo& r = b->second;
            EXPECT_GE(valori[k], r.Da - 5e-4) << "cell " << k;
            if (!r.Oltre) {
                EXPECT_LE(valori[k], r.A + 5e-4) << "cell " << k;
            }
        }
    }
    // The project shows the case: cells below the governing factor.
    EXPECT_GE(sottoGovernante, 10);
}

namespace {

// The report project's grid of centres made a fine one at its place: R x C
// centres the step apart, their factors a bowl about a minimum between the
// nodes, neighbours a thousandth to a few thousandths apart.
void MagliaFine(int R, int C, double passo) {
    const PuntoR origine = OpzioniAnalisi.OrigineMaglia;
    AllocaMagliaCentri(R, C);
    OpzioniAnalisi.PuntiMagliaY = R;
    OpzioniAnalisi.PuntiMagliaX = C;
    OpzioniAnalisi.PassoMagliaX = OpzioniAnalisi.PassoMagliaY = passo;
    for (int i = 0; i < R; ++i)
        for (int j = 0; j < C; ++j) {
            CellaMaglia& c = MagliaCentri[i][j];
            c.Centro = PuntoR(origine.x + j * passo, origine.y + i * passo);
            const double x = (j - 0.62 * C) / C, y = (i - 0.41 * R) / R;
            c.FSMinimo = 1.598 + 0.08 * (x * x + y * y);
            c.Stato = 1;
        }
}

// The pixels of the box the map's cells span that no cell covers (each cell
// covering the device units from its first corner up to its opposite one),
// and the narrowest side of a cell.
struct Copertura {
    long Buchi = 0;
    int Lato = 0;
    int Larghezza = 0;
};

Copertura CoperturaCelle(const std::vector<ChiamataCanvas>& celle) {
    Copertura c;
    if (celle.empty()) return c;
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    c.Lato = INT32_MAX;
    for (const ChiamataCanvas& q : celle) {
        x0 = std::min(x0, q.Punti[0].x), x1 = std::max(x1, q.Punti[2].x);
        y0 = std::min(y0, q.Punti[0].y), y1 = std::max(y1, q.Punti[2].y);
        c.Lato = std::min({c.Lato, q.Punti[2].x - q.Punti[0].x, q.Punti[2].y - q.Punti[0].y});
    }
    c.Larghezza = x1 - x0;
    std::vector<char> coperto(static_cast<size_t>(x1 - x0) * static_cast<size_t>(y1 - y0), 0);
    for (const ChiamataCanvas& q : celle)
        for (int y = q.Punti[0].y; y < q.Punti[2].y; ++y)
            for (int x = q.Punti[0].x; x < q.Punti[2].x; ++x)
                coperto[static_cast<size_t>(y - y0) * static_cast<size_t>(x1 - x0) + static_cast<size_t>(x - x0)] = 1;
    c.Buchi = std::count(coperto.begin(), coperto.end(), 0);
    return c;
}

}  // namespace

// Fine grids (0.01, 0.05 and 0.17 m) of centres whose factors differ by
// thousandths: the map's cells tile the grid with no gap and no cell of
// nothing, in the window's view (its 180 x 180 centres at 0.17 m too), in
// the report's figure of the section and in its figure of the grid alone;
// that figure of the contours draws its levels at the size of the map's,
// its legend beside it. The pictures stay in the build folder
// ("figura_mappa_fine_*.png").
TEST_F(FigureMappa, OnFineGridsTheMapTilesTheGridAndTheContoursAreDrawnAtItsSize) {
    Prepara(Progetto::Relazione);
    if (HasFatalFailure()) return;
    struct Caso {
        int righe, colonne;
        double passo;
        const char* nome;
    } casi[] = {{40, 60, 0.01, "001"}, {40, 60, 0.05, "005"}, {40, 60, 0.17, "017"}, {180, 180, 0.17, "017_180"}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        MagliaFine(k.righe, k.colonne, k.passo);
        const size_t n = static_cast<size_t>(k.righe) * static_cast<size_t>(k.colonne);
        auto controlla = [&](const CanvasRegistro& c, const char* dove) {
            SCOPED_TRACE(dove);
            const std::vector<ChiamataCanvas> celle = CelleMappa(c);
            EXPECT_EQ(celle.size(), n);
            const Copertura p = CoperturaCelle(celle);
            EXPECT_EQ(p.Buchi, 0);
            EXPECT_GE(p.Lato, 1);
            return p;
        };
        const std::string nome = std::string("figura_mappa_fine_") + k.nome;
        // The window.
        w->ImpostaVista(VISTA_MAPPA, -1);
        w->CalcolaEstensioneVista();
        w->Ridisegna();
        QCoreApplication::processEvents();
        SalvaSchermata(*w, nome + "_vista_mappa.png");
        CanvasRegistro finestra;
        finestra.Larghezza = 1280;
        finestra.Altezza = 720;
        w->DisegnaSuCanvas(&finestra, 1280, 720);
        controlla(finestra, "window");
        if (k.righe > 40) continue;
        // The report's figures.
        CanvasRegistro sezione;
        ASSERT_TRUE(Figura(VISTA_MAPPA, -1, nome + "_mappa.png", sezione));
        controlla(sezione, "figure");
        ASSERT_TRUE(MagliaPiccola());
        CanvasRegistro mappa, curve;
        ASSERT_TRUE(Figura(VISTA_MAPPA, FIGURA_SOLO_MAGLIA, nome + "_maglia_mappa.png", mappa));
        const Copertura p = controlla(mappa, "grid alone");
        // Each cell of the grid alone some pixels wide: finer than a
        // logical unit of the section's scale, they are placed as finely.
        EXPECT_GE(p.Lato, 10);
        ASSERT_TRUE(Figura(VISTA_CURVE, FIGURA_SOLO_MAGLIA, nome + "_maglia_curve.png", curve));
        ControllaCurve(curve);
        EXPECT_GT(curve.Conta("LineTo"), 200);
        // The grid's frame, as wide as the map's cells.
        int cornice = 0;
        for (const ChiamataCanvas& q : curve.Di("Rectangle"))
            if (q.Penna.Color == clGray) cornice = std::abs(q.Punti[1].x - q.Punti[0].x);
        EXPECT_NEAR(cornice, p.Larghezza, 3);
        EXPECT_EQ(BlocchiLegenda(curve).size(), 10u);
    }
}

namespace {

// The segments of the grid's contours: one for each level and triangle the
// level crosses (its factors on the level's two sides).
int SegmentiAttesi() {
    int n = 0;
    for (double livello : LivelliCurve())
        for (int i = 0; i < RigheMagliaCentri; ++i)
            for (int j = 0; j < ColonneMagliaCentri; ++j)
                for (int tipo : {1, -1}) {
                    PuntoR a, b;
                    n += IntersezioneIsolinea(tipo, i, j, a, b, livello);
                }
    return n;
}

// The segments drawn in the colours of the levels.
int SegmentiDisegnati(const CanvasRegistro& c) {
    std::set<TColor> livelli;
    for (int k = 0; k < 10; ++k) livelli.insert(ColoreScala(k, 0));
    int n = 0;
    for (const ChiamataCanvas& l : c.Di("LineTo")) n += livelli.count(l.Penna.Color) > 0;
    return n;
}

}  // namespace

// Grids a millimetre and a tenth of a millimetre across (2 x 2 and 3 x 3
// centres half a millimetre to a millimetre apart, 5 x 5 at 0.025 mm), at
// the report project's place: far finer than a unit of the section's
// scale, they are small against it and have a figure of their own, whose
// map tiles the grid in cells many pixels wide and whose contours draw
// every crossing of the levels, as the figure of the section and the
// window's view do at their devices' precision (a speck there). The
// pictures stay in the build folder ("figura_mappa_minuscola_*.png").
TEST_F(FigureMappa, GridsAMillimetreAndATenthAcrossAreDrawnInAFigureOfTheirOwn) {
    Prepara(Progetto::Relazione);
    if (HasFatalFailure()) return;
    struct Caso {
        int righe, colonne;
        double passo;
        const char* nome;
    } casi[] = {{2, 2, 0.001, "2x2_1mm"}, {3, 3, 0.0005, "3x3_1mm"}, {5, 5, 0.000025, "5x5_01mm"}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        MagliaFine(k.righe, k.colonne, k.passo);
        const std::string nome = std::string("figura_mappa_minuscola_") + k.nome;
        EXPECT_EQ(MotivoFiguraMagliaVuota(VISTA_MAPPA, 0), "");
        EXPECT_EQ(MotivoFiguraMagliaVuota(VISTA_CURVE, 0), "");
        const int attesi = SegmentiAttesi();
        ASSERT_GT(attesi, 0);
        // The figure of the section and the window's view: the grid a speck,
        // every segment of its contours drawn.
        CanvasRegistro sezione;
        ASSERT_TRUE(Figura(VISTA_CURVE, -1, nome + "_curve.png", sezione));
        EXPECT_EQ(SegmentiDisegnati(sezione), attesi) << "figure of the section";
        w->ImpostaVista(VISTA_CURVE, -1);
        w->CalcolaEstensioneVista();
        CanvasRegistro finestra;
        finestra.Larghezza = 1280;
        finestra.Altezza = 720;
        w->DisegnaSuCanvas(&finestra, 1280, 720);
        EXPECT_EQ(SegmentiDisegnati(finestra), attesi) << "window";
        // The figures of the grid alone.
        ASSERT_TRUE(MagliaPiccola());
        CanvasRegistro mappa, curve;
        ASSERT_TRUE(Figura(VISTA_MAPPA, FIGURA_SOLO_MAGLIA, nome + "_maglia_mappa.png", mappa));
        const std::vector<ChiamataCanvas> celle = CelleMappa(mappa);
        EXPECT_EQ(celle.size(), static_cast<size_t>(k.righe * k.colonne));
        const Copertura p = CoperturaCelle(celle);
        EXPECT_EQ(p.Buchi, 0);
        EXPECT_GE(p.Lato, 100);
        ASSERT_TRUE(Figura(VISTA_CURVE, FIGURA_SOLO_MAGLIA, nome + "_maglia_curve.png", curve));
        ControllaCurve(curve);
        // A segment under a label is drawn in two pieces.
        EXPECT_GE(SegmentiDisegnati(curve), attesi) << "figure of the grid alone";
    }
}
