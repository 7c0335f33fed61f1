// The views of the results window widened to what they draw: the fitting
// reckons the labels from their characters, the measure of a drawing sees
// them as placed; a view is widened until every line, outline and text of
// it lies whole on the picture (the window's and the report's figures).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Dati.h"
#include "U_disegnodiagrammi.h"
#include "U_frmgrafica.h"
#include "U_ingombrodisegno.h"
#include "U_parametri.h"
#include "Ze_lingua.h"
#include "Ze_utility.h"

IngombroDisegno::IngombroDisegno(int larghezza, int altezza, int dpi, bool oltre, bool lati)
    : larghezza_(larghezza), altezza_(altezza), oltre_(oltre), lati_(lati), misura_(1, 1, clWhite, dpi),
      box_{1e300, 1e300, -1e300, -1e300} {}

bool IngombroDisegno::AreaDisegno(TRect& area) const {
    if (!oltre_) return TCanvas::AreaDisegno(area);
    area = TRect(-larghezza_, -altezza_, 2 * larghezza_, 2 * altezza_);
    return true;
}

void IngombroDisegno::Polyline(const TPoint* punti, int n) { Spezzata(punti, n, false); }
void IngombroDisegno::Polygon(const TPoint* punti, int n) { Spezzata(punti, n, true); }

void IngombroDisegno::Ellipse(int x1, int y1, int x2, int y2) {
    const TPoint q[4] = {TPoint(x1, y1), TPoint(x2, y1), TPoint(x2, y2), TPoint(x1, y2)};
    Spezzata(q, 4, true);
}

void IngombroDisegno::Rectangle(int x1, int y1, int x2, int y2) {
    if (std::min(x1, x2) <= 0 && std::min(y1, y2) <= 0 && std::max(x1, x2) >= larghezza_ &&
        std::max(y1, y2) >= altezza_)
        return;
    Ellipse(x1, y1, x2, y2);
}

void IngombroDisegno::TextOut(int x, int y, const std::string& testo) {
    const TSize e = TextExtent(testo);
    const int a = GetTextAlign();
    const double dx = (a & TA_CENTER) == TA_CENTER ? -e.cx / 2.0 : (a & TA_RIGHT) ? -e.cx : 0.0;
    const double dy = (a & TA_BASELINE) == TA_BASELINE ? -0.8 * e.cy : (a & TA_BOTTOM) ? -e.cy : 0.0;
    // The corners turned counter-clockwise on the device (y down) about the
    // reference point.
    const double r = Font->Orientation / 10.0 * 3.14159265358979323846 / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    for (const double u : {dx, dx + e.cx})
        for (const double v : {dy, dy + e.cy}) Punto(x + u * c + v * s, y - u * s + v * c);
}

TSize IngombroDisegno::TextExtent(const std::string& testo) {
    TCanvas* m = misura_.Canvas();
    m->Font->Assign(*Font);
    return m->TextExtent(testo);
}

int IngombroDisegno::GetDeviceCaps(int indice) const {
    if (indice == HORZRES) return larghezza_;
    if (indice == VERTRES) return altezza_;
    return misura_.Canvas()->GetDeviceCaps(indice);
}

int IngombroDisegno::AltezzaMinimaTesto() const { return misura_.Canvas()->AltezzaMinimaTesto(); }

void IngombroDisegno::DisegnaLinea(int x1, int y1, int x2, int y2) { Segmento(x1, y1, x2, y2); }

void IngombroDisegno::Punto(double x, double y) {
    box_[0] = std::min(box_[0], x);
    box_[1] = std::min(box_[1], y);
    box_[2] = std::max(box_[2], x);
    box_[3] = std::max(box_[3], y);
}

void IngombroDisegno::Segmento(double x1, double y1, double x2, double y2) {
    if (lati_) {
        // The stretch over the picture's width: where it is cut by a side,
        // only its height counts.
        double t0 = 0.0, t1 = 1.0;
        const double dx = x2 - x1;
        if (dx == 0.0) {
            if (x1 < 0.0 || x1 > larghezza_) return;
        } else {
            const double ta = (0.0 - x1) / dx, tb = (larghezza_ - x1) / dx;
            t0 = std::max(t0, std::min(ta, tb));
            t1 = std::min(t1, std::max(ta, tb));
            if (t0 > t1) return;
        }
        const double dy = y2 - y1;
        for (const double t : {t0, t1}) {
            const double y = y1 + t * dy;
            if (t == 0.0 || t == 1.0) {
                Punto(x1 + t * dx, y);
            } else {
                box_[1] = std::min(box_[1], y);
                box_[3] = std::max(box_[3], y);
            }
        }
        return;
    }
    Punto(x1, y1);
    Punto(x2, y2);
}

void IngombroDisegno::Spezzata(const TPoint* punti, int n, bool chiusa) {
    if (!punti || n < 1) return;
    if (n == 1) Segmento(punti[0].x, punti[0].y, punti[0].x, punti[0].y);
    for (int k = 0; k + 1 < n; ++k) Segmento(punti[k].x, punti[k].y, punti[k + 1].x, punti[k + 1].y);
    if (chiusa && n > 2) Segmento(punti[n - 1].x, punti[n - 1].y, punti[0].x, punti[0].y);
}

// ---------------------------------------------------------------------------

void TfrmGrafica::Inquadra(const Mappatura& m, double sinistra, double cima, double destra, double fondo) {
    FinestraZoom& z = Zoom;
    const TPoint a = m.DispositivoALogico(TPoint(TroncaInt(std::floor(sinistra)), TroncaInt(std::ceil(fondo))));
    const TPoint c = m.DispositivoALogico(TPoint(TroncaInt(std::ceil(destra)), TroncaInt(std::floor(cima))));
    z.BoxMinX = std::min(a.x, c.x);
    z.BoxMaxX = std::max(a.x, c.x);
    z.BoxMinY = std::min(a.y, c.y);
    z.BoxMaxY = std::max(a.y, c.y);
    // A thing far off (a value read from a file) may reach the edge of the
    // int range: the extent is clamped as the view's.
    z.EstensioneX = TroncaInt(std::clamp(static_cast<double>(z.BoxMaxX) - z.BoxMinX, 1.0, 2.0e9));
    z.EstensioneY = TroncaInt(std::clamp(static_cast<double>(z.BoxMaxY) - z.BoxMinY, 1.0, 2.0e9));
    z.PanX = z.PanY = 0;
}

void TfrmGrafica::AllargaAlDisegno(int larghezza, int altezza, int dpi, bool oltre, bool lati, double bordo,
                                   bool stretto) {
    bordo = std::max(1.0, bordo * larghezza);
    const double vicino = bordo / 2.0;
    // The view made what is drawn with the border about it: larger where
    // something comes nearer the edge than half the border, smaller where
    // the drawing leaves more than the border on every side. A few rounds:
    // the texts' floor makes them larger in the drawing's units as the
    // view grows; then, should a text have been left beyond the edge, the
    // view only widens.
    for (int giro = 0; giro < 8; ++giro) {
        const bool stringe = stretto && giro < 4;
        Mappatura ora;
        if (!::ImpostaMappatura(Zoom, larghezza, altezza, ora)) break;
        // Asked, the first round finds room for the labels beyond the edge;
        // the later ones place them on the picture as drawn, so that the
        // view widens for them once and never runs away.
        IngombroDisegno misura(larghezza, altezza, dpi, oltre && giro == 0, lati);
        DisegnaSuCanvas(&misura, larghezza, altezza);
        const double* b = misura.Box();
        if (b[0] > b[2] || b[1] > b[3]) break;
        const bool dentro = b[0] >= vicino && b[1] >= vicino && b[2] <= larghezza - vicino && b[3] <= altezza - vicino;
        const bool pieno = b[2] - b[0] >= larghezza - 3.0 * bordo || b[3] - b[1] >= altezza - 3.0 * bordo;
        if (dentro && (pieno || !stringe)) break;
        if (stringe)
            Inquadra(ora, b[0] - bordo, b[1] - bordo, b[2] + bordo, b[3] + bordo);
        else
            Inquadra(ora, std::min(0.0, b[0] - bordo), std::min(0.0, b[1] - bordo),
                     std::max<double>(larghezza, b[2] + bordo), std::max<double>(altezza, b[3] + bordo));
    }
}

uint64_t TfrmGrafica::ChiaveAdattamento() {
    // The band of the forces view follows the current surface and method.
    if (Stato.Vista == VISTA_FORZE) AggiornaFasciaDiagrammi(Stato, SuperficieCorrente);
    uint64_t h = 1469598103934665603ull;
    auto mescola = [&h](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t k = 0; k < n; ++k) h = (h ^ b[k]) * 1099511628211ull;
    };
    auto valore = [&](auto v) { mescola(&v, sizeof v); };
    const QRect a = AreaLibera();
    valore(Stato.Vista);
    valore(a.width());
    valore(a.height());
    valore(SuperficieCorrente);
    valore(OpzioniAnalisi.MetodoCorrente);
    valore(FasciaDiagrammi.Inizio);
    valore(FasciaDiagrammi.Altezza);
    valore(Lingua);
    valore(ScalaDisegno);
    for (const TFont* f : {&Stato.FontQuoteParziali, &Stato.FontQuoteProgressive, &Stato.FontQuoteAltimetriche,
                           &Stato.FontQuoteInterventi, &Stato.FontCarichi, &Stato.FontGenerale, &Stato.FontNumeriNodi,
                           &Stato.FontTerreni, &Stato.FontSuperfici, &Stato.FontQuinto, &Stato.FontVista[0],
                           &Stato.FontVista[1], &Stato.FontDialogo}) {
        valore(f->Height);
        mescola(f->Name.data(), f->Name.size());
    }
    return h;
}

bool TfrmGrafica::VistaAdattata() const {
    const FinestraZoom& a = Zoom;
    const FinestraZoom& b = zoomAdattato_;
    return a.EstensioneX == b.EstensioneX && a.EstensioneY == b.EstensioneY && a.PanX == b.PanX && a.PanY == b.PanY &&
           a.BoxMinX == b.BoxMinX && a.BoxMinY == b.BoxMinY && a.BoxMaxX == b.BoxMaxX && a.BoxMaxY == b.BoxMaxY;
}
