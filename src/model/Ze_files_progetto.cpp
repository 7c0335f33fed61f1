// The whole project files: writing the data and results files safely,
// checking a data file's header, reading a data file into a fresh state
// that replaces the open project only when the whole file was read, and
// reading the results back.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>
#include <vector>

#include "Pl_messaggi.h"
#include "U_accelerogrammavorn.h"
#include "U_cerchiorott.h"
#include "U_errori.h"
#include "U_frel.h"
#include "U_gelvoa.h"
#include "U_gestionedidascalie.h"
#include "U_pendio.h"
#include "U_statusfile.h"
#include "U_superficirottura.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "Ze_utility.h"
#include "U_versione.h"

namespace {

namespace fs = std::filesystem;

const char* const FormatiPrecedenti[] = {"MM KAVRO ZUVUDURO 11", "MM KAVRO ZUVUDURO 12", "MM KAVRO ZUVUDURO 14"};
const std::string TitoloMessaggi = std::string("VORN ") + VersioneVorn;
const char* const TestoConversione =
    "I files delle versioni precedenti vanno convertiti in txt con il programma <ConvertVorn> presente nella "
    "cartella di installazione del software, e poi importati dalla relativa voce del menu File.";
const char* const TestoConversioneInglese =
    "The files of earlier versions must be converted to txt with the program <ConvertVorn> found in the "
    "installation folder of the software, and then imported with the corresponding item of the File menu.";

// Smallest stored form of an accelerogram (the current header, no samples).
constexpr size_t MINIMO_ACCELEROGRAMMA = Accelerogramma::DimensioneIntestazione;

// "Superficie non calcolabile [cerchio %d]": the entry of a current surface
// that a reading could not compute again.
constexpr int ERRORE_SUPERFICIE_NON_RICALCOLATA = 1104;

void MessaggioFileDanneggiato() {
    ShowMessage(Testo("Il file dati è danneggiato o incompleto: il lavoro non è stato aperto.",
                      "The data file is damaged or incomplete: the project has not been opened."));
}

void MessaggioRisultatiDanneggiati() {
    ShowMessage(Testo("Il file dei risultati è danneggiato: i risultati dell'analisi non sono stati letti.",
                      "The results file is damaged: the analysis results have not been read."));
}

void MessaggioScrittura(const std::string& percorso) {
    ShowMessage(std::string(Testo("Impossibile scrivere il file ", "Cannot write the file ")) + percorso +
                Testo(": il lavoro non è stato salvato.", ": the project has not been saved."));
}

bool Esiste(const std::string& percorso) {
    std::error_code ec;
    return !percorso.empty() && fs::is_regular_file(fs::path(percorso), ec);
}

// The whole file, or false when it cannot be opened or read.
bool LeggiFileIntero(const std::string& percorso, std::vector<uint8_t>& dati) {
    dati.clear();
    std::FILE* f = std::fopen(percorso.c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> blocco(65536);
    bool ok = true;
    for (;;) {
        const size_t n = std::fread(blocco.data(), 1, blocco.size(), f);
        dati.insert(dati.end(), blocco.begin(), blocco.begin() + static_cast<std::ptrdiff_t>(n));
        if (n < blocco.size()) {
            ok = std::ferror(f) == 0;
            break;
        }
    }
    std::fclose(f);
    return ok;
}

std::string ScriviTemporaneo(const std::string& destinazione, const std::vector<uint8_t>& dati) {
    return ScriviFileTemporaneo(destinazione, dati.data(), dati.size());
}

void Rimuovi(const std::string& percorso) {
    if (percorso.empty()) return;
    std::error_code ec;
    fs::remove(fs::path(percorso), ec);
}

bool Rinomina(const std::string& da, const std::string& a) {
    std::error_code ec;
    fs::rename(fs::path(da), fs::path(a), ec);
    return !ec;
}

// Everything a data file holds, read apart from the project state.
struct StatoLetto {
    RecordIntestazioneDati Intestazione;
    RecordDatiGenerali DatiGenerali;
    RecordUnita Unita;
    RecordContatoriLavoro Contatori;
    RecordEstensione Estensione;
    RecordOpzioniAnalisi OpzioniAnalisi;
    RecordCoefficientiSismici CoefficientiSismici;
    cGelvoa Gelvoa;
    RecordCoefficientiParziali ParzialiStatici;
    RecordCoefficientiParziali ParzialiSismici;
    RecordOpzioniCalcolo OpzioniCalcolo;
    RecordCondizioniEsclusione CondizioniEsclusione;
    RecordOpzioniGriglia OpzioniGriglia;
    cRelazione Relazione;  // starts as the project's: the switches not stored are kept
    RecordTerreno* Terreni = nullptr;
    Lista<DIDASCALIA> Didascalie;
    RecordOpzioniDisegno OpzioniDisegno;
    RecordFontDisegno FontDisegno;
    Accelerogramma* Accelerogrammi = nullptr;
    int NumeroAccelerogrammi = 0;  // records allocated
    cSuperficiRottura SuperficiRottura;
    cPendio Pendio;
    int InterventiDichiarati = 0;  // interventions the slope section declares

    StatoLetto() : Relazione(::Relazione) {}
    StatoLetto(const StatoLetto&) = delete;
    StatoLetto& operator=(const StatoLetto&) = delete;
    ~StatoLetto() {
        LiberaPuntatore(Terreni);
        if (Accelerogrammi) {
            for (int i = 0; i < NumeroAccelerogrammi; ++i) AzzeraAccelerogramma(Accelerogrammi[i]);
            LiberaPuntatore(Accelerogrammi);
        }
    }
};

// Sections 1 to 22 from the bytes; 1 when all were read.
int LeggiSezioni(const std::vector<uint8_t>& dati, StatoLetto& s) {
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
        if (!s.Terreni) return 0;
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
        if (!s.Accelerogrammi) return 0;
        s.NumeroAccelerogrammi = na;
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
    // The model ends the file: bytes left over mean a count read wrong
    // (unless they are the interventions, left unread when not wanted).
    const bool saltati = !LeggiInterventi && s.InterventiDichiarati != 0;
    return r.Ok() && (r.Rimasti() == 0 || saltati) ? 1 : 0;
}

// Replaces the project state by what was read (after the resets of a
// project being opened).
void SostituisciStato(StatoLetto& s) {
    LiberaDati();
    AzzeraRisultati();
    LiberaResistenzeInterventi();
    NuovoLavoro();
    ChiudiFinestraErrori();
    PulisciErrori();
    MetodoDettaglio = -1;
    MetodoVisualizzato = -1;

    IntestazioneDati = s.Intestazione;
    DatiGenerali = s.DatiGenerali;
    ImpostazioniUnita = s.Unita;
    ContatoriLavoro = s.Contatori;
    Estensione = s.Estensione;
    OpzioniAnalisi = s.OpzioniAnalisi;
    CoefficientiSismici = s.CoefficientiSismici;
    Gelvoa = s.Gelvoa;
    CoefficientiParzialiStatici = s.ParzialiStatici;
    CoefficientiParzialiSismici = s.ParzialiSismici;
    OpzioniCalcolo = s.OpzioniCalcolo;
    CondizioniEsclusione = s.CondizioniEsclusione;
    OpzioniGriglia = s.OpzioniGriglia;
    Relazione = s.Relazione;

    LiberaTerreni();
    Terreni = s.Terreni;
    s.Terreni = nullptr;

    Didascalie = s.Didascalie;
    OpzioniDisegno = s.OpzioniDisegno;
    FontDisegno = s.FontDisegno;

    Accelerogrammi = s.Accelerogrammi;
    s.Accelerogrammi = nullptr;
    s.NumeroAccelerogrammi = 0;

    AssegnaSuperficiRottura(SuperficiRottura, s.SuperficiRottura);
    AssegnaPendio(Pendio, s.Pendio);
    Pendio.AggiornaTerreniStrati();

    // Results saved with interventions that were not read, or not wanted.
    if (!LeggiInterventi && s.InterventiDichiarati != 0) ContatoriLavoro.RisultatiPresenti = 0;
    if (!LeggiAnalisi) ContatoriLavoro.RisultatiPresenti = 0;
    OrigineDisegno = Estensione.Origine;
}

void NessunRisultato() {
    if (ContatoriLavoro.RisultatiPresenti) AzzeraRisultati();
    ContatoriLavoro.RisultatiPresenti = 0;
    PulisciErrori();
    ContatoriLavoro.NumeroErrori = 0;
    ErroriAnalisi = 0;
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

struct Abbinamento {
    uint64_t dati = 0;
    uint64_t risultati = 0;
    bool operator==(const Abbinamento&) const = default;
};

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

// The pair of files last known to belong together: the data file and the
// results file that the last reading showed together (checked by the record,
// or by the critical surface computed again), or the last save wrote.
std::optional<Abbinamento> AbbinamentoNoto;

// The pairs to record with new results: theirs first, then the ones of
// before. A folder without a readable record (a project saved before it
// existed, or a damaged record) has none: its data and results files as
// they stand on disk make its one pair (the pair a save cut short must find
// again), once known to belong together; a pair not known so (results that
// a crash of an older release left beside other data) is not recorded.
std::vector<Abbinamento> NuoviAbbinamenti(const Abbinamento& nuovo, const std::string& percorso,
                                          const std::string& datiSalvati, const std::string& risultatiSalvati) {
    std::vector<Abbinamento> elenco{nuovo};
    std::vector<Abbinamento> prima;
    if (Esiste(percorso)) prima = LeggiAbbinamenti(percorso);
    if (prima.empty() && AbbinamentoNoto) {
        std::vector<uint8_t> d, r;
        if (Esiste(datiSalvati) && Esiste(risultatiSalvati) && LeggiFileIntero(datiSalvati, d) &&
            LeggiFileIntero(risultatiSalvati, r) && Abbinamento{Impronta(d), Impronta(r)} == *AbbinamentoNoto)
            prima.push_back(*AbbinamentoNoto);
    }
    for (const Abbinamento& a : prima)
        if (elenco.size() < static_cast<size_t>(ABBINAMENTI_MASSIMI) && !Contiene(elenco, a)) elenco.push_back(a);
    return elenco;
}

}  // namespace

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
    StatoLetto verifica;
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

int ScriviRisultati(BinWriter& w) {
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
    size_t dimensione = coda.Scritti();
    for (int i = 0; i < n; ++i) dimensione += DimensioneRecordFile(SuperficiAnalizzate[i]);
    if (maglia)
        dimensione += cella.Scritti() * static_cast<size_t>(RigheMagliaCentri) * static_cast<size_t>(ColonneMagliaCentri);

    ScriviIntestazioneRisultati(h, w);
    w.Riserva(dimensione);
    for (int i = 0; i < n; ++i) SuperficiAnalizzate[i].Scrivi(w);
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
    std::string temporaneoDati, temporaneoRisultati, temporaneoAbbinamenti;
    std::string percorsoRisultati, riservaRisultati;
    bool spostato = false;  // the old results file set aside
    bool fatto = false;     // the new data file in place: nothing to undo
    void Ripristina() {
        if (fatto) return;
        if (spostato) {
            Rimuovi(percorsoRisultati);
            Rinomina(riservaRisultati, percorsoRisultati);
            spostato = false;
        }
        Rimuovi(temporaneoDati);
        Rimuovi(temporaneoRisultati);
        Rimuovi(temporaneoAbbinamenti);
    }
};

// The steps of SalvaDati once the project folder is known.
int ScriviFileProgetto(int autosave, Salvataggio& st) {
    const std::string percorsoDati =
        FileStato.PercorsoSottocartella(-1) + (autosave ? NOME_FILE_AUTOSALVATAGGIO : NOME_FILE_DATI);
    BinWriter dati;
    if (!ScriviDatiProgetto(dati)) {
        MessaggioScrittura(percorsoDati);
        return 0;
    }

    const bool risultati = ContatoriLavoro.RisultatiPresenti != 0;
    std::string& percorsoRisultati = st.percorsoRisultati;
    BinWriter ris;
    if (risultati) {
        const std::string cartella = FileStato.PercorsoCartella(CARTELLA_RISULTATI);
        percorsoRisultati = cartella + NOME_FILE_RISULTATI;
        std::error_code ec;
        fs::create_directories(fs::path(cartella), ec);
        if (!ScriviRisultati(ris)) {
            MessaggioScrittura(percorsoRisultati);
            return 0;
        }
    }

    st.temporaneoDati = ScriviTemporaneo(percorsoDati, dati.Buffer());
    if (st.temporaneoDati.empty()) {
        MessaggioScrittura(percorsoDati);
        return 0;
    }
    std::string percorsoAbbinamenti;
    const Abbinamento nuovo{Impronta(dati.Buffer()), risultati ? Impronta(ris.Buffer()) : 0};
    if (risultati) {
        st.temporaneoRisultati = ScriviTemporaneo(percorsoRisultati, ris.Buffer());
        percorsoAbbinamenti = FileStato.PercorsoCartella(CARTELLA_RISULTATI) + NOME_FILE_ABBINAMENTI;
        if (!st.temporaneoRisultati.empty()) {
            st.temporaneoAbbinamenti = ScriviTemporaneo(
                percorsoAbbinamenti,
                ByteAbbinamenti(NuoviAbbinamenti(nuovo, percorsoAbbinamenti,
                                                 FileStato.PercorsoSottocartella(-1) + NOME_FILE_DATI, percorsoRisultati)));
        }
        if (st.temporaneoAbbinamenti.empty()) {
            st.Ripristina();
            MessaggioScrittura(percorsoRisultati);
            return 0;
        }
    }
    // The data and results files change together or not at all: the record
    // of the pairs goes first (it names the old pair and the new one, so it
    // is right before and after), then the old results file steps aside and
    // comes back if anything fails, so that a data file never sits beside
    // results that are not its own.
    st.riservaRisultati = percorsoRisultati + ".bak";
    if (risultati) {
        // The record keeps the old pair too: whatever step a crash stops at,
        // the reader finds the data file's own results.
        if (!Rinomina(st.temporaneoAbbinamenti, percorsoAbbinamenti)) {
            st.Ripristina();
            MessaggioScrittura(percorsoRisultati);
            return 0;
        }
        std::error_code ec;
        if (fs::exists(fs::symlink_status(fs::path(percorsoRisultati), ec))) {
            Rimuovi(st.riservaRisultati);
            if (!Rinomina(percorsoRisultati, st.riservaRisultati)) {
                st.Ripristina();
                MessaggioScrittura(percorsoRisultati);
                return 0;
            }
            st.spostato = true;
        }
        if (!Rinomina(st.temporaneoRisultati, percorsoRisultati)) {
            st.Ripristina();
            MessaggioScrittura(percorsoRisultati);
            return 0;
        }
    }
    if (!Rinomina(st.temporaneoDati, percorsoDati)) {
        st.Ripristina();
        MessaggioScrittura(percorsoDati);
        return 0;
    }
    st.fatto = true;
    if (risultati) AbbinamentoNoto = nuovo;
    if (st.spostato) Rimuovi(st.riservaRisultati);
    return 1;
}

}  // namespace

int SalvaDati(int autosave) {
    // The error list is stored with the results: without results the data
    // file counts none, as it reads back.
    ContatoriLavoro.NumeroErrori = ContatoriLavoro.RisultatiPresenti ? NumeroErrori : 0;
    if (FileStato.CartellaProgetto.empty()) {
        if (!autosave)
            ShowMessage(Testo("Cartella del lavoro non definita: il lavoro non è stato salvato.",
                              "Project folder not set: the project has not been saved."));
        return 0;
    }
    Salvataggio st;
    try {
        if (!ScriviFileProgetto(autosave, st)) return 0;
    } catch (const std::bad_alloc&) {
        // Out of memory (the files are built whole in memory first): what
        // the save did on disk is undone, the project and its results stay
        // as they were.
        if (!st.fatto) {
            st.Ripristina();
            ShowMessage(Testo("Memoria insufficiente per salvare il lavoro: il lavoro non è stato salvato; su disco "
                              "resta quello di prima.",
                              "Not enough memory to save the project: the project has not been saved; the previous "
                              "one is still on disk."));
            return 0;
        }
    }
    IntestazioneDati.Testo = TESTO_FORMATO_DATI;
    IntestazioneDati.Release = RELEASE_FILE_DATI;
    // The autosave copy is no save of the project: the changes it holds
    // would otherwise be lost without a question at exit.
    if (!autosave) LavoroModificato = 0;
    return 1;
}

// ---------------------------------------------------------------------------
// Reading.

int VerificaFileDati(const std::string& percorso) {
    if (!Esiste(percorso)) {
        ShowMessage(Testo("File inesistente", "File not found"));
        return 0;
    }
    uint8_t buffer[DIMENSIONE_INTESTAZIONE_DATI] = {};
    size_t letti = 0;
    if (std::FILE* f = std::fopen(percorso.c_str(), "rb")) {
        letti = std::fread(buffer, 1, sizeof buffer, f);
        std::fclose(f);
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

int LeggiDatiProgetto(const std::vector<uint8_t>& dati) {
    StatoLetto s;
    if (!LeggiSezioni(dati, s)) return 0;
    SostituisciStato(s);
    NessunRisultato();
    ImpostaScalaDisegno(0);
    return 1;
}

int LeggiDati(const std::string& percorso, int& legacy) {
    legacy = 0;
    const std::string cartellaPrima = FileStato.CartellaProgetto;
    const RecordIntestazioneDati intestazionePrima = IntestazioneDati;
    auto annulla = [&]() {
        FileStato.CartellaProgetto = cartellaPrima;
        IntestazioneDati = intestazionePrima;
        return 0;
    };

    // The folder's data file, the one of a moved folder the user accepted,
    // or else the given path itself.
    const int esito = FileStato.CartellaProgetto.empty() ? 0 : FileStato.CercaCartellaAlternativa(NOME_FILE_DATI);
    if (esito < 0) return annulla();
    std::string candidato;
    int daPercorso = 0;
    if (esito > 0) {
        candidato = FileStato.PercorsoSottocartella(-1) + NOME_FILE_DATI;
    } else {
        if (!Esiste(percorso)) {
            ShowMessage(Testo("File inesistente", "File not found"));
            return annulla();
        }
        candidato = percorso;
        daPercorso = 1;
    }

    if (!VerificaFileDati(candidato)) return annulla();
    std::vector<uint8_t> dati;
    if (!LeggiFileIntero(candidato, dati)) {
        MessaggioFileDanneggiato();
        return annulla();
    }
    {
        StatoLetto s;
        if (!LeggiSezioni(dati, s)) {
            MessaggioFileDanneggiato();
            return annulla();
        }
        SostituisciStato(s);
    }

    if (!(ContatoriLavoro.RisultatiPresenti && LeggiFileRisultati(dati))) NessunRisultato();
    ImpostaScalaDisegno(1);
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
    double salvato = 0.0, ricalcolato = 0.0;
    bool concorda = true;
};

ConfrontoCritica RipristinaECalcola();

// LeggiRisultati, with the comparison of the critical surface in *confronto.
int LeggiRisultatiConfronto(BinReader& r, ConfrontoCritica* confronto) {
    const int R = ReleaseFileDati();
    RecordIntestazioneRisultati h;
    if (!LeggiIntestazioneRisultati(h, r) || !IntestazioneRisultatiValida(h)) return 0;
    const int n = h.NumeroSuperfici;
    if (!r.Contiene(n, CerchioCritico::DimensioneBase)) return 0;
    TabellaRisultati superfici;
    if (!superfici.Ridimensiona(n)) return 0;
    int ok = 1;
    for (int i = 0; ok && i < n; ++i) ok = superfici[i].Leggi(r, R) && SuperficieAnalizzataValida(superfici[i]);

    // The grid, with the counts of the analysis options.
    CellaMaglia** maglia = nullptr;
    const int ny = OpzioniAnalisi.PuntiMagliaY;
    const int nx = OpzioniAnalisi.PuntiMagliaX;
    if (ok && h.MagliaPresente != 0) {
        ok = ny > 0 && nx > 0 && r.Contiene(static_cast<int64_t>(ny) * nx, sizeof(CellaMaglia));
        if (ok) {
            maglia = static_cast<CellaMaglia**>(std::calloc(static_cast<size_t>(ny), sizeof(CellaMaglia*)));
            ok = maglia != nullptr;
        }
        for (int i = 0; ok && i < ny; ++i) {
            maglia[i] = static_cast<CellaMaglia*>(std::calloc(static_cast<size_t>(nx), sizeof(CellaMaglia)));
            ok = maglia[i] != nullptr;
            for (int j = 0; ok && j < nx; ++j) ok = LeggiCellaMaglia(maglia[i][j], r) && CellaMagliaValida(maglia[i][j]);
        }
    }

    int32_t abilitati[NUMERO_METODI] = {}, eseguiti[NUMERO_METODI] = {}, analizzati[NUMERO_METODI] = {};
    RecordRiepilogoMetodo riepiloghi[NUMERO_METODI];
    RecordEstremiAnalisi estremi;
    if (ok) {
        for (int32_t& v : abilitati) r.I32(v);
        for (int32_t& v : eseguiti) r.I32(v);
        for (int32_t& v : analizzati) r.I32(v);
        for (int m = 0; m < NUMERO_METODI; ++m)
            ok = LeggiRiepilogoMetodo(riepiloghi[m], r) && RiepilogoRisultatiValido(riepiloghi[m], n, analizzati[m] != 0) && ok;
        ok = LeggiEstremiAnalisi(estremi, r) && EstremiAnalisiValidi(estremi) && ok;
    }
    // The error entries end the file, and nothing follows them: bytes left
    // over mean a count that does not match the file.
    const int errori = ContatoriLavoro.NumeroErrori;
    if (ok) ok = errori >= 0 && r.Rimasti() == static_cast<size_t>(errori) * DIMENSIONE_RECORD_ERRORE;
    if (ok && errori > 0) ok = LeggiErrori(r, errori);
    if (!ok) {
        LiberaMatrice(maglia, ny);
        return 0;
    }
    if (errori <= 0) PulisciErrori();

    // The results of the project become these.
    LiberaStrisce();
    LiberaSuperficiRisultato();
    SuperficiAnalizzate.Scambia(superfici);
    IntestazioneRisultati = h;
    ContatoriLavoro.RisultatiPresenti = 1;
    const bool agganci = AnalisiAbilitaMetodi && AnalisiAggiornaEstremiFS && AnalisiRicalcolaSuperficie;
    if (AnalisiAbilitaMetodi) AnalisiAbilitaMetodi();
    const int metodo = OpzioniAnalisi.MetodoCorrente;
    if (maglia) {
        MagliaCentri = maglia;
        RigheMagliaCentri = ny;
        ColonneMagliaCentri = nx;
        if (AnalisiAggiornaEstremiFS) AnalisiAggiornaEstremiFS(metodo);
        MetodiAnalizzati[metodo] = 1;
    }
    std::memcpy(MetodiAbilitati, abilitati, sizeof abilitati);
    std::memcpy(MetodiEseguiti, eseguiti, sizeof eseguiti);
    std::memcpy(MetodiAnalizzati, analizzati, sizeof analizzati);
    for (int i = 0; i < NUMERO_METODI; ++i) RiepilogoMetodo[i] = riepiloghi[i];
    EstremiAnalisi = estremi;
    ErroriAnalisi = errori > 0 ? 1 : 0;
    const ConfrontoCritica c = RipristinaECalcola();
    if (confronto) *confronto = c;
    if (!agganci) {
        // A program built without the analysis routines that a reading
        // calls cannot show the current surface as the run left it: said in
        // the error list rather than skipped.
        AggiungiErrore(ERRORE_SUPERFICIE_NON_RICALCOLATA, 2, metodo, SuperficieCorrente + 1);
        ErroriAnalisi = 1;
    }
    return 1;
}

}  // namespace

int LeggiRisultati(BinReader& r) { return LeggiRisultatiConfronto(r, nullptr); }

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

}  // namespace

int LeggiFileRisultati(const std::vector<uint8_t>& dati) {
    AbbinamentoNoto.reset();
    if (FileStato.CartellaProgetto.empty()) {
        NessunRisultato();
        return 0;
    }
    const std::string cartella = FileStato.PercorsoCartella(CARTELLA_RISULTATI);
    const std::string percorso = cartella + NOME_FILE_RISULTATI;
    const std::string riserva = percorso + ".bak";
    const std::string percorsoAbbinamenti = cartella + NOME_FILE_ABBINAMENTI;
    // The record of the pairs tells the data's own results file by its
    // digest. Without it (a project saved before it existed) or with a
    // damaged one, a results file is the data's when its critical surface,
    // computed again from the data, has the factor it stored.
    const bool registro = Esiste(percorsoAbbinamenti);
    const std::vector<Abbinamento> abbinamenti =
        registro ? LeggiAbbinamenti(percorsoAbbinamenti) : std::vector<Abbinamento>{};
    const bool registroDanneggiato = registro && abbinamenti.empty();
    const uint64_t improntaDati = Impronta(dati);
    auto proprio = [&](const std::vector<uint8_t>& b) { return Contiene(abbinamenti, {improntaDati, Impronta(b)}); };
    const std::string avvisoRegistro =
        registroDanneggiato ? std::string(Testo("Il file che lega i risultati ai dati del lavoro (result.sig) è "
                                                "danneggiato. ",
                                                "The record that ties the results to the project's data (result.sig) "
                                                "is damaged. "))
                            : std::string();

    // The results file, then the copy that a save set aside and did not
    // finish replacing.
    struct Candidato {
        std::vector<uint8_t> byte;
        bool riserva = false;
    };
    std::vector<Candidato> candidati;
    {
        std::vector<uint8_t> b;
        if (Esiste(percorso) && LeggiFileIntero(percorso, b)) candidati.push_back({std::move(b), false});
        if (Esiste(riserva) && LeggiFileIntero(riserva, b)) candidati.push_back({std::move(b), true});
    }
    if (candidati.empty()) {
        NessunRisultato();
        ShowMessage(avvisoRegistro + Testo("Il file dei risultati manca: i risultati dell'analisi non sono stati letti.",
                                           "The results file is missing: the analysis results have not been read."));
        return 0;
    }
    // Results read and taken as the data's: the set-aside copy goes back
    // to its place.
    auto accettato = [&](const Candidato& c) {
        if (c.riserva) Rinomina(riserva, percorso);
        AbbinamentoNoto = Abbinamento{improntaDati, Impronta(c.byte)};
        return 1;
    };

    if (registro && !registroDanneggiato) {
        for (const Candidato& c : candidati) {
            if (!proprio(c.byte)) continue;
            BinReader r(c.byte.data(), c.byte.size());
            if (LeggiRisultati(r)) return accettato(c);
            NessunRisultato();
            MessaggioRisultatiDanneggiati();
            return 0;
        }
        // Results of other data are read only to tell them from a damaged
        // file, and dropped.
        const Candidato& c = candidati.front();
        BinReader r(c.byte.data(), c.byte.size());
        const bool sano = LeggiRisultati(r);
        NessunRisultato();
        if (sano)
            ShowMessage(Testo("I risultati dell'analisi presenti non appartengono ai dati del lavoro: non sono stati "
                              "letti.",
                              "The analysis results on disk do not belong to the project's data: they have not been "
                              "read."));
        else
            MessaggioRisultatiDanneggiati();
        return 0;
    }

    // Without a record to trust: the first file whose critical surface
    // agrees with the data (the set-aside copy only where the results file
    // does not).
    std::optional<ConfrontoCritica> discorde;
    for (const Candidato& c : candidati) {
        ConfrontoCritica confronto;
        BinReader r(c.byte.data(), c.byte.size());
        if (!LeggiRisultatiConfronto(r, &confronto)) {
            NessunRisultato();
            continue;
        }
        if (confronto.concorda) {
            if (registroDanneggiato) {
                ShowMessage(avvisoRegistro +
                            (confronto.confrontato
                                 ? Testo("I risultati presenti sono stati letti: ricalcolata con i dati, la superficie "
                                         "critica ha il coefficiente di sicurezza dei risultati.",
                                         "The results on disk have been read: computed again from the data, the "
                                         "critical surface has the safety factor of the results.")
                                 : Testo("I risultati presenti sono stati letti senza poterli confrontare con i dati.",
                                         "The results on disk have been read without a comparison with the data.")));
            }
            return accettato(c);
        }
        NessunRisultato();
        if (!discorde) discorde = confronto;
    }
    if (discorde)
        ShowMessage(avvisoRegistro + MessaggioNonCorrispondono(*discorde));
    else if (registroDanneggiato)
        ShowMessage(avvisoRegistro + Testo("Anche il file dei risultati è danneggiato: i risultati dell'analisi non "
                                           "sono stati letti.",
                                           "The results file is damaged too: the analysis results have not been "
                                           "read."));
    else
        MessaggioRisultatiDanneggiati();
    return 0;
}

namespace {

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
    AnalisiSismica = CoefficientiSismici.AgSuGSLV > 0 ? 1 : 0;

    const int m = OpzioniAnalisi.MetodoCorrente;
    if (n > 0 && AnalisiRicalcolaSuperficie) {
        const CerchioCritico& rec = SuperficiAnalizzate[SuperficieCorrente];
        // Only a factor the run computed is compared (status 1).
        auto calcolato = [&rec, m]() {
            return m >= 0 && m < NUMERO_METODI && rec.fs && rec.colonneFS > 0 && rec.stato[m] == 1;
        };
        confronto.confrontato = calcolato();
        if (confronto.confrontato) confronto.salvato = rec.fs[m][0];
        AnalisiRicalcolaSuperficie(SuperficieCorrente, m);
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
