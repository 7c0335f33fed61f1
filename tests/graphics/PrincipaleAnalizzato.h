// The main window with the sample project's grid search analysed by "Avvia
// analisi", as the user has it: the results window open on the critical
// surface, the project in a folder of its own (the report goes there), the
// files the program would open taken by the test. Everything goes after
// each test.
#pragma once
#include <gtest/gtest.h>

#include <QAction>
#include <memory>
#include <string>

#include "../analysis/test_analisi_esempio.h"
#include "ApplicazioneProva.h"
#include "Dati.h"
#include "Main.h"
#include "Pl_notifica.h"
#include "Pl_shell.h"
#include "ProgettoEsempio.h"
#include "QtRisponditore.h"
#include "U_configurazione.h"
#include "U_diagrammafs.h"
#include "U_frmgrafica.h"
#include "U_parametri.h"
#include "U_progetto.h"
#include "U_statusfile.h"
#include "U_strisce.h"
#include "Ze_lingua.h"

class PrincipaleAnalizzato : public ConApplicazione, public ::testing::Test {
protected:
    explicit PrincipaleAnalizzato(const std::string& nome) : cartella(nome) {}
    void SetUp() override {
        ImpostaCartellaConfigurazione(cartella.Percorso().string());
        PrimoDisegnoFatto = 1;
        ImpostaGestoreNotifica(nullptr);
        apertura = ImpostaGestoreApertura([](const std::string&) { return true; });
        principale = std::make_unique<TfrmMAIN>();
        principale->resize(1280, 800);
        principale->show();
        QCoreApplication::processEvents();
        progetto = std::make_unique<ProgettoEsempio>();
        esempio::RicercaNellaCartella(cartella.Percorso());
        RisponditoreScritto r;
        principale->Comando("Analisi2")->trigger();
        ASSERT_EQ(RisultatiPresenti(), 1);
        ASSERT_NE(frmGrafica, nullptr);
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        if (principale) principale->ChiudiTutteLeFinestre();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        principale.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TipoDiagrammaFS = 0;
        DiagrammaFS.Azzera();
        FiltroSuperficiAnalizzate = RecordFiltroSuperfici();
        LiberaStrisce();
        LiberaSuperficiRisultato();
        progetto.reset();
        ImpostaGestoreApertura(apertura);
        FileStato.CartellaProgetto.clear();
        ImpostaCartellaConfigurazione(std::string());
        Lingua = 0;
    }
    CartellaProva cartella;
    GestoreApertura apertura;
    std::unique_ptr<ProgettoEsempio> progetto;
    std::unique_ptr<TfrmMAIN> principale;
};
