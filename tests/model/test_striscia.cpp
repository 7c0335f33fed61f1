// Slices of the shared project's failure surfaces: corners, sides and base
// geometry against hand computations, the parts in the strata with their
// base lengths, the drawing and the text export of the parts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "AiutiTest.h"
#include "Dati.h"
#include "Pl_canvasregistro.h"
#include "ProgettoEsempio.h"
#include "U_pendio.h"
#include "U_striscia.h"
#include "Ze_help.h"

namespace {

cStriscia StrisciaDa(std::initializer_list<PuntoR> punti) {
    cStriscia s;
    for (PuntoR p : punti) s.AccodaVertice(p);
    return s;
}

}  // namespace

TEST(Striscia, SpigoliLatiEBase) {
    ProgettoEsempio progetto;
    // Between x = 25 and 30 the ground is at 20 and the failure surface runs
    // from (25, 9) towards (45, 10).
    const cStriscia s = CreaStrisciaEsempio(progetto.SuperficieStrati, 25, 30);
    ASSERT_EQ(4, s.NumeroVertici());
    AttendiPunto(s.SpigoloSuperioreSinistro(), 25, 20);
    AttendiPunto(s.SpigoloInferioreSinistro(), 25, 9);
    AttendiPunto(s.SpigoloInferioreDestro(), 30, 9.25);
    AttendiPunto(s.SpigoloSuperioreDestro(), 30, 20);
    EXPECT_DOUBLE_EQ(5.0, s.Larghezza());
    EXPECT_DOUBLE_EQ(11.0, s.AltezzaSinistra());
    EXPECT_DOUBLE_EQ(10.75, s.AltezzaDestra());
    EXPECT_NEAR(std::sqrt(25.0625), s.LunghezzaBase, 1e-12);
    EXPECT_NEAR(std::atan(0.05), s.InclinazioneBase, 1e-12);

    const SegmentoR base = s.SegmentoBase();
    AttendiPunto(base.Inizio, 25, 9);
    AttendiPunto(base.Fine, 30, 9.25);
    const SegmentoR sinistro = s.LatoSinistro();
    AttendiPunto(sinistro.Inizio, 25, 20);
    AttendiPunto(sinistro.Fine, 25, 9);
    AttendiPunto(s.LatoDestro().Fine, 30, 9.25);
    AttendiPunto(s.PuntoMedioSinistro(), 25, 14.5);
    AttendiPunto(s.PuntoMedioDestro(), 30, 14.625);

    EXPECT_EQ(1, s.ContieneAscissa(25));
    EXPECT_EQ(1, s.ContieneAscissa(30));
    EXPECT_EQ(1, s.ContieneAscissa(27));
    EXPECT_EQ(0, s.ContieneAscissa(24.999));
    EXPECT_EQ(0, s.ContieneAscissa(30.001));
}

TEST(Striscia, TriangoloDiEstremita) {
    ProgettoEsempio progetto;
    // The failure surface leaves the ground at (12, 20): the upper-left and
    // lower-left corners coincide and the slice is a triangle.
    const cStriscia s = CreaStrisciaEsempio(progetto.SuperficieStrati, 12, 14);
    ASSERT_EQ(3, s.NumeroVertici());
    EXPECT_EQ(0.0, s.AltezzaSinistra());
    EXPECT_NEAR(22.0 / 13.0, s.AltezzaDestra(), 1e-12);
    EXPECT_EQ(14.0, s.Vertice(2)->x);
    AttendiPunto(s.SpigoloInferioreDestro(), 14, 20 - 22.0 / 13.0);
    EXPECT_DOUBLE_EQ(2.0, s.Larghezza());
}

TEST(Striscia, InclinazioneBase) {
    struct Caso {
        PuntoR inferioreDestro;
        double inclinazione, lunghezza;
    } casi[] = {
        {{1, 0}, 0.0, 1.0},
        {{1, 1}, std::numbers::pi / 4, std::sqrt(2.0)},
        {{2, -1}, -std::atan(0.5), std::sqrt(5.0)},
    };
    for (const Caso& c : casi) {
        cStriscia s = StrisciaDa({{0, 5}, {0, 0}, c.inferioreDestro, {c.inferioreDestro.x, 5}});
        s.CalcolaBase();
        EXPECT_NEAR(c.inclinazione, s.InclinazioneBase, 1e-12);
        EXPECT_NEAR(c.lunghezza, s.LunghezzaBase, 1e-12);
    }
    // A slice of no width: its lower corners coincide, and the base has no
    // inclination rather than a division by zero.
    cStriscia piatta = StrisciaDa({{0, 5}, {0, 0}, {0, 3}});
    piatta.CalcolaBase();
    EXPECT_EQ(0.0, piatta.InclinazioneBase);
    EXPECT_EQ(0.0, piatta.LunghezzaBase);

    // Fewer than three vertices: no corners to read.
    cStriscia corta = StrisciaDa({{0, 5}, {1, 0}});
    EXPECT_EQ(PuntoR(0, 0), corta.SpigoloSuperioreDestro());
    EXPECT_EQ(0, corta.ContieneAscissa(0.5));
    corta.CalcolaBase();
    EXPECT_EQ(0.0, corta.InclinazioneBase);
}

// The base keeps the sine and cosine of its chord while its inclination is
// the one they were found with; without the inclination (for the solvers)
// the angle is left NaN and they still hold. A base without a direction, or
// an inclination changed afterwards, has none.
TEST(Striscia, SenoECosenoDellaBase) {
    for (const bool inclinazione : {true, false}) {
        cStriscia s = StrisciaDa({{0, 5}, {0, 0}, {2, -1}, {2, 5}});
        s.CalcolaBase(inclinazione);
        EXPECT_TRUE(s.SenoCosenoValidi());
        EXPECT_NEAR(-1.0 / std::sqrt(5.0), s.SenoBase, 1e-15);
        EXPECT_NEAR(2.0 / std::sqrt(5.0), s.CosenoBase, 1e-15);
        EXPECT_NEAR(std::sqrt(5.0), s.LunghezzaBase, 1e-15);
        if (inclinazione) {
            EXPECT_NEAR(-std::atan(0.5), s.InclinazioneBase, 1e-15);
        } else {
            EXPECT_TRUE(std::isnan(s.InclinazioneBase));
        }
        s.InclinazioneBase = 0.25;
        EXPECT_FALSE(s.SenoCosenoValidi());
    }
    cStriscia piatta = StrisciaDa({{0, 5}, {0, 0}, {0, 3}});
    piatta.CalcolaBase(false);
    EXPECT_EQ(0.0, piatta.InclinazioneBase);
    EXPECT_FALSE(piatta.SenoCosenoValidi());
    cStriscia nuova;
    EXPECT_FALSE(nuova.SenoCosenoValidi());
    nuova = StrisciaDa({{0, 5}, {0, 0}, {2, -1}, {2, 5}});
    nuova.CalcolaBase();
    nuova.Riusa();
    EXPECT_FALSE(nuova.SenoCosenoValidi());
}

// The angle of a base is kept as its chord and worked out where it is
// read: a copy of the slice reads the same angle with its sine and cosine
// still valid, the angle read and stored back as a value reads the same,
// and a new chord (the base worked out again) gives its own angle.
TEST(Striscia, InclinazioneLettaDallaCorda) {
    cStriscia s = StrisciaDa({{0, 5}, {0, 0}, {3, 1}, {3, 5}});
    s.CalcolaBase();
    const double angolo = s.InclinazioneBase;
    EXPECT_NEAR(std::atan(1.0 / 3.0), angolo, 1e-15);
    const cStriscia copia = s;
    EXPECT_EQ(angolo, static_cast<double>(copia.InclinazioneBase));
    EXPECT_TRUE(copia.SenoCosenoValidi());
    s.InclinazioneBase = angolo;
    EXPECT_EQ(angolo, static_cast<double>(s.InclinazioneBase));
    EXPECT_EQ(-angolo, -s.InclinazioneBase);
    cStriscia altra = StrisciaDa({{0, 5}, {0, 0}, {3, -1}, {3, 5}});
    altra.CalcolaBase();
    s = altra;
    EXPECT_EQ(-angolo, static_cast<double>(s.InclinazioneBase));
    EXPECT_TRUE(s.SenoCosenoValidi());
}

// The base angle is worked out without the library's atan: within two
// units in the last place of it over every slope, steep ones, both signs and
// the nodes of its table included.
TEST(Striscia, InclinazioneBaseComeLaLibreria) {
    int casi = 0;
    for (double t = -40.0; t <= 40.0; t += 0.0123) {
        for (const double pendenza : {t, t * 1e-6, 1.0 / (t + 1e-3), std::round(t * 16.0) / 16.0}) {
            cStriscia s = StrisciaDa({{3, 1e7}, {3, 0}, {5.5, 2.5 * pendenza}, {5.5, 1e7}});
            s.CalcolaBase();
            const double atteso = std::atan((2.5 * pendenza) / 2.5);
            const double ulp = std::nextafter(std::fabs(atteso), 1e300) - std::fabs(atteso);
            ASSERT_LE(std::fabs(atteso - s.InclinazioneBase), 2.0 * ulp) << pendenza;
            ++casi;
        }
    }
    EXPECT_GT(casi, 20000);
}

// A slice built from its sides is weighed with the area and the centroid of
// its trapezoid (or triangle) in closed form: the same values as the vertex
// formula of the polygon, for a slice whose top dips below its base too.
TEST(Striscia, AreaTrapezioComeIlPoligono) {
    struct Caso {
        double xs, altoS, bassoS, xd, bassoD, altoD;
        int vertici;
    } casi[] = {
        {25, 20, 9, 30, 9.25, 20, 4},           // trapezoid
        {21.8, 20, 20, 23.1, 18.7, 20.3, 3},    // left end: a triangle
        {80.2, 30.1, 29.2, 84.9, 31.4, 31.4, 3},  // right end
        {10, 5, 5.2, 11, 4.9, 5.2, 4},          // the top crosses the base
        {1000.5, 350.25, 350.0, 1000.51, 350.001, 350.26, 4},  // thin and far
    };
    for (const Caso& c : casi) {
        cStriscia s;
        ASSERT_EQ(c.vertici, s.CostruisciDaLati(c.xs, c.altoS, c.bassoS, c.xd, c.bassoD, c.altoD));
        PuntoR atteso;
        const double area = s.cPoligono::Area(&atteso);
        const double a = s.CalcolaPeso();
        // The vertex formula loses digits far from the origin.
        EXPECT_NEAR(area, a, 1e-8 * std::fabs(area)) << c.xs;
        EXPECT_NEAR(0.5 * (c.xd - c.xs) * (c.altoS - c.bassoS + c.altoD - c.bassoD), a, 1e-14 * std::fabs(a));
        EXPECT_NEAR(atteso.x, s.Baricentro.x, 1e-9 * std::fabs(atteso.x)) << c.xs;
        EXPECT_NEAR(atteso.y, s.Baricentro.y, 1e-9 * std::fabs(atteso.y)) << c.xs;
    }
}

// A reused slice is a new one: every field back to its start, its vertex
// block kept. Reused to be weighed, it ends as a new slice weighed.
TEST(Striscia, RiusaComeNuova) {
    // Value-initialised: the padding is zero in both.
    cStriscia s{};
    auto usa = [](cStriscia& z) {
        z.CostruisciDaLati(0, 5, 0, 2, 1, 5);
        z.CalcolaBase();
        z.Peso = z.Area = z.ForzaNormale = z.PesoInterventi = z.Roccia.SigmaCi = z.Riservati[3] = z.FaldaDestra = 7.0;
        z.ForzaSismica = z.ForzaAcqua = PuntoR(1, 2);
    };
    auto uguali = [](const cStriscia& a, const cStriscia& b) {
        return std::memcmp(static_cast<const CampiStriscia*>(&a), static_cast<const CampiStriscia*>(&b),
                           sizeof(CampiStriscia)) == 0;
    };
    usa(s);
    const PuntoR* blocco = s.Vertici();
    s.Riusa();
    EXPECT_EQ(0, s.NumeroVertici());
    EXPECT_EQ(blocco, s.Vertici());
    const cStriscia nuova{};
    EXPECT_TRUE(uguali(s, nuova));

    ProgettoEsempio progetto;
    auto pesa = [](cStriscia& z) {
        z.CostruisciDaLati(25, 20, 9, 30, 9.25, 20);
        z.CalcolaBase();
        z.CalcolaPeso();
        z.LiberaSpigoli();
    };
    cStriscia pesata{};
    pesa(pesata);
    usa(s);
    s.RiusaDaPesare();
    pesa(s);
    EXPECT_EQ(blocco, s.Vertici());
    EXPECT_TRUE(uguali(s, pesata));
}

TEST(Striscia, DividiPerStrati) {
    ProgettoEsempio progetto;
    const cStriscia s = CreaStrisciaEsempio(progetto.SuperficieStrati, 25, 30);
    // The boundary runs at 12.5 on the left side and 13 on the right side.
    cPoligono* parti = s.DividiPerStrati();
    EXPECT_NEAR(5 * (3.5 + 3.75) / 2, parti[0].Area(), 1e-9);
    EXPECT_NEAR(5 * (7.5 + 7.0) / 2, parti[1].Area(), 1e-9);
    EXPECT_TRUE(parti[2].Vuoto());
    delete[] parti;

    double base = -1;
    cPoligono sotto = cStriscia::ParteInStrato(s, Pendio.Strati[0].Poligono, &base);
    EXPECT_EQ(4, sotto.NumeroVertici());
    EXPECT_NEAR(s.LunghezzaBase, base, 1e-9);
    cStriscia::ParteInStrato(s, Pendio.Strati[1].Poligono, &base);
    EXPECT_EQ(0.0, base);

    // A slice wholly in the upper stratum: one part, then the end.
    const cStriscia alta = CreaStrisciaEsempio(progetto.SuperficieTirante, 75, 80);
    EXPECT_FALSE(alta.StratoNelRiquadro(Pendio.Strati[0]));  // wholly under the base
    EXPECT_TRUE(alta.StratoNelRiquadro(Pendio.Strati[1]));
    parti = alta.DividiPerStrati();
    EXPECT_NEAR(alta.cPoligono::Area(), parti[0].Area(), 1e-9);
    EXPECT_TRUE(parti[1].Vuoto());
    delete[] parti;

    // A stratum wholly above the top gives an empty part.
    const cPoligono sopra(25, 30, 30, 35);
    EXPECT_TRUE(cStriscia::ParteInStrato(s, sopra, &base).Vuoto());
    EXPECT_EQ(0.0, base);
    EXPECT_TRUE(cStriscia::ParteInStrato(cStriscia(), Pendio.Strati[0].Poligono, &base).Vuoto());
}

TEST(Striscia, StratoCheToccaSoloLaBase) {
    ProgettoEsempio progetto;
    // The base runs along the strata boundary from (10, 11) to (20, 12).
    const cStriscia s = StrisciaDa({{10, 20}, {10, 11}, {20, 12}, {20, 20}});
    double base = -1;
    const cPoligono parte = cStriscia::ParteInStrato(s, Pendio.Strati[0].Poligono, &base);
    EXPECT_LT(parte.NumeroVertici(), 3);
    EXPECT_NEAR(std::sqrt(101.0), base, 1e-9);
    const cPoligono sopra = cStriscia::ParteInStrato(s, Pendio.Strati[1].Poligono, &base);
    EXPECT_NEAR(s.cPoligono::Area(), sopra.Area(), 1e-9);
}

TEST(Striscia, Disegno) {
    ProgettoEsempio progetto;
    cStriscia s = CreaStrisciaEsempio(progetto.SuperficieStrati, 25, 30);
    CanvasRegistro canvas;
    Ze_Dxf dxf(&canvas);

    s.Disegna(&dxf, nullptr, 10);
    ASSERT_EQ(1, canvas.Conta("Polygon"));
    EXPECT_EQ(4u, canvas.Di("Polygon")[0].Punti.size());

    // On a canvas alone: the outline with a hollow brush.
    canvas.Svuota();
    s.Disegna(nullptr, &canvas, 10);
    auto contorno = canvas.Di("Polygon");
    ASSERT_EQ(1u, contorno.size());
    EXPECT_EQ(bsClear, contorno[0].Pennello.Style);
    EXPECT_EQ(250, contorno[0].Punti[0].x);
    EXPECT_EQ(200, contorno[0].Punti[0].y);
    EXPECT_EQ(bsSolid, canvas.Brush->Style);

    // The parts in the strata with the soils' colours, and the water chord.
    canvas.Svuota();
    s.FaldaSinistra = 16;
    s.FaldaDestra = 16.4;
    PresenzaFalda = 1;
    s.DisegnaStrati(dxf, 10, 1);
    PresenzaFalda = 0;
    auto parti = canvas.Di("Polygon");
    ASSERT_EQ(2u, parti.size());
    EXPECT_EQ(Terreni[0].Colore, parti[0].Pennello.Color);
    EXPECT_EQ(Terreni[1].Colore, parti[1].Pennello.Color);
    EXPECT_EQ(clBlack, parti[0].Penna.Color);
    auto falda = canvas.Di("LineTo");
    ASSERT_EQ(1u, falda.size());
    EXPECT_EQ(clBlue, falda[0].Penna.Color);
    EXPECT_EQ(250, falda[0].Punti[0].x);
    EXPECT_EQ(160, falda[0].Punti[0].y);
    EXPECT_EQ(164, falda[0].Punti[1].y);
    EXPECT_EQ(clBlack, dxf.Pen->Color);

    canvas.Svuota();
    s.DisegnaStrati(dxf, 10, 0);
    EXPECT_EQ(bsClear, canvas.Di("Polygon")[0].Pennello.Style);
    EXPECT_EQ(0, canvas.Conta("LineTo"));
}

TEST(Striscia, EsportaSottopoligoni) {
    ProgettoEsempio progetto;
    const cStriscia s = CreaStrisciaEsempio(progetto.SuperficieStrati, 25, 30);
    std::FILE* f = std::tmpfile();
    s.EsportaSottopoligoni(f);
    std::rewind(f);

    // Two parts: the lower reaches the base and not the top, the upper the
    // top and not the base.
    for (int parte = 0; parte < 2; ++parte) {
        int n = 0;
        ASSERT_EQ(1, std::fscanf(f, "%d", &n));
        ASSERT_EQ(4, n);
        std::vector<PuntoR> v(n);
        for (PuntoR& p : v) ASSERT_EQ(2, std::fscanf(f, "%lf %lf", &p.x, &p.y));
        int terreno = -2, base = -2, sommita = -2;
        ASSERT_EQ(3, std::fscanf(f, "%d %d %d", &terreno, &base, &sommita));
        EXPECT_EQ(parte, terreno);
        if (parte == 0) {
            ASSERT_GE(base, 0);
            EXPECT_EQ(-1, sommita);
            AttendiPunto(v[base], 25, 9);
            AttendiPunto(v[(base + 1) % n], 30, 9.25);
        } else {
            EXPECT_EQ(-1, base);
            ASSERT_GE(sommita, 0);
            AttendiPunto(v[sommita], 30, 20);
            AttendiPunto(v[(sommita + 1) % n], 25, 20);
        }
    }
    int resto = 0;
    EXPECT_EQ(EOF, std::fscanf(f, "%d", &resto));
    std::fclose(f);
}
