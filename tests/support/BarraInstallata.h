// A test's progress bar and interruption window, in place of the program's
// while it lives: the bar is installed with the handlers it is given, and
// with `ogniPasso` the events are let through at every step of the work
// (else at the usual interval). When it goes the previous handlers come
// back, with the interval and a stop request cleared.
#pragma once
#include <string>
#include <utility>

#include "Pl_avanzamento.h"

class BarraInstallata : public BarraAvanzamento {
public:
    BarraInstallata(const BarraInstallata&) = delete;
    BarraInstallata& operator=(const BarraInstallata&) = delete;
    ~BarraInstallata() override {
        ImpostaBarraAvanzamento(nullptr);
        ImpostaGestoreInterruzione(precedente_);
        if (ogniPasso_) ImpostaIntervalloInterruzione(30);
        RichiestaInterruzione = 0;
    }

    void Visibile(bool) override {}
    void Posizione(int) override {}
    void Massimo(int) override {}
    void Etichetta(const std::string&) override {}

protected:
    BarraInstallata(GestoreInterruzione gestore, bool ogniPasso) : ogniPasso_(ogniPasso) {
        ImpostaBarraAvanzamento(this);
        if (ogniPasso_) ImpostaIntervalloInterruzione(0);
        precedente_ = ImpostaGestoreInterruzione(std::move(gestore));
    }

private:
    bool ogniPasso_;
    GestoreInterruzione precedente_;
};
