#include "Zevalidatore.h"

#include <QLineEdit>
#include <QPointer>
#include <memory>

#include "Pl_messaggi.h"
#include "U_progetto.h"
#include "Zeedit.h"

QValidator::State ValidatoreTestoFile::validate(QString& testo, int&) const {
    return TestoRappresentabileNeiFile(testo.toStdString()) ? Acceptable : Invalid;
}

void LimitaTestoAiFile(QLineEdit* campo) {
    if (!campo) return;
    campo->setValidator(new ValidatoreTestoFile(campo));
    // Told, or about to be: refusals meanwhile are the same one.
    auto avviso = std::make_shared<bool>(false);
    QObject::connect(campo, &QLineEdit::inputRejected, campo, [campo, avviso] {
        // The line edit says so while the refused text still stands, before
        // it puts back the one it had: a text the files can hold was refused
        // for the length alone (the last places too), which is not told.
        if (*avviso || TestoRappresentabileNeiFile(campo->text().toStdString())) return;
        *avviso = true;
        // Told once the key or the paste is over, the text as it was put
        // back: the message box takes the focus, and the field left with the
        // refused character in it would take that into its variable. Then
        // the keys go back to the field, in its window made the active one.
        QMetaObject::invokeMethod(
            campo,
            [campo, avviso] {
                // What the call holds may go with the field while the
                // message is up.
                const QPointer<QLineEdit> c(campo);
                const std::shared_ptr<bool> a = avviso;
                ShowMessage(MessaggioCaratteriNonAmmessi());
                if (c && c->isVisible() && c->isEnabled()) RestituisciTasti(c);
                *a = false;
            },
            Qt::QueuedConnection);
    });
}
