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
#include <vector>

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
// result is the one of std::sort): each part sorted by its thread, then the
// sorted parts merged pairwise, each pair's output cut into as many pieces
// as there are parts, which the threads merge side by side.
template <class T, class Minore>
void OrdinaInParallelo(T* dati, int64_t n, Minore minore) {
    // Below this many items a part is not worth a thread.
    constexpr int64_t minimo = 16384;
    const int parti = PartiParallele(n, minimo);
    if (parti <= 1) {
        if (n > 1) std::sort(dati, dati + n, minore);
        return;
    }
    std::vector<int64_t> confini(static_cast<size_t>(parti) + 1, n);
    EseguiInParti(n, parti, [&](int k, int64_t da, int64_t a) {
        confini[static_cast<size_t>(k)] = da;
        std::sort(dati + da, dati + a, minore);
    });
    std::vector<T> appoggio(static_cast<size_t>(n));
    T* da = dati;
    T* verso = appoggio.data();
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
    if (da != dati) std::copy(da, da + n, dati);
}
