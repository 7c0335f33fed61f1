// The metafile reader: what the metafile writer wrote comes back as the
// drawing steps of the background picture, and cut or corrupted bytes are
// read or refused, never read past.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pl_canvaswmf.h"
#include "Pl_letturawmf.h"

namespace {

// Lines, a rectangle, an ellipse with a hatched brush, a polygon and two
// texts, the second with a rotated font.
std::string Metafile() {
    CanvasWmf c(400, 300);
    c.Pen->Color = clBlue;
    c.Brush->Style = bsFDiagonal;
    c.Ellipse(150, 20, 250, 120);
    const TPoint tri[] = {{50, 150}, {150, 150}, {100, 230}};
    c.Polygon(tri, 3);
    c.Brush->Style = bsSolid;
    c.Brush->Color = clYellow;
    c.Rectangle(20, 20, 120, 80);
    c.Pen->Width = 2;
    c.Pen->Color = clRed;
    c.MoveTo(10, 10);
    c.LineTo(300, 200);
    c.Brush->Style = bsClear;
    c.Font->Height = -16;
    c.Font->Name = "Arial";
    c.Font->Color = clGreen;
    c.TextOut(30, 100, "Città 1");
    c.Font->Orientation = 900;
    c.TextOut(350, 250, "Quota");
    const std::vector<uint8_t> d = c.Dati();
    return std::string(d.begin(), d.end());
}

std::vector<const ComandoWmf*> DiTipo(const DisegnoWmf& d, ComandoWmf::Tipo tipo) {
    std::vector<const ComandoWmf*> v;
    for (const ComandoWmf& c : d.Comandi)
        if (c.tipo == tipo) v.push_back(&c);
    return v;
}

}  // namespace

TEST(LetturaWmf, TheWriterSDrawingComesBackInOrderWithItsTools) {
    DisegnoWmf d;
    ASSERT_TRUE(LeggiWmf(Metafile(), d));
    EXPECT_TRUE(d.Piazzabile);

    const auto linee = DiTipo(d, ComandoWmf::Linea);
    ASSERT_EQ(linee.size(), 1u);
    EXPECT_EQ(linee[0]->Punti, (std::vector<TPoint>{{10, 10}, {300, 200}}));
    const auto rettangoli = DiTipo(d, ComandoWmf::Rettangolo);
    ASSERT_EQ(rettangoli.size(), 1u);
    EXPECT_EQ(rettangoli[0]->Punti, (std::vector<TPoint>{{20, 20}, {120, 80}}));
    const auto ellissi = DiTipo(d, ComandoWmf::Ellisse);
    ASSERT_EQ(ellissi.size(), 1u);
    EXPECT_EQ(ellissi[0]->Punti, (std::vector<TPoint>{{150, 20}, {250, 120}}));
    const auto poligoni = DiTipo(d, ComandoWmf::Poligono);
    ASSERT_EQ(poligoni.size(), 1u);
    EXPECT_EQ(poligoni[0]->Punti, (std::vector<TPoint>{{50, 150}, {150, 150}, {100, 230}}));

    const auto testi = DiTipo(d, ComandoWmf::Scritta);
    ASSERT_EQ(testi.size(), 2u);
    EXPECT_EQ(testi[0]->Testo, "Citt\xe0 1");  // the code page's bytes
    EXPECT_EQ(testi[0]->Punti[0], TPoint(30, 100));
    EXPECT_EQ(testi[0]->ColoreTesto, clGreen);
    EXPECT_EQ(testi[0]->Escapement, 0);
    EXPECT_EQ(testi[1]->Testo, "Quota");
    EXPECT_EQ(testi[1]->Escapement, 900);

    // The tools in force at each drawing: the red pen of 2 at the line, the
    // hatched brush at the ellipse, the 16-pixel Arial at the text.
    OggettoWmf penna, pennello, font;
    for (const ComandoWmf& c : d.Comandi) {
        if (c.tipo == ComandoWmf::Seleziona) {
            (c.Oggetto.Tipo == 1 ? penna : c.Oggetto.Tipo == 2 ? pennello : font) = c.Oggetto;
        } else if (&c == linee[0]) {
            EXPECT_TRUE(penna.Definito);
            EXPECT_EQ(penna.Colore, clRed);
            EXPECT_EQ(penna.Spessore, 2);
        } else if (&c == ellissi[0]) {
            EXPECT_EQ(penna.Colore, clBlue);
            EXPECT_GE(pennello.Tratteggio, 0);
        } else if (&c == testi[0]) {
            EXPECT_EQ(font.NomeFont, "Arial");
            EXPECT_EQ(font.AltezzaFont, 16);
        }
    }
}

TEST(LetturaWmf, BytesThatAreNoMetafileOrDrawNothingAreRefused) {
    DisegnoWmf d;
    d.Comandi.resize(3);
    EXPECT_FALSE(LeggiWmf("", d));
    EXPECT_FALSE(LeggiWmf(std::string(100, 'x'), d));
    CanvasWmf vuoto(10, 10);
    const std::vector<uint8_t>& v = vuoto.Dati();
    EXPECT_FALSE(LeggiWmf(std::string(v.begin(), v.end()), d));
    EXPECT_EQ(d.Comandi.size(), 3u);  // untouched
}

// The reader reads outside bytes: every cut and a spread of corrupted bytes
// of a real file are read or refused, never read past.
TEST(LetturaWmf, CutAndCorruptedFilesAreReadOrRefused) {
    const std::string dati = Metafile();
    ASSERT_GT(dati.size(), 200u);
    DisegnoWmf d;
    ASSERT_TRUE(LeggiWmf(dati, d));
    int letti = 0;
    for (size_t n = 0; n < dati.size(); n += 7) letti += LeggiWmf(dati.substr(0, n), d);
    EXPECT_GT(letti, 0);
    EXPECT_FALSE(LeggiWmf(dati.substr(0, 39), d));
    uint32_t seme = 12345;
    for (int k = 0; k < 300; ++k) {
        std::string c = dati;
        for (int j = 0; j < 8; ++j) {
            seme = seme * 1664525u + 1013904223u;
            c[22 + seme % (c.size() - 22)] = static_cast<char>(seme >> 24);
        }
        LeggiWmf(c, d);
    }
}
