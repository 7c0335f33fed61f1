// The resistance domain: insertion into the ring, finalisation (extents,
// scale, levels, directions) and the view.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "U_dominio.h"

namespace {

PuntoDominio Stato(double n, double m, PuntoR3D dir = PuntoR3D()) {
    PuntoDominio p;
    p.Risultante = PuntoR3D(0.5 * m, m, n);
    p.Direzione = dir;
    return p;
}

// A square ring of (N, M) points around the origin.
void Quadrato(cDominio& d) {
    d.Aggiungi(Stato(-100, -100));
    d.Aggiungi(Stato(100, -100));
    d.Aggiungi(Stato(100, 100));
    d.Aggiungi(Stato(-100, 100));
}

}  // namespace

TEST(Dominio, ValoriIniziali) {
    cDominio d;
    EXPECT_EQ(d.Numero, 0);
    EXPECT_EQ(d.FattoreGrafico, 0.01);
    EXPECT_EQ(d.NMin, 1e20);
    EXPECT_EQ(d.ConteggiVista[0], 11);
    EXPECT_EQ(d.ColoreVista, RGB(255, 255, 166));
    EXPECT_EQ(d.DirezioneMinima, 1e30);
}

TEST(Dominio, InserisciNelRing) {
    cDominio vuoto;
    EXPECT_EQ(vuoto.Inserisci(Stato(10, 10)), 0);
    EXPECT_EQ(vuoto.Numero, 0);

    cDominio d;
    Quadrato(d);
    // On the side from (100, -100) to (100, 100): after index 1.
    EXPECT_EQ(d.Inserisci(Stato(100, 0)), 2);
    ASSERT_EQ(d.Numero, 5);
    EXPECT_EQ(d.Punti[2].Risultante.z, 100);
    EXPECT_EQ(d.Punti[2].Risultante.y, 0);
    // Within 10 of an existing point: refused.
    EXPECT_EQ(d.Inserisci(Stato(105, 3)), 0);
    EXPECT_EQ(d.Numero, 5);
    // On the upper side, between index 3 and 4.
    EXPECT_EQ(d.Inserisci(Stato(0, 100)), 4);
    EXPECT_EQ(d.Numero, 6);
}

TEST(Dominio, FinalizzaEstensioniScalaRaggio) {
    cDominio d;
    Quadrato(d);
    d.Aggiungi(Stato(300, 0));
    d.Finalizza(0, 7);
    EXPECT_EQ(d.NMin, -100);
    EXPECT_EQ(d.NMax, 300);
    EXPECT_EQ(d.MyMin, -100);
    EXPECT_EQ(d.MxMax, 50);
    EXPECT_EQ(d.Scala, 1.0);
    EXPECT_EQ(d.FattoreGrafico, 1.0);
    EXPECT_EQ(d.ValoreFinale, 7);
    EXPECT_EQ(d.Raggio, 100);
    EXPECT_NEAR(d.VettoreVista.x, 100, 1e-12);

    d.Finalizza(3, 0);
    EXPECT_DOUBLE_EQ(d.Scala, 200.0 / 400.0);
    EXPECT_DOUBLE_EQ(d.FattoreGrafico, 200.0 / (400.0 * 0.5));
    EXPECT_EQ(d.Livelli, 3);
}

TEST(Dominio, LivelliEDirezioni) {
    // Two levels; in the second, directed states around an undirected one
    // that lies between directed states of the first: it takes the mean of
    // its neighbours in its level.
    cDominio d;
    d.InterruttoreLivelli = 1;
    d.Aggiungi(Stato(0, 10, PuntoR3D(5, 0, 0)));
    d.Aggiungi(Stato(0, 20, PuntoR3D(0, 0, 0)));
    d.Aggiungi(Stato(0, 30, PuntoR3D(5, 5, 0)));
    d.Aggiungi(Stato(100, 10, PuntoR3D(2, 0, 100)));
    d.Aggiungi(Stato(100, 20, PuntoR3D(0, 0, 100)));
    d.Aggiungi(Stato(100, 30, PuntoR3D(4, 0, 100)));
    d.Aggiungi(Stato(100, 40, PuntoR3D(6, 0, 100)));
    // More levels than announced: the tables grow.
    d.Finalizza(1, 0);
    EXPECT_EQ(d.NumeroLivelli, 2);
    EXPECT_EQ(d.InizioLivelli[1], 3);
    EXPECT_EQ(d.ForzaLivelli[1], 100);
    EXPECT_EQ(d.NumeroDiretti, 5);
    // State 1 belongs to level 0 (two directed states): the level's
    // directions are cleared.
    EXPECT_EQ(d.Punti[0].Direzione.x, 0);
    EXPECT_EQ(d.Punti[2].Direzione.y, 0);
    // State 4 takes the mean of states 3 and 5.
    EXPECT_DOUBLE_EQ(d.Punti[4].Direzione.x, 3);
    EXPECT_DOUBLE_EQ(d.DirezioneMinima, 2);

    cDominio uno;
    uno.InterruttoreLivelli = 1;
    uno.Aggiungi(Stato(5, 1));
    uno.Aggiungi(Stato(5, 2));
    uno.Finalizza(0, 0);
    EXPECT_EQ(uno.NumeroLivelli, 1);
}

TEST(Dominio, SenzaStatiDirettiDirezioniIntatte) {
    cDominio d;
    d.Aggiungi(Stato(0, 1, PuntoR3D(0.5, 0, 0)));
    d.Aggiungi(Stato(0, 2, PuntoR3D(0, 0.25, 0)));
    d.Finalizza(0, 0);
    EXPECT_EQ(d.Punti[0].Direzione.x, 0.5);
    EXPECT_EQ(d.Punti[1].Direzione.y, 0.25);
}

TEST(Dominio, RuotaVista) {
    cDominio d;
    Quadrato(d);
    d.Finalizza(0, 0);
    d.RuotaVista(19);
    EXPECT_DOUBLE_EQ(d.AngoloVista, -std::numbers::pi / 2);
    d.RuotaVista(-1);
    EXPECT_DOUBLE_EQ(d.AngoloVista, std::numbers::pi / 2);
    d.RuotaVista(-2);
    EXPECT_NEAR(d.VettoreVista.y, 100 * std::sin(std::numbers::pi / 2 - 0.0872664626 * 2), 1e-9);
}

namespace {
int gDistrutti = 0;
void Distruggi(cDiagramma*) { ++gDistrutti; }
}  // namespace

TEST(Dominio, DiagrammaDistruttoConIlDominio) {
    gDistrutti = 0;
    {
        cDominio d;
        d.Diagramma = reinterpret_cast<cDiagramma*>(&gDistrutti);
        d.DistruggiDiagramma = Distruggi;
    }
    EXPECT_EQ(gDistrutti, 1);
}
