#include "U_frmelencoacc.h"
#include "Zeesc.h"
#include "Zelingua.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "Dati.h"
#include "Pl_messaggi.h"
#include "Pl_notifica.h"
#include "U_accelerogrammavorn.h"
#include "U_listedati.h"
#include "Ze_lingua.h"
#include "Zegrid.h"

TfrmElencoAcc* frmElencoAcc = nullptr;

TfrmElencoAcc::TfrmElencoAcc(QWidget* proprietario)
    : QWidget(proprietario, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmElencoAcc"));
    setAttribute(Qt::WA_DeleteOnClose);
    ChiudiConEsc(this);
    setWindowTitle(T("Elenco Accelerogrammi", "Accelerogram list"));
    auto* l = new QVBoxLayout(this);
    ZeGrid1 = NuovaGrigliaElenco(this, true);
    ZeGrid1->SetDefaultRowHeight(16);
    ColonnaElenco(ZeGrid1, 1, Testo("N°", "No."), GD_INT, UDIM, 0, taCentro, 34);
    ColonnaElenco(ZeGrid1, 2, "nome ", GD_STRINGA, UDIM, 0, taSinistra, 129);
    ColonnaElenco(ZeGrid1, 3, "durata [sec]", GD_DOUBLE, UDIM, 2, taDestra, 87);
    ColonnaElenco(ZeGrid1, 4, "Amax", GD_DOUBLE, UDIM, 2, taDestra, 78);
    ZeGrid1->SetColHeader(4, "Amax", "Ampiezza massima", taCentro);
    ZeGrid1->OnCellLoaded = [](ZeGrid* g, int c, int r, QVariant& v) {
        const int i = r - 1;
        if (i < 0 || i >= ContatoriLavoro.NumeroAccelerogrammi || !Accelerogrammi) return;
        const Accelerogramma& a = Accelerogrammi[i];
        switch (c) {
            case 1: g->SetDataCol(c, r, v, nullptr); break;
            case 2: g->SetDataCol(c, QString::fromUtf8(a.Nome), v, nullptr); break;
            case 3: g->SetDataCol(c, a.Durata, v, nullptr); break;
            case 4: g->SetDataCol(c, MassimoAccelerogramma(a), v, nullptr); break;
            default: break;
        }
    };
    AdattaLarghezzaGriglia(ZeGrid1, 8);
    l->addWidget(ZeGrid1, 1);
    auto* pulsanti = new QHBoxLayout;
    Button2 = new QPushButton(T("Elimina", "Delete"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    pulsanti->addStretch(1);
    pulsanti->addWidget(Button2);
    l->addLayout(pulsanti);
    Aggiorna();
    resize(sizeHint().width(), 300);
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

TfrmElencoAcc::~TfrmElencoAcc() {
    if (frmElencoAcc == this) frmElencoAcc = nullptr;
}

void TfrmElencoAcc::closeEvent(QCloseEvent* e) {
    if (frmElencoAcc == this) frmElencoAcc = nullptr;
    QWidget::closeEvent(e);
}

void TfrmElencoAcc::Aggiorna() {
    const int n = Accelerogrammi ? ContatoriLavoro.NumeroAccelerogrammi : 0;
    ZeGrid1->SetDataRowCount(n);
    ZeGrid1->RefreshData();
    Button2->setEnabled(n > 0);
}

bool TfrmElencoAcc::Button2Click() {
    const int i = ZeGrid1->CurrentDataRow - 1;
    // An empty list has no record to delete; the null array is left alone.
    if (!Accelerogrammi || i < 0 || i >= ContatoriLavoro.NumeroAccelerogrammi) return false;
    if (!ConfermaEliminazione(Accelerogrammi[i].Nome)) return false;
    if (!EliminaAccelerogramma(ContatoriLavoro.NumeroAccelerogrammi, Accelerogrammi, i)) return false;
    Aggiorna();
    // The project lost a record: it must be saved again.
    NotificaFinestraPrincipale(NOTIFICA_MODIFICA | NOTIFICA_RISULTATI);
    return true;
}

void MostraElencoAccelerogrammi(QWidget* proprietario) {
    if (!frmElencoAcc) frmElencoAcc = new TfrmElencoAcc(proprietario);
    frmElencoAcc->show();
    frmElencoAcc->raise();
}
