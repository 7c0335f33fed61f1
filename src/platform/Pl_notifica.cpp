/*
 * Keeps one program-wide receiver and runs it inside the sender's own call.
 */
#include "Pl_notifica.h"

namespace {

GestoreNotifica& Gestore() {
    // Built on first use, so even static initialisers may install a receiver.
    static GestoreNotifica g;
    return g;
}

}  // namespace

GestoreNotifica ImpostaGestoreNotifica(GestoreNotifica gestore) {
    GestoreNotifica prima = std::move(Gestore());
    Gestore() = std::move(gestore);
    return prima;
}

void NotificaFinestraPrincipale(int bits, int parametro) {
    if (Gestore()) Gestore()(bits, parametro);
}
