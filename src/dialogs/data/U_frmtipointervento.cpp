#include "U_frmtipointervento.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Radiog.h"
#include "U_anteprimaintervento.h"
#include "U_impostazioni.h"
#include "U_limitimodello.h"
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
    const PulsantiConferma p = CreaPulsantiConferma(this, "btOk", "btAnnulla", "btHelp", 32);
    btOk = p.Accetta;
    btAnnulla = p.Annulla;
    btHelp = p.Help;
    // None is the default: Enter and Esc do not press them.
    for (QPushButton* b : {btOk, btAnnulla, btHelp}) {
        b->setDefault(false);
        b->setAutoDefault(false);
    }
    auto* l = new QVBoxLayout(this);
    l->addWidget(RadioG1);
    l->addLayout(p.Riga);
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

TfrmPosIntervento::TfrmPosIntervento(QWidget* genitore, double* x, double* altezzaScavo) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmPosIntervento"));
    setWindowTitle(T("Posizione Intervento", "Intervention position"));
    auto* g = new QGridLayout(this);
    EditX = CampoNumerico(this, g, 0, T("Posizione X", "Position X"), x, CAMPO_COORDINATA);
    EditScavo = CampoNumerico(this, g, 1, T("Altezza scavo", "Height excavation"), altezzaScavo,
                              CAMPO_INTERVENTO_ALTEZZA_SCAVO);
    const PulsantiConferma p =
        CreaPulsantiConferma(this, "btOk", "btAnnulla", nullptr, 0, QStringLiteral("Ok"), T("Annulla", "Cancel"));
    btOk = p.Accetta;
    btAnnulla = p.Annulla;
    g->addLayout(p.Riga, 2, 0, 1, g->columnCount());
    setFixedSize(sizeHint());
}

bool TfrmPosIntervento::ChiusuraConsentita(int risultato) {
    // A value the edits refuse keeps the dialog open with the old value.
    if (risultato == 1) AcquisisciValoriFinestra(this);
    return true;
}
