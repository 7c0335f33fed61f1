// An open of project r that another copy of the program saves under: B opens
// r while A, a process of its own (a copy of this one), saves its own project
// with new results into r, whole, between two steps of B's reading (the data
// file read, the results file or the record of the pairs not yet). B reads r
// again and opens A's project with A's results, saying nothing, and a save of
// B's then leaves r with its results readable. A project saved again under
// every reading is not opened, said in the user's language, and the project
// open before stays open. An open during any step of A's save opens the data
// and results of one save, or says the save is under way. The results a save
// set aside come back to their place only beside the data they were saved
// with, not beside other bytes at the data file's entry.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AltraCopia.h"
#include "ChiamateSistema.h"
#include "RegistroMessaggi.h"
#include "U_pendio.h"
#include "test_files_supporto.h"

namespace {

// Where this program stands still in its work, and what happens there: at
// its `volta`-th opening of the file, or once it has made its first folder
// inside `file` (volta 1).
struct Sosta {
    std::string file;
    int volta = 1;
    std::function<void()> azione;
    bool cartella = false;
    bool fatta = false;
};
std::vector<Sosta> Soste;

void Incontra(const char* percorso, bool cartella) {
    for (Sosta& s : Soste) {
        if (s.fatta || s.cartella != cartella) continue;
        const bool qui = cartella ? std::string(percorso).starts_with(s.file + "/") : s.file == percorso;
        if (qui && --s.volta == 0) {
            s.fatta = true;
            s.azione();
        }
    }
}

// In A's process: the step of its save (each rename, removal and new
// folder) within which it stands still (0: none), and the steps made.
int PassoFermo = 0;
int PassiFatti = 0;

void Passo(const char* chiamata, const char* percorso, int esito) {
    if (esito != 0) return;
    if (std::string_view(chiamata) == "mkdir") Incontra(percorso, true);
    if (PassoFermo != 0 && ++PassiFatti == PassoFermo) AltraCopia::FermaQui();
}

// Before a call: this program's openings of a file.
int PrimaDiAprire(const char* chiamata, const char* percorso, const char*) {
    if (std::string_view(chiamata) == "fopen") Incontra(percorso, false);
    return 0;
}

}  // namespace

namespace {

using Byte = std::vector<uint8_t>;

// The results in memory as they are stored.
Byte RisultatiCorrenti() {
    BinWriter w;
    EXPECT_EQ(1, ScriviRisultati(w));
    return w.Buffer();
}

// q: ACADS 1(a) with its results; r: Chen and Shao's slope with its own
// results, as a release without the record of the pairs left it.
class AperturaConcorrente : public ::testing::Test, public ProgettiAccanto<> {
protected:
    AperturaConcorrente() : ProgettiAccanto("apertura") {}

    void SetUp() override {
        chiamate_sistema::Prima = PrimaDiAprire;
        chiamate_sistema::Dopo = Passo;
    }
    void TearDown() override {
        chiamate_sistema::Prima = nullptr;
        chiamate_sistema::Dopo = nullptr;
        Soste.clear();
    }
    void PoniProgetti() {
        for (const auto& e : fs::directory_iterator(base))
            if (e.path().filename() != "configurazione") fs::remove_all(e.path());
        PoniAcads1a(q, vrnQ);
        PoniChenShao(r, vrnR);
    }
    fs::path Risultati() const { return r / CARTELLA_RISULTATI / NOME_FILE_RISULTATI; }
    fs::path Riserva() const { return Risultati().string() + ".bak"; }
    fs::path Abbinamenti() const { return r / CARTELLA_RISULTATI / NOME_FILE_ABBINAMENTI; }

    // The open project changed (its municipality) and saved with "Salva",
    // nothing said.
    void SalvaCambiato(const char* comune) {
        RegistroMessaggi registro;
        std::snprintf(DatiGenerali.Comune, sizeof DatiGenerali.Comune, "%s", comune);
        LavoroModificato = 1;
        EXPECT_EQ(1, SalvaLavoro());
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
    }
    // A, the other copy: q opened (with its results) and made r's project,
    // then at each step saved into r with "Salva", its municipality telling
    // the step ("A 1", "A 2" ...), saying nothing; standing still within
    // the save's step `fermo` of each (0: none).
    std::unique_ptr<AltraCopia> AvviaA(int fermo = 0) {
        return std::make_unique<AltraCopia>(
            [this] {
                RegistroMessaggi registro;
                return ApriQComeR() ? 0 : 1;
            },
            [fermo](int passo) {
                RegistroMessaggi registro;
                PassiFatti = 0;
                PassoFermo = fermo;
                std::snprintf(DatiGenerali.Comune, sizeof DatiGenerali.Comune, "A %d", passo);
                LavoroModificato = 1;
                const int esito = SalvaLavoro();
                PassoFermo = 0;
                for (const std::string& t : registro.Testi()) std::fprintf(stderr, "A said: %s\n", t.c_str());
                return esito == 1 && registro.Numero() == 0 ? 0 : 2;
            });
    }
    // r opens with the project on disk and its results, saying nothing.
    void RSiApreIntero() {
        ApriSenzaAvvisi(vrnR);
        EXPECT_EQ(LeggiByte(r / NOME_FILE_DATI), StatoCorrente());
        ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
        EXPECT_EQ(LeggiByte(Risultati()), RisultatiCorrenti());
    }
};

}  // namespace

// B stands still at a step of its reading of r while A saves its project
// with new results into r, whole: B reads r again and opens A's data with
// A's results, saying nothing; nothing is left beside r's results; B's
// "Salva" then leaves r opening with its results.
TEST_F(AperturaConcorrente, AnOpenThatASaveCompletedUnderReadsThatSaveWhole) {
    struct Caso {
        const char* nome;
        bool registro;   // r holds the record of its pairs (a save of this release made it)
        bool dalRecord;  // B stands still at the record, else at the results file
    } casi[] = {
        {"at the results file, r of the previous release", false, false},
        {"at the record of the pairs", true, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        PoniProgetti();
        if (c.registro) {
            ApriSenzaAvvisi(vrnR);
            SalvaCambiato("B");
            ASSERT_TRUE(fs::exists(Abbinamenti()));
        }
        const Byte datiPrima = LeggiByte(r / NOME_FILE_DATI);
        const auto a = AvviaA();
        ASSERT_TRUE(a->Pronta());
        Soste = {{(c.dalRecord ? Abbinamenti() : Risultati()).string(), 1, [&] { EXPECT_EQ(0, a->Passo()); }}};
        RegistroMessaggi registro;
        EXPECT_EQ(1, Apri(vrnR));
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
        ASSERT_EQ(1, a->Passi());
        ASSERT_NE(datiPrima, LeggiByte(r / NOME_FILE_DATI));
        // A's data and A's results, as on disk.
        EXPECT_STREQ("A 1", DatiGenerali.Comune);
        EXPECT_EQ(LeggiByte(r / NOME_FILE_DATI), StatoCorrente());
        ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
        EXPECT_EQ(LeggiByte(Risultati()), RisultatiCorrenti());
        EXPECT_FALSE(fs::exists(Riserva()));
        Soste.clear();
        // B's save of them: r opens with them.
        SalvaCambiato("B dopo A");
        RSiApreIntero();
        EXPECT_STREQ("B dopo A", DatiGenerali.Comune);
    }
}

// A saves r under each of B's readings: B gives up after the third, saying
// that r changed while it was being opened, in the user's language; q,
// open before, stays open with its results; r is A's last save, whole, and
// opens once A has stopped.
TEST_F(AperturaConcorrente, AProjectSavedAgainUnderEveryReadingIsNotOpenedAndSaysSo) {
    const char* cambiato[] = {"Il lavoro è cambiato su disco mentre veniva aperto (salvato di nuovo, ad esempio da "
                              "un'altra copia del programma): il lavoro non è stato aperto. Riprovare.",
                              "The project changed on disk while it was being opened (saved again, for instance by "
                              "another copy of the program): the project has not been opened. Try again."};
    for (int lingua : {0, 1}) {
        SCOPED_TRACE(lingua ? "English" : "Italian");
        Lingua = 0;
        PoniProgetti();
        ApriSenzaAvvisi(vrnQ);
        const Byte statoQ = StatoCorrente(), risultatiQ = RisultatiCorrenti();
        const auto a = AvviaA();
        ASSERT_TRUE(a->Pronta());
        for (int volta = 1; volta <= 3; ++volta)
            Soste.push_back({Risultati().string(), volta, [&] { EXPECT_EQ(0, a->Passo()); }});
        Lingua = lingua;
        RegistroMessaggi registro;
        EXPECT_EQ(0, Apri(vrnR));
        EXPECT_EQ(3, a->Passi());
        ASSERT_EQ(1u, registro.Numero());
        EXPECT_EQ(cambiato[lingua], registro.Testi().front());
        EXPECT_EQ(q.generic_string(), FileStato.CartellaProgetto);
        EXPECT_EQ(statoQ, StatoCorrente());
        ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
        EXPECT_EQ(risultatiQ, RisultatiCorrenti());
        Soste.clear();
        RSiApreIntero();
        EXPECT_STREQ("A 3", DatiGenerali.Comune);
    }
    Lingua = 0;
}

// r as a save of the previous release stopped between its renames left it:
// new results beside the old data, whose own results were set aside. B's
// open reads the data with the set-aside results and, once the project
// stands, puts them back in place; but not when the data file's entry
// meanwhile holds other bytes (written in place, as an entry renamed twice
// over may come back with the number of the one it replaced): the results
// files then stay as they are.
TEST_F(AperturaConcorrente, TheSetAsideResultsGoBackOnlyBesideTheDataTheyWereSavedWith) {
    const Byte nuovi = ByteProgetto("legacy-kill-window-result.res"),
               vecchi = ByteProgetto("legacy-kill-window-result.res.bak");
    for (const bool altri : {false, true}) {
        SCOPED_TRACE(altri ? "other bytes at the data file's entry" : "the data file as read");
        PoniProgetti();
        ScriviByte(Risultati(), nuovi);
        ScriviByte(Riserva(), vecchi);
        struct stat prima {};
        ASSERT_EQ(0, stat((r / NOME_FILE_DATI).c_str(), &prima));
        bool fatta = false;
        // Past the reading, before what the open puts back: the first
        // sub-folder it makes in r.
        Soste = {{r.string(), 1,
                  [&] {
                      fatta = true;
                      if (altri) ScriviByte(r / NOME_FILE_DATI, ByteProgetto("results-acads1a-dati.dat"));
                  },
                  true}};
        ApriSenzaAvvisi(vrnR);
        ASSERT_TRUE(fatta);
        ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
        struct stat dopo {};
        ASSERT_EQ(0, stat((r / NOME_FILE_DATI).c_str(), &dopo));
        ASSERT_EQ(prima.st_ino, dopo.st_ino);
        EXPECT_EQ(altri ? nuovi : vecchi, LeggiByte(Risultati()));
        EXPECT_EQ(altri, fs::exists(Riserva()));
        Soste.clear();
    }
}

// B stands still at its reading of r's results file (r with its record)
// while A saves into r up to a step of its save in turn and stands still
// there; then B's open ends, and A goes on. B never calls a good file
// damaged nor drops results without a word: it opens the data and the
// results of one save (r's before A's, or A's), saying nothing, or says
// that r is being saved by another copy of the program and opens nothing
// (also where a share's locks keep it from reading a file A holds: the
// runs under the rules of NFS and SMB). Once A is done, r opens with A's
// project and results.
TEST_F(AperturaConcorrente, AnOpenDuringEveryStepOfASaveReadsTheDataAndResultsOfOneSaveOrSaysItIsUnderWay) {
    const std::string inCorso = " è in corso di salvataggio da un'altra copia del programma in esecuzione: il lavoro "
                                "non è stato aperto.";
    int aperti = 0, rifiutati = 0;
    for (int passo = 1;; ++passo) {
        SCOPED_TRACE("A stands still within its step " + std::to_string(passo));
        PoniProgetti();
        ApriSenzaAvvisi(vrnR);
        SalvaCambiato("B");
        const Byte datiR = LeggiByte(r / NOME_FILE_DATI), risultatiR = LeggiByte(Risultati());
        const auto a = AvviaA(passo);
        ASSERT_TRUE(a->Pronta());
        bool fermo = false;
        int esitoA = -1;
        Soste = {{Risultati().string(), 1, [&] {
                      esitoA = a->Passo();
                      fermo = esitoA == AltraCopia::FERMA;
                  }}};
        RegistroMessaggi registro;
        const int esitoB = Apri(vrnR);
        Soste.clear();
        if (fermo) esitoA = a->Prosegui();
        EXPECT_EQ(0, esitoA);
        const Byte datiA = LeggiByte(r / NOME_FILE_DATI), risultatiA = LeggiByte(Risultati());
        ASSERT_NE(datiR, datiA);
        if (esitoB == 1) {
            ++aperti;
            EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
            const Byte stato = StatoCorrente();
            EXPECT_TRUE(stato == datiR || stato == datiA);
            ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
            EXPECT_EQ(stato == datiA ? risultatiA : risultatiR, RisultatiCorrenti());
        } else {
            ++rifiutati;
            EXPECT_EQ(0, esitoB);
            ASSERT_EQ(1u, registro.Numero());
            EXPECT_EQ("La cartella " + r.generic_string() + inCorso +
                          " Riprovare quando quel salvataggio sarà concluso.",
                      registro.Testi().front());
        }
        RSiApreIntero();
        EXPECT_STREQ("A 1", DatiGenerali.Comune);
        if (!fermo) break;
    }
    EXPECT_GT(aperti, 1);
    EXPECT_GT(rifiutati, 0);
}
