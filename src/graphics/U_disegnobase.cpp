// The layers shared by the results views (strata, legend, water, the
// interventions), the slices of the surface examined and the dimension strip.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Dati.h"
#include "U_cerchiorott.h"
#include "U_disegnorisultati.h"
#include "U_esporta.h"
#include "U_pendio.h"
#include "U_strato.h"
#include "U_striscia.h"
#include "U_strisce.h"
#include "Ze_metodi.h"
#include "Ze_msg.h"
#include "Ze_utility.h"
#include "Ze_utility2.h"

namespace {

bool RisultatiPresenti() {
    return SuperficiAnalizzate && ContatoriLavoro.RisultatiPresenti && IntestazioneRisultati.NumeroSuperfici > 0;
}

double MarcaModello(double fattore) {
    const double s = ScalaDisegno;
    return fattore * std::min(Estensione.Altezza * s, Estensione.Larghezza * s);
}

}  // namespace

// ---------------------------------------------------------------------------
// Slices.

void DisegnaStrisciaSelezionata(TCanvas* canvas, double scala) {
    if (!canvas || !StrisceCorrenti || StrisciaCorrente < 0 || StrisciaCorrente >= NumeroStrisceCorrenti) return;
    const TPen prima = *canvas->Pen;
    canvas->Pen->Color = clRed;
    StrisceCorrenti[StrisciaCorrente].Disegna(nullptr, canvas, scala);
    *canvas->Pen = prima;
    canvas->Pen->Color = clBlack;
}

void DisegnaStrisceSuperficie(StatoGrafica& stato, Ze_Dxf* dxf, int i) {
    if (stato.CanvasFinestra) stato.CanvasFinestra->Pen->Color = clBlack;
    if (dxf) ScegliPennello(dxf, dxf->ColorePennello, bsClear, 0);
    if (!RisultatiPresenti() || i < 0 || i >= IntestazioneRisultati.NumeroSuperfici) return;
    if (i != SuperficieStrisce) {
        // The surface sliced is the surface computed: its own slices, never
        // those of another record.
        if (CreaStrisce(i) && StrisceCorrenti && NumeroStrisceCorrenti > 0) {
            CalcolaFS(i, OpzioniAnalisi.MetodoCorrente, 1, 0);
            MetodoDettaglio = OpzioniAnalisi.MetodoCorrente;
            if (NumeroStrisceCorrenti - 1 < StrisciaCorrente) StrisciaCorrente = NumeroStrisceCorrenti - 1;
        }
    }
    if (!StrisceCorrenti || NumeroStrisceCorrenti <= 0 || SuperficieStrisce != i) return;
    const double s = ScalaDisegno;
    for (int k = 0; dxf && k < NumeroStrisceCorrenti; ++k) StrisceCorrenti[k].Disegna(dxf, nullptr, s);
    if (dxf && stato.Vista == VISTA_FORZE && OpzioniGriglia.FillatureTerreni && stato.FillaturaVistaSuperfici)
        for (int k = 0; k < NumeroStrisceCorrenti; ++k) StrisceCorrenti[k].DisegnaStrati(*dxf, s, 1);
    if (StrisciaCorrente != -1) DisegnaStrisciaSelezionata(stato.CanvasFinestra, s);
}

// ---------------------------------------------------------------------------
// Base layers.

void DisegnaStratigrafia(StatoGrafica& stato, Ze_Dxf* dxf) {
    if (!dxf) return;
    const double s = ScalaDisegno;
    Pendio.DisegnaStrati(*dxf, s, OpzioniGriglia.FillatureTerreni);
    if (OpzioniGriglia.DescrizioneTerreno)
        for (int k = 0; Pendio.Strati && k < Pendio.NumeroStrati; ++k) {
            Pendio.Strati[k].DisegnaEtichetta(*dxf, &stato.FontTerreni, s);
            Pendio.Strati[k].DisegnaRichiamo(*dxf, s, 1);
        }
    if (stato.Vista == VISTA_PROFILO && OpzioniGriglia.LegendaTerreno > 0) DisegnaLegendaTerreni(stato, dxf);
    if (OpzioniGriglia.NumerazioneNodi) {
        ImpostaFontCanvas(dxf->Canvas, 0, &stato.FontNumeriNodi);
        Pendio.DisegnaPunti(*dxf, s, MarcaModello(0.5 * 0.01), 1);
    }
}

void DisegnaSuperficieModello(StatoGrafica&, Ze_Dxf* dxf, int k, int selezionata) {
    if (!dxf || !Pendio.Superfici || k < 0 || k >= Pendio.NumeroSuperfici) return;
    TPen penna = dxf->Pen ? *dxf->Pen : TPen();
    penna.Color = k == selezionata ? clRed : clBlack;
    TBrush pennello = dxf->Brush ? *dxf->Brush : TBrush();
    pennello.Style = bsClear;
    Pendio.Superfici[k].Disegna(*dxf, ScalaDisegno, &penna, &pennello);
}

void DisegnaLegendaTerreni(StatoGrafica& stato, Ze_Dxf* dxf) {
    if (!dxf) return;
    const int b = ArrotondaInt(Estensione.Altezza * ScalaDisegno / 15.0);
    const int w = 2 * b, g = b / 2;
    TRect& r = OpzioniGriglia.RiquadroLegenda;
    int x = r.Left, y = r.Bottom;
    ImpostaFontCanvas(dxf->Canvas, 0, &stato.FontTerreni);
    const int orizzontale = OpzioniGriglia.LegendaTerreno == 2;
    // Each soil once, in the order the strata first use it.
    std::vector<int> terreni;
    for (int k = 0; Pendio.Strati && k < Pendio.NumeroStrati; ++k) {
        const int t = Pendio.Strati[k].IndiceTerreno;
        if (t >= 0 && t < ContatoriLavoro.NumeroTerreni && Terreni &&
            std::find(terreni.begin(), terreni.end(), t) == terreni.end())
            terreni.push_back(t);
    }
    const TBrush prima = dxf->Brush ? *dxf->Brush : TBrush();
    int ultimaX = x, ultimaY = y;
    for (int t : terreni) {
        const RecordTerreno& terreno = Terreni[t];
        if (OpzioniGriglia.FillatureTerreni)
            ScegliPennello(dxf, terreno.Colore, bsSolid, 0);
        else
            ScegliPennello(dxf, clWhite, bsClear, 0);
        // In a DXF file the swatch goes on the layer of the fills, the label
        // on the layer of the texts.
        if (ModoDisegno == MODO_DXF) {
            LayerCorrenteDxf = 16;
            dxf->PreparaLayer();
        }
        dxf->Rettangolo(x, y, x + w, y - b);
        if (ModoDisegno == MODO_DXF) {
            LayerCorrenteDxf = 2;
            dxf->PreparaLayer();
        }
        if (dxf->Brush) *dxf->Brush = prima;
        const TPoint fine = DisegnaEtichettaTerreno(*dxf, stato.FontTerreni.Name, terreno, TPoint(x + w + g, y));
        if (orizzontale) {
            x = fine.x + b;
            ultimaX = x;
        } else {
            y -= b + g;
            ultimaY = y;
        }
    }
    if (dxf->Brush) *dxf->Brush = prima;
    if (orizzontale)
        r = TRect(r.Left, r.Bottom - b, ultimaX, r.Bottom);
    else
        r = TRect(r.Left, ultimaY, r.Left + w, r.Bottom);
}

void DisegnaFaldeRisultati(StatoGrafica&, Ze_Dxf* dxf) {
    if (!dxf) return;
    const double s = ScalaDisegno;
    const double marca = std::min(10.0, MarcaModello(0.5 * 0.01));
    Pendio.DisegnaFalde(*dxf, s, marca, clOlive, OpzioniAnalisi.FaldaAttiva ? clBlue : clSilver, clNavy);
    const cPolilinea& falda = Pendio.Falde[FALDA_FREATICA];
    if (OpzioniGriglia.FaldaFillata && falda.NumeroVertici() > 0) {
        // The water body down to the bottom of the extent. The canvas has no
        // masking raster operation: a hatched aqua brush keeps the strata
        // visible through it.
        std::vector<PuntoR> corpo(falda.Vertici(), falda.Vertici() + falda.NumeroVertici());
        corpo.emplace_back(falda.UltimoVertice().x, Estensione.Origine.y);
        corpo.emplace_back(falda.Vertice(0).x, Estensione.Origine.y);
        const TBrush prima = dxf->Brush ? *dxf->Brush : TBrush();
        ScegliPennello(dxf, clAqua, bsDiagCross, 0);
        dxf->PoligonoR(corpo.data(), static_cast<int>(corpo.size()), s);
        if (dxf->Brush) *dxf->Brush = prima;
    }
    ScegliPenna(dxf, clBlack, psSolid, dxf->Pen ? dxf->Pen->Width : dxf->SpessorePenna, 0);
    ScegliPennello(dxf, clWhite, dxf->Brush ? dxf->Brush->Style : bsSolid, 0);
}

void DisegnaInterventiRisultati(StatoGrafica& stato, Ze_Dxf* dxf) {
    if (!dxf) return;
    const double s = ScalaDisegno;
    const TFont prima = dxf->Canvas ? *dxf->Canvas->Font : TFont();
    ImpostaFontCanvas(dxf->Canvas, 0, &stato.FontQuoteInterventi);
    Pendio.DisegnaInterventi(*dxf, s, stato.ColoreSfondo);
    if (OpzioniDisegno.QuotaInterventi) {
        ImpostaFontCanvas(dxf->Canvas, -900, &stato.FontQuoteInterventi);
        Pendio.DisegnaNomiInterventi(*dxf, s);
    }
    if (dxf->Canvas) *dxf->Canvas->Font = prima;
}

// ---------------------------------------------------------------------------
// Dimension strip.

std::string TestoQuota(double v, int falda) {
    if (std::fabs(v) < 0.00001) v = 0.0;
    const std::string t = TestoValoreUnita(v, LUNG1, 2);
    return falda ? "(" + t + ")" : t;
}

namespace {

bool StrisciaQuoteAttiva() {
    const RecordOpzioniDisegno& o = OpzioniDisegno;
    return !Pendio.Vuoto() && o.AttivaQuotature && (o.QuoteParziali || o.QuoteProgressive);
}

// The points the strip measures: the model's points in order of abscissa
// (one per abscissa), or the vertices of the ground profile.
std::vector<PuntoR> PuntiQuotature() {
    const RecordOpzioniDisegno& o = OpzioniDisegno;
    std::vector<PuntoR> punti;
    if (o.PuntiQuotature == 1) {
        for (int i = 0; i < Pendio.Punti.count; ++i) punti.push_back(*Pendio.Punti.Punto(i));
        std::stable_sort(punti.begin(), punti.end(), [](PuntoR a, PuntoR b) { return a.x < b.x; });
        std::vector<PuntoR> unici;
        for (const PuntoR& p : punti)
            if (unici.empty() || std::fabs(p.x - unici.back().x) >= 0.001) unici.push_back(p);
        punti.swap(unici);
    } else if (Pendio.Superfici && Pendio.NumeroSuperfici > 0) {
        const cPolilinea& profilo = Pendio.Superfici[0].Polilinea;
        punti.assign(profilo.Vertici(), profilo.Vertici() + profilo.NumeroVertici());
    }
    return punti;
}

// The ordinate of the strip's first row, logical units.
int OrdinataStriscia() {
    const RecordOpzioniDisegno& o = OpzioniDisegno;
    const double y = o.PosizioneQuote == 1 ? Estensione.Estremo.y + o.DistanzaQuote
                                           : Estensione.Origine.y - o.DistanzaQuote;
    return ArrotondaInt(y, ScalaDisegno);
}

// Texts of the rows with turned values, as DisegnaFasceQuote writes them.
std::string TestoQuotaRiga(int riga, const PuntoR& p) {
    if (riga == 2) return TestoQuota(p.y, 0);
    double quota = 0.0;
    return Pendio.QuotaFalda(FALDA_FREATICA, p.x, &quota) ? TestoQuota(quota, 1) : std::string();
}

int RigheStriscia() {
    return Pendio.Falde[FALDA_FREATICA].NumeroVertici() > 0 && OpzioniDisegno.QuotaFalda ? 4 : 3;
}

}  // namespace

bool IngombroFasceQuote(const StatoGrafica& stato, int32_t& basso, int32_t& alto, int altezzaMinima) {
    const RecordOpzioniDisegno& o = OpzioniDisegno;
    if (!StrisciaQuoteAttiva()) return false;
    const std::vector<PuntoR> punti = PuntiQuotature();
    if (punti.empty()) return false;
    const int y0 = OrdinataStriscia();
    const int r = ArrotondaInt(o.AltezzaRettangolo, ScalaDisegno);
    const bool sopra = o.PosizioneQuote == 1;
    const int rettangoli = (o.QuoteParziali ? 1 : 0) + (o.QuoteProgressive ? 1 : 0);
    const int y = y0 + (sopra ? r : -r) * rettangoli;  // where the turned rows stand
    int64_t lo = std::min(y0, y), hi = std::max(y0, y);
    for (int riga = 2; riga < RigheStriscia(); ++riga) {
        if (riga == 2 && !o.QuoteAltimetriche) continue;
        const int h = std::max(std::abs(stato.FontQuoteAltimetriche.Height), altezzaMinima);
        size_t caratteri = 0;
        for (const PuntoR& p : punti) caratteri = std::max(caratteri, TestoQuotaRiga(riga, p).size());
        if (caratteri == 0) continue;
        // A turned value reaches its length from the line's height under
        // (over) the row; a character is taken as 0.65 of the font height
        // and a line as 1.3 of it, more than the faces in use need.
        const int64_t lunghezza = static_cast<int64_t>(std::ceil(0.65 * h * static_cast<double>(caratteri)));
        const int64_t linea = static_cast<int64_t>(std::ceil(1.3 * h));
        if (sopra)
            hi = std::max(hi, y - linea + lunghezza + linea / 4);
        else
            lo = std::min(lo, y - linea - lunghezza - linea / 4);
    }
    basso = static_cast<int32_t>(std::clamp<int64_t>(lo, INT32_MIN, INT32_MAX));
    alto = static_cast<int32_t>(std::clamp<int64_t>(hi, INT32_MIN, INT32_MAX));
    return true;
}

void DisegnaQuotature(StatoGrafica& stato, Ze_Dxf* dxf) {
    if (!dxf || !StrisciaQuoteAttiva()) return;
    const TBrushStyle stile = dxf->Canvas ? dxf->Canvas->Brush->Style : bsSolid;
    const std::vector<PuntoR> punti = PuntiQuotature();
    DisegnaFasceQuote(stato, dxf, OrdinataStriscia(), static_cast<int>(punti.size()), punti.data());
    if (dxf->Brush) dxf->Brush->Style = stile;
}

void DisegnaFasceQuote(StatoGrafica& stato, Ze_Dxf* dxf, int y0, int n, const PuntoR* punti) {
    if (!dxf || n <= 0 || !punti) return;
    const RecordOpzioniDisegno& o = OpzioniDisegno;
    const double s = ScalaDisegno;
    TCanvas* cv = dxf->Canvas;
    const int r = ArrotondaInt(o.AltezzaRettangolo, s);
    const bool alto = o.PosizioneQuote == 1;
    const int righe = RigheStriscia();
    const int sinistra = ArrotondaInt(Estensione.Origine.x, s), destra = ArrotondaInt(Estensione.Estremo.x, s);
    ScegliPennello(dxf, dxf->ColorePennello, bsClear, 0);
    // In a DXF file the ticks go on layer 4, the values on layer 2.
    const int layer = LayerCorrenteDxf;
    auto strato = [dxf](int l) {
        if (ModoDisegno != MODO_DXF) return;
        LayerCorrenteDxf = l;
        dxf->PreparaLayer();
    };
    int y = y0;
    for (int riga = 0; riga < righe; ++riga) {
        if ((riga == 0 && !o.QuoteParziali) || (riga == 1 && !o.QuoteProgressive) ||
            (riga == 2 && !o.QuoteAltimetriche))
            continue;
        const TFont* font = riga == 0 ? &stato.FontQuoteParziali
                            : riga == 1 ? &stato.FontQuoteProgressive
                                        : &stato.FontQuoteAltimetriche;
        int scarto = 0;
        if (cv) {
            ImpostaFontCanvas(cv, riga >= 2 ? -900 : 0, font);
            if (riga == 3) cv->Font->Color = clBlue;
            const int mm = cv->TextExtent("MM").cy;
            scarto = riga < 2 ? (r - mm) / 2 : mm;
            cv->SetTextAlign(riga == 0   ? TA_CENTER
                             : riga == 1 ? TA_RIGHT
                             : riga == 2 ? (alto ? TA_BOTTOM : TA_BOTTOM | TA_RIGHT)
                                         : (alto ? TA_TOP | TA_LEFT : TA_RIGHT));
        }
        if (riga < 2) dxf->Rettangolo(sinistra, y, destra, y - r);
        const int ultimo = riga == 0 ? n - 1 : n;
        for (int k = 0; k < ultimo; ++k) {
            const PuntoR p = punti[k];
            const int x = ArrotondaInt(p.x, s);
            strato(4);
            dxf->Linea(x, y, x, y - r);
            std::string testo;
            int xt = x;
            if (riga == 0) {
                testo = TestoQuota(punti[k + 1].x - p.x, 0);
                xt = ArrotondaInt((p.x + punti[k + 1].x) / 2.0, s);
            } else if (riga == 1) {
                testo = TestoQuota(p.x, 0);
            } else {
                testo = TestoQuotaRiga(riga, p);
            }
            strato(2);
            if (!testo.empty()) dxf->Testo(xt, y - scarto, testo);
        }
        if (riga != 2) y += alto ? r : -r;
    }
    strato(layer);
}
