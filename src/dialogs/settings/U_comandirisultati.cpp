#include "U_comandirisultati.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "Pl_notifica.h"
#include "U_frmcerchi.h"
#include "U_frmdettaglicerchio.h"
#include "U_frmfiltro.h"
#include "U_frmgrafica.h"
#include "U_frmriassunto.h"
#include "U_frmrisstrisce.h"
#include "U_frmrisultati_comuni.h"
#include "U_frmrisultatisintesi.h"
#include "U_frmselcerchio.h"
#include "U_progetto.h"
#include "U_ricalcolo.h"
#include "U_strisce.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"

using namespace finestre_risultati;

void AggiornaFinestreRisultati() {
    if (frmRisultatiSintesi) frmRisultatiSintesi->Aggiorna();
    if (frmRiassunto)
        frmRiassunto->Aggiorna();
    else if (frmDettagliSuperfici)
        frmDettagliSuperfici->Aggiorna();
    if (frmCerchi) frmCerchi->AggiornaElenco(frmCerchi->RigaSelezionata);
    if (frmDettagliCerchio) frmDettagliCerchio->AggiornaSuperficie();
}

void ChiudiFinestreRisultati() {
    // Each window clears its own pointer, and those of the windows it owns.
    while (frmSelCerchio) delete frmSelCerchio;
    while (frmDettagliCerchio) delete frmDettagliCerchio;
    while (frmRisStrisce) delete frmRisStrisce;
    while (frmCerchi) delete frmCerchi;
    while (frmDettagliSuperfici) delete frmDettagliSuperfici;
    while (frmRiassunto) delete frmRiassunto;
    while (frmRisultatiSintesi) delete frmRisultatiSintesi;
}

void ComandoRisultati(QWidget*) {
    if (!RisultatiPresenti()) return;
    if (!frmRisultatiSintesi) frmRisultatiSintesi = new TfrmRisultatiSintesi(nullptr, TempoAnalisi);
    frmRisultatiSintesi->show();
    frmRisultatiSintesi->raise();
}

void ComandoSuperficiCalcolate(QWidget* principale) {
    if (!frmCerchi) frmCerchi = new TfrmCerchi(principale, 0, -1);
    frmCerchi->show();
    frmCerchi->raise();
}

void ApriTabellaCondizioni(QWidget* grafica, int posizione) {
    if (frmCerchi)
        frmCerchi->AggiornaElenco(posizione);
    else
        frmCerchi = new TfrmCerchi(grafica, 1, posizione);
    frmCerchi->show();
    frmCerchi->raise();
}

void ComandoRiassunto(QWidget* principale) {
    if (!frmRiassunto) frmRiassunto = new TfrmRiassunto(principale);
    frmRiassunto->show();
    frmRiassunto->raise();
}

void ComandoTuttiRisultati(QWidget* principale) {
    ComandoSuperficiCalcolate(principale);
    ComandoRiassunto(principale);
    ComandoRisultati(principale);
}

int ComandoFiltro(QWidget* principale) {
    int r;
    {
        TfrmFiltro d(principale);
        r = d.ShowModal();
    }
    if (r != IDOK) return r;
    MarcaSuperficiFiltrate();
    const std::string n = std::to_string(FiltroSuperficiAnalizzate.SuperficiFiltrate);
    const std::string m = std::to_string(IntestazioneRisultati.NumeroSuperfici);
    MostraMessaggio(Lingua == 1 ? "Have been filtered " + n + " surfaces (" + m + ")"
                                : "Sono state filtrate " + n + " superfici (" + m + ")",
                    "");
    AggiornaRiepiloghiMetodi();
    if (frmRiassunto)
        frmRiassunto->Aggiorna();
    else if (frmDettagliSuperfici)
        frmDettagliSuperfici->Aggiorna();
    if (frmCerchi) frmCerchi->AggiornaElenco(-1);
    if (frmRisultatiSintesi) frmRisultatiSintesi->Aggiorna();
    return r;
}

namespace {

// The current surface sliced and computed again in detail with the current
// method.
void DettaglioSuperficieCorrente() {
    if (IndiceValido(SuperficieCorrente) && CreaStrisce(SuperficieCorrente)) {
        CalcolaFS(SuperficieCorrente, OpzioniAnalisi.MetodoCorrente, 1, 0);
        MetodoDettaglio = OpzioniAnalisi.MetodoCorrente;
    }
}

// The surfaces in the order of the sort for the current method's factors,
// the filter's marks and the summaries, the window answering and the sort
// stoppable; the current surface sliced and computed again in detail (its
// place may now hold another surface). false when stopped: nothing changed.
bool RiordinaRisultati() {
    if (!OrdinaSuperficiAPassi()) return false;
    DettaglioSuperficieCorrente();
    return true;
}

}  // namespace

int ComandoRiordino(QWidget* principale) {
    const int criterio = OpzioniAnalisi.CriterioRiordino, crescente = OpzioniAnalisi.RiordinoCrescente;
    int r;
    {
        TfrmRiordino d(principale);
        r = d.ShowModal();
    }
    if (r != IDOK) {
        OpzioniAnalisi.CriterioRiordino = criterio;
        OpzioniAnalisi.RiordinoCrescente = crescente;
        return r;
    }
    if (!RisultatiPresenti() || !SuperficiAnalizzate) return r;
    if (!RiordinaRisultati()) {
        // Stopped: the surfaces and the windows stay as they were, and so
        // does the order they are said to be in (a cancelled dialog's).
        OpzioniAnalisi.CriterioRiordino = criterio;
        OpzioniAnalisi.RiordinoCrescente = crescente;
        return IDCANCEL;
    }
    if (frmRiassunto) frmRiassunto->Aggiorna();
    if (frmCerchi) {
        // The current surface is looked up among the rows shown.
        frmCerchi->FiltraElenco();
        const auto& e = frmCerchi->ElencoSuperfici;
        const auto it = std::find(e.begin(), e.end(), SuperficieCorrente);
        frmCerchi->AggiornaElenco(it == e.end() ? -1 : static_cast<int>(it - e.begin()));
    }
    if (frmRisultatiSintesi) frmRisultatiSintesi->Aggiorna();
    if (frmGrafica) frmGrafica->SelezionaSuperficie(SuperficieCorrente);
    return r;
}

int ComandoRicalcolo(QWidget* principale) {
    int metodo = OpzioniAnalisi.MetodoCorrente;
    int r;
    {
        TfrmRicalcolo d(principale, &metodo);
        r = d.ShowModal();
    }
    if (r == IDOK) {
        const int precedente = OpzioniAnalisi.MetodoCorrente;
        // The extremes and grid of the method shown so far, given back
        // below if the surfaces stay in its order.
        EstremiSalvati prima;
        const uint64_t versione = SuperficiAnalizzate.Versione();
        OpzioniAnalisi.MetodoCorrente = metodo;
        const bool completo = RicalcolaSuperfici(metodo);
        // The method shown so far current again, with its extremes, grid
        // and critical surface as they were; the new method's factors and
        // summary stay, to be shown, sorted by or finished.
        auto ripristina = [&] {
            const RecordRiepilogoMetodo nuovo = RiepilogoMetodo[metodo];
            prima.Ripristina();
            RiepilogoMetodo[metodo] = nuovo;
            OpzioniAnalisi.MetodoCorrente = precedente;
        };
        if (!completo) {
            // A stopped recalculation rearranges nothing: the surfaces keep
            // their order and the method shown so far its critical surface
            // (a partial method would rank only the surfaces it reached).
            // The method is told as stopped and "Ricalcolo" offers it again.
            // (What the events let run may have moved the surfaces: then
            // the extremes kept no longer name them.)
            if (precedente != metodo && MetodiAnalizzati[precedente] && SuperficiAnalizzate.Versione() == versione) {
                ripristina();
                DettaglioSuperficieCorrente();
            }
        } else if (RisultatiPresenti() && SuperficiAnalizzate && !RiordinaRisultati() && precedente != metodo &&
                   OpzioniAnalisi.RiordinoSuperfici && CriterioDaiFattori(OpzioniAnalisi.CriterioRiordino) &&
                   MetodiAnalizzati[precedente]) {
            // The new factors take the surfaces' order as a run's do. A
            // stopped sort leaves the surfaces in the order of the previous
            // method's factors: when the criterion reads the factors, that
            // method stays current, so that the options never name an order
            // the table is not in (as a stopped "Riordino" gives back its
            // criterion).
            ripristina();
        }
        prima.Tieni();
        NotificaFinestraPrincipale(NOTIFICA_MODIFICA);
        if (frmGrafica) {
            const int s = IntestazioneRisultati.SuperficieMinimo;
            frmGrafica->MostraMetodo();
            if (IndiceValido(s)) frmGrafica->SelezionaSuperficie(s);
        }
    }
    ComandoRiassunto(principale);
    AggiornaFinestreRisultati();
    return r;
}
