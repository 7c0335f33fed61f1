/*
 * Implements the point helpers and the growable point list behind the geometry. Growth goes
 * through Riserva, which squares the private capacity with the public count and points, then
 * through RiservaPunti, which reallocates the block. The operations that lengthen a list raise
 * count only after the room is secured, so a failed allocation leaves a valid list. Searches
 * compare points by Coincide or by distance, while sorting compares the stored coordinates
 * exactly. The binary and text readers empty the list before they read.
 */
#include "U_libgeom.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Pl_messaggi.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "Ze_utility.h"
#include "Ze_memoria.h"

// ---------------------------------------------------------------------------
// PuntoR

PuntoR PuntoR::ArrotondaPerEccesso(int n) const {
    // With n = 2, x = 1.231 scales to 123.1, rises to 124 and gives 1.24; a negative value moves
    // toward zero, -1.239 giving -1.23.
    double f = std::pow(10.0, n);
    return {std::ceil(x * f) / f, std::ceil(y * f) / f};
}

TPoint PuntoR::ConvertiTPoint(double k) const { return TPoint(ArrotondaInt(x, k), ArrotondaInt(y, k)); }

std::string PuntoR::FormattaTesto(int n, char c) const {
    if (n < 0) n = 0;
    if (n > 9) n = 9;
    char formato[16];
    // The format is itself formatted first: n = 3 gives "%.3f%c%.3f". With n held to 9, two
    // doubles of the largest size (about 320 characters each) still fit in the buffer.
    std::snprintf(formato, sizeof formato, "%%.%df%%c%%.%df", n, n);
    char buffer[700];
    std::snprintf(buffer, sizeof buffer, formato, x, c, y);
    return buffer;
}

int PuntoR::LeggiTesto(std::FILE* f, int acapo) {
    if (!f) return 0;
    // White space in a scanf format matches any run of blanks and line ends, so both forms also
    // skip to the next item. The answer is 2 when both coordinates were read.
    return std::fscanf(f, acapo ? "%lf  %lf\n" : "%lf  %lf  ", &x, &y);
}

PuntoR* CopiaPuntiScalati(int n, const PuntoR* sorgente, double f) {
    if (n <= 0) return nullptr;
    auto* p = static_cast<PuntoR*>(AllocaAzzeratoC(static_cast<size_t>(n), sizeof(PuntoR)));
    if (!p) return nullptr;
    if (sorgente) {
        std::memcpy(static_cast<void*>(p), sorgente, sizeof(PuntoR) * static_cast<size_t>(n));
        if (f != 1.0)
            for (int i = 0; i < n; ++i) p[i] *= f;
    }
    return p;
}

int ConfrontaX(const void* a, const void* b) {
    return static_cast<const PuntoR*>(a)->x > static_cast<const PuntoR*>(b)->x ? 1 : -1;
}

int ConfrontaY(const void* a, const void* b) {
    return static_cast<const PuntoR*>(a)->y > static_cast<const PuntoR*>(b)->y ? 1 : -1;
}

int ConfrontaXY(const void* a, const void* b) {
    const auto* p = static_cast<const PuntoR*>(a);
    const auto* q = static_cast<const PuntoR*>(b);
    if (p->x > q->x) return 1;
    // y decides only when the two x are exactly equal, with no tolerance: (1, 5) sorts after (1,
    // 3).
    if (p->x == q->x && p->y > q->y) return 1;
    return -1;
}

int ConfrontaYX(const void* a, const void* b) {
    const auto* p = static_cast<const PuntoR*>(a);
    const auto* q = static_cast<const PuntoR*>(b);
    if (p->y > q->y) return 1;
    if (p->y == q->y && p->x > q->x) return 1;
    return -1;
}

// ---------------------------------------------------------------------------
// LPointR

bool RiservaPunti(PuntoR*& punti, int& capacita, int n, int limiteRaddoppio) {
    if (n <= capacita) return true;
    // From capacity 0, a request for 9 points tries 4, then 8, then 16. The limit stops the
    // doubling before it could overflow an int.
    int nuova = capacita < 4 ? 4 : capacita;
    while (nuova < n) nuova = nuova > limiteRaddoppio ? n : nuova * 2;
    // The result stays in p until it is checked, so on failure punti still holds the old block.
    void* p = RiallocaC(static_cast<void*>(punti), sizeof(PuntoR) * static_cast<size_t>(nuova));
    if (!p) return false;
    punti = static_cast<PuntoR*>(p);
    capacita = nuova;
    return true;
}

bool LPointR::Riserva(int n) {
    // count and points are public, so the capacity is brought into line with them first: no block
    // means no room, and a block is taken to hold at least count points.
    if (points == nullptr) capacita_ = 0;
    if (capacita_ < count) capacita_ = count;
    return RiservaPunti(points, capacita_, n, 1 << 27);
}

LPointR::LPointR(int n) {
    if (n > 0 && Riserva(n)) {
        std::memset(static_cast<void*>(points), 0, sizeof(PuntoR) * static_cast<size_t>(n));
        count = n;
    }
}

LPointR::LPointR(const PuntoR* p, int n) {
    if (p && n > 0 && Riserva(n)) {
        std::memcpy(static_cast<void*>(points), p, sizeof(PuntoR) * static_cast<size_t>(n));
        count = n;
    }
}

// The spare room of the source is not carried over; the copy sizes its own block from count.
LPointR::LPointR(const LPointR& o) : LPointR(o.points, o.count) {}

LPointR& LPointR::operator=(const LPointR& o) {
    // Without this test, the next line would empty the source as well. Otherwise the old block is
    // reused when large enough, and a failed allocation leaves the list empty.
    if (&o == this) return *this;
    count = 0;
    if (o.count > 0 && Riserva(o.count)) {
        std::memcpy(static_cast<void*>(points), o.points, sizeof(PuntoR) * static_cast<size_t>(o.count));
        count = o.count;
    }
    return *this;
}

LPointR::~LPointR() { std::free(points); }

void LPointR::Svuota() {
    std::free(points);
    points = nullptr;
    count = 0;
    capacita_ = 0;
}

void LPointR::Trasla(PuntoR d) {
    for (int i = 0; i < count; ++i) points[i] += d;
}

int LPointR::Aggiungi(PuntoR p) {
    // p is passed by value, so a point of this very list stays good when Riserva moves the block.
    // On failure the count comes back unchanged.
    if (!Riserva(count + 1)) {
        ShowMessage(Testo("Errore allocazione ", "Allocation error ") + std::to_string(count));
        return count;
    }
    points[count] = p;
    return ++count;
}

int LPointR::AggiungiUnico(PuntoR p, int r, int* aggiunto) {
    int k = Trova(p, 0, 0);
    if (k >= 0) {
        if (aggiunto) *aggiunto = 0;
        return r ? k : -1;
    }
    int n = Aggiungi(p);
    if (aggiunto) *aggiunto = 1;
    // r selects the answer, 0 for the new count or 1 for the index: adding to 5 points gives 6 or
    // 5. For a point already present, the answers are -1 and its index.
    return n - r;
}

void LPointR::AggiungiLista(const LPointR& altra, int unico) {
    if (altra.count <= 0) return;
    if (unico) {
        // Through a copy, so that a list may be added to itself.
        LPointR copia(altra);
        for (int i = 0; i < copia.count; ++i) AggiungiUnico(copia.points[i], 0);
        return;
    }
    // altra.points is read only after Riserva, so when a list is added to itself both addresses
    // refer to the moved block; n keeps the original length.
    int n = altra.count;
    if (!Riserva(count + n)) {
        ShowMessage(Testo("Errore allocazione ", "Allocation error ") + std::to_string(count));
        return;
    }
    // altra may be this very list: its points stay in place by memmove.
    std::memmove(static_cast<void*>(points + count), altra.points, sizeof(PuntoR) * static_cast<size_t>(n));
    count += n;
}

int LPointR::Inserisci(int i, PuntoR p) {
    if (i < 0) i = 0;
    if (i >= count) return Aggiungi(p);
    if (!Riserva(count + 1)) {
        ShowMessage(Testo("Errore allocazione ", "Allocation error ") + std::to_string(count));
        return count;
    }
    // The tail overlaps its new place, hence memmove: with count 5 and i = 2, three points move up
    // by one.
    std::memmove(static_cast<void*>(points + i + 1), points + i, sizeof(PuntoR) * static_cast<size_t>(count - i));
    points[i] = p;
    return ++count;
}

int LPointR::InserisciOrdinato(PuntoR p, int modo, int* posizione) {
    if (posizione) *posizione = 0;
    if (modo != 0 && modo != 1 && modo != -1) {
        if (posizione) *posizione = -1;
        return -1;
    }
    if (count == 0) return Aggiungi(p);
    // modo 0 keeps the list by increasing x, 1 by increasing y and -1 by decreasing y. The list
    // must already be in that order.
    auto chiave = [modo](PuntoR q) { return modo == 0 ? q.x : q.y; };
    double v = chiave(p);
    if (modo >= 0) {
        if (v <= chiave(points[0])) return Inserisci(0, p);
        if (v >= chiave(points[count - 1])) return Aggiungi(p);
        // Here v lies strictly between the end keys. The point goes before the first greater key,
        // so after its equals: 3 into 1, 3, 3, 7 lands at index 3.
        for (int i = 1; i < count; ++i) {
            if (chiave(points[i]) > v) {
                if (posizione) *posizione = i;
                return Inserisci(i, p);
            }
        }
    } else {
        if (v >= points[0].y) return Inserisci(0, p);
        if (v <= points[count - 1].y) return Aggiungi(p);
        for (int i = 1; i < count; ++i) {
            if (points[i].y < v) {
                if (posizione) *posizione = i;
                return Inserisci(i, p);
            }
        }
    }
    // Not reached for a sorted list; an unsorted one gets the point at its end.
    return Aggiungi(p);
}

int LPointR::Elimina(int i) {
    if (count == 0 || i < 0 || i >= count) return count;
    std::memmove(static_cast<void*>(points + i), points + i + 1, sizeof(PuntoR) * static_cast<size_t>(count - i - 1));
    --count;
    // Removing the last point also releases the block, so pointers into it must not be kept.
    if (count == 0) Svuota();
    return count;
}

void LPointR::Inverti() {
    // The middle point of an odd count stays: with 5 points, 0 swaps with 4 and 1 with 3.
    for (int i = 0; i < count / 2; ++i) ScambiaPunti(points[i], points[count - 1 - i]);
}

int LPointR::Trova(PuntoR p, double t, int s) const {
    if (count <= 0) return -1;
    if (t == 0) {
        if (s < 0) s = 0;
        int m = count - s;
        // The search runs from both ends of the range inward, so the match is not necessarily the
        // lowest index: with 6 points and matches at 3 and 5, it answers 5. Rounding h up covers
        // the middle point of an odd range.
        int h = (m + 1) / 2;
        for (int k = 0; k < h; ++k) {
            if (points[s + k].Coincide(p)) return s + k;
            if (points[count - 1 - k].Coincide(p)) return count - 1 - k;
        }
        return -1;
    }
    // With a tolerance, s is ignored and the nearest point of the whole list is sought. Squared
    // distances are compared, so only points nearer than 1e5 can be chosen.
    double migliore = 1e10;
    int indice = -1;
    for (int i = 0; i < count; ++i) {
        double d = (points[i] - p).ModuloQuadro();
        if (d < migliore) {
            migliore = d;
            indice = i;
        }
    }
    return indice >= 0 && migliore <= t * t ? indice : -1;
}

int LPointR::PuntoPiuVicino(PuntoR p, const double* distanzaMassima) const {
    if (count <= 0) return -1;
    int indice = 0;
    double migliore = points[0].Distanza(p);
    for (int i = 1; i < count; ++i) {
        double d = points[i].Distanza(p);
        if (d < migliore) {
            migliore = d;
            indice = i;
        }
    }
    // A point exactly at the maximum distance is still accepted; among equally near points the
    // lowest index wins.
    if (distanzaMassima && migliore > *distanzaMassima) return -1;
    return indice;
}

int LPointR::TrovaPuntiCoincidenti(int* i, int* j, int s, double* distanza) const {
    int vi = -1, vj = -1;
    double vicina = 1e20;
    if (s < 0) s = 0;
    for (int a = s; a < count; ++a) {
        for (int b = s; b < count; ++b) {
            if (b == a) continue;
            // The first coincident pair ends the search with answer 0 and positions counted from
            // 1; distanza is not written in this case.
            if (points[a].Coincide(points[b])) {
                if (i) *i = a + 1;
                if (j) *j = b + 1;
                return 0;
            }
            if (distanza) {
                double d = points[a].Distanza(points[b]);
                if (d < vicina) {
                    vicina = d;
                    vi = a + 1;
                    vj = b + 1;
                }
            }
        }
    }
    // Without a coincident pair the answer is 1, and i and j name the nearest pair only if
    // distanza was given; otherwise both are -1.
    if (i) *i = vi;
    if (j) *j = vj;
    if (distanza) *distanza = vicina;
    return 1;
}

PuntoR LPointR::PuntoMassimo(int s) const {
    // Each coordinate is maximised separately, so (1, 5) and (4, 2) give (4, 5), which need not be
    // a point of the list. An empty range answers the starting value.
    PuntoR m(-1e20, -1e20);
    for (int i = s < 0 ? 0 : s; i < count; ++i) m = MassimoPunti(m, points[i]);
    return m;
}

double LPointR::MassimoX(int s) const {
    double m = -1e20;
    for (int i = s < 0 ? 0 : s; i < count; ++i)
        if (points[i].x > m) m = points[i].x;
    return m;
}

double LPointR::MinimoX(int s) const {
    // This start value is also the answer when no point lies at or after s.
    double m = 1e20;
    for (int i = s < 0 ? 0 : s; i < count; ++i)
        if (points[i].x < m) m = points[i].x;
    return m;
}

double LPointR::MinimoY(int s) const {
    double m = 1e20;
    for (int i = s < 0 ? 0 : s; i < count; ++i)
        if (points[i].y < m) m = points[i].y;
    return m;
}

void LPointR::Ordina(int flag) {
    if (count > 1) std::qsort(points, static_cast<size_t>(count), sizeof(PuntoR), flag ? ConfrontaY : ConfrontaX);
}

void LPointR::OrdinaXY(int flag) {
    if (count > 1) std::qsort(points, static_cast<size_t>(count), sizeof(PuntoR), flag ? ConfrontaYX : ConfrontaXY);
}

int LPointR::EliminaDoppi(double* valori) {
    count = EliminaPuntiCoincidenti(points, count, valori);
    if (count == 0) Svuota();
    return count;
}

void ScriviPunto(BinWriter& w, PuntoR p) {
    w.F64(p.x);
    w.F64(p.y);
}

bool LeggiPunto(BinReader& r, PuntoR& p) {
    bool ok = r.F64(p.x);
    // y is read before ok is tested, so both reads are attempted even when x failed.
    return r.F64(p.y) && ok;
}

int LPointR::ScriviBinario(BinWriter& w) const {
    w.I32(count);
    for (int i = 0; i < count; ++i) ScriviPunto(w, points[i]);
    return 1;
}

int LPointR::LeggiBinario(BinReader& r) {
    Svuota();
    int32_t n = 0;
    if (!r.I32(n)) return 0;
    if (n == 0) return 1;
    // The count is checked at 16 bytes per point before any room is requested for it.
    if (!r.Contiene(n, 2 * sizeof(double)) || !Riserva(n)) return 0;
    for (int i = 0; i < n; ++i) {
        double x = 0, y = 0;
        if (!r.F64(x) || !r.F64(y)) {
            Svuota();
            return 0;
        }
        points[i] = PuntoR(x, y);
        // count follows the points actually stored, one at a time.
        count = i + 1;
    }
    return 1;
}

int LPointR::LeggiTesto(std::FILE* f, int* riuscito) {
    Svuota();
    // Cleared first, so that every early return reports failure; it becomes 1 only after the last
    // point.
    if (riuscito) *riuscito = 0;
    if (!f) return 0;
    int n = 0;
    if (std::fscanf(f, "%d\n", &n) != 1 || n < 0) return 0;
    // Point by point, never sized from the stored count: a file that ends
    // early costs only what it holds.
    for (int i = 0; i < n; ++i) {
        double x = 0, y = 0;
        if (std::fscanf(f, "%lf  %lf\n", &x, &y) != 2) {
            Svuota();
            return 0;
        }
        Aggiungi(PuntoR(x, y));
    }
    if (riuscito) *riuscito = 1;
    return count;
}
