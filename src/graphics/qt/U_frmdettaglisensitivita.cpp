/*
 * Shows the points behind the safety factor diagrams held in the global `DiagrammaFS`, and can
 * carry one of them into the model. `DettagliAnalisiSensitivita` is the entry: depending on the
 * view it opens or refreshes the single modeless window of position curves, or runs the modal
 * dialog on a copy of the sensitivity curve. The dialog reports through two integers owned by the
 * caller, a switch and a row, settled when it closes. Only then does the entry function clear the
 * results, apply the chosen value and notify the main window, in that order.
 */
#include "U_frmdettaglisensitivita.h"
#include "Zelingua.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Pl_messaggi.h"
#include "Pl_notifica.h"
#include "U_diagrammafs.h"
#include "U_disegnorisultati.h"
#include "U_parametri.h"
#include "U_progetto.h"
#include "U_tabellerisultati.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Zecheck.h"
#include "Zegrid.h"
#include "Zeunita.h"

TfrmDettagliPosInt* frmDettagliPosInt = nullptr;

namespace {


// Common layout of both grids: row number, abscissa, factor. Only the second column varies, in
// title, unit and digits. The third is a text column because `Fattore` delivers a string, so the
// cell callbacks must not put a number there.
void Colonne(ZeGrid* g, const char* titolo2, TipoUnita unita2, int cifre2) {
    const struct {
        int c;
        const char* titolo;
        int tipo;
        TipoUnita unita;
        int cifre;
    } colonne[] = {{1, Testo("N°", "No."), GD_INT, UDIM, 0}, {2, titolo2, GD_DOUBLE, unita2, cifre2}, {3, "Fs", GD_STRINGA, UDIM, 3}};
    for (const auto& c : colonne) {
        // Two overloads are needed for each column: this one sets title, width and colours, the
        // next one the data type, digits and accepted range.
        g->SetVarCol(c.c, c.titolo, ctTesto, c.unita, false, 80, clBlack, clWhite);
        g->SetVarCol(c.c, c.tipo, c.unita, c.cifre, -1e20, 1e20);
        g->SetColHeader(c.c, c.titolo, taCentro);
        g->SetColTextAlign(c.c, taCentro);
    }
    g->SetFont("Arial", 9, 8, clMaroon, clBlack);
    g->SetReadOnly(true);
    g->DrawHeaders();
}

// The factor of a point of the curve, as every table writes one.
QString Fattore(double fs) { return QString::fromStdString(TestoFattore(fs, 3)); }

}  // namespace

TfrmDettagliPosInt::TfrmDettagliPosInt(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T("Dettagli", "Details"));
    auto* l = new QVBoxLayout(this);
    ZeGrid1 = new ZeGrid(this);
    Colonne(ZeGrid1, "Xi ", LUNG1, 2);
    // Reads `DiagrammaFS` at each call, not a copy, so the curve index is checked again every
    // time: the diagram may have been rebuilt with fewer curves. Row 1 shows `Vertice(0)`, and
    // cells out of range are left untouched.
    ZeGrid1->OnCellLoaded = [this](ZeGrid*, int c, int r, QVariant& v) {
        const cDIAGRAMMA_FS& d = DiagrammaFS;
        if (!d.posizioni || CurvaCorrente < 0 || CurvaCorrente >= d.numeroPosizioni) return;
        const cPolilinea& p = d.posizioni[CurvaCorrente];
        if (r < 1 || r > p.NumeroVertici()) return;
        if (c == 1) v = r;
        if (c == 2) v = p.Vertice(r - 1).x;
        if (c == 3) v = Fattore(p.Vertice(r - 1).y);
    };
    l->addWidget(ZeGrid1);
    LabelR = new QLabel(this);
    l->addWidget(LabelR);
    auto* b = new QHBoxLayout;
    prec = new QPushButton(QStringLiteral("<<"), this);
    succ = new QPushButton(QStringLiteral(">>"), this);
    Numero = new QLabel(this);
    Totale = new QLabel(this);
    b->addWidget(prec);
    b->addWidget(Numero);
    b->addWidget(Totale);
    b->addWidget(succ);
    l->addLayout(b);
    connect(prec, &QPushButton::clicked, this, [this] { precClick(); });
    connect(succ, &QPushButton::clicked, this, [this] { succClick(); });
    resize(300, 360);
    frmDettagliPosInt = this;
    // Must come after the grid, labels and buttons exist, since `Aggiorna` writes to all of them.
    Aggiorna();
    // The resistance written in the new units (the grid follows by itself).
    AlCambioUnita(this, [this] { Aggiorna(); });
}

TfrmDettagliPosInt::~TfrmDettagliPosInt() {
    // By now a newer window may have taken the pointer, because `closeEvent` releases it earlier;
    // only the window's own entry is cleared.
    if (frmDettagliPosInt == this) frmDettagliPosInt = nullptr;
}

// Qt deletes a window with `WA_DeleteOnClose` some time after the close. Releasing the pointer at
// once makes a request in between open a new window instead of refreshing the one on its way out.
void TfrmDettagliPosInt::closeEvent(QCloseEvent* e) {
    if (frmDettagliPosInt == this) frmDettagliPosInt = nullptr;
    QWidget::closeEvent(e);
}

// Brings the whole window in line with `DiagrammaFS` and `CurvaCorrente`; every change of either
// must be followed by this call.
void TfrmDettagliPosInt::Aggiorna() {
    const cDIAGRAMMA_FS& d = DiagrammaFS;
    const int n = d.posizioni ? d.numeroPosizioni : 0;
    // After a rebuild with fewer curves the selection returns to the first: index 4 with 3 curves
    // becomes 0. With no curves it is also 0, and the row count below becomes zero without
    // touching `posizioni`.
    if (CurvaCorrente >= n) CurvaCorrente = 0;
    const bool molte = n > 1;
    prec->setEnabled(molte);
    succ->setEnabled(molte);
    Numero->setVisible(molte);
    Numero->setText(QString::number(CurvaCorrente + 1));
    Totale->setText(QStringLiteral("[ %1 ]").arg(n));
    // Position curve number k belongs to point k of the main curve, whose x is the resistance
    // shown. If that curve has fewer points, 0 is shown.
    const double R = CurvaCorrente < d.curva.count ? d.curva.points[CurvaCorrente].x : 0.0;
    LabelR->setText(QString::fromStdString("R = " + TestoValoreUnita(R, FORZA1, 2) + " " + EtichettaUnita(FORZA1)));
    ZeGrid1->SetDataRowCount(n > 0 ? d.posizioni[CurvaCorrente].NumeroVertici() : 0);
    ZeGrid1->RefreshData();
}

void TfrmDettagliPosInt::precClick() {
    const int n = DiagrammaFS.numeroPosizioni;
    if (n <= 0) return;
    // Adding n - 1 steps back without a negative operand, for which `%` would give a negative
    // index: with 3 curves, 0 becomes (0 + 2) % 3 = 2. The test above also avoids a division by
    // zero.
    CurvaCorrente = (CurvaCorrente + n - 1) % n;
    Aggiorna();
}

void TfrmDettagliPosInt::succClick() {
    const int n = DiagrammaFS.numeroPosizioni;
    if (n <= 0) return;
    // Wraps from the last curve to the first: with 3 curves, 2 becomes 3 % 3 = 0.
    CurvaCorrente = (CurvaCorrente + 1) % n;
    Aggiorna();
}

// `applica` and `riga` stay the caller's and must outlive the dialog. The curve is copied, and a
// null pointer gives an empty grid.
TfrmDettagliASen::TfrmDettagliASen(QWidget* owner, int* applica, int* riga, const LPointR* punti)
    : DialogoModale(owner), applica_(applica), riga_(riga), punti_(punti ? *punti : LPointR()) {
    setWindowTitle(T("Dettagli Analisi Sensitività", "Sensitivity analysis details"));
    auto* l = new QVBoxLayout(this);
    ZeGrid1 = new ZeGrid(this);
    // The diagram type decides what the abscissa is: title and unit of the second column must
    // match the parameter that was varied.
    const int t = TipoDiagrammaFS;
    if (t == 1)
        Colonne(ZeGrid1, "Ea", FORZA1, 2);
    else if (t == 2)
        Colonne(ZeGrid1, "Dy_f", LUNG1, 2);
    else
        Colonne(ZeGrid1, "fr", UDIM, 2);
    ZeGrid1->OnCellLoaded = [this](ZeGrid*, int c, int r, QVariant& v) {
        if (r < 1 || r > punti_.count) return;
        if (c == 1) v = r;
        if (c == 2) v = punti_.points[r - 1].x;
        if (c == 3) v = Fattore(punti_.points[r - 1].y);
    };
    ZeGrid1->SetDataRowCount(punti_.count);
    l->addWidget(ZeGrid1);
    ZeCheck1 = new TZeCheck(this);
    ZeCheck1->setText(T("Imposta parametri selezionati  per nuova analisi", "Set current parameters for new analysis"));
    ZeCheck1->SetVar(applica_, 0);
    l->addWidget(ZeCheck1);
    auto* b = new QHBoxLayout;
    Button1 = new QPushButton(T("Chiudi", "Close"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Help"), this);
    CollegaPulsante(Button1, 1);
    connect(Button2, &QPushButton::clicked, this, [] { MostraHelp(188); });
    b->addWidget(Button1);
    b->addWidget(Button2);
    l->addLayout(b);
    resize(300, 400);
}

// Never prevents closing; it is used to settle the caller's two integers. Result 2 leaves them as
// they are, and the caller discards that case itself. Otherwise, with the switch on, the user
// confirms or the choice is withdrawn.
bool TfrmDettagliASen::ChiusuraConsentita(int risultato) {
    if (risultato != 2 && applica_ && *applica_ == 1) {
        const int r = MostraMessaggioPiattaforma(Testo("Azzerare l'analisi e reimpostare i parametri selezionati ?",
                                                       "Clear the analysis and set the selected parameters ?"),
                                                 Testo("Attenzione", "Warning"), MB_YESNO);
        if (r == IDYES) {
            // Grid rows count from 1 and curve points from 0: row 4 gives index 3. With no current
            // row (0) the result is -1, which the caller refuses.
            if (riga_) *riga_ = ZeGrid1->CurrentDataRow - 1;
        } else {
            *applica_ = 0;
            if (riga_) *riga_ = -1;
        }
    }
    return true;
}

int DettagliAnalisiSensitivita(QWidget* owner, int vista) {
    if (vista == VISTA_POSIZIONI_INTERVENTI) {
        // An open window is refreshed and keeps its selected curve. This branch never changes the
        // model, hence the answer 0.
        if (frmDettagliPosInt)
            frmDettagliPosInt->Aggiorna();
        else
            (new TfrmDettagliPosInt(owner))->show();
        return 0;
    }
    int applica = 0, riga = -1;
    int r;
    {
        // The inner block destroys the dialog before the results are cleared below.
        TfrmDettagliASen d(owner, &applica, &riga, &DiagrammaFS.curva);
        r = d.ShowModal();
    }
    // Nothing is touched unless the dialog ended with a result other than 2, the switch is on and
    // the row is a point of the curve.
    if (r == 2 || !applica || riga < 0 || riga >= DiagrammaFS.curva.count) return 0;
    // Copied before the results are cleared, so the value does not depend on the curve surviving
    // `AzzeraRisultatiProgetto`.
    const double x = DiagrammaFS.curva.points[riga].x;
    AzzeraRisultatiProgetto();
    ApplicaParametroSensitivita(x);
    // The results windows and the project learn of the change (and the
    // project is saved with it).
    NotificaFinestraPrincipale(NOTIFICA_TUTTO, 0);
    return 1;
}
