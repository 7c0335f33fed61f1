#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AiutiTest.h"
#include "U_cerchio.h"
#include "U_liste.h"
#include "U_poligono.h"
#include "Ze_utility.h"

namespace {

// The answered points, the block released (the count is read after the
// call that sets it).
std::vector<PuntoR> Prendi(PuntoR* p, const int& n) {
    std::vector<PuntoR> r(p, p + n);
    LiberaPuntatore(p);
    return r;
}

const Cerchio kUnitario(PuntoR(0.0, 0.0), 1.0);

}  // namespace

TEST(Cerchio, ConstructionAndStrictInside) {
    Cerchio c(PuntoR(2.0, 3.0), 4.0);
    EXPECT_EQ(c.Tipo, 0);
    EXPECT_EQ(c.Punto1, PuntoR());
    EXPECT_EQ(c.Punto2, PuntoR());
    EXPECT_EQ(c.Raggio, 4.0);

    EXPECT_FALSE(kUnitario.PuntoInterno(PuntoR(1.0 - 1e-10, 0.0)));  // on the circle
    EXPECT_TRUE(kUnitario.PuntoInterno(PuntoR(1.0 - 1e-8, 0.0)));
    EXPECT_FALSE(kUnitario.PuntoInterno(PuntoR(0.0, 1.0)));
    EXPECT_TRUE(kUnitario.PuntoInterno(PuntoR(0.0, 0.0)));
    EXPECT_FALSE(kUnitario.PuntoInterno(PuntoR(2.0, 0.0)));
}

TEST(Cerchio, LineCrossingsOrderedAndTangent) {
    int n = -1;
    auto p = Prendi(kUnitario.IntersezioniRetta(PuntoR(5.0, 0.0), PuntoR(-3.0, 0.0), n), n);
    ASSERT_EQ(n, 2);
    AttesoPunto(p[0], -1.0, 0.0);  // by increasing x whatever the direction
    AttesoPunto(p[1], 1.0, 0.0);

    p = Prendi(kUnitario.IntersezioniRetta(PuntoR(0.5, 2.0), PuntoR(0.5, -7.0), n), n);
    ASSERT_EQ(n, 2);
    AttesoPunto(p[0], 0.5, -std::sqrt(0.75));  // vertical: by increasing y
    AttesoPunto(p[1], 0.5, std::sqrt(0.75));

    p = Prendi(kUnitario.IntersezioniRetta(PuntoR(-3.0, 1.0), PuntoR(3.0, 1.0), n), n);
    ASSERT_EQ(n, 2);  // tangent: the touching point twice
    AttesoPunto(p[0], 0.0, 1.0);
    AttesoPunto(p[1], 0.0, 1.0);

    n = -1;
    EXPECT_EQ(kUnitario.IntersezioniRetta(PuntoR(-3.0, 1.0000001), PuntoR(3.0, 1.0000001), n), nullptr);
    EXPECT_EQ(n, 0);
}

TEST(Cerchio, NearlyVerticalLineGivesPointsOnTheCircle) {
    // A line through (x0, -50) and (x0 + 1e-8, 50): its slope is 1e10.
    const Cerchio c(PuntoR(12.0, -7.0), 25.0);
    const double casi[] = {12.3, 0.0, 36.9, -12.99};
    for (double x0 : casi) {
        SCOPED_TRACE(x0);
        int n = 0;
        auto p = Prendi(c.IntersezioniRetta(PuntoR(x0, -50.0), PuntoR(x0 + 1e-8, 50.0), n), n);
        ASSERT_EQ(n, 2);
        for (const PuntoR& q : p) {
            EXPECT_NEAR(q.Distanza(c.Centro), c.Raggio, 1e-9);
            EXPECT_NEAR(q.x, x0, 1e-7);
        }
        EXPECT_LE(p[0].x, p[1].x);
    }
    // A steep line with a small but larger dx, and one slanted either way.
    const PuntoR dirs[] = {{1e-6, 1.0}, {-1e-7, 1.0}, {1.0, 0.3}, {-0.7, 0.2}};
    for (PuntoR d : dirs) {
        PuntoR a(10.0, -5.0);
        int n = 0;
        auto p = Prendi(c.IntersezioniRetta(a, a + d * 10.0, n), n);
        ASSERT_EQ(n, 2);
        for (const PuntoR& q : p) {
            EXPECT_NEAR(q.Distanza(c.Centro), c.Raggio, 1e-9);
            EXPECT_NEAR(SegmentoR(a, a + d).CoordinateLocali(q).y, 0.0, 1e-9);
        }
    }
}

TEST(Cerchio, CoincidentPointsAreTakenAsAVerticalLine) {
    int n = 0;
    auto p = Prendi(kUnitario.IntersezioniRetta(PuntoR(0.6, 0.0), PuntoR(0.6, 0.0), n), n);
    ASSERT_EQ(n, 2);
    AttesoPunto(p[0], 0.6, -0.8);
    AttesoPunto(p[1], 0.6, 0.8);
    EXPECT_EQ(kUnitario.IntersezioniRetta(PuntoR(1.5, 0.0), PuntoR(1.5, 0.0), n), nullptr);
    EXPECT_EQ(n, 0);
}

TEST(Cerchio, SegmentCrossings) {
    int n = -1;
    auto p = Prendi(kUnitario.IntersezioniSegmento(SegmentoR(PuntoR(0.0, 0.0), PuntoR(2.0, 0.0)), n), n);
    ASSERT_EQ(n, 1);
    AttesoPunto(p[0], 1.0, 0.0);

    n = -1;
    EXPECT_EQ(kUnitario.IntersezioniSegmento(SegmentoR(PuntoR(-0.5, 0.0), PuntoR(0.5, 0.0)), n), nullptr);
    EXPECT_EQ(n, 0);  // both ends inside
    n = -1;
    EXPECT_EQ(kUnitario.IntersezioniSegmento(SegmentoR(PuntoR(2.0, 0.0), PuntoR(3.0, 0.0)), n), nullptr);
    EXPECT_EQ(n, 0);  // the line meets the circle off the segment
    EXPECT_EQ(kUnitario.IntersezioniSegmento(SegmentoR(PuntoR(2.0, 3.0), PuntoR(3.0, 3.0)), n), nullptr);

    p = Prendi(kUnitario.IntersezioniSegmento(SegmentoR(PuntoR(3.0, 0.0), PuntoR(-3.0, 0.0)), n), n);
    ASSERT_EQ(n, 2);
    AttesoPunto(p[0], -1.0, 0.0);
    AttesoPunto(p[1], 1.0, 0.0);

    // An end on the circle counts (within 1e-6).
    p = Prendi(kUnitario.IntersezioniSegmento(SegmentoR(PuntoR(0.0, 1.0), PuntoR(0.0, 3.0)), n), n);
    ASSERT_EQ(n, 1);
    AttesoPunto(p[0], 0.0, 1.0);
}

TEST(Cerchio, PolygonCrossingsKeepAVertexOnce) {
    const PuntoR quadrato[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    cPoligono g(quadrato, 4);
    int n = -1;
    auto p = Prendi(kUnitario.IntersezioniPoligono(g, n), n);
    ASSERT_EQ(n, 4);
    AttesoPunto(p[0], 0.0, -1.0);
    AttesoPunto(p[1], 1.0, 0.0);
    AttesoPunto(p[2], 0.0, 1.0);
    AttesoPunto(p[3], -1.0, 0.0);

    // The unit circle through the bottom vertex (0, -1) of a pentagon whose
    // two sides there cross the circle again at (-+x, y).
    const double x = 0.5 / 1.0625, y = -1.0 + 0.25 * x;
    const PuntoR pentagono[] = {{2, -0.5}, {2, 2}, {-2, 2}, {-2, -0.5}, {0, -1}};
    cPoligono v(pentagono, 5);
    Lista<int> lati;
    p = Prendi(kUnitario.IntersezioniPoligono(v, n, nullptr, &lati), n);
    ASSERT_EQ(n, 3);  // found on sides 3 and 4, kept once
    AttesoPunto(p[0], -x, y);
    AttesoPunto(p[1], 0.0, -1.0);
    AttesoPunto(p[2], x, y);
    ASSERT_EQ(lati.count, 3);  // one side per answered point
    EXPECT_EQ(*lati.Elemento(0), 3);
    EXPECT_EQ(*lati.Elemento(1), 4);
    EXPECT_EQ(*lati.Elemento(2), 4);

    // The same outline starting at that vertex: found on the first and on the
    // last side, it is reported twice.
    const PuntoR ruotato[] = {{0, -1}, {2, -0.5}, {2, 2}, {-2, 2}, {-2, -0.5}};
    p = Prendi(kUnitario.IntersezioniPoligono(cPoligono(ruotato, 5), n), n);
    ASSERT_EQ(n, 4);
    AttesoPunto(p[0], 0.0, -1.0);
    AttesoPunto(p[1], x, y);
    AttesoPunto(p[2], -x, y);
    AttesoPunto(p[3], 0.0, -1.0);
}

TEST(Cerchio, PolygonCrossingsSortedByDirection) {
    const PuntoR quadrato[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    cPoligono g(quadrato, 4);
    Cerchio c(PuntoR(0.1, 0.05), 1.2);  // two crossings on every side
    int n = 0;
    auto inOrdine = Prendi(c.IntersezioniPoligono(g, n), n);
    ASSERT_EQ(n, 8);

    Lista<int> lati;
    PuntoR orizzontale(1.0, 0.0);
    auto perX = Prendi(c.IntersezioniPoligono(g, n, &orizzontale, &lati), n);
    ASSERT_EQ(n, 8);
    for (int i = 0; i + 1 < n; ++i) EXPECT_LE(perX[i].x, perX[i + 1].x);
    for (const PuntoR& q : perX) EXPECT_EQ(std::count(inOrdine.begin(), inOrdine.end(), q), 1);
    // The side list follows the sorted points.
    for (int i = 0; i < n; ++i) {
        SegmentoR lato = g.Lato(*lati.Elemento(i));
        EXPECT_TRUE(lato.ContienePunto(perX[i]));
    }

    PuntoR verticale(1e-7, 1.0);
    auto perY = Prendi(c.IntersezioniPoligono(g, n, &verticale), n);
    ASSERT_EQ(n, 8);
    for (int i = 0; i + 1 < n; ++i) EXPECT_LE(perY[i].y, perY[i + 1].y);

    // A polygon the circle misses, and an empty polygon.
    Cerchio lontano(PuntoR(10.0, 10.0), 1.0);
    n = -1;
    EXPECT_EQ(lontano.IntersezioniPoligono(g, n), nullptr);
    EXPECT_EQ(n, 0);
    cPoligono vuoto;
    EXPECT_EQ(kUnitario.IntersezioniPoligono(vuoto, n), nullptr);
    EXPECT_EQ(n, 0);
}
