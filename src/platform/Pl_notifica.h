// The change notification: after a committed change a window, a bound control
// or a routine of the core tells the main window what changed by sending it
// the private message 1425 with a set of bits. The message is synchronous:
// the receiver has acted before the sender goes on.
//
// The core only sees this function face; the shell installs the handler that
// delivers the message to the main window (tests install one that records).
#pragma once
#include <functional>

// The private message number (the platform's first user message + 401).
constexpr int WM_NOTIFICA = 1425;

// The kinds of change, as elements of a set; the message carries them as bits.
enum tpm : int {
    MSG_GRAPH = 0,          // redraw the graphic windows
    MSG_DATACNG = 1,        // the project data were modified
    MSG_AZZERAANA = 2,      // analysis results are no longer valid
    MSG_AZZERAARM = 3,      // defined; not acted on
    MSG_AZZERAMODELLO = 4,  // defined; not acted on
    MSG_UNITA = 5,          // the display units changed
};

// The bit of an element in the first message parameter.
constexpr int BitNotifica(tpm e) { return 1 << static_cast<int>(e); }

constexpr int NOTIFICA_GRAFICA = 1;     // MSG_GRAPH
constexpr int NOTIFICA_MODIFICA = 2;    // MSG_DATACNG
constexpr int NOTIFICA_RISULTATI = 4;   // MSG_AZZERAANA
constexpr int NOTIFICA_ARMATURE = 8;    // MSG_AZZERAARM
constexpr int NOTIFICA_MODELLO = 16;    // MSG_AZZERAMODELLO
constexpr int NOTIFICA_TUTTO = 31;     // every change of the data above
// MSG_UNITA: the display units changed, and the open windows follow them
// (not in NOTIFICA_TUTTO: a change of the data changes no unit).
constexpr int NOTIFICA_UNITA = 32;

// Receives the first and second message parameters.
using GestoreNotifica = std::function<void(int bits, int parametro)>;

// Installs the receiver of the messages sent to the main window; returns the
// previous one. Without a receiver the messages are dropped.
GestoreNotifica ImpostaGestoreNotifica(GestoreNotifica gestore);

// Sends message 1425 to the main window with the bits and the second parameter.
void NotificaFinestraPrincipale(int bits, int parametro = 0);
