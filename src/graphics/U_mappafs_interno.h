// What the units of the centre grid's drawings share (U_mappafs.cpp, the
// grid, its contours and map; U_cellebianche.cpp, why centres have no
// factor on the map): the grid of results as the drawings read it and the
// map's kept cells. Not for other units: U_disegnorisultati.h and
// U_cellebianche.h are the interface.
#pragma once
#include <string>

#include "Dati.h"

struct CacheGrafica;
struct StatoGrafica;

namespace mappa_fs {

// The rows and columns of the grid of results (0 without one).
int Righe();
int Colonne();
// Whether the results hold a grid of centres with cells.
bool GrigliaPresente();
inline const CellaMaglia& Cella(int i, int j) { return MagliaCentri[i][j]; }
// Whether the run computed a factor for the centre (its state 1).
inline bool Calcolata(int i, int j) { return Cella(i, j).Stato == 1; }
// The value of node (i, j) on the map, its contours and their levels
// (FattoreDelCentro): false where the map shows none.
bool Valore(int i, int j, double& v);
bool SullaScala(int i, int j);
// The factor of a computed cell: one whose surfaces are all flagged holds
// the lowest of them with the flag's offset.
double FattoreCella(const CellaMaglia& c);
// The lowest and highest factor on the map; false when no cell has one.
bool IntervalloMappa(double* basso, double* alto);
// Whether the grid is small against its section, and whether, so, it is
// too fine for a figure of its own (MagliaPiccola).
bool PiccolaSullaSezione();
bool MagliaSolaTroppoFine();
// The map's cells of the window's state, built again when what they come
// from changed.
CacheGrafica& CacheMappa(StatoGrafica& stato);

// The map's white cells are those without a colour within these rows and
// columns (those of its painted cells): their reasons are read again when
// next asked.
void LimitaCelleBianche(CacheGrafica& cache, int r0, int r1, int c0, int c1);
// The note of the white cells of the map whose cache is fresh, in the
// language given (NotaCelleBianche); empty without a white cell.
std::string TestoCelleBianche(CacheGrafica& cache, int lingua);

}  // namespace mappa_fs
