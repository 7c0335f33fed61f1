/*
 * Sets a caption's text and streams captions as list elements, through one field walk shared by
 * writing and reading.
 */
#include "U_gestionedidascalie.h"

#include <cstring>
#include <string>

#include "Ze_stream.h"
#include "Ze_utility2.h"

namespace {

constexpr size_t DIMENSIONE_FACCIA = sizeof(LOGFONT{}.lfFaceName);

}  // namespace

// A null text empties the caption.
void ImpostaTestoDidascalia(DIDASCALIA& d, const char* testo) {
    CopiaTestoCampo(d.Testo, sizeof d.Testo, testo ? std::string(testo) : std::string());
}

namespace {

template <class S, class D>
void CampiDidascalia(S& s, D& d) {
    TestoCampo(s, d.Testo, sizeof d.Testo, DIDASCALIA::DimensioneTesto);
    CampiLogFont(s, d.Font);
    TestoCampo(s, d.Font.lfFaceName, DIMENSIONE_FACCIA, DIMENSIONE_FACCIA);
    s.I32(d.Colore);
    auto& q = d.Riquadro;
    s.F64(q.Left);
    s.F64(q.Top);
    s.F64(q.Right);
    s.F64(q.Bottom);
    s.I32(q.Rotazione);
    // Four filler bytes after the rotation bring the corner points to offset 40 of the box, a
    // multiple of 8.
    s.Salta(4);
    s.F64(q.TopLeft.x);
    s.F64(q.TopLeft.y);
    s.F64(q.BottomRight.x);
    s.F64(q.BottomRight.y);
    s.I32(d.Vista);
    s.I32(d.Visibile);
    s.I32(d.Angolo);
    s.I32(d.Fase);
}

}  // namespace

void ScriviElementoLista(BinWriter& w, const DIDASCALIA& d) { CampiDidascalia(w, d); }

bool LeggiElementoLista(BinReader& r, DIDASCALIA& d) {
    if (!r.Contiene(1, DIDASCALIA::Dimensione)) return false;
    // The caption passed in changes only when the whole element has been read.
    DIDASCALIA t;
    CampiDidascalia(r, t);
    if (!r.Ok()) return false;
    d = t;
    return true;
}
