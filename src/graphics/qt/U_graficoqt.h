// A window area that shows one line chart (TGrafico) through the Qt canvas:
// the chart takes the size of the area at every paint, the pointer is a
// cross when the chart asks for it, and every mouse move over the chart
// gives the read-out of the chart helper (prefixes and values) to the two
// labels of the window, when they are set, and to the signal.
#pragma once
#include <QWidget>
#include <string>

#include "Graf_tchart.h"

class QLabel;

class GraficoQt : public QWidget {
    Q_OBJECT
public:
    explicit GraficoQt(QWidget* genitore = nullptr, int serie = 1);

    TGrafico Grafico;
    QLabel* EtichettaX = nullptr;  // not owned; may stay null
    QLabel* EtichettaY = nullptr;
    // The texts of the last read-out ("X = " ... before any).
    std::string TestoX;
    std::string TestoY;

    // Paints the chart on an image of the area's size (for copies and
    // files).
    QImage Immagine();

signals:
    void valoriCursore(const QString& x, const QString& y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};
