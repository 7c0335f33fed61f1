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

// The one current surface of the results (SuperficieCorrente) is the one
// every open result window shows: the results window (its counter, its
// drawing and its detail windows), the analysed-surfaces table on its row,
// the slices window on its slices, the surface's details and the chooser's
// number.
//
// After a sort or a filter the surface given (the one current before,
// found again where a sort moved it) stays current while the results
// filter shows it and the open table lists it; otherwise (and after a
// recalculation, which gives -1) the critical one of the surfaces shown
// (the lowest ratio of the factor to the required one), else the first
// one the table lists. It is sliced
// again and computed in detail with the current method, and every open
// window shows it, their contents made again.
void ImpostaSuperficieCorrente(int preferita);
// A surface chosen in a table (the surface chosen before given): it becomes
// the current one, and the other windows follow it.
void ScegliSuperficieCorrente(int superficie, int precedente);
// The windows beside the results window follow the current surface it
// shows: the table's row (when it lists the surface), the slices window
// (cut again when the results changed), the details and the chooser.
void SeguiSuperficieCorrente(bool risultatiCambiati = false);
// The current surface sliced again and computed in detail with the current
// method (nothing without one). Answers whether it was sliced.
bool DettaglioSuperficieCorrente();
// "Chiudi risultati": closes the result windows.
void ChiudiFinestreRisultati();
