/*
 * Shows the stresses and side forces of one slice in six rows of labels. The constructor builds
 * the rows, publishes the window in frmValueDia and fills it through MostraStriscia, which can be
 * called again for another slice. The window remembers the slice's index and not its address, so
 * that a change of units can find it again in the current array.
 */
#include "U_frmvaluedia.h"
#include "Zelingua.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>

#include "Dati.h"
#include "U_disegnodiagrammi.h"
#include "U_striscia.h"
#include "Ze_msg.h"
#include "Zeunita.h"

TfrmValueDia* frmValueDia = nullptr;

TfrmValueDia::TfrmValueDia(QWidget* owner, const cStriscia* striscia)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cerchio - Striscia"));
    auto* g = new QGridLayout(this);
    // The label pointers come in by reference, so each call fills two members of the class
    // directly.
    auto riga = [&](int r, const QString& nome, bool grassetto, QLabel*& etichetta, QLabel*& valore) {
        etichetta = new QLabel(nome, this);
        if (grassetto) {
            QFont f = etichetta->font();
            f.setBold(true);
            etichetta->setFont(f);
        }
        valore = new QLabel(this);
        g->addWidget(etichetta, r, 0);
        g->addWidget(valore, r, 1);
    };
    riga(0, QStringLiteral("σ"), false, Label1, Label5);
    riga(1, QStringLiteral("τ"), false, Label2, Label6);
    riga(2, QStringLiteral("El"), true, Label9, Label11);
    riga(3, QStringLiteral("Er"), true, Label10, Label12);
    riga(4, QStringLiteral("Xl"), true, Label3, Label7);
    riga(5, QStringLiteral("Xr"), true, Label4, Label8);
    frmValueDia = this;
    MostraStriscia(striscia);
    // The slice's values in the new units, while it is among the current slices.
    AlCambioUnita(this, [this] {
        // The array may have been rebuilt or shortened since, so the index is checked against its
        // present length.
        if (StrisceCorrenti && indice_ >= 0 && indice_ < NumeroStrisceCorrenti) MostraStriscia(StrisceCorrenti + indice_);
    });
}

void TfrmValueDia::closeEvent(QCloseEvent* e) {
    // Deletion comes only after the close, so the global is cleared here already; the destructor
    // covers a window destroyed without being closed.
    if (frmValueDia == this) frmValueDia = nullptr;
    QWidget::closeEvent(e);
}

TfrmValueDia::~TfrmValueDia() {
    if (frmValueDia == this) frmValueDia = nullptr;
}

// A null slice leaves the window as it is.
void TfrmValueDia::MostraStriscia(const cStriscia* s) {
    if (!s) return;
    // Only a pointer inside the current array yields an index: the third slice gives 2 and is
    // titled as number 3.
    const bool corrente = StrisceCorrenti && s >= StrisceCorrenti && s < StrisceCorrenti + NumeroStrisceCorrenti;
    const int indice = corrente ? static_cast<int>(s - StrisceCorrenti) : 0;
    indice_ = corrente ? indice : -1;
    setWindowTitle(T("Cerchio n° %1  -  Striscia n° %2", "Surface No. %1  -  Slice No. %2").arg(SuperficieCorrente + 1).arg(indice + 1));
    auto testo = [](double v, TipoUnita k) {
        return QString::fromStdString(" = " + TestoValoreUnita(v, k, 2) + " " + NomeUnita(k));
    };
    Label5->setText(testo(ValoreDiagrammaStriscia(*s, 0, 0), PRESS2));
    Label6->setText(testo(ValoreDiagrammaStriscia(*s, 1, 0), PRESS2));
    Label11->setText(testo(s->SpintaSinistra, FORZA1));
    Label12->setText(testo(s->SpintaDestra, FORZA1));
    Label7->setText(testo(s->TaglioSinistro, FORZA1));
    Label8->setText(testo(s->TaglioDestro, FORZA1));
}
