// The strength of a slice's base and sides: soils in effective and total
// stresses, bases shared between strata, bases running along a boundary
// between two materials, rocks evaluated at the stress of the weighed
// slice, and the side strengths of the Sarma method.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "AiutiTest.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "U_cerchiorott.h"
#include "U_hoekbarton.h"
#include "U_pendio.h"
#include "U_striscia.h"

namespace {

constexpr double RAD = std::numbers::pi / 180;

void AttendiRelativo(double atteso, double valore, const char* cosa) {
    EXPECT_NEAR(atteso, valore, 1e-6 * std::fabs(atteso) + 1e-9) << cosa;
}

struct StatoGlobale {
    RecordOpzioniAnalisi analisi = OpzioniAnalisi;
    int acqua = PresenzaFalda;
    int errori = ErroriAnalisi;
    ~StatoGlobale() {
        OpzioniAnalisi = analisi;
        PresenzaFalda = acqua;
        ErroriAnalisi = errori;
    }
};

// Two strata side by side under flat ground at 20: soil 0 left of x = 50,
// soil 1 right of it.
void ModelloAffiancato() {
    Modello({{0, 20}, {50, 20}, {100, 20}}, {{{{0, 0}, {50, 0}, {50, 20}, {0, 20}}, 0},
                                             {{{50, 0}, {100, 0}, {100, 20}, {50, 20}}, 1}});
}

void FaiRoccia(RecordTerreno& t) {
    t.TipoMateriale = MATERIALE_ROCCIA;
    t.PesoVolume = 2600;
    t.GSI = 60;
    t.mi = 12;
    t.D = 0;
    t.SigmaCi = 400;
    t.JRC = 8;
    t.JCS = 800;
    t.AngoloResiduo = 28;
    ParametriHoekBrown(t);
}

}  // namespace

TEST(StrisciaResistenza, BaseInDueTerreni) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    ModelloAffiancato();
    Terreni[1].Coesione = 0.3;
    // Slice 48..52 from 10 to 20: half of the base in each soil (0.1 and
    // 0.3; 32 and 26 degrees).
    cStriscia s = CreaStrisciaEsempio(Polilinea({{0, 10}, {100, 10}}), 48, 52);
    s.CalcolaPeso();
    AttendiRelativo(2000, s.Coesione, "coesione");
    AttendiRelativo(29 * RAD, s.Attrito, "attrito");
    AttendiRelativo(40 * 1900 / 2 + 40 * 1800 / 2, s.Peso, "peso");
    // Not Sarma: no side strengths.
    EXPECT_EQ(0.0, s.CoesioneSinistra);
    EXPECT_EQ(0.0, s.AttritoDestro);

    // Sarma: each side lies wholly in one soil.
    OpzioniAnalisi.MetodoCorrente = 7;
    s.CalcolaPeso();
    AttendiRelativo(1000, s.CoesioneSinistra, "sinistra");
    AttendiRelativo(32 * RAD, s.AttritoSinistro, "attrito sinistro");
    AttendiRelativo(3000, s.CoesioneDestra, "destra");
    AttendiRelativo(26 * RAD, s.AttritoDestro, "attrito destro");
}

TEST(StrisciaResistenza, LatiSarmaTraStrati) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    OpzioniAnalisi.MetodoCorrente = 7;
    // Slice 25..30: the left side (20 down to 9) runs 7.5 m in soil 1 and
    // 3.5 m in soil 0; the right side (20 down to 9.25) 7 m and 3.75 m. The
    // sides take the effective parameters whatever the analysis.
    OpzioniAnalisi.TipoAnalisiTerreni = 1;
    cStriscia s = CreaStrisciaEsempio(progetto.SuperficieStrati, 25, 30);
    s.CalcolaPeso();
    AttendiRelativo((7.5 * 0.2 + 3.5 * 0.1) / 11 * 10000, s.CoesioneSinistra, "coesione sinistra");
    AttendiRelativo((7.5 * 26 + 3.5 * 32) / 11 * RAD, s.AttritoSinistro, "attrito sinistro");
    AttendiRelativo((7 * 0.2 + 3.75 * 0.1) / 10.75 * 10000, s.CoesioneDestra, "coesione destra");
    AttendiRelativo((7 * 26 + 3.75 * 32) / 10.75 * RAD, s.AttritoDestro, "attrito destro");
    // The base, wholly in soil 0, takes its total parameters.
    AttendiRelativo(0.2 * 10000, s.Coesione, "base");
}

TEST(StrisciaResistenza, BaseLungoIlConfine) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    // A failure line along the boundary between the strata: the slice
    // 20..25 lies in soil 1 (above) and only touches soil 0 (below).
    const cPolilinea confine = Polilinea({{0, 10}, {50, 15}, {100, 25}});
    const double peso = 5 * (8 + 7.5) / 2 * 1800;

    // Total stresses: the smaller total cohesion (soil 0, 0.2 against 0.4)
    // with its total angle.
    OpzioniAnalisi.TipoAnalisiTerreni = 1;
    cStriscia s = CreaStrisciaEsempio(confine, 20, 25);
    s.CalcolaPeso();
    AttendiRelativo(peso, s.Peso, "peso");
    AttendiRelativo(0.2 * 10000, s.Coesione, "totale");
    EXPECT_EQ(0.0, s.Attrito);

    // Effective stresses: the weaker shear strength at the base's normal
    // stress. Soil 1 (26 degrees, 0.2) against soil 0 made weaker (20
    // degrees, no cohesion).
    OpzioniAnalisi.TipoAnalisiTerreni = 0;
    Terreni[0].AngoloAttrito = 20;
    Terreni[0].Coesione = 0;
    s.CalcolaPeso();
    AttendiRelativo(0.0, s.Coesione, "efficace");
    AttendiRelativo(20 * RAD, s.Attrito, "attrito efficace");
    // With soil 0 the stronger one, soil 1 above the base keeps it.
    Terreni[0].AngoloAttrito = 40;
    s.CalcolaPeso();
    AttendiRelativo(0.2 * 10000, s.Coesione, "sopra");
    AttendiRelativo(26 * RAD, s.Attrito, "attrito sopra");

    // A rock below the base: the base takes the rock's strength at the
    // slice's vertical stress.
    FaiRoccia(Terreni[0]);
    OpzioniAnalisi.CriterioRocce = CRITERIO_BARTON;
    s.CalcolaPeso();
    EXPECT_EQ(1, s.BaseInRoccia);
    cHoekBarton roccia;
    cStriscia copia = s;
    roccia.Calcola(CRITERIO_BARTON, s.Peso / 5, (s.AltezzaSinistra() + s.AltezzaDestra()) / 2, &copia);
    AttendiRelativo(roccia.Coesione * 10000, s.Coesione, "roccia");
    AttendiRelativo(roccia.Attrito * RAD, s.Attrito, "attrito roccia");
}

TEST(StrisciaResistenza, RocciaAllaTensioneDellaStriscia) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    FaiRoccia(Terreni[0]);
    // Slice 25..30: the base lies in the rock (area 18.125 under the
    // boundary), soil 1 above (36.25). The rock is evaluated at the vertical
    // stress of the whole weighed slice, not before the slice is weighed.
    const double peso = 18.125 * 2600 + 36.25 * 1800;
    for (int criterio : {CRITERIO_HOEK_BROWN_LINEARE, CRITERIO_HOEK_BROWN, CRITERIO_BARTON}) {
        OpzioniAnalisi.CriterioRocce = criterio;
        cStriscia s = CreaStrisciaEsempio(progetto.SuperficieStrati, 25, 30);
        s.CalcolaPeso();
        AttendiRelativo(peso, s.Peso, "peso");
        EXPECT_EQ(1, s.BaseInRoccia);

        cStriscia copia = s;
        cHoekBarton atteso;
        atteso.Calcola(criterio, peso / 5, (11 + 10.75) / 2, &copia);
        AttendiRelativo(atteso.Coesione * 10000, s.Coesione, "coesione");
        AttendiRelativo(atteso.Attrito * RAD, s.Attrito, "attrito");
        // The rock data of the base are those of the rock.
        EXPECT_EQ(Terreni[0].mb, s.Roccia.mb);
        EXPECT_EQ(Terreni[0].SigmaCi, s.Roccia.SigmaCi);
        if (criterio != CRITERIO_BARTON) {
            EXPECT_GT(s.Roccia.SigmaCm, 0.0);
        }
        if (criterio == CRITERIO_HOEK_BROWN_LINEARE) continue;
        // At no stress the pair would be another one.
        cHoekBarton scarico;
        scarico.Calcola(criterio, 0, (11 + 10.75) / 2, &copia);
        EXPECT_GT(std::fabs(scarico.Coesione - atteso.Coesione), 1e-3 * atteso.Coesione);
    }
}

TEST(StrisciaResistenza, UnoStratoTensioniTotali) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    Modello({{0, 20}, {100, 20}}, {{{{0, 0}, {100, 0}, {100, 20}, {0, 20}}, 1}});

    OpzioniAnalisi.TipoAnalisiTerreni = 1;
    Terreni[1].AngoloAttritoTotale = 5;
    cStriscia s = CreaStrisciaEsempio(Polilinea({{0, 10}, {100, 10}}), 40, 45);
    s.CalcolaPeso();
    AttendiRelativo(0.4 * 10000, s.Coesione, "coesione");
    AttendiRelativo(5 * RAD, s.Attrito, "attrito");
    EXPECT_EQ(s.Coesione, s.CoesioneSinistra);
    EXPECT_EQ(s.Coesione, s.CoesioneDestra);
    EXPECT_EQ(s.Attrito, s.AttritoSinistro);
    EXPECT_EQ(s.Attrito, s.AttritoDestro);
    EXPECT_EQ(0, s.BaseInRoccia);
}
