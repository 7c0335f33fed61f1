#include "LavoroProva.h"

#include <utility>

LavoroProva::LavoroProva(std::function<void(int)> passaggio, int massimo)
    : passaggio_(std::move(passaggio)), barraPrima_(BarraAvanzamentoCorrente()) {
    ImpostaBarraAvanzamento(this);
    ImpostaIntervalloInterruzione(0);
    GestoreInterruzione g;
    g.apri = [this](const std::string& d) { didascalie.push_back(d); };
    g.elaboraMessaggi = [this] {
        ++passaggi;
        if (passaggio_) passaggio_(passaggi);
    };
    prima_ = ImpostaGestoreInterruzione(std::move(g));
    lavoro_.emplace(std::string(), massimo);
}

LavoroProva::~LavoroProva() {
    // The gate goes first, while the bar and handlers it was opened with are still installed.
    lavoro_.reset();
    ImpostaGestoreInterruzione(std::move(prima_));
    ImpostaIntervalloInterruzione(30);
    ImpostaBarraAvanzamento(barraPrima_);
    RichiestaInterruzione = 0;
}
