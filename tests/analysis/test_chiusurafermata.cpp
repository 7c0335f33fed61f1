// A run stopped early closes as a long work: the surfaces it never reached
// leave the table a step at a time and the table is compacted in steps, the
// events let through between them, so that the window answers however many
// surfaces the run had generated. No time is measured: the steps are seen
// at the passes through the events.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "Analisi.h"
#include "BarraInstallata.h"
#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "ProgettoEsempio.h"
#include "U_contirisultati.h"
#include "U_ricalcolo.h"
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
    // The room of the surfaces that went is given back, and the counts the
    // windows show are kept with the results.
    EXPECT_EQ(SuperficiAnalizzate.Capacita(), tenute);
    EXPECT_TRUE(ContiTenuti());
    EXPECT_TRUE(ContiTabella() == ContaRecord());
}
