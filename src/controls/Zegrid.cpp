/*
 * Draws and edits a scrollable grid whose cell values stay with the dialog: painting and editing
 * ask for them through OnCellLoaded, and edits go back through OnEndCellEdit with NewValue already
 * set. Row 0 and column 0 are fixed, data rows and columns count from 1, and column descriptors
 * hold type, unit, colours and fonts. A move to another cell asks SelectCell, then runs CellExit
 * and CellEnter, so the old cell is finished before the current position changes. The scroll bars
 * set topRow_ and scostamentoX_, from which CellRect and MouseToCell map between cells and pixels.
 */
#include "Zegrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Pl_messaggi.h"
#include "Ze_stream.h"
#include "Zeedit.h"
#include "Zelingua.h"

namespace {

QColor Colore(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Shortest C-locale text that reads back as the same double.
QString TestoDouble(double v) {
    char buf[64];
    // to_chars writes no terminating zero, so the length comes from the end pointer. 64 characters
    // are ample: -2.2250738585072014e-308 takes 24.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, static_cast<qsizetype>(r.ptr - buf));
}

// The combo of the cells: tells the grid when its list drops down and closes.
class ComboCella : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Aperta runs before the list opens, so the index it reads is the one held before a new
    // choice. Chiusa runs after the list has gone and may hide the combo itself. Either may be
    // left empty.
    std::function<void()> Aperta, Chiusa;
    void showPopup() override {
        if (Aperta) Aperta();
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (Chiusa) Chiusa();
    }
};

// The four pictures of the cells, drawn once.
QPixmap Casella(bool spuntata) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, spuntata);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::white);
    // With a one-pixel pen the outline covers pixels 1 to 14, which leaves a transparent margin of
    // one pixel inside the 16-pixel picture.
    p.drawRect(1, 1, 13, 13);
    if (spuntata) {
        QPen penna(Qt::black, 2);
        p.setPen(penna);
        p.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(7, 11), QPointF(12, 4)}));
    }
    return pm;
}

QPixmap Freccia() {
    QPixmap pm(15, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({QPoint(3, 5), QPoint(11, 5), QPoint(7, 9)}));
    return pm;
}

QPixmap BottonePuntini() {
    QPixmap pm(14, 13);
    pm.fill(QColor(225, 225, 225));
    QPainter p(&pm);
    p.setPen(QColor(128, 128, 128));
    // drawRect reaches one pixel beyond the given size, so 13 by 12 puts the outline exactly on
    // the edge of the 14 by 13 picture.
    p.drawRect(0, 0, 13, 12);
    p.setPen(Qt::black);
    for (int x : {4, 7, 10}) p.drawPoint(x, 8);
    return pm;
}

}  // namespace

// An unset value gives empty text. A double avoids QVariant's own conversion, so the text can be
// read back without loss.
QString ZeGrid::TestoInterno(const QVariant& v) {
    if (!v.isValid()) return QString();
    if (v.typeId() == QMetaType::Double) return TestoDouble(v.toDouble());
    return v.toString();
}

// ---------------------------------------------------------------- construction

ZeGrid::ZeGrid(QWidget* genitore) : QAbstractScrollArea(genitore) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    setFont(f);
    larghezze_.assign(static_cast<size_t>(colCount_), 64);
    larghezze_[0] = 20;

    // The editors are children of the viewport, so the rectangles of CellRect can place them
    // without any conversion of coordinates.
    CellEdit = new QLineEdit(viewport());
    CellEdit->setFrame(false);
    CellEdit->hide();
    CellEdit->installEventFilter(this);
    // textEdited fires for the user's edits and not for setText, so a text loaded by the program
    // does not pass through here.
    connect(CellEdit, &QLineEdit::textEdited, this, [this] { TestoSuUnaRiga(CellEdit); });
    // Drops arrive at the viewport, and QAbstractScrollArea hands them on to the drag and drop
    // handlers of this class.
    viewport()->setAcceptDrops(true);

    ComboPanel = new QFrame(viewport());
    ComboPanel->setFrameShape(QFrame::NoFrame);
    ComboPanel->setAutoFillBackground(true);
    ComboPanel->hide();
    // The combo lives inside ComboPanel, so it can be seen only while both are shown.
    auto* combo = new ComboCella(ComboPanel);
    CellCombo = combo;
    CellCombo->setEditable(false);
    CellCombo->setFont(font());
    CellCombo->hide();
    combo->Aperta = [this] { OpenComboDown(); };
    combo->Chiusa = [this] { CloseComboUp(); };
    connect(CellCombo, &QComboBox::activated, this, [this](int i) { ComboSelect(i); });
    CellCombo->installEventFilter(this);

    bmpSpuntato_ = Casella(true);
    bmpVuoto_ = Casella(false);
    bmpFreccia_ = Freccia();
    bmpBottone_ = BottonePuntini();
    AggiornaBarre();
}

ZeGrid::~ZeGrid() {
    // The child widgets outlive this destructor's body and are deleted later by the base class.
    // Without the removal, events sent during their teardown could still be filtered through a
    // grid that is partly destroyed.
    CellEdit->removeEventFilter(this);
    CellCombo->removeEventFilter(this);
}

void ZeGrid::SetReadOnly(bool r) {
    readOnly_ = r;
    // An explicit choice cancels the automatic lock, so SetDataRowCount does not undo a read-only
    // state set here when rows arrive.
    AutoReadOnly = false;
}

// ---------------------------------------------------------------- string grid

void ZeGrid::SetColCount(int n) {
    // Column 0 remains whatever is asked. The resize below keeps the widths already set and gives
    // 64 to the new columns.
    colCount_ = std::max(1, n);
    larghezze_.resize(static_cast<size_t>(colCount_), 64);
    AggiornaBarre();
    Ridisegna();
}

int ZeGrid::ColWidth(int c) const {
    // Outside the grid the width is 0. A negative width is different: it marks a hidden column,
    // which layout and hit testing skip together with its separator line.
    if (c < 0 || c >= colCount_) return 0;
    return larghezze_[static_cast<size_t>(c)];
}

void ZeGrid::SetColWidth(int c, int larghezza) {
    if (c < 0) return;
    // Columns count from 0, so setting the width of column 6 in a grid of five columns makes it
    // seven columns wide.
    if (c >= colCount_) SetColCount(c + 1);
    larghezze_[static_cast<size_t>(c)] = larghezza;
    AggiornaBarre();
    Ridisegna();
}

void ZeGrid::SetDefaultRowHeight(int h) {
    // The floor of 4 keeps the row step positive, since AggiornaBarre, MouseToCell and paintEvent
    // divide by it.
    altezzaRiga_ = std::max(4, h);
    AggiornaBarre();
    Ridisegna();
}

void ZeGrid::SetCells(int c, int r, const QString& testo) {
    // DrawCell asks Cells for text in the fixed column and in headers without a descriptor. Data
    // cells are painted from the values of the dialog, so a text stored here does not change what
    // they show.
    celle_.insert(Chiave(c, r), testo);
    InvalidateCell(c, r);
}

// Width of the scrolling part: column 0 stays out, and each column that is not hidden adds one
// pixel for its line. Widths of 64, -1 and 30 give 65 + 31 = 96.
int ZeGrid::LarghezzaTotale() const {
    int x = 0;
    for (int c = 1; c < colCount_; ++c)
        if (ColWidth(c) >= 0) x += ColWidth(c) + 1;
    return x;
}

// Rectangle of a cell in viewport pixels, without the line at its right and bottom. It is empty
// when the cell is outside the grid, hidden, or above or below the view. With a row height of 17
// and topRow_ 5, row 6 starts at 18 * (6 - 5 + 1) = 36, since the header takes the first 18
// pixels.
QRect ZeGrid::CellRect(int c, int r) const {
    if (c < 0 || c >= colCount_ || r < 0 || r >= rowCount_) return {};
    const int w = ColWidth(c);
    if (w < 0) return {};
    const int h = altezzaRiga_;
    int y = 0;
    if (r > 0) {
        if (r < topRow_) return {};
        y = (h + 1) * (r - topRow_ + 1);
        if (y >= viewport()->height()) return {};
    }
    int x = 0;
    if (c > 0) {
        // Column 0 stays in place, so the scroll offset counts from column 1 on. The result may be
        // negative or lie under the fixed column; paintEvent clips that part off.
        x = std::max(0, ColWidth(0)) + (ColWidth(0) >= 0 ? 1 : 0) - scostamentoX_;
        for (int k = 1; k < c; ++k)
            if (ColWidth(k) >= 0) x += ColWidth(k) + 1;
    }
    return QRect(x, y, w, h);
}

// The reverse of CellRect, with the separator line counted as part of the cell before it. With
// rows of 17 pixels and topRow_ 5, a y of 40 gives 5 + 40 / 18 - 1 = 6. On false, c may not have
// been set, so callers must not use the position.
bool ZeGrid::MouseToCell(const QPoint& p, int& c, int& r) const {
    const int h = altezzaRiga_ + 1;
    r = p.y() < h ? 0 : topRow_ + p.y() / h - 1;
    if (r >= rowCount_) return false;
    const int fisso = std::max(0, ColWidth(0)) + (ColWidth(0) >= 0 ? 1 : 0);
    // The fixed column is tested first, because a scrolled column can lie underneath it at the
    // same x.
    if (p.x() < fisso) {
        c = 0;
        return ColWidth(0) > 0;
    }
    int x = fisso - scostamentoX_;
    for (int k = 1; k < colCount_; ++k) {
        if (ColWidth(k) < 0) continue;
        if (p.x() >= x && p.x() < x + ColWidth(k) + 1) {
            c = k;
            return true;
        }
        x += ColWidth(k) + 1;
    }
    return false;
}

void ZeGrid::AggiornaBarre() {
    const int h = altezzaRiga_ + 1;
    const int righeVisibili = std::max(1, (viewport()->height() - h) / h);
    const int scorrevoli = rowCount_ - 1;
    // Value 0 stands for row 1 at the top. With 30 data rows and 10 visible the range is 0 to 20,
    // and 20 puts row 21 on top and row 30 last.
    verticalScrollBar()->setRange(0, std::max(0, scorrevoli - righeVisibili));
    verticalScrollBar()->setPageStep(righeVisibili);
    verticalScrollBar()->setSingleStep(1);
    const int fisso = std::max(0, ColWidth(0)) + 1;
    const int spazio = std::max(0, viewport()->width() - fisso);
    horizontalScrollBar()->setRange(0, std::max(0, LarghezzaTotale() - spazio));
    horizontalScrollBar()->setPageStep(std::max(1, spazio));
    horizontalScrollBar()->setSingleStep(20);
    // The positions are read back because setRange may have pulled the values into a smaller
    // range.
    topRow_ = verticalScrollBar()->value() + 1;
    scostamentoX_ = horizontalScrollBar()->value();
}

// Scrolls no further than needed to show the cell; the bars then call scrollContentsBy, which
// updates the offsets. With topRow_ 1 and 10 visible rows, row 12 sets the bar to 2, so rows 3 to
// 12 show. Hidden columns cause no sideways scrolling.
void ZeGrid::RendiVisibile(int c, int r) {
    const int h = altezzaRiga_ + 1;
    const int righeVisibili = std::max(1, (viewport()->height() - h) / h);
    if (r >= 1) {
        if (r < topRow_)
            verticalScrollBar()->setValue(r - 1);
        else if (r >= topRow_ + righeVisibili)
            verticalScrollBar()->setValue(r - righeVisibili);
    }
    if (c >= 1 && c < colCount_ && ColWidth(c) >= 0) {
        const int fisso = std::max(0, ColWidth(0)) + 1;
        int x = 0;
        for (int k = 1; k < c; ++k)
            if (ColWidth(k) >= 0) x += ColWidth(k) + 1;
        const int spazio = viewport()->width() - fisso;
        // A column that starts left of the view is aligned with its left edge, one that overruns
        // on the right with its right edge. A column at x 300, 80 wide, in a room of 200 moves the
        // bar to 180.
        if (x < scostamentoX_)
            horizontalScrollBar()->setValue(x);
        else if (x + ColWidth(c) > scostamentoX_ + spazio)
            horizontalScrollBar()->setValue(x + ColWidth(c) - spazio);
    }
}

void ZeGrid::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    AggiornaBarre();
}

void ZeGrid::scrollContentsBy(int, int) {
    // The offsets come before the editors are placed, since SetVisibleCombo takes its position
    // from CellRect, which depends on them.
    topRow_ = verticalScrollBar()->value() + 1;
    scostamentoX_ = horizontalScrollBar()->value();
    // An open editor follows its cell, or goes when the cell leaves the view.
    if (CellEdit->isVisible()) SetVisibleEdit(CurrentDataCol, CurrentDataRow);
    if (ComboPanel->isVisible()) SetVisibleCombo(CurrentDataCol, CurrentDataRow);
    Ridisegna();
}

// ---------------------------------------------------------------- columns

TZeGridColumn* ZeGrid::ColonnaDefinita(int c) {
    // Column 0 holds the row marker and has no descriptor to create.
    if (c < 1) return nullptr;
    TZeGridColumn* col = Colonna(c);
    if (!col) {
        // Column numbers are positions in the list: a new one goes at its end.
        col = colonne_.Aggiungi();
        // So asking for column 7 when three descriptors exist creates column 4, and from here on c
        // means that one.
        c = colonne_.Count();
    }
    // Column 0 counts too: column 4 needs a colCount_ of 5.
    if (c >= colCount_) SetColCount(c + 1);
    return col;
}

void ZeGrid::SetVarCol(int c, int tipoDato, TipoUnita unita, int cifre, double minimo, double massimo) {
    TZeGridColumn* col = ColonnaDefinita(c);
    if (!col) return;
    col->TipoDato = tipoDato;
    col->Unita = unita;
    col->Min = minimo;
    col->Max = massimo;
    SetColFactConv(c, unita, cifre);
}

void ZeGrid::SetVarCol(int c, int tipoDato, TipoUnita unita, int cifre, int formato) {
    TZeGridColumn* col = ColonnaDefinita(c);
    if (!col) return;
    col->TipoDato = tipoDato;
    col->Unita = unita;
    // This form takes no limits, so it opens the range to 1e20 either way, replacing limits set
    // earlier.
    col->Min = -1e20;
    col->Max = 1e20;
    col->Format = formato;
    SetColFactConv(c, unita, cifre);
}

void ZeGrid::SetVarCol(int c, const std::string& header, eColType tipo, int unita, bool abilitata, int larghezza,
                       TColor coloreTesto, TColor colore) {
    TZeGridColumn* col = ColonnaDefinita(c);
    if (!col) return;
    col->Header = header;
    col->Tipo = tipo;
    col->Unita = static_cast<TipoUnita>(unita);
    col->Enabled = abilitata;
    col->Width = larghezza;
    col->TextColor = coloreTesto;
    col->Color = colore;
    ConvertiColonna(*col);
}

// Derives the factor, the digits and the unit label from the column's unit, and has to run again
// after each change of Unita. The digits go through a local copy, because FattoreConversione may
// change them even when the column keeps its own count.
void ZeGrid::ConvertiColonna(TZeGridColumn& col) {
    int cifre = col.DigitsNum;
    col.FactConv = FattoreConversione(col.Unita, col.CifreUnita, &cifre);
    // ConvertDataToGrid divides by this factor, so a zero becomes 1 and the value is shown
    // unconverted.
    if (col.FactConv == 0.0) col.FactConv = 1.0;
    if (col.CifreUnita >= 0) col.DigitsNum = cifre;
    col.UnitaMostrata = EtichettaUnita(col.Unita);
}

void ZeGrid::SetColFactConv(int c, TipoUnita unita, int cifre) {
    TZeGridColumn* col = Colonna(c);
    if (!col) return;
    col->Unita = unita;
    // Negative counts become 0, because a negative CifreUnita would tell ConvertiColonna to leave
    // DigitsNum as it is.
    col->CifreUnita = std::max(0, cifre);
    ConvertiColonna(*col);
}

QString ZeGrid::TestoIntestazione(int c) const {
    const TZeGridColumn* col = Colonna(c);
    // The unit is joined on at drawing time, so a change of unit leaves Header itself untouched.
    return col ? QString::fromStdString(col->Header + col->UnitaMostrata) : QString();
}

void ZeGrid::SetTipoCol(int c, eColType tipo) {
    // Unlike SetVarCol, the setters for a single column from here on create nothing: without a
    // descriptor the call has no effect.
    if (auto* col = Colonna(c)) col->Tipo = tipo;
}

void ZeGrid::SetColTipoDato(int c, int tipoDato, int cifre) {
    if (auto* col = Colonna(c)) {
        col->TipoDato = tipoDato;
        col->DigitsNum = cifre;
        // -1 marks the digits as chosen directly. ConvertiColonna then keeps DigitsNum when the
        // unit changes. SetFormatCol and SetDigitsNum do the same.
        col->CifreUnita = -1;
    }
}

void ZeGrid::SetColMinMax(int c, double minimo, double massimo) {
    if (auto* col = Colonna(c)) {
        col->Min = minimo;
        col->Max = massimo;
    }
}

void ZeGrid::SetFormatCol(int c, int formato, int cifre) {
    if (auto* col = Colonna(c)) {
        col->Format = formato;
        col->DigitsNum = cifre;
        col->CifreUnita = -1;
    }
}

void ZeGrid::SetDigitsNum(int c, int cifre) {
    if (auto* col = Colonna(c)) {
        col->DigitsNum = cifre;
        col->CifreUnita = -1;
    }
}

void ZeGrid::SetColHeader(int c, const std::string& header, eTextAlign allineamento) {
    if (auto* col = Colonna(c)) {
        col->Header = header;
        col->HeaderAlign = allineamento;
    }
}

void ZeGrid::SetColHeader(int c, const std::string& header, const std::string& hint, eTextAlign allineamento) {
    SetColHeader(c, header, allineamento);
    SetColHint(c, hint);
}

void ZeGrid::SetColHint(int c, const std::string& hint) {
    if (auto* col = Colonna(c)) {
        col->Hint = hint;
        // Giving a hint also switches it on, so a call to SetColVisibleHint that turns it off must
        // come after this one.
        col->VisibleHint = true;
    }
}

void ZeGrid::SetColVisibleHint(int c, bool visibile) {
    if (auto* col = Colonna(c)) col->VisibleHint = visibile;
}

void ZeGrid::SetColTextAlign(int c, int allineamento) {
    if (auto* col = Colonna(c)) col->TextAlign = allineamento;
}

void ZeGrid::SetColMessage(int c, InsiemeTpm messaggio, int toMain) {
    if (auto* col = Colonna(c)) {
        col->Message = messaggio;
        col->ToMain = toMain;
    }
}

void ZeGrid::SetColEnabled(int c, bool abilitata) {
    if (auto* col = Colonna(c)) col->Enabled = abilitata;
}

void ZeGrid::SetColor(int c, TColor colore, TColor coloreTesto) {
    if (auto* col = Colonna(c)) {
        col->Color = colore;
        col->TextColor = coloreTesto;
    }
}

void ZeGrid::GetColor(int c, TColor& colore, TColor& coloreTesto) const {
    // Without a descriptor the arguments keep what the caller put in them, so they need a value
    // before the call.
    if (auto* col = Colonna(c)) {
        colore = col->Color;
        coloreTesto = col->TextColor;
    }
}

// The column number is not used: the colours go to all columns with a descriptor, and a null
// pointer leaves that colour as it is.
void ZeGrid::SetColor(int, const TColor* colore, const TColor* coloreTesto) {
    for (int c = 1; c <= colonne_.Count(); ++c) {
        if (colore) Colonna(c)->Color = *colore;
        if (coloreTesto) Colonna(c)->TextColor = *coloreTesto;
    }
}

void ZeGrid::SetColorGrid(TColor colore) {
    for (int c = 1; c <= colonne_.Count(); ++c) Colonna(c)->Color = colore;
}

void ZeGrid::SetColorFont(int c, TColor colore) {
    if (auto* col = Colonna(c)) col->FontColor = colore;
}

void ZeGrid::SetStyleFont(int c, bool attivo, TFontStyle stile) {
    auto* col = Colonna(c);
    if (!col || stile > fsStrikeOut) return;
    // On the style set, << adds an element and >> takes it out; the other styles of the font stay
    // as they are.
    if (attivo)
        col->TxtFont.Stile << stile;
    else
        col->TxtFont.Stile >> stile;
}

void ZeGrid::SetHeaderFont(const cCarFont& font, int c) {
    // -1 stands for all columns with a descriptor. SetTxtFont follows the same rule, and SetFont
    // relies on it for both.
    if (c == -1) {
        for (int k = 1; k <= colonne_.Count(); ++k) Colonna(k)->HeaderFont = font;
    } else if (auto* col = Colonna(c)) {
        col->HeaderFont = font;
    }
    Ridisegna();
}

void ZeGrid::SetTxtFont(const cCarFont& font, int c) {
    if (c == -1) {
        for (int k = 1; k <= colonne_.Count(); ++k) Colonna(k)->TxtFont = font;
    } else if (auto* col = Colonna(c)) {
        col->TxtFont = font;
    }
}

void ZeGrid::SetFont(const std::string& nome, int dimensioneHeader, int dimensioneTesto, TColor coloreHeader,
                     TColor coloreTesto) {
    SetHeaderFont(cCarFont(nome, dimensioneHeader, coloreHeader, TFontStyles(fsBold)), -1);
    SetTxtFont(cCarFont(nome, dimensioneTesto, coloreTesto, TFontStyles()), -1);
}

void ZeGrid::SetWidthCol(int c, int larghezza) {
    auto* col = Colonna(c);
    if (!col) return;
    col->Width = larghezza;
    // The width is kept in two places: the descriptor's Width and the grid's own list, which
    // CellRect lays out from. Both are set here so that they agree.
    SetColWidth(c, larghezza);
}

void ZeGrid::SetVisibleCol(int visibile, int c, int nascondi) {
    auto* col = Colonna(c);
    if (!col) return;
    col->Visible = visibile;
    // Clearing Visible alone stops the contents from being drawn while the column keeps its room.
    // A width of -1 also takes it out of the layout, and a new width has to be set to bring it
    // back.
    if (!visibile && nascondi) SetColWidth(c, -1);
    Ridisegna();
}

void ZeGrid::DrawHeaders() {
    // Copies the headers without their units into the stored texts of row 0. What is painted for
    // these columns comes from TestoIntestazione.
    for (int c = 1; c <= colonne_.Count(); ++c) SetCells(c, 0, QString::fromStdString(Colonna(c)->Header));
}

// ---------------------------------------------------------------- rows

void ZeGrid::SetDataRowCount(int n) {
    n = std::max(0, n);
    DataRowCount = n;
    // The header row is counted, and an empty grid keeps one blank row: 0 and 1 data rows both
    // give 2, and 5 give 6.
    rowCount_ = std::max(2, n + 1);
    // The current row never points past the rows: the dialog's handlers
    // index their data with it.
    CurrentDataRow = std::clamp(CurrentDataRow, 1, std::max(1, n));
    selRow_ = CurrentDataRow;
    // An editable grid makes itself read-only while it is empty, and editable
    // again once it has rows; a grid made read-only by its dialog stays so.
    if (!readOnly_ && !AutoReadOnly) {
        if (n == 0) {
            readOnly_ = true;
            AutoReadOnly = true;
        }
    } else if (AutoReadOnly) {
        readOnly_ = n == 0;
        AutoReadOnly = n == 0;
    }
    AggiornaBarre();
}

void ZeGrid::NascondiEditor() {
    CellEdit->hide();
    ComboPanel->hide();
    CellCombo->hide();
    // No commit is asked for here. The flag tells the mouse, focus and closing handlers that no
    // editor is left to commit.
    editorChiuso_ = true;
}

void ZeGrid::RefreshData() {
    // The editor goes first, before the current cell can change under it.
    NascondiEditor();
    if (DataRowCount > 0) {
        // After rows were deleted the current row stays on an existing row.
        CurrentDataRow = std::clamp(CurrentDataRow, 1, DataRowCount);
        if (!Colonna(CurrentDataCol)) CurrentDataCol = 1;
        selCol_ = CurrentDataCol;
        selRow_ = CurrentDataRow;
        RendiVisibile(CurrentDataCol, CurrentDataRow);
    } else {
        CurrentDataRow = 1;
        rowCount_ = 2;
        // The same lock as in SetDataRowCount, so that it also holds when DataRowCount reached 0
        // without passing through that method.
        if (!readOnly_) {
            readOnly_ = true;
            AutoReadOnly = true;
        }
        CurrentDataCol = 1;
        selCol_ = selRow_ = 1;
    }
    AggiornaBarre();
    Ridisegna();
}

// This overload stores the pointer and redraws nothing.
void ZeGrid::RefreshData(void* puntatore) { RefreshPointer = puntatore; }

// Moves the current row from code. The row is clamped and scrolled into view and the markers are
// redrawn, but CellExit, CellEnter and RowChanged are not called as they are for a move by the
// user.
void ZeGrid::SetCurrentDataRow(int r) {
    const int precedente = CurrentDataRow;
    CurrentDataRow = std::clamp(r, 1, std::max(1, DataRowCount));
    selRow_ = CurrentDataRow;
    RendiVisibile(CurrentDataCol, CurrentDataRow);
    RidisegnaMarcatori(precedente);
}

void ZeGrid::RidisegnaMarcatori(int rigaPrecedente) {
    InvalidateCell(0, rigaPrecedente);
    InvalidateCell(0, CurrentDataRow);
}

void ZeGrid::Change() {
    if (OnChange) OnChange(this);
}

void ZeGrid::InvalidateCell(int c, int r) {
    // -1 stands for no cell. The area is grown by one pixel on each side so that the separator
    // lines are redrawn too.
    if (c == -1 || r == -1) return;
    const QRect q = CellRect(c, r);
    if (!q.isEmpty()) viewport()->update(q.adjusted(-1, -1, 1, 1));
}

// ---------------------------------------------------------------- values

QString ZeGrid::ConvertDataToGrid(int c, const QVariant& valore) const {
    const TZeGridColumn* col = Colonna(c);
    if (!col) return TestoInterno(valore);
    switch (col->TipoDato) {
        case GD_DOUBLE:
        // Type 2 is the one GetDataCol writes as a float; it is shown like a double.
        case 2: {
            // Stored values are divided by the factor for display: 2500 with a FactConv of 1000
            // shows as 2.5.
            const double v = valore.toDouble() / col->FactConv;
            if (col->Format == 1) {
                char buf[64];
                // The precision of %E counts decimals, so one is taken off to make DigitsNum the
                // number of significant digits. With DigitsNum 4, 12345.678 becomes 1.235E+04.
                std::snprintf(buf, sizeof buf, "%.*E", std::max(0, col->DigitsNum - 1), v);
                return ConSeparatoreLocale(buf);
            }
            return ConSeparatoreLocale(TestoFisso(v, 8, col->DigitsNum));
        }
        // FactConv is a double, so an integer can show a fraction: 5 with a factor of 2 gives 2.5.
        case GD_INT: return TestoGenerale(valore.toInt() / col->FactConv, 15);
        default: return TestoInterno(valore);
    }
}

void ZeGrid::SetDataCol(int c, const QVariant& valore, QVariant& cella, const TColor* colore) {
    cella = valore;
    // The pointer is kept and read later by DrawCellContent, so the colour must still exist then;
    // null falls back to the column's Color. It belongs to the column and not to the cell, so a
    // handler that colours single cells has to set it for each cell it loads.
    if (auto* col = Colonna(c)) col->CellColor = colore;
}

// Copies NewValue into the caller's variable. TipoDato alone decides which type is written, so
// variabile must point to a matching double, int, float, std::string or char buffer. No unit
// conversion takes place here.
bool ZeGrid::GetDataCol(int c, void* variabile, int dimensioneBuffer) const {
    const TZeGridColumn* col = Colonna(c);
    if (!col || !variabile) return false;
    switch (col->TipoDato) {
        case GD_DOUBLE: *static_cast<double*>(variabile) = NewValue.toDouble(); return true;
        // lround takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3, where a plain
        // cast would cut the fraction off.
        case GD_INT: *static_cast<int*>(variabile) = static_cast<int>(std::lround(NewValue.toDouble())); return true;
        case 2: *static_cast<float*>(variabile) = static_cast<float>(NewValue.toDouble()); return true;
        case GD_STRINGA: *static_cast<std::string*>(variabile) = NewValue.toString().toStdString(); return true;
        case GD_CHARP: {
            // A buffer is written only within the size its owner gives.
            if (dimensioneBuffer <= 0) return false;
            const QByteArray b = NewValue.toString().toUtf8();
            // One byte is held back for the terminating zero: for a buffer of 8 the limit passed
            // is 7.
            const size_t n = LunghezzaTaglioUtf8(b.constData(), static_cast<size_t>(b.size()),
                                                 static_cast<size_t>(dimensioneBuffer - 1));
            char* buffer = static_cast<char*>(variabile);
            std::memcpy(buffer, b.constData(), n);
            buffer[n] = '\0';
            return true;
        }
        default: return false;
    }
}

bool ZeGrid::SelectCell(int c, int r) {
    // Without a handler a cell counts as selectable.
    bool selezionabile = true;
    if (OnSelectCell) OnSelectCell(this, c, r, selezionabile);
    return selezionabile;
}

bool ZeGrid::RowSelected(int r) {
    bool tutte = true;
    // SelectCell stands before the && so that the handler is asked for each column, even after one
    // was refused. Column 0 is included.
    for (int c = 0; c < colCount_; ++c) tutte = SelectCell(c, r) && tutte;
    return tutte;
}

// Counts the data rows with at least one selectable cell outside column 0. The first one found
// settles a row, so its later columns are not asked.
int ZeGrid::NRowSelected() {
    int n = 0;
    for (int r = 1; r <= DataRowCount; ++r) {
        for (int c = 1; c < colCount_; ++c) {
            if (SelectCell(c, r)) {
                ++n;
                break;
            }
        }
    }
    return n;
}

// ---------------------------------------------------------------- painting

void ZeGrid::ImpostaFont(QPainter& p, const cCarFont& f, TColor coloreSenzaFont) const {
    // An empty name means that the column has no font of its own: the grid's font is used, with
    // the colour the caller passes.
    if (!f.Nome.empty()) {
        QFont q(QString::fromStdString(f.Nome));
        if (f.Dimensione > 0) q.setPointSize(f.Dimensione);
        q.setBold(f.Stile.Contains(fsBold));
        q.setItalic(f.Stile.Contains(fsItalic));
        q.setUnderline(f.Stile.Contains(fsUnderline));
        q.setStrikeOut(f.Stile.Contains(fsStrikeOut));
        p.setFont(q);
        p.setPen(Colore(f.Colore));
    } else {
        p.setFont(font());
        p.setPen(Colore(coloreSenzaFont));
    }
}

void ZeGrid::DisegnaTesto(QPainter& p, const QRect& q, const QString& testo, int allineamento, int alto) const {
    // Left at 5 pixels, centred on the middle, or right at 4 pixels from the edge.
    QRect area = q;
    int flag = Qt::AlignVCenter;
    if (allineamento == taCentro) {
        area.setWidth(q.width() - 2);
        flag |= Qt::AlignHCenter;
    } else if (allineamento == taDestra) {
        area.setWidth(q.width() - 4);
        flag |= Qt::AlignRight;
    } else {
        area.setLeft(q.left() + 5);
        flag |= Qt::AlignLeft;
    }
    // A value of 0 or more places the text that many pixels below the top of the cell; a negative
    // one centres it vertically.
    if (alto >= 0) {
        area.setTop(q.top() + alto);
        flag = (flag & ~Qt::AlignVCenter) | Qt::AlignTop;
    }
    p.save();
    // The clip is intersected with the one in force, so text of a half-scrolled cell still stays
    // off the fixed column.
    p.setClipRect(q, Qt::IntersectClip);
    p.drawText(area, flag | Qt::TextSingleLine, testo);
    p.restore();
}

void ZeGrid::DisegnaFisso(QPainter& p, const QRect& q, const QString& testo) {
    QLinearGradient g(q.topLeft(), q.bottomLeft());
    g.setColorAt(0, QColor(250, 250, 250));
    g.setColorAt(1, QColor(222, 222, 226));
    p.fillRect(q, g);
    if (!testo.isEmpty()) {
        p.setFont(font());
        p.setPen(Qt::black);
        DisegnaTesto(p, q, testo, taSinistra, -1);
    }
}

void ZeGrid::DrawHeader(QPainter& p, int c, const QRect& q) {
    const TZeGridColumn* col = Colonna(c);
    if (!col || !col->Visible) return;
    p.save();
    ImpostaFont(p, col->HeaderFont, col->TextColor);
    DisegnaTesto(p, q, TestoIntestazione(c), col->HeaderAlign, -1);
    p.restore();
}

void ZeGrid::DrawCellContent(QPainter& p, int c, int r, const QRect& q, const QVariant& valore) {
    Q_UNUSED(r);
    TZeGridColumn* col = Colonna(c);
    if (!col || !col->Visible) return;
    // The background is filled before the value is checked, so the blank row of an empty grid also
    // shows the column's colour.
    p.fillRect(q, Colore(col->CellColor ? *col->CellColor : col->Color));
    if (!valore.isValid()) return;
    ImpostaFont(p, col->TxtFont, col->TextColor);
    // This has to follow ImpostaFont, which sets the pen itself. clNone leaves the colour of the
    // font in place.
    if (col->FontColor != clNone) p.setPen(Colore(col->FontColor));
    const QPoint centro = q.center();
    const int mezzo = q.top() + q.height() / 2;
    switch (col->Tipo) {
        case ctTesto: DisegnaTesto(p, q, ConvertDataToGrid(c, valore), col->TextAlign, -1); break;
        case ctCheck:
            p.drawPixmap(centro.x() - 8, centro.y() - 8, valore.toInt() != 0 ? bmpSpuntato_ : bmpVuoto_);
            break;
        case ctCombo:
        case ctLista:
            // The last 20 pixels are kept free for the arrow. QRect::right() is the last pixel
            // inside, hence the + 1: for a cell at x 100, 80 wide, text ends before 160 and the
            // arrow picture starts there.
            DisegnaTesto(p, q.adjusted(0, 0, -20, 0), valore.toString(), col->TextAlign, -1);
            p.drawPixmap(q.right() + 1 - 20, mezzo - 7, bmpFreccia_);
            break;
        case ctBottone:
            DisegnaTesto(p, q.adjusted(0, 0, -14, 0), TestoInterno(valore), taSinistra, -1);
            p.drawPixmap(q.right() + 1 - 14, mezzo - 7, bmpBottone_);
            break;
    }
}

void ZeGrid::DrawCell(QPainter& p, int c, int r, const QRect& q) {
    TZeGridColumn* col = Colonna(c);
    if (r == 0 && col) {
        DisegnaFisso(p, q, QString());
        DrawHeader(p, c, q);
        return;
    }
    if (col && !col->Visible) return;
    if (c == 0 || r == 0) {
        DisegnaFisso(p, q, Cells(c, r));
        if (c == 0 && r == CurrentDataRow && DataRowCount > 0) {
            // The current-row marker.
            const int raggio = altezzaRiga_ / 4;
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawEllipse(q.center(), raggio, raggio);
            p.restore();
        }
        return;
    }
    if (!col) {
        p.fillRect(q, Qt::white);
        return;
    }
    // The open text editor covers this cell, so nothing is painted under it.
    if (EditState == 2 && c == CurrentDataCol && r == CurrentDataRow && CellEdit->isVisible()) return;
    QVariant valore;
    if (OnDrawCell) OnDrawCell(this, c, r, q);
    // With no rows, the blank row is painted without calling OnCellLoaded, because the dialog has
    // no data for it.
    if (DataRowCount == 0) {
        DrawCellContent(p, c, r, q, QVariant());
        return;
    }
    if (!OnCellLoaded) return;
    OnCellLoaded(this, c, r, valore);
    if (col->Tipo == ctCombo || col->Tipo == ctLista) {
        // These handlers also run during painting, on the one CellCombo that the combo and list
        // cells share. They must not take a call to mean that the list is about to open on this
        // cell.
        if (OnComboInit) OnComboInit(this, CellCombo, c, r);
        if (!OnComboDropDown || !OnComboCellLoaded) return;
        QVariant n;
        OnComboDropDown(this, c, r, n);
        const int voci = n.toInt();
        const int scelta = valore.toInt();
        QVariant testo;
        // Only the items up to the chosen one are asked.
        for (int i = 1; i <= voci; ++i) {
            // The text is emptied for each item, so one that the handler leaves unset does not
            // inherit the text before it.
            testo = QVariant();
            OnComboCellLoaded(this, CellCombo, c, i, testo);
            // The cell's value counts from 0 and the items from 1, so a value of 2 stops at item
            // 3.
            if (i - 1 == scelta) break;
        }
        DrawCellContent(p, c, r, q, QVariant(testo.toString()));
        return;
    }
    DrawCellContent(p, c, r, q, valore);
}

void ZeGrid::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    p.fillRect(e->rect(), Qt::white);
    const QColor linea(192, 192, 192);
    const int h = altezzaRiga_ + 1;
    // Covers the row that is only partly in view as well. Rows past the lower edge get an empty
    // rectangle from CellRect and are skipped.
    const int ultima = std::min(rowCount_ - 1, topRow_ + viewport()->height() / h);
    const int fisso = std::max(0, ColWidth(0)) + (ColWidth(0) >= 0 ? 1 : 0);
    auto cella = [&](int c, int r) {
        const QRect q = CellRect(c, r);
        // The rectangle is widened by the separator lines, which lie outside it, so a repaint that
        // touches just a line draws it again.
        if (q.isEmpty() || !q.adjusted(0, 0, 1, 1).intersects(e->rect())) return;
        DrawCell(p, c, r, q);
        p.setPen(linea);
        p.drawLine(q.right() + 1, q.top(), q.right() + 1, q.bottom() + 1);
        p.drawLine(q.left(), q.bottom() + 1, q.right() + 1, q.bottom() + 1);
    };
    // Scrolled cells first, clipped off the fixed column, then the fixed column.
    p.save();
    p.setClipRect(QRect(fisso, 0, viewport()->width() - fisso, viewport()->height()));
    for (int c = 1; c < colCount_; ++c) {
        cella(c, 0);
        for (int r = topRow_; r <= ultima; ++r) cella(c, r);
    }
    p.restore();
    cella(0, 0);
    for (int r = topRow_; r <= ultima; ++r) cella(0, r);
    // The focus frame of the current cell.
    if (hasFocus() && DataRowCount > 0 && !CellEdit->isVisible() && !ComboPanel->isVisible()) {
        const QRect q = CellRect(CurrentDataCol, CurrentDataRow);
        if (!q.isEmpty()) {
            p.setClipRect(QRect(fisso, 0, viewport()->width() - fisso, viewport()->height()));
            QPen penna(Qt::black, 1, Qt::DotLine);
            p.setPen(penna);
            p.setBrush(Qt::NoBrush);
            // The outline is one pixel larger than the rectangle given, so taking 2 off at the
            // right and bottom leaves a margin of one pixel on all four sides.
            p.drawRect(q.adjusted(1, 1, -2, -2));
        }
    }
}

bool ZeGrid::viewportEvent(QEvent* e) {
    // The scroll bars follow the cells' room, which changes with the bars.
    if (e->type() == QEvent::Resize) AggiornaBarre();
    if (e->type() == QEvent::ToolTip) {
        // Header tooltips of the columns that ask for one.
        auto* t = static_cast<QHelpEvent*>(e);
        int c = 0, r = 0;
        const TZeGridColumn* col = MouseToCell(t->pos(), c, r) && r == 0 ? Colonna(c) : nullptr;
        if (col && col->VisibleHint)
            QToolTip::showText(t->globalPos(), QString::fromStdString(col->Hint), viewport());
        else
            QToolTip::hideText();
        // The event counts as handled without a hint too, so it goes no further.
        return true;
    }
    return QAbstractScrollArea::viewportEvent(e);
}

// ---------------------------------------------------------------- editing

QVariant ZeGrid::CaricaValore(int c, int r) {
    QVariant v;
    // The handler is asked only about columns with a descriptor and existing rows, so it can index
    // its data directly. Otherwise the value stays invalid, and its toInt() gives 0.
    if (OnCellLoaded && DataRowCount > 0 && Colonna(c) && r >= 1 && r <= DataRowCount) OnCellLoaded(this, c, r, v);
    return v;
}

void ZeGrid::SetFValue(int c, int r) { OldValue = CaricaValore(c, r); }

void ZeGrid::RowChanged(int precedente, int nuova) {
    if (OnRowChanged) OnRowChanged(this, precedente, nuova);
}

// Works out the next position and wraps sideways through the rows: with 3 columns and 5 rows,
// mdSuccessiva goes from column 3 of row 5 to column 1 of row 1, and mdPrecedente goes the other
// way. Up and down stop at the first and last row.
void ZeGrid::MoveCellPos(int& col, int& row, TMoveDirection direzione) {
    const int ultimaColonna = std::max(1, colonne_.Count());
    const int ultimaRiga = std::max(1, DataRowCount);
    const int prima = row;
    switch (direzione) {
        case mdPrecedente:
            if (--col < 1) {
                col = ultimaColonna;
                if (--row < 1) row = ultimaRiga;
            }
            break;
        case mdSuccessiva:
            if (++col > ultimaColonna) {
                col = 1;
                if (++row > ultimaRiga) row = 1;
            }
            break;
        case mdGiu: row = std::min(row + 1, ultimaRiga); break;
        case mdSu: row = std::max(row - 1, 1); break;
    }
    // This runs before CellExit and CellEnter, so a handler still finds the old row in
    // CurrentDataRow and has to use the numbers it is given.
    if (row != prima) RowChanged(prima, row);
}

void ZeGrid::GridSendMessage(int c) {
    if (const TZeGridColumn* col = Colonna(c)) InviaNotificaControllo(this, col->Message, col->ToMain, Tag);
}

void ZeGrid::CellEnter(int c, int r) {
    // OnCellEnter runs while the current position is still the old cell; the new one is in its
    // arguments.
    if (OnCellEnter) OnCellEnter(this, c, r);
    const int rigaPrecedente = CurrentDataRow;
    InvalidateCell(CurrentDataCol, CurrentDataRow);
    // EditState is 1 on an entered cell, 2 while it is being edited, and 0 once it has been left
    // or a combo choice has been made.
    EditState = 1;
    CurrentDataCol = c;
    CurrentDataRow = r;
    selCol_ = c;
    selRow_ = r;
    RidisegnaMarcatori(rigaPrecedente);
    InvalidateCell(c, r);
}

void ZeGrid::CellExit(int c, int r) {
    // The editor is confirmed before OnCellExit, so that handler runs after the commit.
    ConfermaEditor(c);
    if (OnCellExit) OnCellExit(this, c, r);
    EditState = 0;
}

void ZeGrid::SpostaCella(int c, int r) {
    // A cell the dialog does not let be selected is not entered.
    if (!SelectCell(c, r)) return;
    const int cc = CurrentDataCol, rc = CurrentDataRow;
    // The old cell is left while it is still the current one. SetFValue comes last and loads
    // OldValue for the cell just entered.
    CellExit(cc, rc);
    CellEnter(c, r);
    RendiVisibile(c, r);
    SetFValue(c, r);
}

void ZeGrid::Muovi(TMoveDirection direzione) {
    // The start is first brought back to an existing cell, since columns or rows may have changed
    // since the last move.
    int c = Colonna(CurrentDataCol) ? CurrentDataCol : 1;
    int r = std::clamp(CurrentDataRow, 1, std::max(1, DataRowCount));
    MoveCellPos(c, r, direzione);
    SpostaCella(c, r);
}

void ZeGrid::SetVisibleCombo(int c, int r) {
    const QRect q = CellRect(c, r);
    if (q.isEmpty()) {
        ComboPanel->hide();
        return;
    }
    // The panel lies one pixel inside the cell. The combo's own position is relative to the panel
    // and therefore starts at 0, 0.
    ComboPanel->setGeometry(q.adjusted(1, 1, -1, -1));
    CellCombo->setGeometry(0, 0, ComboPanel->width(), ComboPanel->height());
    ComboPanel->show();
    ComboPanel->raise();
    CellCombo->show();
}

void ZeGrid::Toggle(int c, int r) {
    // The value is read afresh from the dialog, and anything other than 0 counts as ticked, so 5
    // turns into 0.
    const int nuovo = CaricaValore(c, r).toInt() == 0 ? 1 : 0;
    // NewValue is set before OnEndCellEdit because GetDataCol, which a handler can call, reads it.
    // The notification goes out last, after the handler has run.
    NewValue = nuovo;
    if (OnEndCellEdit) OnEndCellEdit(this, c, r, nuovo ? QStringLiteral("1") : QStringLiteral("0"));
    EditState = 1;
    InvalidateCell(c, r);
    GridSendMessage(c);
}

void ZeGrid::Bottone(int c, int r) {
    // OldValue must already be that of this cell. If the click handler leaves v alone,
    // OnEndCellEdit still runs, with the old value.
    QVariant v = OldValue;
    if (OnButtonClick) OnButtonClick(this, c, r, v);
    NewValue = v;
    if (OnEndCellEdit) OnEndCellEdit(this, c, r, TestoInterno(v));
    EditState = 1;
    InvalidateCell(c, r);
}

bool ZeGrid::LoadCombo(int c, int r) {
    OldValue = NewValue = CaricaValore(c, r);
    if (OnComboInit) OnComboInit(this, CellCombo, c, r);
    int voci = 0;
    if (OnComboDropDown) {
        QVariant n;
        OnComboDropDown(this, c, r, n);
        voci = std::max(0, n.toInt());
    }
    // Keeps the combo's signals quiet while its list is rebuilt and its index set, as none of this
    // is a choice by the user.
    const QSignalBlocker blocco(CellCombo);
    // Without this handler the items already in the combo are kept.
    if (OnComboCellLoaded) {
        CellCombo->clear();
        for (int i = 1; i <= voci; ++i) {
            QVariant testo;
            OnComboCellLoaded(this, CellCombo, c, i, testo);
            CellCombo->addItem(testo.toString());
        }
    }
    const int scelta = OldValue.toInt();
    // A value that matches no item selects none: with 4 items, 3 picks the last and 4 gives -1.
    CellCombo->setCurrentIndex(scelta >= 0 && scelta < CellCombo->count() ? scelta : -1);
    SetCells(c, r, CellCombo->currentText());
    return true;
}

// Remembers the index before the list opens; ComboSelect compares the choice with it.
void ZeGrid::OpenComboDown() { OldValue = CellCombo->currentIndex(); }

void ZeGrid::ComboSelect(int indice) {
    const int c = CurrentDataCol, r = CurrentDataRow;
    NewValue = indice;
    SetCells(c, r, CellCombo->itemText(indice));
    // The edit is reported even when the same item is chosen again, while the notification below
    // needs a different index. OldValue then moves on, so repeating the choice sends nothing more.
    if (OnEndCellEdit) OnEndCellEdit(this, c, r, QString::number(indice));
    if (indice != OldValue.toInt()) GridSendMessage(c);
    OldValue = indice;
    EditState = 0;
    InvalidateCell(c, r);
}

// Runs whenever the list closes, with or without a choice, and therefore does not call
// OnEndCellEdit; ComboSelect does that. The focus returns to the grid so that the keys move
// between cells again.
void ZeGrid::CloseComboUp() {
    const int i = CellCombo->currentIndex();
    SetCells(CurrentDataCol, CurrentDataRow, CellCombo->itemText(i));
    NewValue = i;
    CellCombo->hide();
    ComboPanel->hide();
    setFocus();
}

void ZeGrid::ApriLista(int c, int r) {
    // The list of a list cell: the items as menu entries; a choice is an
    // edit of the cell as a choice in a combo cell is.
    LoadCombo(c, r);
    if (!ListMenu) ListMenu = new QMenu(this);
    // The menu is kept and reused. Clearing it deletes the old entries, and their connections go
    // with them.
    ListMenu->clear();
    for (int i = 0; i < CellCombo->count(); ++i) {
        QAction* a = ListMenu->addAction(CellCombo->itemText(i));
        connect(a, &QAction::triggered, this, [this, i] { ComboSelect(i); });
    }
    const QRect q = CellRect(c, r);
    // popup() returns at once and the choice arrives later. ComboSelect then writes to the current
    // cell, so the list's cell must be current before this method is called.
    ListMenu->popup(viewport()->mapToGlobal(q.bottomLeft()));
}

// Tests a square around the centre: a tolerance of 6 accepts 13 by 13 pixels.
bool ZeGrid::VicinoAlCentro(const QRect& cella, const QPoint& p, int tolleranza) const {
    const QPoint centro = cella.center();
    return std::abs(p.x() - centro.x()) <= tolleranza && std::abs(p.y() - centro.y()) <= tolleranza;
}

bool ZeGrid::SulBottone(const QRect& cella, const QPoint& p) const {
    // The middle of the 14-pixel button lies 7 pixels in from the cell's right edge. For a cell at
    // x 100, 80 wide, that is 173, and x from 166 to 180 counts as a hit.
    const QPoint bottone(cella.right() + 1 - 7, cella.top() + cella.height() / 2);
    return std::abs(p.x() - bottone.x()) <= 7 && std::abs(p.y() - bottone.y()) <= 7;
}

// ---------------------------------------------------------------- keys and mouse

bool ZeGrid::event(QEvent* e) {
    if (e->type() == QEvent::Show) TrattieniChiusuraSuRifiuto(this);
    // Tab and Shift+Tab move between cells while there are rows; otherwise
    // they move the focus on through the dialog.
    if (e->type() == QEvent::KeyPress && DataRowCount > 0) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            // QWidget::event uses Tab to change the focus before keyPressEvent would see it, so
            // the key is passed on by hand.
            keyPressEvent(k);
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

void ZeGrid::keyPressEvent(QKeyEvent* e) {
    const TZeGridColumn* col = ColonnaCorrente();
    if (DataRowCount > 0) {
        switch (e->key()) {
            case Qt::Key_Tab: Muovi(mdSuccessiva); return;
            case Qt::Key_Backtab: Muovi(mdPrecedente); return;
            // Left and Right act as Shift+Tab and Tab do, so they also run on into the
            // neighbouring row.
            case Qt::Key_Left: Muovi(mdPrecedente); return;
            case Qt::Key_Right: Muovi(mdSuccessiva); return;
            case Qt::Key_Up: Muovi(mdSu); return;
            case Qt::Key_Down: Muovi(mdGiu); return;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_F2:
                // A key the grid has no use for goes on to the dialog.
                if (readOnly_ || !col || !col->Enabled || col->Tipo == ctBottone) break;
                EditState = 2;
                if (col->Tipo == ctTesto) {
                    ApriEditor();
                } else if (col->Tipo == ctCheck) {
                    Toggle(CurrentDataCol, CurrentDataRow);
                } else if (col->Tipo == ctCombo) {
                    LoadCombo(CurrentDataCol, CurrentDataRow);
                    SetVisibleCombo(CurrentDataCol, CurrentDataRow);
                    // OldValue becomes the index really selected, which is -1 when the dialog's
                    // value matched no item, so that ComboSelect compares like with like.
                    OldValue = CellCombo->currentIndex();
                    CellCombo->setFocus();
                }
                e->accept();
                return;
            case Qt::Key_Space:
                if (col && col->Tipo == ctCheck && !readOnly_) {
                    Toggle(CurrentDataCol, CurrentDataRow);
                    e->accept();
                    return;
                }
                break;
            default: break;
        }
    }
    // A paste on a cell opens its editor with the clipboard's text.
    if (e->matches(QKeySequence::Paste)) {
        IncollaInCella(QGuiApplication::clipboard()->text());
        e->accept();
        return;
    }
    const QString testo = e->text();
    // Control characters fail isPrint, and a character that needs two UTF-16 units fails the size
    // test; neither starts the editor.
    if (testo.size() == 1 && testo.at(0).isPrint() && !Scorciatoia(e)) {
        AvviaDigitando(CarattereCella(testo.at(0), e->modifiers().testFlag(Qt::KeypadModifier)));
        e->accept();
        return;
    }
    e->ignore();
}

bool ZeGrid::eventFilter(QObject* o, QEvent* e) {
    if (o == CellEdit) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (EditKeyDown(k) || EditKeyPress(k)) return true;
        } else if (e->type() == QEvent::FocusOut) {
            // The focus left the grid while the editor was open: the typing
            // is committed as on leaving the cell, and the editor goes. The
            // editor's own context menu takes the focus only for a while.
            const QWidget* menu = QApplication::activePopupWidget();
            const bool menuProprio = static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason && menu &&
                                     menu->parentWidget() == CellEdit;
            QWidget* nuovo = QApplication::focusWidget();
            // The focus going with the window (hidden after it was shown) is
            // its closing, not a move to another control.
            const QWidget* w = window();
            if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
                ChiusuraFinestra();
            } else if (!menuProprio && nuovo != this && !isAncestorOf(nuovo) && CellEdit->isVisible() &&
                       !editorChiuso_) {
                // ExitEdit comes first and ConfermaEditor second, as in ChiusuraFinestra.
                ExitEdit();
                ConfermaEditor(CurrentDataCol);
            }
        } else if (e->type() == QEvent::Hide && !e->spontaneous() && !window()->isVisible()) {
            ChiusuraFinestra();
        }
    }
    if (o == CellCombo && e->type() == QEvent::FocusOut) {
        // Focus gone out of the grid (not into the combo's own list): the combo goes.
        QWidget* nuovo = QApplication::focusWidget();
        // When no widget of the program has the focus, for instance after a switch to another
        // program, the combo stays open.
        if (nuovo && nuovo != this && !isAncestorOf(nuovo) && !CellCombo->view()->isVisible()) {
            CellCombo->hide();
            ComboPanel->hide();
        }
    }
    return QAbstractScrollArea::eventFilter(o, e);
}

void ZeGrid::ChiusuraFinestra() {
    // Both the loss of focus and the hiding of the editor can lead here during one closing; the
    // flag lets the second call do nothing.
    if (editorChiuso_) return;
    // The window closes on an open editor: its typing is taken as on
    // leaving the cell, or dropped, as the window's result says.
    if (ChiusuraConValori(window())) {
        ExitEdit();
        ConfermaEditor(CurrentDataCol);
    }
    editorChiuso_ = true;
}

// Moves to a cell for the mouse and for drops. A refused cell returns false before anything has
// changed. Unlike SpostaCella, it takes the focus and reports the row change itself, but leaves
// scrolling and OldValue to the caller.
bool ZeGrid::VaiAllaCella(int c, int r) {
    if (!SelectCell(c, r)) return false;
    if (r != CurrentDataRow) RowChanged(CurrentDataRow, r);
    CellExit(CurrentDataCol, CurrentDataRow);
    CellEnter(c, r);
    EditState = 1;
    setFocus();
    return true;
}

void ZeGrid::dragEnterEvent(QDragEnterEvent* e) {
    // Here the grid is judged as a whole; dragMoveEvent and dropEvent then check the cell under
    // the pointer.
    if (e->mimeData()->hasText() && !readOnly_ && DataRowCount > 0)
        e->acceptProposedAction();
    else
        e->ignore();
}

void ZeGrid::dragMoveEvent(QDragMoveEvent* e) {
    int c = 0, r = 0;
    if (MouseToCell(e->position().toPoint(), c, r) && CellaDigitabile(c, r))
        e->acceptProposedAction();
    else
        e->ignore();
}

void ZeGrid::dropEvent(QDropEvent* e) {
    // A text dropped on a cell is a paste into it.
    int c = 0, r = 0;
    if (!MouseToCell(e->position().toPoint(), c, r) || !CellaDigitabile(c, r)) {
        e->ignore();
        return;
    }
    if (CellEdit->isVisible() && !editorChiuso_) ExitEdit();
    e->acceptProposedAction();
    // A drop on the current cell does not leave and enter it again. If another cell refuses to be
    // selected, nothing is pasted.
    if ((c == CurrentDataCol && r == CurrentDataRow) || VaiAllaCella(c, r)) IncollaInCella(e->mimeData()->text());
}

void ZeGrid::mousePressEvent(QMouseEvent* e) {
    if (!isEnabled()) return;
    int c = 0, r = 0;
    const QPoint p = e->position().toPoint();
    if (!MouseToCell(p, c, r)) {
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    // Typing still open in the editor is committed first.
    if (CellEdit->isVisible() && !editorChiuso_) ExitEdit();
    // The middle button pastes the selection, where the platform keeps one
    // (X11), into the cell under it.
    QClipboard* appunti = QGuiApplication::clipboard();
    if (e->button() == Qt::MiddleButton && appunti->supportsSelection()) {
        if (CellaDigitabile(c, r) && ((c == CurrentDataCol && r == CurrentDataRow) || VaiAllaCella(c, r)))
            IncollaInCella(appunti->text(QClipboard::Selection));
        e->accept();
        return;
    }
    const TZeGridColumn* col = Colonna(c);
    // Fixed, disabled and read-only cells open no editor, but a press on them still makes their
    // row current.
    if (r == 0 || c == 0 || !col || !col->Enabled || readOnly_) {
        if (r >= 1 && r <= DataRowCount) {
            if (r != CurrentDataRow) RowChanged(CurrentDataRow, r);
            // The current column stays a column with a descriptor.
            const int nuovaColonna = col ? c : (Colonna(CurrentDataCol) ? CurrentDataCol : 1);
            SpostaCella(nuovaColonna, r);
        }
        setFocus();
        e->accept();
        return;
    }
    // This is a press on the blank row of an empty grid.
    if (r > DataRowCount) return;
    const QRect q = CellRect(c, r);
    // A press on the cell that is already current starts the edit. On another text cell the first
    // press just selects it, and the next one opens the editor.
    if (c == CurrentDataCol && r == CurrentDataRow) {
        switch (col->Tipo) {
            case ctTesto: ApriEditor(); break;
            case ctCheck:
                if (VicinoAlCentro(q, p, 6)) Toggle(c, r);
                break;
            case ctCombo:
                LoadCombo(c, r);
                SetVisibleCombo(c, r);
                CellCombo->setFocus();
                CellCombo->showPopup();
                break;
            case ctBottone:
                if (SulBottone(q, p)) Bottone(c, r);
                break;
            case ctLista: ApriLista(c, r); break;
        }
        e->accept();
        return;
    }
    if (ComboPanel->isVisible()) {
        CellCombo->hide();
        ComboPanel->hide();
    }
    if (!VaiAllaCella(c, r)) return;
    // The other kinds of cell act on the first press, once the cell has become the current one.
    switch (col->Tipo) {
        case ctCheck:
            if (VicinoAlCentro(q, p, 6)) Toggle(c, r);
            break;
        case ctLista: ApriLista(c, r); break;
        case ctCombo:
            LoadCombo(c, r);
            SetVisibleCombo(c, r);
            CellCombo->setFocus();
            CellCombo->showPopup();
            break;
        case ctBottone:
            // Bottone starts from OldValue, so it has to be loaded for the new cell first.
            SetFValue(c, r);
            if (SulBottone(q, p)) Bottone(c, r);
            break;
        case ctTesto: SetFValue(c, r); break;
    }
    // Scrolling waits until the end, because the checks above compare the pointer with a rectangle
    // taken before the view could move.
    RendiVisibile(c, r);
    e->accept();
}

void ZeGrid::wheelEvent(QWheelEvent* e) {
    // While an editor is open the wheel is swallowed, so the current row cannot change beneath it.
    if (CellEdit->isVisible() || ComboPanel->isVisible() || CellCombo->hasFocus() || CellEdit->hasFocus()) {
        e->accept();
        return;
    }
    const int passi = e->angleDelta().y();
    if (DataRowCount > 0 && passi != 0) {
        // The wheel moves the current row by one for each event, whatever the size of the turn.
        // The limits keep it from leaving and entering the same cell again at the first or last
        // row.
        if (passi < 0 && CurrentDataRow < DataRowCount) Muovi(mdGiu);
        if (passi > 0 && CurrentDataRow > 1) Muovi(mdSu);
    }
    e->accept();
}

void ZeGrid::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    // The dotted frame is drawn only while the grid has the focus, so it needs a repaint to
    // disappear.
    Ridisegna();
}
