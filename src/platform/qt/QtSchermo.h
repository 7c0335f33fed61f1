// Windows that fit the screen: every top-level window, as it shows, is made
// no larger than the available area of its screen (the desktop less the
// panels) and moved inside it, so that no bar or button of it is off-screen.
#pragma once

class QWidget;

// Brings one window within the available area of its screen.
void AdattaAlloSchermo(QWidget* finestra);
// From now on every top-level window of the application fits its screen when shown.
void InstallaAdattamentoSchermo();
