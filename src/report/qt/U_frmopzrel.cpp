/*
 * Lets the user choose which surfaces and methods the report prints and which it details. Two
 * lists hold the same surfaces in the same order, each driven by a radio group whose mode ticks
 * rows by rule, by hand or through a filter. The modes are bound to Relazione and read from there
 * by the click handlers, while list ticks and method boxes stay in the widgets until Accetta
 * stores them. The constructor runs the handlers once to bring the lists in line with the stored
 * modes.
 */
#include "U_frmopzrel.h"
#include "Zelingua.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>
#include <tuple>

#include "Dati.h"
#include "Radiog.h"
#include "Relazionevorn.h"
#include "U_cerchiorott.h"
#include "U_frel.h"
#include "U_frmfiltro.h"
#include "U_impostazioni.h"
#include "U_ricalcolo.h"
#include "U_tabellerisultati.h"
#include "Ze_help.h"
#include "Zecheck.h"

namespace {

// The position in this table is the method index used by the method arrays, so the order must
// match theirs and there must be a name for each index below NUMERO_METODI.
const char* const NomiCaselle[10] = {"Fellenius", "Bishop", "Janbu", "Janbu completo", "Bell",
                                     "Morgenstern - Price", "Spencer", "Sarma", "Maksimovic", "GLE"};

QString NomeCasella(int m) { return m == 3 ? T("Janbu completo", "Janbu generalized") : QString::fromUtf8(NomiCaselle[m]); }

// Gives 0 when the surface array is null, so loops bounded by this count never touch it.
int Superfici() { return SuperficiAnalizzate ? IntestazioneRisultati.NumeroSuperfici : 0; }

void Tutte(QListWidget* l, bool spunta) {
    for (int i = 0; i < l->count(); ++i) l->item(i)->setCheckState(spunta ? Qt::Checked : Qt::Unchecked);
}

// Checks exactly the surfaces of the case.
void DelCaso(QListWidget* l, int caso) {
    // Bounded by the rows and by the surfaces together, because each row index is also used on the
    // result array.
    for (int i = 0; i < l->count() && i < Superfici(); ++i)
        l->item(i)->setCheckState(SuperficiAnalizzate[i].caso == caso ? Qt::Checked : Qt::Unchecked);
}

// Stores one 0 or 1 per row, not the numbers of the chosen surfaces: rows ticked, clear, ticked
// become 1, 0, 1. The position in the list is therefore the surface index.
void Leggi(QListWidget* l, Lista<int>& lista) {
    lista.Svuota();
    for (int i = 0; i < l->count(); ++i) lista.Aggiungi(l->item(i)->checkState() == Qt::Checked ? 1 : 0);
}

QPushButton* Pulsante(QWidget* genitore, const char* nome, const QString& testo) {
    auto* b = new QPushButton(testo, genitore);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// Binds the group to the caller's variable, which receives the chosen index. The variable must
// outlive the group; here these are fields of the shared Relazione.
TRadioG* Gruppo(QWidget* genitore, const char* nome, const QString& titolo, const QStringList& voci, int32_t* var) {
    auto* g = new TRadioG(genitore);
    g->setObjectName(QString::fromLatin1(nome));
    g->setTitle(titolo);
    g->ImpostaVoci(voci);
    g->SetVar(var, 0);
    return g;
}

}  // namespace

// Takes the lowest factor over the methods that have one for this surface; with 1.32 and 1.18 it
// gives 1.18. A method without a factor is skipped, as the comparison is made only when
// FattoreSuperficie succeeds. An index out of range, or a surface with no factor, returns the
// starting 1e10, which callers must treat as "none".
double TfrmOpzRel::FSMinimoSuperficie(int i) {
    double minimo = 1e10;
    if (i < 0 || i >= Superfici()) return minimo;
    const CerchioCritico& c = SuperficiAnalizzate[i];
    double f = 0.0;
    for (int m = 0; m < NUMERO_METODI; ++m)
        if (FattoreSuperficie(c, m, &f) && f < minimo) minimo = f;
    return minimo;
}

TfrmOpzRel::TfrmOpzRel(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmOpzRel"));
    setWindowTitle(T("Opzioni relazione", "Report options"));
    cRelazione& r = Relazione;
    const int normativa = ContatoriLavoro.Normativa;

    Lista1 = new QListWidget(this);
    Lista1->setObjectName(QStringLiteral("CheckListBox1"));
    Lista2 = new QListWidget(this);
    Lista2->setObjectName(QStringLiteral("CheckListBox2"));
    for (int i = 0; i < Superfici(); ++i) {
        // A surface no method gave a factor shows dashes, never the 1e10
        // the search starts from.
        char riga[96];
        const double fs = FSMinimoSuperficie(i);
        const std::string valore = fs < 1e10 ? TestoFattore(fs, 3) : "---";
        // Number counted from 1, lowest factor and x of the initial end point. The size passed to
        // snprintf cuts a longer text instead of writing past the buffer.
        std::snprintf(riga, sizeof riga, "%d   %s    %.1f  ", i + 1, valore.c_str(), SuperficiAnalizzate[i].estremoIniziale.x);
        std::string testo = riga;
        // The case is shown only under regulations 1 and 2; case 0 is marked PC and any other
        // value A2M2.
        if (normativa == 1 || normativa == 2) testo += SuperficiAnalizzate[i].caso == 0 ? "[PC]" : "[A2M2]";
        for (QListWidget* l : {Lista1, Lista2}) {
            // Creating the item with the list as parent also appends it. Both lists thus get row i
            // for surface i, which the other methods rely on.
            auto* voce = new QListWidgetItem(QString::fromStdString(testo), l);
            voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
            voce->setCheckState(Qt::Unchecked);
        }
    }

    auto* metodi1 = new QGroupBox(T(" Metodi ", " Methods "), this);
    metodi1->setObjectName(QStringLiteral("GroupMetodi1"));
    auto* metodi2 = new QGroupBox(T("Metodi", "Methods"), this);
    metodi2->setObjectName(QStringLiteral("GroupMetodi2"));
    auto* g1 = new QGridLayout(metodi1);
    auto* g2 = new QGridLayout(metodi2);
    for (int j = 0; j < NUMERO_METODI; ++j) {
        Metodi1[j] = new QCheckBox(NomeCasella(j), metodi1);
        Metodi1[j]->setObjectName(QStringLiteral("Metodo1_%1").arg(j));
        Metodi2[j] = new QCheckBox(NomeCasella(j), metodi2);
        Metodi2[j]->setObjectName(QStringLiteral("Metodo2_%1").arg(j));
        // A method that was not analysed can't be changed, yet its box still shows the stored
        // flag. Button1Click reads disabled boxes too, so that flag is written back unchanged.
        Metodi1[j]->setEnabled(MetodiAnalizzati[j] != 0);
        Metodi2[j]->setEnabled(MetodiAnalizzati[j] != 0);
        Metodi1[j]->setChecked(MetodiStampa[j] != 0);
        Metodi2[j]->setChecked(MetodiDettaglio[j] != 0);
        // Two columns filled row by row: method 5 goes to row 5 / 2 = 2, column 5 % 2 = 1.
        g1->addWidget(Metodi1[j], j / 2, j % 2);
        g2->addWidget(Metodi2[j], j / 2, j % 2);
    }

    ckQuadro = CasellaLegata(this, "ckQuadro", T("Quadro riassuntivo coefficienti", "Summary of safety factors"), &r.QuadroRiassuntivo);
    RadioG1 = Gruppo(this, "RadioG1", QString(),
                     {T("Tutte", "All"), T("Seleziona", "Select"), T("Caso PC", "Case PC"),
                      T("Caso A2-M2", "Case A2-M2"), T("Definisci", "Define")},
                     &r.ModoSuperfici);
    // The order of the entries is the meaning of the stored mode, and the switches in the click
    // handlers depend on it. The second group has "Critica" in front, so its shared entries are
    // one higher.
    RadioG2 = Gruppo(this, "RadioG2", QString(),
                     {T("Critica", "Critical"), T("Tutte", "All"), T("Seleziona", "Select"),
                      T("Caso PC", "Case PC"), T("Caso A2-M2", "Case A2-M2"), T("Definisci", "Define")},
                     &r.ModoDettagli);
    RadioG3 = Gruppo(this, "RadioG3", T(" Fattore di sicurezza in presenza di interventi ", " Safety factor with retaining structures "),
                     {T("Minimo", "Minimum"), T("Tutti", "All")}, &r.FSInterventi);
    RadioG1->OnClick = [this] { RadioG1Click(); };
    RadioG2->OnClick = [this] { RadioG2Click(); };
    // The lists follow the stored modes.
    RadioG1Click();
    RadioG2Click();
    if (normativa == 0) {
        // Without a regulation the two case entries are disabled. They sit at 2 and 3 in the first
        // group and at 3 and 4 in the second. The lookup result is used unchecked, so the entries
        // must exist under the names "voce" plus index.
        for (auto [g, a, b] : {std::tuple{RadioG1, 2, 3}, std::tuple{RadioG2, 3, 4}}) {
            g->findChild<QWidget*>(QStringLiteral("voce%1").arg(a))->setEnabled(false);
            g->findChild<QWidget*>(QStringLiteral("voce%1").arg(b))->setEnabled(false);
        }
    }

    Button3 = Pulsante(this, "Button3", QStringLiteral("..."));
    Button4 = Pulsante(this, "Button4", QStringLiteral("..."));
    Button1 = Pulsante(this, "Button1", T("Accetta", "Accept"));
    Button2 = Pulsante(this, "Button2", T("Annulla", "Cancel"));
    btHelp = Pulsante(this, "btHelp", QStringLiteral("Help"));
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    CollegaPulsante(Button2, IDCANCEL);
    connect(btHelp, &QPushButton::clicked, this, [] { MostraHelp(61); });

    auto* stampa = new QGroupBox(T("Superfici da stampare", "Surfaces to print"), this);
    stampa->setObjectName(QStringLiteral("GroupStampa"));
    auto* ls = new QVBoxLayout(stampa);
    auto* rs = new QHBoxLayout;
    rs->addWidget(RadioG1);
    rs->addWidget(Button3);
    ls->addLayout(rs);
    ls->addWidget(metodi1);
    ls->addWidget(Lista1);
    ls->addWidget(RadioG3);
    auto* dettagli = new QGroupBox(T("Dettagli superfici (strisce e forze di interstriscia)", "Surface details (slices and interslice forces)"), this);
    dettagli->setObjectName(QStringLiteral("GroupDettagli"));
    auto* ld = new QVBoxLayout(dettagli);
    auto* rd = new QHBoxLayout;
    rd->addWidget(RadioG2);
    rd->addWidget(Button4);
    ld->addLayout(rd);
    ld->addWidget(metodi2);
    ld->addWidget(Lista2);

    auto* l = new QVBoxLayout(this);
    l->addWidget(ckQuadro);
    auto* gruppi = new QHBoxLayout;
    gruppi->addWidget(stampa);
    gruppi->addWidget(dettagli);
    l->addLayout(gruppi);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(Button1);
    pulsanti->addWidget(Button2);
    pulsanti->addWidget(btHelp);
    l->addLayout(pulsanti);
    // The handlers called earlier ran before the "..." buttons existed, so the enabled state is
    // settled here, once they do.
    AggiornaAbilitazioni();
}

// Applies the mode to the printing list. "Seleziona" starts from a cleared list, while "Definisci"
// leaves the ticks as they are until the filter button is used.
void TfrmOpzRel::RadioG1Click() {
    switch (Relazione.ModoSuperfici) {
    case 0: Tutte(Lista1, true); break;
    case 1: Tutte(Lista1, false); break;
    case 2: DelCaso(Lista1, 0); break;
    case 3: DelCaso(Lista1, 1); break;
    default: break;
    }
    AggiornaAbilitazioni();
}

void TfrmOpzRel::RadioG2Click() {
    switch (Relazione.ModoDettagli) {
    case 0: {
        Tutte(Lista2, false);
        const int critica = SuperficieCriticaRelazione();
        // The critical index may fall outside the list, for instance when there are no surfaces;
        // then nothing is ticked.
        if (critica >= 0 && critica < Lista2->count()) Lista2->item(critica)->setCheckState(Qt::Checked);
        break;
    }
    case 1: Tutte(Lista2, true); break;
    case 2: Tutte(Lista2, false); break;
    case 3: DelCaso(Lista2, 0); break;
    case 4: DelCaso(Lista2, 1); break;
    default: break;
    }
    AggiornaAbilitazioni();
}

void TfrmOpzRel::AggiornaAbilitazioni() {
    if (!Button3) return;  // still being built
    // Rows can be ticked by hand only in "Seleziona" and the filter opened only in "Definisci". In
    // the other modes the ticks come from the rule alone. The detail list follows the same scheme
    // with its own numbers, 2 and 5.
    Lista1->setEnabled(Relazione.ModoSuperfici == 1);
    Button3->setEnabled(Relazione.ModoSuperfici == 4);
    Lista2->setEnabled(Relazione.ModoDettagli == 2);
    Button4->setEnabled(Relazione.ModoDettagli == 5);
}

// Serves both lists: the filter dialog decides which surfaces stay visible, and these become the
// ticked rows. Earlier ticks are replaced, not added to.
void TfrmOpzRel::Filtra(QListWidget* lista) {
    int esito = 0;
    {
        TfrmFiltro f(this);
        esito = f.ShowModal();
    }
    if (esito != IDOK) return;  // "Esci" or closed: nothing applied
    // Must run before the loop, which reads the hidden marks of the surfaces.
    MarcaSuperficiFiltrate();
    for (int i = 0; i < lista->count() && i < Superfici(); ++i)
        lista->item(i)->setCheckState(SuperficiAnalizzate[i].nascostoFiltro ? Qt::Unchecked : Qt::Checked);
}

void TfrmOpzRel::Button3Click() { Filtra(Lista1); }
void TfrmOpzRel::Button4Click() { Filtra(Lista2); }

// Copies the state of the widgets into the shared selections and method flags, which until now
// kept their earlier values. SelezioniRelazioneFatte is called after both lists and all flags are
// stored, and the dialog closes last.
void TfrmOpzRel::Button1Click() {
    Leggi(Lista1, Relazione.SuperficiStampa);
    Leggi(Lista2, Relazione.SuperficiDettaglio);
    for (int j = 0; j < NUMERO_METODI; ++j) {
        MetodiStampa[j] = Metodi1[j]->isChecked() ? 1 : 0;
        MetodiDettaglio[j] = Metodi2[j]->isChecked() ? 1 : 0;
    }
    SelezioniRelazioneFatte();
    ImpostaRisultato(IDOK);
}
