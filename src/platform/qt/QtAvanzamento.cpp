#include "QtAvanzamento.h"

#include <QLabel>
#include <QProgressBar>
#include <memory>

void BarraAvanzamentoQt::Visibile(bool visibile) {
    if (barra_) barra_->setVisible(visibile);
    if (etichetta_) etichetta_->setVisible(visibile);
}

void BarraAvanzamentoQt::Posizione(int posizione) {
    if (!barra_) return;
    // The platform's bar keeps a position beyond its maximum; Qt's would
    // ignore it, so the maximum follows.
    if (posizione > barra_->maximum()) barra_->setMaximum(posizione);
    barra_->setValue(posizione);
}

void BarraAvanzamentoQt::Massimo(int massimo) {
    if (barra_) barra_->setMaximum(massimo);
}

void BarraAvanzamentoQt::Etichetta(const std::string& testo) {
    if (etichetta_) etichetta_->setText(QString::fromStdString(testo));
}

void ImpostaBarraAvanzamento(QProgressBar* barra, QLabel* etichetta) {
    static std::unique_ptr<BarraAvanzamentoQt> legata;
    if (!barra) {
        ImpostaBarraAvanzamento(static_cast<BarraAvanzamento*>(nullptr));
        legata.reset();
        return;
    }
    auto nuova = std::make_unique<BarraAvanzamentoQt>(barra, etichetta);
    ImpostaBarraAvanzamento(nuova.get());
    legata = std::move(nuova);
}
