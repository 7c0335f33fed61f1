// The project files: the data file "dati.dat" (and its copy "autosave.dat"
// written before every analysis) in the project folder, and the results file
// "result.res" in its "_analysis" sub-folder.
//
// Data file (little-endian, sections one after the other with no gaps):
//   1 header, 36 bytes: the format text "MM KAVRO ZUVUDURO 16" (28 bytes,
//     NUL-padded), int32 release of the writer, int32 reserved (copied from
//     the last header read)
//   2 int32 1                          3 general data, 6 x 64 bytes
//   4 unit settings, 8 int32           5 counts, 10 int32
//   6 extent, 6 doubles                7 analysis options, 500 bytes
//   8 seismic coefficients, 224        9 seismic site record, 416
//  10 static partial coefficients, 96 11 seismic partial coefficients, 96
//  12 calculation options, 48         13 exclusion conditions, 144
//  14 grid and view options, 181      15 report options, 886
//  16 soils, 865 bytes each           17 captions: int32 n, n x 280 bytes
//  18 drawing options, 380            19 drawing fonts, 384
//  20 accelerograms (when counted)    21 user failure surfaces
//  22 slope model
// Readers adapt to the release of the file: older releases hold shorter or
// differently padded forms of sections 7, 8, 12, 14 and 18 (see the
// readers below).
//
// Results file (no header; written and read with the data file, and tied to
// it by the record NOME_FILE_ABBINAMENTI beside it): header 96
// bytes, the analysed surfaces, the centre grid (when the header says so:
// Ny x Nx cells of 32 bytes, the counts of the analysis options), the ten
// enabled, run and analysed flags of the methods (3 x 40 bytes), ten method
// summaries (32 bytes each), the analysis extremes (72 bytes) and the saved
// error entries (28 bytes each, their count in the data file).
//
// Writing goes to a temporary file beside the target, every write checked,
// and replaces the old file only when all went well; a failure is reported
// and leaves the old files and the modified flag as they were. Reading
// checks every count against the bytes left and reads the whole project,
// data and results, into a state of its own that replaces the open project
// only then; a damaged file, or memory that runs short, is said in a
// message and the open project stays as it was.
//
// Large results (BYTE_FILE_LUNGO and more) are written and read as a long
// work (LavoroLungo, Pl_avanzamento.h), with its bar and its stop: the
// records a step at a time between which the events go through, the
// files' reading, writing, synchronisation and removal on a thread beside
// it. A stop leaves what an open or a save would replace as it was: the
// project open, and every file on disk.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Dati.h"
#include "Ze_msg.h"

class BinWriter;
class BinReader;
class LavoroLungo;

// The release this program writes, and the format texts.
constexpr int32_t RELEASE_FILE_DATI = 20231027;
constexpr const char* TESTO_FORMATO_DATI = "MM KAVRO ZUVUDURO 16";
constexpr int DIMENSIONE_INTESTAZIONE_DATI = 36;
constexpr int DIMENSIONE_TESTO_FORMATO = 28;

// File names inside the project folder.
constexpr const char* NOME_FILE_DATI = "dati.dat";
constexpr const char* NOME_FILE_AUTOSALVATAGGIO = "autosave.dat";
constexpr const char* NOME_FILE_RISULTATI = "result.res";
constexpr const char* CARTELLA_RISULTATI = "_analysis";
// Beside the results file: which data file each results file was written
// with (digests of both), so that results are shown only with their own
// data.
constexpr const char* NOME_FILE_ABBINAMENTI = "result.sig";

// The header buffer: the header of the data file read last (the program's
// own before any file was read, and after every write).
struct RecordIntestazioneDati {
    std::string Testo = TESTO_FORMATO_DATI;
    int32_t Release = RELEASE_FILE_DATI;
    int32_t Riservato = 0;
};
extern RecordIntestazioneDati IntestazioneDati;

// The release now in the header buffer.
int32_t ReleaseFileDati();

// Results an open left on disk without taking them (not matched to the
// data, damaged, not wanted by the read options, or a file that could not
// be read): the project folder they are in and the count of error entries
// the data file gave them. They stay reachable: a save without results of
// its own keeps them as they are and writes a data file that still counts
// them, so that a later open looks at them again (a "Salva con nome" takes
// them along); new results replace them only once the user agreed. Part of
// the project's state (StatoProgetto): an open sets it, a new project has
// none.
struct RecordRisultatiRimasti {
    std::string cartella;  // empty: none
    int32_t errori = 0;
};
extern RecordRisultatiRimasti RisultatiRimasti;
// The files of those results in their folder (the results file, the copy a
// save set aside, the record of the pairs), as paths inside the project
// folder ("_analysis/result.res"); none when there are no such results.
std::vector<std::string> FileRisultatiRimasti();

// ---------------------------------------------------------------------------
// Whole files.

// Writes "dati.dat" (autosave 0) or "autosave.dat" (1) in the project folder
// and, when results are present, "_analysis/result.res" with the record of
// its pair (NOME_FILE_ABBINAMENTI); clears the
// modified flag. 1 on success; 0 after a message (in the current language)
// when a file could not be written, the old files then unchanged; memory
// that runs short (a C allocation refused among them) is said as such.
// Without a project folder an autosave answers 0 silently. Results an
// open left unread in the folder (RisultatiRimasti) stay: without results
// the data file counts them; results of the project replace them only
// when the user agrees to the question, else 0 with nothing written. Within
// a long work the save goes in its steps; otherwise large results make it
// one of its own (LavoroSalvataggio). -1, nothing said, when that work was
// not to go on (the user stopped it): the old files unchanged, the
// modified flag too.
int SalvaDati(int autosave);

// While it lives, the messages of a save name the files of the folder
// `scritta` (where a "Salva con nome" makes the project folder, beside its
// place) as those of the folder `mostrata` (the one it becomes).
class NomiNeiMessaggi {
public:
    NomiNeiMessaggi(const std::string& scritta, const std::string& mostrata);
    ~NomiNeiMessaggi();
    NomiNeiMessaggi(const NomiNeiMessaggi&) = delete;
    NomiNeiMessaggi& operator=(const NomiNeiMessaggi&) = delete;
};

// Files of at least this many bytes are written and read as a long work.
constexpr uint64_t BYTE_FILE_LUNGO = uint64_t{4} << 20;
// The gate of a save ("Salvataggio del lavoro in corso") when the project's
// results make it a long work and no work runs; null otherwise.
std::unique_ptr<LavoroLungo> LavoroSalvataggio();

// 1 when the file exists and carries the current header; otherwise 0 after
// the message ("File inesistente", the conversion note for the formats 11,
// 12 and 14, "File dati non valido"). The file's header stays in the header
// buffer. A file the memory leaves unopened throws std::bad_alloc.
int VerificaFileDati(const std::string& percorso);

// Opens the project of the project folder (FileStato), or the given path
// itself as the data file when the folder holds none (legacy 1). A folder
// found only under the current directory is used after the user agreed. The
// data file and its results (see NOME_FILE_ABBINAMENTI) are read whole into a
// state of their own, which replaces the open project only then. The data and
// the results read are those of one save: when, once both are read, the data
// file at its name is no longer the one read (another entry, or other bytes:
// a save completed meanwhile), the project is read again, at most three times
// in all. 1 when the project was read: then missing sub-folders are made,
// and, only while no save of the project folder is under way nor can start in
// another running program (StatusFile::RimuoviAvanziSalvataggio), the copy of
// its results a save set aside comes back to its place when it was the one
// read and the data file still holds the data they were saved with (by its
// digest), and the stale temporary files of the project's own files (a write
// cut short: none that a running program holds) go. 0 otherwise, after a
// message (or when the user declined), also when the memory runs short at any
// step ("Memoria insufficiente"), when a save completed under every reading
// ("Il lavoro è cambiato su disco mentre veniva aperto ...") and when a
// reading that has something to say of the results ends while another program
// saves the project (its files may have been met half-way; said as at the
// start, StatusFile::RiprendiCartellaLavoro): the open project, the project
// folder, the header buffer and every file on disk are then as they were.
// Within a long work the open goes in its steps; otherwise a large results
// file (BYTE_FILE_LUNGO) makes it one of its own ("Apertura del lavoro in
// corso"). When that work is not to go on (the user stopped it) the answer is
// 0 with nothing said, everything as it was.
int LeggiDati(const std::string& percorso, int& legacy);
// Says, in the current language, that the memory ran short for opening a
// project: it was not opened, the previous one is still open.
void MessaggioMemoriaApertura();
// The same for a save: the project was not saved, the previous one is
// still on disk. Neither throws, whatever the memory left.
void MessaggioMemoriaSalvataggio();

// The whole data file in memory (sections 1 to 22 of the current state with
// the current header); 1 when every record was written.
int ScriviDatiProgetto(BinWriter& w);
// Reads a whole data file (its bytes in memory) into the project state as
// LeggiDati does, without the results file (the project is left without
// results) and without the messages: the header must be the current one,
// and the state is replaced only when every section was read. 1 on
// success; 0 with the state and the header buffer untouched. Without
// memory it throws std::bad_alloc, the state untouched too.
int LeggiDatiProgetto(const std::vector<uint8_t>& dati);

// The results file in memory; 1 when every record was written. 0 for
// results the reader would refuse (a record out of its ranges), nothing
// of them worth keeping. Within a long work the records go a step at a
// time, and 0 answers as well that the work is not to go on.
int ScriviRisultati(BinWriter& w, LavoroLungo* lavoro = nullptr);
// Reads the results file from memory with the release in the header buffer
// into the results of the project state (replacing them), then rebuilds the
// view of the current surface. 1 on success; 0 on a short or damaged file,
// the project's results then as they were. Without memory it throws
// std::bad_alloc, the results as they were too.
int LeggiRisultati(BinReader& r);
// After results were read: the critical surface becomes current, the working
// profile, the water and seismic flags are rebuilt and the current surface is
// sliced and computed again (through the analysis hook below).
void RipristinaSuperficieCorrente();

// The analysis engine's part in reading results; the analysis unit sets
// these at start-up (null: the step is skipped).
//   AnalisiAbilitaMetodi: sets MetodiAbilitati from the model and options.
//   AnalisiAggiornaEstremiFS: the grid's extremes for a method; within a
//   long work (not null) in its steps, false when it is not to go on.
//   AnalisiRicalcolaSuperficie: slices the analysed surface and computes its
//   safety factor in detail with the method; false when it did not (the
//   data give no slices of it), the record then as it was.
extern void (*AnalisiAbilitaMetodi)();
extern bool (*AnalisiAggiornaEstremiFS)(int metodo, LavoroLungo* lavoro);
extern bool (*AnalisiRicalcolaSuperficie)(int superficie, int metodo);
// What the analysis keeps beside the current slices (StrisceCorrenti): the
// record they were cut from and the water thrusts on the end faces. An open
// exchanges it with the rest of the state it replaces through the hook,
// which the analysis sets (null: nothing kept).
struct StatoStrisceCorrenti {
    int superficie = -1;
    double spintaValle = 0.0;
    double spintaMonte = 0.0;
    PuntoR puntoValle;
    PuntoR puntoMonte;
};
extern void (*AnalisiScambiaStrisce)(StatoStrisceCorrenti& stato);

// The record of the pairs (NOME_FILE_ABBINAMENTI) that names the data file
// and the results file of these bytes as a pair, alone: what a save writes
// beside them in a folder without a record.
std::vector<uint8_t> RecordAbbinamento(const std::vector<uint8_t>& dati, const std::vector<uint8_t>& risultati);

// The report's path: the project folder, "_relazione", and the file part of
// the name (after its last "/" or "\") with ".rtf" added ("x.rtf" gives
// "x.rtf.rtf"). Empty when the project folder or the file part is empty.
std::string PercorsoRelazione(const std::string& cartellaProgetto, const std::string& nomeFile);

// ---------------------------------------------------------------------------
// Validity of the records whose values the readers check (indices into the
// program's tables, counts that drive allocations). The data-file reader,
// the text import and the writer share them: a record the reader would
// refuse is neither imported nor written.
bool ContatoriLavoroValidi(const RecordContatoriLavoro& c);
// Corners and sizes finite and within ESTENSIONE_MASSIMA metres of the
// origin (the drawings turn them into integer device units).
constexpr double ESTENSIONE_MASSIMA = 1e7;
bool EstensioneValida(const RecordEstensione& e);
// The analysis options the data file's reader takes, and the writer
// writes: indices of the program's tables and the slice setting. The counts
// of the search drive nothing as a project is opened: a count out of its
// field's range, above it as below, is opened and listed by the data check
// (U_controllolimiti.h), and refused by the analysis's (RicercaNonValida).
bool OpzioniAnalisiLeggibili(const RecordOpzioniAnalisi& o);
// The same with the counts of the search within what the settings take:
// what the text import takes, naming the count it refuses.
bool OpzioniAnalisiValide(const RecordOpzioniAnalisi& o);
// The counts of the search as the settings of the failure surfaces take
// them at most: nodes of the grid of centres a side, radius increments,
// subdivisions of the two ranges of ends. Their products are the circles
// tried: more would pass any count the analysis can hold. Fewer than one
// generate nothing.
constexpr int PUNTI_MAGLIA_MASSIMI = 500;
constexpr int INCREMENTI_RAGGIO_MASSIMI = 500;
constexpr int SUDDIVISIONI_MASSIME = 100;
// The message naming the first count above its most, in the current
// language; empty when none is.
std::string RicercaNonValida(const RecordOpzioniAnalisi& o);
// The slice setting: the width finite, the mode 0 or 1, and the setting in
// use within its range (width LARGHEZZA_STRISCE_MINIMA to _MASSIMA metres,
// count NUMERO_STRISCE_MINIMO to _MASSIMO). The message naming the field
// and its range in the current language, or empty when valid.
constexpr double LARGHEZZA_STRISCE_MINIMA = 0.1;
constexpr double LARGHEZZA_STRISCE_MASSIMA = 20.0;
constexpr int NUMERO_STRISCE_MINIMO = 5;
constexpr int NUMERO_STRISCE_MASSIMO = 999;
std::string StrisceNonValide(const RecordOpzioniAnalisi& o);
// The values of a soil or rock record the analysis can take: every number
// finite, unit weights above 0, cohesions, compressive strengths and the
// intact-rock constant not below 0, friction angles from 0 to below 90
// degrees. The name of the first field that is not, in the current
// language, or null.
const char* CampoTerrenoNonValido(const RecordTerreno& t);
// "Terreno 2 "Sabbia": <field> non ammesso (<value>)" in the current
// language, for the soil of index i (from 0) and the field found above.
std::string MessaggioTerrenoNonValido(int i, const RecordTerreno& t);
bool CoefficientiSismiciValidi(const RecordCoefficientiSismici& c);
// The name, in the current language, of the first record of the project
// state that the data-file reader would refuse; null when every one is
// accepted. ScriviDatiProgetto refuses to write such a state.
const char* RecordProgettoNonValido();

// Validity of what a results file holds, checked before its results replace
// the project's, and by the writer, which writes no results the reader
// would refuse: every value finite (the analysis stores no other: what is
// not finite is zeroed as a surface is computed); counts not negative (the
// surfaces computed may be more than the records kept, of which a run may
// keep one a group); every surface index inside the n
// records read, or -1 where none is named (the summary of an analysed
// method with surfaces computed names two of them; one with none may keep
// its 0); codes, statuses and flags among those the program gives (a run's
// stop among them: CodiceInterruzioneValido), each method's factor of a
// surface one its status holds and the method gives (U_statisuperficie.h),
// and a surface's number and group within the table (RECORD_PER_GRUPPO_
// MASSIMI).
//
// What a record of an analysed surface is checked against: the records of
// the file, the centre grid it holds (its counts; 0 when it holds none: a
// cell is then at most a node of the largest grid a search takes) and the
// section's extent. A surface lies near the section: its points within
// the extent grown on every side by MARGINE_ESTENSIONE_RISULTATI times its
// larger side (and at least MARGINE_MINIMO_RISULTATI metres), a circle's
// radius no longer than that box is wide and high.
struct LimitiRisultati {
    int superfici = 0;
    int righeMaglia = 0;
    int colonneMaglia = 0;
    RecordEstensione estensione;
};
// A record's number (its place in the run's table as the run made it) and
// its group (the number of another) are fewer than this many times the
// records the table keeps: the group filter keeps at least one record of
// each group, and a group holds at most the ten copies of a geometry that
// the design code's cases, vertical directions, limit states and static
// copies make, with the tension-crack variant of each; a table that was not
// filtered keeps the numbers below its count.
constexpr int RECORD_PER_GRUPPO_MASSIMI = 20;
constexpr double MARGINE_ESTENSIONE_RISULTATI = 10.0;
constexpr double MARGINE_MINIMO_RISULTATI = 100.0;
// The limits of the results of the project state, with the grid the
// writer stores (see ScriviRisultati).
LimitiRisultati LimitiRisultatiProgetto(bool maglia);
bool SuperficieAnalizzataValida(const CerchioCritico& c, const LimitiRisultati& limiti);
bool IntestazioneRisultatiValida(const RecordIntestazioneRisultati& h);
bool RiepilogoRisultatiValido(const RecordRiepilogoMetodo& m, int superfici, bool analizzato);
// The three rows of the methods' flags (enabled, run, analysed): 0 or 1.
bool FlagMetodiValidi(const int32_t* abilitati, const int32_t* eseguiti, const int32_t* analizzati);
bool EstremiAnalisiValidi(const RecordEstremiAnalisi& e);
bool CellaMagliaValida(const CellaMaglia& c);

// ---------------------------------------------------------------------------
// Field lists that the data file and the text import of the older projects
// share (the text holds these fields in the same order). s is a stream with
// I32 and F64 (BinWriter, BinReader, a text reader).

inline constexpr auto CampiUnita = [](auto& s, auto& u) {
    for (auto* v : {&u.Lunghezza1, &u.Lunghezza2, &u.Lunghezza3, &u.Forza1, &u.Forza2, &u.Pressione1,
                    &u.Pressione2, &u.Angolo})
        s.I32(*v);
};

inline constexpr auto CampiEstensione = [](auto& s, auto& e) {
    for (auto* v : {&e.Origine.x, &e.Origine.y, &e.Estremo.x, &e.Estremo.y, &e.Larghezza, &e.Altezza}) s.F64(*v);
};

// The calculation options in the order of the file; the older releases
// stop after the sixth or the eighth, the text form after the tenth.
template <class R>
auto CampiCalcolo(R& o) {
    return std::array{&o.CasoPC,          &o.CasoA2M2,       &o.TipoVerifica,         &o.SismaVersoAlto,
                      &o.SismaVersoBasso, &o.SoloSuperficieMinima, &o.CalcoloStatico, &o.CorreggiTensionCrack,
                      &o.M2SuRocce,       &o.CalcoloSismico, &o.RiservatoA,           &o.RiservatoB};
}
constexpr size_t CAMPI_CALCOLO_TESTO = 10;

// ---------------------------------------------------------------------------
// Sections. Writers answer the writer's Ok(); readers answer 1, or 0 on a
// short or damaged section (the record then unspecified: read into a
// scratch record and assign on success). Readers take the release of the
// file being read (by default the one in the header buffer).

int ScriviDatiGenerali(const RecordDatiGenerali& d, BinWriter& w);
int LeggiDatiGenerali(RecordDatiGenerali& d, BinReader& r);
int ScriviUnita(const RecordUnita& u, BinWriter& w);
int LeggiUnita(RecordUnita& u, BinReader& r);
int ScriviContatoriLavoro(const RecordContatoriLavoro& c, BinWriter& w);
int LeggiContatoriLavoro(RecordContatoriLavoro& c, BinReader& r);
int ScriviEstensione(const RecordEstensione& e, BinWriter& w);
int LeggiEstensione(RecordEstensione& e, BinReader& r);

// Release rules: up to 20131217 the first fields are two int32 (v, m: soil
// analysis v and rock criterion 0 for v < 2, soil analysis 0 and rock
// criterion v - 2 otherwise; m the method), the surface kinds field holds a
// kind index and the search criterion is absent (0); up to 20140701 three
// single bytes; before 20140327 the generic-search switches and points are
// absent (taken from the circle ones); before 20140408 the tolerance and
// the reserved bytes are absent (tolerance 0.00001).
int ScriviOpzioniAnalisi(const RecordOpzioniAnalisi& o, BinWriter& w);
int LeggiOpzioniAnalisi(RecordOpzioniAnalisi& o, BinReader& r, int release = ReleaseFileDati());
// Up to 20180225 the section ends after its first 128 bytes (beta of the
// excavation front SLV 0.38); up to 20190617 after 144; in both cases the
// SLD block is absent and its first nine values are 0.
int ScriviCoefficientiSismici(const RecordCoefficientiSismici& c, BinWriter& w);
int LeggiCoefficientiSismici(RecordCoefficientiSismici& c, BinReader& r, int release = ReleaseFileDati());
int ScriviCoefficientiParziali(const RecordCoefficientiParziali& c, BinWriter& w);
int LeggiCoefficientiParziali(RecordCoefficientiParziali& c, BinReader& r);
// Up to 20131217 six int32 (static calculation 0); up to 20140401 eight
// (M2 on rocks 0); before 20180226 the seismic calculation becomes 1.
int ScriviOpzioniCalcolo(const RecordOpzioniCalcolo& o, BinWriter& w);
int LeggiOpzioniCalcolo(RecordOpzioniCalcolo& o, BinReader& r, int release = ReleaseFileDati());
// Before 20230126 the safety-factor limit becomes 10.0.
int ScriviCondizioniEsclusione(const RecordCondizioniEsclusione& c, BinWriter& w);
int LeggiCondizioniEsclusione(RecordCondizioniEsclusione& c, BinReader& r, int release = ReleaseFileDati());
// Up to 20131217 the padded 192-byte form; up to 20191111 the last two int32
// are absent; in both cases the safety factor with interventions becomes 0
// and the no-red switch keeps its value.
int ScriviOpzioniGriglia(const RecordOpzioniGriglia& o, BinWriter& w);
int LeggiOpzioniGriglia(RecordOpzioniGriglia& o, BinReader& r, int release = ReleaseFileDati());
// Before 20131218 the padded 384-byte form.
int ScriviOpzioniDisegno(const RecordOpzioniDisegno& o, BinWriter& w);
int LeggiOpzioniDisegno(RecordOpzioniDisegno& o, BinReader& r, int release = ReleaseFileDati());
int ScriviFontDisegno(const RecordFontDisegno& f, BinWriter& w);
int LeggiFontDisegno(RecordFontDisegno& f, BinReader& r, int release = ReleaseFileDati());
// A LOGFONTA image of 60 bytes.
void ScriviLogFont(const LOGFONT& f, BinWriter& w);
bool LeggiLogFont(LOGFONT& f, BinReader& r);

// Results-file records.
int ScriviIntestazioneRisultati(const RecordIntestazioneRisultati& h, BinWriter& w);
int LeggiIntestazioneRisultati(RecordIntestazioneRisultati& h, BinReader& r);
int ScriviRiepilogoMetodo(const RecordRiepilogoMetodo& m, BinWriter& w);
int LeggiRiepilogoMetodo(RecordRiepilogoMetodo& m, BinReader& r);
int ScriviEstremiAnalisi(const RecordEstremiAnalisi& e, BinWriter& w);
int LeggiEstremiAnalisi(RecordEstremiAnalisi& e, BinReader& r);
int ScriviCellaMaglia(const CellaMaglia& c, BinWriter& w);
int LeggiCellaMaglia(CellaMaglia& c, BinReader& r);
