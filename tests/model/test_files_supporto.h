// Helpers of the project-file tests: a temporary project folder as the
// project folder of FileStato, the projects of a workflow test side by side,
// byte access to files, and the fixed offsets of the data file's sections.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "CartellaTemporanea.h"
#include "Dati.h"
#include "FinestraScelta.h"
#include "LavoroIsolato.h"
#include "RegistroMessaggi.h"
#include "U_errori.h"
#include "U_lavoro.h"
#include "U_statusfile.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"

namespace fs = std::filesystem;

// Offsets of the sections before the soils (they do not depend on the data).
constexpr size_t SEZ_DATI_GENERALI = 40;
constexpr size_t SEZ_UNITA = 424;
constexpr size_t SEZ_CONTATORI = 456;
constexpr size_t SEZ_ESTENSIONE = 496;
constexpr size_t SEZ_OPZIONI_ANALISI = 544;
constexpr size_t SEZ_COEFF_SISMICI = 1044;
constexpr size_t SEZ_GELVOA = 1268;
constexpr size_t SEZ_PARZIALI_STATICI = 1684;
constexpr size_t SEZ_PARZIALI_SISMICI = 1780;
constexpr size_t SEZ_OPZIONI_CALCOLO = 1876;
constexpr size_t SEZ_ESCLUSIONE = 1924;
constexpr size_t SEZ_GRIGLIA = 2068;
constexpr size_t SEZ_RELAZIONE = 2249;
constexpr size_t SEZ_TERRENI = 3135;

inline std::vector<uint8_t> LeggiByte(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void ScriviByte(const fs::path& p, const std::vector<uint8_t>& b) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The bytes of a file of the test projects (tests/data/progetti).
inline std::vector<uint8_t> ByteProgetto(const std::string& nome) {
    return LeggiByte(PercorsoSorgente("tests/data/progetti/" + nome));
}

// A project of the given bytes in the folder (its data and results files)
// and the status file that names it.
inline void PoniProgetto(const fs::path& cartella, const fs::path& vrn, const std::vector<uint8_t>& dati,
                         const std::vector<uint8_t>& risultati) {
    fs::create_directories(cartella / CARTELLA_RISULTATI);
    ScriviByte(cartella / NOME_FILE_DATI, dati);
    ScriviByte(cartella / CARTELLA_RISULTATI / NOME_FILE_RISULTATI, risultati);
    FileStato.CartellaProgetto = cartella.generic_string();
    ASSERT_EQ(1, FileStato.ScriviFileStato(vrn.generic_string()));
}

// ACADS 1(a) with its results, as PoniProgetto puts them.
inline void PoniAcads1a(const fs::path& cartella, const fs::path& vrn) {
    PoniProgetto(cartella, vrn, ByteProgetto("results-acads1a-dati.dat"),
                 ByteProgetto("results-acads1a-original.res"));
}

// Chen and Shao's slope with its own results, as a release without the
// record of the pairs left it, as PoniProgetto puts them.
inline void PoniChenShao(const fs::path& cartella, const fs::path& vrn) {
    PoniProgetto(cartella, vrn, ByteProgetto("legacy-kill-window-dati.dat"),
                 ByteProgetto("legacy-kill-window-result.res.bak"));
}

// A report of the user's of these bytes in the project folder.
inline void PoniRelazione(const fs::path& cartella, const std::string& nome, const std::vector<uint8_t>& byte) {
    fs::create_directories(cartella / "_relazione");
    ScriviByte(cartella / "_relazione" / nome, byte);
}

inline int32_t I32In(const std::vector<uint8_t>& b, size_t o) {
    BinReader r(b.data() + o, 4);
    return r.I32();
}

inline double F64In(const std::vector<uint8_t>& b, size_t o) {
    BinReader r(b.data() + o, 8);
    return r.F64();
}

inline std::string TestoIn(const std::vector<uint8_t>& b, size_t o, size_t n) {
    std::string s(reinterpret_cast<const char*>(b.data() + o), n);
    return s.substr(0, s.find('\0'));
}

inline void ImpostaI32(std::vector<uint8_t>& b, size_t o, int32_t v) {
    BinWriter w;
    w.I32(v);
    std::memcpy(b.data() + o, w.Buffer().data(), 4);
}

// A "Salva con nome" of the project folder `da` onto the status file `vrn`
// killed while it made its folder beside the destination: that folder and
// the save's mark stay there, let go as a program killed lets them go.
inline void SalvaConNomeUcciso(const fs::path& da, const fs::path& vrn) {
    StatusFile altro;
    altro.ImpostaCartelle(FileStato.NumeroSottocartelle, FileStato.Sottocartelle, 1);
    altro.CartellaProgetto = da.generic_string();
    RegistroMessaggi registro;
    registro.Rispondi(IDYES);  // the destination's projects overwritten
    CartellaNuova nuova;
    ASSERT_EQ(1, altro.PreparaCartellaLavoro(vrn.generic_string(), 1, nuova));
    nuova.tenuta.Lascia();
}

// The current project state in its stored form (with the current header).
// Opens the project of the status file as the File menu does, the open
// project and its results dropped first.
inline int ApriComeIlMenu(const fs::path& vrn) {
    AzzeraRisultati();
    LiberaDati();
    NuovoLavoro();
    FileStato.LeggiFileStato(vrn.generic_string());
    int legacy = 0;
    return LeggiDati(vrn.generic_string(), legacy);
}

inline std::vector<uint8_t> StatoCorrente() {
    BinWriter w;
    EXPECT_EQ(1, ScriviDatiProgetto(w));
    return w.Buffer();
}

// A fresh temporary folder with the project folder "lavoro" inside it,
// made the project folder of FileStato; a new project; nothing left behind.
class FileProgettoTest : public ::testing::Test {
protected:
    fs::path base;
    CartellaTemporanea temporanea{"files"};
    fs::path cartella;
    fs::path fileStato;
    std::vector<std::string> sottocartelle{"_analysis", "_relazione", "_immagini"};

    void SetUp() override {
        Lingua = 0;
        // The model read alone: the analysis routines that a reading calls
        // do nothing (and answer that the surface was computed), so that
        // what is read is what the file holds.
        AnalisiRicalcolaSuperficie = [](int, int) { return true; };
        AnalisiAggiornaEstremiFS = [](int, LavoroLungo*) { return true; };
        AnalisiAbilitaMetodi = [] {};
        base = temporanea.Percorso();
        cartella = base / "lavoro";
        fileStato = base / "lavoro.vrn";
        fs::create_directories(cartella);
        FileStato.ImpostaCartelle(3, &sottocartelle, 1);
        FileStato.CartellaProgetto = cartella.generic_string();
        LeggiAnalisi = 1;
        LeggiInterventi = 1;
        LiberaDati();
        AzzeraRisultati();
        PulisciErrori();
        NuovoLavoro();
        IntestazioneDati = RecordIntestazioneDati{};
    }
    void TearDown() override {
        LeggiAnalisi = 1;
        LeggiInterventi = 1;
        AzzeraRisultati();
        PulisciErrori();
        LiberaDati();
        FileStato.CartellaProgetto.clear();
        IntestazioneDati = RecordIntestazioneDati{};
        std::error_code ec;
        fs::remove_all(base, ec);
    }
    fs::path Dati() const { return cartella / NOME_FILE_DATI; }
    fs::path Risultati() const { return cartella / CARTELLA_RISULTATI / NOME_FILE_RISULTATI; }
};

// The places of the projects p, q and r of a test of the workflow, side by
// side in a fresh temporary folder (each its folder and the status file
// that names it, made by the test that uses them), and the workflow's
// surroundings kept apart while the object lives (LavoroIsolato): the
// settings in the folder "configurazione" there, and the window `finestra`,
// whose dialogs choose the file set in it. A test fixture takes it as a
// second base, a test alone as an object.
template <class Finestra = FinestraScelta>
class ProgettiAccanto {
public:
    // The prefix only helps to recognise the folder (CartellaTemporanea).
    explicit ProgettiAccanto(const std::string& prefisso)
        : temporanea(prefisso),
          base(temporanea.Percorso()),
          p(base / "p"),
          vrnP(base / "p.vrn"),
          q(base / "q"),
          vrnQ(base / "q.vrn"),
          r(base / "r"),
          vrnR(base / "r.vrn"),
          isolato(base / "configurazione", &finestra) {}

    CartellaTemporanea temporanea;
    fs::path base, p, vrnP, q, vrnQ, r, vrnR;
    Finestra finestra;
    LavoroIsolato isolato;

    // The project of the status file opened as the user opens it, nothing
    // changed in the one open: the command's answer.
    int Apri(const fs::path& vrn) {
        finestra.scelto = vrn.string();
        LavoroModificato = 0;
        return ApriLavoroComando();
    }
    // The project opened, nothing said.
    void ApriSenzaAvvisi(const fs::path& vrn) {
        RegistroMessaggi registro;
        ASSERT_EQ(1, Apri(vrn));
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
    }
    // q opened (with its results) and made r's project, its name and folder
    // r's, for a save into r: whether q opened.
    bool ApriQComeR() {
        if (Apri(vrnQ) != 1) return false;
        NomeFileCorrente = vrnR.string();
        FileStato.CartellaProgetto = r.generic_string();
        return true;
    }
};
