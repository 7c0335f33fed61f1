// The current surface of the results window (selection, scrolling, refresh
// after a change), the nodes of the centre grid, and the mouse and the keys.
#include <QInputDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <limits>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "QtRisponditore.h"
#include "U_frmcarstrisce.h"
#include "U_frmtrasforma.h"
#include "U_frmrisstrisce.h"
#include "U_cerchiorott.h"
#include "U_comandirisultati.h"
#include "U_frmgrafica.h"
#include "U_lineesuperfici.h"
#include "U_disegnodiagrammi.h"
#include "U_frmgraficaacc.h"
#include "U_frmgrphstriscia2.h"
#include "U_pendio.h"
#include "U_progetto.h"
#include "U_ricalcolo.h"
#include "U_spostamento.h"
#include "U_contirisultati.h"
#include "U_strato.h"
#include "U_strisce.h"
#include "U_tabellerisultati.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"

namespace {

// The null test comes first because the count may outlive the array; -1, the usual "no surface",
// also fails here, so callers can pass an unset index without a test of their own.
bool IndiceValido(int i) {
    return SuperficiAnalizzate && i >= 0 && i < IntestazioneRisultati.NumeroSuperfici;
}

// Slices the surface and computes its safety factor with the current
// method in detail: the slices always belong to the surface computed.
void RicalcolaSuperficie(int i) {
    if (!IndiceValido(i)) return;
    const int m = OpzioniAnalisi.MetodoCorrente;
    // The slices are made first because the safety factor is computed on them. MetodoDettaglio
    // changes only after a computation: when the slicing fails or gives no slices it keeps its old
    // value, and AggiornaMetodo, which compares it with the current method, can still see the
    // difference.
    if (CreaStrisce(i) && NumeroStrisceCorrenti > 0) {
        CalcolaFS(i, m, 1, 0);
        MetodoDettaglio = m;
    }
}

// Results dropped (called just before they go) or a project that comes
// (called once it is the program's, with the results it brought): the
// window leaves the view, the choices and the counter of the results it
// showed.
void AzzeraContatore(ContornoProgetto parte) {
    // The hook exists independently of the window, so it can be called while no results window is
    // there.
    if (!frmGrafica) return;
    if (parte == ContornoProgetto::Risultati)
        frmGrafica->MostraSenzaRisultati();
    else
        frmGrafica->RicominciaDalProfilo();
}
// AzzeraContatore is not called by name: this object, built with the program's static data,
// carries it to the project's code. Removing the constant as unused would leave the window showing
// results that are gone.
const ParteContornoProgetto ParteContatore(AzzeraContatore);

// The sides are put in order before the test, so a box whose Top is greater than its Bottom still
// works: with Top -10 and Bottom -50 a point at y -30 is inside. Points on the edges count as
// inside.
bool Contiene(const TRect& r, TPoint p) {
    return p.x >= std::min(r.Left, r.Right) && p.x <= std::max(r.Left, r.Right) && p.y >= std::min(r.Top, r.Bottom) &&
           p.y <= std::max(r.Top, r.Bottom);
}

void Trasla(TRect& r, int dx, int dy) {
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
}

// The box of a legend or label dragged in a view (logical units), null when
// the view has none.
TRect* RiquadroVista(int vista) {
    // The pointer leads into the options themselves, not to a copy: mouseReleaseEvent writes the
    // dropped box through it.
    switch (vista) {
        case VISTA_PROFILO: return &OpzioniGriglia.RiquadroLegenda;
        case VISTA_MAPPA: return &OpzioniGriglia.RiquadroMappa;
        case VISTA_CERCHI: return &OpzioniGriglia.RiquadroFS;
        default: return nullptr;
    }
}

TRect RiquadroEtichetta(const cStrato& s, double scala) {
    const RettangoloR& r = s.Etichetta.Riquadro;
    // Halves are rounded upwards for both signs: 2.5 gives 3 and -2.5 gives -2. The press and the
    // release both get the label's box from here, so a label that was not moved shows a difference
    // of exactly zero.
    auto l = [scala](double v) { return static_cast<int32_t>(std::floor(v * scala + 0.5)); };
    return TRect(l(r.Left), l(r.Top), l(r.Right), l(r.Bottom));
}

}  // namespace

int SuperficieCritica() {
    if (!RisultatiPresenti() || !SuperficiAnalizzate || IntestazioneRisultati.NumeroSuperfici <= 0) return -1;
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    // With this ascending order the surface looked for is the first of the array, so the stored
    // index is not consulted.
    if (o.RiordinoSuperfici && o.CriterioRiordino == 1 && o.RiordinoCrescente) return 0;
    const int i = IntestazioneRisultati.SuperficieMinimo;
    // A stored index outside the array falls back to the first surface, which exists because the
    // count was found positive above; -1 is thus returned only when there are no results to choose
    // from.
    return IndiceValido(i) ? i : 0;
}

std::string TfrmGrafica::TestoContatore(bool risultati) const {
    // A false argument gives the dashes even while the results are still in memory, which is the
    // case when the window is told just before they are dropped.
    if (!risultati || !RisultatiPresenti() || !IndiceValido(SuperficieCorrente)) return "---";
    return TestoContatoreSuperficie(SuperficieCorrente);
}

void TfrmGrafica::ScriviContatore(bool risultati) {
    Stato.ContatoreAggiornato = 0;
    PC->setText(QString::fromStdString(TestoContatore(risultati)));
}

void TfrmGrafica::RicominciaDalProfilo(bool risultati) {
    // The button's handler is used only when the view really changes; on the profile already, a
    // redraw is enough.
    if (Stato.Vista != VISTA_PROFILO)
        btProfiloClick();
    else
        Ridisegna();
    // Node, slice and intervention are indices into data that is going or has been replaced, so
    // they return to -1, no choice, before the linked windows are closed and the counter is
    // written.
    Stato.RigaNodo = Stato.ColonnaNodo = -1;
    StrisciaCorrente = -1;
    InterventoCorrente = -1;
    ChiudiFinestreCollegate();
    ScriviContatore(risultati);
    // The dashes are written first because MostraMetodo leaves the label alone when the current
    // method was not analysed; without this line the name of the former project's method would
    // stay.
    ScriviMetodo(QStringLiteral("---"));
    if (risultati && RisultatiPresenti()) MostraMetodo();
}

void TfrmGrafica::MostraSenzaRisultati() { RicominciaDalProfilo(false); }

void TfrmGrafica::MostraMetodo() {
    const int m = OpzioniAnalisi.MetodoCorrente;
    // The range is tested before the method is used as an index. When a condition fails the label
    // keeps its text, so a caller that needs it emptied must do so first, as RicominciaDalProfilo
    // does.
    if (m >= 0 && m < NUMERO_METODI && MetodiAnalizzati[m] && NomiMetodi[m])
        ScriviMetodo(QString::fromStdString(NomeMetodoTabella(m) + TestoInterruzioneMetodo(m, Lingua == 1)));
}

void TfrmGrafica::ScriviMetodo(const QString& testo) {
    PM->setText(testo);
    // As wide as the longest method name of the language, or the text when
    // longer (a name with its stop).
    const QFontMetrics f = PM->fontMetrics();
    const int larghezza = std::max(f.horizontalAdvance(QString::fromStdString(NomeMetodoTabella(3))), f.horizontalAdvance(testo));
    // The frame on both sides and 8 pixels of air are added to the text, with 145 as the least
    // width: a text of 150 with a frame of 2 gives 162, one of 120 gives 132 and so 145. The width
    // does not jump when short names alternate.
    PM->setFixedWidth(std::max(145, larghezza + 2 * PM->frameWidth() + 8));
}

// Shows surface i in whatever view is open, with its slices, factor and linked windows brought up
// to date. Unlike AggiornaSuperficieCorrente it redraws every view and checks the grid extremes;
// an invalid index changes nothing.
void TfrmGrafica::SelezionaSuperficie(int i) {
    if (!RisultatiPresenti() || !IndiceValido(i)) return;
    MostraMetodo();
    // The index is set before the counter is written, since TestoContatore reads it.
    SuperficieCorrente = i;
    ScriviContatore();
    RicalcolaSuperficie(i);
    // The grid and the extremes are the results' own once they are of the
    // method shown: showing a surface rebuilds them only for another method,
    // never writes over what the run or the recalculation left.
    if (MetodoVisualizzato != OpzioniAnalisi.MetodoCorrente) AggiornaEstremiFS(OpzioniAnalisi.MetodoCorrente);
    InvalidaCacheGrafica(Stato);
    Ridisegna();
    // The new surface may have fewer slices than the last: slice 14 chosen and 10 slices now give
    // 9, and no slices give -1. This must precede the refresh of the slice window below, which
    // would otherwise work with an index past the end.
    if (StrisciaCorrente > NumeroStrisceCorrenti - 1) StrisciaCorrente = NumeroStrisceCorrenti - 1;
    if (frmGrphStriscia2 && !FiguraInCorso) frmGrphStriscia2->Aggiorna();
    if (frmCarStrisce) frmCarStrisce->MostraDettagliSuperficie();
    if (!FiguraInCorso) SeguiSuperficieCorrente();
}

// Brings slices, counter and linked windows into line with SuperficieCorrente, which the caller
// has already set; the callers here change the index and then call this.
void TfrmGrafica::AggiornaSuperficieCorrente() {
    if (!RisultatiPresenti() || !IndiceValido(SuperficieCorrente)) return;
    ScriviContatore();
    RicalcolaSuperficie(SuperficieCorrente);
    if (StrisciaCorrente > NumeroStrisceCorrenti - 1) StrisciaCorrente = NumeroStrisceCorrenti - 1;
    // The slice window keeps its slice through a report's figure, whose
    // slices and method are the report's for the moment (its slices go
    // with the report).
    if (frmGrphStriscia2 && !FiguraInCorso) frmGrphStriscia2->Aggiorna();
    if (frmCarStrisce) frmCarStrisce->MostraDettagliSuperficie();
    // The table and the slices window show the same surface (not the one
    // of a report's figure, drawn for the moment).
    if (!FiguraInCorso) SeguiSuperficieCorrente();
    // Only the views that draw the current surface are drawn again.
    const int v = Stato.Vista;
    if (v != VISTA_CERCHI && v != VISTA_STRISCE && v != VISTA_FORZE && v != VISTA_ACCELEROGRAMMI &&
        v != VISTA_RESISTENZA_INTERVENTI)
        return;
    // The displacements belong to one surface, so they are computed again before the redraw that
    // shows them.
    if (v == VISTA_ACCELEROGRAMMI) CalcolaSpostamenti();
    // The view is fitted again only while the fitted zoom is on; a zoom chosen by the user stays
    // as the surfaces go by.
    if (ZoomOttimale) CalcolaEstensioneVista();
    Ridisegna();
}

// Moves to the next surface that the filter does not hide and whose state for the current method
// is below 100, going round at both ends. A step of 1 or -1 starts from the current surface, while
// 0 starts the search at the first one.
void TfrmGrafica::ScorriSuperficie(int passo) {
    const int n = IntestazioneRisultati.NumeroSuperfici;
    if (!RisultatiPresenti() || !SuperficiAnalizzate || n <= 1 || IntestazioneRisultati.NumeroCalcolate <= 0) return;
    const int m = OpzioniAnalisi.MetodoCorrente;
    int e = passo != 0 && IndiceValido(SuperficieCorrente) ? SuperficieCorrente : 0;
    int a = passo;
    int tentativi = 0;
    for (;;) {
        e += a;
        // The ends are joined: with 5 surfaces, a step of 1 from index 4 gives 5 and so 0, and a
        // step of -1 from 0 gives 4.
        if (e < 0) e = n - 1;
        if (e > n - 1) e = 0;
        // A step of 0 examines surface 0 itself first; from then on it must become 1, or the loop
        // would look at the same surface again and again.
        if (a == 0) a = 1;
        const CerchioCritico& c = SuperficiAnalizzate[e];
        const bool nascosta = FiltroSuperficiAnalizzate.FiltroAttivo && c.nascostoFiltro;
        // The count of refused surfaces ends the loop when none is suitable: with 3 surfaces all
        // refused, the fourth look stops it, and the surface reached then becomes the current one.
        if ((!nascosta && c.stato[m] < 100) || tentativi >= n) break;
        ++tentativi;
    }
    SuperficieCorrente = e;
    AggiornaSuperficieCorrente();
}

void TfrmGrafica::btsuccClick() {
    ScorriSuperficie(1);
    // AggiornaSuperficieCorrente fits the view only with the fitted zoom on; in the forces view
    // each step fits it to the new surface whatever the zoom.
    if (Stato.Vista == VISTA_FORZE) CalcolaEstensioneVista();
}

void TfrmGrafica::btprecClick() {
    ScorriSuperficie(-1);
    if (Stato.Vista == VISTA_FORZE) CalcolaEstensioneVista();
}

void TfrmGrafica::PCClick() {
    if (!RisultatiPresenti()) return;
    QInputDialog d(this);
    d.setObjectName(QStringLiteral("InputBox"));
    d.setWindowTitle(QString::fromUtf8(Testo("Seleziona cerchio", "Select surface")));
    d.setLabelText(QString::fromUtf8(Testo("Indice", "Index")));
    d.setInputMode(QInputDialog::TextInput);
    d.setTextValue(QString::number(SuperficieCorrente + 1));
    if (EseguiModale(&d) != IDOK) return;
    const QString testo = d.textValue().trimmed();
    bool ok = false;
    // The text is read as a wide integer so that a number too big for an int reaches the clamp
    // below instead of being refused; an empty text or one with other characters gives the message
    // and leaves the surface as it is.
    const long long v = testo.toLongLong(&ok);
    if (!ok) {
        MostraMessaggio("'" + testo.toStdString() + Testo("' non è un valore intero valido",
                                                          "' is not a valid integer value"),
                        "");
        return;
    }
    const long long n = IntestazioneRisultati.NumeroSuperfici;
    // The user counts from 1 and the array from 0. With 20 surfaces, 0 becomes -1 and is brought
    // to 0, and 50 becomes 49 and is brought to 19. The inner maximum keeps the upper bound from
    // falling below the lower one when there are no surfaces, which std::clamp does not allow.
    SuperficieCorrente = static_cast<int>(std::clamp(v - 1, 0LL, std::max(0LL, n - 1)));
    AggiornaSuperficieCorrente();
}

void TfrmGrafica::AggiornaMetodo() {
    MostraMetodo();
    const int m = OpzioniAnalisi.MetodoCorrente;
    // The slices in memory are kept when they already carry the forces of this method for this
    // surface; otherwise they are made again before the slice windows read them below.
    if (MetodoDettaglio != m || !StrisceConForze(SuperficieCorrente, m)) RicalcolaSuperficie(SuperficieCorrente);
    if (MetodoVisualizzato != m) AggiornaEstremiFS(m);
    // The windows of the slices give the forces of the method now chosen.
    if (frmGrphStriscia2) frmGrphStriscia2->Aggiorna();
    if (frmCarStrisce) frmCarStrisce->MostraDettagliSuperficie();
    if (!FiguraInCorso) SeguiSuperficieCorrente();
    if (Stato.Vista == VISTA_ACCELEROGRAMMI) CalcolaSpostamenti();
    InvalidaCacheGrafica(Stato);
    Ridisegna();
}

void TfrmGrafica::AggiornaDopoModifica() {
    // The cached drawing goes first in both cases, since the redraws that follow would otherwise
    // show the state before the edit.
    InvalidaCacheGrafica(Stato);
    if (RisultatiPresenti()) {
        // The results, the model or the slicing options may have changed:
        // the surface lines follow them when a view draws them (in steps
        // that let the events through, for many surfaces).
        Ridisegna();
        return;
    }
    // The lines are released before MostraSenzaRisultati, which redraws the window and must not
    // find lines of surfaces that no longer count.
    LiberaLineeSuperfici();
    // Also when an edit only marked them absent (the graphical input).
    MostraSenzaRisultati();
}

void TfrmGrafica::ContornoStriscia(int i, uint32_t colore) {
    // Indices out of range are quietly ignored. Premi relies on this: the slice it remembers from
    // before may not exist any more once the surface has been sliced again.
    if (i < 0 || i >= NumeroStrisceCorrenti || !StrisceCorrenti) return;
    const cPoligono& p = StrisceCorrenti[i];
    std::vector<TPoint> punti;
    for (int k = 0; k < p.NumeroVertici(); ++k) punti.push_back(p.Vertice(k)->ConvertiTPoint(ScalaDisegno));
    AggiungiSovrapposizione(std::move(punti), colore, true);
}

void TfrmGrafica::ContornoSuperficie(int i, uint32_t colore) {
    if (!IndiceValido(i)) return;
    // The line of this surface alone, as the lines of all are built: those
    // may be out of date (a sort moved the surfaces) until the next render.
    cPolilinea linea;
    if (!LineaSuperficie(SuperficiAnalizzate[i], linea)) return;
    std::vector<TPoint> punti;
    for (int k = 0; k < linea.NumeroVertici(); ++k) punti.push_back(linea.Vertice(k).ConvertiTPoint(ScalaDisegno));
    AggiungiSovrapposizione(std::move(punti), colore, false);
}

void TfrmGrafica::EvidenziaSuperficie(int precedente, int nuova) {
    if (!IndiceValido(nuova)) return;
    // In the view of the conditions the surface chosen stands out in red
    // over the others (until the next render); in every view it is the
    // current surface.
    if (Stato.Vista == VISTA_CONDIZIONI) {
        // The old surface goes back to black before the new one turns red, so that where the two
        // lines overlap the red stays on top. A previous index of -1 is ignored by
        // ContornoSuperficie.
        ContornoSuperficie(precedente, clBlack);
        ContornoSuperficie(nuova, clRed);
    }
    SuperficieCorrente = nuova;
    // The view of the conditions is not among those this call redraws, so the two outlines just
    // added remain visible.
    AggiornaSuperficieCorrente();
}

void TfrmGrafica::EvidenziaStriscia(int striscia, int rosso) {
    if (striscia < 0 || !RisultatiPresenti()) return;
    ContornoStriscia(striscia, rosso ? clRed : clBlack);
}

void TfrmGrafica::SuperficiegenerataTC1Click() {
    if (!IndiceValido(SuperficieCorrente)) return;
    const CerchioCritico& c = SuperficiAnalizzate[SuperficieCorrente];
    const int n = IntestazioneRisultati.NumeroSuperfici;
    for (int i = 0; i < n; ++i) {
        const CerchioCritico& k = SuperficiAnalizzate[i];
        // A surface with mode -2 keeps in gruppo the indice of the surface it is tied to, so the
        // command works both ways: from a -2 surface with gruppo 5 it goes to the other-mode
        // surface with indice 5, and from that one back to the first -2 surface with gruppo 5. The
        // stored indice is compared, not the place in the array, which a sort changes. Without a
        // match nothing happens.
        const bool trovata = c.modoGenerazione == -2 ? (k.modoGenerazione != -2 && k.indice == c.gruppo)
                                                      : (k.modoGenerazione == -2 && k.gruppo == c.indice);
        if (trovata) {
            SuperficieCorrente = i;
            AggiornaSuperficieCorrente();
            return;
        }
    }
}

void TfrmGrafica::CalcolaSpostamenti() {
    delete Spostamenti;
    // The pointer is cleared at once, so with no valid surface it stays null instead of pointing
    // to the object just deleted.
    Spostamenti = nullptr;
    if (IndiceValido(SuperficieCorrente)) Spostamenti = CalcolaSpostamento(SuperficieCorrente);
}

// Finds the grid node nearest to a point in model units and returns 1 only when its circle was
// calculated. Otherwise it returns 0, and for a node inside the grid it also tells the user why.
// The row and column are written for any node inside the grid, even when 0 is returned, so callers
// must go by the result.
int TfrmGrafica::NodoMaglia(double x, double y, int* riga, int* colonna) {
    if (!MagliaEsistente() || !MagliaCentri) return 0;
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    // Written as a negated "greater than" so that a step that is not a number is refused too,
    // besides zero and negative ones; both steps are divisors below.
    if (!(o.PassoMagliaX > 0.0) || !(o.PassoMagliaY > 0.0)) return 0;
    const double fr = std::floor((y - o.OrigineMaglia.y) / o.PassoMagliaY + 0.5);
    // Adding a half before the floor picks the nearest node: with origin 10 and step 2, x 14.9
    // gives 2.95 and column 2, x 15 gives 3.0 and column 3.
    const double fc = std::floor((x - o.OrigineMaglia.x) / o.PassoMagliaX + 0.5);
    // The range is tested on the double, before the conversion: a click far away could give a
    // value that does not fit an int.
    const int r = fr >= 0 && fr < RigheMagliaCentri ? static_cast<int>(fr) : -1;
    const int c = fc >= 0 && fc < ColonneMagliaCentri ? static_cast<int>(fc) : -1;
    if (r < 0 || c < 0) return 0;
    if (riga) *riga = r;
    if (colonna) *colonna = c;
    const int stato = MagliaCentri[r][c].Stato;
    if (stato == 1) return 1;
    const char* testo = Testo("Superficie non calcolata", "Surface not calculated");
    // A state with no case of its own keeps the general message set above. Two pairs of codes, -7
    // with -21 and -8 with -22, share their text.
    switch (stato) {
        case -1:
            testo = Testo("Superficie non calcolata : il cerchio interseca la linea Y=0",
                          "Surface not calculated : the circle intersects the line Y=0");
            break;
        case -2:
            testo = Testo("Superficie non calcolata : il cerchio esce dai limiti Xmin e Xmax",
                          "Surface not calculated : the circle goes beyond the limits Xmin and Xmax");
            break;
        case -3:
            testo = Testo("Superficie non calcolata : lunghezza della corda inferiore ai limiti imposti",
                          "Surface not calculated : chord length below the limits set");
            break;
        case -4:
            testo = Testo("Superficie non calcolata : rapporto freccia/corda superiore ai limiti imposti",
                          "Surface not calculated : rise/chord ratio above the limits set");
            break;
        case -5:
            testo = Testo("Superficie non calcolata : posizione inferiore del cerchio inferiore ai limiti imposti",
                          "Surface not calculated : lowest position of the circle below the limits set");
            break;
        case -6:
            testo = Testo("Superficie non calcolata : freccia della superficie inferiore ai limiti imposti",
                          "Surface not calculated : rise of the surface below the limits set");
            break;
        case -7:
        case -21:
            testo = Testo("Superficie non calcolata : intersezione a valle del cerchio inferiore ai limiti imposti",
                          "Surface not calculated : downhill intersection of the circle below the limits set");
            break;
        case -8:
        case -22:
            testo = Testo("Superficie non calcolata : intersezione a monte del cerchio superiore ai limiti imposti",
                          "Surface not calculated : uphill intersection of the circle above the limits set");
            break;
        case -9:
            testo = Testo("Superficie non calcolata : volume della superficie inferiore al minimo imposto",
                          "Surface not calculated : volume of the surface below the minimum set");
            break;
        case -10:
            testo = Testo("Superficie non calcolata : posizione del centro incompatibile",
                          "Surface not calculated : position of the centre not compatible");
            break;
        case -11:
            testo = Testo("Superficie non calcolata : pendenza inferiore al limite imposto",
                          "Surface not calculated : slope below the limit set");
            break;
        default: break;
    }
    MostraMessaggio(testo, "");
    return 0;
}

void TfrmGrafica::SelezionaSuperficiNodo(int riga, int colonna) {
    if (!SuperficiAnalizzate) return;
    const int m = OpzioniAnalisi.MetodoCorrente;
    const double fsNodo = MagliaCentri ? MagliaCentri[riga][colonna].FSMinimo : 0.0;
    int contate = 0;
    SelezioneTabella = 0;
    // The counts kept with the results follow the marks.
    PassataConti conti;
    for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i) {
        CerchioCritico& c = SuperficiAnalizzate[i];
        const bool nodo = c.rigaGriglia == riga && c.colonnaGriglia == colonna;
        c.fuoriSelezione = nodo ? 0 : 1;
        // Each surface is counted after its mark is set and before the loop skips those of other
        // nodes; moved below the skip, the totals would miss the surfaces left out.
        conti.conti.Vedi(c);
        if (!nodo) continue;
        // The row is the place among the node's surfaces, not in the whole array: if they stand at
        // 3, 8 and 9 and the one at 8 has the node's factor, the row is 1. With several matches
        // within the tolerance the last one wins, and with none the row stays 0.
        if (c.fs && c.colonneFS > 0 && std::fabs(c.fs[m][0] - fsNodo) < 1e-5) SelezioneTabella = contate;
        ++contate;
    }
    conti.Tieni();
    Stato.RigaNodo = riga;
    Stato.ColonnaNodo = colonna;
    InvalidaCacheGrafica(Stato);
}

// For each node of the grid, looks at the up to eight neighbours and draws a short blue line on
// the side of the one with the lowest safety factor. The node's own factor is not compared, so a
// node lower than all its neighbours gets a line as well.
void TfrmGrafica::DisegnaDirezioniMaglia() {
    if (!MagliaEsistente() || !MagliaCentri) return;
    const int righe = RigheMagliaCentri, colonne = ColonneMagliaCentri;
    for (int r = 0; r < righe; ++r) {
        for (int c = 0; c < colonne; ++c) {
            double minimo = 1e20;
            int rm = -1, cm = -1;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    const int i = r + dr, j = c + dc;
                    if ((dr == 0 && dc == 0) || i < 0 || j < 0 || i >= righe || j >= colonne) continue;
                    const CellaMaglia& k = MagliaCentri[i][j];
                    if (k.Stato == 1 && k.FSMinimo < minimo) {
                        minimo = k.FSMinimo;
                        rm = i;
                        cm = j;
                    }
                }
            // No neighbour was calculated, so there is no direction to show.
            if (rm < 0) continue;
            const PuntoR a = MagliaCentri[rm][cm].Centro, b = MagliaCentri[r][c].Centro;
            // The line covers the half of the segment next to the chosen neighbour: with the
            // neighbour at (10, 20) and the node at (12, 22) it goes from (10, 20) to (11, 21).
            // Half lengths keep the lines of two adjacent nodes apart.
            const PuntoR mezzo((a.x + b.x) / 2, (a.y + b.y) / 2);
            AggiungiSovrapposizione({a.ConvertiTPoint(ScalaDisegno), mezzo.ConvertiTPoint(ScalaDisegno)}, clBlue, false);
        }
    }
}

// ---------------------------------------------------------------------------
// Mouse.

void TfrmGrafica::mousePressEvent(QMouseEvent* e) { Premi(e, false); }
void TfrmGrafica::mouseDoubleClickEvent(QMouseEvent* e) { Premi(e, true); }

// Offers a press to its possible users in a fixed order: navigation, a pending choice of abscissa,
// the captions, then what the current view lets the user pick. The first that takes it ends the
// method, so moving a block changes what wins where things overlap.
void TfrmGrafica::Premi(QMouseEvent* e, bool doppio) {
    setFocus();
    const QPoint d = e->position().toPoint();
    if (!AreaLibera().contains(d)) return;
    Mappatura mappa;
    if (!ImpostaMappatura(mappa)) return;
    const TPoint L = mappa.DispositivoALogico(TPoint(d.x(), d.y()));
    // A scale not yet set counts as 1, which avoids a division by zero. L is in logical units, W
    // in the model's: 250 at scale 10 is 25.
    const double s = ScalaDisegno > 0.0 ? ScalaDisegno : 1.0;
    const PuntoR W(L.x / s, L.y / s);
    const Qt::MouseButton b = e->button();
    // Navigation is asked before the other buttons are discarded, as it receives the button and
    // may use one that is not the left.
    if (PremiNavigazione(mappa, Zoom, d, b) != NON_NAVIGAZIONE) return;
    if (b != Qt::LeftButton) return;
    if (SceltaAscissa) {
        // The function is taken out and the member cleared before the call, so the choice is used
        // once and the function called is free to set up another.
        const std::function<void(double)> scelta = std::move(SceltaAscissa);
        SceltaAscissa = nullptr;
        unsetCursor();
        scelta(W.x);
        return;
    }
    // Starting point of a drag: it must be set before PremiDidascalia, which may begin one,
    // because the next move shifts the box by the distance from here.
    UltimoLogico = L;
    if (PremiDidascalia(L, doppio)) return;
    const int v = Stato.Vista;
    if (v == VISTA_ACCELEROGRAMMI) {
        // A plot or the title opens the accelerogram in its own window.
        const int m = AccelerogrammaInPunto(L);
        if (m == -1) return;
        // Any negative answer other than -1, which means nothing was hit, opens the first
        // accelerogram.
        const int indice = m < 0 ? 0 : m;
        if (frmGraficaAcc)
            frmGraficaAcc->MostraAccelerogramma(Spostamenti, indice);
        else
            (new TfrmGraficaAcc(this, indice, Spostamenti))->show();
        return;
    }
    if (v == VISTA_PROFILO) {
        // The legend where it was drawn (its band, or the user's place).
        const TRect& r = Stato.RiquadroLegendaDisegnato;
        if (OpzioniGriglia.VisualizzaStrati && OpzioniGriglia.LegendaTerreno && Contiene(r, L)) {
            TrascinaLegenda = 1;
            rettangoloTrascinato_ = r;
            trascinaRettangolo_ = true;
            update();
            return;
        }
        if (OpzioniGriglia.VisualizzaStrati && OpzioniGriglia.DescrizioneTerreno) {
            const int k = Pendio.TrovaEtichettaStrato(W);
            if (k >= 0) {
                cStrato& st = Pendio.Strati[k];
                StratoEtichetta = k;
                ModoEtichetta = 1;
                // Shift on a label already marked as moved clears the mark and drags in mode 1, so
                // on release its callout point follows the corner of the box. Shift on an unmarked
                // one chooses mode 2, where the release calls AggiornaRichiamo instead.
                if (e->modifiers() & Qt::ShiftModifier) {
                    if (st.Etichetta.Spostata)
                        st.Etichetta.Spostata = 0;
                    else
                        ModoEtichetta = 2;
                }
                rettangoloTrascinato_ = RiquadroEtichetta(st, s);
                ancoraEtichetta_ = st.Etichetta.Riferimento.ConvertiTPoint(s);
                trascinaRettangolo_ = true;
                update();
            }
        }
        return;
    }
    if (v == VISTA_MAPPA || v == VISTA_CERCHI) {
        // The map's legend where it was drawn (it may have moved off what
        // it would cover).
        const TRect* r = v == VISTA_MAPPA ? &Stato.RiquadroMappaDisegnato : RiquadroVista(v);
        if (r && Contiene(*r, L)) {
            TrascinaLegenda = 1;
            rettangoloTrascinato_ = *r;
            trascinaRettangolo_ = true;
            update();
            return;
        }
        // The circle view has nothing else to pick, while a press on the map beside its legend
        // goes on to the choice of a grid node below.
        if (v == VISTA_CERCHI) return;
    }
    if ((v == VISTA_STRISCE || v == VISTA_FORZE || v == VISTA_RESISTENZA_INTERVENTI) &&
        IndiceValido(SuperficieCorrente) && RisultatiPresenti()) {
        if (v == VISTA_RESISTENZA_INTERVENTI) {
            InterventoCorrente = Pendio.InterventoVicino(W);
            if (InterventoCorrente >= 0) {
                StrisciaCorrente = -1;
                ApriFinestraStriscia(this);
            }
            return;
        }
        const int precedente = StrisciaCorrente;
        // The hit test below works on the slices in memory, so they must first be those of the
        // current surface and method.
        if (!StrisceConForze(SuperficieCorrente, OpzioniAnalisi.MetodoCorrente))
            RicalcolaSuperficie(SuperficieCorrente);
        StrisciaCorrente = StrisciaInPunto(SuperficiAnalizzate[SuperficieCorrente], W);
        // An intervention is sought only where no slice was hit, so at most one of the two choices
        // is set when the window opens.
        InterventoCorrente = StrisciaCorrente < 0 ? Pendio.InterventoVicino(W) : -1;
        if (precedente >= 0) ContornoStriscia(precedente, clBlack);
        if (StrisciaCorrente >= 0) ContornoStriscia(StrisciaCorrente, clRed);
        update();
        // The slice (or the intervention) picked in its own window.
        ApriFinestraStriscia(this);
        return;
    }
    if ((v == VISTA_MAGLIA || v == VISTA_MAPPA) && RisultatiPresenti()) {
        int r = -1, c = -1;
        if (NodoMaglia(W.x, W.y, &r, &c)) {
            SelezionaSuperficiNodo(r, c);
            // Only the grid view is redrawn for the chosen node; on the map the choice is recorded
            // without a redraw.
            if (v == VISTA_MAGLIA) Ridisegna();
        }
    }
    (void)doppio;
}

void TfrmGrafica::mouseMoveEvent(QMouseEvent* e) {
    const QPoint d = e->position().toPoint();
    Mappatura mappa;
    if (!ImpostaMappatura(mappa)) return;
    MostraCoordinate(d);
    switch (MuoviNavigazione(mappa, Zoom, d)) {
        case NON_NAVIGAZIONE: break;
        case AGGIORNA: update(); return;
        case VISTA_CAMBIATA: Ridisegna(); return;
        case ZOOM_AVANTI: ZoompClick(); return;
        case ZOOM_INDIETRO: ZoommClick(); return;
        default: return;
    }
    const TPoint L = mappa.DispositivoALogico(TPoint(d.x(), d.y()));
    if (trascinaRettangolo_) {
        // The box moves by the step since the last event, not since the press; this is why
        // UltimoLogico is renewed at the end of every move.
        Trasla(rettangoloTrascinato_, L.x - UltimoLogico.x, L.y - UltimoLogico.y);
        update();
    }
    UltimoLogico = L;
}

void TfrmGrafica::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint d = e->position().toPoint();
    Mappatura mappa;
    const bool mappata = ImpostaMappatura(mappa);
    // Navigation is told of the release even when the mapping failed, with a null pointer, so that
    // a pan or zoom under way can still come to its end.
    if (RilasciaNavigazione(mappata ? &mappa : nullptr, Zoom, d, btPan->isChecked()) != NON_NAVIGAZIONE) {
        Ridisegna();
        return;
    }
    if (!trascinaRettangolo_) return;
    const TPoint L = mappa.DispositivoALogico(TPoint(d.x(), d.y()));
    // The last stretch, between the latest move event and the release, is added before the box is
    // used.
    Trasla(rettangoloTrascinato_, L.x - UltimoLogico.x, L.y - UltimoLogico.y);
    trascinaRettangolo_ = false;
    // The caption is tried first because the dragged box is shared by captions, legends and soil
    // labels; RilasciaDidascalia also forgets its caption, whatever it returns.
    if (RilasciaDidascalia()) {
        // the caption took the dragged box
    } else if (TrascinaLegenda) {
        TrascinaLegenda = 0;
        if (TRect* r = RiquadroVista(Stato.Vista)) *r = rettangoloTrascinato_;
        SegnaModificato();
    } else if (ModoEtichetta && StratoEtichetta >= 0 && StratoEtichetta < Pendio.NumeroStrati) {
        cStrato& st = Pendio.Strati[StratoEtichetta];
        const double s = ScalaDisegno > 0.0 ? ScalaDisegno : 1.0;
        const RettangoloR& r0 = st.Etichetta.Riquadro;
        const TRect prima = RiquadroEtichetta(st, s);
        // The shift is taken between two boxes in whole logical units and brought back to the
        // model's: a left side going from 100 to 130 at scale 10 moves the label by 3. Applying
        // the shift to the stored box, instead of storing the dragged one, keeps its decimals.
        const PuntoR spostamento((rettangoloTrascinato_.Left - prima.Left) / s,
                                 (rettangoloTrascinato_.Top - prima.Top) / s);
        RettangoloR r = r0;
        r.Trasla(spostamento);
        st.Etichetta.Riquadro = r;
        if (ModoEtichetta == 1 && !st.Etichetta.Spostata)
            st.Etichetta.Richiamo = PuntoR(r.Left, r.Top);
        else
            st.AggiornaRichiamo();
        SegnaModificato();
    }
    // Both are cleared after any drag, or the next release could be taken for that of a label.
    ModoEtichetta = 0;
    StratoEtichetta = -1;
    Ridisegna();
}

// ---------------------------------------------------------------------------
// Keys.

void TfrmGrafica::keyPressEvent(QKeyEvent* e) {
    const int v = Stato.Vista;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool tastierino = e->modifiers() & Qt::KeypadModifier;
    // The numbers follow the order of NomiViste: centre and radius, slices, slice forces,
    // accelerogram. The page keys scroll the surfaces in these views alone, while F12 does so in
    // any view.
    const bool superficie = v == 4 || v == 5 || v == 6 || v == 9;
    switch (e->key()) {
        case Qt::Key_PageUp:
            if (superficie) btsuccClick();
            return;
        case Qt::Key_PageDown:
            if (superficie) btprecClick();
            return;
        case Qt::Key_Home: ZoomtClick(); return;
        case Qt::Key_Left: PassoClick(0); return;
        case Qt::Key_Right: PassoClick(1); return;
        case Qt::Key_Up: PassoClick(2); return;
        case Qt::Key_Down: PassoClick(3); return;
        case Qt::Key_Insert:
            if (ctrl) CopiaImmagine();
            return;
        case Qt::Key_E:
            if (ctrl && RisultatiPresenti() && IndiceValido(SuperficieCorrente))
                EsportaStrisceComando(this);
            return;
        case Qt::Key_Plus:
            if (tastierino) ZoompClick();
            // The plus and minus of the main keyboard are taken here too but do nothing; only
            // those of the keypad zoom.
            return;
        case Qt::Key_Minus:
            if (tastierino) ZoommClick();
            return;
        case Qt::Key_F2:
            // Each option is inverted on its own: if they differ, the key swaps them instead of
            // making them equal.
            OpzioniGriglia.FillatureTerreni = !OpzioniGriglia.FillatureTerreni;
            OpzioniGriglia.DescrizioneTerreno = !OpzioniGriglia.DescrizioneTerreno;
            SegnaModificato();
            Ridisegna();
            return;
        case Qt::Key_F3:
            OpzioniGriglia.LegendaTerreno = OpzioniGriglia.LegendaTerreno ? 0 : 1;
            SegnaModificato();
            Ridisegna();
            return;
        case Qt::Key_F4:
            OpzioniGriglia.NumerazioneNodi = !OpzioniGriglia.NumerazioneNodi;
            SegnaModificato();
            Ridisegna();
            return;
        case Qt::Key_F5:
            OpzioniDisegno.AttivaQuotature = !OpzioniDisegno.AttivaQuotature;
            SegnaModificato();
            Ridisegna();
            return;
        case Qt::Key_F8:
            if (ctrl) {
                if (RisultatiPresenti()) DisegnaDirezioniMaglia();
            } else if (v == VISTA_CERCHI && IndiceValido(SuperficieCorrente)) {
                // The circle search takes the current surface.
                const CerchioCritico& c = SuperficiAnalizzate[SuperficieCorrente];
                // The surface's radius and centre with a grid of 1 by 1 points leave one circle to
                // the search; the former grid origin and point counts are overwritten.
                OpzioniAnalisi.Raggio = c.raggio;
                OpzioniAnalisi.OrigineMaglia = c.centro;
                OpzioniAnalisi.PuntiMagliaX = 1;
                OpzioniAnalisi.PuntiMagliaY = 1;
                SegnaModificato();
            }
            return;
        case Qt::Key_F12:
            // Ctrl goes back to the first suitable surface and prevails over Shift, which goes
            // backwards; the plain key goes forwards.
            ScorriSuperficie(ctrl ? 0 : (shift ? -1 : 1));
            return;
        // Only keys without a case get here, where Qt can pass them on to the parent; those listed
        // above stop at this window even when their condition is not met.
        default: QWidget::keyPressEvent(e);
    }
}
