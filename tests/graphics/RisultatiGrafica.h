// Analysed surfaces and a centre grid written into the project state by
// hand, for the tests of the results drawings; released with the fixture.
#pragma once
#include <vector>

#include "Dati.h"
#include "Pl_canvasregistro.h"
#include "U_cerchiorott.h"
#include "U_disegnorisultati.h"
#include "Ze_help.h"

// n records (all circles of centre (50, 60) and radius 30 unless changed),
// computed with the current method: status 1, one column of fs.
inline void SuperficiEsempio(int n) {
    SuperficiAnalizzate.Ridimensiona(n);
    ContatoriLavoro.RisultatiPresenti = 1;
    const int m = OpzioniAnalisi.MetodoCorrente;
    for (int i = 0; i < n; ++i) {
        CerchioCritico& c = SuperficiAnalizzate[i];
        c.centro = PuntoR(50, 60);
        c.raggio = 30;
        c.estremoIniziale = PuntoR(26, 42);
        c.estremoFinale = PuntoR(74, 42);
        c.colonneFS = 1;
        c.AllocaRisultati();
        c.stato[m] = 1;
        c.fs[m][0] = 1.5;
    }
}

// An R x C centre grid from (20, 20), step 2 unless given, every node
// computed with the value given by the function of its row and column.
template <typename F>
void MagliaEsempio(int R, int C, F valore, double passo = 2.0, PuntoR origine = PuntoR(20, 20)) {
    AllocaMagliaCentri(R, C);
    OpzioniAnalisi.PuntiMagliaY = R;
    OpzioniAnalisi.PuntiMagliaX = C;
    OpzioniAnalisi.OrigineMaglia = origine;
    OpzioniAnalisi.PassoMagliaX = OpzioniAnalisi.PassoMagliaY = passo;
    IntestazioneRisultati.MagliaPresente = 1;
    double lo = 1e20, hi = -1e20;
    for (int i = 0; i < R; ++i)
        for (int j = 0; j < C; ++j) {
            CellaMaglia& c = MagliaCentri[i][j];
            // As the run places them.
            c.Centro = PuntoR(origine.x + j * passo, origine.y + i * passo);
            c.FSMinimo = valore(i, j);
            c.Stato = 1;
            lo = std::min(lo, c.FSMinimo);
            hi = std::max(hi, c.FSMinimo);
        }
    IntestazioneRisultati.FSMinimo = lo;
    IntestazioneRisultati.FSMassimo = hi;
}

// A recording canvas with a drawing device over it.
struct Registro {
    CanvasRegistro canvas;
    Ze_Dxf dxf{&canvas};
    StatoGrafica stato;

    std::vector<std::string> Testi() const {
        std::vector<std::string> t;
        for (const ChiamataCanvas& c : canvas.Di("TextOut")) t.push_back(c.Testo);
        return t;
    }
    bool HaTesto(const std::string& t) const {
        for (const std::string& s : Testi())
            if (s == t) return true;
        return false;
    }
};
