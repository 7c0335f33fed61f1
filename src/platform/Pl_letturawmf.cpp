/*
 * Turns the bytes of a Windows metafile into a list of drawing commands. Leggi passes the headers,
 * then walks the records by their own lengths and hands each to Record, which changes the state
 * kept in the reader (window, colours, text alignment, current position, object table), appends a
 * command, or skips it. Texts carry a copy of the state in force and selections a copy of the
 * object, so the list stands without the reader. Offsets are in bytes while the format counts in
 * 16-bit words, and a size check must come before U16, S16 or U32, which check nothing themselves.
 */
#include "Pl_letturawmf.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "Pl_canvaswmf.h"

namespace {

// The top byte is no part of the red, green and blue, so it is dropped: 0x02102030 becomes
// 0x102030.
TColor ColoreRif(uint32_t c) { return static_cast<TColor>(c & 0xFFFFFF); }

class LettoreWmf {
public:
    explicit LettoreWmf(const std::string& d) : d_(d) {}

    // Everything is gathered in a local drawing and moved out only at the end, so each early
    // return leaves the caller's as it was.
    bool Leggi(DisegnoWmf& risultato) {
        size_t o = 0;
        DisegnoWmf nuovo;
        if (d_.size() >= 22 && U32(0) == 0x9AC6CDD7u) {
            nuovo.Piazzabile = true;
            for (int i = 0; i < 4; ++i) nuovo.Limiti[i] = S16(6 + 2 * static_cast<size_t>(i));
            o = 22;
        }
        if (d_.size() < o + 18 || U16(o + 2) != 9) return false;  // metafile header of nine words
        o += 18;
        int disegni = 0;
        while (o + 6 <= d_.size()) {
            const uint32_t parole = U32(o);
            const uint16_t f = U16(o + 4);
            // The size and function alone take three words, so a smaller size is damage, and a
            // size of 0 would keep the loop on the same spot for ever. Halving the bytes left,
            // rather than doubling the size, cannot overflow: with 11 bytes left at most 5 words
            // pass. What was read before the break is kept.
            if (parole < 3 || parole > (d_.size() - o) / 2) break;
            if (f == 0) break;
            const size_t a = o + 6, fine = o + 2 * static_cast<size_t>(parole);
            disegni += Record(nuovo.Comandi, f, a, fine);
            o = fine;
        }
        if (disegni == 0) return false;
        nuovo.OrigineFinestra = finestraOrg_;
        nuovo.EstensioneFinestra = finestraEst_;
        risultato = std::move(nuovo);
        return true;
    }

private:
    const std::string& d_;
    // The position here is the number by which later records select or delete an object, so slots
    // are not erased or moved, only marked free with Tipo -1.
    std::vector<OggettoWmf> oggetti_;
    TPoint finestraOrg_;
    TPoint finestraEst_;
    TPoint posizione_;
    TColor coloreTesto_ = 0;
    TColor coloreSfondo_ = 0xFFFFFF;
    int modoSfondo_ = 2, allineamento_ = 0, escapement_ = 0;

    uint16_t U16(size_t o) const {
        // Low byte first. Going through uint8_t keeps a byte of 0x80 or more from being
        // sign-extended over the high bits.
        return static_cast<uint16_t>(static_cast<uint8_t>(d_[o]) | (static_cast<uint8_t>(d_[o + 1]) << 8));
    }
    int16_t S16(size_t o) const { return static_cast<int16_t>(U16(o)); }
    uint32_t U32(size_t o) const { return U16(o) | (static_cast<uint32_t>(U16(o + 2)) << 16); }
    // True when a record starting at a holds the given 16-bit words.
    bool Ha(size_t a, size_t fine, size_t parole) const { return a + 2 * parole <= fine; }
    TPoint PuntoYX(size_t a) const { return TPoint(S16(a + 2), S16(a)); }

    // A new object takes the lowest free slot, as the numbers in the metafile assume: with slots 0
    // to 2 filled and 1 deleted, the next object becomes 1, not 3.
    void NuovoOggetto(const OggettoWmf& ogg) {
        for (auto& s : oggetti_)
            if (s.Tipo < 0) {
                s = ogg;
                return;
            }
        if (oggetti_.size() < 65535) oggetti_.push_back(ogg);
    }

    // n points (x, y) from a; none when the record does not hold them.
    std::vector<TPoint> Punti(size_t a, size_t fine, int n) const {
        std::vector<TPoint> v;
        // The sign is tested first, since a negative count cast to size_t would become huge.
        if (n <= 0 || !Ha(a, fine, 2 * static_cast<size_t>(n))) return v;
        v.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const size_t k = a + 4 * static_cast<size_t>(i);
            v.emplace_back(S16(k), S16(k + 2));
        }
        return v;
    }

    void Testo(std::vector<ComandoWmf>& c, int x, int y, std::string s) const {
        ComandoWmf t;
        t.tipo = ComandoWmf::Scritta;
        t.Punti = {TPoint(x, y)};
        t.Testo = std::move(s);
        t.Allineamento = allineamento_;
        t.ColoreTesto = coloreTesto_;
        t.ColoreSfondo = coloreSfondo_;
        t.ModoSfondo = modoSfondo_;
        t.Escapement = escapement_;
        c.push_back(std::move(t));
    }

    static void Disegno(std::vector<ComandoWmf>& c, ComandoWmf::Tipo tipo, std::vector<TPoint> punti) {
        ComandoWmf d;
        d.tipo = tipo;
        d.Punti = std::move(punti);
        c.push_back(std::move(d));
    }

    // Reads one record; answers 1 when it draws.
    int Record(std::vector<ComandoWmf>& c, uint16_t f, size_t a, size_t fine) {
        switch (f) {
            case META_SETWINDOWORG:
                if (Ha(a, fine, 2)) finestraOrg_ = PuntoYX(a);
                return 0;
            case META_SETWINDOWEXT:
                if (Ha(a, fine, 2)) finestraEst_ = PuntoYX(a);
                return 0;
            case META_SETTEXTCOLOR:
                if (Ha(a, fine, 2)) coloreTesto_ = ColoreRif(U32(a));
                return 0;
            case META_SETBKCOLOR:
                if (Ha(a, fine, 2)) coloreSfondo_ = ColoreRif(U32(a));
                return 0;
            case META_SETBKMODE:
                if (Ha(a, fine, 1)) modoSfondo_ = U16(a);
                return 0;
            case META_SETTEXTALIGN:
                if (Ha(a, fine, 1)) allineamento_ = U16(a);
                return 0;
            case META_CREATEPENINDIRECT: {
                OggettoWmf o;
                o.Tipo = 1;
                // A record too short still takes its slot, undefined, or the numbers of later
                // objects would shift. The colour is at byte 6 because the width is a point, whose
                // y at byte 4 is not read.
                if (Ha(a, fine, 5)) {
                    o.Definito = true;
                    o.StilePenna = U16(a) & 0x0F;
                    o.Spessore = std::max<int>(0, S16(a + 2));
                    o.Colore = ColoreRif(U32(a + 6));
                }
                NuovoOggetto(o);
                return 0;
            }
            case META_CREATEBRUSHINDIRECT: {
                OggettoWmf o;
                o.Tipo = 2;
                if (Ha(a, fine, 4)) {
                    o.Definito = true;
                    const int stile = U16(a);
                    const int h = U16(a + 6);
                    o.PennelloVuoto = stile == 1;
                    o.Colore = ColoreRif(U32(a + 2));
                    // Style 2 with hatch 3 gives 3; style 0, or a hatch of 6 or more, gives -1.
                    o.Tratteggio = stile == 2 && h < 6 ? h : -1;
                }
                NuovoOggetto(o);
                return 0;
            }
            case META_CREATEFONTINDIRECT: {
                OggettoWmf o;
                o.Tipo = 3;
                if (Ha(a, fine, 9)) {
                    o.Definito = true;
                    // The sign only tells how the height is measured, so it is dropped: -16 gives
                    // 16, while 0 takes 12.
                    const int h = std::abs(S16(a));
                    o.AltezzaFont = std::max(1, h == 0 ? 12 : h);
                    o.Escapement = S16(a + 4);
                    o.Grassetto = S16(a + 8) >= 600;
                    o.Corsivo = d_[a + 10] != 0;
                    o.Sottolineato = d_[a + 11] != 0;
                    // The name follows 18 fixed bytes and may lack a closing null, so its length
                    // is bounded both by 32 and by the end of the record.
                    const size_t n = std::min<size_t>(32, fine > a + 18 ? fine - a - 18 : 0);
                    o.NomeFont.assign(d_.data() + a + 18, strnlen(d_.data() + a + 18, n));
                }
                NuovoOggetto(o);
                return 0;
            }
            case 0x00F7:  // palette, pattern brushes and regions: they take a slot
            case 0x01F9:
            case 0x0142:
            // Tipo stays 0, so selecting one of these adds no command.
            case 0x06FF: NuovoOggetto(OggettoWmf{}); return 0;
            case META_SELECTOBJECT: {
                if (!Ha(a, fine, 1)) return 0;
                const size_t k = U16(a);
                if (k >= oggetti_.size()) return 0;
                const OggettoWmf& o = oggetti_[k];
                if (o.Tipo >= 1 && o.Tipo <= 3) {
                    ComandoWmf s;
                    s.tipo = ComandoWmf::Seleziona;
                    // A copy, because the slot may be deleted and filled by another object later
                    // in the metafile.
                    s.Oggetto = o;
                    c.push_back(std::move(s));
                }
                if (o.Tipo == 3) escapement_ = o.Escapement;
                return 0;
            }
            case META_DELETEOBJECT:
                if (Ha(a, fine, 1) && U16(a) < oggetti_.size()) oggetti_[U16(a)].Tipo = -1;
                return 0;
            case META_MOVETO:
                if (Ha(a, fine, 2)) posizione_ = PuntoYX(a);
                return 0;
            case META_LINETO: {
                if (!Ha(a, fine, 2)) return 0;
                const TPoint q = PuntoYX(a);
                Disegno(c, ComandoWmf::Linea, {posizione_, q});
                posizione_ = q;
                return 1;
            }
            case META_POLYLINE:
            case META_POLYGON: {
                if (!Ha(a, fine, 1)) return 0;
                std::vector<TPoint> v = Punti(a + 2, fine, S16(a));
                if (v.size() < 2) return 0;
                Disegno(c, f == META_POLYLINE ? ComandoWmf::Polilinea : ComandoWmf::Poligono, std::move(v));
                return 1;
            }
            case 0x0538: {  // META_POLYPOLYGON: counts, then every polygon's points
                if (!Ha(a, fine, 1)) return 0;
                const int n = S16(a);
                if (n <= 0 || !Ha(a + 2, fine, static_cast<size_t>(n))) return 0;
                // The points start after all the counts. With two polygons of 4 and 3 points, the
                // first starts at a + 6 and the second 16 bytes on, at a + 22.
                size_t q = a + 2 + 2 * static_cast<size_t>(n);
                ComandoWmf d;
                d.tipo = ComandoWmf::PoliPoligono;
                for (int i = 0; i < n; ++i) {
                    const int m = S16(a + 2 + 2 * static_cast<size_t>(i));
                    const std::vector<TPoint> v = Punti(q, fine, m);
                    // A polygon that runs past the record ends the reading, and its count is not
                    // added, so the sum of Conteggi always equals the size of Punti.
                    if (v.empty()) break;
                    d.Punti.insert(d.Punti.end(), v.begin(), v.end());
                    d.Conteggi.push_back(m);
                    q += 4 * static_cast<size_t>(m);
                }
                c.push_back(std::move(d));
                return 1;
            }
            case META_RECTANGLE:
            case META_ELLIPSE: {
                if (!Ha(a, fine, 4)) return 0;
                // The record stores bottom, right, top, left, so it is read backwards to give the
                // left top corner, then the right bottom one.
                Disegno(c, f == META_RECTANGLE ? ComandoWmf::Rettangolo : ComandoWmf::Ellisse,
                        {TPoint(S16(a + 6), S16(a + 4)), TPoint(S16(a + 2), S16(a))});
                return 1;
            }
            case META_TEXTOUT: {
                if (!Ha(a, fine, 1)) return 0;
                const int n = S16(a);
                // The text is padded to whole words and the position follows it: 5 characters take
                // 3 words, so y is at a + 8 and x at a + 10.
                const size_t pad = (static_cast<size_t>(std::max(0, n)) + 1) / 2;
                if (n <= 0 || !Ha(a + 2, fine, pad + 2)) return 0;
                const size_t dopo = a + 2 + 2 * pad;
                Testo(c, S16(dopo + 2), S16(dopo), d_.substr(a + 2, static_cast<size_t>(n)));
                return 1;
            }
            case 0x0A32: {  // META_EXTTEXTOUT: y, x, length, options, [rectangle], text
                if (!Ha(a, fine, 4)) return 0;
                const int n = S16(a + 4);
                const int opzioni = U16(a + 6);
                // Either of these two option bits means that a rectangle of four words precedes
                // the text, which then starts at a + 16 instead of a + 8.
                const size_t t = a + 8 + ((opzioni & 0x0006) ? 8 : 0);
                if (n <= 0 || t + static_cast<size_t>(n) > fine) return 0;
                Testo(c, S16(a + 2), S16(a), d_.substr(t, static_cast<size_t>(n)));
                return 1;
            }
            default: return 0;
        }
    }
};

}  // namespace

bool LeggiWmf(const std::string& dati, DisegnoWmf& disegno) { return LettoreWmf(dati).Leggi(disegno); }
