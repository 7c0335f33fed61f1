/*
 * Presents the analysed surface that `SuperficieCorrente` points to, in a stay-on-top window with
 * one page of texts and one of coefficients with painted bars. `ApriDettagliSuperficie` creates
 * the window when it is absent and calls `MostraDettagliSuperficie`, which composes a
 * `DettagliSuperficie` record, writes the labels from it and keeps it in `Dettagli`, where the
 * painting of the second page reads it. Two satellite windows, one for further details and one for
 * the vertices, are reached through global pointers and go away with this window. A mouse gesture
 * on the first page copies the surface's circle into the analysis options.
 */
#include "U_frmcarstrisce.h"
#include "Zelingua.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "Dati.h"
#include "Pl_notifica.h"
#include "QtSchermo.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
#include "U_frmdettaglicerchio.h"
#include "U_strisce.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Zegrid.h"
#include "Zeunita.h"

// Set by `ApriDettagliSuperficie` and cleared by the destructor, so a non-null value means there
// is a window to reuse instead of creating a second one.
TfrmCarStrisce* frmCarStrisce = nullptr;
TfrmSuperfV* frmSuperfV = nullptr;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The colour is held in a style sheet, so changing it later means replacing the whole sheet, as
// `MostraDettagliSuperficie` does for `Label2`. The text stays empty until that method runs.
QLabel* Riga(QWidget* w, const char* nome, const char* colore) {
    auto* l = new QLabel(w);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFont(QFont(QStringLiteral("Arial"), 10));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QString::fromLatin1(colore)));
    return l;
}

// Must hold before `SuperficiAnalizzate` is indexed: the results exist and the index lies between
// 0 and the count less one. With 50 surfaces 49 passes, while 50 and -1 are refused.
bool Valida(int i) { return SuperficiAnalizzate && i >= 0 && i < IntestazioneRisultati.NumeroSuperfici; }

// The page of the ten coefficients, with the bars painted to their right.
class PannelloCoefficienti : public QWidget {
public:
    // The form is kept in `f_` because adding the page to the tab widget gives it another parent,
    // so `parentWidget()` would not lead back to the form.
    explicit PannelloCoefficienti(TfrmCarStrisce* f) : QWidget(f), f_(f) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0xE6, 0xFF, 0xE6));
        setPalette(p);
    }

protected:
    // Draws no data of its own: the bar lengths come from the form's `Dettagli` and the rows from
    // the geometry of the `Valori` labels, which share this widget's coordinates. Each bar
    // therefore stays level with its number whatever the layout does. The frame goes first, then
    // the bars, then the dashed line, so that the line stays visible across the bars.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const DettagliSuperficie& d = f_->Dettagli;
        const QLabel* primo = f_->Valori[0];
        const QLabel* ultimo = f_->Valori[NUMERO_METODI - 1];
        // The chart starts 12 pixels right of the value labels and ends 6 pixels before the page's
        // edge. With labels ending at 200 and a page 400 wide, it runs from 212 to 394, so
        // `larghezza` is 182.
        const int x0 = primo->geometry().right() + 12, alto = primo->geometry().top();
        const int destra = width() - 6, basso = ultimo->geometry().bottom();
        if (destra <= x0) return;
        const int larghezza = destra - x0;
        p.setPen(Qt::black);
        p.setBrush(QColor(0xFF, 0xFF, 0xC8));
        p.drawRect(x0, alto, larghezza, basso - alto);
        for (int k = 0; k < NUMERO_METODI; ++k) {
            // A negative value means the method has no bar. Otherwise it is a fraction of the
            // chart's width: 0.5 of 182 pixels gives a bar of 91.
            if (d.Barra[k] < 0) continue;
            const QRect r = f_->Valori[k]->geometry();
            p.setBrush(d.Verde[k] ? QColor(0, 0xC8, 0) : QColor(0xFF, 0, 0));
            p.drawRect(x0, r.top(), static_cast<int>(std::lround(d.Barra[k] * larghezza)), r.height());
        }
        // The required coefficient uses the same scale as the bars, so a bar that ends left of the
        // dashed line is below it. A negative value means there is no line to draw.
        if (d.Richiesta >= 0) {
            p.setPen(QPen(Qt::black, 1, Qt::DashLine));
            const int x = x0 + static_cast<int>(std::lround(d.Richiesta * larghezza));
            p.drawLine(x, alto, x, basso);
        }
    }

private:
    TfrmCarStrisce* f_;
};

}  // namespace

// Builds the widgets and connections only; the labels stay empty until `MostraDettagliSuperficie`
// is called. Closing destroys the window, so pointers to it must not be kept beyond that, except
// the global one that the destructor clears.
TfrmCarStrisce::TfrmCarStrisce(QWidget* genitore)
    : QWidget(genitore, Qt::Window | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("TfrmCarStrisce"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T("Caratteristiche superficie", "Surface characteristics"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    QPalette p = Panel1->palette();
    p.setColor(QPalette::Window, QColor(0xDD, 0xFF, 0xEE));
    Panel1->setPalette(p);
    // Lets `eventFilter` see the mouse presses of the first page, which is a plain `QWidget` with
    // no handler of its own.
    Panel1->installEventFilter(this);
    Label1 = Riga(Panel1, "Label1", "black");
    Label7 = Riga(Panel1, "Label7", "black");
    Label3 = Riga(Panel1, "Label3", "black");
    Label4 = Riga(Panel1, "Label4", "black");
    Label5 = Riga(Panel1, "Label5", "black");
    Label6 = Riga(Panel1, "Label6", "black");
    Label8 = Riga(Panel1, "Label8", "black");
    Label30 = Riga(Panel1, "Label30", "navy");
    Label2 = Riga(Panel1, "Label2", "maroon");
    Label31 = Riga(Panel1, "Label31", "maroon");
    labeltipo = Riga(Panel1, "labeltipo", "blue");
    Label27 = Riga(Panel1, "Label27", "maroon");
    sbdett = new QPushButton(T("Dettagli  >>", "Details >>"), Panel1);
    sbdett->setObjectName(QStringLiteral("sbdett"));
    sbvert = new QToolButton(Panel1);
    sbvert->setObjectName(QStringLiteral("sbvert"));
    sbvert->setText(T("Visualizza vertici", "View points"));
    sbvert->setCheckable(true);
    // Decided once, when the window is built: both conditions must hold for the vertices button to
    // appear.
    sbvert->setVisible(SuperficiGenericheAttive(OpzioniAnalisi) && OpzioniAnalisi.RicercaAutomatica);
    connect(sbdett, &QPushButton::clicked, this, [this] { sbdettClick(); });
    connect(sbvert, &QToolButton::toggled, this, [this](bool giu) { sbvertClick(giu); });
    auto* l1 = new QVBoxLayout(Panel1);
    for (QLabel* l : {Label1, Label7, Label3, Label4, Label5, Label6, Label8, Label30}) l1->addWidget(l);
    auto* r2 = new QHBoxLayout;
    r2->addWidget(Label2);
    r2->addWidget(Label31);
    r2->addStretch(1);
    l1->addLayout(r2);
    auto* r3 = new QHBoxLayout;
    r3->addWidget(labeltipo);
    r3->addWidget(Label27);
    r3->addStretch(1);
    l1->addLayout(r3);
    auto* r4 = new QHBoxLayout;
    r4->addWidget(sbdett);
    r4->addWidget(sbvert);
    r4->addStretch(1);
    l1->addLayout(r4);

    Panel2 = new PannelloCoefficienti(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // The order is that of the method index `k`, shared with `Valori`, `Barra` and `Verde` of the
    // record. Both this table and `Valori` have ten entries, so `NUMERO_METODI` must not exceed
    // ten.
    static const char* const nomi[] = {"FELLENIUS ..........", "BISHOP ..............", "JANBU ................",
                                       "JANBU COMPLETO ..", "BELL ..................", "MORGENSTERN-PRICE",
                                       "SPENCER ............", "SARMA ...............", "MAKSIMOVIC ........",
                                       "GLE ...................."};
    auto* g = new QGridLayout(Panel2);
    for (int k = 0; k < NUMERO_METODI; ++k) {
        // Janbu's generalized procedure under its English name in English.
        g->addWidget(new QLabel(k == 3 ? T(nomi[k], "JANBU GENERALIZED") : QString::fromLatin1(nomi[k]), Panel2), k, 0);
        Valori[k] = new QLabel(Panel2);
        Valori[k]->setObjectName(QStringLiteral("Valore%1").arg(k));
        Valori[k]->setMinimumWidth(70);
        g->addWidget(Valori[k], k, 1);
    }
    // No widget sits in column 2. It reserves the room where `paintEvent` draws the bars and takes
    // up all the spare width; without it the chart could shrink to nothing.
    g->setColumnMinimumWidth(2, 160);
    g->setColumnStretch(2, 1);
    PageControl1->addTab(Panel1, T("Dettagli superficie", "Details"));
    PageControl1->addTab(Panel2, T("Coefficienti di sicurezza", "Safety coefficients"));
    btHelp = new QPushButton(QStringLiteral("Help"), this);
    btHelp->setObjectName(QStringLiteral("btHelp"));
    connect(btHelp, &QPushButton::clicked, this, [] { MostraHelp(181); });
    auto* l = new QVBoxLayout(this);
    l->addWidget(PageControl1);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(btHelp);
    l->addLayout(b);
    // The surface's data in the new units (its tables follow by themselves).
    AlCambioUnita(this, [this] { MostraDettagliSuperficie(); });
}

TfrmCarStrisce::~TfrmCarStrisce() {
    // Deleted here, before the base class removes the remaining children, while this object is
    // still whole. The vertices window clears its own global pointer in its destructor.
    if (frmSuperfV) delete frmSuperfV;
    // The details window is deleted only if it belongs to this form; one opened under another
    // parent is left alone.
    if (frmDettagliCerchio && frmDettagliCerchio->parentWidget() == this) delete frmDettagliCerchio;
    if (frmCarStrisce == this) frmCarStrisce = nullptr;
}

// Rereads everything from the current globals, so it can be called again after a change of
// surface, method or units. The record is composed first and stored in `Dettagli`, because the
// labels and the bars must show the same data.
void TfrmCarStrisce::MostraDettagliSuperficie() {
    const int i = SuperficieCorrente;
    // The slices of the current surface when they are the ones cut last.
    const bool strisce = SuperficieStrisce == i;
    // Slices cut for another surface would give wrong figures, so in that case a null pointer and
    // a count of zero are passed instead.
    Dettagli = ComponiDettagliSuperficie(i, strisce ? StrisceCorrenti : nullptr, strisce ? NumeroStrisceCorrenti : 0);
    const DettagliSuperficie& d = Dettagli;
    sbdett->setEnabled(d.Dettagli);
    PageControl1->setTabText(0, T("Dettagli superficie", "Details surface"));
    setWindowTitle(Q(d.Titolo));
    Label1->setText(Q(d.Geometria));
    Label7->setText(Q(d.Generazione));
    Label3->setText(Q(d.Volume));
    Label4->setText(Q(d.Peso));
    Label5->setText(Q(d.Normalizzato));
    Label6->setText(Q(d.Estremi));
    Label8->setText(Q(d.Corda));
    Label30->setText(Q(d.Metodo));
    Label2->setText(Q(d.Coefficiente));
    // Code 1 gives green, 2 gives red and any other value the neutral maroon set at creation.
    Label2->setStyleSheet(d.Colore == 1   ? QStringLiteral("color: #008000;")
                          : d.Colore == 2 ? QStringLiteral("color: #ff0000;")
                                          : QStringLiteral("color: maroon;"));
    Label31->setText(Q(d.Richiesto));
    labeltipo->setText(Q(d.Caso));
    Label27->setText(Q(d.Sisma));
    for (int k = 0; k < NUMERO_METODI; ++k) Valori[k]->setText(Q(d.Valori[k]));
    // An open details window follows the surface: it is refreshed when the new one has details and
    // deleted when it has none, in step with the enabling of `sbdett`.
    if (frmDettagliCerchio) {
        if (!d.Dettagli)
            delete frmDettagliCerchio;
        else
            frmDettagliCerchio->AggiornaSuperficie();
    }
    // Setting the label texts does not repaint the bars, which the page draws itself from
    // `Dettagli`.
    Panel2->update();
}

// The window is created once and then reused. It is refreshed before it is shown, and having this
// form as parent makes the destructor delete it.
void TfrmCarStrisce::sbdettClick() {
    if (!frmDettagliCerchio) frmDettagliCerchio = new TfrmDettagliCerchio(this);
    frmDettagliCerchio->AggiornaSuperficie();
    frmDettagliCerchio->show();
}

// Runs on each change of the checkable button: down opens the vertices window, up deletes it. The
// window keeps the surface index it was created with, so releasing and pressing again rebuilds it
// for the current surface.
void TfrmCarStrisce::sbvertClick(bool giu) {
    if (!giu) {
        if (frmSuperfV) delete frmSuperfV;
        return;
    }
    if (!Valida(SuperficieCorrente)) return;
    if (!frmSuperfV) frmSuperfV = new TfrmSuperfV(this, SuperficieCorrente);
    frmSuperfV->show();
}

bool TfrmCarStrisce::eventFilter(QObject* o, QEvent* e) {
    if (o == Panel1 && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        // Shift with the right button is needed, and a valid surface. Other presses continue to
        // the normal handling, while the accepted one is consumed by returning true.
        if (m->button() == Qt::RightButton && (m->modifiers() & Qt::ShiftModifier) && Valida(SuperficieCorrente)) {
            // The surface becomes the only circle of the grid search; the
            // project changes with it.
            const CerchioCritico& c = SuperficiAnalizzate[SuperficieCorrente];
            // Centre, radius and a grid of 1 x 1 points are all set before the notification, so
            // whoever reacts to it finds the options complete.
            OpzioniAnalisi.OrigineMaglia = c.centro;
            OpzioniAnalisi.Raggio = c.raggio;
            OpzioniAnalisi.PuntiMagliaX = OpzioniAnalisi.PuntiMagliaY = 1;
            NotificaFinestraPrincipale(NOTIFICA_MODIFICA);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// ---------------------------------------------------------------------------
// Vertices

TfrmSuperfV::TfrmSuperfV(QWidget* genitore, int superficie)
    : QWidget(genitore, Qt::Tool | Qt::WindowStaysOnTopHint), Superficie(superficie) {
    setObjectName(QStringLiteral("TfrmSuperfV"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T("Vertici superficie", "Points surface"));
    resize(260, 300);
    ZeGrid1 = new ZeGrid(this);
    ZeGrid1->setObjectName(QStringLiteral("ZeGrid1"));
    ZeGrid1->SetReadOnly(true);
    ZeGrid1->SetDefaultRowHeight(18);
    ZeGrid1->SetVarCol(1, GD_INT, UDIM, 2, 0, 1e9);
    ZeGrid1->SetVarCol(2, GD_DOUBLE, LUNG1, 2, -1e30, 1e30);
    ZeGrid1->SetVarCol(3, GD_DOUBLE, LUNG1, 2, -1e30, 1e30);
    ZeGrid1->SetColHeader(1, Testo("N\u00b0", "No."), taCentro);
    ZeGrid1->SetColHeader(2, "X ", taCentro);
    ZeGrid1->SetColHeader(3, "Y ", taCentro);
    // Supplies cells on request instead of copying the vertices. Validity is tested at each call
    // because the results may change while the window is open; a cell out of range is left
    // untouched. Grid rows count from 1 and vertices from 0, so row 1 shows `Vertice(0)`.
    ZeGrid1->OnCellLoaded = [this](ZeGrid*, int c, int r, QVariant& v) {
        if (!Valida(Superficie)) return;
        const cPolilinea& p = SuperficiAnalizzate[Superficie].polilinea;
        if (r < 1 || r > p.NumeroVertici()) return;
        if (c == 1) v = r;
        if (c == 2) v = p.Vertice(r - 1).x;
        if (c == 3) v = p.Vertice(r - 1).y;
    };
    ZeGrid1->SetDataRowCount(Valida(superficie) ? SuperficiAnalizzate[superficie].polilinea.NumeroVertici() : 0);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(ZeGrid1);
    ZeGrid1->RefreshData();
}

TfrmSuperfV::~TfrmSuperfV() {
    // The comparison keeps the pointer intact if it already names another window.
    if (frmSuperfV == this) frmSuperfV = nullptr;
}

// Position is set only at creation, so a window the user has moved stays where it is. It is filled
// before being shown, and raised in case it was already open behind others.
void ApriDettagliSuperficie(QWidget* genitore) {
    if (!frmCarStrisce) {
        frmCarStrisce = new TfrmCarStrisce(genitore);
        // Below the main window's menu and tool bars, never over them.
        PosizionaSottoLeBarre(frmCarStrisce);
    }
    frmCarStrisce->MostraDettagliSuperficie();
    frmCarStrisce->show();
    frmCarStrisce->raise();
}
