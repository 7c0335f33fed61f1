// A number typed by the user, in a bound field or in a cell of a bound grid:
// how it is read, what a key typed brings into it, and the one judgement that
// takes it or refuses it, with the message that says why. Fields and cells
// call the same code, so that one text has one outcome in both.
#pragma once
#include <QString>
#include <functional>
#include <string>

#include "Ze_msg.h"

// The locale's decimal separator used to show and read numbers.
QChar SeparatoreDecimale();
// A C-locale number text with the locale's decimal separator.
QString ConSeparatoreLocale(const std::string& testo);
// A value (internal unit) as a window shows it: in its display unit with the
// decimals TestoValoreUnita gives, and the locale's decimal separator, as
// the fields and the cells beside it write their numbers. Files and the
// report keep the C locale's text of TestoValoreUnita.
QString TestoValoreFinestra(double v, TipoUnita k, int decimali);

// A number typed by the user (locale's or C separator) read in full: digits,
// one separator, an exponent and signs, nothing else (no hexadecimal, no
// "inf"); false when the text is not a finite number.
bool LeggiNumero(const QString& testo, double& v);
// The character a key typed into a number brings, in a field or a cell:
// the key's own, whatever it is (a letter and a blank too). The whole text
// is judged when it is committed, as a pasted one is, so that a key the
// field cannot take is refused with a word and never dropped to leave
// another number. The keypad's decimal key alone is translated: it stands
// for the decimal sign whatever the keyboard's layout prints on it, and
// gives the language's. A '.' or ',' of the main keys stays as typed: the
// judgement reads it as pasted text is read.
QChar CarattereNumero(QChar c, bool tastierino);

// What a field or a column takes: any number or only whole ones, kept in
// double or in single precision, within limits given in the internal unit.
// The user types in the display unit: `interno` converts a number typed to
// the internal unit and `visualizzato` back (none: the same unit).
struct RegolaNumero {
    bool intero = false;
    bool singola = false;
    double minimo = 0.0;
    double massimo = 0.0;
    // The decimals the control shows: its messages write the limits as it
    // would (NumeriMessaggio).
    int decimali = 0;
    std::function<double(double)> interno;
    std::function<double(double)> visualizzato;
};

// How a typed text stands against its rule.
enum class EsitoNumero {
    Invariato,    // the text the control showed for the value it holds, left as it was: the value stays
    Preso,        // a number the rule takes
    Vuoto,        // nothing typed
    NonNumero,    // not a number: a lone sign or separator, a letter, two separators ...
    NonIntero,    // a number with a fraction where only whole numbers go
    FuoriLimiti,  // a number outside the limits, by any amount
};

struct GiudizioNumero {
    EsitoNumero esito = EsitoNumero::NonNumero;
    double valore = 0.0;   // the number read, in the unit typed
    double interno = 0.0;  // the same in the internal unit, whole for a whole-number rule
    bool Preso() const { return esito == EsitoNumero::Preso; }
    bool Rifiutato() const { return esito != EsitoNumero::Preso && esito != EsitoNumero::Invariato; }
};

// The judgement of a text typed for a number (blanks around it mean
// nothing). `mostrato` is the text the control shows for the value it holds:
// that text left as it stands keeps the value, whatever its limits, as the
// user changed nothing. Any other text must read as a number, whole where
// the rule wants it, and lie within the limits once in the internal unit
// (and within what an int or a float holds); the number is never rounded
// before it is compared. A number that misses a limit only by the noise of
// the unit conversion in its last binary digits is that limit, and is
// taken as it: a limit a range message writes, typed back, is taken.
GiudizioNumero GiudicaNumero(const QString& testo, const QString& mostrato, const RegolaNumero& regola);

// The message of a refused text, in the current language, naming the field
// first when a name is given ("Origine X [m]: ...", "Quota (riga 2): ...");
// the limits in the display unit, as the control shows numbers (its
// decimals and decimal separator). Empty for a text that was not refused.
QString MessaggioNumero(const GiudizioNumero& giudizio, const QString& testo, const RegolaNumero& regola,
                        const QString& campo);

// "Valore fuori dai limiti ammessi [min..max]", the limits (display unit)
// written as a field of those decimals shows them (NumeriMessaggio, with
// the locale's decimal separator: "[0,1..294,2]", "[1..500]"), in the
// current language; with a field name it comes first, as
// "Origine X [m]: ...".
QString MessaggioFuoriLimiti(double minimo, double massimo, int decimali, const QString& campo = QString());
// "<field>: "abc" is not a number", in the current language.
QString MessaggioNonNumero(const QString& testo, const QString& campo = QString());
// "<field>: the value 2.5 is not a whole number", in the current language.
QString MessaggioNonIntero(const QString& testo, const QString& campo = QString());
// "<field>: no value entered", in the current language.
QString MessaggioVuoto(const QString& campo = QString());
