#include "U_frmdatigen.h"
#include "Zelingua.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "U_progetto.h"
#include "Ze_help.h"
#include "Pl_notifica.h"
#include "Zeedit.h"
#include "Zevalidatore.h"

TfrmDatiGen* frmDatiGen = nullptr;

TZeEdit* CreaEditDatoGenerale(QWidget* genitore, int i) {
    auto* e = new TZeEdit(genitore);
    e->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
    e->Vtype = TCHARP;
    e->setMaxLength(CARATTERI_DATO_GENERALE);
    e->SetDimensioneBuffer(DimensioneDatoGenerale());
    e->SetVar(DatoGenerale(i), nullptr, nullptr, 1);
    // An accepted change of a text is a change of the project.
    e->tipomsg = InsiemeTpm::DaBit(NOTIFICA_MODIFICA);
    LimitaTestoAiFile(e);
    return e;
}

TfrmDatiGen::TfrmDatiGen(QWidget* genitore)
    : QWidget(genitore, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("TfrmDatiGen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T("Dati Generali", "General data"));
    static const char* const etichette[6][2] = {{"Progetto", "Project"},         {"Committente", "Client"},
                                                {"Comune", "Municipality"},      {"Progettista", "Designer"},
                                                {"Direttore dei Lavori", "Works manager"},
                                                {"Impresa esecutrice", "Contractor"}};
    auto* l = new QGridLayout(this);
    for (int i = 0; i < 6; ++i) {
        TZeEdit* e = CreaEditDatoGenerale(this, i);
        e->setMinimumWidth(360);
        Edit[i] = e;
        l->addWidget(new QLabel(T(etichette[i][0], etichette[i][1]), this), i, 0);
        l->addWidget(e, i, 1);
    }
    btHelp = new QPushButton(QStringLiteral("Help"), this);
    btHelp->setObjectName(QStringLiteral("btHelp"));
    l->addWidget(btHelp, 6, 1, Qt::AlignRight);
    connect(btHelp, &QPushButton::clicked, this, [] { MostraHelp(21); });
    setFixedSize(sizeHint());
    // Over its owner, as an ordinary window of the program: the modal
    // dialogs opened while it is up come on top of it.
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

TfrmDatiGen::~TfrmDatiGen() {
    if (frmDatiGen == this) frmDatiGen = nullptr;
}

void TfrmDatiGen::closeEvent(QCloseEvent* e) {
    if (frmDatiGen == this) frmDatiGen = nullptr;
    QWidget::closeEvent(e);
}

void MostraDatiGenerali(QWidget* genitore) {
    if (!frmDatiGen) frmDatiGen = new TfrmDatiGen(genitore);
    frmDatiGen->show();
    frmDatiGen->raise();
}
