/*
 * Shows the allocation failure message of the list template, with the count passed in.
 */
#include "U_liste.h"

#include <string>

#include "Pl_messaggi.h"
#include "Ze_lingua.h"

void SegnalaErroreAllocazioneLista(int conteggio) {
    ShowMessage(Testo("Errore allocazione  ", "Allocation error  ") + std::to_string(conteggio));
}
