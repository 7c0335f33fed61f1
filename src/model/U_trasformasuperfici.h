// Small geometric services around the search of failure surfaces: the point
// of a polyline at an abscissa, the validity test of a generic failure
// surface, the translation and rotation that make the variants of a user's
// surface, and the shift of the search settings when the model's extent
// moves.
#pragma once

#include "U_libgeom.h"

class cPolilinea;

// The points of the polyline at abscissa x (abscissae compared to the
// millimetre). The side that reaches x is the first whose end vertex is not
// left of x (side 1 when x is at or before vertex 0; the last side, extended,
// beyond the last vertex): *y is its ordinate at x (the ordinate of its
// start vertex when it is vertical) and *lato its index (the index of its
// end vertex). When a vertical run continues at x the last vertex of the run
// goes to *secondo, its index - 1 to *lato2, and the answer is 2; otherwise
// 1. With no polyline the ground profile of the global model is used, its
// coincident and aligned vertices removed at 1e-10. 0 for an empty polyline.
// Every out parameter may be null.
int PuntoPolilineaAscissa(const cPolilinea* l, double x, double* y, PuntoR* secondo = nullptr,
                          int* lato = nullptr, int* lato2 = nullptr);

// The same over n vertices whose abscissae in millimetres are mm (computed
// when null), searching from vertex da on: da receives the first vertex not
// left of x, so that a sweep over increasing abscissae passes it back.
int PuntoVerticiAscissa(const PuntoR* v, const int* mm, int n, double x, int& da, double* y, PuntoR* secondo,
                        int* lato, int* lato2);

// 1 when the polyline is a usable generic failure surface under the ground
// profile of the global model: both with non-decreasing abscissae, every
// inner vertex strictly below the profile (to the millimetre) and exactly
// two crossings with it. 0 otherwise.
int SuperficieGenericaValida(const cPolilinea& l);

// Shifts the surface by (dx, dy), cuts it with the ground profile (the parts
// above it removed), fits its ends to the profile and removes coincident
// vertices. The new number of vertices, or -1 when no valid surface remains
// (the polyline is then left in an unspecified state).
int TraslaSuperficieGenerica(double dx, double dy, cPolilinea& l);

// Turns the surface about its first vertex by the angle (degrees,
// counter-clockwise positive), then cuts and fits it as the translation does.
// An angle at or beyond +90 degrees, or below -90, leaves the polyline as it
// is and answers its number of vertices. -1 when no valid surface remains.
int RuotaSuperficieGenerica(double gradi, cPolilinea& l);

// After the model's origin moved by v: the grid origin always moves, P with
// the through-P circles, P1 and P2 with the two-point circles, Q1 and Q2 with
// the tangent circles; the exclusion limits "Xvalle minore di" and "Xmonte
// maggiore di" move by v.x and "Y inferiore minore di" by v.y when their
// switches are on. Nothing else moves.
void TraslaParametriRicerca(PuntoR v);
