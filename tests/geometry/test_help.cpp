// The drawing device: what it paints on the canvas, the DXF text it writes
// in mode 2 (checked character by character and by a real DXF reader), the
// printer's colours, and the help address.
#include <gtest/gtest.h>

#include <cstdio>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CartellaTemporanea.h"
#include "Pl_canvasregistro.h"
#include "Pl_shell.h"
#include "RegistroMessaggi.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "LettoriEsterni.h"

namespace fs = std::filesystem;

namespace {

std::string LeggiFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The opening part of a DXF file with the default layer table and the given
// limits, as the device writes it.
std::string AperturaAttesa(int xmin, int ymin, int xmax, int ymax) {
    std::string s =
        "  0\nSECTION\n  2\nHEADER\n"
        "  9\n$LIMMIN\n 10\n" + std::to_string(xmin) + "\n 20\n" + std::to_string(ymin) + "\n"
        "  9\n$LIMMAX\n 10\n" + std::to_string(xmax) + "\n 20\n" + std::to_string(ymax) + "\n"
        "  0\nENDSEC\n"
        "  0\nSECTION\n  2\nTABLES\n"
        "  0\nTABLE\n  2\nVPORT\n 70\n0\n  0\nENDTAB\n"
        "  0\nTABLE\n  2\nLTYPE\n 70\n  1\n"
        "  0\nLTYPE\n  2\nCONTINUOUS\n 70\n64\n  3\nSolid line     \n 72\n65\n 73\n0\n 40\n0.0\n"
        "  0\nENDTAB\n"
        "  0\nTABLE\n  2\nSTYLE\n 70\n  4\n"
        "  0\nSTYLE\n  2\nSTANDARD\n 70\n 64\n 40\n 0.001 \n 41\n 1.0\n 50\n 0.0\n 71\n 0\n 42\n 0.001\n 3\ntxt\n 4\n\n"
        "  0\nSTYLE\n  2\nROMANS\n 70\n 64\n 40\n 0.0 \n 41\n 1.0\n 50\n 0.0\n 71\n 0\n 42\n 3.5\n 3\nromans\n 4\n\n"
        "  0\nSTYLE\n  2\nROMANT\n 70\n 64\n 40\n 0.0 \n 41\n 1.0\n 50\n 0.0\n 71\n 0\n 42\n 3.5\n 3\nromant\n 4\n\n"
        "  0\nSTYLE\n  2\nGREEKS\n 70\n 64\n 40\n 0.0 \n 41\n 1.0\n 50\n 0.0\n 71\n 0\n 42\n 3.5\n 3\ngreeks\n 4\n\n"
        "  0\nENDTAB\n"
        "  0\nTABLE\n  2\nLAYER\n 70\n19\n";
    const char* nomi[] = {"PRINCIPALE", "TITOLI", "TESTO", "FERRI", "LINEE_QUOTA", "STAFFE", "LAYER_7",
                          "LAYER_8", "PILASTRI", "TRAVI_ELEVAZIONE", "TRAVI_FONDAZIONE", "SOLAI", "PIASTRE",
                          "PIASTRE_FONDAZIONE", "PARETI", "IMPALCATI", "ELEMENTI_SECONDARI", "PLINTI", "SEZIONE"};
    int colori[] = {4, 5, 144, 8, 7, 96, 11, 12, 32, 150, 84, 161, 246, 118, 175, 185, 15, 246, 7};
    for (int i = 0; i < 19; ++i)
        s += std::string("  0\nLAYER\n  2\n") + nomi[i] + "\n 70\n 64\n  62\n  " + std::to_string(colori[i]) +
             "\n 6\nCONTINUOUS\n";
    s += "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    return s;
}

const char* const ChiusuraAttesa = "0\nENDSEC\n0\nEOF\n";

// Each test gets a fresh layer table, mode 0, its own temporary folder.
class Dispositivo : public ::testing::Test {
protected:
    CartellaTemporanea temporanea{"help"};
    fs::path cartella = temporanea.Percorso();

    void SetUp() override {
        ModoDisegno = 0;
        Lingua = 0;
        LimitiDxf = LimitiDisegnoDxf();
        ImpostaLayerDxf();
    }
    void TearDown() override {
        ModoDisegno = 0;
        LayerCorrenteDxf = 0;
        LiberaLayerDxf();
    }

    // Paints with the routine in mode 2 into a DXF file and answers the
    // entity text between the opening part and the closing literal.
    template <typename F>
    std::string Entita(CanvasRegistro* cv, F disegna) {
        fs::path p = cartella / "prova.dxf";
        ModoDisegno = 2;
        Ze_Dxf dxf(cv);
        EXPECT_EQ(ApriDxf(dxf, p.string()), 1);
        disegna(dxf);
        EXPECT_EQ(ChiudiDxf(dxf), 1);
        ModoDisegno = 0;
        std::string t = LeggiFile(p);
        std::string apertura = AperturaAttesa(0, 0, 0, 0);
        EXPECT_EQ(t.substr(0, apertura.size()), apertura);
        EXPECT_GE(t.size(), apertura.size() + std::strlen(ChiusuraAttesa));
        std::string fine = t.substr(t.size() - std::strlen(ChiusuraAttesa));
        EXPECT_EQ(fine, ChiusuraAttesa);
        return t.substr(apertura.size(), t.size() - apertura.size() - std::strlen(ChiusuraAttesa));
    }
};

}  // namespace

TEST_F(Dispositivo, EmptyPictureAndSingleLineAreExactFiles) {
    fs::path p = cartella / "vuoto.dxf";
    LimitiDxf = {-10, 2000, -5, 1500};
    ModoDisegno = 2;
    {
        Ze_Dxf dxf(nullptr);
        ASSERT_EQ(ApriDxf(dxf, p.string()), 1);
        EXPECT_EQ(ChiudiDxf(dxf), 1);
        EXPECT_EQ(dxf.FileDxf, nullptr);
    }
    EXPECT_EQ(LeggiFile(p), AperturaAttesa(-10, -5, 2000, 1500) + ChiusuraAttesa);

    LimitiDxf = LimitiDisegnoDxf();
    std::string e = Entita(nullptr, [](Ze_Dxf& d) { d.Linea(0, 0, 100, 50); });
    EXPECT_EQ(e, "0\nLINE\n8\nPRINCIPALE\n10\n0\n20\n0\n11\n100\n21\n50\n");
}

TEST_F(Dispositivo, EntitiesOfThePrimitives) {
    CanvasRegistro cv;
    // Rectangle with swapped corners: normalised closed polyline; the canvas
    // gets the rectangle and, for the DXF, the polygon once more.
    std::string e = Entita(&cv, [](Ze_Dxf& d) { d.Rettangolo(10, 20, 0, 5); });
    EXPECT_EQ(e,
              "0\nPOLYLINE\n8\nPRINCIPALE\n66\n1\n10\n0.0\n20\n0.0\n70\n1\n"
              "0\nVERTEX\n8\nPRINCIPALE\n10\n0\n20\n5\n"
              "0\nVERTEX\n8\nPRINCIPALE\n10\n10\n20\n5\n"
              "0\nVERTEX\n8\nPRINCIPALE\n10\n10\n20\n20\n"
              "0\nVERTEX\n8\nPRINCIPALE\n10\n0\n20\n20\n"
              "0\nVERTEX\n8\nPRINCIPALE\n10\n0\n20\n5\n"
              "0\nSEQEND\n8\nPRINCIPALE\n");
    ASSERT_EQ(cv.Chiamate.size(), 2u);
    EXPECT_EQ(cv.Chiamate[0].Operazione, "Rectangle");
    EXPECT_EQ(cv.Chiamate[1].Operazione, "Polygon");

    // Circles: the radius is rounded first; only the box width sets it.
    cv.Svuota();
    e = Entita(&cv, [](Ze_Dxf& d) {
        d.Cerchio(100, 100, 2.5);
        d.Ellisse(0, 0, 10, 30);
    });
    EXPECT_EQ(e,
              "0\nCIRCLE\n8\nPRINCIPALE\n10\n100.00\n20\n100.00\n40\n3.00\n"
              "0\nCIRCLE\n8\nPRINCIPALE\n10\n5.00\n20\n15.00\n40\n5.00\n");
    ASSERT_EQ(cv.Conta("Ellipse"), 2);
    EXPECT_EQ(cv.Chiamate[0].Punti, (std::vector<TPoint>{TPoint(97, 97), TPoint(103, 103)}));

    // Open polyline on layer 3; one point is painted but never written.
    cv.Svuota();
    e = Entita(&cv, [](Ze_Dxf& d) {
        const TPoint p[3] = {TPoint(1, 2), TPoint(3, 4), TPoint(-5, 6)};
        LayerCorrenteDxf = 3;
        d.Polilinea(p, 2);
        d.Polilinea(p, 0);
    });
    EXPECT_EQ(e,
              "0\nPOLYLINE\n8\nFERRI\n66\n1\n10\n0.0\n20\n0.0\n"
              "0\nVERTEX\n8\nFERRI\n10\n1\n20\n2\n"
              "0\nVERTEX\n8\nFERRI\n10\n3\n20\n4\n"
              "0\nVERTEX\n8\nFERRI\n10\n-5\n20\n6\n"
              "0\nSEQEND\n8\nFERRI\n");
    EXPECT_EQ(cv.Conta("Polyline"), 2);
}

TEST_F(Dispositivo, WhitePenDrawsButWritesOnlyTexts) {
    CanvasRegistro cv;
    cv.Font->Height = -14;
    std::string e = Entita(&cv, [&](Ze_Dxf& d) {
        cv.Pen->Color = clWhite;
        d.Linea(0, 0, 5, 5);
        d.Ellisse(0, 0, 4, 4);
        d.Testo(3, 4, "a");
    });
    EXPECT_EQ(cv.Conta("LineTo"), 1);
    EXPECT_EQ(cv.Conta("Ellipse"), 1);
    EXPECT_EQ(e.find("LINE\n"), std::string::npos);
    EXPECT_EQ(e.find("CIRCLE"), std::string::npos);
    EXPECT_NE(e.find("0\nTEXT\n"), std::string::npos);
}

TEST_F(Dispositivo, TextEntityLayerAlignmentAndRotation) {
    CanvasRegistro cv;
    cv.Font->Height = -14;  // text height 14: DXF height 7
    std::string e = Entita(&cv, [&](Ze_Dxf& d) {
        d.Testo(10, 20, "ab");  // left-top, layer 0 -> TESTO
        d.Linea(0, 0, 1, 1);    // back on PRINCIPALE
        cv.SetTextAlign(TA_CENTER | TA_BASELINE);
        cv.Font->Orientation = 900;
        LayerCorrenteDxf = 4;
        d.Testo(-3, 7, "x");
        cv.SetTextAlign(TA_RIGHT | TA_TOP);
        cv.Font->Orientation = -450;
        cv.Font->Name = "Symbol";
        LayerCorrenteDxf = 0;
        d.Testo(1, 2, "f 10\xC2\xB2");
    });
    EXPECT_EQ(e,
              "0\nTEXT\n8\nTESTO\n10\n10\n20\n20\n40\n7\n1\nab\n50\n0.00\n7\nStandard\n72\n0\n11\n10\n21\n20\n73\n3\n"
              "0\nLINE\n8\nPRINCIPALE\n10\n0\n20\n0\n11\n1\n21\n1\n"
              "0\nTEXT\n8\nLINEE_QUOTA\n10\n0\n20\n0\n40\n7\n1\nx\n50\n-90.00\n7\nStandard\n72\n1\n11\n-3\n21\n7\n73\n1\n"
              "0\nTEXT\n8\nTESTO\n10\n0\n20\n0\n40\n7\n1\n%%c 10\"\n50\n45.00\n7\nStandard\n72\n2\n11\n1\n21\n2\n73\n3\n");
    EXPECT_EQ(LayerCorrenteDxf, 0);
}

TEST_F(Dispositivo, TextWithFrameLineBreaksAndAccents) {
    CanvasRegistro cv;
    cv.Font->Height = -10;
    std::string e = Entita(&cv, [&](Ze_Dxf& d) { d.Testo(50, 60, "30\xC2\xB0\nx", 1); });
    // Frame from (x - w, y) to (x + w, y + h), then the text.
    ASSERT_EQ(cv.Chiamate.size(), 3u);
    EXPECT_EQ(cv.Chiamate[0].Operazione, "Rectangle");
    EXPECT_EQ(cv.Chiamate[0].Punti, (std::vector<TPoint>{TPoint(25, 60), TPoint(75, 70)}));
    EXPECT_EQ(cv.Chiamate[2].Operazione, "TextOut");
    // The degree sign goes out in Windows-1252, the line end as a blank.
    EXPECT_NE(e.find("\n1\n30\xB0 x\n"), std::string::npos);
}

TEST_F(Dispositivo, RealCoordinatesMarkersAndArrows) {
    CanvasRegistro cv;
    Ze_Dxf d(&cv);
    d.LineaR(PuntoR(0.004, 0.005), PuntoR(-0.014, 1.0), 1000.0);
    ASSERT_EQ(cv.Chiamate.size(), 1u);
    EXPECT_EQ(cv.Chiamate[0].Punti, (std::vector<TPoint>{TPoint(4, 5), TPoint(-14, 1000)}));

    cv.Svuota();
    d.CroceX(10, 10, 2, 1.0);
    ASSERT_EQ(cv.Conta("LineTo"), 2);
    EXPECT_EQ(cv.Chiamate[0].Punti, (std::vector<TPoint>{TPoint(9, 11), TPoint(11, 9)}));
    EXPECT_EQ(cv.Chiamate[1].Punti, (std::vector<TPoint>{TPoint(11, 11), TPoint(9, 9)}));

    cv.Svuota();
    d.Croce(0, 0, 20, 1.0, 0.0);  // angle 0: a vertical and a horizontal arm
    ASSERT_EQ(cv.Conta("LineTo"), 2);
    EXPECT_EQ(cv.Chiamate[0].Punti, (std::vector<TPoint>{TPoint(0, -10), TPoint(0, 10)}));
    EXPECT_EQ(cv.Chiamate[1].Punti, (std::vector<TPoint>{TPoint(-10, 0), TPoint(10, 0)}));

    // Arrows: too short, too short for the minimum, then shaft and head.
    cv.Svuota();
    d.Freccia(PuntoR(0, 0), PuntoR(0.0001, 0), 0, 100.0);
    d.Freccia(PuntoR(0, 0), PuntoR(0.1, 0), 0, 100.0, 0, 1);
    EXPECT_TRUE(cv.Chiamate.empty());
    d.Freccia(PuntoR(0, 0), PuntoR(10, 0), 0, 100.0);
    ASSERT_EQ(cv.Chiamate.size(), 3u);
    EXPECT_EQ(cv.Chiamate[0].Punti, (std::vector<TPoint>{TPoint(0, 0), TPoint(1000, 0)}));
    EXPECT_EQ(cv.Chiamate[1].Punti, (std::vector<TPoint>{TPoint(1000, 0), TPoint(950, -25)}));
    EXPECT_EQ(cv.Chiamate[2].Punti, (std::vector<TPoint>{TPoint(1000, 0), TPoint(950, 25)}));

    // Filled, both ends, given head size, shifted sideways by 1 (to the right).
    cv.Svuota();
    cv.Brush->Style = bsClear;
    double testa = 2.0;
    d.Freccia(PuntoR(0, 0), PuntoR(10, 0), 1, 1.0, 1, 0, &testa, 1.0);
    EXPECT_EQ(cv.Brush->Style, bsSolid);
    auto poligoni = cv.Di("Polygon");
    ASSERT_EQ(poligoni.size(), 2u);
    EXPECT_EQ(cv.Chiamate[0].Punti, (std::vector<TPoint>{TPoint(0, -1), TPoint(10, -1)}));
    EXPECT_EQ(poligoni[0].Punti, (std::vector<TPoint>{TPoint(0, -1), TPoint(2, -2), TPoint(2, 0)}));
    EXPECT_EQ(poligoni[1].Punti, (std::vector<TPoint>{TPoint(10, -1), TPoint(8, -2), TPoint(8, 0)}));

    // TestoR answers the extent of the text.
    cv.Font->Height = -12;
    EXPECT_EQ(d.TestoR(PuntoR(1.4, 2.6), "abc"), TSize(18, 12));
    EXPECT_EQ(cv.Chiamate.back().Punti[0], TPoint(1, 3));
}

TEST_F(Dispositivo, ACircleBeyondTheIntRangeIsClampedToIt) {
    // A centre and radius read from a results file: the box of the ellipse
    // stays within the int range, on the side it lies.
    struct Caso {
        PuntoR centro;
        double raggio;
        std::vector<TPoint> atteso;
    } casi[] = {
        {PuntoR(1.0, 2.0), 2.4, {TPoint(-1, 0), TPoint(3, 4)}},
        {PuntoR(0, 0), 1e308, {TPoint(INT_MIN, INT_MIN), TPoint(INT_MAX, INT_MAX)}},
        {PuntoR(2e9, -2e9), 3e9, {TPoint(-1000000000, INT_MIN), TPoint(INT_MAX, 1000000000)}},
        {PuntoR(0, 5), -1e308, {TPoint(INT_MAX, INT_MAX), TPoint(INT_MIN, INT_MIN)}},
    };
    for (const Caso& c : casi) {
        CanvasRegistro cv;
        Ze_Dxf d(&cv);
        d.CerchioR(c.centro, c.raggio, 1.0);
        ASSERT_EQ(cv.Conta("Ellipse"), 1);
        EXPECT_EQ(cv.Di("Ellipse")[0].Punti, c.atteso) << c.raggio;
    }
}

TEST_F(Dispositivo, PolylineWithoutCanvasWritesDxfOnly) {
    const PuntoR p[3] = {PuntoR(0.4, 0.6), PuntoR(10.5, 2.0), PuntoR(20, -3)};
    std::string e = Entita(nullptr, [&](Ze_Dxf& d) {
        d.PolilineaR(p, 2, 1.0);
        d.Poligono(nullptr, 0);  // nothing, no crash
    });
    EXPECT_EQ(e,
              "0\nPOLYLINE\n8\nPRINCIPALE\n66\n1\n10\n0.0\n20\n0.0\n"
              "0\nVERTEX\n8\nPRINCIPALE\n10\n0\n20\n1\n"
              "0\nVERTEX\n8\nPRINCIPALE\n10\n11\n20\n2\n"
              "0\nVERTEX\n8\nPRINCIPALE\n10\n20\n20\n-3\n"
              "0\nSEQEND\n8\nPRINCIPALE\n");
}

TEST_F(Dispositivo, PrinterColoursFollowTheDevice) {
    struct Caso {
        int modo;
        int colori;
        bool nero;
    } casi[] = {
        {1, 2, true},    // two-colour printer: black outlines
        {1, -1, false},  // more than 256 colours: a colour printer
        {1, 256, false},
        {0, 2, false},   // not printing
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << "mode " << c.modo << " colours " << c.colori);
        CanvasRegistro cv;
        cv.NumeroColori = c.colori;
        cv.Pen->Color = clRed;
        ModoDisegno = c.modo;
        Ze_Dxf d(&cv);
        EXPECT_EQ(DisegnoAColori, c.nero ? 0 : 1);
        const TPoint p[2] = {TPoint(0, 0), TPoint(1, 1)};
        d.Polilinea(p, 1);
        d.Poligono(p, 2);
        d.Ellisse(0, 0, 1, 1);
        d.Rettangolo(0, 0, 1, 1);
        d.Linea(0, 0, 1, 1);
        d.Testo(0, 0, "t");
        TColor atteso = c.nero ? clBlack : clRed;
        for (const auto& k : cv.Chiamate) {
            bool contorno = k.Operazione != "LineTo" && k.Operazione != "TextOut";
            EXPECT_EQ(k.Penna.Color, contorno ? atteso : clRed) << k.Operazione;
        }
        EXPECT_EQ(cv.Pen->Color, clRed);  // given back
    }
}

TEST_F(Dispositivo, ConstructionResetsTheLayerAndCopiesKeepTheirOwnState) {
    LayerCorrenteDxf = 5;
    Ze_Dxf a(nullptr);
    EXPECT_EQ(LayerCorrenteDxf, 0);
    EXPECT_STREQ(a.StileTesto, "Romans");
    EXPECT_STREQ(a.PrefissoLayer, "8\nPRINCIPALE\n");
    LayerCorrenteDxf = 5;
    Ze_Dxf b(nullptr);  // another device while a is in use
    EXPECT_EQ(LayerCorrenteDxf, 0);

    // Layer names that do not fit the prefix are cut, in the prefix and in
    // the table alike; a layer index outside the table writes layer "0".
    LayerDxf.Nomi[1] = std::string(40, 'L');
    LayerCorrenteDxf = 1;
    a.PreparaLayer();
    EXPECT_EQ(std::string(a.PrefissoLayer), "8\n" + std::string(28, 'L') + "\n");
    LayerCorrenteDxf = 99;
    a.PreparaLayer();
    EXPECT_STREQ(a.PrefissoLayer, "8\n0\n");
    LayerCorrenteDxf = 0;
}

TEST_F(Dispositivo, UnwritableFileIsReportedAndTheCanvasStillDrawn) {
    struct Caso {
        int lingua;
        const char* testo;
    } casi[] = {{0, "Impossibile creare il file DXF "}, {1, "Cannot create the DXF file "}};
    for (const auto& c : casi) {
        RegistroMessaggi reg;
        Lingua = c.lingua;
        CanvasRegistro cv;
        ModoDisegno = 2;
        Ze_Dxf d(&cv);
        std::string nome = (cartella / "manca" / "x.dxf").string();
        EXPECT_EQ(ApriDxf(d, nome), 0);
        ASSERT_EQ(reg.Numero(), 1u);
        EXPECT_EQ(reg.Testi()[0], c.testo + nome);
        d.Linea(0, 0, 1, 1);
        d.Testo(0, 0, "t");
        d.Poligono(std::vector<TPoint>{TPoint(0, 0), TPoint(1, 0), TPoint(0, 1)}.data(), 3);
        EXPECT_EQ(cv.Chiamate.size(), 3u);
        EXPECT_EQ(ChiudiDxf(d), 1);  // nothing to close
        ModoDisegno = 0;
    }
    Lingua = 0;
}

TEST_F(Dispositivo, FailedWriteIsReportedOnClose) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    RegistroMessaggi reg;
    ModoDisegno = 2;
    Ze_Dxf d(nullptr);
    ASSERT_EQ(ApriDxf(d, "/dev/full"), 1);
    for (int i = 0; i < 2000; ++i) d.Linea(i, i, i + 1, i + 1);
    EXPECT_EQ(ChiudiDxf(d), 0);
    EXPECT_TRUE(reg.Contiene("Errore di scrittura del file DXF"));
}

TEST_F(Dispositivo, NumbersIgnoreTheUserLocale) {
    // A locale with a decimal comma, when the system has one (else the C locale).
    const char* nomi[] = {"it_IT.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "it_IT", "de_DE"};
    const char* trovato = nullptr;
    for (const char* n : nomi)
        if (std::setlocale(LC_NUMERIC, n)) {
            trovato = n;
            break;
        }
    std::string e = Entita(nullptr, [](Ze_Dxf& d) { d.Cerchio(3, 4, 2.5); });
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(e, "0\nCIRCLE\n8\nPRINCIPALE\n10\n3.00\n20\n4.00\n40\n3.00\n") << (trovato ? trovato : "C");
}

// The same picture read back by a real DXF reader: every entity on its layer.
TEST_F(Dispositivo, ReadableByEzdxf) {
    RICHIEDI_LETTORE(ProvaEzdxf(), DescrizioneEzdxf());
    CanvasRegistro cv;
    fs::path p = cartella / "letto.dxf";
    LimitiDxf = {0, 1000, 0, 800};
    ModoDisegno = 2;
    {
        Ze_Dxf d(&cv);
        ASSERT_EQ(ApriDxf(d, p.string()), 1);
        d.Linea(0, 0, 100, 50);
        LayerCorrenteDxf = 3;
        d.Rettangolo(10, 10, 40, 30);
        const TPoint q[3] = {TPoint(0, 0), TPoint(5, 9), TPoint(12, 3)};
        d.Polilinea(q, 2);
        LayerCorrenteDxf = 18;
        d.Cerchio(50, 50, 10);
        d.Testo(5, 5, "quota 30\xC2\xB0");
        LayerCorrenteDxf = 0;
        ChiudiDxf(d);
    }
    ModoDisegno = 0;
    fs::path script = cartella / "leggi.py";
    std::ofstream(script) << "import sys, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "for e in doc.modelspace():\n"
                             "    print(e.dxftype(), e.dxf.layer)\n"
                             "for l in doc.layers:\n"
                             "    print('LAYER', l.dxf.name, l.dxf.color)\n"
                             "print('ERRORS', len(doc.audit().errors))\n";
    fs::path uscita = cartella / "uscita.txt";
    std::string comando = "/usr/bin/python3 '" + script.string() + "' '" + p.string() + "' > '" + uscita.string() +
                          "' 2>&1";
    int rc = std::system(comando.c_str());
    std::string letto = LeggiFile(uscita);
    ASSERT_EQ(rc, 0) << letto;
    EXPECT_NE(letto.find("LINE PRINCIPALE\n"), std::string::npos) << letto;
    EXPECT_NE(letto.find("POLYLINE FERRI\nPOLYLINE FERRI\n"), std::string::npos) << letto;
    EXPECT_NE(letto.find("CIRCLE SEZIONE\n"), std::string::npos) << letto;
    EXPECT_NE(letto.find("TEXT TESTO\n"), std::string::npos) << letto;
    EXPECT_NE(letto.find("LAYER PRINCIPALE 4\n"), std::string::npos) << letto;
    EXPECT_NE(letto.find("LAYER TESTO 144\n"), std::string::npos) << letto;
    EXPECT_NE(letto.find("LAYER SEZIONE 7\n"), std::string::npos) << letto;
    EXPECT_NE(letto.find("ERRORS 0\n"), std::string::npos) << letto;
}

namespace {

// A work's name placed by the registry of a picture's texts as the results
// window places it (every text held to the end, the lines drawn taken), on
// a picture of 400 x 300 units whose canvas writes a character 10 units
// wide and 20 high (a text at (x, y) covers x to its end, y - 20 to y).
struct NomeSulQuadro {
    CanvasRegistro cv;
    RegistroTesti registro{RiquadroTesto{0, 0, 400, 300}};
    Ze_Dxf d{&cv};
    NomeSulQuadro() {
        cv.Font->Height = -20;
        registro.Linee = true;
        registro.Differito = true;
        d.Testi = &registro;
    }
    // A text of 100 x 20 written where it is asked, its top left corner at
    // (x, y).
    void Valore(int x, int y) {
        registro.ModoTesti = RegistroTesti::VINCOLATO;
        d.Testo(x, y, "0123456789");
        registro.ModoTesti = RegistroTesti::MOBILE;
    }
    // The name asked at (x, y), on the line it stands on from the work at
    // a.
    void Nome(TPoint a, int x, int y) {
        registro.Nomi = true;
        registro.ApriGruppo();
        d.Linea(a.x, a.y, a.x, y - 20);
        d.Testo(x, y, "Tirante");
        registro.ChiudiGruppo();
        registro.Nomi = false;
        registro.Concludi();
    }
    // Where the name was written, or nothing.
    std::vector<TPoint> Scritto() const {
        std::vector<TPoint> p;
        for (const ChiamataCanvas& c : cv.Di("TextOut"))
            if (c.Testo == "Tirante") p.push_back(c.Punti[0]);
        return p;
    }
    // Whether a line drawn ends at the point.
    bool LineaFinoA(TPoint a) const {
        for (const ChiamataCanvas& c : cv.Di("LineTo"))
            if (c.Punti.size() == 2 && c.Punti[1] == a) return true;
        return false;
    }
};

}  // namespace

TEST(NomiSulQuadro, ANameWithNoFreeSpotOnThePictureStandsWhereItCoversTheLeastWithItsLeader) {
    // The picture covered with values but for one spot, a little short
    // of the room a name keeps about it: the name stands there, over no
    // value, its leader to its work.
    NomeSulQuadro q;
    for (int x = 0; x < 400; x += 100)
        for (int y = 20; y <= 300; y += 20)
            if (x != 100 || y != 160) q.Valore(x, y);
    q.Nome(TPoint(300, 10), 300, 60);
    const std::vector<TPoint> p = q.Scritto();
    ASSERT_EQ(p.size(), 1u) << "the name left out";
    EXPECT_EQ(q.registro.Omessi(), 0);
    EXPECT_GE(p[0].x, 100);
    EXPECT_LE(p[0].x + 70, 200);
    EXPECT_EQ(p[0].y, 160);
    EXPECT_TRUE(q.LineaFinoA(TPoint(300, 10)));
}

TEST(NomiSulQuadro, ANameAskedOffThePictureGoesWithWhatItNames) {
    // Asked over the top edge where a value stands, the name of a work on
    // the picture comes onto it with its leader; that of a work off the
    // picture is left out with it.
    for (const bool sulQuadro : {true, false}) {
        SCOPED_TRACE(sulQuadro ? "the work on the picture" : "the work off it");
        NomeSulQuadro q;
        q.Valore(200, 330);
        const TPoint opera(230, sulQuadro ? 200 : 320);
        q.Nome(opera, 210, 335);
        const std::vector<TPoint> p = q.Scritto();
        if (!sulQuadro) {
            EXPECT_TRUE(p.empty());
            EXPECT_EQ(q.registro.Omessi(), 1);
            continue;
        }
        ASSERT_EQ(p.size(), 1u) << "the name left out";
        EXPECT_EQ(q.registro.Omessi(), 0);
        EXPECT_GE(p[0].x, 0);
        EXPECT_LE(p[0].x + 70, 400);
        EXPECT_LE(p[0].y, 300);
        EXPECT_GE(p[0].y - 20, 0);
        EXPECT_TRUE(q.LineaFinoA(opera));
    }
}

TEST(HelpManuale, AddressOfTheManualAtAContext) {
    CartellaTemporanea temporanea("help");
    fs::path cartella = temporanea / "manuale dir";
    fs::create_directories(cartella);
    std::ofstream(cartella / "Vorn.html") << "<html></html>";
    std::string file = (cartella / "Vorn.chm").string();
    EXPECT_EQ(IndirizzoHelp(file, 107), "file://" + (cartella.string().substr(0, cartella.string().size() - 4)) +
                                            "%20dir/Vorn.html#ctx107");
    EXPECT_EQ(IndirizzoHelp("", 107), "");
    EXPECT_EQ(IndirizzoHelp((cartella / "Altro.chm").string(), 1), "");
    {
        // A name without a folder is the program's: a manual of that name in
        // the folder the program was started from is not its manual.
        const fs::path prima = fs::current_path();
        fs::current_path(cartella);
        const std::string indirizzo = IndirizzoHelp("Vorn.chm", 107);
        fs::current_path(prima);
        EXPECT_EQ(indirizzo, "");
    }

    // MostraHelp hands the address to the shell; without a manual it says so.
    std::vector<std::string> aperti;
    auto prima = ImpostaGestoreApertura([&](const std::string& d) {
        aperti.push_back(d);
        return true;
    });
    ImpostaFileHelp(file);
    MostraHelp(12);
    ASSERT_EQ(aperti.size(), 1u);
    EXPECT_EQ(aperti[0].substr(aperti[0].size() - 15), "Vorn.html#ctx12");
    {
        RegistroMessaggi reg;
        ImpostaFileHelp("");
        MostraHelp(12);
        EXPECT_EQ(aperti.size(), 1u);
        EXPECT_TRUE(reg.Contiene("File di aiuto non trovato"));
    }
    ImpostaGestoreApertura(prima);
}
