// Project files read back as they were written: a project with every kind of
// intervention, opened and saved again, gives the same bytes; a data file
// with bytes left after the model is refused; a state that the reader would
// refuse is never written, and a text project holding such a value is not
// imported; damaged records found by fuzzing are refused cleanly.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "AiutiTest.h"
#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "U_cerchiorott.h"
#include "U_gradone.h"
#include "U_importa.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_terraarmata.h"
#include "U_tirante.h"
#include "test_files_supporto.h"

namespace {

using Byte = std::vector<uint8_t>;

std::string PercorsoDato(const std::string& nome) { return PercorsoSorgente("tests/data/progetti/" + nome); }
Byte Dato(const std::string& nome) { return LeggiByte(PercorsoDato(nome)); }

// Every stored base field of the intervention set away from its default.
void CampiNonPredefiniti(cIntervento& r, int k) {
    r.ImpostaNome(("Opera " + std::to_string(k)).c_str());
    r.AltezzaScavo = 0.5 + k;
    r.Riserva1 = 1.25 + k;
    r.PuntoScavo = PuntoR(3 + k, 4.5);
    r.ResistenzaUtente = 1000 + k;
    r.Riserva2 = 2.5;
    r.Attivo = k % 2;
    r.PesoVolume = 2200 + k;
    r.RiservaInt1 = 7;
    r.GradoSicurezza = 1.4;
    r.ModoResistenza = 1 + k % 3;
    r.RiservaInt2 = 8;
    r.RiservaInt3 = 9;
    r.RiservaInt4 = 10;
    r.CoeffResistenza = 1.5 + k;
    r.Riserva3 = 3.5;
    r.Colore = 0x123456 + k;
}

}  // namespace

TEST_F(FileProgettoTest, EveryInterventionKindOpenedAndSavedAgainIsByteIdentical) {
    ProgettoEsempio progetto;
    // Beside the example's anchor: a wall and gabion benches on the crest,
    // a sheet-pile wall, a horizontal anchor (its outline closes on the
    // curb's corner) and a reinforced earth on the slope face.
    Pendio.AggiungiIntervento(0, new cMuro(PuntoR(75, 42)));
    Pendio.AggiungiIntervento(0, new cGradone(PuntoR(95, 42)));
    Pendio.AggiungiIntervento(0, new cParatia(PuntoR(85, 42)));
    cTirante* orizzontale = new cTirante(PuntoR(40, 40.0 * 2 / 3));
    orizzontale->Inclinazione = 0.0;
    orizzontale->CostruisciSagoma();
    Pendio.AggiungiIntervento(0, orizzontale);
    Pendio.AggiungiIntervento(0, new cTerraArmata(PuntoR(35, 20 + 5 * 2.0 / 3)));
    ASSERT_EQ(6, Pendio.NumeroInterventi);
    for (int k = 0; k < Pendio.NumeroInterventi; ++k) CampiNonPredefiniti(*Pendio.Interventi[k], k);
    OpzioniAnalisi.CriterioRiordino = 8;

    const Byte scritto = StatoCorrente();
    ASSERT_EQ(1, LeggiDatiProgetto(scritto));
    ASSERT_EQ(6, Pendio.NumeroInterventi);
    for (int k = 0; k < Pendio.NumeroInterventi; ++k) {
        EXPECT_EQ(1 + k % 3, Pendio.Interventi[k]->ModoResistenza) << k;
        EXPECT_EQ(1.5 + k, Pendio.Interventi[k]->CoeffResistenza) << k;
    }
    EXPECT_EQ(scritto, StatoCorrente());

    // Files saved by the program: the shared fixture (all five kinds) comes
    // back as it is; a horizontal anchor written with its outline's closing
    // vertex is written once without it, and from then on the same.
    const Byte fixture = Dato("fixture-dati.dat");
    ASSERT_EQ(1, LeggiDatiProgetto(fixture));
    EXPECT_EQ(-1, PrimaDifferenza(fixture, StatoCorrente()));
    ASSERT_EQ(1, LeggiDatiProgetto(Dato("horizontal-anchor-dati.dat")));
    const Byte convertito = StatoCorrente();
    ASSERT_EQ(1, LeggiDatiProgetto(convertito));
    EXPECT_EQ(-1, PrimaDifferenza(convertito, StatoCorrente()));
}

TEST_F(FileProgettoTest, BytesLeftAfterTheModelAreRefused) {
    const Byte prima = StatoCorrente();
    // One changed byte (a caption count of 1 read as 0) shifts every later
    // section: the model reads short and bytes are left over.
    EXPECT_EQ(0, LeggiDatiProgetto(Dato("fixture-dati-caption-count-0.dat")));
    Byte lungo = Dato("fixture-dati.dat");
    lungo.push_back(0);
    EXPECT_EQ(0, LeggiDatiProgetto(lungo));
    EXPECT_EQ(prima, StatoCorrente());
    lungo.pop_back();
    EXPECT_EQ(1, LeggiDatiProgetto(lungo));
}

TEST_F(FileProgettoTest, AStateTheReaderWouldRefuseIsNeverWritten) {
    struct Caso {
        const char* record;
        std::function<void(bool)> guasta;  // true: the faulty value; false: back as it was
    };
    const RecordOpzioniAnalisi opzioni = OpzioniAnalisi;
    const RecordCoefficientiSismici sismici = CoefficientiSismici;
    const RecordContatoriLavoro contatori = ContatoriLavoro;
    const RecordEstensione estensione = Estensione;
    const Caso casi[] = {
        {"opzioni di analisi", [&](bool g) { OpzioniAnalisi = opzioni, OpzioniAnalisi.CriterioRiordino = g ? 9 : 8; }},
        {"opzioni di analisi", [&](bool g) { OpzioniAnalisi = opzioni, OpzioniAnalisi.MetodoCorrente = g ? -1 : 0; }},
        // The slice setting in use: the width, or the count.
        {"opzioni di analisi", [&](bool g) {
             OpzioniAnalisi = opzioni, OpzioniAnalisi.StrisceANumero = 0, OpzioniAnalisi.LarghezzaStrisce = g ? 0.0 : 20.0;
         }},
        {"opzioni di analisi", [&](bool g) { OpzioniAnalisi = opzioni, OpzioniAnalisi.NumeroStrisce = g ? 1000 : 999; }},
        {"opzioni di analisi", [&](bool g) { OpzioniAnalisi = opzioni, OpzioniAnalisi.NumeroStrisce = g ? 4 : 5; }},
        {"opzioni di analisi", [&](bool g) { OpzioniAnalisi = opzioni, OpzioniAnalisi.LarghezzaStrisce = g ? NAN : 0.0; }},
        {"coefficienti sismici", [&](bool g) { CoefficientiSismici = sismici, CoefficientiSismici.CategoriaSottosuolo = g ? 5 : 4; }},
        {"contatori del lavoro", [&](bool g) { ContatoriLavoro = contatori, ContatoriLavoro.Normativa = g ? 3 : 2; }},
        {"estensione", [&](bool g) { Estensione = estensione, Estensione.Estremo.x = g ? 1e300 : 100; }},
    };
    const std::string vrn = fileStato.generic_string();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.record);
        c.guasta(true);
        ASSERT_NE(nullptr, RecordProgettoNonValido());
        EXPECT_STREQ(c.record, RecordProgettoNonValido());
        BinWriter w;
        EXPECT_EQ(0, ScriviDatiProgetto(w));
        RegistroMessaggi registro;
        LavoroModificato = 1;
        EXPECT_EQ(0, SalvaDati(0));
        EXPECT_EQ(1, LavoroModificato);
        EXPECT_FALSE(fs::exists(Dati()));

        // The highest accepted value is written, and read back.
        c.guasta(false);
        EXPECT_EQ(nullptr, RecordProgettoNonValido());
        const Byte b = StatoCorrente();
        EXPECT_EQ(1, LeggiDatiProgetto(b));
    }
}

TEST_F(FileProgettoTest, TextProjectsWithValuesTheReaderRefusesAreNotImported) {
    const Byte prima = StatoCorrente();
    struct Caso {
        const char* file;
        const char* parte;
    } casi[] = {
        {"text-project-sort-criterion-9.txt", "(opzioni di analisi)"},
        {"text-project-extent-1e300.txt", "(estensione)"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        RegistroMessaggi registro;
        EXPECT_EQ(0, ImportaDatiTesto(PercorsoDato(c.file)));
        EXPECT_TRUE(registro.Contiene(c.parte)) << ::testing::PrintToString(registro.Testi());
        EXPECT_EQ(prima, StatoCorrente());
    }

    // With the highest criterion the same text imports, is saved and opens.
    std::string testo;
    {
        const Byte b = Dato("text-project-sort-criterion-9.txt");
        testo.assign(b.begin(), b.end());
    }
    const size_t i = testo.find("\n9 0 1 1 1 1 1 0\n");
    ASSERT_NE(std::string::npos, i);
    testo[i + 1] = '8';
    const fs::path otto = base / "criterio8.txt";
    {
        std::ofstream f(otto, std::ios::binary);
        f << testo;
    }
    RegistroMessaggi registro;
    ASSERT_EQ(1, ImportaDatiTesto(otto.string()));
    EXPECT_EQ(8, OpzioniAnalisi.CriterioRiordino);
    const Byte importato = StatoCorrente();
    ASSERT_EQ(1, LeggiDatiProgetto(importato));
    EXPECT_EQ(importato, StatoCorrente());
}

TEST(RecordRisultati, AnOldCaseCodeThatCannotBeOneIsRefused) {
    // Files up to the release that moved the case code store it 1001 higher;
    // a code below the least int32 + 1001 cannot come from one.
    CerchioCritico c;
    for (int32_t caso : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min() + 1000}) {
        c.caso = caso;
        BinWriter w;
        ASSERT_EQ(1, c.Scrivi(w));
        BinReader r(w.Buffer().data(), w.Buffer().size());
        CerchioCritico letto;
        EXPECT_EQ(0, letto.Leggi(r, 20180225)) << caso;
    }
    c.caso = std::numeric_limits<int32_t>::min() + 1001;
    BinWriter w;
    ASSERT_EQ(1, c.Scrivi(w));
    BinReader r(w.Buffer().data(), w.Buffer().size());
    CerchioCritico letto;
    ASSERT_EQ(1, letto.Leggi(r, 20180225));
    EXPECT_EQ(std::numeric_limits<int32_t>::min(), letto.caso);
}
