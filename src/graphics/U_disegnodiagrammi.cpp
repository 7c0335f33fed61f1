/*
 * Draws the result views of a slope analysis: the factor-of-safety curve, the shifted water
 * tables, the curves by position under a surface, the bands of slice stresses and forces, and the
 * accelerograms with their displacements. Results, options and scale come from globals, and the
 * geometry is in metres, multiplied by ScalaDisegno when it reaches the drawing. For the slice
 * bands, the availability test comes first, then the ranges and scales are computed into
 * IntervalliDiagrammi, and the painter reads them back. Several painters leave the boxes they drew
 * in globals, and AccelerogrammaInPunto answers the pointer from those of the accelerogram view,
 * so its result reflects the last paint.
 */
#include "U_disegnodiagrammi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>

#include "Dati.h"
#include "U_carico.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
#include "U_intervento.h"
#include "U_pendio.h"
#include "U_diagrammafs.h"
#include "Ze_lingua.h"
#include "U_parametri.h"
#include "U_strisce.h"
#include "U_tabellerisultati.h"
#include "U_accelerogrammavorn.h"
#include "U_spostamento.h"
#include "U_ricalcolo.h"
#include "Ze_help.h"
#include "Ze_msg.h"
#include "Ze_utility.h"
#include "Ze_utility2.h"

// Entry 0 styles the diagram of type 1, entry 1 that of every other type.
StileDiagramma StiliDiagrammaFS[2];

namespace {

// Owns the last sensitivity diagram built. It stays null until a curve has passed the checks of
// DisegnaDiagrammaSensitivita, and each later build destroys the previous object.
std::unique_ptr<cDiagramma> diagramma;

// The format must hold exactly one conversion for a double. Text beyond 63 characters is cut by
// snprintf, not overrun.
std::string Formato(const char* f, double v) {
    char b[64];
    std::snprintf(b, sizeof b, f, v);
    return b;
}

}  // namespace

// The caller does not own the pointer and must not keep it across a new drawing of the sensitivity
// diagram, which replaces the object. It can be null.
cDiagramma* DiagrammaVista() { return diagramma.get(); }

// Builds a new diagram from the global curve, gives it fonts, titles and decimals according to the
// type, adds the method's name and the marked points, and draws it last, once it is complete. An
// early return leaves the previous diagram in place for DiagrammaVista.
void DisegnaDiagrammaSensitivita(StatoGrafica& stato, Ze_Dxf* dxf) {
    const LPointR& curva = DiagrammaFS.curva;
    if (!dxf || curva.count < 2 || !curva.points) return;
    // Only the maxima are sought, because the box starts at the origin: a curve from 0.8 to 2.0
    // still gets an axis from 0 to 2.0.
    PuntoR M(-1e300, -1e300);
    for (int i = 0; i < curva.count; ++i) {
        M.x = std::max(M.x, curva.points[i].x);
        M.y = std::max(M.y, curva.points[i].y);
    }
    // A box with no width or height has no scale.
    if (!(M.x > 0.0) || !(M.y > 0.0)) return;
    const LimitiDisegnoRisultati& e = LimitiDisegno;
    const int tipo = TipoDiagrammaFS;
    // The scales fit the box to the drawing limits: with 400 units between left and right and a
    // highest abscissa of 2.0, the horizontal scale is 200 units for each unit of x.
    diagramma = std::make_unique<cDiagramma>(PuntoR(0, 0), M, (e.Destra - e.Sinistra) / M.x, (e.Alto - e.Basso) / M.y,
                                             StiliDiagrammaFS[tipo == 1 ? 0 : 1]);
    cDiagramma& d = *diagramma;
    d.ImpostaFont(&stato.FontVista[0], &stato.FontVista[1]);
    d.ImpostaCurva(curva.points, curva.count, 1);
    const PuntoR titolo((e.Sinistra + e.Destra) / 2.0, e.Alto);
    // Type 4 plots against a position and type 1 against a force. Any other type falls to the last
    // branch and is titled as a strength reduction.
    if (tipo == 4) {
        // The abscissa of a position is a length.
        d.ImpostaTitoliAssi(Testo("Posizizione Intervento", "Position of the structure"), "Fs", LUNG1, UDIM);
        d.ImpostaTitolo(titolo, Testo("Diagramma Posizione Intervento/Fattore di sicurezza",
                                       "Diagram position of the structure/Factor of safety"));
        d.ImpostaDecimali(3, 3);
    } else if (tipo == 1) {
        d.ImpostaTitoliAssi(Testo("Forza da valle (Ea)", "Force from downhill (Ea)"), "Fs", FORZA1, UDIM);
        d.ImpostaTitolo(titolo, Testo("Diagramma Forza da Valle/Fattore di sicurezza",
                                       "Diagram force from downhill/Factor of safety"));
        d.ImpostaDecimali(0, 3);
    } else {
        d.ImpostaTitoliAssi(Testo("Fattore riduzione parametri", "Strength reduction factor"), "Fs", UDIM, UDIM);
        d.ImpostaTitolo(titolo, Testo("Diagramma Riduzione Parametri/Fattore di sicurezza",
                                       "Diagram strength reduction/Factor of safety"));
        d.ImpostaDecimali(3, 3);
    }
    const int metodo = OpzioniAnalisi.MetodoCorrente;
    const std::string testo =
        std::string(Testo("Metodo: ", "Method: ")) + NomeMetodoTabella(metodo);
    double larghezza = 0.0;
    if (dxf->Canvas) {
        ImpostaFontCanvas(dxf->Canvas, 0, &stato.FontVista[0]);
        larghezza = dxf->Canvas->TextExtent(testo).cx;
    }
    // The anchor stands one and a half text widths in from the right limit, so the text keeps
    // clear of the edge. Without a canvas the width is 0 and the anchor is the limit itself.
    d.AggiungiTesto(PuntoR(e.Destra - 1.5 * larghezza, e.Alto), testo, 0.0, -1);
    for (const int k : {DiagrammaFS.indiceMarcato1, DiagrammaFS.indiceMarcato2}) {
        // A marked index outside the curve, such as -1, simply gets no label.
        if (k < 0 || k >= curva.count) continue;
        d.AggiungiEtichetta(k, Formato("%.2f", curva.points[k].x), Formato("%.3f", curva.points[k].y), nullptr);
    }
    d.Disegna(dxf);
}

// Draws the current surface with its slices when there is one, then the water tables as blue
// lines, and finally their labels, in an order that decides which ones survive when room is short.
void DisegnaSuperficiFalda(StatoGrafica& stato, Ze_Dxf* dxf) {
    if (!dxf) return;
    const int i = SuperficieCorrente;
    const bool superficie = SuperficiAnalizzate && i >= 0 && i < IntestazioneRisultati.NumeroSuperfici;
    if (superficie) {
        DisegnaStrisceSuperficie(stato, dxf, i);
        DisegnaQuoteSuperficie(SuperficiAnalizzate[i], dxf, &stato.FontVista[0]);
    }
    const double s = ScalaDisegno;
    ScegliPenna(dxf, clBlue, psSolid, 0, 1);
    if (dxf->Canvas) {
        TFont f = stato.FontVista[0];
        f.Orientation = 0;
        ImpostaFontCanvas(dxf->Canvas, 0, &f);
        dxf->Canvas->SetBkMode(TRANSPARENT);
    }
    const cDIAGRAMMA_FS& d = DiagrammaFS;
    // Both the outlines and the curve's points are read with the same index, so the shorter of the
    // two sets the limit. With no outlines, n is 0 and the loops below do nothing.
    const int n = d.posizioni ? std::min(d.numeroPosizioni, d.curva.count) : 0;
    for (int k = 0; k < n; ++k) {
        const cPolilinea& l = d.posizioni[k];
        if (l.NumeroVertici() > 0) dxf->PolilineaR(l.Vertici(), l.NumeroVertici() - 1, s);
    }
    // Each water table's shift at the surface's downstream end, its factor
    // at the upstream end (the ends of the table without a surface), on the
    // line where it runs under the text: the labels that find no room are
    // left out, the current table's and the lowest's first, then those
    // halfway between the ones labelled.
    RegistroTesti* registro = dxf->Testi;
    const RegistroTesti::Modo modo = registro ? registro->ModoTesti : RegistroTesti::MOBILE;
    // The registry belongs to the drawing and is shared with other painters, so its mode is saved
    // above and put back after the labels.
    if (registro) registro->ModoTesti = RegistroTesti::DIRADATO;
    std::vector<int> ordine;
    if (n > 0) ordine.push_back(0);
    if (n > 1) ordine.push_back(n - 1);
    // Halves the intervals breadth first. With 9 tables the order is 0, 8, then 4, then 2, 6, then
    // 1, 3, 5, 7, so whatever number of labels fits, they are spread over the range. An interval
    // with no index between its ends is dropped, which also covers n = 0, where it starts as (0,
    // -1).
    for (std::deque<std::pair<int, int>> tratti{{0, n - 1}}; !tratti.empty(); tratti.pop_front()) {
        const auto [a, b] = tratti.front();
        if (b - a < 2) continue;
        const int m = (a + b) / 2;
        ordine.push_back(m);
        tratti.emplace_back(a, m);
        tratti.emplace_back(m, b);
    }
    // A quarter of a text line, in drawing units. It is divided by s where it is combined with
    // abscissae in metres.
    const double scarto = dxf->Canvas ? dxf->Canvas->TextExtent("M").cy / 4.0 : 0.0;
    for (const int k : ordine) {
        const cPolilinea& l = d.posizioni[k];
        if (l.NumeroVertici() == 0) continue;
        // Without a surface each table is labelled at its own extremes, so the labels may then
        // start at different abscissae.
        const double xv = superficie ? SuperficiAnalizzate[i].estremoIniziale.x : l.PuntoMinimo().x;
        const double xm = superficie ? SuperficiAnalizzate[i].estremoFinale.x : l.PuntoMassimo().x;
        for (const bool valle : {true, false}) {
            const std::string t = valle ? "dy = " + TestoValoreUnita(d.curva.points[k].x, LUNG1, 2) + " " + NomeUnita(LUNG1)
                                        : "Fs = " + TestoFattore(d.curva.points[k].y, 3);
            // Canvas widths are in drawing units; dividing by the scale gives metres, the unit
            // QuotaIn is asked in below.
            const double w = dxf->Canvas ? dxf->Canvas->TextExtent(t).cx / s : 0.0;
            // The text's span, a little off the end.
            const double x0 = valle ? xv - scarto / s - w : xm + scarto / s, x1 = x0 + w;
            double y = -1e300;
            // Takes the highest of nine evenly spaced elevations along the text's span, so that on
            // a sloping table the text rests on the higher part and does not cut the line.
            for (int j = 0; j <= 8; ++j) y = std::max(y, l.QuotaIn(x0 + (x1 - x0) * j / 8.0));
            if (dxf->Canvas) dxf->Canvas->SetTextAlign(TA_LEFT | TA_BOTTOM);
            // The gap is added after scaling, so it keeps its size on the drawing at any zoom.
            dxf->TestoR(PuntoR(x0 * s, y * s + scarto), t);
        }
    }
    if (registro) registro->ModoTesti = modo;
    RipristinaPennaPennello(dxf, 0, 1);
    ScegliPenna(dxf, clBlack, psSolid, dxf->SpessorePenna, 0);
}

// Paints the background of the positions diagram between the lower left corner a and the upper
// right corner b: grey fill, white grid, then the black outline, last so that the grid cannot
// cover it.
void DisegnaRiquadroDiagramma(Ze_Dxf* dxf, PuntoR a, PuntoR b) {
    const double s = ScalaDisegno;
    ScegliPennello(dxf, static_cast<TColor>(0xE6E6E6), bsSolid, 1);
    ScegliPenna(dxf, static_cast<TColor>(0xE6E6E6), psSolid, dxf->SpessorePenna, 1);
    dxf->RettangoloR(a, b, s);
    ScegliPenna(dxf, clWhite, psSolid, dxf->SpessorePenna, 0);
    // Ten steps over the height, but never closer than 1 m: a height of 25 gives lines every 2.5,
    // while a height of 4 gives a step of 1 and three inner lines.
    const double passo = std::max((b.y - a.y) / 10.0, 1.0);
    const int n = ArrotondaInt((b.y - a.y) / passo);
    for (int k = 1; k < n; ++k) dxf->LineaR(PuntoR(a.x, a.y + k * passo), PuntoR(b.x, a.y + k * passo), s);
    const cDIAGRAMMA_FS& d = DiagrammaFS;
    if (d.numeroPosizioni > 0 && d.posizioni) {
        const cPolilinea& l = d.posizioni[0];
        // The vertical lines follow the inner vertices of the first position curve, so the grid
        // marks the positions actually computed. The first and last vertices get none.
        for (int k = 1; k + 1 < l.NumeroVertici(); ++k)
            dxf->LineaR(PuntoR(l.Vertice(k).x, a.y), PuntoR(l.Vertice(k).x, b.y), s);
    }
    RipristinaPennaPennello(dxf, 1, 1);
    ScegliPenna(dxf, clBlack, psSolid, dxf->SpessorePenna, 1);
    // The brush must be clear here, or the outline's rectangle would paint over the grid.
    ScegliPennello(dxf, clWhite, bsClear, 1);
    dxf->RettangoloR(a, b, s);
    RipristinaPennaPennello(dxf, 1, 1);
}

// Box, base factor and vertical scale of the last positions diagram, enough to turn a point of it
// back into a factor. The values count only while Valido is true.
RiquadroDiagrammaPosizioni RiquadroPosizioni;

// Plots the factor against the position in a box under surface i, as wide as the surface, one
// curve for each force. The box's bottom stands for the surface's own factor F and its top for the
// highest factor H of the curves.
void DisegnaDiagrammaPosizioni(StatoGrafica& stato, Ze_Dxf* dxf, int i) {
    // Reset before any check, so that an early return leaves no valid box from an earlier paint.
    RiquadroPosizioni = RiquadroDiagrammaPosizioni();
    const cDIAGRAMMA_FS& d = DiagrammaFS;
    if (!dxf || d.numeroPosizioni <= 0 || !d.posizioni || !SuperficiAnalizzate || i < 0 ||
        i >= IntestazioneRisultati.NumeroSuperfici)
        return;
    const CerchioCritico& c = SuperficiAnalizzate[i];
    const int metodo = OpzioniAnalisi.MetodoCorrente;
    // The surface's factor; when the surface is not computed by the current
    // method, the one the curve found for the model as it stands.
    double F = FSSuperficie(c, metodo);
    // States 1 and 10 are the ones accepted as computed, as in DiagrammiDisponibili. The value
    // 1e20 stands for no factor and is stopped by the 1e19 test below.
    if (metodo < 0 || metodo >= NUMERO_METODI || (c.stato[metodo] != 1 && c.stato[metodo] != 10))
        F = d.fsRiferimento > 0.0 ? d.fsRiferimento : 1e20;
    double H = -1e300;
    for (int k = 0; k < d.numeroPosizioni; ++k)
        for (int j = 0; j < d.posizioni[k].NumeroVertici(); ++j) H = std::max(H, d.posizioni[k].Vertice(j).y);
    // With the highest factor equal to the surface's (or no factor at all)
    // the vertical scale is undefined.
    if (!(F < 1e19) || !(std::fabs(H - F) > 1e-12)) return;
    const double base = QuotaMinimaStrisce();
    // The box's top lies 1 m under the lowest slice, or under the lower end of the surface when no
    // slice gives an elevation.
    const double cima = (base < 1e19 ? base : std::min(c.estremoIniziale.y, c.estremoFinale.y)) - 1.0;
    const double h = std::max(10.0, IngombroSuperficie(c).x / 2.0);
    const PuntoR A(c.estremoIniziale.x, cima - h), B(c.estremoFinale.x, cima);
    // Metres for each unit of factor. With F = 1.2, H = 1.7 and h = 10 the scale is 20, so a
    // factor of 1.45 is drawn 5 m above the bottom, halfway up.
    const double f = h / (H - F);
    const double fondo = A.y;
    auto Y = [&](double v) { return (v - F) * f + fondo; };
    RiquadroPosizioni.Valido = true;
    RiquadroPosizioni.A = A;
    RiquadroPosizioni.B = B;
    RiquadroPosizioni.F = F;
    RiquadroPosizioni.Fattore = f;
    DisegnaRiquadroDiagramma(dxf, A, B);
    const double s = ScalaDisegno;
    ScegliPenna(dxf, clBlue, psSolid, dxf->SpessorePenna, 1);
    double dm = 0.0;
    if (dxf->Canvas) {
        ImpostaFontCanvas(dxf->Canvas, 0, &stato.FontVista[0]);
        dxf->Canvas->SetBkMode(TRANSPARENT);
        dxf->Canvas->SetTextAlign(TA_LEFT | TA_BOTTOM);
        dm = dxf->Canvas->TextExtent("M").cy / 2.0 / s;
    }
    for (int k = 0; k < d.numeroPosizioni; ++k) {
        const cPolilinea& l = d.posizioni[k];
        const int n = l.NumeroVertici();
        if (n == 0) continue;
        std::vector<PuntoR> p(n);
        for (int j = 0; j < n; ++j) p[j] = PuntoR(l.Vertice(j).x, Y(l.Vertice(j).y));
        ScegliPenna(dxf, clBlue, psSolid, dxf->SpessorePenna, 0);
        dxf->PolilineaR(p.data(), n - 1, s);
        ScegliPenna(dxf, clGray, psSolid, dxf->SpessorePenna, 0);
        // A leader runs from the curve's first point to 2 m on its left, at a height that grows by
        // 1 m with k, so that the force labels stack up and do not pile on one another where the
        // curves start close together.
        dxf->LineaR(p[0], PuntoR(p[0].x - 2.0, fondo + k), s);
        if (k < d.curva.count) {
            const std::string t = TestoValoreUnita(d.curva.points[k].x, FORZA1, 0);
            const double w = dxf->Canvas ? dxf->Canvas->TextExtent(t).cx / s : 0.0;
            // The text's width is taken off, so that the label ends where the leader does.
            dxf->TestoR(PuntoR((p[0].x - 2.0 - w) * s, (fondo + k + dm / 2.0) * s), t);
        }
    }
    RipristinaPennaPennello(dxf, 0, 1);
    const double richiesto = FattoreResistenzaSuperficie(OpzioniAnalisi, c.sisma, c.caso);
    // Draws a horizontal line across the box at factor v, with its text just outside the right
    // side.
    auto linea = [&](double v, TColor colore, const std::string& t) {
        ScegliPenna(dxf, colore, psSolid, dxf->SpessorePenna, 1);
        dxf->LineaR(PuntoR(A.x, Y(v)), PuntoR(B.x, Y(v)), s);
        dxf->TestoR(PuntoR(B.x * s, (Y(v) + dm) * s), t);
        RipristinaPennaPennello(dxf, 0, 1);
    };
    // The limits 1.0 and the required factor are drawn only strictly inside the range. With F =
    // 0.9 and H = 1.15 the line at 1.0 appears, while a required 1.3 would fall outside the box
    // and is left out.
    if (F < 1.0 && 1.0 < H) linea(1.0, clRed, " 1.0");
    if (F < richiesto && richiesto < H) linea(richiesto, clGreen, " " + TestoValoreUnita(richiesto, UDIM, 2));
    dxf->TestoR(PuntoR(B.x * s, (fondo + dm) * s), TestoValoreUnita(F, UDIM, 3));
    dxf->TestoR(PuntoR(B.x * s, (cima + dm) * s), TestoValoreUnita(H, UDIM, 3));
}

// ---------------------------------------------------------------------------
// Slice-detail diagrams.

RecordIntervalliDiagrammi IntervalliDiagrammi;
// Vertical extent, in metres, of the bands on the last paint.
IntervalloBandeDiagrammi BandeDiagrammi;

// Quantity k of a slice: 0 and 1 are the normal and tangential stresses on the base, 2 the side
// thrust, and any other k the side shear. The side (0 left, otherwise right) matters only for the
// forces. Stresses are force over base length, for example 120 over 1.5 gives 80, and a base
// without length gives 0 to avoid the division.
double ValoreDiagrammaStriscia(const cStriscia& s, int k, int lato) {
    const double l = s.LunghezzaBase;
    switch (k) {
        case 0:
            return l > 0.0 ? s.ForzaNormale / l : 0.0;
        case 1:
            return l > 0.0 ? s.ForzaTangenziale / l : 0.0;
        case 2:
            return lato == 0 ? s.SpintaSinistra : s.SpintaDestra;
        default:
            return lato == 0 ? s.TaglioSinistro : s.TaglioDestro;
    }
}

// Lowest elevation reached by the interventions between x1 and x2, which must be in increasing
// order. It returns 1e20 when nothing falls in the band, so the result can go straight into a
// minimum.
double QuotaMinimaInterventi(double x1, double x2) {
    double minimo = 1e20;
    const cPendio& p = Pendio;
    for (int i = 0; p.Interventi && i < p.NumeroInterventi; ++i) {
        const cIntervento* v = p.Interventi[i];
        if (!v) continue;
        const cPoligono& o = v->Sagoma;
        const int n = o.NumeroVertici();
        for (int k = 0; k < n; ++k) {
            // Each side of the outline cut to the band of abscissae.
            PuntoR a = *o.Vertice(k), b = *o.Vertice((k + 1) % n);
            if (a.x > b.x) std::swap(a, b);
            if (b.x < x1 || a.x > x2) continue;
            // Elevation along the side by linear interpolation. A vertical side has no slope to
            // divide by and gives its lower end. The side from (0, 10) to (10, 0) cut to the band
            // 4 to 6 gives 6 and 4, so its lowest point there is 4.
            auto y = [&](double x) { return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : std::min(a.y, b.y); };
            minimo = std::min({minimo, y(std::max(a.x, x1)), y(std::min(b.x, x2))});
        }
    }
    return minimo;
}

namespace {

// Each outline of the loads and works the views draw (metres): its vertices.
void PerOgniSagoma(const std::function<void(const PuntoR*, int)>& f) {
    const cPendio& p = Pendio;
    if (OpzioniGriglia.VisualizzaCarichi)
        for (int i = 0; p.Carichi && i < p.NumeroCarichi; ++i) {
            const std::vector<PuntoR> v = SagomaCarico(&p.Carichi[i], OpzioniGriglia.ScalaCarichiConcentrati,
                                                       OpzioniGriglia.ScalaCarichiDistribuiti);
            f(v.data(), static_cast<int>(v.size()));
        }
    if (OpzioniGriglia.VisualizzaInterventi)
        for (int i = 0; p.Interventi && i < p.NumeroInterventi; ++i)
            if (const cIntervento* v = p.Interventi[i]) f(v->Sagoma.Vertici(), v->Sagoma.NumeroVertici());
}

}  // namespace

// Enters the sides of the visible outlines in the text registry as segments, scaled by s like the
// drawing, so that they are known when labels are placed. The last vertex is joined to the first,
// and outlines with fewer than two vertices are passed over.
void PrendiSagome(RegistroTesti& registro, double s) {
    PerOgniSagoma([&](const PuntoR* v, int n) {
        for (int k = 0; n >= 2 && k < n; ++k) {
            const TPoint a = (v[k] * s).ConvertiTPoint(1.0), b = (v[(k + 1) % n] * s).ConvertiTPoint(1.0);
            registro.Segmento(a.x, a.y, b.x, b.y);
        }
    });
}

// Counterpart of QuotaMinimaInterventi for the top, but over the visible loads as well as the
// visible works. It returns -1e20 when none stands in the band, which leaves a maximum unchanged.
double QuotaMassimaSopra(double x1, double x2) {
    double massimo = -1e20;
    // The highest point of the outline's sides cut to the band.
    PerOgniSagoma([&](const PuntoR* v, int n) {
        for (int k = 0; k < n; ++k) {
            PuntoR a = v[k], b = v[(k + 1) % n];
            if (a.x > b.x) std::swap(a, b);
            if (b.x < x1 || a.x > x2) continue;
            // Here a vertical side gives its upper end, since the highest point is wanted.
            auto y = [&](double x) { return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : std::max(a.y, b.y); };
            massimo = std::max({massimo, y(std::max(a.x, x1)), y(std::min(b.x, x2))});
        }
    });
    return massimo;
}

// Finds the range of each quantity over the slices, the elevation under which the bands open, and
// a scale for each band. The work is done on a local record and published only at the end. Null
// slices are accepted and give zero ranges.
void CalcolaIntervalliDiagrammi(const CerchioCritico& rec, const cStriscia* strisce, int n) {
    RecordIntervalliDiagrammi r;
    double base = 1e20;
    for (int k = 0; k < 4; ++k) {
        // The ranges start inverted, so the first finite value sets both ends, and a range still
        // inverted after the loop means that no value was found.
        r.Minimo[k] = 1e300;
        r.Massimo[k] = -1e300;
    }
    for (int j = 0; strisce && j < n; ++j) {
        base = std::min(base, strisce[j].SpigoloInferioreSinistro().y);
        base = std::min(base, strisce[j].SpigoloInferioreDestro().y);
        for (int k = 0; k < 4; ++k)
            for (int lato = 0; lato < (k < 2 ? 1 : 2); ++lato) {
                const double v = ValoreDiagrammaStriscia(strisce[j], k, lato);
                // A single infinite or undefined value would otherwise spoil the scale of the
                // whole band.
                if (!std::isfinite(v)) continue;
                r.Minimo[k] = std::min(r.Minimo[k], v);
                r.Massimo[k] = std::max(r.Massimo[k], v);
            }
    }
    r.Riferimento = base < 1e19 ? base : std::min(rec.estremoIniziale.y, rec.estremoFinale.y);
    // The bands open under the interventions shown over the surface, so that
    // no structure or anchor is drawn across a diagram.
    if (OpzioniGriglia.VisualizzaInterventi)
        r.Riferimento = std::min(r.Riferimento, QuotaMinimaInterventi(std::min(rec.estremoIniziale.x, rec.estremoFinale.x) - 1.0,
                                                                   std::max(rec.estremoIniziale.x, rec.estremoFinale.x) + 1.0));
    // Every band has the same full height, a fifth of the surface's horizontal length, whatever
    // its quantity.
    const double altezza = std::fabs(rec.estremoFinale.x - rec.estremoIniziale.x) / 5.0;
    for (int k = 0; k < 4; ++k) {
        if (r.Minimo[k] > r.Massimo[k]) r.Minimo[k] = r.Massimo[k] = 0.0;
        // The range is widened to include zero, since the bars start from the zero line: -20 to 60
        // spans 80, and 30 to 60 spans 60. On a surface 40 m long the height is 8 m, so a span of
        // 80 gives a scale of 0.1.
        const double ampiezza = std::fabs(std::min(r.Minimo[k], 0.0)) + std::fabs(std::max(r.Massimo[k], 0.0));
        r.Fattore[k] = ampiezza > 0.0 ? altezza / ampiezza : 0.0;
    }
    IntervalliDiagrammi = r;
}

namespace {

// The surface is computed for the current method and its slices are current.
bool DiagrammiDisponibili(int i) {
    if (!SuperficiAnalizzate || i < 0 || i >= IntestazioneRisultati.NumeroSuperfici) return false;
    const int metodo = OpzioniAnalisi.MetodoCorrente;
    if (metodo < 0 || metodo >= NUMERO_METODI) return false;
    const int stato = SuperficiAnalizzate[i].stato[metodo];
    return (stato == 1 || stato == 10) && StrisceCorrenti && NumeroStrisceCorrenti > 0 && SuperficieStrisce == i;
}

// Sum of the heights of the bands drawn (each plus its 2 m gap).
double AltezzaBande(const RecordIntervalliDiagrammi& r) {
    double h = 0.0;
    for (int k = 0; k < 4; ++k) {
        // The painter skips nearly null bands with the same threshold. Change both together, or
        // the height reserved here no longer matches the bands drawn.
        if (std::fabs(r.Minimo[k]) < 0.001 && std::fabs(r.Massimo[k]) < 0.001) continue;
        h += (std::fabs(std::min(r.Minimo[k], 0.0)) + std::fabs(std::max(r.Massimo[k], 0.0))) * r.Fattore[k] + 2.0;
    }
    return h;
}

}  // namespace

// Works out the strip that the slice diagrams need under the section without painting them. The
// height uses the plain 2 m gaps, and DisegnaDiagrammiStrisce replaces it with one that allows for
// the text's height.
void AggiornaFasciaDiagrammi(StatoGrafica& stato, int i) {
    // Comes before the availability test, which reads the current slices and the index of the
    // surface they belong to.
    DisegnaStrisceSuperficie(stato, nullptr, i);
    if (!DiagrammiDisponibili(i)) {
        FasciaDiagrammi = FasciaDiagrammiStrisce();
        return;
    }
    CalcolaIntervalliDiagrammi(SuperficiAnalizzate[i], StrisceCorrenti, NumeroStrisceCorrenti);
    FasciaDiagrammi.Inizio = IntervalliDiagrammi.Riferimento;
    FasciaDiagrammi.Altezza = AltezzaBande(IntervalliDiagrammi);
}

// A thrust point outside the side is brought to the nearer end: the top when it lies above it,
// otherwise the base.
PuntoR PuntoSpintaLato::SulLato() const {
    if (Dentro()) return PuntoR(Base.x, Quota);
    return SottoCima < 0.0 ? Cima : Base;
}

// Places the thrust on one side of the slice. The slice stores the thrust's height over the base
// corner, so it is added to the base elevation: base 10, top 14 and height 1 give elevation 11, 1
// over the base and 3 under the top.
PuntoSpintaLato SpintaSulLato(const cStriscia& st, int lato) {
    PuntoSpintaLato p;
    p.Base = lato ? st.SpigoloInferioreDestro() : st.SpigoloInferioreSinistro();
    p.Cima = lato ? st.SpigoloSuperioreDestro() : st.SpigoloSuperioreSinistro();
    p.Quota = p.Base.y + (lato ? st.QuotaSpintaDestra : st.QuotaSpintaSinistra);
    // A small tolerance in proportion to the side's height, so that a thrust exactly at the base
    // or the top is not put outside by rounding.
    const double margine = 1e-9 * std::max(1.0, std::fabs(p.Cima.y - p.Base.y));
    p.SopraBase = p.Quota - p.Base.y + margine;
    p.SottoCima = p.Cima.y - p.Quota + margine;
    return p;
}

// Gives the ends p and q of the part of the thrust line inside the slice. When it returns false, p
// and q are left as they were.
bool TrattoLineaSpinta(const cStriscia& st, PuntoR& p, PuntoR& q) {
    const PuntoSpintaLato l = SpintaSulLato(st, 0), r = SpintaSulLato(st, 1);
    if (!l.Definito() || !r.Definito() || !(r.Base.x > l.Base.x)) return false;
    // Across the slice (t from 0 at its left side to 1 at its right) the
    // line's height over the base and its depth under the top change
    // linearly: the stretch where neither is negative, cut where the line
    // leaves through the base or the top.
    double t0 = 0.0, t1 = 1.0;
    // Narrows the interval t0 to t1 to where a linear quantity, f0 on the left and f1 on the
    // right, is not negative. With -1 and 3 the crossing is at -1 / -4 = 0.25 and becomes the
    // start; with 3 and -1 it is at 0.75 and becomes the end.
    auto entro = [&](double f0, double f1) {
        if (f0 < 0.0 && f1 < 0.0) return false;
        if (f0 < 0.0) t0 = std::max(t0, f0 / (f0 - f1));
        if (f1 < 0.0) t1 = std::min(t1, f0 / (f0 - f1));
        return true;
    };
    // The two conditions cut the same interval in turn. Each may leave a stretch while together
    // they leave none, hence the last test.
    if (!entro(l.SopraBase, r.SopraBase) || !entro(l.SottoCima, r.SottoCima) || !(t0 < t1)) return false;
    const PuntoR a(l.Base.x, l.Quota), b(r.Base.x, r.Quota);
    p = a + (b - a) * t0;
    q = a + (b - a) * t1;
    return true;
}

std::string TestoEstremoSuperficie(PuntoR p) {
    return "(" + TestoValoreUnita(p.x, LUNG1, 2) + "; " + TestoValoreUnita(p.y, LUNG1, 2) + ")";
}

// Writes the coordinates of the two ends of surface i and dimensions the horizontal and vertical
// distances between them.
void DisegnaQuoteEstremi(StatoGrafica& stato, Ze_Dxf* dxf, int i, int) {
    if (!dxf || !SuperficiAnalizzate || i < 0 || i >= IntestazioneRisultati.NumeroSuperfici) return;
    const CerchioCritico& c = SuperficiAnalizzate[i];
    const double s = ScalaDisegno;
    const PuntoR v = c.estremoIniziale, m = c.estremoFinale;
    const std::string tv = TestoEstremoSuperficie(v);
    double larghezza = 0.0;
    if (dxf->Canvas) {
        ImpostaFontCanvas(dxf->Canvas, 0, &stato.FontSuperfici);
        dxf->Canvas->SetBkMode(TRANSPARENT);
        dxf->Canvas->SetTextAlign(TA_BOTTOM | TA_RIGHT);
        larghezza = dxf->Canvas->TextExtent(tv).cx;
    }
    // The coordinates of the ends stand by them, moved off the profile and
    // the labels of the section when these take their spot.
    RegistroTesti* registro = dxf->Testi;
    const RegistroTesti::Modo modo = registro ? registro->ModoTesti : RegistroTesti::MOBILE;
    // Set only for the two coordinate labels; the dimensions below are drawn with the caller's
    // mode back in force.
    if (registro) registro->ModoTesti = RegistroTesti::MOBILE;
    dxf->TestoR(PuntoR(v.x * s, v.y * s), tv);
    if (dxf->Canvas) dxf->Canvas->SetTextAlign(TA_BOTTOM | TA_LEFT);
    dxf->TestoR(PuntoR(m.x * s, m.y * s), TestoEstremoSuperficie(m));
    if (registro) registro->ModoTesti = modo;
    // Drawn at the scale, measured in centimetres.
    const PuntoR orizzontali[2] = {PuntoR(v.x * s, v.y * s), PuntoR(m.x * s, m.y * s)};
    const PuntoR misure[2] = {PuntoR(v.x * 100, v.y * 100), PuntoR(m.x * 100, m.y * 100)};
    // Over the loads and works standing between the ends.
    const double sopra = std::max(m.y, QuotaMassimaSopra(std::min(v.x, m.x), std::max(v.x, m.x)));
    // The horizontal dimension line runs 2 m above the higher of the upstream end and the outlines
    // in view.
    DisegnaQuota(*dxf, orizzontali, 2, 1, (sopra + 2.0) * s, LUNG1, 2, &stato.FontSuperfici, PuntoR(0, 0), 1, 1.0, 0,
                 misure);
    const PuntoR verticali[2] = {PuntoR(m.x * s, m.y * s), PuntoR(v.x * s, v.y * s)};
    const PuntoR misureV[2] = {PuntoR(m.x * 100, m.y * 100), PuntoR(v.x * 100, v.y * 100)};
    // The vertical dimension line stands left of the downstream label, which extends leftwards
    // from its point, by the label's width and 1 m more.
    DisegnaQuota(*dxf, verticali, 2, 0, v.x * s - larghezza - 1.0 * s, LUNG1, 2, &stato.FontSuperfici, PuntoR(0, 0), 1,
                 1.0, 0, misureV);
}

// Paints up to four bands under surface i, one below the other, then the line of thrust over the
// slices. It recomputes the ranges first, so it does not depend on an earlier call of
// AggiornaFasciaDiagrammi.
void DisegnaDiagrammiStrisce(StatoGrafica& stato, Ze_Dxf* dxf, int i) {
    // A band of an earlier paint must not answer the pointer.
    BandeDiagrammi = IntervalloBandeDiagrammi();
    if (!dxf || !DiagrammiDisponibili(i)) return;
    const CerchioCritico& c = SuperficiAnalizzate[i];
    const int n = NumeroStrisceCorrenti;
    CalcolaIntervalliDiagrammi(c, StrisceCorrenti, n);
    const RecordIntervalliDiagrammi& r = IntervalliDiagrammi;
    const double s = ScalaDisegno;
    const double xv = c.estremoIniziale.x, xm = c.estremoFinale.x;
    double y0 = r.Riferimento - 2.0;
    DisegnaQuoteEstremi(stato, dxf, i, 0);
    ScegliPenna(dxf, clBlack, psSolid, 0, 1);
    ScegliPennello(dxf, clWhite, bsSolid, 1);
    struct Grandezza {
        const char* nome;
        TipoUnita unita;
        TColor barra, sfondo;
    };
    // The order must follow the index k of ValoreDiagrammaStriscia, because the same k picks the
    // name, the unit and the range.
    static const Grandezza grandezze[4] = {{"σ ", PRESS2, 0xD28000, 0xD2D2D2},
                                           {"τ ", PRESS2, 0xD28000, 0xD2D2D2},
                                           {"E ", FORZA1, 0x5AAAFF, 0xFFD26E},
                                           {"X ", FORZA1, 0x5AAAFF, 0xFFD26E}};
    // The values of a band stand beside it, its lowest at its top and its
    // highest at its bottom (under it where the band is lower than two
    // lines of them): the gap between two bands is a line and a half clear
    // at least, so that the values of one never read as another's.
    double riga = 0.0;
    if (dxf->Canvas) {
        ImpostaFontCanvas(dxf->Canvas, 0, &stato.FontSuperfici);
        riga = dxf->Canvas->TextExtent("0").cy / s;
    }
    const double intervallo = std::max(2.0, 2.5 * riga);
    double altezzaTotale = 0.0;
    for (int k = 0; k < 4; ++k) {
        const double a = r.Minimo[k], b = r.Massimo[k], t = r.Fattore[k];
        // A skipped band does not move y0, so the next one takes its place without a hole.
        if (std::fabs(a) < 0.001 && std::fabs(b) < 0.001) continue;
        const double ampiezza = std::fabs(std::min(a, 0.0)) + std::fabs(std::max(b, 0.0));
        // Elevation of the zero line. Positive values go downwards from it and negative ones
        // upwards: with y0 = 50, a range of -20 to 60 and a scale of 0.1, zero is at 48, the
        // bottom at 42, and the value -20 reaches the top at 50.
        const double yz = y0 - std::fabs(std::min(a * t, 0.0));
        const double fondo = y0 - ampiezza * t;
        const Grandezza& g = grandezze[k];
        ScegliPennello(dxf, g.sfondo, bsSolid, 0);
        ScegliPenna(dxf, g.sfondo, psSolid, 0, 0);
        dxf->RettangoloR(PuntoR(xv, y0), PuntoR(xm, fondo), s);
        BandeDiagrammi.Basso = std::min(BandeDiagrammi.Basso, fondo);
        BandeDiagrammi.Alto = std::max(BandeDiagrammi.Alto, y0);
        ScegliPenna(dxf, clBlack, psSolid, 0, 0);
        if (dxf->Canvas) {
            ImpostaFontCanvas(dxf->Canvas, 0, &stato.FontSuperfici);
            dxf->Canvas->SetBkMode(TRANSPARENT);
            dxf->Canvas->SetTextAlign(TA_RIGHT | TA_TOP);
        }
        dxf->TestoR(PuntoR(xv * s, y0 * s), g.nome);
        const bool dentro = ampiezza * t >= 2.2 * riga;
        for (const auto& [valore, y] : {std::pair<double, double>{a, y0}, std::pair<double, double>{b, fondo}}) {
            // In the display unit of its kind, with the unit.
            const std::string testo = TestoValoreUnita(valore, g.unita, 0) + " " + NomeUnita(g.unita);
            double w = 0.0, h = 0.0;
            if (dxf->Canvas) {
                const TSize e = dxf->Canvas->TextExtent(testo);
                w = e.cx;
                h = e.cy;
                // The exact comparison is sound because y is a copy of fondo for the highest
                // value.
                dxf->Canvas->SetTextAlign(TA_RIGHT | (y == fondo && dentro ? TA_BOTTOM : TA_TOP));
            }
            // The text is aligned on its right, so the anchor is moved by the text's width; it
            // then begins half a line beyond the band's right edge.
            dxf->TestoR(PuntoR(xm * s + w + h / 2.0, y * s), testo);
        }
        if (dxf->Canvas) dxf->Canvas->SetTextAlign(TA_RIGHT | TA_TOP);
        dxf->LineaR(PuntoR(xv, yz), PuntoR(xm, yz), s);
        ScegliPennello(dxf, g.barra, bsSolid, 0);
        for (int j = 0; j < n; ++j) {
            const cStriscia& st = StrisceCorrenti[j];
            const double x1 = st.SpigoloInferioreSinistro().x, x2 = st.SpigoloInferioreDestro().x;
            if (k < 2) {
                const double v = ValoreDiagrammaStriscia(st, k, 0);
                // A stress is constant along the base of its slice, hence a rectangle.
                dxf->RettangoloR(PuntoR(x1, yz), PuntoR(x2, yz - v * t), s);
            } else {
                // A force differs between the two sides, hence a trapezoid that joins the left
                // value to the right one.
                const PuntoR q[4] = {PuntoR(x1, yz), PuntoR(x1, yz - ValoreDiagrammaStriscia(st, k, 0) * t),
                                     PuntoR(x2, yz - ValoreDiagrammaStriscia(st, k, 1) * t), PuntoR(x2, yz)};
                dxf->PoligonoR(q, 4, s);
            }
        }
        altezzaTotale += ampiezza * t + intervallo;
        y0 = fondo - intervallo;
    }
    // The line of thrust, within its slices.
    ScegliPenna(dxf, clBlack, psDash, 0, 0);
    for (int j = 0; j < n; ++j) {
        PuntoR p, q;
        // Slices where the line is undefined or runs wholly outside are left blank, so the dashed
        // line can be interrupted.
        if (TrattoLineaSpinta(StrisceCorrenti[j], p, q)) dxf->LineaR(p, q, s);
    }
    if (dxf->Pen) dxf->Pen->Style = psSolid;
    RipristinaPennaPennello(dxf, 1, 1);
    // Records the strip actually used, with the real gaps, including the one after the last band.
    FasciaDiagrammi.Inizio = r.Riferimento;
    FasciaDiagrammi.Altezza = altezzaTotale;
}

// ---------------------------------------------------------------------------
// Accelerograms and displacements.

RiquadriAccelerogrammi RiquadriVistaAccelerogrammi;

// Draws the accelerograms in a column right of the section, each with its displacement, and a box
// above the section with the highest displacement and velocity. Without results, r is null and the
// values are written as zero.
void DisegnaVistaAccelerogrammi(StatoGrafica& stato, Ze_Dxf* dxf, double scala, const RisultatoSpostamenti* r) {
    if (!dxf) return;
    RiquadriAccelerogrammi& q = RiquadriVistaAccelerogrammi;
    const RecordEstensione& e = Estensione;
    const double D = 50.0 * std::max(e.Larghezza, e.Altezza);
    const int n = Accelerogrammi ? std::max(0, ContatoriLavoro.NumeroAccelerogrammi) : 0;
    const double kc = r ? r->AccelerazioneCritica : 0.0;
    // An accelerogram added after the results were computed has no entry in them and shows 0.
    auto spostamento = [&](int m) {
        const double u = r && r->Spostamenti && m < r->NumeroAccelerogrammi ? r->Spostamenti[m] : 0.0;
        return "U=" + TestoValoreUnita(u, LUNG1, 6) + " " + NomeUnita(LUNG1) + "  ";
    };
    // The frames stand right of the section, with room for the labels at
    // their left (the displacement, the critical acceleration).
    double x0 = 1.15 * e.Estremo.x * scala;
    if (dxf->Canvas) {
        ImpostaFontCanvas(dxf->Canvas, 0, &stato.FontVista[0]);
        // The critical coefficient is a fraction of gravity, so 9.807 turns it into m/s^2: 0.10
        // becomes 0.98.
        double w = std::max(dxf->Canvas->TextExtent(Formato("Ac=%.2f m/s^2", 9.807 * kc)).cx,
                            dxf->Canvas->TextExtent(Formato("kc=Ac/g=%.2f", kc)).cx);
        for (int m = 0; m < n; ++m) w = std::max<double>(w, dxf->Canvas->TextExtent(spostamento(m)).cx);
        // The larger offset wins: 15 percent beyond the section's right end, or the widest label
        // plus one line height.
        x0 = std::max(x0, e.Estremo.x * scala + w + dxf->Canvas->TextExtent("M").cy);
    }
    const PuntoR O(x0, LimitiDisegno.Alto);
    if (q.Ricostruisci) q.Cornici.clear();
    ScegliPenna(dxf, clBlack, psSolid, 0, 1);
    ScegliPennello(dxf, clWhite, bsSolid, 1);
    for (int m = 0; m < n; ++m) {
        // Each origin lies 0.3 D under the previous one, starting 0.3 D under the upper limit:
        // with D = 1000 they are 300, 600 and 900 lower.
        const PuntoR P = O - PuntoR(0.0, 0.3 * D * (m + 1));
        cPoligono cornice;
        DisegnaAccelerogramma(cornice, Accelerogrammi[m], *dxf, kc, P, D, D / 2.0, &stato.FontVista[1],
                              &stato.FontVista[0]);
        // A frame is stored even if it came back without vertices, so that its place in the list
        // stays equal to the accelerogram's index, which AccelerogrammaInPunto returns.
        if (q.Ricostruisci) q.Cornici.push_back(cornice);
        if (dxf->Canvas) {
            ImpostaFontCanvas(dxf->Canvas, 0, &stato.FontVista[0]);
            dxf->Canvas->SetBkMode(TRANSPARENT);
            dxf->Canvas->SetTextAlign(TA_BOTTOM | TA_RIGHT);
        }
        dxf->TestoR(P, spostamento(m));
    }
    ScegliPenna(dxf, clBlack, psSolid, 0, 0);
    const std::string titolo = "Umax=" + TestoValoreUnita(r ? r->UMassimo : 0.0, LUNG1, 6) + " " + NomeUnita(LUNG1) +
                               "  Vmax=" + TestoValoreUnita(r ? r->VMassimo : 0.0, UDIM, 6) + " m/s ";
    double w = 0.0, h = 0.0;
    if (dxf->Canvas) {
        ImpostaFontCanvas(dxf->Canvas, 0, &stato.FontVista[0]);
        const TSize t = dxf->Canvas->TextExtent(titolo);
        w = t.cx;
        h = t.cy;
    }
    const PuntoR A(scala * (e.Origine.x + e.Estremo.x) / 2.0, scala * e.Estremo.y);
    // The box is 1.6 text widths wide and three lines high. When it is not rebuilt, the title is
    // drawn in the box kept from before, wherever that stands.
    if (q.Ricostruisci) q.Titolo = RettangoloR(A + PuntoR(0.8 * w, 2.0 * h), A - PuntoR(0.8 * w, h));
    dxf->RettangoloR(PuntoR(q.Titolo.Left, q.Titolo.Top), PuntoR(q.Titolo.Right, q.Titolo.Bottom), 1.0);
    if (dxf->Canvas) dxf->Canvas->SetTextAlign(TA_CENTER | TA_BOTTOM);
    // Left plus 0.8 widths is the middle of the box as built, which suits the centred alignment.
    dxf->TestoR(PuntoR(q.Titolo.Left + 0.8 * w, q.Titolo.Bottom + h), titolo);
    RipristinaPennaPennello(dxf, 1, 1);
    // Cleared only after a full paint, so a call without a drawing leaves the rebuild still
    // pending.
    q.Ricostruisci = false;
}

// Returns the index of the first frame that holds the point, -2 for the title box and -1 for
// neither. The frames are tested first, so they win over the title where they overlap.
int AccelerogrammaInPunto(TPoint p) {
    const RiquadriAccelerogrammi& q = RiquadriVistaAccelerogrammi;
    const PuntoR r(p.x, p.y);
    for (size_t m = 0; m < q.Cornici.size(); ++m)
        if (q.Cornici[m].NumeroVertici() > 0 && q.Cornici[m].PuntoInterno(r)) return static_cast<int>(m);
    // Without a canvas the title box has no width, and this test keeps it from being hit.
    if (q.Titolo.Right > q.Titolo.Left && q.Titolo.PuntoInterno(r)) return -2;
    return -1;
}
