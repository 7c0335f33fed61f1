// Damaged project files: cut short at every length or with a byte changed
// anywhere, a data file never crashes the reader and never changes the open
// project; a results file likewise never leaves half-read results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "U_accelerogrammavorn.h"
#include "U_cerchiorott.h"
#include "U_gestionedidascalie.h"
#include "U_pendio.h"
#include "test_files_supporto.h"

namespace {

// The example project with a caption and an accelerogram, in its stored
// form; the open project is then another one.
class FileDanneggiati : public FileProgettoTest {
protected:
    std::vector<uint8_t> esempio;  // the example's data file
    std::vector<uint8_t> aperto;   // the open project's

    void SetUp() override {
        FileProgettoTest::SetUp();
        LiberaTerreni();
        {
            ProgettoEsempio p;
            DIDASCALIA d;
            ImpostaTestoDidascalia(d, "Didascalia");
            Didascalie.Aggiungi(d);
            ContatoriLavoro.NumeroAccelerogrammi = 1;
            AllocaAccelerogrammi(1);
            Accelerogramma& a = Accelerogrammi[0];
            a.NumeroValori = 2;
            a.Tempi = static_cast<double*>(std::calloc(2, sizeof(double)));
            a.Valori = static_cast<CampioneAccelerogramma*>(std::calloc(2, sizeof(CampioneAccelerogramma)));
            esempio = StatoCorrente();
            LiberaDati();
        }
        NuovoLavoro();
        std::snprintf(DatiGenerali.Progetto, sizeof DatiGenerali.Progetto, "%s", "Progetto aperto");
        OpzioniAnalisi.MetodoCorrente = 3;
        aperto = StatoCorrente();
    }
    // Opening the project folder's data file is refused as damaged, in both
    // languages: the open project, its folder and the header buffer stay.
    void ApriRifiutato() {
        for (int lingua : {0, 1}) {
            Lingua = lingua;
            RegistroMessaggi registro;
            int legacy = 0;
            EXPECT_EQ(0, LeggiDati(fileStato.generic_string(), legacy));
            ASSERT_EQ(1u, registro.Numero());
            EXPECT_TRUE(registro.Contiene(lingua ? "The data file is damaged" : "Il file dati è danneggiato"));
            EXPECT_EQ(aperto, StatoCorrente());
            EXPECT_EQ(cartella.generic_string(), FileStato.CartellaProgetto);
            EXPECT_EQ(RELEASE_FILE_DATI, ReleaseFileDati());
        }
        Lingua = 0;
    }
};

}  // namespace

TEST_F(FileDanneggiati, ACutFileIsRefusedAtEveryLength) {
    ASSERT_GT(esempio.size(), 5000u);
    RecordTerreno* const terreni = Terreni;
    for (size_t n = 0; n < esempio.size(); ++n) {
        const std::vector<uint8_t> parte(esempio.begin(), esempio.begin() + static_cast<std::ptrdiff_t>(n));
        ASSERT_EQ(0, LeggiDatiProgetto(parte)) << n;
        ASSERT_EQ(terreni, Terreni) << n;
        // The whole state now and then (the sanitizer build is slow).
        if (n % 16 == 0) {
            ASSERT_EQ(aperto, StatoCorrente()) << n;
        }
    }
    ASSERT_EQ(1, LeggiDatiProgetto(esempio));
    EXPECT_EQ(2, ContatoriLavoro.NumeroTerreni);
    EXPECT_EQ(esempio, StatoCorrente());
}

TEST_F(FileDanneggiati, AChangedByteNeverCrashesAndARefusalChangesNothing) {
    int rifiutati = 0;
    std::vector<uint8_t> corrente = aperto;  // the open project's stored form
    for (size_t i = 0; i < esempio.size(); ++i) {
        for (uint8_t v : {uint8_t(0xFF), uint8_t(0x7F)}) {
            if (esempio[i] == v) continue;
            std::vector<uint8_t> b = esempio;
            b[i] = v;
            RecordTerreno* const terreni = Terreni;
            if (LeggiDatiProgetto(b) == 0) {
                ++rifiutati;
                ASSERT_EQ(terreni, Terreni) << i;
                // The whole state now and then (the sanitizer build is slow).
                if (rifiutati % 16 == 0) {
                    ASSERT_EQ(corrente, StatoCorrente()) << i;
                }
            } else {
                // Accepted (a value that is not a count or a code): this is
                // the open project now.
                corrente = StatoCorrente();
            }
        }
    }
    EXPECT_GT(rifiutati, 100);
}

TEST_F(FileDanneggiati, CountsAndCodesOutOfRangeAreRefused) {
    const size_t didascalie = SEZ_TERRENI + 2 * 865;
    const std::vector<int32_t> grandi = {-1, 0x7FFFFFFF, 1 << 28, -0x7FFFFFFF};
    const std::vector<int32_t> negativi = {-1, -0x7FFFFFFF};
    struct Campo {
        const char* nome;
        size_t posizione;
        std::vector<int32_t> valori;
    } campi[] = {
        {"soils", SEZ_CONTATORI, grandi},
        {"accelerograms", SEZ_CONTATORI + 20, grandi},
        // Only a negative count of saved errors is wrong in the data file
        // itself (the entries are in the results file).
        {"saved errors", SEZ_CONTATORI + 36, negativi},
        {"design code", SEZ_CONTATORI + 12, {-1, 3}},
        {"current method", SEZ_OPZIONI_ANALISI + 8, {-1, 10}},
        {"sort key", SEZ_OPZIONI_ANALISI + 252, {-1, 9}},
        {"subsoil class", SEZ_COEFF_SISMICI + 36, {-1, 5}},
        {"topographic class", SEZ_COEFF_SISMICI + 112, {-1, 4}},
        {"captions", didascalie, grandi},
    };
    for (const Campo& c : campi)
        for (int32_t v : c.valori) {
            SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(v));
            std::vector<uint8_t> b = esempio;
            ImpostaI32(b, c.posizione, v);
            ASSERT_EQ(0, LeggiDatiProgetto(b));
            ASSERT_EQ(aperto, StatoCorrente());
        }
    // An extent beyond what the drawings can map, or not a number.
    for (size_t campo = 0; campo < 6; ++campo)
        for (double v : {1e300, -1e8, std::nan("")}) {
            SCOPED_TRACE(std::to_string(campo) + " " + std::to_string(v));
            std::vector<uint8_t> b = esempio;
            BinWriter w;
            w.F64(v);
            std::memcpy(b.data() + SEZ_ESTENSIONE + 8 * campo, w.Buffer().data(), 8);
            ASSERT_EQ(0, LeggiDatiProgetto(b));
            ASSERT_EQ(aperto, StatoCorrente());
        }
}

TEST_F(FileDanneggiati, SearchCountsPastWhatTheSettingsTakeAreOpenedNotDamage) {
    // A count of the search past its field's range drives nothing as the
    // file is read: it is opened, as a count of 0 is, and reads back
    // identically once saved (the data check lists it, the analysis's check
    // refuses it). Each count one past its most, and the most an int holds.
    struct Campo {
        const char* nome;
        size_t posizione;
        int32_t massimo;
    } campi[] = {
        {"centres along x", SEZ_OPZIONI_ANALISI + 160, PUNTI_MAGLIA_MASSIMI},
        {"centres along y", SEZ_OPZIONI_ANALISI + 164, PUNTI_MAGLIA_MASSIMI},
        {"radius increments", SEZ_OPZIONI_ANALISI + 176, INCREMENTI_RAGGIO_MASSIMI},
        {"downstream subdivisions", SEZ_OPZIONI_ANALISI + 332, SUDDIVISIONI_MASSIME},
        {"upstream subdivisions", SEZ_OPZIONI_ANALISI + 336, SUDDIVISIONI_MASSIME},
    };
    for (const Campo& c : campi)
        for (int32_t v : {c.massimo + 1, std::numeric_limits<int32_t>::max()}) {
            SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(v));
            std::vector<uint8_t> b = esempio;
            ImpostaI32(b, c.posizione, v);
            ASSERT_EQ(1, LeggiDatiProgetto(b));
            const RecordOpzioniAnalisi& o = OpzioniAnalisi;
            EXPECT_EQ(v, std::max({o.PuntiMagliaX, o.PuntiMagliaY, o.NumeroIncrementi, o.SuddivisioniValle,
                                   o.SuddivisioniMonte}));
            EXPECT_EQ(b, StatoCorrente());
            ASSERT_EQ(1, LeggiDatiProgetto(aperto));
        }
}

TEST_F(FileDanneggiati, OpeningADamagedFileShowsWhyAndKeepsTheProjectAndFolder) {
    std::vector<uint8_t> b = esempio;
    b.resize(b.size() / 2);
    ScriviByte(Dati(), b);
    ApriRifiutato();
}

TEST_F(FileDanneggiati, ADamagedResultsFileLeavesNoHalfReadResults) {
    // Results: one analysed surface with its matrix, a 2 x 2 grid, an error.
    ASSERT_EQ(1, LeggiDatiProgetto(esempio));
    OpzioniAnalisi.PuntiMagliaX = 2;
    OpzioniAnalisi.PuntiMagliaY = 2;
    ContatoriLavoro.RisultatiPresenti = 1;
    IntestazioneRisultati.SuperficieMinimo = 0;
    IntestazioneRisultati.MagliaPresente = 1;
    SuperficiAnalizzate.Ridimensiona(1);
    SuperficiAnalizzate[0].tipo = 1;
    SuperficiAnalizzate[0].polilinea.Aggiungi(PuntoR(10, 20));
    SuperficiAnalizzate[0].polilinea.Aggiungi(PuntoR(80, 42));
    SuperficiAnalizzate[0].colonneFS = 2;
    SuperficiAnalizzate[0].numeroElementi = 1;
    SuperficiAnalizzate[0].AllocaRisultati();
    AllocaMagliaCentri(2, 2);
    AggiungiErrore(1101, 3, 0);
    ContatoriLavoro.NumeroErrori = NumeroErrori;
    BinWriter w;
    ASSERT_EQ(1, ScriviRisultati(w));
    const std::vector<uint8_t> risultati = w.Buffer();

    const CerchioCritico* const superfici = &SuperficiAnalizzate[0];
    for (size_t n = 0; n < risultati.size(); ++n) {
        BinReader r(risultati.data(), n);
        ASSERT_EQ(0, LeggiRisultati(r)) << n;
        ASSERT_EQ(superfici, &SuperficiAnalizzate[0]);
        ASSERT_EQ(1, NumeroErrori);
    }
    for (size_t i = 0; i < risultati.size(); ++i) {
        std::vector<uint8_t> b = risultati;
        b[i] = 0x7F;
        BinReader r(b.data(), b.size());
        if (LeggiRisultati(r) == 0) {
            ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
            ASSERT_GE(IntestazioneRisultati.NumeroSuperfici, 0);
        }
        ASSERT_TRUE(IntestazioneRisultati.NumeroSuperfici == 0 || SuperficiAnalizzate != nullptr);
    }
    BinReader r(risultati.data(), risultati.size());
    EXPECT_EQ(1, LeggiRisultati(r));
    BinWriter di_nuovo;
    ASSERT_EQ(1, ScriviRisultati(di_nuovo));
    EXPECT_EQ(risultati, di_nuovo.Buffer());
}
