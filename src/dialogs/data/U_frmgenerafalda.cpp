#include "U_frmgenerafalda.h"
#include "Zelingua.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Pl_messaggi.h"
#include "U_impostazioni.h"
#include "U_listedati.h"
#include "U_limitimodello.h"
#include "Ze_lingua.h"
#include "Zeedit.h"

TfrmGeneraFalda::TfrmGeneraFalda(QWidget* genitore, const int* posizione, int linea, double* dy)
    : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmGeneraFalda"));
    setWindowTitle(T("Generazione Falda", "Water table generation"));
    auto* l = new QVBoxLayout(this);
    Label1 = new QLabel(QString::fromUtf8(
                            linea == 1 ? Testo("Genera linea freatica parallela al piano campagna",
                                               "Make the groundwater line parallel to ground level")
                                       : Testo("Genera linea piezometrica parallela al piano campagna",
                                               "Make the piezometric line parallel to ground level")),
                        this);
    l->addWidget(Label1);
    // The shift with its display unit.
    auto* riga = new QGridLayout;
    ZeEdit1 = EditLegato(this, "ZeEdit1", dy, TDOUBLE, CAMPO_COORDINATA);
    RigaEdit(riga, 0, this, QStringLiteral("DY"), ZeEdit1);
    riga->setColumnStretch(2, 1);
    l->addLayout(riga);
    const PulsantiConferma p =
        CreaPulsantiConferma(this, "btOk", "btAnnulla", nullptr, 0, QStringLiteral("Ok"), T("Annulla", "Cancel"));
    btOk = p.Accetta;
    btAnnulla = p.Annulla;
    l->addLayout(p.Riga);
    setFixedSize(sizeHint());
    if (posizione) move(posizione[0], posizione[1]);
}
