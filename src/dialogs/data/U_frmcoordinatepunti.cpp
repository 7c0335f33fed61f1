#include "U_frmcoordinatepunti.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "Pl_notifica.h"
#include "U_controllolimiti.h"
#include "U_limitimodello.h"
#include "U_frmcoordinatesuperf.h"
#include "U_listeventi.h"
#include "U_pendio.h"
#include "U_tabellapunti.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Zegrid.h"
#include "Zelingua.h"
#include "Pl_messaggi.h"

TfrmCoordinatePunti* frmCoordinatePunti = nullptr;

// The corners of the extent come first in the point list.
constexpr int ANGOLI_ESTENSIONE = 4;

int SpostaPuntoModello(int i, PuntoR p) {
    if (i < 0 || i >= Pendio.Punti.count) return 0;
    const PuntoR vecchio = *Pendio.Punti.Punto(i);
    if (p.Coincide(vecchio)) return 0;
    const cPendio copia(Pendio);
    // Inside the extent on both axes, as the graphical input takes a point
    // moved (the model's check holds the abscissa alone).
    const bool fuori = !DentroEstensione(p, Pendio.Vertice1, Pendio.Vertice2);
    Pendio.MuoviPunto(i, p - vecchio);
    if (fuori || !Pendio.VerificaPunto(i, PuntoR(0, 0))) {
        AssegnaPendio(Pendio, copia);
        // A refused move says which point, where to, and why.
        // In the user's units with the language's decimal sign, as the
        // cells show the coordinates.
        const QString dove = QString::fromStdString(TestoPunto(p) + " " + NomeUnita(LUNG1));
        const QString perche =
            fuori ? T("il punto sarebbe fuori dall'estensione del modello (", "the point would be outside the extent of the model (") +
                        QString::fromStdString(TestoEstensioneModello()) + QStringLiteral(")")
                  : T("il profilo o gli strati si incrocerebbero (un punto non può superare i vicini)",
                      "the profile or the strata would cross (a point cannot pass its neighbours)");
        ShowMessage((T("Punto %1: lo spostamento in %2 è rifiutato: ", "Point %1: the move to %2 is refused: ")
                         .arg(i + 1)
                         .arg(dove) +
                     perche)
                        .toStdString());
        return 0;
    }
    Pendio.AggiornaCarichiProfilo(i);
    Pendio.AggiornaInterventiProfilo(i);
    // A move typed in a table is undone with the graphical input's edits.
    SalvaEventoDi(EVENTO_MODIFICA_PUNTO, copia, Estensione);
    NotificaFinestraPrincipale(NOTIFICA_TUTTO);
    return 1;
}

TfrmCoordinatePunti::TfrmCoordinatePunti(QWidget* genitore)
    : QWidget(genitore, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TfrmCoordinatePunti"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(Testo("Coordinate punti", "Coordinate points")));
    auto* l = new QVBoxLayout(this);
    ZeGrid1 = new ZeGrid(this);
    ZeGrid1->setObjectName(QStringLiteral("ZeGrid1"));
    ImpostaColonneCoordinate(ZeGrid1, 40, 70, 70);
    ZeGrid1->OnCellLoaded = [](ZeGrid*, int c, int r, QVariant& v) {
        if (r < 1 || r > Pendio.Punti.count) return;
        const PuntoR p = *Pendio.Punti.Punto(r - 1);
        v = c == 1 ? QVariant(r) : QVariant(c == 2 ? p.x : p.y);
    };
    ZeGrid1->OnEndCellEdit = [this](ZeGrid*, int c, int r, const QString&) { ZeGrid1EndCellEdit(c, r); };
    // The extent may have changed since the table was filled: a cell takes
    // what the move of a point then takes.
    ZeGrid1->OnCellEnter = [](ZeGrid* g, int, int) { LimitaColonneAlModello(g); };
    ZeGrid1->setMinimumSize(240, 300);
    l->addWidget(ZeGrid1, 1);
    auto* basso = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Help"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, [] { MostraHelp(93); });
    basso->addStretch(1);
    basso->addWidget(Button1);
    l->addLayout(basso);
    Aggiorna();
    resize(sizeHint());
}

TfrmCoordinatePunti::~TfrmCoordinatePunti() {
    if (frmCoordinatePunti == this) frmCoordinatePunti = nullptr;
}

void TfrmCoordinatePunti::closeEvent(QCloseEvent* e) {
    if (frmCoordinatePunti == this) frmCoordinatePunti = nullptr;
    QWidget::closeEvent(e);
}

void TfrmCoordinatePunti::Aggiorna() {
    LimitaColonneAlModello(ZeGrid1);
    ZeGrid1->SetDataRowCount(Pendio.Punti.count);
    ZeGrid1->RefreshData();
}

void TfrmCoordinatePunti::AggiornaRiga(int r) {
    if (r >= 1 && r <= ZeGrid1->DataRowCount) ZeGrid1->SetCurrentDataRow(r);
}

void TfrmCoordinatePunti::ZeGrid1EndCellEdit(int c, int r) {
    const int i = r - 1;
    if (i < ANGOLI_ESTENSIONE || i >= Pendio.Punti.count || (c != 2 && c != 3)) {
        ZeGrid1->RefreshData();
        return;
    }
    double v = 0.0;
    if (!ZeGrid1->GetDataCol(c, &v)) return;
    PuntoR p = *Pendio.Punti.Punto(i);
    (c == 2 ? p.x : p.y) = v;
    if (SpostaPuntoModello(i, p) && frmCoordinateSuperf) frmCoordinateSuperf->MostraSuperficie(nullptr, -1);
    // A refused move shows the stored coordinates again.
    ZeGrid1->RefreshData();
}

void MostraCoordinatePunti(QWidget* genitore) {
    if (!frmCoordinatePunti) frmCoordinatePunti = new TfrmCoordinatePunti(genitore);
    frmCoordinatePunti->Aggiorna();
    frmCoordinatePunti->show();
    frmCoordinatePunti->raise();
}
