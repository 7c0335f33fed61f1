// What a picture of the results window draws, measured without drawing it:
// the box of its lines, outlines and texts on a picture of a given size, so
// that the view can be widened until the whole drawing lies on it.
#pragma once
#include <string>

#include "Pl_canvas.h"
#include "QtCanvas.h"

// A device that draws nothing and keeps the box of what is drawn on a
// picture of its size: every line, outline and text, a text measured as the
// image canvas of the resolution measures it (with its text floor). The
// picture's background (a rectangle over the whole of it) is no part of
// the drawing.
class IngombroDisegno : public TCanvas {
public:
    // With oltre, the labels are placed as if the picture reached as far
    // again beyond each edge: one that finds no room on the picture stands
    // beyond it, where the measure sees it and the view can widen for it,
    // instead of being left out. With lati, the lines count only over the
    // picture's width: the drawing may run on beyond its sides (a section
    // seen in a surface's detail), its texts may not.
    IngombroDisegno(int larghezza, int altezza, int dpi, bool oltre = false, bool lati = false);
    // The box of everything drawn (device units: left, top, right, bottom);
    // left beyond right when nothing was.
    const double* Box() const { return box_; }
    bool AreaDisegno(TRect& area) const override;

    void Polyline(const TPoint* punti, int n) override;
    void Polygon(const TPoint* punti, int n) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& testo) override;
    TSize TextExtent(const std::string& testo) override;
    int GetDeviceCaps(int indice) const override;
    int AltezzaMinimaTesto() const override;

protected:
    void DisegnaLinea(int x1, int y1, int x2, int y2) override;

private:
    int larghezza_, altezza_;
    bool oltre_, lati_;
    mutable CanvasImmagine misura_;  // measures; never painted on
    double box_[4];

    void Punto(double x, double y);
    void Segmento(double x1, double y1, double x2, double y2);
    void Spezzata(const TPoint* punti, int n, bool chiusa);
};
