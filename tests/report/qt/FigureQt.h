// A stand-in of the results window for the report tests on the Qt side: it
// paints a simple picture on the image canvas and saves it as JPEG into
// memory, so that the word processor meets real figures.
#pragma once
#include <cstdint>
#include <vector>

#include "QtCanvas.h"
#include "SorgenteFigure.h"

class FigureCanvas : public SorgenteFigure {
public:
    int larghezza = 400, altezza = 300;
    bool ImmagineVista(int, int, std::vector<uint8_t>& jpeg, int& w, int& h) override {
        CanvasImmagine im(larghezza, altezza);
        TCanvas* c = im.Canvas();
        c->Pen->Color = clRed;
        c->Pen->Width = 3;
        c->MoveTo(10, altezza - 10);
        c->LineTo(larghezza / 2, 40);
        c->LineTo(larghezza - 10, altezza / 2);
        c->Brush->Color = clBlue;
        c->Rectangle(20, 20, 80, 60);
        w = larghezza;
        h = altezza;
        return im.SalvaMemoria(jpeg);
    }
};
