#include "Pl_cartelle.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iterator>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::error_code ErroreSistema(int e) { return std::error_code(e, std::generic_category()); }

// The folder of the entry at the path (a path ending with "/" names the
// entry before it).
fs::path CartellaDi(const fs::path& percorso) {
    const fs::path p = percorso.has_filename() ? percorso : percorso.parent_path();
    return p.parent_path();
}

#if defined(__unix__) || defined(__APPLE__)
// The name of the user (its number where it has none).
std::string NomeUtente(uid_t utente) {
    passwd voce {};
    passwd* trovata = nullptr;
    std::vector<char> spazio(16384);
    if (getpwuid_r(utente, &voce, spazio.data(), spazio.size(), &trovata) == 0 && trovata && trovata->pw_name &&
        *trovata->pw_name)
        return trovata->pw_name;
    return std::to_string(utente);
}
#endif

#if defined(__unix__) || defined(__APPLE__)
IdentitaVoce DaStat(const struct stat& st) {
    IdentitaVoce i;
    i.dispositivo = static_cast<uint64_t>(st.st_dev);
    i.nodo = static_cast<uint64_t>(st.st_ino);
    i.tipo = S_ISDIR(st.st_mode)   ? TipoVoce::Cartella
             : S_ISREG(st.st_mode) ? TipoVoce::File
             : S_ISLNK(st.st_mode) ? TipoVoce::Collegamento
                                   : TipoVoce::Altra;
    return i;
}

// The file open at the descriptor is still the one at the path.
bool AncoraLi(int descrittore, const fs::path& percorso) {
    struct stat aperto {}, li {};
    return fstat(descrittore, &aperto) == 0 && lstat(percorso.c_str(), &li) == 0 && aperto.st_dev == li.st_dev &&
           aperto.st_ino == li.st_ino;
}
#endif

}  // namespace

std::vector<VoceCartella> ElencaCartella(const fs::path& cartella, std::error_code& errore) {
    std::vector<VoceCartella> voci;
    errore.clear();
#if defined(__unix__) || defined(__APPLE__)
    const std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(cartella.c_str()), closedir);
    if (!d) {
        if (errno == ENOMEM) throw std::bad_alloc();
        errore = ErroreSistema(errno);
        return voci;
    }
    for (;;) {
        errno = 0;
        const dirent* e = readdir(d.get());
        if (!e) {
            if (errno == 0) break;
            if (errno == ENOMEM) throw std::bad_alloc();
            errore = ErroreSistema(errno);
            voci.clear();
            return voci;
        }
        const std::string nome = e->d_name;
        if (nome == "." || nome == "..") continue;
        VoceCartella v;
        v.percorso = cartella / nome;
        struct stat st {};
        if (lstat(v.percorso.c_str(), &st) != 0) {
            // Gone since it was listed: no longer an entry.
            if (errno == ENOENT) continue;
            if (errno == ENOMEM) throw std::bad_alloc();
            errore = ErroreSistema(errno);
            voci.clear();
            return voci;
        }
        v.cartella = S_ISDIR(st.st_mode);
        v.collegamento = S_ISLNK(st.st_mode);
        voci.push_back(std::move(v));
    }
#else
    fs::directory_iterator it(cartella, errore);
    for (; !errore && it != fs::directory_iterator(); it.increment(errore)) {
        std::error_code ec;
        const fs::file_status st = it->symlink_status(ec);
        if (ec && ec != std::errc::no_such_file_or_directory) {
            errore = ec;
            break;
        }
        if (!ec) voci.push_back({it->path(), fs::is_directory(st), fs::is_symlink(st)});
    }
    if (errore) voci.clear();
#endif
    return voci;
}

IdentitaVoce IdentitaDi(const fs::path& percorso, std::error_code& errore) {
    errore.clear();
#if defined(__unix__) || defined(__APPLE__)
    struct stat st {};
    if (lstat(percorso.c_str(), &st) == 0) return DaStat(st);
    if (errno == ENOMEM) throw std::bad_alloc();
    if (errno != ENOENT && errno != ENOTDIR) errore = ErroreSistema(errno);
    return {};
#else
    const fs::file_status st = fs::symlink_status(percorso, errore);
    if (errore == std::errc::no_such_file_or_directory || errore == std::errc::not_a_directory) errore.clear();
    IdentitaVoce i;
    if (!errore && fs::exists(st))
        i.tipo = fs::is_directory(st) ? TipoVoce::Cartella : fs::is_regular_file(st) ? TipoVoce::File
                 : fs::is_symlink(st) ? TipoVoce::Collegamento : TipoVoce::Altra;
    return i;
#endif
}

bool ScambioImpossibile(const std::error_code& errore) {
    return errore == std::errc::invalid_argument || errore == std::errc::function_not_supported ||
           errore == std::errc::not_supported || errore == std::errc::operation_not_supported;
}

bool ScambiaVoci(const fs::path& a, const fs::path& b, std::error_code& errore) noexcept {
    errore.clear();
#if defined(RENAME_EXCHANGE)
    if (renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) return true;
    errore = ErroreSistema(errno);
#else
    (void)a;
    (void)b;
    errore = std::make_error_code(std::errc::not_supported);
#endif
    return false;
}

bool RinominaSenzaSostituire(const fs::path& da, const fs::path& a, std::error_code& errore) noexcept {
    errore.clear();
#if defined(RENAME_NOREPLACE)
    if (renameat2(AT_FDCWD, da.c_str(), AT_FDCWD, a.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (!ScambioImpossibile(ErroreSistema(errno))) {
        errore = ErroreSistema(errno);
        return false;
    }
#endif
    // Where the file system cannot refuse by itself: the target looked at
    // first.
    IdentitaVoce li;
    try {
        li = IdentitaDi(a, errore);
    } catch (const std::bad_alloc&) {
        errore = std::make_error_code(std::errc::not_enough_memory);
    }
    if (errore) return false;
    if (li.Esiste()) {
        errore = std::make_error_code(std::errc::file_exists);
        return false;
    }
    if (std::rename(da.c_str(), a.c_str()) == 0) return true;
    errore = ErroreSistema(errno);
    return false;
}

PresaFile& PresaFile::operator=(PresaFile&& altra) noexcept {
    if (this != &altra) {
        Lascia();
        std::swap(descrittore_, altra.descrittore_);
        std::swap(file_, altra.file_);
    }
    return *this;
}

std::FILE* PresaFile::Rilascia() noexcept {
    std::FILE* f = file_;
    file_ = nullptr;
    Lascia();
    return f;
}

bool PresaFile::ChiudiFile(std::error_code* errore) noexcept {
    if (!file_) return true;
#if defined(__unix__) || defined(__APPLE__)
    // A second descriptor of the same open file keeps its lock.
    const int d = fcntl(fileno(file_), F_DUPFD_CLOEXEC, 0);
    if (d < 0) {
        if (errore && !*errore) *errore = ErroreSistema(errno);
        Lascia();
        return false;
    }
#endif
    std::FILE* f = file_;
    file_ = nullptr;
    const bool chiuso = std::fclose(f) == 0;
    if (!chiuso && errore && !*errore) *errore = ErroreSistema(errno);
#if defined(__unix__) || defined(__APPLE__)
    if (descrittore_ >= 0) close(descrittore_);
    descrittore_ = d;
#endif
    return chiuso;
}

bool PresaFile::Leggi(std::vector<uint8_t>& byte, size_t massimo, std::error_code& errore) const {
    errore.clear();
    byte.clear();
#if defined(__unix__) || defined(__APPLE__)
    if (file_ && std::fflush(file_) != 0) {
        errore = ErroreSistema(errno);
        return false;
    }
    const int d = file_ ? fileno(file_) : descrittore_;
    if (d < 0) {
        errore = ErroreSistema(EBADF);
        return false;
    }
    byte.resize(massimo);
    size_t letti = 0;
    while (letti < massimo) {
        const ssize_t n = pread(d, byte.data() + letti, massimo - letti, static_cast<off_t>(letti));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            errore = ErroreSistema(errno);
            byte.clear();
            return false;
        }
        if (n == 0) break;
        letti += static_cast<size_t>(n);
    }
    byte.resize(letti);
    return true;
#else
    (void)massimo;
    errore = std::make_error_code(std::errc::not_supported);
    return false;
#endif
}

IdentitaVoce PresaFile::Identita() const {
#if defined(__unix__) || defined(__APPLE__)
    const int d = file_ ? fileno(file_) : descrittore_;
    struct stat st {};
    if (d >= 0 && fstat(d, &st) == 0) return DaStat(st);
#endif
    return {};
}

bool PresaFile::AncoraA(const char* percorso, std::error_code& errore) const noexcept {
    errore.clear();
#if defined(__unix__) || defined(__APPLE__)
    const int d = file_ ? fileno(file_) : descrittore_;
    struct stat aperto {}, li {};
    if (d < 0) return false;
    if (fstat(d, &aperto) != 0) {
        errore = ErroreSistema(errno);
        return false;
    }
    if (lstat(percorso, &li) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) errore = ErroreSistema(errno);
        return false;
    }
    return aperto.st_dev == li.st_dev && aperto.st_ino == li.st_ino;
#else
    (void)percorso;
    return Tenuta();
#endif
}

bool PresaFile::Lascia(std::error_code* errore) noexcept {
    bool ok = true;
    if (file_) {
        ok = std::fclose(file_) == 0;
        if (!ok && errore && !*errore) *errore = ErroreSistema(errno);
        file_ = nullptr;
    }
#if defined(__unix__) || defined(__APPLE__)
    if (descrittore_ >= 0) close(descrittore_);
#endif
    descrittore_ = -1;
    return ok;
}

bool SincronizzaFile(std::FILE* file) noexcept {
    if (std::fflush(file) != 0) return false;
#if defined(__unix__) || defined(__APPLE__)
    if (fsync(fileno(file)) != 0) return false;
#endif
    return true;
}

uint32_t DirittiVoceNuova(uint32_t modoCartella, uint32_t modoVoce, bool gruppoCartella) {
#if defined(__unix__) || defined(__APPLE__)
    const uint32_t c = modoCartella;
    // Read and write, and enter a folder.
    const uint32_t pieni = S_ISDIR(modoVoce) ? 07 : 06;
    uint32_t modo = modoVoce & 07777;
    // Where only the owner of an entry may remove or replace it, no one
    // else may change what is made there.
    const bool appiccicosa = (c & S_ISVTX) != 0;
    const bool tutti = !appiccicosa && (c & S_IWOTH);
    const bool gruppo = tutti || (!appiccicosa && gruppoCartella && (c & S_IWGRP));
    modo = gruppo ? modo | (pieni << 3) : modo & ~uint32_t{S_IWGRP};
    modo = tutti ? modo | pieni : modo & ~uint32_t{S_IWOTH};
    // The maker's group never fewer rights than every other user.
    if (c & (S_IWGRP | S_IWOTH))
        modo |= (modo & 07) << 3;
    else
        modo &= ~(07 & ~((modo >> 3) & 07));
    return modo;
#else
    (void)modoCartella;
    (void)gruppoCartella;
    return modoVoce & 07777;
#endif
}

namespace {

#if defined(__unix__) || defined(__APPLE__)
// The group and rights of the folders kept while a CartelleRicordate lives.
struct CartellaRicordata {
    std::string percorso;
    mode_t modo;
    gid_t gruppo;
};
std::mutex& EsclusioneCartelle() {
    static std::mutex m;
    return m;
}
int CartelleAttive = 0;
std::vector<CartellaRicordata>& Ricordate() {
    static std::vector<CartellaRicordata> v;
    return v;
}

// The length of the folder's path but for the delimiters at its end (one
// spelling for "a/b" and "a/b/").
size_t SenzaBarre(std::string_view percorso) {
    size_t n = percorso.size();
    while (n > 1 && percorso[n - 1] == '/') --n;
    return n;
}

// The folder's group and rights kept, while they are kept.
void Ricorda(const char* percorso, mode_t modo, gid_t gruppo) noexcept {
    const std::lock_guard<std::mutex> chiuso(EsclusioneCartelle());
    if (CartelleAttive <= 0) return;
    const std::string_view p(percorso, SenzaBarre(percorso));
    try {
        for (CartellaRicordata& r : Ricordate())
            if (r.percorso == p) {
                r.modo = modo;
                r.gruppo = gruppo;
                return;
            }
        Ricordate().push_back({std::string(p), modo, gruppo});
    } catch (...) {
        // Not kept: looked at again next time.
    }
}

// The folder's group and rights: kept, or looked at. false when it cannot
// be looked at.
bool DirittiCartella(const char* percorso, mode_t& modo, gid_t& gruppo) noexcept {
    {
        const std::lock_guard<std::mutex> chiuso(EsclusioneCartelle());
        const std::string_view p(percorso, SenzaBarre(percorso));
        if (CartelleAttive > 0)
            for (const CartellaRicordata& r : Ricordate())
                if (r.percorso == p) {
                    modo = r.modo;
                    gruppo = r.gruppo;
                    return true;
                }
    }
    struct stat c {};
    if (stat(percorso, &c) != 0) return false;
    modo = c.st_mode;
    gruppo = c.st_gid;
    Ricorda(percorso, modo, gruppo);
    return true;
}

// This process keeps the set-group bit of an entry of the group through a
// change of the entry's rights: it is of that group (its own or one of its
// others), or it is root. For any other the system clears the bit at the
// change. Not told (too many groups to list): it is not.
bool TieneBitGruppo(gid_t gruppo) noexcept {
    if (geteuid() == 0 || getegid() == gruppo) return true;
    gid_t gruppi[256];
    const int n = getgroups(static_cast<int>(std::size(gruppi)), gruppi);
    return n > 0 && std::find(gruppi, gruppi + n, gruppo) != gruppi + n;
}

// EreditaPermessi of what was made in the folder of mode `c` and group
// `gc`; what the entry became in `modo` and `gruppo` (false: it could not
// be looked at).
bool EreditaDa(int descrittore, mode_t c, gid_t gc, mode_t& modo, gid_t& gruppo) noexcept {
    struct stat v {};
    if (fstat(descrittore, &v) != 0) return false;
    // The folder's group (a folder that hands it down, setgid, gave it
    // already), where the user may give it.
    if (v.st_gid != gc && fchown(descrittore, static_cast<uid_t>(-1), gc) == 0) v.st_gid = gc;
    const mode_t diritti = static_cast<mode_t>(DirittiVoceNuova(c, v.st_mode, v.st_gid == gc));
    // A folder's set-group bit, which hands its group down to what is made
    // in it, that the change would clear (a maker not of its group) is kept
    // as the system gave it, but where the change takes away a right to
    // write that the folder does not give.
    const bool bitPerso = (v.st_mode & S_ISGID) && S_ISDIR(v.st_mode) && !TieneBitGruppo(v.st_gid);
    const bool toglie = (v.st_mode & ~diritti & 0777) != 0;
    if (diritti != (v.st_mode & 07777) && (!bitPerso || toglie) && fchmod(descrittore, diritti) == 0) {
        // What the system made of it.
        if (fstat(descrittore, &v) != 0) v.st_mode = (v.st_mode & ~07777) | diritti;
    }
    modo = v.st_mode;
    gruppo = v.st_gid;
    return true;
}

// EreditaPermessi; what the entry became in `modo` and `gruppo` (false:
// it could not be looked at).
bool Eredita(int descrittore, const fs::path& cartella, mode_t& modo, gid_t& gruppo) noexcept {
    mode_t c = 0;
    gid_t gc = 0;
    return DirittiCartella(cartella.empty() ? "." : cartella.c_str(), c, gc) &&
           EreditaDa(descrittore, c, gc, modo, gruppo);
}

// mkdir of the folder in a folder of mode `c` that hands its group down
// (setgid) to a maker not of that group, who could not change the new
// folder's rights without clearing its set-group bit: the folder is made
// with the rights of the rule from the start, under a mask of nothing. A
// mask is the whole process's (its other threads make files meanwhile):
// it is changed in a process of its own, which makes the folder and ends.
// 0, or the error; -1 where that process cannot be had.
int CreaCartellaCondivisa(const char* percorso, mode_t c) noexcept {
    const pid_t figlio = fork();
    if (figlio == 0) {
        // Only calls of the system here (a copy of a process with threads).
        const mode_t maschera = umask(0);
        const mode_t modo =
            static_cast<mode_t>(DirittiVoceNuova(c, S_IFDIR | S_ISGID | (0777 & ~maschera), true)) & 01777;
        _exit(mkdir(percorso, modo) == 0 ? 0 : errno);
    }
    if (figlio < 0) return -1;
    int stato = 0;
    while (waitpid(figlio, &stato, 0) < 0) {
        if (errno == EINTR) continue;
        // Its end taken by another (children's ends not kept): what it made
        // is looked at.
        struct stat st {};
        return lstat(percorso, &st) == 0 && S_ISDIR(st.st_mode) ? 0 : -1;
    }
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
}
#endif

}  // namespace

void EreditaPermessi(int descrittore, const fs::path& cartella) noexcept {
#if defined(__unix__) || defined(__APPLE__)
    mode_t modo = 0;
    gid_t gruppo = 0;
    Eredita(descrittore, cartella, modo, gruppo);
#else
    (void)descrittore;
    (void)cartella;
#endif
}

CartelleRicordate::CartelleRicordate() noexcept {
#if defined(__unix__) || defined(__APPLE__)
    const std::lock_guard<std::mutex> chiuso(EsclusioneCartelle());
    ++CartelleAttive;
#endif
}

CartelleRicordate::~CartelleRicordate() {
#if defined(__unix__) || defined(__APPLE__)
    const std::lock_guard<std::mutex> chiuso(EsclusioneCartelle());
    if (--CartelleAttive == 0) Ricordate().clear();
#endif
}

namespace {

#if defined(__unix__) || defined(__APPLE__)
// A lock that another process holds is asked for again this many times,
// after pauses of 1, 2, 4 ... milliseconds: a quarter of a second in all.
constexpr int PROVE_BLOCCO = 8;

// The lock of the file open at the descriptor, without waiting: 0, or the
// error (EWOULDBLOCK: another process holds it on, or the file left its
// name meanwhile, `via` then true).
int BloccaSenzaAttesa(int descrittore, const fs::path& percorso, bool& via) {
    via = false;
    for (int prova = 0;; ++prova) {
        if (flock(descrittore, LOCK_EX | LOCK_NB) == 0) return 0;
        const int e = errno;
        if (e == EINTR) continue;
        if (e != EWOULDBLOCK || prova >= PROVE_BLOCCO) return e;
        // Removed by the process that holds it: no lock to ask for.
        if (!AncoraLi(descrittore, percorso)) {
            via = true;
            return e;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1 << prova));
    }
}
#endif

}  // namespace

PresaFile CreaFileNuovo(const fs::path& percorso, std::error_code& errore) {
    errore.clear();
    PresaFile presa;
    // A process that met the file between its making and its lock may be
    // removing it, taking it for one left behind: once it has, the file is
    // made again; it is never waited for. (Memory that runs short leaves
    // nothing made.)
    const fs::path cartella = CartellaDi(percorso);
    for (int prova = 0; prova < 3; ++prova) {
        std::FILE* f = std::fopen(percorso.c_str(), "wbxe");
        if (!f) {
            if (errno == ENOMEM) throw std::bad_alloc();
            errore = ErroreSistema(errno);
            return presa;
        }
        presa.file_ = f;
#if defined(__unix__) || defined(__APPLE__)
        EreditaPermessi(fileno(f), cartella);
        bool via = false;
        const int e = BloccaSenzaAttesa(fileno(f), percorso, via);
        if (e == 0 && AncoraLi(fileno(f), percorso)) return presa;
        presa.Lascia();
        if (e == 0 || via) continue;
        errore = ErroreSistema(e);
        // Held on by another process, which sees to it; else nobody can
        // lock it, and it goes.
        if (e != EWOULDBLOCK) std::remove(percorso.c_str());
        return presa;
#else
        return presa;
#endif
    }
    errore = std::make_error_code(std::errc::device_or_resource_busy);
    return presa;
}

bool CreaCartella(const fs::path& cartella, std::error_code& errore) {
    errore.clear();
#if defined(__unix__) || defined(__APPLE__)
    const fs::path sopra = CartellaDi(cartella);
    mode_t c = 0;
    gid_t gc = 0;
    const bool nota = DirittiCartella(sopra.empty() ? "." : sopra.c_str(), c, gc);
    int e = nota && (c & S_ISGID) && !TieneBitGruppo(gc) ? CreaCartellaCondivisa(cartella.c_str(), c) : -1;
    if (e < 0) e = mkdir(cartella.c_str(), 0777) == 0 ? 0 : errno;
    if (e != 0) {
        if (e == ENOMEM) throw std::bad_alloc();
        struct stat st {};
        if (e == EEXIST && stat(cartella.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
        errore = ErroreSistema(e);
        return false;
    }
    const int d = open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (d >= 0) {
        // Known from its making for what is made in it next.
        mode_t modo = 0;
        gid_t gruppo = 0;
        if (nota && EreditaDa(d, c, gc, modo, gruppo)) Ricorda(cartella.c_str(), modo, gruppo);
        close(d);
    }
    return true;
#else
    return fs::create_directory(cartella, errore);
#endif
}

bool CreaPercorsoCartelle(const fs::path& cartella, std::error_code& errore) {
    errore.clear();
    const fs::path c = cartella.has_filename() ? cartella : cartella.parent_path();
    if (c.empty()) return true;
    if (CreaCartella(c, errore) || !errore) return true;
    if (errore != std::errc::no_such_file_or_directory) return false;
    // A folder missing on the way: made first.
    const fs::path sopra = c.parent_path();
    if (sopra.empty() || sopra == c || !CreaPercorsoCartelle(sopra, errore)) return false;
    return CreaCartella(c, errore) || !errore;
}

std::FILE* ApriFileDaScrivere(const fs::path& percorso, std::error_code& errore) {
    errore.clear();
    // Made new, its rights its folder's; else written over as it is.
    std::FILE* f = std::fopen(percorso.c_str(), "wbxe");
    if (f) {
#if defined(__unix__) || defined(__APPLE__)
        EreditaPermessi(fileno(f), CartellaDi(percorso));
#endif
        return f;
    }
    if (errno == EEXIST) f = std::fopen(percorso.c_str(), "wbe");
    if (!f) errore = ErroreSistema(errno);
    return f;
}

ProprietariVoce ProprietariDi(const fs::path& voce) {
    ProprietariVoce p;
#if defined(__unix__) || defined(__APPLE__)
    const fs::path cartella = CartellaDi(voce);
    const char* c = cartella.empty() ? "." : cartella.c_str();
    struct stat v {}, sc {};
    if (lstat(voce.c_str(), &v) != 0 || stat(c, &sc) != 0) return p;
    p.nota = true;
    p.cartella = S_ISDIR(v.st_mode);
    const uid_t io = geteuid();
    p.altrui = v.st_uid != io;
    p.proprietario = NomeUtente(v.st_uid);
    p.proprietarioCartella = NomeUtente(sc.st_uid);
    p.stessoProprietario = v.st_uid == sc.st_uid;
    p.appiccicosa = (sc.st_mode & S_ISVTX) != 0;
    p.rimovibile = faccessat(AT_FDCWD, c, W_OK | X_OK, AT_EACCESS) == 0 &&
                   (!p.appiccicosa || io == 0 || io == v.st_uid || io == sc.st_uid);
    p.scrivibile = faccessat(AT_FDCWD, voce.c_str(), p.cartella ? W_OK | X_OK : W_OK, AT_EACCESS) == 0;
#else
    (void)voce;
#endif
    return p;
}

EsitoRimozione RimuoviPresa(const PresaFile& presa, const fs::path& percorso, const fs::path& aParte,
                            std::error_code& errore) noexcept {
    errore.clear();
    std::error_code ec;
    if (RinominaSenzaSostituire(percorso, aParte, ec)) {
        if (presa.AncoraA(aParte, ec)) {
            if (std::remove(aParte.c_str()) == 0) return EsitoRimozione::Rimosso;
            // Left at the name aside, which the program knows for its own.
            errore = ErroreSistema(errno);
            return EsitoRimozione::Errore;
        }
        // Another entry: back to its name.
        if (!RinominaSenzaSostituire(aParte, percorso, errore)) return EsitoRimozione::Errore;
        if (ec) {
            errore = ec;
            return EsitoRimozione::Errore;
        }
        return EsitoRimozione::Sostituito;
    }
    if (ec == std::errc::no_such_file_or_directory) return EsitoRimozione::Sostituito;
    // Where it cannot step aside: looked at, then removed.
    if (!presa.AncoraA(percorso, errore)) return errore ? EsitoRimozione::Errore : EsitoRimozione::Sostituito;
    if (std::remove(percorso.c_str()) == 0 || errno == ENOENT) return EsitoRimozione::Rimosso;
    errore = ErroreSistema(errno);
    return EsitoRimozione::Errore;
}

PresaFile CreaFileUnico(const fs::path& cartella, const std::string& estensione, fs::path& percorso,
                        std::error_code& errore) {
#if defined(__unix__) || defined(__APPLE__)
    const std::string processo = std::to_string(getpid());
#else
    const std::string processo = "0";
#endif
    static int conta = 0;
    PresaFile presa;
    for (int prova = 0; prova < 100; ++prova) {
        percorso = cartella / (processo + "-" + std::to_string(++conta) + estensione);
        presa = CreaFileNuovo(percorso, errore);
        if (presa.Tenuta() ||
            (errore != std::errc::file_exists && errore != std::errc::resource_unavailable_try_again))
            return presa;
    }
    return presa;
}

EsitoPresa PrendiFile(const fs::path& percorso, PresaFile& presa, std::error_code& errore) {
    errore.clear();
    presa.Lascia();
#if defined(__unix__) || defined(__APPLE__)
    // What is no regular file is never opened (a device may act on an
    // open); should it change meanwhile, the look at what was opened tells.
    struct stat prima {};
    if (lstat(percorso.c_str(), &prima) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return EsitoPresa::Assente;
        if (errno == ENOMEM) throw std::bad_alloc();
        errore = ErroreSistema(errno);
        return EsitoPresa::Errore;
    }
    if (!S_ISREG(prima.st_mode)) return EsitoPresa::Altra;
    // Open for writing where the file allows it: a network file system
    // locks no other descriptor exclusively. Not followed, and never waited
    // for (a pipe of that name would wait for a writer).
    constexpr int MODO = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    int d = open(percorso.c_str(), O_RDWR | MODO);
    int scrittura = 0;
    if (d < 0 && (errno == EACCES || errno == EROFS || errno == EPERM || errno == ETXTBSY)) {
        scrittura = errno;
        d = open(percorso.c_str(), O_RDONLY | MODO);
    }
    if (d < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return EsitoPresa::Assente;
        if (errno == ELOOP || errno == EISDIR) return EsitoPresa::Altra;
        if (errno == ENOMEM) throw std::bad_alloc();
        errore = ErroreSistema(errno);
        return EsitoPresa::Errore;
    }
    struct stat st {};
    if (fstat(d, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(d);
        return EsitoPresa::Altra;
    }
    if (flock(d, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        close(d);
        if (e == EWOULDBLOCK) return EsitoPresa::Tenuta;
        // Refused on a descriptor open for reading only: the cause is what
        // kept it from being opened to write.
        errore = ErroreSistema(scrittura != 0 ? scrittura : e);
        return EsitoPresa::Errore;
    }
    // Taken: still the file of the path (a holder that had it may have
    // removed it meanwhile).
    if (!AncoraLi(d, percorso)) {
        close(d);
        return EsitoPresa::Assente;
    }
    presa.descrittore_ = d;
    return EsitoPresa::Presa;
#else
    const fs::file_status st = fs::symlink_status(percorso, errore);
    if (errore == std::errc::no_such_file_or_directory) {
        errore.clear();
        return EsitoPresa::Assente;
    }
    if (errore) return EsitoPresa::Errore;
    if (!fs::is_regular_file(st)) return EsitoPresa::Altra;
    return EsitoPresa::Presa;
#endif
}
