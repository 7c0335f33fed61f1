// Imports into the project state:
// - the text import of older projects: an external converter writes a
//   project of the older releases as a text file whose first word is
//   "MM_CONVERT_VORN"; ImportaDatiTesto reads it into the project state;
// - the geometry import: the ground profile and the strata boundaries (and,
//   from named layers, the water lines and a failure surface) from a DXF
//   drawing or from a text file of points;
// - the import of one failure surface from a layer of a DXF drawing.
//
// Text import file: whitespace-separated tokens (any white space, LF or CRLF
// line ends), numbers in the C locale, in this order: the format word; the
// counts (number of soils, import value A, design code, number of
// accelerograms, import value B); the extent (x0, y0, x1, y1, width,
// height); one soil block per soil; the analysis options; the seismic
// coefficients; the seismic site record; eleven static and eleven seismic
// partial coefficients; ten calculation options; ten exclusion switches and
// eleven exclusion values; the accelerograms; the user failure surfaces; the
// slope model; the eight unit settings. Names are single words with '&' for
// every blank, of which the first 63 characters are kept.
//
// Point file (".TXT"): one point per line, x and y in metres separated by
// blanks; an empty line ends the current polyline (several count as one).
// The surface export's own layout is read too: a line holding a lone whole
// number (the surface number) is skipped, and a line of three numbers is
// taken as "vertex number, x, y" with x and y in the display unit of lengths,
// as the export writes them.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Dati.h"
#include "U_dxfreader.h"
#include "U_libgeom.h"

// ---------------------------------------------------------------------------
// Text import of older projects.

// The first word of a text import file.
constexpr const char* FORMATO_IMPORTAZIONE_TESTO = "MM_CONVERT_VORN";

// Reads the text import file into the project state. 1 when imported (the
// whole project state replaced, no results). 0 when the file cannot be
// opened, when its first word is not exactly the format word ("Il file
// selezionato non è un file dati di Vorn"), or when the file ends early or
// holds a token of the wrong kind or a value out of range (a message names
// the part that could not be read): the project in memory is then untouched.
// The values of the soils, loads and interventions, and the radius, its
// increment, the steps of the grid of centres and the forces at the ends of
// a surface, are held to the ranges of the fields that edit them
// (U_limitimodello.h, U_controllolimiti.h; the fields the editor shows for
// the record's kind): a value out of its range refuses the file, with a
// message naming the record, the field and the range; so does a soil value
// the analysis cannot take (CampoTerrenoNonValido), a slice setting or a
// count of the search out of its range. The messages give the values and
// ranges as the fields show them, in the units of the file's project.
// The coordinates are held to the ranges of the dialogs (U_limitimodello.h):
// an extent wider or taller than the extent dialog takes, a point of the
// model outside the extent, a vertex of a water line or failure surface or
// the abscissa of a load or intervention outside the range of the coordinate
// tables, or an origin of the grid of centres outside its range refuse the
// file, with a message naming the coordinate and the range. A project the
// grid of centres could not be placed over (the extent's left edge or the
// top of the ground outside the range of the grid's origin) is first moved
// along that axis so that the extent begins at 0, every coordinate of the
// project with it, and a message says by how much; when its ground still
// rises too high it is refused.
int ImportaDatiTesto(const std::string& percorso);

// Readers of the blocks of the text import file (open text file, record):
// each reads into the record the fields its block holds and leaves the
// others as they are. 1 on success; 0 when a token is missing or malformed
// (the record then as it was).
int LeggiOpzioniAnalisiTesto(std::FILE* f, RecordOpzioniAnalisi& r);
int LeggiCoefficientiSismiciTesto(std::FILE* f, RecordCoefficientiSismici& r);
// The seismic site record: four int32, the four grid nodes, latitude and
// longitude, the site point, a names flag and, when it is not 0, the three
// names (municipality, region, province) as words; then the four limit states.
int LeggiGelvoaTesto(std::FILE* f, cGelvoa& r);
// Indices 0 to 10 (index 11 is not in the text).
int LeggiCoefficientiParzialiTesto(std::FILE* f, RecordCoefficientiParziali& r);
// The first ten fields.
int LeggiOpzioniCalcoloTesto(std::FILE* f, RecordOpzioniCalcolo& r);
// The ten switches, the ten limits and the reserved double.
int LeggiCondizioniEsclusioneTesto(std::FILE* f, RecordCondizioniEsclusione& r);

// ---------------------------------------------------------------------------
// Geometry import.

// The DXF import settings dialog: shown with its form (1: the failure-surface
// form, 0: the full form), the settings record it edits, the layer names of
// the drawing and the file name. Answers 1 (accepted) or 2 (cancelled). The
// shell installs it; without one the settings are accepted as they are.
using DialogoImportazioneDxf = std::function<int(int formaSuperficieRottura, ImpostazioniDxf& impostazioni,
                                                 const std::vector<std::string>& layer, const std::string& file)>;
// Installs the dialog; answers the previous one.
DialogoImportazioneDxf ImpostaDialogoImportazioneDxf(DialogoImportazioneDxf dialogo);

// The geometry import command. When the model has surfaces the user is asked
// first ("Attenzione!! Verranno cancellati tutti i dati relativi alla
// stratigrafia.\n Vuoi continuare ?"); declining answers 0. A DXF file then
// goes through the settings dialog (cancelling answers 1, nothing changed);
// then ImportaGeometriaFile. Answers 1 when the model was rebuilt or the
// dialog cancelled, 0 otherwise.
int ImportaGeometria(const std::string& nomeFile);
// The import under given settings: reads the file first (".DXF" with the DXF
// readers under the settings, ".TXT" as a point file, any other extension
// reads nothing) and, only when it yields usable polylines within the
// limits above, replaces the model and the failure surfaces: the polylines
// are ordered, shifted and lengthened (CostruisciSuperficiImportate), the
// surfaces and strata built from them, then the water table, the
// piezometric line and the failure surface are taken from their layers when
// their switches are on (shifted like the model; a line not found, or out
// of the range of the coordinate tables once shifted, is reported and the
// import goes on), and the model is mirrored when asked. A model the
// dialogs could not take is refused with a message naming the range: an
// extent wider or taller than the extent dialog takes, a ground that leaves
// no room above it for the origin of the grid of centres. When the drawing
// was moved in elevation a message says by how much, in both directions.
// The main window is notified with every bit. 1 done; 0 after a message when
// nothing usable was read or no model could be built from it: the project
// is then as it was.
int ImportaGeometriaFile(const std::string& nomeFile, const ImpostazioniDxf& impostazioni);

// The failure-surface import command: the settings dialog in its
// failure-surface form (cancel answers 0), then ImportaSuperficieRotturaFile.
int ImportaSuperficieRottura(const std::string& nomeFile);
// Reads the line of the failure-surface layer (coordinates times the scale,
// no shift; a line with a point out of the range of the coordinate tables
// is refused with a message), asks whether the present failure surfaces go
// ("Eliminare le superfici di rottura presenti?"), sorts the points by x and
// fits the line to the ground profile, appending it. Answers the fitting's
// answer (non-zero when the surface was added) or 0 after a message; when
// the surface cannot be fitted the list is left as it was.
int ImportaSuperficieRotturaFile(const std::string& nomeFile, const ImpostazioniDxf& impostazioni);

// Reads a point file into points and polyline starts (polyline k holds
// points[starts[k]] up to the next start; no polyline is empty). LF and CRLF
// line ends read the same. 1 on success; 0 after a message naming the line
// when the file cannot be opened or a line is neither empty, nor a point,
// nor a line of the surface export (the arrays are then empty).
int LeggiPolilineeTesto(const std::string& nomeFile, std::vector<PuntoR>& punti, std::vector<int>& inizi,
                        int& nPunti, int& nPolilinee);

// Prepares the imported polylines and the extent: each polyline whose
// abscissas decrease somewhere is sorted by x; its last point is moved one
// metre further along its last side; every x is reduced by xmin, the least
// abscissa. The elevations stay when the drawing lies on or above the base
// of the model (y = 0), some point above it, with its highest point below
// the highest origin of the grid of centres; otherwise they are moved by
// whole metres so that the lowest point stands as high above the base as
// the drawing is tall (one metre at least), less where the highest point
// would not stay below the grid's origin (onto the base when nothing else
// keeps it there). `offset` receives the shift (-xmin, dy), which the
// import applies to the lines of the layers too; the bounding box is taken
// with the lengthened points, and the points are shifted before they are
// lengthened, so that the model does not depend on where the drawing stood.
// The extent becomes origin (0, 0), the width of the drawing, height its
// top plus a fifth of its height (rounded to the centimetre); a new empty
// model is built on the extent corners and the drawing scale is chosen from
// the extent (100, 50 or 10). Every polyline must have two points at least
// and a last side of non-zero length. The settings are not used.
void CostruisciSuperficiImportate(std::vector<PuntoR>& punti, const std::vector<int>& inizi,
                                  const ImpostazioniDxf& impostazioni, PuntoR& offset);

// 1 when x never decreases from one point to the next, else 0.
int CrescenteX(const PuntoR* punti, int n);
