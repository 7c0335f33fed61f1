// The main window: settings and recent files at creation, the change
// notification and the enabling of the commands, the start-up through the
// about box and the start dialog, the start dialog's outcomes, the close
// questions, and the project commands' questions that keep the user's work.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QFileDialog>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QSysInfo>
#include <QPushButton>
#include <QToolButton>
#include <cstring>
#include <filesystem>
#include <map>
#include <fstream>
#include <functional>

#include "ApplicazioneProva.h"
#include "DialoghiFile.h"
#include "ImmaginiProva.h"
#include "Dati.h"
#include "Main.h"
#include "Pl_shell.h"
#include "ProgettoEsempio.h"
#include "Ze_utility3.h"
#include "Ze_files.h"
#include "Ze_stream.h"
#include "QtNotifica.h"
#include "QtRisponditore.h"
#include "QtTraduzioni.h"
#include "Radiog.h"
#include "U_frmabout.h"
#include "U_frmdatigen.h"
#include "U_frmelencoacc.h"
#include "U_frmelencocarichi.h"
#include "U_frminterventiinseriti.h"
#include "U_frmnewelencoterrenirocce.h"
#include "U_frmfilerecenti.h"
#include "U_frmnuovo.h"
#include "U_frmopzioniambiente.h"
#include "U_frminputgrafico.h"
#include "U_frmumisura.h"
#include "U_pendio.h"
#include "U_progetto.h"
#include "U_statusfile.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Zeedit.h"

namespace {

// The events let through until `fatto` holds, at most `passate` times:
// what the window does after its first paint comes by posted events.
void Attendi(const std::function<bool()>& fatto, int passate = 50) {
    for (int i = 0; i < passate && !fatto(); ++i) QCoreApplication::processEvents();
}

// A click on a named button of the dialog being answered; its own result counts.
std::function<int(RichiestaModale&)> Premi(const char* nome) {
    return [nome](RichiestaModale& r) {
        auto* b = r.dialogo->findChild<QPushButton*>(QString::fromLatin1(nome));
        EXPECT_NE(b, nullptr) << nome;
        if (b) b->click();
        return 0;
    };
}

class Shell : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        cartella = std::make_unique<CartellaProva>("shell");
        // The settings and the recent list live in the scratch folder.
        ImpostaCartellaConfigurazione(cartella->Percorso().string());
        FileRecenti.reset();
        UscitaSenzaConferma = 0;
        PrimoDisegnoFatto = 0;
        NomeFileCorrente.clear();
        GradienteSfondo = RecordGradiente();
        Lingua = 0;
        ContatoriLavoro = RecordContatoriLavoro();
        UnitaPredefinite(ImpostazioniUnita);
        FileStato.CartellaProgetto.clear();
    }
    void TearDown() override {
        finestra.reset();
        ImpostaCartellaConfigurazione(std::string());
        cartella.reset();
        Lingua = 0;
        ContatoriLavoro = RecordContatoriLavoro();
        Pendio.NumeroStrati = 0;
    }
    TfrmMAIN& Crea() {
        finestra = std::make_unique<TfrmMAIN>();
        return *finestra;
    }
    // Any event makes the window recompute its commands.
    static void Evento(TfrmMAIN& m) {
        QEvent e(QEvent::User);
        QCoreApplication::sendEvent(&m, &e);
    }
    void ScriviRecenti(const std::vector<std::string>& righe) {
        std::ofstream out(cartella->File(NOME_FILE_RECENTI));
        for (const auto& r : righe) out << r << '\n';
    }
    std::unique_ptr<CartellaProva> cartella;
    std::unique_ptr<TfrmMAIN> finestra;
};

TEST_F(Shell, SettingsFileAppliesAndTheRecentListIsReadOnlyWithIt) {
    ScriviRecenti({"/lavori/a/uno.vrn", "/lavori/b/due.vrn"});
    {
        TfrmMAIN& m = Crea();
        EXPECT_FALSE(FileRecenti.has_value());  // no settings file: no list either
        EXPECT_EQ(UltimaCartella, CartellaAvvio);
        EXPECT_EQ(m.windowTitle().toStdString(), TitoloProgramma);
        finestra.reset();
    }
    Impostazioni imp;
    imp.Lingua = 1;
    imp.Gradiente = {0x0000FF, 0x00FF00, 1, 3, 1};
    ASSERT_EQ(ScriviImpostazioni(cartella->File(NOME_FILE_IMPOSTAZIONI), imp), 1);
    TfrmMAIN& m = Crea();
    // The language read from the file rules the menu and hints too, not
    // only the later messages.
    EXPECT_TRUE(m.MainMenu1->isHidden());
    EXPECT_FALSE(m.MainMenuE->isHidden());
    EXPECT_EQ(m.Comando("btNuovo")->toolTip(), QStringLiteral("New"));
    EXPECT_EQ(Lingua, 1);
    EXPECT_EQ(GradienteSfondo.Bande, 3);
    ASSERT_TRUE(FileRecenti.has_value());
    EXPECT_EQ(FileRecenti->size(), 2u);
    EXPECT_EQ(PrimoFileRecente(), "/lavori/a/uno.vrn");
    EXPECT_EQ(UltimaCartella, "/lavori/a");
    EXPECT_EQ(m.PanelNorm->text(), QStringLiteral("N.T.C. 2018  DM 17/01/2018"));
}

TEST_F(Shell, TheRecentListIsStoredAndReadAtTheNextStart) {
    Impostazioni imp;
    ScriviImpostazioni(cartella->File(NOME_FILE_IMPOSTAZIONI), imp);
    Crea();
    NomeFileCorrente = "/lavori/Pendio.vrn";
    AggiornaFileRecenti();
    NomeFileCorrente = "/lavori/pendio.vrn";
    AggiornaFileRecenti();
    finestra.reset();
    FileRecenti.reset();
    Crea();
    ASSERT_TRUE(FileRecenti.has_value());
    EXPECT_EQ(*FileRecenti, (std::vector<std::string>{"/lavori/pendio.vrn", "/lavori/Pendio.vrn"}));
}

TEST_F(Shell, ChangeMessageMarksModifiedAndClearsResults) {
    TfrmMAIN& m = Crea();
    ImpostaProgettoModificato(0);
    ContatoriLavoro.RisultatiPresenti = 1;
    InviaNotifica(&m, NOTIFICA_ARMATURE);
    InviaNotifica(&m, NOTIFICA_MODELLO);
    EXPECT_EQ(ProgettoModificato(), 0);
    EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    InviaNotifica(&m, NOTIFICA_RISULTATI);
    EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 0);
    EXPECT_EQ(ProgettoModificato(), 0);
    InviaNotifica(&m, NOTIFICA_MODIFICA);
    EXPECT_EQ(ProgettoModificato(), 1);
    // The core's sender reaches the same dispatcher.
    ImpostaProgettoModificato(0);
    NotificaFinestraPrincipale(NOTIFICA_TUTTO);
    EXPECT_EQ(ProgettoModificato(), 1);
}

TEST_F(Shell, CommandsAreEnabledByTheStateAtTheNextEvent) {
    TfrmMAIN& m = Crea();
    Evento(m);
    for (const char* n : {"Interventi1", "Carichi1", "Falda1", "Piezometrica1"}) EXPECT_FALSE(m.Comando(n)->isEnabled()) << n;
    for (const char* n : {"Ricalcolo1", "Risultati2", "Azzeraanalisi1", "btAzzeraA"}) EXPECT_FALSE(m.Comando(n)->isEnabled()) << n;
    EXPECT_FALSE(m.Comando("EsportaDatiSismici1")->isEnabled());
    Pendio.NumeroStrati = 1;  // a slope with a stratum
    ContatoriLavoro.RisultatiPresenti = 1;
    Evento(m);
    EXPECT_TRUE(m.Comando("Falda1")->isEnabled());
    EXPECT_TRUE(m.Comando("Ricalcolo1")->isEnabled());
    EXPECT_TRUE(m.Comando("btAzzeraA")->isEnabled());
    // Deleting the results shows in both menus at the next event.
    InviaNotifica(&m, NOTIFICA_RISULTATI);
    Evento(m);
    EXPECT_FALSE(m.Comando("Ricalcolo1")->isEnabled());
    EXPECT_FALSE(m.Comando("uttiirisultati1")->isEnabled());
    EXPECT_FALSE(m.ComandoInglese("Ricalcolo1")->isEnabled());
    // Greyed from the start: the validation examples are not in this build.
    EXPECT_FALSE(m.Comando("EsempiValidazione1")->isEnabled());
    EXPECT_FALSE(m.ComandoInglese("EsempiValidazione1")->isEnabled());
    Pendio.NumeroStrati = 0;
}

// The Italian and the English menu offer the same commands, shown and
// enabled by the same rules in every state, and the language item is in
// both; the English texts are English and spelled right.
TEST_F(Shell, BothMenusOfferTheSameCommandsByTheSameRules) {
    TfrmMAIN& m = Crea();
    auto stato = [&m](bool inglese) {
        std::map<QString, std::pair<bool, bool>> v;
        for (QAction* a : (inglese ? m.MainMenuE : m.MainMenu1)->findChildren<QAction*>()) {
            QString n = a->objectName();
            if (n.isEmpty()) continue;
            if (inglese) {
                EXPECT_TRUE(n.endsWith(QStringLiteral("_E"))) << n.toStdString();
                n.chop(2);
            }
            v[n] = {a->isVisible(), a->isEnabled()};
        }
        return v;
    };
    for (int caso = 0; caso < 3; ++caso) {
        Pendio.NumeroStrati = caso >= 1 ? 1 : 0;
        ContatoriLavoro.RisultatiPresenti = caso == 2 ? 1 : 0;
        Evento(m);
        const auto it = stato(false), en = stato(true);
        EXPECT_EQ(it, en) << "case " << caso;
        for (const char* n : {"Lingua1", "ImpostaAccelerogrammi1", "Importaparametrisismici1", "Parametrispettrali1"}) {
            ASSERT_TRUE(it.count(QString::fromLatin1(n))) << n;
            EXPECT_TRUE(it.at(QString::fromLatin1(n)).first) << n;
            EXPECT_TRUE(it.at(QString::fromLatin1(n)).second) << n;
        }
        EXPECT_EQ(it.at(QStringLiteral("Ricalcolo1")).second, caso == 2);
    }
    for (QAction* a : m.MainMenuE->findChildren<QAction*>()) {
        const QString t = a->text();
        for (const char* errore : {"Temhes", "analisys", "ccelerogramm", "Parametri spettrali", "Elenco accelerogrammi",
                                   "Affianca", "Chiudi finestre", "Indice", "Manuale", "Informazioni"})
            EXPECT_FALSE(t.contains(QLatin1String(errore))) << t.toStdString();
    }
    Pendio.NumeroStrati = 0;
    ContatoriLavoro.RisultatiPresenti = 0;
}

// The language item is there in both languages, every time, and a switch
// reaches the windows open at that moment, the title and the status bar.
TEST_F(Shell, TheLanguageSwitchWorksBothWaysAndReachesTheOpenWindows) {
    TfrmMAIN& m = Crea();
    PrimoDisegnoFatto = 1;  // no start-up dialogs at the first paint
    m.resize(1280, 720);
    m.show();
    ProgettoEsempio esempio;
    Evento(m);
    m.ApriInputGrafico();
    m.Comando("Carichi1")->trigger();
    ASSERT_NE(frmInputGrafico, nullptr);
    ASSERT_NE(frmElencoCarichi, nullptr);
    auto scegli = [](int voce) {
        return [voce](RichiestaModale& q) {
            auto* d = static_cast<TfrmLingua*>(q.dialogo);
            d->RadioG1->ClickVoce(voce);
            auto* b = d->findChild<QPushButton*>(QStringLiteral("Button1"));
            EXPECT_NE(b, nullptr);
            if (b) b->click();
            return 0;
        };
    };
    for (int giro = 0; giro < 2; ++giro) {
        for (int lingua : {1, 0}) {
            QAction* voce = lingua == 1 ? m.Comando("Lingua1") : m.ComandoInglese("Lingua1");
            ASSERT_NE(voce, nullptr);
            EXPECT_TRUE(voce->isVisible() && voce->isEnabled()) << lingua << " " << giro;
            RisponditoreScritto r;
            r.Rispondi(scegli(lingua));
            voce->trigger();
            QCoreApplication::processEvents();
            EXPECT_EQ(Lingua, lingua);
            ASSERT_NE(frmInputGrafico, nullptr);
            EXPECT_EQ(frmInputGrafico->windowTitle(), lingua ? QStringLiteral("Graphical input") : QStringLiteral("Input Grafico"));
            ASSERT_NE(frmElencoCarichi, nullptr);
            EXPECT_TRUE(frmElencoCarichi->isVisible());
            EXPECT_EQ(m.windowTitle().contains(QStringLiteral("Slope stability")), lingua == 1) << m.windowTitle().toStdString();
            EXPECT_EQ(m.Panel2->text(), lingua ? QStringLiteral("Slope stability analysis by limit equilibrium")
                                               : QStringLiteral("Analisi di stabilità dei pendii all'equilibrio limite"));
            if (giro == 0) SalvaSchermata(m, lingua ? "main_lingua_en.png" : "main_lingua_it.png");
        }
    }
}

TEST_F(Shell, StartUpShowsTheAboutBoxThenTheStartDialogAfterTheFirstPaint) {
    RisponditoreScritto r;
    QString versione;
    r.Rispondi([&](RichiestaModale& q) {
        versione = q.dialogo->findChild<QLabel*>(QStringLiteral("LabelVersione"))->text();
        return Premi("btChiudi")(q);
    });
    r.Rispondi(Premi("Button1"));  // "Crea Nuovo Lavoro"
    TfrmMAIN& m = Crea();
    m.show();
    Attendi([&] { return r.Richieste().size() >= 3; });
    ASSERT_GE(r.Richieste().size(), 2u);
    EXPECT_EQ(r.Richieste()[0], QStringLiteral("TfrmAbout"));
    EXPECT_EQ(r.Richieste()[1], QStringLiteral("TfrmNuovo"));
    EXPECT_EQ(versione, QStringLiteral("vers. 16.01 C  [%1 bit, %2]").arg(QSysInfo::WordSize).arg(QSysInfo::buildCpuArchitecture()));
    EXPECT_EQ(PrimoDisegnoFatto, 1);
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(m.windowTitle().toStdString(), TitoloProgramma + " - []");
    EXPECT_EQ(ProgettoModificato(), 0);
    // Further paints do not start it again.
    m.update();
    QCoreApplication::processEvents();
    EXPECT_LE(r.Richieste().size(), 3u);
}

TEST_F(Shell, StartDialogOutcomes) {
    struct Caso {
        const char* pulsante;  // null: the close box
        bool chiusa;
    };
    const Caso casi[] = {{"btAnnulla", true}, {nullptr, true}, {"Button6", false}, {"Button2", false}};
    for (const auto& c : casi) {
        UscitaSenzaConferma = 0;
        TfrmMAIN& m = Crea();
        m.show();
        PrimoDisegnoFatto = 1;
        RisponditoreScritto r;
        if (c.pulsante)
            r.Rispondi(Premi(c.pulsante));
        else
            r.Rispondi([](RichiestaModale& q) {
                q.dialogo->close();
                return 0;
            });
        AvviaLavoro(-1);
        // Leaving from the start dialog asks nothing; with no recent list
        // "Apri Lavoro Recente" does nothing, and "Apri Lavoro Esistente"
        // stops at a cancelled open dialog.
        EXPECT_EQ(!m.isVisible(), c.chiusa) << (c.pulsante ? c.pulsante : "close box");
        ASSERT_GE(r.Richieste().size(), 1u);
        EXPECT_EQ(r.Richieste()[0], QStringLiteral("TfrmNuovo"));
        if (c.pulsante && std::string(c.pulsante) == "Button2") {
            ASSERT_EQ(r.Richieste().size(), 2u);
            EXPECT_EQ(r.Richieste()[1], QStringLiteral("OpenDialog"));
        } else {
            EXPECT_EQ(r.Richieste().size(), 1u);
        }
        finestra.reset();
    }
}

TEST_F(Shell, StartDialogKeepsTypedTextsAndShowsTheLastFile) {
    FileRecenti = std::vector<std::string>{"/lavori/ultimo.vrn"};
    TfrmMAIN& m = Crea();
    m.show();
    PrimoDisegnoFatto = 1;
    RisponditoreScritto r;
    QString etichetta;
    r.Rispondi([&](RichiestaModale& q) {
        auto* d = static_cast<TfrmNuovo*>(q.dialogo);
        etichetta = d->Label10->text();
        d->Edit[2]->setText(QStringLiteral("Comune di prova"));  // typed, never committed by leaving
        d->btAnnulla->click();
        return 0;
    });
    AvviaLavoro(-1);
    EXPECT_EQ(etichetta, QStringLiteral("/lavori/ultimo.vrn"));
    EXPECT_STREQ(DatoGenerale(2), "Comune di prova");
    EXPECT_STREQ(DatoGenerale(0), "Stabilizzazione pendio");
}

TEST_F(Shell, OpenTheLastProjectIsOfferedOnlyWithALastProject) {
    for (const char* ultimo : {"", "/lavori/ultimo.vrn"}) {
        const int blocco = 0;
        TfrmNuovo d(nullptr, ultimo, &blocco);
        EXPECT_EQ(d.Button3->isEnabled(), *ultimo != '\0') << ultimo;
        if (!*ultimo) SalvaSchermata(d, "dialogo_avvio_senza_ultimo.png");
    }
    // Without one, its outcome leaves the empty project open.
    TfrmMAIN& m = Crea();
    m.show();
    PrimoDisegnoFatto = 1;
    RisponditoreScritto r;
    AvviaLavoro(ESITO_ULTIMO_LAVORO);
    EXPECT_TRUE(m.isVisible());
    EXPECT_TRUE(r.Richieste().empty());
}

TEST_F(Shell, LastProjectThatCannotBeReadKeepsTheProgramOpenWithoutAName) {
    FileRecenti = std::vector<std::string>{cartella->File("manca.vrn")};
    TfrmMAIN& m = Crea();
    m.show();
    PrimoDisegnoFatto = 1;
    RisponditoreScritto r;
    r.Rispondi(Premi("Button3"));
    AvviaLavoro(-1);
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(NomeFileCorrente, "");
    EXPECT_EQ(m.windowTitle().toStdString(), TitoloProgramma + " - []");
}

TEST_F(Shell, CloseQuestions) {
    struct Caso {
        int modificato;
        int risposta;
        bool chiusa;
        const char* testo;
    };
    const Caso casi[] = {
        {0, IDYES, true, "Sei sicuro di voler uscire dal programma ?"},
        {0, IDNO, false, "Sei sicuro di voler uscire dal programma ?"},
        {1, IDNO, true, "Vuoi salvare i dati su file ?"},
        {1, IDCANCEL, false, "Vuoi salvare i dati su file ?"},
    };
    for (const auto& c : casi) {
        TfrmMAIN& m = Crea();
        m.show();
        PrimoDisegnoFatto = 1;
        ImpostaProgettoModificato(c.modificato);
        RisponditoreScritto r;
        r.Rispondi(c.risposta);
        EXPECT_EQ(m.close(), c.chiusa) << c.testo << " " << c.risposta;
        ASSERT_EQ(r.Testi().size(), 1u);
        EXPECT_EQ(r.Testi()[0], c.testo);
        finestra.reset();
    }
}

TEST_F(Shell, AnsweringYesAndCancellingTheSaveKeepsTheProgramOpen) {
    TfrmMAIN& m = Crea();
    m.show();
    PrimoDisegnoFatto = 1;
    ImpostaProgettoModificato(1);
    RisponditoreScritto r;
    r.Rispondi(IDYES);
    r.Rispondi(IDCANCEL);  // the save dialog
    EXPECT_FALSE(m.close());
    EXPECT_TRUE(m.isVisible());
    ASSERT_EQ(r.Richieste().size(), 2u);
    EXPECT_EQ(r.Richieste()[1], QStringLiteral("SaveDialog"));
    EXPECT_EQ(ProgettoModificato(), 1);
    // Without a question at all when leaving is already decided.
    UscitaSenzaConferma = 1;
    EXPECT_TRUE(m.close());
    EXPECT_EQ(r.Richieste().size(), 2u);
}

TEST_F(Shell, OpenNewAndRecentDoNotLoseModifiedWork) {
    TfrmMAIN& m = Crea();
    FileRecenti = std::vector<std::string>{"/lavori/a.vrn"};
    ImpostaProgettoModificato(1);
    {
        // Open: Yes, then the save dialog is cancelled: no open dialog.
        RisponditoreScritto r;
        r.Rispondi(IDYES);
        r.Rispondi(IDCANCEL);
        m.Apri1Click();
        ASSERT_EQ(r.Richieste().size(), 2u);
        EXPECT_EQ(r.Richieste()[1], QStringLiteral("SaveDialog"));
        EXPECT_EQ(r.Testi()[0], "Vuoi salvare i dati su file ?");
    }
    {
        // The recent road asks too.
        RisponditoreScritto r;
        r.Rispondi(IDCANCEL);
        m.Filerecenti1Click();
        ASSERT_EQ(r.Richieste().size(), 1u);
        EXPECT_EQ(r.Richieste()[0], QStringLiteral("QMessageBox"));
    }
    {
        // New on an unnamed project: the save question, cancelled.
        RisponditoreScritto r;
        r.Rispondi(IDYES);
        r.Rispondi(IDCANCEL);
        m.Nuovo1Click();
        ASSERT_EQ(r.Testi().size(), 2u);
        EXPECT_EQ(r.Testi()[0], "Avviare un nuovo lavoro?");
        EXPECT_EQ(r.Testi()[1], "Vuoi salvare i dati su file ?");
    }
    EXPECT_EQ(ProgettoModificato(), 1);
    {
        // Answered No: the new project starts, with no folder of its own yet.
        FileStato.CartellaProgetto = "/lavori/vecchio";
        RisponditoreScritto r;
        r.Rispondi(IDYES);
        r.Rispondi(IDNO);
        m.Nuovo1Click();
        EXPECT_EQ(ProgettoModificato(), 0);
        EXPECT_EQ(FileStato.CartellaProgetto, "");
    }
}

TEST_F(Shell, AFailedOpenKeepsTheCurrentProjectNames) {
    TfrmMAIN& m = Crea();
    NomeFileCorrente = "/lavori/vecchio.vrn";
    FileStato.CartellaProgetto = "/lavori/vecchio";
    FileRecenti = std::vector<std::string>{cartella->File("illeggibile.vrn")};
    {
        std::ofstream out(cartella->File("illeggibile.vrn"), std::ios::binary);
        out << "xx";
    }
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* d = static_cast<TfrmFileRecenti*>(q.dialogo);
        d->ListBox1->setCurrentRow(0);
        d->btApri->click();
        return 0;
    });
    m.Filerecenti1Click();
    EXPECT_EQ(NomeFileCorrente, "/lavori/vecchio.vrn");
    EXPECT_EQ(FileStato.CartellaProgetto, "/lavori/vecchio");
    EXPECT_EQ(m.windowTitle().toStdString(), TitoloProgramma + " - [/lavori/vecchio.vrn]");
}


TEST_F(Shell, SaveAsOpenAndSaveOverTheSameNameKeepTheWork) {
    namespace fs = std::filesystem;
    TfrmMAIN& m = Crea();
    const std::string prova = cartella->File("prova.vrn");
    std::strcpy(DatiGenerali.Comune, "Trento");
    ImpostaProgettoModificato(1);
    {
        RisponditoreScritto r;
        r.Rispondi(ScegliFile(prova));
        ASSERT_EQ(m.Salvaconnome1Click(), 1);
    }
    EXPECT_TRUE(fs::exists(prova));
    EXPECT_TRUE(fs::exists(cartella->File("prova/dati.dat")));
    EXPECT_EQ(NomeFileCorrente, prova);
    EXPECT_EQ(ProgettoModificato(), 0);
    EXPECT_EQ(m.windowTitle().toStdString(), TitoloProgramma + " - [" + prova + "]");
    EXPECT_EQ(PrimoFileRecente(), prova);
    // The list is on disk, with a settings file so that the next start reads it.
    EXPECT_TRUE(fs::exists(cartella->File(NOME_FILE_RECENTI)));
    EXPECT_TRUE(fs::exists(cartella->File(NOME_FILE_IMPOSTAZIONI)));

    // Open it back over modified data, answering No to the save question.
    std::strcpy(DatiGenerali.Comune, "Bolzano");
    ImpostaProgettoModificato(1);
    {
        RisponditoreScritto r;
        r.Rispondi(IDNO);
        r.Rispondi(ScegliFile(prova));
        m.Apri1Click();
        EXPECT_EQ(r.Richieste().size(), 2u);
    }
    EXPECT_STREQ(DatiGenerali.Comune, "Trento");
    EXPECT_EQ(NomeFileCorrente, prova);
    EXPECT_EQ(ProgettoModificato(), 0);

    // Save as onto its own name: the user's reports survive the overwrite.
    fs::create_directories(cartella->File("prova/_relazione"));
    { std::ofstream(cartella->File("prova/_relazione/relazione.rtf")) << "{\\rtf1}"; }
    {
        RisponditoreScritto r;
        r.Rispondi(ScegliFile(prova));
        r.Rispondi(IDYES);  // the folder exists: overwrite
        EXPECT_EQ(m.Salvaconnome1Click(), 1);
        EXPECT_TRUE(r.Contiene("La cartella selezionata"));
    }
    EXPECT_TRUE(fs::exists(cartella->File("prova/_relazione/relazione.rtf")));
    EXPECT_TRUE(fs::exists(cartella->File("prova/dati.dat")));
}

// Every command of the File menu that puts another project in place of the
// current one asks first about its unsaved work, before any file dialog, in
// either menu; declining keeps the project, its name and its modified flag.
TEST_F(Shell, EveryCommandThatReplacesTheProjectAsksFirstAndDecliningKeepsIt) {
    const std::string testo = cartella->File("progetto.txt");
    { std::ofstream(testo) << "NON_VORN 1 2 3\n"; }
    struct Caso {
        const char* comando;
        std::vector<int> risposte;  // to the questions, in order
    };
    const Caso casi[] = {
        {"Nuovo1", {IDNO}},             // "Avviare un nuovo lavoro?"
        {"Nuovo1", {IDYES, IDCANCEL}},  // then the save question
        {"Apri1", {IDCANCEL}},
        {"Filerecenti1", {IDCANCEL}},
        {"Importafile12141", {IDCANCEL}},
    };
    for (int lingua : {0, 1}) {
        Lingua = 0;
        TfrmMAIN& m = Crea();
        Lingua = lingua;
        m.ApplicaLingua();
        ProgettoEsempio esempio;
        FileRecenti = std::vector<std::string>{testo};
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.comando) + (lingua ? " en" : " it"));
            NomeFileCorrente = "/lavori/corrente.vrn";
            ImpostaProgettoModificato(1);
            BinWriter prima;
            ScriviDatiProgetto(prima);
            RisponditoreScritto r;
            for (int x : c.risposte) r.Rispondi(x);
            QAction* a = lingua ? m.ComandoInglese(c.comando) : m.Comando(c.comando);
            ASSERT_NE(a, nullptr);
            a->trigger();
            ASSERT_EQ(r.Richieste().size(), c.risposte.size());
            for (const QString& q : r.Richieste()) EXPECT_EQ(q, QStringLiteral("QMessageBox"));
            if (c.risposte.back() == IDCANCEL) {
                EXPECT_EQ(r.Testi().back(),
                          lingua ? "Do you want to save data to file ?" : "Vuoi salvare i dati su file ?")
                    << "the question that was declined is about the unsaved work";
            }
            BinWriter dopo;
            ScriviDatiProgetto(dopo);
            EXPECT_TRUE(dopo.Buffer() == prima.Buffer());
            EXPECT_EQ(ProgettoModificato(), 1);
            EXPECT_EQ(NomeFileCorrente, "/lavori/corrente.vrn");
        }
        finestra.reset();
    }
}

// "Salva con nome" through the menu with ".." for a name: refused with a
// message, and nothing is written into the folder above.
TEST_F(Shell, SaveAsWithANameThatIsNotAFileNameIsRefused) {
    namespace fs = std::filesystem;
    TfrmMAIN& m = Crea();
    ProgettoEsempio esempio;
    ImpostaProgettoModificato(1);
    fs::create_directories(cartella->File("sotto"));
    UltimaCartella = cartella->File("sotto");
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        // ".." typed for the name, and the dialog accepted.
        auto* nome = q.dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        EXPECT_NE(nome, nullptr);
        if (nome) nome->setText(QStringLiteral(".."));
        return static_cast<int>(QDialog::Accepted);
    });
    r.Rispondi(IDYES);  // would agree to an overwrite, were it asked
    m.Comando("Salvaconnome1")->trigger();
    ASSERT_EQ(r.Testi().size(), 1u);
    EXPECT_NE(r.Testi()[0].find("\"..\" non è un nome di file valido"), std::string::npos) << r.Testi()[0];
    EXPECT_FALSE(fs::exists(cartella->File("dati.dat")));
    EXPECT_FALSE(fs::exists(cartella->Percorso().parent_path() / "dati.dat"));
    EXPECT_EQ(NomeFileCorrente, "");
    EXPECT_EQ(ProgettoModificato(), 1);
}

TEST_F(Shell, OpeningADamagedProjectLeavesTheCurrentOneIntactAndSaysSo) {
    namespace fs = std::filesystem;
    TfrmMAIN& m = Crea();
    // A good project on disk, then its data file cut short.
    const std::string rotto = cartella->File("rotto.vrn");
    std::strcpy(DatiGenerali.Comune, "Merano");
    {
        RisponditoreScritto r;
        r.Rispondi(ScegliFile(rotto));
        ASSERT_EQ(m.Salvaconnome1Click(), 1);
    }
    fs::resize_file(cartella->File("rotto/dati.dat"), 100);

    // The current project: another one, saved and then modified.
    const std::string buono = cartella->File("buono.vrn");
    std::strcpy(DatiGenerali.Comune, "Trento");
    {
        RisponditoreScritto r;
        r.Rispondi(ScegliFile(buono));
        ASSERT_EQ(m.Salvaconnome1Click(), 1);
    }
    std::strcpy(DatiGenerali.Comune, "Rovereto");
    const int punti = Pendio.Punti.count;
    ImpostaProgettoModificato(1);
    {
        RisponditoreScritto r;
        r.Rispondi(IDNO);  // do not save the changes
        r.Rispondi(ScegliFile(rotto));
        m.Apri1Click();
        EXPECT_TRUE(r.Contiene("danneggiato"));
    }
    EXPECT_STREQ(DatiGenerali.Comune, "Rovereto");
    EXPECT_EQ(Pendio.Punti.count, punti);
    EXPECT_EQ(NomeFileCorrente, buono);
    EXPECT_EQ(FileStato.CartellaProgetto, cartella->File("buono"));
    EXPECT_EQ(ProgettoModificato(), 1);
}

TEST_F(Shell, AProjectOfTheSingleFileFormBecomesAFolderProjectWhenOpened) {
    namespace fs = std::filesystem;
    TfrmMAIN& m = Crea();
    const std::string prova = cartella->File("prova.vrn");
    {
        RisponditoreScritto r;
        r.Rispondi(ScegliFile(prova));
        ASSERT_EQ(m.Salvaconnome1Click(), 1);
    }
    fs::copy_file(cartella->File("prova/dati.dat"), cartella->File("vecchio.vrn"));
    {
        RisponditoreScritto r;
        r.Rispondi(ScegliFile(cartella->File("vecchio.vrn")));
        m.Apri1Click();
    }
    const std::string nuovo = cartella->File("vecchio_16.vrn");
    EXPECT_EQ(NomeFileCorrente, nuovo);
    EXPECT_TRUE(fs::exists(nuovo));
    EXPECT_TRUE(fs::exists(cartella->File("vecchio_16/dati.dat")));
    EXPECT_TRUE(fs::exists(cartella->File("vecchio_16/Gelvo.bin")));
    EXPECT_EQ(PrimoFileRecente(), nuovo);
    EXPECT_EQ(m.windowTitle().toStdString(), TitoloProgramma + " - [" + nuovo + "]");
}

TEST_F(Shell, ARefusedImportLeavesANewProjectWithoutAName) {
    TfrmMAIN& m = Crea();
    const std::string testo = cartella->File("progetto.txt");
    { std::ofstream(testo) << "NON_VORN 1 2 3\n"; }
    NomeFileCorrente = "/lavori/precedente.vrn";
    std::strcpy(DatiGenerali.Comune, "Trento");
    RisponditoreScritto r;
    r.Rispondi(ScegliFile(testo));
    m.Importafile12141Click();
    ASSERT_EQ(r.Richieste().size(), 2u);
    EXPECT_EQ(r.Richieste()[0], QStringLiteral("OpenDialog1"));
    EXPECT_EQ(r.Richieste()[1], QStringLiteral("QMessageBox"));  // the reader's own message
    // The defaults of a new project, which no later save may write over the
    // previous project's file.
    EXPECT_EQ(NomeFileCorrente, "");
    EXPECT_STREQ(DatiGenerali.Comune, "");
    EXPECT_EQ(m.windowTitle().toStdString(), TitoloProgramma + " - []");
}

TEST_F(Shell, RecentFilesDialog) {
    const std::vector<std::string> lista = {"/a/uno.vrn", "/b/due.vrn"};
    int indice = 0;
    {
        TfrmFileRecenti d(nullptr, &indice, lista);
        EXPECT_EQ(d.ListBox1->count(), 2);
        d.btApri->click();  // nothing selected
        EXPECT_EQ(indice, -1);
        EXPECT_EQ(d.ModalResult(), IDOK);
    }
    {
        indice = 0;
        TfrmFileRecenti d(nullptr, &indice, lista);
        d.ListBox1->setCurrentRow(1);
        d.ListaDoppioClick();
        EXPECT_EQ(indice, 1);
        const QSize iniziale = d.size();
        for (int i = 0; i < 2; ++i) {
            QMouseEvent dc(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
            QCoreApplication::sendEvent(d.Panel1, &dc);
            if (i == 0) {
                EXPECT_EQ(d.size(), iniziale * 2);
            }
        }
        EXPECT_EQ(d.size(), iniziale);
    }
    {
        indice = 0;
        TfrmFileRecenti d(nullptr, &indice, lista);
        d.btEsci->click();
        EXPECT_EQ(indice, -1);
        EXPECT_EQ(d.ModalResult(), IDCANCEL);
    }
    // Closing the dialog any other way opens nothing.
    TfrmMAIN& m = Crea();
    FileRecenti = lista;
    RisponditoreScritto r;
    r.Rispondi(IDCANCEL);
    m.Filerecenti1Click();
    EXPECT_EQ(NomeFileCorrente, "");
    EXPECT_EQ(r.Richieste().size(), 1u);
}

// Counts the change messages that reach the main window.
class Principale : public QWidget {
public:
    std::vector<int> bits;

protected:
    bool event(QEvent* e) override {
        if (e->type() == EventoNotifica::Tipo) {
            bits.push_back(static_cast<EventoNotifica*>(e)->Bits());
            return true;
        }
        return QWidget::event(e);
    }
};

TEST_F(Shell, UnitsDialogWritesAtOnceAndTheStartDialogAnnouncesAChangeOnce) {
    {
        TfrmUmisura d;
        EXPECT_EQ(d.PageControl1->currentIndex(), 0);
        d.rgForze1->ClickVoce(3);  // "Newton [N]"
        d.btAnnulla->click();
        EXPECT_EQ(ImpostazioniUnita.Forza1, 3);  // the dialog restores nothing
    }
    UnitaPredefinite(ImpostazioniUnita);
    Principale p;
    ImpostaFinestraPrincipale(&p);
    {
        const int blocco = 0;
        TfrmNuovo n(nullptr, "", &blocco);
        RisponditoreScritto r;
        r.Rispondi(Premi("btAccetta"));  // no change
        n.btUnitaMisClick();
        EXPECT_TRUE(p.bits.empty());
        r.Rispondi([&](RichiestaModale& q) {
            static_cast<TfrmUmisura*>(q.dialogo)->rgLunghezza1->ClickVoce(1);
            EXPECT_TRUE(p.bits.empty());  // nothing while the dialog is open
            return Premi("btAccetta")(q);
        });
        n.btUnitaMisClick();
        EXPECT_EQ(p.bits, std::vector<int>{NOTIFICA_GRAFICA | NOTIFICA_MODIFICA | NOTIFICA_UNITA});
        EXPECT_EQ(n.EditLunghezze->text().left(2), QStringLiteral("cm"));
        r.Rispondi([&](RichiestaModale& q) {
            static_cast<TfrmUmisura*>(q.dialogo)->rgLunghezza1->ClickVoce(2);
            return Premi("btAnnulla")(q);
        });
        n.btUnitaMisClick();
        EXPECT_EQ(ImpostazioniUnita.Lunghezza1, 1);  // the start dialog restores on cancel
    }
    ImpostaFinestraPrincipale(nullptr);
}

TEST_F(Shell, AboutBoxVersionLabelAndItsClick) {
    TfrmAbout a;
    EXPECT_EQ(a.LabelVersione->text(), QStringLiteral("vers. 16.01 C  [%1 bit, %2]").arg(QSysInfo::WordSize).arg(QSysInfo::buildCpuArchitecture()));
    RisponditoreScritto r;
    a.VersioneClick();
    ASSERT_EQ(r.Testi().size(), 1u);
    EXPECT_EQ(r.Testi()[0], "release file: 20231027  *   release software: 20231027");
}

// The about box names the program as the main window's caption and the
// message boxes do, in the language of the program (the window list shows
// that name, never the executable's).
TEST_F(Shell, AboutBoxIsTitledWithTheProgramsName) {
    TfrmMAIN& m = Crea();
    struct Caso {
        int lingua;
        const char* titolo;
        const char* schermata;
    };
    const Caso casi[] = {{0, "VORN 16 - Stabilit\u00e0 dei pendii", "about_it.png"},
                         {1, "VORN 16 - Slope stability", "about_en.png"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.lingua);
        Lingua = c.lingua;
        m.ApplicaLingua();
        RisponditoreScritto r;
        QString titolo;
        r.Rispondi([&](RichiestaModale& q) {
            titolo = q.dialogo->windowTitle();
            SalvaSchermata(*q.dialogo, c.schermata);
            return Premi("btChiudi")(q);
        });
        m.Informazioni1Click();
        ASSERT_EQ(r.Richieste().size(), 1u);
        EXPECT_EQ(titolo, QString::fromUtf8(c.titolo));
        EXPECT_TRUE(m.windowTitle().startsWith(titolo)) << m.windowTitle().toStdString();
    }
}

TEST_F(Shell, CommandsOfLaterWindowsTellTheUser) {
    TfrmMAIN& m = Crea();
    RisponditoreScritto r;
    // The commands on the results do nothing without results.
    for (const char* c : {"Riordino1", "Ricalcolo1", "Filtrosullesuperfici1", "Risultati2"}) {
        m.Comando(c)->setEnabled(true);
        m.Comando(c)->trigger();
    }
    EXPECT_TRUE(r.Richieste().empty());
    // The seismic-parameters program: said missing when it is not beside
    // the program; otherwise started on the project folder, a blank of the
    // folder given as "\u00d4" and a closing separator.
    std::vector<std::pair<std::string, std::string>> avvii;
    const GestoreAvvio avvio = ImpostaGestoreAvvio([&](const std::string& p, const std::string& a) {
        avvii.emplace_back(p, a);
        return true;
    });
    m.Comando("Importaparametrisismici1")->setEnabled(true);
    m.Comando("Importaparametrisismici1")->trigger();
    ASSERT_EQ(r.Testi().size(), 1u);
    EXPECT_EQ(r.Testi()[0], "Applicativo <Gelvo.exe> non presente nella cartella Kavro.");
    EXPECT_TRUE(avvii.empty());
    // In English through the English menu.
    Lingua = 1;
    m.ComandoInglese("Importaparametrisismici1")->setEnabled(true);
    m.ComandoInglese("Importaparametrisismici1")->trigger();
    Lingua = 0;
    ASSERT_EQ(r.Testi().size(), 2u);
    EXPECT_EQ(r.Testi()[1], "The program <Gelvo.exe> is not in the Kavro folder.");
    EXPECT_EQ(ParametroProgrammaSismico("/tmp/a b/c"), "/tmp/a\u00d4b/c/");
    EXPECT_EQ(ParametroProgrammaSismico("/tmp/ab"), "/tmp/ab/");
    {
        // The program beside the installation: started on the project folder.
        namespace fs = std::filesystem;
        const fs::path programma(PercorsoProgrammaSismico());
        std::error_code ec;
        const bool cartellaNuova = !fs::exists(programma.parent_path(), ec);
        fs::create_directories(programma.parent_path(), ec);
        { std::ofstream(programma.string()) << "x"; }
        const std::string cartellaPrima = FileStato.CartellaProgetto;
        FileStato.CartellaProgetto = "/tmp/lavori vorn/uno";
        const size_t testi = r.Testi().size();
        m.Comando("Importaparametrisismici1")->trigger();
        FileStato.CartellaProgetto = cartellaPrima;
        fs::remove(programma, ec);
        if (cartellaNuova) fs::remove(programma.parent_path(), ec);
        ASSERT_EQ(avvii.size(), 1u);
        EXPECT_EQ(avvii[0].first, programma.string());
        EXPECT_EQ(avvii[0].second, "/tmp/lavori\u00d4vorn/uno/");
        ASSERT_EQ(r.Testi().size(), testi + 1);
        EXPECT_EQ(r.Testi().back(), "Il file creato va poi importato nella finestra <Opzioni Sisma>.");
    }
    ImpostaGestoreAvvio(avvio);
    // The report format is there: its dialog opens.
    m.ComandoInglese("Formato1")->trigger();
    EXPECT_EQ(r.Richieste().back(), QStringLiteral("TfrmFRel"));
    m.ComandoInglese("Generarelaizone1")->trigger();
    EXPECT_EQ(r.Richieste().back(), QStringLiteral("TfrmGenRel"));
}

// "Manuale" and "Converti files VORN12 - VORN14": the file beside the
// program (the folder of the executable) is opened by its full path, not one
// of that name in the folder the program was started from; without it the
// command says so in the current language, as the help's items do; a file
// that no program opens is said with where it is.
TEST_F(Shell, TheManualAndTheConverterAreOpenedFromBesideTheProgramOrSaidMissing) {
    namespace fs = std::filesystem;
    TfrmMAIN& m = Crea();
    RisponditoreScritto r;
    std::vector<std::string> aperti;
    bool apre = true;
    const GestoreApertura apertura = ImpostaGestoreApertura([&](const std::string& d) {
        aperti.push_back(d);
        return apre;
    });
    struct Caso {
        const char* comando;
        const char* file;
        const char* it;
        const char* en;
    };
    const Caso casi[] = {
        {"Manuale1", "ManualeVorn.pdf", "File di aiuto non trovato: ManualeVorn.pdf",
         "Help file not found: ManualeVorn.pdf"},
        {"Converri1", "ConvertVorn.exe", "Programma di conversione non trovato: ConvertVorn.exe",
         "Conversion program not found: ConvertVorn.exe"},
    };
    // The file placed beside the program while it lives.
    struct Accanto {
        fs::path percorso;
        explicit Accanto(const char* nome) : percorso(fs::path(CartellaProgramma()) / nome) {
            std::ofstream(percorso.string()) << "x";
        }
        ~Accanto() {
            std::error_code ec;
            fs::remove(percorso, ec);
        }
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.comando);
        // The current folder (the test's scratch folder) holds one of that
        // name: not the program's.
        std::ofstream(cartella->File(c.file)) << "x";
        ASSERT_FALSE(fs::exists(fs::path(CartellaProgramma()) / c.file));
        const size_t testi = r.Testi().size();
        m.Comando(c.comando)->trigger();
        Lingua = 1;
        m.ComandoInglese(c.comando)->trigger();
        Lingua = 0;
        ASSERT_EQ(r.Testi().size(), testi + 2);
        EXPECT_EQ(r.Testi()[testi], c.it);
        EXPECT_EQ(r.Testi()[testi + 1], c.en);
        EXPECT_TRUE(aperti.empty()) << aperti.front();
        aperti.clear();

        const Accanto accanto(c.file);
        m.Comando(c.comando)->trigger();
        ASSERT_EQ(aperti.size(), 1u);
        EXPECT_EQ(aperti[0], accanto.percorso.string());
        EXPECT_EQ(r.Testi().size(), testi + 2);
        aperti.clear();
        // No program takes it: where it is, in the current language.
        apre = false;
        Lingua = 1;
        m.ComandoInglese(c.comando)->trigger();
        Lingua = 0;
        apre = true;
        ASSERT_EQ(r.Testi().size(), testi + 3);
        EXPECT_EQ(r.Testi().back(), "No program was found to open the file.\nThe file is in:\n" + accanto.percorso.string());
        aperti.clear();
    }
    ImpostaGestoreApertura(apertura);
}

}  // namespace

// The share of the image's pixels darker than a quarter of full brightness.
double QuotaScura(const QImage& img) {
    qint64 scuri = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 64) ++scuri;
    const qint64 pixel = static_cast<qint64>(img.width()) * img.height();
    return pixel > 0 ? static_cast<double>(scuri) / static_cast<double>(pixel) : 0.0;
}

// The main window shown at a usual size, with its picture saved.
TfrmMAIN& MostraFinestra(TfrmMAIN& m, const char* schermata) {
    m.resize(1200, 700);
    m.show();
    PrimoDisegnoFatto = 1;
    QCoreApplication::processEvents();
    SalvaSchermata(m, schermata);
    return m;
}

TEST_F(Shell, TheToolBarIsReadableWithAndWithoutTheGradient) {
    {
        TfrmMAIN& m = MostraFinestra(Crea(), "finestra_principale.png");
        // The platform's own look: light, with dark text on the panel and the
        // text buttons.
        const QImage barra = m.ToolBarMenu->grab().toImage();
        EXPECT_LT(QuotaScura(barra), 0.2);
        for (QWidget* w : {static_cast<QWidget*>(m.PanelNorm), static_cast<QWidget*>(m.btInputG)}) {
            const double scuro = QuotaScura(w->grab().toImage());
            EXPECT_GT(scuro, 0.0) << w->objectName().toStdString();  // the text shows
            EXPECT_LT(scuro, 0.5) << w->objectName().toStdString();  // on a light ground
        }
        finestra.reset();
    }
    // The settings' gradient on the bar, from dark blue to white.
    Impostazioni imp;
    imp.Gradiente = {0x800000, 0xFFFFFF, 1, 1, 1};
    ASSERT_EQ(ScriviImpostazioni(cartella->File(NOME_FILE_IMPOSTAZIONI), imp), 1);
    TfrmMAIN& m = MostraFinestra(Crea(), "finestra_principale_gradiente.png");
    const QImage barra = m.ToolBarMenu->grab().toImage();
    const QRgb alto = barra.pixel(barra.width() - 3, 1), basso = barra.pixel(barra.width() - 3, barra.height() - 2);
    EXPECT_LT(qGray(alto), qGray(basso));  // dark at the top, light at the bottom
    EXPECT_LT(QuotaScura(m.btGrafica->grab().toImage()), 0.5);
}

// Types the text into the field as the user would, key by key.
void Digita(QWidget* campo, const QString& testo) {
    for (const QChar c : testo) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(campo, &k);
    }
}

TEST_F(Shell, EditingTheGeneralDataMarksTheProjectModified) {
    TfrmMAIN& m = Crea();
    m.show();
    PrimoDisegnoFatto = 1;
    ImpostaProgettoModificato(0);
    m.Comando("Generali1")->trigger();
    ASSERT_NE(frmDatiGen, nullptr);
    TZeEdit* e = frmDatiGen->Edit[3];
    Digita(e, QStringLiteral("Rossi"));
    e->GetValue();  // leaving the field commits it
    EXPECT_STREQ(DatoGenerale(3), "Rossi");
    EXPECT_EQ(ProgettoModificato(), 1);
    // Closing now asks whether to save.
    RisponditoreScritto r;
    r.Rispondi(IDCANCEL);
    EXPECT_FALSE(m.close());
    ASSERT_EQ(r.Testi().size(), 1u);
    EXPECT_EQ(r.Testi()[0], "Vuoi salvare i dati su file ?");
}

TEST_F(Shell, TheGeneralDataWindowIsAnOrdinaryWindowOfTheMainWindow) {
    TfrmMAIN& m = Crea();
    m.show();
    PrimoDisegnoFatto = 1;
    m.Comando("Generali1")->trigger();
    ASSERT_NE(frmDatiGen, nullptr);
    EXPECT_TRUE(frmDatiGen->isWindow());
    EXPECT_EQ(frmDatiGen->parentWidget(), &m);
    // Never above the modal dialogs opened while it is up.
    EXPECT_FALSE(frmDatiGen->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // A new project closes it.
    AvviaLavoro(ESITO_NUOVO_LAVORO);
    EXPECT_EQ(frmDatiGen, nullptr);
}

TEST_F(Shell, TextsTheProjectFilesCannotHoldAreRefusedAtInput) {
    TfrmMAIN& m = Crea();
    m.Comando("Generali1")->trigger();
    ASSERT_NE(frmDatiGen, nullptr);
    TZeEdit* e = frmDatiGen->Edit[2];
    struct Caso {
        QString digitato;
        QString atteso;
        bool messaggio;
    };
    const Caso casi[] = {
        {QStringLiteral("Forlì €"), QStringLiteral("Forlì €"), false},  // all in the files' code page
        {QStringLiteral("α"), QStringLiteral("Forlì €"), true},          // Greek: refused, the text stays
        {QStringLiteral("段"), QStringLiteral("Forlì €"), true},
    };
    for (const Caso& c : casi) {
        RisponditoreScritto r;
        Digita(e, c.digitato);
        // The message comes once the key is over.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(e->text(), c.atteso) << c.digitato.toStdString();
        ASSERT_EQ(r.Testi().size(), c.messaggio ? 1u : 0u) << c.digitato.toStdString();
        if (c.messaggio) {
            EXPECT_NE(r.Testi()[0].find("Carattere non ammesso"), std::string::npos);
        }
    }
    e->GetValue();
    EXPECT_STREQ(DatoGenerale(2), "Forlì €");
    EXPECT_EQ(TestoRappresentabileNeiFile("Forlì €"), 1);
    EXPECT_EQ(TestoRappresentabileNeiFile("σ'"), 0);
}

TEST_F(Shell, QtsOwnButtonsSpeakTheProgramsLanguage) {
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_it.qm")))
        GTEST_SKIP() << "Qt's Italian translation is not installed (Debian: qt6-translations-l10n)";
    auto testoAnnulla = [] {
        QMessageBox b;
        b.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        return b.button(QMessageBox::Cancel)->text();
    };
    // The main window installs the translation of the language it starts in.
    Crea();
    EXPECT_EQ(testoAnnulla(), QStringLiteral("Annulla"));
    finestra.reset();
    EXPECT_TRUE(InstallaTraduzioniQt(1));
    EXPECT_EQ(testoAnnulla(), QStringLiteral("Cancel"));
    EXPECT_TRUE(InstallaTraduzioniQt(0));
    EXPECT_EQ(testoAnnulla(), QStringLiteral("Annulla"));
    InstallaTraduzioniQt(1);
}

namespace {

// New and Import leave nothing of the previous project on screen: the list
// windows close and the status bar drops the last run's outcome, in the
// language of the program.
TEST_F(Shell, NewAndImportCloseTheWindowsOfThePreviousProjectAndClearTheStatusBar) {
    const char* comandi[] = {"Terreni1", "Carichi1", "Interventi1", "Elencoaccelerogrammi1", "Stratigrafia1"};
    for (int lingua : {0, 1}) {
        for (int via : {0, 1}) {
            Lingua = 0;
            TfrmMAIN& m = Crea();
            Lingua = lingua;
            m.ApplicaLingua();
            PrimoDisegnoFatto = 1;
            m.show();
            ProgettoEsempio esempio;
            Evento(m);
            auto apri = [&] {
                for (const char* c : comandi) {
                    QAction* a = m.findChild<QAction*>(QString::fromLatin1(c) + (lingua ? QStringLiteral("_E") : QString()));
                    ASSERT_NE(a, nullptr) << c;
                    a->trigger();
                }
                QCoreApplication::processEvents();
                m.Panel2->setText(QStringLiteral("Fs minimo = 1.234"));
            };
            apri();
            std::vector<QPointer<QWidget>> finestre;
            for (QWidget* w : m.findChildren<QWidget*>())
                if (w->isWindow() && w->isVisible()) finestre.emplace_back(w);
            ASSERT_GE(finestre.size(), 5u);
            if (lingua == 0 && via == 0) SalvaSchermata(m, "main_finestre_aperte.png");
            RisponditoreScritto r;
            if (via == 0) {
                r.Rispondi(IDYES);  // "Avviare un nuovo lavoro?"
                m.Nuovo1Click();
            } else {
                const std::string testo = cartella->File("progetto.txt");
                { std::ofstream(testo) << "NON_VORN 1 2 3\n"; }
                r.Rispondi(ScegliFile(testo));
                m.Importafile12141Click();
            }
            QCoreApplication::processEvents();
            for (const auto& w : finestre)
                EXPECT_TRUE(!w || !w->isVisible()) << (w ? w->objectName().toStdString() : "") << " via " << via;
            EXPECT_EQ(frmElencoCarichi, nullptr);
            EXPECT_EQ(frmInterventiInseriti, nullptr);
            EXPECT_EQ(frmNewElencoTerreniRocce, nullptr);
            EXPECT_EQ(frmElencoAcc, nullptr);
            EXPECT_EQ(m.Panel2->text(), lingua ? QStringLiteral("Slope stability analysis by limit equilibrium")
                                               : QStringLiteral("Analisi di stabilità dei pendii all'equilibrio limite"));
            if (via == 0) SalvaSchermata(m, lingua ? "main_dopo_nuovo_en.png" : "main_dopo_nuovo.png");
            finestra.reset();
            QCoreApplication::processEvents();
        }
    }
}

}  // namespace
