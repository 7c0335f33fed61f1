// The project the report tests describe: the shared example project with
// every kind of input the report lists, built by the program's own
// operations, and its saved form in tests/data/progetti/.
//
// On top of ProgettoEsempio (which must be alive while it is used):
//   soils 1 "Terreno  1" and 3 "Sabbia #2" used, soil 2 unused, rock 4
//     "Roccia Hoek-Brown" and rock 5 "Roccia Barton" in two deep strata;
//   the water table and a piezometric line;
//   the crest load made variable (psi2 0.30) and a permanent concentrated
//     load "Serbatoio" at x = 65;
//   the example's anchor made passive ("Tirante passivo") and an active
//     anchor ("Tirante attivo") on the slope face;
//   a wall ("Muro coronamento") at (75, 42) with a pile row of concrete
//     piles 0.5 m right of the head, a row of micropiles and an active
//     anchor row 0.5 m below the head;
//   a sheet-pile wall ("Paratia") at (85, 42) with a passive anchor row;
//   gabion benches ("Gradoni") at (95, 42): 3 benches of 1 m on a 0.5 m
//     foundation; reinforced earth ("Terra rinforzata") on the slope face;
//   design code N.T.C. 2018 with a located site (Forlì, grid points 16789,
//     16790, 17011, 17012) and its seismic parameters;
//   two accelerograms; a circular search grid; the example's two user
//     generic surfaces; the interventions acting as shear strength, so
//     that the data check accepts the project for the analysis.
#pragma once
#include <string>

// Builds the additions into the global project state.
void CostruisciProgettoRelazione();
// The saved project file (tests/data/progetti/relazione-completa.dat).
std::string PercorsoProgettoRelazione();
// Reads the saved project into the global state; true when it was read.
bool CaricaProgettoRelazione();
