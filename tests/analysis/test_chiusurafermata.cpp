// A run stopped early: the stop is seen while a block of surfaces is
// evaluated, not only as the block before it is committed; the run closes
// as a long work, the surfaces it never reached leaving the table a step at
// a time, the events let through between them, so that the window answers
// however many surfaces the run had generated; its table keeps its room
// (no copy of the records kept holds the results up), and a large one is
// closed from what the run collected as it committed the surfaces, with the
// results of the closing's own pass over the records. No time is measured:
// the steps are seen at the passes through the events.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "AiutiTest.h"
#include "Analisi.h"
#include "AvanzamentoRegistrato.h"
#include "BarraInstallata.h"
#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "ProgettoEsempio.h"
#include "U_contirisultati.h"
#include "U_errori.h"
#include "U_ordinamento.h"
#include "U_ricalcolo.h"
#include "Ze_files.h"
#include "Ze_stream.h"
#include "Ze_parallelo.h"
#include "test_analisi_esempio.h"

using namespace esempio;

namespace {

// The interruption window and the bar of the test: the stop is pressed once
// the analysis loop has committed `fermata` surfaces (the loop's own count,
// which it gives the bar), and from then on the table's count is noted at
// every pass through the events.
class StopContato : public BarraInstallata {
public:
    explicit StopContato(int fermata)
        : BarraInstallata({[this](const std::string& d) { armata_ = d.rfind("Analisi in corso", 0) == 0; }, [] {},
                           [this] {
                               if (RichiestaInterruzione) numeri.push_back(SuperficiAnalizzate.Numero());
                           }},
                          true),
          fermata_(fermata) {}
    void Posizione(int p) override {
        if (armata_ && p >= fermata_ && !premuto) {
            premuto = true;
            generate = SuperficiAnalizzate.Numero();
            RichiestaInterruzione = 1;
        }
    }

    bool premuto = false;
    int generate = 0;
    std::vector<int> numeri;  // the table's count at each pass after the stop

private:
    int fermata_;
    bool armata_ = false;
};

// The interruption window of a test: it keeps the caption shown, so that a
// test tells the analysis loop ("Analisi in corso (...") from the steps
// before it. An AvanzamentoRegistrato made after it records the bar and the
// passes.
class DidascaliaMostrata {
public:
    DidascaliaMostrata() {
        GestoreInterruzione g;
        g.apri = [this](const std::string& d) {
            if (!d.empty()) mostrata = d;
        };
        prima_ = ImpostaGestoreInterruzione(std::move(g));
    }
    ~DidascaliaMostrata() { ImpostaGestoreInterruzione(std::move(prima_)); }
    DidascaliaMostrata(const DidascaliaMostrata&) = delete;
    DidascaliaMostrata& operator=(const DidascaliaMostrata&) = delete;
    bool Ciclo() const { return mostrata.rfind("Analisi in corso (", 0) == 0; }
    std::string mostrata;

private:
    GestoreInterruzione prima_;
};

class ChiusuraFermata : public Risultati {};

}  // namespace

TEST_F(ChiusuraFermata, AStoppedRunDropsWhatItNeverReachedInStepsOfItsWork) {
    ProgettoEsempio progetto;
    ImpostaRicercaCentomila();
    const int thread = ThreadAnalisi;
    ThreadAnalisi = 1;
    GestoreMessaggi risposte = ImpostaGestoreMessaggi([](const MessaggioPiattaforma&) { return IDYES; });
    int generate = 0;
    std::vector<int> numeri;
    {
        StopContato stop(2000);
        AnalisiPendio analisi(1);
        analisi.NumeroConfermato = 1;
        analisi.AnalizzaSuperfici();
        ASSERT_TRUE(stop.premuto);
        generate = stop.generate;
        numeri = stop.numeri;
    }
    ImpostaGestoreMessaggi(std::move(risposte));
    ThreadAnalisi = thread;
    ASSERT_GT(generate, 40000);
    const int tenute = IntestazioneRisultati.NumeroSuperfici;
    EXPECT_GE(tenute, 2000);
    EXPECT_LT(tenute, 3000);
    EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    EXPECT_TRUE(CompletezzaCalcolo(OpzioniAnalisi.MetodoCorrente).Interrotto());
    // The table shrank a step at a time, the events passing between: many
    // counts between the surfaces generated and those kept.
    std::set<int> tra;
    for (const int n : numeri)
        if (n > tenute && n < generate) tra.insert(n);
    EXPECT_GE(tra.size(), 10u);
    EXPECT_TRUE(std::is_sorted(numeri.rbegin(), numeri.rend()));
    // The room of the surfaces that went stays with the table until its
    // results go (the next run takes it again): no copy of the records kept
    // into fresh memory holds the results up. The counts the windows show
    // are kept with the results.
    EXPECT_GE(SuperficiAnalizzate.Capacita(), generate);
    EXPECT_TRUE(ContiTenuti());
    EXPECT_TRUE(ContiTabella() == ContaRecord());
}

// The events pass while a block of surfaces is evaluated: between two
// commits of the loop (the bar's count of surfaces committed the same at
// two passes), on one thread and on several, so that a click waits for no
// block however long it takes on a busy machine. A stop seen there keeps
// the surfaces committed before it, and the run closes as any stopped one.
TEST_F(ChiusuraFermata, TheEventsPassWhileABlockOfSurfacesIsEvaluated) {
    ProgettoEsempio progetto;
    ImpostaRicercaCentomila();
    GestoreMessaggi risposte = ImpostaGestoreMessaggi([](const MessaggioPiattaforma&) { return IDYES; });
    const int thread = ThreadAnalisi;
    for (const int t : {1, 4}) {
        SCOPED_TRACE(t);
        ThreadAnalisi = t;
        ImpostaIntervalloInterruzione(0);
        DidascaliaMostrata didascalie;
        AvanzamentoRegistrato avanzamento;
        avanzamento.registra = false;
        // Passes during the loop with no surface committed since the last
        // one; the stop pressed at the first of them past 3000 surfaces.
        int senzaRegistrazione = 0, vista = -1, alPremere = 0;
        avanzamento.alPassaggio = [&] {
            if (!didascalie.Ciclo()) return;
            const int ultima = avanzamento.Ultima();
            if (ultima > 0 && ultima == vista) {
                ++senzaRegistrazione;
                if (ultima >= 3000 && !RichiestaInterruzione) {
                    alPremere = ultima;
                    RichiestaInterruzione = 1;
                }
            }
            vista = ultima;
        };
        {
            AnalisiPendio analisi(1);
            analisi.NumeroConfermato = 1;
            analisi.AnalizzaSuperfici();
        }
        ImpostaIntervalloInterruzione(30);
        EXPECT_GE(senzaRegistrazione, 2);
        ASSERT_GE(alPremere, 3000);
        // Pressed while a block was evaluated: the blocks committed before
        // it are kept, nothing of the block under way.
        EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, alPremere);
        EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
        EXPECT_TRUE(CompletezzaCalcolo(OpzioniAnalisi.MetodoCorrente).Interrotto());
    }
    ThreadAnalisi = thread;
    ImpostaGestoreMessaggi(std::move(risposte));
}

// A large stopped run (more surfaces kept than a sort takes at once) is
// closed in steps from what the run collected as it committed them: no pass
// over the records before their sort (the bar of the closing starts at the
// sort), the records moved in place. Its results (the same surfaces kept,
// in the same order), the grid's cells and the marks of the cells whose
// surfaces it never reached are those of the closing's own pass over the
// records in steps, and those of the closing in one go that a small run
// takes (the table sorted at once).
TEST_F(ChiusuraFermata, ALargeStoppedRunClosesFromWhatItCollectedWithTheSameResults) {
    ProgettoEsempio progetto;
    ImpostaRicercaCentomila();
    // 60 x 60 centres: some 60,000 surfaces or more.
    ImpostaRicercaMaglia(PuntoR(30, 42), 0.5, 60, 18, 0.5, 40);
    GestoreMessaggi risposte = ImpostaGestoreMessaggi([](const MessaggioPiattaforma&) { return IDYES; });
    struct Esito {
        std::vector<uint8_t> file;
        std::vector<CellaMaglia> celle;
        std::vector<int> barra;  // the closing's positions
    };
    // 0: from the collection in steps; 1: the closing's own pass in steps;
    // 2: its own pass in one go.
    Esito esiti[3];
    for (const int modo : {0, 1, 2}) {
        SCOPED_TRACE(modo);
        ChiusuraDaRaccolta = modo == 0;
        ChiusuraAPassi = modo != 2;
        PulisciErrori();
        ImpostaIntervalloInterruzione(0);
        DidascaliaMostrata didascalie;
        AvanzamentoRegistrato avanzamento;
        // The loop's bar counts the surfaces; the closing's, thousandths.
        bool premuto = false;
        avanzamento.allaPosizione = [&](int p) {
            if (premuto && avanzamento.UltimoMassimo() == 1000) esiti[modo].barra.push_back(p);
        };
        avanzamento.alPassaggio = [&] {
            if (!premuto && didascalie.Ciclo() && avanzamento.UltimoMassimo() > 55000 &&
                avanzamento.Ultima() >= 52000) {
                premuto = true;
                RichiestaInterruzione = 1;
            }
        };
        avanzamento.registra = false;
        {
            AnalisiPendio analisi(1);
            analisi.NumeroConfermato = 1;
            analisi.AnalizzaSuperfici();
        }
        ImpostaIntervalloInterruzione(30);
        ASSERT_TRUE(premuto);
        ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
        ASSERT_GE(IntestazioneRisultati.NumeroSuperfici, 50000);
        ASSERT_TRUE(InterruzioneRisultati().NonRaggiunte > 0);
        ContatoriLavoro.NumeroErrori = NumeroErrori;
        BinWriter w;
        ASSERT_EQ(ScriviRisultati(w), 1);
        esiti[modo].file = w.Buffer();
        ASSERT_TRUE(MagliaCentri);
        for (int i = 0; i < RigheMagliaCentri; ++i)
            for (int j = 0; j < ColonneMagliaCentri; ++j) esiti[modo].celle.push_back(MagliaCentri[i][j]);
    }
    ChiusuraDaRaccolta = true;
    ChiusuraAPassi = true;
    ImpostaGestoreMessaggi(std::move(risposte));
    int nonRaggiunte = 0, calcolate = 0;
    for (const int modo : {1, 2}) {
        SCOPED_TRACE(modo);
        EXPECT_EQ(esiti[0].file.size(), esiti[modo].file.size());
        EXPECT_EQ(PrimaDifferenza(esiti[0].file, esiti[modo].file), -1);
        ASSERT_EQ(esiti[0].celle.size(), esiti[modo].celle.size());
        for (size_t k = 0; k < esiti[0].celle.size(); ++k) {
            const CellaMaglia &a = esiti[0].celle[k], &b = esiti[modo].celle[k];
            EXPECT_EQ(a.Stato, b.Stato) << k;
            EXPECT_EQ(a.FSMinimo, b.FSMinimo) << k;
            EXPECT_EQ(a.Segni, b.Segni) << k;
        }
    }
    for (const CellaMaglia& a : esiti[0].celle) {
        nonRaggiunte += (a.Segni & SEGNO_CELLA_NON_RAGGIUNTA) != 0 ? 1 : 0;
        calcolate += a.Stato == 1 ? 1 : 0;
    }
    EXPECT_GT(nonRaggiunte, 0);
    EXPECT_GT(calcolate, 0);
    // The closing's own pass takes the bar's first fifth; from the
    // collection the closing starts at the sort, past it.
    auto primaDelRiordino = [](const std::vector<int>& barra) {
        return std::count_if(barra.begin(), barra.end(), [](int p) { return p > 0 && p <= 200; });
    };
    EXPECT_GT(primaDelRiordino(esiti[1].barra), 0);
    EXPECT_EQ(primaDelRiordino(esiti[0].barra), 0);
    EXPECT_FALSE(esiti[0].barra.empty());
    // In one go: no bar of the closing.
    EXPECT_TRUE(esiti[2].barra.empty());
}
