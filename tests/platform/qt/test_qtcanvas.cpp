// The Qt canvas, and one picture painted by one routine onto an image (PNG,
// BMP, JPEG), onto the recording canvas and into a DXF file read back by a
// real DXF reader.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CartellaTemporanea.h"
#include "ApplicazioneProva.h"
#include "Pl_canvasregistro.h"
#include "QtCanvas.h"
#include "Ze_help.h"
#include "Ze_msg.h"
#include "Ze_utility2.h"
#include "LettoriEsterni.h"

namespace fs = std::filesystem;

namespace {

// Pixels darker than mid grey inside a rectangle (x0..x1, y0..y1 inclusive).
int Scuri(const QImage& im, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(0, y0); y <= std::min(im.height() - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(im.width() - 1, x1); ++x)
            if (qGray(im.pixel(x, y)) < 128) ++n;
    return n;
}

QRgb Rgb(TColor c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

TFont FontProva() {
    TFont f;
    f.Name = "DejaVu Sans";
    f.Height = -16;
    f.Color = clBlack;
    return f;
}

// The picture: two lines, a filled triangle, a filled circle, a text at 0 and
// one at 90 degrees, and a dimension line. Device units, y down.
void DisegnaFigura(Ze_Dxf d) {
    ScegliPenna(&d, clBlue, psSolid, 2, 0);
    d.Linea(20, 20, 380, 20);
    d.Linea(20, 20, 20, 280);
    ScegliPenna(&d, clBlack, psSolid, 1, 0);
    ScegliPennello(&d, clYellow, bsSolid, 0);
    LayerCorrenteDxf = 3;
    const TPoint triangolo[3] = {TPoint(60, 60), TPoint(160, 60), TPoint(110, 140)};
    d.Poligono(triangolo, 3);
    LayerCorrenteDxf = 18;
    ScegliPennello(&d, clAqua, bsSolid, 0);
    d.Cerchio(280, 100, 40);
    LayerCorrenteDxf = 1;
    TFont f = FontProva();
    ScegliPennello(&d, clWhite, bsClear, 0);
    ImpostaFontCanvas(d.Canvas, 0, &f);
    if (d.Canvas) d.Canvas->SetTextAlign(TA_LEFT | TA_BASELINE);
    d.Testo(60, 200, "Vorn 0\xC2\xB0");
    ImpostaFontCanvas(d.Canvas, 900, &f);
    d.Testo(360, 250, "Vorn 90\xC2\xB0");
    LayerCorrenteDxf = 0;
    const PuntoR quota[2] = {PuntoR(60, 0), PuntoR(310, 0)};
    DisegnaQuota(d, quota, 2, 1, 250.0, LUNG1, 2, &f, PuntoR(0, 0), 1, 1.0, 0);
}

std::string LeggiFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

class CanvasQt : public ::testing::Test {
protected:
    CartellaTemporanea temporanea{"qtcanvas"};
    fs::path cartella;
    void SetUp() override {
        AssicuraApplicazione();
        UnitaPredefinite(ImpostazioniUnita);
        ImpostaLayerDxf();
        ModoDisegno = 0;
        cartella = temporanea.Percorso();
    }
    void TearDown() override {
        ModoDisegno = 0;
        LiberaLayerDxf();
        std::error_code ec;
        fs::remove_all(cartella, ec);
    }
};

}  // namespace

TEST_F(CanvasQt, OnePictureOnImageRecorderAndDxf) {
    // 1. Onto an image, saved in the three formats.
    CanvasImmagine img(400, 300);
    ModoDisegno = 3;
    DisegnaFigura(Ze_Dxf(img.Canvas()));
    ModoDisegno = 0;
    const QImage& im = img.Immagine();
    EXPECT_EQ(im.pixel(200, 20), Rgb(clBlue));
    EXPECT_EQ(im.pixel(110, 85), Rgb(clYellow));
    EXPECT_EQ(im.pixel(280, 100), Rgb(clAqua));
    EXPECT_EQ(im.pixel(300, 300 - 1), Rgb(clWhite));
    EXPECT_GT(Scuri(im, 60, 184, 140, 200), 20);   // the upright text, right of its point
    EXPECT_GT(Scuri(im, 344, 170, 360, 250), 20);  // the turned text, above its point
    EXPECT_EQ(Scuri(im, 361, 170, 380, 250), 0);   // ... and never right of it
    for (const char* estensione : {"png", "bmp", "jpg"}) {
        fs::path p = cartella / (std::string("figura.") + estensione);
        EXPECT_TRUE(img.Salva(p.string())) << estensione;
        QImage letta(QString::fromStdString(p.string()));
        ASSERT_FALSE(letta.isNull()) << estensione;
        EXPECT_EQ(letta.size(), QSize(400, 300));
    }
    QImage png(QString::fromStdString((cartella / "figura.png").string()));
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), im);

    // 2. Onto the recording canvas.
    CanvasRegistro cv;
    DisegnaFigura(Ze_Dxf(&cv));
    EXPECT_EQ(cv.Conta("LineTo"), 2 + 3);  // two lines; two ticks and the dimension line
    EXPECT_EQ(cv.Conta("Polygon"), 1);
    EXPECT_EQ(cv.Conta("Ellipse"), 1);
    auto testi = cv.Di("TextOut");
    ASSERT_EQ(testi.size(), 3u);
    EXPECT_EQ(testi[1].Font.Orientation, 900);
    EXPECT_EQ(testi[2].Testo, "2.50");

    // 3. Into a DXF file while painting an image, read by ezdxf.
    fs::path dxf = cartella / "figura.dxf";
    {
        CanvasImmagine img2(400, 300);
        ModoDisegno = 2;
        Ze_Dxf d(img2.Canvas());
        ASSERT_EQ(ApriDxf(d, dxf.string()), 1);
        DisegnaFigura(d);
        EXPECT_EQ(ChiudiDxf(d), 1);
        ModoDisegno = 0;
        EXPECT_EQ(img2.Immagine().pixel(280, 100), Rgb(clAqua));  // drawn on the canvas too
    }
    RICHIEDI_LETTORE(ProvaEzdxf(), DescrizioneEzdxf());
    fs::path script = cartella / "leggi.py";
    std::ofstream(script) << "import sys, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "for e in doc.modelspace():\n"
                             "    extra = ''\n"
                             "    if e.dxftype() == 'TEXT':\n"
                             "        extra = ' %s %.0f' % (e.dxf.text, e.dxf.rotation)\n"
                             "    print(e.dxftype(), e.dxf.layer + extra)\n"
                             "print('ERRORS', len(doc.audit().errors))\n";
    fs::path uscita = cartella / "uscita.txt";
    std::string comando =
        "/usr/bin/python3 '" + script.string() + "' '" + dxf.string() + "' > '" + uscita.string() + "' 2>&1";
    int rc = std::system(comando.c_str());
    std::string letto = LeggiFile(uscita);
    ASSERT_EQ(rc, 0) << letto;
    EXPECT_EQ(letto,
              "LINE PRINCIPALE\n"
              "LINE PRINCIPALE\n"
              "POLYLINE FERRI\n"
              "CIRCLE SEZIONE\n"
              "TEXT TITOLI Vorn 0\xC2\xB0 0\n"
              "TEXT TITOLI Vorn 90\xC2\xB0 -90\n"
              "LINE LINEE_QUOTA\n"
              "LINE LINEE_QUOTA\n"
              "TEXT LINEE_QUOTA 2.50 0\n"
              "LINE LINEE_QUOTA\n"
              "ERRORS 0\n");
}

TEST_F(CanvasQt, TextAlignmentAndBackground) {
    CanvasImmagine img(200, 200);
    TCanvas* cv = img.Canvas();
    TFont f = FontProva();
    cv->Font->Assign(f);
    TSize e = cv->TextExtent("MMMM");
    EXPECT_GT(e.cx, 30);
    EXPECT_GE(e.cy, 16);
    EXPECT_LE(e.cy, 24);

    cv->Brush->Style = bsClear;
    cv->SetTextAlign(TA_RIGHT | TA_TOP);
    cv->TextOut(100, 20, "MMMM");  // left of x, below y
    cv->SetTextAlign(TA_CENTER | TA_BOTTOM);
    cv->TextOut(100, 100, "MMMM");  // around x, above y
    // An opaque background fills the text's box with the brush colour.
    cv->Brush->Style = bsSolid;
    cv->Brush->Color = clRed;
    cv->SetTextAlign(TA_LEFT | TA_TOP);
    cv->TextOut(20, 150, "i");
    const QImage& im = img.Immagine();
    EXPECT_GT(Scuri(im, 100 - e.cx, 20, 99, 20 + e.cy), 20);
    EXPECT_EQ(Scuri(im, 101, 0, 199, 60), 0);
    EXPECT_GT(Scuri(im, 100 - e.cx / 2, 100 - e.cy, 99, 99), 10);
    EXPECT_GT(Scuri(im, 101, 100 - e.cy, 100 + e.cx / 2, 99), 10);
    EXPECT_EQ(Scuri(im, 0, 101, 199, 140), 0);
    EXPECT_EQ(im.pixel(20, 150), Rgb(clRed));
}

TEST_F(CanvasQt, XorPenRestoresAndOutlinesAreBlackOnGreyPrinters) {
    CanvasImmagine img(100, 100, clWhite);
    QtCanvas* cv = static_cast<QtCanvas*>(img.Canvas());
    EXPECT_EQ(cv->GetDeviceCaps(NUMCOLORS), -1);  // 32-bit image: colour
    EXPECT_EQ(cv->GetDeviceCaps(HORZRES), 100);

    cv->Pen->Color = clBlue;
    cv->Pen->Mode = pmXor;
    cv->MoveTo(10, 50);
    cv->LineTo(90, 50);
    cv->Pen->Mode = pmCopy;
    cv->Brush->Style = bsClear;
    // A printer in grey tones: the device prints its outlines black.
    cv->ImpostaNumeroColori(2);
    ModoDisegno = 1;
    Ze_Dxf d(cv);
    EXPECT_EQ(DisegnoAColori, 0);
    cv->Pen->Color = clRed;
    d.Rettangolo(5, 5, 30, 30);
    ModoDisegno = 0;
    cv->Pen->Mode = pmXor;
    cv->Pen->Color = clBlue;
    cv->MoveTo(10, 50);
    cv->LineTo(90, 50);

    const QImage& im = img.Immagine();
    EXPECT_EQ(im.pixel(50, 50), Rgb(clWhite));  // drawn twice with XOR: gone
    EXPECT_EQ(im.pixel(5, 15), Rgb(clBlack));
    EXPECT_EQ(im.pixel(29, 15), Rgb(clBlack));
    EXPECT_EQ(im.pixel(30, 15), Rgb(clWhite));  // right edge not covered
}
