#include "AvanzamentoRegistrato.h"

#include <algorithm>
#include <utility>

AvanzamentoRegistrato::AvanzamentoRegistrato() : osservatorePrima_(ImpostaOsservatoreAvanzamento(this)) {
    gestorePrima_ = ImpostaGestoreInterruzione({});
    GestoreInterruzione g = gestorePrima_;
    g.elaboraMessaggi = [this, eventi = gestorePrima_.elaboraMessaggi] {
        ++passaggi;
        if (alPassaggio) alPassaggio();
        if (eventi) eventi();
    };
    ImpostaGestoreInterruzione(std::move(g));
}

AvanzamentoRegistrato::~AvanzamentoRegistrato() {
    ImpostaGestoreInterruzione(std::move(gestorePrima_));
    ImpostaOsservatoreAvanzamento(osservatorePrima_);
}

void AvanzamentoRegistrato::Visibile(bool visibile) {
    mostrata_ = visibile;
    if (osservatorePrima_) osservatorePrima_->Visibile(visibile);
}

void AvanzamentoRegistrato::Posizione(int posizione) {
    ultima_ = posizione;
    if (registra) posizioni.push_back(posizione);
    if (allaPosizione) allaPosizione(posizione);
    if (osservatorePrima_) osservatorePrima_->Posizione(posizione);
}

void AvanzamentoRegistrato::Massimo(int massimo) {
    massimo_ = massimo;
    if (osservatorePrima_) osservatorePrima_->Massimo(massimo);
}

void AvanzamentoRegistrato::Etichetta(const std::string& testo) {
    if (registra && !testo.empty()) etichette.push_back(testo);
    if (osservatorePrima_) osservatorePrima_->Etichetta(testo);
}

bool AvanzamentoRegistrato::Etichettata(const std::string& testo) const {
    return std::find(etichette.begin(), etichette.end(), testo) != etichette.end();
}
