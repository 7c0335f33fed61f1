/*
 * Wraps the C allocation calls so that refusals on any thread add to one shared atomic counter.
 */
#include "Ze_memoria.h"

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<uint64_t> Rifiutate{0};

void* Conta(void* p, bool chiesto) {
    // A null for a request of zero bytes is a permitted answer, so it is not counted.
    if (!p && chiesto) Rifiutate.fetch_add(1, std::memory_order_relaxed);
    return p;
}

}  // namespace

void* AllocaC(std::size_t n) { return Conta(std::malloc(n), n > 0); }

void* AllocaAzzeratoC(std::size_t n, std::size_t dimensione) {
    return Conta(std::calloc(n, dimensione), n > 0 && dimensione > 0);
}

void* RiallocaC(void* p, std::size_t n) { return Conta(std::realloc(p, n), n > 0); }

uint64_t AllocazioniCRifiutate() { return Rifiutate.load(std::memory_order_relaxed); }
