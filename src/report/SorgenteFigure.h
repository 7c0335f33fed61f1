// The figures of the report: what the report needs of the graphical results
// window, which implements it while it is open.
#pragma once
#include <cstdint>
#include <vector>

// What the report needs of the graphical results window: a view rendered as
// a JPEG. The window shows the view (and, when the surface is not -1, that
// analysed surface as the current one), renders it, and goes back to the
// view and surface it had.
class SorgenteFigure {
public:
    virtual ~SorgenteFigure() = default;
    // True with the JPEG bytes and their pixel size; false when nothing
    // could be rendered (the figure is then left out).
    virtual bool ImmagineVista(int vista, int superficie, std::vector<uint8_t>& jpeg, int& larghezza,
                               int& altezza) = 0;
};

// The figures of the graphical results window while it is open (the window
// sets it when it opens and clears it when it closes); null otherwise.
extern SorgenteFigure* FigureFinestraRisultati;
