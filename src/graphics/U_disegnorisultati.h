// The drawings of the graphical results window, free of any window: every
// view is composed from the routines below, each drawing through a drawing
// device (Ze_Dxf) in logical units (world metres times ScalaDisegno), so
// that the same picture goes to the screen, a DXF file, a metafile, a bitmap
// and the report.
//
// The routines read the project state and the results directly
// (SuperficiAnalizzate, IntestazioneRisultati, MagliaCentri, the slices of
// the current surface) and what they need of the window from a StatoGrafica
// that the window owns and hands them: its view code, its fonts, the
// selected grid node, the conditions filter; they write back into it the
// text of the surface counter. The display switches that the project stores
// (strata, fills, legends, loads, interventions, dimension lines) are read
// from OpzioniGriglia and OpzioniDisegno.
//
// The contour lines and the colour map of the centre grid are computed once
// and kept in the cache of the StatoGrafica, rebuilt only when the grid, the
// results, the scale or the view change (InvalidaCacheGrafica tells it from
// outside). The surfaces of the conditions view are walked at each paint,
// a surface repeated for another case drawn once.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Pl_canvas.h"
#include "Pl_types.h"
#include "U_cellebianche.h"
#include "U_defgrph.h"
#include "U_filtro.h"
#include "U_libgeom.h"
#include "Ze_help.h"
#include "U_viste.h"

class CerchioCritico;
class cStriscia;
struct CellaMaglia;
struct CacheGrafica;


// What the drawing routines read and write of the results window. The
// window owns one, keeps its fonts made from the project's drawing fonts
// (CreaFontGrafica) and passes it to every routine.
struct StatoGrafica {
    int Vista = VISTA_PROFILO;        // current view, 0..12
    // "Fillatura dei terreni nella vista Diagrammi Superficie".
    int FillaturaVistaSuperfici = 0;
    TColor ColoreSfondo = clWhite;    // background of the window
    int RigaNodo = -1;                // selected node of the centre grid (view 1), -1 none
    // Views 2 and 3 draw the grid alone (a figure of its own), the legend
    // at the grid's right.
    bool SoloMaglia = false;
    int ColonnaNodo = -1;
    // The conditions filter of view 7 (owned by the window; null before its
    // first use: the centres are then drawn).
    const OPZ_VIS* FiltroCondizioni = nullptr;

    // The fonts of the window, made from the project's drawing fonts.
    TFont FontQuoteParziali;          // dimension rows: partial distances
    TFont FontQuoteProgressive;       // progressive abscissae
    TFont FontQuoteAltimetriche;      // elevations and water table
    TFont FontQuoteInterventi;        // intervention labels
    TFont FontCarichi;                // loads
    TFont FontGenerale;               // general drawing font
    TFont FontNumeriNodi;             // model point numbers
    TFont FontTerreni;                // soil descriptions and legend
    TFont FontSuperfici;              // grid values, centre labels, FS box, contour labels
    TFont FontQuinto;                 // the fifth drawing font
    TFont FontVista[2];               // the two fonts of the diagram views
    TFont FontDialogo;                // the font of the font dialog (map legend values)

    // The window's own canvas, for what is shown on screen only and never
    // exported (the selected slice in red); null: not drawn.
    TCanvas* CanvasFinestra = nullptr;

    // Out: the surface counter, written when a routine makes a surface the
    // current one ("3 / 120   [...]"); ContatoreAggiornato is set then.
    std::string TestoContatore;
    int ContatoreAggiornato = 0;

    // The kept computations of the grid and conditions views.
    std::shared_ptr<CacheGrafica> Cache;

    // The device the views are fitted for: its size and its readable text
    // floor (device units), so that the fitting leaves room for texts that
    // the floor draws larger than their drawing size; 0 while unknown.
    int LarghezzaDispositivo = 0;
    int AltezzaDispositivo = 0;
    int TestoMinimoDispositivo = 0;
    // The least height of the capital letters on the device (device units):
    // the window's interface font on a screen, 1.8 mm on paper; 0 none.
    // The window raises its fonts to it as it paints.
    double MaiuscoleMinime = 0.0;

    // Out: where the soil legend and the bar of the map's legend were drawn
    // last (logical units), for the pick of the legend to drag it.
    TRect RiquadroLegendaDisegnato;
    TRect RiquadroMappaDisegnato;

    StatoGrafica();
};

// Makes the window's fonts from the project's drawing fonts (OpzioniDisegno,
// FontDisegno): a LOGFONT of height 0 takes the dialog font's face with the
// height trunc(min(width, height) x scale / 50) of the model extent.
void CreaFontGrafica(StatoGrafica& stato);

// The device of w x h units at the resolution (dots per inch) that the next
// fittings are made for.
void ImpostaDispositivoGrafica(StatoGrafica& stato, int larghezza, int altezza, int dpi);

// Drops the kept contour lines and colour map: the next paint builds them
// again. Call it when the results, the conditions filter or the view change
// (the routines also notice by themselves a change of the grid's cells, its
// size, the extremes of the results or the scale).
void InvalidaCacheGrafica(StatoGrafica& stato);

// ---------------------------------------------------------------------------
// Fitting of the views.

// The limits of the current picture (logical units) and the margins added by
// the last fitting; the captions and the page layout read them.
struct LimitiDisegnoRisultati {
    int32_t Sinistra = 0;
    int32_t Destra = 0;
    int32_t Basso = 0;
    int32_t Alto = 0;
    // Basso and Alto widened to the whole dimension strip where the view
    // shows one: the bounds of an exported or report picture.
    int32_t BassoImmagine = 0;
    int32_t AltoImmagine = 0;
    double MargineOrizzontale = 0.0;
    double MargineVerticale = 0.0;
};
extern LimitiDisegnoRisultati LimitiDisegno;

// Whether the view shows the dimension strip: those of the whole section
// do; the diagrams, the accelerograms and the views of a surface's detail
// (its forces, the water tables tried, the positions of a work) do not.
bool VistaConStriscia(int vista);

// Fits the current view: the box, the extent of the view record and the
// drawing limits, by view code. An extent that would be zero (a degenerate
// model, surface or band) is kept at one logical unit at least, so that the
// mapping always gets a usable window. Views 8 with the water-level kind and
// 10 with another kind change nothing (false). The figure of the grid alone
// (stato.SoloMaglia, views 2 and 3) is framed on the grid at its own scale
// (ScalaFiguraMaglia).
bool CalcolaEstensioneVista(const StatoGrafica& stato, FinestraZoom& z);

// Vertical band of the slice diagrams of view 6, set by their drawing: the
// ordinate (metres) where the diagrams begin and the height they take below
// it (for each diagram its value range times its drawing factor, plus 2 m).
// While no drawing has set a height, view 6 is fitted 2 m under the lowest
// slice base.
struct FasciaDiagrammiStrisce {
    double Inizio = 0.0;
    double Altezza = 0.0;
};
extern FasciaDiagrammiStrisce FasciaDiagrammi;

// The lowest ordinate over the lower-left corners of the current slices
// (1e20 with none).
double QuotaMinimaStrisce();
// Mean height of n slices: sum of width x (left height + right height) / 2
// over the sum of the widths; 0 for no slice or no width.
double AltezzaMediaStrisce(int n, const cStriscia* strisce);

// ---------------------------------------------------------------------------
// Analysed surfaces.

// |xF - xI|, |yF - yI| of the two ends.
PuntoR IngombroSuperficie(const CerchioCritico& rec);
// The abscissa labels of the two ends (status 1 or 10 of the current method).
void DisegnaQuoteSuperficie(const CerchioCritico& rec, Ze_Dxf* dxf, const TFont* font);
// The centre mark, the radius line(s) and, with a font, their labels.
void DisegnaCentroSuperficie(const CerchioCritico& rec, Ze_Dxf* dxf, const TFont* font);
// The surface line at the scale k, then its centre.
void DisegnaSuperficie(const CerchioCritico& rec, Ze_Dxf* dxf, double k, const TFont* font);
// The safety-factor box anchored at OpzioniGriglia.RiquadroFS, whose extent
// it writes back.
void DisegnaFSSuperficie(const CerchioCritico& rec, Ze_Dxf* dxf, const TFont* font);
// The value text of one line of the FS box (method m) without the caption:
// the surface's own factor; into aggiunti (when given) what "Tutti" adds to
// it, named, which the box writes on a line under it ("" for nothing).
std::string TestoFSSuperficie(const CerchioCritico& rec, int metodo, std::string* aggiunti = nullptr);

// One exclusion limit: kind 0 "Xvalle minore di", 1 "Xmonte maggiore di",
// 2 "Y inferiore minore di"; with etichetta, kinds 0 and 1 write "xv"/"xm".
void DisegnaLimiteEsclusione(Ze_Dxf* dxf, int tipo, int etichetta);
// The limits switched on in CondizioniEsclusione (kinds 0, 1, 2), labelled.
void DisegnaLimitiEsclusione(Ze_Dxf* dxf);

// ---------------------------------------------------------------------------
// Base layers and slices.

// Slices of analysed surface i (sliced again and computed in detail when the
// slice array holds another surface); the selected slice in red on the
// window's canvas.
void DisegnaStrisceSuperficie(StatoGrafica& stato, Ze_Dxf* dxf, int i);
// The selected slice of the current slices in red on a canvas (the overlay
// of the screen); nothing without a selected slice.
void DisegnaStrisciaSelezionata(TCanvas* canvas, double scala);
// Strata, the soil legend (view 0) and their labels (unless left for
// later: etichette false; the legend then with them) and the point numbers.
void DisegnaStratigrafia(StatoGrafica& stato, Ze_Dxf* dxf, bool etichette = true);
// The labels of the strata, each placed as one block by the device's
// registry of texts when it has one (after the interventions and loads, so
// that they keep off those).
void DisegnaEtichetteStrati(StatoGrafica& stato, Ze_Dxf* dxf);
// Model surface k (0 the ground profile), red when k equals selezionata.
void DisegnaSuperficieModello(StatoGrafica& stato, Ze_Dxf* dxf, int k, int selezionata);
// The soil legend. Until the user places it (its anchor is still the top left
// corner of the extent, LegendaInFascia) it has a band of its own over the
// section and its dimension strip, its entries in rows from the section's
// left end to the picture's right edge, or across the picture's whole width
// where that needs fewer rows, above what the picture holds so far over the
// section (on a device with a registry of texts); placed, it stands at
// OpzioniGriglia.RiquadroLegenda, whose extent it writes back. Its rows are
// as tall as the canvas draws their texts; its box is reserved in the
// device's registry of texts and kept in stato.RiquadroLegendaDisegnato.
void DisegnaLegendaTerreni(StatoGrafica& stato, Ze_Dxf* dxf);
bool LegendaInFascia();
// The top (metres) of what the views draw of the model: its surfaces (the
// ground profile, the strata's boundaries), the water lines, the loads and
// works shown; the extent's top without any. The extent may reach far
// above the ground: the pictures stop at the model.
double CimaModello();
// The size the font button gave one of the drawing's fonts of stato, as a
// share of the drawing's own (never under 1): the floor of its texts on a
// device grows with it.
double QuotaFont(const StatoGrafica& stato, const TFont& f);
// The height (logical units) of the legend's band over the section for
// texts of the height h in rows of the width given, reckoned from the
// characters of the labels; 0 when the view has no band.
double AltezzaFasciaLegenda(const StatoGrafica& stato, double h, double larghezza);
// The width of the legend's column beside the section for texts of the
// height h, reckoned as AltezzaFasciaLegenda; 0 when the view has no band.
double LarghezzaColonnaLegenda(const StatoGrafica& stato, double h);
// Whether the legend's band stands beside the section, at its right, not
// over it: on a device so much wider than the section that a column there
// lets the section be drawn larger (its texts at the device's floor as the
// font button raised them).
bool LegendaAlLato(const StatoGrafica& stato);
// The water lines and, when asked, the filled water body.
void DisegnaFaldeRisultati(StatoGrafica& stato, Ze_Dxf* dxf);
// The interventions and, when asked, their names.
void DisegnaInterventiRisultati(StatoGrafica& stato, Ze_Dxf* dxf);

// ---------------------------------------------------------------------------
// Dimension strip.

// The strip with its values in the fixed mode of the device's registry of
// texts: a value that would cover another is left out.
void DisegnaQuotature(StatoGrafica& stato, Ze_Dxf* dxf);
// How far the strip's values reach left of the extent (logical units), at
// least altezzaMinima high: the first abscissa and the turned heights.
int64_t SporgenzaFasceQuote(const StatoGrafica& stato, int altezzaMinima = 0);
// Reserves the strip's zone in the registry, so that no label enters it.
void RiservaStrisciaQuote(const StatoGrafica& stato, RegistroTesti& registro);
// The vertical reach of the strip DisegnaQuotature draws, logical units:
// its rows and the turned values under (or over) them, whose length is
// reckoned from the font height (no canvas needed), taken at least as
// altezzaMinima (the device's floor in logical units). False without a
// strip.
bool IngombroFasceQuote(const StatoGrafica& stato, int32_t& basso, int32_t& alto, int altezzaMinima = 0);
// The rows at the strip ordinate y0 (logical units) for n points.
void DisegnaFasceQuote(StatoGrafica& stato, Ze_Dxf* dxf, int y0, int n, const PuntoR* punti);
// The text of a dimension value: |v| < 0.00001 is 0; two decimals in the
// length unit; in brackets for the water row.
std::string TestoQuota(double v, int falda);

// ---------------------------------------------------------------------------
// Centre grid and surfaces by conditions.

// The required safety factor of the grid marks and of the map (by design
// code, check type and seismic action).
double FSRichiestoGriglia();
double FSRichiestoMappa();
// Colour of a node mark: silver unless computed; red up to 1, blue below the
// required value, green otherwise.
TColor ColoreNodo(int stato, double fs, double richiesto);
void DisegnaGrigliaCentri(StatoGrafica& stato, Ze_Dxf* dxf);
void DisegnaCroceNodo(Ze_Dxf* dxf, int x, int y, int mezzo, int stato, double fs);
// Every surface not left out: in view 1 those of the selected grid node
// (fuoriSelezione 0), in view 7 those the conditions keep (fuoriSelezione
// 0, FiltraSuperfici) and the results filter does not hide. The last
// becomes current and the counter names it; a surface repeated for another
// case is drawn once.
void DisegnaSuperficiFiltrate(StatoGrafica& stato, Ze_Dxf* dxf);
// Inside a long work (LavoroLungo::Corrente: the window's drawing of many
// surfaces outside its paint, a figure of the report) it builds the lines
// and draws in steps between pieces of its layers, each followed by the
// work's Prosegui with the share drawn so far; when that answers no the
// drawing stops there, leaving what it drew.
// Whether the last DisegnaSuperficiFiltrate was stopped by its work.
bool DisegnoSuperficiInterrotto();
// Whether the surfaces drawn show their centres and radii (in view 7 the
// conditions may leave them out).
bool CentriVisibili(const StatoGrafica& stato);
// The highest centre of the surfaces view 7 shows (generic ones have none);
// -1e300 when none is shown. Kept with the results (U_contirisultati.h).
double CimaCentriCondizioni();
void DisegnaPolilineaSuperficie(StatoGrafica& stato, Ze_Dxf* dxf, int i, const cPolilinea& linea);
// The surface counter text of surface i: "i+1 / N  " and the case text.
std::string TestoContatoreSuperficie(int i);

// ---------------------------------------------------------------------------
// FS contours and colour map. Why centres have no factor on the map (its
// white cells) and why a figure of the grid is left out: U_cellebianche.h.

// A value of a centre above this is no factor on the map (a centre whose
// surfaces are all flagged holds the lowest of them plus the flag's offset):
// its cell is white.
inline constexpr double VALORE_SENZA_FATTORE_MAPPA = 100000.0;
// The one rule for a centre's value on the map, on the contours and in
// their levels: its lowest factor (in fs when given) where it was computed
// and holds a factor; false where the map shows none (not computed, or
// above VALORE_SENZA_FATTORE_MAPPA).
bool FattoreDelCentro(const CellaMaglia& c, double* fs);
// Crossing of one level with a grid triangle (kind 1 upper, -1 lower) at
// node (i, j): the points where it crosses the triangle's edges, on every
// edge whose ends' factors differ (however little) and lie on its two sides
// or on it. False when the triangle is wholly above or below the level,
// gives fewer than two distinct points (it touches it at a node only), or
// has a node without a value (FattoreDelCentro).
bool IntersezioneIsolinea(int tipo, int i, int j, PuntoR& p1, PuntoR& p2, double livello);
// The label (the level's text) along the segment from primo to secondo,
// turned with it (never upside down) and centred on its middle.
void EtichettaIsolinea(StatoGrafica& stato, Ze_Dxf* dxf, PuntoR secondo, PuntoR primo, const std::string& testo);
// View 2: the ten levels over the range of the map's scale, each labelled
// at most twice (once a line, the longest lines first) on a straight
// stretch of its line, which breaks for the label, where no other line or
// label comes near; the lowest, the lowest factor, is a dot at its node.
// When the dot is drawn or a level drawn has no label, a legend of the
// levels drawn (their colours and values, from the lowest factor) stands
// beside the section as the map's; beside the grid alone always.
void DisegnaCurveLivello(StatoGrafica& stato, Ze_Dxf* dxf);
// The ten contour levels of the results' grid (level k in the colour of step
// k of the scale), increasing over the range of the map's scale whatever
// its width: the lowest factor on the grid and nine evenly above it, up to
// the highest or the cap; none without a factor on the grid.
std::vector<double> LivelliCurve();
// The text of a value of the grid's figures (a contour level on its line
// and in the levels' legend, the ends of the map's blocks): fixed, C locale, the decimals given (DecimaliDistinti
// of the values shown together), each the value's own digit (never a zero
// put for a digit the value has); from 1e15 up with the power of ten.
std::string TestoLivello(double livello, int decimali = 3);
// The most decimals the values of the grid's figures are written with: as
// many as a double tells apart about a factor of a few units.
inline constexpr int DECIMALI_MASSIMI_LIVELLO = 15;
// The decimals (at least minimo, at most DECIMALI_MASSIMI_LIVELLO) that
// write the values (TestoLivello), in their order, each apart from the one
// before that differs from it.
int DecimaliDistinti(const std::vector<double>& valori, int minimo = 3);

// A block of the map's legend: the colour of the values from Da up to A
// (the last block up to A inclusive; with Oltre, every value above Da) and
// the text written on it.
struct BloccoMappa {
    double Da = 0.0, A = 0.0;
    bool Oltre = false;
    TColor Colore = 0;
    std::string Testo;
};
// The scale of the map, lowest block first, over the range the cap
// max(3, 2 fsMinimo) keeps the values in: ten even blocks from fsMinimo to
// fsMassimo (the highest value on the map) when that is not above the cap,
// else nine up to the cap and one of every value above it ("> 3.000"). One
// block when fsMassimo is not above fsMinimo; none when either is not a
// number.
std::vector<BloccoMappa> ScalaMappa(double fsMinimo, double fsMassimo, int noRosso);
// The block of the scale a value falls in (values below the scale in the
// first); -1 above 100000 (no factor: a white cell) or on an empty scale.
int BloccoDelValore(const std::vector<BloccoMappa>& scala, double v);
// The ends of the map's scale over the grid of the results: its low end and
// the highest cell on it. False when no cell has a factor.
bool EstremiMappa(double* basso, double* massimo);
// Colour of a map cell of value v: that of its block of the scale of
// fsMinimo and fsMassimo; white above 100000.
TColor ColoreMappa(double v, double fsMinimo, double fsMassimo, int noRosso);
// Colour of step k (0..9) of the scale (or of the no-red scale).
TColor ColoreScala(int k, int noRosso);
// Whether the map uses the no-red scale.
int ModoNoRosso();
// View 3: the coloured cells, each from midway to its neighbouring
// centres, so that they tile the grid at any step, scale and zoom (a cell
// finer than the device's pixel still covers one; where cells share a
// pixel the lowest factor shows), their zone reserved in the device's
// registry of texts (no label enters the map); and, when asked, the legend.
void DisegnaMappaFS(StatoGrafica& stato, Ze_Dxf* dxf, bool legenda = true);
// The legend of the map as DisegnaMappaFS draws it: a picture that draws it
// after its other layers places it knowing their lines.
void DisegnaLegendaMappaFS(StatoGrafica& stato, Ze_Dxf* dxf);
// The legend of the map: a column of the blocks of its scale (massimo < 0:
// the highest cell), lowest at the bottom, each with its range written on
// it in black or white, as reads best on its colour. It stands at
// OpzioniGriglia.RiquadroMappa (its left and lower edge) when that spot is
// clear of the section's body; else above the ground there. With a
// registry of texts on the device, it moves on to the nearest spot clear of
// the section's body, of the lines and texts it would cover and of the
// reserved zones; the column as drawn is written into
// stato.RiquadroMappaDisegnato (the pick of the legend). Under the column,
// where cells are white, a note says what they are (NotaCelleBianche);
// without a cell of a factor, the line of TestoVistaMagliaVuota stands in
// the column's place.
void DisegnaLegendaMappa(StatoGrafica& stato, Ze_Dxf* dxf, double massimo);
// Whether the grid of centres has a figure of its own: it is small against
// the section (a fifth of its width and of its height at most, judged on
// its real extent however fine), so that a figure of the map or of the
// contours over the whole section shows it as a patch, and its own scale
// (ScalaFiguraMaglia) spreads it over enough units to be drawn; and a
// centre of it has a factor on the map, for that figure to frame.
bool MagliaPiccola();
// The box of the grid's computed cells (logical units); empty without a
// grid of results.
RiquadroTesto RiquadroMaglia();
// The figure of the grid alone is drawn and fitted at a scale of its own
// (ScalaDisegno while this lives, when asked): fine enough that the grid
// spans some twenty thousand logical units whatever its step, so that its
// cells, lines and texts are placed finer than the figure's pixels. The
// scale as it was afterwards.
class ScalaFiguraMaglia {
public:
    explicit ScalaFiguraMaglia(bool attiva);
    ~ScalaFiguraMaglia();
    ScalaFiguraMaglia(const ScalaFiguraMaglia&) = delete;
    ScalaFiguraMaglia& operator=(const ScalaFiguraMaglia&) = delete;

private:
    double prima_;
};
// A column of coloured blocks, the first at the bottom, each with its text
// on it, and under them the lines of black text of a note when one is given
// (one a line end of it; beside the grid alone, under the grid's
// coordinates instead), placed as the map's legend; its box (logical
// units).
RiquadroTesto DisegnaColonnaLegenda(StatoGrafica& stato, Ze_Dxf* dxf,
                                    const std::vector<std::pair<TColor, std::string>>& blocchi,
                                    const std::string& nota = {});
// That line, placed as the map's legend (for the map, its box written into
// stato.RiquadroMappaDisegnato); nothing where it is empty.
void DisegnaRigaMagliaVuota(StatoGrafica& stato, Ze_Dxf* dxf, int vista);
// The relative luminance of a colour (0 black, 1 white) and the contrast
// ratio of two colours (1 to 21), as the accessibility guidelines for text
// define them.
double LuminanzaRelativa(TColor c);
double Contrasto(TColor a, TColor b);
// Black or white: the text colour of the higher contrast on the colour
// (at least 4.5:1 on any colour).
TColor ColoreTestoSu(TColor sfondo);
