// Analysed surfaces, their centres and FS box, the exclusion limits and the
// surfaces of the conditions view.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "U_cerchiorott.h"
#include "U_contirisultati.h"
#include "U_disegnodiagrammi.h"
#include "U_disegnorisultati.h"
#include "U_filtro.h"
#include "U_lineesuperfici.h"
#include "U_polilinea.h"
#include "U_tabellerisultati.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Ze_utility.h"
#include "Ze_utility2.h"

namespace {

constexpr TColor GRIGIO = 0x808080;

void Penna(Ze_Dxf* dxf, TColor colore, TPenStyle stile) {
    ScegliPenna(dxf, colore, stile, dxf->Pen ? dxf->Pen->Width : dxf->SpessorePenna, 0);
}

int MetodoCorrente() {
    const int m = OpzioniAnalisi.MetodoCorrente;
    return m >= 0 && m < CerchioCritico::NumeroMetodi ? m : 0;
}

std::string Lunghezza(double v) { return TestoValoreUnita(v, LUNG1, 2); }

// The centre mark and radii of a surface whose font (when any) is already
// on the canvas: h is the height of its texts.
void CentroSuperficie(const CerchioCritico& rec, Ze_Dxf* dxf, bool font, int h) {
    if (rec.TipoGenerica()) return;
    const double s = ScalaDisegno;
    TCanvas* cv = dxf->Canvas;
    const TPoint c = rec.centro.ConvertiTPoint(s);
    ScegliPennello(dxf, dxf->ColorePennello, bsClear, 0);
    dxf->Cerchio(c.x, c.y, 20);
    if (font && cv) {
        cv->Font->Orientation = 0;
        cv->SetTextAlign(TA_LEFT | TA_BOTTOM);
        // A centre read from a file may lie at the edge of the int range.
        dxf->Testo(SommaInt(c.x, 20 + h / 4), SommaInt(c.y, -(h / 2)),
                   "C(" + Lunghezza(rec.centro.x) + ";" + Lunghezza(rec.centro.y) + ")");
    }
    const int estremi = rec.TipoCerchio() ? 1 : rec.TipoSpirale() ? 2 : 0;
    for (int k = 0; k < estremi; ++k) {
        const PuntoR p = k == 0 ? rec.estremoIniziale : rec.estremoFinale;
        Penna(dxf, GRIGIO, psDash);
        dxf->LineaPunti(c, p.ConvertiTPoint(s));
        Penna(dxf, clBlack, psSolid);
        if (!font || !cv) continue;
        const PuntoR m = rec.centro.PuntoMedio(p) * s;
        const double r = rec.TipoCerchio() ? rec.raggio : rec.centro.Distanza(p);
        cv->Font->Orientation = -AngoloEtichettaRaggio(rec.centro, p);
        cv->SetTextAlign(TA_LEFT | TA_BOTTOM);
        dxf->TestoR(m, TestoRaggioSuperficie(r));
        cv->Font->Orientation = 0;
    }
    Penna(dxf, clBlack, psSolid);
}

int AltezzaTesto(Ze_Dxf* dxf) { return dxf->Canvas ? dxf->Canvas->TextExtent("C(0.00;0.00)").cy : 0; }

}  // namespace

PuntoR IngombroSuperficie(const CerchioCritico& rec) {
    return PuntoR(std::fabs(rec.estremoFinale.x - rec.estremoIniziale.x),
                  std::fabs(rec.estremoFinale.y - rec.estremoIniziale.y));
}

void DisegnaQuoteSuperficie(const CerchioCritico& rec, Ze_Dxf* dxf, const TFont* font) {
    // A surface the method gave a factor, a hyper-stable one too: its box
    // gives the factor and these lines its ends.
    if (!dxf || !FattoreSuperficie(rec, MetodoCorrente(), nullptr)) return;
    const double s = ScalaDisegno;
    TCanvas* cv = dxf->Canvas;
    Penna(dxf, clBlack, psSolid);
    if (cv && font) ImpostaFontCanvas(cv, 0, font);
    const TPen prima = dxf->Pen ? *dxf->Pen : TPen();
    ScegliPenna(dxf, GRIGIO, psDot, 0, 0);
    const double cima = std::max(rec.estremoIniziale.y, rec.estremoFinale.y) + 2.0;
    // The abscissae stand at the top of their lines, moved off what they
    // would cover.
    RegistroTesti* registro = dxf->Testi;
    const RegistroTesti::Modo modo = registro ? registro->ModoTesti : RegistroTesti::MOBILE;
    if (registro) registro->ModoTesti = RegistroTesti::MOBILE;
    for (int k = 0; k < 2; ++k) {
        const PuntoR p = k == 0 ? rec.estremoIniziale : rec.estremoFinale;
        dxf->LineaR(p, PuntoR(p.x, cima), s);
        if (cv) cv->SetTextAlign((k == 0 ? TA_RIGHT : TA_LEFT) | TA_BOTTOM);
        dxf->TestoR(PuntoR(p.x, cima) * s, "X=" + Lunghezza(p.x) + " " + NomeUnita(LUNG1));
    }
    if (registro) registro->ModoTesti = modo;
    if (dxf->Pen) *dxf->Pen = prima;
    dxf->ColorePenna = prima.Color;
}

void DisegnaCentroSuperficie(const CerchioCritico& rec, Ze_Dxf* dxf, const TFont* font) {
    if (!dxf || rec.TipoGenerica()) return;
    if (font && dxf->Canvas) ImpostaFontCanvas(dxf->Canvas, 0, font);
    CentroSuperficie(rec, dxf, font != nullptr, font ? AltezzaTesto(dxf) : 0);
}

void DisegnaSuperficie(const CerchioCritico& rec, Ze_Dxf* dxf, double k, const TFont* font) {
    if (!dxf) return;
    cPolilinea linea;
    if (LineaSuperficie(rec, linea)) linea.Disegna(*dxf, k);
    DisegnaCentroSuperficie(rec, dxf, font);
}

std::string TestoFSSuperficie(const CerchioCritico& rec, int m, std::string* aggiunti) {
    if (aggiunti) aggiunti->clear();
    if (m < 0 || m >= CerchioCritico::NumeroMetodi) return {};
    // The surface's own factor, as its table gives it; with "Tutti" the
    // factors the option adds, named as what they are.
    const FattoriMostrati f = FattoriDaMostrare(rec, m, OpzioniGriglia.FsInterventi != 0);
    if (!f.Presente) return {};
    if (aggiunti) *aggiunti = TestoFattoriAggiunti(f, Lingua == 1);
    char b[64];
    std::snprintf(b, sizeof b, "%10s", TestoFattore(f.FS, 3).c_str());
    return b;
}

void DisegnaFSSuperficie(const CerchioCritico& rec, Ze_Dxf* dxf, const TFont* font) {
    if (!dxf || !dxf->Canvas) return;
    TCanvas* cv = dxf->Canvas;
    const std::string caso = DescrizioneCasoFigura(rec, Lingua == 1);
    if (font) ImpostaFontCanvas(cv, 0, font);
    cv->Font->Orientation = 0;
    const int h = cv->TextExtent(NomeMetodoTabella(3) + "  ").cy;
    cv->SetTextAlign(TA_LEFT | TA_TOP);
    // The lines first, measured, so that the box is placed whole: the name
    // column as wide as the names it shows. What "Tutti" adds to a
    // method's factor goes on a line of its own under it.
    std::vector<std::pair<std::string, std::string>> righe;
    int w0 = 0, larghezza = 0;
    bool primo = true;
    for (int m = 0; m < CerchioCritico::NumeroMetodi; ++m) {
        // Every method that gave the surface a factor (a hyper-stable one
        // its mark), as the surface's text gives it.
        std::string aggiunti;
        std::string valore = TestoFSSuperficie(rec, m, &aggiunti);
        if (valore.empty()) continue;
        if (primo) valore += " " + caso;  // only the first line names the case
        primo = false;
        w0 = std::max(w0, cv->TextExtent(NomeMetodoTabella(m) + "  ").cx);
        larghezza = std::max(larghezza, cv->TextExtent(valore).cx);
        righe.emplace_back(NomeMetodoTabella(m), std::move(valore));
        if (aggiunti.empty()) continue;
        larghezza = std::max(larghezza, cv->TextExtent(aggiunti).cx);
        righe.emplace_back(std::string(), std::move(aggiunti));
    }
    if (righe.empty()) return;
    TRect& riquadro = OpzioniGriglia.RiquadroFS;
    TPoint p(riquadro.Left, riquadro.Bottom);
    const int n = static_cast<int>(righe.size());
    // The frame reaches half a line beyond the texts; an anchor that would
    // put part of it off the picture (a small window, an anchor stored for
    // another model) is moved just enough to show it whole, the left and
    // upper edges first when the picture is narrower than the box.
    TRect area;
    if (cv->AreaDisegno(area)) {
        const int64_t sinistra = static_cast<int64_t>(p.x) - h / 2;
        const int64_t destra = static_cast<int64_t>(p.x) + w0 + larghezza + h / 2;
        const int64_t basso = static_cast<int64_t>(p.y) - static_cast<int64_t>(n) * h - h / 2;
        const int64_t alto = static_cast<int64_t>(p.y) + h / 2;
        int64_t dx = destra > area.Right ? area.Right - destra : 0;
        if (sinistra + dx < area.Left) dx = area.Left - sinistra;
        int64_t dy = basso < area.Top ? area.Top - basso : 0;
        if (alto + dy > area.Bottom) dy = area.Bottom - alto;
        p.x = static_cast<int32_t>(std::clamp<int64_t>(p.x + dx, INT32_MIN / 2, INT32_MAX / 2));
        p.y = static_cast<int32_t>(std::clamp<int64_t>(p.y + dy, INT32_MIN / 2, INT32_MAX / 2));
    }
    // Off the labels and the lines already drawn and off the spots the
    // names of the works and loads ask (else it would drive a name off its
    // work), at the nearest spot of the picture that leaves it room; drawn
    // in any case, and kept clear by the labels placed after it.
    Ze_Dxf scrittura = *dxf;
    scrittura.Testi = nullptr;
    if (RegistroTesti* registro = dxf->Testi) {
        const RiquadroTesto cornice{static_cast<int64_t>(p.x) - h / 2,
                                    static_cast<int64_t>(p.y) - static_cast<int64_t>(n) * h - h / 2,
                                    static_cast<int64_t>(p.x) + w0 + larghezza + h / 2, static_cast<int64_t>(p.y) + h / 2};
        int64_t dx = 0, dy = 0;
        const int64_t passo = std::max(1, h / 2);
        if (registro->ModoTesti != RegistroTesti::MOBILE ||
            (!registro->TrovaFuoriDaiNomi(cornice, passo, dx, dy) && !registro->Trova(cornice, passo, dx, dy, true)))
            dx = dy = 0;
        p.x = static_cast<int32_t>(std::clamp<int64_t>(p.x + dx, INT32_MIN / 2, INT32_MAX / 2));
        p.y = static_cast<int32_t>(std::clamp<int64_t>(p.y + dy, INT32_MIN / 2, INT32_MAX / 2));
        registro->Occupa(cornice.Spostato(dx, dy));
    }
    for (int k = 0; k < n; ++k) {
        const int y = p.y - k * h;
        if (!righe[static_cast<size_t>(k)].first.empty()) scrittura.Testo(p.x, y, righe[static_cast<size_t>(k)].first);
        scrittura.Testo(p.x + w0, y, righe[static_cast<size_t>(k)].second);
    }
    riquadro = TRect(p.x, p.y - n * h, p.x + w0 + larghezza, p.y);
    ScegliPennello(dxf, dxf->ColorePennello, bsClear, 0);
    dxf->Rettangolo(p.x - h / 2, p.y + h / 2, p.x + w0 + larghezza + h / 2, p.y - n * h - h / 2);
}

// ---------------------------------------------------------------------------
// Exclusion limits.

void DisegnaLimiteEsclusione(Ze_Dxf* dxf, int tipo, int etichetta) {
    if (!dxf || tipo < 0 || tipo > 2) return;
    const double sc = ScalaDisegno;
    const RecordEstensione& e = Estensione;
    const RecordCondizioniEsclusione& c = CondizioniEsclusione;
    TCanvas* cv = dxf->Canvas;
    const TBrush prima = dxf->Brush ? *dxf->Brush : TBrush();
    const TColor primaColore = dxf->ColorePennello;
    if (cv) {
        cv->SetBkMode(TRANSPARENT);
        cv->Font->Orientation = 0;
        cv->SetTextAlign(TA_LEFT | TA_TOP);
    }
    ScegliPennello(dxf, clYellow, bsSolid, 0);
    const double s = std::min(e.Larghezza, e.Altezza) * 0.05 * 0.25;
    const double x0 = e.Origine.x, y0 = e.Origine.y, x1 = e.Estremo.x, y1 = e.Estremo.y;
    if (tipo < 2) {
        const double X = tipo == 0 ? c.LimiteXValleMinore : c.LimiteXMonteMaggiore;
        dxf->LineaR(PuntoR(X, y0 - 1.0), PuntoR(X, y1 - 1.0), sc);
        dxf->RettangoloR(PuntoR(X + s, y0 - 1.0 - s), PuntoR(X - s, y0 - 1.0 + s), sc);
        if (etichetta) dxf->TestoR(PuntoR(X - s, y0 - 1.0 + s) * sc, tipo == 0 ? "xv" : "xm");
    } else {
        const double Y = c.LimiteYInferiore;
        dxf->LineaR(PuntoR(x0 - 1.0, Y), PuntoR(x1 + 1.0, Y), sc);
        dxf->EllisseR(PuntoR(x0 - 1.0 + s, Y - s), PuntoR(x0 - 1.0 - s, Y + s), sc);
    }
    if (dxf->Brush) *dxf->Brush = prima;
    dxf->ColorePennello = primaColore;
}

void DisegnaLimitiEsclusione(Ze_Dxf* dxf) {
    const RecordCondizioniEsclusione& c = CondizioniEsclusione;
    if (c.EscludiXValleMinore) DisegnaLimiteEsclusione(dxf, 0, 1);
    if (c.EscludiXMonteMaggiore) DisegnaLimiteEsclusione(dxf, 1, 1);
    if (c.EscludiYInferiore) DisegnaLimiteEsclusione(dxf, 2, 1);
}

// ---------------------------------------------------------------------------
// Surfaces by conditions.

std::string TestoContatoreSuperficie(int i) {
    const int n = IntestazioneRisultati.NumeroSuperfici;
    std::string t = std::to_string(i + 1) + " / " + std::to_string(n) + "  ";
    if (SuperficiAnalizzate && i >= 0 && i < n)
        t += DescrizioneCasoFigura(SuperficiAnalizzate[i], Lingua == 1);
    return t;
}

namespace {

// The long work the drawing is part of (null: drawn in one go), and whether
// it stopped it.
LavoroLungo* Lavoro = nullptr;
bool Interrotto = false;

// Items of one layer drawn between two checks: a few milliseconds of drawing
// on a busy machine (a thousand lines of some tens of points each took a
// tenth of a second there; a check that lets no events through costs a
// reading of the clock). Each text has a check of its own after it: it
// looks for a free spot among those already written, up to milliseconds a
// text in a crowded picture.
constexpr int PEZZO_DISEGNO = 256;

// The work's answer at item i of a layer that goes [da, da + peso) of the
// drawing (every layer 1/4 of it, the lines half), every `pezzo` items;
// true once stopped.
bool Fermato(int64_t i, int64_t n, double da, double peso, int pezzo = PEZZO_DISEGNO) {
    if (!Lavoro || i % pezzo != 0 || i == 0) return false;
    const double quota = da + peso * static_cast<double>(i) / static_cast<double>(std::max<int64_t>(n, 1));
    if (!Lavoro->Prosegui(quota)) Interrotto = true;
    return Interrotto;
}

}  // namespace

bool DisegnoSuperficiInterrotto() { return Interrotto; }

bool CentriVisibili(const StatoGrafica& stato) {
    return !(stato.Vista == VISTA_CONDIZIONI && stato.FiltroCondizioni && !stato.FiltroCondizioni->CentroRaggio);
}

double CimaCentriCondizioni() {
    // Kept with the results: the drawing reads no record for it.
    const ContiRisultati& c = ContiTabella();
    return FiltroSuperficiAnalizzate.FiltroAttivo ? c.cimaMostrate : c.cimaTutte;
}

void DisegnaPolilineaSuperficie(StatoGrafica& stato, Ze_Dxf* dxf, int i, const cPolilinea& linea) {
    if (!dxf) return;
    linea.Disegna(*dxf, ScalaDisegno);
    if (!SuperficiAnalizzate || i < 0 || i >= IntestazioneRisultati.NumeroSuperfici) return;
    if (CentriVisibili(stato)) DisegnaCentroSuperficie(SuperficiAnalizzate[i], dxf, &stato.FontSuperfici);
}

// The surfaces shown are drawn in layers, each with one pen: every line,
// then the dashed radii, the centre marks with their coordinates, and last
// the radius labels, legible over the lines and grouped by their turn. A
// surface repeated for another case or seismic action lies on one drawn
// before: the same pixels, drawn once; so is the mark of a shared centre.
void DisegnaSuperficiFiltrate(StatoGrafica& stato, Ze_Dxf* dxf) {
    Interrotto = false;
    if (!dxf || !SuperficiAnalizzate) return;
    // Inside a long work (the window's drawing of many surfaces, a figure
    // of the report) the drawing goes in its steps; outside, in one go.
    struct Lavorando {
        LavoroLungo* prima = std::exchange(Lavoro, LavoroLungo::Corrente());
        ~Lavorando() { Lavoro = prima; }
    } lavorando;
    // The lines built first when they are not, in steps inside a work (the
    // first half of the bar, the drawing the rest).
    const LineeSuperficiAnalizzate* linee = nullptr;
    std::optional<LavoroLungo::Tratto> disegno;
    if (Lavoro) {
        {
            const LavoroLungo::Tratto tratto(Lavoro, 0.0, 0.5);
            linee = LineeSuperficiAPassi(*Lavoro);
        }
        if (!linee) {
            Interrotto = true;
            return;
        }
        disegno.emplace(Lavoro, 0.5, 1.0);
    } else {
        linee = &LineeSuperfici();
    }
    const LineeSuperficiAnalizzate& L = *linee;
    const int n = std::min(L.Numero, IntestazioneRisultati.NumeroSuperfici);
    const bool centri = CentriVisibili(stato);
    // View 1 shows the surfaces of the selected node (the selection flag),
    // view 7 those the conditions keep (the same flag) and the results
    // filter does not hide.
    const bool nodo = stato.Vista == VISTA_MAGLIA;
    TCanvas* cv = dxf->Canvas;

    // With a few surfaces shown, their lines are taken by the registry of
    // the texts, so that the labels of the centres and radii keep off them,
    // those finding no room left out; with many, no label finds room among
    // their lines and none is written.
    constexpr int POCHE = 2000;
    RegistroTesti* registro = dxf->Testi;
    bool conEtichette = true;
    if (registro) {
        int mostrate = 0;
        for (int i = 0; i < n && mostrate <= POCHE; ++i)
            mostrate += !(nodo ? SuperficiAnalizzate[i].fuoriSelezione != 0 : FuoriCondizioni(SuperficiAnalizzate[i]));
        conEtichette = mostrate <= POCHE;
    }
    const bool lineePrese = registro && registro->Linee;
    if (registro) registro->Linee = conEtichette;
    // Flags by the first surface of a geometry (1, its line drawn) and of a
    // centre (2, marked); 4 on a surface whose line was drawn.
    std::vector<uint8_t> segnate(static_cast<size_t>(n), 0);
    std::vector<int32_t> disegnate;
    disegnate.reserve(static_cast<size_t>(n));
    int ultima = -1;
    constexpr int ANTICIPO = 16;
    for (int i = 0; i < n; ++i) {
        if (Fermato(i, n, 0.0, 0.5)) break;
        // The flags of a record a few places ahead, asked of the memory
        // while this one is drawn (the records are far apart).
        if (i + ANTICIPO < n) {
            const CerchioCritico& futuro = SuperficiAnalizzate[i + ANTICIPO];
            __builtin_prefetch(&futuro.fuoriSelezione);
        }
        const CerchioCritico& rec = SuperficiAnalizzate[i];
        if (nodo ? rec.fuoriSelezione != 0 : FuoriCondizioni(rec)) continue;
        ultima = i;
        uint8_t& fatta = segnate[static_cast<size_t>(L.PrimaGeometria[static_cast<size_t>(i)])];
        if (fatta & 1) continue;
        fatta |= 1;
        int m = 0;
        const TPoint* punti = L.Linea(i, m);
        if (m < 2) continue;
        dxf->Polilinea(punti, m - 1);
        segnate[static_cast<size_t>(i)] |= 4;
        disegnate.push_back(i);
    }
    if (centri && !disegnate.empty() && !Interrotto) {
        // The radii, dashed grey.
        Penna(dxf, GRIGIO, psDash);
        const int64_t raggi = static_cast<int64_t>(L.LineeRaggi.size());
        for (int64_t k = 0; k < raggi && !Fermato(k, raggi, 0.5, 0.2); ++k) {
            const LineaRaggio& r = L.LineeRaggi[static_cast<size_t>(k)];
            if (segnate[static_cast<size_t>(r.Superficie)] & 4) dxf->LineaPunti(r.Centro, r.Estremo);
        }
        // The centre marks and their coordinates, once a centre.
        Penna(dxf, clBlack, psSolid);
        ScegliPennello(dxf, dxf->ColorePennello, bsClear, 0);
        int h = 0;
        if (cv) {
            ImpostaFontCanvas(cv, 0, &stato.FontSuperfici);
            h = AltezzaTesto(dxf);
            cv->Font->Orientation = 0;
            cv->SetTextAlign(TA_LEFT | TA_BOTTOM);
        }
        // These texts are placed as they are written, each in a step of its
        // own, clear of the lines taken so far: waiting for the whole picture
        // would place them all in one go at its end.
        // The loads and works are drawn over the surfaces: their outlines
        // are taken beforehand.
        const RegistroTesti::Modo modo = registro ? registro->ModoTesti : RegistroTesti::MOBILE;
        const bool differito = registro && registro->Differito;
        if (registro) {
            if (conEtichette) PrendiSagome(*registro, ScalaDisegno);
            registro->ModoTesti = RegistroTesti::DIRADATO;
            registro->Differito = false;
        }
        const int64_t nd = static_cast<int64_t>(disegnate.size());
        for (int64_t k = 0; k < nd && !Interrotto && !Fermato(k, nd, 0.7, 0.1); ++k) {
            const int32_t i = disegnate[static_cast<size_t>(k)];
            const int32_t primo = L.PrimoCentro[static_cast<size_t>(i)];
            if (primo < 0 || (segnate[static_cast<size_t>(primo)] & 2)) continue;
            segnate[static_cast<size_t>(primo)] |= 2;
            const TPoint c = L.Centri[static_cast<size_t>(i)];
            dxf->Cerchio(c.x, c.y, 20);
            if (!cv || !conEtichette) continue;
            const PuntoR centro = SuperficiAnalizzate[i].centro;
            dxf->Testo(SommaInt(c.x, 20 + h / 4), SommaInt(c.y, -(h / 2)),
                       "C(" + Lunghezza(centro.x) + ";" + Lunghezza(centro.y) + ")");
            if (Fermato(k + 1, nd, 0.7, 0.1, 1)) break;
        }
        // The radius labels, by turn.
        if (cv && conEtichette && !Interrotto) {
            int angolo = 0;
            const int64_t etichette = static_cast<int64_t>(L.EtichetteRaggi.size());
            for (int64_t k = 0; k < etichette && !Fermato(k, etichette, 0.8, 0.2); ++k) {
                const EtichettaRaggio& r = L.EtichetteRaggi[static_cast<size_t>(k)];
                if (!(segnate[static_cast<size_t>(r.Superficie)] & 4)) continue;
                if (r.Angolo != angolo) {
                    angolo = r.Angolo;
                    cv->Font->Orientation = -angolo;
                }
                dxf->Testo(r.Medio.x, r.Medio.y, L.Testi[static_cast<size_t>(r.Testo)]);
                if (Fermato(k + 1, etichette, 0.8, 0.2, 1)) break;
            }
            cv->Font->Orientation = 0;
        }
        if (registro) {
            registro->ModoTesti = modo;
            registro->Differito = differito;
        }
    }
    if (registro) registro->Linee = lineePrese;
    // A stopped drawing did not reach the last surface shown: the current
    // one stays.
    if (ultima < 0 || Interrotto) return;
    SuperficieCorrente = ultima;
    stato.TestoContatore = TestoContatoreSuperficie(ultima);
    stato.ContatoreAggiornato = 1;
}
