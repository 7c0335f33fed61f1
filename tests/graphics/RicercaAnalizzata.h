// The 100,000-candidate search of the sample (ImpostaRicercaCentomila, on
// the project of ProgettoEsempio) analysed by the program once per test
// program, on every core; later calls read back a copy of its results file
// kept in memory, so that each test starts from the same analysed surfaces.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Analisi.h"
#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "ProgettoEsempio.h"
#include "Ze_files.h"
#include "Ze_parallelo.h"
#include "Ze_stream.h"

inline std::vector<uint8_t>& RisultatiRicercaAnalizzata() {
    static std::vector<uint8_t> b;
    return b;
}

// Sets the search and makes its results the project's (ThreadAnalisi is
// left as it was).
inline void RicercaCentomilaAnalizzata() {
    ImpostaRicercaCentomila();
    std::vector<uint8_t>& b = RisultatiRicercaAnalizzata();
    if (!b.empty()) {
        BinReader r(b.data(), b.size());
        ASSERT_EQ(LeggiRisultati(r), 1);
        return;
    }
    const int thread = ThreadAnalisi;
    ThreadAnalisi = 0;
    GestoreMessaggi risposte = ImpostaGestoreMessaggi([](const MessaggioPiattaforma&) { return IDYES; });
    // The surfaces are made with no window and no event let through: the
    // tests look at what comes after, and a test that lets the events
    // through at every step would otherwise spend its time there.
    GestoreInterruzione finestre = ImpostaGestoreInterruzione({});
    {
        AnalisiPendio analisi(1);
        analisi.NumeroConfermato = 1;
        analisi.AnalizzaSuperfici();
    }
    ImpostaGestoreInterruzione(std::move(finestre));
    ImpostaGestoreMessaggi(std::move(risposte));
    ThreadAnalisi = thread;
    BinWriter scrittore;
    ASSERT_EQ(ScriviRisultati(scrittore), 1);
    b = scrittore.Buffer();
}
