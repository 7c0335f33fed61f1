/*
 * Binds small dialogs to the settings that govern the analysed surfaces. The filter and the sort
 * hand their controls the addresses of fields in the global records FiltroSuperficiAnalizzate and
 * OpzioniAnalisi, and their click handlers read those same records to enable or grey what depends
 * on a switch. The recalculation works on a copy of the method instead, and hands it back only
 * when the dialog closes with IDOK. The enabled states are set from the current values while each
 * dialog is being built, once the controls concerned exist.
 */
#include "U_frmfiltro.h"
#include "Zelingua.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "Dati.h"
#include "Radiog.h"
#include "U_impostazioni.h"
#include "U_limitimodello.h"
#include "U_ricalcolo.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Zecheck.h"
#include "Zeedit.h"

namespace {

QPushButton* Pulsante(QWidget* d, const char* nome, const QString& testo) {
    auto* b = new QPushButton(testo, d);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}
}  // namespace

// ---------------------------------------------------------------------------
// Filter

TfrmFiltro::TfrmFiltro(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmFiltro"));
    setWindowTitle(T("Filtro sulle superfici analizzate", "Filter on the analyzed surface"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    RecordFiltroSuperfici& f = FiltroSuperficiAnalizzate;
    // Abscissae run over the whole extent, whose origin may be negative.
    const double xMin = std::min(-COORDINATA_MASSIMA, Estensione.Origine.x);
    // The limits can only widen to take in the extent: if COORDINATA_MASSIMA were 1000 and the
    // extent ran from -1500 to 800, the edits would be given -1500 to 1000.
    const double xMax = std::max(COORDINATA_MASSIMA, Estensione.Estremo.x);

    ZeCheck1 = CasellaLegata(this, "ZeCheck1", T("Coefficiente di sicurezza compreso tra ", "Safety factor between"),
                             &f.FiltraCoefficiente);
    ZeCheck2 = CasellaLegata(this, "ZeCheck2", T("X valle compresa tra ", "X downstream between"), &f.FiltraXValle);
    ZeCheck3 = CasellaLegata(this, "ZeCheck3", T("X monte compresa tra ", "X upstream between"), &f.FiltraXMonte);
    ZeCheck4 = CasellaLegata(this, "ZeCheck4", T("Volume compreso tra", "Volume between"), &f.FiltraVolume);
    ZeEdit1 = EditLegato(this, "ZeEdit1", &f.CoefficienteMin, TDOUBLE, CAMPO_FILTRO_FS_MINIMO);
    ZeEdit2 = EditLegato(this, "ZeEdit2", &f.CoefficienteMax, TDOUBLE, CAMPO_FS);
    ZeEdit3 = EditLegato(this, "ZeEdit3", &f.XValleMin, TDOUBLE, LUNG1, xMin, xMax, 2);
    ZeEdit4 = EditLegato(this, "ZeEdit4", &f.XValleMax, TDOUBLE, LUNG1, xMin, xMax, 2);
    ZeEdit5 = EditLegato(this, "ZeEdit5", &f.XMonteMin, TDOUBLE, LUNG1, xMin, xMax, 2);
    ZeEdit6 = EditLegato(this, "ZeEdit6", &f.XMonteMax, TDOUBLE, LUNG1, xMin, xMax, 2);
    ZeEdit7 = EditLegato(this, "ZeEdit7", &f.VolumeMin, TDOUBLE, CAMPO_VOLUME_SUPERFICIE);
    ZeEdit8 = EditLegato(this, "ZeEdit8", &f.VolumeMax, TDOUBLE, CAMPO_VOLUME_SUPERFICIE);
    for (TZeCheck* c : {ZeCheck1, ZeCheck2, ZeCheck3, ZeCheck4}) c->OnClick = [this] { ZeCheck1Click(); };

    auto* l = new QVBoxLayout(this);
    // The sentence exists in Italian only; with Lingua at 1 the label is still created, but empty.
    auto* titolo = new QLabel(Lingua == 1 ? QString()
                                          : QStringLiteral("Consideriamo solo le superfici per cui sono soddisfatte le "
                                                           "seguenti condizioni"),
                              this);
    titolo->setObjectName(QStringLiteral("Label1"));
    l->addWidget(titolo);
    auto* g = new QGridLayout;
    const TZeCheck* caselle[] = {ZeCheck1, ZeCheck2, ZeCheck3, ZeCheck4};
    // Order matters: row i takes edit[2 * i] and edit[2 * i + 1], so row 2, the upstream abscissa,
    // takes ZeEdit5 and ZeEdit6. The caption and the unit come from the same i, so the three
    // arrays must stay in step.
    TZeEdit* edit[] = {ZeEdit1, ZeEdit2, ZeEdit3, ZeEdit4, ZeEdit5, ZeEdit6, ZeEdit7, ZeEdit8};
    const TipoUnita unita[] = {UDIM, LUNG1, LUNG1, VOLUME};
    for (int i = 0; i < 4; ++i) {
        g->addWidget(const_cast<TZeCheck*>(caselle[i]), i, 0);
        g->addWidget(edit[2 * i], i, 1);
        g->addWidget(new QLabel(T("e", "and"), this), i, 2);
        g->addWidget(edit[2 * i + 1], i, 3);
        // Both ends of a range go by the condition's caption in messages.
        for (TZeEdit* e : {edit[2 * i], edit[2 * i + 1]}) e->setAccessibleName(caselle[i]->text());
        g->addWidget(new QLabel(QString::fromStdString(EtichettaUnita(unita[i])), this), i, 4);
    }
    l->addLayout(g);
    BtApplica = Pulsante(this, "BtApplica", T("&Applica filtro", "Apply filter"));
    BtEsci = Pulsante(this, "BtEsci", T("&Esci", "Exit"));
    btHelp = Pulsante(this, "btHelp", QStringLiteral("Help"));
    BtApplica->setDefault(true);
    // The filter is switched on before the result is set to IDOK, so the code that receives the
    // result finds FiltroAttivo already at 1. BtEsci leaves it as it was.
    connect(BtApplica, &QPushButton::clicked, this, [this] {
        FiltroSuperficiAnalizzate.FiltroAttivo = 1;
        ImpostaRisultato(IDOK);
    });
    CollegaPulsante(BtEsci, IDCANCEL);
    connect(btHelp, &QPushButton::clicked, this, [] { MostraHelp(54); });
    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(BtApplica);
    riga->addWidget(BtEsci);
    riga->addWidget(btHelp);
    l->addLayout(riga);
    // No click has happened yet, so the edits are brought in line with the switches as stored.
    ZeCheck1Click();
}

// Reads the record and not the check boxes, so it depends on each box having written its field
// before it calls OnClick. A greyed pair keeps its values; only typing is barred.
void TfrmFiltro::ZeCheck1Click() {
    const RecordFiltroSuperfici& f = FiltroSuperficiAnalizzate;
    ZeEdit1->setEnabled(f.FiltraCoefficiente), ZeEdit2->setEnabled(f.FiltraCoefficiente);
    ZeEdit3->setEnabled(f.FiltraXValle), ZeEdit4->setEnabled(f.FiltraXValle);
    ZeEdit5->setEnabled(f.FiltraXMonte), ZeEdit6->setEnabled(f.FiltraXMonte);
    ZeEdit7->setEnabled(f.FiltraVolume), ZeEdit8->setEnabled(f.FiltraVolume);
}

// ---------------------------------------------------------------------------
// Sort

TfrmRiordino::TfrmRiordino(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmRiordino"));
    setWindowTitle(T("Riordino superfici", "Sort the surfaces"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    ZeCheck1 = CasellaLegata(this, "ZeCheck1", T("Riordino superfici", "Surface reordering"), &o.RiordinoSuperfici);
    // ZeCheck1Click finds the captions by position, counting from 0: 6 is "Generazione" and 7 is
    // "Superficie di base". A caption inserted before them would shift those numbers.
    RadioG1 = GruppoLegato(this, "RadioG1", T("Criterio di riordino delle superfici", " Sort criterion "),
                           {T("Coefficiente di sicurezza ", "Safety factor"),
                            T("Coeff. di sicurezza normalizzato al coeff. richiesto",
                              "Safety factor normalized to the required factor"),
                            T("Volume", "Volume"),
                            T("Coeff.sicurezza normalizzato al volume", "Safety factor normalized to the volume"),
                            T("Ascissa di valle", "Downstream abscissa"), T("Ascissa di monte", "Upstream abscissa"),
                            T("Generazione", "Generation"), T("Superficie di base", "Base area"),
                            T("Tipo combinazione", "Combination type")},
                           &o.CriterioRiordino);
    ZeCheck2 = CasellaLegata(this, "ZeCheck2", T("Valori crescrenti", "Increasing values "), &o.RiordinoCrescente);
    ZeCheck1->OnClick = [this] { ZeCheck1Click(); };
    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "btHelp", 53);
    Button1 = p.Accetta, Button2 = p.Annulla, btHelp = p.Help;
    auto* l = new QVBoxLayout(this);
    l->addWidget(ZeCheck1);
    l->addWidget(RadioG1);
    l->addWidget(ZeCheck2);
    l->addLayout(p.Riga);
    ZeCheck1Click();
}

void TfrmRiordino::ZeCheck1Click() {
    const bool attivo = OpzioniAnalisi.RiordinoSuperfici != 0;
    // Greying the group also greys the buttons inside it, whatever the loop below sets on each: Qt
    // keeps a child disabled while its parent is.
    RadioG1->setEnabled(attivo);
    ZeCheck2->setEnabled(attivo);
    const bool ntc = ContatoriLavoro.Normativa == 1 || ContatoriLavoro.Normativa == 2;
    const auto voci = RadioG1->findChildren<QRadioButton*>();
    // With Normativa at 3, for example, buttons 6 and 7 go grey and the others are left free. This
    // relies on findChildren giving the buttons in the order of the captions.
    for (int i = 0; i < voci.size(); ++i) voci[i]->setEnabled(i == 6 || i == 7 ? ntc : true);
}

// ---------------------------------------------------------------------------
// Recalculation

TfrmRicalcolo::TfrmRicalcolo(QWidget* genitore, int* metodo)
    : DialogoModale(genitore), metodo_(metodo), copia_(*metodo) {
    // metodo is read on construction and written in Chiuso, so it must not be null and must stay
    // valid until the dialog closes. The radio group is bound to copia_, so a click leaves the
    // caller's value alone.
    setObjectName(QStringLiteral("TfrmRicalcolo"));
    setWindowTitle(T("Ricalcolo", "Recalculation"));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    RadioG1 = GruppoLegato(this, "RadioG1", T("Metodo", " Method "),
                           {QStringLiteral("Fellenius"), QStringLiteral("Bishop"), QStringLiteral("Janbu"),
                            T("Janbu completo", "Janbu generalized"), QStringLiteral("Bell"),
                            QStringLiteral("Morgenstern-Price"), QStringLiteral("Spencer"), QStringLiteral("Sarma"),
                            QStringLiteral("Maksimovic"), QStringLiteral("GLE")},
                           &copia_);
    // A method analysed is offered again while a stop left surfaces it
    // never computed: the recalculation computes those alone.
    const auto voci = RadioG1->findChildren<QRadioButton*>();
    const std::array<bool, 10> daCompletare = MetodiDaCompletare();
    // Button i stands for method i, so the captions must keep the order of MetodiAbilitati and
    // MetodiAnalizzati. An enabled method is offered when it has not been analysed or still has
    // surfaces to complete; one analysed in full is greyed, and one not enabled is greyed in
    // either case.
    for (int i = 0; i < voci.size() && i < NUMERO_METODI; ++i)
        voci[i]->setEnabled(MetodiAbilitati[i] && (!MetodiAnalizzati[i] || daCompletare[static_cast<size_t>(i)]));
    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", nullptr, 0);
    Button1 = p.Accetta, Button2 = p.Annulla;
    auto* l = new QVBoxLayout(this);
    l->addWidget(RadioG1);
    l->addLayout(p.Riga);
}

void TfrmRicalcolo::Chiuso(int risultato) {
    // Only Accept hands the method back: Cancel leaves the current one.
    if (risultato == IDOK) *metodo_ = copia_;
}
