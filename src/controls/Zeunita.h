// A change of the display units reaches every window open at once: the
// tables and the bound fields show their values, headers, ranges and
// messages in the new units, and each window's texts that carry a unit are
// written again, so that no number is shown or taken in a unit other than
// the one its label names.
#pragma once
#include <functional>

class QWidget;

// The display units have changed (the main window calls it on the units'
// notification). In every window of the program: the grids
// (ZeGrid::SeguiUnita), then the bound fields of the windows in sight
// (TZeEdit::SeguiUnita), then what each window registered with
// AlCambioUnita; then every window is painted again (drawings that convert
// as they paint).
void SeguiCambioUnita();

// What a window does on a change of units beyond its grids and fields: its
// texts that carry a unit written again. It runs after the window's grids
// and fields have taken the new units, as long as the window lives.
void AlCambioUnita(QWidget* finestra, std::function<void()> azione);
