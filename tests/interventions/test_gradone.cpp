// Gabion benches: outline for the three alignments, with and without
// foundation and tilted; resisting force in every strength mode; comparison;
// records in the three release forms and the text form; working records of
// the pile-section resistance.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "U_gradone.h"
#include "U_polilinea.h"
#include "U_workpalo.h"
#include "Ze_stream.h"
#include "scrittura_vecchia.h"

namespace {

constexpr double EPS = 1e-9;

std::vector<PuntoR> Vertici(const cGradone& g) {
    return std::vector<PuntoR>(g.Sagoma.vertici, g.Sagoma.vertici + g.Sagoma.nVertici);
}

void AttesoPunti(const std::vector<PuntoR>& v, const std::vector<PuntoR>& atteso) {
    ASSERT_EQ(v.size(), atteso.size());
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR(v[i].x, atteso[i].x, EPS) << i;
        EXPECT_NEAR(v[i].y, atteso[i].y, EPS) << i;
    }
}

}  // namespace

TEST(Gradone, DefaultsAndOutlineOnFoundation) {
    cGradone g(PuntoR(10, 5));
    EXPECT_EQ(g.Tipo, TIPO_GRADONE);
    EXPECT_EQ(g.PesoVolume, 2000.0);
    EXPECT_EQ(g.Basi.count, 3);
    EXPECT_EQ(g.Altezze.count, 3);
    EXPECT_EQ(g.GradoniUniformi(), 1);
    AttesoPunti(Vertici(g), {{9, 5},    {9, 4},    {8, 4},     {8, 3},     {7, 3},  {7, 2},
                             {6.8, 2},  {6.8, 1.5}, {10.2, 1.5}, {10.2, 2}, {10, 2}, {10, 3},
                             {10, 3},   {10, 4},    {10, 4},     {10, 5}});
    EXPECT_EQ(g.VerticeBaseValle, 7);
    EXPECT_EQ(g.VerticeBaseMonte, 8);
    EXPECT_NEAR(g.LunghezzaFondazione, 3.4, EPS);
    EXPECT_NEAR(g.AltezzaTotale, 3.0, EPS);
    EXPECT_NEAR(g.Altezza(), 3.5, EPS);
    EXPECT_GT(g.Sagoma.Area(), 0.0);
}

TEST(Gradone, OutlineWithoutFoundationAndOtherAlignments) {
    cGradone g(PuntoR(10, 5));
    g.SpessoreFondazione = 0;
    g.CostruisciSagoma();
    EXPECT_EQ(g.Sagoma.nVertici, 12);
    EXPECT_EQ(g.VerticeBaseValle, 5);
    EXPECT_EQ(g.VerticeBaseMonte, 6);
    EXPECT_NEAR(g.Altezza(), 3.0, EPS);

    // Middle: both faces step; the base is 5 m wide.
    g.Allineamento = 1;
    g.CostruisciSagoma();
    PuntoR vb = g.Sagoma.vertici[g.VerticeBaseValle], mb = g.Sagoma.vertici[g.VerticeBaseMonte];
    EXPECT_NEAR(mb.x - vb.x, 5.0, EPS);
    EXPECT_NEAR(vb.y, 2.0, EPS);
    g.SpessoreFondazione = 0.5;
    g.CostruisciSagoma();
    EXPECT_NEAR(g.LunghezzaFondazione, 5.4, EPS);

    // Downstream: the downstream face is vertical, the benches step upstream.
    cGradone v(PuntoR(10, 5));
    v.Allineamento = 2;
    v.SpessoreFondazione = 0;
    v.CostruisciSagoma();
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(v.Sagoma.vertici[i].x, 9.0, EPS);
    EXPECT_NEAR(v.Sagoma.vertici[v.VerticeBaseMonte].x, 12.0, EPS);

    // Benches of their own sizes.
    cGradone d(PuntoR(0, 0));
    d.SpessoreFondazione = 0;
    d.NumeroGradoni = 2;
    d.Basi.Svuota();
    d.Altezze.Svuota();
    d.Basi.Aggiungi(1.0);
    d.Basi.Aggiungi(2.0);
    d.Altezze.Aggiungi(0.5);
    d.Altezze.Aggiungi(1.5);
    EXPECT_EQ(d.GradoniUniformi(), 0);
    d.CostruisciSagoma();
    AttesoPunti(Vertici(d), {{-1, 0}, {-1, -0.5}, {-3, -0.5}, {-3, -2}, {0, -2}, {0, -0.5}, {0, -0.5}, {0, 0}});
    EXPECT_NEAR(d.AltezzaTotale, 2.0, EPS);
    EXPECT_NEAR(d.Altezza(), 2.0, EPS);
}

TEST(Gradone, TiltTurnsClockwiseAboutTheUpstreamBaseCorner) {
    cGradone g(PuntoR(10, 5));
    g.Inclinazione = 10;
    g.CostruisciSagoma();
    cGradone dritto(PuntoR(10, 5));
    PuntoR polo = dritto.Sagoma.vertici[dritto.VerticeBaseMonte];
    EXPECT_NEAR(g.Sagoma.vertici[g.VerticeBaseMonte].x, polo.x, EPS);
    EXPECT_NEAR(g.Sagoma.vertici[g.VerticeBaseMonte].y, polo.y, EPS);
    double a = -10 * M_PI / 180;
    for (int i = 0; i < g.Sagoma.nVertici; ++i) {
        PuntoR d = dritto.Sagoma.vertici[i] - polo;
        PuntoR atteso(polo.x + std::cos(a) * d.x - std::sin(a) * d.y, polo.y + std::sin(a) * d.x + std::cos(a) * d.y);
        EXPECT_NEAR(g.Sagoma.vertici[i].x, atteso.x, EPS);
        EXPECT_NEAR(g.Sagoma.vertici[i].y, atteso.y, EPS);
    }
    // Clockwise: the top, above the pivot, leans upstream.
    EXPECT_GT(g.Sagoma.vertici[15].x, 10.0);
}

TEST(Gradone, NoBenchesGiveAnEmptyOutline) {
    cGradone g(PuntoR(0, 0));
    g.NumeroGradoni = 0;
    g.ReimpostaGradoni();
    g.CostruisciSagoma();
    EXPECT_TRUE(g.Sagoma.Vuoto());
    EXPECT_EQ(g.PesoInStriscia(-10, 10), 0.0);
    EXPECT_EQ(g.Resistenza(0, nullptr, 0), 0.0);
    // Lists shorter than the count fall back on the default bench.
    g.NumeroGradoni = 2;
    g.CostruisciSagoma();
    EXPECT_EQ(g.Sagoma.nVertici, 12);
}

TEST(Gradone, ResistingForceByStrengthMode) {
    cGradone g(PuntoR(10, 5));  // foot at 5 - 3.5 = 1.5, the outline's lowest y
    g.ResistenzaUtente = 7000;
    g.MomentoStabilizzante = 20000;
    g.ResistenzaScorrimento = 9000;
    g.CoeffResistenza = 2.0;
    struct Caso {
        int modo;
        double y, atteso;
    } casi[] = {
        {RES_COSTANTE, 1.6, 7000},
        {RES_COSTANTE, 1.5, 0},
        {RES_LINEARE, 1.5 + 1.75, 3500},
        {RES_LINEARE, 1.0, 0},
        {RES_CALCOLATA, 1.4, 0},                       // below the lowest point
        {RES_CALCOLATA, 1.5005, 9000 / 2.0},           // d not above 0.001: sliding
        {RES_CALCOLATA, 1.5 + 4.0, 20000 / 4.0 / 2.0}, // overturning governs
        {RES_CALCOLATA, 1.5 + 1.0, 9000 / 2.0},        // sliding governs
        {RES_NORMALIZZATA, 1.5 + 1.0, 7000 / 2.0},
        {RES_NORMALIZZATA, 1.5 + 4.0, 7000.0 / 9000.0 * 5000 / 2.0},
    };
    for (const Caso& c : casi) {
        g.ModoResistenza = c.modo;
        EXPECT_NEAR(g.Resistenza(c.y, nullptr, 1), c.atteso, 1e-6) << c.modo << " " << c.y;
    }
    // A zero coefficient leaves the strength undivided; no height, no
    // linear growth.
    g.ModoResistenza = RES_CALCOLATA;
    g.CoeffResistenza = 0;
    EXPECT_NEAR(g.Resistenza(2.5, nullptr, 1), 9000, 1e-6);
    g.ModoResistenza = RES_LINEARE;
    g.Altezze.Svuota();
    g.SpessoreFondazione = 0;
    EXPECT_EQ(g.Resistenza(6, nullptr, 1), 0.0);
}

TEST(Gradone, SurfaceCrossing) {
    cGradone g(PuntoR(10, 5));  // segment from (10, 5) to (10.2, 1.5)
    cPolilinea sopra, dentro;
    sopra.Aggiungi(PuntoR(0, 8));
    sopra.Aggiungi(PuntoR(20, 8));
    dentro.Aggiungi(PuntoR(0, 3));
    dentro.Aggiungi(PuntoR(20, 3));
    EXPECT_EQ(g.IntersecaSuperficie(&sopra), 0);
    EXPECT_EQ(g.IntersecaSuperficie(&dentro), 1);
    EXPECT_EQ(g.IntersecaSuperficie(nullptr), 0);
}

TEST(Gradone, EqualityCopyAndAssignment) {
    cGradone a(PuntoR(1, 1));
    cGradone b(PuntoR(1, 1));
    EXPECT_NE(a.Basi.items, b.Basi.items);
    EXPECT_EQ(a.Uguale(&b), 1);  // separately allocated, equal lists

    // A new unit weight is a real change.
    b.PesoVolume = 1800;
    EXPECT_EQ(a.Uguale(&b), 0);

    cGradone c(a);
    *c.Altezze.Elemento(1) = 1.2;
    EXPECT_EQ(a.Uguale(&c), 0);
    EXPECT_EQ(*a.Altezze.Elemento(1), 1.0);  // deep copy
    cGradone d(a);
    d.MomentoStabilizzante = 5;
    EXPECT_EQ(a.Uguale(&d), 0);

    a.Colore = RGB(3, 3, 3);
    c = a;
    EXPECT_EQ(c.Uguale(&a), 1);
    EXPECT_EQ(c.Colore, RGB(3, 3, 3));
    EXPECT_EQ(c.Sagoma.nVertici, a.Sagoma.nVertici);
}

namespace {

// A whole gabion record as a given release wrote it.
std::vector<uint8_t> RecordGradoni(const cGradone& g, int release) {
    BinWriter w;
    vecchio::Base(w, g, release);
    w.I32(g.NumeroGradoni);
    for (double v : {g.BaseGradone, g.AltezzaGradone, g.AltezzaTotale, g.FondazioneValle, g.FondazioneMonte,
                     g.LunghezzaFondazione, g.SpessoreFondazione, g.Inclinazione})
        w.F64(v);
    for (int k = 0; k < 2; ++k) {
        w.I32(g.Allineamento);
        w.I32(g.RiservaG);
    }
    w.F64(g.PuntoRiservato.x);
    w.F64(g.PuntoRiservato.y);
    w.F64(g.MomentoStabilizzante);
    w.F64(g.ResistenzaScorrimento);
    w.F64(g.AttritoBase);
    if (release >= RELEASE_GRADONI_VERTICI) {
        w.I32(g.VerticeBaseValle);
        w.I32(g.VerticeBaseMonte);
    }
    if (release >= RELEASE_GRADONI_LISTE) {
        g.Basi.Scrivi(w);
        g.Altezze.Scrivi(w);
    }
    return w.Buffer();
}

}  // namespace

TEST(Gradone, RecordsOfEveryRelease) {
    cGradone a(PuntoR(4, 6));
    a.NumeroGradoni = 2;
    a.SpessoreFondazione = 0;
    a.ReimpostaGradoni();
    *a.Basi.Elemento(1) = 1.5;
    a.CostruisciSagoma();
    a.MomentoStabilizzante = 11;
    a.PuntoRiservato = PuntoR(1, 2);

    // Current form: written exactly as the reader expects, read back byte
    // for byte.
    BinWriter w;
    a.Scrivi(w);
    EXPECT_EQ(w.Buffer(), RecordGradoni(a, 20240101));
    cGradone b;
    BinReader r(w.Buffer().data(), w.Buffer().size());
    ASSERT_EQ(b.Leggi(r, 20240101), 1);
    EXPECT_EQ(r.Rimasti(), 0u);
    EXPECT_EQ(b.Uguale(&a), 1);
    BinWriter w2;
    b.Scrivi(w2);
    EXPECT_EQ(w2.Buffer(), w.Buffer());

    // Up to 20131217: no lists, made uniform; the stored outline stays.
    std::vector<uint8_t> d = RecordGradoni(a, 20131217);
    cGradone c;
    BinReader rc(d.data(), d.size());
    ASSERT_EQ(c.Leggi(rc, 20131217), 1);
    EXPECT_EQ(rc.Rimasti(), 0u);
    EXPECT_EQ(c.Basi.count, 2);
    EXPECT_EQ(*c.Basi.Elemento(1), 1.0);
    EXPECT_EQ(c.Sagoma.nVertici, a.Sagoma.nVertici);
    EXPECT_EQ(c.Sagoma.vertici[2], a.Sagoma.vertici[2]);  // the stepped outline as stored
    EXPECT_EQ(c.VerticeBaseValle, a.VerticeBaseValle);

    // Before 20090717: no corner indices either; the outline is rebuilt.
    d = RecordGradoni(a, 20090716);
    cGradone e;
    BinReader re(d.data(), d.size());
    ASSERT_EQ(e.Leggi(re, 20090716), 1);
    EXPECT_EQ(re.Rimasti(), 0u);
    EXPECT_EQ(e.Sagoma.nVertici, 8);
    EXPECT_NEAR(e.Sagoma.vertici[2].x, 2.0, EPS);  // uniform 1 m benches
    EXPECT_EQ(e.VerticeBaseValle, 3);
    EXPECT_EQ(e.MomentoStabilizzante, 11.0);
}

TEST(Gradone, DamagedCountsFailTheRead) {
    cGradone a(PuntoR(0, 0));
    BinWriter w;
    a.Scrivi(w);
    std::vector<uint8_t> d = w.Buffer();
    // Offsets from the end: the two lists (4 + 24 bytes each), the corner
    // indices, then the fixed part back to the bench count.
    size_t liste = 2 * (4 + 3 * 8);
    size_t numero = d.size() - liste - 8 - (4 + 72 + 8 + 16 + 24);
    struct Caso {
        size_t offset;
        int32_t valore;
    } casi[] = {
        {numero, -1},
        {numero, 0x7FFFFFFF},
        {d.size() - liste, 0x10000000},       // widths
        {d.size() - liste / 2, -5},           // heights
    };
    for (const Caso& c : casi) {
        std::vector<uint8_t> e = d;
        std::memcpy(&e[c.offset], &c.valore, 4);
        cGradone g;
        BinReader r(e.data(), e.size());
        EXPECT_EQ(g.Leggi(r, 20240101), 0) << c.offset << " " << c.valore;
    }
    // A huge bench count in an old record allocates nothing.
    cGradone v(PuntoR(0, 0));
    v.NumeroGradoni = 2000000000;
    std::vector<uint8_t> vecchio = RecordGradoni(v, 20000101);
    cGradone g;
    BinReader r(vecchio.data(), vecchio.size());
    EXPECT_EQ(g.Leggi(r, 20000101), 0);
}

TEST(Gradone, TextForm) {
    std::FILE* f = std::tmpfile();
    std::fputs(
        "0\n0 0 255\nGradoni\n10 5\n0\n0\n0 0\n0\n0\n1\n2000\n0\n1.3\n1\n0\n0\n"
        "2\n1\n1\n2\n0.2\n0.2\n2.4\n0.5\n0\n99\n1\n0\n3 4\n100\n200\n30\n5\n6\n"
        "1\n2\n0.5\n1.5\n",
        f);
    std::rewind(f);
    cGradone g;
    ASSERT_EQ(g.LeggiTesto(f), 1);
    std::fclose(f);
    EXPECT_EQ(g.Colore, 255 * 65536);
    EXPECT_EQ(g.NumeroGradoni, 2);
    EXPECT_EQ(g.Allineamento, 1);
    EXPECT_EQ(g.PuntoRiservato, PuntoR(3, 4));
    EXPECT_EQ(g.MomentoStabilizzante, 100.0);
    EXPECT_EQ(g.AttritoBase, 30.0);
    EXPECT_EQ(g.VerticeBaseValle, 5);
    EXPECT_EQ(g.VerticeBaseMonte, 6);
    ASSERT_EQ(g.Basi.count, 2);
    EXPECT_EQ(*g.Basi.Elemento(1), 2.0);
    EXPECT_EQ(*g.Altezze.Elemento(0), 0.5);
    EXPECT_EQ(g.GradoniUniformi(), 0);
}

TEST(WorkPalo, FirstValues) {
    DatiLavoroPalo d;
    EXPECT_EQ(d.Intero1, 100);
    EXPECT_EQ(d.Intero2, -1);
    EXPECT_EQ(d.Reale1, 2.0);
    EXPECT_EQ(d.Interi1[3], 3);
    EXPECT_EQ(d.Reali3[0], 3.0);
    EXPECT_EQ(d.Reali4[2], 15.0);
    EXPECT_EQ(d.Reale3, 1.0);
    EXPECT_EQ(d.Riservato[15], 0);
    EXPECT_EQ(d.Intero4, 1);
    FlagLavoroPalo f;
    EXPECT_EQ(f.Flag[2], 3);
    EXPECT_EQ(f.Flag[3], 0);
    ArmaturaLavoroPalo a;
    EXPECT_EQ(a.Reali1[3], 88.8);
    EXPECT_EQ(a.Intero1, 6);
    EXPECT_EQ(a.Interi1[1], 30);
    EXPECT_EQ(a.Reali2[3], 25.0);
}
