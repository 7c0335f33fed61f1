// The reader of the report's own RTF marks: one mark at a time (a group's
// brace, a control word with its parameter, a character shown), and the
// paragraphs of the body as the keeping of lines sees them. The writer reads
// what it wrote through it alone, forward, so that a literal backslash
// ("\\") is never taken for the start of the control word after it.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One mark of the markup.
struct MarcaRtf {
    enum Tipo : uint8_t {
        APRI,        // "{"
        CHIUDI,      // "}"
        PAROLA,      // a control word: its letters and numeric parameter
        CARATTERE,   // a character shown: a byte of text, "\'hh", "\uN" with its fallback, "\\", "\{", "\-" ...
        ASTERISCO,   // "\*", which opens a destination
        SPAZIO,      // a blank of the text
        FINE_RIGA,   // CR or LF, which shows nothing
    };
    Tipo tipo = CARATTERE;
    size_t fine = 0;         // past the mark (a control word's delimiting blank too)
    std::string_view parola; // a control word's letters
    int parametro = 1;       // a control word's parameter (1 without one)

    bool E(std::string_view p) const { return tipo == PAROLA && parola == p; }
};

// The mark that begins at i (i < s.size()).
MarcaRtf LeggiMarca(std::string_view s, size_t i);
// Past the group that opens at i, or the end when it is not closed.
size_t FineGruppo(std::string_view s, size_t i);
// Whether a destination ("{\*...}", which shows nothing) opens at i.
inline bool Destinazione(std::string_view s, size_t i) { return s.compare(i, 3, "{\\*") == 0; }

// The characters of body text a line holds, about (8 points over the text
// width): a paragraph of more is taken as lines enough to keep its own
// widow and orphan (the document's widow control).
constexpr int CARATTERI_RIGA = 120;

// A paragraph of the body as the keeping of lines sees it: where it begins
// (with the groups open there: bit 0 keeping with the next, bit 1 in a
// table, bit 2 in a group kept together, the innermost last), where its
// first visible character (or picture) stands, where its "\par" stands (with
// the blank after it), how much text it holds, what else, and whether it
// keeps with the next paragraph already where each reader takes the
// property: LibreOffice where the text begins, Word at the "\par".
struct ParagrafoRtf {
    static constexpr uint8_t KEEPN = 1, INTBL = 2, KEEP = 4;

    size_t inizio = 0;
    std::string gruppi;
    size_t testo = SIZE_MAX;
    size_t par = SIZE_MAX, finePar = 0;
    size_t dopoPagina = SIZE_MAX;     // past its last "\page"
    size_t dopoIntestazione = SIZE_MAX;  // past the page header's group it holds
    int caratteri = 0;
    int tabulazioni = 0;  // its tabs: an item of a legend or of a list of values has one
    bool tabella = false, immagine = false, pagina = false;
    bool legatoTesto = false, legatoPar = false;
    // Its "\par" inside a group kept together ("\keep", a formula's lines,
    // a figure with its caption); written in a title's style ("\s2" to
    // "\s15"); its last character shown a colon (it introduces what
    // follows).
    bool tenuto = false, titolo = false, introduce = false;

    int Righe() const { return std::max(1, (caratteri + CARATTERI_RIGA - 1) / CARATTERI_RIGA); }
    bool ConTesto() const { return testo != SIZE_MAX && !tabella && !immagine; }
    bool Vuoto() const { return testo == SIZE_MAX && !tabella && !immagine; }
};

// Reads the paragraphs of the markup from `da`, where the groups `gruppi`
// are open, to its end, and adds them to v: the first one begins at `da`,
// the last one is unfinished. The groups that show nothing of the body
// (font, colour and style tables, the document's information, the page
// header and footer, the destinations) are passed over; a picture is a
// picture of its paragraph; a table's paragraphs (its cells and rows) are
// table; a page break after text ends its paragraph there, as the word
// processor lays it out.
void LeggiParagrafi(std::string_view s, size_t da, std::string gruppi, std::vector<ParagrafoRtf>& v);
