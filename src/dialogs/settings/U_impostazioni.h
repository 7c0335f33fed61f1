// What the settings dialogs share: the bound controls built the same way in
// every one of them, and the protocol of the main window's settings
// commands (copy what the dialog edits, show it on the live globals, put the
// copy back on Cancel, tell the main window when something changed).
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Pl_messaggi.h"
#include "Pl_notifica.h"

#include "Zeedit.h"

class QWidget;
class QHBoxLayout;
class QPushButton;
class DialogoModale;
class TZeCheck;
class TZeCombo;
class TRadioG;
class ZeGrid;
struct LimiteCampo;

// A bound edit on a variable of the kind and unit given: range, decimals,
// no message bits.
TZeEdit* EditLegato(QWidget* genitore, const char* nome, void* var, TipoEdit tipo, TipoUnita unita, double minimo,
                    double massimo, int decimali);
// A bound edit on a variable of the kind given, with the unit, range and
// decimals of its field (U_limitimodello.h), no message bits.
TZeEdit* EditLegato(QWidget* genitore, const char* nome, void* var, TipoEdit tipo, const LimiteCampo& limite);
// Data column c of a grid with the unit, range and decimals of its field.
void ColonnaLimitata(ZeGrid* g, int c, int tipoDato, const LimiteCampo& limite);
// A bound dimensionless edit on a double.
TZeEdit* EditAdimensionale(QWidget* genitore, const char* nome, double* var, double minimo, double massimo,
                           int decimali);
// A bound drop-down list of the items on an int, no message bits.
TZeCombo* ComboLegata(QWidget* genitore, const char* nome, const QStringList& voci, int32_t* var);
// A bound check box on an int (0 or 1), no message bits.
TZeCheck* CasellaLegata(QWidget* genitore, const char* nome, const QString& testo, int32_t* var);
// A bound radio group on an int (the item index), no message bits.
TRadioG* GruppoLegato(QWidget* genitore, const char* nome, const QString& titolo, const QStringList& voci,
                      int32_t* var);

// The bytes of a record as they were when it was taken: the record can be
// put back exactly, and compared byte by byte (padding included, which the
// bound controls never touch).
template <class T>
class CopiaRecord {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    explicit CopiaRecord(T& r) : r_(r) { std::memcpy(byte_, &r, sizeof(T)); }
    void Ripristina() const { std::memcpy(&r_, byte_, sizeof(T)); }
    bool Cambiato() const { return std::memcmp(&r_, byte_, sizeof(T)) != 0; }

private:
    T& r_;
    unsigned char byte_[sizeof(T)];
};

// The closing buttons of a dialog: "Accetta" (OK, default), "Annulla"
// (Cancel) and "Help" (the help at its context; none when help is null),
// named as given, right-aligned in the row answered. A dialog whose buttons
// say something else gives their texts.
struct PulsantiConferma {
    QPushButton* Accetta;
    QPushButton* Annulla;
    QPushButton* Help;  // null without help
    QHBoxLayout* Riga;
};
PulsantiConferma CreaPulsantiConferma(DialogoModale* d, const char* accetta, const char* annulla, const char* help,
                                      int contestoHelp, const QString& testoAccetta = QString(),
                                      const QString& testoAnnulla = QString());

// The end of a settings command: the dialog's result given, the copies are
// put back on Cancel (ripristina), otherwise the main window hears of the
// change with every bit when cambiato answers true. Answers 1 when it was
// told.
template <class R, class C>
int ConcludiImpostazioni(int risultato, R ripristina, C cambiato) {
    if (risultato == IDCANCEL) {
        ripristina();
        return 0;
    }
    if (!cambiato()) return 0;
    NotificaFinestraPrincipale(NOTIFICA_TUTTO);
    return 1;
}

// A settings command: shows the dialog modally on the live globals and
// destroys it, then ends as ConcludiImpostazioni. Answers the dialog's result.
template <class Dialogo, class R, class C>
int EseguiImpostazioni(QWidget* principale, R ripristina, C cambiato) {
    int r;
    {
        Dialogo d(principale);
        r = d.ShowModal();
    }
    ConcludiImpostazioni(r, ripristina, cambiato);
    return r;
}

// 1 when a and b agree to within a relative 1e-9 (values shown with a few
// decimals and rebuilt through unit conversions never differ by less than
// that for a reason).
int QuasiUguali(double a, double b);
