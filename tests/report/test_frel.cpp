/*
 * Checks the binary record of the report settings, its defaults and the clearing of the global
 * method selections. Scrivi turns a cRelazione into bytes, which the tests read at fixed offsets,
 * load back through Leggi, or compare with a second writing to show that nothing stored was lost.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "AiutiTest.h"
#include "U_frel.h"
#include "Ze_stream.h"

namespace {

std::vector<uint8_t> Scrivi(const cRelazione& c) {
    BinWriter w;
    EXPECT_EQ(c.Scrivi(w), 1);
    return w.Buffer();
}

}  // namespace

TEST(Relazione, DefaultsAndStoredOffsets) {
    cRelazione c;
    auto b = Scrivi(c);
    ASSERT_EQ(b.size(), 886u);
    EXPECT_STREQ(reinterpret_cast<const char*>(b.data()), "relvorn");
    // The default name fills bytes 0 to 6; the rest of the text area, up to the integers at 806,
    // must be zero.
    for (size_t i = 7; i < 806; ++i) ASSERT_EQ(b[i], 0) << i;
    // Eleven chapter switches on, the two modes and two reserved off, then
    // displacements and statements on, the rest off.
    const int32_t attesi[20] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0};
    // Twenty 4-byte integers from 806 end the record: 806 + 80 = 886.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(I32At(b, 806 + 4 * i), attesi[i]) << i;
    EXPECT_EQ(c.StampaDisegni, 1);
    EXPECT_EQ(c.DisegnoForze, 1);
    EXPECT_EQ(c.SuperficiStampa.count, 0);

    c.NomeFile = "relazione";
    c.TestoB = "B";
    c.TestoC = "123456789abc";  // longer than its 9 bytes: cut to 8 and a NUL
    c.TestoD = "D";
    c.ModoSuperfici = 4;
    c.ModoDettagli = 5;
    c.FSInterventi = 1;
    b = Scrivi(c);
    ASSERT_EQ(b.size(), 886u);
    EXPECT_EQ(b[510], 'B');
    EXPECT_EQ(std::memcmp(b.data() + 542, "12345678\0", 9), 0);
    EXPECT_EQ(b[551], 'D');
    // Byte 44 is integer 11 (44 / 4), the first after the eleven switches.
    EXPECT_EQ(I32At(b, 806 + 44), 4);
    EXPECT_EQ(I32At(b, 806 + 48), 5);
    EXPECT_EQ(I32At(b, 806 + 68), 1);  // FSInterventi
}

TEST(Relazione, RoundTripReleaseRuleAndShortData) {
    cRelazione c;
    c.NomeFile = "relazione città";
    c.TestoA = "A";
    c.ModCarichi = 0;
    c.ModoDettagli = 2;
    c.FSInterventi = 1;
    auto b = Scrivi(c);

    cRelazione t;
    t.SuperficiStampa.Aggiungi(1);  // the lists are not stored and stay
    t.DisegnoForze = 0;
    BinReader r(b.data(), b.size());
    ASSERT_EQ(t.Leggi(r, 20231027), 1);
    EXPECT_EQ(Scrivi(t), b);
    EXPECT_EQ(t.NomeFile, "relazione città");
    EXPECT_EQ(t.ModCarichi, 0);
    EXPECT_EQ(t.FSInterventi, 1);
    EXPECT_EQ(t.SuperficiStampa.count, 1);
    EXPECT_EQ(t.DisegnoForze, 0);

    // The same bytes read as an older release: the stored FSInterventi of 1 is dropped, replacing
    // the 1 left by the first read, while ModoDettagli is still taken.
    BinReader r2(b.data(), b.size());
    ASSERT_EQ(t.Leggi(r2, 20191030), 1);
    EXPECT_EQ(t.FSInterventi, 0);
    EXPECT_EQ(t.ModoDettagli, 2);

    // Every cut, from empty to one byte short, must fail and leave the defaults, though the bytes
    // hold another name and ModCarichi 0.
    for (size_t k = 0; k < b.size(); ++k) {
        cRelazione u;
        BinReader rk(b.data(), k);
        ASSERT_EQ(u.Leggi(rk, 20231027), 0) << k;
        EXPECT_EQ(u.NomeFile, "relvorn");
        EXPECT_EQ(u.ModCarichi, 1);
    }
}

TEST(Relazione, MethodSelectionsAreCleared) {
    MetodiStampa[3] = 1;
    MetodiDettaglio[9] = 1;
    AzzeraMetodiRelazione();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(MetodiStampa[i], 0);
        EXPECT_EQ(MetodiDettaglio[i], 0);
    }
}
