#include "U_frmdefterrenoroccia.h"
#include "Zelingua.h"

#include <QColorDialog>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <string>

#include "Pl_avanzamento.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "U_limitimodello.h"
#include "U_listedati.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_types.h"
#include "Zeedit.h"

TfrmDefTerrenoRoccia::TfrmDefTerrenoRoccia(QWidget* proprietario, int indice, RecordTerreno* record)
    : DialogoModale(proprietario), indice_(indice), record_(record) {
    setObjectName(QStringLiteral("frmDefTerrenoRoccia"));
    setWindowTitle(QString::fromUtf8(Testo("Descrizione terreno/roccia n° ", "Soil/rock No. ")) +
                   QString::number(indice + 1));
    RecordTerreno& t = *record_;
    auto* l = new QVBoxLayout(this);

    auto* alto = new QGridLayout;
    Label1 = new QLabel(QString::fromUtf8(Testo("Descrizione", "Description")), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->installEventFilter(this);
    EditNome = new TZeEdit(this);
    EditNome->setObjectName(QStringLiteral("EditNome"));
    EditNome->Vtype = TCHARP;
    EditNome->setMaxLength(32);
    EditNome->SetDimensioneBuffer(static_cast<int>(sizeof t.Nome));
    EditNome->SetVar(t.Nome, nullptr, nullptr, 0);
    alto->addWidget(Label1, 0, 0);
    alto->addWidget(EditNome, 0, 1, 1, 2);
    EditPeso = EditNumerico(this, &t.PesoVolume, CAMPO_TERRENO_PESO_VOLUME, 90);
    EditPesoSaturo = EditNumerico(this, &t.PesoVolumeSaturo, CAMPO_TERRENO_PESO_SATURO, 90);
    RigaEdit(alto, 1, this, Testo("Peso di volume", "Unit weight natural"), EditPeso);
    RigaEdit(alto, 2, this, Testo("Peso di volume saturo", "Unit weight total"), EditPesoSaturo);
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setFixedSize(40, 40);
    Shape1->setCursor(Qt::PointingHandCursor);
    Shape1->setToolTip(T("Imposta colore", "Set colour"));
    Shape1->setAutoFillBackground(true);
    Shape1->installEventFilter(this);
    alto->addWidget(Shape1, 1, 2, 2, 1, Qt::AlignCenter);
    l->addLayout(alto);

    RadioG1 = new TRadioG(this);
    RadioG1->setObjectName(QStringLiteral("RadioG1"));
    RadioG1->setTitle(QString::fromUtf8(Testo(" Tipo ", " Type ")));
    RadioG1->ImpostaVoci({QString::fromUtf8(Testo("Terreno", "Soil")), QString::fromUtf8(Testo("Roccia", "Rock"))});
    l->addWidget(RadioG1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* pTerreno = new QWidget(PageControl1);
    {
        auto* v = new QVBoxLayout(pTerreno);
        auto* g1 = new QGroupBox(QString::fromUtf8(Testo("Parametri \"efficaci\"", "Parameters effective")), pTerreno);
        auto* gl1 = new QGridLayout(g1);
        EditAttrito = EditNumerico(g1, &t.AngoloAttrito, CAMPO_TERRENO_ATTRITO, 90);
        EditCoesione = EditNumerico(g1, &t.Coesione, CAMPO_TERRENO_COESIONE, 90);
        RigaEdit(gl1, 0, g1, Testo("Angolo di attrito [°]", "Friction angle [°]"), EditAttrito);
        RigaEdit(gl1, 1, g1, Testo("Coesione", "Soil cohesion"), EditCoesione);
        auto* g2 = new QGroupBox(QString::fromUtf8(Testo("Parametri \"totali\"", "Parameters total")), pTerreno);
        auto* gl2 = new QGridLayout(g2);
        EditAttritoTotale = EditNumerico(g2, &t.AngoloAttritoTotale, CAMPO_TERRENO_ATTRITO_TOTALE, 90);
        EditCoesioneTotale = EditNumerico(g2, &t.CoesioneTotale, CAMPO_TERRENO_COESIONE_TOTALE, 90);
        RigaEdit(gl2, 0, g2, Testo("Angolo di attrito [°]", "Friction angle [°]"), EditAttritoTotale);
        RigaEdit(gl2, 1, g2, Testo("Coesione", "Soil cohesion"), EditCoesioneTotale);
        v->addWidget(g1);
        v->addWidget(g2);
        v->addStretch(1);
    }
    auto* pRoccia = new QWidget(PageControl1);
    {
        auto* v = new QVBoxLayout(pRoccia);
        auto* g1 = new QGroupBox(QString::fromUtf8(Testo("Metodo Hoek", "Hoek method")), pRoccia);
        auto* gl1 = new QGridLayout(g1);
        EditGSI = EditNumerico(g1, &t.GSI, CAMPO_ROCCIA_GSI, 90);
        Editmi = EditNumerico(g1, &t.mi, CAMPO_ROCCIA_MI, 90);
        EditSigmaCi = EditNumerico(g1, &t.SigmaCi, CAMPO_ROCCIA_SIGMA_CI, 90);
        EditD = EditNumerico(g1, &t.D, CAMPO_ROCCIA_D, 90);
        RigaEdit(gl1, 0, g1, "GSI", EditGSI);
        RigaEdit(gl1, 1, g1, "mi", Editmi);
        RigaEdit(gl1, 2, g1, "σci", EditSigmaCi);
        RigaEdit(gl1, 3, g1, "D", EditD);
        auto* g2 = new QGroupBox(QString::fromUtf8(Testo("Metodo Barton", "Barton method")), pRoccia);
        auto* gl2 = new QGridLayout(g2);
        EditJRC = EditNumerico(g2, &t.JRC, CAMPO_ROCCIA_JRC, 90);
        EditJCS = EditNumerico(g2, &t.JCS, CAMPO_ROCCIA_JCS, 90);
        EditFiR = EditNumerico(g2, &t.AngoloResiduo, CAMPO_ROCCIA_ATTRITO_RESIDUO, 90);
        RigaEdit(gl2, 0, g2, "JRC [°]", EditJRC);
        RigaEdit(gl2, 1, g2, "JCS", EditJCS);
        RigaEdit(gl2, 2, g2, "φr [°]", EditFiR);
        v->addWidget(g1);
        v->addWidget(g2);
        v->addStretch(1);
    }
    PageControl1->addTab(pTerreno, QString::fromUtf8(Testo("Dati terreno", "Soil data")));
    PageControl1->addTab(pRoccia, QString::fromUtf8(Testo("Dati roccia", "Rock data")));
    l->addWidget(PageControl1, 1);

    const PulsantiDialogo p = AggiungiPulsanti(this, l, Testo("Accetta", "Accept"), Testo("Annulla", "Cancel"), 25);
    btAccetta = p.Accetta;
    btAnnulla = p.Annulla;
    btHelp = p.Help;

    edit_ = {EditNome, EditPeso,    EditPesoSaturo, EditAttrito, EditCoesione, EditAttritoTotale, EditCoesioneTotale,
             EditGSI,  Editmi,      EditSigmaCi,    EditD,       EditJRC,      EditJCS,           EditFiR};
    RadioG1->OnClick = [this] { RadioG1Click(); };
    RadioG1->SetVar(&t.TipoMateriale, 0);
    RadioG1Click();
    ColoraSwatch();
}

void TfrmDefTerrenoRoccia::RadioG1Click() {
    const int roccia = record_->TipoMateriale == 1 ? 1 : 0;
    PageControl1->setTabVisible(0, roccia == 0);
    PageControl1->setTabVisible(1, roccia == 1);
    PageControl1->setCurrentIndex(roccia);
}

void TfrmDefTerrenoRoccia::ColoraSwatch() {
    const TColor c = record_->Colore;
    QPalette p = Shape1->palette();
    p.setColor(QPalette::Window, QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    Shape1->setPalette(p);
    Shape1->update();
}

void TfrmDefTerrenoRoccia::Shape1MouseDown() {
    const TColor c = record_->Colore;
    QColorDialog d(QColor(GetRValue(c), GetGValue(c), GetBValue(c)), this);
    d.setObjectName(QStringLiteral("ColorDialog1"));
    if (EseguiModale(&d) != QDialog::Accepted) return;
    const QColor s = d.selectedColor();
    if (!s.isValid()) return;
    record_->Colore = RGB(s.red(), s.green(), s.blue());
    ColoraSwatch();
}

void TfrmDefTerrenoRoccia::Label1Click() {
    const char* base = record_->TipoMateriale == 1 ? Testo("Roccia ", "Rock ") : Testo("Terreno ", "Soil ");
    std::snprintf(record_->Nome, sizeof record_->Nome, "%s%d", base, indice_ + 1);
    EditNome->Aggiorna();
}

bool TfrmDefTerrenoRoccia::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonPress) {
        if (oggetto == Shape1) {
            Shape1MouseDown();
            return true;
        }
        if (oggetto == Label1) {
            Label1Click();
            return true;
        }
    }
    return DialogoModale::eventFilter(oggetto, evento);
}

bool TfrmDefTerrenoRoccia::ChiusuraConsentita(int risultato) {
    if (risultato == 2) return true;
    // A value typed just before Enter counts.
    AcquisisciDigitati(edit_);
    if (record_->PesoVolume > record_->PesoVolumeSaturo) {
        MostraMessaggio(Testo("Dati incongruenti: peso di volume maggiore del peso di volume saturo!",
                              "Unit weight natural greater than unit weight total!"),
                        std::string());
        return false;
    }
    return true;
}
