// A save killed at any step: this program takes the renames and removals
// the program makes (every step after which a folder on disk changes) and,
// while a save runs, copies the project folder after each of them: each copy
// is the folder as a kill at that step leaves it. Each is then opened as the
// user opens the project, in a session that never opened it: the data file
// is shown with its own results, and nothing is said.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FileCartella.h"
#include "RegistroMessaggi.h"
#include "U_configurazione.h"
#include "U_lavoro.h"
#include "U_pendio.h"
#include "U_progetto.h"
#include "test_files_supporto.h"

namespace {

using Byte = std::vector<uint8_t>;
using Cartella = FileCartella;

// Called after every rename or removal while set.
std::function<void()> DopoPasso;

template <class F>
F Vera(const char* nome) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

void Passo() {
    static bool dentro = false;
    if (!DopoPasso || dentro) return;
    dentro = true;
    DopoPasso();
    dentro = false;
}

}  // namespace

// With it set, the file system "cannot" exchange two folders at once: a
// save as takes the two renames instead.
bool SenzaScambio = false;

extern "C" int renameat2(int dirDa, const char* da, int dirA, const char* a, unsigned int flags) noexcept {
    static const auto vera = Vera<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    if (SenzaScambio) {
        errno = EINVAL;
        return -1;
    }
    const int r = vera(dirDa, da, dirA, a, flags);
    Passo();
    return r;
}

extern "C" int rename(const char* da, const char* a) noexcept {
    static const auto vera = Vera<int (*)(const char*, const char*)>("rename");
    const int r = vera(da, a);
    Passo();
    return r;
}

extern "C" int remove(const char* percorso) noexcept {
    static const auto vera = Vera<int (*)(const char*)>("remove");
    const int r = vera(percorso);
    Passo();
    return r;
}

extern "C" int unlink(const char* percorso) noexcept {
    static const auto vera = Vera<int (*)(const char*)>("unlink");
    const int r = vera(percorso);
    Passo();
    return r;
}

namespace {

Byte Progetto(const std::string& nome) { return LeggiByte(PercorsoSorgente("tests/data/progetti/" + nome)); }

// Every file under the folder but the settings.
Cartella Prendi(const fs::path& base) {
    Cartella c = LeggiCartella(base);
    std::erase_if(c, [](const auto& f) { return f.first.rfind("configurazione/", 0) == 0; });
    return c;
}

// The folder made anew with these files (the settings kept).
void Poni(const fs::path& base, const Cartella& c) {
    for (const auto& e : fs::directory_iterator(base))
        if (e.path().filename() != "configurazione") fs::remove_all(e.path());
    ScriviCartella(base, c);
}

}  // namespace

namespace {

// The folder of a project of the previous release (no record of its pairs)
// holding its data and its own results, and the project of a session,
// analysed and never saved, that is saved there.
struct PrimoSalvataggio {
    const char* datiVecchi;
    const char* risultatiVecchi;
    double fsVecchi;  // the old data's own minimum, for their current method
    const char* datiSessione;
    const char* risultatiSessione;
    int erroriSessione;
};

// The session's project saved there ("Salva con nome" onto that project's
// name, its folder's projects overwritten), the folder copied after every
// step; each copy, as a kill at that step leaves it, opened in a new
// session: the data file is shown with its own results, or without
// results and a message that says so, never with the other project's, and
// nothing the save left beside the folder stays. "Salva" then keeps the old
// data's own results (in place or set aside) and the folder opens as
// before. `avvisi` counts the opens that said something. `scambio` false:
// the file system cannot exchange two folders at once.
void ProvaOgniPasso(const PrimoSalvataggio& caso, int* avvisi, bool scambio = true) {
    SenzaScambio = !scambio;
    CartellaTemporanea temporanea{"interruzioni"};
    ImpostaCartellaConfigurazione((temporanea.Percorso() / "configurazione").string());
    const fs::path cartella = temporanea.Percorso() / "p";
    const fs::path vrn = temporanea.Percorso() / "p.vrn";
    const Byte datiVecchi = Progetto(caso.datiVecchi);
    const Byte risultatiVecchi = Progetto(caso.risultatiVecchi);
    fs::create_directories(cartella / CARTELLA_RISULTATI);
    ScriviByte(cartella / NOME_FILE_DATI, datiVecchi);
    ScriviByte(cartella / CARTELLA_RISULTATI / NOME_FILE_RISULTATI, risultatiVecchi);
    FileStato.CartellaProgetto = cartella.generic_string();
    ASSERT_EQ(1, FileStato.ScriviFileStato(vrn.generic_string()));
    const Cartella iniziale = Prendi(temporanea.Percorso());

    // The project of the session with its results, read apart.
    FileStato.CartellaProgetto.clear();
    NomeFileCorrente.clear();
    ASSERT_EQ(1, LeggiDatiProgetto(Progetto(caso.datiSessione)));
    ContatoriLavoro.NumeroErrori = caso.erroriSessione;
    const Byte risultatiSessione = Progetto(caso.risultatiSessione);
    BinReader r(risultatiSessione.data(), risultatiSessione.size());
    ASSERT_EQ(1, LeggiRisultati(r));
    const double fsSessione = IntestazioneRisultati.FSMinimo;
    ImpostaProgettoModificato(1);

    // Saved onto p.vrn, the folder copied after every step.
    std::vector<Cartella> passi{iniziale};
    DopoPasso = [&] {
        Cartella c = Prendi(temporanea.Percorso());
        if (c != passi.back()) passi.push_back(std::move(c));
    };
    {
        RegistroMessaggi registro;
        registro.Rispondi(IDYES);  // its projects overwritten
        NomeFileCorrente = vrn.generic_string();
        EXPECT_EQ(1, SalvaCartellaLavoro(1, 0));
        DopoPasso = nullptr;
        ASSERT_EQ(1u, registro.Numero());
    }
    const Byte datiNuovi = LeggiByte(cartella / NOME_FILE_DATI);
    ASSERT_NE(datiNuovi, datiVecchi);
    ASSERT_GE(passi.size(), 5u);

    const char* senzaRisultati[] = {"non sono stati letti", "have not been read"};
    int vecchi = 0, nuovi = 0;
    // The folder opened as the user opens it: its data file, and the
    // results shown with it (or none, said).
    auto apri = [&](bool* nuovo) {
        RegistroMessaggi registro;
        ASSERT_EQ(1, ApriComeIlMenu(vrn));
        const Byte dati = LeggiByte(cartella / NOME_FILE_DATI);
        ASSERT_TRUE(dati == datiVecchi || dati == datiNuovi);
        *nuovo = dati == datiNuovi;
        // Nothing beside the folder but its status file.
        for (const auto& e : fs::directory_iterator(temporanea.Percorso()))
            EXPECT_TRUE(e.path() == cartella || e.path() == vrn || e.path().filename() == "configurazione") << e.path();
        if (ContatoriLavoro.RisultatiPresenti) {
            EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
            EXPECT_NEAR(*nuovo ? fsSessione : caso.fsVecchi, IntestazioneRisultati.FSMinimo, 5e-5);
        } else {
            ASSERT_EQ(1u, registro.Numero());
            EXPECT_TRUE(registro.Contiene(senzaRisultati[Lingua])) << registro.Testi().front();
            EXPECT_TRUE(SuperficiAnalizzate.Vuota());
            ++*avvisi;
        }
    };
    for (size_t k = 0; k < passi.size(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        Lingua = static_cast<int>(k % 2);
        Poni(temporanea.Percorso(), passi[k]);
        bool nuovo = false;
        apri(&nuovo);
        (nuovo ? nuovi : vecchi)++;
        if (nuovo) continue;
        // Saved as opened: the old data's own results stay in the folder,
        // and it opens again as before.
        const int presenti = ContatoriLavoro.RisultatiPresenti;
        ImpostaProgettoModificato(1);
        {
            RegistroMessaggi registro;
            ASSERT_EQ(1, SalvaDati(0));
            EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
        }
        const fs::path analisi = cartella / CARTELLA_RISULTATI;
        EXPECT_TRUE(LeggiByte(analisi / NOME_FILE_RISULTATI) == risultatiVecchi ||
                    LeggiByte(analisi / "result.res.bak") == risultatiVecchi);
        apri(&nuovo);
        EXPECT_FALSE(nuovo);
        EXPECT_EQ(presenti, ContatoriLavoro.RisultatiPresenti);
    }
    EXPECT_GT(vecchi, 2);
    EXPECT_GT(nuovi, 0);

    Lingua = 0;
    SenzaScambio = false;
    AzzeraRisultati();
    PulisciErrori();
    FileStato.CartellaProgetto.clear();
    NomeFileCorrente.clear();
    ImpostaCartellaConfigurazione(std::string());
}

}  // namespace

// The two projects have the same current method: each one's critical
// surface has a factor to compare.
TEST(InterruzioniSalvataggio, AKillDuringTheFirstSaveIntoAnOldFolderNeverOpenedLeavesItsOwnResultsShown) {
    // Where the file system exchanges two folders at once, and where it
    // cannot (the folder replaced steps aside first).
    for (const bool scambio : {true, false}) {
        SCOPED_TRACE(scambio ? "exchanged" : "two renames");
        int avvisi = 0;
        ProvaOgniPasso({"legacy-kill-window-dati.dat", "legacy-kill-window-result.res.bak", 1.0290,
                        "results-acads1a-dati.dat", "results-acads1a-original.res", 3},
                       &avvisi, scambio);
        EXPECT_EQ(0, avvisi);
    }
}

// The old project's current method is Fellenius, the session's Bishop: the
// session's results hold no factor of the old data's method to compare.
TEST(InterruzioniSalvataggio, AKillDuringTheFirstSaveOfAProjectOfAnotherMethodNeverShowsItsResultsWithTheOldData) {
    int avvisi = 0;
    ProvaOgniPasso({"legacy-kill-mismatch-dati.dat", "legacy-kill-mismatch-result.res.bak", 0.949702,
                    "legacy-kill-mismatch-other-dati.dat", "legacy-kill-mismatch-result.res", 1},
                   &avvisi);
}

// The session's slope is another one (ACADS 1(a) into Chen and Shao's
// folder): its critical circle cannot be sliced on the old ground, so that
// nothing can compare its factor there.
TEST(InterruzioniSalvataggio, AKillDuringTheFirstSaveOfAnotherSlopeNeverShowsItsResultsWithTheOldData) {
    int avvisi = 0;
    ProvaOgniPasso({"legacy-kill-other-slope-dati.dat", "legacy-kill-other-slope-result.res.bak", 1.01913,
                    "legacy-kill-other-slope-other-dati.dat", "legacy-kill-other-slope-result.res", 0},
                   &avvisi);
}
