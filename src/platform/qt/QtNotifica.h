// The private change message 1425 on Qt: a custom event carrying the bit set,
// delivered synchronously with QCoreApplication::sendEvent, so that the
// receiver has acted before the sender goes on.
#pragma once
#include <QEvent>

#include "Pl_notifica.h"

class QObject;
class QWidget;

class EventoNotifica : public QEvent {
public:
    static constexpr QEvent::Type Tipo = static_cast<QEvent::Type>(QEvent::User + 401);
    EventoNotifica(int bits, int parametro) : QEvent(Tipo), bits_(bits), parametro_(parametro) {}
    int Bits() const { return bits_; }            // first parameter: the tpm bits
    int Parametro() const { return parametro_; }  // second parameter
private:
    int bits_;
    int parametro_;
};

// The window of the application's main form (null while there is none).
void ImpostaFinestraPrincipale(QWidget* finestra);
QWidget* FinestraPrincipale();

// Sends the message to a receiver, synchronously; nothing without one.
void InviaNotifica(QObject* destinatario, int bits, int parametro = 0);

// The receiver of a control's message: the main window when versoPrincipale
// is non-zero, otherwise the top-level window that contains the control
// (null when it is in none).
QWidget* DestinatarioNotifica(QWidget* controllo, int versoPrincipale);
