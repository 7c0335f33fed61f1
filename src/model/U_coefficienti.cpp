/*
 * Derives seismic coefficients and resistance factors from the project's settings, and holds small
 * helpers for the analysis options, the grid of centres and the current slices. The stratigraphic
 * factor is computed first and stored in the coefficient record, where the horizontal coefficient
 * reads it back, and the project's pair of coefficients is built on that in turn. Several
 * functions take a record as argument yet choose their branch from globals such as
 * ContatoriLavoro.Normativa, so those must be loaded before the call. The drawing helpers likewise
 * depend on Estensione and ScalaDisegno being current.
 */
#include "U_coefficienti.h"

#include <cmath>

#include "U_costanti.h"
#include "U_striscia.h"
#include "Ze_utility.h"

namespace {

// The lower bound is applied last, so it wins if the two bounds are ever crossed.
double Limita(double v, double minimo, double massimo) { return Massimo(minimo, Minimo(massimo, v)); }

// v to a tenth: ArrotondaInt(100 v) / 10 in integers, times 0.1.
double Decimi(double v) { return (ArrotondaInt(v * 100.0) / 10) * 0.1; }

}  // namespace

// The factor falls linearly with r = F0 ag / g and is held between the limits of the soil
// category, so ag must be in the units of GRAVITA. For category C with F0 = 2.5 and ag = 0.2 g, r
// is 0.5 and the factor 1.70 - 0.30 = 1.40. A limit state other than SLV is taken as SLD, and an
// unlisted category as A.
double CalcolaAmplificazioneStratigrafica(RecordCoefficientiSismici& c, int statoLimite, double* ss) {
    const bool slv = statoLimite == STATO_LIMITE_SLV;
    const double ag = slv ? c.AgSLV : c.AgSLD;
    const double f0 = slv ? c.F0SLV : c.F0SLD;
    const double r = f0 * ag / GRAVITA;
    double v;
    switch (c.CategoriaSottosuolo) {
        case 1: v = Limita(1.40 - 0.40 * r, 1.0, 1.2); break;  // B
        case 2: v = Limita(1.70 - 0.60 * r, 1.0, 1.5); break;  // C
        case 3: v = Limita(2.40 - 1.50 * r, 0.9, 1.8); break;  // D
        case 4: v = Limita(2.00 - 1.10 * r, 1.0, 1.6); break;  // E
        default: v = 1.0; break;                               // A
    }
    // With a destination given the record stays untouched, so a caller can try a value without
    // changing what CoefficienteSismicoOrizzontale will read.
    if (ss)
        *ss = v;
    else if (slv)
        c.AmplificazioneStratigraficaSLV = v;
    else
        c.AmplificazioneStratigraficaSLD = v;
    return v;
}

// The stratigraphic factor is taken as stored, so after a change of ag, F0 or soil category it
// must be recomputed first. Only design code 2 looks at statoLimite and caso; code 1 gives the SLV
// slope value whatever is asked, and code 0 a single intensity from the options.
double CoefficienteSismicoOrizzontale(const RecordCoefficientiSismici& c, int statoLimite, int caso) {
    const double st = c.AmplificazioneTopografica;
    switch (ContatoriLavoro.Normativa) {
        case 0:
            return OpzioniAnalisi.IntensitaSismicaDM96;
        case 1:
            return c.AmplificazioneStratigraficaSLV * st * c.AgSuGSLV * c.BetaPendioSLV;
        case 2: {
            const bool slv = statoLimite == STATO_LIMITE_SLV;
            const double base = slv ? c.AmplificazioneStratigraficaSLV * st * c.AgSuGSLV
                                    : c.AmplificazioneStratigraficaSLD * st * c.AgSuGSLD;
            if (caso == 0) return base * (slv ? c.BetaPendioSLV : c.BetaPendioSLD);
            // Case 1 differs from case 0 only in the reduction factor beta, that of an excavation
            // front in place of the natural slope.
            if (caso == 1) return base * (slv ? c.BetaScavoSLV : c.BetaScavoSLD);
            return 0.0;
        }
        default:
            return 0.0;
    }
}

// Either pointer may be null when the caller needs just one coefficient. The vertical one is a
// fixed ratio of the horizontal.
void CoefficientiSismiciProgetto(double* kh, double* kv) {
    double h;
    if (ContatoriLavoro.Normativa == 0) {
        h = OpzioniAnalisi.IntensitaSismicaDM96;
    } else {
        // The natural-slope case first; a project that verifies only the
        // excavation front has its action there.
        h = CoefficienteSismicoOrizzontale(CoefficientiSismici, STATO_LIMITE_SLV, 0);
        // The exact test against zero works because a zero beta makes the whole product exactly
        // zero.
        if (h == 0.0) h = CoefficienteSismicoOrizzontale(CoefficientiSismici, STATO_LIMITE_SLV, 1);
    }
    if (kh) *kh = h;
    if (kv) *kv = h * CoefficientiSismici.RapportoVerticaleOrizzontale;
}

// The options argument is ignored. Any nonzero sisma, SLV or SLD alike, selects the seismic set,
// and under design code 0 fronteScavo has no effect.
double FattoreResistenzaSuperficie(const RecordOpzioniAnalisi&, int sisma, int fronteScavo) {
    const RecordCoefficientiParziali& c = sisma ? CoefficientiParzialiSismici : CoefficientiParzialiStatici;
    if (ContatoriLavoro.Normativa == 0) return c[CP_SICUREZZA_DM88];
    return fronteScavo ? c[CP_SICUREZZA_FRONTE_SCAVO] : c[CP_SICUREZZA_PENDIO_NATURALE];
}

// ---------------------------------------------------------------------------
// Surface kinds

int SuperficiCircolariAttive(const RecordOpzioniAnalisi& o) { return (o.TipiSuperficie >> 0) & 1; }
// The kinds are bits of TipiSuperficie: 0 circles, 1 spirals, 2 generic, so 5 means circles and
// generic surfaces. These positions are not the values of CerchioCritico::tipo, where generic is 1
// and spiral is 3.
int SuperficiSpiraliAttive(const RecordOpzioniAnalisi& o) { return (o.TipiSuperficie >> 1) & 1; }
int SuperficiGenericheAttive(const RecordOpzioniAnalisi& o) { return (o.TipiSuperficie >> 2) & 1; }

void ImpostaSuperficiGeneriche(RecordOpzioniAnalisi& o, int attiva) {
    if (attiva)
        o.TipiSuperficie |= 4;
    else
        o.TipiSuperficie &= ~4;
}

void LeggiTipiSuperficie(const RecordOpzioniAnalisi& o, int32_t tipi[3]) {
    for (int i = 0; i < 3; ++i) tipi[i] = (o.TipiSuperficie >> i) & 1;
}

// Any nonzero entry switches its kind on, and LeggiTipiSuperficie then reads it back as 1. Bits
// above the third are preserved.
void ImpostaTipiSuperficie(RecordOpzioniAnalisi& o, const int32_t tipi[3]) {
    for (int i = 0; i < 3; ++i) {
        if (tipi[i])
            o.TipiSuperficie |= 1 << i;
        else
            o.TipiSuperficie &= ~(1 << i);
    }
}

// ---------------------------------------------------------------------------
// Comparisons

int ConfrontaCoefficientiParziali(const RecordCoefficientiParziali& a, const RecordCoefficientiParziali& b) {
    for (int i = 0; i < RecordCoefficientiParziali::NumeroElementi; ++i)
        if (!(a[i] == b[i])) return 0;
    return 1;
}

// A field added to the record must be added to this chain too, or two records differing only in it
// will compare as equal.
int ConfrontaOpzioniAnalisi(const RecordOpzioniAnalisi& a, const RecordOpzioniAnalisi& b) {
    // Field by field: the padding between the fields and the final reserved
    // bytes take no part.
    const bool uguali =
        a.TipoAnalisiTerreni == b.TipoAnalisiTerreni && a.CriterioRocce == b.CriterioRocce &&
        a.MetodoCorrente == b.MetodoCorrente && a.TipiSuperficie == b.TipiSuperficie &&
        a.CerchiMagliaRaggio == b.CerchiMagliaRaggio && a.RaggioVariabile == b.RaggioVariabile &&
        a.CerchiPassantiP == b.CerchiPassantiP && a.CerchiPassantiP1P2 == b.CerchiPassantiP1P2 &&
        a.CerchiTangentiRetta == b.CerchiTangentiRetta && a.RiordinoSuperfici == b.RiordinoSuperfici &&
        a.Raggio == b.Raggio && a.PuntoP == b.PuntoP && a.PuntoP1 == b.PuntoP1 && a.PuntoP2 == b.PuntoP2 &&
        a.PuntoQ1 == b.PuntoQ1 && a.PuntoQ2 == b.PuntoQ2 && a.OrigineMaglia == b.OrigineMaglia &&
        a.PassoMagliaX == b.PassoMagliaX && a.PassoMagliaY == b.PassoMagliaY &&
        a.PuntiMagliaX == b.PuntiMagliaX && a.PuntiMagliaY == b.PuntiMagliaY &&
        a.IncrementoRaggio == b.IncrementoRaggio && a.NumeroIncrementi == b.NumeroIncrementi &&
        a.IntensitaSismicaDM96 == b.IntensitaSismicaDM96 &&
        a.IntensitaSismicaVerticaleDM96 == b.IntensitaSismicaVerticaleDM96 && a.RiservatoA == b.RiservatoA &&
        a.RiservatoB == b.RiservatoB && a.StrisceANumero == b.StrisceANumero &&
        a.LarghezzaStrisce == b.LarghezzaStrisce && a.NumeroStrisce == b.NumeroStrisce &&
        a.ForzaValle == b.ForzaValle && a.ForzaMonte == b.ForzaMonte && a.ParametroKJanbu == b.ParametroKJanbu &&
        a.CriterioRiordino == b.CriterioRiordino && a.RiordinoCrescente == b.RiordinoCrescente &&
        a.CarichiConcentratiAttivi == b.CarichiConcentratiAttivi &&
        a.CarichiDistribuitiAttivi == b.CarichiDistribuitiAttivi && a.FaldaAttiva == b.FaldaAttiva &&
        a.RiservatoC == b.RiservatoC && a.FormaFunzione == b.FormaFunzione &&
        a.InfluenzaInterventi == b.InfluenzaInterventi && a.ParametroFunzione1 == b.ParametroFunzione1 &&
        a.ParametroFunzione2 == b.ParametroFunzione2 && a.RegimeFalda == b.RegimeFalda &&
        a.AltezzaForzaValle == b.AltezzaForzaValle && a.AltezzaForzaMonte == b.AltezzaForzaMonte &&
        a.TaglioValle == b.TaglioValle && a.TaglioMonte == b.TaglioMonte &&
        a.CerchiValleMonte == b.CerchiValleMonte && a.SuddivisioniValle == b.SuddivisioniValle &&
        a.SuddivisioniMonte == b.SuddivisioniMonte && a.XValle1 == b.XValle1 && a.XValle2 == b.XValle2 &&
        a.XMonte1 == b.XMonte1 && a.XMonte2 == b.XMonte2 && a.RicercaAutomatica == b.RicercaAutomatica &&
        a.ResistenzaInterventiUtente == b.ResistenzaInterventiUtente &&
        a.SicurezzaResistenzaInterventi == b.SicurezzaResistenzaInterventi &&
        a.FormaDiagrammaResistenza == b.FormaDiagrammaResistenza &&
        a.CriterioRicercaAutomatica == b.CriterioRicercaAutomatica &&
        a.GenericaPassantiP == b.GenericaPassantiP && a.GenericaPassantiP1P2 == b.GenericaPassantiP1P2 &&
        a.GenericaPuntoP == b.GenericaPuntoP && a.GenericaPuntoP1 == b.GenericaPuntoP1 &&
        a.GenericaPuntoP2 == b.GenericaPuntoP2 && a.GenericaPuntoQ1 == b.GenericaPuntoQ1 &&
        a.GenericaPuntoQ2 == b.GenericaPuntoQ2 && a.TolleranzaEquilibrio == b.TolleranzaEquilibrio;
    return uguali ? 1 : 0;
}

// Both extremes must lie strictly inside the 1e20 bounds, so a summary still holding 1e20 as its
// minimum counts as having no result; a NaN fails as well.
int RiepilogoMetodoValido(const RecordRiepilogoMetodo& r) { return r.FSMinimo < 1e20 && r.FSMassimo > -1e20 ? 1 : 0; }

// ---------------------------------------------------------------------------
// Search settings in the graphic windows

void RettangoloMagliaCentri(const RecordOpzioniAnalisi& o, TRect* r) {
    if (!r) return;
    PuntoR primo = o.OrigineMaglia;
    // n centres span n - 1 steps: 11 columns at step 2 cover 20.
    PuntoR ultimo =
        o.OrigineMaglia + PuntoR((o.PuntiMagliaX - 1) * o.PassoMagliaX, (o.PuntiMagliaY - 1) * o.PassoMagliaY);
    // A single centre would give a rectangle of no size, so it is widened by one step on each
    // side.
    if (o.PuntiMagliaX == 1 && o.PuntiMagliaY == 1) {
        const PuntoR passo(o.PassoMagliaX, o.PassoMagliaY);
        primo = o.OrigineMaglia - passo;
        ultimo = o.OrigineMaglia + passo;
    }
    const TPoint a = primo.ConvertiTPoint(ScalaDisegno);
    const TPoint b = ultimo.ConvertiTPoint(ScalaDisegno);
    *r = TRect(a.x, a.y, b.x, b.y);
}

// Returns a pointer into the options record itself, so writing through it moves the stored point.
// Only points in use by an enabled search are candidates; null means none is closer than 10.
PuntoR* PuntoRicercaPiuVicino(RecordOpzioniAnalisi& o, PuntoR p, int generica) {
    PuntoR* scelto = nullptr;
    double migliore = 10.0;
    auto candidato = [&](PuntoR& q) {
        const double d = q.Distanza(p);
        // The strict comparison keeps the first candidate on a tie and rejects a point exactly 10
        // away.
        if (d < migliore) {
            migliore = d;
            scelto = &q;
        }
    };
    // With generica set but neither generic constraint enabled, control falls through to the
    // points of the circle searches.
    if (generica && (o.GenericaPassantiP || o.GenericaPassantiP1P2)) {
        if (o.GenericaPassantiP) candidato(o.GenericaPuntoP);
        if (o.GenericaPassantiP1P2) {
            candidato(o.GenericaPuntoP1);
            candidato(o.GenericaPuntoP2);
        }
        return scelto;
    }
    if (!o.CerchiPassantiP && !o.CerchiPassantiP1P2 && !o.CerchiTangentiRetta) return nullptr;
    if (o.CerchiPassantiP) candidato(o.PuntoP);
    if (o.CerchiPassantiP1P2) {
        candidato(o.PuntoP1);
        candidato(o.PuntoP2);
    }
    if (o.CerchiTangentiRetta) {
        candidato(o.PuntoQ1);
        candidato(o.PuntoQ2);
    }
    return scelto;
}

// Adds up the searches that place their centres on the grid. The search through P1 and P2 needs no
// grid and is left out of the sum.
int VincoliRicercaAttivi(const RecordOpzioniAnalisi& o) {
    return o.CerchiMagliaRaggio + o.CerchiPassantiP + o.CerchiTangentiRetta;
}

void AdattaOpzioniEstensione() {
    const double w = Estensione.Larghezza;
    const double h = Estensione.Altezza;
    const double x0 = Estensione.Origine.x, y0 = Estensione.Origine.y;
    const double x1 = Estensione.Estremo.x, y1 = Estensione.Estremo.y;

    // A width of 118 gives 2.36 and a step of 2.3; a width of 10 gives 0.2, raised to the minimum
    // of 0.25.
    OpzioniGriglia.PassoGrigliaX = Massimo(Decimi(w / 50.0), 0.25);
    OpzioniGriglia.PassoGrigliaY = Massimo(Decimi(h / 50.0), 0.25);
    OpzioniGriglia.TolleranzaPunto = Minimo(Massimo(Decimi(Massimo(w, h) / 200.0), 0.1), 0.5);

    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    // The grid of centres is touched only when its origin lies beyond three quarters of the
    // right-hand limit; otherwise the present settings stay.
    if (0.75 * x1 < o.OrigineMaglia.x) {
        // With x1 and w both 100, an origin at 80 moves to 15. Ten columns at step 10 would then
        // reach 115, so both steps become (85 - 15) / 10 = 7.
        o.OrigineMaglia.x = 0.15 * x1;
        if (o.OrigineMaglia.y > y1) o.OrigineMaglia.y = y1;
        // A grid of no columns has no step to fit.
        if (o.PuntiMagliaX > 0 && o.PuntiMagliaX * o.PassoMagliaX + o.OrigineMaglia.x > w)
            o.PassoMagliaX = o.PassoMagliaY = (0.85 * w - o.OrigineMaglia.x) / o.PuntiMagliaX;
        // Uses the steps as just adjusted: a radius greater than the top ordinate of the grid is
        // replaced by the height of the extent.
        if (o.PuntiMagliaY * o.PassoMagliaY + o.OrigineMaglia.y < o.Raggio) o.Raggio = h;
    }

    OpzioniDisegno.AltezzaRettangolo = h / 30.0;
    OpzioniDisegno.DistanzaQuote = h / 15.0;

    const double s = ScalaDisegno;
    // The horizontal limits are fractions of x1, while the vertical ones are offsets from y0.
    OpzioniGriglia.RiquadroMappa = TRect(ArrotondaInt(x1 * 0.8 * s), ArrotondaInt((h / 25.0 + y0) * s),
                                         ArrotondaInt(x1 * 0.95 * s), ArrotondaInt((h / 10.0 + y0) * s));
    const int xl = ArrotondaInt(x0 * s);
    const int yl = ArrotondaInt(y1 * s);
    // An empty rectangle at the upper left corner of the extent: only the position is set here.
    OpzioniGriglia.RiquadroLegenda = TRect(xl, yl, xl, yl);
}

// Matches x against the left edge of a slice within 0.01, so an abscissa inside a slice, or on the
// right edge of the last one, gives -1.
int TrovaStriscia(double x, int n) {
    if (!StrisceCorrenti) return -1;
    // Keeps the scan within the current slices when the caller's count is larger; a zero or
    // negative n finds nothing.
    if (n > NumeroStrisceCorrenti) n = NumeroStrisceCorrenti;
    for (int i = 0; i < n; ++i)
        if (std::fabs(StrisceCorrenti[i].SpigoloInferioreSinistro().x - x) < 0.01) return i;
    return -1;
}
