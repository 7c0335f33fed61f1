/*
 * Paints the tool button pictures as vector drawings on a grid of 24 by 24 units, with y growing
 * downwards. IconaStrumento asks Immagine for a normal and a dimmed pixmap at two densities;
 * Immagine scales the painter to the grid and lets Disegna paint the chosen picture. The small
 * helpers draw the shapes shared by several pictures. They leave their own pen and brush on the
 * painter, so the order of calls matters and whatever follows a helper must set what it needs.
 */
#include "U_iconegrafica.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>

namespace {

const QColor Terreno(0xB0, 0x8A, 0x55);
const QColor Erba(0x4C, 0x9A, 0x3C);
const QColor Tratto(0x30, 0x30, 0x30);
const QColor Rosso(0xD0, 0x20, 0x20);
const QColor Blu(0x20, 0x50, 0xC0);

// The round cap also shapes single points: drawPoint with a wide pen gives a round dot as wide as
// the pen.
QPen Penna(const QColor& c, double spessore = 1.4) {
    return QPen(c, spessore, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The slope of the view pictures: a bank falling from the left.
void Pendio(QPainter& p) {
    // The ground is level at y = 9 as far as x = 9, falls at 45 degrees to (16, 16) and is level
    // again. The slices picture relies on these numbers.
    const QPolygonF s({{1, 9}, {9, 9}, {16, 16}, {23, 16}, {23, 23}, {1, 23}});
    p.setPen(Penna(Erba, 1.2));
    p.setBrush(Terreno);
    p.drawPolygon(s);
}

// An arc of a failure circle of centre (12, 2) through the slope.
QPainterPath Arco() {
    QPainterPath a;
    // The rectangle gives a radius of 16. Moving to the start angle first keeps arcTo from joining
    // the arc to the origin with a straight line.
    a.arcMoveTo(QRectF(-4, -14, 32, 32), 210);
    // Qt counts angles anticlockwise from three o'clock. The arc runs from 210 to 310 degrees:
    // from about (-1.9, 10) through its lowest point (12, 18) to about (22.3, 14.3).
    a.arcTo(QRectF(-4, -14, 32, 32), 210, 100);
    return a;
}

// The handle goes first, so that the rim and the glass cover its inner end. A transparent glass
// lets what was drawn before show through.
void Lente(QPainter& p, const QColor& vetro = Qt::white) {
    p.setPen(Penna(Tratto, 2.2));
    p.drawLine(QPointF(13.5, 13.5), QPointF(21, 21));
    p.setPen(Penna(Tratto, 1.6));
    p.setBrush(vetro);
    p.drawEllipse(QPointF(9, 9), 6.5, 6.5);
}

void Freccia(QPainter& p, QPointF da, QPointF a, const QColor& c, double punta = 4.0) {
    p.setPen(Penna(c, 1.8));
    p.drawLine(da, a);
    // The two back corners of the head lie at distance punta from the tip, 0.5 radians either side
    // of the shaft. For an arrow from (3, 12) to (21, 12) with punta 6 they fall at about (15.7,
    // 14.9) and (15.7, 9.1).
    const double ang = std::atan2(a.y() - da.y(), a.x() - da.x());
    const QPointF s1(a.x() - punta * std::cos(ang - 0.5), a.y() - punta * std::sin(ang - 0.5));
    const QPointF s2(a.x() - punta * std::cos(ang + 0.5), a.y() - punta * std::sin(ang + 0.5));
    p.setBrush(c);
    p.drawPolygon(QPolygonF({a, s1, s2}));
}

void Foglio(QPainter& p) {
    p.setPen(Penna(Tratto, 1.2));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{4, 2}, {15, 2}, {20, 7}, {20, 22}, {4, 22}}));
    p.drawPolyline(QPolygonF({{15, 2}, {15, 7}, {20, 7}}));
}

void Testo(QPainter& p, const QRectF& r, const QString& t, double punti, const QColor& c, bool grassetto = true) {
    QFont f(QStringLiteral("Sans Serif"));
    // A size in pixels follows the painter's scale like the lines do, whatever the screen's
    // resolution; fractions are cut off.
    f.setPixelSize(static_cast<int>(punti));
    f.setBold(grassetto);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, t);
}

void Disegna(QPainter& p, IconaGrafica icona) {
    // Outline shapes rely on this: a case that sets no brush gets unfilled ellipses and
    // rectangles.
    p.setBrush(Qt::NoBrush);
    switch (icona) {
    case IconaGrafica::Profilo:
        Pendio(p);
        p.setPen(Penna(Tratto, 1.0));
        p.drawLine(QPointF(1, 16), QPointF(23, 19));
        break;
    case IconaGrafica::Maglia:
        p.setPen(Penna(Blu, 2.6));
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) p.drawPoint(QPointF(4.5 + 5 * j, 4.5 + 5 * i));
        p.setPen(Penna(Rosso, 3.4));
        // Lies exactly on the grid point of row 1, column 2 (4.5 + 5 * 2, 4.5 + 5 * 1), and its
        // wider pen covers the blue dot.
        p.drawPoint(QPointF(14.5, 9.5));
        break;
    case IconaGrafica::CurveLivello:
        p.setPen(Penna(QColor(0x20, 0xA0, 0x40)));
        p.drawEllipse(QPointF(12, 12), 10, 8);
        p.setPen(Penna(QColor(0xE0, 0xA0, 0x00)));
        p.drawEllipse(QPointF(12.5, 12), 6.5, 5);
        p.setPen(Penna(Rosso));
        p.drawEllipse(QPointF(13, 12), 3, 2.2);
        break;
    case IconaGrafica::Mappa: {
        // The colour depends on row plus column, so it runs in diagonal bands from red at the top
        // left to green at the bottom right.
        const QColor c[3][3] = {{Rosso, QColor(0xF0, 0x80, 0x20), QColor(0xF0, 0xD0, 0x20)},
                                {QColor(0xF0, 0x80, 0x20), QColor(0xF0, 0xD0, 0x20), QColor(0x90, 0xD0, 0x40)},
                                {QColor(0xF0, 0xD0, 0x20), QColor(0x90, 0xD0, 0x40), QColor(0x30, 0xA0, 0x40)}};
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                p.setBrush(c[i][j]);
                p.drawRect(QRectF(2 + 6.7 * j, 2 + 6.7 * i, 6.7, 6.7));
            }
        // Drawn after the cells, whose three steps of 6.7 reach 22.1, so that the frame covers
        // their outer edges.
        p.setPen(Penna(Tratto, 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(2, 2, 20, 20));
        break;
    }
    case IconaGrafica::Cerchi:
        Pendio(p);
        p.setPen(Penna(Rosso, 1.6));
        p.drawPath(Arco());
        p.setPen(Penna(Tratto, 1.0));
        p.drawLine(QPointF(12, 2), QPointF(19.5, 15.5));
        p.setPen(Penna(Rosso, 3.0));
        p.drawPoint(QPointF(12, 2));
        break;
    case IconaGrafica::Strisce:
        Pendio(p);
        p.setPen(Penna(Tratto, 1.0));
        for (double x : {6.0, 9.5, 13.0, 16.5}) {
            // The lower end lies on the circle of Arco: 256 is its radius squared and 2 the height
            // of its centre. At x = 6 this gives 2 + sqrt(220), about 16.8.
            const double y = 2 + std::sqrt(std::max(0.0, 256.0 - (x - 12) * (x - 12)));
            // The upper end follows the ground of Pendio: 9 on the upper level, y = x on the bank,
            // 16 at the foot. At x = 13 the line runs from 13 to about 18.
            p.drawLine(QPointF(x, x < 9 ? 9 : std::min(16.0, x)), QPointF(x, y));
        }
        // The arc comes after the slice lines, so that it covers their lower ends.
        p.setPen(Penna(Rosso, 1.6));
        p.drawPath(Arco());
        break;
    case IconaGrafica::DettagliStriscia:
        p.setPen(Penna(Tratto, 1.2));
        p.setBrush(Terreno);
        p.drawPolygon(QPolygonF({{7, 5}, {17, 8}, {17, 19}, {7, 15}}));
        Freccia(p, QPointF(12, 5), QPointF(12, 13), Blu);
        Freccia(p, QPointF(12, 17), QPointF(6, 22), Rosso);
        Freccia(p, QPointF(17, 13), QPointF(22, 13), QColor(0x20, 0x90, 0x30));
        break;
    case IconaGrafica::Condizioni:
        p.setPen(Penna(Tratto, 1.2));
        p.setBrush(QColor(0x70, 0xA0, 0xE0));
        p.drawPolygon(QPolygonF({{3, 4}, {21, 4}, {14, 12}, {14, 20}, {10, 22}, {10, 12}}));
        break;
    case IconaGrafica::Sensitivita: {
        p.setPen(Penna(Tratto, 1.2));
        p.drawPolyline(QPolygonF({{3, 2}, {3, 21}, {22, 21}}));
        QPainterPath c;
        c.moveTo(4, 18);
        c.cubicTo(9, 17, 12, 6, 21, 4);
        p.setPen(Penna(Rosso, 1.6));
        p.drawPath(c);
        break;
    }
    case IconaGrafica::Accelerogramma:
        p.setPen(Penna(Tratto, 1.0));
        p.drawLine(QPointF(1, 12), QPointF(23, 12));
        p.setPen(Penna(Blu, 1.3));
        p.drawPolyline(QPolygonF({{1, 12}, {3, 9}, {5, 15}, {7, 4}, {9, 20}, {11, 6}, {13, 17}, {15, 9},
                                  {17, 14}, {19, 10}, {21, 13}, {23, 12}}));
        break;
    case IconaGrafica::ResistenzaInterventi:
        p.setPen(Penna(Tratto, 1.2));
        p.drawLine(QPointF(4, 3), QPointF(4, 21));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x40, 0x90, 0xD0));
        p.drawRect(QRectF(5, 5, 14, 3));
        p.drawRect(QRectF(5, 10, 10, 3));
        p.setBrush(Rosso);
        p.drawRect(QRectF(5, 15, 17, 3));
        break;
    case IconaGrafica::ZoomPiu:
    case IconaGrafica::ZoomMeno:
    case IconaGrafica::ZoomDinamico:
        Lente(p);
        p.setPen(Penna(Tratto, 1.6));
        p.drawLine(QPointF(6, 9), QPointF(12, 9));
        // The horizontal bar is common to the three pictures; the upright one turns the minus into
        // a plus.
        if (icona == IconaGrafica::ZoomPiu) p.drawLine(QPointF(9, 6), QPointF(9, 12));
        if (icona == IconaGrafica::ZoomDinamico) {
            // Two opposite arrows over the same segment make one with a head at each end.
            Freccia(p, QPointF(18, 2), QPointF(18, 9), Blu, 3);
            Freccia(p, QPointF(18, 9), QPointF(18, 2), Blu, 3);
        }
        break;
    case IconaGrafica::ZoomFinestra:
        p.setPen(QPen(Blu, 1.2, Qt::DashLine));
        p.drawRect(QRectF(2, 2, 12, 12));
        // The lens overlaps the dashed window, which stays visible through the transparent glass.
        Lente(p, Qt::transparent);
        break;
    case IconaGrafica::ZoomTutto:
        p.setPen(Penna(Blu, 1.4));
        p.drawRect(QRectF(1.5, 1.5, 21, 21));
        Lente(p);
        break;
    case IconaGrafica::Sinistra: Freccia(p, QPointF(21, 12), QPointF(3, 12), Blu, 6); break;
    case IconaGrafica::Destra: Freccia(p, QPointF(3, 12), QPointF(21, 12), Blu, 6); break;
    case IconaGrafica::Su: Freccia(p, QPointF(12, 21), QPointF(12, 3), Blu, 6); break;
    case IconaGrafica::Giu: Freccia(p, QPointF(12, 3), QPointF(12, 21), Blu, 6); break;
    case IconaGrafica::Pan:
        Freccia(p, QPointF(12, 12), QPointF(12, 2), Tratto);
        Freccia(p, QPointF(12, 12), QPointF(12, 22), Tratto);
        Freccia(p, QPointF(12, 12), QPointF(2, 12), Tratto);
        Freccia(p, QPointF(12, 12), QPointF(22, 12), Tratto);
        break;
    case IconaGrafica::Caratteri:
        Testo(p, QRectF(0, 0, 15, 22), QStringLiteral("A"), 18, Blu);
        Testo(p, QRectF(11, 6, 13, 17), QStringLiteral("a"), 13, Rosso);
        break;
    case IconaGrafica::Colore:
        p.setPen(Penna(Tratto, 1.0));
        p.setBrush(Rosso);
        p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
        p.setBrush(QColor(0x30, 0xB0, 0x40));
        p.drawEllipse(QPointF(16, 9), 5.5, 5.5);
        p.setBrush(Blu);
        p.drawEllipse(QPointF(12, 16), 5.5, 5.5);
        break;
    case IconaGrafica::Didascalia:
        p.setPen(Penna(Tratto, 1.2));
        p.setBrush(QColor(0xFF, 0xF6, 0xB0));
        p.drawRect(QRectF(2, 4, 20, 13));
        p.drawLine(QPointF(7, 17), QPointF(5, 22));
        p.setPen(Penna(Tratto, 1.0));
        // The last line stops at 13 instead of 19, like the end of a paragraph.
        for (double y : {8.0, 11.0, 14.0}) p.drawLine(QPointF(5, y), QPointF(y == 14.0 ? 13 : 19, y));
        break;
    case IconaGrafica::Opzioni:
        p.setPen(Penna(Tratto, 1.2));
        for (double y : {5.0, 12.0, 19.0}) p.drawLine(QPointF(2, y), QPointF(22, y));
        p.setBrush(QColor(0x70, 0xA0, 0xE0));
        p.drawRect(QRectF(13, 3, 4, 4));
        p.drawRect(QRectF(5, 10, 4, 4));
        p.drawRect(QRectF(15, 17, 4, 4));
        break;
    case IconaGrafica::Quote:
        p.setPen(Penna(Tratto, 1.0));
        p.drawLine(QPointF(3, 6), QPointF(3, 20));
        p.drawLine(QPointF(21, 6), QPointF(21, 20));
        // The arrows start from the middle and stop half a unit short of the two upright lines.
        Freccia(p, QPointF(12, 13), QPointF(3.5, 13), Blu, 3.5);
        Freccia(p, QPointF(12, 13), QPointF(20.5, 13), Blu, 3.5);
        Testo(p, QRectF(5, 1, 14, 10), QStringLiteral("12"), 8, Tratto, false);
        break;
    case IconaGrafica::Esporta:
        Foglio(p);
        Freccia(p, QPointF(9, 15), QPointF(23, 15), QColor(0x20, 0x90, 0x30), 4.5);
        break;
    case IconaGrafica::Pagine:
        Foglio(p);
        p.setPen(Penna(Blu, 1.0));
        p.setBrush(QColor(0xC8, 0xDC, 0xF8));
        p.drawRect(QRectF(6.5, 9, 11, 5));
        p.drawRect(QRectF(6.5, 15.5, 6, 4.5));
        break;
    case IconaGrafica::Anteprima:
        Foglio(p);
        // The shift and scale serve the lens alone: its centre (9, 9) lands at (12.3, 13.3),
        // inside the sheet. The restore gives the painter back its state.
        p.save();
        p.translate(6, 7);
        p.scale(0.7, 0.7);
        Lente(p);
        p.restore();
        break;
    case IconaGrafica::Aiuto:
        p.setPen(Penna(Blu, 1.4));
        p.setBrush(QColor(0xE8, 0xF0, 0xFF));
        p.drawEllipse(QPointF(12, 12), 10, 10);
        Testo(p, QRectF(2, 2, 20, 20), QStringLiteral("?"), 15, Blu);
        break;
    case IconaGrafica::DettagliSuperficie:
        Pendio(p);
        p.setPen(Penna(Rosso, 1.6));
        p.drawPath(Arco());
        p.setPen(Penna(Blu, 1.2));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(17, 6), 5.5, 5.5);
        Testo(p, QRectF(11.5, 0.5, 11, 11), QStringLiteral("i"), 9, Blu);
        break;
    case IconaGrafica::Precedente:
    case IconaGrafica::Successiva: {
        const bool prima = icona == IconaGrafica::Precedente;
        p.setPen(Penna(Blu, 1.0));
        p.setBrush(Blu);
        p.drawPolygon(prima ? QPolygonF({{17, 4}, {17, 20}, {6, 12}}) : QPolygonF({{7, 4}, {7, 20}, {18, 12}}));
        break;
    }
    }
}

QPixmap Immagine(IconaGrafica icona, int lato, qreal densita, bool attiva) {
    // The pixmap holds real pixels: a side of 24 at density 2 gives 48 by 48.
    QPixmap pm(QSize(lato, lato) * densita);
    // Set before the painter is opened, so that painting goes on in units of lato at either
    // density.
    pm.setDevicePixelRatio(densita);
    // A new pixmap has undefined content, so it must be cleared before painting.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 24 unit grid onto the side: with lato 36, one unit becomes 1.5.
    p.scale(lato / 24.0, lato / 24.0);
    if (!attiva) p.setOpacity(0.35);
    Disegna(p, icona);
    return pm;
}

}  // namespace

QIcon IconaStrumento(IconaGrafica icona, int lato) {
    QIcon i;
    // The icon holds four pixmaps, from which Qt picks by state and by the density of the screen.
    for (qreal densita : {1.0, 2.0}) {
        i.addPixmap(Immagine(icona, lato, densita, true), QIcon::Normal);
        i.addPixmap(Immagine(icona, lato, densita, false), QIcon::Disabled);
    }
    return i;
}
