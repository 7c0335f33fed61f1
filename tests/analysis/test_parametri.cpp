// Soil parameters for the analysis: design values by case and design code,
// the strength reduction of the safety-factor diagram, the use of a soil by
// the strata and the reassignment of the soils to rebuilt strata.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "AiutiTest.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "U_parametri.h"
#include "U_pendio.h"

namespace {

constexpr double RAD = std::numbers::pi / 180;

double Ridotto(double phi, double k) { return std::atan(std::tan(phi * RAD) / k) / RAD; }

struct StatoGlobale {
    int normativa = ContatoriLavoro.Normativa;
    int sismica = AnalisiSismica;
    int tipo = TipoDiagrammaFS;
    RecordCoefficientiParziali statici = CoefficientiParzialiStatici;
    RecordCoefficientiParziali sismici = CoefficientiParzialiSismici;
    ~StatoGlobale() {
        ContatoriLavoro.Normativa = normativa;
        AnalisiSismica = sismica;
        TipoDiagrammaFS = tipo;
        CoefficientiParzialiStatici = statici;
        CoefficientiParzialiSismici = sismici;
    }
};

}  // namespace

TEST(Parametri, ValoriDiProgetto) {
    ProgettoEsempio progetto;  // soil 1: 1800 / 1950, 26 degrees, c 0.2, cu 0.4
    StatoGlobale stato;
    Terreni[1].AngoloAttritoTotale = 10;
    Terreni[1].GSI = 42;
    InizializzaCoefficientiParziali(CoefficientiParzialiStatici);  // 1.0, 1.25, 1.25, 1.4
    CoefficientiParzialiSismici[CP_GAMMA_G_SFAVOREVOLE] = 1.1;
    CoefficientiParzialiSismici[CP_GAMMA_TAN_PHI] = 1.5;
    CoefficientiParzialiSismici[CP_GAMMA_COESIONE] = 2;
    CoefficientiParzialiSismici[CP_GAMMA_CU] = 4;

    struct Caso {
        int normativa, caso;
        const int* sisma;
        int analisiSismica;
        double g, phi, c, cu;  // factors: unit weight, tan phi, c, cu
    } ;
    const int zero = 0, uno = 1;
    const Caso casi[] = {
        {0, 1, &uno, 1, 1, 1, 1, 1},          // older design code: characteristic
        {2, 0, &uno, 1, 1, 1, 1, 1},          // natural slope: characteristic
        {2, 1, &zero, 1, 1, 1.25, 1.25, 1.4}, // static set (the pointer wins)
        {1, 1, &uno, 0, 1.1, 1.5, 2, 4},      // seismic set
        {2, 1, nullptr, 1, 1.1, 1.5, 2, 4},   // no pointer: the project's flag
        {2, 1, nullptr, 0, 1, 1.25, 1.25, 1.4},
    };
    for (const Caso& c : casi) {
        ContatoriLavoro.Normativa = c.normativa;
        AnalisiSismica = c.analisiSismica;
        const RecordTerreno t = ParametriTerreno(1, c.caso, c.sisma);
        EXPECT_DOUBLE_EQ(1800 * c.g, t.PesoVolume);
        EXPECT_DOUBLE_EQ(1950 * c.g, t.PesoVolumeSaturo);
        EXPECT_NEAR(Ridotto(26, c.phi), t.AngoloAttrito, 1e-12);
        EXPECT_NEAR(Ridotto(10, c.phi), t.AngoloAttritoTotale, 1e-12);
        EXPECT_DOUBLE_EQ(0.2 / c.c, t.Coesione);
        EXPECT_DOUBLE_EQ(0.4 / c.cu, t.CoesioneTotale);
        // Everything else is the record's.
        EXPECT_EQ(42.0, t.GSI);
        EXPECT_STREQ("Terreno  2", t.Nome);
    }

    // A friction angle of 0 stays 0.
    Terreni[1].AngoloAttritoTotale = 0;
    ContatoriLavoro.Normativa = 2;
    EXPECT_EQ(0.0, ParametriTerreno(1, 1, &zero).AngoloAttritoTotale);

    // An unknown case: the message, and the characteristic values.
    {
        RegistroMessaggi registro;
        const RecordTerreno t = ParametriTerreno(1, 2, &zero);
        EXPECT_TRUE(registro.Contiene("errore tipo terreno"));
        EXPECT_EQ(Terreni[1], t);
    }
    // A soil outside the table: the default record, nothing read past it.
    EXPECT_EQ(RecordTerreno(), ParametriTerreno(2, 1, &zero));
    EXPECT_EQ(RecordTerreno(), ParametriTerreno(-1, 0, &zero));
}

TEST(Parametri, RiduzioneDelDiagramma) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    const RecordTerreno originali[2] = {Terreni[0], Terreni[1]};
    struct Caso {
        int tipo;
        bool coesione, attrito;
    } casi[] = {{3, true, true}, {5, true, false}, {6, false, true}, {1, false, false}};
    for (const Caso& c : casi) {
        TipoDiagrammaFS = c.tipo;
        RecordTerreno ridotti[2] = {originali[0], originali[1]};
        RiduciParametriTerreni(ridotti, originali, 1.5);
        for (int i = 0; i < 2; ++i) {
            EXPECT_DOUBLE_EQ(c.coesione ? originali[i].Coesione / 1.5 : originali[i].Coesione, ridotti[i].Coesione);
            EXPECT_DOUBLE_EQ(c.coesione ? originali[i].CoesioneTotale / 1.5 : originali[i].CoesioneTotale,
                             ridotti[i].CoesioneTotale);
            EXPECT_NEAR(c.attrito ? Ridotto(originali[i].AngoloAttrito, 1.5) : originali[i].AngoloAttrito,
                        ridotti[i].AngoloAttrito, 1e-12);
            EXPECT_EQ(originali[i].PesoVolume, ridotti[i].PesoVolume);
        }
    }
    // In place, as the diagram applies it; a factor of 0 changes nothing.
    TipoDiagrammaFS = 5;
    RiduciParametriTerreni(Terreni, Terreni, 2);
    EXPECT_DOUBLE_EQ(0.05, Terreni[0].Coesione);
    RiduciParametriTerreni(Terreni, Terreni, 0);
    EXPECT_DOUBLE_EQ(0.05, Terreni[0].Coesione);
}

TEST(Parametri, TerrenoUsato) {
    ProgettoEsempio progetto;
    EXPECT_TRUE(TerrenoUsato(0));
    EXPECT_TRUE(TerrenoUsato(1));
    EXPECT_FALSE(TerrenoUsato(2));
    EXPECT_FALSE(TerrenoUsato(-1));
    Pendio.Strati[0].AssegnaTerreno(&Terreni[1], 1);
    EXPECT_FALSE(TerrenoUsato(0));
    AssegnaPendio(Pendio, cPendio(PuntoR(0, 0), PuntoR(100, 50)));
    EXPECT_FALSE(TerrenoUsato(1));
}

TEST(Parametri, AssegnaTerreniStrati) {
    ProgettoEsempio progetto;
    const cPolilinea linee[2] = {Polilinea({{0, 20}, {30, 20}, {60, 40}, {70, 40}, {70, 42}, {100, 42}}),
                                 Polilinea({{0, 10}, {50, 15}, {100, 25}})};
    auto ricostruisci = [&]() { AssegnaPendio(Pendio, cPendio(PuntoR(0, 0), PuntoR(100, 50))); };

    // By position: stratum j takes entry j.
    ricostruisci();
    const int tabella[2] = {1, 0};
    AssegnaTerreniStrati(2, linee, tabella);
    ASSERT_EQ(2, Pendio.NumeroStrati);
    EXPECT_EQ(1, Pendio.Strati[0].IndiceTerreno);
    EXPECT_EQ(&Terreni[1], Pendio.Strati[0].Terreno);
    EXPECT_EQ(0, Pendio.Strati[1].IndiceTerreno);

    // By probes: both strata are nearest the probe at (50, 15); the first
    // stratum takes it, the second the other one.
    ricostruisci();
    LPointR sonde;
    sonde.Aggiungi(PuntoR(50, 60));
    sonde.Aggiungi(PuntoR(50, 15));
    const int perSonda[2] = {0, 1};
    AssegnaTerreniStrati(2, linee, perSonda, &sonde);
    ASSERT_EQ(2, Pendio.NumeroStrati);
    EXPECT_EQ(1, Pendio.Strati[0].IndiceTerreno);
    EXPECT_EQ(0, Pendio.Strati[1].IndiceTerreno);
    EXPECT_EQ(PuntoR(100000, 100000), sonde.points[0]);
    EXPECT_EQ(PuntoR(100000, 100000), sonde.points[1]);

    // An empty probe list: stratum j takes soil j.
    ricostruisci();
    LPointR vuota;
    AssegnaTerreniStrati(2, linee, tabella, &vuota);
    EXPECT_EQ(0, Pendio.Strati[0].IndiceTerreno);
    EXPECT_EQ(1, Pendio.Strati[1].IndiceTerreno);
}
