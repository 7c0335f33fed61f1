// The interruption window: a small tool window, on top of the others, with
// one button "Interrompi" that asks the long computation running on the
// user-interface thread to stop. The computation polls the request with
// ControllaInterruzione, which lets the window's messages through.
#pragma once
#include <QWidget>

class QPushButton;

class TfrmInterrompi : public QWidget {
    Q_OBJECT
public:
    explicit TfrmInterrompi(QWidget* genitore = nullptr);
    ~TfrmInterrompi() override;

    QPushButton* btInterrompi;

    // The stop button: RichiestaInterruzione = 1 and the caption becomes
    // "Interruzione in corso ....".
    void InterrompiClick();

protected:
    void closeEvent(QCloseEvent* e) override;
};

// The window while it exists, null otherwise.
extern TfrmInterrompi* frmInterrompi;

// Installs the window's handlers behind ApriFinestraInterruzione,
// ChiudiFinestraInterruzione and ControllaInterruzione (which processes the
// pending events of the application).
void InstallaFinestraInterruzione();
