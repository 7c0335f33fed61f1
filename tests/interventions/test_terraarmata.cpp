// Reinforced earth: default trapezoid, fitting to the soil body, drawing,
// comparison and records.
#include <gtest/gtest.h>

#include <cstdio>

#include "Pl_canvasregistro.h"
#include "U_polilinea.h"
#include "U_terraarmata.h"
#include "Ze_help.h"
#include "Ze_stream.h"

namespace {

constexpr double EPS = 1e-9;

void AttesoPunto(PuntoR p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-6);
    EXPECT_NEAR(p.y, y, 1e-6);
}

// A soil body whose profile rises from (0, 0) to (5, 10) and is flat
// elsewhere, 10 m deep.
cPoligono Corpo() {
    const PuntoR p[] = {{-20, -10}, {20, -10}, {20, 10}, {5, 10}, {0, 0}, {-20, 0}};
    return cPoligono(p, 6);
}

}  // namespace

TEST(TerraArmata, DefaultTrapezoid) {
    cTerraArmata t(PuntoR(0, 10));
    EXPECT_EQ(t.Tipo, TIPO_TERRA_ARMATA);
    ASSERT_EQ(t.Sagoma.nVertici, 4);
    AttesoPunto(t.Sagoma.vertici[0], 0, 10);
    AttesoPunto(t.Sagoma.vertici[1], 0, 7);
    AttesoPunto(t.Sagoma.vertici[2], 4, 7);
    AttesoPunto(t.Sagoma.vertici[3], 4, 10);
    EXPECT_EQ(t.Altezza(), 0.0);
    t.AltezzaBlocco = 8;
    EXPECT_EQ(t.Altezza(), 0.0);
    // Setting the position rebuilds the default trapezoid.
    t.AssegnaPosizione(PuntoR(1, 1));
    AttesoPunto(t.Sagoma.vertici[1], 1, -7);
    // The base offers no resistance of its own.
    EXPECT_EQ(t.Resistenza(0, nullptr, 1), 0.0);
}

TEST(TerraArmata, FittedToTheSoilBody) {
    cTerraArmata t(PuntoR(5, 10));
    ASSERT_EQ(t.VerificaSagoma(Corpo()), 1);
    ASSERT_EQ(t.Sagoma.nVertici, 4);
    // The face from the top of the slope down to 3 m below it.
    AttesoPunto(t.Sagoma.vertici[0], 5, 10);
    AttesoPunto(t.Sagoma.vertici[1], 3.5, 7);
    AttesoPunto(t.Sagoma.vertici[2], 7.5, 7);
    AttesoPunto(t.Sagoma.vertici[3], 9, 10);

    cPolilinea dietro, davanti;
    dietro.Aggiungi(PuntoR(8, 0));
    dietro.Aggiungi(PuntoR(8.5, 20));
    davanti.Aggiungi(PuntoR(-5, 0));
    davanti.Aggiungi(PuntoR(-5, 20));
    EXPECT_EQ(t.IntersecaSuperficie(&dietro), 1);
    EXPECT_EQ(t.IntersecaSuperficie(&davanti), 0);
}

TEST(TerraArmata, FittingFailsAndKeepsTheOutline) {
    cTerraArmata t(PuntoR(5, 30));  // the body lies wholly below the band
    cPoligono prima = t.Sagoma;
    EXPECT_EQ(t.VerificaSagoma(Corpo()), 0);
    EXPECT_EQ(t.VerificaSagoma(cPoligono()), 0);
    ASSERT_EQ(t.Sagoma.nVertici, prima.nVertici);
    for (int i = 0; i < prima.nVertici; ++i) EXPECT_EQ(t.Sagoma.vertici[i], prima.vertici[i]);

    // A body that lies wholly above the position.
    const PuntoR alto[] = {{-20, 50}, {20, 50}, {20, 60}, {-20, 60}};
    EXPECT_EQ(t.VerificaSagoma(cPoligono(alto, 4)), 0);
}

TEST(TerraArmata, DrawingColours) {
    cTerraArmata t(PuntoR(0, 10));
    t.Colore = RGB(1, 2, 3);
    CanvasRegistro cv;
    Ze_Dxf dxf(&cv);
    struct Caso {
        int attivo, evidenzia;
        TColor pennello, penna;
    } casi[] = {
        {1, 0, RGB(1, 2, 3), clBlack},
        {0, 0, 0x808080, 0x808080},
        {1, 1, 0x0000FF, clBlack},
        {1, 10, 0x000080, clBlack},
        {0, 10, 0x000080, 0x808080},
    };
    for (const Caso& c : casi) {
        cv.Svuota();
        t.Attivo = c.attivo;
        t.Disegna(dxf, 10.0, c.evidenzia);
        auto p = cv.Di("Polygon");
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].Pennello.Color, c.pennello) << c.attivo << " " << c.evidenzia;
        EXPECT_EQ(p[0].Pennello.Style, bsHorizontal);
        EXPECT_EQ(p[0].Penna.Color, c.penna);
    }
    EXPECT_EQ(cv.Brush->Style, bsSolid);
}

TEST(TerraArmata, EqualityOverTheElevenValues) {
    cTerraArmata a(PuntoR(0, 10));
    cTerraArmata b(a);
    EXPECT_EQ(a.Uguale(&b), 1);
    double cTerraArmata::*campi[] = {&cTerraArmata::AltezzaBlocco,      &cTerraArmata::InterasseElementi,
                                      &cTerraArmata::ResistenzaTrazione, &cTerraArmata::ResistenzaTaglio,
                                      &cTerraArmata::LarghezzaBase,      &cTerraArmata::LarghezzaSommita,
                                      &cTerraArmata::RapportoAderenza,   &cTerraArmata::ResistenzaUtente,
                                      &cTerraArmata::GradoSicurezza};
    for (auto campo : campi) {
        cTerraArmata c(a);
        c.*campo += 0.5;
        EXPECT_EQ(a.Uguale(&c), 0);
    }
    cTerraArmata d(a);
    d.RiservaTA[3] = 1;
    EXPECT_EQ(a.Uguale(&d), 0);
    d = a;
    EXPECT_EQ(a.Uguale(&d), 1);
}

TEST(TerraArmata, Records) {
    cTerraArmata a(PuntoR(5, 10));
    a.VerificaSagoma(Corpo());
    a.RiservaTA[2] = 4.5;
    a.RapportoAderenza = 0.7;
    BinWriter w;
    ASSERT_EQ(a.Scrivi(w), 1);
    cTerraArmata b;
    BinReader r(w.Buffer().data(), w.Buffer().size());
    ASSERT_EQ(b.Leggi(r, 20240101), 1);
    EXPECT_EQ(r.Rimasti(), 0u);
    EXPECT_EQ(b.Uguale(&a), 1);
    AttesoPunto(b.Sagoma.vertici[1], 3.5, 7);  // the fitted outline, not the default
    BinWriter w2;
    b.Scrivi(w2);
    EXPECT_EQ(w2.Buffer(), w.Buffer());
    // The tail: eleven doubles.
    double ultimo;
    std::memcpy(&ultimo, &w.Buffer()[w.Buffer().size() - 16], 8);
    EXPECT_EQ(ultimo, 4.5);

    std::FILE* f = std::tmpfile();
    std::fputs(
        "4\n0 10\n0 7\n4 7\n4 10\n255 0 0\nTerra&armata\n0 10\n0\n0\n0 0\n0\n0\n0\n2500\n0\n1.3\n1\n0\n0\n"
        "3\n0.5\n1000\n500\n4\n4.5\n0.6\n1\n2\n3\n4\n",
        f);
    std::rewind(f);
    cTerraArmata t;
    ASSERT_EQ(t.LeggiTesto(f), 1);
    std::fclose(f);
    EXPECT_EQ(t.Attivo, 0);
    EXPECT_EQ(t.LarghezzaSommita, 4.5);
    EXPECT_EQ(t.RapportoAderenza, 0.6);
    EXPECT_EQ(t.RiservaTA[3], 4.0);
    EXPECT_NEAR(t.Sagoma.vertici[1].y, 7.0, EPS);
}
