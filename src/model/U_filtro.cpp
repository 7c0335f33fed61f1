#include "U_filtro.h"

#include <cmath>
#include <numbers>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "U_cerchiorott.h"
#include "U_intervento.h"
#include "U_pendio.h"
#include "U_polilinea.h"
#include "Ze_lingua.h"
#include "Ze_utility.h"

int (*AnalisiPolilineaBasiStrisce)(cPolilinea& basi, CerchioCritico& superficie) = nullptr;

namespace {

// Safety factor of the surface for method m: column 0 of the method's row.
double CoefficienteMetodo(const CerchioCritico& c, int m) {
    if (!c.fs || !c.fs[m] || c.colonneFS <= 0) return 1e20;
    return c.fs[m][0];
}

// The item of method m at the abscissa x (to the centimetre), or null.
const ImpegnoIntervento* ElementoIntervento(const CerchioCritico& c, int m, double x) {
    if (!c.elementi || !c.elementi[m]) return nullptr;
    for (int k = 0; k < c.numeroElementi; ++k) {
        const ImpegnoIntervento& e = c.elementi[m][k];
        if (ArrotondaInt(100.0 * (e.ascissa - x)) == 0) return &e;
    }
    return nullptr;
}

}  // namespace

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
    if (ra <= 0.0 || rb <= 0.0) return 0;
    // From the downhill end the curve turns counter-clockwise (down under the
    // centre and up again) to the uphill end.
    const double ta = std::atan2(a.y, a.x);
    double arco = std::atan2(b.y, b.x) - ta;
    while (arco <= 0.0) arco += 2.0 * std::numbers::pi;
    const int passi = std::max(2, static_cast<int>(std::ceil(arco / (std::numbers::pi / 90.0))));
    const double la = std::log(ra);
    const double lb = std::log(rb);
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

int FiltraSuperfici(int* indice, const OPZ_VIS& o) {
    int indiceLocale = -1;
    int& risultatoIndice = indice ? *indice : indiceLocale;
    risultatoIndice = -1;

    const int n = SuperficiAnalizzate.Numero();
    MostraAvanzamento(n, 0);
    for (int i = 0; i < n; ++i) SuperficiAnalizzate[i].fuoriSelezione = 1;

    const int m = OpzioniAnalisi.MetodoCorrente;
    if (m < 0 || m >= CerchioCritico::NumeroMetodi) return 0;

    // The intervention of conditions 4 and 5.
    cIntervento* intervento = nullptr;
    if (o.Condizione == FILTRO_INTERSECA_INTERVENTO || o.Condizione == FILTRO_SFRUTTA_INTERVENTO) {
        if (o.IndiceIntervento < 0 || o.IndiceIntervento >= Pendio.NumeroInterventi || !Pendio.Interventi)
            return 0;
        intervento = Pendio.Interventi[o.IndiceIntervento];
        if (!intervento) return 0;
    }

    int mostrate = 0;
    double minimo = 1e20;
    // Condition 5.
    int trovato = 0;
    int tenuta = -1;
    double migliorePercentuale = 0.0;
    double miglioreResistenza = 0.0;
    double miglioreFS = 100000.0;

    for (int i = 0; i < n; ++i) {
        AggiornaAvanzamento(i, 0, Lingua);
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
                const Intervallo r = o.Condizione == FILTRO_COEFFICIENTE ? Intervallo{fs, o.FsMin, o.FsMax}
                                     : o.Condizione == FILTRO_VOLUME    ? Intervallo{c.area, o.VolumeMin, o.VolumeMax}
                                     : o.Condizione == FILTRO_XVALLE
                                         ? Intervallo{c.estremoIniziale.x, o.XValleMin, o.XValleMax}
                                         : Intervallo{c.estremoFinale.x, o.XMonteMin, o.XMonteMax};
                if (r.valore < r.da || r.valore > r.a) break;
                c.fuoriSelezione = 0;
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
                if (basi.Vertice(0).x > x || basi.UltimoVertice().x < x) break;
                if (!intervento->IntersecaSuperficie(&basi)) break;
                c.fuoriSelezione = 0;
                ++mostrate;
                break;
            }
            case FILTRO_SFRUTTA_INTERVENTO: {
                const ImpegnoIntervento* e = ElementoIntervento(c, m, intervento->Posizione.x);
                if (!e) break;
                trovato = 1;
                bool vince = false;
                double resistenza = e->forza;
                switch (o.CriterioIntervento) {
                    case 0: vince = e->utilizzo >= migliorePercentuale; break;
                    case 1: vince = e->forza >= miglioreResistenza; break;
                    default:
                        resistenza = e->utilizzo * e->forza;
                        vince = resistenza >= miglioreResistenza;
                        break;
                }
                if (vince && o.SoloFsMinimo) vince = fs <= miglioreFS;
                if (!vince) break;
                if (tenuta >= 0) SuperficiAnalizzate[tenuta].fuoriSelezione = 1;
                c.fuoriSelezione = 0;
                tenuta = i;
                migliorePercentuale = e->utilizzo;
                miglioreResistenza = resistenza;
                miglioreFS = fs;
                break;
            }
            default: break;
        }
    }
    return o.Condizione == FILTRO_SFRUTTA_INTERVENTO ? trovato : mostrate;
}
