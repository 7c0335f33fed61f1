// Saving on the real main window (a 1280 x 720 screen), in both languages.
// "Salva con nome" with the name typed or pasted into the save dialog's name
// box and the dialog accepted as the user does: a name, a relative or a full
// path to a file are saved there; a name at the length limit of the file
// systems too. Out of memory where a large project meets it: "Salva con
// nome" and "Salva" while the project's files are built in memory, and the
// end of "Avvia analisi" (the sort of the analysed surfaces). The program's
// own allocations are made to fail for real: this program replaces the
// global operator new with one that refuses, once armed, every block of at
// least a given size.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QAbstractItemView>
#include <QPushButton>
#include <QLineEdit>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QDialogButtonBox>
#include <QCompleter>
#include <QClipboard>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "Analisi.h"
#include "ApplicazioneProva.h"
#include "AvanzamentoRegistrato.h"
#include "DialoghiFile.h"
#include "FileCartella.h"
#include "Dati.h"
#include "ImmaginiProva.h"
#include "Main.h"
#include "Pl_avanzamento.h"
#include "ProgettoEsempio.h"
#include "ProgrammaProva.h"
#include "QtRisponditore.h"
#include "RegistroMessaggi.h"
#include "SchermoProva.h"
#include "TastiProva.h"
#include "U_errori.h"
#include "U_frminterrompi.h"
#include "U_lavoro.h"
#include "U_pendio.h"
#include "U_progetto.h"
#include "U_statusfile.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "AllocatoreProva.h"

namespace fs = std::filesystem;

namespace {

// 0: every allocation is served; otherwise blocks of at least this many
// bytes are refused (std::bad_alloc), as a full memory would.
std::atomic<size_t> Limite{0};
// The largest block asked for since it was last set to 0.
std::atomic<size_t> Massimo{0};

// 0: every block served; otherwise the block of this number (from 1) asked
// for since the counter was armed is refused, unless the counting is paused.
std::atomic<long> Rifiutato{0};
std::atomic<long> Chiesti{0};
std::atomic<bool> Sospeso{false};

bool Rifiuta(std::size_t n) {
    const size_t limite = Limite.load(std::memory_order_relaxed);
    if (limite != 0 && n >= limite) return true;
    if (Rifiutato.load(std::memory_order_relaxed) != 0 && !Sospeso.load(std::memory_order_relaxed) &&
        Chiesti.fetch_add(1, std::memory_order_relaxed) + 1 == Rifiutato.load(std::memory_order_relaxed))
        return true;
    size_t m = Massimo.load(std::memory_order_relaxed);
    while (n > m && !Massimo.compare_exchange_weak(m, n, std::memory_order_relaxed)) {
    }
    return false;
}

// Arms the limit for the time it lives.
struct MemoriaLimitata {
    explicit MemoriaLimitata(size_t byte) { Limite = byte; }
    ~MemoriaLimitata() { Limite = 0; }
};

}  // namespace

bool BloccoRifiutato(std::size_t n) { return Rifiuta(n); }

namespace {

const bool SchermoImpostato = ImpostaSchermoProva(1280, 720);

using Byte = std::vector<uint8_t>;


// Types the text into the name box of the save dialog being answered, one
// key per character, or pastes it (Ctrl+V: a path typed key by key makes the
// dialog select the folders it passes through), and clicks the button that
// accepts: the dialog's own handling decides. The dialog as typed goes to
// the picture named, when one is.
std::function<int(RichiestaModale&)> Digita(const QString& testo, bool incolla = false,
                                            const QString& immagine = QString()) {
    return [testo, incolla, immagine](RichiestaModale& r) {
        auto* d = qobject_cast<QFileDialog*>(r.dialogo);
        auto* nome = r.dialogo ? r.dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        EXPECT_NE(d, nullptr);
        EXPECT_NE(nome, nullptr);
        if (!d || !nome) return 2;
        d->resize(900, 500);
        nome->setFocus();
        nome->selectAll();
        if (incolla) {
            QGuiApplication::clipboard()->setText(testo);
            QKeyEvent k(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
            QCoreApplication::sendEvent(nome, &k);
        } else {
            for (QChar c : testo) {
                QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(nome, &k);
            }
        }
        EXPECT_EQ(nome->text(), testo);
        if (!immagine.isEmpty()) SalvaSchermata(*d, immagine);
        // The completion list, if open, is dismissed; then the button that
        // accepts the dialog is clicked.
        if (QCompleter* c = nome->completer(); c && c->popup() && c->popup()->isVisible()) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(c->popup(), &esc);
        }
        auto* pulsanti = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        EXPECT_NE(pulsanti, nullptr);
        if (!pulsanti) return 2;
        QPushButton* accetta = pulsanti->button(QDialogButtonBox::Save);
        if (!accetta || !accetta->isVisible()) accetta = pulsanti->button(QDialogButtonBox::Open);
        EXPECT_NE(accetta, nullptr);
        if (accetta) CliccaMouse(accetta);
        return 0;
    };
}


class Salvataggio : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SchermoImpostato);
        cartella = std::make_unique<CartellaProva>("salvataggio");
        interruzione = AvviaProgrammaProva(cartella->Percorso().string());
    }
    void TearDown() override {
        Limite = 0;
        finestra.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        esempio.reset();
        AzzeraRisultati();
        PulisciErrori();
        ImpostaIntervalloInterruzione(30);
        ImpostaGestoreInterruzione(std::move(interruzione));
        ApriFinestraErroriAnalisi = nullptr;
        ImpostaCartellaConfigurazione(std::string());
        NomeFileCorrente.clear();
        FileStato.CartellaProgetto.clear();
        cartella.reset();
        Lingua = 0;
    }
    TfrmMAIN& Crea(int lingua) {
        Lingua = 0;
        finestra = std::make_unique<TfrmMAIN>();
        Lingua = lingua;
        finestra->ApplicaLingua();
        finestra->resize(1280, 720);
        return *finestra;
    }
    // The main window with the sample project, modified and never saved;
    // the dialogs start in the folder "dialogo".
    TfrmMAIN& CreaConEsempio(int lingua) {
        esempio.reset();
        Crea(lingua);
        esempio = std::make_unique<ProgettoEsempio>();
        NomeFileCorrente.clear();
        FileStato.CartellaProgetto.clear();
        ImpostaProgettoModificato(1);
        fs::create_directories(cartella->Percorso() / "dialogo");
        UltimaCartella = (cartella->Percorso() / "dialogo").string();
        return *finestra;
    }
    // "Salva con nome" from the File menu of the language.
    void SalvaConNome(TfrmMAIN&, int lingua) {
        QAction* a = Comando(lingua, "Salvaconnome1");
        ASSERT_NE(a, nullptr);
        a->trigger();
    }
    QAction* Comando(int lingua, const char* nome) {
        return lingua ? finestra->ComandoInglese(nome) : finestra->Comando(nome);
    }
    // ACADS 1(a) with its 41 analysed surfaces, saved by the program as
    // "<nome>.vrn" and opened through the File menu.
    fs::path ApriAcads(int lingua, const std::string& nome) {
        const fs::path vrn = cartella->Percorso() / (nome + ".vrn");
        const fs::path p = cartella->Percorso() / nome;
        fs::create_directories(p / CARTELLA_RISULTATI);
        fs::copy_file(PercorsoSorgente("tests/data/progetti/results-acads1a-dati.dat"), p / NOME_FILE_DATI);
        fs::copy_file(PercorsoSorgente("tests/data/progetti/results-acads1a-original.res"),
                      p / CARTELLA_RISULTATI / NOME_FILE_RISULTATI);
        FileStato.CartellaProgetto = p.string();
        EXPECT_EQ(1, FileStato.ScriviFileStato(vrn.string()));
        FileStato.CartellaProgetto.clear();
        RisponditoreScritto r;
        r.Rispondi(ScegliFile(vrn.string()));
        Comando(lingua, "Apri1")->trigger();
        EXPECT_EQ(NomeFileCorrente, vrn.string());
        EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
        return vrn;
    }
    std::unique_ptr<CartellaProva> cartella;
    std::unique_ptr<TfrmMAIN> finestra;
    std::unique_ptr<ProgettoEsempio> esempio;
    GestoreInterruzione interruzione;
};

}  // namespace

// The results file is built in memory at its very size: the largest block
// a save asks for is the file.
// f() with the counting of the blocks paused.
template <class F>
auto Pausa(F f) {
    struct Sospensione {
        Sospensione() { Sospeso = true; }
        ~Sospensione() { Sospeso = false; }
    } s;
    return f();
}

// The main window as the workflow sees it, with the counting of the blocks
// armed once the open dialog has chosen a file and paused while the window
// itself works (its dialogs, caption and windows are Qt's).
class FinestraContata : public FinestraLavoro {
public:
    explicit FinestraContata(TfrmMAIN& w) : w_(w) {}
    long rifiuta = 0;
    std::string ScegliFileDaAprire(FileDaAprire t, const std::string& c) override {
        std::string scelto = Pausa([&] { return w_.ScegliFileDaAprire(t, c); });
        if (rifiuta) {
            Chiesti = 0;
            Rifiutato = rifiuta;
        }
        return scelto;
    }
    std::string ScegliFileDaSalvare(const std::string& p, const std::string& c) override {
        return Pausa([&] { return w_.ScegliFileDaSalvare(p, c); });
    }
    int MostraDialogoAvvio(const std::string& u) override { return Pausa([&] { return w_.MostraDialogoAvvio(u); }); }
    int ScegliFileRecente(const std::vector<std::string>& l) override {
        return Pausa([&] { return w_.ScegliFileRecente(l); });
    }
    void ChiudiTutteLeFinestre() override { Pausa([&] { w_.ChiudiTutteLeFinestre(); }); }
    void MostraTitolo(const std::string& t) override { Pausa([&] { w_.MostraTitolo(t); }); }
    void MostraNormativa() override { Pausa([&] { w_.MostraNormativa(); }); }
    void ChiudiProgramma() override { Pausa([&] { w_.ChiudiProgramma(); }); }
    void ApriInputGrafico() override { Pausa([&] { w_.ApriInputGrafico(); }); }
    void ApriFinestraRisultati(int s) override { Pausa([&] { w_.ApriFinestraRisultati(s); }); }
    void MostraRiepilogoRisultati() override { Pausa([&] { w_.MostraRiepilogoRisultati(); }); }
    int32_t ColoreFinestra() const override { return w_.ColoreFinestra(); }

private:
    TfrmMAIN& w_;
};

// "Apri" of a project, its n-th block of memory refused, for n across all
// its open asks for, over ACADS 1(a) open and saved: either the open is
// refused, said (in Italian here; the core's test says it in both), with the
// project open before under its name and caption and every file on disk as
// they were ("Salva" then writes it as it was), or the project is opened
// whole.
TEST_F(Salvataggio, AnOpenThatFindsNoMemoryKeepsTheProjectOpenAndItsFilesAndSaysSo) {
    // The other project: the example analysed, saved by the program.
    const fs::path vrnB = cartella->Percorso() / "b.vrn";
    {
        esempio = std::make_unique<ProgettoEsempio>();
        ImpostaRicercaMaglia(PuntoR(36, 46), 3.0, 6, 22, 3, 4);
        AnalisiPendio analisi(1);
        analisi.AnalizzaSuperfici();
        ContatoriLavoro.NumeroErrori = NumeroErrori;
        FileStato.CartellaProgetto = (cartella->Percorso() / "b").string();
        FileStato.CreaCartelle(-1);
        ASSERT_EQ(1, FileStato.ScriviFileStato(vrnB.string()));
        ASSERT_EQ(1, SalvaDati(0));
        esempio.reset();
        FileStato.CartellaProgetto.clear();
    }
    const Byte datiB = ByteFile(cartella->Percorso() / "b" / NOME_FILE_DATI);
    Lingua = 0;
    TfrmMAIN& m = Crea(0);
    ApriAcads(0, "a");
    ImpostaProgettoModificato(1);
    ASSERT_EQ(1, m.Salva1Click());
    const auto progetto = [] {
        BinWriter d, r;
        EXPECT_EQ(1, ScriviDatiProgetto(d));
        EXPECT_EQ(1, ScriviRisultati(r));
        return std::make_tuple(d.Buffer(), r.Buffer(), NomeFileCorrente, FileStato.CartellaProgetto,
                               SuperficieCorrente, NumeroErrori);
    };
    const auto prima = progetto();
    const QString titolo = m.windowTitle();
    const fs::path a = cartella->Percorso() / "a", b = cartella->Percorso() / "b";
    const auto suDisco = std::make_pair(LeggiCartella(a), LeggiCartella(b));

    FinestraContata contata(m);
    struct Installata {
        FinestraLavoro* precedente;
        explicit Installata(FinestraLavoro* f) : precedente(ImpostaFinestraLavoro(f)) {}
        ~Installata() { ImpostaFinestraLavoro(precedente); }
    } installata(&contata);
    // Every n is the core's test (model_files_memoria, the same workflow
    // without the window); here one in 40 across the open, the real dialog
    // answered each time.
    long n = 1;
    for (int prove = 0;; n += 40, ++prove) {
        SCOPED_TRACE("block " + std::to_string(n));
        RisponditoreScritto r;
        r.Rispondi(ScegliFile(vrnB.string()));
        contata.rifiuta = n;
        Comando(0, "Apri1")->trigger();
        const bool raggiunto = Chiesti.load() >= n;
        Rifiutato = 0;
        contata.rifiuta = 0;
        if (NomeFileCorrente == vrnB.string()) {
            // Opened whole, the refusal (if any) after it stood.
            BinWriter d;
            ASSERT_EQ(1, ScriviDatiProgetto(d));
            EXPECT_TRUE(d.Buffer() == datiB);
            if (!raggiunto) break;
            RisponditoreScritto ra;
            ra.Rispondi(ScegliFile((cartella->Percorso() / "a.vrn").string()));
            Comando(0, "Apri1")->trigger();
            ASSERT_TRUE(prima == progetto());
            continue;
        }
        ASSERT_TRUE(raggiunto);
        ASSERT_EQ(1u, r.Testi().size());
        EXPECT_TRUE(r.Contiene("Memoria insufficiente per aprire il lavoro")) << r.Testi().front();
        ASSERT_TRUE(prima == progetto());
        EXPECT_EQ(titolo, m.windowTitle());
        if (prove == 3) {
            SalvaSchermata(m, "apertura_senza_memoria.png");
            // "Salva" writes the project open before as it was.
            ImpostaProgettoModificato(1);
            RisponditoreScritto rs;
            Comando(0, "Salva1")->trigger();
            EXPECT_TRUE(rs.Testi().empty());
            EXPECT_EQ(ProgettoModificato(), 0);
        }
        if (prove % 4 == 0) {
            ASSERT_TRUE(std::make_pair(LeggiCartella(a), LeggiCartella(b)) == suDisco);
        }
    }
    EXPECT_GT(n, 300);
    EXPECT_TRUE(std::make_pair(LeggiCartella(a), LeggiCartella(b)) == suDisco);
}

TEST_F(Salvataggio, TheResultsFileIsBuiltInABlockOfItsOwnSize) {
    Crea(0);
    ApriAcads(0, "p");
    BinWriter w;
    Massimo = 0;
    ASSERT_EQ(1, ScriviRisultati(w));
    EXPECT_EQ(w.Buffer().size(), 33213u);
    EXPECT_LE(Massimo.load(), w.Scritti());
}

TEST_F(Salvataggio, SaveAndSaveAsOutOfMemoryKeepTheProjectAndTheFilesAndSaySo) {
    const char* messaggi[] = {"Memoria insufficiente per salvare il lavoro", "Not enough memory to save the project"};
    for (int lingua : {0, 1}) {
        SCOPED_TRACE(lingua);
        Crea(lingua);
        const std::string nome = lingua ? "p_en" : "p_it";
        const fs::path vrn = ApriAcads(lingua, nome);
        const fs::path vecchia = cartella->Percorso() / nome;
        const auto primaSuDisco = LeggiCartella(vecchia);
        std::snprintf(DatiGenerali.Progetto, sizeof DatiGenerali.Progetto, "%s", "Modificato");
        ImpostaProgettoModificato(1);
        BinWriter primaDati, primaRisultati;
        ASSERT_EQ(1, ScriviDatiProgetto(primaDati));
        ASSERT_EQ(1, ScriviRisultati(primaRisultati));

        // "Salva con nome" to a new name: the folder and the status file it
        // made go again.
        const fs::path nuovo = cartella->Percorso() / (nome + "_nuovo.vrn");
        {
            RisponditoreScritto r;
            r.Rispondi(ScegliFile(nuovo.string()));
            // The results file (33 kB) finds no room.
            MemoriaLimitata limite(16384);
            Comando(lingua, "Salvaconnome1")->trigger();
            Limite = 0;
            ASSERT_FALSE(r.Testi().empty());
            EXPECT_TRUE(r.Contiene(messaggi[lingua])) << r.Testi().front();
            for (const std::string& t : r.Testi()) EXPECT_EQ(t.find("bad_alloc"), std::string::npos) << t;
        }
        EXPECT_FALSE(fs::exists(nuovo));
        EXPECT_FALSE(fs::exists(cartella->Percorso() / (nome + "_nuovo")));
        // "Salva" over the project: its files stay as they were.
        {
            RisponditoreScritto r;
            MemoriaLimitata limite(16384);
            Comando(lingua, "Salva1")->trigger();
            Limite = 0;
            ASSERT_FALSE(r.Testi().empty());
            EXPECT_TRUE(r.Contiene(messaggi[lingua])) << r.Testi().front();
        }
        EXPECT_EQ(LeggiCartella(vecchia), primaSuDisco);

        // The project and its results as they were, under their name.
        EXPECT_EQ(NomeFileCorrente, vrn.string());
        EXPECT_EQ(FileStato.CartellaProgetto, vecchia.string());
        EXPECT_EQ(ProgettoModificato(), 1);
        EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
        BinWriter dopoDati, dopoRisultati;
        ASSERT_EQ(1, ScriviDatiProgetto(dopoDati));
        ASSERT_EQ(1, ScriviRisultati(dopoRisultati));
        EXPECT_TRUE(dopoDati.Buffer() == primaDati.Buffer());
        EXPECT_TRUE(dopoRisultati.Buffer() == primaRisultati.Buffer());

        // With the memory back the same command saves.
        {
            RisponditoreScritto r;
            r.Rispondi(ScegliFile(nuovo.string()));
            Comando(lingua, "Salvaconnome1")->trigger();
            EXPECT_TRUE(r.Testi().empty()) << r.Testi().front();
        }
        EXPECT_EQ(NomeFileCorrente, nuovo.string());
        EXPECT_TRUE(fs::exists(cartella->Percorso() / (nome + "_nuovo") / CARTELLA_RISULTATI / NOME_FILE_RISULTATI));
        finestra.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A run of some 15,000 circles whose sort finds no memory once the last surface
// is analysed: said in the program's language; the run ends without
// results, the project as it was; with the memory back it runs whole.
TEST_F(Salvataggio, AnAnalysisWhoseSortFindsNoMemorySaysSoAndKeepsTheProject) {
    const char* messaggi[] = {"Memoria insufficiente per ordinare le superfici analizzate",
                              "Not enough memory to sort the analysed surfaces"};
    for (int lingua : {0, 1}) {
        SCOPED_TRACE(lingua);
        TfrmMAIN& m = Crea(lingua);
        esempio = std::make_unique<ProgettoEsempio>();
        ImpostaRicercaCentomila();
        ImpostaRicercaMaglia(PuntoR(30, 42), 0.6, 20, 18, 0.5, 25);
        OpzioniAnalisi.RiordinoSuperfici = 1;
        OpzioniAnalisi.CriterioRiordino = 0;
        FileStato.CartellaProgetto = (cartella->Percorso() / "lavoro").string();
        fs::create_directories(FileStato.CartellaProgetto);
        ImpostaProgettoModificato(0);
        const int terreni = ContatoriLavoro.NumeroTerreni, punti = Pendio.Punti.count;

        // Once the progress reaches the last surface of the run, no block of
        // 16 kB or more (the sort's keys of 10,000 surfaces are larger).
        bool armato = false;
        AvanzamentoRegistrato avanzamento;
        avanzamento.registra = false;
        avanzamento.allaPosizione = [&](int v) {
            if (!armato && v >= 1000 && v == avanzamento.UltimoMassimo() && v == SuperficiAnalizzate.Numero()) {
                armato = true;
                Limite = 16384;
            }
        };
        {
            RisponditoreScritto r;
            r.Rispondi(IDOK);  // the data check's warnings: go on
            r.Rispondi(IDYES);  // the number of surfaces found
            Comando(lingua, "Analisi2")->trigger();
            Limite = 0;
            avanzamento.allaPosizione = nullptr;
            EXPECT_TRUE(armato);
            EXPECT_TRUE(r.Contiene(messaggi[lingua])) << (r.Testi().empty() ? "" : r.Testi().front());
            for (const std::string& t : r.Testi()) EXPECT_EQ(t.find("bad_alloc"), std::string::npos) << t;
            SalvaSchermata(m, lingua ? "memoria_analisi_en.png" : "memoria_analisi_it.png");
        }
        EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 0);
        EXPECT_TRUE(SuperficiAnalizzate.Vuota());
        EXPECT_EQ(ProgettoModificato(), 0);
        EXPECT_EQ(ContatoriLavoro.NumeroTerreni, terreni);
        EXPECT_EQ(Pendio.Punti.count, punti);

        // The memory back: the same command gives results.
        {
            RisponditoreScritto r;
            r.Rispondi(IDOK);
            r.Rispondi(IDYES);
            Comando(lingua, "Analisi2")->trigger();
        }
        EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
        EXPECT_GE(IntestazioneRisultati.NumeroSuperfici, 1000);
        // Their results file (records with the anchor's items) is built in a
        // block of its own size.
        BinWriter w;
        Massimo = 0;
        ASSERT_EQ(1, ScriviRisultati(w));
        EXPECT_LE(Massimo.load(), w.Scritti());
        finestra.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AzzeraRisultati();
        PulisciErrori();
        esempio.reset();
    }
}

TEST_F(Salvataggio, SaveAsTakesANameARelativePathOrAFullPathTypedInTheNameBox) {
    const fs::path base = cartella->Percorso();
    fs::create_directories(base / "dialogo" / "sotto");
    fs::create_directories(base / "altrove");
    struct Caso {
        const char* come;
        std::string digitato;
        fs::path fileStato;
    };
    for (int lingua : {0, 1}) {
        const std::string l = lingua ? "_en" : "_it";
        const Caso casi[] = {
            {"a name", "pendio" + l + ".vrn", base / "dialogo" / ("pendio" + l + ".vrn")},
            {"a name without the extension", "senza" + l, base / "dialogo" / ("senza" + l + ".vrn")},
            {"a relative path", "sotto/pendio" + l + ".vrn", base / "dialogo" / "sotto" / ("pendio" + l + ".vrn")},
            {"a full path", (base / "altrove" / ("pendio" + l + ".vrn")).string(),
             base / "altrove" / ("pendio" + l + ".vrn")},
        };
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.come) + l);
            TfrmMAIN& m = CreaConEsempio(lingua);
            RisponditoreScritto r;
            r.Rispondi(Digita(QString::fromStdString(c.digitato), c.digitato.find('/') != std::string::npos,
                              &c == &casi[3] ? QStringLiteral("salva_con_nome_percorso%1.png").arg(QString::fromStdString(l))
                                             : QString()));
            SalvaConNome(m, lingua);
            EXPECT_TRUE(r.Testi().empty()) << r.Testi().front();
            EXPECT_EQ(NomeFileCorrente, c.fileStato.string());
            EXPECT_TRUE(fs::is_regular_file(c.fileStato));
            fs::path progetto = c.fileStato;
            progetto.replace_extension();
            EXPECT_TRUE(fs::is_regular_file(progetto / NOME_FILE_DATI));
            EXPECT_EQ(ProgettoModificato(), 0);
            finestra.reset();
        }
    }
}

// A status file's name of the given length in bytes: two-byte characters
// up to it, so that cutting the name may fall inside one, and ".vrn".
std::string NomeDiByte(size_t lunghezza) {
    std::string nome = lunghezza % 2 ? "p" : "";
    while (nome.size() + 4 < lunghezza) nome += "\xC3\xA8";  // "è"
    while (nome.size() + 4 < lunghezza) nome += "x";
    return nome + ".vrn";
}

// A name longer than the file systems take is refused before anything is
// written, saying why, in both languages.
TEST_F(Salvataggio, SaveAsRefusesANameTooLongForTheFileSystemBeforeWritingAnything) {
    const fs::path base = cartella->Percorso() / "dialogo";
    const char* messaggi[] = {"è troppo lungo: ", "is too long: "};
    for (int lingua : {0, 1})
        for (size_t lunghezza : {256u, 300u}) {
            SCOPED_TRACE(std::to_string(lunghezza) + (lingua ? " en" : " it"));
            const std::string nome = NomeDiByte(lunghezza);
            ASSERT_EQ(nome.size(), lunghezza);
            TfrmMAIN& m = CreaConEsempio(lingua);
            RisponditoreScritto r;
            const QString immagine = lunghezza != 256 ? QString()
                                     : lingua          ? QStringLiteral("nome_troppo_lungo_en.png")
                                                       : QStringLiteral("nome_troppo_lungo_it.png");
            r.Rispondi(Digita(QString::fromStdString(nome), true, immagine));
            SalvaConNome(m, lingua);
            ASSERT_EQ(1u, r.Testi().size());
            EXPECT_TRUE(r.Contiene(messaggi[lingua])) << r.Testi().front();
            EXPECT_TRUE(r.Contiene(std::to_string(lunghezza))) << r.Testi().front();
            EXPECT_TRUE(NomeFileCorrente.empty());
            EXPECT_EQ(ProgettoModificato(), 1);
            EXPECT_TRUE(fs::is_empty(base));
            finestra.reset();
        }
}

TEST_F(Salvataggio, SaveAsTakesANameAtTheLengthLimitOfTheFileSystem) {
    const fs::path base = cartella->Percorso() / "dialogo";
    for (int lingua : {0, 1})
        for (size_t lunghezza : {251u, 252u, 254u, 255u}) {
            SCOPED_TRACE(std::to_string(lunghezza) + (lingua ? " en" : " it"));
            const std::string nome = NomeDiByte(lunghezza);
            ASSERT_EQ(nome.size(), lunghezza);
            TfrmMAIN& m = CreaConEsempio(lingua);
            RisponditoreScritto r;
            r.Rispondi(Digita(QString::fromStdString(nome)));
            SalvaConNome(m, lingua);
            EXPECT_TRUE(r.Testi().empty()) << r.Testi().front();
            EXPECT_EQ(NomeFileCorrente, (base / nome).string());
            EXPECT_TRUE(fs::is_regular_file(base / nome));
            fs::path progetto = base / nome;
            progetto.replace_extension();
            EXPECT_TRUE(fs::is_regular_file(progetto / NOME_FILE_DATI));
            EXPECT_EQ(ProgettoModificato(), 0);
            // Nothing temporary left beside it.
            for (const auto& e : fs::directory_iterator(base))
                EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
            // Saved again under the same name.
            ImpostaProgettoModificato(1);
            EXPECT_EQ(m.Salva1Click(), 1);
            EXPECT_EQ(ProgettoModificato(), 0);
            finestra.reset();
            fs::remove_all(progetto);
            fs::remove(base / nome);
        }
}

// "Salva con nome" onto another project on disk, its projects overwritten
// as the user agrees, when the memory runs short: one message says so
// beside the question, that project stays byte for byte with nothing left
// beside it, and the open project stays under its name and caption.
TEST_F(Salvataggio, SaveAsOntoAnExistingProjectOutOfMemoryLeavesItByteForByteAndSaysSoOnce) {
    const char* messaggi[] = {"Memoria insufficiente per salvare il lavoro", "Not enough memory to save the project"};
    for (int lingua : {0, 1}) {
        SCOPED_TRACE(lingua);
        TfrmMAIN& m = Crea(lingua);
        const std::string l = lingua ? "_en" : "_it";
        const fs::path altro = ApriAcads(lingua, "altro" + l);
        const fs::path relazione = cartella->Percorso() / ("altro" + l) / "_relazione" / "relazione.rtf";
        fs::create_directories(relazione.parent_path());
        {
            std::FILE* f = std::fopen(relazione.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fputs("relazione", f);
            std::fclose(f);
        }
        const fs::path vrn = ApriAcads(lingua, "p" + l);
        std::snprintf(DatiGenerali.Progetto, sizeof DatiGenerali.Progetto, "%s", "Modificato");
        ImpostaProgettoModificato(1);
        const QString titolo = m.windowTitle();
        const auto primaSuDisco = LeggiCartella(cartella->Percorso());
        {
            RisponditoreScritto r;
            r.Rispondi(ScegliFile(altro.string()));
            r.Rispondi(IDYES);  // its projects overwritten
            // The results file (33 kB) finds no room.
            MemoriaLimitata limite(16384);
            Comando(lingua, "Salvaconnome1")->trigger();
            Limite = 0;
            ASSERT_EQ(2u, r.Testi().size());
            EXPECT_TRUE(r.Contiene(messaggi[lingua])) << r.Testi().back();
            for (const std::string& t : r.Testi()) EXPECT_EQ(t.find("bad_alloc"), std::string::npos) << t;
        }
        EXPECT_TRUE(LeggiCartella(cartella->Percorso()) == primaSuDisco);
        EXPECT_EQ(NomeFileCorrente, vrn.string());
        EXPECT_EQ(titolo, m.windowTitle());
        EXPECT_EQ(ProgettoModificato(), 1);
        // With the memory back the same command saves there, the report of
        // that project kept.
        {
            RisponditoreScritto r;
            r.Rispondi(ScegliFile(altro.string()));
            r.Rispondi(IDYES);
            Comando(lingua, "Salvaconnome1")->trigger();
            EXPECT_EQ(1u, r.Testi().size());
        }
        EXPECT_EQ(NomeFileCorrente, altro.string());
        EXPECT_EQ(ByteFile(relazione), (Byte{'r', 'e', 'l', 'a', 'z', 'i', 'o', 'n', 'e'}));
        finestra.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
