// The checks before an analysis: blocking errors and their order, warnings
// collected for the data-check window, the interventions' checks, and the
// small checks that the editors of the model call.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AiutiTest.h"
#include "Dati.h"
#include "Pl_messaggi.h"
#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "U_carico.h"
#include "U_check.h"
#include "U_intervento.h"
#include "U_muro.h"
#include "U_pendio.h"
#include "U_superficirottura.h"
#include "U_terraarmata.h"
#include "U_tirante.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"

namespace {

// The seismic warning of a new project under N.T.C. 2018 without ag.
const char* const AvvisoSisma =
    "E' stato attivato il calcolo in condizioni sismiche ma l'azione sismica della normativa è nulla (N.T.C. 2018, "
    "ag/g (SLV) 0.000, kh [%] 0.00): l'analisi considera solo le condizioni statiche.";

class Controlli : public ::testing::Test {
protected:
    ProgettoEsempio progetto;
    RegistroMessaggi registro;

    void SetUp() override { LiberaMessaggiControllo(); }
    void TearDown() override { LiberaMessaggiControllo(); }

    std::vector<std::string> Avvisi() const { return ControlliDati ? *ControlliDati : std::vector<std::string>(); }
};

// What the side warning says after the heights: that the falling slope is
// not analysed, or that the factors found are the rises'.
std::string CodaAnalizza() {
    return ": il programma analizza le parti del profilo che salgono verso le x crescenti (pendii con la valle a "
           "sinistra, dove la massa scivola verso le x decrescenti)";
}
std::string CodaComando() {
    return " con il comando \"Specchia\" del menu a comparsa dell'Input grafico (clic destro sul disegno, livello "
           "Strati).";
}
std::string CodaNonAnalizzato() {
    return CodaAnalizza() + " e non analizza il pendio che scende. Per verificarlo girare la sezione" + CodaComando();
}
std::string CodaDellaSalita() {
    return CodaAnalizza() +
           ", e i coefficienti di sicurezza che trova sono dei tratti in salita, non del pendio che scende. Se il "
           "pendio da verificare è quello che scende, girare la sezione" +
           CodaComando();
}

// The ground profile and one stratum under it down to y = 0, without the
// user's failure surfaces.
void Sezione(const std::vector<PuntoR>& profilo) {
    std::vector<PuntoR> strato{{100, 0}};
    strato.insert(strato.end(), profilo.rbegin(), profilo.rend());
    strato.push_back({0, 0});
    Modello(profilo, {{strato, 0}});
    SuperficiRottura.Azzera();
}

int chiamateOpzioni = 0;
void ContaOpzioni() { ++chiamateOpzioni; }

TEST_F(Controlli, TheSampleProjectPassesWithTheSeismicWarningAndSetsTheWater) {
    MetodiEseguiti[3] = MetodiAnalizzati[3] = 1;
    AggiungiMessaggioControllo("vecchio", nullptr);
    ASSERT_EQ(ControllaDati(), 1);
    EXPECT_EQ(registro.Numero(), 0u);
    // The previous messages went; the seismic switch is on with ag/g 0.
    EXPECT_EQ(Avvisi(), std::vector<std::string>{AvvisoSisma});
    EXPECT_EQ(NumeroControlliDati, 1);
    EXPECT_EQ(PresenzaFalda, 1);
    EXPECT_EQ(MetodiEseguiti[3], 0);
    EXPECT_EQ(MetodiAnalizzati[3], 0);

    // None when the switch and the seismic action agree.
    CoefficientiSismici.AgSuGSLV = 15.0;
    ASSERT_EQ(ControllaDati(), 1);
    EXPECT_EQ(ControlliDati, nullptr);
    EXPECT_EQ(NumeroControlliDati, 0);

    // Water switch off: no water, whatever the lines.
    OpzioniAnalisi.FaldaAttiva = 0;
    ASSERT_EQ(ControllaDati(), 1);
    EXPECT_EQ(PresenzaFalda, 0);
}

TEST_F(Controlli, AnEmptyModelStopsWithAnErrorInTheCurrentLanguage) {
    Pendio.Azzera();
    Lingua = 1;
    EXPECT_EQ(ControllaDati(), 0);
    ASSERT_EQ(registro.Numero(), 1u);
    EXPECT_EQ(registro.Messaggi()[0].testo, "No slope defined. It is not possible to start the analysis.");
    EXPECT_EQ(registro.Messaggi()[0].flags & MB_ICONERROR, MB_ICONERROR);
    Lingua = 0;
}

// The profile's side is judged by the heights of its rises and falls where
// the search places the surfaces, never by a count of its sides: the
// analysis has the mass slide towards smaller x and analyses the parts of
// the profile that rise that way. A profile that only falls (or whose rise
// is no slope beside the fall) is told that its fall is not analysed and
// how the section is turned; one whose tallest fall stands well above its
// rises is told that the factors found are the rises'; a valley between
// rises, a ridge, a tall rise beside small steps down say nothing: the run
// finds their factors. Heights and abscissas in the user's units, with the
// language's decimal sign.
TEST_F(Controlli, TheProfilesSideIsToldByTheHeightsOfItsRisesAndFalls) {
    const std::string nonAnalizzato = CodaNonAnalizzato(), dellaSalita = CodaDellaSalita();
    struct Caso {
        const char* nome;
        std::vector<PuntoR> profilo;
        void (*ricerca)();  // where the search places the surfaces; null: everywhere
        std::string avviso;  // empty: none
    };
    auto ovunque = [] {};
    const Caso casi[] = {
        {"crest, one face, toe: valley on the right",
         {{0, 40}, {20, 40}, {60, 20}, {100, 20}},
         nullptr,
         "Il profilo del terreno scende verso le x crescenti di 20 m (da x = 20 a x = 60 m) e non ha tratti in "
         "salita" + nonAnalizzato},
        {"a fall with a small bump at its toe",
         {{0, 40}, {20, 40}, {60, 20}, {70, 21.5}, {100, 21.5}},
         nullptr,
         "Il profilo del terreno scende verso le x crescenti di 20 m (da x = 20 a x = 60 m) e sale al più di 1,5 m "
         "(da x = 60 a x = 70 m)" + nonAnalizzato},
        {"a tall fall and a lower rise",
         {{0, 40}, {25, 30}, {50, 20}, {75, 10}, {100, 30}},
         nullptr,
         "Il profilo del terreno scende verso le x crescenti di 30 m (da x = 0 a x = 75 m) e sale al più di 20 m (da "
         "x = 75 a x = 100 m)" + dellaSalita},
        {"a valley between rises and a smaller fall (the run gives the rise's factor)",
         {{0, 40}, {10, 40}, {20, 20}, {30, 20}, {40, 40}, {50, 40}, {60, 30}, {100, 30}},
         nullptr,
         ""},
        {"one tall rise and many small steps down",
         {{0, 10}, {20, 10}, {40, 40}, {50, 40}, {55, 37}, {60, 37}, {65, 34}, {70, 34}, {75, 31}, {80, 31},
          {85, 28}, {100, 28}},
         nullptr,
         ""},
        {"toe, one face, crest: valley on the left", {{0, 20}, {40, 20}, {80, 40}, {100, 40}}, nullptr, ""},
        {"a valley between two rises", {{0, 40}, {30, 20}, {70, 20}, {100, 40}}, nullptr, ""},
        {"a ridge", {{0, 20}, {50, 40}, {100, 20}}, nullptr, ""},
        {"the valley's section with the upstream ends kept left of x = 25: only its fall",
         {{0, 40}, {10, 40}, {20, 20}, {30, 20}, {40, 40}, {50, 40}, {60, 30}, {100, 30}},
         [] {
             CondizioniEsclusione.EscludiXMonteMaggiore = 1;
             CondizioniEsclusione.LimiteXMonteMaggiore = 25;
         },
         "Tra x = 0 e x = 25 m, dove la ricerca pone le superfici, il profilo del terreno scende verso le x "
         "crescenti di 20 m (da x = 10 a x = 20 m) e non ha tratti in salita" + nonAnalizzato},
        {"circles by ranges of ends about the valley's rise",
         {{0, 40}, {10, 40}, {20, 20}, {30, 20}, {40, 40}, {50, 40}, {60, 30}, {100, 30}},
         [] {
             OpzioniAnalisi.CerchiMagliaRaggio = 0;
             OpzioniAnalisi.CerchiValleMonte = 1;
             OpzioniAnalisi.XValle1 = 25;
             OpzioniAnalisi.XValle2 = 30;
             OpzioniAnalisi.XMonte1 = 42;
             OpzioniAnalisi.XMonte2 = 48;
         },
         ""},
        {"circles by ranges of ends about the smaller fall",
         {{0, 40}, {10, 40}, {20, 20}, {30, 20}, {40, 40}, {50, 40}, {60, 30}, {100, 30}},
         [] {
             OpzioniAnalisi.CerchiMagliaRaggio = 0;
             OpzioniAnalisi.CerchiValleMonte = 1;
             OpzioniAnalisi.XValle1 = 45;
             OpzioniAnalisi.XValle2 = 50;
             OpzioniAnalisi.XMonte1 = 65;
             OpzioniAnalisi.XMonte2 = 80;
         },
         "Tra x = 45 e x = 80 m, dove la ricerca pone le superfici, il profilo del terreno scende verso le x "
         "crescenti di 10 m (da x = 50 a x = 60 m) e non ha tratti in salita" + nonAnalizzato},
    };
    CoefficientiSismici.AgSuGSLV = 15.0;  // no seismic warning
    const RecordOpzioniAnalisi opzioni = OpzioniAnalisi;
    const RecordCondizioniEsclusione esclusione = CondizioniEsclusione;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        OpzioniAnalisi = opzioni;
        CondizioniEsclusione = esclusione;
        (c.ricerca ? c.ricerca : +ovunque)();
        Sezione(c.profilo);
        ASSERT_EQ(ControllaDati(), 1);
        EXPECT_TRUE(ProblemiBloccanti.empty());
        EXPECT_EQ(Avvisi(), c.avviso.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.avviso});
    }
    OpzioniAnalisi = opzioni;
    CondizioniEsclusione = esclusione;
    // In English; in feet.
    Lingua = 1;
    Sezione(casi[0].profilo);
    ASSERT_EQ(ControllaDati(), 1);
    Lingua = 0;
    EXPECT_EQ(Avvisi(), std::vector<std::string>{
                            "The ground profile falls towards larger x by 20 m (from x = 20 to x = 60 m) and has no "
                            "rising part: the program analyses the parts of the profile that rise towards larger x "
                            "(slopes whose valley is on the left, where the mass slides towards smaller x) and does "
                            "not analyse the falling slope. To check it, turn the section with the \"Mirror\" command "
                            "of the Graphical input's pop-up menu (right click on the drawing, Layers level)."});
    Sezione(casi[2].profilo);
    ImpostazioniUnita.Lunghezza1 = 4;
    ASSERT_EQ(ControllaDati(), 1);
    ImpostazioniUnita.Lunghezza1 = 0;
    EXPECT_EQ(Avvisi(), std::vector<std::string>{"Il profilo del terreno scende verso le x crescenti di 98,4 ft (da x "
                                                 "= 0 a x = 246,1 ft) e sale al più di 65,6 ft (da x = 246,1 a x = "
                                                 "328,1 ft)" +
                                                 dellaSalita});
}

// The rule's thresholds, each pinned by a profile just below and one just
// above it: heights under a centimetre are no fall (a flat profile, a fall
// of 9 mm) and no rise; a rise below a tenth of the fall is no slope (the
// fall is then not analysed at all); a fall is the section's slope to
// check only when it stands more than 1.25 times the tallest rise. The
// heights are written to the centimetre.
TEST_F(Controlli, TheSideRulesThresholdsHoldOnBothSides) {
    const std::string nonAnalizzato = CodaNonAnalizzato(), dellaSalita = CodaDellaSalita();
    struct Caso {
        const char* nome;
        double discesa, salita;  // the fall from x 20 to 60, then the rise from 60 to 70
        std::string avviso;      // empty: none
    };
    const Caso casi[] = {
        {"a flat profile", 0.0, 0.0, ""},
        {"a fall of 9 mm", 0.009, 0.0, ""},
        {"a fall of 11 mm", 0.011, 0.0,
         "Il profilo del terreno scende verso le x crescenti di 0,01 m (da x = 20 a x = 60 m) e non ha tratti in "
         "salita" + nonAnalizzato},
        {"a rise of 9 mm beside a fall of 5 cm", 0.05, 0.009,
         "Il profilo del terreno scende verso le x crescenti di 0,05 m (da x = 20 a x = 60 m) e non ha tratti in "
         "salita" + nonAnalizzato},
        {"a rise of 11 mm beside a fall of 5 cm", 0.05, 0.011,
         "Il profilo del terreno scende verso le x crescenti di 0,05 m (da x = 20 a x = 60 m) e sale al più di "
         "0,01 m (da x = 60 a x = 70 m)" + dellaSalita},
        {"a rise just below a tenth of the fall", 20.0, 1.99,
         "Il profilo del terreno scende verso le x crescenti di 20 m (da x = 20 a x = 60 m) e sale al più di 1,99 m "
         "(da x = 60 a x = 70 m)" + nonAnalizzato},
        {"a rise just above a tenth of the fall", 20.0, 2.01,
         "Il profilo del terreno scende verso le x crescenti di 20 m (da x = 20 a x = 60 m) e sale al più di 2,01 m "
         "(da x = 60 a x = 70 m)" + dellaSalita},
        {"a fall just above 1.25 times the rise", 20.0, 15.9,
         "Il profilo del terreno scende verso le x crescenti di 20 m (da x = 20 a x = 60 m) e sale al più di 15,9 m "
         "(da x = 60 a x = 70 m)" + dellaSalita},
        {"a fall just below 1.25 times the rise", 20.0, 16.1, ""},
    };
    CoefficientiSismici.AgSuGSLV = 15.0;  // no seismic warning
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const double piede = 40.0 - c.discesa, cima = piede + c.salita;
        Sezione({{0, 40}, {20, 40}, {60, piede}, {70, cima}, {100, cima}});
        ASSERT_EQ(ControllaDati(), 1);
        EXPECT_EQ(Avvisi(), c.avviso.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.avviso});
    }
}

// Loads and water-line vertices outside the model are named in the data
// check with what the analysis does with them: the part of a load beyond
// the model's edges acts on no slice (a distributed load keeps the values
// it has along its own span), a water line is read along its sides at the
// slices (its level at an edge is that of the side crossing it; above the
// model the water stands over the ground, below it the slices have none).
// Loads of a kind the analysis leaves out, and the lines while the water
// is off, say nothing.
TEST_F(Controlli, LoadsAndWaterPointsOutsideTheModelAreToldWithWhatTheAnalysisDoes) {
    CoefficientiSismici.AgSuGSLV = 15.0;  // no seismic warning
    RecordCarico fuori = Pendio.Carichi[0];
    fuori.XInizio = 110;
    fuori.XFine = 9999;
    std::strcpy(fuori.Descrizione, "Lontano");
    RecordCarico aCavallo = fuori;
    aCavallo.XInizio = 90;
    std::strcpy(aCavallo.Descrizione, "");
    RecordCarico concentrato = fuori;
    concentrato.Tipo = CARICO_CONCENTRATO;
    concentrato.XInizio = concentrato.XFine = -5;
    std::strcpy(concentrato.Descrizione, "Punta");
    for (const RecordCarico& c : {fuori, aCavallo, concentrato}) Pendio.AggiungiCarico(c);
    Pendio.ImpostaLineaFalda(Polilinea({{-20, 14}, {50, 18}, {70, 60}, {80, -10}, {9999, 30}}), FALDA_FREATICA);
    const std::vector<std::string> attesi{
        "Carico n° 2 \"Lontano\", distribuito da x = 110 a x = 9999 m, fuori dal modello (da x = 0 a x = 100 m): non "
        "agisce su nessuna striscia e l'analisi non ne tiene conto.",
        "Carico n° 3, distribuito da x = 90 a x = 9999 m, in parte fuori dal modello (da x = 0 a x = 100 m): l'analisi "
        "ne considera solo il tratto da x = 90 a x = 100 m, con i valori che il carico ha lì; il resto non agisce su "
        "nessuna striscia.",
        "Carico n° 4 \"Punta\", concentrato in x = -5 m, fuori dal modello (da x = 0 a x = 100 m): non agisce su "
        "nessuna striscia e l'analisi non ne tiene conto.",
        "La linea di falda ha i vertici n° 1 (-20; 14), n° 3 (70; 60), n° 4 (80; -10), n° 5 (9999; 30) fuori dal "
        "modello (X da 0 a 100, Y da 0 a 50 m): l'analisi legge il livello dell'acqua lungo i lati della linea "
        "all'ascissa di ogni striscia; a x = 70 il livello è a y = 60 m, sopra il modello, e l'acqua sopra il terreno "
        "grava sulle strisce; a x = 80 il livello è a y = -10 m, sotto il modello, e lì le strisce non hanno acqua; la "
        "parte oltre i bordi del modello non tocca nessuna striscia, al bordo sinistro (x = 0 m) il livello è a y = "
        "15,14 m, al bordo destro (x = 100 m) il livello è a y = -9,92 m."};
    ASSERT_EQ(ControllaDati(), 1);
    EXPECT_TRUE(ProblemiBloccanti.empty());
    EXPECT_EQ(Avvisi(), attesi);
    // In English, in feet.
    Pendio.ImpostaLineaFalda(Polilinea({{0, 14}, {50, 18}, {9999, 30}}), FALDA_FREATICA);
    Lingua = 1;
    ImpostazioniUnita.Lunghezza1 = 4;
    ASSERT_EQ(ControllaDati(), 1);
    Lingua = 0;
    ImpostazioniUnita.Lunghezza1 = 0;
    EXPECT_EQ(Avvisi(),
              (std::vector<std::string>{
                  "Load No. 2 \"Lontano\", distributed from x = 360.9 to x = 32805.1 ft, outside the model (from x = 0 "
                  "to x = 328.1 ft): it acts on no slice and the analysis leaves it out.",
                  "Load No. 3, distributed from x = 295.3 to x = 32805.1 ft, partly outside the model (from x = 0 to x "
                  "= 328.1 ft): the analysis takes only its part from x = 295.3 to x = 328.1 ft, with the values the "
                  "load has there; the rest acts on no slice.",
                  "Load No. 4 \"Punta\", concentrated at x = -16.4 ft, outside the model (from x = 0 to x = 328.1 "
                  "ft): it acts on no slice and the analysis leaves it out.",
                  "The water table has vertex No. 3 (32805.1; 98.4) outside the model (X from 0 to 328.1, Y from 0 to "
                  "164 ft): the analysis reads the water level along the line's sides at each slice's abscissa; the "
                  "part beyond the model's edges touches no slice, at the right edge (x = 328.1 ft) the level is at y "
                  "= 59.3 ft."}));
    // Nothing while the loads of each kind and the water are left out.
    OpzioniAnalisi.CarichiConcentratiAttivi = OpzioniAnalisi.CarichiDistribuitiAttivi = 0;
    OpzioniAnalisi.FaldaAttiva = 0;
    ASSERT_EQ(ControllaDati(), 1);
    EXPECT_EQ(Avvisi(), std::vector<std::string>{});
}

// The seismic warning reads the seismic action of the design code in force,
// the one the run takes (D.M. 1988: its intensity; N.T.C.: from ag/g), and
// names it; where the switch and the action agree nothing is said.
TEST_F(Controlli, TheSeismicWarningReadsTheActionOfTheDesignCodeInForce) {
    struct Caso {
        const char* nome;
        int normativa, sismico;
        double intensitaDM, agSuG;  // percent
        const char* avviso;         // null: none
    };
    const Caso casi[] = {
        {"D.M. 1988, a new project: 10 % and the switch on", 0, 1, 10.0, 0.0, nullptr},
        {"D.M. 1988, 10 % and the switch off", 0, 0, 10.0, 0.0,
         "E' stata definita l'azione sismica (D.M. 1988 + D.M. 1996, coefficiente di intensità sismica [%] 10.00) ma "
         "non è stato attivato il calcolo in condizioni sismiche: l'analisi considera solo le condizioni statiche."},
        {"D.M. 1988, no intensity and the switch on, whatever ag/g", 0, 1, 0.0, 15.0,
         "E' stato attivato il calcolo in condizioni sismiche ma l'azione sismica della normativa è nulla (D.M. 1988 "
         "+ D.M. 1996, coefficiente di intensità sismica [%] 0.00): l'analisi considera solo le condizioni statiche."},
        {"D.M. 1988, no intensity and the switch off", 0, 0, 0.0, 15.0, nullptr},
        {"N.T.C. 2008 with ag/g, whatever the intensity", 1, 1, 0.0, 15.0, nullptr},
        {"N.T.C. 2008 with ag/g and the switch off", 1, 0, 10.0, 15.0,
         "E' stata definita l'azione sismica (N.T.C. 2008, ag/g (SLV) 0.150, kh [%] 15.00) ma non è stato attivato il "
         "calcolo in condizioni sismiche: l'analisi considera solo le condizioni statiche."},
        {"N.T.C. 2018 without ag/g, whatever the intensity", 2, 1, 10.0, 0.0,
         "E' stato attivato il calcolo in condizioni sismiche ma l'azione sismica della normativa è nulla (N.T.C. "
         "2018, ag/g (SLV) 0.000, kh [%] 0.00): l'analisi considera solo le condizioni statiche."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ContatoriLavoro.Normativa = c.normativa;
        OpzioniCalcolo.CalcoloSismico = c.sismico;
        OpzioniAnalisi.IntensitaSismicaDM96 = c.intensitaDM;
        CoefficientiSismici.AgSuGSLV = c.agSuG;
        ASSERT_EQ(ControllaDati(), 1);
        EXPECT_EQ(Avvisi(), c.avviso ? std::vector<std::string>{c.avviso} : std::vector<std::string>{});
    }
    ContatoriLavoro.Normativa = 0;
    OpzioniCalcolo.CalcoloSismico = 0;
    OpzioniAnalisi.IntensitaSismicaDM96 = 7.5;
    Lingua = 1;
    ASSERT_EQ(ControllaDati(), 1);
    Lingua = 0;
    EXPECT_EQ(Avvisi(), std::vector<std::string>{
                            "The seismic action has been defined (D.M. 1988 + D.M. 1996, seismic intensity "
                            "coefficient [%] 7.50) but the calculation in seismic conditions has not been activated: "
                            "the analysis considers the static conditions only."});
}

TEST_F(Controlli, SurfaceSettingsThatGiveNothingToAnalyseStop) {
    struct Caso {
        const char* nome;
        void (*imposta)();
        const char* testo;
    };
    const Caso casi[] = {
        {"circular without criteria",
         [] {
             OpzioniAnalisi.TipiSuperficie = 1;
             OpzioniAnalisi.CerchiMagliaRaggio = 0;
         },
         "nessun criterio di ricerca"},
        {"spiral with only the grid and radius",
         [] {
             OpzioniAnalisi.TipiSuperficie = 2;
             OpzioniAnalisi.CerchiMagliaRaggio = 1;
         },
         "spirale logaritmica"},
        {"generic without surfaces",
         [] {
             OpzioniAnalisi.TipiSuperficie = 4;
             SuperficiRottura.Azzera();
         },
         "nessuna superficie è stata definita"},
        {"automatic generic without start",
         [] {
             OpzioniAnalisi.TipiSuperficie = 4;
             OpzioniAnalisi.RicercaAutomatica = 1;
             SuperficiRottura.Azzera();
         },
         "ricerca automatica.\nOccorre"},
    };
    auto ripristina = [this] {
        InizializzaOpzioniAnalisi(OpzioniAnalisi);
        SuperficiRottura.Azzera();
        SuperficiRottura.Aggiungi(progetto.SuperficieStrati);
        SuperficiRottura.Aggiungi(progetto.SuperficieTirante);
    };
    for (const Caso& c : casi) {
        ripristina();
        c.imposta();
        registro.Svuota();
        EXPECT_EQ(ControllaDati(), 0) << c.nome;
        ASSERT_EQ(registro.Numero(), 1u) << c.nome;
        EXPECT_NE(registro.Messaggi()[0].testo.find(c.testo), std::string::npos) << c.nome;
    }
    // Generic surfaces with the user's surfaces pass.
    ripristina();
    OpzioniAnalisi.TipiSuperficie = 4;
    EXPECT_EQ(ControllaDati(), 1);
}

TEST_F(Controlli, APiezometricLineAloneStopsOnlyWithTheWaterSwitchOn) {
    cPolilinea linea = Pendio.Falde[FALDA_FREATICA];
    Pendio.CancellaFalda(FALDA_FREATICA);
    Pendio.ImpostaLineaFalda(linea, FALDA_PIEZOMETRICA);
    OpzioniAnalisi.FaldaAttiva = 0;
    EXPECT_EQ(ControllaDati(), 1);
    EXPECT_EQ(registro.Numero(), 0u);
    OpzioniAnalisi.FaldaAttiva = 1;
    EXPECT_EQ(ControllaDati(), 0);
    EXPECT_TRUE(registro.Contiene("linea piezometrica ma non la linea di falda"));
}

TEST_F(Controlli, CoincidentInterventionsStopEvenWhenOneIsInactive) {
    auto* secondo = new cTirante(PuntoR(45, 30));
    secondo->Attivo = 0;
    Pendio.AggiungiIntervento(0, secondo);
    EXPECT_EQ(ControllaInterventi(), 0);
    EXPECT_TRUE(registro.Contiene("interventi aventi posizione coincidente"));
}

TEST_F(Controlli, InterventionsNeedAMethodAndAnInfluenceThatTakeThemIntoAccount) {
    chiamateOpzioni = 0;
    ApriOpzioniAnalisiControllo = ContaOpzioni;
    ApriOpzioniInterventiControllo = ContaOpzioni;
    OpzioniAnalisi.InfluenzaInterventi = 0;
    OpzioniAnalisi.MetodoCorrente = 1;  // Bishop
    EXPECT_EQ(ControllaDati(), 0);
    EXPECT_TRUE(registro.Contiene("Fellenius o Bishop"));
    EXPECT_EQ(chiamateOpzioni, 1);

    // An anchor alone needs no influence; a wall does.
    OpzioniAnalisi.InfluenzaInterventi = -1;
    registro.Svuota();
    EXPECT_EQ(ControllaInterventi(), 1);
    Pendio.AggiungiIntervento(0, new cMuro(PuntoR(65, 40)));
    EXPECT_EQ(ControllaInterventi(), 0);
    EXPECT_TRUE(registro.Contiene("influenza esercitata dagli interventi"));
    EXPECT_EQ(chiamateOpzioni, 2);
    ApriOpzioniAnalisiControllo = nullptr;
    ApriOpzioniInterventiControllo = nullptr;
}

TEST_F(Controlli, ExcavationLevelIsComparedToTheCentimetre) {
    OpzioniAnalisi.InfluenzaInterventi = 1;
    auto* muro = new cMuro(PuntoR(65, 40));
    Pendio.AggiungiIntervento(0, muro);
    const char* testo = "quota di scavo";
    // The lowest profile point is at 20: 0.004 is 0 to the centimetre and not compared.
    muro->AltezzaScavo = 0.004;
    EXPECT_EQ(ControllaInterventi(), 1);
    EXPECT_FALSE(registro.Contiene(testo));
    muro->AltezzaScavo = 5.0;
    EXPECT_EQ(ControllaInterventi(), 0);
    EXPECT_TRUE(registro.Contiene(testo));
}

TEST_F(Controlli, AnActiveAnchorWithoutStrengthIsNamedByItsNumber) {
    auto* t = dynamic_cast<cTirante*>(Pendio.Interventi[0]);
    ASSERT_NE(t, nullptr);
    t->Tiro = 0.0;
    t->ResistenzaUtente = 0.0;
    EXPECT_EQ(ControllaInterventi(), 0);
    EXPECT_TRUE(registro.Contiene("Resistenze intervento n° 1 (Tirante) non definite."));
    // Inactive, it is not looked at.
    registro.Svuota();
    t->Attivo = 0;
    EXPECT_EQ(ControllaInterventi(), 1);
    EXPECT_EQ(registro.Numero(), 0u);
}

int listeProblemi = 0;
std::vector<std::string> righeElencate;
void ContaListaProblemi() {
    ++listeProblemi;
    righeElencate.clear();
    for (const ProblemaControllo& p : ProblemiBloccanti) righeElencate.push_back(p.riga);
}
int opzioniInterventi = 0;
void ContaOpzioniInterventi() { ++opzioniInterventi; }

// Three blocking problems of the interventions: the influence of a wall not
// set, the wall's excavation below the profile, the anchor without strength.
TEST_F(Controlli, EveryBlockingProblemIsKeptInOrderNamingItsInterventionAndTheFirstIsShown) {
    listeProblemi = opzioniInterventi = 0;
    MostraProblemiControllo = ContaListaProblemi;
    ApriOpzioniInterventiControllo = ContaOpzioniInterventi;
    auto* t = dynamic_cast<cTirante*>(Pendio.Interventi[0]);
    ASSERT_NE(t, nullptr);
    t->Tiro = t->ResistenzaUtente = 0.0;
    auto* muro = new cMuro(PuntoR(65, 40));
    muro->AltezzaScavo = 5.0;  // the lowest profile point is at 20
    Pendio.AggiungiIntervento(0, muro);
    OpzioniAnalisi.InfluenzaInterventi = -1;
    OpzioniCalcolo.CalcoloSismico = 0;
    struct Atteso {
        int lingua;
        std::vector<std::string> righe;
    } casi[] = {
        {0,
         {"Attenzione!\nOccorre impostare l'influenza esercitata dagli interventi: n° 2 (Muro di sostegno).",
          "Attenzione!\nLa quota di scavo, associata all'intervento n° 2 (Muro di sostegno), deve essere maggiore "
          "della quota del punto più basso del profilo topografico.",
          "Resistenze intervento n° 1 (Tirante) non definite."}},
        {1,
         {"Attention! It is necessary to set the influence of the retaining structures: No. 2 (Retaining wall).",
          "Attention! The excavation line of retaining structure No. 2 (Retaining wall) must be greater than the "
          "lower topographical profile line.",
          "Strengths of retaining structure No. 1 (Anchor) not set."}},
    };
    for (const Atteso& c : casi) {
        SCOPED_TRACE(c.lingua);
        Lingua = c.lingua;
        registro.Svuota();
        EXPECT_EQ(ControllaDati(), 0);
        // One message box, the first problem's; then the list, then the
        // dialog where the first is mended.
        ASSERT_EQ(registro.Numero(), 1u);
        EXPECT_EQ(registro.Messaggi()[0].testo, c.righe[0]);
        EXPECT_EQ(righeElencate, c.righe);
    }
    EXPECT_EQ(listeProblemi, 2);
    EXPECT_EQ(opzioniInterventi, 2);
    // ControllaInterventi alone tells the same.
    Lingua = 0;
    registro.Svuota();
    EXPECT_EQ(ControllaInterventi(), 0);
    EXPECT_EQ(registro.Numero(), 1u);
    EXPECT_EQ(ProblemiBloccanti.size(), 3u);
    EXPECT_EQ(listeProblemi, 3);

    // Mended one by one, the list goes once a single problem is left, and
    // the project passes when none is.
    OpzioniAnalisi.InfluenzaInterventi = 1;
    muro->AltezzaScavo = 0.0;
    registro.Svuota();
    EXPECT_EQ(ControllaDati(), 0);
    EXPECT_EQ(registro.Testi(), std::vector<std::string>{"Resistenze intervento n° 1 (Tirante) non definite."});
    EXPECT_EQ(listeProblemi, 3);
    t->Tiro = 100.0;
    EXPECT_EQ(ControllaDati(), 1);
    EXPECT_TRUE(ProblemiBloccanti.empty());
    MostraProblemiControllo = nullptr;
    ApriOpzioniInterventiControllo = nullptr;
}

TEST_F(Controlli, ProblemsOfSoilsStrataAndSurfacesAreAllListedWithTheWarnings) {
    listeProblemi = 0;
    MostraProblemiControllo = ContaListaProblemi;
    Terreni[0].Coesione = -1.0;
    Terreni[1].AngoloAttrito = 95.0;
    Pendio.Strati[1].AssegnaTerreno(nullptr, -1);
    OpzioniAnalisi.TipiSuperficie = 2;  // spirals without a point of passage
    OpzioniAnalisi.CerchiPassantiP = 0;
    EXPECT_EQ(ControllaDati(), 0);
    ASSERT_EQ(righeElencate.size(), 4u);
    EXPECT_NE(righeElencate[0].find("Terreno 1"), std::string::npos) << righeElencate[0];
    EXPECT_NE(righeElencate[1].find("Terreno 2"), std::string::npos) << righeElencate[1];
    EXPECT_EQ(righeElencate[2], "Lo strato 2 non ha un terreno assegnato.");
    EXPECT_NE(righeElencate[3].find("spirale logaritmica"), std::string::npos);
    // The list line leaves out the closing remark of the message box.
    ASSERT_EQ(registro.Numero(), 1u);
    EXPECT_EQ(registro.Messaggi()[0].testo, righeElencate[0] + "\nImpossibile avviare l'analisi");
    EXPECT_EQ(registro.Messaggi()[0].flags & MB_ICONERROR, MB_ICONERROR);
    // The seismic warning is still collected for the list.
    EXPECT_EQ(Avvisi(), std::vector<std::string>{AvvisoSisma});
    // A single problem with a warning beside it is listed too; alone it is not.
    Terreni[0].Coesione = 10.0;
    Terreni[1].AngoloAttrito = 30.0;
    Pendio.Strati[1].AssegnaTerreno(&Terreni[1], 1);
    EXPECT_EQ(ControllaDati(), 0);
    EXPECT_EQ(listeProblemi, 2);
    OpzioniCalcolo.CalcoloSismico = 0;
    EXPECT_EQ(ControllaDati(), 0);
    EXPECT_EQ(listeProblemi, 2);
    MostraProblemiControllo = nullptr;
}

TEST_F(Controlli, EveryInvalidUserSurfaceIsAProblemNamingIt) {
    OpzioniAnalisi.TipiSuperficie = 4;
    cPolilinea rovescia;
    rovescia.Aggiungi(PuntoR(80, 35));
    rovescia.Aggiungi(PuntoR(20, 10));  // abscissae decreasing
    SuperficiRottura.Aggiungi(rovescia);
    SuperficiRottura.Aggiungi(rovescia);
    struct Lingue {
        int lingua;
        const char* superficie;
        const char* motivo;
    };
    for (const Lingue& l : {Lingue{0, "Superficie n° ", "ascisse crescenti"},
                            Lingue{1, "Surface No. ", "increasing abscissae"}}) {
        SCOPED_TRACE(l.lingua);
        Lingua = l.lingua;
        registro.Svuota();
        EXPECT_EQ(ControllaDati(), 0);
        // The sample has two surfaces: the third and the fourth are wrong.
        ASSERT_EQ(registro.Numero(), 1u);
        ASSERT_EQ(ProblemiBloccanti.size(), 2u);
        EXPECT_EQ(registro.Messaggi()[0].testo, ProblemiBloccanti[0].riga);
        for (int i : {0, 1}) {
            const std::string& riga = ProblemiBloccanti[static_cast<size_t>(i)].riga;
            EXPECT_EQ(riga.rfind(l.superficie + std::to_string(i + 3) + ": ", 0), 0u) << riga;
            EXPECT_NE(riga.find(l.motivo), std::string::npos) << riga;
        }
    }
    Lingua = 0;
}

TEST_F(Controlli, TheAutomaticGenericSearchAloneLeavesTheInterventionsOut) {
    OpzioniAnalisi.TipiSuperficie = 4;
    OpzioniAnalisi.RicercaAutomatica = 1;
    EXPECT_EQ(ControllaDati(), 1);
    EXPECT_TRUE(registro.Contiene("gli interventi non vengono presi in considerazione"));
    EXPECT_EQ(Pendio.NumeroInterventiAttivi(), 0);
}

TEST_F(Controlli, CoincidentModelPointsAreToldWithTheirNumbers) {
    EXPECT_EQ(ControllaPuntiCoincidenti(1), 1);
    Pendio.Punti.Aggiungi(PuntoR(60, 40));  // a second point 6
    EXPECT_EQ(ControllaPuntiCoincidenti(0), 0);
    EXPECT_EQ(registro.Numero(), 0u);
    EXPECT_EQ(ControllaPuntiCoincidenti(1), 0);
    EXPECT_TRUE(registro.Contiene("Errore. Punti coincidenti 7  14"));
    registro.Svuota();
    EXPECT_EQ(ControllaDati(), 0);
    EXPECT_TRUE(registro.Contiene("Stratigrafia non definita correttamente: i punti 7 e 14 coincidono."));
    // A stratum whose polygon crosses itself is named.
    Modello({{0, 40}, {100, 40}}, {{{{0, 0}, {100, 0}, {100, 40}, {0, 40}}, 0}, {{{0, 0}, {100, 0}, {0, 20}, {100, 20}}, 1}});
    registro.Svuota();
    EXPECT_EQ(ControllaDati(), 0);
    EXPECT_TRUE(registro.Contiene(
        "Stratigrafia non definita correttamente: il poligono dello strato 2 non è valido (il contorno si incrocia)."))
        << registro.Testi()[0];
}

// A stratum of an older model whose outline runs along a stretch and back
// (an interface typed along the ground) is mended by the check, told among
// the warnings, and the analysis may start; one that shares a stretch
// between two parts stops it, naming the two surfaces and the stretch.
TEST_F(Controlli, AStratumRunningAlongAStretchTwiceIsMendedOrStopsNamingIt) {
    CoefficientiSismici.AgSuGSLV = 15.0;  // no seismic warning
    ModelloLungoProfilo();
    SuperficiRottura.Azzera();
    ASSERT_EQ(ControllaDati(), 1);
    EXPECT_EQ(Avvisi(), std::vector<std::string>{"La superficie n° 1 (piano campagna) e la superficie n° 2 hanno in "
                                                 "comune il tratto da (0; 25) a (34; 27) m, che il contorno dello "
                                                 "strato 2 percorreva due volte: è preso come un solo confine."});
    EXPECT_EQ(Pendio.StratiValidi(), 1);
    ModelloTrattoInMezzo();
    SuperficiRottura.Azzera();
    EXPECT_EQ(ControllaDati(), 0);
    ASSERT_EQ(ProblemiBloccanti.size(), 1u);
    EXPECT_EQ(ProblemiBloccanti[0].riga,
              "Stratigrafia non definita correttamente: il poligono dello strato 3 non è valido: la superficie n° 2 e "
              "la superficie n° 3 hanno in comune il tratto da (40; 20) a (60; 27) m, che il contorno dello strato "
              "percorre due volte.");
}

TEST_F(Controlli, StratumAroundAPoint) {
    EXPECT_EQ(StratoContenentePunto(PuntoR(10, 5)), 0);
    EXPECT_EQ(StratoContenentePunto(PuntoR(10, 15)), 1);
    EXPECT_EQ(registro.Numero(), 0u);
    EXPECT_EQ(StratoContenentePunto(PuntoR(10, 45)), -1);  // in the air
    EXPECT_TRUE(registro.Contiene("Poligono errato (1)"));
    registro.Svuota();
    Pendio.Azzera();
    EXPECT_EQ(StratoContenentePunto(PuntoR(10, 5)), -1);
    EXPECT_EQ(registro.Numero(), 0u);
}

TEST_F(Controlli, WaterLinePointPositions) {
    // The water table of the sample: (0, 14)-(50, 18)-(100, 30); extent (0, 0)-(100, 50).
    struct Caso {
        int linea;
        PuntoR p;
        int posizione;
        int atteso;
    };
    const Caso casi[] = {
        {1, {0, 16}, 0, 1},     // the first point on the left edge
        {1, {5, 16}, 0, 0},     // the first point inside the extent
        {1, {40, 20}, 1, 1},    // between its neighbours
        {1, {-1, 20}, 1, 0},    // before the point before
        {1, {101, 20}, 1, 0},   // after the point after
        {1, {0, 14}, 1, 0},     // equal to the point before
        {1, {100, 35}, 2, 1},   // the last point on the right edge
        {1, {90, 35}, 2, 0},    // the last point inside
        {1, {90, 0}, 2, 1},     // ... on the bottom edge
        {1, {40, 20}, 3, 0},    // past the last point
        {1, {40, 20}, 7, 0},    // far past it
        {1, {40, 20}, -2, 0},   // before the first
        {1, {110, 20}, -1, 1},  // appended after the last
        {1, {60, 20}, -1, 0},   // appended before the last
        {2, {40, 20}, 0, 0},    // the piezometric line is empty
        {2, {40, 20}, -1, 1},   // appending to it
        {0, {40, 20}, 0, 0},    // not a water line
        {3, {40, 20}, 0, 0},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ControllaPuntoFalda(c.linea, c.p, c.posizione), c.atteso)
            << c.linea << " (" << c.p.x << ", " << c.p.y << ") at " << c.posizione;
    // A line of one point takes no appended point left of the extent.
    Pendio.ImpostaLineaFalda(Polilinea({{0, 14}}), FALDA_PIEZOMETRICA);
    Estensione.Origine = PuntoR(0, 0);
    EXPECT_EQ(ControllaPuntoFalda(2, PuntoR(-5, 10), -1), 0);
    // While a graphic editing phase runs, the last point may stay inside.
    FaseCorrente = 9;
    EXPECT_EQ(ControllaPuntoFalda(1, PuntoR(90, 35), 2), 1);
    FaseCorrente = 0;
}

TEST_F(Controlli, CheckMessagesCountAndRelease) {
    int numero = 0;
    AggiungiMessaggioControllo("uno", &numero);
    AggiungiMessaggioControllo("due", &numero);
    EXPECT_EQ(numero, 2);
    EXPECT_EQ(NumeroControlliDati, 2);
    LiberaMessaggiControllo();
    EXPECT_EQ(ControlliDati, nullptr);
    EXPECT_EQ(NumeroControlliDati, 0);
}

}  // namespace

TEST_F(Controlli, SoilValuesTheAnalysisCannotTakeStopNamingSoilAndField) {
    struct Caso {
        double RecordTerreno::*campo;
        double valore;
        const char* italiano;
        const char* inglese;
    } casi[] = {
        {&RecordTerreno::AngoloAttrito, NAN, "angolo di attrito", "friction angle"},
        {&RecordTerreno::AngoloAttrito, 90.0, "angolo di attrito", "friction angle"},
        {&RecordTerreno::AngoloAttrito, -1.0, "angolo di attrito", "friction angle"},
        {&RecordTerreno::Coesione, -0.1, "coesione", "cohesion"},
        {&RecordTerreno::Coesione, INFINITY, "coesione", "cohesion"},
        {&RecordTerreno::PesoVolume, 0.0, "peso di volume", "unit weight"},
        {&RecordTerreno::PesoVolumeSaturo, -2000.0, "peso di volume saturo", "saturated unit weight"},
        {&RecordTerreno::CoesioneTotale, NAN, "coesione non drenata", "undrained cohesion"},
    };
    for (const Caso& c : casi) {
        for (const int lingua : {0, 1}) {
            SCOPED_TRACE(std::string(c.italiano) + " " + std::to_string(c.valore) + " " + std::to_string(lingua));
            Lingua = lingua;
            const double prima = Terreni[1].*c.campo;
            Terreni[1].*c.campo = c.valore;
            registro.Svuota();
            EXPECT_EQ(ControllaDati(), 0);
            Terreni[1].*c.campo = prima;
            ASSERT_EQ(registro.Numero(), 1u);
            const std::string& t = registro.Messaggi()[0].testo;
            EXPECT_NE(t.find(lingua ? "Soil 2 \"Terreno  2\"" : "Terreno 2 \"Terreno  2\""), std::string::npos) << t;
            EXPECT_NE(t.find(lingua ? c.inglese : c.italiano), std::string::npos) << t;
        }
    }
    Lingua = 0;
    registro.Svuota();
    EXPECT_EQ(ControllaDati(), 1);
}

TEST_F(Controlli, AStratumWithoutSoilStops) {
    Pendio.Strati[1].AssegnaTerreno(nullptr, -1);
    EXPECT_EQ(ControllaDati(), 0);
    ASSERT_EQ(registro.Numero(), 1u);
    EXPECT_NE(registro.Messaggi()[0].testo.find("Lo strato 2 non ha un terreno assegnato."), std::string::npos);
}

TEST_F(Controlli, ASoilWithoutStrengthIsListedOnceByName) {
    // Both strata of soil 2; soil 1, without strength too, is not used.
    Terreni[1].AngoloAttrito = 0.0;
    Terreni[1].Coesione = 0.0;
    Terreni[0].AngoloAttrito = 0.0;
    Terreni[0].Coesione = 0.0;
    Pendio.Strati[0].AssegnaTerreno(&Terreni[1], 1);
    ASSERT_EQ(ControllaDati(), 1);
    EXPECT_EQ(registro.Numero(), 0u);
    const std::vector<std::string> avvisi = Avvisi();
    ASSERT_EQ(avvisi.size(), 2u);
    EXPECT_EQ(avvisi[0].rfind("Il terreno 2 \"Terreno  2\" non ha resistenza", 0), 0u) << avvisi[0];
    EXPECT_EQ(avvisi[1], AvvisoSisma);
    // In total stresses its undrained cohesion is its strength.
    OpzioniAnalisi.TipoAnalisiTerreni = 1;
    ASSERT_EQ(ControllaDati(), 1);
    EXPECT_EQ(Avvisi(), std::vector<std::string>{AvvisoSisma});
    OpzioniAnalisi.TipoAnalisiTerreni = 0;
}

TEST_F(Controlli, SliceSettingsOutOfRangeStopInTheCurrentLanguage) {
    struct Caso {
        int aNumero, numero;
        double larghezza;
        const char* testo;
    } casi[] = {
        {0, 20, 0.0, "Larghezza delle strisce non ammessa"},
        {0, 20, 1e-12, "Larghezza delle strisce non ammessa"},
        {0, 20, 25.0, "Larghezza delle strisce non ammessa"},
        {1, 20, NAN, "Larghezza delle strisce non ammessa"},
        {1, 100000, 1.0, "Numero di strisce non ammesso"},
        {1, 4, 1.0, "Numero di strisce non ammesso"},
        {2, 20, 1.0, "Larghezza delle strisce non ammessa"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        OpzioniAnalisi.StrisceANumero = c.aNumero;
        OpzioniAnalisi.NumeroStrisce = c.numero;
        OpzioniAnalisi.LarghezzaStrisce = c.larghezza;
        registro.Svuota();
        EXPECT_EQ(ControllaDati(), 0);
        ASSERT_EQ(registro.Numero(), 1u);
        EXPECT_EQ(registro.Messaggi()[0].testo.rfind(c.testo, 0), 0u) << registro.Messaggi()[0].testo;
    }
    // In range: accepted; in English the message is English.
    OpzioniAnalisi.StrisceANumero = 1;
    OpzioniAnalisi.NumeroStrisce = 999;
    EXPECT_EQ(ControllaDati(), 1);
    OpzioniAnalisi.NumeroStrisce = 1000;
    Lingua = 1;
    registro.Svuota();
    EXPECT_EQ(ControllaDati(), 0);
    Lingua = 0;
    ASSERT_EQ(registro.Numero(), 1u);
    EXPECT_EQ(registro.Messaggi()[0].testo.rfind("Number of slices not allowed", 0), 0u);
    // A width within range that still gives more slices across the model
    // than the slicing takes.
    OpzioniAnalisi.StrisceANumero = 0;
    OpzioniAnalisi.LarghezzaStrisce = 0.1;
    Estensione.Larghezza = 2000;
    registro.Svuota();
    EXPECT_EQ(ControllaDati(), 0);
    Estensione.Larghezza = 100;
    ASSERT_EQ(registro.Numero(), 1u);
    EXPECT_NE(registro.Messaggi()[0].testo.find("più di 10000"), std::string::npos);
}

TEST_F(Controlli, SearchSettingsThatTryTooManySurfacesStopUpFront) {
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    // The most the settings take, 500 x 500 centres with 500 radii: far more
    // than the analysis tries.
    o.CerchiMagliaRaggio = 1;
    o.RaggioVariabile = 1;
    o.PuntiMagliaX = o.PuntiMagliaY = o.NumeroIncrementi = 500;
    EXPECT_EQ(ControllaDati(), 0);
    ASSERT_EQ(registro.Numero(), 1u);
    EXPECT_NE(registro.Messaggi()[0].testo.find("più di 10000000 di superfici"), std::string::npos);
    // The same grid for spirals only, with a single radius: accepted.
    o.TipiSuperficie = 2;
    o.CerchiPassantiP = 1;
    registro.Svuota();
    EXPECT_EQ(ControllaDati(), 1);
}

// The counts of the search out of their fields' ranges, as a data file may
// hold them: every one is refused naming its field, its value and its
// range, in both languages; also where their product passes the 64-bit
// range (it wrapped to a small count, and the analysis ran for minutes). A
// count below its least is refused where the search in force takes it (it
// made no surface, told as "No valid surface can be built"), one above its
// most whatever the search.
TEST_F(Controlli, SearchCountsOutOfTheirRangesAreEachRefusedNamingFieldValueAndRange) {
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    o.CerchiMagliaRaggio = o.CerchiValleMonte = 1;
    o.RaggioVariabile = 1;
    const char* const x[2] = {"Opzioni di analisi: numero di punti X della maglia dei centri ",
                              "Analysis options: number of points X of the grid of centres "};
    const char* const y[2] = {"Opzioni di analisi: numero di punti Y della maglia dei centri ",
                              "Analysis options: number of points Y of the grid of centres "};
    const char* const incrementi[2] = {"Opzioni di analisi: numero di incrementi del raggio ",
                                       "Analysis options: number of radius increments "};
    const char* const valle[2] = {"Opzioni di analisi: numero di suddivisioni di valle (Nv) ",
                                  "Analysis options: number of downstream subdivisions (Nv) "};
    const char* const monte[2] = {"Opzioni di analisi: numero di suddivisioni di monte (Nm) ",
                                  "Analysis options: number of upstream subdivisions (Nm) "};
    const char* const a500[2] = {" fuori dai limiti: da 1 a 500.", " out of range: from 1 to 500."};
    const char* const a100[2] = {" fuori dai limiti: da 1 a 100.", " out of range: from 1 to 100."};
    struct Riga {
        const char* const* campo;
        const char* valore;
        const char* const* limiti;
    };
    struct Caso {
        int32_t x, y, incrementi, suddivisioni;
        std::vector<Riga> righe;
    };
    const Caso casi[] = {
        {807415854, 807415854, 540028464, 1,
         {{x, "807415854", a500}, {y, "807415854", a500}, {incrementi, "540028464", a500}}},
        {131072, 65536, 2147483647, 1, {{x, "131072", a500}, {y, "65536", a500}, {incrementi, "2147483647", a500}}},
        {501, 1, 1, 1, {{x, "501", a500}}},
        {10, 10, 501, 1, {{incrementi, "501", a500}}},
        {10, 10, 10, 101, {{valle, "101", a100}, {monte, "101", a100}}},
        {0, 10, 10, 1, {{x, "0", a500}}},
        {-3, 0, 0, 0,
         {{x, "-3", a500}, {y, "0", a500}, {incrementi, "0", a500}, {valle, "0", a100}, {monte, "0", a100}}},
    };
    for (int lingua : {0, 1})
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.incrementi) + " " +
                         std::to_string(c.suddivisioni));
            Lingua = lingua;
            o.PuntiMagliaX = c.x;
            o.PuntiMagliaY = c.y;
            o.NumeroIncrementi = c.incrementi;
            o.SuddivisioniValle = o.SuddivisioniMonte = c.suddivisioni;
            registro.Svuota();
            EXPECT_EQ(ControllaDati(), 0);
            std::vector<std::string> attese, righe;
            for (const Riga& r : c.righe) attese.push_back(r.campo[lingua] + std::string(r.valore) + r.limiti[lingua]);
            for (const ProblemaControllo& p : ProblemiBloccanti) righe.push_back(p.riga);
            EXPECT_EQ(righe, attese);
            // The first is the message box, with the words that the run
            // cannot start.
            ASSERT_EQ(registro.Numero(), 1u);
            EXPECT_EQ(registro.Messaggi()[0].testo.rfind(attese.front(), 0), 0u) << registro.Messaggi()[0].testo;
        }
    Lingua = 0;
    // At the limits the settings take.
    o.PuntiMagliaX = o.PuntiMagliaY = 10;
    o.NumeroIncrementi = 500;
    o.SuddivisioniValle = o.SuddivisioniMonte = 100;
    registro.Svuota();
    EXPECT_EQ(ControllaDati(), 1);
    // Counts below their least that the search in force does not take: the
    // ranges of ends without circles by them, the increments of a fixed
    // radius.
    o.CerchiValleMonte = 0;
    o.RaggioVariabile = 0;
    o.NumeroIncrementi = 0;
    o.SuddivisioniValle = o.SuddivisioniMonte = -1;
    EXPECT_EQ(ControllaDati(), 1);
    EXPECT_TRUE(ProblemiBloccanti.empty());
    // Above its most, whatever the search.
    o.SuddivisioniMonte = 101;
    EXPECT_EQ(ControllaDati(), 0);
    ASSERT_EQ(ProblemiBloccanti.size(), 1u);
    EXPECT_EQ(ProblemiBloccanti[0].riga,
              "Opzioni di analisi: numero di suddivisioni di monte (Nm) 101 fuori dai limiti: da 1 a 100.");
}

TEST_F(Controlli, SeatingAReinforcedEarthKeepsTheInterventionsByAbscissa) {
    // The reinforced earth at x 35 is seated on the slope face, past the
    // anchor at x 45: the check leaves the list in order of abscissa, as a
    // saved project is read back.
    Pendio.AggiungiIntervento(0, new cMuro(PuntoR(75, 42)));
    Pendio.AggiungiIntervento(0, new cTerraArmata(PuntoR(35, 20 + 5 * 2.0 / 3)));
    OpzioniAnalisi.InfluenzaInterventi = 1;
    OpzioniAnalisi.MetodoCorrente = 2;
    ASSERT_EQ(ControllaDati(), 1);
    for (int i = 1; i < Pendio.NumeroInterventi; ++i)
        EXPECT_LE(Pendio.Interventi[i - 1]->Posizione.x, Pendio.Interventi[i]->Posizione.x) << i;
    BinWriter w;
    ASSERT_EQ(ScriviDatiProgetto(w), 1);
    const std::vector<uint8_t> salvato = w.Buffer();
    ASSERT_EQ(LeggiDatiProgetto(salvato), 1);
    BinWriter w2;
    ASSERT_EQ(ScriviDatiProgetto(w2), 1);
    EXPECT_EQ(w2.Buffer(), salvato);
}
