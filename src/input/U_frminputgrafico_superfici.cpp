// Commands of the user failure-surface layer and of the centre-grid layer
// (search settings), and the preview of the generated circles.
#include <QCursor>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <vector>

#include "Analisi.h"
#include "Dati.h"
#include "Pl_messaggi.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
#include "U_disegnorisultati.h"
#include "U_frmcoordinatepunti.h"
#include "U_frmgenerasuprot.h"
#include "U_frmgriglia.h"
#include "U_frminputgrafico.h"
#include "U_frmmodificapunto.h"
#include "U_frmpuntisupgen.h"
#include "U_frmsuprottura.h"
#include "U_inputgrafico.h"
#include "U_lineesuperfici.h"
#include "U_listeventi.h"
#include "U_pendio.h"
#include "U_strisce.h"
#include "U_superficirottura.h"
#include "Ze_files.h"
#include "Ze_help.h"
#include "Ze_lingua.h"

namespace {

// Most nodes along one side of the grid of centres (as the search dialog).
constexpr int MassimoNodiMaglia = 500;

// The grid of centres is drawn node by node only when the settings take
// its counts: a data file may hold more (opened, and listed by the data
// check), as many nodes as would never be drawn.
bool MagliaDisegnata(const RecordOpzioniAnalisi& o) {
    // Both counts must be within the limit, which itself is allowed: 500 by 500 nodes are drawn,
    // 501 by 1 are not. DisegnaMaglia and ZoomMaglia share this test, so the view makes room for
    // the grid only when it is drawn.
    return o.PuntiMagliaX <= MassimoNodiMaglia && o.PuntiMagliaY <= MassimoNodiMaglia;
}

bool ConCtrl(Qt::KeyboardModifiers stato) { return stato & Qt::ControlModifier; }
// The grid snap is on by default and Shift suspends it for the current press or release. Callers
// store the result in AgganciaGriglia and pass it on to the snapping functions.
int GrigliaDaStato(Qt::KeyboardModifiers stato) { return (stato & Qt::ShiftModifier) ? 0 : 1; }

// The model point nearest q (the extent corners included).
PuntoR PuntoModelloPiuVicino(PuntoR q) {
    // A negative index means that no point was found; the position asked for then comes back
    // unchanged, so callers need no test of their own.
    const int i = Pendio.Punti.PuntoPiuVicino(q);
    return i >= 0 ? *Pendio.Punti.Punto(i) : q;
}

void AggiornaTabelleSuperfici() {
    if (frmCoordinatePuntiSupR) frmCoordinatePuntiSupR->Aggiorna();
}

void AggiornaTabellaPunti() {
    if (frmCoordinatePunti) frmCoordinatePunti->Aggiorna();
}

// Abscissa limits and the lower ordinate limit of the exclusion conditions.
double* LimiteEsclusione(int k) {
    // The pointer aims into the global conditions, so writing through it changes the setting at
    // once. The numbering (0 and 1 abscissae, 2 ordinate) must stay the same as in
    // SwitchEsclusione, because the drawing and the picking use one index for both.
    RecordCondizioniEsclusione& c = CondizioniEsclusione;
    return k == 0 ? &c.LimiteXValleMinore : k == 1 ? &c.LimiteXMonteMaggiore : &c.LimiteYInferiore;
}
int SwitchEsclusione(int k) {
    const RecordCondizioniEsclusione& c = CondizioniEsclusione;
    return k == 0 ? c.EscludiXValleMinore : k == 1 ? c.EscludiXMonteMaggiore : c.EscludiYInferiore;
}

// Orders a pair of points by abscissa.
void OrdinaCoppia(PuntoR& a, PuntoR& b) {
    // Whole points are exchanged, so each ordinate stays with its abscissa. Equal abscissae are
    // left in the order they have.
    if (a.x > b.x) std::swap(a, b);
}

TRect Normalizzato(const TRect& r) {
    // A side dragged past the opposite one leaves the rectangle turned over. After this, Left and
    // Top hold the smaller values and Right and Bottom the larger ones.
    return TRect(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                 std::max(r.Top, r.Bottom));
}

bool DentroRettangolo(const TRect& r, TPoint p) {
    const TRect n = Normalizzato(r);
    return p.x >= n.Left && p.x <= n.Right && p.y >= n.Top && p.y <= n.Bottom;
}

// Nodes along a side of w metres with the step d: one more than the whole
// steps it holds, at least 1 and at most the grid's limit; the count as it
// was when the step cannot divide.
int32_t NodiLato(double w, double d, int32_t attuale) {
    // Written as a negation so that a step that is not a number is caught along with zero and
    // negative ones. The second test catches a quotient too large for a double.
    if (!(d > 0.0) || !std::isfinite(w / d)) return attuale;
    // The small addition makes up for rounding: 0.3 / 0.1 gives slightly less than 3, and a bare
    // floor would lose a step. With it the side holds 3 steps and so 4 nodes. The limits are
    // applied while the value is still a double, since a huge one would not fit the integer.
    const double n = std::floor(w / d + 1e-9) + 1.0;
    return static_cast<int32_t>(std::clamp(n, 1.0, static_cast<double>(MassimoNodiMaglia)));
}

}  // namespace

// ---- user failure surfaces ----

void TfrmInputGrafico::ComandoSuperficiRottura(Qt::MouseButton bottone, Qt::KeyboardModifiers stato, TPoint p) {
    // Mouse positions arrive in logical units; dividing by the drawing scale gives the model
    // coordinates in which the surfaces are stored and searched.
    const double s = ScalaDisegno;
    const PuntoR q(p.x / s, p.y / s);
    switch (Strumento) {
        case STRUMENTO_INSERISCI: InserisciPuntoSuperficieRottura(bottone, stato, p); break;
        case STRUMENTO_CANCELLA_PUNTO: CancellaVerticeSuperficieRottura(q); break;
        case STRUMENTO_SPOSTA: {
            int sup = -1, ver = -1;
            // A surface vertex takes precedence over a search point close to the same place.
            // StatoTrascinamento records which was caught, 1 for the vertex and 2 for the search
            // point, and both the drag and the release branch on it.
            if (SuperficiRottura.PuntoVicino(q, &sup, &ver, 2.0) >= 0) {
                SalvaEventoSuperfici();
                SuperficieRotturaSelezionata = sup;
                IndiceSelezionato = ver;
                UltimoPuntoLogico = p;
                StatoTrascinamento = 1;
                // The position before the drag is kept because RilascioSuperficieRottura puts the
                // vertex back there when the moved surface is refused.
                PuntoInizioTrascinamento = SuperficiRottura.Superficie(sup).Vertice(ver);
            } else if (PuntoRicercaCliccato(q)) {
                UltimoPuntoLogico = p;
                StatoTrascinamento = 2;
                PuntoInizioTrascinamento = *PuntoTrascinato;
            }
            break;
        }
        case STRUMENTO_CANCELLA:
            CancellaSuperficieRottura(q);
            AggiornaTabelleSuperfici();
            break;
        case STRUMENTO_SPEZZA: SpezzaLatoSuperficieRottura(q); break;
        case STRUMENTO_MODIFICA: ModificaVerticeSuperficieRottura(q); break;
        case STRUMENTO_GENERA: GeneraVariantiSuperficie(q); break;
        default: break;
    }
}

void TfrmInputGrafico::InserisciPuntoSuperficieRottura(Qt::MouseButton bottone, Qt::KeyboardModifiers stato,
                                                       TPoint p) {
    // The polyline is fitted to the ground profile and appended; 1 done.
    auto concludi = [this] {
        SalvaEventoSuperfici();
        // The fit works on a copy, so if it refuses, the polyline being drawn is still there as
        // the user left it and can be continued or shortened. It is emptied only after the fit has
        // succeeded.
        cPolilinea l = SuperficieGenericaInCorso;
        if (!SuperficiRottura.AdattaAlProfilo(l, 1, -1)) return;
        SuperficiRottura.VerificaForma(1, -1);  // only informs the user
        SuperficieGenericaInCorso.Svuota();
        ImpostaStrumento(STRUMENTO_NESSUNO);
        AggiornaTabelleSuperfici();
        TerminaModifica();
    };
    if (bottone == Qt::RightButton) {
        // The right button closes the surface by hand, whatever the position of its last vertex.
        // With fewer than two vertices there is no line yet and the press is ignored.
        if (SuperficieGenericaInCorso.NumeroVertici() >= 2) concludi();
        return;
    }
    if (bottone != Qt::LeftButton) return;
    const double s = ScalaDisegno;
    AgganciaGriglia = GrigliaDaStato(stato);
    // The count is taken before the new vertex is added; the test for the first vertex further
    // down relies on that.
    const int n = SuperficieGenericaInCorso.NumeroVertici();
    // Abscissae strictly increase along a failure surface.
    if (n > 0 && p.x / s <= SuperficieGenericaInCorso.UltimoVertice().x) return;
    PuntoR v = AgganciaPunto(p.x, p.y, AgganciaGriglia, 1);
    if (ConCtrl(stato)) v = PuntoModelloPiuVicino(PuntoR(p.x / s, p.y / s));
    // The abscissa is tested again because snapping may have moved the point back. With the last
    // vertex at x = 10, a press at 10.3 passes the first test, but snapped to 10 it has to be
    // refused here.
    if (n > 0 && v.x <= SuperficieGenericaInCorso.UltimoVertice().x) return;
    if (!SuperficieGenericaInCorso.AggiungiSeNuovo(v)) return;
    PuntoTraccia = v * s;
    update();
    // The first vertex may lie inside or outside the soil body, so it never ends the surface. From
    // the second one on, the position of the vertex decides what happens.
    if (n + 1 == 1) return;
    // A point on the soil body's outline counts as outside it.
    const cPoligono corpo = Pendio.PoligonoPendio();
    // While the new vertex is inside the body the surface is still being drawn, and the next press
    // continues it.
    if (corpo.PuntoInterno(v, 0)) return;
    // The vertex is outside. If the line has not met the body at all, the surface has not entered
    // the soil, so the vertex is dropped and the user can try another. If it has, the line has
    // come out of the ground and the surface is complete.
    if (SuperficieGenericaInCorso.IntersezioniPoligono(corpo).count == 0) {
        SuperficieGenericaInCorso.EliminaVertice(SuperficieGenericaInCorso.NumeroVertici() - 1);
        return;
    }
    concludi();
}

void TfrmInputGrafico::SpezzaLatoSuperficieRottura(PuntoR q) {
    int sup = -1, lato = -1;
    // Nothing is saved for undo until a side has been found, so a press on empty ground leaves no
    // trace.
    if (SuperficiRottura.LatoVicino(q, &sup, &lato) < 0) return;
    SalvaEventoSuperfici();
    SuperficiRottura.Superficie(sup).InserisciPuntoMedio(lato);
    AggiornaTabellaPunti();
    TerminaModifica();
}

void TfrmInputGrafico::CancellaVerticeSuperficieRottura(PuntoR q) {
    int sup = -1, ver = -1;
    if (SuperficiRottura.PuntoVicino(q, &sup, &ver) < 0) return;
    cPolilinea& l = SuperficiRottura.Superficie(sup);
    // The end vertices cannot be deleted, only the inner ones. This also protects a surface of two
    // vertices, where both are ends, from shrinking to a single point.
    if (ver == 0 || ver == l.NumeroVertici() - 1) return;
    SalvaEventoSuperfici();
    const cPolilinea copia = l;
    l.EliminaVertice(ver);
    // The shape is judged after the deletion, on the surface in the list. If it is refused, the
    // copy taken beforehand is put back and the project is not marked as modified.
    if (SuperficiRottura.VerificaForma(0, sup)) {
        AggiornaTabellaPunti();
        TerminaModifica();
    } else {
        l = copia;
        update();
    }
}

void TfrmInputGrafico::ModificaVerticeSuperficieRottura(PuntoR q) {
    int sup = -1, ver = -1;
    if (SuperficiRottura.PuntoVicino(q, &sup, &ver) < 0) return;
    SalvaEventoSuperfici();
    // The dialog receives the address of the vertex in the list and may write to it directly. The
    // old value is therefore kept, to be restored when the dialog closes with anything but OK.
    PuntoR& vertice = SuperficiRottura.Superficie(sup).Vertice(ver);
    const PuntoR vecchio = vertice;
    int r;
    {
        TfrmModificaPunto d(this, ver, &vertice);
        r = d.ShowModal();
    }
    if (r != IDOK) {
        vertice = vecchio;
        update();
        return;
    }
    // The copy is taken after the dialog, so it carries the new coordinates. The fit is tried only
    // if the shape passes; a refusal by either one goes back through the saved undo event rather
    // than through the old vertex value.
    cPolilinea l = SuperficiRottura.Superficie(sup);
    if (SuperficiRottura.VerificaForma(1, sup) && SuperficiRottura.AdattaAlProfilo(l, 1, sup)) {
        TerminaModifica();
    } else {
        AnnullaEventoSuperfici();
        update();
    }
}

void TfrmInputGrafico::CancellaSuperficieRottura(PuntoR q) {
    int sup = -1, lato = -1;
    if (SuperficiRottura.LatoVicino(q, &sup, &lato) < 0) return;
    SuperficieEvidenziata = sup;
    // An immediate repaint, not a queued update: the highlighted surface has to be on the screen
    // before the question opens, so that the user sees which one is meant.
    repaint();
    const int risposta = MessageDlg(Testo("Eliminare la superficie selezionata ?", "Delete the selected surface ?"),
                                    mtConfirmation, mbYes | mbNo);
    // The highlight is removed before the answer is examined, so neither branch can leave a
    // surface marked. After a deletion the index would also point to a different surface or to
    // none.
    SuperficieEvidenziata = -1;
    if (risposta != mrYes) {
        update();
        return;
    }
    SalvaEventoSuperfici();
    SuperficiRottura.Elimina(sup);
    AggiornaTabellaPunti();
    TerminaModifica();
}

void TfrmInputGrafico::GeneraVariantiSuperficie(PuntoR q) {
    if (Livello != LIVELLO_SUPERFICI || Strumento != STRUMENTO_GENERA) return;
    int sup = -1, lato = -1;
    if (SuperficiRottura.LatoVicino(q, &sup, &lato) < 0) return;
    SuperficieEvidenziata = sup;
    repaint();
    // The saving of the undo state is handed over as a callback instead of being done here, so the
    // command itself decides when to call it. Only a cancel skips the refresh of the tables and
    // the closing of the change.
    const int r = ComandoGeneraSuperfici(this, sup, [] { SalvaEventoSuperfici(); });
    SuperficieEvidenziata = -1;
    if (r == IDCANCEL) {
        update();
        return;
    }
    AggiornaTabelleSuperfici();
    TerminaModifica();
}

void TfrmInputGrafico::TrascinaSuperficieRottura(TPoint p) {
    const double s = ScalaDisegno;
    // The displacement is measured from the previous mouse position, not from the start of the
    // drag, which is why that position is updated at the end. At scale 10, moves to 10 and then 20
    // add 1 and 1; without the update they would add 1 and 2.
    const PuntoR d((p.x - UltimoPuntoLogico.x) / s, (p.y - UltimoPuntoLogico.y) / s);
    if (StatoTrascinamento == 1 && SuperficieRotturaSelezionata >= 0 &&
        SuperficieRotturaSelezionata < SuperficiRottura.NumeroPolilinee) {
        cPolilinea& l = SuperficiRottura.Superficie(SuperficieRotturaSelezionata);
        // The indices are checked on every move, because the vertex is reached again through the
        // list and not through a kept pointer.
        if (IndiceSelezionato >= 0 && IndiceSelezionato < l.NumeroVertici()) l.Vertice(IndiceSelezionato) += d;
    } else if (StatoTrascinamento == 2 && PuntoTrascinato) {
        *PuntoTrascinato += d;
    }
    UltimoPuntoLogico = p;
    update();
}

bool TfrmInputGrafico::AnnullaUltimoPuntoSuperficieRottura() {
    const int n = SuperficieGenericaInCorso.NumeroVertici();
    // The result tells the caller whether there was a vertex to take back; false means that no
    // surface is being drawn and nothing was changed.
    if (n == 0) return false;
    SuperficieGenericaInCorso.EliminaVertice(n - 1);
    update();
    return true;
}

void TfrmInputGrafico::RilascioSuperficieRottura(Qt::KeyboardModifiers stato, TPoint p) {
    const double s = ScalaDisegno;
    AgganciaGriglia = GrigliaDaStato(stato);
    // The final position comes from the release point, snapped, and replaces the sum of the moves
    // made during the drag. Ctrl overrides the grid with the nearest point of the model.
    PuntoR t = AgganciaPuntoSchermo(p.x, p.y, AgganciaGriglia, 1);
    if (ConCtrl(stato)) t = PuntoModelloPiuVicino(PuntoR(p.x / s, p.y / s));
    if (StatoTrascinamento == 2) {
        if (PuntoTrascinato) *PuntoTrascinato = t;
        StatoTrascinamento = 0;
        PuntoTrascinato = nullptr;
        TerminaModifica();
        return;
    }
    if (StatoTrascinamento != 1) return;
    StatoTrascinamento = 0;
    const int sup = SuperficieRotturaSelezionata;
    if (sup < 0 || sup >= SuperficiRottura.NumeroPolilinee) return;
    cPolilinea& l = SuperficiRottura.Superficie(sup);
    if (IndiceSelezionato < 0 || IndiceSelezionato >= l.NumeroVertici()) return;
    l.Vertice(IndiceSelezionato) = t;
    // With Ctrl the vertex stays exactly on the chosen model point: neither the shape check nor
    // the fit to the profile runs. Otherwise both must succeed, or the vertex returns to where the
    // drag began.
    if (ConCtrl(stato)) {
        TerminaModifica();
    } else {
        cPolilinea adattata = l;
        if (SuperficiRottura.VerificaForma(1, sup) && SuperficiRottura.AdattaAlProfilo(adattata, 1, sup)) {
            TerminaModifica();
        } else {
            SuperficiRottura.Superficie(sup).Vertice(IndiceSelezionato) = PuntoInizioTrascinamento;
            update();
        }
    }
    AggiornaTabellaPunti();
}

// ---- drawing of the failure surfaces ----

void TfrmInputGrafico::DisegnaNodo(const TfrmInputGrafico* w, Ze_Dxf dxf, int n, const TColor* colore, PuntoR p) {
    const double s = ScalaDisegno;
    const double larghezza = Estensione.Larghezza, altezza = Estensione.Altezza;
    // The canvas may be absent, and then there is no pen to set; the shapes are still issued
    // through dxf. The same guard recurs in the other drawing methods.
    TPen* penna = dxf.Canvas ? dxf.Canvas->Pen : nullptr;
    // With a colour the node is a large cross and n is ignored, as for the centres of the preview.
    // Without one, n above 1 gives a circle (grid nodes), and 1 gives two superimposed crosses
    // (surface vertices).
    if (colore) {
        if (penna) penna->Color = *colore;
        dxf.Croce(p.x, p.y, 0.01 * std::max(larghezza, altezza), s);
    } else {
        if (penna) penna->Color = (w && w->Livello == LIVELLO_MAGLIA) ? clBlack : clSilver;
        if (n > 1) {
            dxf.CerchioR(p, 0.0025 * larghezza, s);
        } else {
            if (penna) penna->Color = clGray;
            dxf.Croce(p.x, p.y, 0.005 * larghezza, s);
            if (std::abs(n) == 1) dxf.CroceX(p.x, p.y, 0.005 * larghezza, s);
        }
    }
    // The pen is left black, not as it was found, so a caller that needs its own colour must set
    // it again after each node.
    if (penna) penna->Color = clBlack;
}

void TfrmInputGrafico::DisegnaSuperficieGenerica(const TfrmInputGrafico* w, Ze_Dxf dxf, const cPolilinea& l,
                                                 int stato) {
    if (l.NumeroVertici() == 0) return;
    TCanvas* c = dxf.Canvas;
    if (c) {
        c->Brush->Style = bsClear;
        c->Pen->Width = 1;
        // Negative states are special cases: -1 a grey line without its vertices, -2 the surface
        // highlighted while a dialog is open, -3 the polyline still being inserted. Zero and
        // positive values only choose the colour.
        switch (stato) {
            case -1: c->Pen->Color = clGray; break;
            case -2:
                c->Pen->Color = RGB(255, 0, 128);
                c->Pen->Width = 10;
                break;
            case -3: c->Pen->Color = clRed; break;
            case 0: c->Pen->Color = clTeal; break;
            default: c->Pen->Color = clGreen; break;
        }
    }
    l.Disegna(dxf, ScalaDisegno);
    if (c) {
        c->Pen->Color = clBlack;
        c->Pen->Width = 0;
    }
    if (stato == -1) return;
    for (int i = 0; i < l.NumeroVertici(); ++i) DisegnaNodo(w, dxf, 1, nullptr, l.Vertice(i));
}

void TfrmInputGrafico::DisegnaSuperficiGeneriche(Ze_Dxf dxf, int stato) const {
    for (int i = 0; i < SuperficiRottura.NumeroPolilinee; ++i)
        DisegnaSuperficieGenerica(this, dxf, SuperficiRottura.Superficie(i), i == SuperficieEvidenziata ? -2 : stato);
    if (Livello == LIVELLO_SUPERFICI) DisegnaSuperficieGenerica(this, dxf, SuperficieGenericaInCorso, -3);
}

// ---- centre grid and search settings ----

void TfrmInputGrafico::DisegnaMaglia(Ze_Dxf dxf) const {
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    // The size test sits in the loop condition, so an oversized grid draws no row while the
    // preview centres below are still drawn. Rows rise from the origin: with origin x 10, step 2
    // and 3 nodes, the columns fall at 10, 12 and 14.
    for (int i = 0; MagliaDisegnata(o) && i < o.PuntiMagliaY; ++i)
        for (int j = 0; j < o.PuntiMagliaX; ++j)
            DisegnaNodo(this, dxf, 2, nullptr,
                        PuntoR(o.OrigineMaglia.x + j * o.PassoMagliaX, o.OrigineMaglia.y + i * o.PassoMagliaY));
    if (Strumento == STRUMENTO_GENERA) {
        // Blue: a centre that does not come from the grid (cell -1).
        static constexpr TColor blu = clBlue, rosa = RGB(255, 0, 128);
        for (int i = 0; i < Cerchi.count; ++i) {
            const CerchioCritico& c = Cerchi.items[i];
            DisegnaNodo(this, dxf, 0, c.colonnaGriglia < 0 || c.rigaGriglia < 0 ? &blu : &rosa, c.centro);
        }
    }
    // The dashed outline appears only while the resizing tool is active. It is the rectangle whose
    // sides follow the mouse, so it can differ from the nodes drawn above until the button is
    // released.
    if (Strumento == STRUMENTO_SPEZZA && Livello == LIVELLO_MAGLIA && dxf.Canvas) {
        TCanvas* c = dxf.Canvas;
        const TPen penna = *c->Pen;
        const TBrushStyle pennello = c->Brush->Style;
        c->Pen->Color = clRed;
        c->Pen->Style = psDash;
        c->Brush->Style = bsClear;
        dxf.Rettangolo(RettangoloMaglia.Left, RettangoloMaglia.Top, RettangoloMaglia.Right, RettangoloMaglia.Bottom);
        *c->Pen = penna;
        c->Brush->Style = pennello;
    }
}

void TfrmInputGrafico::DisegnaCerchiSelezionati(Ze_Dxf dxf) const {
    if (Cerchi.count == 0 || CerchiSelezionati.empty()) return;
    const double s = ScalaDisegno;
    // Each circle as the slicing will see it (the analysed surfaces' line).
    CostruttoreLinee linee;
    cPolilinea l;
    if (dxf.Canvas) {
        dxf.Canvas->Pen->Color = clRed;
        dxf.Canvas->Brush->Style = bsClear;
    }
    for (int k : CerchiSelezionati) {
        // The selection holds positions in the list of circles, not copies, so an index that no
        // longer fits the list is skipped.
        if (k < 0 || k >= Cerchi.count) continue;
        const CerchioCritico& c = Cerchi.items[k];
        // A circle for which no line can be built still shows its centre, since the cross does not
        // depend on the result.
        if (linee.Linea(c, l)) dxf.PolilineaR(l.Vertici(), l.NumeroVertici() - 1, s);
        dxf.CroceX(c.centro.x, c.centro.y, 0.005 * Estensione.Larghezza, s);
    }
    if (dxf.Canvas) dxf.Canvas->Pen->Color = clBlack;
}

void TfrmInputGrafico::DisegnaPuntiRicerca(Ze_Dxf dxf) const {
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    const double s = ScalaDisegno, a = 0.005 * Estensione.Larghezza;
    TCanvas* c = dxf.Canvas;
    TPen penna;
    TBrush pennello;
    if (c) {
        penna = *c->Pen;
        pennello = *c->Brush;
        c->Brush->Style = bsSolid;
        c->Brush->Color = Livello == LIVELLO_SUPERFICI ? clNavy : clGray;
    }
    if (o.CerchiPassantiP) dxf.CerchioR(o.PuntoP, a, s);
    if (c) c->Brush->Color = clNavy;
    if (o.CerchiPassantiP1P2) {
        dxf.CerchioR(o.PuntoP1, a, s);
        dxf.CerchioR(o.PuntoP2, a, s);
    }
    // Pen and brush both turn green here, because the tangent line is drawn with the pen and its
    // end points are filled with the brush. Both are restored whole at the end.
    if (c) c->Brush->Color = c->Pen->Color = clGreen;
    if (o.CerchiTangentiRetta) {
        dxf.CerchioR(o.PuntoQ1, a / 2, s);
        dxf.CerchioR(o.PuntoQ2, a / 2, s);
        dxf.LineaR(o.PuntoQ1, o.PuntoQ2, s);
    }
    if (c) {
        *c->Pen = penna;
        *c->Brush = pennello;
    }
}

void TfrmInputGrafico::DisegnaPuntiRicercaGenerica(Ze_Dxf dxf) const {
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    const double s = ScalaDisegno, a = 0.005 * Estensione.Larghezza;
    TCanvas* c = dxf.Canvas;
    TBrush pennello;
    if (c) {
        pennello = *c->Brush;
        c->Brush->Style = bsSolid;
        c->Brush->Color = RGB(0, 128, 255);
    }
    // The search for generic surfaces has its own passage points, separate from those of the
    // circles, and they are drawn only on the surfaces layer when the automatic search is on.
    if (o.GenericaPassantiP) dxf.CerchioR(o.GenericaPuntoP, a, s);
    if (o.GenericaPassantiP1P2) {
        dxf.CerchioR(o.GenericaPuntoP1, a, s);
        dxf.CerchioR(o.GenericaPuntoP2, a, s);
    }
    if (c) *c->Brush = pennello;
}

void TfrmInputGrafico::DisegnaLimitiEsclusione(Ze_Dxf dxf) const {
    TCanvas* c = dxf.Canvas;
    TColor penna = clBlack, pennello = clWhite;
    if (c) {
        penna = c->Pen->Color;
        pennello = c->Brush->Color;
    }
    for (int k = 0; k < 3; ++k) {
        if (!SwitchEsclusione(k)) continue;
        if (c) c->Pen->Color = k < 2 ? clOlive : clBlue;
        DisegnaLimiteEsclusione(&dxf, k, 1);
    }
    if (c) {
        c->Pen->Color = penna;
        c->Brush->Color = pennello;
    }
}

void TfrmInputGrafico::DisegnaLivelliRicerca(Ze_Dxf dxf) const {
    if (Livello == LIVELLO_SUPERFICI) {
        DisegnaSuperficiGeneriche(dxf, 0);
        if (OpzioniAnalisi.RicercaAutomatica) DisegnaPuntiRicercaGenerica(dxf);
        DisegnaLimitiEsclusione(dxf);
    } else if (Livello == LIVELLO_MAGLIA) {
        DisegnaMaglia(dxf);
        DisegnaCerchiSelezionati(dxf);
        DisegnaPuntiRicerca(dxf);
        DisegnaLimitiEsclusione(dxf);
    }
}

void TfrmInputGrafico::ZoomMaglia() {
    const double s = ScalaDisegno;
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    if (!(s > 0.0)) return;
    // The top of the grid, when the layer draws it (MagliaDisegnata).
    const double cima = Estensione.Estremo.y;
    // The count multiplies the step without subtracting one, which leaves a free step above the
    // last row: origin 30 with 5 rows at step 2 ends at 38, and the view reaches 40. The top never
    // drops below that of the model.
    const double t =
        std::max(MagliaDisegnata(o) ? o.OrigineMaglia.y + o.PuntiMagliaY * o.PassoMagliaY : cima, cima) * s;
    const int sinistra = static_cast<int>(Estensione.Origine.x * s);
    const int destra = static_cast<int>(Estensione.Estremo.x * s);
    // The fixed margin is subtracted after scaling, so it is in logical units and does not change
    // with the scale of the drawing.
    const int basso = static_cast<int>(Estensione.Origine.y * s - 110);
    const int alto = static_cast<int>(t);
    // The margin of the whole-model view.
    const double m = 0.1 * std::min(Estensione.Larghezza, Estensione.Altezza) * s;
    Vista.BoxMinX = sinistra;
    Vista.BoxMinY = basso;
    Vista.BoxMaxX = destra;
    Vista.BoxMaxY = alto;
    Vista.EstensioneX = static_cast<int32_t>(std::lround(destra - sinistra + m));
    Vista.EstensioneY = static_cast<int32_t>(std::lround(alto - basso + m));
    LimitiDxf.xmin = sinistra;
    LimitiDxf.xmax = destra;
    LimitiDxf.ymin = basso;
    LimitiDxf.ymax = static_cast<int32_t>(t + 100);
}

int TfrmInputGrafico::LatoMagliaCliccato() {
    // The position is read from PuntoSchermo, so the caller must store the press there first. The
    // result is 1 only when a side has been caught and will follow the mouse.
    const TPoint p = PuntoSchermo;
    if (DentroRettangolo(RettangoloMaglia, p)) {
        if (ComandoPassoMaglia(this) != IDOK) return 0;
        // A count of no node would leave the generation nothing to divide.
        RecordOpzioniAnalisi& o = OpzioniAnalisi;
        o.PuntiMagliaX = std::max<int32_t>(1, o.PuntiMagliaX);
        o.PuntiMagliaY = std::max<int32_t>(1, o.PuntiMagliaY);
        RettangoloMagliaCentri(o, &RettangoloMaglia);
        update();
        return 0;
    }
    LatoMagliaOrizzontale = LatoMagliaVerticale = nullptr;
    RidimensionaMaglia = 0;
    const TRect n = Normalizzato(RettangoloMaglia);
    // The rectangle is put in order before a side is chosen, because the pointers set below aim at
    // its own fields: Bottom must really be the larger ordinate, or the wrong side would move.
    RettangoloMaglia = n;
    if (p.x >= n.Left && p.x <= n.Right) {
        // A side is caught by pressing outside the rectangle, level with it. For a rectangle from
        // 100 to 300 across and 200 to 400 in height, a press at (150, 450) takes Bottom, while
        // one at (350, 450), beyond a corner, takes nothing.
        if (p.y > n.Bottom)
            LatoMagliaVerticale = &RettangoloMaglia.Bottom;
        else if (p.y < n.Top)
            LatoMagliaVerticale = &RettangoloMaglia.Top;
        if (LatoMagliaVerticale) RidimensionaMaglia = 1;
    }
    if (!RidimensionaMaglia && p.y >= n.Top && p.y <= n.Bottom) {
        if (p.x > n.Right)
            LatoMagliaOrizzontale = &RettangoloMaglia.Right;
        else if (p.x < n.Left)
            LatoMagliaOrizzontale = &RettangoloMaglia.Left;
        if (LatoMagliaOrizzontale) RidimensionaMaglia = 1;
    }
    if (RidimensionaMaglia) update();
    return RidimensionaMaglia;
}

int TfrmInputGrafico::PuntoRicercaCliccato(PuntoR q) {
    // The pointer aims straight into the analysis options, so dragging changes the search point
    // itself. It stays set until the release clears it. The last argument tells the surfaces layer
    // from the grid layer.
    PuntoTrascinato = PuntoRicercaPiuVicino(OpzioniAnalisi, q, Livello == LIVELLO_SUPERFICI ? 1 : 0);
    return PuntoTrascinato ? 1 : 0;
}

int TfrmInputGrafico::LimiteEsclusioneCliccato(TPoint p) {
    LimiteTrascinatoX = LimiteTrascinatoY = nullptr;
    if (!SwitchEsclusione(0) && !SwitchEsclusione(1) && !SwitchEsclusione(2)) return -1;
    const double s = ScalaDisegno;
    const PuntoR q(p.x / s, p.y / s);
    const double d[3] = {std::fabs(q.x - *LimiteEsclusione(0)), std::fabs(q.x - *LimiteEsclusione(1)),
                         std::fabs(q.y - *LimiteEsclusione(2))};
    int k = 0;
    // The comparison is strict, so at equal distance the limit with the lower index wins.
    for (int i = 1; i < 3; ++i)
        if (d[i] < d[k]) k = i;
    // Only one of the two pointers is set, and the drag tests each of them, so a limit moves along
    // its own axis and ignores the other component of the mouse movement.
    if (k < 2)
        LimiteTrascinatoX = LimiteEsclusione(k);
    else
        LimiteTrascinatoY = LimiteEsclusione(k);
    return k;
}

void TfrmInputGrafico::ComandoMaglia(Qt::MouseButton bottone, Qt::KeyboardModifiers, TPoint p) {
    if (bottone != Qt::LeftButton) return;
    const double s = ScalaDisegno;
    // The rectangle is rebuilt from the settings at each press, but not in the middle of a drag or
    // a resize, where that would discard the movement made so far.
    if (!RidimensionaMaglia && !StatoTrascinamento) RettangoloMagliaCentri(OpzioniAnalisi, &RettangoloMaglia);
    switch (Strumento) {
        case STRUMENTO_SPOSTA:
            // Here the start is kept in logical units, unlike in the drag of a surface vertex, and
            // it is divided by the scale only when the displacement is applied.
            PuntoInizioTrascinamento = PuntoR(p.x, p.y);
            // The targets are tried in order: the grid as a whole, provided that
            // VincoliRicercaAttivi is not zero, then a search point, and last an exclusion limit.
            // The state from 1 to 3 tells the drag and the release which one was taken.
            if (VincoliRicercaAttivi(OpzioniAnalisi) != 0 && DentroRettangolo(RettangoloMaglia, p)) {
                StatoTrascinamento = 1;
            } else if (PuntoRicercaCliccato(PuntoR(p.x / s, p.y / s))) {
                StatoTrascinamento = 2;
                PuntoSchermo = PuntoTrascinato->ConvertiTPoint(s);
                // The cursor jumps onto the point, so the drag starts from it.
                Mappatura m;
                if (ImpostaMappatura(m)) {
                    const TPoint d = m.LogicoADispositivo(PuntoSchermo);
                    QCursor::setPos(mapToGlobal(QPoint(d.x, d.y)));
                }
            } else {
                LimiteSelezionato = LimiteEsclusioneCliccato(p);
                if (LimiteSelezionato >= 0) {
                    PuntoSchermo = p;
                    StatoTrascinamento = 3;
                }
            }
            break;
        case STRUMENTO_SPEZZA:
            // Must come before the call, which reads the press from PuntoSchermo.
            PuntoSchermo = p;
            LatoMagliaCliccato();
            break;
        case STRUMENTO_SCEGLI_PUNTO: SceltaPuntoRicerca(PuntoR(p.x / s, p.y / s)); break;
        case STRUMENTO_GENERA:
            CerchiSelezionati = Cerchi.CerchiPiuVicini(PuntoR(p.x / s, p.y / s));
            update();
            break;
        default: break;
    }
}

void TfrmInputGrafico::TrascinaMaglia(Qt::KeyboardModifiers stato, TPoint p) {
    const double s = ScalaDisegno;
    // While a side is dragged only the rectangle changes, in logical units. The number of nodes
    // and the origin are worked out on release.
    if (RidimensionaMaglia) {
        if (LatoMagliaOrizzontale) *LatoMagliaOrizzontale += p.x - PuntoSchermo.x;
        if (LatoMagliaVerticale) *LatoMagliaVerticale += p.y - PuntoSchermo.y;
        PuntoSchermo = p;
        UltimoPuntoLogico = p;
    } else if (StatoTrascinamento == 1) {
        // The origin is moved step by step and the start point advanced with it, so the release
        // has only the last stretch left to add.
        OpzioniAnalisi.OrigineMaglia += (PuntoR(p.x, p.y) - PuntoInizioTrascinamento) / s;
        PuntoInizioTrascinamento = PuntoR(p.x, p.y);
        UltimoPuntoLogico = p;
    } else if (StatoTrascinamento == 2 && PuntoTrascinato) {
        PuntoR& q = *PuntoTrascinato;
        // The abscissa is kept within the model before the ordinate is taken, because the height
        // of the profile is asked for at that abscissa.
        q.x = std::clamp(q.x + (p.x - PuntoSchermo.x) / s, Estensione.Origine.x, Estensione.Estremo.x);
        if (ConCtrl(stato) || PuntiPassaggioSulProfilo)
            q.y = Pendio.QuotaSuperficie(0, q.x);
        else
            q.y += (p.y - PuntoSchermo.y) / s;
        PuntoSchermo = p;
    } else if (StatoTrascinamento == 3) {
        if (LimiteTrascinatoX) *LimiteTrascinatoX += (p.x - PuntoSchermo.x) / s;
        if (LimiteTrascinatoY) *LimiteTrascinatoY += (p.y - PuntoSchermo.y) / s;
        PuntoSchermo = p;
    } else {
        return;
    }
    update();
}

void TfrmInputGrafico::RilascioMaglia(Qt::KeyboardModifiers stato, TPoint p) {
    const double s = ScalaDisegno;
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    AgganciaGriglia = GrigliaDaStato(stato);
    if (RidimensionaMaglia) {
        if (LatoMagliaOrizzontale) *LatoMagliaOrizzontale += p.x - PuntoSchermo.x;
        if (LatoMagliaVerticale) *LatoMagliaVerticale += p.y - PuntoSchermo.y;
        RidimensionaMaglia = 0;
        LatoMagliaOrizzontale = LatoMagliaVerticale = nullptr;
        // A side dragged onto or past the opposite one leaves one node.
        const TRect r = Normalizzato(RettangoloMaglia);
        // The steps are kept and the counts adapted: a side of 21 at step 2 holds 10 whole steps,
        // hence 11 nodes covering 20.
        o.PuntiMagliaX = NodiLato(r.Width() / s, o.PassoMagliaX, o.PuntiMagliaX);
        o.PuntiMagliaY = NodiLato(r.Height() / s, o.PassoMagliaY, o.PuntiMagliaY);
        // Once the rectangle is in order, Top is the smaller ordinate, so this corner is the first
        // node, from which the rows rise. The rectangle is then rebuilt, since the whole number of
        // steps and the snap rarely match the place where the side was dropped.
        o.OrigineMaglia = AgganciaPunto(r.Left, r.Top, AgganciaGriglia, 0);
        RettangoloMagliaCentri(o, &RettangoloMaglia);
        if (Livello == LIVELLO_MAGLIA) ZoomMaglia();
        TerminaModifica();
        return;
    }
    switch (StatoTrascinamento) {
        case 1: {
            StatoTrascinamento = 0;
            const PuntoR origine = o.OrigineMaglia + (PuntoR(p.x, p.y) - PuntoInizioTrascinamento) / s;
            o.OrigineMaglia = AgganciaPunto(origine.x * s, origine.y * s, AgganciaGriglia, 1);
            RettangoloMagliaCentri(o, &RettangoloMaglia);
            TerminaModifica();
            break;
        }
        case 2: {
            if (PuntoTrascinato) {
                PuntoR& q = *PuntoTrascinato;
                q.x = std::clamp(q.x + (p.x - PuntoSchermo.x) / s, Estensione.Origine.x, Estensione.Estremo.x);
                if (ConCtrl(stato) || PuntiPassaggioSulProfilo) {
                    q.y = Pendio.QuotaSuperficie(0, q.x);
                } else {
                    q.y += (p.y - PuntoSchermo.y) / s;
                    q = AgganciaPuntoSchermo(static_cast<int32_t>(std::lround(q.x * s)),
                                             static_cast<int32_t>(std::lround(q.y * s)), AgganciaGriglia, 1);
                    // Limited a second time because the snap may carry the point outside: with the
                    // model ending at 47.6 and a grid of 1, the snap can give 48.
                    q.x = std::clamp(q.x, Estensione.Origine.x, Estensione.Estremo.x);
                }
            }
            // The drag may have carried one point past its partner, so each pair is put back in
            // order of abscissa. The swap exchanges the contents, after which PuntoTrascinato
            // could aim at the other point; it is cleared right after.
            OrdinaCoppia(o.PuntoP1, o.PuntoP2);
            OrdinaCoppia(o.PuntoQ1, o.PuntoQ2);
            StatoTrascinamento = 0;
            PuntoTrascinato = nullptr;
            TerminaModifica();
            break;
        }
        case 3: {
            StatoTrascinamento = 0;
            if (LimiteTrascinatoX) *LimiteTrascinatoX += (p.x - PuntoSchermo.x) / s;
            if (LimiteTrascinatoY) *LimiteTrascinatoY += (p.y - PuntoSchermo.y) / s;
            // Whole metres toward zero, then the drawing grid.
            const double x = LimiteTrascinatoX ? std::trunc(*LimiteTrascinatoX) : 0.0;
            const double y = LimiteTrascinatoY ? std::trunc(*LimiteTrascinatoY) : 0.0;
            // The axis that is not being dragged goes in as zero, and its result is discarded
            // below, where only the limit with a pointer is written.
            const PuntoR q = AgganciaPuntoSchermo(static_cast<int32_t>(std::lround(x * s)),
                                                  static_cast<int32_t>(std::lround(y * s)), AgganciaGriglia, 0);
            if (LimiteTrascinatoX) *LimiteTrascinatoX = q.x;
            if (LimiteTrascinatoY) *LimiteTrascinatoY = q.y;
            RecordCondizioniEsclusione& c = CondizioniEsclusione;
            // A limit dragged across the other one would leave an empty interval; the two values
            // are exchanged, so the lower one stays the smaller. The pointers are cleared
            // afterwards, as they may now aim at the other limit.
            if (c.LimiteXValleMinore > c.LimiteXMonteMaggiore) std::swap(c.LimiteXValleMinore, c.LimiteXMonteMaggiore);
            LimiteTrascinatoX = LimiteTrascinatoY = nullptr;
            TerminaModifica();
            break;
        }
        default: break;
    }
}

void TfrmInputGrafico::SceltaPuntoRicerca(PuntoR q) {
    // By destination 1 to 5: the point stored and the destination of the
    // next press (0: the last point of the pick).
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    // Destination 1 is a pick of a single point; 2 leads on to 3 and 4 to 5, so the pairs P1, P2
    // and Q1, Q2 are taken with two successive presses.
    const struct {
        PuntoR* punto;
        int seguente;
    } destinazioni[] = {{&o.PuntoP, 0}, {&o.PuntoP1, 3}, {&o.PuntoP2, 0}, {&o.PuntoQ1, 5}, {&o.PuntoQ2, 0}};
    if (DestinazionePunto < 1 || DestinazionePunto > 5) return;
    const auto& d = destinazioni[DestinazionePunto - 1];
    // Picking the point already stored does not mark the project as modified, though the sequence
    // still goes on.
    if (!(*d.punto == q)) {
        // Kept whatever the reopened dialog answers: the project is modified.
        *d.punto = q;
        TerminaModifica();
    }
    update();
    if (d.seguente) {
        DestinazionePunto = d.seguente;
        return;
    }
    // The pick is closed before the dialog is reopened, so nothing here overwrites afterwards what
    // may be set while it is open.
    DestinazionePunto = -1;
    Strumento = STRUMENTO_NESSUNO;
    RiapriImpostazioniRicerca();
}

void TfrmInputGrafico::RiapriImpostazioniRicerca() {
    // The circles shown were generated with the settings about to be edited, so they are dropped,
    // together with the selection that refers to them by index.
    Cerchi.Svuota();
    CerchiSelezionati.clear();
    ComandoSupRottura(this);
    RettangoloMagliaCentri(OpzioniAnalisi, &RettangoloMaglia);
    update();
}

// ---- preview of the generated circles ----

void TfrmInputGrafico::btGeneraClick(bool giu) {
    if (Livello != LIVELLO_SUPERFICI && Livello != LIVELLO_MAGLIA) return;
    unsetCursor();
    btGenera->setChecked(giu);
    if (!giu) {
        Strumento = STRUMENTO_NESSUNO;
        Cerchi.Svuota();
        CerchiSelezionati.clear();
        update();
        return;
    }
    // One tool at a time: the other tools of the bar come up.
    for (QToolButton* b : ToolBarR2->findChildren<QToolButton*>())
        if (b != btGenera && b->isChecked()) b->setChecked(false);
    Strumento = STRUMENTO_GENERA;
    // On the grid layer the preview is generated at once. On the surfaces layer the tool is only
    // armed, and the variants are generated when the user presses on a surface.
    if (Livello == LIVELLO_MAGLIA) GeneraCerchiAnteprima();
}

void TfrmInputGrafico::GeneraCerchiAnteprima() {
    // The old circles go first, so a refused search leaves an empty preview and not one that
    // belongs to other settings.
    Cerchi.Svuota();
    CerchiSelezionati.clear();
    if (const std::string ricerca = RicercaNonValida(OpzioniAnalisi); !ricerca.empty()) {
        // Counts past what the settings take (a data file's): refused as the
        // analysis refuses them, rather than counted for hours.
        ShowMessage(ricerca);
    } else {
        AnalisiPendio analisi(0);
        GeneraSuperficiAnteprima(analisi, Cerchi);
    }
    update();
}

void TfrmInputGrafico::SpecchiaParametriRicerca(double x0, double x1) {
    // The model is mirrored about the middle of the extent: x -> x0 + x1 - x.
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    const double somma = x0 + x1;
    // The origin is the leftmost column, and mirroring turns the last column into the first. In an
    // extent from 0 to 100, five columns from 20 at step 10 end at 60, so the new origin is 40 and
    // the grid runs from 40 to 80. Ordinates do not change.
    o.OrigineMaglia.x = somma - (o.OrigineMaglia.x + (o.PuntiMagliaX - 1) * o.PassoMagliaX);
    for (PuntoR* p : {&o.PuntoP, &o.PuntoP1, &o.PuntoP2, &o.PuntoQ1, &o.PuntoQ2}) p->x = somma - p->x;
    // Mirroring reverses left and right within each pair: abscissae 30 and 80 become 70 and 20,
    // and the exchange restores the increasing order that the other commands keep.
    OrdinaCoppia(o.PuntoP1, o.PuntoP2);
    OrdinaCoppia(o.PuntoQ1, o.PuntoQ2);
}

// ---- grid and snap ----

void TfrmInputGrafico::btgrigliaClick() {
    const bool suProfilo = Livello == LIVELLO_SUPERFICI || Livello == LIVELLO_MAGLIA;
    {
        // On the other layers a null pointer is passed in place of the option that holds the
        // passage points on the profile, which matters only where search points can be dragged.
        TfrmGriglia d(this, suProfilo ? &PuntiPassaggioSulProfilo : nullptr, &GrigliaAPunti, &ZoomOttimale);
        d.ShowModal();
    }
    // The dialog may have changed the snap and grid options, so the two bar buttons are brought
    // into line with them; a button that is not found is skipped.
    if (auto* b = findChild<QToolButton*>(QStringLiteral("btSnap"))) b->setChecked(OpzioniGriglia.SNAP == 1);
    if (auto* b = findChild<QToolButton*>(QStringLiteral("btGrid"))) b->setChecked(OpzioniGriglia.GRID == 1);
    update();
}
