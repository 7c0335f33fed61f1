#include "U_frmabout.h"
#include "Zelingua.h"

#include <QSysInfo>

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "Pl_avanzamento.h"
#include "U_configurazione.h"
#include "U_lavoro.h"
#include "U_progetto.h"

void EtichettaCliccabile::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit cliccata();
    QLabel::mouseReleaseEvent(e);
}

TfrmAbout::TfrmAbout(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmAbout"));
    // Named as the main window and the message boxes name the program (the
    // window list and the task bar show it; the box itself has no frame).
    setWindowTitle(QString::fromStdString(TitoloProgrammaInLingua()));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(477, 309);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(24, 120, 24, 16);
    auto* nome = new QLabel(QStringLiteral("VORN"), this);
    nome->setObjectName(QStringLiteral("LabelNome"));
    QFont fn = nome->font();
    fn.setPixelSize(40);
    fn.setBold(true);
    nome->setFont(fn);
    auto* sottotitolo = new QLabel(T("Stabilità dei pendii in terreni e rocce", "Slope stability in soils and rocks"), this);
    sottotitolo->setObjectName(QStringLiteral("LabelSottotitolo"));
    QFont fs = sottotitolo->font();
    fs.setPixelSize(16);
    sottotitolo->setFont(fs);
    LabelVersione = new EtichettaCliccabile(TestoVersione(), this);
    LabelVersione->setObjectName(QStringLiteral("LabelVersione"));
    btChiudi = new QPushButton(T("&Chiudi", "&Close"), this);
    btChiudi->setObjectName(QStringLiteral("btChiudi"));
    btChiudi->setDefault(true);
    l->addWidget(nome);
    l->addWidget(sottotitolo);
    l->addStretch(1);
    auto* basso = new QHBoxLayout;
    basso->addWidget(LabelVersione);
    basso->addStretch(1);
    basso->addWidget(btChiudi);
    l->addLayout(basso);
    CollegaPulsante(btChiudi, 1);
    connect(LabelVersione, &EtichettaCliccabile::cliccata, this, &TfrmAbout::VersioneClick);
}

QString TfrmAbout::TestoVersione() {
    // What this build is: its word size and the processor it runs on.
    return QStringLiteral("vers. ") + QString::fromStdString(VersioneProgramma()) +
           QStringLiteral("  [%1 bit, %2]").arg(QSysInfo::WordSize).arg(QSysInfo::buildCpuArchitecture());
}

void TfrmAbout::VersioneClick() {
    MostraMessaggio("release file: " + std::to_string(ReleaseFileDatiCorrente()) +
                        "  *   release software: " + std::to_string(RELEASE_SOFTWARE),
                    "");
}

void TfrmAbout::paintEvent(QPaintEvent* e) {
    // The banner across the top: the colours of the main window's background.
    QPainter p(this);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0.0, QColor(0x00, 0x78, 0xA0));
    g.setColorAt(1.0, QColor(0xFF, 0xFF, 0xFF));
    p.fillRect(QRect(0, 0, width(), 110), g);
    p.setPen(QPen(QColor(0x80, 0x50, 0x20), 3));
    // A slope profile with a circular failure line.
    const QPoint profilo[] = {{0, 100}, {150, 100}, {300, 45}, {477, 45}};
    p.drawPolyline(profilo, 4);
    p.setPen(QPen(QColor(0xC0, 0x00, 0x00), 2, Qt::DashLine));
    p.drawArc(QRect(110, -140, 260, 260), 200 * 16, 120 * 16);
    p.setPen(Qt::gray);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    DialogoModale::paintEvent(e);
}
