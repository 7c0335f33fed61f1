#include "U_lavoro.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "Pl_notifica.h"
#include "U_controllolimiti.h"
#include "U_errori.h"
#include "U_progetto.h"
#include "U_statusfile.h"
#include "U_versione.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_parallelo.h"
#include "Ze_utility3.h"

namespace fs = std::filesystem;

std::string TitoloProgrammaInLingua() {
    return std::string("VORN ") + VersioneMaggioreVorn + Testo(" - Stabilità dei pendii", " - Slope stability");
}

std::string TitoloProgramma = TitoloProgrammaInLingua();
std::string NomeFileCorrente;
std::string CartellaAvvio;
std::string UltimaCartella;
std::optional<std::vector<std::string>> FileRecenti;
int UscitaSenzaConferma = 0;
RecordGradiente GradienteSfondo;

int32_t FinestraLavoroNulla::ColoreFinestra() const { return Impostazioni().ColoreFinestra; }

namespace {

FinestraLavoro* Finestra = nullptr;

FinestraLavoro& W() {
    static FinestraLavoroNulla nessuna;
    return Finestra ? *Finestra : nessuna;
}

// Everything the caller sees of the project's place on disk, put back when
// a save does not succeed.
struct PostoLavoro {
    std::string cartella = FileStato.CartellaProgetto;
    int modificato = ProgettoModificato();
    bool ripristinato = false;
    // The folder of before exchanged back (no copy, which the memory may
    // refuse), once.
    void Ripristina() noexcept {
        if (!ripristinato) FileStato.CartellaProgetto.swap(cartella);
        ripristinato = true;
        // Unsaved as before, and still marked when a change reached the
        // project during the save's steps.
        ImpostaProgettoModificato(std::max(modificato, ProgettoModificato()));
    }
};

// The bytes of the file; false when it cannot be read.
bool LeggiFileBinario(const std::string& percorso, std::vector<uint8_t>& byte) {
    std::ifstream f(fs::path(percorso), std::ios::binary);
    if (!f) return false;
    byte.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !f.bad();
}

void RimuoviFile(const std::string& percorso) {
    std::error_code ec;
    fs::remove(fs::path(percorso), ec);
}

// The saves as under way, noted in the folder "salvataggi" of the
// configuration folder: a small file for each, which the save holds (its
// lock) while it lives, naming the folder its project goes to. A save as
// notes itself before it makes anything beside its destination, and its
// note goes once nothing of it is left there. A save cut short (the
// program killed) leaves its note, let go: the next open of any project
// finds it, and what the save left beside its destination goes
// (StatusFile::RimuoviAvanziSalvataggio: only what the save's mark names,
// and nothing of a save under way, whose note is held). Each program
// writes and removes only its own notes, so that two programs at once
// share the folder. Kept as it can be: a save that cannot note itself
// leaves its leftovers to the next open or save of its destination.
constexpr const char* CARTELLA_SALVATAGGI = "salvataggi";
// The list the previous release kept instead: pairs of lines, the status
// file saved and the folder it went to. Read once, and removed when what
// it names is seen to.
constexpr const char* FILE_SALVATAGGI_PRIMA = "salvataggi.txt";

fs::path CartellaSalvataggi() { return fs::path(PercorsoConfigurazione(CARTELLA_SALVATAGGI)); }
// A note holds a path: no more than this.
constexpr size_t NOTA_MASSIMA = 65536;

// A save as of the project into the folder of the status file `fileStato`,
// noted while it lives; its note goes at the end unless something of the
// save stayed beside its destination.
class SalvataggioAnnotato {
public:
    SalvataggioAnnotato(const std::string& fileStato, const CartellaNuova& nuova) : nuova_(nuova) {
        try {
            if (!CreaCartellaConfigurazione()) return;
            std::error_code ec;
            const fs::path cartella = CartellaSalvataggi();
            fs::create_directory(cartella, ec);
            const std::string destinazione = fs::path(fileStato).replace_extension().string();
            presa_ = CreaFileUnico(cartella, ".txt", nota_, ec);
            if (!presa_.Tenuta()) return;
            std::FILE* f = presa_.File();
            if (std::fwrite(destinazione.data(), 1, destinazione.size(), f) != destinazione.size() ||
                std::fflush(f) != 0) {
                std::remove(nota_.c_str());
                presa_.Lascia();
            }
        } catch (const std::bad_alloc&) {
            // Not noted: the next open or save of the destination finds it
            // all the same.
            if (presa_.Tenuta()) std::remove(nota_.c_str());
            presa_.Lascia();
        }
    }
    ~SalvataggioAnnotato() {
        if (!presa_.Tenuta()) return;
        if (nuova_.temporanea.empty() && nuova_.marca.empty()) std::remove(nota_.c_str());
        presa_.Lascia();
    }
    SalvataggioAnnotato(const SalvataggioAnnotato&) = delete;
    SalvataggioAnnotato& operator=(const SalvataggioAnnotato&) = delete;

private:
    const CartellaNuova& nuova_;
    fs::path nota_;
    PresaFile presa_;
};

// Once a project is open: what the saves as cut short noted left beside
// their destinations goes, with their notes (those that nobody holds).
void RimuoviAvanziAnnotati() {
    std::error_code ec;
    const fs::path cartella = CartellaSalvataggi();
    const std::vector<VoceCartella> note = ElencaCartella(cartella, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) MessaggioAvanziRimasti({cartella.string(), ec, true});
    for (const VoceCartella& v : note) {
        PresaFile presa;
        const EsitoPresa esito = v.cartella ? EsitoPresa::Altra : PrendiFile(v.percorso, presa, ec);
        std::vector<uint8_t> nota;
        // Read through the descriptor that holds it.
        if (esito == EsitoPresa::Presa && !presa.Leggi(nota, NOTA_MASSIMA, ec)) {
            MessaggioAvanziRimasti({v.percorso.string(), ec, true, true});
            continue;
        }
        if (esito == EsitoPresa::Errore) MessaggioAvanziRimasti({v.percorso.string(), ec, true, true});
        if (esito != EsitoPresa::Presa) continue;
        const std::string destinazione(nota.begin(), nota.end());
        if (destinazione.empty() || StatusFile::RimuoviAvanziSalvataggio(destinazione)) std::remove(v.percorso.c_str());
    }
    // The list of the previous release.
    const std::string prima = PercorsoConfigurazione(FILE_SALVATAGGI_PRIMA);
    std::vector<std::string> righe;
    if (!LeggiFileRecenti(prima, righe)) return;
    bool tutte = true;
    for (size_t i = 1; i < righe.size(); i += 2)
        if (!StatusFile::RimuoviAvanziSalvataggio(righe[i])) tutte = false;
    if (tutte) RimuoviFile(prima);
}

}  // namespace

FinestraLavoro* ImpostaFinestraLavoro(FinestraLavoro* finestra) {
    FinestraLavoro* prima = Finestra;
    Finestra = finestra;
    return prima;
}

FinestraLavoro* FinestraLavoroCorrente() { return Finestra; }

std::string TitoloFinestra(const std::string& separatore) {
    return TitoloProgramma + separatore + " - [" + NomeFileCorrente + "]";
}

void AggiornaTitolo(const std::string& separatore) { W().MostraTitolo(TitoloFinestra(separatore)); }

// ---------------------------------------------------------------------------
// Start of a project.

void AvviaLavoro(int valore) {
    FinestraLavoro& w = W();
    w.ChiudiTutteLeFinestre();
    NotificaFinestraPrincipale(NOTIFICA_MODIFICA | NOTIFICA_RISULTATI | NOTIFICA_ARMATURE);
    LiberaDatiProgetto();
    NomeFileCorrente.clear();
    // A new project has no folder yet: nothing of the previous project's
    // folder is written over or copied by the new one.
    FileStato.CartellaProgetto.clear();
    NuovoLavoroProgetto();
    w.MostraNormativa();
    AggiornaTitolo();
    const std::string proposto = PrimoFileRecente();
    if (valore == -1) valore = w.MostraDialogoAvvio(proposto);
    NomeFileCorrente.clear();
    ImpostaProgettoModificato(0);
    if (ReleaseFileDatiCorrente() < 20170322) ImpostaEsportazioneSismica(0);
    switch (valore) {
        case ESITO_IMPORTA_TESTO: ImportaLavoroTesto(); break;
        case ESITO_LAVORO_RECENTE:
            if (FileRecenti) ApriFileRecente();
            break;
        case ESITO_NUOVO_LAVORO: w.ApriInputGrafico(); break;
        case ESITO_APRI_LAVORO: ApriLavoroComando(); break;
        case ESITO_ANNULLA:
            UscitaSenzaConferma = 1;
            w.ChiudiProgramma();
            break;
        case ESITO_ULTIMO_LAVORO:
            // Without a last project the empty new project stays: leaving the
            // program is "Annulla"'s work, not this button's.
            if (!proposto.empty()) {
                NomeFileCorrente = proposto;
                ApriLavoro(std::string());
            }
            break;
        default: break;
    }
}

// ---------------------------------------------------------------------------
// Questions.

bool SalvaModificheSeRichiesto(const std::string& titolo, const char* domandaInglese) {
    if (!ProgettoModificato()) return true;
    const int r = ChiediMessaggio(Testo("Vuoi salvare i dati su file ?", domandaInglese), MB_YESNOCANCEL, titolo);
    if (r == IDCANCEL) return false;
    if (r == IDYES) return SalvaLavoro() == 1;
    return true;
}

bool ChiusuraConsentita() {
    // Not while an analysis runs: it is asked to stop, and the program can
    // be closed once it has.
    if (AnalisiInCorso()) {
        RichiestaInterruzione = 1;
        return false;
    }
    if (UscitaSenzaConferma == 1) return true;
    if (ProgettoModificato()) return SalvaModificheSeRichiesto(TitoloProgramma, "Do you want to save data to file ?");
    return ChiediMessaggio(Testo("Sei sicuro di voler uscire dal programma ?", "Do you want to exit ?"), MB_YESNO,
                           TitoloProgramma) == IDYES;
}

bool SalvaPrimaDiSostituire() {
    return SalvaModificheSeRichiesto(TitoloProgramma, "Do you want to save data to file ?");
}

// ---------------------------------------------------------------------------
// File commands.

int NuovoLavoroComando() {
    if (ChiediMessaggio(Testo("Avviare un nuovo lavoro?", "Start new work?"), MB_YESNO, TitoloProgramma) != IDYES)
        return 0;
    // Unsaved changes are neither thrown away nor written unasked.
    if (!SalvaPrimaDiSostituire()) return 0;
    AvviaLavoro(ESITO_NUOVO_LAVORO);
    return 1;
}

namespace {

void DopoApertura(int legacy);

// Opens the status file chosen: the name of the project that was open comes
// back when it cannot be read.
int ApriFileScelto(const std::string& scelto) {
    std::string precedente;
    try {
        precedente = NomeFileCorrente;
        NomeFileCorrente = scelto;
    } catch (const std::bad_alloc&) {
        // Nothing has changed yet: the name assigned whole or not at all.
        MessaggioMemoriaApertura();
        return 0;
    }
    return ApriLavoro(std::move(precedente));
}

}  // namespace

int ApriLavoroComando() {
    if (!SalvaPrimaDiSostituire()) return 0;
    const std::string scelto = W().ScegliFileDaAprire(FileDaAprire::Progetto, UltimaCartella);
    if (scelto.empty()) return 0;
    return ApriFileScelto(scelto);
}

int ApriLavoro(std::string precedente) {
    FinestraLavoro& w = W();
    w.ChiudiTutteLeFinestre();
    // What comes back when the chosen project is not opened: the name of the
    // project that was open (given), its folder and stored value.
    std::string cartellaPrecedente;
    bool cartellaTenuta = false;
    const int32_t valorePrecedente = FileStato.ValoreMemorizzato;
    int letto = 0, legacy = 0;
    try {
        cartellaPrecedente = FileStato.CartellaProgetto;
        cartellaTenuta = true;
        UltimaCartella = CartellaDiPercorso(NomeFileCorrente);
        // The project folder is always the one beside the chosen status
        // file, also when the status file is damaged: never the folder of
        // the project that was open.
        if (FileStato.LeggiFileStato(NomeFileCorrente) != 1) {
            FileStato.ImpostaCartellaProgetto(NomeFileCorrente);
            FileStato.ValoreMemorizzato = 0;
        }
        letto = LeggiDatiLavoro(NomeFileCorrente, legacy);
    } catch (const std::bad_alloc&) {
        // Out of memory before the project was read (the read itself says
        // so and keeps the project that was open).
        MessaggioMemoriaApertura();
    }
    if (letto != 1) {
        // The project that was open stays, under its own name and folder, so
        // that a later save cannot write it over the unreadable file.
        NomeFileCorrente.swap(precedente);
        if (cartellaTenuta) FileStato.CartellaProgetto.swap(cartellaPrecedente);
        FileStato.ValoreMemorizzato = valorePrecedente;
        try {
            AggiornaTitolo();
        } catch (const std::bad_alloc&) {
            // The caption still names that project.
        }
        return 0;
    }
    try {
        RimuoviAvanziAnnotati();
        DopoApertura(legacy);
        // A value outside its field's range (an older project) is told,
        // and stays until the user edits it.
        SegnalaValoriFuoriLimiti();
    } catch (const std::bad_alloc&) {
        // The project is open; the caption, the recent list and the windows
        // that follow an open wait for the memory.
    }
    return 1;
}

namespace {

// What follows an open: the conversion of a project of the single-file
// form, the caption, the design code, the recent list, the windows.
void DopoApertura(int legacy) {
    FinestraLavoro& w = W();
    if (legacy == 1) {
        // A project of the single-file form becomes a folder project at once.
        StatusFile::AggiungiSuffissoNome(NomeFileCorrente, "_16", 1);
        if (SalvaCartellaLavoro(0, 0) == 1) {
            ScriviFileSismico(FileStato.CartellaProgetto);
        } else {
            // Not converted: the project stays open without a name, so that
            // nothing is written over the old file or into a missing folder.
            NomeFileCorrente.clear();
            FileStato.CartellaProgetto.clear();
            ImpostaProgettoModificato(1);
            AggiornaTitolo();
            w.MostraNormativa();
            return;
        }
    }
    AggiornaTitolo();
    w.MostraNormativa();
    AggiornaFileRecenti();
    // After reading, a graphic window: the graphical input for an empty
    // slope, else the results window; and the summary of the results read.
    if (*OpzioneApriFinestraGrafica()) {
        if (PendioVuoto())
            w.ApriInputGrafico();
        else
            w.ApriFinestraRisultati(-1);
    }
    if (RisultatiPresenti()) w.MostraRiepilogoRisultati();
}

}  // namespace

int ApriFileRecente() {
    if (!FileRecenti) return 0;
    if (!SalvaPrimaDiSostituire()) return 0;
    const int indice = W().ScegliFileRecente(*FileRecenti);
    if (!FileRecenti || indice < 0 || indice >= static_cast<int>(FileRecenti->size())) return 0;
    W().ChiudiTutteLeFinestre();
    return ApriFileScelto((*FileRecenti)[static_cast<size_t>(indice)]);
}

int SalvaLavoro() {
    if (NomeFileCorrente.empty()) return SalvaLavoroConNome();
    // The save's mark held while it writes: no other program takes the
    // folder meanwhile.
    CartellaNuova marca;
    try {
        if (!FileStato.MarcaSalvataggio(marca)) {
            // A mark found replaced as it gave way is said.
            ConcludiSalvataggio(marca, false);
            return 0;
        }
    } catch (const std::bad_alloc&) {
        MessaggioMemoriaSalvataggio();
        return 0;
    }
    const bool salvato = SalvaDatiLavoro(0) == 1;
    ConcludiSalvataggio(marca, salvato);
    return salvato ? 1 : 0;
}

int SalvaLavoroConNome() { return SalvaCartellaLavoro(1, 1); }

bool NomeFileSemplice(const std::string& nome) {
    return !nome.empty() && nome != "." && nome != ".." && nome.find_first_of("/\\") == std::string::npos;
}

bool DigitatoNomeFile(const std::string& digitato) {
    const size_t barra = digitato.find_last_of('/');
    return NomeFileSemplice(barra == std::string::npos ? digitato : digitato.substr(barra + 1));
}

std::string MessaggioNomeFileNonValido(const std::string& nome) {
    return std::string(Testo("\"", "\"")) + nome +
           Testo("\" non è un nome di file valido: il lavoro non è stato salvato.",
                 "\" is not a valid file name: the project has not been saved.");
}

std::string NomeFileStatoNonValido(const std::string& fileStato) {
    const fs::path p(fileStato);
    const std::string nome = p.filename().string();
    // The file systems take names of at most NOME_FILE_MASSIMO bytes: a
    // longer one would be refused only once the folder was made.
    if (nome.size() > NOME_FILE_MASSIMO)
        return std::string(Testo("Il nome \"", "The name \"")) + nome +
               Testo("\" è troppo lungo: ", "\" is too long: ") + std::to_string(nome.size()) +
               Testo(" byte, al massimo 255. Il lavoro non è stato salvato.",
                     " bytes, at most 255. The project has not been saved.");
    // The project's folder is the status file's name without its extension:
    // without one the two would be the same path.
    bool valido = NomeFileSemplice(nome) && !p.stem().empty() && !p.extension().empty();
    std::error_code ec;
    valido = valido && !fs::is_directory(p, ec);
    return valido ? std::string() : MessaggioNomeFileNonValido(nome.empty() ? fileStato : nome);
}

namespace {

// "<perche>: il lavoro non è stato salvato; su disco resta quello di
// prima.", or with the error of writing the file `percorso`
// "<perche>: <cause>. Il lavoro non è stato salvato; ..."
void NonSalvato(const std::string& perche, const std::string& percorso = {}, const std::error_code& errore = {}) {
    if (errore && errore != std::errc::no_space_on_device) {
        MostraMessaggio(perche + ": " + TestoErroreFile(percorso, errore) +
                            Testo(". Il lavoro non è stato salvato; su disco resta quello di prima.",
                                  ". The project has not been saved; the previous one is still on disk."),
                        "");
        return;
    }
    MostraMessaggio(perche + Testo(": il lavoro non è stato salvato; su disco resta quello di prima.",
                                   ": the project has not been saved; the previous one is still on disk."),
                    "");
}

// The project saved into its own folder: the status file, the data and
// results files each replaced whole, then the regenerated files the folder
// held go. The status file as it was when the data could not be written.
int SalvaNellaCartella(const std::string& fileStato, bool& scritto) {
    // The regenerated files the folder holds before the save, but the
    // results of the project or those left on disk unread: listed before
    // anything is written (a folder that cannot be read leaves every file as
    // it was), removed once the project is written.
    const std::string cartella = FileStato.PercorsoSottocartella(-1);
    std::vector<std::string> daTenere;
    if (RisultatiPresenti()) {
        const std::string risultati = FileStato.PercorsoCartella(CARTELLA_RISULTATI);
        daTenere = {risultati + NOME_FILE_RISULTATI, risultati + NOME_FILE_ABBINAMENTI};
    }
    for (const std::string& f : FileRisultatiRimasti()) daTenere.push_back(cartella + f);
    std::vector<std::string> rigenerati;
    if (!FileStato.FileRigenerati(daTenere, rigenerati)) return 0;
    std::vector<uint8_t> statoPrima;
    const bool statoPresente = LeggiFileBinario(fileStato, statoPrima);
    std::error_code errore;
    if (!ControllaMarcaSalvataggio()) return 0;
    if (FileStato.ScriviFileStato(fileStato, &errore) != 1) {
        if (errore == std::errc::not_enough_memory) throw std::bad_alloc();
        NonSalvato(std::string(Testo("Non riesco a scrivere il file ", "Cannot write the file ")) + fileStato,
                   fileStato, errore);
        return 0;
    }
    const int salvati = SalvaDatiLavoro(0);
    if (salvati != 1) {
        if (statoPresente)
            ScriviFileSicuro(fileStato, statoPrima.data(), statoPrima.size());
        else
            RimuoviFile(fileStato);
        return 0;
    }
    scritto = true;
    if (rigenerati.empty()) return 1;
    // The save's mark looked at before each removal: should it be lost, the
    // files of before that are left are said.
    const std::string resti = Testo("i file di prima che il programma rigenera, nelle sottocartelle di ",
                                    "the previous files the program regenerates, in the sub-folders of ") +
                              FileStato.CartellaProgetto;
    bool tutti = false;
    if (ControllaMarcaSalvataggio(true, resti))
        EseguiAccanto(LavoroLungo::Corrente(),
                      [&](CompitoAccanto&) { tutti = StatusFile::RimuoviFile(rigenerati, MarcaSalvataggioIntatta); });
    if (!tutti) ControllaMarcaSalvataggio(true, resti);
    return 1;
}

}  // namespace

int SalvaCartellaLavoro(int copia, int chiedi) {
    std::optional<PostoLavoro> prima;
    // The results left on disk unread, as they were, should the save fail.
    RecordRisultatiRimasti rimastiPrima;
    CartellaNuova nuova;
    std::optional<SalvataggioAnnotato> annotato;
    bool scritto = false;
    // Saved into the project's own folder (no folder made beside).
    bool dentro = false;
    // What the save made beside is seen to (ConcludiSalvataggio).
    bool concluso = false;
    // The rights of the folders looked at once for all the save makes.
    const CartelleRicordate cartelle;
    // A large project is saved as a long work (the folder made beside and
    // the files written), which the user may stop.
    std::unique_ptr<LavoroLungo> lavoro;
    // Whatever fails, the project on disk is whole: the one of before,
    // untouched, or the new one. Elsewhere than in the project's own folder
    // the new folder is made whole beside its place (the status file's
    // temporary beside its own), then both are put in place; anything that
    // fails before removes them, the one of before as it was. A stop is
    // undone the same way, with nothing said.
    bool rimastiTenuti = false;
    auto annulla = [&]() noexcept {
        if (prima) prima->Ripristina();
        if (rimastiTenuti) {
            RisultatiRimasti.cartella.swap(rimastiPrima.cartella);
            RisultatiRimasti.errori = rimastiPrima.errori;
            rimastiTenuti = false;
        }
        // What the save made beside goes; a mark found replaced on the way
        // is said.
        try {
            ConcludiSalvataggio(nuova, false, {}, lavoro.get());
        } catch (...) {
        }
        // Once more should the memory have run short on the way (else the
        // next open removes it).
        StatusFile::RimuoviCartellaAccanto(nuova);
        return 0;
    };
    std::string fileStato;
    FileTemporaneo statoTemporaneo;
    try {
        fileStato = NomeFileCorrente;
        if (chiedi == 1) fileStato = W().ScegliFileDaSalvare(NomeFileCorrente, UltimaCartella);
        if (fileStato.empty()) return 0;
        // ".." or a folder would put the project where the user never named it.
        if (const std::string perche = NomeFileStatoNonValido(fileStato); !perche.empty()) {
            MostraMessaggio(perche, TitoloProgramma);
            return 0;
        }
        prima.emplace();
        rimastiPrima = RisultatiRimasti;
        rimastiTenuti = true;
        // Noted before anything is made beside the destination: nothing
        // else leads to what the save may leave there should it be cut
        // short.
        annotato.emplace(fileStato, nuova);
        lavoro = LavoroSalvataggio();
        // Results left on disk unread go along when the project has none
        // of its own to replace them.
        const std::vector<std::string> daPortare =
            RisultatiPresenti() ? std::vector<std::string>{} : FileRisultatiRimasti();
        const int preparata = FileStato.PreparaCartellaLavoro(fileStato, copia, nuova, daPortare, lavoro.get());
        if (preparata <= 0) return annulla();
        if (lavoro && lavoro->Fermato()) return annulla();
        dentro = nuova.temporanea.empty();
        if (dentro) {
            if (SalvaNellaCartella(fileStato, scritto) != 1) return annulla();
        } else {
            // The results taken along are the new folder's; without them,
            // those left unread stay where they are, no longer the
            // project's.
            if (!daPortare.empty())
                RisultatiRimasti.cartella = nuova.temporanea;
            else if (!RisultatiRimasti.cartella.empty())
                RisultatiRimasti = RecordRisultatiRimasti{};
            const std::vector<uint8_t> stato = FileStato.ByteFileStato(nuova.destinazione);
            std::error_code errore;
            if (!ControllaMarcaSalvataggio()) return annulla();
            if (!stato.empty()) statoTemporaneo = ScriviFileTemporaneo(fileStato, stato.data(), stato.size(), {}, &errore);
            if (!statoTemporaneo.Scritto()) {
                if (errore == std::errc::not_enough_memory || stato.empty()) throw std::bad_alloc();
                NonSalvato(std::string(errore == std::errc::no_space_on_device
                                           ? Testo("Spazio su disco insufficiente per scrivere il file ",
                                                   "Not enough disk space to write the file ")
                                           : Testo("Non riesco a scrivere il file ", "Cannot write the file ")) +
                               fileStato,
                           fileStato, errore);
                return annulla();
            }
            int salvati;
            {
                // The messages name the files as those of the folder the
                // project goes to.
                const NomiNeiMessaggi nomi(nuova.temporanea, nuova.destinazione);
                salvati = SalvaDatiLavoro(0);
            }
            if (salvati != 1 || (lavoro && lavoro->Fermato())) {
                statoTemporaneo.Rimuovi();
                return annulla();
            }
            std::string destinazione = nuova.destinazione;
            if (FileStato.PosaCartellaLavoro(nuova, fileStato, &statoTemporaneo) != 1) {
                // The data were written into the folder that goes: the
                // project is still changed.
                prima->Ripristina();
                return annulla();
            }
            scritto = true;
            if (!daPortare.empty()) RisultatiRimasti.cartella.swap(destinazione);
            // The folder replaced goes (its files as large as the results),
            // then the mark; what cannot go is said, and goes at the next
            // open, and so is a mark found replaced, also as the folder
            // took its place.
            const std::string sostituita = nuova.temporanea;
            concluso = true;
            ConcludiSalvataggio(nuova, true, sostituita, lavoro.get());
        }
    } catch (const std::bad_alloc&) {
        // Out of memory before the project was in place: undone, and said;
        // after, the save stands, and the folder it replaced goes with its
        // mark, or is named where it stays.
        if (!scritto) {
            statoTemporaneo.Rimuovi();
            annulla();
            lavoro.reset();
            MessaggioMemoriaSalvataggio();
            return 0;
        }
        if (!dentro && !concluso) {
            try {
                ConcludiSalvataggio(nuova, true, {}, lavoro.get());
            } catch (const std::bad_alloc&) {
                // Left unsaid, to the next open.
            }
        }
    }
    // Saved into its own folder: the save's mark has done its work.
    if (dentro) ConcludiSalvataggio(nuova);
    lavoro.reset();
    NomeFileCorrente.swap(fileStato);
    try {
        AggiornaTitolo();
        AggiornaFileRecenti();
    } catch (const std::bad_alloc&) {
        // The project is saved under its new name; the caption and the
        // recent list wait for the memory.
    }
    return 1;
}

int ImportaLavoroTesto() {
    FinestraLavoro& w = W();
    if (!SalvaPrimaDiSostituire()) return 0;
    const std::string scelto = w.ScegliFileDaAprire(FileDaAprire::TestoVecchio, UltimaCartella);
    if (scelto.empty()) return 0;
    w.ChiudiTutteLeFinestre();
    if (ImportaTestoLavoro(scelto) != 1) {
        AzzeraRisultatiProgetto();
        LiberaDatiProgetto();
        NuovoLavoroProgetto();
        // The defaults are a new project: nothing names the previous one.
        NomeFileCorrente.clear();
        FileStato.CartellaProgetto.clear();
        AggiornaTitolo();
        w.MostraNormativa();
        return 0;
    }
    // A value the import does not hold to its field's range is told, and
    // stays until the user edits it.
    SegnalaValoriFuoriLimiti();
    std::string unita, cartella, nome;
    DividiNomeFile(scelto, &unita, &cartella, &nome, nullptr);
    NomeFileCorrente = unita + cartella + nome + "_2.vrn";
    if (SalvaCartellaLavoro(0, 1) != 1) {
        // Not saved: the imported project stays open without a name.
        NomeFileCorrente.clear();
        FileStato.CartellaProgetto.clear();
        AggiornaTitolo();
        w.MostraNormativa();
        ImpostaProgettoModificato(1);
        return 0;
    }
    ScriviFileSismico(FileStato.CartellaProgetto);
    AggiornaTitolo();
    w.MostraNormativa();
    w.ApriFinestraRisultati(-1);
    return 1;
}

// ---------------------------------------------------------------------------
// Settings and recent files.

int LeggiConfigurazione(Impostazioni& imp) {
    const int letto = LeggiImpostazioni(PercorsoConfigurazione(NOME_FILE_IMPOSTAZIONI), imp);
    if (letto == 0) return 0;
    std::vector<std::string> lista;
    if (LeggiFileRecenti(PercorsoConfigurazione(NOME_FILE_RECENTI), lista)) {
        FileRecenti = std::move(lista);
        UltimaCartella = FileRecenti->empty() ? CartellaAvvio : CartellaDiPercorso(FileRecenti->front());
    }
    return letto;
}

void SalvaFileRecenti() {
    if (!FileRecenti) return;
    if (!CreaCartellaConfigurazione()) return;
    ScriviFileRecenti(PercorsoConfigurazione(NOME_FILE_RECENTI), *FileRecenti);
    std::error_code ec;
    if (!fs::exists(PercorsoConfigurazione(NOME_FILE_IMPOSTAZIONI), ec)) SalvaImpostazioni();
}

int SalvaImpostazioni() {
    Impostazioni imp;
    imp.Lingua = Lingua == 1 ? 1 : 0;
    imp.Gradiente = GradienteSfondo;
    imp.ColoreFinestra = W().ColoreFinestra();
    imp.Tema = TemaApplicazione;
    imp.ThreadAnalisi = ThreadAnalisi;
    if (!CreaCartellaConfigurazione()) return 0;
    return ScriviImpostazioni(PercorsoConfigurazione(NOME_FILE_IMPOSTAZIONI), imp);
}

void AggiornaFileRecenti() {
    if (!FileRecenti) FileRecenti.emplace();
    MettiInCimaRecenti(*FileRecenti, NomeFileCorrente);
    SalvaFileRecenti();
}

std::string PrimoFileRecente() {
    if (!FileRecenti || FileRecenti->empty()) return std::string();
    return FileRecenti->front();
}

// ---------------------------------------------------------------------------
// The analysis command

void EseguiAnalisi(FinestraAnalisi& f) {
    if (f.AnalisiAttiva() || AnalisiInCorso()) return;
    if (RisultatiPresenti()) {
        f.RivediRisultati();
        return;
    }
    if (!f.ControllaDati()) return;
    if (f.NumeroAvvisiDati() != 0) {
        const bool prosegui = f.ProseguiDopoAvvisi();
        f.LiberaAvvisiDati();
        if (!prosegui) return;
    }
    AzzeraRisultatiProgetto();
    PulisciErrori();
    // The data as they are before the run; the modified flag stays as it is.
    SalvaDatiLavoro(1);
    f.InizioAnalisi(Testo("Analisi in corso ...", "Analysis running ..."));

    // The time of the analysis, not of the questions it asked.
    const double t0 = SecondiOrologio();
    const double domande0 = SecondiInMessaggi();
    f.Analizza();
    const double trascorsi = SecondiOrologio() - t0;
    TempoAnalisi = std::max(0.0, trascorsi - (SecondiInMessaggi() - domande0));

    if (f.ChiusuraDopoAnalisi()) {
        // The user is leaving: no outcome to show, but surfaces kept make
        // the closing ask about saving them.
        if (IntestazioneRisultati.NumeroSuperfici > 0) ImpostaProgettoModificato(1);
        if (f.ChiudiConDomande()) return;
        // The close cancelled (at the question of the save): the program
        // stays with the run stopped, which ends as a stop ends it.
    }
    const char* senzaRisultati = Testo("Analisi senza risultati", "Analysis without results");
    if (IntestazioneRisultati.NumeroSuperfici == 0) {
        f.MostraStato(senzaRisultati);
        f.MostraErrori();
        return;
    }
    ImpostaProgettoModificato(1);
    if (RisultatiPresenti() && IntestazioneRisultati.NumeroCalcolate > 0) {
        f.MostraEsito();
        return;
    }
    // Surfaces were analysed, but none got a safety factor: no result.
    f.MostraStato(senzaRisultati);
    MostraMessaggio(Testo("Nessuna superficie analizzata ha un coefficiente di sicurezza: l'analisi non ha dato "
                          "risultati.",
                          "No analysed surface has a safety factor: the analysis gave no result."),
                    "");
    f.MostraErrori();
}
