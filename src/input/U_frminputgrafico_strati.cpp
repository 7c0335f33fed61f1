// Editing commands of the stratigraphy layer (ground profile, strata
// boundaries, strata) and of the two water-line layers.
//
// Every command that changes the model takes one undo snapshot before the
// change, checks the result and, when the model refuses it, puts back the
// copy taken before (the model is then byte for byte as it was). A committed
// change closes with TerminaModifica: project modified, snap points and
// pickable objects rebuilt, main window told, window repainted.
#include <QToolButton>
#include <algorithm>
#include <utility>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_canvas.h"
#include "Pl_messaggi.h"
#include "Pl_notifica.h"
#include "U_check.h"
#include "U_frmassegnaterreno.h"
#include "U_frmcoordinatefalda.h"
#include "U_frmcoordinatepunti.h"
#include "U_frmcoordinatesuperf.h"
#include "U_frmdistanza.h"
#include "U_frminputgrafico.h"
#include "U_frminterventiinseriti.h"
#include "U_frmmodificapunto.h"
#include "U_frmopzioniambiente.h"
#include "U_frmpunto.h"
#include "U_inputgrafico.h"
#include "U_listeventi.h"
#include "U_limitimodello.h"
#include "U_pendio.h"
#include "Ze_lingua.h"
#include "Ze_utility.h"

namespace {

// Message 1425 for each point of a line still being drawn.
constexpr int NOTIFICA_PUNTO_IN_CORSO = NOTIFICA_MODIFICA | NOTIFICA_RISULTATI;
// The first model points are the extent corners: never picked or moved.
constexpr int ANGOLI_ESTENSIONE = 4;

// An explained refusal.
void Rifiuto(const char* testo) { MessageDlg(testo, mtCustom, mbOK); }

const char* PosizioneNonValida() { return Testo("Posizione punto non valida", "Point position not valid"); }

void ChiudiTastierino() {
    if (frmPunto) frmPunto->close();
}

// The water line of a layer (1 or 2), or -1.
int LineaFalda(int k) { return k == FALDA_FREATICA || k == FALDA_PIEZOMETRICA ? k : -1; }

// Point i of the model after a move: inside the extent to the centimetre on
// both axes, on no other model point, surfaces and strata still valid.
bool PuntoSpostatoValido(int i) {
    const PuntoR p = *Pendio.Punti.Punto(i);
    if (!DentroEstensione(p, Estensione.Origine, Estensione.Estremo)) return false;
    for (int j = 0; j < Pendio.Punti.count; ++j)
        if (j != i && Pendio.Punti.Punto(j)->Coincide(p)) return false;
    return Pendio.VerificaPunto(i, PuntoR(0, 0)) != 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Command bookkeeping

void TfrmInputGrafico::AvviaDisegnoLinea() {
    PolilineaInCorso.Svuota();
    if (Livello == LIVELLO_STRATI) {
        SuperficiInizioInserimento = Pendio.NumeroSuperfici;
        FaseGrafica = 8;
        SalvaEvento(EVENTO_NUOVA_SUPERFICIE);
        if (frmCoordinateSuperf) frmCoordinateSuperf->AbilitaPulsanti();
    } else if (Livello == LIVELLO_FALDA || Livello == LIVELLO_PIEZOMETRICA) {
        FaseGrafica = Livello == LIVELLO_FALDA ? 9 : 10;
        SalvaEvento(EVENTO_INSERIMENTO_FALDA);
    }
}

// ---------------------------------------------------------------------------
// Stratigraphy layer: press dispatch

void TfrmInputGrafico::ComandoStrati(Qt::MouseButton bottone, Qt::KeyboardModifiers stato, TPoint p) {
    const PuntoR q = AgganciaPunto(p.x, p.y, AgganciaGriglia, 1);
    const bool shift = stato & Qt::ShiftModifier;
    UltimoPuntoLogico = q.ConvertiTPoint(ScalaDisegno);
    switch (Strumento) {
        case STRUMENTO_INSERISCI:
            InserisciPuntoSuperficie(bottone, stato, p);
            PuntoTraccia = q * ScalaDisegno;
            break;
        case STRUMENTO_CANCELLA_PUNTO: CancellaPuntoModello(q); break;
        case STRUMENTO_SPOSTA:
            if (bottone != Qt::LeftButton) break;
            if (stato & Qt::ControlModifier)
                IniziaTraslazioneVerticale(q);
            else
                IniziaSpostamentoPunto(q);
            break;
        case STRUMENTO_CANCELLA: CancellaSuperficie(q); break;
        case STRUMENTO_ASSEGNA: ComandoAssegnaTerreno(bottone, q); break;
        case STRUMENTO_SPEZZA:
            if (shift)
                SpezzaSuperficie(q);
            else
                SpezzaLatoSuperficie(q);
            break;
        case STRUMENTO_MODIFICA: ModificaPuntoModello(q, nullptr); break;
        default:
            if (shift)
                SelezionaStrato(q);
            else
                SelezionaSuperficieModello(q);
            break;
    }
}

// ---------------------------------------------------------------------------
// Drawing a new surface

void TfrmInputGrafico::InserisciPuntoSuperficie(Qt::MouseButton bottone, Qt::KeyboardModifiers stato, TPoint p) {
    // A drawing of this window is under way only once it has been started
    // here (the phase is shared with the other windows and outlives this one).
    if (PolilineaInCorso.Vuota() && (FaseGrafica != 8 || SuperficiInizioInserimento < 0)) AvviaDisegnoLinea();
    LavoroModificato = 1;
    AgganciaGriglia = (stato & Qt::ShiftModifier) ? 0 : 1;
    const bool destro = bottone == Qt::RightButton;
    int r = 0;
    if (destro) {
        if (PolilineaInCorso.NumeroVertici() < 2) {
            ShowMessage(Testo("Occorre inserire almeno due punti!", "At least two points must be entered!"));
            return;
        }
        // Both ends reach past the extent, so that a line drawn inside it
        // is closed against its sides.
        PolilineaInCorso.Prolunga(Estensione.Larghezza, 0);
        r = AggiungiPuntoSuperficie(1, p);
    } else if (bottone == Qt::LeftButton) {
        r = AggiungiPuntoSuperficie(0, p);
    }
    if (r == 2 || r == 3 || destro) {
        TerminaComando();
        PolilineaInCorso.Svuota();
        ChiudiTastierino();
        AggiornaPuntiAggancio();
        StratoEvidenziato = Pendio.NumeroStrati - 1;
        if (r == 3) {
            // The new stratum must get a soil; the soil dialog closes the edit.
            if (AssegnaTerrenoStrato(bottone, 1) != 1) TerminaModifica();
            return;
        }
    }
    NotificaFinestraPrincipale(NOTIFICA_PUNTO_IN_CORSO);
}

int TfrmInputGrafico::AggiungiPuntoSuperficie(int forza, TPoint p) {
    cPolilinea& l = PolilineaInCorso;
    const PuntoR s = AgganciaPunto(p.x, p.y, AgganciaGriglia, 1);
    // While the ground profile is drawn, a second point on the left side
    // would make a side along the extent: ignored.
    if (Pendio.NumeroSuperfici == 0 && l.NumeroVertici() == 1 && s.x == Estensione.Origine.x) return 0;
    if (!forza && l.AggiungiControllato(s, 1) == 0) return 0;
    const int v = Pendio.VerificaNuovaSuperficie(l);
    if (v < 0) {
        if (v == -1) ShowMessage(Pendio.MotivoLatoCoincidente(l));
        if (v == -2)
            ShowMessage(Testo("Punto non ammissibile: superficie al di sopra del piano campagna!",
                              "Point not allowed: surface above the ground level!"));
        ChiudiTastierino();
        l.Svuota();
        TerminaComando();
        return v;
    }
    // The last vertex in the coordinate keypad.
    if (l.NumeroVertici() > 0) {
        PuntoR* ultimo = &l.Vertice(l.NumeroVertici() - 1);
        if (!frmPunto) {
            frmPunto = new TfrmPunto(nullptr, ultimo);
            frmPunto->show();
        } else {
            frmPunto->CaricaPunto(ultimo);
        }
    }
    int r = 0;
    if (v == 2) {
        // The keypad points into the polyline, which is about to go.
        ChiudiTastierino();
        const int k = std::min(Pendio.NumeroStrati, ContatoriLavoro.NumeroTerreni - 1);
        std::string motivo;
        if (Pendio.InserisciSuperficie(l, Terreni, k, &motivo)) {
            r = 3;
        } else {
            Rifiuto(motivo.empty() ? Testo("Superficie non definita correttamente", "Surface not defined correctly")
                                   : motivo.c_str());
            r = 2;
        }
        if (frmCoordinateSuperf) frmCoordinateSuperf->MostraSuperficie(nullptr, Pendio.NumeroSuperfici - 1);
        l.Svuota();
    } else if (frmCoordinateSuperf) {
        frmCoordinateSuperf->MostraSuperficie(&l, SuperficiInizioInserimento);
    }
    update();
    return r;
}

void TfrmInputGrafico::ElasticoNuovaSuperficie(TPoint m) {
    if (PolilineaInCorso.Vuota()) return;
    PuntoTraccia += PuntoR(m.x - UltimoPuntoLogico.x, m.y - UltimoPuntoLogico.y);
    UltimoPuntoLogico = m;
    update();
}

// ---------------------------------------------------------------------------
// Selection and soils

void TfrmInputGrafico::SelezionaSuperficieModello(PuntoR q) {
    int lato = -1;
    double distanza = 0.0;
    // The selection is the window's: the model is not touched.
    SuperficieSelezionata = Pendio.SuperficieVicina(q, &lato, &distanza);
    update();
}

void TfrmInputGrafico::SelezionaStrato(PuntoR q) {
    StratoEvidenziato = Pendio.TrovaStrato(q);
    StratoContenentePunto(q);  // tells when the strata leave q uncovered
    if (StratoEvidenziato != -1) EvidenziaStrato(StratoEvidenziato);
}

void TfrmInputGrafico::EvidenziaStrato(int strato) {
    if (strato < 0 || strato >= Pendio.NumeroStrati) return;
    StratoEvidenziato = strato;
    update();
}

void TfrmInputGrafico::ComandoAssegnaTerreno(Qt::MouseButton bottone, PuntoR q) {
    StratoEvidenziato = StratoContenentePunto(q);
    if (StratoEvidenziato < 0) return;
    EvidenziaStrato(StratoEvidenziato);
    SalvaEvento(EVENTO_ASSEGNA_TERRENO);
    AssegnaTerrenoStrato(bottone, 0);
    update();
}

int TfrmInputGrafico::AssegnaTerrenoStrato(Qt::MouseButton, int iniziale) {
    const int r = ::AssegnaTerrenoStrato(nullptr, StratoEvidenziato, static_cast<double>(iniziale));
    if (r == IDOK) TerminaModifica();
    return r;
}

// ---------------------------------------------------------------------------
// Moving model points

void TfrmInputGrafico::IniziaSpostamentoPunto(PuntoR q) {
    const int i = Pendio.Punti.PuntoPiuVicino(q);
    if (i < ANGOLI_ESTENSIONE) return;
    IndiceSelezionato = i;
    SalvaEvento(EVENTO_MUOVI_PUNTO_SUPERFICIE);
    if (frmCoordinatePunti) frmCoordinatePunti->AggiornaRiga(i + 1);
    StatoTrascinamento = 1;
    PendioSalvato = std::make_unique<cPendio>(Pendio);
    UltimoPuntoLogico = q.ConvertiTPoint(ScalaDisegno);
    setCursor(Qt::PointingHandCursor);
}

void TfrmInputGrafico::IniziaTraslazioneVerticale(PuntoR q) {
    UltimoPuntoLogico = q.ConvertiTPoint(ScalaDisegno);
    RidisegnaAlRilascio = 1;
    SalvaEvento(EVENTO_MUOVI_PUNTO_SUPERFICIE);
    PendioSalvato = std::make_unique<cPendio>(Pendio);
}

void TfrmInputGrafico::TrascinaPuntoStrati(TPoint m) {
    const double s = ScalaDisegno;
    if (RidisegnaAlRilascio) {
        // A step that would take a point out of the extent is not made.
        const double dy = (m.y - UltimoPuntoLogico.y) / s;
        Pendio.SpostaVerticale(Estensione.Estremo.y, Estensione.Origine.y, dy);
        UltimoPuntoLogico.y = m.y;
        update();
        return;
    }
    if (Strumento != STRUMENTO_SPOSTA || !StatoTrascinamento || IndiceSelezionato < ANGOLI_ESTENSIONE ||
        IndiceSelezionato >= Pendio.Punti.count)
        return;
    Pendio.MuoviPunto(IndiceSelezionato, PuntoR((m.x - UltimoPuntoLogico.x) / s, (m.y - UltimoPuntoLogico.y) / s));
    UltimoPuntoLogico = m;
    update();
}

namespace {

// Puts the copy taken before the edit back into the model and drops it.
void RipristinaPendio(std::unique_ptr<cPendio>& salvato) {
    if (!salvato) return;
    AssegnaPendio(Pendio, *salvato);
    salvato.reset();
}

// After model point i moved: the check, and then either the loads and the
// interventions follow the point, or the model goes back to the saved copy.
// True when the move stands.
bool ConcludiSpostamentoPunto(int i, std::unique_ptr<cPendio>& salvato) {
    if (PuntoSpostatoValido(i)) {
        Pendio.AggiornaCarichiProfilo(i);
        if (frmCoordinatePunti) frmCoordinatePunti->Aggiorna();
        Pendio.AggiornaInterventiProfilo(i);
        return true;
    }
    RipristinaPendio(salvato);
    if (LivelloMessaggi == 2) Rifiuto(PosizioneNonValida());
    return false;
}

}  // namespace

void TfrmInputGrafico::RilascioPuntoStrati(Qt::KeyboardModifiers stato, TPoint r) {
    if (RidisegnaAlRilascio) {
        // The end of a vertical shift: the shifted model is checked like
        // any other edit.
        RidisegnaAlRilascio = 0;
        if (PendioSalvato) {
            if (Pendio.StratiValidi() && Pendio.SuperficiValide()) {
                PendioSalvato.reset();
                TerminaModifica();
            } else {
                RipristinaPendio(PendioSalvato);
                if (LivelloMessaggi == 2) Rifiuto(PosizioneNonValida());
            }
        }
        UltimoPuntoLogico = r;
        update();
        return;
    }
    const int i = IndiceSelezionato;
    if (!StatoTrascinamento || i < ANGOLI_ESTENSIONE || i >= Pendio.Punti.count) return;
    AgganciaGriglia = (stato & Qt::ShiftModifier) ? 0 : 1;
    const PuntoR t = AgganciaPunto(r.x, r.y, AgganciaGriglia, 0);
    Pendio.MuoviPunto(i, t - *Pendio.Punti.Punto(i));
    bool valido = ConcludiSpostamentoPunto(i, PendioSalvato);
    if (valido && !Pendio.VerificaTerreArmate(nullptr)) {
        // A reinforced earth no longer fits the profile.
        RipristinaPendio(PendioSalvato);
        MessageDlg(Testo("Modifica non congruente con gli interventi inseriti",
                         "Change not consistent with the inserted retaining structures"),
                   mtCustom, mbOK);
        valido = false;
    }
    PendioSalvato.reset();
    if (frmCoordinateSuperf) frmCoordinateSuperf->MostraSuperficie(nullptr, -1);
    StatoTrascinamento = 0;
    if (!ControllaPuntiCoincidenti(1)) ShowMessage(Testo("Errore sugli strati", "Error layers"));
    if (valido) TerminaModifica();
    unsetCursor();
    update();
    IndiceSelezionato = -1;
    UltimoPuntoLogico = r;
}

void TfrmInputGrafico::ModificaPuntoModello(PuntoR q, const int* indice) {
    const int i = indice ? *indice : Pendio.Punti.PuntoPiuVicino(q);
    if (i < ANGOLI_ESTENSIONE || i >= Pendio.Punti.count) return;
    PuntoR c = *Pendio.Punti.Punto(i);
    int risultato;
    {
        TfrmModificaPunto d(nullptr, i, &c);
        risultato = d.ShowModal();
    }
    if (risultato == IDCANCEL) return;
    PendioSalvato = std::make_unique<cPendio>(Pendio);
    SalvaEvento(EVENTO_MUOVI_PUNTO_SUPERFICIE);
    Pendio.MuoviPunto(i, c - *Pendio.Punti.Punto(i));
    const bool valido = ConcludiSpostamentoPunto(i, PendioSalvato);
    PendioSalvato.reset();
    if (valido)
        TerminaModifica();
    else
        update();
}

// ---------------------------------------------------------------------------
// Splitting and deleting

void TfrmInputGrafico::SpezzaSuperficie(PuntoR q) {
    int lato = -1;
    double distanza = 0.0;
    const int k = Pendio.SuperficieVicina(q, &lato, &distanza);
    if (k <= 0 || lato < 0) return;
    const cPolilinea& l = Pendio.Superfici[k].Polilinea;
    const int v = l.Vertice(lato).Distanza(q) <= l.Vertice(lato + 1).Distanza(q) ? lato : lato + 1;
    // At an end vertex one of the two parts would be a single point.
    if (v <= 0 || v >= Pendio.Superfici[k].NumeroPunti - 1) return;
    SalvaEvento(EVENTO_SPEZZA_SUPERFICIE);
    Pendio.SpezzaSuperficie(k, v);
    TerminaModifica();
}

void TfrmInputGrafico::SpezzaLatoSuperficie(PuntoR q) {
    SalvaEvento(EVENTO_SPEZZA_LATO);
    Pendio.SpezzaLato(q, 0);
    if (frmCoordinatePunti) frmCoordinatePunti->Aggiorna();
    if (frmCoordinateSuperf) frmCoordinateSuperf->MostraSuperficie(nullptr, -1);
    TerminaModifica();
}

void TfrmInputGrafico::CancellaPuntoModello(PuntoR q) {
    if (Pendio.Punti.count == 0) return;
    SalvaEvento(EVENTO_CANCELLA_PUNTO);
    // The extent corners are never deleted; the model says why a point stays.
    const int i = Pendio.PuntoVicino(q);
    std::string motivo;
    if (i < 0 || !Pendio.CancellaPunto(i, &motivo)) {
        if (motivo.empty()) motivo = Testo("Errore nella cancellazione del punto", "Error deleting the point");
        ShowMessage(motivo);
        update();
        return;
    }
    if (frmCoordinatePunti) frmCoordinatePunti->Aggiorna();
    if (frmCoordinateSuperf) frmCoordinateSuperf->MostraSuperficie(nullptr, -1);
    TerminaModifica();
}

void TfrmInputGrafico::CancellaSuperficie(PuntoR q) {
    SelezionaSuperficieModello(q);
    if (SuperficieSelezionata < 0) return;
    // The only surface: the whole stratigraphy goes, with its own question
    // and its own undo snapshot.
    if (Pendio.NumeroSuperfici == 1 && SuperficieSelezionata == 0) {
        Cancellatutto1Click();
        return;
    }
    SalvaEvento(EVENTO_CANCELLA_SUPERFICIE);
    if (ChiediMessaggio(Testo("E' stata richiesta la cancellazione della superficie corrente.\n Vuoi continuare ?",
                              "Do you want to delete this surface?"),
                        MB_YESNO, "") != IDYES)
        return;
    if (!Pendio.EliminaSuperficie(SuperficieSelezionata)) return;
    Pendio.EliminaVerticiDoppiStrati();
    Pendio.EliminaPuntiDoppiSuperfici();
    SuperficieSelezionata = -1;
    TerminaModifica();
}

// ---------------------------------------------------------------------------
// Query mode, distance

void TfrmInputGrafico::ModificaOggettoInterrogato() {
    if (OggettoCorrente.Tipo < 0) return;
    const int livello = OggettoCorrente.Livello;
    if (livello >= LIVELLO_STRATI && livello <= LIVELLO_CARICHI) ImpostaLivello(livello);
    ImpostaStrumento(STRUMENTO_MODIFICA);
    ApriEditorOggetto();
    update();
}

void TfrmInputGrafico::ApriEditorOggetto() {
    if (Strumento != STRUMENTO_MODIFICA || OggettoCorrente.Tipo < 0) return;
    const PuntoAggancio o = OggettoCorrente;
    switch (o.Livello) {
        case LIVELLO_STRATI:
            if (o.Tipo == OGGETTO_VERTICE) {
                ModificaPuntoModello(o.Punto, &o.Indice);
            } else if (o.Tipo == OGGETTO_LATO) {
                MostraCoordinateSuperf(nullptr, &o.Proprietario);
            }
            break;
        case LIVELLO_FALDA:
        case LIVELLO_PIEZOMETRICA: ModificaFaldeTabella(); break;
        case LIVELLO_INTERVENTI: ModificaInterventoGrafico(o.Indice); break;
        case LIVELLO_CARICHI: ModificaCaricoGrafico(o.Indice); break;
        default: break;
    }
}

void TfrmInputGrafico::PuntoDistanza(int x, int y) {
    // StatoDistanza: 1 waiting for the first point, 0 for the second, -1
    // done (the next press starts a new measure).
    const PuntoR q = AgganciaPunto(x, y, AgganciaGriglia, 1);
    if (StatoDistanza != 0) {
        InizioDistanza = FineDistanza = q;
        UltimoPuntoLogico = TPoint(x, y);
        StatoDistanza = 0;
        update();
        return;
    }
    FineDistanza = q;
    StatoDistanza = -1;
    if (frmDistanza) {
        frmDistanza->MostraDistanza(InizioDistanza, FineDistanza);
    } else {
        auto* f = new TfrmDistanza(this, InizioDistanza, FineDistanza);
        f->setAttribute(Qt::WA_DeleteOnClose);
    }
    frmDistanza->show();
    update();
}

// ---------------------------------------------------------------------------
// What the commands show on top of the model

void TfrmInputGrafico::DisegnaComandiStrati(Ze_Dxf dxf) const {
    if (Livello != LIVELLO_STRATI || !dxf.Canvas) return;
    TCanvas* c = dxf.Canvas;
    const double s = ScalaDisegno;
    const TPen penna = *c->Pen;
    const TBrush pennello = *c->Brush;
    // The selected surface in red.
    if (SuperficieSelezionata >= 0 && SuperficieSelezionata < Pendio.NumeroSuperfici) {
        TPen rossa;
        rossa.Color = clRed;
        c->Brush->Style = bsClear;
        Pendio.Superfici[SuperficieSelezionata].Polilinea.Disegna(dxf, s, &rossa);
    }
    // The rubber band from the last vertex to the cursor.
    if (Strumento == STRUMENTO_INSERISCI && !PolilineaInCorso.Vuota()) {
        c->Pen->Color = clBlack;
        c->Pen->Width = 1;
        dxf.LineaR(PolilineaInCorso.UltimoVertice() * s, PuntoTraccia, 1.0);
    }
    // The highlighted stratum: its vertices as blue squares, its outline blue.
    if (StratoEvidenziato >= 0 && StratoEvidenziato < Pendio.NumeroStrati) {
        const cStrato& strato = Pendio.Strati[StratoEvidenziato];
        const double lato = 0.005 * std::min(Estensione.Larghezza, Estensione.Altezza) * s;
        TPen blu;
        blu.Color = clBlue;
        blu.Width = 5;
        TBrush pieno;
        pieno.Color = clBlue;
        strato.Disegna(dxf, s, &blu, &pieno, lato);
        c->Brush->Style = bsClear;
        cPoligono contorno = strato.Poligono;
        contorno.evidenziato = 0;
        contorno.Disegna(dxf, s, PuntoR(0, 0), &blu);
    }
    *c->Pen = penna;
    *c->Brush = pennello;
}

// ---------------------------------------------------------------------------
// Water-line layers

void TfrmInputGrafico::ComandoFalde(Qt::MouseButton bottone, Qt::KeyboardModifiers stato, PuntoR q) {
    FaldaSelezionata = Livello;
    UltimoPuntoLogico = q.ConvertiTPoint(ScalaDisegno);
    if (bottone == Qt::RightButton) {
        ConcludiLineaFalda(FaldaSelezionata);
        TerminaComando();
        return;
    }
    if (bottone != Qt::LeftButton) return;
    switch (Strumento) {
        case STRUMENTO_SELEZIONA:
            FaldaSelezionata = Pendio.LineaFaldaVicina(q, nullptr);
            update();
            break;
        case STRUMENTO_INSERISCI: InserisciPuntoFalda(stato, q); break;
        case STRUMENTO_CANCELLA_PUNTO: CancellaVerticeFalda(q); break;
        case STRUMENTO_SPOSTA: IniziaSpostamentoPuntoFalda(q); break;
        case STRUMENTO_CANCELLA: CancellaLineaFalda(); break;
        case STRUMENTO_SPEZZA: SpezzaLatoFalda(q); break;
        case STRUMENTO_MODIFICA: ModificaFaldeTabella(); break;
        default: break;
    }
}

void TfrmInputGrafico::InserisciPuntoFalda(Qt::KeyboardModifiers stato, PuntoR q) {
    if (FaseGrafica == 0 && PolilineaInCorso.Vuota()) AvviaDisegnoLinea();
    if (FaseGrafica != 9 && FaseGrafica != 10) {
        Rifiuto(Testo("Selezionare il tipo di falda da inserire", "Select the kind of water line to insert"));
        return;
    }
    AgganciaGriglia = (stato & Qt::ShiftModifier) ? 0 : 1;
    FaldaSelezionata = Livello;
    const int k = LineaFalda(FaldaSelezionata);
    if (k < 0) return;
    cPolilinea& l = PolilineaInCorso;
    if (!l.Vuota() && q.x <= l.UltimoVertice().x) {
        if (LivelloMessaggi >= 1)
            Rifiuto(Testo("Posizione punto non valida(i punti vanno inseriti con ascisse crescenti)",
                          "Point position not valid(the points must be entered with increasing abscissae)"));
        return;
    }
    // The point is checked against the line being drawn, which replaces
    // the model's line when it is concluded.
    std::swap(Pendio.Falde[k], l);
    const int ammesso = ControllaPuntoFalda(k, q, -1);
    std::swap(Pendio.Falde[k], l);
    if (!ammesso) {
        if (LivelloMessaggi >= 1) Rifiuto(PosizioneNonValida());
        return;
    }
    l.Aggiungi(q);
    LavoroModificato = 1;
    if (l.UltimoVertice().x >= Estensione.Estremo.x) {
        // The right side is reached: the line is complete.
        ConcludiLineaFalda(k);
        TerminaComando();
        return;
    }
    NotificaFinestraPrincipale(NOTIFICA_PUNTO_IN_CORSO);
    update();
}

void TfrmInputGrafico::ConcludiLineaFalda(int k) {
    const bool impostata = LineaFalda(k) >= 0 && Pendio.ImpostaFalda(k, PolilineaInCorso);
    PolilineaInCorso.Svuota();
    if (impostata) TerminaModifica();
}

void TfrmInputGrafico::SpezzaLatoFalda(PuntoR q) {
    const int k = LineaFalda(FaldaSelezionata);
    if (k < 0) return;
    cPolilinea& l = Pendio.Falde[k];
    const int n = l.NumeroVertici();
    SalvaEvento(EVENTO_SPEZZA_LATO);
    l.DividiLatoPiuVicino(q, nullptr);
    if (l.NumeroVertici() == n) {
        AnnullaEvento();  // nothing split: the snapshot equals the model
        return;
    }
    TerminaModifica();
}

void TfrmInputGrafico::IniziaSpostamentoPuntoFalda(PuntoR q) {
    const int k = LineaFalda(FaldaSelezionata);
    if (k < 0) return;
    const int i = Pendio.Falde[k].TrovaVerticePiuVicino(q);
    IndiceSelezionato = i;
    if (i == -1) return;
    PuntoInizioTrascinamento = Pendio.Falde[k].Vertice(i);
    SalvaEvento(EVENTO_MUOVI_PUNTO_FALDA);
    StatoTrascinamento = 1;
    UltimoPuntoLogico = q.ConvertiTPoint(ScalaDisegno);
    setCursor(Qt::PointingHandCursor);
}

void TfrmInputGrafico::TrascinaPuntoFalda(TPoint m) {
    const int k = LineaFalda(FaldaSelezionata);
    if (Strumento != STRUMENTO_SPOSTA || !StatoTrascinamento || k < 0 || IndiceSelezionato < 0 ||
        IndiceSelezionato >= Pendio.Falde[k].NumeroVertici())
        return;
    const double s = ScalaDisegno;
    Pendio.Falde[k].Vertice(IndiceSelezionato) += PuntoR((m.x - UltimoPuntoLogico.x) / s, (m.y - UltimoPuntoLogico.y) / s);
    UltimoPuntoLogico = m;
    update();
}

void TfrmInputGrafico::RilascioPuntoFalda(Qt::KeyboardModifiers stato, TPoint r) {
    if (!StatoTrascinamento) return;
    AgganciaGriglia = (stato & Qt::ShiftModifier) ? 0 : 1;
    StatoTrascinamento = 0;
    const int k = LineaFalda(FaldaSelezionata);
    const int i = IndiceSelezionato;
    if (k >= 0 && i >= 0 && i < Pendio.Falde[k].NumeroVertici()) {
        const PuntoR t(r.x / ScalaDisegno, r.y / ScalaDisegno);
        if (ControllaPuntoFalda(k, t, i)) {
            Pendio.Falde[k].Vertice(i) = t;
        } else {
            Pendio.Falde[k].Vertice(i) = PuntoInizioTrascinamento;
            if (LivelloMessaggi == 2) Rifiuto(PosizioneNonValida());
        }
    }
    unsetCursor();
    IndiceSelezionato = -1;
    UltimoPuntoLogico = r;
    TerminaModifica();
}

void TfrmInputGrafico::CancellaLineaFalda() {
    const int k = LineaFalda(FaldaSelezionata);
    if (k < 0) return;
    if (ChiediMessaggio(Testo("Cancellare la linea di falda selezionata ?", "Delete the selected water line ?"),
                        MB_YESNO, "") != IDYES)
        return;
    SalvaEvento(EVENTO_CANCELLA_FALDA);
    Pendio.CancellaFalda(k);
    FaldaSelezionata = -1;
    if (auto* b = findChild<QToolButton*>(QStringLiteral("btIns"))) b->setEnabled(true);
    TerminaModifica();
}

void TfrmInputGrafico::CancellaVerticeFalda(PuntoR q) {
    const int k = LineaFalda(FaldaSelezionata);
    if (k < 0) return;
    // The vertex nearest q on this line; never the first or the last, and
    // the line keeps two vertices at least.
    cPolilinea& l = Pendio.Falde[k];
    const int n = l.NumeroVertici();
    const int v = l.TrovaVerticePiuVicino(q);
    if (n < 3 || v <= 0 || v >= n - 1) return;
    SalvaEvento(EVENTO_CANCELLA_PUNTO);
    l.EliminaVertice(v);
    TerminaModifica();
}

void TfrmInputGrafico::ModificaFaldeTabella() {
    const int linea = LineaFalda(Livello);
    if (linea < 0) return;
    cPolilinea copie[3] = {Pendio.Falde[0], Pendio.Falde[1], Pendio.Falde[2]};
    int risultato;
    {
        TfrmCoordinateFalda d(nullptr, linea);
        risultato = d.ShowModal();
    }
    bool cambiate = false;
    for (int k = 0; k < 3; ++k) {
        const cPolilinea& a = Pendio.Falde[k];
        const cPolilinea& b = copie[k];
        bool uguale = a.NumeroVertici() == b.NumeroVertici();
        for (int i = 0; uguale && i < a.NumeroVertici(); ++i) uguale = a.Vertice(i) == b.Vertice(i);
        cambiate = cambiate || !uguale;
    }
    if (risultato == IDCANCEL || !cambiate) {
        for (int k = 0; k < 3; ++k) Pendio.Falde[k] = copie[k];
        return;
    }
    // The undo snapshot is of the lines as they were before the table.
    for (int k = 0; k < 3; ++k) std::swap(Pendio.Falde[k], copie[k]);
    SalvaEvento(EVENTO_INSERIMENTO_FALDA);
    for (int k = 0; k < 3; ++k) std::swap(Pendio.Falde[k], copie[k]);
    TerminaModifica();
}
