// Earth pressure on the line of a retaining wall, from the soil of the slope
// model: by trial wedges (a scan over the inclination of a plane sliding line
// through each depth, keeping the least wedge force) and layer by layer
// (vertical stress from the strata above each depth times an earth-pressure
// coefficient, with a cohesion term).
//
// Units as the soil records hold them: unit weights in kg/m³ (water 1000),
// friction angles in degrees, cohesions in kg/cm² (times 10^4 to kg/m²);
// lengths in metres, angles inside the computation in radians. A diagram is
// a polygon whose vertices lie at the pressure's distance from a reference
// abscissa, at the depth's ordinate.
#include <cmath>
#include <numbers>

#include "Pl_avanzamento.h"
#include "U_pendio.h"
#include "Ze_angoli.h"
#include "Ze_lingua.h"
#include "Ze_types.h"
#include "Ze_utility.h"

namespace {

constexpr double PI = std::numbers::pi;
constexpr double PASSO = GRADI_RADIANTI;                  // one degree
constexpr double LIMITE_LATO_DESTRO = 1.3962634015954636;  // 80 degrees
constexpr double LIMITE_LATO_SINISTRO = 1.8325957145940461;  // 105 degrees

double Radianti(double gradi) { return gradi * PI / 180.0; }

cPolilinea Segmento(PuntoR a, PuntoR b) {
    cPolilinea l;
    l.Aggiungi(a);
    l.Aggiungi(b);
    return l;
}

// One trial of the critical-wedge search, keeping the least force.
struct RicercaCuneo {
    const cPendio& pendio;
    PuntoR a, b;
    int lato;
    double d0;
    double alfa;
    double minima = 1e20;
    double angolo = 0.0;

    void Prova(double angoloScorrimento) {
        double l = 0.0, phi = 0.0, c = 0.0;
        const double w = pendio.EquilibrioCuneo(a, b, angoloScorrimento, &l, &phi, &c, d0);
        const double psi = lato == 1 ? angoloScorrimento : PI - angoloScorrimento;
        // A wedge whose sliding line runs along no stratum has no strength
        // on it to average: the trial is left out.
        if (!(psi + phi < PI / 2) || !(w > 0.0) || !(l > 0.0)) return;
        const double f = ForzaCuneo(w, 0, 0, phi, c, 0, psi, 0, alfa, 0, l);
        if (f < minima) {
            minima = f;
            angolo = angoloScorrimento;
        }
    }

    // The scan from `inizio` by `passo` (towards increasing angles for side
    // 1, decreasing for side 0) while the angle stays within `fine`; the
    // angle is accumulated by repeated addition. Answers the value at which
    // the scan stopped.
    double Scansione(double inizio, double fine, double passo) {
        double x = inizio;
        if (lato == 1) {
            for (; x <= fine; x += passo) Prova(x);
        } else {
            for (; x >= fine; x -= passo) Prova(x);
        }
        return x;
    }
};

}  // namespace

double CoefficienteSpintaCoulomb(double i, double phi, double delta, double beta) {
    const double theta = PI / 2 - i;
    double u = std::sin(phi + delta) * std::sin(phi + beta) / (std::sin(theta + delta) * std::sin(theta + beta));
    double segno = 1.0;
    if (u < 0) {
        segno = -1.0;
        u = -u;
    }
    const double radice = 1.0 - segno * std::sqrt(u);
    const double denominatore = Quadrato(std::sin(theta)) * std::sin(theta + delta) * radice * radice;
    // A wall or a friction angle that leaves no finite coefficient.
    if (!(denominatore != 0.0) || !std::isfinite(denominatore)) return 0.0;
    return Quadrato(std::sin(theta - phi)) / denominatore;
}

double ForzaCuneo(double W, double H, double Q, double phi, double c, double F1, double psi, double delta,
                  double alpha, double F2, double L) {
    const double theta = psi + phi;
    return ((W + Q) * std::sin(theta) + H * std::cos(theta) + c * L * std::cos(phi) -
            F1 * F2 * std::sin(theta - alpha)) /
           std::cos(theta + delta - alpha);
}

double cPendio::EquilibrioCuneo(PuntoR a, PuntoR b, double angolo, double* lunghezza, double* attrito,
                                double* coesione, double d0) const {
    double l = 0.0, sommaCoesione = 0.0, sommaAttrito = 0.0, w = 0.0;
    auto esito = [&](double peso) {
        if (lunghezza) *lunghezza = l;
        if (attrito) *attrito = peso > 0.0 && l > 0.0 ? Radianti(sommaAttrito) / l : 0.0;
        if (coesione) *coesione = peso > 0.0 && l > 0.0 ? sommaCoesione / l : 0.0;
        return peso;
    };
    if (NumeroSuperfici < 1 || !Superfici) return esito(0.0);

    const PuntoR u(std::cos(angolo), std::sin(angolo));
    const LPointR incroci = Superfici[0].Polilinea.IntersezioniPolilinea(Segmento(b + u * 0.001, b + u * 100.0));
    if (incroci.count == 0) return esito(0.0);
    const bool destra = angolo <= PI / 2;
    const PuntoR t = destra ? incroci.points[0] : *incroci.Ultimo();
    // The sliding line directed so that the wedge lies on its left.
    const SegmentoR s = destra ? SegmentoR(b, t) : SegmentoR(t, b);
    const PuntoR r = a.x <= t.x ? a : t;
    const double larghezza = std::fabs(a.x - t.x);
    const PuntoR tagliaInizio(a.x + 100.0, a.y - d0);
    const PuntoR tagliaFine(a.x - 100.0, a.y - d0);

    for (int i = 0; Strati && i < NumeroStrati; ++i) {
        const cStrato& strato = Strati[i];
        // A stratum without a soil adds neither weight nor strength.
        if (!strato.Terreno) continue;
        cPoligono parte = strato.Poligono.TagliaStriscia(r, r - PuntoR(0.0, 1.0), larghezza);
        if (parte.Vuoto()) continue;
        parte = parte.TagliaConRetta(s.Inizio, s.Fine);
        if (parte.Vuoto()) continue;
        if (d0 > 0) {
            parte = parte.TagliaConRetta(tagliaInizio, tagliaFine);
            if (parte.Vuoto()) continue;
        }
        double li = 0.0;
        for (int j = 0; j < parte.NumeroVertici(); ++j) {
            const SegmentoR lato = parte.Lato(j);
            if (lato.Lunghezza() > 0.0 && s.ContieneSegmentoConcorde(lato)) li += lato.Lunghezza();
        }
        const RecordTerreno& terreno = *strato.Terreno;
        l += li;
        sommaCoesione += li * terreno.Coesione * 1e4;
        sommaAttrito += li * terreno.AngoloAttrito;
        w += std::fabs(parte.Area()) * terreno.PesoVolume;
    }
    return esito(w);
}

double cPendio::SpintaCuneoCritico(PuntoR a, PuntoR b, int lato, double d0) const {
    const double altezza = a.y - b.y;
    // A wall line without height has no wedge behind it.
    if (!(altezza > 0.0)) return 1e20;
    if (d0 > 0 && altezza < d0) return 1e20;
    RicercaCuneo ricerca{*this, a, b, lato == 1 ? 1 : 0, d0, (b.x - a.x) / altezza};

    double fine;
    if (ricerca.lato == 1)
        fine = ricerca.Scansione(0.0, LIMITE_LATO_DESTRO, PASSO);
    else
        fine = ricerca.Scansione(PI, LIMITE_LATO_SINISTRO, PASSO);
    if (ricerca.minima >= 1e20) ricerca.angolo = fine;

    // Refinement around the best angle with a step of 0.01 degree.
    const double migliore = ricerca.angolo;
    if (ricerca.lato == 1)
        ricerca.Scansione(migliore - 2 * PASSO, migliore + 2 * PASSO, PASSO * 0.01);
    else
        ricerca.Scansione(migliore + 2 * PASSO, migliore - 2 * PASSO, PASSO * 0.01);
    return ricerca.minima;
}

cPoligono cPendio::DiagrammaSpintaCunei(PuntoR a, PuntoR b, int lato, double d0, int interrompi) const {
    constexpr int n = 20;
    const double lunghezza = a.Distanza(b);
    // A wall line of no length gives no diagram.
    if (!(lunghezza > 0.0)) return cPoligono();
    const double d = lunghezza / (n - 1);
    const PuntoR u = (b - a) * (1.0 / lunghezza);

    double f[n] = {};
    for (int k = 1; k < n; ++k) {
        AggiornaAvanzamento(k, n - 1, Lingua);
        if (interrompi && !ProseguiLavoro()) return cPoligono();
        f[k] = SpintaCuneoCritico(a, a + u * (k * d), lato, d0);
    }
    for (int k = 1; k < n; ++k)
        if (f[k] > 1e10) f[k] = 0.0;
    if (f[1] < 0) f[0] = f[1] - (f[2] - f[1]);

    double p[n] = {};
    for (int k = 1; k < n; ++k) p[k] = (f[k] - f[k - 1]) / d;
    p[1] = 2 * (f[1] - f[0]) / d - p[0];
    for (int k = 1; k < n; ++k) p[k] = Massimo(p[k], 0.0);
    for (int k = 1; k < n - 1; ++k) p[k] = (p[k] + p[k + 1]) / 2;

    PuntoR vertici[n + 1];
    for (int k = 0; k < n; ++k) vertici[k] = PuntoR(-p[k], a.y + k * d * u.y);
    vertici[n] = PuntoR(0.0, b.y);
    cPoligono diagramma(vertici, n + 1);
    if (diagramma.Area() <= 0.01) return cPoligono();
    return diagramma;
}

double cPendio::InclinazioneTerrapieno(PuntoR p) const {
    if (NumeroSuperfici < 1 || !Superfici) return 1.0;
    const cPolilinea& profilo = Superfici[0].Polilinea;
    const cPoligono gradino = profilo.PoligonoGradino(p);
    if (gradino.NumeroVertici() < 3) return 1.0;
    return -profilo.InclinazioneMedia(*gradino.Vertice(0), *gradino.Vertice(2));
}

int cPendio::InserisciQuotaFalda(LPointR& v, double x) const {
    double yw = -1000.0;
    if (!QuotaFalda(FALDA_FREATICA, x, &yw)) return 10000;
    if (v.count == 0 || !(yw > v.MinimoY(0))) return 10000;
    const PuntoR w(x, yw);
    if (v.Trova(w, 0, 0) >= 0) return 10000;
    int i = 0;
    while (i < v.count && v.points[i].y >= yw) ++i;
    v.Inserisci(i, w);
    return i;
}

cPoligono cPendio::DiagrammaSpintaStrati(PuntoR p, int modo, int terrapieno, PuntoR q) const {
    const double x = p.x;
    const double yb = p.y;
    cPoligono diagramma;
    LPointR v = IntersezioniVerticale(x);
    if (v.count == 0) return diagramma;

    const double h = v.points[0].y - q.y > 0.1 ? v.points[0].y - q.y : 0.0;
    const PuntoR t(x, q.y);
    if (h > 0) {
        v.Aggiungi(t);
        v.Ordina(1);
        v.Inverti();
    }
    const int iw = InserisciQuotaFalda(v, x);
    const double beta = terrapieno ? InclinazioneTerrapieno(p) : 0.0;

    diagramma.AccodaVertice(h > 0 ? t : v.points[0]);
    double sigma = 0.0;
    PuntoR fondo = h > 0 ? t : v.points[0];
    for (int k = 0; k + 1 < v.count; ++k) {
        const PuntoR sopra = v.points[k];
        if (h > 0 && sopra.y > q.y) continue;
        PuntoR sotto = v.points[k + 1];
        const RecordTerreno* terreno = TerrenoInPunto((sopra + sotto) * 0.5);
        bool ultimo = false;
        double spessore = sopra.y - sotto.y;
        if (sotto.y < yb) {
            spessore = sopra.y - yb;
            sotto = p;
            ultimo = true;
        }
        // A layer in no stratum (water standing above the ground, a gap
        // between strata) holds no soil: it adds no stress and no pressure.
        if (terreno) {
            const double gamma = k < iw ? terreno->PesoVolume : terreno->PesoVolumeSaturo - 1000.0;
            const double sigmaFondo = sigma + gamma * spessore;
            const double phi = Radianti(terreno->AngoloAttrito);
            const double c = terreno->Coesione * 1e4;
            double kSpinta = 1.0, coesione = 0.0;
            switch (modo) {
                case 1:
                    kSpinta = CoefficienteSpintaCoulomb(0.0, phi, 0.0, beta);
                    coesione = 2 * c * std::sqrt(kSpinta);
                    break;
                case 2:
                    kSpinta = Quadrato(std::tan(PI / 4 - phi / 2));
                    coesione = -2 * c * std::sqrt(kSpinta);
                    break;
                case 3:
                    kSpinta = 1.0 - std::sin(phi);
                    coesione = -2 * c * std::sqrt(kSpinta);
                    break;
                default:
                    break;
            }
            diagramma.AccodaVertice(PuntoR(x - (kSpinta * sigma + coesione), sopra.y));
            diagramma.AccodaVertice(PuntoR(x - (kSpinta * sigmaFondo + coesione), sotto.y));
            sigma = sigmaFondo;
        }
        fondo = sotto;
        if (ultimo) break;
    }
    diagramma.AccodaVertice(fondo);
    return diagramma;
}
