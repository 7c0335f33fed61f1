// The settings of the main window kept between runs: the binary settings
// file "vornL.ini" (28 bytes: language index, background record, window
// colour; then, when a theme was chosen or the analysis threads were set,
// the theme's name in a 32-byte field; then, when the threads were set,
// their number in 4 bytes) and
// the recent-files list "vorn16.rfi" (one project path per line, newest
// first, at most 16), both in the user's configuration folder; the painted
// background's bands; and the version label of the program.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Pl_types.h"
#include "U_versione.h"

// The background of the main window, 20 bytes little-endian.
struct RecordGradiente {
    int32_t ColoreIniziale = 0xA07800;
    int32_t ColoreFinale = 0xFFFFFF;
    int32_t Direzione = 0;    // 0 horizontal, 1 vertical (painting uses the low byte)
    int32_t Bande = 1;        // 1 to 100
    int32_t ApplicaBarra = 0; // 1: the tool bar takes the same colours and direction
};

constexpr int DIMENSIONE_GRADIENTE = 20;
constexpr int DIMENSIONE_IMPOSTAZIONI = 28;
constexpr int DIMENSIONE_NOME_TEMA = 32;  // the theme's name after the 28 bytes, NUL-padded
constexpr int DIMENSIONE_THREAD = 4;     // the analysis threads after the theme's field
constexpr int MASSIMO_THREAD_ANALISI = 256;
constexpr int MASSIMO_FILE_RECENTI = 16;
inline const char* const NOME_FILE_IMPOSTAZIONI = "vornL.ini";
inline const char* const NOME_FILE_RECENTI = "vorn16.rfi";

// The content of the settings file.
struct Impostazioni {
    int32_t Lingua = 0;
    RecordGradiente Gradiente;
    int32_t ColoreFinestra = 0xA37600;
    std::string Tema;  // the application's theme; empty: the platform's own look
    int32_t ThreadAnalisi = 0;  // threads of the analysis, 0 one per core
};

// The theme the application wears (empty: the platform's own look), stored
// with the settings.
extern std::string TemaApplicazione;

// Reads the settings file. 1 when it was read whole; 0 when it is missing
// (the record is untouched); -1 when it exists but is short or cannot be
// read (the record is untouched). A band count outside 1..100 is brought
// within it and a language index other than 0 or 1 reads as 0. A file of
// exactly 28 bytes has no theme; one without the threads' field gives 0
// (one per core), and a number outside 0..256 reads as 0.
int LeggiImpostazioni(const std::string& percorso, Impostazioni& imp);
// Writes the 28 bytes, the theme's field when there is a theme or a thread
// count (empty: NUL bytes), and the thread count when it is not 0; 1 when
// all were written.
int ScriviImpostazioni(const std::string& percorso, const Impostazioni& imp);
// The language index held by the file's first four bytes: 0 or 1; -1 when
// the file is missing, shorter than four bytes or holds another value.
int LeggiLinguaImpostazioni(const std::string& percorso);

// Reads the recent-files list: one path per line (LF or CRLF), blank lines
// skipped, at most 16 kept. False when the file is missing or cannot be read
// (the list is then left empty).
bool LeggiFileRecenti(const std::string& percorso, std::vector<std::string>& lista);
// Writes the list, one path per line, through a temporary file renamed over
// the old one. True when written.
bool ScriviFileRecenti(const std::string& percorso, const std::vector<std::string>& lista);
// Puts a path at the top of the list: an entry with exactly the same path is
// removed first (paths that differ only in letter case are different files
// here), and the list keeps at most 16 entries.
void MettiInCimaRecenti(std::vector<std::string>& lista, const std::string& percorso);

// The bands of the background on a client area of w × h: n bands of the
// integer step along the direction (0 across, 1 down); the remainder at the
// far edge belongs to no band; another direction gives n empty bands. A
// count below 1 counts as 1.
std::vector<TRect> CalcolaBande(const RecordGradiente& g, int w, int h);

// The program's own release number.
constexpr int32_t RELEASE_SOFTWARE = ReleaseSoftwareVorn;
// The version label of a release number ("16.01 C" for 20231027); the empty
// text for a release not in the table.
std::string VersioneDaRelease(int32_t release);
// The label of the program's own release.
std::string VersioneProgramma();

// The folder of the settings and of the recent-files list: the platform's
// place for an application's configuration ($XDG_CONFIG_HOME/vorn, else
// ~/.config/vorn), or the folder set by ImpostaCartellaConfigurazione.
std::string CartellaConfigurazione();
// Sets the folder (tests point it at a scratch folder); the empty text gives
// the platform's place back.
void ImpostaCartellaConfigurazione(const std::string& cartella);
// The path of a file of the configuration folder.
std::string PercorsoConfigurazione(const char* nome);
// Creates the configuration folder when missing; true when it exists.
bool CreaCartellaConfigurazione();

// The directory part of a path, without the trailing separator.
std::string CartellaDiPercorso(const std::string& percorso);
