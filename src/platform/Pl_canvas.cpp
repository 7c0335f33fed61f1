#include "Pl_canvas.h"

#include <cmath>
#include <cstring>

int TFont::Size() const {
    // points = -height * 72 / resolution, rounded as the platform's MulDiv.
    int ppi = PixelsPerInch > 0 ? PixelsPerInch : 96;
    return static_cast<int>(std::lround(-static_cast<double>(Height) * 72.0 / ppi));
}

void TFont::SetSize(int punti) {
    int ppi = PixelsPerInch > 0 ? PixelsPerInch : 96;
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
