// Plane points, triples and point lists: the values every geometric quantity
// of the program is built from. Coordinates are metres in the world frame of
// the section, x to the right and y upwards.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>

#include "Pl_types.h"

class BinWriter;
class BinReader;

// A plane point, also used as a plane vector. Small: pass it by value.
struct PuntoR {
    double x = 0.0;
    double y = 0.0;

    constexpr PuntoR() = default;
    constexpr PuntoR(double ax, double ay) : x(ax), y(ay) {}
    constexpr explicit PuntoR(double v) : x(v), y(v) {}
    constexpr PuntoR(int ax, int ay) : x(ax), y(ay) {}
    // Mixed numbers, such as (1.5, 0): both converted to double.
    template <typename A, typename B>
        requires(std::is_arithmetic_v<A> && std::is_arithmetic_v<B>)
    constexpr PuntoR(A ax, B ay) : x(static_cast<double>(ax)), y(static_cast<double>(ay)) {}

    PuntoR& operator=(const PuntoR&) = default;
    PuntoR& operator=(double v) { x = y = v; return *this; }

    PuntoR& operator+=(PuntoR b) { x += b.x; y += b.y; return *this; }
    PuntoR& operator-=(PuntoR b) { x -= b.x; y -= b.y; return *this; }
    PuntoR& operator*=(double s) { x *= s; y *= s; return *this; }
    PuntoR& operator/=(double s) { x /= s; y /= s; return *this; }

    PuntoR operator+(PuntoR b) const { return {x + b.x, y + b.y}; }
    PuntoR operator-(PuntoR b) const { return {x - b.x, y - b.y}; }
    PuntoR operator*(double s) const { return {x * s, y * s}; }
    PuntoR operator/(double s) const { return {x / s, y / s}; }
    PuntoR ScalaPer(double s) const { return {x * s, y * s}; }

    PuntoR PuntoMedio(PuntoR b) const { return {(x + b.x) / 2, (y + b.y) / 2}; }
    double ProdottoVettoriale(PuntoR b) const { return x * b.y - y * b.x; }
    double ProdottoScalare(PuntoR b) const { return x * b.x + y * b.y; }
    double Modulo() const { return std::sqrt(x * x + y * y); }
    double ModuloQuadro() const { return x * x + y * y; }
    double Distanza(PuntoR q, double f = 1.0) const { return (*this - q).Modulo() * f; }
    // Unit vector; the caller guarantees a non-zero length.
    PuntoR Versore() const { double m = Modulo(); return {x / m, y / m}; }
    // Unit vector turned 90 degrees clockwise (to the right of the direction).
    PuntoR Normale() const { double m = Modulo(); return {y / m, -x / m}; }

    // Exact identity of the stored values.
    bool operator==(PuntoR b) const { return x == b.x && y == b.y; }
    bool operator!=(PuntoR b) const { return !(*this == b); }
    // Geometric coincidence: squared distance below 1e-16.
    bool Coincide(PuntoR b) const { return (*this - b).ModuloQuadro() < 1e-16; }

    // Each coordinate rounded up (toward plus infinity) to n decimals.
    PuntoR ArrotondaPerEccesso(int n) const;
    // Screen point (floor(x k + 0.5), floor(y k + 0.5)).
    TPoint ConvertiTPoint(double k) const;
    // x and y with n decimals (0 to 9) joined by the separator c.
    std::string FormattaTesto(int n, char c) const;
    // Reads "%lf  %lf\n" (acapo set) or "%lf  %lf  " (clear); answers the
    // scanner's count of items read.
    int LeggiTesto(std::FILE* f, int acapo);
};

inline PuntoR CreaPuntoR(double x, double y) { return PuntoR(x, y); }
inline PuntoR CreaPuntoR(int x, int y) { return PuntoR(x, y); }
template <typename A, typename B>
    requires(std::is_arithmetic_v<A> && std::is_arithmetic_v<B>)
inline PuntoR CreaPuntoR(A x, B y) { return PuntoR(x, y); }

inline PuntoR MinimoPunti(PuntoR a, PuntoR b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
inline PuntoR MassimoPunti(PuntoR a, PuntoR b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
inline void ScambiaPunti(PuntoR& a, PuntoR& b) { PuntoR t = a; a = b; b = t; }

// A point in the binary form of the files: x, then y, two doubles. The
// reader answers false when the stream is short.
void ScriviPunto(BinWriter& w, PuntoR p);
bool LeggiPunto(BinReader& r, PuntoR& p);

// A new zero-filled array of n points (null for n = 0 or less); the n points
// of the source, when given, are copied and multiplied by f unless f is
// exactly 1. The array is a plain block (malloc family) like every plain
// array of the program: the caller releases it with LiberaPuntatore
// (Ze_utility.h) and may grow it with InserisciElemento.
PuntoR* CopiaPuntiScalati(int n, const PuntoR* sorgente = nullptr, double f = 1.0);
// Room for at least n points in a point block (malloc family) of the given
// capacity, the spare room of a growable list: the capacity doubles from 4
// until it holds n, or goes straight to n once it is past limiteRaddoppio.
// False (block and capacity unchanged) when the block cannot grow.
bool RiservaPunti(PuntoR*& punti, int& capacita, int n, int limiteRaddoppio);

// Sort comparators (qsort style); they never answer 0.
int ConfrontaX(const void* a, const void* b);
int ConfrontaY(const void* a, const void* b);
int ConfrontaXY(const void* a, const void* b);
int ConfrontaYX(const void* a, const void* b);

// A triple of doubles.
struct PuntoR3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr PuntoR3D() = default;
    constexpr PuntoR3D(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
    PuntoR3D(const PuntoR3D&) = default;
    PuntoR3D& operator=(const PuntoR3D&) = default;
    PuntoR3D& operator=(double v) { x = y = z = v; return *this; }
    PuntoR3D operator+(const PuntoR3D& b) const { return {x + b.x, y + b.y, z + b.z}; }
    PuntoR3D& operator+=(const PuntoR3D& b) { x += b.x; y += b.y; z += b.z; return *this; }
    PuntoR3D operator*(double s) const { return {x * s, y * s, z * s}; }
    double Modulo() const { return std::sqrt(x * x + y * y + z * z); }
};

inline PuntoR3D CreaPuntoR3D(double x, double y, double z) { return PuntoR3D(x, y, z); }

// A growable list of plane points. Callers see exactly count points. The
// list owns its array (a plain block, malloc family); change it only through
// the operations below.
class LPointR {
public:
    int count = 0;
    PuntoR* points = nullptr;

    LPointR() = default;
    explicit LPointR(int n);
    LPointR(const PuntoR* p, int n);
    LPointR(const LPointR& o);
    LPointR& operator=(const LPointR& o);
    ~LPointR();

    void Svuota();
    // Exchanges the points of the two lists: nothing is copied or allocated.
    void Scambia(LPointR& o) noexcept {
        std::swap(count, o.count);
        std::swap(points, o.points);
        std::swap(capacita_, o.capacita_);
    }
    PuntoR* Punto(int i) { return points + i; }
    const PuntoR* Punto(int i) const { return points + i; }
    PuntoR* Ultimo() { return points + count - 1; }
    const PuntoR* Ultimo() const { return points + count - 1; }

    void Trasla(PuntoR d);
    int Aggiungi(PuntoR p);
    int AggiungiXY(double x, double y) { return Aggiungi(PuntoR(x, y)); }
    int AggiungiUnico(PuntoR p, int r, int* aggiunto = nullptr);
    void AggiungiLista(const LPointR& altra, int unico);
    int Inserisci(int i, PuntoR p);
    int InserisciOrdinato(PuntoR p, int modo, int* posizione = nullptr);
    int Elimina(int i);
    void Inverti();
    int Trova(PuntoR p, double tolleranza, int inizio) const;
    int PuntoPiuVicino(PuntoR p, const double* distanzaMassima = nullptr) const;
    int TrovaPuntiCoincidenti(int* i, int* j, int inizio, double* distanza = nullptr) const;
    PuntoR PuntoMassimo(int inizio) const;
    double MassimoX(int inizio) const;
    double MinimoX(int inizio) const;
    double MinimoY(int inizio) const;
    void Ordina(int flag);
    void OrdinaXY(int flag);
    int EliminaDoppi(double* valori = nullptr);

    // Binary form: int32 count, then count points (x, y as doubles); answers 1
    // (the writer's Ok() tells whether the bytes reached the file).
    int ScriviBinario(BinWriter& w) const;
    // Empties the list and reads the binary form; 1 on success, 0 when the
    // stream is short or the count is not plausible (the list is then empty).
    int LeggiBinario(BinReader& r);
    // Empties the list and reads the text form (the count on its own line,
    // then one "x y" line per point); answers the final count, or 0 with an
    // empty list when the count is negative or the data ends before it.
    // `riuscito`, when given, tells a read that succeeded (1, also for an
    // empty list) from one that failed (0).
    int LeggiTesto(std::FILE* f, int* riuscito = nullptr);

private:
    int capacita_ = 0;  // spare room behind count, never visible to callers
    // Room for at least n points; false (list unchanged) when it cannot be had.
    bool Riserva(int n);
};
