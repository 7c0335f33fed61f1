// The numbers of the range messages: a value and the limits of its field
// written as the field shows them (decimals, decimal sign, display unit),
// never so that a refused value reads as one the range holds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "U_limitimodello.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"

namespace {

struct Caso {
    double minimo, massimo;
    int decimali;
    const char *testoMinimo, *testoMassimo;
    double valore;
    const char* testoValore;
};

TEST(NumeriMessaggio, LimitiEValoriComeLiMostraIlCampo) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Caso casi[] = {
        // Whole limits carry no decimals, whatever the field shows.
        {1, 500, 0, "1", "500", 501, "501"},
        {0, 100, 2, "0", "100", 150, "150"},
        {-10000, 10000, 2, "-10000", "10000", 12000.5, "12000.5"},
        // A refused value never reads as one of the range: as many
        // decimals as it needs past the field's.
        {0, 80, 1, "0", "80", 80.004, "80.004"},
        {0, 100, 2, "0", "100", 100.000001, "100.000001"},
        {0, 100, 2, "0", "100", -0.000001, "-0.000001"},
        {0.01, 1000, 2, "0.01", "1000", 0.004, "0.004"},
        // A limit a few decimals past the field's is written exactly.
        {0, 0.005, 2, "0", "0.005", 0.0051, "0.01"},
        {0, 0.004, 2, "0", "0.004", 0.0041, "0.0041"},
        {-0.125, 2, 2, "-0.125", "2", 2.5, "2.5"},
        // A limit of a unit conversion goes inwards to the field's decimals:
        // 10 and 30000 kg/m³ in kN/m³, shown with two decimals.
        {10 / 101.97, 30000 / 101.97, 2, "0.1", "294.2", 5 / 101.97, "0.05"},
        {10 / 101.97, 30000 / 101.97, 2, "0.1", "294.2", 294.2043, "294.2043"},
        // Inwards, the two ends never cross: more decimals first.
        {1.0 / 3, 2.0 / 3, 0, "0.4", "0.6", 1, "1"},
        // Exactly is to the noise of a conversion, no further: a limit a
        // ten-millionth inside a whole number is not that number (9999999
        // kg/m² in T/cm²), nor a tiny one nought (10 to 30000 kg/m³ in
        // kg/mm³, then in MN/cm³).
        {0, 9999999 / 1e7, 9, "0", "0.9999999", 1, "1"},
        {-9999999 / 1e7, 9999999 / 1e7, 9, "-0.9999999", "0.9999999", -1, "-1"},
        {10 / 1e9, 30000 / 1e9, 9, "0.00000001", "0.00003", 0, "0"},
        {10 / 1.0197e14, 30000 / 1.0197e14, 14, "0.0000000000001", "0.0000000002942", 0, "0"},
        // A range narrower than the digits a message carries, in the
        // power-of-ten form; one that is one value, written once.
        {1e-20, 3e-20, 2, "1E-20", "3E-20", 0, "0"},
        {1.23456e-16, 1.23457e-16, 2, "1.23456E-16", "1.23457E-16", 2e-16, "2E-16"},
        {5, 5, 2, "5", "5", 6, "6"},
        {1e20 / 3, 2e20 / 3, 0, "3.334E+19", "6.666E+19", 0, "0"},
        // Huge and tiny numbers in the power-of-ten form.
        {10, 30000, 0, "10", "30000", 1e300, "1E+300"},
        {10, 30000, 0, "10", "30000", -1e300, "-1E+300"},
        {10, 30000, 0, "10", "30000", 1e-300, "1E-300"},
        {10, 30000, 0, "10", "30000", 1e300 / 101.97, "9.807E+297"},
        {-1e30, 1e30, 2, "-1E+30", "1E+30", 0.5, "0.5"},
        {0, 1, 2, "0", "1", nan, "NaN"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testoValore);
        const NumeriMessaggio n(c.minimo, c.massimo, c.decimali, '.');
        EXPECT_EQ(n.Minimo(), c.testoMinimo);
        EXPECT_EQ(n.Massimo(), c.testoMassimo);
        EXPECT_EQ(n.Valore(c.valore), c.testoValore);
    }
}

TEST(NumeriMessaggio, IlSeparatoreDecimaleDellaLingua) {
    const NumeriMessaggio n(0.5, 80, 1, ',');
    EXPECT_EQ(n.Minimo(), "0,5");
    EXPECT_EQ(n.Valore(80.004), "80,004");
    EXPECT_EQ(n.Valore(1.5e300), "1,5E+300");
    Lingua = 0;
    EXPECT_EQ(SeparatoreLingua(), ',');
    Lingua = 1;
    EXPECT_EQ(SeparatoreLingua(), '.');
    Lingua = 0;
}

// A field of the table under the user's units: the unit weight in kN/m³
// reads as its field shows it, and in the default units as the table
// writes it.
TEST(NumeriMessaggio, IlCampoNelleUnitaDellUtente) {
    const RecordUnita prima = ImpostazioniUnita;
    UnitaPredefinite(ImpostazioniUnita);
    {
        const NumeriMessaggio n = NumeriDelCampo(CAMPO_TERRENO_PESO_VOLUME, ',');
        EXPECT_EQ(n.Minimo(), "10");
        EXPECT_EQ(n.Massimo(), "30000");
        EXPECT_EQ(n.Valore(5), "5");
    }
    ImpostazioniUnita.Forza1 = 2;  // kN
    {
        const NumeriMessaggio n = NumeriDelCampo(CAMPO_TERRENO_PESO_VOLUME, ',');
        EXPECT_EQ(n.Minimo(), "0,1");
        EXPECT_EQ(n.Massimo(), "294,2");
        EXPECT_EQ(n.Valore(ValoreMostrato(CAMPO_TERRENO_PESO_VOLUME, 5)), "0,05");
    }
    ImpostazioniUnita.Lunghezza1 = 4;  // ft
    {
        // 9999 m is 32805.1181... ft: the field shows one decimal.
        const NumeriMessaggio n = NumeriDelCampo(CAMPO_COORDINATA, '.');
        EXPECT_EQ(n.Minimo(), "-32805.1");
        EXPECT_EQ(n.Massimo(), "32805.1");
    }
    ImpostazioniUnita = prima;
}

}  // namespace
