// Closed plane polygons: construction, measures, inside test, vertex editing,
// corner treatment, clipping by lines, strips and rectangles, parallel
// polygon, split and union, transformations and files.
#include "U_poligono.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <numbers>
#include <string>
#include <vector>

#include "Ze_help.h"
#include "Ze_region.h"
#include "Ze_stream.h"
#include "Ze_utility.h"
#include "Ze_utility2.h"
#include "Ze_memoria.h"

namespace {

// Starting value for the minimum and maximum searches below, and the coordinate handed back when a
// lookup finds nothing. An empty polygon therefore reports its minimum at (1e20, 1e20) and its
// maximum at (-1e20, -1e20).
constexpr double kSentinella = 1e20;

// Unit vector of d; (0, 0) for a vector of zero length.
PuntoR Unitario(PuntoR d) {
    double m = d.Modulo();
    if (m > 0.0) return PuntoR(d.x / m, d.y / m);
    return PuntoR();
}

// Distance of a from b strictly below t. The root is taken only when both
// coordinate differences are already below t.
bool PiuVicino(PuntoR a, PuntoR b, double t) {
    double dx = a.x - b.x;
    double dy = a.y - b.y;
    // Written as a negated "less than" so that a NaN difference also ends here with false.
    if (!(std::fabs(dx) < t) || !(std::fabs(dy) < t)) return false;
    return std::sqrt(dx * dx + dy * dy) < t;
}

// Blocks of the malloc family, grown in place; a failed allocation is as
// fatal as it would be with new.
template <typename T>
T* Rialloca(T* p, int n) {
    // A count of zero or less frees the block and gives null, so callers can store the result
    // without a special case. Nothing here initialises added elements; Ridimensiona, which exposes
    // them, clears them itself.
    if (n <= 0) {
        std::free(p);
        return nullptr;
    }
    void* q = RiallocaC(static_cast<void*>(p), sizeof(T) * static_cast<size_t>(n));
    if (!q) throw std::bad_alloc();
    return static_cast<T*>(q);
}

// Removes every point closer than 1e-5 to a later point (the later one
// survives); the parallel attribute records, when given, move alike.
// A removal never lets an earlier point find a new partner, so one forward
// pass gives what repeated passes from the start would give.
int RimuoviCoincidenti(PuntoR* p, int n, AttributoVertice* a = nullptr) {
    int i = 0;
    while (i < n) {
        bool doppio = false;
        for (int j = i + 1; j < n; ++j) {
            if (PiuVicino(p[i], p[j], 1e-5)) {
                doppio = true;
                break;
            }
        }
        if (!doppio) {
            ++i;
            continue;
        }
        // After the shift the next point sits in place i, so i is not advanced. With A, B, A' and
        // A' within 1e-5 of A, the first A goes and B, A' remain: the ring may start from another
        // vertex afterwards.
        std::memmove(static_cast<void*>(p + i), p + i + 1, sizeof(PuntoR) * static_cast<size_t>(n - i - 1));
        if (a) std::memmove(static_cast<void*>(a + i), a + i + 1, sizeof(AttributoVertice) * static_cast<size_t>(n - i - 1));
        --n;
    }
    return n;
}

// Signed area of a ring (counter-clockwise positive), with the first
// moments when asked.
double AreaAnello(const PuntoR* v, int n, PuntoR* momenti) {
    double a = 0.0, sx = 0.0, sy = 0.0;
    for (int i = 0; i < n; ++i) {
        const PuntoR& p = v[i];
        const PuntoR& q = v[i + 1 < n ? i + 1 : 0];
        // Twice the signed area of the triangle made by the origin and this side. For (0,0),
        // (4,0), (0,3) the terms are 0, 12, 0, so the area is 6; sx is 48 and sy 36, giving
        // moments (8, 6) and, divided by the area, the centroid (1.33, 1).
        double c = p.x * q.y - q.x * p.y;
        a += c;
        sx += c * (p.x + q.x);
        sy += c * (p.y + q.y);
    }
    if (momenti) *momenti = PuntoR(sx / 6.0, sy / 6.0);
    return a / 2.0;
}

// Small growable buffer of points kept on the stack for the usual few
// crossings of a segment with an outline.
class BufferPunti {
public:
    ~BufferPunti() {
        // The block belongs to the heap only after the first growth; before that dati_ points at
        // locale_, which must not be freed.
        if (dati_ != locale_) std::free(dati_);
    }
    void Aggiungi(PuntoR p) {
        if (n_ == cap_) {
            int nuova = cap_ * 2;
            PuntoR* d = static_cast<PuntoR*>(AllocaC(sizeof(PuntoR) * static_cast<size_t>(nuova)));
            if (!d) throw std::bad_alloc();
            // The points are copied before the old block is released, and the old block is
            // released only if it is not the inline array.
            std::memcpy(static_cast<void*>(d), dati_, sizeof(PuntoR) * static_cast<size_t>(n_));
            if (dati_ != locale_) std::free(dati_);
            dati_ = d;
            cap_ = nuova;
        }
        dati_[n_++] = p;
    }
    PuntoR* Dati() { return dati_; }
    int Numero() const { return n_; }
    void ImpostaNumero(int n) { n_ = n; }

private:
    PuntoR locale_[16];
    // Points into the object itself while the points fit in locale_, so a buffer has to stay where
    // it was built: a member-wise copy would still refer to the array of its source.
    PuntoR* dati_ = locale_;
    int n_ = 0;
    int cap_ = 16;
};

}  // namespace

// ---------------------------------------------------------------------------
// Storage

void cPoligono::Riserva(int n) {
    // Grows by doubling to keep repeated appends cheap, but goes straight to n when doubling is
    // not enough: from 4 places a request for 5 gives 8, a request for 20 gives 20. It does not
    // shrink the storage and leaves nVertici alone.
    if (n <= capacita) return;
    int nuova = capacita < 4 ? 4 : capacita * 2;
    if (nuova < n) nuova = n;
    vertici = Rialloca(vertici, nuova);
    // The records share capacita with the vertices, so both blocks must grow together. The new
    // records are not cleared here; the methods that fill a place do that.
    if (attributi) attributi = Rialloca(attributi, nuova);
    capacita = nuova;
}

// Plain append with no closing test and no change of winding; AggiungiVertice is the checked way
// in. The record of the new vertex is zeroed because the place may hold an old one.
void cPoligono::AccodaVeloce(PuntoR p) {
    if (nVertici == capacita) Riserva(nVertici + 1);
    if (attributi) std::memset(static_cast<void*>(attributi + nVertici), 0, sizeof(AttributoVertice));
    vertici[nVertici++] = p;
}

void cPoligono::InserisciInPosizione(int pos, PuntoR p) {
    // Positions outside the range are pulled to the nearest end: with 3 vertices, position 9
    // becomes 3 and the point is appended.
    if (pos < 0) pos = 0;
    if (pos > nVertici) pos = nVertici;
    // This must come before the moves, since it can relocate both arrays. The point is passed by
    // value, so it stays good even when the caller takes it from this same polygon.
    if (nVertici == capacita) Riserva(nVertici + 1);
    size_t coda = static_cast<size_t>(nVertici - pos);
    std::memmove(static_cast<void*>(vertici + pos + 1), vertici + pos, sizeof(PuntoR) * coda);
    vertici[pos] = p;
    if (attributi) {
        std::memmove(static_cast<void*>(attributi + pos + 1), attributi + pos, sizeof(AttributoVertice) * coda);
        std::memset(static_cast<void*>(attributi + pos), 0, sizeof(AttributoVertice));
    }
    ++nVertici;
}

// ---------------------------------------------------------------------------
// Construction and lifetime

cPoligono::cPoligono(int n) {
    // Zeroes n places and records them as capacita; nVertici is not touched here, so the places
    // are room for vertices and not yet vertices.
    if (n > 0) {
        vertici = Rialloca<PuntoR>(nullptr, n);
        std::memset(static_cast<void*>(vertici), 0, sizeof(PuntoR) * static_cast<size_t>(n));
        capacita = n;
    }
}

cPoligono::cPoligono(const PuntoR* punti, int n) {
    if (n <= 0 || !punti) return;
    vertici = Rialloca<PuntoR>(nullptr, n);
    std::memcpy(static_cast<void*>(vertici), punti, sizeof(PuntoR) * static_cast<size_t>(n));
    capacita = nVertici = n;
    // Brings the outline to counter-clockwise while keeping the first point first: (0,0), (0,1),
    // (1,1), (1,0) has area -1 and becomes (0,0), (1,0), (1,1), (0,1).
    if (AreaAnello(vertici, nVertici, nullptr) < 0.0) InvertiVerso();
}

// Deep copy of both arrays, sized to the vertices in use and not to the spare capacity of the
// source.
cPoligono::cPoligono(const cPoligono& o)
    : tipoSpigoli(o.tipoSpigoli),
      soloConcavi(o.soloConcavi),
      dimensioneSpigoli(o.dimensioneSpigoli),
      evidenziato(o.evidenziato),
      flagAttributi(o.flagAttributi) {
    if (o.nVertici > 0) {
        vertici = Rialloca<PuntoR>(nullptr, o.nVertici);
        std::memcpy(static_cast<void*>(vertici), o.vertici, sizeof(PuntoR) * static_cast<size_t>(o.nVertici));
        if (o.attributi) {
            attributi = Rialloca<AttributoVertice>(nullptr, o.nVertici);
            std::memcpy(static_cast<void*>(attributi), o.attributi,
                        sizeof(AttributoVertice) * static_cast<size_t>(o.nVertici));
        }
        capacita = nVertici = o.nVertici;
    }
}

cPoligono::cPoligono(cPoligono&& o) noexcept
    : capacita(o.capacita),
      nVertici(o.nVertici),
      tipoSpigoli(o.tipoSpigoli),
      soloConcavi(o.soloConcavi),
      dimensioneSpigoli(o.dimensioneSpigoli),
      evidenziato(o.evidenziato),
      flagAttributi(o.flagAttributi),
      vertici(o.vertici),
      attributi(o.attributi) {
    // The source gives up both arrays and is left empty, so its destructor has nothing to free.
    // Its corner settings stay as they were.
    o.vertici = nullptr;
    o.attributi = nullptr;
    o.capacita = o.nVertici = 0;
    o.flagAttributi = 0;
}

cPoligono& cPoligono::operator=(const cPoligono& o) {
    if (this == &o) return *this;
    // The copy is completed before anything here changes, so a failed allocation leaves this
    // polygon as it was; the move then takes over the arrays.
    cPoligono copia(o);
    *this = std::move(copia);
    return *this;
}

cPoligono& cPoligono::operator=(cPoligono&& o) noexcept {
    // Without this test a self-assignment would free the very arrays it is about to take.
    if (this == &o) return *this;
    std::free(vertici);
    std::free(attributi);
    capacita = o.capacita;
    nVertici = o.nVertici;
    tipoSpigoli = o.tipoSpigoli;
    soloConcavi = o.soloConcavi;
    dimensioneSpigoli = o.dimensioneSpigoli;
    evidenziato = o.evidenziato;
    flagAttributi = o.flagAttributi;
    vertici = o.vertici;
    attributi = o.attributi;
    o.vertici = nullptr;
    o.attributi = nullptr;
    o.capacita = o.nVertici = 0;
    o.flagAttributi = 0;
    return *this;
}

// Accepts two opposite corners in either order and stores the rectangle counter-clockwise from the
// bottom left: (4,3) and (0,0) give (0,0), (4,0), (4,3), (0,3).
cPoligono::cPoligono(double x1, double y1, double x2, double y2) {
    double xa = std::min(x1, x2), xb = std::max(x1, x2);
    double ya = std::min(y1, y2), yb = std::max(y1, y2);
    Riserva(4);
    vertici[0] = PuntoR(xa, ya);
    vertici[1] = PuntoR(xb, ya);
    vertici[2] = PuntoR(xb, yb);
    vertici[3] = PuntoR(xa, yb);
    nVertici = 4;
}

// Ellipse, arc or sector inscribed in the box with corners c1 and c2. Angles are in degrees and n
// is the number of steps in a full turn, so an arc gets its proportional share. Nothing is added
// when n is zero or less.
cPoligono::cPoligono(PuntoR c1, PuntoR c2, int n, double inizio, double fine, int settore) {
    if (n <= 0) return;
    double t0 = 0.0;
    double t1 = 6.283185307179586;
    int m = n;
    int extra = 0;
    // An open arc needs one point more than its steps, to include its far end; a full turn would
    // repeat its first point. From 0 to 90 degrees with n = 36 there are 9 steps and 10 points. A
    // span of exactly 360 starts from angle 0 whatever inizio is.
    if (fine - inizio != 360.0) {
        extra = 1;
        m = ArrotondaInt((fine - inizio) * n / 360.0, 1.0);
        if (inizio != 0.0) t0 = inizio * std::numbers::pi / 180.0;
        if (fine != 360.0) t1 = fine * std::numbers::pi / 180.0;
    }
    // An arc shorter than one step is still drawn as its chord.
    if (m < 1) m = 1;
    // Signed half axes: corners (0,0) and (10,4) give 5 and 2. Exchanging the two corners mirrors
    // the starting point about the centre.
    double a = (c2.x - c1.x) / 2.0;
    double b = (c2.y - c1.y) / 2.0;
    PuntoR c = c1.PuntoMedio(c2);
    double passo = (t1 - t0) / m;
    Riserva(m + extra + 1);
    double t = t0;
    for (int k = 0; k < m + extra; ++k) {
        AggiungiVertice(PuntoR(c.x + a * std::cos(t), c.y + b * std::sin(t)), 1);
        t += passo;
    }
    // The centre goes in last, so that the implicit closing side becomes the second radius;
    // without it the arc is closed by its chord.
    if (extra && settore == 1) AggiungiVertice(c, 1);
}

cPoligono::~cPoligono() {
    std::free(vertici);
    std::free(attributi);
}

// Releases the storage and the attribute flag but keeps the corner settings and the highlight. A
// second call is harmless, since the pointers are null by then.
void cPoligono::Svuota() {
    std::free(vertici);
    std::free(attributi);
    vertici = nullptr;
    attributi = nullptr;
    capacita = nVertici = 0;
    flagAttributi = 0;
}

// Sets the number of vertices itself, unlike Riserva, which only provides room. Extra vertices
// appear as (0,0), and surplus ones are cut from the end.
void cPoligono::Ridimensiona(int n) {
    if (n <= 0) {
        std::free(vertici);
        std::free(attributi);
        vertici = nullptr;
        attributi = nullptr;
        capacita = nVertici = 0;
        return;
    }
    vertici = Rialloca(vertici, n);
    // Clearing starts at nVertici and not at the old capacity, because the spare places in between
    // may hold leftovers of removed vertices.
    if (n > nVertici)
        std::memset(static_cast<void*>(vertici + nVertici), 0, sizeof(PuntoR) * static_cast<size_t>(n - nVertici));
    if (attributi) {
        attributi = Rialloca(attributi, n);
        if (n > nVertici)
            std::memset(static_cast<void*>(attributi + nVertici), 0,
                        sizeof(AttributoVertice) * static_cast<size_t>(n - nVertici));
    }
    capacita = nVertici = n;
}

// ---------------------------------------------------------------------------
// Queries

SegmentoR cPoligono::Lato(int i) const {
    // An index out of range gives a default segment. The last side runs back to vertex 0: with 4
    // vertices, side 3 goes from vertex 3 to vertex 0.
    if (i < 0 || i >= nVertici) return SegmentoR();
    return SegmentoR(vertici[i], vertici[i + 1 < nVertici ? i + 1 : 0]);
}

PuntoR cPoligono::DirezioneLato(int i) const {
    if (i < 0 || i >= nVertici) return PuntoR();
    // A side of zero length gives (0,0), which callers using the direction in a product see as
    // neither a turn nor a reversal.
    return Unitario(vertici[i + 1 < nVertici ? i + 1 : 0] - vertici[i]);
}

PuntoR cPoligono::VerticeSuccessivo(int i, int* indice) const {
    if (nVertici == 0) {
        if (indice) *indice = -1;
        return PuntoR();
    }
    int j = i + 1;
    // Wraps in both directions; the second modulo is needed because the C++ remainder keeps the
    // sign. With 4 vertices, i = -3 gives j = -2, then -2 + 4 = 2.
    if (j >= nVertici || j < 0) j = ((j % nVertici) + nVertici) % nVertici;
    if (indice) *indice = j;
    return vertici[j];
}

PuntoR cPoligono::VerticePrecedente(int i, int* indice) const {
    if (nVertici == 0) {
        if (indice) *indice = -1;
        return PuntoR();
    }
    // Unlike VerticeSuccessivo this clamps and does not wrap: with 4 vertices, i = 0 or any
    // negative index gives vertex 3, and i = 9 gives vertex 3 too.
    int j = i <= 0 ? nVertici - 1 : i - 1;
    if (j >= nVertici) j = nVertici - 1;
    if (indice) *indice = j;
    return vertici[j];
}

PuntoR cPoligono::PuntoSuccessivo(PuntoR p) const {
    // The vertex is found by position, within 1e-8, and not by index. A point that is no vertex
    // gives the sentinel coordinates.
    int k = TrovaVertice(p, 1e-8);
    if (k < 0) return PuntoR(kSentinella, kSentinella);
    return vertici[k + 1 < nVertici ? k + 1 : 0];
}

PuntoR cPoligono::PuntoPrecedente(PuntoR p) const {
    // Same lookup as PuntoSuccessivo, but a failure is marked with the negative sentinel.
    int k = TrovaVertice(p, 1e-8);
    if (k < 0) return PuntoR(-kSentinella, -kSentinella);
    return vertici[k > 0 ? k - 1 : nVertici - 1];
}

// In a counter-clockwise outline a concave vertex is a right turn. Arriving along (1,0) and
// leaving along (0,-1) gives a cross product of -1, hence true. If a neighbouring side has zero
// length the product is 0 and the vertex is not concave.
bool cPoligono::VerticeConcavo(int i) const {
    if (i < 0 || i >= nVertici) return false;
    PuntoR v = vertici[i];
    PuntoR u1 = Unitario(v - vertici[i > 0 ? i - 1 : nVertici - 1]);
    PuntoR u2 = Unitario(vertici[i + 1 < nVertici ? i + 1 : 0] - v);
    // The cross product in units of 1e-7 rounded to an integer: a turn
    // smaller than that counts as straight.
    return ArrotondaInt(1e7 * (u1.x * u2.y - u1.y * u2.x), 1.0) < 0;
}

// The smallest x and the smallest y are sought separately, so the result is a corner of the
// bounding box and need not be a vertex.
PuntoR cPoligono::PuntoMinimo() const {
    PuntoR m(kSentinella, kSentinella);
    for (int i = 0; i < nVertici; ++i) {
        if (vertici[i].x < m.x) m.x = vertici[i].x;
        if (vertici[i].y < m.y) m.y = vertici[i].y;
    }
    return m;
}

PuntoR cPoligono::PuntoMassimo() const {
    PuntoR m(-kSentinella, -kSentinella);
    for (int i = 0; i < nVertici; ++i) {
        if (vertici[i].x > m.x) m.x = vertici[i].x;
        if (vertici[i].y > m.y) m.y = vertici[i].y;
    }
    return m;
}

PuntoR cPoligono::Ingombro(PuntoR* minimo, PuntoR* massimo) const {
    // With no vertices the two sentinels pass through and the size comes out as (-2e20, -2e20), so
    // callers must test for an empty polygon first.
    PuntoR a = PuntoMinimo();
    PuntoR b = PuntoMassimo();
    if (minimo) *minimo = a;
    if (massimo) *massimo = b;
    return b - a;
}

double cPoligono::Area(PuntoR* baricentro, PuntoR* momenti) const {
    // Measures refer to the outline after corner treatment. The treated copy has its corner
    // settings cleared, so this call goes one level deep and stops.
    if (tipoSpigoli != 0 && dimensioneSpigoli != 0.0) return ContornoRaccordato().Area(baricentro, momenti);
    PuntoR s;
    double a = AreaAnello(vertici, nVertici, &s);
    if (baricentro) {
        *baricentro = PuntoR();
        // With zero area the centroid stays at (0,0) to avoid the division.
        if (a != 0.0) *baricentro = PuntoR(s.x / a, s.y / a);
    }
    if (momenti) *momenti = s;
    return a;
}

PuntoR3D cPoligono::MomentiInerzia(PuntoR* baricentro, PuntoR* momenti, PuntoR polo, int rispettoPolo) const {
    if (tipoSpigoli != 0 && dimensioneSpigoli != 0.0)
        return ContornoRaccordato().MomentiInerzia(baricentro, momenti, polo, rispettoPolo);
    PuntoR r;
    // Choice of the reference point: with rispettoPolo set, the centroid is used if the caller
    // asked for it, otherwise polo; with rispettoPolo zero it is the origin. A caller who wants
    // moments about polo must therefore pass a null baricentro.
    if (baricentro) {
        Area(baricentro);
        r = *baricentro;
    } else if (rispettoPolo) {
        r = polo;
    }
    if (!rispettoPolo) r = PuntoR();
    double ixx = 0.0, iyy = 0.0, ixy = 0.0, sx = 0.0, sy = 0.0;
    for (int i = 0; i < nVertici; ++i) {
        PuntoR p = vertici[i] - r;
        PuntoR q = vertici[i + 1 < nVertici ? i + 1 : 0] - r;
        double c = p.x * q.y - q.x * p.y;
        // Each side contributes the triangle it forms with the reference point; the results are
        // the integrals of x², y² and xy over the area. For the rectangle (0,0)-(2,1) about the
        // origin, ixx collects 24 + 8 = 32, and 32 / 12 = 2.667.
        ixx += c * (p.x * p.x + p.x * q.x + q.x * q.x);
        iyy += c * (p.y * p.y + p.y * q.y + q.y * q.y);
        ixy += c * (2.0 * p.x * p.y + p.x * q.y + q.x * p.y + 2.0 * q.x * q.y);
        sx += c * (p.x + q.x);
        sy += c * (p.y + q.y);
    }
    // These first moments are taken about the same reference point, unlike those of Area, which
    // refer to the origin.
    if (momenti) *momenti = PuntoR(sx / 6.0, sy / 6.0);
    return PuntoR3D(ixx / 12.0, iyy / 12.0, ixy / 24.0);
}

int cPoligono::Valido() const {
    // The area is signed, so a clockwise outline fails here just like a degenerate one.
    return nVertici > 2 && Area() > 1e-8 ? 1 : 0;
}

int cPoligono::NonAutointersecante() const {
    int n = nVertici;
    for (int j = 0; j < n; ++j) {
        int jn = j + 1 < n ? j + 1 : 0;
        for (int k = j + 1; k < n; ++k) {
            int kn = k + 1 < n ? k + 1 : 0;
            // Sides with a common vertex always meet there, and that contact must not count as a
            // crossing. The second test catches the last side against side 0.
            if (jn == k || kn == j) continue;  // neighbouring sides
            PuntoR x;
            if (IntersecaSegmenti(vertici[j], vertici[jn], vertici[k], vertici[kn], x) == 3) return 0;
        }
    }
    return 1;
}

int cPoligono::PuntoInterno(PuntoR p, int bordo, int* suBordo) const {
    // Cleared before the early exits, so the caller reads 0 when the region is not consulted.
    if (suBordo) *suBordo = 0;
    if (nVertici == 0) return 0;
    // A point clearly outside the bounding box is outside without building
    // the region (whose own box test, in rounded thousandths, would reject it
    // too: the margin of 2 thousandths is above its rounding).
    if (std::fabs(p.x) < 1e6 && std::fabs(p.y) < 1e6) {
        PuntoR mn = vertici[0], mx = vertici[0];
        for (int i = 1; i < nVertici; ++i) {
            const PuntoR& v = vertici[i];
            if (v.x < mn.x) mn.x = v.x;
            if (v.x > mx.x) mx.x = v.x;
            if (v.y < mn.y) mn.y = v.y;
            if (v.y > mx.y) mx.y = v.y;
        }
        // With the right edge at x = 10, a point at 10.003 is rejected here while one at 10.001
        // still goes to the region for the exact answer.
        if (p.x > mx.x + 2e-3 || p.x < mn.x - 2e-3 || p.y > mx.y + 2e-3 || p.y < mn.y - 2e-3) return 0;
    }
    // The region is built from the stored vertices, without the corner treatment that Area
    // applies.
    TZeRegionR regione(vertici, nVertici);
    return regione.PuntoInterno(p, bordo, suBordo);
}

// Gives the nearest vertex strictly within the tolerance, or -1. On equal distances the lower
// index stays, because only a smaller distance replaces the best one.
int cPoligono::TrovaVertice(PuntoR p, double tolleranza) const {
    int trovato = -1;
    double migliore = 1e10;
    for (int i = 0; i < nVertici; ++i) {
        if (!PiuVicino(vertici[i], p, tolleranza)) continue;
        double d = vertici[i].Distanza(p);
        if (d < migliore) {
            migliore = d;
            trovato = i;
        }
    }
    return trovato;
}

// The result is a vertex index when flagVertice comes back as 1 and a side index when it is 0. On
// the square (0,0)-(4,4), both (4,0) and (4,2) return 1, and only the flag tells vertex 1 from
// side 1.
int cPoligono::TrovaLatoPunto(PuntoR p, int* flagVertice) const {
    if (flagVertice) *flagVertice = 0;
    for (int i = 0; i < nVertici; ++i) {
        int j = i + 1 < nVertici ? i + 1 : 0;
        if (PiuVicino(p, vertici[i], 1e-6)) {
            if (flagVertice) *flagVertice = 1;
            return i;
        }
        if (PiuVicino(p, vertici[j], 1e-6)) {
            if (flagVertice) *flagVertice = 1;
            return j;
        }
        double l = vertici[i].Distanza(vertici[j]);
        if (l != 0.0) {
            PuntoR ao = CoordinateLocali(vertici[i], vertici[j], p);
            // In the frame of the side, ao.x runs along it and ao.y is the distance off it; the
            // point must fall between the two ends and within 1e-6 of the line.
            if (ao.x >= 0.0 && ao.x <= l && std::fabs(ao.y) <= 1e-6) return i;
        }
    }
    return -1;
}

int cPoligono::TrovaLatoCoincidente(PuntoR p1, PuntoR p2, int salta) const {
    for (int i = 0; i < nVertici; ++i) {
        if (i == salta) continue;
        PuntoR a = vertici[i];
        PuntoR b = vertici[i + 1 < nVertici ? i + 1 : 0];
        // Either direction matches, because two adjacent outlines with the same winding run along
        // their common side in opposite directions.
        if ((PiuVicino(p1, a, 1e-8) && PiuVicino(p2, b, 1e-8)) || (PiuVicino(p2, a, 1e-8) && PiuVicino(p1, b, 1e-8)))
            return i;
    }
    return -1;
}

int cPoligono::LatoPiuVicino(PuntoR p, double* scarto, int k) const {
    int trovato = -1;
    double migliore = 1e20;
    // The last k sides are left out: k = 1 skips the closing side, which treats the vertices as an
    // open polyline.
    for (int i = 0; i <= nVertici - 1 - k; ++i) {
        PuntoR a = vertici[i];
        PuntoR b = vertici[i + 1 < nVertici ? i + 1 : 0];
        double l = a.Distanza(b);
        if (l == 0.0) continue;
        PuntoR ao = CoordinateLocali(a, b, p);
        // Only sides on which the perpendicular from p falls between the ends are candidates.
        // Beyond a convex corner there may be none; the result is then -1 and scarto is 1e20.
        if (ao.x < 0.0 || ao.x > l) continue;
        double o = std::fabs(ao.y);
        if (o < migliore) {
            migliore = o;
            trovato = i;
        }
    }
    if (scarto) *scarto = migliore;
    return trovato;
}

// Looks at vertices only, not at points along the sides: among those within 1e-6 of the given x it
// picks the lowest. With none there, it returns 1e20 and index -1.
double cPoligono::VerticeBassoInX(double x, int* indice) const {
    double y = kSentinella;
    int k = -1;
    for (int i = 0; i < nVertici; ++i)
        if (std::fabs(vertici[i].x - x) < 1e-6 && vertici[i].y < y) {
            y = vertici[i].y;
            k = i;
        }
    if (indice) *indice = k;
    return y;
}

// Counterpart of VerticeBassoInX for the highest vertex; a failure returns -1e20 with index -1.
double cPoligono::VerticeAltoInX(double x, int* indice) const {
    double y = -kSentinella;
    int k = -1;
    for (int i = 0; i < nVertici; ++i)
        if (std::fabs(vertici[i].x - x) < 1e-6 && vertici[i].y > y) {
            y = vertici[i].y;
            k = i;
        }
    if (indice) *indice = k;
    return y;
}

// Same search with the axes exchanged: the leftmost vertex at the given y.
double cPoligono::VerticeSinistroInY(double y, int* indice) const {
    double x = kSentinella;
    int k = -1;
    for (int i = 0; i < nVertici; ++i)
        if (std::fabs(vertici[i].y - y) < 1e-6 && vertici[i].x < x) {
            x = vertici[i].x;
            k = i;
        }
    if (indice) *indice = k;
    return x;
}

// ---------------------------------------------------------------------------
// Editing

int cPoligono::AggiungiVertice(PuntoR p, int chiudi) {
    // A point within 1e-6 of the first vertex is taken as the closing point: it is not stored, the
    // winding is made counter-clockwise and 0 is returned. An outline that is not closed this way
    // keeps the winding it was entered with.
    if (chiudi && nVertici > 0 && PiuVicino(p, vertici[0], 1e-6)) {
        if (AreaAnello(vertici, nVertici, nullptr) < 0.0) InvertiVerso();
        return 0;
    }
    AccodaVeloce(p);
    return nVertici;
}

void cPoligono::ChiudiComeLettura() {
    const int n = nVertici;
    // The vertices are replayed into their own storage. The write position cannot pass the read
    // position, so nothing unread is overwritten and the array does not need to grow.
    nVertici = 0;
    for (int k = 0; k < n; ++k) {
        // Read before the write: the vertex goes to a place at or before k.
        const PuntoR p = vertici[k];
        // Saved before the call because AccodaVeloce zeroes the record at the destination, which
        // can be place k itself.
        AttributoVertice a{};
        if (attributi) a = attributi[k];
        const int prima = nVertici;
        AggiungiVertice(p, 1);
        // The record follows its vertex (a dropped closing point drops its
        // record too).
        if (attributi && nVertici > prima) attributi[nVertici - 1] = a;
    }
}

int cPoligono::AccodaVertice(PuntoR p) {
    AccodaVeloce(p);
    return nVertici;
}

// With a tolerance, the point is compared with both the last and the first vertex, and a distance
// equal to it counts as too close. With tolerance 0 only a repeat of the last vertex is refused
// here, though AggiungiVertice still recognises a closing point.
int cPoligono::AggiungiSeLontano(PuntoR p, double tolleranza) {
    if (nVertici > 0) {
        if (tolleranza != 0.0) {
            if (p.Distanza(vertici[nVertici - 1]) <= tolleranza || p.Distanza(vertici[0]) <= tolleranza) return 0;
        } else if (p.Coincide(vertici[nVertici - 1])) {
            return 0;
        }
    }
    return AggiungiVertice(p, 1);
}

int cPoligono::AggiungiSeNuovo(PuntoR p) {
    // Compares with every stored vertex, so an outline that touches itself at a vertex cannot be
    // entered through this method.
    if (TrovaVertice(p, 1e-8) >= 0) return 0;
    return AggiungiVertice(p, 1);
}

// Returns the new vertex count after an insertion and 0 otherwise. In the second case indice tells
// why: it holds the existing vertex that took the place of p, or -1 if no side was suitable.
int cPoligono::InserisciSuLato(PuntoR p, double tolleranza, int* indice, int k) {
    if (indice) *indice = -1;
    int v = TrovaVertice(p, 1e-8);
    if (v >= 0) {
        if (indice) *indice = v;
        return 0;
    }
    int c = LatoPiuVicino(p, nullptr, k);
    if (c < 0) return 0;
    int cn = c + 1 < nVertici ? c + 1 : 0;
    if (tolleranza != 0.0) {
        double d1 = p.Distanza(vertici[c]);
        double d2 = p.Distanza(vertici[cn]);
        if (std::min(d1, d2) < tolleranza) {
            // The point is too near an end of the side, so the nearer end is reported; at equal
            // distances it is the far one, cn.
            if (indice) *indice = d1 >= d2 ? cn : c;
            return 0;
        }
    }
    // The point is stored as given, without projecting it onto the side, so the outline bends
    // through it. On the closing side c + 1 equals nVertici and the point is appended.
    InserisciInPosizione(c + 1, p);
    if (indice) *indice = c + 1;
    return nVertici;
}

int cPoligono::EliminaPunto(PuntoR p) {
    int k = TrovaVertice(p, 1e-8);
    if (k < 0) return 0;
    return EliminaVertice(k);
}

int cPoligono::EliminaVertice(int i) {
    if (i < 0 || i >= nVertici) return 0;
    // Removing the last vertex left goes through Svuota, which also releases the arrays and resets
    // the attribute flag.
    if (nVertici == 1) {
        Svuota();
        return 1;
    }
    size_t coda = static_cast<size_t>(nVertici - i - 1);
    std::memmove(static_cast<void*>(vertici + i), vertici + i + 1, sizeof(PuntoR) * coda);
    if (attributi) std::memmove(static_cast<void*>(attributi + i), attributi + i + 1, sizeof(AttributoVertice) * coda);
    --nVertici;
    return 1;
}

int cPoligono::EliminaDoppi() {
    // Of two coinciding vertices the later one stays, so the first vertex can change. The result
    // is 1 if anything was removed.
    int n = RimuoviCoincidenti(vertici, nVertici, attributi);
    if (n == nVertici) return 0;
    if (n == 0) {
        Svuota();
    } else {
        nVertici = n;
    }
    return 1;
}

void cPoligono::InvertiVerso() {
    if (nVertici < 3) return;
    // Vertex 0 keeps its place: 0 1 2 3 becomes 0 3 2 1. The records are reversed over the same
    // range to stay with their vertices.
    std::reverse(vertici + 1, vertici + nVertici);
    if (attributi) std::reverse(attributi + 1, attributi + nVertici);
}

// ---------------------------------------------------------------------------
// Corners

cPoligono cPoligono::ContornoRaccordato() const {
    cPoligono c(*this);
    if (tipoSpigoli == 0 || dimensioneSpigoli == 0.0) return c;
    // The copy must lose its corner settings, or measuring or drawing it would ask for the treated
    // outline again without end.
    c.tipoSpigoli = 0;
    c.dimensioneSpigoli = 0.0;
    // Type 1 gives fillets of 9 points each; any other nonzero type gives chamfers on all corners,
    // which is what the key -1 selects.
    if (tipoSpigoli == 1)
        c.RaccordaSpigoli(dimensioneSpigoli, soloConcavi, 9);
    else
        c.SmussaSpigoli(dimensioneSpigoli, soloConcavi, -1);
    return c;
}

void cPoligono::RaccordaSpigoli(double r, int concavi, int m) {
    if (!(r > 0.0)) return;
    // Two points are the least that shape a fillet: its two tangent points.
    if (m < 2) m = 2;
    // Corners are read from this untouched copy while points go into the live polygon, so index i
    // keeps its meaning as vertices are added and removed.
    const cPoligono w(*this);
    int n = w.nVertici;
    for (int i = 0; i < n; ++i) {
        if (concavi && !w.VerticeConcavo(i)) continue;
        int h = i > 0 ? i - 1 : n - 1;
        PuntoR v = w.vertici[i];
        SegmentoR latoI = w.Lato(i);
        SegmentoR latoH = w.Lato(h);
        // A corner whose neighbouring sides are not both at least r long is left sharp, since b or
        // e would fall beyond the end of a side.
        if (latoI.Lunghezza() < r || latoH.Lunghezza() < r) continue;
        // The arc starts at b and ends at e, both at distance r from the corner; the normals there
        // meet at the centre. On the square (0,0)-(4,4), corner (4,0) with r = 1 gives b = (3,0),
        // e = (4,1) and c = (3,1).
        PuntoR b = v - w.DirezioneLato(h) * r;
        PuntoR e = v + w.DirezioneLato(i) * r;
        PuntoR nb = SegmentoR(b, v).Normale() * -1.0;
        PuntoR ne = SegmentoR(v, e).Normale() * -1.0;
        PuntoR c;
        // Sides in line (no corner to round) leave the two normals parallel.
        if (IntersecaSegmenti(b, b + nb, e, e + ne, c) == 0) continue;
        PuntoR u = Unitario(e - b);
        // The m points are spaced evenly on the chord from b to e and then pushed out from c to
        // distance r. In the same example the middle one moves from (3.5, 0.5) to (3.707, 0.293).
        double passo = b.Distanza(e) / (m - 1);
        for (int j = 0; j < m; ++j) {
            PuntoR p = b + u * (j * passo);
            PuntoR q = c + Unitario(p - c) * r;
            InserisciSuLato(q);
        }
        // The corner goes last, because InserisciSuLato still needs the sides that meet in it to
        // place the arc points.
        EliminaPunto(v);
    }
}

void cPoligono::SmussaSpigoli(double d, int concavi, int chiave) {
    if (!(d > 0.0)) return;
    const cPoligono w(*this);
    int n = w.nVertici;
    for (int i = 0; i < n; ++i) {
        if (concavi && !w.VerticeConcavo(i)) continue;
        // A key of -1 treats all corners; any other value restricts the cut to the vertex with
        // that index in the original outline.
        if (chiave != -1 && chiave != i) continue;
        int h = i > 0 ? i - 1 : n - 1;
        PuntoR v = w.vertici[i];
        int inseriti = 0;
        if (w.Lato(i).Lunghezza() > d) {
            InserisciSuLato(v + w.DirezioneLato(i) * d);
            ++inseriti;
        }
        if (w.Lato(h).Lunghezza() > d) {
            InserisciSuLato(v - w.DirezioneLato(h) * d);
            ++inseriti;
        }
        // The corner is dropped only when both sides were long enough for a cut. On the square
        // (0,0)-(4,4) with d = 1, corner (4,0) is replaced by (3,0) and (4,1).
        if (inseriti == 2) EliminaPunto(v);
    }
}

// ---------------------------------------------------------------------------
// Operations with lines and other polygons

int cPoligono::IntersezioniSegmento(PuntoR a, PuntoR b, PuntoR** punti, int aperto) const {
    BufferPunti buf;
    // With aperto set the closing side is left out: 4 vertices then give sides 0 to 2.
    int ultimo = nVertici - 1 - (aperto ? 1 : 0);
    for (int i = 0; i <= ultimo; ++i) {
        PuntoR vi = vertici[i];
        // A vertex lying on an end of the segment is recorded directly, and its side is not
        // intersected as well.
        if (PiuVicino(vi, b, 1e-5) || PiuVicino(vi, a, 1e-5)) {
            buf.Aggiungi(vi);
            continue;
        }
        PuntoR vj = vertici[aperto ? i + 1 : (i + 1 < nVertici ? i + 1 : 0)];
        PuntoR x;
        if (IntersecaSegmenti(a, b, vi, vj, x) == 3) buf.Aggiungi(x);
    }
    int n = buf.Numero();
    PuntoR* p = buf.Dati();
    if (n >= 2) {
        // Sorting along the longer component keeps the order well defined for steep segments,
        // where the x values would be nearly equal.
        if (std::fabs(b.x - a.x) >= std::fabs(b.y - a.y))
            std::sort(p, p + n, [](PuntoR s, PuntoR t) { return s.x < t.x; });
        else
            std::sort(p, p + n, [](PuntoR s, PuntoR t) { return s.y < t.y; });
        // A crossing through a vertex is found on both sides that meet there; it is reduced to one
        // point here. Sorting has put the ends in order, so the two points compared next are
        // distinct.
        n = RimuoviCoincidenti(p, n);
        // The sort is ascending whatever the direction of the segment; this turns the list so that
        // it runs from a to b, which TrattiInterni relies on when it adds the ends.
        if (n >= 2 && (p[1] - p[0]).ProdottoScalare(b - a) < 0.0) std::reverse(p, p + n);
    }
    if (punti) {
        *punti = nullptr;
        if (n > 0) {
            *punti = static_cast<PuntoR*>(AllocaC(sizeof(PuntoR) * static_cast<size_t>(n)));
            if (!*punti) throw std::bad_alloc();
            // The caller receives its own copy and must release it, as the methods below do with
            // LiberaPuntatore. With no crossings the pointer is null.
            std::memcpy(static_cast<void*>(*punti), p, sizeof(PuntoR) * static_cast<size_t>(n));
        }
    }
    return n;
}

int cPoligono::IntersezioniRetta(PuntoR a, PuntoR b, PuntoR* primo, PuntoR* ultimo) const {
    if (nVertici == 0 || a.Coincide(b)) return 0;
    PuntoR u = Unitario(b - a);
    // The line is replaced by a segment reaching 100 box diagonals beyond both points: for a 3 by
    // 4 box that is 500 each way. When nothing is crossed, primo and ultimo are left as they were.
    double d = 100.0 * Ingombro().Modulo();
    PuntoR* p = nullptr;
    int n = IntersezioniSegmento(a - u * d, b + u * d, &p, 0);
    if (n > 0) {
        if (primo) *primo = p[0];
        if (ultimo) *ultimo = p[n - 1];
    }
    LiberaPuntatore(p);
    return n;
}

void cPoligono::EstendiSegmento(PuntoR& a, PuntoR& b) const {
    if (a.Coincide(b)) return;
    PuntoR pmin = PuntoMinimo();
    PuntoR pmax = PuntoMassimo();
    double d = (pmax - pmin).Modulo();
    d = std::max(d, (pmax - a).Modulo());
    d = std::max(d, (pmax - b).Modulo());
    d = std::max(d, (pmin - a).Modulo());
    d = std::max(d, (pmin - b).Modulo());
    // Twice the largest of the box diagonal and the distances from a and b to two box corners, so
    // that both ends pass the outline. For the box (0,0)-(3,4) with a = (0,0) and b = (1,0), d is
    // 10 and the ends become (-10,0) and (11,0).
    d *= 2.0;
    PuntoR u = Unitario(b - a);
    a = a - u * d;
    b = b + u * d;
}

// Returns an array of segments that the caller must release, or null when there are none, with
// their number in conta.
SegmentoR* cPoligono::TrattiInterni(PuntoR a, PuntoR b, int* conta, int estendi) const {
    if (conta) *conta = 0;
    if (nVertici == 0) return nullptr;
    if (estendi) EstendiSegmento(a, b);
    PuntoR* p = nullptr;
    int n = IntersezioniSegmento(a, b, &p, 0);
    // An unextended segment may begin or end inside the polygon, so such ends must join the
    // crossings as limits of a stretch. Going in at the front and at the back, they keep the order
    // from a to b.
    if (!estendi) {
        bool aggiunto = false;
        if (PuntoInterno(a, 1)) {
            InserisciElemento(0, n, p, a);
            aggiunto = true;
        }
        if (PuntoInterno(b, 1)) {
            InserisciElemento(n, n, p, b);
            aggiunto = true;
        }
        // An end lying on the outline is already in the list as a crossing, and the pair would
        // give a stretch of zero length.
        if (aggiunto) n = RimuoviCoincidenti(p, n);
    }
    SegmentoR* tratti = nullptr;
    int nt = 0;
    for (int k = 0; k + 1 < n; ++k) {
        // No crossing lies between two consecutive points, so the midpoint decides for the whole
        // stretch. Crossings at 0, 1, 3, 4 of a U shape give midpoints 0.5 inside, 2 outside and
        // 3.5 inside: two segments.
        if (PuntoInterno(p[k].PuntoMedio(p[k + 1]), 1)) {
            SegmentoR s(p[k], p[k + 1]);
            InserisciElemento(nt, nt, tratti, s);
        }
    }
    LiberaPuntatore(p);
    if (conta) *conta = nt;
    return tratti;
}

cPoligono cPoligono::TagliaConRetta(PuntoR a, PuntoR b, cPoligono* destra) const {
    cPoligono q;
    // The target is emptied before any vertex is read, so destra must not be this polygon.
    if (destra) destra->Svuota();
    double l = a.Distanza(b);
    if (nVertici == 0 || l == 0.0) return q;
    // Offsets from the line (positive on the left), computed once per vertex;
    // values below 1e-8 count as on the line.
    PuntoR u((b.x - a.x) / l, (b.y - a.y) / l);
    auto scarto = [&](PuntoR p) {
        double d = u.x * (p.y - a.y) - u.y * (p.x - a.x);
        return std::fabs(d) < 1e-8 ? 0.0 : d;
    };
    // A convex outline gains at most two crossings; one with more simply grows. Corner settings
    // and attributes are not carried over to either part.
    q.Riserva(nVertici + 2);
    if (destra) destra->Riserva(nVertici + 2);
    double d0 = scarto(vertici[0]);
    double d1 = d0;
    for (int i = 0; i < nVertici; ++i) {
        int j = i + 1 < nVertici ? i + 1 : 0;
        double d2 = j == 0 ? d0 : scarto(vertici[j]);
        // A vertex on the line has offset 0 and goes to both parts. The product below is then 0,
        // so no second point is made there. A concave outline cut into several pieces still comes
        // back as one sequence of vertices, joined along the line.
        if (d1 >= 0.0) q.AggiungiVertice(vertici[i], 1);
        if (destra && d1 <= 0.0) destra->AggiungiVertice(vertici[i], 1);
        if (d1 * d2 < 0.0) {
            // The side crosses the line: the crossing by the offsets of its
            // ends (always defined, since they have opposite signs).
            double t = d1 / (d1 - d2);
            PuntoR x = vertici[i] + (vertici[j] - vertici[i]) * t;
            q.AggiungiVertice(x, 1);
            if (destra) destra->AggiungiVertice(x, 1);
        }
        d1 = d2;
    }
    return q;
}

cPoligono cPoligono::TagliaStriscia(PuntoR a, PuntoR b, double w) const {
    cPoligono q = TagliaConRetta(a, b);
    if (q.Vuoto()) return q;
    PuntoR n = Unitario(b - a);
    n = PuntoR(n.y, -n.x);  // unit normal on the right
    // Subtracting the right-hand normal moves the line to the left by w, so the strip lies on the
    // left of a-b.
    PuntoR a1 = a - n * w;
    PuntoR b1 = b - n * w;
    // The second line is taken backwards, because TagliaConRetta keeps the left. With a = (0,0), b
    // = (1,0) and w = 2 it runs from (1,2) to (0,2) and keeps what is below, leaving y between 0
    // and 2.
    q = q.TagliaConRetta(b1, a1);
    q.EliminaPunte();
    if (q.nVertici < 3) q.Svuota();
    return q;
}

cPoligono cPoligono::TagliaRettangolo(const RettangoloR& r, double areaMinima) const {
    double h = r.Altezza();
    double w = r.Larghezza();
    // A rectangle is the overlap of two strips: one of height h above the bottom edge, then one of
    // width w to the left of the right edge taken upwards.
    cPoligono q = TagliaStriscia(r.BassoSinistra(), r.BassoDestra(), h);
    if (!q.Vuoto()) q = q.TagliaStriscia(r.BassoDestra(), r.AltoDestra(), w);
    // A remainder smaller than areaMinima is returned as an empty polygon; one of exactly that
    // area is kept.
    if (q.nVertici < 3 || q.Area() < areaMinima) q.Svuota();
    return q;
}

void cPoligono::EliminaPunte() {
    // Coinciding vertices go first, since a side of zero length has direction (0,0) and would hide
    // a reversal.
    EliminaDoppi();
    if (nVertici < 3) return;
    for (int i = 0; i < nVertici; ++i) {
        int j = i + 1 < nVertici ? i + 1 : 0;
        // A product of -1 means that the next side runs straight back over this one, so their
        // common vertex is the tip of a spike: in (0,0), (5,0), (3,0) it is (5,0).
        if (DirezioneLato(i).ProdottoScalare(DirezioneLato(j)) == -1.0) EliminaVertice(j);
    }
}

int cPoligono::PosizioneRetta(PuntoR a, PuntoR b, double* dmax, double* dmin) const {
    double mx = -kSentinella;
    double mn = kSentinella;
    for (int i = 0; i < nVertici; ++i) {
        double d = DistanzaConSegno(a, b, vertici[i]);
        if (d > mx) mx = d;
        if (d < mn) mn = d;
    }
    if (dmax) *dmax = mx;
    if (dmin) *dmin = mn;
    if (nVertici == 0) return 0;
    // Touching the line does not count as crossing it: offsets from 0 to 3 give -1, from -2 to 3
    // give 0, from -3 to 0 give 1. An outline lying wholly on the line also gives -1.
    if (mx >= 0.0 && mn >= 0.0) return -1;
    if (mx * mn < 0.0) return 0;
    // No vertex strictly on the left and some on the right.
    return 1;
}

cPoligono cPoligono::Offset(double d) const {
    if (d == 0.0) return cPoligono(*this);
    cPoligono q;
    q.Riserva(nVertici);
    for (int k = 0; k < nVertici; ++k) {
        int h = k > 0 ? k - 1 : nVertici - 1;
        SegmentoR s1 = Lato(h);
        SegmentoR s2 = Lato(k);
        s1.TraslaNormale(d);
        s2.TraslaNormale(d);
        // Vertex k of the result is where the shifted sides k - 1 and k meet, so the new outline
        // keeps the vertex order of the old one.
        PuntoR x = s1.IntersezioneRette(s2);
        // Sides in line have no usable crossing; one farther than 1e10 from the origin is replaced
        // by an end of the shifted preceding side.
        if (x.Modulo() > 1e10) x = s1.Estremo(1);
        q.AggiungiVertice(x, 1);
    }
    // The corner settings are passed on with their size unchanged; attribute records are not.
    q.tipoSpigoli = tipoSpigoli;
    q.soloConcavi = soloConcavi;
    q.dimensioneSpigoli = dimensioneSpigoli;
    return q;
}

// Returns a new array of two polygons that the caller must release with delete[]; both are empty
// if an index is out of range. Both parts contain the two cutting vertices: a square split at 0
// and 2 gives 0, 1, 2 and 2, 3, 0.
cPoligono* cPoligono::Dividi(int a, int b) const {
    cPoligono* r = new cPoligono[2];
    if (a < 0 || b < 0 || a >= nVertici || b >= nVertici) return r;
    for (int k = a;; k = k + 1 < nVertici ? k + 1 : 0) {
        r[0].AggiungiVertice(vertici[k], 1);
        if (k == b) break;
    }
    for (int k = b;; k = k + 1 < nVertici ? k + 1 : 0) {
        r[1].AggiungiVertice(vertici[k], 1);
        if (k == a) break;
    }
    return r;
}

cPoligono cPoligono::UnisciAdiacente(const cPoligono& q) const {
    cPoligono u;
    int n = nVertici;
    int i = 0;
    for (; i < n; ++i)
        if (q.TrovaLatoCoincidente(vertici[i], vertici[i + 1 < n ? i + 1 : 0], -1) >= 0) break;
    // No common side: the empty polygon tells the caller that the two cannot be joined.
    if (i == n) return u;
    PuntoR s = vertici[i];
    PuntoR e = vertici[i + 1 < n ? i + 1 : 0];
    // Extend the shared chain both ways; each walk is bounded by the number
    // of sides, so that a chain covering the whole outline ends.
    int condivisi = 1;
    while (condivisi < n) {
        PuntoR p = PuntoPrecedente(s);
        if (q.TrovaLatoCoincidente(p, s, -1) < 0) break;
        s = p;
        ++condivisi;
    }
    while (condivisi < n) {
        PuntoR p = PuntoSuccessivo(e);
        if (q.TrovaLatoCoincidente(e, p, -1) < 0) break;
        e = p;
        ++condivisi;
    }
    // Every side is shared: the two outlines are one and the same region.
    if (condivisi >= n) return cPoligono(*this);
    // Q's free boundary from S to E.
    PuntoR c = s;
    u.AggiungiVertice(c, 1);
    int passi = 0;
    // With equal winding, q runs along the shared chain from e to s, so going forward in q from s
    // leads away from it and around the free side.
    while (!c.Coincide(e)) {
        // If e is not reached within as many steps as q has vertices, the outlines do not fit
        // together and the result is empty.
        if (++passi > q.nVertici) return cPoligono();
        c = q.PuntoSuccessivo(c);
        u.AggiungiVertice(c, 1);
    }
    // P's free boundary from E back to S.
    passi = 0;
    // Both e and s are already stored, so the walk begins after e and stops before s. Unit squares
    // side by side, sharing (1,0)-(1,1), give (1,0), (2,0), (2,1), (1,1), (0,1), (0,0).
    c = PuntoSuccessivo(e);
    while (!c.Coincide(s)) {
        if (++passi > n) return cPoligono();
        u.AggiungiVertice(c, 1);
        c = PuntoSuccessivo(c);
    }
    return u;
}

// ---------------------------------------------------------------------------
// Transformations

void cPoligono::Trasla(PuntoR v) {
    for (int i = 0; i < nVertici; ++i) vertici[i] += v;
}

void cPoligono::TraslaIndietro(PuntoR v) {
    for (int i = 0; i < nVertici; ++i) vertici[i] -= v;
}

// Rotates counter-clockwise by a in radians, about polo or, when that is null, about the centroid,
// which Area takes from the outline after corner treatment. With normalizza the bounding box is
// then moved to start at (0,0).
void cPoligono::Ruota(double a, const PuntoR* polo, int normalizza) {
    PuntoR c;
    if (polo)
        c = *polo;
    else
        Area(&c);
    double co = std::cos(a);
    double si = std::sin(a);
    for (int i = 0; i < nVertici; ++i) {
        PuntoR d = vertici[i] - c;
        vertici[i] = PuntoR(c.x + co * d.x - si * d.y, c.y + si * d.x + co * d.y);
    }
    if (normalizza && nVertici > 0) TraslaIndietro(PuntoMinimo());
}

void cPoligono::Specchia(PuntoR a, PuntoR b, int lato, int normalizza) {
    if (nVertici == 0) return;
    if (lato >= nVertici) return;
    // A side index of zero or more overrides a and b. They are values copied before the loop, so
    // the axis stays fixed while the vertices move.
    if (lato >= 0) {
        a = vertici[lato];
        b = vertici[lato + 1 < nVertici ? lato + 1 : 0];
    }
    if (a.Coincide(b)) return;  // no line to mirror in
    for (int i = 0; i < nVertici; ++i) {
        PuntoR l = CoordinateLocali(a, b, vertici[i]);
        vertici[i] = CoordinateGlobali(a, b, PuntoR(l.x, -l.y));
    }
    // Mirroring turns the winding around; reversing the order restores it.
    InvertiVerso();
    if (normalizza) {
        TraslaIndietro(PuntoMinimo());
        // Comes after the translation and makes the lowest vertex, leftmost among equals, the
        // first one.
        PrimoVerticeAngolo(4);
    }
}

void cPoligono::CambiaPrimoVertice(int k) {
    if (k <= 0 || k >= nVertici) return;
    // Vertex k becomes vertex 0 and the cyclic order is kept: k = 2 turns 0 1 2 3 into 2 3 0 1.
    std::rotate(vertici, vertici + k, vertici + nVertici);
    if (attributi) std::rotate(attributi, attributi + k, attributi + nVertici);
}

void cPoligono::PrimoVerticeAngolo(int tipo) {
    if (nVertici == 0) return;
    PuntoR mn = PuntoMinimo();
    PuntoR mx = PuntoMassimo();
    int k = -1;
    // Types 0 to 3 fix the extreme x first and then choose the y; type 4 fixes the lowest y and
    // then takes the leftmost. For (0,2), (3,0), (3,4), type 0 starts at (0,2) and type 4 at
    // (3,0).
    switch (tipo) {
        case 0: VerticeBassoInX(mn.x, &k); break;
        case 1: VerticeBassoInX(mx.x, &k); break;
        case 2: VerticeAltoInX(mx.x, &k); break;
        case 3: VerticeAltoInX(mn.x, &k); break;
        case 4: VerticeSinistroInY(mn.y, &k); break;
        default: return;
    }
    if (k >= 0) CambiaPrimoVertice(k);
}

// ---------------------------------------------------------------------------
// Drawing

void cPoligono::Disegna(Ze_Dxf dxf, double k, PuntoR o, TPen* penna, TBrush* pennello) const {
    if (nVertici == 0) return;
    // Draws the treated outline in place of the stored one; the copy has no corner settings, so
    // the call does not repeat.
    if (tipoSpigoli != 0 && dimensioneSpigoli != 0.0) {
        ContornoRaccordato().Disegna(dxf, k, o, penna, pennello);
        return;
    }
    if (penna && dxf.Pen) dxf.Pen->Assign(*penna);
    if (pennello && dxf.Brush) dxf.Brush->Assign(*pennello);
    TColor colore = dxf.Pen ? dxf.Pen->Color : dxf.ColorePenna;
    TPenStyle stile = dxf.Pen ? dxf.Pen->Style : psSolid;
    double spessore = dxf.Pen ? dxf.Pen->Width : dxf.SpessorePenna;
    // The highlight overrides the pen colour but keeps its style and width; the call at the end
    // undoes this choice.
    ScegliPenna(&dxf, evidenziato ? clRed : colore, stile, spessore, 1);
    std::vector<PuntoR> punti(static_cast<size_t>(nVertici));
    // The offset o is in drawing units: only the vertices are scaled by k. The points are
    // therefore final, and the next call gets a scale of 1.
    for (int i = 0; i < nVertici; ++i) punti[static_cast<size_t>(i)] = o + vertici[i] * k;
    dxf.PoligonoR(punti.data(), nVertici, 1.0);
    RipristinaPennaPennello(&dxf, 0, 1);
}

void cPoligono::DisegnaVertici(Ze_Dxf dxf, double k, TPen* penna, TBrush* pennello, double h) const {
    if (penna && dxf.Pen) dxf.Pen->Assign(*penna);
    if (pennello && dxf.Brush) dxf.Brush->Assign(*pennello);
    for (int i = 0; i < nVertici; ++i) {
        TPoint p = vertici[i].ConvertiTPoint(k);
        // The half size h is applied after scaling, so the markers keep their size at any k: a
        // vertex at (100, 50) with h = 3 gives the corners (97, 53) and (103, 47).
        dxf.Rettangolo(ArrotondaInt(p.x - h, 1.0), ArrotondaInt(p.y + h, 1.0), ArrotondaInt(p.x + h, 1.0),
                       ArrotondaInt(p.y - h, 1.0));
    }
}

void cPoligono::DisegnaAperto(Ze_Dxf dxf, double k) const {
    if (nVertici < 2) return;
    dxf.PolilineaR(vertici, nVertici - 1, k);
}

void cPoligono::DisegnaNumeri(Ze_Dxf dxf, double k, const int* t, int primo) const {
    // Each label is primo plus the entry of t, or plus the index when t is null; a given t needs
    // an entry for each vertex.
    for (int i = 0; i < nVertici; ++i)
        dxf.TestoR(vertici[i] * k, std::to_string(primo + (t ? t[i] : i)));
}

// ---------------------------------------------------------------------------
// Files

int cPoligono::ScriviBinario(BinWriter& w) const {
    // The order of the fields is the format itself and must stay in step with LeggiBinario: count,
    // coordinates, corner type, concave flag, attribute flag, corner size, then the records if
    // any.
    w.I32(nVertici);
    for (int i = 0; i < nVertici; ++i) {
        w.F64(vertici[i].x);
        w.F64(vertici[i].y);
    }
    // The flag is written nonzero only when records really follow, because the reader uses it to
    // decide whether to read them.
    int16_t attr = (flagAttributi && attributi && nVertici > 0) ? flagAttributi : 0;
    w.I16(tipoSpigoli);
    w.I16(soloConcavi);
    w.I16(attr);
    w.F64(dimensioneSpigoli);
    if (attr) w.Bytes(attributi, sizeof(AttributoVertice) * static_cast<size_t>(nVertici));
    return w.Ok() ? 1 : 0;
}

int cPoligono::LeggiBinario(BinReader& r, int controlla) {
    Svuota();
    int32_t n = 0;
    // Checks the stored count against the data at 16 bytes a point, two doubles, before memory is
    // taken on the strength of it.
    if (!r.I32(n) || !r.Contiene(n, 16)) return 0;
    // Everything is read into temporary blocks first, so a read that fails halfway leaves the
    // polygon empty and not half filled.
    PuntoR* punti = Rialloca<PuntoR>(nullptr, n);
    bool ok = true;
    for (int k = 0; k < n && ok; ++k) ok = r.F64(punti[k].x) && r.F64(punti[k].y);
    int16_t tipo = 0, concavi = 0, attr = 0;
    double dimensione = 0.0;
    ok = ok && r.I16(tipo) && r.I16(concavi) && r.I16(attr) && r.F64(dimensione);
    AttributoVertice* record = nullptr;
    if (ok && attr && n > 0) {
        ok = r.Contiene(n, sizeof(AttributoVertice));
        if (ok) {
            record = Rialloca<AttributoVertice>(nullptr, n);
            ok = r.Bytes(record, sizeof(AttributoVertice) * static_cast<size_t>(n));
        }
    }
    if (!ok) {
        std::free(punti);
        std::free(record);
        return 0;
    }
    Riserva(n);
    // Sized to capacita and not to n, as Riserva may have given more room (4 places for 2 points)
    // and later growth assumes both arrays are equally long.
    if (record) attributi = Rialloca<AttributoVertice>(nullptr, capacita);
    for (int k = 0; k < n; ++k) {
        AccodaVeloce(punti[k]);
        // Must follow AccodaVeloce, which zeroes the record of the vertex it adds.
        if (record) attributi[k] = record[k];
    }
    // Run once the records are in place, so that they move along when a closing point is dropped
    // or the winding is reversed.
    if (controlla) ChiudiComeLettura();
    tipoSpigoli = tipo;
    soloConcavi = concavi;
    dimensioneSpigoli = dimensione;
    flagAttributi = record ? attr : 0;
    if (!record && attributi) {
        std::free(attributi);
        attributi = nullptr;
    }
    std::free(punti);
    std::free(record);
    return 1;
}

int cPoligono::LeggiBinarioSemplice(BinReader& r) {
    Svuota();
    int32_t n = 0;
    if (!r.I32(n) || !r.Contiene(n, 16)) return 0;
    Riserva(n);
    for (int k = 0; k < n; ++k) {
        PuntoR p;
        if (!r.F64(p.x) || !r.F64(p.y)) {
            Svuota();
            return 0;
        }
        // Points pass through the closing test as they arrive, so a stored repeat of the first
        // point is dropped and the winding corrected.
        AggiungiVertice(p, 1);
    }
    // This shorter format holds only the points, so the corner settings are reset and none survive
    // from the earlier contents.
    tipoSpigoli = 0;
    soloConcavi = 0;
    flagAttributi = 0;
    dimensioneSpigoli = 0.0;
    return 1;
}

int cPoligono::LeggiTesto(std::FILE* f) {
    Svuota();
    int n = 0;
    int esito = std::fscanf(f, "%d\n", &n);
    // Passes on the fscanf result, 0 or EOF, when no count could be read. After a full read the
    // method returns 2, from the last point, or 1 when the count was zero.
    if (esito != 1) return esito;
    if (n < 0) return 0;
    // The points are appended as they are read: nothing is allocated from
    // the stored count, so a short file simply ends the read.
    for (int k = 0; k < n; ++k) {
        PuntoR p;
        esito = p.LeggiTesto(f, 0);
        if (esito != 2) {
            Svuota();
            return esito < 0 ? esito : 0;
        }
        // Points are appended as they stand: a repeated first point is kept and the winding is not
        // corrected, unlike in LeggiBinarioSemplice.
        AccodaVeloce(p);
    }
    if (nVertici > 0 && capacita != nVertici) {
        // Gives back the spare room left by doubling. There are no records to resize, since Svuota
        // has released them.
        vertici = Rialloca(vertici, nVertici);
        capacita = nVertici;
    }
    // Skips the white space after the last point, so that the next read from the file starts at
    // its own data.
    int fine = std::fscanf(f, "\n");
    (void)fine;
    return esito;
}
