/*
 * Implements what the canvas back ends share, along with font size arithmetic. LineTo and
 * LineaPrecisa end in the back end's DisegnaLinea and Casella in its Polygon, so the pure virtual
 * primitives are enough to support them. Pen position, alignment and background mode are kept
 * here; a back end asks SfondoTestoPieno about the last when it draws a text.
 */
#include "Pl_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

int TFont::Size() const {
    // points = -height * 72 / resolution, rounded as the platform's MulDiv.
    int ppi = PixelsPerInch > 0 ? PixelsPerInch : 96;
    return static_cast<int>(std::lround(-static_cast<double>(Height) * 72.0 / ppi));
}

void TFont::SetSize(int punti) {
    int ppi = PixelsPerInch > 0 ? PixelsPerInch : 96;
    // The minus sign makes it a character height: 8 points at 96 give 10.67, so Height is -11,
    // which Size turns from 8.25 back into 8.
    Height = -static_cast<int>(std::lround(static_cast<double>(punti) * ppi / 72.0));
}

void TFont::AssegnaLogFont(const LOGFONT& lf) {
    Height = lf.lfHeight;
    Orientation = lf.lfEscapement;
    TFontStyles s;
    if (lf.lfWeight >= FW_BOLD) s << fsBold;
    if (lf.lfItalic) s << fsItalic;
    if (lf.lfUnderline) s << fsUnderline;
    if (lf.lfStrikeOut) s << fsStrikeOut;
    Style = s;
    Charset = lf.lfCharSet;
    // The face name field may lack its NUL: never read past the field.
    Name.assign(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
}

int AltezzaTestoLeggibile(int dpi) {
    if (dpi <= 0) dpi = 96;
    if (dpi > 100000) dpi = 100000;
    return static_cast<int>(std::lround(9.0 * dpi / 96.0));
}

int AltezzaFontConMinimo(int altezza, int minimo) {
    if (minimo <= 0) return altezza;
    // 0 counts as 11 units, so only a floor above 11 replaces it: 9 leaves 0, 15 gives -15.
    if (altezza == 0) return minimo > 11 ? -minimo : 0;
    if (altezza < 0) return altezza > -minimo ? -minimo : altezza;
    return altezza < minimo ? minimo : altezza;
}

TCanvas::~TCanvas() = default;

void TCanvas::MoveTo(int x, int y) { penPos_ = TPoint(x, y); }

void TCanvas::LineTo(int x, int y) {
    DisegnaLinea(penPos_.x, penPos_.y, x, y);
    penPos_ = TPoint(x, y);
}

int TCanvas::SetTextAlign(int flags) {
    int prima = textAlign_;
    textAlign_ = flags;
    return prima;
}

int TCanvas::SetBkMode(int modo) {
    int prima = bkMode_;
    bkMode_ = modo;
    ultimoPennello_ = *Brush;  // the mode now holds for the brush as it is
    return prima;
}

bool TCanvas::SfondoTestoPieno() {
    // A brush changed since the last text or SetBkMode overrides the mode set by hand. A hatched
    // one sets OPAQUE, yet the answer is false because only a solid brush fills.
    if (Brush->Style != ultimoPennello_.Style || Brush->Color != ultimoPennello_.Color) {
        bkMode_ = Brush->Style == bsClear ? TRANSPARENT : OPAQUE;
        ultimoPennello_ = *Brush;
    }
    return bkMode_ == OPAQUE && Brush->Style == bsSolid;
}

int TCanvas::GetDeviceCaps(int indice) const {
    switch (indice) {
        case NUMCOLORS: return -1;
        case LOGPIXELSX:
        case LOGPIXELSY: return 96;
        case BITSPIXEL: return 32;
        default: return 0;
    }
}

namespace {

// The whole unit nearest to v, within the int range.
int UnitaVicina(double v) {
    // Only NaN differs from itself; clamp would pass it on to a cast with no defined result.
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(std::floor(v + 0.5), -2.0e9, 2.0e9));
}

}  // namespace

void TCanvas::Casella(double x1, double y1, double x2, double y2) {
    // Each edge is rounded by itself, not as start plus width, so two boxes sharing 10.4 both put
    // that edge at 10.
    int xa = UnitaVicina(std::min(x1, x2)), xb = UnitaVicina(std::max(x1, x2));
    int ya = UnitaVicina(std::min(y1, y2)), yb = UnitaVicina(std::max(y1, y2));
    // A box narrower than a unit still covers one.
    if (xb == xa) ++xb;
    if (yb == ya) ++yb;
    const TPoint angoli[4] = {TPoint(xa, ya), TPoint(xb, ya), TPoint(xb, yb), TPoint(xa, yb)};
    Polygon(angoli, 4);
}

void TCanvas::LineaPrecisa(double x1, double y1, double x2, double y2) {
    DisegnaLinea(UnitaVicina(x1), UnitaVicina(y1), UnitaVicina(x2), UnitaVicina(y2));
}

bool TCanvas::AreaDisegno(TRect& area) const {
    const int w = GetDeviceCaps(HORZRES), h = GetDeviceCaps(VERTRES);
    if (w <= 0 || h <= 0) return false;
    area = TRect(0, 0, w, h);
    return true;
}
