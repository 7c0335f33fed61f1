#include <gtest/gtest.h>

#include <cmath>

#include "Ze_msg.h"

namespace {

// Restores the unit choices after each test.
class Unita : public ::testing::Test {
protected:
    void SetUp() override { UnitaPredefinite(ImpostazioniUnita); }
    void TearDown() override { UnitaPredefinite(ImpostazioniUnita); }
};

}  // namespace

TEST_F(Unita, DefaultsAndNames) {
    RecordUnita r;
    r.Lunghezza1 = 5;
    r.Angolo = 2;
    UnitaPredefinite(&r);
    const RecordUnita attesi{0, 1, 2, 0, 1, 0, 1, 0};
    EXPECT_EQ(r, attesi);
    EXPECT_STREQ(NomiUnita[0], "°");
    EXPECT_STREQ(NomiUnita[8], "inch");
    EXPECT_STREQ(NomiUnita[15], "Kips");
    EXPECT_STREQ(NomiUnita[25], "lb/ftq");
}

TEST_F(Unita, ConversionFactorsOfEveryKind) {
    // Choices: length 1 ft, length 2 mm, force 1 kN, pressure 1 kPa, angle radians.
    ImpostazioniUnita = RecordUnita{4, 2, 3, 2, 5, 6, 7, 1};
    const double ft = 0.3048, mm = 0.1, kN = 101.97, kPa = 0.010197, rad = 0.017453292519943295;
    // The kinds per unit width of slope are per metre inside and per foot
    // shown: one more foot in their factor.
    struct Caso {
        TipoUnita k;
        double fattore;
    } casi[] = {
        {LUNG1, ft},        {LUNG2, mm},           {LUNG3, 914.4},          {FORZA1, kN / ft},
        {FORZA2, 0.00045359243 / ft}, {PRESS1, kPa}, {PRESS2, 101970.0},
        {ANGOLI, 1.0},      {UDIM, 1.0},           {QLINEARE, kN / ft / ft}, {QAREA, kN / ft / ft},
        {MOMENTO, ft * kN}, {PESO, kN / ft / ft / ft}, {AREA, mm * mm},     {VOLUME, ft * ft},
        {INERZIA, mm * mm * mm * mm}, {WRES, mm * mm * mm}, {RIG_ASS, kN / mm}, {RIG_ROT, ft * kN * rad},
        {WINKLER, kPa / mm}, {AREA1, ft * ft},     {FORZA_ELEMENTO, kN},    {FORZA_LUNGHEZZA, kN / ft},
        {MOMENTO_LARGHEZZA, kN}, {static_cast<TipoUnita>(99), 1.0},
    };
    for (const auto& c : casi) EXPECT_DOUBLE_EQ(FattoreConversione(c.k), c.fattore) << "kind " << c.k;
}

TEST_F(Unita, CorrectedDecimals) {
    int d = -1;
    // Defaults: metres stay metres, internal centimetres shown in centimetres.
    EXPECT_EQ(FattoreConversione(LUNG1, 2, &d), 1.0);
    EXPECT_EQ(d, 2);
    EXPECT_EQ(TestoValoreUnita(1.5, LUNG1, 2), "1.50");
    EXPECT_EQ(TestoValoreUnita(1.5, LUNG2, 2), "1.50");

    ImpostazioniUnita.Lunghezza1 = 1;  // cm
    EXPECT_DOUBLE_EQ(FattoreConversione(LUNG1, 3, &d), 0.01);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(TestoValoreUnita(1.234, LUNG1, 3), "123.4");

    ImpostazioniUnita.Lunghezza1 = 2;  // mm: 2 decimals - 3 never go below 0
    const int due = 2;
    FattoreConversione(LUNG1, &due, &d);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(TestoValoreUnita(1.2345, LUNG1, 2), "1235");

    ImpostazioniUnita.Lunghezza1 = 0;  // m
    ImpostazioniUnita.Forza1 = 2;  // kN
    EXPECT_EQ(TestoValoreUnita(1000, FORZA1, 0), "9.81");
    ImpostazioniUnita.Forza1 = 5;  // lb: factor below 1 but log10 rounds to 0
    FattoreConversione(FORZA1, 2, &d);
    EXPECT_EQ(d, 2);
    // 1000 kg per metre of width is 672 lb per foot of width, and an
    // anchor's 1000 kg are 2205 lb.
    ImpostazioniUnita.Lunghezza1 = 4;  // ft
    EXPECT_EQ(TestoValoreUnita(1000, FORZA1, 0), "672");
    EXPECT_EQ(TestoValoreUnita(1000, FORZA_ELEMENTO, 0), "2205");
    EXPECT_EQ(TestoLarghezzaUnitaria(0), "per ft di larghezza");
    EXPECT_EQ(TestoLarghezzaUnitaria(1), "per ft of width");
}

TEST_F(Unita, Angles) {
    ImpostazioniUnita.Angolo = 2;  // slope percent
    EXPECT_EQ(TestoValoreUnita(45.0, ANGOLI, 2), "100.00");
    double v = 100.0;
    ConvertiAngolo(&v, ANGOLO_A_INTERNO);
    EXPECT_NEAR(v, 45.0, 1e-12);

    ImpostazioniUnita.Angolo = 1;  // radians
    v = 180.0;
    ConvertiAngolo(&v, ANGOLO_A_VISUALIZZATO);
    EXPECT_NEAR(v, M_PI, 1e-15);
    ConvertiAngolo(&v, ANGOLO_A_INTERNO);
    EXPECT_NEAR(v, 180.0, 1e-12);
    // Angles keep the decimals they are asked for, whatever the factor.
    EXPECT_EQ(TestoValoreUnita(90.0, ANGOLI, 4), "1.5708");
    ConvertiAngolo(nullptr, 1);
}

TEST_F(Unita, Labels) {
    struct Caso {
        TipoUnita k;
        const char* etichetta;
    } predefinite[] = {
        {LUNG1, "[m]"},       {LUNG2, "[cm]"},       {LUNG3, "[mm]"},         {FORZA1, "[kg]"},
        {FORZA2, "[T]"},      {PRESS1, "[kg/cmq]"},  {PRESS2, "[kg/mq]"},     {ANGOLI, "[°]"},
        {QLINEARE, "[kg/m]"}, {QAREA, "[kg/mq]"},    {MOMENTO, "[kgm]"},      {PESO, "[kg/mc]"},
        {AREA, "[cmq]"},      {VOLUME, "[mc]"},      {INERZIA, "[cm^4]"},     {WRES, "[cm^3]"},
        {RIG_ASS, "[kg/cm]"}, {RIG_ROT, "[kgm/°]"},  {WINKLER, "[kg/cmq/cm]"}, {AREA1, "[mq]"},
        {FORZA_ELEMENTO, "[kg]"}, {FORZA_LUNGHEZZA, "[kg/m]"}, {MOMENTO_LARGHEZZA, "[kgm]"},
        {UDIM, ""},           {static_cast<TipoUnita>(-1), ""},
    };
    for (const auto& c : predefinite) EXPECT_EQ(EtichettaUnita(c.k), c.etichetta) << "kind " << c.k;
    EXPECT_EQ(NomeUnita(LUNG1), "m");
    EXPECT_EQ(NomeUnita(UDIM), "");

    ImpostazioniUnita = RecordUnita{3, 5, 4, 6, 2, 9, 8, 1};
    EXPECT_EQ(EtichettaUnita(RIG_ROT), "[KipsYrd/rad]");
    // The squares of the imperial lengths as superscripts in Italian too,
    // as the report writes them.
    EXPECT_EQ(EtichettaUnita(WINKLER), "[lb/ft\u00b2/inch]");
    EXPECT_EQ(EtichettaUnita(LUNG3), "[ft]");
    EXPECT_EQ(EtichettaUnita(PRESS2), "[lb/inch\u00b2]");
    EXPECT_EQ(NomeUnita(VOLUME), "Yrd\u00b3");
    EXPECT_EQ(EtichettaUnita(FORZA2), "[kN]");
}

TEST_F(Unita, DamagedChoicesFallBackToTheDefaults) {
    // Values read from a damaged file must not index past the tables.
    ImpostazioniUnita = RecordUnita{-1, 77, 6, 7, -3, 10, 1000, 3};
    EXPECT_EQ(FattoreConversione(LUNG1), 1.0);
    EXPECT_EQ(FattoreConversione(LUNG2), 1.0);
    EXPECT_EQ(FattoreConversione(LUNG3), 1.0);
    EXPECT_EQ(FattoreConversione(FORZA1), 1.0);
    EXPECT_EQ(FattoreConversione(FORZA2), 1.0);
    EXPECT_EQ(FattoreConversione(PRESS1), 1.0);
    EXPECT_EQ(FattoreConversione(PRESS2), 1.0);
    EXPECT_EQ(EtichettaUnita(RIG_ROT), "[kgm/°]");
    EXPECT_EQ(TestoValoreUnita(30.0, ANGOLI, 1), "30.0");
}

TEST(TestoFisso, FixedNotationInTheCLocale) {
    struct Caso {
        double v;
        int decimali;
        const char* testo;
    } casi[] = {
        {1.005, 2, "1.00"},            // the stored value lies below the half
        {2.5, 0, "3"},                 // halves away from zero
        {0.125, 2, "0.13"},
        {0.006, 2, "0.01"},
        {0.004, 2, "0.00"},
        {9.996, 2, "10.00"},
        {-2.5, 0, "-3"},
        {-0.001, 2, "0.00"},           // no sign on a value shown as zero
        {0.0, 3, "0.000"},
        {1234567.891, 1, "1234567.9"},
        {0.1, 18, "0.100000000000000000"},  // 15 significant digits, then zeros
        {123456789.123456789, 10, "123456789.1234570000"},
        {1e20, 2, "1E+20"},
        {-1.5e16, 0, "-1.5E+16"},
        {1.0, -4, "1"},
    };
    for (const auto& c : casi) EXPECT_EQ(TestoFisso(c.v, 15, c.decimali), c.testo) << c.v;
    EXPECT_EQ(TestoFisso(std::nan(""), 15, 2), "NAN");
    EXPECT_EQ(TestoFisso(-INFINITY, 15, 2), "-INF");
}
