// A save killed at any step: this program takes the renames and removals
// the program makes (every step after which a folder on disk changes) and,
// while a save runs, copies the project folder after each of them: each copy
// is the folder as a kill at that step leaves it. Each is then opened as the
// user opens the project, in a session that never opened it: the data file
// is shown with its own results, and nothing is said.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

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

// The folder made anew with these files.
void Poni(const fs::path& base, const Cartella& c) {
    fs::remove_all(base);
    ScriviCartella(base, c);
}

}  // namespace

// The folder of a project of the previous release (no record of its pairs)
// holds its data and its own results; the session has another project open,
// analysed and never saved, and saves it there ("Salva con nome" onto that
// project's name, its folder's projects overwritten).
TEST(InterruzioniSalvataggio, AKillDuringTheFirstSaveIntoAnOldFolderNeverOpenedLeavesItsOwnResultsShown) {
    CartellaTemporanea temporanea{"interruzioni"};
    ImpostaCartellaConfigurazione((temporanea.Percorso() / "configurazione").string());
    const fs::path cartella = temporanea.Percorso() / "p";
    const fs::path vrn = temporanea.Percorso() / "p.vrn";
    const Byte datiVecchi = Progetto("legacy-kill-window-dati.dat");
    const Byte risultatiVecchi = Progetto("legacy-kill-window-result.res.bak");
    fs::create_directories(cartella / CARTELLA_RISULTATI);
    ScriviByte(cartella / NOME_FILE_DATI, datiVecchi);
    ScriviByte(cartella / CARTELLA_RISULTATI / NOME_FILE_RISULTATI, risultatiVecchi);
    FileStato.CartellaProgetto = cartella.generic_string();
    ASSERT_EQ(1, FileStato.ScriviFileStato(vrn.generic_string()));
    const Cartella iniziale = LeggiCartella(cartella);

    // The project of the session: ACADS 1(a) with its results, read apart.
    FileStato.CartellaProgetto.clear();
    NomeFileCorrente.clear();
    ASSERT_EQ(1, LeggiDatiProgetto(Progetto("results-acads1a-dati.dat")));
    ContatoriLavoro.NumeroErrori = 3;
    const Byte originale = Progetto("results-acads1a-original.res");
    BinReader r(originale.data(), originale.size());
    ASSERT_EQ(1, LeggiRisultati(r));
    const double fsSessione = IntestazioneRisultati.FSMinimo;
    ImpostaProgettoModificato(1);

    // Saved onto p.vrn, the folder copied after every step.
    std::vector<Cartella> passi{iniziale};
    DopoPasso = [&] {
        Cartella c = LeggiCartella(cartella);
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

    // Each step as a kill leaves it, opened in a new session.
    int vecchi = 0, nuovi = 0;
    for (size_t k = 0; k < passi.size(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        Poni(cartella, passi[k]);
        RegistroMessaggi registro;
        ASSERT_EQ(1, ApriComeIlMenu(vrn));
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
        const Byte dati = LeggiByte(cartella / NOME_FILE_DATI);
        ASSERT_TRUE(dati == datiVecchi || dati == datiNuovi);
        const bool nuovo = dati == datiNuovi;
        (nuovo ? nuovi : vecchi)++;
        ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
        EXPECT_NEAR(nuovo ? fsSessione : 1.0290, IntestazioneRisultati.FSMinimo, 5e-5);
    }
    EXPECT_GT(vecchi, 2);
    EXPECT_GT(nuovi, 0);

    AzzeraRisultati();
    PulisciErrori();
    FileStato.CartellaProgetto.clear();
    NomeFileCorrente.clear();
    ImpostaCartellaConfigurazione(std::string());
}
