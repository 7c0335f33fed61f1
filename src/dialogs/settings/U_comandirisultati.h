// The main window's result commands: the results summary, the analysed
// surfaces, the per-method summary, the filter, the sort and the
// recalculation, and the refreshing and closing of every result window. The
// windows themselves are in U_frmrisultatisintesi, U_frmcerchi,
// U_frmriassunto, U_frmrisstrisce, U_frmdettaglicerchio and U_frmselcerchio.
#pragma once

class QWidget;

// "Risultati": the error list when the run flagged errors, then the summary.
void ComandoRisultati(QWidget* principale);
// "Superfici calcolate": the analysed-surfaces table.
void ComandoSuperficiCalcolate(QWidget* principale);
// The results window's table of the surfaces it shows (view 7's conditions,
// view 1's node): opened at the position given, or refreshed there when the
// table is open; shown in front.
void ApriTabellaCondizioni(QWidget* grafica, int posizione);
// "Riassunto coefficienti": the per-method summary.
void ComandoRiassunto(QWidget* principale);
// "Tutti i risultati": the table and the per-method summary, and the summary
// when results exist.
void ComandoTuttiRisultati(QWidget* principale);
// "Filtro sulle superfici": the filter dialog, the marks and the message.
int ComandoFiltro(QWidget* principale);
// "Riordino": the sort dialog, then the sort and the refreshed windows.
int ComandoRiordino(QWidget* principale);
// "Ricalcolo": the method dialog, then the recalculation.
int ComandoRicalcolo(QWidget* principale);
// The result windows are composed again (after a sort, a filter or a
// recalculation).
void AggiornaFinestreRisultati();
// "Chiudi risultati": closes the result windows.
void ChiudiFinestreRisultati();
