// The program as a test of the main window starts it: its configuration in
// the given folder, no recent files, no closing question, no about box nor
// start dialog, no project open, Italian, the analysis's error window not
// opened, the real interruption window, and every step of a long work a
// pass through the events. Returns the interruption handlers of before, for
// the test to put back.
#pragma once
#include <QCoreApplication>
#include <memory>
#include <string>
#include <utility>

#include "Main.h"
#include "Pl_avanzamento.h"
#include "QtAvanzamento.h"
#include "U_configurazione.h"
#include "U_frminterrompi.h"
#include "U_lavoro.h"
#include "U_statusfile.h"
#include "Ze_files.h"
#include "Ze_lingua.h"

inline GestoreInterruzione AvviaProgrammaProva(const std::string& configurazione) {
    ImpostaCartellaConfigurazione(configurazione);
    FileRecenti.reset();
    UscitaSenzaConferma = 0;
    PrimoDisegnoFatto = 1;
    NomeFileCorrente.clear();
    FileStato.CartellaProgetto.clear();
    Lingua = 0;
    ApriFinestraErroriAnalisi = [](QWidget*) {};
    GestoreInterruzione prima = ImpostaGestoreInterruzione({});
    InstallaFinestraInterruzione();
    ImpostaIntervalloInterruzione(0);
    return prima;
}

// What AvviaProgrammaProva changed, put back: the interruption handlers of
// before, the interval of the passes, no stop asked, no configuration folder.
inline void ChiudiProgrammaProva(GestoreInterruzione prima) {
    ImpostaIntervalloInterruzione(30);
    ImpostaGestoreInterruzione(std::move(prima));
    RichiestaInterruzione = 0;
    ApriFinestraErroriAnalisi = nullptr;
    ImpostaCartellaConfigurazione(std::string());
}

// The main window as the program shows it, at 1280 x 720, with the progress
// pair of its status bar bound as at start-up.
inline std::unique_ptr<TfrmMAIN> FinestraProgrammaProva() {
    auto finestra = std::make_unique<TfrmMAIN>();
    ImpostaBarraAvanzamento(finestra->Meter, finestra->LabelM);
    finestra->resize(1280, 720);
    finestra->show();
    QCoreApplication::processEvents();
    return finestra;
}
