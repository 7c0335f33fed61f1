#include "U_frmopzdiagrammi.h"
#include "Zelingua.h"

#include <QColorDialog>
#include <QEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Dati.h"
#include "Pl_notifica.h"
#include "QtRisponditore.h"
#include "U_accelerogrammavorn.h"
#include "U_diagramma.h"
#include "Ze_lingua.h"
#include "Ze_utility2.h"
#include "Zecheck.h"

namespace {

QColor Qc(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
TColor Tc(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

void Campione(QPushButton* b, TColor c) {
    b->setStyleSheet(QStringLiteral("background-color: %1").arg(Qc(c).name()));
}

TZeCheck* Casella(QWidget* genitore, QLayout* l, const QString& testo, int32_t* variabile) {
    auto* c = new TZeCheck(genitore);
    c->setText(testo);
    c->SetVar(variabile, 0);
    l->addWidget(c);
    return c;
}

// The font dialog preset from a logical font and a colour; on OK both change.
void ChiediFont(QWidget* genitore, LOGFONT& lf, TColor& colore) {
    TFont f;
    f.AssegnaLogFont(lf);
    if (f.Name.empty()) f.Name = "Times New Roman";
    QFontDialog d(QFont(QString::fromStdString(f.Name), std::max(1, f.Size())), genitore);
    d.setObjectName(QStringLiteral("FontDialog1"));
    if (EseguiModale(&d) != IDOK) return;
    const QFont q = d.selectedFont();
    f.Name = q.family().toStdString();
    f.SetSize(q.pointSize() > 0 ? q.pointSize() : 10);
    LogFontDaFont(lf, &f, 0);
    (void)colore;
}

}  // namespace

bool ChiediColore(QWidget* genitore, TColor& c) {
    QColorDialog d(Qc(c), genitore);
    d.setObjectName(QStringLiteral("ColorDialog1"));
    if (EseguiModale(&d) != IDOK || !d.currentColor().isValid()) return false;
    c = Tc(d.currentColor());
    return true;
}

// ---------------------------------------------------------------------------

TfrmOpzDiagrammi::TfrmOpzDiagrammi(QWidget* owner, StileDiagramma* stile) : DialogoModale(owner), stile_(stile) {
    setObjectName(QStringLiteral("TfrmOpzDiagrammi"));
    setWindowTitle(T("Opzioni Diagrammi", "Diagram options"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    auto spin = [&](int r, const char* nome, int32_t* v) {
        g->addWidget(new QLabel(QString::fromLatin1(nome), this), r, 0);
        auto* s = new QSpinBox(this);
        s->setRange(1, 10000);
        s->setValue(*v);
        connect(s, &QSpinBox::valueChanged, this, [v](int x) { *v = x; });
        g->addWidget(s, r, 1);
        return s;
    };
    Npx = spin(0, "Npx", &stile_->PuntiX);
    Npy = spin(1, "Npy", &stile_->PuntiY);
    l->addLayout(g);
    DisegnaGriglia = Casella(this, l, T("Disegna griglia", "Draw the grid"), &stile_->DisegnaGriglia);
    auto* riga = new QHBoxLayout;
    ColoraGriglia = Casella(this, riga, T("Colora griglia", "Colour the grid"), &stile_->ColoraGriglia);
    Colore = new QPushButton(this);
    Colore->setFixedWidth(40);
    riga->addWidget(Colore);
    l->addLayout(riga);
    connect(Colore, &QPushButton::clicked, this, [this] {
        TColor c = static_cast<TColor>(stile_->Colore);
        if (ChiediColore(this, c)) stile_->Colore = static_cast<int32_t>(c);
        MostraColore();
    });
    QuotaTutti = Casella(this, l, T("Quota tutti i punti", "Dimension every point"), &stile_->QuotaTuttiPunti);
    QuotaNotevoli = Casella(this, l, T("Quota punti notevoli", "Dimension the main points"), &stile_->QuotaPuntiNotevoli);
    ScriviTitolo = Casella(this, l, T("Scrivi titolo", "Write title"), &stile_->ScriviTitolo);
    DisegnaPunti = Casella(this, l, T("Disegna tutti i punti", "Draw every point"), &stile_->DisegnaTuttiPunti);
    auto* b = new QHBoxLayout;
    Accetta = new QPushButton(T("Accetta", "Accept"), this);
    Annulla = new QPushButton(T("Annulla", "Cancel"), this);
    CollegaPulsante(Accetta, 1);
    CollegaPulsante(Annulla, 2);
    b->addWidget(Accetta);
    b->addWidget(Annulla);
    l->addLayout(b);
    MostraColore();
}

void TfrmOpzDiagrammi::MostraColore() { Campione(Colore, static_cast<TColor>(stile_->Colore)); }

// ---------------------------------------------------------------------------

TfrmOpzGrphAcc::TfrmOpzGrphAcc(QWidget* owner, RecordOpzioniGraficoAccelerogramma* opzioni)
    : DialogoModale(owner), o_(opzioni ? opzioni : &OpzioniGraficoAccelerogramma) {
    setObjectName(QStringLiteral("TfrmOpzGrphAcc"));
    setWindowTitle(T("Opzioni", "Options"));
    auto* l = new QVBoxLayout(this);
    QuotaDurata = Casella(this, l, T("Quota durata", "Dimensioning time"), &o_->MostraDurata);
    QuotaAccelerazioni =
        Casella(this, l, T("Quota valori accelerazione", "Dimensioning acceleration values"), &o_->MostraEstremi);
    ScriviKc = Casella(this, l, T("Scrivi Kc", "Write Kc"), &o_->MostraAccelerazioneCritica);
    auto pulsante = [&](const QString& t) {
        auto* b = new QPushButton(t, this);
        l->addWidget(b);
        return b;
    };
    FontQuote = pulsante(T("Font quote", "Dimensioning font"));
    FontEtichette = pulsante(T("Font etichette", "Caption font"));
    ColoreSfondo = pulsante(T("Colore sfondo", "Background colour"));
    ColoreDiagramma = pulsante(T("Colore diagramma", "Diagram colour"));
    Chiudi = pulsante(T("Chiudi", "Close"));
    CollegaPulsante(Chiudi, 1);
    connect(FontQuote, &QPushButton::clicked, this,
            [this] { ChiediFont(this, o_->FontValori, o_->ColoreFontValori); });
    connect(FontEtichette, &QPushButton::clicked, this,
            [this] { ChiediFont(this, o_->FontAccelerazioneCritica, o_->ColoreFontAccelerazioneCritica); });
    connect(ColoreSfondo, &QPushButton::clicked, this, [this] { ChiediColore(this, o_->ColoreRiquadro); });
    connect(ColoreDiagramma, &QPushButton::clicked, this, [this] { ChiediColore(this, o_->ColoreCurva); });
}

// ---------------------------------------------------------------------------

TfrmColoreDiagrammi::TfrmColoreDiagrammi(QWidget* owner, uint8_t* fillatura, int32_t* colore)
    : DialogoModale(owner), fillatura_(fillatura), colore_(colore) {
    setObjectName(QStringLiteral("TfrmColoreDiagrammi"));
    setWindowTitle(T("Fillatura diagrammi", "Diagram fill"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        auto* c = new QWidget(this);
        c->setFixedSize(60, 30);
        c->setProperty("Tag", i);
        c->installEventFilter(this);
        g->addWidget(c, i / 2, i % 2);
        Campioni[i] = c;
    }
    l->addLayout(g);
    auto* b = new QHBoxLayout;
    Accetta = new QPushButton(T("Accetta", "Accept"), this);
    Annulla = new QPushButton(T("Annulla", "Cancel"), this);
    ColoreBtn = new QPushButton(T("Colore>>", "Colour>>"), this);
    CollegaPulsante(Accetta, 1);
    CollegaPulsante(Annulla, 2);
    connect(ColoreBtn, &QPushButton::clicked, this, [this] {
        TColor c = static_cast<TColor>(*colore_);
        if (ChiediColore(this, c)) *colore_ = static_cast<int32_t>(c);
        for (QWidget* w : Campioni) w->update();
    });
    b->addWidget(Accetta);
    b->addWidget(Annulla);
    b->addWidget(ColoreBtn);
    l->addLayout(b);
}

TColor TfrmColoreDiagrammi::Contorno(int i) const { return i == *fillatura_ ? clRed : clBlack; }

void TfrmColoreDiagrammi::Scegli(int i) {
    if (i < 0 || i > 7) return;
    *fillatura_ = static_cast<uint8_t>(i);
    for (QWidget* w : Campioni) w->update();
}

bool TfrmColoreDiagrammi::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->property("Tag").isValid()) return DialogoModale::eventFilter(o, e);
    const int i = w->property("Tag").toInt();
    if (e->type() == QEvent::MouseButtonPress) {
        Scegli(i);
        return true;
    }
    if (e->type() == QEvent::Paint) {
        QPainter p(w);
        static const Qt::BrushStyle stili[8] = {Qt::SolidPattern, Qt::NoBrush,        Qt::HorPattern,
                                                 Qt::VerPattern,   Qt::FDiagPattern,   Qt::BDiagPattern,
                                                 Qt::CrossPattern, Qt::DiagCrossPattern};
        p.fillRect(w->rect(), Qt::white);
        p.setBrush(QBrush(Qc(static_cast<TColor>(*colore_)), stili[i]));
        p.setPen(QPen(Qc(Contorno(i)), 2));
        p.drawRect(w->rect().adjusted(1, 1, -1, -1));
        return true;
    }
    return DialogoModale::eventFilter(o, e);
}

// ---------------------------------------------------------------------------

TfrmOpzGrphDia::TfrmOpzGrphDia(QWidget* owner) : DialogoModale(owner) {
    setObjectName(QStringLiteral("TfrmOpzGrphDia"));
    setWindowTitle(T("Opzioni", "Options"));
    auto* l = new QVBoxLayout(this);
    ColoreDiagramma = new QPushButton(T("Colore  diagramma", "Diagram colour"), this);
    SfondoDiagramma = new QPushButton(T("Sfondo diagramma", "Diagram background"), this);
    Chiudi = new QPushButton(T("Chiudi", "Close"), this);
    l->addWidget(ColoreDiagramma);
    l->addWidget(SfondoDiagramma);
    l->addWidget(Chiudi);
    CollegaPulsante(Chiudi, 1);
    connect(ColoreDiagramma, &QPushButton::clicked, this, [this] {
        TfrmColoreDiagrammi d(this, &OpzioniGriglia.FillaturaDiagrammi, &OpzioniGriglia.ColoreFillDiagrammi);
        d.ShowModal();
    });
    connect(SfondoDiagramma, &QPushButton::clicked, this, [this] {
        TColor c = static_cast<TColor>(OpzioniGriglia.SfondoDiagrammi);
        if (ChiediColore(this, c)) OpzioniGriglia.SfondoDiagrammi = static_cast<int32_t>(c);
    });
}

int OpzioniDiagrammiStriscia(QWidget* owner) {
    const int32_t colore = OpzioniGriglia.ColoreFillDiagrammi, sfondo = OpzioniGriglia.SfondoDiagrammi;
    const uint8_t fill = OpzioniGriglia.FillaturaDiagrammi;
    {
        TfrmOpzGrphDia d(owner);
        d.ShowModal();
    }
    const bool cambiate = colore != OpzioniGriglia.ColoreFillDiagrammi || sfondo != OpzioniGriglia.SfondoDiagrammi ||
                          fill != OpzioniGriglia.FillaturaDiagrammi;
    // Stored in the project: a change is a change of the project.
    if (cambiate) NotificaFinestraPrincipale(NOTIFICA_MODIFICA);
    return cambiate ? 1 : 0;
}
