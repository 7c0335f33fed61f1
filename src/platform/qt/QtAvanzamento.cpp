#include "QtAvanzamento.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <memory>

void BarraAvanzamentoQt::Visibile(bool visibile) {
    if (barra_) barra_->setVisible(visibile);
    if (etichetta_) etichetta_->setVisible(visibile);
}

std::chrono::milliseconds BarraAvanzamentoQt::Intervallo{20};

BarraAvanzamentoQt::~BarraAvanzamentoQt() { PrendiAttesa(); }

void BarraAvanzamentoQt::Prendi(int posizione) {
    inAttesa_ = false;
    ultima_ = std::chrono::steady_clock::now();
    barra_->setValue(posizione);
}

void BarraAvanzamentoQt::PrendiAttesa() {
    if (inAttesa_ && barra_) Prendi(attesa_);
    inAttesa_ = false;
}

void BarraAvanzamentoQt::Posizione(int posizione) {
    if (!barra_) return;
    // The platform's bar keeps a position beyond its maximum; Qt's would
    // ignore it, so the maximum follows.
    if (posizione > barra_->maximum()) barra_->setMaximum(posizione);
    const int valore = barra_->value();
    if (valore < barra_->minimum() || posizione <= valore || posizione >= barra_->maximum() ||
        std::chrono::steady_clock::now() - ultima_ >= Intervallo) {
        Prendi(posizione);
        return;
    }
    attesa_ = posizione;
    inAttesa_ = true;
    if (!richiamo_) {
        richiamo_ = true;
        QTimer::singleShot(0, barra_.data(), [this, vivo = std::weak_ptr<int>(vivo_)] {
            // The pair may have been unbound (and this object gone) since.
            if (vivo.expired()) return;
            richiamo_ = false;
            PrendiAttesa();
        });
    }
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
