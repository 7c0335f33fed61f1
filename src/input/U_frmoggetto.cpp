/*
 * Builds a small floating window with a titled box of eight text lines and, below it, a checkable
 * filter button and a hint. The constructor makes the widgets first and only then calls
 * PulisciRighe and Traduci, which write into them. Descrivi gets title and lines from
 * DescriviOggetto, keeps the entry and fills the box; the callback handed to AlCambioUnita repeats
 * that with the kept entry.
 */
#include "U_frmoggetto.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "Ze_lingua.h"
#include "Zeunita.h"

// Null until a window is built; the constructor fills it only when it is empty, so a second window
// does not replace the first.
TfrmOggetto* frmOggetto = nullptr;

namespace {
constexpr int LARGHEZZA_MINIMA = 347;
constexpr int ALTEZZA_MINIMA_GRUPPO = 214;
constexpr int LARGHEZZA_FILTRO = 120;
}  // namespace

TfrmOggetto::TfrmOggetto(QWidget* parent, double alto)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Oggetto"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    GroupBox1 = new QGroupBox(QStringLiteral(" Oggetto "), this);
    GroupBox1->setAutoFillBackground(true);
    QPalette pg = GroupBox1->palette();
    pg.setColor(QPalette::Window, QColor(230, 255, 230));
    GroupBox1->setPalette(pg);
    GroupBox1->setStyleSheet(QStringLiteral("QGroupBox { font: 10pt Arial; color: maroon; }"));
    // The description's lines one under the other, each as wide as its
    // text; an empty line keeps its place.
    auto* righe = new QVBoxLayout(GroupBox1);
    for (int i = 0; i < 8; ++i) {
        QLabel*& l = Label[i];
        l = new QLabel(GroupBox1);
        l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        l->setStyleSheet(QStringLiteral("font: 8pt Arial; color: maroon;"));
        l->setMinimumHeight(l->fontMetrics().height());
        righe->addWidget(l);
    }
    righe->addStretch(1);
    btFiltro = new QToolButton(this);
    btFiltro->setObjectName(QStringLiteral("btFiltro"));
    btFiltro->setCheckable(true);
    btFiltro->setMinimumWidth(LARGHEZZA_FILTRO);
    Label9 = new QLabel(this);
    Label9->setStyleSheet(QStringLiteral("font: 10pt 'MS Sans Serif'; color: maroon;"));
    auto* basso = new QHBoxLayout;
    basso->addWidget(btFiltro);
    basso->addWidget(Label9, 1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    // The window follows its texts, never narrower than it always was.
    l->setSizeConstraint(QLayout::SetFixedSize);
    GroupBox1->setMinimumSize(LARGHEZZA_MINIMA, ALTEZZA_MINIMA_GRUPPO);
    l->addWidget(GroupBox1);
    l->addLayout(basso);
    move(0, static_cast<int>(alto));
    PulisciRighe();
    Traduci();
    if (!frmOggetto) frmOggetto = this;
    // descrive_ stays false until a first description succeeds, so before that the callback has
    // nothing to repeat.
    AlCambioUnita(this, [this] {
        if (descrive_) Descrivi(descritto_);
    });
}

TfrmOggetto::~TfrmOggetto() {
    // Only the window the pointer refers to clears it; destroying another one leaves it as it is.
    if (frmOggetto == this) frmOggetto = nullptr;
}

void TfrmOggetto::Traduci() {
    setWindowTitle(QString::fromUtf8(Testo("Oggetto", "Object")));
    btFiltro->setText(QString::fromUtf8(Testo("Applica filtro  >>", "Apply filter >>")));
    Label9->setText(QString::fromUtf8(Testo("<< Doppio clic per modificare >>", "<< Double click to edit >>")));
}

void TfrmOggetto::PulisciRighe() {
    for (QLabel* l : Label) l->clear();
}

void TfrmOggetto::Descrivi(const PuntoAggancio& o) {
    const DescrizioneOggetto d = DescriviOggetto(o);
    // An empty title is how DescriviOggetto reports an unknown type or an index outside the model.
    // Leaving before descritto_ is touched keeps the last good text and entry.
    if (d.Titolo.empty()) return;
    descritto_ = o;
    descrive_ = true;
    PulisciRighe();
    GroupBox1->setTitle(QString::fromUtf8(d.Titolo));
    for (int i = 0; i < 8; ++i) {
        Label[i]->setText(QString::fromUtf8(d.Righe[i]));
        Label[i]->adjustSize();
    }
}
