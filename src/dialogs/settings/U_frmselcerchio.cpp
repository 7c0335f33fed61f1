/*
 * A small window, kept on top, that chooses the current surface and method. The user's choices are
 * written to SuperficieCorrente and OpzioniAnalisi.MetodoCorrente, and then the graphics window,
 * if open, is told. MostraSuperficie works the other way, taking the current surface into the edit
 * without telling anyone. Numero and UltimoNumero count from 1, SuperficieCorrente from 0.
 */
#include "U_frmselcerchio.h"
#include "Zelingua.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QVBoxLayout>
#include <cmath>

#include "Dati.h"
#include "U_frmgrafica.h"
#include "U_frmrisultati_comuni.h"
#include "U_impostazioni.h"
#include "U_limitimodello.h"
#include "U_tabellerisultati.h"
#include "Ze_msg.h"
#include "Zeedit.h"

TfrmSelCerchio* frmSelCerchio = nullptr;

using namespace finestre_risultati;

TfrmSelCerchio::TfrmSelCerchio(QWidget* genitore, QPoint pannello)
    : QWidget(genitore, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("TfrmSelCerchio"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T("Seleziona", "Select"));
    // Both start equal, so leaving the edit without a change does nothing.
    Numero = UltimoNumero = SuperficieCorrente + 1;
    auto* g1 = new QGroupBox(T(" Seleziona superficie ", "Select surface"), this);
    ZeEdit1 = EditLegato(g1, "ZeEdit1", &Numero, TINT, CAMPO_NUMERO_SUPERFICIE);
    auto* l1 = new QVBoxLayout(g1);
    l1->addWidget(ZeEdit1);
    auto* g2 = new QGroupBox(T(" Seleziona Metodo ", "Select method"), this);
    ZeCombo1 = new QComboBox(g2);
    ZeCombo1->setObjectName(QStringLiteral("ZeCombo1"));
    auto* l2 = new QVBoxLayout(g2);
    l2->addWidget(ZeCombo1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(g1);
    l->addWidget(g2);
    CaricaMetodi();
    // The activated signal comes only from a choice by the user, not from setCurrentIndex.
    connect(ZeCombo1, &QComboBox::activated, this, [this](int) { ZeCombo1Change(); });
    connect(ZeEdit1, &QLineEdit::editingFinished, this, [this] { ZeEdit1Exit(); });
    adjustSize();
    // Needs the height that adjustSize has just set. With a height of 100 and pannello.y() at 500
    // the top goes to 390, a tenth of the height being left as a gap.
    move(pannello.x(), static_cast<int>(std::lround(pannello.y() - 1.1 * height())));
}

TfrmSelCerchio::~TfrmSelCerchio() {
    if (frmSelCerchio == this) frmSelCerchio = nullptr;
    // Closing the widget moves the focus out of the edit, whose signal would
    // reach this window after its own members are gone.
    if (ZeEdit1) ZeEdit1->blockSignals(true);
    if (ZeCombo1) ZeCombo1->blockSignals(true);
}

// The list is filled again at each activation, as the analysed methods may have changed meanwhile.
bool TfrmSelCerchio::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) CaricaMetodi();
    return QWidget::event(e);
}

void TfrmSelCerchio::CaricaMetodi() {
    const QSignalBlocker b(ZeCombo1);
    ZeCombo1->clear();
    for (int m = 0; m < NUMERO_METODI; ++m)
        if (MetodiAnalizzati[m] == 1 && NomiMetodi[m]) {
            ZeCombo1->addItem(QString::fromStdString(NomeMetodoTabella(m)), m);
            // The item just added is the last, and its position is not the method's index: if only
            // methods 0 and 3 were analysed, 3 stands at position 1.
            if (m == OpzioniAnalisi.MetodoCorrente) ZeCombo1->setCurrentIndex(ZeCombo1->count() - 1);
        }
}

// The method is found again by its displayed name. The null test comes first, as in CaricaMetodi.
void TfrmSelCerchio::ZeCombo1Change() {
    const QString t = ZeCombo1->currentText();
    for (int m = 0; m < NUMERO_METODI; ++m)
        if (NomiMetodi[m] && t == QString::fromStdString(NomeMetodoTabella(m))) OpzioniAnalisi.MetodoCorrente = m;
    if (frmGrafica) frmGrafica->AggiornaMetodo();
}

void TfrmSelCerchio::ZeEdit1Exit() {
    ZeEdit1->GetValue();
    // Return and the later loss of focus both end the editing; the second finds the number
    // unchanged and stops here.
    if (Numero == UltimoNumero) return;
    // A number outside the analysed surfaces goes to the nearest end.
    SuperficieCorrente = IndiceSuperficieDigitata(Numero);
    // The accepted number goes back to the edit: with 50 surfaces, 80 becomes index 49 and shows
    // as 50.
    Numero = UltimoNumero = SuperficieCorrente + 1;
    ZeEdit1->Aggiorna();
    if (frmGrafica) frmGrafica->AggiornaSuperficieCorrente();
}

void TfrmSelCerchio::MostraSuperficie() {
    // When nothing has changed the edit is not rewritten, so a number still being typed is kept.
    if (Numero == SuperficieCorrente + 1 && UltimoNumero == Numero) return;
    Numero = UltimoNumero = SuperficieCorrente + 1;
    ZeEdit1->Aggiorna();
}
