// Three small services of the slope model: the parameter label of a soil or
// rock (drawn in the soil legend of the graphic windows and next to the
// strata), the list of the soils used by the strata, from which the legend is
// built, and the export of the coordinates of every model surface to a DXF
// file or a text file.
#pragma once
#include <string>

#include "Pl_types.h"
#include "U_liste.h"

class cPendio;
class Ze_Dxf;
class TCanvas;
struct RecordTerreno;

// The parameter label of a material at `posizione` (drawing units, y growing
// upwards): its name, then, two text heights below it, the parameter items
// one after the other. A soil (material kind 0) is written by
// DisegnaEtichettaTerrenoSciolto with the soil analysis of OpzioniAnalisi
// (effective 0, total 1 stresses); a rock shows its unit weights and, with
// the rock criterion 2 (Barton-Bandis), its residual friction angle, JCS and
// JRC, otherwise (Hoek-Brown) GSI, D and mi. "g" and "f" (gamma and phi) are
// written in the Symbol font, the rest in the label font `font`; values with
// a unit are shown in their display unit. The texts go through the device,
// so that in DXF mode they are also written to the file.
// `uscita`, when given, receives the point three text heights below the
// position at the abscissa where the item after the unit weights starts.
// Answers the far corner of the text block (the right end of the longer
// line, three text heights below the position).
TPoint DisegnaEtichettaTerreno(Ze_Dxf dxf, const std::string& font, const RecordTerreno& terreno, TPoint posizione,
                               TPoint* uscita = nullptr);
// The same on a bare canvas (no DXF output).
TPoint DisegnaEtichettaTerreno(TCanvas* canvas, const std::string& font, const RecordTerreno& terreno,
                               TPoint posizione, TPoint* uscita = nullptr);
// The label of a soil: name, "g=" unit weight, "   g", "sat=" saturated
// unit weight, "f=" friction angle in whole degrees and "c=" cohesion, the
// total-stress values when `totali` is set, the effective ones otherwise.
TPoint DisegnaEtichettaTerrenoSciolto(Ze_Dxf dxf, const std::string& font, int totali, const RecordTerreno& terreno,
                                      TPoint posizione, TPoint* uscita = nullptr);

// One soil index per stratum of the model, in stratum order: all of them for
// the key -1 (a stratum without a soil gives -1), otherwise only the strata
// whose soil has the material kind equal to the key (strata without a soil
// are left out).
Lista<int> TerreniStrati(const cPendio& pendio, int chiave);

// Writes the coordinates of every surface of the model.
// - dxf 1: a DXF file (the drawing device's header and layer table) with one
//   open POLYLINE per surface, its vertices in metres with their decimals
//   (C locale). The output mode is set to DXF while the file is written.
// - dxf 0: a text file; for each surface i (from 1) a line "i", for each
//   vertex j (from 1) a line "j   x   y" with x and y in the display unit of
//   lengths with two decimals, then an empty line; afterwards the message
//   "Coordinate superfici esportate.".
// Answers 1, or 0 when the file could not be created or written (after a
// message).
int EsportaSuperfici(const cPendio& pendio, const std::string& percorso, int dxf);
// The DXF switch of a file name: 1 when its extension, upper-cased, is ".DXF".
int EstensioneDxf(const std::string& percorso);
