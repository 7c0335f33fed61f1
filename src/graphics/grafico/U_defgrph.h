// World-to-window mapping of the graphic windows (results, graphical input).
//
// Three spaces meet in a window: world (metres, y up), logical (integers,
// world times the drawing scale) and device (pixels of the canvas, y down).
// The canvas applies no transform of its own, so the isotropic, y-up mapping
// from logical to device units lives here: `Mappatura` keeps the window and
// viewport origins and extents and converts points both ways with the
// rounding of the platform's mapping mode.
//
// `FinestraZoom` is the view record of a window: the logical extent mapped
// onto the free area, the pan offset, the rubber band of a zoom window and
// the fitted box. The navigation steps (zoom in and out, pan steps, fit) are
// free functions on it, shared by every graphic window.
#pragma once
#include <cmath>
#include <cstdint>

#include "Pl_types.h"
#include "U_libgeom.h"
#include "Ze_utility.h"

// Isotropic mapping: the logical window (origin, extent) onto the viewport
// (origin, extent) with the same scale on both axes; a negative viewport
// height makes logical y grow upward.
class Mappatura {
public:
    TPoint OrigineFinestra;
    TPoint EstensioneFinestra{1, 1};
    TPoint OrigineVista;
    TPoint EstensioneVista{1, 1};

    // Sets the window extent; a zero extent is refused (returns false and
    // keeps the old one), as the platform refuses it.
    bool ImpostaEstensioneFinestra(int32_t x, int32_t y);
    // Sets the viewport extent and then shrinks one of its axes so that both
    // keep the same scale (isotropic mode), keeping the signs.
    bool ImpostaEstensioneVista(int32_t x, int32_t y);

    // Inline: a drawing maps every point of every polyline through it.
    // In doubles and clamped to the int range: a point at the edge of the
    // logical range (a value read from a file) maps to the device's edge.
    TPoint LogicoADispositivo(TPoint p) const {
        const double x = (static_cast<double>(p.x) - OrigineFinestra.x) * EstensioneVista.x / EstensioneFinestra.x;
        const double y = (static_cast<double>(p.y) - OrigineFinestra.y) * EstensioneVista.y / EstensioneFinestra.y;
        return TPoint(TroncaInt(std::floor(x + 0.5) + OrigineVista.x), TroncaInt(std::floor(y + 0.5) + OrigineVista.y));
    }
    TPoint DispositivoALogico(TPoint p) const;
};

// The view record of a graphic window; every field zero at creation.
struct FinestraZoom {
    int32_t Riservato[2] = {0, 0};
    int32_t EstensioneX = 0;     // logical width mapped onto the free area
    int32_t EstensioneY = 0;     // logical height
    int32_t PanX = 0;            // offset of the box centre from the area centre (right +)
    int32_t PanY = 0;            // (up +)
    int32_t InizioBandaX = 0;    // zoom rectangle: corner where it was started
    int32_t InizioBandaY = 0;
    int32_t FineBandaX = 0;      // moving corner
    int32_t FineBandaY = 0;
    int32_t BoxMaxX = 0;         // fitted box
    int32_t BoxMaxY = 0;
    int32_t BoxMinX = 0;
    int32_t BoxMinY = 0;
    int32_t UltimoX = 0;         // reference point of the current drag
    int32_t UltimoY = 0;
    int32_t BandaAttiva = 0;     // a zoom rectangle is being drawn
};

// Largest logical extent a zoom out may reach, in either direction.
inline constexpr int32_t EstensioneMassimaZoom = 32600;

// The mapping of a free area of w x h device pixels for a view: the logical
// extent fits the area isotropically and the fitted box's centre sits at the
// area's centre moved by the pan offset. Returns false (and an identity-like
// mapping) when the view has no extent yet or the area is empty.
bool ImpostaMappatura(const FinestraZoom& z, int32_t w, int32_t h, Mappatura& m);

// Starts a zoom rectangle at a device point: the band becomes active with
// both corners at the logical point.
void IniziaFinestraZoom(const Mappatura& m, FinestraZoom& z, int32_t x, int32_t y);
// Closes the zoom rectangle and makes it the fitted box with no pan. A
// rectangle of no width or no height cannot be mapped: it is dropped, the
// view unchanged (returns false).
bool ConcludiFinestraZoom(FinestraZoom& z);

// Zoom in by 1.1 (extents truncated), never below one logical unit.
void ZoomAvanti(FinestraZoom& z);
// Zoom out by 1.1; refused (false, nothing changed) when either extent would
// pass `EstensioneMassimaZoom`.
bool ZoomIndietro(FinestraZoom& z);
// Pan steps of one twentieth of the horizontal extent, in all four
// directions: 0 left, 1 right, 2 up, 3 down.
void PassoPan(FinestraZoom& z, int direzione);
// Pan drag: the offset grows by the logical displacement between two device
// points under the current mapping.
void TrascinaPan(const Mappatura& m, FinestraZoom& z, TPoint daDispositivo, TPoint aDispositivo);

// Offset of the background picture of the graphical input window.
extern PuntoR SpostamentoSfondo;

#include <vector>

#include "Pl_canvas.h"

// A canvas in logical units over a device canvas: every primitive is mapped
// through the isotropic mapping and drawn on the target, so the drawing
// routines of the model paint any window, bitmap or metafile unchanged.
// Pen widths above one unit and font heights are logical sizes and scale
// with the mapping, as they do in the platform's isotropic mode, but a text
// is never given to the device smaller than the device's readable floor
// (AltezzaMinimaTesto): a drawing shown small keeps its texts legible, and
// the extents it measures are those of the texts drawn. Text extents come
// back in logical units. An escapement is an angle of the
// logical axes: where the mapping turns y upward the text turns the other
// way on the device, so that -900 reads upward as the drawings expect.
class CanvasMappato : public TCanvas {
public:
    CanvasMappato(TCanvas* destinazione, const Mappatura& m);

    void Polyline(const TPoint* punti, int n) override;
    void Polygon(const TPoint* punti, int n) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    // Its corners mapped without rounding: the device places the edges.
    void Casella(double x1, double y1, double x2, double y2) override;
    // Its ends mapped without rounding: the device places them.
    void LineaPrecisa(double x1, double y1, double x2, double y2) override;
    void TextOut(int x, int y, const std::string& testo) override;
    TSize TextExtent(const std::string& testo) override;
    int GetDeviceCaps(int indice) const override;
    // The device's surface brought back to logical units.
    bool AreaDisegno(TRect& area) const override;

    const Mappatura& Mappa() const { return m_; }

protected:
    void DisegnaLinea(int x1, int y1, int x2, int y2) override;

private:
    TCanvas* d_;
    Mappatura m_;
    double scala_;                 // device units per logical unit
    int minimo_;                   // the device's text floor (device units)
    std::vector<TPoint> buffer_;   // mapped points, kept between calls

    void Applica();
    const TPoint* Mappa(const TPoint* punti, int n);
    // A logical point in device units, unrounded.
    double X(double v) const;
    double Y(double v) const;
};
