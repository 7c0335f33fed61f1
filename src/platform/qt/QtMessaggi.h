// The platform's message box on Qt: the button flags of the platform become
// QMessageBox buttons and the button pressed becomes the platform's answer
// again. The handler is installed at start-up together with the shell-open
// handler and the C locale for numbers.
#pragma once
#include <QMessageBox>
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
// installed, otherwise shows a modal QMessageBox over the active window.
int GestoreMessaggiQt(const MessaggioPiattaforma& m);

// After the QApplication exists: installs the message-box handler and the
// shell-open handler (QDesktopServices), fits the columns of every file
// dialog to their contents, and forces LC_NUMERIC to "C" so that numbers in
// files are written and read in the C locale.
void InstallaPiattaformaQt();
