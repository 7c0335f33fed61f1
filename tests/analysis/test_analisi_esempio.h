// The search and the run shared by the tests of the analysis run and of the
// recalculation, on the sample project of tests/support.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Analisi.h"
#include "BarraStop.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "SpettroEsempio.h"
#include "U_check.h"
#include "U_statusfile.h"

namespace esempio {

// A grid of 6 x 6 centres over the slope of the sample project, 4 radii.
inline void RicercaEsempio() { ImpostaRicercaMaglia(PuntoR(36, 46), 3.0, 6, 22, 3, 4); }

// The sample's search with one copy of every circle per design case and
// seismic state, of which a run keeps only the lowest of each group; every
// factor flagged.
inline void RicercaGruppiSegnalati() {
    RicercaEsempio();
    ContatoriLavoro.Normativa = 1;
    CoefficientiSismici = CoefficientiSismiciEsempio();
    OpzioniCalcolo.CalcoloSismico = OpzioniCalcolo.SoloSuperficieMinima = 1;
    // Every factor above the exclusion limit.
    CondizioniEsclusione.EscludiCoefficienteSicurezza = 1;
    CondizioniEsclusione.LimiteCoefficienteSicurezza = 0.5;
}

// The sample's search at 1:100, static only, in a project folder "lavoro"
// made under cartella: ready for "Avvia analisi" in the main window.
inline void RicercaNellaCartella(const std::filesystem::path& cartella) {
    ScalaDisegno = 100;
    OpzioniCalcolo.CalcoloSismico = 0;
    FileStato.CartellaProgetto = (cartella / "lavoro").string();
    std::filesystem::create_directories(FileStato.CartellaProgetto);
    RicercaEsempio();
}

// The run alone, without the data check: only for the tests of what the
// run does with a state the check refuses (it must stay sound).
inline void AnalizzaSenzaControllo(int thread = 0) {
    const int precedente = ThreadAnalisi;
    ThreadAnalisi = thread;
    {
        AnalisiPendio analisi(1);
        analisi.AnalizzaSuperfici();
    }
    ThreadAnalisi = precedente;
}

// A whole analysis of the current state as the "Avvia analisi" command runs
// it: the data check first, which must accept the project (its warnings
// are accepted, as the user may), then the run with the given workers (0
// all cores).
inline void Analizza(int thread = 0) {
    const int accettato = ControllaDati();
    LiberaMessaggiControllo();
    ASSERT_EQ(accettato, 1) << "the data check refuses the project";
    AnalizzaSenzaControllo(thread);
}

// An action at SLV under NTC 2008: kh = Ss ST ag/g beta = 1.2 x 1.0 x 25 %
// x 0.24 = 7.2 %, kv half of it.
inline RecordCoefficientiSismici AzioneNTC() {
    RecordCoefficientiSismici c = CoefficientiSismiciEsempio();
    c.AgSuGSLV = 25.0;
    c.BetaPendioSLV = c.BetaScavoSLV = 0.24;
    return c;
}

// "  [richiesto 1.30; rapporto 1.23]": the required factor q and the ratio
// of the factor fs to it, as the summary writes them after a governing
// factor.
inline std::string RichiestoERapporto(double fs, double q, bool inglese) {
    char b[128];
    std::snprintf(b, sizeof b, inglese ? "  [required %.2f; ratio %.2f]" : "  [richiesto %.2f; rapporto %.2f]", q, fs / q);
    return b;
}

// Whether a surface of the results has a factor below fs by method m: the
// governing factor is then called governing, not the minimum.
inline bool FattoreInferiore(int m, double fs) {
    for (const CerchioCritico& s : SuperficiAnalizzate)
        if (s.stato[m] == STATO_FS_CALCOLATO && s.fs[m][0] < fs) return true;
    return false;
}

// The factor required of every surface, whatever its code, case and
// seismic state.
inline void RichiestoOvunque(double richiesto) {
    for (RecordCoefficientiParziali* c : {&CoefficientiParzialiStatici, &CoefficientiParzialiSismici})
        for (const int k : {CP_SICUREZZA_DM88, CP_SICUREZZA_PENDIO_NATURALE, CP_SICUREZZA_FRONTE_SCAVO}) (*c)[k] = richiesto;
}

// The surfaces of the results that method m has a status for (computed,
// whatever the outcome).
inline int SuperficiConStato(int m) {
    int k = 0;
    for (const CerchioCritico& c : SuperficiAnalizzate) k += c.stato[m] != 0 ? 1 : 0;
    return k;
}

// The sample's search analysed whole on one thread, then again with a stop
// polled after its first `fermata` surfaces: the surfaces of the whole run.
inline int AnalisiFermata(int fermata) {
    RicercaEsempio();
    Analizza(1);
    const int tutte = IntestazioneRisultati.NumeroSuperfici;
    EXPECT_GT(tutte, fermata);
    {
        BarraStop stop(fermata);
        Analizza(1);
    }
    EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, fermata);
    return tutte;
}

// Releases the results a test leaves.
class Risultati : public ::testing::Test {
protected:
    void TearDown() override {
        LiberaStrisce();
        LiberaSuperficiRisultato();
    }
};

// The same with a project folder "lavoro", in a temporary folder, as the
// project folder of FileStato: the project can be saved and opened again.
class RisultatiInCartella : public Risultati {
protected:
    explicit RisultatiInCartella(const char* nome) : temporanea(nome) {}
    CartellaTemporanea temporanea;
    std::vector<std::string> sottocartelle{"_analysis", "_relazione", "_immagini"};
    std::filesystem::path cartella;

    void SetUp() override {
        cartella = temporanea.Percorso() / "lavoro";
        std::filesystem::create_directories(cartella);
        FileStato.ImpostaCartelle(3, &sottocartelle, 1);
        FileStato.CartellaProgetto = cartella.generic_string();
    }
    void TearDown() override {
        FileStato.CartellaProgetto.clear();
        Risultati::TearDown();
    }
};

}  // namespace esempio
