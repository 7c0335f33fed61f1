// The centre grid of the results: node marks, FS contour lines and the
// colour map with its legend. Contours and map are computed once and kept
// (U_cache_grafica.h) until the grid, its values or the scale change.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "Dati.h"
#include "U_cache_grafica.h"
#include "U_disegnorisultati.h"
#include "U_tabellerisultati.h"
#include "Ze_metodi.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Ze_utility.h"
#include "Ze_utility2.h"

namespace {

int Righe() { return MagliaCentri ? std::max(0, std::min(RigheMagliaCentri, OpzioniAnalisi.PuntiMagliaY)) : 0; }
int Colonne() { return MagliaCentri ? std::max(0, std::min(ColonneMagliaCentri, OpzioniAnalisi.PuntiMagliaX)) : 0; }

bool GrigliaPresente() {
    return SuperficiAnalizzate && ContatoriLavoro.RisultatiPresenti && IntestazioneRisultati.MagliaPresente != 0 &&
           Righe() > 0 && Colonne() > 0;
}

const CellaMaglia& Cella(int i, int j) { return MagliaCentri[i][j]; }
bool Calcolata(int i, int j) { return Cella(i, j).Stato == 1; }

// A key of everything the contours and the map are built from: the grid's
// cells, its size, the extremes of the header and the scale.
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
            parole[3] = static_cast<uint32_t>(riga[j].Stato);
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

int Canale(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); }

// A cell value above it is no factor of the scale (a cell whose surfaces are
// all flagged holds the flag's offset): the map paints it white.
constexpr double VALORE_BIANCO = 100000.0;

// The factor of a computed cell: one whose surfaces are all flagged holds
// the lowest of them with the flag's offset.
double FattoreCella(const CellaMaglia& c) {
    return c.FSMinimo >= OFFSET_FS_SEGNALATO ? c.FSMinimo - OFFSET_FS_SEGNALATO : c.FSMinimo;
}

bool SullaScala(int i, int j) { return Calcolata(i, j) && Cella(i, j).FSMinimo <= VALORE_BIANCO; }

// The ends of the scale of the map: the lowest factor of the results (the
// header's, when it holds one, else the lowest cell) and the highest cell
// that takes a colour. false when no cell has a factor: the header then
// holds the markers of a method that computed none.
bool IntervalloMappa(double* basso, double* alto) {
    const int R = Righe(), C = Colonne();
    double lo = 1e300, hi = -1e300;
    for (int i = 0; i < R; ++i)
        for (int j = 0; j < C; ++j)
            if (SullaScala(i, j)) {
                lo = std::min(lo, Cella(i, j).FSMinimo);
                hi = std::max(hi, Cella(i, j).FSMinimo);
            }
    if (hi < lo) return false;
    const double h = IntestazioneRisultati.FSMinimo;
    *basso = std::isfinite(h) && h <= VALORE_BIANCO ? h : lo;
    *alto = hi;
    return true;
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
    const double richiesto = FSRichiestoGriglia();
    const int R = Righe(), C = Colonne();
    for (int i = 0; i < R; ++i)
        for (int j = 0; j < C; ++j) {
            const CellaMaglia& c = Cella(i, j);
            if (c.Stato == 0) continue;
            const TPoint p = c.Centro.ConvertiTPoint(s);
            const double fs = FattoreCella(c);
            ScegliPenna(dxf, ColoreNodo(c.Stato, fs, richiesto), dxf->Pen ? dxf->Pen->Style : psSolid,
                        dxf->Pen ? dxf->Pen->Width : dxf->SpessorePenna, 0);
            // A centre read from a file may lie at the edge of the int range.
            const int x0 = SommaInt(p.x, -mezzo), x1 = SommaInt(p.x, mezzo);
            const int y0 = SommaInt(p.y, -mezzo), y1 = SommaInt(p.y, mezzo);
            dxf->Linea(x0, p.y, x1, p.y);
            dxf->Linea(p.x, y0, p.x, y1);
            if (c.Stato == 1) dxf->Testo(x1, y1, TestoFisso(fs, 5, 3));
        }
    ScegliPenna(dxf, penna, dxf->Pen ? dxf->Pen->Style : psSolid, dxf->Pen ? dxf->Pen->Width : dxf->SpessorePenna, 0);
}

// ---------------------------------------------------------------------------
// Contours.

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
    for (int k = 0; k < 3; ++k) {
        const CellaMaglia& c = Cella(nodi[k][0], nodi[k][1]);
        if (c.Stato != 1) return false;
        P[k] = c.Centro;
        f[k] = c.FSMinimo;
        sotto += f[k] < livello;
        sopra += f[k] > livello;
    }
    if (sotto == 3 || sopra == 3) return false;
    int trovati = 0;
    for (int k = 0; k < 3 && trovati < 2; ++k) {
        const int l = (k + 1) % 3;
        const double fa = f[k], fb = f[l];
        if (ArrotondaInt((fa - fb) * 100.0) == 0) continue;
        if (livello < std::min(fa, fb) || livello > std::max(fa, fb)) continue;
        const PuntoR A = P[k], B = P[l];
        const PuntoR q = ((A - B) * livello - A * fb + B * fa) / (fa - fb);
        (trovati == 0 ? p1 : p2) = q;
        ++trovati;
    }
    // Fewer than two crossings (edges skipped for equal values): the segment
    // has no two ends, nothing is drawn.
    return trovati == 2;
}

void EtichettaIsolinea(StatoGrafica& stato, Ze_Dxf* dxf, PuntoR secondo, PuntoR primo, double livello) {
    if (!dxf || !dxf->Canvas) return;
    const double dx = secondo.x - primo.x, dy = secondo.y - primo.y;
    int a = dx == 0.0 && dy == 0.0 ? 0 : ArrotondaInt(10.0 * std::atan2(dy, dx) * 180.0 / std::numbers::pi);
    if (a > 900 || a < -900) a += 1800;
    const int allineamento = dxf->Canvas->GetTextAlign();
    ImpostaFontCanvas(dxf->Canvas, -a, &stato.FontSuperfici);
    dxf->Canvas->SetTextAlign(allineamento);
    dxf->Canvas->SetBkMode(TRANSPARENT);
    dxf->TestoR(secondo, TestoFisso(livello, 5, 2));
}

namespace {

void CostruisciCurve(CacheGrafica& cache) {
    cache.Livelli.clear();
    const double s = ScalaDisegno;
    const double fmin = IntestazioneRisultati.FSMinimo, fmax = IntestazioneRisultati.FSMassimo;
    const int R = Righe(), C = Colonne();
    for (int k = 0; k < 10; ++k) {
        LivelloCurva l;
        l.Livello = k == 0 ? fmin + 0.01 : fmin + k * (fmax - fmin) / 9.0;
        l.Colore = ColoreScala(k, 0);
        for (int i = 0; i < R; ++i)
            for (int j = 0; j < C; ++j) {
                if (!Calcolata(i, j)) continue;
                for (int tipo : {1, -1}) {
                    PuntoR a, b;
                    if (!IntersezioneIsolinea(tipo, i, j, a, b, l.Livello)) continue;
                    a *= s;
                    b *= s;
                    l.Segmenti.push_back(a.ConvertiTPoint(1.0));
                    l.Segmenti.push_back(b.ConvertiTPoint(1.0));
                    if (!l.Etichette) {
                        l.Etichette = true;
                        l.PrimoA = a;
                        l.PrimoB = b;
                    }
                    l.UltimoA = a;
                    l.UltimoB = b;
                }
            }
        cache.Livelli.push_back(std::move(l));
    }
}

}  // namespace

void DisegnaCurveLivello(StatoGrafica& stato, Ze_Dxf* dxf) {
    if (!dxf || !GrigliaPresente()) return;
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
    for (const LivelloCurva& l : cache.Livelli) {
        ScegliPenna(dxf, l.Colore, stile, spessore, 0);
        if (cv) {
            ImpostaFontCanvas(cv, 0, &stato.FontSuperfici);
            cv->SetTextAlign(TA_CENTER);
        }
        for (size_t k = 0; k + 1 < l.Segmenti.size(); k += 2) {
            dxf->LineaPunti(l.Segmenti[k], l.Segmenti[k + 1]);
            if (k == 0) EtichettaIsolinea(stato, dxf, l.PrimoB, l.PrimoA, l.Livello);
        }
        if (l.Etichette) EtichettaIsolinea(stato, dxf, l.UltimoB, l.UltimoA, l.Livello);
    }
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
    return OpzioniGriglia.NoRossoFsMaggiore1 &&
                   (IntestazioneRisultati.FSMinimo < 0.0 || FSRichiestoMappa() <= IntestazioneRisultati.FSMinimo)
               ? 1
               : 0;
}

TColor ColoreMappa(double valore, double fsMinimo, double fsMassimo, int noRosso) {
    if (valore > VALORE_BIANCO) return clWhite;
    const double cap = std::max(3.0, 2.0 * fsMinimo);
    const double v = std::min(valore, cap);
    const double medio = (fsMinimo + fsMassimo) / 2.0, q = (fsMassimo - fsMinimo) / 2.0;
    // Every node of one value (or a range upside down) has no scale: the
    // value is lowest, mean and highest at once and takes the colour of the
    // middle, as the legend's mean label. Values outside the range take the
    // nearer end; no channel leaves 0..255.
    const bool scala = q > 0.0 && std::isfinite(q);
    const double x = scala ? std::clamp((v - fsMinimo) / q, 0.0, 2.0) : 1.0;
    if (!std::isfinite(x)) return clWhite;
    if (noRosso) return RGB(0, Canale(255.0 * x), Canale(255.0 * (1.0 - x)));
    if (scala && v < medio) return RGB(Canale(255.0 * (1.0 - x)), 0, Canale(255.0 * x));
    return RGB(0, Canale(255.0 * (x - 1.0)), Canale(255.0 * (2.0 - x)));
}

namespace {

void CostruisciMappa(CacheGrafica& cache) {
    cache.Celle.clear();
    const double s = ScalaDisegno;
    const int hx = TroncaInt(0.5 * OpzioniAnalisi.PassoMagliaX * s);
    const int hy = TroncaInt(0.5 * OpzioniAnalisi.PassoMagliaY * s);
    const int R = Righe(), C = Colonne();
    double fmin = 0.0, fmax = 0.0;
    if (!IntervalloMappa(&fmin, &fmax)) fmax = -1.0;
    cache.MassimoMappa = fmax;
    const int noRosso = ModoNoRosso();
    cache.Celle.reserve(static_cast<size_t>(R) * static_cast<size_t>(C));
    for (int i = 0; i < R; ++i)
        for (int j = 0; j < C; ++j) {
            if (!Calcolata(i, j)) continue;
            // A centre read from a file may lie at the edge of the int range:
            // the half cell is added within it.
            const TPoint p = Cella(i, j).Centro.ConvertiTPoint(s);
            const double x = p.x, y = p.y;
            cache.Celle.push_back({TPoint(TroncaInt(x - hx), TroncaInt(y + hy)), TPoint(TroncaInt(x + hx), TroncaInt(y - hy)),
                                   ColoreMappa(Cella(i, j).FSMinimo, fmin, fmax, noRosso)});
        }
}

}  // namespace

void DisegnaMappaFS(StatoGrafica& stato, Ze_Dxf* dxf) {
    if (!dxf || !GrigliaPresente()) return;
    CacheGrafica& cache = CacheDi(stato);
    uint64_t chiave = ChiaveGriglia();
    chiave ^= static_cast<uint64_t>(ModoNoRosso()) << 63;
    if (!cache.MappaValida || cache.ChiaveMappa != chiave) {
        CostruisciMappa(cache);
        cache.ChiaveMappa = chiave;
        cache.MappaValida = true;
    }
    const double spessore = dxf->Pen ? dxf->Pen->Width : dxf->SpessorePenna;
    TColor ultimo = -1;
    for (const CellaMappa& c : cache.Celle) {
        if (c.Colore != ultimo) {
            ScegliPenna(dxf, c.Colore, psClear, spessore, 0);
            ScegliPennello(dxf, c.Colore, bsSolid, 0);
            ultimo = c.Colore;
        }
        dxf->Rettangolo(c.A.x, c.A.y, c.B.x, c.B.y);
    }
    DisegnaLegendaMappa(stato, dxf, cache.MassimoMappa);
    ScegliPenna(dxf, clBlack, psSolid, spessore, 0);
}

// The bar with the lowest factor, the highest (massimo, or when below 0 the
// highest cell on the scale) and their mean; when no cell has a factor, a
// line at the bar's place says so instead (never the header's markers).
void DisegnaLegendaMappa(StatoGrafica& stato, Ze_Dxf* dxf, double massimo) {
    if (!dxf) return;
    const TRect r = OpzioniGriglia.RiquadroMappa;
    TCanvas* cv = dxf->Canvas;
    double basso = 0.0, alto = 0.0;
    if (!IntervalloMappa(&basso, &alto)) {
        // No factor to put on a scale: no bar, a line at its place says so.
        if (!cv) return;
        const int m = OpzioniAnalisi.MetodoCorrente;
        const FattoreGovernante g = GovernanteMetodo(m);
        const std::string t = g.Presente() ? Testo("Nessun coefficiente di sicurezza nella maglia dei centri",
                                                   "No safety factor on the grid of centres")
                                           : NomeMetodoRiepilogo(m) + ": " + TestoSenzaFattore(g, Lingua == 1);
        ImpostaFontCanvas(cv, 0, &stato.FontDialogo);
        cv->SetBkMode(TRANSPARENT);
        const int allineamento = cv->GetTextAlign();
        cv->SetTextAlign(TA_LEFT | TA_TOP);
        dxf->Testo(r.Left, r.Top, t);
        cv->SetTextAlign(allineamento);
        return;
    }
    if (massimo >= 0.0) alto = massimo;
    const int noRosso = ModoNoRosso();
    const int w = (r.Right - r.Left) / 10;
    const double spessore = dxf->Pen ? dxf->Pen->Width : dxf->SpessorePenna;
    for (int k = 0; k < 10; ++k) {
        const TColor c = ColoreScala(k, noRosso);
        ScegliPenna(dxf, c, psSolid, spessore, 0);
        ScegliPennello(dxf, c, bsSolid, 0);
        dxf->Rettangolo(r.Left + k * w, r.Top, r.Left + (k + 1) * w, r.Bottom);
    }
    ScegliPenna(dxf, clBlack, psSolid, spessore, 0);
    ScegliPennello(dxf, dxf->ColorePennello, bsClear, 0);
    dxf->Rettangolo(r.Left, r.Top, r.Right, r.Bottom);
    ScegliPennello(dxf, dxf->ColorePennello, bsSolid, 0);
    if (!cv) return;
    ImpostaFontCanvas(cv, -900, &stato.FontDialogo);
    cv->SetBkMode(TRANSPARENT);
    const std::string t = TestoFisso(alto, 5, 3);
    const int h = cv->TextExtent(t).cy;
    dxf->Testo(r.Right - h / 2, r.Bottom + h / 4, t);
    dxf->Testo(r.Left - h / 2, r.Bottom + h / 4, TestoFisso(basso, 5, 3));
    dxf->Testo((r.Left + r.Right) / 2 - h / 2, r.Bottom + h / 4, TestoFisso((alto + basso) / 2.0, 5, 3));
    cv->Font->Orientation = 0;
}
