#include "Ze_region.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "Pl_canvas.h"
#include "Ze_help.h"
#include "Ze_utility.h"

static_assert(sizeof(RettangoloR) == 72, "RettangoloR is stored raw as 72 bytes");

namespace {

// Step of the chord's turn and the number of directions tried: a chord is a
// whole line, so a half turn covers every direction once.
constexpr double PassoCorda = 0.031415926535897934;  // pi / 100
constexpr int TentativiCorda = 100;

constexpr double LimiteInt = 2147483647.0;

// The turn at the end of the side from vertex i of a ring of n to the next
// one: the first later vertex that does not coincide with that next one, or
// -1 when the side has no length or the ring has no such vertex.
int VerticeDopoLato(const PuntoR* p, int n, int i) {
    const int j = (i + 1) % n;
    if (p[i].Coincide(p[j])) return -1;
    int k = (j + 1) % n;
    while (k != i && p[k].Coincide(p[j])) k = (k + 1) % n;
    return k == i ? -1 : k;
}

}  // namespace

// ---------------------------------------------------------------------------
// TZeRegionR

TZeRegionR::TZeRegionR(const PuntoR* punti, int n) : NumeroPunti(punti && n > 0 ? n : 0), Punti(punti) {
    for (int i = 0; i < NumeroPunti; ++i) {
        const PuntoR& p = Punti[i];
        if (p.x > XMax) XMax = p.x;
        if (p.x < XMin) XMin = p.x;
        if (p.y > YMax) YMax = p.y;
        if (p.y < YMin) YMin = p.y;
    }
    Convesso = Convessa();
}

int TZeRegionR::Convessa() const {
    const int n = NumeroPunti;
    // A right turn between consecutive sides already settles it: the point
    // after a vertex is one of the points that the full test below checks
    // against the side before it. Most non-convex outlines end here in one pass.
    for (int i = 0; i < n; ++i) {
        const int k = VerticeDopoLato(Punti, n, i);
        if (k >= 0 && DistanzaConSegno(Punti[i], Punti[(i + 1) % n], Punti[k]) < 0) return 0;
    }
    // No right turn anywhere: the outline is convex when its sides turn once
    // around in all, which spares the pass over every side and every point.
    double giro = 0.0;
    for (int i = 0; i < n; ++i) {
        const int k = VerticeDopoLato(Punti, n, i);
        if (k < 0) continue;
        const int j = (i + 1) % n;
        PuntoR a = Punti[j] - Punti[i], b = Punti[k] - Punti[j];
        giro += std::atan2(a.ProdottoVettoriale(b), a.ProdottoScalare(b));
    }
    if (std::fabs(giro - 2.0 * M_PI) < 1e-6) return 1;
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        if (Punti[i].Coincide(Punti[j])) continue;
        for (int k = 0; k < n; ++k) {
            if (k == i || k == j) continue;
            if (DistanzaConSegno(Punti[i], Punti[j], Punti[k]) < 0) return 0;
        }
    }
    return 1;
}

int TZeRegionR::PuntoInterno(PuntoR p, int b, int* o) const {
    if (o) *o = 0;
    // Box rejection in thousandths of the length unit.
    const double v[6] = {XMax, XMin, YMax, YMin, p.x, p.y};
    bool arrotonda = true;
    for (double x : v)
        if (!(std::fabs(x * 1000) < LimiteInt)) arrotonda = false;
    if (arrotonda) {
        int xmax = ArrotondaInt(XMax * 1000, 1), xmin = ArrotondaInt(XMin * 1000, 1);
        int ymax = ArrotondaInt(YMax * 1000, 1), ymin = ArrotondaInt(YMin * 1000, 1);
        int px = ArrotondaInt(p.x * 1000, 1), py = ArrotondaInt(p.y * 1000, 1);
        if (px > xmax || px < xmin || py < ymin || py > ymax) return 0;
    } else {
        if (p.x * 1000 > XMax * 1000 || p.x * 1000 < XMin * 1000 || p.y * 1000 < YMin * 1000 ||
            p.y * 1000 > YMax * 1000)
            return 0;
    }
    return Convesso ? PuntoInternoConvessa(p, b, o) : PuntoInternoCorde(p, b, o);
}

int TZeRegionR::PuntoInternoConvessa(PuntoR p, int b, int* o) const {
    if (o) *o = 0;
    const int n = NumeroPunti;
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        if (Punti[i].Coincide(Punti[j])) continue;
        if (PuntoSuSegmento(Punti[i], Punti[j], p)) {
            if (o) *o = 1;
            return b ? 1 : 0;
        }
        if (DistanzaConSegno(Punti[i], Punti[j], p) < 0) return 0;
    }
    return n > 0 ? 1 : 0;
}

int TZeRegionR::PuntoInternoCorde(PuntoR p, int b, int* o) const {
    if (o) *o = 0;
    const int n = NumeroPunti;
    if (n == 0) return 0;
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        if (p.Coincide(Punti[i]) || (!Punti[i].Coincide(Punti[j]) && PuntoSuSegmento(Punti[i], Punti[j], p))) {
            if (o) *o = 1;
            return b ? 1 : 0;
        }
    }

    std::vector<PuntoR> incroci(2 * static_cast<size_t>(n));
    int asse = -1;
    int k = CordaPerPunto(p, incroci.data(), &asse);
    // No chord through P avoids the vertices (P lies very close to one):
    // count the turns of the outline around P instead.
    if (asse == 0) return IndiceAvvolgimento(p) != 0 ? 1 : 0;
    if (k == 0) return 0;

    auto coordinata = [asse](PuntoR q) { return asse == 1 ? q.x : q.y; };
    double c = coordinata(p);
    if (c * 1000 < coordinata(incroci[0]) * 1000 || c * 1000 > coordinata(incroci[k - 1]) * 1000) return 0;
    if (k == 2) return 1;
    int ci = ArrotondaInt(c * 1000, 1);
    for (int i = 0; i + 1 < k; i += 2) {
        if (ArrotondaInt(coordinata(incroci[i]) * 1000, 1) <= ci &&
            ci <= ArrotondaInt(coordinata(incroci[i + 1]) * 1000, 1))
            return 1;
    }
    return 0;
}

int TZeRegionR::CordaPerPunto(PuntoR p, PuntoR* punti, int* asse) const {
    if (asse) *asse = -1;
    double r = 1.1 * PuntoR(XMin, YMin).Distanza(PuntoR(XMax, YMax));
    double t = 0.0;
    for (int tentativo = 0; tentativo < TentativiCorda; ++tentativo, t += PassoCorda) {
        PuntoR d(r * std::cos(t), r * std::sin(t));
        PuntoR p1 = p - d, p2 = p + d;
        int k = IntersezioniCorda(p1, p2, punti, 1);
        if (k == 0) return 0;
        bool suVertice = false;
        for (int i = 0; i < k && !suVertice; ++i)
            if (TrovaPunto(NumeroPunti, Punti, punti[i]) >= 0) suVertice = true;
        if (k % 2 != 0 || suVertice) continue;  // turn the chord
        int a = std::fabs(p2.x - p1.x) >= std::fabs(p2.y - p1.y) ? 1 : 2;
        OrdinaPunti(punti, k, a == 1 ? 0 : 1);
        if (asse) *asse = a;
        return k;
    }
    // Every direction meets a vertex: no usable chord.
    if (asse) *asse = 0;
    return 0;
}

int TZeRegionR::IntersezioniCorda(PuntoR p1, PuntoR p2, PuntoR* punti, int vertici) const {
    const int n = NumeroPunti;
    int k = 0;
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        const PuntoR& pi = Punti[i];
        const PuntoR& pj = Punti[j];
        if (vertici) {
            if (p2.Coincide(pi)) { punti[k++] = pi; continue; }
            if (p2.Coincide(pj)) { punti[k++] = pj; continue; }
            if (p1.Coincide(pi)) { punti[k++] = pi; continue; }
            if (p1.Coincide(pj)) { punti[k++] = pj; continue; }
        }
        PuntoR x;
        if (IntersecaSegmenti(p1, p2, pi, pj, x) == 3) {
            if (!vertici && (x.Coincide(pi) || x.Coincide(pj))) continue;
            punti[k++] = x;
        }
    }
    return k;
}

int TZeRegionR::IndiceAvvolgimento(PuntoR p) const {
    // Winding number by signed crossings of the upward ray from P.
    int w = 0;
    const int n = NumeroPunti;
    for (int i = 0; i < n; ++i) {
        const PuntoR& a = Punti[i];
        const PuntoR& b = Punti[(i + 1) % n];
        double lato = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        if (a.y <= p.y) {
            if (b.y > p.y && lato > 0) ++w;
        } else {
            if (b.y <= p.y && lato < 0) --w;
        }
    }
    return w;
}

// ---------------------------------------------------------------------------
// RettangoloR

RettangoloR::RettangoloR(PuntoR a, PuntoR b) { Imposta(a, b); }

RettangoloR::RettangoloR(double x1, double y1, double x2, double y2) { Imposta(PuntoR(x1, y1), PuntoR(x2, y2)); }

void RettangoloR::Imposta(PuntoR a, PuntoR b) {
    TopLeft = PuntoR(a.x < b.x ? a.x : b.x, a.y > b.y ? a.y : b.y);
    BottomRight = PuntoR(a.x > b.x ? a.x : b.x, a.y < b.y ? a.y : b.y);
    Sincronizza();
}

void RettangoloR::Trasla(PuntoR v) {
    TopLeft += v;
    BottomRight += v;
    Sincronizza();
}

void RettangoloR::Trasla(double dx, double dy) { Trasla(PuntoR(dx, dy)); }

void RettangoloR::Vertici(PuntoR v[4]) const {
    v[0] = AltoSinistra();
    v[1] = BassoSinistra();
    v[2] = BassoDestra();
    v[3] = AltoDestra();
    if (Rotazione == 0) return;
    const double a = Rotazione * std::numbers::pi / 180.0;
    const PuntoR o = v[0];
    for (int i = 1; i < 4; ++i) {
        PuntoR d = v[i] - o;
        double l = d.Modulo();
        double f = std::atan2(d.y, d.x);
        v[i] = o + PuntoR(l * std::cos(f + a), l * std::sin(f + a));
    }
}

bool RettangoloR::PuntoInterno(PuntoR p) const {
    if (Rotazione == 0) return Left <= p.x && p.x <= Right && Bottom <= p.y && p.y <= Top;
    PuntoR v[4];
    Vertici(v);
    TZeRegionR r(v, 4);
    return r.PuntoInterno(p, 1) != 0;
}

void RettangoloR::Disegna(TCanvas* canvas, double k) const {
    if (!canvas) return;
    if (Rotazione != 0) {
        PuntoR v[4];
        Vertici(v);
        TPoint t[4];
        for (int i = 0; i < 4; ++i) t[i] = v[i].ConvertiTPoint(k);
        canvas->Polygon(t, 4);
        return;
    }
    canvas->Rectangle(ArrotondaInt(Left * k, 1), ArrotondaInt(Top * k, 1), ArrotondaInt(Right * k, 1),
                      ArrotondaInt(Bottom * k, 1));
}

void RettangoloR::DisegnaDxf(Ze_Dxf dxf, double k, int vuoto) const {
    TBrushStyle stile = bsSolid;
    const bool cambia = vuoto && dxf.Brush;
    if (cambia) {
        stile = dxf.Brush->Style;
        dxf.Brush->Style = bsClear;
    }
    if (Rotazione != 0) {
        PuntoR v[4];
        Vertici(v);
        TPoint t[4];
        for (int i = 0; i < 4; ++i) t[i] = v[i].ConvertiTPoint(k);
        dxf.Poligono(t, 4);
    } else {
        dxf.Rettangolo(ArrotondaInt(Left * k, 1), ArrotondaInt(Top * k, 1), ArrotondaInt(Right * k, 1),
                       ArrotondaInt(Bottom * k, 1));
    }
    if (cambia) dxf.Brush->Style = stile;
}

void RettangoloR::Sincronizza() {
    Left = TopLeft.x;
    Top = TopLeft.y;
    Right = BottomRight.x;
    Bottom = BottomRight.y;
}
