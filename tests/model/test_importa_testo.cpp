// Text import of older projects: a complete text written as the converter
// writes it goes into the project state and is saved as a project that
// opens again; damaged texts are refused with a message and leave the
// project as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "TestoAcads1a.h"
#include "U_accelerogrammavorn.h"
#include "U_gelvoa.h"
#include "U_importa.h"
#include "U_pendio.h"
#include "U_superficirottura.h"
#include "test_files_supporto.h"

namespace {

// The parts of an import text, in file order; one line per element.
struct TestoImportazione {
    std::string formato = "MM_CONVERT_VORN";
    std::string contatori = "2  7  1  1  9";
    std::string estensione = "0  0  100  50  100  50";
    std::string nomeTerreno1 = "Sabbia&limosa";
    std::string opzioniRaggio = "25.5";
    std::string metodo = "3";
    std::string unitaLunghezza = "0";
    std::string fine = "\n";

    std::string Testo() const {
        const std::string righe[] = {
            formato,
            contatori,
            estensione,
            // Soil 1.
            "0", "1800 2000 30 0.1 0 0.5", "50 17 1000 0.7 16.9 960 29", "1.1 0.01 0.5", "255 128 0", nomeTerreno1,
            // Soil 2, a rock.
            "1", "2100 2200 35 0.2 0 0.3", "60 12 800 0.5 10 500 30", "2.0 0.02 0.51", "10 20 30", "Roccia&fratturata",
            // Analysis options.
            "1 2 " + metodo, "5 1 0 0 0 0 1", opzioniRaggio, "10 11 12 13 14 15 16 17 18 19 60 61",
            "2.5 3 15 16 0.4 10", "12 6", "0 1.5 25", "100 200 0.3", "2 0 1 1 1 1 1 0", "0.2 0.8 1 0 0 5 6",
            "1 2 3 10 20 70 90", "0 0 1.5 1 0 0 0", "21 22 23 24 25 26 27 28 29 30", "0.001",
            // Seismic coefficients.
            "20", "1.2", "0.5", "2", "1.3", "0.9", "2.1 2.4 0.3", "1.1 0", "1", "0.38",
            "8 0.8 2.5 0.25 0 0 1.4 1 0.47",
            // Seismic site record: the municipality's name in the code page of the file.
            "50 1 1 50", "-1 -1 -1 -1", "45.43 12.33", "0 0", "1", "San&Don\xe0 Veneto Venezia",
            "1 2 3 4 5", "6 7 8 9 10", "11 12 13 14 15", "16 17 18 19 20",
            // Partial coefficients, static and seismic.
            "1 1.1 0 1.5 1.25 1.25 1.4 1 1.1 1 1.3", "1 1 0 1 1 1 1 1 1.2 1 1.3",
            // Calculation options and exclusion conditions.
            "1 0 2 1 0 0 1 0 0 1", "1 1 1 0 0 0 0 0 0 1", "1.5 0.6 3 0 100 50 0 0.5 0 2 0",
            // One accelerogram of two samples.
            "2", "10 0 0", "1 0 0", "-1 0 0", "0", "0", "0.1 0 0", "0.01", "0.2 0 0",
            // One failure surface.
            "1", "4", "10 20  30 8  55 15  75 40  ",
            // The slope model: points, ground profile and boundary, two strata,
            // one load, the water lines, no interventions.
            "2 2 1 0", "0 0", "100 50", "10", "0 0", "100 0", "100 50", "0 50", "0 20", "30 20", "60 40", "100 40",
            "0 10", "100 25", "4", "4", "5", "6", "7", "2", "8", "9", "4", "0 0 0", "0 0", "100 25", "0", "1", "9",
            "8", "6", "1 0 0", "0 10", "100 40", "8", "9", "7", "6", "5", "4", "1", "0", "0", "2000", "2000", "70",
            "90", "40", "0", "1", "Carico&sul&coronamento", "0", "3", "0 14  50 18  100 30  ", "0",
            // Unit settings.
            unitaLunghezza, "1", "2", "2", "1", "0", "1", "0"};
        std::string s;
        for (const std::string& r : righe) s += r + fine;
        return s;
    }
};

class ImportaTesto : public FileProgettoTest {
protected:
    std::string Scrivi(const std::string& testo, const std::string& nome = "vecchio.txt") {
        const fs::path p = base / nome;
        std::ofstream(p, std::ios::binary) << testo;
        return p.string();
    }
};

void ControllaProgettoImportato() {
    ASSERT_EQ(2, ContatoriLavoro.NumeroTerreni);
    EXPECT_EQ(7, ContatoriLavoro.ValoreImportazioneA);
    EXPECT_EQ(1, ContatoriLavoro.Normativa);
    EXPECT_EQ(9, ContatoriLavoro.ValoreImportazioneB);
    EXPECT_EQ(0, ContatoriLavoro.RisultatiPresenti);
    EXPECT_EQ(PuntoR(100, 50), Estensione.Estremo);

    EXPECT_STREQ("Sabbia limosa", Terreni[0].Nome);
    EXPECT_EQ(MATERIALE_TERRENO, Terreni[0].TipoMateriale);
    EXPECT_EQ(static_cast<TColor>(255 + 256 * 128), Terreni[0].Colore);
    EXPECT_DOUBLE_EQ(0.5, Terreni[0].CoesioneTotale);
    EXPECT_DOUBLE_EQ(1.1, Terreni[0].mb);
    EXPECT_DOUBLE_EQ(0.5, Terreni[0].a);
    EXPECT_DOUBLE_EQ(0.0, Terreni[0].Riservato12);  // not in the text: zero
    EXPECT_STREQ("Roccia fratturata", Terreni[1].Nome);
    EXPECT_EQ(MATERIALE_ROCCIA, Terreni[1].TipoMateriale);

    EXPECT_EQ(1, OpzioniAnalisi.TipoAnalisiTerreni);
    EXPECT_EQ(2, OpzioniAnalisi.CriterioRocce);
    EXPECT_EQ(3, OpzioniAnalisi.MetodoCorrente);
    EXPECT_EQ(5, OpzioniAnalisi.TipiSuperficie);  // circular and generic
    EXPECT_DOUBLE_EQ(25.5, OpzioniAnalisi.Raggio);
    EXPECT_EQ(PuntoR(60, 61), OpzioniAnalisi.OrigineMaglia);
    EXPECT_EQ(16, OpzioniAnalisi.PuntiMagliaY);
    EXPECT_DOUBLE_EQ(1.3, OpzioniAnalisi.RiservatoA);
    EXPECT_DOUBLE_EQ(1.3, OpzioniAnalisi.RiservatoB);
    EXPECT_EQ(PuntoR(29, 30), OpzioniAnalisi.GenericaPuntoQ2);
    EXPECT_DOUBLE_EQ(0.001, OpzioniAnalisi.TolleranzaEquilibrio);

    EXPECT_EQ(2, CoefficientiSismici.CategoriaSottosuolo);
    EXPECT_EQ(1, CoefficientiSismici.CategoriaTopografica);
    EXPECT_DOUBLE_EQ(1.1, CoefficientiSismici.RiservatoB);
    EXPECT_DOUBLE_EQ(0.47, CoefficientiSismici.BetaScavoSLD);
    EXPECT_STREQ("San Donà", Gelvoa.Comune);
    EXPECT_STREQ("Venezia", Gelvoa.Provincia);
    EXPECT_DOUBLE_EQ(20.0, Gelvoa.StatiLimite[3].TcStar);

    EXPECT_DOUBLE_EQ(1.5, CoefficientiParzialiStatici[3]);
    EXPECT_DOUBLE_EQ(1.2, CoefficientiParzialiSismici[8]);
    EXPECT_DOUBLE_EQ(0.0, CoefficientiParzialiSismici[11]);
    EXPECT_EQ(0, OpzioniCalcolo.CasoA2M2);
    EXPECT_EQ(1, OpzioniCalcolo.CalcoloSismico);
    EXPECT_DOUBLE_EQ(1.5, CondizioniEsclusione.LimiteCorda);
    EXPECT_DOUBLE_EQ(2.0, CondizioniEsclusione.LimitePendenza);
    EXPECT_DOUBLE_EQ(10.0, CondizioniEsclusione.LimiteCoefficienteSicurezza);

    ASSERT_EQ(1, ContatoriLavoro.NumeroAccelerogrammi);
    EXPECT_EQ(2, Accelerogrammi[0].NumeroValori);
    EXPECT_DOUBLE_EQ(0.2, Accelerogrammi[0].Valori[1].Serie[0]);

    ASSERT_EQ(2, Pendio.NumeroSuperfici);
    ASSERT_EQ(2, Pendio.NumeroStrati);
    EXPECT_EQ(PuntoR(60, 40), Pendio.Superfici[0].Polilinea.Vertice(2));
    EXPECT_EQ(Terreni + 1, Pendio.Strati[1].Terreno);
    ASSERT_EQ(1, Pendio.NumeroCarichi);
    EXPECT_STREQ("Carico sul coronamento", Pendio.Carichi[0].Descrizione);
    EXPECT_EQ(3, Pendio.Falde[FALDA_FREATICA].NumeroVertici());
    ASSERT_EQ(1, SuperficiRottura.NumeroPolilinee);
    EXPECT_EQ(1, SuperficiRottura.Verifica(0, 0));
    EXPECT_EQ(2, ImpostazioniUnita.Forza1);
}

}  // namespace

TEST_F(ImportaTesto, ProgettoImportatoSalvatoERiaperto) {
    RegistroMessaggi registro;
    TestoImportazione t;
    ASSERT_EQ(1, ImportaDatiTesto(Scrivi(t.Testo())));
    EXPECT_EQ(0u, registro.Numero()) << registro.Testi()[0];
    ControllaProgettoImportato();

    // Saved as a project, it opens again with the same data.
    const std::string vrn = fileStato.generic_string();
    ASSERT_EQ(1, FileStato.ScriviFileStato(vrn));
    ASSERT_EQ(1, SalvaDati(0));
    LiberaDati();
    AzzeraRisultati();
    NuovoLavoro();
    ASSERT_EQ(1, FileStato.LeggiFileStato(vrn));
    int legacy = -1;
    ASSERT_EQ(1, LeggiDati(vrn, legacy));
    EXPECT_EQ(0u, registro.Numero());
    ControllaProgettoImportato();
}

TEST_F(ImportaTesto, FineRigaCrLfENomiLunghi) {
    RegistroMessaggi registro;
    TestoImportazione lf;
    ASSERT_EQ(1, ImportaDatiTesto(Scrivi(lf.Testo())));
    const std::vector<uint8_t> statoLf = StatoCorrente();

    TestoImportazione crlf;
    crlf.fine = "\r\n";
    LiberaDati();
    NuovoLavoro();
    ASSERT_EQ(1, ImportaDatiTesto(Scrivi(crlf.Testo())));
    EXPECT_EQ(statoLf, StatoCorrente());

    // A name far longer than its field: its first 63 characters.
    TestoImportazione lungo;
    lungo.nomeTerreno1 = std::string(5000, 'x');
    ASSERT_EQ(1, ImportaDatiTesto(Scrivi(lungo.Testo())));
    EXPECT_EQ(std::string(63, 'x'), Terreni[0].Nome);
    EXPECT_STREQ("Roccia fratturata", Terreni[1].Nome);
    EXPECT_EQ(0u, registro.Numero());
}

TEST_F(ImportaTesto, FileDanneggiatiRifiutatiSenzaToccareIlProgetto) {
    // The project open before the import.
    cPolilinea profilo;
    for (PuntoR p : {PuntoR(0, 30), PuntoR(100, 35)}) profilo.Aggiungi(p);
    Pendio.InserisciSuperficie(profilo, Terreni, 0);
    ASSERT_EQ(1, Pendio.NumeroSuperfici);
    std::snprintf(Terreni[0].Nome, sizeof Terreni[0].Nome, "%s", "Prima");
    const std::vector<uint8_t> prima = StatoCorrente();

    const std::string completo = TestoImportazione().Testo();
    struct Caso {
        std::string descrizione;
        std::string testo;
        std::string messaggio;
    };
    std::vector<Caso> casi;
    for (int k = 1; k <= 9; ++k)
        casi.push_back({"troncato al " + std::to_string(k * 10) + "%", completo.substr(0, completo.size() * k / 10),
                        "incompleto o danneggiato"});
    auto variante = [&](const std::string& descrizione, auto modifica) {
        TestoImportazione t;
        modifica(t);
        casi.push_back({descrizione, t.Testo(), "incompleto o danneggiato"});
    };
    variante("parola al posto di un numero", [](TestoImportazione& t) { t.opzioniRaggio = "raggio"; });
    variante("numero non intero", [](TestoImportazione& t) { t.contatori = "2.5  7  1  1  9"; });
    variante("numero enorme di terreni", [](TestoImportazione& t) { t.contatori = "2000000000  7  1  1  9"; });
    variante("numero enorme di accelerogrammi", [](TestoImportazione& t) { t.contatori = "2  7  1  2000000000  9"; });
    variante("numero troppo grande", [](TestoImportazione& t) { t.contatori = "99999999999999999999  7  1  1  9"; });
    variante("terreni negativi", [](TestoImportazione& t) { t.contatori = "-2  7  1  1  9"; });
    variante("normativa inesistente", [](TestoImportazione& t) { t.contatori = "2  7  5  1  9"; });
    variante("metodo inesistente", [](TestoImportazione& t) { t.metodo = "10"; });
    variante("unità inesistente", [](TestoImportazione& t) { t.unitaLunghezza = "9"; });
    variante("estensione vuota", [](TestoImportazione& t) { t.estensione = "0 0 0 0 0 0"; });
    variante("numero infinito", [](TestoImportazione& t) { t.opzioniRaggio = "inf"; });
    casi.push_back({"parola di formato con altro", "MM_CONVERT_VORNX" + completo.substr(15),
                    "non è un file dati di Vorn"});
    casi.push_back({"parola di formato diversa", "MM_CONVERT\n" + completo.substr(16), "non è un file dati di Vorn"});
    casi.push_back({"file vuoto", "", "non è un file dati di Vorn"});

    for (const Caso& c : casi) {
        RegistroMessaggi registro;
        EXPECT_EQ(0, ImportaDatiTesto(Scrivi(c.testo))) << c.descrizione;
        ASSERT_EQ(1u, registro.Numero()) << c.descrizione;
        EXPECT_TRUE(registro.Contiene(c.messaggio)) << c.descrizione << ": " << registro.Testi()[0];
        EXPECT_EQ(prima, StatoCorrente()) << c.descrizione;
    }

    RegistroMessaggi registro;
    EXPECT_EQ(0, ImportaDatiTesto((base / "manca.txt").string()));
    EXPECT_EQ(1u, registro.Numero());
    EXPECT_EQ(prima, StatoCorrente());
}

TEST_F(ImportaTesto, ValuesTheAnalysisCannotTakeAreRefusedByFieldInTheCurrentLanguage) {
    const std::vector<uint8_t> prima = StatoCorrente();
    struct Caso {
        const char* file;
        int lingua;
        const char* messaggio;
    } casi[] = {
        {"text-project-slice-width-0.txt", 0,
         "Opzioni di analisi: larghezza delle strisce 0 fuori dai limiti: da 0,1 a 20 m. Importazione annullata."},
        {"text-project-slice-width-1e-12.txt", 0, "larghezza delle strisce 1E-12 fuori dai limiti: da 0,1 a 20 m."},
        {"text-project-slice-width-1e-6.txt", 1,
         "Analysis options: slice width 0.000001 out of range: from 0.1 to 20 m. Import cancelled."},
        {"text-project-slices-100000.txt", 0, "numero di strisce 100000 fuori dai limiti: da 5 a 999."},
        {"text-project-slices-100000.txt", 1, "number of slices 100000 out of range: from 5 to 999."},
        {"text-project-phi-nan.txt", 0, "Terreno 1 \"Soil\": valore non ammesso di angolo di attrito."},
        {"text-project-phi-nan.txt", 1, "Soil 1 \"Soil\": value not allowed for friction angle."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.lingua));
        Lingua = c.lingua;
        RegistroMessaggi registro;
        EXPECT_EQ(0, ImportaDatiTesto(PercorsoSorgente(std::string("tests/data/progetti/") + c.file)));
        Lingua = 0;
        ASSERT_EQ(1u, registro.Numero());
        EXPECT_TRUE(registro.Contiene(c.messaggio)) << registro.Testi()[0];
        EXPECT_EQ(prima, StatoCorrente());
    }
    // Each soil value out of range, in a text otherwise complete: a number
    // out of its field's range names the range (in the text's units, kN),
    // one that is not a number the field.
    const struct {
        const char* terreno;
        const char* messaggio;
    } terreni[] = {
        {"-5 2000 30 0.1 0 0.5", "peso di volume -0,05 fuori dai limiti: da 0,1 a 294,2 kN/mc."},
        {"1800 2000 90 0.1 0 0.5", "angolo di attrito [°] 90 fuori dai limiti: da 0 a 80."},
        {"1800 2000 80.004 0.1 0 0.5", "angolo di attrito [°] 80,004 fuori dai limiti: da 0 a 80."},
        {"1800 2000 30 -0.1 0 0.5", "coesione -0,1 fuori dai limiti: da 0 a 99 kg/cmq."},
        {"1800 0 30 0.1 0 0.5", "peso di volume saturo 0 fuori dai limiti: da 0,1 a 294,2 kN/mc."},
        {"1800 2000 30 0.1 0 inf", "valore non ammesso di coesione non drenata."},
    };
    for (const auto& t : terreni) {
        std::string testo = TestoImportazione().Testo();
        const std::string originale = "1800 2000 30 0.1 0 0.5";
        testo.replace(testo.find(originale), originale.size(), t.terreno);
        RegistroMessaggi registro;
        EXPECT_EQ(0, ImportaDatiTesto(Scrivi(testo))) << t.terreno;
        ASSERT_EQ(1u, registro.Numero());
        EXPECT_TRUE(registro.Contiene(std::string("Terreno 1 \"Sabbia limosa\": ") + t.messaggio))
            << registro.Testi()[0];
    }
    // A soil without strength is a valid soil: imported (the data check
    // tells the user about it).
    EXPECT_EQ(1, ImportaDatiTesto(PercorsoSorgente("tests/data/progetti/text-project-phi0-c0.txt")));
}

// A project at real elevations (or at map abscissas), which the grid of
// centres could not be placed over, comes in moved to the origin, with a
// word saying by how much: the same project as the slope drawn there.
TEST_F(ImportaTesto, ProgettoFuoriDallaMagliaSpostatoAllOrigine) {
    RegistroMessaggi registro;
    ASSERT_EQ(1, ImportaDatiTesto(Scrivi(TestoAcads1a())));
    ASSERT_EQ(0u, registro.Numero()) << registro.Testi()[0];
    struct Caso {
        PuntoR origine;
        int lingua;
        const char* messaggio;
    } casi[] = {
        {{0, 1200}, 0,
         "Il progetto è stato spostato di 0 m in orizzontale e di -1200 m in verticale, per portare la maglia dei "
         "centri, la cui origine va da -300 a 1000 m, sopra il terreno."},
        {{500000, 4500100}, 1,
         "The project has been moved by -500000 m horizontally and by -4500100 m vertically, so that the grid of "
         "centres, whose origin goes from -300 to 1000 m, can be placed above the ground."},
        {{-400, -800}, 0, "spostato di 400 m in orizzontale e di 800 m in verticale"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio);
        // A new project's title is in the language of the day: the project
        // at the origin is read in the same language.
        Lingua = c.lingua;
        ASSERT_EQ(1, ImportaDatiTesto(Scrivi(TestoAcads1a())));
        const std::vector<uint8_t> allOrigine = StatoCorrente();
        registro.Svuota();
        EXPECT_EQ(1, ImportaDatiTesto(Scrivi(TestoAcads1a(c.origine))));
        Lingua = 0;
        ASSERT_EQ(1u, registro.Numero());
        EXPECT_TRUE(registro.Contiene(c.messaggio)) << registro.Testi()[0];
        EXPECT_EQ(allOrigine, StatoCorrente());
    }
    EXPECT_EQ(PuntoR(6, 29), OpzioniAnalisi.OrigineMaglia);
    EXPECT_EQ(PuntoR(50, 18), Estensione.Estremo);
}

// Coordinates the dialogs could not take are refused, naming the range; the
// project open before stays.
TEST_F(ImportaTesto, CoordinateFuoriDaiLimitiRifiutate) {
    ProgettoEsempio esempio;
    const std::vector<uint8_t> prima = StatoCorrente();
    auto sostituisci = [](std::string t, const std::string& da, const std::string& a) {
        const size_t k = t.find(da);
        EXPECT_NE(k, std::string::npos) << da;
        if (k != std::string::npos) t.replace(k, da.size(), a);
        return t;
    };
    // The slope standing 1200 m above the bottom of its extent: no move can
    // bring its ground within the grid's range.
    std::string colonna = TestoAcads1a(PuntoR(0, 1220));
    colonna = sostituisci(colonna, "0 1220  50 1238  50  18", "0 0  50 1238  50  1238");
    for (int k = 0; k < 3; ++k) colonna = sostituisci(colonna, "\n0 1220\n", "\n0 0\n");
    colonna = sostituisci(colonna, "\n50 1220\n", "\n50 0\n");
    const std::string acads = TestoAcads1a();
    struct Caso {
        std::string descrizione;
        std::string testo;
        std::string messaggio;
    } casi[] = {
        {"punto a 1e300", sostituisci(acads, "\n0 5\n", "\n0 1e300\n"),
         "Punto 5 del modello (0; 1E+300) fuori dall'estensione del modello, da (0; 0) a (50; 18). Importazione "
         "annullata."},
        {"punto a 1200 m", sostituisci(acads, "\n10 5\n", "\n10 1200\n"),
         "Punto 6 del modello (10; 1200) fuori dall'estensione del modello"},
        {"estensione di 3000 m", sostituisci(acads, "0 0  50 18  50  18", "0 0  3000 18  3000  18"),
         "Estensione del modello di 3000 x 18 m: larghezza e altezza al massimo 2999 m. Importazione annullata."},
        {"terreno a 1235 m sopra la base", colonna,
         "Nel modello il terreno sale a quota 1235 m, ma l'origine della maglia dei centri, che deve poter stare "
         "sopra di esso, va da -300 a 1000 m."},
        {"origine della maglia a 1500 m", sostituisci(acads, " 6 29\n", " 6 1500\n"),
         "Origine della maglia dei centri (6; 1500) fuori dai limiti: coordinate da -300 a 1000 m."},
        {"superficie di rottura a 1e300", sostituisci(acads, "\n0\n1 1 0 0\n", "\n1\n2\n10 1e300  30 16  \n1 1 0 0\n"),
         "Vertice 1 della superficie di rottura 1 (10; 1E+300) fuori dai limiti: coordinate da -9999 a 9999 m."},
        {"falda a 1e300", sostituisci(acads, "\n4\n0\n0\n0\n", "\n4\n2\n0 3  50 1e300  \n0\n0\n"),
         "Vertice 2 della linea d'acqua 1 (50; 1E+300) fuori dai limiti"},
        {"carico a 1e300", sostituisci(TestoImportazione().Testo(), "\n70\n90\n", "\n70\n1e300\n"),
         "Ascissa 1E+300 del carico 1 fuori dai limiti: coordinate da -9999 a 9999 m."},
        {"punto P2 della ricerca a 1e300",
         sostituisci(acads, "0 0 0 0 10 10 0 0 10 10 6 29\n", "0 0 0 0 10 1e300 0 0 10 10 6 29\n"),
         "Punto P2 della ricerca circolare (10; 1E+300) fuori dai limiti: coordinate da -9999 a 9999 m."},
        {"limite di esclusione a 1e300", sostituisci(acads, "1.0 0.5 2.0 0 100 50 ", "1.0 0.5 2.0 0 1e300 50 "),
         "Limite Xmonte maggiore 1E+300 fuori dai limiti: coordinate da -9999 a 9999 m."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        RegistroMessaggi registro;
        EXPECT_EQ(0, ImportaDatiTesto(Scrivi(c.testo)));
        ASSERT_EQ(1u, registro.Numero());
        EXPECT_TRUE(registro.Contiene(c.messaggio)) << registro.Testi()[0];
        EXPECT_EQ(prima, StatoCorrente());
    }
}

// Values a soil's or a load's editor would refuse are refused, naming the
// record, the field and its range in the current language and in the units
// of the text's project (kN); the project open before stays.
TEST_F(ImportaTesto, ValoriCheIDialoghiNonPrendonoRifiutati) {
    ProgettoEsempio esempio;
    const std::vector<uint8_t> prima = StatoCorrente();
    auto sostituisci = [](const std::string& da, const std::string& a) {
        std::string t = TestoImportazione().Testo();
        const size_t k = t.find(da);
        EXPECT_NE(k, std::string::npos) << da;
        if (k != std::string::npos) t.replace(k, da.size(), a);
        return t;
    };
    const std::string terreno = "1800 2000 30 0.1 0 0.5", carico = "\n2000\n2000\n70\n";
    struct Caso {
        std::string testo;
        int lingua;
        const char* messaggio;
    } casi[] = {
        {sostituisci(terreno, "1e300 2000 30 0.1 0 0.5"), 0,
         "Terreno 1 \"Sabbia limosa\": peso di volume 9,807E+297 fuori dai limiti: da 0,1 a 294,2 kN/mc. "
         "Importazione annullata."},
        {sostituisci(terreno, "1e300 2000 30 0.1 0 0.5"), 1,
         "Soil 1 \"Sabbia limosa\": unit weight 9.807E+297 out of range: from 0.1 to 294.2 kN/m³. Import "
         "cancelled."},
        {sostituisci(terreno, "1800 1e-300 30 0.1 0 0.5"), 0,
         "Terreno 1 \"Sabbia limosa\": peso di volume saturo 9,807E-303 fuori dai limiti: da 0,1 a 294,2 kN/mc."},
        {sostituisci(terreno, "1800 1e-300 30 0.1 0 0.5"), 1,
         "Soil 1 \"Sabbia limosa\": saturated unit weight 9.807E-303 out of range: from 0.1 to 294.2 kN/m³."},
        {sostituisci(carico, "\n1e300\n2000\n70\n"), 0,
         "Carico 1 \"Carico sul coronamento\": valore Y 9,807E+297 fuori dai limiti: da 0 a 98068,0494 kN/m. "
         "Importazione annullata."},
        {sostituisci(carico, "\n2000\n-1e300\n70\n"), 1,
         "Load 1 \"Carico sul coronamento\": Y value -9.807E+297 out of range: from 0 to 98068.0494 kN/m. Import "
         "cancelled."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio);
        Lingua = c.lingua;
        RegistroMessaggi registro;
        EXPECT_EQ(0, ImportaDatiTesto(Scrivi(c.testo)));
        Lingua = 0;
        ASSERT_EQ(1u, registro.Numero());
        EXPECT_TRUE(registro.Contiene(c.messaggio)) << registro.Testi()[0];
        EXPECT_EQ(prima, StatoCorrente());
    }
}
