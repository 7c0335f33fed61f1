// A number typed by the keys into a bound field and into a cell of a bound
// grid of the same range: every key goes in as typed, and each text has one
// outcome in both, the number taken whole or the same message (after the
// name of the field or of the cell), in both languages, the refused text
// left to mend.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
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
    // Letters and blanks go in with the digits: the text is no number.
    {false, 50, "5x", 50, "il testo \"5x\" non è un numero valido", "the text \"5x\" is not a valid number"},
    {false, 50, "18 kN/m3", 50, "il testo \"18 kN/m3\" non è un numero valido",
     "the text \"18 kN/m3\" is not a valid number"},
    {false, 50, "3 5", 50, "il testo \"3 5\" non è un numero valido", "the text \"3 5\" is not a valid number"},
    {false, 50, "0x10", 50, "il testo \"0x10\" non è un numero valido", "the text \"0x10\" is not a valid number"},
    {false, 50, "inf", 50, "il testo \"inf\" non è un numero valido", "the text \"inf\" is not a valid number"},
    {false, 50, "nan", 50, "il testo \"nan\" non è un numero valido", "the text \"nan\" is not a valid number"},
    {false, 50, "12a", 50, "il testo \"12a\" non è un numero valido", "the text \"12a\" is not a valid number"},
    // Letters that would leave a number out of range if dropped: still no number.
    {false, 50, "1e5x", 50, "il testo \"1e5x\" non è un numero valido", "the text \"1e5x\" is not a valid number"},
    // A text other than the one shown is taken whole, whatever the decimals shown.
    {false, 19, "19.009", 19.009, nullptr, nullptr},
    {false, 19.123, "19.120", 19.12, nullptr, nullptr},
    // The text shown left as it is keeps the value held.
    {false, 19.123, "19.12", 19.123, nullptr, nullptr},
    {false, 50, "", 50, "nessun valore immesso", "no value entered"},
    {false, 50, "-", 50, "il testo \"-\" non è un numero valido", "the text \"-\" is not a valid number"},
    {false, 50, "+", 50, "il testo \"+\" non è un numero valido", "the text \"+\" is not a valid number"},
    {false, 50, ".", 50, "il testo \".\" non è un numero valido", "the text \".\" is not a valid number"},
    {false, 50, "1.2.3", 50, "il testo \"1.2.3\" non è un numero valido",
     "the text \"1.2.3\" is not a valid number"},
    {false, 50, "2e", 50, "il testo \"2e\" non è un numero valido", "the text \"2e\" is not a valid number"},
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
    {true, 3, "7 1", 3, "il testo \"7 1\" non è un numero valido", "the text \"7 1\" is not a valid number"},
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

    static void Tasto(QWidget* w, int tasto, const QString& testo = QString(),
                      Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent k(QEvent::KeyPress, tasto, m, testo);
        QCoreApplication::sendEvent(w, &k);
    }
    // Keys over the selected text: one per character, Backspace for none;
    // digits and separators from the keypad when asked.
    static void Tasti(QWidget* w, const QString& testo, bool tastierino = false) {
        if (testo.isEmpty()) Tasto(w, Qt::Key_Backspace, QStringLiteral("\b"));
        for (QChar c : testo) {
            const bool suTastierino = tastierino && (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(','));
            Tasto(w, c == QLatin1Char('.') ? Qt::Key_Period : c == QLatin1Char(',') ? Qt::Key_Comma : 0, QString(c),
                  suTastierino ? Qt::KeypadModifier : Qt::NoModifier);
        }
    }
    // Typed into a field of the case's range: entered, its text selected,
    // the keys, left. The value held after it, the messages shown and the
    // text left in the field.
    static double NelCampo(const Caso& c, std::vector<std::string>& messaggi, QString& testo,
                           bool tastierino = false) {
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
        Tasti(e, QString::fromUtf8(c.tasti), tastierino);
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
    static double NellaCella(const Caso& c, std::vector<std::string>& messaggi, QString& testo,
                             bool tastierino = false) {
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
        Tasti(g->CellEdit, QString::fromUtf8(c.tasti), tastierino);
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
            // A refused text is left to mend in both, as typed; an emptied
            // one gives way to the value held.
            if (atteso) {
                EXPECT_EQ(testoCella.toStdString(), testoCampo.toStdString());
                if (*c.tasti) {
                    EXPECT_EQ(testoCampo.toStdString(), c.tasti);
                }
            }
        }
    }
}

// The decimal sign of each language, Italian with its comma and English
// with its point: one of the main keys goes in as typed and is read as a
// pasted text is read (an Italian number takes either sign, an English one
// the point alone), the keypad's decimal key gives the language's whichever
// sign it carries. A field and a cell alike.
TEST_F(NumeroImmesso, TheDecimalSignOfEachLanguage) {
    struct Segno {
        int lingua;
        const char* tasti;
        bool tastierino;
        double atteso;
        const char* messaggio;  // after the name; none when taken
        const char* testo;      // the refused text left to mend
    };
    const Segno segni[] = {
        {0, "1,5", false, 1.5, nullptr, nullptr},
        {0, "1.5", false, 1.5, nullptr, nullptr},
        {0, "1.5", true, 1.5, nullptr, nullptr},
        {0, "1.5x", true, 50, "il testo \"1,5x\" non è un numero valido", "1,5x"},
        {0, "1,5x", false, 50, "il testo \"1,5x\" non è un numero valido", "1,5x"},
        {1, "1.5", false, 1.5, nullptr, nullptr},
        {1, "1,5", false, 50, "the text \"1,5\" is not a valid number", "1,5"},
        {1, "1,500", false, 50, "the text \"1,500\" is not a valid number", "1,500"},
        {1, "1,5", true, 1.5, nullptr, nullptr},
        {1, "1,5x", true, 50, "the text \"1.5x\" is not a valid number", "1.5x"},
    };
    const QLocale localePrima;
    for (const Segno& k : segni) {
        SCOPED_TRACE(std::string(k.lingua ? "English, " : "Italiano, ") + k.tasti + (k.tastierino ? " (keypad)" : ""));
        Lingua = k.lingua;
        QLocale::setDefault(k.lingua ? QLocale(QLocale::English, QLocale::UnitedStates)
                                     : QLocale(QLocale::Italian, QLocale::Italy));
        const Caso c{false, 50, k.tasti, k.atteso, k.messaggio, k.messaggio};
        std::vector<std::string> campo, cella;
        QString testoCampo, testoCella;
        EXPECT_DOUBLE_EQ(NelCampo(c, campo, testoCampo, k.tastierino), k.atteso) << "field";
        EXPECT_DOUBLE_EQ(NellaCella(c, cella, testoCella, k.tastierino), k.atteso) << "cell";
        using Testi = std::vector<std::string>;
        const std::string cellaNome = k.lingua ? "Quota (row 1): " : "Quota (riga 1): ";
        EXPECT_EQ(campo, k.messaggio ? Testi{"Quota [m]: " + std::string(k.messaggio)} : Testi{}) << "field";
        EXPECT_EQ(cella, k.messaggio ? Testi{cellaNome + k.messaggio} : Testi{}) << "cell";
        if (k.testo) {
            EXPECT_EQ(testoCampo.toStdString(), k.testo) << "field";
            EXPECT_EQ(testoCella.toStdString(), k.testo) << "cell";
        }
    }
    QLocale::setDefault(localePrima);
}

// A limit the message writes in the user's unit, typed back, is taken in a
// field and in a cell alike, and held as the limit itself: 30000 kg/m³ reads
// 0.49161192 kg/inch³, which converted back comes a few binary digits past
// 30000. Past the limit by anything more, refused.
TEST_F(NumeroImmesso, ALimitWrittenInTheUsersUnitIsTakenTypedBack) {
    Lingua = 1;
    ImpostazioniUnita.Lunghezza1 = 5;  // inch
    const double minimo = 10, massimo = 30000;
    struct Battuta {
        const char* tasti;
        double atteso;  // kg/m³
        bool preso;
    } battute[] = {
        {"0.49161192", massimo, true},
        {"0.00017", 0.00017 * FattoreConversione(PESO), true},
        {"0.491611921", 20000, false},
        {"0.00016", 20000, false},
    };
    for (const Battuta& b : battute) {
        SCOPED_TRACE(b.tasti);
        std::vector<std::string> messaggi;
        {
            RegistroMessaggi reg;
            QWidget forma;
            auto* e = new TZeEdit(&forma);
            e->Vtype = TDOUBLE;
            e->VUnita = PESO;
            e->VNumDec = 0;
            e->VMinimo = minimo;
            e->VMassimo = massimo;
            double d = 20000;
            e->SetVar(&d, nullptr, nullptr, 0);
            DigitaNelCampo(*e, QString::fromUtf8(b.tasti));
            e->GetValue();
            EXPECT_EQ(d, b.atteso) << "field";
            messaggi = reg.Testi();
        }
        const std::vector<std::string> rifiuto{"Value outside the allowed range [0.00017..0.49161192]"};
        EXPECT_EQ(messaggi, b.preso ? std::vector<std::string>{} : rifiuto) << "field";
        {
            RegistroMessaggi reg;
            QWidget forma;
            forma.resize(300, 120);
            auto* g = new ZeGrid(&forma);
            g->setGeometry(0, 0, 300, 120);
            g->SetVarCol(1, GD_DOUBLE, PESO, 0, minimo, massimo);
            double d = 20000;
            g->OnCellLoaded = [&](ZeGrid*, int, int, QVariant& v) { v = QVariant(d); };
            g->OnEndCellEdit = [&](ZeGrid* griglia, int col, int, const QString&) { griglia->GetDataCol(col, &d); };
            g->SetDataRowCount(1);
            g->RefreshData();
            forma.show();
            Tasto(g, Qt::Key_F2);
            Tasti(g->CellEdit, QString::fromUtf8(b.tasti));
            Tasto(g->CellEdit, Qt::Key_Return, QStringLiteral("\r"));
            QCoreApplication::processEvents();
            // A cell hands on 8 significant digits.
            EXPECT_NEAR(d, b.atteso, 1e-7 * b.atteso) << "cell";
            EXPECT_GE(d, minimo) << "cell";
            EXPECT_LE(d, massimo) << "cell";
            EXPECT_EQ(reg.Numero(), b.preso ? 0u : 1u) << "cell";
        }
    }
}

}  // namespace
