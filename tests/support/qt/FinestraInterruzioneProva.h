// The program's interruption window installed while the object lives, with
// every poll of a long work letting the events through (so that the turns
// of the event loop count the work's steps); the handlers and the interval
// of before come back, and the stop request is cleared, when it goes.
#pragma once
#include <QCoreApplication>
#include <utility>

#include "Pl_avanzamento.h"
#include "U_frminterrompi.h"

class FinestraInterruzioneProva {
public:
    FinestraInterruzioneProva() : prima_(ImpostaGestoreInterruzione({})) {
        ImpostaIntervalloInterruzione(0);
        InstallaFinestraInterruzione();
    }
    ~FinestraInterruzioneProva() {
        QCoreApplication::processEvents();
        ImpostaGestoreInterruzione(std::move(prima_));
        ImpostaIntervalloInterruzione(30);
        RichiestaInterruzione = 0;
    }
    FinestraInterruzioneProva(const FinestraInterruzioneProva&) = delete;
    FinestraInterruzioneProva& operator=(const FinestraInterruzioneProva&) = delete;

private:
    GestoreInterruzione prima_;
};
