// A method whose computation was stopped before every surface is told so in
// the report, beside its name in the summary of the methods and in the
// analysis results, with the surfaces it computed out of all of them: a
// recalculation stopped halfway until it is asked again and finishes, a
// stopped run until the next run, also once its project is saved and
// opened again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../analysis/test_analisi_esempio.h"
#include "CartellaTemporanea.h"
#include "ControlloRtf.h"
#include "Dati.h"
#include "Gestionerelazione.h"
#include "LavoroProva.h"
#include "ProgettoEsempio.h"
#include "Relazionevorn.h"
#include "SorgenteFigure.h"
#include "U_frel.h"
#include "U_ricalcolo.h"
#include "U_statusfile.h"
#include "Ze_files.h"
#include "Ze_metodi.h"
#include "Ze_parallelo.h"

using namespace esempio;

namespace {

// A source of figures that gives a small picture for every view asked.
class FigureProva : public SorgenteFigure {
public:
    bool ImmagineVista(int, int, std::vector<uint8_t>& jpeg, int& w, int& h) override {
        jpeg.assign(64, 0xAB);
        w = 400;
        h = 300;
        return true;
    }
};

// The results chapters of a report of the current state, in memory; with a
// source of figures, those of the map and contours too.
std::string TestoRelazione(bool inglese, SorgenteFigure* figure = nullptr) {
    cRelazione& r = Relazione;
    r.ModDatiGenerali = r.ModNormative = r.ModRichiamiTeorici = r.ModStratigrafia = 0;
    r.ModFalda = r.ModCarichi = r.ModInterventi = r.ModSpostamenti = r.ModForze = 0;
    r.ModSuperfici = r.QuadroRiassuntivo = 1;
    CartellaTemporanea cartella;
    bool ok = false;
    RelazioneVorn relazione(&ok, (cartella.Percorso() / "r.rtf").string(), "Vorn", inglese, 0);
    EXPECT_TRUE(ok);
    relazione.Figure = figure;
    EXPECT_TRUE(relazione.Scrivi());
    return controllo_rtf::SenzaTenute(relazione.Contenuto());
}

class MetodoInterrotto : public Risultati {
protected:
    void SetUp() override {
        OpzFormato = cOpzFormato();
        OpzFormato.CaricaPredefiniti();
        thread = ThreadAnalisi;
        ThreadAnalisi = 1;
    }
    void TearDown() override {
        ThreadAnalisi = thread;
        OpzFormato = cOpzFormato();
        Relazione.SuperficiStampa.Svuota();
        Relazione.SuperficiDettaglio.Svuota();
        AzzeraMetodiRelazione();
        Risultati::TearDown();
    }
    int thread = 0;
};

}  // namespace

// Both layouts of the summary of the methods, both languages.
TEST_F(MetodoInterrotto, TheReportTellsAStoppedRecalculationUntilItIsFinished) {
    ProgettoEsempio progetto;
    // Some two thousand surfaces, several rounds of the recalculation.
    ImpostaRicercaMaglia(PuntoR(36, 46), 1.0, 14, 22, 1, 8);
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    Analizza(1);
    const int n = IntestazioneRisultati.NumeroSuperfici;
    ASSERT_GT(n, 1500);
    {
        LavoroProva l([](int passaggio) {
            if (passaggio == 1) RichiestaInterruzione = 1;
        });
        EXPECT_FALSE(RicalcolaSuperfici(METODO_SPENCER));
    }
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    AggiornaRiepiloghiMetodi();
    const int k = SuperficiConStato(METODO_SPENCER);
    ASSERT_GT(k, 0);
    ASSERT_LT(k, n);
    const std::string nota = "(interrotto: " + std::to_string(k) + " di " + std::to_string(n) + ")";
    const std::string it = NomeMetodoTabella(METODO_SPENCER, 0) + " " + nota;
    const std::string en =
        NomeMetodoTabella(METODO_SPENCER, 1) + " (stopped: " + std::to_string(k) + " of " + std::to_string(n) + ")";
    for (const int colonne : {1, 0}) {
        SCOPED_TRACE(colonne);
        OpzFormato.FormatoColonne = colonne;
        const std::string d = TestoRelazione(false);
        // In the analysis results; in the row of the method's summary, below
        // the name, on a line of its own.
        EXPECT_NE(d.find("\\par " + it), std::string::npos);
        const std::string spencer = NomeMetodoTabella(METODO_SPENCER, 0);
        const std::string conteggio = std::to_string(RiepilogoMetodo[METODO_SPENCER].NumeroCalcolate);
        if (colonne) {
            const std::vector<std::string> riga =
                controllo_rtf::RigaTabella(d, spencer + "\\line {\\i " + nota + "}", 8);
            ASSERT_EQ(riga.size(), 8u);
            EXPECT_EQ(riga[1], conteggio);
        } else {
            EXPECT_NE(d.find("\\par\\tab " + spencer + "\\tab " + conteggio + "\\tab "), std::string::npos);
            EXPECT_NE(d.find("\\par\\tab {\\i " + nota + "}"), std::string::npos);
        }
        EXPECT_EQ(d.find(NomeMetodoTabella(METODO_BISHOP, 0) + " (interrotto"), std::string::npos);
        const std::string e = TestoRelazione(true);
        EXPECT_NE(e.find("\\par " + en), std::string::npos);
        EXPECT_EQ(e.find("interrotto"), std::string::npos);
    }
    // The check made on the stopped method is not concluded.
    RichiestoOvunque(0.1);
    OpzioniAnalisi.MetodoCorrente = METODO_SPENCER;
    AggiornaRiepiloghiMetodi();
    const std::string conteggio = std::to_string(k) + " di " + std::to_string(n) + " superfici";
    EXPECT_NE(TestoRelazione(false).find("\\par Verifica non conclusa: ricalcolo interrotto (" + conteggio +
                                         "), FS minimo trovato "),
              std::string::npos);
    EXPECT_NE(TestoRelazione(true).find("\\par Verification not concluded: recalculation stopped (" + std::to_string(k) +
                                        " of " + std::to_string(n) + " surfaces), lowest FS found "),
              std::string::npos);
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    AggiornaRiepiloghiMetodi();

    // Finished: nothing says "stopped", and the check is met.
    ASSERT_TRUE(RicalcolaSuperfici(METODO_SPENCER));
    AggiornaRiepiloghiMetodi();
    EXPECT_EQ(SuperficiConStato(METODO_SPENCER), n);
    EXPECT_EQ(TestoRelazione(false).find("interrotto"), std::string::npos);
    EXPECT_EQ(TestoRelazione(true).find("(stopped"), std::string::npos);
    OpzioniAnalisi.MetodoCorrente = METODO_SPENCER;
    AggiornaRiepiloghiMetodi();
    EXPECT_NE(TestoRelazione(false).find("\\par Verifica soddisfatta: FS "), std::string::npos);
}

// With the check: not concluded after the stopped run, in both languages,
// met after the whole one.
TEST_F(MetodoInterrotto, TheReportTellsAStoppedRunUntilTheNextRun) {
    ProgettoEsempio progetto;
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    RichiestoOvunque(0.1);
    const int n = AnalisiFermata(8);
    const std::string d = TestoRelazione(false), e = TestoRelazione(true);
    EXPECT_NE(d.find("\\par " + NomeMetodoTabella(METODO_BISHOP, 0) + " (interrotto: 8 di " + std::to_string(n) + ")"),
              std::string::npos);
    EXPECT_NE(d.find("\\par Verifica non conclusa: analisi interrotta (8 di " + std::to_string(n) +
                     " superfici), FS minimo trovato "),
              std::string::npos);
    EXPECT_NE(e.find("\\par Verification not concluded: analysis stopped (8 of " + std::to_string(n) +
                     " surfaces), lowest FS found "),
              std::string::npos);
    for (const std::string& t : {d, e}) {
        EXPECT_EQ(t.find("Verifica soddisfatta"), std::string::npos);
        EXPECT_EQ(t.find("Verification satisfied"), std::string::npos);
    }
    Analizza(1);
    EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, n);
    const std::string intera = TestoRelazione(false);
    EXPECT_EQ(intera.find("interrotto"), std::string::npos);
    EXPECT_NE(intera.find("\\par Verifica soddisfatta: FS "), std::string::npos);
    EXPECT_NE(TestoRelazione(true).find("\\par Verification satisfied: FS "), std::string::npos);
}

// The map and the contours of a stopped run show the part of the grid it
// computed: their captions say it was stopped, as the summary does; once
// the run is whole, they do not.
TEST_F(MetodoInterrotto, TheFiguresOfAStoppedMethodSaySoInTheirCaptions) {
    ProgettoEsempio progetto;
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    const int n = AnalisiFermata(40);
    AggiornaRiepiloghiMetodi();
    MetodiStampa[METODO_BISHOP] = 1;
    Relazione.StampaDisegni = Relazione.DisegnoMappaFS = Relazione.DisegnoCurveLivello = 1;
    FigureProva figure;
    const std::string it = NomeMetodoTabella(METODO_BISHOP, 0) + " (interrotto: 40 di " + std::to_string(n) + ")";
    const std::string en = NomeMetodoTabella(METODO_BISHOP, 1) + " (stopped: 40 of " + std::to_string(n) + ")";
    const std::string d = TestoRelazione(false, &figure), e = TestoRelazione(true, &figure);
    EXPECT_NE(d.find(" - Mappa fattori di sicurezza - " + it + " \\par"), std::string::npos);
    EXPECT_NE(d.find(" - Curve di livello - " + it + " \\par"), std::string::npos);
    EXPECT_NE(e.find(" - Factor of safety map - " + en + " \\par"), std::string::npos);
    EXPECT_NE(e.find(" - Contour lines - " + en + " \\par"), std::string::npos);

    Analizza(1);
    AggiornaRiepiloghiMetodi();
    const std::string intera = TestoRelazione(false, &figure);
    EXPECT_NE(intera.find(" - Mappa fattori di sicurezza - " + NomeMetodoTabella(METODO_BISHOP, 0) + " \\par"),
              std::string::npos);
    EXPECT_EQ(intera.find("interrotto"), std::string::npos);
}

TEST_F(MetodoInterrotto, AStoppedRunIsToldAfterItsProjectIsSavedAndOpenedAgain) {
    CartellaTemporanea temporanea{"interrotta"};
    const std::filesystem::path cartella = temporanea.Percorso() / "lavoro";
    std::filesystem::create_directories(cartella);
    std::vector<std::string> sottocartelle{"_analysis", "_relazione", "_immagini"};
    FileStato.ImpostaCartelle(3, &sottocartelle, 1);
    FileStato.CartellaProgetto = cartella.generic_string();
    auto salvaEApri = [&] {
        ASSERT_EQ(SalvaDati(0), 1);
        int legacy = 0;
        ASSERT_EQ(LeggiDati((cartella / NOME_FILE_DATI).string(), legacy), 1);
        ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    };
    ProgettoEsempio progetto;
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    const int n = AnalisiFermata(8);
    salvaEApri();
    EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, 8);
    const std::string d = TestoRelazione(false), e = TestoRelazione(true);
    EXPECT_NE(d.find("\\par " + NomeMetodoTabella(METODO_BISHOP, 0) + " (interrotto: 8 di " + std::to_string(n) + ")"),
              std::string::npos);
    EXPECT_NE(e.find("\\par " + NomeMetodoTabella(METODO_BISHOP, 1) + " (stopped: 8 of " + std::to_string(n) + ")"),
              std::string::npos);

    // A whole run clears it, from the file too.
    Analizza(1);
    salvaEApri();
    EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, n);
    EXPECT_EQ(TestoRelazione(false).find("interrotto"), std::string::npos);
    EXPECT_EQ(TestoRelazione(true).find("(stopped"), std::string::npos);
    FileStato.CartellaProgetto.clear();
}
