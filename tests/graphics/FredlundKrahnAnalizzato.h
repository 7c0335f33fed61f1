// Fredlund and Krahn's slope with its weak layer analysed by Spencer, for
// the tests of the forces view: circles about a few centres over the slope,
// the deepest along the weak layer. Near the ends of a surface the thrust
// between the slices tends to nothing and the height of its point of
// application grows without bound.
#pragma once
#include <gtest/gtest.h>

#include "../analysis/test_analisi_esempio.h"
#include "../analysis/test_metodi_problemi.h"
#include "Dati.h"
#include "U_parametri.h"
#include "Ze_metodi.h"

inline void AnalizzaFredlundKrahnSpencer() {
    problemi::FredlundKrahnStratoDebole();
    InizializzaOpzioniAnalisi(OpzioniAnalisi);
    InizializzaOpzioniCalcolo(OpzioniCalcolo);
    InizializzaCondizioniEsclusione(CondizioniEsclusione);
    ImpostaRicercaMaglia(problemi::CENTRO_FK - PuntoR(2, 2), 2.0, 3, 22, 2, 3);
    OpzioniAnalisi.MetodoCorrente = METODO_SPENCER;
    OpzioniCalcolo.CalcoloSismico = 0;
    ContatoriLavoro.Normativa = 0;
    ScalaDisegno = 100;
    ASSERT_NO_FATAL_FAILURE(esempio::Analizza());
    ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 0);
}
