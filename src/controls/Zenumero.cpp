#include "Zenumero.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "U_limitimodello.h"
#include "Ze_msg.h"
#include "Zelingua.h"

namespace {

QString ConCampo(const QString& campo, const QString& messaggio) {
    const QString nome = campo.trimmed();
    if (nome.isEmpty()) return messaggio;
    return nome + QStringLiteral(": ") + messaggio.left(1).toLower() + messaggio.mid(1);
}

double Converti(const std::function<double(double)>& f, double v) { return f ? f(v) : v; }

// How far a number converted from the display unit may lie from a limit it
// was written for: the rounding of the conversion both ways and of the
// reading, a few units of the last binary digit.
double Rumore(double limite) { return 16 * std::numeric_limits<double>::epsilon() * std::fabs(limite); }

}  // namespace

QChar SeparatoreDecimale() {
    const QString p = QLocale().decimalPoint();
    return p.isEmpty() ? QLatin1Char('.') : p.at(0);
}

QString ConSeparatoreLocale(const std::string& testo) {
    QString q = QString::fromStdString(testo);
    const QChar sep = SeparatoreDecimale();
    if (sep != QLatin1Char('.')) q.replace(QLatin1Char('.'), sep);
    return q;
}

QString TestoValoreFinestra(double v, TipoUnita k, int decimali) {
    return ConSeparatoreLocale(TestoValoreUnita(v, k, decimali));
}

bool LeggiNumero(const QString& testo, double& v) {
    QString t = testo.trimmed();
    const QChar sep = SeparatoreDecimale();
    if (sep != QLatin1Char('.')) t.replace(sep, QLatin1Char('.'));
    // The C reader would also take hexadecimal, "inf" and "nan": a number
    // written for people has none of them.
    for (QChar c : t)
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('e') && c != QLatin1Char('E') &&
            c != QLatin1Char('+') && c != QLatin1Char('-'))
            return false;
    const std::string s = t.toStdString();
    if (s.empty()) return false;
    char* fine = nullptr;
    const double letto = std::strtod(s.c_str(), &fine);
    if (*fine != '\0' || !std::isfinite(letto)) return false;
    v = letto;
    return true;
}

QChar CarattereNumero(QChar c, bool tastierino) {
    if (tastierino && (c == QLatin1Char('.') || c == QLatin1Char(','))) return SeparatoreDecimale();
    return c;
}

GiudizioNumero GiudicaNumero(const QString& testo, const QString& mostrato, const RegolaNumero& regola) {
    GiudizioNumero g;
    const QString t = testo.trimmed();
    if (!t.isEmpty() && t == mostrato.trimmed()) {
        g.esito = EsitoNumero::Invariato;
        return g;
    }
    if (t.isEmpty()) {
        g.esito = EsitoNumero::Vuoto;
        return g;
    }
    if (!LeggiNumero(t, g.valore)) {
        g.esito = EsitoNumero::NonNumero;
        return g;
    }
    if (regola.intero && g.valore != std::trunc(g.valore)) {
        g.esito = EsitoNumero::NonIntero;
        return g;
    }
    g.interno = Converti(regola.interno, g.valore);
    if (regola.intero) g.interno = std::trunc(g.interno);
    g.esito = EsitoNumero::FuoriLimiti;
    // Compared as a double first (a conversion that overflows is no number
    // either): a number beyond what an int or a float holds must not be
    // converted to one. A limit written in the display unit and typed back
    // may come back past it in its last binary digits: it is the limit.
    if (!(g.interno >= regola.minimo - Rumore(regola.minimo) && g.interno <= regola.massimo + Rumore(regola.massimo)))
        return g;
    if (g.interno < regola.minimo)
        g.interno = regola.minimo;
    else if (g.interno > regola.massimo)
        g.interno = regola.massimo;
    if (regola.intero && std::fabs(g.interno) > std::numeric_limits<int>::max()) return g;
    if (regola.singola) {
        if (std::fabs(g.interno) > std::numeric_limits<float>::max()) return g;
        const float f = static_cast<float>(g.interno);
        if (f < static_cast<float>(regola.minimo) || f > static_cast<float>(regola.massimo)) return g;
    }
    g.esito = EsitoNumero::Preso;
    return g;
}

QString MessaggioNumero(const GiudizioNumero& giudizio, const QString& testo, const RegolaNumero& regola,
                        const QString& campo) {
    switch (giudizio.esito) {
        case EsitoNumero::Vuoto: return MessaggioVuoto(campo);
        case EsitoNumero::NonNumero: return MessaggioNonNumero(testo, campo);
        case EsitoNumero::NonIntero: return MessaggioNonIntero(testo, campo);
        case EsitoNumero::FuoriLimiti:
            // The limits as the user reads and types values: in the display unit.
            return MessaggioFuoriLimiti(Converti(regola.visualizzato, regola.minimo),
                                        Converti(regola.visualizzato, regola.massimo), regola.decimali, campo);
        case EsitoNumero::Invariato:
        case EsitoNumero::Preso: break;
    }
    return QString();
}

QString MessaggioFuoriLimiti(double minimo, double massimo, int decimali, const QString& campo) {
    const NumeriMessaggio numeri(minimo, massimo, decimali, SeparatoreDecimale().toLatin1());
    return ConCampo(campo, T("Valore fuori dai limiti ammessi [", "Value outside the allowed range [") +
                               QString::fromStdString(numeri.Minimo()) + QStringLiteral("..") +
                               QString::fromStdString(numeri.Massimo()) + QStringLiteral("]"));
}

QString MessaggioNonNumero(const QString& testo, const QString& campo) {
    return ConCampo(campo, T("Il testo \"%1\" non è un numero valido", "The text \"%1\" is not a valid number")
                               .arg(testo.trimmed()));
}

QString MessaggioNonIntero(const QString& testo, const QString& campo) {
    return ConCampo(campo, T("Il valore %1 non è un numero intero", "The value %1 is not a whole number")
                               .arg(testo.trimmed()));
}

QString MessaggioVuoto(const QString& campo) { return ConCampo(campo, T("Nessun valore immesso", "No value entered")); }
