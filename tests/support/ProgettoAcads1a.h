// ACADS 1(a) (a homogeneous 2:1 slope, 50 x 15 m) as the program saved it,
// with its 41 analysed surfaces, a centre grid and 3 error entries
// (tests/data/progetti/results-acads1a-dati.dat and -original.res): a
// project folder made in the given folder and read as the File menu reads
// it, into the global state.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Dati.h"
#include "RegistroMessaggi.h"
#include "U_statusfile.h"
#include "Ze_files.h"

// Its project folder alone ("acads" in the given folder, its data and
// results files in place): the folder.
inline std::filesystem::path CopiaCartellaAcads1a(const std::filesystem::path& cartella) {
    namespace fs = std::filesystem;
    const fs::path progetto = cartella / "acads";
    fs::create_directories(progetto / CARTELLA_RISULTATI);
    const auto copia = [](const std::string& da, const fs::path& a) {
        fs::copy_file(PercorsoSorgente(da), a, fs::copy_options::overwrite_existing);
    };
    copia("tests/data/progetti/results-acads1a-dati.dat", progetto / NOME_FILE_DATI);
    copia("tests/data/progetti/results-acads1a-original.res", progetto / CARTELLA_RISULTATI / NOME_FILE_RISULTATI);
    return progetto;
}

inline void CaricaAcads1a(const std::filesystem::path& cartella) {
    const std::filesystem::path progetto = CopiaCartellaAcads1a(cartella);
    const std::string vrn = (cartella / "acads.vrn").generic_string();
    FileStato.CartellaProgetto = progetto.generic_string();
    ASSERT_EQ(FileStato.ScriviFileStato(vrn), 1);
    int legacy = 0;
    ASSERT_EQ(LeggiDati(vrn, legacy), 1);
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 41);
}
