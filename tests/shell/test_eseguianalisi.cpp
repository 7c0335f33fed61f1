// The analysis command without the window: a scripted window answers the
// data check and runs a stand-in analysis; the workflow decides what is
// shown, what is cleared and when the command stops.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CartellaTemporanea.h"
#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "U_lavoro.h"
#include "U_progetto.h"
#include "U_statusfile.h"
#include "Ze_files.h"
#include "Ze_lingua.h"

namespace {

class FinestraProva : public FinestraAnalisi {
public:
    bool datiValidi = true;
    int avvisi = 0;
    bool prosegui = true;
    bool chiusura = false;  // a close was asked during the run
    bool chiusa = true;     // the close is not cancelled
    std::function<void()> corsa;  // what the analysis does
    std::vector<std::string> passi;

    bool AnalisiAttiva() const override { return false; }
    bool ControllaDati() override {
        passi.push_back("controllo");
        return datiValidi;
    }
    int NumeroAvvisiDati() override { return avvisi; }
    bool ProseguiDopoAvvisi() override {
        passi.push_back("avvisi");
        return prosegui;
    }
    void LiberaAvvisiDati() override {
        passi.push_back("libera");
        avvisi = 0;
    }
    void InizioAnalisi(const std::string& stato) override { passi.push_back("inizio:" + stato); }
    void Analizza() override {
        passi.push_back("analisi");
        if (corsa) corsa();
    }
    bool ChiusuraDopoAnalisi() override { return chiusura; }
    bool ChiudiConDomande() override {
        passi.push_back("chiudi");
        return chiusa;
    }
    void MostraStato(const std::string& testo) override { passi.push_back("stato:" + testo); }
    void RivediRisultati() override { passi.push_back("rivedi"); }
    void MostraEsito() override { passi.push_back("esito"); }
    void MostraErrori() override { passi.push_back("errori"); }
};

// The run's outcome: n analysed surfaces, of which calcolate got a factor.
void Esito(int n, int calcolate) {
    SuperficiAnalizzate.Ridimensiona(n);
    IntestazioneRisultati.NumeroCalcolate = calcolate;
    ContatoriLavoro.RisultatiPresenti = n > 0 ? 1 : 0;
}

struct EseguiAnalisiTest : ::testing::Test {
    ProgettoEsempio progetto;
    CartellaTemporanea cartella{"eseguianalisi"};
    RegistroMessaggi registro;
    FinestraProva f;
    void SetUp() override {
        Lingua = 0;
        FileStato.CartellaProgetto = cartella.Percorso().string();
        ImpostaProgettoModificato(0);
    }
    void TearDown() override {
        FileStato.CartellaProgetto.clear();
        Esito(0, 0);
        ImpostaProgettoModificato(0);
    }
};

using Passi = std::vector<std::string>;

}  // namespace

TEST_F(EseguiAnalisiTest, ResultsAlreadyThereAreShownWithoutARun) {
    Esito(3, 3);
    EseguiAnalisi(f);
    EXPECT_EQ(f.passi, Passi{"rivedi"});
}

TEST_F(EseguiAnalisiTest, BadDataOrAStopAtTheWarningsRunNothing) {
    f.datiValidi = false;
    EseguiAnalisi(f);
    EXPECT_EQ(f.passi, Passi{"controllo"});

    f = FinestraProva{};
    f.avvisi = 2;
    f.prosegui = false;
    EseguiAnalisi(f);
    EXPECT_EQ(f.passi, (Passi{"controllo", "avvisi", "libera"}));
    EXPECT_FALSE(std::filesystem::exists(cartella.Percorso() / NOME_FILE_AUTOSALVATAGGIO));
}

TEST_F(EseguiAnalisiTest, ARunWithResultsKeepsTheDataTimesTheRunAndShowsThem) {
    f.avvisi = 1;
    f.corsa = [] { Esito(4, 2); };
    EseguiAnalisi(f);
    EXPECT_EQ(f.passi, (Passi{"controllo", "avvisi", "libera", "inizio:Analisi in corso ...", "analisi", "esito"}));
    EXPECT_TRUE(std::filesystem::exists(cartella.Percorso() / NOME_FILE_AUTOSALVATAGGIO));
    EXPECT_EQ(ProgettoModificato(), 1);
    EXPECT_GE(TempoAnalisi, 0.0);
}

TEST_F(EseguiAnalisiTest, ARunWithoutResultsShowsTheErrorList) {
    Lingua = 1;
    f.corsa = [] { Esito(0, 0); };
    EseguiAnalisi(f);
    EXPECT_EQ(f.passi.back(), "errori");
    EXPECT_EQ(f.passi[f.passi.size() - 2], "stato:Analysis without results");
    EXPECT_EQ(registro.Numero(), 0u);

    // Surfaces, but none with a safety factor: the message says so.
    f = FinestraProva{};
    f.corsa = [] { Esito(5, 0); };
    EseguiAnalisi(f);
    EXPECT_EQ(f.passi.back(), "errori");
    EXPECT_TRUE(registro.Contiene("No analysed surface has a safety factor"));
    Lingua = 0;
}

// A close asked during the run closes the program once the run is over,
// the surfaces kept to be saved; cancelled (at the question of the save),
// the run ends as a stopped one: its outcome shown, or the error list of a
// run without results.
TEST_F(EseguiAnalisiTest, ClosingDuringTheRunShowsNothingButKeepsTheSurfacesToSaveAndACancelShowsTheOutcome) {
    f.chiusura = true;
    f.corsa = [] { Esito(2, 2); };
    EseguiAnalisi(f);
    EXPECT_EQ(f.passi, (Passi{"controllo", "inizio:Analisi in corso ...", "analisi", "chiudi"}));
    EXPECT_EQ(ProgettoModificato(), 1);

    Esito(0, 0);
    ImpostaProgettoModificato(0);
    f = FinestraProva{};
    f.chiusura = true;
    f.chiusa = false;
    f.corsa = [] { Esito(2, 2); };
    EseguiAnalisi(f);
    EXPECT_EQ(f.passi, (Passi{"controllo", "inizio:Analisi in corso ...", "analisi", "chiudi", "esito"}));
    EXPECT_EQ(ProgettoModificato(), 1);

    Esito(0, 0);
    f = FinestraProva{};
    f.chiusura = true;
    f.chiusa = false;
    EseguiAnalisi(f);
    EXPECT_EQ(f.passi, (Passi{"controllo", "inizio:Analisi in corso ...", "analisi", "chiudi",
                              "stato:Analisi senza risultati", "errori"}));
}

// The time shown is the analysis's own: a question left open for a while
// during the run does not count. The clock is the test's: the run takes
// 30 ms of it, the question 1.1 s.
TEST_F(EseguiAnalisiTest, TheAnalysisTimeLeavesOutTheQuestions) {
    double adesso = 1000.0;
    std::function<double()> orologio = ImpostaOrologio([&adesso] { return adesso; });
    GestoreMessaggi prima = ImpostaGestoreMessaggi([&adesso](const MessaggioPiattaforma&) {
        adesso += 1.1;  // the user reads and thinks
        return IDYES;
    });
    f.corsa = [&adesso] {
        adesso += 0.01;
        ChiediMessaggio("Proseguire ?", MB_YESNO, "");
        adesso += 0.02;
        Esito(1, 1);
    };
    EseguiAnalisi(f);
    ImpostaGestoreMessaggi(std::move(prima));
    ImpostaOrologio(std::move(orologio));
    EXPECT_NEAR(TempoAnalisi, 0.03, 1e-9);
}
