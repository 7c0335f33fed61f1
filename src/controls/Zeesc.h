// Esc closes a modeless window, as it closes a dialog: the key reaches the
// window when the control with the focus has no use for it (an open cell
// editor takes the first Esc itself).
#pragma once

class QWidget;

void ChiudiConEsc(QWidget* finestra);
