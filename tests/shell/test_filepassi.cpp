// Open and save of a large project in steps, on the real main window (a
// 1280 x 720 screen): the sample searched on a grid of centres (some
// fourteen thousand analysed surfaces, a results file of several megabytes) is
// opened with "Apri" and saved with "Salva" and "Salva con nome" as the
// user does, the interruption window up with its bar while the files are
// read and written. The stop button of that window, pressed at several
// points of the work (the file read, its records, the file written), gives
// the work up with nothing said: the project open before stays open with
// its name, caption, data and results, and every file on disk is as it
// was, byte for byte. Left to its end, the same command opens or saves the
// project whole.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Analisi.h"
#include "ApplicazioneProva.h"
#include "AvanzamentoRegistrato.h"
#include "Dati.h"
#include "DialoghiFile.h"
#include "FileCartella.h"
#include "ImmaginiProva.h"
#include "Main.h"
#include "Pl_avanzamento.h"
#include "ProgrammaProva.h"
#include "ProgettoEsempio.h"
#include "QtAvanzamento.h"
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

namespace fs = std::filesystem;

namespace {

const bool SchermoImpostato = ImpostaSchermoProva(1280, 720);

using Byte = std::vector<uint8_t>;
// Every file of a folder and its sub-folders, by its path inside it, with
// its bytes.
using Contenuti = FileCartella;

// The folder of the large project as the program saved it, made once.
Contenuti& Grande() {
    static Contenuti c;
    return c;
}


class FilePassi : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SchermoImpostato);
        cartella = std::make_unique<CartellaProva>("filepassi");
        fs::create_directories(cartella->Percorso() / "configurazione");
        interruzione = AvviaProgrammaProva((cartella->Percorso() / "configurazione").string());
        finestra = FinestraProgrammaProva();
    }
    void TearDown() override {
        finestra->ChiudiTutteLeFinestre();
        finestra.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AzzeraRisultati();
        PulisciErrori();
        ChiudiProgrammaProva(std::move(interruzione));
        NomeFileCorrente.clear();
        FileStato.CartellaProgetto.clear();
        cartella.reset();
    }

    // The large project "<nome>.vrn" with its folder in the test's folder:
    // the sample analysed ("Avvia analisi") on a grid of 24 x 24 centres
    // with 25 radii each, saved by the program (once for the test program).
    fs::path Grande(const std::string& nome) {
        if (::Grande().empty()) {
            ProgettoEsempio esempio;
            ImpostaRicercaCentomila();
            ImpostaRicercaMaglia(PuntoR(30, 42), 0.5, 24, 18, 0.5, 25);
            const fs::path p = cartella->Percorso() / "analizzato";
            FileStato.CartellaProgetto = p.string();
            fs::create_directories(p);
            {
                RisponditoreScritto r;
                r.Rispondi(IDOK);   // the data check's warnings: go on
                r.Rispondi(IDYES);  // the number of surfaces found
                finestra->Comando("Analisi2")->trigger();
            }
            EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
            // Enough surfaces for a save in steps.
            EXPECT_NE(LavoroSalvataggio(), nullptr);
            EXPECT_EQ(1, SalvaDati(0));
            ::Grande() = LeggiCartella(p);
            fs::remove_all(p);
            FileStato.CartellaProgetto.clear();
            AzzeraRisultati();
            PulisciErrori();
        }
        const std::string risultati = std::string(CARTELLA_RISULTATI) + "/" + NOME_FILE_RISULTATI;
        EXPECT_GE(::Grande()[risultati].size(), BYTE_FILE_LUNGO) << "a results file to read and write in steps";
        return Progetto(nome, ::Grande());
    }
    // ACADS 1(a) with its 41 analysed surfaces (a small project, opened in
    // one go).
    fs::path Piccolo(const std::string& nome) {
        Contenuti c;
        c[NOME_FILE_DATI] = ByteFile(PercorsoSorgente("tests/data/progetti/results-acads1a-dati.dat"));
        c[std::string(CARTELLA_RISULTATI) + "/" + NOME_FILE_RISULTATI] =
            ByteFile(PercorsoSorgente("tests/data/progetti/results-acads1a-original.res"));
        return Progetto(nome, c);
    }
    fs::path Progetto(const std::string& nome, const Contenuti& c) {
        const fs::path p = cartella->Percorso() / nome;
        ScriviCartella(p, c);
        const std::string prima = FileStato.CartellaProgetto;
        FileStato.CartellaProgetto = p.string();
        const fs::path vrn = cartella->Percorso() / (nome + ".vrn");
        EXPECT_EQ(1, FileStato.ScriviFileStato(vrn.string()));
        FileStato.CartellaProgetto = prima;
        return vrn;
    }

    // What stays of the project open: its data and results as a save
    // writes them, its name, folder, caption and modified flag.
    using StatoAperto = std::tuple<Byte, Byte, std::string, std::string, std::string, int, int32_t>;
    StatoAperto Aperto() const {
        BinWriter d, r;
        EXPECT_EQ(1, ScriviDatiProgetto(d));
        if (ContatoriLavoro.RisultatiPresenti) {
            EXPECT_EQ(1, ScriviRisultati(r));
        }
        return {d.Buffer(), r.Buffer(), NomeFileCorrente, FileStato.CartellaProgetto,
                finestra->windowTitle().toStdString(), ProgettoModificato(), ContatoriLavoro.RisultatiPresenti};
    }
    // Every file of the test's folder but the settings.
    Contenuti SuDisco() const {
        Contenuti c = LeggiCartella(cartella->Percorso());
        std::erase_if(c, [](const auto& f) { return f.first.rfind("configurazione/", 0) == 0; });
        return c;
    }

    // The command with the dialogs answered by `dialoghi`. The events go
    // through at every step of the work; at the first step where the
    // interruption window shows the caption and the work has put the bar
    // at `barra` (of 1,000) or beyond, the user presses its stop button
    // (never, with barra < 0). Where the work had put the bar when it was
    // pressed (-1: not pressed).
    int Comando(const char* nome, int barra, const QString& didascalia) {
        // The positions the work gives the bar, as it gives them (the bar
        // itself takes them at its own pace); each step of the work passes
        // through the events: the stop is pressed there, before they go
        // through.
        AvanzamentoRegistrato avanzamento;
        avanzamento.registra = false;
        int premuto = -1;
        avanzamento.alPassaggio = [&] {
            if (barra >= 0 && premuto < 0 && frmInterrompi && frmInterrompi->isVisible() &&
                frmInterrompi->windowTitle() == didascalia && avanzamento.Ultima() >= barra) {
                premuto = avanzamento.Ultima();
                if (fotografa) {
                    SalvaSchermata(*finestra, std::string(fotografa) + ".png");
                    SalvaSchermata(*frmInterrompi, std::string(fotografa) + "_interruzione.png");
                }
                fotografa = nullptr;
                EXPECT_TRUE(frmInterrompi->btInterrompi->isEnabled());
                CliccaMouse(frmInterrompi->btInterrompi);
            }
        };
        finestra->Comando(nome)->trigger();
        // The work has ended: no window of it is left, no stop pending.
        EXPECT_EQ(frmInterrompi, nullptr);
        EXPECT_EQ(RichiestaInterruzione, 0);
        EXPECT_TRUE(finestra->Meter->isHidden());
        return premuto;
    }

    // The command stopped once the bar reaches `barra`, the file `scelto`
    // (when given) chosen in its dialog: nothing said, the project open and
    // every file on disk as before. The bar where the stop was pressed.
    int Fermato(const char* comando, const std::string& scelto, int barra, const QString& didascalia,
                const StatoAperto& prima, const Contenuti& suDisco) {
        RisponditoreScritto r;
        if (!scelto.empty()) r.Rispondi(ScegliFile(scelto));
        const int premuto = Comando(comando, barra, didascalia);
        EXPECT_GE(premuto, barra) << "the work ended before the stop";
        EXPECT_TRUE(r.Testi().empty()) << r.Testi().front();
        EXPECT_TRUE(Aperto() == prima);
        EXPECT_TRUE(SuDisco() == suDisco);
        return premuto;
    }

    std::unique_ptr<CartellaProva> cartella;
    std::unique_ptr<TfrmMAIN> finestra;
    GestoreInterruzione interruzione;
    const char* fotografa = nullptr;  // the pictures of the next stop (the name without .png)
};

const QString APERTURA = QStringLiteral("Apertura del lavoro in corso");
const QString SALVATAGGIO = QStringLiteral("Salvataggio del lavoro in corso");

}  // namespace

// "Apri" of the large project over ACADS 1(a) open, stopped while the
// results file is read (the first pass, up to a third of the way), while
// its records are read (up to nine tenths), and while the extremes of the
// results taken in are found: ACADS 1(a) stays open as it was, every file
// as it was, nothing said. Then opened whole.
TEST_F(FilePassi, AStoppedOpenKeepsTheProjectOpenAndEveryFileAsTheyWere) {
    const fs::path grande = Grande("grande");
    const fs::path piccolo = Piccolo("piccolo");
    ApriProgetto(*finestra, piccolo);
    ASSERT_EQ(NomeFileCorrente, piccolo.string());
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    const auto prima = Aperto();
    const Contenuti suDisco = SuDisco();

    std::vector<int> premuti;
    for (const int barra : {0, 150, 400, 600, 850, 920}) {
        SCOPED_TRACE(barra);
        fotografa = barra == 400 ? "filepassi_apertura_fermata" : nullptr;
        premuti.push_back(Fermato("Apri1", grande.string(), barra, APERTURA, prima, suDisco));
    }
    // The stops fell in the file read, in its records and in the extremes.
    EXPECT_LT(premuti.front(), 330);
    EXPECT_TRUE(std::any_of(premuti.begin(), premuti.end(), [](int p) { return p >= 330 && p < 900; }));
    EXPECT_GE(premuti.back(), 900);

    // Left to its end, the open reads the project whole.
    RisponditoreScritto r;
    r.Rispondi(ScegliFile(grande.string()));
    EXPECT_EQ(Comando("Apri1", -1, APERTURA), -1);
    EXPECT_EQ(NomeFileCorrente, grande.string());
    EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    BinWriter w;
    ASSERT_EQ(1, ScriviRisultati(w));
    EXPECT_TRUE(w.Buffer() == ::Grande()[std::string(CARTELLA_RISULTATI) + "/" + NOME_FILE_RISULTATI]);
    EXPECT_TRUE(SuDisco() == suDisco);
}

// "Salva" and "Salva con nome" of the large project, modified, stopped at
// the first step of the work ("Salva con nome": as the old project is
// copied into the new folder; "Salva": as its results are written in
// memory), while those are written (a third of the way) and while their
// file is written (three fifths of the way): the project stays open,
// modified, under its name; its folder as it was, and no folder nor status
// file of the new name. Then both save whole.
TEST_F(FilePassi, AStoppedSaveKeepsTheProjectAndEveryFileAsTheyWere) {
    const fs::path grande = Grande("grande");
    ApriProgetto(*finestra, grande);
    ASSERT_EQ(NomeFileCorrente, grande.string());
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    std::snprintf(DatiGenerali.Progetto, sizeof DatiGenerali.Progetto, "%s", "Modificato");
    ImpostaProgettoModificato(1);
    const auto prima = Aperto();
    const Contenuti suDisco = SuDisco();
    const fs::path nuovo = cartella->Percorso() / "nuovo.vrn";

    for (const char* comando : {"Salva1", "Salvaconnome1"}) {
        std::vector<int> premuti;
        for (const int barra : {0, 300, 600}) {
            SCOPED_TRACE(std::string(comando) + " " + std::to_string(barra));
            const bool conNome = std::string(comando) == "Salvaconnome1";
            fotografa = barra == 600 && !conNome ? "filepassi_salvataggio_fermato" : nullptr;
            premuti.push_back(Fermato(comando, conNome ? nuovo.string() : std::string(), barra, SALVATAGGIO, prima,
                                      suDisco));
        }
        // The stops fell in the records written and in the file written.
        EXPECT_LT(premuti.front(), 500);
        EXPECT_GE(premuti.back(), 500);
    }

    // Left to its end, "Salva" writes the project, which reads back as it
    // was; "Salva con nome" too, under the new name.
    {
        RisponditoreScritto r;
        EXPECT_EQ(Comando("Salva1", -1, SALVATAGGIO), -1);
        EXPECT_TRUE(r.Testi().empty());
    }
    EXPECT_EQ(ProgettoModificato(), 0);
    EXPECT_FALSE(SuDisco() == suDisco);
    {
        RisponditoreScritto r;
        r.Rispondi(ScegliFile(nuovo.string()));
        EXPECT_EQ(Comando("Salvaconnome1", -1, SALVATAGGIO), -1);
        EXPECT_TRUE(r.Testi().empty());
    }
    EXPECT_EQ(NomeFileCorrente, nuovo.string());
    const auto salvato = Aperto();
    ApriProgetto(*finestra, grande);
    ASSERT_EQ(NomeFileCorrente, grande.string());
    EXPECT_EQ(std::get<0>(Aperto()), std::get<0>(salvato));
    EXPECT_TRUE(std::get<1>(Aperto()) == std::get<1>(prima));
}
