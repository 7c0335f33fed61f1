// A progress bar that asks for a stop when the analysis loop reaches a
// position: the loop's interruption window must be open (the generation
// before it moves the bar too). Installed while it lives, with its own
// interruption handlers; the stop request is cleared when it goes.
#pragma once
#include <string>

#include "Pl_avanzamento.h"

class BarraStop : public BarraAvanzamento {
public:
    // 0: never asks.
    explicit BarraStop(int posizione);
    ~BarraStop() override;
    BarraStop(const BarraStop&) = delete;
    BarraStop& operator=(const BarraStop&) = delete;

    void Visibile(bool) override {}
    void Posizione(int p) override;
    void Massimo(int) override {}
    void Etichetta(const std::string&) override {}
    // The highest position the analysis loop reached.
    int Massima() const { return massima_; }

private:
    int posizione_;
    bool armata_ = false;
    int massima_ = 0;
    GestoreInterruzione precedente_;
};
