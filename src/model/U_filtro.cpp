/*
 * Picks the analysed surfaces that meet one condition and records the choice in their selection
 * marks. FiltraSuperfici works in two passes: Scegli first fills a separate vector of marks
 * without changing the stored ones, then the marks are copied into SuperficiAnalizzate while the
 * counts are taken. Scegli reads the current method from OpzioniAnalisi and the intervention from
 * Pendio. For the crossing condition it needs the line of each surface, which comes from the
 * installed routine or, without one, from PolilineaSuperficie.
 */
#include "U_filtro.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "U_cerchiorott.h"
#include "U_contirisultati.h"
#include "U_intervento.h"
#include "U_pendio.h"
#include "U_polilinea.h"
#include "Ze_utility.h"

int (*AnalisiPolilineaBasiStrisce)(cPolilinea& basi, CerchioCritico& superficie) = nullptr;

namespace {

// Safety factor of the surface for method m: column 0 of the method's row.
double CoefficienteMetodo(const CerchioCritico& c, int m) {
    // A missing row gives 1e20, the same value the search for the minimum in Scegli starts from;
    // its strict comparison then keeps such a surface from being reported as the lowest.
    if (!c.fs || !c.fs[m] || c.colonneFS <= 0) return 1e20;
    return c.fs[m][0];
}

// The item of method m at the abscissa x (to the centimetre), or null.
const ImpegnoIntervento* ElementoIntervento(const CerchioCritico& c, int m, double x) {
    if (!c.elementi || !c.elementi[m]) return nullptr;
    for (int k = 0; k < c.numeroElementi; ++k) {
        const ImpegnoIntervento& e = c.elementi[m][k];
        // Differences that round to zero centimetres match: 12.004 against 12.00 gives 0.4 and is
        // accepted, 12.006 gives 0.6 and is not. The first match is returned.
        if (ArrotondaInt(100.0 * (e.ascissa - x)) == 0) return &e;
    }
    return nullptr;
}

}  // namespace

// The record's mark counts only while the filter is switched on, so switching it off shows the
// surface again without touching the record.
bool NascostaDalFiltro(const CerchioCritico& c) { return FiltroSuperficiAnalizzate.FiltroAttivo && c.nascostoFiltro != 0; }

bool FuoriCondizioni(const CerchioCritico& c) { return c.fuoriSelezione != 0 || NascostaDalFiltro(c); }

int PolilineaSuperficie(cPolilinea& linea, const CerchioCritico& c) {
    linea.Svuota();
    if (c.TipoGenerica()) {
        linea = c.polilinea;
        return linea.NumeroVertici() >= 2 ? 1 : 0;
    }
    const PuntoR a = c.estremoIniziale - c.centro;
    const PuntoR b = c.estremoFinale - c.centro;
    const double ra = a.Modulo();
    const double rb = b.Modulo();
    // The logarithms below need radii above zero.
    if (ra <= 0.0 || rb <= 0.0) return 0;
    // From the downhill end the curve turns counter-clockwise (down under the
    // centre and up again) to the uphill end.
    const double ta = std::atan2(a.y, a.x);
    // The difference of the two angles can be negative, and the loop then adds a full turn. From
    // 170 to -20 degrees it is -190, which becomes an arc of 170.
    double arco = std::atan2(b.y, b.x) - ta;
    while (arco <= 0.0) arco += 2.0 * std::numbers::pi;
    // Steps of at most 2 degrees, and at least two of them: an arc of 45 degrees gives 22.5,
    // rounded up to 23.
    const int passi = std::max(2, static_cast<int>(std::ceil(arco / (std::numbers::pi / 90.0))));
    // Interpolating the logarithms makes the radius change by a constant ratio per step: between
    // 10 and 40 the halfway radius is 20.
    const double la = std::log(ra);
    const double lb = std::log(rb);
    // Both ends are added as stored rather than computed, so they carry no rounding; the loop
    // therefore covers only the points between them.
    linea.Aggiungi(c.estremoIniziale);
    for (int i = 1; i < passi; ++i) {
        const double t = static_cast<double>(i) / passi;
        const double angolo = ta + t * arco;
        const double r = std::exp(la + t * (lb - la));
        linea.Aggiungi(c.centro + PuntoR(r * std::cos(angolo), r * std::sin(angolo)));
    }
    linea.Aggiungi(c.estremoFinale);
    return 1;
}

namespace {

// Records looked through between two steps of the work: a few
// milliseconds; fewer where each is sliced again.
constexpr int64_t RECORD_PER_PASSO = 16384;
constexpr int64_t RECORD_AFFETTATI_PER_PASSO = 16;

// The selection of FiltraSuperfici, a mark for each record (1 in it), and
// what the call answers; false when the work is not to go on.
bool Scegli(const OPZ_VIS& o, LavoroLungo* lavoro, std::vector<uint8_t>& scelta, int& esito, int& risultatoIndice) {
    const int n = static_cast<int>(scelta.size());
    const int m = OpzioniAnalisi.MetodoCorrente;
    // Answering true with nothing chosen lets the caller clear the selection; false would mean an
    // interrupted work and leave the old marks.
    if (m < 0 || m >= CerchioCritico::NumeroMetodi) return true;

    // The intervention of conditions 4 and 5.
    cIntervento* intervento = nullptr;
    if (o.Condizione == FILTRO_INTERSECA_INTERVENTO || o.Condizione == FILTRO_SFRUTTA_INTERVENTO) {
        if (o.IndiceIntervento < 0 || o.IndiceIntervento >= Pendio.NumeroInterventi || !Pendio.Interventi)
            return true;
        intervento = Pendio.Interventi[o.IndiceIntervento];
        if (!intervento) return true;
    }

    int mostrate = 0;
    double minimo = 1e20;
    // Condition 5.
    int trovato = 0;
    int tenuta = -1;
    double migliorePercentuale = 0.0;
    double miglioreResistenza = 0.0;
    // With SoloFsMinimo this start value also shuts out surfaces without a safety factor, whose
    // 1e20 lies above it.
    double miglioreFS = 100000.0;

    const int64_t passo = o.Condizione == FILTRO_INTERSECA_INTERVENTO ? RECORD_AFFETTATI_PER_PASSO : RECORD_PER_PASSO;
    for (int i = 0; i < n; ++i) {
        // This search takes the bar up to 0.9; the rest is left for writing the marks.
        if (lavoro && i > 0 && i % passo == 0 && !lavoro->Prosegui(0.9 * i / n)) return false;
        CerchioCritico& c = SuperficiAnalizzate[i];
        // A surface the results filter hides is not in the table the
        // selection is counted in.
        if (c.stato[m] != 1 || NascostaDalFiltro(c)) continue;
        const double fs = CoefficienteMetodo(c, m);

        switch (o.Condizione) {
            case FILTRO_COEFFICIENTE:
            case FILTRO_VOLUME:
            case FILTRO_XVALLE:
            case FILTRO_XMONTE: {
                struct Intervallo {
                    double valore, da, a;
                };
                // The four range conditions differ only in the value and limits picked here, so
                // they share the test and the counting below.
                const Intervallo r = o.Condizione == FILTRO_COEFFICIENTE ? Intervallo{fs, o.FsMin, o.FsMax}
                                     : o.Condizione == FILTRO_VOLUME    ? Intervallo{c.area, o.VolumeMin, o.VolumeMax}
                                     : o.Condizione == FILTRO_XVALLE
                                         ? Intervallo{c.estremoIniziale.x, o.XValleMin, o.XValleMax}
                                         : Intervallo{c.estremoFinale.x, o.XMonteMin, o.XMonteMax};
                if (r.valore < r.da || r.valore > r.a) break;
                scelta[static_cast<size_t>(i)] = 1;
                // mostrate is still the position of this surface among those shown. Shown surfaces
                // with factors 1.4, 1.1 and 1.1 give index 1, as an equal later one does not
                // replace the first.
                if (fs < minimo) {
                    minimo = fs;
                    risultatoIndice = mostrate;
                }
                ++mostrate;
                break;
            }
            case FILTRO_INTERSECA_INTERVENTO: {
                cPolilinea basi;
                const int fatta = AnalisiPolilineaBasiStrisce ? AnalisiPolilineaBasiStrisce(basi, c)
                                                              : PolilineaSuperficie(basi, c);
                if (!fatta || basi.NumeroVertici() < 2) break;
                const double x = intervento->Posizione.x;
                // A surface whose ends do not span the abscissa of the intervention is dropped
                // before the intersection is computed.
                if (basi.Vertice(0).x > x || basi.UltimoVertice().x < x) break;
                if (!intervento->IntersecaSuperficie(&basi)) break;
                scelta[static_cast<size_t>(i)] = 1;
                ++mostrate;
                break;
            }
            case FILTRO_SFRUTTA_INTERVENTO: {
                const ImpegnoIntervento* e = ElementoIntervento(c, m, intervento->Posizione.x);
                if (!e) break;
                // Set before the contest, so the answer is 1 even when no surface wins it.
                trovato = 1;
                bool vince = false;
                double resistenza = e->forza;
                // Each comparison accepts equality, so a later surface wins a tie. In the default
                // case the score is the product, and miglioreResistenza then holds products as
                // well: 50 and 100 give 5000.
                switch (o.CriterioIntervento) {
                    case 0: vince = e->utilizzo >= migliorePercentuale; break;
                    case 1: vince = e->forza >= miglioreResistenza; break;
                    default:
                        resistenza = e->utilizzo * e->forza;
                        vince = resistenza >= miglioreResistenza;
                        break;
                }
                // Both tests are against the surface kept so far, so record order matters: after a
                // score of 40 with factor 1.2, a score of 60 with 1.3 is refused and 50 with 1.1
                // is taken.
                if (vince && o.SoloFsMinimo) vince = fs <= miglioreFS;
                if (!vince) break;
                // The previous winner is unmarked first, which keeps at most one mark in the
                // vector.
                if (tenuta >= 0) scelta[static_cast<size_t>(tenuta)] = 0;
                scelta[static_cast<size_t>(i)] = 1;
                tenuta = i;
                migliorePercentuale = e->utilizzo;
                miglioreResistenza = resistenza;
                miglioreFS = fs;
                break;
            }
            default: break;
        }
    }
    esito = o.Condizione == FILTRO_SFRUTTA_INTERVENTO ? trovato : mostrate;
    return true;
}

}  // namespace

int FiltraSuperfici(int* indice, const OPZ_VIS& o, LavoroLungo* lavoro) {
    int indiceLocale = -1;
    int& risultatoIndice = indice ? *indice : indiceLocale;
    risultatoIndice = -1;
    const int n = SuperficiAnalizzate.Numero();
    // The new selection, written into the records once it is whole.
    std::vector<uint8_t> scelta(static_cast<size_t>(n), 0);
    int esito = 0;
    // Scegli may already have written a position when it is stopped, hence the reset to -1.
    if (!Scegli(o, lavoro, scelta, esito, risultatoIndice)) {
        risultatoIndice = -1;
        return -1;
    }
    // The marks change now, whatever the stop; the counts kept with the
    // results are made as they change.
    if (lavoro) lavoro->Inarrestabile();
    PassataConti conti;
    for (int64_t inizio = 0; inizio < n; inizio += RECORD_PER_PASSO) {
        const int64_t fine = std::min<int64_t>(n, inizio + RECORD_PER_PASSO);
        for (int64_t i = inizio; i < fine; ++i) {
            CerchioCritico& c = SuperficiAnalizzate[i];
            c.fuoriSelezione = scelta[static_cast<size_t>(i)] ? 0 : 1;
            // Must follow the change of the mark, so that the counts see the new selection.
            conti.conti.Vedi(c);
        }
        // With 20000 records the first block ends at 16384 and the bar stands at about 0.98.
        if (lavoro && !lavoro->Prosegui(0.9 + 0.1 * static_cast<double>(fine) / n)) {
            // What the events let run rearranged the table.
            ContiNonValidi();
            risultatoIndice = -1;
            return -1;
        }
    }
    // Reached only after every record has been seen, so partial counts are not kept.
    conti.Tieni();
    return esito;
}
