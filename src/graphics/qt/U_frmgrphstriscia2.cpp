/*
 * Shows one slice of the current surface, or one intervention, in a window of its own, with pages
 * of values at the left and the drawing painted directly on the window. The selection lives in
 * globals shared with the results window (StrisciaCorrente, SuperficieCorrente,
 * InterventoCorrente). ApriFinestraStriscia creates the window when there is none and calls
 * Aggiorna, which checks the selection and copies the slice, then AggiornaOggetto, which sets
 * mode, pages, extent, view, font and labels. Painting follows from update(): paintEvent asks
 * ImpostaMappatura for a mapping built from Vista and draws the object held. Zoom, pan and the
 * diagram settings change Vista or StatoInt and ask for a repaint.
 */
#include "U_frmgrphstriscia2.h"
#include "Zelingua.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QPainter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "Dati.h"
#include "QtAvanzamento.h"
#include "QtCanvas.h"
#include "U_cerchiorott.h"
#include "U_comandirisultati.h"
#include "U_disegnorisultati.h"
#include "U_frmgrafica.h"
#include "U_intervento.h"
#include "U_pendio.h"
#include "U_frmopzdiagrammi.h"
#include "U_frmopzgrafica.h"
#include "U_paratia.h"
#include "Pl_messaggi.h"
#include "U_striscia.h"
#include "U_strisce.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Ze_msg.h"
#include "Ze_utility2.h"
#include "Zeunita.h"

// The window now open, or null. The constructor sets it and closeEvent or the destructor clears
// it; ApriFinestraStriscia reads it to choose between creating a window and refreshing the one
// there.
TfrmGrphStriscia2* frmGrphStriscia2 = nullptr;
std::function<std::string(QWidget*, const std::string&)> TfrmGrphStriscia2::ChiediScala;

namespace {
// Width in pixels of the panel of values. The constructor fixes the panel to it and AreaLibera
// starts the drawing at this x, while ImpostaMappatura reads the width from the widget itself: a
// panel of another width would put the clip area and the mapping out of step.
constexpr int LarghezzaPannello = 260;
}  // namespace

// Builds the widgets and picks the starting mode, but loads no slice or intervention: Striscia and
// Intervento stay null until Aggiorna is called. Qt::Window makes it a top-level window although
// it has an owner, which still deletes it with its other children.
TfrmGrphStriscia2::TfrmGrphStriscia2(QWidget* owner) : QWidget(owner, Qt::Window) {
    // Closing deletes the object, so no pointer to this window may be used after its close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T("Caratteristiche striscia", "Feature slice"));
    // Without tracking, move events come only while a button is held, and neither the coordinates
    // in Label59 nor the diagram values would follow the pointer.
    setMouseTracking(true);
    // Its navigation stays while a long work locks the commands.
    ImpostaVistaNavigabile(this);
    // A plain widget takes no keyboard focus by itself; keyPressEvent needs it for zoom, pan and
    // the choice of the diagram.
    setFocusPolicy(Qt::StrongFocus);
    resize(900, 600);
    Vista.Font.Name = "Times New Roman";

    auto* radice = new QVBoxLayout(this);
    radice->setContentsMargins(0, 0, 0, 0);
    radice->setSpacing(0);
    PanelUp = new QWidget(this);
    auto* su = new QHBoxLayout(PanelUp);
    su->setContentsMargins(2, 2, 2, 2);
    auto pulsante = [](QWidget* genitore, QHBoxLayout* l, const QString& t) {
        auto* b = new QToolButton(genitore);
        b->setText(t);
        l->addWidget(b);
        return b;
    };
    btGeometria = pulsante(PanelUp, su, T("   Geometria   ", "Geometry"));
    btForze = pulsante(PanelUp, su, T("      Forze      ", "Forces"));
    // These two work as a pair without a button group: btGeometriaClick and btForzeClick set both
    // states by hand.
    btGeometria->setCheckable(true);
    btForze->setCheckable(true);
    btStrPrec = pulsante(PanelUp, su, T("   Striscia Prec   ", "Previous slice"));
    btStrSucc = pulsante(PanelUp, su, T("   Striscia Succ  ", "Subsequent slice"));
    su->addStretch(1);
    connect(btGeometria, &QToolButton::clicked, this, [this] { btGeometriaClick(); });
    connect(btForze, &QToolButton::clicked, this, [this] { btForzeClick(); });
    connect(btStrPrec, &QToolButton::clicked, this, [this] { btStrPrecClick(); });
    connect(btStrSucc, &QToolButton::clicked, this, [this] { btStrSuccClick(); });
    radice->addWidget(PanelUp);

    auto* centro = new QHBoxLayout;
    PageControl1 = new QTabWidget(this);
    PageControl1->setFixedWidth(LarghezzaPannello);
    // Adds a page with one label for each name, from top to bottom in the order given. The name is
    // also the key in etichette_, through which the Mostra methods find the label for each text,
    // so it must match the names in the lists they loop over. Names must not repeat across pages:
    // the later label would take the earlier one's place in the map.
    auto pagina = [&](const QString& titolo, std::initializer_list<const char*> nomi) {
        auto* p = new QWidget;
        auto* g = new QVBoxLayout(p);
        for (const char* n : nomi) {
            auto* l = new QLabel(p);
            l->setObjectName(QString::fromLatin1(n));
            g->addWidget(l);
            etichette_[n] = l;
        }
        // The stretch stays the last item of the page; widgets added later go in at count() - 1 to
        // land above it.
        g->addStretch(1);
        PageControl1->addTab(p, titolo);
    };
    pagina(T("Geometria", "Geometry"),
           {"Label21", "Label22", "Label23", "Label26", "Label25", "Label24", "Label27", "Label28", "Label29", "Label17",
            "Label30", "Label31", "Label32", "Label33", "Label34", "Label18"});
    pagina(T("Forze", "Forces"), {"Label38", "Label39", "Label40", "Label43", "Label42", "Label41", "Label45",
                                   "Label54", "Label46", "Label55", "Label47", "Label48", "Label49", "Label13",
                                   "Label50", "Label35", "Label60", "Label61"});
    pagina(T("Interventi", "Retaining wall"),
           {"Label1", "Label3", "Label5", "Label58", "Label2", "Label6", "Label4"});
    {
        // The rock at the base: one page per failure criterion.
        QWidget* geometria = PageControl1->widget(0);
        PageControl2 = new QTabWidget(geometria);
        PageControl2->setObjectName(QStringLiteral("PageControl2"));
        // Adds a page with a framed grid, one row for each pair: the first name goes in column 0,
        // the second in column 1, and a null second name leaves that cell empty. For instance the
        // fifth pair, Label_scm and Label56, fills both columns of row 4. The page and its group
        // box are handed back through the two reference parameters.
        auto gruppo = [&](QWidget*& foglio, QGroupBox*& g, const char* nomeGruppo, const QString& titolo,
                          std::initializer_list<std::pair<const char*, const char*>> righe) {
            foglio = new QWidget;
            auto* l = new QVBoxLayout(foglio);
            l->setContentsMargins(2, 2, 2, 2);
            g = new QGroupBox(foglio);
            g->setObjectName(QString::fromLatin1(nomeGruppo));
            auto* griglia = new QGridLayout(g);
            int r = 0;
            for (const auto& [valore, simbolo] : righe) {
                for (const char* n : {valore, simbolo}) {
                    if (!n) continue;
                    auto* e = new QLabel(g);
                    e->setObjectName(QString::fromLatin1(n));
                    // This compares pointers, not text: n is a copy of one of the two pointers of
                    // the pair, so it equals valore just for the first.
                    griglia->addWidget(e, r, n == valore ? 0 : 1);
                    etichette_[n] = e;
                }
                ++r;
            }
            l->addWidget(g);
            l->addStretch(1);
            PageControl2->addTab(foglio, titolo);
        };
        gruppo(TabSheet1, GroupBox2, "GroupBox2", QStringLiteral("Hoek-Brown"),
               {{"Label_mb", nullptr},
                {"Label_s", nullptr},
                {"Label_a", nullptr},
                {"Label_sci", nullptr},
                {"Label_scm", "Label56"},
                {"Label_h", nullptr},
                {"Label_s3max", "Label57"}});
        gruppo(TabSheet2, GroupBox3, "GroupBox3", QStringLiteral("Barton-Bandis"),
               {{"Label_JRC", nullptr}, {"Label_JCS", nullptr}, {"Label_phib", nullptr}});
        auto* l = static_cast<QVBoxLayout*>(geometria->layout());
        // Position count() - 1 is just above the closing stretch. With 16 labels and the stretch
        // the layout counts 17 items, so the rock pages go in at 16, below the last label.
        l->insertWidget(l->count() - 1, PageControl2);
    }
    {
        QWidget* p = PageControl1->widget(2);
        sbImp = new QToolButton(p);
        sbImp->setText(T("Mostra impegno", "View utilization diagram"));
        sbImp->setCheckable(true);
        auto* l = static_cast<QVBoxLayout*>(p->layout());
        // The button goes in first and GroupBox1 afterwards, each just above the stretch, so the
        // read-out ends up below the button.
        l->insertWidget(l->count() - 1, sbImp);
        connect(sbImp, &QToolButton::clicked, this, [this] { sbImpClick(); });
        // The read-out of the diagram under the pointer.
        GroupBox1 = new QGroupBox(T("Valori diagramma", " Value diagram "), p);
        GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
        auto* griglia = new QGridLayout(GroupBox1);
        const char* nomi[3][2] = {{"Label7", "Label8"}, {"Label9", "Label10"}, {"Label11", "Label12"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) {
                auto* e = new QLabel(GroupBox1);
                e->setObjectName(QString::fromLatin1(nomi[r][c]));
                griglia->addWidget(e, r, c);
                etichette_[nomi[r][c]] = e;
            }
        griglia->setColumnStretch(1, 1);
        l->insertWidget(l->count() - 1, GroupBox1);
    }
    centro->addWidget(PageControl1);
    // No widget fills the space to the right of the panel: the window paints the drawing there
    // itself, and mouse events on it reach this class directly.
    centro->addStretch(1);
    radice->addLayout(centro, 1);

    PanelDown = new QWidget(this);
    auto* giu = new QHBoxLayout(PanelDown);
    giu->setContentsMargins(2, 2, 2, 2);
    btzoomp = pulsante(PanelDown, giu, QStringLiteral("+"));
    btzoomm = pulsante(PanelDown, giu, QStringLiteral("-"));
    btzoomt = pulsante(PanelDown, giu, QStringLiteral("[ ]"));
    btL = pulsante(PanelDown, giu, QStringLiteral("<"));
    btR = pulsante(PanelDown, giu, QStringLiteral(">"));
    btD = pulsante(PanelDown, giu, QStringLiteral("v"));
    btU = pulsante(PanelDown, giu, QStringLiteral("^"));
    btPan = pulsante(PanelDown, giu, QStringLiteral("Pan"));
    btPan->setCheckable(true);
    btHelp = pulsante(PanelDown, giu, QStringLiteral("?"));
    connect(btHelp, &QToolButton::clicked, this, [this] { btHelpClick(); });
    // The font of the drawing's texts and dimensions, through the drawings'
    // font button; its height stays a share of the view until the next update.
    ToolButton10 = PulsanteFont(PanelDown, "ToolButton10", QStringLiteral("Font"), &font_, nullptr);
    giu->addWidget(ToolButton10);
    connect(ToolButton10, &QPushButton::clicked, this, [this] {
        // font_ is the record the font button works on and Vista.Font the one the drawing uses.
        // This copies the first to the second; LogFontDaFont goes the other way wherever the code
        // sets the height.
        Vista.Font.AssegnaLogFont(font_);
        update();
    });
    ToolButton3 = pulsante(PanelDown, giu, T("Scala", "Scale"));
    ToolButton2 = pulsante(PanelDown, giu, T("Colori", "Colours"));
    connect(ToolButton2, &QToolButton::clicked, this, [this] {
        OpzioniDiagrammiStriscia(this);
        update();
    });
    connect(ToolButton3, &QToolButton::clicked, this, [this] { ToolButton3Click(); });
    Label59 = new QLabel(QStringLiteral("--"), PanelDown);
    giu->addWidget(Label59);
    giu->addStretch(1);
    connect(btzoomp, &QToolButton::clicked, this, [this] {
        ZoomVistaStriscia(Vista, true);
        update();
    });
    connect(btzoomm, &QToolButton::clicked, this, [this] {
        ZoomVistaStriscia(Vista, false);
        update();
    });
    connect(btzoomt, &QToolButton::clicked, this, [this] {
        AdattaVista();
        update();
    });
    connect(btL, &QToolButton::clicked, this, [this] { Passo(0); });
    connect(btR, &QToolButton::clicked, this, [this] { Passo(1); });
    connect(btU, &QToolButton::clicked, this, [this] { Passo(2); });
    connect(btD, &QToolButton::clicked, this, [this] { Passo(3); });
    // Connected to toggled, not clicked, so that PanAttivo follows the button also when its state
    // is set from code.
    connect(btPan, &QToolButton::toggled, this, [this](bool g) { PanAttivo = g ? 1 : 0; });
    radice->addWidget(PanelDown);

    // A selected slice comes before a selected intervention. With neither, Modo keeps its initial
    // 0.
    if (StrisciaCorrente != -1) {
        Modo = 0;
        Vista.PaginaForze = 0;
    } else if (InterventoCorrente != -1) {
        Modo = 1;
    }
    Etichetta("Label7")->setText(QStringLiteral("y = "));
    Etichetta("Label8")->setText(QStringLiteral("-"));
    Etichetta("Label9")->setText(QStringLiteral("R = "));
    Etichetta("Label10")->setText(QStringLiteral("-"));
    btGeometria->setChecked(true);
    // The font button starts from the font of the drawing, not from an empty record.
    LogFontDaFont(font_, &Vista.Font, 0);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiaimmagine1 = PopupMenu1->addAction(T("Copia immagine", "Copy image"));
    Copiaimmagine1->setObjectName(QStringLiteral("Copiaimmagine1"));
    connect(Copiaimmagine1, &QAction::triggered, this, [this] { CopiaImmagine(); });
    frmGrphStriscia2 = this;
    AggiornaPagine();
    // The slice's or the intervention's values in the new units, the view
    // kept as it is (the drawing converts as it paints).
    AlCambioUnita(this, [this] {
        // Just the labels of the page in use are written again. Each of these methods returns at
        // once while its object is null, so a change of units before the first Aggiorna does
        // nothing.
        if (Modo == 0 && Vista.PaginaForze)
            MostraForze();
        else if (Modo == 0)
            MostraGeometria();
        else
            MostraIntervento();
    });
}

TfrmGrphStriscia2::~TfrmGrphStriscia2() {
    // The test matters because deletion comes some time after the close: by then another window
    // may have been opened and registered, and its pointer must not be cleared.
    if (frmGrphStriscia2 == this) frmGrphStriscia2 = nullptr;
}

void TfrmGrphStriscia2::closeEvent(QCloseEvent* e) {
    // Closing in slice mode drops the selected slice of the results window.
    if (Modo == 0) {
        // The highlight goes first, while StrisciaCorrente still holds the index to be cleared.
        Evidenzia(StrisciaCorrente, 0);
        StrisciaCorrente = -1;
    }
    // Cleared already here because the deletion on close is deferred. Otherwise a pick made in
    // between would refresh a window about to disappear instead of opening a new one.
    if (frmGrphStriscia2 == this) frmGrphStriscia2 = nullptr;
    QWidget::closeEvent(e);
}

QLabel* TfrmGrphStriscia2::Etichetta(const std::string& nome) const {
    const auto i = etichette_.find(nome);
    return i == etichette_.end() ? nullptr : i->second;
}

// Count of the slices that may be indexed for the current surface. It is 0 without results, with
// the surface index out of range, or when the slices in memory were cut for another surface
// (SuperficieStrisce). It computes nothing, so AggiornaPagine can call it freely; StrisceDelTitolo
// is the one that brings the slices up to date.
int TfrmGrphStriscia2::NumeroStrisce() const {
    if (!SuperficiAnalizzate || SuperficieCorrente < 0 || SuperficieCorrente >= IntestazioneRisultati.NumeroSuperfici)
        return 0;
    if (!StrisceCorrenti || SuperficieStrisce != SuperficieCorrente) return 0;
    return NumeroStrisceCorrenti;
}

// Callers use this before indexing StrisceCorrenti and stay below the count returned. The count is
// read after any new computation, so a 0 also covers the case in which that left no slices for the
// surface.
int TfrmGrphStriscia2::StrisceDelTitolo() {
    if (SuperficieCorrente >= 0 && !StrisceConForze(SuperficieCorrente, OpzioniAnalisi.MetodoCorrente))
        DettaglioSuperficieCorrente();
    return NumeroStrisce();
}

// Requires k between 0 and the count less one; nothing is checked here. The copy is allocated once
// and then assigned over, so Striscia points to the same object from one slice to the next. Where
// Striscia is set to null the copy stays allocated, as copia_ owns it.
void TfrmGrphStriscia2::MostraStriscia(int k) {
    if (!copia_) copia_ = std::make_unique<cStriscia>();
    *copia_ = StrisceCorrenti[k];
    Striscia = copia_.get();
}

// Passes the request to the results window, if there is one. A negative index means no slice and
// is ignored, so callers need not test for -1. Stepping sends 0 for the slice left and 1 for the
// slice reached.
void TfrmGrphStriscia2::Evidenzia(int striscia, int rosso) {
    if (frmGrafica && striscia >= 0) frmGrafica->EvidenziaStriscia(striscia, rosso);
}

// Leaves one page of PageControl1 visible: 0 geometry, 1 forces, 2 intervention. In slice mode
// Vista.PaginaForze serves directly as the tab index, so it must be 0 or 1. It reads BaseInRoccia
// from the slice copy, so the copy has to be up to date before the call.
void TfrmGrphStriscia2::AggiornaPagine() {
    PageControl1->setTabVisible(0, Modo == 0 && Vista.PaginaForze == 0);
    PageControl1->setTabVisible(1, Modo == 0 && Vista.PaginaForze == 1);
    PageControl1->setTabVisible(2, Modo == 1);
    PageControl1->setCurrentIndex(Modo == 1 ? 2 : Vista.PaginaForze);
    PanelUp->setVisible(Modo == 0);
    // Criteria 0 and 1 share the Hoek-Brown page and 2 takes the Barton-Bandis one; with another
    // value both tabs are hidden.
    const int criterio = OpzioniAnalisi.CriterioRocce;
    PageControl2->setTabVisible(0, criterio == 0 || criterio == 1);
    PageControl2->setTabVisible(1, criterio == 2);
    if (criterio == 2) PageControl2->setCurrentIndex(1);
    if (criterio == 0 || criterio == 1) PageControl2->setCurrentIndex(0);
    const int n = NumeroStrisce();
    const bool roccia = Modo == 0 && Striscia && StrisciaCorrente >= 0 && StrisciaCorrente < n &&
                        Striscia->BaseInRoccia != 0;
    PageControl2->setVisible(roccia);
    // Without slices there is nothing to step through.
    const bool strisce = n > 0;
    btStrPrec->setEnabled(strisce);
    btStrSucc->setEnabled(strisce);
}

// Puts the labels back to their base texts for the current rock criterion. Aggiorna starts with
// this, so that its early returns do not leave the values of the previous pick on show. Names
// without a label are skipped.
void TfrmGrphStriscia2::AzzeraEtichette() {
    for (const EtichettaStriscia& e : EtichetteBase(OpzioniAnalisi.CriterioRocce))
        if (QLabel* l = Etichetta(e.Nome)) l->setText(QString::fromStdString(e.Testo));
}

void TfrmGrphStriscia2::MostraGeometria() {
    if (!Striscia) return;
    // The mean height is taken over the current slices in memory, while the other values come from
    // the window's own copy of the slice.
    const double h = AltezzaMediaStrisce(NumeroStrisce(), StrisceCorrenti);
    for (const EtichettaStriscia& e : EtichetteGeometria(*Striscia, OpzioniAnalisi.CriterioRocce, h))
        if (QLabel* l = Etichetta(e.Nome)) l->setText(QString::fromStdString(e.Testo));
}

void TfrmGrphStriscia2::MostraForze() {
    if (!Striscia) return;
    // The angle and the uncorrected factor belong to the surface, not to the slice; both are
    // passed as 0 when the surface index does not point into the results.
    const bool superficie = SuperficiAnalizzate && SuperficieCorrente >= 0 &&
                            SuperficieCorrente < IntestazioneRisultati.NumeroSuperfici;
    const int m = OpzioniAnalisi.MetodoCorrente;
    const double angolo = superficie ? SuperficiAnalizzate[SuperficieCorrente].angoloRisultato : 0.0;
    const double f0 = superficie ? FattoreNonCorretto(SuperficiAnalizzate[SuperficieCorrente], m) : 0.0;
    for (const EtichettaStriscia& e : EtichetteForze(*Striscia, m, angolo, f0))
        if (QLabel* l = Etichetta(e.Nome)) l->setText(QString::fromStdString(e.Testo));
}

// Brings the whole window in line with the selection globals; to be called after they change from
// outside. It may itself change StrisciaCorrente, to -1 when the surface has no slices or to the
// last slice when the index is too high.
void TfrmGrphStriscia2::Aggiorna() {
    AzzeraEtichette();
    setWindowTitle(QString());
    // No slice picked (or none left on the surface shown): none kept.
    if (StrisciaCorrente == -1) Striscia = nullptr;
    if (StrisciaCorrente == -1 && SuperficieCorrente == -1 && InterventoCorrente == -1) {
        update();
        return;
    }
    if (StrisciaCorrente != -1 && SuperficieCorrente != -1) {
        const int n = StrisceDelTitolo();
        // A surface without slices shows no slice.
        if (n <= 0) {
            Striscia = nullptr;
            StrisciaCorrente = -1;
            AggiornaPagine();
            update();
            return;
        }
        // The selection may come from a surface cut into more slices: index 20 on a surface with
        // 12 becomes 11.
        if (StrisciaCorrente > n - 1) StrisciaCorrente = n - 1;
        // The copy must be made before AggiornaOggetto, which first updates the pages and there
        // reads from the copy whether the base is in rock.
        MostraStriscia(StrisciaCorrente);
    }
    AggiornaOggetto();
    update();
}

// Settles the mode and loads the selected object into the view. Besides Aggiorna, the previous and
// next slice buttons call it. A selected slice wins over an intervention; with no current surface
// nothing changes.
void TfrmGrphStriscia2::AggiornaOggetto() {
    if (SuperficieCorrente == -1) return;
    if (StrisciaCorrente == -1) {
        if (InterventoCorrente != -1) Modo = 1;
    } else {
        if (Modo == 1) {
            btGeometria->setChecked(true);
            // Coming back from an intervention starts at the geometry page. From slice to slice
            // Modo is already 0, so the page in use stays.
            Vista.PaginaForze = 0;
        }
        Modo = 0;
    }
    AggiornaPagine();
    if (Modo == 0 && StrisciaCorrente != -1) {
        const int n = StrisceDelTitolo();
        if (n <= 0 || StrisciaCorrente >= n) {
            Striscia = nullptr;
            return;
        }
        MostraStriscia(StrisciaCorrente);
        // The order counts: the extent of the object is written into Vista, the view is fitted,
        // and the font height is then taken from the fitted view. A view of 500 by 300 gives 500 /
        // 25 = 20; the lower bound of 1 keeps the integer division from giving a height of 0 on a
        // small view.
        CalcolaEstensione();
        AdattaVista();
        Vista.Font.Height = std::max(1, std::max(Vista.LarghezzaVista, Vista.AltezzaVista) / 25);
        LogFontDaFont(font_, &Vista.Font, 0);
        // Tells the next ImpostaMappatura that the object has changed; the flag stays set until a
        // mapping succeeds.
        ricalcola_ = true;
        setWindowTitle(QString::fromStdString(
            TitoloStriscia(StrisciaCorrente, SuperficieCorrente, OpzioniAnalisi.MetodoCorrente)));
        if (Vista.PaginaForze)
            MostraForze();
        else
            MostraGeometria();
        return;
    }
    if (InterventoCorrente == -1 || !Pendio.Interventi || InterventoCorrente >= Pendio.NumeroInterventi) return;
    // Unlike the slice this is no copy: the pointer leads to the object held by Pendio, which must
    // outlive its use here.
    Intervento = Pendio.Interventi[InterventoCorrente];
    CalcolaEstensione();
    AdattaVista();
    // Same rule as for the slice with a smaller share: a larger side of 800 gives 800 / 40 = 20.
    Vista.Font.Height = std::max(1, std::max(Vista.LarghezzaVista, Vista.AltezzaVista) / 40);
    LogFontDaFont(font_, &Vista.Font, 0);
    ricalcola_ = true;
    setWindowTitle(QString::fromUtf8(Intervento->Nome));
    sbImp->setVisible(OpzioniAnalisi.InfluenzaInterventi == 0);
    MostraIntervento();
}

void TfrmGrphStriscia2::MostraIntervento() {
    if (!Intervento) return;
    for (const EtichettaStriscia& e : EtichetteIntervento(*Intervento, StatoInt))
        if (QLabel* l = Etichetta(e.Nome)) l->setText(QString::fromStdString(e.Testo));
}

// Takes a point in the drawing's logical coordinates, as DispositivoALogico returns it, not in
// pixels. Called for each move outside a drag and for a left click; in slice mode it does nothing.
void TfrmGrphStriscia2::MostraValoriDiagramma(TPoint logico) {
    if (Modo != 1 || !Intervento) return;
    for (const EtichettaStriscia& e : ValoriDiagramma(*Intervento, StatoInt, logico))
        if (QLabel* l = Etichetta(e.Nome)) l->setText(QString::fromStdString(e.Testo));
}

void TfrmGrphStriscia2::sbImpClick() {
    StatoInt.MostraImpegno = !StatoInt.MostraImpegno;
    // StatoInt holds the true state. A click has already toggled the button, and setting it again
    // keeps the two equal also when this method is called directly.
    sbImp->setChecked(StatoInt.MostraImpegno != 0);
    update();
}

// Asks for the scale of the intervention's diagrams, proposing the present one in the units in
// use. The stored scale changes only after the text has been read successfully: cancel, an empty
// text or an unreadable one leave it as it was, the last with a message.
void TfrmGrphStriscia2::ToolButton3Click() {
    if (Modo != 1) return;
    const std::string prima = TestoValoreUnita(StatoInt.ScalaDiagramma, UDIM, 3);
    std::string testo;
    if (ChiediScala) {
        testo = ChiediScala(this, prima);
    } else {
        bool ok = false;
        testo = QInputDialog::getText(this, T("Imposta scala diagramma", "Set diagram scale"), T("Scala", "Scale"),
                                      QLineEdit::Normal, QString::fromStdString(prima), &ok)
                    .toStdString();
        if (!ok) return;
    }
    if (testo.empty()) return;
    std::string errore;
    double scala = 0.0;
    if (!LeggiScalaDiagramma(testo, scala, &errore)) {
        ShowMessage(errore);
        return;
    }
    StatoInt.ScalaDiagramma = scala;
    update();
}

// Writes the extent of the object shown into Vista, and leaves Vista alone when there is none.
// AggiornaOggetto runs it before AdattaVista.
void TfrmGrphStriscia2::CalcolaEstensione() {
    if (Modo == 0 && Striscia) {
        CalcolaEstensioneStriscia(*Striscia, Vista);
        return;
    }
    if (Modo == 1 && Intervento) EstensioneIntervento(*Intervento, StatoInt, Vista);
}

void TfrmGrphStriscia2::AdattaVista() { AdattaVistaStriscia(Vista, Modo == 0); }

// Direction is 0 left, 1 right, 2 up, 3 down, as the buttons and arrow keys pass it. The step is a
// tenth of the window's height in pixels, cut to an integer, for horizontal moves too: a height of
// 655 gives 65.
void TfrmGrphStriscia2::Passo(int direzione) {
    PassoPanStriscia(Vista.PanX, Vista.PanY, direzione, static_cast<int32_t>(0.1 * height()));
    update();
}

void TfrmGrphStriscia2::btGeometriaClick() {
    if (StrisciaCorrente == -1) return;
    // A click on the button already down would release it; setting both states keeps the pair
    // showing the page in use.
    btGeometria->setChecked(true);
    btForze->setChecked(false);
    Vista.PaginaForze = 0;
    update();
    MostraGeometria();
    AggiornaPagine();
}

void TfrmGrphStriscia2::btForzeClick() {
    if (StrisciaCorrente == -1) return;
    btForze->setChecked(true);
    btGeometria->setChecked(false);
    // Only the page changes: the view is not fitted again, so zoom and pan stay as they were.
    Vista.PaginaForze = 1;
    update();
    MostraForze();
    AggiornaPagine();
}

void TfrmGrphStriscia2::btStrPrecClick() {
    const int n = StrisceDelTitolo();
    if (SuperficieCorrente < 0 || n <= 0) return;
    Evidenzia(StrisciaCorrente, 0);
    // Before the first slice comes the last: with 10 slices, 0 leads to 9. With none selected (-1)
    // it also goes to the last.
    StrisciaCorrente = StrisciaCorrente - 1 < 0 ? n - 1 : StrisciaCorrente - 1;
    Evidenzia(StrisciaCorrente, 1);
    MostraStriscia(StrisciaCorrente);
    AggiornaOggetto();
    update();
}

void TfrmGrphStriscia2::btStrSuccClick() {
    const int n = StrisceDelTitolo();
    if (SuperficieCorrente < 0 || n <= 0) return;
    Evidenzia(StrisciaCorrente, 0);
    // The remainder wraps round: with 10 slices, 9 leads to (9 + 1) % 10 = 0, and -1, no
    // selection, also leads to 0.
    StrisciaCorrente = (StrisciaCorrente + 1) % n;
    Evidenzia(StrisciaCorrente, 1);
    MostraStriscia(StrisciaCorrente);
    AggiornaOggetto();
    update();
}

// The part of the window left for the drawing, in its own pixels. PanelUp is hidden for
// interventions and then takes no height. With a window of 900 by 600 and bars 30 high it is x
// 260, y 30, 640 wide and 540 high; the lower bounds stop a very small window from giving negative
// sizes.
QRect TfrmGrphStriscia2::AreaLibera() const {
    const int su = PanelUp->isVisible() ? PanelUp->height() : 0;
    return QRect(LarghezzaPannello, su, std::max(0, width() - LarghezzaPannello),
                 std::max(0, height() - su - PanelDown->height()));
}

// Builds the mapping between logical coordinates and pixels for the present size and panels. It
// answers false when none can be made, and callers then must not use m. Painting, the mouse
// handlers and the image copy all come through here, so whichever is first after a change of
// object uses up ricalcola_.
bool TfrmGrphStriscia2::ImpostaMappatura(Mappatura& m) {
    ClientStriscia c;
    c.Larghezza = width();
    c.Altezza = height();
    c.Pannello = PageControl1->width();
    c.Sopra = PanelUp->isVisible() ? PanelUp->height() : 0;
    c.Sotto = PanelDown->height();
    if (!MappaturaStriscia(Vista, c, ricalcola_, m)) return false;
    // Cleared only on success, so that a failed attempt leaves the request for the next call.
    ricalcola_ = false;
    return true;
}

void DipingiArea(QWidget* w, QRect area, TColor sfondo, const std::function<bool(Mappatura&)>& mappa,
                 const std::function<void(Ze_Dxf&, TCanvas&)>& disegno) {
    QPainter p(w);
    // Filled before the mapping is tried, so that the area is cleared even when there is nothing
    // to draw.
    p.fillRect(area, QColor(GetRValue(sfondo), GetGValue(sfondo), GetBValue(sfondo)));
    Mappatura m;
    if (!mappa(m)) return;
    p.setClipRect(area);
    // The drawing passes from the device to the mapped canvas, then to the Qt canvas and the
    // painter. Each object holds a pointer to the one declared before it, so this order also makes
    // them go away in the right sequence.
    QtCanvas finestra(&p);
    CanvasMappato c(&finestra, m);
    Ze_Dxf d(&c);
    d.Pen->Color = clBlack;
    disegno(d, c);
}

void TfrmGrphStriscia2::paintEvent(QPaintEvent*) {
    DipingiArea(
        this, AreaLibera(), Sfondo, [this](Mappatura& m) { return ImpostaMappatura(m); },
        [this](Ze_Dxf& d, TCanvas&) { DisegnaOggetto(d); });
}

// Shared by the screen and the clipboard image, so that both show the same thing. With no object
// loaded it draws nothing.
void TfrmGrphStriscia2::DisegnaOggetto(Ze_Dxf& d) {
    if (Modo == 0) {
        if (Striscia && StrisciaCorrente != -1) DisegnaStriscia(&d, *Striscia, Vista);
    } else if (Intervento) {
        DisegnaIntervento(&d, *Intervento, StatoInt, Vista);
    }
}

// Renders the drawing again off screen, without the widgets. The picture has the size of the whole
// window, not of the free area, because the mapping counts its offsets from the window's corner.
// If no mapping can be made, the picture is copied without the drawing.
void TfrmGrphStriscia2::CopiaImmagine() {
    QImage im;
    {
        // Drawn as the screen draws it, on a picture of the client's size.
        const int prima = ModoDisegno;
        // ModoDisegno is a global that other drawings read as well, hence the old value saved
        // above and put back once the drawing is done.
        ModoDisegno = MODO_IMMAGINE;
        CanvasImmagine immagine(std::max(1, width()), std::max(1, height()), Sfondo);
        Mappatura m;
        if (ImpostaMappatura(m)) {
            CanvasMappato c(immagine.Canvas(), m);
            Ze_Dxf d(&c);
            d.Pen->Color = clBlack;
            DisegnaOggetto(d);
        }
        ModoDisegno = prima;
        im = immagine.Immagine();
    }
    CopiaImmagineNegliAppunti(im, Lingua);
}

void TfrmGrphStriscia2::btHelpClick() { MostraHelp(Modo == 1 ? 176 : 175); }

void TfrmGrphStriscia2::FormDblClick() {
    TColor c = Sfondo;
    if (!ChiediColore(this, c)) return;
    Sfondo = c;
    update();
}

void TfrmGrphStriscia2::mouseDoubleClickEvent(QMouseEvent* e) {
    // The area is tested because a double click that a panel or label does not handle is passed up
    // to this window.
    if (e->button() == Qt::LeftButton && AreaLibera().contains(e->position().toPoint())) FormDblClick();
}

void TfrmGrphStriscia2::contextMenuEvent(QContextMenuEvent* e) {
    // Shift with the right button switches the strata fills instead.
    if (e->modifiers() & Qt::ShiftModifier) return;
    PopupMenu1->popup(e->globalPos());
}

// The order of the tests decides: Shift with the right button first, then panning, and the reading
// of diagram values only for a left click while pan is off.
void TfrmGrphStriscia2::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton && (e->modifiers() & Qt::ShiftModifier)) {
        Vista.StratiColorati = !Vista.StratiColorati;
        return;
    }
    // The middle button pans even with the Pan button up; mouseReleaseEvent then switches panning
    // off again.
    if (e->button() == Qt::MiddleButton) PanAttivo = 1;
    if (PanAttivo) {
        // Holds the pointer position less the current pan, so that a move just subtracts it.
        // Pressing at (300, 200) with a pan of (40, 10) stores (260, 190); moving to (320, 210)
        // then gives a pan of (60, 20), the 20 and 10 pixels travelled.
        PuntoPressione = e->position().toPoint() - QPoint(Vista.PanX, Vista.PanY);
        Trascinamento = 1;
        return;
    }
    if (e->button() == Qt::LeftButton) {
        Mappatura m;
        if (!ImpostaMappatura(m)) return;
        const QPoint d = e->position().toPoint();
        MostraValoriDiagramma(m.DispositivoALogico(TPoint(d.x(), d.y())));
    }
}

void TfrmGrphStriscia2::mouseMoveEvent(QMouseEvent* e) {
    const QPoint d = e->position().toPoint();
    Mappatura m;
    if (!ImpostaMappatura(m)) return;
    const TPoint l = m.DispositivoALogico(TPoint(d.x(), d.y()));
    // Logical units are hundredths of the length shown: 250 is passed on as 2.5 and then converted
    // to the unit in use.
    Label59->setText(QStringLiteral("X= ") + QString::fromStdString(TestoValoreUnita(l.x / 100.0, LUNG1, 2)) +
                     QStringLiteral("   Y= ") + QString::fromStdString(TestoValoreUnita(l.y / 100.0, LUNG1, 2)));
    // While dragging, the diagram read-out is left alone and just the pan follows the pointer.
    if (Trascinamento) {
        Vista.PanX = d.x() - PuntoPressione.x();
        Vista.PanY = d.y() - PuntoPressione.y();
        update();
        return;
    }
    MostraValoriDiagramma(l);
}

void TfrmGrphStriscia2::mouseReleaseEvent(QMouseEvent* e) {
    // Ends a pan begun with the middle button; with the Pan button down the mode stays on for the
    // next drag.
    if (!btPan->isChecked()) PanAttivo = 0;
    if (Trascinamento) {
        const QPoint d = e->position().toPoint();
        Vista.PanX = d.x() - PuntoPressione.x();
        Vista.PanY = d.y() - PuntoPressione.y();
        Trascinamento = 0;
        update();
    }
}

void TfrmGrphStriscia2::wheelEvent(QWheelEvent* e) {
    ZoomVistaStriscia(Vista, e->angleDelta().y() > 0);
    update();
}

void TfrmGrphStriscia2::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Plus: ZoomVistaStriscia(Vista, true); update(); break;
        case Qt::Key_Minus: ZoomVistaStriscia(Vista, false); update(); break;
        case Qt::Key_Home: AdattaVista(); update(); break;
        case Qt::Key_Left: Passo(0); break;
        case Qt::Key_Right: Passo(1); break;
        case Qt::Key_Up: Passo(2); break;
        case Qt::Key_Down: Passo(3); break;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            // One of a sheet-pile wall's diagrams at a time.
            const cParatia* p = Modo == 1 ? dynamic_cast<const cParatia*>(Intervento) : nullptr;
            if (!p || p->NumeroDiagrammi <= 0) break;
            // A reference, so the changes below go straight into the state the drawing reads. From
            // -1 either key selects diagram 0; after that the index moves by one and stops at the
            // ends: with 5 diagrams Page Down at 4 stays at 4.
            int& k = StatoInt.DiagrammaSelezionato;
            if (k == -1)
                k = 0;
            else if (e->key() == Qt::Key_PageUp)
                k = std::max(0, k - 1);
            else
                k = std::min(p->NumeroDiagrammi - 1, k + 1);
            update();
            break;
        }
        // Other keys go to the base class, which lets them pass on to the parent.
        default: QWidget::keyPressEvent(e);
    }
}

void ApriFinestraStriscia(TfrmGrafica* grafica) {
    // With the window already open the call goes on even without a selection, so that Aggiorna can
    // clear what it shows.
    if (StrisciaCorrente < 0 && InterventoCorrente < 0 && !frmGrphStriscia2) return;
    if (!frmGrphStriscia2) {
        // The constructor stores the new window in frmGrphStriscia2, which the last line relies
        // on; the object then belongs to its owner and to its own close.
        auto* f = new TfrmGrphStriscia2(grafica);
        f->show();
    }
    frmGrphStriscia2->Aggiorna();
}
