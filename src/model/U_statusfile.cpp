#include "U_statusfile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "U_statusfile_interno.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"

using namespace cartella_lavoro;

StatusFile FileStato;

namespace {

// The save under way in this program whose mark the steps check
// (ControllaMarcaSalvataggio): the last that took one and holds it.
CartellaNuova* SalvataggioInCorso = nullptr;

}  // namespace

namespace cartella_lavoro {

void RegistraSalvataggio(CartellaNuova& nuova) { SalvataggioInCorso = &nuova; }

}  // namespace cartella_lavoro

CartellaNuova::CartellaNuova(CartellaNuova&& altra) noexcept
    : destinazione(std::move(altra.destinazione)),
      posto(std::move(altra.posto)),
      temporanea(std::move(altra.temporanea)),
      aParte(std::move(altra.aParte)),
      marca(std::move(altra.marca)),
      tenuta(std::move(altra.tenuta)),
      esisteva(altra.esisteva),
      perduta(altra.perduta),
      fermata(altra.fermata),
      marcaSostituita(std::move(altra.marcaSostituita)) {
    if (SalvataggioInCorso == &altra) SalvataggioInCorso = this;
}

CartellaNuova& CartellaNuova::operator=(CartellaNuova&& altra) noexcept {
    if (this == &altra) return *this;
    destinazione = std::move(altra.destinazione);
    posto = std::move(altra.posto);
    temporanea = std::move(altra.temporanea);
    aParte = std::move(altra.aParte);
    marca = std::move(altra.marca);
    tenuta = std::move(altra.tenuta);
    esisteva = altra.esisteva;
    perduta = altra.perduta;
    fermata = altra.fermata;
    marcaSostituita = std::move(altra.marcaSostituita);
    if (SalvataggioInCorso == &altra)
        SalvataggioInCorso = this;
    else if (SalvataggioInCorso == this)
        SalvataggioInCorso = nullptr;
    return *this;
}

CartellaNuova::~CartellaNuova() {
    // Held, and naming nothing left beside: it has done its work (a file
    // put at its name meanwhile stays).
    if (!marca.empty() && temporanea.empty() && MarcaIntatta()) {
        try {
            std::error_code ec;
            RimuoviPresa(tenuta, Percorso(marca), Percorso(NomeFileTemporaneo(marca)), ec);
        } catch (...) {
            // Let go: the next open removes it.
        }
    }
    if (SalvataggioInCorso == this) SalvataggioInCorso = nullptr;
}

bool CartellaNuova::MarcaIntatta(std::error_code& errore) const noexcept {
    errore.clear();
    if (marca.empty() || !tenuta.Tenuta()) return false;
    return tenuta.AncoraA(marca.c_str(), errore);
}

void CartellaNuova::Abbandona() noexcept {
    temporanea.clear();
    marca.clear();
    tenuta.Lascia();
    perduta = true;
}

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

std::vector<uint8_t> StatusFile::ByteFileStato(const std::string& cartella) const {
    BinWriter w;
    w.I32(static_cast<int32_t>(cartella.size()));
    w.Bytes(cartella.data(), cartella.size());
    w.I32(ValoreMemorizzato);
    return w.Ok() ? w.Buffer() : std::vector<uint8_t>();
}

int StatusFile::ScriviFileStato(const std::string& percorso, std::error_code* errore) {
    const std::vector<uint8_t> b = ByteFileStato(CartellaProgetto);
    if (b.empty()) {
        if (errore && !*errore) *errore = std::make_error_code(std::errc::not_enough_memory);
        return 0;
    }
    return ScriviFileSicuro(percorso, b.data(), b.size(), errore);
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
        CreaCartella(p, ec);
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

namespace cartella_lavoro {

// A step of a save that failed for want of memory is said as memory.
void MemoriaSeManca(const std::error_code& e) {
    if (e == std::errc::not_enough_memory) throw std::bad_alloc();
}

namespace {

const char* NonSalvato() {
    return Testo(": il lavoro non è stato salvato; su disco resta quello di prima.",
                 ": the project has not been saved; the previous one is still on disk.");
}

// "<Cannot ... the file/folder X>: the project has not been saved; the
// previous one is still on disk.", a full disk said as such.
}  // namespace

void MessaggioNonSalvato(const std::error_code& e, const char* (&testi)[4], const std::string& percorso) {
    const bool disco = e == std::errc::no_space_on_device;
    const int l = Lingua == 1 ? 1 : 0;
    // The cause of any other failure, as the system or the program tells it.
    if (e && !disco) {
        MostraMessaggioPiattaforma(std::string(testi[l]) + percorso + ": " + TestoErroreFile(percorso, e) +
                                       Testo(". Il lavoro non è stato salvato; su disco resta quello di prima.",
                                             ". The project has not been saved; the previous one is still on disk."),
                                   "", MB_OK);
        return;
    }
    MostraMessaggioPiattaforma(std::string(testi[(disco ? 2 : 0) + l]) + percorso + NonSalvato(), "", MB_OK);
}

// "Impossibile leggere la cartella X: <cause>. Il lavoro non è stato
// salvato; su disco resta quello di prima."
void MessaggioCartellaNonSalvato(const CartellaMancata& m) {
    MemoriaSeManca(m.errore);
    MostraMessaggioPiattaforma(TestoCartellaMancata(m) +
                                   Testo(". Il lavoro non è stato salvato; su disco resta quello di prima.",
                                         ". The project has not been saved; the previous one is still on disk.") +
                                   TestoViaDAccesso(m),
                               "", MB_OK);
}

// "Non riesco a creare la cartella X: <cause>. Il lavoro non è stato
// salvato ...", a full disk said as such.
void MessaggioCartellaNonCreata(const std::error_code& e, const std::string& cartella, const char* perche) {
    MemoriaSeManca(e);
    if (e == std::errc::no_space_on_device) {
        const char* testi[4] = {"", "", "Spazio su disco insufficiente per creare la cartella ",
                                "Not enough disk space to create the folder "};
        MessaggioNonSalvato(e, testi, cartella);
        return;
    }
    if (*perche == 0 && e == std::errc::no_such_file_or_directory) {
        MostraMessaggioPiattaforma(Testo("Non riesco a creare la cartella ", "Cannot create the folder ") + cartella +
                                       Testo(": la cartella che la deve contenere non esiste. Il lavoro non è stato "
                                             "salvato.",
                                             ": the folder that is to hold it does not exist. The project has not "
                                             "been saved."),
                                   "", MB_OK);
        return;
    }
    if (*perche == 0 && e) {
        const char* testi[4] = {"Non riesco a creare la cartella ", "Cannot create the folder ", "", ""};
        MessaggioNonSalvato(e, testi, cartella);
        return;
    }
    MostraMessaggioPiattaforma(Testo("Non riesco a creare la cartella ", "Cannot create the folder ") + cartella + perche,
                               "", MB_OK);
}

void MessaggioSalvataggioInCorso(const std::string& cartella, bool apertura, bool pulizia) {
    const char* riprova = pulizia ? Testo(" Riprovare tra poco.", " Try again in a moment.")
                                  : Testo(" Riprovare quando quel salvataggio sarà concluso.",
                                          " Try again once that save is over.");
    MostraMessaggioPiattaforma(
        Testo("La cartella ", "The folder ") + cartella +
            (pulizia ? Testo(" è in corso di sistemazione da parte di un'altra copia del programma in esecuzione, "
                             "che rimuove quanto un salvataggio interrotto ha lasciato accanto ad essa: ",
                             " is being seen to by another running copy of the program, which removes what an "
                             "interrupted save left beside it: ")
                     : Testo(" è in corso di salvataggio da un'altra copia del programma in esecuzione: ",
                             " is being saved by another running copy of the program: ")) +
            (apertura ? Testo("il lavoro non è stato aperto.", "the project has not been opened.")
                      : Testo("il lavoro non è stato salvato.", "the project has not been saved.")) +
            riprova,
        "", MB_OK);
}

void MessaggioAltrui(Altrui altrui, const CartellaMancata& mancata, const std::string& cartella, bool apertura) {
    if (altrui == Altrui::Errore) {
        MemoriaSeManca(mancata.errore);
        // What cannot be told is never taken for a save that is not under way.
        MostraMessaggioPiattaforma(
            TestoCartellaMancata(mancata) +
                Testo(". Non si può sapere se un'altra copia del programma stia salvando la cartella ",
                      ". Whether another copy of the program is saving the folder ") +
                cartella +
                (apertura ? Testo(": il lavoro non è stato aperto.", " cannot be told: the project has not been opened.")
                          : Testo(": il lavoro non è stato salvato; su disco resta quello di prima.",
                                  " cannot be told: the project has not been saved; the previous one is still on "
                                  "disk.")) +
                TestoViaDAccesso(mancata),
            "", MB_OK);
        return;
    }
    MessaggioSalvataggioInCorso(cartella, apertura, altrui == Altrui::Pulizia);
}

}  // namespace cartella_lavoro

namespace {

class CategoriaFile : public std::error_category {
public:
    const char* name() const noexcept override { return "vorn"; }
    std::string message(int c) const override { return "vorn " + std::to_string(c); }
};

const CategoriaFile& Categoria() {
    static const CategoriaFile c;
    return c;
}

}  // namespace

std::error_code ErroreFile(CausaFile c) { return std::error_code(static_cast<int>(c), Categoria()); }

std::error_code ErroreVoceAlPosto(TipoVoce tipo, bool temporaneo) {
    switch (tipo) {
        case TipoVoce::Cartella:
            return ErroreFile(temporaneo ? CausaFile::TemporaneoCartella : CausaFile::VoceCartella);
        case TipoVoce::Collegamento:
            return ErroreFile(temporaneo ? CausaFile::TemporaneoCollegamento : CausaFile::VoceCollegamento);
        default: return ErroreFile(temporaneo ? CausaFile::TemporaneoAltro : CausaFile::VoceAltra);
    }
}

namespace {

// Who may remove the entry a copy cut short left (`voce`, at the path):
// "va rimosso" (with `scrivibile`, for a file whose lock could not be
// taken, "va rimosso (o reso scrivibile da chi usa la cartella)"), or
// "possono rimuoverlo solo il suo proprietario (U) o il proprietario della
// cartella (V)", or "può rimuoverlo solo chi può scrivere nella cartella Y
// (il suo proprietario è V)". No end of sentence.
std::string TestoChiRimuove(const std::string& percorso, const ProprietariVoce& voce, bool scrivibile) {
    const bool it = Lingua != 1;
    if (voce.rimovibile) {
        if (!it) return scrivibile ? "remove it (or let the users of the folder write it)" : "remove it";
        return std::string(voce.cartella ? "va rimossa" : "va rimosso") +
               (scrivibile ? " (o reso scrivibile da chi usa la cartella)" : "");
    }
    const char* lo = voce.cartella ? "rimuoverla" : "rimuoverlo";
    if (voce.appiccicosa && voce.stessoProprietario)
        return it ? std::string("può ") + lo + " solo il suo proprietario (" + voce.proprietario +
                        "), che è anche il proprietario della cartella"
                  : "only its owner (" + voce.proprietario + "), who also owns the folder, may remove it";
    if (voce.appiccicosa)
        return it ? std::string("possono ") + lo + " solo il suo proprietario (" + voce.proprietario +
                        ") o il proprietario della cartella (" + voce.proprietarioCartella + ")"
                  : "only its owner (" + voce.proprietario + ") or the owner of the folder (" +
                        voce.proprietarioCartella + ") may remove it";
    const std::string cartella = Testo8(Percorso(percorso).parent_path());
    return it ? std::string("può ") + lo + " solo chi può scrivere nella cartella " + cartella +
                    " (il suo proprietario è " + voce.proprietarioCartella + ")"
              : "only those who may write the folder " + cartella + " (its owner is " + voce.proprietarioCartella +
                    ") may remove it";
}

// "il file X è rimasto da una copia del programma interrotta (dell'utente
// U): <TestoChiRimuove>". No end of sentence.
std::string TestoRimasto(const std::string& percorso, const ProprietariVoce& voce, bool scrivibile) {
    std::string t = voce.cartella ? Testo("la cartella ", "the folder ") : Testo("il file ", "the file ");
    t += percorso;
    if (Lingua != 1)
        t += std::string(voce.cartella ? " è rimasta" : " è rimasto") + " da una copia del programma interrotta" +
             (voce.altrui ? " (dell'utente " + voce.proprietario + ")" : std::string()) + ": ";
    else
        t += " was left by a copy of the program" +
             (voce.altrui ? " of the user " + voce.proprietario : std::string()) + " that was cut short: ";
    return t + TestoChiRimuove(percorso, voce, scrivibile);
}

}  // namespace

std::string TestoCartellaNonScrivibile(const std::string& cartella) {
    const ProprietariVoce voce = ProprietariDi(Percorso(cartella));
    if (!voce.nota || !voce.cartella || voce.scrivibile) return std::string();
    return Testo("; la cartella ", "; the folder ") + cartella +
           Testo(", dell'utente ", ", of the user ") + voce.proprietario +
           Testo(", non è scrivibile da questo utente: possono renderla scrivibile ",
                 ", is not writable by this user: ") +
           voce.proprietario +
           Testo(" o l'amministratore del sistema", " or the system's administrator may make it writable");
}

std::string TestoErroreFile(const std::string& percorso, const std::error_code& e, bool accanto) {
    if (e.category() == Categoria()) {
        const int c = e.value();
        const bool temporaneo = c >= static_cast<int>(CausaFile::TemporaneoCartella) &&
                                c <= static_cast<int>(CausaFile::TemporaneoAltro);
        const char* cosa[][2] = {{"una cartella", "a folder"},
                                 {"un collegamento", "a link"},
                                 {"una voce che non è un file (una pipe, un dispositivo ...)",
                                  "an entry that is no file (a pipe, a device ...)"}};
        // The temporary: by its name beside the file, or where the message
        // names the file where it goes, by its whole path.
        const std::string temporaneoIntero = percorso.empty() ? std::string() : NomeFileTemporaneo(percorso);
        const std::string nomeTemporaneo =
            accanto ? temporaneoIntero.substr(temporaneoIntero.find_last_of('/') + 1) : temporaneoIntero;
        if (c >= static_cast<int>(CausaFile::VoceCartella) && c <= static_cast<int>(CausaFile::VoceAltra))
            return Testo("al suo posto c'è ", "in its place stands ") +
                   std::string(cosa[c - static_cast<int>(CausaFile::VoceCartella)][Lingua == 1 ? 1 : 0]) +
                   Testo(", che il programma non tocca", ", which the program leaves alone");
        if (temporaneo)
            return (accanto || nomeTemporaneo.empty()
                        ? Testo("accanto, il nome del suo file temporaneo",
                                "beside it, the name of its temporary file") +
                              (nomeTemporaneo.empty() ? std::string() : " (" + nomeTemporaneo + ")")
                        : Testo("il nome del suo file temporaneo, ", "the name of its temporary file, ") +
                              nomeTemporaneo + ",") +
                   Testo(" è preso da ", " is taken by ") +
                   cosa[c - static_cast<int>(CausaFile::TemporaneoCartella)][Lingua == 1 ? 1 : 0] +
                   Testo(", che il programma non tocca: va rimosso o rinominato",
                         ", which the program leaves alone: it has to be removed or renamed");
        if (c == static_cast<int>(CausaFile::TemporaneoInUso))
            return Testo("il suo file temporaneo", "its temporary file") +
                   (accanto || nomeTemporaneo.empty() ? std::string() : " " + nomeTemporaneo) +
                   Testo(" è tenuto da un'altra copia del programma in esecuzione, che lo sta usando",
                         " is held by another running copy of the program, which is using it");
        if (c == static_cast<int>(CausaFile::MarcaSostituita))
            return Testo("non è più il file che il salvataggio tiene: un altro programma lo ha sostituito o rimosso",
                         "it is no longer the file the save holds: another program replaced or removed it");
        if (c == static_cast<int>(CausaFile::TemporaneoRimasto)) {
            // By its whole path, whose it is, and who may remove it.
            const ProprietariVoce voce = ProprietariDi(Percorso(temporaneoIntero));
            if (!voce.nota) return TestoErrore(std::make_error_code(std::errc::permission_denied));
            const bool it = Lingua != 1;
            std::string t = (it ? "il suo file temporaneo " : "its temporary file ") + temporaneoIntero;
            if (it)
                t += ", rimasto da una copia del programma interrotta" +
                     (voce.altrui ? " (dell'utente " + voce.proprietario + ")" : std::string()) +
                     (voce.rimovibile ? ", non si può prendere: se nessun'altra copia del programma lo sta usando, "
                                      : ", non si può né prendere né rimuovere: ");
            else
                t += ", left by a copy of the program" +
                     (voce.altrui ? " of the user " + voce.proprietario : std::string()) +
                     (voce.rimovibile ? " that was cut short, cannot be taken: if no other copy of the program is "
                                        "using it, "
                                      : " that was cut short, can be neither taken nor removed: ");
            return t + TestoChiRimuove(temporaneoIntero, voce, false);
        }
    }
    return TestoErrore(e);
}

std::string TestoErrore(const std::error_code& e) {
    if (e.category() == Categoria()) return TestoErroreFile(std::string(), e);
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
        {std::errc::no_lock_available, "il disco non concede i blocchi dei file (lock)",
         "the disk grants no file locks"},
        {std::errc::operation_not_supported, "operazione non supportata dal disco",
         "operation not supported by the disk"},
        {std::errc::function_not_supported, "operazione non supportata dal disco",
         "operation not supported by the disk"},
        {std::errc::bad_file_descriptor, "descrittore di file non valido", "bad file descriptor"},
        {std::errc::resource_unavailable_try_again, "risorsa temporaneamente non disponibile",
         "resource temporarily unavailable"},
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

std::string TestoViaDAccesso(const CartellaMancata& m) {
    if (m.errore != std::errc::permission_denied && m.errore != std::errc::operation_not_permitted)
        return std::string();
    // A lock refused, or a removal refused, of what is there.
    if (!m.presa && m.lettura) return std::string();
    std::error_code ec;
    const IdentitaVoce li = IdentitaDi(Percorso(m.cartella), ec);
    // Only a file that is there may be removed (a folder that cannot be
    // written refuses the making of one alike).
    if (!ec && (m.presa ? li.tipo != TipoVoce::File : !li.Esiste())) return std::string();
    ProprietariVoce voce = ProprietariDi(Percorso(m.cartella));
    // Whose it is cannot be told: the way out as for one's own.
    if (!voce.nota) {
        voce = ProprietariVoce{};
        voce.cartella = li.tipo == TipoVoce::Cartella;
        voce.rimovibile = true;
    }
    std::string t = TestoRimasto(m.cartella, voce, m.presa);
    if (m.presa)
        t = Testo(" Se nessun'altra copia del programma sta usando questo lavoro, ",
                  " If no other copy of the program is using this project, ") +
            t;
    else
        t = " " + std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])))) + t.substr(1);
    return t + (voce.rimovibile ? Testo(", poi si può riprovare.", ", then try again.")
                                : Testo("; poi si può riprovare.", "; then try again."));
}

std::string TestoCartellaMancata(const CartellaMancata& m) {
    if (m.presa)
        return std::string(Testo("Impossibile bloccare il file ", "Cannot lock the file ")) + m.cartella + ": " +
               TestoErrore(m.errore);
    if (m.lettura && m.file) return TestoFileIlleggibile(m.cartella, m.errore);
    return std::string(m.lettura ? Testo("Impossibile leggere la cartella ", "Cannot read the folder ")
                                 : Testo("Impossibile rimuovere ", "Cannot remove ")) +
           m.cartella + ": " + TestoErrore(m.errore);
}

// ---------------------------------------------------------------------------
// Copies.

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

// ---------------------------------------------------------------------------
// Saves.

namespace {

// The destination of the status file (its path less the extension) and
// where it is: a link to a folder followed. false after the message when it
// cannot be looked at.
bool Destinazione(const std::string& fileStato, CartellaNuova& nuova, fs::path& posto) {
    fs::path p = Percorso(fileStato);
    p.replace_extension();
    nuova.destinazione = Testo8(p);
    std::error_code ec;
    if (!Posto(p, posto, ec)) {
        MessaggioCartellaNonSalvato({Testo8(p.parent_path()), ec, true});
        return false;
    }
    nuova.posto = Testo8(posto);
    return true;
}

// What saves of the destination cut short left beside it goes first (or
// comes back), so that the question finds the destination as it stands; a
// save of it under way in another program refuses this one. false after
// the message.
bool SgomberaAccanto(const fs::path& posto, const std::string& destinazione) {
    CartellaMancata mancata;
    switch (SistemaAvanzi(posto, true, mancata)) {
        // What this program cannot be sure of stays beside, out of its way:
        // the save takes names none of it holds.
        case Avanzi::Sistemati:
        case Avanzi::Incerti: return true;
        case Avanzi::InCorso: MessaggioSalvataggioInCorso(destinazione, false); return false;
        case Avanzi::InPulizia: MessaggioSalvataggioInCorso(destinazione, false, true); return false;
        case Avanzi::Ignoti: MessaggioAltrui(Altrui::Errore, mancata, destinazione, false); return false;
        case Avanzi::Mancati: MessaggioCartellaNonSalvato(mancata); return false;
    }
    return false;
}

// What stands in the destination's place (`li`): a folder (esisteva), or
// nothing; anything else (a file, a link to nothing or to a file) refuses
// the save, said.
bool DestinazioneAdatta(CartellaNuova& nuova, const fs::path& posto, IdentitaVoce& li) {
    std::error_code ec;
    li = IdentitaDi(posto, ec);
    if (ec) {
        MessaggioCartellaNonSalvato({Testo8(posto.parent_path()), ec, true});
        return false;
    }
    nuova.esisteva = li.tipo == TipoVoce::Cartella;
    const bool collegamento = nuova.posto != nuova.destinazione;
    if (nuova.esisteva || (!li.Esiste() && !collegamento)) return true;
    const std::string perche =
        !collegamento ? std::string(Testo(": al suo posto c'è un file.", ": a file stands in its place."))
                      : Testo(": è un collegamento a ", ": it is a link to ") + nuova.posto +
                            (li.Esiste() ? Testo(", che non è una cartella.", ", which is not a folder.")
                                         : Testo(", che non esiste.", ", which does not exist."));
    MostraMessaggioPiattaforma(
        Testo("Non riesco a creare la cartella ", "Cannot create the folder ") + nuova.destinazione + perche, "",
        MB_OK);
    return false;
}

bool ConfermaSovrascrittura(const CartellaNuova& nuova) {
    return MostraMessaggioPiattaforma(
               std::string(Testo("La cartella selezionata già esiste:\n", "The selected folder already exists:\n")) +
                   nuova.destinazione +
                   Testo("\nSovrascrivere i lavori contenuti ?", "\nOverwrite the projects it holds ?"),
               "", MB_YESNO) == IDYES;
}

// The new folder beside its place, made under the name its mark holds for
// it and made known to the mark. false after the message, nothing left.
bool CreaCartellaAccanto(CartellaNuova& nuova, const fs::path& daFare) {
    std::string temporanea = Testo8(daFare);
    std::error_code ec;
    if (!ControllaMarcaSalvataggio()) return false;
    if (!CreaCartella(daFare, ec)) {
        if (!ec) ec = std::make_error_code(std::errc::file_exists);
        StatusFile::RimuoviCartellaAccanto(nuova);
        MessaggioCartellaNonCreata(ec, nuova.destinazione);
        return false;
    }
    nuova.temporanea.swap(temporanea);
    if (!ControllaMarcaSalvataggio()) return false;
    if (!SegnaCartellaNuova(nuova, ec)) {
        StatusFile::RimuoviCartellaAccanto(nuova);
        MessaggioCartellaNonCreata(ec, nuova.destinazione);
        return false;
    }
    return true;
}

// Fills the folder made beside `posto` (within the long work, on a thread
// beside it): what the folder written over keeps of its own, the
// sub-folders, and with `copia` the previous project's files but its data
// file and those of its regenerated sub-folders, but for `daPortare`. 1;
// 0 after the message, -1 when the work was stopped: then nothing is left
// beside.
int RiempiCartellaAccanto(const StatusFile& sf, const std::string& vecchia, int copia, const fs::path& posto,
                          const std::vector<std::string>& daPortare, LavoroLungo* lavoro, CartellaNuova& nuova) {
    const fs::path t = Percorso(nuova.temporanea);
    // The sub-folders the program regenerates: the folder written over
    // keeps none of their files, and the project takes none along but the
    // ones it names (its results left on disk unread).
    std::vector<std::string> saltate;
    for (int i = 0; i < sf.NumeroSottocartelle; ++i)
        if (!StatusFile::CartellaConservata(sf.NomeSottocartella(i))) saltate.push_back(sf.NomeSottocartella(i));
    const bool copiata = copia && !vecchia.empty() && EsisteCartella(Percorso(vecchia));
    if (!ControllaMarcaSalvataggio()) return 0;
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
                if (!CopieSottocartelle(sf, copiata ? vecchia : nuova.temporanea, nuova.temporanea, copie,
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
        StatusFile::RimuoviCartellaAccanto(nuova);
        throw;
    }
    if (!fatta) {
        EseguiAccanto(lavoro, [&](CompitoAccanto&) { StatusFile::RimuoviCartellaAccanto(nuova); }, false);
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
    return 1;
}

}  // namespace

int StatusFile::PreparaCartellaLavoro(const std::string& fileStato, int copia, CartellaNuova& nuova,
                                      const std::vector<std::string>& daPortare, LavoroLungo* lavoro) {
    const std::string vecchia = CartellaProgetto;
    nuova = CartellaNuova{};
    fs::path posto;
    IdentitaVoce li;
    if (!Destinazione(fileStato, nuova, posto) || !SgomberaAccanto(posto, nuova.destinazione) ||
        !DestinazioneAdatta(nuova, posto, li))
        return 0;
    if (nuova.esisteva && !ConfermaSovrascrittura(nuova)) return 0;
    fs::path daFare;
    if (nuova.esisteva && !vecchia.empty() && StessaCartella(vecchia, nuova.destinazione)) {
        // The project's own folder: the save goes into it, each of its
        // files replaced whole.
        if (!TieniMarca(posto, fileStato, false, li, nuova, daFare)) return 0;
        CreaCartelle(-1);
        nuova.posto.clear();
        return 1;
    }
    // Anywhere else the new folder is made whole beside its place.
    if (!TieniMarca(posto, fileStato, true, li, nuova, daFare) || !CreaCartellaAccanto(nuova, daFare)) return 0;
    const int riempita = RiempiCartellaAccanto(*this, vecchia, copia, posto, daPortare, lavoro, nuova);
    if (riempita <= 0) return riempita;
    CartellaProgetto = nuova.temporanea;
    return nuova.esisteva ? 1 : 2;
}

int StatusFile::PosaCartellaLavoro(CartellaNuova& nuova, const std::string& fileStato,
                                   FileTemporaneo* statoTemporaneo) {
    if (!ControllaMarcaSalvataggio()) {
        if (statoTemporaneo) statoTemporaneo->Rimuovi();
        return 0;
    }
    // Everything that may need memory is made before anything moves: from
    // the first rename to the last nothing throws, so that no shortage can
    // leave the folders half exchanged.
    const fs::path d = Percorso(nuova.posto.empty() ? nuova.destinazione : nuova.posto);
    const fs::path t = Percorso(nuova.temporanea);
    std::string aParte = nuova.aParte;
    const fs::path v = Percorso(aParte);
    const bool statoNuovo = statoTemporaneo && statoTemporaneo->Scritto();
    std::string cartella = nuova.destinazione;
    std::error_code errore;
    auto rinomina = [&errore](const fs::path& da, const fs::path& a) noexcept {
        std::error_code ec;
        fs::rename(da, a, ec);
        if (ec && !errore) errore = ec;
        return !ec;
    };
    auto nuovoPosto = [&errore](const fs::path& da, const fs::path& a) noexcept {
        std::error_code ec;
        if (RinominaSenzaSostituire(da, a, ec)) return true;
        if (!errore) errore = ec;
        return false;
    };
    // How the folder replaced left its place (none: there was none).
    enum { NESSUNA, SCAMBIATE, A_PARTE } sostituita = NESSUNA;
    bool posta = false;
    if (nuova.esisteva && EsisteCartella(d)) {
        std::error_code scambio;
        if (ScambiaVoci(t, d, scambio)) {
            sostituita = SCAMBIATE;
            posta = true;
        } else if (ScambioImpossibile(scambio)) {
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
            errore = scambio;
        }
    } else {
        posta = nuovoPosto(t, d);
    }
    // The folders back as they were.
    const auto indietro = [&]() noexcept {
        if (sostituita == SCAMBIATE) {
            std::error_code ec;
            ScambiaVoci(t, d, ec);
        } else {
            rinomina(d, t);
            if (sostituita == A_PARTE) rinomina(v, d);
        }
    };
    // The status file last (put in place while held), the save's mark
    // still its own: should either fail, the folders go back.
    if (posta && statoNuovo && !ControllaMarcaSalvataggio(false, {}, [&] {
            indietro();
            statoTemporaneo->Rimuovi();
        }))
        return 0;
    if (posta && statoNuovo && !statoTemporaneo->Posa(fileStato, &errore)) {
        indietro();
        posta = false;
    }
    if (!posta) {
        if (statoNuovo) statoTemporaneo->Rimuovi();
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
    if (sostituita == NESSUNA) RimuoviCartellaAccanto(nuova);
    CartellaProgetto.swap(cartella);
    return 1;
}

bool StatusFile::RimuoviCartellaAccanto(CartellaNuova& nuova, CartellaMancata* mancata) noexcept {
    // Given up already (and said): nothing of it is this save's.
    if (nuova.perduta) return true;
    // A mark no longer the save's: nothing more it names is touched (it is
    // looked at before each removal). One that cannot be looked at is let
    // go with all it names, for the next open.
    const bool tenuta = !nuova.marca.empty() && nuova.tenuta.Tenuta();
    const auto lasciata = [&nuova, mancata](const std::error_code& causa, bool lettura) noexcept {
        try {
            if (mancata) *mancata = {nuova.marca, causa, lettura, true};
        } catch (...) {
            if (mancata) mancata->errore = std::make_error_code(std::errc::not_enough_memory);
        }
        // A mark replaced is said once, however the save ends
        // (ConcludiSalvataggio).
        if (causa == ErroreFile(CausaFile::MarcaSostituita)) nuova.marcaSostituita.swap(nuova.marca);
        nuova.Abbandona();
    };
    const auto perduta = [&nuova, tenuta, &lasciata]() noexcept {
        std::error_code ec;
        if (!tenuta || nuova.MarcaIntatta(ec)) return false;
        lasciata(ec ? ec : ErroreFile(CausaFile::MarcaSostituita), static_cast<bool>(ec));
        return true;
    };
    if (perduta()) return false;
    if (!nuova.temporanea.empty()) {
        bool ok = false;
        try {
            ok = RimuoviAlberi({Percorso(nuova.temporanea)}, mancata, [&perduta]() noexcept { return !perduta(); });
        } catch (...) {
            // Left for another try, or for the next open.
            if (mancata) mancata->errore = std::make_error_code(std::errc::not_enough_memory);
        }
        if (!ok) return false;
        nuova.temporanea.clear();
    }
    if (perduta()) return false;
    if (!nuova.marca.empty()) {
        // Removed while held, then let go; never a file another program put
        // at its name meanwhile.
        std::error_code ec;
        EsitoRimozione esito = EsitoRimozione::Errore;
        try {
            esito = RimuoviPresa(nuova.tenuta, Percorso(nuova.marca), Percorso(NomeFileTemporaneo(nuova.marca)), ec);
        } catch (...) {
            ec = std::make_error_code(std::errc::not_enough_memory);
        }
        if (esito == EsitoRimozione::Sostituito) {
            lasciata(ErroreFile(CausaFile::MarcaSostituita), false);
            return false;
        }
        if (esito == EsitoRimozione::Errore) {
            try {
                if (mancata) *mancata = {nuova.marca, ec, false, true};
            } catch (...) {
                if (mancata) mancata->errore = std::make_error_code(std::errc::not_enough_memory);
            }
            return false;
        }
        nuova.marca.clear();
    }
    nuova.tenuta.Lascia();
    return true;
}

namespace {

// "Il file X, che segnava il salvataggio in corso, non è più il file che il
// salvataggio tiene: un altro programma lo ha sostituito o rimosso."
std::string TestoMarcaPerduta(const std::string& marca) {
    return Testo("Il file ", "The file ") + marca +
           Testo(", che segnava il salvataggio in corso, non è più il file che il salvataggio tiene: un altro "
                 "programma lo ha sostituito o rimosso.",
                 ", which marked the save under way, is no longer the file the save holds: another program "
                 "replaced or removed it.");
}

}  // namespace

bool ControllaMarcaSalvataggio(bool salvato, const std::string& resta, const std::function<void()>& rimetti) {
    CartellaNuova* nuova = SalvataggioInCorso;
    if (!nuova) return true;
    // Said already.
    if (nuova->perduta || nuova->fermata) return false;
    if (nuova->marca.empty() || !nuova->tenuta.Tenuta()) return true;
    std::error_code errore;
    if (nuova->MarcaIntatta(errore)) return true;
    // The project is in place only where it was saved into its own folder.
    const bool accanto = !nuova->temporanea.empty();
    salvato = salvato && !accanto;
    std::string testo;
    if (errore) {
        // It may be the save's own still: the save keeps it, and undoes
        // what it made as after any failure.
        testo = Testo("Impossibile controllare il file ", "Cannot check the file ") + nuova->marca +
                Testo(", che segna il salvataggio in corso: ", ", which marks the save under way: ") +
                TestoErrore(errore) + Testo(". Il salvataggio si è fermato", ". The save stopped");
    } else {
        testo = TestoMarcaPerduta(nuova->marca) + Testo(" Il salvataggio si è fermato", " The save stopped");
    }
    if (rimetti)
        testo += Testo(" e ha rimesso com'erano i file che aveva già sostituito",
                       " and put back the files it had already replaced");
    else if (!errore)
        testo += Testo(" senza toccare altro", " without touching anything else");
    if (accanto && !errore)
        testo += Testo(" (accanto resta la cartella ", " (the folder ") + nuova->temporanea +
                 Testo(")", " stays beside it)");
    if (!salvato)
        testo += Testo(". Il lavoro non è stato salvato; su disco resta quello di prima.",
                       ". The project has not been saved; the previous one is still on disk.");
    else if (resta.empty())
        testo += Testo(". Il lavoro è stato salvato.", ". The project has been saved.");
    else
        testo += Testo(". Il lavoro è stato salvato. Resta su disco, e si può rimuovere: ",
                       ". The project has been saved. Left on disk, and free to remove: ") +
                 resta + ".";
    if (errore)
        nuova->fermata = true;
    else
        nuova->Abbandona();
    if (rimetti) rimetti();
    MostraMessaggioPiattaforma(testo, "", MB_OK);
    return false;
}

bool MarcaSalvataggioIntatta() noexcept {
    const CartellaNuova* nuova = SalvataggioInCorso;
    if (!nuova) return true;
    if (nuova->perduta || nuova->fermata) return false;
    return nuova->marca.empty() || !nuova->tenuta.Tenuta() || nuova->MarcaIntatta();
}

namespace {

// "il file X e la cartella Y, che il lavoro ha sostituito", naming only
// what is there of the mark `marca` and of the folder the project replaced
// (`sostituita`, none when empty); empty when neither is.
std::string TestoMarcaECartella(const std::string& marca, const std::string& sostituita) {
    std::error_code ec;
    std::string resta;
    if (!marca.empty() && (IdentitaDi(Percorso(marca), ec).Esiste() || ec)) resta = Testo("il file ", "the file ") + marca;
    if (!sostituita.empty() && (IdentitaDi(Percorso(sostituita), ec).Esiste() || ec))
        resta += (resta.empty() ? Testo("la cartella ", "the folder ") : Testo(" e la cartella ", " and the folder ")) +
                 sostituita + Testo(", che il lavoro ha sostituito", ", which the project replaced");
    return resta;
}

// "Il file X, che segnava ...: un altro programma lo ha sostituito o
// rimosso.", with `salvato` " Il lavoro è stato salvato.", then what stays
// of the mark and of the folder the project replaced (`sostituita`).
void MessaggioMarcaSostituita(const std::string& marca, bool salvato, const std::string& sostituita) {
    const std::string resta = TestoMarcaECartella(marca, sostituita);
    MostraMessaggioPiattaforma(
        TestoMarcaPerduta(marca) +
            (salvato ? Testo(" Il lavoro è stato salvato.", " The project has been saved.") : "") +
            (resta.empty() ? std::string()
                           : Testo(" Resta su disco, e si può rimuovere: ", " Left on disk, and free to remove: ") +
                                 resta + "."),
        "", MB_OK);
}

}  // namespace

void MessaggioDopoSalvataggio(const CartellaMancata& mancata, const std::string& sostituita) {
    if (mancata.errore == std::errc::not_enough_memory) return;
    try {
        if (mancata.errore == ErroreFile(CausaFile::MarcaSostituita)) {
            MessaggioMarcaSostituita(mancata.cartella, true, sostituita);
            return;
        }
        std::string poi = Testo(". Il lavoro è stato salvato; quanto resta accanto alla sua cartella sarà rimosso "
                                "alla prossima apertura del lavoro.",
                                ". The project has been saved; what stays beside its folder will be removed when the "
                                "project is next opened.");
        // Refused for want of the right: no open of this user's removes it
        // either; whose it is, and who may.
        if (mancata.errore == std::errc::permission_denied || mancata.errore == std::errc::operation_not_permitted) {
            const ProprietariVoce voce = ProprietariDi(Percorso(mancata.cartella));
            poi = Testo(". Il lavoro è stato salvato; accanto alla sua cartella resta su disco quanto il programma "
                        "non può rimuovere",
                        ". The project has been saved; what the program cannot remove stays on disk beside its "
                        "folder") +
                  (voce.nota ? ": " + TestoChiRimuove(mancata.cartella, voce, false) : std::string()) + ".";
        }
        MostraMessaggioPiattaforma(TestoCartellaMancata(mancata) + poi, "", MB_OK);
    } catch (const std::bad_alloc&) {
        // The project is saved; what stays is left unsaid.
    }
}

void MessaggioRestiMemoria(const std::string* resta) noexcept {
    try {
        if (resta) {
            MostraMessaggioPiattaforma(Testo("Memoria insufficiente per finire il salvataggio: il lavoro è stato "
                                             "salvato. Resta su disco, e si può rimuovere: ",
                                             "Not enough memory to finish the save: the project has been saved. Left "
                                             "on disk, and free to remove: ") +
                                           *resta + ".",
                                       "", MB_OK);
            return;
        }
    } catch (const std::bad_alloc&) {
        // Said without the names.
    }
    try {
        MostraMessaggioPiattaforma(Testo("Memoria insufficiente per finire il salvataggio: il lavoro è stato salvato. "
                                         "Accanto alla sua cartella, o in essa, resta su disco quanto il salvataggio "
                                         "aveva messo da parte, e si può rimuovere.",
                                         "Not enough memory to finish the save: the project has been saved. What the "
                                         "save had set aside stays on disk beside its folder, or in it, and is free "
                                         "to remove."),
                                   "", MB_OK);
    } catch (const std::bad_alloc&) {
        // Nothing can be said.
    }
}

void ConcludiSalvataggio(CartellaNuova& nuova, bool salvato, const std::string& sostituita, LavoroLungo* lavoro) {
    // A save that stopped has said so already: what stays goes with the
    // next open.
    const bool detta = nuova.fermata;
    CartellaMancata mancata;
    bool rimossa = true;
    try {
        EseguiAccanto(lavoro, [&](CompitoAccanto&) { rimossa = StatusFile::RimuoviCartellaAccanto(nuova, &mancata); });
    } catch (const std::bad_alloc&) {
        // Once more should the memory have run short on the way (else the
        // next open removes it).
        rimossa = StatusFile::RimuoviCartellaAccanto(nuova, &mancata);
    }
    if (!nuova.marcaSostituita.empty()) {
        std::string marca;
        marca.swap(nuova.marcaSostituita);
        try {
            MessaggioMarcaSostituita(marca, salvato, sostituita);
        } catch (const std::bad_alloc&) {
            // What stays is left unsaid.
        }
        return;
    }
    if (rimossa || detta || !salvato) return;
    if (mancata.errore != std::errc::not_enough_memory) {
        MessaggioDopoSalvataggio(mancata, sostituita);
        return;
    }
    // The folder replaced stays, and with it the mark, let go: both named.
    // (Without that folder the mark goes as the save lets it go.)
    std::string resta;
    bool nominati = true;
    try {
        if (!nuova.temporanea.empty()) resta = TestoMarcaECartella(nuova.marca, nuova.temporanea);
    } catch (const std::bad_alloc&) {
        nominati = false;
    }
    if (!nominati || !resta.empty()) MessaggioRestiMemoria(nominati ? &resta : nullptr);
}

int StatusFile::MarcaSalvataggio(CartellaNuova& nuova) const {
    nuova = CartellaNuova{};
    if (CartellaProgetto.empty()) return 1;
    nuova.destinazione = CartellaProgetto;
    fs::path posto;
    std::error_code ec;
    if (!Posto(Percorso(CartellaProgetto), posto, ec)) {
        MessaggioCartellaNonSalvato({Testo8(Percorso(CartellaProgetto).parent_path()), ec, true});
        return 0;
    }
    CartellaMancata mancata;
    if (const Altrui altrui = SalvataggioAltrui(posto, mancata); altrui != Altrui::Nessuno) {
        MessaggioAltrui(altrui, mancata, CartellaProgetto, false);
        return 0;
    }
    const IdentitaVoce li = IdentitaDi(posto, ec);
    fs::path daFare;
    return TieniMarca(posto, std::string(), false, li, nuova, daFare) ? 1 : 0;
}

int StatusFile::RiprendiCartellaLavoro() {
    if (CartellaProgetto.empty()) return 1;
    fs::path posto;
    std::error_code ec;
    // A folder that cannot be looked at: the read says so.
    if (!Posto(Percorso(CartellaProgetto), posto, ec)) return 1;
    CartellaMancata mancata;
    switch (SistemaAvanzi(posto, false, mancata)) {
        // What cannot be put back or looked at: the read says what it finds,
        // and the open's end what stays.
        case Avanzi::Sistemati:
        case Avanzi::Incerti:
        case Avanzi::Mancati: return 1;
        case Avanzi::InCorso: MessaggioSalvataggioInCorso(CartellaProgetto, true); return 0;
        case Avanzi::InPulizia: MessaggioSalvataggioInCorso(CartellaProgetto, true, true); return 0;
        case Avanzi::Ignoti: MessaggioAltrui(Altrui::Errore, mancata, CartellaProgetto, true); return 0;
    }
    return 0;
}

void MessaggioAvanziRimasti(const CartellaMancata& mancata) {
    MemoriaSeManca(mancata.errore);
    MostraMessaggioPiattaforma(TestoCartellaMancata(mancata) +
                                   Testo(". Il lavoro è stato aperto; quanto un salvataggio interrotto ha lasciato "
                                         "accanto alla sua cartella resta su disco.",
                                         ". The project has been opened; what an interrupted save left beside its "
                                         "folder stays on disk.") +
                                   TestoViaDAccesso(mancata),
                               "", MB_OK);
}

int StatusFile::RimuoviAvanziSalvataggio(const std::string& cartella, const std::function<void()>& poi) {
    fs::path posto;
    CartellaMancata mancata;
    if (!Posto(Percorso(cartella), posto, mancata.errore))
        mancata.cartella = Testo8(Percorso(cartella).parent_path());
    else if (const Avanzi a = SistemaAvanzi(posto, true, mancata, poi); a != Avanzi::Mancati && a != Avanzi::Ignoti)
        return 1;
    MessaggioAvanziRimasti(mancata);
    return 0;
}

int StatusFile::RimuoviAvanziSalvataggio(const std::function<void()>& poi) const {
    return CartellaProgetto.empty() ? 1 : RimuoviAvanziSalvataggio(CartellaProgetto, poi);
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

bool StatusFile::RimuoviFile(const std::vector<std::string>& file, const std::function<bool()>& ancora) {
    for (const std::string& f : file) {
        if (ancora && !ancora()) return false;
        std::error_code ec;
        fs::remove(Percorso(f), ec);
    }
    return true;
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
