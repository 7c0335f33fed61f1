// The centre grid of the results on the recording canvas: node marks and
// their colours by the required safety factor, contour lines, the colour
// map and its legend, and the kept computation of contours and map; the
// map painted on a picture and written to a DXF.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "Analisi.h"
#include "ApplicazioneProva.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "LegendaMappa.h"
#include "LettoriEsterni.h"
#include "QtCanvas.h"
#include "RisultatiGrafica.h"
#include "U_defgrph.h"
#include "U_contirisultati.h"
#include "U_generazione.h"
#include "U_disegnorisultati.h"
#include "Ze_lingua.h"
#include "U_statisuperficie.h"
#include "Ze_metodi.h"

namespace {

void ImpostaRichiesti(int normativa, int verifica, double pendio, double fronte) {
    ContatoriLavoro.Normativa = normativa;
    OpzioniCalcolo.TipoVerifica = verifica;
    CoefficientiSismici.AgSuGSLV = CoefficientiSismici.AgSLV = 0.0;
    CoefficientiParzialiStatici[CP_SICUREZZA_PENDIO_NATURALE] = pendio;
    CoefficientiParzialiStatici[CP_SICUREZZA_FRONTE_SCAVO] = fronte;
}

// A grid whose highest factor is twenty times its lowest: 1.2 in a corner,
// 24 in the other, most cells below 5.
void MagliaVentiVolte() {
    SuperficiEsempio(1);
    MagliaEsempio(8, 10, [](int i, int j) {
        const double t = (i / 7.0 + j / 9.0) / 2.0;
        return 1.2 * std::pow(20.0, t * t);
    });
    ASSERT_DOUBLE_EQ(IntestazioneRisultati.FSMinimo, 1.2);
    ASSERT_NEAR(IntestazioneRisultati.FSMassimo, 24.0, 1e-9);
}

// The contour levels drawn on the recording canvas, each named where: on
// its line (a label off the legend) or in the legend of the levels.
struct Nomi {
    std::set<std::string> Linea, Legenda;
};

Nomi NomiDeiLivelli(const CanvasRegistro& c) {
    Nomi n;
    const std::vector<BloccoDisegnato> blocchi = BlocchiLegenda(c);
    for (const ChiamataCanvas& t : c.Di("TextOut")) {
        const bool inLegenda =
            std::any_of(blocchi.begin(), blocchi.end(), [&](const BloccoDisegnato& b) { return b.Contiene(t.Punti[0]); });
        (inLegenda ? n.Legenda : n.Linea).insert(t.Testo);
    }
    return n;
}

}  // namespace

TEST(GrigliaCentri, ColoreDelNodo) {
    struct Caso {
        int stato;
        double fs, richiesto;
        TColor colore;
    } casi[] = {
        {1, 1.0, 1.3, clRed},   {1, 0.999, 1.3, clRed},  {1, 1.2, 1.3, clBlue}, {1, 1.3, 1.3, clGreen},
        {1, -0.5, 1.3, clGreen}, {-9, 0.5, 1.3, clSilver}, {1, 0.0, 1.3, clRed},
    };
    for (const Caso& c : casi) EXPECT_EQ(ColoreNodo(c.stato, c.fs, c.richiesto), c.colore) << c.fs;
}

TEST(GrigliaCentri, RichiestoSecondoIlTipoDiVerifica) {
    // A natural slope requires 1.0: 1.05 passes (not judged by the 1.1 of an
    // excavation front).
    ImpostaRichiesti(2, 0, 1.0, 1.1);
    EXPECT_DOUBLE_EQ(FSRichiestoGriglia(), 1.0);
    EXPECT_EQ(ColoreNodo(1, 1.05, FSRichiestoGriglia()), clGreen);
    ImpostaRichiesti(2, 1, 1.0, 1.1);
    EXPECT_DOUBLE_EQ(FSRichiestoGriglia(), 1.1);
    EXPECT_EQ(ColoreNodo(1, 1.05, FSRichiestoGriglia()), clBlue);
    ImpostaRichiesti(1, 2, 1.2, 1.1);
    EXPECT_DOUBLE_EQ(FSRichiestoGriglia(), 1.2);
    EXPECT_DOUBLE_EQ(FSRichiestoMappa(), 1.2);
    // Seismic action: the smaller of static and seismic for the grid, the
    // larger for the map.
    ImpostaRichiesti(2, 0, 1.0, 1.1);
    CoefficientiSismici.AgSuGSLV = 0.2;
    CoefficientiParzialiSismici[CP_SICUREZZA_PENDIO_NATURALE] = 1.2;
    EXPECT_DOUBLE_EQ(FSRichiestoGriglia(), 1.0);
    EXPECT_DOUBLE_EQ(FSRichiestoMappa(), 1.2);
    // The 1988 code: coefficient 10.
    ContatoriLavoro.Normativa = 0;
    OpzioniAnalisi.IntensitaSismicaDM96 = OpzioniAnalisi.IntensitaSismicaVerticaleDM96 = 0.0;
    CoefficientiParzialiStatici[CP_SICUREZZA_DM88] = 1.3;
    EXPECT_DOUBLE_EQ(FSRichiestoGriglia(), 1.3);
}

TEST(GrigliaCentri, CroceEValore) {
    ScalaDisegno = 100;
    ImpostaRichiesti(2, 0, 1.0, 1.1);
    SuperficiEsempio(1);
    MagliaEsempio(1, 3, [](int, int j) { return 1.5 + j; });
    MagliaCentri[0][1].Stato = 0;   // not in use: not drawn
    MagliaCentri[0][2].Stato = -9;  // not computed: silver, no value
    Registro r;
    r.canvas.Pen->Color = clPurple;
    DisegnaGrigliaCentri(r.stato, &r.dxf);
    const std::vector<ChiamataCanvas> linee = r.canvas.Di("LineTo");
    ASSERT_EQ(linee.size(), 4u);
    // Half size 0.1 x 2 m x 100.
    EXPECT_EQ(linee[0].Punti[0], TPoint(1980, 2000));
    EXPECT_EQ(linee[0].Punti[1], TPoint(2020, 2000));
    EXPECT_EQ(linee[0].Penna.Color, clGreen);
    EXPECT_EQ(linee[2].Penna.Color, clSilver);
    ASSERT_EQ(r.Testi(), std::vector<std::string>{"1.500"});
    EXPECT_EQ(r.canvas.Di("TextOut")[0].Punti[0], TPoint(2020, 2020));
    EXPECT_EQ(r.canvas.Pen->Color, clPurple);
}

TEST(CurveLivello, IntersezioneDiUnTriangolo) {
    SuperficiEsempio(1);
    MagliaEsempio(2, 2, [](int, int j) { return 1.0 + j; });
    PuntoR a, b;
    ASSERT_TRUE(IntersezioneIsolinea(1, 0, 0, a, b, 1.5));
    EXPECT_EQ(a, PuntoR(21, 21));
    EXPECT_EQ(b, PuntoR(21, 20));
    EXPECT_FALSE(IntersezioneIsolinea(1, 0, 0, a, b, 5.0));   // all below
    EXPECT_FALSE(IntersezioneIsolinea(1, 0, 0, a, b, 0.5));   // all above
    EXPECT_FALSE(IntersezioneIsolinea(1, 1, 1, a, b, 1.5));   // no upper triangle on the last row
    EXPECT_TRUE(IntersezioneIsolinea(-1, 1, 1, a, b, 1.5));
    // Three values equal to the level: no two crossings, no segment.
    MagliaEsempio(2, 2, [](int, int) { return 1.5; });
    EXPECT_FALSE(IntersezioneIsolinea(1, 0, 0, a, b, 1.5));
}

TEST(CurveLivello, LivelliEtichetteECache) {
    ScalaDisegno = 100;
    SuperficiEsempio(1);
    MagliaEsempio(8, 8, [](int i, int j) { return 1.0 + 0.3 * j + 0.1 * i; });
    Registro r;
    r.canvas.Larghezza = r.canvas.Altezza = 5000;
    DisegnaCurveLivello(r.stato, &r.dxf);
    const std::vector<ChiamataCanvas> segmenti = r.canvas.Di("LineTo");
    EXPECT_GT(segmenti.size(), 0u);
    std::set<TColor> colori;
    for (const ChiamataCanvas& c : segmenti) colori.insert(c.Penna.Color);
    EXPECT_GE(colori.size(), 9u);
    // At most two labels a level, each "%5.3f" of the level, on a break of
    // its own line: the line ends at its box on two sides and no line
    // enters it. The lowest level is the lowest factor (1.000), a dot at
    // its node in the corner, named in the legend of the levels.
    std::map<std::string, int> etichette;
    const std::vector<BloccoDisegnato> legenda = BlocchiLegenda(r.canvas);
    const std::vector<ChiamataCanvas> punti = r.canvas.Di("Ellipse");
    ASSERT_EQ(punti.size(), 1u);
    EXPECT_EQ((punti[0].Punti[0].x + punti[0].Punti[1].x) / 2, 2000);
    EXPECT_EQ((punti[0].Punti[0].y + punti[0].Punti[1].y) / 2, 2000);
    EXPECT_EQ(punti[0].Pennello.Color, ColoreScala(0, 0));
    for (const ChiamataCanvas& t : r.canvas.Di("TextOut")) {
        SCOPED_TRACE(t.Testo);
        // The legend of the levels names those without a label.
        if (std::any_of(legenda.begin(), legenda.end(), [&](const BloccoDisegnato& b) { return b.Contiene(t.Punti[0]); }))
            continue;
        ++etichette[t.Testo];
        r.canvas.Font->Assign(t.Font);
        r.canvas.SetTextAlign(t.AllineamentoTesto);
        const RiquadroTesto b = RiquadroDiTesto(r.canvas, t.Punti[0].x, t.Punti[0].y, t.Testo);
        int estremi = 0;
        for (const ChiamataCanvas& l : segmenti) {
            EXPECT_FALSE(SegmentoNelRiquadro(l.Punti[0].x, l.Punti[0].y, l.Punti[1].x, l.Punti[1].y,
                                             static_cast<double>(b.Sinistra), static_cast<double>(b.Basso),
                                             static_cast<double>(b.Destra), static_cast<double>(b.Alto)));
            for (const TPoint& q : l.Punti)
                estremi += q.x >= b.Sinistra - 5 && q.x <= b.Destra + 5 && q.y >= b.Basso - 5 && q.y <= b.Alto + 5;
        }
        EXPECT_GE(estremi, 2);
    }
    EXPECT_GE(etichette.size(), 5u);
    ASSERT_FALSE(legenda.empty());
    EXPECT_EQ(legenda[0].Colore, ColoreScala(0, 0));
    EXPECT_EQ(legenda[0].Testi[0].first, "1.000");
    for (const auto& [testo, n] : etichette) EXPECT_LE(n, 2) << testo;
    EXPECT_EQ(r.canvas.Pen->Color, clBlack);

    // The same picture again from the kept computation.
    const std::vector<ChiamataCanvas> prima = r.canvas.Chiamate;
    r.canvas.Svuota();
    DisegnaCurveLivello(r.stato, &r.dxf);
    ASSERT_EQ(r.canvas.Chiamate.size(), prima.size());
    for (size_t k = 0; k < prima.size(); ++k) EXPECT_EQ(r.canvas.Chiamate[k].Punti, prima[k].Punti);

    // A changed grid is computed again.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) MagliaCentri[i][j].FSMinimo = 1.0 + 0.3 * i;
    r.canvas.Svuota();
    DisegnaCurveLivello(r.stato, &r.dxf);
    EXPECT_NE(r.canvas.Di("LineTo")[0].Punti, prima[0].Punti);
}

// Every factor the same: no line, and a line of text says why.
TEST(CurveLivello, ValoriTuttiUgualiNessunaCurva) {
    SuperficiEsempio(1);
    MagliaEsempio(3, 3, [](int, int) { return 1.5; });
    IntestazioneRisultati.SuperficieMinimo = 0;
    Registro r;
    DisegnaCurveLivello(r.stato, &r.dxf);
    EXPECT_EQ(r.canvas.Conta("LineTo"), 0);
    EXPECT_EQ(r.Testi(), std::vector<std::string>{"Nessuna curva di livello: i coefficienti di sicurezza della maglia "
                                                  "dei centri sono praticamente uguali"});
    // A cell read as minus infinity leaves no scale: no level, white cells.
    MagliaEsempio(3, 3, [](int i, int j) { return i == 1 && j == 1 ? -HUGE_VAL : 1.5 + i; });
    EXPECT_TRUE(LivelliCurve().empty());
    r.canvas.Svuota();
    DisegnaCurveLivello(r.stato, &r.dxf);
    DisegnaMappaFS(r.stato, &r.dxf);
    EXPECT_EQ(r.canvas.Conta("LineTo"), 0);
    EXPECT_EQ(r.canvas.Conta("Polygon"), 9);
    for (const ChiamataCanvas& q : r.canvas.Di("Polygon")) EXPECT_EQ(q.Pennello.Color, clWhite);
}

TEST(MappaFS, ColoriDelleCelle) {
    // Each value in the colour of its block of the scale: ten even blocks
    // from the lowest to the highest up to the cap max(3, 2 FSmin), nine up
    // to the cap and one of every value above it beyond.
    struct Caso {
        double v, fmin, fmax;
        int noRosso;
        TColor colore;
    } casi[] = {
        {1.0, 1.0, 3.0, 0, ColoreScala(0, 0)},   // the low end
        {0.5, 1.0, 3.0, 0, ColoreScala(0, 0)},   // below the lowest: the low end
        {1.99, 1.0, 3.0, 0, ColoreScala(4, 0)},
        {2.0, 1.0, 3.0, 0, ColoreScala(5, 0)},   // a bound opens the block above it
        {3.0, 1.0, 3.0, 0, ColoreScala(9, 0)},   // the high end
        {3.0, 1.5, 6.0, 0, ColoreScala(8, 0)},   // the cap closes the ninth block
        {3.01, 1.5, 6.0, 0, ColoreScala(9, 0)},  // above it, the last
        {5.9, 1.5, 6.0, 0, ColoreScala(9, 0)},
        {4.5, 2.0, 6.0, 0, ColoreScala(9, 0)},   // cap 4.0
        {3.9, 2.0, 6.0, 0, ColoreScala(8, 0)},
        {200000, 1.0, 3.0, 0, clWhite},          // above 100000 whatever the mode
        {200000, 1.0, 3.0, 1, clWhite},
        {1.5, 1.5, 1.5, 0, ColoreScala(5, 0)},   // one value for every node: the middle
        {1.5, 1.5, 1.5, 1, ColoreScala(5, 1)},
        {2.9, 1.0, 3.0, 1, ColoreScala(9, 1)},   // the no-red scale: never red
        {1.0, 1.0, 3.0, 1, ColoreScala(0, 1)},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ColoreMappa(c.v, c.fmin, c.fmax, c.noRosso), c.colore) << c.v << " " << c.fmin << " " << c.noRosso;
    for (int k = 0; k < 10; ++k) EXPECT_NE(GetGValue(ColoreScala(k, 1)) + GetBValue(ColoreScala(k, 1)), 0);
}

TEST(MappaFS, ScaleDiColori) {
    EXPECT_EQ(ColoreScala(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(ColoreScala(5, 0), RGB(0, 0, 204));
    EXPECT_EQ(ColoreScala(6, 0), RGB(0, 102, 153));
    EXPECT_EQ(ColoreScala(9, 0), RGB(0, 255, 0));
    EXPECT_EQ(ColoreScala(0, 1), RGB(0, 0, 255));
    EXPECT_EQ(ColoreScala(4, 1), RGB(0, 204, 255));
    EXPECT_EQ(ColoreScala(9, 1), RGB(0, 255, 0));
}

TEST(MappaFS, CelleELegenda) {
    ScalaDisegno = 100;
    SuperficiEsempio(1);
    MagliaEsempio(3, 3, [](int, int) { return 1.5; });
    MagliaCentri[2][2].Stato = -9;
    OpzioniGriglia.RiquadroMappa = TRect(0, 1000, 1000, 900);
    Registro r;
    DisegnaMappaFS(r.stato, &r.dxf);
    // The cells, from midway to the neighbouring centres (at the grid's
    // edge as far beyond), filled without outline.
    const std::vector<ChiamataCanvas> celle = r.canvas.Di("Polygon");
    ASSERT_EQ(celle.size(), 8u);
    EXPECT_EQ(celle[0].Punti, (std::vector<TPoint>{TPoint(1900, 1900), TPoint(2100, 1900), TPoint(2100, 2100),
                                                   TPoint(1900, 2100)}));
    for (const ChiamataCanvas& c : celle) {
        EXPECT_EQ(c.Pennello.Color, ColoreScala(5, 0));
        EXPECT_EQ(c.Penna.Style, psClear);
    }
    const std::vector<ChiamataCanvas> q = r.canvas.Di("Rectangle");
    ASSERT_EQ(q.size(), 1u + 1u);  // the one block of the legend, frame
    // The legend at the left and lower edge of its box: the note of the
    // excluded centre's white cell at its foot, the block over it.
    EXPECT_EQ(q[0].Punti[0].x, 0);
    EXPECT_GT(q[0].Punti[0].y, 900);
    EXPECT_EQ(q[0].Pennello.Color, ColoreScala(5, 0));
    EXPECT_EQ(q[1].Pennello.Style, bsClear);
    EXPECT_EQ(r.Testi(), (std::vector<std::string>{"1.500", "Celle bianche: superfici escluse da altre condizioni"}));
    const ChiamataCanvas nota = r.canvas.Di("TextOut")[1];
    EXPECT_EQ(nota.Punti[0].x, 0);
    EXPECT_GT(nota.Punti[0].y, 900);
    EXPECT_LT(nota.Punti[0].y, q[0].Punti[0].y);
    EXPECT_EQ(r.canvas.Pen->Color, clBlack);
    EXPECT_EQ(r.canvas.Pen->Style, psSolid);

    // No-red mode when asked and the lowest factor reaches the required one.
    OpzioniGriglia.NoRossoFsMaggiore1 = 1;
    ImpostaRichiesti(2, 0, 1.0, 1.1);
    EXPECT_EQ(ModoNoRosso(), 1);
    r.canvas.Svuota();
    DisegnaMappaFS(r.stato, &r.dxf);
    EXPECT_EQ(r.canvas.Di("Polygon")[0].Pennello.Color, ColoreScala(5, 1));
    CoefficientiParzialiStatici[CP_SICUREZZA_PENDIO_NATURALE] = 1.6;
    EXPECT_EQ(ModoNoRosso(), 0);
}

// The legend gives factors only: a cell whose surfaces are all flagged holds
// the flag's offset, is white and stays off the scale (its node writes the
// factor); a method that gave no
// factor has no bar, and the legend says why, in the program's language.
TEST(MappaFS, LegendaSoloDiFattori) {
    ScalaDisegno = 100;
    SuperficiEsempio(1);
    MagliaEsempio(1, 3, [](int, int j) { return j == 2 ? OFFSET_FS_SEGNALATO + 3.0 : 1.5 + j; });
    OpzioniGriglia.RiquadroMappa = TRect(0, 1000, 1000, 900);
    Registro r;
    DisegnaMappaFS(r.stato, &r.dxf);
    EXPECT_EQ(r.Testi()[0], "1.500 \xE2\x80\x93 1.600");
    EXPECT_EQ(r.Testi()[9], "2.400 \xE2\x80\x93 2.500");
    // Drawn first, the highest.
    EXPECT_EQ(r.canvas.Di("Polygon")[0].Pennello.Color, clWhite);
    // The grid's node writes the flagged cell's factor.
    r.canvas.Svuota();
    DisegnaGrigliaCentri(r.stato, &r.dxf);
    EXPECT_EQ(r.Testi(), (std::vector<std::string>{"1.500", "2.500", "3.000"}));

    // Recalculated by a method that converged nowhere: no cell computed, the
    // header's markers.
    for (int j = 0; j < 3; ++j) MagliaCentri[0][j].Stato = 0;
    SuperficiAnalizzate[0].stato[0] = STATO_FS_NON_CONVERGE;
    SuperficiAnalizzate[0].fs[0][0] = FS_NON_CALCOLATA;
    IntestazioneRisultati.FSMinimo = 1e20;
    IntestazioneRisultati.FSMassimo = -1e20;
    IntestazioneRisultati.SuperficieMinimo = IntestazioneRisultati.SuperficieMassimo = -1;
    for (const auto& [lingua, testo] : {std::pair<int, const char*>{0, "Fellenius: nessun coefficiente di sicurezza (Non convergente)"},
                                        std::pair<int, const char*>{1, "Fellenius: no safety factor (Not convergent)"}}) {
        Lingua = lingua;
        r.canvas.Svuota();
        DisegnaMappaFS(r.stato, &r.dxf);
        EXPECT_EQ(r.Testi(), std::vector<std::string>{testo});
        EXPECT_EQ(r.canvas.Conta("Rectangle") + r.canvas.Conta("Polygon"), 0);
    }
    Lingua = 0;
}

// A grid whose highest factor is twenty times its lowest: the cells take
// the colours of the legend's blocks their values fall in, the blocks run
// from the lowest factor to the cap (3.000) with one of every value above
// it, and each block's text reads on its colour.
TEST(MappaFS, LeCelleHannoIColoriDeiBlocchiDellaLegenda) {
    ScalaDisegno = 100;
    OpzioniGriglia.NoRossoFsMaggiore1 = 0;
    MagliaVentiVolte();
    if (HasFatalFailure()) return;
    OpzioniGriglia.RiquadroMappa = TRect(0, 1000, 1000, 900);
    Registro r;
    DisegnaMappaFS(r.stato, &r.dxf);
    const std::vector<BloccoDisegnato> blocchi = BlocchiLegenda(r.canvas);
    ASSERT_EQ(blocchi.size(), 10u);
    std::vector<Campo> campi;
    for (const BloccoDisegnato& b : blocchi) {
        ASSERT_EQ(b.Testi.size(), 1u);
        Campo c;
        ASSERT_TRUE(LeggiCampo(b.Testi[0].first, c)) << b.Testi[0].first;
        campi.push_back(c);
        // Black or white, whichever reads on the block: 4.5:1 at least.
        EXPECT_GE(Contrasto(b.Testi[0].second, b.Colore), 4.5) << b.Testi[0].first;
    }
    // The lowest factor, the cap, every value above it in the last block.
    EXPECT_EQ(blocchi.front().Testi[0].first.substr(0, 5), "1.200");
    EXPECT_EQ(blocchi.back().Testi[0].first, "> 3.000");
    for (size_t k = 0; k + 2 < campi.size(); ++k) EXPECT_NEAR(campi[k].A, campi[k + 1].Da, 1e-9);
    EXPECT_NEAR(campi[8].A, 3.0, 1e-9);
    int celle = 0, sotto = 0;
    for (const ChiamataCanvas& q : r.canvas.Di("Polygon")) {
        const int j = ((q.Punti[0].x + q.Punti[2].x) / 2 / 100 - 20) / 2;
        const int i = ((q.Punti[0].y + q.Punti[2].y) / 2 / 100 - 20) / 2;
        const double v = MagliaCentri[i][j].FSMinimo;
        // The block whose range holds the value.
        size_t k = 0;
        while (k < campi.size() && !(campi[k].Oltre ? v > campi[k].Da : (v >= campi[k].Da - 5e-4 && v < campi[k].A + 5e-4)))
            ++k;
        ASSERT_LT(k, campi.size()) << v;
        EXPECT_EQ(q.Pennello.Color, blocchi[k].Colore) << "cell " << i << ", " << j << " of " << v;
        ++celle;
        sotto += v < 3.0;
    }
    EXPECT_EQ(celle, 80);
    EXPECT_GT(sotto, 20);
}

// The contour levels lie within the range of the map's colours and every
// level drawn is named, on its line or in the legend of the levels.
TEST(CurveLivello, ILivelliNelCampoDellaMappaTuttiNominati) {
    ScalaDisegno = 100;
    MagliaVentiVolte();
    if (HasFatalFailure()) return;
    OpzioniGriglia.RiquadroMappa = TRect(0, 1000, 1000, 900);
    const std::vector<double> livelli = LivelliCurve();
    ASSERT_EQ(livelli.size(), 10u);
    EXPECT_EQ(livelli.front(), 1.2);
    for (double l : livelli) {
        EXPECT_GE(l, 1.2);
        EXPECT_LE(l, 3.0 + 1e-9);
    }
    Registro r;
    r.canvas.Larghezza = r.canvas.Altezza = 5000;
    DisegnaCurveLivello(r.stato, &r.dxf);
    const Nomi nomi = NomiDeiLivelli(r.canvas);
    std::set<TColor> colori;
    for (const ChiamataCanvas& l : r.canvas.Di("LineTo")) colori.insert(l.Penna.Color);
    int disegnati = 0;
    for (size_t k = 0; k < livelli.size(); ++k) {
        if (!colori.count(ColoreScala(static_cast<int>(k), 0))) continue;
        ++disegnati;
        const std::string t = TestoLivello(livelli[k]);
        EXPECT_TRUE(nomi.Linea.count(t) || nomi.Legenda.count(t)) << t;
    }
    EXPECT_GE(disegnati, 8);
}

// The contrast of the texts of the legends on every colour of both scales
// (the no-red one too): black or white, whichever is higher, is at least
// 4.5:1. White on the light green of the scale read at 2.2:1. The ratio
// itself against the guidelines' own values.
TEST(MappaFS, IlTestoDellaLegendaSiLeggeSuOgniBlocco) {
    EXPECT_NEAR(Contrasto(clWhite, clBlack), 21.0, 1e-9);
    EXPECT_NEAR(Contrasto(clBlack, clWhite), 21.0, 1e-9);
    EXPECT_NEAR(Contrasto(RGB(118, 118, 118), clWhite), 4.54, 0.01);
    EXPECT_NEAR(Contrasto(RGB(0, 204, 51), clWhite), 2.2, 0.05);
    EXPECT_EQ(ColoreTestoSu(RGB(0, 204, 51)), clBlack);
    for (int noRosso : {0, 1})
        for (int k = 0; k < 10; ++k) {
            const TColor c = ColoreScala(k, noRosso);
            EXPECT_GE(Contrasto(ColoreTestoSu(c), c), 4.5) << k << " " << noRosso;
        }
}

// Why a grid figure would show nothing: a grid of equal factors (equal as
// printed, to three decimals) has a map but no contour, a single row of
// centres no contour either, a grid of differing factors both, however
// little they differ.
TEST(MappaFS, PercheUnaFiguraDellaMagliaNonMostraNulla) {
    struct Caso {
        int righe, colonne;
        double pendenza;
        const char* mappa;
        const char* curve;
    };
    const Caso casi[] = {
        {4, 4, 0.0, "", "i coefficienti di sicurezza della maglia dei centri sono praticamente uguali"},
        // 1.3000 to 1.3003: the same as printed; 1.3000 to 1.3012: apart.
        {4, 4, 0.00005, "", "i coefficienti di sicurezza della maglia dei centri sono praticamente uguali"},
        {4, 4, 0.0002, "", ""},
        {1, 6, 0.1, "", "la maglia dei centri non ha due righe e due colonne contigue di centri calcolati"},
        {1, 1, 0.1, "la maglia dei centri ha un solo centro con un coefficiente di sicurezza",
         "la maglia dei centri non ha due righe e due colonne contigue di centri calcolati"},
        {4, 4, 0.1, "", ""},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::to_string(k.righe) + " x " + std::to_string(k.colonne));
        SuperficiEsempio(1);
        MagliaEsempio(k.righe, k.colonne, [&](int i, int j) { return 1.3 + k.pendenza * (i + j); });
        EXPECT_EQ(MotivoFiguraMagliaVuota(VISTA_MAPPA, 0), k.mappa);
        EXPECT_EQ(MotivoFiguraMagliaVuota(VISTA_CURVE, 0), k.curve);
    }
    IntestazioneRisultati.MagliaPresente = 0;
    EXPECT_EQ(MotivoFiguraMagliaVuota(VISTA_MAPPA, 1), "the analysed surfaces were not generated on a grid of centres");
}

namespace {

// A grid drawn from its rows (the first row of text the grid's first row):
// '.' a centre with a factor (1.2 and a tenth a row and a column above),
// 'S' one whose every surface is above the FS limit (its lowest factor,
// 2.5 and a tenth a row and a column above, plus the flag's offset), '-'
// one not computed, 'E' one whose circles a condition excluded (the least
// slope); 'N', 'R' and 'P' are '-', 'E' and 'S' with the mark of a surface
// a stopped run never reached; the exclusion conditions' FS limit set to 2.
void MagliaDiSegni(const std::vector<std::string>& righe) {
    SuperficiEsempio(1);
    MagliaEsempio(static_cast<int>(righe.size()), static_cast<int>(righe[0].size()), [&](int i, int j) {
        const char c = righe[static_cast<size_t>(i)][static_cast<size_t>(j)];
        return c == 'S' || c == 'P' ? 2.5 + 0.1 * (i + j) + OFFSET_FS_SEGNALATO : 1.2 + 0.1 * (i + j);
    });
    for (size_t i = 0; i < righe.size(); ++i)
        for (size_t j = 0; j < righe[i].size(); ++j) {
            const char c = righe[i][j];
            CellaMaglia& cella = MagliaCentri[i][j];
            if (c == 'N' || c == 'R' || c == 'P') cella.Segni = SEGNO_CELLA_NON_RAGGIUNTA;
            if (c == '-' || c == 'E' || c == 'N' || c == 'R') {
                cella.Stato = c == 'E' || c == 'R' ? ESCLUSO_PENDENZA : 0;
                cella.FSMinimo = 1e20;
            }
        }
    CondizioniEsclusione.EscludiCoefficienteSicurezza = 1;
    CondizioniEsclusione.LimiteCoefficienteSicurezza = 2.0;
    IntestazioneRisultati.SuperficieMinimo = 0;  // the method has a factor
}

}  // namespace

// Why a figure of the grid would show nothing, where centres have no
// factor: every centre above the FS limit (with its value, where the
// conditions set one that the grid agrees with), none computed, one column
// above the limit or not computed beside one of factors (a 5 x 2 grid: no
// contour, and the reason says what the other column is), or a single
// centre of a factor among others of both kinds. One column above it in a
// grid of five columns leaves the others their contours. Where the centres
// without a factor are of several kinds (above the limit, excluded by
// another condition, not computed), or a run stopped before it reached
// every surface, the reason names each kind only where a centre is so,
// after the stop and how far it went: never "every centre has all its
// surfaces above the limit" for centres excluded, not computed or not
// reached. In the map's view, the reasons stand on lines of their own in
// its legend's place.
TEST(MappaFS, IlMotivoDiceCosaSonoICentriSenzaFattore) {
    const std::string sopra = "con FS maggiore di 2.00 (limite di esclusione)";
    const std::string righe = "la maglia dei centri non ha due righe e due colonne contigue di centri con un "
                              "coefficiente di sicurezza; gli altri ";
    const std::string nessuno = "nessun centro della maglia ha un coefficiente di sicurezza";
    const std::string escluse = "superfici escluse da altre condizioni";
    const int m = OpzioniAnalisi.MetodoCorrente;
    // A run stopped with five surfaces never reached.
    auto fermata = [m] { EstremiAnalisi.AnalisiInterrotta = CodiceInterruzione({m, 5}); };
    const std::string interrotta = ", analisi interrotta (1 di 6 superfici): ";
    struct Caso {
        const char* nome;
        std::vector<std::string> maglia;
        std::string mappa, curve;
        std::function<void()> poi = [] {};
    };
    const std::vector<Caso> casi = {
        {"every centre above the limit", {"SSSSS", "SSSSS", "SSSSS", "SSSSS", "SSSSS"},
         "ogni centro della maglia ha tutte le superfici " + sopra,
         "ogni centro della maglia ha tutte le superfici " + sopra},
        {"centres above the limit and not computed", {"SSSSS", "SSSS-", "SSSSS"},
         nessuno + ": superfici " + sopra + ", non calcolati", nessuno + ": superfici " + sopra + ", non calcolati"},
        {"none computed", {"---", "---"}, "nessun centro della maglia è stato calcolato",
         "nessun centro della maglia è stato calcolato"},
        {"centres above the limit and excluded", {"SSE", "SSE"}, nessuno + ": superfici " + sopra + ", " + escluse,
         nessuno + ": superfici " + sopra + ", " + escluse},
        {"every centre excluded", {"EE", "EE"}, nessuno + ": " + escluse, nessuno + ": " + escluse},
        {"above the limit after a stopped run", {"SS", "SS"}, nessuno + interrotta + "superfici " + sopra,
         nessuno + interrotta + "superfici " + sopra, fermata},
        {"above the limit and not reached", {"SN", "SS"}, nessuno + interrotta + "superfici " + sopra + ", non raggiunti",
         nessuno + interrotta + "superfici " + sopra + ", non raggiunti", fermata},
        {"a column above the limit", {"S.", "S.", "S.", "S.", "S."}, "", righe + "hanno tutte le superfici " + sopra},
        {"a column not computed", {"-.", "-.", "-.", "-.", "-."}, "", righe + "non sono stati calcolati"},
        {"a column above the limit of five", {"S....", "S....", "S....", "S....", "S...."}, "", ""},
        {"one centre of a factor", {"SS-", "S.-", "SSS"},
         "la maglia dei centri ha un solo centro con un coefficiente di sicurezza; gli altri: superfici " + sopra +
             ", non calcolati",
         righe.substr(0, righe.size() - 1) + ": superfici " + sopra + ", non calcolati"},
        // A centre a condition refused a circle of, or of flagged factors,
        // with a surface the run never reached: not reached; after a run
        // that went to its end, the marks are no more than what the older
        // releases left in their place.
        {"refused or above the limit, and never reached", {"SR", "PS"}, nessuno + interrotta + "superfici " + sopra + ", non raggiunti",
         nessuno + interrotta + "superfici " + sopra + ", non raggiunti", fermata},
        {"marks after a whole run", {"SR", "PS"}, nessuno + ": superfici " + sopra + ", " + escluse,
         nessuno + ": superfici " + sopra + ", " + escluse},
        {"one centre of a factor after a stopped run", {"SEN", "S.S"},
         "la maglia dei centri ha un solo centro con un coefficiente di sicurezza; gli altri" + interrotta + "superfici " +
             sopra + ", " + escluse + ", non raggiunti",
         righe.substr(0, righe.size() - 1) + interrotta + "superfici " + sopra + ", " + escluse + ", non raggiunti",
         fermata},
        // Flagged by a limit the conditions no longer set, or no longer
        // hold: no value.
        {"the limit no longer set", {"SS", "SS"}, "ogni centro della maglia ha tutte le superfici con FS oltre il limite di esclusione",
         "ogni centro della maglia ha tutte le superfici con FS oltre il limite di esclusione",
         [] { CondizioniEsclusione.EscludiCoefficienteSicurezza = 0; }},
        {"a limit above the centres' factors", {"SS", ".."}, "",
         righe + "hanno tutte le superfici con FS oltre il limite di esclusione",
         [] { CondizioniEsclusione.LimiteCoefficienteSicurezza = 3.0; }},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        MagliaDiSegni(k.maglia);
        EstremiAnalisi.AnalisiInterrotta = 0;
        k.poi();
        EXPECT_EQ(MotivoFiguraMagliaVuota(VISTA_MAPPA, 0), k.mappa);
        EXPECT_EQ(MotivoFiguraMagliaVuota(VISTA_CURVE, 0), k.curve);
    }
    EstremiAnalisi.AnalisiInterrotta = 0;
    // In English.
    MagliaDiSegni({"SSS", "SSS"});
    EXPECT_EQ(MotivoFiguraMagliaVuota(VISTA_CURVE, 1),
              "every centre of the grid has all its surfaces with FS greater than 2.00 (exclusion limit)");
    MagliaDiSegni({"S.", "S.", "S."});
    EXPECT_EQ(MotivoFiguraMagliaVuota(VISTA_CURVE, 1),
              "the grid of centres has no two adjacent rows and columns of centres with a factor of safety; the others "
              "have all their surfaces with FS greater than 2.00 (exclusion limit)");
    MagliaDiSegni({"S-.", "S-."});
    EXPECT_EQ(MotivoFiguraMagliaVuota(VISTA_MAPPA, 1), "");
    EXPECT_EQ(MotivoFiguraMagliaVuota(VISTA_CURVE, 1),
              "the grid of centres has no two adjacent rows and columns of centres with a factor of safety; the others: "
              "surfaces with FS greater than 2.00 (exclusion limit), not computed");
    // The map's view after a stopped run, in each language: in its
    // legend's place the reason's heading, then a line for each kind of
    // centre, one under the other.
    ScalaDisegno = 100;
    OpzioniGriglia.RiquadroMappa = TRect(0, 1000, 1000, 900);
    const std::string trattino = "\xE2\x80\x93 ";
    const std::vector<std::pair<int, std::vector<std::string>>> lingue = {
        {0,
         {"Nessun centro della maglia ha un coefficiente di sicurezza, analisi interrotta (1 di 6 superfici):",
          trattino + "superfici " + sopra, trattino + escluse, trattino + "non raggiunti"}},
        {1,
         {"No centre of the grid has a factor of safety, analysis stopped (1 of 6 surfaces):",
          trattino + "surfaces with FS greater than 2.00 (exclusion limit)",
          trattino + "surfaces excluded by other conditions", trattino + "not reached"}},
    };
    for (const auto& [lingua, attese] : lingue) {
        SCOPED_TRACE(lingua);
        Lingua = lingua;
        MagliaDiSegni({"SE", "NS"});
        fermata();
        Registro r;
        DisegnaMappaFS(r.stato, &r.dxf);
        EXPECT_TRUE(BlocchiLegenda(r.canvas).empty());
        EXPECT_EQ(r.Testi(), attese);
        const std::vector<ChiamataCanvas> testi = r.canvas.Di("TextOut");
        for (size_t q = 1; q < testi.size(); ++q) {
            EXPECT_EQ(testi[q].Punti[0].x, testi[0].Punti[0].x);
            EXPECT_LT(testi[q].Punti[0].y, testi[q - 1].Punti[0].y) << "under the line before";
        }
    }
    Lingua = 0;
    EstremiAnalisi.AnalisiInterrotta = 0;
}

// The views of a grid whose every centre is above the FS limit, in each
// language: the contours draw no line and a line of text says why; the map
// paints its cells white and a line in its legend's place says why, no
// block; a grid of one column above it of five has its contours and, under
// its legend, the line that says what the white cells are, with the
// limit's value; a grid whose white cells are not computed centres has no
// such line.
TEST(MappaFS, LeVisteDiconoPercheNonMostranoNullaECosaSonoLeCelleBianche) {
    ScalaDisegno = 100;
    OpzioniGriglia.RiquadroMappa = TRect(0, 1000, 1000, 900);
    struct Lingue {
        int lingua;
        const char *curve, *mappa, *nota;
    } lingue[] = {
        {0, "Nessuna curva di livello: ogni centro della maglia ha tutte le superfici con FS maggiore di 2.00 (limite di "
            "esclusione)",
         "Ogni centro della maglia ha tutte le superfici con FS maggiore di 2.00 (limite di esclusione)",
         "Celle bianche: superfici con FS maggiore di 2.00 (limite di esclusione)"},
        {1, "No contour lines: every centre of the grid has all its surfaces with FS greater than 2.00 (exclusion limit)",
         "Every centre of the grid has all its surfaces with FS greater than 2.00 (exclusion limit)",
         "White cells: surfaces with FS greater than 2.00 (exclusion limit)"},
    };
    for (const Lingue& l : lingue) {
        SCOPED_TRACE(l.lingua);
        Lingua = l.lingua;
        MagliaDiSegni({"SSSSS", "SSSSS", "SSSSS", "SSSSS", "SSSSS"});
        Registro curve;
        DisegnaCurveLivello(curve.stato, &curve.dxf);
        EXPECT_EQ(curve.canvas.Conta("LineTo"), 0);
        EXPECT_EQ(curve.Testi(), std::vector<std::string>{l.curve});
        Registro mappa;
        DisegnaMappaFS(mappa.stato, &mappa.dxf);
        const std::vector<ChiamataCanvas> celle = CelleMappa(mappa.canvas);
        EXPECT_EQ(celle.size(), 25u);
        for (const ChiamataCanvas& c : celle) EXPECT_EQ(c.Pennello.Color, clWhite);
        EXPECT_TRUE(BlocchiLegenda(mappa.canvas).empty());
        EXPECT_EQ(mappa.Testi(), std::vector<std::string>{l.mappa});

        // One column above the limit: contours, and the line under the
        // legend's blocks, within its box.
        MagliaDiSegni({"S....", "S....", "S....", "S....", "S...."});
        Registro c5;
        DisegnaCurveLivello(c5.stato, &c5.dxf);
        EXPECT_GT(c5.canvas.Conta("LineTo"), 0);
        EXPECT_FALSE(c5.HaTesto(l.nota));
        Registro m5;
        DisegnaMappaFS(m5.stato, &m5.dxf);
        const std::vector<BloccoDisegnato> blocchi = BlocchiLegenda(m5.canvas);
        ASSERT_EQ(blocchi.size(), 10u);
        const std::vector<ChiamataCanvas> testi = m5.canvas.Di("TextOut");
        const auto nota = std::find_if(testi.begin(), testi.end(), [&](const ChiamataCanvas& t) { return t.Testo == l.nota; });
        ASSERT_NE(nota, testi.end());
        EXPECT_EQ(nota->Font.Color, clBlack);
        const int fondo = std::min(blocchi.front().A.y, blocchi.front().B.y);
        EXPECT_LT(nota->Punti[0].y, fondo) << "under the lowest block";
        EXPECT_EQ(nota->Punti[0].x, std::min(blocchi.front().A.x, blocchi.front().B.x));
        const TRect& box = m5.stato.RiquadroMappaDisegnato;
        EXPECT_LT(std::min(box.Top, box.Bottom), nota->Punti[0].y);
        // White cells of centres not computed: no line about the limit.
        MagliaDiSegni({"-....", "-....", "-...."});
        Registro m3;
        DisegnaMappaFS(m3.stato, &m3.dxf);
        EXPECT_EQ(BlocchiLegenda(m3.canvas).size(), 10u);
        EXPECT_EQ(m3.canvas.Conta("TextOut"), 10);
    }
    Lingua = 0;
}

// The note under the map's legend names only what its white cells are, one
// reason a cell, from the cells and the surfaces of the table: above the FS
// limit, excluded by a condition, not reached by a stopped run (whose
// heading names the stop: the cells it computed may hold others it never
// reached) or recalculation, hyper-stable, not computed. A cell of
// surfaces of several kinds is told by the first of: not reached, above
// the limit, hyper-stable, not computed, excluded (a circle refused by a
// condition beside hyper-stable ones is hyper-stable; a cell of flagged
// factors and one the run never reached is not reached). A centre beyond
// the rows and columns of the painted cells is no cell of the map. Several
// reasons are a heading and a line each, drawn under the legend's blocks
// one under the other and, beside the grid alone, under its coordinates.
TEST(MappaFS, LaNotaDelleCelleBiancheNominaSoloCioCheSonoLeCelle) {
    ScalaDisegno = 100;
    OpzioniGriglia.RiquadroMappa = TRect(0, 1000, 1000, 900);
    const int m = OpzioniAnalisi.MetodoCorrente;
    const std::string sopra = "superfici con FS maggiore di 2.00 (limite di esclusione)";
    const std::string escluse = "superfici escluse da altre condizioni", voce = "\n\xE2\x80\x93 ";
    // The one surface of the table, in the first centre, of status s by the
    // method.
    auto superficie = [m](int s) {
        return [m, s] {
            SuperficiAnalizzate[0].stato[m] = s;
            ContiNonValidi();
        };
    };
    // A run stopped with five surfaces never reached.
    auto fermata = [m] { EstremiAnalisi.AnalisiInterrotta = CodiceInterruzione({m, 5}); };
    struct Caso {
        const char* nome;
        std::vector<std::string> maglia;
        std::function<void()> poi;
        std::string nota;
    };
    const std::vector<Caso> casi = {
        {"above the limit", {"S....", "....."}, [] {}, "Celle bianche: " + sopra},
        {"excluded", {"E....", "....."}, [] {}, "Celle bianche: " + escluse},
        {"above the limit and excluded", {"SE...", "....."}, [] {}, "Celle bianche:" + voce + sopra + voce + escluse},
        {"no surface", {".-...", "....."}, [] {}, "Celle bianche: non calcolate"},
        {"never reached by a stopped run", {".N...", "S...."}, fermata,
         "Celle bianche, analisi interrotta (1 di 6 superfici):" + voce + sopra + voce + "non raggiunte"},
        {"above the limit after a stopped run", {"S....", "....."}, fermata,
         "Celle bianche, analisi interrotta (1 di 6 superfici):" + voce + sopra},
        {"hyper-stable", {"-....", "....."}, superficie(STATO_FS_IPERSTABILE),
         "Celle bianche: superfici iperstabili (FS > 100)"},
        {"a circle refused, the others hyper-stable", {"E....", "....."}, superficie(STATO_FS_IPERSTABILE),
         "Celle bianche: superfici iperstabili (FS > 100)"},
        {"a circle refused, another not convergent", {"E....", "....."}, superficie(STATO_FS_NON_CONVERGE),
         "Celle bianche: non calcolate"},
        {"excluded by the volume", {"-....", "....."}, superficie(STATO_ESCLUSA_VOLUME), "Celle bianche: " + escluse},
        {"flagged factors and one not convergent", {"S....", "....."}, superficie(STATO_FS_NON_CONVERGE),
         "Celle bianche: " + sopra},
        {"a circle refused, the others never reached by a stopped run", {"R....", "S...."}, fermata,
         "Celle bianche, analisi interrotta (1 di 6 superfici):" + voce + sopra + voce + "non raggiunte"},
        {"flagged factors and a surface never reached by a stopped run", {"P....", "....."}, fermata,
         "Celle bianche, analisi interrotta (1 di 6 superfici):" + voce + "non raggiunte"},
        {"marks after a whole run", {".N...", ".R..."}, [] {}, "Celle bianche:" + voce + escluse + voce + "non calcolate"},
        {"not convergent", {"-....", "....", "....."}, superficie(STATO_FS_NON_CONVERGE), "Celle bianche: non calcolate"},
        {"never reached by a stopped recalculation", {"-....", "....."},
         [&] {
             superficie(STATO_NON_ANALIZZATA)();
             MetodiAnalizzati[m] = 1;
         },
         "Celle bianche, ricalcolo interrotto (0 di 1 superfici):" + voce + "non raggiunte"},
        {"flagged factors and a surface a stopped recalculation never reached", {"S....", "....."},
         [&] {
             superficie(STATO_NON_ANALIZZATA)();
             MetodiAnalizzati[m] = 1;
         },
         "Celle bianche, ricalcolo interrotto (0 di 1 superfici):" + voce + "non raggiunte"},
        {"beyond the painted rows and columns", {"-....", "-...."}, [] {}, ""},
        {"no white cell", {".....", "....."}, fermata, ""},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        MagliaDiSegni(k.maglia);
        EstremiAnalisi.AnalisiInterrotta = 0;
        MetodiAnalizzati[m] = 0;
        superficie(STATO_FS_CALCOLATO)();
        k.poi();
        Registro r;
        EXPECT_EQ(NotaCelleBianche(r.stato, 0), k.nota);
    }
    // In English, drawn under the blocks one line under the other, within
    // the legend's box; beside the grid alone, under its coordinates.
    MagliaDiSegni({".N...", "SE..."});
    fermata();
    const std::vector<std::string> righe = {"White cells, analysis stopped (1 of 6 surfaces):",
                                            "\xE2\x80\x93 surfaces with FS greater than 2.00 (exclusion limit)",
                                            "\xE2\x80\x93 surfaces excluded by other conditions",
                                            "\xE2\x80\x93 not reached"};
    Lingua = 1;
    for (const bool sola : {false, true}) {
        SCOPED_TRACE(sola ? "the grid alone" : "the section");
        Registro r;
        r.stato.SoloMaglia = sola;
        DisegnaMappaFS(r.stato, &r.dxf);
        const std::vector<BloccoDisegnato> blocchi = BlocchiLegenda(r.canvas);
        ASSERT_EQ(blocchi.size(), 10u);
        std::vector<ChiamataCanvas> nota;
        for (const ChiamataCanvas& t : r.canvas.Di("TextOut"))
            if (std::find(righe.begin(), righe.end(), t.Testo) != righe.end()) nota.push_back(t);
        ASSERT_EQ(nota.size(), righe.size());
        const int fondo = std::min(blocchi.front().A.y, blocchi.front().B.y);
        for (size_t q = 0; q < nota.size(); ++q) {
            EXPECT_EQ(nota[q].Testo, righe[q]);
            EXPECT_EQ(nota[q].Font.Color, clBlack);
            EXPECT_LT(nota[q].Punti[0].y, fondo);
            if (q > 0) {
                EXPECT_EQ(nota[q].Punti[0].x, nota[0].Punti[0].x);
                EXPECT_LT(nota[q].Punti[0].y, nota[q - 1].Punti[0].y) << "under the line before";
            }
        }
        if (!sola) {
            EXPECT_EQ(nota[0].Punti[0].x, std::min(blocchi.front().A.x, blocchi.front().B.x));
            const TRect& box = r.stato.RiquadroMappaDisegnato;
            EXPECT_LT(std::min(box.Top, box.Bottom), nota.back().Punti[0].y);
        }
    }
    Lingua = 0;
}

namespace {

// The crossings of a level with the edges of the grid's triangles (each
// square of four computed nodes cut along its diagonal from (i + 1, j) to
// (i, j + 1)), reckoned here from the factors: the triangles the level
// crosses (their factors on its two sides) and the points where it crosses
// their edges, logical units.
struct Attraversamenti {
    int Triangoli = 0;
    std::vector<PuntoR> Punti;
};

// A triangle with a node whose surfaces are all flagged (the node holds its
// factor plus the flag's offset) has no value there: it is crossed by none.
Attraversamenti AttraversamentiLivello(double livello, double s) {
    Attraversamenti a;
    auto nodo = [](int i, int j) {
        return std::pair<PuntoR, double>(MagliaCentri[i][j].Centro, MagliaCentri[i][j].FSMinimo);
    };
    auto punto = [&](std::pair<PuntoR, double> p, std::pair<PuntoR, double> q) {
        const double t = (livello - p.second) / (q.second - p.second);
        return (p.first + (q.first - p.first) * t) * s;
    };
    for (int i = 0; i + 1 < RigheMagliaCentri; ++i)
        for (int j = 0; j + 1 < ColonneMagliaCentri; ++j) {
            const auto a0 = nodo(i, j), b = nodo(i + 1, j), c = nodo(i, j + 1), d = nodo(i + 1, j + 1);
            for (const auto& t : {std::array{a0, b, c}, std::array{d, c, b}}) {
                if (std::any_of(t.begin(), t.end(), [](const auto& n) { return n.second >= OFFSET_FS_SEGNALATO; }))
                    continue;
                int cambi = 0;
                for (int k = 0; k < 3; ++k) {
                    const auto& p = t[static_cast<size_t>(k)];
                    const auto& q = t[static_cast<size_t>((k + 1) % 3)];
                    if ((p.second - livello) * (q.second - livello) >= 0.0) continue;
                    ++cambi;
                    a.Punti.push_back(punto(p, q));
                }
                a.Triangoli += cambi == 2;
            }
        }
    return a;
}

}  // namespace

// Grids whose neighbouring centres differ by a thousandth to a few
// thousandths (a tilted plane; a bowl about a minimum between the nodes):
// each level is drawn across every triangle whose factors lie on its two
// sides, one segment each from one crossing to the other, counted against
// the changes of sign along the triangles' edges; none is left out as
// "practically equal".
TEST(CurveLivello, OgniAttraversamentoSiDisegnaAncheTraFattoriVicini) {
    struct Caso {
        const char* nome;
        double (*f)(int, int);
    } casi[] = {
        {"plane", [](int i, int j) { return 1.6 + 0.0013 * i + 0.0031 * j; }},
        {"bowl",
         [](int i, int j) {
             const double x = j - 6.3, y = i - 4.6;
             return 1.598 + 0.00025 * (x * x + y * y) + 0.0007 * i;
         }},
    };
    ScalaDisegno = 1000;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        SuperficiEsempio(1);
        MagliaEsempio(10, 12, c.f);
        double differenza = 0.0;
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 12; ++j) {
                if (j + 1 < 12) differenza = std::max(differenza, std::fabs(c.f(i, j + 1) - c.f(i, j)));
                if (i + 1 < 10) differenza = std::max(differenza, std::fabs(c.f(i + 1, j) - c.f(i, j)));
            }
        ASSERT_LT(differenza, 0.005);
        ASSERT_GT(differenza, 0.0025);
        EXPECT_EQ(MotivoFiguraMagliaVuota(VISTA_CURVE, 0), "");
        // The picture's area (1000 units) lies off the grid (20000 units
        // on): no label breaks a line.
        Registro r;
        DisegnaCurveLivello(r.stato, &r.dxf);
        const std::vector<double> livelli = LivelliCurve();
        ASSERT_EQ(livelli.size(), 10u);
        int segmenti = 0;
        for (size_t k = 0; k < livelli.size(); ++k) {
            SCOPED_TRACE(livelli[k]);
            const Attraversamenti atteso = AttraversamentiLivello(livelli[k], ScalaDisegno);
            std::vector<ChiamataCanvas> linee;
            for (const ChiamataCanvas& l : r.canvas.Di("LineTo"))
                if (l.Penna.Color == ColoreScala(static_cast<int>(k), 0)) linee.push_back(l);
            EXPECT_EQ(static_cast<int>(linee.size()), atteso.Triangoli);
            segmenti += static_cast<int>(linee.size());
            // Each crossing is an end of the level's segments, each end a
            // crossing (to the rounding of a logical unit).
            auto vicino = [](PuntoR p, TPoint q) { return std::fabs(p.x - q.x) <= 1.0 && std::fabs(p.y - q.y) <= 1.0; };
            for (const PuntoR& p : atteso.Punti)
                EXPECT_TRUE(std::any_of(linee.begin(), linee.end(), [&](const ChiamataCanvas& l) {
                    return vicino(p, l.Punti[0]) || vicino(p, l.Punti[1]);
                })) << p.x << ", " << p.y;
            for (const ChiamataCanvas& l : linee)
                for (const TPoint& q : l.Punti)
                    EXPECT_TRUE(std::any_of(atteso.Punti.begin(), atteso.Punti.end(),
                                            [&](const PuntoR& p) { return vicino(p, q); }))
                        << q.x << ", " << q.y;
        }
        EXPECT_GT(segmenti, 100);
    }
}

namespace {

// A picture of W x H pixels of the grid's map or contours as a view maps
// them: the grid across it, its box (logical units) given; a logical point
// to the picture's pixel, unrounded.
struct FiguraMaglia {
    QImage Immagine;
    Mappatura Mappa;
    double X(double v) const {
        return (v - Mappa.OrigineFinestra.x) * Mappa.EstensioneVista.x / Mappa.EstensioneFinestra.x +
               Mappa.OrigineVista.x;
    }
    double Y(double v) const {
        return (v - Mappa.OrigineFinestra.y) * Mappa.EstensioneVista.y / Mappa.EstensioneFinestra.y +
               Mappa.OrigineVista.y;
    }
};

FiguraMaglia Rasterizza(bool mappa, int W, int H, double x0, double y0, double x1, double y1, const std::string& nome) {
    AssicuraApplicazione();  // the labels' fonts
    FiguraMaglia f;
    FinestraZoom z;
    z.EstensioneX = std::max(1, static_cast<int>(std::ceil(1.1 * std::max(x1 - x0, (y1 - y0) * W / H))));
    z.EstensioneY = std::max(1, static_cast<int>(std::ceil(z.EstensioneX * static_cast<double>(H) / W)));
    z.BoxMinX = static_cast<int>(std::floor(x0));
    z.BoxMaxX = static_cast<int>(std::ceil(x1));
    z.BoxMinY = static_cast<int>(std::floor(y0));
    z.BoxMaxY = static_cast<int>(std::ceil(y1));
    EXPECT_TRUE(ImpostaMappatura(z, W, H, f.Mappa));
    CanvasImmagine im(W, H);
    {
        CanvasMappato mappato(im.Canvas(), f.Mappa);
        Ze_Dxf d(&mappato);
        StatoGrafica stato;
        if (mappa)
            DisegnaMappaFS(stato, &d, false);
        else
            DisegnaCurveLivello(stato, &d);
    }
    f.Immagine = im.Immagine();
    f.Immagine.save(QString::fromStdString((std::filesystem::read_symlink("/proc/self/exe").parent_path() / nome).string()));
    return f;
}

}  // namespace

// A centre whose every surface is above the exclusion's FS limit holds its
// factor plus the flag's offset: the map shows no factor there (a white
// cell), and the contours take it as the map does. Every level crosses
// only the triangles of centres with a factor, each crossing an end of its
// segments and each end a crossing; none rings the cell or bends onto a
// neighbouring centre. Rasterised (pictures "mappa_segnalata_*.png",
// "curve_segnalata_*.png"): the cell white on the map, no line in it, and
// every line's pixels where the factors are its level's (with the offset
// read as a factor, the levels above the neighbours' factors ringed the
// cell along the neighbouring centres).
TEST(CurveLivello, UnCentroSegnalatoNonPiegaLeCurveVersoIVicini) {
    struct Caso {
        int righe, colonne, i, j;
    } casi[] = {{3, 3, 1, 1}, {7, 9, 3, 4}, {7, 9, 0, 5}};
    auto fattore = [](int i, int j) { return 1.2 + 0.1 * i + 0.1 * j; };
    ScalaDisegno = 1000;
    OpzioniGriglia.NoRossoFsMaggiore1 = 0;
    for (const Caso& c : casi) {
        const std::string nome = std::to_string(c.righe) + "x" + std::to_string(c.colonne) + "_" +
                                 std::to_string(c.i) + "_" + std::to_string(c.j);
        SCOPED_TRACE(nome);
        SuperficiEsempio(1);
        MagliaEsempio(c.righe, c.colonne, fattore);
        MagliaCentri[c.i][c.j].FSMinimo += OFFSET_FS_SEGNALATO;
        double v = 0.0;
        EXPECT_FALSE(FattoreDelCentro(MagliaCentri[c.i][c.j], &v));
        ASSERT_TRUE(FattoreDelCentro(MagliaCentri[0][0], &v));
        EXPECT_EQ(v, 1.2);
        const std::vector<double> livelli = LivelliCurve();
        ASSERT_EQ(livelli.size(), 10u);
        EXPECT_EQ(livelli.front(), 1.2);
        EXPECT_NEAR(livelli.back(), fattore(c.righe - 1, c.colonne - 1), 1e-12);
        EXPECT_EQ(MotivoFiguraMagliaVuota(VISTA_CURVE, 0), "");

        // Recorded: the segments against the crossings.
        Registro r;
        DisegnaCurveLivello(r.stato, &r.dxf);
        int segmenti = 0;
        for (size_t k = 0; k < livelli.size(); ++k) {
            SCOPED_TRACE(livelli[k]);
            const Attraversamenti atteso = AttraversamentiLivello(livelli[k], ScalaDisegno);
            std::vector<ChiamataCanvas> linee;
            for (const ChiamataCanvas& l : r.canvas.Di("LineTo"))
                if (l.Penna.Color == ColoreScala(static_cast<int>(k), 0)) linee.push_back(l);
            EXPECT_EQ(static_cast<int>(linee.size()), atteso.Triangoli);
            segmenti += static_cast<int>(linee.size());
            auto vicino = [](PuntoR p, TPoint q) { return std::fabs(p.x - q.x) <= 1.0 && std::fabs(p.y - q.y) <= 1.0; };
            for (const ChiamataCanvas& l : linee)
                for (const TPoint& q : l.Punti)
                    EXPECT_TRUE(std::any_of(atteso.Punti.begin(), atteso.Punti.end(),
                                            [&](const PuntoR& p) { return vicino(p, q); }))
                        << q.x << ", " << q.y;
            for (const PuntoR& p : atteso.Punti)
                EXPECT_TRUE(std::any_of(linee.begin(), linee.end(), [&](const ChiamataCanvas& l) {
                    return vicino(p, l.Punti[0]) || vicino(p, l.Punti[1]);
                })) << p.x << ", " << p.y;
        }
        EXPECT_GT(segmenti, 0);

        // Rasterised: the map and the contours over the grid's box.
        const double s = ScalaDisegno, x0 = s * 19.0, y0 = s * 19.0;
        const double x1 = s * (21.0 + 2.0 * (c.colonne - 1)), y1 = s * (21.0 + 2.0 * (c.righe - 1));
        const FiguraMaglia mappa = Rasterizza(true, 600, 420, x0, y0, x1, y1, "mappa_segnalata_" + nome + ".png");
        const FiguraMaglia curve = Rasterizza(false, 600, 420, x0, y0, x1, y1, "curve_segnalata_" + nome + ".png");
        const PuntoR centro = MagliaCentri[c.i][c.j].Centro * s;
        const int cx = static_cast<int>(mappa.X(centro.x)), cy = static_cast<int>(mappa.Y(centro.y));
        EXPECT_EQ(mappa.Immagine.pixelColor(cx, cy), QColor(Qt::white));
        const TColor vicino = ColoreMappa(fattore(c.i, c.j == 0 ? 1 : c.j - 1), livelli.front(), livelli.back(), 0);
        const PuntoR accanto = MagliaCentri[c.i][c.j == 0 ? 1 : c.j - 1].Centro * s;
        EXPECT_EQ(mappa.Immagine.pixelColor(static_cast<int>(mappa.X(accanto.x)), static_cast<int>(mappa.Y(accanto.y))),
                  QColor(GetRValue(vicino), GetGValue(vicino), GetBValue(vicino)));
        // No line within the white cell (a step wide), but for its corners.
        const double mezzo = std::fabs(curve.X(s * 1.0) - curve.X(0.0));
        const int margine = 3;
        int nellaCella = 0;
        for (int y = static_cast<int>(cy - mezzo) + margine; y <= static_cast<int>(cy + mezzo) - margine; ++y)
            for (int x = static_cast<int>(cx - mezzo) + margine; x <= static_cast<int>(cx + mezzo) - margine; ++x)
                nellaCella += curve.Immagine.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_EQ(nellaCella, 0);
        // Each line's pixels where the factors interpolated on the triangles
        // of centres with a factor are its level's (to 3 pixels of the
        // slope); none where no such triangle lies.
        auto inverso = [&](double d, bool y) {
            const Mappatura& m = curve.Mappa;
            return y ? (d - m.OrigineVista.y) * m.EstensioneFinestra.y / m.EstensioneVista.y + m.OrigineFinestra.y
                     : (d - m.OrigineVista.x) * m.EstensioneFinestra.x / m.EstensioneVista.x + m.OrigineFinestra.x;
        };
        auto valore = [&](int px, int py, double& f) {
            const double u = (inverso(px + 0.5, false) / s - 20.0) / 2.0, w = (inverso(py + 0.5, true) / s - 20.0) / 2.0;
            const int j0 = static_cast<int>(std::floor(u)), i0 = static_cast<int>(std::floor(w));
            if (j0 < 0 || i0 < 0 || j0 + 1 >= c.colonne || i0 + 1 >= c.righe) return false;
            const bool basso = (u - j0) + (w - i0) <= 1.0;
            const int nodi[3][2] = {{basso ? i0 : i0 + 1, basso ? j0 : j0 + 1}, {i0 + 1, j0}, {i0, j0 + 1}};
            for (const auto& n : nodi)
                if (n[0] == c.i && n[1] == c.j) return false;
            f = 1.2 + 0.1 * w + 0.1 * u;  // the plane of the factors
            return true;
        };
        const double pendenza = 0.1 * std::sqrt(2.0) / (2.0 * mezzo);  // factor a pixel
        int fuoriLivello = 0, pixel = 0;
        for (int y = 0; y < curve.Immagine.height(); ++y)
            for (int x = 0; x < curve.Immagine.width(); ++x) {
                const QColor q = curve.Immagine.pixelColor(x, y);
                int livello = -1;
                for (int n = 0; n < 10; ++n) {
                    const TColor t = ColoreScala(n, 0);
                    if (q == QColor(GetRValue(t), GetGValue(t), GetBValue(t))) livello = n;
                }
                if (livello < 0 || std::hypot(x - curve.X(s * 20.0), y - curve.Y(s * 20.0)) < 8.0) continue;  // the dot
                ++pixel;
                bool alLivello = false;
                for (int dy = -3; dy <= 3 && !alLivello; ++dy)
                    for (int dx = -3; dx <= 3 && !alLivello; ++dx) {
                        double f = 0.0;
                        alLivello = valore(x + dx, y + dy, f) &&
                                    std::fabs(f - livelli[static_cast<size_t>(livello)]) <= 3.0 * pendenza;
                    }
                fuoriLivello += !alLivello;
            }
        EXPECT_GT(pixel, 0);
        EXPECT_EQ(fuoriLivello, 0) << "of " << pixel << " pixels of the lines";
    }
}

// However narrow the range of the factors (0.001 to 0.09 and wider), the
// ten levels rise from the lowest factor to the highest, each written apart
// from the one before, and the contours are drawn.
TEST(CurveLivello, ILivelliCresconoNelCampoDeiFattoriPerOgniAmpiezza) {
    for (const double campo : {0.001, 0.002, 0.004, 0.009, 0.03, 0.0899, 0.09, 0.5}) {
        SCOPED_TRACE(campo);
        SuperficiEsempio(1);
        MagliaEsempio(4, 4, [campo](int i, int j) { return 1.598 + campo * (i + j) / 6.0; });
        const std::vector<double> livelli = LivelliCurve();
        ASSERT_EQ(livelli.size(), 10u);
        EXPECT_EQ(livelli.front(), 1.598);
        EXPECT_LE(livelli.back(), 1.598 + campo + 1e-12);
        const int decimali = DecimaliDistinti(livelli);
        for (size_t k = 1; k < livelli.size(); ++k) {
            EXPECT_GT(livelli[k], livelli[k - 1]) << k;
            EXPECT_NE(TestoLivello(livelli[k], decimali), TestoLivello(livelli[k - 1], decimali)) << k;
        }
        EXPECT_EQ(MotivoFiguraMagliaVuota(VISTA_CURVE, 0), "");
    }
}

namespace {

// The decimals a number's text is written with.
int DecimaliDelTesto(const std::string& t) {
    const size_t punto = t.find('.');
    return punto == std::string::npos ? 0 : static_cast<int>(t.size() - punto - 1);
}

// Whether the text writes the value: its own digits down to its last
// decimal, rounded there (no zero put for a digit the value has).
bool ScriveIlValore(const std::string& t, double v) {
    return std::fabs(std::stod(t) - v) <= 0.5 * std::pow(10.0, -DecimaliDelTesto(t)) * (1.0 + 1e-9);
}

}  // namespace

// Factors a few ten-thousandths to a few thousandths apart, the lowest
// 1.598022: the texts of the levels (on their lines and in the levels'
// legend, drawn) and of the map's legend carry the decimals that tell
// them apart, each the value's own digits, never zeros put for them
// ("1.598100" was written for 1.598056 and 1.598111, "1.598000" for the
// lowest factor), and the lowest level and block start at the lowest
// factor as printed.
TEST(CurveLivello, ITestiDeiLivelliEDellaLegendaHannoLeCifreCheLiDistinguono) {
    const double minimo = 1.598022;
    for (const double campo : {0.0005, 0.002}) {
        SCOPED_TRACE(campo);
        ScalaDisegno = 100;
        SuperficiEsempio(1);
        MagliaEsempio(6, 6, [&](int i, int j) { return minimo + campo * (i + j) / 10.0; });
        const std::vector<double> livelli = LivelliCurve();
        ASSERT_EQ(livelli.size(), 10u);
        const int decimali = DecimaliDistinti(livelli);
        std::vector<std::string> testi;
        for (double l : livelli) {
            testi.push_back(TestoLivello(l, decimali));
            EXPECT_TRUE(ScriveIlValore(testi.back(), l)) << testi.back() << " for " << l;
        }
        for (size_t k = 1; k < testi.size(); ++k) EXPECT_NE(testi[k], testi[k - 1]);
        EXPECT_EQ(testi.front(), TestoLivello(minimo, decimali));
        // As drawn: every text on the contours' picture is a level's text,
        // each level's own.
        Registro r;
        r.canvas.Larghezza = r.canvas.Altezza = 5000;
        DisegnaCurveLivello(r.stato, &r.dxf);
        std::set<std::string> scritti;
        for (const ChiamataCanvas& t : r.canvas.Di("TextOut")) {
            const auto k = std::find(testi.begin(), testi.end(), t.Testo);
            ASSERT_NE(k, testi.end()) << t.Testo;
            scritti.insert(t.Testo);
        }
        EXPECT_GE(scritti.size(), 8u);
        // The map's legend: each block's ends the values' own, apart from
        // the next block's, the first from the lowest factor as printed.
        double basso = 0.0, alto = 0.0;
        ASSERT_TRUE(EstremiMappa(&basso, &alto));
        EXPECT_EQ(basso, minimo);
        const std::vector<BloccoMappa> scala = ScalaMappa(basso, alto, 0);
        ASSERT_EQ(scala.size(), 10u);
        for (size_t k = 0; k < scala.size(); ++k) {
            SCOPED_TRACE(scala[k].Testo);
            Campo c;
            ASSERT_TRUE(LeggiCampo(scala[k].Testo, c));
            const size_t trattino = scala[k].Testo.find(" \xE2\x80\x93 ");
            const std::string da = scala[k].Testo.substr(0, trattino), a = scala[k].Testo.substr(trattino + 5);
            EXPECT_TRUE(ScriveIlValore(da, scala[k].Da));
            EXPECT_TRUE(ScriveIlValore(a, scala[k].A));
            EXPECT_NE(da, a);
            if (k == 0) {
                EXPECT_EQ(da, TestoLivello(minimo, DecimaliDelTesto(da)));
            }
        }
    }
}

namespace {

// The factor of node (i, j) of the grids of the maps: a tilted bowl from
// 1.2 to about 2.6.
double ConcaMappa(int i, int j) { return 1.2 + 0.02 * ((j - 4.3) * (j - 4.3) + (i - 3.2) * (i - 3.2)) + 0.03 * j; }

}  // namespace

// The map's cells painted on a picture through the mapping of a view: every
// pixel within the grid's box shows a cell and none beyond it does, at the
// steps 0.01, 0.05 and 0.17 m and the drawing scales 10, 50 and 100, with
// the grid across the picture (a logical unit many pixels wide), a cell a
// pixel and a half wide, and smaller than a pixel; a cell of a pixel or more
// shows its colour at its middle.
TEST(MappaFS, LeCelleCopronoLaMagliaAOgniPassoScalaEZoom) {
    constexpr int R = 9, C = 12, W = 600, H = 400;
    OpzioniGriglia.NoRossoFsMaggiore1 = 0;
    for (const double passo : {0.01, 0.05, 0.17})
        for (const double scala : {10.0, 50.0, 100.0})
            for (const double cella : {0.0, 1.5, 0.4}) {  // device units a cell; 0: the grid across the picture
                SCOPED_TRACE(std::to_string(passo) + " m, scale " + std::to_string(scala) + ", cell " +
                             std::to_string(cella) + " px");
                ScalaDisegno = scala;
                SuperficiEsempio(1);
                MagliaEsempio(R, C, ConcaMappa, passo);
                double fmin = 0.0, fmax = 0.0;
                ASSERT_TRUE(EstremiMappa(&fmin, &fmax));
                // The grid's box, logical units.
                const double x0 = scala * (20.0 - passo / 2.0), x1 = scala * (20.0 + (C - 0.5) * passo);
                const double y0 = scala * (20.0 - passo / 2.0), y1 = scala * (20.0 + (R - 0.5) * passo);
                FinestraZoom z;
                const double ex = cella > 0.0 ? W / cella * passo * scala : 1.2 * (x1 - x0);
                z.EstensioneX = std::max(1, static_cast<int>(std::ceil(ex)));
                z.EstensioneY = std::max(1, static_cast<int>(std::ceil(ex * H / W)));
                z.BoxMinX = static_cast<int>(std::floor(x0));
                z.BoxMaxX = static_cast<int>(std::ceil(x1));
                z.BoxMinY = static_cast<int>(std::floor(y0));
                z.BoxMaxY = static_cast<int>(std::ceil(y1));
                Mappatura m;
                ASSERT_TRUE(ImpostaMappatura(z, W, H, m));
                CanvasImmagine im(W, H);
                {
                    CanvasMappato mappato(im.Canvas(), m);
                    Ze_Dxf d(&mappato);
                    StatoGrafica stato;
                    DisegnaMappaFS(stato, &d, false);
                }
                const QImage& figura = im.Immagine();
                // Logical to device units, unrounded.
                auto X = [&m](double v) {
                    return (v - m.OrigineFinestra.x) * m.EstensioneVista.x / m.EstensioneFinestra.x + m.OrigineVista.x;
                };
                auto Y = [&m](double v) {
                    return (v - m.OrigineFinestra.y) * m.EstensioneVista.y / m.EstensioneFinestra.y + m.OrigineVista.y;
                };
                const double a = std::min(X(x0), X(x1)), b = std::max(X(x0), X(x1));
                const double c = std::min(Y(y0), Y(y1)), e = std::max(Y(y0), Y(y1));
                int vuoti = 0, fuori = 0, dentro = 0;
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        const bool bianco = figura.pixelColor(x, y) == QColor(Qt::white);
                        if (x >= std::ceil(a) && x + 1 <= std::floor(b) && y >= std::ceil(c) && y + 1 <= std::floor(e)) {
                            vuoti += bianco;
                            ++dentro;
                        } else if (x + 1 < a - 1.0 || x > b + 1.0 || y + 1 < c - 1.0 || y > e + 1.0) {
                            fuori += !bianco;
                        }
                    }
                EXPECT_GT(dentro, 0);
                EXPECT_EQ(vuoti, 0) << "of " << dentro << " pixels within the grid";
                EXPECT_EQ(fuori, 0);
                if (cella == 0.4) continue;
                int sbagliate = 0;
                for (int i = 0; i < R; ++i)
                    for (int j = 0; j < C; ++j) {
                        const int px = static_cast<int>(std::floor(X(scala * (20.0 + j * passo))));
                        const int py = static_cast<int>(std::floor(Y(scala * (20.0 + i * passo))));
                        if (px < 0 || py < 0 || px >= W || py >= H) continue;
                        const TColor t = ColoreMappa(ConcaMappa(i, j), fmin, fmax, 0);
                        sbagliate += figura.pixelColor(px, py) != QColor(GetRValue(t), GetGValue(t), GetBValue(t));
                    }
                EXPECT_EQ(sbagliate, 0);
            }
}

namespace {

// Draws into a DXF file through the drawing mode the export sets.
bool DisegnaNelDxf(const std::filesystem::path& file, const std::function<void(StatoGrafica&, Ze_Dxf&)>& disegna) {
    const int modo = ModoDisegno;
    ModoDisegno = MODO_DXF;
    bool ok = false;
    {
        Ze_Dxf d(nullptr);
        if (ApriDxf(d, file.string()) == 1) {
            StatoGrafica stato;
            disegna(stato, d);
            ok = ChiudiDxf(d) == 1;
        }
    }
    ModoDisegno = modo;
    return ok;
}

// What ezdxf reads of the file: the lines the loop body prints for each
// entity e of the model space.
bool LeggiConEzdxf(const std::filesystem::path& cartella, const std::filesystem::path& file, const char* corpo,
                   std::istringstream& letto) {
    const std::filesystem::path script = cartella / "leggi.py", uscita = cartella / "letto.txt";
    std::ofstream(script) << "import ezdxf, sys\n"
                             "for e in ezdxf.readfile(sys.argv[1]).modelspace():\n"
                          << corpo;
    if (std::system(("/usr/bin/python3 '" + script.string() + "' '" + file.string() + "' > '" + uscita.string() + "'")
                        .c_str()) != 0)
        return false;
    std::ifstream f(uscita);
    std::ostringstream tutto;
    tutto << f.rdbuf();
    letto.str(tutto.str());
    return true;
}

}  // namespace

// In a DXF, the cells of a grid finer than a logical unit (0.01 m at the
// scale 10: a tenth of a unit) are written to a ten-thousandth of a unit:
// the reader finds a closed outline a step wide for each cell, and the
// outlines tile the grid's box.
TEST(MappaFS, NelDxfLeCelleDiUnaMagliaFineCopronoLaMaglia) {
    RICHIEDI_LETTORE(ProvaEzdxf(), DescrizioneEzdxf());
    constexpr int R = 6, C = 8;
    const double passo = 0.01, s = 10.0;
    ScalaDisegno = s;
    SuperficiEsempio(1);
    MagliaEsempio(R, C, ConcaMappa, passo);
    CartellaTemporanea cartella("mappa_dxf");
    const std::filesystem::path file = cartella / "mappa.dxf";
    ASSERT_TRUE(DisegnaNelDxf(file, [](StatoGrafica& stato, Ze_Dxf& d) { DisegnaMappaFS(stato, &d, false); }));
    std::istringstream letto;
    ASSERT_TRUE(LeggiConEzdxf(cartella.Percorso(), file,
                              "    if e.dxftype() == 'POLYLINE' and e.is_closed:\n"
                              "        v = [p.dxf.location for p in e.vertices]\n"
                              "        x = [p.x for p in v]\n"
                              "        y = [p.y for p in v]\n"
                              "        print(min(x), min(y), max(x), max(y))\n",
                              letto));
    std::vector<std::array<double, 4>> celle;
    for (std::array<double, 4> b{}; letto >> b[0] >> b[1] >> b[2] >> b[3];) celle.push_back(b);
    ASSERT_EQ(celle.size(), static_cast<size_t>(R * C));
    const double x0 = s * (20.0 - passo / 2.0), x1 = s * (20.0 + (C - 0.5) * passo);
    const double y0 = s * (20.0 - passo / 2.0), y1 = s * (20.0 + (R - 0.5) * passo);
    double area = 0.0;
    for (size_t k = 0; k < celle.size(); ++k) {
        const auto& b = celle[k];
        EXPECT_NEAR(b[2] - b[0], passo * s, 1e-4);
        EXPECT_NEAR(b[3] - b[1], passo * s, 1e-4);
        EXPECT_GE(b[0], x0 - 1e-4);
        EXPECT_LE(b[2], x1 + 1e-4);
        EXPECT_GE(b[1], y0 - 1e-4);
        EXPECT_LE(b[3], y1 + 1e-4);
        area += (b[2] - b[0]) * (b[3] - b[1]);
        for (size_t q = 0; q < k; ++q) {
            const auto& o = celle[q];
            const double sx = std::min(b[2], o[2]) - std::max(b[0], o[0]);
            const double sy = std::min(b[3], o[3]) - std::max(b[1], o[1]);
            EXPECT_FALSE(sx > 1e-6 && sy > 1e-6) << "cells " << k << " and " << q << " overlap";
        }
    }
    EXPECT_NEAR(area, (x1 - x0) * (y1 - y0), 1e-6);
}

// The contours of a grid a third of a millimetre across (0.03 mm between
// centres) at 999 m from the origin, at the scale 10, in a DXF: a step is
// three ten-thousandths of a unit, and the ends of the shortest segments
// are written as one point. The reader finds no line of no length, and the
// lines still join: each end of a line within the grid meets an end of
// another.
TEST(CurveLivello, NelDxfNessunaLineaPiuCortaDellaPrecisione) {
    RICHIEDI_LETTORE(ProvaEzdxf(), DescrizioneEzdxf());
    constexpr int R = 8, C = 10;
    const double passo = 0.00003, s = 10.0;
    ScalaDisegno = s;
    SuperficiEsempio(1);
    MagliaEsempio(R, C, ConcaMappa, passo, PuntoR(999.0, 20.0));
    CartellaTemporanea cartella("curve_dxf");
    const std::filesystem::path file = cartella / "curve.dxf";
    ASSERT_TRUE(DisegnaNelDxf(file, [](StatoGrafica& stato, Ze_Dxf& d) { DisegnaCurveLivello(stato, &d); }));
    std::istringstream letto;
    ASSERT_TRUE(LeggiConEzdxf(cartella.Percorso(), file,
                              "    if e.dxftype() == 'LINE':\n"
                              "        a, b = e.dxf.start, e.dxf.end\n"
                              "        print(repr(a.x), repr(a.y), repr(b.x), repr(b.y))\n",
                              letto));
    std::map<std::pair<double, double>, int> estremi;
    int linee = 0, nulle = 0;
    for (double x0, y0, x1, y1; letto >> x0 >> y0 >> x1 >> y1;) {
        ++linee;
        nulle += x0 == x1 && y0 == y1;
        ++estremi[{x0, y0}];
        ++estremi[{x1, y1}];
    }
    EXPECT_GT(linee, 100);
    EXPECT_EQ(nulle, 0) << "of " << linee << " lines";
    // The grid's edges, as written.
    const double x0 = std::round(999.0 * s * 1e4) / 1e4, y0 = std::round(20.0 * s * 1e4) / 1e4;
    const double x1 = std::round((999.0 + (C - 1) * passo) * s * 1e4) / 1e4;
    const double y1 = std::round((20.0 + (R - 1) * passo) * s * 1e4) / 1e4;
    auto sulBordo = [&](double x, double y) {
        return std::fabs(x - x0) < 5e-5 || std::fabs(x - x1) < 5e-5 || std::fabs(y - y0) < 5e-5 || std::fabs(y - y1) < 5e-5;
    };
    int sciolti = 0;
    for (const auto& [p, n] : estremi) sciolti += n < 2 && !sulBordo(p.first, p.second);
    EXPECT_EQ(sciolti, 0) << "line ends within the grid that meet no other";
}
