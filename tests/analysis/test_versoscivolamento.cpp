// What the data check says before a run against what the run then does: a
// section whose valley is on the right (the analysis has the mass slide
// towards smaller x), and the seismic action of the design code in force.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../analysis/test_analisi_esempio.h"
#include "../analysis/test_metodi_problemi.h"
#include "Dati.h"
#include "RegistroMessaggi.h"
#include "U_check.h"
#include "U_errori.h"
#include "U_pendio.h"
#include "U_tabellerisultati.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"

namespace {

using problemi::PIEDE;

PuntoR Piedi(double x, double y) { return PuntoR(x * PIEDE, y * PIEDE); }

// Fredlund & Krahn (1977) as published: ground (0,60) (60,60) (140,20)
// (180,20) ft, the valley on the right; c 600 psf, phi 20, gamma 120 pcf.
// Its circle about (120, 90) ft of radius 80 ft, static, under D.M. 1988
// (one record, the soil's own strength).
void FredlundKrahnPubblicato() {
    problemi::DefinisciTerreni({{120 * problemi::PCF, 20, 600 * problemi::PSF}});
    Modello({Piedi(0, 60), Piedi(60, 60), Piedi(140, 20), Piedi(180, 20)},
            {{{Piedi(180, 0), Piedi(180, 20), Piedi(140, 20), Piedi(60, 60), Piedi(0, 60), Piedi(0, 0)}, 0}});
    ImpostaRicercaMaglia(Piedi(120, 90), 1.0, 1, 80 * PIEDE, 1.0, 1);
    OpzioniCalcolo.CalcoloSismico = 0;
    ContatoriLavoro.Normativa = 0;
    OpzioniAnalisi.IntensitaSismicaDM96 = 0.0;
}

const std::string RigaPendenzaContraria[] = {
    "Scartate 1: la corda scende verso le x crescenti e la massa scivolerebbe da quella parte (esclusa da "
    "\"Pendenza inferiore a (%)\"), mentre il programma analizza pendii con la valle a sinistra: girare la sezione "
    "con il comando \"Specchia\" del menu a comparsa, clic destro sul disegno al livello Strati (finestra \"Input "
    "grafico\").",
    "Refused 1: the chord falls towards larger x and the mass would slide that way (excluded by \"Slope lower than "
    "[%]\"), while the program analyses slopes whose valley is on the left: turn the section with the \"Mirror\" "
    "command of the pop-up menu, right click on the drawing at the Layers level (dialog \"Graphical input\")."};

class SezioneConValleADestra : public esempio::Risultati {
protected:
    RegistroMessaggi registro;
    void TearDown() override {
        Lingua = 0;
        PulisciErrori();
        esempio::Risultati::TearDown();
    }
};

// The check warns (the run may go on, as the user may choose); the run then
// excludes the circle by its chord, saying why and where the section is
// turned, in the user's language.
TEST_F(SezioneConValleADestra, TheCheckWarnsAndTheExclusionSaysTheMassWouldSlideTheOtherWay) {
    FredlundKrahnPubblicato();
    ASSERT_EQ(ControllaDati(), 1);
    ASSERT_EQ(NumeroControlliDati, 1);
    EXPECT_EQ((*ControlliDati)[0].rfind("Il profilo del terreno scende verso le x crescenti di 12,19 m (da x = "
                                        "18,29 a x = 42,67 m) e non ha tratti in salita",
                                        0),
              0u)
        << (*ControlliDati)[0];
    for (const int lingua : {0, 1}) {
        SCOPED_TRACE(lingua);
        registro.Svuota();
        Lingua = lingua;
        esempio::Analizza();
        Lingua = 0;
        EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, 0);
        ASSERT_GE(registro.Numero(), 1u);
        const std::string& testo = registro.Messaggi()[0].testo;
        EXPECT_NE(testo.find(RigaPendenzaContraria[lingua]), std::string::npos) << testo;
    }
}

// Without the exclusion every method leaves the circle without a factor, and
// the error list says that the mass would slide towards larger x, not that
// the surface is hyper-stable.
TEST_F(SezioneConValleADestra, WithoutTheExclusionTheErrorListSaysTheMassWouldSlideTowardsLargerX) {
    for (int m = 0; m < NUMERO_METODI; ++m) {
        SCOPED_TRACE(m);
        FredlundKrahnPubblicato();
        CondizioniEsclusione.EscludiPendenza = 0;
        OpzioniAnalisi.MetodoCorrente = m;
        PulisciErrori();
        esempio::Analizza();
        ASSERT_EQ(NumeroErrori, 1);
        EXPECT_EQ(ListaErrori[0].codice, ERRORE_MASSA_VERSO_MONTE);
        EXPECT_EQ(ListaErrori[0].argomenti[0], 1);
    }
    CaricaMessaggiErrore();
    EXPECT_EQ(TestoErrore(0),
              "Nessun coefficiente: la massa scivolerebbe verso le x crescenti, mentre l'analisi la fa scivolare "
              "verso le x decrescenti (pendio con la valle a sinistra) [cerchio 1]");
    Lingua = 1;
    CaricaMessaggiErrore();
    EXPECT_EQ(TestoErrore(0),
              "No factor: the mass would slide towards larger x, while the analysis has it slide towards smaller x "
              "(slope whose valley is on the left) [surface 1]");
}

// Turned with the model's mirror (the command the messages name), the same
// section passes the check silently and its circle gets the published
// factor.
TEST_F(SezioneConValleADestra, MirroredItGetsItsFactor) {
    FredlundKrahnPubblicato();
    Pendio.Specchia(Estensione.Origine.x + Estensione.Estremo.x);
    OpzioniAnalisi.OrigineMaglia.x = Estensione.Origine.x + Estensione.Estremo.x - OpzioniAnalisi.OrigineMaglia.x;
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    ASSERT_EQ(ControllaDati(), 1);
    EXPECT_EQ(NumeroControlliDati, 0);
    esempio::Analizza();
    EXPECT_EQ(NumeroErrori, 0);
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 1);
    double fs = 0.0;
    ASSERT_TRUE(FattoreSuperficie(SuperficiAnalizzate[0], METODO_BISHOP, &fs));
    EXPECT_NEAR(fs, 2.08, 0.02);
}

// A run analyses the seismic case exactly when the check says nothing
// against it: under D.M. 1988 a new project takes the code's 10 % (no
// warning), with the switch off nothing seismic (the warning says static
// only); under N.T.C. without ag nothing seismic (the same).
TEST_F(SezioneConValleADestra, TheSeismicWarningSaysWhatTheRunDoes) {
    struct Caso {
        const char* nome;
        int normativa, sismico;
        bool avviso, sismiche;
    };
    const Caso casi[] = {
        {"D.M. 1988, new project", 0, 1, false, true},
        {"D.M. 1988, switch off", 0, 0, true, false},
        {"N.T.C. 2018 without ag", 2, 1, true, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ProgettoEsempio progetto;
        esempio::RicercaEsempio();
        ContatoriLavoro.Normativa = c.normativa;
        OpzioniCalcolo.CalcoloSismico = c.sismico;
        ASSERT_EQ(ControllaDati(), 1);
        const std::vector<std::string> avvisi = ControlliDati ? *ControlliDati : std::vector<std::string>();
        EXPECT_EQ(avvisi.size(), c.avviso ? 1u : 0u);
        for (const std::string& a : avvisi)
            EXPECT_NE(a.find("l'analisi considera solo le condizioni statiche."), std::string::npos) << a;
        esempio::Analizza();
        ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 0);
        bool sismiche = false;
        for (const CerchioCritico& r : SuperficiAnalizzate) sismiche = sismiche || r.sisma != 0;
        EXPECT_EQ(sismiche, c.sismiche);
        LiberaSuperficiRisultato();
    }
}

}  // namespace
