// The progress of a long work as the work sets it, for tests that check
// its stages. While the object lives every position, maximum and label the
// work gives the progress pair is recorded where it is set (as the pair's
// observer: the pair bound, the main window's bar and label, still shows
// them at its own pace), `allaPosizione` running there; and every pass
// through the events that the work's Prosegui makes (the work's own
// question whether to go on) first runs `alPassaggio`, where a test
// presses the stop button at a step of the work's own count. Nothing
// depends on how fast the work goes nor on when the screen's bar takes a
// position. The observer and the gate's handlers of before come back when
// it goes (one may live inside another: each sees the work).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Pl_avanzamento.h"

class AvanzamentoRegistrato : public BarraAvanzamento {
public:
    AvanzamentoRegistrato();
    ~AvanzamentoRegistrato() override;
    AvanzamentoRegistrato(const AvanzamentoRegistrato&) = delete;
    AvanzamentoRegistrato& operator=(const AvanzamentoRegistrato&) = delete;

    void Visibile(bool visibile) override;
    void Posizione(int posizione) override;
    void Massimo(int massimo) override;
    void Etichetta(const std::string& testo) override;

    // The last position and maximum set (0 before any).
    int Ultima() const { return ultima_; }
    int UltimoMassimo() const { return massimo_; }
    // Whether the work shows the bar now (hidden before it first shows it).
    bool Mostrata() const { return mostrata_; }
    // Whether the label was ever set to `testo`.
    bool Etichettata(const std::string& testo) const;

    std::vector<int> posizioni;
    std::vector<std::string> etichette;  // the labels set, empty ones left out
    int passaggi = 0;                    // the passes through the events
    std::function<void()> alPassaggio;   // at each pass, before the events go through
    std::function<void(int)> allaPosizione;  // at each position, once recorded
    // false: the positions and labels are not kept (nothing allocated while
    // the work runs), the callbacks and the last maximum still are.
    bool registra = true;

private:
    BarraAvanzamento* osservatorePrima_;
    GestoreInterruzione gestorePrima_;
    int ultima_ = 0, massimo_ = 0;
    bool mostrata_ = false;
};
