#include "U_frmcoordinatesuperf.h"
#include "Zeesc.h"

#include <algorithm>

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Dati.h"
#include "Pl_messaggi.h"
#include "Pl_notifica.h"
#include "QtSchermo.h"
#include "U_frmcoordinatepunti.h"
#include "U_listedati.h"
#include "U_pendio.h"
#include "U_tabellapunti.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Zegrid.h"
#include "Zelingua.h"

TfrmCoordinateSuperf* frmCoordinateSuperf = nullptr;

namespace {

// The information boxes of this window, in the program's language.
void Avviso(const char* it, const char* en) { ShowMessage(Testo(it, en)); }

void AggiornaTabellaPunti() {
    if (frmCoordinatePunti) frmCoordinatePunti->Aggiorna();
}

}  // namespace

TfrmCoordinateSuperf::TfrmCoordinateSuperf(QWidget* genitore, const int* indice)
    : QWidget(genitore, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TfrmCoordinateSuperf"));
    setAttribute(Qt::WA_DeleteOnClose);
    ChiudiConEsc(this);
    setWindowTitle(T("Coordinate profilo e stratigrafia", "Profile coordinates and stratigraphy "));
    auto* l = new QVBoxLayout(this);
    ZeGrid1 = new ZeGrid(this);
    ZeGrid1->setObjectName(QStringLiteral("ZeGrid1"));
    ImpostaColonneCoordinate(ZeGrid1, 38, 60, 64);
    ImpostaColonnaInclinazione(ZeGrid1, 4, "A° ", 52);
    ImpostaColonnaInclinazione(ZeGrid1, 5, "Ng", 64);
    ZeGrid1->SetColTextAlign(5, taCentro);
    ZeGrid1->OnCellLoaded = [this](ZeGrid*, int c, int r, QVariant& v) {
        const int i = r - 1;
        if (Stato == 8) {
            if (i < 0 || i >= NuovaSuperficie.NumeroVertici()) return;
            const PuntoR p = NuovaSuperficie.Vertice(i);
            const QVariant valori[5] = {r, p.x, p.y, TestoInclinazione(NuovaSuperficie, i), QString()};
            v = valori[c - 1];
            return;
        }
        if (SuperficieCorrente < 0 || SuperficieCorrente >= Pendio.NumeroSuperfici) return;
        const cSuperficie& s = Pendio.Superfici[SuperficieCorrente];
        if (i < 0 || i >= s.NumeroPunti) return;
        const PuntoR p = s.Punto(i);
        const QVariant valori[5] = {r, p.x, p.y, TestoInclinazione(s.Polilinea, i), QString::number(s.Indici[i] + 1)};
        v = valori[c - 1];
    };
    ZeGrid1->OnEndCellEdit = [this](ZeGrid*, int c, int r, const QString&) { ZeGrid1EndCellEdit(c, r); };
    // The points are the model's (a new surface's too): within its extent,
    // as it stands when a cell is entered.
    ZeGrid1->OnCellEnter = [](ZeGrid* g, int, int) { LimitaColonneAlModello(g); };
    ZeGrid1->setMinimumSize(345, 300);
    l->addWidget(ZeGrid1, 1);

    auto pulsante = [this](const char* nome, const QString& testo) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    std::vector<QPushButton*> p;
    l->addLayout(RigaPulsantiGriglia(this,
                                     {{"btAggiungiP", "Aggiungi", "Add", [this] { btAggiungiPClick(); }},
                                      {"btInserisciP", "Inserisci", "Insert", [this] { btInserisciPClick(); }},
                                      {"btCancellaP", "Cancella", "Delete", [this] { btCancellaPClick(); }}},
                                     p));
    btAggiungiP = p[0];
    btInserisciP = p[1];
    btCancellaP = p[2];
    auto* gruppo = new QGroupBox(T("Superficie", "Surfaces"), this);
    auto* lg = new QGridLayout(gruppo);
    btNuova = pulsante("btNuova", T("Nuova", "New"));
    btFine = pulsante("btFine", T("Fine", "End"));
    btCancella = pulsante("btCancella", T("Cancella", "Delete"));
    btprec = pulsante("btprec", QStringLiteral("<<"));
    btsucc = pulsante("btsucc", QStringLiteral(">>"));
    Etichetta = new QLabel(this);
    Etichetta->setObjectName(QStringLiteral("Etichetta"));
    Etichetta->setMinimumWidth(200);
    lg->addWidget(btNuova, 0, 0);
    lg->addWidget(btFine, 0, 1);
    lg->addWidget(btCancella, 0, 2);
    lg->addWidget(btprec, 1, 0);
    lg->addWidget(Etichetta, 1, 1, Qt::AlignCenter);
    lg->addWidget(btsucc, 1, 2);
    l->addWidget(gruppo);
    auto* basso = new QHBoxLayout;
    btChiudi = pulsante("btChiudi", T("Chiudi", "Close"));
    Button1 = pulsante("Button1", QStringLiteral("Help"));
    basso->addStretch(1);
    basso->addWidget(btChiudi);
    basso->addWidget(Button1);
    l->addLayout(basso);

    connect(btNuova, &QPushButton::clicked, this, [this] { btNuovaClick(); });
    connect(btFine, &QPushButton::clicked, this, [this] { btFineClick(); });
    connect(btCancella, &QPushButton::clicked, this, [this] { btCancellaClick(); });
    connect(btprec, &QPushButton::clicked, this, [this] { SelezionaSuperficie(-1); });
    connect(btsucc, &QPushButton::clicked, this, [this] { SelezionaSuperficie(+1); });
    connect(Button1, &QPushButton::clicked, this, [] { MostraHelp(26); });
    connect(btChiudi, &QPushButton::clicked, this, [this] { close(); });

    ZeGrid1->SetDataRowCount(0);
    btprec->setEnabled(Pendio.NumeroSuperfici > 1);
    btsucc->setEnabled(Pendio.NumeroSuperfici > 1);
    btFine->setEnabled(false);
    btCancella->setEnabled(Pendio.NumeroSuperfici > 0);
    if (Pendio.NumeroSuperfici > 0) {
        SuperficieCorrente = indice && *indice >= 0 && *indice < Pendio.NumeroSuperfici ? *indice : 0;
        SelezionaSuperficie(0);
    }
    AbilitaPulsanti();
    resize(sizeHint());
}

TfrmCoordinateSuperf::~TfrmCoordinateSuperf() {
    if (frmCoordinateSuperf == this) frmCoordinateSuperf = nullptr;
}

void TfrmCoordinateSuperf::closeEvent(QCloseEvent* e) {
    if (frmCoordinateSuperf == this) frmCoordinateSuperf = nullptr;
    QWidget::closeEvent(e);
}

void TfrmCoordinateSuperf::AggiornaEtichetta(int k) {
    QString t = T("Superficie n° ", "Surface No. ") + QString::number(k + 1);
    if (k == 0) t += T(" (Piano campagna)", " (Ground level)");
    Etichetta->setText(t);
}

int TfrmCoordinateSuperf::RigaCorrente() const { return ZeGrid1->CurrentDataRow; }

void TfrmCoordinateSuperf::Righe() {
    LimitaColonneAlModello(ZeGrid1);
    const int n = Stato == 8 ? NuovaSuperficie.NumeroVertici()
                  : SuperficieCorrente >= 0 && SuperficieCorrente < Pendio.NumeroSuperfici
                      ? Pendio.Superfici[SuperficieCorrente].NumeroPunti
                      : 0;
    ZeGrid1->SetDataRowCount(n);
    ZeGrid1->RefreshData();
}

void TfrmCoordinateSuperf::AbilitaPulsanti() {
    btAggiungiP->setEnabled(Stato == 8);
}

void TfrmCoordinateSuperf::SelezionaSuperficie(int scarto) {
    // While a surface is being built the rows belong to it: browsing
    // leaves it aside only when it is empty.
    if (Stato == 8 && scarto != 0) {
        if (NuovaSuperficie.NumeroVertici() > 0) return;
        Stato = 0;
        btNuova->setEnabled(true);
        btFine->setEnabled(false);
        AbilitaPulsanti();
    }
    const int j = SuperficieCorrente + scarto;
    if (j < 0 || j >= Pendio.NumeroSuperfici) return;
    SuperficieCorrente = j;
    Righe();
    ZeGrid1->SetCurrentDataRow(1);
    AggiornaEtichetta(j);
}

void TfrmCoordinateSuperf::MostraSuperficie(const cPolilinea* p, int i) {
    if (i != -1) SuperficieCorrente = i;
    if (SuperficieCorrente == -1 && !p) return;
    btprec->setEnabled(Pendio.NumeroSuperfici > 1);
    btsucc->setEnabled(Pendio.NumeroSuperfici > 1);
    if (p) {
        NuovaSuperficie = *p;
        Stato = 8;
    } else {
        Stato = 0;
    }
    Righe();
    AggiornaEtichetta(SuperficieCorrente);
}

void TfrmCoordinateSuperf::btNuovaClick() {
    Stato = 8;
    btCancella->setEnabled(true);
    btFine->setEnabled(false);
    btNuova->setEnabled(false);
    AggiornaEtichetta(Pendio.NumeroSuperfici);
    NuovaSuperficie.Svuota();
    Righe();
    AbilitaPulsanti();
}

void TfrmCoordinateSuperf::btAggiungiPClick() {
    if (Stato != 8) return;
    const int r = RigaCorrente();
    const int i = r < 2 ? 0 : r - 1;
    const int n = NuovaSuperficie.NumeroVertici();
    if (i < n - 1) {
        const PuntoR q = i > 0 ? NuovaSuperficie.Vertice(i - 1) : PuntoR(0, 0);
        NuovaSuperficie.DividiLatoPiuVicino((NuovaSuperficie.Vertice(i) + q) * 0.5);
    } else {
        NuovaSuperficie.Aggiungi(PuntoR(0, 0));
    }
    Righe();
    btFine->setEnabled(NuovaSuperficie.NumeroVertici() >= 2);
}

void TfrmCoordinateSuperf::btInserisciPClick() {
    const int r = RigaCorrente();
    const int i = r < 2 ? 0 : r - 1;
    if (Stato == 8) {
        if (i >= NuovaSuperficie.NumeroVertici() - 1) return;
        const PuntoR q = i > 0 ? NuovaSuperficie.Vertice(i - 1) : PuntoR(0, 0);
        NuovaSuperficie.DividiLatoPiuVicino((NuovaSuperficie.Vertice(i) + q) * 0.5);
        Righe();
        btFine->setEnabled(NuovaSuperficie.NumeroVertici() >= 2);
        return;
    }
    if (i == 0 || SuperficieCorrente < 0 || SuperficieCorrente >= Pendio.NumeroSuperfici) return;
    const cSuperficie& s = Pendio.Superfici[SuperficieCorrente];
    if (i >= s.NumeroPunti) return;
    if (Pendio.InserisciPunto((s.Punto(i - 1) + s.Punto(i)) * 0.5, 0) == 1)
        NotificaFinestraPrincipale(NOTIFICA_TUTTO);
    Righe();
    AggiornaTabellaPunti();
}

void TfrmCoordinateSuperf::btCancellaPClick() {
    const int i = RigaCorrente() - 1;
    if (Stato == 8) {
        if (NuovaSuperficie.NumeroVertici() > 0 && i >= 0) NuovaSuperficie.EliminaVertice(i);
        btFine->setEnabled(NuovaSuperficie.NumeroVertici() >= 2);
    } else if (SuperficieCorrente >= 0 && SuperficieCorrente < Pendio.NumeroSuperfici && i >= 0 &&
               i < Pendio.Superfici[SuperficieCorrente].NumeroPunti) {
        const cSuperficie& s = Pendio.Superfici[SuperficieCorrente];
        const int k = s.Indici[i];
        // The model says why a point stays (an end of the ground level
        // among its reasons).
        std::string motivo;
        if (!Pendio.CancellaPunto(k, &motivo)) {
            if (!motivo.empty())
                ShowMessage(motivo);
            else
                Avviso("Impossibile cancellare il punto selezionato", "It is not possible to erase this point");
        } else {
            Pendio.AggiornaCarichiProfilo(k);
            Pendio.AggiornaInterventiProfilo(k);
            AggiornaTabellaPunti();
            NotificaFinestraPrincipale(NOTIFICA_TUTTO);
        }
    }
    Righe();
    ZeGrid1->SetCurrentDataRow(1);
}

void TfrmCoordinateSuperf::ConcludiNuovaSuperficie() {
    btprec->setEnabled(Pendio.NumeroSuperfici > 1);
    btsucc->setEnabled(Pendio.NumeroSuperfici > 1);
    Stato = 0;
    btFine->setEnabled(false);
    btCancella->setEnabled(true);
    btNuova->setEnabled(true);
    NuovaSuperficie.Svuota();
    SuperficieCorrente = Pendio.NumeroSuperfici - 1;
    Righe();
    ZeGrid1->SetCurrentDataRow(1);
    AggiornaEtichetta(SuperficieCorrente);
    AbilitaPulsanti();
}

void TfrmCoordinateSuperf::btFineClick() {
    if (Stato != 8) return;
    cPolilinea& l = NuovaSuperficie;
    for (int i = 1; i < l.NumeroVertici(); ++i)
        if (l.Vertice(i).x < l.Vertice(i - 1).x) {
            Avviso("Superficie non valida. Le ascisse dei punti devono essere crescenti.",
                   "Surface not valid. Abscissae must be increasing.");
            return;
        }
    const int prima = l.NumeroVertici();
    l.EliminaVerticiDoppi();
    if (l.NumeroVertici() < 2) {
        Avviso("Superficie non valida. I punti coincidenti saranno eliminati.",
               "Surface not valid. Coincident points will be eliminated.");
        Righe();
        ZeGrid1->SetCurrentDataRow(1);
        return;
    }
    if (l.NumeroVertici() != prima) {
        Avviso("I punti coincidenti saranno eliminati.", "Coincident points will be eliminated.");
        Righe();
    }
    // Lengthened at both ends by the snap distance, so that a surface typed
    // up to a boundary crosses it. The table keeps the polyline as typed
    // when the model refuses it.
    cPolilinea prolungata(l);
    prolungata.Prolunga(OpzioniGriglia.TolleranzaPunto, 1);
    const int terreno = std::max(0, std::min(Pendio.NumeroStrati, ContatoriLavoro.NumeroTerreni - 1));
    std::string motivo;
    if (!Pendio.InserisciSuperficie(prolungata, Terreni, terreno, &motivo)) {
        if (!motivo.empty())
            ShowMessage(motivo);
        else
            Avviso("La superficie non divide in due uno strato: non è stata inserita.",
                   "The surface does not cut one stratum in two: it was not inserted.");
        return;
    }
    NotificaFinestraPrincipale(NOTIFICA_TUTTO);
    ConcludiNuovaSuperficie();
    AggiornaTabellaPunti();
}

void TfrmCoordinateSuperf::btCancellaClick() {
    if (Pendio.NumeroSuperfici == 0 && NuovaSuperficie.NumeroVertici() == 0) {
        Avviso("Non ci sono superfici definite", "There aren't defined surfaces");
        return;
    }
    if (Stato == 0 && Pendio.NumeroSuperfici >= 2 && SuperficieCorrente == 0) {
        Avviso("Impossibile cancellare la superficie corrente", "It is not possible to erase this surface");
        return;
    }
    if (MostraMessaggioPiattaforma(Testo("E' stata richiesta la cancellazione della superficie corrente.\n Vuoi "
                                         "continuare ?",
                                         "Do you want to delete this surface?"),
                                   "", MB_YESNO) != IDYES)
        return;
    if (Stato == 8) {
        NuovaSuperficie.Svuota();
        Righe();
        btNuova->setEnabled(true);
        btAggiungiP->setEnabled(false);
        btFine->setEnabled(false);
        return;
    }
    if (!Pendio.EliminaSuperficie(SuperficieCorrente)) return;
    ContatoriLavoro.RisultatiPresenti = 0;
    Pendio.EliminaVerticiDoppiStrati();
    Pendio.EliminaPuntiDoppiSuperfici();
    SuperficieCorrente = std::max(SuperficieCorrente - 1, 0);
    if (Pendio.NumeroSuperfici == 0) RicreaPendio();
    NotificaFinestraPrincipale(NOTIFICA_TUTTO);
    if (Pendio.NumeroSuperfici > 0) {
        SelezionaSuperficie(0);
    } else {
        SuperficieCorrente = -1;
        ZeGrid1->SetDataRowCount(0);
        ZeGrid1->RefreshData();
    }
    btprec->setEnabled(Pendio.NumeroSuperfici > 1);
    btsucc->setEnabled(Pendio.NumeroSuperfici > 1);
    AggiornaTabellaPunti();
}

void TfrmCoordinateSuperf::ZeGrid1EndCellEdit(int c, int r) {
    const int i = r - 1;
    double v = 0.0;
    if ((c != 2 && c != 3) || !ZeGrid1->GetDataCol(c, &v)) return;
    if (Stato == 8) {
        if (i < 0 || i >= NuovaSuperficie.NumeroVertici()) return;
        (c == 2 ? NuovaSuperficie.Vertice(i).x : NuovaSuperficie.Vertice(i).y) = v;
        Righe();
        return;
    }
    if (SuperficieCorrente < 0 || SuperficieCorrente >= Pendio.NumeroSuperfici) return;
    const cSuperficie& s = Pendio.Superfici[SuperficieCorrente];
    if (i < 0 || i >= s.NumeroPunti) return;
    const int k = s.Indici[i];
    PuntoR p = s.Punto(i);
    (c == 2 ? p.x : p.y) = v;
    if (SpostaPuntoModello(k, p)) AggiornaTabellaPunti();
    Righe();
}

void MostraCoordinateSuperf(QWidget* genitore, const int* indice) {
    if (!frmCoordinateSuperf) {
        frmCoordinateSuperf = new TfrmCoordinateSuperf(genitore, indice);
        // Below the main window's menu and tool bars, never over them.
        PosizionaSottoLeBarre(frmCoordinateSuperf);
    }
    frmCoordinateSuperf->show();
    frmCoordinateSuperf->raise();
}
