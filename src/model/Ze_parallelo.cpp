#include "Ze_parallelo.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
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
// usually follows the previous one within microseconds (the blocks of the
// analysis loop, the steps of a run), and waking a sleeping thread costs
// far more than that on a virtual machine (a system call for the caller,
// an interrupt to wake the processor). A waiting thread polls an atomic
// and sleeps only when nothing came for this long.
constexpr auto ATTESA_ATTIVA = std::chrono::microseconds(300);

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

// The kept threads. One call runs at a time (`occupato`); its parts are
// claimed one by one under the mutex by the calling thread and by the pool's
// threads, which sleep between calls.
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
        Avvia(std::min(parti, NumeroThreadAnalisi()) - 1);
        std::unique_lock<std::mutex> lock(mutex_);
        compito_ = &parte;
        parti_ = parti;
        prossima_ = 0;
        finite_ = 0;
        fatte_.store(0, std::memory_order_relaxed);
        errore_ = nullptr;
        ++generazione_;
        annunciata_.store(generazione_, std::memory_order_release);
        if (!thread_.empty()) lavoro_.notify_all();
        Lavora(lock);
        if (finite_ != parti_) {
            // The other threads end their parts: polled a while first.
            lock.unlock();
            AttendiGirando([this] { return fatte_.load(std::memory_order_acquire) == parti_; });
            lock.lock();
            fatto_.wait(lock, [this] { return finite_ == parti_; });
        }
        compito_ = nullptr;
        std::exception_ptr errore = errore_;
        errore_ = nullptr;
        lock.unlock();
        if (errore) std::rethrow_exception(errore);
        return true;
    }

private:
    std::mutex occupato_;
    std::mutex mutex_;
    std::condition_variable lavoro_, fatto_;
    std::vector<std::thread> thread_;
    const std::function<void(int)>* compito_ = nullptr;
    int parti_ = 0, prossima_ = 0, finite_ = 0;
    uint64_t generazione_ = 0;
    // Copies of generazione_ and finite_ for the threads that poll them
    // without the mutex (written under it).
    std::atomic<uint64_t> annunciata_{0};
    std::atomic<int> fatte_{0};
    bool chiudi_ = false;
    std::exception_ptr errore_;

    // Starts threads up to n; a thread that cannot be started leaves its
    // parts to the others (the calling thread always works).
    void Avvia(int n) {
        while (static_cast<int>(thread_.size()) < n) {
            try {
                thread_.emplace_back([this] { Attendi(); });
            } catch (...) {
                return;
            }
        }
    }

    // Claims and runs parts until none is left; the mutex is held between
    // parts, released while one runs.
    void Lavora(std::unique_lock<std::mutex>& lock) {
        while (compito_ && prossima_ < parti_) {
            const int k = prossima_++;
            const std::function<void(int)>* compito = compito_;
            lock.unlock();
            std::exception_ptr errore;
            try {
                (*compito)(k);
            } catch (...) {
                errore = std::current_exception();
            }
            lock.lock();
            if (errore && !errore_) errore_ = errore;
            fatte_.store(++finite_, std::memory_order_release);
            if (finite_ == parti_) fatto_.notify_one();
        }
    }

    void Attendi() {
        std::unique_lock<std::mutex> lock(mutex_);
        uint64_t vista = generazione_;
        for (;;) {
            if (!chiudi_ && generazione_ == vista) {
                lock.unlock();
                AttendiGirando([&] { return annunciata_.load(std::memory_order_acquire) != vista; });
                lock.lock();
            }
            lavoro_.wait(lock, [&] { return chiudi_ || generazione_ != vista; });
            if (chiudi_) return;
            vista = generazione_;
            Lavora(lock);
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
