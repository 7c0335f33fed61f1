// The whole project files, the writing half: the data and results files
// written safely, and what both halves share (Ze_files_interno.h): the
// data file's sections read from bytes, the whole-file read, the record of
// the pairs of data and results files. The reading half (the open of a
// project) is Ze_files_apertura.cpp.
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
#include "U_errori.h"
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

namespace file_lavoro {

bool Esiste(const std::string& percorso) {
    std::error_code ec;
    return !percorso.empty() && fs::is_regular_file(fs::path(percorso), ec);
}

// The whole file, or false when it cannot be opened or read; its room is
// taken at once, at the file's size. `avanti`, when given, is asked after
// every few megabytes with the share read: false gives the reading up.
bool LeggiFileIntero(const std::string& percorso, std::vector<uint8_t>& dati,
                     const std::function<bool(double)>& avanti, std::error_code* errore) {
    dati.clear();
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(percorso.c_str(), "rb"), std::fclose);
    // A file the system had no memory to open is no missing file.
    if (!f && errno == ENOMEM) throw std::bad_alloc();
    if (!f) {
        if (errore) *errore = std::error_code(errno, std::generic_category());
        return false;
    }
    std::error_code ec;
    const uintmax_t dimensione = fs::file_size(fs::path(percorso), ec);
    if (!ec && dimensione <= dati.max_size()) dati.reserve(static_cast<size_t>(dimensione));
    constexpr size_t BLOCCO = 65536, BLOCCHI_PER_AVANTI = 64;
    std::vector<uint8_t> blocco(BLOCCO);
    for (size_t k = 1;; ++k) {
        const size_t n = std::fread(blocco.data(), 1, blocco.size(), f.get());
        dati.insert(dati.end(), blocco.begin(), blocco.begin() + static_cast<std::ptrdiff_t>(n));
        if (n < blocco.size()) {
            if (!std::ferror(f.get())) return true;
            if (errore) *errore = std::error_code(errno, std::generic_category());
            return false;
        }
        if (avanti && k % BLOCCHI_PER_AVANTI == 0 &&
            !avanti(dimensione > 0 ? static_cast<double>(dati.size()) / static_cast<double>(dimensione) : 0.0))
            return false;
    }
}

// What a task beside a work (EseguiAccanto) asks between its blocks: the
// share done shown, and whether to go on.
std::function<bool(double)> AvantiAccanto(CompitoAccanto& c) {
    return [&c](double parte) {
        c.parte = parte;
        return !c.fermo;
    };
}

// Gives the pages of a large block of bytes back to the system a piece at a
// time, the block itself staying (its bytes then read as zeros): the
// release of hundreds of megabytes in one go holds the process's memory map
// for a good part of a second, and every page the window's thread touches
// meanwhile for the first time waits for it; a piece holds it briefly.
void RestituisciPagine(const std::vector<uint8_t>& v) {
#if defined(__unix__) || defined(__APPLE__)
    constexpr size_t PEZZO = size_t(8) << 20;
    const uintptr_t pagina = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    if (v.capacity() < 2 * PEZZO || pagina == 0) return;
    const uintptr_t inizio = (reinterpret_cast<uintptr_t>(v.data()) + pagina - 1) / pagina * pagina;
    const uintptr_t fine = (reinterpret_cast<uintptr_t>(v.data()) + v.capacity()) / pagina * pagina;
    for (uintptr_t p = inizio; p < fine; p += PEZZO)
        madvise(reinterpret_cast<void*>(p), std::min<uintptr_t>(PEZZO, fine - p), MADV_DONTNEED);
#else
    (void)v;
#endif
}
void RestituisciPagine(const std::unique_ptr<BinWriter>& w) {
    if (w) RestituisciPagine(w->Buffer());
}
void Rimuovi(const std::string& percorso) {
    if (percorso.empty()) return;
    std::error_code ec;
    fs::remove(fs::path(percorso), ec);
}

// `errore`, when given and clear, takes the error of a rename that failed.
bool Rinomina(const std::string& da, const std::string& a, std::error_code* errore) {
    std::error_code ec;
    fs::rename(fs::path(da), fs::path(a), ec);
    if (ec && errore && !*errore) *errore = ec;
    return !ec;
}

// Smallest stored form of an accelerogram (the current header, no samples).
constexpr size_t MINIMO_ACCELEROGRAMMA = Accelerogramma::DimensioneIntestazione;

void MessaggioSenzaEccezioni(const char* italiano, const char* inglese) {
    try {
        ShowMessage(Testo(italiano, inglese));
    } catch (const std::bad_alloc&) {
    }
}

void ControllaAllocazioniC(uint64_t prima) {
    if (AllocazioniCRifiutate() != prima) throw std::bad_alloc();
}

// Sections 1 to 22 from the bytes; 1 when all were read. Throws
// std::bad_alloc without memory (a file is never refused for want of it).
int LeggiSezioni(const std::vector<uint8_t>& dati, StatoProgetto& s) {
    BinReader r(dati.data(), dati.size());

    std::string testo;
    if (!r.Testo(testo, DIMENSIONE_TESTO_FORMATO)) return 0;
    s.Intestazione.Testo = testo;
    r.I32(s.Intestazione.Release);
    r.I32(s.Intestazione.Riservato);
    if (!r.Ok() || testo != TESTO_FORMATO_DATI) return 0;
    const int R = s.Intestazione.Release;
    int32_t uno = 0;
    if (!r.I32(uno)) return 0;

    if (!LeggiDatiGenerali(s.DatiGenerali, r) || !LeggiUnita(s.Unita, r) || !LeggiContatoriLavoro(s.Contatori, r) ||
        !LeggiEstensione(s.Estensione, r) || !LeggiOpzioniAnalisi(s.OpzioniAnalisi, r, R) ||
        !LeggiCoefficientiSismici(s.CoefficientiSismici, r, R) || !s.Gelvoa.Leggi(r) ||
        !LeggiCoefficientiParziali(s.ParzialiStatici, r) || !LeggiCoefficientiParziali(s.ParzialiSismici, r) ||
        !LeggiOpzioniCalcolo(s.OpzioniCalcolo, r, R) || !LeggiCondizioniEsclusione(s.CondizioniEsclusione, r, R) ||
        !LeggiOpzioniGriglia(s.OpzioniGriglia, r, R) || !s.Relazione.Leggi(r, R))
        return 0;

    // Soils.
    const int nt = s.Contatori.NumeroTerreni;
    if (!r.Contiene(nt, DIMENSIONE_TERRENO_FILE)) return 0;
    if (nt > 0) {
        s.Terreni = AllocaTerreni(nt);
        if (!s.Terreni) throw std::bad_alloc();
        for (int i = 0; i < nt; ++i)
            if (!LeggiTerrenoBinario(s.Terreni[i], r, R)) return 0;
    }

    if (!s.Didascalie.Leggi(r) || !LeggiOpzioniDisegno(s.OpzioniDisegno, r, R) ||
        !LeggiFontDisegno(s.FontDisegno, r, R))
        return 0;

    // Accelerograms.
    const int na = s.Contatori.NumeroAccelerogrammi;
    if (!r.Contiene(na, MINIMO_ACCELEROGRAMMA)) return 0;
    if (na > 0) {
        s.Accelerogrammi =
            static_cast<Accelerogramma*>(std::calloc(static_cast<size_t>(na), sizeof(Accelerogramma)));
        if (!s.Accelerogrammi) throw std::bad_alloc();
        for (int i = 0; i < na; ++i)
            if (!LeggiAccelerogramma(s.Accelerogrammi[i], r, R)) return 0;
    }

    if (LeggiSuperficiRottura(s.SuperficiRottura, r) < 0) return 0;

    // The slope model; its fourth count tells whether the file holds
    // interventions, also when they are not read.
    {
        BinReader conteggi = r;
        int32_t n[4] = {};
        for (int32_t& v : n) conteggi.I32(v);
        if (!conteggi.Ok()) return 0;
        s.InterventiDichiarati = n[3];
    }
    if (!LeggiPendio(s.Pendio, r, LeggiInterventi, R)) return 0;
    // The strata stand on the soils read with them.
    s.Pendio.AssegnaTerreni(s.Terreni, nt);
    // The model ends the file: bytes left over mean a count read wrong
    // (unless they are the interventions, left unread when not wanted).
    const bool saltati = !LeggiInterventi && s.InterventiDichiarati != 0;
    return r.Ok() && (r.Rimasti() == 0 || saltati) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The record that ties a results file to the data file written with it
// (NOME_FILE_ABBINAMENTI, beside the results): the text "VRNABBIN", int32 k
// (1 to ABBINAMENTI_MASSIMI), then k pairs of digests (two uint64 as four
// uint32, low half first): the data file's and the results file's, the
// newest pair first. A save renames the results before the data file, so a
// save cut short can leave new results beside the old data, or the old
// results set aside; the older pairs kept here let the reader tell which
// results file is the data's own, whatever the step the save stopped at.

constexpr char FIRMA_ABBINAMENTI[8] = {'V', 'R', 'N', 'A', 'B', 'B', 'I', 'N'};
constexpr int ABBINAMENTI_MASSIMI = 8;

// A digest of the bytes, to tell files apart (not against tampering): the
// little-endian 64-bit words folded by a multiplication and a shift, the
// length first.
uint64_t Impronta(const std::vector<uint8_t>& b) {
    constexpr uint64_t K = 0x9E3779B97F4A7C15ull;
    auto parola = [](const uint8_t* p, size_t n) {
        uint64_t w = 0;
        for (size_t k = 0; k < n; ++k) w |= static_cast<uint64_t>(p[k]) << (8 * k);
        return w;
    };
    auto mescola = [](uint64_t h, uint64_t w) {
        h = (h ^ w) * K;
        return h ^ (h >> 29);
    };
    uint64_t h = mescola(0xCBF29CE484222325ull, b.size());
    const size_t intere = b.size() / 8 * 8;
    for (size_t i = 0; i < intere; i += 8) {
        uint64_t w;
        std::memcpy(&w, b.data() + i, 8);
        if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
        h = mescola(h, w);
    }
    return mescola(h, parola(b.data() + intere, b.size() - intere));
}

namespace {

void Digest(BinWriter& w, uint64_t v) {
    w.U32(static_cast<uint32_t>(v));
    w.U32(static_cast<uint32_t>(v >> 32));
}

uint64_t Digest(BinReader& r) {
    uint32_t basso = 0, alto = 0;
    r.U32(basso);
    r.U32(alto);
    return (static_cast<uint64_t>(alto) << 32) | basso;
}

}  // namespace

std::vector<uint8_t> ByteAbbinamenti(const std::vector<Abbinamento>& elenco) {
    BinWriter w;
    w.Bytes(FIRMA_ABBINAMENTI, sizeof FIRMA_ABBINAMENTI);
    w.I32(static_cast<int32_t>(elenco.size()));
    for (const Abbinamento& a : elenco) {
        Digest(w, a.dati);
        Digest(w, a.risultati);
    }
    return w.Buffer();
}

// The pairs of the record at the path; none when it cannot be read or is
// damaged.
std::vector<Abbinamento> LeggiAbbinamenti(const std::string& percorso) {
    std::vector<uint8_t> b;
    if (!LeggiFileIntero(percorso, b)) return {};
    BinReader r(b.data(), b.size());
    char firma[sizeof FIRMA_ABBINAMENTI] = {};
    int32_t k = 0;
    r.Bytes(firma, sizeof firma);
    r.I32(k);
    if (!r.Ok() || std::memcmp(firma, FIRMA_ABBINAMENTI, sizeof firma) != 0 || k < 1 || k > ABBINAMENTI_MASSIMI ||
        r.Rimasti() != static_cast<size_t>(k) * 16)
        return {};
    std::vector<Abbinamento> elenco(static_cast<size_t>(k));
    for (Abbinamento& a : elenco) {
        a.dati = Digest(r);
        a.risultati = Digest(r);
    }
    return elenco;
}

bool Contiene(const std::vector<Abbinamento>& elenco, const Abbinamento& a) {
    return std::find(elenco.begin(), elenco.end(), a) != elenco.end();
}

std::optional<Abbinamento> AbbinamentoNoto;


}  // namespace file_lavoro

using namespace file_lavoro;

namespace {

// The folder whose files the messages of a save name as those of another
// (NomiNeiMessaggi): where a "Salva con nome" writes, and where it goes,
// each with its delimiter.
std::string CartellaScritta, CartellaMostrata;

std::string NomeNelMessaggio(const std::string& percorso) {
    if (CartellaScritta.empty() || !percorso.starts_with(CartellaScritta)) return percorso;
    return CartellaMostrata + percorso.substr(CartellaScritta.size());
}

// The file that could not be written, with the cause (`perche`, or the
// error of the call that failed); a full disk (the error of the write, the
// synchronisation or the rename) is said as such.
void MessaggioScrittura(const std::string& percorso, std::error_code errore = {}, const std::string& perche = {}) {
    const bool disco = errore == std::errc::no_space_on_device;
    // The file named where it goes; its temporary, where it is.
    const std::string mostrato = NomeNelMessaggio(percorso);
    std::string causa =
        !perche.empty() ? perche : errore && !disco ? TestoErroreFile(percorso, errore, mostrato == percorso) : "";
    // Refused for want of the right to write its folder: whose it is.
    if (perche.empty() && (errore == std::errc::permission_denied || errore == std::errc::operation_not_permitted))
        causa += TestoCartellaNonScrivibile(fs::path(percorso).parent_path().string());
    ShowMessage(std::string(disco ? Testo("Spazio su disco insufficiente per scrivere il file ",
                                          "Not enough disk space to write the file ")
                                  : Testo("Impossibile scrivere il file ", "Cannot write the file ")) +
                mostrato +
                (causa.empty() ? std::string(Testo(": il lavoro non è stato salvato.", ": the project has not been saved."))
                               : ": " + causa +
                                     Testo(". Il lavoro non è stato salvato.", ". The project has not been saved.")));
}

FileTemporaneo ScriviTemporaneo(const std::string& destinazione, const std::vector<uint8_t>& dati,
                                std::error_code* errore = nullptr) {
    return ScriviFileTemporaneo(destinazione, dati.data(), dati.size(), {}, errore);
}

// The steps of the work of an open or a save: records at a time (a few
// milliseconds each on a busy machine).
constexpr int RECORD_SCRITTI_PER_PASSO = 2048;

// The record a save writes with new results: its pairs, theirs first, then
// the ones of before; and whether it names the folder's own files as they
// stand on disk. A folder without a readable record (a project saved before
// it existed, or a damaged record) has no pairs of before: its data and
// results files make its one pair (the pair a save cut short must find
// again) once known to belong together; a pair not known so (a folder this
// session never read, or results that a crash of an older release left
// beside other data) is not recorded.
struct NuovoRegistro {
    std::vector<Abbinamento> elenco;
    // false: the folder holds a data file and results that the record does
    // not name. The record then goes in last, once the new data file is in
    // place: until then the folder keeps no record, and a reading finds the
    // data's own results by their critical surface, as in a folder of the
    // previous release; a record naming only the new pair would have them
    // refused.
    bool copreCartella = true;
};

NuovoRegistro NuoviAbbinamenti(const Abbinamento& nuovo, const std::string& percorso, const std::string& datiSalvati,
                               const std::string& risultatiSalvati) {
    NuovoRegistro n;
    n.elenco.push_back(nuovo);
    std::vector<Abbinamento> prima;
    if (Esiste(percorso)) prima = LeggiAbbinamenti(percorso);
    if (prima.empty() && Esiste(datiSalvati) && Esiste(risultatiSalvati)) {
        std::vector<uint8_t> d, r;
        if (AbbinamentoNoto && LeggiFileIntero(datiSalvati, d) && LeggiFileIntero(risultatiSalvati, r) &&
            Abbinamento{Impronta(d), Impronta(r)} == *AbbinamentoNoto)
            prima.push_back(*AbbinamentoNoto);
        else
            n.copreCartella = false;
    }
    for (const Abbinamento& a : prima)
        if (n.elenco.size() < static_cast<size_t>(ABBINAMENTI_MASSIMI) && !Contiene(n.elenco, a)) n.elenco.push_back(a);
    return n;
}

}  // namespace

std::vector<uint8_t> RecordAbbinamento(const std::vector<uint8_t>& dati, const std::vector<uint8_t>& risultati) {
    return ByteAbbinamenti({Abbinamento{Impronta(dati), Impronta(risultati)}});
}

// ---------------------------------------------------------------------------
// Writing.

int ScriviDatiProgetto(BinWriter& w) {
    // A state the reader would refuse is never written.
    if (RecordProgettoNonValido()) return 0;
    const size_t inizio = w.Scritti();
    w.Testo(TESTO_FORMATO_DATI, DIMENSIONE_TESTO_FORMATO);
    w.I32(RELEASE_FILE_DATI);
    w.I32(IntestazioneDati.Riservato);
    w.I32(1);
    ScriviDatiGenerali(DatiGenerali, w);
    ScriviUnita(ImpostazioniUnita, w);
    ScriviContatoriLavoro(ContatoriLavoro, w);
    ScriviEstensione(Estensione, w);
    ScriviOpzioniAnalisi(OpzioniAnalisi, w);
    ScriviCoefficientiSismici(CoefficientiSismici, w);
    Gelvoa.Scrivi(w);
    ScriviCoefficientiParziali(CoefficientiParzialiStatici, w);
    ScriviCoefficientiParziali(CoefficientiParzialiSismici, w);
    ScriviOpzioniCalcolo(OpzioniCalcolo, w);
    ScriviCondizioniEsclusione(CondizioniEsclusione, w);
    ScriviOpzioniGriglia(OpzioniGriglia, w);
    Relazione.Scrivi(w);
    for (int i = 0; i < ContatoriLavoro.NumeroTerreni; ++i) ScriviTerrenoBinario(Terreni[i], w);
    Didascalie.Scrivi(w);
    ScriviOpzioniDisegno(OpzioniDisegno, w);
    ScriviFontDisegno(FontDisegno, w);
    for (int i = 0; i < ContatoriLavoro.NumeroAccelerogrammi; ++i) ScriviAccelerogramma(Accelerogrammi[i], w);
    ScriviSuperficiRottura(SuperficiRottura, w);
    ScriviPendio(Pendio, w);
    if (!w.Ok()) return 0;
    // What was written in memory must read back: a value no record check
    // foresaw fails here, not when the project is opened.
    const std::vector<uint8_t>& b = w.Buffer();
    if (b.size() != w.Scritti()) return 1;
    StatoProgetto verifica;
    return LeggiSezioni(std::vector<uint8_t>(b.begin() + static_cast<std::ptrdiff_t>(inizio), b.end()), verifica);
}

namespace {

// The bytes CerchioCritico::Scrivi writes for the record: the fixed fields,
// the polyline's vertices, the ten rows of factors and the ten arrays of
// intervention items.
size_t DimensioneRecordFile(const CerchioCritico& c) {
    const size_t v = c.polilinea.nVertici > 0 ? static_cast<size_t>(c.polilinea.nVertici) : 0;
    const size_t n = c.colonneFS > 0 ? static_cast<size_t>(c.colonneFS) : 0;
    const size_t m = c.numeroElementi > 0 ? static_cast<size_t>(c.numeroElementi) : 0;
    return CerchioCritico::DimensioneBase + 16 * v + CerchioCritico::NumeroMetodi * (8 * n + 24 * m);
}

}  // namespace

int ScriviRisultati(BinWriter& w, LavoroLungo* lavoro) {
    RecordIntestazioneRisultati h = IntestazioneRisultati;
    const int n = h.NumeroSuperfici;
    if (n < 0 || n > SuperficiAnalizzate.Numero()) return 0;
    // The grid is stored with the counts of the analysis options; a grid
    // that does not match them (or none) is not stored, and the header says
    // so, so that the reader never takes other bytes for cells.
    const bool maglia = h.MagliaPresente != 0 && MagliaCentri && RigheMagliaCentri == OpzioniAnalisi.PuntiMagliaY &&
                        ColonneMagliaCentri == OpzioniAnalisi.PuntiMagliaX;
    if (!maglia) h.MagliaPresente = 0;
    const int errori = ContatoriLavoro.NumeroErrori;
    if (errori < 0 || (errori > 0 && (errori != NumeroErrori || !ListaErrori))) return 0;
    // Nothing the reader would refuse is written (the records are checked
    // as they go).
    const LimitiRisultati limiti = LimitiRisultatiProgetto(maglia);
    bool validi = IntestazioneRisultatiValida(h) &&
                  FlagMetodiValidi(MetodiAbilitati, MetodiEseguiti, MetodiAnalizzati) &&
                  EstremiAnalisiValidi(EstremiAnalisi);
    for (int m = 0; m < NUMERO_METODI; ++m)
        validi = validi && RiepilogoRisultatiValido(RiepilogoMetodo[m], n, MetodiAnalizzati[m] != 0);
    for (int i = 0; maglia && i < RigheMagliaCentri; ++i)
        for (int j = 0; j < ColonneMagliaCentri; ++j) validi = validi && CellaMagliaValida(MagliaCentri[i][j]);
    if (!validi) return 0;

    // What follows the grid, apart: the room for the whole file is taken at
    // once, exactly (a file of millions of records leaves no memory for a
    // buffer grown by doubling).
    BinWriter coda;
    for (int32_t v : MetodiAbilitati) coda.I32(v);
    for (int32_t v : MetodiEseguiti) coda.I32(v);
    for (int32_t v : MetodiAnalizzati) coda.I32(v);
    for (const RecordRiepilogoMetodo& m : RiepilogoMetodo) ScriviRiepilogoMetodo(m, coda);
    ScriviEstremiAnalisi(EstremiAnalisi, coda);
    if (errori > 0) ScriviErrori(coda);
    if (!coda.Ok()) return 0;
    BinWriter cella;
    ScriviCellaMaglia(CellaMaglia{}, cella);
    size_t resto = coda.Scritti();
    if (maglia)
        resto += cella.Scritti() * static_cast<size_t>(RigheMagliaCentri) * static_cast<size_t>(ColonneMagliaCentri);
    // Within a long work the records are measured a step at a time too: one
    // pass over a million of them held the window at the save's start.
    size_t dimensione = resto;
    for (int i = 0; i < n;) {
        const int fine = lavoro ? std::min(n, i + RECORD_SCRITTI_PER_PASSO) : n;
        for (; i < fine; ++i) dimensione += DimensioneRecordFile(SuperficiAnalizzate[i]);
        if (lavoro && !lavoro->Prosegui()) return 0;
    }

    ScriviIntestazioneRisultati(h, w);
    // Within a long work the records go a step at a time, each step's room
    // taken then (hundreds of megabytes of fresh memory written in one go
    // would hold the window).
    w.Prenota(dimensione);
    for (int i = 0; i < n;) {
        const int fine = lavoro ? std::min(n, i + RECORD_SCRITTI_PER_PASSO) : n;
        size_t passo = 0;
        for (int k = i; k < fine; ++k) passo += DimensioneRecordFile(SuperficiAnalizzate[k]);
        // The step's fresh room is first written (zeroed) beside the work:
        // on a busy machine the system took a tenth of a second for the
        // pages of a megabyte.
        // The events it lets through may have stopped the work or changed
        // the table: nothing more is read from it.
        if (!EseguiAccanto(lavoro, [&](CompitoAccanto&) { w.Riserva(passo); }, false)) return 0;
        for (; i < fine; ++i) {
            if (!SuperficieAnalizzataValida(SuperficiAnalizzate[i], limiti)) return 0;
            SuperficiAnalizzate[i].Scrivi(w);
        }
        if (lavoro && !lavoro->Prosegui(static_cast<double>(i) / n)) return 0;
    }
    w.Riserva(resto);
    if (maglia)
        for (int i = 0; i < RigheMagliaCentri; ++i)
            for (int j = 0; j < ColonneMagliaCentri; ++j) ScriviCellaMaglia(MagliaCentri[i][j], w);
    const std::vector<uint8_t>& b = coda.Buffer();
    w.Bytes(b.data(), b.size());
    return w.Ok() ? 1 : 0;
}

namespace {

// What a save has done on disk so far, to be undone when it cannot finish.
struct Salvataggio {
    // Held until they are put in place (no other program takes them
    // meanwhile for what a write cut short left), or removed.
    FileTemporaneo temporaneoDati, temporaneoRisultati, temporaneoAbbinamenti;
    std::string percorsoRisultati, riservaRisultati;
    bool spostato = false;  // the old results file set aside
    bool fatto = false;     // the new data file in place: nothing to undo
    // The record of the pairs put in place (it goes first), and the one it
    // replaced (empty: none).
    std::string percorsoAbbinamenti;
    std::vector<uint8_t> abbinamentiPrima;
    bool abbinamentiPosti = false;
    void Ripristina() {
        if (fatto) return;
        if (spostato) {
            Rimuovi(percorsoRisultati);
            Rinomina(riservaRisultati, percorsoRisultati);
            spostato = false;
        }
        if (abbinamentiPosti) {
            // The record of before, which names the files as they are again.
            // Should it not go back, the new one stays: it names the old
            // pair too.
            abbinamentiPosti = false;
            try {
                if (abbinamentiPrima.empty())
                    Rimuovi(percorsoAbbinamenti);
                else
                    ScriviFileSicuro(percorsoAbbinamenti, abbinamentiPrima.data(), abbinamentiPrima.size());
            } catch (const std::bad_alloc&) {
            }
        }
        temporaneoDati.Rimuovi();
        temporaneoRisultati.Rimuovi();
        temporaneoAbbinamenti.Rimuovi();
    }
};

// The steps of SalvaDati once the project folder is known; within a long
// work (lavoro), the results in its steps and the files written beside it
// until the renames, after which the work cannot be stopped. -1 when the
// work is not to go on (what was written undone).
int ScriviFileProgetto(int autosave, Salvataggio& st, LavoroLungo* lavoro, bool rimasti) {
    const std::string percorsoDati =
        FileStato.PercorsoSottocartella(-1) + (autosave ? NOME_FILE_AUTOSALVATAGGIO : NOME_FILE_DATI);
    // The error of the first write or rename that failed.
    std::error_code errore;
    // A file not written for want of memory (a C allocation refused, the
    // system's own for a file) is no fault of the disk: said as memory.
    const uint64_t rifiutate = AllocazioniCRifiutate();
    auto MessaggioScrittura = [&](const std::string& percorso, std::error_code e = {}, const std::string& perche = {}) {
        if (e == std::errc::not_enough_memory) throw std::bad_alloc();
        ControllaAllocazioniC(rifiutate);
        ::MessaggioScrittura(percorso, e, perche);
    };
    BinWriter dati;
    int datiScritti;
    {
        // Results an open left in the folder unread, without results of the
        // project: the data file still counts them, with their errors.
        const RecordContatoriLavoro contatori = ContatoriLavoro;
        struct Ripristino {
            const RecordContatoriLavoro& c;
            ~Ripristino() { ContatoriLavoro = c; }
        } ripristino{contatori};
        if (rimasti && !ContatoriLavoro.RisultatiPresenti) {
            ContatoriLavoro.RisultatiPresenti = 1;
            ContatoriLavoro.NumeroErrori = RisultatiRimasti.errori;
        }
        datiScritti = ScriviDatiProgetto(dati);
    }
    if (!datiScritti) {
        const char* record = RecordProgettoNonValido();
        MessaggioScrittura(percorsoDati, {},
                           record ? Testo("un valore non ammesso nei dati (", "a value not allowed in the data (") +
                                        std::string(record) + ")"
                                  : std::string());
        return 0;
    }

    // The bar: the results in memory up to a half, their digest and file
    // (written and synchronised beside the work) up to nineteen twentieths.
    const bool risultati = ContatoriLavoro.RisultatiPresenti != 0;
    std::string& percorsoRisultati = st.percorsoRisultati;
    auto ris = std::make_unique<BinWriter>();
    const RilascioAccanto<std::unique_ptr<BinWriter>> rilascio(lavoro, ris);
    if (risultati) {
        const std::string cartella = FileStato.PercorsoCartella(CARTELLA_RISULTATI);
        percorsoRisultati = cartella + NOME_FILE_RISULTATI;
        std::error_code ec;
        // Made as the program makes its folders, its rights its folder's.
        CreaPercorsoCartelle(fs::path(cartella), ec);
        int scritti;
        {
            const LavoroLungo::Tratto tratto(lavoro, 0.0, 0.5);
            scritti = ScriviRisultati(*ris, lavoro);
        }
        if (!scritti) {
            if (lavoro && lavoro->Fermato()) return -1;
            MessaggioScrittura(percorsoRisultati, {},
                               Testo("un valore non ammesso nei risultati", "a value not allowed in the results"));
            return 0;
        }
    }

    // The folder the save's mark names, still its own to write into.
    if (!ControllaMarcaSalvataggio()) return 0;
    st.temporaneoDati = ScriviTemporaneo(percorsoDati, dati.Buffer(), &errore);
    if (!st.temporaneoDati.Scritto()) {
        MessaggioScrittura(percorsoDati, errore);
        return 0;
    }
    std::string percorsoAbbinamenti;
    Abbinamento nuovo{Impronta(dati.Buffer()), 0};
    NuovoRegistro registro;
    if (risultati) {
        bool avanti;
        {
            const LavoroLungo::Tratto tratto(lavoro, 0.5, 0.95);
            const std::vector<uint8_t>& b = ris->Buffer();
            avanti = EseguiAccanto(lavoro, [&](CompitoAccanto& c) {
                nuovo.risultati = Impronta(b);
                st.temporaneoRisultati =
                    ScriviFileTemporaneo(percorsoRisultati, b.data(), b.size(), AvantiAccanto(c), &errore);
            });
        }
        if (!avanti) {
            st.Ripristina();
            return -1;
        }
        percorsoAbbinamenti = FileStato.PercorsoCartella(CARTELLA_RISULTATI) + NOME_FILE_ABBINAMENTI;
        if (st.temporaneoRisultati.Scritto()) {
            const LavoroLungo::Tratto tratto(lavoro, 0.95, 1.0);
            const std::string datiCartella = FileStato.PercorsoSottocartella(-1) + NOME_FILE_DATI;
            if (!EseguiAccanto(lavoro, [&](CompitoAccanto&) {
                    registro = NuoviAbbinamenti(nuovo, percorsoAbbinamenti, datiCartella, percorsoRisultati);
                })) {
                st.Ripristina();
                return -1;
            }
            st.temporaneoAbbinamenti =
                ScriviTemporaneo(percorsoAbbinamenti, ByteAbbinamenti(registro.elenco), &errore);
        }
        if (!st.temporaneoAbbinamenti.Scritto()) {
            // The file whose temporary could not be written: the results',
            // or the record's.
            const std::string mancato = st.temporaneoRisultati.Scritto() ? percorsoAbbinamenti : percorsoRisultati;
            st.Ripristina();
            MessaggioScrittura(mancato, errore);
            return 0;
        }
    }
    // Before the files change places: the save's mark still its own.
    if (!ControllaMarcaSalvataggio()) {
        st.Ripristina();
        return 0;
    }
    // From here on the files change places: quickly, and not to be stopped
    // halfway (the old results file removed last, beside the work).
    if (lavoro) lavoro->Inarrestabile();
    // Before each of the steps that follow the save's mark is looked at
    // again: one no longer its own stops the save there, what it had moved
    // put back first; once the data file is in place the project is saved,
    // and the message says what stays.
    const auto marcaPropria = [&st] { return ControllaMarcaSalvataggio(false, {}, [&st] { st.Ripristina(); }); };
    // The data and results files change together or not at all: the record
    // of the pairs goes first when it names the folder's own files (it
    // names the old pair and the new one, so it is right before and after),
    // then the old results file steps aside and comes back if anything
    // fails, so that a data file never sits beside results that are not its
    // own.
    st.riservaRisultati = percorsoRisultati + ".bak";
    if (risultati) {
        // Whatever step a crash stops at, the reader finds the data file's
        // own results: by the record, or without one by their critical
        // surface.
        if (registro.copreCartella) {
            st.percorsoAbbinamenti = percorsoAbbinamenti;
            if (Esiste(percorsoAbbinamenti)) LeggiFileIntero(percorsoAbbinamenti, st.abbinamentiPrima);
            if (!st.temporaneoAbbinamenti.Posa(percorsoAbbinamenti, &errore)) {
                st.Ripristina();
                MessaggioScrittura(percorsoAbbinamenti, errore);
                return 0;
            }
            st.abbinamentiPosti = true;
        }
        std::error_code ec;
        if (fs::exists(fs::symlink_status(fs::path(percorsoRisultati), ec))) {
            if (!marcaPropria()) return 0;
            EseguiAccanto(lavoro, [&](CompitoAccanto&) { Rimuovi(st.riservaRisultati); });
            if (!marcaPropria()) return 0;
            if (!Rinomina(percorsoRisultati, st.riservaRisultati, &errore)) {
                st.Ripristina();
                MessaggioScrittura(percorsoRisultati, errore);
                return 0;
            }
            st.spostato = true;
        }
        if (!marcaPropria()) return 0;
        if (!st.temporaneoRisultati.Posa(percorsoRisultati, &errore)) {
            st.Ripristina();
            MessaggioScrittura(percorsoRisultati, errore);
            return 0;
        }
    }
    if (!marcaPropria()) return 0;
    if (!st.temporaneoDati.Posa(percorsoDati, &errore)) {
        st.Ripristina();
        MessaggioScrittura(percorsoDati, errore);
        return 0;
    }
    st.fatto = true;
    // Saved: a stop from here on leaves the copy of the results set aside.
    std::string resta;
    try {
        if (st.spostato)
            resta = Testo("la copia dei risultati di prima, ", "the copy of the previous results, ") +
                    NomeNelMessaggio(st.riservaRisultati);
    } catch (const std::bad_alloc&) {
    }
    if (risultati) {
        AbbinamentoNoto = nuovo;
        // The record that could not go first goes now. Should it not, the
        // folder is left without one (a record of before names other files,
        // whose results it would refuse): the reader then finds the results
        // by their critical surface.
        if (!registro.copreCartella && ControllaMarcaSalvataggio(true, resta) &&
            !st.temporaneoAbbinamenti.Posa(percorsoAbbinamenti)) {
            st.temporaneoAbbinamenti.Rimuovi();
            Rimuovi(percorsoAbbinamenti);
        }
    }
    // The copy set aside goes while the save's mark is still its own.
    if (ControllaMarcaSalvataggio(true, resta) && st.spostato)
        EseguiAccanto(lavoro, [&](CompitoAccanto&) { Rimuovi(st.riservaRisultati); });
    return 1;
}

// The mark of unsaved changes while the project is saved: for the save's
// steps LavoroModificato holds MODIFICHE_IN_SALVATAGGIO (still a change to
// every reader), and a change that reaches the project meanwhile (through
// the events a long save lets through) marks it 1 over it. The mark found
// at the end tells whether anything changed since the start: only when
// nothing did does a save clear it; a save that does not succeed (or the
// autosave copy) leaves the mark of before.
constexpr int MODIFICHE_IN_SALVATAGGIO = 2;

class MarcaModifiche {
public:
    MarcaModifiche() : prima_(LavoroModificato) { LavoroModificato = MODIFICHE_IN_SALVATAGGIO; }
    ~MarcaModifiche() {
        if (LavoroModificato == MODIFICHE_IN_SALVATAGGIO) LavoroModificato = salvato_ ? 0 : prima_;
    }
    MarcaModifiche(const MarcaModifiche&) = delete;
    MarcaModifiche& operator=(const MarcaModifiche&) = delete;
    void Salvato() { salvato_ = true; }

private:
    int prima_;
    bool salvato_ = false;
};

}  // namespace

int SalvaDati(int autosave) {
    MarcaModifiche marca;
    // The rights of the project's folders looked at once for all it writes.
    const CartelleRicordate cartelle;
    // The error list is stored with the results: without results the data
    // file counts none, as it reads back.
    ContatoriLavoro.NumeroErrori = ContatoriLavoro.RisultatiPresenti ? NumeroErrori : 0;
    Salvataggio st;
    // Large results are written as a long work of their own, unless the
    // save is part of one.
    std::unique_ptr<LavoroLungo> proprio;
    bool sostituiti = false;
    try {
        if (FileStato.CartellaProgetto.empty()) {
            if (!autosave)
                ShowMessage(Testo("Cartella del lavoro non definita: il lavoro non è stato salvato.",
                                  "Project folder not set: the project has not been saved."));
            return 0;
        }
        // Results an open left unread in this folder: new ones replace them
        // only when the user agrees.
        const bool rimasti = !RisultatiRimasti.cartella.empty() &&
                             StatusFile::StessaCartella(RisultatiRimasti.cartella, FileStato.CartellaProgetto);
        if (rimasti && ContatoriLavoro.RisultatiPresenti) {
            if (autosave) return 0;
            if (ChiediMessaggio(Testo("Nella cartella del lavoro ci sono risultati dell'analisi che non sono stati "
                                      "letti all'apertura: salvando il lavoro, i nuovi risultati li sostituiscono. "
                                      "Sostituirli?",
                                      "The project folder holds analysis results that were not read when the "
                                      "project was opened: saving the project replaces them with the new results. "
                                      "Replace them?"),
                                MB_YESNO | MB_ICONQUESTION, std::string()) != IDYES)
                return 0;
            sostituiti = true;
        }
        proprio = LavoroSalvataggio();
        LavoroLungo* lavoro = proprio ? proprio.get() : LavoroLungo::Corrente();
        const int scritto = ScriviFileProgetto(autosave, st, lavoro, rimasti);
        if (scritto != 1) return scritto;
    } catch (const std::bad_alloc&) {
        // Out of memory (the files are built whole in memory first): what
        // the save did on disk is undone, the project and its results stay
        // as they were.
        if (!st.fatto) {
            st.Ripristina();
            proprio.reset();
            MessaggioMemoriaSalvataggio();
            return 0;
        }
        // Saved: the results set aside that did not go are named (unless a
        // mark found lost said already what stays); where even that finds
        // no memory, said without their name.
        if (st.spostato && MarcaSalvataggioIntatta()) {
            std::string resta;
            bool nominati = true;
            try {
                if (Esiste(st.riservaRisultati))
                    resta = Testo("la copia dei risultati di prima, ", "the copy of the previous results, ") +
                            NomeNelMessaggio(st.riservaRisultati);
            } catch (const std::bad_alloc&) {
                nominati = false;
            }
            proprio.reset();
            if (!nominati || !resta.empty()) MessaggioRestiMemoria(nominati ? &resta : nullptr);
        }
    }
    if (sostituiti) RisultatiRimasti = RecordRisultatiRimasti{};
    try {
        IntestazioneDati.Testo = TESTO_FORMATO_DATI;
    } catch (const std::bad_alloc&) {
        // The files are written: the text of the header read last stays.
    }
    IntestazioneDati.Release = RELEASE_FILE_DATI;
    // The autosave copy is no save of the project: the changes it holds
    // would otherwise be lost without a question at exit.
    if (!autosave) marca.Salvato();
    return 1;
}

NomiNeiMessaggi::NomiNeiMessaggi(const std::string& scritta, const std::string& mostrata) {
    std::string s = scritta + "/", m = mostrata + "/";
    CartellaScritta.swap(s);
    CartellaMostrata.swap(m);
}

NomiNeiMessaggi::~NomiNeiMessaggi() {
    CartellaScritta.clear();
    CartellaMostrata.clear();
}

void MessaggioMemoriaSalvataggio() {
    MessaggioSenzaEccezioni("Memoria insufficiente per salvare il lavoro: il lavoro non è stato salvato; su disco "
                            "resta quello di prima.",
                            "Not enough memory to save the project: the project has not been saved; the previous "
                            "one is still on disk.");
}

std::vector<std::string> FileRisultatiRimasti() {
    std::vector<std::string> file;
    if (RisultatiRimasti.cartella.empty()) return file;
    const std::string analisi = std::string(CARTELLA_RISULTATI) + "/";
    for (const std::string& f : {analisi + NOME_FILE_RISULTATI, analisi + NOME_FILE_RISULTATI + ".bak",
                                 analisi + NOME_FILE_ABBINAMENTI}) {
        std::error_code ec;
        if (fs::exists(fs::path(RisultatiRimasti.cartella) / fs::path(f), ec)) file.push_back(f);
    }
    return file;
}

std::unique_ptr<LavoroLungo> LavoroSalvataggio() {
    if (LavoroLungo::Corrente() || !ContatoriLavoro.RisultatiPresenti) return nullptr;
    // The file is about its records' fixed part a surface, and more.
    const uint64_t byte =
        static_cast<uint64_t>(std::max(IntestazioneRisultati.NumeroSuperfici, 0)) * CerchioCritico::DimensioneBase;
    if (byte < BYTE_FILE_LUNGO) return nullptr;
    return std::make_unique<LavoroLungo>(Testo("Salvataggio del lavoro in corso", "Saving the project"), 1000);
}

