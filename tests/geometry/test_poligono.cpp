/*
 * Checks a polygon class against hand-computed geometry: small outlines such as a unit square and
 * an L are built, changed through one method after another, and compared by vertices, areas and
 * return codes. Later steps in a test often rely on the indices left by earlier ones, so the order
 * of statements matters. The last part sends polygons through binary and text streams and onto a
 * recording canvas, whose logged calls stand in for a screen. Many methods answer with the new
 * vertex count or 0 when nothing changed, and searches answer -1 or ±1e20 when nothing matches.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "AiutiTest.h"
#include "U_poligono.h"

namespace {

// The array constructor turns a clockwise list around, so tests that need a clockwise or
// self-crossing outline append with AccodaVertice instead. The vector dies on return, so the
// polygon must hold its own copy of the points.
cPoligono Poligono(std::vector<PuntoR> p) { return cPoligono(p.data(), static_cast<int>(p.size())); }

// Side i runs from vertex i to the next one, so side 0 is the bottom, 1 the right, 2 the top and 3
// the closing left side. The index checks below depend on this order.
cPoligono QuadratoUnitario() { return Poligono({{0, 0}, {1, 0}, {1, 1}, {0, 1}}); }

// A 2 by 2 square without its upper right quarter: area 3, with vertex 3 at (1, 1) as the one
// re-entrant corner.
cPoligono FormaL() { return Poligono({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}); }

std::vector<PuntoR> Vertici(const cPoligono& p) {
    return std::vector<PuntoR>(p.Vertici(), p.Vertici() + p.NumeroVertici());
}

// Compares position by position, so the starting vertex and the direction count, not just the
// shape. On a wrong count ASSERT_EQ leaves this helper before the loop can read past the vertices,
// but the calling test carries on.
void AttesiVertici(const cPoligono& p, std::vector<PuntoR> attesi, double tol = 1e-12) {
    ASSERT_EQ(p.NumeroVertici(), static_cast<int>(attesi.size()));
    for (size_t i = 0; i < attesi.size(); ++i) {
        EXPECT_NEAR(p.Vertice(static_cast<int>(i))->x, attesi[i].x, tol) << "vertex " << i;
        EXPECT_NEAR(p.Vertice(static_cast<int>(i))->y, attesi[i].y, tol) << "vertex " << i;
    }
}

}  // namespace

TEST(Poligono, ConstructorsKeepCounterClockwiseOrder) {
    // A clockwise outline is reversed keeping vertex 0 first.
    AttesiVertici(Poligono({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Rectangle from any two opposite corners.
    AttesiVertici(cPoligono(3.0, 4.0, 1.0, 2.0), {{1, 2}, {3, 2}, {3, 4}, {1, 4}});

    cPoligono vuoto;
    EXPECT_TRUE(vuoto.Vuoto());
    EXPECT_EQ(vuoto.soloConcavi, 1);
    EXPECT_EQ(vuoto.Area(), 0.0);
    EXPECT_EQ(vuoto.Valido(), 0);
    EXPECT_EQ(vuoto.PuntoInterno(PuntoR(0, 0), 1), 0);
    // With no vertex to look at, the minimum comes back larger than the maximum, so callers must
    // test for emptiness before using the two as a box.
    EXPECT_EQ(vuoto.PuntoMinimo(), PuntoR(1e20, 1e20));
    EXPECT_EQ(vuoto.PuntoMassimo(), PuntoR(-1e20, -1e20));

    // A single integer reserves room without creating vertices: the capacity is 5 while the count
    // stays 0.
    cPoligono riservato(5);
    EXPECT_EQ(riservato.NumeroVertici(), 0);
    EXPECT_EQ(riservato.capacita, 5);
}

TEST(Poligono, CopiesAreDeepAndEmptyingKeepsCornerSettings) {
    cPoligono a = QuadratoUnitario();
    a.tipoSpigoli = 2;
    a.dimensioneSpigoli = 0.1;
    a.evidenziato = 1;
    cPoligono b(a);
    // Writing through the returned pointer changes b's own storage; a shared array would show the
    // 7 in a as well.
    b.Vertice(0)->x = 7;
    EXPECT_EQ(a.Vertice(0)->x, 0.0);
    EXPECT_EQ(b.tipoSpigoli, 2);
    EXPECT_EQ(b.capacita, 4);

    // The target starts with six vertices and takes over four, so leftovers of a longer outline
    // would be noticed.
    cPoligono c = FormaL();
    c = a;
    EXPECT_EQ(Vertici(c), Vertici(a));
    EXPECT_EQ(c.evidenziato, 1);
    c = c;  // self-assignment keeps the polygon
    EXPECT_EQ(c.NumeroVertici(), 4);

    c.Svuota();
    EXPECT_TRUE(c.Vuoto());
    EXPECT_EQ(c.capacita, 0);
    EXPECT_EQ(c.Vertici(), nullptr);
    EXPECT_EQ(c.tipoSpigoli, 2);
    EXPECT_EQ(c.evidenziato, 1);

    cPoligono d = QuadratoUnitario();
    // Growing raises the vertex count and not just the capacity: the two added places are real
    // vertices at (0, 0).
    d.Ridimensiona(6);
    AttesiVertici(d, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}});
    EXPECT_EQ(d.capacita, 6);
}

TEST(Poligono, ClosingAppendFixesOrientation) {
    cPoligono p;
    for (PuntoR v : {PuntoR(0, 0), PuntoR(0, 1), PuntoR(1, 1), PuntoR(1, 0)}) p.AggiungiVertice(v, 1);
    // With the close flag, a point 5e-7 from the first vertex ends the outline: it is not stored,
    // the answer is 0, and the clockwise points are put in counter-clockwise order.
    EXPECT_EQ(p.AggiungiVertice(PuntoR(0.0000005, 0), 1), 0);
    AttesiVertici(p, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});

    cPoligono q;
    for (PuntoR v : {PuntoR(0, 0), PuntoR(0, 1), PuntoR(1, 1), PuntoR(1, 0)}) q.AggiungiVertice(v, 1);
    // At 2e-6 from the first vertex the point is too far away to close the outline, so it is
    // stored as the fifth vertex.
    EXPECT_EQ(q.AggiungiVertice(PuntoR(0.000002, 0), 1), 5);
    // Without the close flag, and with AccodaVertice, nothing is tested.
    EXPECT_EQ(q.AggiungiVertice(PuntoR(0, 0), 0), 6);
    EXPECT_EQ(q.AccodaVertice(PuntoR(0, 0)), 7);
    EXPECT_EQ(q.UltimoVertice(), PuntoR(0, 0));
}

TEST(Poligono, ConditionalAppends) {
    cPoligono p;
    EXPECT_EQ(p.AggiungiSeLontano(PuntoR(0, 0), 0.1), 1);
    EXPECT_EQ(p.AggiungiSeLontano(PuntoR(1, 0), 0.1), 2);
    EXPECT_EQ(p.AggiungiSeLontano(PuntoR(1.05, 0), 0.1), 0);  // near the last vertex
    EXPECT_EQ(p.AggiungiSeLontano(PuntoR(1, 1), 0.1), 3);
    EXPECT_EQ(p.AggiungiSeLontano(PuntoR(0.1, 0), 0.1), 0);   // at the tolerance from the first
    EXPECT_EQ(p.AggiungiSeLontano(PuntoR(1, 1), 0.0), 0);     // equal to the last
    EXPECT_EQ(p.AggiungiSeLontano(PuntoR(0, 1), 0.0), 4);
    EXPECT_EQ(p.AggiungiSeLontano(PuntoR(0, 0), 0.0), 0);     // closes
    EXPECT_EQ(p.NumeroVertici(), 4);

    // The point equals vertex 2, which is neither first nor last, so this method has to look
    // beyond the two ends of the list.
    EXPECT_EQ(p.AggiungiSeNuovo(PuntoR(1, 1)), 0);
    EXPECT_EQ(p.AggiungiSeNuovo(PuntoR(0.5, 2)), 5);
}

TEST(Poligono, ValidityAndSelfIntersection) {
    EXPECT_EQ(Poligono({{0, 0}, {1, 0}, {0, 2e-9}}).Valido(), 0);  // area 1e-9
    EXPECT_EQ(Poligono({{0, 0}, {1, 0}, {1, 1}}).Valido(), 1);
    // AccodaVertice keeps the clockwise order. The signed area is then -0.5, and the outline is
    // refused although its shape is a proper triangle.
    cPoligono orario;
    for (PuntoR v : {PuntoR(0, 0), PuntoR(0, 1), PuntoR(1, 1)}) orario.AccodaVertice(v);
    EXPECT_EQ(orario.Valido(), 0);
    EXPECT_EQ(Poligono({{0, 0}, {1, 0}}).Valido(), 0);

    EXPECT_EQ(FormaL().NonAutointersecante(), 1);
    cPoligono farfalla;
    // Side 0, from (0, 0) to (1, 1), crosses side 2, from (1, 0) to (0, 1), at (0.5, 0.5). The two
    // halves cancel to a signed area of 0, so orientation alone could not describe this outline.
    for (PuntoR v : {PuntoR(0, 0), PuntoR(1, 1), PuntoR(1, 0), PuntoR(0, 1)}) farfalla.AccodaVertice(v);
    EXPECT_EQ(farfalla.NonAutointersecante(), 0);
}

TEST(Poligono, ConcaveVertices) {
    cPoligono l = FormaL();
    for (int i = 0; i < l.NumeroVertici(); ++i) EXPECT_EQ(l.VerticeConcavo(i), i == 3) << i;
    // A vertex in the middle of a straight side, and a turn to the right
    // below the resolution of 1e-7, are not concave.
    cPoligono p = Poligono({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}});
    EXPECT_FALSE(p.VerticeConcavo(1));
    cPoligono q = Poligono({{0, 0}, {1, 0}, {2, -4e-8}, {2, 1}, {0, 1}});
    EXPECT_FALSE(q.VerticeConcavo(1));
    // The cross product of the sides meeting at vertex 1 is -1e-6 here, ten times the resolution,
    // against -4e-8 in the case before, which stays below it.
    cPoligono r = Poligono({{0, 0}, {1, 0}, {2, -1e-6}, {2, 1}, {0, 1}});
    EXPECT_TRUE(r.VerticeConcavo(1));
    // Coincident vertices have no direction: not concave, no failure.
    cPoligono s = Poligono({{0, 0}, {0, 0}, {1, 0}, {1, 1}});
    EXPECT_FALSE(s.VerticeConcavo(1));
}

TEST(Poligono, AreaCentroidAndMoments) {
    cPoligono r = Poligono({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
    PuntoR g, s;
    EXPECT_DOUBLE_EQ(r.Area(&g, &s), 2.0);
    EXPECT_EQ(g, PuntoR(1, 0.5));
    // The first moments are the area times the centroid: 2 * 1 and 2 * 0.5.
    EXPECT_EQ(s, PuntoR(2, 1));  // integrals of x and y

    PuntoR3D m = r.MomentiInerzia(&g, nullptr, PuntoR(), 1);
    // Taken about the centroid, x holds the integral of x squared, 2^3 * 1 / 12 = 2/3, and y that
    // of y squared, 2 * 1^3 / 12 = 1/6. The mixed term z vanishes by symmetry.
    EXPECT_NEAR(m.x, 2.0 / 3.0, 1e-12);
    EXPECT_NEAR(m.y, 1.0 / 6.0, 1e-12);
    EXPECT_NEAR(m.z, 0.0, 1e-12);
    // A wrong value is put in first, so that the check further down proves the centroid was
    // written and not left over from the call before.
    g = PuntoR(9, 9);
    m = r.MomentiInerzia(&g, &s, PuntoR(), 0);
    // With the last argument 0 the moments refer to the origin: 2^3 / 3 for x, 2 / 3 for y, and 2
    // * 0.5 = 1 for the mixed term.
    EXPECT_NEAR(m.x, 8.0 / 3.0, 1e-12);
    EXPECT_NEAR(m.y, 2.0 / 3.0, 1e-12);
    EXPECT_NEAR(m.z, 1.0, 1e-12);
    EXPECT_EQ(g, PuntoR(1, 0.5));  // still reported
    EXPECT_EQ(s, PuntoR(2, 1));
    // About a pole: the corner (2, 1).
    m = r.MomentiInerzia(nullptr, &s, PuntoR(2, 1), 1);
    EXPECT_NEAR(m.x, 8.0 / 3.0, 1e-12);
    EXPECT_NEAR(m.z, 1.0, 1e-12);
    // The first moment is also taken from the pole: the integral of x - 2 over the rectangle is 2
    // - 2 * 2 = -2.
    EXPECT_NEAR(s.x, -2.0, 1e-12);

    EXPECT_DOUBLE_EQ(cPoligono().Area(&g), 0.0);
    // The centroid is reset for an empty polygon, so the (1, 0.5) of the earlier calls does not
    // survive in g.
    EXPECT_EQ(g, PuntoR(0, 0));
}

TEST(Poligono, BoundingBoxAndExtremeVertices) {
    cPoligono l = FormaL();
    PuntoR a, b;
    EXPECT_EQ(l.Ingombro(&a, &b), PuntoR(2, 2));
    EXPECT_EQ(a, PuntoR(0, 0));
    EXPECT_EQ(b, PuntoR(2, 2));

    int k = 0;
    // The abscissa lies 5e-7 beyond the right side and still matches vertices 1 and 2 at x = 2;
    // the lower one, at y = 0, is reported.
    EXPECT_EQ(l.VerticeBassoInX(2.0000005, &k), 0.0);
    EXPECT_EQ(k, 1);
    EXPECT_EQ(l.VerticeAltoInX(1, &k), 2.0);
    EXPECT_EQ(k, 4);
    // Just vertices are considered: the left side also passes through y = 1 at x = 0, yet the
    // answer is vertex 3 at x = 1.
    EXPECT_EQ(l.VerticeSinistroInY(1, &k), 1.0);
    EXPECT_EQ(k, 3);
    // When no vertex matches, the sentinel is 1e20 for a lowest or leftmost search and -1e20 for a
    // highest one, with index -1.
    EXPECT_EQ(l.VerticeBassoInX(5, &k), 1e20);
    EXPECT_EQ(k, -1);
    EXPECT_EQ(l.VerticeAltoInX(5, &k), -1e20);
    EXPECT_EQ(l.VerticeSinistroInY(5, &k), 1e20);
    EXPECT_EQ(k, -1);
}

TEST(Poligono, NavigationAndSides) {
    cPoligono q = QuadratoUnitario();
    int k = -5;
    EXPECT_EQ(q.VerticeSuccessivo(3, &k), PuntoR(0, 0));
    EXPECT_EQ(k, 0);
    EXPECT_EQ(q.VerticePrecedente(0, &k), PuntoR(0, 1));
    EXPECT_EQ(k, 3);
    EXPECT_EQ(q.PuntoSuccessivo(PuntoR(1, 1)), PuntoR(0, 1));
    EXPECT_EQ(q.PuntoPrecedente(PuntoR(0, 0)), PuntoR(0, 1));
    // A point that is not a vertex has no neighbours; the sentinel is positive for the successor
    // and negative for the predecessor.
    EXPECT_EQ(q.PuntoSuccessivo(PuntoR(0.5, 0.5)), PuntoR(1e20, 1e20));
    EXPECT_EQ(q.PuntoPrecedente(PuntoR(0.5, 0.5)), PuntoR(-1e20, -1e20));

    SegmentoR s = q.Lato(3);
    EXPECT_EQ(s.Inizio, PuntoR(0, 1));
    EXPECT_EQ(s.Fine, PuntoR(0, 0));
    EXPECT_EQ(q.DirezioneLato(1), PuntoR(0, 1));
    // An empty polygon answers defined values instead of reading nothing.
    cPoligono vuoto;
    EXPECT_EQ(vuoto.VerticeSuccessivo(0, &k), PuntoR(0, 0));
    EXPECT_EQ(k, -1);
    EXPECT_EQ(vuoto.DirezioneLato(0), PuntoR(0, 0));
}

TEST(Poligono, VertexAndSideSearches) {
    cPoligono q = QuadratoUnitario();
    EXPECT_EQ(q.TrovaVertice(PuntoR(1, 1)), 2);
    EXPECT_EQ(q.TrovaVertice(PuntoR(1, 1 + 2e-8)), -1);
    EXPECT_EQ(q.TrovaVertice(PuntoR(1, 1 + 2e-8), 1e-7), 2);
    EXPECT_EQ(q.TrovaVertice(PuntoR(0.5, 0), 0.6), 0);  // nearest, the first of equal ones

    int f = -1;
    EXPECT_EQ(q.TrovaLatoPunto(PuntoR(0.5, 1), &f), 2);
    EXPECT_EQ(f, 0);
    // The flag is 1 because the point is 5e-7 from the start of side 3. Side 2 ends at that same
    // vertex, yet side 3 is the one reported.
    EXPECT_EQ(q.TrovaLatoPunto(PuntoR(0, 1 - 5e-7), &f), 3);
    EXPECT_EQ(f, 1);
    EXPECT_EQ(q.TrovaLatoPunto(PuntoR(0.5, 1 + 9e-7), &f), 2);
    EXPECT_EQ(q.TrovaLatoPunto(PuntoR(0.5, 1 + 2e-6), &f), -1);

    // Side 1 runs from (1, 0) to (1, 1); the end points are given the other way round and still
    // match.
    EXPECT_EQ(q.TrovaLatoCoincidente(PuntoR(1, 1), PuntoR(1, 0)), 1);
    EXPECT_EQ(q.TrovaLatoCoincidente(PuntoR(1, 0), PuntoR(1, 1), 1), -1);
    // Both points are vertices, but they are joined by a diagonal and not by a side.
    EXPECT_EQ(q.TrovaLatoCoincidente(PuntoR(0, 0), PuntoR(1, 1)), -1);

    double o = 0;
    EXPECT_EQ(q.LatoPiuVicino(PuntoR(0.5, 0.9), &o), 2);
    EXPECT_NEAR(o, 0.1, 1e-12);
    // With the top and left sides left out, the right side at 0.5 beats the bottom at 0.9.
    EXPECT_EQ(q.LatoPiuVicino(PuntoR(0.5, 0.9), &o, 2), 1);  // sides 2 and 3 skipped
    // The point projects beyond the ends of all four sides, so there is no candidate, although the
    // corner (1, 1) is the nearest part of the outline.
    EXPECT_EQ(q.LatoPiuVicino(PuntoR(5, 5), &o), -1);
    EXPECT_EQ(o, 1e20);
}

TEST(Poligono, InsertionOnSides) {
    cPoligono q = QuadratoUnitario();
    int k = 0;
    // The answer is the new vertex count and k the index of the new vertex. The insertion shifts
    // the later vertices by one, so (1, 0) has index 2 and (1, 1) index 3 in the checks that
    // follow.
    EXPECT_EQ(q.InserisciSuLato(PuntoR(0.5, 0), 0.0, &k), 5);
    EXPECT_EQ(k, 1);
    EXPECT_EQ(*q.Vertice(1), PuntoR(0.5, 0));
    // Next to a vertex: nothing inserted, the vertex reported.
    EXPECT_EQ(q.InserisciSuLato(PuntoR(1, 1 + 1e-9), 0.0, &k), 0);
    EXPECT_EQ(k, 3);
    // Within the tolerance of a side's end: the nearer end is reported.
    EXPECT_EQ(q.InserisciSuLato(PuntoR(1, 0.95), 0.1, &k), 0);
    EXPECT_EQ(k, 3);
    EXPECT_EQ(q.InserisciSuLato(PuntoR(1, 0.05), 0.1, &k), 0);
    EXPECT_EQ(k, 2);
    // On the closing side: inserted after the last vertex.
    EXPECT_EQ(q.InserisciSuLato(PuntoR(0, 0.5), 0.0, &k), 6);
    EXPECT_EQ(k, 5);
    // Far from every side onto which it projects.
    EXPECT_EQ(q.InserisciSuLato(PuntoR(7, 7), 0.0, &k), 0);
    EXPECT_EQ(k, -1);
}

TEST(Poligono, RemovalsAndReversal) {
    cPoligono q = QuadratoUnitario();
    EXPECT_EQ(q.EliminaPunto(PuntoR(0.5, 0.5)), 0);
    EXPECT_EQ(q.EliminaPunto(PuntoR(1, 1)), 1);
    AttesiVertici(q, {{0, 0}, {1, 0}, {0, 1}});
    EXPECT_EQ(q.EliminaVertice(7), 0);  // outside: refused
    // Vertex 0 stays in place and the others are reversed. The outline is left clockwise: this
    // method does not restore the usual orientation.
    q.InvertiVerso();
    AttesiVertici(q, {{0, 0}, {0, 1}, {1, 0}});
    // Each removal moves the next vertex to index 0. Taking out the last one also frees the
    // storage, as the null pointer and the zero capacity show.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(q.EliminaVertice(0), 1);
    EXPECT_TRUE(q.Vuoto());
    EXPECT_EQ(q.Vertici(), nullptr);
    EXPECT_EQ(q.capacita, 0);

    // Vertices closer than 1e-5 to a later one go; the later one stays.
    cPoligono d;
    for (PuntoR v : {PuntoR(0, 0), PuntoR(1, 0), PuntoR(1 + 5e-6, 0), PuntoR(1, 1), PuntoR(0, 1), PuntoR(0, 2e-6)})
        d.AccodaVertice(v);
    // Two vertices go but the answer is 1, so it says that something was removed, not how many.
    // The list is treated as a ring: (0, 0) goes because the last vertex is 2e-6 away.
    EXPECT_EQ(d.EliminaDoppi(), 1);
    AttesiVertici(d, {{1 + 5e-6, 0}, {1, 1}, {0, 1}, {0, 2e-6}});
    EXPECT_EQ(d.EliminaDoppi(), 0);
}

TEST(Poligono, EllipseAndArc) {
    PuntoR c1(0, 0), c2(4, 2);
    // The two points are opposite corners of the surrounding box, giving centre (2, 1) and half
    // axes 2 and 1. Thirty-six segments per turn make steps of 10 degrees, so 180 degrees take 18
    // steps and 19 points.
    cPoligono arco(c1, c2, 36, 0, 180, 0);
    ASSERT_EQ(arco.NumeroVertici(), 19);
    EXPECT_NEAR(arco.Vertice(0)->x, 4, 1e-12);
    EXPECT_NEAR(arco.Vertice(0)->y, 1, 1e-12);
    EXPECT_NEAR(arco.Vertice(9)->x, 2, 1e-12);
    EXPECT_NEAR(arco.Vertice(9)->y, 2, 1e-12);
    EXPECT_NEAR(arco.Vertice(18)->x, 0, 1e-12);
    EXPECT_NEAR(arco.Vertice(18)->y, 1, 1e-12);
    // The last argument 1 adds the centre as a twentieth vertex, which makes the arc a sector.
    cPoligono settore(c1, c2, 36, 0, 180, 1);
    ASSERT_EQ(settore.NumeroVertici(), 20);
    EXPECT_EQ(settore.UltimoVertice(), PuntoR(2, 1));

    cPoligono ellisse(c1, c2, 360);
    EXPECT_EQ(ellisse.NumeroVertici(), 360);
    // The outline is inscribed, so its area falls short: 360 * sin(1 degree) = 6.28287 against
    // 6.28319, a difference of about 3e-4.
    EXPECT_NEAR(ellisse.Area(), std::numbers::pi * 2 * 1, 1e-3);
    // No segments, or an arc shorter than a step: defined answers.
    EXPECT_TRUE(cPoligono(c1, c2, 0).Vuoto());
    EXPECT_EQ(cPoligono(c1, c2, 36, 10, 11, 0).NumeroVertici(), 2);
}

TEST(Poligono, ChamferedCorners) {
    cPoligono q = QuadratoUnitario();
    q.tipoSpigoli = 2;
    q.dimensioneSpigoli = 0.1;
    q.soloConcavi = 0;
    // Area measures the treated outline while the stored vertices stay as they are. Each corner
    // loses 0.1 * 0.1 / 2 = 0.005, so four take away 0.02.
    EXPECT_NEAR(q.Area(), 0.98, 1e-12);
    cPoligono c = q.ContornoRaccordato();
    EXPECT_EQ(c.NumeroVertici(), 8);
    // The corner kind is cleared in the result; otherwise measuring or drawing it would cut the
    // new corners a second time.
    EXPECT_EQ(c.tipoSpigoli, 0);
    q.soloConcavi = 1;  // no concave corner: unchanged
    EXPECT_NEAR(q.Area(), 1.0, 1e-12);
    // A corner kind with size 0 is measured as it is.
    q.soloConcavi = 0;
    q.dimensioneSpigoli = 0.0;
    EXPECT_NEAR(q.Area(), 1.0, 1e-12);
    PuntoR g;
    EXPECT_NEAR(q.MomentiInerzia(&g, nullptr, PuntoR(), 1).x, 1.0 / 12.0, 1e-12);

    // The re-entrant corner of the L-shape loses the triangle in it.
    cPoligono l = FormaL();
    l.tipoSpigoli = 2;
    l.dimensioneSpigoli = 0.2;
    // Cutting a re-entrant corner adds area: 0.2 * 0.2 / 2 = 0.02. The five convex corners are
    // untouched because just the concave ones are treated here, hence 6 - 1 + 2 = 7 vertices.
    EXPECT_NEAR(l.Area(), 3.0 + 0.02, 1e-12);
    EXPECT_EQ(l.ContornoRaccordato().NumeroVertici(), 7);

    // One vertex only, by key.
    cPoligono k = QuadratoUnitario();
    k.SmussaSpigoli(0.5, 0, 2);
    AttesiVertici(k, {{0, 0}, {1, 0}, {1, 0.5}, {0.5, 1}, {0, 1}});
    // A distance of 0 changes nothing (the corner is not lost).
    cPoligono z = QuadratoUnitario();
    z.SmussaSpigoli(0.0, 0, -1);
    EXPECT_EQ(z.NumeroVertici(), 4);
}

TEST(Poligono, FilletedCorners) {
    cPoligono q = QuadratoUnitario();
    q.tipoSpigoli = 1;
    q.dimensioneSpigoli = 0.1;
    q.soloConcavi = 1;
    EXPECT_NEAR(q.Area(), 1.0, 1e-12);  // no concave corner
    q.soloConcavi = 0;
    cPoligono c = q.ContornoRaccordato();
    // Nine points replace each of the four corners.
    ASSERT_EQ(c.NumeroVertici(), 36);
    // Between the chamfer and the true quarter circles.
    double esatta = 1.0 - 4 * 0.01 * (1 - std::numbers::pi / 4);
    EXPECT_GT(q.Area(), 0.98);
    EXPECT_LT(q.Area(), esatta);
    EXPECT_NEAR(q.Area(), esatta, 5e-4);
    // Every point near the origin corner lies on the circle of radius 0.1.
    int sulCerchio = 0;
    for (int i = 0; i < c.NumeroVertici(); ++i) {
        PuntoR v = *c.Vertice(i);
        // Selects the points of one fillet. The margin of 1e-12 keeps the tangent points (0.1, 0)
        // and (0, 0.1) from being lost to rounding; without them the count would not reach 9.
        if (v.x <= 0.1 + 1e-12 && v.y <= 0.1 + 1e-12) {
            EXPECT_NEAR(v.Distanza(PuntoR(0.1, 0.1)), 0.1, 1e-12);
            ++sulCerchio;
        }
    }
    EXPECT_EQ(sulCerchio, 9);
    EXPECT_EQ(c.Valido(), 1);
    EXPECT_EQ(c.NonAutointersecante(), 1);
}

TEST(Poligono, FilletWithTooFewPointsOrDegenerateCorners) {
    // Fewer than two points: the fillet keeps its two tangent points.
    for (int m : {1, 0, -3}) {
        cPoligono q = QuadratoUnitario();
        q.RaccordaSpigoli(0.1, 0, m);
        // Two tangent points for each of four corners, which is the same outline as a chamfer of
        // 0.1.
        EXPECT_EQ(q.NumeroVertici(), 8) << m;
        EXPECT_NEAR(q.Area(), 0.98, 1e-12) << m;
    }
    // A straight vertex has no corner to round; a radius of 0 changes nothing.
    cPoligono p = Poligono({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}});
    p.RaccordaSpigoli(0.1, 0, 9);
    EXPECT_GE(p.TrovaVertice(PuntoR(1, 0)), 0);
    for (int i = 0; i < p.NumeroVertici(); ++i) {
        // The two directions at (1, 0) are parallel, so a fillet worked out there could divide by
        // zero and leave infinite or NaN coordinates.
        EXPECT_TRUE(std::isfinite(p.Vertice(i)->x));
        EXPECT_TRUE(std::isfinite(p.Vertice(i)->y));
    }
    cPoligono z = QuadratoUnitario();
    z.RaccordaSpigoli(0.0, 0, 9);
    EXPECT_EQ(Vertici(z), Vertici(QuadratoUnitario()));
}

// ---------------------------------------------------------------------------
// Transformations, files and drawing

#include <cstdio>
#include <string>

#include "Pl_canvasregistro.h"
#include "Ze_help.h"
#include "Ze_stream.h"

TEST(PoligonoTrasformazioni, MovesAndRotations) {
    cPoligono q = QuadratoUnitario();
    q.Trasla(PuntoR(2, 3));
    EXPECT_EQ(q.PuntoMinimo(), PuntoR(2, 3));
    q.TraslaIndietro(PuntoR(2, 3));
    EXPECT_EQ(Vertici(q), Vertici(QuadratoUnitario()));

    PuntoR origine;
    q.Ruota(std::numbers::pi / 2, &origine, 0);
    AttesiVertici(q, {{0, 0}, {0, 1}, {-1, 1}, {-1, 0}});
    q = QuadratoUnitario();
    // The last argument 1 moves the turned square by (1, 0), so that it covers its former place
    // again with vertex 0 now at (1, 0).
    q.Ruota(std::numbers::pi / 2, &origine, 1);
    AttesiVertici(q, {{1, 0}, {1, 1}, {0, 1}, {0, 0}});
    // About the centroid when no pivot is given.
    q = QuadratoUnitario();
    q.Ruota(std::numbers::pi);
    AttesiVertici(q, {{1, 1}, {0, 1}, {0, 0}, {1, 0}});
}

TEST(PoligonoTrasformazioni, MirrorAndFirstVertex) {
    cPoligono t = Poligono({{0, 0}, {2, 0}, {0, 1}});
    t.Specchia(PuntoR(0, 0), PuntoR(0, 1));
    // Mirroring turns a counter-clockwise outline clockwise, so the order is reversed behind
    // vertex 0 to keep the area positive.
    AttesiVertici(t, {{0, 0}, {0, 1}, {-2, 0}});
    EXPECT_GT(t.Area(), 0);
    t = Poligono({{0, 0}, {2, 0}, {0, 1}});
    t.Specchia(PuntoR(0, 0), PuntoR(0, 1), -1, 1);
    // The last argument 1 brings the mirrored triangle back into the box from (0, 0) to (2, 1).
    // The list now starts at the image of the old vertex 1.
    AttesiVertici(t, {{0, 0}, {2, 0}, {2, 1}});
    // In the line of a side: side 0 lies on y = 0.
    t = Poligono({{0, 0}, {2, 0}, {0, 1}});
    t.Specchia(PuntoR(), PuntoR(), 0);
    AttesiVertici(t, {{0, 0}, {0, -1}, {2, 0}});

    cPoligono r = Poligono({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
    // Keys 0 to 3 choose the corners counter-clockwise from the lower left. The list is rotated,
    // so the orientation and the neighbours stay the same.
    r.PrimoVerticeAngolo(2);
    AttesiVertici(r, {{2, 1}, {0, 1}, {0, 0}, {2, 0}});
    r.PrimoVerticeAngolo(1);
    EXPECT_EQ(*r.Vertice(0), PuntoR(2, 0));
    r.PrimoVerticeAngolo(3);
    EXPECT_EQ(*r.Vertice(0), PuntoR(0, 1));
    r.PrimoVerticeAngolo(0);
    EXPECT_EQ(*r.Vertice(0), PuntoR(0, 0));
    r.PrimoVerticeAngolo(7);
    EXPECT_EQ(*r.Vertice(0), PuntoR(0, 0));
    cPoligono s = Poligono({{1, 0}, {2, 1}, {0, 1}, {0, 0}});
    s.PrimoVerticeAngolo(4);
    AttesiVertici(s, {{0, 0}, {1, 0}, {2, 1}, {0, 1}});
    s.CambiaPrimoVertice(9);  // outside: nothing
    EXPECT_EQ(*s.Vertice(0), PuntoR(0, 0));
    // No line to mirror in: nothing changes.
    s.Specchia(PuntoR(1, 1), PuntoR(1, 1));
    s.Specchia(PuntoR(), PuntoR(), 4);
    AttesiVertici(s, {{0, 0}, {1, 0}, {2, 1}, {0, 1}});
}

namespace {

// Writes the layout by hand: a 32-bit count, the points as pairs of doubles, three 16-bit values
// starting with the corner kind and ending with the attribute flag, the corner size, then the
// records. The number of records is separate from the count so that streams with too few can be
// made.
std::vector<uint8_t> FormaBinaria(const std::vector<PuntoR>& punti, int16_t attr, int nRecord) {
    BinWriter w;
    w.I32(static_cast<int32_t>(punti.size()));
    for (PuntoR p : punti) {
        w.F64(p.x);
        w.F64(p.y);
    }
    w.I16(2);
    w.I16(0);
    w.I16(attr);
    w.F64(0.25);
    for (int k = 0; k < nRecord; ++k) {
        AttributoVertice a{};
        // Tags start at 1, so a 0 in a later check marks the blank record of a newly added vertex.
        // The value in byte 31 shows whether a record is carried to its very end.
        a.dati[0] = static_cast<unsigned char>(k + 1);
        a.dati[31] = 0xAB;
        w.Bytes(&a, sizeof a);
    }
    return w.Buffer();
}

// Reads the records without a null check, so the polygon must have attributes.
std::vector<int> Chiavi(const cPoligono& p) {
    std::vector<int> r;
    for (int i = 0; i < p.NumeroVertici(); ++i) r.push_back(p.attributi[i].dati[0]);
    return r;
}

}  // namespace

TEST(PoligonoFile, BinaryRoundTrip) {
    cPoligono q = QuadratoUnitario();
    q.tipoSpigoli = 1;
    q.soloConcavi = 0;
    q.dimensioneSpigoli = 0.05;
    BinWriter w;
    EXPECT_EQ(q.ScriviBinario(w), 1);
    // 4 bytes for the count, 4 * 16 for the points and 14 for the corner settings: three 16-bit
    // values and a double. Without attributes no records follow.
    ASSERT_EQ(w.Buffer().size(), 82u);
    BinReader r(w.Buffer().data(), w.Buffer().size());
    cPoligono letto = FormaL();
    EXPECT_EQ(letto.LeggiBinario(r, 1), 1);
    EXPECT_EQ(Vertici(letto), Vertici(q));
    EXPECT_EQ(letto.tipoSpigoli, 1);
    EXPECT_EQ(letto.soloConcavi, 0);
    EXPECT_EQ(letto.dimensioneSpigoli, 0.05);
    EXPECT_EQ(letto.flagAttributi, 0);
    // The reader must stop exactly at the end of the form, or whatever follows it in a stream
    // would be read out of step.
    EXPECT_EQ(r.Rimasti(), 0u);

    // The older form: count and points only, concave-only switch 0.
    BinWriter v;
    v.I32(3);
    for (PuntoR p : {PuntoR(0, 0), PuntoR(0, 1), PuntoR(1, 0)}) {
        v.F64(p.x);
        v.F64(p.y);
    }
    BinReader rv(v.Buffer().data(), v.Buffer().size());
    cPoligono vecchio;
    EXPECT_EQ(vecchio.LeggiBinarioSemplice(rv), 1);
    EXPECT_EQ(vecchio.NumeroVertici(), 3);
    EXPECT_EQ(vecchio.soloConcavi, 0);

    // A write that fails is reported.
    std::FILE* sola = std::fopen("/dev/null", "rb");
    ASSERT_NE(sola, nullptr);
    BinWriter fallito(sola);
    EXPECT_EQ(q.ScriviBinario(fallito), 0);
    std::fclose(sola);
}

TEST(PoligonoFile, AttributeRecordsFollowTheirVertices) {
    // Clockwise with a closing point: the check drops the closing point and
    // its record, and the reversal takes the records along.
    auto b = FormaBinaria({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}, 1, 5);
    BinReader r(b.data(), b.size());
    cPoligono p;
    ASSERT_EQ(p.LeggiBinario(r, 1), 1);
    AttesiVertici(p, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    ASSERT_EQ(p.flagAttributi, 1);
    // After the closing point and tag 5 are dropped, tags 1 2 3 4 are reversed behind the first
    // one, like the vertices.
    EXPECT_EQ(Chiavi(p), (std::vector<int>{1, 4, 3, 2}));
    EXPECT_EQ(p.tipoSpigoli, 2);
    EXPECT_EQ(p.dimensioneSpigoli, 0.25);

    cPoligono c = p;
    EXPECT_EQ(Chiavi(c), (std::vector<int>{1, 4, 3, 2}));
    c.InvertiVerso();
    EXPECT_EQ(Chiavi(c), (std::vector<int>{1, 2, 3, 4}));
    c.InserisciSuLato(PuntoR(0, 0.5));  // on side 0, from (0, 0) to (0, 1)
    EXPECT_EQ(Chiavi(c), (std::vector<int>{1, 0, 2, 3, 4}));
    c.EliminaVertice(2);
    EXPECT_EQ(Chiavi(c), (std::vector<int>{1, 0, 3, 4}));
    c.CambiaPrimoVertice(2);
    EXPECT_EQ(Chiavi(c), (std::vector<int>{3, 4, 1, 0}));
    c.AggiungiVertice(PuntoR(5, 5), 1);
    EXPECT_EQ(Chiavi(c), (std::vector<int>{3, 4, 1, 0, 0}));

    // Written back whole: 4 + 16 n + 14 + 32 n bytes.
    BinWriter w;
    p.ScriviBinario(w);
    EXPECT_EQ(w.Buffer().size(), 4u + 16 * 4 + 14 + 32 * 4);
    BinReader r2(w.Buffer().data(), w.Buffer().size());
    cPoligono q;
    ASSERT_EQ(q.LeggiBinario(r2, 0), 1);
    EXPECT_EQ(Chiavi(q), Chiavi(p));
    EXPECT_EQ(q.attributi[3].dati[31], 0xAB);
}

TEST(PoligonoFile, ShortOrCorruptStreamsFailCleanly) {
    auto b = FormaBinaria({{0, 0}, {1, 0}, {1, 1}}, 1, 3);
    // Every truncation of a valid form fails and leaves the polygon empty.
    for (size_t n = 0; n < b.size(); ++n) {
        // The polygon starts as a square, so a failed read must also clear what was there before,
        // not merely store nothing.
        BinReader r(b.data(), n);
        cPoligono p = QuadratoUnitario();
        EXPECT_EQ(p.LeggiBinario(r, 1), 0) << n;
        EXPECT_TRUE(p.Vuoto()) << n;
    }
    // Counts that the stream cannot hold: nothing allocated from them.
    for (int32_t conta : {-1, 1000000000, 0x7fffffff}) {
        BinWriter w;
        w.I32(conta);
        w.F64(1);
        w.F64(2);
        BinReader r(w.Buffer().data(), w.Buffer().size());
        cPoligono p;
        EXPECT_EQ(p.LeggiBinario(r, 0), 0) << conta;
        EXPECT_TRUE(p.Vuoto());
        BinReader r2(w.Buffer().data(), w.Buffer().size());
        EXPECT_EQ(p.LeggiBinarioSemplice(r2), 0) << conta;
    }
    // An attribute flag without the records behind it.
    auto c = FormaBinaria({{0, 0}, {1, 0}, {1, 1}}, 1, 2);
    BinReader r(c.data(), c.size());
    cPoligono p;
    EXPECT_EQ(p.LeggiBinario(r, 1), 0);
    EXPECT_TRUE(p.Vuoto());
    EXPECT_EQ(p.attributi, nullptr);
}

TEST(PoligonoFile, TextForm) {
    // Stored as read: no orientation fix, no closing test.
    std::FILE* f = FileTesto("4\n0 0  0 1  1 1  0 0  \n7\n");
    cPoligono p;
    // The 2 is the answer of a successful read, not the number of vertices, which is 4.
    EXPECT_EQ(p.LeggiTesto(f), 2);
    AttesiVertici(p, {{0, 0}, {0, 1}, {1, 1}, {0, 0}});
    EXPECT_EQ(p.capacita, 4);
    int dopo = 0;
    // Reading stops after the fourth point, so data that follows the polygon in the same file can
    // still be read.
    EXPECT_EQ(std::fscanf(f, "%d", &dopo), 1);
    EXPECT_EQ(dopo, 7);
    std::fclose(f);

    // A count larger than the points behind it: the read fails, the polygon
    // stays empty, and nothing was allocated from the count.
    f = FileTesto("2000000000\n0 0  1 0  \n");
    // Comparing with 1 lets both 0 and a negative end-of-file answer count as failure.
    EXPECT_LT(p.LeggiTesto(f), 1);
    EXPECT_TRUE(p.Vuoto());
    std::fclose(f);
    f = FileTesto("x\n");
    EXPECT_LT(p.LeggiTesto(f), 1);
    std::fclose(f);
    f = FileTesto("-3\n");
    EXPECT_EQ(p.LeggiTesto(f), 0);
    EXPECT_TRUE(p.Vuoto());
    std::fclose(f);
}

TEST(PoligonoDisegno, FilledOutlineWithPenAndHighlight) {
    CanvasRegistro canvas;
    canvas.Pen->Color = clBlue;
    canvas.Pen->Width = 3;
    Ze_Dxf dxf(&canvas);
    cPoligono q = QuadratoUnitario();
    q.Disegna(dxf, 10.0, PuntoR(5, 5));
    ASSERT_EQ(canvas.Conta("Polygon"), 1);
    ChiamataCanvas c = canvas.Di("Polygon")[0];
    // Coordinates are scaled first and then shifted by the offset in canvas units: (1, 0) becomes
    // (1 * 10 + 5, 0 * 10 + 5). The y axis is not flipped here.
    EXPECT_EQ(c.Punti, (std::vector<TPoint>{{5, 5}, {15, 5}, {15, 15}, {5, 15}}));
    EXPECT_EQ(c.Penna.Color, clBlue);
    EXPECT_EQ(c.Penna.Width, 3);

    q.evidenziato = 1;
    // Clears the recorded calls so that index 0 is the call made next; the pen set before stays in
    // force.
    canvas.Svuota();
    q.Disegna(dxf, 1.0);
    EXPECT_EQ(canvas.Di("Polygon")[0].Penna.Color, clRed);
    EXPECT_EQ(canvas.Pen->Color, clBlue);  // the pen is given back
    EXPECT_EQ(canvas.Pen->Width, 3);

    // A given pen and brush become the canvas's.
    TPen penna;
    penna.Color = clGreen;
    penna.Style = psDash;
    TBrush pennello;
    pennello.Color = clYellow;
    q.evidenziato = 0;
    canvas.Svuota();
    q.Disegna(dxf, 1.0, PuntoR(), &penna, &pennello);
    c = canvas.Di("Polygon")[0];
    EXPECT_EQ(c.Penna.Color, clGreen);
    EXPECT_EQ(c.Penna.Style, psDash);
    EXPECT_EQ(c.Pennello.Color, clYellow);

    // Treated corners draw the treated outline; nothing for an empty polygon.
    q.tipoSpigoli = 2;
    q.dimensioneSpigoli = 0.1;
    q.soloConcavi = 0;
    canvas.Svuota();
    q.Disegna(dxf, 100.0);
    // At scale 100 a cut of 0.1 spans 10 units, so the eight points stay distinct after rounding
    // to whole coordinates.
    EXPECT_EQ(canvas.Di("Polygon")[0].Punti.size(), 8u);
    canvas.Svuota();
    cPoligono().Disegna(dxf, 1.0);
    EXPECT_EQ(canvas.Chiamate.size(), 0u);
    // A corner kind with size 0 is drawn as it is.
    q.dimensioneSpigoli = 0.0;
    q.Disegna(dxf, 1.0);
    EXPECT_EQ(canvas.Di("Polygon")[0].Punti.size(), 4u);
}

TEST(PoligonoDisegno, VerticesOpenOutlineAndNumbers) {
    CanvasRegistro canvas;
    Ze_Dxf dxf(&canvas);
    cPoligono t = Poligono({{0, 0}, {2, 0}, {0, 1}});

    t.DisegnaVertici(dxf, 10.0, nullptr, nullptr, 2.0);
    auto r = canvas.Di("Rectangle");
    ASSERT_EQ(r.size(), 3u);
    // The marker reaches 2 canvas units to each side of the scaled vertex (20, 0); this size is
    // not multiplied by the scale.
    EXPECT_EQ(r[1].Punti, (std::vector<TPoint>{{18, 2}, {22, -2}}));

    canvas.Svuota();
    t.DisegnaAperto(dxf, 10.0);
    ASSERT_EQ(canvas.Conta("Polyline"), 1);
    // The first point is not repeated at the end, so the side from the last vertex back to the
    // first stays undrawn.
    EXPECT_EQ(canvas.Di("Polyline")[0].Punti, (std::vector<TPoint>{{0, 0}, {20, 0}, {0, 10}}));
    canvas.Svuota();
    Poligono({{1, 1}}).DisegnaAperto(dxf, 1.0);
    EXPECT_EQ(canvas.Chiamate.size(), 0u);

    // Without a table the label is the index plus the last argument, so numbering starts at 1
    // here.
    t.DisegnaNumeri(dxf, 10.0, nullptr, 1);
    auto testi = canvas.Di("TextOut");
    ASSERT_EQ(testi.size(), 3u);
    EXPECT_EQ(testi[0].Testo, "1");
    EXPECT_EQ(testi[2].Testo, "3");
    EXPECT_EQ(testi[1].Punti[0], TPoint(20, 0));
    canvas.Svuota();
    // A table replaces the running numbers and is read by vertex index, so it needs an entry for
    // each vertex.
    const int tabella[3] = {10, 20, 30};
    t.DisegnaNumeri(dxf, 1.0, tabella, 0);
    EXPECT_EQ(canvas.Di("TextOut")[1].Testo, "20");
}
