#include "U_frmelencocarichi.h"
#include "Zeesc.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "Pl_notifica.h"
#include "QtAvanzamento.h"
#include "U_carico.h"
#include "U_frmcaricodistribuito.h"
#include "U_limitimodello.h"
#include "U_listedati.h"
#include "U_pendio.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Zegrid.h"
#include "Zenumero.h"
#include "Zeunita.h"

TfrmElencoCarichi* frmElencoCarichi = nullptr;

namespace {

// Opens the editor on the record; its modal result.
int ModificaCarico(QWidget* proprietario, RecordCarico* c) {
    TfrmCaricoDistribuito d(proprietario, c);
    frmCaricoDistribuito = &d;
    return d.ShowModal();
}

// Any abscissa the load's editor takes shows whole, in the unit of the
// moment (the most negative is the longest text).
void AllargaAscisse(ZeGrid* g) {
    for (double x : {CAMPO_COORDINATA.Minimo, CAMPO_COORDINATA.Massimo}) {
        AllargaColonna(g, 4, {g->ConvertDataToGrid(4, x)});
        AllargaColonna(g, 5, {TestoValoreFinestra(x, LUNG1, 2)});
    }
}

}  // namespace

TfrmElencoCarichi::TfrmElencoCarichi(QWidget* proprietario)
    : QWidget(proprietario, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmElencoCarichi"));
    setAttribute(Qt::WA_DeleteOnClose);
    ChiudiConEsc(this);
    setWindowTitle(QString::fromUtf8(Testo("Elenco Carichi", "Loads list")));
    auto* l = new QVBoxLayout(this);
    ZeGrid1 = NuovaGrigliaElenco(this, true);
    ColonnaElenco(ZeGrid1, 1, Testo("N°", "No."), GD_INT, UDIM, 0, taCentro, 30);
    ColonnaElenco(ZeGrid1, 2, Testo("Descrizione", "Description"), GD_STRINGA, UDIM, 0, taSinistra, 172);
    ColonnaElenco(ZeGrid1, 3, Testo("Tipo", "Type"), GD_STRINGA, UDIM, 0, taCentro, 55);
    ColonnaElenco(ZeGrid1, 4, "Xi ", GD_DOUBLE, LUNG1, 2, taDestra, 49);
    // The value columns change unit by the row's kind: they carry texts.
    // A distributed load is a pressure on the ground strip it covers (force
    // per length of ground per unit width of slope): its columns are headed
    // in force per area, the unit of the same numbers.
    ColonnaElenco(ZeGrid1, 5, "Xf ", GD_STRINGA, LUNG1, 2, taDestra, 55);
    ColonnaElenco(ZeGrid1, 6, "Viy", GD_STRINGA, QAREA, 2, taDestra, 67);
    ColonnaElenco(ZeGrid1, 7, "Vfy", GD_STRINGA, QAREA, 2, taDestra, 64);
    ColonnaElenco(ZeGrid1, 8, "Vix", GD_STRINGA, QAREA, 2, taDestra, 64);
    ColonnaElenco(ZeGrid1, 9, "Vfx", GD_STRINGA, QAREA, 2, taDestra, 64);
    AllargaAscisse(ZeGrid1);
    ZeGrid1->OnCellLoaded = [](ZeGrid* g, int c, int r, QVariant& v) {
        const int i = r - 1;
        if (i < 0 || i >= Pendio.NumeroCarichi || !Pendio.Carichi) return;
        const RecordCarico& k = Pendio.Carichi[i];
        const bool conc = k.Tipo == CARICO_CONCENTRATO;
        // A concentrated load is a force under headers in force per length:
        // its values carry their own unit.
        auto valore = [](double x, TipoUnita u) {
            QString t = TestoValoreFinestra(x, u, 2);
            if (u == FORZA1) t += QStringLiteral(" ") + QString::fromStdString(EtichettaUnita(FORZA1));
            return t;
        };
        const QString trattini = QStringLiteral("--");
        switch (c) {
            case 1: g->SetDataCol(c, r, v, nullptr); break;
            case 2:
                g->SetDataCol(c,
                              k.Descrizione[0] ? QString::fromUtf8(k.Descrizione)
                                               : QString::fromUtf8(conc ? Testo("Concentrato", "Concentrated")
                                                                        : Testo("Distribuito", "Distributed")),
                              v, nullptr);
                break;
            case 3: g->SetDataCol(c, QString::fromLatin1(k.Durata == CARICO_VARIABILE ? "V" : "P"), v, nullptr); break;
            case 4: g->SetDataCol(c, k.XInizio, v, nullptr); break;
            case 5: g->SetDataCol(c, conc ? trattini : valore(k.XFine, LUNG1), v, nullptr); break;
            case 6: g->SetDataCol(c, valore(k.QyInizio, conc ? FORZA1 : QAREA), v, nullptr); break;
            case 7: g->SetDataCol(c, conc ? trattini : valore(k.QyFine, QAREA), v, nullptr); break;
            case 8: g->SetDataCol(c, valore(k.QxInizio, conc ? FORZA1 : QAREA), v, nullptr); break;
            case 9: g->SetDataCol(c, conc ? trattini : valore(k.QxFine, QAREA), v, nullptr); break;
            default: break;
        }
    };
    AdattaLarghezzaGriglia(ZeGrid1, 8);
    // In new units the abscissas may be longer texts (the values and the
    // headers follow in the grid).
    AlCambioUnita(this, [this] {
        AllargaAscisse(ZeGrid1);
        AdattaLarghezzaGriglia(ZeGrid1, 8);
    });
    ZeGrid1->viewport()->installEventFilter(this);
    l->addWidget(ZeGrid1, 1);

    const PulsantiGriglia pg = CreaPulsantiGriglia(
        this, [this] { btaddClick(); }, [this] { btdelClick(); }, [this] { Button2Click(); });
    btadd = pg.Aggiungi;
    Button2 = pg.Modifica;
    btdel = pg.Elimina;
    // The keyboard reaches them by their initials in Italian.
    btadd->setText(QString::fromUtf8(Testo("&Aggiungi", "Add")));
    Button2->setText(QString::fromUtf8(Testo("&Modifica", "Edit")));
    btdel->setText(QString::fromUtf8(Testo("&Elimina", "Delete")));
    btadd->setObjectName(QStringLiteral("btadd"));
    Button2->setObjectName(QStringLiteral("Button2"));
    btdel->setObjectName(QStringLiteral("btdel"));
    btHelp = new QPushButton(QStringLiteral("Help"), this);
    btHelp->setObjectName(QStringLiteral("btHelp"));
    connect(btHelp, &QPushButton::clicked, this, [] { MostraHelp(28); });
    pg.Riga->insertStretch(0, 1);
    pg.Riga->addWidget(btHelp);
    l->addLayout(pg.Riga);
    Aggiorna();
    resize(sizeHint().width(), 300);
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

TfrmElencoCarichi::~TfrmElencoCarichi() {
    if (frmElencoCarichi == this) frmElencoCarichi = nullptr;
}

void TfrmElencoCarichi::closeEvent(QCloseEvent* e) {
    if (frmElencoCarichi == this) frmElencoCarichi = nullptr;
    QWidget::closeEvent(e);
}

bool TfrmElencoCarichi::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == ZeGrid1->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
        AccodaAllaFinestra(this, [this] { Button2Click(); });
        return true;
    }
    return QWidget::eventFilter(oggetto, evento);
}

void TfrmElencoCarichi::Aggiorna() {
    const int n = Pendio.Carichi ? Pendio.NumeroCarichi : 0;
    ZeGrid1->SetDataRowCount(n);
    ZeGrid1->RefreshData();
    Button2->setEnabled(n > 0);
    btdel->setEnabled(n > 0);
}

void TfrmElencoCarichi::btaddClick() {
    RecordCarico c;
    InizializzaCarico(c);
    if (ModificaCarico(this, &c) != 1) return;
    AggiornaQuotaCarico(&c);
    Pendio.AggiungiCarico(c);
    Aggiorna();
    ZeGrid1->SetCurrentDataRow(Pendio.NumeroCarichi);
    NotificaFinestraPrincipale(NOTIFICA_TUTTO);
}

void TfrmElencoCarichi::Button2Click() {
    const int i = ZeGrid1->CurrentDataRow - 1;
    if (!Pendio.Carichi || i < 0 || i >= Pendio.NumeroCarichi) return;
    RecordCarico& c = Pendio.Carichi[i];
    const std::vector<unsigned char> copia = CopiaByte(c);
    // Cancel puts the record back exactly: the load stays in the model.
    if (ModificaCarico(this, &c) != 1) {
        RipristinaByte(c, copia);
        return;
    }
    AggiornaQuotaCarico(&c);
    ZeGrid1->RefreshData();
    if (DiversoDa(c, copia)) NotificaFinestraPrincipale(NOTIFICA_TUTTO);
}

void TfrmElencoCarichi::btdelClick() {
    const int i = ZeGrid1->CurrentDataRow - 1;
    if (!Pendio.Carichi || i < 0 || i >= Pendio.NumeroCarichi) return;
    const RecordCarico& c = Pendio.Carichi[i];
    if (!ConfermaEliminazione(c.Descrizione[0] ? c.Descrizione : Testo("carico", "load"))) return;
    if (!Pendio.EliminaCarico(i)) return;
    Aggiorna();
    NotificaFinestraPrincipale(NOTIFICA_TUTTO);
}

void MostraElencoCarichi(QWidget* proprietario) {
    if (!frmElencoCarichi) frmElencoCarichi = new TfrmElencoCarichi(proprietario);
    frmElencoCarichi->show();
    frmElencoCarichi->raise();
}
