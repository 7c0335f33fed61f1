#include "U_disegnorisultati.h"

#include <algorithm>
#include <cmath>

#include "Dati.h"
#include "U_cache_grafica.h"
#include "U_cerchiorott.h"
#include "U_disegnodiagrammi.h"
#include "U_parametri.h"
#include "U_striscia.h"
#include "Ze_utility.h"

LimitiDisegnoRisultati LimitiDisegno;
FasciaDiagrammiStrisce FasciaDiagrammi;

StatoGrafica::StatoGrafica() : Cache(std::make_shared<CacheGrafica>()) {
    FontDialogo.Name = "Times New Roman";
}

void ImpostaDispositivoGrafica(StatoGrafica& stato, int larghezza, int altezza, int dpi) {
    stato.LarghezzaDispositivo = std::max(0, larghezza);
    stato.AltezzaDispositivo = std::max(0, altezza);
    stato.TestoMinimoDispositivo = AltezzaTestoLeggibile(dpi);
}

void InvalidaCacheGrafica(StatoGrafica& stato) {
    if (stato.Cache)
        *stato.Cache = CacheGrafica();
    else
        stato.Cache = std::make_shared<CacheGrafica>();
}

CacheGrafica& CacheDi(StatoGrafica& stato) {
    if (!stato.Cache) stato.Cache = std::make_shared<CacheGrafica>();
    return *stato.Cache;
}

// ---------------------------------------------------------------------------
// Fonts.

namespace {

// A font from a logical font and its colour; a logical font of height 0 is
// the dialog font (with its face, when the record names none).
void FontDa(TFont& f, const LOGFONT& lf, int32_t colore, const TFont& dialogo) {
    if (lf.lfHeight == 0) {
        f = dialogo;
        if (lf.lfFaceName[0]) f.Name.assign(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    } else {
        f = TFont();
        f.AssegnaLogFont(lf);
        if (f.Name.empty()) f.Name = dialogo.Name;
    }
    f.Orientation = 0;
    f.Color = static_cast<TColor>(colore);
}

}  // namespace

void CreaFontGrafica(StatoGrafica& stato) {
    const double s = ScalaDisegno;
    const double lato = std::min(Estensione.Larghezza, Estensione.Altezza) * s / 50.0;
    TFont& d = stato.FontDialogo;
    if (d.Name.empty()) d.Name = "Times New Roman";
    // A degenerate extent still gives a readable font.
    d.Height = std::isfinite(lato) && lato >= 1.0 ? static_cast<int>(lato) : 1;
    d.Orientation = 0;

    const RecordOpzioniDisegno& o = OpzioniDisegno;
    FontDa(stato.FontQuoteParziali, o.FontQuoteParziali, o.ColoreQuoteParziali, d);
    FontDa(stato.FontQuoteProgressive, o.FontQuoteProgressive, o.ColoreQuoteProgressive, d);
    FontDa(stato.FontQuoteAltimetriche, o.FontQuoteAltimetriche, o.ColoreQuoteAltimetriche, d);
    FontDa(stato.FontQuoteInterventi, o.FontQuoteInterventi, o.ColoreQuoteInterventi, d);
    FontDa(stato.FontCarichi, o.FontCarichi, o.ColoreCarichi, d);
    const RecordFontDisegno& f = FontDisegno;
    FontDa(stato.FontGenerale, f.Font[0], f.Colore[0], d);
    FontDa(stato.FontTerreni, f.Font[1], f.Colore[1], d);
    FontDa(stato.FontNumeriNodi, f.Font[2], f.Colore[2], d);
    FontDa(stato.FontSuperfici, f.Font[3], f.Colore[3], d);
    FontDa(stato.FontQuinto, f.Font[4], f.Colore[4], d);
    TFont vista = d;
    vista.Height = std::max(1, d.Height - 10);
    stato.FontVista[0] = vista;
    stato.FontVista[1] = vista;
}

// ---------------------------------------------------------------------------
// Fitting.

namespace {

// Within +-2e9, leaving room for the margins added to a box.
int32_t Tronca(double v) { return TroncaInt(std::clamp(v, -2.0e9, 2.0e9)); }
int32_t Vicino(double v) { return ArrotondaInt(v); }

// The height in logical units of a text of the font height h (logical) as
// the fitted device draws it: raised to the device's floor at the scale an
// extent of estX x estY gives (h alone while the device is unknown).
double AltezzaTestoDispositivo(const StatoGrafica& stato, double h, double estX, double estY) {
    h = std::fabs(h);
    if (stato.LarghezzaDispositivo <= 0 || stato.AltezzaDispositivo <= 0 || stato.TestoMinimoDispositivo <= 0)
        return h;
    const double scala =
        std::min(stato.LarghezzaDispositivo / std::max(1.0, estX), stato.AltezzaDispositivo / std::max(1.0, estY));
    return std::max(h, stato.TestoMinimoDispositivo / std::max(scala, 1e-9));
}

const CerchioCritico* SuperficieVista() {
    if (!SuperficiAnalizzate || IntestazioneRisultati.NumeroSuperfici <= 0) return nullptr;
    const int i = SuperficieCorrente >= 0 && SuperficieCorrente < IntestazioneRisultati.NumeroSuperfici
                      ? SuperficieCorrente
                      : 0;
    return &SuperficiAnalizzate[i];
}

}  // namespace

bool VistaConStriscia(int vista) {
    return vista != VISTA_FORZE && vista != VISTA_SENSITIVITA && vista != VISTA_ACCELEROGRAMMI &&
           vista != VISTA_LIVELLI_FALDA && vista != VISTA_POSIZIONI_INTERVENTI;
}

namespace {

// The figure of the grid alone, at its own scale: the grid, the
// coordinates under it and at its left, its legend at its right (the
// drawing's measure fits it closer).
bool InquadraMagliaSola(FinestraZoom& z) {
    const ScalaFiguraMaglia scala(true);
    const RiquadroTesto g = RiquadroMaglia();
    if (g.Vuoto()) return false;
    const double w = static_cast<double>(g.Destra - g.Sinistra), h = static_cast<double>(g.Alto - g.Basso);
    const double lato = std::max(w, h);
    const double x0 = static_cast<double>(g.Sinistra) - 0.15 * lato, x1 = static_cast<double>(g.Destra) + 0.35 * lato;
    const double y0 = static_cast<double>(g.Basso) - 0.15 * lato, y1 = static_cast<double>(g.Alto) + 0.05 * lato;
    z.BoxMinX = Tronca(x0);
    z.BoxMaxX = Tronca(x1);
    z.BoxMinY = Tronca(y0);
    z.BoxMaxY = Tronca(y1);
    z.EstensioneX = static_cast<int32_t>(std::clamp(x1 - x0, 1.0, 2.0e9));
    z.EstensioneY = static_cast<int32_t>(std::clamp(y1 - y0, 1.0, 2.0e9));
    z.PanX = z.PanY = 0;
    LimitiDisegno = LimitiDisegnoRisultati();
    LimitiDisegno.Sinistra = z.BoxMinX;
    LimitiDisegno.Destra = z.BoxMaxX;
    LimitiDisegno.Basso = LimitiDisegno.BassoImmagine = z.BoxMinY;
    LimitiDisegno.Alto = LimitiDisegno.AltoImmagine = z.BoxMaxY;
    return true;
}

}  // namespace

bool CalcolaEstensioneVista(const StatoGrafica& stato, FinestraZoom& z) {
    if (stato.SoloMaglia && (stato.Vista == VISTA_MAPPA || stato.Vista == VISTA_CURVE) && InquadraMagliaSola(z))
        return true;
    const double s = ScalaDisegno;
    const RecordEstensione& e = Estensione;
    const double xmin = e.Origine.x, ymin = e.Origine.y, xmax = e.Estremo.x, ymax = CimaModello();
    const double w = e.Larghezza, h = e.Altezza;
    const double q = OpzioniDisegno.AttivaQuotature ? s * (OpzioniDisegno.DistanzaQuote + OpzioniDisegno.AltezzaRettangolo)
                                                    : 0.0;
    int vista = stato.Vista;
    const CerchioCritico* c = SuperficieVista();
    if ((vista == VISTA_SENSITIVITA && TipoDiagrammaFS == 2) || (vista == VISTA_LIVELLI_FALDA && TipoDiagrammaFS != 2))
        return false;
    // The views of the current surface fall back on the model without one.
    if (!c && (vista == VISTA_FORZE || vista == VISTA_POSIZIONI_INTERVENTI || vista == VISTA_LIVELLI_FALDA))
        vista = VISTA_PROFILO;

    int32_t sinistra = Tronca(xmin * s), destra = Tronca(xmax * s);
    int32_t basso = Tronca(ymin * s - Vicino(1.1 * q)), alto = Tronca(ymax * s + Vicino(q));
    int32_t boxAlto = alto;
    double mx = std::min(w, h) * 0.1 * s, my = std::min(w, h) * 0.15 * s;
    double estX = -1.0, estY = -1.0;  // extents given by the view (else from the box)

    switch (vista) {
        case VISTA_CONDIZIONI:
            // The centres and radii of the surfaces shown stand above the
            // model: the view reaches them as view 4 reaches its centre.
            if (!CentriVisibili(stato) || CimaCentriCondizioni() <= ymax) break;
            [[fallthrough]];
        case VISTA_MAGLIA:
        case VISTA_CURVE:
        case VISTA_MAPPA:
        case VISTA_CERCHI: {
            double cima = ymax;
            if (vista == VISTA_CERCHI) {
                if (c) cima = std::max(ymax, c->centro.y);
            } else if (vista == VISTA_CONDIZIONI) {
                cima = CimaCentriCondizioni();
            } else {
                const RecordOpzioniAnalisi& o = OpzioniAnalisi;
                cima = std::max(ymax, o.OrigineMaglia.y + o.PuntiMagliaY * o.PassoMagliaY);
            }
            const double T = s * cima;
            alto = Tronca(T + Vicino(q));
            boxAlto = Tronca(T);
            mx = my = w * 0.1 * s;
            estY = Vicino(T - basso + my);
            break;
        }
        case VISTA_FORZE:
        case VISTA_POSIZIONI_INTERVENTI: {
            const PuntoR d = c->estremoIniziale, u = c->estremoFinale;
            double b;
            if (vista == VISTA_FORZE) {
                b = FasciaDiagrammi.Inizio - 2.0 - FasciaDiagrammi.Altezza;
                if (FasciaDiagrammi.Altezza <= 0.0) {
                    const double base = QuotaMinimaStrisce();
                    b = (base < 1e19 ? base : std::min(d.y, u.y)) - 2.0;
                }
            } else {
                const double base = QuotaMinimaStrisce();
                b = (base < 1e19 ? base : std::min(d.y, u.y)) - 2.0 - std::max(10.0, IngombroSuperficie(*c).x / 2.0);
            }
            // The labels of the ends and the values of the diagrams stand
            // beside the surface: room for them on both sides, as long as
            // the device draws them.
            double etichette = 0.0;
            if (vista == VISTA_FORZE) {
                const size_t caratteri =
                    std::max<size_t>({TestoEstremoSuperficie(d).size(), TestoEstremoSuperficie(u).size(), 8});
                const double w0 = 1.2 * (u.x - d.x + 2.0) * s, h0 = 1.2 * (u.y - b) * s;
                for (int passo = 0; passo < 2; ++passo) {
                    const double testo =
                        AltezzaTestoDispositivo(stato, stato.FontSuperfici.Height, w0 + 2.0 * etichette, h0);
                    etichette = std::min(0.65 * testo * static_cast<double>(caratteri), 1.0e8);
                }
            }
            sinistra = Tronca((d.x - 1.0) * s - etichette);
            destra = Tronca((u.x + 1.0) * s + etichette);
            alto = Tronca((u.y + 2.5) * s);
            boxAlto = Tronca((u.y + 5.5) * s);
            basso = Tronca(b * s);
            estX = Vicino(1.2 * (u.x - d.x + 2.0) * s + 2.0 * etichette);
            estY = Vicino(1.2 * (u.y - b) * s);
            // In doubles: the ends of a surface read from a file may lie at
            // both ends of the range.
            mx = estX - (static_cast<double>(destra) - sinistra);
            my = estY - (static_cast<double>(boxAlto) - basso);
            break;
        }
        case VISTA_SENSITIVITA: {
            sinistra = 0;
            basso = 0;
            destra = Tronca(100.0 * s);
            alto = boxAlto = Tronca(50.0 * s);
            mx = my = 100.0 * s * 0.15;
            // The title of the abscissae is written after the axis's end:
            // room for it on both sides of the centred box, as long as the
            // device draws it.
            const double titolo = 0.65 * 28.0;  // characters of the longest title, times their width
            for (int passo = 0; passo < 2; ++passo) {
                const double testo =
                    AltezzaTestoDispositivo(stato, stato.FontVista[0].Height, 100.0 * s + mx, 50.0 * s + my);
                mx = std::max(100.0 * s * 0.15, std::min(2.0 * (titolo * testo + testo), 1.0e8));
            }
            break;
        }
        case VISTA_ACCELEROGRAMMI: {
            const double ww = w * 50.0;
            const double H = 0.5 * ww * std::max(0, ContatoriLavoro.NumeroAccelerogrammi);
            const double cy = 50.0 * (ymin + ymax) / 2.0;
            sinistra = Tronca(50.0 * xmin);
            destra = Tronca(50.0 * (xmin + xmax) + 1.1 * ww);
            basso = Tronca(cy - 0.35 * H);
            alto = boxAlto = Tronca(cy + 0.25 * H);
            mx = my = Vicino(0.1 * ww);
            break;
        }
        case VISTA_LIVELLI_FALDA: {
            const PuntoR d = c->estremoIniziale, u = c->estremoFinale;
            sinistra = Tronca(d.x * s);
            destra = Tronca(u.x * s);
            basso = Tronca(ymin * s);
            alto = Tronca((u.y + 2.5) * s);
            boxAlto = Tronca((u.y + 3.5) * s);
            estX = Vicino(1.5 * (u.x - d.x) * s);
            estY = Vicino(1.5 * (u.y - ymin) * s);
            mx = estX - (static_cast<double>(destra) - sinistra);
            my = estY - (static_cast<double>(boxAlto) - basso);
            break;
        }
        default:
            break;
    }
    if (estX < 0.0) estX = Vicino(static_cast<double>(destra) - sinistra + mx);
    if (estY < 0.0) estY = Vicino(static_cast<double>(alto) - basso + my);

    // The views over the model show the whole dimension strip: its turned
    // values reach further than the room left for the strip, and the box
    // (centred in the picture) grows to hold them.
    int32_t fondoStriscia = 0, cimaStriscia = 0;
    const bool conStriscia = VistaConStriscia(vista);
    // The turned values are as long as the device draws them: with a
    // device known, the floor of its texts in logical units at the scale the
    // extent gives it, reckoned again as the extent grows for them.
    bool striscia = false;
    const double estY0 = estY;
    int minimo = 0;
    // View 0 shows the soil legend in a band over the section (and over
    // its strip when the strip is on top): the picture holds it too.
    const bool conLegenda = vista == VISTA_PROFILO;
    const double estX0 = estX;
    const int32_t boxAlto0 = boxAlto;
    double cimaLegenda = -1e300;
    // The width the picture shows (logical units) at the scale of the last
    // pass: where the picture is as high as the device, wider than the
    // extent asked.
    double larghezzaVista = 0.0;
    int32_t boxBasso = basso;
    for (int passo = 0; (conStriscia || conLegenda) && passo < 4; ++passo) {
        estY = estY0;
        estX = estX0;
        boxAlto = boxAlto0;
        boxBasso = basso;
        striscia = conStriscia && IngombroFasceQuote(stato, fondoStriscia, cimaStriscia, minimo);
        // The values at the strip's left end hang beyond it: room for them
        // on both sides of the centred box.
        if (striscia)
            estX = std::max(estX, static_cast<double>(destra) - sinistra +
                                      2.0 * static_cast<double>(SporgenzaFasceQuote(stato, minimo)));
        if (!striscia) {
            fondoStriscia = basso;
            cimaStriscia = boxAlto;
        }
        // The legend's band is part of the picture's box, which grows by
        // it: the picture is centred on the section and its band. Its rows
        // reach from the section's left end to the picture's right edge, or
        // take the picture's whole width where that needs fewer of them
        // (DisegnaLegendaTerreni): as many rows as that width needs.
        // As tall as the legend's texts are drawn: their floor grows with the
        // size the font button gave them.
        const double riga =
            1.2 * std::max<double>(std::abs(stato.FontTerreni.Height), minimo * QuotaFont(stato, stato.FontTerreni));
        const double righe = std::max(estX, larghezzaVista) - 2.0 * riga;
        // Where the picture is much wider than the section, a column at its
        // right instead: the picture grows by its width.
        const bool lato = conLegenda && LegendaAlLato(stato);
        const double fascia = conLegenda && !lato ? AltezzaFasciaLegenda(stato, riga, 0.97 * righe) : 0.0;
        if (lato) estX += LarghezzaColonnaLegenda(stato, riga);
        if (fascia > 0.0) {
            const double base = std::max<double>(OpzioniDisegno.PosizioneQuote == 1 && striscia ? cimaStriscia : 0.0,
                                                 ymax * s);
            cimaLegenda = base + fascia;
            if (cimaLegenda > boxAlto) {
                estY += cimaLegenda - boxAlto;
                boxAlto = Tronca(cimaLegenda);
            }
        }
        if (!striscia && fascia <= 0.0 && !lato) break;
        striscia = true;
        // The box grows by the strip and the band, keeping the view's
        // margins: centred, it leaves no empty room on one side for what
        // stands on the other.
        const double margine = (estY - (static_cast<double>(boxAlto) - basso)) / 2.0;
        boxBasso = std::min(basso, fondoStriscia);
        boxAlto = std::max(boxAlto, cimaStriscia);
        estY = std::ceil(static_cast<double>(boxAlto) - boxBasso + 2.0 * margine);
        if (stato.LarghezzaDispositivo <= 0 || stato.AltezzaDispositivo <= 0 || stato.TestoMinimoDispositivo <= 0)
            break;
        const double scala = std::min(stato.LarghezzaDispositivo / std::max(1.0, estX),
                                      stato.AltezzaDispositivo / std::max(1.0, estY));
        larghezzaVista = stato.LarghezzaDispositivo / std::max(scala, 1e-9);
        const double m = std::ceil(stato.TestoMinimoDispositivo / std::max(scala, 1e-9));
        const int nuovo = static_cast<int>(std::min(m, 1.0e9));
        if (nuovo <= minimo) break;
        minimo = nuovo;
    }

    z.BoxMinX = sinistra;
    z.BoxMinY = boxBasso;
    z.BoxMaxX = destra;
    z.BoxMaxY = boxAlto;
    // A zero extent (a degenerate model, surface or band) cannot be mapped.
    z.EstensioneX = static_cast<int32_t>(std::clamp(estX, 1.0, 2.0e9));
    z.EstensioneY = static_cast<int32_t>(std::clamp(estY, 1.0, 2.0e9));
    LimitiDisegno.Sinistra = sinistra;
    LimitiDisegno.Destra = destra;
    LimitiDisegno.Basso = basso;
    LimitiDisegno.Alto = alto;
    // A picture of the view (a report picture, a DXF) holds the whole strip.
    LimitiDisegno.BassoImmagine = striscia ? std::min(basso, fondoStriscia) : basso;
    LimitiDisegno.AltoImmagine = striscia ? std::max({alto, cimaStriscia, Tronca(cimaLegenda)}) : alto;
    LimitiDisegno.MargineOrizzontale = mx;
    LimitiDisegno.MargineVerticale = my;
    return true;
}

// ---------------------------------------------------------------------------
// Slice measures.

double QuotaMinimaStrisce() {
    double minimo = 1e20;
    for (int k = 0; StrisceCorrenti && k < NumeroStrisceCorrenti; ++k)
        minimo = std::min(minimo, StrisceCorrenti[k].SpigoloInferioreSinistro().y);
    return minimo;
}

double AltezzaMediaStrisce(int n, const cStriscia* strisce) {
    if (!strisce || n <= 0) return 0.0;
    double somma = 0.0, larghezze = 0.0;
    for (int k = 0; k < n; ++k) {
        const double b = strisce[k].Larghezza();
        somma += b * (strisce[k].AltezzaSinistra() + strisce[k].AltezzaDestra()) / 2.0;
        larghezze += b;
    }
    return larghezze > 0.0 ? somma / larghezze : 0.0;
}
