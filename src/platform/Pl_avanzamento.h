// Services of the shell that the core calls while it works: the message boxes
// titled by default with the application's title, the progress bar and label
// of the main window, and the gate of long work with its interruption window.
//
// The core knows no window: the shell binds a progress pair and installs the
// handlers of the interruption window at start-up; without them the progress
// routines do nothing and a gate only answers the last stop request.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

// ---------------------------------------------------------------------------
// Message boxes. Button sets: 0 OK, 1 OK and Cancel, 3 Yes, No and Cancel,
// 4 Yes and No; answers 1 OK, 2 Cancel, 6 Yes, 7 No. An empty title shows
// the application's title. Both go through the platform's message box
// (Pl_messaggi.h), so tests script them with the same recorder.

int ChiediMessaggio(std::string testo, int flags, std::string titolo);
void MostraMessaggio(std::string testo, std::string titolo);

// ---------------------------------------------------------------------------
// Progress. One progress bar with its label is bound at a time; every routine
// does nothing while none is bound. Binding stays until the next binding;
// hiding does not unbind.

class BarraAvanzamento {
public:
    virtual ~BarraAvanzamento() = default;
    virtual void Visibile(bool visibile) = 0;      // the bar and its label
    virtual void Posizione(int posizione) = 0;
    virtual void Massimo(int massimo) = 0;
    virtual void Etichetta(const std::string& testo) = 0;
};

// Binds the pair driven by the three routines below (null: unbound). The
// caller keeps the object alive while it is bound.
void ImpostaBarraAvanzamento(BarraAvanzamento* barra);
// The pair to drive: the bound one, or with an observer set one that hands
// every call to the bound pair (if any) and then to the observer.
BarraAvanzamento* BarraAvanzamentoCorrente();
// Sets the observer of the progress (null: none), for the tests, and
// returns the one of before: every position, maximum, label and showing
// the work gives the pair reaches it where it is set, whichever pair is
// bound (the shell binds its own as a command starts) and whatever the pair
// shows of it. The caller keeps it alive while set.
BarraAvanzamento* ImpostaOsservatoreAvanzamento(BarraAvanzamento* osservatore);

// Shows the bar and the label, sets the position, then the maximum when it
// is not 0.
void MostraAvanzamento(int massimo, int posizione);
// Sets the position, the maximum when it is not 0, and the label to
// "Elaborazione " (inglese non-zero: "Elaboration ") followed by position + 1.
void AggiornaAvanzamento(int posizione, int massimo, int inglese);
// Hides the bar and the label and empties the label.
void NascondiAvanzamento();

// ---------------------------------------------------------------------------
// The gate of long work. A long piece of work on the user-interface thread
// (the analysis, a recalculation, a re-sort, the drawing of many surfaces,
// the report) lives inside a LavoroLungo: the outermost one opens the
// interruption window with its stop button and locks every command of
// every window (the shell's handler lets through only the stop button, the
// views' scroll and zoom, and the questions the work itself asks); the
// work moves the bar and asks Prosegui() between steps of bounded length,
// which lets the pending events through at most once every interval (and
// never sooner after a pass than that pass lasted) and answers whether to
// go on. A work that reads or writes files (open and
// save of a project) can take the gate the same way, a `false` from
// Prosegui making it leave what it would write as it was (the temporary
// file removed, the project untouched).
//
// A gate made while another lives is part of the outer work: it shares its
// window, stop and lock, shows its own caption while it lives and drives
// the bar only when it has a bar of its own, whose label then reads its
// caption (what the bar counts). Once a stop is asked the window keeps
// saying that the work stops, whatever caption comes after. A gate made by
// what the events of an outer gate let run (a paint, a timer) lets no
// events through: they are already being let through.

// 1 after the user pressed the stop button, 0 otherwise. The outermost gate
// clears it when it opens and when it closes, and nothing else does: a stop
// pressed at any moment of the work (at a question it asks, whatever the
// answer) holds until the work is over.
extern int RichiestaInterruzione;

// Asks the work to stop, as the stop button does: RichiestaInterruzione = 1
// and, when none was pending, the interruption window (its handler `ferma`)
// and the watcher of the stop (OsservaInterruzione) told, so that from here
// until the work is over they say that it is stopping.
void ChiediInterruzione();

// While it lives, `allaRichiesta` runs at each stop asked (ChiediInterruzione)
// where none was pending: the analysis command's status bar. One at a time:
// the one of before comes back when it goes.
class OsservaInterruzione {
public:
    explicit OsservaInterruzione(std::function<void()> allaRichiesta);
    ~OsservaInterruzione();
    OsservaInterruzione(const OsservaInterruzione&) = delete;
    OsservaInterruzione& operator=(const OsservaInterruzione&) = delete;

private:
    std::function<void()> prima_;
};

// The shell's side of the gate, installed at start-up (tests install
// stand-ins). Every member may be empty.
struct GestoreInterruzione {
    std::function<void(const std::string& didascalia)> apri;  // create or reuse, caption, show
    std::function<void()> chiudi;                             // close when it exists
    std::function<void()> elaboraMessaggi;                    // let pending messages through
    std::function<void(bool blocca)> blocca{};                // lock (unlock) every command but the free ones
    std::function<void(bool arrestabile)> arrestabile{};      // the stop button offered or not
    std::function<void()> ferma{};                            // the stop asked: say that the work stops
};

// Installs the window's handlers (the shell at start-up); returns the previous ones.
GestoreInterruzione ImpostaGestoreInterruzione(GestoreInterruzione gestore);

class LavoroLungo {
public:
    // Opens the gate. `didascalia`: the interruption window's caption
    // (empty: the outer work's, or the window's own); `massimo` > 0: the
    // bar is shown with that many steps and this work drives it, labelled
    // with the caption when there is one.
    explicit LavoroLungo(const std::string& didascalia = std::string(), int massimo = 0);
    ~LavoroLungo();
    LavoroLungo(const LavoroLungo&) = delete;
    LavoroLungo& operator=(const LavoroLungo&) = delete;

    // The one answer: true, go on; false, stop here: the user pressed stop
    // (unless the work cannot be stopped any more), or what the events let
    // run rearranged the data the work reads (the work then leaves what it
    // would write as it was). The pending events are let through first, at
    // most once every interval (ImpostaIntervalloInterruzione).
    bool Prosegui();
    // The bar (when this work drives it) at `parte` (0 to 1) of the present
    // stretch, then Prosegui().
    bool Prosegui(double parte);

    // The caption while this work lives.
    void Didascalia(const std::string& didascalia);
    // From here on a stop is not obeyed (the work has passed the point where
    // it could give itself up): the stop button is withdrawn, Prosegui
    // answers false only for rearranged data.
    void Inarrestabile();
    // The data were rearranged by what the events let run.
    bool Cambiati() const;
    // What Prosegui answers, without letting the events through: true when
    // the work is not to go on.
    bool Fermato() const;

    // A stretch of the bar: while it lives, Prosegui(parte) of the work puts
    // the bar at da + parte x (a - da) of the stretch it lies in, so that a
    // part of the work (the lines of the surfaces before their drawing)
    // reports its own share from 0 to 1. A null work: nothing.
    class Tratto {
    public:
        Tratto(LavoroLungo* lavoro, double da, double a);
        ~Tratto();
        Tratto(const Tratto&) = delete;
        Tratto& operator=(const Tratto&) = delete;

    private:
        LavoroLungo* lavoro_;
        double da_, a_;
    };

    // The work running on this stack: the innermost gate, null when there
    // is none or when the code runs from the events a gate lets through
    // (a paint during a recalculation is no part of it).
    static LavoroLungo* Corrente();

private:
    // The outermost gate's closing: the bar hidden, the commands back, the
    // window closed, no stop pending.
    static void Chiudi() noexcept;

    LavoroLungo* fuori_;
    int profondita_;  // the passes through the events under way when made
    bool esterno_, muto_, barra_;
    bool arrestabile_ = true;
    uint64_t cambiamenti_;
    std::string didascaliaPrima_;
    bool didascaliaPropria_ = false;
    int massimo_;
    std::string etichetta_;  // the bar's label while this work drives it
    double da_ = 0.0, a_ = 1.0;

    void MostraBarra() const;
};

// Prosegui() of the current work; without one, whether no stop is pending
// (no events are let through).
bool ProseguiLavoro();
// Whether a gate lives: a long work runs.
bool LavoroInCorso();
// Whether the code runs from the events a long work lets through (a
// command that stays free, a paint): the work waits below it until it
// returns, so that what it opens must not wait for the user there (a
// dialog with an event loop of its own would hold the work unseen).
bool NegliEventiDelLavoro();

// A step that waits on the disk (a large file read, written and
// synchronised, copied or removed), which no step of bounded length can
// cut: it runs on a thread of its own (EseguiAccanto) while the thread of
// the work asks the work's Prosegui every few milliseconds, with the bar at
// the task's share, so that the events go through as between steps. The
// task touches nothing that the events may touch.
struct CompitoAccanto {
    std::atomic<bool> fermo{false};  // the work is not to go on: the task may give up early
    std::atomic<double> parte{0.0};  // the task's share done, 0 to 1
    // A task that counts its steps instead: `fatti` of `passi` (when
    // passi > 0) is its share.
    std::atomic<int> fatti{0}, passi{0};
    double Parte() const;
};
// Runs the task so, and answers what the work's Prosegui answers once the
// task has ended (true: go on); a work already stopped tells the task so
// from its start. The task's exception is thrown here once it
// has ended. Without a work the task runs here, and the answer is true.
// `barra` false: the bar stays where the work put it (a task in the middle
// of a stretch the work drives itself, as the report's writes are).
bool EseguiAccanto(LavoroLungo* lavoro, const std::function<void(CompitoAccanto&)>& compito, bool barra = true);
// The caption of the current work (nothing without one).
void DidascaliaLavoro(const std::string& didascalia);
// Runs `dopo` once the outermost gate has closed and the commands are back
// (at once when no gate lives).
void DopoLavoro(std::function<void()> dopo);

// What the long work reads: a number that changes whenever what the events
// let run rearranged it (the results table's version and count). The model
// installs it; without one nothing is checked.
void ImpostaImprontaLavoro(uint64_t (*impronta)());

// Least time between two passes through the message loop, in milliseconds
// (default 30; 0 lets the messages through at every Prosegui).
void ImpostaIntervalloInterruzione(int millisecondi);
