// Editing commands of the intervention and the load layers.
//
// Every edit works on the global model in place and is checked before it is
// kept: the model as it stood before the edit is held aside (a whole copy,
// children of the interventions included) and becomes one undo level only
// when the edit is kept and has changed something. A refused or cancelled
// edit gets that copy back, so the model is left exactly as it was and the
// undo history is not touched.
#include <QCursor>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_canvas.h"
#include "Pl_messaggi.h"
#include "Pl_notifica.h"
#include "U_carico.h"
#include "U_frmcaricodistribuito.h"
#include "U_frmelencocarichi.h"
#include "U_frminputgrafico.h"
#include "U_frminterventiinseriti.h"
#include "U_inputgrafico.h"
#include "U_intervento.h"
#include "U_listeventi.h"
#include "U_pendio.h"
#include "U_terraarmata.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "Ze_utility.h"

namespace {

std::vector<uint8_t> ByteModello(const cPendio& p) {
    BinWriter w;
    ScriviPendio(p, w);
    return w.Buffer();
}

std::vector<uint8_t> RecordIntervento(const cIntervento* r) {
    BinWriter w;
    ScriviIntervento(w, r);
    return w.Buffer();
}

// The intervention whose stored record is this one, the one at index
// `prima` first; -1 when none is.
int InterventoConRecord(const std::vector<uint8_t>& record, int prima) {
    if (record.empty() || !Pendio.Interventi) return -1;
    if (prima >= 0 && prima < Pendio.NumeroInterventi && RecordIntervento(Pendio.Interventi[prima]) == record)
        return prima;
    for (int i = 0; i < Pendio.NumeroInterventi; ++i)
        if (RecordIntervento(Pendio.Interventi[i]) == record) return i;
    return -1;
}

int IndiceIntervento(const cIntervento* r) {
    for (int i = 0; r && Pendio.Interventi && i < Pendio.NumeroInterventi; ++i)
        if (Pendio.Interventi[i] == r) return i;
    return -1;
}

std::vector<const cIntervento*> OggettiInterventi() {
    std::vector<const cIntervento*> v;
    for (int i = 0; Pendio.Interventi && i < Pendio.NumeroInterventi; ++i) v.push_back(Pendio.Interventi[i]);
    return v;
}

// The index of the intervention that was not in the model before (the one
// an insertion or an edit put in); -1 when there is none.
int InterventoNuovo(const std::vector<const cIntervento*>& prima) {
    for (int i = 0; Pendio.Interventi && i < Pendio.NumeroInterventi; ++i)
        if (std::find(prima.begin(), prima.end(), Pendio.Interventi[i]) == prima.end()) return i;
    return -1;
}

// Keeps the interventions in order of abscissa after one has moved; stable,
// so that interventions at the same abscissa keep their order.
void RiordinaInterventi() {
    if (!Pendio.Interventi) return;
    std::stable_sort(Pendio.Interventi, Pendio.Interventi + Pendio.NumeroInterventi,
                     [](const cIntervento* a, const cIntervento* b) { return a->Posizione.x < b->Posizione.x; });
}

const cPolilinea* Profilo() {
    if (Pendio.NumeroSuperfici < 1 || !Pendio.Superfici) return nullptr;
    const cPolilinea* l = &Pendio.Superfici[0].Polilinea;
    return l->NumeroVertici() >= 2 ? l : nullptr;
}

// True when the ground profile spans the abscissa: loads and interventions
// stand on the profile, never beyond its ends.
bool SulProfilo(double x) {
    const cPolilinea* l = Profilo();
    if (!l || !std::isfinite(x)) return false;
    const double a = l->Vertice(0).x, b = l->Vertice(l->NumeroVertici() - 1).x;
    return x >= std::min(a, b) - 1e-9 && x <= std::max(a, b) + 1e-9;
}

// The side of the ground profile nearest q. A point that projects onto no
// side (beyond the first or the last vertex, or in the outer corner of a
// bend) takes the side whose nearest point is nearest, ends included, so
// that every point of the model has a side.
int LatoProfiloVicino(PuntoR q) {
    const int lato = Pendio.LatoVicino(q, 0);
    if (lato >= 0) return lato;
    const cPolilinea* l = Profilo();
    if (!l) return -1;
    int migliore = -1;
    double minima = 0.0;
    for (int i = 0; i + 1 < l->NumeroVertici(); ++i) {
        const PuntoR a = l->Vertice(i), d = l->Vertice(i + 1) - a;
        const double l2 = d.x * d.x + d.y * d.y;
        const double t = l2 > 0.0 ? std::clamp(((q.x - a.x) * d.x + (q.y - a.y) * d.y) / l2, 0.0, 1.0) : 0.0;
        const double dist = q.Distanza(PuntoR(a.x + t * d.x, a.y + t * d.y));
        if (migliore < 0 || dist < minima) {
            migliore = i;
            minima = dist;
        }
    }
    return migliore;
}

// The load editor on a record; its modal result (1 accepted).
int EditorCarico(RecordCarico& c) {
    TfrmCaricoDistribuito d(nullptr, &c);
    frmCaricoDistribuito = &d;
    const int esito = d.ShowModal();
    frmCaricoDistribuito = nullptr;
    return esito;
}

void AggiornaElencoCarichi() {
    if (frmElencoCarichi) frmElencoCarichi->Aggiorna();
}

void AggiornaElencoInterventi() {
    if (frmInterventiInseriti) frmInterventiInseriti->Aggiorna();
}

bool Conferma(const char* domanda, int pulsanti) {
    const int si = pulsanti == MB_OKCANCEL ? IDOK : IDYES;
    return ChiediMessaggio(domanda, pulsanti, std::string()) == si;
}

// Moves a load along the profile: its first abscissa to x, a distributed
// load keeping its length, the height taken from the ground again.
void PortaCarico(RecordCarico& c, double x) {
    if (c.Tipo == CARICO_DISTRIBUITO) c.XFine = x + (c.XFine - c.XInizio);
    c.XInizio = x;
    AggiornaQuotaCarico(&c);
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared by the commands

bool TfrmInputGrafico::ConcludiModificaModello(const cPendio& prima, int codice) {
    if (ByteModello(prima) == ByteModello(Pendio)) return false;
    // The history keeps the model before the edit: it is pushed as that
    // model, and the edited one is put back (as equal copies: indices into
    // the model still hold afterwards, pointers to its objects do not).
    const cPendio dopo(Pendio);
    Pendio = prima;
    SalvaEvento(codice);
    Pendio = dopo;
    TerminaModifica();
    return true;
}

void TfrmInputGrafico::ImpostaInterventoSelezionato(int i) {
    const bool valido = Pendio.Interventi && i >= 0 && i < Pendio.NumeroInterventi;
    InterventoSelezionato = valido ? i : -1;
    InterventoScelto = valido ? RecordIntervento(Pendio.Interventi[i]) : std::vector<uint8_t>();
}

void TfrmInputGrafico::FineTrascinamento() {
    StatoTrascinamento = 0;
    PendioSalvato.reset();
    setCursor(Qt::ArrowCursor);
}

void TfrmInputGrafico::AnnullaTrascinamentoInterventiCarichi() {
    if (!StatoTrascinamento || !PendioSalvato || (Livello != LIVELLO_INTERVENTI && Livello != LIVELLO_CARICHI)) return;
    Pendio = *PendioSalvato;
    FineTrascinamento();
    ImpostaInterventoSelezionato(InterventoSelezionato);
    update();
}

// ---------------------------------------------------------------------------
// Interventions

void TfrmInputGrafico::ComandoInterventi(Qt::MouseButton bottone, Qt::KeyboardModifiers, PuntoR q) {
    switch (Strumento) {
        case STRUMENTO_INSERISCI:
            if (bottone == Qt::LeftButton) InserisciInterventoGrafico(q);
            break;
        case STRUMENTO_MODIFICA: {
            const int i = Pendio.InterventoVicino(q);
            if (i >= 0) ModificaInterventoGrafico(i);
            break;
        }
        case STRUMENTO_SELEZIONA:
        case STRUMENTO_SPOSTA:
            if (bottone == Qt::LeftButton) SelezionaIntervento(q);
            break;
        case STRUMENTO_CANCELLA: CancellaInterventoGrafico(q); break;
        default: break;
    }
}

void TfrmInputGrafico::EseguiDialogoIntervento(const std::function<int()>& dialogo, int codice) {
    const cPendio prima(Pendio);
    const std::vector<const cIntervento*> oggetti = OggettiInterventi();
    if (dialogo() != 1) {
        // Cancelled or refused: whatever the dialogs did, nothing stays.
        if (ByteModello(prima) != ByteModello(Pendio)) Pendio = prima;
        return;
    }
    FaseGrafica = 0;
    setCursor(Qt::ArrowCursor);
    // The intervention put in (an edited one is a new object too), in its
    // place in order of abscissa, becomes the selection.
    const int nuovo = InterventoNuovo(oggetti);
    ConcludiModificaModello(prima, codice);
    ImpostaInterventoSelezionato(nuovo);
    AggiornaElencoInterventi();
    update();
}

void TfrmInputGrafico::InserisciInterventoGrafico(PuntoR q) {
    if (!SulProfilo(q.x)) return;
    EseguiDialogoIntervento([q] { return InserisciIntervento(q, 1); }, EVENTO_INSERIMENTO_INTERVENTO);
}

void TfrmInputGrafico::ModificaInterventoGrafico(int i) {
    if (!Pendio.Interventi || i < 0 || i >= Pendio.NumeroInterventi) return;
    ImpostaInterventoSelezionato(i);
    update();
    EseguiDialogoIntervento([i] { return ModificaIntervento(i); }, EVENTO_MODIFICA_INTERVENTO);
}

void TfrmInputGrafico::SelezionaIntervento(PuntoR q) {
    ImpostaInterventoSelezionato(Pendio.InterventoVicino(q));
    update();
    if (Strumento != STRUMENTO_SPOSTA || InterventoSelezionato < 0) return;
    // The drag starts: the model before it is kept for the release.
    PendioSalvato = std::make_unique<cPendio>(Pendio);
    StatoTrascinamento = 1;
    setCursor(Qt::PointingHandCursor);
    Mappatura m;
    if (ImpostaMappatura(m)) {
        const TPoint d = m.LogicoADispositivo(q.ConvertiTPoint(ScalaDisegno));
        QCursor::setPos(mapToGlobal(QPoint(d.x, d.y)));
    }
}

void TfrmInputGrafico::TrascinaIntervento(TPoint p) {
    if (Strumento != STRUMENTO_SPOSTA || !StatoTrascinamento || !PendioSalvato) return;
    if (!Pendio.Interventi || InterventoSelezionato < 0 || InterventoSelezionato >= Pendio.NumeroInterventi) return;
    const double s = ScalaDisegno;
    const double x = p.x / s;
    // Beyond the ends of the profile the intervention waits at the last
    // place it could stand.
    if (!SulProfilo(x)) return;
    const PuntoR posizione(x, Pendio.QuotaProfiloIntervento(PuntoR(x, p.y / s)));
    Pendio.Interventi[InterventoSelezionato]->AssegnaPosizione(posizione);
    update();
}

void TfrmInputGrafico::RilascioIntervento(Qt::KeyboardModifiers, TPoint p) {
    if (!StatoTrascinamento || !PendioSalvato) return;
    const std::unique_ptr<cPendio> prima = std::move(PendioSalvato);
    FineTrascinamento();
    if (!Pendio.Interventi || InterventoSelezionato < 0 || InterventoSelezionato >= Pendio.NumeroInterventi) {
        Pendio = *prima;
        update();
        return;
    }
    const double s = ScalaDisegno;
    const PuntoR t(p.x / s, p.y / s);
    cIntervento* iv = Pendio.Interventi[InterventoSelezionato];
    auto rifiuta = [&] {
        // The whole model as it was before the press: the intervention with
        // its anchors and pile rows, and everything else.
        Pendio = *prima;
        ImpostaInterventoSelezionato(InterventoSelezionato);
        NotificaFinestraPrincipale(NOTIFICA_GRAFICA);
        update();
    };
    if (!SulProfilo(t.x)) return rifiuta();
    if (iv->Tipo == TIPO_TERRA_ARMATA) {
        // Seated on the profile at the abscissa of the release, or at its
        // ordinate on a vertical side; then moved to the top of the side it
        // stands on, which must be steep enough.
        const cPolilinea& profilo = *Profilo();
        const int k = TrovaRettaPiuVicina(profilo.Vertici(), profilo.NumeroVertici(), t);
        double y = Pendio.QuotaSuperficie(0, t.x);
        if (k >= 0) {
            const PuntoR a = profilo.Vertice(k), b = profilo.Vertice(k + 1);
            if (InclinazioneRetta(a.x, a.y, b.x, b.y) == 2) y = t.y;
        }
        auto* ta = static_cast<cTerraArmata*>(iv);
        ta->AssegnaPosizione(PuntoR(t.x, y));
        int lato = -1;
        if (!Pendio.VerificaPendenzaTerraArmata(ta, &lato)) {
            MessageDlg(Testo("Pendenza tratto profilo non congruente con la posizione della terra armata",
                             "Profile's slope not consistent with position renforced earth"),
                       mtError, mbOK);
            Pendio = *prima;
            ImpostaInterventoSelezionato(InterventoSelezionato);
            update();
            return;
        }
        if (lato >= 0) {
            ta->AltezzaBlocco = profilo.Vertice(lato + 1).y - profilo.Vertice(lato).y;
            ta->VerificaSagoma(Pendio.PoligonoPendio());
        }
    } else {
        iv->AssegnaPosizione(PuntoR(t.x, Pendio.QuotaProfiloIntervento(t)));
    }
    // Another intervention standing at the same place: the move is refused.
    if (!Pendio.PosizioneInterventoLibera(iv->Posizione, InterventoSelezionato)) return rifiuta();
    RiordinaInterventi();
    const int i = IndiceIntervento(iv);
    ConcludiModificaModello(*prima, EVENTO_SPOSTA_INTERVENTO);
    ImpostaInterventoSelezionato(i);
    AggiornaElencoInterventi();
    update();
}

void TfrmInputGrafico::CancellaInterventoGrafico(PuntoR q) {
    if (Pendio.NumeroInterventi == 0) return;
    const int i = Pendio.InterventoVicino(q);
    if (i < 0) return;
    ImpostaInterventoSelezionato(i);
    CancellaInterventoSelezionato();
    // Kept or deleted, it is drawn plain again.
    ImpostaInterventoSelezionato(-1);
    update();
}

void TfrmInputGrafico::CancellaInterventoSelezionato() {
    if (StatoTrascinamento) return;
    // The selection is the intervention that was selected: since then the
    // model may have changed under the index (undo, the intervention list),
    // and the index may name another one or none.
    const int i = InterventoConRecord(InterventoScelto, InterventoSelezionato);
    if (i < 0) {
        ImpostaInterventoSelezionato(-1);
        update();
        return;
    }
    ImpostaInterventoSelezionato(i);
    update();
    if (!Conferma(Testo("Eliminare l'intervento selezionato ?", "Delete the selected retaining structure ?"),
                  MB_OKCANCEL)) {
        NotificaFinestraPrincipale(NOTIFICA_GRAFICA);
        update();
        return;
    }
    const cPendio prima(Pendio);
    if (!Pendio.EliminaIntervento(i)) return;
    ImpostaInterventoSelezionato(-1);
    ConcludiModificaModello(prima, EVENTO_CANCELLA_INTERVENTO);
    AggiornaElencoInterventi();
    if (AggiornaListaEventi) AggiornaListaEventi();
    update();
}

// ---------------------------------------------------------------------------
// Loads

void TfrmInputGrafico::ComandoCarichi(Qt::MouseButton bottone, Qt::KeyboardModifiers stato, PuntoR q) {
    if (Strumento == STRUMENTO_INSERISCI) {
        if (bottone == Qt::LeftButton) InserisciCaricoGrafico((stato & Qt::ControlModifier) ? 1 : 0, q);
        return;
    }
    if (Strumento == STRUMENTO_CANCELLA) {
        CancellaCaricoGrafico(-1, &q);
        return;
    }
    CaricoCorrente = Pendio.CaricoVicino(q);
    update();
    if (Strumento == STRUMENTO_MODIFICA) {
        ModificaCaricoGrafico(CaricoCorrente);
        return;
    }
    if (Strumento != STRUMENTO_SPOSTA || CaricoCorrente < 0) return;
    // The drag starts on the load's point of application.
    const RecordCarico& c = Pendio.Carichi[CaricoCorrente];
    PendioSalvato = std::make_unique<cPendio>(Pendio);
    StatoTrascinamento = 1;
    Mappatura m;
    if (ImpostaMappatura(m)) {
        const TPoint d = m.LogicoADispositivo(PuntoR(c.XInizio, c.Quota).ConvertiTPoint(ScalaDisegno));
        QCursor::setPos(mapToGlobal(QPoint(d.x, d.y)));
    }
}

void TfrmInputGrafico::CreaCarico(int, int lato, PuntoR q) {
    RecordCarico c;
    InizializzaCarico(c);
    std::snprintf(c.Descrizione, sizeof c.Descrizione, "%s %d", Testo("Carico", "Load"), Pendio.NumeroCarichi + 1);
    c.Tipo = CARICO_CONCENTRATO;
    c.Durata = CARICO_PERMANENTE;
    c.XInizio = q.x;
    c.XFine = q.x + 2.0;
    c.QxInizio = c.QxFine = 0.0;
    c.QyInizio = c.QyFine = 1000.0;
    const cPolilinea* profilo = Profilo();
    if (lato >= 0 && profilo && lato + 1 < profilo->NumeroVertici()) {
        // A horizontal force to the right at the middle of the side, at the
        // height of the click.
        c.XInizio = (Pendio.PuntoProfilo(lato).x + Pendio.PuntoProfilo(lato + 1).x) / 2.0;
        c.Quota = q.y;
        c.QyInizio = 0.0;
        c.QxInizio = 1000.0;
    } else {
        AggiornaQuotaCarico(&c);
    }
    Pendio.AggiungiCarico(c);
}

void TfrmInputGrafico::InserisciCaricoGrafico(int ctrl, PuntoR q) {
    if (!SulProfilo(q.x)) return;
    const int lato = ctrl ? LatoProfiloVicino(q) : -1;
    const cPendio prima(Pendio);
    CreaCarico(Livello, lato, q);
    const int k = Pendio.NumeroCarichi - 1;
    AggiornaScalaCarichi();
    CaricoCorrente = k;
    update();
    // The editor opens on the new load at once; Cancel takes it away.
    RecordCarico c = Pendio.Carichi[k];
    const int esito = EditorCarico(c);
    CaricoCorrente = -1;
    if (esito != 1) {
        Pendio = prima;
        AggiornaScalaCarichi();
        update();
        return;
    }
    AggiornaQuotaCarico(&c);
    Pendio.Carichi[k] = c;
    AggiornaScalaCarichi();
    ConcludiModificaModello(prima, EVENTO_INSERIMENTO_CARICO);
    AggiornaElencoCarichi();
    update();
}

void TfrmInputGrafico::ModificaCaricoGrafico(int k) {
    AnnullaTrascinamentoInterventiCarichi();
    if (!Pendio.Carichi || k < 0 || k >= Pendio.NumeroCarichi) return;
    // The editor works on a copy: Cancel leaves the load as it was.
    RecordCarico c = Pendio.Carichi[k];
    const int esito = EditorCarico(c);
    CaricoCorrente = -1;
    if (esito != 1) {
        update();
        return;
    }
    AggiornaQuotaCarico(&c);
    const cPendio prima(Pendio);
    Pendio.Carichi[k] = c;
    if (ConcludiModificaModello(prima, EVENTO_MODIFICA_CARICO)) {
        AggiornaScalaCarichi();
        AggiornaElencoCarichi();
    }
    update();
}

void TfrmInputGrafico::CancellaCaricoGrafico(int k, const PuntoR* q) {
    CaricoCorrente = q ? Pendio.CaricoVicino(*q) : k;
    if (!Pendio.Carichi || CaricoCorrente < 0 || CaricoCorrente >= Pendio.NumeroCarichi) {
        CaricoCorrente = -1;
        return;
    }
    update();
    if (!Conferma(Testo("Cancellare il carico selezionato ?", "Delete the selected load ?"), MB_YESNO)) return;
    const cPendio prima(Pendio);
    if (!Pendio.EliminaCarico(CaricoCorrente)) return;
    CaricoCorrente = -1;
    ConcludiModificaModello(prima, EVENTO_CANCELLAZIONE_CARICO);
    AggiornaElencoCarichi();
    update();
}

void TfrmInputGrafico::TrascinaCarico(TPoint p) {
    if (Strumento != STRUMENTO_SPOSTA || !StatoTrascinamento || !PendioSalvato) return;
    if (!Pendio.Carichi || CaricoCorrente < 0 || CaricoCorrente >= Pendio.NumeroCarichi) return;
    RecordCarico& c = Pendio.Carichi[CaricoCorrente];
    const double x = p.x / ScalaDisegno;
    const double fine = c.Tipo == CARICO_DISTRIBUITO ? x + (c.XFine - c.XInizio) : x;
    // The load waits at the last place where it stands wholly on the profile.
    if (!SulProfilo(x) || !SulProfilo(fine)) return;
    PortaCarico(c, x);
    update();
}

void TfrmInputGrafico::RilascioCarico(Qt::KeyboardModifiers stato, TPoint p) {
    if (!StatoTrascinamento || !PendioSalvato) return;
    const std::unique_ptr<cPendio> prima = std::move(PendioSalvato);
    FineTrascinamento();
    const int k = CaricoCorrente;
    CaricoCorrente = -1;
    if (!Pendio.Carichi || k < 0 || k >= Pendio.NumeroCarichi) {
        Pendio = *prima;
        update();
        return;
    }
    AgganciaGriglia = (stato & Qt::ShiftModifier) ? 0 : 1;
    const PuntoR t = AgganciaPuntoSchermo(p.x, p.y, AgganciaGriglia, 1);
    RecordCarico& c = Pendio.Carichi[k];
    PortaCarico(c, t.x);
    // A load pulled off the profile goes back where it was.
    if (!SulProfilo(c.XInizio) || (c.Tipo == CARICO_DISTRIBUITO && !SulProfilo(c.XFine))) {
        Pendio = *prima;
        NotificaFinestraPrincipale(NOTIFICA_GRAFICA);
        update();
        return;
    }
    ConcludiModificaModello(*prima, EVENTO_SPOSTAMENTO_CARICO);
    AggiornaElencoCarichi();
    update();
}
