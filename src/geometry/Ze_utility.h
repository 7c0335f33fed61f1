// Numeric and array helpers shared by the whole program: minimum and maximum,
// rounding at a chosen resolution, sort comparators, plain arrays of
// fixed-size records, cleaning and densifying of sorted sequences, local
// frames and line functions, area and moment integrals of polygons, section
// properties, bars of a circular section and bits of a flag word.
//
// Conventions: points are PuntoR values passed by value; a point array is a
// plain array with a separate count; a ring is such an array read cyclically
// (the first point is not repeated). Outputs the caller must receive are
// references; optional outputs are pointers that may be null. Plain arrays
// are blocks of the malloc family (released with LiberaPuntatore).
#pragma once
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <utility>

#include "U_libgeom.h"

// ---------------------------------------------------------------------------
// Scalars

double Minimo(double a, double b);           // b when a > b, else a
double Massimo(double a, double b);          // a when a > b, else b
int MinimoInt(int a, int b);
int MassimoInt(int a, int b);
double MassimoAssoluto(double a, double b);  // a when |a| > |b|, else b (sign kept)
double Quadrato(double x);
void ScambiaDouble(double* a, double* b);
void ScambiaInt(int* a, int* b);
inline void ScambiaDouble(double& a, double& b) { ScambiaDouble(&a, &b); }
inline void ScambiaInt(int& a, int& b) { ScambiaInt(&a, &b); }

// v truncated toward zero to an int, clamped to the int range; NaN gives 0.
// Every conversion of a double that may lie beyond the int range (a value
// read from a file, a coordinate scaled for a device) goes through here or
// ArrotondaInt: beyond the range a plain conversion is undefined.
inline int TroncaInt(double v) {
    if (!(v == v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// a + b clamped to the int range: a point converted at the edge of the
// range (a value read from a file) moved by an offset of a few units.
inline int SommaInt(int a, int b) { return TroncaInt(static_cast<double>(a) + b); }

// v = x s rounded to the nearest int, halves upward (2.5 -> 3, -2.5 -> -2);
// 0 when |v| < 0.5. Values beyond the int range are clamped to it; NaN gives 0.
// Inline: the slicing rounds abscissae in its innermost loops.
inline int ArrotondaInt(double x, double s = 1.0) {
    const double v = x * s;
    if (std::fabs(v) < 0.5) return 0;
    // floor(v + 0.5) without a library call: truncation, one down for a
    // negative value with a fraction (not for one clamped to INT_MIN).
    const double w = v + 0.5;
    const int t = TroncaInt(w);
    return static_cast<double>(t) > w && t != INT_MIN ? t - 1 : t;
}
// 0 when |x| < 0.5, else floor(x + 0.5).
double Arrotonda(double x);

// ---------------------------------------------------------------------------
// Sorting (qsort comparators never answer 0)

int ConfrontaDouble(const void* a, const void* b);
// By x then y (flag 0) or by y then x (flag 1).
void OrdinaPuntiXY(PuntoR* punti, int n, int flag);
// By x alone (flag 0) or by y alone (flag 1).
void OrdinaPunti(PuntoR* punti, int n, int flag);

// ---------------------------------------------------------------------------
// Nearest of several candidates

// cerca(i, &d) answers the item of candidate i (a side or a vertex of the
// i-th line, say) nearest to some place, or -1, and its distance d. Answers
// the candidate whose item is nearest, strictly closer than limite (-1 when
// none is), its item through elemento and the distance reached through
// distanza (limite when none is closer).
template <typename Cerca>
int CandidatoPiuVicino(int n, double limite, Cerca cerca, int* elemento, double* distanza = nullptr) {
    int migliore = -1, scelto = -1;
    double minima = limite;
    for (int i = 0; i < n; ++i) {
        double d = 1e20;
        const int k = cerca(i, &d);
        if (k >= 0 && d < minima) {
            minima = d;
            migliore = i;
            scelto = k;
        }
    }
    if (elemento) *elemento = scelto;
    if (distanza) *distanza = minima;
    return migliore;
}

// ---------------------------------------------------------------------------
// Plain arrays of fixed-size records (blocks of the malloc family)

// Removes record i of the array *a of *n records of `dimensione` bytes.
// false when i is outside the array (-1 included), the count is 0 or the
// array is null; otherwise the later records move down, the count drops and
// the block shrinks, released and nulled when the count reaches 0.
bool EliminaElementoGrezzo(int i, int* n, void** a, size_t dimensione);
// Inserts a copy of the record at position i (0 to count; outside it the
// record is appended); false only when the block cannot grow.
bool InserisciElementoGrezzo(int i, int* n, void** a, size_t dimensione, const void* elemento);

template <typename T>
bool EliminaElemento(int i, int* n, T** a, size_t dimensione = sizeof(T)) {
    void* p = static_cast<void*>(*a);
    bool r = EliminaElementoGrezzo(i, n, &p, dimensione);
    *a = static_cast<T*>(p);
    return r;
}
template <typename T>
bool EliminaElemento(int i, int& n, T*& a, size_t dimensione = sizeof(T)) {
    return EliminaElemento(i, &n, &a, dimensione);
}
template <typename T>
bool InserisciElemento(int i, int* n, T** a, size_t dimensione, const void* elemento) {
    void* p = static_cast<void*>(*a);
    bool r = InserisciElementoGrezzo(i, n, &p, dimensione, elemento);
    *a = static_cast<T*>(p);
    return r;
}
template <typename T>
bool InserisciElemento(int i, int& n, T*& a, size_t dimensione, const void* elemento) {
    return InserisciElemento(i, &n, &a, dimensione, elemento);
}
template <typename T>
bool InserisciElemento(int i, int& n, T*& a, const T& elemento) {
    return InserisciElemento(i, &n, &a, sizeof(T), static_cast<const void*>(&elemento));
}

// ---------------------------------------------------------------------------
// Arrays of objects (new[]), whose elements are moved, never copied as bytes

// A new array with copies of the n elements of the source; null when n is not
// positive or there is no source.
template <typename T>
T* CopiaArray(const T* sorgente, int n) {
    if (n <= 0 || !sorgente) return nullptr;
    T* copia = new T[static_cast<size_t>(n)];
    for (int i = 0; i < n; ++i) copia[i] = sorgente[i];
    return copia;
}
// A new array of n + 1 elements holding the n old ones (moved) and a fresh
// last one; the old array is released.
template <typename T>
T* AllungaArray(T* vecchio, int n) {
    T* nuovo = new T[static_cast<size_t>(n) + 1];
    for (int i = 0; i < n; ++i) nuovo[i] = std::move(vecchio[i]);
    delete[] vecchio;
    return nuovo;
}
// Removes element i (0 <= i < n): the others move to a new array of n - 1
// (null when none is left), the old array is released and the count drops.
template <typename T>
void TogliDaArray(T*& a, int& n, int i) {
    T* restanti = n > 1 ? new T[static_cast<size_t>(n) - 1] : nullptr;
    for (int k = 0, j = 0; k < n; ++k)
        if (k != i) restanti[j++] = std::move(a[k]);
    delete[] a;
    a = restanti;
    --n;
}

// Appends an owned object to an array (new[]) of n owned pointers.
template <typename T>
void AccodaPosseduto(T**& a, int& n, T* nuovo) {
    auto** nuovi = new T*[n + 1];
    for (int i = 0; i < n; ++i) nuovi[i] = a[i];
    nuovi[n] = nuovo;
    delete[] a;
    a = nuovi;
    ++n;
}
// Deletes the n owned objects and their array: null and 0 after.
template <typename T>
void LiberaPosseduti(T**& a, int& n) {
    for (int i = 0; i < n && a; ++i) delete a[i];
    delete[] a;
    a = nullptr;
    n = 0;
}

// Releases a block of the malloc family and nulls the pointer.
template <typename T>
void LiberaPuntatore(T*& p) {
    if (p) {
        std::free(const_cast<void*>(static_cast<const void*>(p)));
        p = nullptr;
    }
}
// Releases every non-null row of an array of n row pointers, then the array.
template <typename T>
void LiberaMatrice(T**& m, int n) {
    if (!m) return;
    for (int i = 0; i < n; ++i) LiberaPuntatore(m[i]);
    LiberaPuntatore(m);
}

// ---------------------------------------------------------------------------
// Sequences

// Sorted values: removes the earlier of every two neighbours closer than the
// tolerance (strictly). Answers the new count.
int EliminaValoriDoppi(double* v, int n, double tolleranza);
// Sorted values: fills every gap wider than the maximum step h with evenly
// spaced values. The array must have room for the final count. Answers it.
int InfittisciValori(double* v, double h, int n);
// Removes every point closer than 1e-5 to a later point; with the parallel
// values the survivor keeps the smaller of the two. Answers the new count.
int EliminaPuntiCoincidenti(PuntoR* p, int n, double* valori = nullptr);
// Removes the earlier of two neighbours whose x (mode 0), y (mode 1) or
// distance (mode 2) differ by less than the tolerance, moving the optional
// parallel int array the same way. Answers the new count.
int EliminaPuntiDoppi(PuntoR* p, int n, int modo, double tolleranza, int* paralleli = nullptr);
// First index whose point lies closer than 1e-6 to q; -1 when none.
int TrovaPunto(int n, const PuntoR* p, PuntoR q);

// ---------------------------------------------------------------------------
// Lines and local frames. The frame of P0 to P1 has its origin at P0, its x
// axis along P0 -> P1 and its y axis to the left. A base of zero length
// gives the frame of the global axes at P0.

PuntoR CoordinateLocali(PuntoR p0, PuntoR p1, PuntoR p);
PuntoR CoordinateGlobali(PuntoR p0, PuntoR p1, PuntoR locale);
// Signed distance of p from the line P0-P1, positive on the left; 0 when
// below 1e-9 in absolute value. A base of zero length gives the distance
// from P0.
double DistanzaConSegno(PuntoR p0, PuntoR p1, PuntoR p);
// Abscissa of the projection of (x, y) on the line from (x0, y0) towards
// (x1, y1), from (x0, y0); -1 when the two base points are the same.
double ProiezioneSuRetta(double x0, double y0, double x1, double y1, double x, double y);
// 1 when p lies on the segment P0-P1 (tolerance 1e-9), else 0.
int PuntoSuSegmento(PuntoR p0, PuntoR p1, PuntoR p);
// The segment parallel to P0-P1 at the offset d (positive to the left).
void SegmentoParallelo(PuntoR p0, PuntoR p1, double d, PuntoR& a, PuntoR& b);
// 0 both differences below 1e-8, 1 horizontal, 2 vertical, 3 inclined
// (angle atan of the slope); the angle is 0, 0, pi/2 or that atan.
int InclinazioneRetta(double x0, double y0, double x1, double y1, double* angolo = nullptr);
// Index of the side (open chain) whose supporting line is nearest to q; the
// flag tells 1 when the side's first point is q (within 1e-6), 2 when its
// second is, else 0. -1 when there is no side.
int TrovaRettaPiuVicina(const PuntoR* p, int n, PuntoR q, int* flag = nullptr);
// Intersection of the line through (x1, y1)-(x2, y2) with the line through
// (x3, y3)-(x4, y4): 1, or 0 (nothing written) when they are parallel.
// Inline: the weighing of the slices meets the water chord with it.
inline int IntersecaRette(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                          double y4, PuntoR& x) {
    // Lines a x + b y = c through each pair of points.
    const double a1 = y2 - y1, b1 = x1 - x2, c1 = a1 * x1 + b1 * y1;
    const double a2 = y4 - y3, b2 = x3 - x4, c2 = a2 * x3 + b2 * y3;
    const double det = a1 * b2 - a2 * b1;
    if (!(std::fabs(det) >= 1e-6)) return 0;
    x = PuntoR((c1 * b2 - c2 * b1) / det, (a1 * c2 - a2 * c1) / det);
    return 1;
}
// Intersection of the lines of P1-P2 and P3-P4: bit 1 when it lies on the
// first segment, bit 2 when on the second; 0 for parallel lines.
int IntersecaSegmenti(PuntoR p1, PuntoR p2, PuntoR p3, PuntoR p4, PuntoR& x);
// Five points of an arrow from the base p, length l, angle t (radians).
void CostruisciFreccia(PuntoR* freccia, PuntoR p, double l, double t);

// ---------------------------------------------------------------------------
// Areas and moments of a ring of n points

// Signed area (counter-clockwise positive); the centroid when asked ((0, 0)
// for an area of exactly 0).
double CalcolaAreaPoligono(const PuntoR* p, int n, PuntoR* baricentro = nullptr);
// Signed area; the nine integrals of x, y, x^2, y^2, xy, x^3, y^3, xy^2, x^2y.
double CalcolaMomentiPoligono(const PuntoR* p, int n, double& sx, double& sy, double& ixx,
                              double& iyy, double& ixy, double& ix3, double& iy3, double& ixy2,
                              double& ix2y);

// Section properties of a set of polygons (holes given clockwise): 27
// doubles. The fields left 0 here are filled by the section analysis.
struct ProprietaSezione {
    double Area = 0;
    double AreaFerri = 0;        // left 0 here
    double Ixx = 0;              // integral of x^2 about the centroid
    double Iyy = 0;              // integral of y^2 about the centroid
    double Ixy = 0;              // integral of x y about the centroid
    double Riservati1[10] = {};  // left 0 here
    double Sx = 0;               // integral of x dA in the given coordinates
    double Sy = 0;               // integral of y dA in the given coordinates
    double Riservati2[8] = {};   // left 0 here
    double Xg = 0;               // centroid
    double Yg = 0;
};
static_assert(sizeof(ProprietaSezione) == 27 * sizeof(double));

ProprietaSezione CalcolaProprietaSezione(int n, const PuntoR* const* poligoni, const int* conteggi);

// ---------------------------------------------------------------------------
// Others

// Longitudinal bars that fit in a circular section: diameter d and cover c
// in cm, bar diameter f and stirrup diameter s in mm, optional steel
// percentage p. 0 when the circle of bar centres is too small.
int NumeroFerriPalo(double d, double f, double s, double c, const double* p = nullptr);

// Bits 0 to 30 of a flag word; other bit numbers leave the word alone.
int* ImpostaBit(int* parola, int n);
int AzzeraBit(int* parola, int n);  // the bit's former value as a mask
int TestBit(int parola, int n);
inline int TestBit(const int* parola, int n) { return TestBit(*parola, n); }
