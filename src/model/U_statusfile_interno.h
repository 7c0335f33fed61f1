// What the units of the project folder's manager share (U_statusfile*.cpp):
// paths, the removal of trees, the copies, the names beside a destination
// with the marks of the saves, and the messages of a save. Not for other
// units: U_statusfile.h is the interface.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "Pl_cartelle.h"
#include "U_statusfile.h"

struct CompitoAccanto;

namespace cartella_lavoro {

namespace fs = std::filesystem;

// Paths are UTF-8 text inside the program.
fs::path Percorso(const std::string& utf8);
std::string Testo8(const fs::path& p);
bool EsisteCartella(const fs::path& p);
bool EsisteFile(const fs::path& p);

// Every entry directly inside the folder that is not a directory (regular
// files and links); false when the folder cannot be read, what failed in
// `mancata` (nothing listed).
bool FileDiCartella(const fs::path& cartella, std::vector<fs::path>& file, CartellaMancata& mancata);
// Removes the folders and all they hold (a link is removed, not followed;
// a path that names nothing is skipped). Every folder is listed before
// anything goes: one that cannot be read leaves them all as they were.
// `ancora`, when given, is asked before each removal: false stops there
// (false, `mancata` as it was). false when something stayed, what failed in
// `mancata` when given; never throws.
bool RimuoviAlberi(const std::vector<fs::path>& alberi, CartellaMancata* mancata = nullptr,
                   const std::function<bool()>& ancora = {}) noexcept;
// 32 bits of a digest of the bytes (FNV-1a), in hexadecimal: what keeps
// apart two long names cut alike.
std::string Digest8(const std::string& b);
// The temporary at the path, when nobody holds it: removed (true).
bool RimuoviAbbandonato(const fs::path& temporaneo);
// The bytes are those of a status file (FileDiStato).
bool FormaFileStato(const std::vector<uint8_t>& b);

// ---- Copies ----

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
bool FileDaCopiare(const fs::path& da, const fs::path& a, Copie& copie, CopiaMancata* mancata = nullptr);
// Makes the copies (each file in blocks into its temporary, synchronised
// and put in place whole) up to the first that fails; a task told to give
// up stops at the next block. 1 when every copy succeeded.
int Copia(const Copie& copie, CompitoAccanto* compito, CopiaMancata* mancata = nullptr);
// The sub-folders of the target made, and the copies of their files listed
// (with `tutte` false only those of the sub-folders that SvuotaCartelle
// keeps: the reports and pictures of the user). 0 when a sub-folder could
// not be made or read, the first one in `mancata`.
int CopieSottocartelle(const StatusFile& sf, const std::string& sorgente, const std::string& destinazione,
                       Copie& copie, bool tutte = true, CopiaMancata* mancata = nullptr);
// Makes in `a` what the folder `da` holds, its folders made and its files
// linked where the file system can (else copied), but for the files
// directly inside the sub-folders named in `saltate` and the program's own
// temporaries. false at the first that fails, said in `mancata` (its
// error clear: the task gave up).
bool Rispecchia(const fs::path& da, const fs::path& a, const std::vector<std::string>& saltate, bool soloCartelle,
                CompitoAccanto& compito, CopiaMancata& mancata);

// ---- Beside a destination: the folders of a save and its mark ----

// What a save makes beside its destination: the folder it makes, the place
// where the folder it replaces steps aside, and its mark; and the file a
// program holds while it sees to what saves cut short left there. Their
// names are the destination's with "~nuova", "~vecchia", "~salvataggio",
// "~pulizia" and ".tmp" (a number between for the second set on); a name
// that would pass NOME_FILE_MASSIMO is cut, whole characters, with a
// digest of the whole.
enum class Accanto { Nuova, Vecchia, Marca, Pulizia };
constexpr int SERIE_ACCANTO = 9;
fs::path NomeAccanto(const fs::path& cartella, Accanto tipo, int k);

// Where a project folder is: the path, or where the link of that name
// leads (a chain of links followed), whether or not anything is there.
// false when the path or a link cannot be read, or the chain goes on too
// long, the error in `errore`.
bool Posto(const fs::path& cartella, fs::path& posto, std::error_code& errore);

// What the marks beside a destination come to.
enum class Avanzi {
    Sistemati,  // nothing of a save cut short is left that a mark names for it
    InCorso,    // a save of it is under way in another program: all left alone
    InPulizia,  // another program sees to them now: all left alone
    // Nothing done that was not sure: a mark is a copy of a save's (its save
    // may be under way), or the file that keeps two programs from seeing to
    // them at once could not be had here, and nothing needed doing
    Incerti,
    // A mark's lock cannot be taken (said in `mancata`): whether its save is
    // under way cannot be told, and nothing is touched
    Ignoti,
    Mancati     // an entry could not be read, identified or removed (its mark kept)
};
// The one rule of what a save left beside the destination `d` (its place):
// the folder set aside put back where its place is empty; with `rimuovi`,
// the folder being made that never took its place, the folder replaced
// once the new one has, the status file written beside its own put in
// place or removed, then the mark. Only for marks nobody holds that are
// the files their saves wrote, only what they name inside d's own folder,
// as they name it, and only while this program holds the file of the
// destination's cleanup (Accanto::Pulizia), which a save that starts
// meanwhile finds held, and every mark. Then, Sistemati, `poi` while all
// of them are still held.
Avanzi SistemaAvanzi(const fs::path& d, bool rimuovi, CartellaMancata& mancata,
                     const std::function<void()>& poi = {});

// What another running program does with a destination.
enum class Altrui {
    Nessuno,
    Salvataggio,  // holds a mark of it: a save of it is under way
    Pulizia,      // sees to what saves cut short left beside it
    Errore        // a mark, or the file of the cleanup, cannot be told (said in `mancata`)
};
// What another running program does with the destination `d`, but for the
// mark `tranne` (the caller's own).
Altrui SalvataggioAltrui(const fs::path& d, CartellaMancata& mancata, const fs::path& tranne = {});

// The mark of a save into `d` (its place), written first and held in
// `nuova` (CartellaNuova::marca, tenuta, aParte): under the first set of
// names none of which is in use, naming them for a save that makes its
// folder beside (`accanto`; `daFare` takes the folder to make), the status
// file `fileStato` (when it is d's own) and the folder `vecchia` written
// over or into (none: not a folder). false after the
// message when another save of d holds its own, or, for a save that makes
// its folder beside (`accanto`), when it cannot be written; a save into
// the folder itself goes on without one.
bool TieniMarca(const fs::path& d, const std::string& fileStato, bool accanto, const IdentitaVoce& vecchia,
                CartellaNuova& nuova, fs::path& daFare);
// The folder made beside (CartellaNuova::temporanea) as the mark's own:
// its identity written into the held mark. false with the error.
bool SegnaCartellaNuova(CartellaNuova& nuova, std::error_code& errore);

// ---- Messages of a save ----

// A step of a save that failed for want of memory is said as memory.
void MemoriaSeManca(const std::error_code& e);
// "<Cannot ... the file/folder X>: the project has not been saved; the
// previous one is still on disk.", a full disk said as such (testi: the
// Italian and English texts, then those of a full disk).
void MessaggioNonSalvato(const std::error_code& e, const char* (&testi)[4], const std::string& percorso);
// "Impossibile leggere la cartella X: <cause>. Il lavoro non è stato
// salvato; su disco resta quello di prima."
void MessaggioCartellaNonSalvato(const CartellaMancata& m);
// "Non riesco a creare la cartella X<perche>", a full disk said as such.
void MessaggioCartellaNonCreata(const std::error_code& e, const std::string& cartella, const char* perche = "");
// "La cartella X è in corso di salvataggio da un'altra copia del
// programma in esecuzione: <esito>. ..." (with `pulizia`, "... è in corso
// di sistemazione da parte di un'altra copia ...").
void MessaggioSalvataggioInCorso(const std::string& cartella, bool apertura, bool pulizia = false);
// The same for what another running program does with the destination
// (Altrui::Errore: what could not be told, with its cause).
void MessaggioAltrui(Altrui altrui, const CartellaMancata& mancata, const std::string& cartella, bool apertura);
// The save of `nuova` is the one whose mark ControllaMarcaSalvataggio
// checks.
void RegistraSalvataggio(CartellaNuova& nuova);

}  // namespace cartella_lavoro
