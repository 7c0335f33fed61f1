// A save onto a full disk: this program makes the creation of a chosen
// temporary file, the synchronisation or the rename of a chosen file fail
// as a full disk does. The save says that
// the disk is full, with the file's name, in the program's language, and
// the files on disk stay as they were.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "DiscoPienoProva.h"
#include "FileCartella.h"
#include "RegistroMessaggi.h"
#include "test_files_supporto.h"

namespace {

// The end of the name the next rename onto which fails (then cleared), or
// ""; whether a sync fails.
std::string RinominaPiena;
bool SincronizzaPiena = false;

template <class F>
F Vera(const char* nome) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

}  // namespace

extern "C" int rename(const char* da, const char* a) noexcept {
    static const auto vera = Vera<int (*)(const char*, const char*)>("rename");
    if (!RinominaPiena.empty() && std::string(a).ends_with(RinominaPiena)) {
        RinominaPiena.clear();
        errno = ENOSPC;
        return -1;
    }
    return vera(da, a);
}

extern "C" int fsync(int fd) {
    static const auto vera = Vera<int (*)(int)>("fsync");
    if (SincronizzaPiena) {
        errno = ENOSPC;
        return -1;
    }
    return vera(fd);
}

namespace {

class DiscoPieno : public FileProgettoTest {
protected:
    void SetUp() override {
        FileProgettoTest::SetUp();
        // ACADS 1(a) with its results, saved once.
        ASSERT_EQ(1, LeggiDatiProgetto(ByteProgetto("results-acads1a-dati.dat")));
        ContatoriLavoro.NumeroErrori = 3;
        const std::vector<uint8_t> r = ByteProgetto("results-acads1a-original.res");
        BinReader lettore(r.data(), r.size());
        ASSERT_EQ(1, LeggiRisultati(lettore));
        ASSERT_EQ(1, SalvaDati(0));
        SuperficiAnalizzate[3].area += 1.0;
        LavoroModificato = 1;
    }
    void TearDown() override {
        DiscoPienoPer(std::string());
        RinominaPiena.clear();
        SincronizzaPiena = false;
        FileProgettoTest::TearDown();
    }
};

}  // namespace

TEST_F(DiscoPieno, ASaveOntoAFullDiskSaysSoWithTheFileAndLeavesTheFilesAsTheyWere) {
    struct Caso {
        const char* come;
        std::string file;  // the name the message gives
        std::function<void()> arma;
    } casi[] = {
        {"the write of the data file", NOME_FILE_DATI,
         [&] { DiscoPienoPer(NomeFileTemporaneo(Dati().string())); }},
        {"the write of the results file", NOME_FILE_RISULTATI,
         [&] { DiscoPienoPer(NomeFileTemporaneo(Risultati().string())); }},
        {"the sync", NOME_FILE_DATI, [] { SincronizzaPiena = true; }},
        {"the rename of the results file", NOME_FILE_RISULTATI, [] { RinominaPiena = "/result.res"; }},
        {"the rename of the data file", NOME_FILE_DATI, [] { RinominaPiena = "/dati.dat"; }},
    };
    const char* testi[] = {"Spazio su disco insufficiente per scrivere il file ",
                           "Not enough disk space to write the file "};
    const FileCartella prima = LeggiCartella(cartella);
    for (int lingua : {0, 1})
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.come) + (lingua ? " en" : " it"));
            Lingua = lingua;
            c.arma();
            RegistroMessaggi registro;
            EXPECT_EQ(0, SalvaDati(0));
            RinominaPiena.clear();
            SincronizzaPiena = false;
            DiscoPienoPer(std::string());
            ASSERT_EQ(1u, registro.Numero());
            const std::string testo = registro.Testi().front();
            EXPECT_NE(std::string::npos, testo.find(testi[lingua])) << testo;
            EXPECT_NE(std::string::npos, testo.find(c.file)) << testo;
            EXPECT_EQ(1, LavoroModificato);
            EXPECT_TRUE(prima == LeggiCartella(cartella));
        }
    // With room again, the save goes through.
    ASSERT_EQ(1, SalvaDati(0));
    EXPECT_EQ(0, LavoroModificato);
    EXPECT_FALSE(prima == LeggiCartella(cartella));
}
