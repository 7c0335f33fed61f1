// Results told apart from the data they belong to where the record of the
// pairs (result.sig) cannot say: a project folder saved before the record
// existed, the first save of such a folder stopped at any step, and a
// damaged record. Opened as the File menu opens a project, with the
// analysis routines the program installs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "CartellaTemporanea.h"
#include "Dati.h"
#include "RegistroMessaggi.h"
#include "U_errori.h"
#include "U_statusfile.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "test_files_supporto.h"

namespace {

using Byte = std::vector<uint8_t>;

Byte Dato(const std::string& nome) { return LeggiByte(PercorsoSorgente("tests/data/progetti/" + nome)); }

// "p.vrn" beside the project folder "p", as a folder of the previous
// release: no record of the pairs.
class RegistroRisultati : public ::testing::Test {
protected:
    CartellaTemporanea temporanea{"registro"};
    fs::path cartella, vrn;

    void SetUp() override {
        Lingua = 0;
        cartella = temporanea.Percorso() / "p";
        vrn = temporanea.Percorso() / "p.vrn";
        fs::create_directories(cartella / CARTELLA_RISULTATI);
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
    fs::path Registro() const { return cartella / CARTELLA_RISULTATI / NOME_FILE_ABBINAMENTI; }

    // The folder's files; an empty content: no such file.
    void Poni(const Byte& dati, const Byte& ris, const Byte& riserva, const Byte& registro) {
        for (auto [p, b] : {std::pair{Dati(), &dati}, {Risultati(), &ris}, {Riserva(), &riserva}, {Registro(), &registro}}) {
            if (b->empty())
                fs::remove(p);
            else
                ScriviByte(p, *b);
        }
    }
    int Apri() { return ApriComeIlMenu(vrn); }
};

// The folder a save of the previous release left when it was stopped
// between its renames: new results (a soil a tenth stronger, FSmin 1.0497)
// beside the old data, whose own results (FSmin 1.0290) were set aside.
const Byte DatiVecchi = Dato("legacy-kill-window-dati.dat");
const Byte RisultatiNuovi = Dato("legacy-kill-window-result.res");
const Byte RisultatiVecchi = Dato("legacy-kill-window-result.res.bak");

}  // namespace

TEST_F(RegistroRisultati, AFolderOfThePreviousReleaseShowsOnlyResultsWhoseCriticalSurfaceTheDataGiveAgain) {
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

TEST_F(RegistroRisultati, TheFirstSaveOfAFolderWithoutTheRecordStoppedAtAnyStepOpensWithTheDataOwnResults) {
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
    const Byte d2 = LeggiByte(Dati()), r2 = LeggiByte(Risultati()), s2 = LeggiByte(Registro());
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

TEST_F(RegistroRisultati, AFolderWhoseResultsAreNotTheDataOwnRecordsNoPairOfThem) {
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
    ASSERT_EQ(1, SalvaDati(0));
    const Byte s2 = LeggiByte(Registro());
    // Stopped once the old results were set aside.
    Poni(DatiVecchi, {}, RisultatiNuovi, s2);
    RegistroMessaggi registro;
    ASSERT_EQ(1, Apri());
    EXPECT_EQ(0, ContatoriLavoro.RisultatiPresenti);
    EXPECT_TRUE(registro.Contiene("non appartengono ai dati del lavoro")) << registro.Testi().front();
}

TEST_F(RegistroRisultati, ADamagedRecordIsSaidSoAndTheResultsAreCheckedAgainstTheData) {
    // A folder the program saved: its data, results and record.
    Poni(DatiVecchi, RisultatiVecchi, {}, {});
    ASSERT_EQ(1, Apri());
    ASSERT_EQ(1, SalvaDati(0));
    const Byte d1 = LeggiByte(Dati()), r1 = LeggiByte(Risultati()), s1 = LeggiByte(Registro());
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
            ScriviByte(Registro(), d.sig);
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
    ScriviByte(Registro(), Byte{});
    ASSERT_EQ(1, Apri());
    ASSERT_EQ(1, SalvaDati(0));
    RegistroMessaggi registro;
    ASSERT_EQ(1, Apri());
    EXPECT_EQ(0u, registro.Numero());
    EXPECT_EQ(1, ContatoriLavoro.RisultatiPresenti);
}
