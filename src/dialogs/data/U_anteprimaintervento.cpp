#include "U_anteprimaintervento.h"

#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLabel>
#include <QMenu>
#include <QDialogButtonBox>
#include <QVBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "Pl_messaggi.h"
#include "QtCanvas.h"
#include "QtRisponditore.h"
#include "U_intervento.h"
#include "U_limitimodello.h"
#include "U_pendio.h"
#include "Ze_lingua.h"
#include "Zecheck.h"
#include "Zeedit.h"
#include "U_impostazioni.h"
#include "U_listedati.h"
#include "Zevalidatore.h"
#include "Zelingua.h"


// ---- mapping ----

void MappaturaAnteprima::Imposta(int cw, int ch, const int e[4], const int f[2], const int s[2]) {
    const int w = std::max(1, f[0]);
    const int h = std::max(1, f[1]);
    const double we = std::max(1.0, std::trunc(1.2 * w));
    const double he = std::max(1.0, std::trunc(1.2 * h));
    cw = std::max(1, cw);
    ch = std::max(1, ch);
    // Isotropic: the smaller of the two scales on both axes.
    k = std::min(cw / we, ch / he);
    const double lh = ch / k;
    const double lw = cw / k;
    const double b = std::trunc((lh - h) / 2.0);
    const double sy = std::trunc(b - 0.1 * h / 2.0);
    const double sx = std::trunc((0.1 * w + (lw - w)) / 2.0);
    // The corner (xmin, ymin + H) of the zoom window lands at (sx, sy)
    // logical units from the panel's top-left corner, then the pan.
    ox = (sx - e[0]) * k + s[0];
    oy = (h + sy + e[1]) * k + s[1];
}

TPoint MappaturaAnteprima::Dispositivo(int x, int y) const {
    return TPoint{static_cast<int>(std::lround(ox + x * k)), static_cast<int>(std::lround(oy - y * k))};
}

Mappatura MappaturaAnteprima::Mappa() const {
    // A fixed window of a million logical units keeps the scale to six
    // significant digits in the integer viewport extent.
    constexpr int32_t finestra = 1000000;
    Mappatura m;
    m.ImpostaEstensioneFinestra(finestra, finestra);
    const int32_t vista = std::max<int32_t>(1, static_cast<int32_t>(std::lround(k * finestra)));
    m.ImpostaEstensioneVista(vista, -vista);
    m.OrigineVista = TPoint(static_cast<int>(std::lround(ox)), static_cast<int>(std::lround(oy)));
    return m;
}

// ---- pane state ----

void StatoAnteprima::ImpostaEstensioni(double xmin, double ymin, double xmax, double ymax, int extra) {
    EstensioniAnteprima[0] = static_cast<int>(std::trunc(xmin));
    EstensioniAnteprima[1] = static_cast<int>(std::trunc(ymin));
    EstensioniAnteprima[2] = static_cast<int>(std::trunc(xmax));
    EstensioniAnteprima[3] = static_cast<int>(std::trunc(ymax));
    FinestraAnteprima[0] = EstensioniAnteprima[2] - EstensioniAnteprima[0] + extra;
    FinestraAnteprima[1] = EstensioniAnteprima[3] - EstensioniAnteprima[1] + extra;
}

void StatoAnteprima::Zoom(int delta) {
    if (delta == 0) return;  // no turn of the wheel: no zoom
    int* f = FinestraAnteprima;
    if (delta < 0) {
        for (int i = 0; i < 2; ++i)
            f[i] = std::max(static_cast<int>(std::trunc(f[i] / 1.1)), std::min(f[i], ZoomMinimo));
        return;
    }
    // The window is truncated after growing, so one below 10 units stays.
    const double w = std::trunc(f[0] * 1.1), h = std::trunc(f[1] * 1.1);
    if (w > ZoomMassimo || h > ZoomMassimo) return;
    f[0] = static_cast<int>(w);
    f[1] = static_cast<int>(h);
}

void StatoAnteprima::Ripristina() {
    FinestraAnteprima[0] = EstensioniAnteprima[2] - EstensioniAnteprima[0];
    FinestraAnteprima[1] = EstensioniAnteprima[3] - EstensioniAnteprima[1];
    SpostamentoAnteprima[0] = SpostamentoAnteprima[1] = 0;
}

// ---- panel ----

PannelloAnteprima::PannelloAnteprima(QWidget* genitore, StatoAnteprima* stato) : QWidget(genitore), s_(stato) {
    setObjectName(QStringLiteral("Panelgrph"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMinimumSize(360, 360);
}

void PannelloAnteprima::DisegnaSu(TCanvas* canvas, int cw, int ch) {
    if (!Disegna) return;
    MappaturaAnteprima m;
    m.Imposta(cw, ch, s_->EstensioniAnteprima, s_->FinestraAnteprima, s_->SpostamentoAnteprima);
    CanvasMappato mc(canvas, m.Mappa());
    mc.Font->Assign(s_->Font);
    mc.Pen->Color = clBlack;
    Ze_Dxf dxf(&mc);
    Disegna(dxf, &mc);
}

void PannelloAnteprima::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    QtCanvas c(&p);
    DisegnaSu(&c, width(), height());
}

void PannelloAnteprima::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton) s_->TrascinamentoAbilitato = true;
    if (!s_->TrascinamentoAbilitato) {
        QWidget::mousePressEvent(e);
        return;
    }
    s_->UltimoPuntoMouse = TPoint{e->position().toPoint().x(), e->position().toPoint().y()};
    s_->TrascinamentoInCorso = true;
}

void PannelloAnteprima::mouseMoveEvent(QMouseEvent* e) {
    if (!s_->TrascinamentoInCorso) return;
    const QPoint q = e->position().toPoint();
    s_->SpostamentoAnteprima[0] += q.x() - s_->UltimoPuntoMouse.x;
    s_->SpostamentoAnteprima[1] += q.y() - s_->UltimoPuntoMouse.y;
    s_->UltimoPuntoMouse = TPoint{q.x(), q.y()};
    update();
}

void PannelloAnteprima::mouseDoubleClickEvent(QMouseEvent* e) {
    if (DoppioClic) {
        DoppioClic();
        return;
    }
    QWidget::mouseDoubleClickEvent(e);
}

void PannelloAnteprima::mouseReleaseEvent(QMouseEvent* e) {
    if (!s_->TrascinamentoInCorso) return;
    const QPoint q = e->position().toPoint();
    s_->SpostamentoAnteprima[0] += q.x() - s_->UltimoPuntoMouse.x;
    s_->SpostamentoAnteprima[1] += q.y() - s_->UltimoPuntoMouse.y;
    s_->TrascinamentoInCorso = false;
    update();
}

// ---- pane font ----

namespace {

QColor ColoreQt(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

TColor ColoreT(const QColor& q) { return static_cast<TColor>(q.red() | (q.green() << 8) | (q.blue() << 16)); }

// The colour shown on its button.
void MostraColore(QPushButton* b, TColor c) {
    b->setStyleSheet(QStringLiteral("background-color: %1;").arg(ColoreQt(c).name()));
}

}  // namespace

bool ScegliFontAnteprima(QWidget* genitore, TFont& font) {
    QDialog d(genitore);
    d.setObjectName(QStringLiteral("FontDialog1"));
    d.setWindowTitle(T("Caratteri", "Font"));
    auto* l = new QVBoxLayout(&d);
    // The standard font chooser, without its own buttons, inside the dialog.
    auto* scelta = new QFontDialog(&d);
    scelta->setObjectName(QStringLiteral("SceltaFont"));
    scelta->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    scelta->setWindowFlags(Qt::Widget);
    QFont q(QString::fromStdString(font.Name));
    // A face that is not installed (the styles name Tahoma) is shown as the
    // installed face that stands for it: the chooser then finds its style
    // and size, and a change of one value keeps the others.
    if (!QFontDatabase::hasFamily(q.family())) q.setFamily(QFontInfo(q).family());
    q.setPointSize(std::max(1, std::abs(font.Size())));
    q.setBold(font.Style.Contains(fsBold));
    q.setItalic(font.Style.Contains(fsItalic));
    q.setUnderline(font.Style.Contains(fsUnderline));
    q.setStrikeOut(font.Style.Contains(fsStrikeOut));
    // The chooser picks the style by its name: the face's own name of the
    // weight and slant asked (the shortest, not a condensed variant).
    QString nomeStile;
    for (const QString& n : QFontDatabase::styles(q.family()))
        if (QFontDatabase::bold(q.family(), n) == q.bold() && QFontDatabase::italic(q.family(), n) == q.italic() &&
            (nomeStile.isEmpty() || n.size() < nomeStile.size()))
            nomeStile = n;
    if (!nomeStile.isEmpty()) q.setStyleName(nomeStile);
    scelta->setCurrentFont(q);
    // Enter or Esc inside the chooser answer for the whole dialog.
    QObject::connect(scelta, &QDialog::finished, &d, &QDialog::done);
    l->addWidget(scelta);
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(T("Colore", "Colour"), &d));
    auto* colore = new QPushButton(&d);
    colore->setObjectName(QStringLiteral("ColoreFont"));
    colore->setFixedWidth(60);
    TColor c = font.Color;
    MostraColore(colore, c);
    QObject::connect(colore, &QPushButton::clicked, &d, [&d, colore, &c] {
        QColorDialog cd(ColoreQt(c), &d);
        if (EseguiModale(&cd) != 1) return;
        c = ColoreT(cd.currentColor());
        MostraColore(colore, c);
    });
    riga->addWidget(colore);
    riga->addStretch(1);
    l->addLayout(riga);
    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(pulsanti, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(pulsanti, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    l->addWidget(pulsanti);
    if (EseguiModale(&d) != 1) return false;
    const QFont f = scelta->currentFont();
    font.Name = f.family().toStdString();
    if (f.pointSize() > 0) font.SetSize(f.pointSize());
    TFontStyles stile;
    if (f.bold()) stile << fsBold;
    if (f.italic()) stile << fsItalic;
    if (f.underline()) stile << fsUnderline;
    if (f.strikeOut()) stile << fsStrikeOut;
    font.Style = stile;
    font.Color = c;
    return true;
}

// ---- editor base ----

EditorIntervento::EditorIntervento(QWidget* genitore, int indice, cIntervento* intervento)
    : DialogoModale(genitore), IndiceIntervento(indice), Intervento(intervento) {
    // The walls' pictures are lettered in Times; the other editors use the
    // face of the dialog.
    const bool struttura = intervento && (intervento->TipoMuro() || intervento->TipoParatia());
    Anteprima.Font.Name = struttura ? "Times New Roman" : font().family().toStdString();
}

EditorIntervento::~EditorIntervento() = default;

void EditorIntervento::CreaAnteprima(bool colore, bool numeraVertici) {
    Panelgrph = new PannelloAnteprima(this, &Anteprima);
    Panelgrph->Disegna = [this](Ze_Dxf& dxf, TCanvas* c) { DisegnaAnteprima(dxf, c, true); };
    const int tipo = Intervento ? Intervento->Tipo : -1;
    const bool struttura = tipo == TIPO_MURO || tipo == TIPO_PARATIA;
    const bool gradoni = tipo == TIPO_GRADONE;
    // The walls' editors open the font dialog on a double click too.
    if (struttura) Panelgrph->DoppioClic = [this] { Caratteri1Click(); };
    PopupMenu1 = new QMenu(this);
    Caratteri1 = PopupMenu1->addAction(T("Caratteri", "Char"), this, &EditorIntervento::Caratteri1Click);
    if (colore)
        Colore1 = PopupMenu1->addAction(T("Colore", "Colour"), this,
                                        &EditorIntervento::Colore1Click);
    Copiaimmagina1 = PopupMenu1->addAction(T(gradoni ? "Copia immagina" : "Copia immagine", "Copy image"), this,
                                           &EditorIntervento::CopiaImmagineAnteprima);
    PopupMenu1->addSeparator();
    Rirpistina1 = PopupMenu1->addAction(T(gradoni ? "Rirpistina" : "Ripristina", "Home"), this,
                                        &EditorIntervento::Rirpistina1Click);
    if (numeraVertici) {
        PopupMenu1->addSeparator();
        Numeravertici1 =
            PopupMenu1->addAction(T("Numera vertici", "Numbers points"), this, &EditorIntervento::Numeravertici1Click);
    }
    Panelgrph->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Panelgrph, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Panelgrph->mapToGlobal(p)); });
}

void EditorIntervento::RidisegnaAnteprima() {
    if (Panelgrph) Panelgrph->update();
}

void EditorIntervento::Rirpistina1Click() {
    Anteprima.Ripristina();
    RidisegnaAnteprima();
}

void EditorIntervento::Caratteri1Click() {
    ScegliFontAnteprima(this, Anteprima.Font);
    RidisegnaAnteprima();
}

MappaturaAnteprima EditorIntervento::ImpostaVistaAnteprima() const {
    MappaturaAnteprima m;
    const int cw = Panelgrph ? Panelgrph->width() : width();
    const int ch = Panelgrph ? Panelgrph->height() : height();
    m.Imposta(cw, ch, Anteprima.EstensioniAnteprima, Anteprima.FinestraAnteprima, Anteprima.SpostamentoAnteprima);
    return m;
}

TCanvas* EditorIntervento::CanvasMisura() {
    if (!misura_) misura_ = std::make_unique<CanvasImmagine>(8, 8);
    return misura_->Canvas();
}

void EditorIntervento::Colore1Click() {
    QColorDialog d(ColoreQt(Intervento->Colore), this);
    if (EseguiModale(&d) != 1) return;
    // Shown at the next repaint.
    Intervento->Colore = ColoreT(d.currentColor());
}

void EditorIntervento::Numeravertici1Click() {
    Anteprima.NumeraVertici = !Anteprima.NumeraVertici;
    RidisegnaAnteprima();
}

QImage EditorIntervento::ImmagineAnteprima() {
    // As large as the dialog's client area, the picture mapped as on the
    // panel (zoom and pan included) from the top-left corner, with the pane
    // font; the screen-only marks (vertex numbers) are left out.
    CanvasImmagine img(std::max(1, width()), std::max(1, height()));
    const int modo = ModoDisegno;
    ModoDisegno = MODO_IMMAGINE;
    if (Panelgrph && Panelgrph->Disegna) {
        CanvasMappato mc(img.Canvas(), ImpostaVistaAnteprima().Mappa());
        mc.Font->Assign(Anteprima.Font);
        Ze_Dxf dxf(&mc);
        DisegnaAnteprima(dxf, &mc, false);
    }
    ModoDisegno = modo;
    return img.Immagine();
}

void EditorIntervento::CopiaImmagineAnteprima() {
    // The clipboard gets a bitmap: this platform has no metafile to offer.
    CopiaImmagineNegliAppunti(ImmagineAnteprima(), Lingua);
}

void EditorIntervento::wheelEvent(QWheelEvent* e) {
    // Turned toward the user (a negative delta) the wheel zooms in.
    Anteprima.Zoom(e->angleDelta().y());
    RidisegnaAnteprima();
    e->accept();
}

void EditorIntervento::EstensioniDaSagoma(int extra) {
    const double s = Anteprima.ScalaDisegno;
    const cPoligono& g = Intervento->Sagoma;
    if (g.NumeroVertici() > 0) {
        const PuntoR a = g.PuntoMinimo(), b = g.PuntoMassimo();
        Anteprima.ImpostaEstensioni(a.x * s, a.y * s, b.x * s, b.y * s, extra);
    } else {
        Anteprima.ImpostaEstensioni(0, 0, 0, 0, extra);
    }
    Anteprima.Font.Height = std::max(Anteprima.FinestraAnteprima[0], Anteprima.FinestraAnteprima[1]) / 20;
}

void EditorIntervento::FigliAnteprimaCambiati(int figli, const std::function<void()>& calcola) {
    const StatoAnteprima prima = Anteprima;
    const int contati = FigliEstensioni;
    calcola();
    if (figli == contati &&
        std::equal(prima.EstensioniAnteprima, prima.EstensioniAnteprima + 4, Anteprima.EstensioniAnteprima))
        std::copy(prima.FinestraAnteprima, prima.FinestraAnteprima + 2, Anteprima.FinestraAnteprima);
    RidisegnaAnteprima();
}

void EditorIntervento::AcquisisciCampi() {
    for (TZeEdit* e : findChildren<TZeEdit*>()) e->GetValue();
}

bool EditorIntervento::PosizioneLibera(PuntoR p) const {
    for (int j = 0; Pendio.Interventi && j < Pendio.NumeroInterventi; ++j) {
        if (j == IndiceIntervento) continue;
        if (Pendio.Interventi[j]->Posizione.Coincide(p)) return false;
    }
    return true;
}

TZeEdit* CampoNumerico(QWidget* genitore, QGridLayout* g, int riga, const QString& didascalia, double* var,
                       const LimiteCampo& limite, QLabel** etichetta) {
    auto* e = new TZeEdit(genitore);
    e->Vtype = TDOUBLE;
    e->VUnita = limite.Unita;
    e->VMinimo = limite.Minimo;
    e->VMassimo = limite.Massimo;
    e->VNumDec = limite.Decimali;
    e->SetVar(var, nullptr, nullptr, 0);
    e->setMaximumWidth(110);
    QLabel* l = RigaEdit(g, riga, genitore, didascalia, e);
    if (etichetta) *etichetta = l;
    return e;
}

TZeEdit* EditorIntervento::Campo(QWidget* genitore, QGridLayout* g, int riga, const char* it, const char* en,
                                 double* var, const LimiteCampo& limite, QLabel** etichetta) {
    return CampoNumerico(genitore, g, riga, T(it, en), var, limite, etichetta);
}

TZeEdit* EditorIntervento::CampoNome(QWidget* genitore, QLabel** didascalia) {
    auto* l = new QLabel(T("Descrizione intervento", "Description"), genitore);
    l->installEventFilter(this);
    nome_ = l;
    if (didascalia) *didascalia = l;
    auto* e = new TZeEdit(genitore);
    e->setObjectName(QStringLiteral("EditNome"));
    e->Vtype = TCHARP;
    e->setMaxLength(64);
    // The name field holds 63 bytes and its terminator.
    e->SetDimensioneBuffer(static_cast<int>(sizeof(Intervento->Nome)));
    e->SetVar(Intervento->Nome, nullptr, nullptr, 0);
    LimitaTestoAiFile(e);
    return e;
}

bool EditorIntervento::eventFilter(QObject* o, QEvent* e) {
    if (o == nome_ && e->type() == QEvent::MouseButtonDblClick) {
        DescrizioneAutomatica();
        return true;
    }
    return DialogoModale::eventFilter(o, e);
}

QWidget* EditorIntervento::CampiComuni(QWidget* genitore, double* x, TZeEdit** editX, TZeEdit** editScavo,
                                       TZeEdit** editSicurezza, TZeCheck** attivo) {
    auto* w = new QWidget(genitore);
    auto* g = new QGridLayout(w);
    *editX = Campo(w, g, 0, "Posizione X", "Position X", x, CAMPO_COORDINATA);
    *editScavo =
        Campo(w, g, 1, "Altezza scavo", "Height excavation", &Intervento->AltezzaScavo, CAMPO_INTERVENTO_ALTEZZA_SCAVO);
    *editSicurezza = Campo(w, g, 2, "Grado di sicurezza desiderato", "Desired security level",
                           &Intervento->GradoSicurezza, CAMPO_INTERVENTO_GRADO_SICUREZZA);
    *attivo = new TZeCheck(w);
    (*attivo)->setText(T("Intervento Attivo", "Active"));
    (*attivo)->setToolTip(T("Se l'intervento è attivo viene considerato nel calcolo", "An active retaining structure is taken into account in the analysis"));
    (*attivo)->SetVar(&Intervento->Attivo, 0);
    g->addWidget(*attivo, 3, 0, 1, 2);
    return w;
}

bool EditorIntervento::ApplicaPosizione(PuntoR& modificata, PuntoR iniziale) {
    if (modificata.x != iniziale.x) {
        modificata.y = Pendio.QuotaProfiloIntervento(modificata);
        Intervento->AssegnaPosizione(modificata);
    }
    Intervento->CostruisciSagoma();
    if (PosizioneLibera(Intervento->Posizione)) return true;
    Avviso("Attenzione: posizione intervento coincidente con intervento già presente!",
           "Attention: retaining structures with overlapping positions.!", 0);
    return false;
}

QHBoxLayout* EditorIntervento::CreaPulsanti(QWidget*, int aiuto, QPushButton** ok, QPushButton** annulla) {
    const PulsantiConferma p = CreaPulsantiConferma(this, "btOk", "btAnnulla", "btHelp", aiuto, T("&Accetta", "Accept"),
                                                    T("A&nnulla", "Cancel"));
    *ok = p.Accetta;
    *annulla = p.Annulla;
    return p.Riga;
}

void EditorIntervento::Avviso(const char* it, const char* en, int icona) {
    MostraMessaggioPiattaforma(Lingua == 1 ? en : it, "", MB_OK | icona);
}
