#include "U_frmgrafica.h"
#include "Zelingua.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "Pl_notifica.h"
#include "QtAvanzamento.h"
#include "QtCanvas.h"
#include "QtRisponditore.h"
#include "QtSchermo.h"
#include "U_iconegrafica.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
#include "U_disegnodiagrammi.h"
#include "U_frmdettaglisensitivita.h"
#include "U_frmdiagrammafs.h"
#include "U_frmgraficaacc.h"
#include "U_frmopzdiagrammi.h"
#include "U_frmgrphstriscia2.h"
#include "U_frmvaluedia.h"
#include "U_frmopzgrafica.h"
#include "U_frmopzvis.h"
#include "U_parametri.h"
#include "U_pendio.h"
#include "U_progetto.h"
#include "U_ricalcolo.h"
#include "U_spostamento.h"
#include "U_striscia.h"
#include "U_frmcarstrisce.h"
#include "U_frmtrasforma.h"
#include "U_comandirisultati.h"
#include "U_frmcerchi.h"
#include "U_frmselcerchio.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Ze_utility2.h"

TfrmGrafica* frmGrafica = nullptr;
std::function<std::string()> TfrmGrafica::DialogoEsporta;

namespace {

// The choice of the surfaces of view 7 among this many or more is a long
// work (as their drawing is).
constexpr int SUPERFICI_SELEZIONE_LUNGA = 20000;
constexpr int LarghezzaBarraDestra = 34;
constexpr int AltezzaBarraBassa = 34;
// The images of the view buttons and of the bottom bar's buttons.
constexpr int LatoImmagineDestra = 24;
constexpr int LatoImmagineBassa = 20;
// The pictures of the zoom button by the mode of its menu (the order of
// SegnaZoom's numbers).
constexpr IconaGrafica ImmaginiZoom[] = {IconaGrafica::ZoomPiu, IconaGrafica::ZoomMeno, IconaGrafica::ZoomFinestra,
                                         IconaGrafica::ZoomTutto, IconaGrafica::ZoomDinamico};
constexpr IconaGrafica ImmaginiMuovi[] = {IconaGrafica::Sinistra, IconaGrafica::Destra, IconaGrafica::Su,
                                          IconaGrafica::Giu};


// A tool bar drawn with a silver-to-white gradient under its buttons.
class BarraGradiente : public QWidget {
public:
    BarraGradiente(QWidget* genitore, bool verticale) : QWidget(genitore), verticale_(verticale) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, verticale_ ? width() : 0, verticale_ ? 0 : height());
        g.setColorAt(0, QColor(0xC0, 0xC0, 0xC0));
        g.setColorAt(1, Qt::white);
        p.fillRect(rect(), g);
    }

private:
    bool verticale_;
};

QToolButton* Pulsante(QWidget* barra, const char* nome, const char* testo, IconaGrafica icona, int lato,
                      bool verifica, int larghezza, int altezza) {
    auto* b = new QToolButton(barra);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QString::fromUtf8(testo));
    // The picture only: the text stays for the accessibility tools.
    b->setIcon(IconaStrumento(icona, lato));
    b->setIconSize(QSize(lato, lato));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setCheckable(verifica);
    b->setAutoRaise(true);
    b->setFixedSize(larghezza, altezza);
    b->setFocusPolicy(Qt::NoFocus);
    QFont f = b->font();
    f.setPointSize(7);
    b->setFont(f);
    if (barra->layout()) barra->layout()->addWidget(b);
    return b;
}

void Giu(QToolButton* b, bool giu) {
    if (!b) return;
    const QSignalBlocker blocco(b);
    b->setChecked(giu);
}

}  // namespace

int RigheInchiostro(const QImage& im) {
    int prima = -1, ultima = -1;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (qGray(im.pixel(x, y)) < 128) {
                if (prima < 0) prima = y;
                ultima = y;
                break;
            }
    return prima < 0 ? 0 : ultima - prima + 1;
}

namespace {

// The height of the capital letters a font of the device height h draws
// (its face, style and sign from f), measured on the drawn "H".
int MaiuscoleDisegnate(const TFont& f, int h) {
    const int lato = 3 * std::abs(h) + 8;
    CanvasImmagine im(lato, lato, clWhite);
    TCanvas* c = im.Canvas();
    c->Font->Assign(f);
    c->Font->Height = h;
    c->Font->Orientation = 0;
    c->Font->Color = clBlack;
    c->Font->Style = TFontStyles();
    c->SetTextAlign(TA_LEFT | TA_TOP);
    c->SetBkMode(TRANSPARENT);
    c->TextOut(4, 4, "H");
    return RigheInchiostro(im.Immagine());
}

}  // namespace

void ImpostaTestoMinimo(StatoGrafica& stato) {
    if (stato.MaiuscoleMinime > 0.0)
        stato.TestoMinimoDispositivo = std::max(stato.TestoMinimoDispositivo,
                                                std::abs(AltezzaFontPerMaiuscole(stato.FontQuoteAltimetriche,
                                                                                 stato.MaiuscoleMinime)));
}

double AltezzaMaiuscoleInterfaccia() {
    // The menu's font, as the window's menus show it.
    const QFont f = QApplication::font("QMenu");
    const QFontMetrics m(f);
    QImage im(4 * m.height() + 8, 3 * m.height() + 8, QImage::Format_RGB32);
    im.fill(Qt::white);
    {
        QPainter p(&im);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(4, 4 + m.ascent(), QStringLiteral("H"));
    }
    return RigheInchiostro(im);
}

int AltezzaFontPerMaiuscole(const TFont& f, double maiuscole) {
    if (!(maiuscole > 0.0)) return 0;
    maiuscole = std::min(maiuscole, 1000.0);
    const int segno = f.Height > 0 ? 1 : -1;
    struct Chiave {
        std::string nome;
        int segno;
        int decimi;
        bool operator<(const Chiave& o) const {
            return std::tie(nome, segno, decimi) < std::tie(o.nome, o.segno, o.decimi);
        }
    };
    static std::map<Chiave, int> trovate;
    const Chiave k{f.Name, segno, static_cast<int>(std::ceil(maiuscole * 10.0))};
    if (const auto i = trovate.find(k); i != trovate.end()) return i->second;
    // From the proportion of a large letter, then up (or down) a unit at a
    // time to the least height whose capitals reach the floor.
    const int grande = MaiuscoleDisegnate(f, segno * 200);
    int h = grande > 0 ? static_cast<int>(std::ceil(maiuscole * 200.0 / grande)) : static_cast<int>(maiuscole * 2);
    h = std::clamp(h, 1, 3000);
    while (h < 3000 && MaiuscoleDisegnate(f, segno * h) < maiuscole) ++h;
    while (h > 1 && MaiuscoleDisegnate(f, segno * (h - 1)) >= maiuscole) --h;
    trovate[k] = segno * h;
    return segno * h;
}

FontLeggibili::FontLeggibili(StatoGrafica& stato, double scala) : stato_(stato) {
    TFont* fonts[] = {&stato.FontQuoteParziali, &stato.FontQuoteProgressive, &stato.FontQuoteAltimetriche,
                      &stato.FontQuoteInterventi, &stato.FontCarichi,      &stato.FontGenerale,
                      &stato.FontNumeriNodi,      &stato.FontTerreni,      &stato.FontSuperfici,
                      &stato.FontQuinto,          &stato.FontVista[0],     &stato.FontVista[1],
                      &stato.FontDialogo};
    for (TFont* f : fonts) prima_.push_back(*f);
    if (!(stato.MaiuscoleMinime > 0.0) || !(scala > 0.0) || !std::isfinite(scala)) return;
    for (TFont* f : fonts) {
        // A larger size given by the font button raises the floor with it,
        // a smaller one never takes the text under it.
        const double quota = QuotaFont(stato, *f);
        const int dispositivo = std::abs(AltezzaFontPerMaiuscole(*f, stato.MaiuscoleMinime * quota));
        const double logica = std::ceil(dispositivo / scala);
        if (f->Height != 0 && std::abs(f->Height) >= logica) continue;
        const int segno = f->Height > 0 ? 1 : -1;
        f->Height = segno * static_cast<int>(std::min(logica, 1.0e9));
    }
}

FontLeggibili::~FontLeggibili() {
    TFont* fonts[] = {&stato_.FontQuoteParziali, &stato_.FontQuoteProgressive, &stato_.FontQuoteAltimetriche,
                      &stato_.FontQuoteInterventi, &stato_.FontCarichi,      &stato_.FontGenerale,
                      &stato_.FontNumeriNodi,      &stato_.FontTerreni,      &stato_.FontSuperfici,
                      &stato_.FontQuinto,          &stato_.FontVista[0],     &stato_.FontVista[1],
                      &stato_.FontDialogo};
    for (size_t i = 0; i < prima_.size(); ++i) *fonts[i] = prima_[i];
}

void DisegnaConTestiPosti(TfrmGrafica& w, Ze_Dxf& d) {
    RegistroTesti locale;
    TRect area;
    if (d.Canvas && d.Canvas->AreaDisegno(area))
        locale = RegistroTesti({std::min(area.Left, area.Right), std::min(area.Top, area.Bottom),
                                std::max(area.Left, area.Right), std::max(area.Top, area.Bottom)});
    // Every text waits for the whole picture: each is placed knowing all
    // its lines.
    locale.Linee = true;
    locale.Differito = true;
    Ze_Dxf posto = d;
    posto.Testi = &locale;
    w.Disegna(&posto);
    locale.Concludi();
}

// ---------------------------------------------------------------------------
// Creation and closing.

TfrmGrafica* ApriFinestraGrafica(QWidget* parent) {
    const bool nuova = frmGrafica == nullptr;
    if (nuova) {
        frmGrafica = new TfrmGrafica(nullptr);
        frmGrafica->setAttribute(Qt::WA_DeleteOnClose);
        frmGrafica->resize(1000, 640);
    }
    // A maximised child of the main window's area, under its menus and tool
    // bar; on its own (a window of its owner) where there is no such area.
    if (MostraFiglioMdi(frmGrafica, parent)) return frmGrafica;
    if (nuova && parent) frmGrafica->setParent(parent, Qt::Window);
    frmGrafica->show();
    frmGrafica->raise();
    frmGrafica->activateWindow();
    return frmGrafica;
}

TfrmGrafica::TfrmGrafica(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmGrafica"));
    setWindowTitle(QStringLiteral("Grafica"));
    setMouseTracking(true);
    // Its wheel and middle-button pan stay while the commands are locked.
    ImpostaVistaNavigabile(this);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Room for the view buttons and a drawing when the window is not maximised.
    setMinimumSize(480, 400);
    Stato.ColoreSfondo = clWhite;
    StrisciaCorrente = -1;
    InterventoCorrente = -1;
    CostruisciBarre();
    costruita_ = true;
    ScriviContatore();
    if (RisultatiPresenti()) MostraMetodo();
    InizializzaFont();
    btProfiloClick();
    TraduciTesti();
    AggiornaAbilitazione();
    CollegaRelazione();
}

TfrmGrafica::~TfrmGrafica() {
    costruita_ = false;
    LiberaRelazione();
    if (frmGrafica == this) frmGrafica = nullptr;
    delete Spostamenti;
    Spostamenti = nullptr;
}

void TfrmGrafica::closeEvent(QCloseEvent* e) {
    if (rendendo_) {
        // The render reads the window's state: it stops first, then the
        // window closes.
        RichiestaInterruzione = 1;
        chiusuraRinviata_ = true;
        e->ignore();
        return;
    }
    ChiudiFinestreCollegate();
    ScollegaRelazione();
    delete Spostamenti;
    Spostamenti = nullptr;
    FiltroCondizioni.reset();
    if (frmGrafica == this) frmGrafica = nullptr;
    QWidget::closeEvent(e);
}

void TfrmGrafica::CostruisciBarre() {
    ToolBarR = new BarraGradiente(this, true);
    ToolBarR->setObjectName(QStringLiteral("ToolBarR"));
    auto* lr = new QVBoxLayout(ToolBarR);
    lr->setContentsMargins(0, 0, 0, 0);
    lr->setSpacing(0);
    // A button of a bar from its row: its click runs the command (none for
    // the buttons wired below).
    struct Voce {
        QToolButton** pulsante;
        const char* nome;
        const char* testo;
        IconaGrafica icona;
        bool verifica;
        void (TfrmGrafica::*comando)();
    };
    auto crea = [this](QWidget* barra, const Voce& v, int lato, int larghezza, int altezza) {
        *v.pulsante = Pulsante(barra, v.nome, v.testo, v.icona, lato, v.verifica, larghezza, altezza);
        if (v.comando) connect(*v.pulsante, &QToolButton::clicked, this, [this, c = v.comando] { (this->*c)(); });
    };
    const Voce viste[] = {
        {&btProfilo, "btProfilo", "Prof", IconaGrafica::Profilo, true, &TfrmGrafica::btProfiloClick},
        {&btMagliaC, "btMagliaC", "Magl", IconaGrafica::Maglia, true, &TfrmGrafica::btMagliaCClick},
        {&btCurveL, "btCurveL", "Curv", IconaGrafica::CurveLivello, true, &TfrmGrafica::btCurveLClick},
        {&btMappaC, "btMappaC", "Map", IconaGrafica::Mappa, true, &TfrmGrafica::btMappaCClick},
        {&btCerchi, "btCerchi", "C/R", IconaGrafica::Cerchi, true, &TfrmGrafica::btCerchiClick},
        {&btStrisce, "btStrisce", "Str", IconaGrafica::Strisce, true, &TfrmGrafica::btStrisceClick},
        {&btCarStriscia, "btCarStriscia", "Det", IconaGrafica::DettagliStriscia, true,
         &TfrmGrafica::btCarStrisciaClick},
        {&btSuperCond, "btSuperCond", "Cond", IconaGrafica::Condizioni, false, &TfrmGrafica::btSuperCondClick},
        {&btEAFS, "btEAFS", "Sens", IconaGrafica::Sensitivita, true, &TfrmGrafica::btEAFSClick},
        {&btAcc, "btAcc", "Acc", IconaGrafica::Accelerogramma, true, &TfrmGrafica::btAccClick},
        {&btResInterv, "btResInterv", "Res", IconaGrafica::ResistenzaInterventi, true,
         &TfrmGrafica::btResIntervClick},
    };
    for (const Voce& v : viste) crea(ToolBarR, v, LatoImmagineDestra, LarghezzaBarraDestra, 30);
    lr->addStretch(1);

    ToolBarDown = new BarraGradiente(this, false);
    ToolBarDown->setObjectName(QStringLiteral("ToolBarDown"));
    auto* ld = new QHBoxLayout(ToolBarDown);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setSpacing(0);
    auto basso = [&](const Voce& v) { crea(ToolBarDown, v, LatoImmagineBassa, 30, AltezzaBarraBassa); };
    const Voce comandi[] = {
        {&btZoom, "btZoom", "+", IconaGrafica::ZoomPiu, false, &TfrmGrafica::btZoomClick},
        {&btMuovi, "btMuovi", "<-", IconaGrafica::Sinistra, false, &TfrmGrafica::btMuoviClick},
        {&btPan, "btPan", "Pan", IconaGrafica::Pan, true, nullptr},
        {&btChar, "btChar", "Aa", IconaGrafica::Caratteri, false, &TfrmGrafica::btCharClick},
        {&btColor, "btColor", "Col", IconaGrafica::Colore, false, &TfrmGrafica::btColorClick},
        {&btDida, "btDida", "Dida", IconaGrafica::Didascalia, false, &TfrmGrafica::btDidaClick},
        {&btOpz, "btOpz", "Opz", IconaGrafica::Opzioni, false, &TfrmGrafica::btOpzClick},
        {&btQuote, "btQuote", "Quo", IconaGrafica::Quote, false, &TfrmGrafica::btQuoteClick},
        {&btDxf, "btDxf", "Exp", IconaGrafica::Esporta, false, &TfrmGrafica::btDxfClick},
        {&ToolButton1, "ToolButton1", "Imp", IconaGrafica::Pagine, false, &TfrmGrafica::ToolButton1Click},
        {&btPreview, "btPreview", "Prev", IconaGrafica::Anteprima, false, &TfrmGrafica::btPreviewClick},
        {&btHelp, "btHelp", "?", IconaGrafica::Aiuto, false, &TfrmGrafica::btHelpClick},
    };
    for (const Voce& v : comandi) basso(v);
    // Room for the arrow of their menus.
    btZoom->setFixedWidth(44);
    btMuovi->setFixedWidth(44);
    Panel1 = new QLabel(ToolBarDown);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedWidth(180);
    ld->addWidget(Panel1);
    ld->addSpacing(8);
    basso({&btCaratter, "btCaratter", "Det", IconaGrafica::DettagliSuperficie, false, nullptr});
    basso({&btprec, "btprec", "<", IconaGrafica::Precedente, false, &TfrmGrafica::btprecClick});
    PC = new QLabel(ToolBarDown);
    PC->setObjectName(QStringLiteral("PC"));
    PC->setFrameShape(QFrame::Panel);
    // Wide enough for the longest counter of the language: a case with both
    // seismic directions.
    const QString contatore = QStringLiteral("99999 / 99999  ") +
                              T(" [caso A2M2 * sisma H - V]", " [case A2M2 * seismic H - V]");
    PC->setFixedWidth(std::max(220, PC->fontMetrics().horizontalAdvance(contatore) + 2 * PC->frameWidth() + 8));
    PC->setCursor(Qt::PointingHandCursor);
    ld->addWidget(PC);
    basso({&btsucc, "btsucc", ">", IconaGrafica::Successiva, false, &TfrmGrafica::btsuccClick});
    PM = new QLabel(ToolBarDown);
    PM->setObjectName(QStringLiteral("PM"));
    PM->setFrameShape(QFrame::Panel);
    ScriviMetodo(QStringLiteral("---"));
    ld->addWidget(PM);
    ld->addStretch(1);
    PC->installEventFilter(this);
    PM->installEventFilter(this);

    PopupMenuZoom = new QMenu(this);
    Zoomp = PopupMenuZoom->addAction(QStringLiteral("+"), this, [this] { ZoompClick(); });
    Zoomm = PopupMenuZoom->addAction(QStringLiteral("-"), this, [this] { ZoommClick(); });
    Zoomf = PopupMenuZoom->addAction(QStringLiteral("[ ]"), this, [this] { ZoomfClick(); });
    ZoomD1 = PopupMenuZoom->addAction(QStringLiteral("+/-"), this, [this] { ZoomD1Click(); });
    Zoomt = PopupMenuZoom->addAction(QStringLiteral("[=]"), this, [this] { ZoomtClick(); });
    for (QAction* a : {Zoomp, Zoomm, Zoomf, ZoomD1, Zoomt}) a->setCheckable(true);
    {
        QAction* voci[] = {Zoomp, Zoomm, Zoomf, Zoomt, ZoomD1};
        for (int i = 0; i < 5; ++i) voci[i]->setIcon(IconaStrumento(ImmaginiZoom[i], LatoImmagineBassa));
    }
    Zoomp->setChecked(true);
    btZoom->setIcon(Zoomp->icon());
    btZoom->setMenu(PopupMenuZoom);
    btZoom->setPopupMode(QToolButton::MenuButtonPopup);
    PopupMenuMuovi = new QMenu(this);
    Left = PopupMenuMuovi->addAction(QStringLiteral("<-"), this, [this] { PassoClick(0); });
    Right = PopupMenuMuovi->addAction(QStringLiteral("->"), this, [this] { PassoClick(1); });
    Up = PopupMenuMuovi->addAction(QStringLiteral("^"), this, [this] { PassoClick(2); });
    Down = PopupMenuMuovi->addAction(QStringLiteral("v"), this, [this] { PassoClick(3); });
    for (QAction* a : {Left, Right, Up, Down}) a->setCheckable(true);
    {
        QAction* voci[] = {Left, Right, Up, Down};
        for (int i = 0; i < 4; ++i) voci[i]->setIcon(IconaStrumento(ImmaginiMuovi[i], LatoImmagineBassa));
    }
    Left->setChecked(true);
    btMuovi->setIcon(Left->icon());
    btMuovi->setMenu(PopupMenuMuovi);
    btMuovi->setPopupMode(QToolButton::MenuButtonPopup);
    connect(btPan, &QToolButton::toggled, this, [this](bool giu) { btPanClick(giu); });
    connect(btCaratter, &QToolButton::clicked, this, [this] {
        // View 1 shows the surfaces of a node: their details are the table.
        if (Stato.Vista == VISTA_MAGLIA)
            ApriTabellaCondizioni(this, SelezioneTabella);
        else
            ApriDettagliSuperficie(this);
    });

    PopupMenu1 = new QMenu(this);
    Copiaimmagine1 = PopupMenu1->addAction(T("Copia immagine ", "Copy image"), this, [this] { CopiaImmagine(); });
    Copiaimmagine1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    Didascalie1 = PopupMenu1->addAction(T("Elenco didascalie", "Caption lists"), this, [this] { Didascalie1Click(); });
    Impaginadisegno1 =
        PopupMenu1->addAction(T("Impagina disegno", "Paging drawing"), this, [this] { Impaginadisegno1Click(); });
    Superfici1 = PopupMenu1->addAction(T("Superfici", "Surfaces"), this,
                                       [this] { ApriTabellaCondizioni(this, SelezioneTabella); });
    TrasformaImposta1 = PopupMenu1->addAction(T("Trasforma / Imposta", "Transform"), this, [this] {
        if (!RisultatiPresenti()) return;
        if (!frmTrasforma) frmTrasforma = new TfrmTrasforma(this);
        frmTrasforma->show();
        frmTrasforma->raise();
    });
    Riordinosuperfici1 = PopupMenu1->addAction(T("Riordino superfici", "Sort the surfaces"), this,
                                               [this] { ComandoRiordino(this); });
    Dettaglianalisisensitivit1 = PopupMenu1->addAction(
        T("Dettagli analisi sensitività", "Details sensitivity analysis"), this,
        [this] { DettagliAnalisiSensitivita(this, Stato.Vista); });
    SuperficiegenerataTC1 = PopupMenu1->addAction(T("Superficie generata (TC)", "Generated surface (TC)"), this,
                                                  [this] { SuperficiegenerataTC1Click(); });
    InitFont1 = PopupMenu1->addAction(QStringLiteral("Init Font"), this, [this] { InitFont1Click(); });
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
        const int v = Stato.Vista;
        TrasformaImposta1->setEnabled(v == 4 || v == 5 || v == 6);
        Dettaglianalisisensitivit1->setEnabled(v == 8 || v == 10 || v == 11);
        Riordinosuperfici1->setEnabled(RisultatiPresenti() != 0);
        Superfici1->setEnabled(v == 1 || v == 4 || v == 5 || v == 6);
        SuperficiegenerataTC1->setEnabled(v == 1 || v == 4 || v == 5 || v == 6);
        SuperficiegenerataTC1->setVisible(OpzioniCalcolo.CorreggiTensionCrack != 0);
        const bool variante = RisultatiPresenti() && SuperficieCorrente >= 0 &&
                              SuperficieCorrente < IntestazioneRisultati.NumeroSuperfici &&
                              SuperficiAnalizzate[SuperficieCorrente].modoGenerazione == -2;
        SuperficiegenerataTC1->setText(variante ? T("Superficie origine (TC)", "Original surface (TC)")
                                                : T("Superficie generata (TC)", "Generated surface (TC)"));
    });
    // The shortcuts of the menu work in the window too.
    addAction(Copiaimmagine1);
}

void TfrmGrafica::contextMenuEvent(QContextMenuEvent* e) {
    // A right press that started a zoom rectangle or a drag opens no menu.
    if (!AreaLibera().contains(e->pos()) || Zoom.BandaAttiva || ModoZoomFinestra || TipoTrascinamento) return;
    PopupMenu1->popup(e->globalPos());
}

void TfrmGrafica::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    ToolBarR->setGeometry(width() - LarghezzaBarraDestra, 0, LarghezzaBarraDestra,
                          std::max(0, height() - AltezzaBarraBassa));
    ToolBarDown->setGeometry(0, height() - AltezzaBarraBassa, width(), AltezzaBarraBassa);
    SeguiDimensione();
}

void TfrmGrafica::SeguiDimensione() {
    if (rendendo_ || (renderValido_ && schermo_.size() == AreaLibera().size())) return;
    Zoom.PanX = Zoom.PanY = 0;
    Ridisegna();
}

void TfrmGrafica::TraduciTesti() {
    setWindowTitle(T("Grafica", "Graphics"));
    struct Voce {
        QToolButton* b;
        const char* it;
        const char* en;
    };
    const Voce voci[] = {
        {btProfilo, "Profilo", "Profile"},
        {btMagliaC, "Maglia", "Grid"},
        {btCurveL, "Curve livello", "Contours"},
        {btMappaC, "Mappa Fs", "Map"},
        {btCerchi, "Centro/raggio", "Surfaces"},
        {btStrisce, "Superficie", "Slices"},
        {btCarStriscia, "Dettagli striscia", "Details slice"},
        {btSuperCond, "Visualizzazione per condizioni", "Surfaces for conditions"},
        {btEAFS, "Analisi sensitività", "Sensitivity analysis"},
        {btAcc, "Accelerogramma", "Analysis Newmark"},
        {btResInterv, "Diagrammi resistenza interventi", "Retaining structure resistance diagrams"},
        {btZoom, "Zoom", "Zoom"},
        {btMuovi, "Muovi", "Move"},
        {btPan, "Trascina il disegno", "Pan"},
        {btChar, "Caratteri", "Font"},
        {btColor, "Colore", "Color"},
        {btDida, "Didascalia", "Caption"},
        {btOpz, "Opzioni visualizzazione", "Options"},
        {btQuote, "Quotature", "Dimension"},
        {btDxf, "Esporta", "DXF"},
        {ToolButton1, "Opzioni impaginatore", "Option preview"},
        {btPreview, "Preview", "Preview"},
        {btHelp, "Help", "Help"},
        {btCaratter, "Dettagli superficie", "Details surface"},
        {btprec, "Scorri superficie", "Previous surface"},
        {btsucc, "Scorri superficie", "Next surface"},
    };
    for (const Voce& v : voci) v.b->setToolTip(T(v.it, v.en));
}

// ---------------------------------------------------------------------------
// Views.

void TfrmGrafica::ChiudiFinestreCollegate() {
    // The satellite windows of the results: slices, accelerograms, FS
    // diagram, value read-out, sensitivity details, surface details.
    if (frmDiagrammaFS) frmDiagrammaFS->close();
    if (frmValueDia) frmValueDia->close();
    if (frmDettagliPosInt) frmDettagliPosInt->close();
    if (frmGraficaAcc) frmGraficaAcc->close();
    if (frmGrphStriscia2) frmGrphStriscia2->close();
    if (frmCarStrisce) delete frmCarStrisce;
}

void TfrmGrafica::CambiaVista(int vista, bool sempre) {
    if (!sempre && Stato.Vista == vista) return;
    ChiudiFinestreCollegate();
    Stato.Vista = vista;
    CreaFontVista();
    if (vista != 0) TipoDiagrammaFS = 0;
    QToolButton* pulsanti[] = {btProfilo, btMagliaC, btCurveL, btMappaC, btCerchi, btStrisce, btCarStriscia,
                               nullptr,   btEAFS,    btAcc,    nullptr,  nullptr,  btResInterv};
    for (int i = 0; i < 13; ++i) Giu(pulsanti[i], i == vista);
    if (vista == 4 || vista == 5 || vista == 6 || vista == 12) MostraMetodo();
    if (ZoomOttimale || vista == 7 || vista == 8 || vista == 9) CalcolaEstensioneVista();
    Ridisegna();
}

void TfrmGrafica::btProfiloClick() { CambiaVista(0, true); }
void TfrmGrafica::btMagliaCClick() { CambiaVista(1, false); }
void TfrmGrafica::btCurveLClick() { CambiaVista(2, false); }
void TfrmGrafica::btMappaCClick() { CambiaVista(3, false); }
void TfrmGrafica::btCerchiClick() { CambiaVista(4, false); }
void TfrmGrafica::btStrisceClick() { CambiaVista(5, false); }
void TfrmGrafica::btResIntervClick() { CambiaVista(12, false); }

void TfrmGrafica::MostraVista(int vista) {
    if ((vista >= VISTA_PROFILO && vista <= VISTA_FORZE) || vista == VISTA_RESISTENZA_INTERVENTI)
        CambiaVista(vista, false);
}

void TfrmGrafica::btCarStrisciaClick() { CambiaVista(VISTA_FORZE, false); }

void TfrmGrafica::btEAFSClick() {
    // Every press shows a new window with nothing chosen and an empty curve.
    CambiaVista(VISTA_SENSITIVITA, true);
    TipoDiagrammaFS = 0;
    DiagrammaFS.Azzera();
    auto* f = new TfrmDiagrammaFS(this, 0);
    f->OnCalcolato = [this] {
        // The water levels and the intervention positions have views of
        // their own.
        const int t = TipoDiagrammaFS;
        Stato.Vista = t == 2 ? VISTA_LIVELLI_FALDA : t == 4 ? VISTA_POSIZIONI_INTERVENTI : VISTA_SENSITIVITA;
        CreaFontVista();
        CalcolaEstensioneVista();
        Ridisegna();
    };
    // Over the top left corner of the drawing, whatever the window's place
    // on the desktop.
    f->move(mapToGlobal(QPoint(0, 0)));
    f->show();
    Giu(btEAFS, true);
    Ridisegna();
}

void TfrmGrafica::btAccClick() {
    if (Stato.Vista == VISTA_ACCELEROGRAMMI) return;
    CalcolaSpostamenti();
    RiquadriVistaAccelerogrammi.Ricostruisci = true;
    CambiaVista(VISTA_ACCELEROGRAMMI, false);
}

void TfrmGrafica::btSuperCondClick() {
    if (!FiltroCondizioni) FiltroCondizioni = std::make_unique<OPZ_VIS>();
    const OPZ_VIS prima = *FiltroCondizioni;
    int r;
    {
        TfrmOpzVis d(this, FiltroCondizioni.get());
        r = d.ShowModal();
    }
    if (r == IDCANCEL) return;
    int indice = -1;
    int mostrate;
    {
        // Many surfaces are looked through as a long work, in its steps.
        std::unique_ptr<LavoroLungo> lavoro;
        if (SuperficiAnalizzate.Numero() >= SUPERFICI_SELEZIONE_LUNGA)
            lavoro = std::make_unique<LavoroLungo>(
                T("Selezione delle superfici in corso", "Selecting the surfaces").toStdString(), 1000);
        mostrate = FiltraSuperfici(&indice, *FiltroCondizioni, lavoro.get());
    }
    NascondiAvanzamento();
    if (mostrate < 0) {
        // Stopped before the surfaces were chosen: they, the view and its
        // conditions stay as they were.
        *FiltroCondizioni = prima;
        return;
    }
    TipoDiagrammaFS = 0;
    SelezioneTabella = indice;
    if (mostrate == 0) {
        delete frmCerchi;
        MostraMessaggio(Testo("Non trovo superfici che soddisfano i criteri richiesti",
                              "No surfaces found that meet the required criteria"),
                        "");
    }
    Stato.FiltroCondizioni = FiltroCondizioni.get();
    InvalidaCacheGrafica(Stato);
    CambiaVista(7, true);
    if (mostrate > 0) ApriTabellaCondizioni(this, SelezioneTabella);
}

void TfrmGrafica::AggiornaAbilitazione() {
    if (!costruita_ || abilitando_) return;
    abilitando_ = true;
    const bool r = RisultatiPresenti() != 0;
    const int v = Stato.Vista;
    const bool vistaSuperficie = v == 4 || v == 5 || v == 6 || v == 8 || v == 9 || v == 10 || v == 11 || v == 12;
    btCaratter->setEnabled(r && (v == 1 || vistaSuperficie));
    const bool scorri = r && IntestazioneRisultati.NumeroSuperfici > 1 && vistaSuperficie;
    PC->setEnabled(scorri);
    btprec->setEnabled(scorri);
    btsucc->setEnabled(scorri);
    PM->setEnabled(r && v != 0);
    const bool griglia = r && (SuperficiCircolariAttive(OpzioniAnalisi) || SuperficiSpiraliAttive(OpzioniAnalisi));
    btMagliaC->setEnabled(griglia);
    btCurveL->setEnabled(griglia);
    btMappaC->setEnabled(griglia);
    for (QToolButton* b : {btCerchi, btStrisce, btCarStriscia, btEAFS}) b->setEnabled(r);
    btSuperCond->setEnabled(r && v != 8 && v != 9);
    btResInterv->setEnabled(r && Pendio.NumeroInterventi > 0);
    btAcc->setEnabled(r && Accelerogrammi != nullptr && ContatoriLavoro.NumeroAccelerogrammi > 0);
    abilitando_ = false;
}

bool TfrmGrafica::event(QEvent* e) {
    AggiornaAbilitazione();
    return QWidget::event(e);
}

bool TfrmGrafica::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (o == PC && PC->isEnabled()) {
            PCClick();
            return true;
        }
        if (o == PM && PM->isEnabled()) {
            if (!frmSelCerchio) frmSelCerchio = new TfrmSelCerchio(this, PM->mapToGlobal(QPoint(0, 0)));
            frmSelCerchio->show();
            frmSelCerchio->raise();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// ---------------------------------------------------------------------------
// Fonts.

void TfrmGrafica::InizializzaFont() {
    const double s = ScalaDisegno;
    const double lato = std::min(Estensione.Larghezza, Estensione.Altezza);
    double h = std::trunc(lato * s / 50.0);
    if (!(h >= 1.0 && h < 1e6)) h = 12.0;
    TFont dialogo;
    dialogo.Name = "Times New Roman";
    dialogo.Height = static_cast<int>(h);
    // Entries left empty (height 0) take this font with its height.
    Stato.FontDialogo = dialogo;
    CreaFontGrafica(Stato);
    fontDiagrammaPredefinito_ = Stato.FontVista[0];
    CreaFontVista();
}

void TfrmGrafica::CreaFontVista() {
    const int v = Stato.Vista;
    const FontVistaDiagramma* coppia = v >= 0 && v < 13 ? &FontDiagramma[v] : nullptr;
    auto crea = [this](TFont& f, const LOGFONT* lf, int32_t colore) {
        f = fontDiagrammaPredefinito_;
        if (!lf || (lf->lfHeight == 0 && lf->lfFaceName[0] == 0)) return;
        f = TFont();
        f.AssegnaLogFont(*lf);
        if (f.Name.empty()) f.Name = fontDiagrammaPredefinito_.Name;
        if (f.Height == 0) f.Height = fontDiagrammaPredefinito_.Height;
        f.Orientation = 0;
        f.Color = static_cast<TColor>(colore);
    };
    crea(Stato.FontVista[0], coppia ? &coppia->Quote : nullptr, coppia ? coppia->ColoreQuote : 0);
    crea(Stato.FontVista[1], coppia ? &coppia->Testo : nullptr, coppia ? coppia->ColoreTesto : 0);
}

void TfrmGrafica::InitFont1Click() {
    OpzioniDisegno = RecordOpzioniDisegno();
    FontDisegno = RecordFontDisegno();
    InizializzaFont();
    SegnaModificato();
    CalcolaEstensioneVista();
    Ridisegna();
}

void TfrmGrafica::SegnaModificato() { NotificaFinestraPrincipale(NOTIFICA_MODIFICA); }

// ---------------------------------------------------------------------------
// Settings commands.

void TfrmGrafica::btCharClick() {
    const int v = Stato.Vista;
    if (v == VISTA_ACCELEROGRAMMI) {
        {
            TfrmOpzGrphAcc d(this);
            d.ShowModal();
        }
        Ridisegna();
        return;
    }
    if (v == VISTA_SENSITIVITA || v == VISTA_LIVELLI_FALDA || v == VISTA_POSIZIONI_INTERVENTI) {
        FontVistaDiagramma& f = FontDiagramma[v];
        int r;
        {
            TfrmOpzFont d(this, &f.Testo, &f.ColoreTesto, &f.Quote, &f.ColoreQuote);
            r = d.ShowModal();
        }
        if (r == IDCANCEL) return;
        CreaFontVista();
        Ridisegna();
        return;
    }
    const RecordFontDisegno copia = FontDisegno;
    int r;
    {
        TfrmFont d(this);
        r = d.ShowModal();
    }
    if (std::memcmp(&copia, &FontDisegno, sizeof copia) != 0) SegnaModificato();
    if (r != IDOK) return;
    InizializzaFont();
    Ridisegna();
}

void TfrmGrafica::btColorClick() {
    const TColor c0 = Stato.ColoreSfondo;
    QColorDialog d(QColor(c0 & 0xFF, (c0 >> 8) & 0xFF, (c0 >> 16) & 0xFF), this);
    d.setObjectName(QStringLiteral("ColorDialog"));
    if (EseguiModale(&d) != IDOK) return;
    const QColor c = d.currentColor();
    if (!c.isValid()) return;
    Stato.ColoreSfondo = RGB(c.red(), c.green(), c.blue());
    Ridisegna();
}

void TfrmGrafica::btOpzClick() {
    if (Stato.Vista == VISTA_SENSITIVITA) {
        int r;
        {
            TfrmOpzDiagrammi d(this, &StiliDiagrammaFS[TipoDiagrammaFS == 1 ? 0 : 1]);
            r = d.ShowModal();
        }
        if (r != IDCANCEL) Ridisegna();
        return;
    }
    const RecordOpzioniGriglia copia = OpzioniGriglia;
    int32_t zoom = ZoomOttimale, fillatura = Stato.FillaturaVistaSuperfici;
    int r;
    {
        TfrmOpzGrafica d(this, &zoom, &fillatura);
        r = d.ShowModal();
    }
    if (r != IDOK) {
        OpzioniGriglia = copia;
        return;
    }
    ZoomOttimale = zoom;
    Stato.FillaturaVistaSuperfici = fillatura;
    if (std::memcmp(&copia, &OpzioniGriglia, sizeof copia) != 0) SegnaModificato();
    Ridisegna();
}

void TfrmGrafica::btQuoteClick() {
    const RecordOpzioniDisegno copia = OpzioniDisegno;
    const RecordOpzioniGriglia copiaGriglia = OpzioniGriglia;
    int r;
    {
        TfrmOpzQuote d(this);
        r = d.ShowModal();
    }
    if (r != IDOK) {
        // The fonts chosen stay (they are taken as the font dialog closes);
        // the switches and values go back.
        RecordOpzioniDisegno ripristino = copia;
        const RecordOpzioniDisegno& d = OpzioniDisegno;
        ripristino.FontQuoteParziali = d.FontQuoteParziali;
        ripristino.FontQuoteProgressive = d.FontQuoteProgressive;
        ripristino.FontQuoteAltimetriche = d.FontQuoteAltimetriche;
        ripristino.FontQuoteInterventi = d.FontQuoteInterventi;
        ripristino.FontCarichi = d.FontCarichi;
        OpzioniDisegno = ripristino;
        OpzioniGriglia = copiaGriglia;
        if (std::memcmp(&copia, &OpzioniDisegno, sizeof copia) != 0) SegnaModificato();
        return;
    }
    if (std::memcmp(&copia, &OpzioniDisegno, sizeof copia) != 0 ||
        std::memcmp(&copiaGriglia, &OpzioniGriglia, sizeof copiaGriglia) != 0)
        SegnaModificato();
    InizializzaFont();
    CalcolaEstensioneVista();
    Ridisegna();
}

void TfrmGrafica::btHelpClick() {
    static const int contesti[] = {160, 161, 162, 163, 171, 165, 164, 168, 166, 167, 170, 169};
    const int v = Stato.Vista;
    if (v >= 0 && v < 12) MostraHelp(contesti[v]);
}

// ---------------------------------------------------------------------------
// Painting.

QRect TfrmGrafica::AreaLibera() const {
    return QRect(0, 0, std::max(0, width() - LarghezzaBarraDestra), std::max(0, height() - AltezzaBarraBassa));
}

bool TfrmGrafica::ImpostaMappatura(Mappatura& m) const {
    const QRect a = AreaLibera();
    return ::ImpostaMappatura(Zoom, a.width(), a.height(), m);
}

TPoint TfrmGrafica::Logico(QPoint d) const {
    Mappatura m;
    ImpostaMappatura(m);
    return m.DispositivoALogico(TPoint(d.x(), d.y()));
}

void TfrmGrafica::DisegnaSuCanvas(TCanvas* canvas, int w, int h) {
    canvas->Pen->Color = Stato.ColoreSfondo;
    canvas->Pen->Style = psSolid;
    canvas->Pen->Mode = pmCopy;
    canvas->Brush->Color = Stato.ColoreSfondo;
    canvas->Brush->Style = bsSolid;
    canvas->Rectangle(0, 0, w, h);
    Mappatura m;
    if (!::ImpostaMappatura(Zoom, w, h, m)) return;
    canvas->Pen->Color = clBlack;
    CanvasMappato c(canvas, m);
    // The texts no smaller than the floor of the device, and placed apart.
    const FontLeggibili leggibili(Stato, std::fabs(static_cast<double>(m.EstensioneVista.x) / m.EstensioneFinestra.x));
    // A text of no font of its own takes the drawing's general font.
    ImpostaFontCanvas(&c, 0, &Stato.FontGenerale);
    Ze_Dxf d(&c);
    DisegnaConTestiPosti(*this, d);
}

void TfrmGrafica::CalcolaEstensioneVista() {
    // View 6 is fitted to the bands of the current surface's diagrams.
    if (Stato.Vista == VISTA_FORZE) AggiornaFasciaDiagrammi(Stato, SuperficieCorrente);
    // Fitted for the free area as the screen's render draws it (96 dpi),
    // its texts as tall as the window's own.
    ImpostaDispositivoGrafica(Stato, AreaLibera().width(), AreaLibera().height(), 96);
    Stato.MaiuscoleMinime = AltezzaMaiuscoleInterfaccia();
    ImpostaTestoMinimo(Stato);
    ::CalcolaEstensioneVista(Stato, Zoom);
    // The labels as placed may reach further than the fitting reckons, and
    // its reckoning leave room they do not take: the view made what is
    // drawn (not for a long render, which would be made twice).
    const QRect a = AreaLibera();
    // The views of a surface's detail are zoomed on it: the section runs on
    // beyond their sides.
    const int v = Stato.Vista;
    const bool dettaglio = v == VISTA_FORZE || v == VISTA_LIVELLI_FALDA || v == VISTA_POSIZIONI_INTERVENTI;
    if (!a.isEmpty() && !RenderLungo()) AllargaAlDisegno(a.width(), a.height(), 96, false, dettaglio, 0.025, true);
    zoomAdattato_ = Zoom;
    chiaveAdattamento_ = ChiaveAdattamento();
}

void TfrmGrafica::Disegna(Ze_Dxf* d) {
    if (Pendio.Vuoto()) return;
    d->Pen->Style = psSolid;
    const int v = Stato.Vista;
    // The accelerogram view is composed at its own fixed scale.
    struct Scala {
        double prima = ScalaDisegno;
        explicit Scala(bool fissa) {
            if (fissa) ScalaDisegno = 50.0;
        }
        ~Scala() { ScalaDisegno = prima; }
    } scala(v == VISTA_ACCELEROGRAMMI);
    const bool risultati = RisultatiPresenti() && SuperficiAnalizzate && IntestazioneRisultati.NumeroSuperfici > 0;
    // The labels of the section are placed apart (moved, or left out) and
    // out of the dimension strip; what the other layers write stands where
    // they put it, and the labels keep clear of it.
    RegistroTesti* registro = d->Testi;
    auto modo = [registro](RegistroTesti::Modo m) {
        if (registro) registro->ModoTesti = m;
    };
    modo(RegistroTesti::VINCOLATO);
    if (registro && OpzioniDisegno.AttivaQuotature && VistaConStriscia(v)) RiservaStrisciaQuote(Stato, *registro);
    // The grid alone, in a figure of its own.
    if (Stato.SoloMaglia && (v == VISTA_MAPPA || v == VISTA_CURVE)) {
        if (!risultati || !MagliaEsistente()) return;
        // At its own scale, as it was fitted.
        const ScalaFiguraMaglia scalaMaglia(true);
        if (v == VISTA_MAPPA)
            DisegnaMappaFS(Stato, d);
        else
            DisegnaCurveLivello(Stato, d);
        return;
    }
    // The sensitivity diagram stands alone in its own box.
    if (v == VISTA_SENSITIVITA && TipoDiagrammaFS != 2) {
        DisegnaDiagrammaSensitivita(Stato, d);
        return;
    }
    // The views of the later issues (sensitivity, accelerograms, water
    // levels, diagrams) draw the model at least.
    modo(RegistroTesti::MOBILE);
    if (v != VISTA_FORZE && v != VISTA_POSIZIONI_INTERVENTI) {
        if (OpzioniGriglia.VisualizzaStrati)
            DisegnaStratigrafia(Stato, d, registro == nullptr);
        else
            DisegnaSuperficieModello(Stato, d, 0, -1);
    }
    if (v != VISTA_FORZE) DisegnaFaldeRisultati(Stato, d);
    if ((v == VISTA_CERCHI || v == VISTA_RESISTENZA_INTERVENTI) && risultati) {
        if (SuperficieCorrente < 0) SuperficieCorrente = 0;
        StrisciaCorrente = -1;
        if (SuperficieCorrente < IntestazioneRisultati.NumeroSuperfici) {
            DisegnaStrisceSuperficie(Stato, d, SuperficieCorrente);
            const CerchioCritico& c = SuperficiAnalizzate[SuperficieCorrente];
            if (!c.TipoGenerica()) DisegnaCentroSuperficie(c, d, &Stato.FontSuperfici);
        }
    }
    modo(RegistroTesti::VINCOLATO);
    // The many lines of the surfaces a node or the conditions show are not
    // taken: the labels stand over them.
    auto superficiFiltrate = [&] {
        const bool linee = registro && registro->Linee;
        if (registro) registro->Linee = false;
        DisegnaSuperficiFiltrate(Stato, d);
        if (registro) registro->Linee = linee;
    };
    if (risultati && MagliaEsistente()) {
        if (v == VISTA_MAGLIA) {
            DisegnaGrigliaCentri(Stato, d);
            if (Stato.RigaNodo >= 0 && Stato.ColonnaNodo >= 0 && Stato.RigaNodo < RigheMagliaCentri &&
                Stato.ColonnaNodo < ColonneMagliaCentri &&
                MagliaCentri[Stato.RigaNodo][Stato.ColonnaNodo].Stato == 1)
                superficiFiltrate();
        } else if (v == VISTA_MAPPA) {
            // Its legend once every line is drawn (below).
            DisegnaMappaFS(Stato, d, false);
        }
    }
    if (v == VISTA_CONDIZIONI && risultati) superficiFiltrate();
    if (v == VISTA_LIVELLI_FALDA && risultati) DisegnaSuperficiFalda(Stato, d);
    if (v == VISTA_ACCELEROGRAMMI) {
        // The slices of the surface whose displacements the bands give.
        if (risultati && SuperficieCorrente >= 0 && SuperficieCorrente < IntestazioneRisultati.NumeroSuperfici)
            DisegnaStrisceSuperficie(Stato, d, SuperficieCorrente);
        DisegnaVistaAccelerogrammi(Stato, d, 50.0, Spostamenti);
    }
    if (v == VISTA_FORZE) BandeDiagrammi = IntervalloBandeDiagrammi();
    if (v == VISTA_FORZE && risultati && SuperficieCorrente >= 0 &&
        SuperficieCorrente < IntestazioneRisultati.NumeroSuperfici) {
        DisegnaSuperficieModello(Stato, d, 0, -1);
        DisegnaStrisceSuperficie(Stato, d, SuperficieCorrente);
        DisegnaDiagrammiStrisce(Stato, d, SuperficieCorrente);
    }
    if (v == VISTA_POSIZIONI_INTERVENTI && risultati && SuperficieCorrente >= 0 &&
        SuperficieCorrente < IntestazioneRisultati.NumeroSuperfici) {
        DisegnaSuperficieModello(Stato, d, 0, -1);
        DisegnaStrisceSuperficie(Stato, d, SuperficieCorrente);
        DisegnaDiagrammaPosizioni(Stato, d, SuperficieCorrente);
    }
    if (v == VISTA_STRISCE && risultati && SuperficieCorrente >= 0 &&
        SuperficieCorrente < IntestazioneRisultati.NumeroSuperfici)
        DisegnaStrisceSuperficie(Stato, d, SuperficieCorrente);
    modo(RegistroTesti::MOBILE);
    if ((v == VISTA_CERCHI || v == VISTA_STRISCE) && OpzioniGriglia.CondizioniSuperficie) DisegnaLimitiEsclusione(d);
    if (OpzioniGriglia.VisualizzaInterventi) DisegnaInterventiRisultati(Stato, d);
    if (OpzioniGriglia.VisualizzaCarichi) {
        // The loads are outlined and hatched, never filled with the brush
        // an earlier layer left.
        d->Brush->Style = bsClear;
        // In the loads' own font, whatever layer came before.
        ImpostaFontCanvas(d->Canvas, 0, &Stato.FontCarichi);
        Pendio.DisegnaCarichi(*d, 0);
    }
    // The contours over the works and the loads: their labels find a break
    // of their lines clear of every line of the picture.
    if (v == VISTA_CURVE && risultati && MagliaEsistente()) {
        modo(RegistroTesti::VINCOLATO);
        DisegnaCurveLivello(Stato, d);
    }
    // The map's legend at a spot clear of them.
    if (v == VISTA_MAPPA && risultati && MagliaEsistente()) {
        modo(RegistroTesti::VINCOLATO);
        DisegnaLegendaMappaFS(Stato, d);
    }
    // Surfaces not generated on a grid: the view says so.
    if ((v == VISTA_CURVE || v == VISTA_MAPPA) && risultati && !MagliaEsistente()) {
        modo(RegistroTesti::VINCOLATO);
        DisegnaRigaMagliaVuota(Stato, d, v);
    }
    // The soil legend over the section and the names of its works and
    // loads, then the soil labels, last of the section's, placed clear of
    // what it shows.
    if (registro && OpzioniGriglia.VisualizzaStrati && v != VISTA_FORZE && v != VISTA_POSIZIONI_INTERVENTI) {
        modo(RegistroTesti::MOBILE);
        if (v == VISTA_PROFILO && OpzioniGriglia.LegendaTerreno > 0) DisegnaLegendaTerreni(Stato, d);
        DisegnaEtichetteStrati(Stato, d);
    }
    if (OpzioniDisegno.AttivaQuotature && VistaConStriscia(v)) DisegnaQuotature(Stato, d);
    // The box of the safety factors once every line is drawn, so that it
    // finds a spot clear of them all.
    if ((v == VISTA_CERCHI || v == VISTA_RESISTENZA_INTERVENTI) && risultati && SuperficieCorrente >= 0 &&
        SuperficieCorrente < IntestazioneRisultati.NumeroSuperfici) {
        modo(RegistroTesti::MOBILE);
        DisegnaFSSuperficie(SuperficiAnalizzate[SuperficieCorrente], d, &Stato.FontSuperfici);
    }
    modo(RegistroTesti::VINCOLATO);
    DisegnaDidascalieVista(d);
}

void TfrmGrafica::Ridisegna() {
    AggiornaAbilitazione();
    renderValido_ = false;
    ++richiesteRender_;
    sovrapposizioni_.clear();
    ProgrammaRender();
    update();
}

void TfrmGrafica::ProgrammaRender() {
    if (renderProgrammato_) return;
    renderProgrammato_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            renderProgrammato_ = false;
            if (isVisible()) PreparaRender();
        },
        Qt::QueuedConnection);
}

bool TfrmGrafica::RenderLungo(int superfici) const {
    // Beyond some tens of thousands of surfaces the drawing takes a good
    // part of a second.
    const int v = Stato.Vista;
    return (v == VISTA_CONDIZIONI || v == VISTA_MAGLIA) && RisultatiPresenti() && SuperficiAnalizzate &&
           IntestazioneRisultati.NumeroSuperfici >= superfici;
}

bool TfrmGrafica::PreparaRender() {
    if (rendendo_) return false;
    if (RenderLungo() && LavoroInCorso()) {
        // Another long work runs (a report, a recalculation): the picture
        // shown stays until it ends, and this one is drawn in steps then.
        if (!renderAtteso_) {
            renderAtteso_ = true;
            DopoLavoro([w = QPointer<TfrmGrafica>(this)] {
                if (!w) return;
                w->renderAtteso_ = false;
                w->ProgrammaRender();
            });
        }
        return false;
    }
    const bool fatto = Render();
    update();
    return fatto;
}

bool TfrmGrafica::Render() {
    if (rendendo_) return false;
    const QRect a = AreaLibera();
    if (a.isEmpty()) return true;
    // The view as fitted follows the area and what it shows.
    if (VistaAdattata() && ChiaveAdattamento() != chiaveAdattamento_) CalcolaEstensioneVista();
    if (renderValido_ && schermo_.size() == a.size()) return !renderInterrotto_;
    rendendo_ = true;
    const int richiesta = richiesteRender_;
    CanvasImmagine im(a.width(), a.height(), Stato.ColoreSfondo);
    bool interrotto = false;
    // Many surfaces are drawn as a long work, in its steps.
    if (RenderLungo()) {
        LavoroLungo lavoro(T("Disegno delle superfici in corso", "Drawing the surfaces").toStdString(), 1000);
        DisegnaSuCanvas(im.Canvas(), a.width(), a.height());
        interrotto = DisegnoSuperficiInterrotto();
    } else {
        DisegnaSuCanvas(im.Canvas(), a.width(), a.height());
    }
    schermo_ = im.Immagine();
    if (interrotto) {
        // The picture shows only part of the surfaces: it says so.
        QPainter p(&schermo_);
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::red);
        p.drawText(QRect(8, 8, std::max(0, a.width() - 16), 40), Qt::AlignLeft | Qt::AlignTop,
                   T("Disegno interrotto: superfici mostrate in parte", "Drawing stopped: surfaces partly shown"));
    }
    renderValido_ = true;
    renderInterrotto_ = interrotto;
    ++render_;
    // The drawing of the surfaces by conditions made the last one drawn the
    // current surface.
    if (Stato.ContatoreAggiornato) ScriviContatore();
    rendendo_ = false;
    if (chiusuraRinviata_) {
        chiusuraRinviata_ = false;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    } else if (richiesta != richiesteRender_) {
        // The view changed while this one was drawn (a stop ends the old
        // picture, not the new one): one more render, however many the
        // requests.
        renderValido_ = false;
        ProgrammaRender();
    } else {
        // The window was resized while this one was drawn: once more at
        // its new size.
        SeguiDimensione();
    }
    return !interrotto;
}

void TfrmGrafica::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect a = AreaLibera();
    if (a.isEmpty()) return;
    // A long render is made outside the paint, which shows the previous
    // picture meanwhile; a short one is made here when it is still owed.
    if ((!renderValido_ || schermo_.size() != a.size()) && !rendendo_) {
        if (RenderLungo())
            ProgrammaRender();
        else
            Render();
    }
    if (schermo_.size() != a.size()) {
        const TColor c = Stato.ColoreSfondo;
        p.fillRect(a, QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                             static_cast<int>((c >> 16) & 0xFF)));
    }
    p.drawImage(0, 0, schermo_);
    // What is shown over the render.
    Mappatura m;
    if (!ImpostaMappatura(m)) return;
    p.setClipRect(a);
    if (Stato.Vista == VISTA_STRISCE || Stato.Vista == VISTA_FORZE) {
        // The selected slice, in red: the screen's only.
        QtCanvas finestra(&p);
        CanvasMappato mappato(&finestra, m);
        DisegnaStrisciaSelezionata(&mappato, ScalaDisegno);
    }
    auto dispositivo = [&](TPoint l) {
        const TPoint d = m.LogicoADispositivo(l);
        return QPointF(d.x, d.y);
    };
    for (const Sovrapposizione& s : sovrapposizioni_) {
        QPolygonF poligono;
        poligono.reserve(static_cast<int>(s.Punti.size()));
        for (TPoint q : s.Punti) poligono << dispositivo(q);
        p.setPen(QPen(QColor(s.Colore & 0xFF, (s.Colore >> 8) & 0xFF, (s.Colore >> 16) & 0xFF), 1,
                      s.Tratteggiata ? Qt::DashLine : Qt::SolidLine));
        p.setBrush(Qt::NoBrush);
        if (s.Chiusa)
            p.drawPolygon(poligono);
        else
            p.drawPolyline(poligono);
    }
    // Rubber bands: the zoom rectangle, a dragged box or label.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    if (Zoom.BandaAttiva)
        p.drawRect(QRectF(dispositivo(TPoint(Zoom.InizioBandaX, Zoom.InizioBandaY)),
                          dispositivo(TPoint(Zoom.FineBandaX, Zoom.FineBandaY)))
                       .normalized());
    if (trascinaRettangolo_) {
        const TRect& r = rettangoloTrascinato_;
        p.drawRect(QRectF(dispositivo(TPoint(r.Left, r.Top)), dispositivo(TPoint(r.Right, r.Bottom))).normalized());
        if (ModoEtichetta == 2)
            p.drawLine(dispositivo(TPoint(r.Left, std::min(r.Top, r.Bottom))), dispositivo(ancoraEtichetta_));
    }
}

void TfrmGrafica::AggiungiSovrapposizione(std::vector<TPoint> punti, uint32_t colore, bool chiusa, bool tratteggiata) {
    Sovrapposizione s;
    s.Punti = std::move(punti);
    s.Colore = colore;
    s.Chiusa = chiusa;
    s.Tratteggiata = tratteggiata;
    sovrapposizioni_.push_back(std::move(s));
    update();
}

// ---------------------------------------------------------------------------
// Navigation.

void TfrmGrafica::SegnaZoom(QAction* voce, int) {
    for (QAction* a : {Zoomp, Zoomm, Zoomf, ZoomD1, Zoomt}) a->setChecked(a == voce);
    // The button shows the mode it repeats.
    btZoom->setText(voce->text());
    btZoom->setIcon(voce->icon());
}

void TfrmGrafica::SegnaMuovi(QAction* voce) {
    for (QAction* a : {Left, Right, Up, Down}) a->setChecked(a == voce);
    btMuovi->setText(voce->text());
    btMuovi->setIcon(voce->icon());
}

void TfrmGrafica::ZoompClick() {
    SegnaZoom(Zoomp, 0);
    ZoomAvanti(Zoom);
    Ridisegna();
}

void TfrmGrafica::ZoommClick() {
    SegnaZoom(Zoomm, 1);
    if (!ZoomIndietro(Zoom)) return;
    Ridisegna();
}

void TfrmGrafica::ZoomfClick() {
    SegnaZoom(Zoomf, 2);
    Giu(btPan, false);
    AttivaZoomFinestra();
}

void TfrmGrafica::ZoomD1Click() {
    SegnaZoom(ZoomD1, 4);
    Giu(btPan, false);
    AttivaZoomDinamico();
}

void TfrmGrafica::ZoomtClick() {
    SegnaZoom(Zoomt, 3);
    CalcolaEstensioneVista();
    Zoom.PanX = Zoom.PanY = 0;
    Ridisegna();
}

void TfrmGrafica::btZoomClick() {
    if (Zoomm->isChecked())
        ZoommClick();
    else if (Zoomf->isChecked())
        ZoomfClick();
    else if (ZoomD1->isChecked())
        ZoomD1Click();
    else if (Zoomt->isChecked())
        ZoomtClick();
    else
        ZoompClick();
}

void TfrmGrafica::btMuoviClick() {
    if (Right->isChecked())
        PassoClick(1);
    else if (Up->isChecked())
        PassoClick(2);
    else if (Down->isChecked())
        PassoClick(3);
    else
        PassoClick(0);
}

void TfrmGrafica::btPanClick(bool giu) {
    AttivaPan(giu);
    setCursor(giu ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

void TfrmGrafica::PassoClick(int direzione) {
    QAction* voci[] = {Left, Right, Up, Down};
    SegnaMuovi(voci[direzione & 3]);
    PassoPan(Zoom, direzione);
    Ridisegna();
}

void TfrmGrafica::wheelEvent(QWheelEvent* e) {
    if (RotellaNavigazione(Zoom, e->angleDelta().y())) Ridisegna();
}

void TfrmGrafica::MostraCoordinate(QPoint d) {
    const TPoint l = Logico(d);
    const double s = ScalaDisegno > 0.0 ? ScalaDisegno : 1.0;
    // Over the sensitivity curve the read-out gives the curve's values.
    const std::string curva =
        Stato.Vista == VISTA_SENSITIVITA && TipoDiagrammaFS != 2 ? LetturaDiagrammaSensitivita(l.x, l.y) : std::string();
    // Over the chart of the intervention positions: the abscissa and the
    // factor that chart gives there.
    const PuntoR p(l.x / s, l.y / s);
    const bool posizioni = Stato.Vista == VISTA_POSIZIONI_INTERVENTI && DiagrammaFS.numeroPosizioni > 0 &&
                           RiquadroPosizioni.Contiene(p);
    if (!curva.empty())
        Panel1->setText(QString::fromStdString(curva));
    else
        Panel1->setText(QStringLiteral("X = ") + QString::fromStdString(TestoValoreUnita(p.x, LUNG1, 2)) +
                        QStringLiteral(";  Y = ") +
                        QString::fromStdString(posizioni ? TestoValoreUnita(RiquadroPosizioni.Fs(p.y), UDIM, 3)
                                                         : TestoValoreUnita(p.y, LUNG1, 2)));
    // Inside the bands of the slice diagrams: the read-out of the slice above.
    if (Stato.Vista == VISTA_FORZE && BandeDiagrammi.Contiene(l.y / s) && StrisceCorrenti) {
        for (int j = 0; j < NumeroStrisceCorrenti; ++j) {
            const cStriscia& st = StrisceCorrenti[j];
            if (l.x / s < st.SpigoloInferioreSinistro().x || l.x / s > st.SpigoloInferioreDestro().x) continue;
            if (frmValueDia)
                frmValueDia->MostraStriscia(&st);
            else
                (new TfrmValueDia(this, &st))->show();
            break;
        }
    }
}
