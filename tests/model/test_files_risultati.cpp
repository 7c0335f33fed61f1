// The results file of a real project (ACADS 1(a): 41 analysed surfaces, a
// centre grid, three error entries) opened as the user opens it, with the
// analysis routines the program installs: read whole or refused with a
// message and the project's data kept; results shown only beside the data
// they were written with, whatever step a save stopped at, also in a folder
// without the record of the pairs or with a damaged one (the folder a save
// of the previous release left is the legacy-kill-window project).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cmath>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "Analisi.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "FileCartella.h"
#include "RegistroMessaggi.h"
#include "Relazionevorn.h"
#include "U_costanti.h"
#include "U_statisuperficie.h"
#include "U_errori.h"
#include "U_configurazione.h"
#include "U_frel.h"
#include "U_lavoro.h"
#include "U_pendio.h"
#include "U_statusfile.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "test_files_supporto.h"

namespace {

using Byte = std::vector<uint8_t>;

Byte Dato(const std::string& nome) { return ByteProgetto("results-acads1a-" + nome); }

// "p.vrn" beside the project folder "p" holding the project's data file.
class RisultatiAcads : public ::testing::Test {
protected:
    CartellaTemporanea temporanea{"risultati"};
    fs::path cartella, vrn;
    const Byte dati = Dato("dati.dat");
    const Byte originale = Dato("original.res");

    void SetUp() override {
        cartella = temporanea.Percorso() / "p";
        vrn = temporanea.Percorso() / "p.vrn";
        fs::create_directories(cartella / CARTELLA_RISULTATI);
        ScriviByte(Dati(), dati);
        FileStato.CartellaProgetto = cartella.generic_string();
        ASSERT_EQ(1, FileStato.ScriviFileStato(vrn.generic_string()));
    }
    void TearDown() override {
        AzzeraRisultati();
        PulisciErrori();
        FileStato.CartellaProgetto.clear();
        Lingua = 0;
    }
    fs::path Dati() const { return cartella / NOME_FILE_DATI; }
    fs::path Risultati() const { return cartella / CARTELLA_RISULTATI / NOME_FILE_RISULTATI; }
    fs::path Riserva() const { return cartella / CARTELLA_RISULTATI / "result.res.bak"; }
    fs::path Abbinamenti() const { return cartella / CARTELLA_RISULTATI / NOME_FILE_ABBINAMENTI; }

    // The folder's files; an empty content: no such file.
    void Poni(const Byte& d, const Byte& r, const Byte& bak, const Byte& sig) {
        for (auto [p, b] : {std::pair{Dati(), &d}, {Risultati(), &r}, {Riserva(), &bak}, {Abbinamenti(), &sig}}) {
            if (b->empty())
                fs::remove(p);
            else
                ScriviByte(p, *b);
        }
    }
    // A folder without a record of its pairs as a kill during the first
    // save of another project into it left it (the files `nome`-...): the
    // data, the other project's results, the data's own set aside, and the
    // other project's data and record half written. Those three contents.
    struct CartellaUccisa {
        Byte dati, altri, propri;
    };
    CartellaUccisa PoniUccisa(const std::string& nome) {
        CartellaUccisa c{ByteProgetto(nome + "-dati.dat"), ByteProgetto(nome + "-result.res"),
                         ByteProgetto(nome + "-result.res.bak")};
        ScriviByte(cartella / "dati.dat.tmp", ByteProgetto(nome + "-other-dati.dat"));
        ScriviByte(Abbinamenti().string() + ".tmp", ByteProgetto(nome + "-result.sig.tmp"));
        Poni(c.dati, c.altri, c.propri, {});
        return c;
    }
    // Opens the project as the File menu does.
    int Apri() { return ApriComeIlMenu(vrn); }
    static void Scrivi(const fs::path& p, const Byte& b) {
        if (b.empty()) {
            fs::remove(p);
            return;
        }
        ScriviByte(p, b);
    }
};

// The folder a save of the previous release left when it was stopped
// between its renames: new results (a soil a tenth stronger, FSmin 1.0497)
// beside the old data, whose own results (FSmin 1.0290) were set aside.
const Byte DatiVecchi = ByteProgetto("legacy-kill-window-dati.dat");
const Byte RisultatiNuovi = ByteProgetto("legacy-kill-window-result.res");
const Byte RisultatiVecchi = ByteProgetto("legacy-kill-window-result.res.bak");

}  // namespace

TEST_F(RisultatiAcads, TheFileAsWrittenOpensAndSavesAgainByteIdentical) {
    ScriviByte(Risultati(), originale);
    RegistroMessaggi registro;
    ASSERT_EQ(1, Apri());
    EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
    ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
    EXPECT_EQ(41, IntestazioneRisultati.NumeroSuperfici);
    EXPECT_EQ(3, NumeroErrori);
    ASSERT_EQ(1, SalvaDati(0));
    EXPECT_EQ(originale, LeggiByte(Risultati()));
    EXPECT_EQ(dati, LeggiByte(Dati()));
}

TEST_F(RisultatiAcads, ADamagedFileIsRefusedWithAMessageAndTheDataStayOpen) {
    struct Caso {
        const char* file;
        const char* perche;
    } casi[] = {
        {"count-40.res", "the header counts 40 of 41 records"},
        {"count-0.res", "the header counts no record"},
        {"fs-crit-nan.res", "NaN factor on the critical surface"},
        {"summary-index-minus-1.res", "the analysed method's summary names surface -1"},
        {"geometry-nan.res", "NaN centre and radius"},
    };
    const char* messaggi[] = {"Il file dei risultati è danneggiato", "The results file is damaged"};
    for (int lingua = 0; lingua < 2; ++lingua) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.file) + ": " + c.perche);
            const Byte danneggiato = Dato(c.file);
            ScriviByte(Risultati(), danneggiato);
            Lingua = lingua;
            RegistroMessaggi registro;
            ASSERT_EQ(1, Apri());
            EXPECT_EQ(1u, registro.Numero());
            EXPECT_TRUE(registro.Contiene(messaggi[lingua]));
            // The project's data are open, without results.
            EXPECT_EQ(0, ContatoriLavoro.RisultatiPresenti);
            EXPECT_TRUE(SuperficiAnalizzate.Vuota());
            EXPECT_EQ(nullptr, MagliaCentri);
            EXPECT_EQ(0, NumeroErrori);
            EXPECT_GT(ContatoriLavoro.NumeroTerreni, 0);
            EXPECT_GT(Pendio.NumeroSuperfici, 0);
            EXPECT_EQ(danneggiato, LeggiByte(Risultati()));
        }
    }
}

TEST_F(RisultatiAcads, AReadingWithoutTheAnalysisRoutinesSaysSoInTheErrorList) {
    // Saved once, so that the record vouches for the results: without the
    // routines nothing else could.
    ScriviByte(Risultati(), originale);
    ASSERT_EQ(1, Apri());
    ASSERT_EQ(1, SalvaDati(0));
    AnalisiRicalcolaSuperficie = nullptr;
    ASSERT_EQ(1, Apri());
    ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
    ASSERT_EQ(4, NumeroErrori);
    EXPECT_EQ(1104, ListaErrori[3].codice);
    EXPECT_EQ(IntestazioneRisultati.SuperficieMinimo + 1, ListaErrori[3].argomenti[0]);
}

TEST_F(RisultatiAcads, ASaveStoppedAtAnyStepOpensWithTheDataOwnResults) {
    // The project as found (no record of its pairs), saved once: the old
    // pair. Then changed data and results saved: the new pair.
    ScriviByte(Risultati(), originale);
    ASSERT_EQ(1, Apri());
    ASSERT_EQ(1, SalvaDati(0));
    const Byte d1 = LeggiByte(Dati()), r1 = LeggiByte(Risultati()), s1 = LeggiByte(Abbinamenti());
    ASSERT_EQ(originale, r1);
    const double area = SuperficiAnalizzate[7].area;
    SuperficiAnalizzate[7].area = area + 1.0;
    std::snprintf(DatiGenerali.Progetto, sizeof DatiGenerali.Progetto, "%s", "Nuovo");
    ASSERT_EQ(1, SalvaDati(0));
    const Byte d2 = LeggiByte(Dati()), r2 = LeggiByte(Risultati()), s2 = LeggiByte(Abbinamenti());
    ASSERT_NE(d1, d2);
    ASSERT_NE(r1, r2);
    EXPECT_FALSE(fs::exists(Riserva()));

    // The files on disk at each step of a save (results set aside, new
    // results in place, their record in place, new data in place), and what
    // opening must show: the old pair, or the new one.
    struct Caso {
        const char* passo;
        Byte d, r, bak, sig;
        bool nuovi;
    } casi[] = {
        {"old results set aside", d1, {}, r1, s1, false},
        {"new results beside the old data", d1, r2, r1, s1, false},
        {"new record beside the old data", d1, r2, r1, s2, false},
        {"new data, old results not yet removed", d2, r2, r1, s2, true},
        {"a project saved before the record existed, its results set aside", d1, {}, r1, {}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.passo);
        Scrivi(Dati(), c.d);
        Scrivi(Risultati(), c.r);
        Scrivi(Riserva(), c.bak);
        Scrivi(Abbinamenti(), c.sig);
        RegistroMessaggi registro;
        ASSERT_EQ(1, Apri());
        EXPECT_EQ(0u, registro.Numero());
        EXPECT_EQ(c.nuovi, std::string(DatiGenerali.Progetto) == "Nuovo");
        ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
        EXPECT_EQ(c.nuovi ? area + 1.0 : area, SuperficiAnalizzate[7].area);
        EXPECT_EQ(c.nuovi ? r2 : r1, LeggiByte(Risultati()));
        fs::remove(Riserva());
    }
}

TEST_F(RisultatiAcads, ResultsOfOtherDataOrNoneAreNotShownAndSaySo) {
    ScriviByte(Risultati(), originale);
    ASSERT_EQ(1, Apri());
    ASSERT_EQ(1, SalvaDati(0));
    const Byte d1 = LeggiByte(Dati());
    std::snprintf(DatiGenerali.Progetto, sizeof DatiGenerali.Progetto, "%s", "Nuovo");
    SuperficiAnalizzate[7].area += 1.0;
    ASSERT_EQ(1, SalvaDati(0));
    const Byte r2 = LeggiByte(Risultati()), s2 = LeggiByte(Abbinamenti());
    struct Caso {
        const char* come;
        bool abbinamenti;
        bool risultati;
        const char* messaggio[2];
    } casi[] = {
        // The old data beside the new results, the old ones gone.
        {"other data's results", true, true,
         {"non appartengono ai dati del lavoro", "do not belong to the project's data"}},
        {"no results file", false, false, {"Il file dei risultati manca", "The results file is missing"}},
    };
    for (int lingua = 0; lingua < 2; ++lingua)
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.come);
            ScriviByte(Dati(), d1);
            Scrivi(Risultati(), c.risultati ? r2 : Byte{});
            Scrivi(Abbinamenti(), c.abbinamenti ? s2 : Byte{});
            Lingua = lingua;
            RegistroMessaggi registro;
            ASSERT_EQ(1, Apri());
            EXPECT_EQ(1u, registro.Numero());
            EXPECT_TRUE(registro.Contiene(c.messaggio[lingua])) << registro.Testi().front();
            EXPECT_EQ(0, ContatoriLavoro.RisultatiPresenti);
            EXPECT_TRUE(SuperficiAnalizzate.Vuota());
            EXPECT_NE("Nuovo", std::string(DatiGenerali.Progetto));
        }
}

// Where the record of the pairs cannot say (a project folder saved before
// it existed, the first save of such a folder stopped at any step, a damaged
// record): results told apart from the data by the critical surface
// computed again.

TEST_F(RisultatiAcads, AFolderOfThePreviousReleaseShowsOnlyResultsWhoseCriticalSurfaceTheDataGiveAgain) {
    // As the crash left it: the results set aside are the data's own, and
    // they come back.
    Poni(DatiVecchi, RisultatiNuovi, RisultatiVecchi, {});
    {
        RegistroMessaggi registro;
        ASSERT_EQ(1, Apri());
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
        ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
        EXPECT_NEAR(1.0290, IntestazioneRisultati.FSMinimo, 5e-5);
        EXPECT_EQ(RisultatiVecchi, LeggiByte(Risultati()));
        EXPECT_FALSE(fs::exists(Riserva()));
    }

    // Without the set-aside copy: the results are not the data's, and the
    // message says so with both factors, in the program's language.
    const char* messaggi[] = {"non corrispondono ai dati del lavoro", "do not match the project's data"};
    for (int lingua : {0, 1}) {
        SCOPED_TRACE(lingua);
        Poni(DatiVecchi, RisultatiNuovi, {}, {});
        Lingua = lingua;
        RegistroMessaggi registro;
        ASSERT_EQ(1, Apri());
        ASSERT_EQ(1u, registro.Numero());
        const std::string testo = registro.Testi().front();
        EXPECT_NE(std::string::npos, testo.find(messaggi[lingua])) << testo;
        EXPECT_NE(std::string::npos, testo.find("1.0497")) << testo;
        EXPECT_EQ(0, ContatoriLavoro.RisultatiPresenti);
        EXPECT_TRUE(SuperficiAnalizzate.Vuota());
        EXPECT_GT(ContatoriLavoro.NumeroTerreni, 0);
        EXPECT_EQ(RisultatiNuovi, LeggiByte(Risultati()));
    }

    // The old data's own results file, intact: shown with no message (a
    // re-sliced critical surface moves by far less than the tolerance).
    Poni(DatiVecchi, RisultatiVecchi, {}, {});
    RegistroMessaggi registro;
    ASSERT_EQ(1, Apri());
    EXPECT_EQ(0u, registro.Numero());
    EXPECT_EQ(1, ContatoriLavoro.RisultatiPresenti);
}

TEST_F(RisultatiAcads, TheFirstSaveOfAFolderWithoutTheRecordStoppedAtAnyStepOpensWithTheDataOwnResults) {
    // The folder of the previous release, opened (its own results), then
    // saved with changed data and the results of another run.
    Poni(DatiVecchi, RisultatiVecchi, {}, {});
    ASSERT_EQ(1, Apri());
    ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
    {
        // The new results as they are on disk (not computed again).
        auto ricalcola = AnalisiRicalcolaSuperficie;
        AnalisiRicalcolaSuperficie = nullptr;
        BinReader r(RisultatiNuovi.data(), RisultatiNuovi.size());
        ASSERT_EQ(1, LeggiRisultati(r));
        AnalisiRicalcolaSuperficie = ricalcola;
        PulisciErrori();
        ContatoriLavoro.NumeroErrori = 0;
    }
    std::snprintf(DatiGenerali.Progetto, sizeof DatiGenerali.Progetto, "%s", "Nuovo");
    ASSERT_EQ(1, SalvaDati(0));
    const Byte d2 = LeggiByte(Dati()), r2 = LeggiByte(Risultati()), s2 = LeggiByte(Abbinamenti());
    ASSERT_NE(DatiVecchi, d2);
    ASSERT_FALSE(s2.empty());

    // The files at each step of that save, in the order it takes them: the
    // record first (it names both pairs), the old results set aside, the new
    // ones in place, the new data in place. Then the state that the order
    // of before (the results before the record) or the previous release
    // left, without the record.
    struct Caso {
        const char* passo;
        Byte d, r, bak, sig;
        bool nuovi;
    } casi[] = {
        {"the record in place", DatiVecchi, RisultatiVecchi, {}, s2, false},
        {"the old results set aside", DatiVecchi, {}, RisultatiVecchi, s2, false},
        {"the new results in place", DatiVecchi, r2, RisultatiVecchi, s2, false},
        {"the new data in place", d2, r2, RisultatiVecchi, s2, true},
        {"new results beside the old data, no record", DatiVecchi, r2, RisultatiVecchi, {}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.passo);
        Poni(c.d, c.r, c.bak, c.sig);
        RegistroMessaggi registro;
        ASSERT_EQ(1, Apri());
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
        EXPECT_EQ(c.nuovi, std::string(DatiGenerali.Progetto) == "Nuovo");
        ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
        EXPECT_NEAR(c.nuovi ? 1.0497 : 1.0290, IntestazioneRisultati.FSMinimo, 5e-5);
        EXPECT_EQ(c.nuovi ? r2 : RisultatiVecchi, LeggiByte(Risultati()));
    }
}

TEST_F(RisultatiAcads, AFolderWhoseResultsAreNotTheDataOwnRecordsNoPairOfThem) {
    // Opened without results (they are another soil's), then given the
    // results of a run and saved: the record must not name the old files
    // as a pair, or a save stopped after setting them aside would bring
    // them back as the data's.
    Poni(DatiVecchi, RisultatiVecchi, {}, {});
    ASSERT_EQ(1, Apri());
    const int errori = ContatoriLavoro.NumeroErrori;
    Poni(DatiVecchi, RisultatiNuovi, {}, {});
    {
        RegistroMessaggi registro;
        ASSERT_EQ(1, Apri());
        ASSERT_EQ(0, ContatoriLavoro.RisultatiPresenti);
    }
    ContatoriLavoro.NumeroErrori = errori;
    BinReader r(RisultatiVecchi.data(), RisultatiVecchi.size());
    ASSERT_EQ(1, LeggiRisultati(r));
    std::snprintf(DatiGenerali.Progetto, sizeof DatiGenerali.Progetto, "%s", "Nuovo");
    {
        // The results left unread replaced, as the user agrees.
        RegistroMessaggi domanda;
        domanda.Rispondi(IDYES);
        ASSERT_EQ(1, SalvaDati(0));
    }
    // The record names the new pair alone.
    EXPECT_EQ(1, I32In(LeggiByte(Abbinamenti()), 8));
    // Stopped once the old results were set aside: the record, which would
    // name the new pair alone, is not there yet; the results are told apart
    // by their critical surface.
    Poni(DatiVecchi, {}, RisultatiNuovi, {});
    RegistroMessaggi registro;
    ASSERT_EQ(1, Apri());
    EXPECT_EQ(0, ContatoriLavoro.RisultatiPresenti);
    EXPECT_TRUE(registro.Contiene("non corrispondono ai dati del lavoro")) << registro.Testi().front();
}

TEST_F(RisultatiAcads, ARecordThatMatchesNeitherFileIsSaidDamagedAndTheCriticalSurfaceDecides) {
    // ACADS 1(a) as saved, with one bit of the data's digest changed in its
    // record: the critical surface decides. The record as written, with the
    // results file changed beside it (a value no range refuses, the first
    // record's area, or its count of records): the record knows the data
    // file, so the results file is the damaged one.
    const Byte d = ByteProgetto("sig-digest-bit-dati.dat"), r = ByteProgetto("sig-digest-bit-result.res"),
               sigGuasto = ByteProgetto("sig-digest-bit-result.sig");
    Byte sig = sigGuasto;
    sig[14] ^= 0x40;
    Byte area = r, conteggio = r;
    area[168] ^= 0x01;
    conteggio[0] ^= 0x01;
    const char* nonCorrisponde[] = {"(result.sig) non corrisponde ai file del lavoro",
                                    "(result.sig) does not match the project's files"};
    const char* letti[] = {"I risultati presenti sono stati letti", "The results on disk have been read"};
    const char* guasti[] = {"Il file dei risultati è danneggiato", "The results file is damaged"};
    {
        Poni(d, r, {}, sig);
        RegistroMessaggi registro;
        ASSERT_EQ(1, Apri());
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
        ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
        EXPECT_EQ(41, IntestazioneRisultati.NumeroSuperfici);
    }
    struct Caso {
        const char* come;
        const Byte &risultati, &record;
        bool letti;
    } casi[] = {
        {"a bit of the data's digest", r, sigGuasto, true},
        {"a value of the results", area, sig, false},
        {"the count of the results", conteggio, sig, false},
    };
    for (int lingua : {0, 1})
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.come) + (lingua ? " en" : " it"));
            Lingua = lingua;
            Poni(d, c.risultati, {}, c.record);
            RegistroMessaggi registro;
            ASSERT_EQ(1, Apri());
            ASSERT_EQ(1u, registro.Numero());
            const std::string testo = registro.Testi().front();
            // A results file that cannot be read explains the record.
            EXPECT_EQ(c.letti, testo.find(nonCorrisponde[lingua]) != std::string::npos) << testo;
            EXPECT_NE(std::string::npos, testo.find(c.letti ? letti[lingua] : guasti[lingua])) << testo;
            EXPECT_FALSE(registro.Contiene("non appartengono") || registro.Contiene("do not belong")) << testo;
            EXPECT_EQ(c.letti ? 1 : 0, ContatoriLavoro.RisultatiPresenti);
            if (c.letti) {
                EXPECT_EQ(41, IntestazioneRisultati.NumeroSuperfici);
            }
            EXPECT_EQ(c.risultati, LeggiByte(Risultati()));
            EXPECT_EQ(c.record, LeggiByte(Abbinamenti()));
        }
}

// What a save and a report killed on the way leave beside the files they
// were writing (the program's own temporaries) goes with the next open of
// the project; the user's files named as the temporaries of other programs
// ("dati.dat.tmp", "p.vrn.tmp" ...), a folder or a link of the program's
// names, and a temporary a running program is writing stay as they are.
TEST_F(RisultatiAcads, OpeningTheProjectRemovesOnlyTheTemporariesAWriteCutShortLeft) {
    ScriviByte(Risultati(), originale);
    const fs::path relazione = cartella / "_relazione";
    fs::create_directories(relazione);
    const std::vector<fs::path> file{Dati(),        cartella / "autosave.dat",   Risultati(), Abbinamenti(),
                                     relazione / "relvorn.rtf", cartella / "Gelvo.bin"};
    std::vector<fs::path> temporanei, utente;
    for (const fs::path& f : file) {
        temporanei.push_back(NomeFileTemporaneo(f.string()));
        utente.push_back(f.string() + ".tmp");
    }
    for (const fs::path& t : temporanei) ScriviByte(t, {1, 2, 3});
    // The status file's: the user's, and the program's, which only the mark
    // of the save that wrote it removes (or puts in place).
    utente.push_back(vrn.string() + ".tmp");
    for (const fs::path& u : utente) ScriviByte(u, {'u'});
    ScriviByte(NomeFileTemporaneo(vrn.string()), {5});
    const fs::path altroNome = cartella / "dati.dat.tmp.tmp";
    ScriviByte(altroNome, {4});
    auto utenteIntatto = [&] {
        for (const fs::path& u : utente) EXPECT_EQ(Byte{'u'}, LeggiByte(u)) << u;
        EXPECT_EQ(Byte{4}, LeggiByte(altroNome));
    };

    // A project that cannot be opened leaves them all.
    Byte corto = dati;
    corto.resize(dati.size() - 1);
    ScriviByte(Dati(), corto);
    {
        RegistroMessaggi registro;
        EXPECT_EQ(0, Apri());
    }
    for (const fs::path& t : temporanei) EXPECT_TRUE(fs::exists(t)) << t;
    utenteIntatto();

    ScriviByte(Dati(), dati);
    {
        RegistroMessaggi registro;
        ASSERT_EQ(1, Apri());
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
    }
    ASSERT_EQ("relvorn", Relazione.NomeFile);
    for (const fs::path& t : temporanei) EXPECT_FALSE(fs::exists(fs::symlink_status(t))) << t;
    utenteIntatto();
    EXPECT_EQ(Byte{5}, LeggiByte(NomeFileTemporaneo(vrn.string())));
    EXPECT_EQ(dati, LeggiByte(Dati()));
    EXPECT_EQ(originale, LeggiByte(Risultati()));
    EXPECT_EQ(1, ContatoriLavoro.RisultatiPresenti);

    // A folder and a link of those names stay, and so does the temporary
    // a write under way holds.
    fs::create_directories(temporanei[0]);
    fs::create_symlink("/dev/null", temporanei[2]);
    std::FILE* inCorso = ApriFileTemporaneo(relazione.string() + "/relvorn.rtf");
    ASSERT_NE(nullptr, inCorso);
    ASSERT_EQ(1, Apri());
    EXPECT_TRUE(fs::is_directory(temporanei[0]));
    EXPECT_TRUE(fs::is_symlink(temporanei[2]));
    EXPECT_TRUE(fs::exists(temporanei[4]));
    std::fclose(inCorso);
    utenteIntatto();
}

TEST_F(RisultatiAcads, ADamagedRecordIsSaidSoAndTheResultsAreCheckedAgainstTheData) {
    // A folder the program saved: its data, results and record.
    Poni(DatiVecchi, RisultatiVecchi, {}, {});
    ASSERT_EQ(1, Apri());
    ASSERT_EQ(1, SalvaDati(0));
    const Byte d1 = LeggiByte(Dati()), r1 = LeggiByte(Risultati()), s1 = LeggiByte(Abbinamenti());
    ASSERT_EQ(RisultatiVecchi, r1);
    Byte firma = s1;
    firma[0] ^= 0xFF;
    Byte conteggio = s1;
    ImpostaI32(conteggio, 8, 0);
    const struct {
        const char* come;
        Byte sig;
    } danni[] = {
        {"empty", {}},
        {"cut short", Byte(s1.begin(), s1.begin() + 20)},
        {"another signature", firma},
        {"no pair", conteggio},
    };
    const char* danneggiato[] = {"(result.sig) è danneggiato", "(result.sig) is damaged"};
    const char* letti[] = {"I risultati presenti sono stati letti", "The results on disk have been read"};
    const char* discordi[] = {"non corrispondono ai dati del lavoro", "do not match the project's data"};
    for (int lingua : {0, 1})
        for (const auto& d : danni) {
            SCOPED_TRACE(std::string(d.come) + (lingua ? " en" : " it"));
            Lingua = lingua;
            Poni(d1, r1, {}, {});
            ScriviByte(Abbinamenti(), d.sig);
            {
                // The intact results are read, and the record is said damaged.
                RegistroMessaggi registro;
                ASSERT_EQ(1, Apri());
                ASSERT_EQ(1u, registro.Numero());
                EXPECT_TRUE(registro.Contiene(danneggiato[lingua])) << registro.Testi().front();
                EXPECT_TRUE(registro.Contiene(letti[lingua])) << registro.Testi().front();
                EXPECT_FALSE(registro.Contiene("non appartengono"));
                EXPECT_EQ(1, ContatoriLavoro.RisultatiPresenti);
                EXPECT_NEAR(1.0290, IntestazioneRisultati.FSMinimo, 5e-5);
            }
            {
                // Results of other data beside it: both said.
                ScriviByte(Risultati(), RisultatiNuovi);
                RegistroMessaggi registro;
                ASSERT_EQ(1, Apri());
                ASSERT_EQ(1u, registro.Numero());
                EXPECT_TRUE(registro.Contiene(danneggiato[lingua])) << registro.Testi().front();
                EXPECT_TRUE(registro.Contiene(discordi[lingua])) << registro.Testi().front();
                EXPECT_EQ(0, ContatoriLavoro.RisultatiPresenti);
            }
        }
    // Saved again, the record is whole.
    Poni(d1, r1, {}, {});
    ScriviByte(Abbinamenti(), Byte{});
    ASSERT_EQ(1, Apri());
    ASSERT_EQ(1, SalvaDati(0));
    RegistroMessaggi registro;
    ASSERT_EQ(1, Apri());
    EXPECT_EQ(0u, registro.Numero());
    EXPECT_EQ(1, ContatoriLavoro.RisultatiPresenti);
}

namespace {

// The parts of a results file, read and written again by the program's
// own record writers.
struct PartiRisultati {
    RecordIntestazioneRisultati intestazione;
    std::vector<CerchioCritico> superfici;
    Byte maglia;  // the grid's cells, as they are
    int32_t flag[3][NUMERO_METODI] = {};
    RecordRiepilogoMetodo riepiloghi[NUMERO_METODI];
    RecordEstremiAnalisi estremi;
    Byte errori;  // the error entries, as they are

    PartiRisultati(const Byte& b, int numeroErrori) {
        BinReader r(b.data(), b.size());
        EXPECT_EQ(1, LeggiIntestazioneRisultati(intestazione, r));
        superfici.resize(static_cast<size_t>(intestazione.NumeroSuperfici));
        for (CerchioCritico& c : superfici) EXPECT_EQ(1, c.Leggi(r, RELEASE_FILE_DATI));
        const size_t coda = 3 * 4 * NUMERO_METODI + 32 * NUMERO_METODI + 72 + 28 * static_cast<size_t>(numeroErrori);
        const size_t inizioCoda = b.size() - coda;
        maglia.assign(b.begin() + static_cast<std::ptrdiff_t>(r.Letti()),
                      b.begin() + static_cast<std::ptrdiff_t>(inizioCoda));
        BinReader t(b.data() + inizioCoda, coda);
        for (auto& riga : flag)
            for (int32_t& v : riga) t.I32(v);
        for (RecordRiepilogoMetodo& m : riepiloghi) EXPECT_EQ(1, LeggiRiepilogoMetodo(m, t));
        EXPECT_EQ(1, LeggiEstremiAnalisi(estremi, t));
        errori.assign(b.end() - static_cast<std::ptrdiff_t>(t.Rimasti()), b.end());
    }
    Byte Scrivi() const {
        BinWriter w;
        ScriviIntestazioneRisultati(intestazione, w);
        for (const CerchioCritico& c : superfici) c.Scrivi(w);
        w.Bytes(maglia.data(), maglia.size());
        for (const auto& riga : flag)
            for (int32_t v : riga) w.I32(v);
        for (const RecordRiepilogoMetodo& m : riepiloghi) ScriviRiepilogoMetodo(m, w);
        ScriviEstremiAnalisi(estremi, w);
        w.Bytes(errori.data(), errori.size());
        EXPECT_TRUE(w.Ok());
        return w.Buffer();
    }
    // A circle that is not the critical surface.
    CerchioCritico& Altra() {
        return superfici[static_cast<size_t>(intestazione.SuperficieMinimo + 1) % superfici.size()];
    }
};

// Opens the project and checks that its results were not read, said by
// the text of the program's language, and that nothing of them was read.
void ApertoSenzaRisultati(const std::function<int()>& apri, const char* const (&testi)[2]) {
    RegistroMessaggi registro;
    ASSERT_EQ(1, apri());
    ASSERT_EQ(1u, registro.Numero());
    EXPECT_TRUE(registro.Contiene(testi[Lingua])) << registro.Testi().front();
    EXPECT_EQ(0, ContatoriLavoro.RisultatiPresenti);
    EXPECT_TRUE(SuperficiAnalizzate.Vuota());
    EXPECT_EQ(nullptr, MagliaCentri);
    EXPECT_EQ(0, IntestazioneRisultati.NumeroSuperfici);
    EXPECT_GT(ContatoriLavoro.NumeroTerreni, 0);
}

// The same, the results refused as damaged.
void AttesoDanneggiato(const std::function<int()>& apri) {
    ApertoSenzaRisultati(apri, {"Il file dei risultati è danneggiato", "The results file is damaged"});
}

}  // namespace

TEST_F(RisultatiAcads, ResultsRewrittenBehindASavedProjectAreRefusedAsDamaged) {
    ScriviByte(Risultati(), originale);
    ASSERT_EQ(1, Apri());
    ASSERT_EQ(1, SalvaDati(0));
    const Byte sig = LeggiByte(Abbinamenti());
    ASSERT_EQ(originale, PartiRisultati(originale, 3).Scrivi());
    const int metodo = OpzioniAnalisi.MetodoCorrente;
    struct Caso {
        const char* come;
        std::function<void(PartiRisultati&)> cambia;
    } casi[] = {
        {"a circle's radius of 1e308", [](PartiRisultati& p) { p.Altra().raggio = 1e308; }},
        {"an infinite factor on a surface that is not the critical one",
         [metodo](PartiRisultati& p) { p.Altra().fs[metodo][0] = HUGE_VAL; }},
        {"a summary index equal to the record count",
         [metodo](PartiRisultati& p) { p.riepiloghi[metodo].SuperficieMassimo = p.intestazione.NumeroSuperfici; }},
        {"the record count raised by one", [](PartiRisultati& p) { ++p.intestazione.NumeroSuperfici; }},
    };
    for (const bool registro : {true, false})
        for (int lingua : {0, 1})
            for (const Caso& c : casi) {
                SCOPED_TRACE(std::string(c.come) + (registro ? ", its record" : ", no record") +
                             (lingua ? " en" : " it"));
                PartiRisultati parti(originale, 3);
                c.cambia(parti);
                const Byte riscritto = parti.Scrivi();
                Poni(dati, riscritto, {}, registro ? sig : Byte{});
                Lingua = lingua;
                AttesoDanneggiato([this] { return Apri(); });
                EXPECT_EQ(riscritto, LeggiByte(Risultati()));
            }
}

TEST_F(RisultatiAcads, AResultsFileWithAFieldOutOfItsRangeIsRefusedAsDamaged) {
    // In a folder without the record: only the ranges can tell.
    ASSERT_EQ(20, OpzioniAnalisi.PuntiMagliaX);
    const int metodo = 0;
    using P = PartiRisultati;
    struct Caso {
        const char* campo;
        std::function<void(P&)> cambia;
    } casi[] = {
        {"grid row past the grid", [](P& p) { p.Altra().rigaGriglia = 20; }},
        {"grid column past the grid", [](P& p) { p.Altra().colonnaGriglia = 69; }},
        {"grid row below -1", [](P& p) { p.Altra().rigaGriglia = -2; }},
        {"surface kind", [](P& p) { p.Altra().tipo = 2; }},
        {"generation mode", [](P& p) { p.Altra().modoGenerazione = 4; }},
        {"case code", [](P& p) { p.Altra().caso = 2; }},
        {"seismic code", [](P& p) { p.Altra().sisma = 3; }},
        {"vertical seismic sign", [](P& p) { p.Altra().versoSismaVerticale = 2; }},
        {"method status", [](P& p) { p.Altra().stato[metodo] = -1; }},
        {"centre outside the section", [](P& p) { p.Altra().centro.x = 1e9; }},
        {"end outside the section", [](P& p) { p.Altra().estremoIniziale.y = -1e9; }},
        {"negative radius", [](P& p) { p.Altra().raggio = -1.0; }},
        {"critical surface index", [](P& p) { p.intestazione.SuperficieMinimo = 41; }},
        {"method flag", [](P& p) { p.flag[2][metodo] = 2; }},
        {"run's stop negative", [](P& p) { p.estremi.AnalisiInterrotta = -(5 * 16 + 1); }},
        {"run's stop without a method", [](P& p) { p.estremi.AnalisiInterrotta = 5 * 16; }},
        {"run's stop of method 11", [](P& p) { p.estremi.AnalisiInterrotta = 5 * 16 + 11; }},
        {"run's stop with no surface unreached", [](P& p) { p.estremi.AnalisiInterrotta = 1; }},
        {"run's stop past the surfaces a run can leave",
         [](P& p) { p.estremi.AnalisiInterrotta = (MASSIMO_SUPERFICI_NON_RAGGIUNTE + 1) * 16 + 1; }},
    };
    ScriviByte(Risultati(), originale);
    ASSERT_EQ(1, Apri());
    ASSERT_EQ(1, MetodiAnalizzati[metodo]);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.campo);
        PartiRisultati parti(originale, 3);
        c.cambia(parti);
        Poni(dati, parti.Scrivi(), {}, {});
        AttesoDanneggiato([this] { return Apri(); });
    }
}

TEST_F(RisultatiAcads, ARunsStopReadsBackAndAFileOfTheOlderReleasesReadsAsARunToItsEnd) {
    // The file as the older releases wrote it (0), then with the stop of a
    // run of method 0 (41 surfaces reached, 59 never) and of the last method
    // with the most surfaces unreached a code holds.
    struct Caso {
        int metodo, nonRaggiunte;
    } casi[] = {{-1, 0}, {0, 59}, {NUMERO_METODI - 1, MASSIMO_SUPERFICI_NON_RAGGIUNTE}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nonRaggiunte);
        PartiRisultati parti(originale, 3);
        ASSERT_EQ(0, parti.estremi.AnalisiInterrotta);
        parti.estremi.AnalisiInterrotta = CodiceInterruzione({c.metodo, c.nonRaggiunte});
        const Byte risultati = parti.Scrivi();
        Poni(dati, risultati, {}, {});
        RegistroMessaggi registro;
        ASSERT_EQ(1, Apri());
        EXPECT_EQ(0u, registro.Numero());
        ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
        const InterruzioneAnalisi i = InterruzioneRisultati();
        EXPECT_EQ(c.nonRaggiunte > 0, i.Presente());
        EXPECT_EQ(c.nonRaggiunte, i.NonRaggiunte);
        if (i.Presente()) {
            EXPECT_EQ(c.metodo, i.Metodo);
        }
        // Saved again as it was read.
        ASSERT_EQ(1, SalvaDati(0));
        EXPECT_EQ(risultati, LeggiByte(Risultati()));
    }
}

// The folders of shared defect reports, as found.

TEST_F(RisultatiAcads, ResultsByteFlippedOpensWithoutTheDamagedResultsAndASaveNeverTakesThem) {
    // ACADS 1(a) as saved, byte 200 of result.res changed: the critical
    // surface's grid column 5 becomes 69 in a 20 x 20 grid.
    const Byte d = ByteProgetto("results-byte-flipped-dati.dat"), r = ByteProgetto("results-byte-flipped-result.res"),
               sig = ByteProgetto("results-byte-flipped-result.sig");
    for (const bool registro : {true, false}) {
        SCOPED_TRACE(registro ? "its record" : "no record");
        Poni(d, r, {}, registro ? sig : Byte{});
        AttesoDanneggiato([this] { return Apri(); });
        // Saved without them: no record names them, and no later open
        // shows them.
        ASSERT_EQ(1, SalvaDati(0));
        EXPECT_EQ(r, LeggiByte(Risultati()));
        EXPECT_EQ(registro ? sig : Byte{}, LeggiByte(Abbinamenti()));
        ASSERT_EQ(1, Apri());
        EXPECT_EQ(0, ContatoriLavoro.RisultatiPresenti);
        EXPECT_TRUE(SuperficiAnalizzate.Vuota());
    }
}

TEST_F(RisultatiAcads, LegacyKillMismatchOpensWithItsOwnResultsOrSaysTheyCouldNotBeMatched) {
    // A folder without a record as a kill during the first save of a
    // Bishop project into it left it: the Fellenius data, the other
    // project's results, the data's own set aside.
    const auto [d, altri, propri] = PoniUccisa("legacy-kill-mismatch");
    {
        RegistroMessaggi registro;
        ASSERT_EQ(1, Apri());
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
        ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
        EXPECT_EQ(84, IntestazioneRisultati.NumeroSuperfici);
        EXPECT_NEAR(0.949702, IntestazioneRisultati.FSMinimo, 5e-7);
        EXPECT_EQ(propri, LeggiByte(Risultati()));
    }
    // Without the copy set aside: nothing can vouch for the results.
    const char* testi[] = {"Non è stato possibile abbinare i risultati", "could not be matched to the project's data"};
    for (int lingua : {0, 1}) {
        SCOPED_TRACE(lingua);
        Lingua = lingua;
        Poni(d, altri, {}, {});
        ApertoSenzaRisultati([this] { return Apri(); }, testi);
        // "Salva" without results leaves them.
        ASSERT_EQ(1, SalvaDati(0));
        EXPECT_EQ(altri, LeggiByte(Risultati()));
    }
}

// Values of a record that no run writes: a group or a number past what a
// run's table holds, flags other than 0 and 1, statuses the program never
// gives, factors outside the range of their status. Refused as damaged
// whether or not the record of the pairs names the file, the file left as
// it is; the writer refuses to write them.
TEST_F(RisultatiAcads, ARecordsValuesNoRunWritesAreRefusedWithOrWithoutTheRecordOfThePairsAndNeverWritten) {
    const int metodo = 0;
    struct Caso {
        const char* campo;
        bool critica;  // on the critical surface, else on another one
        std::function<void(CerchioCritico&)> cambia;
    } casi[] = {
        {"group at the int32 limit", false, [](CerchioCritico& c) { c.gruppo = INT32_MAX; }},
        {"group below -1", false, [](CerchioCritico& c) { c.gruppo = -2; }},
        {"number below 0", false, [](CerchioCritico& c) { c.indice = -1; }},
        {"number past a run's table", false, [](CerchioCritico& c) { c.indice = MASSIMO_SUPERFICI_NON_RAGGIUNTE; }},
        {"number past what the table can have numbered", false,
         [](CerchioCritico& c) { c.indice = RECORD_PER_GRUPPO_MASSIMI * 41; }},
        {"group past what the table can have numbered", false,
         [](CerchioCritico& c) { c.gruppo = RECORD_PER_GRUPPO_MASSIMI * 41; }},
        {"out-of-selection flag 2", false, [](CerchioCritico& c) { c.fuoriSelezione = 2; }},
        {"filter flag -1", false, [](CerchioCritico& c) { c.nascostoFiltro = -1; }},
        {"rigid-stratum flag 2", false, [](CerchioCritico& c) { c.attraversaStratoRigido = 2; }},
        {"status 5 on the critical surface", true, [](CerchioCritico& c) { c.stato[metodo] = 5; }},
        {"status 50 on the critical surface", true, [](CerchioCritico& c) { c.stato[metodo] = 50; }},
        {"status 999 on the critical surface", true, [](CerchioCritico& c) { c.stato[metodo] = 999; }},
        {"status 2 of a method not analysed", false, [](CerchioCritico& c) { c.stato[3] = 2; }},
        {"a factor of 1e300", false, [](CerchioCritico& c) { c.fs[metodo][0] = 1e300; }},
        {"a hyper-stable factor past the range Spencer searches", false,
         [](CerchioCritico& c) {
             c.stato[METODO_SPENCER] = STATO_FS_IPERSTABILE;
             c.fs[METODO_SPENCER][0] = 1e300;
         }},
        {"a computed factor of 0", false, [](CerchioCritico& c) { c.fs[metodo][0] = 0.0; }},
        {"a flagged factor without its offset", false,
         [](CerchioCritico& c) { c.stato[metodo] = STATO_FS_SEGNALATO; }},
        {"a surface not computed with a factor", false,
         [](CerchioCritico& c) { c.stato[metodo] = STATO_FS_NON_CONVERGE; }},
    };
    ScriviByte(Risultati(), originale);
    ASSERT_EQ(1, Apri());
    ASSERT_EQ(1, MetodiAnalizzati[metodo]);
    const int critica = IntestazioneRisultati.SuperficieMinimo;
    // The file as written, with the record that names it, opens silently.
    {
        Poni(dati, originale, {}, RecordAbbinamento(dati, originale));
        RegistroMessaggi registro;
        ASSERT_EQ(1, Apri());
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
        ASSERT_EQ(41, IntestazioneRisultati.NumeroSuperfici);
    }
    for (const Caso& c : casi) {
        for (const bool registro : {true, false}) {
            SCOPED_TRACE(std::string(c.campo) + (registro ? ", with its record" : ", no record"));
            PartiRisultati parti(originale, 3);
            c.cambia(c.critica ? parti.superfici[static_cast<size_t>(critica)] : parti.Altra());
            const Byte riscritto = parti.Scrivi();
            Poni(dati, riscritto, {}, registro ? RecordAbbinamento(dati, riscritto) : Byte{});
            Lingua = registro ? 1 : 0;
            AttesoDanneggiato([this] { return Apri(); });
            EXPECT_EQ(riscritto, LeggiByte(Risultati()));
        }
        // The same value in the results of the program: not written.
        SCOPED_TRACE(std::string(c.campo) + ", written");
        Poni(dati, originale, {}, {});
        ASSERT_EQ(1, Apri());
        CerchioCritico& rec = SuperficiAnalizzate[c.critica ? critica : (critica + 1) % 41];
        c.cambia(rec);
        BinWriter w;
        EXPECT_EQ(0, ScriviRisultati(w));
    }
    Lingua = 0;
}

TEST_F(RisultatiAcads, LegacyKillOtherSlopeOpensWithItsOwnResultsNeverTheOtherSlopes) {
    // Chen and Shao's slope (Bishop, 295 surfaces, its own results set
    // aside) with ACADS 1(a)'s results beside it (116 surfaces, FSmin
    // 1.031), as a kill during the first save of ACADS 1(a) into the folder
    // left it: the other slope's critical circle cannot be sliced on this
    // ground, so that nothing can compare its factor.
    const auto [d, altri, propri] = PoniUccisa("legacy-kill-other-slope");
    double fsPropri = 0.0;
    {
        RegistroMessaggi registro;
        ASSERT_EQ(1, Apri());
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
        ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
        EXPECT_EQ(295, IntestazioneRisultati.NumeroSuperfici);
        fsPropri = IntestazioneRisultati.FSMinimo;
        EXPECT_NEAR(1.01913, fsPropri, 5e-6);
        EXPECT_EQ(propri, LeggiByte(Risultati()));
    }
    // "Salva" keeps them, and the folder opens with them again.
    {
        RegistroMessaggi registro;
        LavoroModificato = 1;
        ASSERT_EQ(1, SalvaDati(0));
        ASSERT_EQ(1, Apri());
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
        EXPECT_EQ(295, IntestazioneRisultati.NumeroSuperfici);
        EXPECT_EQ(fsPropri, IntestazioneRisultati.FSMinimo);
    }
    // Without the copy set aside nothing vouches for the other slope's
    // results: not read, said, and left on disk.
    const char* testi[] = {"la superficie critica non si può ricalcolare con i dati",
                           "the critical surface cannot be computed again from the data"};
    for (int lingua : {0, 1}) {
        SCOPED_TRACE(lingua);
        Lingua = lingua;
        Poni(d, altri, {}, {});
        ApertoSenzaRisultati([this] { return Apri(); }, testi);
        EXPECT_EQ(altri, LeggiByte(Risultati()));
    }
}

// Results an open could not take stay reachable: a folder of the previous
// release holds Fellenius results (891 surfaces) beside data whose current
// method is Bishop. "Salva" leaves them as they are and the data file still
// counts them, so that with Fellenius set back they open again; results of
// a new run replace them only once the user agrees.
TEST_F(RisultatiAcads, ResultsAnOpenCouldNotMatchStayReachableUntilTheUserLetsNewOnesReplaceThem) {
    const Byte d = ByteProgetto("legacy-no-factor-dati.dat"), r = ByteProgetto("legacy-no-factor-result.res");
    Poni(d, r, {}, {});
    const char* nonAbbinati[] = {"Non è stato possibile abbinare i risultati",
                                 "could not be matched to the project's data"};
    ApertoSenzaRisultati([this] { return Apri(); }, nonAbbinati);
    ASSERT_EQ(1, OpzioniAnalisi.MetodoCorrente);
    {
        RegistroMessaggi registro;
        LavoroModificato = 1;
        ASSERT_EQ(1, SalvaDati(0));
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
        EXPECT_EQ(r, LeggiByte(Risultati()));
        // Opened again, they are still there and still said so.
        Lingua = 1;
        ApertoSenzaRisultati([this] { return Apri(); }, nonAbbinati);
        Lingua = 0;
    }
    // The method set back to Fellenius, saved and opened: read.
    OpzioniAnalisi.MetodoCorrente = 0;
    ASSERT_EQ(1, SalvaDati(0));
    {
        RegistroMessaggi registro;
        ASSERT_EQ(1, Apri());
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
        ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
        EXPECT_EQ(891, IntestazioneRisultati.NumeroSuperfici);
        ASSERT_EQ(1, SalvaDati(0));
        EXPECT_EQ(r, LeggiByte(Risultati()));
    }

    // Bishop again: left on disk, and a run's results replace them only
    // when the user agrees.
    Poni(d, r, {}, {});
    ApertoSenzaRisultati([this] { return Apri(); }, nonAbbinati);
    AnalisiPendio analisi(1);
    analisi.AnalizzaSuperfici();
    ContatoriLavoro.NumeroErrori = NumeroErrori;
    ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
    LavoroModificato = 1;
    const Byte datiPrima = LeggiByte(Dati());
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        RegistroMessaggi registro;
        registro.Rispondi(IDNO);
        EXPECT_EQ(0, SalvaDati(0));
        ASSERT_EQ(1u, registro.Numero());
        EXPECT_TRUE(registro.Contiene(lingua ? "Replace them?" : "Sostituirli?")) << registro.Testi().front();
        EXPECT_EQ(r, LeggiByte(Risultati()));
        EXPECT_EQ(datiPrima, LeggiByte(Dati()));
        EXPECT_EQ(1, LavoroModificato);
    }
    Lingua = 0;
    {
        RegistroMessaggi registro;
        registro.Rispondi(IDYES);
        ASSERT_EQ(1, SalvaDati(0));
        EXPECT_EQ(1u, registro.Numero());
        EXPECT_NE(r, LeggiByte(Risultati()));
    }
    {
        // Replaced: the next save asks nothing.
        RegistroMessaggi registro;
        LavoroModificato = 1;
        ASSERT_EQ(1, SalvaDati(0));
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
    }
}

// What a "Salva con nome" stopped or killed on the way leaves beside the
// project folder (the new folder being made, the folder it replaced, the
// folder set aside with nothing in its place) is the save's own only as its
// mark names it: the next open removes that, or puts the folder back, and
// nothing else. The user's folders and files of like names (a project
// "p~nuova.tmp", a folder "p~vecchia.tmp", files named as the copies'
// temporaries) stay as they are through the open and through a "Salva con
// nome" onto the project, which takes names beside it that none of them
// holds.
TEST_F(RisultatiAcads, TheOpenAndTheSaveAsTouchOnlyWhatASaveOfTheProjectLeft) {
    ImpostaCartellaConfigurazione((temporanea.Percorso() / "configurazione").string());
    ScriviByte(Risultati(), originale);
    const fs::path base = temporanea.Percorso();
    ASSERT_EQ(1, Apri());
    // The user's: a project "p~nuova.tmp" with its report, a folder
    // "p~vecchia.tmp", a file "p~salvataggio.tmp", and files named as the
    // copies' temporaries in the project folder.
    const fs::path suo = base / "p~nuova.tmp", vrnSuo = base / "p~nuova.tmp.vrn";
    fs::create_directories(suo / CARTELLA_RISULTATI);
    fs::create_directories(suo / "_relazione");
    ScriviByte(suo / NOME_FILE_DATI, dati);
    ScriviByte(suo / CARTELLA_RISULTATI / NOME_FILE_RISULTATI, originale);
    ScriviByte(suo / "_relazione" / "sua.rtf", Byte(300, 's'));
    FileStato.CartellaProgetto = suo.generic_string();
    ASSERT_EQ(1, FileStato.ScriviFileStato(vrnSuo.generic_string()));
    fs::create_directories(base / "p~vecchia.tmp");
    ScriviByte(base / "p~vecchia.tmp" / "x.txt", {'x'});
    ScriviByte(base / "p~salvataggio.tmp", {'m', 'i', 'o'});
    const std::vector<fs::path> copie{cartella / "copia~note.tmp", cartella / "_relazione" / "copia~relazione.tmp",
                                      cartella / "_immagini" / "copia~foto.tmp"};
    for (const fs::path& c : copie) ScriviByte(c, {'u'});
    const FileCartella iniziale = LeggiCartella(base);
    auto comeAllInizio = [&] {
        const FileCartella ora = LeggiCartella(base);
        for (const auto& [nome, byte] : iniziale) {
            if (nome.rfind("configurazione/", 0) == 0) continue;
            EXPECT_TRUE(ora.contains(nome) && ora.at(nome) == byte) << nome;
        }
        for (const auto& [nome, byte] : ora)
            EXPECT_TRUE(iniziale.contains(nome) || nome.rfind("configurazione/", 0) == 0) << "left: " << nome;
    };
    auto apri = [&] {
        RegistroMessaggi registro;
        ASSERT_EQ(1, Apri());
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
        EXPECT_EQ(41, IntestazioneRisultati.NumeroSuperfici);
    };
    apri();
    comeAllInizio();

    // A "Salva con nome" of another project onto p cut short at each of its
    // stages: its own names beside p are the second set.
    StatusFile altro;
    altro.CartellaProgetto = suo.generic_string();
    auto prepara = [&](CartellaNuova& nuova) {
        RegistroMessaggi registro;
        registro.Rispondi(IDYES);
        ASSERT_EQ(1, altro.PreparaCartellaLavoro(vrn.generic_string(), 1, nuova));
        EXPECT_EQ(base / "p~nuova-2.tmp", fs::path(nuova.temporanea));
        EXPECT_TRUE(fs::exists(nuova.marca));
    };
    // Each killed: the kill lets go of the save's mark.
    {
        // Killed while the new folder was being made.
        CartellaNuova nuova;
        prepara(nuova);
        nuova.tenuta.Lascia();
        apri();
        comeAllInizio();
    }
    {
        // Killed between the two renames: p set aside, nothing in its place.
        CartellaNuova nuova;
        prepara(nuova);
        fs::rename(cartella, nuova.aParte);
        nuova.tenuta.Lascia();
        apri();
        comeAllInizio();
    }
    {
        // Killed once the new folder took p's place, the old one beside it.
        CartellaNuova nuova;
        prepara(nuova);
        ScriviByte(fs::path(nuova.temporanea) / NOME_FILE_DATI, dati);
        ScriviByte(fs::path(nuova.temporanea) / CARTELLA_RISULTATI / NOME_FILE_RISULTATI, originale);
        ASSERT_EQ(1, altro.PosaCartellaLavoro(nuova, vrn.generic_string()));
        ASSERT_TRUE(fs::exists(nuova.temporanea));
        nuova.tenuta.Lascia();
        apri();
        comeAllInizio();
    }

    // The user's project "p~nuova.tmp" saved as p: its own folder stays, and
    // p keeps the user's files.
    ASSERT_EQ(1, ApriComeIlMenu(vrnSuo));
    {
        RegistroMessaggi registro;
        registro.Rispondi(IDYES);
        NomeFileCorrente = vrn.string();
        ASSERT_EQ(1, SalvaCartellaLavoro(1, 0));
        EXPECT_EQ(1u, registro.Numero());
    }
    EXPECT_EQ(Byte(300, 's'), LeggiByte(cartella / "_relazione" / "sua.rtf"));
    for (const fs::path& c : copie) EXPECT_EQ(Byte{'u'}, LeggiByte(c)) << c;
    EXPECT_EQ(Byte(300, 's'), LeggiByte(suo / "_relazione" / "sua.rtf"));
    EXPECT_EQ(dati, LeggiByte(suo / NOME_FILE_DATI));
    EXPECT_EQ(Byte({'x'}), LeggiByte(base / "p~vecchia.tmp" / "x.txt"));
    EXPECT_EQ(Byte({'m', 'i', 'o'}), LeggiByte(base / "p~salvataggio.tmp"));
    for (const auto& e : fs::directory_iterator(base))
        EXPECT_EQ(std::string::npos, e.path().filename().string().find("-2")) << e.path();
    apri();

    // p's folder moved away by the user: the open finds no project, and
    // does not take the user's "p~vecchia.tmp" for it.
    fs::rename(cartella, base / "spostata");
    {
        RegistroMessaggi registro;
        EXPECT_EQ(0, Apri());
        EXPECT_TRUE(registro.Contiene("File inesistente: " + cartella.generic_string() + "/dati.dat"))
            << registro.Testi().front();
    }
    EXPECT_FALSE(fs::exists(cartella));
    EXPECT_EQ(Byte({'x'}), LeggiByte(base / "p~vecchia.tmp" / "x.txt"));
    NomeFileCorrente.clear();
    ImpostaCartellaConfigurazione(std::string());
}

namespace {

// A mark of a save beside p as a program writes it (StatusFile): its
// release, the names of the destination and of the folders beside it, the
// status file, and the identities of the folder made and of the one
// replaced (device, file number).
Byte Marca(int32_t versione, const std::string& stato, const fs::path& nuova, const fs::path& vecchia) {
    BinWriter w;
    w.Bytes("VRNSALVA", 8);
    w.I32(versione);
    for (const std::string& t : {std::string("p"), std::string("p~nuova.tmp"), std::string("p~vecchia.tmp"), stato}) {
        w.I32(static_cast<int32_t>(t.size()));
        w.Bytes(t.data(), t.size());
    }
    for (const fs::path& c : {nuova, vecchia}) {
        struct stat st {};
        EXPECT_EQ(0, ::stat(c.c_str(), &st)) << c;
        for (uint64_t v : {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)}) {
            w.U32(static_cast<uint32_t>(v));
            w.U32(static_cast<uint32_t>(v >> 32));
        }
    }
    return w.Buffer();
}

}  // namespace

// A mark beside p that names a status file elsewhere (another folder's, by
// its whole path as the first release wrote it, or another project's name
// beside p) is no mark of p's: the open leaves it and all it would name.
// The folders of a killed save copied elsewhere with their mark (a folder
// restored from a backup) are other folders than those the mark knows: the
// open of the copy leaves them all with the mark, never a part, and touches
// nothing of the original, which its own open then clears.
TEST_F(RisultatiAcads, AMarkActsOnlyOnItsOwnDestinationAndItsOwnFolders) {
    ImpostaCartellaConfigurazione((temporanea.Percorso() / "configurazione").string());
    ScriviByte(Risultati(), originale);
    const fs::path base = temporanea.Percorso();
    // The user's project "mio" elsewhere, with a file named as its status
    // file's temporary of the first release, which that release's forged
    // mark would have put in its place.
    const fs::path altrove = base / "altrove";
    fs::create_directories(altrove / "mio");
    FileStato.CartellaProgetto = (altrove / "mio").generic_string();
    ASSERT_EQ(1, FileStato.ScriviFileStato((altrove / "mio.vrn").string()));
    FileStato.CartellaProgetto = (altrove / "altro").generic_string();
    ASSERT_EQ(1, FileStato.ScriviFileStato((altrove / "mio.vrn.tmp").string()));
    ScriviByte(base / "altro.vrn.tmp", {'a'});
    // Opened once: its sub-folders made.
    ASSERT_EQ(1, Apri());
    const fs::path marca = base / "p~salvataggio.tmp";
    struct Contraffatta {
        const char* nome;
        Byte marca;
    } contraffatte[] = {
        // The new folder in place (p's own identity as the one made): the
        // status file beside it would be put in place.
        {"a whole path elsewhere", Marca(1, (altrove / "mio.vrn").string(), cartella, cartella)},
        {"another project's name", Marca(2, "altro.vrn", cartella, cartella)},
        {"a path up", Marca(2, "../p.vrn", cartella, cartella)},
    };
    for (const Contraffatta& c : contraffatte) {
        SCOPED_TRACE(c.nome);
        ScriviByte(marca, c.marca);
        const FileCartella prima = VociCartella(base);
        RegistroMessaggi registro;
        ASSERT_EQ(1, Apri());
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
        EXPECT_EQ("", DifferenzeCartella(prima, VociCartella(base)));
    }
    fs::remove(marca);

    // A save as onto p killed once its folder and its status file were
    // written beside p, and the whole folder copied elsewhere.
    StatusFile altro;
    altro.ImpostaCartelle(3, FileStato.Sottocartelle, 1);
    altro.CartellaProgetto = (altrove / "mio").generic_string();
    {
        RegistroMessaggi registro;
        registro.Rispondi(IDYES);
        CartellaNuova nuova;
        ASSERT_EQ(1, altro.PreparaCartellaLavoro(vrn.generic_string(), 1, nuova));
        ScriviByte(fs::path(nuova.temporanea) / NOME_FILE_DATI, dati);
        const std::vector<uint8_t> stato = altro.ByteFileStato(cartella.generic_string());
        ScriviByte(NomeFileTemporaneo(vrn.string()), stato);
        nuova.tenuta.Lascia();
    }
    const fs::path copia = base / "copia";
    fs::create_directories(copia);
    for (const auto& e : fs::directory_iterator(base))
        if (e.path() != copia && e.path().filename() != "configurazione" && e.path() != altrove)
            fs::copy(e.path(), copia / e.path().filename(), fs::copy_options::recursive);
    const FileCartella tutto = VociCartella(base);
    {
        RegistroMessaggi registro;
        ASSERT_EQ(1, ApriComeIlMenu(copia / "p.vrn"));
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
    }
    EXPECT_EQ("", DifferenzeCartella(tutto, VociCartella(base)));
    // The original: what its save left goes.
    {
        RegistroMessaggi registro;
        ASSERT_EQ(1, Apri());
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
    }
    for (const auto& e : fs::directory_iterator(base)) {
        const std::string nome = e.path().filename().string();
        EXPECT_TRUE(nome.find('~') == std::string::npos && !nome.starts_with(".~")) << nome;
    }
    EXPECT_TRUE(fs::exists(copia / "p~salvataggio.tmp"));
    EXPECT_TRUE(fs::exists(copia / "p~nuova.tmp" / NOME_FILE_DATI));
    EXPECT_EQ(dati, LeggiByte(Dati()));
    ImpostaCartellaConfigurazione(std::string());
}

// Results left unread go along with "Salva con nome" when the project has
// none of its own, and stay reachable where it goes; saved onto its own
// name, they stay where they are.
TEST_F(RisultatiAcads, ResultsAnOpenLeftUnreadGoAlongWithASaveAs) {
    ImpostaCartellaConfigurazione((temporanea.Percorso() / "configurazione").string());
    const Byte d = ByteProgetto("legacy-no-factor-dati.dat"), r = ByteProgetto("legacy-no-factor-result.res");
    const char* nonAbbinati[] = {"Non è stato possibile abbinare i risultati",
                                 "could not be matched to the project's data"};
    Poni(d, r, {}, {});
    ApertoSenzaRisultati([this] { return Apri(); }, nonAbbinati);
    const fs::path altro = temporanea.Percorso() / "r.vrn";
    const fs::path risultatiAltro = temporanea.Percorso() / "r" / CARTELLA_RISULTATI / NOME_FILE_RISULTATI;
    {
        RegistroMessaggi registro;
        NomeFileCorrente = altro.string();
        ASSERT_EQ(1, SalvaCartellaLavoro(1, 0));
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
    }
    EXPECT_EQ(r, LeggiByte(risultatiAltro));
    EXPECT_EQ(r, LeggiByte(Risultati()));
    // There, with Fellenius set back, they are read.
    OpzioniAnalisi.MetodoCorrente = 0;
    ASSERT_EQ(1, SalvaDati(0));
    {
        RegistroMessaggi registro;
        ASSERT_EQ(1, ApriComeIlMenu(altro));
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
        EXPECT_EQ(891, IntestazioneRisultati.NumeroSuperfici);
    }
    // Onto its own name (the first folder): they stay.
    Poni(d, r, {}, {});
    ApertoSenzaRisultati([this] { return Apri(); }, nonAbbinati);
    {
        RegistroMessaggi registro;
        registro.Rispondi(IDYES);  // its own folder, written over
        NomeFileCorrente = vrn.string();
        ASSERT_EQ(1, SalvaCartellaLavoro(1, 0));
        EXPECT_EQ(1u, registro.Numero());
    }
    EXPECT_EQ(r, LeggiByte(Risultati()));
    ApertoSenzaRisultati([this] { return Apri(); }, nonAbbinati);
    NomeFileCorrente.clear();
    ImpostaCartellaConfigurazione(std::string());
}

// A hyper-stable surface (status 20) of Fellenius, whose ratio of sums may
// give any factor, with a factor of 1e300 as the method's highest, in a
// folder without the record of its pairs: read (its number and its group
// the highest the table can have), and the report's table of the methods
// prints the hyper-stable mark in its place, as narrow as any other (the
// same of Spencer, which searches its factor within a range, is refused:
// see above).
TEST_F(RisultatiAcads, AHyperStableFactorOfAnyMagnitudePrintsNarrowInTheTableOfTheMethods) {
    ScriviByte(Risultati(), originale);
    ASSERT_EQ(1, Apri());
    ASSERT_EQ(1, MetodiAnalizzati[METODO_FELLENIUS]);
    PartiRisultati parti(originale, 3);
    CerchioCritico& c = parti.Altra();
    c.stato[METODO_FELLENIUS] = STATO_FS_IPERSTABILE;
    c.fs[METODO_FELLENIUS][0] = 1e300;
    c.indice = c.gruppo = RECORD_PER_GRUPPO_MASSIMI * 41 - 1;
    parti.riepiloghi[METODO_FELLENIUS].SuperficieMassimo =
        static_cast<int32_t>(&c - parti.superfici.data());
    Poni(dati, parti.Scrivi(), {}, {});
    {
        RegistroMessaggi registro;
        ASSERT_EQ(1, Apri());
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
        ASSERT_EQ(41, IntestazioneRisultati.NumeroSuperfici);
    }
    OpzFormato = cOpzFormato();
    OpzFormato.CaricaPredefiniti();
    cRelazione& r = Relazione;
    r.ModDatiGenerali = r.ModNormative = r.ModRichiamiTeorici = r.ModStratigrafia = 0;
    r.ModFalda = r.ModCarichi = r.ModInterventi = r.ModSpostamenti = 0;
    r.ModSuperfici = r.QuadroRiassuntivo = 1;
    r.ModForze = 0;
    std::string testo;
    {
        bool ok = false;
        RelazioneVorn relazione(&ok, (temporanea.Percorso() / "r.rtf").string(), "Vorn", false, 0);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(relazione.Scrivi());
        testo = relazione.Contenuto();
    }
    OpzFormato = cOpzFormato();
    const size_t quadro = testo.find("Quadro sintetico coefficienti di sicurezza");
    ASSERT_NE(std::string::npos, quadro);
    const std::string tabella = testo.substr(quadro, testo.find("Caratteristiche delle superfici", quadro) - quadro);
    EXPECT_NE(std::string::npos, tabella.find(">\\~100\\cell")) << tabella;
    EXPECT_EQ(std::string::npos, tabella.find("e+300")) << tabella;
    EXPECT_FALSE(std::regex_search(tabella, std::regex("[0-9]{12}"))) << tabella;
}
