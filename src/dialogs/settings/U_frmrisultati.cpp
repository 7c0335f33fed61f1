/*
 * Builds the windows that show the results of a slope analysis (summary, table of surfaces,
 * factors by method, slices, partial factors, surface chooser) and the commands that open,
 * refresh, filter, sort and recalculate them. The windows hold little data of their own: they read
 * the shared results and options, and rows are turned into surface indices through lists such as
 * ElencoSuperfici and Righe. Each window is reached through a global pointer that its destructor
 * sets back to null, so a null pointer means that a new one may be created. Commands change the
 * shared data first and then call the refresh methods of the open windows. SuperficieCorrente,
 * MetodoCorrente and MetodoDettaglio tie the windows to the graphics, so they must be set before a
 * window that reads them is refreshed.
 */
#include "U_frmrisultati.h"
#include "Zelingua.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <QVBoxLayout>
#include <cmath>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
#include "U_impostazioni.h"
#include "U_frmcarstrisce.h"
#include "U_frmfiltro.h"
#include "U_frmgrafica.h"
#include "U_progetto.h"
#include "U_ricalcolo.h"
#include "U_strisce.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Ze_msg.h"
#include "Zeedit.h"
#include "Zegrid.h"

// These are tested before every use, since the user can close a window at any time. The windows
// delete themselves on close through a deferred deletion, so after close() a pointer stays set
// until the destructor has run.
TfrmRisultatiSintesi* frmRisultatiSintesi = nullptr;
TfrmCerchi* frmCerchi = nullptr;
TfrmRiassunto* frmRiassunto = nullptr;
TfrmDettagliSuperfici* frmDettagliSuperfici = nullptr;
TfrmRisStrisce* frmRisStrisce = nullptr;
TfrmDettagliCerchio* frmDettagliCerchio = nullptr;
TfrmSelCerchio* frmSelCerchio = nullptr;

namespace {

// The conversion reads the string as UTF-8, so texts passed here must be in that encoding for
// accented letters to come out right.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Qt::Window makes a widget a separate top-level window even when it has a parent; the parent then
// governs its lifetime, not its place on the screen.
constexpr Qt::WindowFlags FINESTRA = Qt::Window | Qt::WindowStaysOnTopHint;
// A TColor keeps red in the lowest byte and blue in the highest of the three, the reverse of a
// style sheet's order: 0x000080 is a dark red, 0x800000 a dark blue.
constexpr TColor MARRONE = 0x000080;
constexpr TColor BLU_NOTTE = 0x800000;
constexpr TColor VERDE = 0x008000;

QLabel* Etichetta(QWidget* w, const char* nome, TColor colore = clBlack) {
    auto* l = new QLabel(w);
    l->setObjectName(QString::fromLatin1(nome));
    // The bytes are taken from the lowest up, to give red, green and blue. For 0x000080 they are
    // 80, 00 and 00, hence #800000. The padding to two digits matters, as a byte of 0 would
    // otherwise give one digit and spoil the colour.
    l->setStyleSheet(QStringLiteral("color: #%1%2%3;")
                         .arg(colore & 0xFF, 2, 16, QLatin1Char('0'))
                         .arg((colore >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                         .arg((colore >> 16) & 0xFF, 2, 16, QLatin1Char('0')));
    return l;
}

QPushButton* Pulsante(QWidget* w, const char* nome, const QString& testo) {
    auto* b = new QPushButton(testo, w);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// The font is copied, changed and set again, so the family and size the widget already has are
// kept.
void Grassetto(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// Surface indices run from 0 to NumeroSuperfici - 1. The value -1, which the row lookups give for
// no surface, fails here, and so does any index when there are no results; callers test this
// before they index SuperficiAnalizzate.
bool IndiceValido(int i) { return SuperficiAnalizzate && i >= 0 && i < IntestazioneRisultati.NumeroSuperfici; }

// Runs the save dialog and gives back the chosen path in UTF-8. A cancelled dialog and an empty
// selection both give an empty string, which the callers take as nothing to write.
std::string DialogoSalvaPiattaforma(QWidget* genitore, const std::string& proposto) {
    QFileDialog d(genitore);
    d.setObjectName(QStringLiteral("SaveDialog1"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setNameFilter(QStringLiteral("File di testo (*.txt)"));
    // Added by the dialog to a name typed without an extension.
    d.setDefaultSuffix(QStringLiteral("txt"));
    d.selectFile(Q(proposto));
    if (EseguiModale(&d) != QDialog::Accepted) return std::string();
    const QStringList f = d.selectedFiles();
    return f.isEmpty() ? std::string() : f.front().toStdString();
}

}  // namespace

// Called through a pointer so that another function can take the dialog's place. The callers also
// accept a null pointer, which counts as a cancelled choice.
std::string (*DialogoEsportaStrisce)(QWidget*, const std::string&) = DialogoSalvaPiattaforma;

// ---------------------------------------------------------------------------
// Results summary

TfrmRisultatiSintesi::TfrmRisultatiSintesi(QWidget* genitore, double secondi)
    : QWidget(genitore, FINESTRA | Qt::MSWindowsFixedSizeDialogHint), secondi_(secondi) {
    setObjectName(QStringLiteral("TfrmRisultatiSintesi"));
    // Closing destroys the window, and the destructor then clears the global pointer; without this
    // a closed window would stay in memory and be shown again with its old state.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T("Risultati analisi", "Analysis results"));
    Intestazione = Etichetta(this, "Intestazione", MARRONE);
    QFont fi(QStringLiteral("Times New Roman"), 12);
    fi.setBold(true);
    Intestazione->setFont(fi);
    Intestazione->setAlignment(Qt::AlignCenter);
    Intestazione->setAutoFillBackground(true);
    Metodo = Etichetta(this, "Metodo");
    Generate = Etichetta(this, "Generate");
    Calcoli = Etichetta(this, "Calcoli");
    Minimo = Etichetta(this, "Minimo", MARRONE);
    MediaParziali = Etichetta(this, "MediaParziali", MARRONE);
    MediaParziali->setToolTip(T("Media coefficienti superfici parziali", "Mean factor of the partial surfaces"));
    Richiesto = Etichetta(this, "Richiesto", BLU_NOTTE);
    SuperficieMinimo = Etichetta(this, "SuperficieMinimo", MARRONE);
    CasoMinimo = Etichetta(this, "CasoMinimo", MARRONE);
    Massimo = Etichetta(this, "Massimo", VERDE);
    SuperficieMassimo = Etichetta(this, "SuperficieMassimo", VERDE);
    CasoMassimo = Etichetta(this, "CasoMassimo", VERDE);
    AvvisoBordo = Etichetta(this, "AvvisoBordo", clRed);
    AvvisoBordo->setWordWrap(true);
    sbdett = Pulsante(this, "sbdett", T("Dettagli superficie critica", "Critical surface details"));
    BtCerchi = Pulsante(this, "BtCerchi", T("Superfici >>", "Surfaces >>"));
    Grassetto(BtCerchi);
    Chiudi = Pulsante(this, "Chiudi", T("Chiudi", "Close"));
    Chiudi->setDefault(true);
    btHelp = Pulsante(this, "btHelp", QStringLiteral("Help"));
    connect(BtCerchi, &QPushButton::clicked, this, [this] { BtCerchiClick(); });
    connect(sbdett, &QPushButton::clicked, this, [this] { sbdettClick(); });
    connect(Chiudi, &QPushButton::clicked, this, [this] { close(); });
    connect(btHelp, &QPushButton::clicked, this, [] { MostraHelp(55); });

    auto* l = new QVBoxLayout(this);
    l->addWidget(Intestazione);
    auto* pannello = new QFrame(this);
    pannello->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(pannello);
    // Places one or two widgets in a row of the grid; with no second widget the right column of
    // that row stays empty.
    auto riga = [&](int r, QWidget* a, QWidget* b = nullptr) {
        g->addWidget(a, r, 0);
        if (b) g->addWidget(b, r, 1);
    };
    auto linea = [&](int r) {
        auto* f = new QFrame(pannello);
        f->setFrameShape(QFrame::HLine);
        g->addWidget(f, r, 0, 1, 2);
    };
    riga(0, Metodo);
    riga(1, Generate);
    riga(2, Calcoli);
    linea(3);
    riga(4, Minimo, MediaParziali);
    riga(5, Richiesto);
    riga(6, SuperficieMinimo, CasoMinimo);
    riga(7, sbdett);
    linea(8);
    riga(9, Massimo);
    riga(10, SuperficieMassimo, CasoMassimo);
    g->addWidget(AvvisoBordo, 11, 0, 1, 2);
    l->addWidget(pannello);
    auto* b = new QHBoxLayout;
    b->addWidget(BtCerchi);
    b->addStretch(1);
    b->addWidget(Chiudi);
    b->addWidget(btHelp);
    l->addLayout(b);
    // Comes last because it writes into the labels, which must all exist by then.
    Aggiorna();
}

// The partial factors window is closed together with the summary that opens it. The global pointer
// is cleared only if it still names this window, so that the destruction of one window cannot lose
// track of another.
TfrmRisultatiSintesi::~TfrmRisultatiSintesi() {
    if (frmDettagliCerchio) frmDettagliCerchio->close();
    if (frmRisultatiSintesi == this) frmRisultatiSintesi = nullptr;
}

// Takes the texts already composed from the shared results, so it can be called again after a
// sort, a filter or a recalculation. The analysis time is the one given to the constructor and
// does not change with them.
void TfrmRisultatiSintesi::Aggiorna() {
    const RiepilogoRisultati r = ComponiRiepilogoRisultati(secondi_);
    Intestazione->setText(Q(r.Intestazione));
    Metodo->setText(Q(r.Metodo));
    Generate->setText(Q(r.Generate));
    Minimo->setText(Q(r.Minimo));
    // Both colours are set explicitly: a minimum that was red must go back to the dark red of its
    // label when a later update no longer marks it.
    Minimo->setStyleSheet(r.MinimoRosso ? QStringLiteral("color: #ff0000;") : QStringLiteral("color: #800000;"));
    MediaParziali->setText(Q(r.MediaParziali));
    Calcoli->setText(Q(r.Calcoli));
    AvvisoBordo->setText(Q(r.AvvisoBordo));
    // A hidden label takes no room in the layout, so the last row closes up when there is no
    // warning.
    AvvisoBordo->setVisible(!r.AvvisoBordo.empty());
    sbdett->setEnabled(r.Dettagli);
    if (!r.ConSuperficie) return;
    Richiesto->setText(Q(r.Richiesto));
    SuperficieMinimo->setText(Q(r.SuperficieMinimo));
    CasoMinimo->setText(Q(r.CasoMinimo));
    Massimo->setText(Q(r.Massimo));
    SuperficieMassimo->setText(Q(r.SuperficieMassimo));
    CasoMassimo->setText(Q(r.CasoMassimo));
}

// A plain QWidget lacks the key handling of a dialog, so the closing keys are caught here.
// Key_Return is the main key and Key_Enter the keypad's; other keys go on to the base class.
void TfrmRisultatiSintesi::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

// The table is created without a parent, so it outlives the summary. Mode 0 shows the filter panel
// and -1 asks for no particular row; a table that is already open is just brought forward, with
// its filters and row untouched.
void TfrmRisultatiSintesi::BtCerchiClick() {
    if (!frmCerchi) frmCerchi = new TfrmCerchi(nullptr, 0, -1);
    frmCerchi->show();
    frmCerchi->raise();
}

void TfrmRisultatiSintesi::sbdettClick() {
    // The details are those of the critical surface the summary names.
    if (IndiceValido(IntestazioneRisultati.SuperficieMinimo)) {
        // Must be set before the details window is created or refreshed below, because that window
        // takes its surface from SuperficieCorrente.
        SuperficieCorrente = IntestazioneRisultati.SuperficieMinimo;
        if (frmGrafica) frmGrafica->SelezionaSuperficie(SuperficieCorrente);
    }
    if (!frmDettagliCerchio) frmDettagliCerchio = new TfrmDettagliCerchio(this);
    // Needed for a window that was already open, which may still show another surface.
    frmDettagliCerchio->AggiornaSuperficie();
    frmDettagliCerchio->show();
    frmDettagliCerchio->raise();
}

// ---------------------------------------------------------------------------
// Analysed-surfaces table

TfrmCerchi::TfrmCerchi(QWidget* genitore, int modo, int posizione) : QWidget(genitore, FINESTRA), ModoCondizioni(modo) {
    setObjectName(QStringLiteral("TfrmCerchi"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(860, 480);
    ZeGrid1 = new ZeGrid(this);
    ZeGrid1->setObjectName(QStringLiteral("ZeGrid1"));
    ZeGrid1->SetReadOnly(true);
    ZeGrid1->SetDefaultRowHeight(18);
    // One entry for each column: the heading, its hint in Italian and in English, then the type,
    // unit, alignment and width.
    struct Col {
        const char* h;
        const char* hit;
        const char* hen;
        int tipo;
        TipoUnita u;
        int allinea;
        int larghezza;
    };
    const Col col[] = {
        {"N\u00b0", "", "", GD_INT, UDIM, taCentro, 50},
        {"X ", "Ascissa centro", "Abscissa of the center", GD_STRINGA, LUNG1, taDestra, 70},
        {"Y ", "Ordinata centro", "Ordinate of the center", GD_STRINGA, LUNG1, taDestra, 70},
        {"R ", "Raggio", "Radius", GD_STRINGA, LUNG1, taDestra, 70},
        {"Fs", "Fattore sicurezza ottenuto/richiesto", "Safety factor obtained / required", GD_STRINGA, UDIM, taDestra, 130},
        {"Xv ", "Ascissa valle", "Abscissa of the first point", GD_DOUBLE, LUNG1, taDestra, 70},
        {"Xm ", "Ascissa monte", "Abscissa of the last point", GD_DOUBLE, LUNG1, taDestra, 70},
        {"V ", "Volume", "Volume", GD_DOUBLE, VOLUME, taDestra, 80},
        {"Is", "Cerchio base", "Surface index", GD_STRINGA, UDIM, taCentro, 50},
        {"Tipo", "", "", GD_STRINGA, UDIM, taCentro, 100},
        {"Verso S", "Direzione sisma verticale", "Direction of the vertical earthquake", GD_STRINGA, UDIM, taCentro, 100},
    };
    // The grid's columns count from 1 and the array from 0, so column 1 is described by col[0]. A
    // column added to the array also needs this limit raised and the column numbers tested in
    // OnCellLoaded checked.
    for (int c = 1; c <= 11; ++c) {
        const Col& d = col[c - 1];
        ZeGrid1->SetVarCol(c, d.tipo, d.u, 2, -1e30, 1e30);
        std::string h = d.h;
        if (c == 10 && Lingua == 1) h = "Type";
        if (c == 11 && Lingua == 1) h = "Dir S";
        ZeGrid1->SetColHeader(c, h, Testo(d.hit, d.hen), taCentro);
        ZeGrid1->SetColTextAlign(c, d.allinea);
        ZeGrid1->SetWidthCol(c, d.larghezza);
    }
    ZeGrid1->SetFont("Arial", 9, 8, MARRONE, clBlack);
    // Called for each cell: the row gives the surface, and one function returns its text, its
    // colour flag and its numeric value. Columns 6 to 8 are declared GD_DOUBLE and so take the
    // number; column 1 takes the surface's index plus one, and the others the text.
    ZeGrid1->OnCellLoaded = [this](ZeGrid* g, int c, int r, QVariant& v) {
        const int s = SuperficieRiga(r);
        bool rosso = false;
        double valore = 0.0;
        const std::string t = TestoCellaSuperficie(s, c, &rosso, &valore);
        // The colour is set for the column and not for a single cell, so black has to be restored
        // each time or the red of one row would carry over to the next ones.
        g->SetColorFont(c, rosso ? clRed : clBlack);
        if (c == 1)
            v = s + 1;
        else if (c >= 6 && c <= 8)
            v = valore;
        else
            v = Q(t);
    };
    // Makes the drawing and the slice window follow the selected row. Row 0 is no data row and is
    // ignored; the old row may give -1 when it is no longer in the list, while a new row without a
    // surface stops here.
    ZeGrid1->OnRowChanged = [this](ZeGrid*, int vecchia, int nuova) {
        if (vecchia == 0 || nuova == 0 || ElencoSuperfici.empty()) return;
        const int sv = SuperficieRiga(vecchia), sn = SuperficieRiga(nuova);
        if (sn < 0) return;
        if (frmGrafica) frmGrafica->EvidenziaSuperficie(sv, sn);
        if (frmRisStrisce) frmRisStrisce->AggiornaSuperficie(sn);
    };

    PanelFiltri = new QWidget(this);
    PanelFiltri->setObjectName(QStringLiteral("PanelFiltri"));
    RadioGroup1 = new TRadioG(PanelFiltri);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setTitle(T("Filtro forma superficie", " Filter shape surface "));
    RadioGroup1->ImpostaVoci({T("Nessuno", "None"), T("Circolare", "Circular"), T("A spirale", "Logarithmic spiral"),
                              T("Generica", "Generic"), T("da Tension Crack", "Tension crack")});
    // Ties the group to formaScelta_, so the handler below reads the choice from that variable and
    // not from the control.
    RadioGroup1->SetVar(&formaScelta_, 0);
    RadioGroup2 = new TRadioG(PanelFiltri);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2->setTitle(T("Filtro sisma", " Filter earthquake "));
    RadioGroup2->ImpostaVoci({T("Nessuno   ", "None"), T("Presente   ", "Present"), T("Assente   ", "Absent")});
    RadioGroup2->SetVar(&sismaScelta_, 0);
    // Turns the position of the choice into the filter's codes, with -1 for no filter. The last
    // two choices share shape 1 and differ by the tension crack flag: choice 3 gives shape 1 and
    // flag 0, choice 4 gives shape 1 and flag 1. The order of the array must match that of the
    // captions above.
    RadioGroup1->OnClick = [this] {
        static const int forme[] = {-1, 0, 3, 1, 1};
        const int i = std::clamp(formaScelta_, 0, 4);
        FiltroForma = forme[i];
        FiltroTensionCrack = i == 4 ? 1 : 0;
        AggiornaElenco(0);
    };
    // The captions are none, present and absent, so the codes are -1, 1 and 0 in that order. As
    // with the shape, the list is rebuilt from its first row, since the old place may now hold
    // another surface.
    RadioGroup2->OnClick = [this] {
        static const int sismi[] = {-1, 1, 0};
        FiltroSisma = sismi[std::clamp(sismaScelta_, 0, 2)];
        AggiornaElenco(0);
    };
    auto* pf = new QHBoxLayout(PanelFiltri);
    pf->setContentsMargins(0, 0, 0, 0);
    pf->addWidget(RadioGroup1, 3);
    pf->addWidget(RadioGroup2, 2);
    // Mode 1 is the one used by ApriTabellaCondizioni, where the user is not offered the shape and
    // earthquake filters.
    PanelFiltri->setVisible(modo != 1);

    LabelNs = Etichetta(this, "LabelNs");
    Button3 = Pulsante(this, "Button3", T("Riordino", "Reorganization"));
    BtStriscie = Pulsante(this, "BtStriscie", T("Strisce >>", "Slices >>"));
    Grassetto(BtStriscie);
    Button1 = Pulsante(this, "Button1", T("&Chiudi", "Close"));
    btHelp = Pulsante(this, "btHelp", QStringLiteral("Help"));
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(BtStriscie, &QPushButton::clicked, this, [this] { BtStriscieClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { close(); });
    connect(btHelp, &QPushButton::clicked, this, [] { MostraHelp(56); });
    auto* l = new QVBoxLayout(this);
    l->addWidget(ZeGrid1, 1);
    l->addWidget(PanelFiltri);
    auto* b = new QHBoxLayout;
    b->addWidget(LabelNs);
    b->addStretch(1);
    for (QPushButton* p : {Button3, BtStriscie, Button1, btHelp}) b->addWidget(p);
    l->addLayout(b);
    // Fills the grid, so it must follow the setting of the columns and handlers and the creation
    // of LabelNs.
    AggiornaElenco(posizione);
}

// The slice window follows the rows of this table, so it is closed along with it.
TfrmCerchi::~TfrmCerchi() {
    if (frmRisStrisce) frmRisStrisce->close();
    if (frmCerchi == this) frmCerchi = nullptr;
}

// Turns a grid row, counted from 1, into a surface index, counted from 0, through the filtered
// list. With a list of 4 and 9, row 2 gives surface 9, while rows 0 and 3 give -1.
int TfrmCerchi::SuperficieRiga(int r) const {
    if (r < 1 || r > static_cast<int>(ElencoSuperfici.size())) return -1;
    return ElencoSuperfici[static_cast<size_t>(r - 1)];
}

// Kept apart from AggiornaElenco so that the sort command can rebuild the list first, look up the
// current surface in it, and only then refresh the grid at that row.
void TfrmCerchi::FiltraElenco() {
    FiltraElencoSuperfici(ElencoSuperfici, FiltroForma, FiltroSisma, FiltroTensionCrack, ModoCondizioni);
}

// The argument is a place in the filtered list counted from 0, not a surface index; -1 leaves the
// grid's current row alone.
void TfrmCerchi::AggiornaElenco(int posizione) {
    // The factors shown are those of the current method, which a
    // recalculation changes: the title names it.
    const int m = OpzioniAnalisi.MetodoCorrente;
    const QString nome = m >= 0 && m < NUMERO_METODI && NomiMetodi[m] ? QString::fromUtf8(NomiMetodi[m]) : QString();
    setWindowTitle(Lingua == 1 ? QStringLiteral("Analyzed surfaces")
                               : QStringLiteral("Superfici analizzate  [") + nome + QStringLiteral("]"));
    FiltraElenco();
    LabelNs->setText(QStringLiteral("ns = %1").arg(ElencoSuperfici.size()));
    // Remembers the place asked for in this call, which AggiornaFinestreRisultati passes back when
    // it refreshes the table.
    RigaSelezionata = posizione;
    // The number of rows is set before the current row, so that the row asked for exists. Data
    // rows count from 1, hence the + 1: place 0 is row 1.
    ZeGrid1->SetDataRowCount(static_cast<int>(ElencoSuperfici.size()));
    if (posizione >= 0) ZeGrid1->SetCurrentDataRow(posizione + 1);
    ZeGrid1->RefreshData();
}

void TfrmCerchi::BtStriscieClick() {
    if (ElencoSuperfici.empty() || ZeGrid1->DataRowCount == 0) return;
    const int s = SuperficieRiga(ZeGrid1->CurrentDataRow);
    if (s < 0) return;
    // An open slice window is switched to the selected surface; otherwise a new one is created
    // with this table as its parent and so cannot outlive it.
    if (frmRisStrisce) {
        frmRisStrisce->AggiornaSuperficie(s);
        return;
    }
    frmRisStrisce = new TfrmRisStrisce(this, s);
    frmRisStrisce->show();
}

// Nothing is left to do after the command, which refreshes this table itself through frmCerchi.
void TfrmCerchi::Button3Click() {
    if (ComandoRiordino(nullptr) != IDOK) return;
}

// ---------------------------------------------------------------------------
// Per-method summary

TfrmRiassunto::TfrmRiassunto(QWidget* genitore) : QWidget(genitore, FINESTRA) {
    setObjectName(QStringLiteral("TfrmRiassunto"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T("Quadro riassuntivo coefficienti di sicurezza", "Summary of safety factors"));
    // Indexed by method number, in the same order as the results. The loop below reads one name
    // for each method up to NUMERO_METODI, so a further method needs its name here too.
    static const char* const nomi[] = {"FELLENIUS ....................", "BISHOP ..........................",
                                       "JANBU ............................", "JANBU COMPLETO .......",
                                       "BELL ...............................", "MORGENSTERN- PRICE ",
                                       "SPENCER ......................", "SARMA ...........................",
                                       "MAKSIMOVIC .................", "GLE ................................"};
    auto* g = new QGridLayout;
    g->addWidget(Etichetta(this, "LabelMin", MARRONE), 0, 1);
    g->addWidget(Etichetta(this, "LabelMax", MARRONE), 0, 2);
    auto* ns = Etichetta(this, "LabelNs", MARRONE);
    ns->setToolTip(T("Numero superfici calcolate", "Number of analysed surfaces"));
    g->addWidget(ns, 0, 3);
    // No pointer was kept to these two labels, so they are found again by the object names given
    // to them above.
    findChild<QLabel*>(QStringLiteral("LabelMin"))->setText(QStringLiteral("Min"));
    findChild<QLabel*>(QStringLiteral("LabelMax"))->setText(QStringLiteral("Max"));
    ns->setText(QStringLiteral("Ns_calcolate"));
    // Row 0 holds the headings, so method m goes in row m + 1.
    for (int m = 0; m < NUMERO_METODI; ++m) {
        auto* n = new QLabel(QString::fromLatin1(nomi[m]), this);
        g->addWidget(n, m + 1, 0);
        Min[m] = Etichetta(this, "Min", MARRONE);
        // Replaces the shared name given at creation, so that each label can be told apart: Min0,
        // Min1 and so on.
        Min[m]->setObjectName(QStringLiteral("Min%1").arg(m));
        Max[m] = Etichetta(this, "Max", VERDE);
        Max[m]->setObjectName(QStringLiteral("Max%1").arg(m));
        Ns[m] = Etichetta(this, "Ns");
        Ns[m]->setObjectName(QStringLiteral("Ns%1").arg(m));
        g->addWidget(Min[m], m + 1, 1);
        g->addWidget(Max[m], m + 1, 2);
        g->addWidget(Ns[m], m + 1, 3);
    }
    Totale = Etichetta(this, "Totale");
    Button1 = Pulsante(this, "Button1", T("Dettagli >>", "Details >>"));
    Grassetto(Button1);
    Button1->setDefault(true);
    Button2 = Pulsante(this, "Button2", QStringLiteral("Help"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [] { MostraHelp(59); });
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    auto* b = new QHBoxLayout;
    b->addWidget(Totale);
    b->addStretch(1);
    b->addWidget(Button1);
    b->addWidget(Button2);
    l->addLayout(b);
    Aggiorna();
}

// The surfaces by method table is opened from this window and closes with it, even though it has
// no parent.
TfrmRiassunto::~TfrmRiassunto() {
    if (frmDettagliSuperfici) frmDettagliSuperfici->close();
    if (frmRiassunto == this) frmRiassunto = nullptr;
}

void TfrmRiassunto::Aggiorna() {
    char b[64];
    for (int m = 0; m < NUMERO_METODI; ++m) {
        // A method that was not run has no summary to show, so its labels are cleared; this also
        // removes the values left from an earlier analysis.
        if (MetodiAnalizzati[m] == 1 && SuperficiAnalizzate && IntestazioneRisultati.NumeroSuperfici > 0) {
            const RecordRiepilogoMetodo& r = RiepilogoMetodo[m];
            // Surfaces are shown counting from 1: a minimum of 1.25 at index 6 gives "1.250 [7]".
            std::snprintf(b, sizeof b, "%.3f [%d]", r.FSMinimo, r.SuperficieMinimo + 1);
            Min[m]->setText(QString::fromLatin1(b));
            std::snprintf(b, sizeof b, "%.3f [%d]", r.FSMassimo, r.SuperficieMassimo + 1);
            Max[m]->setText(QString::fromLatin1(b));
            Ns[m]->setText(QString::number(r.NumeroCalcolate));
        } else {
            Min[m]->clear();
            Max[m]->clear();
            Ns[m]->clear();
        }
    }
    Totale->setText(QStringLiteral("Ns_tot: %1").arg(IntestazioneRisultati.NumeroSuperfici));
    // The table opened from this window is refreshed here as well, so callers that find this
    // window open need not refresh both.
    if (frmDettagliSuperfici) frmDettagliSuperfici->Aggiorna();
}

// A new table fills itself in its constructor, so only one that is already open needs the refresh.
void TfrmRiassunto::Button1Click() {
    if (frmDettagliSuperfici)
        frmDettagliSuperfici->Aggiorna();
    else
        frmDettagliSuperfici = new TfrmDettagliSuperfici(nullptr);
    frmDettagliSuperfici->show();
    frmDettagliSuperfici->raise();
}

// ---------------------------------------------------------------------------
// Surfaces-by-method table

TfrmDettagliSuperfici::TfrmDettagliSuperfici(QWidget* genitore) : QWidget(genitore, FINESTRA) {
    setObjectName(QStringLiteral("TfrmDettagliSuperfici"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T("Coefficienti di sicurezza per tutte le superfici e per tutti i metodi", "Safety factors of every surface by every method"));
    resize(760, 420);
    ZeGrid1 = new ZeGrid(this);
    ZeGrid1->setObjectName(QStringLiteral("ZeGrid1"));
    ZeGrid1->SetReadOnly(true);
    ZeGrid1->SetDefaultRowHeight(16);
    // The mouse events of a scrolling widget arrive at its viewport, so the filter has to be
    // installed there and not on the grid.
    ZeGrid1->viewport()->installEventFilter(this);
    ZeGrid1->OnCellLoaded = [this](ZeGrid* g, int c, int r, QVariant& v) {
        const int s = SuperficieRiga(r);
        if (c == 1) {
            g->SetTxtFont(cCarFont("Arial", 8, clBlack, TFontStyles()), c);
            v = r;
            return;
        }
        bool evidenziato = false;
        // The methods start at column 2, so column c shows Metodi[c - 2]. The font is set on both
        // outcomes, because a highlighted cell would otherwise leave the red italic to the cells
        // after it.
        const std::string t = TestoCellaMetodo(s, Metodi, c - 2, &evidenziato);
        g->SetTxtFont(evidenziato ? cCarFont("Arial", 8, clRed, TFontStyles(fsItalic))
                                  : cCarFont("Arial", 8, clBlack, TFontStyles()),
                      c);
        v = Q(t);
    };
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(ZeGrid1);
    Colonne(true);
}

TfrmDettagliSuperfici::~TfrmDettagliSuperfici() {
    if (frmDettagliSuperfici == this) frmDettagliSuperfici = nullptr;
}

// Rebuilds the columns as well as the rows, since the methods that have results can change between
// one update and the next. Metodi and Righe are the lists the cell handler reads, so both are
// renewed before the final refresh.
void TfrmDettagliSuperfici::Colonne(bool costruttore) {
    Metodi = MetodiConRisultati();
    const int n = static_cast<int>(Metodi.size());
    // Besides one column for each method there are column 0 and the number column: with three
    // methods the count is 5, and the methods take columns 2 to 4.
    ZeGrid1->SetColCount(n + 2);
    ZeGrid1->SetVarCol(1, GD_INT, UDIM, 0, 0, 1e9);
    ZeGrid1->SetColHeader(1, "N\u00b0", "Indice superficie", taCentro);
    ZeGrid1->SetColTextAlign(1, taCentro);
    for (int k = 0; k < n; ++k) {
        const int c = k + 2, m = Metodi[static_cast<size_t>(k)];
        ZeGrid1->SetVarCol(c, GD_STRINGA, UDIM, 3, 0, 100);
        const std::string h = costruttore && m == 3 ? std::string("JANBU C") : std::string(NomiMetodi[m] ? NomiMetodi[m] : "");
        ZeGrid1->SetColHeader(c, h, taCentro);
        ZeGrid1->SetColTextAlign(c, taCentro);
        ZeGrid1->SetWidthCol(c, 90);
    }
    ZeGrid1->SetHeaderFont(cCarFont("Arial", 8, clBlack, TFontStyles(fsBold)), -1);
    ElencoRigheMetodi(Righe);
    ZeGrid1->SetDataRowCount(static_cast<int>(Righe.size()));
    ZeGrid1->RefreshData();
}

int TfrmDettagliSuperfici::SuperficieRiga(int r) const {
    return r >= 1 && r <= static_cast<int>(Righe.size()) ? Righe[static_cast<size_t>(r - 1)] : -1;
}

void TfrmDettagliSuperfici::Aggiorna() { Colonne(false); }

// The double click is handled after a return to the event loop, when the grid has processed the
// event itself and its current row is the one clicked. The event is not consumed here, or the grid
// would never see it; the timer is dropped if the window is destroyed first.
bool TfrmDettagliSuperfici::eventFilter(QObject* o, QEvent* e) {
    if (o == ZeGrid1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        QTimer::singleShot(0, this, [this] { ZeGrid1DblClick(); });
    }
    return QWidget::eventFilter(o, e);
}

// Shows the details of the surface in the double-clicked row. With the graphics open the work is
// left to them; without them the slices are cut and computed here for the details window.
void TfrmDettagliSuperfici::ZeGrid1DblClick() {
    const int s = SuperficieRiga(ZeGrid1->CurrentDataRow);
    if (!IndiceValido(s)) return;
    SuperficieCorrente = s;
    if (frmGrafica) {
        // Views with a code below 4 are first switched by the command of the surfaces button,
        // before the surface is selected in them.
        if (frmGrafica->CodiceVista() < 4) frmGrafica->btCerchiClick();
        // Its surface details follow the surface it selects.
        frmGrafica->SelezionaSuperficie(s);
        return;
    }
    if (!frmCarStrisce) frmCarStrisce = new TfrmCarStrisce(this);
    frmCarStrisce->show();
    if (CreaStrisce(s)) {
        CalcolaFS(s, OpzioniAnalisi.MetodoCorrente, 1, 0);
        // Records which method the detailed results now belong to. It is set after the
        // calculation, and the partial factors window reads it to choose the method's data.
        MetodoDettaglio = OpzioniAnalisi.MetodoCorrente;
    }
    frmCarStrisce->MostraDettagliSuperficie();
}

// ---------------------------------------------------------------------------
// Slices of a surface

TfrmRisStrisce::TfrmRisStrisce(QWidget* genitore, int superficie) : QWidget(genitore, FINESTRA) {
    setObjectName(QStringLiteral("TfrmRisStrisce"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 420);
    ZeGrid1 = new ZeGrid(this);
    ZeGrid1->setObjectName(QStringLiteral("ZeGrid1"));
    ZeGrid1->SetReadOnly(true);
    ZeGrid1->SetDefaultRowHeight(16);
    struct Col {
        const char* h;
        int tipo;
        TipoUnita u;
        int cifre;
    };
    const Col col[] = {{"Nr.", GD_STRINGA, UDIM, 2},    {"Xs ", GD_STRINGA, LUNG1, 2}, {"Yss/Ysi ", GD_DOUBLE, LUNG1, 2},
                       {"Xd", GD_STRINGA, LUNG1, 2},    {"Yds/Ydi ", GD_DOUBLE, LUNG1, 2}, {"W ", GD_STRINGA, FORZA1, 0},
                       {"Xg/Yg ", GD_DOUBLE, LUNG1, 2}, {"N/T", GD_DOUBLE, FORZA1, 0},  {"U", GD_STRINGA, FORZA1, 0},
                       {"Es/Xs ", GD_DOUBLE, FORZA1, 0}, {"Ed/Xd ", GD_DOUBLE, FORZA1, 0}};
    // The last argument of each entry is the number of decimals: 2 for lengths and 0 for forces.
    // Column c is described by col[c - 1].
    for (int c = 1; c <= 11; ++c) {
        ZeGrid1->SetVarCol(c, col[c - 1].tipo, col[c - 1].u, col[c - 1].cifre, -1e30, 1e30);
        ZeGrid1->SetColHeader(c, col[c - 1].h, taCentro);
        ZeGrid1->SetColTextAlign(c, c == 1 ? taCentro : taDestra);
        ZeGrid1->SetWidthCol(c, 76);
    }
    ZeGrid1->SetFont("Arial", 9, 8, MARRONE, clBlack);
    ZeGrid1->OnCellLoaded = [this](ZeGrid*, int c, int r, QVariant& v) {
        double valore = 0.0;
        const std::string t = TestoCellaStriscia(Strisce, r, c, &valore);
        // These are the columns declared GD_DOUBLE above, which take the number; the others are
        // declared as strings and take the text. A change of type in the table must be repeated
        // here.
        if (c == 3 || c == 5 || c == 7 || c == 8 || c == 10 || c == 11)
            v = valore;
        else
            v = Q(t);
    };
    ZeGrid1->viewport()->installEventFilter(this);
    btHelp = Pulsante(this, "btHelp", QStringLiteral("Help"));
    connect(btHelp, &QPushButton::clicked, this, [] { MostraHelp(57); });
    auto* l = new QVBoxLayout(this);
    l->addWidget(ZeGrid1, 1);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(btHelp);
    l->addLayout(b);
    // SuperficieMostrata starts at -1, so the first surface passed is taken as new and is cut.
    AggiornaSuperficie(superficie);
}

TfrmRisStrisce::~TfrmRisStrisce() {
    if (frmRisStrisce == this) frmRisStrisce = nullptr;
}

void TfrmRisStrisce::Didascalia() {
    setWindowTitle(T("Caratteristiche strisce della superficie nr. ", "Features slices surface nr. ") +
                   QString::number(SuperficieMostrata + 1));
}

void TfrmRisStrisce::AggiornaSuperficie(int superficie) {
    if (superficie == SuperficieMostrata) return;
    SuperficieMostrata = superficie;
    // Its own copy: another window may cut another surface meanwhile.
    CopiaStrisceSuperficie(superficie, Strisce);
    ++Ricalcoli;
    // Each slice takes two rows, which is why headings such as Yss/Ysi name two values: 15 slices
    // give 30 rows. The copy must be complete before this, since the cells are read from it.
    ZeGrid1->SetDataRowCount(2 * static_cast<int>(Strisce.Strisce.size()));
    ZeGrid1->RefreshData();
    Didascalia();
}

// Catches the right click with Shift before the grid receives it, and consumes it so that the grid
// does not act on it too. Other events pass through.
bool TfrmRisStrisce::eventFilter(QObject* o, QEvent* e) {
    if (o == ZeGrid1->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton && (m->modifiers() & Qt::ShiftModifier)) {
            Esporta();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Writes the slices held by this window without cutting them again. The surface's index is checked
// first because its record is also read from the shared results, which may have changed since the
// window was opened.
void TfrmRisStrisce::Esporta() {
    if (!IndiceValido(SuperficieMostrata)) return;
    const std::string nome = DialogoEsportaStrisce ? DialogoEsportaStrisce(this, "primo.txt") : std::string();
    if (nome.empty()) return;
    if (!EsportaStrisceTesto(nome, SuperficiAnalizzate[SuperficieMostrata], SuperficieMostrata, Strisce.Strisce))
        MostraMessaggio(Testo("Impossibile scrivere il file ", "Cannot write the file ") + nome, "");
}

// ---------------------------------------------------------------------------
// Partial factors of the current surface

TfrmDettagliCerchio::TfrmDettagliCerchio(QWidget* genitore)
    : QWidget(genitore, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TfrmDettagliCerchio"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T("Dettagli Cerchio", "Details surface"));
    resize(360, 260);
    PanelAlto = Etichetta(this, "PanelAlto");
    auto* gruppo = new QGroupBox(T("   Coefficienti di sicurezza con interventi   ", "   Safety factors with retaining structures   "), this);
    ZeGrid1 = new ZeGrid(gruppo);
    ZeGrid1->setObjectName(QStringLiteral("ZeGrid1"));
    ZeGrid1->SetReadOnly(true);
    ZeGrid1->SetVarCol(1, GD_INT, UDIM, 2, 0, 1e9);
    ZeGrid1->SetVarCol(2, GD_DOUBLE, UDIM, 3, -1e30, 1e30);
    ZeGrid1->SetVarCol(3, GD_DOUBLE, FORZA1, 2, -1e30, 1e30);
    ZeGrid1->SetVarCol(4, GD_DOUBLE, UDIM, 2, -1e30, 1e30);
    ZeGrid1->SetColHeader(1, "N\u00b0", taCentro);
    ZeGrid1->SetColHeader(2, "Fs ", taCentro);
    ZeGrid1->SetColHeader(3, "E ", taCentro);
    ZeGrid1->SetColHeader(4, "% usata ", taCentro);
    ZeGrid1->SetColTextAlign(1, taCentro);
    ZeGrid1->SetColTextAlign(2, taDestra);
    ZeGrid1->SetColTextAlign(3, taDestra);
    ZeGrid1->SetColTextAlign(4, taCentro);
    ZeGrid1->SetHeaderFont(cCarFont("Arial", 9, MARRONE, TFontStyles(fsBold)), -1);
    // Reads the results of the method in MetodoDettaglio, the last one computed in detail, which
    // can differ from the current method. Each pointer is tested before use, since a surface may
    // lack the data of a method.
    ZeGrid1->OnCellLoaded = [this](ZeGrid* g, int c, int r, QVariant& v) {
        g->SetColorFont(c, clBlack);
        if (!IndiceValido(Superficie)) return;
        const CerchioCritico& s = SuperficiAnalizzate[Superficie];
        const int k = MetodoDettaglio;
        if (k < 0 || k >= NUMERO_METODI) return;
        switch (c) {
            case 1: v = r; break;
            case 2: {
                // Place 1 of the factors holds the one without retaining structures, shown in the
                // panel above, so the partial ones start at place 2: row 1 reads s.fs[k][2]. A row
                // without a value shows 0.
                const double f = s.fs && s.fs[k] && r >= 1 && r <= NumeroFSParziali(s) ? s.fs[k][r + 1] : 0.0;
                if (f < Richiesto) g->SetColorFont(c, clRed);
                v = f;
                break;
            }
            // The elements count from 0, so row 1 reads element 0; a row beyond numeroElementi
            // shows 0.
            case 3: v = s.elementi && s.elementi[k] && r - 1 < s.numeroElementi ? s.elementi[k][r - 1].forza : 0.0; break;
            case 4:
                // The use is stored as a fraction and shown as a percentage: 0.85 becomes 85.
                v = s.elementi && s.elementi[k] && r - 1 < s.numeroElementi ? s.elementi[k][r - 1].utilizzo * 100.0 : 0.0;
                break;
            default: break;
        }
    };
    auto* lg = new QVBoxLayout(gruppo);
    lg->addWidget(ZeGrid1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(PanelAlto);
    l->addWidget(gruppo, 1);
    AggiornaSuperficie();
}

TfrmDettagliCerchio::~TfrmDettagliCerchio() {
    if (frmDettagliCerchio == this) frmDettagliCerchio = nullptr;
}

// Takes the surface from SuperficieCorrente, so that must be set before the call. Without a valid
// surface Superficie becomes -1, and the table is left with no rows.
void TfrmDettagliCerchio::AggiornaSuperficie() {
    Superficie = IndiceValido(SuperficieCorrente) ? SuperficieCorrente : -1;
    int righe = 0;
    if (Superficie >= 0) {
        const CerchioCritico& s = SuperficiAnalizzate[Superficie];
        // The required factor depends on the surface's earthquake and case. It is stored before
        // the grid is refreshed, because the cells are compared with it to choose their colour.
        Richiesto = FattoreResistenzaSuperficie(OpzioniAnalisi, s.sisma, s.caso);
        righe = NumeroFSParziali(s);
        const int k = MetodoDettaglio;
        // The test on colonneFS makes sure that place 1 exists before it is read; a missing factor
        // is shown as 0.
        const double f = k >= 0 && k < NUMERO_METODI && s.fs && s.colonneFS > 1 && s.fs[k] ? s.fs[k][1] : 0.0;
        PanelAlto->setText(Q(Testo(" FS senza interventi = ", " FS without retaining structures = ") + TestoValoreUnita(f, UDIM, 3)));
    }
    ZeGrid1->SetDataRowCount(righe);
    ZeGrid1->RefreshData();
}

// ---------------------------------------------------------------------------
// Surface and method chooser

TfrmSelCerchio::TfrmSelCerchio(QWidget* genitore, QPoint pannello)
    : QWidget(genitore, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("TfrmSelCerchio"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T("Seleziona", "Select"));
    // The edit shows surfaces counting from 1, so index 0 is number 1. UltimoNumero keeps the last
    // number accepted, which tells ZeEdit1Exit whether anything was changed.
    Numero = UltimoNumero = SuperficieCorrente + 1;
    auto* g1 = new QGroupBox(T(" Seleziona superficie ", "Select surface"), this);
    ZeEdit1 = EditLegato(g1, "ZeEdit1", &Numero, TINT, UDIM, 0, 999999999, 0);
    auto* l1 = new QVBoxLayout(g1);
    l1->addWidget(ZeEdit1);
    auto* g2 = new QGroupBox(T(" Seleziona Metodo ", "Select method"), this);
    ZeCombo1 = new QComboBox(g2);
    ZeCombo1->setObjectName(QStringLiteral("ZeCombo1"));
    auto* l2 = new QVBoxLayout(g2);
    l2->addWidget(ZeCombo1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(g1);
    l->addWidget(g2);
    CaricaMetodi();
    connect(ZeCombo1, &QComboBox::activated, this, [this](int) { ZeCombo1Change(); });
    connect(ZeEdit1, &QLineEdit::editingFinished, this, [this] { ZeEdit1Exit(); });
    // The size must be settled first, because the position depends on the height. The window goes
    // above the given point with a gap of a tenth of its height: with y 500 and a height of 100,
    // its top is at 390.
    adjustSize();
    move(pannello.x(), static_cast<int>(std::lround(pannello.y() - 1.1 * height())));
}

TfrmSelCerchio::~TfrmSelCerchio() {
    if (frmSelCerchio == this) frmSelCerchio = nullptr;
    // Closing the widget moves the focus out of the edit, whose signal would
    // reach this window after its own members are gone.
    if (ZeEdit1) ZeEdit1->blockSignals(true);
    if (ZeCombo1) ZeCombo1->blockSignals(true);
}

// The list is loaded again whenever the window becomes active, so it follows the methods analysed
// and the current method as changed from other windows.
bool TfrmSelCerchio::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) CaricaMetodi();
    return QWidget::event(e);
}

void TfrmSelCerchio::CaricaMetodi() {
    // Clearing and refilling the combo changes its index, and those changes must not be reported
    // as choices made by the user.
    const QSignalBlocker b(ZeCombo1);
    ZeCombo1->clear();
    for (int m = 0; m < NUMERO_METODI; ++m)
        if (MetodiAnalizzati[m] == 1 && NomiMetodi[m]) {
            ZeCombo1->addItem(QString::fromUtf8(NomiMetodi[m]), m);
            // The item just added is the last one, hence count() - 1. Methods that were not
            // analysed are left out, so places in the combo are not method numbers: with methods 1
            // and 4 analysed, method 4 is at place 1.
            if (m == OpzioniAnalisi.MetodoCorrente) ZeCombo1->setCurrentIndex(ZeCombo1->count() - 1);
        }
}

// The method is found by its name, since the combo's index is not a method number. The current
// method is changed before the graphics are told, as they have to show the new one.
void TfrmSelCerchio::ZeCombo1Change() {
    const QString t = ZeCombo1->currentText();
    for (int m = 0; m < NUMERO_METODI; ++m)
        if (NomiMetodi[m] && t == QString::fromUtf8(NomiMetodi[m])) OpzioniAnalisi.MetodoCorrente = m;
    if (frmGrafica) frmGrafica->AggiornaMetodo();
}

void TfrmSelCerchio::ZeEdit1Exit() {
    // Brings the typed text into Numero, which would otherwise still hold the old value in the
    // comparison below.
    ZeEdit1->GetValue();
    // The edit signals the end of editing both on Enter and when it loses the focus, so an
    // unchanged number must not make the graphics redraw.
    if (Numero == UltimoNumero) return;
    // A number outside the analysed surfaces goes to the nearest end.
    SuperficieCorrente = IndiceSuperficieDigitata(Numero);
    // Both numbers are taken from the surface accepted, so the edit shows that one and not what
    // was typed: index 119 is shown as 120.
    Numero = UltimoNumero = SuperficieCorrente + 1;
    ZeEdit1->Aggiorna();
    if (frmGrafica) frmGrafica->AggiornaSuperficieCorrente();
}

// ---------------------------------------------------------------------------
// Slice export

TfrmEsportaStrisce::TfrmEsportaStrisce(QWidget* genitore, std::string* nome, int* tipo)
    : DialogoModale(genitore), nome_(nome) {
    setObjectName(QStringLiteral("TfrmEsportaStrisce"));
    setWindowTitle(T("Esporta Strisce", "Export slices"));
    // The group is tied to the caller's variable, which therefore has to outlive the dialog, as
    // does the string behind nome_.
    RadioGroup1 = GruppoLegato(this, "RadioGroup1", QStringLiteral("Esporta"),
                               {T("Striscia", "Slice"), T("Sottopoligoni striscia", "Slice sub-polygons")}, tipo);
    Chiudi = Pulsante(this, "Chiudi", T("Chiudi", "Close"));
    Chiudi->setDefault(true);
    CollegaPulsante(Chiudi, IDOK);
    auto* l = new QVBoxLayout(this);
    l->addWidget(RadioGroup1);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(Chiudi);
    l->addLayout(b);
}

// Runs at every closing, whatever its outcome, and never prevents it: a cancelled save dialog also
// ends the choice, with an empty name for the caller to recognise.
bool TfrmEsportaStrisce::ChiusuraConsentita(int) {
    // Only a confirmed name is handed back.
    *nome_ = DialogoEsportaStrisce ? DialogoEsportaStrisce(this, "report.txt") : std::string();
    return true;
}

void EsportaStrisceComando(QWidget* genitore) {
    const int i = SuperficieCorrente;
    if (!RisultatiPresenti() || !IndiceValido(i)) return;
    // The cut fills the shared StrisceCorrenti, which the export below reads; a cut that fails or
    // leaves no slices ends the command before any dialog is shown.
    if (!CreaStrisce(i) || !StrisceCorrenti || NumeroStrisceCorrenti <= 0) return;
    std::string nome;
    int tipo = 1;
    {
        // The inner block destroys the dialog before the file is written and the message appears.
        // By then nome and tipo hold the choice, since the dialog writes straight into them.
        TfrmEsportaStrisce d(genitore, &nome, &tipo);
        d.ShowModal();
    }
    if (nome.empty()) return;
    if (!EsportaStrisceStrati(nome, StrisceCorrenti, NumeroStrisceCorrenti, tipo)) {
        MostraMessaggio(Testo("Impossibile scrivere il file ", "Cannot write the file ") + nome, "");
        return;
    }
    MostraMessaggio("Strisce esportate nel file " + nome, "");
}

// ---------------------------------------------------------------------------
// The main window's commands

void AggiornaFinestreRisultati() {
    // Refreshes the windows that are open and opens none.
    if (frmRisultatiSintesi) frmRisultatiSintesi->Aggiorna();
    // The summary by method refreshes the surfaces table itself, so that table is called directly
    // only when the summary is closed; otherwise it would be rebuilt twice.
    if (frmRiassunto)
        frmRiassunto->Aggiorna();
    else if (frmDettagliSuperfici)
        frmDettagliSuperfici->Aggiorna();
    if (frmCerchi) frmCerchi->AggiornaElenco(frmCerchi->RigaSelezionata);
    if (frmDettagliCerchio) frmDettagliCerchio->AggiornaSuperficie();
}

// The windows are deleted at once and not closed, since close() would put off their destruction
// until the event loop runs, when the results may be gone. Each loop ends after one pass, as the
// destructor clears the pointer. Windows opened from others come first, so the later destructors
// find their pointers already null.
void ChiudiFinestreRisultati() {
    // Each window clears its own pointer, and those of the windows it owns.
    while (frmSelCerchio) delete frmSelCerchio;
    while (frmDettagliCerchio) delete frmDettagliCerchio;
    while (frmRisStrisce) delete frmRisStrisce;
    while (frmCerchi) delete frmCerchi;
    while (frmDettagliSuperfici) delete frmDettagliSuperfici;
    while (frmRiassunto) delete frmRiassunto;
    while (frmRisultatiSintesi) delete frmRisultatiSintesi;
}

// Does nothing without results. A summary that is already open is brought forward but not
// refreshed, which is the task of AggiornaFinestreRisultati.
void ComandoRisultati(QWidget*) {
    if (!RisultatiPresenti()) return;
    if (!frmRisultatiSintesi) frmRisultatiSintesi = new TfrmRisultatiSintesi(nullptr, TempoAnalisi);
    frmRisultatiSintesi->show();
    frmRisultatiSintesi->raise();
}

void ComandoSuperficiCalcolate(QWidget* principale) {
    if (!frmCerchi) frmCerchi = new TfrmCerchi(principale, 0, -1);
    frmCerchi->show();
    frmCerchi->raise();
}

// Opens the table in mode 1, without the filter panel, at the given place in the list. A table
// that is already open keeps the mode it was created with and is only moved to that place.
void ApriTabellaCondizioni(QWidget* grafica, int posizione) {
    if (frmCerchi)
        frmCerchi->AggiornaElenco(posizione);
    else
        frmCerchi = new TfrmCerchi(grafica, 1, posizione);
    frmCerchi->show();
    frmCerchi->raise();
}

void ComandoRiassunto(QWidget* principale) {
    if (!frmRiassunto) frmRiassunto = new TfrmRiassunto(principale);
    frmRiassunto->show();
    frmRiassunto->raise();
}

// Each command raises its own window, so the order decides which one ends up in front: the results
// summary, when there are results.
void ComandoTuttiRisultati(QWidget* principale) {
    ComandoSuperficiCalcolate(principale);
    ComandoRiassunto(principale);
    ComandoRisultati(principale);
}

int ComandoFiltro(QWidget* principale) {
    int r;
    {
        TfrmFiltro d(principale);
        r = d.ShowModal();
    }
    if (r != IDOK) return r;
    // Comes before the message and the summaries, which use its outcome: the message reads the
    // count of filtered surfaces, and the method summaries are worked out again with the new
    // marks.
    MarcaSuperficiFiltrate();
    const std::string n = std::to_string(FiltroSuperficiAnalizzate.SuperficiFiltrate);
    const std::string m = std::to_string(IntestazioneRisultati.NumeroSuperfici);
    MostraMessaggio(Lingua == 1 ? "Have been filtered " + n + " surfaces (" + m + ")"
                                : "Sono state filtrate " + n + " superfici (" + m + ")",
                    "");
    AggiornaRiepiloghiMetodi();
    if (frmRiassunto)
        frmRiassunto->Aggiorna();
    else if (frmDettagliSuperfici)
        frmDettagliSuperfici->Aggiorna();
    // The marks may have changed which rows are listed, so no former place is asked for.
    if (frmCerchi) frmCerchi->AggiornaElenco(-1);
    if (frmRisultatiSintesi) frmRisultatiSintesi->Aggiorna();
    return r;
}

namespace {

// The surfaces in the order of the sort for the current method's factors,
// the filter's marks and the summaries, the window answering and the sort
// stoppable; the current surface sliced and computed again in detail (its
// place may now hold another surface). false when stopped: nothing changed.
bool RiordinaRisultati() {
    // Everything after this relies on the new order, so a stopped sort must leave before the
    // current surface is touched.
    if (!OrdinaSuperficiAPassi()) return false;
    if (IndiceValido(SuperficieCorrente) && CreaStrisce(SuperficieCorrente)) {
        CalcolaFS(SuperficieCorrente, OpzioniAnalisi.MetodoCorrente, 1, 0);
        MetodoDettaglio = OpzioniAnalisi.MetodoCorrente;
    }
    return true;
}

}  // namespace

int ComandoRiordino(QWidget* principale) {
    // The sort lets the events through: the command asked again meanwhile
    // (from a results window's menu) is not taken.
    static bool inCorso = false;
    if (inCorso) return IDCANCEL;
    // The dialog works directly on the options, so the old values are kept here and put back if it
    // is cancelled or if the sort is stopped.
    const int criterio = OpzioniAnalisi.CriterioRiordino, crescente = OpzioniAnalisi.RiordinoCrescente;
    int r;
    {
        TfrmRiordino d(principale);
        r = d.ShowModal();
    }
    if (r != IDOK) {
        OpzioniAnalisi.CriterioRiordino = criterio;
        OpzioniAnalisi.RiordinoCrescente = crescente;
        return r;
    }
    // Without results there is nothing to sort, but the criterion chosen stays in the options.
    if (!RisultatiPresenti() || !SuperficiAnalizzate) return r;
    inCorso = true;
    const bool ordinate = RiordinaRisultati();
    // Cleared before the outcome is tested, so that every way out below leaves the command
    // available again.
    inCorso = false;
    if (!ordinate) {
        // Stopped: the surfaces and the windows stay as they were, and so
        // does the order they are said to be in (a cancelled dialog's).
        OpzioniAnalisi.CriterioRiordino = criterio;
        OpzioniAnalisi.RiordinoCrescente = crescente;
        return IDCANCEL;
    }
    if (frmRiassunto) frmRiassunto->Aggiorna();
    if (frmCerchi) {
        // The current surface is looked up among the rows shown.
        frmCerchi->FiltraElenco();
        // The index of the current surface is not its row when a filter is active, so its place is
        // searched for. In a list of 7, 2 and 5 with surface 5 current the place is 2, which
        // AggiornaElenco turns into row 3; a surface filtered out gives -1.
        const auto& e = frmCerchi->ElencoSuperfici;
        const auto it = std::find(e.begin(), e.end(), SuperficieCorrente);
        frmCerchi->AggiornaElenco(it == e.end() ? -1 : static_cast<int>(it - e.begin()));
    }
    if (frmRisultatiSintesi) frmRisultatiSintesi->Aggiorna();
    if (frmGrafica) frmGrafica->SelezionaSuperficie(SuperficieCorrente);
    return r;
}

// The dialog changes a local copy of the method, so cancelling leaves the current one as it was.
// The summary by method is shown in either case.
int ComandoRicalcolo(QWidget* principale) {
    int metodo = OpzioniAnalisi.MetodoCorrente;
    int r;
    {
        TfrmRicalcolo d(principale, &metodo);
        r = d.ShowModal();
    }
    if (r == IDOK) {
        // Set before the sort, which orders the surfaces by the factors of the current method and
        // computes the details with it.
        OpzioniAnalisi.MetodoCorrente = metodo;
        RicalcolaSuperfici(metodo);
        // The new factors take the surfaces' order as a run's do.
        if (RisultatiPresenti() && SuperficiAnalizzate) RiordinaRisultati();
        NotificaFinestraPrincipale(NOTIFICA_MODIFICA);
        if (frmGrafica) {
            // Read after the sort, which moves the surfaces: an index taken earlier could now name
            // another one.
            const int s = IntestazioneRisultati.SuperficieMinimo;
            frmGrafica->MostraMetodo();
            if (IndiceValido(s)) frmGrafica->SelezionaSuperficie(s);
        }
    }
    // Opened before the refresh, so that a summary already on the screen is updated together with
    // the other windows.
    ComandoRiassunto(principale);
    AggiornaFinestreRisultati();
    return r;
}
