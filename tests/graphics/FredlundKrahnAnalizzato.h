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

// The weak layer ready for Spencer's analysis, static and without a design
// code: circles about a grid of lato x lato centres `passo` apart from 2 m
// below and left of the slope's own centre, radii from 22 m in `raggi`
// steps of `incremento`.
inline void PreparaFredlundKrahnSpencer(double passo, int lato, double incremento, int raggi) {
    problemi::FredlundKrahnStratoDebole();
    InizializzaOpzioniAnalisi(OpzioniAnalisi);
    InizializzaOpzioniCalcolo(OpzioniCalcolo);
    InizializzaCondizioniEsclusione(CondizioniEsclusione);
    ImpostaRicercaMaglia(problemi::CENTRO_FK - PuntoR(2, 2), passo, lato, 22, incremento, raggi);
    OpzioniAnalisi.MetodoCorrente = METODO_SPENCER;
    OpzioniCalcolo.CalcoloSismico = 0;
    CoefficientiSismici.AgSuGSLV = CoefficientiSismici.AgSuGSLD = 0.0;
    ContatoriLavoro.Normativa = 0;
}

inline void AnalizzaFredlundKrahnSpencer() {
    PreparaFredlundKrahnSpencer(2.0, 3, 2, 3);
    ScalaDisegno = 100;
    ASSERT_NO_FATAL_FAILURE(esempio::Analizza());
    ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 0);
}
