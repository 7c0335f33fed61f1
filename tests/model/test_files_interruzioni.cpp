// A save killed at any step: the save runs in a process of its own (a copy
// of this one), which ends at once, as a kill ends it, after the renames,
// removals and new folders it makes (every step after which a folder on
// disk changes), one more step each time; the disk is then as a kill at
// that step leaves it, the folders the very ones the save left (a copy of
// them would be other folders to the program). Each is then opened as the
// user opens the project, in a session that never opened it: the data file
// is shown with its own results, nothing is said, and nothing the save left
// beside the folder stays; the user's own folders and files of like names
// stay as they are.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "AltraCopia.h"
#include "ChiamateSistema.h"
#include "FileCartella.h"
#include "RegistroMessaggi.h"
#include "U_lavoro.h"
#include "U_pendio.h"
#include "U_progetto.h"
#include "test_files_supporto.h"

namespace {

using Byte = std::vector<uint8_t>;
using Cartella = FileCartella;

// In the process of the save: the step after which it ends (0: none), and
// the steps made.
int PassoFinale = 0;
int Passi = 0;

// Each rename and removal is a step, and a folder made (one that was there
// already is none): the save ends after the one it was given, as a kill
// ends it.
void Passo(const char* chiamata, const char*, int esito) {
    if (std::string_view(chiamata) == "mkdir" && esito != 0) return;
    if (PassoFinale > 0 && ++Passi == PassoFinale) AltraCopia::FinisceQui();
}

// While the object lives, the file system "cannot" exchange two folders at
// once (with `senza` set): a save as takes the two renames instead.
class SenzaScambio {
public:
    explicit SenzaScambio(bool senza) {
        if (senza) chiamate_sistema::Prima = Rifiuta;
    }
    ~SenzaScambio() { chiamate_sistema::Prima = nullptr; }
    SenzaScambio(const SenzaScambio&) = delete;
    SenzaScambio& operator=(const SenzaScambio&) = delete;

private:
    static int Rifiuta(const char* chiamata, const char*, const char*) {
        return std::string_view(chiamata) == "renameat2" ? EINVAL : 0;
    }
};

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

// The save, in a process of its own, killed after its step `passo` (from
// 1): false when it ended before (nothing killed), the save then done as it
// goes.
bool SalvataggioUcciso(int passo, const std::function<void()>& salva) {
    AltraCopia copia([] { return 0; },
                     [&](int) {
                         Passi = 0;
                         PassoFinale = passo;
                         chiamate_sistema::Dopo = Passo;
                         salva();
                         return 0;
                     });
    const int risposta = copia.Passo();
    EXPECT_TRUE(risposta == 0 || risposta == AltraCopia::FINITA) << risposta;
    return risposta == AltraCopia::FINITA;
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
// name, its folder's projects overwritten) and killed after each step in
// turn; the folder as each kill leaves it opened in a new session: the
// data file is shown with its own results, or without results and a
// message that says so, never with the other project's, and nothing the
// save left beside the folder stays. "Salva" then keeps the old data's own
// results (in place or set aside) and the folder opens as before.
// `avvisi` counts the opens that said something. `scambio` false: the file
// system cannot exchange two folders at once.
void ProvaOgniPasso(const PrimoSalvataggio& caso, int* avvisi, bool scambio = true) {
    const SenzaScambio senzaScambio(!scambio);
    ProgettiAccanto<> accanto("interruzioni");
    const fs::path& base = accanto.base;
    const fs::path& cartella = accanto.p;
    const fs::path& vrn = accanto.vrnP;
    const Byte datiVecchi = ByteProgetto(caso.datiVecchi);
    const Byte risultatiVecchi = ByteProgetto(caso.risultatiVecchi);
    ASSERT_NO_FATAL_FAILURE(PoniProgetto(cartella, vrn, datiVecchi, risultatiVecchi));
    const Cartella iniziale = Prendi(base);

    // The project of the session with its results, read apart.
    double fsSessione = 0.0;
    auto sessione = [&] {
        FileStato.CartellaProgetto.clear();
        NomeFileCorrente.clear();
        ASSERT_EQ(1, LeggiDatiProgetto(ByteProgetto(caso.datiSessione)));
        ContatoriLavoro.NumeroErrori = caso.erroriSessione;
        const Byte risultatiSessione = ByteProgetto(caso.risultatiSessione);
        BinReader r(risultatiSessione.data(), risultatiSessione.size());
        ASSERT_EQ(1, LeggiRisultati(r));
        fsSessione = IntestazioneRisultati.FSMinimo;
        ImpostaProgettoModificato(1);
    };
    // Saved onto p.vrn, its projects overwritten.
    auto salva = [&] {
        RegistroMessaggi registro;
        registro.Rispondi(IDYES);
        NomeFileCorrente = vrn.generic_string();
        SalvaCartellaLavoro(1, 0);
    };
    // The save as it goes to its end.
    sessione();
    EXPECT_FALSE(SalvataggioUcciso(0, salva));
    const Byte datiNuovi = LeggiByte(cartella / NOME_FILE_DATI);
    ASSERT_NE(datiNuovi, datiVecchi);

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
        for (const auto& e : fs::directory_iterator(base))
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
    int k = 1;
    for (;; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        Lingua = k % 2;
        Poni(base, iniziale);
        sessione();
        if (!SalvataggioUcciso(k, salva)) break;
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
    EXPECT_GE(k, 5);
    EXPECT_GT(vecchi, 2);
    EXPECT_GT(nuovi, 0);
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

// "Salva con nome" of an open project Q into a new folder p, killed after
// each step in turn (one of them between making p's folder beside and
// telling its mark which it is); the program then starts again and the
// user opens Q: what the save left beside p goes, Q's folder is as it was,
// and p is either not there or the whole project (its status file in
// place). The same for Q's project as never saved (the first "Salva con
// nome" of a new project), whose save the open of any project finds.
TEST(InterruzioniSalvataggio, AKilledSaveAsIntoANewFolderLeavesNothingOnceTheProjectSavedIsOpenedAgain) {
    ProgettiAccanto<> accanto("interruzioni");
    const fs::path &base = accanto.base, &q = accanto.q, &vrnQ = accanto.vrnQ, &p = accanto.p, &vrnP = accanto.vrnP;
    ASSERT_NO_FATAL_FAILURE(PoniAcads1a(q, vrnQ));
    PoniRelazione(q, "q.rtf", Byte(700, 'q'));
    // Q open as the user opens it, with its sub-folders.
    auto apriQ = [&] {
        ASSERT_NO_FATAL_FAILURE(accanto.ApriSenzaAvvisi(vrnQ));
        ASSERT_EQ(41, IntestazioneRisultati.NumeroSuperfici);
    };
    apriQ();
    const Cartella iniziale = VociCartella(base);
    bool maiSalvato = false;
    const auto salva = [&] {
        if (maiSalvato) {
            NomeFileCorrente.clear();
            FileStato.CartellaProgetto.clear();
        }
        accanto.finestra.scelto = vrnP.string();
        SalvaLavoroConNome();
    };
    int uccisi = 0, interi = 0, maiSalvatiUccisi = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE("step " + std::to_string(k) + (maiSalvato ? ", never saved" : ""));
        if (!SalvataggioUcciso(k, salva)) {
            if (maiSalvato) break;
            // Again, from the start, the project as never saved.
            fs::remove_all(p);
            fs::remove(vrnP);
            apriQ();
            maiSalvato = true;
            k = 0;
            continue;
        }
        ++uccisi;
        maiSalvatiUccisi += maiSalvato;
        apriQ();
        Cartella dopo = VociCartella(base);
        if (fs::exists(p)) {
            // Saved whole: it opens, Q's project.
            EXPECT_TRUE(fs::exists(vrnP));
            std::erase_if(dopo, [](const auto& v) { return v.first.rfind("p/", 0) == 0 || v.first == "p.vrn"; });
            RegistroMessaggi registro;
            EXPECT_EQ(1, ApriComeIlMenu(vrnP));
            EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
            EXPECT_EQ(ByteProgetto("results-acads1a-dati.dat"), LeggiByte(p / NOME_FILE_DATI));
            // A project never saved has no folder of before to bring.
            if (!maiSalvato) {
                EXPECT_EQ(Byte(700, 'q'), LeggiByte(p / "_relazione" / "q.rtf"));
            }
            ++interi;
            fs::remove_all(p);
            fs::remove(vrnP);
            apriQ();
        }
        EXPECT_EQ("", DifferenzeCartella(iniziale, dopo));
    }
    EXPECT_GT(maiSalvatiUccisi, 3);
    EXPECT_GT(uccisi - maiSalvatiUccisi, 3);
    EXPECT_GT(interi, 1);
}

// Two projects whose names of 250 bytes share their first 244, A and B: the
// names beside them, cut at the limit of the file systems, stay apart. A
// "Salva con nome" onto B (the folders renamed one after the other) killed
// after each step, B's folder set aside between the renames among them:
// the open of A opens A and leaves everything of B's as it is; the open of
// B then finds B, the old one or the new one, and nothing beside it.
TEST(InterruzioniSalvataggio, AKilledSaveAsOntoALongNameLeavesTheProjectOfALikeNameAlone) {
    const SenzaScambio senzaScambio(true);
    ProgettiAccanto<> accanto("interruzioni");
    const fs::path& base = accanto.base;
    const std::string comune(244, 'n');
    const fs::path a = base / (comune + "aaaaaa"), b = base / (comune + "bbbbbb");
    const fs::path vrnA = a.string() + ".vrn", vrnB = b.string() + ".vrn";
    const Byte datiB = ByteProgetto("legacy-kill-window-dati.dat");
    ASSERT_NO_FATAL_FAILURE(PoniAcads1a(a, vrnA));
    ASSERT_NO_FATAL_FAILURE(PoniChenShao(b, vrnB));
    const Cartella iniziale = Prendi(base);
    auto salva = [&] {
        FileStato.CartellaProgetto.clear();
        NomeFileCorrente.clear();
        if (LeggiDatiProgetto(ByteProgetto("results-acads1a-dati.dat")) != 1) return;
        RegistroMessaggi registro;
        registro.Rispondi(IDYES);
        NomeFileCorrente = vrnB.generic_string();
        SalvaCartellaLavoro(1, 0);
    };
    // The save as it goes to its end.
    EXPECT_FALSE(SalvataggioUcciso(0, salva));
    const Byte datiNuovi = LeggiByte(b / NOME_FILE_DATI);
    ASSERT_NE(datiNuovi, datiB);
    int daParte = 0, nuovi = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        Poni(base, iniziale);
        if (!SalvataggioUcciso(k, salva)) break;
        if (!fs::exists(b)) ++daParte;
        // A: opened, and nothing of B's touched.
        auto diB = [&] {
            Cartella v = VociCartella(base);
            std::erase_if(v, [&](const auto& e) { return e.first.rfind(a.filename().string(), 0) == 0; });
            return v;
        };
        const Cartella primaDiA = diB();
        {
            RegistroMessaggi registro;
            ASSERT_EQ(1, ApriComeIlMenu(vrnA));
            EXPECT_EQ(41, IntestazioneRisultati.NumeroSuperfici);
        }
        EXPECT_EQ("", DifferenzeCartella(primaDiA, diB()));
        // B: its folder back or the new one, and nothing beside the two.
        ASSERT_EQ(1, ApriComeIlMenu(vrnB));
        const Byte dati = LeggiByte(b / NOME_FILE_DATI);
        EXPECT_TRUE(dati == datiB || dati == datiNuovi);
        nuovi += dati != datiB;
        for (const auto& e : fs::directory_iterator(base))
            EXPECT_TRUE(e.path() == a || e.path() == b || e.path() == vrnA || e.path() == vrnB ||
                        e.path().filename() == "configurazione")
                << e.path();
    }
    EXPECT_GT(daParte, 0);
    EXPECT_GT(nuovi, 0);
}
