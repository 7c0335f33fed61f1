#include "U_gestionedidascalie.h"

#include <cstring>
#include <string>

#include "Ze_stream.h"

namespace {

void CopiaTestoCampo(char* campo, size_t dimensione, const std::string& testo) {
    size_t n = testo.size();
    if (n > dimensione - 1) {
        n = dimensione - 1;
        while (n > 0 && (static_cast<unsigned char>(testo[n]) & 0xC0) == 0x80) --n;
    }
    std::memcpy(campo, testo.data(), n);
    std::memset(campo + n, 0, dimensione - n);
}

std::string Campo(const char* campo, size_t dimensione) { return std::string(campo, strnlen(campo, dimensione)); }

constexpr size_t DIMENSIONE_FACCIA = sizeof(LOGFONT{}.lfFaceName);

}  // namespace

void ImpostaTestoDidascalia(DIDASCALIA& d, const char* testo) {
    CopiaTestoCampo(d.Testo, sizeof d.Testo, testo ? std::string(testo) : std::string());
}

void ScriviElementoLista(BinWriter& w, const DIDASCALIA& d) {
    w.Testo(Campo(d.Testo, sizeof d.Testo), DIDASCALIA::DimensioneTesto);
    const LOGFONT& f = d.Font;
    w.I32(f.lfHeight);
    w.I32(f.lfWidth);
    w.I32(f.lfEscapement);
    w.I32(f.lfOrientation);
    w.I32(f.lfWeight);
    w.U8(f.lfItalic);
    w.U8(f.lfUnderline);
    w.U8(f.lfStrikeOut);
    w.U8(f.lfCharSet);
    w.U8(f.lfOutPrecision);
    w.U8(f.lfClipPrecision);
    w.U8(f.lfQuality);
    w.U8(f.lfPitchAndFamily);
    w.Testo(Campo(f.lfFaceName, DIMENSIONE_FACCIA), DIMENSIONE_FACCIA);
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
    r.I32(f.lfHeight);
    r.I32(f.lfWidth);
    r.I32(f.lfEscapement);
    r.I32(f.lfOrientation);
    r.I32(f.lfWeight);
    r.U8(f.lfItalic);
    r.U8(f.lfUnderline);
    r.U8(f.lfStrikeOut);
    r.U8(f.lfCharSet);
    r.U8(f.lfOutPrecision);
    r.U8(f.lfClipPrecision);
    r.U8(f.lfQuality);
    r.U8(f.lfPitchAndFamily);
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
