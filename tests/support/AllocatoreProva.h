// The global operator new and delete of a test program that makes the
// program's own allocations fail for real. Include it in ONE source file of
// the program, which defines BloccoRifiutato: true when the block of n bytes
// asked for now is to be refused (std::bad_alloc, or null for the nothrow
// forms). Every other block is served by malloc or aligned_alloc: by
// ALLOCATORE_PROVA_MALLOC when the program defines it before the include (a
// program that refuses the C allocations themselves serves these apart).
#pragma once

#include <cstdlib>
#include <new>

#ifndef ALLOCATORE_PROVA_MALLOC
#define ALLOCATORE_PROVA_MALLOC std::malloc
#endif

bool BloccoRifiutato(std::size_t n);

namespace allocatore_prova {

inline void* Alloca(std::size_t n) {
    if (BloccoRifiutato(n)) throw std::bad_alloc();
    if (void* p = ALLOCATORE_PROVA_MALLOC(n ? n : 1)) return p;
    throw std::bad_alloc();
}

inline void* AllocaAllineato(std::size_t n, std::align_val_t a) {
    if (BloccoRifiutato(n)) throw std::bad_alloc();
    const std::size_t al = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
    throw std::bad_alloc();
}

inline void* AllocaSenzaEccezioni(std::size_t n) noexcept {
    try {
        return Alloca(n);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace allocatore_prova

void* operator new(std::size_t n) { return allocatore_prova::Alloca(n); }
void* operator new[](std::size_t n) { return allocatore_prova::Alloca(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocatore_prova::AllocaSenzaEccezioni(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocatore_prova::AllocaSenzaEccezioni(n); }
void* operator new(std::size_t n, std::align_val_t a) { return allocatore_prova::AllocaAllineato(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocatore_prova::AllocaAllineato(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
