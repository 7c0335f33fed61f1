// The interruption window and the lock of long work: the stop button is
// pressed between two steps, the next Prosegui sees it, and every later one
// too until the work ends; while a work lives every window refuses its
// commands (clicks, keys, shortcuts, context menus) but the stop button, the
// free commands of the menus, a view's wheel and a question the work asks,
// and the state the program gives a command meanwhile is the one it has
// after.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/QTest>
#include <functional>
#include <memory>

#include "ApplicazioneProva.h"
#include "BloccoModale.h"
#include "EventiUtente.h"
#include "ImmaginiProva.h"
#include "Pl_avanzamento.h"
#include "QtAvanzamento.h"
#include "QtNotifica.h"
#include "TastiProva.h"
#include "U_frminterrompi.h"

namespace {

class Interruzione : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        prima = ImpostaGestoreInterruzione({});
        InstallaFinestraInterruzione();
        ImpostaIntervalloInterruzione(0);
    }
    void TearDown() override {
        QCoreApplication::processEvents();
        ImpostaIntervalloInterruzione(30);
        ImpostaGestoreInterruzione(std::move(prima));
        RichiestaInterruzione = 0;
    }
    GestoreInterruzione prima;
};

// Runs `evento` as an event the work lets through at its next step.
void AllaProssimaPassata(std::function<void()> evento) {
    QMetaObject::invokeMethod(qApp, std::move(evento), Qt::QueuedConnection);
}

TEST_F(Interruzione, StopButtonIsSeenByTheNextStepAndUntilTheWorkEnds) {
    {
        LavoroLungo lavoro("Individuazione superfici di rottura");
        ASSERT_NE(frmInterrompi, nullptr);
        EXPECT_TRUE(frmInterrompi->isVisible());
        EXPECT_EQ(frmInterrompi->windowTitle(), QStringLiteral("Individuazione superfici di rottura"));
        EXPECT_TRUE(lavoro.Prosegui());
        // The click is a message waiting in the queue: the step lets it through.
        QMetaObject::invokeMethod(frmInterrompi->btInterrompi, "click", Qt::QueuedConnection);
        EXPECT_EQ(RichiestaInterruzione, 0);
        EXPECT_FALSE(lavoro.Prosegui());
        EXPECT_EQ(frmInterrompi->windowTitle(), QStringLiteral("Interruzione in corso ...."));
        EXPECT_FALSE(lavoro.Prosegui());
        // A work inside it: the same window, the same stop, which the
        // window goes on telling instead of the inner work's caption.
        TfrmInterrompi* stessa = frmInterrompi;
        {
            LavoroLungo dentro("Resistenza interventi");
            EXPECT_EQ(frmInterrompi, stessa);
            EXPECT_EQ(frmInterrompi->windowTitle(), QStringLiteral("Interruzione in corso ...."));
            EXPECT_FALSE(dentro.Prosegui());
        }
        EXPECT_EQ(frmInterrompi->windowTitle(), QStringLiteral("Interruzione in corso ...."));
    }
    // Closed with the work; the next one starts with its own caption and no
    // stop.
    EXPECT_EQ(frmInterrompi, nullptr);
    EXPECT_EQ(RichiestaInterruzione, 0);
    QCoreApplication::processEvents();
    LavoroLungo nuovo;
    ASSERT_NE(frmInterrompi, nullptr);
    EXPECT_EQ(frmInterrompi->windowTitle(), QStringLiteral("Analisi in corso"));
    EXPECT_TRUE(nuovo.Prosegui());
}

// The window's close box asks the stop as the button does, and the window
// stays until the work ends; past the point where the work can stop the
// button is withdrawn and the close box asks nothing.
TEST_F(Interruzione, TheCloseBoxAsksTheStopAndTheButtonGoesWhenTheWorkCannotStop) {
    LavoroLungo lavoro("Riordino delle superfici in corso");
    ASSERT_NE(frmInterrompi, nullptr);
    TfrmInterrompi* finestra = frmInterrompi;
    auto chiudi = [finestra] { ChiusuraUtente(finestra); };
    EXPECT_TRUE(lavoro.Prosegui());
    chiudi();
    EXPECT_EQ(frmInterrompi, finestra);
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_FALSE(lavoro.Prosegui());
    EXPECT_EQ(finestra->windowTitle(), QStringLiteral("Interruzione in corso ...."));
    RichiestaInterruzione = 0;
    lavoro.Inarrestabile();
    EXPECT_FALSE(finestra->btInterrompi->isEnabled());
    chiudi();
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_TRUE(lavoro.Prosegui());
    SalvaSchermata(*finestra, "interruzione_inarrestabile.png");
}

// Every window refuses its commands while a work lives: the menus' and tool
// bars' actions greyed but the free ones, a tool window's buttons greyed,
// clicks, keys, shortcuts and context menus swallowed; the stop button, a
// view's wheel and middle button, a table's scroll and a question the work
// opens answer. A command enabled or disabled by the program meanwhile
// takes that state at the end.
TEST_F(Interruzione, EveryWindowRefusesItsCommandsWhileAWorkLives) {
    QMainWindow principale;
    ImpostaFinestraPrincipale(&principale);
    QMenu* menu = principale.menuBar()->addMenu(QStringLiteral("Analisi"));
    int eseguiti = 0;
    QAction* ricalcolo = menu->addAction(QStringLiteral("Ricalcolo"), [&] { ++eseguiti; });
    ricalcolo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    principale.addAction(ricalcolo);
    QAction* manuale = menu->addAction(QStringLiteral("Manuale"), [&] { ++eseguiti; });
    ImpostaComandoLibero(manuale);
    QAction* azzera = menu->addAction(QStringLiteral("Azzera analisi"), [&] { ++eseguiti; });
    azzera->setEnabled(false);
    QToolBar* barra = principale.addToolBar(QStringLiteral("barra"));
    QAction* salva = barra->addAction(QStringLiteral("Salva"), [&] { ++eseguiti; });
    auto* centro = new QWidget(&principale);
    auto* l = new QVBoxLayout(centro);
    auto* vista = new QWidget(centro);
    vista->setMinimumSize(200, 100);
    ImpostaVistaNavigabile(vista);
    auto* tabella = new QTableWidget(200, 3, centro);
    l->addWidget(vista);
    l->addWidget(tabella);
    principale.setCentralWidget(centro);
    int ruote = 0, medi = 0;
    struct Conta : QObject {
        int& ruote;
        int& medi;
        Conta(int& r, int& m) : ruote(r), medi(m) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Wheel) ++ruote;
            if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton)
                ++medi;
            return false;
        }
    } conta(ruote, medi);
    vista->installEventFilter(&conta);
    int menuContesto = 0;
    centro->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(centro, &QWidget::customContextMenuRequested, [&] { ++menuContesto; });
    principale.resize(600, 500);
    principale.show();
    // A tool window with a command button and a field.
    QWidget strumenti;
    auto* ls = new QVBoxLayout(&strumenti);
    auto* riordino = new QPushButton(QStringLiteral("Riordino"), &strumenti);
    auto* campo = new QLineEdit(&strumenti);
    ls->addWidget(riordino);
    ls->addWidget(campo);
    QObject::connect(riordino, &QPushButton::clicked, [&] { ++eseguiti; });
    strumenti.show();
    QCoreApplication::processEvents();

    bool fatto = false;
    {
        LavoroLungo lavoro("Ricalcolo superfici");
        EXPECT_TRUE(ComandiBloccati());
        EXPECT_FALSE(ricalcolo->isEnabled());
        EXPECT_FALSE(salva->isEnabled());
        EXPECT_TRUE(manuale->isEnabled());
        EXPECT_FALSE(riordino->isEnabled());
        EXPECT_FALSE(campo->isEnabled());
        EXPECT_TRUE(vista->isEnabled());
        EXPECT_TRUE(frmInterrompi->btInterrompi->isEnabled());
        AllaProssimaPassata([&] {
            // What the user tries: the commands do nothing.
            CliccaMouse(riordino);
            QKeyEvent tasto(QEvent::KeyPress, Qt::Key_R, Qt::ControlModifier);
            QCoreApplication::sendEvent(&principale, &tasto);
            QShortcutEvent scorciatoia(ricalcolo->shortcut(), 0);
            QCoreApplication::sendEvent(ricalcolo, &scorciatoia);
            QContextMenuEvent contesto(QContextMenuEvent::Mouse, QPoint(5, 5), centro->mapToGlobal(QPoint(5, 5)));
            QCoreApplication::sendEvent(centro, &contesto);
            QKeyEvent lettera(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QCoreApplication::sendEvent(campo, &lettera);
            CliccaMouse(vista);  // a left click on a view picks: refused
            ricalcolo->trigger();  // a disabled action does not run
            salva->trigger();
            // The view's navigation and a table's scroll answer.
            QWheelEvent ruota(QPointF(10, 10), vista->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(vista, &ruota);
            CliccaMouse(vista, QPoint(10, 10), false, Qt::MiddleButton);
            const int riga = tabella->verticalScrollBar()->value();
            QWheelEvent scorri(QPointF(10, 10), tabella->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                               QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(tabella->viewport(), &scorri);
            EXPECT_GT(tabella->verticalScrollBar()->value(), riga);
            // A free command of the menus runs.
            manuale->trigger();
            // The program's own enabling meanwhile is kept for the end.
            azzera->setEnabled(true);
            EXPECT_FALSE(azzera->isEnabled());
            salva->setEnabled(false);
            // A question the work asks is answered.
            QDialog domanda(&principale);
            domanda.setModal(true);
            auto* si = new QPushButton(QStringLiteral("Sì"), &domanda);
            QObject::connect(si, &QPushButton::clicked, &domanda, &QDialog::accept);
            domanda.show();
            CliccaMouse(si);
            EXPECT_EQ(domanda.result(), QDialog::Accepted);
            SalvaSchermata(principale, "interruzione_comandi_bloccati.png");
            fatto = true;
        });
        EXPECT_TRUE(lavoro.Prosegui());
    }
    ASSERT_TRUE(fatto);
    EXPECT_EQ(eseguiti, 1);  // the free command alone
    EXPECT_EQ(menuContesto, 0);
    EXPECT_TRUE(campo->text().isEmpty());
    EXPECT_EQ(ruote, 1);
    EXPECT_EQ(medi, 1);
    // Unlocked: each command as the program left it.
    EXPECT_FALSE(ComandiBloccati());
    EXPECT_TRUE(ricalcolo->isEnabled());
    EXPECT_TRUE(azzera->isEnabled());
    EXPECT_FALSE(salva->isEnabled());
    EXPECT_TRUE(riordino->isEnabled());
    EXPECT_TRUE(campo->isEnabled());
    CliccaMouse(riordino);
    EXPECT_EQ(eseguiti, 2);
    ImpostaFinestraPrincipale(nullptr);
}

// A call queued for a window (what a double click asks once the click is
// over) whose turn comes inside a long work: for a locked window it waits
// until the work is over and runs at the next turn; for a window that
// answers (a question the work asks) it runs at once.
TEST_F(Interruzione, ACallQueuedForALockedWindowWaitsForTheEndOfTheWork) {
    QWidget elenco;
    elenco.show();
    QCoreApplication::processEvents();
    int chiamate = 0, risposte = 0;
    {
        LavoroLungo lavoro("Salvataggio del lavoro in corso");
        AccodaAllaFinestra(&elenco, [&] { ++chiamate; });
        QDialog domanda(&elenco);
        domanda.setModal(true);
        domanda.show();
        AccodaAllaFinestra(&domanda, [&] { ++risposte; });
        EXPECT_TRUE(lavoro.Prosegui());
        EXPECT_TRUE(lavoro.Prosegui());
        EXPECT_EQ(chiamate, 0);
        EXPECT_EQ(risposte, 1);
    }
    EXPECT_EQ(chiamate, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(chiamate, 1);
    // A window gone takes nothing.
    auto* chiusa = new QWidget;
    chiusa->show();
    {
        LavoroLungo lavoro;
        AccodaAllaFinestra(chiusa, [&] { ++chiamate; });
        EXPECT_TRUE(lavoro.Prosegui());
        delete chiusa;
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(chiamate, 1);
}

// A long work run from a modal dialog (its own button, as the
// accelerograms' "Genera" is), and a question it asks: the interruption
// window is never blocked by either, and its button (pressed through the
// window system) or its close box stops the work, with the dialog below or
// the question open.
TEST_F(Interruzione, TheStopAnswersOverModalDialogs) {
    struct Caso {
        const char* nome;
        bool chiusura, domanda;
    };
    const Caso casi[] = {{"Interrompi over the dialog", false, false},
                         {"the close box over the dialog", true, false},
                         {"Interrompi over a question", false, true},
                         {"the close box over a question", true, true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const BloccoModale blocco;
        QDialog dialogo;
        auto* genera = new QPushButton(QStringLiteral("Genera"), &dialogo);
        int passi = 0;
        bool libera = false;
        const auto premi = [&c] {
            if (c.chiusura)
                ChiusuraUtente(frmInterrompi);
            else
                QTest::mouseClick(frmInterrompi->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  frmInterrompi->btInterrompi->geometry().center());
        };
        QObject::connect(genera, &QPushButton::clicked, [&] {
            LavoroLungo lavoro("Generazione accelerogrammi");
            ASSERT_NE(frmInterrompi, nullptr);
            for (; passi < 100 && lavoro.Prosegui(); ++passi) {
                if (passi != 3) continue;
                if (!c.domanda) {
                    if (!blocco.Bloccata(frmInterrompi)) premi();
                    continue;
                }
                QDialog domanda(&dialogo);
                QTimer::singleShot(0, &domanda, [&] {
                    if (!blocco.Bloccata(frmInterrompi)) premi();
                    domanda.accept();
                });
                domanda.exec();
            }
            libera = blocco.MaiBloccata(frmInterrompi);
            dialogo.accept();
        });
        QTimer::singleShot(0, genera, [genera] { QTest::mouseClick(genera, Qt::LeftButton); });
        dialogo.exec();
        EXPECT_TRUE(libera) << "the interruption window was blocked";
        EXPECT_EQ(passi, 4) << "the work went on after the stop";
    }
}

}  // namespace
