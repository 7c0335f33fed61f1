#include "Zeedit.h"

#include <QDialog>
#include <QFocusEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Pl_messaggi.h"
#include "Pl_types.h"
#include "Ze_stream.h"
#include "Zelingua.h"

namespace {

QString ConSeparatore(std::string s) {
    QString q = QString::fromStdString(s);
    const QChar sep = TZeEdit::SeparatoreDecimale();
    if (sep != QLatin1Char('.')) q.replace(QLatin1Char('.'), sep);
    return q;
}

}  // namespace

QString TestoLimite(double v, int decimali) {
    // The fewest decimals, from the given ones up to ten, that show the limit
    // as it is: a limit of 0.05 must not read 0.1.
    int d = std::max(0, decimali);
    std::string s = TestoFisso(v, 12, d);
    while (d < 10 && std::fabs(std::strtod(s.c_str(), nullptr) - v) > 1e-9 * std::max(1.0, std::fabs(v)))
        s = TestoFisso(v, 12, ++d);
    return ConSeparatore(s);
}

namespace {

QString ConCampo(const QString& campo, const QString& messaggio) {
    const QString nome = campo.trimmed();
    if (nome.isEmpty()) return messaggio;
    return nome + QStringLiteral(": ") + messaggio.left(1).toLower() + messaggio.mid(1);
}

}  // namespace

QString MessaggioFuoriLimiti(double minimo, double massimo, int decimali, const QString& campo) {
    return ConCampo(campo, T("Valore fuori dai limiti ammessi [", "Value outside the allowed range [") +
                               TestoLimite(minimo, decimali) + QStringLiteral("..") + TestoLimite(massimo, decimali) +
                               QStringLiteral("]"));
}

QString MessaggioNonNumero(const QString& testo, const QString& campo) {
    return ConCampo(campo, T("Il testo \"%1\" non è un numero valido", "The text \"%1\" is not a valid number")
                               .arg(testo.trimmed()));
}

QString TestoGenerale(double v, int cifre) {
    QString t = QString::number(v, 'G', std::max(1, cifre));
    const qsizetype e = t.indexOf(QLatin1Char('E'));
    if (e >= 0) {
        // Exponent without its plus sign and leading zeros, as "1E-6" or "2.5E20".
        QString esponente = t.mid(e + 1);
        const bool meno = esponente.startsWith(QLatin1Char('-'));
        if (esponente.startsWith(QLatin1Char('+')) || meno) esponente.remove(0, 1);
        while (esponente.size() > 1 && esponente.startsWith(QLatin1Char('0'))) esponente.remove(0, 1);
        t = t.left(e + 1) + (meno ? QStringLiteral("-") : QString()) + esponente;
    }
    return ConSeparatore(t.toStdString());
}

bool LeggiNumero(const QString& testo, double& v) {
    QString t = testo.trimmed();
    const QChar sep = TZeEdit::SeparatoreDecimale();
    if (sep != QLatin1Char('.')) t.replace(sep, QLatin1Char('.'));
    const std::string s = t.toStdString();
    if (s.empty()) return false;
    char* fine = nullptr;
    const double letto = std::strtod(s.c_str(), &fine);
    if (*fine != '\0' || !std::isfinite(letto)) return false;
    v = letto;
    return true;
}

QChar TZeEdit::SeparatoreDecimale() {
    const QString p = QLocale().decimalPoint();
    return p.isEmpty() ? QLatin1Char('.') : p.at(0);
}

TZeEdit::TZeEdit(QWidget* genitore) : QLineEdit(genitore) {
    setText(QStringLiteral("0"));
    resize(70, height());
    connect(this, &QLineEdit::textChanged, this, &TZeEdit::Cambiato);
}

// Nothing is written or sent from here: the window that holds the field is
// being torn down, and a form told now would walk half-destroyed children.
// Typing still pending was settled when the window closed (ChiusuraFinestra).
TZeEdit::~TZeEdit() = default;

bool TZeEdit::Converti(const QString& testo, double& v) const {
    QString t = testo.trimmed();
    const QChar sep = SeparatoreDecimale();
    if (sep != QLatin1Char('.')) t.replace(sep, QLatin1Char('.'));
    const std::string s = t.toStdString();
    if (s.empty()) return false;
    char* fine = nullptr;
    if (Vtype == TINT) {
        long n = std::strtol(s.c_str(), &fine, 10);
        if (*fine != '\0') return false;
        v = static_cast<double>(n);
        return true;
    }
    return LeggiNumero(testo, v);
}

void TZeEdit::LeggiVariabile() {
    switch (Vtype) {
        case TDOUBLE:
            valore_ = *static_cast<double*>(variabile_);
            if (valore_ != 0.0 && std::fabs(valore_) < std::pow(10.0, -VNumDec)) VNotaz = _ESPONENZIALE;
            break;
        case TINT: valore_ = *static_cast<int*>(variabile_); break;
        case TFLOAT: valore_ = *static_cast<float*>(variabile_); break;
        default: break;
    }
    if (VUnita == ANGOLI) {
        ConvertiAngolo(&valore_, ANGOLO_A_VISUALIZZATO);
    } else {
        fattore_ = FattoreConversione(VUnita, numDecProgetto_, &VNumDec);
        if (fattore_ == 0.0) fattore_ = 1.0;
        valore_ /= fattore_;
    }
}

void TZeEdit::SetVar(void* var, void* varMin, void* varMax, int toMain) {
    variabile_ = var;
    numDecProgetto_ = VNumDec;
    if (!variabile_) return;
    LeggiVariabile();
    ingressoInt_ = static_cast<int>(std::trunc(valore_));
    ingressoDouble_ = valore_;
    ingressoFloat_ = valore_;
    varMinimo_ = static_cast<double*>(varMin);
    varMassimo_ = static_cast<double*>(varMax);
    toMain_ = toMain;
    testoIngresso_ = TestoVariabile();
    Update();
    if (VLabelAss) SetLabel();
}

void TZeEdit::SetNewInd(void* var) {
    variabile_ = var;
    if (!variabile_) return;
    LeggiVariabile();
    testoIngresso_ = TestoVariabile();
    Update();
}

void TZeEdit::Aggiorna() {
    if (!variabile_) return;
    switch (Vtype) {
        case TDOUBLE: valore_ = *static_cast<double*>(variabile_); break;
        case TINT: valore_ = *static_cast<int*>(variabile_); break;
        case TFLOAT: valore_ = *static_cast<float*>(variabile_); break;
        default: break;
    }
    if (Vtype <= TFLOAT) {
        if (VUnita == ANGOLI)
            ConvertiAngolo(&valore_, ANGOLO_A_VISUALIZZATO);
        else
            valore_ /= fattore_;
    }
    testoIngresso_ = TestoVariabile();
    Update();
}

void TZeEdit::GetValue() {
    if (RifiutoPendente()) {
        rifiutoInCorso_ = false;
        digitato_ = 0;
        Update();
        return;
    }
    SetValue(text());
}

void TZeEdit::Update() {
    if (!variabile_) return;
    QString t;
    switch (Vtype) {
        case TDOUBLE:
        case TFLOAT:
            if (VNotaz == _ESPONENZIALE) {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.*E", std::max(0, VNumDec - 1), valore_);
                t = ConSeparatore(buf);
            } else {
                t = ConSeparatore(TestoFisso(valore_, 15, VNumDec));
            }
            break;
        case TINT: t = QString::number(static_cast<long long>(std::trunc(valore_))); break;
        case TSTRING: t = QString::fromStdString(*static_cast<std::string*>(variabile_)); break;
        case TCHARP: t = QString::fromUtf8(static_cast<const char*>(variabile_)); break;
    }
    setText(t);
}

void TZeEdit::ScriviTesto(const QString& testo) {
    if (Vtype == TSTRING) {
        *static_cast<std::string*>(variabile_) = testo.toStdString();
        return;
    }
    // A char buffer: at most its size less the NUL, cut at a character boundary.
    QByteArray b = testo.toUtf8();
    int spazio = dimensioneBuffer_ > 0 ? dimensioneBuffer_ - 1 : maxLength();
    if (spazio < 0) spazio = 0;
    b.truncate(static_cast<qsizetype>(
        LunghezzaTaglioUtf8(b.constData(), static_cast<size_t>(b.size()), static_cast<size_t>(spazio))));
    char* buffer = static_cast<char*>(variabile_);
    std::memcpy(buffer, b.constData(), static_cast<size_t>(b.size()));
    buffer[b.size()] = '\0';
}

double TZeEdit::Visualizzato(double interno) const {
    if (VUnita == ANGOLI) {
        ConvertiAngolo(&interno, ANGOLO_A_VISUALIZZATO);
        return interno;
    }
    return interno / fattore_;
}

double TZeEdit::EntrataInterna() const {
    double v = Vtype == TINT ? ingressoInt_ : Vtype == TFLOAT ? ingressoFloat_ : ingressoDouble_;
    if (VUnita == ANGOLI) {
        ConvertiAngolo(&v, ANGOLO_A_INTERNO);
        return v;
    }
    return v * fattore_;
}

void TZeEdit::SetValue(const QString& testo) {
    if (!variabile_ || inCommit_) return;
    inCommit_ = true;
    const double tolleranza = (VNumDec != 0 && VNotaz == _DECIMALE) ? std::pow(10.0, -VNumDec) : 0.0;
    bool cambiato = false;
    bool rifiutato = false;
    bool fuoriLimiti = false;

    if (Vtype == TSTRING || Vtype == TCHARP) {
        ScriviTesto(testo);
        cambiato = isModified();
        testoIngresso_ = TestoVariabile();
    } else {
        if (varMinimo_) VMinimo = *varMinimo_;
        if (varMassimo_) VMassimo = *varMassimo_;
        const QString t = testo.trimmed();
        const bool vuoto = t.isEmpty() || t == QLatin1String("-");
        double letto = 0.0;
        const bool valido = !vuoto && Converti(t, letto);
        if (valido) valore_ = letto;
        if (!valido) {
            rifiutato = true;
        } else if (Vtype == TINT) {
            const int v = static_cast<int>(std::trunc(valore_ * fattore_));
            if (v < VMinimo || v > VMassimo) {
                rifiutato = fuoriLimiti = true;
            } else {
                int* var = static_cast<int*>(variabile_);
                cambiato = v != static_cast<int>(std::trunc(EntrataInterna()));
                *var = v;
                ingressoInt_ = static_cast<int>(std::trunc(valore_));
            }
        } else if (Vtype == TDOUBLE) {
            if (std::fabs(valore_ - ingressoDouble_) > tolleranza) {
                double v = valore_;
                if (VUnita == ANGOLI)
                    ConvertiAngolo(&v, ANGOLO_A_INTERNO);
                else
                    v *= fattore_;
                if (v < VMinimo || v > VMassimo) {
                    rifiutato = fuoriLimiti = true;
                } else {
                    cambiato = v != EntrataInterna();
                    *static_cast<double*>(variabile_) = v;
                    ingressoDouble_ = valore_;
                }
            } else {
                valore_ = ingressoDouble_;
            }
        } else {  // TFLOAT
            const float v = static_cast<float>(valore_ * fattore_);
            if (v < static_cast<float>(VMinimo) || v > static_cast<float>(VMassimo)) {
                rifiutato = fuoriLimiti = true;
            } else {
                cambiato = v != static_cast<float>(EntrataInterna());
                *static_cast<float*>(variabile_) = v;
                ingressoFloat_ = valore_;
            }
        }
        if (rifiutato) {
            // The variable goes back to the value shown at entry; the refused
            // text stays in the field for the user to mend.
            const double entrata = EntrataInterna();
            switch (Vtype) {
                case TINT:
                    *static_cast<int*>(variabile_) = static_cast<int>(std::trunc(entrata));
                    valore_ = ingressoInt_;
                    break;
                case TFLOAT:
                    *static_cast<float*>(variabile_) = static_cast<float>(entrata);
                    valore_ = ingressoFloat_;
                    break;
                default:
                    *static_cast<double*>(variabile_) = entrata;
                    valore_ = ingressoDouble_;
                    break;
            }
            cambiato = false;
            // The limits as the user reads and types values: in the display unit.
            Rifiuta(fuoriLimiti ? MessaggioFuoriLimiti(Visualizzato(VMinimo), Visualizzato(VMassimo), 1, NomeCampo())
                                : MessaggioNonNumero(t, NomeCampo()));
        }
    }
    inCommit_ = false;
    // What was typed is settled: leaving the field, or its window closing,
    // does not commit it a second time.
    if (!rifiutato) digitato_ = 0;
    if (cambiato) InviaNotificaControllo(this, tipomsg, toMain_, Tag);
}

QString TZeEdit::NomeCampo() const {
    QString nome;
    if (VLabelAss) nome = VLabelAss->text();
    if (nome.trimmed().isEmpty()) nome = accessibleName();
    if (nome.trimmed().isEmpty()) nome = toolTip();
    // A caption aligned by spaces and closed by ':' or '=' ("Smorzamento
    // =") names its field by its words.
    nome = nome.simplified();
    nome.remove(QLatin1Char('&'));
    while (nome.endsWith(QLatin1Char(':')) || nome.endsWith(QLatin1Char('='))) nome = nome.chopped(1).trimmed();
    return nome;
}

void TZeEdit::Rifiuta(const QString& messaggio) {
    rifiutoInCorso_ = true;
    ShowMessage(messaggio.toStdString());
    if (text().trimmed().isEmpty()) Update();
    testoRifiutato_ = text();
    // Back to the refused field once the focus change that caused the commit
    // is over, its text selected so that the next keys replace it.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() || !isEnabled()) return;
        setFocus(Qt::OtherFocusReason);
        selectAll();
    });
    selectAll();
}

void TZeEdit::SetEnabled(bool abilitato) {
    QPalette p = palette();
    const TColor c = abilitato ? clWhite : static_cast<TColor>(15790310);
    p.setColor(QPalette::Base, QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    setPalette(p);
    setEnabled(abilitato);
}

void TZeEdit::SetVmin(double v) {
    if (v == VMinimo) return;
    VMinimo = v;
    Update();
}

void TZeEdit::SetVmax(double v) {
    if (v == VMassimo) return;
    VMassimo = v;
    Update();
}

void TZeEdit::Setndec(int n) {
    if (n == VNumDec) return;
    VNumDec = n;
    Update();
}

void TZeEdit::SetVuni(TipoUnita u) {
    if (u == VUnita) return;
    VUnita = u;
    Update();
}

void TZeEdit::SetExp(int esponenziale) {
    if (Vtype != TDOUBLE && Vtype != TFLOAT) return;
    VNotaz = esponenziale ? _ESPONENZIALE : _DECIMALE;
    Update();
}

void TZeEdit::ChangeNotazione() {
    if (Vtype != TDOUBLE && Vtype != TFLOAT) return;
    VNotaz = VNotaz == _DECIMALE ? _ESPONENZIALE : _DECIMALE;
    Update();
}

void TZeEdit::SetLabel() {
    if (!VLabelAss) return;
    QString c = VLabelAss->text();
    const QString unita = QString::fromStdString(EtichettaUnita(VUnita));
    if (c.contains(QLatin1String("Label")))
        c.clear();
    else if (!unita.isEmpty())
        c += QLatin1Char(' ');
    c += unita;
    VLabelAss->setText(c);
}

QChar TZeEdit::FiltraTasto(QChar c) const {
    if (Vtype == TSTRING || Vtype == TCHARP) return c;
    const QString t = text();
    const bool tuttoSelezionato = selectedText().size() == t.size();
    const bool numeroReale = Vtype == TDOUBLE || Vtype == TFLOAT;
    const bool haEsponente = t.contains(QLatin1Char('E')) || t.contains(QLatin1Char('e'));
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QChar(8)) return c;
    if (numeroReale && (c == QLatin1Char('e') || c == QLatin1Char('E'))) {
        if (t.isEmpty() || tuttoSelezionato || haEsponente) return QChar();
        return QLatin1Char('E');
    }
    if (Vtype != TINT && (c == QLatin1Char('.') || c == QLatin1Char(','))) {
        if (tuttoSelezionato) return QChar();
        if (t.contains(SeparatoreDecimale()) || haEsponente) return QChar();
        return SeparatoreDecimale();
    }
    if (c == QLatin1Char('-')) {
        // A leading minus wherever the range allows negative values: typed at
        // the start of the text or over a selection that begins there.
        const double minimo = varMinimo_ ? *varMinimo_ : VMinimo;
        const int inizio = hasSelectedText() ? selectionStart() : cursorPosition();
        const QString resto = hasSelectedText() ? QString(t).remove(selectionStart(), selectedText().size()) : t;
        if (minimo < 0 && inizio == 0 && !resto.startsWith(QLatin1Char('-'))) return c;
        if (numeroReale && !t.isEmpty() && (t.back() == QLatin1Char('E') || t.back() == QLatin1Char('e'))) return c;
    }
    return QChar();
}

void TZeEdit::keyPressEvent(QKeyEvent* e) {
    if (sposta_ && (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up)) {
        focusNextPrevChild(e->key() == Qt::Key_Down);
        return;
    }
    if (e->key() == Qt::Key_Delete) {
        digitato_ = 1;
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QString testo = e->text();
    // The filter is for typed characters: Enter, Esc, Tab and the other
    // dialog keys go on to the line edit, which passes them to the dialog.
    const bool carattere = testo.size() == 1 && (testo.at(0).isPrint() || testo.at(0) == QChar(8));
    if (!carattere || Vtype == TSTRING || Vtype == TCHARP) {
        if (testo.size() == 1 && testo.at(0).isPrint()) digitato_ = 1;
        if (e->key() == Qt::Key_Backspace) digitato_ = 1;
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QChar c = FiltraTasto(testo.at(0));
    if (c.isNull()) return;  // refused: swallowed
    digitato_ = 1;
    if (c == testo.at(0)) {
        QLineEdit::keyPressEvent(e);
    } else {
        insert(QString(c));
    }
}

void TZeEdit::Entra() {
    if (variabile_) {
        switch (Vtype) {
            case TINT: ingressoInt_ = static_cast<int>(std::trunc(valore_)); break;
            case TFLOAT: ingressoFloat_ = valore_; break;
            default: ingressoDouble_ = valore_; break;
        }
        if (!digitato_) testoIngresso_ = TestoVariabile();
    }
    digitato_ = 0;
    rifiutoInCorso_ = false;
}

void TZeEdit::Esci() {
    if (!variabile_) return;
    if (RifiutoPendente()) {
        rifiutoInCorso_ = false;
        digitato_ = 0;
        Update();
        return;
    }
    rifiutoInCorso_ = false;
    if (digitato_) SetValue(text());
    // A refused text is kept; otherwise the field shows the value held.
    if (!rifiutoInCorso_) Update();
}

void TZeEdit::focusInEvent(QFocusEvent* e) {
    Entra();
    QLineEdit::focusInEvent(e);
}

void TZeEdit::focusOutEvent(QFocusEvent* e) {
    // The focus leaves because the window is going (hidden after it was
    // shown): that is not leaving the field for another one of the form.
    const QWidget* w = window();
    if (w != this && w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide))
        ChiusuraFinestra();
    else
        Esci();
    QLineEdit::focusOutEvent(e);
}

void TZeEdit::hideEvent(QHideEvent* e) {
    QLineEdit::hideEvent(e);
    // Hidden with its window (not by a page change or a minimised window).
    if (!e->spontaneous() && window() != this && !window()->isVisible()) ChiusuraFinestra();
}

void TZeEdit::ChiusuraFinestra() {
    if (!variabile_ || !digitato_) return;
    // A dialog closed with a result of its own (Accept, Yes, one of its
    // outcomes) takes the typed text, as leaving the field would; its
    // Cancel, Esc and close box change nothing. A window that is not a
    // dialog has no Cancel: closing it is leaving the field.
    const auto* d = qobject_cast<const QDialog*>(window());
    const bool accettato = !d || (d->result() != QDialog::Rejected && d->result() != IDCANCEL);
    if (accettato && !RifiutoPendente())
        SetValue(text());
    else
        Abbandona();
}

void TZeEdit::Abbandona() {
    // The text put back is no change: nobody is told (the window may be
    // going, its own part already gone).
    const QSignalBlocker blocco(this);
    if (Vtype == TSTRING || Vtype == TCHARP) ScriviTesto(testoIngresso_);
    switch (Vtype) {
        case TINT: valore_ = ingressoInt_; break;
        case TFLOAT: valore_ = ingressoFloat_; break;
        default: valore_ = ingressoDouble_; break;
    }
    digitato_ = 0;
    rifiutoInCorso_ = false;
    Update();
}

QString TZeEdit::TestoVariabile() const {
    if (!variabile_) return QString();
    if (Vtype == TSTRING) return QString::fromStdString(*static_cast<const std::string*>(variabile_));
    if (Vtype == TCHARP) return QString::fromUtf8(static_cast<const char*>(variabile_));
    return QString();
}

void TZeEdit::Cambiato(const QString& testo) {
    if (digitato_ && variabile_ && !testo.isEmpty() && testo != QLatin1String("-")) {
        double v = 0.0;
        switch (Vtype) {
            case TDOUBLE:
            case TFLOAT:
            case TINT:
                if (Converti(testo, v)) valore_ = v;
                break;
            case TSTRING:
            case TCHARP: ScriviTesto(testo); break;
        }
    }
    ultimoTesto_ = testo;
}
