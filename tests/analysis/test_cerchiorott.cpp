/*
 * Pins the stored form of one slip-surface record and the ownership of its arrays. One fully
 * populated record is written to bytes, checked at fixed offsets, read back and compared, and
 * blank records are edited at byte level to imitate damaged or older streams. Further cases
 * exercise copy, assignment, move and release of the heap arrays, first on free-standing records
 * and then on rows held in a results table. The byte offsets depend on the vertex count and on the
 * two array counts, so a change of layout shows up in several tests at once.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AiutiTest.h"
#include "Dati.h"
#include "U_cerchiorott.h"
#include "U_tabellarisultati.h"
#include "Ze_stream.h"

namespace {

// Later than the cut-offs used below (20140701, 20180225, 20191111), so reading with it takes the
// current layout.
constexpr int RELEASE = 20231027;

// Copies with memcpy because the counts sit at unaligned offsets such as 233. There is no bounds
// check: o + 4 must not exceed the buffer size.
void PutI32(std::vector<uint8_t>& b, size_t o, int32_t v) { std::memcpy(b.data() + o, &v, 4); }

// The expectation is not fatal, so a failed write is reported and the bytes produced so far are
// still returned.
std::vector<uint8_t> Scrivi(const CerchioCritico& c) {
    BinWriter w;
    EXPECT_EQ(c.Scrivi(w), 1);
    return w.Buffer();
}

// A generic surface with every field set, 3 vertices, n = 4 and m = 2.
CerchioCritico RecordCompleto() {
    CerchioCritico c;
    c.tipo = 1;
    c.centro = PuntoR(1.5, -2.5);
    c.raggio = 12.25;
    c.polilinea.Aggiungi(PuntoR(0, 10));
    c.polilinea.Aggiungi(PuntoR(5, 4));
    c.polilinea.Aggiungi(PuntoR(12, 9));
    c.estremoIniziale = PuntoR(0, 10);
    c.estremoFinale = PuntoR(12, 9);
    c.numeroStrisce = 25;
    c.numeroPuntiInterventi = 3;
    c.area = 41.5;
    c.fsNormalizzato = 1.7;
    c.peso = 83000;
    c.modoGenerazione = -2;
    c.rigaGriglia = 4;
    c.colonnaGriglia = 7;
    c.angoloRisultato = 0.21;
    // One odd value among equal ones, so that a shifted or reordered array is noticed when
    // stato[3] is checked by offset.
    for (int i = 0; i < 10; ++i) c.stato[i] = i == 3 ? 105 : 1;
    c.inFalda = 1;
    c.numeroInterventi = 1;
    c.puntoRisultato = PuntoR(3.5, 4.5);
    c.valoriRisultato[0] = 0.11;
    c.valoriRisultato[1] = 0.22;
    c.valoriRisultato[2] = 0.33;
    c.caso = 1;
    c.sisma = 2;
    c.versoSismaVerticale = -1;
    c.gruppo = 17;
    c.indice = 42;
    c.fuoriSelezione = 1;
    c.nascostoFiltro = 1;
    c.attraversaStratoRigido = 1;
    c.colonneFS = 4;
    c.numeroElementi = 2;
    for (int i = 0; i < 10; ++i) {
        c.valoriMetodo1[i] = 100 + i;
        c.valoriMetodo2[i] = 200 + i;
    }
    // Both counts must be set before this call: the loops below index 4 columns and 2 items in
    // each of the 10 rows.
    EXPECT_EQ(c.AllocaRisultati(), 1);
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 4; ++j) c.fs[i][j] = i + j / 10.0;
        for (int j = 0; j < 2; ++j) c.elementi[i][j] = {5.0 + j, 1000.0 * i, 0.1 * j};
    }
    return c;
}

// Compares values exactly, since reading and copying do no arithmetic. It covers only part of the
// fields; the round trip also compares the rewritten bytes. An ASSERT here leaves this helper
// only, and the calling test goes on.
void AttendiUguali(const CerchioCritico& a, const CerchioCritico& b) {
    EXPECT_EQ(a.tipo, b.tipo);
    EXPECT_EQ(a.centro, b.centro);
    EXPECT_EQ(a.raggio, b.raggio);
    ASSERT_EQ(a.polilinea.NumeroVertici(), b.polilinea.NumeroVertici());
    for (int i = 0; i < a.polilinea.NumeroVertici(); ++i) EXPECT_EQ(a.polilinea.Vertice(i), b.polilinea.Vertice(i));
    EXPECT_EQ(a.estremoIniziale, b.estremoIniziale);
    EXPECT_EQ(a.estremoFinale, b.estremoFinale);
    EXPECT_EQ(a.numeroStrisce, b.numeroStrisce);
    EXPECT_EQ(a.numeroPuntiInterventi, b.numeroPuntiInterventi);
    EXPECT_EQ(a.area, b.area);
    EXPECT_EQ(a.peso, b.peso);
    EXPECT_EQ(a.modoGenerazione, b.modoGenerazione);
    EXPECT_EQ(0, std::memcmp(a.stato, b.stato, sizeof a.stato));
    EXPECT_EQ(a.inFalda, b.inFalda);
    EXPECT_EQ(a.caso, b.caso);
    EXPECT_EQ(a.sisma, b.sisma);
    EXPECT_EQ(a.versoSismaVerticale, b.versoSismaVerticale);
    EXPECT_EQ(a.gruppo, b.gruppo);
    EXPECT_EQ(a.colonneFS, b.colonneFS);
    EXPECT_EQ(a.numeroElementi, b.numeroElementi);
    EXPECT_EQ(0, std::memcmp(a.valoriMetodo2, b.valoriMetodo2, sizeof a.valoriMetodo2));
    // Only presence has to match, not the addresses: two equal records own different arrays.
    // Stopping here keeps the loops below from dereferencing a null matrix in b.
    ASSERT_EQ(a.fs == nullptr, b.fs == nullptr);
    ASSERT_EQ(a.elementi == nullptr, b.elementi == nullptr);
    for (int i = 0; a.fs && i < 10; ++i)
        for (int j = 0; j < a.colonneFS; ++j) EXPECT_EQ(a.fs[i][j], b.fs[i][j]);
    for (int i = 0; a.elementi && i < 10; ++i)
        for (int j = 0; j < a.numeroElementi; ++j) {
            EXPECT_EQ(a.elementi[i][j].ascissa, b.elementi[i][j].ascissa);
            EXPECT_EQ(a.elementi[i][j].forza, b.elementi[i][j].forza);
            EXPECT_EQ(a.elementi[i][j].utilizzo, b.elementi[i][j].utilizzo);
        }
}

}  // namespace

TEST(CerchioCritico, FileFormHasTheFixedSizeAndOffsets) {
    CerchioCritico c = RecordCompleto();
    auto b = Scrivi(c);
    // The fixed part is 401 bytes. Each vertex adds 16, each matrix column 80 (10 rows of one
    // double) and each item 240 (10 rows of three doubles): 401 + 48 + 320 + 480 = 1249.
    ASSERT_EQ(b.size(), 401u + 16 * 3 + 80 * 4 + 240 * 2);
    EXPECT_EQ(I32At(b, 0), 1);
    EXPECT_EQ(F64At(b, 4), 1.5);
    EXPECT_EQ(F64At(b, 20), 12.25);
    EXPECT_EQ(I32At(b, 28), 3);         // vertex count
    const size_t d = 48;                // the vertices shift what follows
    EXPECT_EQ(F64At(b, d + 32), 0.0);   // estremoIniziale x
    EXPECT_EQ(I32At(b, d + 64), 25);    // numeroStrisce
    EXPECT_EQ(I32At(b, d + 96), -2);    // modoGenerazione
    EXPECT_EQ(I32At(b, d + 116 + 12), 105);  // stato[3]
    // This single byte puts the integers after it at odd offsets, so the record cannot be read by
    // overlaying an aligned struct.
    EXPECT_EQ(b[d + 156], 1);           // inFalda, one byte
    EXPECT_EQ(I32At(b, d + 157), 1);    // numeroInterventi
    EXPECT_EQ(I32At(b, d + 201), 1);    // caso
    EXPECT_EQ(I32At(b, d + 205), 2);    // sisma
    EXPECT_EQ(I32At(b, d + 233), 4);    // n
    EXPECT_EQ(I32At(b, d + 237), 2);    // m
    EXPECT_EQ(F64At(b, d + 321), 200.0);  // valoriMetodo2[0]
    // The matrix starts at d + 401 and takes 320 bytes, so this is its last double. The stored
    // value is computed as 9 + 3 / 10.0, hence the comparison with rounding tolerance.
    EXPECT_DOUBLE_EQ(F64At(b, d + 401 + 80 * 4 - 8), 9.3);  // fs[9][3]
    // Items follow the matrix, 48 bytes per row: skip 9 rows, one item of 24 bytes, then the 8
    // bytes of ascissa. The value is 1000 * 9.
    EXPECT_EQ(F64At(b, d + 401 + 320 + 48 * 9 + 24 + 8), 9000.0);  // elementi[9][1].forza
}

TEST(CerchioCritico, RoundTripIsExactAndTruncationFailsCleanly) {
    CerchioCritico c = RecordCompleto();
    auto b = Scrivi(c);

    CerchioCritico letto;
    BinReader r(b.data(), b.size());
    ASSERT_EQ(letto.Leggi(r, RELEASE), 1);
    EXPECT_EQ(r.Rimasti(), 0u);
    AttendiUguali(c, letto);
    // Writing the record again also covers the stored fields that AttendiUguali leaves out.
    EXPECT_EQ(Scrivi(letto), b);

    // Every shorter stream fails and leaves the target record untouched.
    CerchioCritico bersaglio;
    bersaglio.tipo = 3;
    bersaglio.raggio = 7.0;
    // The same target takes every failed read, from 0 bytes up to one short of the full size, so a
    // partial change made by any of them would survive to the checks after the loop. Leggi may
    // therefore alter the record only once everything has been read.
    for (size_t k = 0; k < b.size(); ++k) {
        BinReader rk(b.data(), k);
        ASSERT_EQ(bersaglio.Leggi(rk, RELEASE), 0) << k;
        EXPECT_FALSE(rk.Ok());
    }
    EXPECT_EQ(bersaglio.tipo, 3);
    EXPECT_EQ(bersaglio.raggio, 7.0);
    EXPECT_EQ(bersaglio.fs, nullptr);
    EXPECT_EQ(bersaglio.polilinea.NumeroVertici(), 0);
}

TEST(CerchioCritico, ImplausibleCountsAreRefusedBeforeAllocating) {
    CerchioCritico c;
    c.tipo = 0;
    auto b = Scrivi(c);
    ASSERT_EQ(b.size(), 401u);
    struct Caso {
        size_t offset;
        // With no vertices the counts lie at 28 (vertices), 233 (n) and 237 (m). 0x10000000 items
        // of 240 bytes make 15 * 2^32, which is 0 in 32-bit arithmetic, so a size check must be
        // done in a wider type.
        int32_t valore;
    } casi[] = {{28, 0x7fffffff}, {28, -1}, {233, 0x7fffffff}, {233, -4}, {237, 0x10000000}, {237, -1}};
    for (const Caso& k : casi) {
        auto guasto = b;
        PutI32(guasto, k.offset, k.valore);
        CerchioCritico t;
        BinReader r(guasto.data(), guasto.size());
        EXPECT_EQ(t.Leggi(r, RELEASE), 0) << k.offset << " " << k.valore;
        EXPECT_EQ(t.fs, nullptr);
        EXPECT_EQ(t.elementi, nullptr);
    }
}

TEST(CerchioCritico, EmptyMatrixAndItemsStayAbsent) {
    CerchioCritico c;
    c.raggio = 20;
    auto b = Scrivi(c);
    EXPECT_EQ(b.size(), 401u);
    // Reading over a full record must drop its old arrays and vertices; counts of zero leave null
    // pointers, not empty allocations.
    CerchioCritico t = RecordCompleto();  // its arrays must go
    BinReader r(b.data(), b.size());
    ASSERT_EQ(t.Leggi(r, RELEASE), 1);
    EXPECT_EQ(t.fs, nullptr);
    EXPECT_EQ(t.elementi, nullptr);
    EXPECT_EQ(t.polilinea.NumeroVertici(), 0);
    EXPECT_EQ(t.raggio, 20.0);
}

TEST(CerchioCritico, OlderReleasesAreRead) {
    // Up to 20140701 tipo is one byte: a spiral record 3 bytes shorter.
    {
        CerchioCritico c;
        c.tipo = 3;
        c.raggio = 1.08;
        auto b = Scrivi(c);
        // Dropping three of the four bytes of tipo leaves one, overwritten next with the type;
        // centro then starts at offset 1 and the record is 398 bytes long.
        std::vector<uint8_t> vecchio(b.begin() + 3, b.end());
        vecchio[0] = 3;
        CerchioCritico t;
        BinReader r(vecchio.data(), vecchio.size());
        ASSERT_EQ(t.Leggi(r, 20140701), 1);
        EXPECT_TRUE(t.TipoSpirale());
        EXPECT_EQ(t.raggio, 1.08);
        EXPECT_EQ(r.Rimasti(), 0u);
        // The next release reads four bytes.
        CerchioCritico u;
        BinReader r2(b.data(), b.size());
        ASSERT_EQ(u.Leggi(r2, 20140702), 1);
        EXPECT_TRUE(u.TipoSpirale());
    }
    // Up to 20180225 the case is stored plus 1001.
    {
        CerchioCritico c;
        // The writer stores the number as it is, so 1002 stands for an old file's value: 1002 -
        // 1001 = 1. One release later the stored 1 is taken unchanged.
        c.caso = 1002;
        auto b = Scrivi(c);
        CerchioCritico t;
        BinReader r(b.data(), b.size());
        ASSERT_EQ(t.Leggi(r, 20180225), 1);
        EXPECT_EQ(t.caso, 1);
        c.caso = 1;
        b = Scrivi(c);
        BinReader r2(b.data(), b.size());
        ASSERT_EQ(t.Leggi(r2, 20180226), 1);
        EXPECT_EQ(t.caso, 1);
    }
    // Up to 20191111 one block of m items is shared by every method, each
    // of which gets its own copy.
    {
        CerchioCritico c;
        c.numeroElementi = 2;
        auto b = Scrivi(c);
        // Keeps just the fixed part, whatever the writer put after it for the two items, so that
        // the old shared block can be appended by hand.
        b.resize(401);
        // Two items as ascissa, forza, utilizzo: 48 bytes in all, where the later layout needs 480
        // for ten methods.
        const double voci[6] = {3.0, 50.0, 0.25, 8.0, 70.0, 0.5};
        for (double v : voci) {
            uint8_t x[8];
            std::memcpy(x, &v, 8);
            b.insert(b.end(), x, x + 8);
        }
        CerchioCritico t;
        BinReader r(b.data(), b.size());
        ASSERT_EQ(t.Leggi(r, 20191111), 1);
        EXPECT_EQ(r.Rimasti(), 0u);
        ASSERT_NE(t.elementi, nullptr);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(t.elementi[i][1].forza, 70.0);
            if (i > 0) {
                EXPECT_NE(t.elementi[i], t.elementi[0]);
            }
        }
        // A write to one method's items must not show in another's, which sharing a single block
        // between the rows would cause.
        t.elementi[0][0].forza = -1;
        EXPECT_EQ(t.elementi[5][0].forza, 50.0);
        // The same bytes under a later release are too short for ten arrays.
        BinReader r2(b.data(), b.size());
        EXPECT_EQ(t.Leggi(r2, 20191112), 0);
    }
}

TEST(CerchioCritico, CopyAndAssignmentAreDeep) {
    CerchioCritico c = RecordCompleto();
    CerchioCritico copia(c);
    AttendiUguali(c, copia);
    EXPECT_NE(copia.fs, c.fs);
    // Comparing the outer pointers is not enough: a copied pointer table could still refer to the
    // source's rows.
    EXPECT_NE(copia.fs[0], c.fs[0]);
    EXPECT_NE(copia.elementi[0], c.elementi[0]);
    copia.fs[2][1] = -5;
    copia.polilinea.Vertice(0) = PuntoR(99, 99);
    EXPECT_DOUBLE_EQ(c.fs[2][1], 2.1);
    EXPECT_EQ(c.polilinea.Vertice(0), PuntoR(0, 10));

    CerchioCritico altro;
    altro.colonneFS = 1;
    altro.AllocaRisultati();
    altro = c;  // the target's own arrays are released first (no leak under the sanitizers)
    AttendiUguali(c, altro);
    EXPECT_EQ(altro.sisma, 2);
    EXPECT_EQ(altro.versoSismaVerticale, -1);
    const CerchioCritico& stesso = altro;
    // Source and target are the same object here, so releasing the target's arrays before copying
    // would destroy the data to be copied.
    altro = stesso;
    AttendiUguali(c, altro);

    c.Libera();
    EXPECT_EQ(c.fs, nullptr);
    EXPECT_EQ(c.elementi, nullptr);
    EXPECT_EQ(c.polilinea.NumeroVertici(), 0);
}

// The second argument selects the set of case names, and 0 names no case. The seismic part is
// independent of it: with 0 the description still reads "--- * sisma H". A case number without a
// name, such as 7, gives an empty short form but "---" as its name.
TEST(CerchioCritico, CaseTexts) {
    CerchioCritico c;
    EXPECT_EQ(DescrizioneCasoSuperficie(c, 0), " [---]");
    EXPECT_EQ(SiglaCasoSuperficie(c, 0), "");
    EXPECT_EQ(SiglaCasoSuperficie(c, 2), "[PC]");
    c.caso = 1;
    c.sisma = 1;
    c.versoSismaVerticale = 1;
    EXPECT_EQ(SiglaCasoSuperficie(c, 1), "[A2M2]");
    EXPECT_EQ(DescrizioneCasoSuperficie(c, 2), " [caso A2M2 * sisma H + V]");
    c.versoSismaVerticale = -1;
    EXPECT_EQ(NomeSismaSuperficie(c), "H - V");
    c.versoSismaVerticale = 0;
    EXPECT_EQ(DescrizioneCasoSuperficie(c, 2), " [caso A2M2 * sisma H]");
    EXPECT_EQ(DescrizioneCasoSuperficie(c, 0), " [--- * sisma H]");
    c.caso = 7;
    EXPECT_EQ(SiglaCasoSuperficie(c, 2), "");
    EXPECT_EQ(NomeCasoSuperficie(c, 2), "---");
}

// Rows that live in a table: a move within the table hands them over, a
// copy out of it owns its own, and either writes the same bytes.
TEST(CerchioCritico, RowsInATableMoveWithTheRecordAndCopiesOwnTheirs) {
    TabellaRisultati t;
    ASSERT_EQ(t.Aggiungi(RecordCompleto()), 0);
    const std::vector<uint8_t> prima = Scrivi(t[0]);
    EXPECT_EQ(prima, Scrivi(RecordCompleto()));
    ASSERT_EQ(t.Aggiungi(CerchioCritico()), 1);
    // After the move the source row must no longer hold the matrix, otherwise two rows of the
    // table would refer to the same one.
    t[1] = std::move(t[0]);
    EXPECT_EQ(t[0].fs, nullptr);
    EXPECT_EQ(Scrivi(t[1]), prima);
    CerchioCritico copia = t[1];
    EXPECT_NE(copia.fs[0], t[1].fs[0]);
    // Changing the row and then emptying the table shows that the copy depends on neither: it
    // still writes the original bytes.
    t[1].fs[3][1] = -1.0;
    t.Svuota();
    EXPECT_EQ(Scrivi(copia), prima);
    // New rows for a record already in a table are zero, the matrix kept
    // when only the items are made again.
    ASSERT_EQ(t.Aggiungi(copia), 0);
    // The count goes up from 2 to 3 before the items are made again, so index 2 checked below
    // exists only in the new rows.
    t[0].numeroElementi = 3;
    ASSERT_EQ(t[0].AllocaElementi(), 1);
    EXPECT_EQ(t[0].fs[3][1], copia.fs[3][1]);
    EXPECT_EQ(t[0].elementi[2][2].forza, 0.0);
}
