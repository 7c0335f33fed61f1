#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "AiutiTest.h"
#include "Pl_canvasregistro.h"
#include "U_polilinea.h"
#include "Ze_stream.h"

namespace {

std::vector<PuntoR> Vertici(const cPolilinea& p) {
    return std::vector<PuntoR>(p.Vertici(), p.Vertici() + p.NumeroVertici());
}

void AttesiVertici(const cPolilinea& p, std::initializer_list<PuntoR> attesi) {
    ASSERT_EQ(p.NumeroVertici(), static_cast<int>(attesi.size()));
    int i = 0;
    for (PuntoR q : attesi) {
        EXPECT_NEAR(p.Vertice(i).x, q.x, 1e-12) << "vertex " << i;
        EXPECT_NEAR(p.Vertice(i).y, q.y, 1e-12) << "vertex " << i;
        ++i;
    }
}

// The profile with a vertical step used by several edge cases.
cPolilinea Gradino() { return Polilinea({{0, 0}, {5, 0}, {5, 3}, {10, 3}}); }

}  // namespace

// ---------------------------------------------------------------------------
// Construction and lifetime

TEST(Polilinea, CopyDropsTheHighlightAssignmentKeepsIt) {
    cPolilinea a = Polilinea({{0, 0}, {1, 2}});
    a.ImpostaEvidenziata(1);
    cPolilinea copia(a);
    EXPECT_EQ(copia.evidenziata, 0);
    EXPECT_EQ(Vertici(copia), Vertici(a));
    EXPECT_NE(copia.Vertici(), a.Vertici());  // own array

    cPolilinea b = Polilinea({{7, 7}, {8, 8}, {9, 9}});
    b = a;
    EXPECT_EQ(b.evidenziata, 1);
    AttesiVertici(b, {{0, 0}, {1, 2}});
    b = b;  // self-assignment leaves it unchanged
    AttesiVertici(b, {{0, 0}, {1, 2}});

    cPolilinea vuota;
    b = vuota;
    EXPECT_TRUE(b.Vuota());
    EXPECT_EQ(b.Vertici(), nullptr);
}

TEST(Polilinea, BuiltFromIndicesListsAndPolygons) {
    LPointR punti;
    punti.AggiungiXY(0, 0);
    punti.AggiungiXY(1, 0);
    punti.AggiungiXY(2, 5);
    const int indici[] = {2, 0, 1};
    AttesiVertici(cPolilinea(3, indici, punti), {{2, 5}, {0, 0}, {1, 0}});
    // A damaged index gives (0, 0) rather than a read outside the list.
    const int guasti[] = {1, 7, -3};
    AttesiVertici(cPolilinea(3, guasti, punti), {{1, 0}, {0, 0}, {0, 0}});
    EXPECT_TRUE(cPolilinea(0, indici, punti).Vuota());

    AttesiVertici(cPolilinea(punti), {{0, 0}, {1, 0}, {2, 5}});

    const PuntoR quadrato[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    AttesiVertici(cPolilinea(cPoligono(quadrato, 4)), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

// ---------------------------------------------------------------------------
// Access and measures

TEST(Polilinea, SidesDirectionsAndSlopes) {
    cPolilinea p = Polilinea({{0, 0}, {3, 4}, {3, 10}, {3, 10}});
    // Lato and LunghezzaLato read the index cyclically.
    SegmentoR ultimo = p.Lato(3);
    EXPECT_EQ(ultimo.Inizio, PuntoR(3, 10));
    EXPECT_EQ(ultimo.Fine, PuntoR(0, 0));
    EXPECT_DOUBLE_EQ(p.LunghezzaLato(0), 5.0);
    EXPECT_NEAR(p.LunghezzaLato(3), std::sqrt(109.0), 1e-12);

    EXPECT_DOUBLE_EQ(p.DirezioneLato(0).x, 0.6);
    EXPECT_DOUBLE_EQ(p.DirezioneLato(0).y, 0.8);
    EXPECT_EQ(p.DirezioneLato(2), PuntoR(0, 0));  // a side of zero length has no direction
    EXPECT_DOUBLE_EQ(p.PendenzaLato(0), 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(p.PendenzaLato(1), 1e20);  // vertical: uy / 1e-20
    EXPECT_DOUBLE_EQ(p.Lunghezza(), 11.0);
    EXPECT_DOUBLE_EQ(Polilinea({{1, 1}}).Lunghezza(), 0.0);
}

TEST(Polilinea, BoundingBoxAndExtremeVertices) {
    cPolilinea p = Polilinea({{2, 5}, {-1, 3}, {4, -2}, {-1, 7}, {4, 0}});
    EXPECT_EQ(p.PuntoMinimo(), PuntoR(-1, -2));
    EXPECT_EQ(p.PuntoMassimo(), PuntoR(4, 7));
    EXPECT_EQ(p.Ingombro(), PuntoR(5, 9));
    int i = -2;
    EXPECT_EQ(p.VerticeXMin(&i), PuntoR(-1, 3));  // first of equals
    EXPECT_EQ(i, 1);
    EXPECT_EQ(p.VerticeXMax(&i), PuntoR(4, -2));
    EXPECT_EQ(i, 2);
    EXPECT_DOUBLE_EQ(p.IngombroX(), 5.0);

    cPolilinea vuota;
    EXPECT_EQ(vuota.PuntoMinimo(), PuntoR(1e20, 1e20));
    EXPECT_EQ(vuota.PuntoMassimo(), PuntoR(-1e20, -1e20));
    EXPECT_EQ(vuota.Ingombro(), PuntoR(0, 0));
    EXPECT_EQ(vuota.VerticeXMin(&i), PuntoR(0, 0));
    EXPECT_EQ(i, -1);
    EXPECT_EQ(vuota.VerticeXMax(&i), PuntoR(0, 0));
    EXPECT_EQ(i, -1);
    EXPECT_DOUBLE_EQ(vuota.IngombroX(), 0.0);
    EXPECT_EQ(vuota.UltimoVertice(), PuntoR(0, 0));
}

TEST(Polilinea, MonotonyInTenThousandths) {
    struct Caso {
        std::initializer_list<PuntoR> punti;
        int asse, uguali, atteso;
    } casi[] = {
        {{{0, 0}, {5, 1}, {5, 2}}, 0, 1, 1},
        {{{0, 0}, {5, 1}, {5, 2}}, 0, 0, 0},        // equal x fail without the allowance
        {{{0, 0}, {5, 1}, {4.99996, 2}}, 0, 1, 1},  // same ten-thousandth
        {{{0, 0}, {5, 1}, {4.9998, 2}}, 0, 1, 0},
        {{{0, 3}, {1, 2}}, 1, 1, 0},
        {{{0, 2}, {1, 3}}, 1, 0, 1},
        {{{7, 7}}, 0, 0, 1},
        {{}, 1, 0, 1},
    };
    for (const Caso& c : casi) EXPECT_EQ(Polilinea(c.punti).Monotona(c.asse, c.uguali), c.atteso);
}

TEST(Polilinea, CurvilinearAbscissa) {
    cPolilinea p = Polilinea({{0, 0}, {3, 4}});
    EXPECT_DOUBLE_EQ(p.AscissaCurvilinea({3, 4}, 0), 5.0);
    EXPECT_DOUBLE_EQ(p.AscissaCurvilinea({3, 4}, 1), 1.0);
    // Two before the first vertex along the first side's line.
    EXPECT_NEAR(p.AscissaCurvilinea({-1.2, -1.6}, 0), -2.0, 1e-12);
    // Beyond the end: along the lengthened last side.
    EXPECT_NEAR(p.AscissaCurvilinea({6, 8}, 0), 10.0, 1e-12);

    cPolilinea q = Polilinea({{0, 0}, {4, 0}, {4, 0.00005}, {4, 3}, {8, 3}});
    EXPECT_NEAR(q.AscissaCurvilinea({4, 2}, 0), 6.0, 1e-9);
    EXPECT_NEAR(q.AscissaCurvilinea({6, 3}, 1), 9.0 / 11.0, 1e-9);
    // A point off the line is measured at its projection on the nearest side.
    EXPECT_NEAR(q.AscissaCurvilinea({2, -0.5}, 0), 2.0, 1e-9);

    EXPECT_DOUBLE_EQ(Polilinea({{1, 1}}).AscissaCurvilinea({5, 5}, 1), 0.0);
    EXPECT_DOUBLE_EQ(Polilinea({{1, 1}, {1, 1}}).AscissaCurvilinea({1, 1}, 1), 0.0);  // no length
}

TEST(Polilinea, MeanInclinationIsLengthWeighted) {
    const double pi = std::acos(-1.0);
    cPolilinea due = Polilinea({{0, 0}, {1, 1}});
    EXPECT_NEAR(due.InclinazioneMedia({0, 0}, {1, 1}), pi / 4, 1e-12);

    // A level side of 3 and a 45-degree side of length 1 * sqrt(2).
    cPolilinea p = Polilinea({{0, 0}, {3, 0}, {4, 1}, {4, 5}});
    const double l = std::sqrt(2.0);
    EXPECT_NEAR(p.InclinazioneMedia({0, 0}, {4, 1}), (pi / 4 * l) / (3 + l), 1e-12);
    // Partial sides: from A to the end of its side, from the start of B's side to B.
    EXPECT_NEAR(p.InclinazioneMedia({2, 0}, {3.5, 0.5}), (pi / 4 * l / 2) / (1 + l / 2), 1e-12);
    // B before A along the line gives the same stretch.
    EXPECT_NEAR(p.InclinazioneMedia({3.5, 0.5}, {2, 0}), (pi / 4 * l / 2) / (1 + l / 2), 1e-12);
    // Equal ends: a defined answer (the angle of the side), no division by zero.
    EXPECT_NEAR(p.InclinazioneMedia({1, 0}, {1, 0}), 0.0, 1e-12);
    const double pari = p.InclinazioneMedia({3, 0}, {3, 0});
    EXPECT_TRUE(std::isfinite(pari));
    EXPECT_NEAR(pari, 0.0, 1e-12);
    EXPECT_NEAR(p.InclinazioneMedia({4, 5}, {4, 5}), pi / 2, 1e-12);

    EXPECT_DOUBLE_EQ(Polilinea({{1, 1}, {1, 1}}).InclinazioneMedia({1, 1}, {1, 1}), 0.0);
    EXPECT_DOUBLE_EQ(Polilinea({{1, 1}}).InclinazioneMedia({1, 1}, {1, 1}), 0.0);
    EXPECT_DOUBLE_EQ(cPolilinea().InclinazioneMedia({1, 1}, {2, 2}), 0.0);
}

// ---------------------------------------------------------------------------
// Editing

TEST(Polilinea, CheckedAppend) {
    cPolilinea p = Polilinea({{0, 0}, {5, 1}});
    EXPECT_EQ(p.AggiungiControllato({4.998, 2}, 1), 0);   // 0.002 to the left
    EXPECT_EQ(p.AggiungiControllato({4.9996, 2}, 1), 3);  // same thousandth
    EXPECT_EQ(p.AggiungiControllato({4.9996, 2}, 0), 0);  // an existing vertex
    EXPECT_EQ(p.AggiungiControllato({0, 0}, 0), 0);
    EXPECT_EQ(p.AggiungiControllato({1, 9}, 0), 4);       // no order test
    EXPECT_EQ(p.AggiungiSeNuovo({1, 9}), 0);
    EXPECT_EQ(p.AggiungiSeNuovo({1, 9.1}), 5);
    cPolilinea vuota;
    EXPECT_EQ(vuota.AggiungiControllato({-3, 0}, 1), 1);
}

TEST(Polilinea, InsertAndRemoveVertices) {
    cPolilinea p = Polilinea({{0, 0}, {2, 0}});
    EXPECT_EQ(p.Inserisci(1, {1, 5}), 3);
    EXPECT_EQ(p.Inserisci(3, {3, 3}), 4);
    EXPECT_EQ(p.Inserisci(0, {-1, 1}), 5);
    AttesiVertici(p, {{-1, 1}, {0, 0}, {1, 5}, {2, 0}, {3, 3}});
    EXPECT_EQ(p.InserisciPuntoMedio(3), 6);
    EXPECT_EQ(p.Vertice(4), PuntoR(2.5, 1.5));
    EXPECT_EQ(p.InserisciPuntoMedio(5), 6);  // there is no side after the last vertex
    EXPECT_EQ(p.InserisciPuntoMedio(-1), 6);

    EXPECT_EQ(p.EliminaPunto({1, 5}), 1);
    EXPECT_EQ(p.EliminaPunto({1, 5}), 0);
    EXPECT_EQ(p.EliminaVertice(0), 4);
    EXPECT_EQ(p.EliminaVertice(9), 4);  // outside: nothing
    AttesiVertici(p, {{0, 0}, {2, 0}, {2.5, 1.5}, {3, 3}});
    for (int i = 0; i < 4; ++i) p.EliminaVertice(0);
    EXPECT_TRUE(p.Vuota());
    EXPECT_EQ(p.Vertici(), nullptr);  // the array goes with the last vertex

    // Many appends keep every vertex.
    cPolilinea lunga;
    for (int i = 0; i < 1000; ++i) lunga.Aggiungi({double(i), double(i % 7)});
    ASSERT_EQ(lunga.NumeroVertici(), 1000);
    EXPECT_EQ(lunga.Vertice(999), PuntoR(999, 999 % 7));
}

TEST(Polilinea, DuplicateAndAlignedVertices) {
    cPolilinea p = Polilinea({{0, 0}, {1, 0}, {0, 0.000001}, {2, 0}, {2, 0.000004}});
    EXPECT_EQ(p.EliminaVerticiDoppi(), 3);
    AttesiVertici(p, {{1, 0}, {0, 0.000001}, {2, 0.000004}});

    cPolilinea q = Polilinea({{0, 0}, {1, 0}, {2, 0}, {2, 1}});
    EXPECT_EQ(q.EliminaAllineati(1e-6), 3);
    AttesiVertici(q, {{0, 0}, {2, 0}, {2, 1}});

    // Several in a row, and a vertex where the line turns back stays.
    cPolilinea r = Polilinea({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {1, 1.0001}});
    EXPECT_EQ(r.EliminaAllineati(1e-6), 3);
    AttesiVertici(r, {{0, 0}, {3, 3}, {1, 1.0001}});
    cPolilinea indietro = Polilinea({{0, 0}, {4, 0}, {2, 0}});
    EXPECT_EQ(indietro.EliminaAllineati(1e-6), 3);
}

TEST(Polilinea, TranslateAndMirror) {
    cPolilinea p = Polilinea({{1, 2}, {3, -1}});
    p += PuntoR(1, 1);
    AttesiVertici(p, {{2, 3}, {4, 0}});
    p -= PuntoR(2, 0);
    AttesiVertici(p, {{0, 3}, {2, 0}});
    // About the line y = x.
    p.Specchia({0, 0}, {5, 5});
    AttesiVertici(p, {{3, 0}, {0, 2}});
    // About the vertical x = 1 (through two points of it, direction down).
    p.Specchia({1, 7}, {1, -3});
    AttesiVertici(p, {{-1, 0}, {2, 2}});
    // No line: nothing changes.
    p.Specchia({4, 4}, {4, 4});
    AttesiVertici(p, {{-1, 0}, {2, 2}});
}

TEST(Polilinea, Lengthening) {
    cPolilinea p = Polilinea({{0, 0}, {3, 4}, {6, 4}});
    EXPECT_EQ(p.Prolunga(5, 0), 3);
    AttesiVertici(p, {{-3, -4}, {3, 4}, {11, 4}});

    cPolilinea q = Polilinea({{0, 0}, {3, 4}, {6, 4}});
    EXPECT_EQ(q.Prolunga(0, 1), 5);  // L = 0: the length of side 0
    AttesiVertici(q, {{-3, -4}, {0, 0}, {3, 4}, {6, 4}, {11, 4}});

    cPolilinea r = Polilinea({{0, 0}, {3, 4}, {6, 4}});
    r.ProlungaEstremo(10, -1);
    r.ProlungaEstremo(0, 1);  // L = 0: side 0, now 15 long
    AttesiVertici(r, {{-6, -8}, {3, 4}, {21, 4}});

    // A degenerate end side has no direction: nothing moves there.
    cPolilinea s = Polilinea({{1, 1}, {1, 1}, {2, 1}});
    s.Prolunga(2, 0);
    AttesiVertici(s, {{1, 1}, {1, 1}, {4, 1}});
    cPolilinea corta = Polilinea({{1, 1}});
    EXPECT_EQ(corta.Prolunga(2, 0), 1);
    EXPECT_EQ(corta.ProlungaEstremo(2, 1), 1);
}

// ---------------------------------------------------------------------------
// Ordinate and position

TEST(Polilinea, OrdinateAtAnAbscissa) {
    cPolilinea p = Polilinea({{0, 0}, {10, 10}});
    cPolilinea inversa = Polilinea({{10, 10}, {0, 0}});
    for (const cPolilinea* l : {&p, &inversa}) {
        for (double x : {5.0, -2.0, 12.0, 0.0, 10.0}) {
            int lato = -5;
            double m = 0;
            EXPECT_DOUBLE_EQ(l->QuotaIn(x, &lato, &m), x) << "x = " << x;
            EXPECT_EQ(lato, 0);
            EXPECT_DOUBLE_EQ(m, 1.0);
        }
    }

    cPolilinea q = Polilinea({{0, 0}, {4, 2}, {8, 2}, {10, 6}});
    cPolilinea qi = Polilinea({{10, 6}, {8, 2}, {4, 2}, {0, 0}});
    struct Caso {
        double x, y;
        int lato, latoInverso;
    } casi[] = {
        {-2, -1, 0, 2}, {2, 1, 0, 2}, {4, 2, 1, 1}, {6, 2, 1, 1},
        {9, 4, 2, 0},   {10, 6, 2, 0}, {12, 10, 2, 0},
    };
    for (const Caso& c : casi) {
        int lato = -5;
        EXPECT_DOUBLE_EQ(q.QuotaIn(c.x, &lato), c.y) << "x = " << c.x;
        EXPECT_EQ(lato, c.lato) << "x = " << c.x;
        EXPECT_DOUBLE_EQ(qi.QuotaIn(c.x, &lato), c.y) << "reversed, x = " << c.x;
        EXPECT_EQ(lato, c.latoInverso) << "reversed, x = " << c.x;
    }

    // The vertical step: the side that starts at the abscissa.
    EXPECT_DOUBLE_EQ(Gradino().QuotaIn(5), 3.0);
    EXPECT_DOUBLE_EQ(Gradino().QuotaIn(4), 0.0);
}

TEST(Polilinea, OrdinateBeyondAVerticalEndAndOnShortPolylines) {
    // Vertical end sides: no side spans the abscissa, the end vertex holds.
    cPolilinea p = Polilinea({{0, 0}, {0, 5}, {10, 5}, {10, 1}});
    int lato = -5;
    double m = 9;
    EXPECT_DOUBLE_EQ(p.QuotaIn(-3, &lato, &m), 0.0);
    EXPECT_EQ(lato, 0);
    EXPECT_DOUBLE_EQ(m, 0.0);
    EXPECT_DOUBLE_EQ(p.QuotaIn(0, &lato), 5.0);
    EXPECT_EQ(lato, 1);
    EXPECT_DOUBLE_EQ(p.QuotaIn(14, &lato, &m), 1.0);
    EXPECT_EQ(lato, 2);
    EXPECT_DOUBLE_EQ(m, 0.0);
    EXPECT_DOUBLE_EQ(p.QuotaIn(10, &lato), 1.0);

    // A right end side shorter than 1e-6: the ordinate of its first vertex,
    // no side reported.
    cPolilinea corta = Polilinea({{0, 0}, {10, 10}, {10.0000001, 10.0000002}});
    EXPECT_DOUBLE_EQ(corta.QuotaIn(20, &lato, &m), 10.0);
    EXPECT_EQ(lato, -1);
    EXPECT_DOUBLE_EQ(m, 0.0);

    EXPECT_DOUBLE_EQ(Polilinea({{3, 7}}).QuotaIn(100, &lato), 7.0);
    EXPECT_EQ(lato, -1);
    EXPECT_DOUBLE_EQ(cPolilinea().QuotaIn(1, &lato), 0.0);
    EXPECT_EQ(lato, -1);
}

TEST(Polilinea, PointsAtAnAbscissa) {
    LPointR punti;
    EXPECT_EQ(Gradino().PuntiInAscissa(5, punti), 2);
    EXPECT_EQ(*punti.Punto(0), PuntoR(5, 0));
    EXPECT_EQ(*punti.Punto(1), PuntoR(5, 3));

    EXPECT_EQ(Gradino().PuntiInAscissa(7.5, punti), 1);
    EXPECT_EQ(*punti.Punto(0), PuntoR(7.5, 3));
    EXPECT_EQ(Polilinea({{0, 0}, {10, 10}}).PuntiInAscissa(12, punti), 1);  // extrapolated
    EXPECT_EQ(*punti.Punto(0), PuntoR(12, 12));

    // Fewer than 2 vertices: a defined answer, no read outside the array.
    EXPECT_EQ(Polilinea({{3, 7}}).PuntiInAscissa(3.0004, punti), 1);
    EXPECT_EQ(*punti.Punto(0), PuntoR(3.0004, 7));
    EXPECT_EQ(Polilinea({{3, 7}}).PuntiInAscissa(4, punti), 0);
    EXPECT_EQ(cPolilinea().PuntiInAscissa(4, punti), 0);
    EXPECT_EQ(punti.count, 0);
}

TEST(Polilinea, OrdinateOfAPolylineCrossingAnAbscissaSeveralTimes) {
    Lista<int> lati;
    Lista<double> quote;
    int trovato = -1;
    EXPECT_DOUBLE_EQ(Gradino().QuotaInMultipla({5, 99}, &trovato, &lati, &quote), 3.0);
    EXPECT_EQ(trovato, 1);
    ASSERT_EQ(lati.count, 2);
    EXPECT_EQ(*lati.Elemento(0), 0);
    EXPECT_EQ(*lati.Elemento(1), 2);
    ASSERT_EQ(quote.count, 2);
    EXPECT_DOUBLE_EQ(*quote.Elemento(0), 0.0);
    EXPECT_DOUBLE_EQ(*quote.Elemento(1), 3.0);

    EXPECT_DOUBLE_EQ(Gradino().QuotaInMultipla({2, 0}, &trovato, &lati, &quote), 0.0);
    EXPECT_EQ(lati.count, 1);

    EXPECT_DOUBLE_EQ(Gradino().QuotaInMultipla({11, 0}, &trovato, &lati, &quote), -1e20);
    EXPECT_EQ(trovato, 0);
    EXPECT_EQ(lati.count, 0);
    EXPECT_EQ(quote.count, 0);

    // Without vertical sides the last crossing in side order: an overhang.
    cPolilinea sbalzo = Polilinea({{0, 0}, {6, 6}, {4, 8}, {10, 11}});
    EXPECT_DOUBLE_EQ(sbalzo.QuotaInMultipla({5, 0}, &trovato), 8.5);
    EXPECT_EQ(trovato, 1);

    // Only a vertical side at that abscissa: no ordinate, reported as such.
    cPolilinea muro = Polilinea({{5, 0}, {5, 4}});
    EXPECT_DOUBLE_EQ(muro.QuotaInMultipla({5, 1}, &trovato), -1e20);
    EXPECT_EQ(trovato, 0);
    EXPECT_DOUBLE_EQ(cPolilinea().QuotaInMultipla({0, 0}, &trovato), -1e20);
    EXPECT_EQ(trovato, 0);
}

TEST(Polilinea, PositionOfPointsAndPolylines) {
    cPolilinea terreno = Polilinea({{0, 0}, {10, 0}});
    struct Caso {
        PuntoR p;
        int atteso;
    } casi[] = {
        {{5, 0.0004}, 0}, {{5, 0.002}, 1}, {{5, -0.002}, -1}, {{-50, 3}, 1}, {{5, -0.0004}, 0},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(terreno.PosizionePunto(c.p, 0), c.atteso) << c.p.x << " " << c.p.y;
        EXPECT_EQ(terreno.PosizionePunto(c.p, 1), c.p.x < 0 ? 0 : c.atteso);
    }
    EXPECT_EQ(Gradino().PosizionePunto({5, 2}, 1), -1);  // below the highest crossing
    EXPECT_EQ(cPolilinea().PosizionePunto({5, 2}, 0), 0);

    EXPECT_EQ(terreno.PosizionePolilinea(Polilinea({{1, 1}, {3, 0}, {5, 2}})), 1);
    EXPECT_EQ(terreno.PosizionePolilinea(Polilinea({{1, -1}, {5, -2}})), -1);
    EXPECT_EQ(terreno.PosizionePolilinea(Polilinea({{1, -1}, {5, 2}})), 0);
    EXPECT_EQ(terreno.PosizionePolilinea(Polilinea({{1, 0}, {5, 0}})), 0);
    EXPECT_EQ(terreno.PosizionePolilinea(cPolilinea()), 0);
    // A side whose midpoint dips below while its ends are above.
    EXPECT_EQ(Polilinea({{0, 0}, {4, 4}, {8, 0}}).PosizionePolilinea(Polilinea({{1, 2}, {7, 2}})), 0);
}

// ---------------------------------------------------------------------------
// Drawing

TEST(PolilineaDisegno, OpenPolylineInTheDevicePenRedWhenHighlighted) {
    CanvasRegistro canvas;
    canvas.Pen->Color = clBlue;
    canvas.Pen->Width = 3;
    canvas.Pen->Style = psDot;
    Ze_Dxf dxf(&canvas);
    cPolilinea p = Polilinea({{0, 0}, {1.5, 1}, {2, -1}});
    p.Disegna(dxf, 10.0);
    ASSERT_EQ(canvas.Conta("Polyline"), 1);
    ChiamataCanvas c = canvas.Di("Polyline")[0];
    EXPECT_EQ(c.Punti, (std::vector<TPoint>{{0, 0}, {15, 10}, {20, -10}}));
    EXPECT_EQ(c.Penna.Color, clBlue);
    EXPECT_EQ(c.Penna.Width, 3);
    EXPECT_EQ(c.Penna.Style, psDot);

    p.ImpostaEvidenziata(1);
    canvas.Svuota();
    p.Disegna(dxf, 1.0);
    c = canvas.Di("Polyline")[0];
    EXPECT_EQ(c.Penna.Color, clRed);
    EXPECT_EQ(c.Penna.Width, 3);
    EXPECT_EQ(c.Penna.Style, psDot);
    EXPECT_EQ(canvas.Pen->Color, clBlue);  // the pen is given back

    // A given pen and brush become the device's (the pen given back after).
    TPen penna;
    penna.Color = clGreen;
    penna.Width = 2;
    TBrush pennello;
    pennello.Color = clYellow;
    p.ImpostaEvidenziata(0);
    canvas.Svuota();
    p.Disegna(dxf, 1.0, &penna, &pennello);
    c = canvas.Di("Polyline")[0];
    EXPECT_EQ(c.Penna.Color, clGreen);
    EXPECT_EQ(c.Penna.Width, 2);
    EXPECT_EQ(c.Pennello.Color, clYellow);

    // Scales and offsets per axis.
    canvas.Svuota();
    p.DisegnaTrasformata(dxf, 2.0, -1.0, 10.0, 5.0);
    EXPECT_EQ(canvas.Di("Polyline")[0].Punti, (std::vector<TPoint>{{10, 5}, {13, 4}, {14, 6}}));

    canvas.Svuota();
    cPolilinea().Disegna(dxf, 1.0);
    cPolilinea().DisegnaTrasformata(dxf, 1, 1, 0, 0);
    cPolilinea().DisegnaVertici(dxf, 1.0, 2.0, 1);
    EXPECT_TRUE(canvas.Chiamate.empty());
}

TEST(PolilineaDisegno, VertexMarkersAndSidesAtAVertex) {
    CanvasRegistro canvas;
    Ze_Dxf dxf(&canvas);
    cPolilinea p = Polilinea({{0, 0}, {1, 2}, {3, 2}});
    TBrush pennello;
    pennello.Color = clNavy;
    p.DisegnaVertici(dxf, 10.0, 2.5, 1, nullptr, &pennello);
    auto cerchi = canvas.Di("Ellipse");
    ASSERT_EQ(cerchi.size(), 3u);
    // (10, 20) with half size 2.5: the corners truncated toward zero.
    EXPECT_EQ(cerchi[1].Punti, (std::vector<TPoint>{{7, 22}, {12, 17}}));
    EXPECT_EQ(cerchi[1].Pennello.Color, clNavy);
    canvas.Svuota();
    p.DisegnaVertici(dxf, 1.0, 2.0, 0);
    auto quadrati = canvas.Di("Rectangle");
    ASSERT_EQ(quadrati.size(), 3u);
    EXPECT_EQ(quadrati[0].Punti, (std::vector<TPoint>{{-2, 2}, {2, -2}}));
    EXPECT_EQ(canvas.Conta("Ellipse"), 0);

    canvas.Svuota();
    p.DisegnaLatiVertice(dxf, 1, 10.0);
    auto linee = canvas.Di("LineTo");
    ASSERT_EQ(linee.size(), 2u);
    EXPECT_EQ(linee[0].Punti, (std::vector<TPoint>{{0, 0}, {10, 20}}));
    EXPECT_EQ(linee[1].Punti, (std::vector<TPoint>{{10, 20}, {30, 20}}));
    canvas.Svuota();
    p.DisegnaLatiVertice(dxf, 0, 1.0);
    EXPECT_EQ(canvas.Conta("LineTo"), 1);
    canvas.Svuota();
    p.DisegnaLatiVertice(dxf, 2, 1.0);
    EXPECT_EQ(canvas.Conta("LineTo"), 1);
    canvas.Svuota();
    p.DisegnaLatiVertice(dxf, 3, 1.0);  // no such vertex
    EXPECT_EQ(canvas.Conta("LineTo"), 0);
}

// ---------------------------------------------------------------------------
// Conversion and persistence

TEST(Polilinea, ClosedIntoAPolygon) {
    cPolilinea oraria = Polilinea({{0, 0}, {0, 1}, {1, 1}, {1, 1}, {1, 0}});
    cPoligono p = oraria.ChiudiInPoligono(1);
    ASSERT_EQ(p.NumeroVertici(), 4);  // the repeated vertex is skipped
    EXPECT_NEAR(p.Area(), 1.0, 1e-12);
    EXPECT_EQ(*p.Vertice(0), PuntoR(0, 0));
    cPoligono q = oraria.ChiudiInPoligono(0);
    EXPECT_NEAR(q.Area(), -1.0, 1e-12);
}

TEST(Polilinea, BinaryFormRoundTrip) {
    cPolilinea p = Polilinea({{1.5, -2}, {3, 4.25}});
    p.ImpostaEvidenziata(1);
    BinWriter w;
    EXPECT_EQ(p.ScriviBinario(w), 36);
    const auto& b = w.Buffer();
    ASSERT_EQ(b.size(), 36u);
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(b[1], 0);

    cPolilinea letta = Polilinea({{9, 9}});
    BinReader r(b.data(), b.size());
    EXPECT_EQ(letta.LeggiBinario(r), 36);
    AttesiVertici(letta, {{1.5, -2}, {3, 4.25}});
    EXPECT_EQ(r.Rimasti(), 0u);

    const unsigned char zero[4] = {0, 0, 0, 0};
    BinReader rz(zero, 4);
    EXPECT_EQ(letta.LeggiBinario(rz), 4);
    EXPECT_TRUE(letta.Vuota());
}

TEST(Polilinea, BinaryReaderRejectsShortOrCorruptStreams) {
    BinWriter w;
    Polilinea({{1, 2}, {3, 4}, {5, 6}}).ScriviBinario(w);
    std::vector<uint8_t> b = w.Buffer();

    struct Caso {
        std::string nome;
        std::vector<uint8_t> dati;
    };
    std::vector<Caso> casi;
    casi.push_back({"empty stream", {}});
    casi.push_back({"count cut", {3, 0}});
    casi.push_back({"last point cut", std::vector<uint8_t>(b.begin(), b.end() - 1)});
    std::vector<uint8_t> negativo = b;
    negativo[3] = 0x80;  // a negative count
    casi.push_back({"negative count", negativo});
    std::vector<uint8_t> enorme = b;
    enorme[0] = 0xff;
    enorme[1] = 0xff;
    enorme[2] = 0xff;
    enorme[3] = 0x7f;  // 2^31 - 1 points: nothing may be allocated from it
    casi.push_back({"huge count", enorme});
    for (const Caso& c : casi) {
        cPolilinea p = Polilinea({{9, 9}});
        BinReader r(c.dati.data(), c.dati.size());
        EXPECT_EQ(p.LeggiBinario(r), 0) << c.nome;
        EXPECT_TRUE(p.Vuota()) << c.nome;
        EXPECT_FALSE(r.Ok()) << c.nome;
    }
}

TEST(Polilinea, TextFormOfOlderProjects) {
    // Three lines in a row, as in the older project files; CRLF line ends.
    std::FILE* f = FileTesto("2\r\n1.5  -2  3  4.25  \r\n0\n\n1\n7  8  \n");
    ASSERT_NE(f, nullptr);
    cPolilinea a, b, c;
    EXPECT_EQ(a.LeggiTesto(f), 1);
    AttesiVertici(a, {{1.5, -2}, {3, 4.25}});
    EXPECT_EQ(b.LeggiTesto(f), 1);
    EXPECT_TRUE(b.Vuota());
    EXPECT_EQ(c.LeggiTesto(f), 1);
    AttesiVertici(c, {{7, 8}});
    std::fclose(f);

    for (const char* guasto : {"3\n1  2  3  4  \n", "-4\n1  2\n", "2000000000\n1  2  \n", "", "x\n"}) {
        std::FILE* g = FileTesto(guasto);
        ASSERT_NE(g, nullptr);
        cPolilinea p = Polilinea({{9, 9}});
        EXPECT_EQ(p.LeggiTesto(g), 0) << guasto;
        EXPECT_TRUE(p.Vuota()) << guasto;
        std::fclose(g);
    }
}
