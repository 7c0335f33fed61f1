#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "AiutiTest.h"
#include "U_errori.h"
#include "Ze_stream.h"

namespace {

class Errori : public ::testing::Test {
protected:
    void SetUp() override {
        ModoListaErrori = 0;
        PulisciErrori();
    }
    void TearDown() override {
        ModoListaErrori = 0;
        PulisciErrori();
        DistruggiFinestraErrori = nullptr;
    }
};

int finestreDistrutte = 0;

}  // namespace

TEST_F(Errori, FlatArrayGrowsAndIsCleared) {
    AggiungiErrore(1101, 3, 0);
    AggiungiErrore(1105, 0, -1, 7, 3);
    AggiungiErrore(1108, 2, -1, -1, -1, -1, -1);
    ASSERT_EQ(NumeroErrori, 3);
    EXPECT_EQ(ElencoErrori.count, 0);
    EXPECT_EQ(ListaErrori[0].codice, 1101);
    EXPECT_EQ(ListaErrori[0].categoria, 3);
    EXPECT_EQ(ListaErrori[0].argomenti[0], -1);
    EXPECT_EQ(ListaErrori[1].argomenti[0], 7);
    EXPECT_EQ(ListaErrori[1].argomenti[1], 3);
    EXPECT_EQ(ListaErrori[1].argomenti[2], -1);
    EXPECT_EQ(ListaErrori[2].valore, -1);
    PulisciErrori();
    EXPECT_EQ(NumeroErrori, 0);
    EXPECT_EQ(ListaErrori, nullptr);
    PulisciErrori();  // on an empty list too
    EXPECT_EQ(NumeroErrori, 0);
}

TEST_F(Errori, ResultsFileFormRoundTripsAndChecksItsCount) {
    AggiungiErrore(1103, 1, 0, 12);
    AggiungiErrore(1105, 0, 0, 7, 3);
    BinWriter w;
    ASSERT_EQ(ScriviErrori(w), 1);
    auto b = w.Buffer();
    ASSERT_EQ(b.size(), 2u * 28);
    EXPECT_EQ(I32At(b, 0), 1103);
    EXPECT_EQ(I32At(b, 12), 12);
    EXPECT_EQ(I32At(b, 24), -1);
    EXPECT_EQ(I32At(b, 28), 1105);
    EXPECT_EQ(I32At(b, 28 + 16), 3);

    PulisciErrori();
    BinReader r(b.data(), b.size());
    ASSERT_EQ(LeggiErrori(r, 2), 1);
    ASSERT_EQ(NumeroErrori, 2);
    BinWriter w2;
    ScriviErrori(w2);
    EXPECT_EQ(w2.Buffer(), b);

    // A count larger than the bytes, a negative count and every short
    // stream fail and leave the array as it was.
    for (size_t k = 0; k < b.size(); ++k) {
        BinReader rk(b.data(), k);
        ASSERT_EQ(LeggiErrori(rk, 2), 0) << k;
        ASSERT_EQ(NumeroErrori, 2);
    }
    BinReader rn(b.data(), b.size());
    EXPECT_EQ(LeggiErrori(rn, -1), 0);
    BinReader rg(b.data(), b.size());
    EXPECT_EQ(LeggiErrori(rg, 1 << 30), 0);
    EXPECT_EQ(NumeroErrori, 2);
    EXPECT_EQ(ListaErrori[1].argomenti[0], 7);

    BinReader r0(b.data(), 0);
    EXPECT_EQ(LeggiErrori(r0, 0), 1);
    EXPECT_EQ(NumeroErrori, 0);
}

TEST_F(Errori, ListModeKeepsOwnIntegerLists) {
    ModoListaErrori = 1;
    AggiungiErrore(1102, 0, 0, 5);
    AggiungiErrore(1105, 0, 0, 7, 3);
    EXPECT_EQ(NumeroErrori, 0);
    ASSERT_EQ(ElencoErrori.count, 2);
    const cErrore* e = ElencoErrori.Elemento(1);
    EXPECT_EQ(e->codice, 1105);
    ASSERT_EQ(e->elementi.count, 4);
    EXPECT_EQ(e->elementi.items[0], 7);
    EXPECT_EQ(e->elementi.items[1], 3);
    EXPECT_EQ(e->elementi.items[3], -1);
    EXPECT_EQ(e->combinazioni.count, 0);
    EXPECT_NE(ElencoErrori.Elemento(0)->elementi.items, e->elementi.items);

    // Appending a copy gives the copy lists of its own.
    cErrore c;
    c.codice = 1107;
    c.combinazioni.Aggiungi(2);
    ElencoErrori.Aggiungi(c);
    c.combinazioni.items[0] = 99;
    EXPECT_EQ(ElencoErrori.Elemento(2)->combinazioni.items[0], 2);

    PulisciErrori();  // the sanitizer build checks that every list was released
    EXPECT_EQ(ElencoErrori.count, 0);
}

TEST_F(Errori, WindowHookIsCalledWhenSet) {
    ChiudiFinestraErrori();  // no window: nothing happens
    finestreDistrutte = 0;
    DistruggiFinestraErrori = [] { ++finestreDistrutte; };
    ChiudiFinestraErrori();
    EXPECT_EQ(finestreDistrutte, 1);
}
