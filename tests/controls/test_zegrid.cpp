// The bound grid driven as the user drives it: keys and clicks on a small
// table of five kinds of column, with the values kept by the "dialog".
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <QVBoxLayout>
#include <cstring>
#include <string>
#include <vector>

#include "ApplicazioneProva.h"
#include "QtNotifica.h"
#include "RegistroMessaggi.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Zeedit.h"
#include "Zegrid.h"

namespace {

class Ricevitore : public QWidget {
public:
    int notifiche = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() == EventoNotifica::Tipo) {
            ++notifiche;
            return true;
        }
        return QWidget::event(e);
    }
};

struct Riga {
    double quota;
    int numero;
    int attivo;
    int terreno;
    std::string nome;
};

struct FineEdit {
    int c, r;
    QString valore;
};

class Griglia : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        UnitaPredefinite(ImpostazioniUnita);
        ImpostaFinestraPrincipale(&principale);
        forma.resize(560, 220);
        g = new ZeGrid(&forma);
        g->setGeometry(0, 0, 560, 220);
        g->SetVarCol(1, GD_DOUBLE, LUNG1, 2, 0.0, 100.0);
        g->SetVarCol(2, GD_INT, UDIM, 0, -10.0, 10.0);
        g->SetVarCol(3, GD_INT, UDIM, 0, 0.0, 1.0);
        g->SetVarCol(4, GD_INT, UDIM, 0, 0.0, 10.0);
        g->SetVarCol(5, GD_STRINGA, UDIM, 0, 0.0, 0.0);
        g->SetTipoCol(3, ctCheck);
        g->SetTipoCol(4, ctCombo);
        const char* titoli[] = {"Quota", "N", "Attivo", "Terreno", "Nome"};
        for (int c = 1; c <= 5; ++c) {
            g->SetColHeader(c, titoli[c - 1], taCentro);
            g->SetWidthCol(c, 100);
            g->SetColMessage(c, InsiemeTpm{MSG_DATACNG}, 1);
        }
        g->SetColHint(1, "Quota del punto");
        g->OnCellLoaded = [this](ZeGrid*, int c, int r, QVariant& v) {
            ++caricamenti;
            const Riga& x = righe[static_cast<size_t>(r - 1)];
            switch (c) {
                case 1: v = x.quota; break;
                case 2: v = x.numero; break;
                case 3: v = x.attivo; break;
                case 4: v = x.terreno; break;
                default: v = QString::fromStdString(x.nome); break;
            }
        };
        g->OnEndCellEdit = [this](ZeGrid* griglia, int c, int r, const QString& v) {
            fini.push_back({c, r, v});
            Riga& x = righe[static_cast<size_t>(r - 1)];
            void* campi[] = {&x.quota, &x.numero, &x.attivo, &x.terreno, &x.nome};
            griglia->GetDataCol(c, campi[c - 1]);
        };
        g->OnComboDropDown = [](ZeGrid*, int, int, QVariant& v) { v = 3; };
        g->OnComboCellLoaded = [](ZeGrid*, QComboBox*, int, int voce, QVariant& v) {
            const char* nomi[] = {"Argilla", "Sabbia", "Ghiaia"};
            v = QString::fromLatin1(nomi[voce - 1]);
        };
        g->SetDataRowCount(static_cast<int>(righe.size()));
        g->RefreshData();
        forma.show();
    }
    void TearDown() override {
        ImpostaFinestraPrincipale(nullptr);
        UnitaPredefinite(ImpostazioniUnita);
    }

    void Tasto(QWidget* w, int tasto, const QString& testo = QString(), Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent k(QEvent::KeyPress, tasto, m, testo);
        QCoreApplication::sendEvent(w, &k);
    }
    // Types text on the grid: the first character opens the editor, the rest goes to it.
    void Digita(const QString& testo) {
        for (QChar ch : testo) Tasto(g->CellEdit->isVisible() ? static_cast<QWidget*>(g->CellEdit) : g, 0, QString(ch));
    }
    void Clic(int c, int r, QPoint scarto = QPoint()) {
        const QPoint p = g->CellRect(c, r).center() + scarto;
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(p), QPointF(g->viewport()->mapToGlobal(p)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(g->viewport(), &e);
    }
    // Makes cell (c, r) current with the keys, from (1, 1).
    void Vai(int c, int r) {
        while (g->CurrentDataRow < r) Tasto(g, Qt::Key_Down);
        while (g->CurrentDataCol < c) Tasto(g, Qt::Key_Right);
    }
    QImage Immagine() {
        QImage im(g->viewport()->size(), QImage::Format_RGB32);
        g->viewport()->render(&im);
        return im;
    }

    Ricevitore principale;
    QWidget forma;
    ZeGrid* g = nullptr;
    std::vector<Riga> righe{{1.0, 3, 0, 2, "uno"}, {2.5, -4, 1, 0, "due"}, {50.0, 0, 0, 1, "tre"}};
    std::vector<FineEdit> fini;
    int caricamenti = 0;
};

TEST_F(Griglia, ColumnsAreDefinedInPlaceAndConvertUnits) {
    EXPECT_EQ(g->NumeroColonne(), 5);
    g->SetVarCol(5, GD_STRINGA, UDIM, 0, 0.0, 0.0);  // the last one again: redefined, not added
    EXPECT_EQ(g->NumeroColonne(), 5);
    EXPECT_GE(g->ColCount(), 6);
    EXPECT_EQ(g->ConvertGridToData(1, QStringLiteral("1.23456789")), QStringLiteral("1.2345679000000000"));
    EXPECT_DOUBLE_EQ(g->ConvertGridToData(1, QStringLiteral("1.23456789")).toDouble(), 1.2345679);
    EXPECT_EQ(g->ConvertDataToGrid(2, QVariant(7)), QStringLiteral("7"));

    // Lengths shown in centimetres: 1.5 m reads 150, with no decimals.
    ImpostazioniUnita.Lunghezza1 = 1;
    g->SetVarCol(1, GD_DOUBLE, LUNG1, 2, 0.0, 100.0);
    EXPECT_EQ(g->Colonna(1)->DigitsNum, 0);
    EXPECT_EQ(g->ConvertDataToGrid(1, QVariant(1.5)), QStringLiteral("150"));
    EXPECT_DOUBLE_EQ(g->ConvertGridToData(1, QStringLiteral("250")).toDouble(), 2.5);
    g->SetFormatCol(1, 1, 3);
    EXPECT_EQ(g->ConvertDataToGrid(1, QVariant(1.5)), QStringLiteral("1.50E+02"));

    // Header and cell fonts of every column at once.
    g->SetHeaderFont(cCarFont("Arial", 9, clRed, TFontStyles(fsBold)), -1);
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(g->Colonna(c)->HeaderFont.Nome, "Arial");
    g->SetStyleFont(2, true, fsItalic);
    EXPECT_TRUE(g->Colonna(2)->TxtFont.Stile.Contains(fsItalic));
    EXPECT_EQ(g->Colonna(0), nullptr);
    EXPECT_EQ(g->Colonna(6), nullptr);
}

TEST_F(Griglia, EmptyGridIsReadOnlyUntilItHasRows) {
    ZeGrid vuota;
    vuota.SetVarCol(1, GD_DOUBLE, UDIM, 2, 0.0, 1.0);
    vuota.SetDataRowCount(0);
    EXPECT_TRUE(vuota.ReadOnly());
    EXPECT_EQ(vuota.RowCount(), 2);  // one blank data row
    vuota.SetDataRowCount(5);
    EXPECT_FALSE(vuota.ReadOnly());
    EXPECT_EQ(vuota.RowCount(), 6);
    vuota.SetDataRowCount(0);
    vuota.RefreshData();
    EXPECT_TRUE(vuota.ReadOnly());
    // A grid its dialog made read-only stays so whatever the rows.
    ZeGrid sola;
    sola.SetReadOnly(true);
    sola.SetDataRowCount(3);
    EXPECT_TRUE(sola.ReadOnly());
    // With no data rows keys do nothing and ask nothing.
    vuota.OnCellLoaded = [](ZeGrid*, int, int, QVariant&) { FAIL() << "no cell to load"; };
    Tasto(&vuota, Qt::Key_Down);
    Tasto(&vuota, 0, QStringLiteral("5"));
    EXPECT_FALSE(vuota.CellEdit->isVisible());
    EXPECT_EQ(vuota.CurrentDataRow, 1);
}

// Every key typed goes into a cell as typed, the first one opening its
// editor: letters, blanks, signs and separators in a number column as in a
// text column, to be judged with the whole text. The keypad's decimal key
// alone gives the language's decimal sign, whichever sign it carries.
TEST_F(Griglia, KeysGoIntoACellAsTyped) {
    struct Caso {
        int colonna;
        const char* tasti;
        const char* testo;
    };
    const Caso casi[] = {{1, "7x", "7x"},   {1, "x7", "x7"},   {1, "3 5", "3 5"}, {1, " 3", " 3"},
                         {1, "-2e+1", "-2e+1"}, {1, "1,5", "1,5"}, {2, "0x10", "0x10"}, {2, "inf", "inf"},
                         {5, "x 1", "x 1"}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::to_string(k.colonna) + " + " + k.tasti);
        Vai(k.colonna, 1);
        Digita(QString::fromLatin1(k.tasti));
        ASSERT_TRUE(g->CellEdit->isVisible());
        EXPECT_EQ(g->CellEdit->text(), QString::fromLatin1(k.testo));
        Tasto(g->CellEdit, Qt::Key_Escape, QStringLiteral("\x1b"));
    }
    const QString sep = TZeEdit::SeparatoreDecimale();
    for (const char* tasto : {".", ","}) {
        SCOPED_TRACE(std::string("keypad ") + tasto);
        const Qt::Key k = *tasto == '.' ? Qt::Key_Period : Qt::Key_Comma;
        while (g->CurrentDataCol > 1) Tasto(g, Qt::Key_Left);
        Tasto(g, Qt::Key_1, QStringLiteral("1"), Qt::KeypadModifier);
        Tasto(g->CellEdit, k, QString::fromLatin1(tasto), Qt::KeypadModifier);
        Tasto(g->CellEdit, Qt::Key_5, QStringLiteral("5"), Qt::KeypadModifier);
        EXPECT_EQ(g->CellEdit->text(), QStringLiteral("1") + sep + QStringLiteral("5"));
        Tasto(g->CellEdit, Qt::Key_Escape, QStringLiteral("\x1b"));
        // Opening the editor too; a text column takes the key as it comes.
        Tasto(g, k, QString::fromLatin1(tasto), Qt::KeypadModifier);
        EXPECT_EQ(g->CellEdit->text(), sep);
        Tasto(g->CellEdit, Qt::Key_Escape, QStringLiteral("\x1b"));
        Vai(5, 1);
        Tasto(g, k, QString::fromLatin1(tasto), Qt::KeypadModifier);
        EXPECT_EQ(g->CellEdit->text(), QString::fromLatin1(tasto));
        Tasto(g->CellEdit, Qt::Key_Escape, QStringLiteral("\x1b"));
    }
}

// What is typed in a cell is read whole: taken as the number it reads, or
// refused with a message naming the column and the row, the value kept.
TEST_F(Griglia, TypedTextIsReadWhole) {
    struct Caso {
        int colonna;
        const char* tasti;
        double atteso;
        const char* messaggio;
    };
    const Caso casi[] = {
        {1, "2.5e1", 25, nullptr},
        {1, ".5", 0.5, nullptr},
        {1, "-5", 1, "Quota (riga 1): valore fuori dai limiti ammessi [0..100]"},
        {1, "-1e308", 1, "Quota (riga 1): valore fuori dai limiti ammessi [0..100]"},
        {1, "1e308", 1, "Quota (riga 1): valore fuori dai limiti ammessi [0..100]"},
        {1, "1.2.3", 1, "Quota (riga 1): il testo \"1.2.3\" non è un numero valido"},
        {2, "2.5", 3, "N (riga 1): il valore 2.5 non è un numero intero"},
        {2, "-1e1", -10, nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tasti);
        RegistroMessaggi reg;
        righe[0].quota = 1.0;
        righe[0].numero = 3;
        g->CurrentDataCol = c.colonna;
        g->CurrentDataRow = 1;
        Digita(QString::fromLatin1(c.tasti));
        Tasto(g->CellEdit, Qt::Key_Return, QStringLiteral("\r"));
        QCoreApplication::processEvents();
        EXPECT_DOUBLE_EQ(c.colonna == 1 ? righe[0].quota : righe[0].numero, c.atteso);
        if (c.messaggio) {
            ASSERT_EQ(reg.Numero(), 1u);
            EXPECT_EQ(reg.Testi()[0], c.messaggio);
            Tasto(g->CellEdit, Qt::Key_Escape, QStringLiteral("\x1b"));
        } else {
            EXPECT_EQ(reg.Numero(), 0u);
        }
    }
}

TEST_F(Griglia, TypingOpensTheEditorAndEnterStoresKeepingTheCell) {
    Tasto(g, 0, QStringLiteral("7"));
    ASSERT_TRUE(g->CellEdit->isVisible());
    EXPECT_EQ(g->CellEdit->text(), QStringLiteral("7"));
    Digita(QStringLiteral("5"));
    EXPECT_EQ(g->CellEdit->text(), QStringLiteral("75"));
    Tasto(g->CellEdit, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_FALSE(g->CellEdit->isVisible());
    EXPECT_DOUBLE_EQ(righe[0].quota, 75.0);
    ASSERT_EQ(fini.size(), 1u);
    EXPECT_EQ(fini[0].c, 1);
    EXPECT_EQ(fini[0].r, 1);
    EXPECT_EQ(g->CurrentDataCol, 1);
    EXPECT_EQ(g->CurrentDataRow, 1);
    EXPECT_EQ(principale.notifiche, 1);

    // Enter on the grid opens the editor on the value; Esc drops the typing.
    Tasto(g, Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(g->CellEdit->isVisible());
    EXPECT_EQ(g->CellEdit->text(), QStringLiteral("75.00"));
    Digita(QStringLiteral("3"));
    Tasto(g->CellEdit, Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_FALSE(g->CellEdit->isVisible());
    EXPECT_DOUBLE_EQ(righe[0].quota, 75.0);
    EXPECT_EQ(fini.size(), 1u);

    // Opening and leaving the editor without typing keeps the full value.
    righe[0].quota = 1.23456;
    Tasto(g, Qt::Key_F2);
    Tasto(g->CellEdit, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_DOUBLE_EQ(righe[0].quota, 1.23456);
    EXPECT_EQ(principale.notifiche, 1);

    // A text column takes the text as typed, an int column the int.
    Vai(5, 2);
    Digita(QStringLiteral(" sei "));
    Tasto(g->CellEdit, Qt::Key_Tab, QString());
    EXPECT_EQ(righe[1].nome, " sei ");  // a text keeps its blanks
    Vai(2, 3);
    Digita(QStringLiteral("-8"));
    Tasto(g->CellEdit, Qt::Key_Up, QString());
    EXPECT_EQ(righe[2].numero, -8);
    EXPECT_EQ(g->CurrentDataRow, 2);
}

TEST_F(Griglia, ChangeNotificationCountsChangesFromTheThousandth) {
    struct Caso {
        double prima;
        const char* digitato;
        int notifiche;
    };
    // 1.0001 -> 1.0002 both round up to 1.001: the cell-end event comes, the
    // notification does not; 1.0 -> 1.0001 notifies.
    const Caso casi[] = {{1.0001, "1.0002", 0}, {1.0, "1.0001", 1}, {2.0, "2", 0}, {2.0, "3", 1}};
    g->SetDigitsNum(1, 4);
    for (const auto& k : casi) {
        righe[0].quota = k.prima;
        fini.clear();
        principale.notifiche = 0;
        Tasto(g, Qt::Key_F2);
        g->CellEdit->setText(QString::fromLatin1(k.digitato).replace(QLatin1Char('.'), TZeEdit::SeparatoreDecimale()));
        Tasto(g->CellEdit, Qt::Key_Return, QStringLiteral("\r"));
        ASSERT_EQ(fini.size(), 1u) << k.digitato;
        EXPECT_EQ(principale.notifiche, k.notifiche) << k.prima << " -> " << k.digitato;
    }
}

TEST_F(Griglia, OutOfRangeGivesBackTheOldValueAndOneMessageInTheDisplayUnit) {
    RegistroMessaggi reg;
    Digita(QStringLiteral("150"));
    Tasto(g->CellEdit, Qt::Key_Down, QString());
    ASSERT_EQ(fini.size(), 1u);
    EXPECT_DOUBLE_EQ(fini[0].valore.toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(righe[0].quota, 1.0);
    ASSERT_EQ(reg.Numero(), 1u);
    EXPECT_EQ(reg.Testi()[0], "Quota (riga 1): valore fuori dai limiti ammessi [0..100]");
    EXPECT_EQ(principale.notifiche, 0);
    EXPECT_FALSE(g->CellEdit->isVisible());
    EXPECT_EQ(g->CurrentDataRow, 2);

    // Limits in centimetres, and a small limit with the decimals it needs.
    ImpostazioniUnita.Lunghezza1 = 1;
    g->SetVarCol(1, GD_DOUBLE, LUNG1, 2, 0.0, 0.5);
    Digita(QStringLiteral("80"));
    Tasto(g->CellEdit, Qt::Key_Return, QStringLiteral("\r"));
    ImpostazioniUnita.Lunghezza1 = 0;
    g->SetVarCol(1, GD_DOUBLE, LUNG1, 2, 0.0, 0.005);
    Digita(QStringLiteral("1"));
    Tasto(g->CellEdit, Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_EQ(reg.Numero(), 3u);
    EXPECT_EQ(reg.Testi()[1], "Quota (riga 2): valore fuori dai limiti ammessi [0..50]");
    EXPECT_EQ(reg.Testi()[2], "Quota (riga 2): valore fuori dai limiti ammessi [0..0.005]");
    // An emptied cell is refused as an emptied field is, the value kept.
    QCoreApplication::processEvents();
    Tasto(g->CellEdit, Qt::Key_Escape, QStringLiteral("\x1b"));
    Tasto(g, Qt::Key_F2);
    g->CellEdit->clear();
    Tasto(g->CellEdit, Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_EQ(reg.Numero(), 4u);
    EXPECT_EQ(reg.Testi()[3], "Quota (riga 2): nessun valore immesso");
    EXPECT_DOUBLE_EQ(righe[1].quota, 2.5);
}

TEST_F(Griglia, MovesWrapOnTabAndStopOnDown) {
    std::vector<std::pair<int, int>> cambi;
    g->OnRowChanged = [&](ZeGrid*, int da, int a) { cambi.emplace_back(da, a); };
    Vai(5, 3);
    EXPECT_EQ(cambi.size(), 2u);
    Tasto(g, Qt::Key_Tab);
    EXPECT_EQ(g->CurrentDataCol, 1);
    EXPECT_EQ(g->CurrentDataRow, 1);
    EXPECT_EQ(cambi.back(), std::make_pair(3, 1));
    Tasto(g, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_EQ(g->CurrentDataCol, 5);
    EXPECT_EQ(g->CurrentDataRow, 3);
    Tasto(g, Qt::Key_Down);
    EXPECT_EQ(g->CurrentDataRow, 3);
    g->SetCurrentDataRow(1);
    Tasto(g, Qt::Key_Up);
    EXPECT_EQ(g->CurrentDataRow, 1);
    // A cell the dialog refuses is not entered.
    g->OnSelectCell = [](ZeGrid*, int c, int, bool& si) { si = c != 4; };
    g->SetCurrentDataRow(1);
    Tasto(g, Qt::Key_Left);
    EXPECT_EQ(g->CurrentDataCol, 5);
    Clic(4, 2);
    EXPECT_EQ(g->CurrentDataCol, 5);
    EXPECT_EQ(g->CurrentDataRow, 1);
    EXPECT_EQ(g->NRowSelected(), 3);
    EXPECT_FALSE(g->RowSelected(1));
    g->OnSelectCell = nullptr;
    // Deleting rows keeps the current row on an existing one, before the
    // dialog refreshes the grid too: the keys at once work on the rows left.
    g->SetCurrentDataRow(3);
    Tasto(g, Qt::Key_Left);
    Tasto(g, Qt::Key_Left);
    ASSERT_EQ(g->CurrentDataCol, 3);
    righe.resize(1);
    g->SetDataRowCount(1);
    EXPECT_EQ(g->CurrentDataRow, 1);
    Tasto(g, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(righe[0].attivo, 1);
    g->RefreshData();
    EXPECT_EQ(g->CurrentDataRow, 1);
}

TEST_F(Griglia, CheckCellsToggleBySpaceEnterAndCentreClick) {
    Vai(3, 1);
    Tasto(g, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(righe[0].attivo, 1);
    EXPECT_EQ(principale.notifiche, 1);
    Tasto(g, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(righe[0].attivo, 0);
    EXPECT_EQ(principale.notifiche, 2);
    // A disabled column: Space still toggles, Enter and a click do not.
    g->SetColEnabled(3, false);
    Tasto(g, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(righe[0].attivo, 1);
    Tasto(g, Qt::Key_Return, QStringLiteral("\r"));
    Clic(3, 1);
    EXPECT_EQ(righe[0].attivo, 1);
    g->SetColEnabled(3, true);
    // A click away from the centre selects the cell without toggling.
    Clic(3, 2, QPoint(35, 0));
    EXPECT_EQ(g->CurrentDataRow, 2);
    EXPECT_EQ(righe[1].attivo, 1);
    Clic(3, 2);
    EXPECT_EQ(righe[1].attivo, 0);
}

TEST_F(Griglia, ClickOnTheFixedColumnKeepsAColumnToEditAndMovesTheMarker) {
    Vai(2, 1);
    const QImage prima = Immagine();
    const QPoint marcatore1 = g->CellRect(0, 1).center();
    const QPoint marcatore2 = g->CellRect(0, 2).center();
    EXPECT_EQ(prima.pixelColor(marcatore1), QColor(Qt::black));
    EXPECT_NE(prima.pixelColor(marcatore2), QColor(Qt::black));
    Clic(0, 2);
    EXPECT_EQ(g->CurrentDataRow, 2);
    EXPECT_EQ(g->CurrentDataCol, 2);  // not the fixed column, which has no descriptor
    const QImage dopo = Immagine();
    EXPECT_EQ(dopo.pixelColor(marcatore2), QColor(Qt::black));
    EXPECT_NE(dopo.pixelColor(marcatore1), QColor(Qt::black));
    // The keys after it edit the kept column.
    Digita(QStringLiteral("9"));
    Tasto(g->CellEdit, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(righe[1].numero, 9);
    // Indices outside the columns are refused everywhere.
    double d = 0;
    EXPECT_FALSE(g->GetDataCol(0, &d));
    EXPECT_FALSE(g->GetDataCol(9, &d));
    g->InvalidateCell(-1, 3);
    g->SetWidthCol(0, 40);
    g->SetColHeader(-1, "x", taSinistra);
}

TEST_F(Griglia, CharBufferColumnsWriteOnlyWithinTheBuffer) {
    g->SetVarCol(5, GD_CHARP, UDIM, 0, 0.0, 0.0);
    g->NewValue = QStringLiteral("abcdefghij");
    char buffer[6];
    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_FALSE(g->GetDataCol(5, buffer));  // no size: nothing written
    EXPECT_EQ(buffer[0], 'z');
    ASSERT_TRUE(g->GetDataCol(5, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "abcde");
    g->NewValue = QString::fromUtf8("àèìòù");  // two bytes each: cut at a character
    ASSERT_TRUE(g->GetDataCol(5, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "àè");
}

TEST_F(Griglia, ComboCellsOfferTheDialogsItemsAndNotifyOnAnotherChoice) {
    Clic(4, 1);
    ASSERT_EQ(g->CellCombo->count(), 3);
    EXPECT_EQ(g->CellCombo->currentIndex(), 2);
    EXPECT_EQ(g->Cells(4, 1), QStringLiteral("Ghiaia"));
    g->CellCombo->hidePopup();
    emit g->CellCombo->activated(2);  // the same item: told to the dialog, not to the program
    EXPECT_EQ(principale.notifiche, 0);
    ASSERT_EQ(fini.size(), 1u);
    EXPECT_EQ(fini[0].valore, QStringLiteral("2"));
    g->CellCombo->setCurrentIndex(0);
    emit g->CellCombo->activated(0);
    EXPECT_EQ(righe[0].terreno, 0);
    EXPECT_EQ(principale.notifiche, 1);
}

TEST_F(Griglia, PaintingAsksOnlyForTheCellsInSight) {
    righe.resize(10000, Riga{0.5, 1, 0, 0, "x"});
    g->SetDataRowCount(10000);
    g->RefreshData();
    caricamenti = 0;
    Immagine();
    const int righeVisibili = g->viewport()->height() / (g->DefaultRowHeight() + 1) + 1;
    EXPECT_GT(caricamenti, 0);
    EXPECT_LE(caricamenti, righeVisibili * 5);
    // The wheel moves the current row and the view follows it to the end.
    for (int i = 0; i < 20; ++i) {
        QWheelEvent w(QPointF(50, 50), QPointF(g->viewport()->mapToGlobal(QPoint(50, 50))), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(g->viewport(), &w);
    }
    EXPECT_EQ(g->CurrentDataRow, 21);
    EXPECT_FALSE(g->CellRect(0, 21).isEmpty());
    EXPECT_TRUE(g->CellRect(0, 1).isEmpty());
}

TEST_F(Griglia, ButtonAndListCellsHandTheirValueToTheDialog) {
    g->SetTipoCol(5, ctBottone);
    g->OnButtonClick = [](ZeGrid*, int, int r, QVariant& v) { v = QStringLiteral("scelto %1").arg(r); };
    Vai(5, 2);
    Clic(5, 2);  // away from the button: nothing
    EXPECT_TRUE(fini.empty());
    const QRect q = g->CellRect(5, 2);
    Clic(5, 2, QPoint(q.right() - 7 - q.center().x(), 0));
    ASSERT_EQ(fini.size(), 1u);
    EXPECT_EQ(righe[1].nome, "scelto 2");
    // A list cell offers the items in a menu; a choice is an edit of the cell.
    g->SetTipoCol(4, ctLista);
    Clic(4, 3);
    ASSERT_NE(g->ListMenu, nullptr);
    ASSERT_EQ(g->ListMenu->actions().size(), 3);
    g->ListMenu->actions().at(2)->trigger();
    EXPECT_EQ(righe[2].terreno, 2);
    EXPECT_EQ(principale.notifiche, 1);
    g->ListMenu->hide();
}

TEST_F(Griglia, HeaderTooltipOnlyOverColumnsThatAskForIt) {
    auto chiedi = [this](int c, int r) {
        const QPoint p = g->CellRect(c, r).center();
        QHelpEvent h(QEvent::ToolTip, p, g->viewport()->mapToGlobal(p));
        QCoreApplication::sendEvent(g->viewport(), &h);
    };
    // A tooltip that goes fades out first; no other text shows meanwhile.
    auto nascosto = [] {
        EXPECT_TRUE(QToolTip::text().isEmpty() || QToolTip::text() == QStringLiteral("Quota del punto"))
            << QToolTip::text().toStdString();
        AttendiEventi([] { return !QToolTip::isVisible(); });
        return !QToolTip::isVisible();
    };
    chiedi(1, 0);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Quota del punto"));
    chiedi(2, 0);
    EXPECT_TRUE(nascosto());
    chiedi(1, 1);  // data cells have none
    EXPECT_TRUE(nascosto());
}

TEST_F(Griglia, ScreenshotOfASmallDialog) {
    QWidget dialogo;
    dialogo.setWindowTitle(QStringLiteral("Punti"));
    auto* l = new QVBoxLayout(&dialogo);
    g->setParent(&dialogo);
    l->addWidget(g);
    g->SetFont("Arial", 9, 9, clBlack, clBlack);
    TColor rosso = RGB(255, 220, 220);
    QVariant cella;
    g->SetDataCol(2, QVariant(), cella, &rosso);  // a background read at each paint
    // A dialog colours single cells from its handler: row 3 in red.
    auto carica = g->OnCellLoaded;
    g->OnCellLoaded = [carica](ZeGrid* griglia, int c, int r, QVariant& v) {
        carica(griglia, c, r, v);
        griglia->SetColorFont(c, r == 3 ? clRed : clBlack);
    };
    g->SetColHint(2, "Numero d'ordine");
    dialogo.resize(600, 200);
    dialogo.show();
    Vai(1, 2);
    QCoreApplication::processEvents();
    const QImage im = dialogo.grab().toImage();
    EXPECT_TRUE(im.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zegrid.png"))));
    g->SetDataCol(2, QVariant(), cella, nullptr);
}

// A refused value comes back in its cell, selected, after a message that
// names the column and the row in the current language; a minus sign typed
// over the selected text of a cell whose range allows it is taken.
TEST_F(Griglia, RefusedValueComesBackInItsCellAndMinusIsTaken) {
    const int linguaPrima = Lingua;
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        RegistroMessaggi reg;
        Digita(QStringLiteral("150"));
        Tasto(g->CellEdit, Qt::Key_Down, QString());
        QCoreApplication::processEvents();
        ASSERT_EQ(reg.Numero(), 1u);
        EXPECT_EQ(reg.Testi()[0], lingua ? "Quota (row 1): value outside the allowed range [0..100]"
                                         : "Quota (riga 1): valore fuori dai limiti ammessi [0..100]");
        EXPECT_EQ(g->CurrentDataRow, 1);
        EXPECT_TRUE(g->CellEdit->isVisible());
        EXPECT_EQ(g->CellEdit->text(), QStringLiteral("150"));
        EXPECT_EQ(g->CellEdit->selectedText(), QStringLiteral("150"));
        EXPECT_DOUBLE_EQ(righe[0].quota, 1.0);
        Tasto(g->CellEdit, Qt::Key_Escape, QString());
        EXPECT_DOUBLE_EQ(righe[0].quota, 1.0);
    }
    Lingua = linguaPrima;
    // Column N allows -10..10: F2 shows "3" selected, the minus replaces it.
    Vai(2, 1);
    Tasto(g, Qt::Key_F2);
    ASSERT_EQ(g->CellEdit->selectedText(), QStringLiteral("3"));
    Digita(QStringLiteral("-5"));
    EXPECT_EQ(g->CellEdit->text(), QStringLiteral("-5"));
    Tasto(g->CellEdit, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(righe[0].numero, -5);
}

}  // namespace
