// The program's main window on the desktop of the window tests
// (test_interruzionex11.cpp): started by a test as its child on Xvfb with a
// window manager and Qt's xcb platform, it analyses the sample's project as
// the user analyses it ("Avvia analisi"), with the program's own message
// boxes, its interruption window and its error list, and tells the test at
// each stage, one line "@@ ..." on its output once the X server has taken
// every request it made before, which windows are up (their X11 ids). It
// takes the test's requests on its input, one a line: "SI" (the question
// answered "Sì", as a click on the button), "VAI" (a stage held goes on)
// and "ESCI" (the program ends, where it waits for it).
//
// Argument "domanda": at the search's first pass through the events, the
//   stop window shown, "@@ INTERROMPI interrompi=<id> segno=<id>", and the
//   search is held there (its events go on) until "VAI"; it finds some ten
//   thousand surfaces, and the analysis asks whether to go on: "@@ DOMANDA
//   finestra=<id> interrompi=<id> principale=<id> segno=<id>" (the question,
//   the stop window, the main window, the program's mark).
// Argument "conversioni": fewer surfaces, no question; at the analysis
//   loop's first step "Conversioni" is asked from the menu, and once it is
//   up "@@ CONVERSIONI finestra=<id> interrompi=<id> principale=<id>
//   segno=<id>"; the analysis is held there (at that step's pass through
//   the events, which go on) until "VAI".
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
// risultati=<id> riassunto=<id> segno=<id>" (the dialog, the main window,
// the error list, "Risultati analisi" and the summary of the safety
// factors, 0 for a window not shown; the program's mark); the program ends
// at "ESCI", the dialog closed.
//
// Argument "clic" or "clic-en" (English), each also with "-terreni": the
// analysis run with no dialog and "Riassunto coefficienti" opened from the
// menu, with "-terreni" "Terreni/Rocce" too, then "@@ PRONTO
// principale=<id> errori=<id> risultati=<id> riassunto=<id> terreni=<id>"
// (the main window, the error list, "Risultati analisi", the summary of the
// safety factors, the soils list or 0). The test asks a dialog, "APRI
// <dialog>": one of the main window's menu, opened from the events as a
// click on the menu opens it, "uscita" (the question of "Esci"), "avviso"
// (the notice of a help file not found) or "opzioni" ("Opzioni analisi");
// or "terreno", the soils list's "Modifica": its dialog of the first soil,
// given a unit weight above the saturated one, is accepted, and the message
// that refuses those values opens over it. Once the dialog asked is up,
// "@@ DIALOGO finestra=<id> sotto=<id>" (the dialog, and the dialog it
// opened over or 0), and as each dialog closes (the user answering it) "@@
// CHIUSO finestra=<id> risultato=<n>" (its result). The program's mark is a
// window it never shows, "segno=<id>" in the line PRONTO: each time a
// property of it is removed (DesktopX11::Segna) it tells "@@ SEGNO" a few
// turns of the events later (SegnoX11), once it has answered what the server
// sent before, on its own (in every scenario). The program ends at "ESCI".
//
// Argument "vedetta": the program's look at the desktop alone (Vedetta).
#include <QAction>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>

#include "AllaComparsa.h"
#include "Analisi.h"
#include "AvanzamentoRegistrato.h"
#include "ProgettoEsempio.h"
#include "ProgrammaX11.h"
#include "QtDesktopX11.h"
#include "Radiog.h"
#include "U_costanti.h"
#include "U_errori.h"
#include "U_frmconversione.h"
#include "U_frmdefterrenoroccia.h"
#include "U_frmerrori.h"
#include "U_frmfiltro.h"
#include "U_frmnewelencoterrenirocce.h"
#include "U_frmopzana.h"
#include "U_frminterrompi.h"
#include "U_frmriassunto.h"
#include "U_frmrisultatisintesi.h"
#include "Zeedit.h"

using namespace programma_x11;

namespace {

// The mark is told three turns of the events after its property goes. By
// then the program has handled the events the server sent its windows
// before, and its own look at the desktop has had its turn for those the
// server sent it before (the server sends in its own order: they were on
// its socket as the mark came), and the turn after, where the program
// answers a change of the desktop.
constexpr int TurniSegno = 3;

// The scenario "vedetta": the program's look at the desktop alone, its
// notices counted. "@@ PRONTO segno=<id>" once it looks; at "GIRO
// <reading>" it tells "@@ ATTESA" and waits, without going back to its
// events, for the line "MAPPATA" (another client has mapped a window
// meanwhile), then makes that reading of the desktop (one round trip on its
// connection: "pila" PilaX11, "attiva" AttivaX11, "sopra"
// SopraSulDesktopX11, "livello" LivelloNormaleX11) and goes back to its
// events. Its marks are told "@@ SEGNO avvisi=<n>" (the notices until
// then). It ends at "ESCI".
int Vedetta(QApplication* app) {
    int avvisi = 0;
    OsservaDesktopX11([&avvisi] { ++avvisi; });
    if (!LeggeDesktopX11()) {
        std::fprintf(stderr, "the program does not look at the desktop\n");
        return 1;
    }
    QWindow segno;
    SegnoX11 filtroSegno(static_cast<unsigned long>(segno.winId()), TurniSegno,
                         [&avvisi] { return " avvisi=" + std::to_string(avvisi); });
    app->installNativeEventFilter(&filtroSegno);
    // A line of the input, waited for.
    const auto riga = [] {
        std::string r;
        for (char c = 0; ::read(STDIN_FILENO, &c, 1) == 1 && c != '\n';) r.push_back(c);
        return r;
    };
    QSocketNotifier ingresso(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&ingresso, &QSocketNotifier::activated, [&] {
        const std::string r = riga();
        if (r.empty() || r == "ESCI") {
            QCoreApplication::exit(0);
        } else if (r.rfind("GIRO ", 0) == 0) {
            Riferisci("ATTESA");
            if (riga() != "MAPPATA") {
                QCoreApplication::exit(1);
                return;
            }
            const std::string lettura = r.substr(5);
            const WId w = segno.winId();
            if (lettura == "pila")
                (void)PilaX11({w});
            else if (lettura == "attiva")
                (void)AttivaX11();
            else if (lettura == "sopra")
                (void)SopraSulDesktopX11(w);
            else if (lettura == "livello")
                LivelloNormaleX11(w);
        }
    });
    Riferisci("PRONTO segno=" + Id(segno.winId()));
    const int esito = QApplication::exec();
    app->removeNativeEventFilter(&filtroSegno);
    return esito;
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
    const bool clic = scenario == "clic" || scenario == "clic-en" || scenario == "clic-terreni" ||
                      scenario == "clic-en-terreni";
    const bool inglese = clic && scenario.find("-en") != std::string::npos;
    const bool elencoTerreni = clic && scenario.find("-terreni") != std::string::npos;
    if (scenario != "domanda" && scenario != "conversioni" && scenario != "vedetta" && !sotto && !clic) {
        std::fprintf(stderr,
                     "usage: %s domanda|conversioni|{analisi,ricalcolo}-{conversioni,avviso,uscita}|"
                     "clic[-en][-terreni]|vedetta\n",
                     argv[0]);
        return 2;
    }
    ImpostaAmbienteProva();
    QApplication* app = AssicuraApplicazione();
    if (scenario == "vedetta") {
        const int esito = Vedetta(app);
        ChiudiApplicazione(nullptr);
        return esito;
    }
    const GestoreInterruzione prima = AvviaProgramma();
    // The error list as the program opens it.
    if (sotto || clic) ApriFinestraErroriAnalisi = MostraFinestraErrori;
    int esito = 0;
    {
        auto finestra = MostraPrincipale([inglese](TfrmMAIN& f) {
            if (inglese) {
                // As the program starts in English: its window and the
                // texts of the error list.
                Lingua = 1;
                f.ApplicaLingua();
                CaricaMessaggiErrore();
            }
            ImpostaBarraAvanzamento(f.Meter, f.LabelM);
        });
        const auto progetto = std::make_unique<ProgettoEsempio>();
        ImpostaRicercaCentomila();
        OpzioniAnalisi.NumeroIncrementi = scenario == "domanda" ? 6 : 2;
        // The clicks want the analysis's windows, not its size: a grid of
        // centres a fifth as wide each way, some sixty surfaces.
        if (clic) OpzioniAnalisi.PuntiMagliaX = OpzioniAnalisi.PuntiMagliaY = 10;
        OpzioniCalcolo.CalcoloSismico = 0;

        // The mark window, never shown, and its watcher.
        QWindow segno;
        SegnoX11 filtroSegno(static_cast<unsigned long>(segno.winId()), TurniSegno);
        app->installNativeEventFilter(&filtroSegno);
        // The dialog of the stage, and the one it opened over.
        QPointer<QWidget> dialogo, sottostante;
        // The work the free dialog is asked in has begun; it was asked.
        bool inCorso = false, chiesto = false;
        // The test's requests.
        bool vai = false;
        RigheIngresso ingresso([&](const std::string& riga) {
            if (riga == "VAI") {
                vai = true;
            } else if (riga == "SI") {
                if (auto* box = qobject_cast<QMessageBox*>(dialogo.data()))
                    box->button(QMessageBox::Yes)->click();
            } else if (riga == "ESCI") {
                if (dialogo) dialogo->close();
                QCoreApplication::exit(0);
            } else if (riga.rfind("APRI ", 0) == 0 && clic) {
                // A dialog of the menu, opened from the events as a
                // click on the menu opens it.
                const std::string nome = riga.substr(5);
                dialogo = nullptr;
                chiesto = true;
                // The first message box (the question of the exit or
                // of the save, the notice, the refusal of the soil's
                // values) or the options.
                if (nome == "opzioni")
                    suo = [](QWidget* w) { return qobject_cast<TfrmOpzAna*>(w) != nullptr; };
                else
                    suo = [](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; };
                if (nome == "terreno") {
                    if (frmNewElencoTerreniRocce)
                        QMetaObject::invokeMethod(frmNewElencoTerreniRocce->BtModifica, "click",
                                                  Qt::QueuedConnection);
                } else {
                    comando = nome == "uscita" ? "Esci1" : nome == "avviso" ? "Indice1" : "Opzionianalisi1";
                    QMetaObject::invokeMethod(finestra->Comando(comando), "trigger", Qt::QueuedConnection);
                }
            }
        });

        AvanzamentoRegistrato avanzamento;
        avanzamento.registra = false;
        // The stop window told (scenario "domanda").
        bool detta = false;
        avanzamento.alPassaggio = [&] {
            if (chiesto || !frmInterrompi) return;
            if (scenario == "domanda") {
                if (detta || !frmInterrompi->isVisible()) return;
                detta = true;
                Riferisci("INTERROMPI interrompi=" + Id(frmInterrompi) + " segno=" + Id(segno.winId()));
                while (!vai) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                return;
            }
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
                              " principale=" + Id(finestra.get()) + " segno=" + Id(segno.winId()));
                });
            }
            if (scenario == "conversioni" && qobject_cast<TfrmConversione*>(w)) {
                dialogo = w;
                DueTurniDopo(w, [&, w] {
                    if (!frmInterrompi) return;
                    Riferisci("CONVERSIONI finestra=" + Id(w) + " interrompi=" + Id(frmInterrompi) +
                              " principale=" + Id(finestra.get()) + " segno=" + Id(segno.winId()));
                    while (!vai) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                });
            }
            if (sotto && chiesto && !dialogo && suo(w)) dialogo = w;
            if (clic && chiesto) {
                // Each dialog of the request tells when it closes (under the
                // id it had: closed, it has no window any more).
                if (auto* d = qobject_cast<QDialog*>(w))
                    QObject::connect(d, &QDialog::finished, d, [id = Id(d)](int r) {
                        Riferisci("CHIUSO finestra=" + id + " risultato=" + std::to_string(r));
                    });
                if (auto* t = qobject_cast<TfrmDefTerrenoRoccia*>(w)) {
                    // The soil's dialog: a unit weight above the saturated
                    // one, accepted as the user clicks "Accetta".
                    sottostante = t;
                    QTimer::singleShot(0, t, [t] {
                        for (const auto& [campo, valore] : {std::pair{t->EditPeso, "30"}, {t->EditPesoSaturo, "20"}}) {
                            campo->setText(QString::fromLatin1(valore));
                            campo->setModified(true);
                        }
                        t->btAccetta->click();
                    });
                } else if (!dialogo && suo(w)) {
                    dialogo = w;
                    chiesto = false;
                    const std::string su = sottostante ? Id(sottostante.data()) : std::string("0");
                    sottostante = nullptr;
                    DueTurniDopo(w, [w, su] { Riferisci("DIALOGO finestra=" + Id(w) + " sotto=" + su); });
                }
            }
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
            if (clic) {
                // The analysis's end shows the error list and the results;
                // the summary and the soils list are opened from the menu.
                finestra->Comando("Analisi2")->trigger();
                finestra->Comando("Riassuntocoefficienti1")->trigger();
                if (elencoTerreni) finestra->Comando("Terreni1")->trigger();
                DueTurniDopo(app, [&] {
                    const auto id = [](QWidget* w) { return w && w->isVisible() ? Id(w) : std::string("0"); };
                    Riferisci("PRONTO principale=" + id(finestra.get()) + " errori=" + id(frmErrori) +
                              " risultati=" + id(frmRisultatiSintesi) + " riassunto=" + id(frmRiassunto) +
                              " terreni=" + id(frmNewElencoTerreniRocce) + " segno=" + Id(segno.winId()));
                });
                return;
            }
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
                      id(frmErrori) + " risultati=" + id(frmRisultatiSintesi) + " riassunto=" + id(frmRiassunto) +
                      " segno=" + Id(segno.winId()));
            });
        });
        esito = QApplication::exec();
        ChiudiPrincipale(finestra);
    }
    ChiudiApplicazione(&prima);
    return esito;
}
