/*
 * Checks the free functions on numbers, arrays, plane geometry, sections and bits, each against
 * small cases worked out by hand. The functions keep no state between the calls tested here, so
 * the tests can run in any order. The array functions change the caller's data in place and report
 * the new count, which the caller must use from then on. Many cases sit at a limit, such as ties,
 * tolerances, empty input or zero length, because callers depend on the exact answer there.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "AiutiTest.h"
#include "Ze_utility.h"

TEST(Utility, Scalars) {
    // The value with the larger magnitude is returned with its own sign, so -4 stays negative. On
    // equal magnitudes the result here is the positive 3.
    EXPECT_EQ(MassimoAssoluto(-3, 3), 3);
    EXPECT_EQ(MassimoAssoluto(-4, 3), -4);
    // The two zeros compare equal, so only the sign bit tells which argument was returned.
    double zero = 0.0, menoZero = -0.0;
    EXPECT_FALSE(std::signbit(Minimo(zero, menoZero)));  // equal: the first
    EXPECT_TRUE(std::signbit(Massimo(zero, menoZero)));  // equal: the second
    EXPECT_EQ(MinimoInt(2, -1), -1);
    EXPECT_EQ(MassimoInt(2, -1), 2);
    EXPECT_EQ(Quadrato(-3), 9);
    double a = 1, b = 2;
    ScambiaDouble(&a, &b);
    EXPECT_EQ(a, 2);
    int i = 1, j = 2;
    ScambiaInt(i, j);
    EXPECT_EQ(j, 1);
}

TEST(Utility, Rounding) {
    struct Caso {
        double x, s;
        int atteso;
    } casi[] = {
        {0.49, 1, 0}, {0.5, 1, 1}, {-0.5, 1, 0}, {-0.51, 1, -1}, {2.5, 1, 3}, {-2.5, 1, -2}, {0.0016, 1000, 2},
        // Out of the int range: clamped, never undefined.
        {1e12, 1, INT_MAX}, {-1e12, 1, INT_MIN}, {3e9, 1, INT_MAX}, {1e300, 1e300, INT_MAX},
        {std::numeric_limits<double>::quiet_NaN(), 1, 0},
    };
    // Halves go upwards, not away from zero: 2.5 gives 3 but -2.5 gives -2. The second argument
    // scales first, so 0.0016 * 1000 = 1.6 gives 2.
    for (const Caso& c : casi) EXPECT_EQ(ArrotondaInt(c.x, c.s), c.atteso) << c.x << " x " << c.s;
    struct Troncato {
        double x;
        int atteso;
    } troncati[] = {
        {2.9, 2}, {-2.9, -2}, {2147483647.5, INT_MAX}, {-2147483648.5, INT_MIN}, {1e308, INT_MAX},
        {-1e308, INT_MIN}, {3e9, INT_MAX}, {std::numeric_limits<double>::infinity(), INT_MAX},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    // Truncation drops the fraction towards zero. Values beyond the int range must be clamped
    // before the cast, which would otherwise be undefined behaviour.
    for (const Troncato& c : troncati) EXPECT_EQ(TroncaInt(c.x), c.atteso) << c.x;
    EXPECT_EQ(Arrotonda(0.49), 0);
    EXPECT_EQ(Arrotonda(-2.5), -2);
    // At this size a double still represents the half exactly, so the rounding is really exercised
    // beyond the int range.
    EXPECT_EQ(Arrotonda(1e15 + 0.5), 1e15 + 1);
}

TEST(Utility, SortingPoints) {
    double v[4] = {3, 1, 2, 1};
    std::qsort(v, 4, sizeof(double), ConfrontaDouble);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[3], 3);
    PuntoR p[4] = {{1, 2}, {0, 5}, {1, 1}, {2, 0}};
    // Mode 0 sorts by x and then by y, which puts (1, 1) before (1, 2). With mode 1 the result
    // runs from (2, 0) to (0, 5), y rising from 0 to 5.
    OrdinaPuntiXY(p, 4, 0);
    EXPECT_EQ(p[0], PuntoR(0, 5));
    EXPECT_EQ(p[1], PuntoR(1, 1));
    EXPECT_EQ(p[2], PuntoR(1, 2));
    OrdinaPuntiXY(p, 4, 1);
    EXPECT_EQ(p[0], PuntoR(2, 0));
    EXPECT_EQ(p[3], PuntoR(0, 5));
    OrdinaPunti(p, 4, 0);
    // Only the two extremes are checked, as the order of the two points with x = 1 is left open.
    EXPECT_EQ(p[0].x, 0);
    EXPECT_EQ(p[3].x, 2);
}

TEST(Utility, PlainArrays) {
    int n = 0;
    PuntoR* a = nullptr;
    EXPECT_FALSE(EliminaElemento(0, &n, &a, sizeof(PuntoR)));  // empty, null
    // The array and the count are updated together by each call. Inserting at 0, 0, 2 and 2 leaves
    // the points in the order 0, 1, 2, 3.
    EXPECT_TRUE(InserisciElemento(0, n, a, PuntoR(1, 1)));
    EXPECT_TRUE(InserisciElemento(0, n, a, PuntoR(0, 0)));
    PuntoR terzo(3, 3);
    // An index equal to the count appends. The untyped form needs the element size, while the
    // typed one takes it from the array.
    EXPECT_TRUE(InserisciElemento(2, &n, &a, sizeof(PuntoR), &terzo));
    EXPECT_TRUE(InserisciElemento(2, n, a, PuntoR(2, 2)));
    ASSERT_EQ(n, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a[i].x, i);
    // A record taken from the array itself.
    EXPECT_TRUE(InserisciElemento(0, &n, &a, sizeof(PuntoR), &a[3]));
    EXPECT_EQ(a[0], PuntoR(3, 3));
    EXPECT_EQ(a[4], PuntoR(3, 3));

    EXPECT_FALSE(EliminaElemento(-1, n, a));
    // Unlike insertion, removal refuses an index equal to the count.
    EXPECT_FALSE(EliminaElemento(5, n, a));
    EXPECT_EQ(n, 5);
    EXPECT_TRUE(EliminaElemento(0, n, a));
    EXPECT_EQ(a[0], PuntoR(0, 0));
    while (n > 1) EliminaElemento(0, n, a);
    EXPECT_TRUE(EliminaElemento(0, &n, &a, sizeof(PuntoR)));
    EXPECT_EQ(n, 0);
    // Removing the last element also resets the pointer to null, so a later insertion can start
    // again from an empty array.
    EXPECT_EQ(a, nullptr);
    LiberaPuntatore(a);
}

TEST(Utility, CleaningAndDensifying) {
    double v[3] = {1, 1.0005, 2};
    EXPECT_EQ(EliminaValoriDoppi(v, 3, 0.001), 2);
    // Of values closer than the tolerance the last one is kept, not the first.
    EXPECT_EQ(v[0], 1.0005);
    EXPECT_EQ(v[1], 2);
    double w[4] = {0, 0.0004, 0.0008, 5};
    EXPECT_EQ(EliminaValoriDoppi(w, 4, 0.001), 2);
    EXPECT_EQ(w[0], 0.0008);

    // The function gets only a pointer and a count and cannot enlarge the array, so the caller
    // must leave room for the added values.
    std::vector<double> d(8, -1);
    d[0] = 0;
    d[1] = 10;
    // A gap of 10 with a maximum step of 3 needs 4 equal parts of 2.5, which adds 3 values to the
    // 2 given.
    EXPECT_EQ(InfittisciValori(d.data(), 3, 2), 5);
    std::vector<double> attesi = {0, 2.5, 5, 7.5, 10};
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(d[i], attesi[i]);
    double e[4] = {0, 10, 11, 20};
    // The widest gap equals the step and is not divided.
    EXPECT_EQ(InfittisciValori(e, 10, 4), 4);
    std::vector<double> f = {0, 4, 5, 0, 0};
    // The gap of 4 is halved and the 5 moves up one place to make room.
    EXPECT_EQ(InfittisciValori(f.data(), 2, 3), 4);  // only the first gap is wide
    EXPECT_DOUBLE_EQ(f[1], 2);
    EXPECT_DOUBLE_EQ(f[2], 4);
    EXPECT_DOUBLE_EQ(f[3], 5);
    double g[2] = {0, 1};
    EXPECT_EQ(InfittisciValori(g, 0, 2), 2);  // no step: nothing, no division by zero
}

TEST(Utility, PointCleaning) {
    PuntoR p[2] = {{1, 1}, {1, 1 + 1e-6}};
    double val[2] = {5, 3};
    EXPECT_EQ(EliminaPuntiCoincidenti(p, 2, val), 1);
    // The later point stays, but with the smaller of the two values: 3 out of 5 and 3.
    EXPECT_EQ(p[0], PuntoR(1, 1 + 1e-6));
    EXPECT_EQ(val[0], 3);
    PuntoR q[3] = {{0, 0}, {5, 0}, {0, 0}};
    // The coincident points are not neighbours here. The last one stays in its place with the
    // value 1, the smaller of 1 and 3.
    double vq[3] = {1, 2, 3};
    EXPECT_EQ(EliminaPuntiCoincidenti(q, 3, vq), 2);
    EXPECT_EQ(q[0], PuntoR(5, 0));
    EXPECT_EQ(vq[1], 1);

    struct Caso {
        int modo;
        int atteso;
    } casi[] = {{0, 2}, {1, 3}, {2, 4}, {7, 4}};
    // Mode 0 compares x only and finds two close pairs. Mode 1 compares y only and joins just 5
    // and 5.05. Mode 2 uses the distance, about 0.15 for the nearest pair, so nothing goes.
    for (const Caso& c : casi) {
        PuntoR r[4] = {{0, 0}, {0.05, 5}, {3, 5.05}, {3.02, 5.2}};
        int par[4] = {10, 11, 12, 13};
        EXPECT_EQ(EliminaPuntiDoppi(r, 4, c.modo, 0.1, par), c.atteso) << c.modo;
        if (c.modo == 0) {
            // The parallel array follows the points: the survivor is the second point and brings
            // its 11 along.
            EXPECT_EQ(r[0], PuntoR(0.05, 5));
            EXPECT_EQ(par[0], 11);
        }
        if (c.modo == 1) {
            EXPECT_EQ(par[1], 12);
        }
    }
    // Distance 0.05, below the tolerance of 0.1. The parallel array may be left out.
    PuntoR vicini[3] = {{0, 0}, {0.03, 0.04}, {1, 1}};
    EXPECT_EQ(EliminaPuntiDoppi(vicini, 3, 2, 0.1), 2);
    EXPECT_EQ(vicini[0], PuntoR(0.03, 0.04));

    PuntoR t[3] = {{0, 0}, {1, 1}, {1, 1}};
    // The point occurs twice and the first index is returned, even with a difference of 5e-7.
    EXPECT_EQ(TrovaPunto(3, t, PuntoR(1, 1 + 5e-7)), 1);
    EXPECT_EQ(TrovaPunto(3, t, PuntoR(2, 2)), -1);
    EXPECT_EQ(TrovaPunto(0, t, PuntoR(0, 0)), -1);
}

TEST(Utility, LocalFrames) {
    PuntoR p0(1, 1), p1(4, 5);  // length 5
    AttesoPunto(CoordinateLocali(p0, p1, p1), 5, 0);
    // Relative to p0 the point is (-1, 2). Projected on the direction (0.6, 0.8) it gives abscissa
    // 1 and offset 2, positive on the left.
    PuntoR sinistra = CoordinateLocali(p0, p1, PuntoR(0, 3));
    EXPECT_GT(sinistra.y, 0);
    PuntoR q(7.5, -2.25);
    AttesoPunto(CoordinateGlobali(p0, p1, CoordinateLocali(p0, p1, q)), q.x, q.y);
    EXPECT_NEAR(DistanzaConSegno(p0, p1, PuntoR(0, 3)), sinistra.y, 1e-12);

    // Offsets this small are returned as exactly 0, so callers can test the side of a point by
    // sign alone.
    EXPECT_EQ(DistanzaConSegno(PuntoR(0, 0), PuntoR(1, 0), PuntoR(0.5, 5e-10)), 0.0);
    EXPECT_NEAR(DistanzaConSegno(PuntoR(0, 0), PuntoR(1, 0), PuntoR(0.5, -2)), -2, 1e-15);

    // The result is a length from the first point, not a fraction, and is not limited to the
    // segment. A base of zero length gives -1.
    EXPECT_DOUBLE_EQ(ProiezioneSuRetta(0, 0, 2, 0, 5, 3), 5);
    EXPECT_EQ(ProiezioneSuRetta(1, 1, 1, 1, 5, 3), -1);

    PuntoR a, b;
    SegmentoParallelo(PuntoR(0, 0), PuntoR(2, 0), 1, a, b);
    AttesoPunto(a, 0, 1);
    AttesoPunto(b, 2, 1);

    // A base of zero length: the frame of the global axes, the distance from P0.
    AttesoPunto(CoordinateLocali(p0, p0, PuntoR(2, 3)), 1, 2);
    EXPECT_DOUBLE_EQ(DistanzaConSegno(p0, p0, PuntoR(4, 5)), 5);
    EXPECT_EQ(PuntoSuSegmento(p0, p0, p0), 1);
    EXPECT_EQ(PuntoSuSegmento(p0, p0, PuntoR(2, 1)), 0);
}

TEST(Utility, PointOnSegment) {
    PuntoR p0(0, 0), p1(1, 0);
    struct Caso {
        PuntoR p;
        int atteso;
    } casi[] = {
        {{0, 0}, 1}, {{1, 0}, 1}, {{0.5, 0}, 1}, {{1 + 1e-10, 0}, 1},
        {{0.5, 1e-8}, 0}, {{1.01, 0}, 0}, {{-0.01, 0}, 0},
    };
    // The margin is much tighter than that of SegmentoR: an offset of 1e-8 is already outside,
    // while 1e-10 beyond the end is accepted.
    for (const Caso& c : casi) EXPECT_EQ(PuntoSuSegmento(p0, p1, c.p), c.atteso) << c.p.x << "," << c.p.y;
}

TEST(Utility, LineSlopeAndNearestSide) {
    double ang = -1;
    // The return value classifies the line: 0 for coincident points, 1 horizontal, 2 vertical, 3
    // slanted. The angle is an optional output, set to 0 when there is no direction.
    EXPECT_EQ(InclinazioneRetta(0, 0, 1e-9, 1e-9, &ang), 0);
    EXPECT_EQ(ang, 0);
    EXPECT_EQ(InclinazioneRetta(0, 0, 2, 0, &ang), 1);
    EXPECT_EQ(InclinazioneRetta(0, 0, 0, 2, &ang), 2);
    EXPECT_DOUBLE_EQ(ang, std::numbers::pi / 2);
    EXPECT_EQ(InclinazioneRetta(0, 0, 1, 1, &ang), 3);
    EXPECT_DOUBLE_EQ(ang, std::numbers::pi / 4);
    EXPECT_EQ(InclinazioneRetta(0, 0, 1, -1), 3);

    PuntoR catena[3] = {{0, 0}, {10, 0}, {10, 10}};
    int flag = -1;
    // The flag tells where on the side the nearest point lies: 0 between the ends, 1 at its start,
    // 2 at its end. A single point forms no side and gives -1.
    EXPECT_EQ(TrovaRettaPiuVicina(catena, 3, PuntoR(5, 1), &flag), 0);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(TrovaRettaPiuVicina(catena, 3, PuntoR(11, 5), &flag), 1);
    EXPECT_EQ(TrovaRettaPiuVicina(catena, 3, PuntoR(10, 10), &flag), 1);
    EXPECT_EQ(flag, 2);
    EXPECT_EQ(TrovaRettaPiuVicina(catena, 3, PuntoR(0, 0), &flag), 0);  // first of equal distances
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(TrovaRettaPiuVicina(catena, 1, PuntoR(0, 0), &flag), -1);
}

TEST(Utility, LineAndSegmentIntersections) {
    PuntoR x(99, 99);
    EXPECT_EQ(IntersecaRette(0, 0, 1, 0, 0, 1, 1, 1, x), 0);
    EXPECT_EQ(x, PuntoR(99, 99));  // not written for parallel lines
    EXPECT_EQ(IntersecaRette(0, 0, 2, 2, 0, 2, 2, 0, x), 1);
    AttesoPunto(x, 1, 1);

    struct Caso {
        PuntoR p1, p2, p3, p4;
        int atteso;
    } casi[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, 3},   // crossing inside both
        {{0, 0}, {1, 0}, {3, -1}, {3, 1}, 2},  // the first's line meets the second beyond its end
        {{3, -1}, {3, 1}, {0, 0}, {1, 0}, 1},  // and the other way round
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, 0},   // parallel
        {{0, 0}, {2, 0}, {2, 0}, {2, 3}, 3},   // meeting at the ends of both
    };
    // The result adds 1 when the point lies on the first segment and 2 when it lies on the second,
    // as in SegmentoR::Interseca.
    for (const Caso& c : casi) EXPECT_EQ(IntersecaSegmenti(c.p1, c.p2, c.p3, c.p4, x), c.atteso);
}

TEST(Utility, Arrow) {
    PuntoR f[5];
    // The five points are tail, tip, the two barbs and the tip again, so they can be drawn as one
    // continuous line. For length 20 the barbs are 2 back and 1 aside.
    CostruisciFreccia(f, PuntoR(1, 1), 20, 0);
    AttesoPunto(f[0], 1, 1);
    AttesoPunto(f[1], 21, 1);
    AttesoPunto(f[2], 19, 2);
    AttesoPunto(f[3], 19, 0);
    AttesoPunto(f[4], 21, 1);
    // The angle turns the arrow clockwise: pi/2 points downwards.
    CostruisciFreccia(f, PuntoR(0, 0), 20, std::numbers::pi / 2);
    AttesoPunto(f[1], 0, -20);
    // The barb is at (18, 1) from the tail before turning. A clockwise quarter turn maps (x, y) to
    // (y, -x).
    AttesoPunto(f[2], 1, -18);
}

TEST(Utility, AreasAndMoments) {
    PuntoR q[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    PuntoR g;
    EXPECT_DOUBLE_EQ(CalcolaAreaPoligono(q, 4, &g), 1);
    AttesoPunto(g, 0.5, 0.5);
    PuntoR o[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // The area carries the sign of the direction of travel: positive counter-clockwise, negative
    // clockwise.
    EXPECT_DOUBLE_EQ(CalcolaAreaPoligono(o, 4), -1);
    PuntoR linea[2] = {{0, 0}, {1, 1}};
    g = PuntoR(5, 5);
    // Two vertices enclose nothing, and the centroid is reset rather than left at its old value.
    EXPECT_EQ(CalcolaAreaPoligono(linea, 2, &g), 0);
    EXPECT_EQ(g, PuntoR(0, 0));

    // Rectangle [0, 2] x [0, 3]: closed forms of the integrals.
    PuntoR r[4] = {{0, 0}, {2, 0}, {2, 3}, {0, 3}};
    double sx, sy, ixx, iyy, ixy, ix3, iy3, ixy2, ix2y;
    // The names follow the integrand, not the axis: sx is the integral of x and ixx that of x^2.
    double a = CalcolaMomentiPoligono(r, 4, sx, sy, ixx, iyy, ixy, ix3, iy3, ixy2, ix2y);
    EXPECT_DOUBLE_EQ(a, 6);
    EXPECT_DOUBLE_EQ(sx, 2.0 * 3);          // x^2/2 * y
    EXPECT_DOUBLE_EQ(sy, 2 * 9.0 / 2);      // x * y^2/2
    EXPECT_DOUBLE_EQ(ixx, 8.0 / 3 * 3);     // x^3/3 * y
    EXPECT_DOUBLE_EQ(iyy, 2 * 27.0 / 3);
    EXPECT_DOUBLE_EQ(ixy, 2.0 * 9.0 / 2);   // x^2/2 * y^2/2
    EXPECT_DOUBLE_EQ(ix3, 16.0 / 4 * 3);
    EXPECT_DOUBLE_EQ(iy3, 2 * 81.0 / 4);
    EXPECT_DOUBLE_EQ(ixy2, 2.0 * 9.0);      // x^2/2 * y^3/3
    EXPECT_DOUBLE_EQ(ix2y, 8.0 / 3 * 4.5);  // x^3/3 * y^2/2
}

TEST(Utility, SectionProperties) {
    PuntoR rett[4] = {{1, 1}, {3, 1}, {3, 5}, {1, 5}};
    const PuntoR* pol[1] = {rett};
    int n[1] = {4};
    ProprietaSezione s = CalcolaProprietaSezione(1, pol, n);
    EXPECT_NEAR(s.Area, 8, 1e-12);
    EXPECT_NEAR(s.Xg, 2, 1e-12);
    EXPECT_NEAR(s.Yg, 3, 1e-12);
    // Second moments are about the centroid: 4 * 2^3 / 12 for the width of 2. The first moments
    // below are about the origin, 8 * 2 and 8 * 3.
    EXPECT_NEAR(s.Ixx, 8.0 / 3, 1e-9);
    EXPECT_NEAR(s.Iyy, 32.0 / 3, 1e-9);
    EXPECT_NEAR(s.Ixy, 0, 1e-9);
    EXPECT_NEAR(s.Sx, 16, 1e-9);
    EXPECT_NEAR(s.Sy, 24, 1e-9);
    EXPECT_EQ(s.AreaFerri, 0);
    EXPECT_EQ(s.Riservati1[9], 0);

    // Square 4 x 4 with a clockwise 2 x 2 hole in the middle.
    PuntoR esterno[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    PuntoR foro[4] = {{1, 1}, {1, 3}, {3, 3}, {3, 1}};
    const PuntoR* due[2] = {esterno, foro};
    int m[2] = {4, 4};
    ProprietaSezione h = CalcolaProprietaSezione(2, due, m);
    // The hole subtracts because its clockwise direction makes its area negative: 16 - 4 = 12.
    // Storing it counter-clockwise would add it instead.
    EXPECT_NEAR(h.Area, 12, 1e-12);
    EXPECT_NEAR(h.Xg, 2, 1e-12);
    EXPECT_NEAR(h.Ixx, 256.0 / 12 - 16.0 / 12, 1e-9);
    EXPECT_NEAR(h.Iyy, 256.0 / 12 - 16.0 / 12, 1e-9);

    ProprietaSezione nulla = CalcolaProprietaSezione(1, nullptr, n);
    // A null list of polygons gives a zeroed result even though the count says 1.
    EXPECT_EQ(nulla.Area, 0);
    EXPECT_EQ(nulla.Xg, 0);
}

TEST(Utility, BarsOfACircularSection) {
    // D 60 cm, bars 20 mm, stirrups 10 mm, cover 4 cm: 38 bars fit the circle.
    EXPECT_EQ(NumeroFerriPalo(60, 20, 10, 4), 38);
    double percento = 1;
    // A 60 cm circle has the area of 900 bars of 2 cm, and 1 % of that is 9. Without a percentage
    // the circle is filled as far as spacing and ratio allow.
    EXPECT_EQ(NumeroFerriPalo(60, 20, 10, 4, &percento), 9);
    double poco = 0.01;
    EXPECT_EQ(NumeroFerriPalo(60, 20, 10, 4, &poco), 6);  // at least 6 by the percentage
    // (40 / 3)^2 is about 177.8 bar areas, and 6 % of it is 10.67, rounded down so as not to
    // exceed the ratio.
    EXPECT_EQ(NumeroFerriPalo(40, 30, 10, 4), 10);         // limited by the 6 % ratio
    EXPECT_EQ(NumeroFerriPalo(10, 20, 10, 4), 0);           // the cover leaves no circle
}

TEST(Utility, Bits) {
    int w = 0;
    EXPECT_EQ(ImpostaBit(&w, 2), &w);
    EXPECT_EQ(TestBit(w, 2), 1);
    EXPECT_EQ(TestBit(&w, 1), 0);
    // The result tells whether the bit was set before the call. Clearing bit 1, which was not set,
    // returns 0 and leaves the word at 4.
    EXPECT_EQ(AzzeraBit(&w, 1), 0);
    EXPECT_EQ(w, 4);
    EXPECT_NE(AzzeraBit(&w, 2), 0);
    EXPECT_EQ(w, 0);
    ImpostaBit(&w, 30);
    EXPECT_EQ(TestBit(w, 30), 1);
    // The index has to be checked before shifting, as a shift by more than the width of the int is
    // undefined.
    ImpostaBit(&w, 40);  // outside the word: nothing
    EXPECT_EQ(w, 1 << 30);
}
