// The report options dialog driven as the user does: the lists follow the
// modes, "Critica" checks the critical surface of the results, design
// code 0 has no case items or tags, "Accetta" writes the lists and methods,
// "Annulla" keeps a changed mode with the old lists, the "..." button ticks
// the surfaces the filter passes, and "Opzioni" of the generation dialog
// opens it.
#include <QCheckBox>
#include <QListWidget>

#include "../../dialogs/settings/AiutiImpostazioni.h"
#include "Dati.h"
#include "Radiog.h"
#include "Relazionevorn.h"
#include "U_cerchiorott.h"
#include "U_frel.h"
#include "U_frmfiltro.h"
#include "U_frmgenrel.h"
#include "U_frmopzrel.h"

namespace {

// Row indices into the per-method arrays: factors, states, summaries and the check boxes of the
// dialog share them.
constexpr int BISHOP = 1, JANBU = 2;

// The results are filled in by hand instead of by an analysis, so the summaries have to be kept in
// agreement with the factors: changing one factor can call for a new minimum, maximum or count.
class OpzioniRelazione : public ConApplicazione, public ::testing::Test {
protected:
    // Four surfaces: factors by Bishop and Janbu, cases PC, A2M2, PC, A2M2;
    // the lowest summary factor is Janbu's, on surface 3, the critical
    // surface of the results (Janbu the current method).
    void SetUp() override {
        // The list shows the lower factor of each surface: 1.350 for the first (Janbu under
        // Bishop's 1.4) and 1.600 for the fourth.
        const double bishop[] = {1.4, 1.3, 1.5, 1.6}, janbu[] = {1.35, 1.45, 1.2, 1.7};
        SuperficiAnalizzate.Ridimensiona(4);
        IntestazioneRisultati.NumeroCalcolate = 4;
        ContatoriLavoro.RisultatiPresenti = 1;
        for (int i = 0; i < 4; ++i) {
            CerchioCritico& c = SuperficiAnalizzate[i];
            c.colonneFS = 1;
            // The factor table must be allocated, with its column count already set, before the
            // lines below write into it.
            ASSERT_EQ(c.AllocaRisultati(), 1);
            c.fs[BISHOP][0] = bishop[i];
            c.fs[JANBU][0] = janbu[i];
            c.stato[BISHOP] = c.stato[JANBU] = 1;
            // Gives 0, 1, 0, 1; the list labels case 0 [PC] and case 1 [A2M2].
            c.caso = i % 2;
            // The starting abscissas 10, 11, 12 and 13 appear in the list and are what the filter
            // test separates; the end points are all alike.
            c.estremoIniziale = PuntoR(10 + i, 20);
            c.estremoFinale = PuntoR(60, 40);
            c.area = 100;
        }
        // The fourth surface has no valid Janbu result, which is why Janbu's summary below counts
        // 3 surfaces and has 1.45 as its highest factor, not 1.7.
        SuperficiAnalizzate[3].stato[JANBU] = 0;
        MetodiAnalizzati[BISHOP] = MetodiAnalizzati[JANBU] = 1;
        // In order: lowest factor, its surface, highest factor, its surface, number of surfaces.
        // Surfaces count from 0, so Bishop's 1.3 is at index 1, listed as number 2.
        RiepilogoMetodo[BISHOP] = {1.3, 1, 1.6, 3, 4};
        RiepilogoMetodo[JANBU] = {1.2, 2, 1.45, 1, 3};
        IntestazioneRisultati.FSMinimo = 1.2;
        IntestazioneRisultati.SuperficieMinimo = 2;
        MetodiStampa[BISHOP] = 1;
    }
    // Results, selections and method choices are globals that outlive the fixture; left filled,
    // they would decide what the next dialog shows at its opening.
    void TearDown() override {
        LiberaSuperficiRisultato();
        Relazione.SuperficiStampa.Svuota();
        Relazione.SuperficiDettaglio.Svuota();
        AzzeraMetodiRelazione();
    }
};

// Gives 1 for a ticked row and 0 for any other, the same form as the selection lists of Relazione,
// so both compare with the same literals.
std::vector<int> Spunte(QListWidget* l) {
    std::vector<int> v;
    for (int i = 0; i < l->count(); ++i) v.push_back(l->item(i)->checkState() == Qt::Checked);
    return v;
}

std::vector<int> Valori(const Lista<int>& l) { return std::vector<int>(l.items, l.items + l.count); }

}  // namespace

TEST_F(OpzioniRelazione, ListsFollowTheModes) {
    // Set before the dialog is built, because the case items and the tags in the list depend on
    // it.
    ContatoriLavoro.Normativa = 2;
    Relazione.ModoSuperfici = 0;
    Relazione.ModoDettagli = 0;
    TfrmOpzRel d;
    SalvaSchermataDialogo(&d, QStringLiteral("relazione_opzioni"));
    EXPECT_EQ(d.Lista1->item(0)->text(), QStringLiteral("1   1.350    10.0  [PC]"));
    EXPECT_EQ(d.Lista1->item(3)->text(), QStringLiteral("4   1.600    13.0  [A2M2]"));
    EXPECT_EQ(Spunte(d.Lista1), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(Spunte(d.Lista2), (std::vector<int>{0, 0, 1, 0})) << "Critica: the results' critical surface";
    EXPECT_TRUE(d.Metodi1[BISHOP]->isChecked());
    EXPECT_FALSE(d.Metodi1[JANBU]->isChecked());
    // Method 0 was not marked as analysed in SetUp, so it cannot be chosen.
    EXPECT_FALSE(d.Metodi1[0]->isEnabled());
    struct Caso {
        TRadioG* gruppo;
        int voce;
        QListWidget* lista;
        std::vector<int> spunte;
        bool listaAttiva, filtroAttivo;
    };
    // The rows run one after the other on the same dialog, so the last row of each group leaves
    // the modes checked at the end, 4 and 0. The second group has "Critica" in front, which shifts
    // its numbers by one: PC is item 2 in the first group and item 3 in the second.
    for (const Caso& c : std::vector<Caso>{{d.RadioG1, 2, d.Lista1, {1, 0, 1, 0}, false, false},
                                           {d.RadioG1, 3, d.Lista1, {0, 1, 0, 1}, false, false},
                                           {d.RadioG1, 1, d.Lista1, {0, 0, 0, 0}, true, false},
                                           {d.RadioG1, 4, d.Lista1, {0, 0, 0, 0}, false, true},
                                           {d.RadioG2, 1, d.Lista2, {1, 1, 1, 1}, false, false},
                                           {d.RadioG2, 4, d.Lista2, {0, 1, 0, 1}, false, false},
                                           {d.RadioG2, 2, d.Lista2, {0, 0, 0, 0}, true, false},
                                           {d.RadioG2, 5, d.Lista2, {0, 0, 0, 0}, false, true},
                                           {d.RadioG2, 0, d.Lista2, {0, 0, 1, 0}, false, false}}) {
        SCOPED_TRACE(c.voce);
        c.gruppo->ClickVoce(c.voce);
        EXPECT_EQ(Spunte(c.lista), c.spunte);
        EXPECT_EQ(c.lista->isEnabled(), c.listaAttiva);
        EXPECT_EQ((c.lista == d.Lista1 ? d.Button3 : d.Button4)->isEnabled(), c.filtroAttivo);
    }
    EXPECT_EQ(Relazione.ModoSuperfici, 4);
    EXPECT_EQ(Relazione.ModoDettagli, 0);
}

TEST_F(OpzioniRelazione, CodeZeroHasNoCaseItemsOrTags) {
    ContatoriLavoro.Normativa = 0;
    TfrmOpzRel d;
    // The tag is empty but the two spaces before it stay, so the expected text ends with them.
    EXPECT_EQ(d.Lista1->item(1)->text(), QStringLiteral("2   1.300    11.0  "));
    for (auto [g, voci] : {std::pair{d.RadioG1, std::vector<int>{2, 3}}, std::pair{d.RadioG2, std::vector<int>{3, 4}}})
        for (int v : voci) EXPECT_FALSE(g->findChild<QWidget*>(QStringLiteral("voce%1").arg(v))->isEnabled()) << v;
    // The item beside the disabled ones stays usable, which shows that the group as a whole was
    // not switched off.
    EXPECT_TRUE(d.RadioG1->findChild<QWidget*>(QStringLiteral("voce1"))->isEnabled());
}

TEST_F(OpzioniRelazione, AcceptWritesCancelKeepsTheListsWithTheNewMode) {
    ContatoriLavoro.Normativa = 2;
    Relazione.ModoSuperfici = 0;
    Relazione.ModoDettagli = 0;
    {
        RisponditoreScritto r;
        r.Rispondi([](RichiestaModale& q) {
            auto* d = static_cast<TfrmOpzRel*>(q.dialogo);
            // The mode has to be chosen before the tick: entering it clears the list, and a tick
            // set earlier would be lost.
            d->RadioG1->ClickVoce(1);  // Seleziona
            d->Lista1->item(1)->setCheckState(Qt::Checked);
            d->Metodi1[JANBU]->click();
            d->Metodi2[BISHOP]->click();
            PremiPulsante(q.dialogo, "Button1");
            return 0;
        });
        TfrmOpzRel d;
        // Blocks until the answer above presses Button1; the dialog the answer receives is this
        // same d.
        EXPECT_EQ(d.ShowModal(), IDOK);
    }
    EXPECT_EQ(Valori(Relazione.SuperficiStampa), (std::vector<int>{0, 1, 0, 0}));
    // The detail mode was left at 0, so accepting writes the automatic choice, the critical
    // surface at index 2.
    EXPECT_EQ(Valori(Relazione.SuperficiDettaglio), (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(MetodiStampa[JANBU], 1);
    EXPECT_EQ(MetodiDettaglio[BISHOP], 1);
    // The hand selection holds for these results when the report is made.
    AggiornaSelezioniRelazione();
    EXPECT_EQ(Valori(Relazione.SuperficiStampa), (std::vector<int>{0, 1, 0, 0}));
    {
        RisponditoreScritto r;
        r.Rispondi([](RichiestaModale& q) {
            auto* d = static_cast<TfrmOpzRel*>(q.dialogo);
            // Item 0 ticks all four surfaces in the dialog, yet Button2 leaves the stored list at
            // {0, 1, 0, 0} and Janbu still chosen.
            d->RadioG1->ClickVoce(0);
            d->Metodi1[JANBU]->click();
            PremiPulsante(q.dialogo, "Button2");
            return 0;
        });
        TfrmOpzRel d;
        d.ShowModal();
    }
    EXPECT_EQ(Relazione.ModoSuperfici, 0) << "the mode is written at once";
    EXPECT_EQ(Valori(Relazione.SuperficiStampa), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(MetodiStampa[JANBU], 1);
}

TEST_F(OpzioniRelazione, FilterTicksThePassingSurfacesFromTheGenerationDialog) {
    ContatoriLavoro.Normativa = 2;
    Relazione.ModoSuperfici = 4;  // Definisci
    FiltroSuperficiAnalizzate = RecordFiltroSuperfici();
    FiltroSuperficiAnalizzate.FiltraXValle = 1;
    // Of the starting abscissas 10, 11, 12 and 13 only 11 and 12 lie between 10.5 and 12.5, hence
    // the expected ticks {0, 1, 1, 0}.
    FiltroSuperficiAnalizzate.XValleMin = 10.5;
    FiltroSuperficiAnalizzate.XValleMax = 12.5;
    // Filled from inside the answer, because the options dialog is already closed when the command
    // returns.
    std::vector<int> spunte;
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        PremiPulsante(q.dialogo, "Button1");  // "Opzioni"
        PremiPulsante(q.dialogo, "btAnnulla");
        return 0;
    });
    r.Rispondi([&](RichiestaModale& q) {
        auto* d = static_cast<TfrmOpzRel*>(q.dialogo);
        EXPECT_EQ(Spunte(d->Lista1), (std::vector<int>{0, 0, 0, 0}));
        // Opens the filter dialog, the third modal level, and returns once BtApplica has closed
        // it, so the next line already reads the filtered ticks.
        d->Button3->click();
        spunte = Spunte(d->Lista1);
        PremiPulsante(q.dialogo, "Button2");
        return 0;
    });
    r.Rispondi([](RichiestaModale& q) {
        PremiPulsante(q.dialogo, "BtApplica");
        return 0;
    });
    ComandoGeneraRelazione(nullptr);
    EXPECT_EQ(r.Richieste(), (std::vector<QString>{QStringLiteral("TfrmGenRel"), QStringLiteral("TfrmOpzRel"),
                                                   QStringLiteral("TfrmFiltro")}));
    EXPECT_EQ(spunte, (std::vector<int>{0, 1, 1, 0}));
    // TearDown does not reset the filter or the hidden marks, so both are cleared here, while the
    // surfaces still exist.
    FiltroSuperficiAnalizzate = RecordFiltroSuperfici();
    for (int i = 0; i < 4; ++i) SuperficiAnalizzate[i].nascostoFiltro = 0;
}
