// Change of the extent of a project after the slope has been drawn: the
// slope model is rebuilt for the new extent from its surfaces taken as
// coordinate polylines, which are lengthened or rescaled as the chosen mode
// asks; what falls outside the new extent is removed or clipped.
#pragma once
#include "U_libgeom.h"

// The ways of changing the width of the extent.
enum : int {
    ESTENDI_DESTRA = 0,    // "Estendi a destra": the far corner moves
    ESTENDI_SINISTRA = 1,  // "Estendi a sinistra": the origin moves
    ESTENDI_CENTRATO = 2,  // "Estendi centrato": both move by half the change
    ESTENDI_UNIFORME = 3,  // "Estendi uniforme": abscissas scaled, ordinates kept
};

// Rebuilds the global slope model and adapts the failure surfaces for the new
// extent, which Estensione already holds (the caller has set it, with the
// origin moved by the change of width in mode 1 and by half of it in mode 2).
// The old origin corner, far corner and width describe the extent the model
// was drawn on.
// - Mode 0: when the width grows, the ground profile's last vertex, and the
//   last vertex of every surface crossing the old right edge, move outward
//   along their last side by the new width; the top of the extent rises to
//   2 m above the ground profile at the new right edge when it is lower;
//   the strata take the soils of the old strata nearest by centroid; the
//   failure surfaces are fitted again to the new ground profile.
// - Mode 1 (2): the same at the left edge (at both edges) when the width
//   grows; stratum i takes the soil that old stratum i had.
// - Mode 3: every abscissa of the surfaces, interventions, loads, water
//   lines and failure surfaces is scaled about the origin by new width /
//   old width (x' = x0 + (x - old x0) r); ordinates stay; stratum i takes
//   the soil of old stratum i.
// Then, in every mode, interventions and loads outside the new extent are
// removed, the water lines are clipped to it, and the failure surfaces that
// leave it are removed.
// Answers 1. When no valid model comes out of the rebuild (no ground profile,
// strata not valid or not filling the soil body), the model, the failure
// surfaces and the extent are put back as they were, a message is shown and
// the answer is 0. A mode outside 0..3 answers 0 and changes nothing.
int ModificaEstensione(int modo, PuntoR vecchiaOrigine, PuntoR vecchioEstremo, double vecchiaLarghezza);
