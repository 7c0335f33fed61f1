/*
 * Exercises an accelerogram record through its life: filled from points, written and read in two
 * binary forms, read from text, drawn, removed from an array and cleared. A record holds two heap
 * arrays, the times and the samples of three series, both NumeroValori long, so a test that fills
 * one ends by passing it to AzzeraAccelerogramma or, for a record inside an array, to
 * EliminaAccelerogramma. The readers answer 1 or 0, and after a 0 the tests look for a record left
 * as it was. Drawing goes to a CanvasRegistro, whose recorded calls are then compared. The drawing
 * switches are global and outlive a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AiutiTest.h"
#include "Pl_canvasregistro.h"
#include "U_accelerogrammavorn.h"
#include "U_poligono.h"
#include "Ze_help.h"
#include "Ze_stream.h"

namespace {

// Adjacent release numbers on either side of the change of binary form: LeggiAccelerogramma takes
// a 112-byte header with NUOVA and a 160-byte one with VECCHIA, so moving the limit by one release
// makes a test fail.
constexpr int NUOVA = 20230120;
constexpr int VECCHIA = 20230119;

// A record with three samples; the caller clears it.
Accelerogramma Tre() {
    Accelerogramma a;
    a.NumeroValori = 3;
    a.Durata = 0.02;
    a.Riservato1 = 11.0;
    a.Riservato2 = 22.0;
    // These extremes of series 1 are not those of its samples, which run from -0.4 to 0.6, so a
    // reader that recomputed them would be noticed. Massimi[1] and Minimi[2] do match the samples:
    // series 2 rises from 0 to 2, series 3 falls from 0 to -2.
    a.Massimi[0] = 0.8;
    a.Massimi[1] = 2.0;
    a.Minimi[0] = -1.2;
    a.Minimi[2] = -2.0;
    a.InteroRiservato = 77;
    std::strcpy(a.Nome, "Acc SLV 1");
    a.Tempi = static_cast<double*>(std::calloc(3, sizeof(double)));
    a.Valori = static_cast<CampioneAccelerogramma*>(std::calloc(3, sizeof(CampioneAccelerogramma)));
    for (int i = 0; i < 3; ++i) {
        a.Tempi[i] = 0.01 * i;
        a.Valori[i].Serie[0] = 0.5 * i - 0.4;
        a.Valori[i].Serie[1] = i;
        a.Valori[i].Serie[2] = -i;
    }
    return a;
}

std::vector<uint8_t> Scrivi(const Accelerogramma& a) {
    BinWriter w;
    // EXPECT and not ASSERT: the fatal form returns without a value, so it compiles only in a
    // function returning void.
    EXPECT_EQ(ScriviAccelerogramma(a, w), 1);
    return w.Buffer();
}

}  // namespace

TEST(Accelerogramma, LargestAmplitude) {
    struct Caso {
        double massimi[3], minimi[3], atteso;
    } casi[] = {
        {{0.8, 0.1, 0}, {-1.2, -0.3, 0}, 1.2},
        {{0, 0, 0}, {0, 0, 0}, 0},
        {{-1, -2, -3}, {0, 0, 0}, 0},
        {{0.5, 2.5, 0}, {-1, 0, -2}, 2.5},
    };
    // The answer is the largest among the maxima and the minima with their sign turned: -1.2 gives
    // 1.2, which beats 0.8. Maxima count with their sign, so -1, -2, -3 beside zero minima give 0
    // and not 3.
    for (const Caso& c : casi) {
        Accelerogramma a;
        std::memcpy(a.Massimi, c.massimi, sizeof a.Massimi);
        std::memcpy(a.Minimi, c.minimi, sizeof a.Minimi);
        EXPECT_EQ(MassimoAccelerogramma(a), c.atteso);
    }
}

TEST(Accelerogramma, BinaryFormAndRoundTrip) {
    Accelerogramma a = Tre();
    auto b = Scrivi(a);
    // The header, three times of 8 bytes, then three samples of three doubles. The header is
    // packed: the count fills bytes 0 to 3 and the first double follows at 4 without padding; the
    // name starts at 48 and its 64 bytes end the header at 112.
    ASSERT_EQ(b.size(), 112u + 24 + 72);
    EXPECT_EQ(I32At(b, 0), 3);
    EXPECT_EQ(F64At(b, 4), 0.02);
    EXPECT_EQ(F64At(b, 20), 22.0);
    EXPECT_EQ(F64At(b, 28), 0.8);
    EXPECT_EQ(F64At(b, 36), -1.2);
    EXPECT_EQ(I32At(b, 44), 77);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 48)), "Acc SLV 1");
    // The name's NUL and the rest of its 64 bytes are written as zeros,
    // whatever the memory held after the name.
    Accelerogramma sporco = a;
    // Byte 9 of the name is its NUL, so the filling lies after it and the string itself stays the
    // same.
    std::memset(sporco.Nome + 10, 'x', 20);
    const auto bs = Scrivi(sporco);
    for (size_t o = 48 + 9; o < 112; ++o) EXPECT_EQ(bs[o], 0) << o;
    EXPECT_EQ(F64At(b, 112 + 16), 0.02);        // third time
    // The samples start at 112 + 24 = 136 and follow one another whole, 24 bytes each, with the
    // series 8 bytes apart inside a sample.
    EXPECT_EQ(F64At(b, 136 + 24 + 8), 1.0);      // second sample, series 2

    // The form holds the extremes of series 1 only; those of series 2 and 3
    // come back from their samples, so the round trip keeps them all.
    Accelerogramma t;
    // A stale value the reader has to replace: series 3 holds 0, -1, -2, so its maximum is 0,
    // while a search that started from the old content would keep 9.
    t.Massimi[2] = 9.0;
    BinReader r(b.data(), b.size());
    ASSERT_EQ(LeggiAccelerogramma(t, r, NUOVA), 1);
    EXPECT_EQ(r.Rimasti(), 0u);
    EXPECT_EQ(Scrivi(t), b);
    EXPECT_EQ(t.Riservato1, 11.0);
    EXPECT_EQ(t.InteroRiservato, 77);
    EXPECT_STREQ(t.Nome, "Acc SLV 1");
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(t.Massimi[s], a.Massimi[s]) << s;
        EXPECT_EQ(t.Minimi[s], a.Minimi[s]) << s;
    }
    EXPECT_EQ(t.Valori[2].Serie[0], 0.6);

    // Reading again over a full record releases its old arrays.
    BinReader r2(b.data(), b.size());
    ASSERT_EQ(LeggiAccelerogramma(t, r2, NUOVA), 1);
    AzzeraAccelerogramma(t);
    AzzeraAccelerogramma(a);
}

TEST(Accelerogramma, EmptyRecordAndClearing) {
    Accelerogramma a;
    a.Durata = 5;
    a.Massimi[0] = 1;
    AzzeraAccelerogramma(a);  // no arrays: nothing to free
    EXPECT_EQ(a.NumeroValori, 0);
    EXPECT_EQ(a.Tempi, nullptr);
    // Clearing a record that has no arrays leaves its duration and extremes alone.
    EXPECT_EQ(a.Durata, 5.0);
    EXPECT_EQ(a.Massimi[0], 1.0);
    EXPECT_EQ(Scrivi(a).size(), 112u);

    Accelerogramma b = Tre();
    AzzeraAccelerogramma(b);
    EXPECT_EQ(b.NumeroValori, 0);
    EXPECT_EQ(b.Valori, nullptr);
    EXPECT_EQ(b.Riservato1, 0.0);
    EXPECT_EQ(b.Riservato2, 0.0);
    EXPECT_STREQ(b.Nome, "");
    // Unlike the two reserved doubles and the name, the reserved integer survives the clearing.
    EXPECT_EQ(b.InteroRiservato, 77);
}

TEST(Accelerogramma, OldImageOfOlderReleases) {
    std::vector<uint8_t> b(160, 0xAB);  // the pointer and padding bytes mean nothing
    auto metti = [&](size_t o, const void* p, size_t n) { std::memcpy(b.data() + o, p, n); };
    int32_t n = 2, intero = -5;
    // In file order: duration, two reserved values, three maxima, three minima. These 72 bytes
    // start at 8, after the count and four filler bytes, and so end at 80, where the integer
    // stands; the name follows at 84.
    double d[2 + 1 + 3 + 3] = {9.0, 1.0, 2.0, 0.7, 0.6, 0.5, -0.9, -0.8, -0.7};
    metti(0, &n, 4);
    metti(8, d, sizeof d);
    metti(80, &intero, 4);
    char nome[64] = "Vecchio";
    metti(84, nome, 64);
    const double campioni[2 + 6] = {0.0, 0.01, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    for (double v : campioni) {
        uint8_t x[8];
        std::memcpy(x, &v, 8);
        b.insert(b.end(), x, x + 8);
    }
    Accelerogramma a;
    BinReader r(b.data(), b.size());
    ASSERT_EQ(LeggiAccelerogramma(a, r, VECCHIA), 1);
    EXPECT_EQ(r.Rimasti(), 0u);
    EXPECT_EQ(a.NumeroValori, 2);
    EXPECT_EQ(a.Durata, 9.0);
    // The old header stores the extremes of all three series and the reader keeps them: the
    // samples of series 3 reach 0.6, yet the stored 0.5 comes back.
    EXPECT_EQ(a.Massimi[2], 0.5);
    EXPECT_EQ(a.Minimi[2], -0.7);
    EXPECT_EQ(a.InteroRiservato, -5);
    EXPECT_STREQ(a.Nome, "Vecchio");
    EXPECT_EQ(a.Tempi[1], 0.01);
    EXPECT_EQ(a.Valori[1].Serie[2], 0.6);
    AzzeraAccelerogramma(a);
}

TEST(Accelerogramma, ShortOrCorruptDataFailsCleanly) {
    Accelerogramma a = Tre();
    auto b = Scrivi(a);
    for (int release : {NUOVA, VECCHIA}) {
        std::vector<uint8_t> dati = b;
        // Only the length and the count matter here. The count is at byte 0 in both forms, so 48
        // more bytes after the header are enough to make every cut fall short of a complete old
        // record.
        if (release == VECCHIA) dati.insert(dati.begin() + 112, 48, 0);  // 160-byte header
        for (size_t k = 0; k < dati.size(); ++k) {
            Accelerogramma t;
            // A mark that shows whether a failed read wrote into the record.
            t.Durata = 3.0;
            BinReader r(dati.data(), k);
            ASSERT_EQ(LeggiAccelerogramma(t, r, release), 0) << release << " " << k;
            EXPECT_EQ(t.Tempi, nullptr);
            EXPECT_EQ(t.NumeroValori, 0);
            EXPECT_EQ(t.Durata, 3.0);
        }
    }
    // A negative count, and one far beyond the bytes that follow, must be refused before any array
    // is attached to the record.
    for (int32_t n : {-1, 0x7fffffff}) {
        auto guasto = b;
        std::memcpy(guasto.data(), &n, 4);
        Accelerogramma t;
        BinReader r(guasto.data(), guasto.size());
        EXPECT_EQ(LeggiAccelerogramma(t, r, NUOVA), 0);
        EXPECT_EQ(t.Tempi, nullptr);
    }
    AzzeraAccelerogramma(a);
}

TEST(Accelerogramma, TextFormWithEitherLineEnd) {
    const std::string lf =
        "2\n10.5 0.1 0.2\n0.8 0.4 0.3\n-1.2 -0.5 -0.1\n4\n0.0\n0.1 0.2 0.3\n0.01\n-0.4 0.5 0.6\n"
        "1\n1 2 3\n4 5 6\n7 8 9\n0\n0.5\n1.5 2.5 3.5\n";
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& testo : {lf, crlf}) {
        std::FILE* f = FileTesto(testo);
        Accelerogramma a, b;
        ASSERT_EQ(LeggiAccelerogrammaTesto(a, f), 1);
        // The second read goes on where the first stopped, so the first must consume exactly its
        // own two samples, whichever line end is used.
        ASSERT_EQ(LeggiAccelerogrammaTesto(b, f), 1);
        std::fclose(f);
        EXPECT_EQ(a.NumeroValori, 2);
        EXPECT_EQ(a.Durata, 10.5);
        EXPECT_EQ(a.Riservato2, 0.2);
        EXPECT_EQ(a.Massimi[2], 0.3);
        EXPECT_EQ(a.Minimi[1], -0.5);
        EXPECT_EQ(a.InteroRiservato, 4);
        EXPECT_EQ(a.Tempi[1], 0.01);
        EXPECT_EQ(a.Valori[1].Serie[0], -0.4);
        // The text form carries no name.
        EXPECT_STREQ(a.Nome, "");
        EXPECT_EQ(b.NumeroValori, 1);
        EXPECT_EQ(b.Valori[0].Serie[2], 3.5);
        AzzeraAccelerogramma(a);
        AzzeraAccelerogramma(b);
    }

    // A cut text, a count larger than the samples and a negative count all
    // fail without touching the record.
    const std::string guasti[] = {lf.substr(0, 40), "1000000000\n1 2 3\n1 2 3\n1 2 3\n0\n0\n1 2 3\n",
                                  "-3\n1 2 3\n1 2 3\n1 2 3\n0\n", "2\n1 2 x\n"};
    // The 40-character cut falls inside the third minimum, before the integer and the samples; the
    // last text has a letter where a number is expected.
    for (const std::string& testo : guasti) {
        std::FILE* f = FileTesto(testo);
        Accelerogramma a;
        a.Durata = 7;
        EXPECT_EQ(LeggiAccelerogrammaTesto(a, f), 0) << testo;
        EXPECT_EQ(a.Durata, 7.0);
        EXPECT_EQ(a.Tempi, nullptr);
        std::fclose(f);
    }
    Accelerogramma a;
    EXPECT_EQ(LeggiAccelerogrammaTesto(a, nullptr), 0);
}

TEST(Accelerogramma, FillingAndPolyline) {
    const PuntoR campioni[] = {{0.0, 0.0}, {1.5, -0.4}, {3.0, 0.9}};
    Accelerogramma a = Tre();
    ASSERT_EQ(RiempiAccelerogramma(a, "Generato", 3, campioni), 1);
    EXPECT_EQ(a.NumeroValori, 3);
    EXPECT_EQ(a.Durata, 3.0);
    EXPECT_STREQ(a.Nome, "Generato");
    EXPECT_EQ(a.Massimi[0], 0.9);
    EXPECT_EQ(a.Minimi[0], -0.4);
    // The record came from Tre with 2.0 here: filling sets series 1 only, and the extremes of the
    // others go back to zero.
    EXPECT_EQ(a.Massimi[1], 0.0);
    EXPECT_EQ(a.Valori[1].Serie[0], -0.4);
    EXPECT_EQ(MassimoAccelerogramma(a), 0.9);

    // Point i = (x0 + sx t, y0 + sy value), in sample order.
    CanvasRegistro c;
    PoligonoAccelerogramma(a, Ze_Dxf(&c), 0, 10, 50, 2, 5);
    const auto linee = c.Di("Polyline");
    ASSERT_EQ(linee.size(), 1u);
    ASSERT_EQ(linee[0].Punti.size(), 3u);
    EXPECT_EQ(linee[0].Punti[0], TPoint(10, 50));
    EXPECT_EQ(linee[0].Punti[1], TPoint(13, 48));
    // 50 + 5 * 0.9 = 54.5 is drawn at 55, so coordinates are rounded and not truncated.
    EXPECT_EQ(linee[0].Punti[2], TPoint(16, 55));
    c.Svuota();
    PoligonoAccelerogramma(a, Ze_Dxf(&c), 3, 10, 50, 2, 5);  // no such series
    EXPECT_EQ(c.Chiamate.size(), 0u);
    AzzeraAccelerogramma(a);
}

TEST(Accelerogramma, RemovalFromTheArray) {
    int32_t numero = 3;
    auto* array = static_cast<Accelerogramma*>(std::calloc(3, sizeof(Accelerogramma)));
    const PuntoR p[] = {{0, 1}, {1, 2}};
    for (int i = 0; i < 3; ++i) ASSERT_EQ(RiempiAccelerogramma(array[i], "A" + std::to_string(i), 2, p), 1);
    // Valid indices run from 0 to numero - 1; a refused one changes nothing.
    EXPECT_EQ(EliminaAccelerogramma(numero, array, 3), 0);
    EXPECT_EQ(EliminaAccelerogramma(numero, array, -1), 0);
    ASSERT_EQ(EliminaAccelerogramma(numero, array, 1), 1);
    EXPECT_EQ(numero, 2);
    EXPECT_STREQ(array[0].Nome, "A0");
    EXPECT_STREQ(array[1].Nome, "A2");
    // The record that moved down into the gap still reaches its own samples, so removal must
    // release the arrays of the removed record only.
    EXPECT_EQ(array[1].Valori[1].Serie[0], 2.0);
    ASSERT_EQ(EliminaAccelerogramma(numero, array, 0), 1);
    ASSERT_EQ(EliminaAccelerogramma(numero, array, 0), 1);
    EXPECT_EQ(numero, 0);
    EXPECT_EQ(array, nullptr);  // the block goes with its last record
}

TEST(Accelerogramma, DrawingInItsFrame) {
    struct Caso {
        double ampiezza;
        int lineeOrizzontali;  // grid lines besides the zero line
    } casi[] = {{2.7, 2}, {0.6, 0}, {4.2, 6}};
    AvviaOpzioniGraficoAccelerogramma();
    for (const Caso& k : casi) {
        const PuntoR campioni[] = {{0, 0}, {2, k.ampiezza}, {4, -0.5}, {10, 0}};
        Accelerogramma a;
        ASSERT_EQ(RiempiAccelerogramma(a, "x", 4, campioni), 1);
        CanvasRegistro c;
        // A pen colour the drawing does not use itself, to see that the caller's pen is put back
        // afterwards.
        c.Pen->Color = clLime;
        cPoligono cornice;
        // Frame 1200/1.2 = 1000 by 1000/2.5 = 400 from (100, 50): zero line
        // at y 250, the amplitude at 200 units from it.
        DisegnaAccelerogramma(cornice, a, Ze_Dxf(&c), 0.1, PuntoR(100, 50), 1200, 1000, nullptr, nullptr);
        EXPECT_EQ(c.Pen->Color, clLime);
        EXPECT_EQ(cornice.nVertici, 4);
        const auto rettangoli = c.Di("Rectangle");
        ASSERT_EQ(rettangoli.size(), 1u);
        EXPECT_EQ(rettangoli[0].Pennello.Color, RGB(255, 255, 200));
        int grigie = 0, orizzontaliGrigie = 0;
        // Stays at the default points when no red line is drawn, which the check below relies on.
        TPoint rossa[2];
        for (const ChiamataCanvas& l : c.Di("LineTo")) {
            if (l.Penna.Color == RGB(220, 220, 220)) {
                ++grigie;
                if (l.Punti[0].y == l.Punti[1].y) ++orizzontaliGrigie;
            }
            if (l.Penna.Color == clRed) rossa[0] = l.Punti[0], rossa[1] = l.Punti[1];
        }
        // The 18 other grey lines are the same in each case, as the samples always end at time 10;
        // only the horizontal ones depend on the amplitude.
        EXPECT_EQ(grigie, 18 + k.lineeOrizzontali) << k.ampiezza;
        EXPECT_EQ(orizzontaliGrigie, k.lineeOrizzontali) << k.ampiezza;
        // The red line at 0.9807 m/s^2 above the zero line; none where the
        // accelerogram stays below it (its line would stand above the
        // frame), the labels then just above the frame's top.
        const int yc = static_cast<int>(std::lround(250 + 200 / k.ampiezza * 0.9807));
        // With amplitude 2.7 the line is at 250 + 200 / 2.7 * 0.9807, rounded to 323, and with 4.2
        // at 297. With 0.6 it would be at 577, over the frame's top at 450.
        if (yc <= 450) {
            EXPECT_EQ(rossa[0].y, yc) << k.ampiezza;
        } else {
            EXPECT_EQ(rossa[0], TPoint()) << k.ampiezza;
            const auto testiAc = c.Di("TextOut");
            ASSERT_GE(testiAc.size(), 2u);
            EXPECT_GT(testiAc[0].Punti[0].y, 450) << testiAc[0].Testo;
            EXPECT_EQ(testiAc[1].Punti[0].y, 450) << testiAc[1].Testo;
        }
        const auto curve = c.Di("Polyline");
        ASSERT_EQ(curve.size(), 1u);
        EXPECT_EQ(curve[0].Penna.Color, RGB(0, 128, 255));
        // The peak at time 2 of 10 is at x 100 + 1000 * 2 / 10 = 300, and as the largest amplitude
        // it touches the frame's top.
        EXPECT_EQ(curve[0].Punti[1], TPoint(300, 450));
        std::vector<std::string> testi;
        for (const ChiamataCanvas& t : c.Di("TextOut")) testi.push_back(t.Testo);
        char massimo[32];
        std::snprintf(massimo, sizeof massimo, "%.2f m/s^2", k.ampiezza);
        // The order is that of the drawing calls; the check above takes the first two texts as the
        // Ac and kc labels. Ac is the coefficient 0.1 passed in times 9.807.
        const std::vector<std::string> attesi = {"Ac=0.98 m/s^2", "kc=Ac/g=0.10", massimo, "-0.50 m/s^2",
                                                 " 10.0 sec "};
        EXPECT_EQ(testi, attesi);
        AzzeraAccelerogramma(a);
    }

    // With the three switches off: no label at all.
    OpzioniGraficoAccelerogramma.MostraDurata = 0;
    OpzioniGraficoAccelerogramma.MostraEstremi = 0;
    OpzioniGraficoAccelerogramma.MostraAccelerazioneCritica = 0;
    const PuntoR campioni[] = {{0, 0}, {1, 1}};
    Accelerogramma a;
    ASSERT_EQ(RiempiAccelerogramma(a, "x", 2, campioni), 1);
    CanvasRegistro c;
    cPoligono cornice;
    DisegnaAccelerogramma(cornice, a, Ze_Dxf(&c), 0.1, PuntoR(0, 0), 120, 100, nullptr, nullptr);
    EXPECT_EQ(c.Conta("TextOut"), 0);
    // The switches govern the labels alone: the curve is still drawn.
    EXPECT_EQ(c.Conta("Polyline"), 1);
    AzzeraAccelerogramma(a);
    // Puts the global switches back, so that later tests in the same process find the labels on.
    AvviaOpzioniGraficoAccelerogramma();
}
