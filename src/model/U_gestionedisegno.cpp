#include "U_gestionedisegno.h"

#include <cstdlib>
#include <cstring>

void DisegnoImpaginato::Inizializza() { *this = DisegnoImpaginato(); }

IMPAGINATORE::~IMPAGINATORE() { EliminaDisegni(); }

int IMPAGINATORE::AggiungiDisegno(DisegnoImpaginato& d) {
    auto* nuovo = static_cast<DisegnoImpaginato*>(
        std::realloc(static_cast<void*>(Disegni), sizeof(DisegnoImpaginato) * (static_cast<size_t>(NumeroDisegni) + 1)));
    if (!nuovo) {
        SegnalaErroreAllocazioneLista(NumeroDisegni + 1);
        return 0;
    }
    Disegni = nuovo;
    Disegni[NumeroDisegni] = d;
    d.Immagine = nullptr;
    return ++NumeroDisegni;
}

void IMPAGINATORE::EliminaDisegno(int i) {
    if (i < 0 || i >= NumeroDisegni) return;
    delete Disegni[i].Immagine;
    std::memmove(static_cast<void*>(Disegni + i), static_cast<const void*>(Disegni + i + 1),
                 sizeof(DisegnoImpaginato) * static_cast<size_t>(NumeroDisegni - i - 1));
    --NumeroDisegni;
    if (NumeroDisegni == 0) {
        std::free(Disegni);
        Disegni = nullptr;
    }
}

void IMPAGINATORE::EliminaDisegni() {
    for (int i = 0; i < NumeroDisegni; ++i) delete Disegni[i].Immagine;
    std::free(Disegni);
    Disegni = nullptr;
    NumeroDisegni = 0;
}

void IMPAGINATORE::Azzera() {
    Didascalie.Svuota();
    EliminaDisegni();
    NumeroPagine = 0;
}

int IMPAGINATORE::ContaPagine() {
    int massima = -1;
    for (int i = 0; i < NumeroDisegni; ++i)
        if (Disegni[i].Pagina > massima) massima = Disegni[i].Pagina;
    NumeroPagine = massima + 1;
    return NumeroDisegni;
}
