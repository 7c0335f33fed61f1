#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <random>

#include "AiutiTest.h"
#include "U_polilinea.h"
#include "Ze_utility.h"

namespace {

void AttesiVertici(const cPolilinea& p, std::initializer_list<PuntoR> attesi) {
    ASSERT_EQ(p.NumeroVertici(), static_cast<int>(attesi.size()));
    int i = 0;
    for (PuntoR q : attesi) {
        EXPECT_NEAR(p.Vertice(i).x, q.x, 1e-9) << "vertex " << i;
        EXPECT_NEAR(p.Vertice(i).y, q.y, 1e-9) << "vertex " << i;
        ++i;
    }
}

void AttesiPunti(const LPointR& l, std::initializer_list<PuntoR> attesi) {
    ASSERT_EQ(l.count, static_cast<int>(attesi.size()));
    int i = 0;
    for (PuntoR q : attesi) {
        EXPECT_NEAR(l.Punto(i)->x, q.x, 1e-9) << "point " << i;
        EXPECT_NEAR(l.Punto(i)->y, q.y, 1e-9) << "point " << i;
        ++i;
    }
}

// A ground profile rising from a level toe to a level crest.
cPolilinea Profilo() { return Polilinea({{0, 0}, {10, 0}, {20, 10}, {30, 10}}); }

}  // namespace

// ---------------------------------------------------------------------------
// Vertices and sides near a point

TEST(PolilineaVicinanza, VertexAtAPointAndNearestVertex) {
    cPolilinea p = Polilinea({{0, 0}, {1, 0}, {2, 0}, {1, 0}});
    // Both ends toward the middle: the last vertex is examined before vertex 1.
    EXPECT_EQ(p.TrovaVertice({1, 0}), 3);
    EXPECT_EQ(p.TrovaVertice({2, 0.9e-8}), 2);
    EXPECT_EQ(p.TrovaVertice({2, 1.1e-8}), -1);
    EXPECT_EQ(cPolilinea().TrovaVertice({0, 0}), -1);

    double d = 0;
    EXPECT_EQ(p.TrovaVerticePiuVicino({1, 3}, &d), 1);  // first of equal distances
    EXPECT_DOUBLE_EQ(d, 3.0);
    EXPECT_EQ(p.TrovaVerticePiuVicino({2.4, 0}, &d), 2);
    EXPECT_EQ(cPolilinea().TrovaVerticePiuVicino({1, 1}, &d), -1);
    EXPECT_DOUBLE_EQ(d, 1e20);
}

TEST(PolilineaVicinanza, NearestSide) {
    cPolilinea p = Polilinea({{0, 0}, {4, 0}, {4, 4}});
    double d = 0;
    int estremo = -5;
    EXPECT_EQ(p.TrovaLatoPiuVicino({6, 1}, &d, &estremo), 1);
    EXPECT_DOUBLE_EQ(d, 2.0);
    EXPECT_EQ(estremo, 1);
    EXPECT_EQ(p.TrovaLatoPiuVicino({1, -0.5}, &d, &estremo), 0);
    EXPECT_EQ(estremo, 0);
    // Equally near both ends: the second.
    EXPECT_EQ(p.TrovaLatoPiuVicino({2, 0.5}, &d, &estremo), 0);
    EXPECT_EQ(estremo, 1);
    // At the vertex between sides 0 and 1 both are eligible; the first wins.
    EXPECT_EQ(p.TrovaLatoPiuVicino({4, 0}, &d, &estremo), 0);
    EXPECT_DOUBLE_EQ(d, 0.0);
    // Beyond the end of the last side, off its line, and past side 0: none.
    EXPECT_EQ(p.TrovaLatoPiuVicino({5, 6}, &d, &estremo), -1);
    EXPECT_DOUBLE_EQ(d, 1e20);
    EXPECT_EQ(estremo, -1);
    // Sides of zero length are skipped.
    EXPECT_EQ(Polilinea({{1, 1}, {1, 1}, {3, 1}}).TrovaLatoPiuVicino({1, 2}, &d), 1);
}

TEST(PolilineaVicinanza, InsertOnTheNearestSide) {
    cPolilinea p = Polilinea({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    int indice = -5;
    EXPECT_EQ(p.InserisciSuLato({2, 0}, &indice, 0.0, 1), 0);  // already a vertex
    EXPECT_EQ(indice, 2);
    EXPECT_EQ(p.InserisciSuLato({3.05, 0.01}, &indice, 0.1, 1), 0);  // snapped to vertex 3
    EXPECT_EQ(indice, 3);
    EXPECT_EQ(p.InserisciSuLato({3.95, 0.01}, &indice, 0.1, 1), 0);
    EXPECT_EQ(indice, 4);
    EXPECT_EQ(p.NumeroVertici(), 5);
    EXPECT_EQ(p.InserisciSuLato({3.05, 0.01}, &indice), 6);
    EXPECT_EQ(indice, 4);
    EXPECT_EQ(p.Vertice(4), PuntoR(3.05, 0.01));
    EXPECT_EQ(p.InserisciSuLato({9, 9}, &indice), 0);  // projects on no side
    EXPECT_EQ(indice, -1);
    // Without the check an existing vertex goes in again.
    EXPECT_EQ(p.InserisciSuLato({1, 0}, &indice, 0.0, 0), 7);
    EXPECT_EQ(indice, 1);
    EXPECT_EQ(p.Vertice(2), PuntoR(1, 0));
}

TEST(PolilineaVicinanza, SplitTheNearestSide) {
    cPolilinea p = Polilinea({{0, 0}, {4, 0}, {4, 4}});
    int lato = -5;
    EXPECT_EQ(p.DividiLatoPiuVicino({1, 1}, &lato), 4);
    EXPECT_EQ(lato, 0);
    AttesiVertici(p, {{0, 0}, {2, 0}, {4, 0}, {4, 4}});
    EXPECT_EQ(p.DividiLatoPiuVicino({10, 10}, &lato), 0);
    EXPECT_EQ(lato, -1);
    EXPECT_EQ(p.NumeroVertici(), 4);

    cPolilinea corta;
    EXPECT_EQ(corta.DividiLatoPiuVicino({3, 3}, &lato), 1);
    EXPECT_EQ(lato, 0);
    EXPECT_EQ(corta.DividiLatoPiuVicino({3, 3}, &lato), 0);  // refused: already there
    EXPECT_EQ(lato, 0);
}

// ---------------------------------------------------------------------------
// Crossings

TEST(PolilineaIntersezioni, WithAnotherPolyline) {
    // Crossing at a vertex shared by both: one point.
    cPolilinea a = Polilinea({{0, 0}, {2, 2}, {4, 4}});
    cPolilinea b = Polilinea({{0, 4}, {2, 2}, {4, 0}});
    AttesiPunti(a.IntersezioniPolilinea(b), {{2, 2}});

    // In the order of this polyline's sides.
    cPolilinea linea = Polilinea({{30, 5}, {-5, 5}});
    AttesiPunti(Profilo().IntersezioniPolilinea(linea), {{15, 5}});
    cPolilinea zigzag = Polilinea({{0, 0}, {4, 4}, {8, 0}, {12, 4}});
    AttesiPunti(zigzag.IntersezioniPolilinea(Polilinea({{13, 2}, {-1, 2}})), {{2, 2}, {6, 2}, {10, 2}});
    EXPECT_EQ(zigzag.IntersezioniPolilinea(cPolilinea()).count, 0);
}

TEST(PolilineaIntersezioni, WithAPolygonIncludingItsClosingSide) {
    const PuntoR quadrato[] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    cPoligono q(quadrato, 4);
    // The polygon's sides in order for each side: side 1, then the closing side.
    AttesiPunti(Polilinea({{-1, 1}, {3, 1}}).IntersezioniPoligono(q), {{2, 1}, {0, 1}});
    AttesiPunti(Polilinea({{-1, 1}, {1, 1}, {1, 3}}).IntersezioniPoligono(q), {{0, 1}, {1, 2}});
}

TEST(PolilineaIntersezioni, WithASegment) {
    cPolilinea p = Polilinea({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    PuntoR x;
    int lato = -5;
    EXPECT_EQ(p.IntersecaSegmento(SegmentoR({5, -5}, {5, 15}), x, &lato), 1);
    EXPECT_EQ(lato, 0);
    EXPECT_NEAR(x.x, 5, 1e-12);
    EXPECT_NEAR(x.y, 0, 1e-12);
    EXPECT_EQ(p.IntersecaSegmento(SegmentoR({5, 1}, {5, 9}), x, &lato), 0);
    EXPECT_EQ(lato, -1);

    Lista<int> lati;
    AttesiPunti(p.IntersezioniSegmento(SegmentoR({5, -5}, {5, 15}), &lati), {{5, 0}, {5, 10}});
    ASSERT_EQ(lati.count, 2);
    EXPECT_EQ(*lati.Elemento(0), 0);
    EXPECT_EQ(*lati.Elemento(1), 2);
    EXPECT_EQ(p.IntersezioniSegmento(SegmentoR({20, 0}, {30, 0}), &lati).count, 0);
    EXPECT_EQ(lati.count, 0);

    // The segment is the first of the test, checked in thousandths of its
    // length: one that stops 0.0004 short of a side still crosses it. As the
    // second segment of the test (another polyline) it does not.
    cPolilinea base = Polilinea({{0, 0}, {10, 0}});
    SegmentoR corto({5, 1}, {5, 0.0004});
    EXPECT_EQ(base.IntersecaSegmento(corto, x, &lato), 1);
    EXPECT_EQ(base.IntersezioniSegmento(corto).count, 1);
    EXPECT_EQ(base.IntersezioniPolilinea(Polilinea({corto.Inizio, corto.Fine})).count, 0);
}

TEST(PolilineaIntersezioni, WithALine) {
    cPolilinea palo = Polilinea({{5001, -1}, {5001, 1}});
    Lista<int> lati;
    AttesiPunti(palo.IntersezioniRetta({0, 0}, {1, 0}, 1, &lati), {{5001, 0}});
    ASSERT_EQ(lati.count, 1);
    EXPECT_EQ(*lati.Elemento(0), 0);
    EXPECT_EQ(palo.IntersezioniRetta({0, 0}, {1, 0}, 0, &lati).count, 0);
    EXPECT_EQ(lati.count, 0);
    // Lengthened backwards too.
    EXPECT_EQ(palo.IntersezioniRetta({9000, 0}, {9001, 0}, 1).count, 1);
    // Two coinciding points give no line.
    EXPECT_EQ(palo.IntersezioniRetta({3, 0}, {3, 0}, 1, &lati).count, 0);
}

// The quick rejection of far sides must not change any answer of the
// crossing test: random sides, some nearly parallel, some far from the
// origin, against the test applied to every pair.
TEST(PolilineaIntersezioni, QuickRejectionAgreesWithTheFullTest) {
    std::mt19937 gen(12345);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    int incroci = 0;
    for (double origine : {0.0, 1e4, 3e6}) {
        for (double scala : {0.01, 1.0, 50.0}) {
            for (int prova = 0; prova < 60; ++prova) {
                cPolilinea p;
                for (int i = 0; i < 8; ++i)
                    p.Aggiungi({origine + scala * (i + u(gen)), origine + scala * u(gen)});
                PuntoR a(origine + scala * 4 * (1 + u(gen)), origine + scala * u(gen));
                PuntoR b;
                if (prova % 3 == 0) {
                    // Nearly along side 2 of the polyline, slightly turned.
                    const PuntoR d = p.Vertice(3) - p.Vertice(2);
                    a = p.Vertice(2) + PuntoR(-d.y, d.x) * (1e-4 * u(gen));
                    b = a + d * (1 + 0.5 * u(gen)) + PuntoR(-d.y, d.x) * (1e-7 * u(gen));
                } else {
                    b = a + PuntoR(scala * 6 * u(gen), scala * 6 * u(gen));
                }
                LPointR attesi;
                for (int i = 0; i + 1 < p.NumeroVertici(); ++i) {
                    PuntoR x;
                    if (IntersecaSegmenti(a, b, p.Vertice(i), p.Vertice(i + 1), x) == 3) attesi.Aggiungi(x);
                }
                const LPointR trovati = p.IntersezioniSegmento(SegmentoR(a, b));
                ASSERT_EQ(trovati.count, attesi.count) << origine << " " << scala << " " << prova;
                for (int i = 0; i < attesi.count; ++i) EXPECT_EQ(*trovati.Punto(i), *attesi.Punto(i));
                incroci += attesi.count;
            }
        }
    }
    EXPECT_GT(incroci, 100);  // the sample does exercise crossings
}

// ---------------------------------------------------------------------------
// Cutting and regions

TEST(PolilineaTagli, CutAboveAnotherPolyline) {
    cPolilinea p = Polilinea({{0, 0}, {4, 4}, {8, 0}, {12, 4}});
    EXPECT_EQ(p.TagliaSopra(Polilinea({{-1, 2}, {13, 2}})), 5);
    AttesiVertici(p, {{0, 0}, {2, 2}, {6, 2}, {8, 0}, {10, 2}});

    cPolilinea q = Polilinea({{0, 0}, {4, 4}});
    EXPECT_EQ(q.TagliaSopra(cPolilinea()), 2);  // nothing to cut by
    AttesiVertici(q, {{0, 0}, {4, 4}});
}

TEST(PolilineaTagli, StepIntoAProfile) {
    cPolilinea p = Profilo();
    EXPECT_EQ(p.InserisciGradino({15, 2}, 1), 7);
    AttesiVertici(p, {{0, 0}, {10, 0}, {12, 2}, {15, 2}, {15, 5}, {20, 10}, {30, 10}});

    // A deeper step removes the vertices between the tread and the riser.
    cPolilinea q = Profilo();
    q.ImpostaEvidenziata(1);
    EXPECT_EQ(q.InserisciGradino({25, 5}, 1), 6);
    AttesiVertici(q, {{0, 0}, {10, 0}, {15, 5}, {25, 5}, {25, 10}, {30, 10}});
    EXPECT_EQ(q.evidenziata, 1);

    // Nothing: left of the whole polyline with the left crossing required,
    // at a vertex, on the polyline, above it.
    for (PuntoR nulla : {PuntoR(-5, -1), PuntoR(10, 0), PuntoR(5, 0), PuntoR(15, 8)}) {
        cPolilinea r = Profilo();
        EXPECT_EQ(r.InserisciGradino(nulla, 1), 0) << nulla.x << " " << nulla.y;
        AttesiVertici(r, {{0, 0}, {10, 0}, {20, 10}, {30, 10}});
    }

    // No crossing on the left: with the requirement nothing, without it the
    // tread starts under the first vertex.
    cPolilinea alto = Polilinea({{0, 5}, {10, 5}, {20, 10}});
    EXPECT_EQ(alto.InserisciGradino({5, 2}, 1), 0);
    EXPECT_EQ(alto.InserisciGradino({5, 2}, 0), 5);
    AttesiVertici(alto, {{0, 2}, {5, 2}, {5, 5}, {10, 5}, {20, 10}});
}

TEST(PolilineaTagli, RegionOfAStep) {
    EXPECT_NEAR(Profilo().PoligonoGradino({15, 2}).Area(), 4.5, 1e-9);
    cPoligono g = Profilo().PoligonoGradino({25, 5});
    ASSERT_EQ(g.NumeroVertici(), 4);
    EXPECT_NEAR(g.Area(), 37.5, 1e-9);
    EXPECT_NEAR(g.Vertice(0)->x, 15, 1e-9);  // H, P, V, then the profile back to H
    EXPECT_NEAR(g.Vertice(3)->x, 20, 1e-9);

    // No crossing on the left: the tread meets the vertical of the first vertex.
    EXPECT_NEAR(Polilinea({{0, 5}, {10, 5}, {20, 10}}).PoligonoGradino({5, 2}).Area(), 15.0, 1e-9);
    // No crossing above P (P above the profile): empty.
    EXPECT_TRUE(Profilo().PoligonoGradino({15, 20}).Vuoto());
    EXPECT_TRUE(cPolilinea().PoligonoGradino({15, 2}).Vuoto());
}

TEST(PolilineaTagli, RegionBetweenTwoPolylines) {
    // One crossing: no region.
    EXPECT_TRUE(Polilinea({{0, 0}, {10, 0}}).PoligonoTraPolilinee(Polilinea({{0, -1}, {10, 1}})).Vuoto());

    cPoligono t = Polilinea({{0, 0}, {10, 0}}).PoligonoTraPolilinee(Polilinea({{0, -2}, {5, 3}, {10, -2}}));
    EXPECT_NEAR(t.Area(), 9.0, 1e-9);

    // A valley under a level line: this polyline's vertices come back from
    // the second crossing to the first.
    cPolilinea valle = Polilinea({{0, 0}, {4, -2}, {6, -2}, {10, 0}});
    cPoligono v = valle.PoligonoTraPolilinee(Polilinea({{-1, -1}, {11, -1}}));
    EXPECT_EQ(v.NumeroVertici(), 4);
    EXPECT_NEAR(v.Area(), 4.0, 1e-9);

    // The other polyline runs the opposite way: walked from the first
    // crossing to the second all the same.
    cPolilinea base = Polilinea({{0, 0}, {5, 0}, {10, 0}});
    cPoligono w = base.PoligonoTraPolilinee(Polilinea({{10, -2}, {6, 3}, {4, 3}, {0, -2}}));
    EXPECT_EQ(w.NumeroVertici(), 5);
    EXPECT_NEAR(w.Area(), (6.8 + 2.0) / 2 * 3, 1e-9);
}

TEST(PolilineaTagli, SegmentAlongTheSides) {
    cPolilinea p = Polilinea({{0, 0}, {1, 0}, {2, 0}, {2, 1}});
    EXPECT_EQ(p.ContieneSegmento(SegmentoR({0.5, 0}, {1.5, 0})), 1);  // over a collinear vertex
    EXPECT_EQ(p.ContieneSegmento(SegmentoR({1.5, 0}, {0.5, 0})), 1);
    EXPECT_EQ(p.ContieneSegmento(SegmentoR({2, 0.2}, {2, 1})), 1);
    EXPECT_EQ(p.ContieneSegmento(SegmentoR({1.5, 0}, {2, 0.5})), 0);
    EXPECT_EQ(p.ContieneSegmento(SegmentoR({1.5, 0}, {2.5, 0})), 0);
    EXPECT_EQ(p.NumeroVertici(), 4);  // the polyline itself is not changed
}
