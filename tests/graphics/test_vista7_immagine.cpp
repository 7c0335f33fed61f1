// View 7 painted on a Qt image as the results window paints it: many
// surfaces with their centres and radii, on the image canvas. The quick
// paths of the canvas (lines drawn straight into the image, the font kept
// between texts) must leave the very pixels of the painter's general path:
// the same drawing painted on an image format the painter has no quick path
// for is the reference. The pictures go to the build folder
// (vista7_immagine.png) for review.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <random>
#include <vector>

#include "ApplicazioneProva.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "QtCanvas.h"
#include "RisultatiGrafica.h"
#include "U_defgrph.h"
#include "U_disegnorisultati.h"
#include "U_filtro.h"
#include "U_lineesuperfici.h"

namespace {

constexpr int W = 1280, H = 800;

// n circles about 40 centres of an 8 x 5 grid (n a multiple of 4), several
// on one geometry: each circle twice in a row, and the first half of the
// list once more as its second half (another case). Every one is shown.
void SuperficiMolte(int n) {
    SuperficiEsempio(n);
    auto sulCerchio = [](const CerchioCritico& c, double angolo) {
        return c.centro + PuntoR(std::cos(angolo), std::sin(angolo)) * c.raggio;
    };
    for (int g = 0; g < n / 2; g += 2) {
        const int nodo = g % 40;
        CerchioCritico& c = SuperficiAnalizzate[g];
        c.centro = PuntoR(30 + 4.0 * (nodo % 8), 34 + 2.0 * (nodo / 8));
        c.raggio = 12 + 0.37 * (g / 40);
        c.estremoIniziale = sulCerchio(c, 3.6 + 0.01 * (g % 7));
        c.estremoFinale = sulCerchio(c, 5.8 - 0.01 * (g % 5));
        for (const int copia : {g + 1, g + n / 2, g + n / 2 + 1}) {
            CerchioCritico& d = SuperficiAnalizzate[copia];
            d.centro = c.centro;
            d.raggio = c.raggio;
            d.estremoIniziale = c.estremoIniziale;
            d.estremoFinale = c.estremoFinale;
        }
    }
}

// View 7 of the example project painted by the routines onto a canvas;
// superfici draws the surfaces (DisegnaSuperficiFiltrate by default).
void DisegnaVista7(TCanvas* qc, const OPZ_VIS& filtro,
                   void (*superfici)(StatoGrafica&, Ze_Dxf*) = DisegnaSuperficiFiltrate) {
    StatoGrafica s;
    s.Vista = VISTA_CONDIZIONI;
    s.FiltroCondizioni = &filtro;
    CreaFontGrafica(s);
    FinestraZoom z;
    ASSERT_TRUE(CalcolaEstensioneVista(s, z));
    Mappatura m;
    ASSERT_TRUE(ImpostaMappatura(z, W, H, m));
    CanvasMappato c(qc, m);
    Ze_Dxf d(&c);
    DisegnaStratigrafia(s, &d);
    superfici(s, &d);
    DisegnaQuotature(s, &d);
}

// The surfaces one by one, each line followed by its centre, radius and
// label (the layers of view 7 before its labels were written last).
void SuperficiUnaAllaVolta(StatoGrafica& s, Ze_Dxf* d) {
    const LineeSuperficiAnalizzate& L = LineeSuperfici();
    for (int i = 0; i < L.Numero; ++i) {
        if (L.PrimaGeometria[static_cast<size_t>(i)] != i) continue;
        int n = 0;
        const TPoint* punti = L.Linea(i, n);
        d->Polilinea(punti, n - 1);
        DisegnaCentroSuperficie(SuperficiAnalizzate[i], d, &s.FontSuperfici);
    }
}

int PixelDiversi(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

}  // namespace

TEST(Vista7Immagine, StessiPixelDelPercorsoGenerale) {
    AssicuraApplicazione();
    ProgettoEsempio progetto;
    ScalaDisegno = 100;
    SuperficiMolte(2000);
    for (int centri : {1, 0}) {
        SCOPED_TRACE(centri);
        OPZ_VIS filtro;
        filtro.CentroRaggio = centri;
        CanvasImmagine veloce(W, H);
        DisegnaVista7(veloce.Canvas(), filtro);
        const QImage& a = veloce.Immagine();
        // Not premultiplied: the painter blends every span the general way.
        QImage generale(W, H, QImage::Format_ARGB32);
        generale.setDotsPerMeterX(a.dotsPerMeterX());
        generale.setDotsPerMeterY(a.dotsPerMeterY());
        generale.fill(Qt::white);
        {
            QPainter p(&generale);
            QtCanvas qc(&p);
            DisegnaVista7(&qc, filtro);
        }
        const QImage b = generale.convertToFormat(QImage::Format_RGB32);
        if (centri) a.save(QStringLiteral("vista7_immagine.png"));
        int neri = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) neri += qGray(a.pixel(x, y)) < 60;
        EXPECT_GT(neri, 20000) << "the surfaces are drawn";
        EXPECT_EQ(PixelDiversi(a, b), 0);
    }
    LiberaSuperficiRisultato();
}

// What reaches the image from outside it is still drawn: a right-aligned
// text standing past the right edge, a line crossing the image, a line out
// of the image in the painter's units that the painter's own transform
// brings in.
TEST(Vista7Immagine, QuelloCheEntraNellImmagineResta) {
    AssicuraApplicazione();
    auto inchiostro = [](const QImage& im, QRect r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += im.pixel(x, y) != qRgb(255, 255, 255);
        return n;
    };
    CanvasImmagine img(200, 100);
    TCanvas* c = img.Canvas();
    c->Font->Height = -14;
    c->Brush->Style = bsClear;
    c->SetTextAlign(TA_RIGHT | TA_TOP);
    c->TextOut(230, 10, "R=12.50 [m]");  // ends 30 units past the edge
    const TPoint linea[] = {TPoint(-50, 60), TPoint(250, 60)};
    c->Polyline(linea, 2);
    c->TextOut(900, 10, "R=12.50 [m]");  // wholly outside: nothing
    const QImage& im = img.Immagine();
    EXPECT_GT(inchiostro(im, QRect(120, 5, 80, 25)), 20) << "the text's left part";
    EXPECT_EQ(inchiostro(im, QRect(0, 60, 200, 1)), 200) << "the whole crossing line";

    QImage spostata(200, 100, QImage::Format_RGB32);
    spostata.fill(Qt::white);
    {
        QPainter p(&spostata);
        p.translate(100, 0);
        QtCanvas qc(&p);
        const TPoint fuori[] = {TPoint(-50, 50), TPoint(-10, 50)};
        qc.Polyline(fuori, 2);
    }
    EXPECT_GT(inchiostro(spostata, QRect(50, 50, 40, 1)), 30);
}

// The canvas writes a text from glyphs laid out once for its font, and on a
// 32-bit image blends their pixels itself: the pixels are those of the
// painter writing the text itself, turned about its reference point,
// whatever the turn, the alignment, the colour, the image's format, and
// where the text runs past the edges of the image.
TEST(Vista7Immagine, TestiDaiGlifiComeIlPainter) {
    AssicuraApplicazione();
    struct Testo {
        int x, y, angolo, allineamento;
        TColor colore;
        const char* testo;
    };
    const Testo testi[] = {{40, 60, 0, TA_LEFT | TA_BOTTOM, clBlack, "R=12.50 [m]"},
                           {200, 90, -287, TA_LEFT | TA_BOTTOM, clBlack, "R=12.50 [m]"},
                           {300, 200, 450, TA_LEFT | TA_BOTTOM, clBlack, "R=7.25 [m]"},
                           {120, 250, 900, TA_RIGHT | TA_TOP, clBlack, "C(3.00;1.50)"},
                           {400, 120, -1, TA_CENTER | TA_BASELINE, clBlack, "R=12.50 [m]"},
                           {210, 95, -287, TA_LEFT | TA_BOTTOM, 0x3080C0, "R=12.50 [m]"},
                           {330, 190, 450, TA_LEFT | TA_BOTTOM, clRed, "R=7.25 [m]"},
                           {-20, 8, 123, TA_LEFT | TA_BOTTOM, clBlack, "R=99.99 [m]"},
                           {470, 318, -654, TA_LEFT | TA_TOP, 0x00A040, "C(10.00;-2.50)"},
                           {505, 40, 1, TA_LEFT | TA_BOTTOM, clBlack, "R=1.00 [m]"}};
    struct Caso {
        QImage::Format formato;
        qreal rapporto;  // pixels per unit (a screen of high density: the painter's own path)
    };
    for (const Caso caso : {Caso{QImage::Format_RGB32, 1.0}, Caso{QImage::Format_ARGB32_Premultiplied, 1.0},
                            Caso{QImage::Format_RGB32, 2.0}}) {
        SCOPED_TRACE(caso.formato);
        SCOPED_TRACE(caso.rapporto);
        const QImage::Format formato = caso.formato;
        QImage a(static_cast<int>(520 * caso.rapporto), static_cast<int>(320 * caso.rapporto), formato);
        a.setDevicePixelRatio(caso.rapporto);
        a.fill(Qt::white);
        {
            QPainter p(&a);
            p.fillRect(QRect(150, 60, 200, 80), QColor(200, 180, 40));  // texts over a colour too
            QtCanvas c(&p);
            c.Font->Name = "DejaVu Sans";
            c.Font->Height = -15;
            c.SetBkMode(TRANSPARENT);
            for (const Testo& t : testi) {
                c.Font->Orientation = t.angolo;
                c.Font->Color = t.colore;
                c.SetTextAlign(t.allineamento);
                c.TextOut(t.x, t.y, t.testo);
            }
        }
        QImage b(a.size(), formato);
        b.setDevicePixelRatio(caso.rapporto);
        b.setDotsPerMeterX(a.dotsPerMeterX());
        b.setDotsPerMeterY(a.dotsPerMeterY());
        b.fill(Qt::white);
        {
            QPainter p(&b);
            p.fillRect(QRect(150, 60, 200, 80), QColor(200, 180, 40));
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPixelSize(15);
            p.setFont(f);
            const QFontMetrics m(f, &b);
            for (const Testo& t : testi) {
                const QString s = QString::fromUtf8(t.testo);
                const int w = m.horizontalAdvance(s);
                const int dx = (t.allineamento & TA_CENTER) == TA_CENTER ? -w / 2 : (t.allineamento & TA_RIGHT) ? -w : 0;
                const int base = (t.allineamento & TA_BASELINE) == TA_BASELINE ? 0
                                 : (t.allineamento & TA_BOTTOM)                ? -m.descent()
                                                                               : m.ascent();
                p.save();
                p.translate(t.x, t.y);
                p.rotate(-t.angolo / 10.0);
                p.setPen(QColor(GetRValue(t.colore), GetGValue(t.colore), GetBValue(t.colore)));
                p.drawText(dx, base, s);
                p.restore();
            }
        }
        int inchiostro = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) inchiostro += a.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(inchiostro, (16000 + 300) * caso.rapporto * caso.rapporto);
        EXPECT_EQ(PixelDiversi(a, b), 0);
    }
}

// The radius labels are written over every line, grouped by their turn, so
// that a paint of 100,000 surfaces writes them quickly and they stay legible.
// Against the picture drawn surface by surface (each line, then its radius
// and label) the same pixels are inked: only where a later line crossed an
// earlier label does a pixel change, from the line's black over the label
// to the label's over the line. Both pictures go to the build folder
// (vista7_etichette_prima.png, vista7_etichette_dopo.png).
TEST(Vista7Immagine, EtichetteSopraLeLinee) {
    AssicuraApplicazione();
    ProgettoEsempio progetto;
    ScalaDisegno = 100;
    SuperficiMolte(400);
    OPZ_VIS filtro;
    auto dipingi = [&](void (*superfici)(StatoGrafica&, Ze_Dxf*)) {
        CanvasImmagine img(W, H);
        DisegnaVista7(img.Canvas(), filtro, superfici);
        return img.Immagine().copy();
    };
    const QImage prima = dipingi(SuperficiUnaAllaVolta);
    const QImage dopo = dipingi(DisegnaSuperficiFiltrate);
    prima.save(QStringLiteral("vista7_etichette_prima.png"));
    dopo.save(QStringLiteral("vista7_etichette_dopo.png"));
    OPZ_VIS senza;
    senza.CentroRaggio = 0;
    CanvasImmagine fondo(W, H);
    DisegnaVista7(fondo.Canvas(), senza);
    const QImage& base = fondo.Immagine();
    // The pixels of the radii, labels and marks: those that differ from the
    // picture without them.
    int inchiostro = 0, perse = 0, scoperte = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool a = prima.pixel(x, y) != base.pixel(x, y), b = dopo.pixel(x, y) != base.pixel(x, y);
            inchiostro += b;
            perse += a && !b;
            scoperte += b && !a;
        }
    EXPECT_GT(inchiostro, 15000) << "radii, labels and marks are drawn";
    EXPECT_LE(perse, inchiostro / 1000) << "nothing of them is lost (an odd pixel of a crossing at most)";
    // What a later line hid of a label before is now shown: a few pixels.
    EXPECT_GT(scoperte, 0);
    EXPECT_LT(scoperte, inchiostro / 20);
    LiberaSuperficiRisultato();
}

// A line drawn again at once with the same opaque pen is left out (its
// pixels are there); drawn again after something else, or with a pen that
// inverts what lies under it, it is drawn.
TEST(Vista7Immagine, LineaRipetutaSoloSeNonCambiaNulla) {
    AssicuraApplicazione();
    auto nero = [](const QImage& im) {
        int n = 0;
        for (int x = 0; x < im.width(); ++x) n += qGray(im.pixel(x, 50)) < 60;
        return n;
    };
    const TPoint linea[] = {TPoint(0, 50), TPoint(199, 50)};
    CanvasImmagine sola(200, 100);
    sola.Canvas()->Polyline(linea, 2);
    const int attesi = nero(sola.Immagine());
    ASSERT_GT(attesi, 190);
    {
        CanvasImmagine img(200, 100);
        TCanvas* c = img.Canvas();
        c->Polyline(linea, 2);
        c->Brush->Color = clWhite;
        c->Pen->Style = psClear;
        c->Rectangle(0, 40, 200, 60);  // hides it
        c->Pen->Style = psSolid;
        c->Polyline(linea, 2);
        EXPECT_EQ(nero(img.Immagine()), attesi);
    }
    {
        CanvasImmagine img(200, 100);
        TCanvas* c = img.Canvas();
        c->Pen->Mode = pmNot;
        c->MoveTo(0, 50);
        c->LineTo(199, 50);
        c->MoveTo(0, 50);
        c->LineTo(199, 50);  // inverted back
        EXPECT_EQ(nero(img.Immagine()), 0);
    }
}

// One-unit lines of an opaque pen on a 32-bit image are written by the
// canvas itself: the pixels must be the painter's, line by line and along
// polylines (where a line turns back, steps by a unit, repeats a point or
// runs along an axis), for every dash style and both widths, up to the
// edges of the image and past them (where the painter clips). Two
// references: the painter on the same kind of image, and its general path
// on an image of another format.
TEST(Vista7Immagine, LineeScritteDalCanvasComeIlPainter) {
    AssicuraApplicazione();
    constexpr int L = 300, A = 200;
    std::mt19937 caso(20261213);
    auto tra = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(caso); };
    struct Tratto {
        TPenStyle stile;
        int spessore;
        TColor colore;
        std::vector<TPoint> punti;  // 2 points: a line (MoveTo, LineTo)
    };
    const TPenStyle stili[] = {psSolid, psDash, psDot, psDashDot, psDashDotDot};
    std::vector<Tratto> tratti;
    auto punto = [&](int margine) { return TPoint(tra(-margine, L + margine), tra(-margine, A + margine)); };
    for (int k = 0; k < 4000; ++k) {
        Tratto t{stili[tra(0, 4)], tra(0, 1), static_cast<TColor>(tra(0, 0xFFFFFF)), {}};
        const int forma = tra(0, 5);
        if (forma == 0) {
            // A line anywhere, up to a little past the image.
            t.punti = {punto(3), punto(3)};
        } else if (forma == 1) {
            // Short lines about a point, every direction; a point alone.
            const TPoint c = punto(0);
            t.punti = {c, TPoint(c.x + tra(-4, 4), c.y + tra(-4, 4))};
        } else if (forma == 2) {
            // Crossing the image, from far outside.
            t.punti = {TPoint(tra(-400, -2), tra(-50, A + 50)), TPoint(tra(L + 2, L + 400), tra(-50, A + 50))};
        } else {
            // A polyline: steps of every size and direction, turning back,
            // repeating a point, along the axes.
            // Long steps cross the edges of the image (and come back).
            TPoint p = punto(forma == 3 ? 1 : forma == 4 ? -20 : 30);
            t.punti.push_back(p);
            const int n = tra(2, 30), passo = forma == 3 ? 40 : forma == 4 ? 3 : 250;
            for (int i = 0; i < n; ++i) {
                const int tipo = tra(0, 9);
                if (tipo == 0) {
                    // the same point again
                } else if (tipo == 1) {
                    p.x += tra(-passo, passo);
                } else if (tipo == 2) {
                    p.y += tra(-passo, passo);
                } else {
                    p.x += tra(-passo, passo);
                    p.y += tra(-passo, passo);
                }
                t.punti.push_back(p);
            }
            if (tra(0, 7) == 0) t.punti.push_back(t.punti.front());  // closed
        }
        tratti.push_back(std::move(t));
    }
    // Polylines that go on the same way after a line cut at an edge, from a
    // pixel not beside their first: the painter moves them half a step.
    const std::vector<TPoint> dopoIlTaglio[] = {
        {{290, 70}, {302, 40}, {267, 4}},
        {{321, 137}, {285, 127}, {302, 108}, {273, 74}, {292, 42}, {311, 69}},
        {{31, 202}, {-3, 71}, {14, 27}},
        {{132, 120}, {270, 294}, {302, 182}, {249, 124}, {70, 158}, {234, 36}},
        {{301, 137}, {292, 137}, {295, 98}, {315, 71}, {292, 41}}};
    for (const std::vector<TPoint>& punti : dopoIlTaglio)
        for (const TPenStyle stile : stili) tratti.push_back({stile, 0, clBlack, punti});
    auto disegna = [](TCanvas* c, const Tratto& t) {
        c->Pen->Style = t.stile;
        c->Pen->Width = t.spessore;
        c->Pen->Color = t.colore;
        if (t.punti.size() == 2) {
            c->MoveTo(t.punti[0].x, t.punti[0].y);
            c->LineTo(t.punti[1].x, t.punti[1].y);
        } else {
            c->Polyline(t.punti.data(), static_cast<int>(t.punti.size()));
        }
    };
    // Which lines the canvas writes itself: an opaque pen a unit wide, on a
    // 32-bit image with no clip, transform or antialiasing of the painter's.
    {
        CanvasImmagine img(L, A);
        TCanvas* c = img.Canvas();
        auto* qc = static_cast<QtCanvas*>(c);
        for (const TPenStyle s : stili) {
            c->Pen->Style = s;
            EXPECT_TRUE(qc->ScriveLeLinee()) << s;
        }
        c->Pen->Width = 2;
        EXPECT_FALSE(qc->ScriveLeLinee()) << "a wider pen";
        c->Pen->Width = 1;
        c->Pen->Mode = pmNot;
        EXPECT_FALSE(qc->ScriveLeLinee()) << "a pen that inverts";
        c->Pen->Mode = pmCopy;
        qc->Painter()->setRenderHint(QPainter::Antialiasing);
        EXPECT_FALSE(qc->ScriveLeLinee()) << "antialiasing";
        qc->Painter()->setRenderHint(QPainter::Antialiasing, false);
        qc->Painter()->setClipRect(QRect(10, 10, 50, 50));
        EXPECT_FALSE(qc->ScriveLeLinee()) << "a clip of the painter's";
        QImage argb(L, A, QImage::Format_ARGB32);
        QPainter p(&argb);
        QtCanvas generale(&p);
        EXPECT_FALSE(generale.ScriveLeLinee()) << "an image the painter blends the general way";
    }
    // Each alone, so that no line hides the pixels of another.
    int diversi = 0, inchiostro = 0;
    for (const Tratto& t : tratti) {
        CanvasImmagine veloce(L, A);
        disegna(veloce.Canvas(), t);
        const QImage& a = veloce.Immagine();
        // The painter with a clip of its own: the canvas leaves it the lines.
        QImage pittore(L, A, QImage::Format_RGB32), generale(L, A, QImage::Format_ARGB32);
        for (QImage* im : {&pittore, &generale}) {
            im->fill(Qt::white);
            QPainter p(im);
            p.setClipRect(QRect(0, 0, L, A));
            QtCanvas qc(&p);
            disegna(&qc, t);
        }
        const int d = PixelDiversi(a, generale.convertToFormat(QImage::Format_RGB32)) + PixelDiversi(a, pittore);
        if (d && diversi < 5) {
            std::string punti;
            for (const TPoint& q : t.punti) punti += " (" + std::to_string(q.x) + "," + std::to_string(q.y) + ")";
            ADD_FAILURE() << "style " << t.stile << " width " << t.spessore << " differs by " << d << ":" << punti;
        }
        diversi += d;
        for (int y = 0; y < A; ++y)
            for (int x = 0; x < L; ++x) inchiostro += a.pixel(x, y) != qRgb(255, 255, 255);
    }
    EXPECT_EQ(diversi, 0);
    EXPECT_GT(inchiostro, static_cast<int>(tratti.size()) * 20) << "the lines are drawn";

    // Long lines over a whole picture (slopes of many units in 16.16), one
    // after the other in many colours, some from far outside.
    std::vector<Tratto> lunghe;
    for (int k = 0; k < 300; ++k)
        lunghe.push_back({stili[tra(0, 4)], 0, static_cast<TColor>(tra(0, 0xFFFFFF)),
                          {TPoint(tra(-1, W + 1), tra(-1, H + 1)), TPoint(tra(-1, W + 1), tra(-1, H + 1)),
                           TPoint(tra(0, W), tra(0, H)), TPoint(tra(-5000, 5000), tra(-5000, 5000))}});
    CanvasImmagine veloce(W, H);
    for (const Tratto& t : lunghe) disegna(veloce.Canvas(), t);
    QImage pittore(W, H, QImage::Format_RGB32);
    pittore.fill(Qt::white);
    {
        QPainter p(&pittore);
        p.setClipRect(QRect(0, 0, W, H));
        QtCanvas qc(&p);
        for (const Tratto& t : lunghe) disegna(&qc, t);
    }
    EXPECT_EQ(PixelDiversi(veloce.Immagine(), pittore), 0);
}
