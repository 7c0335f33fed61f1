/*
 * Lays out the point grids of the coordinate dialogs and supplies their limits and texts. The
 * limits of columns 2 and 3 and the extent text come from the same two functions, which read the
 * corners held in Pendio at each call. Text and cells therefore agree as long as the columns are
 * limited again after Pendio changes.
 */
#include "U_tabellapunti.h"

#include <cmath>

#include <QGridLayout>
#include <QLabel>

#include "U_limitimodello.h"
#include "U_listedati.h"
#include "U_pendio.h"
#include "U_polilinea.h"
#include "Ze_angoli.h"
#include "Ze_msg.h"
#include "U_impostazioni.h"
#include "Zeedit.h"
#include "Zegrid.h"
#include "Zenumero.h"
#include "Ze_lingua.h"

void ImpostaColonneCoordinate(ZeGrid* g, int larghezzaN, int larghezzaX, int larghezzaY) {
    g->SetFont("Arial", 9, 8, 0x000080 /* maroon */, 0);
    g->SetVarCol(1, GD_INT, UDIM, 0, 0.0, 0.0);
    ColonnaLimitata(g, 2, GD_DOUBLE, CAMPO_COORDINATA);
    ColonnaLimitata(g, 3, GD_DOUBLE, CAMPO_COORDINATA);
    g->SetColHeader(1, Testo("N°", "No."), taCentro);
    g->SetColHeader(2, "X ", taCentro);
    g->SetColHeader(3, "Y ", taCentro);
    g->SetColTextAlign(1, taCentro);
    g->SetColTextAlign(2, taDestra);
    g->SetColTextAlign(3, taDestra);
    g->SetWidthCol(1, larghezzaN);
    g->SetWidthCol(2, larghezzaX);
    g->SetWidthCol(3, larghezzaY);
    g->SetColEnabled(1, false);
}

LimiteCampo LimiteAscisseModello() {
    return {"ascissa", "abscissa", LUNG1, Pendio.Vertice1.x, Pendio.Vertice2.x, CAMPO_COORDINATA.Decimali};
}

LimiteCampo LimiteOrdinateModello() {
    return {"ordinata", "ordinate", LUNG1, Pendio.Vertice1.y, Pendio.Vertice2.y, CAMPO_COORDINATA.Decimali};
}

void LimitaColonneAlModello(ZeGrid* g) {
    // Call this after ImpostaColonneCoordinate, which gives the same two columns the general range
    // of CAMPO_COORDINATA.
    const LimiteCampo x = LimiteAscisseModello(), y = LimiteOrdinateModello();
    g->SetColMinMax(2, x.Minimo, x.Massimo);
    g->SetColMinMax(3, y.Minimo, y.Massimo);
}

std::string TestoEstensioneModello() {
    const NumeriMessaggio x = NumeriDelCampo(LimiteAscisseModello()), y = NumeriDelCampo(LimiteOrdinateModello());
    return Testo("X da ", "X from ") + x.Minimo() + Testo(" a ", " to ") + x.Massimo() + Testo(", Y da ", ", Y from ") +
           y.Minimo() + Testo(" a ", " to ") + y.Massimo() + " " + NomeUnita(LUNG1);
}

void ImpostaColonnaInclinazione(ZeGrid* g, int c, const char* titolo, int larghezza) {
    // The column holds text rather than a number because the last vertex shows "---".
    g->SetVarCol(c, GD_STRINGA, UDIM, 0, 0.0, 0.0);
    g->SetColHeader(c, titolo, taCentro);
    g->SetColTextAlign(c, taDestra);
    g->SetWidthCol(c, larghezza);
    g->SetColEnabled(c, false);
}

QString TestoInclinazione(const cPolilinea& l, int i) {
    // An open line of n vertices has n - 1 sides: with 4 vertices, i = 0 to 2 give an angle, while
    // i = 3 or a negative i gives the dashes.
    if (i < 0 || i >= l.NumeroVertici() - 1) return QStringLiteral("---");
    // The slope is a ratio, so a side that rises 1 in 1 gives atan(1), shown as 45 degrees.
    const double gradi = std::atan(l.PendenzaLato(i)) * RADIANTI_GRADI;
    return TestoValoreFinestra(gradi, UDIM, 3);
}

TZeEdit* EditLunghezza(QWidget* genitore, QGridLayout* g, int riga, const QString& etichetta, const char* nome,
                       double* var, const LimiteCampo& limite, QLabel** label) {
    TZeEdit* e = EditLegato(genitore, nome, var, TDOUBLE, limite);
    QLabel* et = RigaEdit(g, riga, genitore, etichetta, e);
    // The label is handed back only to a caller that passed a pointer for it.
    if (label) *label = et;
    return e;
}
