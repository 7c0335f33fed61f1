/*
 * Checks the helpers that cut strings and file paths into parts, find the program's folders and
 * pass a request to open a file on to the platform. The path rules are run on fixed tables first,
 * and the folder functions are then tried on the running test program itself. The open requests go
 * to a handler that just notes them, so nothing is really opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Pl_shell.h"
#include "Ze_utility3.h"

using Pezzi = std::vector<std::string>;

// A separator closes a piece, so one at the very end adds no empty piece, while a leading or
// doubled one does: "a;;b" gives "a", "", "b", but "a;" gives just "a". An empty separator leaves
// the text whole.
TEST(Utility3, DividiStringa) {
    struct Caso {
        const char* testo;
        const char* separatore;
        Pezzi inOrdine;
    } casi[] = {
        {"a;b;c", ";", {"a", "b", "c"}},
        {"a;;b", ";", {"a", "", "b"}},
        {"a;", ";", {"a"}},
        {";a", ";", {"", "a"}},
        {"", ";", {}},
        {"abc", ";", {"abc"}},
        {"a;;", ";;", {"a"}},
        {"uno::due::", "::", {"uno", "due"}},
        {"a;b", "", {"a;b"}},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(DividiStringa(c.testo, c.separatore, 1), c.inOrdine) << c.testo;
        // The last argument 0 returns the same pieces from last to first, so the expected list is
        // derived from the ordered one.
        Pezzi rovescio(c.inOrdine.rbegin(), c.inOrdine.rend());
        EXPECT_EQ(DividiStringa(c.testo, c.separatore, 0), rovescio) << c.testo;
    }
}

TEST(Utility3, ProgramFolderAndSeismicProgram) {
    struct Caso {
        const char* programma;
        const char* cartella;
        const char* superiore;
    } casi[] = {
        {"/opt/vorn/bin/vorn", "/opt/vorn/bin", "/opt/vorn"},
        {"/opt/a/vorn", "/opt/a", "/opt"},
        {"/opt/vorn", "/opt", ""},
        {"/vorn", "", ""},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(CartellaDiProgramma(c.programma, 0), c.cartella) << c.programma;
        // The 1 goes up one more folder. When nothing is left above, the result is empty:
        // "/opt/vorn" gives "/opt", then "".
        EXPECT_EQ(CartellaDiProgramma(c.programma, 1), c.superiore) << c.programma;
    }
    EXPECT_EQ(PercorsoProgrammaSismicoDa("/opt/vorn"), "/opt/vorn/Kavro/Gelvo.exe");
    EXPECT_EQ(PercorsoProgrammaSismicoDa(""), "/Kavro/Gelvo.exe");

    // The running program is this test.
    const std::string cartella = CartellaProgramma();
    // Relies on this test's executable being named geometry_utility3; renaming the target breaks
    // the check.
    EXPECT_TRUE(std::filesystem::exists(cartella + "/geometry_utility3")) << cartella;
    EXPECT_EQ(CartellaProgramma(1), std::filesystem::path(cartella).parent_path().string());
    EXPECT_EQ(PercorsoProgrammaSismico(), CartellaProgramma(1) + "/Kavro/Gelvo.exe");
}

// The folder keeps its final slash, and the extension starts at the last dot, so
// "relazione.tar.rtf" splits into "relazione.tar" and ".rtf". The drive part stays empty for these
// paths.
TEST(Utility3, DividiNomeFile) {
    struct Caso {
        const char* percorso;
        const char* cartella;
        const char* nome;
        const char* estensione;
    } casi[] = {
        {"/home/u/prog/dati.dat", "/home/u/prog/", "dati", ".dat"},
        {"relazione.tar.rtf", "", "relazione.tar", ".rtf"},
        {"/pendio", "/", "pendio", ""},
        {"cartella/", "cartella/", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : casi) {
        // Filled with "?" so that a part left unwritten differs from one set to empty.
        std::string u = "?", d = "?", n = "?", e = "?";
        DividiNomeFile(c.percorso, &u, &d, &n, &e);
        EXPECT_EQ(u, "") << c.percorso;
        EXPECT_EQ(d, c.cartella) << c.percorso;
        EXPECT_EQ(n, c.nome) << c.percorso;
        EXPECT_EQ(e, c.estensione) << c.percorso;
    }
    // Only the parts asked for are filled.
    std::string nome;
    DividiNomeFile("/a/b/progetto.vrn", nullptr, nullptr, &nome, nullptr);
    EXPECT_EQ(nome, "progetto");
}

TEST(Utility3, OpenRequestReachesThePlatform) {
    std::vector<std::string> richieste;
    GestoreApertura prima = ImpostaGestoreApertura([&](const std::string& d) {
        richieste.push_back(d);
        return true;
    });
    ApriFileAssociato("/progetti/pendio/_relazione/pendio.rtf");
    ApriFileAssociato("https://example.org/manuale");
    // The handler refers to the local richieste, so the previous one must be back before this test
    // returns.
    ImpostaGestoreApertura(std::move(prima));
    EXPECT_EQ(richieste, (Pezzi{"/progetti/pendio/_relazione/pendio.rtf", "https://example.org/manuale"}));
}
