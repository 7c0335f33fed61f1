// A full disk for one file: the C library's fopen of a test program
// refuses, as a disk without room does (ENOSPC), to create the file at the
// path set with DiscoPienoPer (a temporary the program is about to write),
// for as long as it is set; or with another error of the system
// (CreazioneRifiutataPer: EACCES, as a folder the user may not write into
// refuses it). Include it in ONE source file of the program, which defines
// no fopen of its own.
#pragma once

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace disco_pieno_prova {

inline std::string& Percorso() {
    static std::string p;
    return p;
}

inline int& Errore() {
    static int e = ENOSPC;
    return e;
}

}  // namespace disco_pieno_prova

// Sets the path whose creation fails with the error (empty: none).
inline void CreazioneRifiutataPer(const std::string& percorso, int errore) {
    disco_pieno_prova::Percorso() = percorso;
    disco_pieno_prova::Errore() = errore;
}
// Sets the path whose creation finds the disk full (empty: none).
inline void DiscoPienoPer(const std::string& percorso) { CreazioneRifiutataPer(percorso, ENOSPC); }

extern "C" FILE* fopen(const char* percorso, const char* modo) {
    static const auto vera = reinterpret_cast<FILE* (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "fopen"));
    const std::string& pieno = disco_pieno_prova::Percorso();
    if (modo && std::strchr(modo, 'w') && !pieno.empty() && pieno == percorso) {
        errno = disco_pieno_prova::Errore();
        return nullptr;
    }
    return vera(percorso, modo);
}
