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
// process). It is never waited for: a file held is left to its holder, and
// a call asks again for a lock only a few times, briefly (a fraction of a
// second in all). It is taken on a descriptor open for writing wherever
// the file allows it (a network file system lends an exclusive lock to no
// other), and a file held is read only through the descriptor that holds
// it (a share whose locks bind reads refuses any other). So that every
// user who may write a shared folder may also lock what the program makes
// there, a file or folder made new takes the folder's group and the rights
// of one rule (DirittiVoceNuova). The whole protocol of the saves built on
// these is told in docs/salvataggio.md.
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
// while it is written leaves it alone. Its group and rights follow its
// folder's (EreditaPermessi). No lock (Tenuta false) and the error when it
// cannot. Another process that took it between its making and its lock
// (for a file a program cut short left behind) is never waited for: once
// that process has removed it, it is made again; held on a little longer
// than a few brief tries, it is left to that process, and the error is
// std::errc::resource_unavailable_try_again.
PresaFile CreaFileNuovo(const std::filesystem::path& percorso, std::error_code& errore);

// Creates the folder (its parent must be there) as std::filesystem does
// (true when made; false with `errore` clear when a folder is there
// already, with the error otherwise), its group and rights following its
// parent's (EreditaPermessi).
bool CreaCartella(const std::filesystem::path& cartella, std::error_code& errore);
// Creates the folder and every folder missing on the way to it, each as
// CreaCartella makes it: true when the folder is there after (made now or
// before), false with the error otherwise.
bool CreaPercorsoCartelle(const std::filesystem::path& cartella, std::error_code& errore);

// Opens the file to write it from its start, as the C library's "w" does
// (a file there is emptied, a link followed), for what the program exports
// at a path the user picks; a file made new takes its folder's group and
// rights (EreditaPermessi). Null with the error when it cannot.
std::FILE* ApriFileDaScrivere(const std::filesystem::path& percorso, std::error_code& errore);

// The one rule of the rights of what the program makes in a folder (a
// file, or a folder with the right to enter it), so that every user who
// may write the folder may open, save, lock and replace the project there:
// - each class of users of the entry (its group, every other user) gets
//   the right to read and write it where every user of that class may
//   write the folder and replace what is in it: its group where that is
//   the folder's group and the folder lets its group write, or the folder
//   lets every user write; every other user where the folder lets every
//   user write. A folder where only the owner of an entry may remove or
//   replace it (sticky) lets no one but the maker change what the maker
//   made: nothing is added there;
// - no class gets the right to write where the folder does not let it
//   write (whatever the user's mask gave);
// - the maker's group never gets fewer rights than every other user: where
//   the folder is shared (its group or every user may write it) the group
//   gets what the others have, elsewhere the others lose what the group
//   has not, so that the entry is never wider than the user's mask gave it.
// `modoCartella` is the folder's mode (st_mode), `modoVoce` the entry's as
// made (the user's mask applied), `gruppoCartella` whether the entry has
// the folder's group. The mode (permission bits, with the set-group and
// sticky bits as made) the entry takes.
uint32_t DirittiVoceNuova(uint32_t modoCartella, uint32_t modoVoce, bool gruppoCartella);

// What the program makes in a folder that several users share takes the
// folder's group, where the user may give it (a member of that group), and
// the rights of DirittiVoceNuova: so every user who may write the folder
// may lock, rewrite and replace it. `descrittore` is open on what was made
// in `cartella`. What the system does not allow (a group the user is not
// in, a share that keeps its own rights) is left as it is. The folder is
// looked at once while a CartelleRicordate lives.
void EreditaPermessi(int descrittore, const std::filesystem::path& cartella) noexcept;

// While an object of this class lives (a save, an export of many files)
// the group and rights of each folder that EreditaPermessi looks at are
// looked at once and kept (a folder made meanwhile by CreaCartella is known
// from its making), not once for each file made there. Objects may nest,
// on any thread; what is kept goes with the last.
class CartelleRicordate {
public:
    CartelleRicordate() noexcept;
    ~CartelleRicordate();
    CartelleRicordate(const CartelleRicordate&) = delete;
    CartelleRicordate& operator=(const CartelleRicordate&) = delete;
};

// Who owns an entry and who may remove it, for a message that says whose
// a file is that this user cannot take or remove.
struct ProprietariVoce {
    bool nota = false;      // the entry and its folder could be looked at
    bool cartella = false;  // the entry is a folder
    bool altrui = false;    // it is another user's than this process's
    // The user names of its owner and of its folder's (their numbers where
    // they have none), and whether they are one user.
    std::string proprietario, proprietarioCartella;
    bool stessoProprietario = false;
    // This process may remove it: it may write the folder, and the folder
    // lets it remove what another owns.
    bool rimovibile = false;
    // Only the owner of an entry of its folder, or the folder's owner, may
    // remove it (a sticky folder).
    bool appiccicosa = false;
    // This process may write the entry (a folder: make and remove entries
    // in it).
    bool scrivibile = false;
};
ProprietariVoce ProprietariDi(const std::filesystem::path& voce);

// How RimuoviPresa ended.
enum class EsitoRimozione {
    Rimosso,     // the file held went from its name
    Sostituito,  // its name holds another entry, or none: nothing removed
    Errore       // it could not go (the error in `errore`)
};
// Removes the file held by `presa` from the path, never another entry put
// at that name meanwhile: the entry first steps aside to `aParte` (a name
// of the caller's, free), goes from there only when it is the file held,
// and any other entry goes back to its name. Where it cannot step aside,
// the entry at the path is looked at, then removed.
EsitoRimozione RimuoviPresa(const PresaFile& presa, const std::filesystem::path& percorso,
                            const std::filesystem::path& aParte, std::error_code& errore) noexcept;

// Writes out what the file holds in its buffers and has the system put it
// on the disk; false when either fails, the cause in errno.
bool SincronizzaFile(std::FILE* file) noexcept;

// A file of the folder as CreaFileNuovo makes it, under a name of this
// process's own that nothing in the folder has (the process's number, a
// count, then `estensione`); its path in `percorso`. No lock and the error
// when it cannot (a name already there is never opened; one made that
// another process takes meanwhile is left to it, and the next name tried).
PresaFile CreaFileUnico(const std::filesystem::path& cartella, const std::string& estensione,
                        std::filesystem::path& percorso, std::error_code& errore);

// Takes the lock of the regular file at the path without waiting, on a
// descriptor open for reading and writing (for reading only where the file
// cannot be opened to write; a lock refused there is told with that
// cause). An entry that is no regular file is never opened.
EsitoPresa PrendiFile(const std::filesystem::path& percorso, PresaFile& presa, std::error_code& errore);
