#include "BarraStop.h"

#include <algorithm>
#include <string>

BarraStop::BarraStop(int posizione)
    : BarraInstallata({[this](const std::string& d) { armata_ = d.rfind("Analisi in corso", 0) == 0; }, [] {}, [] {}},
                      false),
      posizione_(posizione) {}

void BarraStop::Posizione(int p) {
    if (!armata_) return;
    massima_ = std::max(massima_, p);
    if (posizione_ > 0 && p >= posizione_) RichiestaInterruzione = 1;
}
