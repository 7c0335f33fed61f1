// The analysed report project of the tests that read the report's pages:
// the saved project with every kind of input (tests/data/progetti/
// relazione-completa.dat), analysed by Bishop with the factors of Spencer
// recalculated beside them, and the fixture that drops what such a test
// leaves.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../analysis/test_analisi_esempio.h"
#include "../ControlloRtf.h"
#include "ApplicazioneProva.h"
#include "Dati.h"
#include "Gestionerelazione.h"
#include "ProgettoRelazione.h"
#include "Relazionevorn.h"
#include "SorgenteFigure.h"
#include "U_frel.h"
#include "U_ricalcolo.h"
#include "Ze_metodi.h"

// Reads the saved report project into the state (the example project must
// be alive) and analyses it; Bishop stays the current method. True when
// the project was read and the analysis gave surfaces.
inline bool AnalizzaProgettoRelazione() {
    if (!CaricaProgettoRelazione()) return false;
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    esempio::Analizza();
    if (IntestazioneRisultati.NumeroSuperfici <= 0) return false;
    RicalcolaSuperfici(METODO_SPENCER);
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    AggiornaRiepiloghiMetodi();
    return true;
}

class ConRelazioneAnalizzata : public ::testing::Test, public ConApplicazione {
protected:
    void TearDown() override {
        OpzFormato = cOpzFormato();
        Relazione = cRelazione();
        LiberaStrisce();
        LiberaSuperficiRisultato();
    }
};

// The folder of that name in the build folder, emptied, where a test leaves
// its documents, PDFs and page pictures.
inline std::filesystem::path CartellaDocumenti(const std::string& nome) {
    const std::filesystem::path p = controllo_rtf::CartellaBuild() / nome;
    std::error_code ec;
    std::filesystem::remove_all(p, ec);
    std::filesystem::create_directories(p, ec);
    return p;
}

// The whole report of the state into the file, in the language, with the
// figures of the source: its bytes, which pass the strict check; the
// writer's titles into `titoli` when asked. Empty when it was not written.
inline std::string ScriviRelazione(const std::filesystem::path& p, bool inglese, SorgenteFigure& figure,
                                   std::vector<std::string>* titoli = nullptr) {
    bool ok = false;
    RelazioneVorn r(&ok, p.string(), "Vorn", inglese, 0);
    r.Figure = &figure;
    if (!ok || !r.Scrivi()) return {};
    controllo_rtf::EsigiRtfValido(r.Contenuto());
    if (titoli) *titoli = r.Titoli;
    return r.Contenuto();
}
