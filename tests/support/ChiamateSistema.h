// The calls of the C library by which the program opens a file (fopen) and
// changes a folder (rename, renameat2, remove, unlink, mkdir), taken over
// in a test program so that a test can stand the program still at one of
// them: each is made as the C library makes it, told first to
// `PrimaDiAprire` (fopen: the path) or after to `DopoPasso` (the others:
// the call's name, the path it made and its answer), when set; errno stays
// the call's own.
// One file of a test program includes this header (it defines the calls).
#pragma once
#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace chiamate_sistema {

inline void (*PrimaDiAprire)(const char* percorso) = nullptr;
inline void (*DopoPasso)(const char* chiamata, const char* percorso, int esito) = nullptr;

template <class F>
F Vera(const char* nome) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

inline int Dopo(const char* chiamata, const char* percorso, int esito) {
    if (DopoPasso) {
        const int errnoPrima = errno;
        DopoPasso(chiamata, percorso, esito);
        errno = errnoPrima;
    }
    return esito;
}

}  // namespace chiamate_sistema

extern "C" FILE* fopen(const char* percorso, const char* modo) {
    static const auto vera = chiamate_sistema::Vera<FILE* (*)(const char*, const char*)>("fopen");
    if (chiamate_sistema::PrimaDiAprire) chiamate_sistema::PrimaDiAprire(percorso);
    return vera(percorso, modo);
}

extern "C" int renameat2(int dirDa, const char* da, int dirA, const char* a, unsigned int flags) noexcept {
    static const auto vera =
        chiamate_sistema::Vera<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    return chiamate_sistema::Dopo("renameat2", a, vera(dirDa, da, dirA, a, flags));
}

extern "C" int rename(const char* da, const char* a) noexcept {
    static const auto vera = chiamate_sistema::Vera<int (*)(const char*, const char*)>("rename");
    return chiamate_sistema::Dopo("rename", a, vera(da, a));
}

extern "C" int remove(const char* percorso) noexcept {
    static const auto vera = chiamate_sistema::Vera<int (*)(const char*)>("remove");
    return chiamate_sistema::Dopo("remove", percorso, vera(percorso));
}

extern "C" int unlink(const char* percorso) noexcept {
    static const auto vera = chiamate_sistema::Vera<int (*)(const char*)>("unlink");
    return chiamate_sistema::Dopo("unlink", percorso, vera(percorso));
}

extern "C" int mkdir(const char* percorso, mode_t modo) noexcept {
    static const auto vera = chiamate_sistema::Vera<int (*)(const char*, mode_t)>("mkdir");
    return chiamate_sistema::Dopo("mkdir", percorso, vera(percorso, modo));
}
