// The program's main window on the desktop of the window tests
// (test_interruzionex11.cpp): started by a test as its child on Xvfb with
// openbox and Qt's xcb platform, it analyses the sample's project as the
// user analyses it ("Avvia analisi"), with the program's own message boxes,
// its interruption window and its error list, and tells the test at each
// stage, one line "@@ ..." on its output once the X server has taken every
// request it made before, which windows are up (their X11 ids). It takes
// the test's requests on its input, one a line: "SCHERMATA <file>" (a
// picture of the whole screen, answered "@@ FATTO"), "SI" (the question
// answered "Sì", as a click on the button), "VAI" (a stage held goes on)
// and "ESCI" (the program ends, where it waits for it).
//
// Argument "domanda": the search finds some ten thousand surfaces, and the
//   analysis asks whether to go on: "@@ DOMANDA finestra=<id>
//   interrompi=<id> principale=<id>" (the question, the stop window, the
//   main window).
// Argument "conversioni": fewer surfaces, no question; at the analysis
//   loop's first step "Conversioni" is asked from the menu, and once it is
//   up "@@ CONVERSIONI finestra=<id> interrompi=<id> principale=<id>"; the
//   analysis is held there (at that step's pass through the events, which
//   go on) until "VAI".
// At the end of those two: "@@ FINE superfici=<n> interrotta=<0/1>
// aperta=<0/1>" (the surfaces kept, whether the analysis was stopped,
// whether the dialog of the stage is still open), and the program ends.
//
// Argument "<work>-<dialog>": a work that ends under a dialog of a command
// that stays free, asked from the menu at the work's first pass through
// the events and left open: <work> "analisi" (the analysis, no question) or
// "ricalcolo" (an analysis first, its error list closed, the summary of the
// safety factors opened from the menu, then "Ricalcolo" with Janbu); <dialog>
// "conversioni" (the converter), "avviso" (the notice of a help file not
// found, from "Indice") or "uscita" (the question of "Esci"). Once the
// command is over and its windows shown: "@@ FINE superfici=<n>
// interrotta=<0/1> aperta=<0/1> finestra=<id> principale=<id> errori=<id>
// risultati=<id> riassunto=<id>" (the dialog, the main window, the error
// list, "Risultati analisi" and the summary of the safety factors; 0 for a
// window not shown); the program ends at "ESCI", the dialog closed.
#include <unistd.h>

#include <QAction>
#include <QCursor>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "AllaComparsa.h"
#include "Analisi.h"
#include "ApplicazioneQt.h"
#include "AvanzamentoRegistrato.h"
#include "Dati.h"
#include "Main.h"
#include "ProgettoEsempio.h"
#include "ProgrammaProva.h"
#include "QtMessaggi.h"
#include "QtSchermo.h"
#include "Radiog.h"
#include "U_costanti.h"
#include "U_frmconversione.h"
#include "U_frmerrori.h"
#include "U_frmfiltro.h"
#include "U_frminterrompi.h"
#include "U_frmriassunto.h"
#include "U_frmrisultatisintesi.h"
#include "U_lavoro.h"
#include "Ze_parallelo.h"

namespace {

std::string Id(QWidget* w) {
    char b[32];
    std::snprintf(b, sizeof b, "0x%llx", static_cast<unsigned long long>(w->winId()));
    return b;
}

// A line to the test, once the X server has handled every request made
// before it (asking where the pointer is waits for the server's answer).
void Riferisci(const std::string& riga) {
    (void)QCursor::pos();
    std::printf("@@ %s\n", riga.c_str());
    std::fflush(stdout);
}

// Runs `f` two turns of the events later: after what the window's showing
// asked for its next turn (the stop window brought above it).
void DueTurniDopo(QObject* contesto, std::function<void()> f) {
    QTimer::singleShot(0, contesto, [contesto, f = std::move(f)] { QTimer::singleShot(0, contesto, f); });
}

}  // namespace

int main(int argc, char** argv) {
    const std::string scenario = argc > 1 ? argv[1] : "";
    const size_t trattino = scenario.find('-');
    const std::string lavoro = trattino == std::string::npos ? std::string() : scenario.substr(0, trattino);
    const std::string libero = trattino == std::string::npos ? std::string() : scenario.substr(trattino + 1);
    // The command of the free dialog, and the dialog it opens.
    const char* comando = nullptr;
    std::function<bool(QWidget*)> suo;
    const auto domanda = [](const char* testo) {
        return [testo](QWidget* w) {
            auto* b = qobject_cast<QMessageBox*>(w);
            return b && b->text().contains(QString::fromUtf8(testo));
        };
    };
    if (libero == "conversioni") {
        comando = "Conversioni1";
        suo = [](QWidget* w) { return qobject_cast<TfrmConversione*>(w) != nullptr; };
    } else if (libero == "avviso") {
        comando = "Indice1";
        suo = domanda("File di aiuto non trovato");
    } else if (libero == "uscita") {
        comando = "Esci1";
        suo = domanda("chiudere il programma");
    }
    const bool sotto = comando && (lavoro == "analisi" || lavoro == "ricalcolo");
    if (scenario != "domanda" && scenario != "conversioni" && !sotto) {
        std::fprintf(stderr, "usage: %s domanda|conversioni|{analisi,ricalcolo}-{conversioni,avviso,uscita}\n",
                     argv[0]);
        return 2;
    }
    ImpostaAmbienteProva();
    QApplication* app = AssicuraApplicazione();
    InstallaPiattaformaQt();
    std::setlocale(LC_NUMERIC, "C");
    ImpostaTitoloApplicazione(TitoloProgramma);
    const GestoreInterruzione prima = AvviaProgrammaProva(CartellaConfigurazioneProva().string());
    InstallaAdattamentoSchermo();
    ThreadAnalisi = 1;
    // The error list as the program opens it.
    if (sotto) ApriFinestraErroriAnalisi = MostraFinestraErrori;
    int esito = 0;
    {
        auto finestra = std::make_unique<TfrmMAIN>();
        ImpostaBarraAvanzamento(finestra->Meter, finestra->LabelM);
        if (QScreen* schermo = QGuiApplication::primaryScreen()) finestra->setGeometry(schermo->availableGeometry());
        finestra->showMaximized();
        const auto progetto = std::make_unique<ProgettoEsempio>();
        ImpostaRicercaCentomila();
        OpzioniAnalisi.NumeroIncrementi = scenario == "domanda" ? 6 : 2;
        OpzioniCalcolo.CalcoloSismico = 0;

        // The dialog of the stage.
        QPointer<QWidget> dialogo;
        // The test's requests.
        bool vai = false;
        std::string letto;
        QSocketNotifier ingresso(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&ingresso, &QSocketNotifier::activated, [&] {
            char b[512];
            const ssize_t n = ::read(STDIN_FILENO, b, sizeof b);
            if (n <= 0) {
                ingresso.setEnabled(false);
                return;
            }
            letto.append(b, static_cast<size_t>(n));
            for (size_t fine; (fine = letto.find('\n')) != std::string::npos; letto.erase(0, fine + 1)) {
                const std::string riga = letto.substr(0, fine);
                if (riga == "VAI") {
                    vai = true;
                } else if (riga == "SI") {
                    if (auto* box = qobject_cast<QMessageBox*>(dialogo.data()))
                        box->button(QMessageBox::Yes)->click();
                } else if (riga == "ESCI") {
                    if (dialogo) dialogo->close();
                    QCoreApplication::exit(0);
                } else if (riga.rfind("SCHERMATA ", 0) == 0) {
                    QScreen* schermo = QGuiApplication::primaryScreen();
                    const bool fatto = schermo && schermo->grabWindow(0).save(QString::fromStdString(riga.substr(10)));
                    Riferisci(fatto ? "FATTO" : "ERRORE");
                }
            }
        });

        AvanzamentoRegistrato avanzamento;
        avanzamento.registra = false;
        // The work the free dialog is asked in has begun; it was asked.
        bool inCorso = false, chiesto = false;
        avanzamento.alPassaggio = [&] {
            if (chiesto || !frmInterrompi) return;
            if (scenario == "conversioni") {
                // At the loop's first step.
                if (!frmInterrompi->windowTitle().startsWith(QStringLiteral("Analisi in corso ("))) return;
                comando = "Conversioni1";
            } else if (!sotto || !inCorso) {
                return;
            }
            chiesto = true;
            QMetaObject::invokeMethod(finestra->Comando(comando), "trigger", Qt::QueuedConnection);
        };
        AllaComparsa comparsa([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (scenario == "domanda" && box && box->text().contains(QStringLiteral("superfici da analizzare"))) {
                dialogo = box;
                DueTurniDopo(box, [&, box] {
                    if (!frmInterrompi) return;
                    Riferisci("DOMANDA finestra=" + Id(box) + " interrompi=" + Id(frmInterrompi) +
                              " principale=" + Id(finestra.get()));
                });
            }
            if (scenario == "conversioni" && qobject_cast<TfrmConversione*>(w)) {
                dialogo = w;
                DueTurniDopo(w, [&, w] {
                    if (!frmInterrompi) return;
                    Riferisci("CONVERSIONI finestra=" + Id(w) + " interrompi=" + Id(frmInterrompi) +
                              " principale=" + Id(finestra.get()));
                    while (!vai) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                });
            }
            if (sotto && chiesto && !dialogo && suo(w)) dialogo = w;
            // "Ricalcolo" with Janbu, as the user chooses it.
            if (auto* d = qobject_cast<TfrmRicalcolo*>(w))
                QTimer::singleShot(0, d, [&, d] {
                    d->RadioG1->ClickVoce(METODO_JANBU);
                    inCorso = true;
                    d->Button1->click();
                });
        });

        const auto fine = [&](const std::string& altro) {
            Riferisci("FINE superfici=" + std::to_string(IntestazioneRisultati.NumeroSuperfici) +
                      " interrotta=" + std::to_string(EstremiAnalisi.AnalisiInterrotta != 0 ? 1 : 0) +
                      " aperta=" + std::to_string(dialogo && dialogo->isVisible() ? 1 : 0) + altro);
        };
        QTimer::singleShot(0, app, [&] {
            if (!sotto) {
                finestra->Comando("Analisi2")->trigger();
                fine(std::string());
                if (dialogo) dialogo->close();
                QCoreApplication::exit(0);
                return;
            }
            inCorso = lavoro == "analisi";
            finestra->Comando("Analisi2")->trigger();
            if (lavoro == "ricalcolo") {
                // The analysis's error list closed first, as the user
                // closes it: nothing that stays on top is open when the
                // dialog opens; the summary of the safety factors opened
                // from the menu: the recalculation's end raises it.
                if (frmErrori) frmErrori->close();
                finestra->Comando("Riassuntocoefficienti1")->trigger();
                finestra->Comando("Ricalcolo1")->trigger();
            }
            // Once the windows the command showed have been raised.
            DueTurniDopo(app, [&] {
                const auto id = [](QWidget* w) { return w && w->isVisible() ? Id(w) : std::string("0"); };
                fine(" finestra=" + id(dialogo) + " principale=" + id(finestra.get()) + " errori=" +
                      id(frmErrori) + " risultati=" + id(frmRisultatiSintesi) + " riassunto=" + id(frmRiassunto));
            });
        });
        esito = QApplication::exec();
        finestra->ChiudiTutteLeFinestre();
        finestra.reset();
        LiberaSuperficiRisultato();
    }
    ChiudiProgrammaProva(prima);
    delete ApplicazioneCreata();
    ApplicazioneCreata() = nullptr;
    RimuoviCartellaProcessoProva();
    return esito;
}
