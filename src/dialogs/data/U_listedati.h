// Pieces shared by the list windows of the project data (soils, loads,
// accelerograms): the grid with the lists' fonts, one column in one call,
// the question before a deletion, and the snapshot that lets a command
// restore the data exactly and tell whether anything changed.
#pragma once
#include <cstring>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "Ze_msg.h"
#include "Zeedit.h"

class DialogoModale;
class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;
class ZeGrid;
struct LimiteCampo;

// A bound number edit, right-aligned, of the given width.
TZeEdit* EditNumerico(QWidget* genitore, void* variabile, TipoUnita unita, double minimo, double massimo, int decimali,
                      int larghezza, TipoEdit tipo = TDOUBLE);
// The same with the unit, range and decimals of its field (U_limitimodello.h).
TZeEdit* EditNumerico(QWidget* genitore, void* variabile, const LimiteCampo& limite, int larghezza,
                      TipoEdit tipo = TDOUBLE);
// The bound row of the data dialogs: a caption and its control on row r of
// a grid layout; a number edit (bound, with its unit and range) gets its
// display unit appended to the caption, which it keeps as its label. The
// caption is answered.
QLabel* RigaEdit(QGridLayout* g, int r, QWidget* genitore, const QString& testo, QWidget* controllo,
                 const char* suggerimento = nullptr);
inline QLabel* RigaEdit(QGridLayout* g, int r, QWidget* genitore, const char* testo, QWidget* controllo,
                        const char* suggerimento = nullptr) {
    return RigaEdit(g, r, genitore, QString::fromUtf8(testo), controllo, suggerimento);
}
// The same row with a symbol between the caption and its control (three
// columns: caption, symbol, control; the symbol's column left empty when
// there is none).
QLabel* RigaEdit(QGridLayout* g, int r, QWidget* genitore, const QString& testo, const QString& sigla,
                 QWidget* controllo);
// The row of "Accetta" (default, result 1), "Annulla" (result 2) and "Help"
// (the help topic) at the bottom of a modal dialog, right-aligned.
struct PulsantiDialogo {
    QPushButton* Accetta;
    QPushButton* Annulla;
    QPushButton* Help;
};
PulsantiDialogo AggiungiPulsanti(DialogoModale* d, QBoxLayout* l, const char* accetta, const char* annulla,
                                 int help);

// The buttons under a grid that adds, inserts, edits or deletes its rows:
// each named, with its Italian and English text and its handler, side by
// side in a row that the caller places and may extend.
struct VoceGriglia {
    const char* Nome;
    const char* Italiano;
    const char* Inglese;
    std::function<void()> Azione;
};
QHBoxLayout* RigaPulsantiGriglia(QWidget* genitore, const std::vector<VoceGriglia>& voci,
                                 std::vector<QPushButton*>& pulsanti);

// The list grids' row: "Aggiungi", "Modifica" (only with its handler) and
// "Elimina".
struct PulsantiGriglia {
    QPushButton* Aggiungi;
    QPushButton* Modifica;  // null without its handler
    QPushButton* Elimina;
    QHBoxLayout* Riga;
};
PulsantiGriglia CreaPulsantiGriglia(QWidget* genitore, std::function<void()> aggiungi, std::function<void()> elimina,
                                    std::function<void()> modifica = {});

// A list grid: Arial, header 9 points maroon, cells 8 points black, fixed
// first column 20 pixels wide.
ZeGrid* NuovaGrigliaElenco(QWidget* genitore, bool solaLettura);
// A data column: header, data type, unit kind, decimals, alignment, width.
void ColonnaElenco(ZeGrid* g, int c, const char* titolo, int tipoDato, TipoUnita unita, int decimali,
                   int allineamento, int larghezza);
// Widens data column c so that each of the texts shows whole in its cells
// (measured with the cells' font); a wider column stays as it is.
void AllargaColonna(ZeGrid* g, int c, const QStringList& testi);
// The grid's minimum width: every column whole, plus the scroll bar.
void AdattaLarghezzaGriglia(ZeGrid* g, int margine);
// "Eliminare ...?" (Yes/No, No by default); true on Yes.
bool ConfermaEliminazione(const char* nome);

// Commits the texts the user typed into the edits (an edit left untouched
// keeps its variable's exact value: no rounding to the shown decimals).
void AcquisisciDigitati(const std::vector<TZeEdit*>& edit);

// The bytes of a plain record, for an exact restore and a change test.
template <class T>
std::vector<unsigned char> CopiaByte(const T& r) {
    std::vector<unsigned char> b(sizeof(T));
    std::memcpy(b.data(), static_cast<const void*>(&r), sizeof(T));
    return b;
}
template <class T>
void RipristinaByte(T& r, const std::vector<unsigned char>& b) {
    if (b.size() == sizeof(T)) std::memcpy(static_cast<void*>(&r), b.data(), sizeof(T));
}
template <class T>
bool DiversoDa(const T& r, const std::vector<unsigned char>& b) {
    return b.size() != sizeof(T) || std::memcmp(static_cast<const void*>(&r), b.data(), sizeof(T)) != 0;
}
