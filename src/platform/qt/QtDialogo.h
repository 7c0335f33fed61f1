// The base of the program's modal dialogs. Its modal results are the
// platform's numbers (OK 1, Cancel 2, Abort 3, Retry 4, Ignore 5, Yes 6,
// No 7, and the dialogs' own numbers); Esc and the close box answer Cancel (2).
// A button closes the dialog with its number through ImpostaRisultato, which
// first asks the dialog whether it may close (ChiusuraConsentita).
#pragma once
#include <QDialog>

class QAbstractButton;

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
