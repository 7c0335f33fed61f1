// The folder primitives of the system that the saves and opens of a project
// build on: the listing of a folder that never takes a folder it cannot read
// for an empty one, what tells an entry from every other while it lives, the
// renames that exchange two entries at once or never replace what is at the
// target, and the advisory lock that tells a file another running process
// holds (the one writing it) from one a process cut short left behind.
//
// The lock is the system's (flock): it lives with the file opened, goes
// when the file is closed and when the process ends however it ends, and
// binds every process of the machine (also two files opened by one
// process). It is never waited for: a file held is left to its holder.
// It is taken on a descriptor open for writing wherever the file allows it
// (a network file system lends an exclusive lock to no other), and a file
// held is read only through the descriptor that holds it (a share whose
// locks bind reads refuses any other).
//
// Every call reports its failure as the system's error, never as an
// exception, but for memory that runs short (std::bad_alloc).
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// An entry of a folder: its path, and whether it is a folder or a link (a
// link is not followed).
struct VoceCartella {
    std::filesystem::path percorso;
    bool cartella = false;
    bool collegamento = false;
};

// Every entry directly inside the folder, in no particular order. A folder
// that cannot be read (no permission, no more files to open, an error of
// the disk, also midway through the listing) lists nothing, the error in
// `errore`: it is never taken for an empty folder. An entry gone since it
// was listed is no entry. Memory that runs short throws std::bad_alloc.
std::vector<VoceCartella> ElencaCartella(const std::filesystem::path& cartella, std::error_code& errore);

enum class TipoVoce { Nessuna, Cartella, File, Collegamento, Altra };

// What tells an entry from every other while it lives: its device and its
// file number, with its kind (a link is not followed).
struct IdentitaVoce {
    uint64_t dispositivo = 0, nodo = 0;
    TipoVoce tipo = TipoVoce::Nessuna;
    bool Esiste() const { return tipo != TipoVoce::Nessuna; }
    // The same entry as `altra`, which exists.
    bool Stessa(const IdentitaVoce& altra) const {
        return Esiste() && altra.Esiste() && dispositivo == altra.dispositivo && nodo == altra.nodo;
    }
};
// The entry at the path: none (nothing there, or a folder on the way that
// is no folder) or what it is; `errore` takes any other failure (no
// permission on the way, a loop of links on the way ...), the entry then
// unknown.
IdentitaVoce IdentitaDi(const std::filesystem::path& percorso, std::error_code& errore);

// Exchanges the two entries at once; false with the error otherwise.
bool ScambiaVoci(const std::filesystem::path& a, const std::filesystem::path& b, std::error_code& errore) noexcept;
// The error of ScambiaVoci says only that the file system cannot exchange.
bool ScambioImpossibile(const std::error_code& errore);
// Renames without replacing what may be at the target (std::errc::file_exists
// then); false with the error otherwise.
bool RinominaSenzaSostituire(const std::filesystem::path& da, const std::filesystem::path& a,
                             std::error_code& errore) noexcept;

enum class EsitoPresa {
    Presa,    // a file nobody holds, now held by `presa`
    Tenuta,   // a file another holder keeps: left alone
    Assente,  // nothing there (or it went meanwhile)
    Altra,    // something there that is no regular file (a folder, a link ...)
    Errore    // it cannot be told (the error in `errore`)
};

// The lock of a file, held while the object lives (or until Lascia).
class PresaFile {
public:
    PresaFile() = default;
    // Takes a file written whose lock is held (null: none).
    explicit PresaFile(std::FILE* file) : file_(file) {}
    ~PresaFile() { Lascia(); }
    PresaFile(PresaFile&& altra) noexcept : descrittore_(altra.descrittore_), file_(altra.file_) {
        altra.descrittore_ = -1;
        altra.file_ = nullptr;
    }
    PresaFile& operator=(PresaFile&& altra) noexcept;
    PresaFile(const PresaFile&) = delete;
    PresaFile& operator=(const PresaFile&) = delete;

    bool Tenuta() const { return descrittore_ >= 0 || file_ != nullptr; }
    // The file written while the lock is held (null for a file only taken).
    std::FILE* File() const { return file_; }
    // The file written closed (what it held flushed, the close checked),
    // its lock kept through a descriptor of its own until Lascia; false
    // with the error in `errore` when given and clear (the lock kept all
    // the same, but where no descriptor could be had for it). Nothing to do
    // for a file only taken.
    bool ChiudiFile(std::error_code* errore = nullptr) noexcept;
    // What the file held holds, from its start, at most `massimo` bytes,
    // read through the descriptor that holds it (for a file taken,
    // PrendiFile); false with the error.
    bool Leggi(std::vector<uint8_t>& byte, size_t massimo, std::error_code& errore) const;
    // What tells the file held from every other (none: nothing held).
    IdentitaVoce Identita() const;
    // The file held is still the entry at the path (not replaced by
    // another, nor removed); false with `errore` clear when it is not,
    // with the error when it cannot be told.
    bool AncoraA(const std::filesystem::path& percorso, std::error_code& errore) const noexcept {
        return AncoraA(percorso.c_str(), errore);
    }
    bool AncoraA(const char* percorso, std::error_code& errore) const noexcept;
    // The file written, no longer this object's: its lock goes when it is
    // closed (null for a file only taken, whose lock goes now).
    std::FILE* Rilascia() noexcept;
    // Closes the file (the lock goes with it); false when the close of a
    // file written failed, the error in `errore` when given.
    bool Lascia(std::error_code* errore = nullptr) noexcept;

private:
    friend PresaFile CreaFileNuovo(const std::filesystem::path&, std::error_code&);
    friend EsitoPresa PrendiFile(const std::filesystem::path&, PresaFile&, std::error_code&);
    int descrittore_ = -1;
    std::FILE* file_ = nullptr;
};

// Creates the file new for writing (never opening what is already at the
// path: a file, a link, anything else gives std::errc::file_exists) with its
// lock held from before its first byte, so that a process that meets it
// while it is written leaves it alone. No lock (Tenuta false) and the error
// when it cannot.
PresaFile CreaFileNuovo(const std::filesystem::path& percorso, std::error_code& errore);

// Writes out what the file holds in its buffers and has the system put it
// on the disk; false when either fails, the cause in errno.
bool SincronizzaFile(std::FILE* file) noexcept;

// A file of the folder as CreaFileNuovo makes it, under a name of this
// process's own that nothing in the folder has (the process's number, a
// count, then `estensione`); its path in `percorso`. No lock and the error
// when it cannot (a name already there is never opened).
PresaFile CreaFileUnico(const std::filesystem::path& cartella, const std::string& estensione,
                        std::filesystem::path& percorso, std::error_code& errore);

// Takes the lock of the regular file at the path without waiting, on a
// descriptor open for reading and writing (for reading only where the file
// cannot be opened to write; a lock refused there is told with that
// cause). An entry that is no regular file is never opened.
EsitoPresa PrendiFile(const std::filesystem::path& percorso, PresaFile& presa, std::error_code& errore);
