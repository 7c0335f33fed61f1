// What every data-bound control shares: the binding to a program variable
// (the control does not own it), the target of its change notifications and
// the set of message bits it sends (tipomsg), and the walk that lets the
// core's helpers reach the bound fields of a window.
#pragma once
#include <initializer_list>

#include "Pl_notifica.h"
#include "Ze_campi.h"

class QWidget;

// A set of tpm elements as the bits of the message (elements 0 to 3 only:
// a control never sends MSG_AZZERAMODELLO).
class InsiemeTpm {
public:
    InsiemeTpm() = default;
    InsiemeTpm(std::initializer_list<tpm> elementi) {
        for (tpm e : elementi) Includi(e);
    }
    static InsiemeTpm DaBit(int bits) {
        InsiemeTpm s;
        s.bits_ = bits & 0xF;
        return s;
    }
    void Includi(tpm e) {
        if (static_cast<int>(e) < 4) bits_ |= BitNotifica(e);
    }
    void Escludi(tpm e) { bits_ &= ~BitNotifica(e); }
    bool Contiene(tpm e) const { return (bits_ & BitNotifica(e)) != 0; }
    bool Vuoto() const { return bits_ == 0; }
    int Bit() const { return bits_ & 0xF; }
    bool operator==(const InsiemeTpm&) const = default;

private:
    int bits_ = 0;
};

// Sends a control's notification: the set's four low bits, nothing when none
// is set; to the main window when versoPrincipale is non-zero, otherwise to
// the top-level window that contains the control (nothing when it is in
// none). Synchronous.
void InviaNotificaControllo(QWidget* controllo, InsiemeTpm tipomsg, int versoPrincipale, int parametro);

// The walk over a window's controls as the core's helpers see it (page
// controls, tab sheets, panels, group boxes and bound edits). These commit
// or refresh every bound edit of a window.
void AcquisisciValoriFinestra(QWidget* finestra);
void AggiornaValoriFinestra(QWidget* finestra);
