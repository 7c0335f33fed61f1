// Services of the shell that the core calls while it works: the message boxes
// titled by default with the application's title, the progress bar and label
// of the main window, and the stop request of the interruption window.
//
// The core knows no window: the shell binds a progress pair and installs the
// handlers of the interruption window at start-up; without them the progress
// routines do nothing and a poll only answers the last stop request.
#pragma once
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
BarraAvanzamento* BarraAvanzamentoCorrente();

// Shows the bar and the label, sets the position, then the maximum when it
// is not 0.
void MostraAvanzamento(int massimo, int posizione);
// Sets the position, the maximum when it is not 0, and the label to
// "Elaborazione " (inglese non-zero: "Elaboration ") followed by position + 1.
void AggiornaAvanzamento(int posizione, int massimo, int inglese);
// Hides the bar and the label and empties the label.
void NascondiAvanzamento();

// ---------------------------------------------------------------------------
// Interruption. The long loops (generation, analysis, recalculation,
// resistance of the interventions) poll after each item; the poll lets the
// pending window messages through, so that the stop button of the
// interruption window can be pressed, and answers the stop request.

// 1 after the user pressed the stop button, 0 otherwise.
extern int RichiestaInterruzione;

struct GestoreInterruzione {
    std::function<void(const std::string& didascalia)> apri;  // create or reuse, caption, show
    std::function<void()> chiudi;                             // close when it exists
    std::function<void()> elaboraMessaggi;                    // let pending messages through
};

// Installs the window's handlers (the shell at start-up); returns the previous ones.
GestoreInterruzione ImpostaGestoreInterruzione(GestoreInterruzione gestore);

// RichiestaInterruzione = 0; opens the window (or reuses it) with the caption
// when the text is not empty.
void ApriFinestraInterruzione(const std::string& didascalia);
// Closes the window when it exists.
void ChiudiFinestraInterruzione();
// Whether a loop opened the window and has not closed it yet: what runs
// from the events it lets through must not open or close it again.
bool FinestraInterruzioneAperta();

// Lets pending window messages through (at most once per interval, so that a
// fast loop does not spend its time in the message loop) and answers
// RichiestaInterruzione: 1 stop, 0 go on. The window has no pause button, so
// a pause request, when asked for, is always 0.
int ControllaInterruzione(int* pausa = nullptr);

// Least time between two passes through the message loop, in milliseconds
// (default 30; 0 lets the messages through at every poll).
void ImpostaIntervalloInterruzione(int millisecondi);
