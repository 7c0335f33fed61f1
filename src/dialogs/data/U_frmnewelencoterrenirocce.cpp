#include "U_frmnewelencoterrenirocce.h"
#include "Zelingua.h"
#include "QtAvanzamento.h"
#include "Zeesc.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdlib>
#include <cstring>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_notifica.h"
#include "U_frmdefterrenoroccia.h"
#include "U_listedati.h"
#include "U_parametri.h"
#include "U_pendio.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_types.h"
#include "Zegrid.h"

TfrmNewElencoTerreniRocce* frmNewElencoTerreniRocce = nullptr;

TfrmNewElencoTerreniRocce::TfrmNewElencoTerreniRocce(QWidget* proprietario)
    : QWidget(proprietario, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmNewElencoTerreniRocce"));
    setAttribute(Qt::WA_DeleteOnClose);
    ChiudiConEsc(this);
    setWindowTitle(QString::fromUtf8(Testo("Elenco Terreni/Rocce", "Descriptions soils and rocks")));
    auto* l = new QVBoxLayout(this);
    ZeGrid1 = NuovaGrigliaElenco(this, true);
    ColonnaElenco(ZeGrid1, 1, Testo("Descrizione", "Description"), GD_STRINGA, UDIM, 0, taSinistra, 120);
    ColonnaElenco(ZeGrid1, 2, Testo("Tipo", "Type"), GD_STRINGA, UDIM, 0, taCentro, 83);
    ColonnaElenco(ZeGrid1, 3, "g ", GD_DOUBLE, PESO, 1, taDestra, 76);
    ColonnaElenco(ZeGrid1, 4, "gs ", GD_DOUBLE, PESO, 1, taDestra, 64);
    ColonnaElenco(ZeGrid1, 5, "A", GD_STRINGA, UDIM, 0, taCentro, 47);
    ColonnaElenco(ZeGrid1, 6, Testo("Colore", "Colour"), GD_STRINGA, UDIM, 0, taCentro, 49);
    ZeGrid1->OnCellLoaded = [this](ZeGrid* g, int c, int r, QVariant& v) {
        if (r < 1 || r > static_cast<int>(righe_.size())) return;
        const int i = righe_[static_cast<size_t>(r - 1)];
        if (!Terreni || i < 0 || i >= ContatoriLavoro.NumeroTerreni) return;
        const RecordTerreno& t = Terreni[i];
        switch (c) {
            case 1: g->SetDataCol(c, QString::fromUtf8(t.Nome), v, nullptr); break;
            case 2:
                g->SetDataCol(c, QString::fromUtf8(t.TipoMateriale == 1 ? Testo("ROCCIA", "Rock") : Testo("TERRENO", "Soil")),
                              v, nullptr);
                break;
            case 3: g->SetDataCol(c, t.PesoVolume, v, nullptr); break;
            case 4: g->SetDataCol(c, t.PesoVolumeSaturo, v, nullptr); break;
            case 5: g->SetDataCol(c, QString::fromLatin1(TerrenoUsato(i) ? "A" : " "), v, nullptr); break;
            case 6: g->SetDataCol(c, QString(), v, &t.Colore); break;
            default: break;
        }
    };
    AdattaLarghezzaGriglia(ZeGrid1, 8);
    ZeGrid1->viewport()->installEventFilter(this);
    l->addWidget(ZeGrid1, 1);

    auto* p = new QHBoxLayout;
    SoloAttivi = new QToolButton(this);
    SoloAttivi->setObjectName(QStringLiteral("SoloAttivi"));
    SoloAttivi->setCheckable(true);
    SoloAttivi->setText(QStringLiteral("A"));
    SoloAttivi->setToolTip(T("Terreni utilizzati", "Soils in use"));
    connect(SoloAttivi, &QToolButton::clicked, this, [this] { SoloAttiviClick(); });
    BtModifica = new QPushButton(QString::fromUtf8(Testo("Modifica", "Edit")), this);
    BtModifica->setObjectName(QStringLiteral("BtModifica"));
    BtAggiungi = new QPushButton(QString::fromUtf8(Testo("Aggiungi", "Add")), this);
    BtAggiungi->setObjectName(QStringLiteral("BtAggiungi"));
    btHelp = new QPushButton(QStringLiteral("Help"), this);
    btHelp->setObjectName(QStringLiteral("btHelp"));
    connect(BtModifica, &QPushButton::clicked, this, [this] { BtModificaClick(); });
    connect(BtAggiungi, &QPushButton::clicked, this, [this] { BtAggiungiClick(); });
    connect(btHelp, &QPushButton::clicked, this, [] { MostraHelp(24); });
    p->addWidget(SoloAttivi);
    p->addStretch(1);
    p->addWidget(BtModifica);
    p->addWidget(BtAggiungi);
    p->addWidget(btHelp);
    l->addLayout(p);
    MostraTutti();
    resize(sizeHint().width(), 320);
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

TfrmNewElencoTerreniRocce::~TfrmNewElencoTerreniRocce() {
    if (frmNewElencoTerreniRocce == this) frmNewElencoTerreniRocce = nullptr;
}

void TfrmNewElencoTerreniRocce::closeEvent(QCloseEvent* e) {
    if (frmNewElencoTerreniRocce == this) frmNewElencoTerreniRocce = nullptr;
    QWidget::closeEvent(e);
}

bool TfrmNewElencoTerreniRocce::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == ZeGrid1->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
        // The grid selects the row on the press; the double click edits it.
        AccodaAllaFinestra(this, [this] { BtModificaClick(); });
        return true;
    }
    return QWidget::eventFilter(oggetto, evento);
}

void TfrmNewElencoTerreniRocce::MostraTutti() {
    const int n = Terreni ? ContatoriLavoro.NumeroTerreni : 0;
    righe_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) righe_[static_cast<size_t>(i)] = i;
    ZeGrid1->SetDataRowCount(n);
    ZeGrid1->SetCurrentDataRow(1);
    ZeGrid1->RefreshData();
}

void TfrmNewElencoTerreniRocce::SoloAttiviClick() {
    if (!SoloAttivi->isChecked()) {
        MostraTutti();
        return;
    }
    righe_.clear();
    const int n = Terreni ? ContatoriLavoro.NumeroTerreni : 0;
    for (int i = 0; i < n; ++i)
        if (TerrenoUsato(i)) righe_.push_back(i);
    ZeGrid1->SetDataRowCount(static_cast<int>(righe_.size()));
    ZeGrid1->SetCurrentDataRow(1);
    ZeGrid1->RefreshData();
}

void TfrmNewElencoTerreniRocce::BtModificaClick() {
    const int r = ZeGrid1->CurrentDataRow;
    // An empty list (or filter) has nothing to edit.
    if (r < 1 || r > static_cast<int>(righe_.size()) || !Terreni) return;
    const int i = righe_[static_cast<size_t>(r - 1)];
    if (i < 0 || i >= ContatoriLavoro.NumeroTerreni) return;
    RecordTerreno& t = Terreni[i];
    const std::vector<unsigned char> copia = CopiaByte(t);
    int esito;
    {
        TfrmDefTerrenoRoccia d(this, i, &t);
        esito = d.ShowModal();
    }
    if (esito != 1) {
        RipristinaByte(t, copia);
        return;
    }
    if (!DiversoDa(t, copia)) return;
    NotificaFinestraPrincipale(NOTIFICA_GRAFICA | NOTIFICA_MODIFICA | NOTIFICA_RISULTATI);
    ZeGrid1->RefreshData();
}

void TfrmNewElencoTerreniRocce::BtAggiungiClick() {
    SoloAttivi->setChecked(false);
    MostraTutti();
    const int n = Terreni ? ContatoriLavoro.NumeroTerreni : 0;
    RecordTerreno nuovo;
    nuovo.TipoMateriale = 0;
    {
        TfrmDefTerrenoRoccia d(this, n, &nuovo);
        if (d.ShowModal() != 1) return;
    }
    RecordTerreno* blocco = AllocaTerreni(n + 1);
    if (!blocco) {
        MostraMessaggio(Testo("Memoria insufficiente", "Out of memory"), std::string());
        return;
    }
    if (n > 0) std::memcpy(static_cast<void*>(blocco), Terreni, static_cast<size_t>(n) * sizeof(RecordTerreno));
    std::memcpy(static_cast<void*>(blocco + n), &nuovo, sizeof(RecordTerreno));
    std::free(Terreni);
    Terreni = blocco;
    ContatoriLavoro.NumeroTerreni = n + 1;
    // The strata point into the array, which has moved.
    Pendio.AggiornaTerreniStrati();
    righe_.push_back(n);
    NotificaFinestraPrincipale(NOTIFICA_MODIFICA | NOTIFICA_RISULTATI);
    ZeGrid1->SetDataRowCount(n + 1);
    ZeGrid1->RefreshData();
    ZeGrid1->SetCurrentDataRow(n + 1);
}

void MostraElencoTerreni(QWidget* proprietario) {
    if (!frmNewElencoTerreniRocce) frmNewElencoTerreniRocce = new TfrmNewElencoTerreniRocce(proprietario);
    frmNewElencoTerreniRocce->show();
    frmNewElencoTerreniRocce->raise();
}
