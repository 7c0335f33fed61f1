#include "U_ricercaautomatica.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>

#include "Analisi.h"
#include "Dati.h"
#include "Pl_avanzamento.h"
#include "U_coefficienti.h"
#include "U_generazione.h"
#include "U_pendio.h"
#include "U_striscia.h"
#include "U_superficirottura.h"
#include "U_trasformasuperfici.h"
#include "Ze_lingua.h"

namespace {

constexpr double NON_VALIDO = 1e30;
// The shallowest inner vertex (m below the ground) and the shortest chord.
constexpr double PROFONDITA_MINIMA = 0.005;
constexpr double CORDA_MINIMA = 0.5;
// A passage point within this of the ground (or above it) is an end.
constexpr double TOLLERANZA_TERRENO = 0.001;
// A free vertex this close to a fixed one gives way to it.
constexpr double DISTANZA_VERTICI = 0.01;
// Candidates refused before evaluation, at most, per allowed evaluation:
// keeps a search in a corner of invalid shapes from running for ever.
constexpr int SCARTI_PER_VALUTAZIONE = 20;

// The ground profile as the search reads it.
class Terreno {
public:
    explicit Terreno(const cPolilinea& p) : profilo(p) {
        const int n = p.NumeroVertici();
        mm.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) mm[static_cast<size_t>(i)] = static_cast<int>(std::lround(p.Vertice(i).x * 1000.0));
        xMin = n > 0 ? p.Vertice(0).x : 0.0;
        xMax = n > 0 ? p.Vertice(n - 1).x : 0.0;
    }
    // The ground ordinate at x; the lower one on a vertical step.
    double Quota(double x) const {
        int da = 0;
        double y = 0.0;
        PuntoR secondo;
        const int k = PuntoVerticiAscissa(profilo.Vertici(), mm.data(), profilo.NumeroVertici(), x, da, &y, &secondo,
                                          nullptr, nullptr);
        return k == 2 ? std::min(y, secondo.y) : y;
    }
    const cPolilinea& profilo;
    std::vector<int> mm;
    double xMin = 0.0, xMax = 0.0;
};

// The ordinate of a polyline at x (its first point there).
double QuotaPolilinea(const cPolilinea& l, double x) {
    int da = 0;
    double y = 0.0;
    PuntoVerticiAscissa(l.Vertici(), nullptr, l.NumeroVertici(), x, da, &y, nullptr, nullptr, nullptr);
    return y;
}

// The shape of the searched surfaces: what is fixed (ends, inner vertices
// through the passage points) and how the parameters make a polyline.
// Parameters: the free downstream end abscissa, the free upstream one, then
// the depth below the ground of each free inner vertex.
class Forma {
public:
    bool valleFissa = false, monteFissa = false;
    double xValle = 0.0, xMonte = 0.0;  // the fixed ends
    std::vector<PuntoR> ancore;         // fixed inner vertices, by abscissa
    int interni = 4;                    // free inner vertices
    double xMin = 0.0, xMax = 0.0;      // where the ends may lie

    int Dimensione() const { return (valleFissa ? 0 : 1) + (monteFissa ? 0 : 1) + interni; }

    // The polyline of the parameters into l; false when they leave the
    // bounds (an end outside its limits, a chord too short, an inner vertex
    // not below the ground, a fixed vertex outside the ends).
    bool Costruisci(const double* p, const Terreno& t, cPolilinea& l) const {
        int k = 0;
        const double xa = valleFissa ? xValle : p[k++];
        const double xb = monteFissa ? xMonte : p[k++];
        if (!(xa >= xMin - 1e-9) || !(xb <= xMax + 1e-9) || !(xb - xa >= CORDA_MINIMA)) return false;
        for (PuntoR a : ancore)
            if (a.x <= xa + DISTANZA_VERTICI || a.x >= xb - DISTANZA_VERTICI) return false;
        l.nVertici = 0;  // the block is kept for the next candidate
        l.Aggiungi(PuntoR(xa, t.Quota(xa)));
        size_t j = 0;
        const double passo = (xb - xa) / (interni + 1);
        for (int i = 1; i <= interni; ++i) {
            const double x = xa + i * passo, h = p[k + i - 1];
            if (!(h >= PROFONDITA_MINIMA)) return false;
            bool occupato = false;
            for (; j < ancore.size() && ancore[j].x <= x + DISTANZA_VERTICI; ++j) {
                occupato = occupato || ancore[j].x >= x - DISTANZA_VERTICI;
                l.Aggiungi(ancore[j]);
            }
            if (!occupato) l.Aggiungi(PuntoR(x, t.Quota(x) - h));
        }
        for (; j < ancore.size(); ++j) l.Aggiungi(ancore[j]);
        l.Aggiungi(PuntoR(xb, t.Quota(xb)));
        return Concava(l);
    }

    // Kinematic admissibility: the surface may only turn upward from the
    // toe to the crest (the slope of each side not below that of the one
    // before), so that the mass slides on it as one body. Shapes with a
    // downward kink give the limit-equilibrium methods spurious low factors
    // (bases steeper than the mobilised strength can follow: the m-alpha
    // trouble noted by Whitman & Bailey 1967) that a search would chase.
    // The polyline is replaced in place by its lower convex hull, which lies
    // below it (so under the ground wherever it was) and keeps both ends; a
    // fixed vertex the hull leaves out refuses the candidate.
    bool Concava(cPolilinea& l) const {
        PuntoR* v = l.Vertici();
        int n = 0;
        for (int i = 0; i < l.NumeroVertici(); ++i) {
            while (n >= 2 && (v[n - 1].x - v[n - 2].x) * (v[i].y - v[n - 1].y) -
                                     (v[n - 1].y - v[n - 2].y) * (v[i].x - v[n - 1].x) < 0.0)
                --n;
            v[n++] = v[i];
        }
        l.nVertici = n;
        for (PuntoR a : ancore) {
            bool presente = false;
            for (int i = 1; i + 1 < n && !presente; ++i) presente = v[i].x == a.x && v[i].y == a.y;
            if (!presente) return false;
        }
        return true;
    }

    // The parameters of the shape nearest to a surface: its ends (moved
    // inside the bounds) and its depths at the free abscissae.
    void Parametri(const cPolilinea& s, const Terreno& t, double* p) const {
        int k = 0;
        double xa = valleFissa ? xValle : std::clamp(s.Vertice(0).x, xMin, xMax);
        double xb = monteFissa ? xMonte : std::clamp(s.UltimoVertice().x, xMin, xMax);
        if (xb - xa < CORDA_MINIMA) {
            if (!monteFissa) xb = std::min(xMax, xa + CORDA_MINIMA);
            if (!valleFissa && xb - xa < CORDA_MINIMA) xa = std::max(xMin, xb - CORDA_MINIMA);
        }
        if (!valleFissa) p[k++] = xa;
        if (!monteFissa) p[k++] = xb;
        const double passo = (xb - xa) / (interni + 1);
        const double x0 = s.Vertice(0).x, x1 = s.UltimoVertice().x;

        // The surface is lowered onto the fixed vertices by a correction
        // linear between them and nil at the ends, so that the shape bends
        // smoothly through them.
        auto abbassamento = [&](double x) {
            double xp = xa, cp = 0.0;
            for (PuntoR a : ancore) {
                const double c = QuotaPolilinea(s, std::clamp(a.x, x0, x1)) - a.y;
                if (x <= a.x) return a.x > xp ? cp + (c - cp) * (x - xp) / (a.x - xp) : c;
                xp = a.x;
                cp = c;
            }
            return xb > xp ? cp * (xb - x) / (xb - xp) : 0.0;
        };
        for (int i = 1; i <= interni; ++i) {
            const double x = xa + i * passo;
            // Beyond the surface's own span: the ordinate of its nearest end.
            const double h = t.Quota(x) - QuotaPolilinea(s, std::clamp(x, x0, x1)) + abbassamento(x);
            p[k + i - 1] = std::max(h, 4.0 * PROFONDITA_MINIMA);
        }
    }
};

// The passage points into the shape: a point on the ground (or above it)
// fixes an end, the downstream one when it lies left of the middle of the
// start surfaces; a point below the ground is a fixed inner vertex.
void FissaPassaggi(const ImpostazioniRicerca& imp, const Terreno& t, double mezzo, Forma& f) {
    for (PuntoR p : imp.passaggi) {
        const double x = std::clamp(p.x, t.xMin, t.xMax);
        const double yg = t.Quota(x);
        if (p.y >= yg - TOLLERANZA_TERRENO) {
            if (x < mezzo) {
                if (!f.valleFissa || x < f.xValle) f.xValle = x;
                f.valleFissa = true;
            } else {
                if (!f.monteFissa || x > f.xMonte) f.xMonte = x;
                f.monteFissa = true;
            }
        } else {
            f.ancore.push_back(PuntoR(x, p.y));
        }
    }
    std::sort(f.ancore.begin(), f.ancore.end(), [](PuntoR a, PuntoR b) { return a.x < b.x; });
}

// A start when the user drew none: through the passage points, with free
// ends as far out as the deepest point is deep, bent below the chord.
cPolilinea PartenzaDaPassaggi(const Forma& f, const Terreno& t) {
    double xa = f.valleFissa ? f.xValle : 1e20, xb = f.monteFissa ? f.xMonte : -1e20;
    double profondita = 0.0;
    for (PuntoR a : f.ancore) profondita = std::max(profondita, t.Quota(a.x) - a.y);
    const double largo = std::max(2.0 * profondita, 0.25 * (t.xMax - t.xMin));
    if (!f.valleFissa) {
        const double riferimento = !f.ancore.empty() ? f.ancore.front().x : (f.monteFissa ? f.xMonte : 0.5 * (t.xMin + t.xMax));
        xa = std::max(f.xMin, riferimento - largo);
    }
    if (!f.monteFissa) {
        const double riferimento = !f.ancore.empty() ? f.ancore.back().x : (f.valleFissa ? f.xValle : 0.5 * (t.xMin + t.xMax));
        xb = std::min(f.xMax, riferimento + largo);
    }
    cPolilinea l;
    const PuntoR a(xa, t.Quota(xa)), b(xb, t.Quota(xb));
    const double corda = std::hypot(b.x - a.x, b.y - a.y);
    const int n = 8;
    l.Aggiungi(a);
    size_t j = 0;
    for (int i = 1; i < n; ++i) {
        const double s = static_cast<double>(i) / n, x = a.x + s * (b.x - a.x);
        for (; j < f.ancore.size() && f.ancore[j].x <= x; ++j) l.Aggiungi(f.ancore[j]);
        const double y = std::min(a.y + s * (b.y - a.y) - 0.8 * corda * s * (1.0 - s), t.Quota(x) - 0.1);
        l.Aggiungi(PuntoR(x, y));
    }
    for (; j < f.ancore.size(); ++j) l.Aggiungi(f.ancore[j]);
    l.Aggiungi(b);
    return l;
}

// One search: the objective behind the budget, the bookkeeping of the best
// surface, the two minimisers.
class Ricerca {
public:
    Ricerca(const ImpostazioniRicerca& imp, const Terreno& t, const ObiettivoRicerca& f, EsitoRicerca& e)
        : imp_(imp), terreno_(t), obiettivo_(f), esito_(e),
          massimo_(std::clamp(imp.massimoValutazioni, 1, MASSIMO_VALUTAZIONI_RICERCA)), caso_(imp.seme) {}

    bool Finita() const {
        return esito_.interrotta || esito_.valutazioni >= massimo_ || esito_.scartate >= SCARTI_PER_VALUTAZIONE * massimo_;
    }
    double Rimanenti() const { return massimo_ - esito_.valutazioni; }
    int Massimo() const { return massimo_; }

    // A surface as it stands: evaluated when valid.
    double ValutaPolilinea(const cPolilinea& l) {
        if (Finita()) return NON_VALIDO;
        if (!DentroLimiti(l) || !SuperficieGenericaValida(l)) {
            ++esito_.scartate;
            return NON_VALIDO;
        }
        return Valuta(l);
    }

    // The surface of the parameters.
    double ValutaParametri(const Forma& f, const double* p) {
        if (Finita()) return NON_VALIDO;
        if (!f.Costruisci(p, terreno_, lavoro_) || !SuperficieGenericaValida(lavoro_)) {
            ++esito_.scartate;
            return NON_VALIDO;
        }
        return Valuta(lavoro_);
    }

    // Alternating-variable search (Celestino & Duncan 1981): each parameter
    // in turn is moved by its step both ways; a move that improves is
    // repeated while it improves; a sweep without improvement halves every
    // step, down to the tolerance. One more direction moves every inner
    // depth at once: a single vertex raised out of a flat stretch falls off
    // the admissible (concave) shape and changes nothing, the stretch as a
    // whole can rise.
    void Coordinate(const Forma& f, std::vector<double>& p, double& fp, std::vector<double>& passi) {
        const size_t d = p.size(), primo = d - static_cast<size_t>(f.interni);
        const size_t direzioni = f.interni > 1 ? d + 1 : d;
        q_.resize(d);
        auto sposta = [&](size_t k, double verso) {
            if (k < d) q_[k] += verso * passi[k];
            else
                for (size_t j = primo; j < d; ++j) q_[j] += verso * passi[j];
        };
        while (!Finita()) {
            bool migliorato = false;
            for (size_t k = 0; k < direzioni && !Finita(); ++k) {
                for (double verso : {1.0, -1.0}) {
                    std::copy(p.begin(), p.end(), q_.begin());
                    sposta(k, verso);
                    double fq = ValutaParametri(f, q_.data());
                    if (!(fq < fp)) continue;
                    while (fq < fp) {
                        std::copy(q_.begin(), q_.end(), p.begin());
                        fp = fq;
                        sposta(k, verso);
                        fq = Finita() ? NON_VALIDO : ValutaParametri(f, q_.data());
                    }
                    migliorato = true;
                    break;
                }
            }
            if (migliorato) continue;
            double piuGrande = 0.0;
            for (double& s : passi) piuGrande = std::max(piuGrande, s *= 0.5);
            if (piuGrande < imp_.tolleranza) break;
        }
    }

    // The downhill simplex (Nelder & Mead 1965) from p with the given edge
    // lengths, with the usual coefficients (reflection 1, expansion 2,
    // contraction and shrink 1/2); ends when the simplex is smaller than the
    // tolerance or its values agree to 1e-6.
    void Simplesso(const Forma& f, std::vector<double>& p, double& fp, const std::vector<double>& lati) {
        const size_t d = p.size();
        if (d == 0) return;
        v_.assign((d + 1) * d, 0.0);
        fv_.assign(d + 1, NON_VALIDO);
        c_.resize(d);
        r_.resize(d);
        e_.resize(d);
        std::copy(p.begin(), p.end(), v_.begin());
        fv_[0] = fp;
        for (size_t i = 1; i <= d; ++i) {
            double* x = &v_[i * d];
            std::copy(p.begin(), p.end(), x);
            x[i - 1] += lati[i - 1];
            fv_[i] = ValutaParametri(f, x);
            if (fv_[i] >= NON_VALIDO) {  // the other side may be valid
                x[i - 1] -= 2.0 * lati[i - 1];
                fv_[i] = ValutaParametri(f, x);
            }
        }
        while (!Finita()) {
            size_t migliore = 0, peggiore = 0, secondo = 0;
            for (size_t i = 1; i <= d; ++i) {
                if (fv_[i] < fv_[migliore]) migliore = i;
                if (fv_[i] > fv_[peggiore]) peggiore = i;
            }
            secondo = migliore;
            for (size_t i = 0; i <= d; ++i)
                if (i != peggiore && fv_[i] > fv_[secondo]) secondo = i;
            double dimensione = 0.0;
            for (size_t i = 0; i <= d; ++i)
                for (size_t k = 0; k < d; ++k)
                    dimensione = std::max(dimensione, std::fabs(v_[i * d + k] - v_[migliore * d + k]));
            if (dimensione < imp_.tolleranza) break;
            if (fv_[peggiore] < NON_VALIDO && fv_[peggiore] - fv_[migliore] < 1e-6 * (1.0 + std::fabs(fv_[migliore])))
                break;
            std::fill(c_.begin(), c_.end(), 0.0);
            for (size_t i = 0; i <= d; ++i)
                if (i != peggiore)
                    for (size_t k = 0; k < d; ++k) c_[k] += v_[i * d + k] / d;
            double* w = &v_[peggiore * d];
            for (size_t k = 0; k < d; ++k) r_[k] = c_[k] + (c_[k] - w[k]);
            const double fr = ValutaParametri(f, r_.data());
            if (fr < fv_[migliore]) {
                for (size_t k = 0; k < d; ++k) e_[k] = c_[k] + 2.0 * (c_[k] - w[k]);
                const double fe = ValutaParametri(f, e_.data());
                if (fe < fr) Sostituisci(peggiore, e_, fe);
                else Sostituisci(peggiore, r_, fr);
                continue;
            }
            if (fr < fv_[secondo]) {
                Sostituisci(peggiore, r_, fr);
                continue;
            }
            // Contraction: outside when the reflected point beats the worst.
            const bool fuori = fr < fv_[peggiore];
            for (size_t k = 0; k < d; ++k) e_[k] = c_[k] + (fuori ? 0.5 : -0.5) * (c_[k] - w[k]);
            const double fc = ValutaParametri(f, e_.data());
            if (fc < std::min(fr, fv_[peggiore])) {
                Sostituisci(peggiore, e_, fc);
                continue;
            }
            // Shrink toward the best vertex.
            for (size_t i = 0; i <= d && !Finita(); ++i) {
                if (i == migliore) continue;
                for (size_t k = 0; k < d; ++k) v_[i * d + k] = v_[migliore * d + k] + 0.5 * (v_[i * d + k] - v_[migliore * d + k]);
                fv_[i] = ValutaParametri(f, &v_[i * d]);
            }
        }
        size_t migliore = 0;
        for (size_t i = 1; i <= d; ++i)
            if (fv_[i] < fv_[migliore]) migliore = i;
        if (fv_[migliore] < fp) {
            std::copy(v_.begin() + static_cast<std::ptrdiff_t>(migliore * d),
                      v_.begin() + static_cast<std::ptrdiff_t>((migliore + 1) * d), p.begin());
            fp = fv_[migliore];
        }
    }

    // A random sign for the edges of a restarted simplex.
    double Verso() { return (caso_() & 1u) ? 1.0 : -1.0; }

private:
    bool DentroLimiti(const cPolilinea& l) const {
        if (l.NumeroVertici() < 2) return false;
        if (imp_.limiteValle && l.Vertice(0).x < imp_.xValleMinima - 1e-9) return false;
        if (imp_.limiteMonte && l.UltimoVertice().x > imp_.xMonteMassima + 1e-9) return false;
        return true;
    }

    double Valuta(const cPolilinea& l) {
        ++esito_.valutazioni;
        const ValutazioneRicerca v = obiettivo_(l);
        if (v.interrompi) esito_.interrotta = true;
        if (!v.candidato || !std::isfinite(v.valore)) return NON_VALIDO;
        if (!esito_.trovata || v.valore < esito_.valore) {
            esito_.trovata = true;
            esito_.valore = v.valore;
            esito_.fs = v.fs;
            esito_.migliore = l;
        }
        return v.valore;
    }

    void Sostituisci(size_t i, const std::vector<double>& x, double fx) {
        std::copy(x.begin(), x.end(), v_.begin() + static_cast<std::ptrdiff_t>(i * x.size()));
        fv_[i] = fx;
    }

    const ImpostazioniRicerca& imp_;
    const Terreno& terreno_;
    const ObiettivoRicerca& obiettivo_;
    EsitoRicerca& esito_;
    const int massimo_;
    std::minstd_rand caso_;
    cPolilinea lavoro_;
    std::vector<double> q_, v_, fv_, c_, r_, e_;
};

// The steps of a shape's parameters: a tenth of the span for the ends, a
// twentieth for the depths.
std::vector<double> PassiIniziali(const Forma& f, const std::vector<double>& p) {
    double xa = f.valleFissa ? f.xValle : p[0];
    double xb = f.monteFissa ? f.xMonte : p[f.valleFissa ? 0 : 1];
    const double campata = std::max(xb - xa, CORDA_MINIMA);
    std::vector<double> passi(p.size(), 0.05 * campata);
    const int estremi = (f.valleFissa ? 0 : 1) + (f.monteFissa ? 0 : 1);
    for (int k = 0; k < estremi; ++k) passi[static_cast<size_t>(k)] = 0.1 * campata;
    return passi;
}

}  // namespace

// ---------------------------------------------------------------------------
// The search.

EsitoRicerca CercaSuperficieCritica(const std::vector<cPolilinea>& partenze, const ImpostazioniRicerca& imp,
                                    const ObiettivoRicerca& obiettivo) {
    EsitoRicerca esito;
    if (imp.profilo.NumeroVertici() < 2) return esito;
    const Terreno terreno(imp.profilo);
    Ricerca ricerca(imp, terreno, obiettivo, esito);

    Forma forma;
    forma.xMin = terreno.xMin;
    forma.xMax = terreno.xMax;
    if (imp.limiteValle) forma.xMin = std::max(forma.xMin, imp.xValleMinima);
    if (imp.limiteMonte) forma.xMax = std::min(forma.xMax, imp.xMonteMassima);
    double mezzo = 0.0;
    int usate = 0;
    for (const cPolilinea& l : partenze) {
        if (l.NumeroVertici() < 2) continue;
        mezzo += 0.5 * (l.Vertice(0).x + l.UltimoVertice().x);
        ++usate;
    }
    mezzo = usate > 0 ? mezzo / usate : 0.5 * (forma.xMin + forma.xMax);
    FissaPassaggi(imp, terreno, mezzo, forma);

    // The starts as they stand.
    for (const cPolilinea& l : partenze)
        if (l.NumeroVertici() >= 2) ricerca.ValutaPolilinea(l);

    std::vector<cPolilinea> inizi;
    for (const cPolilinea& l : partenze)
        if (l.NumeroVertici() >= 2) inizi.push_back(l);
    if (inizi.empty()) inizi.push_back(PartenzaDaPassaggi(forma, terreno));

    std::vector<double> p, q;
    // One stage: the shape with n inner vertices from the surface s (or
    // from the best of the starts), the alternating-variable search, then
    // the simplex with restarts round the best point, each smaller, while
    // they still improve. The stage's best surface goes to *fine.
    auto stadio = [&](int n, const cPolilinea* s, double scala, cPolilinea* fine) {
        forma.interni = std::max(1, n);
        p.assign(static_cast<size_t>(forma.Dimensione()), 0.0);
        q.assign(p.size(), 0.0);
        double fp = NON_VALIDO;
        if (s) {
            forma.Parametri(*s, terreno, p.data());
            fp = ricerca.ValutaParametri(forma, p.data());
        } else {
            for (const cPolilinea& l : inizi) {
                forma.Parametri(l, terreno, q.data());
                const double fq = ricerca.ValutaParametri(forma, q.data());
                if (fq < fp || fp >= NON_VALIDO) {
                    fp = std::min(fp, fq);
                    p = q;
                }
            }
        }
        if (fp >= NON_VALIDO && esito.trovata) {
            // Only a start as it stands could be computed: begin from it.
            forma.Parametri(esito.migliore, terreno, p.data());
            fp = ricerca.ValutaParametri(forma, p.data());
        }
        if (fp >= NON_VALIDO) return false;
        std::vector<double> passi = PassiIniziali(forma, p);
        for (double& x : passi) x *= scala;
        ricerca.Coordinate(forma, p, fp, passi);
        std::vector<double> lati = PassiIniziali(forma, p);
        for (double& x : lati) x *= 0.2 * scala;
        for (int ripresa = 0; ripresa < 6 && !ricerca.Finita(); ++ripresa) {
            const double prima = fp;
            for (double& x : lati) x = std::fabs(x) * ricerca.Verso();
            ricerca.Simplesso(forma, p, fp, lati);
            for (double& x : lati) x *= 0.5;
            if (ripresa > 0 && prima - fp < 1e-5 * (1.0 + std::fabs(fp))) break;
        }
        if (fine && forma.Costruisci(p.data(), terreno, *fine)) return true;
        return fine == nullptr;
    };

    // Rounds from the starts, each with its coarse shape refined into the
    // fine one: different coarse shapes settle in different valleys of a
    // layered slope. Then the finest shape from the best surface of all.
    cPolilinea grezza, raffinata;
    for (int n : imp.verticiGrossolani) {
        if (ricerca.Finita()) break;
        if (stadio(n, nullptr, 1.0, &grezza) && !ricerca.Finita()) stadio(imp.vertici, &grezza, 0.25, nullptr);
    }
    if (!ricerca.Finita() && esito.trovata && imp.verticiFinali > 0) {
        raffinata = esito.migliore;
        stadio(imp.verticiFinali, &raffinata, 0.1, nullptr);
    }
    return esito;
}

// ---------------------------------------------------------------------------
// The criteria.

double ForzaMotriceStrisce(const cStriscia* strisce, int n) {
    double d = 0.0;
    for (int i = 0; i < n; ++i) {
        const cStriscia& z = strisce[i];
        const double v = z.Peso + z.PesoInterventi + z.ForzaEsterna.y - z.ForzaSismica.y;
        const double h = z.ForzaSismica.x - z.ForzaEsterna.x;
        d += v * std::sin(z.InclinazioneBase) + h * std::cos(z.InclinazioneBase);
    }
    return d;
}

double SquilibrioSuperficie(double fs, double forzaMotrice, double fattoreRichiesto) {
    const double fr = fattoreRichiesto > 0.0 ? fattoreRichiesto : 1.0;
    return forzaMotrice * (1.0 - fs / fr);
}

double ValoreCriterio(int criterio, double fs, double fattoreRichiesto, double forzaMotrice) {
    const double fr = fattoreRichiesto > 0.0 ? fattoreRichiesto : 1.0;
    if (criterio == CRITERIO_SQUILIBRIO_MASSIMO) return -SquilibrioSuperficie(fs, forzaMotrice, fr);
    return fs / fr;
}

// ---------------------------------------------------------------------------
// The objective on a workspace of its own.

ValutatoreSuperfici::ValutatoreSuperfici(int metodo, int criterio) : Metodo(metodo), Criterio(criterio) {
    Dati.Prepara();
    Record.tipo = 1;
    Record.modoGenerazione = MODO_GENERICA;
    Record.colonneFS = 1;
    Record.AllocaRisultati();
}

ValutazioneRicerca ValutatoreSuperfici::Valuta(const cPolilinea& l) {
    ValutazioneRicerca v;
    Record.polilinea = l;
    Record.estremoIniziale = l.Vertice(0);
    Record.estremoFinale = l.UltimoVertice();
    for (int& s : Record.stato) s = 0;
    if (!CreaStrisce(Record, Spazio, Dati)) {
        v.stato = 105;
        return v;
    }
    const double limite = CondizioniEsclusione.EscludiCoefficienteSicurezza ? CondizioniEsclusione.LimiteCoefficienteSicurezza : 0.0;
    EsitoMetodo esito;
    v.stato = CalcolaFSStrisce(Record, Spazio.Strisce, Spazio.NumeroStrisce, Spazio.Spinte, Metodo, 0, limite, Lavoro, &esito);
    if (v.stato != STATO_FS_CALCOLATO && v.stato != STATO_FS_SEGNALATO) return v;
    v.fs = Record.fs[Metodo][0] - (v.stato == STATO_FS_SEGNALATO ? OFFSET_FS_SEGNALATO : 0.0);
    v.candidato = true;
    v.valore = ValoreCriterio(Criterio, v.fs, FattoreRichiesto, ForzaMotriceStrisce(Spazio.Strisce, Spazio.NumeroStrisce));
    return v;
}

// ---------------------------------------------------------------------------
// The project's settings.

ImpostazioniRicerca ImpostazioniRicercaProgetto() {
    ImpostazioniRicerca imp;
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    if (ProfiloLavoro.NumeroVertici() >= 2) imp.profilo = ProfiloLavoro;
    else if (Pendio.NumeroSuperfici > 0 && Pendio.Superfici) imp.profilo = Pendio.Superfici[0].Polilinea;
    if (o.GenericaPassantiP1P2) {
        imp.passaggi.push_back(o.GenericaPuntoP1);
        imp.passaggi.push_back(o.GenericaPuntoP2);
    }
    if (o.GenericaPassantiP) imp.passaggi.push_back(o.GenericaPuntoP);
    const RecordCondizioniEsclusione& c = CondizioniEsclusione;
    imp.limiteValle = c.EscludiXValleMinore != 0;
    imp.xValleMinima = c.LimiteXValleMinore;
    imp.limiteMonte = c.EscludiXMonteMaggiore != 0;
    imp.xMonteMassima = c.LimiteXMonteMaggiore;
    return imp;
}

std::vector<cPolilinea> PartenzeRicercaProgetto() {
    std::vector<cPolilinea> partenze;
    for (int i = 0; i < SuperficiRottura.NumeroPolilinee && SuperficiRottura.Polilinee; ++i)
        partenze.push_back(SuperficiRottura.Superficie(i));
    return partenze;
}

// ---------------------------------------------------------------------------
// The program's entry point.

namespace {

// The copies of a geometry for the design cases, the vertical directions
// and the limit states, with the static copies, as the generation makes
// them: s[0] holds the geometry, s has room for SuperficiDaAnalizzare(1)
// records. The count of records written.
int Replica(AnalisiPendio& analisi, CerchioCritico* s) {
    const int sismica = AnalisiSismica ? 1 : 0;
    const int normativa = ContatoriLavoro.Normativa;
    const int doppia =
        normativa == 2 && sismica && CoefficienteSismicoOrizzontale(CoefficientiSismici, STATO_LIMITE_SLD, 0) != 0.0;
    const int casi = (OpzioniCalcolo.CasoPC ? 1 : 0) + (OpzioniCalcolo.CasoA2M2 ? 1 : 0);
    const int64_t principali = normativa > 0 ? MoltiplicaCasiAnalisi(analisi, s, 1) : 1;
    const int64_t statiche = sismica && OpzioniCalcolo.CalcoloStatico ? (normativa > 0 ? casi : 1) : 0;
    for (int64_t k = 0; k < principali; ++k) {
        s[k].sisma = doppia && k >= principali / 2 ? 2 * sismica : sismica;
        if (normativa == 0) s[k].versoSismaVerticale = s[k].sisma;
    }
    for (int64_t k = 0; k < statiche; ++k) {
        s[principali + k] = s[k];
        s[principali + k].sisma = 0;
        s[principali + k].versoSismaVerticale = 0;
    }
    return static_cast<int>(principali + statiche);
}

// The records from `da` to the surface count through the run's step, each
// followed by the progress and the stop poll (the step may append a
// tension-crack variant, which is evaluated in turn). false on a stop: the
// count then ends with the surface polled last.
bool ValutaFinoAllaFine(AnalisiPendio& analisi, int& da, int massimo) {
    for (; da < IntestazioneRisultati.NumeroSuperfici; ++da) {
        analisi.ValutaSuperficie(da);
        AggiornaAvanzamento(da + 1, std::max(massimo, da + 1), Lingua == 1);
        if (!ProseguiLavoro()) {
            SuperficiAnalizzate.Tronca(++da);
            return false;
        }
    }
    return true;
}

// The circles and spirals of the search settings, generated as the run
// generates them (the generic kind, which the search stands for, left
// out) and analysed: 1 done, 0 stopped (those a stop left unevaluated
// into *nonValutate).
int CerchiESpirali(AnalisiPendio& analisi, int& valutate, int64_t* nonValutate) {
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    if (!SuperficiCircolariAttive(o) && !SuperficiSpiraliAttive(o)) return 1;
    const int32_t tipi = OpzioniAnalisi.TipiSuperficie;
    ImpostaSuperficiGeneriche(OpzioniAnalisi, 0);
    if (o.CerchiMagliaRaggio || o.CerchiPassantiP || o.CerchiTangentiRetta) CreaMagliaCentri();
    GeneraSuperfici(analisi);
    OpzioniAnalisi.TipiSuperficie = tipi;
    if (analisi.Esito == GENERAZIONE_INTERROTTA || analisi.Esito == GENERAZIONE_RIFIUTATA) return 0;
    const int generate = IntestazioneRisultati.NumeroSuperfici;
    if (ValutaFinoAllaFine(analisi, valutate, generate)) return 1;
    *nonValutate = generate - IntestazioneRisultati.NumeroSuperfici;
    return 0;
}

// The driving force along the base of an analysed record, sliced again on
// the search's own workspace with the run's description (the record is
// left as it is).
class MisuraMotrice {
public:
    double Misura(const CerchioCritico& r) {
        const DatiStrisce* d = DatiStrisceCorrenti();
        if (!d) return 0.0;
        copia_.tipo = r.tipo;
        copia_.centro = r.centro;
        copia_.raggio = r.raggio;
        copia_.polilinea = r.polilinea;
        copia_.estremoIniziale = r.estremoIniziale;
        copia_.estremoFinale = r.estremoFinale;
        copia_.caso = r.caso;
        copia_.sisma = r.sisma;
        copia_.versoSismaVerticale = r.versoSismaVerticale;
        for (int& s : copia_.stato) s = 0;
        if (!CreaStrisce(copia_, spazio_, *d)) return 0.0;
        spazio_.ErroriArea = 0;
        spazio_.SuperficieCasoErrato = -1;
        return ForzaMotriceStrisce(spazio_.Strisce, spazio_.NumeroStrisce);
    }

private:
    CerchioCritico copia_;
    SpazioStrisce spazio_;
};

}  // namespace

int RicercaAutomaticaSuperficie(AnalisiPendio& analisi) {
    const int m = OpzioniAnalisi.MetodoCorrente;
    if (m < 0 || m >= CerchioCritico::NumeroMetodi) return 0;
    int valutate = IntestazioneRisultati.NumeroSuperfici;
    IntestazioneRisultati.NumeroGeometrie = 0;  // the generation of the circles, when on, sets it
    int64_t cerchiNonValutati = 0;
    int esito = CerchiESpirali(analisi, valutate, &cerchiNonValutati);
    const int geometrie = IntestazioneRisultati.NumeroGeometrie;
    AnalisiSismica = AnalisiSismica && OpzioniCalcolo.CalcoloSismico ? 1 : 0;

    std::vector<cPolilinea> partenze = PartenzeRicercaProgetto();
    // The best circle or spiral is one more start.
    const int h = IntestazioneRisultati.SuperficieMinimo;
    if (h >= 0 && h < IntestazioneRisultati.NumeroSuperfici && IntestazioneRisultati.NumeroCalcolate > 0)
        partenze.push_back(PolilineaSuperficie(SuperficiAnalizzate[h]));

    const ImpostazioniRicerca imp = ImpostazioniRicercaProgetto();
    const int criterio = OpzioniAnalisi.CriterioRicercaAutomatica;
    // The copies of one geometry, made once and refilled for each.
    std::vector<CerchioCritico> copie(static_cast<size_t>(std::max<int64_t>(1, SuperficiDaAnalizzare(analisi, 1))));
    MisuraMotrice motrice;
    int nuove = 0;
    // The progress runs to the most records the search can make.
    const int massimo = static_cast<int>(std::min<int64_t>(
        INT_MAX, IntestazioneRisultati.NumeroSuperfici + static_cast<int64_t>(imp.massimoValutazioni) *
                                                            static_cast<int64_t>(copie.size())));
    const ObiettivoRicerca obiettivo = [&](const cPolilinea& l) {
        ValutazioneRicerca v;
        CerchioCritico& g = copie[0];
        g = CerchioCritico();
        g.tipo = 1;
        g.polilinea = l;
        g.estremoIniziale = l.Vertice(0);
        g.estremoFinale = l.UltimoVertice();
        g.modoGenerazione = MODO_GENERICA;
        g.rigaGriglia = g.colonnaGriglia = -1;
        g.inFalda = 1;
        const int n = Replica(analisi, copie.data());
        const int primo = IntestazioneRisultati.NumeroSuperfici;
        for (int k = 0; k < n; ++k) {
            copie[static_cast<size_t>(k)].gruppo = n > 1 ? primo : -1;
            if (analisi.AggiungiSuperficie(copie[static_cast<size_t>(k)]) < 0) {
                // No memory for more records: the search ends on what it has.
                SuperficiAnalizzate.Tronca(primo);
                v.interrompi = true;
                return v;
            }
        }
        ++nuove;
        v.interrompi = !ValutaFinoAllaFine(analisi, valutate, massimo);
        // The geometry's value: the worst of its copies (those a stop left).
        for (int k = 0; k < n && primo + k < IntestazioneRisultati.NumeroSuperfici; ++k) {
            const CerchioCritico& c = SuperficiAnalizzate[primo + k];
            const int stato = c.stato[m];
            if (k == 0) v.stato = stato;
            if (stato != STATO_FS_CALCOLATO && stato != STATO_FS_SEGNALATO) continue;
            const double fs = c.fs[m][0] - (stato == STATO_FS_SEGNALATO ? OFFSET_FS_SEGNALATO : 0.0);
            const double d = criterio == CRITERIO_SQUILIBRIO_MASSIMO ? motrice.Misura(c) : 0.0;
            const double valore =
                ValoreCriterio(criterio, fs, FattoreResistenzaSuperficie(OpzioniAnalisi, c.sisma, c.caso), d);
            if (!v.candidato || valore < v.valore) v.valore = valore, v.fs = fs, v.stato = stato;
            v.candidato = true;
        }
        return v;
    };
    if (esito) {
        const EsitoRicerca e = CercaSuperficieCritica(partenze, imp, obiettivo);
        if (e.interrotta) esito = 0;
    }
    IntestazioneRisultati.NumeroGeometrie = geometrie + nuove;
    // The most records the search could still have made: what a stop left
    // of it (its bar ran to them).
    analisi.RicercaNonRaggiunte =
        cerchiNonValutati + std::max<int64_t>(0, imp.massimoValutazioni - nuove) * static_cast<int64_t>(copie.size());
    // A stop holds until the run is over: the run evaluates nothing more.
    return esito && IntestazioneRisultati.NumeroCalcolate > 0 ? 1 : 0;
}
