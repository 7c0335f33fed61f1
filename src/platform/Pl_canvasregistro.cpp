/*
 * Records drawing calls instead of painting them. Each primitive goes through Registra, which
 * stores the operation with the drawing state, and then adds its own points or text to that entry;
 * Conta and Di later search the list by operation name.
 */
#include "Pl_canvasregistro.h"

#include <cstdlib>

// Pen, brush and font are stored by value, so later changes to the canvas leave the entry alone.
// The reference answered holds only until Chiamate next grows or is cleared, so callers fill it in
// at once.
ChiamataCanvas& CanvasRegistro::Registra(const char* operazione) {
    ChiamataCanvas c;
    c.Operazione = operazione;
    c.Penna = *Pen;
    c.Pennello = *Brush;
    c.Font = *Font;
    c.AllineamentoTesto = GetTextAlign();
    Chiamate.push_back(std::move(c));
    return Chiamate.back();
}

void CanvasRegistro::DisegnaLinea(int x1, int y1, int x2, int y2) {
    Registra("LineTo").Punti = {TPoint(x1, y1), TPoint(x2, y2)};
}

void CanvasRegistro::Polyline(const TPoint* punti, int n) {
    auto& c = Registra("Polyline");
    // A null or empty list still leaves an entry, just without points.
    if (punti && n > 0) c.Punti.assign(punti, punti + n);
}

void CanvasRegistro::Polygon(const TPoint* punti, int n) {
    auto& c = Registra("Polygon");
    if (punti && n > 0) c.Punti.assign(punti, punti + n);
}

void CanvasRegistro::Ellipse(int x1, int y1, int x2, int y2) {
    Registra("Ellipse").Punti = {TPoint(x1, y1), TPoint(x2, y2)};
}

void CanvasRegistro::Rectangle(int x1, int y1, int x2, int y2) {
    Registra("Rectangle").Punti = {TPoint(x1, y1), TPoint(x2, y2)};
}

void CanvasRegistro::TextOut(int x, int y, const std::string& testo) {
    // Also re-derives the background mode after a brush change, as a painted text would.
    bool pieno = SfondoTestoPieno();
    auto& c = Registra("TextOut");
    c.Punti = {TPoint(x, y)};
    c.Testo = testo;
    c.SfondoPieno = pieno;
}

TSize CanvasRegistro::TextExtent(const std::string& testo) {
    int h = std::abs(Font->Height);
    if (h == 0) h = 11;
    // Height -11 gives width 5, so "abc" measures 15 by 11; height 1 would halve to 0 and is held
    // at 1.
    int w = h / 2 > 0 ? h / 2 : 1;
    int caratteri = 0;
    for (unsigned char ch : testo)
        if ((ch & 0xC0) != 0x80) ++caratteri;  // count code points, not bytes
    return TSize(caratteri * w, h);
}

int CanvasRegistro::GetDeviceCaps(int indice) const {
    switch (indice) {
        case NUMCOLORS: return NumeroColori;
        case LOGPIXELSX:
        case LOGPIXELSY: return PixelPerPollice;
        case HORZRES: return Larghezza;
        case VERTRES: return Altezza;
        default: return TCanvas::GetDeviceCaps(indice);
    }
}

int CanvasRegistro::Conta(const std::string& operazione) const {
    int n = 0;
    for (const auto& c : Chiamate)
        if (c.Operazione == operazione) ++n;
    return n;
}

std::vector<ChiamataCanvas> CanvasRegistro::Di(const std::string& operazione) const {
    std::vector<ChiamataCanvas> r;
    for (const auto& c : Chiamate)
        if (c.Operazione == operazione) r.push_back(c);
    return r;
}
