/*
 * Checks the soil record in its binary and text forms, and the material parameters derived from
 * the input data. FormaBinaria turns a record into bytes and RecordPieno fills its fields with
 * distinct values, so that a field written at the wrong offset or read into the wrong member shows
 * up. The binary tests pin the offsets and the round trip, while the failure tests require the
 * record to stay as it was. The last test reuses one result object across kinds, so leftovers from
 * an earlier call would be seen.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AiutiTest.h"
#include "Ze_stream.h"
#include "Ze_types.h"

namespace {

// The 20 is the writer's return value, not the byte count, which is 865. EXPECT is used because
// ASSERT cannot appear in a function that returns a value.
std::vector<uint8_t> FormaBinaria(const RecordTerreno& r) {
    BinWriter w;
    EXPECT_EQ(ScriviTerrenoBinario(r, w), 20);
    return w.Buffer();
}

// A record in which every stored field, reserved ones included, holds its own value.
RecordTerreno RecordPieno() {
    RecordTerreno r;
    std::strcpy(r.Nome, "Argilla limosa città");
    double k = 1.25;
    // The counter is captured by reference and carries on from call to call: the first double gets
    // 2.25, the next 3.25, and so on. These values are exact in binary, so they can be compared
    // with ==.
    auto riempi = [&k](double* v, int n) {
        for (int i = 0; i < n; ++i) v[i] = (k += 1.0);
    };
    riempi(&r.PesoVolume, 1);
    riempi(&r.PesoVolumeSaturo, 1);
    riempi(&r.AngoloAttrito, 1);
    riempi(&r.Riservato5, 1);
    riempi(&r.Coesione, 1);
    riempi(r.Riservato7, 9);
    riempi(&r.AngoloAttritoTotale, 1);
    riempi(&r.Riservato9, 1);
    riempi(&r.CoesioneTotale, 1);
    riempi(r.Riservato11, 9);
    riempi(&r.Riservato12, 1);
    riempi(r.Riservato13, 3);
    riempi(&r.Riservato14, 1);
    riempi(r.Riservato15, 3);
    riempi(&r.Riservato16, 1);
    riempi(r.Riservato17, 10);
    riempi(&r.Riservato18, 1);
    riempi(r.Riservato19, 4);
    // Integers and the single byte get values of their own, outside the running counter.
    r.Riservato20 = 777;
    riempi(r.Riservato21, 3);
    riempi(&r.GSI, 1);
    riempi(&r.mi, 1);
    riempi(&r.SigmaCi, 1);
    riempi(&r.D, 1);
    riempi(&r.JRC, 1);
    riempi(&r.JCS, 1);
    riempi(&r.AngoloResiduo, 1);
    riempi(&r.a, 1);
    riempi(&r.s, 1);
    riempi(&r.mb, 1);
    r.Colore = 0x123456;
    r.Riservato33 = 0xAB;
    riempi(r.Riservato34, 3);
    riempi(r.Riservato35, 4);
    riempi(r.Riservato36, 3);
    riempi(r.Riservato37, 14);
    r.TipoMateriale = MATERIALE_ROCCIA;
    r.Riservato39 = 39;
    r.Riservato40 = 40;
    r.Riservato41 = 41;
    for (int i = 0; i < 20; ++i) r.Riservato42[i] = 1000 + i;
    return r;
}

}  // namespace

TEST(RecordTerreno, DefaultsAndFileLayout) {
    // The fields add up to 865 bytes and the other 7 are alignment padding. The record in memory
    // is therefore not an image of the file, and the fields have to be written one by one.
    EXPECT_EQ(sizeof(RecordTerreno), 872u);
    const RecordTerreno r;
    EXPECT_STREQ(r.Nome, "Terreno");
    EXPECT_EQ(r.PesoVolume, 1800);
    EXPECT_EQ(r.PesoVolumeSaturo, 2000);
    EXPECT_EQ(r.AngoloAttrito, 30);
    EXPECT_EQ(r.CoesioneTotale, 0.4);
    EXPECT_EQ(r.Colore, 32768);
    EXPECT_EQ(r.TipoMateriale, 0);
    EXPECT_EQ(r.Riservato40, -1);
    EXPECT_EQ(r.Riservato41, -1);

    const auto b = FormaBinaria(r);
    ASSERT_EQ(b.size(), DIMENSIONE_TERRENO_FILE);
    // The name field is padded with NULs, and the string constructor stops at the first one.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data())), "Terreno");
    EXPECT_EQ(F64At(b, 64), 1800);       // unit weight
    EXPECT_EQ(F64At(b, 72), 2000);       // saturated unit weight
    EXPECT_EQ(F64At(b, 80), 30);         // effective friction angle
    // Before it come 5 doubles, an array of 9 and 2 more, which makes index 16 and offset 192.
    EXPECT_EQ(F64At(b, 64 + 8 * 16), 0.4);  // total cohesion, the 17th double
    EXPECT_EQ(F64At(b, 64 + 8 * 26), 1.0);  // the reserved ones that default to 1
    EXPECT_EQ(F64At(b, 64 + 8 * 30), 1.0);
    EXPECT_EQ(F64At(b, 64 + 8 * 34), 1.0);
    EXPECT_EQ(F64At(b, 64 + 8 * 45), 1.0);
    const double roccia[10] = {50, 17, 100, 0.7, 16.9, 960, 29, 0, 0, 0};
    // Ten doubles from 492 end at 572, exactly where the colour begins.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(F64At(b, 492 + 8 * i), roccia[i]) << i;
    EXPECT_EQ(I32At(b, 572), 32768);  // colour
    EXPECT_EQ(b[576], 0);
    // From here the offsets are odd: the single byte at 576 is followed by 24 doubles, and 577 +
    // 192 = 769.
    EXPECT_EQ(I32At(b, 769), 0);       // kind
    EXPECT_EQ(I32At(b, 773), 0);
    EXPECT_EQ(I32At(b, 777), -1);
    EXPECT_EQ(I32At(b, 781), -1);
    // Twenty integers fill 785 to 865, the end of the record.
    for (size_t off = 785; off < 865; off += 4) EXPECT_EQ(I32At(b, off), 0);
}

TEST(RecordTerreno, BinaryRoundTripIsByteForByte) {
    const RecordTerreno r = RecordPieno();
    const auto b1 = FormaBinaria(r);
    ASSERT_EQ(b1.size(), 865u);
    EXPECT_EQ(I32At(b1, 464), 777);
    EXPECT_EQ(b1[576], 0xAB);
    EXPECT_EQ(I32At(b1, 572), 0x123456);
    // The last of the twenty integers, at offset 861, holds 1000 + 19.
    EXPECT_EQ(I32At(b1, 785 + 4 * 19), 1019);
    // The 20th character is the accented one. In memory it takes two bytes in UTF-8, on file just
    // one.
    EXPECT_EQ(b1[19], 0xE0);  // the name is Windows-1252 on file

    RecordTerreno letto;
    BinReader rd(b1.data(), b1.size());
    ASSERT_EQ(LeggiTerrenoBinario(letto, rd, 20231027), 1);
    // The reader must consume the whole record, otherwise a record following it in a stream would
    // start at the wrong place.
    EXPECT_EQ(rd.Rimasti(), 0u);
    EXPECT_TRUE(letto == r);
    EXPECT_STREQ(letto.Nome, "Argilla limosa città");
    EXPECT_EQ(FormaBinaria(letto), b1);

    // Changes the last element of a reserved array, to show that the comparison reaches the end of
    // the reserved fields too.
    RecordTerreno diverso = r;
    diverso.Riservato37[13] += 1;
    EXPECT_TRUE(diverso != r);
}

TEST(RecordTerreno, ShortOrOversizedBinaryInputIsHandled) {
    const auto b = FormaBinaria(RecordPieno());
    // Every truncation fails and leaves the record as it was.
    for (size_t n : {size_t(0), size_t(63), size_t(500), size_t(864)}) {
        // The lengths cut the input before anything, inside the name, among the later doubles and
        // one byte before the end. A reader that filled the record as it went would fail the
        // comparison with a fresh one.
        RecordTerreno r;
        BinReader rd(b.data(), n);
        EXPECT_EQ(LeggiTerrenoBinario(r, rd), 0) << n;
        EXPECT_TRUE(r == RecordTerreno()) << n;
    }

    // A name field without any NUL, full of characters that take two bytes in
    // UTF-8: the name stays inside its field, NUL-terminated, whole characters only.
    auto lungo = b;
    std::memset(lungo.data(), 0xE8, 64);  // 'è'
    RecordTerreno r;
    BinReader rd(lungo.data(), lungo.size());
    ASSERT_EQ(LeggiTerrenoBinario(r, rd), 1);
    const size_t n = strnlen(r.Nome, sizeof r.Nome);
    // The field has room for 63 bytes and a NUL. 31 two-byte characters take 62, and a 32nd would
    // need the last two bytes and leave no room for the NUL.
    EXPECT_EQ(n, 62u);
    EXPECT_EQ(std::string(r.Nome, 2), "è");
    EXPECT_EQ(r.Riservato42[19], 1019);  // the fields after it are read in place
}

TEST(RecordTerreno, TextForm) {
    // Order of the text form: kind, six soil values, seven rock values, then mb, s and a, the
    // three colour components and the name. The mixed line endings must not matter.
    std::FILE* f = FileTesto(
        "1\n1900.5 2100 32 0.15 12 0.8\r\n55 20 1500 0.5 10 800 27\n0.3 0.004 0.51\n"
        "255 128 1\nRoccia&calcarea&fratturata\n42\n");
    RecordTerreno r;
    r.Riservato37[0] = 9.0;  // not in the text form: kept
    ASSERT_EQ(LeggiTerrenoTesto(f, r), 1);
    EXPECT_EQ(r.TipoMateriale, 1);
    EXPECT_EQ(r.PesoVolume, 1900.5);
    EXPECT_EQ(r.PesoVolumeSaturo, 2100);
    EXPECT_EQ(r.AngoloAttrito, 32);
    EXPECT_EQ(r.Coesione, 0.15);
    EXPECT_EQ(r.AngoloAttritoTotale, 12);
    EXPECT_EQ(r.CoesioneTotale, 0.8);
    EXPECT_EQ(r.GSI, 55);
    EXPECT_EQ(r.mi, 20);
    EXPECT_EQ(r.SigmaCi, 1500);
    EXPECT_EQ(r.D, 0.5);
    EXPECT_EQ(r.JRC, 10);
    EXPECT_EQ(r.JCS, 800);
    EXPECT_EQ(r.AngoloResiduo, 27);
    EXPECT_EQ(r.mb, 0.3);
    EXPECT_EQ(r.s, 0.004);
    EXPECT_EQ(r.a, 0.51);
    // The first component goes into the lowest byte: 255 + 32768 + 65536 = 98559.
    EXPECT_EQ(r.Colore, 255 + 256 * 128 + 65536 * 1);
    // In the text form the name is a single word, with & standing for each space.
    EXPECT_STREQ(r.Nome, "Roccia calcarea fratturata");
    EXPECT_EQ(r.Riservato37[0], 9.0);
    int dopo = 0;
    EXPECT_EQ(std::fscanf(f, "%d", &dopo), 1);  // the next block starts where it should
    EXPECT_EQ(dopo, 42);
    std::fclose(f);
}

TEST(RecordTerreno, TextFormNeverOverflowsTheName) {
    // A 300-character name word (with a Windows-1252 'ù'): 63 bytes are kept,
    // the rest of the word is skipped, the reading goes on after it.
    std::string nome = "\xF9" + std::string(299, 'x');
    std::FILE* f = FileTesto("0\n1 2 3 4 5 6\n1 2 3 4 5 6 7\n1 2 3\n0 0 0\n" + nome + "\n7\n");
    RecordTerreno r;
    ASSERT_EQ(LeggiTerrenoTesto(f, r), 1);
    // The first character grows to two bytes in UTF-8, so 61 of the 299 x are kept: 2 + 61 = 63.
    EXPECT_EQ(strnlen(r.Nome, sizeof r.Nome), 63u);
    EXPECT_EQ(std::string(r.Nome, 3), "ùx");
    int dopo = 0;
    // If the 238 remaining x were left in the stream, this read would stop on a letter instead of
    // finding 7.
    EXPECT_EQ(std::fscanf(f, "%d", &dopo), 1);
    EXPECT_EQ(dopo, 7);
    std::fclose(f);
}

TEST(RecordTerreno, TruncatedOrMalformedTextFails) {
    // Empty input, too few values, a missing name, and a letter in place of the fourth rock value.
    const char* casi[] = {
        "",
        "0\n1 2 3\n",
        "0\n1 2 3 4 5 6\n1 2 3 4 5 6 7\n1 2 3\n0 0 0\n",  // no name
        "0\n1 2 3 4 5 6\n1 2 3 x 5 6 7\n1 2 3\n0 0 0\nNome\n",
    };
    for (const char* testo : casi) {
        std::FILE* f = FileTesto(testo);
        RecordTerreno r;
        EXPECT_EQ(LeggiTerrenoTesto(f, r), 0) << testo;
        // In some cases valid numbers come before the error, so values may reach the record only
        // once the whole block has been read.
        EXPECT_TRUE(r == RecordTerreno()) << testo;
        std::fclose(f);
    }
    RecordTerreno r;
    EXPECT_EQ(LeggiTerrenoTesto(nullptr, r), 0);
}

TEST(ParametriMateriali, ConcreteSteelAndGivenValues) {
    DatiMateriali in;
    in.Tipo = 0;
    in.Codice = 3;
    in.PesoVolume = 2500;
    in.Rck = 250;
    in.TensioneAcciaio = 2600;
    in.Fyk = 4500;
    in.ValoreAcciaio = 7;
    in.CoeffOmogeneizzazione = 15;
    in.ModuloElastico = 284605;
    in.ValoreExtra = 0.01;
    in.ResistenzaMediaCls = 300;
    in.ResistenzaMediaAcciaio = 5000;
    in.ModuloFC = 250000;
    in.GammaC = 1.5;
    in.GammaS = 1.15;
    in.K1 = 0.83;
    in.K2 = 0.85;

    ParametriMateriali p;
    // Default arguments: the kind comes from the record and no confidence factor applies.
    CalcolaParametriMateriali(p, in);
    EXPECT_EQ(p.Tipo, 0);
    EXPECT_EQ(p.Acciaio, 0);
    EXPECT_EQ(p.Codice, 3);
    EXPECT_EQ(p.PesoVolume, 2500);
    EXPECT_DOUBLE_EQ(p.TensioneAmmCls, 85);
    // K1 * Rck = 0.83 * 250. Fcd follows as K2 * Fck / GammaC = 0.85 * 207.5 / 1.5 = 117.58.
    EXPECT_DOUBLE_EQ(p.Fck, 207.5);
    EXPECT_NEAR(p.Fcd, 117.58, 0.005);
    // 0.58 * Rck^(2/3), where 250^(2/3) = 39.685.
    EXPECT_NEAR(p.Fctm, 0.58 * 39.6850263, 1e-6);
    EXPECT_DOUBLE_EQ(p.Fctk, 0.7 * p.Fctm);
    EXPECT_DOUBLE_EQ(p.Fctd, p.Fctk / 1.5);
    // Fyk / GammaS = 4500 / 1.15.
    EXPECT_NEAR(p.Fyd, 3913.04, 0.005);
    EXPECT_EQ(p.ModuloElastico, 284605);
    EXPECT_EQ(p.ModuloAcciaio, 2100000);
    EXPECT_EQ(p.CoeffOmogeneizzazione, 15);
    EXPECT_EQ(p.TensioneAcciaio2, 2600);
    EXPECT_EQ(p.ValoreAcciaio, 7);
    EXPECT_EQ(p.ValoreExtra, 0.01);
    EXPECT_EQ(p.ResistenzaMediaCls, 300);

    // With a confidence factor, with and without the partial factors.
    CalcolaParametriMateriali(p, in, -1, 1.2, 0);
    // With a confidence factor the mean strengths replace the characteristic ones: 300 / 1.2 = 250
    // for concrete and 5000 / 1.2 for steel. The elastic modulus then comes from ModuloFC.
    EXPECT_DOUBLE_EQ(p.Fcd, 250);
    EXPECT_DOUBLE_EQ(p.Fck, 250);
    EXPECT_DOUBLE_EQ(p.Fyd, 5000 / 1.2);
    EXPECT_EQ(p.ModuloElastico, 250000);
    CalcolaParametriMateriali(p, in, -1, 1.2, 1);
    // The partial factor now divides as well, giving about 166.7. K2 is not applied on this path.
    EXPECT_DOUBLE_EQ(p.Fcd, 250 / 1.5);
    EXPECT_DOUBLE_EQ(p.Fyd, 5000 / 1.2 / 1.15);

    // Steel: the kind given by the caller wins over the record's.
    CalcolaParametriMateriali(p, in, 1);
    EXPECT_EQ(p.Tipo, 1);
    EXPECT_EQ(p.Acciaio, 1);
    // The weight is the fixed one for steel, not the 2500 of the input.
    EXPECT_EQ(p.PesoVolume, 7850);
    EXPECT_EQ(p.ModuloElastico, 2100000);
    EXPECT_NEAR(p.Fyd, 3913.04, 0.005);
    // The previous call left concrete values in p, so the steel path has to clear them.
    EXPECT_EQ(p.Fcd, 0);
    EXPECT_EQ(p.Rck, 0);
    EXPECT_EQ(p.CoeffOmogeneizzazione, 0);

    // Values given directly.
    in.Tipo = 2;
    in.ValoreAssegnato = 97.5;
    CalcolaParametriMateriali(&p, &in);
    EXPECT_EQ(p.Tipo, 2);
    // Acciaio is a flag of its own and not a copy of the kind: it is 1 for kind 2 as well.
    EXPECT_EQ(p.Acciaio, 1);
    EXPECT_EQ(p.TensioneAmmCls, 97.5);
    EXPECT_EQ(p.ModuloElastico, 284605);
    EXPECT_EQ(p.ModuloAcciaio, 0);
    // Fyk is still copied from the input for this kind, but no design strength is derived from it.
    EXPECT_EQ(p.Fyd, 0);
    EXPECT_EQ(p.Fyk, 4500);
}
