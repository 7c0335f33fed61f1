// The centre grid of the results on the recording canvas: node marks and
// their colours by the required safety factor, contour lines, the colour
// map and its legend, and the kept computation of contours and map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "Analisi.h"
#include "Dati.h"
#include "LegendaMappa.h"
#include "RisultatiGrafica.h"
#include "U_disegnorisultati.h"
#include "Ze_lingua.h"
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
    // At most two labels a level, each "%5.2f" of the level, on a break of
    // its own line: the line ends at its box on two sides and no line
    // enters it. The level 1.01 runs a short way across the grid's corner:
    // too short for its label.
    std::map<std::string, int> etichette;
    const std::vector<BloccoDisegnato> legenda = BlocchiLegenda(r.canvas);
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
    EXPECT_EQ(etichette.count("1.01"), 0u);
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

TEST(CurveLivello, ValoriTuttiUgualiNessunaCurva) {
    SuperficiEsempio(1);
    MagliaEsempio(3, 3, [](int, int) { return 1.5; });
    Registro r;
    DisegnaCurveLivello(r.stato, &r.dxf);
    EXPECT_EQ(r.canvas.Conta("LineTo"), 0);
    EXPECT_EQ(r.canvas.Conta("TextOut"), 0);
    // A cell read as minus infinity leaves no scale: no level, white cells.
    MagliaEsempio(3, 3, [](int i, int j) { return i == 1 && j == 1 ? -HUGE_VAL : 1.5 + i; });
    EXPECT_TRUE(LivelliCurve().empty());
    r.canvas.Svuota();
    DisegnaCurveLivello(r.stato, &r.dxf);
    DisegnaMappaFS(r.stato, &r.dxf);
    EXPECT_EQ(r.canvas.Conta("LineTo"), 0);
    for (const ChiamataCanvas& q : r.canvas.Di("Rectangle")) EXPECT_EQ(q.Pennello.Color, clWhite);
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
    const std::vector<ChiamataCanvas> q = r.canvas.Di("Rectangle");
    ASSERT_EQ(q.size(), 8u + 1u + 1u);  // cells, the one block of the legend, frame
    EXPECT_EQ(q[0].Punti[0], TPoint(1900, 2100));
    EXPECT_EQ(q[0].Punti[1], TPoint(2100, 1900));
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(q[static_cast<size_t>(k)].Pennello.Color, ColoreScala(5, 0));
        EXPECT_EQ(q[static_cast<size_t>(k)].Penna.Style, psClear);
    }
    // The legend at the left and lower edge of its box.
    EXPECT_EQ(q[8].Punti[0], TPoint(0, 900));
    EXPECT_EQ(q[8].Pennello.Color, ColoreScala(5, 0));
    EXPECT_EQ(q[9].Pennello.Style, bsClear);
    EXPECT_EQ(r.Testi(), (std::vector<std::string>{"1.500"}));
    EXPECT_EQ(r.canvas.Pen->Color, clBlack);
    EXPECT_EQ(r.canvas.Pen->Style, psSolid);

    // No-red mode when asked and the lowest factor reaches the required one.
    OpzioniGriglia.NoRossoFsMaggiore1 = 1;
    ImpostaRichiesti(2, 0, 1.0, 1.1);
    EXPECT_EQ(ModoNoRosso(), 1);
    r.canvas.Svuota();
    DisegnaMappaFS(r.stato, &r.dxf);
    EXPECT_EQ(r.canvas.Di("Rectangle")[0].Pennello.Color, ColoreScala(5, 1));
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
    EXPECT_EQ(r.canvas.Di("Rectangle")[2].Pennello.Color, clWhite);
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
        EXPECT_EQ(r.canvas.Conta("Rectangle"), 0);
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
    for (const ChiamataCanvas& q : r.canvas.Di("Rectangle")) {
        if (q.Penna.Style != psClear) continue;
        const int j = ((q.Punti[0].x + q.Punti[1].x) / 2 / 100 - 20) / 2, i = ((q.Punti[0].y + q.Punti[1].y) / 2 / 100 - 20) / 2;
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
    for (double l : livelli) {
        EXPECT_GT(l, 1.2);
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

// Why a grid figure would show nothing: a grid of equal factors has a map
// but no contour, a single row of centres no contour either, a grid of
// differing factors both.
TEST(MappaFS, PercheUnaFiguraDellaMagliaNonMostraNulla) {
    struct Caso {
        int righe, colonne;
        double pendenza;
        const char* mappa;
        const char* curve;
    };
    const Caso casi[] = {
        {4, 4, 0.0, "", "i coefficienti di sicurezza della maglia dei centri sono praticamente uguali"},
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
