#include "U_frmmodificapunto.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "U_impostazioni.h"
#include "U_tabellapunti.h"
#include "U_limitimodello.h"
#include "Ze_lingua.h"
#include "Zeedit.h"

TfrmModificaPunto::TfrmModificaPunto(QWidget* genitore, int n, PuntoR* punto) : DialogoModale(genitore) {
    Crea(&punto->x, &punto->y);
    setWindowTitle(QString::fromUtf8(Testo("Punto n° ", "Point No. ")) + QString::number(n + 1));
}

TfrmModificaPunto::TfrmModificaPunto(QWidget* genitore, double* dy) : DialogoModale(genitore) {
    Crea(dy, nullptr);
    Label1->setText(QStringLiteral("DY"));
    ZeEdit1->SetLabel();
    setWindowTitle(QString::fromUtf8(Testo("Trasla", " ")));
}

void TfrmModificaPunto::Crea(double* primo, double* secondo) {
    setObjectName(QStringLiteral("TfrmModificaPunto"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // A point's coordinates, or a shift of points: held to the range of the
    // coordinate tables.
    ZeEdit1 = EditLunghezza(this, g, 0, QStringLiteral("X"), "ZeEdit1", primo, CAMPO_COORDINATA, &Label1);
    ZeEdit2 = EditLunghezza(this, g, 1, QStringLiteral("Y"), "ZeEdit2", secondo, CAMPO_COORDINATA, &Label2);
    if (!secondo) {
        // The translation has one value: the second row is not there.
        Label2->hide();
        ZeEdit2->hide();
    }
    l->addLayout(g);
    const PulsantiConferma p = CreaPulsantiConferma(this, "btAccetta", "btAnnulla", "btHelp", 92);
    btAccetta = p.Accetta;
    btAnnulla = p.Annulla;
    btHelp = p.Help;
    btAccetta->setText(QString::fromUtf8(Testo("&Accetta", "Accept")));
    btAnnulla->setText(QString::fromUtf8(Testo("A&nnulla", "Cancel")));
    btHelp->setText(QStringLiteral("&Help"));
    l->addLayout(p.Riga);
    setFixedSize(sizeHint());
}
