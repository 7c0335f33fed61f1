// The base of the program's modal dialogs. Its modal results are the
// platform's numbers (OK 1, Cancel 2, Abort 3, Retry 4, Ignore 5, Yes 6,
// No 7, and the dialogs' own numbers); Esc and the close box answer Cancel (2).
// A button closes the dialog with its number through ImpostaRisultato. A
// closing that takes the values typed (every result but Cancel) first has
// each control holding typing settle it, and keeps the dialog open while one
// of them refuses what it holds; then the dialog itself is asked whether it
// may close (ChiusuraConsentita).
#pragma once
#include <QDialog>

class QAbstractButton;

// Whether a dialog closed with this result takes what was typed in it:
// every result but Cancel (2) and a dialog rejected without one.
bool RisultatoConValori(int risultato);

// A control that holds what the user typed until it is settled: a bound
// field, a table with a cell being edited.
class ImmissioneInSospeso {
public:
    virtual ~ImmissioneInSospeso() = default;
    // Settles the typing it holds as leaving it would (the value taken, or
    // refused with a message and given back to the user to mend). False
    // while it holds a refused text: its dialog stays open.
    virtual bool ChiudiImmissione() = 0;
};

// The typing of every control of the window settled, the control that has
// the focus first: false at the first one that refuses what it holds (it
// has said why and keeps it for the user to mend). A window of its own
// inside it settles its typing when it closes.
bool ImmissioniAccettate(QWidget* finestra);

class DialogoModale : public QDialog {
    Q_OBJECT
public:
    explicit DialogoModale(QWidget* genitore = nullptr);

    // Shows the dialog modally (through the responder) and answers its result.
    int ShowModal();
    // The result of the last closing; 0 while the dialog has not closed.
    int ModalResult() const { return result(); }

    // Closes the dialog with the given result when it may close.
    void ImpostaRisultato(int risultato);
    // Makes the button close the dialog with the given result. A Cancel
    // button takes the focus only by Tab, not by a click.
    void CollegaPulsante(QAbstractButton* pulsante, int risultato);

    void done(int r) override;
    void reject() override;
    void accept() override;

protected:
    // Asked before every closing; false keeps the dialog open. The default allows it.
    virtual bool ChiusuraConsentita(int risultato);
    // Runs once the dialog has closed with its result.
    virtual void Chiuso(int risultato);
};
