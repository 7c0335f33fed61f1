// Editing commands of the intervention and the load layers.
#include <QMouseEvent>
#include <algorithm>
#include <cstdio>

#include "Dati.h"
#include "U_carico.h"
#include "U_frminputgrafico.h"
#include "U_inputgrafico.h"
#include "U_listeventi.h"
#include "U_pendio.h"

void TfrmInputGrafico::ComandoInterventi(Qt::MouseButton bottone, Qt::KeyboardModifiers, PuntoR q) {
    if (Strumento != STRUMENTO_INSERISCI) return;
    if (bottone != Qt::LeftButton || !InserisciInterventoGrafico || Pendio.NumeroSuperfici == 0) return;
    // The side of the ground profile nearest the point; a point on the
    // first vertex belongs to the first side, never to -1.
    int lato = Pendio.LatoVicino(q, 0);
    const int lati = Pendio.Superfici[0].NumeroPunti - 1;
    if (lati < 1) return;
    lato = std::clamp(lato, 0, lati - 1);
    SalvaEvento(EVENTO_INSERIMENTO_INTERVENTO);
    if (InserisciInterventoGrafico(q, lato))
        TerminaModifica();
    else
        AnnullaEvento();  // nothing changed: drop the snapshot
}

void TfrmInputGrafico::TrascinaIntervento(TPoint) {}
void TfrmInputGrafico::RilascioIntervento(Qt::KeyboardModifiers, TPoint) {}

void TfrmInputGrafico::ComandoCarichi(Qt::MouseButton bottone, Qt::KeyboardModifiers, PuntoR q) {
    if (Strumento != STRUMENTO_INSERISCI) return;
    if (bottone != Qt::LeftButton) return;
    if (!CaricoInCorso) {
        PrimoCaricoX = q.x;
        CaricoInCorso = 1;
        return;
    }
    CaricoInCorso = 0;
    RecordCarico c;
    InizializzaCarico(c);
    c.Tipo = q.x == PrimoCaricoX ? CARICO_CONCENTRATO : CARICO_DISTRIBUITO;
    c.XInizio = std::min(PrimoCaricoX, q.x);
    c.XFine = c.Tipo == CARICO_CONCENTRATO ? c.XInizio + 2.0 : std::max(PrimoCaricoX, q.x);
    c.QxInizio = c.QxFine = 0.0;
    c.QyInizio = c.QyFine = 1000.0;
    std::snprintf(c.Descrizione, sizeof c.Descrizione, "Carico %d", Pendio.NumeroCarichi + 1);
    AggiornaQuotaCarico(&c);
    SalvaEvento(EVENTO_INSERIMENTO_CARICO);
    Pendio.AggiungiCarico(c);
    CaricoCorrente = Pendio.NumeroCarichi - 1;
    TerminaModifica();
}

void TfrmInputGrafico::TrascinaCarico(TPoint) {}
void TfrmInputGrafico::RilascioCarico(Qt::KeyboardModifiers, TPoint) {}
void TfrmInputGrafico::CancellaCaricoGrafico(int, const PuntoR*) {}
void TfrmInputGrafico::ModificaCaricoGrafico(int) {}
