// Soil parameters for the analysis: the design values of a soil record for
// the verification case of a surface, the uniform strength reduction of the
// safety-factor diagram, the test whether a stratum uses a soil record and
// the reassignment of the soils after the strata are rebuilt.
//
// The soil records hold characteristic values. Under the NTC design codes
// the excavation-front case (1, "A2M2") applies the M2 partial factors:
// unit weights times the coefficient of unfavourable permanent actions, the
// tangent of each friction angle divided by its coefficient, each cohesion
// divided by its own. The natural-slope case (0) and the older design code
// take the record as it is.
#pragma once

#include "U_libgeom.h"
#include "U_polilinea.h"
#include "Ze_types.h"

// The quantity varied by the safety-factor diagram: 3 cohesion and friction,
// 5 cohesion only, 6 friction only (other kinds reduce nothing here). 0 when
// the project state is built.
extern int TipoDiagrammaFS;

// Design values of soil i for the verification case (0 natural slope, 1
// excavation front). The seismic set of partial coefficients is used when
// *sisma is non-zero (with no pointer: when the project has a seismic
// action), the static set otherwise. A case other than 0 and 1 shows
// "errore tipo terreno" and gives the characteristic values. A soil index
// outside the table gives the default soil record.
void ParametriTerreno(RecordTerreno* out, int i, int caso, const int* sisma = nullptr);
void ParametriTerreno(RecordTerreno& out, int i, int caso, const int* sisma = nullptr);
RecordTerreno ParametriTerreno(int i, int caso, const int* sisma = nullptr);
// The same without a message: false for a case other than 0 and 1 (out then
// holds the characteristic values).
bool ParametriTerrenoCaso(RecordTerreno& out, int i, int caso, const int* sisma = nullptr);

// The error of a surface whose verification case is unknown ("surface not
// computable", kind 2, the surface's number); a surface already listed is
// not listed again. Sets ErroriAnalisi.
inline constexpr int ERRORE_CASO_SCONOSCIUTO = 1104;
void SegnalaCasoSconosciuto(int superficie);

// Reduces the strength of every soil of the project (ContatoriLavoro
// count) by x, by TipoDiagrammaFS: the cohesions of out are those of in
// divided by x (kinds 3 and 5), the friction angles atan(tan(in) / x) (kinds
// 3 and 6). out and in may be the same array. Nothing for x not above 0.
void RiduciParametriTerreni(RecordTerreno* out, const RecordTerreno* in, double x);

// True when some stratum of the slope model uses soil record i.
bool TerrenoUsato(int i);

// Rebuilds the strata of the global slope model from n polylines (each
// inserted, with soil 0, as soon as the vertices added so far cut a stratum
// in two), then gives each stratum a soil: without probes stratum j takes
// soils[j]; with probes it takes soils[p] of the probe p nearest its
// centroid, and that probe is moved to (100000, 100000) so that a later
// stratum takes it only when nothing nearer is left; with an empty probe
// list stratum j takes soil j. Entries beyond the n of the table are not
// read: such a stratum keeps its soil.
void AssegnaTerreniStrati(int n, const cPolilinea* polilinee, const int* terreni, LPointR* sonde = nullptr);
