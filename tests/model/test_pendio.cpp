// The slope model: construction on the extent, clearing, deep copy and
// assignment (what the undo history and the editors' backups rely on), the
// soils of the strata, the queries and the drawing, on the shared project.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "AiutiTest.h"
#include "Dati.h"
#include "Pl_canvasregistro.h"
#include "ProgettoEsempio.h"
#include "U_intervento.h"
#include "U_pendio.h"
#include "U_tirante.h"
#include "Ze_help.h"

namespace {

// Every field of two models, the arrays element by element.
void AttendiUguali(const cPendio& a, const cPendio& b) {
    // The counts are checked first because the loops below run to the counts of a and index b with
    // the same i. A failed ASSERT leaves this helper and not the test that called it, which goes
    // on with its next line.
    ASSERT_EQ(a.NumeroSuperfici, b.NumeroSuperfici);
    ASSERT_EQ(a.NumeroStrati, b.NumeroStrati);
    ASSERT_EQ(a.NumeroCarichi, b.NumeroCarichi);
    ASSERT_EQ(a.NumeroInterventi, b.NumeroInterventi);
    ASSERT_EQ(a.Punti.count, b.Punti.count);
    for (int i = 0; i < a.Punti.count; ++i) EXPECT_EQ(*a.Punti.Punto(i), *b.Punti.Punto(i));
    for (int i = 0; i < a.NumeroSuperfici; ++i) {
        const cSuperficie& s = a.Superfici[i];
        const cSuperficie& t = b.Superfici[i];
        ASSERT_EQ(s.NumeroPunti, t.NumeroPunti);
        // Different addresses with the same bytes: the copy must own its index array. If two
        // models shared one array, the content check alone would still pass.
        EXPECT_NE(s.Indici, t.Indici);
        EXPECT_EQ(0, std::memcmp(s.Indici, t.Indici, sizeof(int) * s.NumeroPunti));
        ASSERT_EQ(s.Polilinea.NumeroVertici(), t.Polilinea.NumeroVertici());
        for (int j = 0; j < s.Polilinea.NumeroVertici(); ++j) EXPECT_EQ(s.Polilinea.Vertice(j), t.Polilinea.Vertice(j));
    }
    for (int i = 0; i < a.NumeroStrati; ++i) {
        const cStrato& s = a.Strati[i];
        const cStrato& t = b.Strati[i];
        ASSERT_EQ(s.NumeroPunti, t.NumeroPunti);
        EXPECT_NE(s.Indici, t.Indici);
        EXPECT_EQ(0, std::memcmp(s.Indici, t.Indici, sizeof(int) * s.NumeroPunti));
        EXPECT_EQ(s.IndiceTerreno, t.IndiceTerreno);
        // The soil is compared by address, unlike the index arrays: a stratum points into the soil
        // table, and a copied stratum must point to the same record.
        EXPECT_EQ(s.Terreno, t.Terreno);
        EXPECT_EQ(s.Caratteristiche, t.Caratteristiche);
        EXPECT_EQ(s.PosizioneFalda, t.PosizioneFalda);
        EXPECT_EQ(s.EstremoMinimo, t.EstremoMinimo);
        EXPECT_EQ(s.EstremoMassimo, t.EstremoMassimo);
        EXPECT_EQ(s.Etichetta.Riferimento, t.Etichetta.Riferimento);
        EXPECT_EQ(s.Etichetta.Spostata, t.Etichetta.Spostata);
        ASSERT_EQ(s.Poligono.NumeroVertici(), t.Poligono.NumeroVertici());
        for (int j = 0; j < s.Poligono.NumeroVertici(); ++j) EXPECT_EQ(*s.Poligono.Vertice(j), *t.Poligono.Vertice(j));
    }
    // Two models whose Carichi are both null would fail here, so the helper suits models that hold
    // loads. The records are then compared as raw bytes, padding included.
    EXPECT_NE(a.Carichi, b.Carichi);
    EXPECT_EQ(0, std::memcmp(a.Carichi, b.Carichi, sizeof(RecordCarico) * a.NumeroCarichi));
    for (int i = 0; i < a.NumeroInterventi; ++i) {
        // Interventions are held through pointers, so each one must be a separate object in the
        // copy. Uguale then compares the contents and answers 1 for equal.
        EXPECT_NE(a.Interventi[i], b.Interventi[i]);
        EXPECT_EQ(a.Interventi[i]->Tipo, b.Interventi[i]->Tipo);
        EXPECT_EQ(a.Interventi[i]->Posizione, b.Interventi[i]->Posizione);
        EXPECT_EQ(1, a.Interventi[i]->Uguale(b.Interventi[i]));
    }
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(a.Falde[k].NumeroVertici(), b.Falde[k].NumeroVertici());
        for (int j = 0; j < a.Falde[k].NumeroVertici(); ++j) EXPECT_EQ(a.Falde[k].Vertice(j), b.Falde[k].Vertice(j));
    }
    EXPECT_EQ(a.Vertice1, b.Vertice1);
    EXPECT_EQ(a.Vertice2, b.Vertice2);
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and clearing

TEST(Pendio, CostruzioneSuiVerticiEImpostaEstensione) {
    cPendio vuoto;
    EXPECT_EQ(0, vuoto.Punti.count);
    EXPECT_EQ(1, vuoto.Vuoto());
    // With no points in the model, setting the extent also creates the four corner points. The
    // second model below shows the other case.
    vuoto.ImpostaEstensione(PuntoR(0, 0), PuntoR(100, 50));
    ASSERT_EQ(4, vuoto.Punti.count);

    // The corners are numbered from the lower left, counter-clockwise: 0 and 1 along the bottom, 2
    // and 3 along the top.
    cPendio p(PuntoR(-10, -5), PuntoR(90, 45));
    ASSERT_EQ(4, p.Punti.count);
    AttendiPunto(*p.Punti.Punto(0), -10, -5);
    AttendiPunto(*p.Punti.Punto(1), 90, -5);
    AttendiPunto(*p.Punti.Punto(2), 90, 45);
    AttendiPunto(*p.Punti.Punto(3), -10, 45);

    // A model that has points keeps them: only the corner fields change.
    p.ImpostaEstensione(PuntoR(0, 0), PuntoR(200, 100));
    EXPECT_EQ(4, p.Punti.count);
    AttendiPunto(*p.Punti.Punto(2), 90, 45);
    AttendiPunto(p.Vertice2, 200, 100);
}

// Clearing has two depths. CancellaGeometria drops surfaces, strata and points but keeps loads,
// interventions, water lines and the extent; Azzera drops those too and sets the extent back to
// zero.
TEST(Pendio, CancellaGeometriaLasciaCarichiInterventiFalde) {
    // Constructing this local object fills the global Pendio and Terreni, so it has to come before
    // anything that reads them.
    ProgettoEsempio progetto;
    Pendio.CancellaGeometria();
    EXPECT_EQ(0, Pendio.NumeroSuperfici);
    EXPECT_EQ(0, Pendio.NumeroStrati);
    EXPECT_EQ(0, Pendio.Punti.count);
    EXPECT_EQ(nullptr, Pendio.Superfici);
    EXPECT_EQ(1, Pendio.NumeroCarichi);
    EXPECT_EQ(1, Pendio.NumeroInterventi);
    EXPECT_EQ(3, Pendio.Falde[FALDA_FREATICA].NumeroVertici());
    AttendiPunto(Pendio.Vertice2, 100, 50);

    Pendio.Azzera();
    EXPECT_EQ(0, Pendio.NumeroCarichi);
    EXPECT_EQ(0, Pendio.NumeroInterventi);
    EXPECT_EQ(nullptr, Pendio.Interventi);
    EXPECT_TRUE(Pendio.Falde[FALDA_FREATICA].Vuota());
    AttendiPunto(Pendio.Vertice2, 0, 0);
}

// Vuoto looks at the strata: a model with corner points and one surface still counts as empty.
TEST(Pendio, VuotoConSuperficiMaSenzaStrati) {
    cPendio p(PuntoR(0, 0), PuntoR(10, 10));
    cSuperficie s;
    p.AggiungiSuperficie(s);
    EXPECT_EQ(1, p.NumeroSuperfici);
    EXPECT_EQ(1, p.Vuoto());
}

// ---------------------------------------------------------------------------
// The shared project

TEST(Pendio, ProgettoEsempio) {
    // The other tests lean on this numbering: points 0 to 3 are the corners of the extent, 4 to 9
    // the profile and 10 to 12 the boundary between the strata, 13 in total.
    ProgettoEsempio progetto;
    ASSERT_EQ(2, Pendio.NumeroSuperfici);
    ASSERT_EQ(2, Pendio.NumeroStrati);
    EXPECT_EQ(13, Pendio.Punti.count);
    const int profilo[] = {4, 5, 6, 7, 8, 9};
    ASSERT_EQ(6, Pendio.Superfici[0].NumeroPunti);
    EXPECT_EQ(0, std::memcmp(profilo, Pendio.Superfici[0].Indici, sizeof profilo));
    // A surface lists its points along the line, not by number: point 12 lies between the two ends
    // 10 and 11.
    const int limite[] = {10, 12, 11};
    ASSERT_EQ(3, Pendio.Superfici[1].NumeroPunti);
    EXPECT_EQ(0, std::memcmp(limite, Pendio.Superfici[1].Indici, sizeof limite));

    // The strata fill the soil body: 1625 below the boundary, 1535 above.
    EXPECT_EQ(5, Pendio.Strati[0].NumeroPunti);
    // The lower stratum has the 3 boundary points and 2 bottom corners; the upper one has the 6
    // profile points and the same 3 of the boundary.
    EXPECT_EQ(9, Pendio.Strati[1].NumeroPunti);
    // Under the boundary, 50 m at a mean height of 12.5 and 50 m at 20 give 625 + 1000 = 1625. The
    // whole body under the profile is 600 + 900 + 400 + 1260 = 3160, which leaves 1535 for the
    // upper stratum.
    EXPECT_NEAR(1625.0, Pendio.Strati[0].Poligono.Area(), 1e-9);
    EXPECT_NEAR(1535.0, Pendio.Strati[1].Poligono.Area(), 1e-9);
    EXPECT_EQ(&Terreni[0], Pendio.Strati[0].Terreno);
    EXPECT_EQ(&Terreni[1], Pendio.Strati[1].Terreno);
    AttendiPunto(Pendio.Strati[1].EstremoMinimo, 0, 10);
    AttendiPunto(Pendio.Strati[1].EstremoMassimo, 100, 42);

    ASSERT_EQ(1, Pendio.NumeroCarichi);
    EXPECT_DOUBLE_EQ(42.0, Pendio.Carichi[0].Quota);
    ASSERT_EQ(1, Pendio.NumeroInterventi);
    EXPECT_EQ(TIPO_TIRANTE, Pendio.Interventi[0]->Tipo);

    // The second failure surface crosses the anchor's axis.
    const cTirante* t = static_cast<const cTirante*>(Pendio.Interventi[0]);
    // The axis runs from the anchor's position along its direction for its full length, so a
    // surface passing beyond the end of the anchor does not count as crossing it.
    const SegmentoR asse(t->Posizione, t->Posizione + t->Direzione() * t->Lunghezza);
    EXPECT_EQ(1, progetto.SuperficieTirante.IntersezioniSegmento(asse).count);
    EXPECT_EQ(0, progetto.SuperficieStrati.IntersezioniSegmento(asse).count);
}

// ---------------------------------------------------------------------------
// Copy and assignment

TEST(Pendio, CopiaEAssegnazioneProfonde) {
    ProgettoEsempio progetto;
    // These fields get non-zero values so that a copy which left them at zero would fail the
    // comparison.
    Pendio.Strati[1].Caratteristiche = STRATO_IMPERMEABILE;
    Pendio.Strati[0].PosizioneFalda = 2;
    Pendio.Strati[1].Etichetta.Spostata = 1;
    cPendio copia(Pendio);
    AttendiUguali(Pendio, copia);

    // Changing the copy leaves the source alone.
    copia.Superfici[0].Indici[0] = 12;
    // Each write lands in a separately held part of the copy: an index array, a polygon, the
    // loads, an intervention, a water line. A part still shared with the source would show in the
    // checks that follow.
    copia.Strati[0].Poligono.Vertice(0)->x = 99;
    copia.Carichi[0].XInizio = 1;
    copia.Interventi[0]->Posizione.x = 7;
    copia.Falde[FALDA_FREATICA].Vertice(0).y = 0;
    EXPECT_EQ(4, Pendio.Superfici[0].Indici[0]);
    EXPECT_NE(99, Pendio.Strati[0].Poligono.Vertice(0)->x);
    EXPECT_EQ(75, Pendio.Carichi[0].XInizio);
    EXPECT_EQ(45, Pendio.Interventi[0]->Posizione.x);
    EXPECT_EQ(14, Pendio.Falde[FALDA_FREATICA].Vertice(0).y);

    // An undo: the global model edited, then a backup assigned back.
    cPendio backup(Pendio);
    // Clearing the global model must not disturb the backup taken just before. The new extent then
    // gives the target four points of its own, so the assignment has something to replace.
    Pendio.Azzera();
    Pendio.ImpostaEstensione(PuntoR(0, 0), PuntoR(1, 1));
    AssegnaPendio(Pendio, backup);
    AttendiUguali(backup, Pendio);

    // The target is cleared before the copy: nothing of it survives.
    cPendio destinazione(PuntoR(0, 0), PuntoR(5, 5));
    destinazione.Punti.Aggiungi(PuntoR(3, 3));
    // The test never deletes this anchor: once added, it is in the hands of the model, and the
    // assignment below has to get rid of it.
    destinazione.AggiungiIntervento(0, new cTirante(PuntoR(1, 1)));
    destinazione = backup;
    AttendiUguali(backup, destinazione);

    // Assigning a model to itself needs its own case: the target is cleared before the copy, so
    // without it the source would be wiped before being read.
    cPendio* risultato = AssegnaPendio(&destinazione, &destinazione);
    EXPECT_EQ(&destinazione, risultato);
    AttendiUguali(backup, destinazione);
}

TEST(Pendio, CopiaOrdinaInterventiESaltaTipiIgnoti) {
    cPendio p(PuntoR(0, 0), PuntoR(100, 50));
    // Out of order on purpose, with one object of an unknown kind.
    p.Interventi = static_cast<cIntervento**>(std::calloc(3, sizeof(cIntervento*)));
    // The array is filled by hand because AggiungiIntervento keeps it ordered by x, and the copy
    // would then have nothing to sort.
    p.Interventi[0] = new cTirante(PuntoR(60, 10));
    p.Interventi[1] = new cIntervento();
    p.Interventi[1]->Tipo = 7;
    p.Interventi[2] = new cTirante(PuntoR(20, 10));
    p.NumeroInterventi = 3;

    cPendio copia(p);
    // The copy's count falls from 3 to 2, since type 7 is left out without leaving a null slot,
    // and the anchors come out as 20, 60 instead of 60, 20.
    ASSERT_EQ(2, copia.NumeroInterventi);
    EXPECT_EQ(20, copia.Interventi[0]->Posizione.x);
    EXPECT_EQ(60, copia.Interventi[1]->Posizione.x);
}

TEST(Pendio, AggiungiInterventoOrdinaPerAscissa) {
    cPendio p(PuntoR(0, 0), PuntoR(100, 50));
    // The order of insertion tries the different places: 10 goes in front of 50, 80 at the end and
    // 30 in the middle, giving 10, 30, 50, 80.
    for (double x : {50.0, 10.0, 80.0, 30.0}) p.AggiungiIntervento(0, new cTirante(PuntoR(x, 20)));
    ASSERT_EQ(4, p.NumeroInterventi);
    for (int i = 0; i + 1 < p.NumeroInterventi; ++i)
        EXPECT_LE(p.Interventi[i]->Posizione.x, p.Interventi[i + 1]->Posizione.x);
}

// ---------------------------------------------------------------------------
// Soils

TEST(Pendio, AssegnaTerreni) {
    ProgettoEsempio progetto;
    Pendio.Strati[0].IndiceTerreno = 1;
    Pendio.Strati[1].IndiceTerreno = 5;  // beyond the table of two soils
    // The answer is 2 although one stratum finds no soil, so it is not the number of soils
    // resolved. An index past the table gives a null pointer and is itself kept.
    EXPECT_EQ(2, Pendio.AssegnaTerreni(Terreni, 2));
    EXPECT_EQ(&Terreni[1], Pendio.Strati[0].Terreno);
    EXPECT_EQ(nullptr, Pendio.Strati[1].Terreno);
    EXPECT_EQ(5, Pendio.Strati[1].IndiceTerreno);
    // This point lies inside stratum 1, between the boundary at 15 and the profile at about 33. A
    // null answer can therefore mean a stratum without a soil as well as a point outside the
    // model.
    EXPECT_EQ(nullptr, Pendio.TerrenoInPunto(PuntoR(50, 30)));

    // The table reallocated: the strata follow it.
    Pendio.Strati[1].IndiceTerreno = 0;
    RecordTerreno* nuovi = static_cast<RecordTerreno*>(std::calloc(2, sizeof(RecordTerreno)));
    // The records move as raw bytes and the old block is freed without running destructors, so
    // whatever they refer to passes to the new table.
    std::memcpy(static_cast<void*>(nuovi), Terreni, 2 * sizeof(RecordTerreno));
    std::free(Terreni);
    Terreni = nuovi;
    // The strata still point into the freed block until this call. It takes no table as argument,
    // so Terreni must already hold the new address.
    Pendio.AggiornaTerreniStrati();
    EXPECT_EQ(&Terreni[1], Pendio.Strati[0].Terreno);
    EXPECT_EQ(&Terreni[0], Pendio.Strati[1].Terreno);
}

// ---------------------------------------------------------------------------
// Queries

TEST(Pendio, QuotaSuperficie) {
    ProgettoEsempio progetto;
    struct Caso {
        double x, quota;
        int lato;
    } casi[] = {
        {45, 30, 2},       // on the slope face, interpolated
        {30, 20, 1},       // at a vertex
        {70, 42, 3},       // the vertical step: its last vertex
        {85, 42, 5},       // on the crest
        {-10, 20, 1},      // left of the surface: the first side extended
    };
    for (const Caso& c : casi) {
        // -2 is neither a side nor the -1 that means no side, so an output left unwritten would be
        // noticed.
        int lato = -2;
        // At x = 45, halfway from (30, 20) to (60, 40), the height is 30. The side is numbered by
        // its end vertex, here 2, whereas LatoVicino further down numbers sides from 0 by their
        // start vertex.
        EXPECT_NEAR(c.quota, Pendio.QuotaSuperficie(0, c.x, &lato), 1e-9) << c.x;
        EXPECT_EQ(c.lato, lato) << c.x;
    }
    // The boundary rises from (50, 15) to (100, 25), so at 60 it is 15 + 10 * 0.2 = 17.
    EXPECT_NEAR(17.0, Pendio.QuotaSuperficie(1, 60), 1e-9);
    // A surface that does not exist answers 0 with no side.
    int lato = 0;
    EXPECT_EQ(0.0, Pendio.QuotaSuperficie(5, 10, &lato));
    EXPECT_EQ(-1, lato);
}

TEST(Pendio, IntersezioniVerticale) {
    ProgettoEsempio progetto;
    const LPointR a = Pendio.IntersezioniVerticale(45);
    // The points come from the top down: profile, boundary, base. The boundary belongs to both
    // strata and is still listed once.
    ASSERT_EQ(3, a.count);
    AttendiPunto(*a.Punto(0), 45, 30);
    AttendiPunto(*a.Punto(1), 45, 14.5);
    AttendiPunto(*a.Punto(2), 45, 0);
    // Through vertices shared by the two strata: each point once.
    const LPointR b = Pendio.IntersezioniVerticale(0);
    ASSERT_EQ(3, b.count);
    AttendiPunto(*b.Punto(0), 0, 20);
    AttendiPunto(*b.Punto(1), 0, 10);
    AttendiPunto(*b.Punto(2), 0, 0);
}

TEST(Pendio, StratoTerrenoEPuntoVicino) {
    ProgettoEsempio progetto;
    EXPECT_EQ(0, Pendio.TrovaStrato(PuntoR(50, 10)));
    EXPECT_EQ(1, Pendio.TrovaStrato(PuntoR(50, 20)));
    EXPECT_EQ(0, Pendio.TrovaStrato(PuntoR(50, 15)));  // on the boundary: the earlier stratum
    EXPECT_EQ(-1, Pendio.TrovaStrato(PuntoR(50, 45)));
    // The profile is at 20 here, so one metre below it is soil and one metre above it is outside.
    EXPECT_EQ(&Terreni[1], Pendio.TerrenoInPunto(PuntoR(20, 19)));
    EXPECT_EQ(nullptr, Pendio.TerrenoInPunto(PuntoR(20, 21)));

    EXPECT_EQ(12, Pendio.PuntoVicino(PuntoR(49, 16)));
    EXPECT_EQ(-1, cPendio().PuntoVicino(PuntoR(0, 0)));
    // The argument counts along the profile, not through the model's points: position 2 is point
    // 6.
    AttendiPunto(Pendio.PuntoProfilo(2), 60, 40);
}

TEST(Pendio, LatiESuperficiVicine) {
    ProgettoEsempio progetto;
    double d = 0;
    // Side 4 is the crest from (70, 42) to (100, 42), one metre below the point.
    EXPECT_EQ(4, Pendio.LatoVicino(PuntoR(75, 43), 0, &d));
    EXPECT_NEAR(1.0, d, 1e-9);
    EXPECT_EQ(-1, Pendio.LatoVicino(PuntoR(75, 43), 7, &d));
    int lato = -1;
    EXPECT_EQ(1, Pendio.SuperficieVicina(PuntoR(25, 13.5), &lato, &d));
    EXPECT_EQ(0, lato);
    // At x = 25 the boundary is at 12.5, a vertical gap of 1. With a slope of 0.1 the
    // perpendicular distance is 1 / sqrt(1 + 0.01).
    EXPECT_NEAR(1.0 / std::sqrt(1.01), d, 1e-9);
    EXPECT_EQ(0, Pendio.SuperficieVicina(PuntoR(85, 43), &lato, &d));
    EXPECT_EQ(4, lato);
    EXPECT_NEAR(1.0, d, 1e-9);
    // A point that projects onto no side.
    EXPECT_EQ(-1, Pendio.SuperficieVicina(PuntoR(-20, -5), &lato, &d));
    // With nothing found the distance keeps the large value 1e20, so a caller has to look at the
    // index before using it.
    EXPECT_EQ(1e20, d);

    Lista<int> superfici;
    // The list is optional: with it the surfaces found are stored as well as counted. Corner 0
    // belongs to no surface.
    EXPECT_EQ(1, Pendio.SuperficiConPunto(12, &superfici));
    ASSERT_EQ(1, superfici.count);
    EXPECT_EQ(1, superfici.items[0]);
    EXPECT_EQ(0, Pendio.SuperficiConPunto(0));
}

TEST(Pendio, EtichetteDegliStrati) {
    ProgettoEsempio progetto;
    Pendio.Strati[1].Etichetta.Riquadro.Imposta(PuntoR(40, 30), PuntoR(50, 25));
    // The point is the very corner of the box, so the edges count as inside.
    EXPECT_EQ(1, Pendio.TrovaEtichettaStrato(PuntoR(50, 25)));
    EXPECT_EQ(1, Pendio.Strati[1].EtichettaContiene(PuntoR(45, 27)));
    EXPECT_EQ(-1, Pendio.TrovaEtichettaStrato(PuntoR(60, 25)));
}

TEST(Pendio, Riepiloghi) {
    ProgettoEsempio progetto;
    EXPECT_EQ(0, Pendio.NumeroStratiRigidi());
    EXPECT_EQ(0, Pendio.StratiRoccia(0));
    EXPECT_EQ(0, Pendio.StratiRoccia(1));
    EXPECT_EQ(0, Pendio.StratiMisti());
    EXPECT_EQ(0, Pendio.NumeroTrattiDiscendenti());

    Pendio.Strati[0].Caratteristiche = STRATO_RIGIDO | STRATO_IMPERMEABILE;
    Terreni[0].TipoMateriale = MATERIALE_ROCCIA;
    EXPECT_EQ(1, Pendio.NumeroStratiRigidi());
    // Argument 0 asks whether at least one stratum is rock, argument 1 whether they all are. With
    // one rock stratum out of two the answers are 1 and 0, and the model is mixed.
    EXPECT_EQ(1, Pendio.StratiRoccia(0));
    EXPECT_EQ(0, Pendio.StratiRoccia(1));
    EXPECT_EQ(1, Pendio.StratiMisti());

    cPendio senzaStrati;
    // With no strata, "all are rock" holds for want of a counterexample, while "at least one" does
    // not. Code that asks with 1 should expect this on an empty model.
    EXPECT_EQ(1, senzaStrati.StratiRoccia(1));
    EXPECT_EQ(0, senzaStrati.StratiRoccia(0));

    // A profile that falls twice from left to right.
    Pendio.Superfici[0].Polilinea = cPolilinea();
    for (PuntoR p : {PuntoR(0, 40), PuntoR(20, 30), PuntoR(40, 30), PuntoR(60, 10)}) Pendio.Superfici[0].Polilinea.Aggiungi(p);
    EXPECT_EQ(2, Pendio.NumeroTrattiDiscendenti());
}

// ---------------------------------------------------------------------------
// Drawing

TEST(Pendio, DisegnoDelModello) {
    ProgettoEsempio progetto;
    CanvasRegistro canvas;
    Ze_Dxf dxf(&canvas);

    Pendio.DisegnaSuperfici(dxf, 10);
    ASSERT_EQ(2, canvas.Conta("Polyline"));
    const ChiamataCanvas profilo = canvas.Di("Polyline")[0];
    ASSERT_EQ(6u, profilo.Punti.size());
    // At scale 10 the vertex (30, 20) becomes (300, 200). The y axis is not turned over, so a
    // larger y on this canvas is higher in the model.
    EXPECT_EQ(300, profilo.Punti[1].x);
    EXPECT_EQ(200, profilo.Punti[1].y);

    canvas.Svuota();
    Pendio.DisegnaProfilo(dxf, 10);
    EXPECT_EQ(1, canvas.Conta("Polyline"));

    canvas.Svuota();
    Pendio.DisegnaStrati(dxf, 1, 1);
    auto poligoni = canvas.Di("Polygon");
    ASSERT_EQ(2u, poligoni.size());
    EXPECT_EQ(Terreni[0].Colore, poligoni[0].Pennello.Color);
    // The last argument chooses the filling: 1 paints the polygon in the colour of its soil, 0
    // leaves it clear.
    EXPECT_EQ(bsSolid, poligoni[0].Pennello.Style);
    EXPECT_EQ(Terreni[1].Colore, poligoni[1].Pennello.Color);
    canvas.Svuota();
    Pendio.DisegnaStrati(dxf, 1, 0);
    EXPECT_EQ(bsClear, canvas.Di("Polygon")[0].Pennello.Style);

    // Points from index 4 on: circles, or their numbers.
    canvas.Svuota();
    Pendio.DisegnaPunti(dxf, 10, 0.5, 0);
    EXPECT_EQ(9, canvas.Conta("Ellipse"));
    const ChiamataCanvas primo = canvas.Di("Ellipse")[0];
    // The radius is in model units and is scaled: 0.5 * 10 = 5 is the offset of the box from the
    // centre (0, 200).
    EXPECT_EQ(5, primo.Punti[0].x);
    EXPECT_EQ(195, primo.Punti[0].y);
    canvas.Svuota();
    Pendio.DisegnaPunti(dxf, 10, 0.5, 1);
    ASSERT_EQ(9, canvas.Conta("TextOut"));
    // The number drawn counts from 1, so the point of index 4 reads 5.
    EXPECT_EQ("5", canvas.Di("TextOut")[0].Testo);

    canvas.Svuota();
    Pendio.DisegnaMarcaPunto(6, dxf, 10, 3);
    ASSERT_EQ(1, canvas.Conta("Ellipse"));
    const ChiamataCanvas marca = canvas.Di("Ellipse")[0];
    // Unlike the radius in DisegnaPunti, the 3 here is in canvas units and is not scaled: the box
    // is (600, 400) plus and minus 3.
    EXPECT_EQ(597, marca.Punti[0].x);
    EXPECT_EQ(397, marca.Punti[0].y);
    EXPECT_EQ(603, marca.Punti[1].x);
    EXPECT_EQ(403, marca.Punti[1].y);
    canvas.Svuota();
    Pendio.DisegnaMarcaPunto(99, dxf, 10, 3);
    EXPECT_EQ(0, canvas.Conta("Ellipse"));

    // Point 6 (60, 40) joins sides 1 and 2 of the profile.
    canvas.Svuota();
    Pendio.DisegnaLatiPunto(dxf, 10, 6);
    auto lati = canvas.Di("LineTo");
    ASSERT_EQ(2u, lati.size());
    // A recorded LineTo holds both ends, the pen position first. The sides run from 300 to 600 and
    // on to 700.
    EXPECT_EQ(300, lati[0].Punti[0].x);
    EXPECT_EQ(600, lati[0].Punti[1].x);
    EXPECT_EQ(700, lati[1].Punti[1].x);
    // Point 10 (0, 10) ends the boundary: one side.
    canvas.Svuota();
    Pendio.DisegnaLatiPunto(dxf, 10, 10);
    EXPECT_EQ(1, canvas.Conta("LineTo"));
}

TEST(Pendio, DisegnoFalde) {
    ProgettoEsempio progetto;
    CanvasRegistro canvas;
    Ze_Dxf dxf(&canvas);
    Pendio.DisegnaFalde(dxf, 10, 2, clRed, clBlue, clGreen);
    auto linee = canvas.Di("Polyline");
    ASSERT_EQ(1u, linee.size());
    EXPECT_EQ(clBlue, linee[0].Penna.Color);
    EXPECT_EQ(3, canvas.Conta("Ellipse"));
    // The water-table symbol: five strokes below the first side, the widest
    // nearest to the line.
    auto tratti = canvas.Di("LineTo");
    ASSERT_EQ(5u, tratti.size());
    const double l0 = std::abs(tratti[0].Punti[1].x - tratti[0].Punti[0].x);
    const double l4 = std::abs(tratti[4].Punti[1].x - tratti[4].Punti[0].x);
    EXPECT_GT(l0, l4);
    // The first stroke is the one nearest to the line, as y grows upwards here.
    EXPECT_GT(tratti[0].Punti[0].y, tratti[4].Punti[0].y);
    // The pen and brush must be back to black and white, or the next drawing on the same Ze_Dxf
    // would inherit the water colours.
    EXPECT_EQ(clBlack, dxf.Pen->Color);
    EXPECT_EQ(clWhite, dxf.Brush->Color);

    // No symbol when the water table has fewer than two vertices.
    canvas.Svuota();
    Pendio.Falde[FALDA_FREATICA].Svuota();
    Pendio.Falde[FALDA_PIEZOMETRICA].Aggiungi(PuntoR(0, 10));
    Pendio.Falde[FALDA_PIEZOMETRICA].Aggiungi(PuntoR(100, 10));
    Pendio.DisegnaFalde(dxf, 10, 2, clRed, clBlue, clGreen);
    // The piezometric line has two vertices and is drawn, yet it gets no symbol: that belongs to
    // the water table alone.
    EXPECT_EQ(0, canvas.Conta("LineTo"));
    EXPECT_EQ(1, canvas.Conta("Polyline"));
}

TEST(Pendio, DisegnoCarichiEInterventi) {
    ProgettoEsempio progetto;
    CanvasRegistro canvas;
    Ze_Dxf dxf(&canvas);
    // ScalaDisegno is a global that other tests share, so it is saved here and put back after the
    // load checks.
    const double scala = ScalaDisegno;
    ScalaDisegno = 10;

    Pendio.DisegnaCarichi(dxf, 1);
    auto diagrammi = canvas.Di("Polygon");
    ASSERT_EQ(1u, diagrammi.size());
    EXPECT_EQ(clGray, diagrammi[0].Penna.Color);
    EXPECT_EQ(19, canvas.Conta("LineTo"));
    // With 1 the loads are drawn in gray and without texts; with 0, below, in black and with their
    // values.
    EXPECT_EQ(0, canvas.Conta("TextOut"));

    canvas.Svuota();
    Pendio.DisegnaCarichi(dxf, 0);
    EXPECT_EQ(clBlack, canvas.Di("Polygon")[0].Penna.Color);
    EXPECT_GE(canvas.Conta("TextOut"), 2);
    canvas.Svuota();
    OpzioniAnalisi.CarichiDistribuitiAttivi = 0;
    Pendio.DisegnaCarichi(dxf, 0);
    // The option is global too and goes back on at once; the checks below read the calls already
    // recorded. Loads switched off are still drawn, in silver.
    OpzioniAnalisi.CarichiDistribuitiAttivi = 1;
    EXPECT_EQ(clSilver, canvas.Di("Polygon")[0].Penna.Color);
    EXPECT_EQ(clSilver, canvas.Di("TextOut")[0].Font.Color);
    ScalaDisegno = scala;

    // The excavation 2 m deep in front of the anchor: filled in the
    // background colour, its outline off the profile in black, then the
    // anchor itself.
    canvas.Svuota();
    Pendio.Interventi[0]->AltezzaScavo = 2;
    Pendio.DisegnaInterventi(dxf, 10, clWhite);
    auto poligoni = canvas.Di("Polygon");
    ASSERT_GE(poligoni.size(), 2u);
    EXPECT_EQ(clWhite, poligoni[0].Pennello.Color);
    // The pen has the background colour as well, so the fill also covers the piece of profile
    // along its edge.
    EXPECT_EQ(clWhite, poligoni[0].Penna.Color);
    EXPECT_EQ(3u, poligoni[0].Punti.size());
    auto bordo = canvas.Di("Polyline");
    ASSERT_EQ(1u, bordo.size());
    EXPECT_EQ(clBlack, bordo[0].Penna.Color);
    ASSERT_EQ(3u, bordo[0].Punti.size());
    // The anchor stands at (45, 30), so the floor of the excavation is at 28. The slope reaches 28
    // at 30 + 8 * 1.5 = 42, hence the outline from (420, 280) along the floor and up to (450,
    // 300).
    EXPECT_EQ(420, bordo[0].Punti[0].x);
    EXPECT_EQ(280, bordo[0].Punti[0].y);
    EXPECT_EQ(450, bordo[0].Punti[2].x);
    EXPECT_EQ(300, bordo[0].Punti[2].y);
    EXPECT_EQ(Pendio.Interventi[0]->Colore, poligoni[1].Pennello.Color);
    canvas.Svuota();
    Pendio.Interventi[0]->Attivo = 0;
    Pendio.DisegnaNomiInterventi(dxf, 10);
    auto nomi = canvas.Di("TextOut");
    ASSERT_EQ(1u, nomi.size());
    EXPECT_EQ(std::string(Pendio.Interventi[0]->Nome), nomi[0].Testo);
    EXPECT_EQ(clSilver, nomi[0].Font.Color);
    // Silver marks an inactive intervention and must not stay on the font, or later texts would
    // look inactive too.
    EXPECT_NE(clSilver, dxf.Font->Color);
}
