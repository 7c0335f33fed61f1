/*
 * Shows the last distance measurement in a small floating tool window: three labels in a grid,
 * filled by MostraDistanza. The two points are stored, not only their texts, so that a change of
 * display units can format them again.
 */
#include "U_frmdistanza.h"

#include <QGridLayout>
#include <QLabel>

#include "U_frminputgrafico.h"
#include "U_inputgrafico.h"
#include "Zelingua.h"
#include "Zeunita.h"

TfrmDistanza* frmDistanza = nullptr;

TfrmDistanza::TfrmDistanza(QWidget* parent, PuntoR inizio, PuntoR fine)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(T("Distanza", "Distance"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(178, 66);
    auto* g = new QGridLayout(this);
    QFont font(QStringLiteral("Times New Roman"), 10, QFont::Bold);
    // The loop writes through the addresses of the members, so all three labels exist before the
    // layout and MostraDistanza use them.
    for (QLabel** l : {&Label3, &Label1, &Label2}) {
        *l = new QLabel(this);
        (*l)->setAlignment(Qt::AlignCenter);
        (*l)->setFont(font);
        (*l)->setMinimumSize(69, 16);
        (*l)->setAutoFillBackground(true);
        QPalette p = (*l)->palette();
        p.setColor(QPalette::Window, p.color(l == &Label3 ? QPalette::HighlightedText : QPalette::ToolTipBase));
        (*l)->setPalette(p);
    }
    g->addWidget(Label3, 0, 0, 1, 2);
    g->addWidget(Label1, 1, 0);
    g->addWidget(Label2, 1, 1);
    if (!frmDistanza) frmDistanza = this;
    MostraDistanza(inizio, fine);
    AlCambioUnita(this, [this] { MostraDistanza(inizio_, fine_); });
}

TfrmDistanza::~TfrmDistanza() {
    if (frmDistanza == this) frmDistanza = nullptr;
}

void TfrmDistanza::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    // Cleared here and not only in the destructor: WA_DeleteOnClose defers the deletion, and in
    // between the global must not name a closed window.
    if (frmDistanza == this) frmDistanza = nullptr;
    // The measured segment is no longer shown over the drawing.
    if (frmInputGrafico) frmInputGrafico->update();
}

void TfrmDistanza::MostraDistanza(PuntoR inizio, PuntoR fine) {
    inizio_ = inizio;
    fine_ = fine;
    const MisuraDistanza m = MisuraDistanzaPunti(inizio, fine);
    Label3->setText(QString::fromUtf8(m.D));
    Label1->setText(QString::fromUtf8(m.Dx));
    Label2->setText(QString::fromUtf8(m.Dy));
}
