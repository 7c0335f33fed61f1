// Editing commands of the stratigraphy layer (ground profile, strata
// boundaries, strata) and of the two water-line layers.
#include <QMouseEvent>
#include <algorithm>

#include "Dati.h"
#include "U_frminputgrafico.h"
#include "U_inputgrafico.h"
#include "U_listeventi.h"
#include "U_pendio.h"

void TfrmInputGrafico::ComandoStrati(Qt::MouseButton bottone, Qt::KeyboardModifiers, TPoint p) {
    if (Strumento != STRUMENTO_INSERISCI) return;
    const PuntoR q = AgganciaPuntoSchermo(p.x, p.y, AgganciaGriglia, 1);
    if (!PolilineaConclusa(bottone, q)) return;
    // A committed surface is checked and inserted by the model; a refused
    // one leaves the model as it was.
    cPolilinea l = PolilineaInCorso;
    SalvaEvento(EVENTO_NUOVA_SUPERFICIE);
    const int indiceTerreno = std::min(Pendio.NumeroStrati, std::max(0, ContatoriLavoro.NumeroTerreni - 1));
    if (Pendio.VerificaNuovaSuperficie(l) == 2 && Pendio.InserisciSuperficie(l, Terreni, indiceTerreno)) {
        PolilineaInCorso.Svuota();
        TerminaModifica();
    } else {
        AnnullaEvento();
        update();
    }
}

int TfrmInputGrafico::AggiungiPuntoSuperficie(int, TPoint) { return 0; }
void TfrmInputGrafico::ElasticoNuovaSuperficie(TPoint) {}
void TfrmInputGrafico::TrascinaPuntoStrati(TPoint) {}
void TfrmInputGrafico::RilascioPuntoStrati(Qt::KeyboardModifiers, TPoint) {}
void TfrmInputGrafico::EvidenziaStrato(int) {}
void TfrmInputGrafico::ModificaOggettoInterrogato() {}
void TfrmInputGrafico::PuntoDistanza(int, int) {}

void TfrmInputGrafico::ComandoFalde(Qt::MouseButton bottone, Qt::KeyboardModifiers, PuntoR q) {
    if (Strumento != STRUMENTO_INSERISCI) return;
    if (!PolilineaConclusa(bottone, q)) return;
    cPolilinea l = PolilineaInCorso;
    SalvaEvento(EVENTO_INSERIMENTO_FALDA);
    const int k = Livello == LIVELLO_FALDA ? FALDA_FREATICA : FALDA_PIEZOMETRICA;
    if (Pendio.ImpostaFalda(k, l)) {
        PolilineaInCorso.Svuota();
        TerminaModifica();
    } else {
        AnnullaEvento();
    }
}

void TfrmInputGrafico::TrascinaPuntoFalda(TPoint) {}
void TfrmInputGrafico::RilascioPuntoFalda(Qt::KeyboardModifiers, TPoint) {}
