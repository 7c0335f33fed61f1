// The analysed surfaces as the work after a run reads them: the factor of
// a record and its ratio to the required one, the centre grid's cell that a
// record owns, and the marks of the range filter. The run, the sort and
// the closing of a run (U_ordinamento.h) and the recalculation
// (U_ricalcolo.h) all read the records through these.
//
// Extremes are always ranked on the ratio of a surface's safety factor to
// the factor required of it (FattoreResistenzaSuperficie of its seismic state
// and case) and stored as plain safety factors.
#pragma once

class CerchioCritico;
class LavoroLungo;

// The safety factor of the record by the method (column 0 of its row); 1e20
// when the record has no results.
double FSSuperficie(const CerchioCritico& rec, int metodo);
// FSSuperficie over the factor required of the surface.
double RapportoFSSuperficie(const CerchioCritico& rec, int metodo);
// The cell of the existing centre grid that the surface owns (not generic,
// generation mode 0, 1 or 3, the cell inside the grid); null when none.
struct CellaMaglia;
CellaMaglia* CellaSuperficie(const CerchioCritico& rec);
// The same when the grid's existence (MagliaEsistente) is known: the
// analysis threads do not read the results header, which the committing
// thread writes at every surface.
CellaMaglia* CellaSuperficie(const CerchioCritico& rec, bool maglia);
// 1 when the centre grid exists.
int MagliaEsistente();

// Applies FiltroSuperficiAnalizzate to every surface (nascostoFiltro); the filter
// turns itself off when it shows nothing.
void MarcaSuperficiFiltrate();
// The same in steps of some ten thousand records for each thread, each
// followed by the long work's Prosegui (the bar at the share done): false
// when it answers no (the filter's counts then left as they were).
bool MarcaSuperficiFiltrate(LavoroLungo* lavoro);
// The index of the n-th shown surface (from 0); the surface count when
// fewer are shown.
int IndiceSuperficieFiltrata(int n);
