/*
 * Lays out and paints a line chart through TCanvas, and fills, labels and reads one chart at a
 * time through a shared helper. AreaDati gives the plotting rectangle and Intervallo the range and
 * step of an axis. Disegna and ValoriPunto both call these two, so the mouse read-out agrees with
 * what was painted as long as the data, titles and size stay the same. The helper works on the
 * chart of its last call. CaricaSerie puts the default titles and automatic axes back, so
 * ImpostaAsse and ImpostaTitoli have to come after the last CaricaSerie.
 */
#include "Graf_tchart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Holds a plain pointer to the last chart, so that chart must still exist when a method without a
// chart argument is called.
cGraf_Tchart GrafTchart;

namespace {

constexpr TColor COLORE_GRIGLIA = RGB(210, 210, 210);
// Limits the labels of an axis: the loop in DisegnaAsse scans this many times the label interval.
constexpr int MASSIMO_TACCHE = 200;

// Pixels of a font size in points at the screen's 96 dots per inch.
int Pixel(int punti) { return (std::max(punti, 1) * 96 + 36) / 72; }

// A round step (1, 2 or 5 times a power of ten) giving about eight labels.
double PassoTondo(double ampiezza) {
    // An empty, negative or non-finite range still gets a usable positive step, so callers can
    // divide by it.
    if (!(ampiezza > 0.0) || !std::isfinite(ampiezza)) return 1.0;
    const double grezzo = ampiezza / 8.0;
    const double ordine = std::pow(10.0, std::floor(std::log10(grezzo)));
    const double f = grezzo / ordine;
    // The raw step is rounded up, so the range never holds more than about eight steps. A range of
    // 100 gives 12.5, split into 10 and 1.25, and so a step of 20.
    return (f <= 1.0 ? 1.0 : f <= 2.0 ? 2.0 : f <= 5.0 ? 5.0 : 10.0) * ordine;
}

// Decimals that show a label step exactly (at most 6).
int DecimaliPasso(double passo) {
    if (!(passo > 0.0)) return 0;
    // A step of 0.05 gives 1.30, rounded up to 2 decimals; a step of 20 gives a negative number,
    // clamped to 0. The 1e-9 keeps a rounding error in the logarithm of 0.1 from adding a second
    // decimal.
    const int d = static_cast<int>(std::ceil(-std::log10(passo) - 1e-9));
    return std::clamp(d, 0, 6);
}

std::string Formatta(double v, int decimali) {
    char b[64];
    // Whatever would round to zero is made a true zero: with one decimal, -0.04 is below the 0.05
    // limit and prints as "0.0".
    if (std::fabs(v) < 0.5 * std::pow(10.0, -decimali)) v = 0.0;  // no "-0.0"
    std::snprintf(b, sizeof b, "%.*f", decimali, v);
    return b;
}

// Clips the segment a-b to the rectangle (Liang-Barsky); false when nothing
// of it is inside.
bool Ritaglia(double& x1, double& y1, double& x2, double& y2, const TRect& r) {
    // The segment is a + t (b - a) with t from 0 to 1, and each of the four edges can only narrow
    // that span. With x from 0 to 20 and a left edge at 10, p is -20 and q is -10, so t0 becomes
    // 0.5 and the kept part starts at x = 10.
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - r.Left, r.Right - x1, y1 - r.Top, r.Bottom - y1};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge, so there is no crossing to divide for: it is
        // either wholly on the outer side or not limited by this edge.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment enters across this edge and raises t0; a positive one
        // means it leaves and lowers t1. An entry after the exit, or the reverse, leaves nothing
        // inside.
        if (p[i] < 0.0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    // The new start is kept aside because the new end is still computed from the old x1 and y1.
    const double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
    x2 = x1 + t1 * dx;
    y2 = y1 + t1 * dy;
    x1 = ax;
    y1 = ay;
    return true;
}

TPoint Arrotonda(double x, double y) {
    return TPoint(static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)));
}

}  // namespace

// A negative count gives a chart without series. Only the bottom and left axes start visible.
TGrafico::TGrafico(int serie) : Serie(static_cast<size_t>(std::max(serie, 0))) {
    Assi[ASSE_DESTRO - 1].Visibile = false;
    Assi[ASSE_ALTO - 1].Visibile = false;
}

AsseGrafico* TGrafico::Asse(int codice) { return codice >= 1 && codice <= 4 ? &Assi[codice - 1] : nullptr; }
const AsseGrafico* TGrafico::Asse(int codice) const {
    return codice >= 1 && codice <= 4 ? &Assi[codice - 1] : nullptr;
}

// The margins come from font sizes alone, without measuring text, so no canvas is needed and the
// mouse read-out can use them too. A 640 by 400 chart with a 12 point title and 8 point titles on
// the bottom and left axes gets Left 73, Top 34, Right 624 and Bottom 354.
TRect TGrafico::AreaDati() const {
    const int testo = Pixel(8);
    const int titolo = Titolo.empty() ? 0 : Pixel(DimensioneTitolo) + 8;
    int sinistra = 10, destra = 16, alto = 10 + titolo, basso = 10;
    // Room for the turned title, for labels about eight characters wide at half the font height
    // each, and for the tick and gaps.
    if (Assi[ASSE_SINISTRO - 1].Visibile) sinistra += Pixel(Assi[ASSE_SINISTRO - 1].DimensioneTitolo) + 8 * (testo / 2) + 12;
    if (Assi[ASSE_DESTRO - 1].Visibile) destra += Pixel(Assi[ASSE_DESTRO - 1].DimensioneTitolo) + 8 * (testo / 2) + 12;
    if (Assi[ASSE_BASSO - 1].Visibile) basso += Pixel(Assi[ASSE_BASSO - 1].DimensioneTitolo) + testo + 14;
    if (Assi[ASSE_ALTO - 1].Visibile) alto += Pixel(Assi[ASSE_ALTO - 1].DimensioneTitolo) + testo + 14;
    TRect r(sinistra, alto, Larghezza - destra, Altezza - basso);
    // A chart smaller than its margins keeps a rectangle of one unit, so ValoriPunto never divides
    // by a zero width or height.
    if (r.Right <= r.Left) r.Right = r.Left + 1;
    if (r.Bottom <= r.Top) r.Bottom = r.Top + 1;
    return r;
}

void TGrafico::Intervallo(int codice, double& minimo, double& massimo, double& incremento) const {
    const AsseGrafico* a = Asse(codice);
    // An unknown code reads as the range 0 to 1 with a step of 0.2.
    if (!a) {
        minimo = 0.0;
        massimo = 1.0;
        incremento = PassoTondo(1.0);
        return;
    }
    if (!a->Automatico) {
        minimo = a->Minimo;
        massimo = a->Massimo;
        // A fixed range is used as given, without widening it to whole steps; only a missing
        // increment is chosen here.
        incremento = a->Incremento > 0.0 ? a->Incremento : PassoTondo(massimo - minimo);
        return;
    }
    // The right and top axes take the same data as the left and bottom ones, since all series
    // count for both directions.
    const bool orizzontale = codice == ASSE_BASSO || codice == ASSE_ALTO;
    bool dati = false;
    double lo = 0.0, hi = 0.0;
    for (const SerieGrafico& s : Serie)
        for (const PuntoR& p : s.Punti) {
            const double v = orizzontale ? p.x : p.y;
            // One infinite or undefined value would otherwise spoil the range of the whole chart.
            if (!std::isfinite(v)) continue;
            if (!dati) lo = hi = v, dati = true;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    if (!dati) lo = 0.0, hi = 1.0;
    // Data that are all equal would give an empty range. If every value is 50 the range becomes 45
    // to 55, then 44 to 56 with a step of 2; if every value is 0 it becomes -1 to 1.
    if (hi - lo <= 1e-12 * std::max(1.0, std::fabs(hi))) {
        const double d = std::fabs(hi) > 0.0 ? 0.1 * std::fabs(hi) : 1.0;
        lo -= d;
        hi += d;
    }
    incremento = PassoTondo(hi - lo);
    // The bounds move outward to multiples of the step: data from 3 to 97 give a step of 20 and
    // the range 0 to 100. The 1e-9 keeps a bound that already lies on a multiple from moving one
    // step further through rounding.
    minimo = std::floor(lo / incremento + 1e-9) * incremento;
    massimo = std::ceil(hi / incremento - 1e-9) * incremento;
}

bool TGrafico::ValoriPunto(int x, int y, double& vx, double& vy) const {
    const TRect r = AreaDati();
    // The edges count as inside. When the point is outside, vx and vy are left untouched.
    if (x < r.Left || x > r.Right || y < r.Top || y > r.Bottom) return false;
    double x0, x1, dx, y0, y1, dy;
    Intervallo(ASSE_BASSO, x0, x1, dx);
    Intervallo(ASSE_SINISTRO, y0, y1, dy);
    double fx = static_cast<double>(x - r.Left) / r.Width();
    // Device y grows downward, so the fraction is measured up from the bottom edge.
    double fy = static_cast<double>(r.Bottom - y) / r.Height();
    if (Assi[ASSE_BASSO - 1].Invertito) fx = 1.0 - fx;
    if (Assi[ASSE_SINISTRO - 1].Invertito) fy = 1.0 - fy;
    vx = x0 + fx * (x1 - x0);
    vy = y0 + fy * (y1 - y0);
    return true;
}

std::string TGrafico::TestoValore(double v) {
    std::string t = Formatta(v, 3);
    // Only text with a decimal point is trimmed, and the loop stops at that point: "2.500" becomes
    // "2.5" and "3.000" becomes "3".
    if (t.find('.') != std::string::npos) {
        while (t.back() == '0') t.pop_back();
        if (t.back() == '.') t.pop_back();
    }
    return t == "-0" ? "0" : t;
}

void TGrafico::DisegnaAsse(TCanvas& c, int codice, const TRect& r) const {
    const AsseGrafico& a = Assi[codice - 1];
    if (!a.Visibile) return;
    double lo, hi, passo;
    Intervallo(codice, lo, hi, passo);
    const bool orizzontale = codice == ASSE_BASSO || codice == ASSE_ALTO;
    const double ampiezza = hi - lo;
    const int decimali = DecimaliPasso(passo);

    // Set afresh for each axis, because the title of the axis drawn before has changed the size
    // and colour.
    c.Font->Name = "Arial";
    c.Font->SetSize(8);
    c.Font->Color = clBlack;
    c.Font->Style = TFontStyles();
    c.Font->Orientation = 0;

    // Labels, ticks and (for the bottom and left axes) the grid. When the
    // steps are too close for their labels, only every k-th step is shown
    // (k of 1, 2, 5, 10, 20...), at the multiples of k steps.
    int larghezzaEtichette = 0;
    // Without a usable range the labels and ticks are skipped, but the axis line and title are
    // still drawn.
    if (passo > 0.0 && ampiezza > 0.0 && std::isfinite(ampiezza)) {
        // The first multiple of the step at or above the low end, which matters for a fixed range:
        // from 3 with a step of 5 the first label is 5.
        const double primo = std::ceil(lo / passo - 1e-9) * passo;
        const double pixelPasso = (orizzontale ? r.Width() : r.Height()) * passo / ampiezza;
        int bisogno = c.TextHeight("0") + 4;
        if (orizzontale)
            bisogno = std::max(c.TextWidth(Formatta(lo, decimali)), c.TextWidth(Formatta(hi, decimali))) + 10;
        static const int multipli[3] = {1, 2, 5};
        long long salto = 1, decade = 1;
        // Raises the interval until the labels fit. With 12 pixels a step and 40 needed, 1 gives
        // 12, 2 gives 24 and 5 gives 60, so every fifth step is labelled. The upper limit ends the
        // loop when the steps have almost no width.
        for (int i = 0; pixelPasso * static_cast<double>(salto) < bisogno && salto < 1000000000LL;) {
            if (++i == 3) i = 0, decade *= 10;
            salto = multipli[i] * decade;
        }
        for (int k = 0; k < MASSIMO_TACCHE * salto && k < 100000; ++k) {
            // Computed from k each time rather than by repeated addition, so errors do not pile
            // up; the tolerance on the next line keeps the label at the high end.
            const double v = primo + k * passo;
            if (v > hi + 1e-9 * std::fabs(passo)) break;
            // Steps are counted from zero, not from the first label, so with a step of 10 and an
            // interval of 5 the labels fall on 0, 50 and 100 wherever the range starts.
            if (std::llround(v / passo) % salto != 0) continue;
            double f = (v - lo) / ampiezza;
            if (a.Invertito) f = 1.0 - f;
            const std::string t = Formatta(v, decimali);
            if (orizzontale) {
                const int x = static_cast<int>(std::lround(r.Left + f * r.Width()));
                const bool basso = codice == ASSE_BASSO;
                // No grid line is drawn on the border of the plotting rectangle.
                if (basso && x > r.Left && x < r.Right) {
                    c.Pen->Color = COLORE_GRIGLIA;
                    c.Pen->Style = psDot;
                    c.MoveTo(x, r.Top);
                    c.LineTo(x, r.Bottom);
                }
                c.Pen->Color = clBlack;
                c.Pen->Style = psSolid;
                const int y = basso ? r.Bottom : r.Top;
                c.MoveTo(x, y);
                c.LineTo(x, basso ? y + 4 : y - 4);
                c.SetTextAlign(TA_CENTER | (basso ? TA_TOP : TA_BOTTOM));
                c.TextOut(x, basso ? y + 6 : y - 6, t);
            } else {
                const int y = static_cast<int>(std::lround(r.Bottom - f * r.Height()));
                const bool sinistro = codice == ASSE_SINISTRO;
                if (sinistro && y > r.Top && y < r.Bottom) {
                    c.Pen->Color = COLORE_GRIGLIA;
                    c.Pen->Style = psDot;
                    c.MoveTo(r.Left, y);
                    c.LineTo(r.Right, y);
                }
                c.Pen->Color = clBlack;
                c.Pen->Style = psSolid;
                const int x = sinistro ? r.Left : r.Right;
                c.MoveTo(x, y);
                c.LineTo(sinistro ? x - 4 : x + 4, y);
                const TSize s = c.TextExtent(t);
                // The widest label decides how far out the title of a vertical axis goes.
                larghezzaEtichette = std::max(larghezzaEtichette, static_cast<int>(s.cx));
                c.SetTextAlign((sinistro ? TA_RIGHT : TA_LEFT) | TA_TOP);
                c.TextOut(sinistro ? x - 6 : x + 6, y - s.cy / 2, t);
            }
        }
    }

    // The axis line.
    c.Pen->Color = clBlack;
    c.Pen->Style = psSolid;
    switch (codice) {
        case ASSE_BASSO: c.MoveTo(r.Left, r.Bottom); c.LineTo(r.Right, r.Bottom); break;
        case ASSE_ALTO: c.MoveTo(r.Left, r.Top); c.LineTo(r.Right, r.Top); break;
        case ASSE_SINISTRO: c.MoveTo(r.Left, r.Top); c.LineTo(r.Left, r.Bottom); break;
        default: c.MoveTo(r.Right, r.Top); c.LineTo(r.Right, r.Bottom); break;
    }

    // The title.
    if (a.Titolo.empty()) return;
    c.Font->SetSize(a.DimensioneTitolo);
    c.Font->Color = a.ColoreTitolo;
    const int etichetta = Pixel(8);
    const int centroX = (r.Left + r.Right) / 2, centroY = (r.Top + r.Bottom) / 2;
    switch (codice) {
        case ASSE_BASSO:
            c.SetTextAlign(TA_CENTER | TA_TOP);
            c.TextOut(centroX, r.Bottom + 8 + etichetta + 4, a.Titolo);
            break;
        case ASSE_ALTO:
            c.SetTextAlign(TA_CENTER | TA_BOTTOM);
            c.TextOut(centroX, r.Top - 8 - etichetta - 4, a.Titolo);
            break;
        case ASSE_SINISTRO:
            // Turned to read upward, its top toward the labels.
            c.Font->Orientation = 900;
            c.SetTextAlign(TA_CENTER | TA_BOTTOM);
            // However wide the labels are, the title stays at least its own height away from the
            // left edge of the canvas.
            c.TextOut(std::max(r.Left - 8 - larghezzaEtichette - 4, Pixel(a.DimensioneTitolo)), centroY, a.Titolo);
            break;
        default:
            c.Font->Orientation = -900;
            c.SetTextAlign(TA_CENTER | TA_BOTTOM);
            c.TextOut(r.Right + 8 + larghezzaEtichette + 4, centroY, a.Titolo);
            break;
    }
    c.Font->Orientation = 0;
}

void TGrafico::Disegna(TCanvas& c) const {
    // Copies, not references: the canvas's own pen, brush and font are changed below and get these
    // values back at the end.
    const TPen penna = *c.Pen;
    const TBrush pennello = *c.Brush;
    const TFont font = *c.Font;
    const int allineamento = c.GetTextAlign();
    const int sfondoTesti = c.GetBkMode();

    // Background and the plotting rectangle.
    c.Pen->Color = Sfondo;
    c.Pen->Style = psSolid;
    c.Pen->Width = 1;
    c.Pen->Mode = pmCopy;
    c.Brush->Color = Sfondo;
    c.Brush->Style = bsSolid;
    c.Rectangle(0, 0, Larghezza, Altezza);
    const TRect r = AreaDati();
    c.Pen->Color = clGray;
    c.Brush->Color = SfondoParete;
    c.Rectangle(r.Left, r.Top, r.Right + 1, r.Bottom + 1);
    // From here on text is drawn without filling its background, so labels do not blank out what
    // lies under them.
    c.Brush->Style = bsClear;
    c.SetBkMode(TRANSPARENT);

    if (!Titolo.empty()) {
        c.Font->Name = "Arial";
        c.Font->SetSize(DimensioneTitolo);
        c.Font->Color = ColoreTitolo;
        c.Font->Style = TFontStyles(fsBold);
        c.Font->Orientation = 0;
        c.SetTextAlign(TA_CENTER | TA_TOP);
        c.TextOut(Larghezza / 2, 8, Titolo);
    }
    // The axes come before the series, so the data lines lie over the grid.
    for (int codice = ASSE_BASSO; codice <= ASSE_ALTO; ++codice) DisegnaAsse(c, codice, r);

    // The series, clipped to the plotting rectangle, each point joined to
    // the next in the order given.
    double x0, x1, dx, y0, y1, dy;
    Intervallo(ASSE_BASSO, x0, x1, dx);
    Intervallo(ASSE_SINISTRO, y0, y1, dy);
    // A fixed range that is empty or reversed gives a scale of 0 instead of a division by zero.
    const double sx = x1 > x0 ? r.Width() / (x1 - x0) : 0.0;
    const double sy = y1 > y0 ? r.Height() / (y1 - y0) : 0.0;
    const bool invX = Assi[ASSE_BASSO - 1].Invertito, invY = Assi[ASSE_SINISTRO - 1].Invertito;
    // The result stays fractional so that clipping works on exact positions. With the range 0 to
    // 100 between Left 73 and Right 624 the scale is 5.51, and the value 50 lands at 348.5.
    auto dispositivo = [&](const PuntoR& p, double& x, double& y) {
        x = invX ? r.Right - (p.x - x0) * sx : r.Left + (p.x - x0) * sx;
        y = invY ? r.Top + (p.y - y0) * sy : r.Bottom - (p.y - y0) * sy;
    };
    // The current run of joined visible segments, sent to the canvas as one polyline when it is
    // interrupted.
    std::vector<TPoint> tratto;
    for (const SerieGrafico& s : Serie) {
        c.Pen->Color = s.Colore;
        c.Pen->Style = psSolid;
        c.Pen->Width = 1;
        tratto.clear();
        // Written as i + 1 so that an empty series does not wrap the unsigned size. A series with
        // a single point draws nothing.
        for (size_t i = 0; i + 1 < s.Punti.size(); ++i) {
            double ax, ay, bx, by;
            dispositivo(s.Punti[i], ax, ay);
            dispositivo(s.Punti[i + 1], bx, by);
            // A segment with a non-finite end or wholly outside breaks the line. The finite test
            // comes first because clipping relies on ordinary numbers.
            if (!std::isfinite(ax + ay + bx + by) || !Ritaglia(ax, ay, bx, by, r)) {
                if (tratto.size() > 1) c.Polyline(tratto.data(), static_cast<int>(tratto.size()));
                tratto.clear();
                continue;
            }
            const TPoint a = Arrotonda(ax, ay), b = Arrotonda(bx, by);
            // A line that left the rectangle comes back at another border point. Starting a new
            // run there avoids a false stroke along the border between the two points.
            if (tratto.empty() || !(tratto.back() == a)) {
                if (tratto.size() > 1) c.Polyline(tratto.data(), static_cast<int>(tratto.size()));
                tratto.clear();
                tratto.push_back(a);
            }
            tratto.push_back(b);
        }
        if (tratto.size() > 1) c.Polyline(tratto.data(), static_cast<int>(tratto.size()));
    }

    *c.Pen = penna;
    *c.Brush = pennello;
    *c.Font = font;
    c.SetTextAlign(allineamento);
    c.SetBkMode(sfondoTesti);
}

// ---------------------------------------------------------------------------

void cGraf_Tchart::SvuotaSerie(TGrafico* grafico) {
    Grafico = grafico;
    if (!Grafico) return;
    // The series themselves and their colours stay; only their points go.
    for (SerieGrafico& s : Grafico->Serie) s.Punti.clear();
}

void cGraf_Tchart::CaricaSerie(TGrafico* grafico, int i, int n, const PuntoR* punti, TColor colore) {
    Grafico = grafico;
    // The chart is attached even when the index is refused.
    if (!Grafico || i < 0) return;
    // Runs at each load, so titles, visible axes and automatic ranges set earlier are lost.
    CaricaPredefiniti();
    // Only ever grows: loading series 2 of a chart with one series makes three, the one between
    // them empty.
    if (Grafico->Serie.size() <= static_cast<size_t>(i)) Grafico->Serie.resize(static_cast<size_t>(i) + 1);
    SerieGrafico& s = Grafico->Serie[static_cast<size_t>(i)];
    // Cleared before the copy, so the points passed in must not be those of this same series.
    s.Punti.clear();
    s.Colore = colore;
    if (n > 0 && punti) s.Punti.assign(punti, punti + n);
}

void cGraf_Tchart::CaricaPredefiniti() {
    // The helper's own sizes are reset even when no chart is attached.
    DimensioneTitolo = 12;
    DimensioneTitoloX = 8;
    DimensioneTitoloY = 8;
    if (!Grafico) return;
    Grafico->DimensioneTitolo = DimensioneTitolo;
    Grafico->Titolo = "Titolo Grafico";
    for (int codice = ASSE_BASSO; codice <= ASSE_ALTO; ++codice) {
        AsseGrafico& a = *Grafico->Asse(codice);
        const bool orizzontale = codice == ASSE_BASSO || codice == ASSE_ALTO;
        a.Visibile = codice == ASSE_BASSO || codice == ASSE_SINISTRO;
        a.DimensioneTitolo = orizzontale ? DimensioneTitoloX : DimensioneTitoloY;
        a.ColoreTitolo = clRed;
        a.Titolo = orizzontale ? "Titolo x" : "Titolo y";
        a.Invertito = false;
        // The fixed minimum, maximum and increment keep their old values, which Intervallo ignores
        // while the axis is automatic.
        a.Automatico = true;
    }
    Grafico->CursoreCroce = 1;
}

void cGraf_Tchart::ImpostaAsse(int codice, bool automatico, double minimo, double massimo, double incremento) {
    AsseGrafico* a = Grafico ? Grafico->Asse(codice) : nullptr;
    if (!a) return;
    a->Automatico = automatico;
    if (automatico) return;
    a->Minimo = minimo;
    a->Massimo = massimo;
    a->Incremento = incremento;
}

void cGraf_Tchart::ImpostaTitoli(const std::string& titolo, const std::string& titoloX, const std::string& titoloY,
                                 const std::string& prefissoX, const std::string& prefissoY, TColor colore) {
    // Kept in the helper, not in the chart: the read-out of any chart uses the prefixes given
    // last.
    PrefissoX = prefissoX;
    PrefissoY = prefissoY;
    if (!Grafico) return;
    Grafico->Titolo = titolo;
    Grafico->Asse(ASSE_BASSO)->Titolo = titoloX;
    Grafico->Asse(ASSE_ALTO)->Titolo = titoloX;
    Grafico->Asse(ASSE_SINISTRO)->Titolo = titoloY;
    Grafico->Asse(ASSE_DESTRO)->Titolo = titoloY;
    Grafico->Sfondo = colore;
    Grafico->SfondoParete = colore;
}

void cGraf_Tchart::MostraValoriCursore(int x, int y, TGrafico* grafico, std::string& etichettaX,
                                       std::string& etichettaY) {
    Grafico = grafico;
    if (!Grafico) return;
    // Our chart is flat: no three-dimensional offset to take off the point.
    double vx, vy;
    if (!Grafico->ValoriPunto(x, y, vx, vy)) return;
    etichettaX = PrefissoX + TGrafico::TestoValore(vx);
    etichettaY = PrefissoY + TGrafico::TestoValore(vy);
}
