/*
 * Finds points on polylines by abscissa and moves trial failure surfaces, judging them against the
 * first surface of the global Pendio. A translation or rotation changes the caller's polyline in
 * place, then both go through the same cut, end fitting and validity test, which yields the vertex
 * count or -1. The abscissa lookup is one search over a vertex array, with a wrapper that supplies
 * the ground profile when no polyline is given. The search settings are shifted separately,
 * directly in the global option records.
 */
#include "U_trasformasuperfici.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Dati.h"
#include "U_pendio.h"
#include "U_polilinea.h"
#include "U_superficirottura.h"
#include "Ze_utility.h"

namespace {

int Millimetri(double x) { return ArrotondaInt(x, 1000.0); }

bool HaProfilo() { return Pendio.NumeroSuperfici > 0 && Pendio.Superfici != nullptr; }

// Steps shared by the translation and the rotation once the vertices have
// moved: the cut with the profile, the end beyond the extent, the fit of the
// ends; then the validity test.
int Ritaglia(cPolilinea& l, bool eliminaDoppi) {
    if (!HaProfilo()) return -1;
    l.TagliaSopra(Pendio.Superfici[0].Polilinea);
    const int n = l.NumeroVertici();
    // One vertex or none cannot make a surface (and has no previous vertex
    // to compare the last one with).
    if (n < 2) return -1;
    if (l.Vertice(n - 1).x > Pendio.Vertice2.x) return -1;
    // Keeps the last abscissa from falling left of the one before it, since the validity test
    // refuses a polyline that goes backwards.
    l.Vertice(n - 1).x = std::max(l.Vertice(n - 1).x, l.Vertice(n - 2).x);
    cSuperficiRottura lavoro;
    if (!lavoro.AdattaAlProfilo(l, 0, -1)) return -1;
    if (eliminaDoppi) l.EliminaVerticiDoppi();
    return SuperficieGenericaValida(l) ? l.NumeroVertici() : -1;
}

}  // namespace

int PuntoVerticiAscissa(const PuntoR* v, const int* mm, int n, double x, int& da, double* y, PuntoR* secondo,
                        int* lato, int* lato2) {
    if (n <= 0) return 0;
    // A single vertex has no side to interpolate on: its ordinate answers for any x, and da stays
    // as it came.
    if (n == 1) {
        if (y) *y = v[0].y;
        if (lato) *lato = 0;
        return 1;
    }
    auto millimetri = [&](int k) { return mm ? mm[k] : Millimetri(v[k].x); };
    const int mx = Millimetri(x);
    // Vertices before da are not looked at, so a caller that passes da back must not go to a
    // smaller x.
    int i = da < 0 ? 0 : da;
    while (i < n && millimetri(i) < mx) ++i;
    // Stored before i is clamped to a side: da can be 0, or n when x lies beyond the last vertex.
    da = i;
    if (i == 0) i = 1;
    // Beyond the last vertex the last side is extended.
    if (i >= n) i = n - 1;
    const PuntoR a = v[i - 1];
    const PuntoR b = v[i];
    const double dx = b.x - a.x;
    if (y) *y = dx > 0.0 ? a.y + (x - a.x) * (b.y - a.y) / dx : a.y;
    if (lato) *lato = i;
    // With abscissae 0, 5, 5, 8 and x = 5, i is 1 and j reaches 2: *lato and *lato2 are both 1 and
    // *secondo is vertex 2.
    int j = i;
    while (j + 1 < n && millimetri(j + 1) == mx) ++j;
    if (j == i) return 1;
    if (secondo) *secondo = v[j];
    if (lato2) *lato2 = j - 1;
    return 2;
}

int PuntoPolilineaAscissa(const cPolilinea* l, double x, double* y, PuntoR* secondo, int* lato, int* lato2) {
    // Declared at function level because l may point to it until the search ends.
    cPolilinea profilo;
    if (!l) {
        if (!HaProfilo()) return 0;
        profilo = Pendio.Superfici[0].Polilinea;
        profilo.EliminaAllineati(1e-10);
        l = &profilo;
    }
    int da = 0;
    return PuntoVerticiAscissa(l->Vertici(), nullptr, l->NumeroVertici(), x, da, y, secondo, lato, lato2);
}

int SuperficieGenericaValida(const cPolilinea& l) {
    if (!HaProfilo()) return 0;
    const cPolilinea& profilo = Pendio.Superfici[0].Polilinea;
    if (!profilo.Monotona(0, 1) || !l.Monotona(0, 1)) return 0;
    // The two end vertices are skipped: they are meant to lie on the profile.
    for (int j = 1; j + 1 < l.NumeroVertici(); ++j)
        if (profilo.PosizionePunto(l.Vertice(j)) >= 0) return 0;
    return l.IntersezioniPolilinea(profilo).count == 2 ? 1 : 0;
}

int TraslaSuperficieGenerica(double dx, double dy, cPolilinea& l) {
    l += PuntoR(dx, dy);
    return Ritaglia(l, true);
}

int RuotaSuperficieGenerica(double gradi, cPolilinea& l) {
    const double a = gradi * std::numbers::pi / 180.0;
    if (a >= std::numbers::pi / 2 || a < -std::numbers::pi / 2) return l.NumeroVertici();
    if (l.NumeroVertici() < 1) return -1;
    const PuntoR o = l.Vertice(0);
    const double c = std::cos(a), s = std::sin(a);
    for (int k = 1; k < l.NumeroVertici(); ++k) {
        // The offset is taken before the vertex is overwritten, as both new coordinates need both
        // old ones.
        const PuntoR d = l.Vertice(k) - o;
        l.Vertice(k) = PuntoR(o.x + d.x * c - d.y * s, o.y + d.y * c + d.x * s);
    }
    return Ritaglia(l, false);
}

void TraslaParametriRicerca(PuntoR v) {
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    o.OrigineMaglia += v;
    if (o.CerchiPassantiP) o.PuntoP += v;
    if (o.CerchiPassantiP1P2) {
        o.PuntoP1 += v;
        o.PuntoP2 += v;
    }
    if (o.CerchiTangentiRetta) {
        o.PuntoQ1 += v;
        o.PuntoQ2 += v;
    }
    RecordCondizioniEsclusione& e = CondizioniEsclusione;
    if (e.EscludiXValleMinore) e.LimiteXValleMinore += v.x;
    if (e.EscludiXMonteMaggiore) e.LimiteXMonteMaggiore += v.x;
    if (e.EscludiYInferiore) e.LimiteYInferiore += v.y;
}
