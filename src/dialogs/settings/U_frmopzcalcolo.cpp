#include "U_frmopzcalcolo.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Radiog.h"
#include "U_impostazioni.h"
#include "Ze_lingua.h"
#include "Zecheck.h"
#include "Zelingua.h"

TfrmOpzCalcolo::TfrmOpzCalcolo(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmOpzCalcolo"));
    setWindowTitle(T("Opzioni di calcolo", "Calculation options"));
    RecordOpzioniCalcolo& o = OpzioniCalcolo;
    const int ntc = ContatoriLavoro.Normativa == 1 || ContatoriLavoro.Normativa == 2;

    RadioG1 = GruppoLegato(this, "RadioG1", T(" Tipo verifica ... ", " Verification type ... "),
                           {T("Pendio naturale (PC)", "Natural slope"), T("Fronte di scavo (A2M2)", "Excavation face"),
                            T("Entrambi", "Both")},
                           &o.TipoVerifica);
    ZeCheck8 = CasellaLegata(this, "ZeCheck8",
                             T("Applica coefficienti  parziali M2 sui parametri geotecnici delle rocce",
                               "Applies factors M2 on geotechnical parameters of the rocks"),
                             &o.M2SuRocce);
    ZeCheck6 = CasellaLegata(this, "ZeCheck6",
                             T("Solo la superficie con coefficiente di sicurezza minimo",
                               "Only surface with a minimum safety factor"),
                             &o.SoloSuperficieMinima);
    ZeCheck3 = CasellaLegata(this, "ZeCheck3", T("Calcolo in condizioni statiche ", "Calculation in static conditions"),
                             &o.CalcoloStatico);
    ZeCheck9 = CasellaLegata(this, "ZeCheck9", T("Calcolo in condizioni sismiche", "Calculation in seismic conditions"),
                             &o.CalcoloSismico);
    ZeCheck4 = CasellaLegata(this, "ZeCheck4", T("Sisma verso il basso", "Earthquake downward"), &o.SismaVersoBasso);
    ZeCheck5 = CasellaLegata(this, "ZeCheck5", T("Sisma verso l'alto", "Earthquake upward"), &o.SismaVersoAlto);
    ZeCheck7 = CasellaLegata(this, "ZeCheck7",
                             T("Correggi superficie al verificarsi di Tension Crack", "Adjust surface with tension crack"),
                             &o.CorreggiTensionCrack);
    ZeCheck9->OnClick = [this] { ZeCheck9Click(); };

    // The design cases and the M2 coefficients belong to the N.T.C. codes:
    // under the older code they mean nothing and are not offered.
    RadioG1->setEnabled(ntc);
    ZeCheck8->setEnabled(ntc);
    ZeCheck6->setEnabled(ntc);

    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "btHelp", 51);
    Button1 = p.Accetta, Button2 = p.Annulla, btHelp = p.Help;

    auto* l = new QVBoxLayout(this);
    l->addWidget(RadioG1);
    for (QWidget* w : {static_cast<QWidget*>(ZeCheck8), static_cast<QWidget*>(ZeCheck6),
                       static_cast<QWidget*>(ZeCheck3), static_cast<QWidget*>(ZeCheck9)})
        l->addWidget(w);
    auto* versi = new QHBoxLayout;
    versi->addSpacing(20);
    versi->addWidget(ZeCheck4);
    versi->addWidget(ZeCheck5);
    versi->addStretch(1);
    l->addLayout(versi);
    l->addWidget(ZeCheck7);
    l->addLayout(p.Riga);

    ZeCheck9Click();
}

void TfrmOpzCalcolo::ZeCheck9Click() {
    const bool attivi = (ContatoriLavoro.Normativa == 1 || ContatoriLavoro.Normativa == 2) && OpzioniCalcolo.CalcoloSismico;
    ZeCheck4->setEnabled(attivi);
    ZeCheck5->setEnabled(attivi);
}

bool TfrmOpzCalcolo::ChiusuraConsentita(int risultato) {
    if (risultato == IDCANCEL) return true;
    RecordOpzioniCalcolo& o = OpzioniCalcolo;
    o.CasoPC = o.TipoVerifica == 0 || o.TipoVerifica == 2;
    o.CasoA2M2 = o.TipoVerifica == 1 || o.TipoVerifica == 2;
    const char* errore = nullptr;
    if (!o.CasoPC && !o.CasoA2M2)
        errore = Testo("Occorre impostare almeno un Caso di analisi", "At least one analysis case must be set");
    else if (o.CalcoloSismico && !o.SismaVersoAlto && !o.SismaVersoBasso)
        errore = Testo("Occorre impostare il verso del sisma verticale",
                       "The direction of the vertical earthquake must be set");
    else if (!o.CalcoloStatico && !o.CalcoloSismico)
        errore = Testo("Occorre impostare il tipo di calcolo", "The kind of calculation must be set");
    if (!errore) return true;
    MostraMessaggio(errore, std::string());
    return false;
}

int ComandoOpzioniCalcolo(QWidget* principale) {
    const CopiaRecord<RecordOpzioniCalcolo> copia(OpzioniCalcolo);
    return EseguiImpostazioni<TfrmOpzCalcolo>(principale, [&] { copia.Ripristina(); }, [&] { return copia.Cambiato(); });
}
