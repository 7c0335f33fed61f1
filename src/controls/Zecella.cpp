// The text editor of the bound grid's cells: how an edit opens (typing, a
// paste, Enter, F2, a click), its keys, and how a typed text is committed.
// A number typed in a cell is judged as a bound field judges it (Zenumero):
// the same texts are taken or refused, with the same messages.
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Pl_messaggi.h"
#include "Ze_msg.h"
#include "Zeedit.h"
#include "Zegrid.h"
#include "Zelingua.h"

namespace {

// The internal text of a number in the internal unit, as a cell hands it
// on: an int whole, a double with at most 8 significant digits (C locale:
// internal texts never carry the locale's separator).
QString TestoDato(const TZeGridColumn& col, double interno) {
    return QString::fromStdString(col.TipoDato == GD_INT ? TestoFisso(std::trunc(interno), 15, 0)
                                                         : TestoFisso(interno, 8, 16));
}

}  // namespace

RegolaNumero ZeGrid::RegolaColonna(const TZeGridColumn& col) {
    RegolaNumero r;
    r.intero = col.TipoDato == GD_INT;
    r.singola = col.TipoDato == 2;
    r.minimo = col.Min;
    r.massimo = col.Max;
    r.decimali = col.TipoDato == GD_INT ? 0 : col.DigitsNum;
    const double fattore = col.FactConv;
    r.interno = [fattore](double v) { return v * fattore; };
    r.visualizzato = [fattore](double v) { return v / fattore; };
    return r;
}

QString ZeGrid::ConvertGridToData(int c, const QString& testo) const {
    const TZeGridColumn* col = Colonna(c);
    if (!col || !Numerica(*col)) return testo;
    double v = 0.0;
    if (!LeggiNumero(testo, v)) return QString();
    return TestoDato(*col, v * col->FactConv);
}

bool ZeGrid::CheckRange(int c, const QString& testo) const {
    const TZeGridColumn* col = Colonna(c);
    if (!col || !Numerica(*col)) return true;
    // The text is in the internal unit already.
    RegolaNumero regola = RegolaColonna(*col);
    regola.interno = nullptr;
    return GiudicaNumero(testo, QString(), regola).Preso();
}

QChar ZeGrid::CarattereCella(QChar tasto, bool tastierino) const {
    const TZeGridColumn* col = ColonnaCorrente();
    return col && Numerica(*col) ? CarattereNumero(tasto, tastierino) : tasto;
}

void ZeGrid::ExitEdit() {
    const TZeGridColumn* col = ColonnaCorrente();
    if (!CellEdit->isVisible() || editorChiuso_ || !col || col->Tipo != ctTesto) return;
    editorChiuso_ = true;
    presoDaEditor_ = false;
    QString interno;
    if (!Numerica(*col)) {
        // A text is taken as it stands, blanks included.
        interno = CellEdit->text();
        presoDaEditor_ = interno != testoCaricato_;
    } else {
        // Blanks around a number mean nothing.
        const QString testo = CellEdit->text().trimmed();
        const GiudizioNumero g = GiudicaNumero(testo, testoCaricato_, RegolaColonna(*col));
        if (g.Preso()) {
            // Judged as typed, then kept to 8 digits: rounded never past a limit.
            interno = TestoDato(*col, g.interno);
            const double dato = interno.toDouble();
            if (dato < col->Min || dato > col->Max) interno = TestoInterno(std::clamp(dato, col->Min, col->Max));
            presoDaEditor_ = true;
        } else if (g.Rifiutato()) {
            RangeOk = false;
            rifiuto_ = g;
            rifiutoCol_ = CurrentDataCol;
            rifiutoRiga_ = CurrentDataRow;
            testoRifiutato_ = testo;
        }
    }
    if (presoDaEditor_) {
        RangeOk = true;
        NewValue = interno;
    } else {
        NewValue = OldValue;
        interno = TestoInterno(OldValue);
    }
    if (OnEndCellEdit) OnEndCellEdit(this, CurrentDataCol, CurrentDataRow, interno);
    EditState = 0;
}

void ZeGrid::ConfermaEditor(int c) {
    // Typing still open is judged first, as on every way out of the editor.
    if (CellEdit->isVisible() && !editorChiuso_ && c == CurrentDataCol) ExitEdit();
    const TZeGridColumn* col = Colonna(c);
    if (col && col->Tipo == ctTesto && CellEdit->isVisible() && RangeOk) {
        bool cambiato = false;
        if (!presoDaEditor_) {
            // Left as loaded: the value keeps its full precision.
            NewValue = OldValue;
        } else if (col->TipoDato == GD_DOUBLE || col->TipoDato == 2) {
            const double nuovo = NewValue.toDouble();
            NewValue = nuovo;
            // Changes below the thousandth are not news to the program.
            cambiato = std::ceil(1000.0 * nuovo) != std::ceil(1000.0 * OldValue.toDouble());
        } else if (col->TipoDato == GD_INT) {
            const int nuovo = static_cast<int>(std::lround(NewValue.toDouble()));
            NewValue = nuovo;
            cambiato = nuovo != OldValue.toInt();
        } else {
            cambiato = TestoInterno(OldValue) != NewValue.toString();
        }
        presoDaEditor_ = false;
        CellEdit->hide();
        if (cambiato) GridSendMessage(c);
    } else if (!RangeOk) {
        RangeOk = true;
        if (col) {
            // Says what was refused and why, naming the column and the row.
            const QString campo = QString::fromStdString(col->Header).trimmed() + QStringLiteral(" (") +
                                  T("riga", "row") + QLatin1Char(' ') + QString::number(rifiutoRiga_) +
                                  QLatin1Char(')');
            ShowMessage(MessaggioNumero(rifiuto_, testoRifiutato_, RegolaColonna(*col), campo).toStdString());
            // The refused text comes back in its cell, selected, once the
            // move that committed it is over.
            rifiutoDaRendere_ = true;
            QTimer::singleShot(0, this, [this] { TornaAlRifiuto(); });
        }
    }
    // An editor left open over a refused value would stand over the wrong cell.
    CellEdit->hide();
    editorChiuso_ = true;
}

void ZeGrid::TornaAlRifiuto() {
    rifiutoDaRendere_ = false;
    MostraPagine(this);
    if (!isVisible() || !Colonna(rifiutoCol_) || rifiutoRiga_ < 1 || rifiutoRiga_ > DataRowCount) return;
    if (CurrentDataCol != rifiutoCol_ || CurrentDataRow != rifiutoRiga_) SpostaCella(rifiutoCol_, rifiutoRiga_);
    if (CurrentDataCol != rifiutoCol_ || CurrentDataRow != rifiutoRiga_) return;
    RestituisciTasti(this);
    ApriEditor();
    if (!CellEdit->isVisible()) return;
    // An emptied cell shows its value again, as a field does.
    if (!testoRifiutato_.isEmpty()) CellEdit->setText(testoRifiutato_);
    CellEdit->selectAll();
}

void ZeGrid::SeguiUnita() {
    const bool fuoco = CellEdit->hasFocus();
    if (CellEdit->isVisible() && !editorChiuso_) {
        const bool rifiutoInAttesa = CurrentDataCol == rifiutoCol_ && CurrentDataRow == rifiutoRiga_ &&
                                     !testoRifiutato_.isEmpty() && CellEdit->text() == testoRifiutato_;
        if (rifiutoInAttesa) {
            // The refused text given back to its cell, as it was: told
            // already, and in a unit no longer shown. The cell keeps its value.
            NascondiEditor();
            NewValue = OldValue;
            EditState = 1;
        } else {
            // Typed under the unit the header named: taken in it, or refused
            // and told, as leaving the cell would.
            ExitEdit();
            ConfermaEditor(CurrentDataCol);
        }
    }
    // A refused text on its way back to its cell does not come back.
    rifiutoCol_ = rifiutoRiga_ = 0;
    testoRifiutato_.clear();
    for (int c = 1; c <= colonne_.Count(); ++c) ConvertiColonna(*Colonna(c));
    if (fuoco && !CellEdit->isVisible()) setFocus();
    Ridisegna();
}

bool ZeGrid::ChiudiImmissione() {
    if (!Raggiungibile(this)) return true;
    // Refused by the very action that closes (the focus leaving the cell for
    // the button clicked): told once is enough.
    if (rifiutoDaRendere_) return false;
    if (!CellEdit->isVisible() || editorChiuso_) return true;
    ExitEdit();
    const bool preso = RangeOk;
    ConfermaEditor(CurrentDataCol);
    return preso;
}

void ZeGrid::SetVisibleEdit(int c, int r) {
    const QRect q = CellRect(c, r);
    if (q.isEmpty()) {
        CellEdit->hide();
        return;
    }
    CellEdit->setGeometry(q);
    CellEdit->setFont(font());
    CellEdit->show();
    CellEdit->raise();
}

void ZeGrid::ApriEditor() {
    const TZeGridColumn* col = ColonnaCorrente();
    if (!col || col->Tipo != ctTesto || DataRowCount == 0) return;
    EditState = 2;
    editorChiuso_ = false;
    SetVisibleEdit(CurrentDataCol, CurrentDataRow);
    CellEdit->setFocus();
    EnterEdit();
}

bool ZeGrid::CellaDigitabile(int c, int r) const {
    const TZeGridColumn* col = Colonna(c);
    return !readOnly_ && col && col->Enabled && col->Tipo == ctTesto && r >= 1 && r <= DataRowCount;
}

void ZeGrid::IncollaInCella(const QString& testo) {
    if (testo.isEmpty() || !CellaDigitabile(CurrentDataCol, CurrentDataRow)) return;
    if (!CellEdit->isVisible() || editorChiuso_) ApriEditor();
    // The editor's own insertion: the text replaces what the editor selects
    // (the whole value, on a cell just opened), one line as any paste.
    if (CellEdit->isVisible()) CellEdit->insert(testo);
}

void ZeGrid::AvviaDigitando(QChar tasto) {
    if (!CellaDigitabile(CurrentDataCol, CurrentDataRow) || EditState == 2) return;
    CellEdit->clear();
    // The value the edit replaces, for a refused value and the change test.
    SetFValue(CurrentDataCol, CurrentDataRow);
    testoCaricato_ = ConvertDataToGrid(CurrentDataCol, OldValue);
    LoadOnEnter = false;
    editorChiuso_ = false;
    SetVisibleEdit(CurrentDataCol, CurrentDataRow);
    CellEdit->setText(QString(tasto));
    CellEdit->setFocus();
    CellEdit->setCursorPosition(1);
    EnterEdit();
}

void ZeGrid::EnterEdit() {
    if (!LoadOnEnter) {
        // An edit begun by typing keeps its character.
        LoadOnEnter = true;
        return;
    }
    if (!OnCellLoaded || DataRowCount == 0) return;
    SetFValue(CurrentDataCol, CurrentDataRow);
    testoCaricato_ = ConvertDataToGrid(CurrentDataCol, OldValue);
    CellEdit->setText(testoCaricato_);
    CellEdit->selectAll();
}

bool ZeGrid::EditKeyDown(QKeyEvent* e) {
    auto lascia = [this](const TMoveDirection* direzione) {
        ExitEdit();
        int c = CurrentDataCol, r = CurrentDataRow;
        CellExit(c, r);
        if (direzione) MoveCellPos(c, r, *direzione);
        CellEnter(c, r);
        NascondiEditor();
        RendiVisibile(c, r);
        if (direzione) SetFValue(c, r);
        setFocus();
    };
    TMoveDirection d;
    switch (e->key()) {
        case Qt::Key_Tab: d = mdSuccessiva; lascia(&d); return true;
        case Qt::Key_Backtab: d = mdPrecedente; lascia(&d); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2: lascia(nullptr); return true;
        case Qt::Key_Left:
            if (CellEdit->cursorPosition() != 0 || CellEdit->hasSelectedText()) return false;
            d = mdPrecedente;
            lascia(&d);
            return true;
        case Qt::Key_Right:
            if (CellEdit->cursorPosition() != CellEdit->text().size() || CellEdit->hasSelectedText()) return false;
            d = mdSuccessiva;
            lascia(&d);
            return true;
        case Qt::Key_Up: d = mdSu; lascia(&d); return true;
        case Qt::Key_Down: d = mdGiu; lascia(&d); return true;
        case Qt::Key_Escape:
            // Esc drops the typing: the cell keeps its value, nothing is told.
            NascondiEditor();
            NewValue = OldValue;
            EditState = 1;
            setFocus();
            InvalidateCell(CurrentDataCol, CurrentDataRow);
            return true;
        default: return false;
    }
}

bool ZeGrid::EditKeyPress(QKeyEvent* e) {
    const QString testo = e->text();
    // Shortcuts (a paste among them) and the editing keys are the editor's,
    // and so is every character as typed: only the keypad's decimal key of
    // a number column goes in as the language's decimal sign.
    if (testo.size() != 1 || !testo.at(0).isPrint() || Scorciatoia(e)) return false;
    const QChar tasto = CarattereCella(testo.at(0), e->modifiers().testFlag(Qt::KeypadModifier));
    if (tasto == testo.at(0)) return false;
    CellEdit->insert(QString(tasto));
    return true;
}
