/*
 * Lets the user pick one entry from a list of paths and writes its position through the caller's
 * pointer before the dialog ends. The buttons and a double click on the list all set that position
 * first and the modal result after it. Double clicks arrive through an event filter on the list's
 * viewport and on the bottom panel, where they toggle the dialog's size. The caller's int must
 * outlive the dialog; a null pointer is accepted and nothing is written.
 */
#include "U_frmfilerecenti.h"
#include "Zelingua.h"

#include <QEvent>
#include <QMouseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "Pl_messaggi.h"

TfrmFileRecenti::TfrmFileRecenti(QWidget* genitore, int* indice, const std::vector<std::string>& lista)
    : DialogoModale(genitore), indice_(indice) {
    setObjectName(QStringLiteral("TfrmFileRecenti"));
    setWindowTitle(T("File Recenti ", "Recent files "));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(470, 237);
    auto* l = new QVBoxLayout(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    ListBox1->setFont(f);
    // Items are added in the order of lista and not sorted, so a row number is also an index into
    // it.
    for (const auto& p : lista) {
        auto* voce = new QListWidgetItem(QString::fromStdString(p), ListBox1);
        voce->setSizeHint(QSize(0, 14));
    }
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* lp = new QHBoxLayout(Panel1);
    btApri = new QPushButton(T("Apri", "Open"), Panel1);
    btApri->setObjectName(QStringLiteral("btApri"));
    btApri->setDefault(true);
    btEsci = new QPushButton(T("Esci", "Exit"), Panel1);
    btEsci->setObjectName(QStringLiteral("btEsci"));
    lp->addStretch(1);
    lp->addWidget(btApri);
    lp->addWidget(btEsci);
    l->addWidget(ListBox1, 1);
    l->addWidget(Panel1);
    connect(btApri, &QPushButton::clicked, this, &TfrmFileRecenti::ApriClick);
    connect(btEsci, &QPushButton::clicked, this, &TfrmFileRecenti::EsciClick);
    // The viewport, not the list widget itself, receives the mouse events over the rows.
    ListBox1->viewport()->installEventFilter(this);
    Panel1->installEventFilter(this);
}

void TfrmFileRecenti::ApriClick() {
    // An item can stay current after its selection is cleared, so both are tested. The result is
    // IDOK even with -1, so the caller has to check the index too.
    if (indice_) *indice_ = ListBox1->currentItem() && ListBox1->currentItem()->isSelected() ? ListBox1->currentRow() : -1;
    ImpostaRisultato(IDOK);
}

void TfrmFileRecenti::EsciClick() {
    if (indice_) *indice_ = -1;
    ImpostaRisultato(IDCANCEL);
}

void TfrmFileRecenti::ListaDoppioClick() {
    if (indice_) *indice_ = ListBox1->currentItem() && ListBox1->currentItem()->isSelected() ? ListBox1->currentRow() : -1;
    ImpostaRisultato(IDOK);
}

void TfrmFileRecenti::PannelloDoppioClick() {
    // From 470 x 237 it goes to 940 x 474 and back. The current size is used, so a resize by hand
    // in between is scaled as well.
    if (zoom_ == 0)
        resize(width() * 2, height() * 2);
    else
        resize(width() / 2, height() / 2);
    zoom_ = zoom_ ? 0 : 1;
}

bool TfrmFileRecenti::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == ListBox1->viewport()) {
            // A double click on an empty part of the list selects nothing.
            auto* me = static_cast<QMouseEvent*>(e);
            // Clearing the selection makes ListaDoppioClick report -1 instead of the row chosen
            // earlier. The event position is already in viewport coordinates, as itemAt expects.
            if (!ListBox1->itemAt(me->position().toPoint())) ListBox1->clearSelection();
            ListaDoppioClick();
            return true;
        }
        if (o == Panel1) {
            PannelloDoppioClick();
            return true;
        }
    }
    return DialogoModale::eventFilter(o, e);
}
