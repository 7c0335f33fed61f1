// Earth pressure on a wall line: the trial-wedge diagram against Coulomb's
// coefficient in a dry cohesionless soil, the layered diagram against the
// vertical stress (dry, under the water table, with water standing above
// the ground, below a level point) and the helpers they rest on.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "AiutiTest.h"
#include "Dati.h"
#include "Pl_avanzamento.h"
#include "ProgettoEsempio.h"
#include "U_pendio.h"

namespace {

constexpr double RAD = std::numbers::pi / 180;

// Dry sand, 1800 kg/m³, 30 degrees, no cohesion, under flat ground at 30.
void ModelloSabbia() {
    Terreni[0].PesoVolume = 1800;
    Terreni[0].AngoloAttrito = 30;
    Terreni[0].Coesione = 0;
    Modello({{0, 30}, {100, 30}}, {{{{0, 0}, {100, 0}, {100, 30}, {0, 30}}, 0}});
}

void AttendiPunto(PuntoR atteso, PuntoR p) {
    EXPECT_NEAR(atteso.x, p.x, 1e-9);
    EXPECT_NEAR(atteso.y, p.y, 1e-9);
}

struct Vertici {
    std::vector<PuntoR> v;
    explicit Vertici(const cPoligono& p) {
        for (int i = 0; i < p.NumeroVertici(); ++i) v.push_back(*p.Vertice(i));
    }
};

}  // namespace

TEST(Spinta, CoefficienteDiCoulomb) {
    // Vertical wall, no wall friction, level backfill: (1 + sin phi) /
    // (1 - sin phi), the passive coefficient.
    for (double phi : {20.0, 30.0, 35.0}) {
        const double s = std::sin(phi * RAD);
        EXPECT_NEAR((1 + s) / (1 - s), CoefficienteSpintaCoulomb(0, phi * RAD, 0, 0), 1e-12) << phi;
    }
    // A soil without friction: 1.
    EXPECT_NEAR(1.0, CoefficienteSpintaCoulomb(0, 0, 0, 0), 1e-12);
    // The wedge force of a frictionless trial reduces to W sin(psi) / cos(psi).
    EXPECT_NEAR(1000 * std::tan(0.5), ForzaCuneo(1000, 0, 0, 0, 0, 0, 0.5, 0, 0, 0, 3), 1e-9);
}

TEST(Spinta, CuneiDiProvaSabbiaAsciutta) {
    ProgettoEsempio progetto;
    ModelloSabbia();
    // A wall line 10 m high from (50, 30) to (50, 20); wedges rising to the
    // right. The least wedge force is Coulomb's thrust 1/2 K gamma H² with
    // K the coefficient above; the diagram's area is that thrust.
    const PuntoR a(50, 30), b(50, 20);
    const double k = CoefficienteSpintaCoulomb(0, 30 * RAD, 0, 0);
    const double spinta = 0.5 * k * 1800 * 100;
    EXPECT_NEAR(spinta, Pendio.SpintaCuneoCritico(a, b, 1, 0), 1e-4 * spinta);

    // The wedge at 30 degrees (the critical one): a triangle with the
    // sliding line as its only side in the soil.
    double l = 0, phi = 0, c = 0;
    const double w = Pendio.EquilibrioCuneo(a, b, 30 * RAD, &l, &phi, &c, 0);
    EXPECT_NEAR(0.5 * 10 * 10 / std::tan(30 * RAD) * 1800, w, 1e-6 * w);
    EXPECT_NEAR(20.0, l, 1e-9);
    EXPECT_NEAR(30 * RAD, phi, 1e-12);
    EXPECT_EQ(0.0, c);

    const cPoligono diagramma = Pendio.DiagrammaSpintaCunei(a, b, 1, 0, 0);
    ASSERT_EQ(21, diagramma.NumeroVertici());
    EXPECT_NEAR(spinta, diagramma.Area(), 0.01 * spinta);
    const Vertici v(diagramma);
    // Pressures measured from abscissa 0, at the absolute ordinates of the
    // 20 levels; the last vertex closes at (0, yB).
    EXPECT_EQ(PuntoR(0, 30), v.v[0]);
    EXPECT_EQ(PuntoR(0, 20), v.v[20]);
    EXPECT_NEAR(20.0 + 10.0 / 19, v.v[18].y, 1e-9);
    // Mid-depth: the pressure K gamma z.
    EXPECT_NEAR(-k * 1800 * 10.0 * 10 / 19, v.v[10].x, 0.01 * k * 1800 * 5);

    // Wedges rising to the left of the same line give the same thrust.
    EXPECT_NEAR(spinta, Pendio.SpintaCuneoCritico(a, b, 0, 0), 1e-4 * spinta);
}

TEST(Spinta, CuneiCasiLimite) {
    ProgettoEsempio progetto;
    ModelloSabbia();
    const PuntoR a(50, 30), b(50, 20);
    // Depths less than the exclusion depth have no wedge.
    EXPECT_EQ(1e20, Pendio.SpintaCuneoCritico(a, b, 1, 12));
    // A wall line of no height or no length.
    EXPECT_EQ(1e20, Pendio.SpintaCuneoCritico(a, a, 1, 0));
    EXPECT_TRUE(Pendio.DiagrammaSpintaCunei(a, a, 1, 0, 0).Vuoto());
    // A sliding ray that never meets the ground.
    double l = -1, phi = -1, c = -1;
    EXPECT_EQ(0.0, Pendio.EquilibrioCuneo(a, b, 0, &l, &phi, &c, 0));
    EXPECT_EQ(0.0, l);
    EXPECT_EQ(0.0, phi);

    // The exclusion depth cuts the top of the wedges: with 4 m excluded the
    // diagram starts 4 m down.
    const cPoligono tagliato = Pendio.DiagrammaSpintaCunei(a, b, 1, 4, 0);
    ASSERT_FALSE(tagliato.Vuoto());
    const Vertici v(tagliato);
    // Levels less than 4 m deep carry nothing (the seventh takes half of
    // the eighth's pressure when the diagram is smoothed).
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(0.0, v.v[i].x) << i;
    EXPECT_LT(v.v[10].x, 0.0);

    // An interrupted diagram is empty.
    RichiestaInterruzione = 1;
    EXPECT_TRUE(Pendio.DiagrammaSpintaCunei(a, b, 1, 0, 1).Vuoto());
    RichiestaInterruzione = 0;

    // A wedge whose sliding line runs along no stratum: the soil (a block
    // 52..58 x 28..30, weightless ground elsewhere) lies wholly above the
    // line at 45 degrees. It weighs, but has no length of sliding line to
    // average its strength on: means 0, and the search skips the trial
    // rather than producing a NaN.
    Modello({{0, 30}, {100, 30}}, {{{{52, 28}, {58, 28}, {58, 30}, {52, 30}}, 0}});
    const double w = Pendio.EquilibrioCuneo(a, b, 45 * RAD, &l, &phi, &c, 0);
    EXPECT_NEAR(12 * 1800, w, 1e-6);
    EXPECT_EQ(0.0, l);
    EXPECT_EQ(0.0, phi);
    EXPECT_EQ(0.0, c);
    EXPECT_FALSE(std::isnan(Pendio.SpintaCuneoCritico(a, b, 1, 0)));
}

TEST(Spinta, DiagrammaPerStrati) {
    ProgettoEsempio progetto;
    // At x = 20 the ground is at 20, the boundary at 12; soil 1 above it
    // (1800 / 1950), soil 0 below (1900 / 2000); the water table at 15.6.
    const double x = 20;
    // Mode 0 without water: the vertical stress layer by layer.
    Pendio.Falde[FALDA_FREATICA].Svuota();
    {
        const Vertici v(Pendio.DiagrammaSpintaStrati(PuntoR(x, 5), 0, 0, PuntoR(x, 100)));
        ASSERT_EQ(6u, v.v.size());
        AttendiPunto(PuntoR(x, 20), v.v[0]);
        EXPECT_NEAR(x - 8 * 1800, v.v[2].x, 1e-6);
        EXPECT_NEAR(x - 8 * 1800, v.v[3].x, 1e-6);
        EXPECT_NEAR(x - (8 * 1800 + 7 * 1900), v.v[4].x, 1e-6);
        AttendiPunto(PuntoR(x, 5), v.v[5]);
    }

    // With the water table: dry above it, submerged (saturated weight less
    // water) below it.
    Pendio.Falde[FALDA_FREATICA] = Polilinea({{0, 14}, {50, 18}, {100, 30}});
    const double s1 = 4.4 * 1800, s2 = s1 + 3.6 * 950, s3 = s2 + 7 * 1000;
    {
        const Vertici v(Pendio.DiagrammaSpintaStrati(PuntoR(x, 5), 0, 0, PuntoR(x, 100)));
        ASSERT_EQ(8u, v.v.size());
        EXPECT_NEAR(15.6, v.v[2].y, 1e-9);
        EXPECT_NEAR(x - s1, v.v[2].x, 1e-6);
        EXPECT_NEAR(x - s2, v.v[4].x, 1e-6);
        EXPECT_NEAR(x - s3, v.v[6].x, 1e-6);
        AttendiPunto(PuntoR(x, 5), v.v[7]);
    }

    // Mode 2 (Rankine active with cohesion) in the first layer: K = tan²(45
    // - phi/2), pressure K sigma - 2 c sqrt(K).
    {
        const double k = std::pow(std::tan((45 - 13.0) * RAD), 2);
        const Vertici v(Pendio.DiagrammaSpintaStrati(PuntoR(x, 5), 2, 0, PuntoR(x, 100)));
        EXPECT_NEAR(x + 2 * 2000 * std::sqrt(k), v.v[1].x, 1e-6);
        EXPECT_NEAR(x - (k * s1 - 2 * 2000 * std::sqrt(k)), v.v[2].x, 1e-6);
    }

    // A level point 2 m below the top: the soil above it is left out.
    {
        const Vertici v(Pendio.DiagrammaSpintaStrati(PuntoR(x, 5), 0, 0, PuntoR(x, 18)));
        AttendiPunto(PuntoR(x, 18), v.v[0]);
        EXPECT_NEAR(x - 2.4 * 1800, v.v[2].x, 1e-6);
        // Within 0.1 of the top the level point is ignored.
        const Vertici w(Pendio.DiagrammaSpintaStrati(PuntoR(x, 5), 0, 0, PuntoR(x, 19.95)));
        AttendiPunto(PuntoR(x, 20), w.v[0]);
    }

    // Water standing above the ground: the layer of water holds no soil and
    // adds nothing; every soil layer is submerged.
    Pendio.Falde[FALDA_FREATICA] = Polilinea({{0, 25}, {100, 25}});
    {
        const Vertici v(Pendio.DiagrammaSpintaStrati(PuntoR(x, 5), 0, 0, PuntoR(x, 100)));
        ASSERT_EQ(6u, v.v.size());
        AttendiPunto(PuntoR(x, 25), v.v[0]);
        EXPECT_NEAR(x - 8 * 950, v.v[2].x, 1e-6);
        EXPECT_NEAR(x - (8 * 950 + 7 * 1000), v.v[4].x, 1e-6);
    }
}

TEST(Spinta, FaldaETerrapieno) {
    ProgettoEsempio progetto;
    LPointR v;
    for (PuntoR p : {PuntoR(20, 20), PuntoR(20, 12), PuntoR(20, 0)}) v.Aggiungi(p);
    // The water table at 15.6 goes between the first two points.
    EXPECT_EQ(1, Pendio.InserisciQuotaFalda(v, 20));
    EXPECT_EQ(4, v.count);
    EXPECT_NEAR(15.6, v.points[1].y, 1e-12);
    // Already there, below the lowest point, or no water table: 10000.
    EXPECT_EQ(10000, Pendio.InserisciQuotaFalda(v, 20));
    LPointR alto;
    alto.Aggiungi(PuntoR(20, 20));
    alto.Aggiungi(PuntoR(20, 16));
    EXPECT_EQ(10000, Pendio.InserisciQuotaFalda(alto, 20));
    Pendio.Falde[FALDA_FREATICA].Svuota();
    EXPECT_EQ(10000, Pendio.InserisciQuotaFalda(alto, 20));

    // Behind (45, 25) the slope face rises 2 over 3.
    EXPECT_NEAR(-std::atan(2.0 / 3), Pendio.InclinazioneTerrapieno(PuntoR(45, 25)), 1e-9);
    // Above the ground there is no backfill to measure.
    EXPECT_EQ(1.0, Pendio.InclinazioneTerrapieno(PuntoR(45, 45)));
}
