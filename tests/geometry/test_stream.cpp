#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "Ze_stream.h"

TEST(Stream, RoundTripLittleEndianAndFixedText) {
    BinWriter w;
    w.I32(0x01020304);
    w.F64(1.5);
    w.Testo("Città", 8);
    const auto& b = w.Buffer();
    ASSERT_EQ(b.size(), 20u);
    EXPECT_EQ(b[0], 0x04);
    EXPECT_EQ(b[3], 0x01);
    EXPECT_EQ(static_cast<unsigned char>(b[16]), 0xE0);  // 'à' in Windows-1252
    EXPECT_EQ(b[17], 0);

    BinReader r(b.data(), b.size());
    EXPECT_EQ(r.I32(), 0x01020304);
    EXPECT_EQ(r.F64(), 1.5);
    std::string s;
    EXPECT_TRUE(r.Testo(s, 8));
    EXPECT_EQ(s, "Città");
    EXPECT_EQ(r.Rimasti(), 0u);
    EXPECT_TRUE(r.Ok());
}

// The memory writer keeps room beyond what it wrote: what Buffer() shows is
// exactly the bytes written, also when writing goes on after a look, across
// the room's growth and after room was reserved.
TEST(Stream, MemoryWriterShowsExactlyTheBytesWritten) {
    BinWriter w;
    std::vector<uint8_t> attesi;
    auto scrivi = [&](int k) {
        w.I32(k);
        for (int b = 0; b < 4; ++b) attesi.push_back(static_cast<uint8_t>(k >> (8 * b)));
    };
    for (int k = 0; k < 100; ++k) scrivi(k);
    EXPECT_EQ(w.Buffer(), attesi);
    w.Riserva(1 << 16);
    EXPECT_EQ(w.Buffer(), attesi);
    for (int k = 100; k < 50000; ++k) scrivi(k);
    w.Zeros(300);
    attesi.insert(attesi.end(), 300, 0);
    EXPECT_EQ(w.Buffer(), attesi);
    EXPECT_EQ(w.Scritti(), attesi.size());
}

TEST(Stream, ShortStreamAndImplausibleCountsFail) {
    const unsigned char dati[6] = {1, 0, 0, 0, 7, 7};
    BinReader r(dati, sizeof dati);
    EXPECT_EQ(r.I32(), 1);
    EXPECT_FALSE(r.Contiene(1, 16));
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.I32(), 0);  // every later read fails too

    BinReader r2(dati, sizeof dati);
    EXPECT_FALSE(r2.Contiene(-1, 4));
    BinReader r3(dati, sizeof dati);
    EXPECT_TRUE(r3.Contiene(3, 2));
    EXPECT_FALSE(r3.Contiene(int64_t(1) << 40, 8));
}

TEST(Stream, FileWriterReportsAFailedWrite) {
    std::FILE* f = std::fopen("/dev/full", "wb");
    if (!f) GTEST_SKIP() << "/dev/full is not available";
    std::setvbuf(f, nullptr, _IONBF, 0);
    BinWriter w(f);
    w.Zeros(100);
    EXPECT_FALSE(w.Ok());
    std::fclose(f);
}
