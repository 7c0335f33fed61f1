#include "U_comandirisultati.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "Pl_notifica.h"
#include "U_frmcarstrisce.h"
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

namespace {

// A surface told by what it is rather than by its place, so that it is
// found again after a sort moved it: the run's number of the surface with
// its kind, case, circle, ends and volume (the numbers may repeat in
// results read from older files; the rest tells such surfaces apart).
class SuperficieRicordata {
public:
    explicit SuperficieRicordata(int i) : posto_(IndiceValido(i) ? i : -1) {
        if (posto_ >= 0) impronta_ = Impronta(SuperficiAnalizzate[posto_]);
    }
    // Its place now, -1 when no surface is it.
    int Posto() const {
        if (posto_ < 0 || !SuperficiAnalizzate) return -1;
        const int n = IntestazioneRisultati.NumeroSuperfici;
        if (posto_ < n && Impronta(SuperficiAnalizzate[posto_]) == impronta_) return posto_;
        for (int i = 0; i < n; ++i)
            if (Impronta(SuperficiAnalizzate[i]) == impronta_) return i;
        return -1;
    }

private:
    using Chiave = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, double, double, double, double, double,
                              double, double, double>;
    static Chiave Impronta(const CerchioCritico& c) {
        return {c.indice,   c.tipo,   c.caso,
                c.sisma,    c.versoSismaVerticale,
                c.centro.x, c.centro.y, c.raggio,
                c.estremoIniziale.x, c.estremoIniziale.y,
                c.estremoFinale.x,   c.estremoFinale.y,
                c.area};
    }
    int posto_;
    Chiave impronta_{};
};

// A surface the results filter shows.
bool Mostrata(int i) {
    return IndiceValido(i) && !(FiltroSuperficiAnalizzate.FiltroAttivo && SuperficiAnalizzate[i].nascostoFiltro);
}

// A surface the open table lists (any, without the table).
bool InTabella(int i) {
    if (!frmCerchi) return true;
    const auto& e = frmCerchi->ElencoSuperfici;
    return std::find(e.begin(), e.end(), i) != e.end();
}

// The critical surface of those shown: the lowest ratio of the current
// method's factor to the required one; -1 when none is shown.
int CriticaMostrata() {
    const int m = OpzioniAnalisi.MetodoCorrente;
    const int candidate[] = {m >= 0 && m < NUMERO_METODI ? RiepilogoMetodo[m].SuperficieMinimo : -1,
                             IntestazioneRisultati.SuperficieMinimo, SuperficieCritica()};
    for (const int s : candidate)
        if (Mostrata(s)) return s;
    return -1;
}

// The surface to make current after the results changed: see
// ImpostaSuperficieCorrente.
int ScegliDopoCambio(int preferita) {
    const int critica = CriticaMostrata();
    for (const int s : {preferita, critica})
        if (Mostrata(s) && InTabella(s)) return s;
    if (frmCerchi)
        for (const int s : frmCerchi->ElencoSuperfici)
            if (Mostrata(s)) return s;
    // The table lists none of the surfaces shown.
    if (Mostrata(preferita)) return preferita;
    if (critica >= 0) return critica;
    for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i)
        if (Mostrata(i)) return i;
    return -1;
}

}  // namespace

bool DettaglioSuperficieCorrente() {
    if (!IndiceValido(SuperficieCorrente) || !CreaStrisce(SuperficieCorrente)) return false;
    CalcolaFS(SuperficieCorrente, OpzioniAnalisi.MetodoCorrente, 1, 0);
    MetodoDettaglio = OpzioniAnalisi.MetodoCorrente;
    return true;
}

void SeguiSuperficieCorrente(bool risultatiCambiati) {
    const int s = SuperficieCorrente;
    if (!RisultatiPresenti() || !IndiceValido(s)) return;
    if (frmCerchi) frmCerchi->MostraSuperficie(s);
    if (frmRisStrisce) frmRisStrisce->AggiornaSuperficie(s, risultatiCambiati);
    if (frmDettagliCerchio) frmDettagliCerchio->AggiornaSuperficie();
    if (frmSelCerchio) frmSelCerchio->MostraSuperficie();
}

void ScegliSuperficieCorrente(int superficie, int precedente) {
    if (!RisultatiPresenti() || !IndiceValido(superficie)) return;
    SuperficieCorrente = superficie;
    if (frmGrafica) {
        // The results window shows it, and the others follow it there.
        frmGrafica->EvidenziaSuperficie(precedente, superficie);
        return;
    }
    DettaglioSuperficieCorrente();
    if (frmCarStrisce) frmCarStrisce->MostraDettagliSuperficie();
    SeguiSuperficieCorrente();
}

void ImpostaSuperficieCorrente(int preferita) {
    if (!RisultatiPresenti() || !SuperficiAnalizzate) return;
    const int s = ScegliDopoCambio(preferita);
    if (!IndiceValido(s)) return;
    SuperficieCorrente = s;
    // The windows beside the results window first, their contents made
    // again (the surface's results may be new, or its place another's).
    SeguiSuperficieCorrente(true);
    if (frmGrafica) {
        frmGrafica->SelezionaSuperficie(s);
        return;
    }
    DettaglioSuperficieCorrente();
    if (frmCarStrisce) frmCarStrisce->MostraDettagliSuperficie();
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
    ImpostaSuperficieCorrente(SuperficieCorrente);
    return r;
}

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
    // The surfaces in the order of the sort, the window answering and the
    // sort stoppable; the current surface is found again where it went.
    const SuperficieRicordata corrente(SuperficieCorrente);
    if (!OrdinaSuperficiAPassi()) {
        // Stopped: the surfaces and the windows stay as they were, and so
        // does the order they are said to be in (a cancelled dialog's).
        OpzioniAnalisi.CriterioRiordino = criterio;
        OpzioniAnalisi.RiordinoCrescente = crescente;
        return IDCANCEL;
    }
    if (frmRiassunto) frmRiassunto->Aggiorna();
    // The rows in their new order, on the current surface where it went.
    if (frmCerchi) frmCerchi->AggiornaElenco(-1);
    if (frmRisultatiSintesi) frmRisultatiSintesi->Aggiorna();
    ImpostaSuperficieCorrente(corrente.Posto());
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
            if (precedente != metodo && MetodiAnalizzati[precedente] && SuperficiAnalizzate.Versione() == versione)
                ripristina();
        } else if (RisultatiPresenti() && SuperficiAnalizzate && !OrdinaSuperficiAPassi() && precedente != metodo &&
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
        if (frmGrafica) frmGrafica->MostraMetodo();
    }
    ComandoRiassunto(principale);
    AggiornaFinestreRisultati();
    // The lowest-factor surface of the method now current becomes the
    // current one in every window, with its factors.
    if (r == IDOK) ImpostaSuperficieCorrente(-1);
    return r;
}
