/*
 * Checks the program's error records from adding to display. AggiungiErrore puts a code, a
 * category, a value and up to four integer arguments in the flat array ListaErrori or, with
 * ModoListaErrori at 1, in the ElencoErrori list; ScriviErrori and LeggiErrori carry the flat form
 * through bytes, and RinumeraSuperficiErrori rewrites the surface numbers in either store. The
 * text comes from a table loaded for the current Lingua, with the arguments put in its
 * placeholders. Stores, table, language and window hooks are globals, so tests reset what they
 * touch, and the language must be set before the table is loaded.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "AiutiTest.h"
#include "U_errori.h"
#include "Dati.h"
#include "Ze_lingua.h"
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
        // A hook left set would make a later ChiudiFinestraErrori call this test's lambda; null
        // stands for no window.
        DistruggiFinestraErrori = nullptr;
    }
};

// At file scope, so the hooks' lambdas reach it without a capture. The last test counts window
// refreshes with it too.
int finestreDistrutte = 0;

}  // namespace

TEST_F(Errori, FlatArrayGrowsAndIsCleared) {
    AggiungiErrore(1101, 3, 0);
    AggiungiErrore(1105, 0, -1, 7, 3);
    // After code, category and value come the arguments; those left out, as in the first call, are
    // stored as -1 just like the ones written here.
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
    // Each record takes seven 32-bit integers, 28 bytes: the code at offset 0 and the four
    // arguments at 12, 16, 20 and 24. The second record's second argument is therefore at 28 + 16.
    // No count is written, which is why LeggiErrori has to be given one.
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
        // Every length from 0 to 55 is tried. At 28 the first record is whole and the second
        // absent, and still nothing may be replaced.
        BinReader rk(b.data(), k);
        ASSERT_EQ(LeggiErrori(rk, 2), 0) << k;
        ASSERT_EQ(NumeroErrori, 2);
    }
    BinReader rn(b.data(), b.size());
    EXPECT_EQ(LeggiErrori(rn, -1), 0);
    BinReader rg(b.data(), b.size());
    // 28 bytes times 1 << 30 is 7 times 2^32, which wraps to 0 in 32 bits; a size check done in
    // that width would let this count through.
    EXPECT_EQ(LeggiErrori(rg, 1 << 30), 0);
    EXPECT_EQ(NumeroErrori, 2);
    EXPECT_EQ(ListaErrori[1].argomenti[0], 7);

    BinReader r0(b.data(), 0);
    // A count of zero needs no bytes and succeeds. Unlike the failures above, it replaces the
    // array, leaving it empty.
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
    // In this mode the arguments sit in a list belonging to the entry, with -1 in the unused
    // places.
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
    // Changing the original after appending it shows whether storage is shared: the stored entry
    // must still hold 2.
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

// ---------------------------------------------------------------------------
// Error texts.

namespace {

// Starts from an empty table in Italian and puts the language back.
class TestiErroreTest : public Errori {
protected:
    void SetUp() override {
        Errori::SetUp();
        for (std::string& t : TestiErrore) t.clear();
        Lingua = 0;
    }
    void TearDown() override {
        // The language goes first because CaricaMessaggiErrore picks its texts by Lingua.
        Lingua = 0;
        CaricaMessaggiErrore();
        Errori::TearDown();
    }
};

// Builds a record without going through the stores. Arguments not given keep the record's default,
// and nothing checks the bounds, so no more than four may be passed.
RecordErrore Voce(int codice, int categoria, std::initializer_list<int> argomenti) {
    RecordErrore e;
    e.codice = codice;
    e.categoria = categoria;
    int k = 0;
    for (int a : argomenti) e.argomenti[k++] = a;
    return e;
}

}  // namespace

TEST_F(TestiErroreTest, TablesInBothLanguages) {
    struct Caso {
        int codice;
        const char* italiano;
        const char* inglese;
    } casi[] = {
        {1100, "", ""},
        {1101, "Verifica non soddisfatta", "verification not satisfied"},
        {1102, "Superficie iperstabile : cerchio %d", "Surface hyper-stable : surface %d"},
        {1103, "Convergenza non raggiunta [cerchio  %d]", "Convergence not achieved [surface  %d]"},
        {1104, "Superficie non calcolabile [cerchio  %d]", "Surface incalculable [surface  %d]"},
        {1105, "Lunghezza base striscia non corretta [cerchio  %d - striscia  %d]",
         "Length base slice incorrect [surface  %d - slice  %d]"},
        {1106, "Area striscia inammissibile", "Area slice  inadmissible"},
        {1107, "Costruzione superficie impossibile [cerchio %d]", "It is impossible to make the surface [surface %d]"},
        {1108, "Diagrammi resistenza paratia non valutabili. Controllare definizione profilo topografico",
         "It is impossible evaluating diagram of strength. Check ground level"},
    };
    CaricaMessaggiErrore();
    for (const Caso& c : casi) EXPECT_EQ(*FormatoErrore(c.codice), c.italiano) << c.codice;
    EXPECT_EQ(*FormatoErrore(1109), "Coefficiente di sicurezza non valutabile : cerchio %d");

    // English replaces all ten, 1109 included, over Italian or over an
    // empty table; Italian afterwards replaces all ten again.
    Lingua = 1;
    CaricaMessaggiErrore();
    for (const Caso& c : casi) EXPECT_EQ(*FormatoErrore(c.codice), c.inglese) << c.codice;
    EXPECT_EQ(*FormatoErrore(1109), "Safety factor not assessable : surface %d");
    for (std::string& t : TestiErrore) t.clear();
    CaricaMessaggiErroreInglese();
    EXPECT_EQ(*FormatoErrore(1109), "Safety factor not assessable : surface %d");
    Lingua = 0;
    CaricaMessaggiErrore();
    for (const Caso& c : casi) EXPECT_EQ(*FormatoErrore(c.codice), c.italiano) << c.codice;
    EXPECT_EQ(*FormatoErrore(1109), "Coefficiente di sicurezza non valutabile : cerchio %d");

    // Codes 1100 to 1199 map to places 0 to 99 of the table. Outside them the result is null, not
    // an empty text, so a caller must check it before dereferencing; 1199 is inside and merely
    // empty.
    EXPECT_EQ(FormatoErrore(1099), nullptr);
    EXPECT_EQ(FormatoErrore(1200), nullptr);
    EXPECT_EQ(*FormatoErrore(1199), "");
}

TEST_F(TestiErroreTest, NewProjectLoadsTheTextsOfTheCurrentLanguage) {
    Lingua = 1;
    // SetUp emptied the table, so the text checked below can only come from this call.
    NuovoLavoro();
    EXPECT_EQ(*FormatoErrore(1101), "verification not satisfied");
}

TEST_F(TestiErroreTest, EntryTextsAndColours) {
    CaricaMessaggiErrore();
    struct Caso {
        RecordErrore voce;
        const char* testo;
        // 255 goes with categories 2 and 3, 0 with categories 0 and 1. A code outside the table
        // gives 0 whatever its category, as 1050 with category 3 shows.
        int colore;
    } casi[] = {
        {Voce(1103, 1, {12}), "Convergenza non raggiunta [cerchio  12]", 0},
        {Voce(1105, 0, {7, 3}), "Lunghezza base striscia non corretta [cerchio  7 - striscia  3]", 0},
        {Voce(1101, 3, {}), "Verifica non soddisfatta", 255},
        {Voce(1101, 1, {}), "Verifica non soddisfatta", 0},
        {Voce(1108, 2, {}), "Diagrammi resistenza paratia non valutabili. Controllare definizione profilo topografico",
         255},
        {Voce(1050, 3, {}), "Errore sconosciuto", 0},
        {Voce(1100, 2, {}), "", 255},
        // Entries read back from a damaged results file: a code past the
        // table, fewer arguments than placeholders, more than there are.
        {Voce(1250, 3, {1, 2}), "Errore sconosciuto", 0},
        {Voce(-7, 0, {}), "Errore sconosciuto", 0},
        {Voce(1105, 0, {7}), "Lunghezza base striscia non corretta [cerchio  7 - striscia  ?]", 0},
        {Voce(1102, 0, {}), "Superficie iperstabile : cerchio ?", 0},
        {Voce(1102, 0, {4, 5, 6, 7}), "Superficie iperstabile : cerchio 4", 0},
        // An absent argument before a present one still counts as given.
        {Voce(1105, 0, {-1, 3}), "Lunghezza base striscia non corretta [cerchio  -1 - striscia  3]", 0},
    };
    for (const Caso& c : casi) {
        // Starts at a value no case expects, so a call that leaves the colour unwritten is caught.
        int colore = -1;
        EXPECT_EQ(TestoVoceErrore(c.voce, &colore), c.testo);
        EXPECT_EQ(colore, c.colore) << c.testo;
    }
    Lingua = 1;
    // The table still holds the Italian texts, yet the answer is English: this text is chosen by
    // Lingua at the moment of the call.
    EXPECT_EQ(TestoVoceErrore(Voce(1250, 0, {})), "Unknown error");
}

TEST_F(TestiErroreTest, EntriesOfTheListByIndexAndLongTextsCut) {
    CaricaMessaggiErrore();
    AggiungiErrore(1103, 2, 0, 12);
    int colore = 0;
    EXPECT_EQ(TestoErrore(0, &colore), "Convergenza non raggiunta [cerchio  12]");
    EXPECT_EQ(colore, 255);
    EXPECT_EQ(TestoErrore(1, &colore), "Errore sconosciuto");
    EXPECT_EQ(TestoErrore(-1, &colore), "Errore sconosciuto");
    EXPECT_EQ(colore, 0);

    // Place 50 belongs to code 1150. The finished text is cut to 511 bytes.
    TestiErrore[50] = std::string(600, 'x') + " %d";
    EXPECT_EQ(TestoVoceErrore(Voce(1150, 0, {1})).size(), 511u);
    TestiErrore[50] = std::string(510, 'x') + "\xc3\xa8";  // a two-byte character across the limit
    // 510 letters and a two-byte character make 512 bytes. Cutting at 511 would leave half a
    // character, so the whole character goes and 510 bytes remain.
    EXPECT_EQ(TestoVoceErrore(Voce(1150, 0, {})).size(), 510u);
    TestiErrore[50].clear();
}

// The surfaces the entries name follow the results table's new order; an
// entry of a surface the table dropped goes, one naming no record stays as
// it is, and so does one naming no surface (-1). Both stores; the open
// window is shown again only when a number changed.
TEST_F(Errori, EntriesFollowTheSurfacesThroughASortOrACut) {
    int aggiornamenti = 0;
    AggiornaFinestraErrori = [] { ++finestreDistrutte; };
    struct Caso {
        const char* nome;
        // Records count from 0, surface numbers from 1. With {2, 0} out of 4 old records, surface
        // 3 (record 2) becomes 1 and surface 1 becomes 2; surfaces 2 and 4 are dropped, and 9
        // names no record, so it stays.
        std::vector<int> ordine;  // new place k holds old record ordine[k]
        int vecchie;
        std::vector<int> prima, dopo;  // first arguments; -2: the entry goes
    };
    const Caso casi[] = {
        {"a whole permutation", {2, 0, 1}, 3, {1, 2, 3, -1}, {2, 3, 1, -1}},
        {"the identity", {0, 1, 2}, 3, {3, 1}, {3, 1}},
        {"records dropped", {2, 0}, 4, {1, 2, 3, 4, 9}, {2, -2, 1, -2, 9}},
    };
    for (const int modo : {0, 1}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (modo ? ", list mode" : ""));
            ModoListaErrori = modo;
            PulisciErrori();
            // The index is stored as the entry's value, so the entries left can be told apart and
            // their order checked.
            for (size_t i = 0; i < c.prima.size(); ++i)
                AggiungiErrore(1103, 2, static_cast<int>(i), c.prima[i], 7);
            finestreDistrutte = 0;
            RinumeraSuperficiErrori(c.ordine, c.vecchie);
            std::vector<int> attesi, valori;
            for (size_t i = 0; i < c.dopo.size(); ++i)
                if (c.dopo[i] != -2) attesi.push_back(c.dopo[i]), valori.push_back(static_cast<int>(i));
            std::vector<int> letti, letteValori;
            if (modo) {
                for (int i = 0; i < ElencoErrori.count; ++i) {
                    letti.push_back(ElencoErrori.items[i].elementi.items[0]);
                    letteValori.push_back(ElencoErrori.items[i].valore);
                    EXPECT_EQ(ElencoErrori.items[i].elementi.items[1], 7);
                }
            } else {
                for (int i = 0; i < NumeroErrori; ++i) {
                    letti.push_back(ListaErrori[i].argomenti[0]);
                    letteValori.push_back(ListaErrori[i].valore);
                    EXPECT_EQ(ListaErrori[i].argomenti[1], 7);  // the slice stays
                }
            }
            EXPECT_EQ(letti, attesi);
            EXPECT_EQ(letteValori, valori);
            // One refresh for each renumbering, however many entries it changed, and none for the
            // identity.
            EXPECT_EQ(finestreDistrutte, c.prima == c.dopo ? 0 : 1);
            aggiornamenti += finestreDistrutte;
        }
    }
    // Two of the three cases change something, and each runs in both modes.
    EXPECT_EQ(aggiornamenti, 4);
    // TearDown resets only DistruggiFinestraErrori, so this hook has to be cleared here.
    AggiornaFinestraErrori = nullptr;
}
