// The interruption window: a small tool window, on top of the others, with
// one button "Interrompi" that asks the long work running on the
// user-interface thread to stop (its close box asks the same). The work
// asks its gate (LavoroLungo::Prosegui), which lets the window's messages
// through; while it runs this is the one window that answers, over a modal
// dialog open too (the work run from one, or a question it asks), and it
// stays in sight above every window that opens meanwhile
// (MostraFinestraLibera).
#pragma once
#include <QWidget>

class QPushButton;

class TfrmInterrompi : public QWidget {
    Q_OBJECT
public:
    explicit TfrmInterrompi(QWidget* genitore = nullptr);
    ~TfrmInterrompi() override;

    QPushButton* btInterrompi;

    // The stop button: the work asked to stop (ChiediInterruzione), and the
    // caption becomes "Interruzione in corso ...." ("Stopping ....") until
    // the work is over, whatever caption its later steps give.
    void InterrompiClick();
    // That caption.
    void MostraFermata();

protected:
    void closeEvent(QCloseEvent* e) override;
};

// The window while it exists, null otherwise.
extern TfrmInterrompi* frmInterrompi;

// Installs the window's handlers behind the gate of long work: the window
// opened and closed with the outermost gate, the pending events of the
// application let through, the commands locked (BloccaComandi), the stop
// button withdrawn when the work can no longer stop, and the caption telling
// the stop once it is asked.
void InstallaFinestraInterruzione();
