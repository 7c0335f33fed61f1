// Leaving a window without accepting it: every dialog and window of the
// program is opened on the sample project, in Italian and in English, text
// is typed into each of its fields and left there, and the window is left
// by "Annulla", by Esc and by its close box. The program goes on, and a
// cancelled dialog leaves the project and its modified flag as they were.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <cstring>

#include "ApplicazioneProva.h"
#include "ElencoFinestre.h"
#include "Main.h"
#include "SchermoProva.h"
#include "U_comandirisultati.h"
#include "U_lavoro.h"
#include "U_progetto.h"
#include "Ze_files.h"
#include "Ze_stream.h"
#include "Zeedit.h"

namespace {

using namespace elenco_finestre;

const bool SchermoImpostato = ImpostaSchermoProva(1280, 720);

// What a cancelled dialog must leave as it was.
struct StatoProgetto {
    std::vector<uint8_t> dati, risultati;
    int modificato = 0;
    bool operator==(const StatoProgetto&) const = default;
};

StatoProgetto Fotografa() {
    StatoProgetto s;
    BinWriter d;
    ScriviDatiProgetto(d);
    s.dati = d.Buffer();
    if (RisultatiPresenti()) {
        BinWriter r;
        ScriviRisultati(r);
        s.risultati = r.Buffer();
    }
    s.modificato = ProgettoModificato();
    return s;
}

enum class Uscita { Annulla, Esc, ChiusuraFinestra };
const char* const NomiUscita[] = {"Annulla", "Esc", "close box"};

void Tasto(QWidget* w, int tasto, const QString& testo) {
    QKeyEvent k(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
    QCoreApplication::sendEvent(w, &k);
    QKeyEvent r(QEvent::KeyRelease, tasto, Qt::NoModifier, testo);
    QCoreApplication::sendEvent(w, &r);
}

// Types into every editable field the window shows, one key at a time,
// leaving none of them: each keeps its typing when the window goes. A
// number field gets a digit, a text field a word. Answers the last field.
int Digitati = 0;

QLineEdit* DigitaOvunque(QWidget* w) {
    QLineEdit* ultimo = nullptr;
    for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(w) || !e->isEnabled() || e->isReadOnly()) continue;
        // The editors of spin boxes and combo boxes belong to those controls.
        if (qobject_cast<QAbstractSpinBox*>(e->parentWidget()) || qobject_cast<QComboBox*>(e->parentWidget()))
            continue;
        auto* z = qobject_cast<TZeEdit*>(e);
        const bool numero = z && z->Vtype != TSTRING && z->Vtype != TCHARP;
        e->selectAll();
        for (QChar c : numero ? QStringLiteral("7") : QStringLiteral("Trento")) Tasto(e, 0, QString(c));
        ultimo = e;
        ++Digitati;
    }
    return ultimo;
}

QAbstractButton* PulsanteAnnulla(QWidget* w) {
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(w) || !b->isEnabled()) continue;
        const QString t = b->text().remove(QLatin1Char('&')).trimmed();
        if (t == QStringLiteral("Annulla") || t == QStringLiteral("Cancel")) return b;
    }
    return nullptr;
}

// Leaves the window the given way; false when it has no such way (no
// "Annulla" button).
bool Lascia(QWidget* w, Uscita u, QLineEdit* ultimo) {
    switch (u) {
        case Uscita::Annulla: {
            QAbstractButton* b = PulsanteAnnulla(w);
            if (!b) return false;
            b->click();
            return true;
        }
        case Uscita::Esc: Tasto(ultimo ? static_cast<QWidget*>(ultimo) : w, Qt::Key_Escape, QStringLiteral("\x1b")); return true;
        case Uscita::ChiusuraFinestra: w->close(); return true;
    }
    return false;
}

class Annullamento : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        InstallaAdattamentoSchermo();
        cartella = std::make_unique<CartellaProva>("annulla");
        ImpostaCartellaConfigurazione(cartella->Percorso().string());
        // The main window receives the fields' change messages as in the program.
        PrimoDisegnoFatto = 1;
        principale = std::make_unique<TfrmMAIN>();
        progetto = std::make_unique<ProgettoEsempio>();
    }
    void TearDown() override {
        Lingua = 0;
        Cancella();
        progetto.reset();
        principale.reset();
        ImpostaCartellaConfigurazione(std::string());
        cartella.reset();
    }

    // Opens, types and leaves one window; the project must be as it was
    // unless the window is not a dialog (it has no Cancel: closing it is
    // leaving the field) or its design takes the texts whatever closes it.
    void Prova(const Finestra& f, Uscita u) {
        const std::string nome = std::string(f.nome) + (Lingua ? " en" : " it") + ", " + NomiUscita[static_cast<int>(u)];
        SCOPED_TRACE(nome);
        const StatoProgetto prima = Fotografa();
        bool soloDialoghi = true;
        bool lasciata = false;
        {
            RisponditoreScritto r;
            bool dentro = false;
            for (int i = 0; i < 12; ++i)
                r.Rispondi([&](RichiestaModale& q) {
                    // A message box gets the prudent answer; a dialog opened
                    // while one is worked is cancelled.
                    if (!q.dialogo) return 0;
                    if (dentro) return static_cast<int>(IDCANCEL);
                    dentro = true;
                    QLineEdit* ultimo = DigitaOvunque(q.dialogo);
                    lasciata = Lascia(q.dialogo, u, ultimo) || lasciata;
                    dentro = false;
                    return 0;
                });
            QPointer<QWidget> w = f.apri();
            if (w) {
                if (!w->isVisible()) w->show();
                QCoreApplication::processEvents();
                soloDialoghi = qobject_cast<QDialog*>(w.data()) != nullptr;
                QLineEdit* ultimo = DigitaOvunque(w);
                lasciata = Lascia(w, u, ultimo);
                QCoreApplication::processEvents();
                Cancella();
                // Not closed that way (a window that Esc leaves open): closed as
                // the program closes it.
                if (f.chiudi) {
                    f.chiudi(w);
                } else if (w) {
                    w->close();
                    delete w.data();
                }
            }
        }
        QCoreApplication::processEvents();
        Cancella();
        ++provate;
        if (!lasciata) return;
        ++lasciate;
        if (!soloDialoghi || std::strcmp(f.nome, "nuovo") == 0) return;
        const StatoProgetto dopo = Fotografa();
        EXPECT_EQ(dopo.modificato, prima.modificato);
        EXPECT_TRUE(dopo.dati == prima.dati) << "the project data changed";
        EXPECT_TRUE(dopo.risultati == prima.risultati) << "the results changed";
    }

    void Esegui(const std::vector<Finestra>& finestre, int minimoCampi) {
        Digitati = 0;
        for (int lingua : {0, 1}) {
            Lingua = lingua;
            for (const Finestra& f : finestre)
                for (Uscita u : {Uscita::Annulla, Uscita::Esc, Uscita::ChiusuraFinestra}) Prova(f, u);
        }
        Lingua = 0;
        EXPECT_GE(provate, 6 * static_cast<int>(finestre.size()));
        EXPECT_GT(lasciate, 4 * static_cast<int>(finestre.size()));
        // The windows' fields were typed into (both languages).
        EXPECT_GE(Digitati, minimoCampi);
    }

    std::unique_ptr<CartellaProva> cartella;
    std::unique_ptr<TfrmMAIN> principale;
    std::unique_ptr<ProgettoEsempio> progetto;
    int provate = 0, lasciate = 0;
};

TEST_F(Annullamento, DataDialogsLeftWithoutAcceptingChangeNothing) { Esegui(FinestreDati(), 600); }

TEST_F(Annullamento, SettingsDialogsLeftWithoutAcceptingChangeNothing) { Esegui(FinestreImpostazioni(), 300); }

TEST_F(Annullamento, ResultDialogsLeftWithoutAcceptingChangeNothing) {
    esempio::RicercaEsempio();
    esempio::Analizza(1);
    ASSERT_EQ(RisultatiPresenti(), 1);
    Esegui(FinestreRisultati(*progetto), 12);
    ChiudiFinestreRisultati();
}

// The start dialog over the main window, as the program shows it: a town
// typed and the dialog left by each way. The program goes on to its end
// without a question.
TEST_F(Annullamento, TheStartDialogLeftAfterTypingEndsTheProgramCleanly) {
    for (Uscita u : {Uscita::Annulla, Uscita::Esc, Uscita::ChiusuraFinestra}) {
        SCOPED_TRACE(NomiUscita[static_cast<int>(u)]);
        UscitaSenzaConferma = 0;
        principale = std::make_unique<TfrmMAIN>();
        principale->show();
        RisponditoreScritto r;
        r.Rispondi([u](RichiestaModale& q) {
            auto* comune = q.dialogo->findChild<TZeEdit*>(QStringLiteral("Edit3"));
            EXPECT_NE(comune, nullptr);
            if (comune) {
                comune->selectAll();
                for (QChar c : QStringLiteral("Trento")) Tasto(comune, 0, QString(c));
            }
            Lascia(q.dialogo, u, comune);
            return 0;
        });
        AvviaLavoro(-1);
        QCoreApplication::processEvents();
        EXPECT_FALSE(principale->isVisible());
        EXPECT_EQ(r.Richieste().size(), 1u);
        principale.reset();
    }
}

}  // namespace
