// A circle given by its centre and radius: strict inside test and crossings
// with a line, a segment and the sides of a polygon. The point arrays that the
// crossing operations answer are allocated here and released by the caller
// with LiberaPuntatore (blocks of the malloc family).
#pragma once
#include "U_libgeom.h"
#include "U_segmento.h"

class cPoligono;
template <class T> class Lista;

struct Cerchio {
    int Tipo = 0;     // 0; read by no operation here
    PuntoR Centro;
    PuntoR Punto1;    // spare, (0, 0)
    PuntoR Punto2;    // spare, (0, 0)
    double Raggio = 0.0;

    Cerchio(PuntoR centro, double raggio) : Centro(centro), Raggio(raggio) {}

    // True when P lies strictly inside (points within 1e-9 of the circle are
    // on it, not inside).
    bool PuntoInterno(PuntoR p) const;
    // The two points where the line through A and B meets the circle (the
    // touching point twice for a tangent), by increasing x, or by increasing y
    // when the line is vertical (|A.x - B.x| < 1e-9); null and n = 0 when the
    // line misses the circle.
    PuntoR* IntersezioniRetta(PuntoR a, PuntoR b, int& n) const;
    // The crossings that lie on the segment (1 or 2), null when none or when
    // both ends are inside.
    PuntoR* IntersezioniSegmento(const SegmentoR& s, int& n) const;
    // The crossings with the sides of G in side order, a vertex found on two
    // neighbouring sides once; with a direction v the points are sorted (by y
    // then x when v is vertical, else by x then y); with a side list, the index
    // of the side of every crossing found is appended to it.
    PuntoR* IntersezioniPoligono(const cPoligono& g, int& n, const PuntoR* v = nullptr,
                                 Lista<int>* lati = nullptr) const;
};
