// The progress pair of the main window (a progress bar and its label) as the
// core's progress routines drive it.
#pragma once
#include <QPointer>

#include "Pl_avanzamento.h"

class QLabel;
class QProgressBar;

class BarraAvanzamentoQt : public BarraAvanzamento {
public:
    BarraAvanzamentoQt(QProgressBar* barra, QLabel* etichetta) : barra_(barra), etichetta_(etichetta) {}
    void Visibile(bool visibile) override;
    void Posizione(int posizione) override;
    void Massimo(int massimo) override;
    void Etichetta(const std::string& testo) override;

private:
    QPointer<QProgressBar> barra_;
    QPointer<QLabel> etichetta_;
};

// Binds the pair to the progress routines (the binding lives until the next one).
void ImpostaBarraAvanzamento(QProgressBar* barra, QLabel* etichetta);
