// Background picture to trace, import, and the export and copy of the
// graphical input's picture.
#include "U_frminputgrafico.h"
#include "Pl_canvas.h"

void TfrmInputGrafico::Importa1Click() {}
void TfrmInputGrafico::btMetaFClick(bool) {}
void TfrmInputGrafico::btSpostaMFClick(bool) {}
void TfrmInputGrafico::EliminaSfondo() {}
void TfrmInputGrafico::CalcolaRettangoloSfondo() {}
void TfrmInputGrafico::btDxfClick() {}
void TfrmInputGrafico::SalvaImmagine() {}
void TfrmInputGrafico::CopiaImmagine() {}
void TfrmInputGrafico::DisegnaSfondo(TCanvas*) const {}
