// The sample project of tests/support with its grid search analysed, for
// the tests of the windows that show the results: the project built before
// each test, the results, the result windows and the sensitivity curve
// released after it.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "../analysis/test_analisi_esempio.h"
#include "ApplicazioneProva.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "StatoProgettoTest.h"
#include "U_diagrammafs.h"
#include "U_comandirisultati.h"
#include "U_parametri.h"
#include "U_progetto.h"
#include "U_strisce.h"
#include "Ze_lingua.h"

class EsempioAnalizzato : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        progetto = std::make_unique<ProgettoEsempio>();
        ScalaDisegno = 100;
        OpzioniCalcolo.CalcoloSismico = 0;
        for (int32_t& m : MetodiAnalizzati) m = 0;
    }
    void TearDown() override {
        ChiudiFinestreRisultati();
        Lingua = 0;
        FiltroSuperficiAnalizzate = RecordFiltroSuperfici();
        RilasciaRisultatiAnalisi();
        progetto.reset();
    }
    // The grid search of the sample, run on one thread.
    void Analizza() {
        esempio::RicercaEsempio();
        esempio::Analizza(1);
        ASSERT_EQ(RisultatiPresenti(), 1);
        ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 10);
    }
    std::unique_ptr<ProgettoEsempio> progetto;
};
