// An analysed project saved, opened and saved again writes the same files:
// the critical surface is sliced again over the profile the run used, the
// grid cells and the extremes are rebuilt as the run left them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AiutiTest.h"
#include "Analisi.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "U_cerchiorott.h"
#include "U_check.h"
#include "U_errori.h"
#include "U_generazione.h"
#include "U_importa.h"
#include "U_pendio.h"
#include "U_ricalcolo.h"
#include "U_statusfile.h"
#include "Ze_files.h"
#include "Ze_metodi.h"
#include "test_analisi_esempio.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> LeggiByte(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class Riapertura : public esempio::RisultatiInCartella {
protected:
    Riapertura() : RisultatiInCartella("riapertura") {}
    std::vector<uint8_t> Dati() const { return LeggiByte(cartella / NOME_FILE_DATI); }
    std::vector<uint8_t> Risultati() const {
        return LeggiByte(cartella / CARTELLA_RISULTATI / NOME_FILE_RISULTATI);
    }

    // Run, save, open, save: both files the same, byte for byte; the
    // critical surface keeps its slices and factor.
    void VerificaRiapertura(const std::string& nome) {
        SCOPED_TRACE(nome);
        ASSERT_EQ(ControllaDati(), 1);
        LiberaMessaggiControllo();
        PulisciErrori();
        esempio::Analizza(1);
        ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
        const int m = OpzioniAnalisi.MetodoCorrente;
        const CerchioCritico critica = SuperficiAnalizzate[IntestazioneRisultati.SuperficieMinimo];
        ASSERT_EQ(SalvaDati(0), 1);
        const std::vector<uint8_t> dati = Dati(), risultati = Risultati();
        ASSERT_FALSE(risultati.empty());
        int legacy = 0;
        ASSERT_EQ(LeggiDati((cartella / NOME_FILE_DATI).string(), legacy), 1);
        ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
        const CerchioCritico& riletta = SuperficiAnalizzate[IntestazioneRisultati.SuperficieMinimo];
        EXPECT_EQ(riletta.numeroStrisce, critica.numeroStrisce);
        EXPECT_EQ(FSSuperficie(riletta, m), FSSuperficie(critica, m));
        ASSERT_EQ(SalvaDati(0), 1);
        EXPECT_EQ(PrimaDifferenza(Dati(), dati), -1);
        EXPECT_EQ(PrimaDifferenza(Risultati(), risultati), -1);
    }
};

}  // namespace

TEST_F(Riapertura, EveryTextProjectOfTheTestsReadsBackItsResultsUnchanged) {
    std::vector<fs::path> progetti;
    for (const auto& voce : fs::directory_iterator(PercorsoSorgente("tests/data/progetti")))
        if (voce.path().extension() == ".txt") progetti.push_back(voce.path());
    // The project of the re-sort criteria with the highest one accepted.
    {
        std::vector<uint8_t> t = LeggiByte(PercorsoSorgente("tests/data/progetti/text-project-sort-criterion-9.txt"));
        std::string testo(t.begin(), t.end());
        const size_t k = testo.find("\n9 0 1 1 1 1 1 0\n");
        ASSERT_NE(k, std::string::npos);
        testo[k + 1] = '8';
        progetti.push_back(temporanea.Percorso() / "criterio-8.txt");
        std::ofstream(progetti.back(), std::ios::binary) << testo;
    }
    int analizzati = 0;
    for (const fs::path& p : progetti) {
        // Those the import refuses (their values) and those whose search
        // finds nothing to compute have nothing to read back.
        RegistroMessaggi registro;
        if (!ImportaDatiTesto(p.string()) || !ControllaDati()) continue;
        PulisciErrori();
        esempio::Analizza(1);
        if (!ContatoriLavoro.RisultatiPresenti) continue;
        VerificaRiapertura(p.filename().string());
        ++analizzati;
    }
    // The project whose profile has aligned vertices and the one of the
    // re-sort criteria.
    EXPECT_GE(analizzati, 2);
}

TEST_F(Riapertura, TheProfileWithAlignedVerticesSlicesTheCriticalSurfaceAlike) {
    RegistroMessaggi registro;
    ASSERT_EQ(ImportaDatiTesto(PercorsoSorgente("tests/data/progetti/text-project-reopen-changes-critical.txt")), 1);
    VerificaRiapertura("text-project-reopen-changes-critical.txt");
}

TEST_F(Riapertura, AGridCellWithComputedAndExcludedCirclesStaysComputed) {
    ProgettoEsempio progetto;
    // Several radii from each centre, the largest first: the large circles
    // are computed, then the small ones fall under the volume limit, in the
    // same cells.
    ImpostaRicercaMaglia(PuntoR(36, 46), 3.0, 6, 31, -3, 4);
    OpzioniAnalisi.RiordinoSuperfici = 1;
    OpzioniAnalisi.CriterioRiordino = 2;
    OpzioniAnalisi.RiordinoCrescente = 0;
    CondizioniEsclusione.EscludiVolume = 1;
    CondizioniEsclusione.LimiteVolume = 150;
    ASSERT_EQ(ControllaDati(), 1);
    PulisciErrori();
    esempio::Analizza(1);
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    int escluse = 0, calcolate = 0;
    for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i) {
        const CerchioCritico& r = SuperficiAnalizzate[i];
        (r.stato[0] == STATO_ESCLUSA_VOLUME ? escluse : calcolate) += 1;
        if (r.stato[0] == 1) {
            EXPECT_EQ(MagliaCentri[r.rigaGriglia][r.colonnaGriglia].Stato, 1);
        }
    }
    ASSERT_GT(escluse, 0);
    ASSERT_GT(calcolate, 0);
    VerificaRiapertura("esempio");
}

TEST_F(Riapertura, TiesAndFlaggedFactorsGiveTheRebuildTheRunsExtremes) {
    ProgettoEsempio progetto;
    esempio::RicercaEsempio();
    OpzioniAnalisi.RiordinoSuperfici = 0;
    ASSERT_EQ(ControllaDati(), 1);
    esempio::Analizza(1);
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    ASSERT_TRUE(MagliaCentri);
    const int m = OpzioniAnalisi.MetodoCorrente;
    const int n = IntestazioneRisultati.NumeroSuperfici;
    const int minimo = IntestazioneRisultati.SuperficieMinimo;
    const int massimo = IntestazioneRisultati.SuperficieMassimo;
    // Another computed surface of the same case ties with the lowest and
    // one with the highest; the highest becomes a flagged factor.
    auto pari = [&](int k) {
        for (int i = n - 1; i >= 0; --i) {
            const CerchioCritico& r = SuperficiAnalizzate[i];
            if (i != minimo && i != massimo && r.stato[m] == STATO_FS_CALCOLATO &&
                r.caso == SuperficiAnalizzate[k].caso && r.sisma == SuperficiAnalizzate[k].sisma)
                return i;
        }
        return -1;
    };
    const int a = pari(minimo);
    ASSERT_GE(a, 0);
    SuperficiAnalizzate[a].fs[m][0] = SuperficiAnalizzate[minimo].fs[m][0];
    const int b = pari(massimo);
    ASSERT_GE(b, 0);
    SuperficiAnalizzate[b].fs[m][0] = SuperficiAnalizzate[massimo].fs[m][0] + OFFSET_FS_SEGNALATO;
    SuperficiAnalizzate[b].stato[m] = STATO_FS_SEGNALATO;
    EstremiRisultati(m);
    const RecordIntestazioneRisultati corsa = IntestazioneRisultati;
    // The grid's rebuild after the results are read keeps the same ones.
    AggiornaEstremiFS(m);
    EXPECT_EQ(IntestazioneRisultati.SuperficieMinimo, corsa.SuperficieMinimo);
    EXPECT_EQ(IntestazioneRisultati.SuperficieMassimo, corsa.SuperficieMassimo);
    EXPECT_EQ(IntestazioneRisultati.FSMinimo, corsa.FSMinimo);
    EXPECT_EQ(IntestazioneRisultati.FSMassimo, corsa.FSMassimo);
    EXPECT_EQ(corsa.SuperficieMassimo, b);
}

TEST_F(Riapertura, TheGroupFilterLeavesTheGridAsItIsReadBack) {
    ProgettoEsempio progetto;
    esempio::RicercaGruppiSegnalati();
    for (const int metodo : {METODO_BISHOP, METODO_MAKSIMOVIC}) {
        OpzioniAnalisi.MetodoCorrente = metodo;
        VerificaRiapertura("metodo " + std::to_string(metodo));
        // Every computed cell holds a surface kept.
        for (int i = 0; i < RigheMagliaCentri; ++i)
            for (int j = 0; j < ColonneMagliaCentri; ++j) {
                if (MagliaCentri[i][j].Stato != 1) continue;
                bool trovata = false;
                for (int k = 0; k < IntestazioneRisultati.NumeroSuperfici; ++k)
                    trovata = trovata || (SuperficiAnalizzate[k].rigaGriglia == i &&
                                          SuperficiAnalizzate[k].colonnaGriglia == j);
                EXPECT_TRUE(trovata) << i << " " << j;
            }
    }
}

TEST_F(Riapertura, ARunWithErrorsAndNoResultSavesWhatReadsBack) {
    // No surface gets a factor (no strength anywhere): errors, no result.
    // The error list goes with the results, so the data file counts none
    // and reads back to the same bytes.
    ProgettoEsempio progetto;
    esempio::RicercaEsempio();
    for (int t = 0; t < 2; ++t) Terreni[t].AngoloAttrito = Terreni[t].Coesione = 0.0;
    Pendio.AggiornaTerreniStrati();
    PulisciErrori();
    esempio::Analizza(1);
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 0);
    ASSERT_GT(NumeroErrori, 0);
    ASSERT_EQ(SalvaDati(0), 1);
    const std::vector<uint8_t> dati = Dati();
    int legacy = 0;
    ASSERT_EQ(LeggiDati((cartella / NOME_FILE_DATI).string(), legacy), 1);
    ASSERT_EQ(SalvaDati(0), 1);
    EXPECT_EQ(PrimaDifferenza(Dati(), dati), -1);
}

// The seismic flag an open leaves is the one the run left: the action of the
// design code in force (under the older code its intensity, not ag/g), taken
// only where the seismic calculation is switched on.
TEST_F(Riapertura, TheSeismicFlagReadBackIsTheRunsUnderEveryDesignCode) {
    struct Caso {
        int normativa;
        double intensita, ag;
        int calcolo;
    };
    for (const Caso c : {Caso{0, 10.0, 0.0, 1}, Caso{0, 0.0, 0.2, 1}, Caso{1, 0.0, 0.2, 0}, Caso{1, 0.0, 0.2, 1}}) {
        SCOPED_TRACE(c.normativa * 1000 + c.intensita * 10 + c.ag * 100 + c.calcolo);
        ProgettoEsempio progetto;
        esempio::RicercaEsempio();
        ContatoriLavoro.Normativa = c.normativa;
        OpzioniAnalisi.IntensitaSismicaDM96 = c.intensita;
        CoefficientiSismici.AgSuGSLV = c.ag;
        OpzioniCalcolo.CalcoloSismico = c.calcolo;
        PulisciErrori();
        esempio::Analizza(1);
        ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
        const int corsa = AnalisiSismica;
        ASSERT_EQ(SalvaDati(0), 1);
        AnalisiSismica = 1 - corsa;
        int legacy = 0;
        ASSERT_EQ(LeggiDati((cartella / NOME_FILE_DATI).string(), legacy), 1);
        ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
        EXPECT_EQ(AnalisiSismica, corsa);
    }
}
