// A lock of the program's contended by another process, and the locks it
// would wait for. The test program's flock (defined here: include this
// header in ONE source file of the program, which defines no flock of its
// own) does three things for the tests:
//  - the file set with ContendiPresa (a file the program is about to make
//    new) is taken by another process, a child of the test (DetentoreFile),
//    just before the program asks for its lock, as a program takes a file
//    it finds with nobody holding it (for one a program cut short left
//    behind); after the program's first refusal that process holds it on
//    (stopped, as a process the system holds up), or lets go of it, or
//    removes it and lets go, as it was told;
//  - every lock the program would wait for (one asked for without
//    LOCK_NB that another holds) is counted (LockAttesi), and the holder is
//    ended at once, so that a program that waits makes the test fail
//    instead of hanging it;
//  - with RegolaNfs() set, an exclusive lock on a descriptor not open for
//    writing is refused with EBADF, as an NFS client refuses it (the same
//    rule as tests/support/preload's "nfs", in this process alone: for a
//    child of the test that stands for another user).
#pragma once

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "Pl_cartelle.h"

// Another process that takes the lock of a file when told; ended (SIGKILL)
// when the object goes, its lock going with it.
class DetentoreFile {
public:
    enum class Poi {
        Fermo,          // holds it on, stopped (SIGSTOP)
        Lascia,         // lets go of it once the program has found it held
        RimuoveELascia  // removes it, then lets go
    };

    DetentoreFile() {
        int verso[2], risposte[2];
        if (pipe(verso) != 0 || pipe(risposte) != 0) return;
        std::fflush(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            close(verso[1]);
            close(risposte[0]);
            Servi(verso[0], risposte[1]);
        }
        close(verso[0]);
        close(risposte[1]);
        comandi_ = verso[1];
        risposte_ = risposte[0];
    }
    ~DetentoreFile() { Termina(); }
    DetentoreFile(const DetentoreFile&) = delete;
    DetentoreFile& operator=(const DetentoreFile&) = delete;

    // Takes the file (true once it holds it), and then does `poi`.
    bool Prendi(const std::filesystem::path& file, Poi poi) {
        poi_ = poi;
        const std::string p = file.string();
        const char c = poi == Poi::Fermo ? 'F' : 'P';
        const size_t n = p.size();
        if (write(comandi_, &c, 1) != 1 || write(comandi_, &n, sizeof n) != sizeof n ||
            write(comandi_, p.data(), n) != static_cast<ssize_t>(n))
            return false;
        char r = 0;
        if (read(risposte_, &r, 1) != 1 || r != 'T') return false;
        // Stopped: the system holds it up, its lock held.
        if (poi == Poi::Fermo) {
            int stato = 0;
            if (waitpid(pid_, &stato, WUNTRACED) != pid_ || !WIFSTOPPED(stato)) return false;
        }
        tiene_ = true;
        return true;
    }
    // The program has found the file held: what it was told to do next.
    void DopoIlRifiuto() {
        if (!tiene_ || poi_ == Poi::Fermo) return;
        const char c = poi_ == Poi::Lascia ? 'L' : 'R';
        char r = 0;
        if (write(comandi_, &c, 1) == 1 && read(risposte_, &r, 1) == 1) tiene_ = false;
    }
    // It holds the file still.
    bool Tiene() const { return tiene_ && pid_ > 0; }
    // Ended now, its lock gone.
    void Termina() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        int stato = 0;
        waitpid(pid_, &stato, 0);
        close(comandi_);
        close(risposte_);
        pid_ = -1;
        tiene_ = false;
    }

private:
    [[noreturn]] static void Servi(int comandi, int risposte) {
        PresaFile presa;
        std::string percorso;
        for (char c = 0; read(comandi, &c, 1) == 1;) {
            if (c == 'F' || c == 'P') {
                size_t n = 0;
                if (read(comandi, &n, sizeof n) != sizeof n) break;
                percorso.assign(n, '\0');
                if (read(comandi, percorso.data(), n) != static_cast<ssize_t>(n)) break;
                std::error_code ec;
                const char r = PrendiFile(percorso, presa, ec) == EsitoPresa::Presa ? 'T' : 'N';
                if (write(risposte, &r, 1) != 1) break;
                if (c == 'F' && r == 'T') raise(SIGSTOP);
            } else {
                if (c == 'R') std::remove(percorso.c_str());
                presa.Lascia();
                if (write(risposte, &c, 1) != 1) break;
            }
        }
        _exit(0);
    }

    pid_t pid_ = -1;
    int comandi_ = -1, risposte_ = -1;
    Poi poi_ = Poi::Fermo;
    bool tiene_ = false;
};

namespace presa_contesa {

struct Stato {
    std::string file;
    DetentoreFile* detentore = nullptr;
    DetentoreFile::Poi poi = DetentoreFile::Poi::Fermo;
    bool presa = false;    // the holder took it
    bool rifiuto = false;  // its first refusal to the program is to come
    int attesi = 0;
    bool nfs = false;
};

inline Stato& Corrente() {
    static Stato s;
    return s;
}

// The descriptor is open on the file at the path.
inline bool Su(int d, const std::string& percorso) {
    struct stat aperto {}, li {};
    return fstat(d, &aperto) == 0 && stat(percorso.c_str(), &li) == 0 && aperto.st_dev == li.st_dev &&
           aperto.st_ino == li.st_ino;
}

}  // namespace presa_contesa

// The file at the path, made new by the program, is taken by `detentore`
// before the program's lock, which then does `poi`.
inline void ContendiPresa(const std::filesystem::path& file, DetentoreFile* detentore, DetentoreFile::Poi poi) {
    presa_contesa::Stato& s = presa_contesa::Corrente();
    s.file = file.string();
    s.detentore = detentore;
    s.poi = poi;
    s.presa = false;
    s.rifiuto = false;
}
// No file contended any more (what was done stays told by PresaConteso).
inline void FineContesa() {
    presa_contesa::Stato& s = presa_contesa::Corrente();
    s.file.clear();
    s.detentore = nullptr;
    s.rifiuto = false;
}
// The file set with ContendiPresa was taken.
inline bool PresaConteso() { return presa_contesa::Corrente().presa; }
// The locks this process would have waited for since the start.
inline int& LockAttesi() { return presa_contesa::Corrente().attesi; }
// The rule of an NFS client for this process.
inline bool& RegolaNfs() { return presa_contesa::Corrente().nfs; }

extern "C" int flock(int d, int operazione) {
    static const auto vera = reinterpret_cast<int (*)(int, int)>(dlsym(RTLD_NEXT, "flock"));
    presa_contesa::Stato& s = presa_contesa::Corrente();
    if ((operazione & LOCK_EX) && s.nfs) {
        const int modo = fcntl(d, F_GETFL);
        if (modo >= 0 && (modo & O_ACCMODE) == O_RDONLY) {
            errno = EBADF;
            return -1;
        }
    }
    const bool contesa = (operazione & LOCK_EX) && !s.file.empty() && s.detentore && presa_contesa::Su(d, s.file);
    if (contesa) {
        const std::string file = std::exchange(s.file, std::string());
        s.presa = s.rifiuto = s.detentore->Prendi(file, s.poi);
    }
    if ((operazione & LOCK_EX) && !(operazione & LOCK_NB)) {
        if (vera(d, operazione | LOCK_NB) == 0) return 0;
        if (errno != EWOULDBLOCK) return -1;
        // It would wait: counted, and the holder ended.
        ++s.attesi;
        if (s.detentore) s.detentore->Termina();
        return vera(d, operazione);
    }
    const int r = vera(d, operazione);
    if (r != 0 && errno == EWOULDBLOCK && s.rifiuto && s.detentore) {
        s.rifiuto = false;
        s.detentore->DopoIlRifiuto();
        errno = EWOULDBLOCK;
    }
    return r;
}
