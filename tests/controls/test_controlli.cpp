// The bound controls: binding, unit conversion, the key filter and the commit
// of the edit, and the change notification with its bits and its target.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <QLabel>
#include <QVBoxLayout>
#include <cstring>

#include "ApplicazioneProva.h"
#include "TastiProva.h"
#include "Pl_avanzamento.h"
#include "QtAvanzamento.h"
#include "QtNotifica.h"
#include "Radiog.h"
#include "RegistroMessaggi.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Zecheck.h"
#include "Zecombo.h"
#include "Zeedit.h"
#include "Zegrid.h"
#include "Zelabel.h"
#include "Zevalidatore.h"
#include "QtDialogo.h"
#include "QtRisponditore.h"
#include <QPushButton>
#include <tuple>

namespace {

// A window that records the change messages it receives.
class Ricevitore : public QWidget {
public:
    std::vector<std::pair<int, int>> ricevuti;

protected:
    bool event(QEvent* e) override {
        if (e->type() == EventoNotifica::Tipo) {
            auto* n = static_cast<EventoNotifica*>(e);
            ricevuti.emplace_back(n->Bits(), n->Parametro());
            return true;
        }
        return QWidget::event(e);
    }
};

class Controlli : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        UnitaPredefinite(ImpostazioniUnita);
        ImpostaFinestraPrincipale(&principale);
    }
    void TearDown() override {
        ImpostaFinestraPrincipale(nullptr);
        UnitaPredefinite(ImpostazioniUnita);
    }
    // Types a text into an edit as the user would: entering, keys, leaving.
    static void Digita(TZeEdit& e, const QString& testo) {
        DigitaNelCampo(e, testo);
        QFocusEvent esci(QEvent::FocusOut);
        QCoreApplication::sendEvent(&e, &esci);
    }
    Ricevitore principale;
};

TEST_F(Controlli, NotificationGoesToTheMainWindowOrToTheContainingForm) {
    Ricevitore forma;
    auto* c = new TZeCheck(&forma);
    int v = 0;
    c->tipomsg = InsiemeTpm{MSG_GRAPH, MSG_DATACNG, MSG_AZZERAANA, MSG_AZZERAARM};
    c->SetVar(&v, 1);
    c->click();
    ASSERT_EQ(principale.ricevuti.size(), 1u);
    EXPECT_EQ(principale.ricevuti[0], std::make_pair(15, 0));  // all four elements: 15, never 16
    c->SetVar(&v, 0);
    c->click();
    ASSERT_EQ(forma.ricevuti.size(), 1u);
    EXPECT_EQ(principale.ricevuti.size(), 1u);
    // An element outside the controls' set is never sent.
    InsiemeTpm s;
    s.Includi(MSG_AZZERAMODELLO);
    EXPECT_TRUE(s.Vuoto());
    // A control in no form tells nobody; an empty set sends nothing but still writes.
    TZeCheck solo;
    solo.tipomsg = InsiemeTpm{MSG_DATACNG};
    solo.SetVar(&v, 0);
    solo.click();
    c->tipomsg = InsiemeTpm();
    c->SetVar(&v, 1);
    const int prima = v;
    c->click();
    EXPECT_NE(v, prima);
    EXPECT_EQ(principale.ricevuti.size(), 1u);
    EXPECT_EQ(forma.ricevuti.size(), 1u);
}

TEST_F(Controlli, CheckBoxWritesItsKindOnEveryToggleButNotAtBinding) {
    int bits = 8;
    TZeCheck c;
    c.tipomsg = InsiemeTpm{MSG_DATACNG};
    c.SetVarBit(&bits, 3, 1);
    EXPECT_TRUE(c.isChecked());
    EXPECT_TRUE(principale.ricevuti.empty());
    c.click();
    EXPECT_EQ(bits, 0);
    c.click();
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(principale.ricevuti.size(), 2u);
    int alto = 0;
    c.SetVarBit(&alto, 31, 1);
    c.click();
    EXPECT_EQ(static_cast<uint32_t>(alto), 0x80000000u);
    uint8_t b = 0;
    TZeCheck cb;
    cb.Itype = T_BOOL;
    cb.SetVar(&b, 1);
    cb.click();
    EXPECT_EQ(b, 1);
}

TEST_F(Controlli, RadioGroupAndComboBox) {
    Ricevitore forma;
    auto* r = new TRadioG(&forma);
    r->ImpostaVoci({"a", "b", "c"});
    r->tipomsg = InsiemeTpm{MSG_DATACNG};
    r->SetInitItem(1);
    int v = 2;
    int clic = 0;
    r->OnClick = [&] { ++clic; };
    r->SetVar(&v, 0);
    EXPECT_EQ(r->ItemIndex(), 1);
    r->ClickVoce(0);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(clic, 1);
    ASSERT_EQ(forma.ricevuti.size(), 1u);
    EXPECT_EQ(forma.ricevuti[0].first, 2);

    auto* cb = new TZeCombo(&forma);
    cb->addItems({"x", "y", "z"});
    cb->tipomsg = InsiemeTpm{MSG_GRAPH};
    int scelta = 2;
    cb->SetVar(&scelta, 0);
    EXPECT_EQ(cb->currentIndex(), 2);
    EXPECT_EQ(forma.ricevuti.size(), 1u);  // binding does not notify
    cb->setCurrentIndex(0);
    emit cb->activated(0);
    EXPECT_EQ(scelta, 0);
    EXPECT_EQ(forma.ricevuti.size(), 2u);
}

TEST_F(Controlli, EditShowsRoundedAndKeepsFullPrecisionWhenNotChanged) {
    Ricevitore forma;
    auto* e = new TZeEdit(&forma);
    e->tipomsg = InsiemeTpm{MSG_DATACNG};
    double v = 0.123456;
    e->SetVar(&v, nullptr, nullptr, 0);
    EXPECT_EQ(e->text(), QStringLiteral("0.12"));
    Digita(*e, QStringLiteral("0.12"));
    EXPECT_DOUBLE_EQ(v, 0.123456);
    e->GetValue();
    EXPECT_DOUBLE_EQ(v, 0.123456);
    EXPECT_TRUE(forma.ricevuti.empty());
    Digita(*e, QStringLiteral("3.5"));
    EXPECT_DOUBLE_EQ(v, 3.5);
    EXPECT_EQ(forma.ricevuti.size(), 1u);
    // A tiny value switches to exponent notation.
    double piccolo = 0.001;
    TZeEdit p;
    p.SetVar(&piccolo, nullptr, nullptr, 0);
    EXPECT_EQ(p.VNotaz, _ESPONENZIALE);
}

// A long work starting while a field holds typed text greys the field
// (the lock of the commands): the focus leaves it, and the text is not
// written into the project while the work runs. It stays in the field, and
// goes in as the work ends, as the user leaving the field would put it.
TEST_F(Controlli, ALongWorkNeverCommitsTheTextTypedInTheFocusedField) {
    GestoreInterruzione g;
    g.blocca = [](bool b) { BloccaComandi(b); };
    GestoreInterruzione prima = ImpostaGestoreInterruzione(std::move(g));
    Ricevitore forma;
    auto* l = new QVBoxLayout(&forma);
    auto* e = new TZeEdit(&forma);
    auto* altro = new TZeEdit(&forma);
    e->tipomsg = InsiemeTpm{MSG_DATACNG};
    l->addWidget(e);
    l->addWidget(altro);
    double v = 1.5, w = 2.0;
    e->SetVar(&v, nullptr, nullptr, 0);
    altro->SetVar(&w, nullptr, nullptr, 0);
    forma.show();
    QApplication::setActiveWindow(&forma);
    e->setFocus();
    ASSERT_TRUE(e->hasFocus());
    DigitaNelCampo(*e, QStringLiteral("7"));
    {
        LavoroLungo lavoro("Analisi in corso");
        EXPECT_FALSE(e->isEnabled());
        EXPECT_FALSE(e->hasFocus());
        EXPECT_TRUE(lavoro.Prosegui());
        EXPECT_DOUBLE_EQ(v, 1.5);
        EXPECT_EQ(e->text(), QStringLiteral("7"));
        EXPECT_TRUE(forma.ricevuti.empty());
    }
    EXPECT_DOUBLE_EQ(v, 7.0);
    EXPECT_DOUBLE_EQ(w, 2.0);
    EXPECT_EQ(e->text(), QStringLiteral("7.00"));
    EXPECT_EQ(forma.ricevuti.size(), 1u);
    ImpostaGestoreInterruzione(std::move(prima));
}

TEST_F(Controlli, EditRefusesOutOfRangeValuesAndConvertsUnits) {
    RegistroMessaggi reg;
    Ricevitore forma;
    auto* e = new TZeEdit(&forma);
    e->tipomsg = InsiemeTpm{MSG_DATACNG};
    double v = 20.0;
    e->SetVar(&v, nullptr, nullptr, 0);
    Digita(*e, QStringLiteral("150"));
    ASSERT_EQ(reg.Numero(), 1u);
    EXPECT_EQ(reg.Testi()[0], "Valore fuori dai limiti ammessi [0..100]");
    EXPECT_DOUBLE_EQ(v, 20.0);
    // The refused text stays for the user to mend: entering and leaving it
    // untouched, or a form's commit, keep it without a second message, the
    // value held unchanged; shown again by the form, the field shows that value.
    EXPECT_EQ(e->text(), QStringLiteral("150"));
    EXPECT_TRUE(e->Rifiutato());
    DigitaNelCampo(*e, QString());
    QFocusEvent fuori(QEvent::FocusOut);
    QCoreApplication::sendEvent(e, &fuori);
    e->GetValue();
    EXPECT_EQ(e->text(), QStringLiteral("150"));
    EXPECT_TRUE(e->Rifiutato());
    EXPECT_DOUBLE_EQ(v, 20.0);
    EXPECT_EQ(reg.Numero(), 1u);
    e->Aggiorna();
    EXPECT_EQ(e->text(), QStringLiteral("20.00"));
    EXPECT_FALSE(e->Rifiutato());
    EXPECT_TRUE(forma.ricevuti.empty());

    // Lengths shown in centimetres, kept in metres.
    ImpostazioniUnita.Lunghezza1 = 1;
    double l = 1.0;
    TZeEdit cm;
    cm.VMassimo = 1000;
    cm.SetVar(&l, nullptr, nullptr, 0);
    EXPECT_EQ(cm.text(), QStringLiteral("100"));
    Digita(cm, QStringLiteral("250"));
    EXPECT_DOUBLE_EQ(l, 2.5);
    // A later change of the settings does not reach a bound edit.
    ImpostazioniUnita.Lunghezza1 = 0;
    cm.Aggiorna();
    EXPECT_EQ(cm.text(), QStringLiteral("250"));

    // Limits read from variables at every commit.
    double minimo = 10, massimo = 12, w = 11;
    TZeEdit lim;
    lim.SetVar(&w, &minimo, &massimo, 0);
    massimo = 50;
    Digita(lim, QStringLiteral("40"));
    EXPECT_DOUBLE_EQ(w, 40.0);
}

// Every key goes into a number field as typed, a letter and a blank too,
// signs, separators and exponents wherever they are typed (a minus in a
// field of minimum 0 too), to be judged with the whole text; only the
// keypad's decimal key gives the language's decimal sign.
TEST_F(Controlli, EditTakesEveryKeyAsTyped) {
    TZeEdit e;
    double v = 0;
    e.SetVar(&v, nullptr, nullptr, 0);
    auto tasto = [&e](const QString& t, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent k(QEvent::KeyPress, 0, m, t);
        QCoreApplication::sendEvent(&e, &k);
    };
    struct Caso {
        const char* prima;
        const char* tasti;
        const char* dopo;
        bool tastierino;
    };
    const QString sep = TZeEdit::SeparatoreDecimale();
    const Caso casi[] = {
        {"", ",", ",", false},     // a separator of the main keys as typed
        {"1", ".", "1.", false},
        {"", ",", ".", true},      // the keypad's becomes the locale's
        {"1", ".", "1.", true},
        {"1.5", ".", "1.5.", false},  // a second one goes in too: the commit says it is no number
        {"", "-", "-", false},     // a minus whatever the minimum
        {"2", "e", "2e", false},   // the exponent mark as typed
        {"2E", "+", "2E+", false},  // and may carry its sign
        {"7", "x", "7x", false},   // letters go in
        {"7", " ", "7 ", false},   // and blanks
    };
    for (const auto& c : casi) {
        e.setText(QString::fromLatin1(c.prima));
        e.deselect();
        e.setCursorPosition(e.text().size());
        tasto(QString::fromLatin1(c.tasti), c.tastierino ? Qt::KeypadModifier : Qt::NoModifier);
        QString atteso = QString::fromLatin1(c.dopo);
        if (c.tastierino) atteso.replace(QLatin1Char('.'), sep);
        EXPECT_EQ(e.text(), atteso) << c.prima << " + " << c.tasti << (c.tastierino ? " (keypad)" : "");
    }
    // A shortcut is no typed character: Ctrl+A selects, it does not type "a".
    e.setText(QStringLiteral("12"));
    QKeyEvent tutto(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&e, &tutto);
    EXPECT_EQ(e.text(), QStringLiteral("12"));
    EXPECT_EQ(e.selectedText(), QStringLiteral("12"));
}

// What is typed is read whole: taken as the number it reads, or refused
// with a message naming the field, the variable kept; never another number
// made of the keys a filter let through. A real field of minimum 0, one of
// negative minimum and a whole-number one.
TEST_F(Controlli, TypedTextIsReadWhole) {
    struct Caso {
        TipoEdit tipo;
        double minimo, massimo;
        const char* tasti;
        double atteso;        // the variable after the commit
        const char* messaggio;  // the message, none when taken
    };
    const Caso casi[] = {
        {TDOUBLE, 0, 90, "2.5e1", 25, nullptr},
        {TDOUBLE, 0, 90, ".5", 0.5, nullptr},
        {TDOUBLE, 0, 90, "-5", 1, "Attrito: valore fuori dai limiti ammessi [0..90]"},
        {TDOUBLE, 0, 90, "2.5e5", 1, "Attrito: valore fuori dai limiti ammessi [0..90]"},
        {TDOUBLE, 0, 90, "1.2.3", 1, "Attrito: il testo \"1.2.3\" non è un numero valido"},
        {TDOUBLE, 0, 90, "2e", 1, "Attrito: il testo \"2e\" non è un numero valido"},
        {TDOUBLE, -1e4, 1e4, "-1e308", 1, "Attrito: valore fuori dai limiti ammessi [-10000..10000]"},
        {TDOUBLE, -1e4, 1e4, "-2.5E-1", -0.25, nullptr},
        {TDOUBLE, -1e4, 1e4, "5-3", 1, "Attrito: il testo \"5-3\" non è un numero valido"},
        {TINT, 1, 500, "2.5", 1, "Attrito: il valore 2.5 non è un numero intero"},
        {TINT, 1, 500, "2e1", 20, nullptr},
        {TINT, 1, 500, "1e10", 1, "Attrito: valore fuori dai limiti ammessi [1..500]"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tasti);
        RegistroMessaggi reg;
        QLabel etichetta(QStringLiteral("Attrito"));
        TZeEdit e;
        e.Vtype = c.tipo;
        e.VUnita = UDIM;
        e.VMinimo = c.minimo;
        e.VMassimo = c.massimo;
        e.VLabelAss = &etichetta;
        double d = 1.0;
        int n = 1;
        e.SetVar(c.tipo == TINT ? static_cast<void*>(&n) : static_cast<void*>(&d), nullptr, nullptr, 0);
        Digita(e, QString::fromLatin1(c.tasti));
        EXPECT_DOUBLE_EQ(c.tipo == TINT ? n : d, c.atteso);
        if (c.messaggio) {
            ASSERT_EQ(reg.Numero(), 1u);
            EXPECT_EQ(reg.Testi()[0], c.messaggio);
        } else {
            EXPECT_EQ(reg.Numero(), 0u);
        }
    }
}

TEST_F(Controlli, TextEditsWriteTheirBufferWithinItsSize) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    std::strcpy(buffer, "abc");
    TZeEdit e;
    e.Vtype = TCHARP;
    e.setMaxLength(7);
    e.SetVar(buffer, nullptr, nullptr, 0);
    EXPECT_EQ(e.text(), QStringLiteral("abc"));
    e.SetValue(QStringLiteral("àèìòù"));  // 10 bytes of UTF-8: cut at a character
    EXPECT_STREQ(buffer, "àèì");
    std::string s = "uno";
    TZeEdit t;
    t.Vtype = TSTRING;
    t.SetVar(&s, nullptr, nullptr, 0);
    t.SetValue(QStringLiteral("due"));
    EXPECT_EQ(s, "due");
}

// A text field of the project files refuses what they cannot hold, and says
// so once the key is over: in its last free place too, where a key refused
// for the length alone is not told; the keys typed before the message
// comes are told once.
TEST_F(Controlli, ACharacterTheFilesCannotHoldIsToldOnceAfterItsKey) {
    struct Caso {
        const char* prima;
        const char* tasti;
        const char* dopo;
        size_t messaggi;
    };
    const Caso casi[] = {
        {"Forl", "ì€", "Forlì€", 0},  // in the files' code page
        {"abcd", "α", "abcd", 1},
        {"abcde", "α", "abcde", 1},   // the last free place
        {"abcdef", "g", "abcdef", 0},  // full: refused for the length
        {"abcdef", "α", "abcdef", 0},
        {"ab", "αβ€γ", "ab€", 1},
    };
    QWidget finestra;
    char buffer[8] = "";
    auto* e = new TZeEdit(&finestra);
    e->Vtype = TCHARP;
    e->setMaxLength(6);
    e->SetVar(buffer, nullptr, nullptr, 0);
    LimitaTestoAiFile(e);
    finestra.show();
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.prima) + " + " + c.tasti);
        RegistroMessaggi reg;
        e->setText(QString::fromUtf8(c.prima));
        e->setCursorPosition(e->text().size());
        for (QChar t : QString::fromUtf8(c.tasti)) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(t));
            QCoreApplication::sendEvent(e, &k);
        }
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(e->text(), QString::fromUtf8(c.dopo));
        EXPECT_EQ(reg.Numero(), c.messaggi);
        if (c.messaggi) {
            EXPECT_TRUE(reg.Contiene("Carattere non ammesso"));
        }
    }
}

TEST_F(Controlli, FormWalkCommitsTheEditsInGroupBoxes) {
    QWidget forma;
    auto* gruppo = new QGroupBox(&forma);
    auto* e = new TZeEdit(gruppo);
    double v = 1.0;
    e->SetVar(&v, nullptr, nullptr, 0);
    e->setText(QStringLiteral("4"));
    AcquisisciValoriFinestra(&forma);
    EXPECT_DOUBLE_EQ(v, 4.0);
    v = 7.0;
    AggiornaValoriFinestra(&forma);
    EXPECT_EQ(e->text(), QStringLiteral("7.00"));
}

TEST_F(Controlli, UnitLabel) {
    TZeLabel l;
    l.VUnita = QAREA;
    l.setText(QStringLiteral("Carico"));
    l.SetLabel(0);
    EXPECT_EQ(l.text(), QStringLiteral("Carico[kg/mq]"));
    TZeLabel u;
    u.VUnita = UDIM;
    u.setText(QStringLiteral("n"));
    u.SetLabel(1);
    EXPECT_EQ(u.text(), QStringLiteral("n"));
    // An area is shown in length 2 squared, and so labelled.
    ImpostazioniUnita.Lunghezza2 = 1;  // centimetres
    TZeLabel a;
    a.VUnita = AREA;
    a.SetLabel(0);
    EXPECT_EQ(a.text(), QString::fromStdString("[" + NomeUnita(LUNG2) + "q]"));
    EXPECT_NE(NomeUnita(LUNG2), NomeUnita(LUNG1));
    UnitaPredefinite(ImpostazioniUnita);
}

}  // namespace

namespace {

TEST_F(Controlli, RangeMessageShowsTheLimitsInTheDisplayUnit) {
    RegistroMessaggi reg;
    struct Caso {
        int lunghezza1;  // display unit of lengths
        double minimo, massimo;
        const char* digitato;
        const char* messaggio;
    };
    const Caso casi[] = {
        {0, 0.0, 0.05, "1", "Valore fuori dai limiti ammessi [0..0.05]"},     // not 0.1
        {1, 0.0, 0.5, "80", "Valore fuori dai limiti ammessi [0..50]"},     // in centimetres
        {0, -0.125, 2.0, "7", "Valore fuori dai limiti ammessi [-0.125..2]"},
    };
    for (const auto& k : casi) {
        ImpostazioniUnita.Lunghezza1 = k.lunghezza1;
        double v = 0.0;
        TZeEdit e;
        e.VMinimo = k.minimo;
        e.VMassimo = k.massimo;
        e.SetVar(&v, nullptr, nullptr, 0);
        reg.Svuota();
        Digita(e, QString::fromLatin1(k.digitato));
        ASSERT_EQ(reg.Numero(), 1u) << k.digitato;
        EXPECT_EQ(reg.Testi()[0], k.messaggio);
        EXPECT_DOUBLE_EQ(v, 0.0);
    }
}

TEST_F(Controlli, EscAndEnterInABoundFieldReachTheModalDialog) {
    RisponditoreScritto risponditore;
    for (const auto& [tasto, testo, atteso] : {std::tuple{Qt::Key_Escape, "\x1b", IDCANCEL},
                                               std::tuple{Qt::Key_Return, "\r", IDOK}}) {
        DialogoModale d;
        auto* e = new TZeEdit(&d);
        auto* ok = new QPushButton(QStringLiteral("OK"), &d);
        ok->setDefault(true);
        d.CollegaPulsante(ok, IDOK);
        auto* l = new QVBoxLayout(&d);
        l->addWidget(e);
        l->addWidget(ok);
        double v = 1.0;
        e->SetVar(&v, nullptr, nullptr, 0);
        const int t = tasto;
        const QString s = QString::fromLatin1(testo);
        bool chiusoDalTasto = false;
        risponditore.Rispondi([&d, e, t, s, &chiusoDalTasto](RichiestaModale&) {
            e->setFocus();
            QKeyEvent k(QEvent::KeyPress, t, Qt::NoModifier, s);
            QCoreApplication::sendEvent(e, &k);
            chiusoDalTasto = !d.isVisible();
            return 0;  // the dialog's own result counts
        });
        EXPECT_EQ(d.ShowModal(), atteso) << testo;
        EXPECT_TRUE(chiusoDalTasto) << testo;
    }
}

}  // namespace

namespace {

// The name a field goes by in messages: its caption's words, without the
// spaces that align it or the ':' or '=' that close it.
TEST_F(Controlli, FieldNameIsTheCaptionsWords) {
    const std::pair<const char*, const char*> casi[] = {{"Smorzamento          =", "Smorzamento"},
                                                        {"Fattore ampl.           =", "Fattore ampl."},
                                                        {"Descrizione:", "Descrizione"},
                                                        {"&Origine X [m]", "Origine X [m]"},
                                                        {"TB [sec] =", "TB [sec]"}};
    for (const auto& [didascalia, nome] : casi) {
        QLabel l(QString::fromUtf8(didascalia));
        TZeEdit e;
        e.VLabelAss = &l;
        EXPECT_EQ(e.NomeCampo(), QString::fromUtf8(nome)) << didascalia;
    }
}

// A refusal says what was refused and why, naming the field, in the current
// language; the focus comes back to the field with the refused text selected.
TEST_F(Controlli, RefusalNamesTheFieldAndGivesTheFocusBack) {
    const int linguaPrima = Lingua;
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        RegistroMessaggi reg;
        QWidget forma;
        auto* g = new QGridLayout(&forma);
        auto* etichetta = new QLabel(lingua ? QStringLiteral("Origin X") : QStringLiteral("Origine X"), &forma);
        auto* e = new TZeEdit(&forma);
        auto* altro = new QLineEdit(&forma);
        g->addWidget(etichetta, 0, 0);
        g->addWidget(e, 0, 1);
        g->addWidget(altro, 1, 1);
        e->VMinimo = -10;
        e->VMassimo = 10;
        e->VLabelAss = etichetta;
        double v = 1.0;
        e->SetVar(&v, nullptr, nullptr, 0);
        forma.resize(300, 100);
        forma.show();
        forma.activateWindow();
        e->setFocus();
        QCoreApplication::processEvents();
        DigitaNelCampo(*e, QStringLiteral("-25"));
        altro->setFocus();  // Tab on: the commit happens as the focus leaves
        QCoreApplication::processEvents();
        ASSERT_EQ(reg.Numero(), 1u) << lingua;
        EXPECT_EQ(reg.Testi()[0], lingua ? "Origin X [m]: value outside the allowed range [-10..10]"
                                         : "Origine X [m]: valore fuori dai limiti ammessi [-10..10]");
        EXPECT_DOUBLE_EQ(v, 1.0);
        EXPECT_EQ(QApplication::focusWidget(), e);
        EXPECT_EQ(e->text(), QStringLiteral("-25"));
        EXPECT_EQ(e->selectedText(), QStringLiteral("-25"));
        // The next keys replace the refused text.
        DigitaNelCampo(*e, QStringLiteral("-7"));
        altro->setFocus();
        QCoreApplication::processEvents();
        QFocusEvent fuori(QEvent::FocusOut);
        QCoreApplication::sendEvent(e, &fuori);
        EXPECT_DOUBLE_EQ(v, -7.0);
        EXPECT_EQ(reg.Numero(), 1u);

        // A text that is no number is refused with a message too, not in silence.
        DigitaNelCampo(*e, QStringLiteral("2E"));
        QCoreApplication::sendEvent(e, &fuori);
        ASSERT_EQ(reg.Numero(), 2u);
        EXPECT_EQ(reg.Testi()[1], lingua ? "Origin X [m]: the text \"2E\" is not a valid number"
                                         : "Origine X [m]: il testo \"2E\" non è un numero valido");
        EXPECT_DOUBLE_EQ(v, -7.0);
    }
    Lingua = linguaPrima;
}

// A click as the platform delivers it, to the window: the button under it
// takes the focus as its policy says.
void ClicNellaFinestra(QWidget* b) {
    QWidget* finestra = b->window();
    const QPointF p = b->mapTo(finestra, b->rect().center());
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent m(t, p, finestra->mapToGlobal(p), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(finestra->windowHandle(), &m);
    }
}

// Typing left in a field of a dialog: leaving the dialog by "Annulla" (a
// real click, with the focus in the field), by Esc or by the close box
// writes nothing and tells nobody; "Accetta" commits it. A number field
// and a text field, the text written live as it is typed.
TEST_F(Controlli, TypingLeftInADialogCountsOnlyWhenItIsAccepted) {
    enum Uscita { ANNULLA, ESC, CHIUSURA, ACCETTA };
    for (Uscita u : {ANNULLA, ESC, CHIUSURA, ACCETTA}) {
        for (bool testo : {false, true}) {
            SCOPED_TRACE(std::to_string(u) + (testo ? " text" : " number"));
            Ricevitore ricevitore;
            ImpostaFinestraPrincipale(&ricevitore);
            double v = 1.0;
            char buffer[16] = "Roma";
            DialogoModale d;
            auto* e = new TZeEdit(&d);
            e->tipomsg = InsiemeTpm{MSG_DATACNG};
            if (testo) {
                e->Vtype = TCHARP;
                e->SetDimensioneBuffer(sizeof buffer);
                e->SetVar(buffer, nullptr, nullptr, 1);
            } else {
                e->SetVar(&v, nullptr, nullptr, 1);
            }
            auto* accetta = new QPushButton(QStringLiteral("Accetta"), &d);
            auto* annulla = new QPushButton(QStringLiteral("Annulla"), &d);
            d.CollegaPulsante(accetta, IDOK);
            d.CollegaPulsante(annulla, IDCANCEL);
            auto* l = new QVBoxLayout(&d);
            for (QWidget* w : {static_cast<QWidget*>(e), static_cast<QWidget*>(accetta), static_cast<QWidget*>(annulla)})
                l->addWidget(w);
            d.show();
            d.activateWindow();
            e->setFocus();
            QCoreApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), e);
            e->selectAll();
            for (QChar c : testo ? QStringLiteral("Trento") : QStringLiteral("7")) {
                QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(e, &k);
            }
            switch (u) {
                case ANNULLA: ClicNellaFinestra(annulla); break;
                case ACCETTA: ClicNellaFinestra(accetta); break;
                case ESC: {
                    QKeyEvent k(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QCoreApplication::sendEvent(e, &k);
                    break;
                }
                case CHIUSURA: d.close(); break;
            }
            QCoreApplication::processEvents();
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(d.result(), u == ACCETTA ? IDOK : IDCANCEL);
            if (u == ACCETTA) {
                EXPECT_EQ(testo ? std::string(buffer) : std::to_string(static_cast<int>(v)), testo ? "Trento" : "7");
                EXPECT_EQ(ricevitore.ricevuti.size(), 1u);
            } else {
                EXPECT_STREQ(buffer, "Roma");
                EXPECT_DOUBLE_EQ(v, 1.0);
                EXPECT_TRUE(ricevitore.ricevuti.empty());
            }
            ImpostaFinestraPrincipale(nullptr);
        }
    }
}

// The messages recorded as a desktop's message box shows them: the box
// takes the focus from the window while it is up, and gives it back as it
// goes.
class MessaggiModali {
public:
    MessaggiModali() {
        precedente_ = ImpostaGestoreMessaggi([this](const MessaggioPiattaforma& m) {
            testi_.push_back(m.testo);
            // As the window is deactivated and activated again: its focus
            // widget is told it lost the focus, then that it has it back.
            if (QWidget* fuoco = QApplication::focusWidget()) {
                QFocusEvent via(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
                QCoreApplication::sendEvent(fuoco, &via);
                QFocusEvent torna(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
                QCoreApplication::sendEvent(fuoco, &torna);
            }
            return static_cast<int>(IDOK);
        });
    }
    ~MessaggiModali() { ImpostaGestoreMessaggi(std::move(precedente_)); }
    MessaggiModali(const MessaggiModali&) = delete;
    MessaggiModali& operator=(const MessaggiModali&) = delete;
    const std::vector<std::string>& Testi() const { return testi_; }
    size_t Numero() const { return testi_.size(); }

private:
    GestoreMessaggi precedente_;
    std::vector<std::string> testi_;
};

// A dialog asked to close with its values stays open while a field or a
// cell holds a text it refuses, however it is asked: Enter, a click on
// "Accetta" (the field left for the button, or left and refused before), a
// result of its own. Each attempt says once what was refused (its message
// taking the focus for a while); the text stays to mend, the value held
// unchanged; mended, the dialog closes with it.
// "Annulla" closes it over the refused text, which is dropped.
TEST_F(Controlli, ADialogStaysOpenOverARefusedText) {
    enum Modo { INVIO, ACCETTA, TAB_E_ACCETTA, SI, ANNULLA };
    const char* const nomi[] = {"Enter", "Accept", "Tab then Accept", "Yes", "Cancel"};
    auto tasto = [](QWidget* w, int k, const QString& t) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, t);
        QCoreApplication::sendEvent(w, &e);
    };
    for (bool cella : {false, true}) {
        for (Modo m : {INVIO, ACCETTA, TAB_E_ACCETTA, SI, ANNULLA}) {
            SCOPED_TRACE(std::string(cella ? "cell, " : "field, ") + nomi[m]);
            MessaggiModali reg;
            DialogoModale d;
            auto* etichetta = new QLabel(QStringLiteral("Quota"), &d);
            auto* e = new TZeEdit(&d);
            e->VLabelAss = etichetta;
            double v = 20.0, q = 20.0;
            e->SetVar(&v, nullptr, nullptr, 0);
            auto* g = new ZeGrid(&d);
            g->SetVarCol(1, GD_DOUBLE, LUNG1, 2, 0, 100);
            g->SetColHeader(1, "Quota", taCentro);
            g->OnCellLoaded = [&q](ZeGrid*, int, int, QVariant& x) { x = q; };
            g->OnEndCellEdit = [&q](ZeGrid* griglia, int c, int, const QString&) { griglia->GetDataCol(c, &q); };
            g->SetDataRowCount(1);
            g->RefreshData();
            auto* accetta = new QPushButton(QStringLiteral("Accetta"), &d);
            auto* annulla = new QPushButton(QStringLiteral("Annulla"), &d);
            accetta->setDefault(true);
            d.CollegaPulsante(accetta, IDOK);
            d.CollegaPulsante(annulla, IDCANCEL);
            auto* l = new QVBoxLayout(&d);
            for (QWidget* w : std::initializer_list<QWidget*>{etichetta, e, g, accetta, annulla}) l->addWidget(w);
            d.resize(300, 260);
            d.show();
            d.activateWindow();
            QApplication::setActiveWindow(&d);
            QWidget* campo = cella ? static_cast<QWidget*>(g) : e;
            campo->setFocus();
            QCoreApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), campo);
            if (cella) {
                tasto(g, 0, QStringLiteral("1"));
                ASSERT_TRUE(g->CellEdit->isVisible());
                for (QChar c : QStringLiteral("5x")) tasto(g->CellEdit, 0, QString(c));
            } else {
                DigitaNelCampo(*e, QStringLiteral("15x"));
            }
            QWidget* editor = cella ? static_cast<QWidget*>(g->CellEdit) : e;
            auto testo = [&] { return cella ? (g->CellEdit->isVisible() ? g->CellEdit->text() : QString()) : e->text(); };
            switch (m) {
                case INVIO: tasto(editor, Qt::Key_Return, QStringLiteral("\r")); break;
                case ACCETTA: ClicNellaFinestra(accetta); break;
                case TAB_E_ACCETTA:
                    tasto(editor, Qt::Key_Tab, QStringLiteral("\t"));
                    QCoreApplication::processEvents();
                    ASSERT_EQ(reg.Numero(), 1u);
                    ClicNellaFinestra(accetta);
                    break;
                case SI: d.ImpostaRisultato(IDYES); break;
                case ANNULLA: ClicNellaFinestra(annulla); break;
            }
            QCoreApplication::processEvents();
            EXPECT_DOUBLE_EQ(v, 20.0);
            EXPECT_DOUBLE_EQ(q, 20.0);
            if (m == ANNULLA) {
                EXPECT_FALSE(d.isVisible());
                EXPECT_EQ(d.result(), IDCANCEL);
                EXPECT_EQ(reg.Numero(), 0u) << (reg.Numero() ? reg.Testi()[0] : std::string());
                continue;
            }
            ASSERT_TRUE(d.isVisible());
            const std::string messaggio = std::string(cella ? "Quota (riga 1)" : "Quota [m]") +
                                          ": il testo \"15x\" non è un numero valido";
            EXPECT_EQ(reg.Testi(), std::vector<std::string>(m == TAB_E_ACCETTA ? 2 : 1, messaggio));
            // Back in the field or the cell, selected, for the next keys to replace.
            EXPECT_EQ(testo(), QStringLiteral("15x"));
            EXPECT_EQ(QApplication::focusWidget(), editor);
            for (QChar c : QStringLiteral("15")) tasto(editor, 0, QString(c));
            ClicNellaFinestra(accetta);
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(d.result(), IDOK);
            EXPECT_DOUBLE_EQ(cella ? q : v, 15.0);
            EXPECT_EQ(reg.Numero(), m == TAB_E_ACCETTA ? 2u : 1u);
        }
    }
}

// A field destroyed with typing left in it writes nothing and sends nothing:
// a form told while its children go would walk half-destroyed widgets.
TEST_F(Controlli, AFieldDestroyedWithTypingLeftInItSendsNothing) {
    Ricevitore forma;
    double v = 1.0;
    auto* e = new TZeEdit(&forma);
    e->tipomsg = InsiemeTpm{MSG_DATACNG};
    e->SetVar(&v, nullptr, nullptr, 0);
    DigitaNelCampo(*e, QStringLiteral("7"));
    ASSERT_TRUE(e->Digitato());
    delete e;
    EXPECT_DOUBLE_EQ(v, 1.0);
    EXPECT_TRUE(forma.ricevuti.empty());
}

// A minus sign typed over a selection that begins the text replaces it;
// limits kept in variables count, not the ones set at design time.
TEST_F(Controlli, MinusSignOverASelectionAndLimitsFromVariables) {
    TZeEdit e;
    e.VMinimo = -9999;
    e.VMassimo = 9999;
    double v = 30.0;
    e.SetVar(&v, nullptr, nullptr, 0);
    e.setText(QStringLiteral("30"));
    e.setSelection(0, 1);  // "3" selected, replaced by the minus
    QKeyEvent meno(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("-"));
    QCoreApplication::sendEvent(&e, &meno);
    EXPECT_EQ(e.text(), QStringLiteral("-0"));

    // Typed from the start, "-0.5" reaches the variable whole.
    DigitaNelCampo(e, QString::fromLatin1("-0.5").replace(QLatin1Char('.'), TZeEdit::SeparatoreDecimale()));
    QFocusEvent fuori(QEvent::FocusOut);
    QCoreApplication::sendEvent(&e, &fuori);
    EXPECT_DOUBLE_EQ(v, -0.5);

    double minimo = -50, massimo = 50, w = 10;
    TZeEdit lim;
    lim.SetVar(&w, &minimo, &massimo, 0);
    DigitaNelCampo(lim, QStringLiteral("-30"));
    QCoreApplication::sendEvent(&lim, &fuori);
    EXPECT_DOUBLE_EQ(w, -30.0);
}

}  // namespace
