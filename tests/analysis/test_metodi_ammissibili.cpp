// Admissible solutions: a method answers the physically meaningful root of
// its equations, continued from the simplified factors, or says that it did
// not converge; never a number from a root that pulls the slices apart.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Ze_metodi.h"
#include "test_metodi_problemi.h"

using namespace problemi;

namespace {

// A three-layer section in the manner of ACADS 1(c) and 1(d) (Donald &
// Giam 1989): c' 5.3 kPa / phi' 23 above y 31, a cohesionless layer
// (phi' 38) down to y 27, c' 7.2 kPa / phi' 20 below; all 19.5 kN/m3, dry,
// under a horizontal seismic coefficient of 0.15.
void Stratificato() {
    DefinisciTerreni({{19.5 * KN, 23, 5.3 * KN}, {19.5 * KN, 38, 0}, {19.5 * KN, 20, 7.2 * KN}});
    Modello({{0, 25}, {30, 25}, {50, 35}, {90, 35}},
            {{{{42, 31}, {90, 31}, {90, 35}, {50, 35}}, 0},
             {{{34, 27}, {90, 27}, {90, 31}, {42, 31}}, 1},
             {{{0, 0}, {90, 0}, {90, 27}, {34, 27}, {30, 25}, {0, 25}}, 2}});
}

struct Risultato {
    EsitoMetodo e;
    double tensione = 0.0;  // the largest inter-slice tension over the weight
};

Risultato Calcola(PuntoR centro, double raggio, int n, int metodo) {
    static LavoroMetodi lavoro;
    CerchioCritico rec;
    std::vector<cStriscia> s = AffettaCerchio(rec, centro, raggio, n);
    for (cStriscia& z : s) z.VettoreForza(0.15, 0.0);
    Risultato r;
    CalcolaFSStrisce(rec, s.data(), static_cast<int>(s.size()), SpinteAcquaEstremi{}, metodo, 1, 0.0, lavoro, &r.e);
    for (size_t i = 0; i + 1 < s.size(); ++i) r.tensione = std::fmax(r.tensione, -s[i].SpintaDestra / rec.peso);
    return r;
}

}  // namespace

// Bell on the deep circle: within 3% of Spencer whatever the slices (the
// moment residual of Bell's stress shape has a second root at about half
// the factor, where the bases of almost every slice would be in tension).
TEST(MetodiAmmissibili, BellSulCerchioStratificato) {
    Problema p;
    Stratificato();
    for (int n : {20, 40, 100}) {
        const Risultato bell = Calcola(PuntoR(26, 59.5), 34.75, n, METODO_BELL);
        const Risultato spencer = Calcola(PuntoR(26, 59.5), 34.75, n, METODO_SPENCER);
        ASSERT_EQ(bell.e.stato, STATO_FS_CALCOLATO) << n;
        ASSERT_EQ(spencer.e.stato, STATO_FS_CALCOLATO) << n;
        EXPECT_NEAR(bell.e.fs, spencer.e.fs, 0.03 * spencer.e.fs) << n;
    }
}

// A shallow circle through the cohesionless layer: from 30 slices on,
// Newton from lambda 0 used to land on a second root of Spencer's and
// Morgenstern-Price's equations (lambda -0.45, 10% above the other
// methods) with the inner boundaries pulling at 12% of the weight. The
// answer is the root the search continues from lambda 0, the same at every
// slice count and next to Sarma's and Maksimovic's.
TEST(MetodiAmmissibili, RigorosiSenzaRadiciInTrazione) {
    Problema p;
    Stratificato();
    const PuntoR centro(34, 40);
    const double raggio = 15.5;
    const double riferimento = Calcola(centro, raggio, 20, METODO_SARMA).e.fs;
    for (int m : {METODO_SPENCER, METODO_MORGENSTERN, METODO_GLE}) {
        for (int n : {20, 30, 40, 100}) {
            SCOPED_TRACE(std::string(NomiMetodi[m]) + " " + std::to_string(n));
            const Risultato r = Calcola(centro, raggio, n, m);
            ASSERT_EQ(r.e.stato, STATO_FS_CALCOLATO);
            EXPECT_NEAR(r.e.fs, riferimento, 0.01 * riferimento);
            EXPECT_GT(r.e.lambda, 0.0);
            EXPECT_LT(r.tensione, 0.01);
        }
    }
}

// A circular search over the layered section: Bell's minimum is one that
// Spencer's value on the same circle confirms within 3%, and no circle gets
// from Bell a factor well below Spencer's (a spurious root would).
TEST(MetodiAmmissibili, RicercaCircolareBell) {
    Problema p;
    Stratificato();
    double minimo = 1e300, spencerMinimo = 0.0;
    int calcolati = 0;
    for (int ix = 0; ix < 9; ++ix)
        for (int iy = 0; iy < 9; ++iy)
            for (int ir = 0; ir < 6; ++ir) {
                const PuntoR c(18 + 2.0 * ix, 40 + 3.0 * iy);
                const double r = c.y - 24.5 + 2.0 * ir;
                const Risultato bell = Calcola(c, r, 30, METODO_BELL);
                const Risultato spencer = Calcola(c, r, 30, METODO_SPENCER);
                if (bell.e.stato != STATO_FS_CALCOLATO || spencer.e.stato != STATO_FS_CALCOLATO) continue;
                ++calcolati;
                EXPECT_GT(bell.e.fs, 0.95 * spencer.e.fs) << c.x << " " << c.y << " " << r;
                if (bell.e.fs < minimo) minimo = bell.e.fs, spencerMinimo = spencer.e.fs;
            }
    EXPECT_GT(calcolati, 400);
    EXPECT_NEAR(minimo, spencerMinimo, 0.03 * spencerMinimo);
}
