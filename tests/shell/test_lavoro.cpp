// The project workflow without a window: a scripted window answers the file
// dialogs and the start dialog, the message recorder answers the questions.
// Saves that fail half-way leave the project where it was, the status file
// decides nothing but its own folder, unsaved work is never written or lost
// unasked, and the settings live in the configuration folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "CartellaTemporanea.h"
#include "DiscoPienoProva.h"
#include "ProgettoEsempio.h"
#include "Dati.h"
#include "U_tabellarisultati.h"
#include "RegistroMessaggi.h"
#include "U_lavoro.h"
#include "U_progetto.h"
#include "U_gelvoa.h"
#include "U_statusfile.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"

namespace fs = std::filesystem;

namespace {

// The window of the workflow: answers from a script, records what it was asked.
class FinestraProva : public FinestraLavoro {
public:
    std::deque<std::string> fileScelti;  // answers of the open and save dialogs, in order ("" cancels)
    int esitoAvvio = ESITO_ANNULLA;
    int recente = -1;
    std::string titolo;
    int chiusure = 0;
    int inputGrafico = 0;
    std::vector<std::string> dialoghi;

    std::string ScegliFileDaAprire(FileDaAprire tipo, const std::string&) override {
        dialoghi.push_back(tipo == FileDaAprire::Progetto ? "OpenDialog" : "OpenDialog1");
        return Prossimo();
    }
    std::string ScegliFileDaSalvare(const std::string& proposto, const std::string&) override {
        dialoghi.push_back("SaveDialog " + proposto);
        return Prossimo();
    }
    int MostraDialogoAvvio(const std::string&) override {
        dialoghi.push_back("TfrmNuovo");
        return esitoAvvio;
    }
    int ScegliFileRecente(const std::vector<std::string>&) override {
        dialoghi.push_back("TfrmFileRecenti");
        return recente;
    }
    void ChiudiTutteLeFinestre() override {}
    void MostraTitolo(const std::string& t) override { titolo = t; }
    void MostraNormativa() override {}
    void ChiudiProgramma() override { ++chiusure; }
    void ApriInputGrafico() override { ++inputGrafico; }
    void ApriFinestraRisultati(int superficie) override { risultati.push_back(superficie); }
    int32_t ColoreFinestra() const override { return 0x123456; }
    std::vector<int> risultati;  // the results window asked for, with its surface
    void MostraRiepilogoRisultati() override { ++riepiloghi; }
    int riepiloghi = 0;          // results summaries shown

private:
    std::string Prossimo() {
        if (fileScelti.empty()) return std::string();
        std::string f = fileScelti.front();
        fileScelti.pop_front();
        return f;
    }
};

class Lavoro : public ::testing::Test {
protected:
    CartellaTemporanea temporanea{"lavoro"};
    fs::path base;
    FinestraProva finestra;
    std::vector<std::string> sottocartelle{"_analysis", "_relazione", "_immagini"};

    void SetUp() override {
        base = temporanea.Percorso();
        ImpostaCartellaConfigurazione((base / "config").string());
        ImpostaFinestraLavoro(&finestra);
        FileStato.ImpostaCartelle(3, &sottocartelle, 1);
        FileStato.CartellaProgetto.clear();
        FileRecenti.reset();
        NomeFileCorrente.clear();
        UscitaSenzaConferma = 0;
        Lingua = 0;
        LiberaDati();
        AzzeraRisultati();
        NuovoLavoro();
        ImpostaProgettoModificato(0);
    }
    void TearDown() override {
        ImpostaFinestraLavoro(nullptr);
        ImpostaCartellaConfigurazione(std::string());
        AzzeraRisultati();
        LiberaDati();
        FileStato.CartellaProgetto.clear();
        NomeFileCorrente.clear();
        FileRecenti.reset();
        std::error_code ec;
        fs::remove_all(base, ec);
    }
    std::string P(const std::string& relativo) const { return (base / relativo).string(); }

    // An older text project as "vecchio.txt", with a sort criterion the
    // reader takes.
    void ScriviProgettoTesto() {
        std::ifstream in(PercorsoSorgente("tests/data/progetti/text-project-sort-criterion-9.txt"), std::ios::binary);
        std::string testo((std::istreambuf_iterator<char>(in)), {});
        const size_t k = testo.find("\n9 0 1 1 1 1 1 0\n");
        ASSERT_NE(k, std::string::npos);
        testo[k + 1] = '1';
        std::ofstream(base / "vecchio.txt", std::ios::binary) << testo;
    }

    // Saves the current project as a new project under the name.
    void SalvaCome(const std::string& nome, const char* comune) {
        std::snprintf(DatiGenerali.Comune, sizeof DatiGenerali.Comune, "%s", comune);
        ImpostaProgettoModificato(1);
        finestra.fileScelti.push_back(P(nome));
        RegistroMessaggi r;
        r.Rispondi(IDYES);  // overwrite, when asked
        ASSERT_EQ(SalvaLavoroConNome(), 1) << nome;
    }
    // Results in memory, so that the save writes the results file too.
    static void ConRisultati() {
        AzzeraRisultati();
        ContatoriLavoro.RisultatiPresenti = 1;
        IntestazioneRisultati = RecordIntestazioneRisultati{};
        SuperficiAnalizzate.Ridimensiona(1);
    }
    static std::string Contenuto(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// A name for "Salva con nome" that is not a file's name is refused, in the
// current language, before any folder is made or written: the project
// stays unnamed and modified.
TEST_F(Lavoro, SaveAsRefusesNamesThatAreNotAFileName) {
    fs::create_directories(base / "cartella");
    const std::string casi[] = {P(".."),     P("."),       P(""),         P("cartella"),
                                P("cartella/.."), P("pendio"), P(".vrn"), P("a\\b.vrn")};
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        for (const std::string& nome : casi) {
            ImpostaProgettoModificato(1);
            finestra.fileScelti.push_back(nome);
            RegistroMessaggi r;
            r.Rispondi(IDYES);  // would agree to an overwrite, were it asked
            EXPECT_EQ(SalvaLavoroConNome(), 0) << nome;
            ASSERT_EQ(r.Numero(), 1u) << nome;
            EXPECT_TRUE(r.Contiene(lingua ? "is not a valid file name" : "non è un nome di file valido"))
                << nome << ": " << r.Messaggi()[0].testo;
            EXPECT_EQ(NomeFileCorrente, "") << nome;
            EXPECT_EQ(ProgettoModificato(), 1) << nome;
        }
    }
    Lingua = 0;
    EXPECT_FALSE(fs::exists(base / "dati.dat"));
    EXPECT_FALSE(fs::exists(base.parent_path() / "dati.dat"));
    EXPECT_FALSE(fs::exists(base / "cartella" / "dati.dat"));
    EXPECT_FALSE(fs::exists(base / "pendio"));
    // A plain name is taken.
    SalvaCome("pendio.vrn", "Trento");
    EXPECT_TRUE(fs::exists(base / "pendio" / "dati.dat"));
}

// The question before writing over an existing project folder names that
// folder, in the current language.
TEST_F(Lavoro, TheOverwriteQuestionNamesTheFolder) {
    SalvaCome("proj.vrn", "Trento");
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        ImpostaProgettoModificato(1);
        finestra.fileScelti.push_back(P("proj.vrn"));
        RegistroMessaggi r;
        r.Rispondi(IDNO);
        EXPECT_EQ(SalvaLavoroConNome(), 0);
        ASSERT_EQ(r.Numero(), 1u);
        const std::string& t = r.Messaggi()[0].testo;
        EXPECT_NE(t.find(P("proj")), std::string::npos) << t;
        EXPECT_NE(t.find(lingua ? "already exists" : "già esiste"), std::string::npos) << t;
    }
    Lingua = 0;
}

TEST_F(Lavoro, SaveAsWhoseStatusFileCannotBeWrittenLeavesTheProjectWhereItWas) {
    SalvaCome("vecchio.vrn", "Trento");
    const std::string titolo = finestra.titolo;
    std::snprintf(DatiGenerali.Comune, sizeof DatiGenerali.Comune, "%s", "Bolzano");
    ImpostaProgettoModificato(1);
    // The disk is full when the new status file is written.
    DiscoPienoPer(NomeFileTemporaneo(P("nuovo.vrn")));
    finestra.fileScelti.push_back(P("nuovo.vrn"));
    {
        RegistroMessaggi r;
        EXPECT_EQ(SalvaLavoroConNome(), 0);
        DiscoPienoPer(std::string());
        ASSERT_EQ(r.Numero(), 1u);
        EXPECT_TRUE(r.Contiene("Spazio su disco insufficiente per scrivere il file " + P("nuovo.vrn")))
            << r.Testi().front();
    }
    EXPECT_EQ(NomeFileCorrente, P("vecchio.vrn"));
    EXPECT_EQ(FileStato.CartellaProgetto, P("vecchio"));
    EXPECT_EQ(finestra.titolo, titolo);
    EXPECT_EQ(ProgettoModificato(), 1);
    EXPECT_FALSE(fs::exists(base / "nuovo"));  // made by the failed save, gone with it
    EXPECT_FALSE(fs::exists(base / "nuovo.vrn"));
    EXPECT_EQ(PrimoFileRecente(), P("vecchio.vrn"));

    // The next save writes the project it names.
    fs::remove(base / "vecchio" / NOME_FILE_DATI);
    EXPECT_EQ(SalvaLavoro(), 1);
    EXPECT_TRUE(fs::exists(base / "vecchio" / NOME_FILE_DATI));
    EXPECT_EQ(ProgettoModificato(), 0);
}

TEST_F(Lavoro, TheStatusFileGivesOnlyItsFolder) {
    SalvaCome("a.vrn", "Trento");
    // Written whole through a temporary, never in place.
    EXPECT_FALSE(fs::exists(NomeFileTemporaneo(P("a.vrn"))));
    ASSERT_EQ(fs::file_size(base / "a.vrn"), 4 + P("a").size() + 4);

    // A status file shorter than its first field, with no folder beside it:
    // the open project stays, under its own name.
    { std::ofstream(base / "c.vrn", std::ios::binary) << "ab"; }
    finestra.fileScelti.push_back(P("c.vrn"));
    {
        RegistroMessaggi r;
        EXPECT_EQ(ApriLavoroComando(), 0);
        EXPECT_TRUE(r.Contiene("File dati non valido"));
    }
    EXPECT_EQ(NomeFileCorrente, P("a.vrn"));
    EXPECT_EQ(FileStato.CartellaProgetto, P("a"));
    EXPECT_STREQ(DatiGenerali.Comune, "Trento");

    // The same damaged status file beside its folder: the folder's project opens.
    fs::create_directories(base / "c");
    fs::copy_file(base / "a" / NOME_FILE_DATI, base / "c" / NOME_FILE_DATI);
    std::snprintf(DatiGenerali.Comune, sizeof DatiGenerali.Comune, "%s", "Altro");
    ImpostaProgettoModificato(1);
    finestra.fileScelti.push_back(P("c.vrn"));
    {
        RegistroMessaggi r;
        r.Rispondi(IDNO);  // do not save "Altro"
        EXPECT_EQ(ApriLavoroComando(), 1);
    }
    EXPECT_EQ(NomeFileCorrente, P("c.vrn"));
    EXPECT_EQ(FileStato.CartellaProgetto, P("c"));
    EXPECT_STREQ(DatiGenerali.Comune, "Trento");
}

// After a project is read, "Apre finestra grafica risultati" opens the
// graphical input for an empty slope, else the results window.
TEST_F(Lavoro, OpeningAProjectOpensAGraphicWindow) {
    SalvaCome("vuoto.vrn", "Trento");
    {
        ProgettoEsempio esempio;
        SalvaCome("pendio.vrn", "Trento");
    }
    finestra.inputGrafico = 0;
    *OpzioneApriFinestraGrafica() = 1;
    finestra.fileScelti.push_back(P("vuoto.vrn"));
    EXPECT_EQ(ApriLavoroComando(), 1);
    EXPECT_EQ(finestra.inputGrafico, 1);
    EXPECT_TRUE(finestra.risultati.empty());
    finestra.fileScelti.push_back(P("pendio.vrn"));
    EXPECT_EQ(ApriLavoroComando(), 1);
    EXPECT_EQ(finestra.inputGrafico, 1);
    EXPECT_EQ(finestra.risultati, std::vector<int>{-1});
    // Switched off: no window.
    *OpzioneApriFinestraGrafica() = 0;
    finestra.fileScelti.push_back(P("vuoto.vrn"));
    EXPECT_EQ(ApriLavoroComando(), 1);
    EXPECT_EQ(finestra.inputGrafico, 1);
    EXPECT_EQ(finestra.risultati.size(), 1u);
    *OpzioneApriFinestraGrafica() = 1;
}

// A project read with its results shows their summary; one without none.
TEST_F(Lavoro, OpeningAProjectWithResultsShowsTheSummary) {
    {
        ProgettoEsempio esempio;
        SalvaCome("senza.vrn", "Trento");
        ConRisultati();
        SalvaCome("con.vrn", "Trento");
    }
    AzzeraRisultati();
    finestra.fileScelti.push_back(P("senza.vrn"));
    EXPECT_EQ(ApriLavoroComando(), 1);
    EXPECT_EQ(finestra.riepiloghi, 0);
    finestra.fileScelti.push_back(P("con.vrn"));
    EXPECT_EQ(ApriLavoroComando(), 1);
    ASSERT_EQ(RisultatiPresenti(), 1);
    EXPECT_EQ(finestra.riepiloghi, 1);
}

// The import of an older text project ends on the results window.
TEST_F(Lavoro, AnImportedTextProjectOpensTheResultsWindow) {
    ASSERT_NO_FATAL_FAILURE(ScriviProgettoTesto());
    finestra.fileScelti = {P("vecchio.txt"), P("vecchio_2.vrn")};
    RegistroMessaggi r;
    ASSERT_EQ(ImportaLavoroTesto(), 1) << (r.Numero() ? r.Testi()[0] : std::string());
    EXPECT_EQ(finestra.risultati, std::vector<int>{-1});
    // One space between the program's name and the project's.
    EXPECT_EQ(finestra.titolo, TitoloProgramma + " - [" + NomeFileCorrente + "]");
}

// "Importa" of a text project saved onto an existing project, whose folder
// a snapshot outside shares by links (a backup of the user's): the seismic
// file written for the tool takes a file of its own, and the snapshot keeps
// its copy of the seismic data.
TEST_F(Lavoro, AnImportSavedOntoAProjectKeepsTheSeismicFileOfASnapshotThatSharesIt) {
    SalvaCome("p.vrn", "Trento");
    const std::string vecchio(416, 'g');
    { std::ofstream(base / "p" / "Gelvo.bin", std::ios::binary) << vecchio; }
    fs::create_directories(base / "istantanea");
    fs::create_hard_link(base / "p" / "Gelvo.bin", base / "istantanea" / "Gelvo.bin");
    ASSERT_NO_FATAL_FAILURE(ScriviProgettoTesto());
    finestra.fileScelti = {P("vecchio.txt"), P("p.vrn")};
    {
        RegistroMessaggi r;
        r.Rispondi(IDYES);  // p's projects overwritten
        ASSERT_EQ(ImportaLavoroTesto(), 1) << (r.Numero() ? r.Testi().back() : std::string());
    }
    EXPECT_EQ(Contenuto(base / "istantanea" / "Gelvo.bin"), vecchio);
    BinWriter w;
    ASSERT_EQ(1, Gelvoa.Scrivi(w));
    EXPECT_EQ(Contenuto(base / "p" / "Gelvo.bin"), std::string(w.Buffer().begin(), w.Buffer().end()));
}

// The user's files named as the temporaries of other programs beside the
// project's own ("p.vrn.tmp", "dati.dat.tmp", "autosave.dat.tmp",
// "Gelvo.bin.tmp"): the open, "Salva", the copy before an analysis and
// "Salva con nome" onto the project never write into them, rename or remove
// them.
TEST_F(Lavoro, TheUsersFilesNamedAsTemporariesStayThroughOpenSaveAndSaveAs) {
    ConRisultati();
    SalvaCome("p.vrn", "Trento");
    const std::vector<fs::path> suoi{base / "p.vrn.tmp", base / "p" / "dati.dat.tmp", base / "p" / "autosave.dat.tmp",
                                     base / "p" / "Gelvo.bin.tmp"};
    for (const fs::path& f : suoi) std::ofstream(f, std::ios::binary) << "dell'utente";
    auto intatti = [&](const char* dopo) {
        for (const fs::path& f : suoi) EXPECT_EQ(Contenuto(f), "dell'utente") << dopo << ": " << f;
    };
    finestra.fileScelti.push_back(P("p.vrn"));
    {
        RegistroMessaggi r;
        ASSERT_EQ(ApriLavoroComando(), 1);
    }
    intatti("the open");
    ImpostaProgettoModificato(1);
    ASSERT_EQ(SalvaLavoro(), 1);
    intatti("Salva");
    ASSERT_EQ(SalvaDatiLavoro(1), 1);
    ASSERT_EQ(ScriviFileSismico(P("p")), 1);
    intatti("the copy before an analysis and the seismic file");
    SalvaCome("p.vrn", "Bolzano");
    intatti("Salva con nome onto the project");
    SalvaCome("r.vrn", "Merano");
    SalvaCome("p.vrn", "Merano");
    intatti("Salva con nome onto it from another project");
    EXPECT_EQ(Contenuto(base / "r" / "dati.dat.tmp"), "dell'utente");
}

// The list of the saves under way that the previous release kept
// ("salvataggi.txt": the status file saved and the folder it went to, two
// lines each): the next open of any project sees to what a save it names
// left beside its folder, and the list goes.
TEST_F(Lavoro, TheListOfSavesUnderWayOfThePreviousReleaseIsSeenToAtTheNextOpen) {
    SalvaCome("q.vrn", "Trento");
    {
        // A "Salva con nome" of another project into p, cut short.
        StatusFile altro;
        altro.CartellaProgetto = P("q");
        CartellaNuova nuova;
        ASSERT_EQ(2, altro.PreparaCartellaLavoro(P("p.vrn"), 1, nuova));
        nuova.tenuta.Lascia();
    }
    ASSERT_TRUE(fs::exists(base / "p~nuova.tmp"));
    fs::create_directories(base / "config");
    std::ofstream(base / "config" / "salvataggi.txt") << P("z.vrn") << "\n" << P("p") << "\n";
    finestra.fileScelti.push_back(P("q.vrn"));
    RegistroMessaggi r;
    ASSERT_EQ(ApriLavoroComando(), 1);
    EXPECT_EQ(0u, r.Numero()) << r.Testi().front();
    for (const auto& e : fs::directory_iterator(base))
        EXPECT_EQ(std::string::npos, e.path().filename().string().find('~')) << e.path();
    EXPECT_FALSE(fs::exists(base / "config" / "salvataggi.txt"));
}

TEST_F(Lavoro, NewAsksAboutUnsavedWorkAsClosingDoes) {
    struct Caso {
        int risposta;       // to "Vuoi salvare i dati su file ?"
        bool avviato;       // a new project started
        bool scritto;       // the changes reached the data file
    };
    const Caso casi[] = {{IDCANCEL, false, false}, {IDNO, true, false}, {IDYES, true, true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.risposta);
        SalvaCome("p.vrn", "Trento");
        const std::string salvato = Contenuto(base / "p" / NOME_FILE_DATI);
        std::snprintf(DatiGenerali.Comune, sizeof DatiGenerali.Comune, "%s", "Bolzano");
        ImpostaProgettoModificato(1);
        RegistroMessaggi r;
        r.Rispondi(IDYES);  // "Avviare un nuovo lavoro?"
        r.Rispondi(c.risposta);
        EXPECT_EQ(NuovoLavoroComando(), c.avviato ? 1 : 0);
        ASSERT_EQ(r.Numero(), 2u);
        EXPECT_EQ(r.Testi()[1], "Vuoi salvare i dati su file ?");
        EXPECT_EQ(Contenuto(base / "p" / NOME_FILE_DATI) != salvato, c.scritto);
        EXPECT_EQ(NomeFileCorrente.empty(), c.avviato);
        EXPECT_EQ(finestra.inputGrafico > 0, c.avviato);
        if (!c.avviato) {
            EXPECT_EQ(ProgettoModificato(), 1);
        }
        finestra.inputGrafico = 0;
    }
    // Nothing to save: only the first question.
    ImpostaProgettoModificato(0);
    RegistroMessaggi r;
    r.Rispondi(IDYES);
    EXPECT_EQ(NuovoLavoroComando(), 1);
    EXPECT_EQ(r.Numero(), 1u);
}

TEST_F(Lavoro, SaveAsOntoItsOwnNameDeletesNothingBeforeTheNewProjectIsWritten) {
    ConRisultati();
    SalvaCome("p.vrn", "Trento");
    const fs::path risultati = base / "p" / CARTELLA_RISULTATI / NOME_FILE_RISULTATI;
    ASSERT_TRUE(fs::exists(risultati));
    const std::string dati = Contenuto(base / "p" / NOME_FILE_DATI);
    const std::string ris = Contenuto(risultati);

    // The disk fills up while the new data file is written.
    std::snprintf(DatiGenerali.Comune, sizeof DatiGenerali.Comune, "%s", "Bolzano");
    DiscoPienoPer(NomeFileTemporaneo(P("p/dati.dat")));
    finestra.fileScelti.push_back(P("p.vrn"));
    {
        RegistroMessaggi r;
        r.Rispondi(IDYES);  // overwrite the folder
        EXPECT_EQ(SalvaLavoroConNome(), 0);
    }
    DiscoPienoPer(std::string());
    EXPECT_EQ(Contenuto(base / "p" / NOME_FILE_DATI), dati);
    EXPECT_EQ(Contenuto(risultati), ris);
    EXPECT_TRUE(fs::exists(base / "p"));

    // Written whole: the results that belong to the new data stay, stale
    // files of the regenerated folder go, the user's reports stay.
    { std::ofstream(base / "p" / CARTELLA_RISULTATI / "vecchio.tmp") << "x"; }
    { std::ofstream(base / "p" / "_relazione" / "relazione.rtf") << "{\\rtf1}"; }
    SalvaCome("p.vrn", "Bolzano");
    EXPECT_TRUE(fs::exists(risultati));
    EXPECT_TRUE(fs::exists(base / "p" / CARTELLA_RISULTATI / NOME_FILE_ABBINAMENTI));
    EXPECT_FALSE(fs::exists(base / "p" / CARTELLA_RISULTATI / "vecchio.tmp"));
    EXPECT_TRUE(fs::exists(base / "p" / "_relazione" / "relazione.rtf"));

    // Without results, the old results file goes once the data are written.
    AzzeraRisultati();
    ContatoriLavoro.RisultatiPresenti = 0;
    SalvaCome("p.vrn", "Merano");
    EXPECT_FALSE(fs::exists(risultati));
    EXPECT_FALSE(fs::exists(base / "p" / CARTELLA_RISULTATI / NOME_FILE_ABBINAMENTI));

    // Nor does a copy of them reach a project saved as another without results.
    ConRisultati();
    SalvaCome("r.vrn", "Merano");
    AzzeraRisultati();
    ContatoriLavoro.RisultatiPresenti = 0;
    SalvaCome("s.vrn", "Merano");
    EXPECT_TRUE(fs::exists(base / "r" / CARTELLA_RISULTATI / NOME_FILE_RISULTATI));
    EXPECT_FALSE(fs::exists(base / "s" / CARTELLA_RISULTATI / NOME_FILE_RISULTATI));
}

TEST_F(Lavoro, SaveAsOntoItsOwnNameThatFailsLeavesTheOldProjectWholeAndSaysSo) {
    ConRisultati();
    SalvaCome("p.vrn", "Trento");
    const std::string dati = Contenuto(base / "p" / NOME_FILE_DATI);
    const std::string stato = Contenuto(base / "p.vrn");
    std::snprintf(DatiGenerali.Comune, sizeof DatiGenerali.Comune, "%s", "Bolzano");
    ImpostaProgettoModificato(1);

    // The status file cannot be written: nothing of the new project was
    // written before it, and the message says the old one is there.
    fs::create_directories(NomeFileTemporaneo(P("p.vrn")));
    finestra.fileScelti.push_back(P("p.vrn"));
    {
        RegistroMessaggi r;
        r.Rispondi(IDYES);  // overwrite the folder
        EXPECT_EQ(SalvaLavoroConNome(), 0);
        EXPECT_TRUE(r.Contiene("Non riesco a scrivere il file " + P("p.vrn") +
                               ": accanto, il nome del suo file temporaneo (.~p.vrn.vorn.tmp) è preso da una "
                               "cartella, che il programma non tocca: va rimosso o rinominato. Il lavoro non è stato "
                               "salvato; su disco resta quello di prima."));
    }
    EXPECT_EQ(Contenuto(base / "p" / NOME_FILE_DATI), dati);
    EXPECT_EQ(Contenuto(base / "p.vrn"), stato);
    EXPECT_EQ(ProgettoModificato(), 1);
    fs::remove(NomeFileTemporaneo(P("p.vrn")));

    // The status file of another name cannot be written: the folder it
    // names, made beside its place, goes too, the one there stays as it
    // was, and the one message says so in English.
    Lingua = 1;
    fs::create_directories(base / "q");
    DiscoPienoPer(NomeFileTemporaneo(P("q.vrn")));
    finestra.fileScelti.push_back(P("q.vrn"));
    {
        RegistroMessaggi r;
        r.Rispondi(IDYES);
        EXPECT_EQ(SalvaLavoroConNome(), 0);
        DiscoPienoPer(std::string());
        ASSERT_EQ(r.Numero(), 2u);
        EXPECT_TRUE(r.Contiene("the project has not been saved; the previous one is still on disk."))
            << r.Testi().back();
    }
    Lingua = 0;
    EXPECT_FALSE(fs::exists(base / "q.vrn"));
    EXPECT_TRUE(fs::is_empty(base / "q"));
    EXPECT_EQ(NomeFileCorrente, P("p.vrn"));
    EXPECT_EQ(Contenuto(base / "p" / NOME_FILE_DATI), dati);
}

TEST_F(Lavoro, StartDialogOutcomes) {
    struct Caso {
        int esito;
        const char* ultimo;  // the newest recent project, or null
        int chiusure;
        std::vector<std::string> dialoghi;
    };
    const Caso casi[] = {
        {ESITO_ANNULLA, nullptr, 1, {"TfrmNuovo"}},
        // Without a last project nothing is opened and the program stays.
        {ESITO_ULTIMO_LAVORO, nullptr, 0, {"TfrmNuovo"}},
        {ESITO_APRI_LAVORO, nullptr, 0, {"TfrmNuovo", "OpenDialog"}},
        {ESITO_LAVORO_RECENTE, nullptr, 0, {"TfrmNuovo"}},
        {ESITO_LAVORO_RECENTE, "/x/a.vrn", 0, {"TfrmNuovo", "TfrmFileRecenti"}},
        {ESITO_IMPORTA_TESTO, nullptr, 0, {"TfrmNuovo", "OpenDialog1"}},
        {ESITO_NUOVO_LAVORO, nullptr, 0, {"TfrmNuovo"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.esito);
        FileRecenti.reset();
        if (c.ultimo) FileRecenti = std::vector<std::string>{c.ultimo};
        finestra.dialoghi.clear();
        finestra.chiusure = 0;
        finestra.esitoAvvio = c.esito;
        UscitaSenzaConferma = 0;
        RegistroMessaggi r;
        AvviaLavoro(-1);
        EXPECT_EQ(finestra.chiusure, c.chiusure);
        EXPECT_EQ(UscitaSenzaConferma, c.chiusure);
        EXPECT_EQ(finestra.dialoghi, c.dialoghi);
        EXPECT_EQ(finestra.titolo, TitoloProgramma + " - []");
        EXPECT_EQ(ProgettoModificato(), 0);
    }
}

TEST_F(Lavoro, SettingsAndRecentFilesLiveInTheConfigurationFolder) {
    // The platform's place: $XDG_CONFIG_HOME/vorn, never the current directory.
    ImpostaCartellaConfigurazione(std::string());
    const char* prima = std::getenv("XDG_CONFIG_HOME");
    const std::string salvato = prima ? prima : "";
    ::setenv("XDG_CONFIG_HOME", P("xdg").c_str(), 1);
    EXPECT_EQ(CartellaConfigurazione(), P("xdg/vorn"));
    const fs::path corrente = fs::current_path();
    fs::current_path(base);
    NomeFileCorrente = "/lavori/pendio.vrn";
    AggiornaFileRecenti();
    fs::current_path(corrente);
    EXPECT_TRUE(fs::exists(base / "xdg" / "vorn" / NOME_FILE_RECENTI));
    EXPECT_TRUE(fs::exists(base / "xdg" / "vorn" / NOME_FILE_IMPOSTAZIONI));
    EXPECT_FALSE(fs::exists(base / NOME_FILE_RECENTI));
    EXPECT_FALSE(fs::exists(base / NOME_FILE_IMPOSTAZIONI));

    FileRecenti.reset();
    Impostazioni imp;
    EXPECT_EQ(LeggiConfigurazione(imp), 1);
    EXPECT_EQ(imp.ColoreFinestra, 0x123456);
    ASSERT_TRUE(FileRecenti.has_value());
    EXPECT_EQ(PrimoFileRecente(), "/lavori/pendio.vrn");
    EXPECT_EQ(UltimaCartella, "/lavori");

    // A relative $XDG_CONFIG_HOME is ignored: the home's ".config".
    ::setenv("XDG_CONFIG_HOME", "relativa", 1);
    const char* casa = std::getenv("HOME");
    if (casa && casa[0]) {
        EXPECT_EQ(CartellaConfigurazione(), (fs::path(casa) / ".config" / "vorn").string());
    }
    if (prima)
        ::setenv("XDG_CONFIG_HOME", salvato.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
