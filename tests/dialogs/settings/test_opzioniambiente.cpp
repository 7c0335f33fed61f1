// The application's options and the settings commands of the main window:
// the undo settings applied on Accept only, the automatic-save timer, the
// file-reading rule, the language switch redoing the menus, and every
// settings command opening its dialog.
#include <QAction>
#include <QMenuBar>
#include <QTimer>

#include "AiutiImpostazioni.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "Main.h"
#include "Radiog.h"
#include "U_configurazione.h"
#include "U_frmopzana.h"
#include "U_frmopzioniambiente.h"
#include "U_lavoro.h"
#include "U_progetto.h"
#include "Ze_lingua.h"
#include "Ze_parallelo.h"
#include "Zecheck.h"

namespace {

class AmbienteProva : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        ImpostaCartellaConfigurazione(cartella.Percorso().string());
        LivelloMessaggi = 1, SalvataggioAutomatico = 0, MinutiSalvataggio = 5;
        attivo = 1, livelli = 10;
        UndoAmbiente = {&attivo, &livelli, [this](int a, int l) { applicati.push_back({a, l}); }};
    }
    void TearDown() override {
        UndoAmbiente = precedente;
        ImpostaCartellaConfigurazione(std::string());
        NomeFileCorrente.clear();
        Lingua = 0;
        ThreadAnalisi = 0;
    }
    CartellaTemporanea cartella{"ambiente"};
    AgganciUndo precedente = UndoAmbiente;
    int attivo = 1, livelli = 10;
    std::vector<std::pair<int, int>> applicati;
};

TEST_F(AmbienteProva, CancelKeepsTheUndoHistoryAndAcceptAppliesIt) {
    RisponditoreScritto r;
    auto modifica = [](const char* pulsante) {
        return [pulsante](RichiestaModale& q) {
            auto* d = static_cast<TfrmOpzioniAmbiente*>(q.dialogo);
            Digita(d->ZeEdit2, QStringLiteral("20"));
            d->ZeCheck1->click();
            EXPECT_TRUE(d->ZeEdit1->isEnabled());
            d->RadioG1->ClickVoce(2);
            PremiPulsante(q.dialogo, pulsante);
            return 0;
        };
    };
    r.Rispondi(modifica("Button2"));
    r.Rispondi(modifica("Button1"));
    EXPECT_EQ(ComandoOpzioniAmbiente(nullptr), IDCANCEL);
    EXPECT_TRUE(applicati.empty());
    EXPECT_EQ(livelli, 10);
    EXPECT_EQ(SalvataggioAutomatico, 0);
    EXPECT_EQ(LivelloMessaggi, 1);
    EXPECT_EQ(ComandoOpzioniAmbiente(nullptr), IDOK);
    EXPECT_EQ(applicati, (std::vector<std::pair<int, int>>{{1, 20}}));
    EXPECT_EQ(SalvataggioAutomatico, 1);
    EXPECT_EQ(LivelloMessaggi, 2);
    // Without an editor installed the values are written as they are.
    UndoAmbiente.Applica = nullptr;
    r.Rispondi([](RichiestaModale& q) {
        static_cast<TfrmOpzioniAmbiente*>(q.dialogo)->ZeCheck2->click();
        PremiPulsante(q.dialogo, "Button1");
        return 0;
    });
    EXPECT_EQ(ComandoOpzioniAmbiente(nullptr), IDOK);
    EXPECT_EQ(attivo, 0);
}

TEST_F(AmbienteProva, TheAutosaveTimerRunsExactlyWhileAutosaveIsOn) {
    TfrmMAIN m;
    RisponditoreScritto r;
    MinutiSalvataggio = 0;  // as an older state may hold: never a spinning timer
    r.Rispondi([](RichiestaModale& q) {
        static_cast<TfrmOpzioniAmbiente*>(q.dialogo)->ZeCheck1->click();
        PremiPulsante(q.dialogo, "Button1");
        return 0;
    });
    m.Opzioni1Click();
    EXPECT_TRUE(m.Timer1->isActive());
    EXPECT_EQ(m.Timer1->interval(), 60000);
    // A project without a name is not saved behind the user's back.
    ImpostaProgettoModificato(1);
    m.Timer1Timer();
    EXPECT_TRUE(r.Richieste().size() == 1u);
    r.Rispondi([](RichiestaModale& q) {
        static_cast<TfrmOpzioniAmbiente*>(q.dialogo)->ZeCheck1->click();
        PremiPulsante(q.dialogo, "Button1");
        return 0;
    });
    m.Opzioni1Click();
    EXPECT_FALSE(m.Timer1->isActive());
}

TEST_F(AmbienteProva, TheAnalysisThreadsAreEditedAndKeptForTheNextStart) {
    TfrmMAIN m;
    ThreadAnalisi = 0;
    auto scrivi = [](const char* valore, const char* pulsante) {
        return [valore, pulsante](RichiestaModale& q) {
            Digita(static_cast<TfrmOpzioniAmbiente*>(q.dialogo)->ZeEditThread, QString::fromLatin1(valore));
            PremiPulsante(q.dialogo, pulsante);
            return 0;
        };
    };
    RisponditoreScritto r;
    r.Rispondi(scrivi("3", "Button2"));
    m.Opzioni1Click();
    EXPECT_EQ(ThreadAnalisi, 0);
    Impostazioni imp;
    EXPECT_EQ(LeggiImpostazioni(PercorsoConfigurazione(NOME_FILE_IMPOSTAZIONI), imp), 0);
    r.Rispondi(scrivi("3", "Button1"));
    m.Opzioni1Click();
    EXPECT_EQ(ThreadAnalisi, 3);
    EXPECT_EQ(NumeroThreadAnalisi(), 3);
    ASSERT_EQ(LeggiImpostazioni(PercorsoConfigurazione(NOME_FILE_IMPOSTAZIONI), imp), 1);
    EXPECT_EQ(imp.ThreadAnalisi, 3);
    // The next start takes them from the settings file.
    ThreadAnalisi = 0;
    {
        TfrmMAIN riavvio;
        EXPECT_EQ(ThreadAnalisi, 3);
    }
    // Back to every core.
    r.Rispondi(scrivi("0", "Button1"));
    m.Opzioni1Click();
    EXPECT_EQ(ThreadAnalisi, 0);
    ASSERT_EQ(LeggiImpostazioni(PercorsoConfigurazione(NOME_FILE_IMPOSTAZIONI), imp), 1);
    EXPECT_EQ(imp.ThreadAnalisi, 0);
}

TEST_F(AmbienteProva, ReadingTheAnalysisNeedsTheInterventions) {
    struct Caso {
        const char* pulsante;
        int interventi, analisi;
    };
    for (const Caso& c : {Caso{"Button1", 0, 0}, Caso{"Button2", 1, 1}}) {
        ApriGraficaRisultati = LeggiInterventi = LeggiAnalisi = 1;
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) {
            static_cast<TfrmOpzLettura*>(q.dialogo)->ZeCheck2->click();
            PremiPulsante(q.dialogo, c.pulsante);
            return 0;
        });
        ComandoOpzioniLettura(nullptr);
        EXPECT_EQ(LeggiInterventi, c.interventi) << c.pulsante;
        EXPECT_EQ(LeggiAnalisi, c.analisi) << c.pulsante;
    }
}

TEST_F(AmbienteProva, TheLanguageSwitchRedoesMenusAndDialogsAndIsRemembered) {
    TfrmMAIN m;
    auto scegli = [](int voce) {
        return [voce](RichiestaModale& q) {
            static_cast<TfrmLingua*>(q.dialogo)->RadioG1->ClickVoce(voce);
            PremiPulsante(q.dialogo, "Button1");
            return 0;
        };
    };
    RisponditoreScritto r;
    r.Rispondi(scegli(1));
    m.Lingua1Click();
    EXPECT_EQ(Lingua, 1);
    EXPECT_FALSE(m.MainMenuE->isHidden());
    EXPECT_TRUE(m.MainMenu1->isHidden());
    EXPECT_EQ(TfrmOpzAna().windowTitle(), QStringLiteral("Analysis options"));
    Impostazioni imp;
    EXPECT_EQ(LeggiImpostazioni(PercorsoConfigurazione(NOME_FILE_IMPOSTAZIONI), imp), 1);
    EXPECT_EQ(imp.Lingua, 1);
    r.Rispondi(scegli(0));
    m.Lingua1Click();
    EXPECT_EQ(Lingua, 0);
    EXPECT_TRUE(m.MainMenuE->isHidden());
    EXPECT_FALSE(m.MainMenu1->isHidden());
    EXPECT_EQ(TfrmOpzAna().windowTitle(), QStringLiteral("Opzioni analisi"));
}

// Every settings command of the Analisi menu opens its own dialog, and its
// Cancel leaves the project as it was.
TEST_F(AmbienteProva, EverySettingsCommandOpensItsDialog) {
    TfrmMAIN m;
    const std::pair<const char*, const char*> comandi[] = {
        {"Opzionianalisi1", "TfrmOpzAna"},
        {"Impostasuperficiedirottura1", "TfrmSupRottura"},
        {"Condizionialcontorno1", "TfrmContorno"},
        {"Condizionidiesclusione1", "TfrmCondizioniEscl"},
        {"Opzionianalisiinterventi1", "TfrmOpzAnaInter"},
        {"Opzioniavanzate1", "TfrmOpzAva"},
        {"Opzionidicalcolo1", "TfrmOpzCalcolo"},
        {"Opzioni1", "TfrmOpzioniAmbiente"},
    };
    const std::vector<uint8_t> prima = DatiProgetto();
    for (const auto& [comando, dialogo] : comandi) {
        RisponditoreScritto r;
        r.Rispondi([](RichiestaModale& q) {
            PremiPulsante(q.dialogo, "Button2");
            return 0;
        });
        QAction* a = m.Comando(comando);
        ASSERT_NE(a, nullptr) << comando;
        a->trigger();
        ASSERT_EQ(r.Richieste().size(), 1u) << comando;
        EXPECT_EQ(r.Richieste()[0], QString::fromLatin1(dialogo));
        EXPECT_EQ(DatiProgetto(), prima) << comando;
    }
}

TEST_F(AmbienteProva, BothLanguagesAndTheirPictures) {
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        const QString s = QString::fromLatin1(lingua ? "en" : "it");
        TfrmOpzioniAmbiente a;
        EXPECT_EQ(a.windowTitle(), lingua ? QStringLiteral("General options") : QStringLiteral("Opzioni generali"));
        SalvaSchermataDialogo(&a, QStringLiteral("opzioniambiente_") + s);
        TfrmOpzLettura b;
        SalvaSchermataDialogo(&b, QStringLiteral("opzlettura_") + s);
        int l = lingua;
        TfrmLingua c(nullptr, &l);
        SalvaSchermataDialogo(&c, QStringLiteral("lingua_") + s);
    }
}

}  // namespace
