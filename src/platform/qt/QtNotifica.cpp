#include "QtNotifica.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget>& Principale() {
    static QPointer<QWidget> p;
    return p;
}

}  // namespace

void ImpostaFinestraPrincipale(QWidget* finestra) {
    Principale() = finestra;
    // The core's messages go to the same window.
    if (finestra)
        ImpostaGestoreNotifica([](int bits, int parametro) { InviaNotifica(FinestraPrincipale(), bits, parametro); });
    else
        ImpostaGestoreNotifica(nullptr);
}

QWidget* FinestraPrincipale() { return Principale().data(); }

void InviaNotifica(QObject* destinatario, int bits, int parametro) {
    if (!destinatario) return;
    EventoNotifica e(bits, parametro);
    QCoreApplication::sendEvent(destinatario, &e);
}

QWidget* DestinatarioNotifica(QWidget* controllo, int versoPrincipale) {
    if (versoPrincipale) return FinestraPrincipale();
    if (!controllo) return nullptr;
    QWidget* w = controllo->window();
    // A control that is not placed in any window is its own top level: it has
    // no form to tell.
    return w == controllo ? nullptr : w;
}
