// Why centres of the grid of results have no factor on the map (the map's
// white cells), read from what the run did at each of them, and why a
// figure of the grid shows nothing: the note under the map's legend, the
// line of a view that draws nothing of the factors and the report's
// "figure left out", in both languages.
//
// One reason a centre, the first of these that a surface of it gives
// (what keeps it white):
//   1. not reached: a surface of it that a stopped run generated and never
//      reached (it left the table; the grid's cell keeps the mark), or that
//      a stopped recalculation (or one of the shown surfaces only) left
//      without a status by the method. Whatever its other surfaces, the
//      centre could still get a factor;
//   2. above the FS limit: its lowest factor is flagged by the exclusion
//      conditions' FS limit;
//   3. hyper-stable: its factors are all hyper-stable;
//   4. not computed: none of its surfaces has a factor, and one of them
//      reached the method and got none (not convergent, not computable,
//      not sliced, ...); so too a centre with no surface at all;
//   5. excluded by another condition: every surface of it was excluded by
//      a condition (the generation's rules and conditions, the volume).
// A centre of computed factors is told by them, never "not computed"; it
// is "excluded" only where no surface of it came to the method.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct StatoGrafica;

enum class MotivoCentro : uint8_t {
    ConFattore,    // a factor on the map: no reason
    NonRaggiunto,
    SopraLimite,
    Iperstabile,
    NonCalcolato,
    Escluso,
};
// The reason of each centre of the grid of results by the method the grid
// shows, row after row from the grid's first row; empty without a grid of
// results.
std::vector<MotivoCentro> MotiviCentri();

// The note under the map's legend, in the language given (1 English), that
// says what its white cells are: the cells without a colour within the rows
// and columns of the coloured ones. Each reason is named only where a cell
// has it: surfaces above the FS limit of the exclusion conditions (with its
// value where the grid agrees with the conditions'), surfaces excluded by
// another condition, not reached by a stopped run or recalculation,
// hyper-stable surfaces, not computed. One reason is one line; several, or
// any after a stopped work (whose heading then names it, with how far it
// went: "analysis stopped (1200 of 2323 surfaces)"), are a heading and a
// line for each, apart at line ends. Empty without a white cell. What the
// records tell is kept in the cache of the state.
std::string NotaCelleBianche(StatoGrafica& stato, int lingua);
// Why a figure of the map (VISTA_MAPPA) or of the contours (VISTA_CURVE) of
// the results as they are would show nothing of the factors, in the
// language given (1 English): the surfaces were not generated on a grid of
// centres, no centre has a factor on the map, the map would paint one cell
// alone, the grid has no triangle of centres with a factor for a contour,
// or its factors are all the same as printed (three decimals). Where some
// centres have no factor, the reason says what they are with the reasons
// of the map's white cells (NotaCelleBianche) over the whole grid, each
// named only where a centre has it, after a stopped work with the stop.
// Empty when the figure shows something.
std::string MotivoFiguraMagliaVuota(int vista, int lingua);
// Why a grid small against its section has no figure of its own, in the
// language given (1 English): too fine for its distance from the origin of
// the coordinates for its own scale to spread it within the drawing's int
// range. Empty when it has one or needs none.
std::string MotivoFiguraMagliaSola(int lingua);
// The line a view of the map (VISTA_MAPPA) or of the contours (VISTA_CURVE)
// shows in the program's language where it draws nothing of the factors:
// the current method's want of a factor, or why the grid gives the view
// nothing (MotivoFiguraMagliaVuota, its reasons on lines of their own as
// in the note of the white cells; for the contours after "No contour
// lines: "). Empty where the map has a cell of a factor, or the contours
// no reason to be left out.
std::string TestoVistaMagliaVuota(int vista);
