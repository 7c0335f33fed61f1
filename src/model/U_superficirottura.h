// The user's failure surfaces: open polylines drawn or imported by the user
// that start and end on the ground profile (surface 0 of the global slope
// model) and run below it. The analysis takes them besides the circles and
// spirals it generates. One global list holds them for the project.
#pragma once
#include <cstdio>

#include "U_libgeom.h"
#include "U_polilinea.h"

class BinWriter;
class BinReader;

class cSuperficiRottura {
public:
    cPolilinea* Polilinee = nullptr;  // exactly NumeroPolilinee surfaces (new[]); null when empty
    int NumeroPolilinee = 0;

    cSuperficiRottura() = default;
    cSuperficiRottura(const cSuperficiRottura& o);
    // AssegnaSuperficiRottura (nothing for the list itself).
    cSuperficiRottura& operator=(const cSuperficiRottura& o);
    ~cSuperficiRottura();
    // Exchanges the two lists: nothing is copied or allocated.
    void Scambia(cSuperficiRottura& o) noexcept;

    // Empties every polyline, frees the array, count 0.
    void Azzera();

    // ---- access and editing ----
    // Surface i (no bounds check).
    cPolilinea& Superficie(int i) { return Polilinee[i]; }
    const cPolilinea& Superficie(int i) const { return Polilinee[i]; }
    // The last surface (the list must not be empty).
    cPolilinea& Ultima() { return Polilinee[NumeroPolilinee - 1]; }
    bool Vuota() const { return NumeroPolilinee == 0 || Polilinee == nullptr; }
    // Appends a copy of the polyline (highlight flag included); the stored copy.
    cPolilinea& Aggiungi(const cPolilinea& l);
    // Removes surface i; nothing when i is not a surface of the list.
    void Elimina(int i);
    // Adds v to every vertex of every surface; the count.
    int Trasla(PuntoR v);

    // ---- fitting and checks ----
    // Fits the polyline (two vertices at least) to the ground profile. Mode
    // 0 writes the fitted polyline back into l; otherwise indice -1 appends
    // it to the list and any other index replaces that surface. 1 done, 0
    // when the ends cannot be fitted (nothing written).
    int AdattaAlProfilo(cPolilinea& l, int modo, int indice);
    // Shape of surface indice (every surface for -1): abscissas never
    // decreasing, inner vertices below the profile, two crossings with it.
    // 1 valid; a failure shows its warning when messaggi is set.
    int VerificaForma(int messaggi, int indice);
    // Ends on the ground profile (to the centimetre). 1 valid.
    int VerificaEstremi(int messaggi, int indice);
    // VerificaForma, then VerificaEstremi when the shape passed.
    int Verifica(int messaggi, int indice);

    // ---- searches ----
    // The side nearest p over all surfaces (closer than 100000); the
    // surface index (also through superficie) or -1, -1.
    int LatoVicino(PuntoR p, int* superficie, int* lato) const;
    // The vertex nearest p over all surfaces, closer than the limit; the
    // surface index (also through superficie) or -1, -1.
    int PuntoVicino(PuntoR p, int* superficie, int* vertice, double limite = 100000.0) const;

    // ---- variants ----
    // Appends the shifted and rotated copies of surface i that still fit
    // the profile (settings of OpzioniGeneraSuperfici).
    void GeneraVarianti(int i);
};

// Clears the target and makes it a deep copy of the source; the target.
cSuperficiRottura& AssegnaSuperficiRottura(cSuperficiRottura& destinazione, const cSuperficiRottura& sorgente);
cSuperficiRottura* AssegnaSuperficiRottura(cSuperficiRottura* destinazione, const cSuperficiRottura* sorgente);

// The warning of a failed check: kind 0 to 3, number shown plus one.
void MessaggioSuperficieRottura(int tipo, int numero);

// Stored forms: int32 n, then n polylines (int32 m, m points of two
// doubles). The writer answers 1 (the writer's Ok() tells whether the bytes
// reached the file). The readers expect an empty list and answer n, or -1
// on a short or damaged section (the list then stays empty).
int ScriviSuperficiRottura(const cSuperficiRottura& lista, BinWriter& w);
int LeggiSuperficiRottura(cSuperficiRottura& lista, BinReader& r);
// Text form of the older projects: "%d\n" n, then n polylines.
int LeggiSuperficiRotturaTesto(cSuperficiRottura& lista, std::FILE* f);

// The project's failure surfaces.
extern cSuperficiRottura SuperficiRottura;
