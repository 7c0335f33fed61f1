#include "QtCanvas.h"

#include "Pl_cartelle.h"
#include "Pl_messaggi.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPolygon>
#include <QTextLayout>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

QColor ColoreQt(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The character that the Symbol font shows for a code (Latin letters are
// Greek letters there; a few codes of the upper half are signs).
char32_t CarattereSymbol(char32_t c) {
    static const char32_t maiuscole[26] = {
        U'\u0391', U'\u0392', U'\u03A7', U'\u0394', U'\u0395', U'\u03A6', U'\u0393', U'\u0397', U'\u0399',
        U'\u03D1', U'\u039A', U'\u039B', U'\u039C', U'\u039D', U'\u039F', U'\u03A0', U'\u0398', U'\u03A1',
        U'\u03A3', U'\u03A4', U'\u03A5', U'\u03C2', U'\u03A9', U'\u039E', U'\u03A8', U'\u0396'};
    static const char32_t minuscole[26] = {
        U'\u03B1', U'\u03B2', U'\u03C7', U'\u03B4', U'\u03B5', U'\u03C6', U'\u03B3', U'\u03B7', U'\u03B9',
        U'\u03D5', U'\u03BA', U'\u03BB', U'\u03BC', U'\u03BD', U'\u03BF', U'\u03C0', U'\u03B8', U'\u03C1',
        U'\u03C3', U'\u03C4', U'\u03C5', U'\u03D6', U'\u03C9', U'\u03BE', U'\u03C8', U'\u03B6'};
    if (c >= U'A' && c <= U'Z') return maiuscole[c - U'A'];
    if (c >= U'a' && c <= U'z') return minuscole[c - U'a'];
    switch (c) {
        case 0xA3: return U'\u2264';  // less or equal
        case 0xA5: return U'\u221E';  // infinity
        case 0xB0: return U'\u00B0';  // degree
        case 0xB1: return U'\u00B1';  // plus-minus
        case 0xB2: return U'\u2033';  // double prime
        case 0xB3: return U'\u2265';  // greater or equal
        case 0xB4: return U'\u00D7';  // times
        case 0xB6: return U'\u2202';  // partial
        case 0xB8: return U'\u00F7';  // divide
        case 0xB9: return U'\u2260';  // not equal
        case 0xBB: return U'\u2248';  // almost equal
        case 0xD6: return U'\u221A';  // root
        default: return c;
    }
}

// The box of a rectangle or an ellipse as the platform covers it: without the
// right and bottom edge (the painter's outline adds one unit to a box).
QRect ScatolaPiattaforma(int x1, int y1, int x2, int y2) {
    int xa = std::min(x1, x2), xb = std::max(x1, x2);
    int ya = std::min(y1, y2), yb = std::max(y1, y2);
    return QRect(xa, ya, xb - xa - 1, yb - ya - 1);
}

// The glyphs of texts as the raster painter writes them on an image, kept
// for the life of the thread. The painter places each glyph at its point in
// 1/64 units: the pixels it writes depend on the glyph, the font, the turn
// and the point's fraction, and move by whole units with its whole part. So
// a glyph is written once by the painter itself on a white image for each
// fraction met, its coverage read back (black over white leaves 255 minus
// the coverage, exactly), and from then on blended here, pixel for pixel as
// the painter blends a glyph image: the same pixels without the painter's
// work per glyph.
struct GlifoPronto {
    int16_t Dx = 0, Dy = 0;      // its top left from the whole part of its point
    int16_t Larghezza = 0, Altezza = 0;
    uint32_t Inizio = 0;         // its coverage in CacheGlifi::Copertura, row by row
};

class CacheGlifi {
public:
    // The index of a font with the painter's hints (the glyphs differ with
    // them); -1 when no more fonts are kept.
    int Font(const QRawFont& f, QPainter::RenderHints suggerimenti) {
        Descrizione d{f.familyName(), f.styleName(), f.pixelSize(), static_cast<int>(f.weight()),
                      static_cast<int>(f.style()), static_cast<int>(f.hintingPreference()),
                      static_cast<int>(suggerimenti.toInt())};
        for (size_t i = 0; i < font_.size(); ++i)
            if (font_[i] == d) return static_cast<int>(i);
        if (font_.size() >= 255) Svuota();
        font_.push_back(d);
        return static_cast<int>(font_.size()) - 1;
    }
    // The glyph of the key, written by the painter first when not kept.
    const GlifoPronto& Glifo(uint64_t chiave, const QRawFont& f, quint32 indice, const QTransform& rotazione,
                             QPainter::RenderHints suggerimenti, int fx, int fy) {
        if (chiavi_.empty()) Ridimensiona(1 << 12);
        size_t k = Posto(chiave);
        if (chiavi_[k] == chiave) return valori_[k];
        if (Copertura.size() > (16u << 20)) {
            Svuota();
            Ridimensiona(1 << 12);
            k = Posto(chiave);
        }
        GlifoPronto g = Scrivi(f, indice, rotazione, suggerimenti, fx, fy);
        if (2 * (usati_ + 1) > chiavi_.size()) {
            Ridimensiona(2 * chiavi_.size());
            k = Posto(chiave);
        }
        chiavi_[k] = chiave;
        valori_[k] = g;
        ++usati_;
        return valori_[k];
    }
    std::vector<uint8_t> Copertura;

private:
    struct Descrizione {
        QString Famiglia, Stile;
        qreal Pixel;
        int Peso, Corsivo, Hinting, Suggerimenti;
        bool operator==(const Descrizione&) const = default;
    };
    std::vector<Descrizione> font_;
    std::vector<uint64_t> chiavi_;  // 0: free (a key is never 0)
    std::vector<GlifoPronto> valori_;
    size_t usati_ = 0;

    size_t Posto(uint64_t chiave) const {
        const size_t maschera = chiavi_.size() - 1;
        uint64_t h = chiave ^ (chiave >> 29);
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 32;
        size_t k = static_cast<size_t>(h) & maschera;
        while (chiavi_[k] != 0 && chiavi_[k] != chiave) k = (k + 1) & maschera;
        return k;
    }
    void Ridimensiona(size_t n) {
        std::vector<uint64_t> chiavi(n, 0);
        std::vector<GlifoPronto> valori(n);
        chiavi.swap(chiavi_);
        valori.swap(valori_);
        for (size_t i = 0; i < chiavi.size(); ++i)
            if (chiavi[i] != 0) {
                const size_t k = Posto(chiavi[i]);
                chiavi_[k] = chiavi[i];
                valori_[k] = valori[i];
            }
    }
    void Svuota() {
        font_.clear();
        chiavi_.clear();
        valori_.clear();
        usati_ = 0;
        Copertura.clear();
    }
    // The glyph written by a painter at the fraction (fx, fy) / 64 past a
    // whole point, on a white image large enough for it turned.
    GlifoPronto Scrivi(const QRawFont& f, quint32 indice, const QTransform& rotazione,
                       QPainter::RenderHints suggerimenti, int fx, int fy) {
        const QRectF b = f.boundingRect(indice);
        const int r = static_cast<int>(std::ceil(std::max({std::fabs(b.left()), std::fabs(b.right()),
                                                           std::fabs(b.top()), std::fabs(b.bottom())}) *
                                                 1.5)) + 4;
        const int lato = 2 * r;
        QImage im(lato, lato, QImage::Format_RGB32);
        im.fill(Qt::white);
        {
            QPainter q(&im);
            q.setRenderHints(~suggerimenti, false);
            q.setRenderHints(suggerimenti, true);
            q.setTransform(rotazione);
            q.setPen(QPen(Qt::black));
            // The centre of the 1/64 cell, so that nothing of the turn's
            // rounding moves it out.
            const QPointF punto(r + (fx + 0.5) / 64.0, r + (fy + 0.5) / 64.0);
            QGlyphRun g;
            g.setRawFont(f);
            g.setGlyphIndexes({indice});
            g.setPositions({rotazione.inverted().map(punto)});
            q.drawGlyphRun(QPointF(0, 0), g);
        }
        int x0 = lato, y0 = lato, x1 = -1, y1 = -1;
        for (int y = 0; y < lato; ++y) {
            const QRgb* riga = reinterpret_cast<const QRgb*>(im.constScanLine(y));
            for (int x = 0; x < lato; ++x)
                if (riga[x] != 0xFFFFFFFFu) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        }
        GlifoPronto g;
        if (x1 < 0) return g;
        g.Dx = static_cast<int16_t>(x0 - r);
        g.Dy = static_cast<int16_t>(y0 - r);
        g.Larghezza = static_cast<int16_t>(x1 - x0 + 1);
        g.Altezza = static_cast<int16_t>(y1 - y0 + 1);
        g.Inizio = static_cast<uint32_t>(Copertura.size());
        for (int y = y0; y <= y1; ++y) {
            const QRgb* riga = reinterpret_cast<const QRgb*>(im.constScanLine(y));
            for (int x = x0; x <= x1; ++x) Copertura.push_back(static_cast<uint8_t>(255 - qBlue(riga[x])));
        }
        return g;
    }
};

CacheGlifi& Glifi() {
    thread_local CacheGlifi cache;
    return cache;
}

// Each 8-bit channel of v times a / 255, rounded as the painter rounds it.
inline uint32_t PerAlfa(uint32_t v, uint32_t a) {
    uint32_t t = (v & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    uint32_t u = ((v >> 8) & 0xff00ffu) * a;
    u = (u + ((u >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return t | u;
}

// An opaque colour laid with coverage a over a pixel d, as the painter lays
// a glyph: the colour's share by coverage, then the pixel's by what is left.
struct Stesura {
    uint32_t Quota[256];
    uint32_t Resto[256];
    explicit Stesura(uint32_t colore) {
        for (uint32_t a = 0; a < 256; ++a) {
            Quota[a] = a == 255 ? colore : PerAlfa(colore, a);
            Resto[a] = a == 255 ? 0 : 255 - (Quota[a] >> 24);
        }
    }
    uint32_t operator()(uint32_t d, uint32_t a) const { return Quota[a] + PerAlfa(d, Resto[a]); }
};

// True when laying the colour over a pixel of that very colour leaves it,
// whatever the coverage: each channel 0 or 255 (the shares of 0 are 0, and
// those of 255 add up to 255 exactly), as black, where labels pile up.
inline bool ColorePuro(uint32_t colore) {
    for (int k = 0; k < 24; k += 8) {
        const uint32_t v = (colore >> k) & 0xffu;
        if (v != 0 && v != 0xffu) return false;
    }
    return true;
}

// The colour laid over the n pixels d with the coverages c, as Stesura lays
// it, four pixels at a time where the processor can: the arithmetic itself
// leaves a pixel under no coverage, and one already of a pure colour, as
// they are, so that nothing needs to be asked pixel by pixel.
void StendiRiga(uint32_t* d, const uint8_t* c, int n, uint32_t colore, const Stesura& stendi, bool puro) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i tinta = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colore)), zero);
    const __m128i pieno = _mm_set1_epi16(255), mezzo = _mm_set1_epi16(0x80);
    // Each 16-bit channel of v times a / 255, rounded as PerAlfa rounds it.
    auto perAlfa = [&](__m128i v, __m128i a) {
        const __m128i t = _mm_mullo_epi16(v, a);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), mezzo), 8);
    };
    for (; x + 4 <= n; x += 4) {
        int32_t quattro;
        std::memcpy(&quattro, c + x, sizeof quattro);
        __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(quattro), zero);
        a = _mm_unpacklo_epi16(a, a);
        const __m128i a01 = _mm_unpacklo_epi32(a, a), a23 = _mm_unpackhi_epi32(a, a);
        __m128i* dove = reinterpret_cast<__m128i*>(d + x);
        const __m128i px = _mm_loadu_si128(dove);
        const __m128i p01 = _mm_add_epi16(perAlfa(tinta, a01),
                                          perAlfa(_mm_unpacklo_epi8(px, zero), _mm_sub_epi16(pieno, a01)));
        const __m128i p23 = _mm_add_epi16(perAlfa(tinta, a23),
                                          perAlfa(_mm_unpackhi_epi8(px, zero), _mm_sub_epi16(pieno, a23)));
        _mm_storeu_si128(dove, _mm_packus_epi16(p01, p23));
    }
#endif
    for (; x < n; ++x)
        if (const uint32_t a = c[x]; a != 0 && !(puro && d[x] == colore)) d[x] = stendi(d[x], a);
}

}  // namespace

// One-unit aliased lines written straight into the pixels of a 32-bit
// image, pixel for pixel as the raster painter's cosmetic stroker writes
// them (an opaque pen, the image's rectangle as the only clip):
// - the ends in 1/64 units; the major axis is x when |dx| >= |dy|; the
//   line runs along it by increasing coordinate (a line given the other way
//   is walked from its end, its dashes read backwards), from the pixel
//   column of the rounded start up to that of the rounded end excluded;
// - the minor coordinate advances by the slope in 16.16 units, truncated,
//   and starts at the first column's centre, rounded up for a rising slope;
// - along a polyline each line knows the last pixel of the one before:
//   that pixel is not written twice; where the line turns back along its
//   axis it starts half a unit earlier; where the walk would leave a gap at
//   a turn a pixel fills it; where it goes on the same way from a pixel
//   not beside its first (after a cut) it moves half a step across;
// - a line reaching more than a unit past the image is first cut there in
//   floating point, and leaves no last pixel when its end was cut;
// - the dashes are the pen's pattern in 1/64 units, one pixel of the major
//   axis a step, the phase carried from line to line of a polyline.
class QtCanvas::Tratto {
public:
    Tratto(uint32_t* pixel, qsizetype parole, int larghezza, int altezza)
        : pixel_(pixel), parole_(parole), larghezza_(larghezza), altezza_(altezza) {}

    // The pen: an opaque colour and the dash pattern (empty: solid), in
    // units of one pixel, with its starting offset. False for a pattern of
    // more parts than kept, or of parts shorter than a unit.
    bool Penna(uint32_t colore, const QList<qreal>& trattini, qreal scarto) {
        colore_ = colore;
        parti_ = 0;
        periodo_ = 0;
        if (trattini.size() > MASSIMO) return false;
        if (trattini.isEmpty()) return true;
        parti_ = static_cast<int>(trattini.size());
        int avanti = 0, indietro = 0;
        for (int i = 0; i < parti_; ++i) {
            if (!(trattini[i] >= 1.0)) return false;  // dashes of a unit at least
            avanti += static_cast<int>(std::max(1.0, trattini[i] * 64.0));
            avanti_[i] = avanti;
            indietro += static_cast<int>(std::max(1.0, trattini[parti_ - 1 - i] * 64.0));
            indietro_[i] = indietro;
        }
        periodo_ = avanti;
        scarto_ = static_cast<int>(scarto * 64.0);
        return true;
    }

    // True when this painter writes lines as the writer does: tried once,
    // on a few lines and polylines of every pen style, direction and turn,
    // in and across the edges of a small image. Where it does not (a
    // painter of another walk), the painter draws every line.
    static bool ComeIlPainter() {
        static const bool uguali = [] {
            // One polyline (two points: a line) drawn by both on an image.
            auto uguale = [](int L, int A, const std::vector<QPoint>& punti, Qt::PenStyle stile) {
                const QPen penna(Qt::black, 0, stile, Qt::FlatCap, Qt::MiterJoin);
                QImage pittore(L, A, QImage::Format_RGB32), proprio(L, A, QImage::Format_RGB32);
                pittore.fill(Qt::white);
                proprio.fill(Qt::white);
                {
                    QPainter p(&pittore);
                    p.setClipRect(QRect(0, 0, L, A));
                    p.setPen(penna);
                    if (punti.size() == 2)
                        p.drawLine(punti[0], punti[1]);
                    else
                        p.drawPolyline(punti.data(), static_cast<int>(punti.size()));
                }
                Tratto t(reinterpret_cast<uint32_t*>(proprio.bits()), proprio.bytesPerLine() / 4, L, A);
                if (!t.Penna(0xff000000u, penna.dashPattern(), penna.dashOffset())) return false;
                t.Inizia();
                if (punti.size() == 2 && punti[0] == punti[1]) t.Punto(punti[0].x(), punti[0].y());
                for (size_t i = 1; i < punti.size(); ++i)
                    t.Linea(punti[i - 1].x(), punti[i - 1].y(), punti[i].x(), punti[i].y());
                return pittore == proprio;
            };
            const Qt::PenStyle stili[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
            // Polylines that go on the same way after a line cut at an edge.
            const std::vector<QPoint> fissi[] = {{{290, 70}, {302, 40}, {267, 4}},
                                                 {{31, 202}, {-3, 71}, {14, 27}},
                                                 {{301, 137}, {292, 137}, {295, 98}, {315, 71}, {292, 41}}};
            for (const std::vector<QPoint>& punti : fissi)
                if (!uguale(300, 200, punti, Qt::SolidLine) || !uguale(300, 200, punti, Qt::DashDotLine)) return false;
            uint32_t seme = 12345u;
            auto tra = [&seme](int a, int b) {
                seme = seme * 1103515245u + 12345u;
                return a + static_cast<int>((seme >> 8) % static_cast<uint32_t>(b - a + 1));
            };
            constexpr int L = 53, A = 41;
            for (int k = 0; k < 60; ++k) {
                std::vector<QPoint> punti;
                const int n = k % 3 == 0 ? 2 : tra(3, 12), passo = k % 2 ? 6 : 40;
                QPoint q(tra(-10, L + 10), tra(-10, A + 10));
                for (int i = 0; i < n; ++i) {
                    punti.push_back(q);
                    q += QPoint(tra(-passo, passo), tra(-passo, passo));
                }
                if (punti.front() != punti.back() && !uguale(L, A, punti, stili[k % 5])) return false;
            }
            return true;
        }();
        return uguali;
    }

    // A new line or polyline: no pixel before, the pattern at its start.
    void Inizia() {
        fase_ = scarto_;
        ultimoX_ = ultimoY_ = std::numeric_limits<int>::min();
        direzione_ = 0;
        allineata_ = false;
    }

    // The line from (x1, y1) to (x2, y2), device units; the next line of a
    // polyline starts where it ends.
    void Linea(int x1, int y1, int x2, int y2) {
        if (std::min(x1, x2) < -1 || std::max(x1, x2) > larghezza_ + 1 || std::min(y1, y2) < -1 ||
            std::max(y1, y2) > altezza_ + 1)
            LineaTagliata(x1, y1, x2, y2);
        else
            Linea64(x1 * 64, y1 * 64, x2 * 64, y2 * 64);
    }

    // The pixels of the image (the same image: they may have moved).
    void Pixel(uint32_t* pixel) { pixel_ = pixel; }

    // A lone point of a line whose ends coincide.
    void Punto(int x, int y) { Scrivi(x, y); }

private:
    static constexpr int MASSIMO = 16;
    // The directions of the walk: down, up, right, left; the two of an axis.
    static constexpr int GIU = 1, SU = 2, DESTRA = 4, SINISTRA = 8;

    uint32_t* pixel_;
    qsizetype parole_;  // 32-bit words a row
    int larghezza_, altezza_;
    uint32_t colore_ = 0xff000000u;
    int parti_ = 0, periodo_ = 0, scarto_ = 0;
    int avanti_[MASSIMO] = {}, indietro_[MASSIMO] = {};  // where each dash or gap ends, 1/64 units
    // The walk so far.
    int fase_ = 0;
    int ultimoX_ = 0, ultimoY_ = 0;
    int direzione_ = 0;
    bool allineata_ = false;

    void Scrivi(int x, int y) {
        if (static_cast<unsigned>(x) < static_cast<unsigned>(larghezza_) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(altezza_))
            pixel_[y * parole_ + x] = colore_;
    }

    // The line in 1/64 units.
    void Linea64(int x1, int y1, int x2, int y2) {
        const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
        if (dx == 0 && dy == 0) return;  // a line of no length draws nothing
        if (parti_ == 0) {
            if (dx < dy)
                Passi<true, false>(y1, x1, y2, x2);
            else
                Passi<false, false>(x1, y1, x2, y2);
        } else {
            if (dx < dy)
                Passi<true, true>(y1, x1, y2, x2);
            else
                Passi<false, true>(x1, y1, x2, y2);
        }
    }

    // A line reaching more than a unit past the image: cut there first, in
    // floating point, each end moved along the line onto the edge it
    // crosses (x first, then y), as the painter cuts it; its dashes start
    // again where it enters. A line whose end was cut leaves no last pixel
    // to the next. Wholly outside, it draws nothing and leaves none.
    void LineaTagliata(int x1, int y1, int x2, int y2) {
        double ax = x1, ay = y1, bx = x2, by = y2;
        if (!TagliaAsse(ax, ay, bx, by, -1, larghezza_ + 1) || !TagliaAsse(ay, ax, by, bx, -1, altezza_ + 1)) {
            ultimoX_ = std::numeric_limits<int>::min();
            return;
        }
        Linea64(static_cast<int>(ax * 64.0), static_cast<int>(ay * 64.0), static_cast<int>(bx * 64.0),
                static_cast<int>(by * 64.0));
    }

    // The cut along one axis u (v the other) to [lo, hi]; false when the
    // line lies wholly past it.
    bool TagliaAsse(double& u1, double& v1, double& u2, double& v2, double lo, double hi) {
        if (u1 < lo) {
            if (u2 <= lo) return false;
            v1 += (v2 - v1) / (u2 - u1) * (lo - u1);
            u1 = lo;
        } else if (u1 > hi) {
            if (u2 >= hi) return false;
            v1 += (v2 - v1) / (u2 - u1) * (hi - u1);
            u1 = hi;
        }
        if (u2 < lo || u2 > hi) {
            const double bordo = u2 < lo ? lo : hi;
            ultimoX_ = std::numeric_limits<int>::min();
            v2 += (v2 - v1) / (u2 - u1) * (bordo - u2);
            u2 = bordo;
        }
        return true;
    }

    // The walk along the major axis a from (a1, b1) to (a2, b2), 1/64
    // units, b the minor axis (x and y, or y and x for a steep line).
    template <bool Verticale, bool Tratteggio>
    void Passi(int a1, int b1, int a2, int b2) {
        const int asse = Verticale ? GIU | SU : DESTRA | SINISTRA;
        int direzione = Verticale ? GIU : DESTRA;
        const bool rovescia = a1 > a2;
        if (rovescia) {
            std::swap(a1, a2);
            std::swap(b1, b2);
            direzione = Verticale ? SU : SINISTRA;
        }
        // The slope in 16.16, truncated (in 32 bits while it fits: quicker).
        const int db = b2 - b1;
        const int passo = std::abs(db) <= 0x7fff ? db * 65536 / (a2 - a1)
                                                 : static_cast<int>(static_cast<int64_t>(db) * 65536 / (a2 - a1));
        int b = b1 * 1024;
        // Turning back along the axis: half a unit more at the turn (not
        // so far as to start before the pixel the line before ended on).
        bool indietro = false;
        if ((direzione_ ^ asse) == direzione) {
            if (rovescia) {
                a2 += 32;
            } else {
                a1 -= 32;
                b -= passo >> 1;
                indietro = true;
            }
        }
        int a = (a1 + 32) >> 6, fine = (a2 + 32) >> 6;
        if (indietro && (Verticale ? ultimoY_ : ultimoX_) == a + 1) ++a;
        if (a == fine) return;
        b += (((a << 6) + (passo > 0 ? 32 : 0) - a1) * passo) >> 6;
        // The first and last pixels in the order of the walk.
        int primoA = a, primoB = b >> 16, ultimoA = fine - 1, ultimoB = (b + (fine - a - 1) * passo) >> 16;
        if (rovescia) {
            std::swap(primoA, ultimoA);
            std::swap(primoB, ultimoB);
        }
        const int primoX = Verticale ? primoB : primoA, primoY = Verticale ? primoA : primoB;
        const bool allineata = std::abs(passo) < (1 << 14);
        if (ultimoX_ != std::numeric_limits<int>::min()) {
            if (primoX == ultimoX_ && primoY == ultimoY_) {
                // The pixel the line before ended on.
                if (rovescia) {
                    --fine;
                } else {
                    ++a;
                    b += passo;
                }
            } else if (direzione_ != direzione &&
                       ((allineata && allineata_ && ultimoX_ != primoX && ultimoY_ != primoY) ||
                        std::abs(ultimoX_ - primoX) > 1 || std::abs(ultimoY_ - primoY) > 1)) {
                // A gap at the turn: one pixel more.
                if (rovescia) {
                    ++fine;
                } else {
                    --a;
                    b -= passo;
                }
            } else if (direzione_ == direzione && std::abs(ultimoX_ - primoX) <= 1 &&
                       std::abs(ultimoY_ - primoY) > 1) {
                // Going on the same way from a pixel that is not beside the
                // first: half a step across.
                b += passo >> 1;
                if (rovescia)
                    ultimoB = b >> 16;
                else
                    ultimoB = (b + (fine - a - 1) * passo) >> 16;
            }
        }
        direzione_ = direzione;
        allineata_ = allineata;
        ultimoX_ = Verticale ? ultimoB : ultimoA;
        ultimoY_ = Verticale ? ultimoA : ultimoB;

        // At least one pixel, even where the first was left to the line
        // before (the painter's walk does the same).
        const int n = std::max(1, fine - a);
        if constexpr (!Tratteggio) {
            Corsa<Verticale>(a, b, passo, n);
        } else {
            const int lunghezza = (fine - a) * 64;
            const int* fini = rovescia ? indietro_ : avanti_;
            int dove = (rovescia ? periodo_ - fase_ - lunghezza + 32 : fase_ + 32) % periodo_;
            if (dove < 0) dove += periodo_;
            int k = 0;
            while (dove >= fini[k]) ++k;
            const int acceso = rovescia ? 0 : 1;
            fase_ = (fase_ + lunghezza) % periodo_;
            // Dash by dash (each at least a unit: one pixel a step of 64).
            for (int resto = n; resto > 0;) {
                const int corsa = std::min(resto, std::max(1, (fini[k] - dove + 63) >> 6));
                if ((k + acceso) & 1) Corsa<Verticale>(a, b, passo, corsa);
                a += corsa;
                b += corsa * passo;
                resto -= corsa;
                dove += corsa * 64;
                if (dove >= fini[k]) {
                    k = (k + 1) % parti_;
                    dove %= periodo_;
                }
            }
        }
    }

    // n pixels from a, b (major axis, minor in 16.16), a step apart.
    template <bool Verticale>
    void Corsa(int a, int b, int passo, int n) {
        const int b2 = b + (n - 1) * passo;
        const int lato = Verticale ? altezza_ : larghezza_, altro = Verticale ? larghezza_ : altezza_;
        if (a >= 0 && a + n <= lato && std::min(b, b2) >= 0 && (std::max(b, b2) >> 16) < altro) {
            // Wholly in the image.
            if constexpr (Verticale) {
                uint32_t* riga = pixel_ + static_cast<qsizetype>(a) * parole_;
                for (int i = 0; i < n; ++i, riga += parole_, b += passo) riga[b >> 16] = colore_;
            } else {
                uint32_t* colonna = pixel_ + a;
                for (int i = 0; i < n; ++i, ++colonna, b += passo) colonna[(b >> 16) * parole_] = colore_;
            }
            return;
        }
        for (int i = 0; i < n; ++i, ++a, b += passo) {
            if constexpr (Verticale)
                Scrivi(b >> 16, a);
            else
                Scrivi(a, b >> 16);
        }
    }
};

QtCanvas::QtCanvas(QPainter* painter) : p_(painter) {
    if (!p_ || !p_->device()) return;
    const QPaintDevice* d = p_->device();
    Font->PixelsPerInch = d->logicalDpiY();
    // Without a clip of its own the raster painter blends every pixel of a
    // line through its clip spans; with the device's rectangle as the clip it
    // writes the pixels straight (same pixels).
    if (p_->isActive() && !p_->hasClipping() && p_->transform().isIdentity() && p_->paintEngine() &&
        p_->paintEngine()->type() == QPaintEngine::Raster && d->width() > 0 && d->height() > 0) {
        visibile_ = QRect(0, 0, d->width(), d->height());
        p_->setClipRect(visibile_);
    }
}

bool QtCanvas::Fuori(int x1, int y1, int x2, int y2, int margine) const {
    // Device units only while the painter's own transform is the identity.
    if (visibile_.isEmpty() || !p_->transform().isIdentity()) return false;
    const int64_t m = margine;
    return static_cast<int64_t>(std::max(x1, x2)) + m < visibile_.left() ||
           static_cast<int64_t>(std::min(x1, x2)) - m > visibile_.right() ||
           static_cast<int64_t>(std::max(y1, y2)) + m < visibile_.top() ||
           static_cast<int64_t>(std::min(y1, y2)) - m > visibile_.bottom();
}


// How far the pen's ink can reach beyond a line's ends: half its width
// (round caps) and a unit for the rounding of the raster.
int QtCanvas::MarginePenna() const { return std::max(0, Pen->Width) / 2 + 2; }

QtCanvas::~QtCanvas() { Scrivi(); }

void QtCanvas::Scrivi() {
    Lotto& l = lotto_;
    if (!l.Attivo) return;
    l.Attivo = false;
    if (l.Indici.isEmpty() || !p_) return;
    QGlyphRun g;
    g.setRawFont(l.Font);
    g.setGlyphIndexes(l.Indici);
    g.setPositions(l.Posizioni);
    const QTransform prima = p_->transform();
    // The clip (before the turn) is the image's rectangle alone.
    const bool soloImmagine = !visibile_.isEmpty() && prima.isIdentity() &&
                              p_->clipBoundingRect() == QRectF(visibile_);
    p_->setTransform(l.Rotazione);
    if (p_->compositionMode() != QPainter::CompositionMode_SourceOver)
        p_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (pennaTesto_.color() != l.Colore || pennaTesto_.style() != Qt::SolidLine) pennaTesto_ = QPen(l.Colore);
    if (p_->pen() != pennaTesto_) p_->setPen(pennaTesto_);
    if (!soloImmagine || !ScriviSullImmagine()) p_->drawGlyphRun(QPointF(0, 0), g);
    p_->setTransform(prima);
    l.Indici.clear();
    l.Posizioni.clear();
}

bool QtCanvas::ScriviSullImmagine() {
    const Lotto& l = lotto_;
    // Only where the painter would write cached glyph images straight into
    // the pixels of a 32-bit image.
    if (!p_->device() || p_->device()->devType() != QInternal::Image) return false;
    QImage* im = static_cast<QImage*>(p_->device());
    if (im->format() != QImage::Format_RGB32 && im->format() != QImage::Format_ARGB32_Premultiplied) return false;
    // Small fonts only: the painter draws large glyphs as outlines.
    if (p_->opacity() != 1.0 || l.Colore.alpha() != 255 || l.Font.pixelSize() <= 0 || l.Font.pixelSize() >= 48 ||
        std::abs(l.Orientamento) > 4000)
        return false;
    // The glyphs go where the painter's whole transform takes them: the turn
    // alone (no scale of the image's pixel ratio either).
    const QTransform t = p_->deviceTransform();
    if (im->devicePixelRatio() != 1.0 || t.type() > QTransform::TxRotate || t != l.Rotazione) return false;
    CacheGlifi& cache = Glifi();
    const QPainter::RenderHints suggerimenti = p_->renderHints();
    const int font = cache.Font(l.Font, suggerimenti);
    const uint64_t base = (static_cast<uint64_t>(font + 1) << 56) |
                          (static_cast<uint64_t>(static_cast<uint32_t>(l.Orientamento + 4096) & 0x3fffu) << 42);
    const uint32_t colore = 0xff000000u | (l.Colore.rgb() & 0xffffffu);
    const Stesura stendi(colore);
    const bool puro = ColorePuro(colore);
    uchar* bit = const_cast<uchar*>(im->constBits());
    const qsizetype riga = im->bytesPerLine();
    const int larghezza = im->width(), altezza = im->height();
    const qsizetype n = l.Indici.size();
    for (qsizetype i = 0; i < n; ++i) {
        // The point as the painter makes it: turned, then in 1/64 units
        // truncated.
        const QPointF p = t.map(l.Posizioni[i]);
        const double px = p.x() * 64.0, py = p.y() * 64.0;
        if (!(std::fabs(px) < 1e9 && std::fabs(py) < 1e9)) continue;
        const int vx = static_cast<int>(px), vy = static_cast<int>(py);
        const quint32 indice = l.Indici[i];
        const uint64_t chiave = base | (static_cast<uint64_t>(vx & 63) << 36) |
                                (static_cast<uint64_t>(vy & 63) << 30) | (indice & 0x3fffffffu);
        const GlifoPronto& g = cache.Glifo(chiave, l.Font, indice, t, suggerimenti, vx & 63, vy & 63);
        if (g.Larghezza == 0) continue;
        const int gx = (vx >> 6) + g.Dx, gy = (vy >> 6) + g.Dy;
        const int xa = std::max(gx, 0), xb = std::min(gx + g.Larghezza, larghezza);
        const int ya = std::max(gy, 0), yb = std::min(gy + g.Altezza, altezza);
        if (xa >= xb || ya >= yb) continue;
        const uint8_t* copertura = cache.Copertura.data() + g.Inizio;
        for (int y = ya; y < yb; ++y) {
            uint32_t* d = reinterpret_cast<uint32_t*>(bit + y * riga);
            const uint8_t* c = copertura + (y - gy) * g.Larghezza;
            StendiRiga(d + xa, c + (xa - gx), xb - xa, colore, stendi, puro);
        }
    }
    return true;
}

void QtCanvas::ImpostaNumeroColori(int n) {
    numeroColori_ = n;
    numeroColoriImposto_ = true;
}

void QtCanvas::ApplicaPenna() {
    // The pen given last is still the painter's: nothing to build again.
    const TPen& t = *Pen;
    if (pennaValida_ && t.Color == penna_.Color && t.Width == penna_.Width && t.Style == penna_.Style &&
        t.Mode == penna_.Mode && p_->pen() == pennaQt_ && p_->compositionMode() == modoQt_)
        return;
    QPen q;
    if (Pen->Style == psClear) {
        q = QPen(Qt::NoPen);
    } else {
        q.setColor(ColoreQt(Pen->Color));
        q.setWidth(std::max(0, Pen->Width));
        // Dashes and dots only for pens up to one unit wide, as the platform
        // draws wider styled pens solid.
        Qt::PenStyle stile = Qt::SolidLine;
        if (Pen->Width <= 1) {
            switch (Pen->Style) {
                case psDash: stile = Qt::DashLine; break;
                case psDot: stile = Qt::DotLine; break;
                case psDashDot: stile = Qt::DashDotLine; break;
                case psDashDotDot: stile = Qt::DashDotDotLine; break;
                default: break;
            }
        }
        q.setStyle(stile);
        if (Pen->Width > 1) {
            q.setCapStyle(Qt::RoundCap);
            q.setJoinStyle(Qt::RoundJoin);
        } else {
            q.setCapStyle(Qt::FlatCap);
            q.setJoinStyle(Qt::MiterJoin);
        }
    }
    p_->setPen(q);
    QPainter::CompositionMode modo = QPainter::CompositionMode_SourceOver;
    switch (Pen->Mode) {
        case pmNot: modo = QPainter::RasterOp_NotDestination; break;
        case pmXor: modo = QPainter::RasterOp_SourceXorDestination; break;
        case pmNotXor: modo = QPainter::RasterOp_NotSourceXorDestination; break;
        default: break;
    }
    p_->setCompositionMode(modo);
    penna_ = t;
    pennaQt_ = q;
    modoQt_ = modo;
    pennaValida_ = true;
}

void QtCanvas::ApplicaPennello() {
    Qt::BrushStyle stile = Qt::SolidPattern;
    switch (Brush->Style) {
        case bsClear: stile = Qt::NoBrush; break;
        case bsHorizontal: stile = Qt::HorPattern; break;
        case bsVertical: stile = Qt::VerPattern; break;
        case bsFDiagonal: stile = Qt::FDiagPattern; break;
        case bsBDiagonal: stile = Qt::BDiagPattern; break;
        case bsCross: stile = Qt::CrossPattern; break;
        case bsDiagCross: stile = Qt::DiagCrossPattern; break;
        default: break;
    }
    p_->setBrush(QBrush(ColoreQt(Brush->Color), stile));
}

bool QtCanvas::Ripete(int n) {
    const bool ripetibile = Pen->Mode == pmCopy && Pen->Style != psClear && p_->transform().isIdentity() &&
                            !p_->testRenderHint(QPainter::Antialiasing);
    const TPen& q = pennaUltima_;
    const bool uguale = ripetibile && ultimaValida_ && q.Color == Pen->Color && q.Width == Pen->Width &&
                        q.Style == Pen->Style && q.Mode == Pen->Mode && ultima_.size() == static_cast<size_t>(n) &&
                        std::equal(ultima_.begin(), ultima_.end(), punti_.begin());
    if (uguale) return true;
    ultimaValida_ = ripetibile;
    if (ripetibile) {
        // The points become the last line by handing over their buffer
        // (what points into it stays valid); the next primitive fills the
        // other one.
        punti_.resize(static_cast<size_t>(n));
        ultima_.swap(punti_);
        pennaUltima_ = *Pen;
    }
    return false;
}

QtCanvas::Tratto* QtCanvas::TrattoPronto() {
    const TPen& t = *Pen;
    if (visibile_.isEmpty() || t.Mode != pmCopy || t.Style == psClear || t.Width > 1) return nullptr;
    if (!Tratto::ComeIlPainter()) return nullptr;
    QPaintDevice* d = p_->device();
    if (!d || d->devType() != QInternal::Image) return nullptr;
    QImage* im = static_cast<QImage*>(d);
    if ((im->format() != QImage::Format_RGB32 && im->format() != QImage::Format_ARGB32_Premultiplied) ||
        im->devicePixelRatio() != 1.0 || im->size() != visibile_.size())
        return nullptr;
    if (!p_->transform().isIdentity() || p_->testRenderHint(QPainter::Antialiasing) || p_->opacity() != 1.0 ||
        !p_->hasClipping() || p_->clipBoundingRect() != QRectF(visibile_) ||
        p_->compositionMode() != QPainter::CompositionMode_SourceOver || pennaQt_.color().alpha() != 255)
        return nullptr;
    uint32_t* pixel = reinterpret_cast<uint32_t*>(const_cast<uchar*>(im->constBits()));
    if (!tratto_ || !trattoPronto_ || pennaTratto_.Color != t.Color || pennaTratto_.Width != t.Width ||
        pennaTratto_.Style != t.Style) {
        tratto_ = std::make_unique<Tratto>(pixel, im->bytesPerLine() / 4, im->width(), im->height());
        trattoPronto_ =
            tratto_->Penna(0xff000000u | pennaQt_.color().rgb(), pennaQt_.dashPattern(), pennaQt_.dashOffset());
        pennaTratto_ = t;
        if (!trattoPronto_) return nullptr;
    }
    tratto_->Pixel(pixel);
    return tratto_.get();
}

void QtCanvas::DisegnaLinea(int x1, int y1, int x2, int y2) {
    if (!p_ || Fuori(x1, y1, x2, y2, MarginePenna())) return;
    Scrivi();
    punti_.resize(2);
    punti_[0] = QPoint(x1, y1);
    punti_[1] = QPoint(x2, y2);
    if (Ripete(2)) return;
    ApplicaPenna();
    if (Tratto* t = TrattoPronto()) {
        t->Inizia();
        if (x1 == x2 && y1 == y2)
            t->Punto(x1, y1);
        else
            t->Linea(x1, y1, x2, y2);
        return;
    }
    p_->drawLine(x1, y1, x2, y2);
}

const QPoint* QtCanvas::PuntiQt(const TPoint* punti, int n) {
    punti_.resize(static_cast<size_t>(n));
    int x1 = punti[0].x, x2 = x1, y1 = punti[0].y, y2 = y1;
    for (int i = 0; i < n; ++i) {
        const TPoint q = punti[i];
        punti_[static_cast<size_t>(i)] = QPoint(q.x, q.y);
        x1 = std::min(x1, q.x);
        x2 = std::max(x2, q.x);
        y1 = std::min(y1, q.y);
        y2 = std::max(y2, q.y);
    }
    return Fuori(x1, y1, x2, y2, MarginePenna()) ? nullptr : punti_.data();
}

void QtCanvas::Polyline(const TPoint* punti, int n) {
    if (!p_ || !punti || n < 2) return;
    const QPoint* q = PuntiQt(punti, n);
    if (!q || Ripete(n)) return;
    Scrivi();
    ApplicaPenna();
    // A closed polyline the painter starts from its last line: its own.
    if (Tratto* t = q[0] != q[n - 1] ? TrattoPronto() : nullptr) {
        t->Inizia();
        for (int i = 1; i < n; ++i) t->Linea(q[i - 1].x(), q[i - 1].y(), q[i].x(), q[i].y());
        return;
    }
    p_->drawPolyline(q, n);  // q stays valid: Ripete hands its buffer over
}

void QtCanvas::Polygon(const TPoint* punti, int n) {
    if (!p_ || !punti || n < 1) return;
    const QPoint* q = PuntiQt(punti, n);
    if (!q) return;
    Scrivi();
    ultimaValida_ = false;
    ApplicaPenna();
    ApplicaPennello();
    p_->drawPolygon(q, n, Qt::OddEvenFill);
}

void QtCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (!p_ || Fuori(x1, y1, x2, y2, MarginePenna())) return;
    Scrivi();
    ultimaValida_ = false;
    ApplicaPenna();
    ApplicaPennello();
    p_->drawEllipse(ScatolaPiattaforma(x1, y1, x2, y2));
}

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (!p_ || Fuori(x1, y1, x2, y2, MarginePenna())) return;
    Scrivi();
    ultimaValida_ = false;
    ApplicaPenna();
    ApplicaPennello();
    p_->drawRect(ScatolaPiattaforma(x1, y1, x2, y2));
}

QFont QtCanvas::FontQt() const {
    // The Symbol font's texts come here as the Greek letters and signs they
    // stand for (TestoQt): they are written in a serif face that has them,
    // as that font draws them. A face the system calls "Symbol" may be a
    // font of another encoding, which would show them as nothing.
    const bool symbol = Font->Name == "Symbol";
    QFont f(symbol ? QStringLiteral("Times New Roman") : QString::fromStdString(Font->Name));
    if (symbol) f.setStyleHint(QFont::Serif);
    f.setBold(Font->Style.Contains(fsBold));
    f.setItalic(Font->Style.Contains(fsItalic));
    f.setUnderline(Font->Style.Contains(fsUnderline));
    f.setStrikeOut(Font->Style.Contains(fsStrikeOut));
    int h = Font->Height;
    if (h < 0) {
        f.setPixelSize(-h);  // height of the characters
    } else if (h > 0) {
        // Height of the character cell: scale the character height to it.
        f.setPixelSize(h);
        QFontMetricsF m(f);
        if (m.height() > 0) f.setPixelSize(std::max(1, static_cast<int>(std::lround(h * h / m.height()))));
    } else {
        f.setPixelSize(11);
    }
    return f;
}

const QtCanvas::FontCorrente& QtCanvas::FontAggiornato() {
    FontCorrente& f = font_;
    if (!f.Valido || f.Altezza != Font->Height || f.Stile != Font->Style.bits || f.Nome != Font->Name) {
        f.Font = FontQt();
        f.Metrica = p_ && p_->device() ? std::make_unique<QFontMetrics>(f.Font, p_->device())
                                       : std::make_unique<QFontMetrics>(f.Font);
        glifi_.clear();
        f.Ascesa = f.Metrica->ascent();
        f.Discesa = f.Metrica->descent();
        f.AltezzaRiga = f.Metrica->height();
        f.LarghezzaMassima = f.Metrica->maxWidth();
        f.Nome = Font->Name;
        f.Stile = Font->Style.bits;
        f.Altezza = Font->Height;
        f.Valido = true;
    }
    return f;
}

QString QtCanvas::TestoQt(const std::string& testo) const {
    QString s = QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size()));
    if (Font->Name != "Symbol") return s;
    std::u32string u = s.toStdU32String();
    for (char32_t& c : u) c = CarattereSymbol(c);
    return QString::fromStdU32String(u);
}

TSize QtCanvas::TextExtent(const std::string& testo) {
    const FontCorrente& f = FontAggiornato();
    return TSize(f.Metrica->horizontalAdvance(TestoQt(testo)), f.AltezzaRiga);
}

void QtCanvas::TextOut(int x, int y, const std::string& testo) {
    if (!p_) return;
    const FontCorrente& fc = FontAggiornato();
    const TestoPreparato& tp = Preparato(testo);
    // Wherever the text turns about its reference point, it stays within
    // its width and height of it (no glyph is wider than the widest).
    const int64_t portata =
        static_cast<int64_t>(tp.Testo.size()) * std::max(1, fc.LarghezzaMassima) + 2 * fc.AltezzaRiga + 2;
    if (Fuori(x, y, x, y, static_cast<int>(std::min<int64_t>(portata, 1 << 29)))) return;
    ultimaValida_ = false;
    const int a = GetTextAlign();
    const bool pieno = SfondoTestoPieno();
    const int w = tp.Larghezza;
    int dx = 0;
    if ((a & TA_CENTER) == TA_CENTER)
        dx = -w / 2;
    else if (a & TA_RIGHT)
        dx = -w;
    int base = 0;  // baseline relative to the reference point
    if ((a & TA_BASELINE) == TA_BASELINE)
        base = 0;
    else if (a & TA_BOTTOM)
        base = -fc.Discesa;
    else
        base = fc.Ascesa;

    // Placed and turned by the painter's transform, set directly and put
    // back (a save and restore of the whole state costs more than the text).
    // Counter-clockwise on the device: a negative angle for the painter,
    // whose y axis points down.
    const QTransform prima = p_->transform();
    const QColor colore = ColoreQt(Font->Color);
    if (!pieno && prima.isIdentity() && tp.Glifi.size() == 1) {
        // Joined to the texts of the same font, colour and turn.
        Lotto& l = lotto_;
        if (l.Attivo && (l.Orientamento != Font->Orientation || l.Colore != colore || !(l.Font == tp.Font) ||
                         l.Indici.size() > 65536))
            Scrivi();
        if (!l.Attivo) {
            l.Attivo = true;
            l.Font = tp.Font;
            l.Colore = colore;
            l.Orientamento = Font->Orientation;
            l.Rotazione = QTransform();
            if (l.Orientamento != 0) l.Rotazione.rotate(-l.Orientamento / 10.0);
            l.Inversa = l.Rotazione.inverted();
        }
        const QPointF o = l.Inversa.map(QPointF(x, y)) + QPointF(dx, base);
        const qsizetype k = l.Indici.size();
        l.Indici.resize(k + static_cast<qsizetype>(tp.Indici.size()));
        std::copy(tp.Indici.begin(), tp.Indici.end(), l.Indici.data() + k);
        const qsizetype da = l.Posizioni.size();
        l.Posizioni.resize(da + static_cast<qsizetype>(tp.Posizioni.size()));
        QPointF* dove = l.Posizioni.data() + da;
        for (const QPointF& q : tp.Posizioni) *dove++ = q + o;
        return;
    }
    Scrivi();
    QTransform t;
    if (prima.isIdentity()) {
        // The turn's matrix is kept for a run of texts of one turn: the
        // product is the very matrix a translation and a turn give.
        if (Font->Orientation != orientamento_) {
            orientamento_ = Font->Orientation;
            rotazione_ = QTransform();
            if (orientamento_ != 0) rotazione_.rotate(-orientamento_ / 10.0);
        }
        t = Font->Orientation != 0 ? rotazione_ * QTransform::fromTranslate(x, y) : QTransform::fromTranslate(x, y);
    } else {
        t = prima;
        t.translate(x, y);
        if (Font->Orientation != 0) t.rotate(-Font->Orientation / 10.0);
    }
    p_->setTransform(t);
    if (p_->compositionMode() != QPainter::CompositionMode_SourceOver)
        p_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (pieno) p_->fillRect(QRect(dx, base - fc.Ascesa, w, fc.AltezzaRiga), ColoreQt(Brush->Color));
    if (!p_->font().isCopyOf(fc.Font)) p_->setFont(fc.Font);
    if (pennaTesto_.color() != colore || pennaTesto_.style() != Qt::SolidLine) pennaTesto_ = QPen(colore);
    if (p_->pen() != pennaTesto_) p_->setPen(pennaTesto_);
    const QPointF origine(dx, base);
    for (const QGlyphRun& g : tp.Glifi) p_->drawGlyphRun(origine, g);
    p_->setTransform(prima);
}

const QtCanvas::TestoPreparato& QtCanvas::Preparato(const std::string& testo) {
    auto trovato = glifi_.find(testo);
    if (trovato != glifi_.end()) return trovato->second;
    TestoPreparato tp;
    tp.Testo = TestoQt(testo);
    tp.Larghezza = font_.Metrica->horizontalAdvance(tp.Testo);
    // One line, laid out as the painter lays out a text it writes.
    QTextLayout layout(tp.Testo, font_.Font, p_ ? p_->device() : nullptr);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine riga = layout.createLine();
    if (riga.isValid()) riga.setPosition(QPointF(0, 0));
    layout.endLayout();
    // The runs stand on the line's baseline, its ascent under the top: they
    // are moved onto the baseline at 0.
    tp.Glifi = layout.glyphRuns();
    const qreal ascesa = riga.isValid() ? riga.ascent() : 0.0;
    for (QGlyphRun& g : tp.Glifi) {
        QList<QPointF> posizioni = g.positions();
        for (QPointF& q : posizioni) q.ry() -= ascesa;
        g.setPositions(posizioni);
    }
    if (tp.Glifi.size() == 1) {
        const QGlyphRun& g = tp.Glifi.front();
        tp.Font = g.rawFont();
        const QList<quint32> indici = g.glyphIndexes();
        const QList<QPointF> posizioni = g.positions();
        tp.Indici.assign(indici.begin(), indici.end());
        tp.Posizioni.assign(posizioni.begin(), posizioni.end());
    }
    if (glifi_.size() > 4096) glifi_.clear();
    return glifi_.emplace(testo, std::move(tp)).first->second;
}

int QtCanvas::GetDeviceCaps(int indice) const {
    const QPaintDevice* d = p_ ? p_->device() : nullptr;
    switch (indice) {
        case NUMCOLORS:
            if (numeroColoriImposto_) return numeroColori_;
            if (d && d->depth() <= 8) return 1 << std::max(1, d->depth());
            return -1;
        case LOGPIXELSX: return d ? d->logicalDpiX() : 96;
        case LOGPIXELSY: return d ? d->logicalDpiY() : 96;
        case HORZRES: return d ? d->width() : 0;
        case VERTRES: return d ? d->height() : 0;
        case BITSPIXEL: return d ? d->depth() : 32;
        default: return TCanvas::GetDeviceCaps(indice);
    }
}

int QtCanvas::AltezzaMinimaTesto() const { return AltezzaTestoLeggibile(GetDeviceCaps(LOGPIXELSY)); }

// ---------------------------------------------------------------------------

CanvasImmagine::CanvasImmagine(int larghezza, int altezza, TColor sfondo, int dpi)
    : immagine_(std::max(1, larghezza), std::max(1, altezza), QImage::Format_RGB32) {
    int dpm = static_cast<int>(std::lround(std::max(1, dpi) / 0.0254));
    immagine_.setDotsPerMeterX(dpm);
    immagine_.setDotsPerMeterY(dpm);
    immagine_.fill(ColoreQt(sfondo));
    painter_ = std::make_unique<QPainter>(&immagine_);
    canvas_ = std::make_unique<QtCanvas>(painter_.get());
}

CanvasImmagine::~CanvasImmagine() { Termina(); }

void CanvasImmagine::Termina() {
    canvas_.reset();
    if (painter_) {
        if (painter_->isActive()) painter_->end();
        painter_.reset();
    }
}

const QImage& CanvasImmagine::Immagine() {
    Termina();
    return immagine_;
}

bool CanvasImmagine::SalvaMemoria(std::vector<uint8_t>& byte, const char* formato, int qualita, int dpiFile) {
    Termina();
    if (dpiFile > 0) {
        const int dpm = static_cast<int>(std::lround(dpiFile / 0.0254));
        immagine_.setDotsPerMeterX(dpm);
        immagine_.setDotsPerMeterY(dpm);
    }
    QByteArray dati;
    QBuffer buffer(&dati);
    if (!buffer.open(QIODevice::WriteOnly) || !immagine_.save(&buffer, formato, qualita)) return false;
    byte.assign(reinterpret_cast<const uint8_t*>(dati.constData()),
                reinterpret_cast<const uint8_t*>(dati.constData()) + dati.size());
    return true;
}

bool SalvaImmagineFile(const QImage& immagine, const std::string& percorso, const char* formato, int qualita) {
    // The format of the extension, as QImage::save takes it from a name.
    const QString nome = QString::fromUtf8(percorso.data(), static_cast<qsizetype>(percorso.size()));
    const QByteArray proprio = formato ? QByteArray(formato) : QFileInfo(nome).suffix().toLatin1();
    QByteArray dati;
    QBuffer buffer(&dati);
    if (proprio.isEmpty() || !buffer.open(QIODevice::WriteOnly) ||
        !immagine.save(&buffer, proprio.constData(), qualita))
        return false;
    std::error_code ec;
    std::FILE* f = ApriFileDaScrivere(std::filesystem::path(std::u8string(percorso.begin(), percorso.end())), ec);
    if (!f) return false;
    const bool scritto = std::fwrite(dati.constData(), 1, static_cast<size_t>(dati.size()), f) ==
                         static_cast<size_t>(dati.size());
    return std::fclose(f) == 0 && scritto;
}

bool CanvasImmagine::Salva(const std::string& percorso, const char* formato, int qualita) {
    Termina();
    return SalvaImmagineFile(immagine_, percorso, formato, qualita);
}

void CopiaImmagineNegliAppunti(const QImage& immagine, int lingua) {
    const char* const fallita = lingua == 1 ? "Copy to the clipboard failed!" : "Copiatura negli Appunti fallita!";
    QClipboard* appunti = QGuiApplication::clipboard();
    if (immagine.isNull() || !appunti) {
        ShowMessage(fallita);
        return;
    }
    appunti->setImage(immagine);
    if (appunti->image().isNull()) ShowMessage(fallita);
}
