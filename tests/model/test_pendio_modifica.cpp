// Editing the slope model: classifying and inserting surfaces (strata split),
// deleting them (strata merged), building from imported polylines, the
// validity checks, and the point edits and whole-model transforms, on the
// shared project and on small models.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "AiutiTest.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "U_pendio.h"
#include "U_tirante.h"
#include "Ze_utility.h"

namespace {

double SommaAree() {
    double s = 0.0;
    for (int i = 0; i < Pendio.NumeroStrati; ++i) s += Pendio.Strati[i].Poligono.Area();
    return s;
}

// The global model is whole: every index addresses a point, every polyline
// and polygon holds the addressed points, the strata are valid and fill the
// soil body.
void AttendiCoerente() {
    for (int k = 0; k < Pendio.NumeroSuperfici; ++k) {
        const cSuperficie& s = Pendio.Superfici[k];
        ASSERT_EQ(s.NumeroPunti, s.Polilinea.NumeroVertici()) << "surface " << k;
        for (int i = 0; i < s.NumeroPunti; ++i) {
            ASSERT_GE(s.Indici[i], 0);
            ASSERT_LT(s.Indici[i], Pendio.Punti.count);
            EXPECT_EQ(*Pendio.Punti.Punto(s.Indici[i]), s.Polilinea.Vertice(i));
        }
    }
    for (int k = 0; k < Pendio.NumeroStrati; ++k) {
        const cStrato& s = Pendio.Strati[k];
        ASSERT_EQ(s.NumeroPunti, s.Poligono.NumeroVertici()) << "stratum " << k;
        for (int i = 0; i < s.NumeroPunti; ++i) {
            ASSERT_GE(s.Indici[i], 0);
            ASSERT_LT(s.Indici[i], Pendio.Punti.count);
        }
    }
    EXPECT_EQ(1, Pendio.StratiValidi());
    EXPECT_EQ(1, Pendio.SuperficiValide());
    EXPECT_EQ(1, Pendio.StratiCopronoPendio());
    EXPECT_NEAR(Pendio.PoligonoPendio().Area(), SommaAree(), 1e-6);
}

// A fresh model on the extent (0, 0)-(100, 50), as a new project makes it.
struct ModelloNuovo : ModelloVuoto {
    ModelloNuovo() : ModelloVuoto(PuntoR(100, 50)) {}
};

}  // namespace

// ---------------------------------------------------------------------------
// Classifying a candidate surface

TEST(PendioModifica, ClassificaIlProfiloSulRettangolo) {
    ModelloNuovo modello;
    cPolilinea dentro = Polilinea({{10, 10}, {90, 20}});
    EXPECT_EQ(0, Pendio.VerificaNuovaSuperficie(dentro));
    cPolilinea attraverso = Polilinea({{-5, 20}, {50, 25}, {105, 30}});
    EXPECT_EQ(2, Pendio.VerificaNuovaSuperficie(attraverso));
    EXPECT_EQ(3, attraverso.NumeroVertici());
    cPolilinea corta = Polilinea({{-5, 20}});
    EXPECT_EQ(0, Pendio.VerificaNuovaSuperficie(corta));

    // Out through the top edge: that crossing goes, and the last vertex with it.
    cPolilinea sopra = Polilinea({{-5, 20}, {40, 30}, {60, 60}});
    EXPECT_EQ(0, Pendio.VerificaNuovaSuperficie(sopra));
    EXPECT_EQ(2, sopra.NumeroVertici());
    // A crossing at the top-right corner itself stays.
    cPolilinea angolo = Polilinea({{-5, 45}, {100, 50}, {110, 55}});
    EXPECT_EQ(2, Pendio.VerificaNuovaSuperficie(angolo));
    EXPECT_EQ(3, angolo.NumeroVertici());
}

TEST(PendioModifica, ClassificaSulProgetto) {
    ProgettoEsempio progetto;
    // A side along the slope face, an edge of the upper stratum.
    cPolilinea lungoBordo = Polilinea({{30, 20}, {60, 40}});
    EXPECT_EQ(-1, Pendio.VerificaNuovaSuperficie(lungoBordo));
    cPolilinea sopraProfilo = Polilinea({{10, 45}, {90, 48}});
    EXPECT_EQ(-2, Pendio.VerificaNuovaSuperficie(sopraProfilo));
    cPolilinea attraverso = Polilinea({{-5, 11.1}, {50, 19}, {105, 31}});
    EXPECT_EQ(2, Pendio.VerificaNuovaSuperficie(attraverso));
    cPolilinea dentro = Polilinea({{20, 15}, {40, 17}});
    EXPECT_EQ(0, Pendio.VerificaNuovaSuperficie(dentro));
}

// ---------------------------------------------------------------------------
// Inserting surfaces

TEST(PendioModifica, IlProfiloTagliaIlRettangolo) {
    ModelloNuovo modello;
    cPolilinea profilo = Polilinea({{-10, 20}, {40, 20}, {60, 30}, {110, 30}});
    ASSERT_EQ(1, Pendio.InserisciSuperficie(profilo, nullptr, 3));
    // Trimmed to the rectangle.
    ASSERT_EQ(4, profilo.NumeroVertici());
    AttendiPunto(profilo.Vertice(0), 0, 20);
    AttendiPunto(profilo.Vertice(3), 100, 30);
    ASSERT_EQ(1, Pendio.NumeroSuperfici);
    ASSERT_EQ(1, Pendio.NumeroStrati);
    EXPECT_EQ(3, Pendio.Strati[0].IndiceTerreno);
    EXPECT_EQ(nullptr, Pendio.Strati[0].Terreno);
    EXPECT_NEAR(100 * 20 + 20 * 10 / 2.0 + 40 * 10, Pendio.Strati[0].Poligono.Area(), 1e-9);
    EXPECT_EQ(8, Pendio.Punti.count);
    AttendiCoerente();

    // A first surface inside the rectangle is refused and changes nothing.
    cPendio vuoto(PuntoR(0, 0), PuntoR(100, 50));
    AssegnaPendio(Pendio, vuoto);
    cPolilinea dentro = Polilinea({{10, 20}, {90, 25}});
    EXPECT_EQ(0, Pendio.InserisciSuperficie(dentro, nullptr, 0));
    EXPECT_EQ(0, Pendio.NumeroSuperfici);
    EXPECT_EQ(4, Pendio.Punti.count);
}

TEST(PendioModifica, UnConfineDivideLoStrato) {
    ProgettoEsempio progetto;
    cPolilinea confine = Polilinea({{-5, 11.3}, {50, 19}, {105, 31.1}});
    ASSERT_EQ(1, Pendio.InserisciSuperficie(confine, Terreni, 0));
    ASSERT_EQ(3, Pendio.NumeroSuperfici);
    ASSERT_EQ(3, Pendio.NumeroStrati);
    // The cut stratum keeps its soil and the part below the new surface;
    // the part above is new, with the soil given.
    EXPECT_EQ(1, Pendio.Strati[1].IndiceTerreno);
    EXPECT_EQ(&Terreni[0], Pendio.Strati[2].Terreno);
    // Between the boundary and the new surface: 2 at x = 0, 4 at 50, 5 at 100.
    EXPECT_NEAR(375.0, Pendio.Strati[1].Poligono.Area(), 1e-6);
    EXPECT_NEAR(1535.0 - 375.0, Pendio.Strati[2].Poligono.Area(), 1e-6);
    EXPECT_NEAR(1625.0, Pendio.Strati[0].Poligono.Area(), 1e-6);
    const cSuperficie& nuova = Pendio.Superfici[2];
    ASSERT_EQ(3, nuova.NumeroPunti);
    AttendiPunto(nuova.Polilinea.Vertice(0), 0, 12);
    AttendiPunto(nuova.Polilinea.Vertice(2), 100, 30);
    AttendiCoerente();
}

TEST(PendioModifica, StratoTagliatoTraPiuCandidati) {
    ProgettoEsempio progetto;
    // Dipping from the upper stratum into the lower one and back: the lower
    // one is crossed twice (the boundary), the upper one four times, more
    // than the two near the polyline's inner vertices.
    cPolilinea l = Polilinea({{-5, 12}, {50, 5}, {105, 28}});
    LPointR c;
    cPoligono q;
    int trovato = 0;
    EXPECT_EQ(0, Pendio.TrovaStratoTagliato(l, c, q, &trovato));
    EXPECT_EQ(1, trovato);
    EXPECT_EQ(2, c.count);
    EXPECT_EQ(3, l.NumeroVertici());
    ASSERT_EQ(1, Pendio.InserisciSuperficie(l, Terreni, 0));
    ASSERT_EQ(3, Pendio.NumeroStrati);
    EXPECT_NEAR(1535.0, Pendio.Strati[1].Poligono.Area(), 1e-6);
    AttendiCoerente();
}

TEST(PendioModifica, EstremiSuSuperficiEsistenti) {
    ProgettoEsempio progetto;
    // From the boundary (crossed at (22.5, 12.25)) up to the slope face
    // (crossed at (37.5, 25)).
    cPolilinea l = Polilinea({{20, 11}, {30, 16}, {40, 28}});
    ASSERT_EQ(1, Pendio.InserisciSuperficie(l, Terreni, 0));
    ASSERT_EQ(3, Pendio.NumeroStrati);
    const int basso = Pendio.Punti.Trova(PuntoR(22.5, 12.25), 1e-9, 0);
    const int alto = Pendio.Punti.Trova(PuntoR(37.5, 25), 1e-9, 0);
    ASSERT_GE(basso, 0);
    ASSERT_GE(alto, 0);
    // The crossings are vertices of the surfaces they lie on.
    EXPECT_EQ(7, Pendio.Superfici[0].NumeroPunti);
    EXPECT_GE(Pendio.Superfici[0].IndicePunto(alto), 0);
    EXPECT_EQ(4, Pendio.Superfici[1].NumeroPunti);
    EXPECT_GE(Pendio.Superfici[1].IndicePunto(basso), 0);
    // And of the stratum below the boundary.
    EXPECT_GE(Pendio.Strati[0].IndicePunto(basso), 0);
    EXPECT_NEAR(1625.0, Pendio.Strati[0].Poligono.Area(), 1e-6);
    AttendiCoerente();

    // Deleting it merges the two parts again; its ends stay on the others.
    ASSERT_EQ(1, Pendio.EliminaSuperficie(2));
    EXPECT_EQ(2, Pendio.NumeroSuperfici);
    ASSERT_EQ(2, Pendio.NumeroStrati);
    EXPECT_NEAR(1535.0, Pendio.Strati[1].Poligono.Area(), 1e-6);
    EXPECT_EQ(-1, Pendio.Punti.Trova(PuntoR(30, 16), 1e-9, 0));
    AttendiCoerente();
}

TEST(PendioModifica, RettaDiDuePuntiEdEliminazione) {
    ProgettoEsempio progetto;
    cPolilinea retta = Polilinea({{-10, 10.8}, {110, 34.8}});
    ASSERT_EQ(1, Pendio.InserisciSuperficie(retta, Terreni, 1));
    ASSERT_EQ(3, Pendio.NumeroStrati);
    ASSERT_EQ(2, Pendio.Superfici[2].NumeroPunti);
    AttendiCoerente();
    // Two points only: the adjacent strata are found by the midpoint.
    int a = -1, b = -1;
    EXPECT_EQ(1, Pendio.StratiAdiacenti(2, &a, &b));
    EXPECT_NE(a, b);
    ASSERT_EQ(1, Pendio.EliminaSuperficie(2));
    EXPECT_EQ(2, Pendio.NumeroStrati);
    EXPECT_NEAR(1535.0, Pendio.Strati[1].Poligono.Area(), 1e-6);
    AttendiCoerente();
}

TEST(PendioModifica, EliminazioneRifiutataConPuntoCondiviso) {
    ProgettoEsempio progetto;
    // A surface from the boundary's inner point (50, 15) up to the slope face.
    cPolilinea l = Polilinea({{50, 15}, {52, 25}, {55, 40}});
    ASSERT_EQ(1, Pendio.InserisciSuperficie(l, Terreni, 0));
    ASSERT_EQ(3, Pendio.NumeroSuperfici);
    EXPECT_EQ(2, Pendio.SuperficiConPunto(12));
    AttendiCoerente();

    const cPendio prima(Pendio);
    RegistroMessaggi registro;
    EXPECT_EQ(0, Pendio.EliminaSuperficie(1));
    EXPECT_TRUE(registro.Contiene("Impossibile eliminare la superficie selezionata!"));
    EXPECT_EQ(prima.NumeroSuperfici, Pendio.NumeroSuperfici);
    EXPECT_EQ(prima.NumeroStrati, Pendio.NumeroStrati);
    EXPECT_EQ(prima.Punti.count, Pendio.Punti.count);
    // The shared point also stops its deletion.
    EXPECT_EQ(0, Pendio.CancellaPunto(12));
}

TEST(PendioModifica, EliminareIlProfiloAzzeraIlModello) {
    ModelloNuovo modello;
    cPolilinea profilo = Polilinea({{0, 20}, {100, 30}});
    ASSERT_EQ(1, Pendio.InserisciSuperficie(profilo, nullptr, 0));
    RecordCarico c;
    InizializzaCarico(&c);
    Pendio.AggiungiCarico(c);
    Pendio.AggiungiIntervento(0, new cTirante(PuntoR(50, 25)));
    Pendio.Falde[FALDA_FREATICA] = Polilinea({{0, 10}, {100, 10}});
    EXPECT_EQ(0, Pendio.EliminaSuperficie(1));
    ASSERT_EQ(1, Pendio.EliminaSuperficie(0));
    EXPECT_EQ(0, Pendio.NumeroSuperfici);
    EXPECT_EQ(0, Pendio.NumeroStrati);
    EXPECT_EQ(0, Pendio.NumeroCarichi);
    EXPECT_EQ(0, Pendio.NumeroInterventi);
    EXPECT_TRUE(Pendio.Falde[FALDA_FREATICA].Vuota());
    EXPECT_EQ(0, Pendio.Punti.count);
    EXPECT_EQ(0, Pendio.EliminaSuperficie(0));
}

TEST(PendioModifica, CostruzioneDaImportazione) {
    ModelloNuovo modello;
    RecordTerreno* terreni = Terreni;
    const int numero = ContatoriLavoro.NumeroTerreni;
    ContatoriLavoro.NumeroTerreni = 2;
    Terreni = static_cast<RecordTerreno*>(std::calloc(2, sizeof(RecordTerreno)));
    // A profile and two boundaries, short of the extent's sides: they are
    // lengthened by the extent's width before insertion.
    const PuntoR punti[] = {{5, 30}, {50, 30}, {95, 35}, {5, 20}, {95, 25}, {5, 10}, {95, 12}};
    const int inizi[] = {0, 3, 5};
    Pendio.CostruisciDaImportazione(3, inizi, 7, punti);
    EXPECT_EQ(3, Pendio.NumeroSuperfici);
    ASSERT_EQ(3, Pendio.NumeroStrati);
    // More strata than soils: the last ones take the last soil.
    EXPECT_EQ(&Terreni[0], Pendio.Strati[0].Terreno);
    EXPECT_EQ(&Terreni[1], Pendio.Strati[1].Terreno);
    EXPECT_EQ(&Terreni[1], Pendio.Strati[2].Terreno);
    EXPECT_EQ(1, Pendio.Strati[2].IndiceTerreno);
    AttendiCoerente();
    Pendio.Azzera();
    LiberaPuntatore(Terreni);
    Terreni = terreni;
    ContatoriLavoro.NumeroTerreni = numero;
}

TEST(PendioModifica, ControlliDiValidita) {
    ProgettoEsempio progetto;
    AttendiCoerente();
    const cPoligono corpo = Pendio.PoligonoPendio();
    EXPECT_NEAR(3160.0, corpo.Area(), 1e-9);
    AttendiPunto(*corpo.Vertice(0), 0, 20);

    // A gap of less than 0.1 per cent of the soil body (3.16) is tolerated.
    const int v = Pendio.Strati[0].Poligono.TrovaVertice(PuntoR(50, 15));
    ASSERT_GE(v, 0);
    Pendio.Strati[0].Poligono.Vertice(v)->y = 14.95;  // 2.5 less
    EXPECT_EQ(1, Pendio.StratiCopronoPendio());
    Pendio.Strati[0].Poligono.Vertice(v)->y = 14.9;  // 5 less
    EXPECT_EQ(0, Pendio.StratiCopronoPendio());

    // A surface that turns back is not valid; a vertical side is.
    Pendio.Superfici[1].Polilinea.Vertice(1).x = 49.9;
    EXPECT_EQ(1, Pendio.SuperficiValide());
    Pendio.Superfici[1].Polilinea.Vertice(2).x = 40;
    EXPECT_EQ(0, Pendio.SuperficiValide());
}

// ---------------------------------------------------------------------------
// Points

TEST(PendioModifica, InserireUnPunto) {
    {
        ModelloNuovo modello;
        EXPECT_EQ(-1, Pendio.InserisciPunto(PuntoR(10, 10), 0));
        EXPECT_EQ(4, Pendio.Punti.count);
    }
    ProgettoEsempio progetto;
    const int n = Pendio.Punti.count;
    EXPECT_EQ(0, Pendio.InserisciPunto(PuntoR(30, 20 + 1e-9), 1));
    EXPECT_EQ(n, Pendio.Punti.count);

    // On the profile's first side: into the profile and the upper stratum.
    ASSERT_EQ(1, Pendio.InserisciPunto(PuntoR(15, 20), 1));
    EXPECT_EQ(n + 1, Pendio.Punti.count);
    EXPECT_EQ(1, Pendio.Superfici[0].IndicePunto(n));
    EXPECT_EQ(10, Pendio.Strati[1].NumeroPunti);
    AttendiCoerente();

    // 1e-6 from a model point is another point.
    EXPECT_EQ(1, Pendio.InserisciPunto(PuntoR(15, 20 + 1e-6), 1));
    EXPECT_EQ(n + 2, Pendio.Punti.count);

    // Off the side: with the flag only within 0.001, without it within 100.
    EXPECT_EQ(1, Pendio.InserisciPunto(PuntoR(80, 42.0005), 1));
    EXPECT_GE(Pendio.Superfici[0].IndicePunto(n + 2), 0);
    EXPECT_EQ(1, Pendio.InserisciPunto(PuntoR(90, 42.5), 1));
    EXPECT_EQ(-1, Pendio.Superfici[0].IndicePunto(n + 3));
    EXPECT_EQ(1, Pendio.InserisciPunto(PuntoR(95, 60), 0));
    EXPECT_GE(Pendio.Superfici[0].IndicePunto(n + 4), 0);
}

TEST(PendioModifica, SpezzareUnLato) {
    ProgettoEsempio progetto;
    const int n = Pendio.Punti.count;
    // Far from the side: the midpoint (15, 20) goes into the strata edges
    // and the point list, not into the surface.
    ASSERT_EQ(1, Pendio.SpezzaLato(PuntoR(15, 25), 1));
    ASSERT_EQ(n + 1, Pendio.Punti.count);
    AttendiPunto(*Pendio.Punti.Punto(n), 15, 20);
    EXPECT_EQ(-1, Pendio.Superfici[0].IndicePunto(n));
    EXPECT_GE(Pendio.Strati[1].IndicePunto(n), 0);
    // Close to it: the surface too.
    ASSERT_EQ(1, Pendio.SpezzaLato(PuntoR(45, 30.0001), 1));
    AttendiPunto(*Pendio.Punti.Punto(n + 1), 45, 30);
    EXPECT_GE(Pendio.Superfici[0].IndicePunto(n + 1), 0);
}

TEST(PendioModifica, CancellareUnPunto) {
    ProgettoEsempio progetto;
    // The profile's ends are refused.
    EXPECT_EQ(0, Pendio.CancellaPunto(4));
    EXPECT_EQ(0, Pendio.CancellaPunto(9));
    EXPECT_EQ(0, Pendio.CancellaPunto(99));
    // A corner of the extent: the strata would no longer fill the body.
    const cPendio prima(Pendio);
    EXPECT_EQ(0, Pendio.CancellaPunto(0));
    ASSERT_EQ(prima.Punti.count, Pendio.Punti.count);
    for (int i = 0; i < prima.Punti.count; ++i) EXPECT_EQ(*prima.Punti.Punto(i), *Pendio.Punti.Punto(i));
    EXPECT_EQ(5, Pendio.Strati[0].NumeroPunti);

    // The boundary's inner point: the boundary becomes straight.
    ASSERT_EQ(1, Pendio.CancellaPunto(12));
    EXPECT_EQ(12, Pendio.Punti.count);
    EXPECT_EQ(2, Pendio.Superfici[1].NumeroPunti);
    EXPECT_NEAR(1750.0, Pendio.Strati[0].Poligono.Area(), 1e-6);
    AttendiCoerente();
    // The nearest point to (70.1, 41.9) is (70, 42), a profile vertex.
    ASSERT_EQ(1, Pendio.CancellaPuntoVicino(PuntoR(70.1, 41.9)));
    EXPECT_EQ(5, Pendio.Superfici[0].NumeroPunti);
    AttendiCoerente();
    cPendio vuoto;
    EXPECT_EQ(0, vuoto.CancellaPuntoVicino(PuntoR()));
}

TEST(PendioModifica, MuovereEVerificareUnPunto) {
    ProgettoEsempio progetto;
    // The profile's last point moved beyond xmax: the same centimetre passes.
    Pendio.MuoviPunto(9, PuntoR(0.004, 0));
    AttendiPunto(Pendio.Superfici[0].Polilinea.UltimoVertice(), 100.004, 42);
    EXPECT_EQ(1, Pendio.VerificaPunto(9, PuntoR()));
    EXPECT_EQ(0, Pendio.VerificaPunto(9, PuntoR(0.002, 0)));
    Pendio.MuoviPunto(9, PuntoR(-0.006, 0));

    // The slope's foot moved right of the crest: the profile turns back.
    cPendio copia(Pendio);
    Pendio.MuoviPunto(5, PuntoR(45, 0));
    EXPECT_EQ(0, Pendio.VerificaPunto(5, PuntoR()));
    AssegnaPendio(Pendio, copia);
    AttendiCoerente();

    // A move that keeps the model valid also updates the boxes.
    Pendio.MuoviPunto(8, PuntoR(0, 3));
    EXPECT_EQ(1, Pendio.VerificaPunto(8, PuntoR()));
    EXPECT_NEAR(45.0, Pendio.Strati[1].EstremoMassimo.y, 1e-9);
    AttendiCoerente();
}

// ---------------------------------------------------------------------------
// Whole-model transforms

TEST(PendioModifica, SpostamentoVerticale) {
    ProgettoEsempio progetto;
    const cPendio prima(Pendio);
    // (100, 42) would rise above 50: nothing moves.
    EXPECT_EQ(0, Pendio.SpostaVerticale(50, 0, 8.5));
    for (int i = 0; i < prima.Punti.count; ++i) EXPECT_EQ(*prima.Punti.Punto(i), *Pendio.Punti.Punto(i));

    ASSERT_EQ(1, Pendio.SpostaVerticale(50, 0, 1));
    AttendiPunto(*Pendio.Punti.Punto(9), 100, 43);
    AttendiPunto(*Pendio.Punti.Punto(0), 0, 0);  // corners stay
    AttendiPunto(Pendio.Superfici[0].Polilinea.Vertice(0), 0, 21);
    EXPECT_NEAR(43.0, Pendio.Carichi[0].Quota, 1e-9);
    AttendiPunto(Pendio.Interventi[0]->Posizione, 45, 31);
    AttendiPunto(Pendio.Falde[FALDA_FREATICA].Vertice(0), 0, 14);  // water lines stay
    AttendiCoerente();
}

TEST(PendioModifica, Traslazione) {
    ProgettoEsempio progetto;
    const PuntoR v1 = Pendio.Vertice1;
    EXPECT_EQ(1, Pendio.Trasla(PuntoR(10, 5)));
    AttendiPunto(*Pendio.Punti.Punto(0), 10, 5);
    AttendiPunto(Pendio.Superfici[0].Polilinea.Vertice(1), 40, 25);
    EXPECT_EQ(v1, Pendio.Vertice1);  // the caller sets the corners
    EXPECT_NEAR(85.0, Pendio.Carichi[0].XInizio, 1e-9);
    EXPECT_NEAR(47.0, Pendio.Carichi[0].Quota, 1e-9);
    AttendiPunto(Pendio.Interventi[0]->Posizione, 55, 35);
    AttendiPunto(Pendio.Falde[FALDA_FREATICA].Vertice(1), 60, 23);
    EXPECT_NEAR(1625.0, Pendio.Strati[0].Poligono.Area(), 1e-6);
}

TEST(PendioModifica, Specchiatura) {
    ProgettoEsempio progetto;
    // A trapezoidal load, a concentrated one and a second anchor.
    Pendio.Carichi[0].QyInizio = 1000;
    Pendio.Carichi[0].QyFine = 3000;
    Pendio.Carichi[0].QxInizio = 100;
    Pendio.Carichi[0].QxFine = 300;
    RecordCarico c;
    InizializzaCarico(&c);
    c.Tipo = CARICO_CONCENTRATO;
    c.XInizio = 10;
    c.QxInizio = 50;
    Pendio.AggiungiCarico(c);
    Pendio.AggiungiIntervento(0, new cTirante(PuntoR(80, 42)));

    Pendio.Specchia(100);
    // Points from index 4 on in order of x, then y.
    for (int i = 5; i < Pendio.Punti.count; ++i) {
        const PuntoR a = *Pendio.Punti.Punto(i - 1);
        const PuntoR b = *Pendio.Punti.Punto(i);
        EXPECT_TRUE(a.x < b.x || (a.x == b.x && a.y < b.y)) << i;
    }
    // The profile mirrored, its vertical step in order.
    const cPolilinea& p = Pendio.Superfici[0].Polilinea;
    ASSERT_EQ(6, p.NumeroVertici());
    const PuntoR atteso[] = {{0, 42}, {30, 42}, {30, 40}, {40, 40}, {70, 20}, {100, 20}};
    for (int i = 0; i < 6; ++i) AttendiPunto(p.Vertice(i), atteso[i].x, atteso[i].y);
    EXPECT_NEAR(1625.0, Pendio.Strati[0].Poligono.Area(), 1e-6);
    EXPECT_NEAR(1535.0, Pendio.Strati[1].Poligono.Area(), 1e-6);
    AttendiCoerente();

    // The distributed load keeps its left end first, each value at its own end.
    const RecordCarico& d = Pendio.Carichi[0];
    EXPECT_NEAR(10.0, d.XInizio, 1e-9);
    EXPECT_NEAR(25.0, d.XFine, 1e-9);
    EXPECT_EQ(3000.0, d.QyInizio);
    EXPECT_EQ(1000.0, d.QyFine);
    EXPECT_EQ(-300.0, d.QxInizio);
    EXPECT_EQ(-100.0, d.QxFine);
    EXPECT_NEAR(42.0, d.Quota, 1e-9);
    const RecordCarico& k = Pendio.Carichi[1];
    EXPECT_NEAR(90.0, k.XInizio, 1e-9);
    EXPECT_NEAR(20.0, k.Quota, 1e-9);
    EXPECT_EQ(-50.0, k.QxInizio);

    // The water table and the interventions, in order of abscissa again.
    const cPolilinea& f = Pendio.Falde[FALDA_FREATICA];
    AttendiPunto(f.Vertice(0), 0, 30);
    AttendiPunto(f.Vertice(2), 100, 14);
    ASSERT_EQ(2, Pendio.NumeroInterventi);
    AttendiPunto(Pendio.Interventi[0]->Posizione, 20, 42);
    AttendiPunto(Pendio.Interventi[1]->Posizione, 55, 30);
}
