/*
 * Checks how a project is stored and opened again: the bytes of the data file, a full round trip
 * with analysis results, saves that fail halfway, refused or moved projects, and damaged results.
 * The project lives in global variables, so the tests change those, call SalvaDati or LeggiDati,
 * which return 1 when done and 0 when refused, and compare globals and file bytes. LiberaDati and
 * NuovoLavoro between a save and an opening make sure that the values found afterwards come from
 * disk. A RegistroMessaggi in scope collects what the user would have been told.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DiscoPienoProva.h"
#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "U_accelerogrammavorn.h"
#include "U_cerchiorott.h"
#include "U_frel.h"
#include "U_gelvoa.h"
#include "U_gestionedidascalie.h"
#include "U_pendio.h"
#include "U_superficirottura.h"
#include "EsempioRisultati.h"
#include "test_files_supporto.h"

namespace {

// The example project with a caption, an accelerogram and
// the results of an analysis filled in by hand: two analysed surfaces (the
// second generic, with its safety-factor matrix and intervention items), a
// 3 x 2 centre grid, per-method flags and summaries, extremes, two errors.
class EsempioConRisultati {
public:
    // As a member it is built before the constructor body, which adds to the project it sets up,
    // and destroyed after the destructor body. That order lets the destructor release results and
    // accelerograms while the project's counts still hold.
    ProgettoEsempio esempio;

    EsempioConRisultati() {
        std::snprintf(DatiGenerali.Ditta, sizeof DatiGenerali.Ditta, "%s", "Geotecnica S.r.l.");
        Gelvoa.Latitudine = 45.4;
        // The accented letter takes more than one byte in UTF-8, so the round trip also covers
        // text that is not plain ASCII.
        std::snprintf(Gelvoa.Comune, sizeof Gelvoa.Comune, "%s", "Città");
        // A new project stores "relvorn" here. A different name lets the round trip tell a value
        // read from the file from one that NuovoLavoro left.
        Relazione.NomeFile = "pendio";
        OpzioniAnalisi.MetodoCorrente = 1;
        OpzioniAnalisi.PuntiMagliaX = 3;
        OpzioniAnalisi.PuntiMagliaY = 2;
        CoefficientiSismici.AgSuGSLV = 15;

        DIDASCALIA d;
        ImpostaTestoDidascalia(d, "Sezione di verifica");
        d.Vista = 4;
        Didascalie.Aggiungi(d);

        // The count and the allocation must agree: the release in the destructor goes by the
        // project's counts.
        ContatoriLavoro.NumeroAccelerogrammi = 1;
        AllocaAccelerogrammi(1);
        AccelerogrammaEsempio(Accelerogrammi[0]);
        RisultatiEsempio(esempio.SuperficieTirante);
        SuperficieCorrente = 0;  // not the critical surface
    }
    // The example gives back the counts it found: what was allocated with
    // the project's counts is released first.
    ~EsempioConRisultati() {
        AzzeraRisultati();
        LiberaAccelerogrammi();
        PulisciErrori();
    }
};

// Written by the hook that the round-trip test installs. Its lambda captures nothing, so the two
// values have to live at namespace scope. Surfaces and methods count from 0, so -1 means that the
// hook was not called.
int superficieRicalcolata = -1;
int metodoRicalcolato = -1;

}  // namespace

TEST_F(FileProgettoTest, NewProjectFileHasTheHeaderAndTheSectionsInOrder) {
    // Argument 0 is the normal save to the data file; 1 is the autosave, which has a file of its
    // own and stays silent when there is no project folder.
    ASSERT_EQ(1, SalvaDati(0));
    const std::vector<uint8_t> b = LeggiByte(Dati());

    // Header.
    ASSERT_GE(b.size(), 36u);
    // Built with an explicit length, because the field is 28 bytes: 20 characters of text and 8
    // zero bytes. A string made from the pointer alone would stop at the first zero and leave the
    // padding unchecked.
    const std::string testo(reinterpret_cast<const char*>(b.data()), 28);
    EXPECT_EQ(std::string("MM KAVRO ZUVUDURO 16") + std::string(8, '\0'), testo);
    // The release of the file format, the same number that ReleaseFileDati gives after an opening.
    EXPECT_EQ(20231027, I32In(b, 28));
    EXPECT_EQ(0, I32In(b, 32));
    EXPECT_EQ(1, I32In(b, 36));

    // The fixed-size sections, each checked at a field of its own.
    EXPECT_EQ("Stabilizzazione pendio", TestoIn(b, SEZ_DATI_GENERALI, 64));
    EXPECT_EQ("", TestoIn(b, SEZ_DATI_GENERALI + 5 * 64, 64));
    const int32_t unita[8] = {0, 1, 2, 0, 1, 0, 1, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(unita[i], I32In(b, SEZ_UNITA + 4 * i));
    EXPECT_EQ(5, I32In(b, SEZ_CONTATORI));
    EXPECT_EQ(2, I32In(b, SEZ_CONTATORI + 12));
    // Doubles are compared exactly on purpose: storing and reading their bytes does not round, so
    // even 0.0001 comes back equal to the literal.
    EXPECT_EQ(100.0, F64In(b, SEZ_ESTENSIONE + 16));
    EXPECT_EQ(50.0, F64In(b, SEZ_ESTENSIONE + 40));
    EXPECT_EQ(1, I32In(b, SEZ_OPZIONI_ANALISI + 12));       // surface kinds: circular
    EXPECT_EQ(30.0, F64In(b, SEZ_OPZIONI_ANALISI + 40));    // radius
    EXPECT_EQ(20.0, F64In(b, SEZ_OPZIONI_ANALISI + 128));   // grid origin x
    EXPECT_EQ(20, I32In(b, SEZ_OPZIONI_ANALISI + 224));     // number of slices
    EXPECT_EQ(-1, I32In(b, SEZ_OPZIONI_ANALISI + 280));     // influence of interventions
    EXPECT_EQ(1.25, F64In(b, SEZ_OPZIONI_ANALISI + 380));   // intervention safety factor
    EXPECT_EQ(10.0, F64In(b, SEZ_OPZIONI_ANALISI + 436));   // generic P2 x
    EXPECT_EQ(0.0001, F64In(b, SEZ_OPZIONI_ANALISI + 484)); // tolerance
    EXPECT_EQ(0.5, F64In(b, SEZ_COEFF_SISMICI + 28));       // kv/kh
    EXPECT_EQ(0.38, F64In(b, SEZ_COEFF_SISMICI + 128));
    EXPECT_EQ(0.47, F64In(b, SEZ_COEFF_SISMICI + 208));
    EXPECT_EQ(50, I32In(b, SEZ_GELVOA));                    // nominal life
    EXPECT_EQ(1.3, F64In(b, SEZ_PARZIALI_STATICI + 24));
    EXPECT_EQ(1.2, F64In(b, SEZ_PARZIALI_SISMICI + 64));
    EXPECT_EQ(2, I32In(b, SEZ_OPZIONI_CALCOLO + 8));
    EXPECT_EQ(1, I32In(b, SEZ_OPZIONI_CALCOLO + 36));
    EXPECT_EQ(2.0, F64In(b, SEZ_ESCLUSIONE + 56));
    EXPECT_EQ(10.0, F64In(b, SEZ_ESCLUSIONE + 136));
    EXPECT_EQ(1.0, F64In(b, SEZ_GRIGLIA + 28));             // point tolerance
    EXPECT_EQ(12900351, I32In(b, SEZ_GRIGLIA + 164));
    EXPECT_EQ(2, b[SEZ_GRIGLIA + 172]);                     // brush style byte
    // This integer starts at 173, right after the single byte at 172. The sections are packed
    // without alignment padding, so writing a padded struct in one piece would shift whatever
    // follows.
    EXPECT_EQ(1, I32In(b, SEZ_GRIGLIA + 173));
    EXPECT_EQ("relvorn", TestoIn(b, SEZ_RELAZIONE, 255));
    EXPECT_EQ(1, I32In(b, SEZ_RELAZIONE + 806));

    // Five soils, no caption, the drawing options and fonts, no
    // accelerogram, no failure surface, then the empty model.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ("Terreno  " + std::to_string(i + 1), TestoIn(b, SEZ_TERRENI + 865 * i, 64));
    // From here on the position depends on the contents, so each offset is derived from the one
    // before. Five soils of 865 bytes take 4325 bytes; the caption count then takes 4 more, and
    // being 0 it has no captions after it.
    const size_t didascalie = SEZ_TERRENI + 5 * 865;
    EXPECT_EQ(0, I32In(b, didascalie));
    const size_t disegno = didascalie + 4;
    EXPECT_EQ(1, I32In(b, disegno));
    EXPECT_EQ(3.0, F64In(b, disegno + 44));
    EXPECT_EQ(1.5, F64In(b, disegno + 52));
    // The blocks of 380 and 384 bytes put the failure-surface count 764 bytes after the start of
    // the drawing options.
    const size_t superfici = disegno + 380 + 384;
    EXPECT_EQ(0, I32In(b, superfici));
    const size_t pendio = superfici + 4;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(0, I32In(b, pendio + 4 * i));
    EXPECT_EQ(100.0, F64In(b, pendio + 32));
    EXPECT_EQ(4, I32In(b, pendio + 48));
    // The empty model takes 128 bytes: 48 before the count, 4 for the count itself, 4 items of 16
    // bytes and 3 values of 4 bytes. Comparing with the file size also proves that nothing is
    // written after it.
    EXPECT_EQ(pendio + 48 + 4 + 4 * 16 + 3 * 4, b.size());

    // No results: no results file.
    EXPECT_FALSE(fs::exists(Risultati()));
    // A save goes through a temporary name, which must be gone once the save has succeeded.
    EXPECT_FALSE(fs::exists(NomeFileTemporaneo(Dati().string())));
}

TEST_F(FileProgettoTest, ProjectSavedOpenedAndSavedAgainIsByteIdentical) {
    // The soils already in place are released before the example puts in its own two, the number
    // checked after the opening.
    LiberaTerreni();
    EsempioConRisultati progetto;
    const std::string vrn = fileStato.generic_string();
    ASSERT_EQ(1, FileStato.ScriviFileStato(vrn));
    // Raised by hand so that the 0 checked after the save proves that SalvaDati clears it.
    LavoroModificato = 1;
    ASSERT_EQ(1, SalvaDati(0));
    EXPECT_EQ(0, LavoroModificato);
    const std::vector<uint8_t> stato1 = LeggiByte(fileStato);
    const std::vector<uint8_t> dati1 = LeggiByte(Dati());
    const std::vector<uint8_t> ris1 = LeggiByte(Risultati());
    // Without this check, two missing results files would compare equal at the end and the test
    // would pass without having stored any results.
    ASSERT_FALSE(ris1.empty());

    // Opening: the new state comes from the files only.
    LiberaDati();
    AzzeraRisultati();
    NuovoLavoro();
    FileStato.ValoreMemorizzato = 0;
    superficieRicalcolata = metodoRicalcolato = -1;
    // Takes the place of the analysis: it computes nothing and records which surface and method
    // the opening asks to have recalculated for display.
    AnalisiRicalcolaSuperficie = [](int s, int m) {
        superficieRicalcolata = s;
        metodoRicalcolato = m;
        return true;
    };
    ASSERT_EQ(1, FileStato.LeggiFileStato(vrn));
    // Neither 0 nor 1, so the 0 expected below shows that LeggiDati has set it.
    int legacy = -1;
    RegistroMessaggi registro;
    ASSERT_EQ(1, LeggiDati(vrn, legacy));
    EXPECT_EQ(0, legacy);
    EXPECT_EQ(0u, registro.Numero());

    EXPECT_STREQ("Geotecnica S.r.l.", DatiGenerali.Ditta);
    EXPECT_STREQ("Città", Gelvoa.Comune);
    EXPECT_EQ("pendio", Relazione.NomeFile);
    ASSERT_EQ(2, ContatoriLavoro.NumeroTerreni);
    EXPECT_STREQ("Terreno  2", Terreni[1].Nome);
    // A pointer cannot be stored in a file, so the opening has to link the stratum again to the
    // element of the newly allocated soils. An equal copy of the soil elsewhere would not do: a
    // later change to the soil would not reach the stratum.
    EXPECT_EQ(&Terreni[1], Pendio.Strati[1].Terreno);
    EXPECT_EQ(1, Pendio.NumeroInterventi);
    EXPECT_EQ(1, Pendio.NumeroCarichi);
    EXPECT_EQ(2, SuperficiRottura.NumeroPolilinee);
    ASSERT_EQ(1, Didascalie.count);
    EXPECT_STREQ("Sezione di verifica", Didascalie.items[0].Testo);
    ASSERT_NE(nullptr, Accelerogrammi);
    EXPECT_EQ(0.5, Accelerogrammi[0].Valori[1].Serie[0]);
    EXPECT_EQ(20231027, ReleaseFileDati());
    EXPECT_EQ(0, LavoroModificato);

    // The results and the view rebuilt from them.
    EXPECT_EQ(1, ContatoriLavoro.RisultatiPresenti);
    // Stops the test here if the count is wrong, since the next lines index the second surface.
    ASSERT_EQ(2, IntestazioneRisultati.NumeroSuperfici);
    EXPECT_EQ(1, SuperficiAnalizzate[1].tipo);
    EXPECT_EQ(15000, SuperficiAnalizzate[1].elementi[1][0].forza);
    ASSERT_NE(nullptr, MagliaCentri);
    EXPECT_EQ(3.5, MagliaCentri[1][1].FSMinimo);
    EXPECT_EQ(2, RiepilogoMetodo[1].NumeroCalcolate);
    EXPECT_EQ(420, EstremiAnalisi.VolumeMassimo);
    ASSERT_EQ(2, NumeroErrori);
    EXPECT_EQ(1205, ListaErrori[1].codice);
    EXPECT_EQ(1, ErroriAnalisi);
    EXPECT_EQ(1, RisultatiVisualizzati);
    EXPECT_EQ(1, SuperficieCorrente);  // the critical one, not the one current at saving
    EXPECT_EQ(1, superficieRicalcolata);
    EXPECT_EQ(1, metodoRicalcolato);
    EXPECT_EQ(1, MetodoDettaglio);
    EXPECT_EQ(1, PresenzaFalda);
    EXPECT_EQ(1, AnalisiSismica);
    // The working profile is rebuilt by the opening. Just a lower bound is checked, because it may
    // hold more vertices than the first surface's polyline.
    EXPECT_GE(ProfiloLavoro.nVertici, Pendio.Superfici[0].Polilinea.nVertici);

    // Saved again: the same bytes.
    ASSERT_EQ(1, FileStato.ScriviFileStato(vrn));
    ASSERT_EQ(1, SalvaDati(0));
    // Comparing whole files covers fields that have no check of their own above: one that is
    // written but not read back shows up here if its saved value differs from that of a new
    // project.
    EXPECT_EQ(stato1, LeggiByte(fileStato));
    EXPECT_EQ(dati1, LeggiByte(Dati()));
    EXPECT_EQ(ris1, LeggiByte(Risultati()));
}

TEST_F(FileProgettoTest, ResultsWithoutGridOrErrorsEndWithTheExtremes) {
    LiberaTerreni();
    EsempioConRisultati progetto;
    // Drops the example's results and keeps its project. A minimal set takes their place: a fresh
    // header and one surface, with no grid and no errors.
    AzzeraRisultati();
    ContatoriLavoro.RisultatiPresenti = 1;
    IntestazioneRisultati = RecordIntestazioneRisultati{};
    IntestazioneRisultati.SuperficieMinimo = 0;
    IntestazioneRisultati.MagliaPresente = 1;  // switch set, but no grid in memory
    SuperficiAnalizzate.Ridimensiona(1);
    ASSERT_EQ(1, SalvaDati(0));

    // The surface is written to memory to learn its stored length, so the expected file size does
    // not depend on a figure repeated here.
    BinWriter superficie;
    SuperficiAnalizzate[0].Scrivi(superficie);
    const std::vector<uint8_t> b = LeggiByte(Risultati());
    // Apart from the surface the file holds 96 + 120 + 320 + 72 = 608 bytes. Any bytes for a grid
    // or for errors would make it longer.
    EXPECT_EQ(96 + superficie.Scritti() + 3 * 40 + 320 + 72, b.size());
    // The flag stored must follow the grid actually in memory, not the switch set to 1 above.
    // Otherwise an opening would look for a grid past the end of the file.
    EXPECT_EQ(0, I32In(b, 32));  // the header says there is no grid

    LiberaDati();
    AzzeraRisultati();
    NuovoLavoro();
    int legacy = 0;
    ASSERT_EQ(1, LeggiDati(fileStato.generic_string(), legacy));
    EXPECT_EQ(1, ContatoriLavoro.RisultatiPresenti);
    EXPECT_EQ(nullptr, MagliaCentri);
    EXPECT_EQ(0, NumeroErrori);
}

TEST_F(FileProgettoTest, AFailedSaveKeepsTheOldFileAndTheModifiedFlag) {
    ASSERT_EQ(1, SalvaDati(0));
    const std::vector<uint8_t> vecchio = LeggiByte(Dati());
    // Makes the project in memory differ from the saved one, so a data file replaced by mistake no
    // longer matches the old bytes.
    std::snprintf(DatiGenerali.Progetto, sizeof DatiGenerali.Progetto, "%s", "Altro");

    // The preparation is a plain function pointer, so the lambdas capture nothing and receive the
    // project folder as a parameter. Cases that give no message of their own expect the general
    // one.
    struct Caso {
        const char* nome;
        void (*prepara)(const fs::path& cartella);
        bool risultati;
        const char* messaggio = "Impossibile scrivere il file ";
    } casi[] = {
        // The temporary file cannot be created: a folder of its name.
        {"temporary is a folder",
         [](const fs::path& c) { fs::create_directories(NomeFileTemporaneo((c / "dati.dat").string())); }, false},
        // No room left on the device.
        {"device full", [](const fs::path& c) { DiscoPienoPer(NomeFileTemporaneo((c / "dati.dat").string())); },
         false, "Spazio su disco insufficiente per scrivere il file "},
        // A results folder the user may not write into: said.
        {"results folder read-only",
         [](const fs::path& c) {
             // The refusal is simulated for this one name instead of set through folder
             // permissions, which would not stop a process running as root.
             CreazioneRifiutataPer(NomeFileTemporaneo((c / "_analysis" / "result.res").string()), EACCES);
         },
         true, "/_analysis/result.res: permesso negato. Il lavoro non è stato salvato."},
        // The results cannot be written: the data file is not replaced either.
        {"results folder is a file",
         [](const fs::path& c) {
             // With a plain file in the folder's place, no results file can be created under it.
             fs::remove_all(c / "_analysis");
             std::ofstream(c / "_analysis") << "x";
         },
         true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        caso.prepara(cartella);
        // Results are declared present just for the cases whose obstacle lies in the results
        // folder; the others must fail on the data file alone.
        ContatoriLavoro.RisultatiPresenti = caso.risultati ? 1 : 0;
        LavoroModificato = 1;
        RegistroMessaggi registro;
        EXPECT_EQ(0, SalvaDati(0));
        EXPECT_TRUE(registro.Contiene(caso.messaggio)) << registro.Numero();
        EXPECT_EQ(1, LavoroModificato);
        EXPECT_EQ(vecchio, LeggiByte(Dati()));
        DiscoPienoPer(std::string());
        std::error_code ec;
        // A folder left under the temporary name would make the following cases fail for the wrong
        // reason. With an error_code, remove_all reports a failure there instead of throwing out
        // of the test.
        fs::remove_all(NomeFileTemporaneo(Dati().string()), ec);
        fs::remove_all(cartella / "_analysis", ec);
        EXPECT_FALSE(fs::exists(NomeFileTemporaneo(Risultati().string())));
    }
    ContatoriLavoro.RisultatiPresenti = 0;

    // Without a project folder nothing is written; an autosave says nothing.
    FileStato.CartellaProgetto.clear();
    RegistroMessaggi registro;
    EXPECT_EQ(0, SalvaDati(1));
    EXPECT_EQ(0u, registro.Numero());
    // Switches the messages to English. The same register was empty after the autosave, so the
    // text found below comes from the normal save.
    Lingua = 1;
    EXPECT_EQ(0, SalvaDati(0));
    EXPECT_TRUE(registro.Contiene("Project folder not set"));
    EXPECT_EQ(1, LavoroModificato);
}

TEST_F(FileProgettoTest, DataAndResultsFilesChangeTogetherOrNotAtAll) {
    struct Caso {
        const char* nome;
        void (*prepara)(const fs::path& cartella);
        bool salvato;
    } casi[] = {
        // The old results file cannot step aside: nothing changes.
        {"backup is a folder",
         [](const fs::path& c) { fs::create_directories(c / "_analysis" / "result.res.bak" / "x"); }, false},
        // The data file cannot be replaced once the new results are in place:
        // the old results come back.
        {"data file is a folder",
         [](const fs::path& c) {
             fs::remove(c / "dati.dat");
             // The sub-folder matters: a file cannot be renamed onto a folder, and one that is not
             // empty cannot be cleared away by a simple remove either.
             fs::create_directories(c / "dati.dat" / "x");
         },
         false},
        // What stood where the results go is not a file: it steps aside and
        // both new files are written.
        {"results file is a folder",
         [](const fs::path& c) {
             fs::remove(c / "_analysis" / "result.res");
             fs::create_directories(c / "_analysis" / "result.res" / "x");
         },
         true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        AzzeraRisultati();
        ContatoriLavoro.RisultatiPresenti = 1;
        IntestazioneRisultati = RecordIntestazioneRisultati{};
        SuperficiAnalizzate.Ridimensiona(1);
        std::snprintf(DatiGenerali.Progetto, sizeof DatiGenerali.Progetto, "%s", "Vecchio");
        // Each case starts from a complete pair of files saved together, because the end of the
        // loop deletes both.
        ASSERT_EQ(1, SalvaDati(0));
        const std::vector<uint8_t> dati = LeggiByte(Dati());
        const std::vector<uint8_t> ris = LeggiByte(Risultati());
        caso.prepara(cartella);

        std::snprintf(DatiGenerali.Progetto, sizeof DatiGenerali.Progetto, "%s", "Nuovo");
        // Both halves change, the project name and the results header, so replacing either file
        // alone would be noticed in the comparisons below.
        IntestazioneRisultati.FSMinimo = 1.5;
        // The bytes that the data file must hold if the save succeeds, taken before the call so
        // that they do not depend on what it does to the globals.
        const std::vector<uint8_t> nuovi = StatoCorrente();
        LavoroModificato = 1;
        RegistroMessaggi registro;
        EXPECT_EQ(caso.salvato ? 1 : 0, SalvaDati(0));
        // A failed save speaks exactly once, even though two files are involved; a successful one
        // says nothing.
        EXPECT_EQ(caso.salvato ? 0u : 1u, registro.Numero());
        EXPECT_EQ(caso.salvato ? 0 : 1, LavoroModificato);
        if (caso.salvato) {
            EXPECT_EQ(nuovi, LeggiByte(Dati()));
            EXPECT_TRUE(fs::is_regular_file(Risultati()));
            EXPECT_NE(ris, LeggiByte(Risultati()));
        } else {
            // In the case where a folder stands in place of the data file there are no bytes to
            // compare.
            if (fs::is_regular_file(Dati())) {
                EXPECT_EQ(dati, LeggiByte(Dati()));
            }
            // Holds for both failures: the results file was either not moved at all or put back
            // after the data file could not be replaced.
            EXPECT_EQ(ris, LeggiByte(Risultati()));
        }
        EXPECT_FALSE(fs::exists(NomeFileTemporaneo(Dati().string())));
        EXPECT_FALSE(fs::exists(NomeFileTemporaneo(Risultati().string())));
        std::error_code ec;
        // Takes the obstacles away together with the files; a leftover backup folder would block
        // the next case's first save.
        fs::remove_all(cartella / "_analysis", ec);
        fs::remove_all(cartella / "dati.dat", ec);
    }
}

TEST_F(FileProgettoTest, AutosaveWritesItsOwnFile) {
    LavoroModificato = 1;
    ASSERT_EQ(1, SalvaDati(1));
    EXPECT_TRUE(fs::exists(cartella / "autosave.dat"));
    // This project has not been saved yet, so the missing data file shows that the autosave does
    // not write there as well.
    EXPECT_FALSE(fs::exists(Dati()));
    // The autosave copy is not a save: the project stays modified.
    EXPECT_EQ(1, LavoroModificato);
}

TEST_F(FileProgettoTest, HeaderCheckRefusesOtherFilesAndLeavesTheProject) {
    ASSERT_EQ(1, SalvaDati(0));
    const std::vector<uint8_t> buono = LeggiByte(Dati());
    // Changed after the save, so an opening that wrongly loaded the file would bring back the old
    // name and alter the state compared below.
    std::snprintf(DatiGenerali.Progetto, sizeof DatiGenerali.Progetto, "%s", "Aperto");
    const std::vector<uint8_t> prima = StatoCorrente();

    struct Caso {
        std::string testo;  // "" : no file
        const char* messaggio;
    } casi[] = {
        {"", "File inesistente"},
        {"MM KAVRO ZUVUDURO 14", "I files delle versioni precedenti vanno convertiti in txt con il programma "
                                 "<ConvertVorn> presente nella cartella di installazione del software, e poi "
                                 "importati dalla relativa voce del menu File."},
        {"MM KAVRO ZUVUDURO 11", "<ConvertVorn>"},
        {"MM KAVRO ZUVUDURO 12", "<ConvertVorn>"},
        {"MM KAVRO ZUVUDURO 15", "File dati non valido"},
        {"MM KAVRO", "File dati non valido"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.testo);
        fs::remove(Dati());
        if (!caso.testo.empty()) {
            std::vector<uint8_t> b = buono;
            // Just the 28 bytes of header text are replaced, and the rest of the file stays good.
            // The refusal can therefore come from the text alone, even for one that differs in the
            // last digit.
            std::memset(b.data(), 0, 28);
            std::memcpy(b.data(), caso.testo.data(), caso.testo.size());
            ScriviByte(Dati(), b);
        }
        RegistroMessaggi registro;
        EXPECT_EQ(0, VerificaFileDati(Dati().generic_string()));
        // Stops here unless there is exactly one message, since the first one is indexed below.
        ASSERT_EQ(1u, registro.Numero());
        EXPECT_TRUE(registro.Contiene(caso.messaggio));
        if (!caso.testo.empty()) {
            EXPECT_EQ("VORN 16.0", registro.Messaggi()[0].titolo);
            EXPECT_EQ(MB_OKCANCEL, registro.Messaggi()[0].flags);
        }
        int legacy = 0;
        // The path given does not exist, so the one file LeggiDati could find is the altered one
        // in the project folder. The attempt must leave the open project and its folder untouched.
        EXPECT_EQ(0, LeggiDati((base / "assente.vrn").generic_string(), legacy));
        EXPECT_EQ(0, legacy);
        EXPECT_EQ(prima, StatoCorrente());
        EXPECT_EQ(cartella.generic_string(), FileStato.CartellaProgetto);
    }
}

TEST_F(FileProgettoTest, AMovedFolderIsUsedOnlyWhenTheUserAgrees) {
    // The project sits in <base>/altrove/lavoro; the project folder names a
    // folder that does not exist any more, and the current directory holds
    // a folder of the same last name.
    std::snprintf(DatiGenerali.Progetto, sizeof DatiGenerali.Progetto, "%s", "Spostato");
    const fs::path altrove = base / "altrove";
    FileStato.CartellaProgetto = (altrove / "lavoro").generic_string();
    fs::create_directories(altrove / "lavoro");
    ASSERT_EQ(1, SalvaDati(0));
    const std::string spostata = (base / "vecchio" / "lavoro").generic_string();
    const fs::path corrente = fs::current_path();
    // The search for a folder with the same last name starts from the current directory, so
    // "lavoro" is found here although the stored path leads nowhere.
    fs::current_path(altrove);

    LiberaDati();
    NuovoLavoro();
    const std::vector<uint8_t> prima = StatoCorrente();
    int legacy = 0;
    {
        FileStato.CartellaProgetto = spostata;
        RegistroMessaggi registro;
        registro.Rispondi(IDNO);
        EXPECT_EQ(0, LeggiDati((base / "vecchio" / "lavoro.vrn").generic_string(), legacy));
        EXPECT_EQ(1u, registro.Numero());
        // A refusal keeps the old folder name. The second block relies on this: it does not set
        // the folder again and must meet the same question.
        EXPECT_EQ(spostata, FileStato.CartellaProgetto);
        EXPECT_EQ(prima, StatoCorrente());
    }
    {
        RegistroMessaggi registro;
        registro.Rispondi(IDYES);
        EXPECT_EQ(1, LeggiDati((base / "vecchio" / "lavoro.vrn").generic_string(), legacy));
        EXPECT_EQ(0, legacy);
        EXPECT_STREQ("Spostato", DatiGenerali.Progetto);
        // Compared as folders and not as text, since the path adopted may be spelled differently
        // from the one built here.
        EXPECT_TRUE(StatusFile::StessaCartella((altrove / "lavoro").generic_string(), FileStato.CartellaProgetto));
    }
    // The current directory belongs to the whole process and must be restored for later tests.
    // Between the two changes there are just EXPECT checks: a failing ASSERT would return early
    // and skip this line.
    fs::current_path(corrente);
}

TEST_F(FileProgettoTest, TheGivenPathIsReadWhenTheFolderHasNoDataFile) {
    std::snprintf(DatiGenerali.Progetto, sizeof DatiGenerali.Progetto, "%s", "File unico");
    ASSERT_EQ(1, SalvaDati(0));
    const fs::path unico = base / "unico.vrn";
    // Moving the data file out leaves the project folder without one, so LeggiDati falls back on
    // the path it was given and reports that by setting legacy to 1.
    fs::rename(Dati(), unico);
    LiberaDati();
    NuovoLavoro();
    int legacy = 0;
    ASSERT_EQ(1, LeggiDati(unico.generic_string(), legacy));
    EXPECT_EQ(1, legacy);
    EXPECT_STREQ("File unico", DatiGenerali.Progetto);

    RegistroMessaggi registro;
    EXPECT_EQ(0, LeggiDati((base / "nessuno.vrn").generic_string(), legacy));
    // It was 1 after the previous opening, so the 0 shows that a failed opening resets it too.
    EXPECT_EQ(0, legacy);
    EXPECT_TRUE(registro.Contiene("File inesistente"));
}

TEST_F(FileProgettoTest, ReadOptionsAndDamagedResultsDropOnlyTheResults) {
    LiberaTerreni();
    EsempioConRisultati progetto;
    ASSERT_EQ(1, SalvaDati(0));
    // A results file cut short.
    std::vector<uint8_t> r = LeggiByte(Risultati());
    // Just the tail is missing: the beginning still reads as good results, and none of it may stay
    // in memory once the damage is found.
    r.resize(r.size() - 30);
    ScriviByte(Risultati(), r);
    const std::string vrn = fileStato.generic_string();
    int legacy = 0;

    // The last field is the number of interventions expected in the model after the opening; it is
    // 0 when they are skipped.
    struct Caso {
        int leggiAnalisi, leggiInterventi;
        bool messaggio;
        int interventi;
    } casi[] = {
        {0, 1, false, 1},  // the results file is never touched
        {1, 0, false, 0},  // interventions skipped: the results do not belong to the model read
        {1, 1, true, 1},   // read and found damaged
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.leggiAnalisi * 10 + c.leggiInterventi);
        LeggiAnalisi = c.leggiAnalisi;
        LeggiInterventi = c.leggiInterventi;
        // Puts an error in memory before the opening, so the zero counts below prove that old
        // errors are cleared even when no results are read.
        AggiungiErrore(1, 1, 1);
        RegistroMessaggi registro;
        // Stays 1 in all three cases: skipped or damaged results do not make the opening of the
        // project fail.
        ASSERT_EQ(1, LeggiDati(vrn, legacy));
        EXPECT_EQ(c.messaggio, registro.Contiene("Il file dei risultati è danneggiato")) << registro.Numero();
        EXPECT_EQ(0, ContatoriLavoro.RisultatiPresenti);
        EXPECT_EQ(0, ContatoriLavoro.NumeroErrori);
        EXPECT_EQ(0, NumeroErrori);
        EXPECT_EQ(nullptr, SuperficiAnalizzate);
        EXPECT_EQ(nullptr, MagliaCentri);
        EXPECT_EQ(c.interventi, Pendio.NumeroInterventi);
        EXPECT_EQ(2, ContatoriLavoro.NumeroTerreni);  // the project itself was read
    }
}
