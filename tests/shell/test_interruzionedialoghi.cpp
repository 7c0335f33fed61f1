// The stop window and the dialogs a long work meets, on the real main
// window with the sample's project searched on a grid of centres (some
// seven thousand surfaces, so that the analysis asks whether to go on): the
// stop window is pressed as the user presses it (its button clicked through
// the window system) at the analysis's own question, and with a dialog of
// a command that stays free open during the analysis; the exit asked
// during the analysis and cancelled at the question of the save.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <string>

#include "AllaComparsa.h"
#include "Analisi.h"
#include "ApplicazioneProva.h"
#include "AvanzamentoRegistrato.h"
#include "BloccoModale.h"
#include "EventiUtente.h"
#include "Dati.h"
#include "ImmaginiProva.h"
#include "Main.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "ProgettoEsempio.h"
#include "ProgrammaProva.h"
#include "QtMessaggi.h"
#include "SchermoProva.h"
#include "U_frmabout.h"
#include "U_frmconversione.h"
#include "U_frmgrafica.h"
#include "U_frminterrompi.h"
#include "U_frmrisultatisintesi.h"
#include "U_progetto.h"
#include "U_tabellerisultati.h"
#include "Ze_parallelo.h"

namespace {

const bool SchermoImpostato = ImpostaSchermoProva(1280, 720);

// The stop button pressed as the user presses it: a click through the
// window system, which Qt drops when a modal window blocks the stop window.
void PremiInterrompi() {
    ASSERT_NE(frmInterrompi, nullptr);
    QTest::mouseClick(frmInterrompi->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      frmInterrompi->btInterrompi->geometry().center());
}

class InterruzioneDialoghi : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        cartella = std::make_unique<CartellaProva>("interruzionedialoghi");
        prima = AvviaProgrammaProva(cartella->Percorso().string());
        // The program's own message boxes, run in their own loops.
        messaggi = ImpostaGestoreMessaggi(GestoreMessaggiQt);
        thread = ThreadAnalisi;
        ThreadAnalisi = 1;
        finestra = FinestraProgrammaProva();
        progetto = std::make_unique<ProgettoEsempio>();
        ImpostaRicercaCentomila();
        OpzioniAnalisi.NumeroIncrementi = 6;
        OpzioniCalcolo.CalcoloSismico = 0;
    }
    void TearDown() override {
        finestra->ChiudiTutteLeFinestre();
        finestra.reset();
        QCoreApplication::processEvents();
        LiberaSuperficiRisultato();
        ContatoriLavoro.RisultatiPresenti = 0;
        progetto.reset();
        ThreadAnalisi = thread;
        ImpostaGestoreMessaggi(std::move(messaggi));
        ChiudiProgrammaProva(std::move(prima));
        cartella.reset();
    }

    std::unique_ptr<CartellaProva> cartella;
    GestoreInterruzione prima;
    GestoreMessaggi messaggi;
    int thread = 0;
    std::unique_ptr<ProgettoEsempio> progetto;
    std::unique_ptr<TfrmMAIN> finestra;
};

// "Interrompi" pressed while the analysis asks whether to go on with the
// surfaces found, then "Sì": the analysis stops at its first step (at most
// the first surface kept), as a stopped analysis does.
TEST_F(InterruzioneDialoghi, AStopPressedAtTheQuestionStopsTheAnalysisAnsweredYes) {
    const BloccoModale blocco;
    bool chiesto = false, libera = false;
    std::string titolo;
    AllaComparsa domanda([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->text().contains(QStringLiteral("superfici da analizzare"))) return;
        chiesto = true;
        QTimer::singleShot(0, box, [&, box] {
            libera = !blocco.Bloccata(frmInterrompi);
            PremiInterrompi();
            titolo = frmInterrompi->windowTitle().toStdString();
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
    });
    finestra->Comando("Analisi2")->trigger();
    ASSERT_TRUE(chiesto) << "the analysis did not ask whether to go on";
    EXPECT_TRUE(libera) << "the stop window was blocked by the question";
    EXPECT_EQ(titolo, "Interruzione in corso ....") << "the stop button did not take the click";
    EXPECT_LE(IntestazioneRisultati.NumeroSuperfici, 1) << "the analysis went on after the stop";
    EXPECT_EQ(RichiestaInterruzione, 0);
    SalvaSchermata(*finestra, "interruzionedialoghi_fermata.png");
}

// A command that stays free opened during the analysis (from the menu, as
// the user opens it, at a step of the analysis loop): the converter, the
// about box, the question of the exit and the notice of a help file not
// found. While it is open the analysis goes on behind it; "Interrompi"
// pressed then stops the analysis at once, the dialog still open; the
// dialog is answered after.
TEST_F(InterruzioneDialoghi, AFreeCommandsDialogLetsTheAnalysisGoOnAndTheStopIsObeyedAtOnce) {
    struct Caso {
        const char* comando;
        std::function<bool(QWidget*)> suo;  // the window the command opens
        std::function<void(QWidget*)> rispondi;
    };
    const auto box = [](const char* testo) {
        return [testo](QWidget* w) {
            auto* b = qobject_cast<QMessageBox*>(w);
            return b && b->text().contains(QString::fromUtf8(testo));
        };
    };
    const auto chiudi = [](QWidget* w) { ChiusuraUtente(w); };
    const auto pulsante = [](QMessageBox::StandardButton p) {
        return [p](QWidget* w) { QTest::mouseClick(static_cast<QMessageBox*>(w)->button(p), Qt::LeftButton); };
    };
    const Caso casi[] = {
        {"Conversioni1", [](QWidget* w) { return qobject_cast<TfrmConversione*>(w) != nullptr; }, chiudi},
        {"Informazioni1", [](QWidget* w) { return qobject_cast<TfrmAbout*>(w) != nullptr; }, chiudi},
        {"Esci1", box("Interrompere l'analisi"), pulsante(QMessageBox::No)},
        {"Indice1", box("File di aiuto non trovato"), pulsante(QMessageBox::Ok)},
    };
    // Few enough surfaces that the analysis asks nothing.
    OpzioniAnalisi.NumeroIncrementi = 2;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.comando);
        LiberaSuperficiRisultato();
        ContatoriLavoro.RisultatiPresenti = 0;
        QPointer<QWidget> aperta;
        int passiAperta = 0, passiDopo = 0, turni = 0;
        bool premuto = false, chiesto = false, vista = false;
        AvanzamentoRegistrato avanzamento;
        avanzamento.registra = false;
        avanzamento.allaPosizione = [&](int) {
            if (premuto) ++passiDopo;
            else if (aperta && aperta->isVisible()) ++passiAperta;
        };
        avanzamento.alPassaggio = [&] {
            // The command at the loop's first step, as a click on its menu.
            if (!chiesto && frmInterrompi &&
                frmInterrompi->windowTitle().startsWith(QStringLiteral("Analisi in corso ("))) {
                chiesto = true;
                QMetaObject::invokeMethod(finestra->Comando(c.comando), "trigger", Qt::QueuedConnection);
            }
            if (!premuto && passiAperta >= 3) {
                premuto = true;
                PremiInterrompi();
            }
        };
        // A dialog that held the analysis would never see it move: the stop
        // is pressed and the dialog answered after as many turns of its
        // events as the analysis has steps, so that the test ends.
        std::function<void()> turno = [&] {
            if (!aperta || !LavoroInCorso()) return;
            if (++turni > 10000 && !premuto) {
                premuto = true;
                PremiInterrompi();
                c.rispondi(aperta);
                return;
            }
            QTimer::singleShot(0, qApp, turno);
        };
        AllaComparsa comparsa([&](QWidget* w) {
            if (vista || !c.suo(w)) return;
            vista = true;
            aperta = w;
            QTimer::singleShot(0, qApp, turno);
        });
        finestra->Comando("Analisi2")->trigger();
        ASSERT_TRUE(vista) << "the command opened nothing during the analysis";
        EXPECT_GE(passiAperta, 3) << "the analysis did not go on while the dialog was open";
        EXPECT_TRUE(aperta && aperta->isVisible()) << "the analysis ended with the dialog closed";
        EXPECT_LE(passiDopo, 1) << "the stop was not obeyed at once";
        EXPECT_NE(EstremiAnalisi.AnalisiInterrotta, 0);
        if (aperta && aperta->isVisible()) {
            SalvaSchermata(*aperta, std::string("interruzionedialoghi_") + c.comando + ".png");
            c.rispondi(aperta);
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(aperta) << "the dialog was not freed once closed";
        EXPECT_TRUE(finestra->isVisible());
        finestra->ChiudiTutteLeFinestre();
    }
}

// "Esci" during the analysis, "Sì" to stop it and close, then "Annulla" at
// the question of the save: the program stays, and the analysis ends as a
// stopped one does: the status bar no longer says it runs, the results
// window and "Risultati analisi" show the surfaces kept, the counter on the
// critical one. Closed again, the program asks only about the save.
TEST_F(InterruzioneDialoghi, AnExitCancelledAtTheSaveQuestionEndsTheAnalysisAsAStopDoes) {
    OpzioniAnalisi.NumeroIncrementi = 2;
    std::vector<std::string> domande;
    QMessageBox::StandardButton salva = QMessageBox::Cancel;  // the answer to the save
    bool chiesto = false;
    AvanzamentoRegistrato avanzamento;
    avanzamento.registra = false;
    avanzamento.alPassaggio = [&] {
        if (chiesto || !frmInterrompi ||
            !frmInterrompi->windowTitle().startsWith(QStringLiteral("Analisi in corso (")))
            return;
        chiesto = true;
        QMetaObject::invokeMethod(finestra->Comando("Esci1"), "trigger", Qt::QueuedConnection);
    };
    AllaComparsa comparsa([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) return;
        domande.push_back(box->text().toStdString());
        const QMessageBox::StandardButton p = box->text().contains(QStringLiteral("salvare")) ? salva : QMessageBox::Yes;
        QTimer::singleShot(0, box, [box, p] { QTest::mouseClick(box->button(p), Qt::LeftButton); });
    });
    finestra->Comando("Analisi2")->trigger();
    ASSERT_EQ(domande.size(), 2u);
    EXPECT_NE(domande[0].find("Interrompere l'analisi e chiudere il programma"), std::string::npos);
    EXPECT_NE(domande[1].find("Vuoi salvare i dati su file"), std::string::npos);
    EXPECT_TRUE(finestra->isVisible()) << "the program closed though the close was cancelled";
    EXPECT_NE(EstremiAnalisi.AnalisiInterrotta, 0);
    ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 0);
    EXPECT_EQ(finestra->Panel2->text().toStdString(), AvvisoBordoRicerca());
    ASSERT_NE(frmGrafica, nullptr) << "the results window did not open";
    EXPECT_TRUE(frmGrafica->isVisible());
    EXPECT_NE(frmGrafica->PC->text(), QStringLiteral("---"));
    EXPECT_EQ(frmGrafica->PC->text().toStdString(), frmGrafica->TestoContatore());
    ASSERT_NE(frmRisultatiSintesi, nullptr);
    EXPECT_TRUE(frmRisultatiSintesi->isVisible());
    EXPECT_EQ(ProgettoModificato(), 1);
    SalvaSchermata(*finestra, "interruzionedialoghi_uscitaannullata.png");

    // Closed again: the save asked about once more, answered "No".
    domande.clear();
    salva = QMessageBox::No;
    EXPECT_TRUE(finestra->close());
    ASSERT_EQ(domande.size(), 1u);
    EXPECT_NE(domande[0].find("Vuoi salvare i dati su file"), std::string::npos);
}

}  // namespace
