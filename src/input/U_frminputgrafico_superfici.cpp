// Commands of the user failure-surface layer and of the centre-grid layer
// (search settings), and the preview of the generated circles.
#include <QMouseEvent>

#include "Dati.h"
#include "U_frminputgrafico.h"
#include "U_inputgrafico.h"
#include "Ze_help.h"

void TfrmInputGrafico::ComandoSuperficiRottura(Qt::MouseButton, Qt::KeyboardModifiers, TPoint) {}
void TfrmInputGrafico::InserisciPuntoSuperficieRottura(Qt::MouseButton, Qt::KeyboardModifiers, TPoint) {}
void TfrmInputGrafico::RilascioSuperficieRottura(Qt::KeyboardModifiers, TPoint) {}
int TfrmInputGrafico::PuntoRicercaCliccato(PuntoR) { return 0; }
int TfrmInputGrafico::LimiteEsclusioneCliccato(TPoint) { return -1; }
int TfrmInputGrafico::LatoMagliaCliccato() { return 0; }
void TfrmInputGrafico::TrascinaMaglia(Qt::KeyboardModifiers, TPoint) {}
void TfrmInputGrafico::RilascioMaglia(Qt::KeyboardModifiers, TPoint) {}
void TfrmInputGrafico::SceltaPuntoRicerca(PuntoR) {}
void TfrmInputGrafico::ZoomMaglia() {}
void TfrmInputGrafico::GeneraCerchiAnteprima() {}
void TfrmInputGrafico::DisegnaSuperficiGeneriche(Ze_Dxf, int) const {}
void TfrmInputGrafico::DisegnaMaglia(Ze_Dxf) const {}
