// What the object-information window writes about a retaining intervention
// found under the cursor: its position and the main sizes of its kind, in
// the current language and display units.
#pragma once
#include <array>
#include <string>

#include "U_inputgrafico.h"

// The lines Label1 to Label7 of the window for an intervention entry of the
// pickable objects (kind OGGETTO_INTERVENTO): the entry's index names the
// intervention of the model and its subtype the kind. Lines a kind does not
// use stay empty; a subtype that is not the intervention's own kind gives
// the position line only. All lines are empty when the index names no
// intervention of the model. Reads the model, changes nothing.
std::array<std::string, 7> DescriviIntervento(const PuntoAggancio& o);
