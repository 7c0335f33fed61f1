// After a refused value the keys go back to it. When the message box goes,
// the desktop may give the keys to another window (the main window, where
// a user met it): the window of the refused cell or field is made the
// active one again and its editor has the keys, in a window without a loop
// of its own (the profile and stratigraphy table, the coordinate keypad) as
// in a modal one (the water table, the circular search); so after a
// character the project files cannot hold, in a text field of either kind
// (the general data, an anchor's description). The close box of
// a window without a loop of its own keeps it open over a refused text, the
// keys back in it. Keys typed as the user types them: to the widget that
// has them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AiutiTabelle.h"
#include "ApplicazioneProva.h"
#include "EventiUtente.h"
#include "ProgettoEsempio.h"
#include "QtNotifica.h"
#include "U_frmcoordinatefalda.h"
#include "U_frmcoordinatesuperf.h"
#include "U_frmdatigen.h"
#include "U_frmpunto.h"
#include "U_frmsuprottura.h"
#include "U_frmtirante.h"
#include "U_pendio.h"
#include "U_progetto.h"
#include "U_tirante.h"
#include "Zeedit.h"
#include "Zegrid.h"

namespace {

// Keys typed by the user go to the widget that has them; with none they are
// lost.
void Digita(const QString& testo) {
    for (QChar c : testo) {
        QWidget* w = QApplication::focusWidget();
        if (!w) return;
        TastoGriglia(w, 0, QString(c == QLatin1Char('.') ? TZeEdit::SeparatoreDecimale() : c));
    }
}
void Premi(int tasto, const QString& testo) {
    if (QWidget* w = QApplication::focusWidget()) TastoGriglia(w, tasto, testo);
}

// A window where the user types: the control typed into (a table at its
// cell, or a field), and the editor that holds its text.
struct Immissione {
    QPointer<QWidget> finestra;
    QWidget* controllo = nullptr;
    QLineEdit* editore = nullptr;
};

class TastiDopoRifiuto : public ConApplicazione, public ::testing::Test {
public:
    void SetUp() override {
        // The main window, with a field of its own that would take the keys
        // gone astray.
        principale = std::make_unique<QWidget>();
        campoPrincipale = new QLineEdit(principale.get());
        campoPrincipale->setObjectName(QStringLiteral("campoPrincipale"));
        (new QVBoxLayout(principale.get()))->addWidget(campoPrincipale);
        principale->resize(800, 600);
        ImpostaFinestraPrincipale(principale.get());
        principale->show();
        campoPrincipale->setFocus();
        principale->activateWindow();
        AttendiEventi([&] { return principale->isActiveWindow(); });
        // The message box takes the keys while it is up, and is answered
        // OK; as it goes, the desktop gives the keys to the main window,
        // unless a modal window stands open.
        precedente_ = ImpostaGestoreMessaggi([this](const MessaggioPiattaforma& m) {
            messaggi.push_back(m.testo);
            {
                QDialog scatola(QApplication::activeWindow());
                scatola.setWindowModality(Qt::ApplicationModal);
                scatola.show();
                scatola.activateWindow();
                AttendiEventi([&] { return scatola.isActiveWindow(); });
            }
            if (!QApplication::activeModalWidget()) {
                principale->activateWindow();
                AttendiEventi([&] { return principale->isActiveWindow(); });
            }
            return IDOK;
        });
    }
    void TearDown() override {
        ImpostaGestoreMessaggi(precedente_);
        ImpostaFinestraPrincipale(nullptr);
        principale.reset();
    }

    // The profile and stratigraphy table, its first Y cell current.
    Immissione Stratigrafia() {
        MostraCoordinateSuperf(principale.get());
        ZeGrid* g = frmCoordinateSuperf->ZeGrid1;
        g->SetCurrentDataRow(1);
        while (g->CurrentDataCol < 3) TastoGriglia(g, Qt::Key_Right);
        return {frmCoordinateSuperf, g, g->CellEdit};
    }
    // The coordinate keypad, its X field.
    Immissione Tastierino() {
        auto* f = new TfrmPunto(principale.get(), &punto);
        f->show();
        return {f, f->ZeEdit1, f->ZeEdit1};
    }
    // The general data, its field of the municipality.
    Immissione DatiGenerali() {
        MostraDatiGenerali(principale.get());
        return {frmDatiGen, frmDatiGen->Edit[2], frmDatiGen->Edit[2]};
    }
    // The sample's anchor, modal, its description.
    Immissione Tirante() {
        auto* d = new TfrmTirante(principale.get(), 0, static_cast<cTirante*>(Pendio.Interventi[0]));
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->setWindowModality(Qt::ApplicationModal);
        d->show();
        return {d, d->EditNome, d->EditNome};
    }
    // The water table, modal, its first Y cell current.
    Immissione Falda() {
        auto* d = new TfrmCoordinateFalda(principale.get(), 1);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->setWindowModality(Qt::ApplicationModal);
        d->show();
        ZeGrid* g = d->Griglia[0];
        while (g->CurrentDataCol < 3) TastoGriglia(g, Qt::Key_Right);
        return {d, g, g->CellEdit};
    }
    // The circular search, modal, its field of the grid's X nodes.
    Immissione Ricerca() {
        auto* d = new TfrmSupRottura(principale.get());
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->setWindowModality(Qt::ApplicationModal);
        d->show();
        return {d, d->EdPuntiX, d->EdPuntiX};
    }

    // The window made active and the control given the keys, its text
    // selected, as a user clicks into it; then the keys typed.
    static void Scrivi(const Immissione& i, const QString& tasti) {
        i.finestra->activateWindow();
        AttendiEventi([&] { return i.finestra->isActiveWindow(); });
        i.controllo->setFocus(Qt::TabFocusReason);
        if (i.controllo == i.editore) {
            // Ctrl+A: the whole text, for the keys to replace.
            QKeyEvent tutto(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
            QCoreApplication::sendEvent(i.editore, &tutto);
        }
        Digita(tasti);
        ASSERT_EQ(QApplication::focusWidget(), i.editore);
        ASSERT_EQ(i.editore->text(), tasti);
    }
    // Until what the refusal left for the events has run: the refused text
    // given back once the message has gone (posted then, before these two
    // turns) and what that asked of the platform (delivered in its turn).
    static void AttendiRitorno() {
        bool fatto = false;
        QTimer::singleShot(0, qApp, [&] { QTimer::singleShot(0, qApp, [&] { fatto = true; }); });
        AttendiEventi([&] { return fatto; });
    }

    std::unique_ptr<QWidget> principale;
    QLineEdit* campoPrincipale = nullptr;
    std::vector<std::string> messaggi;
    PuntoR punto{10, 20};

private:
    GestoreMessaggi precedente_;
};

// A text refused on Tab, OK on the message, then 777 typed: it goes into the
// refused cell or field, whose window is the active one, and nothing into
// the main window; Esc then drops the typing in a cell, and the window stays.
TEST_F(TastiDopoRifiuto, AfterARefusalTheKeysGoBackToTheRefusedText) {
    ProgettoEsempio progetto;
    struct Caso {
        const char* nome;
        Immissione (TastiDopoRifiuto::*apri)();
        const char* rifiutato;
    };
    const Caso casi[] = {{"stratigraphy", &TastiDopoRifiuto::Stratigrafia, "3 5"},
                         {"keypad", &TastiDopoRifiuto::Tastierino, "3 5"},
                         {"water table", &TastiDopoRifiuto::Falda, "3 5"},
                         {"circular search", &TastiDopoRifiuto::Ricerca, "900"}};
    const PuntoR profilo = Pendio.Superfici[0].Punto(0);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi.clear();
        campoPrincipale->clear();
        const Immissione i = (this->*c.apri)();
        ASSERT_NO_FATAL_FAILURE(Scrivi(i, QString::fromLatin1(c.rifiutato)));
        Premi(Qt::Key_Tab, QStringLiteral("\t"));
        ASSERT_EQ(messaggi.size(), 1u);
        AttendiRitorno();
        EXPECT_EQ(QApplication::activeWindow(), i.finestra.data());
        EXPECT_EQ(QApplication::focusWidget(), i.editore);
        EXPECT_EQ(i.editore->selectedText(), QString::fromLatin1(c.rifiutato));
        Digita(QStringLiteral("777"));
        EXPECT_EQ(i.editore->text(), QStringLiteral("777"));
        EXPECT_TRUE(campoPrincipale->text().isEmpty()) << campoPrincipale->text().toStdString();
        if (i.editore != i.controllo) {
            Premi(Qt::Key_Escape, QStringLiteral("\x1b"));
            EXPECT_FALSE(i.editore->isVisible());
            EXPECT_TRUE(i.finestra && i.finestra->isVisible());
        }
        EXPECT_EQ(messaggi.size(), 1u);
        // The window closed as the user closes it.
        if (i.finestra) ChiusuraUtente(i.finestra);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(i.finestra);
    }
    EXPECT_EQ(Pendio.Superfici[0].Punto(0), profilo);
}

// A text refused when the close box of a window without a loop of its own
// is pressed: the message, and the window stays with the text, which has
// the keys, the value held unchanged; mended, the close box closes it (the
// table's value taken into the model).
TEST_F(TastiDopoRifiuto, TheCloseBoxKeepsAWindowWithoutALoopOpenOverARefusedText) {
    ProgettoEsempio progetto;
    struct Caso {
        const char* nome;
        Immissione (TastiDopoRifiuto::*apri)();
        std::function<double(QWidget*)> valore;
    };
    const Caso casi[] = {
        {"stratigraphy", &TastiDopoRifiuto::Stratigrafia, [](QWidget*) { return Pendio.Superfici[0].Punto(0).y; }},
        {"keypad", &TastiDopoRifiuto::Tastierino, [](QWidget* f) { return static_cast<TfrmPunto*>(f)->Punto.x; }}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi.clear();
        const Immissione i = (this->*c.apri)();
        const double prima = c.valore(i.finestra);
        ASSERT_NO_FATAL_FAILURE(Scrivi(i, QStringLiteral("3 5")));
        ChiusuraUtente(i.finestra);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(i.finestra) << "the window was closed over the refused text";
        EXPECT_TRUE(i.finestra->isVisible());
        EXPECT_EQ(messaggi.size(), 1u);
        AttendiRitorno();
        EXPECT_EQ(QApplication::activeWindow(), i.finestra.data());
        EXPECT_EQ(QApplication::focusWidget(), i.editore);
        EXPECT_EQ(i.editore->selectedText(), QStringLiteral("3 5"));
        EXPECT_EQ(c.valore(i.finestra), prima);
        Digita(QStringLiteral("21"));
        ChiusuraUtente(i.finestra);
        EXPECT_EQ(messaggi.size(), 1u);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(i.finestra);
        // The keypad's working point goes with it.
        if (i.editore != i.controllo) {
            EXPECT_EQ(Pendio.Superfici[0].Punto(0).y, 21.0);
        }
    }
}

// A character the project files cannot hold, typed into a text field: it is
// refused with one message, OK on it, then abc typed: it goes on the text
// in the field, whose window is the active one, and nothing into the main
// window; in a window without a loop of its own (the general data) as in a
// modal one (an anchor's description).
TEST_F(TastiDopoRifiuto, AfterARefusedCharacterTheKeysGoBackToItsField) {
    ProgettoEsempio progetto;
    struct Caso {
        const char* nome;
        Immissione (TastiDopoRifiuto::*apri)();
        // The text the field is bound to.
        std::function<const char*()> legato;
    };
    const Caso casi[] = {
        {"general data", &TastiDopoRifiuto::DatiGenerali, [] { return DatoGenerale(2); }},
        {"anchor description", &TastiDopoRifiuto::Tirante, [] { return Pendio.Interventi[0]->Nome; }}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi.clear();
        campoPrincipale->clear();
        const Immissione i = (this->*c.apri)();
        ASSERT_NO_FATAL_FAILURE(Scrivi(i, QStringLiteral("Forlì")));
        Digita(QStringLiteral("α"));
        AttendiEventi([&] { return !messaggi.empty(); });
        AttendiRitorno();
        ASSERT_EQ(messaggi.size(), 1u);
        EXPECT_NE(messaggi[0].find("Carattere non ammesso"), std::string::npos) << messaggi[0];
        EXPECT_EQ(QApplication::activeWindow(), i.finestra.data());
        EXPECT_EQ(QApplication::focusWidget(), i.editore);
        // The bound text never took the refused character.
        EXPECT_STREQ(c.legato(), "Forlì");
        Digita(QStringLiteral("abc"));
        EXPECT_EQ(i.editore->text(), QStringLiteral("Forlìabc"));
        EXPECT_TRUE(campoPrincipale->text().isEmpty()) << campoPrincipale->text().toStdString();
        AttendiRitorno();
        EXPECT_EQ(messaggi.size(), 1u);
        // The window closed as the user closes it.
        if (i.finestra) ChiusuraUtente(i.finestra);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(i.finestra);
    }
}

}  // namespace
