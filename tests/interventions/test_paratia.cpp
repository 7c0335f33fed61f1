// Sheet-pile wall: outline, section caps, limit forces and diagrams, the
// resisting force in every strength mode, comparison and records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "AiutiTest.h"
#include "U_errori.h"
#include "U_paratia.h"
#include "U_polilinea.h"
#include "U_tirante.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "scrittura_vecchia.h"

namespace {

// A uniform diagram of width w (kg/m²) from the head down to the toe.
cPoligono Uniforme(const cParatia& p, double w) {
    return cPoligono(p.Posizione.x, p.Posizione.y - p.Lunghezza, p.Posizione.x + w, p.Posizione.y);
}

cParatia ConTiranti() {
    cParatia p(PuntoR(2, 3));
    cTirante t(PuntoR(2, 2));
    p.AggiungiTirante(t);
    t.Tiro = 9000;
    t.Posizione = PuntoR(2, 1);
    p.AggiungiTirante(t);
    // Strength settings of an anchor are stored with it and survive a reading.
    p.Tiranti[1]->ModoResistenza = RES_COSTANTE;
    p.Tiranti[1]->CoeffResistenza = 1.2;
    p.Colore = 0x123456;
    p.ModoResistenza = RES_NORMALIZZATA;
    p.CoeffResistenza = 1.5;
    p.AltezzaInefficace = 0.5;
    p.TipoPali = PALI_MICROPALI;
    p.ModuloElastico = 77;
    p.MomentoSezione = 88;
    p.Diagrammi = new LPointR[2];
    p.LivelliTiro = new double[2]{0.0, 1.5};
    p.NumeroDiagrammi = 2;
    p.Diagrammi[0].AggiungiXY(10, 3);
    p.Diagrammi[0].AggiungiXY(5, -7);
    p.Diagrammi[1].AggiungiXY(20, 3);
    return p;
}

}  // namespace

TEST(Paratia, SagomaENomePredefiniti) {
    cParatia p(PuntoR(0, 0));
    EXPECT_EQ(p.Tipo, TIPO_PARATIA);
    EXPECT_STREQ(p.Nome, "Paratia di pali");
    ASSERT_EQ(p.Sagoma.nVertici, 8);
    const double atteso[8][2] = {{0, 0},       {-0.6, 0},  {-0.6, -0.6},  {-0.55, -0.6},
                                 {-0.55, -10}, {-0.05, -10}, {-0.05, -0.6}, {0, -0.6}};
    for (int i = 0; i < 8; ++i) AttesoPunto(p.Sagoma.vertici[i], atteso[i][0], atteso[i][1]);
    EXPECT_GT(p.Sagoma.Area(), 0.0);
    EXPECT_EQ(p.Altezza(), 10.0);
    EXPECT_EQ(p.TaglioSezione, 0.0);
    EXPECT_EQ(cParatia().TaglioSezione, 5000.0);
    EXPECT_EQ(cParatia().ModuloElastico, 85000.0);
    EXPECT_EQ(cParatia().MomentoSezione, 0.0);
    Lingua = 1;
    EXPECT_STREQ(cParatia().Nome, "Sheet piles");
    Lingua = 0;
}

TEST(Paratia, TaglioEMomentoDellaSezione) {
    cParatia p(PuntoR(0, 0));
    EXPECT_NEAR(p.TaglioUltimoSezione(), 33099, 1.0);
    p.CalcolaDiagrammi(cPoligono(), cPoligono());
    EXPECT_GT(p.MomentoUltimo, 0.0);
    EXPECT_NEAR(p.MomentoUltimo, p.MomentoUltimoSezione() / 0.75, 1e-9);
    p.TipoPali = PALI_MICROPALI;
    const double de = 8.88, di = 8.88 - 1.6;
    EXPECT_NEAR(p.TaglioUltimoSezione(), 0.5 * (de * de - di * di) * 4588.65 / 1.05 / std::sqrt(3.0), 1e-6);
    EXPECT_GT(p.MomentoUltimoSezione(), 0.0);
    p.TipoPali = PALI_MATERIALE_GENERICO;
    p.TaglioSezione = 123;
    p.MomentoSezione = 456;
    EXPECT_EQ(p.TaglioUltimoSezione(), 123);
    EXPECT_EQ(p.MomentoUltimoSezione(), 456);
}

TEST(Paratia, DominioVuotoMomentoNulloEdErrore) {
    // A pile of no size has no state at zero axial force: no moment, and the
    // analysis error list says so (never a read past the end of the domain).
    PulisciErrori();
    cParatia p(PuntoR(0, 0));
    p.DiametroPali = 0.0;
    EXPECT_EQ(p.MomentoUltimoSezione(), 0.0);
    ASSERT_EQ(NumeroErrori, 1);
    EXPECT_EQ(ListaErrori[0].codice, 1108);
    PulisciErrori();
}

TEST(Paratia, ForzaMensolaTerrenoUniforme) {
    // Equal uniform diagrams on both sides, crossing at the head: the rigid
    // wall turns about 10 / sqrt 2 below the head and F = w L (sqrt 2 - 1).
    cParatia p(PuntoR(0, 0));
    p.MomentoUltimo = 1e12;
    const double w = 10000;
    const cPoligono A = Uniforme(p, w);
    const double atteso = w * 10 * (std::numbers::sqrt2 - 1);
    EXPECT_NEAR(p.ForzaMensola(0.0, A, A), atteso, 0.005 * atteso);
    // No ground below the crossing: nothing.
    EXPECT_NEAR(p.ForzaMensola(-10.0, A, A), 0.0, 1e-9);
    // With anchors but no anchor force the limit is that of the same wall.
    EXPECT_GT(p.ForzaAncorata(0.0, A, A, 0.0, 0.0), 0.0);
}

TEST(Paratia, DiagrammiSenzaEConTiranti) {
    cParatia p(PuntoR(0, 0));
    const cPoligono A = Uniforme(p, 10000);
    cPoligono a = A, b = A;
    p.DiagrammiResistenza(&a, &b);
    ASSERT_EQ(p.NumeroDiagrammi, 1);
    ASSERT_EQ(p.Diagrammi[0].count, 21);
    EXPECT_EQ(p.LivelliTiro, nullptr);
    const double V = p.TaglioUltimoSezione() / 0.75;
    for (int k = 0; k <= 20; ++k) {
        EXPECT_NEAR(p.Diagrammi[0].Punto(k)->y, -0.5 * k, 1e-12);
        EXPECT_LE(p.Diagrammi[0].Punto(k)->x, V + 1e-9);
        EXPECT_GE(p.Diagrammi[0].Punto(k)->x, 0.0);
    }
    EXPECT_NEAR(p.Diagrammi[0].Punto(20)->x, 0.0, 1e-9);

    // Normalised: the greatest force becomes the user's value.
    p.ModoResistenza = RES_NORMALIZZATA;
    p.ResistenzaUtente = 1000;
    p.CalcolaDiagrammi(A, A);
    double m = 0;
    for (int k = 0; k < 21; ++k) m = std::max(m, p.Diagrammi[0].Punto(k)->x);
    EXPECT_NEAR(m, 1000, 1e-9);
    double y = 0;
    EXPECT_NEAR(p.ResistenzaMassima(&y), 1000, 1e-9);

    // Anchors: 20 diagrams from no anchor force to the full one, no
    // normalisation.
    cTirante t(PuntoR(0, -1));
    p.AggiungiTirante(t);
    p.CalcolaDiagrammi(A, A);
    ASSERT_EQ(p.NumeroDiagrammi, 20);
    const double F = std::cos(15 * std::numbers::pi / 180) * 15000 / 2;
    EXPECT_EQ(p.LivelliTiro[0], 0.0);
    EXPECT_NEAR(p.LivelliTiro[19], F, 1e-9);
    EXPECT_GT(p.ResistenzaMassima(&y), 1000);
}

TEST(Paratia, RisultanteTirantiSenzaTiro) {
    cParatia p(PuntoR(0, 5));
    cTirante t(PuntoR(0, 4));
    t.Tiro = 0;
    p.AggiungiTirante(t);
    p.AggiungiTirante(t);
    PuntoR r = p.RisultanteTiranti();
    EXPECT_EQ(r.x, 0.0);
    EXPECT_EQ(r.y, 5.0);  // the head, not a division by zero
    EXPECT_EQ(p.ResistenzeTirantiDefinite(), 0);
    p.Tiranti[1]->ResistenzaUtente = 10;
    EXPECT_EQ(p.ResistenzeTirantiDefinite(), 0);
    p.Tiranti[0]->Tiro = 10;
    EXPECT_EQ(p.ResistenzeTirantiDefinite(), 1);
    // A diagram family over a zero anchor force: every level 0.
    const cPoligono A = Uniforme(p, 10000);
    p.CalcolaDiagrammi(A, A);
    EXPECT_EQ(p.NumeroDiagrammi, 20);
}

TEST(Paratia, ResistenzaNeiModi) {
    cParatia p(PuntoR(0, 0));
    p.AltezzaInefficace = 2;
    p.ResistenzaUtente = 100;
    p.ModoResistenza = RES_LINEARE;
    EXPECT_EQ(p.Resistenza(-8.0, nullptr, 1), 0.0);
    EXPECT_NEAR(p.Resistenza(-7.0, nullptr, 1), 10.0, 1e-12);
    EXPECT_NEAR(p.Resistenza(0.0, nullptr, 1), 80.0, 1e-12);
    double mn = 0, mx = 0;
    p.IntervalloResistenza(5.0, &mn, &mx);
    EXPECT_EQ(mn, 100);
    p.IntervalloResistenza(-12.0, &mn, &mx);
    EXPECT_EQ(mx, 0);
    p.ModoResistenza = RES_COSTANTE;
    EXPECT_EQ(p.Resistenza(-8.0, nullptr, 1), 0.0);
    EXPECT_EQ(p.Resistenza(-7.9, nullptr, 1), 100.0);
    p.ModoResistenza = RES_CALCOLATA;
    EXPECT_EQ(p.Resistenza(-1.0, nullptr, 1), 0.0);
    p.IntervalloResistenza(-1.0, &mn, &mx);
    EXPECT_EQ(mn, 1e10);
    EXPECT_EQ(mx, -1e10);

    // Computed: the first point not above the crossing; with anchors the
    // diagram whose level is nearest to their force.
    cParatia q = ConTiranti();
    q.ModoResistenza = RES_CALCOLATA;
    EXPECT_EQ(q.Resistenza(0.0, nullptr, 0), 5.0);
    EXPECT_EQ(q.Resistenza(5.0, nullptr, 0), 10.0);
    EXPECT_EQ(q.Resistenza(-8.0, nullptr, 0), 0.0);  // below the last point: the anchors' force
    // A line through both anchors' bonded zones: anchor force 2 x 7244 and
    // level 1.5 is the nearest; its diagram has one point.
    cPolilinea linea;
    linea.Aggiungi(PuntoR(20, -50));
    linea.Aggiungi(PuntoR(20, 50));
    EXPECT_GT(q.ForzaTirantiOrizzontale(&linea), 1.0);
    EXPECT_EQ(q.Resistenza(0.0, &linea, 1), q.ForzaTirantiOrizzontale(&linea));
    EXPECT_EQ(q.Resistenza(3.0, &linea, 1), 20.0);
    q.IntervalloResistenza(0.0, &mn, &mx);
    EXPECT_EQ(mn, 5.0);
    EXPECT_EQ(mx, 5.0);
}

TEST(Paratia, CopiaConfrontoPerValoreEColore) {
    cParatia p = ConTiranti();
    cParatia c(p);
    EXPECT_EQ(c.Colore, 0x123456);
    EXPECT_EQ(c.NumeroTiranti, 2);
    EXPECT_NE(c.Tiranti[0], p.Tiranti[0]);
    ASSERT_NE(c.LivelliTiro, nullptr);
    EXPECT_EQ(c.LivelliTiro[1], 1.5);
    // A backup copy of an unchanged wall is equal; a change of an anchor is
    // seen.
    EXPECT_TRUE(p.Uguale(&c));
    c.Tiranti[1]->Tiro = 1;
    EXPECT_FALSE(p.Uguale(&c));
    c = p;
    EXPECT_TRUE(c.Uguale(&p));
    c.MomentoSezione = 1;
    EXPECT_FALSE(c.Uguale(&p));

    // The anchors follow a new position.
    p.AssegnaPosizione(PuntoR(4, 4));
    AttesoPunto(p.Tiranti[0]->Posizione, 4, 3);
    AttesoPunto(p.Tiranti[1]->Posizione, 4, 2);
    p.ImpostaAttivo(0);
    EXPECT_EQ(p.Tiranti[1]->Attivo, 0);
}

TEST(Paratia, RecordCorrenteEVecchi) {
    const cParatia p = ConTiranti();
    const std::vector<uint8_t> b = Bytes(p);
    {
        BinReader r(b.data(), b.size());
        cParatia q;
        ASSERT_EQ(q.Leggi(r, 20231027), 1);
        EXPECT_EQ(r.Rimasti(), 0u);
        EXPECT_EQ(PrimaDifferenza(Bytes(q), b), -1);
        EXPECT_EQ(q.ResistenzaCalcolata, 0);
    }
    for (int R : {20131217, 20140701, 20181214, 20181215}) {
        cParatia atteso = ConTiranti();
        BinWriter w;
        vecchio::Paratia(w, atteso, R);
        BinReader r(w.Buffer().data(), w.Buffer().size());
        cParatia q;
        ASSERT_EQ(q.Leggi(r, R), 1) << R;
        EXPECT_EQ(r.Rimasti(), 0u) << R;
        if (R <= 20131217) {
            EXPECT_EQ(q.Copriferro, 4.0);
            EXPECT_EQ(q.DiametroFerri, 20.0);
            EXPECT_EQ(q.Fyk, 4400.0);
            atteso.Copriferro = 4.0;
            atteso.DiametroFerri = 20.0;
            atteso.Fyk = 4400.0;
            // The old outline form carries no corner settings.
            atteso.Colore = COLORE_INTERVENTO;
            atteso.Sagoma.soloConcavi = 0;
            for (int i = 0; i < atteso.NumeroTiranti; ++i) {
                atteso.Tiranti[i]->Colore = COLORE_INTERVENTO;
                atteso.Tiranti[i]->Sagoma.soloConcavi = 0;
            }
        }
        if (R < 20181215) {
            // The section values the record lacks are the defaults.
            EXPECT_EQ(q.ModuloElastico, 85000.0);
            EXPECT_EQ(q.MomentoSezione, 0.0);
            atteso.ModuloElastico = 85000;
            atteso.InerziaSezione = 1000;
            atteso.AreaSezione = 100;
            atteso.TaglioSezione = 5000;
            atteso.MomentoSezione = 0;
        }
        EXPECT_EQ(PrimaDifferenza(Bytes(q), Bytes(atteso)), -1) << R;
    }
}

TEST(Paratia, RecordDanneggiati) {
    const std::vector<uint8_t> b = Bytes(ConTiranti());
    // Every truncation fails cleanly.
    for (size_t n : {b.size() - 1, b.size() - 41, b.size() / 2, size_t{300}}) {
        BinReader r(b.data(), n);
        cParatia q;
        EXPECT_EQ(q.Leggi(r, 20231027), 0) << n;
        EXPECT_EQ(q.NumeroTiranti, 0);
        EXPECT_EQ(q.NumeroDiagrammi, 0);
    }
    // Offsets after the base part of the record.
    BinWriter w;
    ConTiranti().cIntervento::Scrivi(w);
    const size_t base = w.Buffer().size();
    auto conIntero = [&](size_t pos, int32_t v) {
        std::vector<uint8_t> c = b;
        std::memcpy(c.data() + pos, &v, 4);
        return c;
    };
    // An unknown pile kind, a negative or huge anchor count, a huge diagram
    // count: the read fails, nothing allocated from the count.
    const size_t tipo = base + 72, tiranti = base + 76, diagrammi = base + 76 + 4 + 8 + 8 + 4 + 8 + 8 + 24;
    for (auto [pos, v] : {std::pair{tipo, 7}, std::pair{tiranti, -1}, std::pair{tiranti, 1000000},
                          std::pair{diagrammi, 100000000}}) {
        std::vector<uint8_t> c = conIntero(pos, v);
        BinReader r(c.data(), c.size());
        cParatia q;
        EXPECT_EQ(q.Leggi(r, 20231027), 0) << pos << " " << v;
        EXPECT_EQ(q.NumeroTiranti, 0);
    }
}

TEST(Paratia, AttraversamentoSuperficie) {
    cParatia p(PuntoR(0, 0));
    cPolilinea sopra, sotto;
    sopra.Aggiungi(PuntoR(-5, -5));
    sopra.Aggiungi(PuntoR(5, -5));
    sotto.Aggiungi(PuntoR(-5, -12));
    sotto.Aggiungi(PuntoR(5, -12));
    EXPECT_EQ(p.IntersecaSuperficie(&sopra), 1);
    EXPECT_EQ(p.IntersecaSuperficie(&sotto), 0);
}

TEST(Paratia, TaglioTirantiPassivi) {
    // Only passive anchors whose axis crosses the segment count: their shear
    // strength per metre times the component of the axis normal along it.
    cParatia p(PuntoR(0, 0));
    cTirante t(PuntoR(0, -1));
    t.TipoTirante = 1;
    t.ResistenzaUtente = 1000;
    p.AggiungiTirante(t);
    t.TipoTirante = 0;
    p.AggiungiTirante(t);
    const double atteso = 500 * std::cos(15 * std::numbers::pi / 180);
    EXPECT_NEAR(p.ForzaTiranti(PuntoR(5, -10), PuntoR(5, 10)), atteso, 1e-9);
    EXPECT_EQ(p.ForzaTiranti(PuntoR(30, -10), PuntoR(30, 10)), 0.0);
    EXPECT_EQ(p.ForzaTiranti(PuntoR(5, 0), PuntoR(5, 0)), 0.0);
}
