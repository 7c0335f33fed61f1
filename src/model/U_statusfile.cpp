#include "U_statusfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"

namespace fs = std::filesystem;

StatusFile FileStato;

namespace {

fs::path Percorso(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string Testo8(const fs::path& p) {
    std::u8string s = p.generic_u8string();
    return std::string(s.begin(), s.end());
}

bool EsisteCartella(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool EsisteFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// An entry of a folder: its path, and whether it is a folder or a link (a
// link is not followed).
struct Voce {
    fs::path percorso;
    bool cartella = false;
    bool collegamento = false;
};

// Every entry directly inside the folder, in no particular order. A folder
// that cannot be read (for whatever reason: no permission, no more files
// to open, an error of the disk, also midway through the listing) lists
// nothing, the error in `errore`: it is never taken for an empty folder.
// Memory that runs short (the system's for the listing among it) throws
// std::bad_alloc: never within a routine that may not throw.
std::vector<Voce> VociCartella(const fs::path& cartella, std::error_code& errore) {
    std::vector<Voce> voci;
    errore.clear();
#if defined(__unix__) || defined(__APPLE__)
    const std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(cartella.c_str()), closedir);
    if (!d) {
        if (errno == ENOMEM) throw std::bad_alloc();
        errore = std::error_code(errno, std::generic_category());
        return voci;
    }
    for (;;) {
        errno = 0;
        const dirent* e = readdir(d.get());
        if (!e) {
            if (errno == 0) break;
            if (errno == ENOMEM) throw std::bad_alloc();
            errore = std::error_code(errno, std::generic_category());
            voci.clear();
            return voci;
        }
        const std::string nome = e->d_name;
        if (nome == "." || nome == "..") continue;
        Voce v;
        v.percorso = cartella / nome;
        struct stat st {};
        if (lstat(v.percorso.c_str(), &st) != 0) {
            // Gone since it was listed: no longer an entry.
            if (errno == ENOENT) continue;
            if (errno == ENOMEM) throw std::bad_alloc();
            errore = std::error_code(errno, std::generic_category());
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

// Every entry directly inside the folder that is not a directory (regular
// files and links), in no particular order; false when the folder cannot be
// read, what failed in `mancata` (nothing listed).
bool FileDiCartella(const fs::path& cartella, std::vector<fs::path>& file, CartellaMancata& mancata) {
    std::error_code e;
    std::vector<Voce> voci = VociCartella(cartella, e);
    if (e) {
        mancata = {Testo8(cartella), e, true};
        return false;
    }
    for (Voce& v : voci)
        if (!v.cartella) file.push_back(std::move(v.percorso));
    return true;
}

// What RimuoviAlberi removes: every entry of the trees, each folder after
// what it holds.
bool ElencaAlbero(const fs::path& p, std::vector<fs::path>& voci, CartellaMancata& mancata) {
    std::error_code e;
    const std::vector<Voce> dentro = VociCartella(p, e);
    if (e) {
        mancata = {Testo8(p), e, true};
        return false;
    }
    for (const Voce& v : dentro) {
        if (v.cartella && !ElencaAlbero(v.percorso, voci, mancata)) return false;
        if (!v.cartella) voci.push_back(v.percorso);
    }
    voci.push_back(p);
    return true;
}

// Removes the folders and all they hold (a link is removed, not followed;
// a path that names nothing is skipped). Every folder is listed before
// anything goes: one that cannot be read leaves them all as they were.
// false when something stayed, what failed in `mancata` when given; never
// throws.
bool RimuoviAlberi(const std::vector<fs::path>& alberi, CartellaMancata* mancata = nullptr) noexcept {
    CartellaMancata m;
    bool ok = true;
    try {
        std::vector<fs::path> voci;
        for (const fs::path& p : alberi) {
            std::error_code ec;
            const fs::file_status st = fs::symlink_status(p, ec);
            if (ec && ec != std::errc::no_such_file_or_directory) {
                m = {Testo8(p.parent_path()), ec, true};
                ok = false;
                break;
            }
            if (!fs::exists(st)) continue;
            if (!fs::is_directory(st)) {
                voci.push_back(p);
                continue;
            }
            if (!ElencaAlbero(p, voci, m)) {
                ok = false;
                break;
            }
        }
        if (ok) {
            for (const fs::path& v : voci) {
                std::error_code ec;
                fs::remove(v, ec);
                if (ec && ec != std::errc::no_such_file_or_directory && ok) {
                    // A folder is named by what could not go from it.
                    m = {Testo8(v), ec, false};
                    ok = false;
                }
            }
        }
    } catch (...) {
        m = {std::string(), std::make_error_code(std::errc::not_enough_memory), false};
        ok = false;
    }
    if (!ok && mancata) *mancata = std::move(m);
    return ok;
}

bool RimuoviAlbero(const fs::path& p, CartellaMancata* mancata = nullptr) noexcept {
    try {
        return RimuoviAlberi({p}, mancata);
    } catch (...) {
        if (mancata) mancata->errore = std::make_error_code(std::errc::not_enough_memory);
        return false;
    }
}

}  // namespace

StatusFile::StatusFile() {
    Sottocartelle = new std::vector<std::string>{"_undofile", "_modelli",   "_analysis", "_dynamics",
                                                 "_relazione", "_immagini", "_steeld",   "_backup"};
    ListaPropria = 1;
    NumeroSottocartelle = 8;
}

StatusFile::~StatusFile() { Libera(); }

void StatusFile::ImpostaCartelle(int numero, std::vector<std::string>* nomi, int copia) {
    int disponibili = nomi ? static_cast<int>(nomi->size()) : 0;
    if (numero > disponibili) numero = disponibili;
    if (numero < 0) numero = 0;
    if (copia) {
        std::vector<std::string>* nuova = new std::vector<std::string>();
        if (nomi) nuova->assign(nomi->begin(), nomi->begin() + numero);
        Libera();
        Sottocartelle = nuova;
        ListaPropria = 1;
    } else if (nomi != Sottocartelle) {
        Libera();
        Sottocartelle = nomi;
        ListaPropria = 0;
    }
    NumeroSottocartelle = numero;
}

void StatusFile::Libera() {
    if (ListaPropria && Sottocartelle) delete Sottocartelle;
    if (ListaPropria) Sottocartelle = nullptr;
}

std::string NomeFileTemporaneo(const std::string& destinazione) {
    const size_t barra = destinazione.find_last_of('/');
    const size_t inizio = barra == std::string::npos ? 0 : barra + 1;
    const size_t nome = destinazione.size() - inizio;
    if (nome + 4 <= NOME_FILE_MASSIMO) return destinazione + ".tmp";
    // A name near the limit loses its last bytes, whole characters, to make
    // room; the "~" keeps it apart from the temporary of a target named as
    // the part kept.
    const size_t tenuti = LunghezzaTaglioUtf8(destinazione.data() + inizio, nome, NOME_FILE_MASSIMO - 5);
    return destinazione.substr(0, inizio + tenuti) + "~.tmp";
}

bool ScriviBlocchi(const std::string& temporaneo, const std::function<bool(const void*&, size_t&)>& blocco,
                   std::error_code* errore, bool nuovo) {
    // The error of the first call that failed, taken at once.
    auto riuscito = [errore](bool esito) {
        if (!esito && errore && !*errore) *errore = std::error_code(errno, std::generic_category());
        return esito;
    };
#if defined(__unix__) || defined(__APPLE__)
    // A file of that name with another name too (a folder being made holds
    // the files of the one it replaces under both): its name goes, and the
    // other keeps its bytes.
    struct stat st {};
    if (!nuovo && lstat(temporaneo.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1)
        unlink(temporaneo.c_str());
#endif
    std::FILE* f = std::fopen(temporaneo.c_str(), nuovo ? "wbx" : "wb");
    if (!riuscito(f != nullptr)) return false;
    bool ok = true;
    try {
        for (;;) {
            const void* dati = nullptr;
            size_t n = 0;
            if (!blocco(dati, n)) {
                ok = false;
                break;
            }
            if (n == 0) break;
            if (!riuscito(std::fwrite(dati, 1, n, f) == n)) {
                ok = false;
                break;
            }
        }
        ok = riuscito(std::fflush(f) == 0) && ok;
#if defined(__unix__) || defined(__APPLE__)
        if (ok) {
            std::error_code ec;
            // Only a regular file has to reach the disk.
            if (fs::is_regular_file(fs::path(temporaneo), ec) && !riuscito(fsync(fileno(f)) == 0)) ok = false;
        }
#endif
    } catch (...) {
        // Memory that ran short on the way (a path, the share shown) leaves
        // nothing behind either.
        std::fclose(f);
        std::remove(temporaneo.c_str());
        throw;
    }
    ok = riuscito(std::fclose(f) == 0) && ok;
    if (!ok) {
        std::error_code ec;
        fs::remove(fs::path(temporaneo), ec);
    }
    return ok;
}

std::string ScriviFileTemporaneo(const std::string& destinazione, const void* dati, size_t n,
                                 const std::function<bool(double)>& avanti, std::error_code* errore) {
    // Not const: it is moved out at the end (a copy could find no memory
    // with the file written).
    std::string temporaneo = NomeFileTemporaneo(destinazione);
    constexpr size_t BLOCCO = size_t{4} << 20;
    const auto* b = static_cast<const unsigned char*>(dati);
    size_t scritti = 0;
    bool fine = false;
    const bool ok = ScriviBlocchi(
        temporaneo,
        [&](const void*& p, size_t& k) {
            if (scritti > 0 && avanti && !avanti(static_cast<double>(scritti) / static_cast<double>(n))) return false;
            // One block of all the bytes (none for an empty file), or blocks
            // of a few megabytes between which `avanti` is asked.
            k = fine ? 0 : (avanti ? std::min(BLOCCO, n - scritti) : n);
            p = b + scritti;
            scritti += k;
            fine = scritti >= n;
            return true;
        },
        errore);
    return ok ? std::move(temporaneo) : std::string();
}

int ScriviFileSicuro(const std::string& percorso, const void* dati, size_t n) {
    const std::string temporaneo = ScriviFileTemporaneo(percorso, dati, n);
    if (temporaneo.empty()) return 0;
    std::error_code ec;
    fs::rename(fs::path(temporaneo), fs::path(percorso), ec);
    if (ec) {
        fs::remove(fs::path(temporaneo), ec);
        return 0;
    }
    return 1;
}

bool FileDiStato(const std::string& percorso) {
    const fs::path p = Percorso(percorso);
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(p, ec))) return false;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(p.c_str(), "rb"), std::fclose);
    uint8_t b[4] = {};
    if (!f || std::fread(b, 1, sizeof b, f.get()) != sizeof b) return false;
    BinReader r(b, sizeof b);
    const int32_t n = r.I32();
    const uintmax_t dimensione = fs::file_size(p, ec);
    return !ec && n >= 0 && dimensione == static_cast<uintmax_t>(n) + 8;
}

std::vector<uint8_t> StatusFile::ByteFileStato(const std::string& cartella) const {
    BinWriter w;
    w.I32(static_cast<int32_t>(cartella.size()));
    w.Bytes(cartella.data(), cartella.size());
    w.I32(ValoreMemorizzato);
    return w.Ok() ? w.Buffer() : std::vector<uint8_t>();
}

int StatusFile::ScriviFileStato(const std::string& percorso) {
    const std::vector<uint8_t> b = ByteFileStato(CartellaProgetto);
    if (b.empty()) return 0;
    return ScriviFileSicuro(percorso, b.data(), b.size());
}

int StatusFile::LeggiFileStato(const std::string& percorso) {
    std::FILE* f = std::fopen(percorso.c_str(), "rb");
    if (!f && errno == ENOMEM) throw std::bad_alloc();
    if (!f) return 0;
    BinReader r(f);
    int32_t lunghezza = 0;
    bool ok = r.I32(lunghezza);
    // The stored value is the field after the folder's text: reading it back
    // from there (not from the length in front) keeps the file unchanged
    // across an open and a save.
    int32_t valore = 0;
    if (ok && lunghezza >= 0 && r.Contiene(lunghezza, 1) && r.Salta(static_cast<size_t>(lunghezza)))
        r.I32(valore);
    std::fclose(f);
    if (!ok) return 0;
    ImpostaCartellaProgetto(percorso);
    ValoreMemorizzato = valore;
    return 1;
}

void StatusFile::ImpostaCartellaProgetto(const std::string& percorso) {
    fs::path p = Percorso(percorso);
    p.replace_extension();
    CartellaProgetto = Testo8(p);
}

std::string StatusFile::NomeCartellaProgetto() const {
    size_t k = CartellaProgetto.find_last_of('/');
    std::string nome = k == std::string::npos ? CartellaProgetto : CartellaProgetto.substr(k + 1);
    return nome.substr(0, LunghezzaTaglioUtf8(nome.data(), nome.size(), 100));
}

void StatusFile::AggiungiSuffissoNome(std::string& percorso, const std::string& testo, int dopo) {
    fs::path p = Percorso(percorso);
    std::string nome = Testo8(p.stem());
    std::string estensione = Testo8(p.extension());
    std::string nuovo = dopo ? nome + testo + estensione : testo + nome + estensione;
    p.replace_filename(Percorso(nuovo));
    percorso = Testo8(p);
}

std::string StatusFile::NomeSottocartella(int i) const {
    if (!Sottocartelle || i < 0 || i >= NumeroSottocartelle || i >= static_cast<int>(Sottocartelle->size()))
        return std::string();
    return (*Sottocartelle)[static_cast<size_t>(i)];
}

std::string StatusFile::PercorsoSottocartella(int i) const { return PercorsoCartella(NomeSottocartella(i)); }

std::string StatusFile::PercorsoCartella(const std::string& nome) const {
    if (nome.empty()) return CartellaProgetto + "/";
    return CartellaProgetto + "/" + nome + "/";
}

int StatusFile::CreaCartelle(int i) {
    int n = NumeroSottocartelle;
    int da = i < 0 ? 0 : i;
    int a = i < 0 ? n : i + 1;
    int tutte = 1;
    for (int k = da; k < a; ++k) {
        std::string nome = NomeSottocartella(k);
        if (nome.empty()) continue;
        fs::path p = Percorso(PercorsoCartella(nome));
        std::error_code ec;
        fs::create_directory(p, ec);
        if (!EsisteCartella(p)) tutte = 0;
    }
    return tutte;
}

int StatusFile::EsisteSottocartella(int i) const {
    std::string nome = NomeSottocartella(i);
    if (nome.empty()) return 0;
    return EsisteCartella(Percorso(PercorsoCartella(nome))) ? 1 : 0;
}

int StatusFile::VerificaCartelle(int crea) {
    int tutte = 1;
    for (int i = 0; i < NumeroSottocartelle; ++i) {
        if (EsisteSottocartella(i)) continue;
        tutte = 0;
        if (crea) CreaCartelle(i);
    }
    return tutte;
}

int StatusFile::SvuotaSottocartella(int i) {
    std::string nome = NomeSottocartella(i);
    if (nome.empty()) return 1;
    std::vector<fs::path> file;
    CartellaMancata mancata;
    if (!FileDiCartella(Percorso(PercorsoCartella(nome)), file, mancata)) return 0;
    for (const fs::path& f : file) {
        std::error_code ec;
        fs::remove(f, ec);
    }
    return 1;
}

int StatusFile::CartellaConservata(const std::string& nome) {
    return nome == "_relazione" || nome == "_immagini" ? 1 : 0;
}

int StatusFile::SvuotaCartelle() {
    int ok = 1;
    for (int i = 0; i < NumeroSottocartelle; ++i)
        if (!CartellaConservata(NomeSottocartella(i)) && !SvuotaSottocartella(i)) ok = 0;
    return ok;
}

int StatusFile::StessaCartella(const std::string& a, const std::string& b) {
    fs::path pa = Percorso(a), pb = Percorso(b);
    if (pa.lexically_normal() == pb.lexically_normal()) return 1;
    std::error_code ec;
    bool uguali = fs::equivalent(pa, pb, ec);
    return !ec && uguali ? 1 : 0;
}

namespace {

// The copies to make: each file and its target.
using Copie = std::vector<std::pair<fs::path, fs::path>>;

// A copy that did not succeed: the file, and the error of the call that
// failed (clear: given up); or the folder that could not be read.
struct CopiaMancata {
    fs::path file;
    std::error_code errore;
    bool cartella = false;  // `file` is a folder that could not be read
};

// The copies of the files directly inside `da` into `a`; false when `da`
// cannot be read (said in `mancata`, when given).
bool FileDaCopiare(const fs::path& da, const fs::path& a, Copie& copie, CopiaMancata* mancata = nullptr) {
    std::vector<fs::path> file;
    CartellaMancata m;
    if (!FileDiCartella(da, file, m)) {
        if (mancata) *mancata = {da, m.errore, true};
        return false;
    }
    for (const fs::path& f : file) copie.emplace_back(f, a / f.filename());
    return true;
}

// The error of the call that failed, as it is now.
std::error_code ErroreSistema() { return std::error_code(errno, std::generic_category()); }

// The copies' own temporaries: "copia~" before the name of the target.
constexpr const char* PREFISSO_COPIA = "copia~";

// Copies one file in blocks into a temporary beside its target ("copia~"
// before its name, made new: a file of that name is never written into),
// synchronised and put in place whole (overwriting) once written; before
// each block the task (when given) may say to give up, which leaves the
// target as it was. `fatti` counts the bytes copied of `totale`, the task's
// share. false when not copied, with the error of the call that failed in
// `errore` (clear: given up).
bool CopiaFile(const fs::path& da, const fs::path& a, CompitoAccanto* compito, uintmax_t& fatti, uintmax_t totale,
               std::error_code& errore) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(da.c_str(), "rb"), std::fclose);
    if (!in) {
        errore = ErroreSistema();
        return false;
    }
    constexpr size_t BLOCCO = size_t{1} << 20;
    std::vector<unsigned char> b(BLOCCO);
    const auto blocco = [&](const void*& p, size_t& n) {
        if (compito && compito->fermo.load()) return false;
        n = std::fread(b.data(), 1, b.size(), in.get());
        if (n < b.size() && std::ferror(in.get())) {
            if (!errore) errore = ErroreSistema();
            return false;
        }
        p = b.data();
        fatti += n;
        if (compito && totale > 0) compito->parte = static_cast<double>(fatti) / static_cast<double>(totale);
        return true;
    };
    // A name of its own, apart from the temporary of the file's own save
    // and from any entry already there (one the folder took from the user).
    std::string temporaneo;
    bool scritto = false;
    for (int k = 1; k <= 9 && !scritto; ++k) {
        const std::string nome = PREFISSO_COPIA + Testo8(a.filename()) + (k > 1 ? "-" + std::to_string(k) : "");
        temporaneo = NomeFileTemporaneo(Testo8(a.parent_path() / Percorso(nome)));
        errore.clear();
        scritto = ScriviBlocchi(temporaneo, blocco, &errore, true);
        if (!scritto && errore != std::errc::file_exists) return false;
    }
    if (!scritto) return false;
    std::error_code ec;
    fs::rename(Percorso(temporaneo), a, ec);
    if (ec) {
        errore = ec;
        fs::remove(Percorso(temporaneo), ec);
        return false;
    }
    return true;
}

// Makes the copies, in blocks as CopiaFile does, up to the first that
// fails; a task told to give up stops at the next block. 1 when every copy
// succeeded.
int Copia(const Copie& copie, CompitoAccanto* compito, CopiaMancata* mancata = nullptr) {
    uintmax_t totale = 0, fatti = 0;
    for (const auto& c : copie) {
        std::error_code ec;
        const uintmax_t n = fs::file_size(c.first, ec);
        if (!ec) totale += n;
    }
    for (const auto& c : copie) {
        if (compito && compito->fermo.load()) return 0;
        std::error_code errore;
        if (!CopiaFile(c.first, c.second, compito, fatti, totale, errore)) {
            if (mancata) *mancata = {c.first, errore};
            return 0;
        }
    }
    return 1;
}

// The sub-folders of the target made, and the copies of their files listed
// (with `tutte` false only those of the sub-folders that SvuotaCartelle
// keeps: the reports and pictures of the user). 0 when a sub-folder could
// not be made or read, the first one in `mancata`.
int CopieSottocartelle(const StatusFile& sf, const std::string& sorgente, const std::string& destinazione,
                       Copie& copie, bool tutte = true, CopiaMancata* mancata = nullptr) {
    int ok = 1;
    for (int i = 0; i < sf.NumeroSottocartelle; ++i) {
        std::string nome = sf.NomeSottocartella(i);
        if (nome.empty()) continue;
        fs::path a = Percorso(destinazione) / Percorso(nome);
        std::error_code ec;
        fs::create_directory(a, ec);
        if (!EsisteCartella(a)) {
            if (ok && mancata) *mancata = {a, ec ? ec : std::make_error_code(std::errc::io_error)};
            ok = 0;
        }
        fs::path da = Percorso(sorgente) / Percorso(nome);
        if (!EsisteCartella(da) || (!tutte && !StatusFile::CartellaConservata(nome))) continue;
        // A folder onto itself: nothing to copy.
        if (StatusFile::StessaCartella(Testo8(da), Testo8(a))) continue;
        CopiaMancata m;
        if (!FileDaCopiare(da, a, copie, &m)) {
            if (ok && mancata) *mancata = m;
            ok = 0;
        }
    }
    return ok;
}

// Makes in `a` what the folder `da` holds, its folders made and its files
// linked where the file system can (else copied), but for the files
// directly inside the sub-folders named in `saltate`: what a project folder
// written over keeps of its own (the files of the sub-folders the program
// regenerates go). false at the first that fails, said in `mancata` (its
// error clear: the task gave up).
bool Rispecchia(const fs::path& da, const fs::path& a, const std::vector<std::string>& saltate, bool soloCartelle,
                CompitoAccanto& compito, CopiaMancata& mancata) {
    std::error_code letta;
    const std::vector<Voce> voci = VociCartella(da, letta);
    if (letta) {
        mancata = {da, letta, true};
        return false;
    }
    for (const Voce& v : voci) {
        if (compito.fermo.load()) return false;
        const fs::path verso = a / v.percorso.filename();
        std::error_code ec;
        if (v.cartella) {
            if (!fs::create_directory(verso, ec) && !EsisteCartella(verso)) {
                mancata = {verso, ec ? ec : std::make_error_code(std::errc::io_error)};
                return false;
            }
            const std::string nome = Testo8(v.percorso.filename());
            const bool saltata = !soloCartelle && std::find(saltate.begin(), saltate.end(), nome) != saltate.end();
            // Below a sub-folder the names mean nothing to the program.
            if (!Rispecchia(v.percorso, verso, {}, saltata, compito, mancata)) return false;
            continue;
        }
        if (soloCartelle) continue;
        if (v.collegamento) {
            const fs::path bersaglio = fs::read_symlink(v.percorso, ec);
            if (!ec) fs::create_symlink(bersaglio, verso, ec);
        } else {
#if defined(__unix__) || defined(__APPLE__)
            // The same file under two names: nothing is written, and a
            // save never writes into a file, it replaces it.
            if (link(v.percorso.c_str(), verso.c_str()) == 0) continue;
#endif
            uintmax_t fatti = 0;
            if (!CopiaFile(v.percorso, verso, &compito, fatti, 0, ec) && !ec) return false;
        }
        if (ec) {
            mancata = {v.percorso, ec};
            return false;
        }
    }
    return true;
}

// ---- What a "Salva con nome" makes beside its destination, and its mark ----
//
// Beside the destination: the folder it makes, the place where the folder
// it replaces steps aside (where the file system cannot exchange the two)
// and the mark of the save, a small file written as soon as the new folder
// is made. The mark names the destination and the other two, with what
// tells each folder from any other of its name later (its device and its
// file number): only what a mark names for the destination it was read for
// is ever removed or put back, and nothing of the user's of like name. The
// names are the destination's with "~nuova", "~vecchia", "~salvataggio"
// and ".tmp" (a number between for the second set on, when one of the
// first is in use); a name that would pass NOME_FILE_MASSIMO is cut, whole
// characters, and takes a digest of the whole name, so that two long names
// alike in their first bytes keep theirs apart.
enum class Accanto { Nuova, Vecchia, Marca };
constexpr int SERIE_ACCANTO = 9;

// 32 bits of a digest of the bytes (FNV-1a), in hexadecimal.
std::string Digest8(const std::string& b) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : b) h = (h ^ c) * 0x100000001B3ull;
    char t[9];
    std::snprintf(t, sizeof t, "%08x", static_cast<unsigned>(h ^ (h >> 32)));
    return t;
}

// The path beside the folder of the kind and set (from 1).
fs::path NomeAccanto(const fs::path& cartella, Accanto tipo, int k) {
    const std::string nome = Testo8(cartella.filename());
    const char* parte = tipo == Accanto::Nuova ? "~nuova" : tipo == Accanto::Vecchia ? "~vecchia" : "~salvataggio";
    const std::string finale = parte + (k > 1 ? "-" + std::to_string(k) : std::string()) + ".tmp";
    if (nome.size() + finale.size() <= NOME_FILE_MASSIMO) return cartella.parent_path() / Percorso(nome + finale);
    const size_t tenuti = LunghezzaTaglioUtf8(nome.data(), nome.size(), NOME_FILE_MASSIMO - finale.size() - 9);
    return cartella.parent_path() / Percorso(nome.substr(0, tenuti) + "~" + Digest8(nome) + finale);
}

// What tells a folder from every other while it lives: its device and
// its file number; none (0) for a path that names no folder (a link is
// not followed).
struct Identita {
    uint64_t dispositivo = 0, nodo = 0;
    bool Nota() const { return nodo != 0; }
    bool operator==(const Identita&) const = default;
};
Identita IdentitaCartella(const fs::path& p) {
#if defined(__unix__) || defined(__APPLE__)
    struct stat st {};
    if (lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
#else
    (void)p;
#endif
    return {};
}

// Nothing at the path, a link not followed; `errore` takes an error other
// than a missing entry.
bool Libero(const fs::path& p, std::error_code& errore) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(p, ec);
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) errore = ec;
    return !ec ? !fs::exists(st) : !errore;
}

// The mark (little-endian): the text "VRNSALVA", int32 1, the names (last
// parts, each int32 n and its n bytes) of the destination, of the folder
// being made and of the place aside, the path of the status file saved
// with them (int32 n and its bytes), then the identity of the folder being
// made and of the destination as it was (each two uint64 as four uint32,
// low half first; 0 0 for a destination that was no folder).
constexpr char FIRMA_MARCA[8] = {'V', 'R', 'N', 'S', 'A', 'L', 'V', 'A'};
constexpr size_t PERCORSO_MASSIMO = 4096;
constexpr size_t MARCA_MASSIMA = 3 * (NOME_FILE_MASSIMO + 4) + PERCORSO_MASSIMO + 4 + 64;
struct Marca {
    std::string destinazione, nuova, aParte, stato;
    Identita cartellaNuova, cartellaVecchia;
};

void ScriviIdentita(BinWriter& w, const Identita& i) {
    for (uint64_t v : {i.dispositivo, i.nodo}) {
        w.U32(static_cast<uint32_t>(v));
        w.U32(static_cast<uint32_t>(v >> 32));
    }
}

Identita LeggiIdentita(BinReader& r) {
    uint32_t v[4] = {};
    for (uint32_t& x : v) r.U32(x);
    return {(static_cast<uint64_t>(v[1]) << 32) | v[0], (static_cast<uint64_t>(v[3]) << 32) | v[2]};
}

std::vector<uint8_t> ByteMarca(const Marca& m) {
    BinWriter w;
    w.Bytes(FIRMA_MARCA, sizeof FIRMA_MARCA);
    w.I32(1);
    for (const std::string* t : {&m.destinazione, &m.nuova, &m.aParte, &m.stato}) {
        w.I32(static_cast<int32_t>(t->size()));
        w.Bytes(t->data(), t->size());
    }
    ScriviIdentita(w, m.cartellaNuova);
    ScriviIdentita(w, m.cartellaVecchia);
    return w.Buffer();
}

// The mark at the path: false when there is none, or what is there is no
// mark of this program (a file of the user, a link, anything else).
bool LeggiMarca(const fs::path& p, Marca& m) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(p, ec))) return false;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(p.c_str(), "rb"), std::fclose);
    if (!f) return false;
    std::vector<uint8_t> b(MARCA_MASSIMA + 1);
    b.resize(std::fread(b.data(), 1, b.size(), f.get()));
    if (b.size() > MARCA_MASSIMA) return false;
    BinReader r(b.data(), b.size());
    char firma[sizeof FIRMA_MARCA] = {};
    int32_t versione = 0;
    r.Bytes(firma, sizeof firma);
    r.I32(versione);
    if (!r.Ok() || std::memcmp(firma, FIRMA_MARCA, sizeof firma) != 0 || versione != 1) return false;
    for (std::string* t : {&m.destinazione, &m.nuova, &m.aParte, &m.stato}) {
        const size_t massimo = t == &m.stato ? PERCORSO_MASSIMO : NOME_FILE_MASSIMO;
        int32_t n = 0;
        if (!r.I32(n) || n < 0 || static_cast<size_t>(n) > massimo || !r.Contiene(n, 1)) return false;
        t->assign(reinterpret_cast<const char*>(b.data() + r.Letti()), static_cast<size_t>(n));
        r.Salta(static_cast<size_t>(n));
    }
    m.cartellaNuova = LeggiIdentita(r);
    m.cartellaVecchia = LeggiIdentita(r);
    return r.Ok() && r.Rimasti() == 0;
}

// The mark of set k for the destination `d` (its place, a link followed),
// naming the folders of the same set: false when there is none.
bool MarcaDi(const fs::path& d, int k, Marca& m) {
    return LeggiMarca(NomeAccanto(d, Accanto::Marca, k), m) && m.destinazione == Testo8(d.filename()) &&
           m.nuova == Testo8(NomeAccanto(d, Accanto::Nuova, k).filename()) &&
           m.aParte == Testo8(NomeAccanto(d, Accanto::Vecchia, k).filename()) && m.cartellaNuova.Nota();
}

// Renames without replacing what may be at the target: false (errno set)
// when it did not go.
bool RinominaSenzaSostituire(const fs::path& da, const fs::path& a) {
#if defined(RENAME_NOREPLACE)
    if (renameat2(AT_FDCWD, da.c_str(), AT_FDCWD, a.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP) return false;
#endif
    std::error_code ec;
    if (!Libero(a, ec)) {
        errno = ec ? ec.value() : EEXIST;
        return false;
    }
    return std::rename(da.c_str(), a.c_str()) == 0;
}

// Where a project folder is: the path, or where the link of that name
// leads (a chain of links followed), whether or not anything is there.
// false when a link cannot be read or the chain goes on too long.
bool Posto(const fs::path& cartella, fs::path& posto, std::error_code& errore) {
    posto = cartella;
    for (int i = 0; i < 40; ++i) {
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(posto, ec);
        if (ec || !fs::is_symlink(st)) return true;
        const fs::path bersaglio = fs::read_symlink(posto, errore);
        if (errore) return false;
        posto = (bersaglio.is_absolute() ? bersaglio : posto.parent_path() / bersaglio).lexically_normal();
    }
    errore = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return false;
}

// What the marks beside the destination `d` (its place) name: the folder
// set aside put back where its place is empty; with `rimuovi`, the folder
// being made that never took its place, the folder replaced once the new
// one has, then the mark. false when a folder could not be read or removed
// (said in `mancata`; the mark stays, and what it names).
bool SistemaAvanzi(const fs::path& d, bool rimuovi, CartellaMancata& mancata) {
    for (int k = 1; k <= SERIE_ACCANTO; ++k) {
        Marca m;
        if (!MarcaDi(d, k, m)) continue;
        const fs::path n = NomeAccanto(d, Accanto::Nuova, k), v = NomeAccanto(d, Accanto::Vecchia, k);
        std::error_code ec;
        if (m.cartellaVecchia.Nota() && Libero(d, ec) && !ec && IdentitaCartella(v) == m.cartellaVecchia)
            RinominaSenzaSostituire(v, d);
        if (!rimuovi) continue;
        std::vector<fs::path> via;
        const Identita inN = IdentitaCartella(n), inV = IdentitaCartella(v);
        if (inN.Nota() && inN == m.cartellaNuova) via.push_back(n);
        // The folder replaced goes only once the new one stands in its
        // place.
        if (m.cartellaVecchia.Nota() && IdentitaCartella(d) == m.cartellaNuova) {
            if (inN == m.cartellaVecchia) via.push_back(n);
            if (inV == m.cartellaVecchia) via.push_back(v);
        }
        if (!RimuoviAlberi(via, &mancata)) return false;
        // The status file written beside its own: in its place when the new
        // folder is in its own (the save had only that left to do), else it
        // goes with the folder.
        if (!m.stato.empty()) {
            const std::string statoNuovo = NomeFileTemporaneo(m.stato);
            if (FileDiStato(statoNuovo)) {
                if (IdentitaCartella(d) == m.cartellaNuova)
                    fs::rename(Percorso(statoNuovo), Percorso(m.stato), ec);
                else
                    fs::remove(Percorso(statoNuovo), ec);
            }
        }
        const fs::path marca = NomeAccanto(d, Accanto::Marca, k);
        fs::remove(marca, ec);
        if (ec) {
            mancata = {Testo8(marca), ec, false};
            return false;
        }
    }
    return true;
}

// Exchanges the two folders at once; false (errno set) when the file system
// cannot.
bool ScambiaCartelle(const fs::path& a, const fs::path& b) {
#if defined(RENAME_EXCHANGE)
    return renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
#else
    (void)a;
    (void)b;
    errno = EINVAL;
    return false;
#endif
}

// A step of a save that failed for want of memory is said as memory.
void MemoriaSeManca(const std::error_code& e) {
    if (e == std::errc::not_enough_memory) throw std::bad_alloc();
}

const char* NonSalvato() {
    return Testo(": il lavoro non è stato salvato; su disco resta quello di prima.",
                 ": the project has not been saved; the previous one is still on disk.");
}

// "<Cannot ... the file/folder X>: the project has not been saved; the
// previous one is still on disk.", a full disk said as such.
void MessaggioNonSalvato(const std::error_code& e, const char* (&testi)[4], const std::string& percorso) {
    const bool disco = e == std::errc::no_space_on_device;
    const int l = Lingua == 1 ? 1 : 0;
    MostraMessaggioPiattaforma(std::string(testi[(disco ? 2 : 0) + l]) + percorso + NonSalvato(), "", MB_OK);
}

// "Impossibile leggere la cartella X: <cause>. Il lavoro non è stato
// salvato; su disco resta quello di prima."
void MessaggioCartellaNonSalvato(const CartellaMancata& m) {
    MemoriaSeManca(m.errore);
    MostraMessaggioPiattaforma(TestoCartellaMancata(m) + Testo(". Il lavoro non è stato salvato; su disco resta "
                                                               "quello di prima.",
                                                               ". The project has not been saved; the previous one "
                                                               "is still on disk."),
                               "", MB_OK);
}

// "Non riesco a creare la cartella X: the project has not been saved ...",
// a full disk said as such.
void MessaggioCartellaNonCreata(const std::error_code& e, const std::string& cartella, const char* perche = "") {
    MemoriaSeManca(e);
    if (e == std::errc::no_space_on_device) {
        const char* testi[4] = {"", "", "Spazio su disco insufficiente per creare la cartella ",
                                "Not enough disk space to create the folder "};
        MessaggioNonSalvato(e, testi, cartella);
        return;
    }
    MostraMessaggioPiattaforma(Testo("Non riesco a creare la cartella ", "Cannot create the folder ") + cartella + perche,
                               "", MB_OK);
}

}  // namespace

std::string TestoErrore(const std::error_code& e) {
    struct Causa {
        std::errc codice;
        const char *it, *en;
    };
    static const Causa cause[] = {
        {std::errc::permission_denied, "permesso negato", "permission denied"},
        {std::errc::operation_not_permitted, "operazione non permessa", "operation not permitted"},
        {std::errc::too_many_files_open, "troppi file aperti", "too many open files"},
        {std::errc::too_many_files_open_in_system, "troppi file aperti nel sistema", "too many open files in the system"},
        {std::errc::io_error, "errore di lettura o scrittura del disco", "input/output error"},
        {std::errc::no_such_file_or_directory, "non esiste", "no such file or folder"},
        {std::errc::not_a_directory, "non è una cartella", "not a folder"},
        {std::errc::no_space_on_device, "spazio su disco insufficiente", "no space left on the disk"},
        {std::errc::read_only_file_system, "disco di sola lettura", "read-only file system"},
        {std::errc::too_many_symbolic_link_levels, "troppi collegamenti simbolici",
         "too many levels of symbolic links"},
        {std::errc::filename_too_long, "nome troppo lungo", "file name too long"},
        {std::errc::device_or_resource_busy, "in uso", "device or resource busy"},
        {std::errc::directory_not_empty, "la cartella non è vuota", "the folder is not empty"},
        {std::errc::file_exists, "esiste già", "already exists"},
        {std::errc::not_enough_memory, "memoria insufficiente", "not enough memory"},
    };
    for (const Causa& c : cause)
        if (e == c.codice) return Testo(c.it, c.en);
    return std::string(Testo("errore di sistema ", "system error ")) + std::to_string(e.value()) + " (" + e.message() +
           ")";
}

std::string TestoFileIlleggibile(const std::string& percorso, const std::error_code& e) {
    return std::string(Testo("Impossibile leggere il file ", "Cannot read the file ")) + percorso + ": " +
           TestoErrore(e);
}

std::string TestoCartellaMancata(const CartellaMancata& m) {
    return std::string(m.lettura ? Testo("Impossibile leggere la cartella ", "Cannot read the folder ")
                                 : Testo("Impossibile rimuovere ", "Cannot remove ")) +
           m.cartella + ": " + TestoErrore(m.errore);
}

int StatusFile::CopiaFileCartella(const std::string& sorgente, const std::string& destinazione) {
    // Copying a folder onto itself would only risk the files it holds.
    if (StessaCartella(sorgente, destinazione)) return 1;
    Copie copie;
    if (!FileDaCopiare(Percorso(sorgente), Percorso(destinazione), copie)) return 0;
    return Copia(copie, nullptr);
}

int StatusFile::CopiaSottocartelle(const std::string& sorgente, const std::string& destinazione) const {
    Copie copie;
    const int fatte = CopieSottocartelle(*this, sorgente, destinazione, copie);
    return fatte && Copia(copie, nullptr) ? 1 : 0;
}

int StatusFile::CopiaLavoro(const std::string& sorgente, const std::string& destinazione,
                            CompitoAccanto* compito) const {
    Copie copie;
    if (!StessaCartella(sorgente, destinazione) && !FileDaCopiare(Percorso(sorgente), Percorso(destinazione), copie))
        return 0;
    const int fatte = CopieSottocartelle(*this, sorgente, destinazione, copie);
    return fatte && Copia(copie, compito) ? 1 : 0;
}

int StatusFile::PreparaCartellaLavoro(const std::string& fileStato, int copia, CartellaNuova& nuova,
                                      const std::vector<std::string>& daPortare, LavoroLungo* lavoro) {
    const std::string vecchia = CartellaProgetto;
    fs::path p = Percorso(fileStato);
    p.replace_extension();
    nuova = CartellaNuova{};
    nuova.destinazione = Testo8(p);
    // Where it is made: a link to a folder is followed, and stays.
    fs::path posto;
    std::error_code ec;
    if (!Posto(p, posto, ec)) {
        MessaggioCartellaNonSalvato({nuova.destinazione, ec, true});
        return 0;
    }
    nuova.posto = Testo8(posto);
    // What a save as of this destination cut short left beside it goes
    // first (or comes back), so that the question finds the destination as
    // it stands.
    CartellaMancata illeggibile;
    if (!SistemaAvanzi(posto, true, illeggibile)) {
        MessaggioCartellaNonSalvato(illeggibile);
        return 0;
    }
    const fs::file_status stato = fs::symlink_status(posto, ec);
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
        MessaggioCartellaNonSalvato({Testo8(posto.parent_path()), ec, true});
        return 0;
    }
    nuova.esisteva = fs::is_directory(stato);
    if (!nuova.esisteva && fs::exists(stato)) {
        // A file, or a link to nothing, where the folder should be.
        const bool collegamento = posto != p;
        MostraMessaggioPiattaforma(
            Testo("Non riesco a creare la cartella ", "Cannot create the folder ") + nuova.destinazione +
                (collegamento ? Testo(": è un collegamento a ", ": it is a link to ") + nuova.posto +
                                    Testo(", che non è una cartella.", ", which is not a folder.")
                              : std::string(Testo(": al suo posto c'è un file.", ": a file stands in its place."))),
            "", MB_OK);
        return 0;
    }
    if (!nuova.esisteva && posto != p) {
        MostraMessaggioPiattaforma(Testo("Non riesco a creare la cartella ", "Cannot create the folder ") +
                                       nuova.destinazione + Testo(": è un collegamento a ", ": it is a link to ") +
                                       nuova.posto + Testo(", che non esiste.", ", which does not exist."),
                                   "", MB_OK);
        return 0;
    }
    if (nuova.esisteva) {
        const int r = MostraMessaggioPiattaforma(
            std::string(Testo("La cartella selezionata già esiste:\n", "The selected folder already exists:\n")) +
                nuova.destinazione +
                Testo("\nSovrascrivere i lavori contenuti ?", "\nOverwrite the projects it holds ?"),
            "", MB_YESNO);
        if (r != IDYES) return 0;
        if (!vecchia.empty() && StessaCartella(vecchia, nuova.destinazione)) {
            // The project's own folder: the save goes into it, each of its
            // files replaced whole.
            CreaCartelle(-1);
            nuova.posto.clear();
            return 1;
        }
    }
    // Anywhere else the new folder is made whole beside its place, under
    // the first set of names beside it that none of the user's entries
    // takes.
    int serie = 0;
    for (int k = 1; k <= SERIE_ACCANTO && !serie; ++k) {
        bool liberi = true;
        std::error_code letto;
        for (Accanto a : {Accanto::Nuova, Accanto::Vecchia, Accanto::Marca})
            liberi = Libero(NomeAccanto(posto, a, k), letto) && liberi;
        if (letto) {
            MessaggioCartellaNonSalvato({Testo8(posto.parent_path()), letto, true});
            return 0;
        }
        if (liberi) serie = k;
    }
    if (!serie) {
        MessaggioCartellaNonCreata({}, Testo8(NomeAccanto(posto, Accanto::Nuova, 1)),
                                   Testo(": il nome è in uso, come gli altri che il programma prova; il lavoro non è "
                                         "stato salvato.",
                                         ": the name is taken, as are the others the program tries; the project has "
                                         "not been saved."));
        return 0;
    }
    // What the mark says, and where, made before the folder (memory that
    // runs short leaves nothing behind).
    const fs::path t = NomeAccanto(posto, Accanto::Nuova, serie);
    const fs::path marca = NomeAccanto(posto, Accanto::Marca, serie);
    const fs::path aParte = NomeAccanto(posto, Accanto::Vecchia, serie);
    Marca m;
    m.destinazione = Testo8(posto.filename());
    m.nuova = Testo8(t.filename());
    m.aParte = Testo8(aParte.filename());
    if (fileStato.size() <= PERCORSO_MASSIMO) m.stato = Testo8(fs::absolute(Percorso(fileStato), ec));
    std::string temporanea = Testo8(t), percorsoMarca = Testo8(marca), percorsoAParte = Testo8(aParte);
    if (!fs::create_directory(t, ec)) {
        MessaggioCartellaNonCreata(ec ? ec : std::make_error_code(std::errc::file_exists), nuova.destinazione);
        return 0;
    }
    // The mark at once: from now on the folder made is known as this save's.
    m.cartellaNuova = IdentitaCartella(t);
    if (nuova.esisteva) m.cartellaVecchia = IdentitaCartella(posto);
    std::error_code scritta;
    bool marcata = false;
    try {
        const std::vector<uint8_t> b = ByteMarca(m);
        const uint8_t* dati = b.data();
        size_t resto = b.size();
        marcata = ScriviBlocchi(
            percorsoMarca,
            [&](const void*& q, size_t& n) {
                q = dati;
                n = resto;
                resto = 0;
                return true;
            },
            &scritta, true);
    } catch (...) {
        fs::remove(t, ec);
        throw;
    }
    if (!marcata) {
        fs::remove(t, ec);
        MessaggioCartellaNonCreata(scritta ? scritta : std::make_error_code(std::errc::io_error), nuova.destinazione);
        return 0;
    }
    nuova.temporanea.swap(temporanea);
    nuova.aParte.swap(percorsoAParte);
    nuova.marca.swap(percorsoMarca);
    // The sub-folders the program regenerates: the folder written over
    // keeps none of their files, and the project takes none along but the
    // ones it names (its results left on disk unread).
    std::vector<std::string> saltate;
    for (int i = 0; i < NumeroSottocartelle; ++i)
        if (!CartellaConservata(NomeSottocartella(i))) saltate.push_back(NomeSottocartella(i));
    const bool copiata = copia && !vecchia.empty() && EsisteCartella(Percorso(vecchia));
    CopiaMancata mancata;
    bool fatta = false;
    try {
        // The bar stays where the work put it: this comes before the
        // stretches of the save, which it does not share.
        EseguiAccanto(
            lavoro,
            [&](CompitoAccanto& c) {
                if (nuova.esisteva && !Rispecchia(posto, t, saltate, false, c, mancata)) return;
                Copie copie;
                if (!CopieSottocartelle(*this, copiata ? vecchia : nuova.temporanea, nuova.temporanea, copie,
                                        false, &mancata))
                    return;
                if (copiata) {
                    // The data file is the save's to write.
                    Copie radice;
                    if (!FileDaCopiare(Percorso(vecchia), t, radice, &mancata)) return;
                    std::erase_if(radice, [](const auto& k) { return k.first.filename() == "dati.dat"; });
                    copie.insert(copie.end(), radice.begin(), radice.end());
                    for (const std::string& f : daPortare)
                        if (EsisteFile(Percorso(vecchia) / Percorso(f)))
                            copie.emplace_back(Percorso(vecchia) / Percorso(f), t / Percorso(f));
                    if (!Copia(copie, &c, &mancata)) return;
                }
                fatta = !c.fermo.load();
            },
            false);
    } catch (...) {
        RimuoviCartellaAccanto(nuova);
        nuova.temporanea.clear();
        throw;
    }
    if (!fatta) {
        EseguiAccanto(lavoro, [&](CompitoAccanto&) { RimuoviCartellaAccanto(nuova); }, false);
        nuova.temporanea.clear();
        // Given up (the user stopped the work): nothing to say.
        if (!mancata.errore) return -1;
        MemoriaSeManca(mancata.errore);
        if (mancata.cartella) {
            MessaggioCartellaNonSalvato({Testo8(mancata.file), mancata.errore, true});
            return 0;
        }
        // A folder of the one being made is named as the one it becomes.
        std::string file = Testo8(mancata.file);
        if (file.starts_with(Testo8(t))) file = nuova.destinazione + file.substr(Testo8(t).size());
        const char* testi[4] = {"Impossibile copiare il file ", "Cannot copy the file ",
                                "Spazio su disco insufficiente per copiare il file ",
                                "Not enough disk space to copy the file "};
        MessaggioNonSalvato(mancata.errore, testi, file);
        return 0;
    }
    CartellaProgetto = nuova.temporanea;
    return nuova.esisteva ? 1 : 2;
}

int StatusFile::PosaCartellaLavoro(CartellaNuova& nuova, const std::string& fileStato,
                                   const std::string& statoTemporaneo) {
    // Everything that may need memory is made before anything moves: from
    // the first rename to the last nothing throws, so that no shortage can
    // leave the folders half exchanged.
    const fs::path d = Percorso(nuova.posto.empty() ? nuova.destinazione : nuova.posto);
    const fs::path t = Percorso(nuova.temporanea);
    std::string aParte = nuova.aParte;
    const fs::path v = Percorso(aParte);
    const fs::path stato = Percorso(fileStato);
    const fs::path statoNuovo = statoTemporaneo.empty() ? fs::path() : Percorso(statoTemporaneo);
    std::string cartella = nuova.destinazione;
    std::error_code errore;
    auto rinomina = [&errore](const fs::path& da, const fs::path& a) noexcept {
        std::error_code ec;
        fs::rename(da, a, ec);
        if (ec && !errore) errore = ec;
        return !ec;
    };
    auto nuovoPosto = [&errore](const fs::path& da, const fs::path& a) noexcept {
        if (RinominaSenzaSostituire(da, a)) return true;
        if (!errore) errore = ErroreSistema();
        return false;
    };
    // How the folder replaced left its place (none: there was none).
    enum { NESSUNA, SCAMBIATE, A_PARTE } sostituita = NESSUNA;
    bool posta = false;
    if (nuova.esisteva && EsisteCartella(d)) {
        if (ScambiaCartelle(t, d)) {
            sostituita = SCAMBIATE;
            posta = true;
        } else if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP || errno == EOPNOTSUPP) {
            // Two renames: the folder replaced steps aside (to a place its
            // save's mark names), the new one takes its place (an open
            // finds the one aside again should a crash come between them:
            // RiprendiCartellaLavoro).
            if (!aParte.empty() && nuovoPosto(d, v)) {
                if (rinomina(t, d)) {
                    sostituita = A_PARTE;
                    posta = true;
                } else {
                    rinomina(v, d);
                }
            }
        } else {
            errore = ErroreSistema();
        }
    } else {
        posta = nuovoPosto(t, d);
    }
    // The status file last: should it not go, the folders go back.
    if (posta && !statoNuovo.empty() && !rinomina(statoNuovo, stato)) {
        if (sostituita == SCAMBIATE) {
            ScambiaCartelle(t, d);
        } else {
            rinomina(d, t);
            if (sostituita == A_PARTE) rinomina(v, d);
        }
        posta = false;
    }
    if (!posta) {
        if (!statoNuovo.empty()) {
            std::error_code ec;
            fs::remove(statoNuovo, ec);
        }
        MemoriaSeManca(errore);
        const char* testi[4] = {"Impossibile sostituire la cartella ", "Cannot replace the folder ",
                                "Spazio su disco insufficiente per sostituire la cartella ",
                                "Not enough disk space to replace the folder "};
        MessaggioNonSalvato(errore, testi, nuova.destinazione);
        return 0;
    }
    // Beside it now: the folder replaced; without one the mark has done
    // its work.
    if (sostituita == A_PARTE)
        nuova.temporanea.swap(aParte);
    else if (sostituita == NESSUNA)
        nuova.temporanea.clear();
    if (sostituita == NESSUNA && !nuova.marca.empty()) {
        std::error_code ec;
        if (fs::remove(Percorso(nuova.marca), ec) || !ec) nuova.marca.clear();
    }
    CartellaProgetto.swap(cartella);
    return 1;
}

bool StatusFile::RimuoviCartellaAccanto(CartellaNuova& nuova, CartellaMancata* mancata) noexcept {
    if (!nuova.temporanea.empty()) {
        bool ok = false;
        try {
            ok = RimuoviAlbero(Percorso(nuova.temporanea), mancata);
        } catch (...) {
            // Left for another try, or for the next open.
            if (mancata) mancata->errore = std::make_error_code(std::errc::not_enough_memory);
        }
        if (!ok) return false;
        nuova.temporanea.clear();
    }
    if (!nuova.marca.empty()) {
        try {
            std::error_code ec;
            if (!fs::remove(Percorso(nuova.marca), ec) && ec) {
                if (mancata) *mancata = {nuova.marca, ec, false};
                return false;
            }
            nuova.marca.clear();
        } catch (...) {
            if (mancata) mancata->errore = std::make_error_code(std::errc::not_enough_memory);
            return false;
        }
    }
    return true;
}

void StatusFile::RiprendiCartellaLavoro() {
    if (CartellaProgetto.empty()) return;
    fs::path posto;
    std::error_code ec;
    if (!Posto(Percorso(CartellaProgetto), posto, ec)) return;
    CartellaMancata mancata;
    SistemaAvanzi(posto, false, mancata);
}

int StatusFile::RimuoviAvanziSalvataggio(const std::string& cartella) {
    fs::path posto;
    CartellaMancata mancata;
    if (!Posto(Percorso(cartella), posto, mancata.errore))
        mancata.cartella = cartella;
    else if (SistemaAvanzi(posto, true, mancata))
        return 1;
    MemoriaSeManca(mancata.errore);
    MostraMessaggioPiattaforma(TestoCartellaMancata(mancata) +
                                   Testo(". Il lavoro è stato aperto; quanto un salvataggio interrotto ha lasciato "
                                         "accanto alla sua cartella resta su disco.",
                                         ". The project has been opened; what an interrupted save left beside its "
                                         "folder stays on disk."),
                               "", MB_OK);
    return 0;
}

int StatusFile::RimuoviAvanziSalvataggio() const {
    return CartellaProgetto.empty() ? 1 : RimuoviAvanziSalvataggio(CartellaProgetto);
}

int StatusFile::FileRigenerati(const std::vector<std::string>& daTenere, std::vector<std::string>& file) const {
    std::vector<fs::path> tenuti;
    for (const std::string& t : daTenere)
        if (!t.empty()) tenuti.push_back(Percorso(t).lexically_normal());
    std::vector<std::string> elenco;
    for (int i = 0; i < NumeroSottocartelle; ++i) {
        const std::string nome = NomeSottocartella(i);
        if (nome.empty() || CartellaConservata(nome)) continue;
        const fs::path c = Percorso(CartellaProgetto) / Percorso(nome);
        std::error_code ec;
        // A sub-folder that is not there has nothing to remove.
        if (!fs::exists(fs::symlink_status(c, ec)) && !ec) continue;
        std::vector<fs::path> dentro;
        CartellaMancata mancata;
        if (!FileDiCartella(c, dentro, mancata)) {
            MessaggioCartellaNonSalvato(mancata);
            return 0;
        }
        for (const fs::path& f : dentro)
            if (std::find(tenuti.begin(), tenuti.end(), f.lexically_normal()) == tenuti.end())
                elenco.push_back(Testo8(f));
    }
    file.swap(elenco);
    return 1;
}

void StatusFile::RimuoviFile(const std::vector<std::string>& file) {
    for (const std::string& f : file) {
        std::error_code ec;
        fs::remove(Percorso(f), ec);
    }
}

int StatusFile::CercaCartellaAlternativa(const std::string& nomeFileDati) {
    fs::path cartella = Percorso(CartellaProgetto);
    const fs::path file = cartella / Percorso(nomeFileDati);
    std::error_code raggiunto;
    const fs::file_status st = fs::status(file, raggiunto);
    if (fs::is_regular_file(st)) return 1;
    // A folder that cannot be read hides the file it may hold: the project
    // is neither missing nor anything else.
    if (raggiunto && raggiunto != std::errc::no_such_file_or_directory && raggiunto != std::errc::not_a_directory) {
        MemoriaSeManca(raggiunto);
        MostraMessaggioPiattaforma(TestoFileIlleggibile(Testo8(file), raggiunto) +
                                       Testo(". Il lavoro non è stato aperto.", ". The project has not been opened."),
                                   "", MB_OK);
        return -1;
    }

    std::error_code ec;
    fs::path corrente = fs::current_path(ec);
    std::string nome = Testo8(cartella.filename());
    if (ec || nome.empty()) return 0;
    fs::path alternativa = corrente / Percorso(nome);
    if (!EsisteFile(alternativa / Percorso(nomeFileDati))) return 0;
    if (StessaCartella(Testo8(alternativa), CartellaProgetto)) return 0;

    std::string testo =
        std::string(Testo("La cartella del progetto non contiene il file dati:\n",
                          "The project folder does not hold the data file:\n")) +
        CartellaProgetto + "\n" +
        Testo("Un progetto con lo stesso nome si trova in:\n", "A project with the same name is in:\n") +
        Testo8(alternativa) + "\n" + Testo("Aprire questo progetto?", "Open this project?");
    int r = MostraMessaggioPiattaforma(testo, "", MB_YESNO | MB_ICONQUESTION);
    if (r != IDYES) return -1;
    CartellaProgetto = Testo8(alternativa);
    return 2;
}
