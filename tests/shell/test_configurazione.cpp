// The settings file "vornL.ini" (28 bytes), the recent-files list
// "vorn16.rfi", the background bands and the version label.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <fstream>

#include "ApplicazioneProva.h"
#include "U_configurazione.h"

namespace {

std::vector<unsigned char> Leggi(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

TEST(Impostazioni, TheTwentyEightBytesAreWrittenAndReadBack) {
    CartellaProva c("imp");
    Impostazioni imp;
    imp.Lingua = 1;
    imp.Gradiente = {0x112233, 0x445566, 1, 3, 1};
    imp.ColoreFinestra = 0x00ABCDEF;
    ASSERT_EQ(ScriviImpostazioni(c.File(NOME_FILE_IMPOSTAZIONI), imp), 1);
    const auto b = Leggi(c.File(NOME_FILE_IMPOSTAZIONI));
    ASSERT_EQ(b.size(), 28u);
    // Little-endian: language, then the record, then the colour.
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[4], 0x33);
    EXPECT_EQ(b[6], 0x11);
    EXPECT_EQ(b[16], 3);
    EXPECT_EQ(b[24], 0xEF);
    Impostazioni letto;
    ASSERT_EQ(LeggiImpostazioni(c.File(NOME_FILE_IMPOSTAZIONI), letto), 1);
    EXPECT_EQ(letto.Lingua, 1);
    EXPECT_EQ(letto.Gradiente.ColoreIniziale, 0x112233);
    EXPECT_EQ(letto.Gradiente.Bande, 3);
    EXPECT_EQ(letto.Gradiente.ApplicaBarra, 1);
    EXPECT_EQ(letto.ColoreFinestra, 0x00ABCDEF);
}

TEST(Impostazioni, MissingShortOrOddFilesLeaveSafeSettings) {
    CartellaProva c("imp2");
    Impostazioni imp;
    imp.Lingua = 1;
    EXPECT_EQ(LeggiImpostazioni(c.File("manca.ini"), imp), 0);
    EXPECT_EQ(imp.Lingua, 1);
    {
        std::FILE* f = std::fopen(c.File("corto.ini").c_str(), "wb");
        std::fwrite("\1\0\0\0\0\0", 1, 6, f);
        std::fclose(f);
    }
    EXPECT_EQ(LeggiImpostazioni(c.File("corto.ini"), imp), -1);
    EXPECT_EQ(imp.Gradiente.Bande, 1);  // untouched defaults
    // Zero or negative bands would divide by zero when painting.
    Impostazioni strano;
    strano.Lingua = 7;
    strano.Gradiente.Bande = 0;
    ScriviImpostazioni(c.File("strano.ini"), strano);
    ASSERT_EQ(LeggiImpostazioni(c.File("strano.ini"), imp), 1);
    EXPECT_EQ(imp.Gradiente.Bande, 1);
    EXPECT_EQ(imp.Lingua, 0);
    strano.Gradiente.Bande = 5000;
    ScriviImpostazioni(c.File("strano.ini"), strano);
    LeggiImpostazioni(c.File("strano.ini"), imp);
    EXPECT_EQ(imp.Gradiente.Bande, 100);
}

TEST(Impostazioni, TheAnalysisThreadsFollowTheThemeField) {
    CartellaProva c("thread");
    struct Caso {
        const char* tema;
        int32_t thread;
        size_t byte;
        int32_t letti;
    };
    // No theme and no threads: 28 bytes; threads without a theme: an empty
    // theme field before them; a count out of range reads as every core.
    for (const Caso& k : {Caso{"", 0, 28, 0}, Caso{"Fusion", 0, 60, 0}, Caso{"", 6, 64, 6}, Caso{"Fusion", 12, 64, 12},
                          Caso{"", 9999, 64, 0}, Caso{"", -3, 64, 0}}) {
        SCOPED_TRACE(testing::Message() << k.tema << " " << k.thread);
        Impostazioni imp;
        imp.Tema = k.tema;
        imp.ThreadAnalisi = k.thread;
        ASSERT_EQ(ScriviImpostazioni(c.File(NOME_FILE_IMPOSTAZIONI), imp), 1);
        EXPECT_EQ(Leggi(c.File(NOME_FILE_IMPOSTAZIONI)).size(), k.byte);
        Impostazioni letto;
        ASSERT_EQ(LeggiImpostazioni(c.File(NOME_FILE_IMPOSTAZIONI), letto), 1);
        EXPECT_EQ(letto.Tema, k.tema);
        EXPECT_EQ(letto.ThreadAnalisi, k.letti);
    }
    // A thread field cut short is the default.
    Impostazioni imp;
    imp.Tema = "Fusion";
    imp.ThreadAnalisi = 4;
    ScriviImpostazioni(c.File("corto.ini"), imp);
    std::filesystem::resize_file(c.File("corto.ini"), 62);
    Impostazioni letto;
    ASSERT_EQ(LeggiImpostazioni(c.File("corto.ini"), letto), 1);
    EXPECT_EQ(letto.Tema, "Fusion");
    EXPECT_EQ(letto.ThreadAnalisi, 0);
}

TEST(FileRecenti, ListIsWrittenAndReadNewestFirstAtMostSixteen) {
    CartellaProva c("rec");
    std::vector<std::string> lista;
    for (int i = 0; i < 17; ++i) MettiInCimaRecenti(lista, "/lavori/p" + std::to_string(i) + ".vrn");
    ASSERT_EQ(lista.size(), 16u);
    EXPECT_EQ(lista.front(), "/lavori/p16.vrn");
    EXPECT_EQ(lista.back(), "/lavori/p1.vrn");  // the oldest went
    // Reopening moves the entry to the top without a duplicate; another
    // letter case is another file on this platform.
    MettiInCimaRecenti(lista, "/lavori/p5.vrn");
    MettiInCimaRecenti(lista, "/lavori/P5.vrn");
    EXPECT_EQ(lista[0], "/lavori/P5.vrn");
    EXPECT_EQ(lista[1], "/lavori/p5.vrn");
    EXPECT_EQ(std::count(lista.begin(), lista.end(), "/lavori/p5.vrn"), 1);
    ASSERT_TRUE(ScriviFileRecenti(c.File(NOME_FILE_RECENTI), lista));
    std::vector<std::string> letta;
    ASSERT_TRUE(LeggiFileRecenti(c.File(NOME_FILE_RECENTI), letta));
    EXPECT_EQ(letta, lista);
    // CRLF line ends and blank lines.
    {
        std::ofstream out(c.File("crlf.rfi"), std::ios::binary);
        out << "/a/uno.vrn\r\n\r\n/b/due.vrn\r\n";
    }
    ASSERT_TRUE(LeggiFileRecenti(c.File("crlf.rfi"), letta));
    EXPECT_EQ(letta, (std::vector<std::string>{"/a/uno.vrn", "/b/due.vrn"}));
    // A list that cannot be read (here a directory) is no list at all.
    std::filesystem::create_directory(c.File("cartella.rfi"));
    EXPECT_FALSE(LeggiFileRecenti(c.File("cartella.rfi"), letta));
    EXPECT_TRUE(letta.empty());
    EXPECT_FALSE(LeggiFileRecenti(c.File("manca.rfi"), letta));
}

TEST(Sfondo, BandsSplitTheClientAreaAndLeaveTheRemainder) {
    RecordGradiente g;
    g.Bande = 3;
    g.Direzione = 0;
    auto b = CalcolaBande(g, 1000, 200);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0], TRect(0, 0, 333, 200));
    EXPECT_EQ(b[2], TRect(666, 0, 999, 200));  // one column unpainted at the right
    g.Direzione = 0x101;  // the low byte counts: vertical
    b = CalcolaBande(g, 100, 90);
    EXPECT_EQ(b[1], TRect(0, 30, 100, 60));
    g.Direzione = 2;
    b = CalcolaBande(g, 100, 90);
    EXPECT_EQ(b[0], TRect());
    g.Bande = 0;
    EXPECT_EQ(CalcolaBande(g, 10, 10).size(), 1u);
}

TEST(Versione, LabelsByReleaseNumber) {
    EXPECT_EQ(VersioneProgramma(), "16.01 C");
    EXPECT_EQ(VersioneDaRelease(20070821), "10.01a");
    EXPECT_EQ(VersioneDaRelease(20181215), "14.01c");
    EXPECT_EQ(VersioneDaRelease(20190221), "14.01 C");
    EXPECT_EQ(VersioneDaRelease(20230120), "16.01 B");
    EXPECT_EQ(VersioneDaRelease(20230125), "");  // between two listed dates
    EXPECT_EQ(VersioneDaRelease(0), "");
}

}  // namespace
