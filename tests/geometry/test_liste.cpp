/*
 * Checks the list template Lista with numbers, points, fixed-size records and a type that brings
 * its own copy function. A central theme is ownership: a list either owns its block or, with
 * esterno set to 1, shares one that belongs to somebody else and must neither free nor change it.
 * The other tests cover searching, removal, resizing and the stream form, which is a count
 * followed by the items. The counter copieFatte is the one piece of state that outlives a test, so
 * the test using it resets it first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Pl_types.h"
#include "U_liste.h"
#include "Ze_stream.h"

namespace {

// Turns the list into a vector so that one comparison covers both count and contents.
template <typename T>
std::vector<T> Valori(const Lista<T>& l) {
    return std::vector<T>(l.items, l.items + l.count);
}

template <typename T>
Lista<T> Crea(std::initializer_list<T> v) {
    Lista<T> l;
    for (const T& x : v) l.Aggiungi(x);
    return l;
}

// A fixed-size record streamed as its memory image, like a drawing caption.
struct Didascalia280 {
    char testo[272];
    int32_t pagina;
    int32_t figura;
};
// Records are streamed as they lie in memory, so a new field or padding would change the stream:
// 272 + 4 + 4 = 280 leaves no gaps.
static_assert(sizeof(Didascalia280) == 280);

// A record whose copy into the list is customised (as an error entry that
// hands its own lists over).
struct Voce {
    int codice;
    int copie;
};
int copieFatte = 0;
// The list header comes before this function, so the template finds it through the namespace of
// its argument type. It must stay in the same namespace as Voce.
void CopiaElementoLista(Voce& d, const Voce& s) {
    d.codice = s.codice;
    d.copie = s.copie + 1;
    ++copieFatte;
}

}  // namespace

TEST(Lista, AppendCountsAndSizedConstruction) {
    Lista<int> l;
    EXPECT_TRUE(l.Vuota());
    EXPECT_EQ(l.items, nullptr);
    EXPECT_EQ(l.esterno, 0);
    for (int i = 1; i <= 100; ++i) ASSERT_EQ(l.Aggiungi(i * 10), i);
    EXPECT_EQ(*l.Elemento(99), 1000);
    EXPECT_FALSE(l.Vuota());

    Lista<double> zeri(3);
    ASSERT_EQ(zeri.count, 3);
    EXPECT_EQ(Valori(zeri), (std::vector<double>{0, 0, 0}));
    // A size of 0 allocates nothing, just like default construction.
    Lista<double> nessuno(0);
    EXPECT_EQ(nessuno.items, nullptr);

    // Appending an item of the list itself survives the reallocation.
    Lista<double> d = Crea<double>({1.5});
    for (int i = 0; i < 20; ++i) d.Aggiungi(*d.Elemento(0));
    EXPECT_EQ(*d.Ultimo(), 1.5);

    Lista<TPoint> punti;
    EXPECT_EQ(punti.Aggiungi(TPoint(1, 2)), 1);
    EXPECT_EQ(punti.Elemento(0)->y, 2);
}

TEST(Lista, CopyAndAssignmentOwnOrShareTheBlock) {
    Lista<int> a = Crea<int>({1, 2, 3});
    Lista<int> b(a);
    EXPECT_NE(b.items, a.items);
    *b.Elemento(0) = 9;
    EXPECT_EQ(*a.Elemento(0), 1);
    Lista<int> c;
    // Assegna returns the list itself, which allows chaining; the second call is a self-assignment
    // and must keep the items.
    c.Assegna(a).Assegna(c);
    EXPECT_EQ(Valori(c), (std::vector<int>{1, 2, 3}));

    // This array lives on the stack and outlasts the lists below. A destructor that freed it
    // despite esterno = 1 would corrupt memory.
    int blocco[3] = {7, 8, 9};
    {
        Lista<int> condivisa;
        condivisa.items = blocco;
        condivisa.count = 3;
        condivisa.esterno = 1;
        {
            // Copying a sharing list gives another sharing list on the same block, not a deep
            // copy.
            Lista<int> copia(condivisa);
            EXPECT_EQ(copia.items, blocco);
            EXPECT_EQ(copia.esterno, 1);
        }
        Lista<int> assegnata;
        // The target first owns a block of its own, which the assignment must replace with the
        // shared one.
        assegnata.Aggiungi(1);
        assegnata.Assegna(condivisa);
        EXPECT_EQ(assegnata.items, blocco);
        EXPECT_EQ(assegnata.esterno, 1);

        // A change to a sharing list works on a copy of its own: the
        // owner's items are never moved.
        EXPECT_EQ(assegnata.Aggiungi(10), 4);
        EXPECT_NE(assegnata.items, blocco);
        EXPECT_EQ(assegnata.esterno, 0);
        EXPECT_EQ(Valori(assegnata), (std::vector<int>{7, 8, 9, 10}));
        Lista<int> rimossa(condivisa);
        // Removal would shift the remaining items down in place; blocco[0] still being 7 shows
        // that it worked on a private copy.
        EXPECT_EQ(rimossa.Elimina(0), 2);
        EXPECT_EQ(blocco[0], 7);

        condivisa.Svuota();
        EXPECT_EQ(condivisa.count, 0);
        EXPECT_EQ(condivisa.items, nullptr);
        // Emptying drops the block but leaves the flag at 1.
        EXPECT_EQ(condivisa.esterno, 1);
    }
    EXPECT_EQ(blocco[0], 7);
    EXPECT_EQ(blocco[2], 9);
}

TEST(Lista, SearchesAndUniqueAppend) {
    Lista<int> vuota;
    EXPECT_EQ(vuota.Contiene(1), 0);
    Lista<int> l = Crea<int>({4, 5, 6, 7, 8});
    for (int v : {4, 5, 6, 7, 8}) EXPECT_EQ(l.Contiene(v), 1) << v;  // 6 is the middle item
    EXPECT_EQ(l.Contiene(3), 0);

    int indice = -1, aggiunto = -1;
    // 0 means already present, otherwise the new count comes back. The index is reported in both
    // cases, and both output pointers may be left out.
    EXPECT_EQ(l.AggiungiUnico(6, &indice, &aggiunto), 0);
    EXPECT_EQ(indice, 2);
    EXPECT_EQ(aggiunto, 0);
    EXPECT_EQ(l.AggiungiUnico(9, &indice, &aggiunto), 6);
    EXPECT_EQ(indice, 5);
    EXPECT_EQ(aggiunto, 1);
    EXPECT_EQ(l.AggiungiUnico(10), 7);
    EXPECT_EQ(l.AggiungiUnico(10), 0);
}

TEST(Lista, RemoveResizeAndDuplicates) {
    Lista<double> l = Crea<double>({1, 2, 3});
    // An index outside the list removes nothing and returns the unchanged count.
    EXPECT_EQ(l.Elimina(-1), 3);
    EXPECT_EQ(l.Elimina(1), 2);
    EXPECT_EQ(Valori(l), (std::vector<double>{1, 3}));
    Lista<double> vuota;
    EXPECT_EQ(vuota.Elimina(0), 0);
    Lista<double> una = Crea<double>({5});
    EXPECT_EQ(una.Elimina(0), 0);
    EXPECT_EQ(una.items, nullptr);

    l.Ridimensiona(4);
    EXPECT_EQ(Valori(l), (std::vector<double>{1, 3, 0, 0}));
    double* prima = l.items;
    l.Ridimensiona(4);
    // Resizing to the current count keeps the block, so pointers into it stay valid.
    EXPECT_EQ(l.items, prima);
    l.Ridimensiona(1);
    l.Ridimensiona(3);  // the items that come back are zero again
    EXPECT_EQ(Valori(l), (std::vector<double>{1, 0, 0}));

    Lista<int> d = Crea<int>({3, 1, 3, 2, 1});
    int paralleli[5] = {10, 11, 12, 13, 14};
    // The first occurrence stays, unlike in LPointR::EliminaDoppi. Indices 0, 1 and 3 survive, and
    // the parallel array is compacted in step to 10, 11, 13.
    EXPECT_EQ(d.EliminaDoppi(paralleli), 3);
    EXPECT_EQ(Valori(d), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(paralleli[0], 10);
    EXPECT_EQ(paralleli[1], 11);
    EXPECT_EQ(paralleli[2], 13);
    Lista<int> tutti = Crea<int>({4, 4, 4});
    EXPECT_EQ(tutti.EliminaDoppi(), 1);
    Lista<int> niente;
    EXPECT_EQ(niente.EliminaDoppi(), 0);
}

TEST(Lista, CustomItemCopy) {
    copieFatte = 0;
    Lista<Voce> l;
    l.Aggiungi(Voce{7, 0});
    l.Aggiungi(Voce{8, 0});
    // Exactly one custom copy for each append: moving the first item when the list grows must not
    // go through the copy function again.
    EXPECT_EQ(copieFatte, 2);
    EXPECT_EQ(l.Elemento(1)->codice, 8);
    EXPECT_EQ(l.Elemento(1)->copie, 1);
}

TEST(Lista, StreamFormOfDoubles) {
    Lista<double> l = Crea<double>({1.5, -2.0});
    BinWriter w;
    EXPECT_EQ(l.Scrivi(w), 1);
    const auto& b = w.Buffer();
    // 4 bytes of count and 2 * 8 bytes of items, so the second item starts at offset 12.
    ASSERT_EQ(b.size(), 20u);
    EXPECT_EQ(b[0], 2);
    double x;
    std::memcpy(&x, b.data() + 12, 8);
    EXPECT_EQ(x, -2.0);

    Lista<double> letta = Crea<double>({9});
    BinReader r(b.data(), b.size());
    EXPECT_EQ(letta.Leggi(r), 1);
    EXPECT_EQ(Valori(letta), (std::vector<double>{1.5, -2.0}));

    const uint8_t zero[4] = {0, 0, 0, 0};
    BinReader rz(zero, 4);
    // A count of zero is a successful read that releases the old items.
    EXPECT_EQ(letta.Leggi(rz), 1);
    EXPECT_EQ(letta.count, 0);
    EXPECT_EQ(letta.items, nullptr);
}

TEST(Lista, ReaderRejectsShortOrCorruptStreams) {
    Lista<double> l = Crea<double>({1, 2});
    BinWriter w;
    l.Scrivi(w);
    std::vector<uint8_t> corto(w.Buffer().begin(), w.Buffer().end() - 3);
    // The count claims 2^31 - 1 items while 8 bytes follow, room for a single double.
    std::vector<uint8_t> enorme = {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<uint8_t> negativo = {0xFF, 0xFF, 0xFF, 0xFF};
    std::vector<uint8_t> vuoto;
    for (const auto* dati : {&corto, &enorme, &negativo, &vuoto}) {
        // Starts with an item so that a failed read is seen to empty the list and not to leave old
        // data behind.
        Lista<double> letta = Crea<double>({9});
        BinReader r(dati->data(), dati->size());
        EXPECT_EQ(letta.Leggi(r), 0);
        EXPECT_EQ(letta.count, 0);
        EXPECT_EQ(letta.items, nullptr);
    }
}

TEST(Lista, FixedRecordsStreamWhole) {
    // Sized construction zeroes the records, so the fields not set below are defined when they are
    // written out.
    Lista<Didascalia280> l(2);
    std::strcpy(l.Elemento(0)->testo, "Sezione A");
    l.Elemento(1)->pagina = 3;
    BinWriter w;
    l.Scrivi(w);
    ASSERT_EQ(w.Buffer().size(), 4u + 2 * 280u);
    Lista<Didascalia280> letta;
    BinReader r(w.Buffer().data(), w.Buffer().size());
    EXPECT_EQ(letta.Leggi(r), 1);
    ASSERT_EQ(letta.count, 2);
    EXPECT_STREQ(letta.Elemento(0)->testo, "Sezione A");
    EXPECT_EQ(letta.Elemento(1)->pagina, 3);

    // Two captions announced, one present.
    BinReader corto(w.Buffer().data(), 4 + 280);
    // The list still holds two captions from the read above. The failure clears them and does not
    // keep the one complete caption.
    EXPECT_EQ(letta.Leggi(corto), 0);
    EXPECT_EQ(letta.count, 0);
}
