/*
 * Checks the seismic site record cGelvoa in memory, in its 416-byte binary form, and as the file
 * "Gelvo.bin" from which ImportaGelvo fills the seismic coefficients. Sito builds a filled record
 * and Scrivi turns a record into bytes, so that two records are compared whole through their
 * serialised form. The import test carries one record, one set of coefficients and one folder
 * through its steps: each step starts from what the one before left, so their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "AiutiTest.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "RegistroMessaggi.h"
#include "U_gelvoa.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"

namespace {

// The limit states grow by 1 with the index, so that a value read from the wrong state shows:
// index 2 has Ag 0.5 + 2 = 2.5, F0 4.4 and TcStar 2.3, the numbers the import must copy for SLV.
cGelvoa Sito() {
    cGelvoa g;
    g.VitaNominale = 100;
    g.ClasseUso = 3;
    g.TipoCostruzione = 2;
    g.VitaRiferimento = 200;
    for (int i = 0; i < 4; ++i) g.PuntiReticolo[i] = 12000 + i;
    g.Latitudine = 44.2227;
    g.Longitudine = 12.0407;
    g.PuntoSito = PuntoR(7.5, -3.25);
    for (int k = 0; k < 4; ++k) g.StatiLimite[k] = {1.0 + k, 2.0 + k, 0.5 + k, 2.4 + k, 0.3 + k};
    std::strcpy(g.Comune, "Forlì");
    std::strcpy(g.Regione, "Emilia-Romagna");
    std::strcpy(g.Provincia, "FC");
    return g;
}

std::vector<uint8_t> Scrivi(const cGelvoa& g) {
    BinWriter w;
    EXPECT_EQ(g.Scrivi(w), 1);
    return w.Buffer();
}

}  // namespace

TEST(Gelvoa, DefaultsAndSiteLocation) {
    cGelvoa g;
    EXPECT_EQ(g.NonDefinito(), 1);
    EXPECT_EQ(g.ClasseUso, 1);
    EXPECT_EQ(g.TipoCostruzione, 1);
    EXPECT_EQ(g.VitaNominale, 50);
    EXPECT_EQ(g.VitaRiferimento, 50);
    for (int32_t p : g.PuntiReticolo) EXPECT_EQ(p, -1);
    EXPECT_STREQ(g.Comune, "");

    // The threshold 0.001 itself counts as located, and one coordinate below it is enough to leave
    // the site undefined. The sign matters too: latitude -41.9 is undefined although its size is
    // well above the threshold.
    struct Caso {
        double lat, lon;
        int nonDefinito;
    } casi[] = {{0.001, 0.001, 0}, {0.000999, 10, 1}, {10, 0.000999, 1}, {-41.9, 12.5, 1}, {41.9, 12.5, 0}};
    for (const Caso& c : casi) {
        g.Latitudine = c.lat;
        g.Longitudine = c.lon;
        EXPECT_EQ(g.NonDefinito(), c.nonDefinito) << c.lat << " " << c.lon;
    }
}

TEST(Gelvoa, BinaryFormOffsets) {
    cGelvoa g = Sito();
    std::strcpy(g.Comune, "Roma");
    auto b = Scrivi(g);
    // Four limit states of five 8-byte values start at 64 and end at 64 + 4 * 40 = 224; three
    // names of 64 bytes follow at 224, 288 and 352, up to 416.
    ASSERT_EQ(b.size(), 416u);
    EXPECT_EQ(I32At(b, 0), 100);
    EXPECT_EQ(I32At(b, 12), 200);
    EXPECT_EQ(I32At(b, 28), 12003);
    EXPECT_EQ(F64At(b, 32), 44.2227);
    EXPECT_EQ(F64At(b, 56), -3.25);
    EXPECT_EQ(F64At(b, 64), 1.0);    // SLO first carried value
    EXPECT_EQ(F64At(b, 120), 1.5);   // SLD ag
    // 0.3 + 1 need not be the same double as the literal 1.3, hence the tolerant comparison; the
    // sums with 0.5 are exact.
    EXPECT_DOUBLE_EQ(F64At(b, 136), 1.3);   // SLD Tc*
    EXPECT_EQ(F64At(b, 160), 2.5);   // SLV ag
    EXPECT_DOUBLE_EQ(F64At(b, 168), 4.4);   // SLV F0
    EXPECT_DOUBLE_EQ(F64At(b, 216), 3.3);   // SLC Tc*
    EXPECT_EQ(std::memcmp(b.data() + 224, "Roma", 4), 0);
    for (size_t i = 228; i < 288; ++i) EXPECT_EQ(b[i], 0) << i;
    EXPECT_EQ(std::memcmp(b.data() + 288, "Emilia-Romagna", 15), 0);
    EXPECT_EQ(std::memcmp(b.data() + 352, "FC", 3), 0);
}

TEST(Gelvoa, RoundTripKeepsEveryFieldAndNames) {
    cGelvoa g = Sito();
    auto b = Scrivi(g);
    EXPECT_EQ(b[224 + 4], 0xEC);  // 'ì' in the file's code page
    cGelvoa t;
    BinReader r(b.data(), b.size());
    ASSERT_EQ(t.Leggi(r), 1);
    EXPECT_EQ(Scrivi(t), b);
    EXPECT_STREQ(t.Comune, "Forlì");
    EXPECT_EQ(t.PuntoSito, PuntoR(7.5, -3.25));
    EXPECT_EQ(t.StatiLimite[STATO_SLO].Valore1, 1.0);
    EXPECT_EQ(t.StatiLimite[STATO_SLC].Valore2, 5.0);
    EXPECT_DOUBLE_EQ(t.StatiLimite[STATO_SLV].TcStar, 2.3);

    // A name of 63 accented characters fits the memory field whole.
    std::string lungo;
    for (int i = 0; i < 70; ++i) lungo += "è";
    BinWriter w;
    w.Testo(lungo, 64);
    auto nomi = b;
    std::memcpy(nomi.data() + 352, w.Buffer().data(), 64);
    BinReader r2(nomi.data(), nomi.size());
    ASSERT_EQ(t.Leggi(r2), 1);
    // The field of 64 bytes keeps 63 of the 70 letters and a terminator. In memory each letter
    // takes two bytes, so the name is 126 bytes long.
    EXPECT_EQ(std::strlen(t.Provincia), 63u * 2);
    EXPECT_EQ(Scrivi(t), nomi);
}

TEST(Gelvoa, ShortFileFailsAndKeepsTheRecord) {
    auto b = Scrivi(Sito());
    // Tries each length from 0 to 415 on a fresh record, so that a failed read that had already
    // stored some fields would show as a changed default.
    for (size_t k = 0; k < b.size(); ++k) {
        cGelvoa t;
        BinReader r(b.data(), k);
        ASSERT_EQ(t.Leggi(r), 0) << k;
        EXPECT_EQ(t.VitaNominale, 50);
        EXPECT_EQ(t.Latitudine, 0.0);
        EXPECT_STREQ(t.Comune, "");
    }

    // Through a file, as "Gelvo.bin" is read.
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fwrite(b.data(), 1, 415, f);
    std::rewind(f);
    cGelvoa t;
    BinReader rf(f);
    EXPECT_EQ(t.Leggi(rf), 0);
    EXPECT_EQ(t.NonDefinito(), 1);
    std::fclose(f);
}

TEST(Gelvoa, ExchangeFileImportIntoTheSeismicCoefficients) {
    Lingua = 0;
    namespace fs = std::filesystem;
    const CartellaTemporanea temporanea{"gelvo"};
    const fs::path& cartella = temporanea.Percorso();
    RegistroMessaggi registro;

    // No file: the message, nothing changed.
    cGelvoa sito;
    RecordCoefficientiSismici c;
    c.CategoriaSottosuolo = 2;  // C
    EXPECT_EQ(ImportaGelvo(cartella.string(), sito, c), 0);
    EXPECT_TRUE(registro.Contiene("Non è presente il file con i dati sismici."));
    EXPECT_EQ(c.AgSLV, 0.0);

    // The tool's file: 416 bytes, read back whole, SLV and SLD copied.
    const cGelvoa g = Sito();
    ASSERT_EQ(g.ScriviFile(cartella.string()), 1);
    EXPECT_EQ(fs::file_size(cartella / "Gelvo.bin"), 416u);
    registro.Svuota();
    ASSERT_EQ(ImportaGelvo(cartella.string(), sito, c), 1);
    EXPECT_TRUE(registro.Contiene("File importato"));
    EXPECT_EQ(Scrivi(sito), Scrivi(g));
    EXPECT_EQ(c.AgSLV, 2.5);
    EXPECT_DOUBLE_EQ(c.F0SLV, 4.4);
    EXPECT_DOUBLE_EQ(c.TcSLV, 2.3);
    EXPECT_DOUBLE_EQ(c.AgSuGSLV, 2.5 / 9.81 * 100);
    EXPECT_EQ(c.AgSLD, 1.5);
    EXPECT_DOUBLE_EQ(c.AgSuGSLD, 1.5 / 9.81 * 100);
    // Class C: 1.70 - 0.60 F0 ag/g within [1.0, 1.5].
    EXPECT_DOUBLE_EQ(c.AmplificazioneStratigraficaSLV, 1.70 - 0.60 * 4.4 * 2.5 / 9.81);
    // For SLD the formula gives 1.70 - 3.06 / 9.81, about 1.39, and for SLV about 1.03: both fall
    // inside the limits, so neither bound acts here.
    EXPECT_DOUBLE_EQ(c.AmplificazioneStratigraficaSLD, std::min(1.5, std::max(1.0, 1.70 - 0.60 * 3.4 * 1.5 / 9.81)));

    // A site not located replaces the record but not the coefficients.
    cGelvoa altrove = g;
    altrove.Latitudine = 0.0;
    std::strcpy(altrove.Comune, "Altrove");
    altrove.StatiLimite[STATO_SLV].Ag = 9.0;
    ASSERT_EQ(altrove.ScriviFile(cartella.string()), 1);
    registro.Svuota();
    ASSERT_EQ(ImportaGelvo(cartella.string(), sito, c), 1);
    EXPECT_STREQ(sito.Comune, "Altrove");
    EXPECT_EQ(c.AgSLV, 2.5);
    EXPECT_TRUE(registro.Contiene("File importato"));

    // A cut file is refused with a message and changes nothing.
    fs::resize_file(cartella / "Gelvo.bin", 300);
    registro.Svuota();
    // The cut at byte 300 falls inside the second name, after the numbers have gone by.
    EXPECT_EQ(ImportaGelvo(cartella.string(), sito, c), 0);
    EXPECT_STREQ(sito.Comune, "Altrove");
    EXPECT_TRUE(registro.Contiene("non si può leggere per intero"));
    EXPECT_FALSE(registro.Contiene("File importato"));
}
