/*
 * Runs the graphical editing window of the slope model: tool bars, menus, companion windows and
 * the painted view. The layer (Livello) decides which bar is shown and which commands apply, and
 * within it the pressed tool button sets Strumento. Commands that change the model generally save
 * an undo event first, change the model and end in TerminaModifica, which refreshes the pickable
 * points and notifies the main window; a refused or cancelled change withdraws its event. For
 * painting, StatoDisegno gathers the window's state for drawing routines that also serve the image
 * and the DXF export.
 */
#include "U_frminputgrafico.h"

#include <QKeySequence>

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QFontDialog>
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
#include "QtAvanzamento.h"
#include "QtCanvas.h"
#include "QtSchermo.h"
#include "U_carico.h"
#include "U_check.h"
#include "U_coefficienti.h"
#include "U_frmcoordinatefalda.h"
#include "U_frmcoordinatepunti.h"
#include "U_frmcoordinatesuperf.h"
#include "U_frmdistanza.h"
#include "U_frmelencocarichi.h"
#include "U_frmgenerafalda.h"
#include "U_frmgeneraprofilo.h"
#include "U_frminterventiinseriti.h"
#include "U_frmmodificapunto.h"
#include "U_frmoggetto.h"
#include "U_frmpunto.h"
#include "U_frmpuntisupgen.h"
#include "U_frmsuprottura.h"
#include "U_inputgrafico.h"
#include "U_listeventi.h"
#include "U_pendio.h"
#include "U_sfondo.h"
#include "U_superficirottura.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Ze_utility2.h"
#include "U_cerchiorott.h"
#include "Zelingua.h"

// ApriFinestraInputGrafico assigns this only after the constructor has returned, so code that runs
// during construction still finds it null. Closing or destroying the window clears it, but only if
// it still names that window.
TfrmInputGrafico* frmInputGrafico = nullptr;
// Goes back to 0 whenever a line being drawn is finished or given up, also when the window closes,
// because the variable outlives the window.
int FaseGrafica = 0;
int StratoEvidenziato = -1;

namespace {

// Rounds to the nearest integer with halves going upwards: 2.5 gives 3 and -2.5 gives -2, where
// lround would give -3. The value must fit in 32 bits.
int32_t Vicino(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }


// Help contexts of the layers.
int ContestoLivello(int livello) {
    // The two water layers share one page. A result of 0 means that there is no page, and
    // btHelpClick then does nothing.
    switch (livello) {
        case LIVELLO_STRATI: return 130;
        case LIVELLO_FALDA:
        case LIVELLO_PIEZOMETRICA: return 133;
        case LIVELLO_INTERVENTI: return 131;
        case LIVELLO_CARICHI: return 132;
        case LIVELLO_SUPERFICI: return 135;
        case LIVELLO_MAGLIA: return 134;
        default: return 0;
    }
}

// The texts are UTF-8, which is why CambiaLivello decodes them with fromUtf8. An unknown layer
// gives an empty text, not a null pointer.
const char* NomeLivello(int livello) {
    switch (livello) {
        case LIVELLO_STRATI: return Testo("Stratigrafia", "Stratigraphy");
        case LIVELLO_FALDA: return Testo("Falda", "Water level");
        case LIVELLO_PIEZOMETRICA: return Testo("Piezometrica", "Piezometric line");
        case LIVELLO_INTERVENTI: return Testo("Interventi", "Retaining structures");
        case LIVELLO_CARICHI: return Testo("Carichi", "Loads");
        case LIVELLO_SUPERFICI: return Testo("Imposta superficie generica", "Set generic surface");
        case LIVELLO_MAGLIA: return Testo("Imposta maglia centri", "Set grid");
        default: return "";
    }
}

// Changes how a button looks without running anything: setChecked does not emit clicked, and the
// blocker also stops toggled. Use it wherever a button has to follow a state that is already set;
// to run the command as well, use click() as ImpostaStrumento does. A null button is ignored.
void Premuto(QToolButton* b, bool giu) {
    if (!b) return;
    const QSignalBlocker blocco(b);
    b->setChecked(giu);
}

// The drawings of the user failure surfaces and of the centre grid come
// from the window's layer commands: step 0 the user surfaces in their
// inactive state under the model surfaces, step 1 what layers 7 and 9 draw
// on top of everything.
void DisegnaLivelloFinestra(void* contesto, Ze_Dxf& dxf, int passo) {
    // contesto is the window that StatoDisegno stored in Contesto. The constness cast away there
    // is restored here, so drawing can call only const methods of the window.
    const auto* w = static_cast<const TfrmInputGrafico*>(contesto);
    if (passo == 0)
        w->DisegnaSuperficiGeneriche(dxf, -1);
    else if (w->Livello == LIVELLO_SUPERFICI || w->Livello == LIVELLO_MAGLIA)
        w->DisegnaLivelliRicerca(dxf);
}

// The background picture, behind the model, on the window's device canvas.
void DisegnaSfondoFinestra(const void* contesto, TCanvas* canvas) {
    static_cast<const TfrmInputGrafico*>(contesto)->DisegnaSfondo(canvas);
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation and closing.

TfrmInputGrafico::TfrmInputGrafico(QWidget* parent) : QWidget(parent) {
    // The order of construction matters. Bars and menus come first, Traduci then gives them
    // captions, the captions fix the size hints used for the width, and btStratiClick enters the
    // first layer. costruita_ is set near the end because event() calls AggiornaAbilitazione for
    // every event, including those that arrive while some buttons are still missing.
    setWindowTitle(T("Input Grafico", "Graphical input"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Qt no longer clears the window before a repaint, so paintEvent has to cover every pixel
    // itself; it starts by filling the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Its wheel and middle-button pan stay while a long work locks the commands.
    ImpostaVistaNavigabile(this);
    setMinimumSize(640, 420);

    auto barra = [this](const char* nome, bool verticale) {
        auto* b = new QWidget(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoFillBackground(true);
        QBoxLayout* l = verticale ? static_cast<QBoxLayout*>(new QVBoxLayout(b)) : new QHBoxLayout(b);
        l->setContentsMargins(3, 3, 3, 3);
        l->setSpacing(verticale ? 2 : 3);
        return b;
    };
    ToolBarUp = barra("ToolBarUp", false);
    ToolBarR = barra("ToolBarR", true);
    ToolBarR2 = barra("ToolBarR2", true);
    ToolBarDown = barra("ToolBarDown", false);

    // A button made with fisso stays down after a click. Its state has already flipped when azione
    // runs, so the commands read isChecked() to learn whether the tool was switched on or off. The
    // action hangs on clicked, not on toggled, so setting the state from code does not run it. In
    // the vertical bars the button stretches to the width of the bar.
    auto pulsante = [this](QWidget* contenitore, const char* nome, bool fisso, auto azione) {
        auto* b = new QToolButton(contenitore);
        b->setObjectName(QString::fromLatin1(nome));
        b->setCheckable(fisso);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        if (qobject_cast<QVBoxLayout*>(contenitore->layout()))
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        contenitore->layout()->addWidget(b);
        connect(b, &QToolButton::clicked, this, azione);
        return b;
    };

    // Layers.
    btStrati = pulsante(ToolBarUp, "btStrati", true, [this] { btStratiClick(); });
    btInterventi = pulsante(ToolBarUp, "btInterventi", true, [this] { btInterventiClick(); });
    btCarichi = pulsante(ToolBarUp, "btCarichi", true, [this] { btCarichiClick(); });
    btFalda = pulsante(ToolBarUp, "btFalda", true, [this] { btFaldaClick(); });
    btPiezo = pulsante(ToolBarUp, "btPiezo", true, [this] { btPiezoClick(); });
    btMaglia = pulsante(ToolBarUp, "btMaglia", true, [this] { btMagliaClick(); });
    btGenerica = pulsante(ToolBarUp, "btGenerica", true, [this] { btGenericaClick(); });
    PnFase = new QLabel(ToolBarUp);
    PnFase->setObjectName(QStringLiteral("PnFase"));
    PnFase->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PnFase->setAlignment(Qt::AlignCenter);
    PnFase->setMinimumWidth(220);
    QFont grassetto = PnFase->font();
    grassetto.setBold(true);
    PnFase->setFont(grassetto);
    static_cast<QHBoxLayout*>(ToolBarUp->layout())->addSpacing(12);
    ToolBarUp->layout()->addWidget(PnFase);
    static_cast<QHBoxLayout*>(ToolBarUp->layout())->addStretch();

    // Tools of layers 0 to 4.
    btIns = pulsante(ToolBarR, "btIns", true, [this] { btInsClick(); });
    btGeneraS = pulsante(ToolBarR, "btGeneraS", false, [this] { Generazione1Click(); });
    btPunti = pulsante(ToolBarR, "btPunti", false, [this] { btPuntiClick(); });
    btSelez = pulsante(ToolBarR, "btSelez", true, [this] { btSelezClick(); });
    btMove = pulsante(ToolBarR, "btMove", true, [this] { btMoveClick(); });
    btDel = pulsante(ToolBarR, "btDel", true, [this] { btDelClick(); });
    btDelPunto = pulsante(ToolBarR, "btDelPunto", true, [this] { btDelPuntoClick(); });
    btSpezza = pulsante(ToolBarR, "btSpezza", true, [this] { btSpezzaClick(); });
    btAssegna = pulsante(ToolBarR, "btAssegna", true, [this] { btAssegnaClick(); });
    btMod = pulsante(ToolBarR, "btMod", true, [this] { btModClick(); });
    btInterroga = pulsante(ToolBarR, "btInterroga", true, [this] { btInterrogaClick(btInterroga->isChecked()); });
    static_cast<QVBoxLayout*>(ToolBarR->layout())->addStretch();

    // Tools of layers 7 and 9.
    btNuovaSup = pulsante(ToolBarR2, "btNuovaSup", true, [this] { btNuovaSupClick(); });
    btCoord = pulsante(ToolBarR2, "btCoord", false, [this] { btCoordClick(); });
    btSpostaSR = pulsante(ToolBarR2, "btSpostaSR", true, [this] { btSpostaSRClick(); });
    btModMaglia = pulsante(ToolBarR2, "btModMaglia", true, [this] { btModMagliaClick(); });
    btDelSuperf = pulsante(ToolBarR2, "btDelSuperf", true, [this] { btDelSuperfClick(); });
    btSpezzaGen = pulsante(ToolBarR2, "btSpezzaGen", true, [this] { btSpezzaGenClick(); });
    btDelP = pulsante(ToolBarR2, "btDelP", true, [this] { btDelPClick(); });
    btDelSupR = pulsante(ToolBarR2, "btDelSupR", false, [this] { btDelSupRClick(); });
    btGenera = pulsante(ToolBarR2, "btGenera", true, [this] { btGeneraClick(btGenera->isChecked()); });
    btMod2 = pulsante(ToolBarR2, "btMod2", true, [this] { btMod2Click(); });
    static_cast<QVBoxLayout*>(ToolBarR2->layout())->addStretch();

    // View, companion windows and switches.
    PopupMenuZoom = new QMenu(this);
    PopupMenuZoom->setObjectName(QStringLiteral("PopupMenuZoom"));
    // As with the buttons, a checkable entry flips its own mark before azione runs. The zoom and
    // move commands therefore set the marks again with SpuntaSolo, or choosing the marked entry a
    // second time would leave none marked.
    auto voce = [this](QMenu* m, const char* nome, QString testo, auto azione, bool spuntabile) {
        QAction* a = m->addAction(testo, this, azione);
        a->setObjectName(QString::fromLatin1(nome));
        a->setCheckable(spuntabile);
        return a;
    };
    Zoomp = voce(PopupMenuZoom, "Zoomp", T("Zoom +", "Zoom in"), [this] { ZoompClick(); }, true);
    Zoomm = voce(PopupMenuZoom, "Zoomm", T("Zoom -", "Zoom out"), [this] { ZoommClick(); }, true);
    Zoomf = voce(PopupMenuZoom, "Zoomf", T("Zoom finestra", "Zoom window"), [this] { ZoomfClick(); }, true);
    ZoomD1 = voce(PopupMenuZoom, "ZoomD1", T("Zoom dinamico", "Dynamic zoom"), [this] { ZoomD1Click(); }, true);
    Zoomt = voce(PopupMenuZoom, "Zoomt", T("Zoom tutto", "Zoom all"), [this] { ZoomtClick(); }, true);
    // The marked entry is the one that a click on btZoom itself runs again, so one must be marked
    // from the start. PopupMenuMuovi works in the same way with btMuovi.
    Zoomt->setChecked(true);
    PopupMenuMuovi = new QMenu(this);
    PopupMenuMuovi->setObjectName(QStringLiteral("PopupMenuMuovi"));
    Left = voce(PopupMenuMuovi, "Left", T("Sinistra", "Left"), [this] { PassoClick(0); }, true);
    Right = voce(PopupMenuMuovi, "Right", T("Destra", "Right"), [this] { PassoClick(1); }, true);
    Up = voce(PopupMenuMuovi, "Up", T("Su", "Up"), [this] { PassoClick(2); }, true);
    Down = voce(PopupMenuMuovi, "Down", T("Giù", "Down"), [this] { PassoClick(3); }, true);
    Left->setChecked(true);

    btZoom = pulsante(ToolBarDown, "btZoom", false, [this] { btZoomClick(); });
    btZoom->setMenu(PopupMenuZoom);
    // In this mode the body of the button emits clicked, while only its arrow opens the menu;
    // without it the two uses could not be told apart.
    btZoom->setPopupMode(QToolButton::MenuButtonPopup);
    btMuovi = pulsante(ToolBarDown, "btMuovi", false, [this] { btMuoviClick(); });
    btMuovi->setMenu(PopupMenuMuovi);
    btMuovi->setPopupMode(QToolButton::MenuButtonPopup);
    btPan = pulsante(ToolBarDown, "btPan", true, [this] { PanClick(btPan->isChecked()); });
    Panel1 = new QLabel(ToolBarDown);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setMinimumWidth(190);
    Panel1->installEventFilter(this);
    ToolBarDown->layout()->addWidget(Panel1);
    btgriglia = pulsante(ToolBarDown, "btgriglia", false, [this] { btgrigliaClick(); });
    btchar = pulsante(ToolBarDown, "btchar", false, [this] { btcharClick(); });
    btcolor = pulsante(ToolBarDown, "btcolor", false, [this] { btColorClick(); });
    btimporta = pulsante(ToolBarDown, "btimporta", false, [this] { Importa1Click(); });
    btMetaF = pulsante(ToolBarDown, "btMetaF", true, [this] { btMetaFClick(btMetaF->isChecked()); });
    btSpostaMF = pulsante(ToolBarDown, "btSpostaMF", true, [this] { btSpostaMFClick(btSpostaMF->isChecked()); });
    btHelp = pulsante(ToolBarDown, "btHelp", false, [this] { btHelpClick(); });
    static_cast<QHBoxLayout*>(ToolBarDown->layout())->addStretch();
    btSnap = pulsante(ToolBarDown, "btSnap", true, [this] { btSnapClick(); });
    btSnapo = pulsante(ToolBarDown, "btSnapo", true, [this] { btSnapoClick(); });
    btGrid = pulsante(ToolBarDown, "btGrid", true, [this] { btGridClick(); });
    btNum = pulsante(ToolBarDown, "btNum", true, [this] { btNumClick(); });
    btFill = pulsante(ToolBarDown, "btFill", true, [this] { btFillClick(); });
    btPt = pulsante(ToolBarDown, "btPt", true, [this] { btPtClick(); });

    LbCoord = new QLabel(QStringLiteral("----"), this);
    LbCoord->setObjectName(QStringLiteral("LbCoord"));
    LbCoord->setStyleSheet(QStringLiteral("background: #ffffe0; border: 1px solid gray; padding: 1px;"));
    LbCoord->hide();

    // The pop-up menu (its captions are set with the bars' by Traduci).
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Importa1 = voce(PopupMenu1, "Importa1", QString(), [this] { Importa1Click(); }, false);
    Esporta1 = voce(PopupMenu1, "Esporta1", QString(), [this] { btDxfClick(); }, false);
    PopupMenu1->addSeparator();
    Annulla1 = voce(PopupMenu1, "Annulla1", QString(), [this] { Annulla1Click(); }, false);
    Ripristina1 = voce(PopupMenu1, "Ripristina1", QString(), [this] { Ripristina1Click(); }, false);
    PopupMenu1->addSeparator();
    Distanza1 = voce(PopupMenu1, "Distanza1", QString(), [this] { Distanza1Click(); }, false);
    Specchia1 = voce(PopupMenu1, "Specchia1", QString(), [this] { Specchia1Click(); }, false);
    Visualizzatuttiipunti1 =
        voce(PopupMenu1, "Visualizzatuttiipunti1", QString(), [this] { Visualizzatuttiipunti1Click(); }, false);
    Visualizzasuperficiedirotturagenerica1 = voce(PopupMenu1, "Visualizzasuperficiedirotturagenerica1", QString(),
                                                  [this] { Visualizzasuperficiedirotturagenerica1Click(); }, true);
    raslatutto1 = voce(PopupMenu1, "raslatutto1", QString(), [this] { raslatutto1Click(); }, false);
    PopupMenu1->addSeparator();
    Cancellatutto1 = voce(PopupMenu1, "Cancellatutto1", QString(), [this] { Cancellatutto1Click(); }, false);
    Impostasuperficierottura1 =
        voce(PopupMenu1, "Impostasuperficierottura1", QString(), [this] { Impostasuperficierottura1Click(); }, false);
    PopupMenu1->addSeparator();
    Checkstrati1 = voce(PopupMenu1, "Checkstrati1", QString(), [this] { Checkstrati1Click(); }, false);
    PopupMenu1->addSeparator();
    Visualizzastato1 = voce(PopupMenu1, "Visualizzastato1", QString(), [this] { VisualizzaStato1Click(); }, false);
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });

    // Font of the point numbers: a height of one fiftieth of the model.
    if (Estensione.Altezza > 0.0 && ScalaDisegno > 0.0) {
        // A model 20 units high at a ScalaDisegno of 100 gives 20 * 100 / 50 = 40 logical units.
        // The minus sign asks for the height of the characters without internal leading, and the
        // lower limit of 1 avoids 0, which would mean a default size.
        TFont f;
        f.Name = "Arial";
        f.Height = -std::max(1, static_cast<int>(std::lround(Estensione.Altezza * ScalaDisegno / 50)));
        LogFontDaFont(FontDisegno.Font[2], &f, 0);
    }
    // Made from the stored font in either case: the one just computed, or the one already there
    // when the extent or the scale is not positive.
    FontTesti.reset(CreaFontDaLogFont(FontDisegno.Font[2], static_cast<TColor>(FontDisegno.Colore[2])));

    Traduci();
    // Wide enough for its bars' captions in the current language and font
    // (the screen's area bounds it when shown).
    resize(std::max({1280, ToolBarDown->sizeHint().width(), ToolBarUp->sizeHint().width()}), 800);
    // Entering the layer sets the bars, the layer name, the tool and the selection. Its call of
    // AggiornaAbilitazione returns at once, since costruita_ is still false; the call at the end
    // of the constructor does that work.
    btStratiClick();
    AzzeraSelezione();
    MostraSuperficiGeneriche = 1;
    if (Pendio.NumeroStrati > 0 && !ControllaPuntiCoincidenti(1)) ShowMessage(Testo("Errore sugli strati", "Error layers"));
    PendioSalvato.reset();
    AggiornaPuntiAggancio();
    InvalidaElencoOggetti();
    // The switches take the state of the options as they stand. Premuto shows it without running
    // the commands of the buttons.
    Premuto(btSnap, OpzioniGriglia.SNAP);
    Premuto(btSnapo, OpzioniGriglia.SNAPO);
    Premuto(btGrid, OpzioniGriglia.GRID);
    Premuto(btNum, OpzioniGriglia.NUM);
    Premuto(btFill, Riempimento);
    Premuto(btPt, MostraPunti);
    // A window opened edits with the mouse: the picture, shown or hidden as
    // it was, stays where it was dragged to.
    SpostaSfondo = 0;
    MostraStatoSfondo();
    Cerchi.Svuota();
    ZoomTutto();
    // The search-settings dialog picks its points here.
    SceltaPuntoSupRottura = [](int d) {
        if (frmInputGrafico) frmInputGrafico->AvviaSceltaPunto(nullptr, d);
    };
    costruita_ = true;
    AggiornaAbilitazione();
}

// Repeats the main steps of closeEvent for a window that is destroyed directly, for instance by
// its parent: the closeEvent of this class does not run then.
TfrmInputGrafico::~TfrmInputGrafico() {
    AnnullaTrascinamentoInterventiCarichi();
    ChiudiFinestreCollegate();
    LiberaEventiSuperfici();
    if (frmInputGrafico == this) {
        frmInputGrafico = nullptr;
        SceltaPuntoSupRottura = nullptr;
    }
}

void TfrmInputGrafico::closeEvent(QCloseEvent* e) {
    // A drag under way is given up: the model goes back to the press.
    AnnullaTrascinamentoInterventiCarichi();
    ChiudiFinestreCollegate();
    Cerchi.Svuota();
    CerchiSelezionati.clear();
    PendioSalvato.reset();
    LiberaEventiSuperfici();
    ElencoOggetti.clear();
    InvalidaElencoOggetti();
    SpostamentoSfondoInCorso = 0;
    // No drawing survives the window.
    FaseGrafica = 0;
    // Cleared here already, because WA_DeleteOnClose defers the deletion. A call of
    // ApriFinestraInputGrafico in between must create a new window and not show the one that is
    // going away.
    if (frmInputGrafico == this) {
        frmInputGrafico = nullptr;
        SceltaPuntoSupRottura = nullptr;
    }
    QWidget::closeEvent(e);
}

void TfrmInputGrafico::ChiudiFinestreCollegate() {
    // Each companion frees itself on closing and clears its pointer.
    if (frmCoordinateSuperf) frmCoordinateSuperf->close();
    if (frmInterventiInseriti) frmInterventiInseriti->close();
    if (frmCoordinatePunti) frmCoordinatePunti->close();
    if (frmElencoCarichi) frmElencoCarichi->close();
    if (frmListEventi) frmListEventi->close();
    if (frmOggetto) frmOggetto->close();
    // Deleting a null pointer does nothing, so this delete and the one for frmDistanza are
    // harmless when closing has already cleared the pointer.
    delete frmOggetto;
    if (frmDistanza) frmDistanza->close();
    delete frmDistanza;
    // The coordinate keypad points into the line being drawn, which goes
    // with this window.
    if (frmPunto) frmPunto->close();
}

// Keeps a single window: a second call brings the open one to the front with its layer and
// selection untouched. A new window starts without a parent, and only afterwards is it decided
// whether it becomes a child of the main area or a window of its own.
TfrmInputGrafico* ApriFinestraInputGrafico(QWidget* parent) {
    const bool nuova = frmInputGrafico == nullptr;
    if (nuova) {
        frmInputGrafico = new TfrmInputGrafico(nullptr);
        frmInputGrafico->setAttribute(Qt::WA_DeleteOnClose);
    }
    // A maximised child of the main window's area, under its menus and tool
    // bar; on its own (a window of its owner) where there is no such area.
    if (MostraFiglioMdi(frmInputGrafico, parent)) return frmInputGrafico;
    // setParent hides the widget and replaces its window flags, so it is done only for a new
    // window and before show().
    if (nuova && parent) frmInputGrafico->setParent(parent, Qt::Window);
    frmInputGrafico->show();
    frmInputGrafico->raise();
    frmInputGrafico->activateWindow();
    return frmInputGrafico;
}

// Two tables name the buttons: the first gives the tool tips, the second the shorter captions; the
// switches from btSnap to btPt have a caption only. The rows hold the member pointers themselves,
// so every button and menu entry listed must exist before the first call. A button added to the
// bars needs a row in the second table, or it stays blank.
void TfrmInputGrafico::Traduci() {
    struct Voce {
        QToolButton* b;
        const char* it;
        const char* en;
    };
    const Voce voci[] = {
        {btStrati, "Strati", "Layers"},
        {btInterventi, "Interventi", "Retaining structures"},
        {btCarichi, "Carichi", "Loads"},
        {btFalda, "Falda", "Water level"},
        {btPiezo, "Piezometrica", "Piezometric line"},
        {btMaglia, "Maglia centri", "Grid"},
        {btGenerica, "Superficie Generica", "Generic surface"},
        {btNuovaSup, "Nuova superifcie", "New surface"},
        {btCoord, "Coordinate", "Coordinates"},
        {btSpostaSR, "Sposta", "Move"},
        {btModMaglia, "Ridimensiona", "Edit grid"},
        {btDelSuperf, "Elimina superficie", "Delete surface"},
        {btSpezzaGen, "Spezza lato", "Cut"},
        {btDelP, "Elimina punto", "Delete point"},
        {btDelSupR, "Elimina tutte", "Delete"},
        {btGenera, "Genera superfici", "Generate"},
        {btMod2, "**-", "Edit"},
        {btIns, "Inserisci", "Input"},
        {btGeneraS, "Genera", "Generate"},
        {btPunti, "Elenco", "Points"},
        {btSelez, "Seleziona", "Selected"},
        {btMove, "Sposta", "Move"},
        {btDel, "Elimina", "Delete"},
        {btDelPunto, "Elimina punto", "Delete point"},
        {btSpezza, "Spezza ", "Cut"},
        {btAssegna, "Assegna terreno", "Assigns soil"},
        {btMod, "Modifica", "Edit"},
        {btInterroga, "Interroga", "Query"},
        {btZoom, "Zoom", "Zoom"},
        {btMuovi, "Sposta", "Move"},
        {btPan, "Sposta", "Move"},
        {btgriglia, "Griglia/Snap", "Grid/snap"},
        {btchar, "Caratteri", "Font"},
        {btcolor, "Colore", "Colour"},
        {btimporta, "Importa", "Import file dxf"},
        {btMetaF, "Visualizza MF", "View file wmf"},
        {btSpostaMF, "Sposta MF", "Move file wmf"},
        {btHelp, "Aiuto", "Help"},
    };
    for (const Voce& v : voci) v.b->setToolTip(T(v.it, v.en));
    // Captions of the buttons: short words that fit the bars.
    const Voce testi[] = {
        {btStrati, "Strati", "Layers"},
        {btInterventi, "Interventi", "Structures"},
        {btCarichi, "Carichi", "Loads"},
        {btFalda, "Falda", "Water level"},
        {btPiezo, "Piezometrica", "Piezometric"},
        {btMaglia, "Maglia centri", "Grid"},
        {btGenerica, "Sup. generica", "Generic surf."},
        {btNuovaSup, "Nuova", "New"},
        {btCoord, "Coordinate", "Coordinates"},
        {btSpostaSR, "Sposta", "Move"},
        {btModMaglia, "Ridimensiona", "Resize"},
        {btDelSuperf, "Elimina sup.", "Delete surf."},
        {btSpezzaGen, "Spezza lato", "Cut side"},
        {btDelP, "Elimina punto", "Delete point"},
        {btDelSupR, "Elimina tutte", "Delete all"},
        {btGenera, "Genera", "Generate"},
        {btMod2, "Modifica", "Edit"},
        {btIns, "Inserisci", "Input"},
        {btGeneraS, "Genera", "Generate"},
        {btPunti, "Elenco", "List"},
        {btSelez, "Seleziona", "Select"},
        {btMove, "Sposta", "Move"},
        {btDel, "Elimina", "Delete"},
        {btDelPunto, "Elimina punto", "Delete point"},
        {btSpezza, "Spezza", "Cut"},
        {btAssegna, "Assegna terr.", "Assign soil"},
        {btMod, "Modifica", "Edit"},
        {btInterroga, "Interroga", "Query"},
        {btZoom, "Zoom", "Zoom"},
        {btMuovi, "Sposta", "Move"},
        {btPan, "Pan", "Pan"},
        {btgriglia, "Griglia", "Grid"},
        {btchar, "Caratteri", "Font"},
        {btcolor, "Colore", "Colour"},
        {btimporta, "Importa", "Import"},
        {btMetaF, "Sfondo", "Picture"},
        {btSpostaMF, "Sposta sfondo", "Move picture"},
        {btHelp, "?", "?"},
        {btSnap, "  SNAP ", "  SNAP "},
        {btSnapo, "SNAPO ", "SNAPO "},
        {btGrid, "  GRID  ", "  GRID  "},
        {btNum, "  NUM   ", "  NUM   "},
        {btFill, "   FILL  ", "   FILL  "},
        {btPt, "PUNTI", "POINTS"},
    };
    for (const Voce& v : testi) v.b->setText(T(v.it, v.en));
    // The pop-up menu, with the keys shown beside undo and redo.
    struct VoceMenu {
        QAction* a;
        const char* it;
        const char* en;
    };
    const VoceMenu menu[] = {
        {Importa1, "Importa", "Import"},
        {Esporta1, "Esporta", "Export"},
        {Annulla1, "Annulla", "Undo"},
        {Ripristina1, "Ripristina", "Redo"},
        {Distanza1, "Distanza", "Distance"},
        {Specchia1, "Specchia", "Mirror"},
        {Visualizzatuttiipunti1, "Visualizza tutti i punti", "Show all points"},
        {Visualizzasuperficiedirotturagenerica1, "Visualizza superficie di rottura generica",
         "Show the generic slip surface"},
        {raslatutto1, "Trasla tutto", "Shift everything"},
        {Cancellatutto1, "Cancella tutto", "Delete everything"},
        {Impostasuperficierottura1, "Imposta come superficie rottura", "Set as slip surface"},
        {Checkstrati1, "Check strati", "Check the layers"},
        {Visualizzastato1, "Visualizza stato", "Show the history"},
    };
    for (const VoceMenu& v : menu) v.a->setText(T(v.it, v.en));
    // What follows the tab is shown in the shortcut column of the menu; it is text only and binds
    // no key. The loop above has just set both texts afresh, so repeated calls do not add the key
    // twice.
    Annulla1->setText(Annulla1->text() + QLatin1Char('\t') +
                      QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText));
    Ripristina1->setText(Ripristina1->text() + QLatin1Char('\t') +
                         QKeySequence(Qt::CTRL | Qt::Key_Y).toString(QKeySequence::NativeText));
    // Comes last, because the hints of the current layer have to replace the general ones set from
    // the first table.
    SuggerimentiLivello();
}

// ---------------------------------------------------------------------------
// Layers.

void TfrmInputGrafico::SuggerimentiLivello() {
    // The hints that depend on the layer.
    switch (Livello) {
        case LIVELLO_STRATI:
            btIns->setToolTip(T("Nuova superficie", "New surface"));
            btDel->setToolTip(T("Cancella superficie", "Delete surface"));
            break;
        case LIVELLO_FALDA:
        case LIVELLO_PIEZOMETRICA:
            btIns->setToolTip(T("Inserimento punti falda", "New water line"));
            btDel->setToolTip(T("Cancella falda", "Delete water line"));
            break;
        case LIVELLO_INTERVENTI:
            btIns->setToolTip(T("Nuovo intervento", "New retaining structure"));
            btDel->setToolTip(T("Cancella intervento", "Delete retaining structure"));
            btMod->setToolTip(T("Modifica intervento", "Edit retaining structure"));
            break;
        case LIVELLO_CARICHI:
            btIns->setToolTip(T("Nuovo carico", "New load"));
            btDel->setToolTip(T("Cancella carico", "Delete load"));
            btMod->setToolTip(T("Modifica carico", "Edit load"));
            break;
        case LIVELLO_SUPERFICI:
            btNuovaSup->setToolTip(T("Nuova superficie", "New surface"));
            btGenera->setToolTip(T("Genera superfici", "Generate"));
            break;
        case LIVELLO_MAGLIA:
            btGenera->setToolTip(T("Visualizza superfici maglia centri", "View surfaces grid"));
            break;
        default: break;
    }
}

// Every layer button ends up here. Livello is written before the other steps because the hints,
// the choice of the bar, the zoom and the enabling all read it. Selection, tool and line in
// progress are dropped even when the layer asked for is already the current one.
void TfrmInputGrafico::CambiaLivello(int livello) {
    // A drag of the layer being left is given up before its state is cleared.
    AnnullaTrascinamentoInterventiCarichi();
    Livello = livello;
    // Two parallel arrays: the button at position i belongs to the layer code at position i, so a
    // new layer needs an entry in both and a higher loop limit. The buttons are independent
    // toggles and this loop makes them exclusive. It also presses the button of the current layer
    // again when a click on it has just released it.
    QToolButton* const pulsanti[] = {btStrati, btFalda, btPiezo, btInterventi, btCarichi, btGenerica, btMaglia};
    const int codici[] = {LIVELLO_STRATI,    LIVELLO_FALDA,   LIVELLO_PIEZOMETRICA, LIVELLO_INTERVENTI,
                          LIVELLO_CARICHI,   LIVELLO_SUPERFICI, LIVELLO_MAGLIA};
    for (int i = 0; i < 7; ++i) Premuto(pulsanti[i], codici[i] == livello);
    SuggerimentiLivello();
    AzzeraSelezione();
    PnFase->setText(QString::fromUtf8(NomeLivello(livello)));
    MostraBarreStrumenti();
    Cerchi.Svuota();
    CerchiSelezionati.clear();
    RettangoloMagliaCentri(OpzioniAnalisi, &RettangoloMaglia);
    if (ZoomOttimale) ZoomTutto();
    AggiornaAbilitazione();
    update();
}

void TfrmInputGrafico::btStratiClick() { CambiaLivello(LIVELLO_STRATI); }
void TfrmInputGrafico::btFaldaClick() { CambiaLivello(LIVELLO_FALDA); }
void TfrmInputGrafico::btPiezoClick() { CambiaLivello(LIVELLO_PIEZOMETRICA); }
void TfrmInputGrafico::btCarichiClick() { CambiaLivello(LIVELLO_CARICHI); }

void TfrmInputGrafico::btInterventiClick() { CambiaLivello(LIVELLO_INTERVENTI); }

void TfrmInputGrafico::btMagliaClick() { CambiaLivello(LIVELLO_MAGLIA); }

void TfrmInputGrafico::btGenericaClick() {
    CambiaLivello(LIVELLO_SUPERFICI);
    Premuto(btNuovaSup, false);
    for (int i = 0; i < SuperficiRottura.NumeroPolilinee; ++i) SuperficiRottura.Verifica(1, i);
}

// Goes through the click handlers and not straight to CambiaLivello, so that a layer chosen from
// code gets their extra steps too, such as the check of each failure surface in btGenericaClick.
// An unknown code leaves the layer as it is.
void TfrmInputGrafico::ImpostaLivello(int livello) {
    switch (livello) {
        case LIVELLO_STRATI: btStratiClick(); break;
        case LIVELLO_FALDA: btFaldaClick(); break;
        case LIVELLO_PIEZOMETRICA: btPiezoClick(); break;
        case LIVELLO_INTERVENTI: btInterventiClick(); break;
        case LIVELLO_CARICHI: btCarichiClick(); break;
        case LIVELLO_SUPERFICI: btGenericaClick(); break;
        case LIVELLO_MAGLIA: btMagliaClick(); break;
        default: break;
    }
}

// Besides choosing the bar this resets the tools: every button of both bars comes up, no tool is
// current and the line in progress is discarded. The two right-hand bars occupy the same place, so
// one must be hidden when the other is shown.
void TfrmInputGrafico::MostraBarreStrumenti() {
    const bool destra2 = Livello == LIVELLO_SUPERFICI || Livello == LIVELLO_MAGLIA;
    ToolBarR->setVisible(!destra2);
    ToolBarR2->setVisible(destra2);
    for (QWidget* barra : {ToolBarR, ToolBarR2})
        for (QToolButton* b : barra->findChildren<QToolButton*>()) Premuto(b, false);
    if (ModoInterroga) btInterrogaClick(false);
    Strumento = STRUMENTO_NESSUNO;
    FaseGrafica = 0;
    PolilineaInCorso.Svuota();
    unsetCursor();
}

// Puts the window in the state with nothing selected. The indices use -1 for none, because 0 is a
// valid surface, load or structure. The drag is given up first, while the variables that describe
// it still have their values.
void TfrmInputGrafico::AzzeraSelezione() {
    AnnullaTrascinamentoInterventiCarichi();
    StatoDistanza = -1;
    FiltroOggetti = -1;
    LimiteSelezionato = -1;
    SuperficiInizioInserimento = -1;
    SuperficieSelezionata = -1;
    InterventoSelezionato = -1;
    CaricoCorrente = -1;
    FaldaSelezionata = -1;
    StratoEvidenziato = -1;
    RidisegnaAlRilascio = 0;
    SpostamentoSfondoInCorso = 0;
    RidimensionaMaglia = 0;
    PuntiPassaggioSulProfilo = 0;
    StatoTrascinamento = 0;
    ModoInterroga = 0;
    LatoMagliaOrizzontale = nullptr;
    LatoMagliaVerticale = nullptr;
}

// ---------------------------------------------------------------------------
// Tools.

void TfrmInputGrafico::ChiudiOggetto() {
    if (frmOggetto) frmOggetto->close();
}

// Raises only the buttons that are down. Raising btIns also discards the line being drawn and lets
// the coordinate window update its buttons, since the tool that would have finished the line is
// gone. Strumento is not touched here, so a caller that leaves no tool active has to reset it, as
// Generazione1Click does.
void TfrmInputGrafico::RilasciaStrumenti(std::initializer_list<QToolButton*> pulsanti) {
    for (QToolButton* b : pulsanti) {
        if (!b || !b->isChecked()) continue;
        Premuto(b, false);
        if (b == btIns) {
            FaseGrafica = 0;
            PolilineaInCorso.Svuota();
            if (frmCoordinateSuperf) frmCoordinateSuperf->AbilitaPulsanti();
        }
    }
}

// A tool button of the tool bars: pressed, the tool becomes current and
// the other tools of the bar come up; released, no tool.
void TfrmInputGrafico::Strumento1(QToolButton* b, int strumento, bool chiudiOggetto) {
    // The click has already flipped the button, so a button that is up here means that the user
    // has just switched the tool off.
    if (!b->isChecked()) {
        Strumento = STRUMENTO_NESSUNO;
        return;
    }
    if (chiudiOggetto) ChiudiOggetto();
    // The other buttons are raised through RilasciaStrumenti, so a half-drawn line goes when btIns
    // is among them. btInterroga is left out because its state belongs to ModoInterroga and the
    // object window, not to Strumento.
    for (QWidget* barra : {ToolBarR, ToolBarR2})
        for (QToolButton* a : barra->findChildren<QToolButton*>())
            if (a != b && a != btInterroga) RilasciaStrumenti({a});
    Strumento = strumento;
    unsetCursor();
}

// Chooses a tool from code as if its button had been clicked. One tool code can stand for several
// buttons: STRUMENTO_SPEZZA is btSpezza in the layers of the first bar, btSpezzaGen for the
// failure surfaces and btModMaglia, the resizing, for the centre grid. A code without a button
// ends the current command.
void TfrmInputGrafico::ImpostaStrumento(int strumento) {
    const bool destra2 = Livello == LIVELLO_SUPERFICI || Livello == LIVELLO_MAGLIA;
    QToolButton* b = nullptr;
    switch (strumento) {
        case STRUMENTO_SELEZIONA: b = btSelez; break;
        case STRUMENTO_INSERISCI: b = destra2 ? btNuovaSup : btIns; break;
        case STRUMENTO_CANCELLA_PUNTO: b = destra2 ? btDelP : btDelPunto; break;
        case STRUMENTO_SPOSTA: b = destra2 ? btSpostaSR : btMove; break;
        case STRUMENTO_CANCELLA: b = destra2 ? btDelSuperf : btDel; break;
        case STRUMENTO_ASSEGNA: b = btAssegna; break;
        case STRUMENTO_SPEZZA: b = Livello == LIVELLO_MAGLIA ? btModMaglia : destra2 ? btSpezzaGen : btSpezza; break;
        case STRUMENTO_MODIFICA: b = destra2 ? btMod2 : btMod; break;
        case STRUMENTO_GENERA: b = btGenera; break;
        default: break;
    }
    if (!b) {
        TerminaComando();
        return;
    }
    // A command that ended (TerminaComando) leaves its button down with no
    // tool: the button is released first, so that the click sets the tool.
    if (b->isChecked() && Strumento == strumento) return;
    if (b->isChecked()) Premuto(b, false);
    // click() does nothing on a disabled button, so a tool that AggiornaAbilitazione has switched
    // off for this layer is not set from here either.
    b->click();
}

void TfrmInputGrafico::btInsClick() {
    ChiudiOggetto();
    // The button came up: the points drawn so far are abandoned, not turned into a surface or a
    // water line.
    if (!btIns->isChecked()) {
        Strumento = STRUMENTO_NESSUNO;
        FaseGrafica = 0;
        PolilineaInCorso.Svuota();
        if (Livello == LIVELLO_STRATI && frmCoordinateSuperf) frmCoordinateSuperf->AbilitaPulsanti();
        update();
        return;
    }
    // The tool is set before the new line is started, because Strumento1 first clears away what
    // another tool left behind.
    Strumento1(btIns, STRUMENTO_INSERISCI, true);
    AvviaDisegnoLinea();
    if (ZoomOttimale) ZoomTutto();
    update();
}

void TfrmInputGrafico::btSelezClick() {
    ChiudiOggetto();
    Strumento1(btSelez, STRUMENTO_SELEZIONA, true);
}

void TfrmInputGrafico::btMoveClick() {
    Strumento1(btMove, STRUMENTO_SPOSTA, true);
    update();
}

void TfrmInputGrafico::btDelClick() {
    Strumento1(btDel, STRUMENTO_CANCELLA, true);
    // CaricoCorrente is cleared before the repaint is asked for, so the load is no longer drawn as
    // the current one. The old index is kept only for the call; if no load was current it is -1
    // and RidisegnaCarico ignores it.
    if (btDel->isChecked() && Livello == LIVELLO_CARICHI) {
        const int k = CaricoCorrente;
        CaricoCorrente = -1;
        RidisegnaCarico(k, 0);
    }
}

void TfrmInputGrafico::btDelPuntoClick() { Strumento1(btDelPunto, STRUMENTO_CANCELLA_PUNTO, true); }
void TfrmInputGrafico::btSpezzaClick() { Strumento1(btSpezza, STRUMENTO_SPEZZA, true); }
void TfrmInputGrafico::btAssegnaClick() { Strumento1(btAssegna, STRUMENTO_ASSEGNA, true); }
void TfrmInputGrafico::btModClick() { Strumento1(btMod, STRUMENTO_MODIFICA, true); }

// giu is the state wanted, and it is written back to the button without a signal, so the method
// serves both the click and calls from code. Querying and inserting exclude each other, so the
// insertion tool is released with its line; other tools are left as they are.
void TfrmInputGrafico::btInterrogaClick(bool giu) {
    Premuto(btInterroga, giu);
    ModoInterroga = giu ? 1 : 0;
    RilasciaStrumenti({btIns});
    if (Strumento == STRUMENTO_INSERISCI) Strumento = STRUMENTO_NESSUNO;
    unsetCursor();
    if (!giu) {
        if (frmOggetto) frmOggetto->close();
        return;
    }
    CreaElencoOggetti();
    FiltroOggetti = -1;
    if (!frmOggetto) {
        // Below the window's upper tool bar, at the left of the screen.
        const QPoint alto = mapToGlobal(QPoint(0, AltezzaBarraAlta));
        // The object window has no parent and frees itself when closed. Its destroyed signal ends
        // the query mode, so closing it has the same effect as releasing the button. Passing this
        // as the context of the connection removes the handler if the input window goes first.
        auto* f = new TfrmOggetto(nullptr, alto.y());
        f->setAttribute(Qt::WA_DeleteOnClose);
        // The filter stores the layer current at the moment it is switched on; -1 lets the objects
        // of all layers through.
        connect(f->btFiltro, &QToolButton::toggled, this,
                [this](bool on) { FiltroOggetti = on ? Livello : -1; });
        connect(f, &QObject::destroyed, this, [this] {
            ModoInterroga = 0;
            Premuto(btInterroga, false);
        });
    }
    frmOggetto->show();
}

void TfrmInputGrafico::btNuovaSupClick() { Strumento1(btNuovaSup, STRUMENTO_INSERISCI, false); }

void TfrmInputGrafico::btSpostaSRClick() {
    Strumento1(btSpostaSR, STRUMENTO_SPOSTA, false);
    Cerchi.Svuota();
    CerchiSelezionati.clear();
}

void TfrmInputGrafico::btModMagliaClick() {
    Strumento1(btModMaglia, STRUMENTO_SPEZZA, false);
    Cerchi.Svuota();
    CerchiSelezionati.clear();
    if (btModMaglia->isChecked()) {
        // Set after Strumento1, which has just restored the default cursor.
        setCursor(Qt::CrossCursor);
        if (Livello == LIVELLO_MAGLIA) RettangoloMagliaCentri(OpzioniAnalisi, &RettangoloMaglia);
    }
    update();
}

void TfrmInputGrafico::btDelSuperfClick() {
    if (Livello == LIVELLO_SUPERFICI) Strumento1(btDelSuperf, STRUMENTO_CANCELLA, false);
}

void TfrmInputGrafico::btSpezzaGenClick() {
    if (Livello == LIVELLO_SUPERFICI) Strumento1(btSpezzaGen, STRUMENTO_SPEZZA, false);
}

void TfrmInputGrafico::btDelPClick() {
    if (Livello == LIVELLO_SUPERFICI) Strumento1(btDelP, STRUMENTO_CANCELLA_PUNTO, false);
}

void TfrmInputGrafico::btMod2Click() { Strumento1(btMod2, STRUMENTO_MODIFICA, false); }

void TfrmInputGrafico::btHelpClick() {
    if (const int c = ContestoLivello(Livello)) MostraHelp(c);
}

// ---------------------------------------------------------------------------
// Enabling, end of a command, the other windows' operations.

bool TfrmInputGrafico::event(QEvent* e) {
    // The enabling is refreshed at every event the window receives, so a change of the model made
    // elsewhere shows in the buttons without a call of its own. The work done there must therefore
    // stay cheap.
    AggiornaAbilitazione();
    return QWidget::event(e);
}

void TfrmInputGrafico::AggiornaAbilitazione() {
    // Enabling a button can itself cause events that lead back here through event(); abilitando_
    // stops that recursion. costruita_ keeps the method out until all the buttons it uses exist.
    if (abilitando_ || !costruita_) return;
    abilitando_ = true;
    const bool vuoto = Pendio.Vuoto() != 0;
    // Without a model only the stratigraphy layer stays open to a click, since everything else
    // refers to a ground profile.
    for (QToolButton* b : {btInterventi, btCarichi, btFalda, btPiezo, btMaglia, btGenerica}) b->setEnabled(!vuoto);
    const int l = Livello;
    btGeneraS->setEnabled(l == LIVELLO_STRATI || l == LIVELLO_FALDA || l == LIVELLO_PIEZOMETRICA);
    btNuovaSup->setEnabled(l == LIVELLO_SUPERFICI);
    btAssegna->setEnabled(l == LIVELLO_STRATI && !vuoto);
    btModMaglia->setEnabled(l == LIVELLO_MAGLIA);
    btSpostaSR->setEnabled(true);
    // Three conditions build on one another. p: the layer has a line whose vertices can be deleted
    // or whose sides can be split. q: there is something to move, delete, edit or select, which
    // adds structures and loads. g: the failure-surface layer holds at least one surface. With two
    // loads in the load layer, p is false and q is true, so btDel is enabled and btSpezza is not.
    const bool p = (l == LIVELLO_STRATI && !vuoto) ||
                   (l == LIVELLO_FALDA && Pendio.Falde[FALDA_FREATICA].NumeroVertici() > 0) ||
                   (l == LIVELLO_PIEZOMETRICA && Pendio.Falde[FALDA_PIEZOMETRICA].NumeroVertici() > 0);
    btDelPunto->setEnabled(p);
    btSpezza->setEnabled(p);
    const bool q = p || (l == LIVELLO_INTERVENTI && Pendio.NumeroInterventi > 0) ||
                   (l == LIVELLO_CARICHI && Pendio.NumeroCarichi > 0);
    for (QToolButton* b : {btMove, btDel, btMod, btSelez}) b->setEnabled(q);
    const bool g = l == LIVELLO_SUPERFICI && !SuperficiRottura.Vuota();
    for (QToolButton* b : {btDelSuperf, btSpezzaGen, btDelP, btDelSupR, btMod2}) b->setEnabled(g);
    btGenera->setEnabled(g || l == LIVELLO_MAGLIA);
    abilitando_ = false;
}

// Ends the current command, but raises only the two insertion buttons; another tool button stays
// down although Strumento is none. The line in progress is not emptied here, so a caller that has
// finished with it must do that itself, as ApplicaNuovaSuperficie does.
void TfrmInputGrafico::TerminaComando() {
    Strumento = STRUMENTO_NESSUNO;
    Premuto(btIns, false);
    Premuto(btNuovaSup, false);
    SuperficiInizioInserimento = -1;
    FaseGrafica = 0;
    if (frmCoordinateSuperf) frmCoordinateSuperf->AbilitaPulsanti();
    if (frmCoordinatePunti) frmCoordinatePunti->Aggiorna();
    // Reset without asking whether the model has really changed: once a command ends here, earlier
    // analysis results count as absent.
    ContatoriLavoro.RisultatiPresenti = 0;
    if (AggiornaListaEventi) AggiornaListaEventi();
    AggiornaAbilitazione();
    update();
}

// The change of layer comes first because it resets tool and cursor and would undo the last lines
// of this method. destinazione is only stored, in DestinazionePunto, for the moment the point is
// picked.
void TfrmInputGrafico::AvviaSceltaPunto(QWidget*, int destinazione) {
    // The points are picked in the centre-grid layer, with no other tool.
    if (Livello != LIVELLO_MAGLIA) btMagliaClick();
    for (QToolButton* b : ToolBarR2->findChildren<QToolButton*>()) Premuto(b, false);
    Cerchi.Svuota();
    CerchiSelezionati.clear();
    Strumento = STRUMENTO_SCEGLI_PUNTO;
    DestinazionePunto = destinazione;
    setCursor(Qt::CrossCursor);
}

// Tries to turn the line in progress into a surface of the model; returns 1 when it was inserted
// and 0 otherwise. A negative answer of the check refuses the line and empties it. An answer of 0
// returns without a message and keeps the line, so that drawing can go on. Only a positive answer
// leads to the insertion.
int TfrmInputGrafico::ApplicaNuovaSuperficie() {
    const int r = Pendio.VerificaNuovaSuperficie(PolilineaInCorso);
    if (r < 0) {
        if (r == -1) ShowMessage(Pendio.MotivoLatoCoincidente(PolilineaInCorso));
        if (r == -2)
            ShowMessage(Testo("Punto non ammissibile: superficie al di sopra del piano campagna!",
                              "Point not allowed: surface above the ground level!"));
        PolilineaInCorso.Svuota();
        update();
        return 0;
    }
    if (r == 0) return 0;
    // An index into Terreni for the new stratum: the number of strata so far, limited to the soils
    // that exist. With 2 strata and 5 soils it is 2, with 2 strata and 2 soils it is 1, and with
    // no soils the outer max turns -1 into 0.
    const int s = std::max(0, std::min(Pendio.NumeroStrati, ContatoriLavoro.NumeroTerreni - 1));
    const cPendio prima = Pendio;
    std::string motivo;
    if (!Pendio.InserisciSuperficie(PolilineaInCorso, Terreni, s, &motivo)) {
        // A surface the model cannot insert leaves it as it was; the reason
        // is told when the model gives one.
        Pendio = prima;
        if (!motivo.empty()) ShowMessage(motivo);
        PolilineaInCorso.Svuota();
        update();
        return 0;
    }
    if (frmCoordinateSuperf) frmCoordinateSuperf->MostraSuperficie(nullptr, Pendio.NumeroSuperfici - 1);
    PolilineaInCorso.Svuota();
    AggiornaPuntiAggancio();
    // TerminaComando goes first because it marks the results as absent; the main window, notified
    // by TerminaModifica, then already finds that state.
    TerminaComando();
    TerminaModifica();
    return 1;
}

// Finishes the surface without a further click in the drawing: after Prolunga has worked on the
// line with the width of the extent, its last vertex is handed to AggiungiPuntoSuperficie in
// logical units. Returns 0 and changes nothing with fewer than two vertices. A result of 1 says
// that the drawing has ended, not that the model has accepted the surface.
int TfrmInputGrafico::TerminaNuovaSuperficie() {
    if (PolilineaInCorso.NumeroVertici() < 2) {
        ShowMessage(Testo("Occorre inserire almeno due punti!", "At least two points must be entered!"));
        return 0;
    }
    PolilineaInCorso.Prolunga(Estensione.Larghezza);
    // A copy, not a reference, because AggiungiPuntoSuperficie may alter or empty the polyline
    // that the vertex comes from.
    const PuntoR u = PolilineaInCorso.Vertici()[PolilineaInCorso.NumeroVertici() - 1];
    AggiungiPuntoSuperficie(1, u.ConvertiTPoint(ScalaDisegno));
    TerminaComando();
    PolilineaInCorso.Svuota();
    AggiornaPuntiAggancio();
    return 1;
}

// The common end of a change. Call it once the model is in its final state, since the pickable
// points are collected again and the main window is told to refresh. It saves no undo event: that
// has to happen before the change, while the old state still exists.
void TfrmInputGrafico::TerminaModifica() {
    LavoroModificato = 1;
    AggiornaPuntiAggancio();
    InvalidaElencoOggetti();
    NotificaFinestraPrincipale(NOTIFICA_TUTTO);
    AggiornaAbilitazione();
    update();
}

// Brings the window in line with a model that was changed elsewhere. Unlike TerminaModifica it
// neither marks the work as modified nor notifies the main window. Selections past the new end
// become -1, so that later code does not read outside the arrays: load 4 with only 3 loads left is
// dropped. An index still in range is kept, even if it now names another object.
void TfrmInputGrafico::ModelloCambiato() {
    AggiornaPuntiAggancio();
    InvalidaElencoOggetti();
    if (CaricoCorrente >= Pendio.NumeroCarichi) CaricoCorrente = -1;
    if (InterventoSelezionato >= Pendio.NumeroInterventi) InterventoSelezionato = -1;
    if (SuperficieSelezionata >= Pendio.NumeroSuperfici) SuperficieSelezionata = -1;
    if (StratoEvidenziato >= Pendio.NumeroStrati) StratoEvidenziato = -1;
    AggiornaAbilitazione();
    update();
}

// ---------------------------------------------------------------------------
// Mapping and drawing.

QRect TfrmInputGrafico::AreaLibera() const {
    // The bars have fixed sizes (laid out at every resize).
    return QRect(0, AltezzaBarraAlta, std::max(0, width() - LarghezzaBarraDestra),
                 std::max(0, height() - AltezzaBarraAlta - AltezzaBarraBassa));
}

// The free function maps onto an area that starts at 0,0, so the origin is moved to where the free
// area begins, below the upper bar. The :: is needed because this method hides the function of the
// same name. The result is false when no valid mapping exists.
bool TfrmInputGrafico::ImpostaMappatura(Mappatura& m) const {
    const QRect a = AreaLibera();
    const bool ok = ::ImpostaMappatura(Vista, a.width(), a.height(), m);
    m.OrigineVista.x += a.left();
    m.OrigineVista.y += a.top();
    return ok;
}

// Three systems of coordinates are in use: model units, logical units (model points converted with
// ScalaDisegno) and the pixels of the window. This goes from pixels to logical units; paintEvent
// goes the opposite way with LogicoADispositivo.
TPoint TfrmInputGrafico::Logico(QPoint device) const {
    Mappatura m;
    ImpostaMappatura(m);
    return m.DispositivoALogico(TPoint(device.x(), device.y()));
}

// Gathers what the drawing routines need, so that they do not depend on this class. InCorso,
// FontTesti and Contesto point into the window: use the result at once and do not store it. The
// callback for the background picture is not set here; paintEvent adds it.
StatoDisegnoInput TfrmInputGrafico::StatoDisegno() const {
    StatoDisegnoInput s;
    s.Livello = Livello;
    s.Strumento = Strumento;
    s.Riempimento = Riempimento;
    s.MostraPunti = MostraPunti;
    s.GrigliaAPunti = GrigliaAPunti;
    s.FaldaSelezionata = FaldaSelezionata;
    s.CaricoCorrente = CaricoCorrente;
    s.InterventoEvidenziato = InterventoSelezionato;
    s.MostraSuperficiGeneriche = MostraSuperficiGeneriche;
    s.InCorso = &PolilineaInCorso;
    s.ColoreSfondo = ColoreSfondo;
    s.FontTesti = FontTesti.get();
    s.DisegnaLivello = DisegnaLivelloFinestra;
    s.Contesto = const_cast<TfrmInputGrafico*>(this);
    return s;
}

void TfrmInputGrafico::Disegna(TCanvas* canvas, QRect area) const { DisegnaVista(canvas, area, StatoDisegno()); }

void TfrmInputGrafico::DisegnaVista(TCanvas* canvas, QRect area, const StatoDisegnoInput& stato) const {
    Mappatura m;
    ::ImpostaMappatura(Vista, area.width(), area.height(), m);
    m.OrigineVista.x += area.left();
    m.OrigineVista.y += area.top();
    // In a QRect, right() and bottom() are the last pixels inside, while a TRect ends one past
    // them. An area from 0 with a width of 100 has right() = 99 and must be passed as 100, or the
    // last column would be lost.
    DisegnaVistaInput(canvas, m, TRect(area.left(), area.top(), area.right() + 1, area.bottom() + 1), stato);
}

void TfrmInputGrafico::DisegnaModello(Ze_Dxf dxf) const { DisegnaModelloInput(dxf, StatoDisegno()); }

// Draws the model with the same state as the screen, but through an off-screen canvas and with
// ModoDisegno set for DXF. Sizes are kept at 1 or more, because the free area can be empty in a
// very small window. Returns 0 when the mapping, the opening or the closing of the file fails.
int TfrmInputGrafico::EsportaDxf(const std::string& percorso) const {
    const QRect a = AreaLibera();
    Mappatura m;
    if (!::ImpostaMappatura(Vista, std::max(1, a.width()), std::max(1, a.height()), m)) return 0;
    CanvasImmagine im(std::max(1, a.width()), std::max(1, a.height()));
    CanvasMappato c(im.Canvas(), m);
    // ModoDisegno outlives this call, so the old value is put back whether or not the file could
    // be opened. A return added between the two assignments would leave later drawing in DXF mode.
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
    const QRect a = AreaLibera();
    CanvasImmagine im(std::max(1, a.width()), std::max(1, a.height()));
    // The area starts at 0,0 and not below the upper bar, so the image holds the drawing alone.
    Disegna(im.Canvas(), QRect(0, 0, std::max(1, a.width()), std::max(1, a.height())));
    return im.Immagine();
}

// Paints from the bottom up: window background, picture and model, then what the stratigraphy
// commands add, the zoom rectangle, the measuring arrow and the marks. The clip keeps drawing that
// runs past the view off the strips of the tool bars.
void TfrmInputGrafico::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QRect a = AreaLibera();
    p.setClipRect(a);
    QtCanvas canvas(&p);
    // The background picture is the screen's only: exports and copies
    // leave it out.
    StatoDisegnoInput stato = StatoDisegno();
    stato.DisegnaSfondo = DisegnaSfondoFinestra;
    DisegnaVista(&canvas, a, stato);
    // What follows is placed with the window's own mapping, which equals the one DisegnaVista uses
    // for this area, so the overlays fall exactly on the model. Without a valid mapping they are
    // left out.
    Mappatura m;
    if (!ImpostaMappatura(m)) return;
    // What the stratigraphy commands show over the model: the selected
    // surface, the rubber band, the highlighted stratum.
    {
        CanvasMappato mappato(&canvas, m);
        DisegnaComandiStrati(Ze_Dxf(&mappato));
    }
    auto dispositivo = [&](TPoint l) {
        const TPoint d = m.LogicoADispositivo(l);
        return QPoint(d.x, d.y);
    };
    // The zoom rectangle being drawn.
    if (Vista.BandaAttiva) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(dispositivo(TPoint(Vista.InizioBandaX, Vista.InizioBandaY)),
                         dispositivo(TPoint(Vista.FineBandaX, Vista.FineBandaY)))
                       .normalized());
    }
    // The measuring arrow of the distance.
    if (ModoDistanza && StatoDistanza == 0) {
        p.setPen(QPen(Qt::darkGreen, 1, Qt::DashLine));
        p.drawLine(dispositivo(InizioDistanza.ConvertiTPoint(ScalaDisegno)),
                   dispositivo(FineDistanza.ConvertiTPoint(ScalaDisegno)));
    }
    // Marks of highlighted points: white then red, circles for polyline
    // vertices and squares for model points.
    const double w = Estensione.Larghezza, h = Estensione.Altezza;
    // Half the size of a mark: 0.5 percent of the smaller side of the extent, in pixels, but never
    // below 3. Two points are mapped and subtracted because the mapping also contains an offset.
    // An extent of 40 by 20 at a ScalaDisegno of 100 gives 0.005 * 20 * 100 = 10 logical units; at
    // half a pixel per unit the mark reaches 5 pixels each way.
    const TPoint r0 = m.LogicoADispositivo(TPoint(0, 0));
    const TPoint r1 = m.LogicoADispositivo(TPoint(Vicino(0.005 * std::min(w, h) * ScalaDisegno), 0));
    const int r = std::max(3, std::abs(r1.x - r0.x));
    for (const Marca& k : Marche) {
        const QPoint c = dispositivo(k.Punto.ConvertiTPoint(ScalaDisegno));
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(k.Colore ? QColor(Qt::red) : QColor(Qt::white));
        if (k.Cerchio)
            p.drawEllipse(c, r, r);
        else
            p.drawRect(c.x() - r, c.y() - r, 2 * r, 2 * r);
    }
    // The marks last for one painting: the next repaint, whatever its cause, removes them unless
    // EvidenziaPunti has been called again.
    Marche.clear();
}

// The bars are placed by hand from the same constants that AreaLibera uses, so the view always
// fits between them. Both right-hand bars get one rectangle, because only one of them is visible
// at a time. The pan offset is dropped at each change of size.
void TfrmInputGrafico::resizeEvent(QResizeEvent*) {
    const int w = width(), h = height();
    ToolBarUp->setGeometry(0, 0, w, AltezzaBarraAlta);
    ToolBarDown->setGeometry(0, h - AltezzaBarraBassa, w, AltezzaBarraBassa);
    ToolBarR->setGeometry(w - LarghezzaBarraDestra, AltezzaBarraAlta, LarghezzaBarraDestra,
                          h - AltezzaBarraAlta - AltezzaBarraBassa);
    ToolBarR2->setGeometry(ToolBarR->geometry());
    Vista.PanX = Vista.PanY = 0;
    update();
}

// With a line, i and j are vertices of that line; without one they are numbers of model points, of
// which 0 to 3 are never marked. Indices out of range are skipped, so -1 leaves a mark out. The
// position decides the colour: a call with 5 and 7 marks point 5 white and point 7 red.
void TfrmInputGrafico::EvidenziaPunti(int i, int j, const cPolilinea* l) {
    // The marks are painted over the view at the next repaint.
    Marche.clear();
    const int indici[2] = {i, j};
    for (int k = 0; k < 2; ++k) {
        const int n = indici[k];
        if (l) {
            if (n >= 0 && n < l->NumeroVertici()) Marche.push_back({l->Vertici()[n], k, 1});
        } else if (n > 3 && n < Pendio.Punti.count) {
            Marche.push_back({*Pendio.Punti.Punto(n), k, 0});
        }
    }
    update();
}

// None of these methods draws a single object: each asks for a repaint of the whole window, which
// reads the state current at that time. Qt merges several requests into one painting, so calling
// them in a row costs little.
void TfrmInputGrafico::EvidenziaLatoProfilo(int, int) { update(); }
void TfrmInputGrafico::RidisegnaIntervento(int, int) { update(); }
void TfrmInputGrafico::RidisegnaCarico(int i, int) {
    if (i < 0 || Pendio.NumeroCarichi == 0) return;
    update();
}
void TfrmInputGrafico::DisegnaElastico(const cPolilinea*, const cPolilinea*) { update(); }

// ---------------------------------------------------------------------------
// Navigation.

void SpuntaSolo(QMenu* menu, QAction* a) {
    // setChecked does not emit triggered, so moving the mark runs no zoom or move command.
    for (QAction* b : menu->actions()) b->setChecked(b == a);
}

void TfrmInputGrafico::btZoomClick() {
    for (QAction* a : PopupMenuZoom->actions())
        if (a->isChecked()) {
            a->trigger();
            // A checkable item unchecks itself when triggered.
            SpuntaSolo(PopupMenuZoom, a);
            return;
        }
}

void TfrmInputGrafico::ZoompClick() {
    SpuntaSolo(PopupMenuZoom, Zoomp);
    ZoomAvanti(Vista);
    update();
}

void TfrmInputGrafico::ZoommClick() {
    SpuntaSolo(PopupMenuZoom, Zoomm);
    if (ZoomIndietro(Vista)) update();
}

void TfrmInputGrafico::ZoomfClick() {
    SpuntaSolo(PopupMenuZoom, Zoomf);
    AttivaZoomFinestra();
}

void TfrmInputGrafico::ZoomD1Click() {
    SpuntaSolo(PopupMenuZoom, ZoomD1);
    AttivaZoomDinamico();
}

void TfrmInputGrafico::ZoomtClick() {
    SpuntaSolo(PopupMenuZoom, Zoomt);
    ZoomTutto();
    Vista.PanX = Vista.PanY = 0;
    update();
}

// In the centre-grid layer the view is fitted by ZoomMaglia, elsewhere by the free function on the
// whole view. The :: is needed, or the method would call itself.
void TfrmInputGrafico::ZoomTutto() {
    if (Livello == LIVELLO_MAGLIA)
        ZoomMaglia();
    else
        ::ZoomTutto(Vista);
}

void TfrmInputGrafico::btMuoviClick() {
    for (QAction* a : PopupMenuMuovi->actions())
        if (a->isChecked()) {
            a->trigger();
            SpuntaSolo(PopupMenuMuovi, a);
            return;
        }
}

// The wanted state is also written to the button, so that button, pan mode and cursor agree when
// the call does not come from a click.
void TfrmInputGrafico::PanClick(bool giu) {
    Premuto(btPan, giu);
    AttivaPan(giu);
    if (giu)
        setCursor(Qt::SizeAllCursor);
    else
        unsetCursor();
}

// The codes are 0 left, 1 right, 2 up and 3 down, in the order of the array. Another code moves no
// mark in the menu but is still handed to PassoPan.
void TfrmInputGrafico::PassoClick(int direzione) {
    QAction* const voci[] = {Left, Right, Up, Down};
    if (direzione >= 0 && direzione < 4) SpuntaSolo(PopupMenuMuovi, voci[direzione]);
    PassoPan(Vista, direzione);
    update();
}

// The shift is *d when d is given, otherwise n steps of one unit: n = -2 without d gives -2.0. The
// event is saved before the attempt because the model is moved in place. With no surfaces or a
// zero shift the method returns before that, so the history gets no empty step.
void TfrmInputGrafico::TraslaVerticale(int n, const double* d) {
    const double dy = d ? *d : n * 1.0;
    if (Pendio.NumeroSuperfici == 0 || dy == 0.0) return;
    SalvaEvento(EVENTO_MUOVI_PUNTO_SUPERFICIE);
    if (!Pendio.SpostaVerticale(Estensione.Estremo.y, Estensione.Origine.y, dy)) {
        // Refused by the model (a point would leave the extent): the model is
        // as it was, and so is the history.
        AnnullaEvento();
        ShowMessage(Testo("Spostamento non ammissibile: un punto uscirebbe dall'estensione.",
                          "The shift is refused: a point would leave the extent."));
        return;
    }
    TerminaModifica();
}

// ---------------------------------------------------------------------------
// Pop-up menu and companion windows.

void TfrmInputGrafico::PopupMenu1Popup() {
    // The entries are brought up to date when the menu is about to open, so a change of layer need
    // not touch them.
    const bool strati = Livello == LIVELLO_STRATI;
    for (QAction* a : {Impostasuperficierottura1, Importa1, Specchia1, Visualizzatuttiipunti1}) a->setEnabled(strati);
    Visualizzasuperficiedirotturagenerica1->setEnabled(Livello != LIVELLO_MAGLIA);
    Visualizzasuperficiedirotturagenerica1->setChecked(MostraSuperficiGeneriche != 0);
}

// Takes back the last model event and brings view, tables and event list in line with it. Returns
// false, with none of the later steps done, when AnnullaEvento reports that it took nothing back.
bool TfrmInputGrafico::AnnullaModello() {
    if (!AnnullaEvento()) return false;
    // The model is back to an earlier state: the results no longer match it,
    // and the project differs from the one saved.
    ContatoriLavoro.RisultatiPresenti = 0;
    ZoomTutto();
    if (frmCoordinateSuperf) frmCoordinateSuperf->MostraSuperficie(nullptr, -1);
    if (frmCoordinatePunti) frmCoordinatePunti->Aggiorna();
    // The undo may have removed the last surface. The other layers are closed to an empty model,
    // so the window goes back to the stratigraphy.
    if (Pendio.NumeroSuperfici == 0 && Livello != LIVELLO_STRATI) btStratiClick();
    if (AggiornaListaEventi) AggiornaListaEventi();
    TerminaModifica();
    return true;
}

bool TfrmInputGrafico::Annulla() { return AnnullaModello(); }

// The failure surfaces have a history of their own, so in their layer the command takes back a
// step of that history and leaves the model's alone; in the other layers it acts on the model.
void TfrmInputGrafico::Annulla1Click() {
    if (Livello == LIVELLO_SUPERFICI) {
        if (!AnnullaEventoSuperfici()) return;
        ContatoriLavoro.RisultatiPresenti = 0;
        if (frmCoordinatePuntiSupR) frmCoordinatePuntiSupR->Aggiorna();
        if (AggiornaListaEventi) AggiornaListaEventi();
        TerminaModifica();
        return;
    }
    AnnullaModello();
}

// StatoDistanza is -1 when no measurement is under way and 1 while the first point is awaited; at
// 0 paintEvent draws the arrow between the two points.
void TfrmInputGrafico::Distanza1Click() {
    ModoDistanza = ModoDistanza ? 0 : 1;
    StatoDistanza = -1;
    if (ModoDistanza) StatoDistanza = 1;  // waiting for the first point
    update();
}

void TfrmInputGrafico::Specchia1Click() {
    if (MessageDlg(Testo("Specchia ascisse X\n Vuoi continuare ?", "Mirror the x-axis?"), mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    // Every object, and the points of the circular search, are mirrored
    // about the vertical through the middle of the extent.
    const double c = Estensione.Origine.x + Estensione.Estremo.x;
    SalvaEvento(EVENTO_MUOVI_PUNTO_SUPERFICIE);
    // c is the sum of the two limits, twice the abscissa of the axis, so a mirrored point moves
    // from x to c - x. With an extent from 10 to 50, c is 60 and a point at 15 goes to 45.
    Pendio.Specchia(c);
    SpecchiaParametriRicerca(Estensione.Origine.x, Estensione.Estremo.x);
    // Worked out again only after the search parameters have been mirrored; earlier it would still
    // describe the grid on the old side.
    RettangoloMagliaCentri(OpzioniAnalisi, &RettangoloMaglia);
    TerminaModifica();
}

void TfrmInputGrafico::Visualizzatuttiipunti1Click() {
    if (Livello == LIVELLO_STRATI && Pendio.NumeroSuperfici > 0) MostraCoordinatePunti(this);
}

void TfrmInputGrafico::Visualizzasuperficiedirotturagenerica1Click() {
    MostraSuperficiGeneriche = MostraSuperficiGeneriche ? 0 : 1;
    update();
}

void TfrmInputGrafico::raslatutto1Click() {
    double dy = 1.0;
    TfrmModificaPunto d(nullptr, &dy);
    if (d.ShowModal() == mrCancel || dy == 0.0) return;
    TraslaVerticale(0, &dy);
}

void TfrmInputGrafico::Cancellatutto1Click() {
    if (MessageDlg(Testo("Attenzione!! E' stata richiesta la cancellazione di tutta la stratigrafia.\n Vuoi continuare ?",
                         "Attention!! Delete all stratigraphy?"),
                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The failure surfaces go with everything, and come back with its undo.
    SalvaEventoDi(EVENTO_CANCELLA_TUTTO, Pendio, Estensione, &SuperficiRottura);
    RicreaPendio();
    SuperficiRottura.Azzera();
    ProfiloLavoro.Svuota();
    TerminaModifica();
    TerminaComando();
    // Also discards a line still being drawn, which TerminaComando leaves in place, and raises the
    // remaining tool buttons.
    MostraBarreStrumenti();
}

// Surface 0 is the ground profile and cannot be used, so the selection must be 1 or more; -1,
// nothing selected, is refused by the same test. A surface whose ends are not on the profile
// brings a warning but is added all the same.
void TfrmInputGrafico::Impostasuperficierottura1Click() {
    const int k = SuperficieSelezionata;
    if (k <= 0 || k >= Pendio.NumeroSuperfici) return;
    if (!Pendio.Superfici[k].EstremiSulProfilo())
        ShowMessage(Testo("Attenzione! La superficie selezionata non è definita correttamente.",
                          "Warning! The selected surface is not defined correctly."));
    SalvaEventoSuperfici();
    SuperficiRottura.Aggiungi(Pendio.Superfici[k].Polilinea);
    if (frmCoordinatePuntiSupR) frmCoordinatePuntiSupR->Aggiorna();
    TerminaModifica();
}

void TfrmInputGrafico::Checkstrati1Click() {
    if (ControllaPuntiCoincidenti(1))
        ShowMessage(Testo("Nessun errore sugli strati", "No errors in the layers"));
    else
        ShowMessage(Testo("Ci sono errori sugli strati", "There are errors in the layers"));
}

void TfrmInputGrafico::btPuntiClick() {
    ChiudiOggetto();
    switch (Livello) {
        case LIVELLO_STRATI: MostraCoordinateSuperf(this); return;
        case LIVELLO_CARICHI: MostraElencoCarichi(this); break;
        case LIVELLO_INTERVENTI: MostraInterventiInseriti(this); break;
        case LIVELLO_FALDA:
        case LIVELLO_PIEZOMETRICA: {
            // The table edits the lines in place; a cancel puts them back.
            cPolilinea copie[3];
            // The copies serve two ends: they restore the lines after a cancel, and after an
            // accept they show whether anything has changed. The event has to be saved before the
            // dialog opens, since the table writes into the model directly.
            for (int i = 0; i < 3; ++i) copie[i] = Pendio.Falde[i];
            SalvaEvento(EVENTO_MUOVI_PUNTO_FALDA);
            TfrmCoordinateFalda d(this, Livello);
            const int r = d.ShowModal();
            bool cambiata = false;
            for (int i = 0; i < 3; ++i) {
                if (r == mrCancel) {
                    Pendio.Falde[i] = copie[i];
                    continue;
                }
                // Done before the comparison, so that a point merely repeated in the table does
                // not count as a change.
                Pendio.Falde[i].EliminaVerticiDoppi();
                const cPolilinea& l = Pendio.Falde[i];
                // The number of vertices is compared first; the loop runs only when the counts
                // agree and so never reads past the end of either line.
                bool uguale = l.NumeroVertici() == copie[i].NumeroVertici() && l.evidenziata == copie[i].evidenziata;
                for (int j = 0; uguale && j < l.NumeroVertici(); ++j) uguale = l.Vertici()[j] == copie[i].Vertici()[j];
                cambiata = cambiata || !uguale;
            }
            // After a cancel cambiata is still false, so that case also ends in AnnullaEvento.
            if (cambiata) {
                TerminaModifica();
            } else {
                AnnullaEvento();  // nothing changed: no level in the history
            }
            break;
        }
        default: break;
    }
    update();
}

void TfrmInputGrafico::Generazione1Click() {
    if (Livello == LIVELLO_STRATI) {
        // Does nothing when more than the ground profile is present, so a stratigraphy already
        // entered is not replaced by a generated one.
        if (Pendio.NumeroSuperfici > 1) return;
        SalvaEvento(EVENTO_GENERAZIONE_AUTOMATICA);
        // The generator puts the old model back when cancelled.
        if (ComandoGeneraProfilo(this) == mrCancel) {
            AnnullaEvento();
            update();
            return;
        }
        AggiornaPuntiAggancio();
        TerminaModifica();
        return;
    }
    if (Livello != LIVELLO_FALDA && Livello != LIVELLO_PIEZOMETRICA) return;
    if (Pendio.NumeroSuperfici == 0 || Pendio.Superfici[0].Polilinea.NumeroVertici() < 2) {
        ShowMessage(Testo("Manca il profilo del terreno.", "There is no ground profile."));
        return;
    }
    double dy = 0.0;
    TfrmGeneraFalda d(this, nullptr, Livello, &dy);
    if (d.ShowModal() == mrCancel) return;
    // The new water line is a copy of the ground profile moved by dy: with dy = -3 a vertex at y =
    // 12 goes to 9. Only the copy is moved, and the profile itself stays as it is.
    cPolilinea l = Pendio.Superfici[0].Polilinea;
    if (dy != 0.0)
        for (int j = 0; j < l.NumeroVertici(); ++j) l.Vertice(j).y += dy;
    SalvaEvento(EVENTO_INSERIMENTO_FALDA);
    // The event was saved just before, because ImpostaFalda writes into the model; when the line
    // is refused the event is withdrawn and the history stays as it was.
    if (!Pendio.ImpostaFalda(Livello == LIVELLO_FALDA ? FALDA_FREATICA : FALDA_PIEZOMETRICA, l)) {
        AnnullaEvento();
        ShowMessage(Testo("Linea non ammissibile.", "The line is not valid."));
        return;
    }
    // RilasciaStrumenti raises the button and discards a line in progress but leaves Strumento
    // alone, so the tool is reset here.
    Strumento = STRUMENTO_NESSUNO;
    RilasciaStrumenti({btIns});
    TerminaModifica();
}

void TfrmInputGrafico::btCoordClick() {
    if (Livello == LIVELLO_SUPERFICI) {
        if (Strumento == STRUMENTO_INSERISCI) {
            // The dialog may add a surface, so the event comes first. Whether one was added is
            // read from the number of surfaces before and after; if the number is the same the
            // event is withdrawn, so that undo finds no empty step.
            SalvaEventoSuperfici();
            const int n = SuperficiRottura.NumeroPolilinee;
            TfrmPuntiSupGen d(this, -1);
            d.ShowModal();
            if (SuperficiRottura.NumeroPolilinee != n)
                TerminaModifica();
            else
                AnnullaEventoSuperfici();
            update();
        } else {
            // The result of new is not stored because the constructor sets frmCoordinatePuntiSupR
            // itself; the next line relies on that.
            if (!frmCoordinatePuntiSupR) new TfrmCoordinatePuntiSupR(this);
            frmCoordinatePuntiSupR->show();
            frmCoordinatePuntiSupR->raise();
        }
        return;
    }
    if (Livello != LIVELLO_MAGLIA) return;
    Premuto(btGenera, false);
    if (Strumento == STRUMENTO_GENERA) Strumento = STRUMENTO_NESSUNO;
    RiapriImpostazioniRicerca();
}

void TfrmInputGrafico::btDelSupRClick() {
    if (SuperficiRottura.Vuota()) return;
    if (MessageDlg(Testo("Eliminare tutte le superficie presenti ?", "Delete all the surfaces present ?"),
                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    SalvaEventoSuperfici();
    SuperficiRottura.Azzera();
    if (frmCoordinatePuntiSupR) frmCoordinatePuntiSupR->Aggiorna();
    TerminaModifica();
}

void TfrmInputGrafico::btcharClick() {
    QFont iniziale(QString::fromStdString(FontTesti ? FontTesti->Name : std::string("Arial")));
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, iniziale, this);
    if (!ok) return;
    TFont t;
    t.Name = f.family().toStdString();
    // The height keeps the drawing's logical size; the dialog gives the face.
    t.Height = FontTesti ? FontTesti->Height : -12;
    if (f.bold()) t.Style << fsBold;
    if (f.italic()) t.Style << fsItalic;
    // The choice goes first into FontDisegno, the stored font, and FontTesti is then made from it,
    // so the two cannot differ. The colour comes from FontDisegno as well and is not changed by
    // the dialog.
    LogFontDaFont(FontDisegno.Font[2], &t, 0);
    FontTesti.reset(CreaFontDaLogFont(FontDisegno.Font[2], static_cast<TColor>(FontDisegno.Colore[2])));
    update();
}

void TfrmInputGrafico::btColorClick() {
    // ColoreSfondo keeps red in the lowest byte, then green, then blue, as RGB() builds it:
    // 0x00F0FFFF is red 255, green 255, blue 240. QColorDialog returns an invalid colour when the
    // user cancels, and the old one is then kept.
    const QColor iniziale(ColoreSfondo & 0xFF, (ColoreSfondo >> 8) & 0xFF, (ColoreSfondo >> 16) & 0xFF);
    const QColor c = QColorDialog::getColor(iniziale, this);
    if (!c.isValid()) return;
    ColoreSfondo = RGB(c.red(), c.green(), c.blue());
    update();
}
