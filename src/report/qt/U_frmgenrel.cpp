/*
 * Builds the dialog that makes the calculation report, the smaller dialog of its drawing switches,
 * and the commands that open these or run the seismic export. The check boxes and the name edit
 * are bound to fields of the shared Relazione, so choices travel through that object rather than
 * through arguments. Opening the main dialog first prepares the shared method flags, surface
 * selections and format, then lays out controls whose state depends on the results present. Genera
 * picks up the typed name, calls GeneraRelazione under a wait cursor and closes with IDOK.
 */
#include "U_frmgenrel.h"
#include "Zelingua.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "Dati.h"
#include "Gestionerelazione.h"
#include "QtSchermo.h"
#include "Relazionevorn.h"
#include "U_frel.h"
#include "U_frmfrel.h"
#include "U_frmopzrel.h"
#include "U_generarelazione.h"
#include "U_impostazioni.h"
#include "U_lavoro.h"
#include "U_progetto.h"
#include "U_statusfile.h"
#include "U_tabellerisultati.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Zecheck.h"
#include "Zeedit.h"

namespace {


// The name becomes the Qt object name, by which the button can be found from outside. It is read
// as Latin-1, so it must stay plain, unlike the translated caption. The parent owns the button and
// deletes it.
QPushButton* Pulsante(QWidget* genitore, const char* nome, const QString& testo) {
    auto* b = new QPushButton(testo, genitore);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// The folder shown for the report: the project's "_relazione"; for a
// project not saved yet, which has none, a folder of the user's: the last
// folder used, else the home folder.
QString CartellaProposta() {
    // The path is composed without looking at the disk, so the folder may not exist yet when it is
    // shown.
    if (!FileStato.CartellaProgetto.empty())
        return QString::fromStdString(FileStato.CartellaProgetto + "/_relazione");
    // A last folder that has since been removed, or that can't be written, falls through to the
    // home folder. The empty string is tested apart because it names no folder.
    const QFileInfo ultima(QString::fromStdString(UltimaCartella));
    if (!UltimaCartella.empty() && ultima.isDir() && ultima.isWritable()) return ultima.absoluteFilePath();
    return QDir::homePath();
}

// The cursor of work for the time of a generation.
class CursoreAttesa {
public:
    // Qt keeps override cursors on a stack, so each set needs one restore. Tying the pair to an
    // object's lifetime keeps them matched when the work leaves by an exception.
    CursoreAttesa() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursoreAttesa() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// Changes shared report state as soon as it opens, before a button is pressed: method flags may be
// raised, the surface selections refreshed and the default format loaded. These steps come before
// the controls are made, and the options dialog opened from here reads the same flags.
TfrmGenRel::TfrmGenRel(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmGenRel"));
    setWindowTitle(T("Genera relazione di calcolo", "Generate a calculation report"));
    cRelazione& r = Relazione;
    // Both conditions are needed: results flagged as present but holding no surfaces count as
    // none. The value also decides below which boxes can be used.
    const bool risultati = ContatoriLavoro.RisultatiPresenti != 0 && IntestazioneRisultati.NumeroSuperfici > 0;

    // The current method is printed and detailed, and so is the method of
    // the factor the check rests on where the current one has none: the
    // report describes, lists and details the method of the number it
    // verifies. The surface selections follow their modes for the current
    // results.
    const int metodo = OpzioniAnalisi.MetodoCorrente;
    // The range test protects the two arrays from an index outside them. Flags are raised here and
    // not lowered: with method 1 current, entry 1 of both arrays becomes 1 and the user's other
    // choices stay.
    if (metodo >= 0 && metodo < NUMERO_METODI) MetodiStampa[metodo] = MetodiDettaglio[metodo] = 1;
    if (risultati) {
        // Metodo is used as an index only after Presente() confirms there is a factor. If method 1
        // is current and the governing factor belongs to method 5, both end up printed and
        // detailed.
        const FattoreGovernante verifica = GovernanteVerifica();
        if (verifica.Presente()) MetodiStampa[verifica.Metodo] = MetodiDettaglio[verifica.Metodo] = 1;
    }
    if (risultati) AggiornaSelezioniRelazione();
    // A zero font height in the first style is taken to mean that the format was not filled yet. A
    // format already loaded has a height there and so is not overwritten by the defaults.
    if (OpzFormato.Stili[0].Font.lfHeight == 0) OpzFormato.CaricaPredefiniti();

    // Each box receives the address of its switch in Relazione, which is why btGeneraClick has no
    // step that copies the boxes back. A new module needs its switch, its box here and a place in
    // the layout below.
    ckDatiGenerali = CasellaLegata(this, "ckDatiGenerali", T("Dati generali", "General data"), &r.ModDatiGenerali);
    ckNormative = CasellaLegata(this, "ckNormative", T("Normative", "Regulations"), &r.ModNormative);
    ckRichiami = CasellaLegata(this, "ckRichiami", T("Richiami teorici", "Methods of analysis"), &r.ModRichiamiTeorici);
    ckStratigrafia = CasellaLegata(this, "ckStratigrafia", T("Stratigrafia terreni e/o rocce", "Stratigraphy"),
                                   &r.ModStratigrafia);
    ckFalda = CasellaLegata(this, "ckFalda", T("Falda", "Water"), &r.ModFalda);
    ckCarichi = CasellaLegata(this, "ckCarichi", T("Carichi", "Loads"), &r.ModCarichi);
    ckInterventi = CasellaLegata(this, "ckInterventi", T("Interventi", "Retaining structures"), &r.ModInterventi);
    ckOpzioni = CasellaLegata(this, "ckOpzioni", T("Opzioni di analisi", "Analysis options"), &r.ModOpzioniAnalisi);
    ckSuperfici = CasellaLegata(this, "ckSuperfici", T("Superfici ", "Surfaces"), &r.ModSuperfici);
    ckForze = CasellaLegata(this, "ckForze", T("Forze e caratteristiche", "Forces and characteristics"), &r.ModForze);
    ckSpostamenti = CasellaLegata(this, "ckSpostamenti", T("Spostamenti (Newmark)", "Displacements (Newmark)"),
                                  &r.ModSpostamenti);
    // The caption is chosen once, as the dialog is built: 2 gives the 2018 text and any other
    // value the 2008 one. With values other than 1 and 2 the box is disabled further down, so that
    // text can't be acted on.
    ckDichiarazioni = CasellaLegata(this, "ckDichiarazioni",
                                    ContatoriLavoro.Normativa == 2
                                        ? QStringLiteral("Dichiarazioni  N.T.C. 2018 (punto 10.2)")
                                        : QStringLiteral("Dichiarazioni  N.T.C. 2008 (punto 10.2)"),
                                    &r.ModDichiarazioni);
    ckDisegni = CasellaLegata(this, "ckDisegni", T("Stampa disegni in relazione", "Print drawings in the report"), &r.StampaDisegni);

    Button1 = Pulsante(this, "Button1", T("Opzioni", "Options"));
    btDisegni = Pulsante(this, "btDisegni", T("Disegni", "Drawings"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(btDisegni, &QPushButton::clicked, this, [this] { btDisegniClick(); });

    // Enabling rules.
    ckSuperfici->setEnabled(risultati);
    ckForze->setEnabled(risultati);
    Button1->setEnabled(risultati);
    // Displacements need the results and at least one accelerogram; either alone leaves the box
    // disabled.
    ckSpostamenti->setEnabled(risultati && ContatoriLavoro.NumeroAccelerogrammi > 0);
    ckDichiarazioni->setEnabled(ContatoriLavoro.Normativa == 1 || ContatoriLavoro.Normativa == 2);
    // This follows the program's language, not the report language picked below, so switching the
    // radio buttons does not show or hide the box.
    ckDichiarazioni->setVisible(Lingua != 1);

    auto* moduli = new QGroupBox(T("Moduli da generare", " Modules "), this);
    moduli->setObjectName(QStringLiteral("GroupBox1"));
    auto* lm = new QVBoxLayout(moduli);
    // The boxes were created with the dialog as parent; adding them to this layout moves them
    // under the group box, so they scroll with it and are deleted with it.
    lm->addWidget(ckDatiGenerali);
    lm->addWidget(ckNormative);
    lm->addWidget(ckRichiami);
    auto* dati = new QGroupBox(T(" Dati ", " Data "), moduli);
    dati->setObjectName(QStringLiteral("GroupBox2"));
    auto* ld = new QVBoxLayout(dati);
    for (QWidget* w : {ckStratigrafia, ckFalda, ckCarichi, ckInterventi}) ld->addWidget(w);
    lm->addWidget(dati);
    for (QWidget* w : {ckOpzioni, ckSuperfici, ckForze, ckSpostamenti, ckDichiarazioni}) lm->addWidget(w);
    auto* riga = new QHBoxLayout;
    riga->addWidget(Button1);
    riga->addStretch(1);
    lm->addLayout(riga);
    auto* disegni = new QHBoxLayout;
    disegni->addWidget(ckDisegni);
    disegni->addWidget(btDisegni);
    disegni->addStretch(1);
    lm->addLayout(disegni);
    auto* nota = new QLabel(T("I disegni vengono inseriti nella relazione solo se le relative finestre "
                              "grafiche sono aperte nel momento in cui si avvia la generazione",
                              "Drawings are put in the report only when their graphic windows are open as the report "
                              "is made"),
                            moduli);
    nota->setObjectName(QStringLiteral("lbNota"));
    nota->setWordWrap(true);
    nota->setStyleSheet(QStringLiteral("color: red;"));
    lm->addWidget(nota);

    auto* lingua = new QGroupBox(T("Lingua", "Language"), this);
    lingua->setObjectName(QStringLiteral("rgLingua"));
    // Radio buttons with the same parent exclude each other, so one of the two stays checked and
    // btGeneraClick can decide the language from rbInglese alone.
    rbItaliano = new QRadioButton(T("Italiano", "Italian"), lingua);
    rbInglese = new QRadioButton(T("Inglese", "English"), lingua);
    rbItaliano->setObjectName(QStringLiteral("rbItaliano"));
    rbInglese->setObjectName(QStringLiteral("rbInglese"));
    // The report starts in the program's language.
    rbItaliano->setChecked(Lingua != 1);
    rbInglese->setChecked(Lingua == 1);
    auto* ll = new QHBoxLayout(lingua);
    ll->addWidget(rbItaliano);
    ll->addWidget(rbInglese);

    edCartella = new QLineEdit(this);
    edCartella->setObjectName(QStringLiteral("edCartella"));
    edCartella->setReadOnly(true);
    // The folder is for display: the field is read-only and its text is not handed to
    // GeneraRelazione.
    edCartella->setText(CartellaProposta());
    edNomeFile = new TZeEdit(this);
    edNomeFile->setObjectName(QStringLiteral("edNomeFile"));
    edNomeFile->Vtype = TSTRING;
    edNomeFile->SetVar(&r.NomeFile, nullptr, nullptr, 0);

    btGenera = Pulsante(this, "btGenera", T("Genera", "Make"));
    btAnnulla = Pulsante(this, "btAnnulla", T("Annulla", "Cancel"));
    btHelp = Pulsante(this, "btHelp", QStringLiteral("Help"));
    btGenera->setDefault(true);
    connect(btGenera, &QPushButton::clicked, this, [this] { btGeneraClick(); });
    // Annulla can be tied straight to a result code because it has no work to do. Genera goes
    // through its own handler, which must write the report before it sets the result.
    CollegaPulsante(btAnnulla, IDCANCEL);
    connect(btHelp, &QPushButton::clicked, this, [] { MostraHelp(60); });

    auto* l = new QVBoxLayout(this);
    // On a short screen the modules scroll rather than squeeze their rows.
    auto* scorri = new QScrollArea(this);
    scorri->setObjectName(QStringLiteral("ScrollModuli"));
    scorri->setFrameShape(QFrame::NoFrame);
    scorri->setWidgetResizable(true);
    scorri->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scorri->setWidget(moduli);
    // The horizontal bar is switched off, so the area must be wide enough for the modules plus the
    // vertical bar, or their right edge would be cut. Modules 400 wide with a bar of 16 give a
    // minimum of 416.
    scorri->setMinimumWidth(moduli->sizeHint().width() + scorri->verticalScrollBar()->sizeHint().width());
    // A third of the wanted height is enough to stay usable, since the rest can be reached by
    // scrolling: 600 gives 200.
    scorri->setMinimumHeight(moduli->sizeHint().height() / 3);
    l->addWidget(scorri, 1);
    l->addWidget(lingua);
    auto* file = new QHBoxLayout;
    file->addWidget(new QLabel(T("Cartella:", "Folder:"), this));
    file->addWidget(edCartella, 1);
    l->addLayout(file);
    auto* nome = new QHBoxLayout;
    nome->addWidget(new QLabel(T("Nome file", "File name"), this));
    nome->addWidget(edNomeFile, 1);
    l->addLayout(nome);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(btGenera);
    pulsanti->addWidget(btAnnulla);
    pulsanti->addWidget(btHelp);
    l->addLayout(pulsanti);
    // Opened at the size its rows ask for: sized by the height of the wrapped
    // note at its width, the window would squeeze the rows of "Dati".
    resize(sizeHint().width(), moduli->sizeHint().height() + l->sizeHint().height() - scorri->sizeHint().height());
    // Inside the main window below its menu and tool bars, no larger than
    // the room there (its rows scroll): centred over the main window it
    // covered them.
    PosizionaSottoLeBarre(this);
}

// The modal result is not needed: the options dialog stores accepted choices in the shared report
// state, where the generation finds them.
void TfrmGenRel::Button1Click() {
    TfrmOpzRel d(this);
    d.ShowModal();
}

void TfrmGenRel::btDisegniClick() {
    TfrmDisegniRelazione d(this);
    d.ShowModal();
}

void TfrmGenRel::btGeneraClick() {
    // The name typed last counts even when the edit still has the focus.
    edNomeFile->GetValue();
    {
        // The inner block ends the wait cursor before the dialog is told to close.
        CursoreAttesa attesa;
        GeneraRelazione(rbInglese->isChecked(), FigureFinestraRisultati);
    }
    ImpostaRisultato(IDOK);
}

// The boxes write to the drawing switches of Relazione, so the caller has nothing to collect
// afterwards. Group boxes and buttons are kept in locals because no method needs them later; their
// Qt parents own them.
TfrmDisegniRelazione::TfrmDisegniRelazione(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmDisegniRelazione"));
    setWindowTitle(T("Gestione disegni relazione", "Report drawings"));
    cRelazione& r = Relazione;
    ckStratigrafia = CasellaLegata(this, "ckStratigrafia", T("Stratigrafia", "Stratigraphy"), &r.DisegnoStratigrafia);
    ckMappaFS = CasellaLegata(this, "ckMappaFS", QStringLiteral("Mappa FS"), &r.DisegnoMappaFS);
    ckCurveLivello =
        CasellaLegata(this, "ckCurveLivello", T("Curve di livello", "Contour lines"), &r.DisegnoCurveLivello);
    ckSuperficie = CasellaLegata(this, "ckSuperficie", T("Superficie ", "Surface "), &r.DisegnoSuperficie);
    ckForze = CasellaLegata(this, "ckForze", T("Forze interstriscia", "Interslice forces"), &r.DisegnoForze);
    auto* dati = new QGroupBox(T(" Dati ", " Data "), this);
    auto* ld = new QVBoxLayout(dati);
    ld->addWidget(ckStratigrafia);
    auto* risultati = new QGroupBox(T(" Risultati ", " Results "), this);
    auto* lr = new QVBoxLayout(risultati);
    for (QWidget* w : {ckMappaFS, ckCurveLivello, ckSuperficie, ckForze}) lr->addWidget(w);
    auto* accetta = Pulsante(this, "btAccetta", T("Accetta", "Accept"));
    auto* annulla = Pulsante(this, "btAnnulla", T("Annulla", "Cancel"));
    CollegaPulsante(accetta, IDOK);
    CollegaPulsante(annulla, IDCANCEL);
    auto* l = new QVBoxLayout(this);
    l->addWidget(dati);
    l->addWidget(risultati);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(accetta);
    pulsanti->addWidget(annulla);
    l->addLayout(pulsanti);
}

// The dialog lives on the stack and ShowModal holds the call until it closes, so its controls are
// gone when the command returns.
void ComandoGeneraRelazione(QWidget* principale) {
    TfrmGenRel d(principale);
    d.ShowModal();
}

void ComandoFormatoRelazione(QWidget* principale) {
    TfrmFRel d(principale);
    d.ShowModal();
}

// The parent is unnamed because no window is opened here; the parameter keeps the signature equal
// to that of the other commands. The cursor object lasts to the end of the function and so covers
// the whole export.
void ComandoEsportaDatiSismici(QWidget*) {
    CursoreAttesa attesa;
    EsportaDatiSismici();
}
