/*
 * Keeps the program's settings and its list of recent files on disk, and works out the folder they
 * belong in. The settings are a binary record with optional fields at its end, the recent files
 * are plain lines of text, and both are written through ScriviFileSicuro. The readers and writers
 * take a full path, which a caller can build with PercorsoConfigurazione. The folder is worked out
 * afresh at each request, so ImpostaCartellaConfigurazione must run before the paths that should
 * follow it are asked for. Two independent helpers compute the gradient's bands and the version
 * label of a release.
 */
#include "U_configurazione.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "U_statusfile.h"
#include "Ze_stream.h"

namespace fs = std::filesystem;

std::string TemaApplicazione;

namespace {

// Empty means that no folder was imposed and the environment decides.
std::string CartellaImposta;

// The settings file: the language, the window gradient, the window colour.
template <class S, class I>
void CampiImpostazioni(S& s, I& imp) {
    // The same list serves BinReader and BinWriter, so the order of these calls is the file's
    // layout for both. Lingua must stay first: LeggiLinguaImpostazioni reads just the first four
    // bytes.
    s.I32(imp.Lingua);
    s.I32(imp.Gradiente.ColoreIniziale);
    s.I32(imp.Gradiente.ColoreFinale);
    s.I32(imp.Gradiente.Direzione);
    s.I32(imp.Gradiente.Bande);
    s.I32(imp.Gradiente.ApplicaBarra);
    s.I32(imp.ColoreFinestra);
}

}  // namespace

// Answers 1 when read, 0 when there is no file, and -1 when it cannot be opened or is too short.
// imp changes only on 1, since the fields are first gathered in a local record.
int LeggiImpostazioni(const std::string& percorso, Impostazioni& imp) {
    std::error_code ec;
    if (!fs::exists(percorso, ec)) return 0;
    std::FILE* f = std::fopen(percorso.c_str(), "rb");
    if (!f) return -1;
    // Room for the longest form of the file; the number of bytes read then tells which optional
    // fields are present.
    unsigned char buf[DIMENSIONE_IMPOSTAZIONI + DIMENSIONE_NOME_TEMA + DIMENSIONE_THREAD];
    const size_t letti = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    if (letti < DIMENSIONE_IMPOSTAZIONI) return -1;
    BinReader r(buf, letti);
    Impostazioni letto;
    CampiImpostazioni(r, letto);
    if (!r.Ok()) return -1;
    // A theme field cut short is no theme; a thread field cut short, the
    // default.
    if (letti >= DIMENSIONE_IMPOSTAZIONI + DIMENSIONE_NOME_TEMA) r.Testo(letto.Tema, DIMENSIONE_NOME_TEMA);
    if (letti == sizeof buf) letto.ThreadAnalisi = r.I32();
    // Values out of range are repaired rather than refused: a bad thread count becomes 0, a
    // language other than 1 becomes 0, and the bands are held within 1 to 100, so 0 gives 1 and
    // 250 gives 100.
    if (letto.ThreadAnalisi < 0 || letto.ThreadAnalisi > MASSIMO_THREAD_ANALISI) letto.ThreadAnalisi = 0;
    if (letto.Lingua != 1) letto.Lingua = 0;
    if (letto.Gradiente.Bande < 1) letto.Gradiente.Bande = 1;
    if (letto.Gradiente.Bande > 100) letto.Gradiente.Bande = 100;
    imp = letto;
    return 1;
}

int ScriviImpostazioni(const std::string& percorso, const Impostazioni& imp) {
    BinWriter w;
    CampiImpostazioni(w, imp);
    const bool thread = imp.ThreadAnalisi != 0;
    // The reader finds the thread count by its position after the theme, so a count to be saved
    // forces the theme field out even when the theme is empty. With neither, the file ends after
    // the fixed fields.
    if (!imp.Tema.empty() || thread) w.Testo(imp.Tema, DIMENSIONE_NOME_TEMA);
    if (thread) w.I32(imp.ThreadAnalisi);
    const auto& dati = w.Buffer();
    return ScriviFileSicuro(percorso, dati.data(), dati.size());
}

int LeggiLinguaImpostazioni(const std::string& percorso) {
    std::FILE* f = std::fopen(percorso.c_str(), "rb");
    if (!f) return -1;
    unsigned char buf[4];
    const size_t letti = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    if (letti != sizeof buf) return -1;
    BinReader r(buf, sizeof buf);
    const int32_t lingua = r.I32();
    // Stricter than LeggiImpostazioni: a stored 2 gives -1 here, while there it is read as 0.
    return lingua == 0 || lingua == 1 ? lingua : -1;
}

bool LeggiFileRecenti(const std::string& percorso, std::vector<std::string>& lista) {
    lista.clear();
    std::ifstream in(percorso, std::ios::binary);
    if (!in) return false;
    std::string riga;
    while (std::getline(in, riga)) {
        // The file is opened in binary mode, so the carriage return of a CRLF line ending is still
        // there and would become part of the path.
        if (!riga.empty() && riga.back() == '\r') riga.pop_back();
        if (riga.find_first_not_of(" \t") == std::string::npos) continue;
        lista.push_back(riga);
        if (static_cast<int>(lista.size()) == MASSIMO_FILE_RECENTI) break;
    }
    // Reaching the end of the file does not set bad(), so only a real read error discards the
    // lines already gathered.
    if (in.bad()) {
        lista.clear();
        return false;
    }
    return true;
}

bool ScriviFileRecenti(const std::string& percorso, const std::vector<std::string>& lista) {
    std::string testo;
    for (const auto& p : lista) testo += p + '\n';
    return ScriviFileSicuro(percorso, testo.data(), testo.size()) == 1;
}

// Paths are compared as exact text, so two spellings of one file remain two entries. With A, B, C
// in the list, C gives C, A, B; a new path beyond the limit pushes out the last one.
void MettiInCimaRecenti(std::vector<std::string>& lista, const std::string& percorso) {
    for (auto it = lista.begin(); it != lista.end();) {
        if (*it == percorso)
            it = lista.erase(it);
        else
            ++it;
    }
    lista.insert(lista.begin(), percorso);
    while (static_cast<int>(lista.size()) > MASSIMO_FILE_RECENTI) lista.pop_back();
}

std::vector<TRect> CalcolaBande(const RecordGradiente& g, int w, int h) {
    const int n = g.Bande < 1 ? 1 : g.Bande;
    std::vector<TRect> bande(static_cast<size_t>(n));
    // Only the low byte counts: 0 sets the bands side by side, 1 stacks them, and any other value
    // leaves the n rectangles as constructed.
    const int direzione = g.Direzione & 0xFF;
    if (direzione == 0) {
        // The division is whole, so the bands are equal and meet edge to edge: a width of 100 with
        // 3 bands gives 0 to 33, 33 to 66 and 66 to 99.
        const int passo = w / n;
        for (int i = 0; i < n; ++i) bande[static_cast<size_t>(i)] = TRect(i * passo, 0, (i + 1) * passo, h);
    } else if (direzione == 1) {
        const int passo = h / n;
        for (int i = 0; i < n; ++i) bande[static_cast<size_t>(i)] = TRect(0, i * passo, w, (i + 1) * passo);
    }
    return bande;
}

// Matches the exact number, never the nearest one; a release that is not in the table gives an
// empty string.
std::string VersioneDaRelease(int32_t release) {
    struct Voce {
        const char* etichetta;
        std::vector<int32_t> release;
    };
    static const Voce tabella[] = {
        {"10.01a", {20070821, 20071204, 20080107, 20080218}},
        {"11.01a", {20080616}},
        {"11.01b", {20081007}},
        {"11.02a", {20081023}},
        {"11.02b", {20081212}},
        {"11.02c", {20090318}},
        {"11.03a", {20090406, 20090717, 20101119, 20110910}},
        {"11.03b", {20130829, 20130924}},
        {"12.01a", {20131218, 20140203, 20140327, 20140402, 20140407, 20140408, 20140409, 20140702, 20150228}},
        {"12.01b", {20160215, 20160323}},
        {"12.01c", {20160331}},
        {"12.10a", {20170322, 20170421, 20170711, 20180123}},
        {"14.01a", {20180226, 20180327, 20180328}},
        {"14.01b", {20180424, 20180427, 20180509, 20180627}},
        {"14.01c", {20181215}},
        {"14.01 C", {20190118, 20190221}},
        {"14.02 A", {20190618, 20190627, 20190712, 20191031, 20191112}},
        {"14.02 B", {20191115, 20191130, 20200114}},
        {"16.01 A", {20200921, 20210119, 20210215, 20210302, 20210315, 20210409, 20220315}},
        {"16.01 B", {20221018, 20230120}},
        {"16.01 C", {20230126, 20230224, 20230324, 20230810, 20231005, 20231027}},
    };
    for (const auto& v : tabella)
        for (int32_t r : v.release)
            if (r == release) return v.etichetta;
    return std::string();
}

// RELEASE_SOFTWARE needs its own entry in the table above, otherwise the program's version is
// empty.
std::string VersioneProgramma() { return VersioneDaRelease(RELEASE_SOFTWARE); }

std::string CartellaConfigurazione() {
    if (!CartellaImposta.empty()) return CartellaImposta;
    // The XDG base directories: a relative $XDG_CONFIG_HOME is ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "vorn").string();
    const char* casa = std::getenv("HOME");
    if (casa && casa[0] != '\0') return (fs::path(casa) / ".config" / "vorn").string();
    std::error_code ec;
    // Last resort when neither variable is usable; the error code keeps a failure from throwing.
    return fs::current_path(ec).string();
}

void ImpostaCartellaConfigurazione(const std::string& cartella) { CartellaImposta = cartella; }

std::string PercorsoConfigurazione(const char* nome) { return (fs::path(CartellaConfigurazione()) / nome).string(); }

bool CreaCartellaConfigurazione() {
    std::error_code ec;
    const fs::path c(CartellaConfigurazione());
    fs::create_directories(c, ec);
    // create_directories also answers false when the folder already exists, so the result comes
    // from looking at the folder itself.
    return fs::is_directory(c, ec);
}

// A bare file name gives an empty string; the size test keeps the root, so "/a.txt" gives "/".
std::string CartellaDiPercorso(const std::string& percorso) {
    std::string c = fs::path(percorso).parent_path().string();
    while (c.size() > 1 && c.back() == '/') c.pop_back();
    return c;
}
