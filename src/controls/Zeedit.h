// The bound edit field: shows a program variable in the display unit chosen
// by the user, takes every key as typed, parses while the user types, and on
// leaving writes the value back after a check of the whole text (a number,
// whole where the variable is, within the range), telling a form with
// message 1425 when the stored value changed. A text counts as typed however
// the user changed it: keys, a paste by the keys, the context menu or the
// middle button, a drop. A refused text stays in the field, the value held
// unchanged, until the user mends it, with the keys (its window made the
// active one): a dialog closing with its values stays open over it, and so
// does a window without a loop of its own on its close box. Typing still
// pending when its window closes is settled while the window is whole:
// dropped (the variable as it was when the field was entered) when a dialog
// is cancelled, by "Annulla", Esc or its close box; committed otherwise. A
// field being destroyed writes and sends nothing.
#pragma once
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>

#include "QtDialogo.h"
#include "Ze_campi.h"
#include "Ze_msg.h"
#include "Zelegame.h"
#include "Zenumero.h"

class QKeyEvent;
class QLabel;

// The kind of the bound variable.
enum TipoEdit { TDOUBLE = 0, TINT = 1, TFLOAT = 2, TSTRING = 3, TCHARP = 4 };
// Fixed or exponent notation.
enum TipoNotazione { _DECIMALE = 0, _ESPONENZIALE = 1 };

// A number in the general format with the given significant digits, as the
// program shows results: "101.97", "1E-6", with the locale's separator.
QString TestoGenerale(double v, int cifre);
// A single-line field takes a text pasted or dropped as one line: the line
// breaks that end it go, the ones inside become blanks. Works on the
// field's text in place, as an edit of the user's (undo and the modified
// flag stay).
void TestoSuUnaRiga(QLineEdit* campo);
// A key held with Ctrl, Alt or Meta is a shortcut, not a character typed:
// Ctrl+V pastes, it does not type a "v".
bool Scorciatoia(const QKeyEvent* e);
// A window closing takes the typing left in its fields: a dialog closed with
// a result of its own (Accept, Yes, one of its outcomes) does, its Cancel,
// Esc and close box do not; a window that is not a dialog has no Cancel.
bool ChiusuraConValori(const QWidget* finestra);
// A control the user can reach to mend what it holds: enabled, and shown or
// on a page of a tab widget whose tab is shown.
bool Raggiungibile(const QWidget* controllo);
// Brings up the tab pages that hold the control.
void MostraPagine(QWidget* controllo);
// Gives the keys back to a control after a message about what it holds:
// its window raised and made the active one (when the message box went,
// the desktop may have given the keys to another window, or to none),
// unless a modal window other than that one stands open; then the focus.
void RestituisciTasti(QWidget* controllo);
// The close box of the control's window, when that window has no loop of
// its own (neither a dialog nor the main window), settles the typing of its
// fields and tables as a dialog's Accept does: the window stays open while
// one of them refuses what it holds. Set once per window.
void TrattieniChiusuraSuRifiuto(QWidget* controllo);

class TZeEdit : public QLineEdit, public CampoLegato, public ImmissioneInSospeso {
    Q_OBJECT
public:
    explicit TZeEdit(QWidget* genitore = nullptr);
    ~TZeEdit() override;

    // Published properties.
    TipoEdit Vtype = TDOUBLE;
    TipoNotazione VNotaz = _DECIMALE;
    double VMinimo = 0.0;
    double VMassimo = 100.0;
    TipoUnita VUnita = LUNG1;
    int VNumDec = 2;
    InsiemeTpm tipomsg;
    QPointer<QLabel> VLabelAss;
    int Tag = 0;
    // The form's own handler of a commit that changed the variable, after
    // the write and the message: whatever the form shows from the value
    // (a count, a drawing) follows each value as it is taken.
    std::function<void()> OnChange;

    // Binds the edit: var points to a double, int, float, std::string (UTF-8)
    // or a NUL-terminated char buffer, by Vtype; varMin and varMax, when
    // given, point to doubles (internal unit) re-read at every commit.
    void SetVar(void* var, void* varMin, void* varMax, int toMain);
    // Rebinds to another variable of the same kind (the unit factor is taken again).
    void SetNewInd(void* var);
    // Size in bytes of a bound char buffer, terminating NUL included. Without
    // it the buffer is taken to hold maxLength() bytes plus the NUL.
    void SetDimensioneBuffer(int byte) { dimensioneBuffer_ = byte; }

    // CampoLegato: shows the variable again / commits the current text.
    void Aggiorna() override;
    void GetValue() override;
    // The commit of a text.
    void SetValue(const QString& testo);
    // The field holds a text refused, left as it was, for the user to mend
    // (a dialog keeps itself open on it).
    bool Rifiutato() const { return RifiutoPendente(); }
    // ImmissioneInSospeso: the typing committed as leaving the field would;
    // false while the field holds a refused text.
    bool ChiudiImmissione() override;
    // What the field stands for now, in the display unit: the number typed
    // when the field would take it, otherwise the value held. Whatever a
    // dialog shows beside the field comes from here, never from a text the
    // field refuses.
    double ValoreAmmesso() const;
    // Shows the value held (Valore), or the bound text.
    void Update();

    void SetEnabled(bool abilitato);
    void SetVmin(double v);
    void SetVmax(double v);
    void Setndec(int n);
    void SetVuni(TipoUnita u);
    void SetExp(int esponenziale);
    void ChangeNotazione();
    void SetSposta(int s) { sposta_ = s; }
    // Appends the display unit to the associated label's caption, in place
    // of the one appended before.
    void SetLabel();
    // The display units changed: the field shows its value in the new unit,
    // judges and names its limits in it, and its label names it. Typing
    // not yet committed was typed under the old unit: it is committed in
    // it first, as leaving the field would; a text refused (now or before)
    // goes, the value held staying as it was.
    void SeguiUnita();

    // Run-time state, readable by tests and dialogs.
    bool Legato() const { return variabile_ != nullptr; }
    bool Digitato() const { return digitato_ != 0; }
    double Valore() const { return valore_; }
    double Fattore() const { return fattore_; }

    // The locale's decimal separator used to show and read numbers.
    static QChar SeparatoreDecimale();
    // The name the user reads for this field in messages: the associated
    // label's caption, else the accessible name, else the tool tip.
    QString NomeCampo() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    // What the field takes: its kind, its limits (re-read from the bound
    // limits when there are) and its units, for the judgement of a text.
    RegolaNumero Regola() const;
    // A number in the display unit as the field shows it, and the text the
    // field shows for the value the variable holds.
    QString TestoNumero(double v) const;
    QString TestoMostrato() const;
    // The user changed the text, whatever the way: it counts as typed.
    void Modificato();
    void Cambiato(const QString& testo);
    void Entra();
    // The value shown kept as the value at entry, in the field's own type
    // (only that one is read back).
    void TieniIngresso();
    void Esci();
    // The window of the field is closing: typing not yet committed is
    // committed or dropped as its window's result says.
    void ChiusuraFinestra();
    // Drops the typing: a bound text goes back to what it was when the field
    // was entered, and the field shows the value held.
    void Abbandona();
    // The bound text as it stands in the variable.
    QString TestoVariabile() const;
    void LeggiVariabile();
    void ScriviTesto(const QString& testo);
    double EntrataInterna() const;
    // An internal value in the display unit, with the factor of the binding,
    // and back.
    double Visualizzato(double interno) const;
    double Interno(double visualizzato) const;
    // The bound number as it stands in the variable, internal unit.
    double ValoreVariabile() const;

    int digitato_ = 0;
    // The field holds the focus (entered and not left).
    bool dentro_ = false;
    // Changed while the focus was elsewhere (a drop): entering the field
    // keeps that typing.
    bool digitatoFuori_ = false;
    // The field's own context menu is up: the focus it takes and gives back
    // is no leaving and entering of the field.
    bool menuProprio_ = false;
    double valore_ = 0.0;
    double fattore_ = 1.0;
    QString ultimoTesto_;
    // A bound text as it was when the field was entered, bound or committed.
    QString testoIngresso_;
    int ingressoInt_ = 0;
    double ingressoDouble_ = 0.0;
    double ingressoFloat_ = 0.0;
    int numDecProgetto_ = 2;
    // VNumDec as the unit corrected it last (-1 before).
    int decimaliCorretti_ = -1;
    int sposta_ = 1;
    void* variabile_ = nullptr;
    double* varMinimo_ = nullptr;
    double* varMassimo_ = nullptr;
    int toMain_ = 0;
    int dimensioneBuffer_ = 0;
    bool inCommit_ = false;
    // A refused text stays in the field, selected, until the user changes or leaves it.
    bool rifiutoInCorso_ = false;
    QString testoRifiutato_;
    // What SetLabel appended to the label's caption (the unit, after a blank).
    QString unitaEtichetta_;
    // The refused text still stands as it was refused: leaving or committing
    // it again keeps it, without a second message.
    bool RifiutoPendente() const { return rifiutoInCorso_ && text() == testoRifiutato_; }
    // Refused and told, not yet given back to the user: the action that
    // caused it is still going on.
    bool rifiutoDaRendere_ = false;
    // Refuses a text: says why, naming the field, and gives the field the focus back.
    void Rifiuta(const QString& messaggio);
};
