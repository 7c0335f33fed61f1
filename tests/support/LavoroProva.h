// A long work of the tests: a gate (LavoroLungo) with stand-in handlers of
// the interruption window while it lives. Every Prosegui is a pass through
// the events, which runs `passaggio` with the pass's number (from 1): it
// may press the stop (RichiestaInterruzione = 1) or do what an event would.
// The bar's positions are recorded. The handlers, the bar and the interval
// of before come back when it goes, the stop request cleared.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Pl_avanzamento.h"

class LavoroProva : public BarraAvanzamento {
public:
    explicit LavoroProva(std::function<void(int passaggio)> passaggio = nullptr, int massimo = 1000);
    ~LavoroProva() override;
    LavoroProva(const LavoroProva&) = delete;
    LavoroProva& operator=(const LavoroProva&) = delete;

    LavoroLungo& Lavoro() { return *lavoro_; }
    // The gate closed before the object goes (what comes after it runs
    // with no work).
    void Chiudi() { lavoro_.reset(); }

    void Visibile(bool) override {}
    void Posizione(int p) override { posizioni.push_back(p); }
    void Massimo(int) override {}
    void Etichetta(const std::string&) override {}

    int passaggi = 0;
    std::vector<int> posizioni;
    std::vector<std::string> didascalie;  // every caption shown

private:
    std::function<void(int)> passaggio_;
    BarraAvanzamento* barraPrima_;
    GestoreInterruzione prima_;
    std::optional<LavoroLungo> lavoro_;
};
