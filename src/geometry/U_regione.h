// A plane region made of polygons: the first is the outline and every further
// one a hole (unless all are asked to count positively). Area, centroid,
// first and second moments about a point and the 3 x 3 matrix of these
// integrals used for the concrete of a section; the graphic windows keep a
// set of outlines in one and look up which holds a point.
#pragma once
#include "U_libgeom.h"
#include "U_poligono.h"
#include "Ze_matrix.h"

class cRegione {
public:
    int nPoligoni = 0;               // number of polygons
    cPoligono* poligoni = nullptr;   // owned copies, counter-clockwise; null when empty

    cRegione() = default;
    cRegione(const cRegione& o);
    cRegione& operator=(const cRegione& o);
    ~cRegione();

    void Svuota();
    bool Vuota() const { return nPoligoni == 0; }
    int NumeroPoligoni() const { return nPoligoni; }
    // Adds a copy made counter-clockwise; answers the new count.
    int Aggiungi(cPoligono p);
    // Polygon i; an index outside the region shows "Errore regione" and
    // answers an empty polygon.
    const cPoligono& Poligono(int i) const;
    // The last polygon that holds p (its outline counting as inside); -1.
    int TrovaPoligono(PuntoR p) const;
    // Area with the holes subtracted (all added with tuttiPositivi); the
    // centroid when asked.
    double Area(PuntoR* baricentro = nullptr, int tuttiPositivi = 0) const;
    // Integrals of x^2, y^2 and x y (written to *momenti when given and
    // answered): about polo when rispettoPolo is set (about the centroid when
    // baricentro is asked), about the origin otherwise; the first moments
    // about the same point when asked.
    PuntoR3D MomentiInerzia(PuntoR3D* momenti, PuntoR* baricentro = nullptr, PuntoR* primi = nullptr,
                            PuntoR polo = PuntoR(), int rispettoPolo = 0, int tuttiPositivi = 0) const;
    // The symmetric matrix [A Sx Sy; Sx Ixx Ixy; Sy Ixy Iyy] about polo.
    Matrice MatriceInerzia(PuntoR polo) const;
};
