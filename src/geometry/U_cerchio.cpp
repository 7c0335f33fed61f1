#include "U_cerchio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "U_liste.h"
#include "U_poligono.h"
#include "Ze_utility.h"
#include "Ze_memoria.h"

namespace {

// A block of the malloc family holding n points (null for n = 0).
PuntoR* CopiaPunti(const PuntoR* p, int n) {
    if (n <= 0) return nullptr;
    auto* r = static_cast<PuntoR*>(AllocaC(sizeof(PuntoR) * static_cast<size_t>(n)));
    if (r) std::copy(p, p + n, r);
    return r;
}

}  // namespace

bool Cerchio::PuntoInterno(PuntoR p) const {
    double d = Centro.Distanza(p);
    if (std::fabs(d - Raggio) < 1e-9) d = Raggio;
    return d < Raggio;
}

PuntoR* Cerchio::IntersezioniRetta(PuntoR a, PuntoR b, int& n) const {
    n = 0;
    // The line in parametric form P = F + s u, F the foot of the centre on
    // it: accurate for every direction, also a nearly vertical one. Two equal
    // points give no direction: the line is then taken as the vertical
    // through them.
    PuntoR d = b - a;
    double l = d.Modulo();
    PuntoR u = l > 0.0 ? d / l : PuntoR(0.0, 1.0);
    double distanza = l > 0.0 ? DistanzaConSegno(a, b, Centro) : Centro.x - a.x;
    if (std::fabs(distanza) > Raggio) return nullptr;

    PuntoR f = a + u * u.ProdottoScalare(Centro - a);
    double h2 = Raggio * Raggio - (Centro - f).ModuloQuadro();
    double s = h2 > 0.0 ? std::sqrt(h2) : 0.0;
    PuntoR p[2] = {f - u * s, f + u * s};
    // By increasing x, or by increasing y on a vertical line.
    bool verticale = std::fabs(a.x - b.x) < 1e-9;
    if (verticale ? p[0].y > p[1].y : p[0].x > p[1].x) ScambiaPunti(p[0], p[1]);

    PuntoR* r = CopiaPunti(p, 2);
    if (r) n = 2;
    return r;
}

PuntoR* Cerchio::IntersezioniSegmento(const SegmentoR& s, int& n) const {
    n = 0;
    if (PuntoInterno(s.Inizio) && PuntoInterno(s.Fine)) return nullptr;
    int k = 0;
    PuntoR* p = IntersezioniRetta(s.Inizio, s.Fine, k);
    if (!p) return nullptr;
    for (int i = k - 1; i >= 0; --i)
        if (!s.ContienePunto(p[i])) EliminaElemento(i, k, p);
    if (k == 0) {
        LiberaPuntatore(p);
        return nullptr;
    }
    n = k;
    return p;
}

PuntoR* Cerchio::IntersezioniPoligono(const cPoligono& g, int& n, const PuntoR* v, Lista<int>* lati) const {
    n = 0;
    std::vector<PuntoR> punti;
    std::vector<int> indici;  // the side of every point
    for (int i = 0; i < g.NumeroVertici(); ++i) {
        SegmentoR lato = g.Lato(i);
        int k = 0;
        PuntoR* p = IntersezioniRetta(lato.Inizio, lato.Fine, k);
        for (int j = 0; j < k; ++j) {
            if (!lato.ContienePunto(p[j])) continue;
            punti.push_back(p[j]);
            indici.push_back(i);
        }
        LiberaPuntatore(p);
    }
    int m = static_cast<int>(punti.size());
    // A crossing at a vertex, found on both of its sides, is kept once; the
    // side list follows the points.
    if (m > 1) m = EliminaPuntiDoppi(punti.data(), m, 2, 1e-6, indici.data());
    punti.resize(static_cast<size_t>(m));
    indici.resize(static_cast<size_t>(m));

    if (v && m > 1) {
        // By y then x for a vertical direction, else by x then y; the side
        // list is sorted along.
        bool perY = std::fabs(v->x) <= 1e-6;
        std::vector<int> ordine(static_cast<size_t>(m));
        for (int i = 0; i < m; ++i) ordine[static_cast<size_t>(i)] = i;
        std::stable_sort(ordine.begin(), ordine.end(), [&](int a, int b) {
            PuntoR pa = punti[static_cast<size_t>(a)], pb = punti[static_cast<size_t>(b)];
            if (perY) return pa.y < pb.y || (pa.y == pb.y && pa.x < pb.x);
            return pa.x < pb.x || (pa.x == pb.x && pa.y < pb.y);
        });
        std::vector<PuntoR> p2;
        std::vector<int> i2;
        for (int i : ordine) {
            p2.push_back(punti[static_cast<size_t>(i)]);
            i2.push_back(indici[static_cast<size_t>(i)]);
        }
        punti.swap(p2);
        indici.swap(i2);
    }

    if (lati)
        for (int i : indici) lati->Aggiungi(i);
    PuntoR* r = CopiaPunti(punti.data(), m);
    if (r) n = m;
    return r;
}
