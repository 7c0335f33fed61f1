/*
 * Paints one accelerogram out of the program's array, together with the displacement a stability
 * result gives for it. Buttons, keys and mouse change the Zoom record or the index and then ask
 * for a repaint, and paintEvent rebuilds the logical mapping from Zoom before drawing. The chart
 * options are copied from the program's record at construction, edited in that copy, and the
 * record itself is put back on closing. The result is held by pointer, so it has to outlive the
 * window or be replaced through MostraAccelerogramma.
 */
#include "U_frmgraficaacc.h"
#include "Zelingua.h"

#include <QAction>
#include <QCloseEvent>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "Dati.h"
#include "QtAvanzamento.h"
#include "QtCanvas.h"
#include "U_disegnostriscia.h"
#include "U_frmgrphstriscia2.h"
#include "U_frmopzdiagrammi.h"
#include "U_spostamento.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Ze_utility2.h"

// Points to the window constructed last. A closing window clears it only if it still points to
// that window, so an older one cannot wipe out a newer one.
TfrmGraficaAcc* frmGraficaAcc = nullptr;
std::function<int(QWidget*, RecordOpzioniGraficoAccelerogramma&)> TfrmGraficaAcc::DialogoOpzioni;

namespace {
// Also subtracted in AreaLibera, so the drawing and the accepted mouse presses stop where the bar
// begins.
constexpr int AltezzaBarra = 34;
// The upper bound lies below the int32_t maximum of 2147483647, so the cast cannot overflow; the
// lower one keeps an extent from becoming zero.
int32_t Limita(double v) { return static_cast<int32_t>(std::clamp(v, 1.0, 2.0e9)); }
}  // namespace

TfrmGraficaAcc::TfrmGraficaAcc(QWidget* owner, int indice, const RisultatoSpostamenti* spostamenti)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowMaximizeButtonHint |
                         Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint),
      indice_(indice), spostamenti_(spostamenti) {
    // Closing deletes the object, so the window must be created with new and pointers to it
    // dropped after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T("Accelerogramma", "Accelerogram"));
    // Its navigation stays while a long work locks the commands.
    ImpostaVistaNavigabile(this);
    resize(1146, 500);
    // Without tracking, moves arrive only while a button is held, and the coordinates in Panel1
    // would not follow the free pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    Opzioni = OpzioniGraficoAccelerogramma;
    iniziali_ = OpzioniGraficoAccelerogramma;
    // Has to run before the default fonts are worked out, because their height is taken from the
    // extents set here.
    AdattaVista();
    // The label fonts from a height of a fiftieth of the drawing.
    TFont base;
    base.Name = "Times New Roman";
    // Extents of 3000 give a height of 60. The minimum of 1 matters for extents under 50, where
    // the division yields 0, the value tested below as "no font chosen".
    base.Height = std::max(1, static_cast<int>(std::max(Zoom.EstensioneX, Zoom.EstensioneY) / 50));
    if (Opzioni.FontValori.lfHeight == 0) LogFontDaFont(Opzioni.FontValori, &base, 0);
    if (Opzioni.FontAccelerazioneCritica.lfHeight == 0) LogFontDaFont(Opzioni.FontAccelerazioneCritica, &base, 0);
    fontValori_.AssegnaLogFont(Opzioni.FontValori);
    fontValori_.Color = Opzioni.ColoreFontValori;
    fontCritica_.AssegnaLogFont(Opzioni.FontAccelerazioneCritica);
    fontCritica_.Color = Opzioni.ColoreFontAccelerazioneCritica;

    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("ToolBar"));
    barra->setFixedHeight(AltezzaBarra);
    auto* l = new QHBoxLayout(barra);
    l->setContentsMargins(2, 2, 2, 2);
    auto pulsante = [&](const char* testo, const char* suggerimento) {
        auto* b = new QToolButton(barra);
        b->setText(QString::fromUtf8(testo));
        b->setToolTip(QString::fromUtf8(suggerimento));
        b->setFixedSize(36, 29);
        l->addWidget(b);
        return b;
    };
    btZoom = pulsante("Zoom", "Zoom");
    auto* menuZoom = new QMenu(btZoom);
    Zoomp = menuZoom->addAction(T("Zoom +", "Zoom +"), this, [this] { ZoompClick(); });
    Zoomm = menuZoom->addAction(T("Zoom -", "Zoom -"), this, [this] { ZoommClick(); });
    // Only arms the mode; the rectangle itself comes from the mouse handlers and is drawn by
    // paintEvent while the band is active.
    Zoomf = menuZoom->addAction(T("Zoom finestra", "Zoom window"), this, [this] { ModoZoomFinestra = 1; });
    Zoomt = menuZoom->addAction(T("Zoom totale", "Zoom all"), this, [this] {
        AdattaVista();
        update();
    });
    btZoom->setMenu(menuZoom);
    btZoom->setPopupMode(QToolButton::InstantPopup);
    btMuovi = pulsante("<->", Testo("Muovi", "Move"));
    auto* menuMuovi = new QMenu(btMuovi);
    menuMuovi->addAction(T("Sinistra", "Left"), this, [this] { Passo(0); });
    menuMuovi->addAction(T("Destra", "Right"), this, [this] { Passo(1); });
    menuMuovi->addAction(T("Su", "Up"), this, [this] { Passo(2); });
    menuMuovi->addAction(T("Giù", "Down"), this, [this] { Passo(3); });
    btMuovi->setMenu(menuMuovi);
    btMuovi->setPopupMode(QToolButton::InstantPopup);
    btPan = pulsante("Pan", "Pan");
    btPan->setCheckable(true);
    connect(btPan, &QToolButton::toggled, this, [this](bool giu) {
        ModoPan = giu ? 1 : 0;
        setCursor(giu ? Qt::OpenHandCursor : Qt::ArrowCursor);
    });
    btChar = pulsante("Aa", Testo("Caratteri", "Font"));
    connect(btChar, &QToolButton::clicked, this, [this] { btCharClick(); });
    btColor = pulsante("Col", Testo("Colore", "Colour"));
    connect(btColor, &QToolButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(QColor(GetRValue(Sfondo), GetGValue(Sfondo), GetBValue(Sfondo)), this);
        if (!c.isValid()) return;
        Sfondo = RGB(c.red(), c.green(), c.blue());
        update();
    });
    Panel1 = new QLabel(barra);
    Panel1->setFixedWidth(185);
    Panel1->setStyleSheet(QStringLiteral("background: white"));
    l->addWidget(Panel1);
    btprec = pulsante("<", Testo("Scorri superficie", "Previous surface"));
    connect(btprec, &QToolButton::clicked, this, [this] { btprecClick(); });
    btsucc = pulsante(">", Testo("Scorri superficie", "Next surface"));
    connect(btsucc, &QToolButton::clicked, this, [this] { btsuccClick(); });
    l->addStretch(1);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the free height and pushes the bar to the bottom edge, which is where
    // AreaLibera expects it.
    v->addStretch(1);
    v->addWidget(barra);
    frmGraficaAcc = this;
}

TfrmGraficaAcc::~TfrmGraficaAcc() {
    // Needed besides closeEvent, since a window deleted along with its owner gets no close event.
    if (frmGraficaAcc == this) frmGraficaAcc = nullptr;
}

void TfrmGraficaAcc::closeEvent(QCloseEvent* e) {
    if (frmGraficaAcc == this) frmGraficaAcc = nullptr;
    // Restores the values read at construction, so changes made to the program's record while the
    // window was open do not outlast it.
    OpzioniGraficoAccelerogramma = iniziali_;
    QWidget::closeEvent(e);
}

// Base length of the chart in logical units: paintEvent passes 2 * L and L to the drawing, and
// AdattaVista sizes the view on it.
double TfrmGraficaAcc::L() const { return 50.0 * std::max(Estensione.Larghezza, Estensione.Altezza); }

// Fits the view without repainting, so callers follow it with update(). With a larger side of 40,
// L is 2000 and the extents 3000; the box then runs from -50 to 3050 in X and from -50 to 750 in
// Y, a quarter of the extent.
void TfrmGraficaAcc::AdattaVista() {
    const double e = 1.5 * L();
    Zoom.EstensioneX = Zoom.EstensioneY = Limita(e);
    Zoom.PanX = Zoom.PanY = 0;
    Zoom.BoxMinX = -50;
    Zoom.BoxMinY = -50;
    Zoom.BoxMaxX = Limita(e + 50);
    Zoom.BoxMaxY = Limita(e - 0.75 * e);
}

// The index is not checked here: paintEvent draws no accelerogram when it is out of range. A null
// result is accepted and counts as zero critical acceleration and zero displacement.
void TfrmGraficaAcc::MostraAccelerogramma(const RisultatoSpostamenti* spostamenti, int indice) {
    spostamenti_ = spostamenti;
    indice_ = indice;
    update();
}

QRect TfrmGraficaAcc::AreaLibera() const { return QRect(0, 0, width(), std::max(0, height() - AltezzaBarra)); }

bool TfrmGraficaAcc::ImpostaMappatura(Mappatura& m) const {
    const QRect a = AreaLibera();
    // The leading :: is required, because the member of the same name hides the free function. A
    // false result makes the mouse handlers skip whatever needs coordinates.
    return ::ImpostaMappatura(Zoom, a.width(), a.height(), m);
}

// From 3000, a step in stores 2727.27 and shows 2727. The next step out finds the shown value
// equal to the truncated decimal, goes on from 2727.27 and returns to about 3000, where 2727 would
// give 2999.7. The decimals start at 0, so the first step always takes over the extents in Zoom.
void TfrmGraficaAcc::Estensioni(double fattore) {
    // The steps work on the extents as decimals, so that a run of them
    // loses nothing to rounding; an extent set otherwise (a zoom rectangle,
    // the wheel, the fit) is taken as it stands.
    if (Zoom.EstensioneX != static_cast<int32_t>(estensioneX_)) estensioneX_ = Zoom.EstensioneX;
    if (Zoom.EstensioneY != static_cast<int32_t>(estensioneY_)) estensioneY_ = Zoom.EstensioneY;
    // Both products are tested before either is stored, so a refused step enlarges neither axis.
    const double x = estensioneX_ * fattore, y = estensioneY_ * fattore;
    // Bounded as in the results window: the extents never overflow.
    if (x > EstensioneMassimaZoom || y > EstensioneMassimaZoom) return;
    estensioneX_ = std::max(1.0, x);
    estensioneY_ = std::max(1.0, y);
    Zoom.EstensioneX = static_cast<int32_t>(estensioneX_);
    Zoom.EstensioneY = static_cast<int32_t>(estensioneY_);
}

void TfrmGraficaAcc::ZoompClick() {
    // The reciprocal of the factor in ZoommClick, so one step in and one out cancel. A smaller
    // extent shows less of the drawing, hence larger.
    Estensioni(1.0 / 1.1);
    update();
}

void TfrmGraficaAcc::ZoommClick() {
    Estensioni(1.1);
    update();
}

void TfrmGraficaAcc::Passo(int direzione) {
    // Up and down move the drawing the other way from the results window.
    PassoPanStriscia(Zoom.PanX, Zoom.PanY, direzione, static_cast<int32_t>(Zoom.EstensioneX / 20.0));
    update();
}

void TfrmGraficaAcc::btprecClick() {
    const int n = ContatoriLavoro.NumeroAccelerogrammi;
    if (n <= 0) return;
    // Adding n - 1 instead of subtracting 1 keeps the dividend from going negative: with 5
    // accelerograms, index 0 becomes 4 % 5 = 4, the last one.
    indice_ = (indice_ + n - 1) % n;
    update();
}

void TfrmGraficaAcc::btsuccClick() {
    const int n = ContatoriLavoro.NumeroAccelerogrammi;
    if (n <= 0) return;
    // Wraps past the end: with 5 accelerograms, index 4 goes back to 0. The test above also avoids
    // a modulo by zero.
    indice_ = (indice_ + 1) % n;
    update();
}

void TfrmGraficaAcc::btCharClick() {
    RecordOpzioniGraficoAccelerogramma copia = Opzioni;
    int r = 2;
    if (DialogoOpzioni) {
        r = DialogoOpzioni(this, copia);
    } else {
        // The dialog edits the window's own copy; the program's options stay.
        TfrmOpzGrphAcc d(this, &copia);
        r = d.ShowModal();
    }
    // Any result other than 1 drops the edited copy and leaves Opzioni and the fonts untouched.
    if (r != 1) return;
    Opzioni = copia;
    // The drawing takes its fonts from these two objects, so they must be rebuilt whenever Opzioni
    // changes, as in the constructor.
    fontValori_.AssegnaLogFont(Opzioni.FontValori);
    fontValori_.Color = Opzioni.ColoreFontValori;
    fontCritica_.AssegnaLogFont(Opzioni.FontAccelerazioneCritica);
    fontCritica_.Color = Opzioni.ColoreFontAccelerazioneCritica;
    update();
}

void TfrmGraficaAcc::paintEvent(QPaintEvent*) {
    DipingiArea(
        this, AreaLibera(), Sfondo, [this](Mappatura& m) { return ImpostaMappatura(m); },
        [this](Ze_Dxf& d, TCanvas& c) {
            const int n = ContatoriLavoro.NumeroAccelerogrammi;
            // The array and the count are global and read afresh at each paint, so the index is
            // checked again before use.
            if (Accelerogrammi && indice_ >= 0 && indice_ < n) {
                const double kc = spostamenti_ ? spostamenti_->AccelerazioneCritica : 0.0;
                const double l = L();
                cornice_ = cPoligono();
                DisegnaAccelerogramma(cornice_, Accelerogrammi[indice_], d, kc, PuntoR(0, 0), 2 * l, l, &fontValori_,
                                      &fontCritica_, Opzioni);
                c.SetBkMode(TRANSPARENT);
                c.SetTextAlign(TA_RIGHT | TA_BOTTOM);
                ImpostaFontCanvas(&c, 0, &fontValori_);
                // The result has a count of its own, checked apart from the project's; an
                // accelerogram it does not cover shows 0.
                const double u =
                    spostamenti_ && spostamenti_->Spostamenti && indice_ < spostamenti_->NumeroAccelerogrammi
                        ? spostamenti_->Spostamenti[indice_]
                        : 0.0;
                // Right and bottom alignment makes the text end at the origin of the drawing, and
                // the two trailing blanks keep it clear of that point.
                d.TestoR(PuntoR(0, 0), "U=" + TestoValoreUnita(u, LUNG1, 3) + " " + NomeUnita(LUNG1) + "  ");
            }
            if (Zoom.BandaAttiva) {
                // The zoom rectangle being drawn.
                ScegliPenna(&d, clBlack, psDash, 0, 1);
                // The clear brush leaves the chart visible inside the rectangle.
                ScegliPennello(&d, clWhite, bsClear, 1);
                d.Rettangolo(Zoom.InizioBandaX, Zoom.InizioBandaY, Zoom.FineBandaX, Zoom.FineBandaY);
                RipristinaPennaPennello(&d, 1, 1);
            }
        });
}

void TfrmGraficaAcc::mousePressEvent(QMouseEvent* e) {
    const QPoint d = e->position().toPoint();
    if (!AreaLibera().contains(d) || e->button() != Qt::LeftButton) return;
    Mappatura m;
    if (!ImpostaMappatura(m)) return;
    PremiNavigazione(m, Zoom, d, Qt::LeftButton);
}

void TfrmGraficaAcc::mouseMoveEvent(QMouseEvent* e) {
    const QPoint d = e->position().toPoint();
    Mappatura m;
    if (!ImpostaMappatura(m)) return;
    // Navigation comes first: a move that belongs to a drag changes the view and repaints, and the
    // coordinates are left as they were.
    if (MuoviNavigazione(m, Zoom, d) != NON_NAVIGAZIONE) {
        update();
        return;
    }
    const TPoint l = m.DispositivoALogico(TPoint(d.x(), d.y()));
    // Logical units are divided by the drawing scale to get lengths: at a scale of 100, a logical
    // x of 2500 is shown from 25. A scale that is not positive is replaced by 1 to avoid dividing
    // by it.
    const double s = ScalaDisegno > 0.0 ? ScalaDisegno : 1.0;
    Panel1->setText(QStringLiteral("X= ") + QString::fromStdString(TestoValoreUnita(l.x / s, LUNG1, 2)) +
                    QStringLiteral(" Y= ") + QString::fromStdString(TestoValoreUnita(l.y / s, LUNG1, 2)));
}

void TfrmGraficaAcc::mouseReleaseEvent(QMouseEvent* e) {
    Mappatura m;
    // The release is passed on even when no mapping can be made, with a null pointer, so the
    // navigation code still learns that the button went up.
    const bool mappata = ImpostaMappatura(m);
    // Pan mode is the pan button's: it outlives the drag.
    if (RilasciaNavigazione(mappata ? &m : nullptr, Zoom, e->position().toPoint(), true) == FINESTRA_CONCLUSA)
        update();
}

void TfrmGraficaAcc::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Home:
            // The other commands repaint by themselves; AdattaVista does not, hence the update()
            // after it.
            AdattaVista();
            update();
            break;
        case Qt::Key_Left: Passo(0); break;
        case Qt::Key_Right: Passo(1); break;
        case Qt::Key_Up: Passo(2); break;
        case Qt::Key_Down: Passo(3); break;
        case Qt::Key_Plus: ZoompClick(); break;
        case Qt::Key_Minus: ZoommClick(); break;
        default: QWidget::keyPressEvent(e);
    }
}
