/*
 * Checks the resistance that the analysis gives to retaining works standing in a slope: walls,
 * gabions, piles under a wall and sheet piles. The fixture builds one flat soil layer in the
 * global model, each test adds works to it, runs either one resistance routine or the whole step,
 * and reads the results back from the work itself. Weights, moments about the toe and base sliding
 * are compared with values worked out from the geometry. The later tests cover how the step ends
 * on a failure, on a stop request and when the user supplies the resistance. Options, error list
 * and surfaces are global, so the fixture resets them around every test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Analisi.h"
#include "Dati.h"
#include "Pl_avanzamento.h"
#include "ProgettoEsempio.h"
#include "U_cerchiorott.h"
#include "U_errori.h"
#include "U_gradone.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_resistenzainterventi.h"
#include "U_tirante.h"

namespace {

const double GRADI = 3.14159265358979323846 / 180.0;

// Flat ground at y = 10 over one stratum of soil 0: unit weight 1800,
// friction angle 30 degrees, cohesion 0.1 kg/cm².
class ResistenzaInterventiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The copy must be taken before the defaults overwrite the options, because TearDown puts
        // it back for the tests that follow.
        opzioni_ = OpzioniAnalisi;
        InizializzaOpzioniAnalisi(OpzioniAnalisi);
        Modello({{0, 10}, {100, 10}}, {{{{0, 0}, {100, 0}, {100, 10}, {0, 10}}, 0}});
        Terreni[0].PesoVolume = 1800;
        Terreni[0].AngoloAttrito = 30;
        Terreni[0].Coesione = 0.1;
        PulisciErrori();
        ErroriAnalisi = 0;
    }
    void TearDown() override {
        OpzioniAnalisi = opzioni_;
        PulisciErrori();
        ErroriAnalisi = 0;
        LiberaSuperficiAnalizzate();
    }
    // Returns the pointer it was given, with its concrete type, so a test can change the work
    // after adding it and read the results from the same object that Pendio works on.
    template <class T>
    T* Aggiungi(T* intervento) {
        Pendio.AggiungiIntervento(0, intervento);
        return intervento;
    }
    // A few records standing for the generated surfaces.
    static void SuperficiFittizie() {
        // Gives the list something to lose: the tests of a run that ends early then see
        // SuperficiAnalizzate go from three records to null.
        SuperficiAnalizzate.Ridimensiona(3);
    }

    // Declared before analisi_, so the sample project is built first and destroyed last.
    ProgettoEsempio progetto_;
    AnalisiPendio analisi_{0};

private:
    RecordOpzioniAnalisi opzioni_;
};

// Interruption handlers whose message pass asks for a stop at once.
class InterruzioneImmediata {
public:
    InterruzioneImmediata() {
        // With an interval of 0 no waiting time should hold back the message pass, whose handler
        // raises the stop flag.
        ImpostaIntervalloInterruzione(0);
        precedente_ =
            ImpostaGestoreInterruzione({[](const std::string&) {}, [] {}, [] { RichiestaInterruzione = 1; }});
    }
    ~InterruzioneImmediata() {
        ImpostaGestoreInterruzione(precedente_);
        ImpostaIntervalloInterruzione(30);
        // The flag is global: left at 1, it would carry the stop request into the next test.
        RichiestaInterruzione = 0;
    }

private:
    GestoreInterruzione precedente_;
};

}  // namespace

TEST_F(ResistenzaInterventiTest, WallWeightMomentAndBaseSliding) {
    // Facing 0.3 x 3 from x 49.7 to 50, foundation 2.5 x 0.5 from the toe
    // at 48.5 to 51; the soil above the heel 1 x 3 from 50 to 51.
    cMuro* muro = Aggiungi(new cMuro(PuntoR(50, 10)));
    ASSERT_DOUBLE_EQ(muro->LunghezzaFondazione, 2.5);
    ASSERT_DOUBLE_EQ(muro->Sagoma.Vertice(4)->x, 48.5);
    ResistenzaMuro(analisi_, muro);

    // The soil on the heel weighs 1 x 3 x 1800 = 5400 kg and the wall (0.3 x 3 + 2.5 x 0.5) x 2500
    // = 5375 kg. About the toe this makes 5400 x 2 + 2500 x (0.9 x 1.35 + 1.25 x 1.25) = 17743.75
    // kg m.
    const double blocco = 3 * 1800.0;
    const double pesoMuro = (0.9 + 1.25) * 2500.0;
    const double momento = blocco * (50.5 - 48.5) + 2500.0 * (0.9 * (49.85 - 48.5) + 1.25 * (49.75 - 48.5));
    EXPECT_NEAR(muro->MomentoStabilizzante, momento, 1e-6);
    EXPECT_NEAR(muro->AttritoBase, 30, 1e-9);
    // The factor 10000 turns kg/cm² into kg/m², so cohesion adds 1000 x 2.5 = 2500 kg to the
    // friction under wall and soil block together.
    EXPECT_NEAR(muro->ResistenzaScorrimento, std::tan(30 * GRADI) * (blocco + pesoMuro) + 0.1 * 10000 * 2.5, 1e-6);
    EXPECT_GT(muro->MomentoUltimoParamento, 0);
}

TEST_F(ResistenzaInterventiTest, GabionSlidingTakesOnlyTheirOwnWeight) {
    // Three benches 1 x 1 stepping downstream, foundation 3.4 x 0.5 from
    // 46.8 to 50.2; the soil above the base upstream of x = 50: 0.2 x 3.
    cGradone* g = Aggiungi(new cGradone(PuntoR(50, 10)));
    ASSERT_DOUBLE_EQ(g->Sagoma.Vertice(g->VerticeBaseValle)->x, 46.8);
    ASSERT_DOUBLE_EQ(g->Sagoma.Vertice(g->VerticeBaseMonte)->x, 50.2);
    ResistenzaGradoni(analisi_, g);

    const double gamma = g->PesoVolume;
    // Areas 1 + 2 + 3 for the benches plus 3.4 x 0.5 = 1.7 for the foundation give 7.7 m².
    const double pesoGradoni = 7.7 * gamma;
    const double momentoGradoni = gamma * (1 * (49.5 - 46.8) + 2 * (49 - 46.8) + 3 * (48.5 - 46.8) + 1.7 * (48.5 - 46.8));
    // The soil block, 0.2 x 3 = 0.6 m² centred at x = 50.1, counts in the moment but not in the
    // sliding resistance below.
    EXPECT_NEAR(g->MomentoStabilizzante, 0.6 * 1800 * (50.1 - 46.8) + momentoGradoni, 1e-6);
    EXPECT_NEAR(g->AttritoBase, 30, 1e-9);
    EXPECT_NEAR(g->ResistenzaScorrimento, std::tan(30 * GRADI) * pesoGradoni + 0.1 * 10000 * 3.4, 1e-6);

    // Tilted by 10 degrees: the cohesion acts along the inclined base.
    g->Inclinazione = 10;
    // The outline has to be rebuilt after a change of tilt or heights, since the base vertices and
    // the weight are read from it.
    g->CostruisciSagoma();
    ResistenzaGradoni(analisi_, g);
    const double xs = g->Sagoma.Vertice(g->VerticeBaseValle)->x, xe = g->Sagoma.Vertice(g->VerticeBaseMonte)->x;
    // The strip from 30 to 70 is far wider than the gabions near x = 50, so it takes in their
    // whole weight.
    const double peso = g->PesoInStriscia(30, 70);
    EXPECT_NEAR(g->ResistenzaScorrimento, std::tan(30 * GRADI) * peso + 1000 * (xe - xs) / std::cos(10 * GRADI), 1e-6);

    // Benches of different heights: the soil block is as deep as they all
    // stand (4 m), not three times the default height.
    g->Inclinazione = 0;
    // One bench of 2 m and two of 1 m make the 4 m used in the expected soil block.
    g->Altezze.items[1] = 2;
    g->CostruisciSagoma();
    ResistenzaGradoni(analisi_, g);
    const double inizio = g->Sagoma.Vertice(g->VerticeBaseValle)->x;
    PuntoR baricentro;
    const double pesoDifferenziato = g->PesoInStriscia(30, 70, &baricentro);
    EXPECT_NEAR(g->MomentoStabilizzante,
                0.2 * 4 * 1800 * (50.1 - inizio) + pesoDifferenziato * (baricentro.x - inizio), 1e-6);
}

TEST_F(ResistenzaInterventiTest, WallOnPilesGetsTheirDiagramInsteadOfBaseSliding) {
    cMuro* muro = Aggiungi(new cMuro(PuntoR(50, 10)));
    cParatia palo(PuntoR(49.75, 6.5));
    palo.Lunghezza = 8;
    muro->AggiungiPalo(palo);
    ASSERT_EQ(CalcolaResistenzeInterventi(analisi_), 1);
    EXPECT_EQ(muro->ResistenzaCalcolata, 1);
    EXPECT_EQ(muro->MomentoStabilizzante, 0);
    EXPECT_EQ(muro->ResistenzaScorrimento, 0);
    EXPECT_GT(muro->NumeroDiagrammi, 0);
    ASSERT_NE(muro->Diagrammi, nullptr);
    EXPECT_GT(muro->Diagrammi[0].count, 0);
}

TEST_F(ResistenzaInterventiTest, SheetPileWallReceivesBothDiagrams) {
    cParatia* paratia = Aggiungi(new cParatia(PuntoR(50, 10)));
    paratia->Lunghezza = 10;
    paratia->AltezzaScavo = 2;
    // An inactive work is passed over: its flag stays 0 and the step still returns 1.
    cTirante* inattivo = Aggiungi(new cTirante(PuntoR(30, 10)));
    inattivo->Attivo = 0;
    ASSERT_EQ(CalcolaResistenzeInterventi(analisi_), 1);
    EXPECT_EQ(paratia->ResistenzaCalcolata, 1);
    EXPECT_EQ(inattivo->ResistenzaCalcolata, 0);
    EXPECT_GT(paratia->NumeroDiagrammi, 0);
    EXPECT_EQ(NumeroErrori, 0);
}

TEST_F(ResistenzaInterventiTest, SheetPileWithoutDiagramEndsTheRunWithError1108) {
    cParatia* paratia = Aggiungi(new cParatia(PuntoR(50, 10)));
    // A length of 0 leaves the sheet pile without a diagram, which is what makes the step fail.
    paratia->Lunghezza = 0;
    SuperficiFittizie();
    EXPECT_EQ(ResistenzaInterventi(analisi_), 0);
    ASSERT_EQ(NumeroErrori, 1);
    EXPECT_EQ(ListaErrori[0].codice, 1108);
    EXPECT_EQ(ListaErrori[0].categoria, 2);
    EXPECT_EQ(ListaErrori[0].valore, -1);
    EXPECT_EQ(ListaErrori[0].argomenti[0], -1);
    EXPECT_EQ(ErroriAnalisi, 1);
    EXPECT_EQ(SuperficiAnalizzate, nullptr);
    EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, 0);
}

TEST_F(ResistenzaInterventiTest, StopEndsTheRunWithAnEmptyErrorList) {
    Aggiungi(new cMuro(PuntoR(50, 10)));
    SuperficiFittizie();
    // An error is already listed before the stop, so the count of 0 proves that the list was
    // emptied and not merely left alone.
    AggiungiErrore(1103, 0, 0, 1);
    InterruzioneImmediata stop;
    EXPECT_EQ(ResistenzaInterventi(analisi_), 0);
    EXPECT_EQ(NumeroErrori, 0);
    EXPECT_EQ(SuperficiAnalizzate, nullptr);
    EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, 0);
}

TEST_F(ResistenzaInterventiTest, UserResistanceSkipsTheStepButForTheNormalisedShape) {
    cMuro* muro = Aggiungi(new cMuro(PuntoR(50, 10)));
    OpzioniAnalisi.ResistenzaInterventiUtente = 1;
    OpzioniAnalisi.SicurezzaResistenzaInterventi = 1.5;
    // Shapes 0 and 2 need no computed resistance, while shape 1, the normalised one, still has to
    // run the calculation even though the user supplies the resistance.
    struct Caso {
        int forma;
        int modo;
        int calcolata;
    } casi[] = {{0, RES_COSTANTE, 0}, {2, RES_LINEARE, 0}, {1, RES_NORMALIZZATA, 1}};
    for (const Caso& c : casi) {
        OpzioniAnalisi.FormaDiagrammaResistenza = c.forma;
        muro->ResistenzaCalcolata = 0;
        // Turns the options into the mode and coefficient of each work, so it has to run again
        // after every change of options and before the step.
        analisi_.PreparaInterventiAnalisi();
        EXPECT_EQ(muro->ModoResistenza, c.modo);
        EXPECT_EQ(muro->CoeffResistenza, 1.5);
        EXPECT_EQ(ResistenzaInterventi(analisi_), 1);
        EXPECT_EQ(muro->ResistenzaCalcolata, c.calcolata) << c.forma;
    }
    // The shape is still 1 from the last case, yet switching the user resistance off is enough to
    // return to the calculated mode.
    OpzioniAnalisi.ResistenzaInterventiUtente = 0;
    analisi_.PreparaInterventiAnalisi();
    EXPECT_EQ(muro->ModoResistenza, RES_CALCOLATA);
}
