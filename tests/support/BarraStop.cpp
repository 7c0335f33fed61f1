#include "BarraStop.h"

#include <algorithm>

BarraStop::BarraStop(int posizione) : posizione_(posizione) {
    ImpostaBarraAvanzamento(this);
    precedente_ = ImpostaGestoreInterruzione(
        {[this](const std::string& d) { armata_ = d.rfind("Analisi in corso", 0) == 0; }, [] {}, [] {}});
}

BarraStop::~BarraStop() {
    ImpostaBarraAvanzamento(nullptr);
    ImpostaGestoreInterruzione(precedente_);
    RichiestaInterruzione = 0;
}

void BarraStop::Posizione(int p) {
    if (!armata_) return;
    massima_ = std::max(massima_, p);
    if (posizione_ > 0 && p >= posizione_) RichiestaInterruzione = 1;
}
