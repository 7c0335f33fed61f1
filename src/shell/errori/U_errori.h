// The analysis error list. The analysis never stops to show a message for
// each problem it meets: it appends an entry (an error code, a kind and up to
// four integer arguments) and the user reads the list in the error-list
// window afterwards. The list is cleared before each analysis, saved at the
// end of the results file and read back with it.
//
// Two stores exist. The flat array of RecordErrore (seven int32, 28 bytes
// each, the image of an entry in the results file) is the one the analysis
// uses. With the list mode switched on, entries go instead to a Lista of
// cErrore, whose entries carry their integers as two integer lists.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "U_liste.h"

class BinWriter;
class BinReader;

// One entry of the flat array: 28 bytes, also its form in the results file.
struct RecordErrore {
    int32_t codice = 0;     // error code, its text is looked up in the error-text table
    int32_t categoria = 0;  // kind: 2 and 3 are shown in red, any other in black
    int32_t valore = 0;     // stored with the entry, not shown
    int32_t argomenti[4] = {-1, -1, -1, -1};  // values of the %d placeholders; -1 absent
};

// Size of an entry in the results file.
inline constexpr int DIMENSIONE_RECORD_ERRORE = 28;

// One entry of the list mode: three integers and two integer lists (the
// items the entry refers to and the combinations it arose in).
class cErrore {
public:
    int32_t codice = 0;
    int32_t categoria = 0;
    int32_t valore = 0;
    Lista<int> elementi;
    Lista<int> combinazioni;
};

// How Lista<cErrore> copies an entry: the three integers by value, the two
// lists through Lista<int>::Assegna (the copy owns or shares them as the
// source does).
void CopiaElementoLista(cErrore& destinazione, const cErrore& sorgente);

// The list of the list mode. Its entries own their integer lists; release
// them with PulisciErrori, never by emptying the list directly.
extern Lista<cErrore> ElencoErrori;

// The flat array and its count (absent and 0 when empty).
extern RecordErrore* ListaErrori;
extern int32_t NumeroErrori;

// 0 (default): AggiungiErrore appends to the flat array; 1: to ElencoErrori.
extern int ModoListaErrori;

// Appends one entry at the end of the list of the current mode. In list mode
// the four arguments become the entry's item list, in order (absent ones
// included as -1). A failed allocation shows "Errore allocazione  " with the
// count the list would have reached and leaves the list as it was.
void AggiungiErrore(int codice, int categoria, int valore, int argomento1 = -1, int argomento2 = -1,
                    int argomento3 = -1, int argomento4 = -1);

// Empties both stores: every entry of ElencoErrori releases its two lists,
// the flat array is freed and its count becomes 0.
void PulisciErrori();
// Empties the list mode's store alone (the flat array stays).
void PulisciElencoErrori();

// Replaces the flat array by a copy of n entries (n <= 0 empties it).
// Answers 1, or 0 when the memory cannot be had (the array is then empty).
int ImpostaErrori(const RecordErrore* voci, int n);

// The surfaces the entries name follow the results table when it is sorted
// or cut down: the first argument of an entry, when not -1, is the number
// (from 1) of the surface it concerns, in the table's order. After the
// table took the order `ordine` (its place k holds the record that stood at
// place ordine[k] of the `vecchie` records before), each such number names
// the surface's new place; an entry of a surface the table no longer holds
// is dropped, one naming no record of the table is left as it is. Both
// stores; the open error-list window is shown again.
void RinumeraSuperficiErrori(const std::vector<int>& ordine, int vecchie);

// Results-file form of the flat array: the entries in order, 28 bytes each
// (the count is kept elsewhere in the project file). Answers 1 when every
// byte was written.
int ScriviErrori(BinWriter& w);
// Reads n entries of that form and makes them the flat array. The count is
// checked against the bytes left before anything is allocated: 1 on
// success; 0 for a negative count or a short stream, the array then as it was.
int LeggiErrori(BinReader& r, int n);
// The same into a new block of the malloc family given back in *voci (null
// for n 0), the flat array untouched: for a reader that replaces the list
// only once the whole file is read. Without memory for the block it throws
// std::bad_alloc (nothing allocated): a file is never taken for damaged
// for want of memory.
int LeggiVociErrori(BinReader& r, int n, RecordErrore** voci);

// ---------------------------------------------------------------------------
// Error texts. The table has one slot per code from 1100 to 1199; a slot
// holds a C-style format whose %d placeholders take the entry's arguments in
// order. It starts empty and is filled in the current language when a new
// project is started (NuovoLavoro calls CaricaMessaggiErrore) or one is
// opened, and again when the user switches the language.
inline constexpr int PRIMO_CODICE_ERRORE = 1100;
inline constexpr int NUMERO_TESTI_ERRORE = 100;
// Longest text that TestoErrore gives, in bytes.
inline constexpr int LUNGHEZZA_MASSIMA_TESTO_ERRORE = 511;
// Colours of an entry (0x00BBGGRR).
inline constexpr int COLORE_ERRORE_NERO = 0;
inline constexpr int COLORE_ERRORE_ROSSO = 255;

// Slot k holds the text of code 1100 + k.
extern std::string TestiErrore[NUMERO_TESTI_ERRORE];

// A surface without a factor because its weights and loads push the mass
// towards larger x, against the slide towards smaller x that the methods
// analyse (a section whose valley is on the right): its own code, apart
// from the hyper-stable surface (1102) that nothing drives.
inline constexpr int ERRORE_MASSA_VERSO_MONTE = 1112;

// Fills the table in the current language: Italian texts of 1100 to 1112
// into slots 0 to 12 (1111: a check not concluded, the run stopped before
// its last surface; 1112: ERRORE_MASSA_VERSO_MONTE), or (language 1)
// CaricaMessaggiErroreInglese. Other slots are not touched.
void CaricaMessaggiErrore();
// English texts of 1100 to 1112 into slots 0 to 12.
void CaricaMessaggiErroreInglese();

// The format of code c: its slot, or null for a code outside 1100..1199.
const std::string* FormatoErrore(int codice);

// The text of an entry and its colour. A code outside the table gives
// "Errore sconosciuto" ("Unknown error") in black. Otherwise the code's
// format receives the arguments up to the last one that is not -1 (none:
// the format is taken as it stands); a placeholder left without an
// argument shows "?", so that an entry read back from a damaged results
// file is shown safely. Kinds 2 and 3 are red. At most 511 bytes.
std::string TestoVoceErrore(const RecordErrore& voce, int* colore = nullptr);
// The same for entry i of the flat array; an index outside it gives the
// unknown-error text.
std::string TestoErrore(int i, int* colore = nullptr);

// The error-list window belongs to the shell: it sets this hook to a
// function that destroys the window when it exists and clears its pointer.
// Reading a project and clearing the results call ChiudiFinestraErrori.
extern void (*DistruggiFinestraErrori)();
// Set by the shell while the error-list window exists: shows the list again.
extern void (*AggiornaFinestraErrori)();
void ChiudiFinestraErrori();
