// One meaning of "hyper-stable" from the run to the report: a factor above
// 100. The run gives such a surface status 20 and neither counts nor ranks
// it; the summaries say so; the map calls its centre hyper-stable, and
// says what the word means; the tables, the figure's box and the report's
// list write the mark "> 100" and the list's legend explains it. A factor
// of 100 or less is ranked, printed and boxed as a number. Read again from
// the saved project, the results say the same.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../analysis/test_analisi_esempio.h"
#include "../analysis/test_metodi_problemi.h"
#include "ApplicazioneProva.h"
#include "Dati.h"
#include "Gestionerelazione.h"
#include "Relazionevorn.h"
#include "RisultatiGrafica.h"
#include "U_cellebianche.h"
#include "U_disegnorisultati.h"
#include "U_errori.h"
#include "U_frel.h"
#include "U_progetto.h"
#include "U_ricalcolo.h"
#include "U_statisuperficie.h"
#include "U_tabellerisultati.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"

namespace {

class Iperstabile : public ConApplicazione, public esempio::RisultatiInCartella {
protected:
    Iperstabile() : RisultatiInCartella("iperstabile") {}
    void TearDown() override {
        Lingua = 0;
        Relazione = cRelazione();
        OpzFormato = cOpzFormato();
        esempio::RisultatiInCartella::TearDown();
    }
};

// Whether the error list holds code 1102 (a hyper-stable surface).
bool ErroreIperstabile() {
    for (int i = 0; i < NumeroErrori; ++i)
        if (ListaErrori[i].codice == 1102) return true;
    return false;
}

// The texts of the FS box of the surface's figure: the method's name and
// its line.
std::vector<std::string> RiquadroFigura(const CerchioCritico& c) {
    Registro r;
    TFont f;
    f.Height = 10;
    OpzioniGriglia.RiquadroFS = TRect(100, 0, 0, 500);
    DisegnaFSSuperficie(c, &r.dxf, &f);
    std::vector<std::string> testi;
    for (const ChiamataCanvas& k : r.canvas.Di("TextOut")) testi.push_back(k.Testo);
    return testi;
}

// The report's list of the surfaces, in the language given.
std::string ElencoRelazione(const std::filesystem::path& cartella, bool inglese) {
    Relazione = cRelazione();
    cRelazione& r = Relazione;
    r.ModDatiGenerali = r.ModNormative = r.ModRichiamiTeorici = r.ModStratigrafia = 0;
    r.ModFalda = r.ModCarichi = r.ModInterventi = r.ModSpostamenti = r.ModForze = r.QuadroRiassuntivo = 0;
    r.ModSuperfici = 1;
    r.StampaDisegni = 0;
    OpzFormato = cOpzFormato();
    OpzFormato.CaricaPredefiniti();
    MetodiStampa[METODO_BISHOP] = 1;
    bool ok = false;
    RelazioneVorn rel(&ok, (cartella / (inglese ? "elenco_en.rtf" : "elenco.rtf")).string(), "Vorn", inglese, 0);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(rel.Scrivi());
    return rel.Contenuto();
}


// Three slopes 5 m high side by side, each in a clay without friction of
// its own: the middle one of the cohesion given (kg/m2), the others of 3000
// kg/m2. Bishop's factor of a circle within one clay is in proportion to
// its cohesion. A row of three centres, one over each slope, one radius:
// three circles, each within its clay. Static, under the older code.
void TrePendii(double coesione) {
    problemi::DefinisciTerreni({{2000, 0, coesione}, {2000, 0, 3000}});
    Modello({{0, 5}, {10, 5}, {15, 10}, {27, 10}, {30, 5}, {43, 5}, {48, 10}, {60, 10}, {63, 5}, {76, 5}, {81, 10},
             {93, 10}, {96, 5}, {100, 5}},
            {{{{0, 0}, {33, 0}, {33, 5}, {30, 5}, {27, 10}, {15, 10}, {10, 5}, {0, 5}}, 1},
             {{{33, 0}, {66, 0}, {66, 5}, {63, 5}, {60, 10}, {48, 10}, {43, 5}, {33, 5}}, 0},
             {{{66, 0}, {100, 0}, {100, 5}, {96, 5}, {93, 10}, {81, 10}, {76, 5}, {66, 5}}, 1}});
    ImpostaRicercaMaglia(PuntoR(12.5, 15), 33.0, 3, 10.5, 0.0, 1);
    OpzioniAnalisi.PuntiMagliaY = 1;
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    OpzioniCalcolo.CalcoloSismico = 0;
    OpzioniAnalisi.IntensitaSismicaDM96 = 0.0;
    ContatoriLavoro.Normativa = 0;
    ScalaDisegno = 100;
}

// The analysed circle over the middle slope.
int CerchioCentrale() {
    for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i)
        if (std::fabs(SuperficiAnalizzate[i].centro.x - 45.5) < 1.0) return i;
    return -1;
}

}  // namespace

// The middle circle given the cohesion that makes its factor 60, 250 and
// 1500; the others' stay below 10.
TEST_F(Iperstabile, ARunsFactorIsRankedAsANumberOrHyperStableEverywhere) {
    problemi::Problema problema;
    TrePendii(3000.0);
    esempio::Analizza();
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 3);
    const double base = SuperficiAnalizzate[CerchioCentrale()].fs[METODO_BISHOP][0];
    ASSERT_GT(base, 0.0);
    ASSERT_LT(base, 10.0);
    const int m = METODO_BISHOP;
    for (const double atteso : {60.0, 250.0, 1500.0}) {
        SCOPED_TRACE(atteso);
        LiberaSuperficiRisultato();
        PulisciErrori();
        TrePendii(3000.0 * atteso / base);
        esempio::Analizza();
        ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 3);
        const bool iper = atteso > 100.0;
        // Read as the run left them, then from the saved project.
        for (const bool riletto : {false, true}) {
            SCOPED_TRACE(riletto ? "read again" : "as run");
            if (riletto) {
                ASSERT_EQ(SalvaDati(0), 1);
                int legacy = 0;
                ASSERT_EQ(LeggiDati((cartella / NOME_FILE_DATI).string(), legacy), 1);
                ASSERT_EQ(RisultatiPresenti(), 1);
            }
            const int i = CerchioCentrale();
            ASSERT_GE(i, 0);
            const CerchioCritico& c = SuperficiAnalizzate[i];
            double fs = 0.0;
            ASSERT_TRUE(FattoreSuperficie(c, m, &fs));
            EXPECT_NEAR(fs, atteso, atteso * 1e-6);
            const std::string numero = TestoValoreUnita(fs, UDIM, 3);
            const std::string scritto = iper ? "> 100" : numero;
            Lingua = 0;
            // The run and the ranking: the surface counted or not.
            EXPECT_EQ(c.stato[m], iper ? STATO_FS_IPERSTABILE : STATO_FS_CALCOLATO);
            if (!riletto) {
                EXPECT_EQ(ErroreIperstabile(), iper);
            }
            EXPECT_EQ(RiepilogoMetodo[m].NumeroCalcolate, iper ? 2 : 3);
            EXPECT_NE(GovernanteMetodo(m).Superficie, i);
            EXPECT_EQ(RiepilogoMetodo[m].SuperficieMassimo == i, !iper);
            EXPECT_EQ(ComponiRiepilogoRisultati(0).Calcoli,
                      iper ? "Numero calcoli eseguiti   3 (2; 1 iperstabili)" : "Numero calcoli eseguiti   3 (3)");
            // The map: the centre has its factor on the map, or is white and
            // hyper-stable, the word said with what it means.
            const std::vector<MotivoCentro> motivi = MotiviCentri();
            ASSERT_EQ(motivi.size(), 3u);
            EXPECT_EQ(motivi[0], MotivoCentro::ConFattore);
            EXPECT_EQ(motivi[1], iper ? MotivoCentro::Iperstabile : MotivoCentro::ConFattore);
            EXPECT_EQ(motivi[2], MotivoCentro::ConFattore);
            Registro r;
            EXPECT_EQ(NotaCelleBianche(r.stato, 0), iper ? "Celle bianche: superfici iperstabili (FS > 100)" : "");
            EXPECT_EQ(NotaCelleBianche(r.stato, 1), iper ? "White cells: hyper-stable surfaces (FS > 100)" : "");
            // The tables.
            EXPECT_EQ(TestoCellaSuperficie(i, 5, nullptr, nullptr).rfind(scritto + "   [", 0), 0u);
            EXPECT_EQ(TestoCellaMetodo(i, {m}, 0, nullptr), scritto);
            EXPECT_EQ(ComponiDettagliSuperficie(i, nullptr, 0).Valori[m], scritto);
            // The figure: its box gives the factor as the text does.
            const std::vector<std::string> riquadro = RiquadroFigura(c);
            ASSERT_EQ(riquadro.size(), 2u);
            EXPECT_EQ(riquadro[1].find(scritto), riquadro[1].find_first_not_of(' ')) << riquadro[1];
            // The report's list: the mark and its legend, or the number.
            for (const bool inglese : {false, true}) {
                const std::string elenco = ElencoRelazione(cartella, inglese);
                const std::string legenda =
                    inglese ? "> 100\\tab hyper-stable surface (or partial surface): a factor of safety above 100"
                            : "> 100\\tab superficie (o superficie parziale) iperstabile: coefficiente di sicurezza "
                              "maggiore di 100";
                EXPECT_EQ(elenco.find(legenda) != std::string::npos, iper) << inglese;
                EXPECT_EQ(elenco.find(">\\~100 (B)") != std::string::npos, iper) << inglese;
                EXPECT_EQ(elenco.find(NumeroRtf(fs, 3)) != std::string::npos, !iper) << inglese;
                EXPECT_EQ(elenco.find(inglese ? "\\tab 3 (computed: 2; hyper-stable: 1)" : "\\tab 3 (calcolate: 2; iperstabili: 1)") !=
                              std::string::npos,
                          iper)
                    << inglese;
            }
        }
    }
}

// The edge of the word: 100 itself is a number, anything above it the mark.
TEST(IperstabileSoglia, OneHundredIsANumberAboveItTheMark) {
    EXPECT_FALSE(FattoreIperstabile(FS_IPERSTABILE));
    EXPECT_TRUE(FattoreIperstabile(std::nextafter(FS_IPERSTABILE, 1e9)));
    EXPECT_EQ(TestoFattore(FS_IPERSTABILE, 3), "100.000");
    EXPECT_EQ(TestoFattore(100.0004, 3), MARCA_IPERSTABILE);
    EXPECT_EQ(std::string(MARCA_IPERSTABILE), "> 100");
    // The statuses a file may hold with a factor: 100 computed, above it
    // hyper-stable, never the other way round.
    EXPECT_TRUE(FattoreDelloStato(STATO_FS_CALCOLATO, 100.0, METODO_BISHOP));
    EXPECT_FALSE(FattoreDelloStato(STATO_FS_CALCOLATO, 250.0, METODO_BISHOP));
    EXPECT_TRUE(FattoreDelloStato(STATO_FS_IPERSTABILE, 250.0, METODO_BISHOP));
    EXPECT_FALSE(FattoreDelloStato(STATO_FS_IPERSTABILE, 100.0, METODO_BISHOP));
    EXPECT_TRUE(FattoreDelloStato(STATO_FS_SEGNALATO, OFFSET_FS_SEGNALATO + 100.0, METODO_BISHOP));
    EXPECT_FALSE(FattoreDelloStato(STATO_FS_SEGNALATO, OFFSET_FS_SEGNALATO + 100.5, METODO_BISHOP));
}
