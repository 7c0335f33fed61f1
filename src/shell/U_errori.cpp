#include "U_errori.h"

#include <cstdlib>
#include <cstring>

#include "Ze_stream.h"

Lista<cErrore> ElencoErrori;
RecordErrore* ListaErrori = nullptr;
int32_t NumeroErrori = 0;
int ModoListaErrori = 0;
void (*DistruggiFinestraErrori)() = nullptr;

namespace {

// The entries of ElencoErrori own lists that the list itself never
// releases; this runs before ElencoErrori is destroyed at exit (objects of
// one unit are destroyed in the reverse order of their definition).
struct PuliziaErroriFinale {
    ~PuliziaErroriFinale() { PulisciErrori(); }
} puliziaErroriFinale;

}  // namespace

void CopiaElementoLista(cErrore& destinazione, const cErrore& sorgente) {
    destinazione.codice = sorgente.codice;
    destinazione.categoria = sorgente.categoria;
    destinazione.valore = sorgente.valore;
    destinazione.elementi.Assegna(sorgente.elementi);
    destinazione.combinazioni.Assegna(sorgente.combinazioni);
}

void AggiungiErrore(int codice, int categoria, int valore, int argomento1, int argomento2, int argomento3,
                    int argomento4) {
    if (ModoListaErrori) {
        cErrore e;
        e.codice = codice;
        e.categoria = categoria;
        e.valore = valore;
        e.elementi.Aggiungi(argomento1);
        e.elementi.Aggiungi(argomento2);
        e.elementi.Aggiungi(argomento3);
        e.elementi.Aggiungi(argomento4);
        // The entry in the list receives its own copy of the lists; the
        // local ones go with e.
        ElencoErrori.Aggiungi(e);
        return;
    }
    auto* nuovo = static_cast<RecordErrore*>(
        std::realloc(ListaErrori, sizeof(RecordErrore) * (static_cast<size_t>(NumeroErrori) + 1)));
    if (!nuovo) {
        SegnalaErroreAllocazioneLista(NumeroErrori + 1);
        return;
    }
    ListaErrori = nuovo;
    RecordErrore& r = ListaErrori[NumeroErrori];
    r.codice = codice;
    r.categoria = categoria;
    r.valore = valore;
    r.argomenti[0] = argomento1;
    r.argomenti[1] = argomento2;
    r.argomenti[2] = argomento3;
    r.argomenti[3] = argomento4;
    ++NumeroErrori;
}

void PulisciErrori() {
    for (int i = 0; i < ElencoErrori.count; ++i) {
        ElencoErrori.items[i].elementi.Svuota();
        ElencoErrori.items[i].combinazioni.Svuota();
    }
    ElencoErrori.Svuota();
    std::free(ListaErrori);
    ListaErrori = nullptr;
    NumeroErrori = 0;
}

int ImpostaErrori(const RecordErrore* voci, int n) {
    std::free(ListaErrori);
    ListaErrori = nullptr;
    NumeroErrori = 0;
    if (n <= 0 || !voci) return 1;
    auto* nuovo = static_cast<RecordErrore*>(std::malloc(sizeof(RecordErrore) * static_cast<size_t>(n)));
    if (!nuovo) return 0;
    std::memcpy(nuovo, voci, sizeof(RecordErrore) * static_cast<size_t>(n));
    ListaErrori = nuovo;
    NumeroErrori = n;
    return 1;
}

int ScriviErrori(BinWriter& w) {
    for (int i = 0; i < NumeroErrori; ++i) {
        const RecordErrore& r = ListaErrori[i];
        w.I32(r.codice);
        w.I32(r.categoria);
        w.I32(r.valore);
        for (int32_t a : r.argomenti) w.I32(a);
    }
    return w.Ok() ? 1 : 0;
}

int LeggiErrori(BinReader& r, int n) {
    if (n < 0 || !r.Contiene(n, DIMENSIONE_RECORD_ERRORE)) {
        r.Fallisci();
        return 0;
    }
    if (n == 0) return ImpostaErrori(nullptr, 0);
    auto* voci = static_cast<RecordErrore*>(std::malloc(sizeof(RecordErrore) * static_cast<size_t>(n)));
    if (!voci) {
        r.Fallisci();
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        RecordErrore& e = voci[i];
        r.I32(e.codice);
        r.I32(e.categoria);
        r.I32(e.valore);
        for (int32_t& a : e.argomenti) r.I32(a);
    }
    if (!r.Ok()) {
        std::free(voci);
        return 0;
    }
    std::free(ListaErrori);
    ListaErrori = voci;
    NumeroErrori = n;
    return 1;
}

void ChiudiFinestraErrori() {
    if (DistruggiFinestraErrori) DistruggiFinestraErrori();
}
