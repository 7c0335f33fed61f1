#include "U_gestionedidascalie.h"

#include <cstring>
#include <string>

#include "Ze_stream.h"
#include "Ze_utility2.h"

namespace {

constexpr size_t DIMENSIONE_FACCIA = sizeof(LOGFONT{}.lfFaceName);

}  // namespace

void ImpostaTestoDidascalia(DIDASCALIA& d, const char* testo) {
    CopiaTestoCampo(d.Testo, sizeof d.Testo, testo ? std::string(testo) : std::string());
}

void ScriviElementoLista(BinWriter& w, const DIDASCALIA& d) {
    ScriviTestoCampo(w, d.Testo, sizeof d.Testo, DIDASCALIA::DimensioneTesto);
    const LOGFONT& f = d.Font;
    ScriviCampiLogFont(w, f);
    ScriviTestoCampo(w, f.lfFaceName, DIMENSIONE_FACCIA, DIMENSIONE_FACCIA);
    w.I32(d.Colore);
    const RettangoloR& q = d.Riquadro;
    w.F64(q.Left);
    w.F64(q.Top);
    w.F64(q.Right);
    w.F64(q.Bottom);
    w.I32(q.Rotazione);
    w.Zeros(4);
    w.F64(q.TopLeft.x);
    w.F64(q.TopLeft.y);
    w.F64(q.BottomRight.x);
    w.F64(q.BottomRight.y);
    w.I32(d.Vista);
    w.I32(d.Visibile);
    w.I32(d.Angolo);
    w.I32(d.Fase);
}

bool LeggiElementoLista(BinReader& r, DIDASCALIA& d) {
    if (!r.Contiene(1, DIDASCALIA::Dimensione)) return false;
    DIDASCALIA t;
    std::string testo, faccia;
    r.Testo(testo, DIDASCALIA::DimensioneTesto);
    LOGFONT& f = t.Font;
    LeggiCampiLogFont(r, f);
    r.Testo(faccia, DIMENSIONE_FACCIA);
    r.I32(t.Colore);
    RettangoloR& q = t.Riquadro;
    r.F64(q.Left);
    r.F64(q.Top);
    r.F64(q.Right);
    r.F64(q.Bottom);
    r.I32(q.Rotazione);
    r.Salta(4);
    r.F64(q.TopLeft.x);
    r.F64(q.TopLeft.y);
    r.F64(q.BottomRight.x);
    r.F64(q.BottomRight.y);
    r.I32(t.Vista);
    r.I32(t.Visibile);
    r.I32(t.Angolo);
    r.I32(t.Fase);
    if (!r.Ok()) return false;
    CopiaTestoCampo(t.Testo, sizeof t.Testo, testo);
    CopiaTestoCampo(f.lfFaceName, DIMENSIONE_FACCIA, faccia);
    d = t;
    return true;
}
