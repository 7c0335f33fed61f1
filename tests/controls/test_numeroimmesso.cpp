// A number typed by the keys into a bound field and into a cell of a bound
// grid of the same range: each text has one outcome in both, the number
// taken or the same message (after the name of the field or of the cell),
// in both languages.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "ApplicazioneProva.h"
#include "RegistroMessaggi.h"
#include "TastiProva.h"
#include "Ze_lingua.h"
#include "Zeedit.h"
#include "Zegrid.h"

namespace {

// A double of 0 to 100 m shown with 2 decimals, or a whole number of -10 to 10.
struct Caso {
    bool intero;
    double prima;           // the value held
    const char* tasti;      // typed over the value selected ("" empties it)
    double atteso;          // the value held after the commit
    const char* italiano;   // the message after the name; none when taken
    const char* inglese;
};

const Caso casi[] = {
    {false, 50, "25", 25, nullptr, nullptr},
    {false, 50, "2.5e1", 25, nullptr, nullptr},
    {false, 50, "100", 100, nullptr, nullptr},
    {false, 50, "-0", 0, nullptr, nullptr},
    {false, 50, "5x", 5, nullptr, nullptr},  // the letter never goes in
    {false, 50, "", 50, "nessun valore immesso", "no value entered"},
    {false, 50, "-", 50, "il testo \"-\" non è un numero valido", "the text \"-\" is not a valid number"},
    {false, 50, "+", 50, "il testo \"+\" non è un numero valido", "the text \"+\" is not a valid number"},
    {false, 50, ".", 50, "il testo \".\" non è un numero valido", "the text \".\" is not a valid number"},
    {false, 50, "1.2.3", 50, "il testo \"1.2.3\" non è un numero valido",
     "the text \"1.2.3\" is not a valid number"},
    {false, 50, "2e", 50, "il testo \"2E\" non è un numero valido", "the text \"2E\" is not a valid number"},
    {false, 50, "100.000001", 50, "valore fuori dai limiti ammessi [0..100]",
     "value outside the allowed range [0..100]"},
    {false, 50, "-0.000001", 50, "valore fuori dai limiti ammessi [0..100]",
     "value outside the allowed range [0..100]"},
    {false, 50, "150", 50, "valore fuori dai limiti ammessi [0..100]",
     "value outside the allowed range [0..100]"},
    {false, 50, "1e308", 50, "valore fuori dai limiti ammessi [0..100]",
     "value outside the allowed range [0..100]"},
    // A value held out of its range, its text left as shown: nothing changed.
    {false, 150, "150.00", 150, nullptr, nullptr},
    {true, 3, "-1e1", -10, nullptr, nullptr},
    {true, 3, "7", 7, nullptr, nullptr},
    {true, 3, "", 3, "nessun valore immesso", "no value entered"},
    {true, 3, "-", 3, "il testo \"-\" non è un numero valido", "the text \"-\" is not a valid number"},
    {true, 3, "2.5", 3, "il valore 2.5 non è un numero intero", "the value 2.5 is not a whole number"},
    {true, 3, "11", 3, "valore fuori dai limiti ammessi [-10..10]",
     "value outside the allowed range [-10..10]"},
    {true, 3, "1e10", 3, "valore fuori dai limiti ammessi [-10..10]",
     "value outside the allowed range [-10..10]"},
    {true, 15, "15", 15, nullptr, nullptr},
};

class NumeroImmesso : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        UnitaPredefinite(ImpostazioniUnita);
        linguaPrima_ = Lingua;
    }
    void TearDown() override { Lingua = linguaPrima_; }

    static void Tasto(QWidget* w, int tasto, const QString& testo = QString()) {
        QKeyEvent k(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
        QCoreApplication::sendEvent(w, &k);
    }
    // Keys over the selected text: one per character, Backspace for none.
    static void Tasti(QWidget* w, const QString& testo) {
        if (testo.isEmpty()) Tasto(w, Qt::Key_Backspace, QStringLiteral("\b"));
        for (QChar c : testo) Tasto(w, 0, QString(c));
    }
    // Typed into a field of the case's range: entered, its text selected,
    // the keys, left. The value held after it, the messages shown and the
    // text left in the field.
    static double NelCampo(const Caso& c, std::vector<std::string>& messaggi, QString& testo) {
        RegistroMessaggi reg;
        QWidget forma;
        auto* etichetta = new QLabel(QStringLiteral("Quota"), &forma);
        auto* e = new TZeEdit(&forma);
        e->Vtype = c.intero ? TINT : TDOUBLE;
        e->VUnita = c.intero ? UDIM : LUNG1;
        e->VNumDec = 2;
        e->VMinimo = c.intero ? -10 : 0;
        e->VMassimo = c.intero ? 10 : 100;
        e->VLabelAss = etichetta;
        double d = c.prima;
        int n = static_cast<int>(c.prima);
        e->SetVar(c.intero ? static_cast<void*>(&n) : static_cast<void*>(&d), nullptr, nullptr, 0);
        DigitaNelCampo(*e, QString());
        Tasti(e, QString::fromUtf8(c.tasti));
        QFocusEvent esci(QEvent::FocusOut);
        QCoreApplication::sendEvent(e, &esci);
        QCoreApplication::processEvents();
        messaggi = reg.Testi();
        testo = e->text();
        return c.intero ? n : d;
    }

    // Typed into a cell of a column of the case's range: F2 opens its
    // editor on the value selected, the keys, Enter. The text left in the
    // cell's editor, none when it closed.
    static double NellaCella(const Caso& c, std::vector<std::string>& messaggi, QString& testo) {
        RegistroMessaggi reg;
        QWidget forma;
        forma.resize(300, 120);
        auto* g = new ZeGrid(&forma);
        g->setGeometry(0, 0, 300, 120);
        if (c.intero)
            g->SetVarCol(1, GD_INT, UDIM, 0, -10, 10);
        else
            g->SetVarCol(1, GD_DOUBLE, LUNG1, 2, 0, 100);
        g->SetColHeader(1, "Quota", taCentro);
        double d = c.prima;
        int n = static_cast<int>(c.prima);
        g->OnCellLoaded = [&](ZeGrid*, int, int, QVariant& v) { v = c.intero ? QVariant(n) : QVariant(d); };
        g->OnEndCellEdit = [&](ZeGrid* griglia, int col, int, const QString&) {
            griglia->GetDataCol(col, c.intero ? static_cast<void*>(&n) : static_cast<void*>(&d));
        };
        g->SetDataRowCount(1);
        g->RefreshData();
        forma.show();
        Tasto(g, Qt::Key_F2);
        EXPECT_TRUE(g->CellEdit->isVisible());
        Tasti(g->CellEdit, QString::fromUtf8(c.tasti));
        Tasto(g->CellEdit, Qt::Key_Return, QStringLiteral("\r"));
        QCoreApplication::processEvents();
        messaggi = reg.Testi();
        testo = g->CellEdit->isVisible() ? g->CellEdit->text() : QString();
        return c.intero ? n : d;
    }

    int linguaPrima_ = 0;
};

TEST_F(NumeroImmesso, AFieldAndACellOfOneRangeJudgeEachTextAlike) {
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(lingua ? "English, " : "Italiano, ") + (c.intero ? "whole " : "") + "\"" +
                         c.tasti + "\"");
            std::vector<std::string> campo, cella;
            QString testoCampo, testoCella;
            const double valoreCampo = NelCampo(c, campo, testoCampo);
            const double valoreCella = NellaCella(c, cella, testoCella);
            EXPECT_DOUBLE_EQ(valoreCampo, c.atteso) << "field";
            EXPECT_DOUBLE_EQ(valoreCella, c.atteso) << "cell";
            // The same message, each naming what it refused: the field by its
            // caption and unit, the cell by its column and row.
            const char* atteso = lingua ? c.inglese : c.italiano;
            using Testi = std::vector<std::string>;
            const std::string campoNome = c.intero ? "Quota: " : "Quota [m]: ";
            const std::string cellaNome = lingua ? "Quota (row 1): " : "Quota (riga 1): ";
            EXPECT_EQ(campo, atteso ? Testi{campoNome + atteso} : Testi{}) << "field";
            EXPECT_EQ(cella, atteso ? Testi{cellaNome + atteso} : Testi{}) << "cell";
            // A refused text is left to mend in both; an emptied one gives
            // way to the value held.
            if (atteso) {
                EXPECT_EQ(testoCella.toStdString(), testoCampo.toStdString());
            }
        }
    }
}

}  // namespace
