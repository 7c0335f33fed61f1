#include "U_frmtipointervento.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Radiog.h"
#include "U_anteprimaintervento.h"
#include "Ze_help.h"
#include "Zeedit.h"
#include "Zelingua.h"

TfrmTipoIntervento* frmTipoIntervento = nullptr;
TfrmPosIntervento* frmPosIntervento = nullptr;

TfrmTipoIntervento::TfrmTipoIntervento(QWidget* genitore, int* tipo) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmTipoIntervento"));
    setWindowTitle(T("Tipo Intervento", "Retaining structure type"));
    RadioG1 = new TRadioG(this);
    RadioG1->setObjectName(QStringLiteral("RadioG1"));
    RadioG1->setTitle(T("Tipo", "Type"));
    RadioG1->ImpostaVoci({T("Muro", "Retaining wall"), T("Paratia", "Bulkhead"), T("Tirante", "Anchor"),
                          T("Gradoni", "Gabion retaining wall"), T("Terra armata", "Reinforced earth")});
    RadioG1->setStyleSheet(QStringLiteral("QGroupBox { background-color: rgb(223, 255, 223); }"));
    RadioG1->SetVar(tipo, 0);
    btOk = new QPushButton(T("Accetta", "Accept"), this);
    btAnnulla = new QPushButton(T("Annulla", "Cancel"), this);
    btHelp = new QPushButton(QStringLiteral("Help"), this);
    // Neither is the default: Enter and Esc do not press them.
    for (QPushButton* b : {btOk, btAnnulla, btHelp}) b->setAutoDefault(false);
    CollegaPulsante(btOk, 1);
    CollegaPulsante(btAnnulla, 2);
    connect(btHelp, &QPushButton::clicked, this, [] { MostraHelp(32); });
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(btOk);
    pulsanti->addWidget(btAnnulla);
    pulsanti->addWidget(btHelp);
    auto* l = new QVBoxLayout(this);
    l->addWidget(RadioG1);
    l->addLayout(pulsanti);
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

TfrmPosIntervento::TfrmPosIntervento(QWidget* genitore, double* x, double* altezzaScavo) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmPosIntervento"));
    setWindowTitle(QStringLiteral("Posizione Intervento"));
    auto* g = new QGridLayout(this);
    EditX = CampoNumerico(this, g, 0, QStringLiteral("Posizione X"), x, LUNG1, -999999, 999999);
    EditScavo = CampoNumerico(this, g, 1, QStringLiteral("Altezza scavo"), altezzaScavo, LUNG1, 0, 100);
    btOk = new QPushButton(QStringLiteral("Ok"), this);
    btAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btOk->setDefault(true);
    CollegaPulsante(btOk, 1);
    CollegaPulsante(btAnnulla, 2);
    g->addWidget(btOk, 2, 0);
    g->addWidget(btAnnulla, 2, 1);
    setFixedSize(sizeHint());
}

bool TfrmPosIntervento::ChiusuraConsentita(int risultato) {
    // A value the edits refuse keeps the dialog open with the old value.
    if (risultato == 1) AcquisisciValoriFinestra(this);
    return true;
}
