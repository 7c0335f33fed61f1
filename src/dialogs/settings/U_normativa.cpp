/*
 * Edits the design code and its two sets of partial coefficients, static and seismic, directly in
 * the globals. Both sets are arrays with the same layout, so one element index serves a pair of
 * edits. The chosen code decides which edits are enabled; the button loads the defaults, and
 * closing compares the values with those same defaults and asks before accepting others. The
 * command keeps copies of the code and both sets from before the dialog opened, to restore them on
 * Cancel and to detect a change.
 */
#include "U_normativa.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Radiog.h"
#include "U_coefficienti.h"
#include "U_impostazioni.h"
#include "U_limitimodello.h"
#include "Ze_lingua.h"
#include "Zeedit.h"
#include "Zelingua.h"

namespace {


QLabel* Didascalia(QWidget* genitore, const QString& testo) {
    auto* l = new QLabel(testo, genitore);
    return l;
}

QLabel* Intestazione(QWidget* genitore, const QString& testo) {
    auto* l = Didascalia(genitore, testo);
    // The font is changed on a copy and set back, because font() gives read-only access to the
    // label's own.
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The defaults of the static set and of the seismic set of the current code.
void CoefficientiNormativa(RecordCoefficientiParziali& statici, RecordCoefficientiParziali& sismici) {
    // Both the button and the closing check obtain their defaults here, so values just loaded by
    // the button are compared with the same source. The two records are overwritten and must be
    // distinct.
    InizializzaCoefficientiParziali(statici);
    InizializzaCoefficientiParzialiSisma(sismici);
}

}  // namespace

const char* DidascaliaNormativa(int codice) {
    // Codes 0 and 1 are tested by value and anything else falls through to the last text, so the
    // answer is never null.
    if (codice == 0) return "DM 11/03/88 + Norme 1996/97";
    if (codice == 1) return "N.T.C. 2008  DM 14/01/2008";
    return "N.T.C. 2018  DM 17/01/2018";
}

TZeEdit* TfrmNormativa::Edit(QWidget* pagina, const char* nome, double* var, const LimiteCampo& limite) {
    return EditLegato(pagina, nome, var, TDOUBLE, limite);
}

void TfrmNormativa::RigaCoefficienti(QGridLayout* g, int riga, const QStringList& didascalie, const char* statica,
                                     const char* sismica, int elemento, const LimiteCampo& limite, TZeEdit*& es, TZeEdit*& ez) {
    // The page is found through the grid, which must therefore already be installed on it; a grid
    // without a parent widget would give null here.
    QWidget* pagina = g->parentWidget();
    int colonna = 0;
    // The captions fill the columns from 0 and the edits take the next two. Three captions put the
    // edits in columns 3 and 4, two captions put them in 2 and 3, which is where the callers place
    // the static and seismic headings.
    for (const QString& d : didascalie) g->addWidget(Didascalia(pagina, d), riga, colonna++);
    // The same element is bound in both arrays, so the static and seismic edits of a row always
    // concern the same coefficient.
    es = Edit(pagina, statica, &CoefficientiParzialiStatici[elemento], limite);
    ez = Edit(pagina, sismica, &CoefficientiParzialiSismici[elemento], limite);
    g->addWidget(es, riga, colonna);
    g->addWidget(ez, riga, colonna + 1);
}

TfrmNormativa::TfrmNormativa(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmNormativa"));
    setWindowTitle(T("Coefficienti parziali e di combinazione", "Rule"));
    // Short names for the live globals, used by the safety page below; RigaCoefficienti addresses
    // the same two arrays by their full names.
    RecordCoefficientiParziali& s = CoefficientiParzialiStatici;
    RecordCoefficientiParziali& z = CoefficientiParzialiSismici;

    // The group is bound to the code itself, so the order of the items is the coding: 0, 1 and 2
    // from the top. Reordering them would change the meaning of the stored value.
    RadioG1 = GruppoLegato(this, "RadioG1", T("NORMATIVA", " Rule "),
                           {QStringLiteral("D.M. 1988 + D.M. 1996"), QStringLiteral("N.T.C. 2008 (D.M. 14/01/2008)"),
                            QStringLiteral("N.T.C. 2018 (D.M. 17/01/2018)")},
                           &ContatoriLavoro.Normativa);
    RadioG1->OnClick = [this] { RadioG1Click(); };

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Every page's title in view.
    PageControl1->tabBar()->setUsesScrollButtons(false);
    PageControl1->tabBar()->setExpanding(false);

    // Actions.
    auto* azioni = new QWidget;
    azioni->setObjectName(QStringLiteral("TabSheet1"));
    auto* ga = new QGridLayout(azioni);
    ga->addWidget(Didascalia(azioni, T("Coefficienti parziali per le azioni o per l'effetto delle azioni.",
                                       "Partial coefficients for the actions and their effects")),
                  0, 0, 1, 5);
    ga->addWidget(Intestazione(azioni, T("Carichi", "Loads")), 1, 0);
    ga->addWidget(Intestazione(azioni, T("Effetto", "Effects")), 1, 1);
    ga->addWidget(Intestazione(azioni, T("Statiche", "Static") + QStringLiteral("\nA2")), 1, 3);
    ga->addWidget(Intestazione(azioni, T("Sismiche", "Seismic") + QStringLiteral("\nA2")), 1, 4);
    struct RigaAzione {
        const char *carico_it, *carico_en, *effetto_it, *effetto_en, *simbolo, *statica, *sismica;
        int elemento;
    };
    // The last number of each row is the element in both coefficient arrays, here 0 to 3. The
    // order of the rows also fixes where their edits land in edAzioni, on which the assignments
    // after the loop depend.
    const RigaAzione righe[4] = {
        {"Permanenti", "Permanent", "Favorevole", "Favourable", "γGfav", "ZeEdit6", "ZeEdit28", 0},
        {"Permanenti", "Permanent", "Sfavorevole", "Unfavourable", "γGsfav", "ZeEdit3", "ZeEdit25", 1},
        {"Variabili", "Variable", "Favorevole", "Favourable", "γQfav", "ZeEdit88", "ZeEdit93", 2},
        {"Variabili", "Variable", "Sfavorevole", "Unfavourable", "γQsfav", "ZeEdit9", "ZeEdit31", 3},
    };
    // Filled in pairs, static at 2 * i and seismic at 2 * i + 1: row 1 gives elements 2 and 3,
    // which become ZeEdit3 and ZeEdit25.
    TZeEdit* edAzioni[8];
    for (int i = 0; i < 4; ++i) {
        const RigaAzione& r = righe[i];
        RigaCoefficienti(ga, i + 2, {T(r.carico_it, r.carico_en), T(r.effetto_it, r.effetto_en), QString::fromUtf8(r.simbolo)},
                         r.statica, r.sismica, r.elemento, CAMPO_COEFFICIENTE_AZIONI, edAzioni[2 * i],
                         edAzioni[2 * i + 1]);
    }
    // Rows 2 to 5 hold the coefficients; the empty row 6 takes the spare height and keeps them
    // together at the top.
    ga->setRowStretch(6, 1);
    ZeEdit6 = edAzioni[0], ZeEdit28 = edAzioni[1], ZeEdit3 = edAzioni[2], ZeEdit25 = edAzioni[3];
    ZeEdit88 = edAzioni[4], ZeEdit93 = edAzioni[5], ZeEdit9 = edAzioni[6], ZeEdit31 = edAzioni[7];
    // The favourable coefficients are fixed by the codes: shown, not typed.
    for (TZeEdit* e : {ZeEdit6, ZeEdit28, ZeEdit88, ZeEdit93}) e->setReadOnly(true);

    // Geotechnical parameters.
    auto* geo = new QWidget;
    geo->setObjectName(QStringLiteral("TabSheet2"));
    auto* gg = new QGridLayout(geo);
    gg->addWidget(Didascalia(geo, T("Coefficienti parziali per i parametri geotecnici del terreno",
                                    "Partial coefficients for geotechnical parameters")),
                  0, 0, 1, 4);
    gg->addWidget(Intestazione(geo, T("Parametro", "Parameters")), 1, 0);
    gg->addWidget(Intestazione(geo, T("Statiche", "Static") + QStringLiteral("\nM2")), 1, 2);
    gg->addWidget(Intestazione(geo, T("Sismiche", "Seismic") + QStringLiteral("\nM2")), 1, 3);
    struct RigaParametro {
        const char *it, *en, *simbolo, *statica, *sismica;
        int elemento;
    };
    // Continues the array indices where the actions stop, with elements 4 to 7, and follows the
    // same pairing of static and seismic edits.
    const RigaParametro parametri[4] = {
        {"Tangente dell'angolo di attrito", "Angle of shearing resistance", "γφ'", "ZeEdit34", "ZeEdit12", 4},
        {"Coesione efficace", "Effective cohesion", "γc'", "ZeEdit37", "ZeEdit15", 5},
        {"Resistenza non drenata", "Undrained shear strength", "γcu", "ZeEdit40", "ZeEdit20", 6},
        {"Peso dell'unità di volume", "Weight density", "γγ", "ZeEdit57", "ZeEdit55", 7},
    };
    TZeEdit* edGeo[8];
    for (int i = 0; i < 4; ++i) {
        const RigaParametro& r = parametri[i];
        RigaCoefficienti(gg, i + 2, {T(r.it, r.en), QString::fromUtf8(r.simbolo)}, r.statica, r.sismica, r.elemento,
                         CAMPO_COEFFICIENTE_PARAMETRI, edGeo[2 * i], edGeo[2 * i + 1]);
    }
    gg->setRowStretch(6, 1);
    // Follows the order of the rows in the table: a row moved there without changing these lines
    // would leave the members pointing at the wrong edits.
    ZeEdit34 = edGeo[0], ZeEdit12 = edGeo[1], ZeEdit37 = edGeo[2], ZeEdit15 = edGeo[3];
    ZeEdit40 = edGeo[4], ZeEdit20 = edGeo[5], ZeEdit57 = edGeo[6], ZeEdit55 = edGeo[7];

    // Required safety coefficients.
    auto* sic = new QWidget;
    sic->setObjectName(QStringLiteral("TabSheet3"));
    auto* gs = new QVBoxLayout(sic);
    // Adds one group box with a static and a seismic edit on the same element of s and z. The
    // edits come back through es and ez, which sets the members listed later in ntc_ and dm_.
    auto gruppo = [&](const QString& titolo, const QString& statica, const QString& sismica, const char* ns,
                      const char* nz, int elemento, TZeEdit*& es, TZeEdit*& ez) {
        auto* g = new QGroupBox(titolo, sic);
        auto* l = new QGridLayout(g);
        es = Edit(g, ns, &s[elemento], CAMPO_COEFFICIENTE_SICUREZZA);
        ez = Edit(g, nz, &z[elemento], CAMPO_COEFFICIENTE_SICUREZZA);
        l->addWidget(Didascalia(g, statica), 0, 0);
        l->addWidget(es, 0, 1);
        l->addWidget(Didascalia(g, sismica), 1, 0);
        l->addWidget(ez, 1, 1);
        // The caption column takes the spare width, which lines the edits up at the right.
        l->setColumnStretch(0, 1);
        gs->addWidget(g);
    };
    gruppo(T(" Verifica a stabilità globale (D.M. 1988 + D.M. 1996)", " Global stability "),
           T("Coeff. di sicurezza (comb. statiche)", "Safety coefficient (static) - (D.M. 1988 + D.M. 1996)"),
           T("Coeff. di sicurezza (comb. sismiche) - (D.M. 1988 + D.M. 1996)",
             "Safety coefficient (seismic) - (D.M. 1988 + D.M. 1996)"),
           "ZeEdit4", "ZeEdit7", CP_SICUREZZA_DM88, ZeEdit4, ZeEdit7);
    gruppo(T(" Fronte di Scavo (N.T.C. 2008 / N.T.C. 2018)", " Excavation face (N.T.C. 2008 / N.T.C. 2018)"),
           T("Coeff. di sicurezza (statiche)", "Safety coefficient (static) - (N.T.C. 2008 / N.T.C. 2018)"),
           T("Coeff. di sicurezza (sismiche)", "Safety coefficient (seismic) - (N.T.C. 2008 / N.T.C. 2018)"),
           "ZeEdit10", "ZeEdit1", CP_SICUREZZA_FRONTE_SCAVO, ZeEdit10, ZeEdit1);
    gruppo(T(" Pendio Naturale (N.T.C. 2008 / N.T.C. 2018)", " Natural slope (N.T.C. 2008 / N.T.C. 2018)"),
           T("Coeff. di sicurezza (statiche)", "Safety coefficient (static) - (N.T.C. 2008 / N.T.C. 2018)"),
           T("Coeff. di sicurezza (sismiche)", "Safety coefficient (seismic) - (N.T.C. 2008 / N.T.C. 2018)"),
           "ZeEdit13", "ZeEdit16", CP_SICUREZZA_PENDIO_NATURALE, ZeEdit13, ZeEdit16);
    gs->addStretch(1);

    // The pages were created without a parent; adding them to the tab widget gives them their
    // owner and makes their edits descendants of the dialog.
    PageControl1->addTab(azioni, T("Coefficienti Azioni", "Actions"));
    PageControl1->addTab(geo, T("Coefficienti Parametri geotecnici", "Geotechnical parameters"));
    PageControl1->addTab(sic, T("Coefficienti sicurezza", "Safety coefficient"));
    PageControl1->setCurrentIndex(0);

    // The edits that apply under the two N.T.C. codes: the sixteen of the first two pages and the
    // four of the excavation face and natural slope groups. An edit left out of both lists would
    // not follow the choice of code.
    ntc_ = {ZeEdit6, ZeEdit28, ZeEdit3, ZeEdit25, ZeEdit88, ZeEdit93, ZeEdit9, ZeEdit31,
            ZeEdit34, ZeEdit12, ZeEdit37, ZeEdit15, ZeEdit40, ZeEdit20, ZeEdit57, ZeEdit55,
            ZeEdit10, ZeEdit1, ZeEdit13, ZeEdit16};
    dm_ = {ZeEdit4, ZeEdit7};

    SpeedButton1 = new QPushButton(T("&Imposta coefficienti", "Set coefficients"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    const PulsantiConferma p = CreaPulsantiConferma(this, "btAccetta", "btAnnulla", "Button3", 22);
    btAccetta = p.Accetta, btAnnulla = p.Annulla, Button3 = p.Help;
    // Goes before the stretch of the button row, so it stands at the left, apart from the closing
    // buttons.
    p.Riga->insertWidget(0, SpeedButton1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(RadioG1);
    l->addWidget(PageControl1, 1);
    l->addLayout(p.Riga);

    // Called once by hand, after both lists are filled, so that the enabled edits match the stored
    // code before any click; with empty lists it would do nothing.
    RadioG1Click();
}

void TfrmNormativa::RadioG1Click() {
    const int codice = ContatoriLavoro.Normativa;
    // The two conditions are complementary, so one list is enabled and the other disabled whatever
    // the code. Disabling leaves the values in the arrays untouched.
    for (TZeEdit* e : ntc_) e->SetEnabled(codice > 0);
    for (TZeEdit* e : dm_) e->SetEnabled(codice <= 0);
}

void TfrmNormativa::SpeedButton1Click() {
    // With code 0 the coefficients stay as they are. Otherwise both live sets are overwritten at
    // once, and Cancel can still bring back the earlier ones from the command's copies.
    if (ContatoriLavoro.Normativa >= 1) CoefficientiNormativa(CoefficientiParzialiStatici, CoefficientiParzialiSismici);
    // The arrays were written directly, not through the edits, so the edits have to be told to
    // show the new values.
    for (TZeEdit* e : ntc_) e->Aggiorna();
}

bool TfrmNormativa::ChiusuraConsentita(int risultato) {
    // Cancel is going to restore the old values and code 0 has no defaults to compare with here,
    // so neither leads to the question.
    if (risultato == IDCANCEL || ContatoriLavoro.Normativa == 0) return true;
    // Comes before the comparison, so that a coefficient still being typed is judged by its new
    // value.
    AcquisisciValoriFinestra(this);
    // The defaults go into local records, leaving the live sets unchanged: this check compares and
    // never corrects.
    RecordCoefficientiParziali statici, sismici;
    CoefficientiNormativa(statici, sismici);
    // Both sets have to match for the dialog to close without a question; a single seismic
    // coefficient that differs is enough to ask.
    if (ConfrontaCoefficientiParziali(statici, CoefficientiParzialiStatici) &&
        ConfrontaCoefficientiParziali(sismici, CoefficientiParzialiSismici))
        return true;
    // Different coefficients are allowed if the user confirms them. An answer other than Yes gives
    // false and the dialog stays open with its values.
    return ChiediMessaggio(Testo("Attenzione! I coefficienti impostati non coincidono con quelli previsti dalla "
                                 "normativa prescelta.\nVuoi continuare ?",
                                 "Attention! Partial coefficients do not coincide with those provided by the "
                                 "chosen rule.\nContinue ?"),
                           MB_YESNO, Testo("Controllo dati", "Check")) == IDYES;
}

int ComandoNormativa(QWidget* principale) {
    // The code is a single member of ContatoriLavoro and is kept by value, so the other counters
    // in that record are neither restored nor compared.
    const int codice = ContatoriLavoro.Normativa;
    // Each copy holds a reference to its global along with the saved bytes, so it must be made
    // before the dialog starts writing there.
    const CopiaRecord<RecordCoefficientiParziali> statici(CoefficientiParzialiStatici);
    const CopiaRecord<RecordCoefficientiParziali> sismici(CoefficientiParzialiSismici);
    return EseguiImpostazioni<TfrmNormativa>(
        principale,
        [&] {
            // Code and coefficients go back together, since either alone could leave values that
            // do not belong to the selected code.
            ContatoriLavoro.Normativa = codice;
            statici.Ripristina();
            sismici.Ripristina();
        },
        [&] { return ContatoriLavoro.Normativa != codice || statici.Cambiato() || sismici.Cambiato(); });
}
