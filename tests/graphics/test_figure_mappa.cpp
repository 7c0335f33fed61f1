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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../analysis/test_analisi_esempio.h"
#include "../report/ControlloRtf.h"
#include "ApplicazioneProva.h"
#include "CartellaTemporanea.h"
#include "LettoriEsterni.h"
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
#include "U_tabellerisultati.h"
#include "BarraStop.h"

namespace {

enum class Progetto { Esempio, Relazione };

class FigureMappa : public ConApplicazione, public esempio::Risultati {
protected:
    // The project analysed (after the changes given to its options) and
    // the results window open over it.
    void Prepara(Progetto p, const std::function<void()>& opzioni = {}) {
        if (p == Progetto::Relazione)
            ASSERT_TRUE(CaricaProgettoRelazione()) << PercorsoProgettoRelazione();
        else
            esempio::RicercaEsempio();
        if (opzioni) opzioni();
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
    // The project analysed again on one thread, stopped when the loop
    // reaches the position, and the results window opened over it anew:
    // the surfaces the run reached.
    int Ferma(int posizione) {
        {
            BarraStop stop(posizione);
            esempio::Analizza(1);
        }
        delete w;
        AggiornaRiepiloghiMetodi();
        w = new TfrmGrafica();
        w->resize(1280, 720);
        w->show();
        QCoreApplication::processEvents();
        return IntestazioneRisultati.NumeroSuperfici;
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

namespace {

// The texts a view draws on a recording canvas of the window's size.
std::vector<std::string> TestiVista(TfrmGrafica& w, int vista, CanvasRegistro& c) {
    w.ImpostaVista(vista, -1);
    w.CalcolaEstensioneVista();
    c.Larghezza = 1280;
    c.Altezza = 720;
    w.DisegnaSuCanvas(&c, 1280, 720);
    std::vector<std::string> testi;
    for (const ChiamataCanvas& t : c.Di("TextOut")) testi.push_back(t.Testo);
    return testi;
}

// The blocks of the map's scale drawn: those that write a range.
int BlocchiScala(const CanvasRegistro& c) {
    int n = 0;
    for (const BloccoDisegnato& b : BlocchiLegenda(c)) {
        Campo k;
        n += b.Testi.size() == 1 && LeggiCampo(b.Testi[0].first, k);
    }
    return n;
}

bool Contiene(const std::vector<std::string>& testi, const std::string& t) {
    return std::find(testi.begin(), testi.end(), t) != testi.end();
}

// The box (logical units) above the ground across its width.
void SopraIlTerreno(const TRect& r) {
    const double s = ScalaDisegno;
    ASSERT_FALSE(r.Left == r.Right) << "no box";
    for (int k = 0; k <= 8; ++k) {
        const double x = (std::min(r.Left, r.Right) + (std::abs(r.Right - r.Left) * k) / 8.0) / s;
        if (x < Estensione.Origine.x || x > Estensione.Estremo.x) continue;
        const LPointR q = Pendio.IntersezioniVerticale(x);
        ASSERT_GT(q.count, 0);
        EXPECT_GE(std::min(r.Top, r.Bottom) / s, q.Punto(0)->y - 1e-6) << "over the ground at x " << x;
    }
}

}  // namespace

// The report project analysed with the exclusion conditions' FS limit at
// 0.5: every surface of every centre above it, no centre with a factor on
// the map. In each language the contours view draws no line and says why
// in a line of text, the map view paints its cells white and says why in
// its legend's place, above the ground; the grid, small against the
// section, has no figure of its own (its scale has nothing to frame). The
// pictures stay in the build folder ("figura_mappa_sopra_limite_*.png").
TEST_F(FigureMappa, EveryCentreAboveTheFsLimitTheViewsSayWhyAndTheGridHasNoFigureOfItsOwn) {
    Prepara(Progetto::Relazione, [] {
        CondizioniEsclusione.EscludiCoefficienteSicurezza = 1;
        CondizioniEsclusione.LimiteCoefficienteSicurezza = 0.5;
    });
    if (HasFatalFailure()) return;
    for (int i = 0; i < RigheMagliaCentri; ++i)
        for (int j = 0; j < ColonneMagliaCentri; ++j) {
            ASSERT_EQ(MagliaCentri[i][j].Stato, 1);
            ASSERT_FALSE(FattoreDelCentro(MagliaCentri[i][j], nullptr));
        }
    EXPECT_FALSE(MagliaPiccola());
    std::vector<uint8_t> jpeg;
    int larghezza = 0, altezza = 0;
    for (int vista : {VISTA_MAPPA, VISTA_CURVE})
        EXPECT_FALSE(FigureFinestraRisultati->ImmagineVista(vista, FIGURA_SOLO_MAGLIA, jpeg, larghezza, altezza));
    struct Lingue {
        int lingua;
        const char *nome, *curve, *mappa;
    } lingue[] = {
        {0, "it",
         "Nessuna curva di livello: ogni centro della maglia ha tutte le superfici con FS maggiore di 0.50 (limite di "
         "esclusione)",
         "Ogni centro della maglia ha tutte le superfici con FS maggiore di 0.50 (limite di esclusione)"},
        {1, "en", "No contour lines: every centre of the grid has all its surfaces with FS greater than 0.50 (exclusion limit)",
         "Every centre of the grid has all its surfaces with FS greater than 0.50 (exclusion limit)"},
    };
    for (const Lingue& l : lingue) {
        SCOPED_TRACE(l.nome);
        Lingua = l.lingua;
        CanvasRegistro curve;
        EXPECT_TRUE(Contiene(TestiVista(*w, VISTA_CURVE, curve), l.curve));
        EXPECT_EQ(SegmentiDisegnati(curve), 0);
        w->Ridisegna();
        QCoreApplication::processEvents();
        SalvaSchermata(*w, std::string("figura_mappa_sopra_limite_vista_curve_") + l.nome + ".png");
        CanvasRegistro mappa;
        EXPECT_TRUE(Contiene(TestiVista(*w, VISTA_MAPPA, mappa), l.mappa));
        const std::vector<ChiamataCanvas> celle = CelleMappa(mappa);
        EXPECT_FALSE(celle.empty());
        for (const ChiamataCanvas& c : celle) EXPECT_EQ(c.Pennello.Color, clWhite);
        EXPECT_EQ(BlocchiScala(mappa), 0);
        SopraIlTerreno(w->Stato.RiquadroMappaDisegnato);
        w->Ridisegna();
        QCoreApplication::processEvents();
        SalvaSchermata(*w, std::string("figura_mappa_sopra_limite_vista_mappa_") + l.nome + ".png");
    }
    Lingua = 0;
}

// The report project on a grid of two columns 6 m apart and three rows,
// analysed with the FS limit at 1.25: the centres of the right column have
// every surface above it, those of the left column a factor. The contours
// view says the centres of a factor make no two rows and two columns, and
// that the others are above the limit; the map, in the window and in the
// report's figures (of the section and of the grid alone), writes under its
// legend that the white cells have all their surfaces above 1.25, in the
// language of each. The pictures stay in the build folder
// ("figura_mappa_colonna_*.png").
TEST_F(FigureMappa, OneColumnAboveTheFsLimitIsToldFromOneNotComputed) {
    Prepara(Progetto::Relazione, [] {
        OpzioniAnalisi.PuntiMagliaX = 2;
        OpzioniAnalisi.PuntiMagliaY = 3;
        OpzioniAnalisi.PassoMagliaX = 6.0;
        CondizioniEsclusione.EscludiCoefficienteSicurezza = 1;
        CondizioniEsclusione.LimiteCoefficienteSicurezza = 1.25;
    });
    if (HasFatalFailure()) return;
    ASSERT_EQ(RigheMagliaCentri, 3);
    ASSERT_EQ(ColonneMagliaCentri, 2);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(FattoreDelCentro(MagliaCentri[i][0], nullptr)) << i;
        ASSERT_EQ(MagliaCentri[i][1].Stato, 1) << i;
        ASSERT_FALSE(FattoreDelCentro(MagliaCentri[i][1], nullptr)) << i;
    }
    ASSERT_TRUE(MagliaPiccola());
    struct Lingue {
        int lingua;
        const char *nome, *curve, *nota;
    } lingue[] = {
        {0, "it",
         "Nessuna curva di livello: la maglia dei centri non ha due righe e due colonne contigue di centri con un "
         "coefficiente di sicurezza; gli altri hanno tutte le superfici con FS maggiore di 1.25 (limite di esclusione)",
         "Celle bianche: superfici con FS maggiore di 1.25 (limite di esclusione)"},
        {1, "en",
         "No contour lines: the grid of centres has no two adjacent rows and columns of centres with a factor of "
         "safety; the others have all their surfaces with FS greater than 1.25 (exclusion limit)",
         "White cells: surfaces with FS greater than 1.25 (exclusion limit)"},
    };
    for (const Lingue& l : lingue) {
        SCOPED_TRACE(l.nome);
        Lingua = l.lingua;
        CanvasRegistro curve;
        const auto tc = TestiVista(*w, VISTA_CURVE, curve);
        EXPECT_TRUE(Contiene(tc, l.curve));
        CanvasRegistro mappa;
        EXPECT_TRUE(Contiene(TestiVista(*w, VISTA_MAPPA, mappa), l.nota));
        EXPECT_EQ(BlocchiScala(mappa), 10);
        SopraIlTerreno(w->Stato.RiquadroMappaDisegnato);
        w->Ridisegna();
        QCoreApplication::processEvents();
        SalvaSchermata(*w, std::string("figura_mappa_colonna_vista_mappa_") + l.nome + ".png");
        // The report's figures, drawn in its language.
        for (int superficie : {-1, FIGURA_SOLO_MAGLIA}) {
            CanvasRegistro figura;
            ASSERT_TRUE(Figura(VISTA_MAPPA, superficie,
                               std::string("figura_mappa_colonna_") + (superficie < -1 ? "maglia_" : "") + l.nome + ".png",
                               figura));
            std::vector<std::string> testi;
            for (const ChiamataCanvas& t : figura.Di("TextOut")) testi.push_back(t.Testo);
            EXPECT_TRUE(Contiene(testi, l.nota)) << superficie;
            int bianche = 0, colorate = 0;
            for (const ChiamataCanvas& c : CelleMappa(figura)) (c.Pennello.Color == clWhite ? bianche : colorate) += 1;
            EXPECT_EQ(bianche, 3) << superficie;
            EXPECT_EQ(colorate, 3) << superficie;
        }
    }
    Lingua = 0;
}

// The contours of a grid a tenth of a millimetre across at 999 m from the
// origin, exported by the results window to a DXF at the drawing scale 10:
// the reader finds no line of no length (their ends, written to a
// ten-thousandth of a unit, were one point).
TEST_F(FigureMappa, TheContourDxfOfATinyGridFarFromTheOriginHasNoLineOfNoLength) {
    RICHIEDI_LETTORE(ProvaEzdxf(), DescrizioneEzdxf());
    Prepara(Progetto::Relazione);
    if (HasFatalFailure()) return;
    ScalaDisegno = 10.0;
    OpzioniAnalisi.OrigineMaglia = PuntoR(999.0, 50.0);
    MagliaFine(5, 5, 0.000025);
    ASSERT_GT(SegmentiAttesi(), 20);
    w->ImpostaVista(VISTA_CURVE, -1);
    w->CalcolaEstensioneVista();
    CartellaTemporanea cartella("curve_dxf");
    const std::filesystem::path file = cartella / "curve.dxf", uscita = cartella / "linee.txt";
    ASSERT_EQ(w->EsportaFile(file.string()), 1);
    ASSERT_EQ(0, std::system(("/usr/bin/python3 -c \"import ezdxf, sys\n"
                              "n = z = 0\n"
                              "for e in ezdxf.readfile(sys.argv[1]).modelspace():\n"
                              "    if e.dxftype() == 'LINE':\n"
                              "        n += 1\n"
                              "        z += e.dxf.start == e.dxf.end\n"
                              "print(n, z)\" '" +
                              file.string() + "' > '" + uscita.string() + "'")
                                 .c_str()));
    int linee = -1, nulle = -1;
    std::ifstream(uscita) >> linee >> nulle;
    EXPECT_GT(linee, 50);
    EXPECT_EQ(nulle, 0) << "of " << linee << " lines";
}

// The report project on a grid of 7 x 7 centres 3 m apart under the FS
// limit 1.30: beyond the centres of a factor some have their surfaces above
// the limit and some were excluded (their circles miss the profile or are
// too shallow). The run stopped after a fortieth of its surfaces (in its
// first radius over the grid) leaves centres it never reached, one of them
// of a factor below the limit in the whole run, and every white cell of the
// map with surfaces it never reached, whatever the surfaces it reached
// gave (above the limit, or a circle refused by a condition): the cells are
// all "not reached". The map's note, in the window and in the report's
// figure, names what its white cells are in each language, and after the
// stopped run says first that the run stopped and how far it went. The
// pictures stay in the build folder ("figura_mappa_fermata_*.png").
TEST_F(FigureMappa, TheWhiteCellsNoteSaysWhatTheCellsAreAndThatTheRunStopped) {
    auto opzioni = [] {
        OpzioniAnalisi.PuntiMagliaX = OpzioniAnalisi.PuntiMagliaY = 7;
        OpzioniAnalisi.PassoMagliaX = OpzioniAnalisi.PassoMagliaY = 3.0;
        OpzioniAnalisi.OrigineMaglia = PuntoR(36, 46);
        CondizioniEsclusione.EscludiCoefficienteSicurezza = 1;
        CondizioniEsclusione.LimiteCoefficienteSicurezza = 1.3;
    };
    Prepara(Progetto::Relazione, opzioni);
    if (HasFatalFailure()) return;
    const int tutte = IntestazioneRisultati.NumeroSuperfici;
    // Each centre's factor in the whole run (NaN: none on the map).
    std::vector<double> intera;
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) {
            double f = std::nan("");
            FattoreDelCentro(MagliaCentri[i][j], &f);
            intera.push_back(f);
        }
    const std::string limite = "surfaces with FS greater than 1.30 (exclusion limit)";
    const std::string escluse = "surfaces excluded by other conditions";
    const std::string trattino = "\xE2\x80\x93 ";
    Lingua = 1;
    {
        CanvasRegistro mappa;
        const auto t = TestiVista(*w, VISTA_MAPPA, mappa);
        EXPECT_TRUE(Contiene(t, "White cells:"));
        EXPECT_TRUE(Contiene(t, trattino + limite));
        EXPECT_TRUE(Contiene(t, trattino + escluse));
        EXPECT_FALSE(Contiene(t, trattino + "not reached"));
    }
    Lingua = 0;
    const int raggiunte = Ferma(tutte / 40);
    ASSERT_EQ(raggiunte, tutte / 40);
    // A centre never reached whose factor in the whole run is below the
    // limit, among centres of a factor.
    bool sotto = false, colorata = false;
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) {
            sotto = sotto || (MagliaCentri[i][j].Stato == 0 && intera[static_cast<size_t>(i * 7 + j)] < 1.3);
            colorata = colorata || FattoreDelCentro(MagliaCentri[i][j], nullptr);
        }
    ASSERT_TRUE(sotto && colorata);
    struct Lingue {
        int lingua;
        const char* nome;
        std::vector<std::string> righe;
    };
    const std::string conto = std::to_string(raggiunte), di = std::to_string(tutte);
    const Lingue lingue[] = {
        {0, "it",
         {"Celle bianche, analisi interrotta (" + conto + " di " + di + " superfici):", trattino + "non raggiunte"}},
        {1, "en", {"White cells, analysis stopped (" + conto + " of " + di + " surfaces):", trattino + "not reached"}},
    };
    for (const Lingue& l : lingue) {
        SCOPED_TRACE(l.nome);
        Lingua = l.lingua;
        CanvasRegistro mappa;
        const auto t = TestiVista(*w, VISTA_MAPPA, mappa);
        for (const std::string& r : l.righe) EXPECT_TRUE(Contiene(t, r)) << r;
        for (const std::string& r : t) EXPECT_TRUE(r.find("1.30") == std::string::npos && r.find(" condi") == std::string::npos) << r;
        EXPECT_EQ(BlocchiScala(mappa), 10);
        w->Ridisegna();
        QCoreApplication::processEvents();
        SalvaSchermata(*w, std::string("figura_mappa_fermata_vista_mappa_") + l.nome + ".png");
        CanvasRegistro figura;
        ASSERT_TRUE(Figura(VISTA_MAPPA, -1, std::string("figura_mappa_fermata_") + l.nome + ".png", figura));
        std::vector<std::string> testi;
        for (const ChiamataCanvas& c : figura.Di("TextOut")) testi.push_back(c.Testo);
        for (const std::string& r : l.righe) EXPECT_TRUE(Contiene(testi, r)) << r;
    }
    Lingua = 0;
}

// The report project on the grid of 7 x 7 centres 3 m apart under the FS
// limit 0.50: no centre has a factor on the map, every centre the run
// computed having its surfaces above the limit and the others excluded
// (their circles miss the profile or are too shallow). In the place of the
// map's legend, and of the contours', the views say that no centre has a
// factor and then, a line each, what the centres are: never that every
// computed centre has all its surfaces above the limit. After the run
// stopped at a fortieth of its surfaces, the heading names the stop and how
// far it went; every centre of a surface above the limit then holds
// surfaces the run never reached, and is told so, while the centres whose
// every circle a condition refused stay excluded. In each language; the
// pictures stay in the build folder ("figura_mappa_nessun_fattore_*.png").
TEST_F(FigureMappa, WithoutACellOfAFactorTheViewsSayWhatTheCentresAreAndThatTheRunStopped) {
    Prepara(Progetto::Relazione, [] {
        OpzioniAnalisi.PuntiMagliaX = OpzioniAnalisi.PuntiMagliaY = 7;
        OpzioniAnalisi.PassoMagliaX = OpzioniAnalisi.PassoMagliaY = 3.0;
        OpzioniAnalisi.OrigineMaglia = PuntoR(36, 46);
        CondizioniEsclusione.EscludiCoefficienteSicurezza = 1;
        CondizioniEsclusione.LimiteCoefficienteSicurezza = 0.5;
    });
    if (HasFatalFailure()) return;
    const int tutte = IntestazioneRisultati.NumeroSuperfici;
    // Each centre computed (without a factor on the map) or excluded.
    int calcolati = 0, esclusi = 0;
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) {
            ASSERT_FALSE(FattoreDelCentro(MagliaCentri[i][j], nullptr));
            ASSERT_NE(MagliaCentri[i][j].Stato, 0);
            (MagliaCentri[i][j].Stato == 1 ? calcolati : esclusi) += 1;
        }
    ASSERT_GT(calcolati, 0);
    ASSERT_GT(esclusi, 0);
    const std::string trattino = "\xE2\x80\x93 ";
    struct Lingue {
        int lingua;
        const char *nome, *titolo, *curve, *fermata, *limite, *escluse, *raggiunte;
    };
    const Lingue lingue[] = {
        {0, "it", "Nessun centro della maglia ha un coefficiente di sicurezza",
         "Nessuna curva di livello: nessun centro della maglia ha un coefficiente di sicurezza", ", analisi interrotta (%d di %d superfici)",
         "superfici con FS maggiore di 0.50 (limite di esclusione)", "superfici escluse da altre condizioni", "non raggiunti"},
        {1, "en", "No centre of the grid has a factor of safety",
         "No contour lines: no centre of the grid has a factor of safety", ", analysis stopped (%d of %d surfaces)",
         "surfaces with FS greater than 0.50 (exclusion limit)", "surfaces excluded by other conditions", "not reached"},
    };
    // The lines of the map's view and of the contours' of the run as it is
    // (stopped after `raggiunte` surfaces, or whole), checked in each
    // language, their pictures saved.
    auto verifica = [&](int raggiunte) {
        const bool fermata = raggiunte < tutte;
        for (const Lingue& l : lingue) {
            SCOPED_TRACE(std::string(l.nome) + (fermata ? " stopped" : " whole"));
            Lingua = l.lingua;
            char stop[128] = "";
            if (fermata) std::snprintf(stop, sizeof stop, l.fermata, raggiunte, tutte);
            std::vector<std::string> voci = {trattino + l.escluse};
            voci.insert(fermata ? voci.end() : voci.begin(), trattino + (fermata ? l.raggiunte : l.limite));
            const std::string nome = std::string("figura_mappa_nessun_fattore_") + (fermata ? "fermata_" : "") + l.nome;
            for (const int vista : {VISTA_MAPPA, VISTA_CURVE}) {
                std::vector<std::string> righe = {std::string(vista == VISTA_MAPPA ? l.titolo : l.curve) + stop + ":"};
                righe.insert(righe.end(), voci.begin(), voci.end());
                CanvasRegistro c;
                const std::vector<std::string> t = TestiVista(*w, vista, c);
                for (const std::string& r : righe) EXPECT_TRUE(Contiene(t, r)) << r;
                for (const std::string& r : t) {
                    EXPECT_EQ(r.find("every"), std::string::npos) << r;
                    EXPECT_EQ(r.find("ogni centro"), std::string::npos) << r;
                    if (fermata) {
                        EXPECT_EQ(r.find("0.50"), std::string::npos) << r;
                    }
                }
                EXPECT_EQ(BlocchiScala(c), 0);
                if (vista == VISTA_MAPPA) SopraIlTerreno(w->Stato.RiquadroMappaDisegnato);
                w->Ridisegna();
                QCoreApplication::processEvents();
                SalvaSchermata(*w, nome + (vista == VISTA_MAPPA ? "_vista_mappa.png" : "_vista_curve.png"));
            }
        }
        Lingua = 0;
    };
    verifica(tutte);
    const int raggiunte = Ferma(tutte / 40);
    ASSERT_EQ(raggiunte, tutte / 40);
    verifica(raggiunte);
}
