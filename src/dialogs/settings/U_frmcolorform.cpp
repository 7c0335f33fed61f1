/*
 * Paints a window background as gradient bands over a plain colour, and lets the user edit the
 * record that describes it. The dialog hands its controls the addresses of fields in the caller's
 * RecordGradiente, and the preview reads the same record, so a change needs only an update() to
 * show. A colour box writes its variable first and then calls OnChange, which the dialog assigns
 * after both boxes are built. The record must outlive the dialog, as pointers into it are held
 * throughout.
 */
#include "U_frmcolorform.h"
#include "Zelingua.h"

#include <QApplication>
#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "Pl_messaggi.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "U_impostazioni.h"
#include "U_limitimodello.h"
#include "U_lavoro.h"
#include "Zecheck.h"
#include "Zeedit.h"

// Takes only the red, green and blue bytes: whatever the top byte of the TColor holds is dropped.
QColor ColoreDaTColor(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

namespace {

TColor TColorDa(const QColor& q) { return RGB(q.red(), q.green(), q.blue()); }

struct ColoreNominato {
    const char* nome;
    TColor colore;
};

// The platform's standard colours, then its extended ones.
const ColoreNominato ColoriFissi[] = {
    {"Black", clBlack},   {"Maroon", clMaroon},   {"Green", clGreen},           {"Olive", clOlive},
    {"Navy", clNavy},     {"Purple", clPurple},   {"Teal", clTeal},             {"Gray", clGray},
    {"Silver", clSilver}, {"Red", clRed},         {"Lime", clLime},             {"Yellow", clYellow},
    {"Blue", clBlue},     {"Fuchsia", clFuchsia}, {"Aqua", clAqua},             {"White", clWhite},
    {"Money Green", RGB(192, 220, 192)},          {"Sky Blue", RGB(166, 202, 240)},
    {"Cream", RGB(255, 251, 240)},                {"Medium Gray", RGB(160, 160, 164)},
};

// Colours of the current palette, taken as they are now.
struct ColoreSistema {
    const char* nome;
    QPalette::ColorRole ruolo;
};
const ColoreSistema ColoriSistema[] = {
    {"Window", QPalette::Window},       {"Window Text", QPalette::WindowText}, {"Button Face", QPalette::Button},
    {"Highlight", QPalette::Highlight}, {"Highlight Text", QPalette::HighlightedText},
};

// The colour goes in Qt::UserRole because that is the role where insertItem puts its user data;
// changing it here alone would leave IndiceColore finding nothing.
constexpr int RUOLO_COLORE = Qt::UserRole;
constexpr int RUOLO_PERSONALIZZATO = Qt::UserRole + 1;

QIcon Campione(TColor c) {
    QPixmap px(16, 12);
    px.fill(ColoreDaTColor(c));
    QPainter p(&px);
    p.setPen(Qt::black);
    p.drawRect(0, 0, px.width() - 1, px.height() - 1);
    return QIcon(px);
}

// Gives RGB(255, 128, 0) as "#FF8000". The leading # matters: ImpostaColore knows the entry of a
// custom colour by it.
QString NomeEsadecimale(TColor c) {
    return ColoreDaTColor(c).name(QColor::HexRgb).toUpper();
}

}  // namespace

void DisegnaGradiente(QPainter& p, const QRect& r, TColor da, TColor a, bool orizzontale) {
    QLinearGradient lg = orizzontale ? QLinearGradient(r.left(), 0, r.right(), 0)
                                     : QLinearGradient(0, r.top(), 0, r.bottom());
    lg.setColorAt(0.0, ColoreDaTColor(da));
    lg.setColorAt(1.0, ColoreDaTColor(a));
    p.fillRect(r, lg);
}

void DisegnaSfondo(QPainter& p, const QRect& r, const RecordGradiente& g, TColor fondo) {
    p.fillRect(r, ColoreDaTColor(fondo));
    // CalcolaBande receives only a width and a height, so its bands are shifted by the corner of r
    // when they are drawn.
    const auto bande = CalcolaBande(g, r.width(), r.height());
    // Only the low byte of Direzione counts: 0 is across, anything else is down.
    const bool orizzontale = (g.Direzione & 0xFF) == 0;
    for (size_t i = 0; i < bande.size(); ++i) {
        const TRect& b = bande[i];
        if (b.Width() <= 0 || b.Height() <= 0) continue;
        // Odd bands swap the two colours so that neighbours meet in the same one: three bands go
        // start to end, end to start, start to end, with no hard edge between them.
        const bool pari = i % 2 == 0;
        DisegnaGradiente(p, QRect(r.left() + b.Left, r.top() + b.Top, b.Width(), b.Height()),
                         pari ? g.ColoreIniziale : g.ColoreFinale, pari ? g.ColoreFinale : g.ColoreIniziale,
                         orizzontale);
    }
}

// ---------------------------------------------------------------------------
// The colour box.

ScatolaColore::ScatolaColore(QWidget* genitore, int32_t* colore) : QComboBox(genitore), colore_(colore) {
    setIconSize(QSize(16, 12));
    for (const ColoreNominato& c : ColoriFissi) AggiungiVoce(count(), QString::fromLatin1(c.nome), c.colore);
    const QPalette pal = QApplication::palette();
    for (const ColoreSistema& c : ColoriSistema)
        AggiungiVoce(count(), QString::fromLatin1(c.nome), TColorDa(pal.color(QPalette::Active, c.ruolo)));
    // This entry gets no colour in RUOLO_COLORE, so IndiceColore cannot return it. Scelto tells it
    // by RUOLO_PERSONALIZZATO and not by its row, which shifts when a custom colour is added at
    // the top.
    addItem(QStringLiteral("Custom..."));
    setItemData(count() - 1, true, RUOLO_PERSONALIZZATO);
    ImpostaColore(*colore_);
    // activated fires on a choice by the user and not on setCurrentIndex, so the selection made by
    // ImpostaColore does not come back to Scelto.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int i) { Scelto(i); });
}

void ScatolaColore::AggiungiVoce(int posizione, const QString& nome, TColor c) {
    insertItem(posizione, Campione(c), nome, static_cast<int>(c));
}

// Returns the first match from the top. A palette colour equal to a fixed one is therefore shown
// under the fixed name: if Window is white, picking Window selects White.
int ScatolaColore::IndiceColore(TColor c) const {
    for (int i = 0; i < count(); ++i) {
        const QVariant v = itemData(i, RUOLO_COLORE);
        if (v.isValid() && static_cast<TColor>(v.toInt()) == c) return i;
    }
    return -1;
}

void ScatolaColore::ImpostaColore(TColor c) {
    int i = IndiceColore(c);
    if (i < 0) {
        // A colour of its own: one entry at the top, replaced by the next one.
        if (count() > 0 && itemData(0, RUOLO_COLORE).isValid() && itemText(0).startsWith(QLatin1Char('#')))
            removeItem(0);
        AggiungiVoce(0, NomeEsadecimale(c), c);
        i = 0;
    }
    setCurrentIndex(i);
    // Stored only now, because adding or removing the entry at row 0 moves the other rows and an
    // earlier index would point to the wrong one.
    precedente_ = i;
    *colore_ = c;
    if (OnChange) OnChange();
}

void ScatolaColore::Scelto(int indice) {
    if (itemData(indice, RUOLO_PERSONALIZZATO).toBool()) {
        QColorDialog d(ColoreDaTColor(*colore_), this);
        d.setObjectName(QStringLiteral("ColorDialog1"));
        if (EseguiModale(&d) != QDialog::Accepted || !d.selectedColor().isValid()) {
            // The box already shows "Custom..." here; going back to precedente_ puts it in step
            // with *colore_, which was not touched.
            setCurrentIndex(precedente_);
            return;
        }
        ImpostaColore(TColorDa(d.selectedColor()));
        return;
    }
    ImpostaColore(static_cast<TColor>(itemData(indice, RUOLO_COLORE).toInt()));
}

// ---------------------------------------------------------------------------
// The preview.

AnteprimaSfondo::AnteprimaSfondo(QWidget* genitore, const RecordGradiente* g) : QFrame(genitore), g_(g) {
    setFrameShape(QFrame::Box);
    setMinimumSize(220, 90);
}

void AnteprimaSfondo::paintEvent(QPaintEvent* e) {
    {
        // The inner block ends this painter before QFrame::paintEvent opens its own to draw the
        // frame: two painters cannot be active on one widget at once.
        QPainter p(this);
        const FinestraLavoro* f = FinestraLavoroCorrente();
        DisegnaSfondo(p, contentsRect(), *g_, f ? f->ColoreFinestra() : Impostazioni().ColoreFinestra);
    }
    QFrame::paintEvent(e);
}

// ---------------------------------------------------------------------------
// The dialog.

TfrmColorForm::TfrmColorForm(QWidget* genitore, RecordGradiente* g) : DialogoModale(genitore), g_(g) {
    setObjectName(QStringLiteral("TfrmColorForm"));
    setWindowTitle(QStringLiteral("Select Color"));
    Anteprima = new AnteprimaSfondo(this, g_);
    Anteprima->setObjectName(QStringLiteral("Anteprima"));
    auto ridisegna = [this] { Anteprima->update(); };
    ColorBox1 = new ScatolaColore(this, &g_->ColoreIniziale);
    ColorBox1->setObjectName(QStringLiteral("ColorBox1"));
    ColorBox2 = new ScatolaColore(this, &g_->ColoreFinale);
    ColorBox2->setObjectName(QStringLiteral("ColorBox2"));
    ColorBox1->OnChange = ColorBox2->OnChange = ridisegna;
    RadioGroup1 = GruppoLegato(this, "RadioGroup1", QStringLiteral("Gradiente"),
                               {T("Orizzontale", "Horizontal"), T("Verticale", "Vertical")}, &g_->Direzione);
    RadioGroup1->OnClick = ridisegna;
    ZeEdit1 = EditLegato(this, "ZeEdit1", &g_->Bande, TINT, CAMPO_BANDE_GRADIENTE);
    connect(ZeEdit1, &QLineEdit::editingFinished, this, ridisegna);
    ZeCheck1 = CasellaLegata(this, "ZeCheck1", QStringLiteral("Applica Barra Menu"), &g_->ApplicaBarra);
    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", nullptr, 0);
    Button1 = p.Accetta, Button2 = p.Annulla;

    auto* colori = new QGridLayout;
    colori->addWidget(new QLabel(QStringLiteral("Start color"), this), 0, 0);
    colori->addWidget(ColorBox1, 0, 1);
    colori->addWidget(new QLabel(QStringLiteral("End Color"), this), 1, 0);
    colori->addWidget(ColorBox2, 1, 1);
    auto* onde = new QHBoxLayout;
    onde->addWidget(new QLabel(T("Numero onde", "Number of waves"), this));
    onde->addWidget(ZeEdit1);
    onde->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(colori);
    l->addWidget(RadioGroup1);
    l->addLayout(onde);
    l->addWidget(ZeCheck1);
    l->addWidget(Anteprima, 1);
    l->addLayout(p.Riga);
}

bool TfrmColorForm::ChiusuraConsentita(int risultato) {
    if (risultato != IDOK) return true;
    // A count typed and confirmed with Enter is committed here; one the
    // edit refuses keeps the dialog open on the value it went back to.
    if (ZeEdit1->Digitato()) {
        ZeEdit1->GetValue();
        if (ZeEdit1->Rifiutato()) return false;
    }
    // The count is checked even when nothing was typed, since the record may have arrived with a
    // value outside the limits.
    const LimiteCampo& l = CAMPO_BANDE_GRADIENTE;
    if (l.Contiene(g_->Bande)) return true;
    ShowMessage(MessaggioFuoriLimiti(l.Minimo, l.Massimo, l.Decimali, ZeEdit1->NomeCampo()).toStdString());
    return false;
}
