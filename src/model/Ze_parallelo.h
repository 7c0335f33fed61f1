// Parallel work of the program: the number of threads the analysis may use
// and a pool of threads that runs one loop over a range of items in parts.
//
// The pool is made of threads started at the first call and kept for the
// rest of the program, so that a call costs a wake-up, not the start of a
// thread: each block of surfaces of the analysis loop is one call, and so
// are the steps that touch every analysed surface (the generation's
// candidates and copies, the sort, the normalisation). Every part of a call
// is a contiguous range; the parts are numbered in the range's order, so
// that a reduction over the parts in their order gives the result of a
// sequential loop. Part 0 always runs on the calling thread.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Pl_avanzamento.h"

// Threads of the analysis: 0 (default) one per core, 1 the calling thread
// alone. The results never depend on it.
extern int ThreadAnalisi;
// The number of threads the setting above gives (at least 1).
int NumeroThreadAnalisi();

// The parts EseguiInParallelo makes of n items with at least `minimo` items
// a part: at most NumeroThreadAnalisi(), at least 1 (0 when n <= 0).
int PartiParallele(int64_t n, int64_t minimo);

// Runs corpo(parte, da, a) on the PartiParallele(n, minimo) parts of
// [0, n): part k covers [da, a), the parts in order cover the range once.
// The calling thread works on the parts too and returns when all are done.
// A call made from inside a part, or while another thread's call is
// running, runs every part on the calling thread, in order. The first
// exception of a part is thrown again here once every part has ended.
void EseguiInParallelo(int64_t n, int64_t minimo, const std::function<void(int parte, int64_t da, int64_t a)>& corpo);
// The same on exactly `parti` parts (at least 1, at most n): for a caller
// that sizes something by the parts, so that a change of the thread count
// meanwhile cannot change their number.
void EseguiInParti(int64_t n, int parti, const std::function<void(int parte, int64_t da, int64_t a)>& corpo);

// How many of the first d items of the merge of the sorted a[0, na) and
// b[0, nb) come from a, the merge taking a's item on a tie (as std::merge).
template <class T, class Minore>
int64_t DivisioneFusione(const T* a, int64_t na, const T* b, int64_t nb, int64_t d, Minore& minore) {
    int64_t basso = std::max<int64_t>(0, d - nb), alto = std::min(d, na);
    // The largest i whose a[i - 1] is among the first d.
    while (basso < alto) {
        const int64_t i = basso + (alto - basso + 1) / 2;
        if (d - i >= nb || !minore(b[d - i], a[i - 1]))
            basso = i;
        else
            alto = i - 1;
    }
    return basso;
}

// Sorts the n items of dati by `minore`, a strict total order (so that the
// result is the one of std::sort): each part sorted by its thread
// (ordinaParte(items, count), which sorts them by `minore`), then the sorted
// parts merged pairwise, each pair's output cut into as many pieces as
// there are parts, which the threads merge side by side.
template <class T, class Minore, class OrdinaParte>
void OrdinaInParalleloCon(T* dati, int64_t n, Minore minore, OrdinaParte ordinaParte) {
    // Below this many items a part is not worth a thread.
    constexpr int64_t minimo = 16384;
    const int parti = PartiParallele(n, minimo);
    if (parti <= 1) {
        if (n > 1) ordinaParte(dati, n);
        return;
    }
    std::vector<int64_t> confini(static_cast<size_t>(parti) + 1, n);
    // Room for the merges, left as it is (each round writes all of it);
    // with an odd number of rounds each part is first copied there by its
    // thread, so that the last round writes dati.
    std::unique_ptr<T[]> appoggio(new T[static_cast<size_t>(n)]);
    int giri = 0;
    for (int larghezza = 1; larghezza < parti; larghezza *= 2) ++giri;
    const bool dispari = giri % 2 == 1;
    EseguiInParti(n, parti, [&](int k, int64_t da, int64_t a) {
        confini[static_cast<size_t>(k)] = da;
        ordinaParte(dati + da, a - da);
        if (dispari) std::copy(dati + da, dati + a, appoggio.get() + da);
    });
    T* da = dispari ? appoggio.get() : dati;
    T* verso = dispari ? dati : appoggio.get();
    for (int larghezza = 1; larghezza < parti; larghezza *= 2) {
        const int coppie = (parti + 2 * larghezza - 1) / (2 * larghezza);
        EseguiInParallelo(static_cast<int64_t>(coppie) * parti, 1, [&](int, int64_t primo, int64_t ultimo) {
            for (int64_t t = primo; t < ultimo; ++t) {
                const int k = static_cast<int>(t / parti) * 2 * larghezza;
                const int64_t pezzo = t % parti;
                const int64_t basso = confini[static_cast<size_t>(k)];
                const int64_t medio = confini[static_cast<size_t>(std::min(k + larghezza, parti))];
                const int64_t alto = confini[static_cast<size_t>(std::min(k + 2 * larghezza, parti))];
                const T* a = da + basso;
                const T* b = da + medio;
                const int64_t na = medio - basso, nb = alto - medio;
                const int64_t d0 = (na + nb) * pezzo / parti, d1 = (na + nb) * (pezzo + 1) / parti;
                const int64_t i0 = DivisioneFusione(a, na, b, nb, d0, minore);
                const int64_t i1 = DivisioneFusione(a, na, b, nb, d1, minore);
                std::merge(a + i0, a + i1, b + (d0 - i0), b + (d1 - i1), verso + basso + d0, minore);
            }
        });
        std::swap(da, verso);
    }
}

// The same, each part by std::sort.
template <class T, class Minore>
void OrdinaInParallelo(T* dati, int64_t n, Minore minore) {
    OrdinaInParalleloCon(dati, n, minore, [&minore](T* p, int64_t m) { std::sort(p, p + m, minore); });
}

// Sorts the n items of dati by chiave(item), an unsigned 64-bit integer,
// items of equal keys keeping their order (a stable sort): a radix sort by
// digits of 11 bits from the lowest, each digit's items counted, then moved
// to the places the counts give. A digit that every key shares takes no
// pass. Its passes read and write the items in order, with no comparison
// to branch on; the parts of a call share its passes.
template <class T, class Chiave>
void OrdinaPerChiave(T* dati, int64_t n, Chiave chiave) {
    if (n < 2) return;
    constexpr int bit = 11, valori = 1 << bit, cifre = (64 + bit - 1) / bit;
    auto cifra = [](uint64_t k, int d) { return static_cast<size_t>((k >> (d * bit)) & (valori - 1)); };
    if (n > int64_t{UINT32_MAX}) {
        std::stable_sort(dati, dati + n, [&](const T& a, const T& b) { return chiave(a) < chiave(b); });
        return;
    }
    const int parti = std::max(1, PartiParallele(n, 16384));
    const size_t p = static_cast<size_t>(parti);
    // Per part, the counts of every digit's values over the items as given:
    // a digit is shared when one value counts all n items.
    std::vector<uint32_t> tutti(p * cifre * valori, 0);
    EseguiInParti(n, parti, [&](int k, int64_t da, int64_t a) {
        uint32_t* c = tutti.data() + static_cast<size_t>(k) * cifre * valori;
        for (int64_t i = da; i < a; ++i) {
            const uint64_t x = chiave(dati[i]);
            for (int d = 0; d < cifre; ++d) ++c[static_cast<size_t>(d) * valori + cifra(x, d)];
        }
    });
    std::vector<int> passate;
    for (int d = 0; d < cifre; ++d) {
        bool comune = false;
        for (size_t v = 0; v < static_cast<size_t>(valori) && !comune; ++v) {
            uint64_t somma = 0;
            for (size_t k = 0; k < p; ++k) somma += tutti[(k * cifre + static_cast<size_t>(d)) * valori + v];
            comune = somma == static_cast<uint64_t>(n);
        }
        if (!comune) passate.push_back(d);
    }
    if (passate.empty()) return;
    std::vector<T> appoggio(static_cast<size_t>(n));
    T* da = dati;
    T* verso = appoggio.data();
    // Per part and value of the digit, the next place of the part's items.
    std::vector<uint32_t> posti(p * valori);
    for (size_t q = 0; q < passate.size(); ++q) {
        const int d = passate[q];
        if (q == 0) {
            for (size_t k = 0; k < p; ++k)
                std::copy_n(tutti.data() + (k * cifre + static_cast<size_t>(d)) * valori, valori, posti.data() + k * valori);
        } else {
            EseguiInParti(n, parti, [&, d](int k, int64_t primo, int64_t ultimo) {
                uint32_t* c = posti.data() + static_cast<size_t>(k) * valori;
                std::fill_n(c, valori, 0u);
                for (int64_t i = primo; i < ultimo; ++i) ++c[cifra(chiave(da[i]), d)];
            });
        }
        // The counts become first places: by value, then by part.
        uint32_t posto = 0;
        for (size_t v = 0; v < static_cast<size_t>(valori); ++v)
            for (size_t k = 0; k < p; ++k) {
                const uint32_t c = posti[k * valori + v];
                posti[k * valori + v] = posto;
                posto += c;
            }
        EseguiInParti(n, parti, [&, d](int k, int64_t primo, int64_t ultimo) {
            uint32_t* c = posti.data() + static_cast<size_t>(k) * valori;
            const T* sorgente = da;
            T* destinazione = verso;
            for (int64_t i = primo; i < ultimo; ++i) destinazione[c[cifra(chiave(sorgente[i]), d)]++] = sorgente[i];
        });
        std::swap(da, verso);
    }
    if (da != dati)
        EseguiInParti(n, parti, [&](int, int64_t primo, int64_t ultimo) { std::copy(da + primo, da + ultimo, dati + primo); });
}

// Sorts the n items of dati by `minore`, a strict total order, as
// OrdinaInParalleloCon does, in steps that the caller may stop between:
// blocks of `blocco` items each sorted by ordinaParte, then rounds that
// merge runs pairwise, each round's output made in pieces of `blocco`
// items. A step is one piece for each thread, so that one lasts about the
// same whatever the thread count. After each step the long work's
// Prosegui is asked, with the share of the pieces done; when it answers no
// the sort stops there and answers false, the items left in some order of
// theirs. Needs room for a second copy of the items (std::bad_alloc).
template <class T, class Minore, class OrdinaParte>
bool OrdinaInParalleloAPassi(T* dati, int64_t n, int64_t blocco, Minore minore, OrdinaParte ordinaParte,
                             LavoroLungo& lavoroLungo) {
    if (n < 2) return true;
    blocco = std::max<int64_t>(blocco, 2);
    const int64_t blocchi = (n + blocco - 1) / blocco;
    int giri = 0;
    for (int64_t larghezza = 1; larghezza < blocchi; larghezza *= 2) ++giri;
    // The pieces: the blocks sorted, each round's output, and the copy back
    // after an odd number of rounds.
    const int64_t totale = blocchi * (1 + giri + giri % 2);
    int64_t fatti = 0;
    std::unique_ptr<T[]> appoggio(giri > 0 ? new T[static_cast<size_t>(n)] : nullptr);
    // lavoro(j) for the pieces j of [0, blocchi), a piece for each thread
    // at a time.
    auto aPassi = [&](auto lavoro) {
        const int64_t fili = std::max(1, NumeroThreadAnalisi());
        for (int64_t primo = 0; primo < blocchi; primo += fili) {
            const int64_t quanti = std::min(fili, blocchi - primo);
            EseguiInParallelo(quanti, 1, [&](int, int64_t da, int64_t a) {
                for (int64_t j = primo + da; j < primo + a; ++j) lavoro(j, j * blocco, std::min(n, (j + 1) * blocco));
            });
            fatti += quanti;
            if (!lavoroLungo.Prosegui(static_cast<double>(fatti) / static_cast<double>(totale))) return false;
        }
        return true;
    };
    if (!aPassi([&](int64_t, int64_t da, int64_t a) { ordinaParte(dati + da, a - da); })) return false;
    T* da = dati;
    T* verso = appoggio.get();
    for (int64_t larghezza = 1; larghezza < blocchi; larghezza *= 2) {
        // Piece j of the output lies in the merge of the pair of runs that
        // starts at block j - j % (2 larghezza).
        const bool fatto = aPassi([&](int64_t j, int64_t inizio, int64_t fine) {
            const int64_t basso = (j - j % (2 * larghezza)) * blocco;
            const int64_t medio = std::min(n, basso + larghezza * blocco);
            const int64_t alto = std::min(n, basso + 2 * larghezza * blocco);
            const T* a = da + basso;
            const T* b = da + medio;
            const int64_t na = medio - basso, nb = alto - medio;
            const int64_t d0 = inizio - basso, d1 = fine - basso;
            const int64_t i0 = DivisioneFusione(a, na, b, nb, d0, minore);
            const int64_t i1 = DivisioneFusione(a, na, b, nb, d1, minore);
            std::merge(a + i0, a + i1, b + (d0 - i0), b + (d1 - i1), verso + inizio, minore);
        });
        if (!fatto) return false;
        std::swap(da, verso);
    }
    if (da != dati)
        return aPassi([&](int64_t, int64_t inizio, int64_t fine) { std::copy(da + inizio, da + fine, dati + inizio); });
    return true;
}
