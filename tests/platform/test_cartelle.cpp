// The folder primitives: the listing that never takes a folder it cannot
// read for an empty one, the identity of an entry, the renames that
// exchange or never replace, the lock of a file made new, which another
// process sees held while its holder lives and free once it is gone, however
// it went, and which is never waited for; the group and rights of what is
// made in a shared folder, and the removal of a held file that never takes
// another put at its name.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "AltroUtente.h"
#include "CartellaTemporanea.h"
#include "Pl_cartelle.h"
#include "PresaContesa.h"

namespace fs = std::filesystem;

namespace {

std::string Contenuto(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Scrivi(const fs::path& p, const std::string& testo) { std::ofstream(p, std::ios::binary) << testo; }

// The looks (stat) at the path set, counted.
std::string VisteDi;
int Viste = 0;

}  // namespace

extern "C" int stat(const char* percorso, struct stat* s) noexcept {
    static const auto vera = reinterpret_cast<int (*)(const char*, struct stat*)>(dlsym(RTLD_NEXT, "stat"));
    if (!VisteDi.empty() && VisteDi == percorso) ++Viste;
    return vera(percorso, s);
}

namespace {

class Cartelle : public ::testing::Test {
protected:
    CartellaTemporanea temporanea{"cartelle"};
    fs::path base = temporanea.Percorso();
};

}  // namespace

TEST_F(Cartelle, TheListingGivesEveryEntryWithItsKindOrTheErrorNeverAnEmptyFolder) {
    fs::create_directories(base / "d" / "dentro");
    Scrivi(base / "d" / "f", "x");
    fs::create_symlink("dentro", base / "d" / "l");
    fs::create_symlink("nessuno", base / "d" / "rotto");
    std::error_code ec;
    std::vector<VoceCartella> voci = ElencaCartella(base / "d", ec);
    EXPECT_FALSE(ec);
    std::sort(voci.begin(), voci.end(), [](const auto& a, const auto& b) { return a.percorso < b.percorso; });
    ASSERT_EQ(4u, voci.size());
    const struct {
        const char* nome;
        bool cartella, collegamento;
    } attese[] = {{"dentro", true, false}, {"f", false, false}, {"l", false, true}, {"rotto", false, true}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(base / "d" / attese[i].nome, voci[i].percorso);
        EXPECT_EQ(attese[i].cartella, voci[i].cartella) << attese[i].nome;
        EXPECT_EQ(attese[i].collegamento, voci[i].collegamento) << attese[i].nome;
    }
    // A folder that is not there, and a file taken for a folder: said.
    EXPECT_TRUE(ElencaCartella(base / "manca", ec).empty());
    EXPECT_EQ(std::errc::no_such_file_or_directory, ec);
    EXPECT_TRUE(ElencaCartella(base / "d" / "f", ec).empty());
    EXPECT_EQ(std::errc::not_a_directory, ec);
    EXPECT_TRUE(ElencaCartella(base / "d" / "dentro", ec).empty());
    EXPECT_FALSE(ec);
}

TEST_F(Cartelle, AnEntryIsToldFromEveryOtherAndWhatCannotBeLookedAtIsAnError) {
    fs::create_directories(base / "c");
    Scrivi(base / "f", "x");
    fs::create_hard_link(base / "f", base / "g");
    Scrivi(base / "h", "x");
    fs::create_symlink("c", base / "l");
    fs::create_symlink("anello", base / "anello");
    std::error_code ec;
    EXPECT_EQ(TipoVoce::Cartella, IdentitaDi(base / "c", ec).tipo);
    EXPECT_EQ(TipoVoce::File, IdentitaDi(base / "f", ec).tipo);
    // A link is not followed.
    EXPECT_EQ(TipoVoce::Collegamento, IdentitaDi(base / "l", ec).tipo);
    EXPECT_TRUE(IdentitaDi(base / "f", ec).Stessa(IdentitaDi(base / "g", ec)));
    EXPECT_FALSE(IdentitaDi(base / "f", ec).Stessa(IdentitaDi(base / "h", ec)));
    EXPECT_FALSE(IdentitaDi(base / "c", ec).Stessa(IdentitaDi(base / "l", ec)));
    EXPECT_FALSE(ec);
    // Nothing there, nor through a file: none, no error.
    EXPECT_FALSE(IdentitaDi(base / "manca", ec).Esiste());
    EXPECT_FALSE(ec);
    EXPECT_FALSE(IdentitaDi(base / "f" / "sotto", ec).Esiste());
    EXPECT_FALSE(ec);
    // Through a link that leads to itself: unknown, with the error.
    EXPECT_FALSE(IdentitaDi(base / "anello" / "sotto", ec).Esiste());
    EXPECT_EQ(std::errc::too_many_symbolic_link_levels, ec);
}

TEST_F(Cartelle, TwoFoldersAreExchangedAtOnceAndARenameNeverReplaces) {
    fs::create_directories(base / "a");
    fs::create_directories(base / "b");
    Scrivi(base / "a" / "x", "a");
    Scrivi(base / "b" / "x", "b");
    std::error_code ec;
    if (!ScambiaVoci(base / "a", base / "b", ec)) {
        ASSERT_TRUE(ScambioImpossibile(ec)) << ec.message();
        GTEST_SKIP() << "this file system cannot exchange two folders";
    }
    EXPECT_EQ("b", Contenuto(base / "a" / "x"));
    EXPECT_EQ("a", Contenuto(base / "b" / "x"));

    // Onto a folder or a file that is there: refused, both as they were.
    Scrivi(base / "f", "f");
    for (const char* su : {"b", "f"}) {
        EXPECT_FALSE(RinominaSenzaSostituire(base / "a", base / su, ec)) << su;
        EXPECT_EQ(std::errc::file_exists, ec) << su;
    }
    EXPECT_EQ("b", Contenuto(base / "a" / "x"));
    EXPECT_EQ("a", Contenuto(base / "b" / "x"));
    EXPECT_EQ("f", Contenuto(base / "f"));
    EXPECT_TRUE(RinominaSenzaSostituire(base / "a", base / "c", ec));
    EXPECT_FALSE(ec);
    EXPECT_EQ("b", Contenuto(base / "c" / "x"));
    EXPECT_FALSE(fs::exists(base / "a"));
}

// A file made new never opens what is at its name (a file, a link to a file
// or to nothing, a folder); made, it is held from its first byte: a second
// look at it, also from this process, finds it held, until it is let go.
TEST_F(Cartelle, AFileIsMadeNewOnlyAndHeldUntilLetGo) {
    Scrivi(base / "f", "suo");
    fs::create_symlink("f", base / "l");
    fs::create_symlink("nessuno", base / "rotto");
    fs::create_directories(base / "c");
    for (const char* nome : {"f", "l", "rotto", "c"}) {
        std::error_code ec;
        const PresaFile p = CreaFileNuovo(base / nome, ec);
        EXPECT_FALSE(p.Tenuta()) << nome;
        EXPECT_EQ(std::errc::file_exists, ec) << nome;
    }
    EXPECT_EQ("suo", Contenuto(base / "f"));
    EXPECT_FALSE(fs::exists(base / "nessuno"));

    std::error_code ec;
    PresaFile nuovo = CreaFileNuovo(base / "n", ec);
    ASSERT_TRUE(nuovo.Tenuta()) << ec.message();
    ASSERT_NE(nullptr, nuovo.File());
    EXPECT_EQ(3u, std::fwrite("mio", 1, 3, nuovo.File()));
    PresaFile altra;
    EXPECT_EQ(EsitoPresa::Tenuta, PrendiFile(base / "n", altra, ec));
    EXPECT_FALSE(altra.Tenuta());
    EXPECT_TRUE(nuovo.Lascia(&ec));
    EXPECT_EQ("mio", Contenuto(base / "n"));
    EXPECT_EQ(EsitoPresa::Presa, PrendiFile(base / "n", altra, ec));
    EXPECT_TRUE(altra.Tenuta());
    // Held by the one that took it.
    PresaFile terza;
    EXPECT_EQ(EsitoPresa::Tenuta, PrendiFile(base / "n", terza, ec));
    altra.Lascia();

    // What is no regular file, and nothing.
    EXPECT_EQ(EsitoPresa::Altra, PrendiFile(base / "c", terza, ec));
    EXPECT_EQ(EsitoPresa::Altra, PrendiFile(base / "l", terza, ec));
    EXPECT_EQ(EsitoPresa::Assente, PrendiFile(base / "manca", terza, ec));
    EXPECT_FALSE(ec);
}

// A file written and closed stays held until it is let go; what a file
// held holds is read through the descriptor that holds it; and a file held
// tells itself from a copy of its bytes renamed over its name, or from its
// name gone.
TEST_F(Cartelle, AFileClosedStaysHeldIsReadThroughItsHoldAndToldFromACopyAtItsName) {
    std::error_code ec;
    PresaFile scritto = CreaFileNuovo(base / "f", ec);
    ASSERT_TRUE(scritto.Tenuta()) << ec.message();
    ASSERT_EQ(3u, std::fwrite("abc", 1, 3, scritto.File()));
    EXPECT_TRUE(scritto.ChiudiFile(&ec));
    EXPECT_EQ(nullptr, scritto.File());
    EXPECT_TRUE(scritto.Tenuta());
    PresaFile presa;
    EXPECT_EQ(EsitoPresa::Tenuta, PrendiFile(base / "f", presa, ec));
    EXPECT_TRUE(scritto.AncoraA(base / "f", ec));
    scritto.Lascia();

    ASSERT_EQ(EsitoPresa::Presa, PrendiFile(base / "f", presa, ec));
    std::vector<uint8_t> b;
    EXPECT_TRUE(presa.Leggi(b, 2, ec));
    EXPECT_EQ((std::vector<uint8_t>{'a', 'b'}), b);
    EXPECT_TRUE(presa.Leggi(b, 100, ec));
    EXPECT_EQ((std::vector<uint8_t>{'a', 'b', 'c'}), b);
    EXPECT_TRUE(presa.Identita().Stessa(IdentitaDi(base / "f", ec)));
    EXPECT_TRUE(presa.AncoraA(base / "f", ec));
    Scrivi(base / "copia", "abc");
    fs::rename(base / "copia", base / "f");
    EXPECT_FALSE(presa.AncoraA(base / "f", ec));
    EXPECT_FALSE(ec);
    EXPECT_FALSE(presa.Identita().Stessa(IdentitaDi(base / "f", ec)));
    fs::remove(base / "f");
    EXPECT_FALSE(presa.AncoraA(base / "f", ec));
    EXPECT_FALSE(ec);
}

// Files of names of the process's own: each new and held; where every name
// it would try is a file of the user's, none is made and those are kept.
TEST_F(Cartelle, AFileOfANameOfItsOwnNeverTakesAUsersFile) {
    std::error_code ec;
    fs::path a, b;
    const PresaFile pa = CreaFileUnico(base, ".txt", a, ec), pb = CreaFileUnico(base, ".txt", b, ec);
    ASSERT_TRUE(pa.Tenuta() && pb.Tenuta()) << ec.message();
    EXPECT_NE(a, b);
    EXPECT_EQ(base, a.parent_path());
    EXPECT_EQ(".txt", b.extension());
    PresaFile altra;
    EXPECT_EQ(EsitoPresa::Tenuta, PrendiFile(b, altra, ec));
    // The names that follow: "<process>-<count>.txt".
    const std::string nome = b.stem().string();
    const std::string processo = nome.substr(0, nome.find('-'));
    const int conta = std::stoi(nome.substr(nome.find('-') + 1));
    for (int k = conta + 1; k <= conta + 100; ++k)
        Scrivi(base / (processo + "-" + std::to_string(k) + ".txt"), "suo");
    fs::path c;
    EXPECT_FALSE(CreaFileUnico(base, ".txt", c, ec).Tenuta());
    EXPECT_EQ(std::errc::file_exists, ec);
    for (int k = conta + 1; k <= conta + 100; ++k)
        EXPECT_EQ("suo", Contenuto(base / (processo + "-" + std::to_string(k) + ".txt"))) << k;
}

// Another process holds a file it made: held to this one while that process
// lives, free once it is killed (the system lets go of its locks).
TEST_F(Cartelle, AFileHeldByAProcessIsFreeOnceTheProcessIsKilled) {
    int tubo[2];
    ASSERT_EQ(0, pipe(tubo));
    std::fflush(nullptr);
    const pid_t figlio = fork();
    if (figlio == 0) {
        close(tubo[0]);
        std::error_code ec;
        PresaFile p = CreaFileNuovo(base / "tenuto", ec);
        const char c = p.Tenuta() ? 'T' : 'N';
        if (write(tubo[1], &c, 1) != 1) _exit(2);
        for (;;) pause();
    }
    close(tubo[1]);
    char c = 0;
    ASSERT_EQ(1, read(tubo[0], &c, 1));
    close(tubo[0]);
    EXPECT_EQ('T', c);
    PresaFile presa;
    std::error_code ec;
    EXPECT_EQ(EsitoPresa::Tenuta, PrendiFile(base / "tenuto", presa, ec));
    ASSERT_EQ(0, kill(figlio, SIGKILL));
    int stato = 0;
    ASSERT_EQ(figlio, waitpid(figlio, &stato, 0));
    EXPECT_EQ(EsitoPresa::Presa, PrendiFile(base / "tenuto", presa, ec));
    EXPECT_TRUE(presa.Tenuta());
}

// A file made new that another process takes between its making and its
// lock (for one a program cut short left behind) is never waited for: held
// on by that process (stopped), it is left to it and the error says so;
// let go, or removed and let go, it is this process's (made again where it
// went). A file of a name of the process's own goes on to the next name.
TEST_F(Cartelle, AFileMadeNewThatAnotherProcessTakesBeforeItsLockIsNeverWaitedFor) {
    using Poi = DetentoreFile::Poi;
    const struct {
        const char* nome;
        Poi poi;
    } casi[] = {{"fermo", Poi::Fermo}, {"lascia", Poi::Lascia}, {"rimuove", Poi::RimuoveELascia}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const fs::path n = base / caso.nome;
        DetentoreFile altro;
        LockAttesi() = 0;
        ContendiPresa(n, &altro, caso.poi);
        std::error_code ec;
        PresaFile presa = CreaFileNuovo(n, ec);
        FineContesa();
        EXPECT_TRUE(PresaConteso());
        EXPECT_EQ(0, LockAttesi());
        PresaFile vista;
        std::error_code visto;
        if (caso.poi == Poi::Fermo) {
            EXPECT_FALSE(presa.Tenuta());
            EXPECT_EQ(std::errc::resource_unavailable_try_again, ec) << ec.message();
            EXPECT_TRUE(altro.Tiene());
            EXPECT_EQ(EsitoPresa::Tenuta, PrendiFile(n, vista, visto));
        } else {
            ASSERT_TRUE(presa.Tenuta()) << ec.message();
            EXPECT_TRUE(presa.AncoraA(n, visto));
            EXPECT_EQ(EsitoPresa::Tenuta, PrendiFile(n, vista, visto));
        }
    }

    // The next name of the process's own, taken and held on: the one after.
    std::error_code ec;
    fs::path primo;
    ASSERT_TRUE(CreaFileUnico(base, ".txt", primo, ec).Tenuta()) << ec.message();
    const std::string nome = primo.stem().string();
    const std::string processo = nome.substr(0, nome.find('-'));
    const int conta = std::stoi(nome.substr(nome.find('-') + 1));
    const auto numero = [&](int k) { return base / (processo + "-" + std::to_string(k) + ".txt"); };
    DetentoreFile altro;
    LockAttesi() = 0;
    ContendiPresa(numero(conta + 1), &altro, Poi::Fermo);
    fs::path secondo;
    const PresaFile presa = CreaFileUnico(base, ".txt", secondo, ec);
    FineContesa();
    EXPECT_TRUE(PresaConteso());
    EXPECT_EQ(0, LockAttesi());
    EXPECT_TRUE(presa.Tenuta()) << ec.message();
    EXPECT_EQ(numero(conta + 2), secondo);
    EXPECT_TRUE(altro.Tiene());
}

namespace {

// The group the tests share a folder with: "users" where this process may
// hand out groups, else its own.
gid_t GruppoComune() {
    if (geteuid() == 0)
        if (const group* g = getgrnam("users")) return g->gr_gid;
    return getegid();
}

// The rights and group of the entry.
struct stat Stato(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(0, lstat(p.c_str(), &st)) << p;
    return st;
}

}  // namespace

// What the program makes in a folder its group may write (a file, a
// folder) takes the folder's group and the group's right to read and write
// it (and to enter a folder), whatever the mask of the user; in a folder
// its group may not write nothing is added. Another user of that group
// then takes the lock of the file under the rule of an NFS client (on a
// descriptor open for writing only), which a file made as before refuses
// him.
TEST_F(Cartelle, WhatIsMadeInASharedFolderCanBeLockedByEveryUserWhoMayWriteThere) {
    const gid_t gruppo = GruppoComune();
    const fs::path comune = base / "comune", propria = base / "propria";
    fs::create_directories(comune);
    fs::create_directories(propria);
    ASSERT_EQ(0, chown(comune.c_str(), static_cast<uid_t>(-1), gruppo));
    ASSERT_EQ(0, chmod(comune.c_str(), 0775));
    ASSERT_EQ(0, chmod(propria.c_str(), 0755));
    const mode_t maschera = umask(022);
    for (const fs::path& cartella : {comune, propria}) {
        SCOPED_TRACE(cartella.filename().string());
        std::error_code ec;
        PresaFile f = CreaFileNuovo(cartella / "f", ec);
        ASSERT_TRUE(f.Tenuta()) << ec.message();
        f.Lascia();
        EXPECT_TRUE(CreaCartella(cartella / "c", ec)) << ec.message();
        EXPECT_FALSE(CreaCartella(cartella / "c", ec));
        EXPECT_FALSE(ec);
        const struct stat file = Stato(cartella / "f"), sotto = Stato(cartella / "c");
        if (cartella == comune) {
            EXPECT_EQ(gruppo, file.st_gid);
            EXPECT_EQ(gruppo, sotto.st_gid);
            EXPECT_EQ(0664u, file.st_mode & 07777);
            EXPECT_EQ(0775u, sotto.st_mode & 0777);
        } else {
            EXPECT_EQ(0644u, file.st_mode & 07777);
            EXPECT_EQ(0755u, sotto.st_mode & 0777);
        }
    }
    umask(maschera);
    std::error_code ec;
    EXPECT_FALSE(CreaCartella(base / "manca" / "c", ec));
    EXPECT_EQ(std::errc::no_such_file_or_directory, ec);

    if (geteuid() != 0) return;
    // Another user, of the folder's group: its lock of each file.
    const passwd* nessuno = getpwnam("nobody");
    ASSERT_NE(nullptr, nessuno);
    ASSERT_EQ(0, chmod(base.c_str(), 0755));
    std::fflush(nullptr);
    const pid_t figlio = fork();
    if (figlio == 0) {
        if (setgroups(1, &gruppo) != 0 || setgid(gruppo) != 0 || setuid(nessuno->pw_uid) != 0) _exit(9);
        RegolaNfs() = true;
        PresaFile presa;
        std::error_code e1, e2;
        const bool comunePresa = PrendiFile(comune / "f", presa, e1) == EsitoPresa::Presa;
        presa.Lascia();
        const bool propriaRifiutata =
            PrendiFile(propria / "f", presa, e2) == EsitoPresa::Errore && e2 == std::errc::permission_denied;
        _exit((comunePresa ? 1 : 0) | (propriaRifiutata ? 2 : 0));
    }
    int stato = 0;
    ASSERT_EQ(figlio, waitpid(figlio, &stato, 0));
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(3, WEXITSTATUS(stato)) << "1: the shared file taken, 2: the other refused for want of the right";
}

namespace {

// What is made in a folder of the table below: its mode (rights, with the
// set-group bit) and group, against those expected; a text for each that
// differs.
std::string Confronta(const fs::path& p, mode_t modo, gid_t gruppo) {
    struct stat st {};
    if (lstat(p.c_str(), &st) != 0) return p.filename().string() + " missing; ";
    std::string d;
    char t[96];
    if ((st.st_mode & 07777) != modo) {
        std::snprintf(t, sizeof t, "%s: mode %04o, not %04o; ", p.filename().c_str(),
                      static_cast<unsigned>(st.st_mode & 07777), static_cast<unsigned>(modo));
        d += t;
    }
    if (st.st_gid != gruppo) d += p.filename().string() + ": group " + std::to_string(st.st_gid) + "; ";
    return d;
}

// Each way the program makes a file or a folder in the folder `c`: a file
// made new (CreaFileNuovo), one written over or made as an export writes it
// (ApriFileDaScrivere), a folder, and a folder with one inside it made at
// once (CreaPercorsoCartelle); a text for what went wrong.
std::string FaiEConfronta(const fs::path& c, mode_t file, mode_t cartella, gid_t gruppo) {
    std::error_code ec;
    std::string d;
    PresaFile f = CreaFileNuovo(c / "f", ec);
    if (!f.Tenuta()) d += "f: " + ec.message() + "; ";
    f.Lascia();
    std::FILE* e = ApriFileDaScrivere(c / "e", ec);
    if (!e || std::fclose(e) != 0) d += "e: " + ec.message() + "; ";
    if (!CreaCartella(c / "d", ec)) d += "d: " + ec.message() + "; ";
    if (!CreaPercorsoCartelle(c / "p" / "q", ec)) d += "p/q: " + ec.message() + "; ";
    for (const char* n : {"f", "e"}) d += Confronta(c / n, file, gruppo);
    for (const fs::path& n : {c / "d", c / "p", c / "p" / "q"}) d += Confronta(n, cartella, gruppo);
    return d;
}

}  // namespace

// One rule of rights for what the program makes in a folder, so that every
// user who may write the folder may lock, rewrite and replace it, and no
// one else gets more than the folder lets them: in a folder every user may
// write (0777) every user may read and write it, the maker's group too
// where the maker could not give it the folder's; in one only the owners of
// its entries may replace them (1777) nothing is added to the user's mask;
// in a folder its group may write (2775, 0770) the group may read and write
// it, also under a mask of 077; elsewhere (0755) the mask alone counts. The
// same whoever makes it: the folder's owner, or (for root) another user,
// whose group is not the folder's where the folder's is not "users". A
// colleague of the maker's group then takes its lock under the rule of an
// NFS client (on a descriptor open for writing only) wherever the folder
// lets him write and replace it; in a 1777 folder he cannot.
TEST_F(Cartelle, WhatIsMadeTakesTheFolderGroupAndTheRightsEveryUserWhoMayWriteThereNeeds) {
    const gid_t comune = altro_utente::GruppoComune(), proprio = getegid();
    const struct {
        mode_t cartella;
        bool gruppoComune;  // the folder's group is the users' common one
        mode_t maschera, file, sotto;
        bool collega;  // a colleague of the maker's group may lock what was made
    } casi[] = {
        {0777, false, 022, 0666, 0777, true},   {0777, false, 077, 0666, 0777, true},
        {01777, false, 022, 0644, 0755, false}, {01777, false, 077, 0600, 0700, false},
        {02775, true, 022, 0664, 02775, true},  {02775, true, 077, 0660, 02770, true},
        {0770, true, 022, 0664, 0775, true},    {0770, true, 077, 0660, 0770, true},
        {0755, false, 022, 0644, 0755, false},  {0755, false, 077, 0600, 0700, false},
    };
    const std::optional<altro_utente::Utente> autore = altro_utente::Di("nobody"), collega = altro_utente::Di("daemon");
    if (autore && collega) {
        ASSERT_EQ(0, chmod(base.c_str(), 0755));
    }
    const mode_t maschera = umask(022);
    int k = 0;
    for (const auto& caso : casi) {
        char nome[32];
        std::snprintf(nome, sizeof nome, "%04o umask %03o", static_cast<unsigned>(caso.cartella),
                      static_cast<unsigned>(caso.maschera));
        SCOPED_TRACE(nome);
        const gid_t gruppo = caso.gruppoComune ? comune : proprio;
        // The folder's owner makes them.
        const fs::path c = base / ("c" + std::to_string(++k));
        fs::create_directory(c);
        ASSERT_EQ(0, chown(c.c_str(), static_cast<uid_t>(-1), gruppo));
        ASSERT_EQ(0, chmod(c.c_str(), caso.cartella));
        umask(caso.maschera);
        EXPECT_EQ("", FaiEConfronta(c, caso.file, caso.sotto, gruppo));
        umask(022);
        // Another user, where the folder lets him write.
        if (!autore || !collega || caso.cartella == 0755) continue;
        const fs::path a = base / ("a" + std::to_string(k));
        fs::create_directory(a);
        ASSERT_EQ(0, chown(a.c_str(), static_cast<uid_t>(-1), gruppo));
        ASSERT_EQ(0, chmod(a.c_str(), caso.cartella));
        EXPECT_EQ("", altro_utente::Esegui(*autore, caso.maschera,
                                           [&] { return FaiEConfronta(a, caso.file, caso.sotto, autore->gruppo); }));
        // A colleague of his group takes the lock of what he made.
        EXPECT_EQ("", altro_utente::Esegui(*collega, 022, [&]() -> std::string {
                      RegolaNfs() = true;
                      std::string d;
                      for (const char* n : {"f", "e"}) {
                          PresaFile presa;
                          std::error_code ec;
                          const EsitoPresa esito = PrendiFile(a / n, presa, ec);
                          if (caso.collega && esito != EsitoPresa::Presa)
                              d += std::string(n) + " not taken: " + ec.message() + "; ";
                          if (!caso.collega && !(esito == EsitoPresa::Errore && ec == std::errc::permission_denied))
                              d += std::string(n) + " taken; ";
                      }
                      return d;
                  }));
    }
    umask(maschera);
}

// A maker who is not of the shared folder's group (the folder's own owner
// outside its group, a user added to the group who has not logged in
// again): the system clears the set-group bit of a folder at any change of
// its rights by such a user, and what is made in a folder without it takes
// the maker's own group, which no one of the folder's group may write.
// Everything he makes, folders within folders too, keeps the folder's
// group and its set-group bit, with the group's rights, under a mask of 022
// or 077; a colleague of the group then takes the lock of his files and
// makes files of his own in the deepest of his folders.
TEST_F(Cartelle, AMakerOutsideTheFolderGroupKeepsItsGroupAndSetGroupBitForEverythingBelow) {
    const group* nessuno = getgrnam("nogroup");
    const std::optional<altro_utente::Utente> autore = nessuno ? altro_utente::Di("nobody", nessuno->gr_gid)
                                                               : std::nullopt;
    const std::optional<altro_utente::Utente> collega = altro_utente::Di("daemon");
    if (!autore || !collega || autore->gruppo == collega->gruppo) GTEST_SKIP() << "no other users to take";
    const gid_t comune = collega->gruppo;
    ASSERT_EQ(0, chmod(base.c_str(), 0755));
    for (const mode_t maschera : {mode_t{022}, mode_t{077}}) {
        SCOPED_TRACE(maschera == 022 ? "umask 022" : "umask 077");
        const fs::path a = base / ("a" + std::to_string(maschera));
        fs::create_directory(a);
        ASSERT_EQ(0, chown(a.c_str(), autore->numero, comune));
        ASSERT_EQ(0, chmod(a.c_str(), 02775));
        const mode_t file = maschera == 022 ? 0664 : 0660, sotto = maschera == 022 ? 02775 : 02770;
        EXPECT_EQ("", altro_utente::Esegui(*autore, maschera, [&] {
                      std::string d = FaiEConfronta(a, file, sotto, comune);
                      std::error_code ec;
                      PresaFile f = CreaFileNuovo(a / "p" / "q" / "f", ec);
                      if (!f.Tenuta()) d += "p/q/f: " + ec.message() + "; ";
                      return d + Confronta(a / "p" / "q" / "f", file, comune);
                  }));
        EXPECT_EQ("", altro_utente::Esegui(*collega, 022, [&]() -> std::string {
                      RegolaNfs() = true;
                      std::string d;
                      for (const fs::path& n : {a / "f", a / "e", a / "p" / "q" / "f"}) {
                          PresaFile presa;
                          std::error_code ec;
                          if (PrendiFile(n, presa, ec) != EsitoPresa::Presa) d += n.string() + " not taken; ";
                      }
                      std::error_code ec;
                      if (!CreaFileNuovo(a / "p" / "q" / "g", ec).Tenuta()) d += "p/q/g: " + ec.message() + "; ";
                      return d;
                  }));
    }
}

// The pure rule, for the cases the folders above cannot show: a mask that
// gives the group fewer rights than everyone else, or a right to write the
// folder does not give.
TEST_F(Cartelle, TheRuleNeverGivesTheMakersGroupFewerRightsThanEveryoneElseNorWritesTheFolderDoesNotGive) {
    const struct {
        mode_t cartella, voce;
        bool gruppoCartella;
        mode_t attesa;
    } casi[] = {
        // Shared: the group gets what everyone else has (but the right to
        // write where the folder does not give it to everyone).
        {S_IFDIR | 02775, S_IFREG | 0606, true, 0664},
        {S_IFDIR | 0777, S_IFREG | 0606, false, 0666},
        {S_IFDIR | 01777, S_IFREG | 0604, false, 0644},
        // Not shared: everyone else loses what the group has not (no wider
        // than the mask), and no one the right to write.
        {S_IFDIR | 0755, S_IFREG | 0606, true, 0600},
        {S_IFDIR | 0755, S_IFREG | 0664, true, 0644},
        {S_IFDIR | 0755, S_IFDIR | 0777, true, 0755},
        // A group-writable folder whose group the entry could not take: its
        // own group gets nothing the folder does not give it.
        {S_IFDIR | 0775, S_IFREG | 0664, false, 0644},
        {S_IFDIR | 0775, S_IFREG | 0644, true, 0664},
        // The set-group bit of a folder made stays.
        {S_IFDIR | 02770, S_IFDIR | 02700, true, 02770},
    };
    for (const auto& c : casi) {
        char nome[64];
        std::snprintf(nome, sizeof nome, "folder %06o, entry %06o", static_cast<unsigned>(c.cartella),
                      static_cast<unsigned>(c.voce));
        SCOPED_TRACE(nome);
        EXPECT_EQ(c.attesa, DirittiVoceNuova(c.cartella, c.voce, c.gruppoCartella));
    }
}

// While a save lasts (CartelleRicordate) the rights of the folder its
// files are made in are looked at once, not once a file, and not at all
// for a folder it made; once it is over, they are looked at again (they
// may have changed).
TEST_F(Cartelle, WhileASaveLastsAFolderIsLookedAtOnceNotOnceAFile) {
    const fs::path c = base / "c";
    fs::create_directory(c);
    std::error_code ec;
    const auto fai = [&](const fs::path& cartella, int n) {
        for (int i = 0; i < n; ++i) {
            PresaFile f = CreaFileNuovo(cartella / ("f" + std::to_string(i)), ec);
            ASSERT_TRUE(f.Tenuta()) << ec.message();
        }
    };
    VisteDi = c.string();
    Viste = 0;
    {
        const CartelleRicordate salvataggio;
        fai(c, 20);
        EXPECT_EQ(1, Viste);
        ASSERT_TRUE(CreaCartella(c / "nuova", ec));
        VisteDi = (c / "nuova").string();
        Viste = 0;
        fai(c / "nuova", 5);
        EXPECT_EQ(0, Viste);
        VisteDi = c.string();
        Viste = 0;
    }
    PresaFile g = CreaFileNuovo(c / "g", ec);
    EXPECT_TRUE(g.Tenuta());
    EXPECT_EQ(1, Viste);
    VisteDi.clear();
}

// A held file is removed from its name; another file put at its name
// meanwhile (a program that keeps folders in step, a backup put back)
// stays there, untouched, and so does its name when nothing is there.
TEST_F(Cartelle, AHeldFileIsRemovedButNeverAnotherPutAtItsName) {
    std::error_code ec;
    const fs::path f = base / "f", aParte = base / ".~f.vorn.tmp";
    PresaFile presa = CreaFileNuovo(f, ec);
    ASSERT_TRUE(presa.Tenuta()) << ec.message();
    EXPECT_EQ(EsitoRimozione::Rimosso, RimuoviPresa(presa, f, aParte, ec));
    EXPECT_FALSE(fs::exists(f));
    EXPECT_FALSE(fs::exists(aParte));

    presa = CreaFileNuovo(f, ec);
    ASSERT_TRUE(presa.Tenuta()) << ec.message();
    Scrivi(base / "copia", "altro");
    fs::rename(base / "copia", f);
    EXPECT_EQ(EsitoRimozione::Sostituito, RimuoviPresa(presa, f, aParte, ec));
    EXPECT_FALSE(ec);
    EXPECT_EQ("altro", Contenuto(f));
    EXPECT_FALSE(fs::exists(aParte));
    fs::remove(f);
    EXPECT_EQ(EsitoRimozione::Sostituito, RimuoviPresa(presa, f, aParte, ec));
    EXPECT_FALSE(fs::exists(f));
}
