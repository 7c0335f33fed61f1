// The progress pair of the main window (a progress bar and its label) as the
// core's progress routines drive it.
#pragma once
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>

#include "Pl_avanzamento.h"

class QLabel;
class QProgressBar;

// Qt's bar repaints itself at once whenever a new value changes what it
// shows (half a millisecond and more), and works out its style at every
// value: an analysis that moves it at each of 100,000 surfaces spent longer
// on the bar than on the surfaces. So the bar takes a position forward at
// most once every `Intervallo`; a position that comes sooner waits for the
// next pass of the event loop (the long loops let it run while they poll the
// stop) or for the next position taken. A step back, a position at or past
// the maximum and the first position are taken at once; the last one
// waiting is taken when the pair is unbound.
class BarraAvanzamentoQt : public BarraAvanzamento {
public:
    BarraAvanzamentoQt(QProgressBar* barra, QLabel* etichetta);
    ~BarraAvanzamentoQt() override;
    void Visibile(bool visibile) override;
    void Posizione(int posizione) override;
    void Massimo(int massimo) override;
    void Etichetta(const std::string& testo) override;

    static std::chrono::milliseconds Intervallo;

private:
    QPointer<QProgressBar> barra_;
    QPointer<QLabel> etichetta_;
    std::chrono::steady_clock::time_point ultima_{};  // when the bar last took a position
    int attesa_ = 0;                                  // the position waiting
    bool inAttesa_ = false, richiamo_ = false;        // one waits; a pass of the event loop is asked
    std::shared_ptr<int> vivo_ = std::make_shared<int>(0);  // followed by that pass: this object is alive

    void Prendi(int posizione);
    void PrendiAttesa();
};

// Binds the pair to the progress routines (the binding lives until the next
// one); the pair stays lit while the commands are locked.
void ImpostaBarraAvanzamento(QProgressBar* barra, QLabel* etichetta);

class QAction;
class QWidget;

// The gate's side on Qt: while a long work lives (LavoroLungo), every window
// refuses every command. The input the user addresses to the windows
// (clicks, keys, shortcuts, context menus, the wheel, drops, the window
// system's close of a window) is swallowed, and what would start a command
// is greyed: the actions of every menu, context menu and tool bar, and the
// buttons and fields of every window. What stays open:
// - the windows marked free (the interruption window, ImpostaFinestraLibera)
//   and the modal windows that open while the lock holds: a question the
//   work itself asks, a dialog of a free command. A free window answers
//   over any modal window open (one open before the work, or a question):
//   on the desktop it is made the child of the topmost one, which Qt's
//   modality never blocks, and it stays in sight above every window shown
//   meanwhile (MostraFinestraLibera);
// - the menus of the menu bars, where only the commands marked free
//   (ImpostaComandoLibero: help, the arrangement of the windows, the exit,
//   which asks to stop the work) stay enabled;
// - the views' own navigation (ImpostaVistaNavigabile): the wheel and the
//   middle button's pan over a view, and the scroll bars and the wheel of
//   the scrolled areas (lists and tables);
// - the main window's close (FinestraPrincipale), whose handler asks what
//   to do while a work runs.
// Nothing typed or dragged in a locked window reaches the project while the
// work runs: the focus leaving an editor there (a field, a table's cell)
// and the moves and release of a drag begun in a view before the lock are
// held, the editor keeping its text, and handed to their widgets once the
// work is over (DopoLavoro), so that the edit takes effect then; a focus
// that comes back while locked has not left. So are the calls queued for a
// locked window before the work (AccodaAllaFinestra).
// An action whose state the program sets while locked takes it at the
// unlock; a greyed container of buttons gets its state back.
// A work that runs from the events of another (a paint) locks nothing more.
void BloccaComandi(bool blocca);
bool ComandiBloccati();
// Marks what stays open while locked (null: nothing).
void ImpostaComandoLibero(QAction* comando);
void ImpostaFinestraLibera(QWidget* finestra);
void ImpostaVistaNavigabile(QWidget* vista);
// Whether the widget was marked free.
bool FinestraLibera(const QWidget* w);
// Shows the free window `finestra` (a window that stays on top) in sight
// above every other window of the program, and keeps it so while the
// commands are locked, however and whenever the others open (the work's
// questions and messages, the dialogs of the free commands): no other
// window is lifted on top on its account nor belongs to it on the desktop
// (ModaleInPrimoPiano, FinestraOspite); for Qt it is the child of the
// topmost modal window (else of its owner's window), which Qt's modality
// never blocks; it lies where it covers no other window shown and none
// covers it (PosizionaInVista), and is raised after each of them.
void MostraFinestraLibera(QWidget* finestra);

// Queues a call for the window at a later turn of the event loop, as
// QTimer::singleShot(0) would (the editor a double click opens once the
// click is over). When that turn comes inside a long work and the window is
// locked, the call waits until the work is over and runs then, at the next
// turn: what it starts never reaches the project during the work. A call
// whose window is gone is dropped.
void AccodaAllaFinestra(QWidget* finestra, std::function<void()> chiamata);
