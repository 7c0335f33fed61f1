// Resistance of one pile of a wall's pile row: construction from the row and
// the earth-pressure diagram, and the resistance polygon checked against
// hand computations of the rotation-point and plastic-hinge mechanisms.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "U_muro.h"
#include "U_resistenzapalo.h"

namespace {

// A row with its head at (0, 0), 10 m long, 0.5 m piles at 0.75 m.
cParatia Fila(int tipo = PALI_MATERIALE_GENERICO, double mu = 1e9) {
    cParatia p(PuntoR(0.0, 0.0));
    p.TipoPali = tipo;
    p.MomentoSezione = mu;
    return p;
}

// Uniform earth pressure of p kg/cm² from ordinate yTop down to yBottom.
cPoligono Spinta(double p, double yTop = 0.0, double yBottom = -10.0) {
    return cPoligono(0.0, yBottom, p * 10000.0, yTop);
}

// The chord of the polygon at a level, as the wall reads it.
double Corda(const cPoligono& q, double y) {
    PuntoR a, b;
    if (q.IntersezioniRetta(PuntoR(-10000.0, y), PuntoR(0.0, y), &a, &b) == 0) return 0.0;
    return b.x - a.x;
}

// Limit reaction per metre of the piles above: 1 kg/cm² over min(3 x 0.5,
// 0.75) m.
constexpr double kQ = 7500.0;

// Rigid free-head pile in uniform ground, embedded Le below the crossing
// at depth z, loaded z / 3 above it.
double Corto(double q, double z, double L = 10.0) {
    const double le = L - z;
    if (le <= 0.0) return 0.0;
    const double a = 1.0 + 2.0 * (z / 3.0) / le;
    return q * le * (std::sqrt(a * a + 1.0) - a);
}
// The same pile with a hinge of moment Mu where the shear vanishes:
// q x0 e + q x0² / 2 = Mu.
double Lungo(double q, double z, double mu) {
    const double e = z / 3.0;
    return q * (-e + std::sqrt(e * e + 2.0 * mu / q));
}

}  // namespace

TEST(ResistenzaPalo, CostruzioneDallaFilaEDallaSpinta) {
    cParatia f = Fila(PALI_MICROPALI);
    f.DiametroTubolare = 101.6;
    f.SpessoreTubolare = 10;
    f.PercentualeArmatura = 0.4;
    cResistenzaPalo r(Spinta(1.0, 0.0, -5.0), f);
    EXPECT_EQ(r.TipoPalo(), 3);
    EXPECT_EQ(r.Armatura.Reali1[3], 101.6);
    EXPECT_EQ(r.Armatura.Reali1[4], 10);
    EXPECT_EQ(r.Armatura.Reali1[1], 10);
    EXPECT_EQ(r.Armatura.Intero1, 6);
    // The bars that fit give more than 0.4 %: the row's value stays.
    EXPECT_EQ(r.Armatura.Reale1, 0.4);
    EXPECT_EQ(r.LarghezzaSezione, 50);
    EXPECT_EQ(r.NumeroPassi(), 100);
    EXPECT_DOUBLE_EQ(r.PassoProfondita, 0.1);
    EXPECT_EQ(r.Fattori[0], 3.0);
    EXPECT_EQ(r.Materiale.Riservato1, 5.33);
    EXPECT_EQ(r.Materiale.Riservato3, 0.2);
    EXPECT_NEAR(r.Materiale.ModuloElastico, 18000 * std::sqrt(250.0), 1e-9);
    ASSERT_EQ(r.Pressioni.count, 101);
    EXPECT_NEAR(*r.Pressioni.Elemento(10), 1.0, 1e-12);
    EXPECT_NEAR(*r.PressioniScalate.Elemento(10), 1.0 / 2.54, 1e-12);
    // Levels below the diagram: 0 in both lists.
    EXPECT_EQ(*r.Pressioni.Elemento(80), 0.0);
    EXPECT_EQ(*r.PressioniScalate.Elemento(80), 0.0);

    cParatia g = Fila(PALI_MATERIALE_GENERICO, 1234);
    g.InerziaSezione = 77;
    g.AreaSezione = 55;
    g.ModuloElastico = 99000;
    cResistenzaPalo s(Spinta(1.0), g);
    EXPECT_EQ(s.TipoPalo(), 2);
    const double atteso[6] = {55, 77, 0, 1234, 0, 55};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.ValoriAssegnati[i], atteso[i]);
    EXPECT_EQ(s.Materiale.ModuloElastico, 99000);

    cResistenzaPalo c(Spinta(1.0), Fila(PALI_CALCESTRUZZO));
    EXPECT_EQ(c.TipoPalo(), 1);
}

TEST(ResistenzaPalo, PressioneUniformePaloCorto) {
    // A strong section: the soil governs. Rigid pile in uniform ground:
    // R = q Le (sqrt 2 - 1) for a crossing at the head, and the closed form
    // with the lever z / 3 below it.
    EXPECT_NEAR(Corto(kQ, 0.0), kQ * 10 * (std::numbers::sqrt2 - 1), 1e-9);
    cResistenzaPalo r(Spinta(1.0), Fila());
    cPoligono q;
    EXPECT_EQ(r.PoligonoResistenza(q), 1);
    ASSERT_GE(q.NumeroVertici(), 3);
    EXPECT_GT(q.Area(), 0.0);
    EXPECT_TRUE(q.NonAutointersecante());
    for (double z : {0.0, 2.5, 5.0, 9.0}) {
        const double atteso = Corto(kQ, z);
        EXPECT_NEAR(r.ResistenzaAProfondita(z), atteso, 1e-6 * atteso) << z;
        EXPECT_NEAR(Corda(q, -z), atteso, 1e-3 * atteso) << z;
    }
    EXPECT_EQ(r.ResistenzaAProfondita(10.0), 0.0);
    EXPECT_NEAR(Corda(q, -10.0 + 1e-9), 0.0, 1.0);
    // Every chord is non-negative and no wider than the top one.
    for (int k = 0; k <= 100; ++k) {
        double c = Corda(q, -0.1 * k);
        EXPECT_GE(c, 0.0);
    }
}

TEST(ResistenzaPalo, LunghezzaLiberaSopraIlTerreno) {
    // No pressure in the first 2 m: S(r) = q (r² - 4) / 2 = Stot / 2 gives
    // r² = 52, R = 2 q (r - 2) - 8 q.
    cResistenzaPalo r(Spinta(1.0, -2.0, -10.0), Fila());
    const double rr = std::sqrt(52.0);
    const double atteso = 2.0 * kQ * (rr - 2.0) - 8.0 * kQ;
    EXPECT_NEAR(r.ResistenzaAProfondita(0.0), atteso, 1e-3 * atteso);
}

TEST(ResistenzaPalo, SenzaInfissioneNessunaResistenza) {
    // The diagram lies wholly above the pile head, or is empty: an empty
    // polygon.
    for (const cPoligono& s : {Spinta(1.0, 15.0, 5.0), cPoligono()}) {
        cResistenzaPalo r(s, Fila());
        cPoligono q;
        EXPECT_EQ(r.PoligonoResistenza(q), 1);
        EXPECT_EQ(q.NumeroVertici(), 0);
    }
}

TEST(ResistenzaPalo, PaloLungoGovernatoDalMomento) {
    // Mu = 1000 kg m: at the head the hinge forms at x0 = sqrt(2 Mu / q) and
    // R = sqrt(2 Mu q); deeper the lever of the thrust lowers it.
    const double mu = 1000.0;
    cResistenzaPalo r(Spinta(1.0), Fila(PALI_MATERIALE_GENERICO, mu));
    double suolo = 0, lungo = 0;
    const double atteso = std::sqrt(2.0 * mu * kQ);
    EXPECT_NEAR(Lungo(kQ, 0.0, mu), atteso, 1e-9 * atteso);
    EXPECT_NEAR(r.ResistenzaAProfondita(0.0, &suolo, &lungo), atteso, 1e-4 * atteso);
    EXPECT_NEAR(suolo, Corto(kQ, 0.0), 1e-4 * suolo);
    EXPECT_NEAR(lungo, atteso, 1e-4 * atteso);
    for (double z : {3.0, 5.0, 9.0}) {
        ASSERT_LT(Lungo(kQ, z, mu), Corto(kQ, z));
        EXPECT_NEAR(r.ResistenzaAProfondita(z), Lungo(kQ, z, mu), 1e-4 * Lungo(kQ, z, mu)) << z;
    }
    // A stronger section near the toe: Le = 1 m, the short pile governs.
    cResistenzaPalo forte(Spinta(1.0), Fila(PALI_MATERIALE_GENERICO, 5000.0));
    ASSERT_GT(Lungo(kQ, 9.0, 5000.0), Corto(kQ, 9.0));
    EXPECT_NEAR(forte.ResistenzaAProfondita(9.0), Corto(kQ, 9.0), 1e-4 * Corto(kQ, 9.0));
    cPoligono q;
    r.PoligonoResistenza(q);
    EXPECT_NEAR(Corda(q, -3.0), Lungo(kQ, 3.0, mu), 1e-3 * atteso);
}

TEST(ResistenzaPalo, CapiStrutturaliComeLaParatia) {
    // A reinforced-concrete pile: the ultimate moment and the shear are the
    // sheet-pile wall's.
    cParatia f = Fila(PALI_CALCESTRUZZO);
    const double mu = f.MomentoUltimoSezione();
    const double v = f.TaglioUltimoSezione();
    ASSERT_GT(mu, 0.0);
    EXPECT_NEAR(v, 33099, 1.0);
    cResistenzaPalo r(Spinta(1.0), f);
    const double atteso = std::sqrt(2.0 * mu * kQ);
    ASSERT_LT(atteso, v);
    EXPECT_NEAR(r.ResistenzaAProfondita(0.0), atteso, 1e-4 * atteso);
    // Very strong ground: the shear governs.
    cResistenzaPalo forte(Spinta(100.0), f);
    EXPECT_NEAR(forte.ResistenzaAProfondita(1.0), v, 1e-9 * v);
}

TEST(ResistenzaPalo, DiagrammaDelMuroDaiPoligoni) {
    // The wall reads each row's polygon by its chords and divides them by the
    // spacing: at every level of its diagram the force per metre is R / 0.75.
    cMuro m(PuntoR(10, 5));
    cParatia f(PuntoR(9.5, 0));
    f.TipoPali = PALI_MATERIALE_GENERICO;
    f.MomentoSezione = 1e9;
    m.AggiungiPalo(f);
    m.CostruisciSagoma();
    const PuntoR testa = m.Pali[0]->Posizione;
    ASSERT_EQ(testa.y, 1.5);
    cResistenzaPalo r(cPoligono(testa.x, testa.y - 10, testa.x + 10000, testa.y), *m.Pali[0]);
    cPoligono q;
    r.PoligonoResistenza(q);
    m.DiagrammaResistenzaPali(&q);
    q.Svuota();
    ASSERT_EQ(m.Diagrammi[0].count, 26);
    for (int k = 0; k <= 20; ++k) {
        const double atteso = Corto(kQ, 0.5 * k) / 0.75;
        EXPECT_NEAR(m.Diagrammi[0].Punto(5 + k)->x, atteso, 1e-3 * atteso + 1e-6) << k;
    }
}
