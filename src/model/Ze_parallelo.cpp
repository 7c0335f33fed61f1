#include "Ze_parallelo.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

int ThreadAnalisi = 0;

int NumeroThreadAnalisi() {
    if (ThreadAnalisi > 0) return ThreadAnalisi;
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

int PartiParallele(int64_t n, int64_t minimo) {
    if (n <= 0) return 0;
    const int64_t perParte = std::max<int64_t>(minimo, 1);
    return static_cast<int>(std::clamp<int64_t>(n / perParte, 1, NumeroThreadAnalisi()));
}

namespace {

// How long a thread that waits for the pool spins before it sleeps: a call
// usually follows the previous one at once (the blocks of the analysis
// loop) or after a short stretch in which the calling thread works alone
// (the steps of a run), and waking a sleeping thread takes a system call
// of the caller and an interrupt to wake the processor, paid before the
// call's own part starts. A waiting thread polls an atomic and sleeps only
// when nothing came for this long: long enough to span the calling
// thread's own stretches between the steps of a run, so that the threads
// do not fall asleep between most of them.
constexpr auto ATTESA_ATTIVA = std::chrono::microseconds(2000);

// Polls pronto() until it answers true or ATTESA_ATTIVA has passed; true
// when it did.
template <class Pronto>
bool AttendiGirando(Pronto pronto) {
    const auto limite = std::chrono::steady_clock::now() + ATTESA_ATTIVA;
    for (;;) {
        for (int k = 0; k < 64; ++k) {
            if (pronto()) return true;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        if (std::chrono::steady_clock::now() >= limite) return pronto();
    }
}

// Set once the pool has gone at the program's end: a later call (from the
// destructor of another static object) runs its parts on the calling thread.
bool PoolChiuso = false;

// The kept threads. One call runs at a time (`occupato`). Only the threads
// that the thread setting wants poll for calls; those beyond it (started
// under a larger setting) sleep, so that a smaller setting keeps the other
// processors idle. A call is
// published in one word, its number in the high half and the next part to
// claim in the low half, so that the threads claim parts without a lock
// and a thread still holding an older number cannot claim a part of a new
// call; the calling thread runs part 0 before it claims more. The mutex
// only guards the sleep of the threads and the first exception. A call
// wakes no more sleeping threads than it has parts for, and it wakes them
// after the call is published, so that the threads already polling start
// at once.
class Pool {
public:
    ~Pool() {
        PoolChiuso = true;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            chiudi_ = true;
        }
        lavoro_.notify_all();
        for (std::thread& t : thread_) t.join();
    }

    // Runs parte(k) for k in [0, parti); false (nothing run) while another
    // call holds the pool.
    bool Esegui(int parti, const std::function<void(int)>& parte) {
        std::unique_lock<std::mutex> occupato(occupato_, std::try_to_lock);
        if (!occupato.owns_lock()) return false;
        // The threads claim the parts as they come: never more threads
        // than the setting allows, whatever the number of parts.
        const int voluti = NumeroThreadAnalisi() - 1;
        voluti_.store(voluti, std::memory_order_relaxed);
        Avvia(std::min(parti - 1, voluti));
        // The last call closed first: a thread that still holds its word
        // must not read the new count of parts as the old call's.
        stato_.store(Parola(chiamata_, CHIUSA), std::memory_order_seq_cst);
        compito_ = &parte;
        parti_.store(parti, std::memory_order_relaxed);
        fatte_.store(0, std::memory_order_relaxed);
        ++chiamata_;
        // Published before the sleepers are counted (a thread counts itself
        // before it looks at the call one last time): either it sees the
        // call or it is woken.
        stato_.store(Parola(chiamata_, 1), std::memory_order_seq_cst);
        // Sleepers are woken only for the parts that the threads still
        // polling cannot take.
        const int servono = parti - 1 - giranti_.load(std::memory_order_seq_cst);
        if (servono > 0 && dormienti_.load(std::memory_order_seq_cst) > 0) {
            std::lock_guard<std::mutex> lock(mutex_);
            const int sveglia = std::min(servono, dormienti_.load(std::memory_order_relaxed));
            for (int k = 0; k < sveglia; ++k) lavoro_.notify_one();
        }
        Parte(0, false);
        Lavora(chiamata_, false);
        auto finite = [this, parti] { return fatte_.load(std::memory_order_acquire) == parti; };
        if (!finite() && !AttendiGirando(finite)) {
            std::unique_lock<std::mutex> lock(mutex_);
            fatto_.wait(lock, finite);
        }
        compito_ = nullptr;
        std::exception_ptr errore;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            errore = std::exchange(errore_, nullptr);
        }
        if (errore) std::rethrow_exception(errore);
        return true;
    }

private:
    std::mutex occupato_;
    std::mutex mutex_;
    std::condition_variable lavoro_, fatto_;
    std::vector<std::thread> thread_;
    // Written by the calling thread before the call is published; read by
    // a thread only once it holds a part of the call, so that the call
    // cannot end meanwhile.
    const std::function<void(int)>* compito_ = nullptr;
    std::atomic<int> parti_{0};
    uint32_t chiamata_ = 0;
    std::atomic<uint64_t> stato_{0};  // call number << 32 | next part
    std::atomic<int> fatte_{0};       // parts ended in the call
    std::atomic<int> dormienti_{0};   // threads asleep or about to be
    std::atomic<int> giranti_{0};     // threads polling for a call
    std::atomic<int> voluti_{0};      // pool threads the setting wants (those with a lower number poll)
    bool chiudi_ = false;
    std::exception_ptr errore_;

    static constexpr uint32_t CHIUSA = 0xffffffffu;  // no part left to claim
    static uint64_t Parola(uint32_t chiamata, uint32_t parte) { return static_cast<uint64_t>(chiamata) << 32 | parte; }
    static uint32_t Chiamata(uint64_t parola) { return static_cast<uint32_t>(parola >> 32); }

    // Starts threads up to n; a thread that cannot be started leaves its
    // parts to the others (the calling thread always works).
    void Avvia(int n) {
        while (static_cast<int>(thread_.size()) < n) {
            try {
                const int numero = static_cast<int>(thread_.size());
                thread_.emplace_back([this, numero] { Attendi(numero); });
            } catch (...) {
                return;
            }
        }
    }

    // Part k of the current call, then its end counted (on a pool thread,
    // the last one tells the calling thread, should it sleep).
    void Parte(int k, bool avvisa) {
        try {
            (*compito_)(k);
        } catch (...) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!errore_) errore_ = std::current_exception();
        }
        if (fatte_.fetch_add(1, std::memory_order_acq_rel) + 1 == parti_.load(std::memory_order_relaxed) && avvisa) {
            std::lock_guard<std::mutex> lock(mutex_);
            fatto_.notify_one();
        }
    }

    // Claims and runs parts of call `chiamata` until none is left.
    void Lavora(uint32_t chiamata, bool avvisa) {
        uint64_t parola = stato_.load(std::memory_order_acquire);
        for (;;) {
            if (Chiamata(parola) != chiamata) return;
            const uint32_t k = static_cast<uint32_t>(parola);
            if (k >= static_cast<uint32_t>(parti_.load(std::memory_order_relaxed))) return;
            if (stato_.compare_exchange_weak(parola, parola + 1, std::memory_order_acq_rel, std::memory_order_acquire)) {
                Parte(static_cast<int>(k), avvisa);
                parola = stato_.load(std::memory_order_acquire);
            }
        }
    }

    void Attendi(int numero) {
        uint32_t vista = Chiamata(stato_.load(std::memory_order_acquire));
        auto nuova = [&] { return Chiamata(stato_.load(std::memory_order_acquire)) != vista; };
        for (;;) {
            bool arrivata = false;
            if (numero < voluti_.load(std::memory_order_relaxed)) {
                giranti_.fetch_add(1, std::memory_order_seq_cst);
                arrivata = AttendiGirando(nuova);
                giranti_.fetch_sub(1, std::memory_order_seq_cst);
            }
            if (!arrivata) {
                std::unique_lock<std::mutex> lock(mutex_);
                dormienti_.fetch_add(1, std::memory_order_seq_cst);
                lavoro_.wait(lock, [&] { return chiudi_ || nuova(); });
                dormienti_.fetch_sub(1, std::memory_order_relaxed);
                if (chiudi_) return;
            }
            vista = Chiamata(stato_.load(std::memory_order_acquire));
            Lavora(vista, true);
        }
    }
};

Pool& PoolProgramma() {
    static Pool pool;
    return pool;
}

}  // namespace

void EseguiInParallelo(int64_t n, int64_t minimo, const std::function<void(int, int64_t, int64_t)>& corpo) {
    EseguiInParti(n, PartiParallele(n, minimo), corpo);
}

void EseguiInParti(int64_t n, int parti, const std::function<void(int, int64_t, int64_t)>& corpo) {
    if (n <= 0) return;
    parti = static_cast<int>(std::clamp<int64_t>(parti, 1, n));
    // The first `resto` parts take one item more.
    const int64_t base = n / parti, resto = n % parti;
    auto inizio = [base, resto](int k) { return k * base + std::min<int64_t>(k, resto); };
    const std::function<void(int)> parte = [&](int k) { corpo(k, inizio(k), inizio(k + 1)); };
    if (parti > 1 && !PoolChiuso && PoolProgramma().Esegui(parti, parte)) return;
    std::exception_ptr errore;
    for (int k = 0; k < parti; ++k) {
        try {
            parte(k);
        } catch (...) {
            if (!errore) errore = std::current_exception();
        }
    }
    if (errore) std::rethrow_exception(errore);
}
