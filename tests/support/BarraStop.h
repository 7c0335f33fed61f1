// A progress bar that asks for a stop when the analysis loop reaches a
// position: the loop's interruption window must be open (the generation
// before it moves the bar too). Installed while it lives, with its own
// interruption handlers; the stop request is cleared when it goes.
#pragma once
#include "BarraInstallata.h"

class BarraStop : public BarraInstallata {
public:
    // 0: never asks.
    explicit BarraStop(int posizione);

    void Posizione(int p) override;
    // The highest position the analysis loop reached.
    int Massima() const { return massima_; }

private:
    int posizione_;
    bool armata_ = false;
    int massima_ = 0;
};
