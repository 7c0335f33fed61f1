// The texts of the result windows without a window: the summary lines, the
// cells of the analysed-surfaces table and of the surfaces-by-method table,
// the choice of a typed surface, the slices of a surface and their text
// export read back, and the warning of a critical circle on the edge of its
// search (ACADS 1(a)).
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Analisi.h"
#include "BarraStop.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
#include "U_contirisultati.h"
#include "U_errori.h"
#include "U_generazione.h"
#include "U_ricalcolo.h"
#include "U_striscia.h"
#include "U_progetto.h"
#include "U_strisce.h"
#include "U_superficirottura.h"
#include "U_tabellerisultati.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Ze_msg.h"
#include "test_analisi_esempio.h"
#include "test_metodi_problemi.h"

using namespace esempio;
using namespace problemi;

namespace {

class TabelleRisultati : public Risultati {
protected:
    // n circles computed with the current method at 1.5.
    void Superfici(int n, int colonne = 1) {
        SuperficiAnalizzate.Ridimensiona(n);
        ContatoriLavoro.RisultatiPresenti = 1;
        for (int i = 0; i < n; ++i) {
            CerchioCritico& c = SuperficiAnalizzate[i];
            c.centro = PuntoR(50, 60);
            c.raggio = 30;
            c.estremoIniziale = PuntoR(26, 42);
            c.estremoFinale = PuntoR(74, 42);
            c.colonneFS = colonne;
            c.gruppo = -1;
            c.AllocaRisultati();
            c.stato[OpzioniAnalisi.MetodoCorrente] = 1;
            c.fs[OpzioniAnalisi.MetodoCorrente][0] = 1.5;
        }
    }
    double Richiesto(int i) {
        return FattoreResistenzaSuperficie(OpzioniAnalisi, SuperficiAnalizzate[i].sisma, SuperficiAnalizzate[i].caso);
    }
    void TearDown() override {
        Lingua = 0;
        Risultati::TearDown();
    }
};

TEST_F(TabelleRisultati, FsCellShowsTheFactorOrWhyItHasNone) {
    Superfici(1);
    const int m = OpzioniAnalisi.MetodoCorrente;
    CerchioCritico& c = SuperficiAnalizzate[0];
    const double q = Richiesto(0);
    struct Caso {
        int stato;
        double fs;
        int lingua;
        std::string testo;
        bool rosso;
    };
    const std::string richiesto = "   [" + TestoValoreUnita(q, UDIM, 2) + "]";
    const std::vector<Caso> casi = {
        {10, 1.25 + OFFSET_FS_SEGNALATO, 0, "1.250", false},
        {1, q - 0.1, 0, TestoValoreUnita(q - 0.1, UDIM, 3) + richiesto, true},
        {1, q, 0, TestoValoreUnita(q, UDIM, 3) + richiesto, false},
        {20, q + 5, 0, TestoValoreUnita(q + 5, UDIM, 3) + richiesto, false},
        {101, 0, 0, "ERRORE(S)", false},
        {102, FS_ESCLUSA_VOLUME, 0, "Escluso(V)", false},
        {103, 0, 0, "Non convergente", false},
        {104, 0, 0, "Non calcolabile", false},
        {107, 0, 1, "Incalculable", false},
        {105, 0, 1, "ERROR(B)", false},
        {0, 0, 0, "", false},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.stato);
        Lingua = k.lingua;
        c.stato[m] = k.stato;
        c.fs[m][0] = k.fs;
        bool rosso = !k.rosso;
        EXPECT_EQ(TestoCellaSuperficie(0, 5, &rosso, nullptr), k.testo);
        EXPECT_EQ(rosso, k.rosso);
    }
}

TEST_F(TabelleRisultati, GenericSurfaceHasNoCentreAndTheOtherColumnsFollowTheRecord) {
    Superfici(2);
    CerchioCritico& g = SuperficiAnalizzate[1];
    g.tipo = 1;
    g.area = 123.5;
    g.gruppo = 0;
    g.caso = 1;
    g.sisma = 1;
    g.versoSismaVerticale = -1;
    // The direction column tells the vertical action applied: an action at
    // SLV with its vertical part.
    ContatoriLavoro.Normativa = 1;
    CoefficientiSismici = AzioneNTC();
    for (int c : {2, 3, 4}) EXPECT_EQ(TestoCellaSuperficie(1, c, nullptr, nullptr), "---") << c;
    double v = 0;
    TestoCellaSuperficie(1, 8, nullptr, &v);
    EXPECT_DOUBLE_EQ(v, 123.5);
    TestoCellaSuperficie(1, 6, nullptr, &v);
    EXPECT_DOUBLE_EQ(v, 26.0);
    EXPECT_EQ(TestoCellaSuperficie(1, 9, nullptr, nullptr), "1");
    EXPECT_EQ(TestoCellaSuperficie(0, 9, nullptr, nullptr), "---");
    EXPECT_EQ(TestoCellaSuperficie(1, 10, nullptr, nullptr), "A2M2 [SLV]");
    EXPECT_EQ(TestoCellaSuperficie(0, 10, nullptr, nullptr), "PC");
    EXPECT_EQ(TestoCellaSuperficie(1, 11, nullptr, nullptr), "Verso il basso");
    EXPECT_EQ(TestoCellaSuperficie(0, 11, nullptr, nullptr), "---");
    // No vertical part where the ratio gives none, whatever the direction.
    CoefficientiSismici.RapportoVerticaleOrizzontale = 0.0;
    EXPECT_EQ(TestoCellaSuperficie(1, 11, nullptr, nullptr), "---");
    EXPECT_EQ(TestoCellaSuperficie(0, 2, nullptr, nullptr), TestoValoreUnita(50, LUNG1, 2));
    // Outside the results: nothing.
    EXPECT_EQ(TestoCellaSuperficie(2, 5, nullptr, nullptr), "");
}

TEST_F(TabelleRisultati, ListFollowsShapeSeismicCrackAndConditions) {
    Superfici(6);
    SuperficiAnalizzate[1].tipo = 3;
    SuperficiAnalizzate[2].tipo = 1;
    SuperficiAnalizzate[3].tipo = 1;
    SuperficiAnalizzate[3].modoGenerazione = MODO_TENSION_CRACK;
    SuperficiAnalizzate[4].sisma = 2;
    SuperficiAnalizzate[5].fuoriSelezione = 1;
    SuperficiAnalizzate[0].nascostoFiltro = 1;
    std::vector<int> e;
    struct Caso {
        int forma, sisma, tc, modo, filtro;
        std::vector<int> attesi;
    };
    for (const Caso& k : std::vector<Caso>{{-1, -1, 0, 0, 0, {0, 1, 2, 3, 4, 5}},
                                           {0, -1, 0, 0, 0, {0, 4, 5}},
                                           {3, -1, 0, 0, 0, {1}},
                                           {1, -1, 0, 0, 0, {2, 3}},
                                           {1, -1, 1, 0, 0, {3}},
                                           {-1, 1, 0, 0, 0, {4}},
                                           {-1, 0, 0, 0, 0, {0, 1, 2, 3, 5}},
                                           {-1, -1, 0, 1, 0, {0, 1, 2, 3, 4}},
                                           {-1, -1, 0, 1, 1, {1, 2, 3, 4}},
                                           {1, 1, 0, 0, 0, {}}}) {
        FiltroSuperficiAnalizzate.FiltroAttivo = k.filtro;
        FiltraElencoSuperfici(e, k.forma, k.sisma, k.tc, k.modo);
        EXPECT_EQ(e, k.attesi) << k.forma << " " << k.sisma << " " << k.tc << " " << k.modo;
    }
    FiltroSuperficiAnalizzate.FiltroAttivo = 0;
}

TEST_F(TabelleRisultati, MethodTableColumnsCellsAndHighlight) {
    Superfici(2);
    for (int m = 0; m < NUMERO_METODI; ++m) MetodiAnalizzati[m] = 0;
    MetodiAnalizzati[METODO_BISHOP] = MetodiAnalizzati[METODO_SPENCER] = MetodiAnalizzati[METODO_SARMA] = 1;
    EXPECT_EQ(MetodiConRisultati(), (std::vector<int>{METODO_BISHOP, METODO_SPENCER, METODO_SARMA}));
    CerchioCritico& c = SuperficiAnalizzate[0];
    const double q = Richiesto(0);
    c.stato[METODO_BISHOP] = 1, c.fs[METODO_BISHOP][0] = q - 0.1;
    c.stato[METODO_SPENCER] = 1, c.fs[METODO_SPENCER][0] = q - 0.2;
    c.angoloRisultato = 0.1;
    c.stato[METODO_SARMA] = 10, c.fs[METODO_SARMA][0] = 1.25 + OFFSET_FS_SEGNALATO;
    c.valoriMetodo1[METODO_SARMA] = 0.125;
    const std::vector<int> metodi = MetodiConRisultati();
    bool ev = false;
    EXPECT_EQ(TestoCellaMetodo(0, metodi, 2, &ev), "1.250 (12.50 %)");
    EXPECT_FALSE(ev);
    // The lowest so far along the row and below the required factor.
    TestoCellaMetodo(0, metodi, 0, &ev);
    EXPECT_TRUE(ev);
    const std::string spencer = TestoCellaMetodo(0, metodi, 1, &ev);
    EXPECT_TRUE(ev);
    EXPECT_NE(spencer.find("(" + TestoValoreUnita(0.1 * 180.0 / 3.141592654, UDIM, 3) + "\u00b0)"), std::string::npos)
        << spencer;
    // Status 20 reads as computed; status 0 leaves the cell empty; the
    // method table says "Non convergenza".
    c.stato[METODO_BISHOP] = 20;
    EXPECT_EQ(TestoCellaMetodo(0, metodi, 0, nullptr), TestoValoreUnita(q - 0.1, UDIM, 3));
    SuperficiAnalizzate[1].stato[METODO_SPENCER] = 0;
    EXPECT_EQ(TestoCellaMetodo(1, metodi, 1, nullptr), "");
    SuperficiAnalizzate[1].stato[METODO_SARMA] = 103;
    EXPECT_EQ(TestoCellaMetodo(1, metodi, 2, nullptr), "Non convergenza");
    // Rows follow the filter.
    std::vector<int> righe;
    ElencoRigheMetodi(righe);
    EXPECT_EQ(righe, (std::vector<int>{0, 1}));
    SuperficiAnalizzate[0].nascostoFiltro = 1;
    FiltroSuperficiAnalizzate.FiltroAttivo = 1;
    FiltroSuperficiAnalizzate.SuperficiFiltrate = 1;
    ElencoRigheMetodi(righe);
    EXPECT_EQ(righe, (std::vector<int>{1}));
    FiltroSuperficiAnalizzate = RecordFiltroSuperfici();
    for (int m = 0; m < NUMERO_METODI; ++m) MetodiAnalizzati[m] = 0;
}

TEST_F(TabelleRisultati, HighlightRunsAlongTheRowUpToTheColumn) {
    // 1.2, 1.1, 1.3 with 1.3 required: 1.2 and 1.1 highlighted, 1.3 not.
    Superfici(1);
    ContatoriLavoro.Normativa = 0;
    CoefficientiParzialiStatici[CP_SICUREZZA_DM88] = 1.3;
    CerchioCritico& c = SuperficiAnalizzate[0];
    const std::vector<int> metodi = {0, 1, 2};
    const double f[] = {1.2, 1.1, 1.3};
    for (int k = 0; k < 3; ++k) c.stato[k] = 1, c.fs[k][0] = f[k];
    bool ev[3];
    for (int k = 0; k < 3; ++k) TestoCellaMetodo(0, metodi, k, &ev[k]);
    EXPECT_TRUE(ev[0]);
    EXPECT_TRUE(ev[1]);
    EXPECT_FALSE(ev[2]);
}

TEST_F(TabelleRisultati, SummaryLinesByCodeLanguageAndCriticalSurface) {
    Superfici(3);
    const int m = OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    MetodiEseguiti[m] = 1;  // the run's method: the run's time is its own
    for (int i = 0; i < 3; ++i) SuperficiAnalizzate[i].stato[m] = 1, SuperficiAnalizzate[i].fs[m][0] = 1.5 + i;
    IntestazioneRisultati.SuperficieMinimo = 0;
    IntestazioneRisultati.SuperficieMassimo = 2;
    IntestazioneRisultati.FSMassimo = 3.5;
    IntestazioneRisultati.NumeroCalcolate = 3;
    IntestazioneRisultati.NumeroGeometrie = 3;
    OpzioniAnalisi.PuntiMagliaX = OpzioniAnalisi.PuntiMagliaY = 1;
    struct Caso {
        int codice;
        std::string intestazione;
    };
    for (const Caso& k : {Caso{2, "N.T.C. 2018"}, Caso{1, "N.T.C. 2008"}, Caso{0, "Norme 1988/1996"}}) {
        ContatoriLavoro.Normativa = k.codice;
        EXPECT_EQ(ComponiRiepilogoRisultati(1).Intestazione, k.intestazione);
    }
    // The critical surface's own factor against its required one.
    const double q = Richiesto(0);
    SuperficiAnalizzate[0].fs[m][0] = q - 0.01;
    RiepilogoRisultati r = ComponiRiepilogoRisultati(2.5);
    EXPECT_TRUE(r.MinimoRosso);
    EXPECT_EQ(r.Esito, EsitoVerifica::NonSoddisfatta);
    EXPECT_EQ(r.Governante, "Bishop, superficie governante: minimo FS/\u03b3R");
    EXPECT_EQ(r.Verifica.rfind("Verifica non soddisfatta: FS ", 0), 0u);
    EXPECT_FALSE(r.Dettagli);  // one factor entry: no details, no F_m
    EXPECT_EQ(r.MediaParziali, "");
    EXPECT_EQ(r.Metodo, "Metodo di Bishop (2.50 sec)");
    EXPECT_EQ(r.Generate, "Numero superfici generate   3");
    EXPECT_EQ(r.Calcoli, "Numero calcoli eseguiti   3 (3)");
    EXPECT_EQ(r.CasoMinimo, "   statico");  // the older code has no cases
    EXPECT_TRUE(r.AvvisoBordo.empty());  // one node, one radius
    SuperficiAnalizzate[0].fs[m][0] = q + 0.01;
    EXPECT_FALSE(ComponiRiepilogoRisultati(1).MinimoRosso);
    EXPECT_EQ(ComponiRiepilogoRisultati(1).Verifica.rfind("Verifica soddisfatta: FS ", 0), 0u);
    Lingua = 1;
    OpzioniAnalisi.MetodoCorrente = 3;
    for (int i = 0; i < 3; ++i) SuperficiAnalizzate[i].stato[3] = 1, SuperficiAnalizzate[i].fs[3][0] = 1.5 + i;
    r = ComponiRiepilogoRisultati(1);
    EXPECT_EQ(r.Intestazione, "Norme 1988/1996");
    // Janbu's factors are not the run's: its time is not Janbu's.
    EXPECT_EQ(r.Metodo, "Method of Janbu generalized");
    EXPECT_EQ(r.Generate, "Number of generated surfaces 3");
    EXPECT_EQ(r.Minimo.rfind("Minimum safety coefficient ", 0), 0u);
    EXPECT_EQ(r.Massimo, "Maximum safety coefficient  3.500");
    EXPECT_EQ(r.SuperficieMinimo.rfind("Surface :  C(x,y)= (", 0), 0u);
}

// A current method without a factor: why, and the minimum of the methods
// that have one; with none at all, no check is claimed.
TEST_F(TabelleRisultati, SummaryOfAMethodWithoutAFactor) {
    Superfici(2);
    const int m = OpzioniAnalisi.MetodoCorrente = METODO_SPENCER;
    for (int i = 0; i < 2; ++i) {
        CerchioCritico& c = SuperficiAnalizzate[i];
        c.stato[m] = STATO_FS_NON_CONVERGE;
        c.fs[m][0] = FS_NON_CALCOLATA;
    }
    MetodiAnalizzati[m] = 1;
    IntestazioneRisultati.FSMinimo = 1e20;
    IntestazioneRisultati.SuperficieMinimo = -1;
    IntestazioneRisultati.FSMassimo = -1e20;
    AggiornaRiepiloghiMetodi();
    RiepilogoRisultati r = ComponiRiepilogoRisultati(1);
    EXPECT_EQ(r.Minimo, "Spencer: nessun coefficiente di sicurezza (Non convergente)");
    EXPECT_EQ(r.Governante, "");
    EXPECT_EQ(r.Verifica, "Verifica non eseguita: nessun metodo ha dato un coefficiente di sicurezza");
    EXPECT_TRUE(r.MinimoRosso);
    EXPECT_FALSE(r.ConSuperficie);
    EXPECT_EQ(r.Massimo, "");
    // Statuses that differ: no single reason.
    SuperficiAnalizzate[1].stato[m] = STATO_FS_NON_CALCOLABILE;
    EXPECT_EQ(ComponiRiepilogoRisultati(1).Minimo, "Spencer: nessun coefficiente di sicurezza (nessuna superficie calcolata)");
    // Bishop gave surface 2 a factor of 1.2 (and surface 1 none): it is the
    // minimum shown, with its surface.
    SuperficiAnalizzate[0].stato[METODO_BISHOP] = STATO_FS_NON_CONVERGE;
    SuperficiAnalizzate[1].stato[METODO_BISHOP] = 1;
    SuperficiAnalizzate[1].fs[METODO_BISHOP][0] = 1.2;
    MetodiAnalizzati[METODO_BISHOP] = 1;
    ContiNonValidi();
    AggiornaRiepiloghiMetodi();
    Lingua = 1;
    r = ComponiRiepilogoRisultati(1);
    EXPECT_EQ(r.Minimo, "Spencer: no safety factor (no surface computed)");
    EXPECT_EQ(r.Governante, "Minimum of the methods with a factor  1.200  [required 1.00; ratio 1.20]  (Bishop, governing "
                            "surface: lowest FS/\u03b3R)");
    EXPECT_EQ(r.Superficie, 1);
    EXPECT_TRUE(r.ConSuperficie);
    EXPECT_EQ(r.Verifica.rfind(1.2 >= Richiesto(1) ? "Verification satisfied: FS 1.200" : "Verification not satisfied: FS 1.200", 0), 0u);
    for (int k = 0; k < NUMERO_METODI; ++k) MetodiAnalizzati[k] = 0;
}

// A check made on a work stopped before its last surface is never met: a
// lowest factor below the required one is "not met" as from a whole work,
// one not below it leaves the check not concluded, with how far the work
// went (the run, or a recalculation) and the lowest factor found; only a
// whole work is met. The summary, the per-method figures (the summary
// window's tooltips) and the end of a run all read the same outcome.
TEST_F(TabelleRisultati, TheCheckOfAStoppedWorkIsNeverMet) {
    ContatoriLavoro.Normativa = 0;
    CoefficientiParzialiStatici[CP_SICUREZZA_DM88] = 1.0;
    const int m = OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    struct Caso {
        const char* nome;
        double fs;
        int nonRaggiunte;  // by the run
        bool ricalcoloFermato;
        EsitoVerifica esito;
        std::string it, en;
    };
    const Caso casi[] = {
        {"whole", 1.678, 0, false, EsitoVerifica::Soddisfatta, "Verifica soddisfatta: FS 1.678 \u2265 1.00 richiesto",
         "Verification satisfied: FS 1.678 \u2265 1.00 required"},
        {"whole, the required factor itself", 1.0, 0, false, EsitoVerifica::Soddisfatta,
         "Verifica soddisfatta: FS 1.000 \u2265 1.00 richiesto", "Verification satisfied: FS 1.000 \u2265 1.00 required"},
        {"run stopped", 1.678, 864172, false, EsitoVerifica::NonConclusa,
         "Verifica non conclusa: analisi interrotta (4 di 864176 superfici), FS minimo trovato 1.678 \u2265 1.00 "
         "richiesto",
         "Verification not concluded: analysis stopped (4 of 864176 surfaces), lowest FS found 1.678 \u2265 1.00 required"},
        {"run stopped, below", 0.943, 864172, false, EsitoVerifica::NonSoddisfatta,
         "Verifica non soddisfatta: FS 0.943 < 1.00 richiesto", "Verification not satisfied: FS 0.943 < 1.00 required"},
        {"recalculation stopped", 1.0, 0, true, EsitoVerifica::NonConclusa,
         "Verifica non conclusa: ricalcolo interrotto (3 di 4 superfici), FS minimo trovato 1.000 \u2265 1.00 "
         "richiesto",
         "Verification not concluded: recalculation stopped (3 of 4 surfaces), lowest FS found 1.000 \u2265 1.00 required"},
        {"recalculation stopped, below", 0.999, 0, true, EsitoVerifica::NonSoddisfatta,
         "Verifica non soddisfatta: FS 0.999 < 1.00 richiesto", "Verification not satisfied: FS 0.999 < 1.00 required"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Superfici(4);
        MetodiAnalizzati[m] = 1;
        for (int i = 1; i < 4; ++i) SuperficiAnalizzate[i].fs[m][0] = 2.0;
        SuperficiAnalizzate[0].fs[m][0] = c.fs;
        if (c.ricalcoloFermato) SuperficiAnalizzate[3].stato[m] = 0;
        ContiNonValidi();
        EstremiAnalisi.AnalisiInterrotta = CodiceInterruzione({m, c.nonRaggiunte});
        IntestazioneRisultati.SuperficieMinimo = 0;
        IntestazioneRisultati.NumeroCalcolate = c.ricalcoloFermato ? 3 : 4;
        AggiornaRiepiloghiMetodi();
        const FattoreGovernante g = GovernanteVerifica();
        EXPECT_EQ(g.Esito(), c.esito);
        EXPECT_EQ(TestoVerifica(g, false), c.it);
        EXPECT_EQ(TestoVerifica(g, true), c.en);
        EXPECT_EQ(VerificaSoddisfatta(), c.esito == EsitoVerifica::Soddisfatta ? 1 : 0);
        EXPECT_EQ(TestoVerifica(GovernanteRiepilogo(m), true), c.en);
        const RiepilogoRisultati r = ComponiRiepilogoRisultati(1);
        EXPECT_EQ(r.Esito, c.esito);
        EXPECT_EQ(r.Verifica, c.it);
        EXPECT_EQ(r.MinimoRosso, c.esito == EsitoVerifica::NonSoddisfatta);
    }

    // The current method without a factor: the check falls on the minimum
    // of the other methods, which a stopped method may still bring lower.
    const int spencer = OpzioniAnalisi.MetodoCorrente = METODO_SPENCER;
    Superfici(4);
    for (int i = 0; i < 4; ++i) {
        CerchioCritico& s = SuperficiAnalizzate[i];
        s.stato[m] = 1;
        s.fs[m][0] = 1.678;
        s.stato[spencer] = i < 3 ? STATO_FS_NON_CONVERGE : 0;
        s.fs[spencer][0] = FS_NON_CALCOLATA;
    }
    MetodiAnalizzati[m] = MetodiAnalizzati[spencer] = 1;
    EstremiAnalisi.AnalisiInterrotta = 0;
    IntestazioneRisultati.SuperficieMinimo = -1;
    ContiNonValidi();
    AggiornaRiepiloghiMetodi();
    FattoreGovernante g = GovernanteVerifica();
    EXPECT_EQ(g.Metodo, m);
    EXPECT_EQ(g.Esito(), EsitoVerifica::NonConclusa);
    EXPECT_EQ(TestoVerifica(g, false),
              "Verifica non conclusa: ricalcolo di Spencer interrotto (3 di 4 superfici), FS minimo trovato 1.678 "
              "\u2265 1.00 richiesto");
    EXPECT_EQ(TestoVerifica(g, true),
              "Verification not concluded: recalculation of Spencer stopped (3 of 4 surfaces), lowest FS found 1.678 \u2265 "
              "1.00 required");
    // Bishop's own figure is whole.
    EXPECT_EQ(GovernanteRiepilogo(m).Esito(), EsitoVerifica::Soddisfatta);
    SuperficiAnalizzate[3].stato[spencer] = STATO_FS_NON_CONVERGE;
    ContiNonValidi();
    EXPECT_EQ(GovernanteVerifica().Esito(), EsitoVerifica::Soddisfatta);
    for (int k = 0; k < NUMERO_METODI; ++k) MetodiAnalizzati[k] = 0;
}

// The verdict and the errors list speak of the check with one wording: the
// list's entry of a check not met (1101) and of one a stop left open (1111)
// open the verdict of that outcome, in both languages (the list writes its
// first word small).
TEST_F(TabelleRisultati, TheVerdictSpeaksWithTheWordsOfTheErrorsList) {
    FattoreGovernante nonSoddisfatta;
    nonSoddisfatta.Metodo = METODO_BISHOP;
    nonSoddisfatta.Superficie = 0;
    nonSoddisfatta.FS = 0.9;
    nonSoddisfatta.Richiesto = 1.0;
    FattoreGovernante nonConclusa = nonSoddisfatta;
    nonConclusa.FS = 1.2;
    nonConclusa.Fermata = {METODO_BISHOP, false, {3, 4}};
    ASSERT_EQ(nonSoddisfatta.Esito(), EsitoVerifica::NonSoddisfatta);
    ASSERT_EQ(nonConclusa.Esito(), EsitoVerifica::NonConclusa);
    auto minuscolo = [](std::string t) {
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    struct Caso {
        int lingua;
        int codice;
        const FattoreGovernante* governante;
        const char* parole;
    };
    const Caso casi[] = {
        {0, 1101, &nonSoddisfatta, "verifica non soddisfatta"},
        {1, 1101, &nonSoddisfatta, "verification not satisfied"},
        {0, 1111, &nonConclusa, "verifica non conclusa"},
        {1, 1111, &nonConclusa, "verification not concluded"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.lingua) + " " + std::to_string(c.codice));
        Lingua = c.lingua;
        CaricaMessaggiErrore();
        const std::string voce = *FormatoErrore(c.codice);
        EXPECT_EQ(minuscolo(voce.substr(0, voce.find(':'))), c.parole);
        const std::string verdetto = TestoVerifica(*c.governante, c.lingua == 1);
        EXPECT_EQ(minuscolo(verdetto.substr(0, verdetto.find(':'))), c.parole) << verdetto;
    }
    Lingua = 0;
    CaricaMessaggiErrore();
}

TEST_F(TabelleRisultati, PartialMeanNeedsItsPoints) {
    // Two partial surfaces and the two ends only: the partial surfaces have
    // no points to span, so no mean (and no read past the list).
    Superfici(1, 5);
    CerchioCritico& c = SuperficiAnalizzate[0];
    c.numeroElementi = 2;
    ASSERT_EQ(c.AllocaElementi(), 1);
    const int m = OpzioniAnalisi.MetodoCorrente;
    c.fs[m][2] = 1.1, c.fs[m][3] = 1.3;
    double fm = 0;
    EXPECT_FALSE(MediaFSParziali(c, m, fm));
    IntestazioneRisultati.SuperficieMinimo = 0;
    const RiepilogoRisultati r = ComponiRiepilogoRisultati(1);
    EXPECT_TRUE(r.Dettagli);
    EXPECT_EQ(r.MediaParziali, "");
}

TEST_F(TabelleRisultati, TypedSurfaceNumberIsClamped) {
    Superfici(5);
    struct Caso {
        int numero, indice;
    };
    for (const Caso& k : {Caso{0, 0}, Caso{-3, 0}, Caso{1, 0}, Caso{5, 4}, Caso{6, 4}, Caso{999999999, 4}})
        EXPECT_EQ(IndiceSuperficieDigitata(k.numero), k.indice) << k.numero;
}

TEST_F(TabelleRisultati, SurfaceDetailsByStatusShapeAndMethod) {
    Superfici(1);
    CerchioCritico& c = SuperficiAnalizzate[0];
    const int m = OpzioniAnalisi.MetodoCorrente = METODO_SPENCER;
    c.stato[m] = 1;
    c.fs[m][0] = 1.5;
    c.angoloRisultato = 0.2;
    const double q = Richiesto(0);
    DettagliSuperficie d = ComponiDettagliSuperficie(0, nullptr, 0);
    EXPECT_EQ(d.Titolo, "Superficie nr. 1");
    const std::string gradi = TestoValoreUnita(0.2 * 180.0 / 3.14159265358979, UDIM, 3);
    EXPECT_EQ(d.Metodo, "Metodo: SPENCER    t=" + gradi);
    EXPECT_EQ(d.Colore, 1.5 >= q ? 1 : 2);
    EXPECT_EQ(d.Richiesto, "[ richiesto " + TestoValoreUnita(q, UDIM, 2) + " ]");
    EXPECT_EQ(d.Generazione, "Maglia centri + raggio");
    EXPECT_EQ(d.Geometria.rfind("R= ", 0), 0u);
    // Status 102: the reason, no required value, no normalised line, no
    // colour and no bar (its stored value is the sentinel).
    c.stato[m] = 102;
    c.fs[m][0] = FS_ESCLUSA_VOLUME;
    d = ComponiDettagliSuperficie(0, nullptr, 0);
    EXPECT_EQ(d.Coefficiente, "Escluso per Volume");
    EXPECT_EQ(d.Richiesto, "");
    EXPECT_EQ(d.Normalizzato, "");
    EXPECT_EQ(d.Colore, 0);
    EXPECT_LT(d.Barra[m], 0);
    EXPECT_EQ(d.Valori[m], "EV");
    // A flagged surface is compared without its offset: a factor below the
    // required one is red, and its bar fills the width.
    c.stato[m] = 10;
    c.fs[m][0] = (q - 0.1) + OFFSET_FS_SEGNALATO;
    d = ComponiDettagliSuperficie(0, nullptr, 0);
    EXPECT_EQ(d.Colore, 2);
    EXPECT_EQ(d.Barra[m], 1.0);
    EXPECT_FALSE(d.Verde[m]);
    // One computed method of an integral factor: the scale has no extent,
    // the bar is drawn whole instead of dividing by zero.
    c.stato[m] = 1;
    c.fs[m][0] = 2.0;
    d = ComponiDettagliSuperficie(0, nullptr, 0);
    EXPECT_EQ(d.Barra[m], 1.0);
    EXPECT_LT(d.Richiesta, 0);
    // A spiral shows R1 and R2; a chord of no length no ratio.
    c.tipo = 3;
    c.estremoIniziale = c.estremoFinale = PuntoR(30, 40);
    d = ComponiDettagliSuperficie(0, nullptr, 0);
    EXPECT_EQ(d.Geometria.rfind("R1= ", 0), 0u);
    EXPECT_NE(d.Geometria.find("  R2= "), std::string::npos);
    EXPECT_NE(d.Corda.find("f/L= ---"), std::string::npos);
    // English, and the design-code labels.
    ContatoriLavoro.Normativa = 2;
    c.caso = 1, c.sisma = 1, c.versoSismaVerticale = 1;
    Lingua = 1;
    d = ComponiDettagliSuperficie(0, nullptr, 0);
    EXPECT_EQ(d.Titolo, "Surface nr. 1");
    EXPECT_EQ(d.Caso, "[A2M2]");
    EXPECT_EQ(d.Sisma, "SLV  -  Earthquake upward");
    ContatoriLavoro.Normativa = 0;
    d = ComponiDettagliSuperficie(0, nullptr, 0);
    EXPECT_EQ(d.Caso, "");
    EXPECT_EQ(d.Sisma, "seismic, 10 %");  // no limit state: the coefficient
    c.sisma = 0;
    EXPECT_EQ(ComponiDettagliSuperficie(0, nullptr, 0).Sisma, "");
}

// A parser of the slice export: heading fields, the empty line, one line of
// five fields per slice.
struct EsportazioneLetta {
    int superficie = 0;
    double cx = 0, cy = 0, r = 0;
    bool vuota = false;
    std::vector<std::vector<double>> righe;
    int linee = 0;
};
EsportazioneLetta LeggiEsportazione(const std::string& file) {
    EsportazioneLetta e;
    std::ifstream f(file);
    std::string l;
    std::getline(f, l);
    ++e.linee;
    EXPECT_EQ(std::sscanf(l.c_str(), "Caratteristiche strisce della superficie %d di centro C(%lf,%lf) e raggio R=%lf",
                          &e.superficie, &e.cx, &e.cy, &e.r),
              4)
        << l;
    std::getline(f, l);
    ++e.linee;
    e.vuota = l.empty();
    while (std::getline(f, l)) {
        ++e.linee;
        std::istringstream s(l);
        std::vector<double> v;
        double x;
        while (s >> x) v.push_back(x);
        EXPECT_EQ(v.size(), 5u) << l;
        e.righe.push_back(v);
    }
    return e;
}

TEST_F(TabelleRisultati, SlicesOfASurfaceTheirCellsAndTheirExport) {
    ProgettoEsempio progetto;
    OpzioniAnalisi.NumeroStrisce = 12;
    OpzioniAnalisi.StrisceANumero = 1;
    RicercaEsempio();
    Analizza(1);
    ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 0);
    StrisceSuperficie s;
    ASSERT_TRUE(CopiaStrisceSuperficie(0, s));
    const int n = static_cast<int>(s.Strisce.size());
    ASSERT_EQ(n, SuperficiAnalizzate[0].numeroStrisce);
    EXPECT_EQ(TestoCellaStriscia(s, 1, 1, nullptr), "1");
    for (int c : {2, 4, 6, 9}) EXPECT_EQ(TestoCellaStriscia(s, 2, c, nullptr), "---") << c;
    EXPECT_EQ(TestoCellaStriscia(s, 2, 1, nullptr), "");
    double v = 0;
    TestoCellaStriscia(s, 2, 3, &v);
    EXPECT_DOUBLE_EQ(v, s.Strisce[0].SpigoloInferioreSinistro().y);
    EXPECT_EQ(TestoCellaStriscia(s, 2 * n + 1, 1, nullptr), "");
    // Another window cutting another surface leaves the copy alone.
    const double peso = s.Strisce[0].Peso;
    if (IntestazioneRisultati.NumeroSuperfici > 1) CreaStrisce(IntestazioneRisultati.NumeroSuperfici - 1);
    EXPECT_DOUBLE_EQ(s.Strisce[0].Peso, peso);

    CartellaTemporanea cartella;
    const std::string file = (cartella.Percorso() / "strisce.txt").string();
    ASSERT_TRUE(EsportaStrisceTesto(file, SuperficiAnalizzate[0], 0, s.Strisce));
    const EsportazioneLetta e = LeggiEsportazione(file);
    const CerchioCritico& c = SuperficiAnalizzate[0];
    EXPECT_EQ(e.superficie, 1);
    EXPECT_NEAR(e.cx, c.centro.x, 0.005);
    EXPECT_NEAR(e.cy, c.centro.y, 0.005);
    EXPECT_NEAR(e.r, c.raggio, 0.005);
    EXPECT_TRUE(e.vuota);
    EXPECT_EQ(e.linee, n + 2);
    ASSERT_EQ(static_cast<int>(e.righe.size()), n);
    for (int i = 0; i < n; ++i) {
        const cStriscia& t = s.Strisce[static_cast<size_t>(i)];
        EXPECT_EQ(e.righe[i][0], i + 1);
        EXPECT_NEAR(e.righe[i][1], 0.5 * (t.SpigoloInferioreSinistro().x + t.SpigoloInferioreDestro().x), 0.005);
        EXPECT_NEAR(e.righe[i][2], t.Peso, 0.005);
        EXPECT_NEAR(e.righe[i][3], t.PressioneNeutra, 0.005);
        EXPECT_NEAR(e.righe[i][4], t.Attrito * 180.0 / 3.141592654, 0.005);
    }
    // A file that cannot be opened is reported, not written.
    EXPECT_FALSE(EsportaStrisceTesto((cartella.Percorso() / "manca" / "x.txt").string(), c, 0, s.Strisce));
}

// The export of the slices with the soils of the strata: read back whole.
TEST_F(TabelleRisultati, SliceExportForOtherProgramsReadsBack) {
    ProgettoEsempio progetto;
    OpzioniAnalisi.NumeroStrisce = 3;
    OpzioniAnalisi.StrisceANumero = 1;
    RicercaEsempio();
    AnalizzaSenzaControllo(1);
    StrisceSuperficie s;
    ASSERT_TRUE(CopiaStrisceSuperficie(0, s));
    ASSERT_GE(s.Strisce.size(), 3u);  // the first three are written
    CartellaTemporanea cartella;
    const std::string file = (cartella.Percorso() / "strisce.txt").string();
    auto leggi = [&] {
        std::ifstream f(file);
        std::vector<std::string> righe;
        std::string l;
        while (std::getline(f, l)) righe.push_back(l);
        return righe;
    };
    ASSERT_TRUE(EsportaStrisceStrati(file, s.Strisce.data(), 3, 0));
    std::vector<std::string> r = leggi();
    ASSERT_FALSE(r.empty());
    const int terreni = std::stoi(r[0]);
    ASSERT_GT(terreni, 0);
    ASSERT_EQ(static_cast<int>(r.size()), 1 + terreni + 1 + 3 * 7);
    for (int t = 0; t < terreni; ++t) {
        double a, b, c;
        EXPECT_EQ(std::sscanf(r[1 + t].c_str(), "%lf %lf %lf", &a, &b, &c), 3) << r[1 + t];
        EXPECT_GT(a, 0.0);
    }
    size_t k = 1 + terreni;
    EXPECT_EQ(r[k++], "3");
    for (int i = 0; i < 3; ++i) {
        const cStriscia& t = s.Strisce[static_cast<size_t>(i)];
        EXPECT_EQ(r[k++], "4");
        const PuntoR attesi[] = {t.SpigoloSuperioreSinistro(), t.SpigoloInferioreSinistro(), t.SpigoloInferioreDestro(),
                                 t.SpigoloSuperioreDestro()};
        for (const PuntoR& p : attesi) {
            double x, y;
            ASSERT_EQ(std::sscanf(r[k++].c_str(), "%lf %lf", &x, &y), 2);
            EXPECT_NEAR(x, p.x, 1e-6);
            EXPECT_NEAR(y, p.y, 1e-6);
        }
        EXPECT_NEAR(std::stod(r[k++]), t.Coesione, 1e-6);
        EXPECT_NEAR(std::stod(r[k++]), t.Attrito, 1e-6);
    }
    // The parts in the strata: -1 as the count and as the last line, and
    // every part block well formed.
    ASSERT_TRUE(EsportaStrisceStrati(file, s.Strisce.data(), 3, 1));
    r = leggi();
    k = 1 + terreni;
    ASSERT_LT(k, r.size());
    EXPECT_EQ(r[k++], "-1");
    EXPECT_EQ(r.back(), "-1");
    int parti = 0;
    while (k + 1 < r.size()) {
        const int n = std::stoi(r[k++]);
        ASSERT_GT(n, 2);
        k += static_cast<size_t>(n) + 3;
        ++parti;
    }
    EXPECT_EQ(k + 1, r.size());
    EXPECT_GE(parti, 3);
    EXPECT_FALSE(EsportaStrisceStrati((cartella.Percorso() / "no" / "x.txt").string(), s.Strisce.data(), 3, 0));
}

// The shown surface made a generic user surface: whole, or cut on a slice
// boundary, inside a slice, inside the first slice, outside its ends.
TEST_F(TabelleRisultati, TransformBuildsTheBasesOfTheSlicesAndCuts) {
    ProgettoEsempio progetto;
    OpzioniAnalisi.NumeroStrisce = 6;
    OpzioniAnalisi.StrisceANumero = 1;
    RicercaEsempio();
    Analizza(1);
    StrisceSuperficie s;
    ASSERT_TRUE(CopiaStrisceSuperficie(0, s));
    const CerchioCritico& c = SuperficiAnalizzate[0];
    const cStriscia* t = s.Strisce.data();
    const int n = static_cast<int>(s.Strisce.size());
    ASSERT_GE(n, 4);
    SuperficiRottura.Azzera();
    auto ultima = [] { return SuperficiRottura.Ultima(); };
    auto uguale = [](PuntoR a, PuntoR b) { return a.Distanza(b) < 1e-9; };
    OpzioniAnalisi.RicercaAutomatica = 1;
    const int intera = TrasformaSuperficie(c, t, n, TRASFORMA_INTERA, 0, false);
    EXPECT_GT(intera, n);
    EXPECT_EQ(SuperficiRottura.NumeroPolilinee, 1);
    EXPECT_EQ(OpzioniAnalisi.RicercaAutomatica, 0);
    EXPECT_TRUE(uguale(ultima().Vertice(0), c.estremoIniziale));
    EXPECT_TRUE(uguale(ultima().UltimoVertice(), c.estremoFinale));
    // On the boundary between slices 1 and 2: both parts meet there.
    const double confine = t[1].SpigoloInferioreDestro().x;
    ASSERT_GT(TrasformaSuperficie(c, t, n, TRASFORMA_VALLE, confine, false), 0);
    EXPECT_TRUE(uguale(ultima().UltimoVertice(), t[1].SpigoloSuperioreDestro()));
    ASSERT_GT(TrasformaSuperficie(c, t, n, TRASFORMA_MONTE, confine, false), 0);
    EXPECT_TRUE(uguale(ultima().Vertice(0), t[1].SpigoloSuperioreDestro()));
    EXPECT_TRUE(uguale(ultima().UltimoVertice(), c.estremoFinale));
    // Inside slice 2: it belongs to neither part.
    const double dentro = 0.5 * (t[2].SpigoloInferioreSinistro().x + t[2].SpigoloInferioreDestro().x);
    TrasformaSuperficie(c, t, n, TRASFORMA_VALLE, dentro, false);
    EXPECT_TRUE(uguale(ultima().UltimoVertice(), t[1].SpigoloSuperioreDestro()));
    TrasformaSuperficie(c, t, n, TRASFORMA_MONTE, dentro, false);
    EXPECT_TRUE(uguale(ultima().Vertice(0), t[2].SpigoloSuperioreDestro()));
    // Inside the first slice: the downstream part is that whole slice.
    const double primo = 0.5 * (t[0].SpigoloInferioreSinistro().x + t[0].SpigoloInferioreDestro().x);
    TrasformaSuperficie(c, t, n, TRASFORMA_VALLE, primo, false);
    EXPECT_TRUE(uguale(ultima().UltimoVertice(), t[0].SpigoloSuperioreDestro()));
    // The thrust at the cut as the boundary condition of the cut end.
    TrasformaSuperficie(c, t, n, TRASFORMA_VALLE, confine, true);
    EXPECT_DOUBLE_EQ(OpzioniAnalisi.ForzaMonte, t[1].SpintaDestra);
    EXPECT_DOUBLE_EQ(OpzioniAnalisi.TaglioMonte, t[1].TaglioDestro);
    const double h = t[1].SpigoloSuperioreDestro().y - t[1].SpigoloInferioreDestro().y;
    EXPECT_EQ(OpzioniAnalisi.AltezzaForzaMonte, static_cast<int>(std::lround(10000.0 * t[1].QuotaSpintaDestra / h)));
    // Outside the ends: nothing built, nothing appended.
    const int prima = SuperficiRottura.NumeroPolilinee;
    EXPECT_EQ(TrasformaSuperficie(c, t, n, TRASFORMA_MONTE, c.estremoFinale.x + 1, false), 0);
    EXPECT_EQ(TrasformaSuperficie(c, t, n, TRASFORMA_VALLE, c.estremoIniziale.x - 1, false), 0);
    EXPECT_EQ(SuperficiRottura.NumeroPolilinee, prima);
    // The only surface computed: a circle becomes the only node and radius.
    OpzioniAnalisi.RaggioVariabile = 1;
    EXPECT_EQ(ImpostaUnicaSuperficie(c), 1);
    EXPECT_EQ(OpzioniAnalisi.PuntiMagliaX, 1);
    EXPECT_EQ(OpzioniAnalisi.PuntiMagliaY, 1);
    EXPECT_EQ(OpzioniAnalisi.RaggioVariabile, 0);
    EXPECT_DOUBLE_EQ(OpzioniAnalisi.Raggio, c.raggio);
    CerchioCritico g;
    g.tipo = 1;
    g.polilinea.Aggiungi(PuntoR(10, 20));
    g.polilinea.Aggiungi(PuntoR(30, 10));
    g.polilinea.Aggiungi(PuntoR(50, 30));
    EXPECT_EQ(ImpostaUnicaSuperficie(g), 1);
    ASSERT_EQ(SuperficiRottura.NumeroPolilinee, 1);
    EXPECT_EQ(SuperficiRottura.Superficie(0).NumeroVertici(), 3);
    SuperficiRottura.Azzera();
}

class BordoRicerca : public Risultati {};

TEST_F(BordoRicerca, ACADS1aWithTheDefaultSearchIsWarnedAndWithACoveringGridIsNot) {
    Problema problema;
    ACADS1a();
    ContatoriLavoro.Normativa = 0;
    OpzioniAnalisi.IntensitaSismicaDM96 = 0.0;
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    // The default search of a new project: one fixed radius on a grid.
    Analizza();
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    EXPECT_NE(AvvisoBordoRicerca(), "");
    EXPECT_EQ(ComponiRiepilogoRisultati(0).AvvisoBordo, AvvisoBordoRicerca());
    Lingua = 1;
    EXPECT_NE(AvvisoBordoRicerca().find("widen the search"), std::string::npos);
    Lingua = 0;
    {
        // Counts far past their range, as a data file may hold them: the
        // grid is still told as one of several centres (and their product,
        // past an int, is never taken).
        const RecordOpzioniAnalisi prima = OpzioniAnalisi;
        OpzioniAnalisi.PuntiMagliaX = OpzioniAnalisi.PuntiMagliaY = 100000;
        EXPECT_NE(AvvisoBordoRicerca(), "");
        OpzioniAnalisi = prima;
    }
    LiberaStrisce();
    LiberaSuperficiRisultato();
    {
        // The same search stopped after its first surface, a node of the
        // grid's corner: the edge is that of the one surface analysed, and
        // the search to widen is one that was not made.
        BarraStop stop(1);
        Analizza(1);
    }
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 1);
    for (const bool en : {false, true}) {
        Lingua = en ? 1 : 0;
        const std::string avviso = AvvisoBordoRicerca();
        EXPECT_EQ(avviso, en ? "The critical surface of those analysed before the stop lies on the edge of the search: "
                               "the minimum may lie among the surfaces not analysed or outside the search."
                             : "La superficie critica tra quelle analizzate prima dell'interruzione si trova sul bordo "
                               "della ricerca: il minimo potrebbe trovarsi tra le superfici non analizzate o al di "
                               "fuori della ricerca.");
        EXPECT_EQ(ComponiRiepilogoRisultati(0).AvvisoBordo, avviso);
    }
    Lingua = 0;
    LiberaStrisce();
    LiberaSuperficiRisultato();
    // A grid and a range of radii around the published circle.
    ImpostaRicercaMaglia(PuntoR(27, 50), 0.5, 12, 24, 0.25, 30);
    OpzioniAnalisi.NumeroStrisce = 40;
    Analizza();
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    EXPECT_NEAR(IntestazioneRisultati.FSMinimo, 0.985, 0.985 * 0.005);
    EXPECT_EQ(AvvisoBordoRicerca(), "");
}

// The time beside the method in the summary is the method's own: the run's
// beside the method it ran, a recalculation's beside the method that it
// computed (on the test's clock, on which the recalculation takes 3.12 s),
// and none for factors read from a file.
class TempoMetodi : public RisultatiInCartella {
protected:
    TempoMetodi() : RisultatiInCartella("tempometodi") {}
    // The recalculation of method m as "Ricalcolo" makes it, on a clock that
    // moves by `secondi` once the work has started.
    static void Ricalcola(int m, double secondi) {
        std::atomic<bool> iniziato{false};
        auto prima = ImpostaOrologio([&iniziato, secondi] { return iniziato.exchange(true) ? 100.0 + secondi : 100.0; });
        OpzioniAnalisi.MetodoCorrente = m;
        EXPECT_TRUE(RicalcolaSuperfici(m));
        ImpostaOrologio(std::move(prima));
    }
    static std::string Metodo() { return ComponiRiepilogoRisultati(TempoAnalisi).Metodo; }
};

TEST_F(TempoMetodi, ARecalculatedMethodShowsItsOwnTimeAndTheRunItsOwn) {
    ProgettoEsempio progetto;
    RicercaEsempio();
    OpzioniCalcolo.CalcoloSismico = 0;
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    Analizza();
    ASSERT_EQ(RisultatiPresenti(), 1);
    TempoAnalisi = 26.37;  // the run's time, as the command measures it
    EXPECT_EQ(Metodo(), "Metodo di Bishop (26.37 sec)");

    Ricalcola(METODO_SPENCER, 3.12);
    EXPECT_EQ(Metodo(), "Metodo di Spencer (3.12 sec)");
    Lingua = 1;
    EXPECT_EQ(Metodo(), "Method of Spencer (3.12 sec)");
    Lingua = 0;
    // Back to the run's method: nothing to compute, the run's time.
    Ricalcola(METODO_BISHOP, 0.5);
    EXPECT_EQ(Metodo(), "Metodo di Bishop (26.37 sec)");

    // Opened from the project's files: no method was timed; a method that
    // the file does not hold is timed by the recalculation that computes it.
    ASSERT_EQ(SalvaDati(0), 1);
    int legacy = 0;
    ASSERT_EQ(LeggiDatiLavoro((cartella / NOME_FILE_DATI).string(), legacy), 1);
    ASSERT_EQ(RisultatiPresenti(), 1);
    EXPECT_EQ(Metodo(), "Metodo di Bishop");
    Ricalcola(METODO_SPENCER, 1.0);
    EXPECT_EQ(Metodo(), "Metodo di Spencer");
    Ricalcola(METODO_FELLENIUS, 0.25);
    EXPECT_EQ(Metodo(), "Metodo di Fellenius (0.25 sec)");
}

}  // namespace

// A hyper-stable value (above 100: the solvers' value for a mass that still
// resists at the largest factor they try, 1000, or the ratio of sums that a
// mass driven by almost nothing gives) is none to print: every table
// writes the mark "> 100" in its place, the surface's own factor and a
// partial one alike, without the method's parameter; a factor of 100 is a
// number. The statuses are those the run gives such factors.
TEST_F(TabelleRisultati, AHyperStableValueIsItsMarkInEveryTable) {
    Superfici(1, 4);
    CerchioCritico& c = SuperficiAnalizzate[0];
    const int m = OpzioniAnalisi.MetodoCorrente = METODO_SPENCER;
    c.numeroElementi = 2;
    c.angoloRisultato = 0.2;
    const std::string richiesto = "   [" + TestoValoreUnita(Richiesto(0), UDIM, 2) + "]";
    struct Caso {
        int stato;
        double fs, parziale;
        std::string cella, metodo, valore, parziali;
    };
    const std::string gradi = " (" + TestoValoreUnita(0.2 * RADIANTI_GRADI, UDIM, 3) + "\u00b0)";
    const Caso casi[] = {
        {STATO_FS_IPERSTABILE, 1000.0, 2.5, "> 100" + richiesto, "> 100", "> 100", "(FS parziali: 2.500; --)"},
        {STATO_FS_IPERSTABILE, 150.0, 1000.0, "> 100" + richiesto, "> 100", "> 100", "(FS parziali: > 100; --)"},
        {STATO_FS_CALCOLATO, 1.5, 250.0, "1.500" + richiesto, "1.500" + gradi, "1.500", "(FS parziali: > 100; --)"},
        {STATO_FS_IPERSTABILE, 3223.558, 11744301.176, "> 100" + richiesto, "> 100", "> 100",
         "(FS parziali: > 100; --)"},
        {STATO_FS_CALCOLATO, 100.0, 100.0, "100.000" + richiesto, "100.000" + gradi, "100.000",
         "(FS parziali: 100.000; --)"},
        {STATO_FS_IPERSTABILE, 100.0004, 100.0004, "> 100" + richiesto, "> 100", "> 100", "(FS parziali: > 100; --)"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.fs);
        c.stato[m] = k.stato;
        c.fs[m][0] = k.fs;
        c.fs[m][2] = k.parziale;
        c.fs[m][3] = FS_NON_CALCOLATA;
        EXPECT_EQ(TestoCellaSuperficie(0, 5, nullptr, nullptr), k.cella);
        EXPECT_EQ(TestoCellaMetodo(0, {m}, 0, nullptr), k.metodo);
        const DettagliSuperficie d = ComponiDettagliSuperficie(0, nullptr, 0);
        EXPECT_EQ(d.Valori[m], k.valore);
        EXPECT_EQ(d.Coefficiente, "Coefficiente di sicurezza  " + k.valore);
        EXPECT_EQ(TestoFattoriAggiunti(FattoriDaMostrare(c, m, true), false), k.parziali);
    }
}

// A new project under the older code runs the seismic action of 10 %
// beside the static case: the summary, the check (the per-method summary's
// tooltip) and the case column say which one governs and with what action,
// in the older code's words, and keep the other case's lowest factor
// readable beside it; under NTC the action is the limit state. Fredlund and
// Krahn's circle: 2.080 static (published 2.080).
TEST_F(TabelleRisultati, TheGoverningFactorSaysWhetherItIsSeismicAndWhichActionItIs) {
    Problema problema;
    CerchioFredlundKrahnDM88();
    Analizza();
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 2);
    FattoreGovernante g = GovernanteVerifica();
    ASSERT_TRUE(g.Presente());
    ASSERT_EQ(SuperficiAnalizzate[g.Superficie].sisma, 1) << "the seismic case governs";
    FattoreGovernante statico = GovernanteTipo(METODO_BISHOP, false);
    ASSERT_TRUE(statico.Presente());
    EXPECT_NEAR(statico.FS, 2.080, 0.005);
    EXPECT_LT(g.FS, statico.FS);
    std::string fs = TestoFattore(g.FS, 3), fsStatico = TestoFattore(statico.FS, 3);
    struct Testi {
        int lingua;
        std::string minimo, altro, azione, verifica, caso, casoStatico;
    };
    const Testi dm88[] = {
        {0, "Coefficiente sicurezza minimo  " + fs + " (sismico, 10 %)" + RichiestoERapporto(g.FS, g.Richiesto, false),
         "Coefficiente sicurezza minimo statico  " + fsStatico + RichiestoERapporto(statico.FS, statico.Richiesto, false),
         "Azione sismica: coefficiente sismico orizzontale 10 %, verticale 5 % verso l'alto",
         "Verifica soddisfatta: FS " + fs + " (sismico, 10 %) \u2265 1.30 richiesto", "sismico, 10 %", "statico"},
        {1, "Minimum safety coefficient " + fs + " (seismic, 10 %)" + RichiestoERapporto(g.FS, g.Richiesto, true),
         "Minimum static safety coefficient " + fsStatico + RichiestoERapporto(statico.FS, statico.Richiesto, true),
         "Seismic action: horizontal seismic coefficient 10 %, vertical 5 % upward",
         "Verification satisfied: FS " + fs + " (seismic, 10 %) \u2265 1.30 required", "seismic, 10 %", "static"},
    };
    for (const Testi& k : dm88) {
        SCOPED_TRACE(k.lingua);
        Lingua = k.lingua;
        const RiepilogoRisultati r = ComponiRiepilogoRisultati(0);
        EXPECT_EQ(r.Minimo, k.minimo);
        EXPECT_EQ(r.Altro, k.altro);
        EXPECT_EQ(r.AzioneSismica, k.azione);
        EXPECT_EQ(r.Verifica, k.verifica);
        EXPECT_EQ(TestoVerifica(GovernanteRiepilogo(METODO_BISHOP), k.lingua == 1), k.verifica);
        // The older code has neither cases nor limit states.
        EXPECT_EQ(r.CasoMinimo, "   " + k.caso);
        EXPECT_EQ(TestoCellaSuperficie(g.Superficie, 10, nullptr, nullptr), k.caso);
        EXPECT_EQ(TestoCellaSuperficie(statico.Superficie, 10, nullptr, nullptr), k.casoStatico);
        EXPECT_EQ(ComponiDettagliSuperficie(g.Superficie, nullptr, 0).Sisma, k.caso);
        // The figures' box: the action, and the vertical one upward (DM 88
        // applies it upward at half the horizontal one).
        EXPECT_EQ(DescrizioneCasoFigura(SuperficiAnalizzate[g.Superficie], k.lingua == 1),
                  k.lingua ? " [seismic 10 % H + V]" : " [sisma 10 % H + V]");
        EXPECT_EQ(DescrizioneCasoFigura(SuperficiAnalizzate[statico.Superficie], k.lingua == 1), " [---]");
    }
    // Without a vertical action no V is written, whatever the record's
    // direction says.
    {
        const double rapporto = CoefficientiSismici.RapportoVerticaleOrizzontale;
        CoefficientiSismici.RapportoVerticaleOrizzontale = 0.0;
        EXPECT_EQ(DescrizioneCasoFigura(SuperficiAnalizzate[g.Superficie], false), " [sisma 10 % H]");
        CoefficientiSismici.RapportoVerticaleOrizzontale = rapporto;
    }
    Lingua = 0;
    // A static case that governs (a lower required factor for the seismic
    // one) is named static, and governing: the seismic one beside it, with
    // its action, is lower.
    CoefficientiParzialiSismici[CP_SICUREZZA_DM88] = 1.0;
    LiberaSuperficiRisultato();
    Analizza();
    {
        const FattoreGovernante gs = GovernanteVerifica(), sismico = GovernanteTipo(METODO_BISHOP, true);
        ASSERT_EQ(SuperficiAnalizzate[gs.Superficie].sisma, 0);
        const RiepilogoRisultati r = ComponiRiepilogoRisultati(0);
        EXPECT_EQ(r.Minimo,
                  "Coefficiente sicurezza governante  " + fsStatico + " (statico)" + RichiestoERapporto(gs.FS, gs.Richiesto, false));
        EXPECT_EQ(r.Altro, "Coefficiente sicurezza minimo sismico  " + fs + " (10 %)" +
                               RichiestoERapporto(sismico.FS, sismico.Richiesto, false));
    }
    EXPECT_EQ(TestoVerifica(GovernanteRiepilogo(METODO_BISHOP), false).rfind("Verifica soddisfatta: FS " + fsStatico + " \u2265", 0),
              0u);
    // Under NTC the action is the limit state, and its coefficients those
    // the analysis applied to the governing surface (case PC alone: the
    // static A2M2 one would govern).
    CoefficientiParzialiSismici[CP_SICUREZZA_DM88] = CoefficientiParzialiStatici[CP_SICUREZZA_DM88];
    LiberaSuperficiRisultato();
    ContatoriLavoro.Normativa = 1;
    CoefficientiSismici = AzioneNTC();
    OpzioniCalcolo.CasoA2M2 = 0;
    RichiestoOvunque(1.0);
    Analizza();
    g = GovernanteVerifica();
    ASSERT_TRUE(g.Presente());
    const CerchioCritico& c = SuperficiAnalizzate[g.Superficie];
    ASSERT_EQ(c.sisma, 1);
    statico = GovernanteTipo(METODO_BISHOP, false);
    ASSERT_TRUE(statico.Presente());
    fs = TestoFattore(g.FS, 3), fsStatico = TestoFattore(statico.FS, 3);
    for (const int lingua : {0, 1}) {
        SCOPED_TRACE(lingua);
        Lingua = lingua;
        const RiepilogoRisultati r = ComponiRiepilogoRisultati(0);
        EXPECT_EQ(r.Minimo, (lingua ? "Minimum safety coefficient " + fs + " (seismic, SLV)"
                                    : "Coefficiente sicurezza minimo  " + fs + " (sismico, SLV)") +
                                RichiestoERapporto(g.FS, g.Richiesto, lingua == 1));
        EXPECT_EQ(r.Altro, (lingua ? "Minimum static safety coefficient " : "Coefficiente sicurezza minimo statico  ") +
                               fsStatico + RichiestoERapporto(statico.FS, statico.Richiesto, lingua == 1));
        EXPECT_EQ(r.CasoMinimo, std::string(c.caso == 0 ? "   PC [SLV]" : "   A2M2 [SLV]"));
        std::smatch m;
        ASSERT_TRUE(std::regex_match(r.AzioneSismica, m,
                                     std::regex(lingua ? "Seismic action: SLV, kh = ([0-9.]+) %, kv = ([0-9.]+) % (upward|downward)"
                                                       : "Azione sismica: SLV, kh = ([0-9.]+) %, kv = ([0-9.]+) % verso "
                                                         "(l'alto|il basso)")))
            << r.AzioneSismica;
        const PuntoR k = CoefficientiSismiciSuperficie(c);
        EXPECT_NEAR(std::stod(m[1]), k.x * 100.0, 0.005);
        EXPECT_NEAR(std::stod(m[2]), std::fabs(k.y) * 100.0, 0.005);
        EXPECT_EQ(m[3] == (lingua ? "upward" : "l'alto"), k.y > 0.0);
        EXPECT_NE(r.Verifica.find("FS " + fs + (lingua ? " (seismic, SLV) " : " (sismico, SLV) ")), std::string::npos);
        EXPECT_EQ(DescrizioneCasoFigura(c, lingua == 1),
                  std::string(lingua ? " [case " : " [caso ") + (c.caso == 0 ? "PC" : "A2M2") +
                      (lingua ? " * seismic SLV H" : " * sisma SLV H") +
                      (k.y > 0.0 ? " + V]" : k.y < 0.0 ? " - V]" : "]"));
    }
    Lingua = 0;
    // Static surfaces alone: nothing beside the factor, no action.
    LiberaSuperficiRisultato();
    ContatoriLavoro.Normativa = 0;
    OpzioniAnalisi.IntensitaSismicaDM96 = 0.0;
    Analizza();
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 1);
    const RiepilogoRisultati r = ComponiRiepilogoRisultati(0);
    EXPECT_EQ(r.Minimo, "Coefficiente sicurezza minimo  " + TestoFattore(GovernanteVerifica().FS, 3) +
                            RichiestoERapporto(GovernanteVerifica().FS, GovernanteVerifica().Richiesto, false));
    EXPECT_EQ(r.Altro, "");
    EXPECT_EQ(r.AzioneSismica, "");
    EXPECT_EQ(r.CasoMinimo, "   statico");
}
