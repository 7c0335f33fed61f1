#include "U_liste.h"

#include <string>

#include "Pl_messaggi.h"

void SegnalaErroreAllocazioneLista(int conteggio) {
    ShowMessage("Errore allocazione  " + std::to_string(conteggio));
}
