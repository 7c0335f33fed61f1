// The slice's parts in the strata, its weight, its water (pore pressure and
// free water on it), its external loads and the strength of its base. The
// slice's type, construction, corners and base are in U_striscia.cpp; the
// slicing of a surface into slices, which weighs them, is in
// analysis/U_strisce.cpp.
#include "U_striscia.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <utility>
#include <vector>

#include "Dati.h"
#include "U_carico.h"
#include "U_cerchiorott.h"
#include "U_costanti.h"
#include "U_hoekbarton.h"
#include "U_polilinea.h"
#include "U_parametri.h"
#include "U_pendio.h"
#include "U_strato.h"
#include "Ze_angoli.h"
#include "Ze_help.h"
#include "Ze_utility.h"
#include "Ze_utility2.h"

// ---------------------------------------------------------------------------
// Room for the parts

void ContestoStriscia::RiservaParti(int n) {
    if (n <= CapacitaParti) return;
    delete[] Parti;
    Parti = new ParteBase[static_cast<size_t>(n)];
    CapacitaParti = n;
}

// ---------------------------------------------------------------------------
// Parts in strata

cPoligono cStriscia::ParteInStrato(const cPoligono& striscia, const cPoligono& strato, double* lunghezzaBase) {
    if (lunghezzaBase) *lunghezzaBase = 0.0;
    if (!HaSpigoli(striscia) || strato.Vuoto()) return cPoligono();
    const Spigoli s = SpigoliDiVertici(striscia.Vertici(), striscia.NumeroVertici());
    const double larghezza = s.id.x - s.is.x;
    cPoligono parte = strato.TagliaStriscia(s.ss, s.is - PuntoR(0.0, 1.0), larghezza);
    if (parte.Vuoto()) return parte;
    parte = parte.TagliaConRetta(s.is, s.id);  // above the base chord
    if (parte.Vuoto()) return parte;
    parte = parte.TagliaConRetta(s.sd, s.ss);  // below the top chord
    if (parte.Vuoto()) return parte;
    if (lunghezzaBase) {
        const SegmentoR base(s.is, s.id);
        for (int i = 0; i < parte.NumeroVertici(); ++i) {
            const SegmentoR lato = parte.Lato(i);
            if (lato.Lunghezza() > 0.0 && base.ContieneSegmentoConcorde(lato)) *lunghezzaBase += lato.Lunghezza();
        }
    }
    return parte;
}

bool cStriscia::StratoNelRiquadro(const cStrato& strato) const {
    if (!HaSpigoli(*this)) return false;
    const Spigoli s = SpigoliStriscia();
    if (s.ss.x >= strato.EstremoMassimo.x) return false;
    if (s.sd.x <= strato.EstremoMinimo.x) return false;
    if (Minimo(s.is.y, s.id.y) >= strato.EstremoMassimo.y) return false;
    return true;
}

cPoligono* cStriscia::DividiPerStrati() const {
    const int n = Pendio.Strati ? Pendio.NumeroStrati : 0;
    cPoligono* parti = new cPoligono[static_cast<size_t>(n) + 1];
    int j = 0;
    for (int i = 0; i < n; ++i) {
        const cStrato& strato = Pendio.Strati[i];
        if (!StratoNelRiquadro(strato)) continue;
        cPoligono parte = ParteInStrato(*this, strato.Poligono, nullptr);
        if (!parte.Vuoto()) parti[j++] = std::move(parte);
    }
    return parti;
}

// ---------------------------------------------------------------------------
// Weight, water and loads

namespace {

using Spigoli = cStriscia::Spigoli;

// What the slice reads of its surface record: the water switch, the
// verification case and the seismic switch (a slice without a record is
// dry, in the natural-slope case, with the project's seismic flag).
bool AcquaSuperficie(const cStriscia& s) { return s.Superficie && s.Superficie->inFalda; }
int CasoSuperficie(const cStriscia& s) { return s.Superficie ? s.Superficie->caso : 0; }
const int* SismaSuperficie(const cStriscia& s) { return s.Superficie ? &s.Superficie->sisma : nullptr; }
bool SismicaSuperficie(const cStriscia& s) { return s.Superficie && s.Superficie->sisma != 0; }

// The design record of soil i for the slice's surface: the prepared one
// when a prepared slicing weighs the slice, otherwise computed into one of
// two rooms of this thread (posto 0 or 1: two records may be in use at once).
const RecordTerreno& TerrenoCalcolato(const cStriscia& s, int indice, int posto);

inline const RecordTerreno& TerrenoPerSuperficie(const cStriscia& s, int indice, int posto = 0) {
    const ContestoStriscia* c = s.Contesto;
    if (c && c->Terreni && indice >= 0 && indice < c->NumeroTerreni) return c->Terreni[indice];
    return TerrenoCalcolato(s, indice, posto);
}

// Kept out of line: the thread's rooms cost a check at every access.
[[gnu::noinline]] const RecordTerreno& TerrenoCalcolato(const cStriscia& s, int indice, int posto) {
    const ContestoStriscia* c = s.Contesto;
    thread_local RecordTerreno appoggio[2];
    RecordTerreno& r = appoggio[posto];
    if (c && c->Terreni)
        r = RecordTerreno();
    else if (!ParametriTerrenoCaso(r, indice, CasoSuperficie(s), SismaSuperficie(s)))
        // Weighed slice by slice, a surface of an unknown case would show a
        // message at every slice: the error list gets it once instead.
        SegnalaCasoSconosciuto(s.Superficie ? s.Superficie->indice : -1);
    return r;
}

// The surface is not computed for the current method; the analysis lists
// its error entries.
void SegnalaStato(cStriscia& s, int stato) {
    const int metodo = OpzioniAnalisi.MetodoCorrente;
    if (s.Superficie && metodo >= 0 && metodo < CerchioCritico::NumeroMetodi) s.Superficie->stato[metodo] = stato;
    if (s.Contesto)
        s.Contesto->ErroreArea = 1;
    else
        ErroriAnalisi = 1;
}

// cPendio::StratiRoccia(modo), as the slicing's context holds it.
int StratiRocciaModello(const cStriscia& s, int modo) {
    if (const ContestoStriscia* c = s.Contesto) {
        const int r = modo == 0 ? c->QualcheRoccia : c->TuttiRoccia;
        if (r >= 0) return r;
    }
    return Pendio.StratiRoccia(modo);
}

// Ordinate of water line k at x (1 when the line reaches x, else 0 with
// -1000): the line prepared for the slicing when x lies inside it, the
// model's line otherwise.
int QuotaLineaAcqua(const cStriscia& s, int k, double x, double& y) {
    if (const ContestoStriscia* c = s.Contesto) {
        const ContestoStriscia::LineaAcqua& l = k == FALDA_PIEZOMETRICA ? c->Piezometrica : c->Falda;
        if (l.crescente && x > l.v[0].x && x < l.v[l.n - 1].x - 1e-3) {
            int i = 0;
            while (!(x < l.v[i + 1].x)) ++i;
            const double m = (l.v[i + 1].y - l.v[i].y) / (l.v[i + 1].x - l.v[i].x);
            y = l.v[i].y + (x - l.v[i].x) * m;
            return 1;
        }
    }
    y = -1000.0;
    if (Pendio.QuotaFalda(k, x, &y)) return 1;
    y = -1000.0;
    return 0;
}

// Ordinate of water line k at x; -1000 where the line does not reach.
double QuotaFaldaIn(const cStriscia& s, int k, double x) {
    double y = -1000.0;
    QuotaLineaAcqua(s, k, x, y);
    return y;
}

// Millimetres of an ordinate, for the comparisons with the water table.
int Millimetri(double y) { return ArrotondaInt(y, 1000.0); }

// The point where the first side longer than 1 cm, from vertex i0 on (at
// most 2n sides), meets the line of the water chord.
bool PuntoSuFalda(const PuntoR* v, int n, int i0, PuntoR wl, PuntoR wr, PuntoR& x) {
    int i = i0 % n;
    for (int k = 0; k < 2 * n; ++k, i = i + 1 < n ? i + 1 : 0) {
        const PuntoR a = v[i];
        const PuntoR b = v[i + 1 < n ? i + 1 : 0];
        const double dx = b.x - a.x, dy = b.y - a.y;
        if (dx * dx + dy * dy > 0.0001) {
            // Parallel lines leave the start of the side.
            PuntoR q;
            x = IntersecaRette(a.x, a.y, b.x, b.y, wl.x, wl.y, wr.x, wr.y, q) ? q : a;
            return true;
        }
    }
    return false;
}

// Linear value at x between (x1, v1) and (x2, v2); v1 when x1 = x2.
double Interpola(double x, double x1, double v1, double x2, double v2) {
    if (x2 == x1) return v1;
    return v1 + (v2 - v1) * (x - x1) / (x2 - x1);
}

// The resultant of a load varying linearly from q1 at x1 to q2 at x2, taken
// between the abscissae a and b and spread over the length l (the span for
// the vertical part, the height of the ground between a and b for the
// horizontal one); a load that varies by less than 0.1 counts as uniform.
double RisultanteTrapezio(double q1, double q2, double x1, double x2, double a, double b, double l) {
    if (std::fabs(q2 - q1) < 0.1) return q1 * l;
    return (Interpola(a, x1, q1, x2, q2) + Interpola(b, x1, q1, x2, q2)) / 2.0 * l;
}

// The part of a slice in a stratum whose sides all end on the slice's
// verticals or outside them: between the one side of the stratum below it and
// the one above it that cross the slice, above the base chord and below the
// top chord. That region is convex (the upper limit is the lower of two
// lines, the lower limit the higher of two), of six vertices at most.
namespace ParteStriscia {

constexpr int MassimoVertici = 8;
// Room for N points left unset (a plain array of PuntoR is cleared first):
// its users write each point before they read it.
template <int N>
union PuntiLiberi {
    PuntiLiberi() {}
    PuntoR p[N];
};
// A side ends on a vertical of the slice within this distance.
constexpr double TOLLERANZA_X = 1e-9;
// Parts thinner than this everywhere touch a limit of the slice: the clipping
// decides them.
constexpr double TOCCO = 1e-7;

// A line across the slice by its ordinates at the left and the right side.
struct Retta {
    double y0, y1;
    double In(double t) const { return y0 + t * (y1 - y0); }
};

// Where two lines cross strictly between the sides (0 < t < 1), or -1.
double Incrocio(const Retta& a, const Retta& b) {
    const double d0 = a.y0 - b.y0, d1 = a.y1 - b.y1;
    if (!(d0 * d1 < 0.0)) return -1.0;
    return d0 / (d0 - d1);
}

// The part's vertices (counter-clockwise) into v and the length of the base
// along it into *e. The answer: the number of vertices, 0 when the stratum
// does not reach into the slice, -1 when the part cannot be found this way
// (a side ending inside the slice, several parts, a part touching a limit).
// The side's line across the slice from xl to xr.
Retta RettaLato(const LatoStrato& l, double xl, double xr) {
    const double k = l.pendenza;
    return {l.a.y + (xl - l.a.x) * k, l.a.y + (xr - l.a.x) * k};
}

// The strip of the sides that holds the slice from xl to xr, found once
// for all the strata of the slice: Fascia the strip's index, or -1 when no
// strip holds it whole (an end of a side lies inside it: the sides are
// looked at one by one), or -2 when it lies outside every strip.
// ultima (when given) holds the first abscissa above the left side found
// for the slice before: the slices of a surface run left to right, mostly
// within one strip, so it is mostly the answer again, checked in two
// comparisons instead of searched.
struct StrisciaInFasce {
    int Fascia = -1;
    StrisciaInFasce(const FasceLati* fasce, double xl, double xr, int* ultima = nullptr) {
        if (!fasce) return;
        // With no end of any side strictly inside the slice, every side
        // either spans it or stays out of it: the strip holding the slice
        // knows which span it.
        const std::vector<double>& x = fasce->Ascisse;
        const double sinistra = xl + TOLLERANZA_X;
        size_t k = 0;
        const size_t u = ultima && *ultima >= 0 ? static_cast<size_t>(*ultima) : x.size();
        if (u < x.size() && x[u] > sinistra && (u == 0 || !(x[u - 1] > sinistra))) {
            // The first abscissa above sinistra, as the search finds it.
            k = u;
        } else {
            k = static_cast<size_t>(std::upper_bound(x.begin(), x.end(), sinistra) - x.begin());
            if (ultima) *ultima = static_cast<int>(k);
        }
        if (k == x.size() || x[k] >= xr - TOLLERANZA_X) Fascia = k == 0 || k == x.size() ? -2 : static_cast<int>(k - 1);
    }
};

// The lines of the one side below the stratum and the one above it that
// cross the slice from xl to xr: 1 found, 0 no side reaches into the slice,
// -1 a side ends inside it or the sides are not one below and one above.
int LimitiStrato(const std::vector<LatoStrato>& lati, const FasceLati* fasce, const StrisciaInFasce& f, int strato,
                 double xl, double xr, Retta& inf, Retta& sup) {
    if (fasce && f.Fascia != -1) {
        if (f.Fascia == -2) return 0;
        const size_t j = static_cast<size_t>(f.Fascia) * static_cast<size_t>(fasce->NumeroStrati) +
                         static_cast<size_t>(strato);
        const int sotto = fasce->Sotto[j], sopra = fasce->Sopra[j];
        if (sotto == -1 && sopra == -1) return 0;
        if (sotto < 0 || sopra < 0) return -1;
        inf = RettaLato(fasce->LatiSotto[j], xl, xr);
        sup = RettaLato(fasce->LatiSopra[j], xl, xr);
        return 1;
    }
    int nInf = 0, nSup = 0;
    for (const LatoStrato& l : lati) {
        if (l.b.x <= xl + TOLLERANZA_X || l.a.x >= xr - TOLLERANZA_X) continue;
        if (l.a.x > xl + TOLLERANZA_X || l.b.x < xr - TOLLERANZA_X) return -1;
        const Retta r = RettaLato(l, xl, xr);
        if (l.sotto) {
            inf = r;
            ++nInf;
        } else {
            sup = r;
            ++nSup;
        }
    }
    if (nInf == 0 && nSup == 0) return 0;
    if (nInf != 1 || nSup != 1) return -1;
    return 1;
}

// The chord of the base from the corners, sqrt(w² + (id.y - is.y)²) with w
// the width: taken once for all the strata of a slice.
double CordaBase(const Spigoli& s) {
    const double w = s.sd.x - s.ss.x, h = s.id.y - s.is.y;
    return std::sqrt(w * w + h * h);
}

// Where a slice (its base and top chords) lies against a stratum whose
// lower and upper sides cross it along inf and sup.
enum class Posizione {
    LUNGO_LATO,  // the base runs along the lower side: the clipping tells how much of it lies on the part
    FUORI,       // clear of the stratum: no part in it
    DENTRO,      // wholly between its sides: the part is the slice itself, with its whole base
    ALTRO,       // the sides cut into the slice: the walk of Trova finds the part
};

[[gnu::always_inline]] inline Posizione Colloca(const Retta& base, const Retta& cima, const Retta& inf,
                                                const Retta& sup) {
    if (std::fabs(base.y0 - inf.y0) < 1e-6 && std::fabs(base.y1 - inf.y1) < 1e-6) return Posizione::LUNGO_LATO;
    // Clear of both sides by more than the rounding of the lines: a slice
    // wholly above or below the stratum has no part in it, and one wholly
    // between its sides is the part itself, with its whole base; the same
    // values as the general walk, without its crossings.
    constexpr double MARGINE = 2.0 * TOCCO;
    const double base1 = base.In(1.0), cima1 = cima.In(1.0), inf1 = inf.In(1.0), sup1 = sup.In(1.0);
    if ((cima.y0 < inf.y0 - MARGINE && cima1 < inf1 - MARGINE) || (base.y0 > sup.y0 + MARGINE && base1 > sup1 + MARGINE))
        return Posizione::FUORI;
    // A top lying on the stratum's upper side (the ground over the topmost
    // stratum: the same line, to its rounding) counts as below it, the part
    // then bounded by the slice's own top; the walk would take the lower of
    // the two lines at each end and, where their rounding differences
    // change sign, a crossing between them.
    constexpr double SUL_LATO = 1e-9;
    const bool sottoCima = (cima.y0 < sup.y0 - MARGINE && cima1 < sup1 - MARGINE) ||
                           (std::fabs(cima.y0 - sup.y0) <= SUL_LATO && std::fabs(cima1 - sup1) <= SUL_LATO);
    if (base.y0 > inf.y0 + MARGINE && base1 > inf1 + MARGINE && sottoCima) {
        const double d0 = cima.y0 - base.y0, d1 = cima1 - base1;
        if (d0 >= 0.0 && d1 >= 0.0 && std::max(d0, d1) > TOCCO) return Posizione::DENTRO;
    }
    return Posizione::ALTRO;
}

// The slice's extent as Trova takes it: false when it is too thin or its
// lower corners are not on its sides (the part is then clipped).
bool SuiLati(const Spigoli& s) {
    const double xl = s.ss.x, xr = s.sd.x;
    return xr - xl > 1e-6 && s.is.x == xl && s.id.x == xr;
}

// The one stratum that holds the whole slice (Colloca DENTRO) while every
// other stratum lies clear of it (FUORI), found from the sides of the strip
// f alone: its index, or -1 when that is not so (the strata are then
// weighed one by one, as Trova and the clipping find their parts).
int StratoUnico(const Spigoli& s, const FasceLati& fasce, const StrisciaInFasce& f) {
    if (f.Fascia < 0 || !SuiLati(s)) return -1;
    const double xl = s.ss.x, xr = s.sd.x;
    const Retta base{s.is.y, s.id.y}, cima{s.ss.y, s.sd.y};
    const size_t k = static_cast<size_t>(f.Fascia) * static_cast<size_t>(fasce.NumeroStrati);
    int unico = -1;
    for (int i = 0; i < fasce.NumeroStrati; ++i) {
        const int sotto = fasce.Sotto[k + static_cast<size_t>(i)], sopra = fasce.Sopra[k + static_cast<size_t>(i)];
        if (sotto == -1 && sopra == -1) continue;
        if (sotto < 0 || sopra < 0) return -1;
        const size_t j = k + static_cast<size_t>(i);
        const Posizione p = Colloca(base, cima, RettaLato(fasce.LatiSotto[j], xl, xr),
                                    RettaLato(fasce.LatiSopra[j], xl, xr));
        if (p == Posizione::FUORI) continue;
        if (p != Posizione::DENTRO || unico >= 0) return -1;
        unico = i;
    }
    return unico;
}

// The part of a slice lying wholly in one stratum (Colloca DENTRO): the
// slice's corners counter-clockwise from the lower-left one, a corner within
// 1e-12 of the one before it or of the first dropped, into v (four at
// most), with the whole base (corda: CordaBase(s)) into *e. Answers the
// vertex count.
int Dentro(const Spigoli& s, double corda, PuntoR* v, double* e) {
    const double xl = s.ss.x, xr = s.sd.x;
    const Retta base{s.is.y, s.id.y}, cima{s.ss.y, s.sd.y};
    const double base1 = base.In(1.0), cima1 = cima.In(1.0);
    int n = 0;
    auto aggiungi = [&](double x, double y) {
        if (n > 0 && std::fabs(x - v[n - 1].x) < 1e-12 && std::fabs(y - v[n - 1].y) < 1e-12) return;
        v[n++] = PuntoR(x, y);
    };
    aggiungi(xl, base.y0);
    aggiungi(xr, base1);
    aggiungi(xr, cima1);
    aggiungi(xl, cima.y0);
    if (n > 1 && std::fabs(v[0].x - v[n - 1].x) < 1e-12 && std::fabs(v[0].y - v[n - 1].y) < 1e-12) --n;
    *e = corda;
    return n;
}

// corda: CordaBase(s).
int Trova(const Spigoli& s, double corda, const std::vector<LatoStrato>& lati, const FasceLati* fasce,
          const StrisciaInFasce& f, int strato, PuntoR* v, double* e) {
    *e = 0.0;
    const double xl = s.ss.x, xr = s.sd.x, w = xr - xl;
    if (!SuiLati(s)) return -1;
    Retta inf{}, sup{};
    const int limiti = LimitiStrato(lati, fasce, f, strato, xl, xr, inf, sup);
    if (limiti <= 0) return limiti;
    const Retta base{s.is.y, s.id.y}, cima{s.ss.y, s.sd.y};
    switch (Colloca(base, cima, inf, sup)) {
        case Posizione::LUNGO_LATO: return -1;
        case Posizione::FUORI: return 0;
        case Posizione::DENTRO: return Dentro(s, corda, v, e);
        case Posizione::ALTRO: break;
    }

    auto basso = [&](double t) { return std::max(inf.In(t), base.In(t)); };
    auto alto = [&](double t) { return std::min(sup.In(t), cima.In(t)); };
    const double tBase = Incrocio(inf, base);
    const double tCima = Incrocio(sup, cima);
    double tt[4];
    int nt = 0;
    tt[nt++] = 0.0;
    if (tBase > 0.0) tt[nt++] = tBase;
    if (tCima > 0.0) tt[nt++] = tCima;
    tt[nt++] = 1.0;
    // At most two crossings between 0 and 1: one exchange orders them.
    if (nt == 4 && tt[2] < tt[1]) std::swap(tt[1], tt[2]);
    double d[4];
    double dmax = -1e300;
    for (int i = 0; i < nt; ++i) {
        d[i] = alto(tt[i]) - basso(tt[i]);
        dmax = std::max(dmax, d[i]);
    }
    if (dmax < -TOCCO) return 0;
    if (dmax <= TOCCO) return -1;
    // The height is concave: the part spans one interval [ta, tb].
    int i = 0;
    while (d[i] < 0.0) ++i;
    const double ta = i == 0 ? 0.0 : tt[i - 1] + (tt[i] - tt[i - 1]) * (-d[i - 1]) / (d[i] - d[i - 1]);
    int j = nt - 1;
    while (d[j] < 0.0) --j;
    const double tb = j == nt - 1 ? 1.0 : tt[j] + (tt[j + 1] - tt[j]) * d[j] / (d[j] - d[j + 1]);

    auto x = [&](double t) { return t == 1.0 ? xr : xl + t * w; };
    int n = 0;
    auto aggiungi = [&](double t, double y) {
        const PuntoR p(x(t), y);
        if (n > 0 && std::fabs(p.x - v[n - 1].x) < 1e-12 && std::fabs(p.y - v[n - 1].y) < 1e-12) return;
        v[n++] = p;
    };
    aggiungi(ta, basso(ta));
    if (tBase > ta && tBase < tb) aggiungi(tBase, basso(tBase));
    aggiungi(tb, basso(tb));
    aggiungi(tb, alto(tb));
    if (tCima > ta && tCima < tb) aggiungi(tCima, alto(tCima));
    aggiungi(ta, alto(ta));
    if (n > 1 && std::fabs(v[0].x - v[n - 1].x) < 1e-12 && std::fabs(v[0].y - v[n - 1].y) < 1e-12) --n;

    // The base lies on the part where it is the lower limit.
    double misura = 0.0;
    auto tratto = [&](double t0, double t1) {
        const double tm = (t0 + t1) / 2.0;
        if (base.In(tm) >= inf.In(tm) - 1e-9) misura += t1 - t0;
    };
    if (tBase > ta && tBase < tb) {
        tratto(ta, tBase);
        tratto(tBase, tb);
    } else {
        tratto(ta, tb);
    }
    *e = misura * corda;
    return n;
}

}  // namespace ParteStriscia

// The signed area and the centroid of an outline that runs down one
// vertical and up another (the way the slicing builds a slice: upper-left,
// lower-left, lower-right, upper-right, a corner dropped where two meet), in
// closed form: the region between the straight base and the straight top,
// a trapezoid or a triangle. With t and b the top and the base ordinates at
// the left (0) and right (1) sides, h = t - b and w the width:
//   A = w (h0 + h1) / 2,
//   x = xs + w (h0 + 2 h1) / (3 (h0 + h1)),
//   y = (h0 (t0 + b0 + b1) + h1 (t0 + t1 + b1)) / (3 (h0 + h1)),
// the same values the vertex formula gives (a centroid (0, 0) for no area).
// The outline may start at its lower-left corner too (as the parts of a
// slice in a stratum do), and run either way (the area then has its sign).
// False for any other outline, and for rounded corners.
[[gnu::always_inline]] inline bool AreaTraLati(const PuntoR* v, int n, bool raccordato, double& area,
                                                PuntoR* baricentro) {
    if (raccordato) return false;
    double xs, t0, b0, xd, b1, t1;
    if (n == 4 && v[0].x == v[1].x && v[2].x == v[3].x) {
        xs = v[0].x, t0 = v[0].y, b0 = v[1].y;
        xd = v[2].x, b1 = v[2].y, t1 = v[3].y;
    } else if (n == 4 && v[3].x == v[0].x && v[1].x == v[2].x) {
        xs = v[3].x, t0 = v[3].y, b0 = v[0].y;
        xd = v[1].x, b1 = v[1].y, t1 = v[2].y;
    } else if (n == 3 && v[0].x == v[1].x) {
        xs = v[0].x, t0 = v[0].y, b0 = v[1].y;
        xd = v[2].x, b1 = t1 = v[2].y;
    } else if (n == 3 && v[1].x == v[2].x) {
        xs = v[0].x, t0 = b0 = v[0].y;
        xd = v[1].x, b1 = v[1].y, t1 = v[2].y;
    } else {
        return false;
    }
    const double w = xd - xs, h0 = t0 - b0, h1 = t1 - b1, somma = h0 + h1;
    area = 0.5 * w * somma;
    if (!baricentro) return true;
    if (area == 0.0 || somma == 0.0) {
        *baricentro = PuntoR();
        return true;
    }
    const double k = 1.0 / (3.0 * somma);
    *baricentro = PuntoR(xs + w * (h0 + 2.0 * h1) * k, (h0 * (t0 + b0 + b1) + h1 * (t0 + t1 + b1)) * k);
    return true;
}

// The weight of a part whose submerged ring (area as, centroid cs) is known:
// saturated below the water chord, dry above it; *baricentro (the part's
// centroid on entry) moves to the centroid of that weight.
double PesoDaAnello(double area, double g, double gs, double as, PuntoR cs, PuntoR* baricentro) {
    const double ad = area - as;
    const double w = ad * g + as * gs;
    if (!baricentro) return w;
    const PuntoR c = *baricentro;
    const PuntoR cd = std::fabs(ad) > 1e-5 ? (c * area - cs * as) / ad : PuntoR();
    *baricentro = std::fabs(w) > 0.0001 ? (cs * (as * gs) + cd * (ad * g)) / w : PuntoR();
    return w;
}

// The weight of a part of a few vertices (a part of a slice in a stratum,
// convex, or the slice itself) that the water chord from wl to wr (wl.x <
// wr.x) may cross, in one pass and with the result of the general walk
// below: the vertices are flagged against the chord, the one run of
// submerged vertices is closed by the two sides that cross the chord, and
// the ring's area and centroid follow from its outline. False, with nothing
// computed, where the general walk decides by rules a single run does not
// meet: more than MassimoVertici vertices, several runs, every vertex under
// the chord but not by the millimetre, a crossing side shorter than 1 cm.
bool PesoAnelloUnico(const PuntoR* v, int n, double g, double gs, PuntoR wl, PuntoR wr, double area,
                         PuntoR* baricentro, double& peso) {
    if (n < 3 || n > ParteStriscia::MassimoVertici) return false;
    const PuntoR corda = wr - wl;
    const double lunghezza = corda.Modulo();
    if (!(lunghezza > 0.0) || !(corda.x > 0.0)) return false;
    const double pendenza = corda.y / corda.x;
    const double inverso = 1.0 / lunghezza;
    bool sommersa = true;
    unsigned sotto = 0;
    for (int i = 0; i < n; ++i) {
        const PuntoR p = v[i];
        // The millimetre comparison is only worked out near the chord:
        // 2 mm away it cannot differ from the plain one.
        const double h = p.y - (wl.y + (p.x - wl.x) * pendenza);
        if (h > 0.002)
            sommersa = false;
        else if (h >= -0.002 && Millimetri(p.y) > Millimetri(Interpola(p.x, wl.x, wl.y, wr.x, wr.y)))
            sommersa = false;
        double d = corda.ProdottoVettoriale(p - wl) * inverso;
        if (std::fabs(d) < 1e-9) d = 0.0;
        if (d <= 0.0) sotto |= 1u << i;
    }
    if (sommersa) {
        peso = area * gs;
        return true;
    }
    if (sotto == 0) {
        peso = area * g;
        return true;
    }
    // The run of submerged vertices from primo to ultimo, cyclically.
    int primo = -1, ultimo = -1, ingressi = 0;
    for (int i = 0; i < n; ++i) {
        const int prima = i == 0 ? n - 1 : i - 1;
        const bool qui = (sotto >> i) & 1u, prec = (sotto >> prima) & 1u;
        if (qui && !prec) {
            primo = i;
            ++ingressi;
        }
        if (!qui && prec) ultimo = prima;
    }
    if (ingressi != 1) return false;
    // The side from a to b meets the chord's line (parallel: a).
    auto attraversa = [&](int ia, PuntoR& x) {
        const PuntoR a = v[ia];
        const PuntoR b = v[ia + 1 < n ? ia + 1 : 0];
        const double dx = b.x - a.x, dy = b.y - a.y;
        if (!(dx * dx + dy * dy > 0.0001)) return false;
        if (!IntersecaRette(a.x, a.y, b.x, b.y, wl.x, wl.y, wr.x, wr.y, x)) x = a;
        return true;
    };
    ParteStriscia::PuntiLiberi<ParteStriscia::MassimoVertici + 2> libero;
    PuntoR* anello = libero.p;
    int m = 0;
    if (!attraversa(primo == 0 ? n - 1 : primo - 1, anello[m++])) return false;
    for (int i = primo;; i = i + 1 < n ? i + 1 : 0) {
        anello[m++] = v[i];
        if (i == ultimo) break;
    }
    if (!attraversa(ultimo, anello[m++])) return false;
    PuntoR cs;
    const double as = CalcolaAreaPoligono(anello, m, baricentro ? &cs : nullptr);
    peso = PesoDaAnello(area, g, gs, as, cs, baricentro);
    return true;
}

}  // namespace

void PreparaLatiStrati(std::vector<std::vector<LatoStrato>>& lati) {
    const int n = Pendio.Strati ? Pendio.NumeroStrati : 0;
    lati.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        std::vector<LatoStrato>& l = lati[static_cast<size_t>(i)];
        l.clear();
        const cPoligono& g = Pendio.Strati[i].Poligono;
        const int m = g.NumeroVertici();
        for (int k = 0; k < m; ++k) {
            const PuntoR a = *g.Vertice(k);
            const PuntoR b = *g.Vertice((k + 1) % m);
            if (std::fabs(b.x - a.x) <= 1e-12) continue;
            // Counter-clockwise: the stratum lies left of each side, above a
            // side running to the right.
            if (b.x > a.x)
                l.push_back({a, b, 1, (b.y - a.y) / (b.x - a.x)});
            else
                l.push_back({b, a, 0, (a.y - b.y) / (a.x - b.x)});
        }
    }
}

void FasceLati::Prepara(const std::vector<std::vector<LatoStrato>>& lati) {
    NumeroStrati = static_cast<int>(lati.size());
    Ascisse.clear();
    for (const std::vector<LatoStrato>& l : lati)
        for (const LatoStrato& lato : l) {
            Ascisse.push_back(lato.a.x);
            Ascisse.push_back(lato.b.x);
        }
    std::sort(Ascisse.begin(), Ascisse.end());
    Ascisse.erase(std::unique(Ascisse.begin(), Ascisse.end()), Ascisse.end());
    const size_t fasce = Ascisse.size() > 1 ? Ascisse.size() - 1 : 0;
    Sotto.assign(fasce * lati.size(), -1);
    Sopra.assign(fasce * lati.size(), -1);
    for (size_t k = 0; k < fasce; ++k)
        for (size_t i = 0; i < lati.size(); ++i)
            for (size_t m = 0; m < lati[i].size(); ++m) {
                const LatoStrato& l = lati[i][m];
                if (!(l.a.x <= Ascisse[k] && l.b.x >= Ascisse[k + 1])) continue;
                int& posto = (l.sotto ? Sotto : Sopra)[k * lati.size() + i];
                posto = posto == -1 ? static_cast<int>(m) : -2;
            }
    LatiSotto.assign(Sotto.size(), LatoStrato{});
    LatiSopra.assign(Sopra.size(), LatoStrato{});
    for (size_t j = 0; j < Sotto.size(); ++j) {
        const std::vector<LatoStrato>& l = lati[j % lati.size()];
        if (Sotto[j] >= 0) LatiSotto[j] = l[static_cast<size_t>(Sotto[j])];
        if (Sopra[j] >= 0) LatiSopra[j] = l[static_cast<size_t>(Sopra[j])];
    }
}

// The friction angle and the cohesion at the base of a slice in the material
// t, as ParametriBase gives them: a soil's pair read in line, a rock's by the
// criterion.
static inline void CoppiaBase(cStriscia& s, const RecordTerreno& t, double& phi, double& c) {
    if (t.TipoMateriale == MATERIALE_ROCCIA)
        s.ParametriBase(t, &phi, &c);
    else if (OpzioniAnalisi.TipoAnalisiTerreni == 1)
        phi = t.AngoloAttritoTotale, c = t.CoesioneTotale;
    else
        phi = t.AngoloAttrito, c = t.Coesione;
}

double cStriscia::CalcolaPeso(int, int) {
    FaldaSinistra = FaldaDestra = -1e20;
    PressioneNeutra = 0.0;
    BaseInRoccia = 0;
    ForzaEsterna = PuntoForzaEsterna = ForzaAcqua = PuntoForzaAcqua = PuntoR();
    // The weight and the strengths are set by every way through the
    // weighing below (the strata's weighing clears them first), or here.
    PuntoR centro;
    double areaPoligono = 0.0;
    if (!AreaTraLati(vertici, nVertici, tipoSpigoli != 0 && dimensioneSpigoli != 0.0, areaPoligono, &centro))
        areaPoligono = cPoligono::Area(&centro);
    Baricentro = centro;
    Area = areaPoligono;
    if (!HaSpigoli(*this)) {
        Peso = 0.0;
        Coesione = Attrito = 0.0;
        CoesioneSinistra = CoesioneDestra = AttritoSinistro = AttritoDestro = 0.0;
        return areaPoligono;
    }
    // The corners hold while the slice is weighed (or longer, when the
    // caller fixed them).
    const bool fissati = spigoliValidi;
    if (!fissati) FissaSpigoli();
    struct Guardia {
        bool* valido;
        bool resta;
        ~Guardia() { *valido = resta; }
    } guardia{&spigoliValidi, fissati};
    const Spigoli s = spigoliPeso;
    const bool acqua = AcquaSuperficie(*this);

    if (acqua) {
        const PuntoR b = (s.is + s.id) * 0.5;
        FaldaSinistra = QuotaFaldaIn(*this, FALDA_FREATICA, s.ss.x);
        FaldaDestra = QuotaFaldaIn(*this, FALDA_FREATICA, s.sd.x);
        // Steady flow along a water table inclined by i reduces the pore
        // pressure by cos² i, which is 1 / (1 + tan² i) with tan i the
        // table's slope across the slice; a slice of no width has no
        // inclination.
        double k = 1.0;
        const double larghezza = s.id.x - s.is.x;  // Larghezza(), of the fixed corners
        if (OpzioniAnalisi.RegimeFalda == 1 && larghezza > 0.0) {
            const double pendenza = (FaldaDestra - FaldaSinistra) / larghezza;
            k = 1.0 / (1.0 + pendenza * pendenza);
        }
        if (!(OpzioniAnalisi.TipoAnalisiTerreni == 1 && !StratiRocciaModello(*this, 0))) {
            const double h = QuotaFaldaIn(*this, FALDA_FREATICA, b.x);
            double p = -1000.0;
            if (h > b.y && QuotaLineaAcqua(*this, FALDA_PIEZOMETRICA, b.x, p))
                PressioneNeutra = Massimo((p - b.y) * PESO_ACQUA, 0.0) * k;
        }
        if (s.ss.y <= FaldaSinistra || s.sd.y <= FaldaDestra) {
            CalcolaAcquaLibera();
            const double e = ForzaEsterna.y + ForzaAcqua.y;
            if (std::fabs(e) > 0.001)
                PuntoForzaEsterna = (PuntoForzaEsterna * ForzaEsterna.y + PuntoForzaAcqua * ForzaAcqua.y) / e;
            else
                PuntoForzaEsterna = PuntoR();
            ForzaEsterna += ForzaAcqua;
        }
    }

    if (Pendio.Strati && Pendio.NumeroStrati == 1) {
        const cStrato& strato = Pendio.Strati[0];
        const RecordTerreno& t = TerrenoPerSuperficie(*this, strato.IndiceTerreno);
        if (strato.Impermeabile()) {
            PressioneNeutra = 0.0;
            Peso = areaPoligono * t.PesoVolume;
        } else if (acqua && (FaldaSinistra > s.is.y || FaldaDestra > s.id.y)) {
            Peso = PesoParteImmersa(*this, strato.IndiceTerreno, areaPoligono, &Baricentro);
        } else {
            Peso = areaPoligono * t.PesoVolume;
        }
        double phi = 0.0, c = 0.0;
        CoppiaBase(*this, t, phi, c);
        Coesione = CoesioneSinistra = CoesioneDestra = c * 10000.0;
        Attrito = AttritoSinistro = AttritoDestro = phi * GRADI_RADIANTI;
        BaseInRoccia = t.TipoMateriale;
        Area = areaPoligono;
    } else {
        const double a = CalcolaPesoStrati();
        if (StratiRocciaModello(*this, 1)) BaseInRoccia = 1;
        if (std::fabs(a - areaPoligono) > 0.001 * std::fabs(areaPoligono)) SegnalaStato(*this, 101);
        Area = a;
    }
    return areaPoligono;
}

double cStriscia::CalcolaPesoStrati() {
    Peso = 0.0;
    ForzaSismica = PuntoR();
    Coesione = Attrito = 0.0;
    CoesioneSinistra = CoesioneDestra = AttritoSinistro = AttritoDestro = 0.0;
    if (!HaSpigoli(*this)) return 0.0;
    // SpigoliStriscia, in line: the weighing has fixed them.
    const Spigoli s = SpigoliStriscia();
    const double l = LunghezzaBase;
    const bool asciutta = !AcquaSuperficie(*this) || (s.is.y > FaldaSinistra && s.id.y > FaldaDestra);

    // The material of every part with its length of base, in stratum order:
    // their strength is taken once the slice is weighed, so that a rock
    // sees the vertical stress of the whole slice.
    using ParteBase = ContestoStriscia::ParteBase;
    std::vector<ParteBase> basiLocali;
    ParteBase* basi = nullptr;
    int numeroBasi = 0;
    const int numeroStrati = Pendio.Strati ? Pendio.NumeroStrati : 0;
    // The sides of the strata make the parts without clipping; Sarma's
    // side strength needs the clipped outline.
    const std::vector<std::vector<LatoStrato>>* lati =
        Contesto && OpzioniAnalisi.MetodoCorrente != METODO_SARMA ? Contesto->LatiStrati : nullptr;
    if (lati && static_cast<int>(lati->size()) != numeroStrati) lati = nullptr;
    const ParteStriscia::StrisciaInFasce fascia(lati ? Contesto->Fasce : nullptr, s.ss.x, s.sd.x,
                                                lati ? &Contesto->UltimaFascia : nullptr);
    const double corda = lati ? ParteStriscia::CordaBase(s) : 0.0;

    // The usual slice of a layered model lies wholly inside one stratum
    // and clear of the others: its one part is the slice, a trapezoid
    // between its base and top chords (the values Trova gives that part,
    // without building it), weighed dry, saturated or across the water
    // chord as its stratum lies to the water table, its base
    // wholly in that stratum's soil: the sums below of that one part, in
    // line (an end slice, a triangle, the same). Where the part has no
    // area, the strata are weighed one by one.
    if (lati && Contesto->Fasce) {
        const int i = ParteStriscia::StratoUnico(s, *Contesto->Fasce, fascia);
        const cStrato* strato = i >= 0 && i < numeroStrati ? &Pendio.Strati[i] : nullptr;
        if (strato) {
            const ParteStriscia::Retta base{s.is.y, s.id.y}, cima{s.ss.y, s.sd.y};
            const double h0 = cima.y0 - base.y0, h1 = cima.In(1.0) - base.In(1.0);
            // AreaTraLati of the four corners Trova would list.
            double a = std::fabs(0.5 * (s.sd.x - s.ss.x) * (h0 + h1));
            const bool trapezio = h0 >= 1e-12 && h1 >= 1e-12;
            // At an end of the surface a side of no height: the part is a
            // triangle, its vertices and area as the strata's loop below
            // finds them.
            ParteStriscia::PuntiLiberi<4> liberiTriangolo;
            PuntoR* const triangolo = liberiTriangolo.p;
            int nTriangolo = 4;
            if (!trapezio) {
                double e = 0.0;
                nTriangolo = ParteStriscia::Dentro(s, corda, triangolo, &e);
                a = 0.0;
                if (nTriangolo >= 3 && !AreaTraLati(triangolo, nTriangolo, false, a, nullptr))
                    a = CalcolaAreaPoligono(triangolo, nTriangolo);
                a = std::fabs(a);
            }
            if (nTriangolo >= 3 && a >= 1e-6) {
                const int indice = strato->IndiceTerreno;
                const RecordTerreno& t = TerrenoPerSuperficie(*this, indice);
                const bool impermeabile = strato->Impermeabile();
                if (!(std::fabs(corda - l) < 0.0001)) {
                    if (corda > 0.0) BaseInRoccia = t.TipoMateriale;
                } else if (Terreni && indice < ContatoriLavoro.NumeroTerreni &&
                           Terreni[indice].TipoMateriale == MATERIALE_ROCCIA) {
                    BaseInRoccia = 1;
                }
                if (!asciutta && !impermeabile && strato->PosizioneFalda == 2) {
                    // The water table crosses the stratum: the part (the
                    // slice's corners as Trova lists them) weighs dry above
                    // the water chord and saturated below it.
                    const PuntoR v[4] = {PuntoR(s.ss.x, base.y0), PuntoR(s.sd.x, base.In(1.0)),
                                         PuntoR(s.sd.x, cima.In(1.0)), PuntoR(s.ss.x, cima.y0)};
                    Peso = 0.0 + PesoParteImmersa(trapezio ? v : triangolo, nTriangolo, indice, a, nullptr);
                } else {
                    Peso = 0.0 + (!asciutta && !impermeabile && strato->PosizioneFalda == 1 ? a * t.PesoVolumeSaturo
                                                                                           : a * t.PesoVolume);
                }
                // The base's strength once the slice is weighed, its soil's
                // record taken again as for every part.
                double phi = 0.0, c = 0.0;
                CoppiaBase(*this, TerrenoPerSuperficie(*this, indice), phi, c);
                const double sommaCoesione = 0.0 + corda * c * 10000.0;
                const double sommaAttrito = 0.0 + corda * phi;
                const double inversoL = l > 0.0 ? 1.0 / l : 0.0;
                if (l > 0.0) {
                    Coesione = sommaCoesione * inversoL;
                    Attrito = sommaAttrito * GRADI_RADIANTI * inversoL;
                }
                const double basePermeabile = impermeabile ? 0.0 : 0.0 + corda;
                const double baseImpermeabile = impermeabile ? 0.0 + corda : 0.0;
                if (PresenzaFalda) PressioneNeutra *= basePermeabile * inversoL;
                if (std::fabs(baseImpermeabile + basePermeabile - l) > 0.05) SegnalaStato(*this, 105);
                return 0.0 + a;
            }
        }
    }

    if (Contesto) {
        Contesto->RiservaParti(numeroStrati);
        basi = Contesto->Parti;
    } else {
        basiLocali.resize(static_cast<size_t>(numeroStrati));
        basi = basiLocali.data();
    }
    int primo = -1, secondo = -1;
    double sommaArea = 0.0, sommaPeso = 0.0, baseImpermeabile = 0.0, basePermeabile = 0.0;
    ParteStriscia::PuntiLiberi<ParteStriscia::MassimoVertici> liberi;
    PuntoR* const convessa = liberi.p;
    // A part of area a with the length e of the base on it, weighing w.
    auto aggiungiParte = [&](const cStrato& strato, const RecordTerreno& t, int indice, double a, double w, double e) {
        basi[numeroBasi++] = {indice, e};
        (strato.Impermeabile() ? baseImpermeabile : basePermeabile) += e;
        sommaArea += a;
        sommaPeso += w;
        if (primo == -1) {
            if (e > 0.0) BaseInRoccia = t.TipoMateriale;
        } else if (Terreni && primo < ContatoriLavoro.NumeroTerreni &&
                   Terreni[primo].TipoMateriale == MATERIALE_ROCCIA) {
            BaseInRoccia = 1;
        }
    };
    // The weight of a part of area a wholly above or below the water table
    // (dry, or saturated in a permeable stratum under it).
    auto pesoParte = [&](const cStrato& strato, const RecordTerreno& t, double a) {
        return !asciutta && !strato.Impermeabile() && strato.PosizioneFalda == 1 ? a * t.PesoVolumeSaturo
                                                                                  : a * t.PesoVolume;
    };
    for (int i = 0; Pendio.Strati && i < Pendio.NumeroStrati; ++i) {
        const cStrato& strato = Pendio.Strati[i];
        if (!StratoNelRiquadro(strato)) continue;
        double e = 0.0;
        int n = lati ? ParteStriscia::Trova(s, corda, (*lati)[static_cast<size_t>(i)], Contesto->Fasce, fascia, i,
                                            convessa, &e)
                     : -1;
        cPoligono parte;
        const PuntoR* v = convessa;
        if (n < 0) {
            parte = ParteInStrato(*this, strato.Poligono, &e);
            n = parte.NumeroVertici();
            v = parte.Vertici();
        }
        if (n == 0) continue;
        const int indice = strato.IndiceTerreno;
        if (n < 3) {
            // A stratum that only touches the base lies below it.
            if (std::fabs(e - l) < 0.0001) secondo = indice;
            continue;
        }
        const RecordTerreno& t = TerrenoPerSuperficie(*this, indice);
        // The part's area alone: the slice keeps the centroid of its
        // polygon, and a part's weight does not depend on where the part's
        // own centroid lies.
        double a = 0.0;
        if (!AreaTraLati(v, n, false, a, nullptr)) a = CalcolaAreaPoligono(v, n);
        a = std::fabs(a);
        if (a >= 1e-6 && std::fabs(e - l) < 0.0001) primo = indice;
        if (a < 1e-6) {
            if (std::fabs(e - l) < 0.001) secondo = indice;
            e = 0.0;
        }

        const double w = !asciutta && !strato.Impermeabile() && strato.PosizioneFalda == 2
                             ? PesoParteImmersa(v, n, indice, a, nullptr)
                             : pesoParte(strato, t, a);
        aggiungiParte(strato, t, indice, a, w, e);
        if (!parte.Vuoto()) ResistenzaLati(parte, t);
    }

    if (OpzioniAnalisi.MetodoCorrente == METODO_SARMA) {
        const double sinistro = LatoSinistro().Lunghezza();
        const double destro = LatoDestro().Lunghezza();
        if (sinistro > 1e-5) {
            CoesioneSinistra /= sinistro;
            AttritoSinistro /= sinistro;
        }
        if (destro > 1e-5) {
            CoesioneDestra /= destro;
            AttritoDestro /= destro;
        }
        AttritoSinistro *= GRADI_RADIANTI;
        AttritoDestro *= GRADI_RADIANTI;
    }

    Peso = sommaPeso;
    double sommaCoesione = 0.0, sommaAttrito = 0.0;
    for (int k = 0; k < numeroBasi; ++k) {
        const ParteBase& b = basi[k];
        double phi = 0.0, c = 0.0;
        CoppiaBase(*this, TerrenoPerSuperficie(*this, b.terreno), phi, c);
        sommaCoesione += b.base * c * 10000.0;
        sommaAttrito += b.base * phi;
    }
    // A base of no length has no mean strength. One division for the
    // three means.
    const double inversoL = l > 0.0 ? 1.0 / l : 0.0;
    if (l > 0.0) {
        Coesione = sommaCoesione * inversoL;
        Attrito = sommaAttrito * GRADI_RADIANTI * inversoL;
    }
    if (primo >= 0 && secondo >= 0) ParametriBaseDueStrati(primo, secondo);

    if (PresenzaFalda) PressioneNeutra *= basePermeabile * inversoL;
    if (std::fabs(baseImpermeabile + basePermeabile - l) > 0.05) SegnalaStato(*this, 105);
    return sommaArea;
}

double cStriscia::PesoParteImmersa(const cPoligono& parte, int terreno, double area, PuntoR* baricentro) {
    return PesoParteImmersa(parte.Vertici(), parte.NumeroVertici(), terreno, area, baricentro);
}

double cStriscia::PesoParteImmersa(const PuntoR* v, int n, int terreno, double area, PuntoR* baricentro) {
    const RecordTerreno& t = TerrenoPerSuperficie(*this, terreno);
    const double g = t.PesoVolume;
    const double gs = t.PesoVolumeSaturo;
    const Spigoli s = SpigoliStriscia();
    const PuntoR wl(s.ss.x, FaldaSinistra);
    const PuntoR wr(s.sd.x, FaldaDestra);
    if (n < 3) return area * gs;
    double w = 0.0;
    if (PesoAnelloUnico(v, n, g, gs, wl, wr, area, baricentro, w)) return w;

    // Room for the flags and the ring: on the stack for the few vertices of
    // a part found between two sides (six at most).
    constexpr int POCHI = 8;
    char sottoPochi[POCHI];
    PuntoR anelloPochi[POCHI + 2];
    std::vector<char> sottoMolti;
    std::vector<PuntoR> anelloMolti;
    char* sotto = sottoPochi;
    PuntoR* anello = anelloPochi;
    if (n > POCHI) {
        sottoMolti.resize(static_cast<size_t>(n));
        anelloMolti.resize(static_cast<size_t>(n) + 2);
        sotto = sottoMolti.data();
        anello = anelloMolti.data();
    }

    // Every vertex on or below the water chord (to the millimetre): the
    // part is wholly submerged. For a whole slice this is its top: the
    // upper corners against the water levels of the two sides.
    bool sommersa = true, asciutta = true;
    // DistanzaConSegno from wl to wr, its length taken once.
    const PuntoR corda = wr - wl;
    const double lunghezza = corda.Modulo();
    for (int i = 0; i < n; ++i) {
        const PuntoR p = v[i];
        const double yw = Interpola(p.x, wl.x, wl.y, wr.x, wr.y);
        if (Millimetri(p.y) > Millimetri(yw)) sommersa = false;
        double d = lunghezza > 0 ? corda.ProdottoVettoriale(p - wl) / lunghezza : p.Distanza(wl);
        if (std::fabs(d) < 1e-9) d = 0.0;
        sotto[i] = d <= 0.0;
        if (sotto[i]) asciutta = false;
    }
    if (sommersa) return area * gs;
    // No vertex under the water chord: a part wholly above the water table
    // weighs dry.
    if (asciutta) return area * g;

    // The submerged ring: the entry point where the outline goes under the
    // water chord, the submerged vertices, the exit point. The walk starts
    // just after the last dry vertex so that the submerged vertices follow
    // one another along the outline, wherever the outline's first vertex is.
    int ultimoAsciutto = 0;
    for (int i = 0; i < n; ++i)
        if (!sotto[i]) ultimoAsciutto = i;
    const int inizio = (ultimoAsciutto + 1) % n;
    int primo = -1, ultimo = -1;
    int m = 1;  // anello[0]: the entry point
    for (int k = 0, i = inizio; k < n; ++k, i = i + 1 < n ? i + 1 : 0) {
        if (!sotto[i]) continue;
        if (primo < 0) primo = i;
        ultimo = i;
        anello[m++] = v[i];
    }
    PuntoR x;
    int da = 0;
    if (PuntoSuFalda(v, n, (primo + n - 1) % n, wl, wr, x))
        anello[0] = x;
    else
        da = 1;
    if (PuntoSuFalda(v, n, ultimo, wl, wr, x)) anello[m++] = x;
    if (m - da < 3) return area * gs;

    PuntoR cs;
    const double as = CalcolaAreaPoligono(anello + da, m - da, baricentro ? &cs : nullptr);
    return PesoDaAnello(area, g, gs, as, cs, baricentro);
}

void cStriscia::CalcolaAcquaLibera() {
    if (!HaSpigoli(*this)) return;
    const Spigoli s = SpigoliStriscia();
    const PuntoR ul = s.ss;
    const PuntoR ur = s.sd;
    const double lt = ul.Distanza(ur);
    // A top of no length has no direction for the water to push along.
    if (!(lt > 0.0)) return;
    const double cosb = (ur.x - ul.x) / lt;
    const double sinb = (ur.y - ul.y) / lt;

    PuntoR da, a;
    PuntoR poligono[4];
    int n = 0;
    if (ul.y <= FaldaSinistra && ur.y <= FaldaDestra) {
        da = ul;
        a = ur;
        poligono[n++] = PuntoR(ul.x, FaldaSinistra);
        poligono[n++] = ul;
        poligono[n++] = ur;
        poligono[n++] = PuntoR(ur.x, FaldaDestra);
    } else {
        PuntoR x;
        if (!IntersecaSegmenti(ul, ur, PuntoR(ul.x, FaldaSinistra), PuntoR(ur.x, FaldaDestra), x)) return;
        if (ul.y <= FaldaSinistra) {
            da = ul;
            a = x;
            poligono[n++] = PuntoR(ul.x, FaldaSinistra);
            poligono[n++] = ul;
            poligono[n++] = x;
        } else if (ur.y <= FaldaDestra) {
            da = x;
            a = ur;
            poligono[n++] = x;
            poligono[n++] = ur;
            poligono[n++] = PuntoR(ur.x, FaldaDestra);
        } else {
            return;
        }
    }
    const double ls = da.Distanza(a);
    const PuntoR m = (da + a) * 0.5;
    const double h = QuotaFaldaIn(*this, FALDA_FREATICA, m.x);
    ForzaAcqua = PuntoR(sinb, cosb) * (PESO_ACQUA * (h - m.y) * ls);

    PuntoR centro;
    const double areaAcqua = CalcolaAreaPoligono(poligono, n, &centro);
    // Water only touching the top has no centroid: the force, then 0,
    // acts at the middle of the submerged top.
    const double xc = areaAcqua != 0.0 ? centro.x : m.x;
    const double yc = std::fabs(a.x - da.x) <= 0.0001 ? da.y : Interpola(xc, da.x, da.y, a.x, a.y);
    PuntoForzaAcqua = PuntoR(xc, yc);
}

void cStriscia::CalcolaCarichi() {
    if (!Pendio.Carichi || Pendio.NumeroCarichi <= 0 || !HaSpigoli(*this)) return;
    const bool sismica = SismicaSuperficie(*this);
    double gG = 1.0, gQ = 1.0;
    const int normativa = ContatoriLavoro.Normativa;
    if ((normativa == 1 || normativa == 2) && CasoSuperficie(*this) == 1) {
        const RecordCoefficientiParziali& c = sismica ? CoefficientiParzialiSismici : CoefficientiParzialiStatici;
        gG = c[CP_GAMMA_G_SFAVOREVOLE];
        gQ = c[CP_GAMMA_Q_SFAVOREVOLE];
    }
    const Spigoli s = SpigoliStriscia();
    const double xl = s.ss.x;
    const double xr = s.sd.x;
    double sv = 0.0, sh = 0.0, mv = 0.0, mh = 0.0;
    for (int i = 0; i < Pendio.NumeroCarichi; ++i) {
        const RecordCarico& q = Pendio.Carichi[i];
        double f = gG;
        if (q.Durata != CARICO_PERMANENTE) f = gQ * (sismica ? q.CoeffCombinazioneSismica : 1.0);
        const double x1 = q.XInizio;
        const double x2 = q.XFine;
        if (q.Tipo == CARICO_CONCENTRATO) {
            if (!OpzioniAnalisi.CarichiConcentratiAttivi || !(xl <= x1 && x1 < xr)) continue;
            const double v = f * q.QyInizio;
            const double h = f * q.QxInizio;
            sv += v;
            sh += h;
            mv += v * x1;
            mh += h * q.Quota;
        } else if (q.Tipo == CARICO_DISTRIBUITO) {
            if (!OpzioniAnalisi.CarichiDistribuitiAttivi || !(xl < x2 && xr > x1) || std::fabs(x2 - x1) < 0.001)
                continue;
            const double qx1 = f * q.QxInizio, qx2 = f * q.QxFine;
            const double qy1 = f * q.QyInizio, qy2 = f * q.QyFine;
            const double a = Massimo(xl, x1);
            const double b = Minimo(xr, x2);
            if (std::fabs(qy1) > 1.0 || std::fabs(qy2) > 1.0) {
                const double r = RisultanteTrapezio(qy1, qy2, x1, x2, a, b, b - a);
                sv += r;
                mv += r * (a + b) / 2.0;
            }
            if (std::fabs(qx1) > 1.0 || std::fabs(qx2) > 1.0) {
                double ya = Pendio.QuotaSuperficie(0, a);
                double yb = Pendio.QuotaSuperficie(0, b);
                if (ya > yb) ScambiaDouble(ya, yb);
                const double r = RisultanteTrapezio(qx1, qx2, x1, x2, a, b, yb - ya);
                sh += r;
                mh += r * (ya + yb) / 2.0;
            }
        }
    }
    // The point of application moves to the resultant; forces that cancel
    // the present ones leave it where it is.
    if (std::fabs(sv) > 0.001 && ForzaEsterna.y + sv != 0.0)
        PuntoForzaEsterna.x = (ForzaEsterna.y * PuntoForzaEsterna.x + mv) / (ForzaEsterna.y + sv);
    if (std::fabs(sh) > 0.001 && ForzaEsterna.x + sh != 0.0)
        PuntoForzaEsterna.y = (ForzaEsterna.x * PuntoForzaEsterna.y + mh) / (ForzaEsterna.x + sh);
    ForzaEsterna += PuntoR(sh, sv);
}

// ---------------------------------------------------------------------------
// Base strength

void cStriscia::ParametriBase(const RecordTerreno& t, double* attrito, double* coesione) {
    double phi = t.AngoloAttrito;
    double c = t.Coesione;
    if (t.TipoMateriale == MATERIALE_ROCCIA) {
        Roccia.mb = t.mb;
        Roccia.s = t.s;
        Roccia.a = t.a;
        Roccia.AttritoResiduo = t.AngoloResiduo;
        Roccia.PesoVolume = t.PesoVolume;
        Roccia.JRC = t.JRC;
        Roccia.JCS = t.JCS;
        Roccia.SigmaCi = t.SigmaCi;
        const double altezza = (AltezzaSinistra() + AltezzaDestra()) / 2.0;
        const double larghezza = Larghezza();
        cHoekBarton roccia;
        roccia.Calcola(OpzioniAnalisi.CriterioRocce, larghezza > 0.0 ? Peso / larghezza : 0.0, altezza, this);
        phi = roccia.Attrito;
        c = roccia.Coesione;
    } else if (OpzioniAnalisi.TipoAnalisiTerreni == 1) {
        phi = t.AngoloAttritoTotale;
        c = t.CoesioneTotale;
    }
    if (attrito) *attrito = phi;
    if (coesione) *coesione = c;
}

void cStriscia::ParametriBaseDueStrati(int sopra, int sotto) {
    const RecordTerreno& a = TerrenoPerSuperficie(*this, sopra, 0);
    const RecordTerreno& b = TerrenoPerSuperficie(*this, sotto, 1);
    const bool rocciaA = a.TipoMateriale == MATERIALE_ROCCIA;
    const bool rocciaB = b.TipoMateriale == MATERIALE_ROCCIA;
    auto prendi = [this](double phi, double c) {
        Coesione = c * 10000.0;
        Attrito = phi * GRADI_RADIANTI;
    };
    double phiA = 0.0, cA = 0.0, phiB = 0.0, cB = 0.0;
    if (rocciaA != rocciaB) {
        ParametriBase(rocciaA ? a : b, &phiA, &cA);
        prendi(phiA, cA);
        BaseInRoccia = 1;
    } else if (rocciaA) {
        BaseInRoccia = 1;
        ParametriBase(a, &phiA, &cA);
        ParametriBase(b, &phiB, &cB);
        if (cB < cA)
            prendi(phiB, cB);
        else
            prendi(phiA, cA);
    } else if (OpzioniAnalisi.TipoAnalisiTerreni == 1) {
        if (b.CoesioneTotale < a.CoesioneTotale)
            prendi(b.AngoloAttritoTotale, b.CoesioneTotale);
        else
            prendi(a.AngoloAttritoTotale, a.CoesioneTotale);
    } else if (OpzioniAnalisi.TipoAnalisiTerreni == 0) {
        const double sigma = LunghezzaBase > 0.0 ? Peso / LunghezzaBase / 10000.0 : 0.0;
        const double tauA = std::tan(a.AngoloAttrito * GRADI_RADIANTI) * sigma + a.Coesione;
        const double tauB = std::tan(b.AngoloAttrito * GRADI_RADIANTI) * sigma + b.Coesione;
        if (tauA <= tauB)
            prendi(a.AngoloAttrito, a.Coesione);
        else
            prendi(b.AngoloAttrito, b.Coesione);
    }
}

void cStriscia::ResistenzaLati(const cPoligono& parte, const RecordTerreno& t) {
    if (OpzioniAnalisi.MetodoCorrente != METODO_SARMA) return;
    const SegmentoR sinistro = LatoSinistro();
    const SegmentoR destro = LatoDestro();
    // The part's sides along the right side run upwards (counter-clockwise).
    const SegmentoR destroSu(destro.Fine, destro.Inizio);
    const bool suSinistro = sinistro.Lunghezza() > 0.1;
    const bool suDestro = destro.Lunghezza() > 0.1;
    for (int i = 0; i < parte.NumeroVertici(); ++i) {
        const SegmentoR lato = parte.Lato(i);
        const double l = lato.Lunghezza();
        if (suSinistro && sinistro.ContieneSegmentoConcorde(lato)) {
            CoesioneSinistra += l * t.Coesione * 10000.0;
            AttritoSinistro += l * t.AngoloAttrito;
        }
        if (suDestro && destroSu.ContieneSegmentoConcorde(lato)) {
            CoesioneDestra += l * t.Coesione * 10000.0;
            AttritoDestro += l * t.AngoloAttrito;
        }
    }
}
