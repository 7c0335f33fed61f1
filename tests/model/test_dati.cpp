/*
 * Checks how a project and its results are created, reset and released through the program's
 * global records. The fixture puts a new project in place before each test and frees it
 * afterwards, because all tests share the same globals. Most tests follow one pattern: make the
 * globals differ from their starting values, call LiberaDati, NuovoLavoro, AzzeraRisultati or
 * AnnullaRisultati, then compare each global with what should be cleared or kept. Whether results
 * are marked present matters: with them the error list is emptied, without them it survives.
 * Others check the legend rectangles and drawing scale, which follow from the extent.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Dati.h"
#include "U_accelerogrammavorn.h"
#include "U_cerchiorott.h"
#include "U_errori.h"
#include "U_frel.h"
#include "U_gestionedidascalie.h"
#include "U_gestionedisegno.h"
#include "U_parametri.h"
#include "U_pendio.h"
#include "U_striscia.h"
#include "U_superficirottura.h"
#include "U_tirante.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"

namespace {

// Every test starts from a new project and leaves nothing allocated.
class Dati : public ::testing::Test {
protected:
    // The language goes first because NuovoLavoro takes the soil names from it. LiberaDati and
    // AzzeraRisultati clear whatever an earlier test left in the globals before the new project is
    // built.
    void SetUp() override {
        Lingua = 0;
        LiberaDati();
        AzzeraRisultati();
        NuovoLavoro();
    }
    // Tests switch Lingua to 1 and a failed assertion can leave it there, so it is put back here
    // as well as in SetUp.
    void TearDown() override {
        Lingua = 0;
        AzzeraRisultati();
        LiberaDati();
    }
};

// Results as an analysis leaves them: two surfaces, a grid, slices, errors.
void CreaRisultati() {
    // This flag must be set along with the data: without it AzzeraRisultati keeps the error list
    // and the header instead of clearing them.
    ContatoriLavoro.RisultatiPresenti = 1;
    IntestazioneRisultati.SuperficieMinimo = 1;
    IntestazioneRisultati.MagliaPresente = 1;
    SuperficiAnalizzate.Ridimensiona(2);
    SuperficiAnalizzate[0].polilinea.Aggiungi(PuntoR(1, 2));
    // ASSERT_EQ returns from this helper alone, which is why it must return void. If the
    // allocation fails, the calling test still goes on, with the results only partly built.
    ASSERT_EQ(1, AllocaMagliaCentri(3, 4));
    // The array passes to the global pointer and the test never deletes it. The count on the next
    // line has to match the array's length.
    StrisceCorrenti = new cStriscia[3];
    NumeroStrisceCorrenti = 3;
    AggiungiErrore(1101, 3, 0);
    ErroriAnalisi = 1;
    RisultatiVisualizzati = 1;
    MetodiAnalizzati[2] = 1;
    MetodiStampa[2] = 1;
    MetodiDettaglio[2] = 1;
    // The filter and the method choices are set by hand to values other than zero, so that finding
    // zero after the reset proves that they were cleared.
    FiltroSuperficiAnalizzate.FiltroAttivo = 1;
    FiltroSuperficiAnalizzate.SuperficiFiltrate = 2;
    ProfiloLavoro.Aggiungi(PuntoR(0, 0));
}

}  // namespace

TEST_F(Dati, NuovoLavoroBuildsFiveNumberedSoilsInEitherLanguage) {
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        LiberaDati();
        NuovoLavoro();
        ASSERT_EQ(5, ContatoriLavoro.NumeroTerreni);
        ASSERT_NE(nullptr, Terreni);
        const char* nomi[2][5] = {{"Terreno  1", "Terreno  2", "Terreno  3", "Terreno  4", "Terreno  5"},
                                  {"Soil  1", "Soil  2", "Soil  3", "Soil  4", "Soil  5"}};
        // Soils 3 and 4 by the colour rule: red (50 i + 50) mod 256, green
        // max(50, (i mod 5) 70) mod 256, blue max(40, (i div 2) 12) mod 256.
        const TColor colori[5] = {64000, 65535, 33535, 200 + 256 * 210 + 65536 * 40, 250 + 256 * 24 + 65536 * 40};
        // Worked for index 4: red is 250, green is 280 mod 256 = 24, blue is max(40, 24) = 40. The
        // green's floor of 50 applies before the modulo, so the final value can be below 50. Red
        // sits in the low byte of the colour.
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_STREQ(nomi[lingua][i], Terreni[i].Nome);
            EXPECT_EQ(colori[i], Terreni[i].Colore);
            EXPECT_EQ(MATERIALE_TERRENO, Terreni[i].TipoMateriale);
            EXPECT_EQ(1800, Terreni[i].PesoVolume);
            EXPECT_EQ(2000, Terreni[i].PesoVolumeSaturo);
            EXPECT_EQ(30, Terreni[i].AngoloAttrito);
            EXPECT_EQ(0.4, Terreni[i].CoesioneTotale);
            EXPECT_EQ(0.0, Terreni[i].Coesione);
            EXPECT_EQ(0.7, Terreni[i].D);
            EXPECT_EQ(29, Terreni[i].AngoloResiduo);
            EXPECT_EQ(0.0, Terreni[i].Riservato12);  // the record's own 1.0 defaults are cleared
        }
    }
    Lingua = 1;
    // The default soil carries the bare name, without the number that NuovoLavoro adds, and the
    // language is read at each call.
    EXPECT_STREQ("Soil", TerrenoPredefinito().Nome);
    Lingua = 0;
    EXPECT_STREQ("Terreno", TerrenoPredefinito().Nome);
}

TEST_F(Dati, NuovoLavoroResetsTheProjectRecords) {
    // A project that differs everywhere.
    ContatoriLavoro.Normativa = 0;
    InizializzaCoefficientiParzialiSisma(CoefficientiParzialiSismici);
    // This confirms that the starting state really differs: the same coefficient must be 1.0 after
    // NuovoLavoro.
    EXPECT_EQ(1.25, CoefficientiParzialiSismici[CP_GAMMA_TAN_PHI]);
    std::strcpy(DatiGenerali.Ditta, "Ditta");
    OpzioniAnalisi.MetodoCorrente = 7;
    OpzioniCalcolo.CalcoloStatico = 0;
    CondizioniEsclusione.LimiteVolume = 9;
    Estensione.Larghezza = 300;
    ImpostazioniUnita.Forza1 = 2;
    LavoroModificato = 1;
    Impaginatore.Scala = 100;
    EstremiAnalisi.AnalisiInterrotta = CodiceInterruzione({1, 3});

    LiberaDati();
    NuovoLavoro();

    // The seismic set takes the column of design code 2 whatever the code was.
    const double sismici[12] = {1.0, 1.0, 0.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.2, 1.0, 1.3, 0.0};
    const double statici[12] = {1.0, 1.0, 0.0, 1.3, 1.25, 1.25, 1.4, 1.0, 1.1, 1.0, 1.3, 0.0};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(sismici[i], CoefficientiParzialiSismici[i]) << i;
        EXPECT_EQ(statici[i], CoefficientiParzialiStatici[i]) << i;
    }
    EXPECT_EQ(2, ContatoriLavoro.Normativa);
    EXPECT_STREQ("Stabilizzazione pendio", DatiGenerali.Progetto);
    EXPECT_STREQ("", DatiGenerali.Ditta);
    EXPECT_EQ(0, OpzioniAnalisi.MetodoCorrente);
    EXPECT_EQ(1, OpzioniCalcolo.CalcoloStatico);
    EXPECT_EQ(2.0, CondizioniEsclusione.LimiteVolume);
    EXPECT_EQ(100, Estensione.Larghezza);
    EXPECT_EQ(50, Estensione.Altezza);
    EXPECT_EQ(PuntoR(100, 50), Estensione.Estremo);
    EXPECT_EQ(RecordUnita{}, ImpostazioniUnita);
    EXPECT_EQ(0, LavoroModificato);
    EXPECT_EQ(500, Impaginatore.Scala);
    EXPECT_EQ(100, ScalaDisegno);
    EXPECT_FALSE(InterruzioneRisultati().Presente());
    // An empty model on the extent corners.
    EXPECT_EQ(4, Pendio.Punti.count);
    EXPECT_EQ(0, Pendio.NumeroSuperfici);
    EXPECT_EQ(PuntoR(100, 50), Pendio.Vertice2);

    // Without LiberaDati before it the old soils array is released, not lost
    // (the sanitizer build checks).
    NuovoLavoro();
    EXPECT_NE(nullptr, Terreni);
}

// The state around the project, dirtied everywhere, is the program's start
// again after NuovoLavoro, the parts registered by the windows with it.
TEST_F(Dati, NuovoLavoroStartsTheStateAroundTheProjectAsTheProgramStarts) {
    // The defaults are copied before anything is changed, so the check on PassiXA below compares
    // with the state SetUp produced and not with a number written here.
    const RecordOpzioniGeneraSuperfici generazione = OpzioniGeneraSuperfici;
    // Nothing in this test unregisters the callback, so it can still run in later tests. Static
    // storage keeps the vector valid for it, and also lets the lambda use it without a capture.
    static std::vector<ContornoProgetto> parti;
    parti.clear();
    RegistraContornoProgetto([](ContornoProgetto p) { parti.push_back(p); });
    FiltroSuperficiAnalizzate.FiltroAttivo = 1;
    FiltroSuperficiAnalizzate.SuperficiFiltrate = 5;
    FiltroSuperficiAnalizzate.FiltraVolume = 1;
    MetodiDettaglio[1] = 1;
    TempoAnalisi = 12.5;
    ModoListaErrori = 1;
    AggiungiErrore(1101, 3, 0);
    ModoListaErrori = 0;
    SelezioneGrafica = 2;
    StrisciaCorrente = InterventoCorrente = SelezioneRiservata = SelezioneInputGrafico = 3;
    PuntoInputGrafico1 = PuntoR(4, 5);
    VistaRisultati.Vista = 7;
    TipoDiagrammaFS = 3;
    OpzioniGeneraSuperfici.PassiXA = 99;
    OrigineDisegno = PuntoR(-20, 8);
    ScalaDisegno = 10;

    LiberaDati();
    NuovoLavoro();

    // The whole vector is compared, so LiberaDati and NuovoLavoro together must notify exactly
    // once, with Tutto.
    EXPECT_EQ(std::vector<ContornoProgetto>{ContornoProgetto::Tutto}, parti);
    EXPECT_EQ(0, FiltroSuperficiAnalizzate.FiltroAttivo);
    EXPECT_EQ(0, FiltroSuperficiAnalizzate.SuperficiFiltrate);
    EXPECT_EQ(0, FiltroSuperficiAnalizzate.FiltraVolume);
    EXPECT_EQ(0, MetodiDettaglio[1]);
    EXPECT_EQ(0.0, TempoAnalisi);
    EXPECT_EQ(0, ElencoErrori.count);
    EXPECT_EQ(0, SelezioneGrafica);
    // Here the reset value is -1, while SelezioneGrafica goes back to 0.
    EXPECT_EQ(-1, StrisciaCorrente);
    EXPECT_EQ(-1, InterventoCorrente);
    EXPECT_EQ(-1, SelezioneRiservata);
    EXPECT_EQ(-1, SelezioneInputGrafico);
    EXPECT_EQ(PuntoR(0, 0), PuntoInputGrafico1);
    EXPECT_EQ(0, VistaRisultati.Vista);
    EXPECT_EQ(0, TipoDiagrammaFS);
    EXPECT_EQ(generazione.PassiXA, OpzioniGeneraSuperfici.PassiXA);
    EXPECT_EQ(PuntoR(0, 0), OrigineDisegno);
    EXPECT_EQ(100, ScalaDisegno);
    // Dropping results resets the results' part alone.
    parti.clear();
    SelezioneGrafica = 2;
    AzzeraRisultati();
    EXPECT_EQ(std::vector<ContornoProgetto>{ContornoProgetto::Risultati}, parti);
    EXPECT_EQ(2, SelezioneGrafica);
}

TEST_F(Dati, LegendPlacesFollowTheExtentAndTheScale) {
    // Extent (0, 0)-(100, 50), scale 100.
    const RecordOpzioniGriglia& g = OpzioniGriglia;
    // The extent times the scale is 10000 x 5000 drawing units, so the sides at 8000 and 9500 lie
    // at 80% and 95% of the width. The legend box below ends at 5000, the full height.
    EXPECT_EQ(TRect(8000, 200, 9500, 400), g.RiquadroMappa);
    EXPECT_EQ(TRect(0, 4990, 10, 5000), g.RiquadroLegenda);
    EXPECT_EQ(1000, g.RiquadroFS.Left);
    EXPECT_EQ(4000, g.RiquadroFS.Bottom);
    EXPECT_EQ(1, g.MostraDidascalie);
    EXPECT_EQ(12900351, g.ColoreFillDiagrammi);
    EXPECT_EQ(16777215, g.SfondoDiagrammi);
    EXPECT_EQ(2, g.FillaturaDiagrammi);
}

TEST_F(Dati, DrawingScaleByExtent) {
    // The larger side decides: below 200 the scale is 100, from 200 to below 400 it is 50, from
    // 400 it is 10. So 100 x 399 gives 50 and 100 x 400 gives 10.
    struct Caso {
        double larghezza, altezza, scala;
    } casi[] = {{100, 50, 100}, {199.9, 199.9, 100}, {200, 100, 50}, {300, 100, 50},
                {100, 399, 50}, {400, 100, 10},      {100, 400, 10}, {1000, 1000, 10}};
    for (const Caso& c : casi) {
        Estensione.Larghezza = c.larghezza;
        Estensione.Altezza = c.altezza;
        // Set again for each case, because ImpostaScalaDisegno clears the modified flag and both
        // selections every time.
        LavoroModificato = 1;
        StrisciaCorrente = InterventoCorrente = 3;
        ImpostaScalaDisegno(0);
        EXPECT_EQ(c.scala, ScalaDisegno) << c.larghezza << " x " << c.altezza;
        EXPECT_EQ(0, LavoroModificato);
        EXPECT_EQ(-1, StrisciaCorrente);
        EXPECT_EQ(-1, InterventoCorrente);
    }
}

// Results marked absent (an undo in the graphical input) leave their error
// list and header to be read, but not their filter and the report's choice
// of methods, which would apply to the next results.
TEST_F(Dati, AzzeraRisultatiWithoutResultsKeepsTheErrorsAndDropsTheFilter) {
    // SetUp leaves no results present, so this error and the header values below belong to no
    // result set.
    AggiungiErrore(1101, 3, 0);
    IntestazioneRisultati.NumeroCalcolate = 7;
    IntestazioneRisultati.FSMinimo = 1.5;
    SuperficieCorrente = 5;
    FiltroSuperficiAnalizzate.FiltroAttivo = 1;
    FiltroSuperficiAnalizzate.SuperficiFiltrate = 5;
    MetodiStampa[6] = 1;
    AzzeraRisultati();
    EXPECT_EQ(0, FiltroSuperficiAnalizzate.FiltroAttivo);
    EXPECT_EQ(0, FiltroSuperficiAnalizzate.SuperficiFiltrate);
    EXPECT_EQ(0, MetodiStampa[6]);
    EXPECT_EQ(1, NumeroErrori);
    EXPECT_EQ(7, IntestazioneRisultati.NumeroCalcolate);
    EXPECT_EQ(1.5, IntestazioneRisultati.FSMinimo);
    EXPECT_EQ(5, SuperficieCorrente);
    // AnnullaRisultati goes further than AzzeraRisultati and resets the current surface, yet
    // without results present it too keeps the errors.
    AnnullaRisultati();
    EXPECT_EQ(0, SuperficieCorrente);
    EXPECT_EQ(1, NumeroErrori);
    // TearDown's AzzeraRisultati would keep this error, as shown above, so the test removes it
    // itself.
    PulisciErrori();
}

TEST_F(Dati, AzzeraRisultatiReleasesEveryResult) {
    CreaRisultati();
    EstremiAnalisi.AnalisiInterrotta = CodiceInterruzione({2, 5});
    // Asserted before the window hook is replaced, so an early return here cannot leave the hook
    // pointing at the test's lambda.
    ASSERT_TRUE(InterruzioneRisultati().Presente());
    int chiusure = 0;
    // The hook is a plain function pointer, so its lambda cannot capture the local counter and
    // reaches it through this static pointer. The pointer is assigned separately, since a static
    // is initialised only on the first run.
    static int* contatore = nullptr;
    contatore = &chiusure;
    void (*precedente)() = DistruggiFinestraErrori;
    DistruggiFinestraErrori = [] { ++*contatore; };

    AnnullaRisultati();
    // The old hook must be back before the test ends, since the lambda writes to a local variable
    // of this function.
    DistruggiFinestraErrori = precedente;

    EXPECT_EQ(1, chiusure);
    EXPECT_EQ(0, ContatoriLavoro.RisultatiPresenti);
    EXPECT_EQ(nullptr, SuperficiAnalizzate);
    EXPECT_EQ(nullptr, MagliaCentri);
    EXPECT_EQ(0, RigheMagliaCentri);
    EXPECT_EQ(nullptr, StrisceCorrenti);
    EXPECT_EQ(0, NumeroStrisceCorrenti);
    EXPECT_EQ(0, NumeroErrori);
    EXPECT_EQ(0, ErroriAnalisi);
    EXPECT_EQ(0, RisultatiVisualizzati);
    EXPECT_EQ(0, MetodiAnalizzati[2]);
    EXPECT_EQ(0, MetodiStampa[2]);
    EXPECT_EQ(0, MetodiDettaglio[2]);
    EXPECT_EQ(0, FiltroSuperficiAnalizzate.FiltroAttivo);
    EXPECT_EQ(0, FiltroSuperficiAnalizzate.SuperficiFiltrate);
    EXPECT_EQ(0, ProfiloLavoro.nVertici);
    EXPECT_EQ(0, IntestazioneRisultati.NumeroSuperfici);
    EXPECT_EQ(0, IntestazioneRisultati.SuperficieMinimo);
    EXPECT_EQ(0, IntestazioneRisultati.MagliaPresente);
    EXPECT_FALSE(InterruzioneRisultati().Presente());
    EXPECT_EQ(0, SuperficieCorrente);
}

TEST_F(Dati, LiberaDatiReleasesWhatTheProjectOwns) {
    DIDASCALIA d;
    Didascalie.Aggiungi(d);
    DisegnoImpaginato disegno;
    disegno.Inizializza();
    Impaginatore.AggiungiDisegno(disegno);
    ContatoriLavoro.NumeroAccelerogrammi = 2;
    ASSERT_EQ(1, AllocaAccelerogrammi(2));
    Accelerogrammi[1].NumeroValori = 1;
    // Only the second record gets buffers. They come from calloc, so whatever releases them has to
    // use free and not delete.
    Accelerogrammi[1].Tempi = static_cast<double*>(std::calloc(1, sizeof(double)));
    Accelerogrammi[1].Valori = static_cast<CampioneAccelerogramma*>(std::calloc(1, sizeof(CampioneAccelerogramma)));
    cPolilinea l;
    l.Aggiungi(PuntoR(0, 20));
    l.Aggiungi(PuntoR(100, 30));
    SuperficiRottura.Aggiungi(l);
    // Moved away from the default (100, 50), so the check on Vertice2 shows that the rebuilt model
    // reads the current extent.
    Estensione.Estremo = PuntoR(80, 40);
    LiberaDati();

    EXPECT_EQ(0, Didascalie.count);
    EXPECT_EQ(0, Impaginatore.NumeroDisegni);
    EXPECT_EQ(nullptr, Terreni);
    EXPECT_EQ(nullptr, Accelerogrammi);
    EXPECT_TRUE(SuperficiRottura.Vuota());
    // The model is rebuilt empty on the current extent.
    EXPECT_EQ(4, Pendio.Punti.count);
    EXPECT_EQ(PuntoR(80, 40), Pendio.Vertice2);
    // Brings the count back in line with the null array before TearDown calls LiberaDati a second
    // time.
    ContatoriLavoro.NumeroAccelerogrammi = 0;
}

TEST_F(Dati, LiberaResistenzeInterventiEmptiesTheAnchorDiagram) {
    // The model takes over the anchor and the test never deletes it. Reading it after the call
    // relies on LiberaResistenzeInterventi emptying the diagram while leaving the anchor itself in
    // place.
    cTirante* t = new cTirante(PuntoR(45, 30));
    t->Diagramma.AggiungiXY(1, 2);
    Pendio.AggiungiIntervento(0, t);
    LiberaResistenzeInterventi();
    EXPECT_EQ(0, t->Diagramma.count);
}
