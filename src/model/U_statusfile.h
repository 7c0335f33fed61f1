// The project on disk is a pair: a small status file with the extension
// "vrn" that the user opens and saves, and beside it the project folder with
// the same path less the extension. The folder holds the data file
// "dati.dat", "autosave.dat", and sub-folders for the results
// ("_analysis/result.res", and "result.sig" that ties it to its data file),
// the reports ("_relazione") and the pictures
// ("_immagini"). StatusFile is the one manager of this pair: it knows the
// project folder and the names of its sub-folders, writes and reads the
// status file, builds the paths of the sub-folders and creates, checks,
// empties and copies them.
//
// Paths are UTF-8 text with "/" as the delimiter; folders are kept without a
// trailing delimiter, and the paths built here end with one.
//
// Status file (little-endian): int32 n, the n bytes of the project folder
// path (no terminator), int32 stored value. Readers take the project folder
// from the status file's own path, never from its content, so a project
// moved with its folder opens where it now is.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "Pl_cartelle.h"

class LavoroLungo;
struct CompitoAccanto;
class FileTemporaneo;

// The project folder a save as writes into (StatusFile::PreparaCartellaLavoro).
struct CartellaNuova {
    std::string destinazione;  // the project folder it becomes, as named
    // Where it is made: the destination, or where the link of that name
    // leads (the link stays).
    std::string posto;
    // Beside it: where the new folder is made, and once it is in place the
    // folder it replaced; empty: none (the project's own folder is saved
    // into where it is).
    std::string temporanea;
    // Where the folder replaced steps aside when the file system cannot
    // exchange the two at once.
    std::string aParte;
    // The mark of the save beside the destination, written before anything
    // it names: it names the folders above as this save's own, for the
    // destination alone, so that only they are ever removed or put back
    // (RimuoviAvanziSalvataggio), and while its file is held (`tenuta`,
    // its lock) it tells every other running program that the save is
    // under way. Empty: none.
    std::string marca;
    PresaFile tenuta;
    bool esisteva = false;  // the destination was a folder already
    // The mark was found no longer the file the save holds at its name: the
    // save touches nothing it names any more (Abbandona).
    bool perduta = false;
    // The save stopped at a check of its mark that could not be made (said):
    // it goes no further, and only undoes what it made.
    bool fermata = false;
    // The mark found no longer the file held at its name while the save
    // removed it with what it names (RimuoviCartellaAccanto), not yet said:
    // ConcludiSalvataggio says it, in every way a save ends.
    std::string marcaSostituita;

    CartellaNuova() = default;
    CartellaNuova(CartellaNuova&& altra) noexcept;
    CartellaNuova& operator=(CartellaNuova&& altra) noexcept;
    CartellaNuova(const CartellaNuova&) = delete;
    CartellaNuova& operator=(const CartellaNuova&) = delete;
    // A mark that names no folder left beside goes; one that does stays
    // for the next open, let go as a program cut short leaves it. A mark
    // that is no longer the file held at its name is never touched, nor is
    // a file put at its name meanwhile (RimuoviPresa).
    ~CartellaNuova();
    // The save holds its mark, and the mark is still the file it holds at
    // its name (a program that renamed another file over it, or removed
    // it, took it away: then nothing it names is this save's to touch).
    // false with `errore` set when that cannot be told (an error of the
    // disk or the share): the mark may well be its own still.
    bool MarcaIntatta(std::error_code& errore) const noexcept;
    bool MarcaIntatta() const noexcept {
        std::error_code ec;
        return MarcaIntatta(ec);
    }
    // The save gives up its mark and what it names, touching none of them
    // (perduta): its lock goes, and nothing is removed.
    void Abbandona() noexcept;
};

// A folder that could not be read or removed: its path and the error.
struct CartellaMancata {
    std::string cartella;
    std::error_code errore;
    bool lettura = true;  // its entries could not be listed; else it could not be removed
    bool file = false;    // `cartella` is a file (of the program's, beside a folder)
    bool presa = false;   // the file's lock could not be taken (nor the file made, to take it)
};
// "Impossibile leggere la cartella X: <cause>" ("Impossibile leggere il file
// X" for a file, "Impossibile rimuovere ..." for a removal, "Impossibile
// bloccare il file X" for a lock), in the current language.
std::string TestoCartellaMancata(const CartellaMancata& m);

// A folder this user may not write (made by another user, who did not give
// the users of the project the right to write it), for a write refused for
// want of the right: "; la cartella X, dell'utente V, non è scrivibile da
// questo utente: possono renderla scrivibile V o l'amministratore del
// sistema". Empty where the folder may be written, or cannot be looked at.
std::string TestoCartellaNonScrivibile(const std::string& cartella);

// The causes of the program's own, beside the system's errors.
enum class CausaFile {
    VoceCartella = 1,        // a folder stands at the name of a file of the program's
    VoceCollegamento,        // a link (never followed) stands there
    VoceAltra,               // anything else that is no regular file (a pipe, a device ...)
    TemporaneoCartella,      // a folder stands at the name of the file's temporary
    TemporaneoCollegamento,  // a link stands there
    TemporaneoAltro,         // anything else that is no regular file
    TemporaneoInUso,         // the temporary is held: another running program writes it
    MarcaSostituita,         // a save's mark is no longer the file it holds at its name
    // A temporary a write cut short left that this user may not take (lock)
    // or remove, for want of the right (a file of another user's)
    TemporaneoRimasto
};
std::error_code ErroreFile(CausaFile c);
// The cause of an entry of the kind standing where a file of the program's
// goes (its temporary's name when `temporaneo`).
std::error_code ErroreVoceAlPosto(TipoVoce tipo, bool temporaneo);
// The cause of an error, of the system's or of the program's own, in the
// current language ("permesso negato", "troppi file aperti" ...).
std::string TestoErrore(const std::error_code& e);
// The same for a failure to write the file at the path: a cause of its
// temporary names the temporary, by its name beside the file, or with
// `accanto` false (the message names the file by another path: where it
// goes) by its whole path; one left that this user may not take or remove
// (TemporaneoRimasto) by its whole path, with its owner and who may remove
// it.
std::string TestoErroreFile(const std::string& percorso, const std::error_code& e, bool accanto = true);
// "<TestoCartellaMancata>. Il lavoro è stato aperto; quanto un salvataggio
// interrotto ha lasciato accanto alla sua cartella resta su disco.", in
// the current language: an open that could not remove what a save cut
// short left (with the way out of TestoViaDAccesso).
void MessaggioAvanziRimasti(const CartellaMancata& m);
// Where a file of the program's beside a project could not be locked for
// want of the right to write it (a mark or the cleanup's file left by a
// copy of another user, cut short): " Se nessun'altra copia del programma
// sta usando questo lavoro, il file X è rimasto da una copia del
// programma interrotta (dell'utente U): va rimosso (o reso scrivibile da
// chi usa la cartella), poi si può riprovare.", in the current language;
// where this user may not remove it (a folder where only the owner of an
// entry, or the folder's, may remove it; a folder this user may not
// write) "...: possono rimuoverlo solo il suo proprietario (U) o il
// proprietario della cartella (V), poi si può riprovare." ("... solo chi
// può scrivere nella cartella Y (il suo proprietario è V) ..."). The same
// for what a copy cut short left that could not be removed for want of a
// right (without the first clause: it was taken). Else nothing.
std::string TestoViaDAccesso(const CartellaMancata& m);
// "Impossibile leggere il file X: <cause>", in the current language.
std::string TestoFileIlleggibile(const std::string& percorso, const std::error_code& e);

class StatusFile {
public:
    // 1: the name list belongs to the manager, which releases it.
    int ListaPropria = 1;
    // Entries used from the name list.
    int NumeroSottocartelle = 0;
    // Names of the sub-folders, index 0 first; null after Libera.
    std::vector<std::string>* Sottocartelle = nullptr;
    // The first int32 of the last status file read; 0 at start.
    int32_t ValoreMemorizzato = 0;
    // Full path of the project folder, no trailing delimiter; empty at start.
    std::string CartellaProgetto;

    // Eight owned sub-folders: "_undofile", "_modelli", "_analysis",
    // "_dynamics", "_relazione", "_immagini", "_steeld", "_backup".
    StatusFile();
    ~StatusFile();
    StatusFile(const StatusFile&) = delete;
    StatusFile& operator=(const StatusFile&) = delete;

    // Sets the number of sub-folders (at most the size of the list). With
    // copia 1 the current list is released when owned and the first
    // `numero` names are copied into a new owned list; with 0 the caller's
    // list is used and stays the caller's (it must outlive its use here).
    void ImpostaCartelle(int numero, std::vector<std::string>* nomi, int copia);
    // Releases an owned list (the pointer becomes null); a borrowed list is
    // left alone. Also run by the destructor.
    void Libera();

    // Writes the status file's three fields at the path through a temporary
    // file renamed over the old one. 1 when every byte was written; else 0
    // and the old file is as it was, the error in `errore` when given and
    // clear.
    int ScriviFileStato(const std::string& percorso, std::error_code* errore = nullptr);
    // The status file's bytes naming the folder (empty without memory).
    std::vector<uint8_t> ByteFileStato(const std::string& cartella) const;
    // Reads a status file: 0 when it cannot be opened or is shorter than
    // its first int32 (the project folder is then unchanged); otherwise the
    // project folder becomes the path less its extension, the first int32
    // becomes the stored value, and the answer is 1. A file the memory
    // leaves unopened throws std::bad_alloc.
    int LeggiFileStato(const std::string& percorso);

    // Project folder = the path with its extension dropped.
    void ImpostaCartellaProgetto(const std::string& percorso);
    // The part of the project folder after its last delimiter (the whole
    // text when there is none), at most 100 characters.
    std::string NomeCartellaProgetto() const;
    // Puts the text after the name part of the path (dopo 1) or before it
    // (0), keeping directory and extension: "d/lavoro.vrn" with "_16" after
    // becomes "d/lavoro_16.vrn".
    static void AggiungiSuffissoNome(std::string& percorso, const std::string& testo, int dopo);

    // Name i of the list ("" outside the list).
    std::string NomeSottocartella(int i) const;
    // Project folder + "/" + name i + "/"; index -1 (or one outside the
    // list) gives the project folder + "/".
    std::string PercorsoSottocartella(int i) const;
    // Project folder + "/" + name + "/"; an empty name gives the folder + "/".
    std::string PercorsoCartella(const std::string& nome) const;

    // Creates sub-folder i inside the project folder, or every sub-folder
    // with -1; existing folders stay unchanged. 1 when they all exist after.
    int CreaCartelle(int i);
    // 1 when sub-folder i exists as a directory.
    int EsisteSottocartella(int i) const;
    // Checks every sub-folder, creating each missing one when crea is 1;
    // 1 when all existed before the call.
    int VerificaCartelle(int crea);
    // Deletes every file directly inside sub-folder i; folders inside it
    // are not touched. 0 (nothing deleted) when the folder cannot be read.
    int SvuotaSottocartella(int i);
    // Empties the sub-folders that the program regenerates. The reports and
    // pictures of the user ("_relazione", "_immagini") are kept. 1, or 0
    // when a folder could not be read.
    int SvuotaCartelle();
    // Before a project is written whole into its folder: the files of the
    // regenerated sub-folders that the folder holds, except those at the
    // paths `daTenere` (the results file and the record that ties it to the
    // data file, which the save writes), into `file`; RimuoviFile deletes
    // them once the project is written. Reports and pictures stay. 0 after
    // the message ("Impossibile leggere la cartella X: <cause>. Il lavoro
    // non è stato salvato; ...") when a sub-folder cannot be read, nothing
    // listed.
    int FileRigenerati(const std::vector<std::string>& daTenere, std::vector<std::string>& file) const;
    // Removes the files; `ancora`, when given, is asked before each: false
    // stops there (false).
    static bool RimuoviFile(const std::vector<std::string>& file, const std::function<bool()>& ancora = {});
    // 1 for the sub-folders that SvuotaCartelle keeps.
    static int CartellaConservata(const std::string& nome);

    // Copies every file directly inside the source folder to the target
    // folder under the same name, overwriting. Nothing happens when both
    // name the same folder. 1 when every copy succeeded (a folder that
    // cannot be read is a copy that did not).
    static int CopiaFileCartella(const std::string& sorgente, const std::string& destinazione);
    // For every sub-folder name: the files of that sub-folder of the source
    // go to the same sub-folder of the target (created when missing),
    // overwriting; a missing source sub-folder is skipped. 1 when every
    // copy succeeded.
    int CopiaSottocartelle(const std::string& sorgente, const std::string& destinazione) const;
    // CopiaFileCartella, then CopiaSottocartelle. Each file goes in blocks
    // into a temporary beside its target, put in place whole; the task beside
    // a work (when given) has its share of the bytes copied, and told to give
    // up stops the copy at the next block, the file under way left as it was.
    int CopiaLavoro(const std::string& sorgente, const std::string& destinazione,
                    CompitoAccanto* compito = nullptr) const;

    // 1 when the two paths name one folder (the same text, or one directory
    // reached by two spellings).
    static int StessaCartella(const std::string& a, const std::string& b);

    // Prepares the project folder for saving under the status file path
    // `fileStato` (save and save as); the folder is the path less its
    // extension, or where it leads when it is a link to a folder (the link
    // stays a link; a link to nothing or to a file is refused, said). First
    // what a save as of this destination cut short left beside it goes, or
    // comes back (RimuoviAvanziSalvataggio); a save of it under way in
    // another running program refuses the save ("La cartella X è in corso
    // di salvataggio da un'altra copia del programma in esecuzione: ..."),
    // and so does another that sees to what a save cut short left ("... in
    // corso di sistemazione ...") or a mark whose lock cannot be taken (said
    // with the cause), nothing touched. Each step that acts on what the
    // save's mark names checks first that the mark is still its own
    // (ControllaMarcaSalvataggio). When it exists the user is asked "La cartella
    // selezionata già esiste. Sovrascrivere i lavori contenuti ?" (Yes/No):
    // No answers 0 and leaves everything as it was.
    // From here on the save holds its mark (CartellaNuova::marca), written
    // before anything it names. The project's own folder is saved into
    // where it is (its missing sub-folders made): answer 1, `nuova`
    // without a folder beside. Any
    // other is made whole beside its place (CartellaNuova::temporanea), the
    // destination untouched until PosaCartellaLavoro: what the folder
    // written over keeps of its own (all but the files of the sub-folders
    // the program regenerates: its reports and pictures, its other files
    // and folders; linked where the file system can, else copied), the
    // sub-folders, and with copia 1 the files of the previous project
    // folder but its data file (the save writes it) and those of its
    // regenerated sub-folders, but for `daPortare` (paths inside it: its
    // results left on disk unread). The folders beside take names of their
    // own (never one in use: a folder or file of the user of that name stays
    // as it is). Within a
    // long work on a thread beside it (EseguiAccanto), the files being as
    // large as the project's results. Answers 1 (the folder existed) or 2
    // (made now) with the folder beside as the project folder; the caller
    // then writes the data there and puts it in place. 0 after a message
    // when a folder cannot be read ("Impossibile leggere la cartella "), a
    // copy or the folder beside fails ("Non riesco a creare la cartella ",
    // "Impossibile copiare il file ", a full disk said as such), -1 with
    // nothing said when the work was stopped: the project folder then as it
    // was and nothing left beside. Memory that runs short throws
    // std::bad_alloc, the same.
    int PreparaCartellaLavoro(const std::string& fileStato, int copia, CartellaNuova& nuova,
                              const std::vector<std::string>& daPortare = {}, LavoroLungo* lavoro = nullptr);
    // Puts the folder made beside in place of its destination (exchanged
    // with it at once where the file system can, else the old one first
    // steps aside to CartellaNuova::aParte), then the status file written
    // beside its own (`statoTemporaneo`, from ScriviFileTemporaneo; none
    // when null) over `fileStato`. First the save's mark is checked
    // (ControllaMarcaSalvataggio): one no longer the save's stops it, 0
    // after that message, nothing touched; so again before the status file
    // is put in place, the folders then exchanged back first. 1: both in
    // place, the destination the
    // project folder and `nuova.temporanea` the folder replaced, beside it
    // until RimuoviCartellaAccanto (without one, the mark is gone too). 0
    // after the message ("Impossibile sostituire la cartella ", a full disk
    // said as such): the destination and the status file as they were, the
    // new folder still beside, the status file's temporary gone. Memory that
    // runs short throws std::bad_alloc, the same.
    int PosaCartellaLavoro(CartellaNuova& nuova, const std::string& fileStato,
                           FileTemporaneo* statoTemporaneo = nullptr);
    // Removes what stays beside (the folder being made, or the one replaced)
    // with all it holds, then the mark; false when something stayed (the
    // mark then too, for the next open), the folder and the error in
    // `mancata` when given. A mark that is no longer the file the save
    // holds at its name (CartellaNuova::MarcaIntatta) removes nothing: the
    // save lets go of it and of what it names (false, the mark and
    // CausaFile::MarcaSostituita in `mancata`; true, nothing said, once the
    // save has given them up). Never throws.
    static bool RimuoviCartellaAccanto(CartellaNuova& nuova, CartellaMancata* mancata = nullptr) noexcept;
    // Before "Salva" writes the project into its folder: the save's mark,
    // held in `nuova` while it lives (none where the folder beside cannot
    // take one: the save goes on). 0 after the message when a save of the
    // folder is under way in another running program, or another sees to
    // what a save cut short left beside it, or that cannot be told (a
    // mark's lock refused, said with its cause), or the folder cannot be
    // looked at.
    int MarcaSalvataggio(CartellaNuova& nuova) const;
    // Before a project is read: the project folder that a save as set aside
    // while it was being replaced comes back, when its place is empty and
    // the mark of that save says so. 0 after the message ("... è in corso
    // di salvataggio ...: il lavoro non è stato aperto ...") when a save of
    // the folder is under way in another running program, or another is
    // seeing to what a save cut short left ("... è in corso di
    // sistemazione ..."), or a mark cannot be told (its lock, or what it
    // names, cannot be taken or looked at: said with the cause): nothing is
    // read meanwhile.
    int RiprendiCartellaLavoro();
    // Once a project is read: what a save as of the project folder cut short
    // left beside it, as its marks name it (the new folder it was making,
    // or once that was in place the folder it replaced), goes with the
    // marks. Nothing else: a folder or file of like name that no mark names
    // stays as it is, and so does everything of a save under way (its mark
    // held by another running program). A mark names only what is beside
    // its own destination, its status file included; one that names
    // anything else, or whose folders are other than those it made (a copy
    // of them), is left with all it names, and so is a mark that is a copy
    // of a save's (another file than the one its save wrote: restored, or
    // renamed over it while its save may go on). Then, only while every
    // mark of the folder is held here and no other program can start a
    // save of it (none under way, none that a copy of its mark leaves in
    // doubt), `poi`: what the open removes or puts back in the folder. 1;
    // 0 after a message when an entry cannot be read, identified or removed
    // ("Impossibile leggere la cartella X: <cause>. Il lavoro è stato
    // aperto; ..."), its mark then kept for the next open (`poi` not done).
    int RimuoviAvanziSalvataggio(const std::function<void()>& poi = {}) const;
    // The same for the project folder `cartella` (a link followed), the
    // folder set aside put back first.
    static int RimuoviAvanziSalvataggio(const std::string& cartella, const std::function<void()>& poi = {});

    // Where to read a project whose folder may have been moved. Answers 1
    // when the project folder holds `nomeFileDati`. Otherwise the folder of
    // the same last name in the current directory is tried: when it holds
    // the file, the user is asked (Yes/No, in the current language) whether
    // to open that project; Yes makes it the project folder and answers 2,
    // No answers -1 (nothing changed). 0 when neither folder holds the file.
    // -1 too after the message "Impossibile leggere il file X: <cause>"
    // when the project folder cannot be read.
    int CercaCartellaAlternativa(const std::string& nomeFileDati);
};

// The one manager of the program.
extern StatusFile FileStato;

// The longest name of a file, in bytes, that the file systems take.
constexpr size_t NOME_FILE_MASSIMO = 255;
// The temporary file of the target, beside it: ".~<name>.vorn.tmp", a name
// no user picks, which the program knows for its own; for a target whose
// name leaves no room for it, the name cut to fit (whole characters) with a
// digest of the whole: within NOME_FILE_MASSIMO bytes whenever the target's
// name is.
std::string NomeFileTemporaneo(const std::string& destinazione);
// The name (the last part of a path) is of a temporary of the program's.
bool NomeTemporaneo(const std::string& nome);
// Creates the temporary of the target new, to write (never a file that is
// there: a temporary a write cut short left, nobody holding it, goes first;
// anything else there refuses it: CausaFile::TemporaneoCartella,
// ...Collegamento, ...Altro, or ...InUso for one another program holds),
// its lock held until it is closed. Null after a failure, the error in
// `errore` when given and clear (and in errno).
std::FILE* ApriFileTemporaneo(const std::string& destinazione, std::error_code* errore = nullptr);
// The same, its lock in the object returned (none after a failure).
PresaFile CreaFileTemporaneo(const std::string& destinazione, std::error_code* errore = nullptr);
// Removes the temporary of the target when a write cut short left it: a
// regular file that no running program holds. True when it went.
bool RimuoviTemporaneoAbbandonato(const std::string& destinazione);
// A temporary of the program's written whole, held (its lock) from its
// making until it is put in place over its target or removed: no other
// running program takes it meanwhile for one a write cut short left. Still
// beside its target when the object goes, it is removed.
class FileTemporaneo {
public:
    FileTemporaneo() = default;
    FileTemporaneo(std::string percorso, PresaFile presa) noexcept
        : percorso_(std::move(percorso)), presa_(std::move(presa)) {}
    FileTemporaneo(FileTemporaneo&& altro) noexcept;
    FileTemporaneo& operator=(FileTemporaneo&& altro) noexcept;
    FileTemporaneo(const FileTemporaneo&) = delete;
    FileTemporaneo& operator=(const FileTemporaneo&) = delete;
    ~FileTemporaneo() { Rimuovi(); }

    // Written, and not yet put in place nor removed.
    bool Scritto() const { return !percorso_.empty(); }
    const std::string& Percorso() const { return percorso_; }
    // Renamed over the target while held, then let go; false with the
    // error in `errore` when given and clear (the temporary still beside,
    // held).
    bool Posa(const std::string& destinazione, std::error_code* errore = nullptr) noexcept;
    // Removed while held, then let go.
    void Rimuovi() noexcept;
    // Its lock (the file written through it until it is closed).
    PresaFile& Presa() { return presa_; }

private:
    std::string percorso_;
    PresaFile presa_;
};
// Writes the bytes to the temporary of the target (ApriFileTemporaneo),
// checking every write, the flush, the synchronisation to the disk and the
// close. The temporary, held, or none (Scritto false) after a failure
// (nothing left behind). `avanti`, when given, is asked between blocks of
// a few megabytes with the share written (0 to 1): false gives the write
// up (none, nothing left behind). `errore`, when given and clear, takes
// the error of the call that failed (a full disk is
// std::errc::no_space_on_device).
FileTemporaneo ScriviFileTemporaneo(const std::string& destinazione, const void* dati, size_t n,
                                    const std::function<bool(double parte)>& avanti = {},
                                    std::error_code* errore = nullptr);
// Writes the blocks `blocco` gives (it answers false when the source fails
// or gives up; a block of 0 bytes ends the file) into the temporary of the
// target, as ScriviFileTemporaneo does: the temporary, held, or none after
// a failure, nothing left behind.
FileTemporaneo ScriviBlocchi(const std::string& destinazione,
                             const std::function<bool(const void*&, size_t&)>& blocco,
                             std::error_code* errore = nullptr);
// Writes the bytes through the temporary renamed over the target. 1 when
// the target holds them; 0 when not, the target then as it was (a file
// that shares its bytes with another name keeps them: the target's name
// takes a new file), the error in `errore` when given and clear.
int ScriviFileSicuro(const std::string& percorso, const void* dati, size_t n, std::error_code* errore = nullptr);
// The path names a status file (StatusFile: the path of a folder and a
// stored value, nothing else), a regular file.
bool FileDiStato(const std::string& percorso);

// Before each step of the save under way in this program that acts on what
// its mark names (CartellaNuova::marca: its folders, its status file, the
// project folder it writes into): true when the save holds no mark, or its
// mark is still the file it holds at its name. Otherwise false after the
// message, which says what was saved and what is left: "Il file X, che
// segnava il salvataggio in corso, non è più il file che il salvataggio
// tiene ...: il salvataggio si è fermato senza toccare altro (accanto
// resta la cartella Y). Il lavoro non è stato salvato; su disco resta
// quello di prima."; with `salvato`, the project being in place already,
// "... Il lavoro è stato salvato.", and `resta` (a text in the current
// language: what the save leaves that the user may remove) "Resta su
// disco, e si può rimuovere: <resta>."; with `rimetti`, which is done
// before the message and puts back what the save had moved of the
// project, "... il salvataggio si è fermato e ha rimesso com'erano i file
// che aveva già sostituito ...". The save then lets go of its mark and of
// all it names without touching them. A mark that cannot be looked at
// (an error of the disk or of the share) stops the save the same way,
// said with that error ("Impossibile controllare il file X, che segna il
// salvataggio in corso: <causa>. Il salvataggio si è fermato ..."), but
// the save keeps its mark, and undoes what it made as after any failure.
// Once stopped, every later check answers false, silent.
bool ControllaMarcaSalvataggio(bool salvato = false, const std::string& resta = {},
                               const std::function<void()>& rimetti = {});
// The same without a word, for a step beside a work (EseguiAccanto): false
// when the save under way is to stop (ControllaMarcaSalvataggio then says
// why, on the work's own thread).
bool MarcaSalvataggioIntatta() noexcept;
// The project in place, what its save left beside it that could not go
// (RimuoviCartellaAccanto, `mancata`), said in the current language. A
// mark found no longer the save's (CausaFile::MarcaSostituita): "Il file X,
// che segnava il salvataggio in corso, non è più il file che il
// salvataggio tiene: un altro programma lo ha sostituito o rimosso. Il
// lavoro è stato salvato. Resta su disco, e si può rimuovere: il file X e
// la cartella Y, che il lavoro ha sostituito.", naming only what is there
// of the two (`sostituita`, the folder the project replaced: none when
// empty). A removal refused for want of the right, which no open of this
// user's could make either: "<TestoCartellaMancata>. Il lavoro è stato
// salvato; accanto alla sua cartella resta su disco quanto il programma non
// può rimuovere: può rimuoverlo solo chi può scrivere nella cartella Y (il
// suo proprietario è V)." Any other failure: "<TestoCartellaMancata>. Il
// lavoro è stato salvato; quanto resta accanto alla sua cartella sarà
// rimosso alla prossima apertura del lavoro." Nothing for memory that ran
// short (MessaggioRestiMemoria).
void MessaggioDopoSalvataggio(const CartellaMancata& mancata, const std::string& sostituita = {});
// Memory that ran short once the project was in place, what the save left
// on disk beside it or in it named (`resta`): "Memoria insufficiente per
// finire il salvataggio: il lavoro è stato salvato. Resta su disco, e si
// può rimuovere: <resta>." `resta` null (no memory to name it): what stays
// is said without its names.
void MessaggioRestiMemoria(const std::string* resta) noexcept;
// At the end of a save, saved or not: what it leaves beside the project
// goes with its mark (RimuoviCartellaAccanto; beside the work `lavoro`,
// when given). A mark found replaced, now or at any step before that did
// not say so (CartellaNuova::marcaSostituita), is said: saved, as
// MessaggioDopoSalvataggio says it (`sostituita`, the folder the project
// replaced, named where it stays); not saved (the failure said already),
// "Il file X, che segnava il salvataggio in corso, non è più il file che
// il salvataggio tiene: un altro programma lo ha sostituito o rimosso.
// Resta su disco, e si può rimuovere: il file X." Saved, what else cannot
// go is said (MessaggioDopoSalvataggio), unless the save said already that
// it stopped; for want of memory, the folder replaced and the mark that
// stay with it are named (MessaggioRestiMemoria); not saved, it is left to
// the next open.
void ConcludiSalvataggio(CartellaNuova& nuova, bool salvato = true, const std::string& sostituita = {},
                         LavoroLungo* lavoro = nullptr);
