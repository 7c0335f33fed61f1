// Hand-made results for the report tests: one circle per entry, with its
// factors by Bishop (the current method) and its status, case and seismic
// state; the header counts the surfaces and those computed.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "Dati.h"
#include "U_cerchiorott.h"
#include "U_frel.h"
#include "Ze_metodi.h"

struct Superficie {
    int tipo = 0;
    int colonne = 1;
    int elementi = 0;  // intervention items per method
    std::vector<double> fs = {1.5};
    int stato = 1;
    int caso = 0, sisma = 0, verso = 0;
};

inline void Superfici(const std::vector<Superficie>& v) {
    LiberaSuperficiRisultato();
    const int n = static_cast<int>(v.size());
    SuperficiAnalizzate.Ridimensiona(n);
    IntestazioneRisultati.NumeroCalcolate = n;
    ContatoriLavoro.RisultatiPresenti = 1;
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    for (int i = 0; i < n; ++i) {
        CerchioCritico& c = SuperficiAnalizzate[i];
        c.tipo = v[i].tipo;
        c.centro = PuntoR(40 + i, 60);
        c.raggio = 30;
        c.estremoIniziale = PuntoR(20, 20);
        c.estremoFinale = PuntoR(70, 40);
        c.colonneFS = v[i].colonne;
        c.numeroElementi = v[i].elementi;
        ASSERT_EQ(c.AllocaRisultati(), 1);
        for (int k = 0; k < v[i].colonne && k < static_cast<int>(v[i].fs.size()); ++k)
            c.fs[METODO_BISHOP][k] = v[i].fs[static_cast<size_t>(k)];
        c.stato[METODO_BISHOP] = v[i].stato;
        c.caso = v[i].caso;
        c.sisma = v[i].sisma;
        c.versoSismaVerticale = v[i].verso;
        if (v[i].stato != 1) --IntestazioneRisultati.NumeroCalcolate;
    }
    MetodiAnalizzati[METODO_BISHOP] = 1;
    MetodiStampa[METODO_BISHOP] = 1;
}
