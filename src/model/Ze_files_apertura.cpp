// The whole project files, the reading half: checking a data file's
// header, and opening a project: its data and results read into a fresh
// state that replaces the open project only when the whole project was
// read.
#include <algorithm>
#include <cerrno>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "U_accelerogrammavorn.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
#include "U_contirisultati.h"
#include "U_errori.h"
#include "U_gelvoa.h"
#include "U_gestionedisegno.h"
#include "U_pendio.h"
#include "U_statoprogetto.h"
#include "U_statusfile.h"
#include "U_striscia.h"
#include "Ze_files.h"
#include "Ze_files_interno.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "Ze_memoria.h"
#include "Ze_utility.h"
#include "U_versione.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using namespace file_lavoro;

namespace {

const char* const FormatiPrecedenti[] = {"MM KAVRO ZUVUDURO 11", "MM KAVRO ZUVUDURO 12", "MM KAVRO ZUVUDURO 14"};
const std::string TitoloMessaggi = std::string("VORN ") + VersioneVorn;
const char* const TestoConversione =
    "I files delle versioni precedenti vanno convertiti in txt con il programma <ConvertVorn> presente nella "
    "cartella di installazione del software, e poi importati dalla relativa voce del menu File.";
const char* const TestoConversioneInglese =
    "The files of earlier versions must be converted to txt with the program <ConvertVorn> found in the "
    "installation folder of the software, and then imported with the corresponding item of the File menu.";

// "Superficie non calcolabile [cerchio %d]": the entry of a current surface
// that a reading could not compute again.
constexpr int ERRORE_SUPERFICIE_NON_RICALCOLATA = 1104;

void MessaggioFileDanneggiato() {
    ShowMessage(Testo("Il file dati è danneggiato o incompleto: il lavoro non è stato aperto.",
                      "The data file is damaged or incomplete: the project has not been opened."));
}

// "Impossibile leggere il file X: <cause>. Il lavoro non è stato aperto."
// in the current language: a file there that cannot be read is neither
// missing nor damaged. Memory that ran short is said as such.
void MessaggioLettura(const std::string& percorso, const std::error_code& e) {
    if (e == std::errc::not_enough_memory) throw std::bad_alloc();
    ShowMessage(TestoFileIlleggibile(percorso, e) +
                Testo(". Il lavoro non è stato aperto.", ". The project has not been opened."));
}

// 1: a regular file at the path; 0: none there; -1: what is there cannot
// be reached (a folder on the way that cannot be read), `errore` says why.
int FileRaggiungibile(const std::string& percorso, std::error_code& errore) {
    const fs::file_status st = fs::status(fs::path(percorso), errore);
    if (errore == std::errc::no_such_file_or_directory || errore == std::errc::not_a_directory) errore.clear();
    if (errore) return -1;
    return fs::is_regular_file(st) ? 1 : 0;
}


// How many times an open reads the project when a save completes under
// each reading, before it gives up saying so.
constexpr int LETTURE_APERTURA = 3;

// The digest of the file's bytes as they are now; none when it cannot be
// read.
std::optional<uint64_t> ImprontaFile(const std::string& percorso) {
    std::vector<uint8_t> b;
    if (!LeggiFileIntero(percorso, b)) return std::nullopt;
    return Impronta(b);
}

// The data file at the path is still the one a reading read: the same entry
// as before and after its reading (a save renames a new one over it), with
// the bytes of the digest read (an entry's number can come back: a file
// renamed twice over may take the one of the file it replaced, and a file
// written in place keeps it).
bool AncoraLetto(const std::string& percorso, const IdentitaVoce& identita, uint64_t impronta) {
    std::error_code visto;
    return IdentitaDi(percorso, visto).Stessa(identita) && ImprontaFile(percorso) == impronta;
}

// The steps of the work of an open: records at a time (a few
// milliseconds each on a busy machine).
constexpr int RECORD_LETTI_PER_PASSO = 1024;

// Thrown through an open whose work is not to go on: the open is given up
// as at a damaged file, with nothing said.
struct AperturaFermata {};

void ProseguiApertura(LavoroLungo* lavoro, double parte) {
    if (lavoro && !lavoro->Prosegui(parte)) throw AperturaFermata{};
}

}  // namespace

// ---------------------------------------------------------------------------
// Reading.

namespace {

std::string TestoRisultatiDanneggiati() {
    return Testo("Il file dei risultati è danneggiato: i risultati dell'analisi non sono stati letti.",
                 "The results file is damaged: the analysis results have not been read.");
}

// The bytes of the results files of the project folder a reading may read
// (the results file and the copy a save set aside).
uint64_t DimensioneRisultatiSuDisco() {
    if (FileStato.CartellaProgetto.empty()) return 0;
    const std::string p = FileStato.PercorsoCartella(CARTELLA_RISULTATI) + NOME_FILE_RISULTATI;
    uint64_t n = 0;
    for (const std::string& f : {p, p + ".bak"}) {
        std::error_code ec;
        const uintmax_t k = fs::file_size(fs::path(f), ec);
        if (!ec) n += k;
    }
    return n;
}

// A results file of the project folder, or the copy a save set aside.
bool RisultatiSuDisco() {
    const std::string p = FileStato.PercorsoCartella(CARTELLA_RISULTATI) + NOME_FILE_RISULTATI;
    return Esiste(p) || Esiste(p + ".bak");
}

// The open of a project: the project is read whole into a state of its own
// and taken into the program's by one exchange. The state the open then
// holds is the project that was open: released once the open stands, or
// exchanged back when it cannot finish. Reading the results exchanges it
// early, to compute their critical surface with the data read, and back
// when they are not the data's own.
class Apertura {
public:
    Apertura() = default;
    Apertura(const Apertura&) = delete;
    Apertura& operator=(const Apertura&) = delete;
    ~Apertura() { Ritira(); }

    // The state to read into.
    void Prepara() { stato_ = std::make_unique<StatoProgetto>(); }
    StatoProgetto& Stato() { return *stato_; }
    // The project read becomes the program's.
    void Inserisci() {
        if (inserita_) return;
        // A count written lower into the header (a truncation made through
        // it) is carried out first: the exchange moves the tables as they
        // are.
        SuperficiAnalizzate.Tronca(SuperficiAnalizzate.Numero());
        stato_->Scambia();
        inserita_ = true;
    }
    // The project read is the program's.
    bool Inserita() const { return inserita_; }
    // The project that was open comes back.
    void Ritira() noexcept {
        if (!inserita_ || confermata_) return;
        stato_->Scambia();
        inserita_ = false;
    }
    // The open stands: the state held now is the project that was open,
    // released with the open.
    void Conferma() {
        Inserisci();
        confermata_ = true;
    }
    // The state held released now: the project that was open once the open
    // stands, or the one read when it was not taken in (never while it is
    // the program's). Within a long work a large table of results goes a
    // step at a time.
    void Rilascia(LavoroLungo* lavoro) {
        if (!stato_ || (inserita_ && !confermata_)) return;
        stato_->Risultati.Svuota(lavoro);
        stato_.reset();
    }

private:
    std::unique_ptr<StatoProgetto> stato_;
    bool inserita_ = false;
    bool confermata_ = false;
};

// What reading a project's results decided that the open carries out once
// it stands.
struct EsitoRisultati {
    std::string percorsoRisultati, percorsoRiserva;
    bool riserva = false;  // read from the copy a save set aside: it goes back to its place
    std::optional<Abbinamento> abbinamento;  // the data file and the results file read with it
    std::string messaggio;  // said once the open stands
};

// Reads "_analysis/result.res" of the project folder as the results of the
// data file read into the open (the digest of its bytes given). Results
// recorded with other data (see NOME_FILE_ABBINAMENTI) are not read; the copy
// that a save set aside ("result.res.bak") comes back when it holds the
// data's own results. A results file that a record knowing the data file does
// not know is damaged. In a folder without the record (a project saved before
// it existed), or with one that is damaged or does not know the data file
// (said), a results file is taken as the data's only when its critical
// surface, sliced and computed again from the data, has the factor of the
// current method it stored (within half a percent): results that do not are
// not read, and the message gives both factors; results without such a factor
// are not read either, and the message says they could not be matched.
// Results not read stay on disk. Results read leave the open's state in the
// program's (Apertura::Inserisci), completed; otherwise the state read has
// none. Throws std::bad_alloc without memory. Within a long work the files
// are read beside it and the records in its steps; AperturaFermata is thrown
// when it is not to go on.
void LeggiRisultatiProgetto(uint64_t improntaDati, Apertura& a, EsitoRisultati& esito, LavoroLungo* lavoro);

// What a project being opened sets beside its own state, as a new project
// does: the error texts in the current language and the DXF layer table.
void PreparaStatoProgramma() {
    CaricaMessaggiErrore();
    if (LayerDxf.Numero == 0) ImpostaLayerDxf();
}

// Once the open stands: what the project that was open leaves behind (its
// undo history, its error-list window, the report's page layout, its
// selections, the filter of its results) goes, as for a new project, and
// the view starts as for a project just read.
void ConcludiApertura() noexcept {
    try {
        AzzeraContornoProgetto(ContornoProgetto::Tutto);
    } catch (const std::bad_alloc&) {
    }
    ImpostaScalaDisegno(0);
}

// The files of the project folder that the program writes through their
// temporaries (NomeFileTemporaneo), which a write cut short leaves: the
// data and autosave files, the results file and its record, the
// seismic-parameters file, and the report named by the report options.
// (The status file's is the mark's of the save that wrote it: it puts it in
// place or removes it, RimuoviAvanziSalvataggio.)
std::vector<std::string> FileConTemporanei(const std::string& nomeRelazione) {
    const std::string cartella = FileStato.PercorsoSottocartella(-1);
    const std::string analisi = FileStato.PercorsoCartella(CARTELLA_RISULTATI);
    std::vector<std::string> t;
    for (const std::string& f : {cartella + NOME_FILE_DATI, cartella + NOME_FILE_AUTOSALVATAGGIO,
                                 analisi + NOME_FILE_RISULTATI, analisi + NOME_FILE_ABBINAMENTI, cartella + FILE_GELVO,
                                 PercorsoRelazione(FileStato.CartellaProgetto, nomeRelazione)})
        if (!f.empty()) t.push_back(f);
    return t;
}

// Their temporaries that no running program holds go; nothing of the
// user's of like names (a file "dati.dat.tmp") is touched.
void RimuoviTemporanei(const std::vector<std::string>& file) {
    for (const std::string& f : file) RimuoviTemporaneoAbbandonato(f);
}

}  // namespace


int VerificaFileDati(const std::string& percorso) {
    std::error_code errore;
    const int esiste = FileRaggiungibile(percorso, errore);
    if (esiste < 0) {
        MessaggioLettura(percorso, errore);
        return 0;
    }
    if (esiste == 0) {
        ShowMessage(Testo("File inesistente", "File not found"));
        return 0;
    }
    uint8_t buffer[DIMENSIONE_INTESTAZIONE_DATI] = {};
    size_t letti = 0;
    if (std::FILE* f = std::fopen(percorso.c_str(), "rb")) {
        letti = std::fread(buffer, 1, sizeof buffer, f);
        if (letti < sizeof buffer && std::ferror(f)) errore = std::error_code(errno, std::generic_category());
        std::fclose(f);
    } else if (errno == ENOMEM) {
        throw std::bad_alloc();
    } else {
        errore = std::error_code(errno, std::generic_category());
    }
    if (errore) {
        MessaggioLettura(percorso, errore);
        return 0;
    }
    BinReader r(buffer, letti);
    RecordIntestazioneDati h;
    r.Testo(h.Testo, DIMENSIONE_TESTO_FORMATO);
    r.I32(h.Release);
    r.I32(h.Riservato);
    IntestazioneDati = h;
    for (const char* vecchio : FormatiPrecedenti) {
        if (h.Testo == vecchio) {
            MostraMessaggioPiattaforma(Testo(TestoConversione, TestoConversioneInglese), TitoloMessaggi, MB_OKCANCEL);
            return 0;
        }
    }
    if (!r.Ok() || h.Testo != TESTO_FORMATO_DATI) {
        MostraMessaggioPiattaforma(Testo("File dati non valido", "Data file not valid"), TitoloMessaggi, MB_OKCANCEL);
        return 0;
    }
    return 1;
}

void MessaggioMemoriaApertura() {
    // Said when the memory may be short still: a message that cannot be
    // shown leaves the open refused all the same.
    MessaggioSenzaEccezioni("Memoria insufficiente per aprire il lavoro: il lavoro non è stato aperto; resta aperto "
                            "quello di prima.",
                            "Not enough memory to open the project: the project has not been opened; the previous "
                            "one is still open.");
}

int LeggiDatiProgetto(const std::vector<uint8_t>& dati) {
    const uint64_t rifiutate = AllocazioniCRifiutate();
    Apertura a;
    a.Prepara();
    StatoProgetto& s = a.Stato();
    if (!LeggiSezioni(dati, s)) {
        ControllaAllocazioniC(rifiutate);
        return 0;
    }
    ControllaAllocazioniC(rifiutate);
    s.ApplicaOpzioniLettura();
    s.SenzaRisultati();
    PreparaStatoProgramma();
    a.Conferma();
    ConcludiApertura();
    return 1;
}

int LeggiDati(const std::string& percorso, int& legacy) {
    legacy = 0;
    // What comes back when the project is not opened, kept aside before
    // anything changes.
    std::string cartellaPrima;
    std::optional<RecordIntestazioneDati> intestazionePrima;
    try {
        cartellaPrima = FileStato.CartellaProgetto;
        intestazionePrima.emplace(IntestazioneDati);
    } catch (const std::bad_alloc&) {
        MessaggioMemoriaApertura();
        return 0;
    }
    // A step that failed for want of memory says so, whatever it took the
    // refusal of a C allocation for.
    const uint64_t rifiutate = AllocazioniCRifiutate();
    bool annullato = false;
    auto annulla = [&]() noexcept {
        if (!annullato) {
            FileStato.CartellaProgetto.swap(cartellaPrima);
            std::swap(IntestazioneDati, *intestazionePrima);
            annullato = true;
        }
        return 0;
    };

    // A large results file is read as a long work of its own, unless the
    // open is part of one.
    std::optional<LavoroLungo> proprio;
    LavoroLungo* lavoro = LavoroLungo::Corrente();
    Apertura a;
    EsitoRisultati esito;
    std::vector<std::string> temporanei;
    int daPercorso = 0;
    // The data file read.
    std::string percorsoDati;
    try {
        // A project folder a crash left aside while a save as replaced it
        // comes back first; nothing is read while another program saves it.
        if (!FileStato.RiprendiCartellaLavoro()) return annulla();
        // The folder's data file, the one of a moved folder the user
        // accepted, or else the given path itself.
        const int cercata = FileStato.CartellaProgetto.empty() ? 0 : FileStato.CercaCartellaAlternativa(NOME_FILE_DATI);
        if (cercata < 0) return annulla();
        std::string candidato;
        if (cercata > 0) {
            candidato = FileStato.PercorsoSottocartella(-1) + NOME_FILE_DATI;
        } else {
            std::error_code errore;
            const int esiste = FileRaggiungibile(percorso, errore);
            if (esiste < 0) {
                MessaggioLettura(percorso, errore);
                return annulla();
            }
            if (esiste == 0) {
                ShowMessage(Testo("File inesistente", "File not found"));
                return annulla();
            }
            // The status file of a project whose folder holds no data file:
            // it is that file that is missing.
            if (!FileStato.CartellaProgetto.empty() && FileDiStato(percorso)) {
                ShowMessage(std::string(Testo("File inesistente: ", "File not found: ")) +
                            FileStato.PercorsoSottocartella(-1) + NOME_FILE_DATI);
                return annulla();
            }
            candidato = percorso;
            daPercorso = 1;
        }

        // The data and the results read are those of one save: a reading
        // that a save completed under (the data file at its name no longer
        // the one read) is done again, as a new open, and a project saved
        // again under every reading is not opened, said.
        bool risultatiFile = false;
        int32_t erroriFile = 0;
        // The reading given up: the project that was open comes back.
        auto lascia = [&] {
            a.Ritira();
            a.Rilascia(lavoro);
        };
        for (int lettura = 1;; ++lettura) {
            if (lettura > 1) {
                lascia();
                esito = EsitoRisultati{};
                if (!FileStato.RiprendiCartellaLavoro()) return annulla();
            }
            if (!VerificaFileDati(candidato)) return annulla();
            std::vector<uint8_t> dati;
            std::error_code letto;
            // The data file read is the one at its name before and after (a
            // save renames a new one over it).
            std::error_code visto;
            IdentitaVoce identitaDati = IdentitaDi(candidato, visto);
            if (!LeggiFileIntero(candidato, dati, {}, &letto)) {
                ControllaAllocazioniC(rifiutate);
                if (letto)
                    MessaggioLettura(candidato, letto);
                else
                    MessaggioFileDanneggiato();
                return annulla();
            }
            if (!IdentitaDi(candidato, visto).Stessa(identitaDati)) identitaDati = {};
            const uint64_t improntaDati = Impronta(dati);
            percorsoDati = candidato;
            a.Prepara();
            StatoProgetto& s = a.Stato();
            if (!LeggiSezioni(dati, s)) {
                ControllaAllocazioniC(rifiutate);
                MessaggioFileDanneggiato();
                return annulla();
            }
            // What the data file says of its results, before the read
            // options and the reading decide which are taken.
            risultatiFile = s.Contatori.RisultatiPresenti != 0;
            erroriFile = s.Contatori.NumeroErrori;
            s.ApplicaOpzioniLettura();
            if (s.Contatori.RisultatiPresenti) {
                if (!lavoro && DimensioneRisultatiSuDisco() >= BYTE_FILE_LUNGO) {
                    proprio.emplace(Testo("Apertura del lavoro in corso", "Opening the project"), 1000);
                    lavoro = &*proprio;
                }
                LeggiRisultatiProgetto(improntaDati, a, esito, lavoro);
            } else {
                s.SenzaRisultati();
            }
            if (AncoraLetto(candidato, identitaDati, improntaDati)) {
                // Results that the reading has something to say of (not
                // read, or a record that could not be) while another program
                // saves the project may be that save's files met half-way
                // (held by it, which a share's locks keep from being read):
                // the open stops then as at its start, saying so.
                if (esito.messaggio.empty()) break;
                const bool inserita = a.Inserita();
                a.Ritira();
                if (!FileStato.RiprendiCartellaLavoro()) {
                    lascia();
                    return annulla();
                }
                if (inserita) a.Inserisci();
                break;
            }
            if (lettura == LETTURE_APERTURA) {
                lascia();
                ShowMessage(Testo("Il lavoro è cambiato su disco mentre veniva aperto (salvato di nuovo, ad esempio "
                                  "da un'altra copia del programma): il lavoro non è stato aperto. Riprovare.",
                                  "The project changed on disk while it was being opened (saved again, for instance "
                                  "by another copy of the program): the project has not been opened. Try again."));
                return annulla();
            }
        }
        StatoProgetto& s = a.Stato();
        if (!daPercorso) temporanei = FileConTemporanei(s.Relazione.NomeFile);
        // Results the data file counts that were not taken stay on disk,
        // reachable by the saves that follow (RisultatiRimasti).
        if (risultatiFile && !daPercorso && !a.Inserita() && RisultatiSuDisco()) {
            s.Rimasti.cartella = FileStato.CartellaProgetto;
            s.Rimasti.errori = erroriFile;
        }
        PreparaStatoProgramma();
        ControllaAllocazioniC(rifiutate);
        a.Conferma();
        if (proprio) proprio->Inarrestabile();
    } catch (const std::bad_alloc&) {
        // Out of memory at any step: the project that was open comes back
        // whole, the one being read goes, and nothing on disk has changed.
        a.Ritira();
        annulla();
        MessaggioMemoriaApertura();
        return 0;
    } catch (const AperturaFermata&) {
        // The user stopped the open (or what the events let run rearranged
        // the table): the same, with nothing said.
        a.Ritira();
        a.Rilascia(lavoro);
        return annulla();
    }

    // The project stands as read; what follows cannot take it back.
    ConcludiApertura();
    // The project that was open goes, a large one within the work.
    a.Rilascia(lavoro);
    proprio.reset();
    AbbinamentoNoto = esito.abbinamento;
    try {
        FileStato.VerificaCartelle(1);
        // What saves cut short left beside the folder goes; then, while no
        // save of it can be under way nor start (every mark of the folder
        // held here, none by another program), the stale temporaries of the
        // project's files go, and the results read from the copy a save set
        // aside go back to their place when the data file still holds the
        // data they were saved with, by its digest (left there, a reading
        // finds them there again).
        if (!daPercorso)
            FileStato.RimuoviAvanziSalvataggio([&] {
                if (esito.riserva && esito.abbinamento && ImprontaFile(percorsoDati) == esito.abbinamento->dati)
                    Rinomina(esito.percorsoRiserva, esito.percorsoRisultati);
                RimuoviTemporanei(temporanei);
            });
        if (!esito.messaggio.empty()) ShowMessage(esito.messaggio);
    } catch (const std::bad_alloc&) {
        // The set-aside copy, the sub-folders, the stale temporaries and the
        // note on the results wait for another time: the project is open.
    }
    legacy = daPercorso;
    return 1;
}

namespace {

// The critical surface of results just read, computed again from the data:
// its factor for the current method as stored and as computed now. Slicing
// it again moves the factor by far less than TOLLERANZA_CRITICA (relative);
// results of other data (a soil a tenth stronger) by far more.
constexpr double TOLLERANZA_CRITICA = 0.005;
struct ConfrontoCritica {
    bool confrontato = false;  // a stored factor, computed again
    // A stored factor, but the critical surface could not be sliced and
    // computed again from the data: nothing vouches for it.
    bool nonRicalcolata = false;
    double salvato = 0.0, ricalcolato = 0.0;
    bool concorda = true;
};

ConfrontoCritica RipristinaECalcola();

// The items of n records' rows as wide as those of c, the first one read:
// its safety factors, or the items of its interventions. No more than the
// `resto` bytes of the file after it can hold (8 a factor, 24 an item, an
// item of a row maybe for all ten), so that a damaged first record asks
// for no more than the file.
int64_t RigheFile(const CerchioCritico& c, int n, bool elementi, size_t resto) {
    constexpr int64_t righe = CerchioCritico::NumeroMetodi;
    const int64_t colonne = elementi ? c.numeroElementi : c.colonneFS;
    if (colonne <= 0) return 0;
    const int64_t fino = static_cast<int64_t>(std::min<size_t>(resto, INT64_MAX / 2) / (elementi ? 24 : 8));
    return righe * colonne + std::min<int64_t>(righe * colonne * (n - 1), elementi ? righe * fino : fino);
}

// Reads a results file (its bytes in r) into `ris`: results written with a
// data file of the given release whose analysis options give the grid's
// counts, whose extent bounds the surfaces (LimitiRisultati) and which
// counts `errori` error entries. Every record is checked against its
// ranges. false on a short or
// damaged file (ris then empty). Throws std::bad_alloc without memory.
// Within a long work (lavoro) the records are read a step at a time, the
// bar at the share of the file read, and AperturaFermata is thrown when the
// work is not to go on (ris then as it stands: the open drops it).
bool LeggiRisultatiIn(BinReader& r, int release, const RecordOpzioniAnalisi& opzioni,
                      const RecordEstensione& estensione, int errori, RisultatiProgetto& ris,
                      LavoroLungo* lavoro = nullptr) {
    ris.Svuota(lavoro);
    auto danneggiato = [&ris, lavoro] {
        ris.Svuota(lavoro);
        return false;
    };
    RecordIntestazioneRisultati h;
    if (!LeggiIntestazioneRisultati(h, r) || !IntestazioneRisultatiValida(h)) return false;
    const int n = h.NumeroSuperfici;
    if (!r.Contiene(n, CerchioCritico::DimensioneBase)) return false;
    // What the records are checked against: the grid the file holds has
    // the counts of the analysis options.
    LimitiRisultati limiti;
    limiti.superfici = n;
    if (h.MagliaPresente != 0) {
        limiti.righeMaglia = opzioni.PuntiMagliaY;
        limiti.colonneMaglia = opzioni.PuntiMagliaX;
    }
    limiti.estensione = estensione;
    // The records are made a step at a time in room taken at once: a large
    // table's fresh memory is written between the steps of the work.
    if (!ris.Superfici.Riserva(n)) throw std::bad_alloc();
    const double byte = static_cast<double>(std::max<size_t>(r.Rimasti(), 1));
    const size_t letti = r.Letti();
    for (int i = 0; i < n;) {
        const int fine = lavoro ? std::min(n, i + RECORD_LETTI_PER_PASSO) : n;
        if (!ris.Superfici.Ridimensiona(fine)) throw std::bad_alloc();
        for (; i < fine; ++i) {
            if (!ris.Superfici[i].Leggi(r, release) || !SuperficieAnalizzataValida(ris.Superfici[i], limiti))
                return danneggiato();
            // The rows of a run's records are as wide as its first one's:
            // their room taken at once, so that the table's arrays do not
            // grow (each growth copying every row before) while it fills.
            if (i == 0 && !ris.Superfici.Riserva(0, RigheFile(ris.Superfici[0], n, false, r.Rimasti()),
                                                 RigheFile(ris.Superfici[0], n, true, r.Rimasti())))
                throw std::bad_alloc();
        }
        ProseguiApertura(lavoro, static_cast<double>(r.Letti() - letti) / byte);
    }

    // The grid, with the counts of the analysis options.
    if (h.MagliaPresente != 0) {
        const int ny = opzioni.PuntiMagliaY;
        const int nx = opzioni.PuntiMagliaX;
        if (ny <= 0 || nx <= 0 || !r.Contiene(static_cast<int64_t>(ny) * nx, sizeof(CellaMaglia)))
            return danneggiato();
        ris.Maglia = static_cast<CellaMaglia**>(std::calloc(static_cast<size_t>(ny), sizeof(CellaMaglia*)));
        if (!ris.Maglia) throw std::bad_alloc();
        ris.RigheMaglia = ny;
        ris.ColonneMaglia = nx;
        for (int i = 0; i < ny; ++i) {
            ris.Maglia[i] = static_cast<CellaMaglia*>(std::calloc(static_cast<size_t>(nx), sizeof(CellaMaglia)));
            if (!ris.Maglia[i]) throw std::bad_alloc();
            for (int j = 0; j < nx; ++j)
                if (!LeggiCellaMaglia(ris.Maglia[i][j], r) || !CellaMagliaValida(ris.Maglia[i][j]))
                    return danneggiato();
        }
    }

    for (int32_t& v : ris.Abilitati) r.I32(v);
    for (int32_t& v : ris.Eseguiti) r.I32(v);
    for (int32_t& v : ris.Analizzati) r.I32(v);
    bool ok = FlagMetodiValidi(ris.Abilitati, ris.Eseguiti, ris.Analizzati);
    for (int m = 0; m < NUMERO_METODI; ++m)
        ok = LeggiRiepilogoMetodo(ris.Riepiloghi[m], r) &&
             RiepilogoRisultatiValido(ris.Riepiloghi[m], n, ris.Analizzati[m] != 0) && ok;
    ok = LeggiEstremiAnalisi(ris.Estremi, r) && EstremiAnalisiValidi(ris.Estremi) && ok;
    // The error entries end the file, and nothing follows them: bytes left
    // over mean a count that does not match the file.
    ok = ok && errori >= 0 && r.Rimasti() == static_cast<size_t>(errori) * DIMENSIONE_RECORD_ERRORE;
    if (!ok || !LeggiVociErrori(r, errori, &ris.Errori)) return danneggiato();
    ris.NumeroErrori = errori;
    ris.ErroriAnalisi = errori > 0 ? 1 : 0;
    // Its count is the table's already.
    ris.Intestazione = h;
    return true;
}

// Results just taken into the program's state with the data they were read
// for: the analysis' own steps of a reading (the methods enabled, the
// grid's extremes for the current method) with the file's flags and
// summaries kept, then the critical surface sliced and computed again as
// the run left it. The comparison of its factor. Within a long work the
// extremes go in its steps (they read every surface), and AperturaFermata
// is thrown when it is not to go on.
ConfrontoCritica CompletaRisultati(LavoroLungo* lavoro = nullptr) {
    int32_t abilitati[NUMERO_METODI], eseguiti[NUMERO_METODI], analizzati[NUMERO_METODI];
    RecordRiepilogoMetodo riepiloghi[NUMERO_METODI];
    std::copy_n(MetodiAbilitati, NUMERO_METODI, abilitati);
    std::copy_n(MetodiEseguiti, NUMERO_METODI, eseguiti);
    std::copy_n(MetodiAnalizzati, NUMERO_METODI, analizzati);
    std::copy_n(RiepilogoMetodo, NUMERO_METODI, riepiloghi);
    const RecordEstremiAnalisi estremi = EstremiAnalisi;
    const bool agganci = AnalisiAbilitaMetodi && AnalisiAggiornaEstremiFS && AnalisiRicalcolaSuperficie;
    if (AnalisiAbilitaMetodi) AnalisiAbilitaMetodi();
    const int metodo = OpzioniAnalisi.MetodoCorrente;
    {
        const LavoroLungo::Tratto tratto(lavoro, 0.0, 0.8);
        if (MagliaCentri && AnalisiAggiornaEstremiFS && !AnalisiAggiornaEstremiFS(metodo, lavoro))
            throw AperturaFermata{};
    }
    {
        // What the windows show of the whole table, kept with it.
        const LavoroLungo::Tratto tratto(lavoro, 0.8, 1.0);
        if (!ContaTabella(lavoro)) throw AperturaFermata{};
    }
    std::copy_n(abilitati, NUMERO_METODI, MetodiAbilitati);
    std::copy_n(eseguiti, NUMERO_METODI, MetodiEseguiti);
    std::copy_n(analizzati, NUMERO_METODI, MetodiAnalizzati);
    std::copy_n(riepiloghi, NUMERO_METODI, RiepilogoMetodo);
    EstremiAnalisi = estremi;
    ErroriAnalisi = NumeroErrori > 0 ? 1 : 0;
    const ConfrontoCritica c = RipristinaECalcola();
    if (!agganci) {
        // A program built without the analysis routines that a reading
        // calls cannot show the current surface as the run left it: said in
        // the error list rather than skipped.
        AggiungiErrore(ERRORE_SUPERFICIE_NON_RICALCOLATA, 2, metodo, SuperficieCorrente + 1);
        ErroriAnalisi = 1;
    }
    return c;
}

}  // namespace

int LeggiRisultati(BinReader& r) {
    const uint64_t rifiutate = AllocazioniCRifiutate();
    RisultatiProgetto ris;
    if (!LeggiRisultatiIn(r, ReleaseFileDati(), OpzioniAnalisi, Estensione, ContatoriLavoro.NumeroErrori, ris)) {
        ControllaAllocazioniC(rifiutate);
        return 0;
    }
    // A count written lower into the header is applied before the exchange.
    SuperficiAnalizzate.Tronca(SuperficiAnalizzate.Numero());
    const int32_t presenti = ContatoriLavoro.RisultatiPresenti;
    ris.Scambia();
    ContatoriLavoro.RisultatiPresenti = 1;
    try {
        CompletaRisultati();
    } catch (...) {
        // The project's results as they were.
        ris.Scambia();
        ContatoriLavoro.RisultatiPresenti = presenti;
        throw;
    }
    IntervalliFiltroDaiRisultati();
    return 1;
}

namespace {

std::string Fattore(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.4f", v);
    return b;
}

std::string MessaggioNonCorrispondono(const ConfrontoCritica& c) {
    return Testo("I risultati dell'analisi presenti non corrispondono ai dati del lavoro: ricalcolata con i dati, la "
                 "superficie critica ha FS = ",
                 "The analysis results on disk do not match the project's data: computed again from the data, the "
                 "critical surface has FS = ") +
           Fattore(c.ricalcolato) + Testo(" e non ", ", not ") + Fattore(c.salvato) +
           Testo(" come nei risultati. I risultati non sono stati letti.",
                 " as in the results. The results have not been read.");
}

void LeggiRisultatiProgetto(uint64_t improntaDati, Apertura& a, EsitoRisultati& esito, LavoroLungo* lavoro) {
    StatoProgetto& s = a.Stato();
    auto nessuno = [&](std::string messaggio) {
        s.SenzaRisultati(lavoro);
        esito.messaggio = std::move(messaggio);
    };
    if (FileStato.CartellaProgetto.empty()) return nessuno({});
    const std::string cartella = FileStato.PercorsoCartella(CARTELLA_RISULTATI);
    esito.percorsoRisultati = cartella + NOME_FILE_RISULTATI;
    esito.percorsoRiserva = esito.percorsoRisultati + ".bak";
    const std::string percorsoAbbinamenti = cartella + NOME_FILE_ABBINAMENTI;
    const int release = s.Intestazione.Release;

    // The results file, then the copy that a save set aside and did not
    // finish replacing.
    struct Candidato {
        std::vector<uint8_t> byte;
        uint64_t impronta = 0;
        bool riserva = false;
    };
    // The bar: the files read (on a thread beside the work, with their
    // digests) up to a third, the records read up to nine tenths.
    std::vector<Candidato> candidati;
    const RilascioAccanto<std::vector<Candidato>> rilascio(lavoro, candidati);
    // The first of them that is there and cannot be read, and why.
    std::string illeggibile;
    std::error_code perche;
    for (const bool riserva : {false, true}) {
        const std::string& p = riserva ? esito.percorsoRiserva : esito.percorsoRisultati;
        Candidato c;
        bool letto = false;
        std::error_code errore;
        const LavoroLungo::Tratto tratto(lavoro, riserva ? 0.3 : 0.0, riserva ? 0.33 : 0.3);
        if (!EseguiAccanto(lavoro, [&](CompitoAccanto& accanto) {
                letto = FileRaggiungibile(p, errore) > 0 && LeggiFileIntero(p, c.byte, AvantiAccanto(accanto), &errore);
                if (letto && !accanto.fermo) c.impronta = Impronta(c.byte);
            }))
            throw AperturaFermata{};
        if (errore == std::errc::not_enough_memory) throw std::bad_alloc();
        if (errore && illeggibile.empty()) {
            illeggibile = p;
            perche = errore;
        }
        if (letto) {
            c.riserva = riserva;
            candidati.push_back(std::move(c));
        }
    }
    // Reads candidate c into the state read; false for a damaged file.
    auto leggi = [&](const Candidato& c) {
        BinReader r(c.byte.data(), c.byte.size());
        const LavoroLungo::Tratto tratto(lavoro, 0.33, 0.9);
        return LeggiRisultatiIn(r, release, s.OpzioniAnalisi, s.Estensione, s.Contatori.NumeroErrori, s.Risultati,
                                lavoro);
    };
    // Results read and taken as the data's: the project read goes into the
    // program's state with them, and they are completed.
    auto prendi = [&]() {
        s.Contatori.RisultatiPresenti = 1;
        a.Inserisci();
        const LavoroLungo::Tratto tratto(lavoro, 0.9, 1.0);
        return CompletaRisultati(lavoro);
    };
    auto accettato = [&](const Candidato& c) {
        esito.riserva = c.riserva;
        esito.abbinamento = Abbinamento{improntaDati, c.impronta};
    };

    // The record of the pairs tells the data's own results file by its
    // digest when it knows the data file: a results file it does not know
    // beside it is damaged (or was changed outside the program), and the
    // copy a save set aside is taken only when the record knows it. A
    // record that cannot be read is damaged, and one that does not know
    // the data file (it or the data file was changed outside the program)
    // cannot say; then, as in a folder without a record (a project saved
    // before it existed), a results file is the data's when its critical
    // surface, computed again from the data, has the factor it stored.
    const bool registro = Esiste(percorsoAbbinamenti);
    const std::vector<Abbinamento> abbinamenti =
        registro ? LeggiAbbinamenti(percorsoAbbinamenti) : std::vector<Abbinamento>{};
    std::string avvisoRegistro;
    if (registro && abbinamenti.empty())
        avvisoRegistro = Testo("Il file che lega i risultati ai dati del lavoro (result.sig) è danneggiato. ",
                               "The record that ties the results to the project's data (result.sig) is damaged. ");
    if (candidati.empty() && !illeggibile.empty())
        return nessuno(avvisoRegistro + TestoFileIlleggibile(illeggibile, perche) +
                       Testo(": i risultati dell'analisi non sono stati letti.",
                             ": the analysis results have not been read."));
    if (candidati.empty())
        return nessuno(avvisoRegistro + Testo("Il file dei risultati manca: i risultati dell'analisi non sono stati "
                                              "letti.",
                                              "The results file is missing: the analysis results have not been "
                                              "read."));
    const bool datiNoti = std::any_of(abbinamenti.begin(), abbinamenti.end(),
                                      [&](const Abbinamento& p) { return p.dati == improntaDati; });
    const bool risultatiNoti = std::any_of(candidati.begin(), candidati.end(), [&](const Candidato& c) {
        return std::any_of(abbinamenti.begin(), abbinamenti.end(),
                           [&](const Abbinamento& p) { return p.risultati == c.impronta; });
    });
    if (datiNoti && !risultatiNoti) return nessuno(TestoRisultatiDanneggiati());
    if (!abbinamenti.empty() && !datiNoti)
        avvisoRegistro = Testo("Il file che lega i risultati ai dati del lavoro (result.sig) non corrisponde ai file "
                               "del lavoro: uno di essi è danneggiato. ",
                               "The record that ties the results to the project's data (result.sig) does not match "
                               "the project's files: one of them is damaged. ");

    if (datiNoti) {
        for (const Candidato& c : candidati) {
            if (!Contiene(abbinamenti, {improntaDati, c.impronta})) continue;
            if (!leggi(c)) return nessuno(TestoRisultatiDanneggiati());
            prendi();
            accettato(c);
            return;
        }
        // Results of other data are read only to tell them from a damaged
        // file, and dropped.
        const bool sano = leggi(candidati.front());
        return nessuno(sano ? std::string(Testo("I risultati dell'analisi presenti non appartengono ai dati del "
                                                "lavoro: non sono stati letti.",
                                                "The analysis results on disk do not belong to the project's data: "
                                                "they have not been read."))
                            : TestoRisultatiDanneggiati());
    }

    // Without a record that can say: the first file whose critical surface,
    // computed again, has the factor it stored (the set-aside copy only
    // where the results file has not). A file whose critical surface has no
    // factor to compare (none of the current method, or no critical
    // surface) cannot be vouched for, and is not taken. Each is compared
    // with the project read in the program's state, and taken out again
    // when it is not taken. Those not taken stay on disk as they are.
    std::optional<ConfrontoCritica> discorde;
    bool senzaConfronto = false, nonRicalcolata = false;
    for (const Candidato& c : candidati) {
        if (!leggi(c)) continue;
        const ConfrontoCritica confronto = prendi();
        if (confronto.confrontato && confronto.concorda) {
            accettato(c);
            if (!avvisoRegistro.empty())
                esito.messaggio = avvisoRegistro + Testo("I risultati presenti sono stati letti: ricalcolata con i "
                                                         "dati, la superficie critica ha il coefficiente di sicurezza "
                                                         "dei risultati.",
                                                         "The results on disk have been read: computed again from the "
                                                         "data, the critical surface has the safety factor of the "
                                                         "results.");
            return;
        }
        a.Ritira();
        s.Risultati.Svuota(lavoro);
        if (confronto.nonRicalcolata)
            nonRicalcolata = true;
        else if (!confronto.confrontato)
            senzaConfronto = true;
        else if (!discorde)
            discorde = confronto;
    }
    if (discorde) return nessuno(avvisoRegistro + MessaggioNonCorrispondono(*discorde));
    if (nonRicalcolata)
        return nessuno(avvisoRegistro +
                       Testo("Non è stato possibile abbinare i risultati dell'analisi presenti ai dati del lavoro: la "
                             "superficie critica non si può ricalcolare con i dati. I risultati non sono stati letti e "
                             "restano su disco.",
                             "The analysis results on disk could not be matched to the project's data: the critical "
                             "surface cannot be computed again from the data. The results have not been read and are "
                             "kept on disk."));
    if (senzaConfronto)
        return nessuno(avvisoRegistro +
                       Testo("Non è stato possibile abbinare i risultati dell'analisi presenti ai dati del lavoro: la "
                             "superficie critica non ha un coefficiente di sicurezza del metodo corrente da "
                             "confrontare. I risultati non sono stati letti e restano su disco.",
                             "The analysis results on disk could not be matched to the project's data: the critical "
                             "surface has no safety factor of the current method to compare. The results have not "
                             "been read and are kept on disk."));
    // A record that does not match the files is explained by the damaged
    // results file; one that cannot be read is damaged besides.
    if (registro && abbinamenti.empty())
        return nessuno(avvisoRegistro + Testo("Anche il file dei risultati è danneggiato: i risultati dell'analisi "
                                              "non sono stati letti.",
                                              "The results file is damaged too: the analysis results have not been "
                                              "read."));
    nessuno(TestoRisultatiDanneggiati());
}

ConfrontoCritica RipristinaECalcola() {
    ConfrontoCritica confronto;
    RisultatiVisualizzati = 1;
    const int n = IntestazioneRisultati.NumeroSuperfici;
    const int minimo = IntestazioneRisultati.SuperficieMinimo;
    SuperficieCorrente = (minimo >= 0 && minimo < n) ? minimo : 0;

    // The working profile as the run prepared it (aligned vertices removed,
    // then the interventions' toes): the critical surface is sliced again
    // over the same profile, to the same slices and factor.
    ProfiloLavoro.Svuota();
    if (Pendio.NumeroSuperfici > 0 && Pendio.Superfici) ProfiloLavoro = Pendio.Superfici[0].Polilinea;
    ProfiloLavoro.EliminaAllineati(1e-10);
    if (Pendio.NumeroInterventi > 0) Pendio.AggiungiPiediInterventi(ProfiloLavoro);

    const bool falda = Pendio.Falde[FALDA_FREATICA].nVertici > 0 || Pendio.Falde[FALDA_PIEZOMETRICA].nVertici > 0;
    PresenzaFalda = falda && OpzioniAnalisi.FaldaAttiva ? 1 : 0;
    // The seismic flag as the run left it: the action of the design code in
    // force, taken only where the seismic calculation is switched on.
    double kh = 0.0;
    CoefficientiSismiciProgetto(&kh, nullptr);
    AnalisiSismica = kh != 0.0 && OpzioniCalcolo.CalcoloSismico ? 1 : 0;

    const int m = OpzioniAnalisi.MetodoCorrente;
    if (n > 0 && AnalisiRicalcolaSuperficie) {
        const CerchioCritico& rec = SuperficiAnalizzate[SuperficieCorrente];
        // Only a factor the run computed is compared (status 1).
        auto calcolato = [&rec, m]() {
            return m >= 0 && m < NUMERO_METODI && rec.fs && rec.colonneFS > 0 && rec.stato[m] == 1;
        };
        // Without a critical surface there is none to compare.
        confronto.confrontato = minimo >= 0 && minimo < n && calcolato();
        if (confronto.confrontato) confronto.salvato = rec.fs[m][0];
        // A surface the data cannot slice (another slope's, or one whose
        // slicing found no memory) keeps its stored factor: compared with
        // itself it would vouch for any results.
        if (!AnalisiRicalcolaSuperficie(SuperficieCorrente, m) && confronto.confrontato) {
            confronto.confrontato = false;
            confronto.nonRicalcolata = true;
        }
        if (confronto.confrontato) {
            const bool ancora = calcolato();
            confronto.ricalcolato = ancora ? rec.fs[m][0] : 0.0;
            confronto.concorda = ancora && std::fabs(confronto.ricalcolato - confronto.salvato) <=
                                                TOLLERANZA_CRITICA * std::fabs(confronto.salvato);
        }
    }
    MetodoDettaglio = m;
    return confronto;
}

}  // namespace

void RipristinaSuperficieCorrente() { RipristinaECalcola(); }
