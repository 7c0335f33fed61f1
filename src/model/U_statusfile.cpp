#include "U_statusfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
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

// Every entry directly inside the folder, in no particular order; none when
// it cannot be read. Memory that runs short (the system's for the listing
// among it) throws std::bad_alloc: never within a routine that may not
// throw.
std::vector<Voce> VociCartella(const fs::path& cartella) {
    std::vector<Voce> voci;
#if defined(__unix__) || defined(__APPLE__)
    const std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(cartella.c_str()), closedir);
    if (!d) {
        if (errno == ENOMEM) throw std::bad_alloc();
        return voci;
    }
    for (;;) {
        errno = 0;
        const dirent* e = readdir(d.get());
        if (!e) {
            if (errno == ENOMEM) throw std::bad_alloc();
            break;
        }
        const std::string nome = e->d_name;
        if (nome == "." || nome == "..") continue;
        Voce v;
        v.percorso = cartella / nome;
        struct stat st {};
        if (lstat(v.percorso.c_str(), &st) != 0) continue;
        v.cartella = S_ISDIR(st.st_mode);
        v.collegamento = S_ISLNK(st.st_mode);
        voci.push_back(std::move(v));
    }
#else
    std::error_code ec;
    for (fs::directory_iterator it(cartella, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code ec2;
        const fs::file_status st = it->symlink_status(ec2);
        if (!ec2) voci.push_back({it->path(), fs::is_directory(st), fs::is_symlink(st)});
    }
#endif
    return voci;
}

// Every entry directly inside the folder that is not a directory (regular
// files and links), in no particular order.
std::vector<fs::path> FileDiCartella(const fs::path& cartella) {
    std::vector<fs::path> file;
    for (Voce& v : VociCartella(cartella))
        if (!v.cartella) file.push_back(std::move(v.percorso));
    return file;
}

// Removes the folder and all it holds (a link is removed, not followed).
// false when something stayed; never throws.
bool RimuoviAlbero(const fs::path& p) noexcept {
    try {
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(p, ec);
        if (ec || !fs::exists(st)) return true;
        bool ok = true;
        if (fs::is_directory(st))
            for (const Voce& v : VociCartella(p)) ok = RimuoviAlbero(v.percorso) && ok;
        return fs::remove(p, ec) && ok;
    } catch (...) {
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
                   std::error_code* errore) {
    // The error of the first call that failed, taken at once.
    auto riuscito = [errore](bool esito) {
        if (!esito && errore && !*errore) *errore = std::error_code(errno, std::generic_category());
        return esito;
    };
    std::FILE* f = std::fopen(temporaneo.c_str(), "wb");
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

void StatusFile::SvuotaSottocartella(int i) {
    std::string nome = NomeSottocartella(i);
    if (nome.empty()) return;
    for (const fs::path& f : FileDiCartella(Percorso(PercorsoCartella(nome)))) {
        std::error_code ec;
        fs::remove(f, ec);
    }
}

int StatusFile::CartellaConservata(const std::string& nome) {
    return nome == "_relazione" || nome == "_immagini" ? 1 : 0;
}

int StatusFile::SvuotaCartelle() {
    for (int i = 0; i < NumeroSottocartelle; ++i)
        if (!CartellaConservata(NomeSottocartella(i))) SvuotaSottocartella(i);
    return 1;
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

// The copies' own temporaries: "copia~" before the name, ".tmp" after it
// (NomeFileTemporaneo).
constexpr const char* PREFISSO_COPIA = "copia~";
bool TemporaneoDiCopia(const fs::path& f) {
    const std::string nome = Testo8(f.filename());
    return nome.starts_with(PREFISSO_COPIA) && nome.ends_with(".tmp");
}

void FileDaCopiare(const fs::path& da, const fs::path& a, Copie& copie) {
    for (const fs::path& f : FileDiCartella(da))
        if (!TemporaneoDiCopia(f)) copie.emplace_back(f, a / f.filename());
}

// The error of the call that failed, as it is now.
std::error_code ErroreSistema() { return std::error_code(errno, std::generic_category()); }

// Copies one file in blocks into a temporary beside its target ("copia~"
// before its name), synchronised and put in place whole (overwriting) once
// written; before each block the task (when given) may say to give up,
// which leaves the target as it was. `fatti` counts the bytes copied of
// `totale`, the task's share. false when not copied, with the error of the
// call that failed in `errore` (clear: given up).
bool CopiaFile(const fs::path& da, const fs::path& a, CompitoAccanto* compito, uintmax_t& fatti, uintmax_t totale,
               std::error_code& errore) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(da.c_str(), "rb"), std::fclose);
    if (!in) {
        errore = ErroreSistema();
        return false;
    }
    // A name of its own, apart from the temporary of the file's own save.
    const std::string temporaneo =
        NomeFileTemporaneo(Testo8(a.parent_path() / Percorso(PREFISSO_COPIA + Testo8(a.filename()))));
    constexpr size_t BLOCCO = size_t{1} << 20;
    std::vector<unsigned char> b(BLOCCO);
    const bool scritto = ScriviBlocchi(
        temporaneo,
        [&](const void*& p, size_t& n) {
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
        },
        &errore);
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

// A copy that did not succeed: the file, and the error of the call that
// failed (clear: given up).
struct CopiaMancata {
    fs::path file;
    std::error_code errore;
};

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
// not be made, the first one in `mancata`.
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
        if (!StatusFile::StessaCartella(Testo8(da), Testo8(a))) FileDaCopiare(da, a, copie);
    }
    return ok;
}

// Makes in `a` what the folder `da` holds, its folders made and its files
// linked where the file system can (else copied), but for the files
// directly inside the sub-folders named in `saltate` and the copies' own
// temporaries: what a project folder written over keeps of its own (the
// files of the sub-folders the program regenerates go). false at the first
// that fails, said in `mancata` (its error clear: the task gave up).
bool Rispecchia(const fs::path& da, const fs::path& a, const std::vector<std::string>& saltate, bool soloCartelle,
                CompitoAccanto& compito, CopiaMancata& mancata) {
    for (const Voce& v : VociCartella(da)) {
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
        if (soloCartelle || TemporaneoDiCopia(v.percorso)) continue;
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

// The folder beside `cartella` named as it with the ending: within
// NOME_FILE_MASSIMO bytes, as NomeFileTemporaneo makes its names.
std::string CartellaAccanto(const std::string& cartella, const char* finale) {
    const size_t barra = cartella.find_last_of('/');
    const size_t inizio = barra == std::string::npos ? 0 : barra + 1;
    const size_t nome = cartella.size() - inizio;
    const size_t lunghezzaFinale = std::char_traits<char>::length(finale);
    if (nome + lunghezzaFinale <= NOME_FILE_MASSIMO) return cartella + finale;
    const size_t tenuti =
        LunghezzaTaglioUtf8(cartella.data() + inizio, nome, NOME_FILE_MASSIMO - lunghezzaFinale - 1);
    return cartella.substr(0, inizio + tenuti) + "~" + finale;
}
// Where a "Salva con nome" makes the new project folder, and where the one
// it replaces steps aside when the file system cannot exchange the two.
constexpr const char* FINALE_NUOVA = "~nuova.tmp";
constexpr const char* FINALE_VECCHIA = "~vecchia.tmp";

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

// "<Cannot ... the file/folder X>: the project has not been saved; the
// previous one is still on disk.", a full disk said as such.
void MessaggioNonSalvato(const std::error_code& e, const char* (&testi)[4], const std::string& percorso) {
    const bool disco = e == std::errc::no_space_on_device;
    const int l = Lingua == 1 ? 1 : 0;
    MostraMessaggioPiattaforma(std::string(testi[(disco ? 2 : 0) + l]) + percorso +
                                   Testo(": il lavoro non è stato salvato; su disco resta quello di prima.",
                                         ": the project has not been saved; the previous one is still on disk."),
                               "", MB_OK);
}

}  // namespace

int StatusFile::CopiaFileCartella(const std::string& sorgente, const std::string& destinazione) {
    // Copying a folder onto itself would only risk the files it holds.
    if (StessaCartella(sorgente, destinazione)) return 1;
    Copie copie;
    FileDaCopiare(Percorso(sorgente), Percorso(destinazione), copie);
    return Copia(copie, nullptr);
}

int StatusFile::CopiaSottocartelle(const std::string& sorgente, const std::string& destinazione) const {
    Copie copie;
    const int fatte = CopieSottocartelle(*this, sorgente, destinazione, copie);
    return Copia(copie, nullptr) && fatte ? 1 : 0;
}

int StatusFile::CopiaLavoro(const std::string& sorgente, const std::string& destinazione,
                            CompitoAccanto* compito) const {
    Copie copie;
    if (!StessaCartella(sorgente, destinazione)) FileDaCopiare(Percorso(sorgente), Percorso(destinazione), copie);
    const int fatte = CopieSottocartelle(*this, sorgente, destinazione, copie);
    return Copia(copie, compito) && fatte ? 1 : 0;
}

int StatusFile::PreparaCartellaLavoro(const std::string& fileStato, int copia, CartellaNuova& nuova,
                                      const std::vector<std::string>& daPortare, LavoroLungo* lavoro) {
    const std::string vecchia = CartellaProgetto;
    fs::path p = Percorso(fileStato);
    p.replace_extension();
    nuova = CartellaNuova{};
    nuova.destinazione = Testo8(p);
    nuova.esisteva = EsisteCartella(p);
    std::error_code ec;
    if (!nuova.esisteva && fs::exists(fs::symlink_status(p, ec))) {
        // A file, or a link, where the folder should be.
        MostraMessaggioPiattaforma(
            Testo("Non riesco a creare la cartella ", "Cannot create the folder ") + nuova.destinazione, "", MB_OK);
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
            return 1;
        }
    }
    // Anywhere else the new folder is made whole beside its place.
    nuova.temporanea = CartellaAccanto(nuova.destinazione, FINALE_NUOVA);
    const fs::path t = Percorso(nuova.temporanea);
    RimuoviAlbero(t);
    fs::create_directory(t, ec);
    if (!EsisteCartella(t)) {
        nuova.temporanea.clear();
        MemoriaSeManca(ec);
        if (ec == std::errc::no_space_on_device) {
            const char* testi[4] = {"", "", "Spazio su disco insufficiente per creare la cartella ",
                                    "Not enough disk space to create the folder "};
            MessaggioNonSalvato(ec, testi, nuova.destinazione);
        } else {
            MostraMessaggioPiattaforma(
                Testo("Non riesco a creare la cartella ", "Cannot create the folder ") + nuova.destinazione, "",
                MB_OK);
        }
        return 0;
    }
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
                if (nuova.esisteva && !Rispecchia(p, t, saltate, false, c, mancata)) return;
                Copie copie;
                if (!CopieSottocartelle(*this, copiata ? vecchia : nuova.temporanea, nuova.temporanea, copie,
                                        false, &mancata))
                    return;
                if (copiata) {
                    // The data file is the save's to write.
                    Copie radice;
                    FileDaCopiare(Percorso(vecchia), t, radice);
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
        RimuoviAlbero(t);
        nuova.temporanea.clear();
        throw;
    }
    if (!fatta) {
        EseguiAccanto(lavoro, [&](CompitoAccanto&) { RimuoviAlbero(t); }, false);
        nuova.temporanea.clear();
        // Given up (the user stopped the work): nothing to say.
        if (!mancata.errore) return -1;
        MemoriaSeManca(mancata.errore);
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
    const fs::path d = Percorso(nuova.destinazione), t = Percorso(nuova.temporanea);
    std::string aParte = CartellaAccanto(nuova.destinazione, FINALE_VECCHIA);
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
    // How the folder replaced left its place (none: there was none).
    enum { NESSUNA, SCAMBIATE, A_PARTE } sostituita = NESSUNA;
    bool posta = false;
    if (nuova.esisteva && EsisteCartella(d)) {
        if (ScambiaCartelle(t, d)) {
            sostituita = SCAMBIATE;
            posta = true;
        } else if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP || errno == EOPNOTSUPP) {
            // Two renames: the folder replaced steps aside, the new one takes
            // its place (an open finds the one aside again should a crash
            // come between them: RiprendiCartellaLavoro).
            RimuoviAlbero(v);
            if (rinomina(d, v)) {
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
        posta = rinomina(t, d);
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
    // Beside it now: the folder replaced.
    if (sostituita == A_PARTE)
        nuova.temporanea.swap(aParte);
    else if (sostituita == NESSUNA)
        nuova.temporanea.clear();
    CartellaProgetto.swap(cartella);
    return 1;
}

bool StatusFile::RimuoviCartellaAccanto(CartellaNuova& nuova) noexcept {
    if (nuova.temporanea.empty()) return true;
    bool ok = false;
    try {
        ok = RimuoviAlbero(Percorso(nuova.temporanea));
    } catch (...) {
        // Left for another try, or for the next open.
    }
    if (ok) nuova.temporanea.clear();
    return ok;
}

void StatusFile::RiprendiCartellaLavoro() {
    if (CartellaProgetto.empty()) return;
    const fs::path d = Percorso(CartellaProgetto);
    const fs::path aParte = Percorso(CartellaAccanto(CartellaProgetto, FINALE_VECCHIA));
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(d, ec)) && EsisteCartella(aParte)) fs::rename(aParte, d, ec);
}

void StatusFile::RimuoviAvanziSalvataggio() {
    if (CartellaProgetto.empty() || !EsisteCartella(Percorso(CartellaProgetto))) return;
    for (const char* finale : {FINALE_NUOVA, FINALE_VECCHIA}) {
        const fs::path p = Percorso(CartellaAccanto(CartellaProgetto, finale));
        if (EsisteCartella(p)) RimuoviAlbero(p);
    }
    // The copies' own temporaries in the folder and its sub-folders.
    std::vector<fs::path> cartelle{Percorso(CartellaProgetto)};
    for (int i = 0; i < NumeroSottocartelle; ++i)
        if (!NomeSottocartella(i).empty()) cartelle.push_back(Percorso(PercorsoSottocartella(i)));
    for (const fs::path& c : cartelle)
        for (const fs::path& f : FileDiCartella(c))
            if (TemporaneoDiCopia(f)) {
                std::error_code ec;
                if (fs::is_regular_file(fs::symlink_status(f, ec))) fs::remove(f, ec);
            }
}

void StatusFile::RimuoviFileRigenerati(const std::string& daTenere) {
    RimuoviFileRigenerati(daTenere.empty() ? std::vector<std::string>{} : std::vector<std::string>{daTenere});
}

void StatusFile::RimuoviFileRigenerati(const std::vector<std::string>& daTenere) {
    std::vector<fs::path> tenuti;
    for (const std::string& t : daTenere)
        if (!t.empty()) tenuti.push_back(Percorso(t).lexically_normal());
    for (int i = 0; i < NumeroSottocartelle; ++i) {
        const std::string nome = NomeSottocartella(i);
        if (nome.empty() || CartellaConservata(nome)) continue;
        for (const fs::path& f : FileDiCartella(Percorso(PercorsoCartella(nome)))) {
            if (std::find(tenuti.begin(), tenuti.end(), f.lexically_normal()) != tenuti.end()) continue;
            std::error_code ec;
            fs::remove(f, ec);
        }
    }
}

int StatusFile::CercaCartellaAlternativa(const std::string& nomeFileDati) {
    fs::path cartella = Percorso(CartellaProgetto);
    if (EsisteFile(cartella / Percorso(nomeFileDati))) return 1;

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
