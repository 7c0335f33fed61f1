// The graphical input's services that need no window: the fitted view of the
// model, snapping of mouse positions onto the grid and the model points, and
// the list of pickable objects that the query mode searches.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "U_defgrph.h"
#include "U_libgeom.h"

// Fits the view onto the model extent (with room for the dimension lines
// when they are on); the pan offset is left to the caller. Also sets the
// drawing limits of the DXF header. False, nothing changed, for an extent
// of no width or height.
bool ZoomTutto(FinestraZoom& z);

// Copy of the model points (the extent corners included) that snapping
// takes; refreshed after every change of the points.
extern LPointR PuntiAggancio;
void AggiornaPuntiAggancio();

// A logical point snapped: onto the nearest model point within the
// tolerance (when points are allowed and point snapping is on), otherwise
// onto the grid (when allowed and on), otherwise only divided by the scale.
PuntoR AgganciaPunto(double x, double y, int griglia, int punti);
PuntoR AgganciaPuntoSchermo(int32_t x, int32_t y, int griglia, int punti);

// Kinds of pickable objects.
enum TipoOggetto : int32_t {
    OGGETTO_VERTICE = 0,
    OGGETTO_LATO = 1,
    OGGETTO_VERTICE_FALDA = 2,
    OGGETTO_LATO_FALDA = 3,
    OGGETTO_VERTICE_PIEZOMETRICA = 4,
    OGGETTO_LATO_PIEZOMETRICA = 5,
    OGGETTO_CARICO = 6,
    OGGETTO_INTERVENTO = 7,
    OGGETTO_STRATO = 8,
};

struct PuntoAggancio {
    PuntoR Punto;               // reference point of the object
    int32_t Tipo = -1;          // TipoOggetto; -1 empty
    int32_t Sottotipo = -1;     // intervention type code
    int32_t TipoCarico = -1;    // kind of a load
    int32_t Indice = -1;        // point, side, stratum, intervention, load or vertex
    int32_t Proprietario = -1;  // surface of a vertex or side, soil of a stratum
    int32_t Livello = -1;       // layer of the graphical input
    double Area = 0.0;          // signed area of a stratum
};

// The pickable objects of the model. Every committed edit invalidates the
// list (InvalidaElencoOggetti) and the next search rebuilds it; a search
// also rebuilds it when the counts of the model's objects changed since it
// was built, so that it never names an object that is gone.
extern std::vector<PuntoAggancio> ElencoOggetti;
void CreaElencoOggetti();
void InvalidaElencoOggetti();
// Index of the nearest entry within 10 m of p whose layer is the filter (-1
// any layer); -1 when none.
int OggettoVicino(PuntoR p, int filtro);

// The description of a pickable object in the object-information window:
// the title (what the object is) and up to eight lines, in the current
// language and display units.
struct DescrizioneOggetto {
    std::string Titolo;
    std::string Righe[8];
};
DescrizioneOggetto DescriviOggetto(const PuntoAggancio& o);

// The measure of the distance window between two model points.
struct MisuraDistanza {
    std::string D, Dx, Dy;
};
MisuraDistanza MisuraDistanzaPunti(PuntoR a, PuntoR b);

class TCanvas;
class TFont;
class Ze_Dxf;
class cPolilinea;

// Nodes of the drawing grid along the width and the height of the extent
// (the steps rounded into it). False, both 0, when a step or a side of the
// extent is not a positive finite number or a count would be 0: such a
// grid is neither drawn nor snapped onto.
bool NodiGriglia(int* nx, int* ny);

// Recomputes the two load scales of OpzioniGriglia from the largest loads
// (25 x largest value / model height); a scale whose kind has no load, or
// a model of no height, keeps its value.
void AggiornaScalaCarichi();

// What the window's state changes in the picture of the model.
struct StatoDisegnoInput {
    int Livello = 0;
    int Strumento = -1;
    int Riempimento = 1;        // strata filled
    int MostraPunti = 1;        // model points (numbers or markers)
    int GrigliaAPunti = 0;      // grid as dots (1) or dotted lines (0)
    int FaldaSelezionata = -1;  // water line drawn red (1 or 2)
    int CaricoCorrente = -1;    // load drawn red in the loads layer
    int InterventoEvidenziato = -1;  // intervention drawn highlighted in its layer (not while moved)
    int MostraSuperficiGeneriche = 1;
    const cPolilinea* InCorso = nullptr;  // polyline being drawn
    int32_t ColoreSfondo = 0xFFFFFF;
    const TFont* FontTesti = nullptr;
    // The drawings of other layers: step 0 the user failure surfaces under
    // the model surfaces, step 1 the drawings of the layer on top of all.
    void (*DisegnaLivello)(void* contesto, Ze_Dxf& dxf, int passo) = nullptr;
    void* Contesto = nullptr;
    // The background picture on the device canvas of a view, after the
    // fill of the area and before the model.
    void (*DisegnaSfondo)(const void* contesto, TCanvas* dispositivo) = nullptr;
};

// The model in logical units on a drawing device (window, bitmap, DXF, the
// clipboard), in this order: strata, crosses of the strata (stratigraphy
// layer), user failure surfaces, surfaces, points, water lines,
// interventions, loads, the polyline being drawn, the layer's drawings.
// With a screen (a device canvas and its mapping) also the rulers along the
// left and bottom edges of the area, the dotted extent and the grid.
struct SchermoInput {
    TCanvas* Dispositivo = nullptr;  // device canvas of the window
    const Mappatura* Mappa = nullptr;
    TRect Area;                      // free area (device units)
};
void DisegnaModelloInput(Ze_Dxf dxf, const StatoDisegnoInput& s, const SchermoInput* schermo = nullptr);
// The view on a device canvas: background of the area, the background
// picture, then the model with rulers, extent and grid through the mapping.
void DisegnaVistaInput(TCanvas* canvas, const Mappatura& m, TRect area, const StatoDisegnoInput& s);
// The side of the ground profile whose supporting line is nearest p; its
// direction class (0 coincident ends, 1 horizontal, 2 vertical, 3 oblique)
// and end flag when asked. -1 without a profile of at least one side.
int PuntoProfiloVicino(PuntoR p, int* classe = nullptr, int* estremo = nullptr);
