// The choice of the display units: eight radio groups bound straight to the
// current unit settings. A click writes the choice at once; "Accetta" and
// "Annulla" only close the dialog (the caller decides what a cancel restores).
#pragma once
#include "QtDialogo.h"

class QPushButton;
class QTabWidget;
class TRadioG;

class TfrmUmisura : public DialogoModale {
    Q_OBJECT
public:
    explicit TfrmUmisura(QWidget* genitore = nullptr);

    QTabWidget* PageControl1;
    TRadioG* rgLunghezza1;
    TRadioG* rgLunghezza2;
    TRadioG* rgLunghezza3;
    TRadioG* rgForze1;
    TRadioG* rgForze2;
    TRadioG* rgAngoli;
    TRadioG* rgPressioni1;
    TRadioG* rgPressioni2;
    QPushButton* btAccetta;
    QPushButton* btAnnulla;
    QPushButton* btHelp;
};

// The units command: the dialog over the current unit settings. A cancel
// gives the settings back as they were; a change is notified to the
// destination (the main window: graphics, modified flag and the open
// windows, which follow the new units). True when the dialog was accepted.
bool ScegliUnitaMisura(QWidget* genitore, QObject* destinatario);
