// The lock rules of a network share on this machine's disk, for the tests
// of the saves: loaded before the C library (LD_PRELOAD), this library makes
// flock and fopen behave as on a share, after the variable
// VORN_REGOLE_LOCK (a list of rules, e.g. "nfs,smb"):
//   nfs  an exclusive lock on a descriptor not open for writing is refused
//        with EBADF (an NFS client emulates flock by byte-range locks, and
//        locks a file exclusively only through a descriptor that writes);
//   smb  a file locked through a descriptor cannot be opened through the C
//        library (fopen, as every reader and writer of a whole file does)
//        while the lock stands: EACCES (the locks of an SMB share bind
//        reads and writes through any other descriptor); one made new only
//        ("x") is refused as there (EEXIST).
// Without the variable nothing changes.
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool Regola(const char* nome) {
    const char* regole = std::getenv("VORN_REGOLE_LOCK");
    if (!regole) return false;
    const size_t n = std::strlen(nome);
    for (const char* p = regole; (p = std::strstr(p, nome)) != nullptr; p += n) {
        const bool inizio = p == regole || p[-1] == ',';
        const bool fine = p[n] == 0 || p[n] == ',';
        if (inizio && fine) return true;
    }
    return false;
}

template <class F>
F Vera(const char* nome) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

// A flock lock of any process stands on the file of this number
// (/proc/locks: "1: FLOCK  ADVISORY  WRITE 1234 08:02:5678 0 EOF").
bool Bloccato(ino_t nodo) {
    // One reading at a time: the threads of a save share the buffer.
    static pthread_mutex_t esclusione = PTHREAD_MUTEX_INITIALIZER;
    pthread_mutex_lock(&esclusione);
    struct Sblocca {
        ~Sblocca() { pthread_mutex_unlock(&esclusione); }
    } sblocca;
    const int d = open("/proc/locks", O_RDONLY | O_CLOEXEC);
    if (d < 0) return false;
    static char testo[1 << 20];
    size_t n = 0;
    for (ssize_t k; n < sizeof testo - 1 && (k = read(d, testo + n, sizeof testo - 1 - n)) > 0;)
        n += static_cast<size_t>(k);
    close(d);
    testo[n] = 0;
    bool trovato = false;
    for (char* riga = testo; riga && *riga && !trovato;) {
        char* fine = std::strchr(riga, '\n');
        if (fine) *fine = 0;
        char tipo[16] = {}, modo[16] = {}, accesso[16] = {}, posto[64] = {};
        long pid = 0;
        if (std::strstr(riga, "->") == nullptr &&
            std::sscanf(riga, "%*[^:]: %15s %15s %15s %ld %63s", tipo, modo, accesso, &pid, posto) == 5 &&
            std::strcmp(tipo, "FLOCK") == 0) {
            const char* ultimo = std::strrchr(posto, ':');
            if (ultimo && std::strtoull(ultimo + 1, nullptr, 10) == static_cast<unsigned long long>(nodo))
                trovato = true;
        }
        riga = fine ? fine + 1 : nullptr;
    }
    return trovato;
}

// The file at the path is held by a lock (none: nothing there).
bool Tenuto(const char* percorso) {
    struct stat st {};
    return percorso && stat(percorso, &st) == 0 && S_ISREG(st.st_mode) && Bloccato(st.st_ino);
}

}  // namespace

extern "C" int flock(int d, int operazione) {
    static const auto vera = Vera<int (*)(int, int)>("flock");
    if ((operazione & LOCK_EX) && Regola("nfs")) {
        const int modo = fcntl(d, F_GETFL);
        if (modo >= 0 && (modo & O_ACCMODE) == O_RDONLY) {
            errno = EBADF;
            return -1;
        }
    }
    return vera(d, operazione);
}

namespace {

// The C library's opening of a whole file, but for a file held (a file
// made new, "x", finds one there as the share does: EEXIST).
template <class F>
FILE* Apri(F vera, const char* percorso, const char* modo) {
    if (Regola("smb") && !(modo && std::strchr(modo, 'x')) && Tenuto(percorso)) {
        errno = EACCES;
        return nullptr;
    }
    return vera(percorso, modo);
}

}  // namespace

extern "C" FILE* fopen(const char* percorso, const char* modo) {
    static const auto vera = Vera<FILE* (*)(const char*, const char*)>("fopen");
    return Apri(vera, percorso, modo);
}

extern "C" FILE* fopen64(const char* percorso, const char* modo) {
    static const auto vera = Vera<FILE* (*)(const char*, const char*)>("fopen64");
    return Apri(vera, percorso, modo);
}
