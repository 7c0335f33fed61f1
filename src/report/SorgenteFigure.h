// The figures of the report: what the report needs of the graphical results
// window, which implements it while it is open.
#pragma once
#include <cstdint>
#include <vector>

class TCanvas;

// A figure of the report is drawn for the page it is printed on: as wide as
// the report places it and at a print resolution, so that its lines and
// texts are those of paper (the device's text floor then holds on paper).
inline constexpr int LARGHEZZA_FIGURA_MM = 170;
inline constexpr int DPI_FIGURA = 200;

// The resolution the report takes for a picture's own size when it scales
// it to the printed width: the figure's file declares it.
inline constexpr int DPI_FILE_FIGURA = 96;

// The figure's width in pixels at the print resolution.
inline constexpr int LarghezzaFiguraPixel() {
    return static_cast<int>(LARGHEZZA_FIGURA_MM / 25.4 * DPI_FIGURA + 0.5);
}

// The surface asked of a figure of the map or of the contours for the grid
// alone, framed on it: drawn only when the grid is small against its
// section.
inline constexpr int FIGURA_SOLO_MAGLIA = -2;

// What the report needs of the graphical results window: a view rendered as
// a JPEG. The window shows the view (and, when the surface is not -1, that
// analysed surface as the current one), renders it, and goes back to the
// view and surface it had.
class SorgenteFigure {
public:
    virtual ~SorgenteFigure() = default;
    // True with the JPEG bytes and their pixel size; false when nothing
    // could be rendered (the figure is then left out). The picture is
    // LarghezzaFiguraPixel() wide at DPI_FIGURA.
    virtual bool ImmagineVista(int vista, int superficie, std::vector<uint8_t>& jpeg, int& larghezza,
                               int& altezza) = 0;
    // The same view drawn on a canvas of larghezza x altezza device units
    // (what ImmagineVista paints on its picture); false when nothing could
    // be drawn, as by a source that only gives pictures.
    virtual bool DisegnaVista(int, int, TCanvas&, int, int) { return false; }
    // A figure is drawn in the report's language, which need not be the
    // program's: called once the program's language is back after one, so
    // that what the source shows of its own (the window's texts set as it
    // went back to its view and surface) is in the program's language again.
    virtual void LinguaRipristinata() {}
};

// The figures of the graphical results window while it is open (the window
// sets it when it opens and clears it when it closes); null otherwise.
extern SorgenteFigure* FigureFinestraRisultati;
