#include "QtDialogo.h"

#include <QAbstractButton>

#include "Pl_messaggi.h"
#include "QtRisponditore.h"

bool RisultatoConValori(int risultato) { return risultato != QDialog::Rejected && risultato != IDCANCEL; }

DialogoModale::DialogoModale(QWidget* genitore) : QDialog(genitore) { setResult(0); }

int DialogoModale::ShowModal() {
    setResult(0);
    return EseguiModale(this);
}

void DialogoModale::ImpostaRisultato(int risultato) { done(risultato); }

void DialogoModale::CollegaPulsante(QAbstractButton* pulsante, int risultato) {
    // A click on Cancel leaves the focus where it is: the field being typed
    // in is not left (and so not committed) on the way out.
    if (risultato == IDCANCEL) pulsante->setFocusPolicy(Qt::TabFocus);
    connect(pulsante, &QAbstractButton::clicked, this, [this, risultato] { ImpostaRisultato(risultato); });
}

void DialogoModale::done(int r) {
    if (RisultatoConValori(r) && !ImmissioniAccettate(this)) return;
    if (!ChiusuraConsentita(r)) return;
    QDialog::done(r);
    Chiuso(r);
}

bool ImmissioniAccettate(QWidget* finestra) {
    // The typing the user is looking at first: one refusal, one message.
    ImmissioneInSospeso* corrente = nullptr;
    for (QWidget* w = finestra->focusWidget(); w && w != finestra && !corrente; w = w->parentWidget())
        corrente = dynamic_cast<ImmissioneInSospeso*>(w);
    if (corrente && !corrente->ChiudiImmissione()) return false;
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        // A window of its own settles its typing when it closes.
        if (w->window() != finestra) continue;
        auto* i = dynamic_cast<ImmissioneInSospeso*>(w);
        if (i && i != corrente && !i->ChiudiImmissione()) return false;
    }
    return true;
}

void DialogoModale::reject() { done(IDCANCEL); }
void DialogoModale::accept() { done(IDOK); }

bool DialogoModale::ChiusuraConsentita(int) { return true; }
void DialogoModale::Chiuso(int) {}
