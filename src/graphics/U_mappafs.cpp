// The centre grid of the results: node marks, FS contour lines and the
// colour map with its legend. Contours and map are computed once and kept
// (U_cache_grafica.h) until the grid, its values or the scale change. What
// the map's white cells are, and why a figure of the grid is left out:
// U_cellebianche.cpp.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "Dati.h"
#include "U_cache_grafica.h"
#include "U_disegnorisultati.h"
#include "U_mappafs_interno.h"
#include "U_pendio.h"
#include "U_statisuperficie.h"
#include "Ze_metodi.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Ze_utility.h"
#include "Ze_utility2.h"

using namespace mappa_fs;

int mappa_fs::Righe() {
    return MagliaCentri ? std::max(0, std::min(RigheMagliaCentri, OpzioniAnalisi.PuntiMagliaY)) : 0;
}
int mappa_fs::Colonne() {
    return MagliaCentri ? std::max(0, std::min(ColonneMagliaCentri, OpzioniAnalisi.PuntiMagliaX)) : 0;
}

bool mappa_fs::GrigliaPresente() {
    return SuperficiAnalizzate && ContatoriLavoro.RisultatiPresenti && IntestazioneRisultati.MagliaPresente != 0 &&
           Righe() > 0 && Colonne() > 0;
}

namespace {

// The edges of the cell of node (i, j) along the rows (colonne true: its
// left and right) or the columns (its bottom and top), logical units: midway
// to the neighbouring centres, at the grid's ends as far beyond as the
// neighbour on the other side lies (half the step on a grid one node wide).
// Two neighbouring cells reckon their common edge from the same two
// centres: they meet exactly, whatever the step and the scale.
std::pair<double, double> BordiCella(int i, int j, bool colonne) {
    const int n = colonne ? Colonne() : Righe(), k = colonne ? j : i;
    auto coordinata = [&](int q) {
        const PuntoR c = colonne ? Cella(i, q).Centro : Cella(q, j).Centro;
        return colonne ? c.x : c.y;
    };
    const double s = ScalaDisegno, v = coordinata(k);
    auto mezzo = [&](int a, int b) { return (coordinata(a) + coordinata(b)) / 2.0 * s; };
    const double passo = std::fabs(colonne ? OpzioniAnalisi.PassoMagliaX : OpzioniAnalisi.PassoMagliaY);
    const double primo = k > 0 ? mezzo(k - 1, k) : (k + 1 < n ? 2.0 * v * s - mezzo(k, k + 1) : (v - passo / 2.0) * s);
    const double ultimo = k + 1 < n ? mezzo(k, k + 1) : (k > 0 ? 2.0 * v * s - mezzo(k - 1, k) : (v + passo / 2.0) * s);
    return {std::min(primo, ultimo), std::max(primo, ultimo)};
}

// A key of everything the contours and the map are built from: the grid's
// cells (with their marks), its size, the extremes of the header and the
// scale.
uint64_t ChiaveGriglia() {
    uint64_t h = 1469598103934665603ull;
    auto mescola = [&h](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t k = 0; k < n; ++k) h = (h ^ b[k]) * 1099511628211ull;
    };
    auto mescolaValore = [&](auto v) { mescola(&v, sizeof v); };
    const int R = Righe(), C = Colonne();
    mescolaValore(R);
    mescolaValore(C);
    mescolaValore(ScalaDisegno);
    mescolaValore(IntestazioneRisultati.FSMinimo);
    mescolaValore(IntestazioneRisultati.FSMassimo);
    mescolaValore(OpzioniAnalisi.PassoMagliaX);
    mescolaValore(OpzioniAnalisi.PassoMagliaY);
    for (int i = 0; i < R; ++i) {
        // Word by word: the centre, the value and the state of every cell.
        const CellaMaglia* riga = MagliaCentri[i];
        for (int j = 0; j < C; ++j) {
            uint64_t parole[4];
            std::memcpy(&parole[0], &riga[j].Centro.x, 8);
            std::memcpy(&parole[1], &riga[j].Centro.y, 8);
            std::memcpy(&parole[2], &riga[j].FSMinimo, 8);
            parole[3] = static_cast<uint32_t>(riga[j].Stato) | static_cast<uint64_t>(static_cast<uint32_t>(riga[j].Segni)) << 32;
            for (uint64_t p : parole) h = (h ^ p) * 1099511628211ull + (h >> 29);
        }
    }
    return h;
}

bool Sismica() {
    if (ContatoriLavoro.Normativa == 0)
        return OpzioniAnalisi.IntensitaSismicaDM96 > 0.0 || OpzioniAnalisi.IntensitaSismicaVerticaleDM96 > 0.0;
    return CoefficientiSismici.AgSuGSLV > 0.0 || CoefficientiSismici.AgSLV > 0.0;
}

// The required coefficient of the check type of the calculation options:
// natural slope, excavation front, or the larger of both.
double RichiestoPerVerifica(const RecordCoefficientiParziali& c) {
    switch (OpzioniCalcolo.TipoVerifica) {
        case 0: return c[CP_SICUREZZA_PENDIO_NATURALE];
        case 1: return c[CP_SICUREZZA_FRONTE_SCAVO];
        default: return std::max(c[CP_SICUREZZA_PENDIO_NATURALE], c[CP_SICUREZZA_FRONTE_SCAVO]);
    }
}

// A cell value above it is no factor of the scale (a cell whose surfaces are
// all flagged holds the flag's offset): the map paints it white.
constexpr double VALORE_BIANCO = VALORE_SENZA_FATTORE_MAPPA;

}  // namespace

double mappa_fs::FattoreCella(const CellaMaglia& c) {
    return c.FSMinimo >= OFFSET_FS_SEGNALATO ? c.FSMinimo - OFFSET_FS_SEGNALATO : c.FSMinimo;
}

bool mappa_fs::Valore(int i, int j, double& v) { return FattoreDelCentro(Cella(i, j), &v); }
bool mappa_fs::SullaScala(int i, int j) { return FattoreDelCentro(Cella(i, j), nullptr); }

namespace {

// The box of the grid's computed cells (logical units, unrounded): false
// without one.
bool EstensioneMaglia(double& x0, double& y0, double& x1, double& y1) {
    x0 = y0 = 1e300;
    x1 = y1 = -1e300;
    for (int i = 0; i < Righe(); ++i)
        for (int j = 0; j < Colonne(); ++j) {
            if (!Calcolata(i, j)) continue;
            const auto [a, b] = BordiCella(i, j, true);
            const auto [c, d] = BordiCella(i, j, false);
            x0 = std::min(x0, a);
            x1 = std::max(x1, b);
            y0 = std::min(y0, c);
            y1 = std::max(y1, d);
        }
    return GrigliaPresente() && x0 < x1 && y0 < y1;
}

}  // namespace

RiquadroTesto RiquadroMaglia() {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    if (!EstensioneMaglia(x0, y0, x1, y1)) return {};
    auto intero = [](double v) { return static_cast<int64_t>(std::llround(std::clamp(v, -2.0e9, 2.0e9))); };
    return {intero(x0), intero(y0), intero(x1), intero(y1)};
}

namespace {

// The factor of the scale of the figure of the grid alone: some twenty
// thousand units across the grid's longer side, the farthest of its
// corners within the int range; 1 without a grid or where it is no larger.
double FattoreScalaMagliaSola() {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    if (!EstensioneMaglia(x0, y0, x1, y1) || !(ScalaDisegno > 0.0)) return 1.0;
    const double lato = std::max(x1 - x0, y1 - y0);
    const double lontano = std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1), 1.0});
    const double fattore = std::min(20000.0 / lato, 1.0e9 / lontano);
    return fattore > 1.0 && std::isfinite(fattore) ? fattore : 1.0;
}

// The fewest units the grid's longer side spans in its figure of its own:
// finer, its coordinates and labels (placed at whole units) would stand
// off their places by a visible part of the grid.
constexpr double LATO_MINIMO_MAGLIA_SOLA = 1000.0;

}  // namespace

// Whether the grid, small against its section, cannot be drawn alone: so
// fine against its distance from the origin that its own scale spreads it
// over fewer than LATO_MINIMO_MAGLIA_SOLA units.
bool mappa_fs::MagliaSolaTroppoFine() {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    if (!EstensioneMaglia(x0, y0, x1, y1)) return false;
    return std::max(x1 - x0, y1 - y0) * FattoreScalaMagliaSola() < LATO_MINIMO_MAGLIA_SOLA;
}

ScalaFiguraMaglia::ScalaFiguraMaglia(bool attiva) : prima_(ScalaDisegno) {
    if (attiva) ScalaDisegno = ScalaDisegno * FattoreScalaMagliaSola();
}

ScalaFiguraMaglia::~ScalaFiguraMaglia() { ScalaDisegno = prima_; }

namespace {

// The font no taller than alto (logical units, at least 1).
TFont FontAlPiu(const TFont& f, double alto) {
    TFont r = f;
    const double h = std::clamp(alto, 1.0, 2.0e9);
    if (std::abs(r.Height) > h) r.Height = (r.Height < 0 ? -1 : 1) * static_cast<int>(h);
    return r;
}

// The size of the report's body text (points): the texts of the figure of
// the grid alone are written at it on paper.
constexpr double PUNTI_TESTO_CARTA = 8.0;

// The height (logical units) of a character of the report's body text on
// the canvas's device; 0 where the canvas does not tell its device.
double AltezzaTestoCarta(TCanvas* cv) {
    TRect a;
    if (!cv || !cv->AreaDisegno(a)) return 0.0;
    const int larghezza = cv->GetDeviceCaps(HORZRES), dpi = cv->GetDeviceCaps(LOGPIXELSY);
    if (larghezza <= 0 || dpi <= 0 || a.Right <= a.Left) return 0.0;
    const double h = PUNTI_TESTO_CARTA / 72.0 * dpi * (static_cast<double>(a.Right) - a.Left) / larghezza;
    return std::isfinite(h) ? std::clamp(h, 1.0, 2.0e9) : 0.0;
}

// A font of the figure of the grid alone, whose view is framed on the grid
// (the section's fonts, scaled with it, would be huge): of the report's
// body size on the figure's device; where the device is unknown (a DXF), no
// taller than alto.
TFont FontMagliaSola(const TFont& f, TCanvas* cv, double alto) {
    const double h = AltezzaTestoCarta(cv);
    if (h <= 0.0) return FontAlPiu(f, alto);
    TFont r = f;
    r.Height = -static_cast<int>(std::lround(h));
    return r;
}

}  // namespace

// The ends of the scale of the map: the lowest and the highest cell that
// take a colour. The scale starts at the lowest factor it paints, which
// need not be the header's: that one is the factor of the surface of the
// lowest FS/γR, and where γR differs by case a cell may hold a lower
// factor of a case that asks less. false when no cell has a factor: the
// header then holds the markers of a method that computed none.
bool mappa_fs::IntervalloMappa(double* basso, double* alto) {
    const int R = Righe(), C = Colonne();
    double lo = 1e300, hi = -1e300;
    for (int i = 0; i < R; ++i)
        for (int j = 0; j < C; ++j)
            if (double v = 0.0; Valore(i, j, v)) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
    if (hi < lo) return false;
    *basso = lo;
    *alto = hi;
    return true;
}

namespace {

// The figure of the grid alone: the abscissae of its columns under it and
// the ordinates of its rows at its left, at the centres, as many as their
// texts leave room for (the first and the last always), and under them the
// unit, so that the grid can be found on the section.
void DisegnaCoordinateMaglia(const StatoGrafica& stato, Ze_Dxf* dxf) {
    TCanvas* cv = dxf->Canvas;
    const RiquadroTesto g = RiquadroMaglia();
    if (!cv || !stato.SoloMaglia || g.Vuoto()) return;
    const double s = ScalaDisegno;
    std::vector<double> xs, ys;
    for (int i = 0; i < Righe(); ++i)
        for (int j = 0; j < Colonne(); ++j)
            if (Calcolata(i, j)) {
                xs.push_back(Cella(i, j).Centro.x);
                ys.push_back(Cella(i, j).Centro.y);
            }
    for (std::vector<double>* v : {&xs, &ys}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end(), [](double a, double b) { return std::fabs(a - b) < 1e-6; }), v->end());
    }
    // Its outline, the frame of the coordinates: the contours end half a
    // cell inside it, where the map's cells end.
    const double spessore = dxf->Pen ? dxf->Pen->Width : dxf->SpessorePenna;
    auto intero32 = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -2000000000, 2000000000)); };
    ScegliPenna(dxf, clGray, psSolid, spessore, 0);
    ScegliPennello(dxf, dxf->ColorePennello, bsClear, 0);
    dxf->Rettangolo(intero32(g.Sinistra), intero32(g.Basso), intero32(g.Destra), intero32(g.Alto));
    ScegliPennello(dxf, dxf->ColorePennello, bsSolid, 0);
    ScegliPenna(dxf, clBlack, psSolid, spessore, 0);
    const TFont font = FontMagliaSola(stato.FontDialogo, cv, static_cast<double>(g.Alto - g.Basso) / 12.0);
    ImpostaFontCanvas(cv, 0, &font);
    cv->Font->Color = clBlack;
    cv->SetBkMode(TRANSPARENT);
    const int allineamento = cv->GetTextAlign();
    RegistroTesti* registro = dxf->Testi;
    const RegistroTesti::Modo modo = registro ? registro->ModoTesti : RegistroTesti::MOBILE;
    if (registro) registro->ModoTesti = RegistroTesti::VINCOLATO;
    const int64_t h = std::max(1, cv->TextExtent("0").cy);
    auto intero = [](double v) { return static_cast<int>(std::clamp(v, -2.0e9, 2.0e9)); };
    // Along one side: each text where it keeps clear of the one before by
    // half a line, the last one taking the place of the one before it where
    // they would touch.
    // As many decimals as tell the centres apart (a fine grid).
    auto lato = [&](const std::vector<double>& valori, bool ascisse) {
        const int decimali = DecimaliDistinti(valori, 2);
        std::vector<size_t> scelti;
        double fine = -1e300;
        auto ingombro = [&](size_t k) {
            const TSize e = cv->TextExtent(TestoValoreUnita(valori[k], LUNG1, decimali));
            return static_cast<double>(ascisse ? e.cx : e.cy);
        };
        for (size_t k = 0; k < valori.size(); ++k) {
            const double c = valori[k] * s, mezzo = ingombro(k) / 2.0;
            if (!scelti.empty() && c - mezzo < fine) {
                if (k + 1 < valori.size() || scelti.size() < 2) continue;
                scelti.pop_back();
            }
            scelti.push_back(k);
            fine = c + mezzo + h / 2.0;
        }
        for (size_t k : scelti) {
            const std::string t = TestoValoreUnita(valori[k], LUNG1, decimali);
            if (ascisse) {
                cv->SetTextAlign(TA_CENTER | TA_TOP);
                dxf->Testo(intero(valori[k] * s), intero(static_cast<double>(g.Basso) - h / 4.0), t);
            } else {
                cv->SetTextAlign(TA_RIGHT | TA_TOP);
                dxf->Testo(intero(static_cast<double>(g.Sinistra) - h / 2.0), intero(valori[k] * s + ingombro(k) / 2.0), t);
            }
        }
    };
    lato(xs, true);
    lato(ys, false);
    // The unit under the abscissae, at the grid's left edge.
    cv->SetTextAlign(TA_LEFT | TA_TOP);
    dxf->Testo(intero(static_cast<double>(g.Sinistra)), intero(static_cast<double>(g.Basso) - 1.5 * h),
               "x, y " + EtichettaUnita(LUNG1));
    if (registro) registro->ModoTesti = modo;
    cv->SetTextAlign(allineamento);
}

}  // namespace

// ---------------------------------------------------------------------------
// Required factors.

double FSRichiestoGriglia() {
    const RecordCoefficientiParziali& S = CoefficientiParzialiStatici;
    const RecordCoefficientiParziali& E = CoefficientiParzialiSismici;
    if (ContatoriLavoro.Normativa == 0) {
        const double r = S[CP_SICUREZZA_DM88];
        return Sismica() ? std::min(r, E[CP_SICUREZZA_DM88]) : r;
    }
    // By the check type, as the map: a natural slope is not judged by the
    // coefficient of an excavation front.
    const double r = RichiestoPerVerifica(S);
    return Sismica() ? std::min(r, RichiestoPerVerifica(E)) : r;
}

double FSRichiestoMappa() {
    const RecordCoefficientiParziali& S = CoefficientiParzialiStatici;
    const RecordCoefficientiParziali& E = CoefficientiParzialiSismici;
    if (ContatoriLavoro.Normativa == 0) {
        const double r = S[CP_SICUREZZA_DM88];
        return Sismica() ? std::max(r, E[CP_SICUREZZA_DM88]) : r;
    }
    const double r = RichiestoPerVerifica(S);
    return Sismica() ? std::max(r, RichiestoPerVerifica(E)) : r;
}

// ---------------------------------------------------------------------------
// Node marks.

TColor ColoreNodo(int stato, double fs, double richiesto) {
    if (stato != 1) return clSilver;
    if (fs >= 0.0 && fs <= 1.0) return clRed;
    if (fs > 1.0 && fs < richiesto) return clBlue;
    return clGreen;
}

void DisegnaCroceNodo(Ze_Dxf* dxf, int x, int y, int mezzo, int stato, double fs) {
    if (!dxf) return;
    ScegliPenna(dxf, ColoreNodo(stato, fs, FSRichiestoGriglia()), dxf->Pen ? dxf->Pen->Style : psSolid,
                dxf->Pen ? dxf->Pen->Width : dxf->SpessorePenna, 0);
    dxf->Linea(SommaInt(x, -mezzo), y, SommaInt(x, mezzo), y);
    dxf->Linea(x, SommaInt(y, -mezzo), x, SommaInt(y, mezzo));
}

namespace {

// A computed node and its factor.
struct ValoreNodo {
    double fs;
    int i, j;
};

// The values of the computed nodes a picture with a registry of texts
// offers: those of a lattice whose step leaves room between two values
// (a value that would reach the next one, or the next row of marks, gives
// way), laid on the node of the lowest factor, lowest first; the registry
// then leaves out those that would cover a text or cross a line. Without a
// registry (a DXF file alone), every value in the grid's order.
std::vector<ValoreNodo> ValoriOfferti(const Ze_Dxf& dxf, const std::vector<ValoreNodo>& calcolati) {
    if (!dxf.Testi || !dxf.Canvas || calcolati.empty()) return calcolati;
    const auto minimo = std::min_element(calcolati.begin(), calcolati.end(),
                                         [](const ValoreNodo& a, const ValoreNodo& b) { return a.fs < b.fs; });
    const auto massimo = std::max_element(calcolati.begin(), calcolati.end(),
                                          [](const ValoreNodo& a, const ValoreNodo& b) { return a.fs < b.fs; });
    // The widest value: the longest text.
    TSize e{0, 0};
    for (const double v : {minimo->fs, massimo->fs}) {
        const TSize t = dxf.Canvas->TextExtent(TestoFisso(v, 5, 3));
        e.cx = std::max(e.cx, t.cx);
        e.cy = std::max(e.cy, t.cy);
    }
    const double s = ScalaDisegno;
    const double px = std::fabs(OpzioniAnalisi.PassoMagliaX * s), py = std::fabs(OpzioniAnalisi.PassoMagliaY * s);
    auto passo = [](double testo, double nodi) {
        if (!(nodi > 0.0) || !std::isfinite(testo / nodi)) return 1;
        return static_cast<int>(std::clamp(std::ceil(testo / nodi), 1.0, 1.0e6));
    };
    const int kx = passo(1.2 * e.cx, px), ky = passo(1.2 * e.cy, py);
    const int i0 = minimo->i, j0 = minimo->j;
    std::vector<ValoreNodo> offerti;
    for (const ValoreNodo& v : calcolati)
        if ((v.i - i0) % ky == 0 && (v.j - j0) % kx == 0) offerti.push_back(v);
    std::stable_sort(offerti.begin(), offerti.end(), [](const ValoreNodo& a, const ValoreNodo& b) { return a.fs < b.fs; });
    return offerti;
}

}  // namespace

void DisegnaGrigliaCentri(StatoGrafica& stato, Ze_Dxf* dxf) {
    if (!dxf || !GrigliaPresente()) return;
    const double s = ScalaDisegno;
    const int mezzo = ArrotondaInt(0.1 * OpzioniAnalisi.PassoMagliaX * s);
    const TColor penna = dxf->Pen ? dxf->Pen->Color : dxf->ColorePenna;
    TCanvas* cv = dxf->Canvas;
    if (cv) {
        ImpostaFontCanvas(cv, 0, &stato.FontSuperfici);
        cv->SetTextAlign(TA_BOTTOM);
        cv->SetBkMode(TRANSPARENT);
    }
    RegistroTesti* registro = dxf->Testi;
    const double richiesto = FSRichiestoGriglia();
    const int R = Righe(), C = Colonne();
    std::vector<ValoreNodo> calcolati;
    for (int i = 0; i < R; ++i)
        for (int j = 0; j < C; ++j)
            if (Cella(i, j).Stato == 1) calcolati.push_back({FattoreCella(Cella(i, j)), i, j});
    // Each value at the top right of its mark, lowest first: on a picture
    // with a registry, those of the lattice that cover no value taken
    // before; the marks under them give way (a value says more than its
    // mark), so that a dense grid still shows its values.
    auto posizione = [&](const ValoreNodo& v) {
        const TPoint p = Cella(v.i, v.j).Centro.ConvertiTPoint(s);
        return TPoint(SommaInt(p.x, mezzo), SommaInt(p.y, mezzo));
    };
    std::vector<ValoreNodo> scritti;
    std::vector<RiquadroTesto> riquadri;
    for (const ValoreNodo& v : ValoriOfferti(*dxf, calcolati)) {
        if (!registro || !cv) {
            scritti.push_back(v);
            continue;
        }
        const TPoint p = posizione(v);
        const RiquadroTesto r = RiquadroDiTesto(*cv, p.x, p.y, TestoFisso(v.fs, 5, 3));
        const int64_t m = std::max<int64_t>(1, (r.Alto - r.Basso) / 4);
        const RiquadroTesto largo{r.Sinistra - m, r.Basso - m, r.Destra + m, r.Alto + m};
        if (std::any_of(riquadri.begin(), riquadri.end(), [&](const RiquadroTesto& q) { return q.Interseca(largo); }))
            continue;
        scritti.push_back(v);
        riquadri.push_back(largo);
    }
    // The marks are lines the other texts keep off.
    const bool linee = registro && registro->Linee;
    if (registro) registro->Linee = true;
    for (int i = 0; i < R; ++i)
        for (int j = 0; j < C; ++j) {
            const CellaMaglia& c = Cella(i, j);
            if (c.Stato == 0) continue;
            const TPoint p = c.Centro.ConvertiTPoint(s);
            // A centre read from a file may lie at the edge of the int range.
            const int x0 = SommaInt(p.x, -mezzo), x1 = SommaInt(p.x, mezzo);
            const int y0 = SommaInt(p.y, -mezzo), y1 = SommaInt(p.y, mezzo);
            const RiquadroTesto segno{x0, y0, static_cast<int64_t>(x1) + 1, static_cast<int64_t>(y1) + 1};
            if (std::any_of(riquadri.begin(), riquadri.end(), [&](const RiquadroTesto& q) { return q.Interseca(segno); }))
                continue;
            ScegliPenna(dxf, ColoreNodo(c.Stato, FattoreCella(c), richiesto), dxf->Pen ? dxf->Pen->Style : psSolid,
                        dxf->Pen ? dxf->Pen->Width : dxf->SpessorePenna, 0);
            dxf->Linea(x0, p.y, x1, p.y);
            dxf->Linea(p.x, y0, p.x, y1);
        }
    if (registro) registro->Linee = linee;
    ScegliPenna(dxf, penna, dxf->Pen ? dxf->Pen->Style : psSolid, dxf->Pen ? dxf->Pen->Width : dxf->SpessorePenna, 0);
    // The lowest value stands where it is asked; the others are left out
    // where they would cover a text or cross a line.
    const RegistroTesti::Modo modo = registro ? registro->ModoTesti : RegistroTesti::MOBILE;
    for (size_t k = 0; k < scritti.size(); ++k) {
        if (registro) registro->ModoTesti = k == 0 ? RegistroTesti::VINCOLATO : RegistroTesti::DIRADATO;
        const TPoint p = posizione(scritti[k]);
        dxf->Testo(p.x, p.y, TestoFisso(scritti[k].fs, 5, 3));
    }
    // A grid shown with fewer values than nodes says so, over its top left
    // corner.
    if (registro && cv && scritti.size() < calcolati.size()) {
        registro->ModoTesti = RegistroTesti::MOBILE;
        int64_t sinistra = INT64_MAX, alto = INT64_MIN;
        for (const ValoreNodo& v : calcolati) {
            const TPoint p = Cella(v.i, v.j).Centro.ConvertiTPoint(s);
            sinistra = std::min<int64_t>(sinistra, p.x);
            alto = std::max<int64_t>(alto, p.y);
        }
        cv->SetTextAlign(TA_LEFT | TA_BOTTOM);
        const int h = cv->TextExtent("M").cy;
        dxf->Testo(static_cast<int>(sinistra), static_cast<int>(std::min<int64_t>(alto + mezzo + h / 2, INT32_MAX)),
                   Testo("Alcuni valori omessi per lo spazio", "Some values left out for room"));
        cv->SetTextAlign(TA_BOTTOM);
    }
    if (registro) registro->ModoTesti = modo;
}

// ---------------------------------------------------------------------------
// Contours.

bool FattoreDelCentro(const CellaMaglia& c, double* fs) {
    if (c.Stato != 1 || !(c.FSMinimo <= VALORE_BIANCO)) return false;
    if (fs) *fs = c.FSMinimo;
    return true;
}

bool IntersezioneIsolinea(int tipo, int i, int j, PuntoR& p1, PuntoR& p2, double livello) {
    if (!MagliaCentri) return false;
    const int R = Righe(), C = Colonne();
    int nodi[3][2];
    if (tipo == 1) {
        if (!(i >= 0 && j >= 0 && i < R - 1 && j < C - 1)) return false;
        const int n[3][2] = {{i, j}, {i + 1, j}, {i, j + 1}};
        std::memcpy(nodi, n, sizeof nodi);
    } else {
        if (!(i > 0 && j > 0 && i < R && j < C)) return false;
        const int n[3][2] = {{i, j}, {i - 1, j}, {i, j - 1}};
        std::memcpy(nodi, n, sizeof nodi);
    }
    PuntoR P[3];
    double f[3];
    int sotto = 0, sopra = 0;
    // A triangle with a node the map shows no value at (not computed, or
    // its surfaces all flagged) gives no segment: no level bends onto the
    // flag's offset.
    for (int k = 0; k < 3; ++k) {
        if (!Valore(nodi[k][0], nodi[k][1], f[k])) return false;
        P[k] = Cella(nodi[k][0], nodi[k][1]).Centro;
        sotto += f[k] < livello;
        sopra += f[k] > livello;
    }
    if (sotto == 3 || sopra == 3) return false;
    // The level crosses every edge whose ends lie on its two sides, however
    // little their factors differ; along an edge of equal factors it lies
    // nowhere or everywhere, and that edge gives no crossing. A node on the
    // level is a crossing of both its edges: taken once.
    PuntoR q[3];
    int trovati = 0;
    for (int k = 0; k < 3; ++k) {
        const int l = (k + 1) % 3;
        const double fa = f[k], fb = f[l];
        if (fa == fb || livello < std::min(fa, fb) || livello > std::max(fa, fb)) continue;
        const PuntoR c = livello == fa   ? P[k]
                         : livello == fb ? P[l]
                                         : P[k] + (P[l] - P[k]) * ((livello - fa) / (fb - fa));
        if (std::none_of(q, q + trovati, [&c](const PuntoR& p) { return p == c; })) q[trovati++] = c;
    }
    if (trovati < 2) return false;
    // Three (a node on the level whose crossing the rounding set apart from
    // the other edge's): the two farthest apart.
    int a = 0, b = 1;
    auto distanza = [&q](int u, int v) { return std::hypot(q[u].x - q[v].x, q[u].y - q[v].y); };
    if (trovati == 3)
        for (const auto& [u, v] : {std::pair{0, 2}, std::pair{1, 2}})
            if (distanza(u, v) > distanza(a, b)) a = u, b = v;
    p1 = q[a];
    p2 = q[b];
    return true;
}

std::string TestoLivello(double livello, int decimali) {
    // Every digit down to the last decimal, none made up: from 1e15 up
    // (a value a file may hold) with the power of ten.
    decimali = std::clamp(decimali, 0, DECIMALI_MASSIMI_LIVELLO);
    char b[400];
    const auto formato = std::fabs(livello) < 1e15 ? std::chars_format::fixed : std::chars_format::scientific;
    const auto r = std::to_chars(b, b + sizeof b, livello, formato, decimali);
    if (r.ec != std::errc()) return "N.D.";
    std::string t(b, r.ptr);
    if (t[0] == '-' && t.find_first_not_of("-0.") == std::string::npos) t.erase(0, 1);  // "-0.000" as "0.000"
    return t;
}

int DecimaliDistinti(const std::vector<double>& valori, int minimo) {
    int d = std::clamp(minimo, 0, DECIMALI_MASSIMI_LIVELLO);
    for (; d < DECIMALI_MASSIMI_LIVELLO; ++d) {
        bool distinti = true;
        for (size_t k = 1; k < valori.size() && distinti; ++k)
            distinti = valori[k] == valori[k - 1] || TestoLivello(valori[k], d) != TestoLivello(valori[k - 1], d);
        if (distinti) break;
    }
    return d;
}

namespace {

// The turn (tenths of a degree) of a label along the segment from primo to
// secondo, never upside down.
int AngoloEtichetta(PuntoR primo, PuntoR secondo) {
    const double dx = secondo.x - primo.x, dy = secondo.y - primo.y;
    int a = dx == 0.0 && dy == 0.0 ? 0 : ArrotondaInt(10.0 * std::atan2(dy, dx) * 180.0 / std::numbers::pi);
    if (a > 900 || a < -900) a += 1800;
    return a;
}

// The point at which a label of the height h turned by a, aligned by its
// top centre, stands centred on m.
PuntoR RiferimentoEtichetta(PuntoR m, int a, double h) {
    const double t = a / 10.0 * std::numbers::pi / 180.0;
    return PuntoR(m.x - std::sin(t) * h / 2.0, m.y + std::cos(t) * h / 2.0);
}

// The box of a label w x h turned by a and centred on m, as the canvas
// writes it at its reference point.
RiquadroTesto RiquadroEtichetta(PuntoR m, int a, double w, double h) {
    const PuntoR p = RiferimentoEtichetta(m, a, h);
    return RiquadroDiEstensione(ArrotondaInt(p.x), ArrotondaInt(p.y),
                                TSize(static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))),
                                TA_TOP | TA_CENTER, -a);
}

}  // namespace

void EtichettaIsolinea(StatoGrafica& stato, Ze_Dxf* dxf, PuntoR secondo, PuntoR primo, const std::string& testo) {
    if (!dxf || !dxf->Canvas) return;
    TCanvas& cv = *dxf->Canvas;
    const int allineamento = cv.GetTextAlign();
    const int a = AngoloEtichetta(primo, secondo);
    ImpostaFontCanvas(&cv, -a, &stato.FontSuperfici);
    cv.SetBkMode(TRANSPARENT);
    cv.SetTextAlign(TA_TOP | TA_CENTER);
    dxf->TestoR(RiferimentoEtichetta((primo + secondo) / 2.0, a, cv.TextExtent(testo).cy), testo);
    cv.SetTextAlign(allineamento);
}

namespace {

uint64_t ChiavePunto(TPoint p) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32) | static_cast<uint32_t>(p.y);
}

// The segments of a level (pairs of ends) joined end to end into lines at
// whole units: the points of each line, and for each segment the line it
// belongs to (none for a segment within one unit).
void CostruisciCatene(LivelloCurva& l) {
    const size_t n = l.Segmenti.size() / 2;
    l.Catene.clear();
    l.CatenaSegmento.assign(n, -1);
    std::vector<TPoint> interi(l.Segmenti.size());
    for (size_t k = 0; k < interi.size(); ++k) interi[k] = l.Segmenti[k].ConvertiTPoint(1.0);
    std::unordered_map<uint64_t, std::vector<uint32_t>> estremi;
    for (size_t k = 0; k < n; ++k) {
        if (interi[2 * k] == interi[2 * k + 1]) {
            l.CatenaSegmento[k] = -2;  // no line of its own, and none to join
            continue;
        }
        for (int e = 0; e < 2; ++e) estremi[ChiavePunto(interi[2 * k + e])].push_back(static_cast<uint32_t>(k));
    }
    auto prossimo = [&](TPoint p) {
        for (uint32_t k : estremi[ChiavePunto(p)])
            if (l.CatenaSegmento[k] < 0) return static_cast<int>(k);
        return -1;
    };
    for (size_t k = 0; k < n; ++k) {
        if (l.CatenaSegmento[k] != -1) continue;
        const int c = static_cast<int>(l.Catene.size());
        l.CatenaSegmento[k] = c;
        std::vector<TPoint> avanti{interi[2 * k + 1]}, indietro{interi[2 * k]};
        for (std::vector<TPoint>* verso : {&avanti, &indietro})
            for (int q = prossimo(verso->back()); q >= 0; q = prossimo(verso->back())) {
                l.CatenaSegmento[static_cast<size_t>(q)] = c;
                const TPoint a = interi[2 * static_cast<size_t>(q)], b = interi[2 * static_cast<size_t>(q) + 1];
                verso->push_back(a == verso->back() ? b : a);
            }
        std::vector<TPoint> catena(indietro.rbegin(), indietro.rend());
        catena.insert(catena.end(), avanti.begin(), avanti.end());
        l.Catene.push_back(std::move(catena));
    }
    for (int& c : l.CatenaSegmento) c = std::max(c, -1);
}

}  // namespace

namespace {

void CostruisciCurve(CacheGrafica& cache) {
    cache.Livelli.clear();
    const double s = ScalaDisegno;
    const int R = Righe(), C = Colonne();
    const std::vector<double> livelli = LivelliCurve();
    const int decimali = DecimaliDistinti(livelli);
    for (size_t k = 0; k < livelli.size(); ++k) {
        LivelloCurva l;
        l.Livello = livelli[k];
        l.Testo = TestoLivello(l.Livello, decimali);
        l.Colore = ColoreScala(static_cast<int>(k), 0);
        for (int i = 0; i < R; ++i)
            for (int j = 0; j < C; ++j) {
                if (!Calcolata(i, j)) continue;
                for (int tipo : {1, -1}) {
                    PuntoR a, b;
                    if (!IntersezioneIsolinea(tipo, i, j, a, b, l.Livello)) continue;
                    // Kept unrounded, however short: the device draws it
                    // as finely as it can.
                    l.Segmenti.push_back(a * s);
                    l.Segmenti.push_back(b * s);
                }
            }
        // The lowest level is the lowest factor: its nodes, unless every
        // node holds it (no factor to find).
        if (k == 0 && livelli.back() > l.Livello)
            for (int i = 0; i < R; ++i)
                for (int j = 0; j < C; ++j)
                    if (double v = 0.0; Valore(i, j, v) && v == l.Livello)
                        l.Punti.push_back(Cella(i, j).Centro.ConvertiTPoint(s));
        CostruisciCatene(l);
        cache.Livelli.push_back(std::move(l));
    }
}

// A label of a contour: its level, the chord of its line it stands on
// (logical units), its box, the room about it that no other line enters
// and the break of its own line.
struct EtichettaCurva {
    size_t Livello;
    PuntoR A, B;
    RiquadroTesto Riquadro, Vuoto, Rottura;
};

RiquadroTesto Allargato(const RiquadroTesto& r, int64_t m) {
    return {r.Sinistra - m, r.Basso - m, r.Destra + m, r.Alto + m};
}

// The labels of the contours: each on a stretch of its own line straight
// enough to carry it, where no other line and no other label comes near
// it, on the picture; at most one a line and two a level, the longest
// lines first (a few hundred spots a line at most). A level whose lines
// find no such stretch is not labelled.
std::vector<EtichettaCurva> PosaEtichette(const StatoGrafica& stato, Ze_Dxf& dxf, const CacheGrafica& cache) {
    std::vector<EtichettaCurva> poste;
    TCanvas& cv = *dxf.Canvas;
    RegistroTesti* registro = dxf.Testi;
    RiquadroTesto area;
    if (registro) {
        area = registro->Area();
    } else if (TRect a; cv.AreaDisegno(a)) {
        area = {std::min(a.Left, a.Right), std::min(a.Top, a.Bottom), std::max(a.Left, a.Right),
                std::max(a.Top, a.Bottom)};
    }
    // The box of each line, so that only the lines near a spot are asked.
    std::vector<std::vector<RiquadroTesto>> ingombri(cache.Livelli.size());
    for (size_t k = 0; k < cache.Livelli.size(); ++k)
        for (const std::vector<TPoint>& c : cache.Livelli[k].Catene) {
            RiquadroTesto r{c[0].x, c[0].y, c[0].x, c[0].y};
            for (const TPoint& p : c) r.Unisci({p.x, p.y, static_cast<int64_t>(p.x) + 1, static_cast<int64_t>(p.y) + 1});
            ingombri[k].push_back(r);
        }
    // Does a line other than the one carrying the label come within the
    // box? (that line passes under the label and is broken there).
    auto attraversata = [&](const RiquadroTesto& r, size_t livello, size_t catena) {
        for (size_t k = 0; k < cache.Livelli.size(); ++k)
            for (size_t c = 0; c < cache.Livelli[k].Catene.size(); ++c) {
                if ((k == livello && c == catena) || !ingombri[k][c].Interseca(Allargato(r, 1))) continue;
                const std::vector<TPoint>& p = cache.Livelli[k].Catene[c];
                for (size_t q = 0; q + 1 < p.size(); ++q)
                    if (SegmentoNelRiquadro(p[q].x, p[q].y, p[q + 1].x, p[q + 1].y, static_cast<double>(r.Sinistra),
                                            static_cast<double>(r.Basso), static_cast<double>(r.Destra),
                                            static_cast<double>(r.Alto)))
                        return true;
            }
        return registro && registro->TagliaLinee(r);
    };
    ImpostaFontCanvas(&cv, 0, &stato.FontSuperfici);
    for (size_t k = 0; k < cache.Livelli.size(); ++k) {
        const LivelloCurva& l = cache.Livelli[k];
        const TSize e = cv.TextExtent(l.Testo);
        const double w = e.cx, h = std::max(1, e.cy);
        // The room about a label: no other line comes nearer. Its own line
        // stops short of it by half as much, so that the break reads as the
        // label's (a gap as wide as the room, rounded to the pixel, could
        // leave the line's end looking loose beside the label).
        const int64_t margine = std::max<int64_t>(1, ArrotondaInt(h / 4.0));
        const int64_t stacco = std::max<int64_t>(1, margine / 2);
        std::vector<size_t> ordine(l.Catene.size());
        std::vector<std::vector<double>> progressive(l.Catene.size());
        for (size_t c = 0; c < l.Catene.size(); ++c) {
            ordine[c] = c;
            const std::vector<TPoint>& p = l.Catene[c];
            std::vector<double>& d = progressive[c];
            d.assign(1, 0.0);
            for (size_t q = 1; q < p.size(); ++q)
                d.push_back(d.back() + std::hypot(static_cast<double>(p[q].x) - p[q - 1].x,
                                                  static_cast<double>(p[q].y) - p[q - 1].y));
        }
        std::stable_sort(ordine.begin(), ordine.end(),
                         [&](size_t a, size_t b) { return progressive[a].back() > progressive[b].back(); });
        if (ordine.size() > 20) ordine.resize(20);
        int etichette = 0;
        for (size_t c : ordine) {
            if (etichette >= 2) break;
            const std::vector<TPoint>& p = l.Catene[c];
            const std::vector<double>& d = progressive[c];
            const double lunghezza = d.back();
            const double mezza = w / 2.0 + margine;
            if (!std::isfinite(lunghezza) || lunghezza < 2.0 * mezza + 2.0 * margine) continue;
            auto punto = [&](double t) {
                t = std::clamp(t, 0.0, lunghezza);
                const size_t q = static_cast<size_t>(std::upper_bound(d.begin(), d.end(), t) - d.begin());
                if (q >= d.size()) return PuntoR(p.back().x, p.back().y);
                const size_t i = q - 1;
                const double f = d[q] > d[i] ? (t - d[i]) / (d[q] - d[i]) : 0.0;
                return PuntoR(p[i].x + f * (static_cast<double>(p[q].x) - p[i].x),
                              p[i].y + f * (static_cast<double>(p[q].y) - p[i].y));
            };
            auto dentro = [](const RiquadroTesto& r, PuntoR q) {
                return q.x >= r.Sinistra && q.x <= r.Destra && q.y >= r.Basso && q.y <= r.Alto;
            };
            // Spots along the line half a text height apart (a few hundred
            // at most): the best is the straightest stretch nearest the
            // line's middle.
            double migliore = 1e300;
            EtichettaCurva scelta{};
            const double inizio = mezza + margine, fine = lunghezza - mezza - margine;
            const double passo = std::max({1.0, h / 2.0, (fine - inizio) / 300.0});
            for (double t = inizio; t <= fine; t += passo) {
                const double t0 = t - mezza, t1 = t + mezza;
                PuntoR a = punto(t0), b = punto(t1);
                const PuntoR centro = punto(t);
                // A stretch that folds on itself carries the label level.
                double corda = std::hypot(b.x - a.x, b.y - a.y);
                if (corda < mezza) {
                    a = PuntoR(centro.x - mezza, centro.y);
                    b = PuntoR(centro.x + mezza, centro.y);
                    corda = 2.0 * mezza;
                } else {
                    // Centred on the line's point.
                    const PuntoR m = (a + b) / 2.0;
                    a = a + (centro - m);
                    b = b + (centro - m);
                }
                double scarto = 0.0;
                const size_t q0 = static_cast<size_t>(std::upper_bound(d.begin(), d.end(), t0) - d.begin());
                for (size_t q = q0; q < p.size() && d[q] < t1; ++q)
                    scarto = std::max(scarto, std::fabs((b.x - a.x) * (p[q].y - a.y) - (b.y - a.y) * (p[q].x - a.x)) / corda);
                const double punteggio = scarto / h + std::fabs(t / lunghezza - 0.5);
                if (punteggio >= migliore) continue;
                const RiquadroTesto r = RiquadroEtichetta(centro, AngoloEtichetta(a, b), w, h);
                const RiquadroTesto vuoto = Allargato(r, margine);
                // The line runs on out of the label's room on both sides.
                if (dentro(vuoto, punto(t0 - margine)) || dentro(vuoto, punto(t1 + margine)) ||
                    dentro(vuoto, punto(0.0)) || dentro(vuoto, punto(lunghezza)))
                    continue;
                if (!area.Vuoto() && (vuoto.Sinistra < area.Sinistra || vuoto.Destra > area.Destra ||
                                      vuoto.Basso < area.Basso || vuoto.Alto > area.Alto))
                    continue;
                bool libero = !registro || registro->Libero(r, true, false);
                for (const EtichettaCurva& altra : poste)
                    libero = libero && !altra.Vuoto.Interseca(Allargato(r, 2 * margine));
                if (!libero || attraversata(vuoto, k, c)) continue;
                migliore = punteggio;
                scelta = {k, a, b, r, vuoto, Allargato(r, stacco)};
            }
            if (migliore < 1e300) {
                poste.push_back(scelta);
                ++etichette;
            }
        }
    }
    return poste;
}

// Draws the segment without its stretches inside the boxes.
void LineaFuoriDai(Ze_Dxf& dxf, PuntoR a, PuntoR b, const std::vector<const RiquadroTesto*>& riquadri) {
    std::vector<std::pair<double, double>> tolti;
    for (const RiquadroTesto* r : riquadri) {
        double t0 = 0.0, t1 = 1.0;
        if (TrattoNelRiquadro(a.x, a.y, b.x, b.y, static_cast<double>(r->Sinistra), static_cast<double>(r->Basso),
                              static_cast<double>(r->Destra), static_cast<double>(r->Alto), true, t0, t1) &&
            t0 < t1)
            tolti.emplace_back(t0, t1);
    }
    std::sort(tolti.begin(), tolti.end());
    double da = 0.0;
    auto tratto = [&](double t0, double t1) {
        if (t1 - t0 <= 1e-9) return;
        dxf.LineaPrecisa(a + (b - a) * t0, a + (b - a) * t1);
    };
    for (const auto& [t0, t1] : tolti) {
        tratto(da, t0);
        da = std::max(da, t1);
    }
    tratto(da, 1.0);
}

}  // namespace

void DisegnaCurveLivello(StatoGrafica& stato, Ze_Dxf* dxf) {
    if (!dxf || !GrigliaPresente()) return;
    // The grid alone: its labels of the report's size.
    struct FontLabel {
        StatoGrafica& stato;
        TFont prima;
        FontLabel(StatoGrafica& s, TCanvas* cv) : stato(s), prima(s.FontSuperfici) {
            if (!s.SoloMaglia) return;
            const RiquadroTesto g = RiquadroMaglia();
            s.FontSuperfici = FontMagliaSola(s.FontSuperfici, cv, static_cast<double>(g.Alto - g.Basso) / 12.0);
        }
        ~FontLabel() { stato.FontSuperfici = prima; }
    } fontLabel(stato, dxf->Canvas);
    CacheGrafica& cache = CacheDi(stato);
    const uint64_t chiave = ChiaveGriglia();
    if (!cache.CurveValide || cache.ChiaveCurve != chiave) {
        CostruisciCurve(cache);
        cache.ChiaveCurve = chiave;
        cache.CurveValide = true;
    }
    TCanvas* cv = dxf->Canvas;
    const TPenStyle stile = dxf->Pen ? dxf->Pen->Style : psSolid;
    const double spessore = dxf->Pen ? dxf->Pen->Width : dxf->SpessorePenna;
    // The labels first, each on a break of its line.
    const std::vector<EtichettaCurva> etichette = cv ? PosaEtichette(stato, *dxf, cache) : std::vector<EtichettaCurva>();
    // The lines are taken by the registry of the texts: the labels of the
    // section keep off them.
    RegistroTesti* registro = dxf->Testi;
    const bool linee = registro && registro->Linee;
    if (registro) registro->Linee = true;
    for (size_t k = 0; k < cache.Livelli.size(); ++k) {
        const LivelloCurva& l = cache.Livelli[k];
        ScegliPenna(dxf, l.Colore, stile, spessore, 0);
        std::vector<const RiquadroTesto*> rotture;
        for (const EtichettaCurva& e : etichette)
            if (e.Livello == k) rotture.push_back(&e.Rottura);
        for (size_t q = 0; q + 1 < l.Segmenti.size(); q += 2) {
            if (rotture.empty())
                dxf->LineaPrecisa(l.Segmenti[q], l.Segmenti[q + 1]);
            else
                LineaFuoriDai(*dxf, l.Segmenti[q], l.Segmenti[q + 1], rotture);
        }
    }
    // The lowest factor: a dot at its node, in its level's colour (the
    // legend names it).
    for (const LivelloCurva& l : cache.Livelli) {
        if (l.Punti.empty()) continue;
        const double h = cv ? (ImpostaFontCanvas(cv, 0, &stato.FontSuperfici), cv->TextExtent("0").cy)
                            : 0.25 * std::fabs(OpzioniAnalisi.PassoMagliaX) * ScalaDisegno;
        const double r = std::max(1.0, h / 3.0);
        ScegliPenna(dxf, l.Colore, psSolid, spessore, 0);
        ScegliPennello(dxf, l.Colore, bsSolid, 0);
        for (const TPoint& p : l.Punti) dxf->Cerchio(p.x, p.y, r);
        ScegliPennello(dxf, dxf->ColorePennello, bsSolid, 0);
    }
    if (registro) registro->Linee = linee;
    for (const EtichettaCurva& e : etichette) EtichettaIsolinea(stato, dxf, e.B, e.A, cache.Livelli[e.Livello].Testo);
    // A level drawn whose lines carry no label, or the dot of the lowest
    // factor: the levels drawn are named in a legend beside the section,
    // from the lowest factor; the grid alone has it beside it always, as
    // its map.
    std::vector<std::pair<TColor, std::string>> blocchi;
    bool senzaEtichetta = stato.SoloMaglia;
    for (size_t k = 0; k < cache.Livelli.size(); ++k) {
        const LivelloCurva& l = cache.Livelli[k];
        if (l.Segmenti.empty() && l.Punti.empty()) continue;
        blocchi.emplace_back(l.Colore, l.Testo);
        senzaEtichetta = senzaEtichetta || !l.Punti.empty() ||
                         std::none_of(etichette.begin(), etichette.end(),
                                      [k](const EtichettaCurva& e) { return e.Livello == k; });
    }
    if (senzaEtichetta) DisegnaColonnaLegenda(stato, dxf, blocchi);
    // No line (the dot of the lowest factor at most): a line at the
    // legend's place says why.
    if (std::all_of(cache.Livelli.begin(), cache.Livelli.end(), [](const LivelloCurva& l) { return l.Segmenti.empty(); }))
        DisegnaRigaMagliaVuota(stato, dxf, VISTA_CURVE);
    DisegnaCoordinateMaglia(stato, dxf);
    if (cv) ImpostaFontCanvas(cv, 0, &stato.FontSuperfici);
    ScegliPenna(dxf, clBlack, stile, spessore, 0);
}

// ---------------------------------------------------------------------------
// Colour map.

TColor ColoreScala(int k, int noRosso) {
    k = std::clamp(k, 0, 9);
    if (noRosso) return RGB(0, k <= 4 ? 51 * k : 255, k <= 4 ? 255 : 255 - 51 * (k - 4));
    return RGB(k <= 5 ? 255 - 51 * k : 0, k >= 6 ? 51 * (k - 4) : 0, k < 5 ? 51 * k : 255 - 51 * (k - 4));
}

int ModoNoRosso() {
    // Judged on the lowest factor the map paints where it paints one.
    double basso = IntestazioneRisultati.FSMinimo, alto = 0.0;
    if (GrigliaPresente()) IntervalloMappa(&basso, &alto);
    return OpzioniGriglia.NoRossoFsMaggiore1 && (basso < 0.0 || FSRichiestoMappa() <= basso) ? 1 : 0;
}

std::vector<BloccoMappa> ScalaMappa(double fsMinimo, double fsMassimo, int noRosso) {
    std::vector<BloccoMappa> scala;
    if (!std::isfinite(fsMinimo) || !std::isfinite(fsMassimo)) return scala;
    int decimali = 3;
    auto testo = [&decimali](double v) { return TestoLivello(v, decimali); };
    // Every value one: a block of it, of the middle of the scale.
    if (!(fsMassimo > fsMinimo)) {
        scala.push_back({fsMinimo, fsMinimo, false, ColoreScala(5, noRosso), testo(fsMinimo)});
        return scala;
    }
    // Values above the cap are one block: the scale runs to the cap.
    const double cap = std::max(3.0, 2.0 * fsMinimo);
    const bool oltre = fsMassimo > cap;
    const double alto = oltre ? cap : fsMassimo;
    const int n = oltre ? 9 : 10;
    const double passo = (alto - fsMinimo) / n;
    // The bounds as many decimals as tell them apart (a narrow range).
    std::vector<double> limiti;
    for (int k = 0; k <= n; ++k) limiti.push_back(k == n ? alto : fsMinimo + k * passo);
    decimali = DecimaliDistinti(limiti);
    for (int k = 0; k < n; ++k) {
        const double da = fsMinimo + k * passo, a = k + 1 == n ? alto : fsMinimo + (k + 1) * passo;
        // "\xE2\x80\x93": an en dash.
        scala.push_back({da, a, false, ColoreScala(k, noRosso), testo(da) + " \xE2\x80\x93 " + testo(a)});
    }
    if (oltre) scala.push_back({cap, cap, true, ColoreScala(9, noRosso), "> " + testo(cap)});
    return scala;
}

int BloccoDelValore(const std::vector<BloccoMappa>& scala, double v) {
    if (scala.empty() || !(v <= VALORE_BIANCO)) return -1;
    const int n = static_cast<int>(scala.size());
    if (scala.back().Oltre && v > scala.back().Da) return n - 1;
    const int pari = scala.back().Oltre ? n - 1 : n;
    const double basso = scala.front().Da, alto = scala[static_cast<size_t>(pari - 1)].A;
    if (!(alto > basso)) return 0;
    const double x = std::floor((v - basso) / (alto - basso) * pari);
    return static_cast<int>(std::clamp(x, 0.0, static_cast<double>(pari - 1)));
}

TColor ColoreMappa(double valore, double fsMinimo, double fsMassimo, int noRosso) {
    const std::vector<BloccoMappa> scala = ScalaMappa(fsMinimo, fsMassimo, noRosso);
    const int k = BloccoDelValore(scala, valore);
    return k < 0 ? clWhite : scala[static_cast<size_t>(k)].Colore;
}

bool EstremiMappa(double* basso, double* massimo) {
    return GrigliaPresente() && IntervalloMappa(basso, massimo);
}

std::vector<double> LivelliCurve() {
    double basso = 0.0, massimo = 0.0;
    if (!EstremiMappa(&basso, &massimo)) return {};
    // The levels over the range of the map's colours: up to the cap where
    // the highest value lies beyond it. The lowest is the lowest factor,
    // the others evenly above it, however narrow the range.
    const std::vector<BloccoMappa> scala = ScalaMappa(basso, massimo, 0);
    if (scala.empty()) return {};
    const double alto = scala.back().Oltre ? scala.back().Da : scala.back().A;
    std::vector<double> livelli;
    for (int k = 0; k < 10; ++k) livelli.push_back(k == 9 ? alto : basso + k * (alto - basso) / 9.0);
    return livelli;
}

double LuminanzaRelativa(TColor c) {
    // Each sRGB channel made linear, weighted by the eye's sensitivity.
    auto lineare = [](int v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineare(GetRValue(c)) + 0.7152 * lineare(GetGValue(c)) + 0.0722 * lineare(GetBValue(c));
}

double Contrasto(TColor a, TColor b) {
    const double la = LuminanzaRelativa(a), lb = LuminanzaRelativa(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor ColoreTestoSu(TColor sfondo) {
    // The one of the higher contrast: never below 4.5:1, whatever the colour.
    return Contrasto(clWhite, sfondo) > Contrasto(clBlack, sfondo) ? clWhite : clBlack;
}

namespace {

void CostruisciMappa(CacheGrafica& cache) {
    cache.Celle.clear();
    const int R = Righe(), C = Colonne();
    double fmin = 0.0, fmax = 0.0;
    if (!IntervalloMappa(&fmin, &fmax)) fmax = -1.0;
    cache.MassimoMappa = fmax;
    // Each cell in the colour of the legend's block its value falls in.
    const std::vector<BloccoMappa> scala = ScalaMappa(fmin, fmax, ModoNoRosso());
    auto colore = [&scala](double v) {
        const int k = BloccoDelValore(scala, v);
        return k < 0 ? clWhite : scala[static_cast<size_t>(k)].Colore;
    };
    std::vector<std::pair<double, CellaMappa>> celle;
    celle.reserve(static_cast<size_t>(R) * static_cast<size_t>(C));
    // The rows and columns of the painted cells.
    int r0 = R, r1 = -1, c0 = C, c1 = -1;
    for (int i = 0; i < R; ++i)
        for (int j = 0; j < C; ++j) {
            if (!Calcolata(i, j)) continue;
            r0 = std::min(r0, i), r1 = std::max(r1, i);
            c0 = std::min(c0, j), c1 = std::max(c1, j);
            const auto [x0, x1] = BordiCella(i, j, true);
            const auto [y0, y1] = BordiCella(i, j, false);
            // A computed cell without a value on the map: white.
            double v = 0.0;
            if (!Valore(i, j, v)) {
                celle.push_back({HUGE_VAL, {PuntoR(x0, y1), PuntoR(x1, y0), clWhite}});
                continue;
            }
            celle.push_back({v, {PuntoR(x0, y1), PuntoR(x1, y0), colore(v)}});
        }
    // The highest first: where the cells of a fine grid share a pixel of
    // the device, the one of the lowest factor shows.
    std::stable_sort(celle.begin(), celle.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    cache.Celle.reserve(celle.size());
    for (const auto& c : celle) cache.Celle.push_back(c.second);
    LimitaCelleBianche(cache, r0, r1, c0, c1);
}

}  // namespace

CacheGrafica& mappa_fs::CacheMappa(StatoGrafica& stato) {
    CacheGrafica& cache = CacheDi(stato);
    uint64_t chiave = ChiaveGriglia();
    chiave ^= static_cast<uint64_t>(ModoNoRosso()) << 63;
    if (!cache.MappaValida || cache.ChiaveMappa != chiave) {
        CostruisciMappa(cache);
        cache.ChiaveMappa = chiave;
        cache.MappaValida = true;
    }
    return cache;
}

namespace {

// The legend of the map (DisegnaLegendaMappa) whose cache is fresh.
void LegendaMappa(StatoGrafica& stato, Ze_Dxf* dxf, double massimo, CacheGrafica& cache);

}  // namespace

void DisegnaMappaFS(StatoGrafica& stato, Ze_Dxf* dxf, bool legenda) {
    if (!dxf || !GrigliaPresente()) return;
    CacheGrafica& cache = CacheMappa(stato);
    const double spessore = dxf->Pen ? dxf->Pen->Width : dxf->SpessorePenna;
    TColor ultimo = -1;
    RiquadroTesto occupato;
    auto intero = [](double v) { return static_cast<int64_t>(std::clamp(v, -2.0e9, 2.0e9)); };
    for (const CellaMappa& c : cache.Celle) {
        if (c.Colore != ultimo) {
            ScegliPenna(dxf, c.Colore, psClear, spessore, 0);
            ScegliPennello(dxf, c.Colore, bsSolid, 0);
            ultimo = c.Colore;
        }
        dxf->Casella(c.A.x, c.A.y, c.B.x, c.B.y);
        occupato.Unisci({intero(std::floor(std::min(c.A.x, c.B.x))), intero(std::floor(std::min(c.A.y, c.B.y))),
                         intero(std::ceil(std::max(c.A.x, c.B.x))), intero(std::ceil(std::max(c.A.y, c.B.y)))});
    }
    // The labels keep off the coloured cells.
    if (dxf->Testi) dxf->Testi->Riserva(occupato);
    DisegnaCoordinateMaglia(stato, dxf);
    if (legenda) LegendaMappa(stato, dxf, cache.MassimoMappa, cache);
    ScegliPenna(dxf, clBlack, psSolid, spessore, 0);
}

void DisegnaLegendaMappaFS(StatoGrafica& stato, Ze_Dxf* dxf) {
    if (!dxf || !GrigliaPresente()) return;
    const double spessore = dxf->Pen ? dxf->Pen->Width : dxf->SpessorePenna;
    CacheGrafica& cache = CacheMappa(stato);
    LegendaMappa(stato, dxf, cache.MassimoMappa, cache);
    ScegliPenna(dxf, clBlack, psSolid, spessore, 0);
}

namespace {

// Whether the box (logical units) covers the section's body: the ground
// below the top of the model's surfaces, sampled across the box's width.
bool SulCorpo(const RiquadroTesto& b) {
    if (Pendio.Vuoto()) return false;
    const double s = ScalaDisegno;
    if (!(s > 0.0)) return false;
    const double x0 = std::max<double>(static_cast<double>(b.Sinistra) / s, Estensione.Origine.x);
    const double x1 = std::min<double>(static_cast<double>(b.Destra) / s, Estensione.Estremo.x);
    if (x1 < x0 || static_cast<double>(b.Alto) / s < Estensione.Origine.y) return false;
    for (int k = 0; k <= 16; ++k) {
        const LPointR q = Pendio.IntersezioniVerticale(x0 + (x1 - x0) * k / 16.0);
        if (q.count > 0 && static_cast<double>(b.Basso) / s < q.Punto(0)->y) return true;
    }
    return false;
}

// The box raised above the ground across its width.
RiquadroTesto SopraIlTerreno(const RiquadroTesto& b, int64_t margine) {
    if (!SulCorpo(b)) return b;
    const double s = ScalaDisegno;
    double cima = -1e300;
    for (int k = 0; k <= 16; ++k) {
        const double x = (b.Sinistra + (b.Destra - b.Sinistra) * k / 16.0) / s;
        const LPointR q = Pendio.IntersezioniVerticale(std::clamp(x, Estensione.Origine.x, Estensione.Estremo.x));
        if (q.count > 0) cima = std::max(cima, q.Punto(0)->y);
    }
    if (cima <= -1e300) return b;
    const int64_t su = static_cast<int64_t>(std::ceil(std::clamp(cima * s, -2.0e9, 2.0e9))) + margine - b.Basso;
    return b.Spostato(0, std::max<int64_t>(0, su));
}

}  // namespace

// Whether the grid is small against its section, judged on its own extent
// however much finer than a unit.
bool mappa_fs::PiccolaSullaSezione() {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    const double s = ScalaDisegno;
    if (!GrigliaPresente() || !EstensioneMaglia(x0, y0, x1, y1) || !(s > 0.0)) return false;
    return x1 - x0 <= 0.2 * Estensione.Larghezza * s && y1 - y0 <= 0.2 * Estensione.Altezza * s;
}

bool MagliaPiccola() {
    // A grid without a factor on the map has nothing for a figure of its
    // own to frame.
    double basso = 0.0, alto = 0.0;
    return PiccolaSullaSezione() && !MagliaSolaTroppoFine() && IntervalloMappa(&basso, &alto);
}

RiquadroTesto DisegnaColonnaLegenda(StatoGrafica& stato, Ze_Dxf* dxf,
                                    const std::vector<std::pair<TColor, std::string>>& blocchi, const std::string& nota) {
    if (!dxf || (blocchi.empty() && nota.empty())) return {};
    const TRect& r = OpzioniGriglia.RiquadroMappa;
    TCanvas* cv = dxf->Canvas;
    RegistroTesti* registro = dxf->Testi;
    // Each block a line of text high with room about it, as wide as the
    // widest text and a half line on both sides; the note's lines (apart
    // at its line ends) under them.
    std::vector<std::string> righeNota;
    for (size_t a = 0; !nota.empty() && a <= nota.size();) {
        const size_t b = std::min(nota.find('\n', a), nota.size());
        righeNota.push_back(nota.substr(a, b - a));
        a = b + 1;
    }
    // The grid alone: the legend no taller than the grid.
    const RiquadroTesto g = stato.SoloMaglia ? RiquadroMaglia() : RiquadroTesto();
    const double righe = static_cast<double>(blocchi.size() + righeNota.size());
    const TFont font = stato.SoloMaglia
                           ? FontMagliaSola(stato.FontDialogo, cv, static_cast<double>(g.Alto - g.Basso) / (1.6 * righe))
                           : stato.FontDialogo;
    int64_t w = 0, h = std::max(1, std::abs(font.Height)), larghezzaNota = 0;
    if (cv) {
        ImpostaFontCanvas(cv, 0, &font);
        h = 1;
        // The grid alone: as wide as the map's legend (its ranges are the
        // widest texts), so that the grid's figures are framed alike.
        std::vector<std::string> testi;
        for (const auto& b : blocchi) testi.push_back(b.second);
        double basso = 0.0, alto = 0.0;
        if (stato.SoloMaglia && !blocchi.empty() && IntervalloMappa(&basso, &alto))
            for (const BloccoMappa& b : ScalaMappa(basso, alto, ModoNoRosso())) testi.push_back(b.Testo);
        for (const std::string& t : testi) {
            const TSize e = cv->TextExtent(t);
            w = std::max<int64_t>(w, e.cx);
            h = std::max<int64_t>(h, e.cy);
        }
        for (const std::string& t : righeNota) {
            const TSize e = cv->TextExtent(t);
            larghezzaNota = std::max<int64_t>(larghezzaNota, e.cx);
            h = std::max<int64_t>(h, e.cy);
        }
    } else {
        for (const auto& b : blocchi) w = std::max<int64_t>(w, static_cast<int64_t>(b.second.size()) * h * 6 / 10);
        for (const std::string& t : righeNota)
            larghezzaNota = std::max<int64_t>(larghezzaNota, static_cast<int64_t>(t.size()) * h * 6 / 10);
    }
    const int64_t alto = h * 3 / 2, largo = blocchi.empty() ? 0 : w + h;
    // The grid alone: the note under its coordinates, from its left edge
    // (beside the grid and the column, the figure would be framed on it).
    const bool notaSotto = stato.SoloMaglia && !nota.empty();
    const int64_t n = static_cast<int64_t>(blocchi.size()), lineeNota = static_cast<int64_t>(righeNota.size());
    const int64_t sottoNota = notaSotto ? 0 : lineeNota * alto;
    RiquadroTesto box{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), 0, 0};
    if (stato.SoloMaglia) {
        // The grid alone: at its right, from its foot.
        box.Sinistra = g.Destra + h;
        box.Basso = g.Basso;
    }
    box.Destra = box.Sinistra + std::max(largo, notaSotto ? 0 : larghezzaNota);
    box.Alto = box.Basso + sottoNota + n * alto;
    // Out of the section's body, then clear of what the picture holds.
    if (!stato.SoloMaglia) box = SopraIlTerreno(box, h / 2);
    if (registro && !stato.SoloMaglia) {
        const auto ammesso = registro->Ammesso;
        registro->Ammesso = [](const RiquadroTesto& c) { return !SulCorpo(c); };
        int64_t dx = 0, dy = 0;
        if (registro->Trova(box, std::max<int64_t>(1, h / 2), dx, dy, true)) box = box.Spostato(dx, dy);
        registro->Ammesso = ammesso;
    }
    // The blocks over the note, from the box's left edge.
    const RiquadroTesto colonna{box.Sinistra, box.Basso + sottoNota, box.Sinistra + largo, box.Alto};
    const double spessore = dxf->Pen ? dxf->Pen->Width : dxf->SpessorePenna;
    const bool linee = registro && registro->Linee;
    if (registro) registro->Linee = false;
    auto intero = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -2000000000, 2000000000)); };
    for (int64_t k = 0; k < n; ++k) {
        const TColor c = blocchi[static_cast<size_t>(k)].first;
        ScegliPenna(dxf, c, psSolid, spessore, 0);
        ScegliPennello(dxf, c, bsSolid, 0);
        dxf->Rettangolo(intero(colonna.Sinistra), intero(colonna.Basso + k * alto), intero(colonna.Destra),
                        intero(colonna.Basso + (k + 1) * alto));
    }
    ScegliPenna(dxf, clBlack, psSolid, spessore, 0);
    if (n > 0) {
        ScegliPennello(dxf, dxf->ColorePennello, bsClear, 0);
        dxf->Rettangolo(intero(colonna.Sinistra), intero(colonna.Basso), intero(colonna.Destra), intero(colonna.Alto));
        ScegliPennello(dxf, dxf->ColorePennello, bsSolid, 0);
    }
    if (registro) registro->Linee = linee;
    if (cv) {
        // Each text centred on its block, black or white as reads best;
        // the note in black, from the left edge.
        const int allineamento = cv->GetTextAlign();
        cv->SetBkMode(TRANSPARENT);
        cv->SetTextAlign(TA_CENTER | TA_TOP);
        for (int64_t k = 0; k < n; ++k) {
            const auto& [c, t] = blocchi[static_cast<size_t>(k)];
            ImpostaFontCanvas(cv, 0, &font);
            cv->Font->Color = ColoreTestoSu(c);
            dxf->Testo(intero((colonna.Sinistra + colonna.Destra) / 2),
                       intero(colonna.Basso + (k + 1) * alto - (alto - h) / 2), t);
        }
        for (int64_t k = 0; k < lineeNota; ++k) {
            ImpostaFontCanvas(cv, 0, &font);
            cv->Font->Color = clBlack;
            cv->SetTextAlign(TA_LEFT | TA_TOP);
            const std::string& t = righeNota[static_cast<size_t>(k)];
            if (notaSotto)
                dxf->Testo(intero(g.Sinistra), intero(g.Basso - 3 * h - k * alto), t);
            else
                dxf->Testo(intero(box.Sinistra), intero(box.Basso + (lineeNota - k) * alto - (alto - h) / 2), t);
        }
        cv->SetTextAlign(allineamento);
        ImpostaFontCanvas(cv, 0, &font);
    }
    if (notaSotto)
        box.Unisci({g.Sinistra, g.Basso - 4 * h - (lineeNota - 1) * alto, g.Sinistra + larghezzaNota, g.Basso - 3 * h});
    // The labels placed afterwards keep off it.
    if (registro) registro->Riserva(box);
    return box;
}

namespace {

// The box as the window keeps it (the pick of the map's legend).
TRect RettangoloDi(const RiquadroTesto& b) {
    auto intero = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -2000000000, 2000000000)); };
    return TRect(intero(b.Sinistra), intero(b.Basso), intero(b.Destra), intero(b.Alto));
}

}  // namespace

void DisegnaRigaMagliaVuota(StatoGrafica& stato, Ze_Dxf* dxf, int vista) {
    const std::string t = TestoVistaMagliaVuota(vista);
    if (!dxf || t.empty()) return;
    const RiquadroTesto b = DisegnaColonnaLegenda(stato, dxf, {}, t);
    if (vista == VISTA_MAPPA) stato.RiquadroMappaDisegnato = RettangoloDi(b);
}

namespace {

// The legend of the map's scale, and under it the note of what its white
// cells are; when no cell has a factor, a line at the legend's place says
// why instead (never the header's markers).
void LegendaMappa(StatoGrafica& stato, Ze_Dxf* dxf, double massimo, CacheGrafica& cache) {
    if (!dxf) return;
    double basso = 0.0, alto = 0.0;
    if (!IntervalloMappa(&basso, &alto)) {
        // No factor to put on a scale: no bar, a line at its place says why.
        stato.RiquadroMappaDisegnato = OpzioniGriglia.RiquadroMappa;
        DisegnaRigaMagliaVuota(stato, dxf, VISTA_MAPPA);
        return;
    }
    if (massimo >= 0.0) alto = massimo;
    std::vector<std::pair<TColor, std::string>> blocchi;
    for (const BloccoMappa& b : ScalaMappa(basso, alto, ModoNoRosso())) blocchi.emplace_back(b.Colore, b.Testo);
    stato.RiquadroMappaDisegnato = RettangoloDi(DisegnaColonnaLegenda(stato, dxf, blocchi, TestoCelleBianche(cache, Lingua)));
}

}  // namespace

void DisegnaLegendaMappa(StatoGrafica& stato, Ze_Dxf* dxf, double massimo) {
    if (dxf) LegendaMappa(stato, dxf, massimo, CacheMappa(stato));
}
