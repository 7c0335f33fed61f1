// The preview drawing of retaining walls and sheet-pile walls in their
// editors: the extents of the picture, the structure with the top metre of
// its pile rows and the first metre of its anchors, and the dimensions
// (reference arrows of the position inputs and chains of the outline).
// Logical units are model metres times the pane's drawing scale (100: one
// unit is a centimetre), y upward; every conversion to an integer truncates
// toward zero. The routines draw through the drawing device only, so the
// screen, the copied picture and the tests see the same calls.
#pragma once
#include "U_anteprimaintervento.h"
#include "U_libgeom.h"
#include "U_poligono.h"

class cMuro;
class cParatia;
class cTirante;

// The structure a preview draws: a wall (with pile rows and anchors) or a
// sheet-pile wall (with anchors). It points into the edited object.
struct StrutturaAnteprima {
    cIntervento* Ospite = nullptr;
    bool Muro = true;
    cParatia** Pali = nullptr;
    int NumeroPali = 0;
    cTirante** Tiranti = nullptr;
    int NumeroTiranti = 0;

    static StrutturaAnteprima Di(cMuro& m);
    static StrutturaAnteprima Di(cParatia& p);
    bool HaFigli() const { return NumeroPali > 0 || NumeroTiranti > 0; }
};

// Extents of the picture: the outline's box times the scale with the
// margins of the kind (a wall: 0.75 m left and 2.25 m right with anchors,
// 1 m below and 0.5 m above with pile rows, 0.25 m above and below always;
// a sheet-pile wall: 3.75 m right with anchors), then widened so that every
// child the preview draws (the pile stubs and the anchors' first metre with
// their labels, measured on `metrica` with the pane font) lies inside. The
// zoom window becomes the whole picture; the pan is kept. With `impostaFont`
// the pane font height becomes the larger window dimension over 20 (taken
// from the margins' box, before the children widen it).
void CalcolaEstensioniStruttura(const StrutturaAnteprima& s, StatoAnteprima& a, TCanvas* metrica, bool impostaFont);

// The picture: without children the structure draws itself (filled with
// its colour, grey when inactive); with children its outline is filled with
// its colour whatever its state, a wall's pile rows show their top metre
// below the foundation with their width, and every anchor its first metre
// from the head with its lengths. Then the dimensions.
void DisegnaAnteprimaStruttura(const StrutturaAnteprima& s, const StatoAnteprima& a, Ze_Dxf& dxf);

// Reference arrows (red: abscissa to the right, depth downwards) and the
// chains of the outline's vertices.
void QuoteAnteprimaStruttura(const StrutturaAnteprima& s, const StatoAnteprima& a, Ze_Dxf& dxf);

// Length of the reference arrows, metres. A wall: the smallest of the
// distances from the position to the right and top edges of the extents and
// twice the stem's top thickness, at least 0.3. A sheet-pile wall (whose
// extents have no margin above the curb): twice the curb width, at most the
// depth of the picture below the position, at least 0.3.
double LunghezzaFrecceRiferimento(const StrutturaAnteprima& s, const StatoAnteprima& a);

// The part of a pile row's outline the wall preview shows: on or above one
// metre below the foundation's lower downhill corner (empty when none).
cPoligono ParteVisibilePalo(const cIntervento& muro, const cParatia& palo);
// The part of an anchor's outline the preview shows: on or left of one
// metre uphill of the host's position.
cPoligono ParteVisibileTirante(const cIntervento& ospite, const cTirante& tirante);
// The label of an anchor: "L=<length>; Lf=<bonded length> [unit]".
std::string EtichettaTirante(const cTirante& t);
