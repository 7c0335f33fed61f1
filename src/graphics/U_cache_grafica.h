// What the results drawings keep between paints (private to the drawings):
// the contour segments and lines of the centre grid, the coloured cells of
// its map. Each part carries the key of what it was built from and is built
// again when the key changes or the window drops the cache.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Pl_types.h"
#include "U_libgeom.h"

struct StatoGrafica;

struct LivelloCurva {
    double Livello = 0.0;
    std::string Testo;              // as written on its lines and in the legend
    TColor Colore = 0;
    // Pairs of ends, logical units, unrounded: drawn at the device's
    // precision, a fine grid's finer than a unit.
    std::vector<PuntoR> Segmenti;
    // The nodes where the level touches the grid without crossing it (the
    // lowest level, at the lowest factor), logical units: a dot each.
    std::vector<TPoint> Punti;
    // The segments joined end to end into lines (their ends at the nearest
    // whole units), and the line of each segment (-1 for one whose ends
    // fall on one unit): the labels stand on the lines.
    std::vector<std::vector<TPoint>> Catene;
    std::vector<int> CatenaSegmento;
};

struct CellaMappa {
    // Opposite corners, logical units: midway to the neighbouring centres
    // (finer than a unit on a fine grid).
    PuntoR A, B;
    TColor Colore = 0;
};

struct CacheGrafica {
    bool CurveValide = false;
    uint64_t ChiaveCurve = 0;
    std::vector<LivelloCurva> Livelli;

    bool MappaValida = false;
    uint64_t ChiaveMappa = 0;
    std::vector<CellaMappa> Celle;
    double MassimoMappa = 0.0;      // highest computed node value

    // Why the map's white cells are white (bits of U_cellebianche.cpp):
    // the cells without a colour within the rows and columns of its painted
    // cells, set with the map; their reasons, read when first asked, with
    // the key of what they were read from.
    int RigheCelle[2] = {0, -1}, ColonneCelle[2] = {0, -1};
    bool BiancheValide = false;
    uint64_t ChiaveBianche = 0;
    unsigned MotiviBianche = 0;
};

// The cache of the window's state (made when missing).
CacheGrafica& CacheDi(StatoGrafica& stato);
