#include "QtDialogo.h"

#include <QAbstractButton>

#include "Pl_messaggi.h"
#include "QtRisponditore.h"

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
    if (!ChiusuraConsentita(r)) return;
    QDialog::done(r);
    Chiuso(r);
}

void DialogoModale::reject() { done(IDCANCEL); }
void DialogoModale::accept() { done(IDOK); }

bool DialogoModale::ChiusuraConsentita(int) { return true; }
void DialogoModale::Chiuso(int) {}
