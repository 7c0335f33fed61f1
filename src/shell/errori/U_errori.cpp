#include "U_errori.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "Ze_memoria.h"

Lista<cErrore> ElencoErrori;
RecordErrore* ListaErrori = nullptr;
int32_t NumeroErrori = 0;
int ModoListaErrori = 0;
void (*DistruggiFinestraErrori)() = nullptr;
void (*AggiornaFinestraErrori)() = nullptr;
std::string TestiErrore[NUMERO_TESTI_ERRORE];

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
        RiallocaC(ListaErrori, sizeof(RecordErrore) * (static_cast<size_t>(NumeroErrori) + 1)));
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

void PulisciElencoErrori() {
    for (int i = 0; i < ElencoErrori.count; ++i) {
        ElencoErrori.items[i].elementi.Svuota();
        ElencoErrori.items[i].combinazioni.Svuota();
    }
    ElencoErrori.Svuota();
}

void PulisciErrori() {
    PulisciElencoErrori();
    std::free(ListaErrori);
    ListaErrori = nullptr;
    NumeroErrori = 0;
}

int ImpostaErrori(const RecordErrore* voci, int n) {
    std::free(ListaErrori);
    ListaErrori = nullptr;
    NumeroErrori = 0;
    if (n <= 0 || !voci) return 1;
    auto* nuovo = static_cast<RecordErrore*>(AllocaC(sizeof(RecordErrore) * static_cast<size_t>(n)));
    if (!nuovo) return 0;
    std::memcpy(nuovo, voci, sizeof(RecordErrore) * static_cast<size_t>(n));
    ListaErrori = nuovo;
    NumeroErrori = n;
    return 1;
}

void RinumeraSuperficiErrori(const std::vector<int>& ordine, int vecchie) {
    if (vecchie <= 0 || (NumeroErrori == 0 && ElencoErrori.count == 0)) return;
    // The new number of each old one; 0 for a surface no longer held.
    std::vector<int32_t> nuovo(static_cast<size_t>(vecchie), 0);
    for (size_t k = 0; k < ordine.size(); ++k)
        if (ordine[k] >= 0 && ordine[k] < vecchie) nuovo[static_cast<size_t>(ordine[k])] = static_cast<int32_t>(k) + 1;
    // The number an entry's surface takes: -1 for one that goes, the same
    // for one that names no surface of the table.
    auto numero = [&](int32_t a) -> int32_t {
        if (a < 1 || a > vecchie) return a;
        const int32_t n = nuovo[static_cast<size_t>(a - 1)];
        return n > 0 ? n : -1;
    };
    bool cambiato = false;
    int tenute = 0;
    for (int i = 0; ListaErrori && i < NumeroErrori; ++i) {
        RecordErrore r = ListaErrori[i];
        const int32_t n = numero(r.argomenti[0]);
        cambiato = cambiato || n != r.argomenti[0];
        if (n == -1 && r.argomenti[0] != -1) continue;
        r.argomenti[0] = n;
        ListaErrori[tenute++] = r;
    }
    NumeroErrori = tenute;
    for (int i = 0; i < ElencoErrori.count;) {
        cErrore& e = ElencoErrori.items[i];
        if (e.elementi.count > 0) {
            const int32_t a = e.elementi.items[0];
            const int32_t n = numero(a);
            cambiato = cambiato || n != a;
            if (n == -1 && a != -1) {
                e.elementi.Svuota();
                e.combinazioni.Svuota();
                ElencoErrori.Elimina(i);
                continue;
            }
            e.elementi.items[0] = n;
        }
        ++i;
    }
    if (cambiato && AggiornaFinestraErrori) AggiornaFinestraErrori();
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

int LeggiVociErrori(BinReader& r, int n, RecordErrore** voci) {
    *voci = nullptr;
    if (n < 0 || !r.Contiene(n, DIMENSIONE_RECORD_ERRORE)) {
        r.Fallisci();
        return 0;
    }
    if (n == 0) return 1;
    auto* v = static_cast<RecordErrore*>(AllocaC(sizeof(RecordErrore) * static_cast<size_t>(n)));
    if (!v) throw std::bad_alloc();
    for (int i = 0; i < n; ++i) {
        RecordErrore& e = v[i];
        r.I32(e.codice);
        r.I32(e.categoria);
        r.I32(e.valore);
        for (int32_t& a : e.argomenti) r.I32(a);
    }
    if (!r.Ok()) {
        std::free(v);
        return 0;
    }
    *voci = v;
    return 1;
}

int LeggiErrori(BinReader& r, int n) {
    RecordErrore* voci = nullptr;
    try {
        if (!LeggiVociErrori(r, n, &voci)) return 0;
    } catch (const std::bad_alloc&) {
        r.Fallisci();
        return 0;
    }
    if (n == 0) return ImpostaErrori(nullptr, 0);
    std::free(ListaErrori);
    ListaErrori = voci;
    NumeroErrori = n;
    return 1;
}

void ChiudiFinestraErrori() {
    if (DistruggiFinestraErrori) DistruggiFinestraErrori();
}

// ---------------------------------------------------------------------------
// Error texts.

namespace {

// Texts of 1100 to 1109, as the program has always shown them (double
// blanks included).
const char* const TestiItaliani[] = {
    "",
    "Verifica non soddisfatta",
    "Superficie iperstabile : cerchio %d",
    "Convergenza non raggiunta [cerchio  %d]",
    "Superficie non calcolabile [cerchio  %d]",
    "Lunghezza base striscia non corretta [cerchio  %d - striscia  %d]",
    "Area striscia inammissibile",
    "Costruzione superficie impossibile [cerchio %d]",
    "Diagrammi resistenza paratia non valutabili. Controllare definizione profilo topografico",
    "Coefficiente di sicurezza non valutabile : cerchio %d",
};

// 1110: a surface the slicing refused for its number of slices.
constexpr int INDICE_TROPPE_STRISCE = 10;
const char* const TroppeStrisce[] = {"Superficie con troppe strisce (oltre 10000) [cerchio %d]",
                                     "Surface with too many slices (above 10000) [surface %d]"};
// 1111: a run stopped before its last surface whose lowest factor is not
// below the required one: the check is not concluded (not met may be
// concluded from part of the surfaces, met never).
constexpr int INDICE_VERIFICA_NON_CONCLUSA = 11;
const char* const VerificaNonConclusa[] = {
    "Verifica non conclusa: analisi interrotta prima dell'ultima superficie",
    "Verification not concluded: analysis stopped before its last surface"};
// 1112: a surface whose weights and loads push its mass towards larger x,
// the other way from the slide the methods analyse: no factor, and no
// hyper-stable surface either.
constexpr int INDICE_MASSA_VERSO_MONTE = ERRORE_MASSA_VERSO_MONTE - PRIMO_CODICE_ERRORE;
const char* const MassaVersoMonte[] = {
    "Nessun coefficiente: la massa scivolerebbe verso le x crescenti, mentre l'analisi la fa scivolare verso le x "
    "decrescenti (pendio con la valle a sinistra) [cerchio %d]",
    "No factor: the mass would slide towards larger x, while the analysis has it slide towards smaller x (slope "
    "whose valley is on the left) [surface %d]"};
const char* const TestiInglesi[] = {
    "",
    "verification not satisfied",
    "Surface hyper-stable : surface %d",
    "Convergence not achieved [surface  %d]",
    "Surface incalculable [surface  %d]",
    "Length base slice incorrect [surface  %d - slice  %d]",
    "Area slice  inadmissible",
    "It is impossible to make the surface [surface %d]",
    "It is impossible evaluating diagram of strength. Check ground level",
    "Safety factor not assessable : surface %d",
};

// Replaces each "%d" of the format by the next of the n arguments ("?"
// once they are used up); "%%" gives "%"; any other character is copied.
std::string Formatta(const std::string& formato, const int32_t* argomenti, int n) {
    std::string testo;
    testo.reserve(formato.size() + 16);
    int usati = 0;
    for (size_t i = 0; i < formato.size(); ++i) {
        const char c = formato[i];
        if (c == '%' && i + 1 < formato.size()) {
            if (formato[i + 1] == 'd') {
                testo += usati < n ? std::to_string(argomenti[usati]) : std::string("?");
                ++usati;
                ++i;
                continue;
            }
            if (formato[i + 1] == '%') {
                testo += '%';
                ++i;
                continue;
            }
        }
        testo += c;
    }
    return testo;
}

// Cuts the text to at most n bytes without splitting a UTF-8 character.
void Tronca(std::string& testo, size_t n) {
    if (testo.size() <= n) return;
    size_t fine = n;
    while (fine > 0 && (static_cast<unsigned char>(testo[fine]) & 0xC0) == 0x80) --fine;
    testo.resize(fine);
}

}  // namespace

void CaricaMessaggiErrore() {
    if (Lingua == 1) {
        CaricaMessaggiErroreInglese();
        return;
    }
    for (size_t k = 0; k < std::size(TestiItaliani); ++k) TestiErrore[k] = TestiItaliani[k];
    TestiErrore[INDICE_TROPPE_STRISCE] = TroppeStrisce[0];
    TestiErrore[INDICE_VERIFICA_NON_CONCLUSA] = VerificaNonConclusa[0];
    TestiErrore[INDICE_MASSA_VERSO_MONTE] = MassaVersoMonte[0];
}

void CaricaMessaggiErroreInglese() {
    for (size_t k = 0; k < std::size(TestiInglesi); ++k) TestiErrore[k] = TestiInglesi[k];
    TestiErrore[INDICE_TROPPE_STRISCE] = TroppeStrisce[1];
    TestiErrore[INDICE_VERIFICA_NON_CONCLUSA] = VerificaNonConclusa[1];
    TestiErrore[INDICE_MASSA_VERSO_MONTE] = MassaVersoMonte[1];
}

const std::string* FormatoErrore(int codice) {
    const int k = codice - PRIMO_CODICE_ERRORE;
    if (k < 0 || k >= NUMERO_TESTI_ERRORE) return nullptr;
    return &TestiErrore[k];
}

std::string TestoVoceErrore(const RecordErrore& voce, int* colore) {
    if (colore) *colore = COLORE_ERRORE_NERO;
    const std::string* formato = FormatoErrore(voce.codice);
    if (!formato) return Testo("Errore sconosciuto", "Unknown error");
    int n = 4;
    while (n > 0 && voce.argomenti[n - 1] == -1) --n;
    std::string testo = Formatta(*formato, voce.argomenti, n);
    Tronca(testo, LUNGHEZZA_MASSIMA_TESTO_ERRORE);
    if (colore && (voce.categoria == 2 || voce.categoria == 3)) *colore = COLORE_ERRORE_ROSSO;
    return testo;
}

std::string TestoErrore(int i, int* colore) {
    if (i < 0 || i >= NumeroErrori || !ListaErrori) {
        if (colore) *colore = COLORE_ERRORE_NERO;
        return Testo("Errore sconosciuto", "Unknown error");
    }
    return TestoVoceErrore(ListaErrori[i], colore);
}
