#include "Main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>

#include "Pl_avanzamento.h"
#include "QtSchermo.h"
#include "U_versione.h"
#include "Zelingua.h"
#include "Pl_messaggi.h"
#include "Pl_shell.h"
#include "Ze_utility3.h"
#include "QtAvanzamento.h"
#include "QtMessaggi.h"
#include "QtNotifica.h"
#include "QtPosti.h"
#include "QtRisponditore.h"
#include "QtTraduzioni.h"
#include "Analisi.h"
#include "U_calcolaaccelerogramma.h"
#include "U_check.h"
#include "U_frmcoordinatesuperf.h"
#include "U_frmelencoacc.h"
#include "U_frmelencocarichi.h"
#include "U_frmnewelencoterrenirocce.h"
#include "U_frmabout.h"
#include "U_frmchangetheme.h"
#include "U_frmcolorform.h"
#include "U_frmcheckdati.h"
#include "U_frmcoordinatefalda.h"
#include "U_parametri.h"
#include "U_frmdatigen.h"
#include "U_frmerrori.h"
#include "U_frmgrafica.h"
#include "U_frmconversione.h"
#include "U_frmnewest.h"
#include "U_frmfilerecenti.h"
#include "U_frminterventiinseriti.h"
#include "U_frminterrompi.h"
#include "U_frmnuovo.h"
#include "U_frmtipodxf.h"
#include "U_frmumisura.h"
#include "Zeunita.h"
#include "U_frmopzana.h"
#include "U_frmopzcalcolo.h"
#include "U_frmopzava.h"
#include "U_frmopzioniambiente.h"
#include "U_impostazioni.h"
#include "U_frmricercasupgenerica.h"
#include "U_frmsuprottura.h"
#include "U_normativa.h"
#include "U_opzsisma.h"
#include "U_configurazione.h"
#include "U_errori.h"
#include "U_progetto.h"
#include "U_ricalcolo.h"
#include "Dati.h"
#include "U_statusfile.h"
#include "U_frminputgrafico.h"
#include "U_comandirisultati.h"
#include "U_frmcerchi.h"
#include "U_frmriassunto.h"
#include "U_frmrisultatisintesi.h"
#include "U_tabellerisultati.h"
#include "U_frmgenrel.h"
#include "U_listeventi.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"

namespace fs = std::filesystem;

TfrmMAIN* frmMAIN = nullptr;

uint8_t PrimoDisegnoFatto = 0;

namespace {

// Names of the commands that need a slope, results or the seismic export.
const char* const ComandiPendio[] = {"Interventi1", "Carichi1", "Falda1", "Piezometrica1"};
const char* const ComandiRisultati[] = {"Ricalcolo1",          "uttiirisultati1",        "Risultati2",
                                        "Superficicalcolate1", "Riassuntocoefficienti1", "Chiudirisultati1",
                                        "Azzeraanalisi1",      "btAzzeraA"};
const char* const ComandoEsportazione = "EsportaDatiSismici1";
// Commands that stay reachable while a long work runs: they neither change
// the project nor read what the work builds. Every other command of every
// window is locked meanwhile (BloccaComandi).
const char* const ComandiDuranteAnalisi[] = {"Esci1",    "Affianca1",    "Cascata1",    "Indice1",
                                             "MetodiAnalisi1", "CarTerreni", "Messaggidierrore1", "Manuale1",
                                             "Informazioni1", "Conversioni1", "Converri1", "btHelp"};

bool LiberoDuranteAnalisi(const QString& nome) {
    QString n = nome;
    if (n.endsWith(QStringLiteral("_E"))) n.chop(2);
    for (const char* c : ComandiDuranteAnalisi)
        if (n == QLatin1String(c)) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// The client area.

AreaMdi::AreaMdi(QWidget* genitore) : QMdiArea(genitore) { setObjectName(QStringLiteral("AreaMdi")); }

void AreaMdi::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    DisegnaSfondo(p, viewport()->rect(), GradienteSfondo, Colore);
    if (!PrimoDisegnoFatto && frmMAIN) {
        // The about box and the start dialog open once this first paint is
        // over, never inside it.
        PrimoDisegnoFatto = 1;
        QTimer::singleShot(0, frmMAIN, [] {
            if (frmMAIN) frmMAIN->FormPaint();
        });
    }
}

void AreaMdi::mousePressEvent(QMouseEvent* e) {
    auto* m = qobject_cast<TfrmMAIN*>(parentWidget());
    if (m && m->FormMouseDown(e->button(), e->modifiers())) return;
    QMdiArea::mousePressEvent(e);
}

// ---------------------------------------------------------------------------
// Construction.

TfrmMAIN::TfrmMAIN(QWidget* owner) : QMainWindow(owner) {
    frmMAIN = this;
    setObjectName(QStringLiteral("frmMAIN"));
    QFont f(QStringLiteral("Tahoma"));
    setFont(f);
    Area = new AreaMdi(this);
    setCentralWidget(Area);
    CreaMenu();
    CreaBarra();

    // Status bar: a fixed information text at the left, the progress pair at the right.
    Panel2 = new QLabel(TestoStatoIniziale(), this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* l3 = new QHBoxLayout(Panel3);
    l3->setContentsMargins(0, 0, 0, 0);
    LabelM = new QLabel(Panel3);
    LabelM->setObjectName(QStringLiteral("LabelM"));
    Meter = new QProgressBar(Panel3);
    Meter->setObjectName(QStringLiteral("Meter"));
    l3->addWidget(LabelM);
    l3->addWidget(Meter);
    // The pair comes and goes with every long work; its room stays, so that
    // the status bar never changes height: the windows of the area keep
    // their size (a maximised drawing would be made again at each work).
    for (QWidget* w : {static_cast<QWidget*>(LabelM), static_cast<QWidget*>(Meter)}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    statusBar()->setObjectName(QStringLiteral("Panel1"));
    statusBar()->addWidget(Panel2, 1);
    statusBar()->addPermanentWidget(Panel3);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // 1-13 of the construction.
    InizializzaLingua();
    Timer1->stop();
    MainMenuE->setVisible(Lingua != 0);
    MainMenu1->setVisible(Lingua == 0);
    setWindowTitle(QString::fromStdString(TitoloProgramma));
    ImpostaSuggerimenti();
    NuovoLavoroProgetto();
    std::vector<std::string> cartelle = {"_analysis", "_relazione", "_immagini"};
    FileStato.ImpostaCartelle(3, &cartelle, 1);
    MostraNormativa();
    // The bar keeps the platform's look unless the settings apply their
    // gradient to it.
    GradienteBarraIniziale = 0xA07800;
    GradienteBarraFinale = 0xFFFFFF;
    GradienteBarraDirezione = 1;
    Meter->hide();
    LabelM->hide();
    ImpostaFileHelp("Vorn.chm");
    // The graphical input keeps the undo histories that the environment
    // options size: a project that comes finds them empty.
    UndoAmbiente = {&UndoAttivo, &LivelliUndo, ImpostaOpzioniUndo};
    RegistraContornoProgetto([](ContornoProgetto parte) {
        if (parte != ContornoProgetto::Tutto) return;
        LiberaEventi();
        LiberaEventiSuperfici();
    });
    InstallaAgganciAnalisi();
    NomeFileCorrente.clear();
    std::error_code ec;
    CartellaAvvio = fs::current_path(ec).string();
    UltimaCartella = CartellaAvvio;
    // The validation examples are not part of this build: greyed in both menus.
    for (QAction* a : Comandi("EsempiValidazione1")) a->setEnabled(false);

    InstallaSottoDialoghiOpzioniAnalisi();
    ImpostaFinestraPrincipale(this);
    ImpostaFinestraLavoro(this);
    // The checks before an analysis open the options where their first
    // problem is mended (the method that cannot take the interventions into
    // account, their influence not set), after listing every problem found
    // when there is more than one.
    ApriOpzioniAnalisiControllo = [] {
        if (frmMAIN) ComandoOpzioniAnalisi(frmMAIN);
    };
    ApriOpzioniInterventiControllo = [] {
        if (frmMAIN) ComandoOpzioniInterventi(frmMAIN);
    };
    MostraProblemiControllo = [] {
        TfrmCheckDati d(frmMAIN, true);
        d.ShowModal();
    };
    costruita_ = true;
    FormCreate();
    // Menus, hints and Qt's own buttons and dialogs speak the language the
    // settings chose.
    ApplicaLingua();
}

TfrmMAIN::~TfrmMAIN() {
    costruita_ = false;
    if (FinestraLavoroCorrente() == this) ImpostaFinestraLavoro(nullptr);
    if (FinestraPrincipale() == this) ImpostaFinestraPrincipale(nullptr);
    ImpostaBarraAvanzamento(nullptr, nullptr);
    if (frmMAIN == this) {
        frmMAIN = nullptr;
        ApriOpzioniAnalisiControllo = nullptr;
        ApriOpzioniInterventiControllo = nullptr;
        MostraProblemiControllo = nullptr;
    }
}

QAction* TfrmMAIN::Voce(QMenu* menu, const char* nome, const QString& testo, std::function<void()> azione,
                        bool inglese) {
    QAction* a = menu->addAction(testo);
    a->setObjectName(QString::fromLatin1(nome) + (inglese ? QStringLiteral("_E") : QString()));
    if (LiberoDuranteAnalisi(a->objectName())) ImpostaComandoLibero(a);
    if (azione) connect(a, &QAction::triggered, this, [azione] { azione(); });
    return a;
}

QAction* TfrmMAIN::VoceNonDisponibile(QMenu* menu, const char* nome, const QString& testo, const char* it,
                                      const char* en, bool inglese) {
    QAction* a = Voce(menu, nome, testo, nullptr, inglese);
    const std::string i = it, e = en;
    connect(a, &QAction::triggered, this, [i, e] { FunzioneNonDisponibile(i, e); });
    return a;
}

void TfrmMAIN::CreaMenu() {
    auto* contenitore = new QWidget(this);
    auto* l = new QVBoxLayout(contenitore);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    MainMenu1 = new QMenuBar(contenitore);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenuE = new QMenuBar(contenitore);
    MainMenuE->setObjectName(QStringLiteral("MainMenuE"));
    l->addWidget(MainMenu1);
    l->addWidget(MainMenuE);
    setMenuWidget(contenitore);

    for (int e = 0; e < 2; ++e) {
        const bool en = e == 1;
        QMenuBar* barra = en ? MainMenuE : MainMenu1;
        auto T = [en](const char* it, const char* eng) { return QString::fromUtf8(en ? eng : it); };

        QMenu* file = barra->addMenu(T("File", "File"));
        Voce(file, "Nuovo1", T("Nuovo", "New"), [this] { Nuovo1Click(); }, en);
        Voce(file, "Apri1", T("Apri", "Open"), [this] { Apri1Click(); }, en);
        Voce(file, "Filerecenti1", T("File recenti >>", "Recent files >>"), [this] { Filerecenti1Click(); }, en);
        Voce(file, "Salva1", T("Salva", "Save"), [this] { Salva1Click(); }, en);
        Voce(file, "Salvaconnome1", T("Salva con nome", "Save as ..."), [this] { Salvaconnome1Click(); }, en);
        Voce(file, "Importafile12141", T("Importa file VORN 12 - VORN 14", "Import file VORN 12 - VORN 14"),
             [this] { Importafile12141Click(); }, en);
        Voce(file, "Opzionilettura1", T("Opzioni lettura", "Read file options"), [this] { Opzionilettura1Click(); }, en);
        file->addSeparator();
        Voce(file, "Esci1", T("Esci", "Exit"), [this] { Esci1Click(); }, en);

        QMenu* dati = barra->addMenu(T("Dati", "Data"));
        Voce(dati, "Generali1", T("Generali", "Project description"), [this] { MostraDatiGenerali(this); }, en);
        Voce(dati, "Normativa1", T("Normativa", "Rule"), [this] { Normativa1Click(); }, en);
        Voce(dati, "Estensione1", T("Estensione", "Extensions"), [this] { ComandoEstensione(this); }, en);
        Voce(dati, "Terreni1", T("Terreni/Rocce", "Soils/Rocks"), [this] { MostraElencoTerreni(this); }, en);
        Voce(dati, "Stratigrafia1", T("Stratigrafia", "Stratigraphy"), [this] { MostraCoordinateSuperf(this); }, en);
        Voce(dati, "Interventi1", T("Interventi", "Retaining structures"), [this] { MostraInterventiInseriti(this); }, en);
        Voce(dati, "Carichi1", T("Carichi", "Loads"), [this] { MostraElencoCarichi(this); }, en);
        Voce(dati, "Falda1", T("Falda", "Groundwater (phreatic line)"), [this] { ComandoFalda(this, 1); }, en);
        Voce(dati, "Piezometrica1", T("Piezometrica", "Groundwater (piezometric line)"),
             [this] { ComandoFalda(this, 2); }, en);
        Voce(dati, "ImpostaAccelerogrammi1", T("Imposta Accelerogrammi", "Set accelerograms"),
             [this] { ImpostaAccelerogrammiComando(this); }, en);
        Voce(dati, "Elencoaccelerogrammi1", T("Elenco accelerogrammi", "Accelerogram list"),
             [this] { MostraElencoAccelerogrammi(this); }, en);
        Voce(dati, "Unitdimisura1", T("Unità di misura", "Units"), [this] { Unitdimisura1Click(); }, en);

        QMenu* analisi = barra->addMenu(T("Analisi", "Analysis"));
        Voce(analisi, "Analisi2", T("Avvia Analisi", "Start analysis"), [this] { Analisi2Click(); }, en);
        Voce(analisi, "Impostaanalisisismica1", T("Imposta analisi sismica", "Seismic analysis options"),
             [this] { ComandoOpzioniSisma(this); }, en);
        Voce(analisi, "Importaparametrisismici1", T("Importa parametri sismici", "Import seismic parameters"),
             [this] { Importaparametrisismici1Click(); }, en);
        Voce(analisi, "Opzionianalisi1", T("Opzioni analisi", "Analysis Options"), [this] { ComandoOpzioniAnalisi(this); },
             en);
        Voce(analisi, "Impostasuperficiedirottura1",
             T("Imposta superficie di rottura circolare/spirale", "Set of circular/logarithmic spiral failure surface"),
             [this] { ComandoSupRottura(this); }, en);
        Voce(analisi, "Impostasuperficiedirotturagenerica1",
             T("Imposta ricerca superficie di rottura generica", "Set of generic failure surface"),
             [this] { ComandoRicercaSupGenerica(this); }, en);
        Voce(analisi, "Condizionialcontorno1", T("Condizioni al contorno", "Boundary conditions"), [this] { ComandoContorno(this); }, en);
        Voce(analisi, "Condizionidiesclusione1", T("Condizioni di esclusione", "Exclusion conditions"), [this] { ComandoCondizioniEsclusione(this); }, en);
        Voce(analisi, "Opzionianalisiinterventi1", T("Opzioni analisi interventi", "Options Analysis retaining structures"), [this] { ComandoOpzioniInterventi(this); }, en);
        Voce(analisi, "Opzioniavanzate1", T("Opzioni avanzate", "Advanced Options"), [this] { ComandoOpzioniAvanzate(this); }, en);
        Voce(analisi, "Opzionidicalcolo1", T("Opzioni di calcolo", "Calculation options"),
             [this] { ComandoOpzioniCalcolo(this); }, en);
        analisi->addSeparator();
        Voce(analisi, "Riordino1", T("Riordino", "Sort"), [this] { if (RisultatiPresenti()) ComandoRiordino(this); }, en);
        Voce(analisi, "Ricalcolo1", T("Ricalcolo", "Recalculation"), [this] { if (RisultatiPresenti()) ComandoRicalcolo(this); }, en);
        Voce(analisi, "Filtrosullesuperfici1", T("Filtro sulle superfici", "Filter on the analyzed surface"),
             [this] { if (RisultatiPresenti()) ComandoFiltro(this); }, en);
        Voce(analisi, "Azzeraanalisi1", T("Azzera analisi", "Delete analysis"), [this] { Azzeraanalisi1Click(); }, en);
        VoceNonDisponibile(analisi, "Parametrispettrali1", T("Parametri spettrali", "Spectral parameters"),
                           "Parametri spettrali", "Spectral parameters", en);

        QMenu* risultati = barra->addMenu(T("Risultati", "Results"));
        Voce(risultati, "uttiirisultati1", T("Tutti i risultati", "All results"), [this] { ComandoTuttiRisultati(this); }, en);
        Voce(risultati, "Risultati2", T("Risultati", "Summary results"), [this] { Risultati2Click(); }, en);
        Voce(risultati, "Superficicalcolate1", T("Superfici calcolate", "Results of analyzed surfaces"),
             [this] { ComandoSuperficiCalcolate(this); }, en);
        Voce(risultati, "Riassuntocoefficienti1", T("Riassunto coefficienti", "Summary coefficients"),
             [this] { ComandoRiassunto(this); }, en);
        Voce(risultati, "Visualizzaerrori1", T("Visualizza errori", "Errors List"), [this] { Visualizzaerrori1Click(); }, en);
        Voce(risultati, "Chiudirisultati1", T("Chiudi risultati", "Close all"), [this] { Chiudirisultati1Click(); }, en);

        QMenu* relazione = barra->addMenu(T("Relazione", "Report"));
        Voce(relazione, "Formato1", T("Formato", "Format"), [this] { ComandoFormatoRelazione(this); }, en);
        Voce(relazione, "Generarelaizone1", T("Genera relazione", "Make report"), [this] { ComandoGeneraRelazione(this); },
             en);
        Voce(relazione, ComandoEsportazione, T("Esporta dati sismici", "Export seismic data"),
             [this] { ComandoEsportaDatiSismici(this); }, en);

        QMenu* finestre = barra->addMenu(T("Window", "Window"));
        Voce(finestre, "Inputgrafico1", T("Input grafico", "Graphical input"), [this] { ApriInputGrafico(); }, en);
        Voce(finestre, "Graficarisultati1", T("Grafica risultati", "Graphical Result"), [this] { Graficarisultati1Click(); },
             en);
        Voce(finestre, "Affianca1", T("Affianca", "Tile"), [this] { Affianca1Click(); }, en);
        Voce(finestre, "Cascata1", T("Cascata", "Cascade"), [this] { Cascata1Click(); }, en);
        Voce(finestre, "Chiudifinestre1", T("Chiudi finestre", "Close windows"), [this] { Chiudifinestre1Click(); }, en);

        QMenu* strumenti = barra->addMenu(T("Strumenti", "Utility"));
        Voce(strumenti, "emi1", T("Temi", "Themes"), [this] { emi1Click(); }, en);
        Voce(strumenti, "Opzioni1", T("Opzioni", "Options"), [this] { Opzioni1Click(); }, en);
        if (!en) Voce(strumenti, "Conversioni1", T("Conversioni", "Conversions"), [this] { Conversioni1Click(); }, en);
        Voce(strumenti, "Converri1", T("Converti files VORN12 - VORN14", "Convert VORN12 - VORN14 files"),
             [this] { Converri1Click(); }, en);
        Voce(strumenti, "Lingua1", T("Lingua", "Language"), [this] { Lingua1Click(); }, en);

        QMenu* help = barra->addMenu(T("Help", "Help"));
        Voce(help, "Indice1", T("Indice", "Index"), [] { MostraHelp(66); }, en);
        Voce(help, "MetodiAnalisi1", T("Metodi Analisi", "Analysis methods"), [] { MostraHelp(67); }, en);
        Voce(help, "CarTerreni", T("Caratteristiche terreni/rocce", "Soil/rock properties"), [] { MostraHelp(68); }, en);
        Voce(help, "Messaggidierrore1", T("Messaggi di errore", "Error messages"), [] { MostraHelp(69); }, en);
        Voce(help, "EsempiValidazione1", T("Esempi Validazione", "Validation examples"),
             [this] { EsempiValidazione1Click(); }, en);
        if (en) Voce(help, "Conversioni1", T("Conversioni", "Conversions"), [this] { Conversioni1Click(); }, en);
        Voce(help, "Manuale1", T("Manuale", "Manual"), [this] { Manuale1Click(); }, en);
        Voce(help, "Informazioni1", T("Informazioni", "About"), [this] { Informazioni1Click(); }, en);
    }
}

void TfrmMAIN::CreaBarra() {
    ToolBarMenu = new BarraStrumenti(this);
    addToolBar(ToolBarMenu);
    ToolBarMenu->setObjectName(QStringLiteral("ToolBarMenu"));
    ToolBarMenu->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QStyle* s = style();
    auto bottone = [this](const char* nome, const QIcon& icona, std::function<void()> azione) {
        QAction* a = ToolBarMenu->addAction(icona, QString());
        a->setObjectName(QString::fromLatin1(nome));
        if (LiberoDuranteAnalisi(a->objectName())) ImpostaComandoLibero(a);
        connect(a, &QAction::triggered, this, [azione] { azione(); });
        return a;
    };
    bottone("btNuovo", s->standardIcon(QStyle::SP_FileIcon), [this] { Nuovo1Click(); });
    bottone("btApri", s->standardIcon(QStyle::SP_DialogOpenButton), [this] { Apri1Click(); });
    bottone("btSalva", s->standardIcon(QStyle::SP_DialogSaveButton), [this] { Salva1Click(); });
    bottone("btSalvaCome", s->standardIcon(QStyle::SP_DriveFDIcon), [this] { Salvaconnome1Click(); });
    ToolBarMenu->addSeparator();
    bottone("btUnitaMisura", s->standardIcon(QStyle::SP_FileDialogDetailedView), [this] { Unitdimisura1Click(); });
    bottone("tbNorm", s->standardIcon(QStyle::SP_FileDialogInfoView), [this] { Normativa1Click(); });
    PanelNorm = new EtichettaCliccabile(ToolBarMenu);
    PanelNorm->setObjectName(QStringLiteral("PanelNorm"));
    PanelNorm->setMinimumWidth(190);
    PanelNorm->setFrameShape(QFrame::Panel);
    connect(PanelNorm, &EtichettaCliccabile::cliccata, this, [this] { Normativa1Click(); });
    ToolBarMenu->addWidget(PanelNorm);
    bottone("btEstensione", s->standardIcon(QStyle::SP_TitleBarMaxButton), [this] { ComandoEstensione(this); });
    bottone("btTerreni", s->standardIcon(QStyle::SP_DirIcon), [this] { MostraElencoTerreni(this); });
    bottone("btSupRott", s->standardIcon(QStyle::SP_BrowserReload), [this] { ComandoSupRottura(this); });
    bottone("btopzana", s->standardIcon(QStyle::SP_FileDialogListView), [this] { ComandoOpzioniAnalisi(this); });
    bottone("btSisma", s->standardIcon(QStyle::SP_MessageBoxWarning), [this] { ComandoOpzioniSisma(this); });
    ToolBarMenu->addSeparator();
    bottone("btAna", s->standardIcon(QStyle::SP_MediaPlay), [this] { Analisi2Click(); });
    bottone("btAzzeraA", s->standardIcon(QStyle::SP_TrashIcon), [this] { Azzeraanalisi1Click(); });
    bottone("btGenRel", s->standardIcon(QStyle::SP_FileDialogContentsView), [this] { ComandoGeneraRelazione(this); });
    bottone("btHelp", s->standardIcon(QStyle::SP_DialogHelpButton), [] { MostraHelp(66); });
    ToolBarMenu->addSeparator();
    // The two graphic windows, one pressed at a time (both may be up).
    auto testo = [this](const char* nome) {
        auto* b = new QToolButton(ToolBarMenu);
        b->setObjectName(QString::fromLatin1(nome));
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        ToolBarMenu->addWidget(b);
        return b;
    };
    btInputG = testo("btInputG");
    btGrafica = testo("btGrafica");
    connect(btInputG, &QToolButton::clicked, this, [this] { ApriInputGrafico(); });
    connect(btGrafica, &QToolButton::clicked, this, [this] { Graficarisultati1Click(); });
}

QAction* TfrmMAIN::Comando(const char* nome) const {
    return findChild<QAction*>(QString::fromLatin1(nome));
}

std::vector<QAction*> TfrmMAIN::Comandi(const char* nome) const {
    std::vector<QAction*> v;
    if (QAction* a = Comando(nome)) v.push_back(a);
    if (QAction* a = ComandoInglese(nome)) v.push_back(a);
    return v;
}

QAction* TfrmMAIN::ComandoInglese(const char* nome) const {
    return findChild<QAction*>(QString::fromLatin1(nome) + QStringLiteral("_E"));
}

bool TfrmMAIN::MenuIngleseAttivo() const { return MainMenuE && !MainMenuE->isHidden(); }

void TfrmMAIN::ImpostaGradienteBarra(TColor iniziale, TColor finale, int direzione) {
    if (!ToolBarMenu) return;
    ToolBarMenu->Gradiente = true;
    ToolBarMenu->Iniziale = iniziale;
    ToolBarMenu->Finale = finale;
    ToolBarMenu->Direzione = direzione & 0xFF;
    ToolBarMenu->update();
}

BarraStrumenti::BarraStrumenti(QWidget* genitore) : QToolBar(genitore) {}

void BarraStrumenti::paintEvent(QPaintEvent* e) {
    if (!Gradiente) {
        QToolBar::paintEvent(e);
        return;
    }
    // The gradient under the buttons, which keep their own look (text,
    // hover and pressed states) over it.
    QPainter p(this);
    DisegnaGradiente(p, rect(), Iniziale, Finale, Direzione != 1);
}

void TfrmMAIN::InizializzaLingua() { Lingua = 0; }

void TfrmMAIN::ImpostaSuggerimenti() {
    struct Suggerimento {
        const char* nome;
        const char* it;
        const char* en;
    };
    static const Suggerimento tabella[] = {
        {"btNuovo", "Nuovo", "New"},
        {"btApri", "Apri", "Open"},
        {"btSalva", "Salva", "Save"},
        {"btSalvaCome", "Salva con nome ...", "Save as ..."},
        {"btUnitaMisura", "Unità di misura", "Units"},
        {"tbNorm", "Normative", "Rules"},
        {"btEstensione", "", ""},
        {"btTerreni", "Terreni", "Soil"},
        {"btSupRott", "", ""},
        {"btopzana", "Opzioni analisi", "Analysis Options"},
        {"btSisma", "Sisma", "Earthquake"},
        {"btAna", "Analisi", "Analysis"},
        {"btAzzeraA", "Azzera analisi", "Delete analysis"},
        {"btGenRel", "Relazione", "Report"},
    };
    for (const auto& s : tabella)
        if (QAction* a = Comando(s.nome)) a->setToolTip(QString::fromUtf8(Testo(s.it, s.en)));
    if (PanelNorm) PanelNorm->setToolTip(QString::fromUtf8(Testo("Normativa", "Rule")));
    const QString ig = QString::fromUtf8(Testo("Input grafico", "Graphical input"));
    const QString gr = QString::fromUtf8(Testo("Grafica risultati", "Graphical result"));
    if (btInputG) {
        btInputG->setToolTip(ig);
        btInputG->setText(ig);
    }
    if (btGrafica) {
        btGrafica->setToolTip(gr);
        btGrafica->setText(gr);
    }
}

void TfrmMAIN::MostraNormativa() {
    if (PanelNorm) PanelNorm->setText(QString::fromUtf8(DidascaliaNormativa(IndiceNormativa())));
}

void TfrmMAIN::Normativa1Click() {
    ComandoNormativa(this);
    MostraNormativa();
}

void TfrmMAIN::AggiornaTitolo(const std::string& separatore) { ::AggiornaTitolo(separatore); }

void TfrmMAIN::MostraTitolo(const std::string& titolo) { setWindowTitle(QString::fromStdString(titolo)); }

// ---------------------------------------------------------------------------
// Settings and recent files.

void TfrmMAIN::FormCreate() {
    Impostazioni imp;
    if (LeggiConfigurazione(imp) != 1) return;
    Lingua = imp.Lingua;
    GradienteSfondo = imp.Gradiente;
    Area->Colore = imp.ColoreFinestra;
    ThreadAnalisi = imp.ThreadAnalisi;
    ApplicaGradienteBarra();
    // A theme this platform lacks leaves its own look.
    if (!imp.Tema.empty()) ApplicaTema(QString::fromStdString(imp.Tema));
}

void TfrmMAIN::ApplicaGradienteBarra() {
    if (GradienteSfondo.ApplicaBarra) {
        ImpostaGradienteBarra(GradienteSfondo.ColoreIniziale, GradienteSfondo.ColoreFinale,
                              GradienteSfondo.Direzione & 0xFF);
    } else if (ToolBarMenu && ToolBarMenu->Gradiente) {
        // Back to the bar's own look.
        ToolBarMenu->Gradiente = false;
        ToolBarMenu->update();
    }
}

bool TfrmMAIN::FormMouseDown(Qt::MouseButton pulsante, Qt::KeyboardModifiers tasti) {
    if (pulsante != Qt::LeftButton || !(tasti & Qt::ShiftModifier)) return false;
    const CopiaRecord<RecordGradiente> copia(GradienteSfondo);
    int r;
    {
        TfrmColorForm d(this, &GradienteSfondo);
        r = d.ShowModal();
    }
    if (r == IDCANCEL) {
        copia.Ripristina();
        return true;
    }
    Area->viewport()->update();
    ApplicaGradienteBarra();
    if (copia.Cambiato()) SalvaImpostazioni();
    return true;
}

void TfrmMAIN::emi1Click() { ComandoTemi(this); }

void TfrmMAIN::ApplicaLingua() {
    MainMenuE->setVisible(Lingua != 0);
    MainMenu1->setVisible(Lingua == 0);
    // The program's name in the title bar and in the message boxes.
    const QString prima = QString::fromStdString(TitoloProgramma);
    TitoloProgramma = TitoloProgrammaInLingua();
    ImpostaTitoloApplicazione(TitoloProgramma);
    if (windowTitle().startsWith(prima))
        setWindowTitle(QString::fromStdString(TitoloProgramma) + windowTitle().mid(prima.size()));
    if (Panel2 && !analisiAttiva_) Panel2->setText(TestoStatoIniziale());
    ImpostaSuggerimenti();
    MostraNormativa();
    InstallaTraduzioniQt(Lingua);
}

int32_t TfrmMAIN::ColoreFinestra() const { return Area ? Area->Colore : Impostazioni().ColoreFinestra; }

// ---------------------------------------------------------------------------
// Start of a project, first paint and closing.

void TfrmMAIN::FormPaint() {
    Informazioni1Click();
    AvviaLavoro(-1);
}

int TfrmMAIN::MostraDialogoAvvio(const std::string& ultimo) {
    const int blocco = 0;
    TfrmNuovo d(this, ultimo, &blocco);
    return d.ShowModal();
}

void TfrmMAIN::ChiudiProgramma() { close(); }

void TfrmMAIN::ApriInputGrafico() {
    const bool nuova = frmInputGrafico == nullptr;
    TfrmInputGrafico* w = ApriFinestraInputGrafico(this);
    // The tool-bar button stays down while the window is open; one of the
    // two graphic windows' buttons is down at a time.
    if (btInputG) btInputG->setChecked(true);
    if (btGrafica) btGrafica->setChecked(false);
    if (nuova && btInputG)
        connect(w, &QObject::destroyed, btInputG, [b = QPointer<QToolButton>(btInputG)] {
            if (b) b->setChecked(false);
        });
}

bool TfrmMAIN::FormCloseQuery() { return ChiusuraConsentita(); }

void TfrmMAIN::FormClose() {
    ChiudiTutteLeFinestre();
    LiberaDatiProgetto();
    AzzeraRisultatiProgetto();
    LiberaResistenzeProgetto();
    FileStato.Libera();
    ::SalvaFileRecenti();
    FileRecenti.reset();
}

void TfrmMAIN::closeEvent(QCloseEvent* e) {
    if (analisiAttiva_ || LavoroInCorso()) {
        // A long work runs (the analysis is on the stack of this window's
        // handler): it stops first, and the window closes (with the usual
        // questions) once it has. The question, asked from the work's
        // events, lets the work go on behind it; answered once the work is
        // over, the window closes then.
        e->ignore();
        if (chiusuraDopoLavoro_ || domandaChiusura_) return;
        domandaChiusura_ = true;
        const bool analisi = analisiAttiva_;
        const std::string testo =
            analisi ? Testo("Analisi in corso.\nInterrompere l'analisi e chiudere il programma ?",
                            "Analysis running.\nStop the analysis and close the program ?")
                    : Testo("Elaborazione in corso.\nInterrompere l'elaborazione e chiudere il programma ?",
                            "Work running.\nStop it and close the program ?");
        const auto risposta = [f = QPointer<TfrmMAIN>(this)](int r) {
            if (!f) return;
            f->domandaChiusura_ = false;
            if (r != IDYES) return;
            if (f->analisiAttiva_) {
                RichiestaInterruzione = 1;
                f->chiusuraDopoAnalisi_ = true;
            } else {
                if (LavoroInCorso()) RichiestaInterruzione = 1;
                f->chiusuraDopoLavoro_ = true;
                f->ChiudiDopoLavoro();
            }
        };
        QMessageBox* domanda = ChiediMessaggioLibero(testo, MB_YESNO | MB_ICONQUESTION, TitoloProgramma, risposta);
        if (domanda && domandaChiusura_) {
            domandaAperta_ = domanda;
            domandaAnalisi_ = analisi;
            // An analysis tells its end itself (when its run returns).
            if (!analisi) AggiornaDomandaChiusura();
        }
        return;
    }
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

void TfrmMAIN::ChiudiDopoLavoro() {
    DopoLavoro([f = QPointer<TfrmMAIN>(this)] {
        QTimer::singleShot(0, f, [f] {
            if (!f) return;
            // A work that followed the one stopped (the re-sort after a
            // recalculation) is waited for too.
            if (LavoroInCorso()) {
                f->ChiudiDopoLavoro();
                return;
            }
            f->chiusuraDopoLavoro_ = false;
            f->close();
        });
    });
}

void TfrmMAIN::AggiornaDomandaChiusura() {
    if (!domandaAperta_ || !domandaAperta_->isVisible()) return;
    if (analisiAttiva_) return;
    if (LavoroInCorso()) {
        // Asked again once this work, and any that follows it, has ended.
        DopoLavoro([f = QPointer<TfrmMAIN>(this)] {
            QTimer::singleShot(0, f, [f] {
                if (f) f->AggiornaDomandaChiusura();
            });
        });
        return;
    }
    domandaAperta_->setText(domandaAnalisi_ ? T("L'analisi è terminata.\nChiudere il programma ?",
                                                "The analysis has ended.\nClose the program ?")
                                            : T("L'elaborazione è terminata.\nChiudere il programma ?",
                                                "The work has ended.\nClose the program ?"));
    domandaAperta_ = nullptr;
}

void TfrmMAIN::ChiudiTutteLeFinestre() {
    Chiudirisultati1Click();
    // The results window shows the project it was opened on.
    if (frmGrafica) ChiudiFinestra(frmGrafica);
    if (Area) {
        const auto figli = Area->subWindowList();
        for (auto it = figli.rbegin(); it != figli.rend(); ++it) (*it)->close();
    }
    // The modeless data windows that exist.
    if (frmDatiGen) {
        TfrmDatiGen* f = frmDatiGen;
        frmDatiGen = nullptr;
        f->close();
    }
    // Every other modeless window of this window (the lists of soils, loads,
    // interventions and accelerograms, the coordinate tables) shows the
    // project being left: it goes too. Modal dialogs and menus stay.
    std::vector<QPointer<QWidget>> aperte;
    for (QWidget* w : findChildren<QWidget*>())
        if (w->isWindow() && w->isVisible() && w->windowModality() == Qt::NonModal && !qobject_cast<QMenu*>(w))
            aperte.emplace_back(w);
    for (auto it = aperte.rbegin(); it != aperte.rend(); ++it)
        if (*it && (*it)->isVisible()) (*it)->close();
    // The status bar held the last run's outcome.
    if (Panel2) Panel2->setText(TestoStatoIniziale());
}

QString TfrmMAIN::TestoStatoIniziale() {
    return T("Analisi di stabilità dei pendii all'equilibrio limite", "Slope stability analysis by limit equilibrium");
}

// ---------------------------------------------------------------------------
// Change notification and enabling of the commands.

bool TfrmMAIN::event(QEvent* e) {
    AggiornaComandi();
    if (e->type() == EventoNotifica::Tipo) {
        auto* n = static_cast<EventoNotifica*>(e);
        GestisciNotifica(n->Bits(), n->Parametro());
        return true;
    }
    return QMainWindow::event(e);
}

void TfrmMAIN::AggiornaComandi() {
    // The window's components may not exist yet (or any more); while a long
    // work runs the gate holds the commands, and gives them back to the
    // states set here before it.
    if (!costruita_ || LavoroInCorso()) return;
    const bool pendio = !PendioVuoto();
    const bool risultati = RisultatiPresenti() != 0;
    // The same rules for the Italian and the English menu.
    for (const char* n : ComandiPendio)
        for (QAction* a : Comandi(n)) a->setEnabled(pendio);
    for (const char* n : ComandiRisultati)
        for (QAction* a : Comandi(n)) a->setEnabled(risultati);
    for (QAction* a : Comandi(ComandoEsportazione)) a->setEnabled(EsportazioneSismicaAttiva() != 0);
}

void TfrmMAIN::GestisciNotifica(int bits, int) {
    if (bits & NOTIFICA_MODIFICA) ImpostaProgettoModificato(1);
    // A long work (the analysis, a save, a drawing...) reads the results: a
    // change that invalidates them takes effect once it is over.
    const bool analisi = analisiAttiva_ || AnalisiInCorso();
    const bool lavoro = analisi || LavoroInCorso();
    if (bits & NOTIFICA_RISULTATI) {
        if (!lavoro) {
            InvalidaRisultati();
        } else {
            invalidazioneRinviata_ = true;
            // The analysis applies it as it closes; another work once its
            // gate has closed.
            if (!analisi) DopoLavoro([f = QPointer<TfrmMAIN>(this)] {
                if (!f || !f->invalidazioneRinviata_) return;
                f->invalidazioneRinviata_ = false;
                f->InvalidaRisultati();
                if (f->Panel2 && !RisultatiPresenti()) f->Panel2->setText(TestoStatoIniziale());
            });
        }
    }
    // The status bar tells the last run's outcome only while its results
    // last: a change that clears them clears it too.
    if ((bits & NOTIFICA_RISULTATI) && Panel2 && !lavoro && !RisultatiPresenti())
        Panel2->setText(TestoStatoIniziale());
    // Every open table, list and field shows and takes its numbers in the
    // new units at once: none is left reading in the old ones under a
    // header that names the new.
    if (bits & NOTIFICA_UNITA) SeguiCambioUnita();
    // The graphical input follows every change of the model and redraws.
    if (frmInputGrafico && (bits & (NOTIFICA_GRAFICA | NOTIFICA_MODIFICA))) frmInputGrafico->ModelloCambiato();
    if (frmGrafica && (bits & NOTIFICA_GRAFICA)) frmGrafica->AggiornaDopoModifica();
}

void TfrmMAIN::InvalidaRisultati() {
    if (!RisultatiPresenti()) return;
    Chiudirisultati1Click();
    AnnullaRisultatiProgetto();
}

// ---------------------------------------------------------------------------
// File dialogs.

std::string TfrmMAIN::ScegliFileDaAprire(FileDaAprire tipo, const std::string& cartella) {
    const bool testo = tipo == FileDaAprire::TestoVecchio;
    QFileDialog d(this);
    d.setObjectName(testo ? QStringLiteral("OpenDialog1") : QStringLiteral("OpenDialog"));
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setNameFilter(testo ? T("Dati VORN (*.txt)", "VORN data (*.txt)")
                          : T("Dati VORN (*.vrn);;Tutti i files (*)", "VORN data (*.vrn);;All files (*)"));
    d.setDefaultSuffix(testo ? QStringLiteral("txt") : QStringLiteral("vrn"));
    d.setDirectory(QString::fromStdString(cartella));
    if (EseguiModale(&d) != QDialog::Accepted) return std::string();
    const QStringList f = d.selectedFiles();
    return f.isEmpty() ? std::string() : f.front().toStdString();
}

std::string TfrmMAIN::ScegliFileDaSalvare(const std::string& proposto, const std::string& cartella) {
    QFileDialog d(this);
    d.setObjectName(QStringLiteral("SaveDialog"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setNameFilters({T("Dati VORN (*.vrn)", "VORN data (*.vrn)"), T("Tutti i files (*)", "All files (*)")});
    d.setDefaultSuffix(QStringLiteral("vrn"));
    d.setDirectory(QString::fromStdString(cartella));
    d.selectFile(QString::fromStdString(proposto.empty() ? std::string("pendio.vrn") : proposto));
    if (EseguiModale(&d) != QDialog::Accepted) return std::string();
    // The dialog turns ".." or "." into the folder above or its own folder:
    // what was typed must name a file (a name, or a path to one).
    if (const auto* nome = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        const std::string digitato = nome->text().trimmed().toStdString();
        if (!DigitatoNomeFile(digitato)) {
            MostraMessaggio(MessaggioNomeFileNonValido(digitato), TitoloProgramma);
            return std::string();
        }
    }
    const QStringList f = d.selectedFiles();
    return f.isEmpty() ? std::string() : f.front().toStdString();
}

int TfrmMAIN::ScegliFileRecente(const std::vector<std::string>& lista) {
    int indice = 0;
    int r;
    {
        TfrmFileRecenti d(this, &indice, lista);
        r = d.ShowModal();
    }
    // Only "Apri" or a double click on an entry opens a project.
    return r == IDOK ? indice : -1;
}

// ---------------------------------------------------------------------------
// File menu.

void TfrmMAIN::Nuovo1Click() { NuovoLavoroComando(); }

void TfrmMAIN::Apri1Click() { ApriLavoroComando(); }

int TfrmMAIN::ApriLavoro(const std::string& precedente) { return ::ApriLavoro(precedente); }

void TfrmMAIN::Filerecenti1Click() { ApriFileRecente(); }

int TfrmMAIN::Salva1Click() { return SalvaLavoro(); }

int TfrmMAIN::Salvaconnome1Click() { return SalvaLavoroConNome(); }

int TfrmMAIN::SalvaCartellaLavoro(int copia, int chiedi) { return ::SalvaCartellaLavoro(copia, chiedi); }

void TfrmMAIN::Importafile12141Click() { ImportaLavoroTesto(); }

void TfrmMAIN::Opzionilettura1Click() { ComandoOpzioniLettura(this); }

void TfrmMAIN::Opzioni1Click() {
    const int thread = ThreadAnalisi;
    if (ComandoOpzioniAmbiente(this) != IDOK) return;
    // The analysis threads are kept for the next start.
    if (ThreadAnalisi != thread) SalvaImpostazioni();
    // The window keeps the colour of its settings under the bands.
    Area->viewport()->update();
    // Running exactly while the automatic save is on, never faster than a
    // minute.
    Timer1->setInterval(PeriodoSalvataggioMs());
    if (SalvataggioAutomatico)
        Timer1->start();
    else
        Timer1->stop();
}

namespace {

// A window's name where it is built again: its object's name, else its
// class's.
QString NomeFinestra(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

}  // namespace

void TfrmMAIN::Lingua1Click() {
    if (!ComandoLingua(this)) return;
    // The texts of the analysis errors in the new language: the error list
    // shows its entries so, open now or later.
    CaricaMessaggiErrore();
    // The windows open at the switch are built again in the new language.
    std::vector<std::function<void()>> riapri;
    if (frmInputGrafico) riapri.emplace_back([this] { ApriInputGrafico(); });
    if (frmDatiGen) riapri.emplace_back([this] { MostraDatiGenerali(this); });
    if (frmNewElencoTerreniRocce) riapri.emplace_back([this] { MostraElencoTerreni(this); });
    if (frmCoordinateSuperf) riapri.emplace_back([this] { MostraCoordinateSuperf(this); });
    if (frmInterventiInseriti) riapri.emplace_back([this] { MostraInterventiInseriti(this); });
    if (frmElencoCarichi) riapri.emplace_back([this] { MostraElencoCarichi(this); });
    if (frmElencoAcc) riapri.emplace_back([this] { MostraElencoAccelerogrammi(this); });
    // The results': the error list first (the others leave it in sight),
    // the drawing on its surface and view, the summaries and the table.
    if (frmErrori && frmErrori->isVisible()) riapri.emplace_back([this] { Visualizzaerrori1Click(); });
    if (frmGrafica) {
        const bool attiva = Area && Area->activeSubWindow() && Area->activeSubWindow() == FiglioMdi(frmGrafica);
        riapri.emplace(attiva ? riapri.end() : riapri.begin(), [this, vista = frmGrafica->Vista()] {
            ApriFinestraRisultati(SuperficieCorrente);
            if (frmGrafica) frmGrafica->MostraVista(vista);
        });
    }
    if (frmRisultatiSintesi) riapri.emplace_back([this] { MostraRiepilogo(); });
    if (frmRiassunto) riapri.emplace_back([this] { ComandoRiassunto(this); });
    if (frmCerchi) riapri.emplace_back([this] { ComandoSuperficiCalcolate(this); });
    // Each window of its own where it was, by its name: its frame and its
    // client as the desktop has them, and its state (maximised, the client
    // it has when not); each child of the area, its frame there and its
    // state.
    constexpr Qt::WindowStates stati = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
    std::vector<PostoFinestra> posti;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->windowModality() == Qt::NonModal && w->windowType() != Qt::Popup &&
            w->windowType() != Qt::ToolTip)
            posti.push_back({NomeFinestra(w), CorniceSulloSchermo(w),
                             w->windowState() & stati ? w->normalGeometry() : w->geometry(), w->windowState() & stati});
    for (QMdiSubWindow* f : Area->subWindowList())
        if (f->isVisible() && f->widget())
            posti.push_back({NomeFinestra(f->widget()), f->geometry(), f->geometry(), f->windowState() & stati, true});
    std::vector<QPointer<QWidget>> finestre;
    for (QWidget* w : findChildren<QWidget*>())
        if ((w->isWindow() || FiglioMdi(w)) && w->testAttribute(Qt::WA_DeleteOnClose)) finestre.emplace_back(w);
    ChiudiTutteLeFinestre();
    // The closed windows go now, not at the next turn of the event loop, so
    // that the new ones are built afresh.
    for (const auto& w : finestre)
        if (w && !w->isVisible()) delete w.data();
    ApplicaLingua();
    for (const auto& f : riapri) f();
    RimettiAlPosto(posti);
    // Remembered for the next start.
    SalvaImpostazioni();
}

void TfrmMAIN::RimettiAlPosto(const std::vector<PostoFinestra>& posti) {
    // Where the error list was.
    QRect elenco;
    for (const PostoFinestra& p : posti)
        if (frmErrori && !p.figlio && p.nome == NomeFinestra(frmErrori)) elenco = p.cornice;
    // The children of the area as they were: maximised, minimised, or
    // where and as large as they were (side by side, one over the other,
    // where the user put them).
    for (const PostoFinestra& p : posti)
        for (QMdiSubWindow* f : Area->subWindowList())
            if (p.figlio && f->widget() && NomeFinestra(f->widget()) == p.nome) {
                if (p.stato & Qt::WindowMaximized) {
                    if (!f->isMaximized()) f->showMaximized();
                } else if (p.stato & Qt::WindowMinimized) {
                    if (!f->isMinimized()) f->showMinimized();
                } else {
                    if (f->isMaximized() || f->isMinimized()) f->showNormal();
                    f->setGeometry(p.cornice);
                }
                break;
            }
    std::vector<QWidget*> accanto;
    std::vector<QWidget*> rimesse;
    for (const PostoFinestra& p : posti)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!p.figlio && w != this && w->isVisible() && NomeFinestra(w) == p.nome &&
                std::find(rimesse.begin(), rimesse.end(), w) == rimesse.end()) {
                // Its size, or the one its texts in the new language need
                // (a window whose size its texts set takes that).
                const QSize dimensione = p.cliente.size()
                                             .expandedTo(w->minimumSize().expandedTo(w->minimumSizeHint()))
                                             .boundedTo(w->maximumSize());
                // Its client where the old one was: the desktop frames it as
                // it framed the window it stands for (a window of the same
                // kind), so that its frame is where that one was too, framed
                // already or still to be. Where the user put it, on the
                // screen or not.
                w->setGeometry(QRect(p.cliente.topLeft(), dimensione));
                if (p.stato) w->setWindowState(w->windowState() | p.stato);
                rimesse.push_back(w);
                const bool cresciuta =
                    dimensione.width() > p.cliente.width() || dimensione.height() > p.cliente.height();
                if (cresciuta && w != frmErrori && !elenco.isNull() && !p.cornice.intersects(elenco))
                    accanto.push_back(w);
                break;
            }
    // A window that was clear of the error list and grew for its new texts
    // stays clear of it.
    for (QWidget* w : accanto) PosizionaFuoriDaInVista(w);
}

void TfrmMAIN::Timer1Timer() {
    if (!SalvataggioAutomatico) {
        Timer1->stop();
        return;
    }
    // Not in the middle of a long work, which changes what would be
    // written: the next tick saves.
    if (LavoroInCorso()) return;
    if (NomeFileCorrente.empty() || !ProgettoModificato()) return;
    // Nor while a modal dialog is open: the user is in the middle of a
    // change, and the save's stop would be out of reach. The save runs as
    // soon as the dialog has closed and what opened it is done.
    if (QWindow* modale = QGuiApplication::modalWindow()) {
        AttendiChiusuraModale(modale);
        return;
    }
    SalvaLavoro();
}

void TfrmMAIN::AttendiChiusuraModale(QWindow* modale) {
    if (modaleAttesa_ == modale) return;
    for (const QMetaObject::Connection& c : attesaModale_) disconnect(c);
    modaleAttesa_ = modale;
    const auto chiusa = [this] {
        for (const QMetaObject::Connection& c : attesaModale_) disconnect(c);
        modaleAttesa_ = nullptr;
        SalvataggioAutomaticoRinviato();
    };
    attesaModale_[0] = connect(modale, &QWindow::visibleChanged, this, [chiusa](bool visibile) {
        if (!visibile) chiusa();
    });
    attesaModale_[1] = connect(modale, &QObject::destroyed, this, chiusa);
}

void TfrmMAIN::SalvataggioAutomaticoRinviato() {
    // At the next turn of the event loop, once what closed the dialog is
    // done, and after the long work that may have followed (a change that
    // drops large results).
    QTimer::singleShot(0, this, [this] {
        if (LavoroInCorso())
            DopoLavoro([f = QPointer<TfrmMAIN>(this)] {
                if (f) f->SalvataggioAutomaticoRinviato();
            });
        else
            Timer1Timer();
    });
}

void TfrmMAIN::Esci1Click() { close(); }

// ---------------------------------------------------------------------------
// Other commands.

void TfrmMAIN::Unitdimisura1Click() { ScegliUnitaMisura(this, this); }

void TfrmMAIN::Azzeraanalisi1Click() {
    if (!RisultatiPresenti()) return;
    if (ChiediMessaggio(Testo("Attenzione!! E' stata richiesta la cancellazione di tutti i risultati.\n Vuoi continuare ?",
                              "Clear analysis?"),
                        MB_YESNO, TitoloProgramma) == IDYES)
        InviaNotifica(this, NOTIFICA_TUTTO);
}

void TfrmMAIN::Chiudirisultati1Click() { ChiudiFinestreRisultati(); }

void TfrmMAIN::Risultati2Click() {
    if (!RisultatiPresenti()) return;
    if (ErroriAnalisi) Visualizzaerrori1Click();
    MostraRiepilogo();
}

void TfrmMAIN::MostraRiepilogoRisultati() { Risultati2Click(); }

void TfrmMAIN::Chiudifinestre1Click() {
    if (frmInputGrafico) ChiudiFinestra(frmInputGrafico);
    if (frmGrafica) ChiudiFinestra(frmGrafica);
}

void TfrmMAIN::Graficarisultati1Click() {
    const bool nuova = frmGrafica == nullptr;
    TfrmGrafica* w = ApriFinestraGrafica(this);
    // The tool-bar button stays down while the window is open.
    if (btInputG) btInputG->setChecked(false);
    if (btGrafica) btGrafica->setChecked(true);
    if (nuova && btGrafica)
        connect(w, &QObject::destroyed, btGrafica, [b = QPointer<QToolButton>(btGrafica)] {
            if (b) b->setChecked(false);
        });
}

void TfrmMAIN::Conversioni1Click() {
    // A command that stays free during a long work: opened from it, the
    // converter lets the work go on behind it.
    ApriModaleLibera(new TfrmConversione(this));
}

void TfrmMAIN::Affianca1Click() { AffiancaFigliMdi(Area); }

void TfrmMAIN::Cascata1Click() { CascataFigliMdi(Area); }

void TfrmMAIN::MostraRiepilogo() {
    const bool nuovo = frmRisultatiSintesi == nullptr;
    ComandoRisultati(this);
    if (!nuovo || !frmRisultatiSintesi) return;
    // A new summary opens over the top left corner of the results' drawing
    // (or of the empty area), clear of the view buttons and the bottom bar,
    // and clear of the error list when that shows: smaller, or with the list
    // narrower (else moved aside), where the room asks for it.
    const bool disegno = frmGrafica && frmGrafica->isVisible();
    QWidget* sotto = disegno ? static_cast<QWidget*>(frmGrafica) : Area->viewport();
    QRect libero(sotto->mapToGlobal(QPoint(0, 0)), disegno ? frmGrafica->AreaLibera().size() : sotto->size());
    if (const QScreen* schermo = screen()) libero &= schermo->availableGeometry();
    PosizionaFuoriDaInVista(frmRisultatiSintesi, libero, libero.topLeft());
}

void TfrmMAIN::Visualizzaerrori1Click() {
    if (NumeroErrori == 0 && ElencoErrori.count == 0) return;
    if (ApriFinestraErroriAnalisi) ApriFinestraErroriAnalisi(this);
}

// ---------------------------------------------------------------------------
// The analysis.

void EseguiAnalisiPendioPredefinita() {
    AnalisiPendio analisi(1);
    AnalizzaSuperfici(analisi);
}

void (*EseguiAnalisiPendio)() = EseguiAnalisiPendioPredefinita;
void (*ApriFinestraErroriAnalisi)(QWidget* genitore) = MostraFinestraErrori;

namespace {

// How the run of "Avvia analisi" ended, for the status bar: stopped before
// its last surface (how far it went), without results, or ended.
std::string TestoFineAnalisi() {
    const bool en = Lingua == 1;
    if (IntestazioneRisultati.NumeroSuperfici == 0) return Testo("Analisi senza risultati", "Analysis without results");
    const int m = OpzioniAnalisi.MetodoCorrente;
    if (const FermataMetodo f = FermataVerifica(m); f.Presente() && !f.Ricalcolo) {
        std::string t = TestoFermata(f, m, en);
        t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
        return t;
    }
    return Testo("Analisi terminata", "Analysis ended");
}

}  // namespace

void TfrmMAIN::Analisi2Click() {
    // The window's part of the command: what to ask and where to show it.
    struct Finestra : FinestraAnalisi {
        TfrmMAIN* m;
        explicit Finestra(TfrmMAIN* f) : m(f) {}
        bool AnalisiAttiva() const override { return m->analisiAttiva_; }
        bool ControllaDati() override { return ::ControllaDati() != 0; }
        int NumeroAvvisiDati() override { return NumeroControlliDati; }
        bool ProseguiDopoAvvisi() override {
            TfrmCheckDati d(m);
            return d.ShowModal() != TfrmCheckDati::INTERROMPI;
        }
        void LiberaAvvisiDati() override { LiberaMessaggiControllo(); }
        void InizioAnalisi(const std::string& stato) override {
            TipoDiagrammaFS = 0;
            ImpostaBarraAvanzamento(m->Meter, m->LabelM);
            MostraStato(stato);
        }
        void Analizza() override {
            // The run locks the commands through its gate; the window
            // knows it runs (a close asks to stop it) however it ends.
            struct Attiva {
                TfrmMAIN* m;
                explicit Attiva(TfrmMAIN* f) : m(f) { m->analisiAttiva_ = true; }
                ~Attiva() {
                    m->analisiAttiva_ = false;
                    m->AggiornaComandi();
                    m->AggiornaDomandaChiusura();
                }
            } attiva(m);
            EseguiAnalisiPendio();
        }
        bool ChiusuraDopoAnalisi() override {
            if (m->invalidazioneRinviata_) {
                m->invalidazioneRinviata_ = false;
                m->InvalidaRisultati();
            }
            if (!m->chiusuraDopoAnalisi_) return false;
            m->chiusuraDopoAnalisi_ = false;
            return true;
        }
        bool ChiudiConDomande() override {
            // The run has returned: the questions of the close are asked
            // with the status bar saying how it ended, not that it runs.
            MostraStato(TestoFineAnalisi());
            return m->close();
        }
        void MostraStato(const std::string& testo) override {
            if (m->Panel2) m->Panel2->setText(QString::fromStdString(testo));
        }
        void RivediRisultati() override {
            // The results are only shown again, on the surface shown before.
            if (ErroriAnalisi) m->Visualizzaerrori1Click();
            m->ApriFinestraRisultati(-1);
        }
        void MostraEsito() override { m->MostraEsitoAnalisi(); }
        void MostraErrori() override { m->Visualizzaerrori1Click(); }
    } finestra(this);
    EseguiAnalisi(finestra);
}

void TfrmMAIN::MostraEsitoAnalisi() {
    if (ErroriAnalisi) Visualizzaerrori1Click();
    if (Panel2) Panel2->setText(QString::fromStdString(AvvisoBordoRicerca()));
    ApriFinestraRisultati(SuperficieCritica());
    MostraRiepilogo();
}

void TfrmMAIN::ApriFinestraRisultati(int superficie) {
    Graficarisultati1Click();
    if (frmGrafica && superficie >= 0) frmGrafica->SelezionaSuperficie(superficie);
}

void TfrmMAIN::Informazioni1Click() { ApriModaleLibera(new TfrmAbout(this)); }

void TfrmMAIN::Importaparametrisismici1Click() {
    const std::string programma = PercorsoProgrammaSismico();
    std::error_code ec;
    if (programma.empty() || !fs::is_regular_file(programma, ec)) {
        MostraMessaggio(Testo("Applicativo <Gelvo.exe> non presente nella cartella Kavro.",
                              "The program <Gelvo.exe> is not in the Kavro folder."),
                        TitoloProgramma);
        return;
    }
    const std::string parametro = ParametroProgrammaSismico(FileStato.CartellaProgetto);
    MostraMessaggio(Testo("Il file creato va poi importato nella finestra <Opzioni Sisma>.",
                          "The file it makes is then imported in the <Seismic options> window."),
                    TitoloProgramma);
    AvviaProgrammaPiattaforma(programma, parametro);
}

// The manual and the converter of old projects are files beside the
// program: their absence is said, as the help's is.
void TfrmMAIN::Manuale1Click() {
    const std::string manuale = "ManualeVorn.pdf";
    ApriDocumentoProgramma(manuale, TestoAiutoNonTrovato(manuale));
}

void TfrmMAIN::Converri1Click() {
    const std::string convertitore = "ConvertVorn.exe";
    ApriDocumentoProgramma(convertitore, Testo("Programma di conversione non trovato: ",
                                               "Conversion program not found: ") +
                                             convertitore);
}

// ---------------------------------------------------------------------------
// The process.

namespace {

// An exception that escapes an event handler is shown and the loop goes on.
class ApplicazioneVorn : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* o, QEvent* e) override {
        try {
            return QApplication::notify(o, e);
        } catch (const std::exception& ex) {
            MostraMessaggio(ex.what(), "");
        } catch (...) {
            MostraMessaggio(std::string(), "");
        }
        return false;
    }
};

}  // namespace

int EseguiProgramma(int argc, char** argv) {
    ApplicazioneVorn app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vorn"));
    InstallaPiattaformaQt();
    InstallaFinestraInterruzione();
    InstallaDialogoImportazioneDxf();
    ImpostaTitoloApplicazione(TitoloProgramma);
    try {
        // The first start asks the language before the main window shows.
        const int lingua = ImpostaLinguaAvvio();
        TfrmMAIN finestra;
        if (Lingua != lingua) {
            // A settings file the window could not read whole.
            Lingua = lingua;
            finestra.ApplicaLingua();
        }
        ImpostaBarraAvanzamento(finestra.Meter, finestra.LabelM);
        // Every window fits the screen; the main one fills its available
        // area even where the window manager does not maximise it.
        InstallaAdattamentoSchermo();
        if (QScreen* schermo = QGuiApplication::primaryScreen()) finestra.setGeometry(schermo->availableGeometry());
        finestra.showMaximized();
        app.exec();
    } catch (const std::exception& e) {
        MostraMessaggio(e.what(), "");
    } catch (...) {
        MostraMessaggio(std::string(), "");
    }
    return 0;
}
