// The ranges the data dialogs take for the coordinates of a project, in
// metres: the dialogs bind their fields to them, and the imports check what
// a file brings against the same ranges, so that an imported model can be
// edited and searched like one drawn by hand.
#pragma once

// Width and height of the extent ("Estensioni": "Estensione X", "Estensione Y").
inline constexpr double LATO_ESTENSIONE_MASSIMO = 2999.0;

// Coordinates, either sign: the origin of the extent, the model's points and
// the vertices of the water lines and failure surfaces (the coordinate
// tables).
inline constexpr double COORDINATA_MASSIMA = 9999.0;

// Origin of the grid of centres, both coordinates: the grid runs up and to
// the right from it.
inline constexpr double ORIGINE_MAGLIA_MINIMA = -300.0;
inline constexpr double ORIGINE_MAGLIA_MASSIMA = 1000.0;

// The origin of the grid of centres can be put at the left edge of a model
// whose extent begins at the abscissa x0,
inline bool MagliaCollocabileX(double x0) { return x0 >= ORIGINE_MAGLIA_MINIMA && x0 <= ORIGINE_MAGLIA_MASSIMA; }
// and just above a ground that rises to yTerreno.
inline bool MagliaCollocabileY(double yTerreno) {
    return yTerreno >= ORIGINE_MAGLIA_MINIMA && yTerreno < ORIGINE_MAGLIA_MASSIMA;
}
