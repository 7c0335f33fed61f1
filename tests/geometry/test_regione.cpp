/*
 * Checks cRegione as a set of polygons in which order matters: each test builds a region with
 * Aggiungi, then compares areas, moments or lookups with values worked out by hand. Most tests
 * share RettangoloForato, whose second polygon counts as a hole because of its position, as all
 * polygons are stored counter-clockwise. An extra flag on the area and moment calls makes both
 * polygons add instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RegistroMessaggi.h"
#include "U_regione.h"

namespace {

cPoligono Poligono(std::vector<PuntoR> p) { return cPoligono(p.data(), static_cast<int>(p.size())); }

// A 4 x 2 rectangle with a 1 x 1 square hole near its left end.
cRegione RettangoloForato() {
    cRegione r;
    r.Aggiungi(cPoligono(0.0, 0.0, 4.0, 2.0));
    r.Aggiungi(cPoligono(0.5, 0.5, 1.5, 1.5));
    return r;
}

}  // namespace

TEST(Regione, PolygonsAreStoredCounterClockwise) {
    cRegione r;
    EXPECT_TRUE(r.Vuota());
    cPoligono orario;
    // These vertices run clockwise. The region reverses the order but keeps the first vertex, so
    // (1, 0), added last, becomes vertex 1.
    for (PuntoR v : {PuntoR(0, 0), PuntoR(0, 1), PuntoR(1, 1), PuntoR(1, 0)}) orario.AccodaVertice(v);
    EXPECT_EQ(r.Aggiungi(orario), 1);
    EXPECT_EQ(r.Aggiungi(Poligono({{2, 0}, {3, 0}, {3, 1}})), 2);
    EXPECT_EQ(r.NumeroPoligoni(), 2);
    const cPoligono& p = r.Poligono(0);
    ASSERT_EQ(p.NumeroVertici(), 4);
    EXPECT_EQ(*p.Vertice(0), PuntoR(0, 0));
    EXPECT_EQ(*p.Vertice(1), PuntoR(1, 0));
    EXPECT_GT(p.Area(), 0);
    // The region keeps its own copies.
    orario.Vertice(0)->x = 9;
    EXPECT_EQ(r.Poligono(0).Vertice(0)->x, 0);
    cRegione copia(r);
    r.Svuota();
    EXPECT_EQ(r.NumeroPoligoni(), 0);
    EXPECT_EQ(copia.NumeroPoligoni(), 2);
}

TEST(Regione, IndexOutsideShowsAMessage) {
    RegistroMessaggi registro;
    cRegione r = RettangoloForato();
    // Two polygons give the valid indices 0 and 1. An index on either side yields an empty polygon
    // and one message per call, hence the count of 2.
    EXPECT_TRUE(r.Poligono(2).Vuoto());
    EXPECT_TRUE(r.Poligono(-1).Vuoto());
    EXPECT_EQ(registro.Numero(), 2u);
    EXPECT_TRUE(registro.Contiene("Errore regione"));
}

TEST(Regione, AreaAndCentroidWithHoles) {
    cRegione r = RettangoloForato();
    PuntoR g;
    EXPECT_DOUBLE_EQ(r.Area(&g), 7.0);
    // (8 * 2 - 1 * 1) / 7: away from the hole, which lies left of x = 2.
    EXPECT_NEAR(g.x, 15.0 / 7.0, 1e-12);
    EXPECT_NEAR(g.y, 1.0, 1e-12);
    // With the flag set the areas add, 8 + 1 = 9, and the centroid becomes (8 * 2 + 1 * 1) / 9 =
    // 17 / 9.
    EXPECT_DOUBLE_EQ(r.Area(&g, 1), 9.0);
    EXPECT_NEAR(g.x, 17.0 / 9.0, 1e-12);

    cRegione vuota;
    g = PuntoR(5, 5);
    EXPECT_EQ(vuota.Area(&g), 0.0);
    EXPECT_EQ(g, PuntoR(0, 0));
}

TEST(Regione, SecondMoments) {
    cRegione r = RettangoloForato();
    PuntoR3D m;
    PuntoR f;
    // About the origin: rectangle minus hole.
    r.MomentiInerzia(&m, nullptr, &f, PuntoR(), 0);
    // The x member is the integral of x^2: 4^3 / 3 * 2 = 128 / 3 for the rectangle.
    EXPECT_NEAR(m.x, 128.0 / 3.0 - (1.5 * 1.5 * 1.5 - 0.5 * 0.5 * 0.5) / 3.0, 1e-12);
    EXPECT_NEAR(m.y, 32.0 / 3.0 - (1.5 * 1.5 * 1.5 - 0.5 * 0.5 * 0.5) / 3.0, 1e-12);
    EXPECT_NEAR(m.z, 16.0 - 1.0, 1e-12);
    EXPECT_NEAR(f.x, 15.0, 1e-12);
    EXPECT_NEAR(f.y, 7.0, 1e-12);
    // About the centroid: the first moments vanish.
    PuntoR g;
    // The last argument moves the reference point to the centroid, which is also returned through
    // g.
    PuntoR3D mg = r.MomentiInerzia(nullptr, &g, &f, PuntoR(), 1);
    EXPECT_NEAR(g.x, 15.0 / 7.0, 1e-12);
    EXPECT_NEAR(f.x, 0.0, 1e-12);
    EXPECT_NEAR(f.y, 0.0, 1e-12);
    EXPECT_NEAR(mg.x, m.x - 7.0 * g.x * g.x, 1e-9);  // parallel axes
    // All positive: both polygons add.
    r.MomentiInerzia(&m, nullptr, nullptr, PuntoR(), 0, 1);
    EXPECT_NEAR(m.z, 16.0 + 1.0, 1e-12);
}

TEST(Regione, InertiaMatrix) {
    cRegione r;
    r.Aggiungi(cPoligono(0.0, 0.0, 2.0, 4.0));
    Matrice m = r.MatriceInerzia(PuntoR(1, 2));
    // Rows and columns follow 1, x, y, so the corner is the area. (1, 2) is the centroid, which
    // makes the mixed terms vanish.
    EXPECT_NEAR(m.Riga(0)[0], 8.0, 1e-12);
    EXPECT_NEAR(m.Riga(0)[1], 0.0, 1e-12);
    EXPECT_NEAR(m.Riga(0)[2], 0.0, 1e-12);
    EXPECT_NEAR(m.Riga(1)[1], 8.0 / 3.0, 1e-12);   // integral of x^2
    EXPECT_NEAR(m.Riga(2)[2], 32.0 / 3.0, 1e-12);  // integral of y^2
    EXPECT_NEAR(m.Riga(1)[2], 0.0, 1e-12);

    Matrice o = RettangoloForato().MatriceInerzia(PuntoR());
    EXPECT_NEAR(o.Riga(0)[0], 7.0, 1e-12);
    // First moment of x, 16 - 1 = 15. The product moment in row 1, column 2 is also 15, by
    // coincidence of the dimensions.
    EXPECT_NEAR(o.Riga(0)[1], 15.0, 1e-12);
    EXPECT_NEAR(o.Riga(2)[0], 7.0, 1e-12);
    EXPECT_NEAR(o.Riga(1)[2], 15.0, 1e-12);
    EXPECT_NEAR(o.Riga(2)[1], 15.0, 1e-12);
}

TEST(Regione, FindsTheLastPolygonHoldingAPoint) {
    cRegione r = RettangoloForato();
    EXPECT_EQ(r.TrovaPoligono(PuntoR(1, 1)), 1);    // inside the hole
    EXPECT_EQ(r.TrovaPoligono(PuntoR(3, 1)), 0);
    EXPECT_EQ(r.TrovaPoligono(PuntoR(0.5, 1)), 1);  // on the hole's outline
    EXPECT_EQ(r.TrovaPoligono(PuntoR(4, 2)), 0);    // on the outer corner
    EXPECT_EQ(r.TrovaPoligono(PuntoR(5, 1)), -1);
}
