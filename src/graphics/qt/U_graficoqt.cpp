/*
 * Connects a chart to a Qt widget. Painting, copying to an image and reading the cursor each copy
 * the widget's size into Grafico first, so all three work on the same geometry.
 */
#include "U_graficoqt.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "QtCanvas.h"

GraficoQt::GraficoQt(QWidget* genitore, int serie) : QWidget(genitore), Grafico(serie) {
    // Without tracking, Qt reports moves only while a button is held down.
    setMouseTracking(true);
    setMinimumSize(120, 80);
}

void GraficoQt::paintEvent(QPaintEvent*) {
    Grafico.Larghezza = width();
    Grafico.Altezza = height();
    setCursor(Grafico.CursoreCroce ? Qt::CrossCursor : Qt::ArrowCursor);
    QPainter p(this);
    QtCanvas c(&p);
    Grafico.Disegna(c);
}

QImage GraficoQt::Immagine() {
    Grafico.Larghezza = width();
    Grafico.Altezza = height();
    CanvasImmagine im(width(), height());
    Grafico.Disegna(*im.Canvas());
    return im.Immagine();
}

void GraficoQt::mouseMoveEvent(QMouseEvent* e) {
    Grafico.Larghezza = width();
    Grafico.Altezza = height();
    const QPoint q = e->position().toPoint();
    // Fills TestoX and TestoY, which are then passed on below.
    GrafTchart.MostraValoriCursore(q.x(), q.y(), &Grafico, TestoX, TestoY);
    const QString x = QString::fromStdString(TestoX), y = QString::fromStdString(TestoY);
    if (EtichettaX) EtichettaX->setText(x);
    if (EtichettaY) EtichettaY->setText(y);
    emit valoriCursore(x, y);
    QWidget::mouseMoveEvent(e);
}
