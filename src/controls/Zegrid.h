// The bound grid: the table control of every list dialog. It keeps no data
// of its own. The owning dialog declares the data columns (data type, unit
// kind, digits, limits, kind of cell), says how many data rows there are and
// answers OnCellLoaded with the value of any cell the grid needs, in the
// internal unit. The grid converts each value for display, paints it, lets
// the user edit it in place, every key as typed, with a check of the whole
// text (a number, whole in an int column, within the range), and hands the
// edited value back through OnEndCellEdit and GetDataCol. A text pasted on
// a cell (by the keys, the middle button or a drop) opens its editor as
// typing does; inside the editor every way of editing counts alike. A
// dialog closing with its values stays open while a cell's text is refused,
// and so does a window without a loop of its own on its close box; after a
// refusal the cell has the keys again, its window the active one.
//
// The text editor of the cells is in Zecella.cpp; a number typed in a cell
// is judged by the same code as one typed in a bound field (Zenumero.h).
//
// Row 0 is the header row and column 0 a narrow fixed column that marks the
// current row with a dot; data row r and data column c of the dialog are grid
// row r and grid column c (both from 1).
#pragma once
#include <QAbstractScrollArea>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Pl_canvas.h"
#include "Pl_types.h"
#include "QtDialogo.h"
#include "Ze_msg.h"
#include "Zelegame.h"
#include "Zenumero.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QPainter;

// The colour that stands for "no colour" (a cell font colour left alone).
constexpr TColor clNone = 0x1FFFFFFF;

// Kinds of cell.
enum eColType { ctTesto = 0, ctCombo = 1, ctCheck = 2, ctBottone = 3, ctLista = 4 };
// Alignment of texts in cells and headers.
enum eTextAlign { taSinistra = 0, taCentro = 1, taDestra = 2 };
// Data types of a column (TipoDato).
enum : int { GD_DOUBLE = 0, GD_INT = 1, GD_STRINGA = 3, GD_CHARP = 4 };
// Moves of the current cell.
enum TMoveDirection { mdPrecedente = 0, mdSuccessiva = 1, mdGiu = 2, mdSu = 3 };

// A font description passed by value: face, size in points, colour, styles.
// An empty face stands for the grid's own font.
struct cCarFont {
    std::string Nome;
    int Dimensione = 0;
    TColor Colore = 0;
    TFontStyles Stile;
    cCarFont() = default;
    cCarFont(std::string nome, int dimensione, TColor colore, TFontStyles stile)
        : Nome(std::move(nome)), Dimensione(dimensione), Colore(colore), Stile(stile) {}
};

// The descriptor of one data column.
class TZeGridColumn {
public:
    eColType Tipo = ctTesto;
    std::string Header = "Col";
    std::string Hint = "Hint";
    int Width = 0;
    bool Enabled = true;
    bool VisibleHint = false;
    TColor TextColor = 0;
    TColor Color = clWhite;
    TColor FontColor = clNone;
    const TColor* CellColor = nullptr;
    cCarFont HeaderFont;
    cCarFont TxtFont;
    int TextAlign = taSinistra;
    eTextAlign HeaderAlign = taCentro;
    int Visible = 1;
    TipoUnita Unita = UDIM;
    int TipoDato = GD_DOUBLE;
    InsiemeTpm Message;
    double Min = 0.0;
    double Max = 100.0;
    int DigitsNum = 2;
    int ToMain = 1;
    double FactConv = 1.0;
    int Format = 0;
    // The decimals asked for the column, which the unit corrects into
    // DigitsNum; -1 once DigitsNum was given as it stands.
    int CifreUnita = -1;
    // The display unit the column's numbers are in, as its header writes it
    // ("[m]"): FactConv, DigitsNum and this change together, so that a cell
    // never shows or takes a number in another unit than its header names.
    std::string UnitaMostrata;
};

// The grid's column descriptors; column c of the grid is element c - 1.
class TZeGridColumns {
public:
    int Count() const { return static_cast<int>(colonne_.size()); }
    // The descriptor of element i, null outside 0 .. Count() - 1.
    TZeGridColumn* Elemento(int i) const {
        return i >= 0 && i < Count() ? colonne_[static_cast<size_t>(i)].get() : nullptr;
    }
    TZeGridColumn* Aggiungi() {
        colonne_.push_back(std::make_unique<TZeGridColumn>());
        return colonne_.back().get();
    }
    void Svuota() { colonne_.clear(); }

private:
    std::vector<std::unique_ptr<TZeGridColumn>> colonne_;
};

class ZeGrid : public QAbstractScrollArea, public ImmissioneInSospeso {
    Q_OBJECT
public:
    explicit ZeGrid(QWidget* genitore = nullptr);
    ~ZeGrid() override;

    // ImmissioneInSospeso: the typing of an open editor committed as leaving
    // its cell would; false while a value of the grid stands refused.
    bool ChiudiImmissione() override;

    // ---- Events of the owning dialog (the first argument is the grid).
    std::function<void(ZeGrid*, int col, int row, QVariant& valore)> OnCellLoaded;
    std::function<void(ZeGrid*, int col, int row, const QString& valore)> OnEndCellEdit;
    std::function<void(ZeGrid*, int col, int row)> OnCellEnter;
    std::function<void(ZeGrid*, int col, int row)> OnCellExit;
    // Carries the previous data row and the new one.
    std::function<void(ZeGrid*, int rigaPrecedente, int rigaNuova)> OnRowChanged;
    std::function<void(ZeGrid*, QComboBox* combo, int col, int row)> OnComboInit;
    // Answers the number of items.
    std::function<void(ZeGrid*, int col, int row, QVariant& valore)> OnComboDropDown;
    // Once per item: voce counts from 1; answers the item's text.
    std::function<void(ZeGrid*, QComboBox* combo, int col, int voce, QVariant& valore)> OnComboCellLoaded;
    std::function<void(ZeGrid*, int col, int row, QVariant& valore)> OnButtonClick;
    std::function<void(ZeGrid*, int col, int row, const QRect& rettangolo)> OnDrawCell;
    std::function<void(ZeGrid*)> OnChange;
    std::function<void(ZeGrid*, int col, int row, const QString& valore)> OnSetEditText;
    // The select-cell test: the flag is true on entry.
    std::function<void(ZeGrid*, int col, int row, bool& selezionabile)> OnSelectCell;

    // ---- State read by dialogs and tests.
    int CurrentDataRow = 1;
    int CurrentDataCol = 1;
    int RowHeading = 0;
    int Editor = 0;
    bool AutoReadOnly = false;
    void* RefreshPointer = nullptr;
    QVariant OldValue;
    QVariant NewValue;
    // 1 idle on a cell, 2 an editor was opened, 0 just after a cell was left.
    int EditState = 1;
    bool LoadOnEnter = true;
    bool RangeOk = true;
    int Tag = 0;
    int DataRowCount = 0;

    QLineEdit* CellEdit = nullptr;
    QComboBox* CellCombo = nullptr;
    QFrame* ComboPanel = nullptr;
    QMenu* ListMenu = nullptr;

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool r);
    void SetEditor(int) {}

    // ---- The string grid underneath.
    int ColCount() const { return colCount_; }
    void SetColCount(int n);
    int RowCount() const { return rowCount_; }
    int ColWidth(int c) const;
    void SetColWidth(int c, int larghezza);
    int DefaultRowHeight() const { return altezzaRiga_; }
    void SetDefaultRowHeight(int h);
    QString Cells(int c, int r) const { return celle_.value(Chiave(c, r)); }
    void SetCells(int c, int r, const QString& testo);
    // The grid's selected cell (the string grid's own selection).
    int Col() const { return selCol_; }
    int Row() const { return selRow_; }
    // First scrollable row shown.
    int TopRow() const { return topRow_; }
    // The rectangle of a cell in the viewport, empty when it is not shown.
    QRect CellRect(int c, int r) const;
    // The cell under a point of the viewport (false outside the cells).
    bool MouseToCell(const QPoint& p, int& c, int& r) const;

    // ---- Columns (c from 1; a column that does not exist yet is appended).
    void SetVarCol(int c, int tipoDato, TipoUnita unita, int cifre, double minimo, double massimo);
    void SetVarCol(int c, int tipoDato, TipoUnita unita, int cifre, int formato);
    void SetVarCol(int c, const std::string& header, eColType tipo, int unita, bool abilitata, int larghezza,
                   TColor coloreTesto, TColor colore);
    void SetColFactConv(int c, TipoUnita unita, int cifre);
    // The display units changed: the columns take the new ones (factor,
    // decimals, header), so that values, range checks and messages are in
    // them. Typing still open in a cell was typed under the old unit: it is
    // committed in that unit first, as leaving the cell would, and a text
    // refused by that commit is told there and goes. A refused text waiting
    // in its cell (told already) goes too: it was typed in a unit no longer
    // shown. The cell then shows its value in the new unit.
    void SeguiUnita();
    // The header of grid column c as painted: its text and the unit of its
    // numbers.
    QString TestoIntestazione(int c) const;
    void SetTipoCol(int c, eColType tipo);
    void SetColTipoDato(int c, int tipoDato, int cifre);
    void SetColMinMax(int c, double minimo, double massimo);
    void SetFormatCol(int c, int formato, int cifre);
    void SetDigitsNum(int c, int cifre);
    void SetColHeader(int c, const std::string& header, eTextAlign allineamento);
    void SetColHeader(int c, const std::string& header, const std::string& hint, eTextAlign allineamento);
    void SetColHint(int c, const std::string& hint);
    void SetColVisibleHint(int c, bool visibile);
    void SetColTextAlign(int c, int allineamento);
    void SetColMessage(int c, InsiemeTpm messaggio, int toMain);
    void SetColEnabled(int c, bool abilitata);
    void SetColor(int c, TColor colore, TColor coloreTesto);
    void GetColor(int c, TColor& colore, TColor& coloreTesto) const;
    void SetColor(int, const TColor* colore, const TColor* coloreTesto);
    void SetColorGrid(TColor colore);
    void SetColorFont(int c, TColor colore);
    void SetStyleFont(int c, bool attivo, TFontStyle stile);
    void SetHeaderFont(const cCarFont& font, int c);
    void SetTxtFont(const cCarFont& font, int c);
    void SetFont(const std::string& nome, int dimensioneHeader, int dimensioneTesto, TColor coloreHeader,
                 TColor coloreTesto);
    void SetWidthCol(int c, int larghezza);
    void SetWidthCol0(int larghezza) { SetColWidth(0, larghezza); }
    void SetVisibleCol(int visibile, int c, int nascondi);
    void SetRowHeading(int h) { RowHeading = h; }
    void DrawHeaders();
    int NumeroColonne() const { return colonne_.Count(); }
    // The descriptor of grid column c, null for column 0 and outside the columns.
    TZeGridColumn* Colonna(int c) const { return colonne_.Elemento(c - 1); }

    // ---- Rows.
    void SetDataRowCount(int n);
    void RefreshData();
    void RefreshData(void* puntatore);
    void SetCurrentDataRow(int r);
    void UpdateGrid() { Change(); }

    // ---- Values.
    // Display text of an internal value.
    QString ConvertDataToGrid(int c, const QVariant& valore) const;
    // Internal text (C locale) of a display text; empty when it does not parse.
    QString ConvertGridToData(int c, const QString& testo) const;
    // The text of a value in the internal unit, as events hand it on.
    static QString TestoInterno(const QVariant& v);
    // For OnCellLoaded handlers: the value into the cell, and the colour
    // through which the cell's background is read (null: the column's own).
    void SetDataCol(int c, const QVariant& valore, QVariant& cella, const TColor* colore);
    // Writes NewValue into the caller's variable by the column's data type:
    // a double, an int, a std::string (UTF-8), or a NUL-terminated text in a
    // buffer of dimensioneBuffer bytes, cut at a character boundary. Answers
    // false (and writes nothing) for a missing column or a buffer without size.
    bool GetDataCol(int c, void* variabile, int dimensioneBuffer = 0) const;
    bool SelectCell(int c, int r);
    bool RowSelected(int r);
    int NRowSelected();
    virtual void Change();
    virtual void InvalidateCell(int c, int r);

    // ---- Editing (also driven by the keys and the mouse).
    // The character a key typed brings into the current cell: its own, the
    // keypad's decimal key the language's decimal sign in a number column.
    QChar CarattereCella(QChar tasto, bool tastierino) const;
    // A text brought to the current cell by a paste or a drop: its editor
    // opens (or stays open) with the text in place of the selection, to be
    // committed as typing is. Nothing on a cell the user cannot edit.
    void IncollaInCella(const QString& testo);
    // The range test of a text in the internal unit: the judgement of a
    // typed number (Zenumero.h) with the column's rule.
    bool CheckRange(int c, const QString& testo) const;
    void MoveCellPos(int& col, int& row, TMoveDirection direzione);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    static quint64 Chiave(int c, int r) { return (static_cast<quint64>(static_cast<quint32>(c)) << 32) | static_cast<quint32>(r); }
    // Descriptor of column c, appended when it does not exist yet.
    TZeGridColumn* ColonnaDefinita(int c);
    TZeGridColumn* ColonnaCorrente() const { return Colonna(CurrentDataCol); }
    int LarghezzaTotale() const;
    void AggiornaBarre();
    void RendiVisibile(int c, int r);
    void Ridisegna() { viewport()->update(); }
    void RidisegnaMarcatori(int rigaPrecedente);

    // Painting.
    void DrawCell(QPainter& p, int c, int r, const QRect& rettangolo);
    void DrawCellContent(QPainter& p, int c, int r, const QRect& rettangolo, const QVariant& valore);
    void DrawHeader(QPainter& p, int c, const QRect& rettangolo);
    void DisegnaFisso(QPainter& p, const QRect& rettangolo, const QString& testo);
    void ImpostaFont(QPainter& p, const cCarFont& f, TColor coloreSenzaFont) const;
    void DisegnaTesto(QPainter& p, const QRect& rettangolo, const QString& testo, int allineamento, int alto) const;

    // Editing.
    QVariant CaricaValore(int c, int r);
    void SetFValue(int c, int r);
    void CellEnter(int c, int r);
    void CellExit(int c, int r);
    // The part of leaving a cell that closes its editor: the change test and
    // the notification, or the range message of a refused value.
    void ConfermaEditor(int c);
    void RowChanged(int precedente, int nuova);
    void GridSendMessage(int c);
    void SetVisibleEdit(int c, int r);
    void SetVisibleCombo(int c, int r);
    bool LoadCombo(int c, int r);
    void ApriLista(int c, int r);
    void NascondiEditor();
    void ApriEditor();
    void AvviaDigitando(QChar tasto);
    void EnterEdit();
    void ExitEdit();
    bool EditKeyPress(QKeyEvent* e);
    bool EditKeyDown(QKeyEvent* e);
    void Muovi(TMoveDirection direzione);
    void SpostaCella(int c, int r);
    // A text cell the user may type into.
    bool CellaDigitabile(int c, int r) const;
    // Makes (c, r) the current cell as a click on another cell does; false
    // when the dialog does not let it be selected.
    bool VaiAllaCella(int c, int r);
    void Toggle(int c, int r);
    void Bottone(int c, int r);
    void ComboSelect(int indice);
    void CloseComboUp();
    void OpenComboDown();
    bool VicinoAlCentro(const QRect& cella, const QPoint& p, int tolleranza) const;
    bool SulBottone(const QRect& cella, const QPoint& p) const;

    TZeGridColumns colonne_;
    QHash<quint64, QString> celle_;
    std::vector<int> larghezze_;
    int colCount_ = 2;
    int rowCount_ = 2;
    int altezzaRiga_ = 18;
    int topRow_ = 1;
    int scostamentoX_ = 0;
    int selCol_ = 1;
    int selRow_ = 1;
    bool readOnly_ = false;
    bool editorChiuso_ = true;  // the open editor's text was committed already
    QString testoCaricato_;     // the text the editor showed the value with
    // The editor's text was taken as a new value (NewValue) by its commit.
    bool presoDaEditor_ = false;
    // The last refused value: its cell, its text and why, given back to the user.
    int rifiutoCol_ = 0, rifiutoRiga_ = 0;
    QString testoRifiutato_;
    GiudizioNumero rifiuto_;
    // Refused and told, not yet back in its cell: the action that caused it
    // is still going on.
    bool rifiutoDaRendere_ = false;
    void TornaAlRifiuto();
    // The window closes: the typing of an open editor is committed or
    // dropped as the window's result says.
    void ChiusuraFinestra();
    static bool Numerica(const TZeGridColumn& col) { return col.TipoDato >= GD_DOUBLE && col.TipoDato <= 2; }
    // What a number column takes: its kind, limits and unit factor.
    static RegolaNumero RegolaColonna(const TZeGridColumn& col);
    // The column's factor, decimals and header unit under the current units.
    static void ConvertiColonna(TZeGridColumn& col);
    QPixmap bmpSpuntato_, bmpVuoto_, bmpFreccia_, bmpBottone_;
};
