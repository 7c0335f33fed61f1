#include "U_frmcaricodistribuito.h"
#include "Zelingua.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "Pl_avanzamento.h"
#include "Radiog.h"
#include "U_carico.h"
#include "U_limitimodello.h"
#include "U_listedati.h"
#include "U_pendio.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Zeedit.h"

TfrmCaricoDistribuito* frmCaricoDistribuito = nullptr;

namespace {

QString Fisso(double v, int decimali) { return QString::number(v, 'f', std::max(0, decimali)); }

}  // namespace

TfrmCaricoDistribuito::TfrmCaricoDistribuito(QWidget* proprietario, RecordCarico* carico)
    : DialogoModale(proprietario), carico_(carico) {
    setObjectName(QStringLiteral("frmCaricoDistribuito"));
    RecordCarico& c = *carico_;
    setWindowTitle(QString::fromUtf8(c.Tipo == CARICO_CONCENTRATO ? Testo("Carico concentrato", "Concentrated load")
                                                                 : Testo("Carico distribuito", "Distributed load")));
    auto* l = new QVBoxLayout(this);

    auto* alto = new QHBoxLayout;
    Label5 = new QLabel(QString::fromUtf8(Testo("Descrizione", "Description")), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setCursor(Qt::PointingHandCursor);
    Label5->installEventFilter(this);
    EditDescrizione = new TZeEdit(this);
    EditDescrizione->setObjectName(QStringLiteral("EditDescrizione"));
    EditDescrizione->Vtype = TCHARP;
    EditDescrizione->setMaxLength(31);
    EditDescrizione->SetDimensioneBuffer(static_cast<int>(sizeof c.Descrizione));
    EditDescrizione->SetVar(c.Descrizione, nullptr, nullptr, 0);
    alto->addWidget(Label5);
    alto->addWidget(EditDescrizione, 1);
    l->addLayout(alto);

    auto* radio = new QHBoxLayout;
    RadioG2 = new TRadioG(this);
    RadioG2->setObjectName(QStringLiteral("RadioG2"));
    RadioG2->setTitle(QString::fromUtf8(Testo(" Carico ", " Load ")));
    RadioG2->ImpostaVoci({QString::fromUtf8(Testo("Concentrato", "Concentrated")),
                          QString::fromUtf8(Testo("Distribuito", "Distributed"))});
    RadioG1 = new TRadioG(this);
    RadioG1->setObjectName(QStringLiteral("RadioG1"));
    RadioG1->setTitle(QString::fromUtf8(Testo(" Tipo ", " Type ")));
    RadioG1->ImpostaVoci({QString::fromUtf8(Testo("Permanente", "Permanent")),
                          QString::fromUtf8(Testo("Variabile", "Variable"))});
    radio->addWidget(RadioG2);
    radio->addWidget(RadioG1);
    l->addLayout(radio);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* pConc = new QWidget(PageControl1);
    {
        auto* g = new QGridLayout(pConc);
        // The abscissas are coordinates: a model can begin left of x = 0.
        EditPosizione = EditNumerico(pConc, &c.XInizio, CAMPO_COORDINATA, 100);
        EditFy = EditNumerico(pConc, &c.QyInizio, CAMPO_CARICO_FORZA_Y, 100);
        EditFx = EditNumerico(pConc, &c.QxInizio, CAMPO_CARICO_FORZA_X, 100);
        RigaEdit(g, 0, pConc, Testo("Posizione della forza", "Position"), EditPosizione);
        RigaEdit(g, 1, pConc, Testo("Intensità della forza Y", "Y value"), EditFy, Testo("Positiva verso il basso", "Positive downwards"));
        RigaEdit(g, 2, pConc, Testo("Intensità della forza X", "X value"), EditFx, Testo("Positiva verso destra", "Positive to the right"));
        g->setRowStretch(3, 1);
    }
    auto* pDist = new QWidget(PageControl1);
    {
        auto* g = new QGridLayout(pDist);
        EditXi = EditNumerico(pDist, &c.XInizio, CAMPO_COORDINATA, 100);
        EditXf = EditNumerico(pDist, &c.XFine, CAMPO_COORDINATA, 100);
        EditQyi = EditNumerico(pDist, &c.QyInizio, CAMPO_CARICO_VALORE_Y, 100);
        EditQyf = EditNumerico(pDist, &c.QyFine, CAMPO_CARICO_VALORE_Y, 100);
        EditQxi = EditNumerico(pDist, &c.QxInizio, CAMPO_CARICO_VALORE_X, 100);
        EditQxf = EditNumerico(pDist, &c.QxFine, CAMPO_CARICO_VALORE_X, 100);
        RigaEdit(g, 0, pDist, Testo("Ascissa Iniziale", "X first"), EditXi);
        RigaEdit(g, 1, pDist, Testo("Ascissa finale", "X last"), EditXf);
        RigaEdit(g, 2, pDist, Testo("Valore iniziale Y", "First value Y"), EditQyi);
        RigaEdit(g, 3, pDist, Testo("Valore finale Y", "Last value Y"), EditQyf);
        RigaEdit(g, 4, pDist, Testo("Valore iniziale X", "First value X"), EditQxi);
        RigaEdit(g, 5, pDist, Testo("Valore finale X", "Last value X"), EditQxf);
    }
    PageControl1->addTab(pConc, QString::fromUtf8(Testo("Carico concentrato", "Concentrated load")));
    PageControl1->addTab(pDist, QString::fromUtf8(Testo("Carico distribuito", "Distributed load")));
    l->addWidget(PageControl1, 1);
    // The section is one length unit wide: so are the loads typed here.
    LabelLarghezza = new QLabel(QString::fromStdString(std::string(Testo("Valori ", "Values ")) +
                                                       TestoLarghezzaUnitaria(Lingua == 1 ? 1 : 0) +
                                                       Testo(" del pendio", " of slope")),
                                this);
    LabelLarghezza->setObjectName(QStringLiteral("LabelLarghezza"));
    l->addWidget(LabelLarghezza);

    auto* psi = new QHBoxLayout;
    EditPsi2 = EditNumerico(this, &c.CoeffCombinazioneSismica, CAMPO_CARICO_PSI2, 100);
    EditPsi2->setObjectName(QStringLiteral("EditPsi2"));
    psi->addWidget(new QLabel(QString::fromUtf8(Testo("Coefficiente di combinazione sismico ψ₂",
                                                      "Seismic factor ψ₂")),
                              this));
    psi->addWidget(EditPsi2);
    l->addLayout(psi);

    auto* somm = new QHBoxLayout;
    LabelVi = new QLabel(QStringLiteral("Vi"), this);
    LabelVi->setObjectName(QStringLiteral("LabelVi"));
    LabelVf = new QLabel(QStringLiteral("Vf"), this);
    LabelVf->setObjectName(QStringLiteral("LabelVf"));
    BtOrto = new QPushButton(QStringLiteral("⊥"), this);
    BtOrto->setObjectName(QStringLiteral("BtOrto"));
    BtOrto->setToolTip(T("Imposta forza normale alla superficie", "Set the force normal to the surface"));
    connect(BtOrto, &QPushButton::clicked, this, [this] { BtOrtoClick(); });
    somm->addWidget(LabelVi, 1);
    somm->addWidget(LabelVf, 1);
    somm->addWidget(BtOrto);
    l->addLayout(somm);

    const PulsantiDialogo p = AggiungiPulsanti(this, l, Testo("Accetta", "Accept"), Testo("Annulla", "Cancel"), 29);
    btAccetta = p.Accetta;
    btAnnulla = p.Annulla;
    btHelp = p.Help;

    edit_ = {EditDescrizione, EditPosizione, EditFy, EditFx, EditXi, EditXf, EditQyi, EditQyf, EditQxi, EditQxf, EditPsi2};
    for (TZeEdit* e : {EditFy, EditFx, EditQyi, EditQyf, EditQxi, EditQxf})
        connect(e, &QLineEdit::textEdited, this, [this] { Aggiorna(); });
    RadioG2->OnClick = [this] { RadioG2Click(); };
    RadioG1->OnClick = [this] { RadioG1Click(); };
    RadioG2->SetVar(&c.Tipo, 0);
    RadioG1->SetVar(&c.Durata, 0);
    RadioG2Click();
    RadioG1Click();
}

TfrmCaricoDistribuito::~TfrmCaricoDistribuito() {
    if (frmCaricoDistribuito == this) frmCaricoDistribuito = nullptr;
}

void TfrmCaricoDistribuito::RadioG2Click() {
    const bool concentrato = carico_->Tipo == CARICO_CONCENTRATO;
    // The two pages share the first abscissa and the first values: the page
    // coming up shows what the other one committed.
    AcquisisciDigitati(edit_);
    for (TZeEdit* e : edit_) e->Aggiorna();
    PageControl1->setTabVisible(0, concentrato);
    PageControl1->setTabVisible(1, !concentrato);
    PageControl1->setCurrentIndex(concentrato ? 0 : 1);
    Aggiorna();
}

void TfrmCaricoDistribuito::RadioG1Click() { EditPsi2->setEnabled(carico_->Durata == CARICO_VARIABILE); }

void TfrmCaricoDistribuito::Aggiorna() {
    const RecordCarico& c = *carico_;
    if (c.Tipo == CARICO_DISTRIBUITO) {
        int decimali = 1;
        FattoreConversione(QLINEARE, 1, &decimali);
        // The values as the fields would take them: a text a field refuses
        // never reaches the summary (nor widens the dialog).
        LabelVi->setText(QStringLiteral("Vi=") +
                         Fisso(std::hypot(EditQxi->ValoreAmmesso(), EditQyi->ValoreAmmesso()), decimali));
        LabelVf->setText(QStringLiteral("Vf=") +
                         Fisso(std::hypot(EditQxf->ValoreAmmesso(), EditQyf->ValoreAmmesso()), decimali));
        return;
    }
    const double m = std::hypot(c.QyInizio, c.QxInizio);
    const double angolo = c.QyInizio == 0.0 ? 90.0 : std::atan(c.QxInizio / c.QyInizio) * 180.0 / std::numbers::pi;
    LabelVi->setText(QStringLiteral("Totale ") + QString::fromStdString(TestoValoreUnita(m, FORZA1, 2)));
    LabelVf->setText(QStringLiteral("A(°) ") + QString::fromStdString(TestoValoreUnita(angolo, ANGOLI, 1)));
}

void TfrmCaricoDistribuito::BtOrtoClick() {
    AcquisisciDigitati(edit_);
    RecordCarico& c = *carico_;
    const bool concentrato = c.Tipo == CARICO_CONCENTRATO;
    const double x = concentrato ? c.XInizio : 0.5 * (c.XInizio + c.XFine);
    int lato = -1;
    Pendio.QuotaSuperficie(0, x, &lato);
    // Outside the ground profile there is no side to be normal to.
    if (lato < 1) return;
    const PuntoR a = Pendio.PuntoProfilo(lato - 1);
    const PuntoR b = Pendio.PuntoProfilo(lato);
    const double theta = std::atan2(b.y - a.y, b.x - a.x);
    auto ruota = [theta](double& qy, double& qx) {
        const double m = std::hypot(qy, qx);
        qx = m * std::sin(theta);
        qy = m * std::cos(theta);
    };
    ruota(c.QyInizio, c.QxInizio);
    if (!concentrato) ruota(c.QyFine, c.QxFine);
    for (TZeEdit* e : edit_) e->Aggiorna();
    if (concentrato) {
        LabelVf->setText(QStringLiteral("A(°) ") + Fisso(theta * 180.0 / std::numbers::pi, 1));
    } else {
        LabelVi->setText(QStringLiteral("Vi=") +
                         QString::fromStdString(TestoValoreUnita(std::hypot(c.QyInizio, c.QxInizio), QLINEARE, 1)));
        LabelVf->setText(QStringLiteral("Vf=") +
                         QString::fromStdString(TestoValoreUnita(std::hypot(c.QyFine, c.QxFine), QLINEARE, 1)));
    }
}

void TfrmCaricoDistribuito::Label5Click() {
    const char* t = carico_->Tipo == CARICO_CONCENTRATO ? Testo("Carico concentrato", "Concentrated load")
                                                       : Testo("Carico distribuito", "Distributed load");
    std::snprintf(carico_->Descrizione, sizeof carico_->Descrizione, "%s", t);
    EditDescrizione->Aggiorna();
}

bool TfrmCaricoDistribuito::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == Label5 && evento->type() == QEvent::MouseButtonPress) {
        Label5Click();
        return true;
    }
    return DialogoModale::eventFilter(oggetto, evento);
}

bool TfrmCaricoDistribuito::ChiusuraConsentita(int risultato) {
    if (risultato == 2) return true;
    AcquisisciDigitati(edit_);
    const RecordCarico& c = *carico_;
    if (c.Tipo == CARICO_CONCENTRATO) return true;
    if (c.XInizio > c.XFine) {
        MostraMessaggio(Testo("Ascisse carico errate!", "Incorrect x-axis load!"), std::string());
        return false;
    }
    if (c.XInizio == c.XFine) {
        MostraMessaggio(Testo("Ascisse carico coincidenti!", "Abscissa load coincident!"), std::string());
        return false;
    }
    return true;
}
