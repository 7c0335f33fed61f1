/*
 * Turns drawing calls into the bytes of a placeable Windows metafile. A primitive first brings the
 * recorded state up to date through ApplicaPenna, ApplicaPennello or ApplicaFont, which compare
 * the canvas with what was last written and add records only for differences; then it appends its
 * own record to record_. Pens, brushes and fonts take numbered slots in oggetti_, which must match
 * the numbering used by whoever plays the file. Dati wraps the records gathered so far in headers
 * and an end record, and Salva writes the result to disk.
 */
#include "Pl_canvaswmf.h"

#include "Pl_cartelle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Values of [MS-WMF] 2.1.1: binary raster operations, brush and hatch
// styles, mapping mode, polygon fill mode.
constexpr int16_t R2_NOT = 6, R2_XORPEN = 7, R2_NOTXORPEN = 10, R2_COPYPEN = 13;
constexpr int16_t BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2;
constexpr int16_t MM_ANISOTROPIC = 8;
constexpr int16_t ALTERNATE = 1;
constexpr uint32_t CHIAVE_PIAZZABILE = 0x9AC6CDD7u;
constexpr int PUNTI_PER_RECORD = 32767;  // the point count is a signed 16-bit field

// Saturates rather than wraps: 40000 becomes 32767, where a bare cast would give -25536 and throw
// the point to the other side of the drawing.
int16_t Corto(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// Low byte first, as the format wants, whatever the byte order of the host.
void Parola(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void Doppia(std::vector<uint8_t>& b, uint32_t v) {
    Parola(b, static_cast<uint16_t>(v & 0xFFFF));
    Parola(b, static_cast<uint16_t>(v >> 16));
}

// A COLORREF: red, green, blue, reserved; TColor is 0x00BBGGRR already.
void Colore(std::vector<int16_t>& p, TColor c) {
    // The top byte of a TColor is dropped. 0x00112233 becomes the words 0x2233 and 0x0011, which
    // land in the file as 33 22 11 00.
    const uint32_t v = static_cast<uint32_t>(c) & 0x00FFFFFFu;
    p.push_back(static_cast<int16_t>(v & 0xFFFF));
    p.push_back(static_cast<int16_t>(v >> 16));
}

// UTF-8 to the 8-bit code page of the metafile's texts (Windows-1252):
// Latin-1 code points as they are, the euro sign at 0x80, anything else '?'.
std::string Testo8Bit(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Stays '?' unless a branch below decodes the sequence. Bytes C3 A9 give E9 and advance by
        // 2; a four-byte sequence gives a single '?' and a stray continuation byte gives one of
        // its own.
        uint32_t cp = '?';
        size_t n = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            n = 2;
        } else if ((c & 0xF0) == 0xE0 && i + 2 < s.size()) {
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            n = 3;
        } else if ((c & 0xF8) == 0xF0) {
            n = 4;
        }
        if (cp == 0x20AC) cp = 0x80;
        r.push_back(cp <= 0xFF ? static_cast<char>(cp) : '?');
        // A sequence cut off by the end of the text must not carry i past the end.
        i += std::min(n, s.size() - i);
    }
    return r;
}

}  // namespace

CanvasWmf::CanvasWmf(int larghezza, int altezza, int dpi)
    : larghezza_(std::clamp(larghezza, 1, 32767)), altezza_(std::clamp(altezza, 1, 32767)),
      dpi_(dpi > 0 ? dpi : 96) {
    // These records come before any drawing, so every later coordinate is read in a window of
    // larghezza_ by altezza_ units. Both sizes are clamped to 1..32767 to fit signed 16-bit fields
    // and never give an empty window. The extent is written height first, since the format stores
    // such parameters in reverse order.
    Record(META_SETMAPMODE, {MM_ANISOTROPIC});
    Record(META_SETWINDOWORG, {0, 0});
    Record(META_SETWINDOWEXT, {Corto(altezza_), Corto(larghezza_)});
    Record(META_SETPOLYFILLMODE, {ALTERNATE, 0});
}

void CanvasWmf::RecordGrezzo(uint16_t funzione, const uint8_t* dati, size_t n) {
    // The size counts 16-bit words, including three for the size itself and the function number.
    // Five data bytes give 3 + 3 = 6 words, with a zero byte added below to fill the last one. The
    // padding keeps record_ even in length, which Dati relies on when it halves it.
    const auto parole = static_cast<uint32_t>(3 + (n + 1) / 2);
    Doppia(record_, parole);
    Parola(record_, funzione);
    record_.insert(record_.end(), dati, dati + n);
    if (n % 2) record_.push_back(0);
    recordMassimo_ = std::max(recordMassimo_, parole);
}

// Parameters are written in the order given, so the caller must already have them in file order.
void CanvasWmf::Record(uint16_t funzione, const std::vector<int16_t>& parametri) {
    std::vector<uint8_t> b;
    b.reserve(parametri.size() * 2);
    for (int16_t v : parametri) Parola(b, static_cast<uint16_t>(v));
    RecordGrezzo(funzione, b.data(), b.size());
}

// Takes the lowest free slot, because a player numbers created objects the same way. Each call
// must therefore go with exactly one create record, or all later select and delete records would
// name the wrong object. With a pen in 0 and a brush in 1, a new pen gets 2; slot 0 is then freed
// and goes to the next object created.
int CanvasWmf::NuovoOggetto() {
    auto libero = std::find(oggetti_.begin(), oggetti_.end(), uint8_t{0});
    if (libero == oggetti_.end()) libero = oggetti_.insert(oggetti_.end(), uint8_t{0});
    *libero = 1;
    // The list never shrinks, so its size is the largest number of slots ever needed, which the
    // header must announce.
    massimoOggetti_ = std::max(massimoOggetti_, static_cast<int>(oggetti_.size()));
    return static_cast<int>(libero - oggetti_.begin());
}

// Selects the object just created in place of the one the selection held,
// which is deleted (no longer selected, its slot free for the next one).
void CanvasWmf::Sostituisci(Selezione& s, int nuovo) {
    Record(META_SELECTOBJECT, {static_cast<int16_t>(nuovo)});
    // A negative index means that nothing was created for this selection yet, so there is nothing
    // to delete.
    if (s.indice >= 0) {
        Record(META_DELETEOBJECT, {static_cast<int16_t>(s.indice)});
        oggetti_[static_cast<size_t>(s.indice)] = 0;
    }
    s.indice = nuovo;
}

void CanvasWmf::ApplicaPenna() {
    const TPen& p = *Pen;
    // The mode is left out of this comparison: it is a state of the player, not part of the pen
    // object, and is handled after it.
    if (penna_.indice < 0 || p.Color != penna_.penna.Color || p.Width != penna_.penna.Width ||
        p.Style != penna_.penna.Style) {
        // The style goes out unchanged because TPenStyle follows the format's numbering. The width
        // is a point of which only x counts, hence the extra 0.
        std::vector<int16_t> par{static_cast<int16_t>(p.Style), Corto(std::max(0, p.Width)), 0};
        Colore(par, p.Color);
        const int k = NuovoOggetto();
        Record(META_CREATEPENINDIRECT, par);
        Sostituisci(penna_, k);
        penna_.penna = p;
    }
    int16_t rop = R2_COPYPEN;
    switch (p.Mode) {
        case pmNot: rop = R2_NOT; break;
        case pmXor: rop = R2_XORPEN; break;
        case pmNotXor: rop = R2_NOTXORPEN; break;
        case pmCopy: break;
    }
    if (rop != rop_) {
        Record(META_SETROP2, {rop, 0});
        rop_ = rop;
    }
}

void CanvasWmf::ApplicaPennello() {
    const TBrush& b = *Brush;
    if (pennello_.indice >= 0 && b.Color == pennello_.pennello.Color && b.Style == pennello_.pennello.Style) return;
    // Hatches are numbered from 0, so bsCross, 6 in TBrushStyle, becomes 6 - 2 = 4.
    int16_t stile = BS_HATCHED, tratteggio = 0;
    if (b.Style == bsSolid)
        stile = BS_SOLID;
    else if (b.Style == bsClear)
        stile = BS_NULL;
    else
        tratteggio = static_cast<int16_t>(b.Style - bsHorizontal);  // same order as the format's hatches
    std::vector<int16_t> par{stile};
    Colore(par, b.Color);
    par.push_back(tratteggio);
    const int k = NuovoOggetto();
    Record(META_CREATEBRUSHINDIRECT, par);
    Sostituisci(pennello_, k);
    pennello_.pennello = b;
}

void CanvasWmf::ApplicaFont() {
    const TFont& f = *Font;
    // Colour is not compared here, as the font object has no field for it; a change of colour
    // alone costs one text colour record further down.
    if (font_.indice < 0 || f.Name != font_.font.Name || f.Height != font_.font.Height ||
        f.Orientation != font_.font.Orientation || !(f.Style == font_.font.Style) || f.Charset != font_.font.Charset) {
        // The Font object of [MS-WMF] 2.2.1.2: five 16-bit fields, eight
        // bytes, and a 32-byte face name.
        std::vector<uint8_t> b;
        Parola(b, static_cast<uint16_t>(Corto(f.Height)));
        // A width of 0 leaves the proportions of the characters to the font.
        Parola(b, 0);
        Parola(b, static_cast<uint16_t>(Corto(f.Orientation)));
        Parola(b, static_cast<uint16_t>(Corto(f.Orientation)));
        Parola(b, static_cast<uint16_t>(f.Style.Contains(fsBold) ? FW_BOLD : FW_NORMAL));
        b.push_back(f.Style.Contains(fsItalic) ? 1 : 0);
        b.push_back(f.Style.Contains(fsUnderline) ? 1 : 0);
        b.push_back(f.Style.Contains(fsStrikeOut) ? 1 : 0);
        b.push_back(static_cast<uint8_t>(f.Charset));
        b.push_back(OUT_TT_ONLY_PRECIS);
        b.push_back(CLIP_DEFAULT_PRECIS);
        b.push_back(DEFAULT_QUALITY);
        b.push_back(VARIABLE_PITCH);
        char nome[LF_FACESIZE] = {};
        const std::string n8 = Testo8Bit(f.Name);
        // Copies at most 31 bytes into a zeroed field, so the name always ends in a NUL.
        std::memcpy(nome, n8.data(), std::min(n8.size(), static_cast<size_t>(LF_FACESIZE - 1)));
        b.insert(b.end(), nome, nome + LF_FACESIZE);
        const int k = NuovoOggetto();
        RecordGrezzo(META_CREATEFONTINDIRECT, b.data(), b.size());
        Sostituisci(font_, k);
        font_.font = f;
    }
    if (f.Color != coloreTesto_) {
        std::vector<int16_t> par;
        Colore(par, f.Color);
        Record(META_SETTEXTCOLOR, par);
        coloreTesto_ = f.Color;
    }
}

// Needs n within 32767, or the count would wrap in its 16-bit field; both callers see to that.
// Points are stored x before y, unlike the coordinates of the other records.
void CanvasWmf::Punti(uint16_t funzione, const TPoint* punti, int n) {
    std::vector<int16_t> par;
    par.reserve(static_cast<size_t>(2 * n + 1));
    par.push_back(static_cast<int16_t>(n));
    for (int i = 0; i < n; ++i) {
        par.push_back(Corto(punti[i].x));
        par.push_back(Corto(punti[i].y));
    }
    Record(funzione, par);
}

void CanvasWmf::Polyline(const TPoint* punti, int n) {
    // With 40000 points the loop below writes points 0 to 32766, then 7234 more starting again
    // from 32766, so the line has no gap. Stopping at n - 1 avoids a last piece of a single point.
    if (n < 2) return;
    ApplicaPenna();
    // Pieces of at most one record's points, each starting where the last ended.
    for (int i = 0; i < n - 1; i += PUNTI_PER_RECORD - 1)
        Punti(META_POLYLINE, punti + i, std::min(PUNTI_PER_RECORD, n - i));
}

void CanvasWmf::Polygon(const TPoint* punti, int n) {
    if (n < 2) return;
    ApplicaPenna();
    ApplicaPennello();
    // Not split as a polyline is, because each piece would be closed and filled as a polygon of
    // its own.
    Punti(META_POLYGON, punti, std::min(n, PUNTI_PER_RECORD));
}

void CanvasWmf::Ellipse(int x1, int y1, int x2, int y2) {
    ApplicaPenna();
    ApplicaPennello();
    // Stored in reverse order: bottom, right, top, left.
    Record(META_ELLIPSE, {Corto(y2), Corto(x2), Corto(y1), Corto(x1)});
}

void CanvasWmf::Rectangle(int x1, int y1, int x2, int y2) {
    ApplicaPenna();
    ApplicaPennello();
    Record(META_RECTANGLE, {Corto(y2), Corto(x2), Corto(y1), Corto(x1)});
}

void CanvasWmf::DisegnaLinea(int x1, int y1, int x2, int y2) {
    ApplicaPenna();
    // Each line sets its own start, so the player's current position never has to agree with
    // PenPos.
    Record(META_MOVETO, {Corto(y1), Corto(x1)});
    Record(META_LINETO, {Corto(y2), Corto(x2)});
}

void CanvasWmf::TextOut(int x, int y, const std::string& testo) {
    // Returns before the brush is looked at, so a change of brush waits for the next text that has
    // characters.
    if (testo.empty()) return;
    ApplicaFont();
    const bool pieno = SfondoTestoPieno();
    // Follows the answer rather than GetBkMode: under a hatched brush the mode may be OPAQUE, yet
    // the text is written as transparent.
    const int modo = pieno ? OPAQUE : TRANSPARENT;
    if (modo != modoSfondo_) {
        Record(META_SETBKMODE, {static_cast<int16_t>(modo), 0});
        modoSfondo_ = modo;
    }
    if (pieno && Brush->Color != coloreSfondo_) {
        std::vector<int16_t> par;
        Colore(par, Brush->Color);
        Record(META_SETBKCOLOR, par);
        coloreSfondo_ = Brush->Color;
    }
    if (GetTextAlign() != allineamento_) {
        allineamento_ = GetTextAlign();
        Record(META_SETTEXTALIGN, {static_cast<int16_t>(allineamento_), 0});
    }
    std::string s = Testo8Bit(testo);
    // Keeps the count within its 16-bit field. The text has one byte per character by now, so the
    // cut cannot split one.
    if (s.size() > 32000) s.resize(32000);
    std::vector<uint8_t> b;
    // Count, characters padded to an even length, then y before x. "abc" takes 2 + 4 + 4 = 10
    // bytes, a record of 8 words.
    Parola(b, static_cast<uint16_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    if (s.size() % 2) b.push_back(0);
    Parola(b, static_cast<uint16_t>(Corto(y)));
    Parola(b, static_cast<uint16_t>(Corto(x)));
    RecordGrezzo(META_TEXTOUT, b.data(), b.size());
}

TSize CanvasWmf::TextExtent(const std::string& testo) {
    // A measuring function, when set, replaces the estimate below, which gives each code point
    // 0.55 of the height: four characters at Height -20 measure 44 by 20.
    if (MisuraTesto) return MisuraTesto(*Font, testo);
    const int h = Font->Height == 0 ? 11 : std::abs(Font->Height);
    int caratteri = 0;
    for (unsigned char c : testo)
        if ((c & 0xC0) != 0x80) ++caratteri;
    return TSize(static_cast<int32_t>(std::lround(0.55 * h * caratteri)), h);
}

int CanvasWmf::GetDeviceCaps(int indice) const {
    switch (indice) {
        case HORZRES: return larghezza_;
        case VERTRES: return altezza_;
        case LOGPIXELSX:
        case LOGPIXELSY: return dpi_;
        default: return TCanvas::GetDeviceCaps(indice);
    }
}

// Works on a copy and adds the end record only there, so drawing can go on afterwards and Dati can
// be called again.
std::vector<uint8_t> CanvasWmf::Dati() const {
    std::vector<uint8_t> f;
    f.reserve(22 + 18 + record_.size() + 6);
    // Placeable header; its checksum is the XOR of its first ten words.
    Doppia(f, CHIAVE_PIAZZABILE);
    Parola(f, 0);
    Parola(f, 0);
    Parola(f, 0);
    Parola(f, static_cast<uint16_t>(larghezza_));
    Parola(f, static_cast<uint16_t>(altezza_));
    Parola(f, static_cast<uint16_t>(dpi_));
    Doppia(f, 0);
    uint16_t somma = 0;
    for (size_t i = 0; i < 20; i += 2) somma ^= static_cast<uint16_t>(f[i] | (f[i + 1] << 8));
    Parola(f, somma);
    // Metafile header: memory metafile, 9 words, version 3.0, size in words.
    const uint32_t parole = static_cast<uint32_t>((18 + record_.size() + 6) / 2);
    Parola(f, 1);
    Parola(f, 9);
    Parola(f, 0x0300);
    Doppia(f, parole);
    Parola(f, static_cast<uint16_t>(massimoOggetti_));
    // 3 is the length of the end record, which is not in record_ and so not in recordMassimo_.
    Doppia(f, std::max<uint32_t>(recordMassimo_, 3));
    Parola(f, 0);
    f.insert(f.end(), record_.begin(), record_.end());
    Doppia(f, 3);
    Parola(f, META_EOF);
    return f;
}

bool CanvasWmf::Salva(const std::string& percorso) const {
    const std::vector<uint8_t> d = Dati();
    // Made new with its folder's group and rights.
    std::error_code ec;
    std::FILE* f = ApriFileDaScrivere(percorso, ec);
    if (!f) return false;
    const bool ok = std::fwrite(d.data(), 1, d.size(), f) == d.size();
    // fclose comes first so that the file is closed even after a short write; its result counts
    // because buffered bytes may fail only then.
    return std::fclose(f) == 0 && ok;
}
