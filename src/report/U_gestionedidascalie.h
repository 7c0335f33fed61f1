// Captions: free texts that the user lays over the drawings of the results
// window, each with its own font, colour, rotation and position. The project
// keeps one list of them (Lista<DIDASCALIA>), stored in the project data
// file as an int32 count followed by the records; the page layouter keeps a
// second list for page captions.
//
// A caption in the file (280 bytes, little-endian):
//     0 Testo, 128 bytes (Windows-1252, NUL-terminated and padded)
//   128 Font, 60 bytes: height, width, escapement, orientation, weight
//       (int32); italic, underline, strike-out, charset, out precision,
//       clip precision, quality, pitch and family (bytes); face name 32 bytes
//   188 Colore (int32)
//   192 Riquadro, 72 bytes: left, top, right, bottom (doubles), rotation
//       (int32) and 4 bytes of padding, top-left x, y, bottom-right x, y
//   264 Vista, 268 Visibile, 272 Angolo, 276 Fase (int32 each)
// Texts are UTF-8 in memory and converted at the file's boundary.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "Pl_canvas.h"
#include "Pl_types.h"
#include "U_liste.h"
#include "Ze_region.h"

class BinWriter;
class BinReader;

struct DIDASCALIA {
    // Bytes of the record and of its text in the file.
    static constexpr int Dimensione = 280;
    static constexpr int DimensioneTesto = 128;

    // Caption text (UTF-8, NUL-terminated); room for the 127 characters of
    // the file's code page. It may hold the markers "_SCALA", "_COMB",
    // "_FASE", "_PALO", "_PLINTO" and the format markers of the drawings.
    char Testo[3 * (DimensioneTesto - 1) + 1] = {};
    LOGFONT Font;            // caption font
    TColor Colore = 0;       // text colour
    // Hit box in the logical units of the drawing; its top-left corner is
    // the caption's anchor.
    RettangoloR Riquadro;
    int32_t Vista = -1;      // view code of the results window (page index for page captions)
    int32_t Visibile = 1;    // 0: not painted
    int32_t Angolo = 0;      // rotation in degrees, -360 to 360
    int32_t Fase = 0;        // phase the caption belongs to; -1 every phase

    DIDASCALIA() = default;
};

// Sets the caption's text from UTF-8, cut to the field without splitting a
// character (the file keeps at most 127 bytes of its code page).
void ImpostaTestoDidascalia(DIDASCALIA& d, const char* testo);

// Stream form of one caption, used by Lista<DIDASCALIA>::Scrivi and Leggi.
void ScriviElementoLista(BinWriter& w, const DIDASCALIA& d);
bool LeggiElementoLista(BinReader& r, DIDASCALIA& d);
inline constexpr size_t DimensioneElementoLista(const DIDASCALIA*) { return DIDASCALIA::Dimensione; }

class Ze_Dxf;

// The caption text with its markers replaced: "_COMB" (or, without it,
// "_FASE") by the combination or phase number, "_PALO" and "_PLINTO" by the
// pile and plinth numbers when given (not negative), "_SCALA" by "1:N" with
// the drawing scale N (whole when within 0.1 of a whole number, else one
// decimal with a point). "_COMB", "_FASE" and "_SCALA" are found whatever
// their case. One pass replaces the first of each marker; the pass is
// repeated while it replaced a scale marker.
std::string NomeDisegno(const std::string& testo, int combinazione, double scala, int palo, int plinto);

// Whether a caption is painted for a phase: with the phase rule it belongs
// to every phase (-1) or to that phase; without, the phase asked is -1 (all
// captions) or the caption's own.
bool DidascaliaInFase(const DIDASCALIA& d, int fase, bool regolaFase);

// Paints the captions of the list whose view is the key, visible and of the
// phase, each with its own font and colour turned by its angle, the text
// with its markers replaced (scale 100 without one), at the anchor of its
// hit box; the hit box is then set to the text's extent from the anchor.
void DisegnaDidascalie(Ze_Dxf* dxf, Lista<DIDASCALIA>& lista, int chiave, int combinazione, const double* scala,
                       int fase, int palo, int plinto, bool regolaFase);

// Index of the first caption of the key and phase whose hit box (turned by
// its rotation) holds the point, borders included; -1 when none.
int TrovaDidascalia(int x, int y, int chiave, const Lista<DIDASCALIA>& lista, int fase, bool regolaFase);

// The editor of one caption: shows the record, with the this-phase-only
// switch when given; answers its modal result (1 accepted, 2 cancelled).
using EditorDidascalia = int (*)(DIDASCALIA& d, int* soloQuestaFase, void* contesto);

// Edits caption `indice` of the list in the editor. Cancelled, the caption
// is left exactly as it was. Accepted: the box takes the angle, the phase is
// the current one with the this-phase-only switch and -1 without, a caption
// left without text is deleted, and the main window hears that the project
// changed. The index becomes -1. Answers 1 when accepted.
int ModificaDidascalia(Lista<DIDASCALIA>& lista, int& indice, int faseCorrente, EditorDidascalia editor,
                       void* contesto);

// Moves a caption (its hit box, whose top-left corner is the anchor).
void SpostaDidascalia(DIDASCALIA& d, double dx, double dy);

// The editor's angle step: a result above 360 loses 360, below -360 gains it.
int PassoAngoloDidascalia(int angolo, int passo);
