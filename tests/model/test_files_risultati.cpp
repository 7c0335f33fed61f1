// The results file of a real project (ACADS 1(a): 41 analysed surfaces, a
// centre grid, three error entries) opened as the user opens it, with the
// analysis routines the program installs: read whole or refused with a
// message and the project's data kept; results shown only beside the data
// they were written with, whatever step a save stopped at.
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
#include "U_pendio.h"
#include "U_statusfile.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "test_files_supporto.h"

namespace {

using Byte = std::vector<uint8_t>;

Byte Dato(const std::string& nome) { return LeggiByte(PercorsoSorgente("tests/data/progetti/results-acads1a-" + nome)); }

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
    }
    fs::path Dati() const { return cartella / NOME_FILE_DATI; }
    fs::path Risultati() const { return cartella / CARTELLA_RISULTATI / NOME_FILE_RISULTATI; }
    fs::path Riserva() const { return cartella / CARTELLA_RISULTATI / "result.res.bak"; }
    fs::path Abbinamenti() const { return cartella / CARTELLA_RISULTATI / NOME_FILE_ABBINAMENTI; }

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
    ScriviByte(Risultati(), originale);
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
