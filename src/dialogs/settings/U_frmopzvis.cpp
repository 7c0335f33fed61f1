/*
 * Edits the conditions that select which result surfaces are shown, working directly on the
 * OPZ_VIS record it is given. The constructor first corrects the intervention index, then binds
 * each control to a field of the record and lays the controls out beside the condition they serve.
 * Each click on a condition runs Abilita, which reads the choice back from the record and enables
 * only the controls that matter for it. The interventions come from the global model and the
 * centre switch depends on the analysis options.
 */
#include "U_frmopzvis.h"
#include "Zelingua.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "Dati.h"
#include "Radiog.h"
#include "U_coefficienti.h"
#include "U_filtro.h"
#include "U_impostazioni.h"
#include "U_intervento.h"
#include "U_limitimodello.h"
#include "U_pendio.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Zecheck.h"
#include "Zecombo.h"

// Only the pointer is kept, so the record must outlive the dialog.
TfrmOpzVis::TfrmOpzVis(QWidget* genitore, OPZ_VIS* opzioni) : DialogoModale(genitore), o_(opzioni) {
    setObjectName(QStringLiteral("TfrmOpzVis"));
    setWindowTitle(T("Visualizzazione superfici", "View surfaces"));
    OPZ_VIS& o = *o_;
    // An index that names no intervention of the model falls back to none.
    if (o.IndiceIntervento >= Pendio.NumeroInterventi) o.IndiceIntervento = Pendio.NumeroInterventi > 0 ? 0 : -1;
    // Also moves a stored -1 to the first intervention once the model has one. Index 5 with three
    // interventions becomes 0 above; with no interventions it becomes -1 and stays so here. This
    // comes before the combo is bound to the index.
    if (o.IndiceIntervento < 0 && Pendio.NumeroInterventi > 0) o.IndiceIntervento = 0;

    // The order of the entries fixes the value of Condizione: 0 to 3 are the ranges, 4 and 5
    // concern an intervention. Abilita relies on these numbers, so a new or moved entry must be
    // matched there.
    RadioCondizione = GruppoLegato(
        this, "RadioCondizione", T(" Visualizzazione superfici per condizioni ", " View surfaces for conditions "),
        {T("Superfici con coefficiente di sicurezza compreso tra", "Surfaces with safety factor between"),
         T("Superfici con volume compreso tra", "Surfaces with volume between"),
         T("Superfici con Xvalle compresa tra", "Surfaces with downstream X between"),
         T("Superfici con Xmonte compresa tra", "Surfaces with upstream X between"),
         T("Superfici che intersecano l'intervento", "Surfaces intersecting retaining structures"),
         T("Superficie che sfrutta maggiormente l'intervento", "Surface that makes the most of the retaining structure")},
        &o.Condizione);
    ZeEditFsMin = EditLegato(this, "ZeEditFsMin", &o.FsMin, TDOUBLE, CAMPO_FS);
    ZeEditFsMax = EditLegato(this, "ZeEditFsMax", &o.FsMax, TDOUBLE, CAMPO_FS);
    ZeEditVolumeMin = EditLegato(this, "ZeEditVolumeMin", &o.VolumeMin, TDOUBLE, CAMPO_VOLUME_SUPERFICIE);
    ZeEditVolumeMax = EditLegato(this, "ZeEditVolumeMax", &o.VolumeMax, TDOUBLE, CAMPO_VOLUME_SUPERFICIE);
    ZeEditXValleMin = EditLegato(this, "ZeEditXValleMin", &o.XValleMin, TDOUBLE, CAMPO_COORDINATA);
    ZeEditXValleMax = EditLegato(this, "ZeEditXValleMax", &o.XValleMax, TDOUBLE, CAMPO_COORDINATA);
    ZeEditXMonteMin = EditLegato(this, "ZeEditXMonteMin", &o.XMonteMin, TDOUBLE, CAMPO_COORDINATA);
    ZeEditXMonteMax = EditLegato(this, "ZeEditXMonteMax", &o.XMonteMax, TDOUBLE, CAMPO_COORDINATA);
    QStringList interventi;
    // The texts follow the order of Pendio.Interventi, so a position in the list is also the index
    // of the intervention.
    for (int i = 0; i < Pendio.NumeroInterventi; ++i) {
        const cIntervento* v = Pendio.Interventi[i];
        interventi << QString::fromUtf8(v->Nome) + QStringLiteral("    X = ") +
                          QString::fromStdString(TestoValoreUnita(v->Posizione.x, LUNG1, 2));
    }
    ComboInterventi = ComboLegata(this, "ComboInterventi", interventi, &o.IndiceIntervento);
    RadioCriterio = GruppoLegato(this, "RadioCriterio", QString(), {T("Percentuale", "Percentage"), T("Resistenza", "Resistance"), T("Entrambe", "Both")},
                                 &o.CriterioIntervento);
    ZeCheckFsMinimo = CasellaLegata(this, "ZeCheckFsMinimo", T("Superficie con Fs minimo", "Surface with minimum Fs"), &o.SoloFsMinimo);
    ZeCheckCentro = CasellaLegata(this, "ZeCheckCentro",
                                  T("Visualizza centro e raggio delle superfici", "View center and surfaces radius"),
                                  &o.CentroRaggio);
    RadioCondizione->OnClick = [this] { Abilita(); };

    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "btHelp", 180);
    Button1 = p.Accetta, Button2 = p.Annulla, btHelp = p.Help;

    auto* g = new QGridLayout;
    // The group spans six grid rows, one for each condition, so that the controls of condition n
    // sit in row n.
    g->addWidget(RadioCondizione, 0, 0, 6, 1);
    g->addWidget(ZeEditFsMin, 0, 1);
    g->addWidget(ZeEditFsMax, 0, 2);
    g->addWidget(ZeEditVolumeMin, 1, 1);
    g->addWidget(ZeEditVolumeMax, 1, 2);
    g->addWidget(ZeEditXValleMin, 2, 1);
    g->addWidget(ZeEditXValleMax, 2, 2);
    g->addWidget(ZeEditXMonteMin, 3, 1);
    g->addWidget(ZeEditXMonteMax, 3, 2);
    g->addWidget(ComboInterventi, 4, 1, 1, 2);
    g->addWidget(RadioCriterio, 5, 1);
    g->addWidget(ZeCheckFsMinimo, 5, 2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(ZeCheckCentro);
    l->addLayout(p.Riga);
    // Comes last because it touches controls created throughout the constructor.
    Abilita();
}

// Works from the record and the model, not from the previous state of the controls, so it can be
// called again at any time after construction.
void TfrmOpzVis::Abilita() {
    const int c = o_->Condizione;
    const bool interventi = Pendio.NumeroInterventi > 0;
    // The pairs stand in the order of conditions 0 to 3, as the loop compares its index with the
    // condition. Condition 2 enables just the two downstream abscissa edits; condition 4 or 5
    // disables all four pairs.
    const std::pair<TZeEdit*, TZeEdit*> intervalli[] = {{ZeEditFsMin, ZeEditFsMax},
                                                        {ZeEditVolumeMin, ZeEditVolumeMax},
                                                        {ZeEditXValleMin, ZeEditXValleMax},
                                                        {ZeEditXMonteMin, ZeEditXMonteMax}};
    for (int i = 0; i < 4; ++i) {
        intervalli[i].first->setEnabled(c == i);
        intervalli[i].second->setEnabled(c == i);
    }
    ComboInterventi->setEnabled(interventi && (c == 4 || c == 5));
    RadioCriterio->setEnabled(interventi && c == 5);
    ZeCheckFsMinimo->setEnabled(interventi && c == 5);
    // Children are found in the order they were added to the group, which is taken here as the
    // order of the conditions. The size test keeps the loop within the list if fewer buttons are
    // found.
    const QList<QAbstractButton*> voci = RadioCondizione->findChildren<QAbstractButton*>();
    // Both conditions on an intervention need one in the model.
    for (int i = 4; i < 6 && i < voci.size(); ++i) voci[i]->setEnabled(interventi);
    // Independent of the chosen condition, unlike the controls above.
    ZeCheckCentro->setEnabled(SuperficiCircolariAttive(OpzioniAnalisi) || SuperficiSpiraliAttive(OpzioniAnalisi));
}
