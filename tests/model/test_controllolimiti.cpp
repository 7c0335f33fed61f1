// The values of a project held against the ranges of the fields that edit
// them: a project as the program makes it holds none outside; one that does
// (an older data file with a unit weight of 5 kg/m³ or 1e300) is opened
// whole and unchanged, and the user is told, in one message, which values,
// fields and ranges, in the current language and units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "FileCartella.h"
#include "LavoroIsolato.h"
#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "TestoAcads1a.h"
#include "U_check.h"
#include "U_controllolimiti.h"
#include "U_lavoro.h"
#include "U_pendio.h"
#include "U_progetto.h"
#include "U_statoprogetto.h"
#include "U_superficirottura.h"
#include "test_files_supporto.h"

namespace {

using Righe = std::vector<std::string>;

class ControlloLimiti : public ::testing::Test {
protected:
    void SetUp() override {
        Lingua = 0;
        UnitaPredefinite(ImpostazioniUnita);
    }
    void TearDown() override {
        Lingua = 0;
        UnitaPredefinite(ImpostazioniUnita);
        LeggiAnalisi = leggiAnalisi_;
    }

    // Opens the project of the status file vrn in the language given, over
    // a new project, its results left unread: the texts told.
    static Righe Apri(const fs::path& vrn, int lingua) {
        LiberaDati();
        NuovoLavoro();
        Lingua = lingua;
        LeggiAnalisi = 0;
        NomeFileCorrente = vrn.string();
        RegistroMessaggi registro;
        EXPECT_EQ(1, ApriLavoro(std::string()));
        return registro.Testi();
    }

private:
    int leggiAnalisi_ = LeggiAnalisi;
};

// A new project and the sample project hold nothing outside the ranges: an
// open of a project the program made says nothing.
TEST_F(ControlloLimiti, AProjectAsTheProgramMakesItHoldsNoValueOutOfRange) {
    LiberaDati();
    NuovoLavoro();
    EXPECT_EQ(ValoriProgettoFuoriLimiti(), Righe{});
    ProgettoEsempio esempio;
    EXPECT_EQ(ValoriProgettoFuoriLimiti(), Righe{});
    EXPECT_EQ(MessaggioValoriFuoriLimiti(), "");
    RegistroMessaggi registro;
    EXPECT_EQ(SegnalaValoriFuoriLimiti(), 0);
    EXPECT_EQ(registro.Numero(), 0u);
}

// Each value out of range by record and field, its range as the field shows
// it: in the user's units, the language's decimal sign, the decimals the
// value needs (80.004 never reads 80.00), whole limits without decimals.
TEST_F(ControlloLimiti, EachValueIsListedInTheUsersUnitsAndLanguage) {
    ProgettoEsempio esempio;
    Terreni[0].PesoVolume = 5;
    Terreni[1].AngoloAttrito = 80.004;
    Pendio.Carichi[0].QyFine = 1e300;
    OpzioniAnalisi.Raggio = 200000;
    OpzioniAnalisi.PuntoP1 = PuntoR(10, 12000.5);
    CoefficientiParzialiStatici[CP_GAMMA_TAN_PHI] = 0.5;
    EXPECT_EQ(ValoriProgettoFuoriLimiti(),
              (Righe{"Terreno 1 \"Terreno  1\": peso di volume 5 fuori dai limiti: da 10 a 30000 kg/mc",
                     "Terreno 2 \"Terreno  2\": angolo di attrito [°] 80,004 fuori dai limiti: da 0 a 80",
                     "Carico 1 \"Carico sul coronamento\": valore Y 1E+300 fuori dai limiti: da 0 a 9999999 kg/m",
                     "Opzioni di analisi: raggio 200000 fuori dai limiti: da 1 a 100000 m",
                     "Punto P1 della ricerca circolare (10; 12000,5) fuori dai limiti: coordinate da -9999 a 9999 m",
                     "Coefficienti parziali statici: coefficiente parziale dei parametri geotecnici γφ' 0,5 fuori dai "
                     "limiti: da 1 a 100"}));
    ImpostazioniUnita.Forza1 = 2;  // kN
    ImpostazioniUnita.Lunghezza1 = 4;  // ft
    Lingua = 1;
    const Righe inglese = ValoriProgettoFuoriLimiti();
    ASSERT_EQ(inglese.size(), 6u);
    // 5 kg/m³ is 0.00139 kN/ft³, the field's four decimals show 0.0014.
    EXPECT_EQ(inglese[0], "Soil 1 \"Terreno  1\": unit weight 0.0014 out of range: from 0.0028 to 8.3309 kN/ft³");
    EXPECT_EQ(inglese[1], "Soil 2 \"Terreno  2\": friction angle [°] 80.004 out of range: from 0 to 80");
    EXPECT_EQ(inglese[3], "Analysis options: radius 656168 out of range: from 3.3 to 328083.9 ft");
}

// One message lists them, the first twenty and how many more.
TEST_F(ControlloLimiti, OneMessageListsThem) {
    ProgettoEsempio esempio;
    Terreni[0].PesoVolume = 5;
    EXPECT_EQ(MessaggioValoriFuoriLimiti(),
              "Il progetto contiene valori fuori dai limiti dei campi che li modificano; restano come sono finché "
              "non li modifichi:\n\nTerreno 1 \"Terreno  1\": peso di volume 5 fuori dai limiti: da 10 a 30000 kg/mc.");
    // Every point of the model, vertex of the water table and of the
    // failure surfaces far away.
    for (int i = 0; i < Pendio.Punti.count; ++i) Pendio.Punti.Punto(i)->y += 20000;
    cPolilinea& falda = Pendio.Falde[FALDA_FREATICA];
    for (int k = 0; k < falda.nVertici; ++k) falda.vertici[k].y += 20000;
    for (int i = 0; i < SuperficiRottura.NumeroPolilinee; ++i)
        for (int k = 0; k < SuperficiRottura.Superficie(i).nVertici; ++k)
            SuperficiRottura.Superficie(i).vertici[k].y += 20000;
    ASSERT_GT(ValoriProgettoFuoriLimiti().size(), MASSIMO_VALORI_ELENCATI + 1);
    Lingua = 1;
    const std::string m = MessaggioValoriFuoriLimiti();
    EXPECT_EQ(std::count(m.begin(), m.end(), '\n'), static_cast<long>(MASSIMO_VALORI_ELENCATI) + 2) << m;
    EXPECT_NE(m.find("\nPoint 1 of the model (0; 20000) out of range: coordinates from -9999 to 9999 m."),
              std::string::npos)
        << m;
    const std::string resto = "... and " + std::to_string(ValoriProgettoFuoriLimiti().size() - 20) + " more.";
    EXPECT_EQ(m.substr(m.size() - resto.size()), resto);
}

// The data file of ACADS 1(a), written by an older release in kN, with its
// soil's unit weights set to 5 kg/m³ and 1e300 (the first two numbers of
// 2039.4 kg/m³ in its soil's record; its results, which no longer agree,
// are not read): it opens, the user is told once in the project's units,
// the project is the file's, unchanged and not modified, and the files stay
// as they were.
TEST_F(ControlloLimiti, AnOlderDataFileOutOfRangeOpensAndTellsTheUser) {
    CartellaTemporanea temporanea("controllolimiti");
    CartellaTemporanea configurazione("controllolimiti_configurazione");
    FinestraLavoroNulla finestra;
    LavoroIsolato isolato(configurazione.Percorso(), &finestra);
    std::vector<uint8_t> dati = LeggiByte(PercorsoSorgente("tests/data/progetti/results-acads1a-dati.dat"));
    size_t peso = 0;
    for (size_t o = SEZ_TERRENI; o + 16 <= dati.size() && !peso; ++o)
        if (F64In(dati, o) == 2039.4 && F64In(dati, o + 8) == 2039.4) peso = o;
    ASSERT_NE(peso, 0u);
    auto metti = [&dati](size_t o, double v) {
        BinWriter w;
        w.F64(v);
        std::memcpy(dati.data() + o, w.Buffer().data(), 8);
    };
    metti(peso, 5);
    metti(peso + 8, 1e300);
    const fs::path cartella = temporanea.Percorso() / "acads";
    const fs::path vrn = temporanea.Percorso() / "acads.vrn";
    PoniProgetto(cartella, vrn,
                 dati, LeggiByte(PercorsoSorgente("tests/data/progetti/results-acads1a-original.res")));
    const FileCartella prima = LeggiCartella(temporanea.Percorso());
    for (int lingua : {0, 1}) {
        const Righe testi = Apri(vrn, lingua);
        ASSERT_EQ(testi.size(), 1u);
        EXPECT_EQ(testi[0],
                  lingua ? "The project holds values outside the ranges of the fields that edit them; they stay as "
                           "they are until you edit them:\n\nSoil 1 \"Soil\": unit weight 0.05 out of range: from 0.1 "
                           "to 294.2 kN/m³.\nSoil 1 \"Soil\": saturated unit weight 9.807E+297 out of range: from "
                           "0.1 to 294.2 kN/m³."
                         : "Il progetto contiene valori fuori dai limiti dei campi che li modificano; restano come "
                           "sono finché non li modifichi:\n\nTerreno 1 \"Soil\": peso di volume 0,05 fuori dai "
                           "limiti: da 0,1 a 294,2 kN/mc.\nTerreno 1 \"Soil\": peso di volume saturo 9,807E+297 "
                           "fuori dai limiti: da 0,1 a 294,2 kN/mc.");
        EXPECT_EQ(Terreni[0].PesoVolume, 5.0);
        EXPECT_EQ(Terreni[0].PesoVolumeSaturo, 1e300);
        EXPECT_EQ(ProgettoModificato(), 0);
        EXPECT_EQ(LeggiCartella(temporanea.Percorso()), prima);
    }
}

// A data file whose model point lies outside the model's extent (within
// the coordinates' range) opens and lists the point as the text import
// refuses it, in the user's language; the point stays where the file puts
// it.
TEST_F(ControlloLimiti, ADataFileWithAModelPointOutsideTheExtentOpensAndListsIt) {
    CartellaTemporanea temporanea("controllolimiti");
    CartellaTemporanea configurazione("controllolimiti_configurazione");
    FinestraLavoroNulla finestra;
    LavoroIsolato isolato(configurazione.Percorso(), &finestra);
    std::vector<uint8_t> dati;
    {
        ProgettoEsempio esempio;
        // The boundary's inner point (50, 15) below the extent's bottom.
        Pendio.MuoviPunto(12, PuntoR(0, -20));
        EXPECT_EQ(ValoriProgettoFuoriLimiti(),
                  Righe{"Punto 13 del modello (50; -5) fuori dall'estensione del modello, da (0; 0) a (100; 50)"});
        BinWriter w;
        ASSERT_EQ(ScriviDatiProgetto(w), 1);
        dati = w.Buffer();
    }
    const fs::path cartella = temporanea.Percorso() / "fuori";
    const fs::path vrn = temporanea.Percorso() / "fuori.vrn";
    PoniProgetto(cartella, vrn, dati, {});
    for (int lingua : {0, 1}) {
        EXPECT_EQ(Apri(vrn, lingua),
                  Righe{lingua ? "The project holds values outside the ranges of the fields that edit them; they stay "
                                 "as they are until you edit them:\n\nPoint 13 of the model (50; -5) outside the "
                                 "extent of the model, from (0; 0) to (100; 50)."
                               : "Il progetto contiene valori fuori dai limiti dei campi che li modificano; restano "
                                 "come sono finché non li modifichi:\n\nPunto 13 del modello (50; -5) fuori "
                                 "dall'estensione del modello, da (0; 0) a (100; 50)."});
        EXPECT_EQ(*Pendio.Punti.Punto(12), PuntoR(50, -5));
        EXPECT_EQ(ProgettoModificato(), 0);
    }
}

// A data file whose counts of the search pass their ranges (found by
// fuzzing: a grid of 807,415,854 x 807,415,854 centres, 540,028,464 radius
// increments; here 101 downstream subdivisions besides) opens as other
// values out of range do, never called damaged: the user is told each count with its field and
// range, the project is the file's, and the data check refuses the
// analysis, naming the grid, before a surface is counted.
TEST_F(ControlloLimiti, SearchCountsPastTheirRangesOpenAndAreListed) {
    CartellaTemporanea temporanea("controllolimiti");
    CartellaTemporanea configurazione("controllolimiti_configurazione");
    FinestraLavoroNulla finestra;
    LavoroIsolato isolato(configurazione.Percorso(), &finestra);
    std::vector<uint8_t> dati = LeggiByte(PercorsoSorgente("tests/data/progetti/grid-count-overflow-dati.dat"));
    // The subdivisions past theirs too.
    ImpostaI32(dati, SEZ_OPZIONI_ANALISI + 332, SUDDIVISIONI_MASSIME + 1);
    const fs::path cartella = temporanea.Percorso() / "maglia";
    const fs::path vrn = temporanea.Percorso() / "maglia.vrn";
    PoniProgetto(cartella, vrn, dati, {});
    const FileCartella prima = LeggiCartella(temporanea.Percorso());
    for (int lingua : {0, 1}) {
        LiberaDati();
        NuovoLavoro();
        Lingua = lingua;
        NomeFileCorrente = vrn.string();
        RegistroMessaggi registro;
        ASSERT_EQ(1, ApriLavoro(std::string())) << (registro.Numero() ? registro.Testi()[0] : std::string());
        ASSERT_EQ(registro.Numero(), 1u);
        const std::string m = registro.Testi()[0];
        for (const char* riga :
             {lingua ? "Analysis options: number of points X of the grid of centres 807415854 out of range: from 1 "
                       "to 500.\n"
                     : "Opzioni di analisi: numero di punti X della maglia dei centri 807415854 fuori dai limiti: da "
                       "1 a 500.\n",
              lingua ? "Analysis options: number of points Y of the grid of centres 807415854 out of range: from 1 "
                       "to 500.\n"
                     : "Opzioni di analisi: numero di punti Y della maglia dei centri 807415854 fuori dai limiti: da "
                       "1 a 500.\n",
              lingua ? "Analysis options: number of radius increments 540028464 out of range: from 1 to 500.\n"
                     : "Opzioni di analisi: numero di incrementi del raggio 540028464 fuori dai limiti: da 1 a 500.\n",
              lingua ? "Analysis options: number of downstream subdivisions (Nv) 101 out of range: from 1 to 100.\n"
                     : "Opzioni di analisi: numero di suddivisioni di valle (Nv) 101 fuori dai limiti: da 1 a 100.\n"})
            EXPECT_NE(m.find(riga), std::string::npos) << riga << "\n" << m;
        EXPECT_EQ(m.find(lingua ? "damaged" : "danneggiato"), std::string::npos) << m;
        EXPECT_EQ(OpzioniAnalisi.PuntiMagliaX, 807415854);
        EXPECT_EQ(OpzioniAnalisi.NumeroIncrementi, 540028464);
        EXPECT_EQ(OpzioniAnalisi.SuddivisioniValle, SUDDIVISIONI_MASSIME + 1);
        EXPECT_EQ(ProgettoModificato(), 0);
        EXPECT_EQ(LeggiCartella(temporanea.Percorso()), prima);
        registro.Svuota();
        EXPECT_EQ(ControllaDati(), 0);
        EXPECT_TRUE(registro.Contiene(lingua ? "number of points X of the grid of centres 807415854 out of range"
                                             : "numero di punti X della maglia dei centri 807415854 fuori dai limiti"))
            << (registro.Numero() ? registro.Testi()[0] : std::string());
    }
}

// A text project the import takes with a value it does not hold to its
// field (Janbu's K of 2, its range 0 to 1) is imported and saved unchanged,
// and the user is told.
TEST_F(ControlloLimiti, AnImportedTextProjectOutOfRangeIsToldToo) {
    CartellaTemporanea temporanea("controllolimiti");
    CartellaTemporanea configurazione("controllolimiti_configurazione");
    struct Finestra : FinestraLavoroNulla {
        std::string file;
        std::string ScegliFileDaAprire(FileDaAprire, const std::string&) override { return file; }
        std::string ScegliFileDaSalvare(const std::string& proposto, const std::string&) override { return proposto; }
    } finestra;
    LavoroIsolato isolato(configurazione.Percorso(), &finestra);
    std::string testo = TestoAcads1a();
    const std::string janbu = "\n0.0 0.0 0.3333333333333333\n";
    ASSERT_NE(testo.find(janbu), std::string::npos);
    testo.replace(testo.find(janbu), janbu.size(), "\n0.0 0.0 2\n");
    finestra.file = (temporanea.Percorso() / "vecchio.txt").string();
    std::ofstream(finestra.file, std::ios::binary) << testo;
    LiberaDati();
    NuovoLavoro();
    RegistroMessaggi registro;
    ASSERT_EQ(1, ImportaLavoroTesto()) << (registro.Numero() ? registro.Testi()[0] : std::string());
    EXPECT_EQ(registro.Testi(),
              Righe{"Il progetto contiene valori fuori dai limiti dei campi che li modificano; restano come sono finché "
                    "non li modifichi:\n\nOpzioni di analisi: parametro K di Janbu 2 fuori dai limiti: da 0 a 1."});
    EXPECT_EQ(OpzioniAnalisi.ParametroKJanbu, 2.0);
}

}  // namespace
