// What the coordinate dialogs share: a labelled length edit, the columns "N°", "X ", "Y " and the
// inclination of a side, and the inclination text of a polyline's side.
#pragma once
#include <QString>
#include <string>

#include "U_limitimodello.h"

class QGridLayout;
class QLabel;
class QWidget;
class TZeEdit;
class ZeGrid;
class cPolilinea;

// Columns 1 to 3 of a table of points: the row number (centred, read only)
// and the two coordinates (the coordinate tables' range, editable), with
// the widths given; header font Arial, headers bold maroon, cells black.
void ImpostaColonneCoordinate(ZeGrid* g, int larghezzaN, int larghezzaX, int larghezzaY);
// The coordinates a model's point takes: within the extent of the model, as
// the move of a point checks it (from corner to corner, in metres).
LimiteCampo LimiteAscisseModello();
LimiteCampo LimiteOrdinateModello();
// Columns 2 and 3 of a table of the model's points held to them, so that
// the cells' range messages give the extent: set again wherever the extent
// may have changed since.
void LimitaColonneAlModello(ZeGrid* g);
// "X da 0 a 100, Y da 0 a 50 m": the extent as those messages write it, in
// the user's units with the language's decimal sign.
std::string TestoEstensioneModello();
// Column c: the inclination of the side from a vertex to the next, a text.
void ImpostaColonnaInclinazione(ZeGrid* g, int c, const char* titolo, int larghezza);
// The inclination in degrees of side i of the polyline with 3 decimals and
// the locale's decimal sign (as the coordinates beside it), or
// "---" on its last vertex; a side of zero length reads 0.
QString TestoInclinazione(const cPolilinea& l, int i);

// A bound length edit (the unit, range and decimals of its field,
// U_limitimodello.h) on the double, in row riga of the grid layout after
// its label, which shows the unit.
TZeEdit* EditLunghezza(QWidget* genitore, QGridLayout* g, int riga, const QString& etichetta, const char* nome,
                       double* var, const LimiteCampo& limite, QLabel** label = nullptr);
