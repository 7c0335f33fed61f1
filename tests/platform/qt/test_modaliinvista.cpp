// The modal windows open stay above the windows shown after them: a window
// shown or raised that a modal window blocks (a list that stays on top, a
// table of the results, the main window) has the modal windows raised
// again above it, in the order they opened, kept on top while a window that
// stays on top shows, the last of them with the keys, and the free windows
// (the stop window) raised last. A modal window belongs on the desktop to
// the window it opened over, and gives it the keys back when it closes with
// them. The offscreen platform keeps no stacking of its own: the raises are
// read as the windows are told of them (their z-order change), in order;
// the window managers' own stacking is read by the test under X11
// (tests/shell/test_interruzionex11.cpp).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "ApplicazioneProva.h"
#include "QtAvanzamento.h"
#include "QtSchermo.h"

namespace {

// The windows raised, in order.
class Rialzate : public QObject {
public:
    Rialzate() { qApp->installEventFilter(this); }
    ~Rialzate() override { qApp->removeEventFilter(this); }
    std::vector<QPointer<QObject>> ordine;
    // The last of the windows given that was raised (null for none).
    const QObject* Ultima(const std::vector<const QWidget*>& tra) const {
        for (auto it = ordine.rbegin(); it != ordine.rend(); ++it)
            for (const QWidget* w : tra)
                if (*it == w) return w;
        return nullptr;
    }
    // Whether w was raised after every window of `tra`.
    bool Sopra(const QWidget* w, std::vector<const QWidget*> tra) const {
        tra.push_back(w);
        return Ultima(tra) == w;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::ZOrderChange && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
            ordine.emplace_back(o);
        return false;
    }
};

bool SopraSulDesktop(const QWidget* w) {
    return (w->windowFlags() & Qt::WindowStaysOnTopHint) && w->windowHandle() &&
           (w->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
}

// The events the rule's turn brings, then the activation it asked.
void Turno() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

class ModaliInVista : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        InstallaAdattamentoSchermo();
        principale.setGeometry(0, 0, 1000, 700);
        principale.show();
        principale.activateWindow();
        Turno();
    }
    // A tool window of the main window shown, and the one with the keys.
    void ListaAttiva() {
        lista.setGeometry(50, 50, 300, 200);
        lista.show();
        lista.activateWindow();
        Turno();
        ASSERT_EQ(QApplication::activeWindow(), &lista);
    }
    QWidget principale;
    QWidget lista{&principale, Qt::Tool};
};

}  // namespace

// A dialog opened free (the road of a command during a work), then the
// windows the end of a work shows: the error list (on top), a table; the
// dialog is raised after them, kept on top with them and has the keys. A
// dialog opened over it goes above it, both on top; a free window shown
// meanwhile stays above both; a window of the dialog's own lifts nothing.
TEST_F(ModaliInVista, TheModalDialogsStayAboveTheWindowsShownAfterThemAndKeepTheKeys) {
    Rialzate r;
    QPointer<QDialog> d1 = new QDialog(&principale);
    d1->resize(300, 200);
    MostraSenzaCiclo(d1);
    Turno();
    ASSERT_TRUE(d1 && d1->isVisible());
    EXPECT_FALSE(SopraSulDesktop(d1)) << "nothing stays on top yet";

    QWidget errori(&principale, Qt::Tool | Qt::WindowStaysOnTopHint), tabella(&principale, Qt::Tool);
    errori.show();
    errori.raise();
    tabella.show();
    tabella.raise();
    Turno();
    EXPECT_TRUE(r.Sopra(d1, {&errori, &tabella})) << "the dialog was not raised above the windows shown after it";
    EXPECT_TRUE(SopraSulDesktop(d1)) << "the dialog is not kept on top beside the error list";
    EXPECT_EQ(QApplication::activeWindow(), d1.data());

    // Raised again (its command given again), the table has the dialog
    // raised above it again; so has the main window.
    r.ordine.clear();
    tabella.raise();
    Turno();
    EXPECT_TRUE(r.Sopra(d1, {&tabella}));
    r.ordine.clear();
    principale.raise();
    Turno();
    EXPECT_TRUE(r.Sopra(d1, {&principale}));

    // A dialog over the dialog, and the stop window.
    QWidget libera(&principale, Qt::Tool | Qt::WindowStaysOnTopHint);
    ImpostaFinestraLibera(&libera);
    MostraFinestraLibera(&libera);
    QPointer<QDialog> d2 = new QDialog(d1);
    d2->resize(200, 100);
    MostraSenzaCiclo(d2);
    Turno();
    r.ordine.clear();
    tabella.raise();
    Turno();
    EXPECT_TRUE(r.Sopra(d2, {d1, &tabella})) << "the dialogs lost their order";
    EXPECT_TRUE(r.Sopra(d1, {&tabella}));
    EXPECT_TRUE(r.Sopra(&libera, {d1, d2, &tabella})) << "the free window is not above the dialogs";
    EXPECT_TRUE(SopraSulDesktop(d2));
    EXPECT_EQ(QApplication::activeWindow(), d2.data());

    // A window of the dialog's own is above it by right: nothing is raised
    // on its account.
    d2->close();
    Turno();
    r.ordine.clear();
    auto* suo = new QWidget(d1, Qt::Tool);
    suo->show();
    Turno();
    EXPECT_EQ(r.Ultima({d1, suo}), suo);
    d1->close();
    Turno();
    EXPECT_FALSE(d1);
}

// A modal dialog kept on top by the rule has its own flags back once it
// hides, on the desktop too: shown again, it is kept on top only beside a
// window that stays on top.
TEST_F(ModaliInVista, ADialogKeptOnTopHasItsFlagsBackOnceHidden) {
    QDialog d(&principale);
    d.setWindowModality(Qt::ApplicationModal);
    d.show();
    Turno();
    QWidget errori(&principale, Qt::Tool | Qt::WindowStaysOnTopHint);
    errori.show();
    Turno();
    ASSERT_TRUE(SopraSulDesktop(&d));
    d.hide();
    EXPECT_FALSE(d.windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_NE(d.windowHandle(), nullptr);
    EXPECT_FALSE(d.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    // Shown again beside the error list, it is kept on top again; alone,
    // it is not.
    d.show();
    Turno();
    EXPECT_TRUE(SopraSulDesktop(&d));
    d.hide();
    errori.hide();
    d.show();
    Turno();
    EXPECT_FALSE(SopraSulDesktop(&d));
}

// The flag a modal dialog was given to pass a window that stays on top goes
// as soon as that window hides, the dialog still open (it would otherwise
// stay above every other program until it closed), however the dialog was
// shown; a dialog that stays on top by its own flag keeps it.
TEST_F(ModaliInVista, ADialogKeptOnTopForAWindowThatStaysOnTopLosesTheFlagWhenThatWindowHides) {
    struct Caso {
        const char* nome;
        bool senzaCiclo;  // shown without a loop of its own (lifted as it opens)
        bool propria;     // the dialog stays on top by its own flag
    };
    for (const Caso& c : {Caso{"shown plainly", false, false}, Caso{"shown without a loop", true, false},
                          Caso{"on top by its own flag", false, true}}) {
        SCOPED_TRACE(c.nome);
        QWidget elenco(&principale, Qt::Tool | Qt::WindowStaysOnTopHint);
        elenco.show();
        Turno();
        QPointer<QDialog> d = new QDialog(&principale);
        d->resize(200, 100);
        if (c.propria) d->setWindowFlag(Qt::WindowStaysOnTopHint);
        if (c.senzaCiclo) {
            MostraSenzaCiclo(d);
        } else {
            d->setWindowModality(Qt::ApplicationModal);
            d->show();
        }
        Turno();
        ASSERT_TRUE(SopraSulDesktop(d));
        // The list the dialog blocks is below it whatever the user clicks:
        // not kept on top beside it while the dialog is open.
        EXPECT_FALSE(SopraSulDesktop(&elenco)) << "the list is kept on top beside the dialog that blocks it";
        elenco.hide();
        EXPECT_TRUE(SopraSulDesktop(&elenco)) << "the list hidden has not its own flag back";
        EXPECT_EQ(SopraSulDesktop(d), c.propria) << "the dialog is still kept on top";
        EXPECT_EQ((d->windowFlags() & Qt::WindowStaysOnTopHint) != 0, c.propria);
        EXPECT_TRUE(d->isVisible()) << "the dialog left its place";
        // Shown again, the list has it kept on top again, and stays on top
        // again once the dialog is closed.
        elenco.show();
        Turno();
        EXPECT_TRUE(SopraSulDesktop(d));
        EXPECT_FALSE(SopraSulDesktop(&elenco));
        delete d;
        Turno();
        EXPECT_TRUE(SopraSulDesktop(&elenco)) << "the list does not stay on top once the dialog is closed";
    }
}

// A modal dialog belongs on the desktop to the window it opened over (the
// window manager keeps it above that one, which not every window manager
// does for the program's group of windows): without an owner, to the
// window active when it opens, a tool window included; a dialog over it,
// to it. One given an owner keeps it.
TEST_F(ModaliInVista, AModalDialogBelongsOnTheDesktopToTheWindowItOpensOver) {
    ASSERT_NO_FATAL_FAILURE(ListaAttiva());
    QDialog d;
    d.setWindowModality(Qt::ApplicationModal);
    d.resize(200, 100);
    d.show();
    Turno();
    ASSERT_NE(d.windowHandle(), nullptr);
    EXPECT_EQ(d.windowHandle()->transientParent(), lista.windowHandle()) << "the dialog belongs to no window";
    QDialog sopra;
    sopra.setWindowModality(Qt::ApplicationModal);
    sopra.resize(100, 50);
    sopra.show();
    Turno();
    ASSERT_NE(sopra.windowHandle(), nullptr);
    EXPECT_EQ(sopra.windowHandle()->transientParent(), d.windowHandle()) << "the message does not belong to the dialog";
    sopra.hide();
    d.hide();
    QDialog suo(&principale);
    suo.setWindowModality(Qt::ApplicationModal);
    suo.show();
    Turno();
    EXPECT_EQ(suo.windowHandle()->transientParent(), principale.windowHandle());
}

// A dialog that closes with the keys gives them back to the window it
// opened over, whichever window had them meanwhile (a window manager gives
// them to the one the user clicked last, or to another program's); a
// message over a dialog gives them back to the dialog. A dialog closed
// while the keys are elsewhere takes them from nobody.
TEST_F(ModaliInVista, ADialogClosedWithTheKeysGivesThemBackToTheWindowItOpenedOver) {
    ASSERT_NO_FATAL_FAILURE(ListaAttiva());
    auto* d = new QDialog;
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->resize(200, 100);
    MostraSenzaCiclo(d);
    Turno();
    ASSERT_EQ(QApplication::activeWindow(), d);
    // The main window had the keys meanwhile (the user clicked it), then
    // the dialog again; a message over the dialog, answered.
    principale.activateWindow();
    Turno();
    d->activateWindow();
    Turno();
    auto* messaggio = new QDialog(d);
    messaggio->setAttribute(Qt::WA_DeleteOnClose);
    MostraSenzaCiclo(messaggio);
    Turno();
    ASSERT_EQ(QApplication::activeWindow(), messaggio);
    messaggio->accept();
    Turno();
    EXPECT_EQ(QApplication::activeWindow(), d) << "the dialog under the message has not the keys back";
    principale.activateWindow();
    Turno();
    d->activateWindow();
    Turno();
    d->accept();
    Turno();
    EXPECT_EQ(QApplication::activeWindow(), &lista) << "the window the dialog opened over has not the keys back";

    // Closed with the keys elsewhere (the main window's, as the user left
    // it there): they stay there.
    auto* altro = new QDialog;
    altro->setAttribute(Qt::WA_DeleteOnClose);
    MostraSenzaCiclo(altro);
    Turno();
    principale.activateWindow();
    Turno();
    ASSERT_EQ(QApplication::activeWindow(), &principale);
    altro->close();
    Turno();
    EXPECT_EQ(QApplication::activeWindow(), &principale) << "a dialog closed without the keys took them";
}
