// The calls of the C library by which the program opens a file (fopen) and
// changes a folder (rename, renameat2, remove, unlink, mkdir), taken over
// in a test program so that a test can stand the program still at one of
// them, or make one fail. Each is told first to `Prima`, when set: the
// call's name, the path it takes (rename, renameat2: the entry renamed)
// and its second word (rename, renameat2: the new name; fopen: the mode;
// else null); Prima answers 0 for the call to be made as the C library
// makes it, or the errno it fails with, not made. A call made is told after
// to `Dopo`, when set: the call's name, the path it made (rename,
// renameat2: the new name) and its answer. errno stays the call's own.
// One file of a test program includes this header (it defines the calls);
// the other calls of the C library that file takes over reach the
// library's own through Vera.
#pragma once
#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace chiamate_sistema {

inline int (*Prima)(const char* chiamata, const char* percorso, const char* secondo) = nullptr;
inline void (*Dopo)(const char* chiamata, const char* percorso, int esito) = nullptr;

// The C library's own call of that name.
template <class F>
F Vera(const char* nome) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

// What Prima answers for the call (0: made), errno set to it when not.
inline int Rifiuto(const char* chiamata, const char* percorso, const char* secondo) {
    if (!Prima) return 0;
    const int errnoPrima = errno;
    const int e = Prima(chiamata, percorso, secondo);
    errno = e != 0 ? e : errnoPrima;
    return e;
}

// The call made: told to Dopo; its answer.
inline int Fatta(const char* chiamata, const char* percorso, int esito) {
    if (Dopo) {
        const int errnoPrima = errno;
        Dopo(chiamata, percorso, esito);
        errno = errnoPrima;
    }
    return esito;
}

}  // namespace chiamate_sistema

extern "C" FILE* fopen(const char* percorso, const char* modo) {
    static const auto vera = chiamate_sistema::Vera<FILE* (*)(const char*, const char*)>("fopen");
    if (chiamate_sistema::Rifiuto("fopen", percorso, modo) != 0) return nullptr;
    return vera(percorso, modo);
}

extern "C" int renameat2(int dirDa, const char* da, int dirA, const char* a, unsigned int flags) noexcept {
    static const auto vera =
        chiamate_sistema::Vera<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    if (chiamate_sistema::Rifiuto("renameat2", da, a) != 0) return -1;
    return chiamate_sistema::Fatta("renameat2", a, vera(dirDa, da, dirA, a, flags));
}

extern "C" int rename(const char* da, const char* a) noexcept {
    static const auto vera = chiamate_sistema::Vera<int (*)(const char*, const char*)>("rename");
    if (chiamate_sistema::Rifiuto("rename", da, a) != 0) return -1;
    return chiamate_sistema::Fatta("rename", a, vera(da, a));
}

extern "C" int remove(const char* percorso) noexcept {
    static const auto vera = chiamate_sistema::Vera<int (*)(const char*)>("remove");
    if (chiamate_sistema::Rifiuto("remove", percorso, nullptr) != 0) return -1;
    return chiamate_sistema::Fatta("remove", percorso, vera(percorso));
}

extern "C" int unlink(const char* percorso) noexcept {
    static const auto vera = chiamate_sistema::Vera<int (*)(const char*)>("unlink");
    if (chiamate_sistema::Rifiuto("unlink", percorso, nullptr) != 0) return -1;
    return chiamate_sistema::Fatta("unlink", percorso, vera(percorso));
}

extern "C" int mkdir(const char* percorso, mode_t modo) noexcept {
    static const auto vera = chiamate_sistema::Vera<int (*)(const char*, mode_t)>("mkdir");
    if (chiamate_sistema::Rifiuto("mkdir", percorso, nullptr) != 0) return -1;
    return chiamate_sistema::Fatta("mkdir", percorso, vera(percorso, modo));
}
