// The program's main window on the desktop of the language test
// (test_linguax11.cpp): started by the test as its child on Xvfb with a
// window manager and Qt's xcb platform, in Italian. Once its window is up
// it tells "@@ PRONTO segno=<id>" (the program's mark), and takes the
// test's requests on its input, one a line:
// - "APRI": the sample's project analysed as the user does ("Avvia
//   analisi": the error list, "Risultati analisi" and the drawing come up),
//   then the summary of the safety factors, the surfaces table, the soils
//   list, the project's description and the graphical input opened from
//   the menu; then the windows up are told:
//     "@@ FINESTRE principale=<id> errori=<id> ... fisse=<roles> segno=<id>"
//   each window of the program by its role and X11 id (0 for one not
//   shown), the children of the main window's area by their rectangle in it
//   ("grafica@=x,y,w,h"), the roles of the windows whose size their texts
//   set ("fisse=generali,..."), and the program's mark;
// - "LINGUA": Strumenti > Lingua (Utility > Language), the other language
//   chosen in its dialog and accepted as the user does; once the change is
//   over and its windows shown, FINESTRE again;
// - "ESCI": the program ends.
// The mark is a window it never shows: each time a property of it is
// removed (DesktopX11::Segna) it tells "@@ SEGNO" two turns of the events
// later, once it has handled every event the server sent before and what
// they asked for their next turn.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QWindow>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AllaComparsa.h"
#include "ProgettoEsempio.h"
#include "ProgrammaX11.h"
#include "Radiog.h"
#include "U_frmcerchi.h"
#include "U_frmdatigen.h"
#include "U_frmerrori.h"
#include "U_frmgrafica.h"
#include "U_frminputgrafico.h"
#include "U_frmnewelencoterrenirocce.h"
#include "U_frmopzioniambiente.h"
#include "U_frmriassunto.h"
#include "U_frmrisultatisintesi.h"
#include "Ze_lingua.h"

using namespace programma_x11;

namespace {

// The windows of the program the test looks at, by their roles.
std::vector<std::pair<std::string, QWidget*>> Finestre(TfrmMAIN* principale) {
    return {{"principale", principale},        {"errori", frmErrori},
            {"risultati", frmRisultatiSintesi}, {"riassunto", frmRiassunto},
            {"superfici", frmCerchi},           {"terreni", frmNewElencoTerreniRocce},
            {"generali", frmDatiGen},           {"grafica", frmGrafica},
            {"input", frmInputGrafico}};
}

}  // namespace

int main() {
    ImpostaAmbienteProva();
    QApplication* app = AssicuraApplicazione();
    const GestoreInterruzione prima = AvviaProgramma();
    ApriFinestraErroriAnalisi = MostraFinestraErrori;
    int esito = 0;
    {
        auto finestra = MostraPrincipale();
        const auto progetto = std::make_unique<ProgettoEsempio>();
        ImpostaRicercaCentomila();
        OpzioniAnalisi.NumeroIncrementi = 2;
        OpzioniAnalisi.PuntiMagliaX = OpzioniAnalisi.PuntiMagliaY = 10;
        OpzioniCalcolo.CalcoloSismico = 0;

        // The mark, told two turns after its property goes.
        QWindow segno;
        SegnoX11 filtroSegno(static_cast<unsigned long>(segno.winId()), 2);
        app->installNativeEventFilter(&filtroSegno);
        const auto comando = [&](const char* nome) {
            return Lingua == 0 ? finestra->Comando(nome) : finestra->ComandoInglese(nome);
        };
        const auto riferisciFinestre = [&] {
            std::ostringstream riga;
            riga << "FINESTRE";
            for (const auto& [ruolo, w] : Finestre(finestra.get())) {
                if (!w || !w->isVisible()) {
                    riga << ' ' << ruolo << "=0";
                } else if (QMdiSubWindow* figlio = FiglioMdi(w)) {
                    const QRect r = figlio->geometry();
                    riga << ' ' << ruolo << "@=" << r.x() << ',' << r.y() << ',' << r.width() << ','
                         << r.height();
                } else {
                    riga << ' ' << ruolo << '=' << Id(w->winId());
                }
            }
            // The windows whose size their texts set.
            std::string fisse;
            for (const auto& [ruolo, w] : Finestre(finestra.get()))
                if (w && w->isVisible() && w->minimumSize() == w->maximumSize())
                    fisse += (fisse.empty() ? "" : ",") + ruolo;
            riga << " fisse=" << (fisse.empty() ? "0" : fisse) << " segno=" << Id(segno.winId());
            Riferisci(riga.str());
        };
        // The language dialog answered as the user answers it: the other
        // language, then its button.
        AllaComparsa comparsa([&](QWidget* w) {
            if (auto* d = qobject_cast<TfrmLingua*>(w))
                QTimer::singleShot(0, d, [d] {
                    d->RadioG1->ClickVoce(Lingua == 0 ? 1 : 0);
                    d->Button1->click();
                });
        });

        RigheIngresso ingresso([&](const std::string& testo) {
            std::istringstream riga(testo);
            std::string richiesta;
            riga >> richiesta;
            if (richiesta == "APRI") {
                // The analysis's end shows the error list, the results
                // and the drawing; the other windows come from the menu.
                QTimer::singleShot(0, app, [&] {
                    comando("Analisi2")->trigger();
                    for (const char* nome : {"Riassuntocoefficienti1", "Superficicalcolate1", "Terreni1",
                                             "Generali1", "Inputgrafico1"})
                        comando(nome)->trigger();
                    DueTurniDopo(app, riferisciFinestre);
                });
            } else if (richiesta == "LINGUA") {
                // From the events, as a click on the menu asks it.
                QTimer::singleShot(0, app, [&] {
                    comando("Lingua1")->trigger();
                    DueTurniDopo(app, riferisciFinestre);
                });
            } else if (richiesta == "ESCI") {
                QCoreApplication::exit(0);
            }
        });

        QTimer::singleShot(0, app, [&] { Riferisci("PRONTO segno=" + Id(segno.winId())); });
        esito = QApplication::exec();
        ChiudiPrincipale(finestra);
    }
    ChiudiApplicazione(&prima);
    return esito;
}
