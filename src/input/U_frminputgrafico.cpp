#include "U_frminputgrafico.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Dati.h"
#include "Pl_messaggi.h"
#include "Pl_notifica.h"
#include "QtCanvas.h"
#include "U_carico.h"
#include "U_frmdistanza.h"
#include "U_frmoggetto.h"
#include "U_inputgrafico.h"
#include "U_listeventi.h"
#include "U_pendio.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"

std::function<bool(PuntoR, int)> InserisciInterventoGrafico;
TfrmInputGrafico* frmInputGrafico = nullptr;
int FaseGrafica = 0;
int StratoEvidenziato = -1;

namespace {

constexpr int LarghezzaBarraDestra = 36;
constexpr int AltezzaBarraBasso = 28;

}  // namespace

TfrmInputGrafico::TfrmInputGrafico(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QString::fromUtf8(Testo("Input grafico", "Graphical input")));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);

    barraDestra_ = new QWidget(this);
    auto* v = new QVBoxLayout(barraDestra_);
    v->setContentsMargins(2, 2, 2, 2);
    static const struct {
        int livello;
        const char* it;
        const char* en;
        const char* sigla;
    } livelli[] = {
        {LIVELLO_STRATI, "Stratigrafia", "Stratigraphy", "S"},  {LIVELLO_FALDA, "Falda", "Water table", "F"},
        {LIVELLO_PIEZOMETRICA, "Piezometrica", "Piezometric line", "P"},
        {LIVELLO_INTERVENTI, "Interventi", "Interventions", "I"}, {LIVELLO_CARICHI, "Carichi", "Loads", "C"},
    };
    for (const auto& l : livelli) {
        auto* b = new QToolButton(barraDestra_);
        b->setObjectName(QStringLiteral("btLivello%1").arg(l.livello));
        b->setText(QString::fromLatin1(l.sigla));
        b->setToolTip(QString::fromUtf8(Testo(l.it, l.en)));
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setChecked(l.livello == Livello);
        const int livello = l.livello;
        connect(b, &QToolButton::clicked, this, [this, livello] { ImpostaLivello(livello); });
        v->addWidget(b);
    }
    auto* ins = new QToolButton(barraDestra_);
    ins->setObjectName(QStringLiteral("btIns"));
    ins->setText(QStringLiteral("+"));
    ins->setToolTip(QString::fromUtf8(Testo("Inserisci", "Insert")));
    ins->setCheckable(true);
    connect(ins, &QToolButton::toggled, this,
            [this](bool on) { ImpostaStrumento(on ? STRUMENTO_INSERISCI : STRUMENTO_NESSUNO); });
    v->addWidget(ins);
    v->addStretch();

    barraBasso_ = new QWidget(this);
    auto* h = new QHBoxLayout(barraBasso_);
    h->setContentsMargins(2, 2, 2, 2);
    auto pulsante = [&](const char* nome, const char* testo, auto azione) {
        auto* b = new QToolButton(barraBasso_);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QString::fromUtf8(testo));
        connect(b, &QToolButton::clicked, this, azione);
        h->addWidget(b);
        return b;
    };
    pulsante("Zoomp", "+", [this] { ZoompClick(); });
    pulsante("Zoomm", "-", [this] { ZoommClick(); });
    pulsante("Zoomf", "[ ]", [this] { ZoomfClick(); });
    pulsante("Zoomt", "[*]", [this] { ZoomtClick(); });
    btPan_ = pulsante("btPan", "Pan", [this] { PanClick(btPan_->isChecked()); });
    btPan_->setCheckable(true);
    Panel1 = new QLabel(barraBasso_);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    h->addWidget(Panel1, 1);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("PopupMenu1"));
    menu_->addAction(QString::fromUtf8(Testo("Annulla", "Undo")), this, [this] { Annulla1Click(); });
    menu_->addSeparator();
    menu_->addAction(QString::fromUtf8(Testo("Distanza", "Distance")), this, [this] { Distanza1Click(); });
    menu_->addAction(QString::fromUtf8(Testo("Specchia", "Mirror")), this, [this] { Specchia1Click(); });
    menu_->addSeparator();
    menu_->addAction(QString::fromUtf8(Testo("Cancella tutto", "Delete all")), this, [this] { Cancellatutto1Click(); });

    AggiornaPuntiAggancio();
    InvalidaElencoOggetti();
    resize(900, 560);
    ZoomTutto(Vista);
}

TfrmInputGrafico::~TfrmInputGrafico() {
    delete frmOggetto;
    delete frmDistanza;
    LiberaEventiSuperfici();
    if (frmInputGrafico == this) frmInputGrafico = nullptr;
}

TfrmInputGrafico* ApriFinestraInputGrafico(QWidget* parent) {
    if (!frmInputGrafico) {
        frmInputGrafico = new TfrmInputGrafico(parent);
        frmInputGrafico->setAttribute(Qt::WA_DeleteOnClose);
        if (parent) frmInputGrafico->setWindowFlag(Qt::Window);
    } else {
        ZoomTutto(frmInputGrafico->Vista);
    }
    frmInputGrafico->show();
    frmInputGrafico->raise();
    return frmInputGrafico;
}

// ---- layers and tools ----

void TfrmInputGrafico::ImpostaLivello(int livello) {
    Livello = livello;
    if (auto* b = findChild<QToolButton*>(QStringLiteral("btLivello%1").arg(livello))) b->setChecked(true);
    PolilineaInCorso.Svuota();
    CaricoInCorso = 0;
    ZoomTutto(Vista);
    update();
}

void TfrmInputGrafico::ImpostaStrumento(int strumento) {
    Strumento = strumento;
    if (auto* b = findChild<QToolButton*>(QStringLiteral("btIns"))) {
        const QSignalBlocker blocco(b);
        b->setChecked(strumento == STRUMENTO_INSERISCI);
    }
    PolilineaInCorso.Svuota();
    CaricoInCorso = 0;
    update();
}

// ---- mapping and drawing ----

QSize TfrmInputGrafico::AreaLibera() const {
    return QSize(std::max(0, width() - LarghezzaBarraDestra), std::max(0, height() - AltezzaBarraBasso));
}

bool TfrmInputGrafico::ImpostaMappatura(Mappatura& m) const {
    const QSize a = AreaLibera();
    return ::ImpostaMappatura(Vista, a.width(), a.height(), m);
}

TPoint TfrmInputGrafico::Logico(QPoint device) const {
    Mappatura m;
    ImpostaMappatura(m);
    return m.DispositivoALogico(TPoint(device.x(), device.y()));
}

void TfrmInputGrafico::Disegna(TCanvas* canvas, int w, int h) const {
    DisegnaVistaInput(canvas, w, h, Vista, Livello, &PolilineaInCorso);
}

void TfrmInputGrafico::DisegnaModello(Ze_Dxf dxf) const { DisegnaModelloInput(dxf, Livello, &PolilineaInCorso); }

int TfrmInputGrafico::EsportaDxf(const std::string& percorso) const {
    const QSize a = AreaLibera();
    Mappatura m;
    if (!ImpostaMappatura(m)) return 0;
    CanvasImmagine im(std::max(1, a.width()), std::max(1, a.height()));
    CanvasMappato c(im.Canvas(), m);
    const int modo = ModoDisegno;
    ModoDisegno = MODO_DXF;
    Ze_Dxf dxf(&c);
    int ok = ApriDxf(dxf, percorso);
    if (ok) {
        DisegnaModello(dxf);
        ok = ChiudiDxf(dxf);
    }
    ModoDisegno = modo;
    return ok;
}

QImage TfrmInputGrafico::Immagine() const {
    const QSize a = AreaLibera();
    CanvasImmagine im(std::max(1, a.width()), std::max(1, a.height()));
    Disegna(im.Canvas(), a.width(), a.height());
    return im.Immagine();
}

void TfrmInputGrafico::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QSize a = AreaLibera();
    p.setClipRect(0, 0, a.width(), a.height());
    QtCanvas canvas(&p);
    Disegna(&canvas, a.width(), a.height());
    // The zoom rectangle being drawn.
    Mappatura m;
    if (Vista.BandaAttiva && ImpostaMappatura(m)) {
        const TPoint b0 = m.LogicoADispositivo(TPoint(Vista.InizioBandaX, Vista.InizioBandaY));
        const TPoint b1 = m.LogicoADispositivo(TPoint(Vista.FineBandaX, Vista.FineBandaY));
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(QPoint(b0.x, b0.y), QPoint(b1.x, b1.y)).normalized());
    }
}

void TfrmInputGrafico::resizeEvent(QResizeEvent*) {
    const QSize a = AreaLibera();
    barraDestra_->setGeometry(a.width(), 0, LarghezzaBarraDestra, a.height());
    barraBasso_->setGeometry(0, a.height(), width(), AltezzaBarraBasso);
    Vista.PanX = Vista.PanY = 0;
    update();
}

// ---- navigation ----

void TfrmInputGrafico::ZoompClick() {
    ZoomAvanti(Vista);
    update();
}

void TfrmInputGrafico::ZoommClick() {
    if (ZoomIndietro(Vista)) update();
}

void TfrmInputGrafico::ZoomfClick() {
    ModoPan = 0;
    ModoZoomDinamico = 0;
    ModoZoomFinestra = 1;
}

void TfrmInputGrafico::ZoomD1Click() {
    ModoPan = 0;
    ModoZoomFinestra = 0;
    ModoZoomDinamico = 1;
}

void TfrmInputGrafico::ZoomtClick() {
    ZoomTutto(Vista);
    Vista.PanX = Vista.PanY = 0;
    update();
}

void TfrmInputGrafico::PanClick(bool giu) {
    ModoZoomDinamico = 0;
    ModoPan = giu ? 1 : 0;
    setCursor(giu ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

void TfrmInputGrafico::PassoClick(int direzione) {
    PassoPan(Vista, direzione);
    update();
}

// ---- mouse ----

void TfrmInputGrafico::mousePressEvent(QMouseEvent* e) {
    const QPoint d = e->position().toPoint();
    Mappatura m;
    if (!ImpostaMappatura(m)) return;
    if (e->button() == Qt::MiddleButton) ModoPan = 1;
    if (ModoZoomFinestra) {
        IniziaFinestraZoom(m, Vista, d.x(), d.y());
        return;
    }
    if (ModoPan || ModoZoomDinamico) {
        UltimoPunto = d;
        TipoTrascinamento = ModoPan ? 1 : 2;
        return;
    }
    if (e->button() == Qt::RightButton && (Strumento == STRUMENTO_NESSUNO || PolilineaInCorso.NumeroVertici() == 0)) {
        menu_->popup(e->globalPosition().toPoint());
        return;
    }
    const TPoint p = m.DispositivoALogico(TPoint(d.x(), d.y()));
    if (ModoDistanza && e->button() == Qt::LeftButton) {
        const PuntoR q = AgganciaPuntoSchermo(p.x, p.y, AgganciaGriglia, 1);
        if (StatoDistanza != 1) {
            InizioDistanza = q;
            StatoDistanza = 1;
            return;
        }
        StatoDistanza = -1;
        ModoDistanza = 0;
        if (frmDistanza) {
            frmDistanza->MostraDistanza(InizioDistanza, q);
        } else {
            auto* f = new TfrmDistanza(this, InizioDistanza, q);
            f->setAttribute(Qt::WA_DeleteOnClose);
        }
        frmDistanza->show();
        return;
    }
    if (Strumento == STRUMENTO_NESSUNO) return;
    const PuntoR q = AgganciaPuntoSchermo(p.x, p.y, AgganciaGriglia, 1);
    Comando(e->button(), e->modifiers(), p, q);
}

void TfrmInputGrafico::mouseMoveEvent(QMouseEvent* e) {
    const QPoint d = e->position().toPoint();
    Mappatura m;
    if (!ImpostaMappatura(m)) return;
    const TPoint p = m.DispositivoALogico(TPoint(d.x(), d.y()));
    const double s = ScalaDisegno;
    Panel1->setText(QString::fromUtf8("X = " + TestoValoreUnita(p.x / s, LUNG1, 2) +
                                      ";  Y = " + TestoValoreUnita(p.y / s, LUNG1, 2)));
    if (Vista.BandaAttiva) {
        Vista.FineBandaX = p.x;
        Vista.FineBandaY = p.y;
        update();
        return;
    }
    if (ModoInterroga && TipoTrascinamento == 0) {
        const int k = OggettoVicino(PuntoR(p.x / s, p.y / s), FiltroOggetti);
        if (k < 0) return;
        OggettoCorrente = ElencoOggetti[static_cast<size_t>(k)];
        if (frmOggetto) frmOggetto->Descrivi(OggettoCorrente);
        return;
    }
    if (TipoTrascinamento == 1) {
        TrascinaPan(m, Vista, TPoint(UltimoPunto.x(), UltimoPunto.y()), TPoint(d.x(), d.y()));
        UltimoPunto = d;
        update();
        return;
    }
    if (TipoTrascinamento == 2) {
        const int dy = d.y() - UltimoPunto.y();
        if (std::abs(dy) < 20) return;
        if (dy < 0)
            ZoompClick();
        else
            ZoommClick();
        UltimoPunto.setY(d.y());
    }
}

void TfrmInputGrafico::mouseReleaseEvent(QMouseEvent* e) {
    if (TipoTrascinamento == 1) {
        TipoTrascinamento = 0;
        if (!btPan_->isChecked()) ModoPan = 0;
        update();
        return;
    }
    if (TipoTrascinamento == 2) {
        TipoTrascinamento = 0;
        update();
        return;
    }
    if (Vista.BandaAttiva) {
        const TPoint p = Logico(e->position().toPoint());
        Vista.FineBandaX = p.x;
        Vista.FineBandaY = p.y;
        ModoZoomFinestra = 0;
        ConcludiFinestraZoom(Vista);
        update();
        return;
    }
    // Shift held at the release frees the next point from the grid.
    AgganciaGriglia = (e->modifiers() & Qt::ShiftModifier) ? 0 : 1;
}

void TfrmInputGrafico::wheelEvent(QWheelEvent* e) {
    if (e->angleDelta().y() < 0) {
        if (ZoomIndietro(Vista)) update();
    } else {
        ZoomAvanti(Vista);
        update();
    }
}

// ---- keys ----

void TfrmInputGrafico::keyPressEvent(QKeyEvent* e) {
    const bool alt = e->modifiers() & Qt::AltModifier;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool tastierino = e->modifiers() & Qt::KeypadModifier;
    switch (e->key()) {
        case Qt::Key_Backspace:
            if (Strumento == STRUMENTO_INSERISCI)
                AnnullaUltimoPunto();
            else if (alt && AnnullaDisponibile)
                Annulla1Click();
            return;
        case Qt::Key_Escape:
            if (Strumento == STRUMENTO_INSERISCI) AnnullaUltimoPunto();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F5:
            if (Livello == LIVELLO_STRATI && Pendio.NumeroSuperfici > 0) {
                SalvaEvento(5);
                if (Pendio.SpostaVerticale(Estensione.Estremo.y, Estensione.Origine.y, shift ? -1.0 : 1.0))
                    TerminaModifica();
            }
            return;
        case Qt::Key_I:
            if (shift) btInterrogaClick(!ModoInterroga);
            return;
        case Qt::Key_Home: ZoomtClick(); return;
        case Qt::Key_Left: PassoClick(0); return;
        case Qt::Key_Right: PassoClick(1); return;
        case Qt::Key_Up: PassoClick(2); return;
        case Qt::Key_Down: PassoClick(3); return;
        case Qt::Key_Plus:
            if (tastierino) ZoompClick();
            return;
        case Qt::Key_Minus:
            if (tastierino) ZoommClick();
            return;
        default: QWidget::keyPressEvent(e);
    }
}

void TfrmInputGrafico::btInterrogaClick(bool giu) {
    ModoInterroga = giu ? 1 : 0;
    if (giu) {
        FiltroOggetti = -1;
        InvalidaElencoOggetti();
        if (!frmOggetto) {
            auto* f = new TfrmOggetto(this);
            f->setAttribute(Qt::WA_DeleteOnClose);
            connect(f->btFiltro, &QToolButton::toggled, this,
                    [this](bool on) { FiltroOggetti = on ? Livello : -1; });
        }
        frmOggetto->show();
    } else if (frmOggetto) {
        frmOggetto->close();
    }
}

// ---- editing commands ----

void TfrmInputGrafico::Comando(Qt::MouseButton bottone, Qt::KeyboardModifiers stato, TPoint p, PuntoR q) {
    switch (Livello) {
        case LIVELLO_STRATI: ComandoStrati(bottone, stato, p); break;
        case LIVELLO_FALDA:
        case LIVELLO_PIEZOMETRICA: ComandoFalde(bottone, stato, q); break;
        case LIVELLO_INTERVENTI: ComandoInterventi(bottone, stato, q); break;
        case LIVELLO_CARICHI: ComandoCarichi(bottone, stato, q); break;
        case LIVELLO_SUPERFICI: ComandoSuperficiRottura(bottone, stato, p); break;
        default: break;
    }
}

bool TfrmInputGrafico::PolilineaConclusa(Qt::MouseButton bottone, PuntoR q) {
    if (bottone == Qt::LeftButton) {
        PolilineaInCorso.Aggiungi(q);
        update();
        return false;
    }
    return bottone == Qt::RightButton && PolilineaInCorso.NumeroVertici() >= 2;
}

void TfrmInputGrafico::AnnullaUltimoPunto() {
    if (Livello == LIVELLO_CARICHI && CaricoInCorso) {
        CaricoInCorso = 0;
        return;
    }
    const int n = PolilineaInCorso.NumeroVertici();
    if (n > 0) {
        PolilineaInCorso.EliminaVertice(n - 1);
        update();
    }
}

void TfrmInputGrafico::TerminaModifica() {
    LavoroModificato = 1;
    AggiornaPuntiAggancio();
    InvalidaElencoOggetti();
    NotificaFinestraPrincipale(-1);
    update();
}

void TfrmInputGrafico::Annulla1Click() {
    if (Livello == LIVELLO_SUPERFICI) {
        if (AnnullaEventoSuperfici()) update();
        return;
    }
    if (!Annulla()) return;
    ContatoriLavoro.RisultatiPresenti = 0;
    ZoomTutto(Vista);
    if (Pendio.NumeroSuperfici == 0) {
        Livello = LIVELLO_STRATI;
        Strumento = STRUMENTO_NESSUNO;
    }
    update();
}

void TfrmInputGrafico::Distanza1Click() {
    ModoDistanza = 1;
    StatoDistanza = 0;
}

void TfrmInputGrafico::Specchia1Click() {
    if (MessageDlg(Testo("Specchia ascisse X\n Vuoi continuare ?", "Mirror the x-axis?"), mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    // Every object is mirrored about the middle of the extent.
    SalvaEvento(EVENTO_MUOVI_PUNTO_SUPERFICIE);  // recorded as a move of the surface points
    Pendio.Specchia(Estensione.Origine.x + Estensione.Estremo.x);
    TerminaModifica();
}

void TfrmInputGrafico::Cancellatutto1Click() {
    if (MessageDlg(Testo("Attenzione!! E' stata richiesta la cancellazione di tutta la stratigrafia.\n Vuoi continuare ?",
                         "Attention!! Delete all stratigraphy?"),
                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    SalvaEvento(EVENTO_CANCELLA_TUTTO);
    RicreaPendio();
    SuperficiRottura.Azzera();
    PolilineaInCorso.Svuota();
    TerminaModifica();
}

bool TfrmInputGrafico::Annulla() {
    if (!AnnullaEvento()) return false;
    TerminaModifica();
    return true;
}
