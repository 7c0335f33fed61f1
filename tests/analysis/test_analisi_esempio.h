// The search and the run shared by the tests of the analysis run and of the
// recalculation, on the sample project of tests/support.
#pragma once
#include <gtest/gtest.h>

#include "Analisi.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "U_check.h"

namespace esempio {

// A grid of 6 x 6 centres over the slope of the sample project, 4 radii.
inline void RicercaEsempio() { ImpostaRicercaMaglia(PuntoR(36, 46), 3.0, 6, 22, 3, 4); }

// The run alone, without the data check: only for the tests of what the
// run does with a state the check refuses (it must stay sound).
inline void AnalizzaSenzaControllo(int thread = 0) {
    const int precedente = ThreadAnalisi;
    ThreadAnalisi = thread;
    {
        AnalisiPendio analisi(1);
        analisi.AnalizzaSuperfici();
    }
    ThreadAnalisi = precedente;
}

// A whole analysis of the current state as the "Avvia analisi" command runs
// it: the data check first, which must accept the project (its warnings
// are accepted, as the user may), then the run with the given workers (0
// all cores).
inline void Analizza(int thread = 0) {
    const int accettato = ControllaDati();
    LiberaMessaggiControllo();
    ASSERT_EQ(accettato, 1) << "the data check refuses the project";
    AnalizzaSenzaControllo(thread);
}

// Releases the results a test leaves.
class Risultati : public ::testing::Test {
protected:
    void TearDown() override {
        LiberaStrisce();
        LiberaSuperficiRisultato();
    }
};

}  // namespace esempio
