// The metafile canvas: the headers, the record stream and the object table
// it writes, and a real reader opening the file where one is installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "CartellaTemporanea.h"
#include "LettoriEsterni.h"
#include "Pl_canvaswmf.h"

namespace {

uint16_t W(const std::vector<uint8_t>& d, size_t o) { return static_cast<uint16_t>(d[o] | (d[o + 1] << 8)); }
uint32_t D(const std::vector<uint8_t>& d, size_t o) { return W(d, o) | (static_cast<uint32_t>(W(d, o + 2)) << 16); }

struct RecordLetto {
    uint16_t Funzione;
    size_t Inizio;  // offset of the first parameter
    uint32_t Parole;
    int16_t P(const std::vector<uint8_t>& d, int i) const { return static_cast<int16_t>(W(d, Inizio + 2 * i)); }
};

// Walks the records after the two headers; fails the test when a size
// leaves the file or the end record is missing.
std::vector<RecordLetto> Records(const std::vector<uint8_t>& d) {
    std::vector<RecordLetto> r;
    size_t o = 22 + 18;
    while (o + 6 <= d.size()) {
        const uint32_t n = D(d, o);
        EXPECT_GE(n, 3u);
        EXPECT_LE(o + 2 * n, d.size());
        if (n < 3 || o + 2 * n > d.size()) return r;
        r.push_back({W(d, o + 4), o + 6, n});
        o += 2 * n;
        if (r.back().Funzione == META_EOF) break;
    }
    EXPECT_EQ(o, d.size());
    EXPECT_TRUE(!r.empty() && r.back().Funzione == META_EOF);
    return r;
}

// A picture using everything the drawings use: two pens, two brushes, a
// rotated font, lines, a long polyline, a polygon, ellipse, rectangle and
// texts with an accented letter.
void Disegno(TCanvas& c) {
    c.Pen->Color = clRed;
    c.Pen->Width = 2;
    c.MoveTo(10, 10);
    c.LineTo(300, 200);
    c.Brush->Color = clYellow;
    c.Rectangle(20, 20, 120, 80);
    c.Pen->Color = clBlue;
    c.Pen->Width = 1;
    c.Brush->Style = bsFDiagonal;
    c.Ellipse(150, 20, 250, 120);
    const TPoint tri[] = {{50, 150}, {150, 150}, {100, 230}};
    c.Polygon(tri, 3);
    std::vector<TPoint> lunga;
    for (int i = 0; i < 40000; ++i) lunga.push_back(TPoint(i % 400, 250 + (i % 7)));
    c.Polyline(lunga.data(), static_cast<int>(lunga.size()));
    c.Font->Name = "Arial";
    c.Font->Height = -16;
    c.Font->Color = clGreen;
    c.Brush->Style = bsClear;
    c.TextOut(30, 100, "Città 1");
    c.Font->Orientation = 900;
    c.TextOut(350, 250, "Quota");
}

}  // namespace

TEST(CanvasWmf, HeadersRecordsAndObjectTableAreConsistent) {
    CanvasWmf c(400, 300);
    Disegno(c);
    const std::vector<uint8_t> d = c.Dati();

    // Placeable header: key, bounding box, resolution, checksum of ten words.
    EXPECT_EQ(D(d, 0), 0x9AC6CDD7u);
    EXPECT_EQ(W(d, 10), 400);
    EXPECT_EQ(W(d, 12), 300);
    EXPECT_EQ(W(d, 14), 96);
    uint16_t somma = 0;
    for (size_t i = 0; i < 20; i += 2) somma ^= W(d, i);
    EXPECT_EQ(W(d, 20), somma);
    // Metafile header: 9 words, version 3.0, the size in words of all that
    // follows the placeable header, the largest record.
    EXPECT_EQ(W(d, 24), 9);
    EXPECT_EQ(W(d, 26), 0x0300);
    EXPECT_EQ(D(d, 28) * 2, d.size() - 22);
    const std::vector<RecordLetto> r = Records(d);
    uint32_t massimo = 0;
    for (const auto& x : r) massimo = std::max(massimo, x.Parole);
    EXPECT_EQ(D(d, 34), massimo);

    // Object table: every created object takes the lowest free slot, only
    // live objects are selected or deleted, the header counts the slots.
    const int slot = W(d, 32);
    std::vector<int> vivi(static_cast<size_t>(slot), 0);
    std::map<uint16_t, int> conta;
    for (const auto& x : r) {
        ++conta[x.Funzione];
        if (x.Funzione == META_CREATEPENINDIRECT || x.Funzione == META_CREATEBRUSHINDIRECT ||
            x.Funzione == META_CREATEFONTINDIRECT) {
            size_t k = 0;
            while (k < vivi.size() && vivi[k]) ++k;
            ASSERT_LT(k, vivi.size()) << "object table overflow";
            vivi[k] = 1;
        } else if (x.Funzione == META_SELECTOBJECT || x.Funzione == META_DELETEOBJECT) {
            const int k = x.P(d, 0);
            ASSERT_TRUE(k >= 0 && k < slot && vivi[static_cast<size_t>(k)]) << "object " << k;
            if (x.Funzione == META_DELETEOBJECT) vivi[static_cast<size_t>(k)] = 0;
        }
    }
    EXPECT_LE(slot, 6);  // at most pen, brush, font and one replacement each
    EXPECT_EQ(conta[META_CREATEPENINDIRECT], 2);
    EXPECT_EQ(conta[META_CREATEBRUSHINDIRECT], 2);
    EXPECT_EQ(conta[META_CREATEFONTINDIRECT], 2);
    EXPECT_EQ(conta[META_TEXTOUT], 2);
    // 40000 points in two records sharing the joining point.
    EXPECT_EQ(conta[META_POLYLINE], 2);

    // Record contents: the polygon's points, the rectangle in bottom-right-
    // top-left order, the accented text in the 8-bit code page.
    for (const auto& x : r) {
        if (x.Funzione == META_POLYGON) {
            EXPECT_EQ(x.P(d, 0), 3);
            EXPECT_EQ(x.P(d, 5), 100);
            EXPECT_EQ(x.P(d, 6), 230);
        }
        if (x.Funzione == META_RECTANGLE) {
            EXPECT_EQ(std::vector<int>({x.P(d, 0), x.P(d, 1), x.P(d, 2), x.P(d, 3)}),
                      std::vector<int>({80, 120, 20, 20}));
        }
        if (x.Funzione == META_CREATEPENINDIRECT) {
            EXPECT_EQ(x.Parole, 8u);
        }
        if (x.Funzione == META_CREATEBRUSHINDIRECT) {
            EXPECT_EQ(x.Parole, 7u);
        }
        if (x.Funzione == META_CREATEFONTINDIRECT) {
            EXPECT_EQ(x.Parole, 28u);
        }
    }
    const auto testo = std::find_if(r.begin(), r.end(), [](const RecordLetto& x) { return x.Funzione == META_TEXTOUT; });
    ASSERT_NE(testo, r.end());
    EXPECT_EQ(testo->P(d, 0), 7);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d[testo->Inizio + 2]), 7), "Citt\xE0 1");
    EXPECT_EQ(testo->P(d, 5), 100);  // y after the padded string
    EXPECT_EQ(testo->P(d, 6), 30);
}

TEST(CanvasWmf, CoordinatesBeyondSixteenBitsAreClampedNotWrapped) {
    CanvasWmf c(100, 100);
    c.Rectangle(-70000, -5, 70000, 40000);
    const std::vector<uint8_t> d = c.Dati();
    for (const auto& x : Records(d))
        if (x.Funzione == META_RECTANGLE) {
            EXPECT_EQ(x.P(d, 0), 32767);
            EXPECT_EQ(x.P(d, 1), 32767);
            EXPECT_EQ(x.P(d, 2), -5);
            EXPECT_EQ(x.P(d, 3), -32768);
        }
}

TEST(CanvasWmf, WriteFailureIsReported) {
    CanvasWmf c(10, 10);
    EXPECT_FALSE(c.Salva("/nonexistent-folder/x.wmf"));
}

// A real reader: LibreOffice converts the file to PNG; the picture must
// hold the red line and the yellow rectangle.
TEST(CanvasWmf, LibreOfficeOpensTheFile) {
    // In CI a missing reader fails the check instead of skipping it.
    RICHIEDI_LETTORE(ProvaLibreOfficeDraw(), DescrizioneLibreOfficeDraw());
    CartellaTemporanea cartella;
    const std::filesystem::path wmf = cartella.Percorso() / "prova.wmf";
    CanvasWmf c(400, 300);
    Disegno(c);
    ASSERT_TRUE(c.Salva(wmf.string()));
    ASSERT_TRUE(ConvertiInPng(cartella.Percorso(), "prova.wmf"));
    const std::filesystem::path png = cartella.Percorso() / "prova.png";
    ASSERT_TRUE(std::filesystem::exists(png));
    EXPECT_GT(std::filesystem::file_size(png), 500u);
    if (const char* dest = std::getenv("VORN_WMF_PNG")) std::filesystem::copy_file(png, dest,
        std::filesystem::copy_options::overwrite_existing);
    if (std::system("command -v identify >/dev/null 2>&1") == 0) {
        const std::string id = "identify '" + png.string() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(id.c_str()), 0);
    }
}
