// "Avvia analisi" on the real main window, on a 1280 x 720 screen: the data
// checks, every blocking problem listed at once, the data-check window before
// the run, the autosave copy, the commands refused while the run lets the
// window's events through, the stop and the closing during a run, and the
// outcome (results, or no result and the error list).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../analysis/test_analisi_esempio.h"
#include "AllaComparsa.h"
#include "ApplicazioneProva.h"
#include "ImmaginiProva.h"
#include "SchermoProva.h"
#include "TastiProva.h"
#include "Analisi.h"
#include "AvanzamentoRegistrato.h"
#include "Dati.h"
#include "U_tabellarisultati.h"
#include "Main.h"
#include "Pl_avanzamento.h"
#include "ProgettoEsempio.h"
#include "Pl_notifica.h"
#include "QtAvanzamento.h"
#include "QtMessaggi.h"
#include "QtRisponditore.h"
#include "U_check.h"
#include "U_errori.h"
#include "U_frmcheckdati.h"
#include "U_frmerrori.h"
#include "U_frmgrafica.h"
#include "U_frminterrompi.h"
#include "U_frmrisultatisintesi.h"
#include "U_lavoro.h"
#include "U_muro.h"
#include "U_pendio.h"
#include "U_progetto.h"
#include "U_statusfile.h"
#include "U_tirante.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_parallelo.h"

namespace fs = std::filesystem;

namespace {

// The offscreen platform of this program has one screen of 1280 x 720.
const bool SchermoImpostato = ImpostaSchermoProva(1280, 720);

// The screen as the user sees it: the main window and the dialog over it.
QImage Schermo(QWidget* principale, QWidget* dialogo) {
    QImage schermo(QGuiApplication::primaryScreen()->geometry().size(), QImage::Format_RGB32);
    schermo.fill(Qt::darkCyan);
    QPainter p(&schermo);
    p.drawPixmap(principale->geometry().topLeft(), principale->grab());
    p.drawPixmap(dialogo->mapToGlobal(QPoint(0, 0)), dialogo->grab());
    return schermo;
}

// What the run under test does; the command calls it through
// EseguiAnalisiPendio. Like the program's run it is a long work.
std::function<void()> corsa;
int corse = 0;
void CorsaProva() {
    ++corse;
    LavoroLungo lavoro;
    if (corsa) corsa();
}

int finestreErrori = 0;
void ContaFinestraErrori(QWidget*) { ++finestreErrori; }

// n analysed surfaces, of which the computed ones get the factors 1.2, 1.3 ...
void Risultati(int n, int calcolate) {
    SuperficiAnalizzate.Ridimensiona(n);
    IntestazioneRisultati.NumeroCalcolate = calcolate;
    IntestazioneRisultati.FSMinimo = 1.2;
    IntestazioneRisultati.SuperficieMinimo = calcolate > 0 ? 1 : -1;
    ContatoriLavoro.RisultatiPresenti = 1;
    MetodoVisualizzato = OpzioniAnalisi.MetodoCorrente;  // as the run leaves it
}

class ComandoAnalisi : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        cartella = std::make_unique<CartellaProva>("comandoanalisi");
        ImpostaCartellaConfigurazione(cartella->Percorso().string());
        UscitaSenzaConferma = 0;
        LiberaMessaggiControllo();
        PrimoDisegnoFatto = 1;  // no about box nor start dialog
        Lingua = 0;
        corse = 0;
        corsa = nullptr;
        finestreErrori = 0;
        EseguiAnalisiPendio = CorsaProva;
        ApriFinestraErroriAnalisi = ContaFinestraErrori;
        interruzione = ImpostaGestoreInterruzione({});
        InstallaFinestraInterruzione();
        ImpostaIntervalloInterruzione(0);
        finestra = std::make_unique<TfrmMAIN>();
        // The window started a new project: the sample replaces it, in a
        // project folder of its own, with no warning to list.
        progetto = std::make_unique<ProgettoEsempio>();
        FileStato.CartellaProgetto = (cartella->Percorso() / "lavoro").string();
        fs::create_directories(FileStato.CartellaProgetto);
        OpzioniCalcolo.CalcoloSismico = 0;
        ImpostaProgettoModificato(0);
    }
    void TearDown() override {
        finestra.reset();
        LiberaSuperficiRisultato();
        ContatoriLavoro.RisultatiPresenti = 0;
        LiberaMessaggiControllo();
        progetto.reset();
        QCoreApplication::processEvents();
        ImpostaIntervalloInterruzione(30);
        ImpostaGestoreInterruzione(std::move(interruzione));
        RichiestaInterruzione = 0;
        EseguiAnalisiPendio = EseguiAnalisiPendioPredefinita;
        ApriFinestraErroriAnalisi = nullptr;
        corsa = nullptr;
        ImpostaCartellaConfigurazione(std::string());
        FileStato.CartellaProgetto.clear();
        cartella.reset();
        Lingua = 0;
    }
    fs::path Autosave() const { return fs::path(FileStato.CartellaProgetto) / NOME_FILE_AUTOSALVATAGGIO; }
    // A window of its own for a case, on the sample (a window starts a new
    // project; one closed has freed it), in the language given.
    void FinestraNuova(int lingua) {
        progetto.reset();
        finestra = std::make_unique<TfrmMAIN>();
        Lingua = lingua;
        finestra->ApplicaLingua();
        progetto = std::make_unique<ProgettoEsempio>();
        FileStato.CartellaProgetto = (cartella->Percorso() / "lavoro").string();
        OpzioniCalcolo.CalcoloSismico = 0;
    }
    void Avvia() { finestra->Comando("Analisi2")->trigger(); }

    std::unique_ptr<CartellaProva> cartella;
    std::unique_ptr<TfrmMAIN> finestra;
    std::unique_ptr<ProgettoEsempio> progetto;
    GestoreInterruzione interruzione;
};

TEST_F(ComandoAnalisi, ABlockingErrorStopsBeforeAnythingIsWritten) {
    RisponditoreScritto r;
    Pendio.Azzera();
    AggiungiErrore(1103, 1, 0, 4);
    Avvia();
    ASSERT_EQ(r.Testi().size(), 1u);
    EXPECT_NE(r.Testi()[0].find("Non è stato definito nessun pendio"), std::string::npos);
    EXPECT_EQ(corse, 0);
    EXPECT_FALSE(fs::exists(Autosave()));
    EXPECT_EQ(NumeroErrori, 1);
}

TEST_F(ComandoAnalisi, AMethodBlindToTheInterventionsOpensTheAnalysisOptions) {
    RisponditoreScritto r;
    OpzioniAnalisi.InfluenzaInterventi = 0;
    OpzioniAnalisi.MetodoCorrente = 0;  // Fellenius
    Avvia();
    ASSERT_EQ(r.Richieste().size(), 2u);
    EXPECT_NE(r.Testi()[0].find("Fellenius o Bishop"), std::string::npos);
    EXPECT_EQ(r.Richieste()[1], QStringLiteral("TfrmOpzAna"));
    EXPECT_EQ(corse, 0);
}

// Three problems that stop the analysis, on a 1280 x 720 screen, in both
// languages: one click of the tool bar button tells the first naming its
// intervention, lists all three in the data-check window (closed with its
// one button) and then opens the options where the first is mended.
TEST_F(ComandoAnalisi, OneClickTellsTheFirstBlockingProblemByNameAndListsAllThree) {
    // The anchor (n° 1) without strength, a wall (n° 2) whose influence is
    // not set and whose excavation is below the lowest profile point (20).
    auto* t = dynamic_cast<cTirante*>(Pendio.Interventi[0]);
    ASSERT_NE(t, nullptr);
    t->Tiro = t->ResistenzaUtente = 0.0;
    auto* muro = new cMuro(PuntoR(65, 40));
    muro->AltezzaScavo = 5.0;
    Pendio.AggiungiIntervento(0, muro);
    OpzioniAnalisi.InfluenzaInterventi = -1;

    struct Caso {
        int lingua;
        const char* primo;
        const char* righe[3];
        const char* chiudi;
        const char* immagine;
    } casi[] = {
        {0,
         "Attenzione!\nOccorre impostare l'influenza esercitata dagli interventi: n° 2 (Muro di sostegno).",
         {"1. Attenzione!", "2. Attenzione!\nLa quota di scavo, associata all'intervento n° 2 (Muro di sostegno)",
          "3. Resistenze intervento n° 1 (Tirante) non definite."},
         "Chiudi",
         "checkbloccanti_1280x720.png"},
        {1,
         "Attention! It is necessary to set the influence of the retaining structures: No. 2 (Retaining wall).",
         {"1. Attention! It is necessary to set the influence", "2. Attention! The excavation line of retaining "
                                                                "structure No. 2 (Retaining wall)",
          "3. Strengths of retaining structure No. 1 (Anchor) not set."},
         "Close",
         "checkbloccanti_1280x720_en.png"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.lingua);
        Lingua = c.lingua;
        finestra->ApplicaLingua();  // menus and status bar in the case's language, as the switch does
        finestra->showMaximized();
        QCoreApplication::processEvents();
        EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(finestra->frameGeometry()));
        QAction* azione = finestra->findChild<QAction*>(QStringLiteral("btAna"));
        ASSERT_NE(azione, nullptr);
        auto* avvia = qobject_cast<QToolButton*>(finestra->ToolBarMenu->widgetForAction(azione));
        ASSERT_NE(avvia, nullptr);

        RisponditoreScritto r;
        r.Rispondi(IDOK);  // the first problem's message
        QString elenco;
        bool avviaVisibile = true;
        QImage schermo;
        r.Rispondi([&](RichiestaModale& q) {
            auto* d = qobject_cast<TfrmCheckDati*>(q.dialogo);
            if (!d) return 2;
            QCoreApplication::processEvents();
            elenco = d->Memo1->toPlainText();
            avviaVisibile = d->btAvvia->isVisible();
            EXPECT_EQ(d->btInterrompi->text(), QString::fromUtf8(c.chiudi));
            EXPECT_EQ(d->windowTitle(), c.lingua ? QStringLiteral("Data check") : QStringLiteral("Check Dati"));
            schermo = Schermo(finestra.get(), d);
            CliccaMouse(d->btInterrompi);
            EXPECT_FALSE(d->isVisible());
            return 0;
        });
        r.Rispondi(IDCANCEL);  // the intervention options, left as they are
        CliccaMouse(avvia);

        ASSERT_EQ(r.Richieste().size(), 3u);
        EXPECT_EQ(r.Richieste()[0], QStringLiteral("QMessageBox"));
        EXPECT_EQ(r.Richieste()[1], QStringLiteral("TfrmCheckDati"));
        EXPECT_EQ(r.Richieste()[2], QStringLiteral("TfrmOpzAnaInter"));
        ASSERT_EQ(r.Testi().size(), 1u);
        EXPECT_EQ(r.Testi()[0], c.primo);
        // All three, numbered in the order of the checks.
        int dove = -1;
        for (const char* riga : c.righe) {
            const int i = static_cast<int>(elenco.indexOf(QString::fromUtf8(riga)));
            EXPECT_GT(i, dove) << riga << "\n" << elenco.toStdString();
            dove = i;
        }
        EXPECT_FALSE(avviaVisibile);
        EXPECT_EQ(corse, 0);
        // The screen shows the window over the main window, inside the screen.
        ASSERT_EQ(schermo.size(), QSize(1280, 720));
        EXPECT_TRUE(schermo.save(QCoreApplication::applicationDirPath() + QStringLiteral("/") +
                                 QString::fromLatin1(c.immagine)));
        EXPECT_NE(schermo.pixel(640, 360), QColor(Qt::darkCyan).rgb());
    }
}

TEST_F(ComandoAnalisi, CheckWindowListsEachWarningWithAnEmptyLineAndEscGivesUp) {
    AggiungiMessaggioControllo("Primo avviso.", nullptr);
    AggiungiMessaggioControllo("Secondo avviso.", nullptr);
    {
        TfrmCheckDati d(finestra.get());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Check Dati"));
        ASSERT_EQ(d.Memo1->document()->blockCount(), 4);
        const char* righe[] = {"Primo avviso.", "", "Secondo avviso.", ""};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(d.Memo1->document()->findBlockByNumber(i).text(), QString::fromUtf8(righe[i])) << i;
        EXPECT_TRUE(d.Memo1->isReadOnly());
        d.show();
        QCoreApplication::processEvents();
        SalvaSchermata(d, "comandoanalisi_checkdati.png");
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &esc);
        EXPECT_EQ(d.result(), TfrmCheckDati::INTERROMPI);
    }
    // Closing freed the messages: a new check starts from an empty list.
    EXPECT_EQ(ControlliDati, nullptr);
    EXPECT_EQ(NumeroControlliDati, 0);

    AggiungiMessaggioControllo("Avviso.", nullptr);
    TfrmCheckDati d(finestra.get());
    d.show();
    QCoreApplication::processEvents();
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(d.btAvvia, &invio);
    EXPECT_EQ(d.result(), TfrmCheckDati::AVVIA);
}

TEST_F(ComandoAnalisi, GivingUpOnTheWarningsLeavesErrorsResultsAndFilesAsTheyWere) {
    OpzioniCalcolo.CalcoloSismico = 1;  // with ag/g 0: a warning
    AggiungiErrore(1103, 1, 0, 4);
    RisponditoreScritto r;
    QString testo;
    r.Rispondi([&](RichiestaModale& q) {
        if (auto* d = qobject_cast<TfrmCheckDati*>(q.dialogo)) testo = d->Memo1->toPlainText();
        return TfrmCheckDati::INTERROMPI;
    });
    Avvia();
    ASSERT_EQ(r.Richieste().size(), 1u);
    EXPECT_EQ(r.Richieste()[0], QStringLiteral("TfrmCheckDati"));
    EXPECT_TRUE(testo.contains(QStringLiteral("l'azione sismica della normativa è nulla")));
    EXPECT_EQ(corse, 0);
    EXPECT_EQ(NumeroErrori, 1);
    EXPECT_FALSE(fs::exists(Autosave()));
    EXPECT_EQ(ControlliDati, nullptr);

    // "Avvia analisi" runs it.
    r.Rispondi(TfrmCheckDati::AVVIA);
    Avvia();
    EXPECT_EQ(corse, 1);
    EXPECT_EQ(NumeroErrori, 0);
    EXPECT_TRUE(fs::exists(Autosave()));
}

TEST_F(ComandoAnalisi, TheRunFindsTheAutosaveAndNoCommandThatChangesTheProject) {
    RisponditoreScritto r;
    ContatoriLavoro.RisultatiPresenti = 0;
    finestra->AggiornaComandi();
    ASSERT_TRUE(finestra->Comando("Falda1")->isEnabled());
    ASSERT_FALSE(finestra->Comando("EsempiValidazione1")->isEnabled());
    corsa = [&] {
        EXPECT_TRUE(fs::exists(Autosave()));
        EXPECT_EQ(finestra->AnalisiAttiva(), 1);
        QEvent e(QEvent::User);
        QCoreApplication::sendEvent(finestra.get(), &e);  // the commands follow at any event
        for (const char* n : {"Nuovo1", "Apri1", "Salva1", "Analisi2", "btAna", "Falda1", "Terreni1",
                              "Opzionianalisi1", "Visualizzaerrori1", "Chiudirisultati1", "Generarelaizone1",
                              "Inputgrafico1", "Azzeraanalisi1", "Lingua1"})
            EXPECT_FALSE(finestra->Comando(n)->isEnabled()) << n;
        for (const char* n : {"Nuovo1", "Analisi2", "Ricalcolo1", "Azzeraanalisi1"})
            EXPECT_FALSE(finestra->ComandoInglese(n)->isEnabled()) << n;
        EXPECT_FALSE(finestra->btInputG->isEnabled());
        EXPECT_FALSE(finestra->btGrafica->isEnabled());
        for (const char* n : {"Esci1", "Informazioni1", "Manuale1"}) EXPECT_TRUE(finestra->Comando(n)->isEnabled()) << n;
        // A second start reaching the handler is refused.
        finestra->Analisi2Click();
        Risultati(3, 3);
        IntestazioneRisultati.SuperficieMinimo = 1;
        IntestazioneRisultati.FSMinimo = 1.234;
    };
    Avvia();
    EXPECT_EQ(corse, 1);
    EXPECT_EQ(finestra->AnalisiAttiva(), 0);
    // The commands come back as they were, those that follow the state too.
    EXPECT_TRUE(finestra->Comando("Nuovo1")->isEnabled());
    EXPECT_TRUE(finestra->Comando("Falda1")->isEnabled());
    EXPECT_TRUE(finestra->Comando("Ricalcolo1")->isEnabled());
    EXPECT_TRUE(finestra->ComandoInglese("Ricalcolo1")->isEnabled());
    EXPECT_TRUE(finestra->btInputG->isEnabled());
    EXPECT_FALSE(finestra->Comando("EsempiValidazione1")->isEnabled());
    // The outcome: the graphical results on the critical surface (the
    // first under the default sort), with no message.
    ASSERT_NE(frmGrafica, nullptr);
    EXPECT_TRUE(finestra->btGrafica->isChecked());
    EXPECT_EQ(SuperficieCorrente, 0);
    EXPECT_TRUE(r.Testi().empty());
    EXPECT_EQ(ProgettoModificato(), 1);
    EXPECT_EQ(finestreErrori, 0);

    // With results present the command only shows them: no run, no file.
    fs::remove(Autosave());
    Avvia();
    EXPECT_EQ(corse, 1);
    EXPECT_FALSE(fs::exists(Autosave()));
    EXPECT_TRUE(r.Testi().empty());
    EXPECT_NE(frmGrafica, nullptr);
}

TEST_F(ComandoAnalisi, AChangeThatInvalidatesTheResultsWaitsForTheRunToEnd) {
    RisponditoreScritto r;
    corsa = [&] {
        Risultati(3, 3);
        const CerchioCritico* superfici = &SuperficiAnalizzate[0];
        NotificaFinestraPrincipale(NOTIFICA_TUTTO);
        EXPECT_EQ(&SuperficiAnalizzate[0], superfici);
        EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, 3);
    };
    Avvia();
    EXPECT_EQ(RisultatiPresenti(), 0);
    EXPECT_EQ(SuperficiAnalizzate, nullptr);
    EXPECT_EQ(finestra->Panel2->text(), QStringLiteral("Analisi senza risultati"));
}

TEST_F(ComandoAnalisi, ProgressCanBeStoppedFromTheInterruptionWindow) {
    RisponditoreScritto r;
    int fatte = 0;
    QString etichetta;
    corsa = [&] {
        {
            LavoroLungo lavoro("Analisi in corso [FELLENIUS]", 100);
            for (int i = 0; i < 100; ++i) {
                AggiornaAvanzamento(i, 0, Lingua);
                if (i == 2) {
                    etichetta = finestra->LabelM->text();
                    SalvaSchermata(*finestra, "comandoanalisi_incorso.png");
                    QMetaObject::invokeMethod(frmInterrompi->btInterrompi, "click", Qt::QueuedConnection);
                }
                if (!lavoro.Prosegui()) break;
                ++fatte;
            }
        }
        NascondiAvanzamento();
        if (fatte > 0) Risultati(fatte, fatte);
        RichiestaInterruzione = 0;
    };
    finestra->resize(1000, 500);
    finestra->show();
    Avvia();
    EXPECT_EQ(etichetta, QStringLiteral("Elaborazione 3"));
    EXPECT_EQ(fatte, 2);
    // The surfaces finished before the stop are a result.
    EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, 2);
    EXPECT_NE(frmGrafica, nullptr);
}

TEST_F(ComandoAnalisi, ClosingDuringARunStopsItFirstThenCloses) {
    RisponditoreScritto r;
    r.Rispondi(IDYES);  // stop the analysis and close
    r.Rispondi(IDNO);   // do not save the project
    bool fermata = false;
    corsa = [&] {
        QMetaObject::invokeMethod(finestra.get(), "close", Qt::QueuedConnection);
        for (int i = 0; i < 1000 && !fermata; ++i) fermata = !ProseguiLavoro();
        EXPECT_TRUE(finestra->isVisible());
    };
    finestra->show();
    ImpostaProgettoModificato(1);
    Avvia();
    EXPECT_TRUE(fermata);
    ASSERT_GE(r.Testi().size(), 1u);
    EXPECT_NE(r.Testi()[0].find("Interrompere l'analisi"), std::string::npos);
    for (int i = 0; i < 20 && finestra->isVisible(); ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(finestra->isVisible());
}

// The real run on the sample, closed at its third surface in both
// languages: "Sì" stops it, and the question of the save that follows finds
// the status bar telling the stop and how far the run went, the progress
// pair gone, nothing saying that the analysis runs.
TEST_F(ComandoAnalisi, TheSaveQuestionOfACloseThatStoppedTheRunFindsTheStatusBarSayingSo) {
    EseguiAnalisiPendio = EseguiAnalisiPendioPredefinita;
    struct Caso {
        int lingua;
        const char* durante;
        const char* fermata;
        const char* esclusa;
    };
    const Caso casi[] = {
        {0, "Analisi in corso ...", "Analisi interrotta (", "in corso"},
        {1, "Analysis running ...", "Analysis stopped (", "running"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.lingua);
        FinestraNuova(c.lingua);  // the close ends each case's
        esempio::RicercaEsempio();
        OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
        finestra->resize(1000, 500);
        finestra->show();
        AvanzamentoRegistrato avanzamento;
        QString inCorsa;
        bool chiesta = false;
        avanzamento.alPassaggio = [&] {
            if (chiesta || !frmInterrompi || avanzamento.Ultima() < 3) return;
            chiesta = true;
            inCorsa = finestra->Panel2->text();
            QMetaObject::invokeMethod(finestra.get(), "close", Qt::QueuedConnection);
        };
        RisponditoreScritto r;
        r.Rispondi(IDYES);  // stop the analysis and close
        QString stato;
        bool coppiaVisibile = true;
        int analizzate = 0, tutte = 0;
        r.Rispondi([&](RichiestaModale&) {
            stato = finestra->Panel2->text();
            analizzate = IntestazioneRisultati.NumeroSuperfici;
            tutte = analizzate + InterruzioneRisultati().NonRaggiunte;
            coppiaVisibile = finestra->LabelM->isVisible() || finestra->Meter->isVisible();
            SalvaSchermata(*finestra, std::string("chiusura_fermata_") + (c.lingua ? "en" : "it") + ".png");
            return IDNO;  // do not save
        });
        Avvia();
        ASSERT_TRUE(chiesta);
        EXPECT_EQ(inCorsa.toStdString(), c.durante);
        ASSERT_EQ(r.Testi().size(), 2u);
        EXPECT_NE(r.Testi()[1].find(c.lingua ? "save" : "salvare"), std::string::npos) << r.Testi()[1];
        EXPECT_GE(analizzate, 3);
        EXPECT_GT(tutte, analizzate);
        EXPECT_EQ(stato.toStdString(), c.fermata + std::to_string(analizzate) +
                                           (c.lingua ? " of " : " di ") + std::to_string(tutte) +
                                           (c.lingua ? " surfaces)" : " superfici)"));
        EXPECT_FALSE(stato.contains(QString::fromUtf8(c.esclusa)));
        EXPECT_FALSE(coppiaVisibile);
        for (int i = 0; i < 20 && finestra->isVisible(); ++i) QCoreApplication::processEvents();
        EXPECT_FALSE(finestra->isVisible());
    }
}

// Any other long work (here one as a recalculation makes it) is stopped
// first too, the question asked once, and the window closes once no work
// runs, after a work that followed the stopped one.
TEST_F(ComandoAnalisi, ClosingDuringAnotherLongWorkStopsItFirstThenCloses) {
    RisponditoreScritto r;
    r.Rispondi(IDYES);  // stop the work and close
    // At the save question the work's progress is gone from the status bar.
    bool coppiaVisibile = true;
    QString stato;
    r.Rispondi([&](RichiestaModale&) {
        coppiaVisibile = finestra->LabelM->isVisible() || finestra->Meter->isVisible();
        stato = finestra->Panel2->text();
        return IDNO;  // do not save the project
    });
    ImpostaBarraAvanzamento(finestra->Meter, finestra->LabelM);
    finestra->show();
    ImpostaProgettoModificato(1);
    bool fermata = false;
    {
        LavoroLungo ricalcolo("Ricalcolo superfici", 100);
        AggiornaAvanzamento(1, 0, Lingua);
        EXPECT_TRUE(finestra->LabelM->isVisible());
        QMetaObject::invokeMethod(finestra.get(), "close", Qt::QueuedConnection);
        for (int i = 0; i < 1000 && !fermata; ++i) fermata = !ricalcolo.Prosegui();
        // Asked again meanwhile: no second question.
        finestra->close();
        EXPECT_TRUE(finestra->isVisible());
    }
    EXPECT_TRUE(fermata);
    {
        // The work that follows the stopped one runs to its end first.
        LavoroLungo riordino("Riordino delle superfici in corso");
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(riordino.Prosegui());
        EXPECT_TRUE(finestra->isVisible());
    }
    for (int i = 0; i < 20 && finestra->isVisible(); ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(finestra->isVisible());
    ASSERT_EQ(r.Testi().size(), 2u);
    EXPECT_NE(r.Testi()[0].find("Interrompere l'elaborazione"), std::string::npos);
    EXPECT_NE(r.Testi()[1].find("salvare"), std::string::npos);
    EXPECT_FALSE(coppiaVisibile);
    EXPECT_EQ(stato, TfrmMAIN::TestoStatoIniziale());
}

// The question of a close asked during a work and left open while the work
// ends (an analysis, another long work; both languages): once the work has
// ended it no longer says that it runs, it says that it has ended; "No"
// keeps the program, "Sì" closes it (after the ordinary question of the
// exit, the project being unchanged).
TEST_F(ComandoAnalisi, AnExitQuestionLeftOpenUntilTheWorkEndsSaysTheWorkHasEnded) {
    struct Caso {
        bool analisi;
        int lingua;
        const char* durante;
        const char* dopo;
        QMessageBox::StandardButton risposta;
    };
    const Caso casi[] = {
        {true, 0, "Analisi in corso.", "L'analisi è terminata.\nChiudere il programma ?", QMessageBox::No},
        {true, 1, "Analysis running.", "The analysis has ended.\nClose the program ?", QMessageBox::Yes},
        {false, 0, "Elaborazione in corso.", "L'elaborazione è terminata.\nChiudere il programma ?",
         QMessageBox::Yes},
        {false, 1, "Work running.", "The work has ended.\nClose the program ?", QMessageBox::No},
    };
    struct Messaggi {
        GestoreMessaggi prima = ImpostaGestoreMessaggi(GestoreMessaggiQt);
        ~Messaggi() { ImpostaGestoreMessaggi(std::move(prima)); }
    } messaggi;
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.dopo));
        FinestraNuova(c.lingua);
        ImpostaProgettoModificato(0);
        finestra->show();
        QPointer<QMessageBox> domanda;
        // Any other message: the ordinary question of the exit, that follows
        // "Yes", answered "Yes"; any other "No" where it can be.
        std::vector<std::string> altre;
        AllaComparsa comparsa([&](QWidget* w) {
            auto* b = qobject_cast<QMessageBox*>(w);
            if (!b) return;
            if (!domanda && b->text().startsWith(QString::fromUtf8(c.durante))) {
                domanda = b;
                return;
            }
            altre.push_back(b->text().toStdString());
            QTimer::singleShot(0, b, [b] {
                const bool uscita = b->text().contains(QStringLiteral("exit")) ||
                                    b->text().contains(QStringLiteral("uscire"));
                QAbstractButton* p = b->button(uscita ? QMessageBox::Yes : QMessageBox::No);
                QTest::mouseClick(p ? p : b->buttons().front(), Qt::LeftButton);
            });
        });
        // The close asked at a step of the work, as the user asks it; the
        // work goes on with the question open, to its end.
        const auto lavora = [&] {
            QMetaObject::invokeMethod(finestra.get(), "close", Qt::QueuedConnection);
            for (int i = 0; i < 1000 && !domanda; ++i) EXPECT_TRUE(ProseguiLavoro());
            for (int i = 0; i < 5; ++i) EXPECT_TRUE(ProseguiLavoro());
            // While the work runs the question says so.
            EXPECT_TRUE(domanda && domanda->text().startsWith(QString::fromUtf8(c.durante)));
        };
        if (c.analisi) {
            corsa = lavora;
            Avvia();
        } else {
            LavoroLungo ricalcolo("Ricalcolo superfici");
            lavora();
        }
        ASSERT_TRUE(domanda) << "no question saying that the work runs was asked";
        for (int i = 0; i < 20 && domanda && domanda->text().toStdString() != c.dopo; ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(domanda && domanda->isVisible()) << "the question went away by itself";
        EXPECT_EQ(domanda->text().toStdString(), c.dopo);
        SalvaSchermata(*domanda, std::string("domanda_uscita_") + (c.analisi ? "analisi_" : "lavoro_") +
                                     (c.lingua ? "en" : "it") + ".png");
        QTest::mouseClick(domanda->button(c.risposta), Qt::LeftButton);
        for (int i = 0; i < 20 && finestra->isVisible(); ++i) QCoreApplication::processEvents();
        EXPECT_EQ(finestra->isVisible(), c.risposta == QMessageBox::No);
        for (const std::string& t : altre)
            EXPECT_EQ(t.find(c.lingua ? "running" : "in corso"), std::string::npos) << t;
        finestra.reset();
        QCoreApplication::processEvents();
    }
}

TEST_F(ComandoAnalisi, ARunWithoutSafetyFactorsIsNoResultAndOpensTheErrorList) {
    RisponditoreScritto r;
    corsa = [] {
        Risultati(2, 0);
        AggiungiErrore(1104, 1, 0, 1);
        AggiungiErrore(1104, 1, 0, 2);
        ErroriAnalisi = 1;
    };
    Avvia();
    EXPECT_EQ(finestreErrori, 1);
    ASSERT_EQ(r.Testi().size(), 1u);
    EXPECT_NE(r.Testi()[0].find("Nessuna superficie analizzata ha un coefficiente di sicurezza"), std::string::npos);
    EXPECT_EQ(finestra->Panel2->text(), QStringLiteral("Analisi senza risultati"));

    // The program's own error list window, one row per kind of entry (both entries are of one kind).
    ApriFinestraErroriAnalisi = MostraFinestraErrori;
    AnnullaRisultatiProgetto();
    finestra->show();
    Avvia();
    ASSERT_NE(frmErrori, nullptr);
    EXPECT_TRUE(frmErrori->isVisible());
    EXPECT_EQ(frmErrori->Griglia->DataRowCount, 1);
    SalvaSchermata(*frmErrori, "comandoanalisi_errori.png");
    DistruggiFrmErrori();
}

TEST_F(ComandoAnalisi, ARunThatProducedNothingKeepsTheProjectModified) {
    RisponditoreScritto r;
    ImpostaProgettoModificato(1);
    corsa = [] { AggiungiErrore(1107, 1, 0, 1); };
    Avvia();
    EXPECT_TRUE(fs::exists(Autosave()));
    EXPECT_EQ(finestreErrori, 1);
    EXPECT_EQ(r.Testi().size(), 0u);
    // The edits live in autosave.dat only: exit must still ask about them.
    EXPECT_EQ(ProgettoModificato(), 1);
    // Without errors there is no list to open.
    PulisciErrori();
    corsa = nullptr;
    Avvia();
    EXPECT_EQ(finestreErrori, 1);
}

TEST_F(ComandoAnalisi, TheRealRunShowsProgressGivesTheLowestFactorAndCanBeStopped) {
    EseguiAnalisiPendio = EseguiAnalisiPendioPredefinita;
    esempio::RicercaEsempio();
    OpzioniAnalisi.MetodoCorrente = 1;  // Bishop
    RisponditoreScritto r;
    // The labels and positions as the run sets them; at the run's passes
    // through the events (every poll lets them through) what the status
    // bar shows then, and the stop button clicked once the run has
    // committed `fermaA` surfaces (0: never).
    AvanzamentoRegistrato avanzamento;
    int fermaA = 0;
    QString mostrata;
    avanzamento.alPassaggio = [&] {
        if (!frmInterrompi || !frmInterrompi->windowTitle().startsWith(QStringLiteral("Analisi in corso"))) return;
        if (avanzamento.Ultima() == 2 && finestra->LabelM->isVisible()) mostrata = finestra->LabelM->text();
        if (fermaA && avanzamento.Ultima() >= fermaA) {
            fermaA = 0;
            CliccaMouse(frmInterrompi->btInterrompi);
        }
    };
    finestra->resize(1000, 500);
    finestra->show();
    Avvia();
    ASSERT_EQ(RisultatiPresenti(), 1);
    const int tutte = IntestazioneRisultati.NumeroSuperfici;
    EXPECT_GT(tutte, 10);
    EXPECT_TRUE(fs::exists(Autosave()));
    EXPECT_EQ(ProgettoModificato(), 1);
    // A step per surface, each told on the status bar's label.
    EXPECT_TRUE(avanzamento.Etichettata("Elaborazione 3"));
    EXPECT_EQ(mostrata, QStringLiteral("Elaborazione 3"));
    EXPECT_EQ(avanzamento.UltimoMassimo(), tutte);
    EXPECT_TRUE(std::find(avanzamento.posizioni.begin(), avanzamento.posizioni.end(), tutte) !=
                avanzamento.posizioni.end());
    // The results window shows the critical surface, the first under the
    // default sort.
    ASSERT_NE(frmGrafica, nullptr);
    EXPECT_EQ(SuperficieCorrente, 0);
    EXPECT_EQ(frmGrafica->PC->text().toStdString().rfind("1 / " + std::to_string(tutte) + "  ", 0), 0u);
    SalvaSchermata(*finestra, "comandoanalisi_risultato.png");

    // Once more, the results cleared as the user clears them, stopped from
    // the interruption window after the fifth surface: the surfaces
    // finished so far are the result.
    r.Rispondi(IDYES);
    finestra->Comando("Azzeraanalisi1")->trigger();
    ASSERT_EQ(RisultatiPresenti(), 0);
    fermaA = 5;
    Avvia();
    EXPECT_EQ(fermaA, 0);
    EXPECT_EQ(RisultatiPresenti(), 1);
    EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, 5);
    EXPECT_LT(IntestazioneRisultati.NumeroSuperfici, tutte);
    EXPECT_EQ(RichiestaInterruzione, 0);
    // The critical one of the five lies on the edge of the grid: the status
    // bar and the summary say that it is the edge of the surfaces analysed
    // before the stop, and call for no wider search.
    ASSERT_NE(frmRisultatiSintesi, nullptr);
    const QString avviso = frmRisultatiSintesi->AvvisoBordo->text();
    EXPECT_TRUE(frmRisultatiSintesi->AvvisoBordo->isVisible());
    EXPECT_TRUE(avviso.startsWith(QStringLiteral("La superficie critica tra quelle analizzate prima dell'interruzione")))
        << avviso.toStdString();
    EXPECT_FALSE(avviso.contains(QStringLiteral("ampliare")));
    EXPECT_EQ(finestra->Panel2->text(), avviso);
    SalvaSchermata(*frmRisultatiSintesi, "comandoanalisi_riepilogo_fermata.png");
}

// The real run on the search of 100,000 candidates, stopped from the
// interruption window once its loop has committed 2000 surfaces, in both
// languages: from the click until the results the status bar says that the
// analysis is stopping and the interruption window that the work is, at the
// click and at every pass of the steps the run still takes (the surfaces it
// never reached leave the table in steps), never that it runs; then the
// results of the surfaces computed, the status bar telling how they stand.
TEST_F(ComandoAnalisi, FromTheStopToTheResultsTheWindowSaysTheRunIsStopping) {
    EseguiAnalisiPendio = EseguiAnalisiPendioPredefinita;
    struct Caso {
        int lingua;
        const char* corsa;      // the stop window's caption while the loop runs
        const char* fermata;    // the status bar from the click on
        const char* finestra;   // the stop window's caption from the click on
    };
    const Caso casi[] = {
        {0, "Analisi in corso (", "Interruzione dell'analisi in corso ...", "Interruzione in corso ...."},
        {1, "Analysis running (", "Stopping the analysis ...", "Stopping ...."},
    };
    const int thread = ThreadAnalisi;
    ThreadAnalisi = 1;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.lingua);
        FinestraNuova(c.lingua);
        ImpostaRicercaCentomila();
        finestra->resize(1000, 500);
        finestra->show();
        // The warnings of the data check and the count of surfaces: go on.
        RisponditoreScritto r;
        for (int k = 0; k < 2; ++k) r.Rispondi([](RichiestaModale& q) { return q.messaggio ? IDYES : 1; });
        AvanzamentoRegistrato avanzamento;
        avanzamento.registra = false;
        bool cliccato = false;
        std::vector<std::string> stati, titoli;
        avanzamento.alPassaggio = [&] {
            if (!frmInterrompi) return;
            if (!cliccato) {
                if (!frmInterrompi->windowTitle().startsWith(QString::fromUtf8(c.corsa)) || avanzamento.Ultima() < 2000)
                    return;
                cliccato = true;
                CliccaMouse(frmInterrompi->btInterrompi);
            }
            stati.push_back(finestra->Panel2->text().toStdString());
            titoli.push_back(frmInterrompi->windowTitle().toStdString());
            if (stati.size() == 2)
                SalvaSchermata(*finestra, std::string("fermata_in_corso_") + (c.lingua ? "en" : "it") + ".png");
        };
        Avvia();
        ASSERT_TRUE(cliccato);
        // The click's pass and those of the steps after it.
        EXPECT_GE(stati.size(), 3u);
        for (size_t k = 0; k < stati.size(); ++k) {
            EXPECT_EQ(stati[k], c.fermata) << k;
            EXPECT_EQ(titoli[k], c.finestra) << k;
        }
        ASSERT_EQ(RisultatiPresenti(), 1);
        EXPECT_GE(IntestazioneRisultati.NumeroSuperfici, 2000);
        EXPECT_GT(InterruzioneRisultati().NonRaggiunte, 0);
        EXPECT_NE(finestra->Panel2->text().toStdString(), c.fermata);
        EXPECT_FALSE(finestra->LabelM->isVisible() || finestra->Meter->isVisible());
        EXPECT_NE(frmGrafica, nullptr);
    }
    ThreadAnalisi = thread;
}

TEST_F(ComandoAnalisi, AnAutosaveNeverClearsTheModifiedFlagASaveDoes) {
    ImpostaProgettoModificato(1);
    ASSERT_EQ(SalvaDati(1), 1);
    EXPECT_EQ(ProgettoModificato(), 1);
    ASSERT_EQ(SalvaDati(0), 1);
    EXPECT_EQ(ProgettoModificato(), 0);
}

}  // namespace
