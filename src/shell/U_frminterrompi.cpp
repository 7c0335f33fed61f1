#include "U_frminterrompi.h"
#include "Zelingua.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

#include "Pl_avanzamento.h"
#include "QtAvanzamento.h"
#include "QtNotifica.h"

TfrmInterrompi* frmInterrompi = nullptr;

TfrmInterrompi::TfrmInterrompi(QWidget* genitore)
    : QWidget(genitore, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmInterrompi"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Shown (and shown again above a dialog) without taking the focus from
    // the window the user types in, a question of the work included.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The one window that answers while the commands are locked.
    ImpostaFinestraLibera(this);
    setWindowTitle(T("Analisi in corso", "Analysis running"));
    resize(334, 47);
    auto* l = new QHBoxLayout(this);
    btInterrompi = new QPushButton(style()->standardIcon(QStyle::SP_BrowserStop), T("Interrompi", "Stop"), this);
    btInterrompi->setObjectName(QStringLiteral("btInterrompi"));
    QFont f = btInterrompi->font();
    f.setBold(true);
    f.setPixelSize(19);
    btInterrompi->setFont(f);
    l->addWidget(btInterrompi);
    connect(btInterrompi, &QPushButton::clicked, this, &TfrmInterrompi::InterrompiClick);
}

TfrmInterrompi::~TfrmInterrompi() {
    if (frmInterrompi == this) frmInterrompi = nullptr;
}

void TfrmInterrompi::InterrompiClick() {
    ChiediInterruzione();
    MostraFermata();
}

void TfrmInterrompi::MostraFermata() { setWindowTitle(T("Interruzione in corso ....", "Stopping ....")); }

void TfrmInterrompi::closeEvent(QCloseEvent* e) {
    // The window's close box while the work runs asks it to stop, as the
    // button does: the window goes when the work ends.
    if (e->spontaneous() && LavoroInCorso()) {
        if (btInterrompi->isEnabled()) InterrompiClick();
        e->ignore();
        return;
    }
    if (frmInterrompi == this) frmInterrompi = nullptr;
    QWidget::closeEvent(e);
}

void InstallaFinestraInterruzione() {
    GestoreInterruzione g;
    g.apri = [](const std::string& didascalia) {
        if (!frmInterrompi) frmInterrompi = new TfrmInterrompi(FinestraPrincipale());
        // A work asked to stop says so until it is over: the captions of
        // the steps it still takes on its way out do not replace it.
        if (RichiestaInterruzione)
            frmInterrompi->MostraFermata();
        else if (!didascalia.empty())
            frmInterrompi->setWindowTitle(QString::fromStdString(didascalia));
        // In sight and within reach above every other window, a modal
        // dialog open included (the work may run from one), below the main
        // window's menu and tool bars.
        MostraFinestraLibera(frmInterrompi);
    };
    g.chiudi = [] {
        if (frmInterrompi) frmInterrompi->close();
    };
    g.elaboraMessaggi = [] {
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    };
    g.blocca = [](bool blocca) { BloccaComandi(blocca); };
    g.arrestabile = [](bool arrestabile) {
        if (frmInterrompi) frmInterrompi->btInterrompi->setEnabled(arrestabile);
    };
    g.ferma = [] {
        if (frmInterrompi) frmInterrompi->MostraFermata();
    };
    ImpostaGestoreInterruzione(std::move(g));
}
