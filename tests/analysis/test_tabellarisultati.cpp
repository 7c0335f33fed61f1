#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <random>
#include <vector>

#include "Dati.h"
#include "LavoroProva.h"
#include "U_tabellarisultati.h"
#include "Ze_parallelo.h"

namespace {

// A record with `colonne` columns of factors and `voci` items, its values
// made from `chiave`.
CerchioCritico Record(int chiave, int colonne, int voci = 0) {
    CerchioCritico c;
    c.indice = chiave;
    c.colonneFS = colonne;
    c.numeroElementi = voci;
    EXPECT_EQ(c.AllocaRisultati(), 1);
    for (int m = 0; m < CerchioCritico::NumeroMetodi; ++m) {
        for (int k = 0; k < colonne; ++k) c.fs[m][k] = chiave * 100 + m * 10 + k;
        for (int k = 0; k < voci; ++k) c.elementi[m][k].forza = chiave + 0.5 * k;
    }
    return c;
}

// Every value of the record is the one Record(chiave, ...) gave.
void AttendiRecord(const CerchioCritico& c, int chiave) {
    EXPECT_EQ(c.indice, chiave);
    ASSERT_TRUE(c.fs || c.colonneFS == 0);
    for (int m = 0; m < CerchioCritico::NumeroMetodi; ++m) {
        for (int k = 0; k < c.colonneFS; ++k) ASSERT_EQ(c.fs[m][k], chiave * 100 + m * 10 + k) << chiave;
        for (int k = 0; k < c.numeroElementi; ++k) ASSERT_EQ(c.elementi[m][k].forza, chiave + 0.5 * k) << chiave;
    }
}

}  // namespace

TEST(TabellaRisultati, RecordsKeepTheirRowsAsTheTableGrowsAndCopiesOwnTheirs) {
    int32_t conteggio = 0;
    TabellaRisultati t(&conteggio);
    EXPECT_TRUE(t == nullptr);
    EXPECT_FALSE(t);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(t.Aggiungi(Record(i, 1 + i % 4, i % 3)), i);
    EXPECT_EQ(conteggio, 50);
    EXPECT_EQ(t.Numero(), 50);
    EXPECT_TRUE(t);
    for (int i = 0; i < 50; ++i) AttendiRecord(t[i], i);
    // Rows are written in place through the record.
    t[7].fs[2][1] = -3.0;
    EXPECT_EQ(t[7].fs[2][1], -3.0);
    // A copy out of the table owns its values: it outlives the table's
    // changes and does not change the table.
    CerchioCritico copia = t[9];
    copia.fs[0][0] = 1e9;
    EXPECT_EQ(t[9].fs[0][0], 900);
    t.Svuota();
    EXPECT_EQ(conteggio, 0);
    EXPECT_EQ(copia.fs[0][0], 1e9);
    EXPECT_EQ(copia.fs[1][0], 910);
    // A record of the table appended to it, however full the table is.
    ASSERT_EQ(t.Aggiungi(Record(1, 2)), 0);
    for (int i = 1; i < 40; ++i) ASSERT_EQ(t.Aggiungi(t[0]), i);
    for (int i = 0; i < 40; ++i) AttendiRecord(t[i], 1);
}

TEST(TabellaRisultati, SortByAPermutationCarriesTheRowsAndLeavesNoHoles) {
    TabellaRisultati t;
    for (int i = 0; i < 6; ++i) ASSERT_EQ(t.Aggiungi(Record(i, 1 + i, 2)), i);
    // Rows made again for a record leave their old place unused.
    t[3].colonneFS = 7;
    ASSERT_EQ(t[3].AllocaRisultati(), 1);
    EXPECT_EQ(t[3].fs[9][6], 0.0);
    t[3] = Record(3, 7, 2);
    const size_t usati = 10 * (1 + 2 + 3 + 7 + 5 + 6);
    EXPECT_GT(t.ValoriFS(), usati);
    // Record k becomes the old record ordine[k]; the one not named leaves.
    const std::vector<int> ordine = {5, 3, 0, 2, 4};
    ASSERT_TRUE(t.Ordina(ordine));
    ASSERT_EQ(t.Numero(), 5);
    for (int k = 0; k < 5; ++k) AttendiRecord(t[k], ordine[static_cast<size_t>(k)]);
    EXPECT_EQ(t.ValoriFS(), 10u * (6 + 7 + 1 + 3 + 5));
    EXPECT_EQ(t.ValoriElementi(), 10u * 2 * 5);
    // Moves inside the table hand the rows over.
    t[0] = std::move(t[4]);
    AttendiRecord(t[0], 4);
    EXPECT_EQ(t[4].fs, nullptr);
    t.Compatta();
    EXPECT_EQ(t.ValoriFS(), 10u * (5 + 7 + 1 + 3));
    AttendiRecord(t[1], 3);
}

TEST(TabellaRisultati, ACountWrittenInTheHeaderTruncatesAndTablesSwap) {
    int32_t conteggio = 0;
    TabellaRisultati t(&conteggio);
    for (int i = 0; i < 5; ++i) t.Aggiungi(Record(i, 1));
    // A smaller count written where the table keeps it is a truncation.
    conteggio = 2;
    EXPECT_EQ(t.Numero(), 2);
    EXPECT_EQ(t.end() - t.begin(), 2);
    ASSERT_EQ(t.Aggiungi(Record(9, 1)), 2);
    EXPECT_EQ(conteggio, 3);
    AttendiRecord(t[2], 9);
    // The other table takes the records with their rows; the counts follow.
    TabellaRisultati altra;
    ASSERT_TRUE(altra.Ridimensiona(4));
    t.Scambia(altra);
    EXPECT_EQ(conteggio, 4);
    EXPECT_EQ(t[3].fs, nullptr);
    ASSERT_EQ(altra.Numero(), 3);
    AttendiRecord(altra[2], 9);
    t.Tronca(1);
    EXPECT_EQ(conteggio, 1);
    EXPECT_EQ(t.Indice(t[0]), 0);
    EXPECT_EQ(t.Indice(altra[0]), -1);
}

TEST(TabellaRisultati, TheProjectsTableIsTheHeadersCount) {
    LiberaSuperficiRisultato();
    EXPECT_EQ(SuperficiAnalizzate, nullptr);
    ASSERT_TRUE(SuperficiAnalizzate.Ridimensiona(3));
    EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, 3);
    SuperficiAnalizzate[2] = Record(2, 3);
    AttendiRecord(SuperficiAnalizzate[2], 2);
    LiberaSuperficiRisultato();
    EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, 0);
    EXPECT_FALSE(SuperficiAnalizzate);
}

TEST(TabellaRisultati, ALargeTableIsGrownAndSortedAlikeOnEveryThreadCount) {
    // Enough records for the threads to share the moves, and permutations
    // with one long cycle (cut into segments), with many short ones, and
    // at random; then one that drops records.
    constexpr int n = 20000;
    std::vector<std::vector<int>> ordini(3, std::vector<int>(n));
    for (int k = 0; k < n; ++k) {
        ordini[0][static_cast<size_t>(k)] = (k + 1) % n;
        ordini[1][static_cast<size_t>(k)] = k % 3 == 2 ? k : (k % 3 == 0 && k + 1 < n ? k + 1 : k - (k % 3 == 1 ? 1 : 0));
        ordini[2][static_cast<size_t>(k)] = k;
    }
    std::mt19937 caso(11);
    std::shuffle(ordini[2].begin(), ordini[2].end(), caso);
    std::vector<int> ridotto(ordini[2].begin(), ordini[2].begin() + n / 3);
    ordini.push_back(ridotto);
    const int precedenti = ThreadAnalisi;
    for (const int thread : {1, 8}) {
        ThreadAnalisi = thread;
        for (size_t o = 0; o < ordini.size(); ++o) {
            SCOPED_TRACE(testing::Message() << thread << " threads, order " << o);
            TabellaRisultati t;
            for (int i = 0; i < n; ++i) ASSERT_EQ(t.Aggiungi(Record(i, 1 + i % 3, i % 2)), i);
            ASSERT_TRUE(t.Ordina(ordini[o]));
            ASSERT_EQ(t.Numero(), static_cast<int>(ordini[o].size()));
            for (size_t k = 0; k < ordini[o].size(); ++k) AttendiRecord(t[static_cast<int64_t>(k)], ordini[o][k]);
            // Grown again past its room: the records move with their rows.
            ASSERT_TRUE(t.Ridimensiona(static_cast<int>(t.Capacita()) + 1));
            AttendiRecord(t[0], ordini[o][0]);
            EXPECT_EQ(t[t.Numero() - 1].fs, nullptr);
        }
        // A whole permutation (the identity too) finishing each record once
        // at its new place, told its old one; the version moves with every
        // sort, not with an append.
        std::vector<int> identita(n);
        for (int k = 0; k < n; ++k) identita[static_cast<size_t>(k)] = k;
        for (const std::vector<int>* ordine : {&ordini[0], &ordini[1], &ordini[2], &identita}) {
            TabellaRisultati t;
            for (int i = 0; i < n; ++i) ASSERT_EQ(t.Aggiungi(Record(i, 1)), i);
            const uint64_t versione = t.Versione();
            ASSERT_TRUE(t.Ordina(*ordine, [](CerchioCritico& c, int vecchio) {
                c.area += 1.0;
                c.peso = vecchio;
            }));
            EXPECT_NE(t.Versione(), versione);
            for (int k = 0; k < n; ++k) {
                AttendiRecord(t[k], (*ordine)[static_cast<size_t>(k)]);
                ASSERT_EQ(t[k].area, 1.0) << k;
                ASSERT_EQ(t[k].peso, (*ordine)[static_cast<size_t>(k)]) << k;
            }
        }
        // Not a whole permutation: refused, nothing finished.
        TabellaRisultati t;
        for (int i = 0; i < 3; ++i) t.Aggiungi(Record(i, 1));
        const uint64_t versione = t.Versione();
        EXPECT_FALSE(t.Ordina({1, 0}, [](CerchioCritico& c, int) { c.area = 9.0; }));
        EXPECT_FALSE(t.Ordina({1, 1, 0}, [](CerchioCritico& c, int) { c.area = 9.0; }));
        for (int i = 0; i < 3; ++i) AttendiRecord(t[i], i);
        EXPECT_EQ(t[0].area + t[1].area + t[2].area, 0.0);
        t.Aggiungi(Record(3, 1));
        EXPECT_EQ(t.Versione(), versione);
    }
    ThreadAnalisi = precedenti;
}

// The sort in steps: the records gathered a few at a time into a second
// block, taken in at once at the end, with the order of Ordina. A stop at
// a step leaves the table as it was to the byte, its records where they
// were; so does a table changed by what ran between two steps, as that
// left it.
TEST(TabellaRisultati, SortInStepsEndsAsOrdinaOrLeavesTheTableAsItWas) {
    constexpr int n = 5000, passo = 700;
    std::vector<int> ordine(n);
    for (int k = 0; k < n; ++k) ordine[static_cast<size_t>(k)] = k;
    std::mt19937 caso(3);
    std::shuffle(ordine.begin(), ordine.end(), caso);
    using Esito = TabellaRisultati::EsitoPassi;
    const int precedenti = ThreadAnalisi;
    for (const int thread : {1, 8}) {
        SCOPED_TRACE(testing::Message() << thread << " threads");
        ThreadAnalisi = thread;
        int32_t conteggio = 0;
        TabellaRisultati t(&conteggio);
        for (int i = 0; i < n; ++i) ASSERT_EQ(t.Aggiungi(Record(i, 1 + i % 3, i % 2)), i);
        auto byte = [&t] {
            const auto* p = reinterpret_cast<const unsigned char*>(t.begin());
            return std::vector<unsigned char>(p, p + sizeof(CerchioCritico) * static_cast<size_t>(t.Numero()));
        };
        const std::vector<unsigned char> prima = byte();
        const CerchioCritico* blocco = t.begin();
        const uint64_t versione = t.Versione();
        const size_t valori = t.ValoriFS();
        // A work whose stop is pressed at a pass through the events (every
        // step is one); its bar in thousandths of the records gathered.
        auto ferma = [](int alPasso) {
            return [alPasso](int k) {
                if (k >= alPasso) RichiestaInterruzione = 1;
            };
        };
        auto millesimi = [](int64_t fatti) { return static_cast<int>(1000.0 * static_cast<double>(fatti) / n); };
        // At the third step, and at the last one.
        {
            LavoroProva l(ferma(3));
            EXPECT_EQ(t.OrdinaAPassi(ordine, passo, l.Lavoro()), Esito::Fermata);
            EXPECT_EQ(l.posizioni, (std::vector<int>{0, millesimi(passo), millesimi(2 * passo), millesimi(3 * passo)}));
        }
        {
            LavoroProva l(ferma(n / passo + 1));
            EXPECT_EQ(t.OrdinaAPassi(ordine, passo, l.Lavoro()), Esito::Fermata);
            EXPECT_EQ(l.posizioni.back(), 1000);
        }
        EXPECT_TRUE(byte() == prima);
        EXPECT_EQ(t.begin(), blocco);
        EXPECT_EQ(t.Versione(), versione);
        EXPECT_EQ(t.ValoriFS(), valori);
        // Not a whole permutation.
        {
            LavoroProva l(ferma(1000));
            EXPECT_EQ(t.OrdinaAPassi(std::vector<int>(ordine.begin(), ordine.end() - 1), passo, l.Lavoro()),
                      Esito::Fallita);
            EXPECT_EQ(l.passaggi, 0);
        }
        // To the end: Ordina's order, the rows where they were.
        {
            LavoroProva l(ferma(1000));
            ASSERT_EQ(t.OrdinaAPassi(ordine, passo, l.Lavoro()), Esito::Ordinata);
            EXPECT_EQ(l.posizioni.back(), 1000);
        }
        EXPECT_NE(t.Versione(), versione);
        EXPECT_EQ(conteggio, n);
        EXPECT_EQ(t.ValoriFS(), valori);
        for (int k = 0; k < n; ++k) AttendiRecord(t[k], ordine[static_cast<size_t>(k)]);
        // The table changed between two steps: a record added, a count
        // written in the header.
        TabellaRisultati u(&conteggio);
        for (int i = 0; i < n; ++i) ASSERT_EQ(u.Aggiungi(Record(i, 1)), i);
        {
            LavoroProva l([&u](int) { ASSERT_GE(u.Aggiungi(Record(n, 1)), 0); });
            EXPECT_EQ(u.OrdinaAPassi(ordine, passo, l.Lavoro()), Esito::Fermata);
        }
        ASSERT_EQ(u.Numero(), n + 1);
        u.Tronca(n);
        {
            LavoroProva l([&conteggio](int) { conteggio = n - 1; });
            EXPECT_EQ(u.OrdinaAPassi(ordine, passo, l.Lavoro()), Esito::Fermata);
        }
        ASSERT_EQ(u.Numero(), n - 1);
        for (int i = 0; i < n - 1; ++i) AttendiRecord(u[i], i);
    }
    ThreadAnalisi = precedenti;
}

// The sort in place in steps, for a work that no longer stops: the order
// of Ordina, each record finished once at its new place with its old
// index, many steps; between two steps the table holds every record once
// and whole, in the block it had. Cycles of every length: long ones go
// round in several rounds, small ones at once, records in place are not
// moved. A table changed between two steps ends the sort with its records
// once each.
TEST(TabellaRisultati, SortInPlaceInStepsEndsAsOrdinaWithTheTableWholeBetweenSteps) {
    constexpr int n = 3000, passo = 256;
    std::mt19937 caso(5);
    // A random order (cycles of thousands), one of many small cycles, one
    // that moves a single pair.
    std::vector<int> casuale(n);
    for (int k = 0; k < n; ++k) casuale[static_cast<size_t>(k)] = k;
    std::vector<int> piccoli = casuale, coppia = casuale;
    std::shuffle(casuale.begin(), casuale.end(), caso);
    for (auto k = piccoli.begin(); k + 3 <= piccoli.end(); k += 3) std::rotate(k, k + 1, k + 3);
    std::swap(coppia[10], coppia[2000]);
    using Esito = TabellaRisultati::EsitoPassi;
    const int precedenti = ThreadAnalisi;
    for (const int thread : {1, 8})
        for (const std::vector<int>* ordine : {&casuale, &piccoli, &coppia}) {
            SCOPED_TRACE(testing::Message() << thread << " threads, order " << (ordine - &casuale));
            ThreadAnalisi = thread;
            int32_t conteggio = 0;
            TabellaRisultati t(&conteggio);
            for (int i = 0; i < n; ++i) ASSERT_EQ(t.Aggiungi(Record(i, 1 + i % 3, i % 2)), i);
            const CerchioCritico* blocco = t.begin();
            const uint64_t versione = t.Versione();
            const size_t valori = t.ValoriFS();
            // Every record once at every pass through the events.
            bool interi = true;
            auto interiOra = [&] {
                std::vector<uint8_t> visti(n, 0);
                for (int k = 0; k < n; ++k) {
                    const int i = t[k].indice;
                    if (i < 0 || i >= n || visti[static_cast<size_t>(i)]) return false;
                    visti[static_cast<size_t>(i)] = 1;
                }
                return true;
            };
            std::vector<int> finiti(n, 0), origini(n, -1);
            std::mutex m;
            auto finisci = [&](CerchioCritico& c, int vecchio) {
                const std::lock_guard<std::mutex> l(m);
                ++finiti[static_cast<size_t>(c.indice)];
                origini[static_cast<size_t>(c.indice)] = vecchio;
            };
            LavoroProva l([&](int) { interi = interi && interiOra(); });
            ASSERT_EQ(t.OrdinaSulPostoAPassi(*ordine, passo, l.Lavoro(), finisci), Esito::Ordinata);
            EXPECT_TRUE(interi);
            if (ordine != &coppia) {
                EXPECT_GE(l.passaggi, n / passo / 2);
            }
            EXPECT_EQ(t.begin(), blocco);
            EXPECT_NE(t.Versione(), versione);
            EXPECT_EQ(t.ValoriFS(), valori);
            EXPECT_EQ(conteggio, n);
            for (int k = 0; k < n; ++k) {
                AttendiRecord(t[k], (*ordine)[static_cast<size_t>(k)]);
                EXPECT_EQ(finiti[static_cast<size_t>(k)], 1);
                EXPECT_EQ(origini[static_cast<size_t>(k)], k);
            }
        }
    ThreadAnalisi = 1;
    TabellaRisultati t;
    for (int i = 0; i < n; ++i) ASSERT_EQ(t.Aggiungi(Record(i, 1)), i);
    // Not a whole permutation: nothing moves.
    {
        LavoroProva l;
        EXPECT_EQ(t.OrdinaSulPostoAPassi(std::vector<int>(casuale.begin(), casuale.end() - 1), passo, l.Lavoro()),
                  Esito::Fallita);
        EXPECT_EQ(l.passaggi, 0);
        for (int i = 0; i < n; ++i) AttendiRecord(t[i], i);
    }
    // A record added between two steps: the sort ends there, every record
    // still once in the table.
    {
        LavoroProva l([&t](int k) {
            if (k == 2) {
                ASSERT_GE(t.Aggiungi(Record(n, 1)), 0);
            }
        });
        EXPECT_EQ(t.OrdinaSulPostoAPassi(casuale, passo, l.Lavoro()), Esito::Fermata);
        EXPECT_EQ(l.passaggi, 2);
    }
    ASSERT_EQ(t.Numero(), n + 1);
    std::vector<int> chiavi;
    for (int i = 0; i <= n; ++i) chiavi.push_back(t[i].indice);
    std::sort(chiavi.begin(), chiavi.end());
    for (int i = 0; i <= n; ++i) EXPECT_EQ(chiavi[static_cast<size_t>(i)], i);
    ThreadAnalisi = precedenti;
}

// Growing with values: each new record written once, on every thread
// count; a writing that fails (as a copy without memory) leaves the table
// as it was.
TEST(TabellaRisultati, GrowingWithValuesWritesEachNewRecordOrLeavesTheTableAsItWas) {
    const int precedenti = ThreadAnalisi;
    for (const int thread : {1, 8}) {
        SCOPED_TRACE(thread);
        ThreadAnalisi = thread;
        TabellaRisultati t;
        ASSERT_EQ(t.Aggiungi(Record(0, 1, 0)), 0);
        ASSERT_TRUE(t.Ridimensiona(30000, [](CerchioCritico& c, int64_t i) { c.indice = static_cast<int32_t>(i) * 2; }));
        ASSERT_EQ(t.Numero(), 30000);
        AttendiRecord(t[0], 0);
        for (int i = 1; i < 30000; ++i) ASSERT_EQ(t[i].indice, 2 * i) << i;
        EXPECT_FALSE(t.Ridimensiona(60000, [](CerchioCritico& c, int64_t i) {
            if (i == 45000) throw std::bad_alloc();
            c.indice = 1;
        }));
        EXPECT_EQ(t.Numero(), 30000);
        EXPECT_EQ(t[29999].indice, 2 * 29999);
        ASSERT_TRUE(t.Ridimensiona(30001));
        EXPECT_EQ(t[30000].indice, 0);
    }
    ThreadAnalisi = precedenti;
}

// An emptied large table leaves its memory to the next table of about its
// size, whose records start as new ones; a small table does not take it.
TEST(TabellaRisultati, AnEmptiedLargeTableLeavesItsMemoryToTheNextOneOfItsSize) {
    // Tens of megabytes of records: larger than any other test leaves.
    constexpr int N = 70000;
    const CerchioCritico* blocco = nullptr;
    {
        TabellaRisultati a;
        ASSERT_TRUE(a.Riserva(N, int64_t{N} * CerchioCritico::NumeroMetodi * 4));
        ASSERT_TRUE(a.Ridimensiona(N));
        for (int i = 0; i < N; i += 997) a[i] = Record(i, 4);
        blocco = &a[0];
        a.Svuota();
        EXPECT_TRUE(a.Vuota());
    }
    TabellaRisultati piccola;
    ASSERT_EQ(piccola.Aggiungi(Record(1, 1)), 0);
    EXPECT_NE(&piccola[0], blocco);
    TabellaRisultati b;
    ASSERT_TRUE(b.Ridimensiona(N - 1000));
    EXPECT_EQ(&b[0], blocco);
    for (int i = 0; i < b.Numero(); i += 997) {
        EXPECT_EQ(b[i].indice, 0);
        EXPECT_FALSE(b[i].fs);
    }
    // The rows written into the kept flat arrays are the new records' own.
    ASSERT_TRUE(b.Riserva(0, int64_t{N} * CerchioCritico::NumeroMetodi * 4));
    for (int i = 0; i < b.Numero(); i += 997) b[i] = Record(i + 1, 3);
    for (int i = 0; i < b.Numero(); i += 997) AttendiRecord(b[i], i + 1);
    b.Svuota();
}

// Room set aside before the records are written: each record without rows
// takes its own share, as the analysis threads do, and its rows go there
// while they fit, without growing the arrays; rows that outgrow the room go
// to the end. The rows then behave as any other through a sort and a
// compaction, and a record that has rows, or is no table's, takes no room.
TEST(TabellaRisultati, RecordsTakeTheRoomSetAsideForThem) {
    TabellaRisultati t;
    ASSERT_TRUE(t.Ridimensiona(6));
    ASSERT_TRUE(t.Riserva(0, 1000, 1000));
    int64_t valori = -1, voci = -1;
    ASSERT_TRUE(t.Accantona(4 * 30, 4 * 10, &valori, &voci));
    ASSERT_EQ(valori, 0);
    ASSERT_EQ(voci, 0);
    EXPECT_EQ(t.ValoriFS(), 120u);
    EXPECT_EQ(t.ValoriElementi(), 40u);
    auto scrivi = [](CerchioCritico& c, int chiave) {
        for (int m = 0; m < CerchioCritico::NumeroMetodi; ++m) {
            for (int k = 0; k < c.colonneFS; ++k) c.fs[m][k] = chiave * 100 + m * 10 + k;
            for (int k = 0; k < c.numeroElementi; ++k) c.elementi[m][k].forza = chiave + 0.5 * k;
        }
    };
    for (int i = 0; i < 4; ++i) {
        CerchioCritico& c = t[i];
        c.indice = i;
        ASSERT_TRUE(c.fs.Colloca(valori + 30 * i, 30));
        ASSERT_TRUE(c.elementi.Colloca(voci + 10 * i, 10));
        EXPECT_FALSE(c.fs);
        // Up to three columns and one item fit; record 3's four columns
        // do not.
        c.colonneFS = 1 + i;
        c.numeroElementi = i % 2;
        ASSERT_EQ(c.AllocaRisultati(), 1);
        scrivi(c, i);
    }
    EXPECT_EQ(t.ValoriFS(), 120u + 40u);
    EXPECT_EQ(t.ValoriElementi(), 40u);
    EXPECT_FALSE(t[0].fs.Colloca(valori, 30));
    CerchioCritico fuori;
    EXPECT_FALSE(fuori.fs.Colloca(0, 30));
    // A narrower allocation stays in the record's room, and so does a copy
    // that fits.
    t[2].colonneFS = 2;
    ASSERT_EQ(t[2].AllocaRisultati(), 1);
    scrivi(t[2], 2);
    t[1] = Record(1, 3, 1);
    EXPECT_EQ(t.ValoriFS(), 160u);
    EXPECT_EQ(t.ValoriElementi(), 40u);
    t[4] = Record(4, 3, 2);
    t[5] = Record(5, 1);
    for (int i = 0; i < 6; ++i) AttendiRecord(t[i], i);
    ASSERT_TRUE(t.Ordina({5, 3, 1, 0, 2, 4}));
    const int atteso[] = {5, 3, 1, 0, 2, 4};
    for (int i = 0; i < 6; ++i) AttendiRecord(t[i], atteso[i]);
    t.Compatta();
    EXPECT_EQ(t.ValoriFS(), 10u * (1 + 4 + 3 + 1 + 2 + 3));
    EXPECT_EQ(t.ValoriElementi(), 10u * (1 + 1 + 2));
    for (int i = 0; i < 6; ++i) AttendiRecord(t[i], atteso[i]);
}

// A truncation and a compaction in steps of a long work, with the events
// let through between the steps, leave what Tronca and Compatta leave: the
// records that stay with their rows, the flat arrays without holes and the
// records' block of their own count. The truncation goes on whatever the
// stop; a stop ends the compaction with the table whole. Neither changes
// the set of records a compaction keeps (the counts kept with the results
// stand).
TEST(TabellaRisultati, TruncationAndCompactionInStepsOfALongWork) {
    int32_t conteggio = 0;
    TabellaRisultati t(&conteggio);
    ASSERT_TRUE(t.Riserva(1000));
    for (int i = 0; i < 100; ++i) ASSERT_EQ(t.Aggiungi(Record(i, 1 + i % 3, i % 2)), i);
    // Rows made again for a record leave a hole.
    t[7].colonneFS = 5;
    ASSERT_EQ(t[7].AllocaRisultati(), 1);
    t[7] = Record(7, 5);
    {
        std::vector<int> numeri;
        LavoroProva l([&](int) {
            numeri.push_back(conteggio);
            RichiestaInterruzione = 1;
        });
        EXPECT_TRUE(t.TroncaAPassi(40, 16, l.Lavoro()));
        // Sixty records sixteen at a step; the last twelve at the end.
        EXPECT_EQ(numeri, (std::vector<int>{84, 68, 52}));
    }
    ASSERT_EQ(t.Numero(), 40);
    EXPECT_EQ(conteggio, 40);
    for (int i = 0; i < 40; ++i) AttendiRecord(t[i], i);

    size_t righe = 0;
    for (int i = 0; i < 40; ++i) righe += 10u * static_cast<size_t>(t[i].colonneFS);
    EXPECT_GT(t.ValoriFS(), righe);
    const size_t valori = t.ValoriFS();
    {
        LavoroProva fermo([](int) { RichiestaInterruzione = 1; });
        EXPECT_EQ(t.CompattaAPassi(16, fermo.Lavoro()), TabellaRisultati::EsitoPassi::Fermata);
        EXPECT_EQ(fermo.passaggi, 1);
    }
    EXPECT_EQ(t.ValoriFS(), valori);
    EXPECT_GE(t.Capacita(), 1000);
    for (int i = 0; i < 40; ++i) AttendiRecord(t[i], i);

    const uint64_t insieme = t.VersioneInsieme();
    {
        LavoroProva l;
        EXPECT_EQ(t.CompattaAPassi(16, l.Lavoro()), TabellaRisultati::EsitoPassi::Ordinata);
        // Three steps of rows, three of records.
        EXPECT_EQ(l.passaggi, 6);
    }
    EXPECT_EQ(t.ValoriFS(), righe);
    EXPECT_EQ(t.Capacita(), 40);
    EXPECT_EQ(t.VersioneInsieme(), insieme);
    for (int i = 0; i < 40; ++i) AttendiRecord(t[i], i);
}
