#include "U_frmpunto.h"
#include "Zelingua.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "Pl_notifica.h"
#include "U_tabellapunti.h"
#include "U_limitimodello.h"
#include "Ze_help.h"
#include "Zeedit.h"
#include "Zeunita.h"

TfrmPunto* frmPunto = nullptr;

TfrmPunto::TfrmPunto(QWidget* genitore, PuntoR* bersaglio)
    : QWidget(genitore, Qt::Tool | Qt::WindowStaysOnTopHint), Punto(*bersaglio), Bersaglio(bersaglio) {
    setObjectName(QStringLiteral("TfrmPunto"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T("Punto", "Point"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    ZeEdit1 = EditLunghezza(this, g, 0, QStringLiteral("X"), "ZeEdit1", &Punto.x, CAMPO_COORDINATA);
    ZeEdit2 = EditLunghezza(this, g, 1, QStringLiteral("Y"), "ZeEdit2", &Punto.y, CAMPO_COORDINATA);
    l->addLayout(g);
    for (int i = 0; i < 2; ++i) {
        TZeEdit* e = i == 0 ? ZeEdit1 : ZeEdit2;
        e->installEventFilter(this);
        connect(e, &QLineEdit::editingFinished, this, [this] { ZeEdit1Change(); });
    }

    // The keypad: 7 8 9 / 4 5 6 / 1 2 3 / 0 , DEL. Its keys take no focus,
    // so the edit last entered keeps it.
    auto* tastiera = new QGridLayout;
    auto tasto = [this](const QString& testo, const char* nome) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(testo);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(34, 28);
        return b;
    };
    for (int c = 0; c < 10; ++c) {
        const QByteArray nome = "sb" + QByteArray::number(c);
        sb[c] = tasto(QString::number(c), nome.constData());
        connect(sb[c], &QToolButton::clicked, this, [this, c] { TastoCifra(c); });
        if (c > 0) tastiera->addWidget(sb[c], 2 - (c - 1) / 3, (c - 1) % 3);
    }
    tastiera->addWidget(sb[0], 3, 0);
    sbp = tasto(QStringLiteral(","), "sbp");
    tastiera->addWidget(sbp, 3, 1);
    SpeedButton2 = tasto(QStringLiteral("DEL"), "SpeedButton2");
    tastiera->addWidget(SpeedButton2, 3, 2);
    connect(sbp, &QToolButton::clicked, this, [this] { sbpClick(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    l->addLayout(tastiera);

    auto* riga = new QHBoxLayout;
    sbApplica = new QPushButton(QStringLiteral("Applica"), this);
    sbApplica->setObjectName(QStringLiteral("sbApplica"));
    sbApplica->setEnabled(false);
    Button1 = new QPushButton(QStringLiteral("&Termina"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    SpeedButton1 = tasto(QStringLiteral("?"), "SpeedButton1");
    SpeedButton1->setToolTip(QStringLiteral("Help"));
    riga->addWidget(sbApplica);
    riga->addWidget(Button1);
    riga->addWidget(SpeedButton1);
    connect(sbApplica, &QPushButton::clicked, this, [this] { sbApplicaClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [] { MostraHelp(113); });
    l->addLayout(riga);
    // The edits show the point in the new units (they follow by
    // themselves, their labels too): the keypad's next digit starts a
    // number in them, and the window fits the labels.
    AlCambioUnita(this, [this] {
        NuovoNumero = 1;
        PuntoDecimale = 0;
        setFixedSize(sizeHint());
    });
    setFixedSize(sizeHint());
}

TfrmPunto::~TfrmPunto() {
    if (frmPunto == this) frmPunto = nullptr;
}

void TfrmPunto::closeEvent(QCloseEvent* e) {
    if (frmPunto == this) frmPunto = nullptr;
    // The point drawn may go before the keypad does (it is deleted later):
    // the edits leaving focus as it hides compare with nothing.
    Bersaglio = nullptr;
    QWidget::closeEvent(e);
}

bool TfrmPunto::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        if (o == ZeEdit1) ZeEditEnter(0);
        if (o == ZeEdit2) ZeEditEnter(1);
    }
    return QWidget::eventFilter(o, e);
}

void TfrmPunto::CaricaPunto(PuntoR* bersaglio) {
    Bersaglio = bersaglio;
    Punto = *bersaglio;
    ZeEdit1->SetVar(&Punto.x, nullptr, nullptr, 1);
    ZeEdit2->SetVar(&Punto.y, nullptr, nullptr, 1);
    NuovoNumero = 1;
    PuntoDecimale = 0;
    sbApplica->setEnabled(false);
}

void TfrmPunto::ZeEditEnter(int coordinata) {
    Coordinata = coordinata;
    PuntoDecimale = 0;
    NuovoNumero = 1;
}

void TfrmPunto::ZeEdit1Change() {
    ZeEdit1->GetValue();
    ZeEdit2->GetValue();
    sbApplica->setEnabled(Bersaglio && !(Punto == *Bersaglio));
}

void TfrmPunto::ScriviCoordinata(double valore) {
    // The keypad types in the unit shown.
    TZeEdit* e = EditAttivo();
    (Coordinata == 0 ? Punto.x : Punto.y) = valore * e->Fattore();
    // The edit shows the new value as entered, so that committing it
    // keeps it.
    e->SetVar(Coordinata == 0 ? &Punto.x : &Punto.y, nullptr, nullptr, 1);
    sbApplica->setEnabled(Bersaglio && !(Punto == *Bersaglio));
}

void TfrmPunto::TastoCifra(int cifra) {
    if (NuovoNumero) Digitato.clear();
    NuovoNumero = 0;
    Digitato += QChar(u'0' + cifra);
    ScriviCoordinata(Digitato.toDouble());
}

void TfrmPunto::sbpClick() {
    if (PuntoDecimale) return;
    if (NuovoNumero) {
        Digitato.clear();
        NuovoNumero = 0;
    }
    Digitato += QLatin1Char('.');
    PuntoDecimale = 1;
}

void TfrmPunto::SpeedButton2Click() {
    Digitato.clear();
    ScriviCoordinata(0.0);
    PuntoDecimale = 0;
    NuovoNumero = 1;
}

void TfrmPunto::sbApplicaClick() {
    ZeEdit1->GetValue();
    ZeEdit2->GetValue();
    if (Bersaglio) *Bersaglio = Punto;
    sbApplica->setEnabled(false);
    NotificaFinestraPrincipale(NOTIFICA_TUTTO);
    if (ApplicaNuovaSuperficie && ApplicaNuovaSuperficie() == 1) close();
}

void TfrmPunto::Button1Click() {
    if (!TerminaNuovaSuperficie || TerminaNuovaSuperficie() == 1) close();
}
