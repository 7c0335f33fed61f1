// The layers shared by the results views (strata, legend, water, the
// interventions), the slices of the surface examined and the dimension strip.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Dati.h"
#include "U_cerchiorott.h"
#include "U_disegnodiagrammi.h"
#include "U_disegnorisultati.h"
#include "U_esporta.h"
#include "U_intervento.h"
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

void DisegnaStratigrafia(StatoGrafica& stato, Ze_Dxf* dxf, bool etichette) {
    if (!dxf) return;
    const double s = ScalaDisegno;
    Pendio.DisegnaStrati(*dxf, s, OpzioniGriglia.FillatureTerreni);
    // The legend first, in its own place: the labels of the strata keep
    // clear of it (left for later with them, it stands over the labels of
    // the works and loads too).
    if (etichette) {
        if (stato.Vista == VISTA_PROFILO && OpzioniGriglia.LegendaTerreno > 0) DisegnaLegendaTerreni(stato, dxf);
        DisegnaEtichetteStrati(stato, dxf);
    }
    if (OpzioniGriglia.NumerazioneNodi) {
        ImpostaFontCanvas(dxf->Canvas, 0, &stato.FontNumeriNodi);
        Pendio.DisegnaPunti(*dxf, s, MarcaModello(0.5 * 0.01), 1);
    }
}

void DisegnaEtichetteStrati(StatoGrafica& stato, Ze_Dxf* dxf) {
    if (!dxf || !OpzioniGriglia.DescrizioneTerreno) return;
    const double s = ScalaDisegno;
    for (int k = 0; Pendio.Strati && k < Pendio.NumeroStrati; ++k) {
        // Each label one block, moved off what it would cover; where it
        // finds no room its name alone, never left out unless the soil
        // legend names the soils (it keeps their values too).
        RegistroTesti* registro = dxf->Testi;
        if (registro) {
            registro->Nomi = stato.Vista != VISTA_PROFILO || OpzioniGriglia.LegendaTerreno <= 0;
            // Moved, it stays on its stratum: the start of its name and its
            // middle on it.
            const cPoligono& poligono = Pendio.Strati[k].Poligono;
            registro->Ammesso = [&poligono, s](const RiquadroTesto& r) {
                const PuntoR inizio(r.Sinistra / s, r.Alto / s);
                const PuntoR mezzo((r.Sinistra + r.Destra) / 2.0 / s, (r.Basso + r.Alto) / 2.0 / s);
                return poligono.PuntoInterno(inizio) != 0 && poligono.PuntoInterno(mezzo) != 0;
            };
            registro->ApriGruppo();
        }
        Pendio.Strati[k].DisegnaEtichetta(*dxf, &stato.FontTerreni, s);
        if (registro) {
            registro->ChiudiGruppo();
            registro->Ammesso = nullptr;
            registro->Nomi = false;
        }
        Pendio.Strati[k].DisegnaRichiamo(*dxf, s, 1);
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

namespace {

// Each soil once, in the order the strata first use it.
std::vector<int> TerreniLegenda() {
    std::vector<int> terreni;
    for (int k = 0; Pendio.Strati && k < Pendio.NumeroStrati; ++k) {
        const int t = Pendio.Strati[k].IndiceTerreno;
        if (t >= 0 && t < ContatoriLavoro.NumeroTerreni && Terreni &&
            std::find(terreni.begin(), terreni.end(), t) == terreni.end())
            terreni.push_back(t);
    }
    return terreni;
}

// The swatch of a soil, on the layer of the fills in a DXF file.
void CampioneTerreno(Ze_Dxf* dxf, const RecordTerreno& terreno, int x1, int y1, int x2, int y2) {
    const TBrush prima = dxf->Brush ? *dxf->Brush : TBrush();
    if (OpzioniGriglia.FillatureTerreni)
        ScegliPennello(dxf, terreno.Colore, bsSolid, 0);
    else
        ScegliPennello(dxf, clWhite, bsClear, 0);
    if (ModoDisegno == MODO_DXF) {
        LayerCorrenteDxf = 16;
        dxf->PreparaLayer();
    }
    dxf->Rettangolo(x1, y1, x2, y2);
    if (ModoDisegno == MODO_DXF) {
        LayerCorrenteDxf = 2;
        dxf->PreparaLayer();
    }
    if (dxf->Brush) *dxf->Brush = prima;
}

// The top of what the section's picture shows above the model in view 0:
// the model, or the dimension strip over it.
int64_t CimaSezione(const StatoGrafica& stato, int altezzaMinima) {
    int64_t cima = ArrotondaInt(CimaModello(), ScalaDisegno);
    int32_t basso = 0, alto = 0;
    if (OpzioniDisegno.PosizioneQuote == 1 && IngombroFasceQuote(stato, basso, alto, altezzaMinima))
        cima = std::max<int64_t>(cima, alto);
    return cima;
}

}  // namespace

double CimaModello() {
    double cima = -1e300;
    const cPendio& p = Pendio;
    for (int k = 0; p.Superfici && k < p.NumeroSuperfici; ++k) {
        const cPolilinea& l = p.Superfici[k].Polilinea;
        for (int i = 0; i < l.NumeroVertici(); ++i) cima = std::max(cima, l.Vertice(i).y);
    }
    for (const cPolilinea& l : p.Falde)
        for (int i = 0; i < l.NumeroVertici(); ++i) cima = std::max(cima, l.Vertice(i).y);
    // (-1e20: no load or work stands anywhere.)
    cima = std::max(cima, QuotaMassimaSopra(-1e300, 1e300));
    return cima > -1e19 && std::isfinite(cima) ? cima : Estensione.Estremo.y;
}

bool LegendaInFascia() {
    const TRect& r = OpzioniGriglia.RiquadroLegenda;
    const double s = ScalaDisegno;
    // The anchor a new project gives it, the top left corner of the
    // extent: the user has not placed it.
    return std::llabs(static_cast<long long>(r.Left) - ArrotondaInt(Estensione.Origine.x, s)) <= 2 &&
           std::llabs(static_cast<long long>(r.Bottom) - ArrotondaInt(Estensione.Estremo.y, s)) <= 2;
}

double QuotaFont(const StatoGrafica& stato, const TFont& f) {
    const double predefinita = std::max(1, std::abs(stato.FontDialogo.Height));
    // The views' own fonts are reckoned against a smaller size.
    const bool vista = &f == &stato.FontVista[0] || &f == &stato.FontVista[1];
    const double base = vista ? std::max(1.0, predefinita - 10.0) : predefinita;
    return std::max(1.0, std::abs(f.Height) / base);
}

double AltezzaFasciaLegenda(const StatoGrafica& stato, double h, double larghezzaRighe) {
    if (stato.Vista != VISTA_PROFILO || OpzioniGriglia.LegendaTerreno <= 0 || !OpzioniGriglia.VisualizzaStrati ||
        !LegendaInFascia())
        return 0.0;
    const std::vector<int> terreni = TerreniLegenda();
    if (terreni.empty()) return 0.0;
    // Each entry as DisegnaLegendaTerreni lays it out, its label reckoned
    // at half the height a character (the faces in use need less): the
    // name, or the line of values (about 34 characters for a soil, 50 for
    // a rock).
    const double larghezza = std::max(1.0, larghezzaRighe);
    double x = 0.0;
    int righe = 1;
    for (int t : terreni) {
        const RecordTerreno& r = Terreni[t];
        const size_t valori = r.TipoMateriale == MATERIALE_TERRENO ? 34 : 50;
        const size_t caratteri = std::max<size_t>(strnlen(r.Nome, sizeof r.Nome), valori);
        const double voce = 3.5 * h + 0.5 * h * static_cast<double>(caratteri);
        if (x > 0.0 && x + voce > larghezza) {
            ++righe;
            x = 0.0;
        }
        x += voce + 2.0 * h;
    }
    return h + righe * 4.0 * h;
}

double LarghezzaColonnaLegenda(const StatoGrafica& stato, double h) {
    if (stato.Vista != VISTA_PROFILO || OpzioniGriglia.LegendaTerreno <= 0 || !OpzioniGriglia.VisualizzaStrati ||
        !LegendaInFascia())
        return 0.0;
    // The widest entry, reckoned as AltezzaFasciaLegenda does, and the gap
    // from the section.
    double larghezza = 0.0;
    for (int t : TerreniLegenda()) {
        const RecordTerreno& r = Terreni[t];
        const size_t valori = r.TipoMateriale == MATERIALE_TERRENO ? 34 : 50;
        const size_t caratteri = std::max<size_t>(strnlen(r.Nome, sizeof r.Nome), valori);
        larghezza = std::max(larghezza, 3.5 * h + 0.5 * h * static_cast<double>(caratteri));
    }
    return larghezza > 0.0 ? larghezza + 2.0 * h : 0.0;
}

bool LegendaAlLato(const StatoGrafica& stato) {
    if (stato.Vista != VISTA_PROFILO || stato.LarghezzaDispositivo <= 0 || stato.AltezzaDispositivo <= 0 ||
        stato.TestoMinimoDispositivo <= 0)
        return false;
    // The section as the picture shows it (world units): the extent's width,
    // from the strip's foot to the model's top.
    const double s = ScalaDisegno > 0.0 ? ScalaDisegno : 1.0;
    const double larghezza = std::max(1e-9, Estensione.Larghezza);
    double fondo = Estensione.Origine.y, cima = CimaModello();
    int32_t basso = 0, alto = 0;
    if (IngombroFasceQuote(stato, basso, alto, 0)) {
        fondo = std::min(fondo, basso / s);
        cima = std::max(cima, alto / s);
    }
    const double altezza = std::max(1e-9, cima - fondo);
    // The legend's texts at the device's floor as the font button raised
    // them (device units), in a band over the section or a column beside
    // it: the section is drawn larger by the one that leaves it more room.
    const double W = stato.LarghezzaDispositivo, H = stato.AltezzaDispositivo;
    const double h = 1.2 * stato.TestoMinimoDispositivo * QuotaFont(stato, stato.FontTerreni);
    const double fascia = AltezzaFasciaLegenda(stato, h, 0.97 * W);
    const double colonna = LarghezzaColonnaLegenda(stato, h);
    if (fascia <= 0.0 || colonna <= 0.0) return false;
    const double sopra = std::min(W / larghezza, std::max(0.0, H - fascia) / altezza);
    const double accanto = std::min(std::max(0.0, W - colonna) / larghezza, H / altezza);
    return accanto > 1.1 * sopra;
}

void DisegnaLegendaTerreni(StatoGrafica& stato, Ze_Dxf* dxf) {
    if (!dxf) return;
    TRect& r = OpzioniGriglia.RiquadroLegenda;
    ImpostaFontCanvas(dxf->Canvas, 0, &stato.FontTerreni);
    const std::vector<int> terreni = TerreniLegenda();
    TCanvas* cv = dxf->Canvas;
    if (!cv) {
        // A device without a canvas (a DXF file alone) cannot measure the
        // labels: the swatches and labels down from the anchor.
        const int b = std::max(1, ArrotondaInt(Estensione.Altezza * ScalaDisegno / 15.0));
        int y = r.Bottom;
        for (int t : terreni) {
            CampioneTerreno(dxf, Terreni[t], r.Left, y, r.Left + 2 * b, y - b);
            DisegnaEtichettaTerreno(*dxf, stato.FontTerreni.Name, Terreni[t], TPoint(r.Left + 5 * b / 2, y));
            y -= 3 * b / 2;
        }
        return;
    }
    // The rows as tall as the font draws them, so that no label reaches
    // the next whatever its size.
    const int h = std::max(1, cv->TextExtent("Mg").cy);
    const int campione = 3 * h, spazio = h / 2, intervallo = 2 * h, riga = 4 * h;
    // Each label measured where it would stand at the origin, held
    // unwritten.
    RegistroTesti locale;
    RegistroTesti* registro = dxf->Testi ? dxf->Testi : &locale;
    Ze_Dxf misura = *dxf;
    misura.Testi = registro;
    struct Voce {
        int terreno;
        std::vector<RegistroTesti::Pezzo> pezzi;
        RiquadroTesto riquadro;
    };
    std::vector<Voce> voci;
    for (int t : terreni) {
        registro->ApriGruppo();
        DisegnaEtichettaTerreno(misura, stato.FontTerreni.Name, Terreni[t], TPoint(0, 0));
        const RiquadroTesto q = registro->RiquadroGruppo();
        voci.push_back({t, registro->PrendiGruppo(), q});
        ImpostaFontCanvas(cv, 0, &stato.FontTerreni);
    }
    auto larghezza = [&](const Voce& v) { return campione + spazio + std::max<int64_t>(0, v.riquadro.Destra); };
    // The rows: in the band over the section (or beside it), as many
    // entries a row as its width holds; at the user's anchor, one column
    // (or one row for the horizontal legend).
    const bool fascia = stato.Vista == VISTA_PROFILO && LegendaInFascia();
    const bool lato = fascia && LegendaAlLato(stato);
    auto disponi = [&](int64_t da, int64_t a) {
        std::vector<std::vector<size_t>> righe;
        int64_t x = da;
        for (size_t i = 0; i < voci.size(); ++i) {
            const int64_t w = larghezza(voci[i]);
            const bool nuova =
                righe.empty() || (fascia ? (x > da && x + w > a) : OpzioniGriglia.LegendaTerreno != 2);
            if (nuova) {
                righe.emplace_back();
                x = da;
            }
            righe.back().push_back(i);
            x += w + intervallo;
        }
        return righe;
    };
    int64_t sinistra = fascia ? ArrotondaInt(Estensione.Origine.x, ScalaDisegno) : r.Left;
    // The band's rows start at the section's left end and reach the
    // picture's right edge (the section's without one); where the picture's
    // whole width needs fewer rows (a section narrower than its picture),
    // the rows take it, moved right as far as their widest allows.
    int64_t destra = ArrotondaInt(Estensione.Estremo.x, ScalaDisegno);
    std::vector<std::vector<size_t>> righe;
    if (lato) {
        // Beside the section and the values its strip hangs beyond it, as
        // wide as the widest entry or to the picture's right edge.
        sinistra = destra + SporgenzaFasceQuote(stato, 0) + 2 * h;
        int64_t massima = 0;
        for (const Voce& v : voci) massima = std::max<int64_t>(massima, larghezza(v));
        int64_t fine = sinistra + massima;
        if (dxf->Testi && !dxf->Testi->Area().Vuoto()) fine = std::max(fine, dxf->Testi->Area().Destra - h);
        righe = disponi(sinistra, fine);
    } else if (fascia && dxf->Testi && !dxf->Testi->Area().Vuoto()) {
        const RiquadroTesto& area = dxf->Testi->Area();
        destra = std::max(destra, area.Destra - h);
        righe = disponi(sinistra, destra);
        const int64_t bordo = std::min(sinistra, area.Sinistra + h);
        std::vector<std::vector<size_t>> intere = disponi(bordo, destra);
        if (intere.size() < righe.size()) {
            int64_t massima = 0;
            for (const std::vector<size_t>& fila : intere) {
                int64_t w = -intervallo;
                for (size_t i : fila) w += larghezza(voci[i]) + intervallo;
                massima = std::max(massima, w);
            }
            sinistra = std::clamp(destra - massima, bordo, sinistra);
            righe = std::move(intere);
        }
    } else {
        righe = disponi(sinistra, destra);
    }
    const int64_t n = static_cast<int64_t>(righe.size());
    // The band stands over the section and over what the picture holds so
    // far above it (the names of the works and loads, as they are asked),
    // within the picture.
    int64_t base = CimaSezione(stato, 0);
    if (lato) {
        // The column's top at the section's.
        base -= h + n * riga - (riga - campione);
    } else if (fascia && dxf->Testi) {
        const RiquadroTesto tenuto = dxf->Testi->Ingombro();
        if (!tenuto.Vuoto()) base = std::max(base, tenuto.Alto);
        const RiquadroTesto& area = dxf->Testi->Area();
        if (!area.Vuoto()) base = std::max(CimaSezione(stato, 0), std::min(base, area.Alto - h - n * riga));
    }
    const int64_t cima = fascia ? base + h + n * riga - (riga - campione) : r.Bottom;
    RiquadroTesto occupato;
    for (int64_t k = 0; k < n; ++k) {
        const int64_t y = cima - k * riga;
        int64_t x = sinistra;
        for (size_t i : righe[static_cast<size_t>(k)]) {
            const Voce& v = voci[i];
            CampioneTerreno(dxf, Terreni[v.terreno], static_cast<int>(x), static_cast<int>(y),
                            static_cast<int>(x + campione), static_cast<int>(y - 2 * h));
            registro->Scrivi(v.pezzi, x + campione + spazio, y);
            occupato.Unisci({x, y - campione, x + larghezza(v), y});
            x += larghezza(v) + intervallo;
        }
    }
    ImpostaFontCanvas(cv, 0, &stato.FontTerreni);
    if (occupato.Vuoto()) return;
    // The legend's place is its own: no other label enters it.
    if (dxf->Testi) dxf->Testi->Riserva(occupato);
    const TRect disegnato(static_cast<int>(occupato.Sinistra), static_cast<int>(occupato.Basso),
                          static_cast<int>(occupato.Destra), static_cast<int>(occupato.Alto));
    stato.RiquadroLegendaDisegnato = disegnato;
    if (!fascia) r = disegnato;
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
        RegistroTesti* registro = dxf->Testi;
        if (!registro) {
            Pendio.DisegnaNomiInterventi(*dxf, s);
        } else {
            // Each name with the line it stands on is one label, moved
            // together, never left out.
            const TColor colore = dxf->Font ? dxf->Font->Color : clBlack;
            registro->Nomi = true;
            for (int i = 0; Pendio.Interventi && i < Pendio.NumeroInterventi; ++i) {
                if (!Pendio.Interventi[i]) continue;
                if (dxf->Font) dxf->Font->Color = Pendio.Interventi[i]->Attivo ? colore : clSilver;
                registro->ApriGruppo();
                DisegnaNomeIntervento(Pendio.Interventi[i], *dxf, s);
                registro->ChiudiGruppo();
            }
            registro->Nomi = false;
            if (dxf->Font) dxf->Font->Color = colore;
        }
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

// The turned value of point k: the heights of a step (the points on one
// abscissa) are one value, "40.00 / 42.00".
std::string TestoQuotaPunto(int riga, const PuntoR* punti, int n, int k) {
    std::string testo = TestoQuotaRiga(riga, punti[k]);
    for (int j = k + 1; j < n && std::fabs(punti[j].x - punti[k].x) < 0.001; ++j) {
        const std::string altro = TestoQuotaRiga(riga, punti[j]);
        if (!altro.empty() && altro != testo) testo += " / " + altro;
    }
    return testo;
}

// The height of a row of rectangles whose values are a text mm high
// (logical units): the rectangle asked, or more when its values would not
// stand inside it, a fifth of the text clear above and below.
int64_t AltezzaRigaStriscia(int64_t mm) {
    const int64_t r = ArrotondaInt(OpzioniDisegno.AltezzaRettangolo, ScalaDisegno);
    return std::max(r, mm + 2 * ((mm + 4) / 5));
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
    const bool sopra = o.PosizioneQuote == 1;
    // The rows of rectangles, as high as their values need (a line taken
    // as 1.3 of the font height, as below).
    int64_t rettangoli = 0;
    if (o.QuoteParziali)
        rettangoli += AltezzaRigaStriscia(static_cast<int64_t>(
            std::ceil(1.3 * std::max(std::abs(stato.FontQuoteParziali.Height), altezzaMinima))));
    if (o.QuoteProgressive)
        rettangoli += AltezzaRigaStriscia(static_cast<int64_t>(
            std::ceil(1.3 * std::max(std::abs(stato.FontQuoteProgressive.Height), altezzaMinima))));
    const int64_t y = y0 + (sopra ? rettangoli : -rettangoli);  // where the turned rows stand
    int64_t lo = std::min<int64_t>(y0, y), hi = std::max<int64_t>(y0, y);
    for (int riga = 2; riga < RigheStriscia(); ++riga) {
        if (riga == 2 && !o.QuoteAltimetriche) continue;
        const int h = std::max(std::abs(stato.FontQuoteAltimetriche.Height), altezzaMinima);
        size_t caratteri = 0;
        for (size_t k = 0; k < punti.size(); ++k)
            caratteri = std::max(caratteri, TestoQuotaPunto(riga, punti.data(), static_cast<int>(punti.size()),
                                                            static_cast<int>(k)).size());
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

int64_t SporgenzaFasceQuote(const StatoGrafica& stato, int altezzaMinima) {
    const RecordOpzioniDisegno& o = OpzioniDisegno;
    if (!StrisciaQuoteAttiva()) return 0;
    const std::vector<PuntoR> punti = PuntiQuotature();
    if (punti.empty()) return 0;
    // The first abscissa ends at its tick, the turned heights stand a line
    // left of theirs (characters and lines reckoned as IngombroFasceQuote
    // does).
    double sporgenza = 0.0;
    if (o.QuoteProgressive) {
        const double h = std::max(std::abs(stato.FontQuoteProgressive.Height), altezzaMinima);
        sporgenza = 0.65 * h * static_cast<double>(TestoQuota(punti.front().x, 0).size());
    }
    if (o.QuoteAltimetriche || RigheStriscia() > 3)
        sporgenza = std::max(sporgenza, 1.3 * std::max(std::abs(stato.FontQuoteAltimetriche.Height), altezzaMinima));
    return static_cast<int64_t>(std::ceil(std::min(sporgenza, 1.0e9)));
}

void RiservaStrisciaQuote(const StatoGrafica& stato, RegistroTesti& registro) {
    int32_t basso = 0, alto = 0;
    if (!IngombroFasceQuote(stato, basso, alto)) return;
    const double s = ScalaDisegno;
    // Half a line about it: the values stand centred on their ticks.
    const int64_t margine = std::abs(stato.FontQuoteAltimetriche.Height);
    registro.Riserva({ArrotondaInt(Estensione.Origine.x, s) - margine, basso,
                      ArrotondaInt(Estensione.Estremo.x, s) + margine, alto});
}

void DisegnaQuotature(StatoGrafica& stato, Ze_Dxf* dxf) {
    if (!dxf || !StrisciaQuoteAttiva()) return;
    const TBrushStyle stile = dxf->Canvas ? dxf->Canvas->Brush->Style : bsSolid;
    const std::vector<PuntoR> punti = PuntiQuotature();
    // The values stand on their ticks: one that would cover another is
    // left out, never moved off its tick.
    RegistroTesti::Modo modo = RegistroTesti::MOBILE;
    if (dxf->Testi) {
        modo = dxf->Testi->ModoTesti;
        dxf->Testi->ModoTesti = RegistroTesti::FISSO;
    }
    DisegnaFasceQuote(stato, dxf, OrdinataStriscia(), static_cast<int>(punti.size()), punti.data());
    if (dxf->Testi) dxf->Testi->ModoTesti = modo;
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
        // A row of rectangles holds its values between its lines, each a
        // fifth of its height clear of them (one that has not the room is
        // left out).
        int altezza = r, libero = 0;
        if (cv) {
            ImpostaFontCanvas(cv, riga >= 2 ? -900 : 0, font);
            if (riga == 3) cv->Font->Color = clBlue;
            const int mm = cv->TextExtent("MM").cy;
            if (riga < 2) altezza = static_cast<int>(std::min<int64_t>(AltezzaRigaStriscia(mm), INT32_MAX / 4));
            scarto = riga < 2 ? (altezza - mm) / 2 : mm;
            libero = std::max(1, (mm + 4) / 5);
            cv->SetTextAlign(riga == 0   ? TA_CENTER
                             : riga == 1 ? TA_RIGHT
                             : riga == 2 ? (alto ? TA_BOTTOM : TA_BOTTOM | TA_RIGHT)
                                         : (alto ? TA_TOP | TA_LEFT : TA_RIGHT));
        }
        if (riga < 2) dxf->Rettangolo(sinistra, y, destra, y - altezza);
        const int ultimo = riga == 0 ? n - 1 : n;
        for (int k = 0; k < ultimo; ++k) {
            const PuntoR p = punti[k];
            // A vertical step of the profile gives two points on one
            // abscissa: one tick, one distance and one abscissa for them.
            const bool ripetuto = k > 0 && std::fabs(p.x - punti[k - 1].x) < 0.001;
            if (ripetuto && riga != 0) continue;
            if (riga == 0 && std::fabs(punti[k + 1].x - p.x) < 0.001) continue;
            const int x = ArrotondaInt(p.x, s);
            strato(4);
            dxf->Linea(x, y, x, y - (riga < 2 ? altezza : r));
            std::string testo;
            int xt = x;
            if (riga == 0) {
                testo = TestoQuota(punti[k + 1].x - p.x, 0);
                xt = ArrotondaInt((p.x + punti[k + 1].x) / 2.0, s);
            } else if (riga == 1) {
                testo = TestoQuota(p.x, 0);
                xt = SommaInt(x, -libero);
            } else {
                testo = TestoQuotaPunto(riga, punti, n, k);
                // The turned value beside its tick, on the side its
                // alignment gives it.
                xt = SommaInt(x, cv && (cv->GetTextAlign() & TA_BOTTOM) ? -libero : libero);
            }
            // The distance between its ticks, or the abscissa after the
            // one before, with room on both sides.
            if (cv && riga < 2 && !testo.empty()) {
                const int precedente = riga == 0 ? x : (k > 0 ? ArrotondaInt(punti[k - 1].x, s) : INT32_MIN);
                const int seguente = riga == 0 ? ArrotondaInt(punti[k + 1].x, s) : x;
                if (static_cast<int64_t>(cv->TextExtent(testo).cx) + 2LL * libero >
                    static_cast<int64_t>(seguente) - precedente)
                    testo.clear();
            }
            strato(2);
            if (!testo.empty()) dxf->Testo(xt, y - scarto, testo);
        }
        if (riga != 2) y += alto ? altezza : -altezza;
    }
    strato(layer);
}
