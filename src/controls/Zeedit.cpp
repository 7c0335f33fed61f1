#include "Zeedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHideEvent>
#include <QShowEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QPalette>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <cstring>

#include "Pl_messaggi.h"
#include "Pl_types.h"
#include "QtNotifica.h"
#include "Ze_stream.h"
#include "Zelingua.h"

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
    return ConSeparatoreLocale(t.toStdString());
}

void TestoSuUnaRiga(QLineEdit* campo) {
    const QString t = campo->text();
    auto aCapo = [](QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); };
    if (std::none_of(t.begin(), t.end(), aCapo)) return;
    qsizetype fine = t.size();
    while (fine > 0 && aCapo(t.at(fine - 1))) --fine;
    QString riga;
    for (qsizetype i = 0; i < fine; ++i) {
        if (!aCapo(t.at(i))) {
            riga += t.at(i);
        } else if (!riga.endsWith(QLatin1Char(' '))) {
            riga += QLatin1Char(' ');
        }
    }
    // Through the field's own editing: one more step of its undo, and the
    // text stays modified by the user.
    campo->selectAll();
    campo->insert(riga);
}

bool Scorciatoia(const QKeyEvent* e) {
    return (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
}

bool ChiusuraConValori(const QWidget* finestra) {
    const auto* d = qobject_cast<const QDialog*>(finestra);
    return !d || RisultatoConValori(d->result());
}

namespace {

// The tab widget of which the widget is a page, with the page's index; null
// when it is none's.
QTabWidget* SchedaDi(const QWidget* pagina, int& indice) {
    const QWidget* pila = pagina->parentWidget();
    auto* schede = pila ? qobject_cast<QTabWidget*>(pila->parentWidget()) : nullptr;
    indice = schede ? schede->indexOf(const_cast<QWidget*>(pagina)) : -1;
    return indice >= 0 ? schede : nullptr;
}

}  // namespace

bool Raggiungibile(const QWidget* controllo) {
    if (!controllo->isEnabled()) return false;
    for (const QWidget* w = controllo; w && !w->isWindow(); w = w->parentWidget()) {
        int i = 0;
        if (const QTabWidget* schede = SchedaDi(w, i)) {
            if (!schede->isTabVisible(i)) return false;
        } else if (w->isHidden()) {
            return false;
        }
    }
    return true;
}

void MostraPagine(QWidget* controllo) {
    for (QWidget* w = controllo; w && !w->isWindow(); w = w->parentWidget()) {
        int i = 0;
        if (QTabWidget* schede = SchedaDi(w, i)) schede->setCurrentIndex(i);
    }
}

void RestituisciTasti(QWidget* controllo) {
    QWidget* finestra = controllo->window();
    const QWidget* modale = QApplication::activeModalWidget();
    if (finestra->isVisible() && !finestra->isActiveWindow() && (!modale || modale == finestra)) {
        finestra->raise();
        finestra->activateWindow();
    }
    controllo->setFocus(Qt::OtherFocusReason);
}

namespace {

// Keeps a window open on its close box while a control of it refuses what
// it holds; a child of the window it watches.
class GuardiaChiusura : public QObject {
public:
    explicit GuardiaChiusura(QWidget* finestra) : QObject(finestra) { setObjectName(Nome()); }
    static QString Nome() { return QStringLiteral("GuardiaChiusura"); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != parent() || e->type() != QEvent::Close || !e->spontaneous()) return false;
        if (ImmissioniAccettate(static_cast<QWidget*>(o))) return false;
        e->ignore();
        return true;
    }
};

}  // namespace

void TrattieniChiusuraSuRifiuto(QWidget* controllo) {
    QWidget* finestra = controllo->window();
    // A dialog settles its typing on the results that take it; the main
    // window's close has questions of its own.
    if (finestra == controllo || qobject_cast<QDialog*>(finestra) || finestra == FinestraPrincipale()) return;
    if (finestra->findChild<QObject*>(GuardiaChiusura::Nome(), Qt::FindDirectChildrenOnly)) return;
    finestra->installEventFilter(new GuardiaChiusura(finestra));
}

QChar TZeEdit::SeparatoreDecimale() { return ::SeparatoreDecimale(); }

TZeEdit::TZeEdit(QWidget* genitore) : QLineEdit(genitore) {
    setText(QStringLiteral("0"));
    resize(70, height());
    connect(this, &QLineEdit::textChanged, this, &TZeEdit::Cambiato);
    connect(this, &QLineEdit::textEdited, this, &TZeEdit::Modificato);
}

// Nothing is written or sent from here: the window that holds the field is
// being torn down, and a form told now would walk half-destroyed children.
// Typing still pending was settled when the window closed (ChiusuraFinestra).
TZeEdit::~TZeEdit() = default;

RegolaNumero TZeEdit::Regola() const {
    RegolaNumero r;
    r.intero = Vtype == TINT;
    r.singola = Vtype == TFLOAT;
    r.minimo = varMinimo_ ? *varMinimo_ : VMinimo;
    r.massimo = varMassimo_ ? *varMassimo_ : VMassimo;
    r.decimali = Vtype == TINT ? 0 : VNumDec;
    r.interno = [this](double v) { return Interno(v); };
    r.visualizzato = [this](double v) { return Visualizzato(v); };
    return r;
}

double TZeEdit::ValoreVariabile() const {
    switch (Vtype) {
        case TDOUBLE: return *static_cast<const double*>(variabile_);
        case TINT: return *static_cast<const int*>(variabile_);
        case TFLOAT: return *static_cast<const float*>(variabile_);
        default: return 0.0;
    }
}

double TZeEdit::ValoreAmmesso() const {
    if (Vtype != TSTRING && Vtype != TCHARP) {
        const GiudizioNumero g = GiudicaNumero(text(), TestoMostrato(), Regola());
        if (g.Preso()) return g.valore;
    }
    if (!variabile_ || Vtype == TSTRING || Vtype == TCHARP) return valore_;
    return Visualizzato(ValoreVariabile());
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
        decimaliCorretti_ = VNumDec;
        if (fattore_ == 0.0) fattore_ = 1.0;
        valore_ /= fattore_;
    }
}

void TZeEdit::SetVar(void* var, void* varMin, void* varMax, int toMain) {
    variabile_ = var;
    // The decimals asked for, not the ones the unit made of them at the
    // binding before (bound again, the field would lose one each time).
    if (VNumDec != decimaliCorretti_) numDecProgetto_ = VNumDec;
    if (!variabile_) return;
    LeggiVariabile();
    TieniIngresso();
    varMinimo_ = static_cast<double*>(varMin);
    varMassimo_ = static_cast<double*>(varMax);
    toMain_ = toMain;
    testoIngresso_ = TestoVariabile();
    Update();
    if (VLabelAss) SetLabel();
}

void TZeEdit::TieniIngresso() {
    switch (Vtype) {
        // A whole-number variable shown in another unit may read beyond an
        // int: it is held at the int's ends.
        case TINT:
            ingressoInt_ = static_cast<int>(std::clamp(std::trunc(valore_), double(std::numeric_limits<int>::min()),
                                                       double(std::numeric_limits<int>::max())));
            break;
        case TFLOAT: ingressoFloat_ = valore_; break;
        default: ingressoDouble_ = valore_; break;
    }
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
    // The variable shown again: a text refused before is gone.
    rifiutoInCorso_ = false;
    Update();
}

void TZeEdit::GetValue() {
    // A refused text left as it was refused was judged and told already: it
    // stays for the user to mend, the value held unchanged.
    if (RifiutoPendente()) return;
    SetValue(text());
}

bool TZeEdit::ChiudiImmissione() {
    if (!variabile_ || Vtype == TSTRING || Vtype == TCHARP || !Raggiungibile(this)) return true;
    if (RifiutoPendente()) {
        // Refused by the very action that closes (the focus leaving for the
        // button clicked): told once is enough. Otherwise told again, as the
        // dialog does not close over it.
        if (rifiutoDaRendere_) return false;
        SetValue(text());
        return !RifiutoPendente();
    }
    if (!digitato_) return true;
    SetValue(text());
    if (RifiutoPendente()) return false;
    Update();
    return true;
}

QString TZeEdit::TestoNumero(double v) const {
    if (Vtype == TINT) return QString::number(static_cast<long long>(std::trunc(v)));
    if (VNotaz == _ESPONENZIALE) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*E", std::max(0, VNumDec - 1), v);
        return ConSeparatoreLocale(buf);
    }
    return ConSeparatoreLocale(TestoFisso(v, 15, VNumDec));
}

QString TZeEdit::TestoMostrato() const {
    if (!variabile_ || Vtype == TSTRING || Vtype == TCHARP) return QString();
    return TestoNumero(Visualizzato(ValoreVariabile()));
}

void TZeEdit::Update() {
    if (!variabile_) return;
    switch (Vtype) {
        case TDOUBLE:
        case TFLOAT:
        case TINT: setText(TestoNumero(valore_)); break;
        case TSTRING: setText(QString::fromStdString(*static_cast<std::string*>(variabile_))); break;
        case TCHARP: setText(QString::fromUtf8(static_cast<const char*>(variabile_))); break;
    }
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

double TZeEdit::Interno(double visualizzato) const {
    if (VUnita == ANGOLI) {
        ConvertiAngolo(&visualizzato, ANGOLO_A_INTERNO);
        return visualizzato;
    }
    return visualizzato * fattore_;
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
    bool cambiato = false;
    bool rifiutato = false;

    if (Vtype == TSTRING || Vtype == TCHARP) {
        ScriviTesto(testo);
        cambiato = isModified();
        testoIngresso_ = TestoVariabile();
    } else {
        if (varMinimo_) VMinimo = *varMinimo_;
        if (varMassimo_) VMassimo = *varMassimo_;
        const QString t = testo.trimmed();
        const RegolaNumero regola = Regola();
        const GiudizioNumero g = GiudicaNumero(t, TestoMostrato(), regola);
        if (g.esito == EsitoNumero::Invariato) {
            // The text shown, left as it was: the value held stays as it is.
            valore_ = Visualizzato(ValoreVariabile());
        } else if (g.Rifiutato()) {
            rifiutato = true;
        } else if (Vtype == TINT) {
            valore_ = g.valore;
            const int v = static_cast<int>(g.interno);
            cambiato = v != static_cast<int>(std::trunc(EntrataInterna()));
            *static_cast<int*>(variabile_) = v;
            TieniIngresso();
        } else if (Vtype == TDOUBLE) {
            // A text other than the one shown is taken whole, whatever the
            // decimals the field shows.
            valore_ = g.valore;
            cambiato = g.interno != EntrataInterna();
            *static_cast<double*>(variabile_) = g.interno;
            ingressoDouble_ = valore_;
        } else {  // TFLOAT
            valore_ = g.valore;
            const float v = static_cast<float>(g.interno);
            cambiato = v != static_cast<float>(EntrataInterna());
            *static_cast<float*>(variabile_) = v;
            ingressoFloat_ = valore_;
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
            Rifiuta(MessaggioNumero(g, t, regola, NomeCampo()));
        }
    }
    inCommit_ = false;
    // What was typed is settled: leaving the field, or its window closing,
    // does not commit it a second time. Typing brought in from outside the
    // field (a drop) has had its judgement too, taken or refused.
    if (!rifiutato) {
        digitato_ = 0;
        rifiutoInCorso_ = false;
    }
    digitatoFuori_ = false;
    if (!cambiato) return;
    InviaNotificaControllo(this, tipomsg, toMain_, Tag);
    if (OnChange) OnChange();
}

namespace {

// The layout that holds the widget itself, searched from its parent's.
QLayout* LayoutDi(const QWidget* w, QLayout* l) {
    if (!l) return nullptr;
    if (l->indexOf(w) >= 0) return l;
    for (int i = 0; i < l->count(); ++i)
        if (QLayout* trovato = LayoutDi(w, l->itemAt(i)->layout())) return trovato;
    return nullptr;
}

// The caption of a label; with `scelte`, of a check box or a radio button
// too (a switch that gives the field beside it its meaning).
QString TestoEtichetta(const QWidget* w, bool scelte = true) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text().trimmed();
    if (scelte && (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)))
        return static_cast<const QAbstractButton*>(w)->text().trimmed();
    return QString();
}

// A text that names something: words, not just a unit in brackets.
bool HaParole(const QString& testo) {
    static const QRegularExpression unita(QStringLiteral("\\[[^\\]]*\\]"));
    const QString t = QString(testo).remove(unita);
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// In a grid, the caption to the left of a field on its row: the nearest
// label or check box, or, in a group of choices that spans several rows,
// the choice on the field's row ("Assegna Y" beside the Y field).
QString DidascaliaSullaRiga(const QGridLayout* g, int riga, int colonna) {
    for (int c = colonna - 1; c >= 0; --c) {
        QLayoutItem* v = g->itemAtPosition(riga, c);
        if (!v || !v->widget()) continue;
        QString t = TestoEtichetta(v->widget());
        if (t.isEmpty()) {
            int r0 = 0, c0 = 0, righe = 0, colonne = 0;
            g->getItemPosition(g->indexOf(v->widget()), &r0, &c0, &righe, &colonne);
            const auto scelte = v->widget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
            if (righe > 1 && riga - r0 < scelte.size()) t = scelte.at(riga - r0)->text().trimmed();
        }
        if (!t.isEmpty()) return t;
    }
    return QString();
}

// The caption the user reads for a field placed without a label of its
// own: a label whose buddy it is; in a grid, the caption on its row and the
// heading of its column ("Origine" over "X"); in a row or a column of
// widgets, the caption just before it; alone in a group box, the box's
// title.
QString DidascaliaNelLayout(const QWidget* campo) {
    if (const QWidget* finestra = campo->window())
        for (const QLabel* l : finestra->findChildren<QLabel*>())
            if (l->buddy() == campo && HaParole(l->text())) return l->text();
    const QWidget* genitore = campo->parentWidget();
    QLayout* l = genitore ? LayoutDi(campo, genitore->layout()) : nullptr;
    QString nome;
    if (auto* g = qobject_cast<QGridLayout*>(l)) {
        int riga = 0, colonna = 0, righe = 0, colonne = 0;
        g->getItemPosition(g->indexOf(campo), &riga, &colonna, &righe, &colonne);
        // The heading of its column: the nearest caption above it that
        // heads that column alone, not one across the grid.
        QString intestazione;
        for (int r = riga - 1; r >= 0 && intestazione.isEmpty(); --r) {
            QLayoutItem* v = g->itemAtPosition(r, colonna);
            if (!v || !v->widget()) continue;
            int r0 = 0, c0 = 0, righeTitolo = 0, colonneTitolo = 0;
            g->getItemPosition(g->indexOf(v->widget()), &r0, &c0, &righeTitolo, &colonneTitolo);
            if (colonneTitolo == 1) intestazione = TestoEtichetta(v->widget(), false);
        }
        nome = (intestazione + QLatin1Char(' ') + DidascaliaSullaRiga(g, riga, colonna)).trimmed();
    } else if (l) {
        for (int i = l->indexOf(campo) - 1; i >= 0; --i)
            if (const QWidget* v = l->itemAt(i)->widget()) {
                nome = TestoEtichetta(v);
                break;
            }
    }
    if (!HaParole(nome))
        if (const auto* box = qobject_cast<const QGroupBox*>(genitore)) nome = box->title();
    return nome;
}

}  // namespace

QString TZeEdit::NomeCampo() const {
    // The associated label carries the unit already (SetLabel); a name
    // found elsewhere gets it here, for the limits of a message are in it.
    QString nome = VLabelAss ? VLabelAss->text() : QString();
    const bool conUnita = HaParole(nome);
    if (!conUnita) nome = accessibleName();
    if (!HaParole(nome)) nome = toolTip();
    if (!HaParole(nome)) nome = DidascaliaNelLayout(this);
    if (!HaParole(nome)) return QString();
    // A caption aligned by spaces and closed by ':' or '=' ("Smorzamento
    // =") names its field by its words.
    nome = nome.simplified();
    nome.remove(QLatin1Char('&'));
    while (nome.endsWith(QLatin1Char(':')) || nome.endsWith(QLatin1Char('='))) nome = nome.chopped(1).trimmed();
    const QString unita =
        Vtype == TSTRING || Vtype == TCHARP ? QString() : QString::fromStdString(EtichettaUnita(VUnita));
    if (!conUnita && !unita.isEmpty() && !nome.contains(QLatin1Char('['))) nome += QLatin1Char(' ') + unita;
    return nome;
}

void TZeEdit::Rifiuta(const QString& messaggio) {
    // An emptied field shows the value held again.
    if (text().trimmed().isEmpty()) Update();
    // Refused before it is said: the message box takes the focus while it is
    // up and gives it back, which is no leaving and entering of the field.
    rifiutoInCorso_ = true;
    testoRifiutato_ = text();
    rifiutoDaRendere_ = true;
    ShowMessage(messaggio.toStdString());
    // Back to the refused field once the focus change that caused the commit
    // is over (its page brought up), its text selected so that the next keys
    // replace it.
    QTimer::singleShot(0, this, [this] {
        rifiutoDaRendere_ = false;
        MostraPagine(this);
        if (!isVisible() || !isEnabled()) return;
        RestituisciTasti(this);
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
    // A label names one unit, the field's of the moment: the one appended
    // before (a binding again, a change of units) goes.
    if (!unitaEtichetta_.isEmpty() && c.endsWith(unitaEtichetta_)) c.chop(unitaEtichetta_.size());
    const QString unita = QString::fromStdString(EtichettaUnita(VUnita));
    if (c.contains(QLatin1String("Label"))) {
        c.clear();
        unitaEtichetta_ = unita;
    } else {
        unitaEtichetta_ = unita.isEmpty() ? QString() : QLatin1Char(' ') + unita;
    }
    VLabelAss->setText(c + unitaEtichetta_);
}

void TZeEdit::SeguiUnita() {
    if (!variabile_ || Vtype == TSTRING || Vtype == TCHARP || VUnita == UDIM) return;
    if (digitato_ && !RifiutoPendente()) SetValue(text());
    // What stands in the field now is the value held, in the new unit.
    digitato_ = 0;
    digitatoFuori_ = false;
    rifiutoInCorso_ = false;
    LeggiVariabile();
    TieniIngresso();
    Update();
    SetLabel();
}

void TZeEdit::keyPressEvent(QKeyEvent* e) {
    if (sposta_ && (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up)) {
        focusNextPrevChild(e->key() == Qt::Key_Down);
        return;
    }
    const QString testo = e->text();
    // Every key goes on to the line edit as typed (Enter, Esc, Tab, the
    // editing keys and the shortcuts too, the dialog keys on to the
    // dialog); in a number field the keypad's decimal key gives the
    // language's decimal sign.
    const bool carattere = testo.size() == 1 && testo.at(0).isPrint() && !Scorciatoia(e);
    const QChar c = carattere && Vtype != TSTRING && Vtype != TCHARP
                        ? CarattereNumero(testo.at(0), e->modifiers().testFlag(Qt::KeypadModifier))
                        : QChar();
    if (c.isNull() || c == testo.at(0)) {
        QLineEdit::keyPressEvent(e);
    } else {
        insert(QString(c));
    }
}

void TZeEdit::Entra() {
    // Back to a refused text left as it was: still refused, still typed.
    if (RifiutoPendente()) return;
    rifiutoInCorso_ = false;
    // Typing brought in while the focus was elsewhere (a drop) is the
    // user's: it stays, and so does the value it will be compared with.
    if (digitatoFuori_) {
        digitatoFuori_ = false;
        return;
    }
    if (variabile_) {
        TieniIngresso();
        if (!digitato_) testoIngresso_ = TestoVariabile();
    }
    digitato_ = 0;
}

void TZeEdit::Esci() {
    if (!variabile_) return;
    // A refused text left as it was refused stays for the user to mend,
    // without a second message; the value held is unchanged, and a dialog
    // does not close over it.
    if (RifiutoPendente()) return;
    rifiutoInCorso_ = false;
    if (digitato_) SetValue(text());
    // A refused text is kept; otherwise the field shows the value held.
    if (!rifiutoInCorso_) Update();
}

void TZeEdit::focusInEvent(QFocusEvent* e) {
    dentro_ = true;
    // Back from the field's own context menu: the field was never left.
    if (e->reason() == Qt::PopupFocusReason && menuProprio_)
        menuProprio_ = false;
    else
        Entra();
    QLineEdit::focusInEvent(e);
}

void TZeEdit::focusOutEvent(QFocusEvent* e) {
    // The field's own context menu takes the focus for a while: its Paste
    // goes into the text (and over the selection) as it stands.
    if (e->reason() == Qt::PopupFocusReason) {
        const QWidget* menu = QApplication::activePopupWidget();
        if (menu && menu->parentWidget() == this) {
            menuProprio_ = true;
            QLineEdit::focusOutEvent(e);
            return;
        }
    }
    dentro_ = false;
    // The focus leaves because the window is going (hidden after it was
    // shown): that is not leaving the field for another one of the form.
    const QWidget* w = window();
    if (w != this && w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide))
        ChiusuraFinestra();
    else
        Esci();
    QLineEdit::focusOutEvent(e);
}

void TZeEdit::showEvent(QShowEvent* e) {
    QLineEdit::showEvent(e);
    TrattieniChiusuraSuRifiuto(this);
}

void TZeEdit::hideEvent(QHideEvent* e) {
    QLineEdit::hideEvent(e);
    // Hidden with its window (not by a page change or a minimised window).
    if (!e->spontaneous() && window() != this && !window()->isVisible()) ChiusuraFinestra();
}

void TZeEdit::ChiusuraFinestra() {
    if (!variabile_ || !digitato_) return;
    // Taken as leaving the field would take it, or dropped, as the window's
    // result says.
    if (ChiusuraConValori(window()) && !RifiutoPendente())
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
    digitatoFuori_ = false;
    rifiutoInCorso_ = false;
    Update();
}

QString TZeEdit::TestoVariabile() const {
    if (!variabile_) return QString();
    if (Vtype == TSTRING) return QString::fromStdString(*static_cast<const std::string*>(variabile_));
    if (Vtype == TCHARP) return QString::fromUtf8(static_cast<const char*>(variabile_));
    return QString();
}

void TZeEdit::Modificato() {
    TestoSuUnaRiga(this);
    digitato_ = 1;
    if (!dentro_) digitatoFuori_ = true;
    Cambiato(text());
}

void TZeEdit::Cambiato(const QString&) {
    // The text as it stands: a paste made into one line within the same
    // change has already replaced the one the signal carries.
    const QString testo = text();
    if (digitato_ && variabile_ && !testo.isEmpty() && testo != QLatin1String("-")) {
        double v = 0.0;
        switch (Vtype) {
            case TDOUBLE:
            case TFLOAT:
            case TINT:
                if (LeggiNumero(testo, v)) valore_ = v;
                break;
            case TSTRING:
            case TCHARP: ScriviTesto(testo); break;
        }
    }
    ultimoTesto_ = testo;
}
