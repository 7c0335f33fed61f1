// The platform's message box on Qt: the button flags of the platform become
// QMessageBox buttons and the button pressed becomes the platform's answer
// again. The handler is installed at start-up together with the shell-open
// handler and the C locale for numbers.
#pragma once
#include <QMessageBox>
#include <functional>
#include <string>

#include "Pl_messaggi.h"

// The buttons of a set of flags (MB_OK, MB_OKCANCEL, MB_YESNOCANCEL,
// MB_YESNO, MB_ABORTRETRYIGNORE, MB_RETRYCANCEL).
QMessageBox::StandardButtons PulsantiDaFlag(int flags);
// The icon of the flags (MB_ICON...), NoIcon without one.
QMessageBox::Icon IconaDaFlag(int flags);
// The default button of the flags (MB_DEFBUTTON2/3 choose the second or third
// button of the set), NoButton for the first.
QMessageBox::StandardButton PulsantePredefinito(int flags);
// The platform's answer (IDOK, IDCANCEL, IDYES, IDNO...) of a button;
// closing the box without a button counts as Cancel when the box has one.
int RispostaDaPulsante(QMessageBox::StandardButton b, int flags);

// The title that an empty title stands for: the application's title.
void ImpostaTitoloApplicazione(const std::string& titolo);
std::string TitoloApplicazione();

// The handler of the platform's message boxes: asks the responder when one is
// installed, otherwise shows a modal QMessageBox over the window a new modal
// window opens over (FinestraOspite). From the events a long work lets
// through (a command that stays free while it runs) the box never runs a
// loop of its own, which would hold the work below it unseen: a notice (OK
// alone) is shown modal and answered OK at once, the work going on behind
// it and its stop window answering over it; so is a question asked through
// ChiediMessaggioLibero, whose answer acts when it is given.
int GestoreMessaggiQt(const MessaggioPiattaforma& m);

// A question of a command that stays free while a long work runs (the
// question of the exit): asked through the platform's handler, `risposta`
// runs with the answer: at once where the handler answers at once (a
// responder, a test's handler, no work running), once it is given where
// the box is shown without a loop of its own (GestoreMessaggiQt). An empty
// title is the application's. Returns the box while it waits for the
// answer (its text may be brought up to date), nullptr once answered.
QMessageBox* ChiediMessaggioLibero(const std::string& testo, int flags, const std::string& titolo,
                                   std::function<void(int)> risposta);

// After the QApplication exists: installs the message-box handler and the
// shell-open handler (QDesktopServices), fits the columns of every file
// dialog to their contents, and forces LC_NUMERIC to "C" so that numbers in
// files are written and read in the C locale.
void InstallaPiattaformaQt();
