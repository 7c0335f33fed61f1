/*
 * Works out the extents of the preview of a wall or sheet pile with its piles and anchors, then
 * draws it with reference arrows and dimensions. A StrutturaAnteprima built by Di gives both host
 * kinds one shape; CalcolaEstensioniStruttura writes extents, zoom window and optionally font
 * height into StatoAnteprima, and DisegnaAnteprimaStruttura reads that state back. The extents
 * must come first, because the arrow length is bounded by them. Measuring and drawing share the
 * same cutting and label helpers, so a change to one of these moves both together. Outlines are in
 * metres and become logical units, y up, when multiplied by ScalaDisegno.
 */
#include "U_anteprimamuro.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "U_muro.h"
#include "U_paratia.h"
#include "U_tirante.h"
#include "Ze_msg.h"
#include "Ze_utility2.h"

namespace {

// Below this length (metres) a child shows nothing.
constexpr double LunghezzaVisibile = 1.0;
// Shortest reference arrow, metres: its head (5 % of it) stays drawable.
constexpr double FrecciaMinima = 0.3;

// Rounds toward zero, so 2.7 gives 2 and -2.7 gives -2.
int Tronca(double v) { return static_cast<int>(std::trunc(v)); }

// Falls back to the position when the outline has k vertices or fewer, so callers may ask for a
// fixed vertex of an outline not yet built.
PuntoR Vertice(const cIntervento& i, int k) {
    return i.Sagoma.NumeroVertici() > k ? *i.Sagoma.Vertice(k) : i.Posizione;
}

// The pane font on the canvas, upright.
void FontPannello(TCanvas* c, const StatoAnteprima& a) {
    if (c) ImpostaFontCanvas(c, 0, &a.Font);
}

// The label of an anchor: its right end 1.1 label widths uphill of the cut,
// its bottom at the lowest point of the drawn part (logical units).
TPoint PuntoEtichetta(const cIntervento& ospite, const cPoligono& parte, double s, int larghezza) {
    // With vertex 0 at x = 2 m, scale 100 and a label 80 wide, the cut is at 300 and the right end
    // at 388; the text starts at 308, a tenth of its width clear of the cut.
    const double x = (Vertice(ospite, 0).x + LunghezzaVisibile) * s + 1.1 * larghezza;
    return TPoint(Tronca(x), Tronca(parte.PuntoMinimo().y * s));
}

// The stub's width dimension line, below the stub by 1.2 text heights.
int LineaQuotaPalo(const cIntervento& muro, TCanvas* c, double s) {
    // Vertex 4 at y = 0, scale 100 and a text height of 20 give -100 - 24 = -124. Without a canvas
    // the height is 0 and the line lies on the cut itself.
    const double yc = Vertice(muro, 4).y - LunghezzaVisibile;
    const int h = c ? c->TextHeight("M") : 0;
    return Tronca(yc * s - 1.2 * h);
}

// Bounding box that grows point by point. The vuoto flag makes the first point replace the initial
// zeros; otherwise the origin would be inside each box.
struct Riquadro {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool vuoto = true;
    void Aggiungi(double x, double y) {
        if (vuoto) {
            x0 = x1 = x;
            y0 = y1 = y;
            vuoto = false;
            return;
        }
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    void Aggiungi(const cPoligono& p, double s) {
        if (p.Vuoto()) return;
        const PuntoR a = p.PuntoMinimo(), b = p.PuntoMassimo();
        Aggiungi(a.x * s, a.y * s);
        Aggiungi(b.x * s, b.y * s);
    }
};

}  // namespace

// Borrows the wall's arrays without copying them, so the result must be rebuilt after a child is
// added or removed. A null array gives a count of 0, which lets the loops rely on the count alone.
StrutturaAnteprima StrutturaAnteprima::Di(cMuro& m) {
    StrutturaAnteprima s;
    s.Ospite = &m;
    s.Muro = true;
    s.Pali = m.Pali;
    s.NumeroPali = m.Pali ? m.NumeroPali : 0;
    s.Tiranti = m.Tiranti;
    s.NumeroTiranti = m.Tiranti ? m.NumeroTiranti : 0;
    return s;
}

StrutturaAnteprima StrutturaAnteprima::Di(cParatia& p) {
    StrutturaAnteprima s;
    s.Ospite = &p;
    s.Muro = false;
    s.Tiranti = p.Tiranti;
    s.NumeroTiranti = p.Tiranti ? p.NumeroTiranti : 0;
    return s;
}

// Keeps the top metre of a pile, measured down from the host's vertex 4. An empty result means
// there is nothing to show, and callers skip it.
cPoligono ParteVisibilePalo(const cIntervento& muro, const cParatia& palo) {
    if (palo.Sagoma.Vuoto()) return cPoligono();
    const double yc = Vertice(muro, 4).y - LunghezzaVisibile;
    // Left of a line running to +x: the half-plane y >= yc.
    return palo.Sagoma.TagliaConRetta(PuntoR(0.0, yc), PuntoR(1.0, yc));
}

cPoligono ParteVisibileTirante(const cIntervento& ospite, const cTirante& tirante) {
    if (tirante.Sagoma.Vuoto()) return cPoligono();
    const double xc = Vertice(ospite, 0).x + LunghezzaVisibile;
    // Left of a line running to +y: the half-plane x <= xc.
    return tirante.Sagoma.TagliaConRetta(PuntoR(xc, 0.0), PuntoR(xc, 1.0));
}

std::string EtichettaTirante(const cTirante& t) {
    return "L=" + TestoValoreUnita(t.Lunghezza, LUNG1, 2) + "; Lf=" + TestoValoreUnita(t.LunghezzaFondazione, LUNG1, 2) +
           " " + EtichettaUnita(LUNG1);
}

// The order matters: margins around the host, then the font height from that box, then the
// children, whose labels are measured with that font. The zoom window is reset last to the whole
// picture.
void CalcolaEstensioniStruttura(const StrutturaAnteprima& s, StatoAnteprima& a, TCanvas* metrica, bool impostaFont) {
    const double k = a.ScalaDisegno;
    const cPoligono& g = s.Ospite->Sagoma;
    PuntoR mn = s.Ospite->Posizione, mx = s.Ospite->Posizione;
    if (!g.Vuoto()) {
        mn = g.PuntoMinimo();
        mx = g.PuntoMassimo();
    }
    // Margins in logical units. Anchors give a wall 75 on the left and 225 on the right, and a
    // sheet pile 375 on the right; piles give a wall 125 below and 75 above.
    const double h = s.NumeroTiranti > 0 ? 150.0 : 0.0;
    int* e = a.EstensioniAnteprima;
    if (s.Muro) {
        const double v = s.NumeroPali > 0 ? 100.0 : 0.0;
        e[0] = Tronca(mn.x * k - 0.5 * h);
        e[1] = Tronca(mn.y * k - 25.0 - v);
        e[2] = Tronca(mx.x * k + 1.5 * h);
        e[3] = Tronca(mx.y * k + 25.0 + 0.5 * v);
    } else {
        e[0] = Tronca(mn.x * k);
        e[1] = Tronca(mn.y * k);
        e[2] = Tronca(mx.x * k + 2.5 * h);
        e[3] = Tronca(mx.y * k);
    }
    // Integer division: a box 730 by 400 gives a height of 36. Labels that widen the box later do
    // not change it.
    if (impostaFont) a.Font.Height = std::max(e[2] - e[0], e[3] - e[1]) / 20;

    // Every child the picture shows lies inside.
    Riquadro r;
    for (int i = 0; s.Muro && i < s.NumeroPali; ++i) r.Aggiungi(ParteVisibilePalo(*s.Ospite, *s.Pali[i]), k);
    if (metrica) FontPannello(metrica, a);
    for (int i = 0; i < s.NumeroTiranti; ++i) {
        const cPoligono parte = ParteVisibileTirante(*s.Ospite, *s.Tiranti[i]);
        if (parte.Vuoto()) continue;
        r.Aggiungi(parte, k);
        // Without a measuring canvas the label counts as a single point.
        const TSize t = metrica ? metrica->TextExtent(EtichettaTirante(*s.Tiranti[i])) : TSize();
        const TPoint p = PuntoEtichetta(*s.Ospite, parte, k, t.cx);
        r.Aggiungi(p.x - t.cx, p.y);
        r.Aggiungi(p.x, p.y + t.cy);
    }
    if (!r.vuoto) {
        // Rounds outward, since a plain cast would pull a negative minimum inward: -130.4 must
        // become -131, not -130.
        e[0] = std::min(e[0], static_cast<int>(std::floor(r.x0)));
        e[1] = std::min(e[1], static_cast<int>(std::floor(r.y0)));
        e[2] = std::max(e[2], static_cast<int>(std::ceil(r.x1)));
        e[3] = std::max(e[3], static_cast<int>(std::ceil(r.y1)));
    }
    a.FinestraAnteprima[0] = e[2] - e[0];
    a.FinestraAnteprima[1] = e[3] - e[1];
}

// Length in metres; the extents are logical units, hence the division by k. For a wall with vertex
// 0 at x = 2, vertex 1 at 1.5, a right extent of 500 and scale 100, the first two bounds are 3 and
// 1.
double LunghezzaFrecceRiferimento(const StrutturaAnteprima& s, const StatoAnteprima& a) {
    const double k = a.ScalaDisegno;
    const PuntoR p0 = Vertice(*s.Ospite, 0);
    const double x1 = Vertice(*s.Ospite, 1).x;
    const int* e = a.EstensioniAnteprima;
    double L;
    if (s.Muro)
        L = std::min({std::fabs(p0.x - e[2] / k), 2.0 * std::fabs(p0.x - x1), std::fabs(p0.y - e[3] / k)});
    else
        L = std::min(2.0 * std::fabs(p0.x - x1), std::fabs(p0.y - e[1] / k));
    // The minimum wins over the bounds above, so on a very small outline the arrow may pass them.
    return std::max(L, FrecciaMinima);
}

void DisegnaAnteprimaStruttura(const StrutturaAnteprima& s, const StatoAnteprima& a, Ze_Dxf& dxf) {
    cIntervento& o = *s.Ospite;
    const double k = a.ScalaDisegno;
    TCanvas* c = dxf.Canvas;
    if (!s.HaFigli()) {
        o.Disegna(dxf, k, 0);
        QuoteAnteprimaStruttura(s, a, dxf);
        return;
    }
    {
        // Filled with its colour whatever its state, with the current pen.
        ScegliPennello(&dxf, o.Colore, bsSolid, 1);
        o.Sagoma.Disegna(dxf, k, PuntoR(0.0, 0.0));
        if (c) c->SetBkMode(TRANSPARENT);
        if (s.Muro) {
            FontPannello(c, a);
            // One height for all stubs, so their dimensions line up. It measures text, so the font
            // has to be on the canvas already.
            const int yq = LineaQuotaPalo(o, c, k);
            for (int i = 0; i < s.NumeroPali; ++i) {
                const cPoligono parte = ParteVisibilePalo(o, *s.Pali[i]);
                if (parte.Vuoto()) continue;
                parte.Disegna(dxf, k, PuntoR(0.0, 0.0));
                const PuntoR estremi[2] = {parte.PuntoMinimo() * k, parte.PuntoMassimo() * k};
                DisegnaQuota(dxf, estremi, 2, 1, yq, LUNG1, 2, &a.Font, PuntoR(0.0, 0.0), 1, 1.0, 0);
                if (c) c->SetBkMode(TRANSPARENT);
            }
        }
        FontPannello(c, a);
        // Matches PuntoEtichetta, which returns the right end and the bottom of the text.
        if (c) c->SetTextAlign(TA_RIGHT | TA_BOTTOM);
        for (int i = 0; i < s.NumeroTiranti; ++i) {
            const cPoligono parte = ParteVisibileTirante(o, *s.Tiranti[i]);
            if (parte.Vuoto()) continue;
            parte.Disegna(dxf, k, PuntoR(0.0, 0.0));
            const std::string testo = EtichettaTirante(*s.Tiranti[i]);
            const TPoint p = PuntoEtichetta(o, parte, k, c ? c->TextWidth(testo) : 0);
            dxf.Testo(p.x, p.y, testo);
        }
        RipristinaPennaPennello(&dxf, 1, 0);
    }
    QuoteAnteprimaStruttura(s, a, dxf);
}

void QuoteAnteprimaStruttura(const StrutturaAnteprima& s, const StatoAnteprima& a, Ze_Dxf& dxf) {
    const cIntervento& o = *s.Ospite;
    const cPoligono& g = o.Sagoma;
    // The arrows need vertices 0 and 1.
    if (g.NumeroVertici() < 2) return;
    const double k = a.ScalaDisegno;
    TCanvas* c = dxf.Canvas;

    // The axes of the position inputs: abscissa to the right, depth down;
    // the heads filled red too.
    const double L = LunghezzaFrecceRiferimento(s, a);
    const PuntoR p0 = *g.Vertice(0);
    ScegliPenna(&dxf, RGB(255, 0, 0), psSolid, 1.0, 1);
    ScegliPennello(&dxf, RGB(255, 0, 0), bsSolid, 1);
    // Arrow points stay in metres and take the scale k, while the dimension points below are
    // already multiplied by k and go with scale 1.0; mixing the two would scale twice or not at
    // all.
    dxf.Freccia(p0, p0 + PuntoR(L, 0.0), 1, k, 0, 1);
    dxf.Freccia(p0, p0 - PuntoR(0.0, L), 1, k, 0, 1);
    RipristinaPennaPennello(&dxf, 1, 0);

    ScegliPenna(&dxf, clBlack, psSolid, 1.0, 0);
    if (c) c->SetBkMode(TRANSPARENT);
    const int n = g.NumeroVertici();
    std::vector<PuntoR> punti(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) punti[static_cast<size_t>(i)] = *g.Vertice(i) * k;
    const PuntoR mn = g.PuntoMinimo(), mx = g.PuntoMassimo();
    const PuntoR zero(0.0, 0.0);
    DisegnaQuota(dxf, punti.data(), n, 0, Tronca(mn.x * k - 15.0), LUNG1, 2, &a.Font, zero, 1, 1.0, 0);
    FontPannello(c, a);
    if (s.Muro) {
        const TSize t = c ? c->TextExtent("MMM") : TSize();
        const double scarto = 1.1 * std::max(t.cx, t.cy);
        // With piles the width chain goes above the wall, because the stubs and their dimension
        // line take the space below. A sample of 60 by 20 gives a gap of 66.
        const int y = s.NumeroPali > 0 ? Tronca(mx.y * k + scarto) : Tronca(mn.y * k - scarto);
        DisegnaQuota(dxf, punti.data(), n, 1, y, LUNG1, 2, &a.Font, zero, 1, 1.0, 0);
    } else if (n > 5) {
        // Only the pile's diameter across: no chain of the whole outline.
        const PuntoR v4 = *g.Vertice(4), v5 = *g.Vertice(5);
        // The gap follows the text that will be written, so a longer diameter figure pushes the
        // line further down.
        const TSize t = c ? c->TextExtent(TestoValoreUnita(std::fabs(v5.x - v4.x), LUNG1, 2)) : TSize();
        const double scarto = 1.2 * std::max(t.cx, t.cy);
        const PuntoR palo[2] = {v4 * k, v5 * k};
        DisegnaQuota(dxf, palo, 2, 1, Tronca(mn.y * k - scarto), LUNG1, 2, &a.Font, zero, 1, 1.0, 0);
    }
    RipristinaPennaPennello(&dxf, 0, 1);
}
