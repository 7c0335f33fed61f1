// Strata: the polygon rebuilt counter-clockwise from the indices, the index
// list, the label and its leader, the drawing, and the binary and text forms
// (with damaged data failing cleanly).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Pl_canvasregistro.h"
#include "U_pendio.h"
#include "U_strato.h"
#include "Ze_help.h"
#include "Ze_stream.h"

namespace {

// A global model whose points 4 to 7 are the square (2, 2)-(6, 6).
class StratoTest : public ::testing::Test {
protected:
    // The rectangle from (0, 0) to (10, 10) takes the indices 0 to 3 in the global model, so the
    // four points added after it become 4 to 7. A stratum stores only such indices, and its
    // polygon is built from Pendio.Punti.
    void SetUp() override {
        AssegnaPendio(Pendio, cPendio(PuntoR(0, 0), PuntoR(10, 10)));
        for (PuntoR p : {PuntoR(2, 2), PuntoR(6, 2), PuntoR(6, 6), PuntoR(2, 6)}) Pendio.Punti.Aggiungi(p);
        terreno.Colore = RGB(10, 20, 30);
    }
    // The model is global, so it is emptied for the next test.
    void TearDown() override { Pendio.Azzera(); }

    // A stratum read from its binary form with the given indices.
    cStrato Leggi(std::vector<int32_t> indici) {
        // The binary form in order: number of points, soil index, water table position, switches,
        // the box as four doubles, then the indices. The box written is always that of the whole
        // square, even for three indices.
        BinWriter w;
        w.I32(static_cast<int32_t>(indici.size()));
        w.I32(1);
        w.I32(2);
        w.I32(STRATO_RIGIDO);
        for (double v : {2.0, 2.0, 6.0, 6.0}) w.F64(v);
        for (int32_t k : indici) w.I32(k);
        // The reader works on the writer's own buffer, so w must live as long as r.
        BinReader r(w.Buffer().data(), w.Buffer().size());
        cStrato s;
        EXPECT_EQ(1, s.Leggi(r));
        return s;
    }

    // Strata keep a pointer to their soil record, so it lives in the fixture, where it outlasts
    // the strata of a test.
    RecordTerreno terreno;
};

// Copies the raw array so it can be compared and printed; with no points it gives an empty vector.
std::vector<int> Indici(const cStrato& s) { return std::vector<int>(s.Indici, s.Indici + s.NumeroPunti); }

}  // namespace

TEST_F(StratoTest, PoligonoAntiorarioDaIndiciOrari) {
    const cStrato s = Leggi({4, 7, 6, 5});  // clockwise
    ASSERT_EQ(4, s.NumeroVertici());
    // The area is signed: the points as listed, (2, 2), (2, 6), (6, 6), (6, 2), would give -16.
    // The polygon is turned round and still starts at the first point.
    EXPECT_GT(s.Poligono.Area(), 0);
    EXPECT_EQ(PuntoR(2, 2), s.Vertice(0));
    EXPECT_EQ(PuntoR(6, 2), s.Vertice(1));
    EXPECT_EQ(1, s.IndiceTerreno);
    EXPECT_EQ(2, s.PosizioneFalda);
    EXPECT_TRUE(s.Rigido());
    EXPECT_FALSE(s.Impermeabile());
    EXPECT_EQ(PuntoR(6, 6), s.EstremoMassimo);

    // The index order is brought back to the polygon's.
    cStrato t = s;
    // Turning the polygon does not by itself put the index list in the same order; this call finds
    // the index of each vertex again among the model's points.
    t.RicostruisciIndici(Pendio.Punti);
    EXPECT_EQ((std::vector<int>{4, 5, 6, 7}), Indici(t));
}

TEST_F(StratoTest, ListaIndici) {
    cStrato s = Leggi({4, 5, 6});
    // Inserts index 7 after position 2, not after index 2, and returns the new number of points.
    // The polygon follows: the triangle of area 8 becomes the square of 16.
    EXPECT_EQ(4, s.InserisciDopo(7, 2));
    EXPECT_EQ((std::vector<int>{4, 5, 6, 7}), Indici(s));
    EXPECT_NEAR(16.0, s.Poligono.Area(), 1e-12);
    EXPECT_EQ(2, s.IndicePunto(6));
    // An index that is not in the list changes nothing and answers 0.
    EXPECT_EQ(0, s.EliminaIndice(9));
    EXPECT_EQ(1, s.EliminaIndice(5));
    EXPECT_EQ(3, s.NumeroVertici());
    // Follows the removal of a point from the model: in 4, 6, 7 the indices from 6 up go down by
    // one, giving 4, 5, 6. The result 3 is the length of the list, not the two changed.
    EXPECT_EQ(3, s.DecrementaIndici(6));
    EXPECT_EQ((std::vector<int>{4, 5, 6}), Indici(s));

    // Svuota: no indices, empty box; soil, switches and label stay.
    s.AssegnaTerreno(&terreno, 3);
    s.Etichetta.Spostata = 1;
    s.Svuota();
    EXPECT_EQ(0, s.NumeroPunti);
    EXPECT_EQ(-1, s.IndicePunto(4));
    EXPECT_TRUE(s.Poligono.Vuoto());
    // The empty box has its minimum above its maximum, so the first point added sets both corners.
    EXPECT_EQ(PuntoR(1e10, 1e10), s.EstremoMinimo);
    EXPECT_EQ(PuntoR(-1e10, -1e10), s.EstremoMassimo);
    EXPECT_EQ(&terreno, s.Terreno);
    EXPECT_EQ(3, s.IndiceTerreno);
    EXPECT_EQ(STRATO_RIGIDO, s.Caratteristiche);
    EXPECT_EQ(1, s.Etichetta.Spostata);
}

TEST_F(StratoTest, CopiaProfonda) {
    cStrato s = Leggi({4, 5, 6, 7});
    s.AssegnaTerreno(&terreno, 0);
    s.Etichetta.Richiamo = PuntoR(1, 2);
    cStrato a;
    a = s;
    // Each stratum needs its own index array; a shared one would change in both, as the writes
    // below would show.
    EXPECT_NE(s.Indici, a.Indici);
    EXPECT_EQ(Indici(s), Indici(a));
    // The soil is not duplicated: both strata point to the same record.
    EXPECT_EQ(&terreno, a.Terreno);
    EXPECT_EQ(PuntoR(1, 2), a.Etichetta.Richiamo);
    EXPECT_EQ(s.EstremoMassimo, a.EstremoMassimo);
    a.Indici[0] = 7;
    a.Poligono.Vertice(0)->x = 0;
    EXPECT_EQ(4, s.Indici[0]);
    EXPECT_EQ(2, s.Vertice(0).x);
}

TEST_F(StratoTest, GeometriaEdEtichetta) {
    cStrato s = Leggi({4, 5, 6, 7});
    EXPECT_EQ(PuntoR(4, 4), s.Baricentro());
    EXPECT_EQ(1, s.PuntoInterno(PuntoR(4, 4)));
    EXPECT_EQ(1, s.PuntoInterno(PuntoR(6, 4)));  // on an edge
    EXPECT_EQ(1, s.PuntoInterno(PuntoR(2, 2)));  // on a vertex
    EXPECT_EQ(0, s.PuntoInterno(PuntoR(7, 4)));
    EXPECT_EQ(0, cStrato().PuntoInterno(PuntoR(0, 0)));

    // Rebuilding the polygon centres the label at the centroid.
    EXPECT_EQ(PuntoR(4, 4), s.Etichetta.Riferimento);
    EXPECT_EQ(4, s.Etichetta.Riquadro.Left);
    EXPECT_EQ(4, s.Etichetta.Riquadro.Top);

    // The reference as far from the top-left as from the bottom-left corner.
    s.Etichetta.Riquadro.Imposta(PuntoR(0, 6), PuntoR(3, 2));
    // From (-1, 4) both left corners, (0, 6) and (0, 2), are at the square root of 5; on a tie the
    // top one is taken.
    s.Etichetta.Riferimento = PuntoR(-1, 4);
    s.AggiornaRichiamo();
    EXPECT_EQ(PuntoR(0, 6), s.Etichetta.Richiamo);
    EXPECT_EQ(1, s.Etichetta.Spostata);
    // From (5, 1) the nearest corner is (3, 2), with a squared distance of 5; (3, 6) has 29 and
    // (0, 2) has 26.
    s.Etichetta.Riferimento = PuntoR(5, 1);
    s.AggiornaRichiamo();
    EXPECT_EQ(PuntoR(3, 2), s.Etichetta.Richiamo);

    // The label area answers the stratum's place in the global model.
    s.Etichetta.Spostata = 0;
    // The same stratum is added twice, so the answer has to come from its place in the model and
    // not from its content. For that reason s itself, though equal, gets -1 even for a point
    // inside its label.
    Pendio.AggiungiStrato(s);
    Pendio.AggiungiStrato(s);
    Pendio.Strati[1].Etichetta.Riquadro.Imposta(PuntoR(0, 6), PuntoR(3, 2));
    EXPECT_EQ(1, Pendio.Strati[1].EtichettaContiene(PuntoR(3, 4)));  // on the border
    EXPECT_EQ(-1, Pendio.Strati[1].EtichettaContiene(PuntoR(3.5, 4)));
    EXPECT_EQ(-1, s.EtichettaContiene(PuntoR(1, 4)));  // not a stratum of the global model
}

TEST_F(StratoTest, Disegno) {
    cStrato s = Leggi({4, 5, 6, 7});
    CanvasRegistro canvas;
    Ze_Dxf dxf(&canvas);

    // A label still at the centroid has no leader, even with the drawing switched on.
    s.DisegnaRichiamo(dxf, 10, 1);
    EXPECT_TRUE(canvas.Chiamate.empty());
    s.Etichetta.Riquadro.Imposta(PuntoR(0, 6), PuntoR(3, 2));
    s.AggiornaRichiamo();
    s.DisegnaRichiamo(dxf, 10, 0);
    EXPECT_TRUE(canvas.Chiamate.empty());
    s.DisegnaRichiamo(dxf, 10, 1);
    ASSERT_EQ(1, canvas.Conta("LineTo"));
    // The line is drawn to or from the reference point: the centroid's x of 4 at scale 10 gives
    // 40.
    EXPECT_EQ(40, canvas.Di("LineTo")[0].Punti[0].x);

    canvas.Svuota();
    s.DisegnaCampitura(dxf, 10, 1);  // no soil: hollow
    ASSERT_EQ(1, canvas.Conta("Polygon"));
    EXPECT_EQ(bsClear, canvas.Di("Polygon")[0].Pennello.Style);
    s.AssegnaTerreno(&terreno, 0);
    canvas.Svuota();
    s.DisegnaCampitura(dxf, 10, 1);
    EXPECT_EQ(bsSolid, canvas.Di("Polygon")[0].Pennello.Style);
    EXPECT_EQ(terreno.Colore, canvas.Di("Polygon")[0].Pennello.Color);
    canvas.Svuota();
    cStrato().DisegnaCampitura(dxf, 10, 1);
    EXPECT_TRUE(canvas.Chiamate.empty());

    canvas.Svuota();
    // Green is there to be found again: the cross is drawn in blue and the pen must come back as
    // it was.
    dxf.Pen->Color = clGreen;
    s.DisegnaCroce(dxf, 10);
    auto croce = canvas.Di("LineTo");
    ASSERT_EQ(2u, croce.size());
    EXPECT_EQ(clBlue, croce[0].Penna.Color);
    // The cross reaches 5 device units to each side of the centroid at 40, whatever the scale of
    // the model.
    EXPECT_EQ(35, croce[0].Punti[0].x);
    EXPECT_EQ(45, croce[0].Punti[1].x);
    EXPECT_EQ(clGreen, dxf.Pen->Color);

    canvas.Svuota();
    s.Disegna(dxf, 10, nullptr, nullptr, 2);
    // Four rectangles, as many as the stratum has vertices.
    EXPECT_EQ(4, canvas.Conta("Rectangle"));
}

TEST_F(StratoTest, EtichettaDelTerreno) {
    cStrato s = Leggi({4, 5, 6, 7});
    CanvasRegistro canvas;
    Ze_Dxf dxf(&canvas);
    TFont font;
    font.Name = "Arial";
    // The top-left corner (1, 8) at scale 10 puts the text at (10, 80).
    s.Etichetta.Riquadro.Imposta(PuntoR(1, 8), PuntoR(3, 7));
    s.DisegnaEtichetta(dxf, &font, 10);  // no soil: nothing
    EXPECT_TRUE(canvas.Chiamate.empty());

    s.AssegnaTerreno(&terreno, 0);
    s.DisegnaEtichetta(dxf, &font, 10);
    auto testi = canvas.Di("TextOut");
    ASSERT_FALSE(testi.empty());
    // The text starts at the label's top-left corner in device units, and
    // the label area becomes the block the text covers.
    EXPECT_EQ(10, testi[0].Punti[0].x);
    EXPECT_EQ(80, testi[0].Punti[0].y);
    EXPECT_EQ("Arial", canvas.Font->Name);
    EXPECT_EQ(TA_LEFT | TA_TOP, canvas.GetTextAlign());
    // The area is converted back to model units after drawing: 10 device units at scale 10 are 1
    // again.
    EXPECT_DOUBLE_EQ(1.0, s.Etichetta.Riquadro.Left);
    EXPECT_GT(s.Etichetta.Riquadro.Larghezza(), 0.0);
}

TEST_F(StratoTest, FormaBinaria) {
    cStrato s = Leggi({4, 5, 6, 7});
    // Changed from the 2 that Leggi wrote, so the value read back must come from this stratum's
    // own field.
    s.PosizioneFalda = 1;
    BinWriter w;
    s.Scrivi(w);
    // Four int32 and four doubles make the 48 bytes of the header; four indices of 4 bytes make
    // the other 16.
    EXPECT_EQ(48u + 16u, w.Buffer().size());
    cStrato l;
    BinReader r(w.Buffer().data(), w.Buffer().size());
    EXPECT_EQ(1, l.Leggi(r));
    EXPECT_EQ(Indici(s), Indici(l));
    EXPECT_EQ(1, l.PosizioneFalda);
    EXPECT_EQ(s.EstremoMinimo, l.EstremoMinimo);

    // An empty stratum is four bytes and reads back with the empty box.
    BinWriter wv;
    cStrato().Scrivi(wv);
    ASSERT_EQ(4u, wv.Buffer().size());
    BinReader rv(wv.Buffer().data(), wv.Buffer().size());
    // Read into a stratum that already holds four points, so the old content has to go.
    EXPECT_EQ(1, l.Leggi(rv));
    EXPECT_EQ(0, l.NumeroPunti);
    EXPECT_EQ(PuntoR(1e10, 1e10), l.EstremoMinimo);
    EXPECT_EQ(PuntoR(-1e10, -1e10), l.EstremoMassimo);
}

TEST_F(StratoTest, FormaBinariaDanneggiata) {
    BinWriter w;
    Leggi({4, 5, 6, 7}).Scrivi(w);
    const std::vector<uint8_t>& b = w.Buffer();
    // The first case loses half of the last index, the second stops 4 bytes into the box. The
    // other two are whole but for their count, altered below.
    struct Caso {
        const char* nome;
        std::vector<uint8_t> dati;
    } casi[] = {
        {"short indices", std::vector<uint8_t>(b.begin(), b.end() - 2)},
        {"short header", std::vector<uint8_t>(b.begin(), b.begin() + 20)},
        {"count beyond the bytes", b},
        {"negative count", b},
    };
    // The count is stored low byte first, so these four bytes make 0x3fffffff, over a billion
    // points. It must be checked against the bytes left before memory is taken for it.
    casi[2].dati[0] = 0xff;
    casi[2].dati[1] = 0xff;
    casi[2].dati[2] = 0xff;
    casi[2].dati[3] = 0x3f;
    // Setting the top bit of the count's last byte makes it negative.
    casi[3].dati[3] = 0x80;
    for (const Caso& c : casi) {
        // Starts from a filled stratum, so the checks prove that a failed read empties it instead
        // of leaving the old points or half of the new ones.
        cStrato s = Leggi({4, 5, 6});
        BinReader r(c.dati.data(), c.dati.size());
        EXPECT_EQ(0, s.Leggi(r)) << c.nome;
        EXPECT_EQ(0, s.NumeroPunti) << c.nome;
        EXPECT_EQ(nullptr, s.Indici) << c.nome;
        EXPECT_TRUE(s.Poligono.Vuoto()) << c.nome;
    }
}

TEST_F(StratoTest, FormaTesto) {
    // Puts the text in a temporary file, which is deleted when closed, because LeggiTesto reads
    // from a C stream.
    auto leggi = [](cStrato& s, const char* testo) {
        std::FILE* f = std::tmpfile();
        std::fputs(testo, f);
        std::rewind(f);
        const int r = s.LeggiTesto(f);
        std::fclose(f);
        return r;
    };
    cStrato s;
    // The same fields as the binary form, in the same order: here the soil is 2 and the switches
    // are 1, which means impermeable.
    EXPECT_EQ(1, leggi(s, "4\n2 0 1\n2.0 2.0\n6.0 6.0\n4\n5\n6\n7\n"));
    EXPECT_EQ((std::vector<int>{4, 5, 6, 7}), Indici(s));
    EXPECT_EQ(2, s.IndiceTerreno);
    EXPECT_TRUE(s.Impermeabile());
    EXPECT_EQ(PuntoR(6, 6), s.EstremoMassimo);
    EXPECT_EQ(4, s.NumeroVertici());
    // A count of zero is a valid empty stratum, not an error.
    EXPECT_EQ(1, leggi(s, "0\n"));
    EXPECT_EQ(0, s.NumeroPunti);
    // A negative count, a huge one followed by two indices, and a text that ends inside the
    // header. Each must fail and leave the stratum empty, with no array.
    for (const char* testo : {"-3\n", "900000000\n0 0 0\n0 0\n1 1\n4\n5\n", "3\n0 0\n"}) {
        EXPECT_EQ(0, leggi(s, testo)) << testo;
        EXPECT_EQ(0, s.NumeroPunti);
        EXPECT_EQ(nullptr, s.Indici);
    }
}
