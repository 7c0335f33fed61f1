// The slicing of a surface into slices (the workspace and the prepared
// description of U_strisce.h); each slice is built and weighed by the
// model's slice, model/U_striscia.cpp and model/U_striscia_peso.cpp.
#include "U_strisce.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <utility>

#include "Dati.h"
#include "U_cerchio.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
#include "U_contirisultati.h"
#include "U_costanti.h"
#include "U_errori.h"
#include "U_intervento.h"
#include "U_parametri.h"
#include "U_pendio.h"
#include "U_superficirottura.h"
#include "U_trasformasuperfici.h"
#include "Ze_defmat.h"
#include "Ze_utility.h"

int SuperficieStrisce = -1;
uint64_t TagliStrisce = 0;

namespace {

int Millimetri(double x) { return ArrotondaInt(x, 1000.0); }

// ---------------------------------------------------------------------------
// Ordinates

// Lowest point of a polyline at x: the side that spans x, then every further
// vertex at the same abscissa to the millimetre (the vertical runs).
double QuotaGenerica(const cPolilinea& l, double x) {
    const int n = l.NumeroVertici();
    if (n == 0) return 0.0;
    const PuntoR* v = l.Vertici();
    const int xr = Millimetri(x);
    if (n == 1) return Millimetri(v[0].x) == xr ? v[0].y : 1e20;
    int k = 0;
    while (k < n && Millimetri(v[k].x) < xr) ++k;
    const int j = std::clamp(k, 1, n - 1);
    const PuntoR a = v[j - 1], b = v[j];
    const double dx = b.x - a.x;
    double y = std::fabs(dx) <= 1e-8 ? a.y : a.y + (x - a.x) * (b.y - a.y) / dx;
    for (int m = k + 1; m < n; ++m)
        if (Millimetri(v[m].x) == xr) y = std::min(y, v[m].y);
    return y;
}

// Polar angle in [0, 2 pi) of p about c.
double AngoloPolare(PuntoR c, PuntoR p) {
    double a = std::atan2(p.y - c.y, p.x - c.x);
    if (a < 0.0) a += 2.0 * std::numbers::pi;
    return a;
}

// ---------------------------------------------------------------------------
// Interventions between the ends

// The leftmost abscissa of an intervention: the outline's lowest x for
// reinforced earth, the position for the other kinds.
double AscissaSinistra(const cIntervento& i) {
    return i.Tipo == TIPO_TERRA_ARMATA ? i.Sagoma.PuntoMinimo().x : i.Posizione.x;
}

bool TraEstremi(const CerchioCritico& rec, const cIntervento& i) {
    return i.Attivo && i.Posizione.x >= rec.estremoIniziale.x && AscissaSinistra(i) <= rec.estremoFinale.x;
}

// ---------------------------------------------------------------------------
// Boundaries

// Sorted values: a value closer than the tolerance to the value kept before
// it goes, except the last, which stays in place of that one (so both ends
// of the surface stay boundaries).
int UnisciAscisse(double* v, int n, double tolleranza) {
    if (n < 2) return n;
    int m = 1;
    for (int i = 1; i < n; ++i) {
        if (v[i] - v[m - 1] < tolleranza) {
            if (i == n - 1 && m > 1) v[m - 1] = v[i];
            continue;
        }
        v[m++] = v[i];
    }
    return m;
}

// The number of values InfittisciValori reaches from n sorted values, or
// any number above `massimo` once it passes it (counted without overflow).
int ValoriInfittiti(const double* v, int n, double h, int massimo) {
    if (n < 2 || !(h > 0.0)) return n;
    int64_t totale = n;
    for (int i = 0; i + 1 < n; ++i) {
        const double g = v[i + 1] - v[i];
        if (!(g > h)) continue;
        const double q = g / h;
        if (!(q < static_cast<double>(massimo))) return massimo + 1;
        int k = ArrotondaInt(q, 1);
        if (k < 1) k = 1;
        if (g / k > h) ++k;
        totale += k - 1;
        if (totale > massimo) return massimo + 1;
    }
    return static_cast<int>(totale);
}

void Aggiungi(SpazioStrisce& ws, double x) {
    if (ws.NumeroAscisse >= static_cast<int>(ws.Ascisse.size()))
        ws.Ascisse.resize(std::max<size_t>(64, ws.Ascisse.size() * 2));
    ws.Ascisse[static_cast<size_t>(ws.NumeroAscisse++)] = x;
}

// The part of a generic surface on or below the working profile: its
// vertices into ws.Taglio, the record's ends moved to its first and last.
void TagliaPolilineaProfilo(CerchioCritico& rec, SpazioStrisce& ws, const DatiStrisce& d, const cPolilinea& l) {
    cPolilinea& t = ws.Taglio;
    // Both keep their room from surface to surface.
    t = l;
    t.TagliaSopra(d.Profilo, ws.IncrociTaglio);
    const int n = t.NumeroVertici();
    int tenuti = 0;
    PuntoR primo, ultimo;
    auto tieni = [&](PuntoR p) {
        if (tenuti == 0) primo = p;
        ultimo = p;
        ++tenuti;
        Aggiungi(ws, p.x);
    };
    for (int k = 0; k + 1 < n; ++k) {
        const PuntoR m = (t.Vertice(k) + t.Vertice(k + 1)) * 0.5;
        if (d.Profilo.PosizionePunto(m) <= 0) {
            tieni(t.Vertice(k));
            if (k + 2 == n) tieni(t.Vertice(k + 1));
        } else if (tenuti > 0) {
            tieni(t.Vertice(k));
            break;
        }
    }
    if (tenuti > 0) {
        rec.estremoIniziale = primo;
        rec.estremoFinale = ultimo;
    }
}

// Whether a vertex of a rigid stratum lies near the surface: within the
// circle enlarged by 0.5, or above the surface lowered by 1.
bool VicinoSuperficie(const CerchioCritico& rec, PuntoR p) {
    if (rec.TipoCerchio()) return rec.centro.Distanza(p) <= rec.raggio + 0.5;
    return p.y >= QuotaSuperficie(rec, p.x) - 1.0;
}

// ---------------------------------------------------------------------------
// Slices

// The profile ordinates at every boundary: before a vertical step and after
// it (equal when there is none).
void QuoteProfilo(SpazioStrisce& ws, const DatiStrisce& d) {
    const size_t n = static_cast<size_t>(ws.NumeroAscisse);
    if (ws.QuotePrima.size() < n) {
        ws.QuotePrima.resize(n);
        ws.QuoteDopo.resize(n);
        ws.QuoteBase.resize(n);
    }
    // The boundaries grow: the search goes on from the vertex found last.
    int da = 0;
    const int* mm = d.MillimetriProfilo.empty() ? nullptr : d.MillimetriProfilo.data();
    const int nv = d.Profilo.NumeroVertici();
    const double* pendenze = d.PendenzeProfilo.data();
    if (mm && nv >= 2 && static_cast<int>(d.MillimetriProfilo.size()) == nv &&
        static_cast<int>(d.PendenzeProfilo.size()) == nv) {
        // PuntoVerticiAscissa over the prepared millimetres, in line: the
        // side of the first vertex not left of x (to the millimetre), and
        // the last vertex of a vertical run at x.
        const PuntoR* v = d.Profilo.Vertici();
        int primo = 0;  // in a register, where da is passed by address below
        for (size_t i = 0; i < n; ++i) {
            const double x = ws.Ascisse[i];
            if (primo > 0 && primo < nv && x <= v[primo].x - 0.002 && x >= v[primo - 1].x + 0.002) {
                // Two millimetres clear of the vertices on either side: the
                // search would stay at primo and find no vertical run at x,
                // with no need of the millimetres of x.
                const double y = v[primo - 1].y + (x - v[primo - 1].x) * pendenze[primo];
                ws.QuotePrima[i] = ws.QuoteDopo[i] = y;
                continue;
            }
            const int mx = Millimetri(x);
            while (primo < nv && mm[primo] < mx) ++primo;
            const int k = primo == 0 ? 1 : (primo >= nv ? nv - 1 : primo);
            const PuntoR a = v[k - 1], b = v[k];
            const double dx = b.x - a.x;
            const double y = dx > 0.0 ? a.y + (x - a.x) * pendenze[k] : a.y;
            int j = k;
            while (j + 1 < nv && mm[j + 1] == mx) ++j;
            ws.QuotePrima[i] = y;
            ws.QuoteDopo[i] = j == k ? y : v[j].y;
        }
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        double y = 0.0;
        PuntoR dopo;
        const int k = PuntoVerticiAscissa(d.Profilo.Vertici(), mm, d.Profilo.NumeroVertici(), ws.Ascisse[i], da, &y,
                                          &dopo, nullptr, nullptr);
        ws.QuotePrima[i] = y;
        ws.QuoteDopo[i] = k == 2 ? dopo.y : y;
    }
}

void SvuotaSpinte(SpazioStrisce& ws) { ws.Spinte = SpinteAcquaEstremi(); }

const RecordTerreno* TerreniSuperficie(const CerchioCritico& rec, const DatiStrisce& d) {
    if (rec.caso != 0 && rec.caso != 1) return nullptr;
    const std::vector<RecordTerreno>& t = d.Terreni[rec.caso][rec.sisma != 0 ? 1 : 0];
    return t.data();
}

// The gabion benches inside the slices.
void PesoGradoniStrisce(const CerchioCritico& rec, const DatiStrisce& d, cStriscia* strisce, int n) {
    if (rec.numeroInterventi == 0) return;
    for (const cIntervento* i : d.Interventi) {
        if (i->Tipo != TIPO_GRADONE || !TraEstremi(rec, *i)) continue;
        const double x0 = i->Sagoma.PuntoMinimo().x;
        const double x1 = i->Sagoma.PuntoMassimo().x;
        for (int k = 0; k < n; ++k) {
            cStriscia& s = strisce[k];
            const double xl = s.SpigoloInferioreSinistro().x;
            const double xr = s.SpigoloInferioreDestro().x;
            if ((xl >= x0 && xl <= x1) || (xr >= x0 && xr <= x1)) s.PesoInterventi += PesoInStriscia(i, xl, xr);
        }
    }
}

// The water thrust on one end face from its upper and lower corners.
void SpintaFaccia(PuntoR alto, PuntoR basso, double& spinta, PuntoR& punto) {
    double h = alto.y - basso.y;
    if (std::fabs(h) <= 0.1) return;
    double l = -1000.0;
    if (!Pendio.QuotaFalda(FALDA_FREATICA, alto.x, &l)) {
        spinta = 0.0;
        punto = PuntoR();
        return;
    }
    double s = 0.0;
    if (alto.y < l) {
        s = std::max((l - alto.y) * PESO_ACQUA, 0.0);
    } else {
        h = l - basso.y;
    }
    const double r = std::max((l - basso.y) * PESO_ACQUA, 0.0);
    const double y = std::fabs(s + r) > 0.01 ? basso.y + (2.0 * s + r) / (3.0 * (s + r)) * h : basso.y;
    punto = PuntoR(alto.x, y);
    spinta = std::max((s + r) / 2.0 * h, 0.0);
}

// The slicing proper, shared by the circle, the spiral and the generic
// surface.
int Affetta(CerchioCritico& rec, SpazioStrisce& ws, const DatiStrisce& d) {
    const bool generica = rec.TipoGenerica();
    ws.NumeroStrisce = 0;
    ws.TroppeStrisce = 0;
    ws.SenzaResistenza = 0;
    SvuotaSpinte(ws);
    rec.numeroStrisce = 0;
    if (generica && rec.polilinea.NumeroVertici() < 2) return 0;

    const RecordTerreno* terreni = TerreniSuperficie(rec, d);
    if (!terreni) {
        // A verification case without design soils: no plausible weight can
        // be given; the run lists it once.
        if (ws.SuperficieCasoErrato < 0) ws.SuperficieCasoErrato = rec.indice;
        return 0;
    }
    ws.Contesto.Terreni = terreni;
    ws.Contesto.NumeroTerreni = d.NumeroTerreni;
    ws.Contesto.LatiStrati = d.LatiStrati.empty() ? nullptr : &d.LatiStrati;
    ws.Contesto.Fasce = ws.Contesto.LatiStrati && d.Fasce.NumeroStrati == static_cast<int>(d.LatiStrati.size())
                            ? &d.Fasce
                            : nullptr;
    ws.Contesto.Falda.Imposta(d.Falda);
    ws.Contesto.Piezometrica.Imposta(d.Piezometrica.NumeroVertici() > 0 ? d.Piezometrica : d.Falda);
    ws.Contesto.ErroreArea = 0;
    ws.Contesto.QualcheRoccia = d.QualcheRoccia;
    ws.Contesto.TuttiRoccia = d.TuttiRoccia;

    const int nb = AscisseStrisce(rec, ws, d, generica ? &rec.polilinea : nullptr);
    if (nb < 2) return 0;
    const int n = nb - 1;
    ws.RiservaStrisce(n);
    QuoteProfilo(ws, d);
    if (rec.tipo == 0) {
        // A circle: its lower crossing of each vertical, as QuotaCerchio.
        for (int i = 0; i < nb; ++i)
            if (!QuotaCerchio(rec.centro, rec.raggio, ws.Ascisse[static_cast<size_t>(i)],
                              ws.QuoteBase[static_cast<size_t>(i)]))
                return 0;
    } else {
        for (int i = 0; i < nb; ++i) {
            int valida = 1;
            ws.QuoteBase[static_cast<size_t>(i)] = QuotaSuperficie(rec, ws.Ascisse[static_cast<size_t>(i)], &valida);
            if (!valida) return 0;
        }
    }
    rec.area = 0.0;
    rec.peso = 0.0;

    const bool rigidi = !d.StratiRigidi.empty();
    const bool adatta = rigidi && (generica || rec.attraversaStratoRigido == 1);
    const double tolleranza = generica ? 0.05 : 0.01;
    bool fallita = false, vuote = false;
    double sommaC = 0.0, sommaPhi = 0.0;
    // Three passes over the slices: their polygons, their bases, their
    // weights. Each slice's base is a short chain of divisions and roots
    // independent of the others': in a pass of its own the processor
    // overlaps the slices' chains.
    PuntoR is, id;
    int fatte = 0, costruite = 0;
    for (int i = 0; i < n; ++i) {
        const size_t a = static_cast<size_t>(i), b = a + 1;
        const double xa = ws.Ascisse[a], xb = ws.Ascisse[b];
        const PuntoR ss(xa, ws.QuoteDopo[a]);
        const PuntoR sd(xb, ws.QuotePrima[b]);
        is = i == 0 ? PuntoR(xa, ws.QuoteBase[a]) : id;
        id = PuntoR(xb, ws.QuoteBase[b]);
        if (adatta && AdattaStratiRigidi(d, ss, is, id, sd) && !generica && (d.Metodo == 0 || d.Metodo == 1)) {
            fallita = true;
            break;
        }
        cStriscia& s = ws.Strisce[i];
        // Every slice built is given its base and its weight below, or is
        // not part of the surface.
        // The two corners of each side share its abscissa.
        if (s.RiusaECostruisci(&rec, &ws.Contesto, xa, ss.y, is.y, xb, id.y, sd.y, !ws.SoloFattore) < 3 || is.y - ss.y > tolleranza ||
            id.y - sd.y > tolleranza) {
            s.LiberaSpigoli();
            fallita = true;
            break;
        }
        costruite = i + 1;
    }
    cStriscia::CalcolaBasi(ws.Strisce, costruite, !ws.SenzaInclinazioni);
    for (int i = 0; i < costruite; ++i) {
        cStriscia& s = ws.Strisce[i];
        const double area = s.CalcolaPeso(rec.indice, i);
        if (generica && area < 0.0) {
            const int m = d.Metodo;
            if (m >= 0 && m < CerchioCritico::NumeroMetodi) rec.stato[m] = 101;
            ws.Contesto.ErroreArea = 1;
            // This slice and the ones built after it are not part of the
            // surface.
            for (int k = i; k < costruite; ++k) ws.Strisce[k].LiberaSpigoli();
            fallita = true;
            break;
        }
        if (std::fabs(area) < 0.00001) vuote = true;
        rec.area += area;
        rec.peso += s.Peso;
        if (d.Carichi) {
            // A slice clear of every load's span gets none: the sums of the
            // loads, all nought, added as they would be.
            const cStriscia::Spigoli* c = s.SpigoliFissati();
            if (c && (c->sd.x < d.CarichiDa || c->ss.x > d.CarichiA))
                s.ForzaEsterna += PuntoR();
            else
                s.CalcolaCarichi();
        }
        // The corners stay fixed: the polygon no longer changes, and every
        // corner query of the solvers reads them instead of the vertices.
        sommaC += s.Coesione * s.LunghezzaBase;
        sommaPhi += s.Attrito * s.LunghezzaBase;
        fatte = i + 1;
    }
    if (ws.Contesto.ErroreArea) ws.ErroriArea = 1;
    ws.NumeroStrisce = fatte;
    rec.numeroStrisce = fatte;
    if (fallita) return 0;

    if (generica && vuote) {
        // Leading slices without area go; the surface starts at the first
        // slice that has one.
        int k = 0;
        while (k < fatte && std::fabs(ws.Strisce[k].cPoligono::Area()) < 0.00001) {
            rec.area -= ws.Strisce[k].cPoligono::Area();
            rec.peso -= ws.Strisce[k].Peso;
            ++k;
        }
        if (k > 0) {
            std::rotate(ws.Strisce, ws.Strisce + k, ws.Strisce + fatte);
            fatte -= k;
            ws.NumeroStrisce = rec.numeroStrisce = fatte;
            if (fatte > 0) rec.estremoIniziale = ws.Strisce[0].SpigoloSuperioreSinistro();
        }
    }
    // A surface whose every slice was empty has nothing to analyse.
    if (ws.NumeroStrisce == 0) return 0;
    if (d.Acqua) ws.Spinte = CalcolaSpinteAcquaEstremi(ws.Strisce, ws.NumeroStrisce);
    if (std::fabs(sommaC) < 0.001 && std::fabs(sommaPhi) < 0.001) {
        ws.SenzaResistenza = 1;
        return 0;
    }
    PesoGradoniStrisce(rec, d, ws.Strisce, ws.NumeroStrisce);
    // The slices were built without a seismic force: without an action they
    // keep none.
    const PuntoR k = CoefficientiSismiciSuperficie(rec);
    if (k.x != 0.0 || k.y != 0.0) ForzeSismicheStrisce(rec, ws.Strisce, ws.NumeroStrisce);
    return 1;
}

// The run's description and the workspace of the program's layer.
std::unique_ptr<DatiStrisce> datiCorsa;

SpazioStrisce& SpazioProgramma() {
    static SpazioStrisce ws;
    ws.Proprietario = false;  // its slice array is StrisceCorrenti, freed by LiberaStrisce
    return ws;
}

int IndiceInRisultati(const CerchioCritico& rec) {
    const int i = SuperficiAnalizzate.Indice(rec);
    return i < SuperficiAnalizzate.Numero() ? i : -1;
}

// Slices the record into the program's workspace and publishes its slices
// as the current ones.
int CreaStrisceProgramma(CerchioCritico& rec) {
    SpazioStrisce& ws = SpazioProgramma();
    // The array is StrisceCorrenti: when that was freed (LiberaStrisce) or
    // replaced, the workspace no longer has it.
    if (StrisceCorrenti != ws.Strisce) {
        LiberaStrisce();
        ws.Strisce = nullptr;
        ws.Capacita = 0;
    }
    std::unique_ptr<DatiStrisce> temporanei;
    const DatiStrisce* d = datiCorsa.get();
    if (!d) {
        temporanei = std::make_unique<DatiStrisce>();
        temporanei->Prepara();
        d = temporanei.get();
    }
    // The slicing may give the record a status (a slice that cannot be
    // weighed).
    int32_t prima[NUMERO_METODI];
    std::copy_n(rec.stato, NUMERO_METODI, prima);
    const int r = CreaStrisce(rec, ws, *d);
    StatoCambiato(rec, prima);
    StrisceCorrenti = ws.Strisce;
    NumeroStrisceCorrenti = ws.NumeroStrisce;
    SuperficieStrisce = IndiceInRisultati(rec);
    ++TagliStrisce;
    SpintaAcquaValle = ws.Spinte.Valle;
    PuntoSpintaValle = ws.Spinte.PuntoValle;
    SpintaAcquaMonte = ws.Spinte.Monte;
    PuntoSpintaMonte = ws.Spinte.PuntoMonte;
    if (temporanei) {
        // The slices outlive the temporary description: later weighing reads
        // the global state.
        for (int i = 0; i < ws.NumeroStrisce; ++i) ws.Strisce[i].Contesto = nullptr;
        RiportaErroriStrisce(ws);
    } else if (ws.ErroriArea) {
        ErroriAnalisi = 1;
        ws.ErroriArea = 0;
    }
    return r;
}

}  // namespace

// ---------------------------------------------------------------------------
// Prepared description and workspace

void DatiStrisce::Prepara() {
    if (ProfiloLavoro.NumeroVertici() > 0) {
        Profilo = ProfiloLavoro;
    } else if (Pendio.NumeroSuperfici > 0 && Pendio.Superfici) {
        Profilo = Pendio.Superfici[0].Polilinea;
        Profilo.EliminaAllineati(1e-10);
        if (Pendio.NumeroInterventi > 0) Pendio.AggiungiPiediInterventi(Profilo);
    } else {
        Profilo.Svuota();
    }
    MillimetriProfilo.resize(static_cast<size_t>(Profilo.NumeroVertici()));
    for (int i = 0; i < Profilo.NumeroVertici(); ++i)
        MillimetriProfilo[static_cast<size_t>(i)] = ArrotondaInt(Profilo.Vertice(i).x, 1000.0);
    PendenzeProfilo.assign(static_cast<size_t>(Profilo.NumeroVertici()), 0.0);
    for (int i = 1; i < Profilo.NumeroVertici(); ++i) {
        const PuntoR a = Profilo.Vertice(i - 1), b = Profilo.Vertice(i);
        if (b.x - a.x > 0.0) PendenzeProfilo[static_cast<size_t>(i)] = (b.y - a.y) / (b.x - a.x);
    }
    Acqua = PresenzaFalda ? 1 : 0;
    Falda = Pendio.Falde[FALDA_FREATICA];
    Piezometrica = Pendio.Falde[FALDA_PIEZOMETRICA];
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    StrisceANumero = o.StrisceANumero;
    NumeroStrisce = o.NumeroStrisce;
    LarghezzaStrisce = o.LarghezzaStrisce;
    Metodo = o.MetodoCorrente;
    Carichi = Pendio.NumeroCarichi > 0 && Pendio.Carichi &&
              (o.CarichiConcentratiAttivi || o.CarichiDistribuitiAttivi);
    CarichiDa = std::numeric_limits<double>::infinity();
    CarichiA = -CarichiDa;
    for (int i = 0; Carichi && i < Pendio.NumeroCarichi; ++i)
        for (const double x : {Pendio.Carichi[i].XInizio, Pendio.Carichi[i].XFine}) {
            // An end that is not a number meets no slice.
            if (x < CarichiDa) CarichiDa = x;
            if (x > CarichiA) CarichiA = x;
        }
    NumeroStrati = Pendio.Strati ? Pendio.NumeroStrati : 0;
    StratiMisti = NumeroStrati > 0 && Pendio.StratiMisti() != 0;
    QualcheRoccia = Pendio.StratiRoccia(0);
    TuttiRoccia = Pendio.StratiRoccia(1);

    PuntiModello.clear();
    for (int k = 4; k < Pendio.Punti.count; ++k) {
        if (Pendio.NumeroSuperfici > 0 && Pendio.Superfici && Pendio.Superfici[0].IndicePunto(k) >= 0) continue;
        PuntiModello.push_back(*Pendio.Punti.Punto(k));
    }
    PreparaLatiStrati(LatiStrati);
    Fasce.Prepara(LatiStrati);
    LatiMateriali.clear();
    for (const std::vector<LatoStrato>& lati : LatiStrati)
        for (const LatoStrato& lato : lati) {
            const SegmentoR s(lato.a, lato.b);
            bool doppio = false;
            for (const SegmentoR& t : LatiMateriali)
                doppio = doppio || (t.Inizio.Coincide(s.Inizio) && t.Fine.Coincide(s.Fine));
            if (!doppio) LatiMateriali.push_back(s);
        }
    StratiRigidi.clear();
    for (int i = 0; i < NumeroStrati; ++i)
        if (Pendio.Strati[i].Rigido()) StratiRigidi.push_back(i);
    LatiRocciaTerreno.clear();
    if (StratiMisti)
        for (int k = 1; k < Pendio.NumeroSuperfici; ++k) {
            const cSuperficie& s = Pendio.Superfici[k];
            for (int i = 0; i + 1 < s.Polilinea.NumeroVertici(); ++i)
                if (s.LatoRocciaTerreno(i)) LatiRocciaTerreno.emplace_back(s.Polilinea.Vertice(i), s.Polilinea.Vertice(i + 1));
        }
    Interventi.clear();
    for (int i = 0; Pendio.Interventi && i < Pendio.NumeroInterventi; ++i)
        if (Pendio.Interventi[i] && Pendio.Interventi[i]->Attivo) Interventi.push_back(Pendio.Interventi[i]);
    std::stable_sort(Interventi.begin(), Interventi.end(),
                     [](const cIntervento* a, const cIntervento* b) { return a->Posizione.x < b->Posizione.x; });

    NumeroTerreni = ::Terreni ? ContatoriLavoro.NumeroTerreni : 0;
    for (int caso = 0; caso < 2; ++caso)
        for (int sisma = 0; sisma < 2; ++sisma) {
            std::vector<RecordTerreno>& t = Terreni[caso][sisma];
            t.resize(static_cast<size_t>(NumeroTerreni));
            for (int i = 0; i < NumeroTerreni; ++i) ParametriTerreno(t[static_cast<size_t>(i)], i, caso, &sisma);
        }
}

SpazioStrisce::~SpazioStrisce() {
    if (Proprietario) delete[] Strisce;
}

void SpazioStrisce::RiservaStrisce(int n) {
    if (n <= Capacita) return;
    const int nuova = std::max(n, Capacita * 2);
    // The program's workspace shares its array with StrisceCorrenti: the
    // caller publishes the new one.
    if (!Proprietario && StrisceCorrenti == Strisce) {
        StrisceCorrenti = nullptr;
        NumeroStrisceCorrenti = 0;
    }
    delete[] Strisce;
    Strisce = new cStriscia[static_cast<size_t>(nuova)];
    Capacita = nuova;
}

void PreparaStrisce() {
    datiCorsa = std::make_unique<DatiStrisce>();
    datiCorsa->Prepara();
}

void RilasciaStrisce() {
    RiportaErroriStrisce(SpazioProgramma());
    // The current slices outlive the run.
    SpazioStrisce& ws = SpazioProgramma();
    if (StrisceCorrenti == ws.Strisce)
        for (int i = 0; i < ws.NumeroStrisce; ++i) ws.Strisce[i].Contesto = nullptr;
    datiCorsa.reset();
}

const DatiStrisce* DatiStrisceCorrenti() { return datiCorsa.get(); }

void RiportaErroriStrisce(SpazioStrisce& ws) {
    if (ws.ErroriArea) ErroriAnalisi = 1;
    if (ws.SuperficieCasoErrato >= 0) SegnalaCasoSconosciuto(ws.SuperficieCasoErrato);
    ws.ErroriArea = 0;
    ws.SuperficieCasoErrato = -1;
}

// ---------------------------------------------------------------------------
// Slicing

int CreaStrisce(CerchioCritico& rec, SpazioStrisce& ws, const DatiStrisce& d) { return Affetta(rec, ws, d); }

int CreaStrisce(CerchioCritico& rec) {
    if (rec.TipoGenerica()) return CreaStrisceGenerica(rec);
    return CreaStrisceProgramma(rec);
}

int CreaStrisceGenerica(CerchioCritico& rec) { return CreaStrisceProgramma(rec); }

int CreaStrisce(int indice) {
    if (!SuperficiAnalizzate || indice < 0 || indice >= IntestazioneRisultati.NumeroSuperfici) return 0;
    return CreaStrisce(SuperficiAnalizzate[indice]);
}

namespace {

// Where the surface crosses a side of a stratum strictly between its ends:
// a slice boundary there, as at the strata's vertices, so that no slice base
// spans two materials and the factor settles as the slices get thinner. A
// circle: the lower arc's intersections with each side; a generic surface:
// the crossings of its (cut) polyline's segments with each side (a segment
// running along a side crosses it nowhere: its slices lie on the side).
void IncrociStrati(const CerchioCritico& rec, SpazioStrisce& ws, const DatiStrisce& d, double x0, double x1,
                   const cPolilinea* polilinea) {
    if (rec.TipoCerchio()) {
        for (const SegmentoR& lato : d.LatiMateriali) {
            const PuntoR a = lato.Inizio, b = lato.Fine;
            if (b.x <= x0 || a.x >= x1) continue;
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double fx = a.x - rec.centro.x, fy = a.y - rec.centro.y;
            const double A = dx * dx + dy * dy, B = 2.0 * (fx * dx + fy * dy);
            const double C = fx * fx + fy * fy - rec.raggio * rec.raggio;
            const double disc = B * B - 4.0 * A * C;
            if (!(disc > 0.0)) continue;
            const double r = std::sqrt(disc);
            for (const double t : {(-B - r) / (2.0 * A), (-B + r) / (2.0 * A)}) {
                if (t < 0.0 || t > 1.0) continue;
                const double x = a.x + t * dx, y = a.y + t * dy;
                if (y <= rec.centro.y && x > x0 && x < x1) Aggiungi(ws, x);
            }
        }
        return;
    }
    if (!rec.TipoGenerica() || !polilinea) return;
    const PuntoR* v = polilinea->Vertici();
    const int n = polilinea->NumeroVertici();
    for (const SegmentoR& lato : d.LatiMateriali) {
        const PuntoR a = lato.Inizio, b = lato.Fine;
        if (b.x <= x0 || a.x >= x1) continue;
        const PuntoR u = b - a;
        for (int k = 0; k + 1 < n; ++k) {
            const PuntoR p = v[k], q = v[k + 1];
            if (std::max(p.x, q.x) <= a.x || std::min(p.x, q.x) >= b.x) continue;
            // p + s (q - p) = a + t u with s and t in [0, 1].
            const PuntoR w = q - p, ap = p - a;
            const double det = u.ProdottoVettoriale(w);
            if (std::fabs(det) <= 1e-12 * u.Modulo() * w.Modulo()) continue;
            const double t = ap.ProdottoVettoriale(w) / det;
            const double s = ap.ProdottoVettoriale(u) / det;
            if (t < 0.0 || t > 1.0 || s < 0.0 || s > 1.0) continue;
            const double x = p.x + s * w.x;
            if (x > x0 && x < x1) Aggiungi(ws, x);
        }
    }
}

}  // namespace

int AscisseStrisce(CerchioCritico& rec, SpazioStrisce& ws, const DatiStrisce& d, const cPolilinea* l) {
    ws.NumeroAscisse = 0;
    ws.TroppeStrisce = 0;
    rec.attraversaStratoRigido = 0;
    Aggiungi(ws, rec.estremoIniziale.x);
    if (l) TagliaPolilineaProfilo(rec, ws, d, *l);
    const double x0 = rec.estremoIniziale.x;
    const double x1 = rec.estremoFinale.x;
    const double w = LarghezzaStrisce(rec, d);

    // Every model point inside the span (the vertices of the strata): a
    // stratum edge then runs straight across each slice.
    for (const PuntoR& p : d.PuntiModello)
        if (p.x > x0 && p.x < x1) Aggiungi(ws, p.x);
    // Vertices of the working profile and the interventions standing on it.
    for (int i = 0; i < d.Profilo.NumeroVertici(); ++i) {
        const double x = d.Profilo.Vertice(i).x;
        if (x > x0 && x < x1) Aggiungi(ws, x);
    }
    if (rec.numeroInterventi != 0)
        for (const cIntervento* i : d.Interventi)
            if (TraEstremi(rec, *i) && i->Tipo != TIPO_TIRANTE && i->Tipo != TIPO_TERRA_ARMATA && i->AltezzaScavo == 0.0)
                Aggiungi(ws, i->Posizione.x);
    Aggiungi(ws, x1);
    // Every vertex of the water lines inside the span: the water chord of
    // each slice then follows the line.
    if (d.Acqua)
        for (const cPolilinea* f : {&d.Falda, &d.Piezometrica})
            for (int i = 0; i < f->NumeroVertici(); ++i) {
                const double x = f->Vertice(i).x;
                if (x >= x0 && x <= x1) Aggiungi(ws, x);
            }
    // Rigid strata: their vertices near the surface, and where a circle
    // crosses them.
    for (int k : d.StratiRigidi) {
        const cPoligono& g = Pendio.Strati[k].Poligono;
        for (int i = 0; i < g.NumeroVertici(); ++i) {
            const PuntoR p = *g.Vertice(i);
            if (p.x >= x0 && p.x <= x1 && VicinoSuperficie(rec, p)) Aggiungi(ws, p.x);
        }
        if (!rec.TipoCerchio()) continue;
        int m = 0;
        PuntoR* punti = Cerchio(rec.centro, rec.raggio).IntersezioniPoligono(g, m);
        if (m >= 2) {
            for (int j = 0; j < m; ++j)
                if (punti[j].x > x0 && punti[j].x < x1) Aggiungi(ws, punti[j].x);
            rec.attraversaStratoRigido = 1;
        }
        LiberaPuntatore(punti);
    }

    IncrociStrati(rec, ws, d, x0, x1, l ? &ws.Taglio : &rec.polilinea);

    double* v = ws.Ascisse.data();
    std::sort(v, v + ws.NumeroAscisse);
    int n = UnisciAscisse(v, ws.NumeroAscisse, 0.001);
    // One boundary more than the slices; beyond the cap the surface is not
    // sliced at all.
    const int infittiti = ValoriInfittiti(v, n, w, MASSIMO_STRISCE + 1);
    if (n > MASSIMO_STRISCE + 1 || infittiti > MASSIMO_STRISCE + 1 || !std::isfinite(x0) || !std::isfinite(x1)) {
        ws.TroppeStrisce = 1;
        ws.NumeroAscisse = 0;
        return 0;
    }
    if (infittiti > static_cast<int>(ws.Ascisse.size())) {
        ws.Ascisse.resize(static_cast<size_t>(infittiti) * 2);
        v = ws.Ascisse.data();
    }
    n = InfittisciValori(v, w, n);
    ws.NumeroAscisse = n;

    // Where the surface crosses a side between a rock and a soil stratum,
    // within the surface's ends.
    if (d.StratiMisti && !d.LatiRocciaTerreno.empty()) {
        for (const SegmentoR& lato : d.LatiRocciaTerreno) {
            if (rec.TipoGenerica()) {
                const cPolilinea& s = l ? ws.Taglio : rec.polilinea;
                PuntoR x;
                for (int i = 0; i + 1 < s.NumeroVertici(); ++i)
                    if (SegmentoR(s.Vertice(i), s.Vertice(i + 1)).Interseca(lato, &x) == 3 && x.x > x0 &&
                        x.x < x1)
                        Aggiungi(ws, x.x);
            } else {
                int m = 0;
                PuntoR* punti = Cerchio(rec.centro, rec.raggio).IntersezioniSegmento(lato, m);
                for (int j = 0; j < m; ++j)
                    if (punti[j].x > x0 && punti[j].x < x1) Aggiungi(ws, punti[j].x);
                LiberaPuntatore(punti);
            }
        }
        v = ws.Ascisse.data();
        std::sort(v, v + ws.NumeroAscisse);
        ws.NumeroAscisse = UnisciAscisse(v, ws.NumeroAscisse, 0.001);
    }
    return ws.NumeroAscisse;
}

bool AdattaStratiRigidi(const DatiStrisce& d, PuntoR ss, PuntoR& is, PuntoR& id, PuntoR sd) {
    bool spostato = false;
    for (int k : d.StratiRigidi) {
        const cStrato& s = Pendio.Strati[k];
        if (!(ss.x < s.EstremoMassimo.x && sd.x > s.EstremoMinimo.x)) continue;
        if (!(std::min(is.y, id.y) < s.EstremoMassimo.y && std::max(is.y, id.y) >= s.EstremoMinimo.y)) continue;
        auto adatta = [&](PuntoR alto, PuntoR& basso) {
            if (Quadrato((alto - basso).Modulo()) <= 0.0001) return;
            PuntoR primo, ultimo;
            if (s.Poligono.IntersezioniRetta(alto, basso, &primo, &ultimo) < 2) return;
            if (ArrotondaInt(ultimo.y - basso.y, 1e6) <= 0 && primo.y > basso.y) {
                basso.y = primo.y;
                spostato = true;
            }
        };
        adatta(ss, is);
        adatta(sd, id);
    }
    return spostato;
}

// ---------------------------------------------------------------------------
// Ordinates and widths

bool QuotaCerchio(PuntoR centro, double raggio, double x, double& y) {
    const double dx = x - centro.x;
    // Discriminant of y^2 - 2 yc y + (yc^2 + dx^2 - R^2) = 0, over 4.
    double delta = raggio * raggio - dx * dx;
    if (std::fabs(4.0 * delta) < 1e-6) delta = 0.0;
    if (delta < 0.0) {
        y = 1e20;
        return false;
    }
    y = centro.y - std::sqrt(delta);
    return true;
}

double QuotaSpirale(const CerchioCritico& rec, double x) {
    const PuntoR c = rec.centro;
    double a = AngoloPolare(c, rec.estremoIniziale) - std::numbers::pi / 100.0;
    double b = AngoloPolare(c, rec.estremoFinale) + std::numbers::pi / 100.0;
    double t = (a + b) / 2.0;
    for (int k = 0; k < 200; ++k) {
        t = (a + b) / 2.0;
        const double xt = std::pow(rec.raggio, t) * std::cos(t) + c.x;
        if (std::fabs(xt - x) < 0.001) break;
        if (xt > x)
            b = t;
        else
            a = t;
    }
    return std::pow(rec.raggio, t) * std::sin(t) + c.y;
}

double QuotaSuperficie(const CerchioCritico& rec, double x, int* valida) {
    if (valida) *valida = 1;
    switch (rec.tipo) {
    case 0: {
        double y = 0.0;
        if (!QuotaCerchio(rec.centro, rec.raggio, x, y) && valida) *valida = 0;
        return y;
    }
    case 3:
        return QuotaSpirale(rec, x);
    case 1:
        return QuotaGenerica(rec.polilinea, x);
    default:
        return 0.0;
    }
}

double LarghezzaStrisce(const CerchioCritico& rec, const DatiStrisce& d) {
    const double campata = rec.estremoFinale.x - rec.estremoIniziale.x;
    // A width of 0, negative or not finite asks for countless slices: the
    // cap of the slicing refuses the surface.
    const double q = d.LarghezzaStrisce > 0.0 ? campata / d.LarghezzaStrisce : HUGE_VAL;
    int k = d.StrisceANumero ? d.NumeroStrisce
                             : static_cast<int>(std::isfinite(q) ? std::clamp(std::round(q), 1.0, 1e9) : 1e9);
    if (k < 1) k = 1;
    return campata / k;
}

double LarghezzaStrisce(const CerchioCritico& rec) {
    DatiStrisce d;
    d.StrisceANumero = OpzioniAnalisi.StrisceANumero;
    d.NumeroStrisce = OpzioniAnalisi.NumeroStrisce;
    d.LarghezzaStrisce = OpzioniAnalisi.LarghezzaStrisce;
    return LarghezzaStrisce(rec, d);
}

// ---------------------------------------------------------------------------
// Geometry of an analysed surface

cPolilinea PolilineaSuperficie(CerchioCritico& rec) {
    if (rec.TipoGenerica()) return rec.polilinea;
    const DatiStrisce* corsa = datiCorsa.get();
    DatiStrisce temporanei;
    if (!corsa) {
        temporanei.Prepara();
        corsa = &temporanei;
    }
    SpazioStrisce ws;
    cPolilinea l;
    PolilineaSuperficie(rec, ws, *corsa, l);
    return l;
}

void PolilineaSuperficie(CerchioCritico& rec, SpazioStrisce& ws, const DatiStrisce& d, cPolilinea& l) {
    l.Svuota();
    if (rec.TipoGenerica()) {
        l = rec.polilinea;
        return;
    }
    const int n = AscisseStrisce(rec, ws, d);
    const bool rigidi = !d.StratiRigidi.empty();
    PuntoR precedente;
    for (int i = 0; i < n; ++i) {
        const double x = ws.Ascisse[static_cast<size_t>(i)];
        PuntoR p(x, QuotaSuperficie(rec, x));
        if (rigidi && i > 0) {
            PuntoR is = precedente;
            AdattaStratiRigidi(d, precedente + PuntoR(0.0, 100.0), is, p, p + PuntoR(0.0, 100.0));
        }
        precedente = p;
        l.AggiungiSeNuovo(p);
    }
    l.AggiungiSeNuovo(rec.estremoFinale);
}

cPolilinea PolilineaBasiStrisce(const CerchioCritico& rec, int estremi) {
    cPolilinea l;
    if (!StrisceCorrenti || NumeroStrisceCorrenti <= 0) return l;
    auto aggiungi = [&l](PuntoR p) {
        if (l.NumeroVertici() == 0 || !p.Coincide(l.UltimoVertice())) l.Aggiungi(p);
    };
    if (estremi) aggiungi(rec.estremoIniziale);
    for (int i = 0; i < NumeroStrisceCorrenti; ++i) aggiungi(StrisceCorrenti[i].SpigoloInferioreSinistro());
    aggiungi(StrisceCorrenti[NumeroStrisceCorrenti - 1].SpigoloInferioreDestro());
    if (estremi) aggiungi(rec.estremoFinale);
    return l;
}

int StrisciaInPunto(const CerchioCritico& rec, PuntoR p) {
    if (p.x < rec.estremoIniziale.x || p.x > rec.estremoFinale.x) return -1;
    for (int i = 0; StrisceCorrenti && i < NumeroStrisceCorrenti; ++i)
        if (StrisceCorrenti[i].PuntoInterno(p, 1)) return i;
    return -1;
}

cIntervento** InterventiSuperficie(CerchioCritico& rec) {
    std::vector<cIntervento*> trovati;
    for (int i = 0; Pendio.Interventi && i < Pendio.NumeroInterventi; ++i)
        if (Pendio.Interventi[i] && TraEstremi(rec, *Pendio.Interventi[i])) trovati.push_back(Pendio.Interventi[i]);
    std::stable_sort(trovati.begin(), trovati.end(),
                     [](const cIntervento* a, const cIntervento* b) { return a->Posizione.x < b->Posizione.x; });
    rec.numeroInterventi = static_cast<int32_t>(trovati.size());
    if (trovati.empty()) return nullptr;
    cIntervento** r = new cIntervento*[trovati.size()];
    std::copy(trovati.begin(), trovati.end(), r);
    return r;
}

LPointR PuntiInterventiSuperficie(CerchioCritico& rec, int estremi) {
    LPointR punti;
    if (estremi) punti.Aggiungi(rec.estremoIniziale);
    std::unique_ptr<cIntervento*[]> interventi(InterventiSuperficie(rec));
    for (int i = 0; interventi && i < rec.numeroInterventi; ++i) punti.Aggiungi(interventi[i]->Posizione);
    if (estremi) punti.Aggiungi(rec.estremoFinale);
    punti.Ordina(0);
    return punti;
}

PuntoR* IntersezioniCerchioSuperficie(const CerchioCritico& rec, cPoligono poligono, int* n) {
    int m = 0;
    PuntoR* punti = Cerchio(rec.centro, rec.raggio).IntersezioniPoligono(poligono, m);
    if (n) *n = m;
    return punti;
}

// ---------------------------------------------------------------------------
// Seismic action and water thrusts

PuntoR CoefficientiSismiciSuperficie(const CerchioCritico& rec) {
    const double r = CoefficientiSismici.RapportoVerticaleOrizzontale;
    double kh = 0.0, kv = 0.0;
    if (ContatoriLavoro.Normativa == 0) {
        const double k = OpzioniAnalisi.IntensitaSismicaDM96;
        kh = k * 0.01;
        kv = k * r * 0.01;
    } else {
        const double a = CoefficienteSismicoOrizzontale(CoefficientiSismici, rec.sisma, rec.caso) * 0.01;
        kh = a;
        kv = r * a * rec.versoSismaVerticale;
    }
    const double f = rec.sisma > 0 ? 1.0 : 0.0;
    return PuntoR(kh * f, kv * f);
}

void ForzeSismicheStrisce(const CerchioCritico& rec, cStriscia* strisce, int n) {
    const PuntoR k = CoefficientiSismiciSuperficie(rec);
    for (int i = 0; strisce && i < n; ++i) strisce[i].VettoreForza(k.x, k.y);
}

void ForzeSismicheStrisce(const CerchioCritico& rec) { ForzeSismicheStrisce(rec, StrisceCorrenti, NumeroStrisceCorrenti); }

SpinteAcquaEstremi CalcolaSpinteAcquaEstremi(const cStriscia* strisce, int n) {
    SpinteAcquaEstremi s;
    if (!strisce || n <= 0) return s;
    SpintaFaccia(strisce[0].SpigoloSuperioreSinistro(), strisce[0].SpigoloInferioreSinistro(), s.Valle, s.PuntoValle);
    SpintaFaccia(strisce[n - 1].SpigoloSuperioreDestro(), strisce[n - 1].SpigoloInferioreDestro(), s.Monte,
                 s.PuntoMonte);
    return s;
}

void SpintaAcquaEstremi(int n, const cStriscia* strisce) {
    const SpinteAcquaEstremi s = CalcolaSpinteAcquaEstremi(strisce, n);
    SpintaAcquaValle = s.Valle;
    PuntoSpintaValle = s.PuntoValle;
    SpintaAcquaMonte = s.Monte;
    PuntoSpintaMonte = s.PuntoMonte;
}
