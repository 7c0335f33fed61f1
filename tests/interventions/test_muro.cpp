// Retaining wall: outline with its shear key, children that follow it, the
// resisting force on a spread foundation and on piles, the facing section,
// the pile diagram, comparison and records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <vector>

#include "AiutiTest.h"
#include "Pl_canvasregistro.h"
#include "RegistroMessaggi.h"
#include "U_errori.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_polilinea.h"
#include "U_tirante.h"
#include "Ze_help.h"
#include "Ze_stream.h"
#include "scrittura_vecchia.h"

namespace {

// A wall at (10, 5) with two pile rows and one anchor, and results.
cMuro ConFigli() {
    cMuro m(PuntoR(10, 5));
    cParatia p(PuntoR(9, 0));
    p.Lunghezza = 8;
    // p is reused as a template: later changes to it must not reach the row already added.
    // FigliSeguonoIlMuro relies on this, expecting row 0 from abscissa 9 and row 1 from 10.5.
    m.AggiungiPalo(p);
    p.Posizione.x = 10.5;
    p.Lunghezza = 12;
    p.TipoPali = PALI_MATERIALE_GENERICO;
    p.MomentoSezione = 3000;
    p.ModuloElastico = 90000;
    m.AggiungiPalo(p);
    m.AggiungiTirante(cTirante(PuntoR(10, 4)));
    // Run after the children are added, because the rows were created with their heads at ordinate
    // 0 and must end up under the foundation, at 5 - 3 - 0.5 = 1.5.
    m.CostruisciSagoma();
    m.Colore = 0x00AA55;
    m.ModoResistenza = RES_NORMALIZZATA;
    m.CoeffResistenza = 1.2;
    // These results are set by hand, with a different value for each, so that two fields swapped
    // in a copy or in a record would change the comparison.
    m.MomentoStabilizzante = 1;
    m.ResistenzaScorrimento = 2;
    m.AttritoBase = 30;
    m.MomentoUltimoParamento = 4;
    m.TaglioParamento = 5;
    m.PercentualeTesa = 0.4;
    m.Copriferro = 3.5;
    m.DiametroFerri = 16;
    m.Fyk = 4500;
    // The array passes to the wall, and no test deletes it. The count must be set together with
    // it, since a wall with count 0 has no diagram to read.
    m.Diagrammi = new LPointR[1];
    m.NumeroDiagrammi = 1;
    // Points go from the top down as (force, ordinate). Resistenza takes the first point not above
    // the crossing, so this order is part of the lookup.
    m.Diagrammi[0].AggiungiXY(100, 5);
    m.Diagrammi[0].AggiungiXY(300, 0);
    m.Diagrammi[0].AggiungiXY(200, -7);
    return m;
}

cPolilinea Orizzontale(double y) {
    cPolilinea l;
    l.Aggiungi(PuntoR(-50, y));
    l.Aggiungi(PuntoR(50, y));
    return l;
}

}  // namespace

// Checks the outline vertex by vertex. It has 12 vertices whether or not there is a shear key, so
// the indices used here keep their meaning in both cases.
TEST(Muro, SagomaPredefinitaEDenti) {
    cMuro m(PuntoR(10, 5));
    EXPECT_EQ(m.Tipo, TIPO_MURO);
    EXPECT_STREQ(m.Nome, "Muro di sostegno");
    ASSERT_EQ(m.Sagoma.nVertici, 12);
    const PuntoR* c = m.Sagoma.vertici;
    AttesoPunto(c[0], 10, 5);
    AttesoPunto(c[1], 9.7, 5);
    AttesoPunto(c[2], 9.7, 2);
    AttesoPunto(c[3], 8.5, 2);
    AttesoPunto(c[4], 8.5, 1.5);
    // Vertices 5 to 8 are the corners of the key. Without a key they collapse onto the lower left
    // corner of the foundation instead of being left out.
    for (int i = 5; i <= 8; ++i) AttesoPunto(c[i], 8.5, 1.5);
    AttesoPunto(c[9], 11, 1.5);
    AttesoPunto(c[10], 11, 2);
    AttesoPunto(c[11], 10, 2);
    EXPECT_NEAR(m.SpessoreBase, 0.3, 1e-15);
    // Projection of 1.2 on the left, facing of 0.3 and projection of 1 on the right: 2.5 in total.
    EXPECT_NEAR(m.LunghezzaFondazione, 2.5, 1e-15);
    EXPECT_EQ(m.Altezza(), 3.5);
    EXPECT_GT(m.Sagoma.Area(), 0.0);

    struct Caso {
        int dente;
        double c8x, c8y;
    };
    // c8x is the right edge of the key. On the left it is 8.5 + 0.4 = 8.9, on the right the end of
    // the base, 11. The central key ends at 10, the wall's own abscissa, and is not centred on the
    // base, which would give 9.95.
    for (Caso k : {Caso{DENTE_VALLE, 8.9, 1.5}, Caso{DENTE_MONTE, 11, 1.5}, Caso{DENTE_CENTRALE, 10, 1.5}}) {
        m.PosizioneDente = k.dente;
        m.LarghezzaDente = 0.4;
        m.AltezzaDente = 0.5;
        // The key fields are plain data: the outline shows them after it is rebuilt.
        m.CostruisciSagoma();
        const PuntoR* d = m.Sagoma.vertici;
        AttesoPunto(d[8], k.c8x, k.c8y, 1e-12);
        AttesoPunto(d[7], k.c8x, 1.0, 1e-12);
        AttesoPunto(d[6], k.c8x - 0.4, 1.0, 1e-12);
        AttesoPunto(d[5], k.c8x - 0.4, 1.5, 1e-12);
        EXPECT_GT(m.Sagoma.Area(), 0.0);
    }

    // Inclined faces widen the facing base.
    m.InclinazioneEsterna = 10;
    m.CostruisciSagoma();
    // With 10 degrees over a facing 3 m high the base grows from 0.3 to about 0.829, and the
    // foundation from 2.5 to about 3.029, because the two projections (2.2 together) stay the
    // same.
    EXPECT_NEAR(m.SpessoreBase, 0.3 + 3 * std::tan(10 * std::numbers::pi / 180), 1e-12);
    EXPECT_NEAR(m.LunghezzaFondazione, 2.2 + m.SpessoreBase, 1e-12);
}

TEST(Muro, FigliSeguonoIlMuro) {
    cMuro m = ConFigli();
    // The rows' heads sit on the lowest ordinate of the outline.
    EXPECT_EQ(m.Pali[0]->Posizione.y, 1.5);
    // The rows are 8 and 12 long, side by side: the longer one adds to the wall's 3.5, giving
    // 15.5, and the lengths are not summed.
    EXPECT_EQ(m.AltezzaTotale(), 3.5 + 12);
    // The move is (+2, +1). Rows, anchor and outline must shift by the same amount, keeping their
    // offsets from the wall.
    m.AssegnaPosizione(PuntoR(12, 6));
    AttesoPunto(m.Pali[0]->Posizione, 11, 2.5);
    AttesoPunto(m.Pali[1]->Posizione, 12.5, 2.5);
    AttesoPunto(m.Tiranti[0]->Posizione, 12, 5);
    AttesoPunto(m.Sagoma.vertici[0], 12, 6);
    m.ImpostaAttivo(0);
    EXPECT_EQ(m.Pali[1]->Attivo, 0);
    EXPECT_EQ(m.Tiranti[0]->Attivo, 0);

    EXPECT_EQ(m.ResistenzeTirantiDefinite(), 1);
    // An anchor with no pull and no other strength given makes the whole check fail; the default
    // anchor passes because its pull is not zero.
    m.Tiranti[0]->Tiro = 0;
    EXPECT_EQ(m.ResistenzeTirantiDefinite(), 0);
}

TEST(Muro, ResistenzaFondazioneDiretta) {
    cMuro m(PuntoR(10, 5));
    m.ResistenzaUtente = 100;
    m.ModoResistenza = RES_COSTANTE;
    EXPECT_EQ(m.Resistenza(1.5, nullptr, 1), 0.0);  // exactly at the foot
    EXPECT_EQ(m.Resistenza(1.6, nullptr, 1), 100.0);
    m.ModoResistenza = RES_LINEARE;
    // The linear mode goes from 0 at the foot, 1.5, to the user's value at the top, 5: (3.25 -
    // 1.5) / 3.5 x 100 = 50.
    EXPECT_NEAR(m.Resistenza(3.25, nullptr, 1), 50.0, 1e-12);

    m.ModoResistenza = RES_CALCOLATA;
    // The coefficient divides the governing force, so the expected values below are half of the
    // smallest term.
    m.CoeffResistenza = 2;
    m.MomentoStabilizzante = 10000;
    m.ResistenzaScorrimento = 3000;
    m.MomentoUltimoParamento = 2000;
    // Below the toe: the anchors' force; none here.
    EXPECT_EQ(m.Resistenza(1.0, nullptr, 1), 0.0);
    // At the toe level (d not above 0.001) the overturning term is out:
    // sliding 3000 decides (the facing term has no lever there).
    EXPECT_NEAR(m.Resistenza(1.5005, nullptr, 1), 1500.0, 1e-9);
    // At 2.5: overturning 10000 / 1 = 10000, sliding 3000, facing 2000 / 0.5.
    EXPECT_NEAR(m.Resistenza(2.5, nullptr, 1), 1500.0, 1e-9);
    // At 4: facing 2000 / 2 = 1000 governs.
    EXPECT_NEAR(m.Resistenza(4.0, nullptr, 1), 500.0, 1e-9);
    m.ModoResistenza = RES_NORMALIZZATA;
    m.ResistenzaUtente = 600;
    // The user's 600 takes the place of the greatest force, the sliding 3000. The facing term 1000
    // that governs at 4 is scaled by 600 / 3000 to 200, then divided by the coefficient 2: 100.
    EXPECT_NEAR(m.Resistenza(4.0, nullptr, 1), 600.0 / 3000.0 * 1000.0 / 2.0, 1e-9);

    // Both steel percentages 0: no facing strength, no resistance above the
    // foundation.
    m.ModoResistenza = RES_CALCOLATA;
    m.PercentualeTesa = 0;
    m.PercentualeCompressa = 0;
    // Changing the percentages does not touch the stored moment, still 2000 from above; it has to
    // be computed again before Resistenza can see the loss of strength.
    m.DominioResistenzaSezione();
    EXPECT_EQ(m.MomentoUltimoParamento, 0.0);
    EXPECT_EQ(m.Resistenza(2.5, nullptr, 1), 0.0);

    // Anchors below the toe: their horizontal force divided by the coefficient.
    m.AggiungiTirante(cTirante(PuntoR(10, 4)));
    // A vertical line at abscissa 25, well behind the wall, that the anchor starting at (10, 4)
    // has to cross for its force to count.
    cPolilinea linea;
    linea.Aggiungi(PuntoR(25, -50));
    linea.Aggiungi(PuntoR(25, 50));
    PuntoR S;
    // S receives the point where the resultant acts. With a single anchor that is the anchor's own
    // head.
    const PuntoR F = m.ForzeTiranti(&linea, &S);
    EXPECT_GT(F.x, 0.0);
    EXPECT_NEAR(S.y, 4.0, 1e-12);
    EXPECT_NEAR(S.x, 10.0, 1e-12);
    EXPECT_NEAR(m.Resistenza(1.0, &linea, 1), F.x / 2, 1e-9);
    // The last argument set to 0 leaves the anchors out, so nothing remains below the toe.
    EXPECT_EQ(m.Resistenza(1.0, &linea, 0), 0.0);
}

TEST(Muro, SezioneParamento) {
    cMuro m(PuntoR(0, 0));
    m.DominioResistenzaSezione();
    const double mu = m.MomentoUltimoParamento;
    EXPECT_GT(mu, 0.0);
    // The tensile steel is capped at 27 bars per metre, the compression
    // steel at half of that area: beyond the caps nothing changes.
    const double Ab = std::numbers::pi * 4.0 / 4.0;
    // One bar is 3.14 cm², so 27 bars are 84.8 cm² on a section of 30 x 100 cm: 2.83 % in tension
    // and 1.41 % in compression, exactly at the caps.
    m.PercentualeTesa = 27 * Ab / (30 * 100) * 100;
    m.PercentualeCompressa = 27 * Ab * 0.5 / (30 * 100) * 100;
    m.DominioResistenzaSezione();
    const double capped = m.MomentoUltimoParamento;
    // The default steel must give less than the capped moment; otherwise the equality checked
    // below would also hold for a moment that ignores the steel.
    EXPECT_GT(capped, mu);
    m.PercentualeTesa = 10;
    m.PercentualeCompressa = 10;
    m.DominioResistenzaSezione();
    EXPECT_NEAR(m.MomentoUltimoParamento, capped, 1e-9 * capped);
}

TEST(Muro, ParamentoSenzaSpessoreMomentoNulloEdErrore) {
    RegistroMessaggi reg;
    // The error list is shared by the whole program: it is emptied first so that the count of 1
    // belongs to this test, and again at the end for the tests that follow.
    PulisciErrori();
    cMuro m(PuntoR(0, 0));
    // With vertical faces a head thickness of 0 leaves a facing section of no height. The
    // computation must return a zero moment and record one error, 1108, the same code a pile of
    // zero diameter gives.
    m.SpessoreTesta = 0;
    m.CostruisciSagoma();
    m.DominioResistenzaSezione();
    EXPECT_EQ(m.MomentoUltimoParamento, 0.0);
    ASSERT_EQ(NumeroErrori, 1);
    EXPECT_EQ(ListaErrori[0].codice, 1108);
    PulisciErrori();
}

TEST(Muro, DiagrammaPaliVentiseiPunti) {
    cMuro m = ConFigli();
    m.ModoResistenza = RES_CALCOLATA;
    // DiagrammaResistenzaPali uses the stored facing moment as it is, so it must be set before the
    // call.
    m.MomentoUltimoParamento = 3000;
    // Each row's polygon is 1500 wide down to 6 m below its head.
    cPoligono q[2];
    for (int r = 0; r < 2; ++r) {
        const PuntoR h = m.Pali[r]->Posizione;
        q[r] = cPoligono(h.x, h.y - 6, h.x + 1500, h.y);
    }
    // The array needs one polygon per row, in the order of Pali. The call replaces the three-point
    // diagram from ConFigli.
    m.DiagrammaResistenzaPali(q);
    ASSERT_EQ(m.NumeroDiagrammi, 1);
    const LPointR& D = m.Diagrammi[0];
    // Five points along the facing, then 21 levels from the foundation bottom down to the toe of
    // the longest row.
    ASSERT_EQ(D.count, 26);
    EXPECT_NEAR(m.TaglioParamento, 3000.0 / 3 / 3, 1e-12);
    // Step 12 / 20 = 0.6 below the foundation bottom 1.5.
    const double f = 2 * 1500 / 0.75;
    for (int k = 0; k <= 20; ++k) {
        EXPECT_NEAR(D.Punto(5 + k)->y, 1.5 - 0.6 * k, 1e-12);
        // Above 6 m of depth both rows give their full force, 2 x 1500 / 0.75 = 4000 per metre;
        // below it, 0. At k = 10 the level lies on the lower edge of the polygons, where rounding
        // decides whether a chord is found, so the computed value is accepted as it is.
        const double atteso = 0.6 * k < 6 - 1e-9 ? f : (0.6 * k <= 6 + 1e-9 ? D.Punto(5 + k)->x : 0.0);
        EXPECT_NEAR(D.Punto(5 + k)->x, atteso, 1e-6) << k;
    }
    // The facing points from the top down: min(Mu / (j H / 5), f0).
    for (int j = 5; j >= 1; --j) {
        const PuntoR p = *D.Punto(5 - j);
        EXPECT_NEAR(p.y, 2.0 + j * 0.6, 1e-12);
        // From the top down: 1000, 1250, 1666.7, 2500 and, at j = 1, 4000, because 3000 / 0.6 =
        // 5000 exceeds what the piles can give.
        EXPECT_NEAR(p.x, std::min(3000.0 / (j * 0.6), f), 1e-9);
    }
    // Normalised: all 26 scaled to the user's maximum.
    m.ModoResistenza = RES_NORMALIZZATA;
    m.ResistenzaUtente = 100;
    m.DiagrammaResistenzaPali(q);
    double mx = 0;
    for (int k = 0; k < 26; ++k) mx = std::max(mx, m.Diagrammi[0].Punto(k)->x);
    EXPECT_NEAR(mx, 100, 1e-9);
    // The greatest force, 4000, becomes 100, so the top point, 1000, becomes 25.
    EXPECT_NEAR(m.Diagrammi[0].Punto(0)->x, 100 * (3000.0 / 3.0) / f, 1e-9);
}

TEST(Muro, ResistenzaSuPaliEIntervallo) {
    cMuro m = ConFigli();
    m.ModoResistenza = RES_CALCOLATA;
    // ConFigli sets a coefficient of 1.2; with 1 the values stored in the diagram come out
    // unchanged.
    m.CoeffResistenza = 1;
    EXPECT_EQ(m.Resistenza(6.0, nullptr, 1), 100.0);
    // The points at 5 and 0 are above -1, so the one at -7 is read. Below -7 no point is left and
    // the result falls back on the anchors' force, 0 without a line.
    EXPECT_EQ(m.Resistenza(-1.0, nullptr, 1), 200.0);
    EXPECT_EQ(m.Resistenza(-9.0, nullptr, 1), 0.0);
    double mn = 0, mx = 0;
    m.IntervalloResistenza(1.0, &mn, &mx);
    EXPECT_EQ(mn, 300);
    EXPECT_EQ(mx, 300);
    // Released results: no diagram to read, only the anchors' force.
    m.SvuotaDiagrammi();
    EXPECT_EQ(m.NumeroDiagrammi, 0);
    EXPECT_EQ(m.Resistenza(-1.0, nullptr, 1), 0.0);
    m.IntervalloResistenza(1.0, &mn, &mx);
    EXPECT_EQ(mn, 0);
    // Copying a wall whose diagrams were released must work too, and must write the same record.
    EXPECT_EQ(Bytes(cMuro(m)), Bytes(m));
    m.ModoResistenza = RES_LINEARE;
    m.ResistenzaUtente = 155;
    m.IntervalloResistenza(5.0, &mn, &mx);
    EXPECT_NEAR(mx, 155, 1e-12);
}

TEST(Muro, AttraversamentoSuperficie) {
    cMuro m = ConFigli();
    // The wall's foot is at 1.5; row 1's toe at 1.5 - 12.
    cPolilinea a = Orizzontale(3.0), b = Orizzontale(-9.0), c = Orizzontale(-12.0);
    EXPECT_EQ(m.IntersecaSuperficie(&a), 1);
    // Row 0 ends at 1.5 - 8 = -6.5, so at -9 the surface meets row 1 alone: each row has to be
    // tested, not just the first.
    EXPECT_EQ(m.IntersecaSuperficie(&b), 1);
    EXPECT_EQ(m.IntersecaSuperficie(&c), 0);
}

TEST(Muro, CopiaConfrontoPerValoreEColore) {
    cMuro m = ConFigli();
    cMuro c(m);
    EXPECT_EQ(c.Colore, 0x00AA55);
    ASSERT_EQ(c.NumeroPali, 2);
    // The rows are duplicated, not shared; the changes made to c below would otherwise alter m as
    // well, and the comparison would miss them.
    EXPECT_NE(c.Pali[0], m.Pali[0]);
    EXPECT_EQ(c.Diagrammi[0].count, 3);
    // An unchanged backup is equal (the editor sees no change); a change in a
    // row or an anchor is seen.
    EXPECT_TRUE(m.Uguale(&c));
    c.Pali[1]->Lunghezza = 13;
    EXPECT_FALSE(m.Uguale(&c));
    // Assignment over a wall that already has children must replace them, bringing back equality.
    c = m;
    EXPECT_TRUE(m.Uguale(&c));
    c.Tiranti[0]->Inclinazione = 20;
    EXPECT_FALSE(m.Uguale(&c));
    c = m;
    c.PercentualeCompressa = 1;
    EXPECT_FALSE(m.Uguale(&c));
}

TEST(Muro, RecordCorrenteEVecchi) {
    const cMuro m = ConFigli();
    const std::vector<uint8_t> b = Bytes(m);
    {
        BinReader r(b.data(), b.size());
        cMuro q;
        ASSERT_EQ(q.Leggi(r, 20231027), 1);
        EXPECT_EQ(r.Rimasti(), 0u);
        // -1 means no difference: writing the wall just read gives the same bytes, which also
        // covers the fields not checked one by one.
        EXPECT_EQ(PrimaDifferenza(Bytes(q), b), -1);
        EXPECT_EQ(q.Pali[1]->MomentoSezione, 3000);
    }
    for (int R : {20131217, 20140326, 20140701}) {
        cMuro atteso = ConFigli();
        BinWriter w;
        // Writes the same wall in the layout of revision R. The expected wall is then changed,
        // field by field, to the defaults of whatever that layout lacks, and the two are compared
        // as current records.
        vecchio::Muro(w, atteso, R);
        BinReader r(w.Buffer().data(), w.Buffer().size());
        cMuro q;
        ASSERT_EQ(q.Leggi(r, R), 1) << R;
        EXPECT_EQ(r.Rimasti(), 0u) << R;
        ASSERT_EQ(q.NumeroPali, 2);
        // The rows' section values are not in these records: the row's
        // defaults, never undefined values.
        EXPECT_EQ(q.Pali[1]->ModuloElastico, 85000.0);
        EXPECT_EQ(q.Pali[1]->MomentoSezione, 0.0);
        for (int i = 0; i < 2; ++i) {
            atteso.Pali[i]->ModuloElastico = 85000;
            atteso.Pali[i]->InerziaSezione = 1000;
            atteso.Pali[i]->AreaSezione = 100;
            atteso.Pali[i]->TaglioSezione = 5000;
            atteso.Pali[i]->MomentoSezione = 0;
        }
        // The compression steel is missing up to 20140326, so the reader must supply 0.2.
        if (R <= 20140326) {
            EXPECT_EQ(q.PercentualeCompressa, 0.2);
            atteso.PercentualeCompressa = 0.2;
        }
        // The oldest layout also lacks cover, bar diameter, steel strength and colour. The default
        // cover differs by type: 3 for the wall, 4 for its rows.
        if (R <= 20131217) {
            EXPECT_EQ(q.Copriferro, 3.0);
            EXPECT_EQ(q.DiametroFerri, 20.0);
            EXPECT_EQ(q.Fyk, 4400.0);
            atteso.Copriferro = 3.0;
            atteso.DiametroFerri = 20.0;
            atteso.Fyk = 4400.0;
            // The old outline form carries no corner settings.
            atteso.Colore = COLORE_INTERVENTO;
            atteso.Sagoma.soloConcavi = 0;
            atteso.Tiranti[0]->Sagoma.soloConcavi = 0;
            for (int i = 0; i < 2; ++i) {
                atteso.Pali[i]->Sagoma.soloConcavi = 0;
                atteso.Pali[i]->Copriferro = 4.0;
                atteso.Pali[i]->DiametroFerri = 20.0;
                atteso.Pali[i]->Fyk = 4400.0;
                atteso.Pali[i]->Colore = COLORE_INTERVENTO;
            }
            atteso.Tiranti[0]->Colore = COLORE_INTERVENTO;
        }
        EXPECT_EQ(PrimaDifferenza(Bytes(q), Bytes(atteso)), -1) << R;
    }
}

TEST(Muro, RecordDanneggiati) {
    const std::vector<uint8_t> b = Bytes(ConFigli());
    BinWriter w;
    ConFigli().cIntervento::Scrivi(w);
    // The size of the base class part alone; the wall's own fields start here.
    const size_t base = w.Buffer().size();
    const size_t dente = base + 96, pali = base + 100, tiranti = base + 104;
    // Three integers of 4 bytes (key position, rows, anchors) and ten values of 8 bytes come
    // before the diagram count. If the record layout changes, these offsets must follow, or the
    // test damages some other field.
    const size_t diagrammi = base + 108 + 10 * 8;
    // A key position outside the known ones, a negative count and counts far larger than the
    // record can hold: each must be refused.
    for (auto [pos, v] : {std::pair{dente, 4}, std::pair{pali, -2}, std::pair{pali, 5000},
                          std::pair{tiranti, 1 << 30}, std::pair{diagrammi, 1 << 29}}) {
        std::vector<uint8_t> c = b;
        int32_t x = v;
        std::memcpy(c.data() + pos, &x, 4);
        BinReader r(c.data(), c.size());
        cMuro q;
        EXPECT_EQ(q.Leggi(r, 20231027), 0) << pos << " " << v;
        EXPECT_EQ(q.NumeroPali, 0);
        EXPECT_EQ(q.NumeroTiranti, 0);
        EXPECT_EQ(q.NumeroDiagrammi, 0);
    }
    // With one byte missing nearly the whole wall has been read when the failure comes, and still
    // no row may remain.
    for (size_t n : {b.size() - 1, b.size() / 2}) {
        BinReader r(b.data(), n);
        cMuro q;
        EXPECT_EQ(q.Leggi(r, 20231027), 0);
        EXPECT_EQ(q.NumeroPali, 0);
    }
}

TEST(Muro, FormaTestoConPaliETiranti) {
    // The part common to wall, row and anchor; %s takes the name.
    const char* base = "4\n0 0\n1 0\n1 1\n0 1\n0 128 0\n%s\n10 5\n0\n0\n0 0\n0\n0\n1\n2500\n0\n1.3\n1\n0\n0\n";
    char muro[512], palo[512], tirante[512];
    // In the text form & stands for a blank within a name, so this one is read as "Muro A".
    std::snprintf(muro, sizeof muro, base, "Muro&A");
    std::snprintf(palo, sizeof palo, base, "Palo");
    std::snprintf(tirante, sizeof tirante, base, "Tirante");
    std::FILE* f = std::tmpfile();
    std::fputs(muro, f);
    // The last line holds the key position, then the number of rows and of anchors that must
    // follow.
    std::fputs("4\n0.4\n0\n0\n0.6\n1\n1.5\n0\n0\n300\n0.4\n2.9\n0 1 1\n", f);
    // After ten values come one diagram and its two points. The wall's diagrams precede its rows,
    // and the rows precede the anchors.
    std::fputs("1\n2\n3\n0.5\n0.25\n7\n8\n3\n16\n4400\n1\n2\n100 5\n50 0\n", f);
    std::fputs(palo, f);
    std::fputs("9\n0.6\n1\n0.6\n0.6\n300\n88.8\n8\n0\n1 0\n0\n0\n0\n1.2\n0\n4\n20\n4400\n0\n", f);
    std::fputs("85000\n1000\n100\n5000\n0\n", f);
    std::fputs(tirante, f);
    std::fputs("25\n10\n20\n2.5\n0.5\n1\n12000\n0\n6\n0\n1\n0\n", f);
    std::rewind(f);
    cMuro m;
    ASSERT_EQ(m.LeggiTesto(f), 1);
    std::fclose(f);
    EXPECT_STREQ(m.Nome, "Muro A");
    EXPECT_EQ(m.AltezzaParamento, 4.0);
    EXPECT_EQ(m.Rck, 300.0);
    EXPECT_EQ(m.PercentualeCompressa, 0.25);
    EXPECT_EQ(m.Fyk, 4400.0);
    ASSERT_EQ(m.NumeroDiagrammi, 1);
    EXPECT_EQ(*m.Diagrammi[0].Punto(1), PuntoR(50, 0));
    ASSERT_EQ(m.NumeroPali, 1);
    EXPECT_EQ(m.Pali[0]->Lunghezza, 9.0);
    EXPECT_EQ(m.Pali[0]->TipoPali, PALI_MICROPALI);
    EXPECT_EQ(m.Pali[0]->PercentualeArmatura, 1.2);
    EXPECT_EQ(m.Pali[0]->TaglioSezione, 5000.0);
    ASSERT_EQ(m.NumeroTiranti, 1);
    EXPECT_EQ(m.Tiranti[0]->Tiro, 12000.0);

    // A count that the text cannot hold fails the read with nothing kept.
    std::FILE* g = std::tmpfile();
    std::fputs(muro, g);
    // Three rows are announced, but the text ends after the wall's own values.
    std::fputs("4\n0.4\n0\n0\n0.6\n1\n1.5\n0\n0\n300\n0.4\n2.9\n0 3 0\n", g);
    std::fputs("1\n2\n3\n0.5\n0.25\n7\n8\n3\n16\n4400\n0\n", g);
    std::rewind(g);
    cMuro n;
    EXPECT_EQ(n.LeggiTesto(g), 0);
    std::fclose(g);
    EXPECT_EQ(n.NumeroPali, 0);
}

TEST(Muro, DisegnoConFigli) {
    cMuro m = ConFigli();
    CanvasRegistro cv;
    Ze_Dxf dxf(&cv);
    m.Disegna(dxf, 10.0, 1);
    // The wall, two rows, the anchor's outline and its bonded zone twice.
    const auto poligoni = cv.Di("Polygon");
    ASSERT_EQ(poligoni.size(), 6u);
    // The fill is red, not the stored colour 0x00AA55, when the last argument of Disegna is 1; the
    // polygon drawn next, a row, follows the wall in this.
    EXPECT_EQ(poligoni[0].Pennello.Color, TColor(0x0000FF));
    EXPECT_EQ(poligoni[1].Pennello.Color, TColor(0x0000FF));
}
