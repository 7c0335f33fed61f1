/*
 * Builds the dialog and carries out its choice. The constructor hands the controls the addresses
 * of Scelta, Contorno, Generica and the globals UnicaSuperficie and AscissaTaglio, so the handlers
 * work on those variables rather than on the widgets. AscissaTaglio can be typed in ZeEdit1 or
 * picked in the results window through the SceltaAscissa callback. BtAccettaClick then either
 * makes the shown surface the only one to compute, or rebuilds its slices and passes them to
 * TrasformaSuperficie. The main window is notified last, once the data has changed.
 */
#include "U_frmtrasforma.h"
#include "Zelingua.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_notifica.h"
#include "Radiog.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
#include "U_frmgrafica.h"
#include "U_impostazioni.h"
#include "U_progetto.h"
#include "U_strisce.h"
#include "U_tabellerisultati.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Zecheck.h"
#include "Zeedit.h"
#include "Zeunita.h"

// Set back to 1 by each new dialog, while AscissaTaglio keeps its value from one opening to the
// next.
int UnicaSuperficie = 1;
double AscissaTaglio = 0.0;
TfrmTrasforma* frmTrasforma = nullptr;

namespace {
// The cut was on a section of the project before.
void AzzeraTaglio(ContornoProgetto parte) {
    // A reset of one part of the project leaves the cut where it was.
    if (parte == ContornoProgetto::Tutto) AscissaTaglio = 0.0;
}
// A static object, so AzzeraTaglio is handed over without a dialog having to be opened.
const ParteContornoProgetto ParteTaglio(AzzeraTaglio);

QString Q(const std::string& s) { return QString::fromStdString(s); }
// The array pointer is tested before the index. With 5 surfaces, indices 0 to 4 pass, while -1 and
// 5 fail.
bool Valida(int i) { return SuperficiAnalizzate && i >= 0 && i < IntestazioneRisultati.NumeroSuperfici; }
}  // namespace

TfrmTrasforma::TfrmTrasforma(TfrmGrafica* grafica)
    : QWidget(grafica, Qt::Window | Qt::WindowStaysOnTopHint), grafica_(grafica) {
    setObjectName(QStringLiteral("TfrmTrasforma"));
    // Closing also deletes the dialog, so each opening needs a new object and the handlers return
    // right after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T("Trasforma superficie visualizzata", "Transform surface displayed"));
    UnicaSuperficie = 1;
    // Where generic surfaces are already active the upstream cut is proposed instead of the whole
    // surface. This is set before Rgroup receives the address of Scelta.
    if (SuperficiGenericheAttive(OpzioniAnalisi)) Scelta = 1;
    auto* g2 = new QGroupBox(T("Imposta ", " Set "), this);
    ZeCheck1 = CasellaLegata(g2, "ZeCheck1", T("Imposta come unica superficie di calcolo", "Set as unique calculation surface"),
                             &UnicaSuperficie);
    (new QVBoxLayout(g2))->addWidget(ZeCheck1);
    auto* g1 = new QGroupBox(T("Trasforma ", "Transform"), this);
    Rgroup = GruppoLegato(g1, "Rgroup", QString(),
                          {T("Trasforma in superficie generica", "Transform in surface generic"),
                           T("Taglia superficie e considera la parte a monte",
                             "Cut the surface considering the upstream portion"),
                           T("Taglia superficie e considera la parte a valle",
                             "Cut the surface considering the downstream portion")},
                          &Scelta);
    // The max keeps the range from being inverted: with an origin at 10 and a far end at 4, both
    // limits become 10.
    const double xMin = Estensione.Origine.x, xMax = std::max(Estensione.Estremo.x, xMin);
    ZeEdit1 = EditLegato(g1, "ZeEdit1", &AscissaTaglio, TDOUBLE, LUNG1, xMin, xMax, 2);
    Label2 = new QLabel(g1);
    Label3 = new QLabel(g1);
    Label3->setObjectName(QStringLiteral("Label3"));
    // The cut's abscissa and the surface's ends in the units of the moment.
    const auto ascisse = [this] {
        Label2->setText(Q("X" + EtichettaUnita(LUNG1) + "="));
        // Without a valid current surface Label3 keeps the text it has, and only the unit in
        // Label2 is refreshed.
        if (Valida(SuperficieCorrente)) {
            const CerchioCritico& c = SuperficiAnalizzate[SuperficieCorrente];
            Label3->setText(Q("Xv" + EtichettaUnita(LUNG1) + "=" + TestoValoreUnita(c.estremoIniziale.x, LUNG1, 2) +
                              "  Xm" + EtichettaUnita(LUNG1) + "=" + TestoValoreUnita(c.estremoFinale.x, LUNG1, 2)));
        }
    };
    // Run once by hand for the first texts, then handed to AlCambioUnita for later changes of
    // unit.
    ascisse();
    AlCambioUnita(this, ascisse);
    BtSel = new QPushButton(T("Seleziona graficamente", "Select graphically"), g1);
    BtSel->setObjectName(QStringLiteral("BtSel"));
    ChContorno = CasellaLegata(g1, "ChContorno", T("Reimposta condizioni al contorno", "Reset boundary conditions"), &Contorno);
    ChCalcolo = CasellaLegata(this, "ChCalcolo", T("Imposta calcolo per superficie generica", "Set calculation for generic surface"),
                              &Generica);
    auto* l1 = new QVBoxLayout(g1);
    l1->addWidget(Rgroup);
    l1->addWidget(new QLabel(T("Punto di taglio ", "Cut point "), g1));
    l1->addWidget(Label3);
    auto* r = new QHBoxLayout;
    r->addWidget(Label2);
    r->addWidget(ZeEdit1);
    r->addWidget(BtSel);
    l1->addLayout(r);
    l1->addWidget(ChContorno);
    BtAccetta = new QPushButton(T("Accetta", "Accept"), this);
    BtAccetta->setObjectName(QStringLiteral("BtAccetta"));
    BtAccetta->setDefault(true);
    Button2 = new QPushButton(T("Annulla", "Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    btHelp = new QPushButton(QStringLiteral("Help"), this);
    btHelp->setObjectName(QStringLiteral("btHelp"));
    connect(BtAccetta, &QPushButton::clicked, this, [this] { BtAccettaClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { close(); });
    connect(btHelp, &QPushButton::clicked, this, [] { MostraHelp(189); });
    connect(BtSel, &QPushButton::clicked, this, [this] { BtSelClick(); });
    ZeCheck1->OnClick = [this] { AggiornaAbilitazioni(); };
    Rgroup->OnClick = [this] { AggiornaAbilitazioni(); };
    auto* l = new QVBoxLayout(this);
    l->addWidget(g2);
    l->addWidget(g1);
    l->addWidget(ChCalcolo);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(BtAccetta);
    b->addWidget(Button2);
    b->addWidget(btHelp);
    l->addLayout(b);
    // UnicaSuperficie is 1 here, so the dialog opens with everything but ZeCheck1 and the buttons
    // below disabled.
    AggiornaAbilitazioni();
}

// The lambda in SceltaAscissa captures this dialog, so it must be removed before the object goes.
// The comparison with frmGrafica avoids writing through grafica_ when that is no longer the
// current results window.
TfrmTrasforma::~TfrmTrasforma() {
    if (grafica_ && frmGrafica == grafica_) grafica_->SceltaAscissa = nullptr;
    if (frmTrasforma == this) frmTrasforma = nullptr;
}

// Derives every enabled state from two values. With UnicaSuperficie at 0 and Scelta at 0, only the
// group and ChCalcolo open up; with Scelta at 1 or 2 the abscissa, its picking button and the
// boundary conditions do too.
void TfrmTrasforma::AggiornaAbilitazioni() {
    const bool libero = !UnicaSuperficie;
    const bool taglio = libero && (Scelta == 1 || Scelta == 2);
    Rgroup->setEnabled(libero);
    ZeEdit1->setEnabled(taglio);
    ChContorno->setEnabled(taglio);
    BtSel->setEnabled(taglio);
    ChCalcolo->setEnabled(libero);
}

void TfrmTrasforma::BtSelClick() {
    if (!grafica_) return;
    // The next click of the results window gives the cut abscissa.
    grafica_->setCursor(Qt::SplitHCursor);
    grafica_->SceltaAscissa = [this](double x) {
        AscissaTaglio = x;
        // The abscissa was changed outside the field, so the field has to be told to show it.
        ZeEdit1->Aggiorna();
    };
}

void TfrmTrasforma::BtAccettaClick() {
    // The result is dropped: the call is there to bring the typed text into AscissaTaglio before
    // it is used below.
    ZeEdit1->GetValue();
    const int i = SuperficieCorrente;
    if (!Valida(i)) {
        close();
        return;
    }
    const CerchioCritico& c = SuperficiAnalizzate[i];
    // This choice wins over the rest of the dialog: Scelta, Contorno and Generica are not looked
    // at.
    if (UnicaSuperficie) {
        ImpostaUnicaSuperficie(c);
        NotificaFinestraPrincipale(NOTIFICA_TUTTO);
        close();
        return;
    }
    // The slices of the shown surface, cut again with their forces.
    int n = 0;
    if (CreaStrisce(i)) {
        CalcolaFS(i, OpzioniAnalisi.MetodoCorrente, 1, 0);
        n = NumeroStrisceCorrenti;
    }
    // The sum relies on the three modes being consecutive and in the order of the radio buttons.
    // If the slices could not be made, n is still 0.
    const int punti = TrasformaSuperficie(c, StrisceCorrenti, n, TRASFORMA_INTERA + Scelta, AscissaTaglio, Contorno != 0);
    // The dialog stays open on this path, so another abscissa can be tried.
    if (punti <= 0) {
        // Nothing was built: nothing to name, nothing to set.
        MostraMessaggio(Testo("Nessuna superficie generata: il punto di taglio non cade tra gli estremi della superficie.",
                              "No surface generated: the cut point does not lie between the ends of the surface."),
                        "");
        return;
    }
    MostraMessaggio(Lingua == 1 ? "Generated generic surface with " + std::to_string(punti) + " points"
                                : "E' stata generata una superficie generica con " + std::to_string(punti) + " punti",
                    "");
    if (!Generica) {
        // The new surface is part of the project: it is saved with it.
        NotificaFinestraPrincipale(NOTIFICA_MODIFICA);
        close();
        return;
    }
    // Adds one bit and keeps the surface types already chosen: 1 becomes 5, and 4 stays 4.
    OpzioniAnalisi.TipiSuperficie |= 4;
    // Fellenius and Bishop are methods for circular surfaces, so they give way to Janbu; another
    // method already selected is kept.
    if (OpzioniAnalisi.MetodoCorrente == METODO_FELLENIUS || OpzioniAnalisi.MetodoCorrente == METODO_BISHOP)
        OpzioniAnalisi.MetodoCorrente = METODO_JANBU;
    NotificaFinestraPrincipale(NOTIFICA_TUTTO);
    close();
}
