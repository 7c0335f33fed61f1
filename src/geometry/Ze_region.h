// Inside tests over closed outlines of real points, and the axis-parallel
// rectangle of world coordinates with an optional rotation.
#pragma once
#include "U_libgeom.h"

class TCanvas;
class Ze_Dxf;

// Whether a point lies inside a closed outline given as an array of points
// (closed implicitly from the last point to the first). The region does not
// copy the points: the caller keeps the array alive while the region lives.
// Convex outlines are tested by half-planes, the others by the crossings of
// a chord through the point.
class TZeRegionR {
public:
    int Convesso = 0;      // 1 when the outline is convex (counter-clockwise)
    int NumeroPunti = 0;   // number of points
    double XMax = -1e20;
    double XMin = 1e20;
    double YMax = -1e20;
    double YMin = 1e20;
    const PuntoR* Punti = nullptr;  // not owned

    TZeRegionR(const PuntoR* punti, int n);
    ~TZeRegionR() = default;

    // 1 when no point lies right of a side (collinear points allowed).
    int Convessa() const;
    // The inside answer: 0 outside, 1 inside, b on the outline (the flag o,
    // when given, is then raised).
    int PuntoInterno(PuntoR p, int b, int* o = nullptr) const;
    // Half-plane test (convex outlines).
    int PuntoInternoConvessa(PuntoR p, int b, int* o = nullptr) const;
    // Chord test (any outline).
    int PuntoInternoCorde(PuntoR p, int b, int* o = nullptr) const;
    // Crossings of a chord through P that meets no vertex, sorted along the
    // chord: the array needs room for 2 n points; the axis becomes 1 (sorted
    // by x) or 2 (by y). The chord is turned by pi/100 while it meets a
    // vertex, for at most half a turn. Answers the (even) number of
    // crossings; 0 with the axis -1 when the chord meets no side, 0 with the
    // axis 0 when every direction tried met a vertex.
    int CordaPerPunto(PuntoR p, PuntoR* punti, int* asse) const;
    // Crossings of the chord P1-P2 with the sides; with the vertex flag an
    // end of the chord at a vertex records that vertex.
    int IntersezioniCorda(PuntoR p1, PuntoR p2, PuntoR* punti, int vertici) const;

    // Winding number of the outline around P (0 outside); the fallback of the
    // chord test when no chord through P avoids the vertices.
    int IndiceAvvolgimento(PuntoR p) const;
};

// An axis-parallel rectangle in world coordinates (y upwards) with an
// optional rotation in whole degrees, counter-clockwise about the top-left
// corner. The four doubles always equal the corners' coordinates. Stored raw
// as 72 bytes (the rotation is followed by 4 bytes of padding).
struct RettangoloR {
    double Left = 0.0;    // smallest x
    double Top = 0.0;     // largest y
    double Right = 0.0;   // largest x
    double Bottom = 0.0;  // smallest y
    int Rotazione = 0;    // degrees
    PuntoR TopLeft;       // (Left, Top)
    PuntoR BottomRight;   // (Right, Bottom)

    RettangoloR() = default;
    RettangoloR(PuntoR a, PuntoR b);
    RettangoloR(double x1, double y1, double x2, double y2);
    RettangoloR(const RettangoloR&) = default;
    RettangoloR& operator=(const RettangoloR&) = default;

    // New corners from two opposite points; the rotation stays.
    void Imposta(PuntoR a, PuntoR b);
    void Trasla(PuntoR v);
    void Trasla(double dx, double dy);

    double Altezza() const { return Top - Bottom; }
    double Larghezza() const { return Right - Left; }
    PuntoR AltoSinistra() const { return {Left, Top}; }
    PuntoR AltoDestra() const { return {Right, Top}; }
    PuntoR BassoSinistra() const { return {Left, Bottom}; }
    PuntoR BassoDestra() const { return {Right, Bottom}; }

    // The four corners, counter-clockwise from the top-left one: top-left,
    // bottom-left, bottom-right, top-right, turned by the rotation.
    void Vertici(PuntoR v[4]) const;
    // Inside test, borders included.
    bool PuntoInterno(PuntoR p) const;
    bool PuntoInterno(int x, int y) const { return PuntoInterno(PuntoR(x, y)); }

    // Outline on a canvas at the scale k, with the canvas's pen and brush: the
    // polygon of the turned corners, or the rectangle of the rounded sides.
    void Disegna(TCanvas* canvas, double k) const;
    // The same through the drawing device; with vuoto set the device's brush
    // is clear while drawing (its style is restored after).
    void DisegnaDxf(Ze_Dxf dxf, double k, int vuoto) const;

private:
    void Sincronizza();  // copies the corners into the four doubles
};
