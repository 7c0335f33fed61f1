#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <cstdint>
#include <functional>
#include <random>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "LavoroProva.h"
#include "Ze_parallelo.h"

namespace {

// Sets the thread count for one test and puts the previous one back.
class Thread {
public:
    explicit Thread(int n) : precedente_(ThreadAnalisi) { ThreadAnalisi = n; }
    ~Thread() { ThreadAnalisi = precedente_; }

private:
    int precedente_;
};

}  // namespace

TEST(Parallelo, PartsCoverTheRangeOnceInOrder) {
    struct Caso {
        int thread;
        int64_t n, minimo;
        int parti;
    };
    for (const Caso& c : {Caso{1, 100000, 10, 1}, Caso{3, 100000, 10, 3}, Caso{8, 100000, 10, 8},
                          Caso{8, 35, 10, 3}, Caso{8, 9, 10, 1}, Caso{4, 7, 1, 4}, Caso{8, 0, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.thread << " threads, " << c.n << " items");
        Thread t(c.thread);
        EXPECT_EQ(PartiParallele(c.n, c.minimo), c.parti);
        std::vector<std::pair<int64_t, int64_t>> parti(static_cast<size_t>(std::max(c.parti, 1)), {-1, -1});
        std::vector<std::atomic<int>> visti(static_cast<size_t>(c.n));
        EseguiInParallelo(c.n, c.minimo, [&](int k, int64_t da, int64_t a) {
            parti[static_cast<size_t>(k)] = {da, a};
            for (int64_t i = da; i < a; ++i) visti[static_cast<size_t>(i)].fetch_add(1);
        });
        for (const std::atomic<int>& v : visti) {
            ASSERT_EQ(v.load(), 1);
        }
        if (c.parti == 0) continue;
        EXPECT_EQ(parti.front().first, 0);
        EXPECT_EQ(parti.back().second, c.n);
        for (size_t k = 0; k < parti.size(); ++k) {
            if (k > 0) {
                EXPECT_EQ(parti[k].first, parti[k - 1].second);
            }
            // Parts differ by one item at most.
            EXPECT_LE(parti[k].second - parti[k].first, (c.n + c.parti - 1) / c.parti);
            EXPECT_GE(parti[k].second - parti[k].first, c.n / c.parti);
        }
    }
}

TEST(Parallelo, NestedAndConcurrentCallsRunOnTheCallingThread) {
    Thread t(4);
    std::atomic<int64_t> somma{0};
    EseguiInParallelo(4, 1, [&](int, int64_t, int64_t) {
        const std::thread::id proprio = std::this_thread::get_id();
        EseguiInParallelo(1000, 1, [&](int, int64_t da, int64_t a) {
            EXPECT_EQ(std::this_thread::get_id(), proprio);
            for (int64_t i = da; i < a; ++i) somma += i;
        });
    });
    EXPECT_EQ(somma.load(), 4 * 999 * 1000 / 2);
    // Two threads calling at once: each call gets every item once.
    std::vector<int64_t> risultati(2, 0);
    std::vector<std::thread> chiamanti;
    for (int c = 0; c < 2; ++c)
        chiamanti.emplace_back([&risultati, c] {
            for (int ripeti = 0; ripeti < 200; ++ripeti) {
                std::atomic<int64_t> s{0};
                EseguiInParallelo(5000, 100, [&](int, int64_t da, int64_t a) {
                    for (int64_t i = da; i < a; ++i) s += i;
                });
                risultati[static_cast<size_t>(c)] += s.load();
            }
        });
    for (std::thread& th : chiamanti) th.join();
    for (int64_t r : risultati) EXPECT_EQ(r, 200LL * 4999 * 5000 / 2);
}

TEST(Parallelo, AnExceptionComesBackAfterEveryPartEnded) {
    for (const int thread : {1, 4}) {
        SCOPED_TRACE(thread);
        Thread t(thread);
        // The part holding item 1 throws; the others go on to their end.
        std::atomic<int> finite{0};
        EXPECT_THROW(EseguiInParallelo(4, 1,
                                       [&](int, int64_t da, int64_t a) {
                                           if (da <= 1 && 1 < a) throw std::runtime_error("item 1");
                                           finite.fetch_add(1);
                                       }),
                     std::runtime_error);
        EXPECT_EQ(finite.load(), PartiParallele(4, 1) - 1);
        // The pool still works afterwards.
        std::atomic<int> parti{0};
        EseguiInParallelo(4, 1, [&](int, int64_t, int64_t) { parti.fetch_add(1); });
        EXPECT_EQ(parti.load(), thread);
    }
}

TEST(Parallelo, SortGivesTheSequentialOrder) {
    // Many equal keys, the index as the tie-break: one order only.
    struct Voce {
        int chiave, indice;
    };
    auto minore = [](const Voce& a, const Voce& b) {
        return a.chiave != b.chiave ? a.chiave < b.chiave : a.indice < b.indice;
    };
    std::mt19937 caso(7);
    for (const int64_t n : {int64_t{0}, int64_t{1}, int64_t{1000}, int64_t{16384 * 3 + 17}, int64_t{200000}}) {
        std::vector<Voce> dati(static_cast<size_t>(n));
        for (int64_t i = 0; i < n; ++i) dati[static_cast<size_t>(i)] = {static_cast<int>(caso() % 500), static_cast<int>(i)};
        std::shuffle(dati.begin(), dati.end(), caso);
        std::vector<Voce> attesi = dati;
        std::sort(attesi.begin(), attesi.end(), minore);
        for (const int thread : {1, 2, 3, 8}) {
            SCOPED_TRACE(testing::Message() << n << " items, " << thread << " threads");
            Thread t(thread);
            std::vector<Voce> v = dati;
            OrdinaInParallelo(v.data(), n, minore);
            for (int64_t i = 0; i < n; ++i) ASSERT_EQ(v[static_cast<size_t>(i)].indice, attesi[static_cast<size_t>(i)].indice);
        }
    }
}

// The radix sort by an integer key is stable: equal keys keep the order
// they came in. Keys with few and with many distinct digits, negative and
// positive doubles mapped to ordered integers, shared high digits.
TEST(Parallelo, SortByIntegerKeyIsStable) {
    struct Voce {
        uint64_t chiave;
        int indice;
    };
    std::mt19937_64 caso(11);
    const std::vector<std::function<uint64_t()>> chiavi = {
        [&] { return caso() % 300; },                                  // many equal keys
        [&] { return caso(); },                                        // all 64 bits
        [&] { return uint64_t{0xBFF0} << 48 | (caso() % 5000) << 3; },  // shared high digits
        [] { return uint64_t{42}; },                                   // one key
    };
    for (size_t c = 0; c < chiavi.size(); ++c)
        for (const int64_t n : {int64_t{0}, int64_t{1}, int64_t{777}, int64_t{70001}}) {
            std::vector<Voce> dati(static_cast<size_t>(n));
            for (int64_t i = 0; i < n; ++i) dati[static_cast<size_t>(i)] = {chiavi[c](), static_cast<int>(i)};
            std::vector<Voce> attesi = dati;
            std::stable_sort(attesi.begin(), attesi.end(), [](const Voce& a, const Voce& b) { return a.chiave < b.chiave; });
            for (const int thread : {1, 3, 8}) {
                SCOPED_TRACE(testing::Message() << "keys " << c << ", " << n << " items, " << thread << " threads");
                Thread t(thread);
                std::vector<Voce> v = dati;
                OrdinaPerChiave(v.data(), n, [](const Voce& x) { return x.chiave; });
                for (int64_t i = 0; i < n; ++i) ASSERT_EQ(v[static_cast<size_t>(i)].indice, attesi[static_cast<size_t>(i)].indice);
            }
        }
}

// The sort in steps gives the order of the sort in one go, whatever the
// size of its pieces (an odd and an even number of merge rounds, a last
// piece shorter) and the thread count, telling its progress after each
// step; told to stop, it stops after that step, every item still there.
TEST(Parallelo, SortInStepsGivesTheOrderOfTheSortAndStopsBetweenSteps) {
    struct Voce {
        int chiave, indice;
    };
    auto minore = [](const Voce& a, const Voce& b) {
        return a.chiave != b.chiave ? a.chiave < b.chiave : a.indice < b.indice;
    };
    auto ordinaParte = [&minore](Voce* p, int64_t m) { std::sort(p, p + m, minore); };
    std::mt19937 caso(5);
    struct Caso {
        int64_t n, blocco;
    };
    for (const Caso& c : {Caso{0, 100}, Caso{1, 100}, Caso{90, 100}, Caso{7000, 1000}, Caso{10500, 1000},
                          Caso{40000, 4096}}) {
        std::vector<Voce> dati(static_cast<size_t>(c.n));
        for (int64_t i = 0; i < c.n; ++i) dati[static_cast<size_t>(i)] = {static_cast<int>(caso() % 300), static_cast<int>(i)};
        std::shuffle(dati.begin(), dati.end(), caso);
        std::vector<Voce> attesi = dati;
        std::sort(attesi.begin(), attesi.end(), minore);
        for (const int thread : {1, 3, 8}) {
            SCOPED_TRACE(testing::Message() << c.n << " items in pieces of " << c.blocco << ", " << thread << " threads");
            Thread t(thread);
            std::vector<Voce> v = dati;
            // The bar of the work in millionths of the pieces done.
            std::vector<int> fatti;
            {
                LavoroProva l(nullptr, 1000000);
                ASSERT_TRUE(OrdinaInParalleloAPassi(v.data(), c.n, c.blocco, minore, ordinaParte, l.Lavoro()));
                fatti.assign(l.posizioni.begin() + 1, l.posizioni.end());
                EXPECT_EQ(static_cast<int>(fatti.size()), l.passaggi);
            }
            for (int64_t i = 0; i < c.n; ++i) ASSERT_EQ(v[static_cast<size_t>(i)].indice, attesi[static_cast<size_t>(i)].indice);
            if (c.n < 2) continue;
            EXPECT_TRUE(std::is_sorted(fatti.begin(), fatti.end()));
            EXPECT_EQ(std::adjacent_find(fatti.begin(), fatti.end()), fatti.end());
            EXPECT_EQ(fatti.back(), 1000000);
            // One piece for each thread at a step, of the blocks sorted, each
            // round's output and the copy back after an odd number of rounds.
            const int64_t blocchi = (c.n + c.blocco - 1) / c.blocco;
            int giri = 0;
            for (int64_t l = 1; l < blocchi; l *= 2) ++giri;
            const int64_t totale = blocchi * (1 + giri + giri % 2);
            EXPECT_LE(fatti.front(), static_cast<int>(1000000.0 * thread / static_cast<double>(totale)));
            // Stopped at the third step.
            v = dati;
            bool finito;
            int passi;
            {
                LavoroProva l([](int k) {
                    if (k >= 3) RichiestaInterruzione = 1;
                });
                finito = OrdinaInParalleloAPassi(v.data(), c.n, c.blocco, minore, ordinaParte, l.Lavoro());
                passi = l.passaggi;
            }
            EXPECT_EQ(finito, fatti.size() < 3);
            EXPECT_EQ(passi, std::min<int>(3, static_cast<int>(fatti.size())));
            std::sort(v.begin(), v.end(), minore);
            for (int64_t i = 0; i < c.n; ++i) ASSERT_EQ(v[static_cast<size_t>(i)].indice, attesi[static_cast<size_t>(i)].indice);
        }
    }
}

// The analysis loop commits on the calling thread inside part 0 (the
// progress and the stop poll belong to that thread).
TEST(Parallelo, PartZeroRunsOnTheCallingThread) {
    Thread thread(8);
    const std::thread::id chiamante = std::this_thread::get_id();
    for (int volta = 0; volta < 200; ++volta) {
        std::thread::id zero;
        EseguiInParti(8, 8, [&](int parte, int64_t, int64_t) {
            if (parte == 0) zero = std::this_thread::get_id();
        });
        ASSERT_EQ(zero, chiamante) << volta;
    }
}

// Calls one after the other with a changing number of parts and threads:
// a thread still polling with the word of the last call, or woken late
// from its sleep, never runs a part twice or a part of a call that ended
// (a call with more parts than the last used to let a late thread claim a
// part of the old call past its end).
TEST(Parallelo, BackToBackCallsOfChangingSizeRunEachPartOnce) {
    std::mt19937 caso(7);
    for (int volta = 0; volta < 3000; ++volta) {
        Thread t(1 + static_cast<int>(caso() % 8));
        const int64_t n = 1 + static_cast<int64_t>(caso() % 200);
        const int parti = 1 + static_cast<int>(caso() % std::min<int64_t>(n, 40));
        std::vector<std::atomic<int>> visti(static_cast<size_t>(n));
        std::atomic<int> parteVista{0};
        const bool lenta = volta % 400 == 3;  // lets the threads fall asleep
        EseguiInParti(n, parti, [&](int, int64_t da, int64_t a) {
            parteVista.fetch_add(1);
            if (lenta) std::this_thread::sleep_for(std::chrono::milliseconds(3));
            for (int64_t i = da; i < a; ++i) visti[static_cast<size_t>(i)].fetch_add(1);
        });
        ASSERT_EQ(parteVista.load(), parti) << volta;
        for (const std::atomic<int>& v : visti) ASSERT_EQ(v.load(), 1) << volta;
    }
}

// Threads started under a larger setting stay out of the way of a smaller
// one: they sleep instead of polling for calls, so the process uses about
// the processors the setting gives it. Calls of two parts with pauses
// between them, after a call that started seven threads: with the surplus
// threads polling in the pauses the process took about seven processors.
TEST(Parallelo, ThreadsBeyondASmallerSettingDoNotPoll) {
    {
        Thread otto(8);
        EseguiInParti(8, 8, [](int, int64_t, int64_t) {});
    }
    Thread due(2);
    timespec cpu0{}, cpu1{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
    const auto avvio = std::chrono::steady_clock::now();
    std::atomic<int64_t> somma{0};
    while (std::chrono::steady_clock::now() - avvio < std::chrono::milliseconds(150)) {
        EseguiInParti(2, 2, [&](int parte, int64_t, int64_t) { somma.fetch_add(parte); });
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
    const double muro = std::chrono::duration<double>(std::chrono::steady_clock::now() - avvio).count();
    const double processore = static_cast<double>(cpu1.tv_sec - cpu0.tv_sec) + 1e-9 * static_cast<double>(cpu1.tv_nsec - cpu0.tv_nsec);
    EXPECT_GT(somma.load(), 0);
    // One thread may poll through the pauses, the calling one sleeps.
    EXPECT_LT(processore, 3.0 * muro) << "processor seconds " << processore << " in " << muro << " s";
}
