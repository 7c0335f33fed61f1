// The diagram views of the results window: the sensitivity curve (view 8),
// the water tables tried (view 10) and the safety factor along the
// positions of an intervention (view 11).
#pragma once
#include <memory>

#include "U_diagramma.h"
#include "U_disegnorisultati.h"

// The two diagram styles of the sensitivity view: [0] for the downstream
// force, [1] for every other quantity. The diagram options edit them.
extern StileDiagramma StiliDiagrammaFS[2];

// The diagram the sensitivity view built at its last paint (null before).
cDiagramma* DiagrammaVista();

// View 8: nothing for a curve of fewer than two points or whose largest x
// or safety factor is not above 0.
void DisegnaDiagrammaSensitivita(StatoGrafica& stato, Ze_Dxf* dxf);
// View 10 (water-level kind): the slices and ends of the current surface,
// then each water table tried with "dy = " and "Fs = ".
void DisegnaSuperficiFalda(StatoGrafica& stato, Ze_Dxf* dxf);
// View 11: under surface i, one curve of the factor per tried case against
// the abscissa; nothing without curves or when the highest factor equals
// the surface's.
void DisegnaDiagrammaPosizioni(StatoGrafica& stato, Ze_Dxf* dxf, int i);
// The chart box of view 11 (world units): grey, white grid, black frame.
void DisegnaRiquadroDiagramma(Ze_Dxf* dxf, PuntoR a, PuntoR b);
