#include <gtest/gtest.h>

#include <vector>

#include "U_poligono.h"
#include "Ze_region.h"
#include "Ze_utility.h"

namespace {

cPoligono Poligono(std::vector<PuntoR> p) { return cPoligono(p.data(), static_cast<int>(p.size())); }

cPoligono QuadratoUnitario() { return Poligono({{0, 0}, {1, 0}, {1, 1}, {0, 1}}); }

cPoligono FormaL() { return Poligono({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}); }

void AttesiVertici(const cPoligono& p, std::vector<PuntoR> attesi, double tol = 1e-12) {
    ASSERT_EQ(p.NumeroVertici(), static_cast<int>(attesi.size()));
    for (size_t i = 0; i < attesi.size(); ++i) {
        EXPECT_NEAR(p.Vertice(static_cast<int>(i))->x, attesi[i].x, tol) << "vertex " << i;
        EXPECT_NEAR(p.Vertice(static_cast<int>(i))->y, attesi[i].y, tol) << "vertex " << i;
    }
}

std::vector<PuntoR> Incroci(const cPoligono& p, PuntoR a, PuntoR b, int aperto = 0) {
    PuntoR* v = nullptr;
    int n = p.IntersezioniSegmento(a, b, &v, aperto);
    std::vector<PuntoR> r(v, v + n);
    LiberaPuntatore(v);
    return r;
}

}  // namespace

TEST(PoligonoOperazioni, CrossingsWithASegmentRunFromAToB) {
    cPoligono q = QuadratoUnitario();
    EXPECT_EQ(Incroci(q, {-1, 0.5}, {2, 0.5}), (std::vector<PuntoR>{{0, 0.5}, {1, 0.5}}));
    EXPECT_EQ(Incroci(q, {2, 0.5}, {-1, 0.5}), (std::vector<PuntoR>{{1, 0.5}, {0, 0.5}}));
    // Sorted by y when the segment is steep.
    EXPECT_EQ(Incroci(q, {0.5, 3}, {0.5, -1}), (std::vector<PuntoR>{{0.5, 1}, {0.5, 0}}));
    // Through two vertices: each counted once.
    EXPECT_EQ(Incroci(q, {-1, -1}, {2, 2}), (std::vector<PuntoR>{{0, 0}, {1, 1}}));
    // An end within 1e-5 of a vertex reports the vertex itself.
    EXPECT_EQ(Incroci(q, {2, 1.5}, {1 + 6e-6, 1 + 3e-6}), (std::vector<PuntoR>{{1, 1}}));
    // Missing the outline: no array.
    PuntoR* v = reinterpret_cast<PuntoR*>(&q);
    EXPECT_EQ(q.IntersezioniSegmento({5, 5}, {6, 6}, &v), 0);
    EXPECT_EQ(v, nullptr);
    // An open chain has no closing side.
    EXPECT_EQ(Incroci(q, {-1, 0.5}, {2, 0.5}, 1), (std::vector<PuntoR>{{1, 0.5}}));
}

TEST(PoligonoOperazioni, CrossingsWithALine) {
    cPoligono q = QuadratoUnitario();
    PuntoR f(9, 9), l(9, 9);
    EXPECT_EQ(q.IntersezioniRetta({0.4, 0.5}, {0.6, 0.5}, &f, &l), 2);
    EXPECT_EQ(f, PuntoR(0, 0.5));
    EXPECT_EQ(l, PuntoR(1, 0.5));
    EXPECT_EQ(q.IntersezioniRetta({0.6, 0.5}, {0.4, 0.5}, &f, &l), 2);
    EXPECT_EQ(f, PuntoR(1, 0.5));
    // Touching a corner: one point, first and last alike.
    EXPECT_EQ(q.IntersezioniRetta({0, 2}, {2, 0}, &f, &l), 1);
    EXPECT_EQ(f, PuntoR(1, 1));
    EXPECT_EQ(l, PuntoR(1, 1));
    // No crossing, or no direction: outputs untouched.
    f = l = PuntoR(9, 9);
    EXPECT_EQ(q.IntersezioniRetta({0, 5}, {1, 5}, &f, &l), 0);
    EXPECT_EQ(q.IntersezioniRetta({0.5, 0.5}, {0.5, 0.5}, &f, &l), 0);
    EXPECT_EQ(f, PuntoR(9, 9));
    EXPECT_EQ(cPoligono().IntersezioniRetta({0, 0}, {1, 0}, &f, &l), 0);
}

TEST(PoligonoOperazioni, InnerPiecesOfASegment) {
    cPoligono l = FormaL();
    int n = -1;
    SegmentoR* s = l.TrattiInterni({1.5, -1}, {1.5, 3}, &n, 1);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(s[0].Inizio, PuntoR(1.5, 0));
    EXPECT_EQ(s[0].Fine, PuntoR(1.5, 1));
    LiberaPuntatore(s);
    s = l.TrattiInterni({0.5, 3}, {0.5, -1}, &n, 1);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(s[0].Inizio, PuntoR(0.5, 2));
    EXPECT_EQ(s[0].Fine, PuntoR(0.5, 0));
    LiberaPuntatore(s);

    // Not extended: an end inside starts the piece.
    s = l.TrattiInterni({0.5, 0.5}, {0.5, 3}, &n, 0);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(s[0].Inizio, PuntoR(0.5, 0.5));
    EXPECT_EQ(s[0].Fine, PuntoR(0.5, 2));
    LiberaPuntatore(s);
    // Two pieces across the notch of a U.
    cPoligono u = Poligono({{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    s = u.TrattiInterni({-1, 1.5}, {4, 1.5}, &n, 0);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(s[0].Inizio, PuntoR(0, 1.5));
    EXPECT_EQ(s[0].Fine, PuntoR(1, 1.5));
    EXPECT_EQ(s[1].Inizio, PuntoR(2, 1.5));
    EXPECT_EQ(s[1].Fine, PuntoR(3, 1.5));
    LiberaPuntatore(s);
    // Outside: no array.
    EXPECT_EQ(l.TrattiInterni({5, 0}, {5, 1}, &n, 0), nullptr);
    EXPECT_EQ(n, 0);
}

TEST(PoligonoOperazioni, CutByALine) {
    cPoligono q = QuadratoUnitario();
    cPoligono destra = FormaL();
    cPoligono sinistra = q.TagliaConRetta({0.5, 0}, {0.5, 1}, &destra);
    AttesiVertici(sinistra, {{0, 0}, {0.5, 0}, {0.5, 1}, {0, 1}});
    AttesiVertici(destra, {{0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}});
    AttesiVertici(q.TagliaConRetta({0.5, 0}, {0.5, 1}), {{0, 0}, {0.5, 0}, {0.5, 1}, {0, 1}});

    // Wholly on the right: empty; wholly on the left or on the line: itself.
    EXPECT_TRUE(q.TagliaConRetta({2, 1}, {2, 0}).Vuoto());
    AttesiVertici(q.TagliaConRetta({2, 0}, {2, 1}), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    AttesiVertici(q.TagliaConRetta({1, 0}, {1, 1}, &destra), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    AttesiVertici(destra, {{1, 0}, {1, 1}});  // the vertices on the line belong to both

    // A diagonal cut through two vertices.
    AttesiVertici(q.TagliaConRetta({0, 0}, {1, 1}), {{0, 0}, {1, 1}, {0, 1}});
    // A concave outline cut across its notch keeps both lobes in one outline.
    cPoligono u = Poligono({{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    cPoligono sopra = u.TagliaConRetta({-1, 1.5}, {4, 1.5});
    EXPECT_NEAR(sopra.Area(), 1.0, 1e-12);
    // A small side crossing a short line (the two directions give a
    // determinant below 1e-6): the crossing is still found.
    cPoligono piccolo = Poligono({{0, 0}, {5e-4, 0}, {0, 5e-4}});
    AttesiVertici(piccolo.TagliaConRetta({2e-4, -1e-4}, {2e-4, 1e-4}), {{0, 0}, {2e-4, 0}, {2e-4, 3e-4}, {0, 5e-4}},
                  1e-15);
    // No line: empty.
    EXPECT_TRUE(q.TagliaConRetta({0.5, 0.5}, {0.5, 0.5}, &destra).Vuoto());
    EXPECT_TRUE(destra.Vuoto());
}

TEST(PoligonoOperazioni, StripAndRectangleClips) {
    cPoligono q = QuadratoUnitario();
    cPoligono banda = q.TagliaStriscia({0, 0}, {1, 0}, 0.25);
    EXPECT_NEAR(banda.Area(), 0.25, 1e-12);
    EXPECT_EQ(banda.PuntoMinimo(), PuntoR(0, 0));
    EXPECT_EQ(banda.PuntoMassimo(), PuntoR(1, 0.25));
    // A strip that misses the polygon.
    EXPECT_TRUE(q.TagliaStriscia({0, 2}, {1, 2}, 0.5).Vuoto());
    EXPECT_TRUE(q.TagliaStriscia({1, -1}, {0, -1}, 0.5).Vuoto());

    cPoligono parte = q.TagliaRettangolo(RettangoloR(PuntoR(0.5, 0.5), PuntoR(3, 3)), 0.001);
    EXPECT_NEAR(parte.Area(), 0.25, 1e-12);
    EXPECT_EQ(parte.PuntoMinimo(), PuntoR(0.5, 0.5));
    // A sliver of area 0.0005 is below the least area.
    EXPECT_TRUE(q.TagliaRettangolo(RettangoloR(PuntoR(0.5, 0.999), PuntoR(3, 3)), 0.001).Vuoto());
    EXPECT_FALSE(q.TagliaRettangolo(RettangoloR(PuntoR(0.5, 0.999), PuntoR(3, 3)), 0.0).Vuoto());
}

TEST(PoligonoOperazioni, SpikesAreRemoved) {
    cPoligono p;
    for (PuntoR v : {PuntoR(0, 0), PuntoR(1, 0), PuntoR(2, 0), PuntoR(1, 0), PuntoR(1, 1), PuntoR(0, 1)})
        p.AccodaVertice(v);
    p.EliminaPunte();
    AttesiVertici(p, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

TEST(PoligonoOperazioni, PositionOfALine) {
    cPoligono q = QuadratoUnitario();
    double mx = 0, mn = 0;
    EXPECT_EQ(q.PosizioneRetta({0, 2}, {0, -1}, &mx, &mn), -1);
    EXPECT_DOUBLE_EQ(mx, 1);
    EXPECT_DOUBLE_EQ(mn, 0);
    EXPECT_EQ(q.PosizioneRetta({0.5, -1}, {0.5, 2}, &mx, &mn), 0);
    EXPECT_DOUBLE_EQ(mx, 0.5);
    EXPECT_DOUBLE_EQ(mn, -0.5);
    // Wholly on the right (or on the line).
    EXPECT_EQ(q.PosizioneRetta({0, -1}, {0, 2}, &mx, &mn), 1);
    EXPECT_DOUBLE_EQ(mx, 0);
    EXPECT_DOUBLE_EQ(mn, -1);
    EXPECT_EQ(cPoligono().PosizioneRetta({0, -1}, {0, 2}, &mx, &mn), 0);
    EXPECT_EQ(mx, -1e20);
    EXPECT_EQ(mn, 1e20);
}

TEST(PoligonoOperazioni, ParallelPolygon) {
    cPoligono q = Poligono({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    q.tipoSpigoli = 1;
    q.dimensioneSpigoli = 0.2;
    cPoligono dentro = q.Offset(0.5);
    AttesiVertici(dentro, {{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}});
    EXPECT_EQ(dentro.tipoSpigoli, 1);
    EXPECT_EQ(dentro.dimensioneSpigoli, 0.2);
    AttesiVertici(q.Offset(-0.5), {{-0.5, -0.5}, {2.5, -0.5}, {2.5, 2.5}, {-0.5, 2.5}});
    AttesiVertici(q.Offset(0), {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    // A vertex in the middle of a straight side: the moved side's end.
    AttesiVertici(Poligono({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}).Offset(0.5),
                  {{0.5, 0.5}, {1, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}});
}

TEST(PoligonoOperazioni, SplitAlongADiagonal) {
    cPoligono* d = QuadratoUnitario().Dividi(0, 2);
    AttesiVertici(d[0], {{0, 0}, {1, 0}, {1, 1}});
    AttesiVertici(d[1], {{1, 1}, {0, 1}, {0, 0}});
    delete[] d;
    d = QuadratoUnitario().Dividi(3, 1);
    AttesiVertici(d[0], {{0, 1}, {0, 0}, {1, 0}});
    AttesiVertici(d[1], {{1, 0}, {1, 1}, {0, 1}});
    delete[] d;
    d = QuadratoUnitario().Dividi(0, 9);  // an index outside: two empty parts
    EXPECT_TRUE(d[0].Vuoto());
    EXPECT_TRUE(d[1].Vuoto());
    delete[] d;
}

TEST(PoligonoOperazioni, UnionOfAdjacentPolygons) {
    cPoligono p = QuadratoUnitario();
    cPoligono q = Poligono({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
    AttesiVertici(p.UnisciAdiacente(q), {{1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {0, 0}});
    EXPECT_TRUE(p.UnisciAdiacente(Poligono({{3, 0}, {4, 0}, {4, 1}})).Vuoto());

    // A shared chain of two sides: the L-shape and the square that fills its notch.
    cPoligono l = FormaL();
    cPoligono tassello = Poligono({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    cPoligono unione = l.UnisciAdiacente(tassello);
    EXPECT_NEAR(unione.Area(), 4.0, 1e-12);
    EXPECT_EQ(unione.NumeroVertici(), 6);
    EXPECT_EQ(unione.TrovaVertice(PuntoR(1, 1)), -1);
}

TEST(PoligonoOperazioni, UnionWalksAlwaysEnd) {
    // Sharing every side: the two outlines are one region, answered as it is.
    cPoligono p = QuadratoUnitario();
    cPoligono uguale = Poligono({{1, 1}, {0, 1}, {0, 0}, {1, 0}});
    AttesiVertici(p.UnisciAdiacente(uguale), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // A repeated vertex of the other polygon sends its walk round in a loop
    // that never reaches the end of the shared side: no union.
    cPoligono anello;
    for (PuntoR v : {PuntoR(1, 0), PuntoR(2, 0), PuntoR(1, 0), PuntoR(2, 1), PuntoR(1, 1)}) anello.AccodaVertice(v);
    EXPECT_TRUE(p.UnisciAdiacente(anello).Vuoto());
    // The same with the repeated vertex on this polygon's free boundary.
    cPoligono r;
    for (PuntoR v : {PuntoR(1, 0), PuntoR(1, 1), PuntoR(0, 1), PuntoR(1, 1), PuntoR(0, 0)}) r.AccodaVertice(v);
    cPoligono s = Poligono({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
    EXPECT_TRUE(r.UnisciAdiacente(s).Vuoto());
}
