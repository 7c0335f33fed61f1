// The directed plane segment from a start point to an end point: its local
// frame, its containment tests and its intersections with other segments.
// The left side of the direction is where the local offset is positive; the
// right side is where the unit normal points.
#pragma once
#include "U_libgeom.h"

struct SegmentoR {
    PuntoR Inizio;  // end 0
    PuntoR Fine;    // end 1

    SegmentoR() = default;
    SegmentoR(const PuntoR& inizio, const PuntoR& fine) : Inizio(inizio), Fine(fine) {}
    SegmentoR(const SegmentoR&) = default;
    SegmentoR& operator=(const SegmentoR&) = default;

    double Lunghezza() const { return (Fine - Inizio).Modulo(); }
    double Dx() const { return Fine.x - Inizio.x; }
    double Dy() const { return Fine.y - Inizio.y; }

    // Unit vector from start to end; (0, 0) for a segment of zero length.
    PuntoR Versore() const;
    // Unit normal on the right: (Dy, -Dx) / length; (0, 0) for zero length.
    PuntoR Normale() const;
    // Perpendicular bisector: from the midpoint M to M + (-Dy, Dx) / length,
    // one unit towards the left (M to M for a segment of zero length).
    SegmentoR Asse() const;
    // Moves both ends by d to the left (to the right for negative d).
    void TraslaNormale(double d);
    // The start (0) or the end (1); any other index shows a message and gives
    // the start.
    PuntoR& Estremo(int i);
    const PuntoR& Estremo(int i) const;
    // start + t (end - start); the start itself when the length is below 1e-10.
    PuntoR PuntoA(double t) const;
    PuntoR PuntoMedio() const { return PuntoA(0.5); }
    // (abscissa along the segment, offset positive on the left) of P.
    PuntoR CoordinateLocali(PuntoR p) const;
    // Intersection of the two supporting lines; (1e20, 1e20) when parallel.
    PuntoR IntersezioneRette(const SegmentoR& altro) const;
    // 0 parallel, 1 the crossing lies on this segment, 2 on the other, 3 on
    // both; the out point gets the lines' intersection, (0, 0) when parallel.
    int Interseca(const SegmentoR& altro, PuntoR* punto = nullptr) const;
    // Length below 1e-6.
    bool Degenere() const { return Lunghezza() < 1e-6; }
    // P on the closed segment, tolerance 1e-6.
    bool ContienePunto(PuntoR p) const;
    // P strictly between the ends.
    bool PuntoInterno(PuntoR p) const;
    // S inside this segment with the same direction.
    bool ContieneSegmentoConcorde(const SegmentoR& s) const;
    // S inside this segment in either direction.
    bool ContieneSegmento(const SegmentoR& s) const;
};
