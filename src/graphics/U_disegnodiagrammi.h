// The diagram views of the results window: the sensitivity curve (view 8),
// the water tables tried (view 10) and the safety factor along the
// positions of an intervention (view 11).
#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "U_diagramma.h"
#include "U_disegnorisultati.h"
#include "U_poligono.h"
#include "Ze_region.h"

struct RisultatoSpostamenti;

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
// The chart of view 11 as its last paint drew it (world units): the frame
// from A (bottom left) to B (top right), the factor F at the bottom and the
// metres per unit of factor. Cleared at every paint, so that a chart no
// longer drawn gives no reading.
struct RiquadroDiagrammaPosizioni {
    bool Valido = false;
    PuntoR A, B;
    double F = 0.0;
    double Fattore = 1.0;
    bool Contiene(PuntoR p) const { return Valido && p.x >= A.x && p.x <= B.x && p.y >= A.y && p.y <= B.y; }
    // The factor the chart gives at the world ordinate y.
    double Fs(double y) const { return F + (y - A.y) / Fattore; }
};
extern RiquadroDiagrammaPosizioni RiquadroPosizioni;
// The chart box of view 11 (world units): grey, white grid, black frame.
void DisegnaRiquadroDiagramma(Ze_Dxf* dxf, PuntoR a, PuntoR b);

// ---------------------------------------------------------------------------
// Slice-detail diagrams (view 6).

// The ranges of the four slice diagrams of the current surface: the
// reference ordinate (the lowest slice base, or lower the lowest point of
// the interventions shown over the surface) and, for the normal stress, the
// shear stress, the inter-slice thrust and shear, their minimum, maximum and
// drawing factor (metres per unit: each band is a fifth of the surface's
// horizontal extent).
struct RecordIntervalliDiagrammi {
    double Riferimento = 0.0;
    double Minimo[4] = {};
    double Massimo[4] = {};
    double Fattore[4] = {};
};
extern RecordIntervalliDiagrammi IntervalliDiagrammi;
// Fills the ranges from n slices with their detailed results.
void CalcolaIntervalliDiagrammi(const CerchioCritico& rec, const cStriscia* strisce, int n);

// The world ordinates covered by the bands drawn at the last paint of view
// 6: reset at every paint, so that a band no longer drawn opens nothing.
struct IntervalloBandeDiagrammi {
    double Basso = 1e10;
    double Alto = -1e10;
    bool Contiene(double y) const { return Basso <= Alto && y >= Basso && y <= Alto; }
};
extern IntervalloBandeDiagrammi BandeDiagrammi;

// The value of quantity k (0 normal stress, 1 shear stress, 2 thrust, 3
// inter-slice shear) of a slice, on its left side (0) or right side (1).
double ValoreDiagrammaStriscia(const cStriscia& s, int k, int lato);
// The point of application of the thrust on one side of a slice (lato 0
// the left side, 1 the right; world units), with its height over the side's
// base and its depth under the side's top, each with a hair of rounding
// allowed: the point lies on its side where neither is negative. Below the
// base or above the ground (where the thrust tends to nothing and its height
// grows without bound) it lies outside, and SulLato gives the side's end
// nearest it.
struct PuntoSpintaLato {
    PuntoR Base, Cima;         // the side's ends
    double Quota = 0.0;        // the point's ordinate
    double SopraBase = 0.0;    // Quota less the base's, plus the hair
    double SottoCima = 0.0;    // the top's ordinate less Quota, plus the hair
    bool Definito() const { return std::isfinite(Quota); }
    bool Dentro() const { return Definito() && SopraBase >= 0.0 && SottoCima >= 0.0; }
    // The point, or the side's end nearest it when it lies outside.
    PuntoR SulLato() const;
};
PuntoSpintaLato SpintaSulLato(const cStriscia& st, int lato);
// The stretch of the line of thrust over a slice (world units): from the
// point of application of the thrust on its left side to the one on its
// right, cut where the line leaves the slice through its base or its top,
// so that a point of application below the base or above the ground (where
// the thrust tends to nothing and its height grows without bound) is not
// drawn. False where no stretch lies on the slice.
bool TrattoLineaSpinta(const cStriscia& st, PuntoR& p, PuntoR& q);
// View 6 under surface i: the four bands, each with its lowest and highest
// value in the display unit of its kind and that unit, and the line of
// thrust within the slices; nothing unless the surface is computed for the
// current method.
void DisegnaDiagrammiStrisce(StatoGrafica& stato, Ze_Dxf* dxf, int i);
// Slices surface i when needed, fills the ranges and the band height that
// the fitting of view 6 reads (cleared when no diagram can be drawn).
void AggiornaFasciaDiagrammi(StatoGrafica& stato, int i);
// The lowest ordinate (metres) of the interventions' outlines between the
// abscissae x1 <= x2; 1e20 when none reaches there.
double QuotaMinimaInterventi(double x1, double x2);
// The highest point (metres) of the loads and the works the views draw
// between the abscissae x1 <= x2 (their outlines cut to that band); -1e20
// when none stands there.
double QuotaMassimaSopra(double x1, double x2);
// The outlines of the loads and the works the views draw (metres) taken by
// the registry as lines at the scale s, so that texts placed before they are
// drawn keep off them.
void PrendiSagome(RegistroTesti& registro, double s);
// The label of a surface end: "(x; y)" in the length unit.
std::string TestoEstremoSuperficie(PuntoR p);
// The end labels of surface i and its two dimension lines.
void DisegnaQuoteEstremi(StatoGrafica& stato, Ze_Dxf* dxf, int i, int modo);

// ---------------------------------------------------------------------------
// Accelerograms and displacements (view 9).


// What view 9 records of its last paint for the picks: the frame of every
// accelerogram and the title rectangle (logical units), rebuilt when
// Ricostruisci is set (the window sets it when the view is entered or the
// displacements change).
struct RiquadriAccelerogrammi {
    bool Ricostruisci = true;
    std::vector<cPoligono> Cornici;
    RettangoloR Titolo;
};
extern RiquadriAccelerogrammi RiquadriVistaAccelerogrammi;

// View 9 at the scale (the window passes 50): every accelerogram with the
// displacement it gives the current surface, and the title with the largest
// displacement and velocity. Without results the displacements read 0.
void DisegnaVistaAccelerogrammi(StatoGrafica& stato, Ze_Dxf* dxf, double scala, const RisultatoSpostamenti* r);
// The accelerogram whose frame holds the logical point, -2 for the title,
// -1 for none.
int AccelerogrammaInPunto(TPoint p);
