/*
 * Checks the manager of a project's files on disk: a small binary status file, the project folder
 * named after it, and the sub-folders inside. Saving elsewhere takes two steps that share a
 * CartellaNuova record: PreparaCartellaLavoro builds a folder beside the destination and points
 * CartellaProgetto at it, then PosaCartellaLavoro moves it to its final name. When a folder was
 * replaced, the record then names the old one until RimuoviCartellaAccanto deletes it. The tests
 * work on real files in a temporary folder, and RegistroMessaggi answers the questions and keeps
 * their text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CartellaTemporanea.h"
#include "Pl_avanzamento.h"
#include "DiscoPienoProva.h"
#include "RegistroMessaggi.h"
#include "U_statusfile.h"
#include "Ze_lingua.h"

namespace fs = std::filesystem;

namespace {

// A fresh temporary folder per test, removed at the end.
class StatusFileTest : public ::testing::Test {
protected:
    // Declared before the other members, so it is destroyed after them: the folder outlives
    // whatever sf still does in its destructor.
    CartellaTemporanea temporanea{"statusfile"};
    fs::path base;
    StatusFile sf;
    // The position in this list is the index the sub-folder calls take: 0 is "_analysis", 1
    // "_relazione", 2 "_immagini".
    std::vector<std::string> tre{"_analysis", "_relazione", "_immagini"};

    void SetUp() override {
        base = temporanea.Percorso();
        // The last argument 1 makes sf copy the list and own the copy; 0 would only borrow it.
        sf.ImpostaCartelle(3, &tre, 1);
    }
    // Gives forward slashes on every platform, because the tests compare these paths as strings
    // with CartellaProgetto and with message texts.
    std::string P(const std::string& relativo) const { return (base / relativo).generic_string(); }
};

// Creates the missing parent folders first, so a test can write deep into a tree in one call.
// Binary mode keeps the bytes as given, and an existing file is replaced.
void ScriviTesto(const fs::path& p, const std::string& testo) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << testo;
}

// A missing file reads as an empty string, so comparing with a non-empty text also proves that the
// file exists.
std::string LeggiTesto(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// A saved project: the status file, "dati.dat" and a file in each sub-folder.
void CreaProgetto(const fs::path& cartella, const std::string& etichetta) {
    // The label goes into each text so that, after a copy or a merge, the content tells which
    // project a file came from: "dati V" or "dati P".
    ScriviTesto(cartella / "dati.dat", "dati " + etichetta);
    ScriviTesto(cartella / "_analysis" / "result.res", "risultati " + etichetta);
    ScriviTesto(cartella / "_relazione" / "relvorn.rtf", "relazione " + etichetta);
    ScriviTesto(cartella / "_immagini" / "sezione.bmp", "immagine " + etichetta);
}

}  // namespace

// Starts from an object nobody has set up, then follows who owns the sub-folder list through
// borrowing, copying and release. An index outside the list answers an empty name rather than
// failing.
TEST(StatusFileBase, DefaultsAndSubFolderLists) {
    StatusFile s;
    EXPECT_EQ(s.ListaPropria, 1);
    ASSERT_EQ(s.NumeroSottocartelle, 8);
    EXPECT_EQ(s.NomeSottocartella(0), "_undofile");
    EXPECT_EQ(s.NomeSottocartella(4), "_relazione");
    EXPECT_EQ(s.NomeSottocartella(7), "_backup");
    EXPECT_EQ(s.NomeSottocartella(8), "");
    EXPECT_EQ(s.ValoreMemorizzato, 0);
    EXPECT_TRUE(s.CartellaProgetto.empty());
    // The program's global manager has the same default list.
    EXPECT_EQ(FileStato.NumeroSottocartelle, 8);

    // A borrowed list stays the caller's; a copied one is the manager's.
    std::vector<std::string> mia{"_a", "_b", "_c"};
    // The count limits a borrowed list: the vector holds three names, but with 2 given, index 2 is
    // already out of range.
    s.ImpostaCartelle(2, &mia, 0);
    EXPECT_EQ(s.ListaPropria, 0);
    EXPECT_EQ(s.NumeroSottocartelle, 2);
    EXPECT_EQ(s.NomeSottocartella(2), "");
    // Releasing a borrowed list must leave the caller's vector alone, so the pointer stays.
    s.Libera();
    EXPECT_EQ(s.Sottocartelle, &mia);
    s.ImpostaCartelle(5, &mia, 1);  // more than the list holds: only what is there
    EXPECT_EQ(s.NumeroSottocartelle, 3);
    EXPECT_NE(s.Sottocartelle, &mia);
    // Changing the caller's vector after the copy must not show through: index 0 still answers
    // "_a".
    mia[0] = "_x";
    EXPECT_EQ(s.NomeSottocartella(0), "_a");
    s.Libera();
    // An owned list is deleted and its pointer cleared, so a later lookup finds no list and gives
    // an empty name.
    EXPECT_EQ(s.Sottocartelle, nullptr);
    EXPECT_EQ(s.NomeSottocartella(0), "");
}

TEST(StatusFileBase, NamesAndPaths) {
    StatusFile s;
    // The project folder is the status file's path without its extension.
    s.ImpostaCartellaProgetto("/lavori/pendio.vrn");
    EXPECT_EQ(s.CartellaProgetto, "/lavori/pendio");
    EXPECT_EQ(s.PercorsoSottocartella(2), "/lavori/pendio/_analysis/");
    // Index -1 stands for the project folder itself, as the empty name does for PercorsoCartella.
    // These paths end with a slash, so a file name can be appended directly.
    EXPECT_EQ(s.PercorsoSottocartella(-1), "/lavori/pendio/");
    EXPECT_EQ(s.PercorsoCartella("_relazione"), "/lavori/pendio/_relazione/");
    EXPECT_EQ(s.PercorsoCartella(""), "/lavori/pendio/");

    // The last component is taken whole: the dot in "p.q" is part of a folder name, not the start
    // of an extension, and a path without a slash is its own name.
    struct Caso {
        const char* cartella;
        std::string nome;
    } casi[] = {{"/a/b/progetto", "progetto"}, {"progetto", "progetto"}, {"/a/b.c/p.q", "p.q"}};
    for (const Caso& c : casi) {
        s.CartellaProgetto = c.cartella;
        EXPECT_EQ(s.NomeCartellaProgetto(), c.nome) << c.cartella;
    }
    // A name longer than 100 characters is cut: 150 go in, 100 come out.
    s.CartellaProgetto = std::string(150, 'n');
    EXPECT_EQ(s.NomeCartellaProgetto(), std::string(100, 'n'));

    // With dopo at 1 the text goes between the name and its extension, with 0 before the name. The
    // last case has a dot only in the folder part, which must not be taken for an extension, so
    // the text goes at the very end.
    struct Suffisso {
        const char* prima;
        const char* testo;
        int dopo;
        const char* atteso;
    } suffissi[] = {{"/d/lavoro.vrn", "_16", 1, "/d/lavoro_16.vrn"},
                    {"/d/lavoro.vrn", "old_", 0, "/d/old_lavoro.vrn"},
                    {"lavoro.vrn", "_2", 1, "lavoro_2.vrn"},
                    {"/d.x/lavoro", "_16", 1, "/d.x/lavoro_16"}};
    for (const Suffisso& k : suffissi) {
        std::string p = k.prima;
        StatusFile::AggiungiSuffissoNome(p, k.testo, k.dopo);
        EXPECT_EQ(p, k.atteso);
    }
}

TEST_F(StatusFileTest, StatusFileLayoutAndMovedProject) {
    sf.ImpostaCartellaProgetto(P("pendio.vrn"));
    sf.ValoreMemorizzato = 1234;
    ASSERT_EQ(sf.ScriviFileStato(P("pendio.vrn")), 1);
    std::string b = LeggiTesto(base / "pendio.vrn");
    const std::string cartella = P("pendio");
    // The layout is an int32 length, the folder path without a terminator, then an int32 value. A
    // path of 20 characters makes a file of 28 bytes.
    ASSERT_EQ(b.size(), 4 + cartella.size() + 4);
    // Copied out with memcpy because the value's offset, 4 plus the path's length, need not be a
    // multiple of 4.
    int32_t n, v;
    std::memcpy(&n, b.data(), 4);
    std::memcpy(&v, b.data() + 4 + cartella.size(), 4);
    EXPECT_EQ(n, static_cast<int32_t>(cartella.size()));
    EXPECT_EQ(b.substr(4, cartella.size()), cartella);
    EXPECT_EQ(v, 1234);

    // Moved elsewhere: the folder comes from the file's own path; the stored
    // value is read back from its own field, so an open and a save leave the
    // file as it was.
    fs::create_directories(base / "altrove");
    // Only the status file moves, so the path stored inside it still names the old place and
    // disagrees with where it is opened from.
    fs::rename(base / "pendio.vrn", base / "altrove" / "pendio.vrn");
    StatusFile s;
    ASSERT_EQ(s.LeggiFileStato(P("altrove/pendio.vrn")), 1);
    EXPECT_EQ(s.CartellaProgetto, P("altrove/pendio"));
    EXPECT_EQ(s.ValoreMemorizzato, 1234);

    // Missing or shorter than its first int32: 0, nothing changed.
    ScriviTesto(base / "corto.vrn", "ab");
    // The three failed reads use the object that already holds a project; the check after them
    // shows that its folder survived.
    EXPECT_EQ(s.LeggiFileStato(P("manca.vrn")), 0);
    // Two bytes cannot hold the four of the length field.
    EXPECT_EQ(s.LeggiFileStato(P("corto.vrn")), 0);
    EXPECT_EQ(s.LeggiFileStato(P("altrove")), 0);  // a directory
    EXPECT_EQ(s.CartellaProgetto, P("altrove/pendio"));
    // The write does not create missing parent folders; it reports 0.
    EXPECT_EQ(s.ScriviFileStato(P("nessuna/cartella/x.vrn")), 0);

    // A write that fails (the disk is full) leaves the old file whole, and
    // nothing beside it; the user's file named as another program's
    // temporary is never written into.
    const std::string prima = LeggiTesto(base / "altrove" / "pendio.vrn");
    ScriviTesto(base / "altrove" / "pendio.vrn.tmp", "mio");
    // Asking for the temporary name in advance lets the test make just that file fail, and look
    // for it afterwards.
    const std::string temporaneo = NomeFileTemporaneo(P("altrove/pendio.vrn"));
    DiscoPienoPer(temporaneo);
    // A value different from the stored 1234, so an old file touched by the failed write would
    // differ from its earlier bytes.
    s.ValoreMemorizzato = 99;
    EXPECT_EQ(s.ScriviFileStato(P("altrove/pendio.vrn")), 0);
    // Ends the simulated full disk, so that the second write below can succeed.
    DiscoPienoPer(std::string());
    EXPECT_EQ(LeggiTesto(base / "altrove" / "pendio.vrn"), prima);
    // symlink_status does not follow links, so even a dangling link left at that name would count
    // as something left behind.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporaneo)));
    EXPECT_EQ(s.ScriviFileStato(P("altrove/pendio.vrn")), 1);
    EXPECT_EQ(LeggiTesto(base / "altrove" / "pendio.vrn.tmp"), "mio");
}

TEST_F(StatusFileTest, CreateCheckEmptyAndCopy) {
    // Set directly instead of through ImpostaCartellaProgetto, since there is no extension to take
    // off.
    sf.CartellaProgetto = P("proj");
    // Two of the three sub-folders are made; "_relazione" is left out for VerificaCartelle to
    // find.
    fs::create_directories(base / "proj" / "_analysis");
    fs::create_directories(base / "proj" / "_immagini");
    EXPECT_EQ(sf.EsisteSottocartella(1), 0);
    // The result tells what was found, not what was done: the first call answers 0 and creates the
    // missing folder, so the same call then answers 1.
    EXPECT_EQ(sf.VerificaCartelle(1), 0);  // "_relazione" was missing
    EXPECT_EQ(sf.VerificaCartelle(1), 1);
    EXPECT_EQ(sf.EsisteSottocartella(1), 1);

    ScriviTesto(base / "proj" / "_analysis" / "result.res", "r");
    ScriviTesto(base / "proj" / "_analysis" / ".nascosto", "h");
    fs::create_directories(base / "proj" / "_analysis" / "interna");
    ScriviTesto(base / "proj" / "_analysis" / "interna" / "resta.txt", "x");
    // Emptying removes the files directly inside, hidden ones too, but does not go down into
    // folders: "interna" keeps its file.
    sf.SvuotaSottocartella(0);
    EXPECT_FALSE(fs::exists(base / "proj" / "_analysis" / "result.res"));
    EXPECT_FALSE(fs::exists(base / "proj" / "_analysis" / ".nascosto"));
    EXPECT_TRUE(fs::exists(base / "proj" / "_analysis" / "interna" / "resta.txt"));

    // Copy of a whole project, overwriting, with a missing sub-folder.
    CreaProgetto(base / "vecchio", "V");
    // A source without one of the listed sub-folders must not make the copy fail.
    fs::remove_all(base / "vecchio" / "_immagini");
    ScriviTesto(base / "proj" / "dati.dat", "da sovrascrivere");
    // The source comes first, the destination second.
    EXPECT_EQ(sf.CopiaLavoro(P("vecchio"), P("proj")), 1);
    EXPECT_EQ(LeggiTesto(base / "proj" / "dati.dat"), "dati V");
    EXPECT_EQ(LeggiTesto(base / "proj" / "_analysis" / "result.res"), "risultati V");
    EXPECT_EQ(LeggiTesto(base / "proj" / "_relazione" / "relvorn.rtf"), "relazione V");
    EXPECT_FALSE(fs::exists(base / "proj" / "_immagini" / "sezione.bmp"));
    // A folder copied onto itself keeps its files.
    EXPECT_EQ(StatusFile::CopiaFileCartella(P("proj"), P("proj/.")), 1);
    // Opening the destination for writing would truncate the source when both are the same file;
    // the intact text shows that this did not happen, although the two paths are spelt
    // differently.
    EXPECT_EQ(LeggiTesto(base / "proj" / "dati.dat"), "dati V");
}

TEST_F(StatusFileTest, EmptyingKeepsReportsAndPictures) {
    CreaProgetto(base / "proj", "P");
    sf.CartellaProgetto = P("proj");
    // Of the three sub-folders, the one with the results is emptied. The data file lies in the
    // project folder itself and stays as well.
    EXPECT_EQ(sf.SvuotaCartelle(), 1);
    EXPECT_FALSE(fs::exists(base / "proj" / "_analysis" / "result.res"));
    EXPECT_EQ(LeggiTesto(base / "proj" / "_relazione" / "relvorn.rtf"), "relazione P");
    EXPECT_EQ(LeggiTesto(base / "proj" / "_immagini" / "sezione.bmp"), "immagine P");
    EXPECT_TRUE(fs::exists(base / "proj" / "dati.dat"));
}

TEST_F(StatusFileTest, SaveIntoANewFolder) {
    RegistroMessaggi registro;
    CreaProgetto(base / "vecchio", "V");
    sf.CartellaProgetto = P("vecchio");
    CartellaNuova nuova;
    // The result tells the cases apart: 2 for a folder that did not exist, 1 for one written over
    // or the project's own, 0 for a refusal or a failure, -1 for a stopped work.
    ASSERT_EQ(sf.PreparaCartellaLavoro(P("nuovo.vrn"), 1, nuova), 2);
    // Nothing exists at the destination, so there is nothing to ask.
    EXPECT_EQ(registro.Numero(), 0u);
    // Made beside its place, which stays free until it is put there.
    EXPECT_EQ(sf.CartellaProgetto, nuova.temporanea);
    EXPECT_TRUE(fs::is_directory(nuova.temporanea));
    EXPECT_FALSE(fs::exists(base / "nuovo"));
    // Between the two calls a save writes its files through CartellaProgetto, which means into the
    // temporary folder. The second call moves that folder into place and points CartellaProgetto
    // at the final name.
    ASSERT_EQ(sf.PosaCartellaLavoro(nuova, P("nuovo.vrn")), 1);
    EXPECT_EQ(sf.CartellaProgetto, P("nuovo"));
    // Nothing was replaced, so no folder is left to remove and the record is empty again.
    EXPECT_TRUE(nuova.temporanea.empty());
    for (const char* c : {"_analysis", "_relazione", "_immagini"}) EXPECT_TRUE(fs::is_directory(base / "nuovo" / c));
    // The user's reports and pictures come along; the data and results are
    // the save's to write.
    EXPECT_EQ(LeggiTesto(base / "nuovo" / "_relazione" / "relvorn.rtf"), "relazione V");
    EXPECT_EQ(LeggiTesto(base / "nuovo" / "_immagini" / "sezione.bmp"), "immagine V");
    EXPECT_FALSE(fs::exists(base / "nuovo" / "dati.dat"));
    EXPECT_FALSE(fs::exists(base / "nuovo" / "_analysis" / "result.res"));
    EXPECT_EQ(LeggiTesto(base / "vecchio" / "dati.dat"), "dati V");

    // A project never saved copies nothing.
    StatusFile s;
    // CartellaProgetto is still empty here, so there is no previous project to copy from; the
    // sub-folders are created all the same.
    s.ImpostaCartelle(3, &tre, 1);
    CartellaNuova primo;
    ASSERT_EQ(s.PreparaCartellaLavoro(P("primo.vrn"), 1, primo), 2);
    ASSERT_EQ(s.PosaCartellaLavoro(primo, P("primo.vrn")), 1);
    EXPECT_TRUE(fs::is_directory(base / "primo" / "_analysis"));
    EXPECT_FALSE(fs::exists(base / "primo" / "dati.dat"));
}

TEST_F(StatusFileTest, SaveOverAnExistingFolderAsks) {
    CreaProgetto(base / "proj", "P");
    CreaProgetto(base / "vecchio", "V");
    // Leaves each project with a report the other lacks, so the merged folder must hold both. The
    // picture "sezione.bmp" exists in both and shows which one wins.
    fs::remove(base / "vecchio" / "_relazione" / "relvorn.rtf");
    ScriviTesto(base / "vecchio" / "_relazione" / "altra.rtf", "altra V");
    ScriviTesto(base / "proj" / "note" / "mie.txt", "note P");
    sf.CartellaProgetto = P("vecchio");
    {
        // No: nothing deleted, the project folder stays the old one.
        RegistroMessaggi registro;
        // The answer has to be set before the call, because the question is asked inside it.
        registro.Rispondi(IDNO);
        CartellaNuova nuova;
        EXPECT_EQ(sf.PreparaCartellaLavoro(P("proj.vrn"), 1, nuova), 0);
        ASSERT_EQ(registro.Numero(), 1u);
        // The question names the folder it would write over.
        EXPECT_EQ(registro.Messaggi()[0].testo,
                  "La cartella selezionata già esiste:\n" + P("proj") + "\nSovrascrivere i lavori contenuti ?");
        // The low four bits of the flags hold the set of buttons; the mask drops the icon and the
        // other options.
        EXPECT_EQ(registro.Messaggi()[0].flags & 0xF, MB_YESNO);
        EXPECT_EQ(sf.CartellaProgetto, P("vecchio"));
        EXPECT_TRUE(fs::exists(base / "proj" / "_analysis" / "result.res"));
        // After a No the record is empty: there is nothing to put in place and nothing to remove.
        EXPECT_TRUE(nuova.temporanea.empty());
    }
    {
        // Yes: the folder is made beside, the one written over untouched
        // until it is put in its place.
        RegistroMessaggi registro;
        registro.Rispondi(IDYES);
        CartellaNuova nuova;
        ASSERT_EQ(sf.PreparaCartellaLavoro(P("proj.vrn"), 1, nuova), 1);
        EXPECT_EQ(sf.CartellaProgetto, nuova.temporanea);
        // Even after the Yes, the existing folder keeps its results; until PosaCartellaLavoro
        // runs, the save can still be given up without loss.
        EXPECT_EQ(LeggiTesto(base / "proj" / "_analysis" / "result.res"), "risultati P");
        ASSERT_EQ(sf.PosaCartellaLavoro(nuova, P("proj.vrn")), 1);
        EXPECT_EQ(sf.CartellaProgetto, P("proj"));
        // Its results go, the user's reports, pictures and other files
        // stay, and the previous project's come in.
        EXPECT_FALSE(fs::exists(base / "proj" / "_analysis" / "result.res"));
        EXPECT_EQ(LeggiTesto(base / "proj" / "_relazione" / "relvorn.rtf"), "relazione P");
        EXPECT_EQ(LeggiTesto(base / "proj" / "_relazione" / "altra.rtf"), "altra V");
        // Where both projects have a file of the same name, the one coming from the previous
        // project replaces the one that was there.
        EXPECT_EQ(LeggiTesto(base / "proj" / "_immagini" / "sezione.bmp"), "immagine V");
        EXPECT_EQ(LeggiTesto(base / "proj" / "note" / "mie.txt"), "note P");
        // The old project's data file is not brought over. The test writes none into the temporary
        // folder, so the destination's own is still there.
        EXPECT_EQ(LeggiTesto(base / "proj" / "dati.dat"), "dati P");
        // The folder replaced waits beside until it is removed.
        ASSERT_FALSE(nuova.temporanea.empty());
        // After the exchange the record names the replaced folder, which still has its results, so
        // the caller decides when they are finally deleted.
        EXPECT_EQ(LeggiTesto(fs::path(nuova.temporanea) / "_analysis" / "result.res"), "risultati P");
        EXPECT_TRUE(StatusFile::RimuoviCartellaAccanto(nuova));
        // Once it is removed, no temporary name may remain beside the projects.
        for (const auto& e : fs::directory_iterator(base))
            EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
    }
}

TEST_F(StatusFileTest, SaveAsOntoItsOwnFolderLosesNothing) {
    CreaProgetto(base / "proj", "P");
    sf.CartellaProgetto = P("proj");
    // The same folder spelt another way is still the project's own.
    for (const std::string& nome : {P("proj.vrn"), P("./proj.vrn"), P("altro/../proj.vrn")}) {
        // The spelling "altro/../proj" resolves only if "altro" exists on systems that walk a path
        // component by component.
        fs::create_directories(base / "altro");
        RegistroMessaggi registro;
        registro.Rispondi(IDYES);
        CartellaNuova nuova;
        // The result is 1 but the record stays empty: on its own folder the save works in place,
        // with no temporary folder and no call to PosaCartellaLavoro.
        ASSERT_EQ(sf.PreparaCartellaLavoro(nome, 1, nuova), 1) << nome;
        EXPECT_TRUE(nuova.temporanea.empty());
        EXPECT_EQ(sf.CartellaProgetto, P("proj"));
        EXPECT_EQ(LeggiTesto(base / "proj" / "dati.dat"), "dati P");
        EXPECT_EQ(LeggiTesto(base / "proj" / "_relazione" / "relvorn.rtf"), "relazione P");
        EXPECT_EQ(LeggiTesto(base / "proj" / "_immagini" / "sezione.bmp"), "immagine P");
        EXPECT_TRUE(fs::is_directory(base / "proj" / "_analysis"));
    }
}

TEST_F(StatusFileTest, FolderThatCannotBeCreated) {
    sf.CartellaProgetto = P("vecchio");
    RegistroMessaggi registro;
    CartellaNuova nuova;
    // Only the last folder of a path is created; here its parent "manca/sotto" is missing too, and
    // the message says so.
    ASSERT_EQ(sf.PreparaCartellaLavoro(P("manca/sotto/proj.vrn"), 1, nuova), 0);
    ASSERT_EQ(registro.Numero(), 1u);
    EXPECT_EQ(registro.Messaggi()[0].testo, "Non riesco a creare la cartella " + P("manca/sotto/proj") +
                                                ": la cartella che la deve contenere non esiste. Il lavoro non è "
                                                "stato salvato.");
    EXPECT_EQ(sf.CartellaProgetto, P("vecchio"));
    // A file where the folder should be.
    ScriviTesto(base / "file", "x");
    // Without its extension the name becomes "file", which is already an ordinary file. It must be
    // neither replaced nor changed.
    EXPECT_EQ(sf.PreparaCartellaLavoro(P("file.vrn"), 0, nuova), 0);
    EXPECT_EQ(sf.CartellaProgetto, P("vecchio"));
    EXPECT_EQ(LeggiTesto(base / "file"), "x");
    for (const auto& e : fs::directory_iterator(base))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(StatusFileTest, MovedFolderIsOpenedOnlyWhenTheUserAgrees) {
    // Puts the current directory back through its destructor, so that it also happens when an
    // ASSERT leaves the test early, and before the fixture removes the temporary folder that
    // contains "qui".
    struct DirectoryCorrente {
        fs::path prima = fs::current_path();
        ~DirectoryCorrente() { fs::current_path(prima); }
    } ripristino;
    fs::create_directories(base / "qui");
    // The search looks in the current directory for a folder with the project folder's last name:
    // for "altrove/pendio" that is "qui/pendio".
    fs::current_path(base / "qui");
    const int linguaPrima = Lingua;

    sf.CartellaProgetto = P("altrove/pendio");
    {
        // Neither folder holds the data file: no question.
        RegistroMessaggi registro;
        EXPECT_EQ(sf.CercaCartellaAlternativa("dati.dat"), 0);
        EXPECT_EQ(registro.Numero(), 0u);
    }
    ScriviTesto(base / "qui" / "pendio" / "dati.dat", "d");
    {
        RegistroMessaggi registro;
        registro.Rispondi(IDNO);
        // The four results are 0 when the file is in neither folder, -1 when the user declines, 2
        // when the other folder is accepted and 1 when the project folder already holds the file.
        EXPECT_EQ(sf.CercaCartellaAlternativa("dati.dat"), -1);
        ASSERT_EQ(registro.Numero(), 1u);
        EXPECT_TRUE(registro.Contiene("Aprire questo progetto?"));
        EXPECT_EQ(registro.Messaggi()[0].flags & 0xF, MB_YESNO);
        EXPECT_EQ(sf.CartellaProgetto, P("altrove/pendio"));
    }
    {
        // The question follows the program's language; the global is put back at the end of the
        // block so the later tests see the one they expect.
        Lingua = 1;
        RegistroMessaggi registro;
        registro.Rispondi(IDYES);
        EXPECT_EQ(sf.CercaCartellaAlternativa("dati.dat"), 2);
        EXPECT_TRUE(registro.Contiene("Open this project?"));
        // Accepting changes the project folder, which is why the same call below finds the file at
        // once and asks nothing.
        EXPECT_EQ(sf.CartellaProgetto, P("qui/pendio"));
        Lingua = linguaPrima;
    }
    {
        // Now the project folder holds it.
        RegistroMessaggi registro;
        EXPECT_EQ(sf.CercaCartellaAlternativa("dati.dat"), 1);
        EXPECT_EQ(registro.Numero(), 0u);
    }
}

// "Salva con nome" copies the old project beside its long work: each file
// in blocks, put in place whole. A work stopped before the copy gets under
// way copies nothing and leaves nothing beside; left to go on, a file of
// several blocks arrives byte for byte.
TEST_F(StatusFileTest, TheCopyOfTheProjectBesideAWorkHearsItsStop) {
    CreaProgetto(base / "vecchio", "V");
    // Three blocks of 1 MiB and 17 bytes more, 3145745 in all: an odd size, so the last piece is a
    // short one for any block size that is a power of two.
    std::string grande(3 * (1 << 20) + 17, '\0');
    // The pattern repeats every 251 bytes, a prime, so it does not fall in step with the blocks: a
    // block lost, repeated or out of order would change the content.
    for (size_t i = 0; i < grande.size(); ++i) grande[i] = static_cast<char>(i * 7 % 251);
    ScriviTesto(base / "vecchio" / "_relazione" / "grande.rtf", grande);
    // A handler that does nothing takes the place of the current one, which is kept and put back
    // at the end of the test.
    GestoreInterruzione g;
    g.elaboraMessaggi = [] {};
    GestoreInterruzione prima = ImpostaGestoreInterruzione(std::move(g));
    // Lists the files below a folder at any depth, without the folders, by their paths relative to
    // it.
    auto file = [](const fs::path& c) {
        std::vector<std::string> f;
        for (const auto& e : fs::recursive_directory_iterator(c))
            if (e.is_regular_file()) f.push_back(fs::relative(e.path(), c).generic_string());
        return f;
    };
    {
        sf.CartellaProgetto = P("vecchio");
        LavoroLungo lavoro("Salvataggio del lavoro in corso", 1000);
        // Raised once the work exists and before the copy begins. The next block does not lower it
        // itself, yet expects its own work to run to the end.
        RichiestaInterruzione = 1;
        CartellaNuova nuova;
        // A stop has its own result, -1, so the caller can tell it from a refusal or an error; the
        // project folder is as before.
        ASSERT_EQ(sf.PreparaCartellaLavoro(P("fermato.vrn"), 1, nuova, {}, &lavoro), -1);
        EXPECT_TRUE(lavoro.Fermato());
        EXPECT_EQ(sf.CartellaProgetto, P("vecchio"));
        EXPECT_FALSE(fs::exists(base / "fermato"));
        for (const auto& e : fs::directory_iterator(base))
            EXPECT_EQ(e.path().string().find("fermato"), std::string::npos) << e.path();
    }
    {
        sf.CartellaProgetto = P("vecchio");
        LavoroLungo lavoro("Salvataggio del lavoro in corso", 1000);
        CartellaNuova nuova;
        // The list names files, relative to the project folder, to copy besides the reports and
        // pictures. With the result file that makes four: two reports, a picture and "result.res",
        // but not "dati.dat".
        ASSERT_EQ(sf.PreparaCartellaLavoro(P("nuovo.vrn"), 1, nuova, {"_analysis/result.res"}, &lavoro), 2);
        ASSERT_EQ(sf.PosaCartellaLavoro(nuova, P("nuovo.vrn")), 1);
        // The reports and pictures, and the file named to take along.
        EXPECT_EQ(file(base / "nuovo").size(), 4u);
        // Compared inside EXPECT_TRUE so that a failure does not print three megabytes of text.
        EXPECT_TRUE(LeggiTesto(base / "nuovo" / "_relazione" / "grande.rtf") == grande);
        EXPECT_EQ(LeggiTesto(base / "nuovo" / "_analysis" / "result.res"), "risultati V");
    }
    ImpostaGestoreInterruzione(std::move(prima));
}
