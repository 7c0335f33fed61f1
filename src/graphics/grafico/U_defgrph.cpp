/*
 * Converts between device pixels and the logical units of a drawing, changes the visible part by
 * zoom and pan, and draws on another canvas through that conversion. The zoom and pan functions
 * only change the numbers in FinestraZoom; ImpostaMappatura has to run again to turn them into a
 * Mappatura. CanvasMappato takes a mapping and, at each call, hands its pen, brush, font and text
 * settings to the destination before passing on converted coordinates.
 */
#include "U_defgrph.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

PuntoR SpostamentoSfondo{0.0, 0.0};

bool Mappatura::ImpostaEstensioneFinestra(int32_t x, int32_t y) {
    // Zero is refused because both extents are used as divisors in the conversions.
    if (x == 0 || y == 0) return false;
    EstensioneFinestra = TPoint(x, y);
    return true;
}

// The window extent must be set first, since the scales are taken from it. With a window of 1000
// by 1000 and a view of 800 by -600 the scales are 0.8 and 0.6, so the view becomes 600 by -600;
// the signs, and with them the direction of the axes, are kept.
bool Mappatura::ImpostaEstensioneVista(int32_t x, int32_t y) {
    if (x == 0 || y == 0) return false;
    EstensioneVista = TPoint(x, y);
    // Device units per logical unit along each axis; the larger one is
    // brought down to the smaller so that a metre is as long both ways.
    const double sx = std::fabs(static_cast<double>(x) / EstensioneFinestra.x);
    const double sy = std::fabs(static_cast<double>(y) / EstensioneFinestra.y);
    if (sx > sy) {
        int32_t v = ArrotondaInt(x * (sy / sx));
        // A very flat window could round the extent to 0, which DispositivoALogico would then
        // divide by.
        if (v == 0) v = x > 0 ? 1 : -1;
        EstensioneVista.x = v;
    } else if (sy > sx) {
        int32_t v = ArrotondaInt(y * (sx / sy));
        if (v == 0) v = y > 0 ? 1 : -1;
        EstensioneVista.y = v;
    }
    return true;
}

// The platform's mapping rounds every converted coordinate to the nearest
// integer, halves upward (here clamped to the int range as well).
TPoint Mappatura::DispositivoALogico(TPoint p) const {
    const double x = (static_cast<double>(p.x) - OrigineVista.x) * EstensioneFinestra.x / EstensioneVista.x;
    const double y = (static_cast<double>(p.y) - OrigineVista.y) * EstensioneFinestra.y / EstensioneVista.y;
    return TPoint(TroncaInt(ArrotondaInt(x) + static_cast<double>(OrigineFinestra.x)),
                  TroncaInt(ArrotondaInt(y) + static_cast<double>(OrigineFinestra.y)));
}

bool ImpostaMappatura(const FinestraZoom& z, int32_t w, int32_t h, Mappatura& m) {
    m = Mappatura();
    if (w <= 0 || h <= 0) return false;
    if (!m.ImpostaEstensioneFinestra(z.EstensioneX, z.EstensioneY)) return false;
    // The negative height makes logical y grow upward while device y grows downward.
    m.ImpostaEstensioneVista(w, -h);
    // These corners are read before the view origin is moved; they give the visible logical range
    // that the box is centred in.
    const TPoint a = m.DispositivoALogico(TPoint(w, h));
    const TPoint b = m.DispositivoALogico(TPoint(0, 0));
    // C integer division, truncating toward zero, as the fitted box is placed;
    // wide enough for a box at the edge of the range, and clamped to it.
    auto centro = [](int64_t u, int64_t v) { return (u + v) / 2; };
    // The shift is the centre of the visible range plus the pan, less the centre of the box. With
    // 600 pixels showing 1000 units, both origins at 0, a box from 200 to 400 and no pan, it is
    // 500 - 300 = 200, or 120 pixels; the box centre 300 then lands on pixel 180 + 120 = 300, the
    // middle.
    auto posto = [&](int32_t da, int32_t a_, int32_t pan, int32_t minimo, int32_t massimo) {
        return TroncaInt(static_cast<double>(centro(da, a_) + pan - centro(minimo, massimo)));
    };
    const TPoint t(posto(a.x, b.x, z.PanX, z.BoxMinX, z.BoxMaxX), posto(a.y, b.y, z.PanY, z.BoxMinY, z.BoxMaxY));
    m.OrigineVista = m.LogicoADispositivo(t);
    return true;
}

void IniziaFinestraZoom(const Mappatura& m, FinestraZoom& z, int32_t x, int32_t y) {
    const TPoint p = m.DispositivoALogico(TPoint(x, y));
    // Both corners start on the same point, so a click without a drag ends as an empty band that
    // ConcludiFinestraZoom refuses.
    z.BandaAttiva = 1;
    z.InizioBandaX = z.FineBandaX = p.x;
    z.InizioBandaY = z.FineBandaY = p.y;
}

bool ConcludiFinestraZoom(FinestraZoom& z) {
    z.BandaAttiva = 0;
    // The band may be dragged in any direction; its corners are put in order so that the extents
    // below come out positive.
    const int32_t x0 = std::min(z.InizioBandaX, z.FineBandaX), x1 = std::max(z.InizioBandaX, z.FineBandaX);
    const int32_t y0 = std::min(z.InizioBandaY, z.FineBandaY), y1 = std::max(z.InizioBandaY, z.FineBandaY);
    z.InizioBandaX = x0;
    z.InizioBandaY = y0;
    z.FineBandaX = x1;
    z.FineBandaY = y1;
    // A band without width or height leaves the view as it was, though the band itself is already
    // switched off.
    if (x1 == x0 || y1 == y0) return false;
    z.BoxMaxX = x1;
    z.BoxMaxY = y1;
    z.BoxMinX = x0;
    z.BoxMinY = y0;
    z.EstensioneX = x1 - x0;
    z.EstensioneY = y1 - y0;
    // The new box is centred by itself, so an old pan would push it off the middle.
    z.PanX = z.PanY = 0;
    return true;
}

void ZoomAvanti(FinestraZoom& z) {
    // A smaller extent shows fewer units and so enlarges the drawing. It stops at 1 because
    // ImpostaMappatura fails on an extent of 0.
    z.EstensioneX = std::max<int32_t>(1, static_cast<int32_t>(z.EstensioneX / 1.1));
    z.EstensioneY = std::max<int32_t>(1, static_cast<int32_t>(z.EstensioneY / 1.1));
}

bool ZoomIndietro(FinestraZoom& z) {
    // Both axes are tested before either changes, so a refused step leaves the two extents as they
    // were.
    if (z.EstensioneX * 1.1 > EstensioneMassimaZoom || z.EstensioneY * 1.1 > EstensioneMassimaZoom) return false;
    // The fraction is dropped, so zooming in and back out is not exact: 1000 goes to 909 and then
    // to 999.
    z.EstensioneX = static_cast<int32_t>(z.EstensioneX * 1.1);
    z.EstensioneY = static_cast<int32_t>(z.EstensioneY * 1.1);
    return true;
}

void PassoPan(FinestraZoom& z, int direzione) {
    // Both directions use the horizontal extent, so a step is equally long either way: 50 units
    // for an extent of 1000.
    const int32_t passo = z.EstensioneX / 20;
    switch (direzione) {
        case 0: z.PanX -= passo; break;
        case 1: z.PanX += passo; break;
        case 2: z.PanY += passo; break;
        case 3: z.PanY -= passo; break;
        default: break;
    }
}

void TrascinaPan(const Mappatura& m, FinestraZoom& z, TPoint daDispositivo, TPoint aDispositivo) {
    // Only the difference of the two points counts, so the origins cancel out. The mapping must be
    // the one the drawing was shown with, or the drawing will not keep up with the pointer.
    const TPoint a = m.DispositivoALogico(daDispositivo);
    const TPoint b = m.DispositivoALogico(aDispositivo);
    z.PanX += b.x - a.x;
    z.PanY += b.y - a.y;
}

CanvasMappato::CanvasMappato(TCanvas* destinazione, const Mappatura& m)
    : d_(destinazione), m_(m), minimo_(destinazione->AltezzaMinimaTesto()) {
    // One scale serves pens and text in both directions, which fits a mapping whose axes were made
    // equal by ImpostaEstensioneVista.
    scala_ = std::fabs(static_cast<double>(m.EstensioneVista.x) / m.EstensioneFinestra.x);
    Font->PixelsPerInch = destinazione->Font->PixelsPerInch;
}

void CanvasMappato::Applica() {
    d_->Pen->Assign(*Pen);
    // A pen of width 1 stays 1 at any zoom; wider pens follow the scale but never fall below 1.
    if (Pen->Width > 1) d_->Pen->Width = std::max(1, ArrotondaInt(Pen->Width * scala_));
    d_->Brush->Assign(*Brush);
    d_->Font->Assign(*Font);
    // Limited before rounding, so a strong zoom cannot give a height beyond the integer range. The
    // sign of the height is kept and 0 stays 0.
    const double scalata = std::min(std::fabs(static_cast<double>(Font->Height)) * scala_, 1.0e6);
    const int altezza = Font->Height == 0 ? 0 : (Font->Height < 0 ? -1 : 1) * std::max(1, ArrotondaInt(scalata));
    d_->Font->Height = AltezzaFontConMinimo(altezza, minimo_);
    // One axis mirrored (y upward): the turn is mirrored too.
    const bool specchio = (static_cast<int64_t>(m_.EstensioneVista.x) * m_.EstensioneFinestra.x < 0) !=
                          (static_cast<int64_t>(m_.EstensioneVista.y) * m_.EstensioneFinestra.y < 0);
    if (specchio) d_->Font->Orientation = -Font->Orientation;
    d_->Font->PixelsPerInch = Font->PixelsPerInch;
    d_->SetTextAlign(GetTextAlign());
    d_->SetBkMode(GetBkMode());
}

const TPoint* CanvasMappato::Mappa(const TPoint* punti, int n) {
    // The buffer only grows and is reused, so the returned pointer holds good only until the next
    // call.
    if (static_cast<int>(buffer_.size()) < n) buffer_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) buffer_[static_cast<size_t>(i)] = m_.LogicoADispositivo(punti[i]);
    return buffer_.data();
}

void CanvasMappato::Polyline(const TPoint* punti, int n) {
    if (n < 2) return;
    Applica();
    d_->Polyline(Mappa(punti, n), n);
}

void CanvasMappato::Polygon(const TPoint* punti, int n) {
    if (n < 1) return;
    Applica();
    d_->Polygon(Mappa(punti, n), n);
}

void CanvasMappato::Ellipse(int x1, int y1, int x2, int y2) {
    Applica();
    const TPoint a = m_.LogicoADispositivo(TPoint(x1, y1)), b = m_.LogicoADispositivo(TPoint(x2, y2));
    d_->Ellipse(a.x, a.y, b.x, b.y);
}

void CanvasMappato::Rectangle(int x1, int y1, int x2, int y2) {
    Applica();
    const TPoint a = m_.LogicoADispositivo(TPoint(x1, y1)), b = m_.LogicoADispositivo(TPoint(x2, y2));
    // With y upward the converted top and bottom change places, so the corners are sorted again.
    d_->Rectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// The same conversion as for points but without rounding, for the calls that pass fractional
// positions to the destination.
double CanvasMappato::X(double v) const {
    return (v - m_.OrigineFinestra.x) * m_.EstensioneVista.x / m_.EstensioneFinestra.x + m_.OrigineVista.x;
}

double CanvasMappato::Y(double v) const {
    return (v - m_.OrigineFinestra.y) * m_.EstensioneVista.y / m_.EstensioneFinestra.y + m_.OrigineVista.y;
}

void CanvasMappato::Casella(double x1, double y1, double x2, double y2) {
    Applica();
    // Cells that share an edge convert it to the same fractional value, so rounding here opens no
    // gap between them.
    d_->Casella(X(x1), Y(y1), X(x2), Y(y2));
}

void CanvasMappato::LineaPrecisa(double x1, double y1, double x2, double y2) {
    Applica();
    d_->LineaPrecisa(X(x1), Y(y1), X(x2), Y(y2));
}

void CanvasMappato::TextOut(int x, int y, const std::string& testo) {
    Applica();
    const TPoint a = m_.LogicoADispositivo(TPoint(x, y));
    d_->TextOut(a.x, a.y, testo);
}

TSize CanvasMappato::TextExtent(const std::string& testo) {
    // The destination must have the scaled font before it measures. The size is then brought back
    // to logical units: 60 pixels at a scale of 0.6 are 100 units.
    Applica();
    const TSize s = d_->TextExtent(testo);
    if (scala_ <= 0.0) return s;
    return TSize(ArrotondaInt(s.cx / scala_), ArrotondaInt(s.cy / scala_));
}

int CanvasMappato::GetDeviceCaps(int indice) const { return d_->GetDeviceCaps(indice); }

bool CanvasMappato::AreaDisegno(TRect& area) const {
    TRect d;
    if (!d_->AreaDisegno(d)) return false;
    const TPoint a = m_.DispositivoALogico(TPoint(d.Left, d.Top)), b = m_.DispositivoALogico(TPoint(d.Right, d.Bottom));
    // Sorted for the same reason as in Rectangle; when the destination has no area to give, the
    // caller's rectangle is not touched.
    area = TRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    return true;
}

void CanvasMappato::DisegnaLinea(int x1, int y1, int x2, int y2) {
    Applica();
    const TPoint a = m_.LogicoADispositivo(TPoint(x1, y1)), b = m_.LogicoADispositivo(TPoint(x2, y2));
    d_->MoveTo(a.x, a.y);
    d_->LineTo(b.x, b.y);
}
