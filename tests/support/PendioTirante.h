// A slope with one anchor, as a user builds it by hand in a new project:
// the model's own editing operations on an extent of 100 m x 20 m.
//
// The ground runs at 5 m from the left side to x = 35, rises along the
// slope face to (65, 17) and keeps 17 m to the right side; one soil
// "Limo sabbioso" (1900 kg/m3, 28 degrees, 0.1 kg/cm2) fills it. An active
// anchor of the default data has its head on the face at (50, 11). The
// circular search is a grid of 5 x 5 centres over the face with three radii
// each, whose circles cross the anchor or pass beside it.
#pragma once
#include "ProgettoEsempio.h"

class PendioTirante : public ProgettoProva {
public:
    // Builds the project into the global state (soil, extent, model, search).
    PendioTirante();
};
