// An accelerogram and the results of an analysis filled in by hand, shared
// by the project-file tests and the fuzzing of the results file.
#pragma once
#include <cstdio>
#include <cstdlib>

#include "Dati.h"
#include "U_accelerogrammavorn.h"
#include "U_cerchiorott.h"
#include "U_errori.h"
#include "U_polilinea.h"

// "Friuli": three samples 0.01 s apart, the first series 0, 0.5, 1.
inline void AccelerogrammaEsempio(Accelerogramma& a) {
    a.NumeroValori = 3;
    a.Durata = 0.02;
    std::snprintf(a.Nome, sizeof a.Nome, "%s", "Friuli");
    a.Tempi = static_cast<double*>(std::calloc(3, sizeof(double)));
    a.Valori = static_cast<CampioneAccelerogramma*>(std::calloc(3, sizeof(CampioneAccelerogramma)));
    for (int i = 0; i < 3; ++i) {
        a.Tempi[i] = 0.01 * i;
        a.Valori[i].Serie[0] = 0.5 * i;
    }
}

// Two analysed surfaces (a circle, and a generic one along `generica` with
// its safety-factor matrix and intervention items), a 3 x 2 centre grid,
// the methods' flags and summaries, extremes and two saved errors; the
// project says it has results.
inline void RisultatiEsempio(const cPolilinea& generica) {
    ContatoriLavoro.RisultatiPresenti = 1;
    IntestazioneRisultati = RecordIntestazioneRisultati{};
    IntestazioneRisultati.NumeroCalcolate = 2;
    IntestazioneRisultati.FSMinimo = 1.23;
    IntestazioneRisultati.SuperficieMinimo = 1;
    IntestazioneRisultati.FSMassimo = 2.5;
    IntestazioneRisultati.SuperficieMassimo = 0;
    IntestazioneRisultati.MagliaPresente = 1;
    IntestazioneRisultati.FSMinimoSismico = 1.1;
    SuperficiAnalizzate.Ridimensiona(2);
    CerchioCritico& c = SuperficiAnalizzate[0];
    c.centro = PuntoR(40, 60);
    c.raggio = 35;
    c.stato[1] = 1;
    c.colonneFS = 1;
    c.AllocaRisultati();
    c.fs[1][0] = 2.5;
    CerchioCritico& g = SuperficiAnalizzate[1];
    g.tipo = 1;
    g.polilinea = generica;
    g.stato[1] = 1;
    g.colonneFS = 3;
    g.numeroElementi = 1;
    g.numeroInterventi = 1;
    g.AllocaRisultati();
    g.fs[1][0] = 1.23;
    g.elementi[1][0].forza = 15000;
    AllocaMagliaCentri(2, 3);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            MagliaCentri[i][j].Centro = PuntoR(20 + 2 * j, 20 + 2 * i);
            MagliaCentri[i][j].FSMinimo = 1.5 + i + j;
            MagliaCentri[i][j].Stato = 1;
        }
    for (int m = 0; m < NUMERO_METODI; ++m) MetodiAbilitati[m] = 1;
    MetodiEseguiti[1] = MetodiAnalizzati[1] = 1;
    RiepilogoMetodo[1].FSMinimo = 1.23;
    RiepilogoMetodo[1].SuperficieMinimo = 1;
    RiepilogoMetodo[1].FSMassimo = 2.5;
    RiepilogoMetodo[1].NumeroCalcolate = 2;
    EstremiAnalisi.XValleMinimo = 12;
    EstremiAnalisi.VolumeMassimo = 420;
    AggiungiErrore(1101, 3, 0);
    AggiungiErrore(1205, 2, 7, 1, 2);
}
