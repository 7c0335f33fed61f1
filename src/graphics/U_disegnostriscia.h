// One slice of the current surface as the slice window shows it: its extent
// in logical centimetres, the texts of the geometry and forces pages, and
// its drawing (outline, dimension lines, strata, centroid, force arrows).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Pl_canvas.h"
#include "U_defgrph.h"

class CerchioCritico;
class cStriscia;
class Ze_Dxf;

struct VistaStriscia {
    int32_t Destra = 0, Sinistra = 0, Alto = 0, Basso = 0;  // the object's box, logical (cm)
    int32_t LarghezzaVista = 1, AltezzaVista = 1;           // window extent
    int32_t PanX = 0, PanY = 0;                             // device pixels
    double LarghezzaLogica = 0.0, AltezzaLogica = 0.0;      // free area, logical
    int PaginaForze = 0;
    int StratiColorati = 1;
    TFont Font;
};

// The slice's box: corners times 100, rounded.
void CalcolaEstensioneStriscia(const cStriscia& s, VistaStriscia& v);
// The window's client in device pixels: its size, the width of the data
// panel on its left and the heights of the tool bars above and below.
struct ClientStriscia {
    int32_t Larghezza = 0, Altezza = 0;
    int32_t Pannello = 0, Sopra = 0, Sotto = 0;
};
// The mapping of the window: the view's extent with a fifth more room,
// isotropic on the free area (the client less the panel and the tool bars);
// the box lies centred on the whole client height and on the client widened
// by the panel on the left, as far inside as a tenth of the view's extent
// allows, then moved by the pan. With misura the logical size of that
// widened client is kept in the view for the margins of the drawings. False
// when the free area is empty.
bool MappaturaStriscia(VistaStriscia& v, const ClientStriscia& c, bool misura, Mappatura& m);
// The extent of the box (a slice at least 10 wide), with a 10% margin; no pan.
void AdattaVistaStriscia(VistaStriscia& v, bool striscia);
// Zoom in (avanti) or out by 1.1, never below 1 nor above the results
// window's largest extent.
void ZoomVistaStriscia(VistaStriscia& v, bool avanti);

// One pan step: 0 left, 1 right, 2 up, 3 down (pan y growing downward).
void PassoPanStriscia(int32_t& panX, int32_t& panY, int direzione, int32_t passo);

// A value label of a page: the form's label name and its text.
struct EtichettaStriscia {
    std::string Nome;
    std::string Testo;
};
// The labels of the pages with their base captions (the geometry page by the
// rock criterion: those of another criterion empty).
std::vector<EtichettaStriscia> EtichetteBase(int criterio);
// The geometry page of a slice; altezzaMedia is the mean height of the
// surface's slices (criterion 0).
std::vector<EtichettaStriscia> EtichetteGeometria(const cStriscia& s, int criterio, double altezzaMedia);
// The forces page; metodo chooses the inclination labels, angolo is the
// surface's Spencer inclination (radians). A height of a thrust whose point
// of application lies outside its side keeps its value, with a note.
// fattoreForze: the factor the forces belong to where it is not the
// surface's (Janbu's uncorrected F0), written on the page; 0 for none.
std::vector<EtichettaStriscia> EtichetteForze(const cStriscia& s, int metodo, double angolo,
                                              double fattoreForze = 0.0);
// The factor the forces on the slices of the surface by the method belong
// to, as the slices' windows write it beside them: "FS = 1.234"; by Janbu,
// whose factor is his correction f0 times the factor at which the slices
// are in equilibrium, "forze al coefficiente non corretto F0 = 1.234 (FS =
// f0·F0 = 1.300, f0 = 1.054)". Empty where the method gave no factor.
std::string FattoreForzeStrisce(const CerchioCritico& c, int metodo);
// Janbu's uncorrected factor F0, the one of the forces on the slices, or 0
// for another method or where there is none.
double FattoreNonCorretto(const CerchioCritico& c, int metodo);
// The caption of the window for a slice.
std::string TitoloStriscia(int striscia, int superficie, int metodo);

// The drawing of both pages at scale 100. On the forces page a thrust whose
// point of application lies outside its side (below the base, above the
// ground) is drawn at the side's end nearest it, its name starred.
void DisegnaStriscia(Ze_Dxf* dxf, const cStriscia& s, const VistaStriscia& v);
void DisegnaForzeStriscia(Ze_Dxf* dxf, const cStriscia& s, const VistaStriscia& v);
