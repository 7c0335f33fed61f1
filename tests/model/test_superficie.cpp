// Model surfaces: the index list kept against the global point list, the
// ends on the ground profile, the crossings restricted to rock/soil sides,
// and the binary and text forms (with damaged data failing cleanly).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AiutiTest.h"
#include "Dati.h"
#include "Pl_canvasregistro.h"
#include "ProgettoEsempio.h"
#include "U_pendio.h"
#include "Ze_help.h"
#include "Ze_stream.h"

namespace {

// A global model of five points (four corners and (5, 5)) for the index tests.
class SuperficieTest : public ::testing::Test {
protected:
    void SetUp() override {
        AssegnaPendio(Pendio, cPendio(PuntoR(0, 0), PuntoR(10, 10)));
        Pendio.Punti.Aggiungi(PuntoR(5, 5));
    }
    void TearDown() override { Pendio.Azzera(); }
};

std::vector<int> Indici(const cSuperficie& s) { return std::vector<int>(s.Indici, s.Indici + s.NumeroPunti); }

}  // namespace

TEST_F(SuperficieTest, ListaIndici) {
    cSuperficie s;
    EXPECT_EQ(1, s.Aggiungi(0));
    EXPECT_EQ(2, s.Aggiungi(4));
    EXPECT_EQ(3, s.InserisciDopo(2, 1));  // at count - 1: appended at the end
    EXPECT_EQ(4, s.InserisciDopo(4, 0));  // a second occurrence of 4
    EXPECT_EQ((std::vector<int>{0, 4, 4, 2}), Indici(s));
    ASSERT_EQ(4, s.NumeroVertici());
    EXPECT_EQ(PuntoR(5, 5), s.Polilinea.Vertice(1));
    EXPECT_EQ(PuntoR(10, 10), s.Punto(3));

    EXPECT_EQ(1, s.IndicePunto(4));
    EXPECT_EQ(-1, s.IndicePunto(3));
    EXPECT_EQ(0, s.EliminaIndice(3));
    EXPECT_EQ(4, s.NumeroPunti);
    EXPECT_EQ(1, s.EliminaIndice(4));  // the first occurrence only
    EXPECT_EQ((std::vector<int>{0, 4, 2}), Indici(s));
    EXPECT_EQ(3, s.NumeroVertici());

    EXPECT_EQ(3, s.DecrementaIndici(2));
    EXPECT_EQ((std::vector<int>{0, 3, 1}), Indici(s));
    EXPECT_EQ(PuntoR(5, 5), s.Polilinea.Vertice(1));  // the polyline stays

    cSuperficie sola;
    sola.Aggiungi(1);
    EXPECT_EQ(1, sola.EliminaIndice(1));
    EXPECT_EQ(0, sola.NumeroPunti);
    EXPECT_EQ(nullptr, sola.Indici);
    EXPECT_TRUE(sola.Polilinea.Vuota());
}

TEST_F(SuperficieTest, RicostruisciIndiciSaltaIVerticiSenzaPunto) {
    cSuperficie s;
    for (int k : {0, 4, 2}) s.Aggiungi(k);
    LPointR punti;
    punti.Aggiungi(PuntoR(10, 10));
    punti.Aggiungi(PuntoR(7, 7));
    punti.Aggiungi(PuntoR(0, 0));
    s.RicostruisciIndici(punti);
    EXPECT_EQ((std::vector<int>{2, 0}), Indici(s));
    EXPECT_EQ(3, s.NumeroVertici());
}

TEST_F(SuperficieTest, CopiaProfonda) {
    cSuperficie s;
    for (int k : {0, 4, 2}) s.Aggiungi(k);
    cSuperficie c(s);
    cSuperficie a;
    a.Aggiungi(1);
    a = s;
    for (cSuperficie* t : {&c, &a}) {
        EXPECT_NE(s.Indici, t->Indici);
        EXPECT_EQ(Indici(s), Indici(*t));
        EXPECT_EQ(3, t->NumeroVertici());
    }
    c.Indici[0] = 1;
    EXPECT_EQ(0, s.Indici[0]);
    a = cSuperficie();
    EXPECT_EQ(0, a.NumeroPunti);
    EXPECT_EQ(nullptr, a.Indici);
}

TEST_F(SuperficieTest, FormaBinaria) {
    cSuperficie s;
    for (int k : {0, 4, 2}) s.Aggiungi(k);
    BinWriter w;
    EXPECT_EQ(1, s.Scrivi(w));
    ASSERT_EQ(16u, w.Buffer().size());
    const int32_t attesi[] = {3, 0, 4, 2};
    EXPECT_EQ(0, std::memcmp(attesi, w.Buffer().data(), 16));

    cSuperficie l;
    l.Aggiungi(1);
    BinReader r(w.Buffer().data(), w.Buffer().size());
    EXPECT_EQ(1, l.Leggi(r));
    EXPECT_EQ(Indici(s), Indici(l));
    EXPECT_EQ(PuntoR(5, 5), l.Polilinea.Vertice(1));

    // An empty surface is the single int32 0.
    BinWriter wv;
    cSuperficie().Scrivi(wv);
    ASSERT_EQ(4u, wv.Buffer().size());
    BinReader rv(wv.Buffer().data(), wv.Buffer().size());
    EXPECT_EQ(1, l.Leggi(rv));
    EXPECT_EQ(0, l.NumeroPunti);
    EXPECT_TRUE(l.Polilinea.Vuota());
}

TEST_F(SuperficieTest, FormaBinariaDanneggiata) {
    struct Caso {
        const char* nome;
        std::vector<int32_t> dati;
    } casi[] = {
        {"short", {3, 0, 4}},
        {"count beyond the bytes", {1000000000, 0}},
        {"negative count", {-2, 0, 1}},
        {"negative index", {2, 0, -1}},
    };
    for (const Caso& c : casi) {
        cSuperficie s;
        s.Aggiungi(1);
        BinReader r(c.dati.data(), c.dati.size() * 4);
        EXPECT_EQ(0, s.Leggi(r)) << c.nome;
        EXPECT_FALSE(r.Ok()) << c.nome;
        EXPECT_EQ(0, s.NumeroPunti) << c.nome;
        EXPECT_EQ(nullptr, s.Indici) << c.nome;
    }
}

TEST_F(SuperficieTest, FormaTesto) {
    cSuperficie s;
    std::FILE* f = FileTesto("3\n0\n4\r\n2\n");
    EXPECT_EQ(1, s.LeggiTesto(f));
    std::fclose(f);
    EXPECT_EQ((std::vector<int>{0, 4, 2}), Indici(s));
    EXPECT_EQ(3, s.NumeroVertici());

    // A huge count with three indices behind it: nothing is allocated from
    // the count, the read fails and the surface stays empty.
    for (const char* testo : {"2000000000\n1\n2\n3\n", "-1\n", "2\n1\nx\n"}) {
        f = FileTesto(testo);
        EXPECT_EQ(0, s.LeggiTesto(f)) << testo;
        std::fclose(f);
        EXPECT_EQ(0, s.NumeroPunti);
        EXPECT_TRUE(s.Polilinea.Vuota());
    }
}

TEST_F(SuperficieTest, QuotaEDisegno) {
    cSuperficie s;
    for (int k : {0, 4, 2}) s.Aggiungi(k);
    int lato = -1;
    EXPECT_DOUBLE_EQ(2.5, s.Quota(2.5, &lato));
    EXPECT_EQ(0, lato);
    EXPECT_DOUBLE_EQ(12.0, s.Quota(12.0));  // extrapolated beyond the end

    CanvasRegistro canvas;
    Ze_Dxf dxf(&canvas);
    s.Disegna(dxf, 10);
    ASSERT_EQ(1, canvas.Conta("Polyline"));
    EXPECT_EQ(3u, canvas.Di("Polyline")[0].Punti.size());
    canvas.Svuota();
    cSuperficie().Disegna(dxf, 10);
    EXPECT_TRUE(canvas.Chiamate.empty());
}

TEST(Superficie, EstremiSulProfilo) {
    ProgettoEsempio progetto;
    struct Caso {
        PuntoR inizio, fine;
        int atteso;
    } casi[] = {
        {{12, 20}, {80, 42}, 1},
        {{12, 20.009}, {80, 42}, 1},
        {{12, 20.011}, {80, 42}, 0},   // 0.011 above the profile
        {{12, 19.989}, {80, 42}, 0},   // 0.011 below
        {{45, 30}, {70, 41}, 1},       // on the vertical step at any height
        {{45, 30}, {70, 30}, 1},
        {{45, 30}, {69, 41}, 0},
    };
    for (const Caso& c : casi) {
        cSuperficie s;
        s.Polilinea.Aggiungi(c.inizio);
        s.Polilinea.Aggiungi(PuntoR((c.inizio.x + c.fine.x) / 2, 0));
        s.Polilinea.Aggiungi(c.fine);
        EXPECT_EQ(c.atteso, s.EstremiSulProfilo()) << c.inizio.y << " " << c.fine.x << " " << c.fine.y;
    }
    // No ground profile at all: the ends cannot lie on it.
    cSuperficie s = Pendio.Superfici[1];
    Pendio.Azzera();
    EXPECT_EQ(0, s.EstremiSulProfilo());
}

TEST(Superficie, IntersezioniConSelezioneRocciaTerreno) {
    ProgettoEsempio progetto;
    const cSuperficie& limite = Pendio.Superfici[1];
    const Cerchio cerchio(PuntoR(50, 15), 10);
    cPolilinea verticale;
    verticale.Aggiungi(PuntoR(25, 0));
    verticale.Aggiungi(PuntoR(25, 50));

    // Without the switch every side counts.
    const LPointR tutti = limite.IntersezioniCerchio(cerchio, 0);
    EXPECT_EQ(2, tutti.count);
    const LPointR sulla = limite.IntersezioniPolilinea(verticale, 0, 100, 0);
    ASSERT_EQ(1, sulla.count);
    EXPECT_NEAR(12.5, sulla.Punto(0)->y, 1e-9);
    EXPECT_EQ(0, limite.IntersezioniPolilinea(verticale, 30, 100, 0).count);
    EXPECT_EQ(1, limite.IntersezioniPolilinea(verticale, 25, 25, 0).count);

    // Two soils: no side separates rock from soil.
    EXPECT_EQ(0, limite.IntersezioniCerchio(cerchio, 1).count);
    EXPECT_EQ(0, limite.IntersezioniPolilinea(verticale, 0, 100, 1).count);

    // With the lower stratum in rock the boundary separates rock from soil;
    // the ground profile has air on one side and never qualifies.
    Terreni[0].TipoMateriale = MATERIALE_ROCCIA;
    EXPECT_EQ(2, limite.IntersezioniCerchio(cerchio, 1).count);
    EXPECT_EQ(1, limite.IntersezioniPolilinea(verticale, 0, 100, 1).count);
    const Cerchio sullaCresta(PuntoR(85, 42), 5);
    EXPECT_EQ(2, Pendio.Superfici[0].IntersezioniCerchio(sullaCresta, 0).count);
    EXPECT_EQ(0, Pendio.Superfici[0].IntersezioniCerchio(sullaCresta, 1).count);

    // Both strata in rock: again nothing.
    Terreni[1].TipoMateriale = MATERIALE_ROCCIA;
    EXPECT_EQ(0, limite.IntersezioniCerchio(cerchio, 1).count);
}
