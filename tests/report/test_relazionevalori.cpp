// The numbers the report and the seismic-data document print: the seismic
// action of the report project worked out by hand, the partial surfaces
// between interventions (never one that was not computed), the seismic
// capacity level, the seismic column under each design code, the critical
// surface named and detailed, and the rows of surfaces without a factor.
// Each document is checked as RTF, then read back by LibreOffice in one
// start when the program ends (documents and texts in the build folder,
// "valori_documenti").
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>

#include "../analysis/test_analisi_esempio.h"
#include "../analysis/test_metodi_problemi.h"
#include "ControlloRtf.h"
#include "Dati.h"
#include "Gestionerelazione.h"
#include "ProgettoEsempio.h"
#include "ProgettoRelazione.h"
#include "RegistroMessaggi.h"
#include "Relazionevorn.h"
#include "SuperficiProva.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
#include "U_frel.h"
#include "U_ricalcolo.h"
#include "U_strisce.h"
#include "U_superficirottura.h"
#include "U_tabellerisultati.h"
#include "Ze_metodi.h"

namespace fs = std::filesystem;
using namespace controllo_rtf;

namespace {

// ---- documents read back by LibreOffice ----

struct DaLeggere {
    fs::path rtf;
    std::vector<std::string> righe;    // in this order
    std::vector<std::string> assenti;  // nowhere
};

std::vector<DaLeggere>& Documenti() {
    static std::vector<DaLeggere> d;
    return d;
}

// The folder of this run: one per filter, so that runs of single tests
// side by side do not share it.
fs::path Uscita() {
    std::string nome = ::testing::GTEST_FLAG(filter);
    if (nome == "*") nome = "tutti";
    for (char& c : nome)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return CartellaBuild() / "valori_documenti" / nome;
}

// Every document of the run converted in one start of LibreOffice, its text
// checked.
class LetturaDocumenti : public ::testing::Environment {
public:
    void SetUp() override {
        std::error_code ec;
        fs::remove_all(Uscita(), ec);
        fs::create_directories(Uscita(), ec);
    }
    void TearDown() override {
        if (Documenti().empty() || !LibreOfficePresente()) return;
        std::vector<fs::path> percorsi;
        for (const DaLeggere& d : Documenti()) percorsi.push_back(d.rtf);
        ASSERT_TRUE(ConvertiInPdf(percorsi, Uscita())) << LeggiFile(Uscita() / "soffice.log");
        for (const DaLeggere& d : Documenti()) {
            SCOPED_TRACE(d.rtf.stem().string());
            const std::string t = TestoImpaginato(Uscita() / (d.rtf.stem().string() + ".pdf"));
            EsigiTestoDocumento(t, d.righe, {});
            for (const std::string& a : d.assenti) EXPECT_EQ(t.find(a), std::string::npos) << a;
        }
    }
};

[[maybe_unused]] ::testing::Environment* const Lettura = ::testing::AddGlobalTestEnvironment(new LetturaDocumenti);

// Only the results chapters, figures off.
void SoloRisultati() {
    Relazione = cRelazione();
    cRelazione& r = Relazione;
    r.ModDatiGenerali = r.ModNormative = r.ModRichiamiTeorici = r.ModStratigrafia = 0;
    r.ModFalda = r.ModCarichi = r.ModInterventi = r.ModSpostamenti = 0;
    r.ModSuperfici = r.ModForze = r.QuadroRiassuntivo = 1;
    r.StampaDisegni = 0;
    OpzFormato = cOpzFormato();
    OpzFormato.CaricaPredefiniti();
}

// A document written to the run's folder, checked as RTF and left for
// LibreOffice with the lines its text must show.
struct Documento {
    std::string testo;
    Documento(const std::string& nome, bool inglese, std::vector<std::string> righe,
              std::vector<std::string> assenti = {}, bool sismica = false) {
        const fs::path p = Uscita() / (nome + ".rtf");
        bool ok = false;
        RelazioneVorn r(&ok, p.string(), "Vorn", inglese, sismica ? 1 : 0);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(sismica ? r.ScriviDatiSismici() : r.Scrivi());
        testo = controllo_rtf::SenzaTenute(r.Contenuto());
        EsigiRtfValido(testo);
        Documenti().push_back({p, std::move(righe), std::move(assenti)});
    }
    bool Ha(const std::string& s) const { return testo.find(s) != std::string::npos; }
    std::vector<std::vector<std::string>> Righe() const { return controllo_rtf::RigheTabelle(testo); }
    std::vector<std::string> Riga(const std::string& primo, size_t colonne) const {
        return controllo_rtf::RigaTabella(testo, primo, colonne);
    }
};

// The seismic action of the limit-state codes: ag/g 20 %, Ss = St = 1,
// beta 0.38 (kh 7.6 %), kv/kh 0.5.
void AzioneSismica() {
    RecordCoefficientiSismici& s = CoefficientiSismici;
    s.AgSLV = 0.2 * 9.81;
    s.AgSuGSLV = 20;
    s.AmplificazioneStratigraficaSLV = s.AmplificazioneTopografica = 1.0;
    s.BetaPendioSLV = 0.38;
    s.RapportoVerticaleOrizzontale = 0.5;
}

class ValoriRelazione : public esempio::Risultati {
protected:
    void SetUp() override { SoloRisultati(); }
    void TearDown() override {
        Relazione.SuperficiStampa.Svuota();
        Relazione.SuperficiDettaglio.Svuota();
        OpzFormato = cOpzFormato();
        esempio::Risultati::TearDown();
    }
};

// The report project analysed with the method and the interventions acting
// on the shear strength ("Resistenti a taglio").
class ProgettoAnalizzato : public ValoriRelazione {
protected:
    std::unique_ptr<ProgettoEsempio> progetto = std::make_unique<ProgettoEsempio>();
    RegistroMessaggi messaggi;
    void Analizza(int metodo) {
        ASSERT_TRUE(CaricaProgettoRelazione()) << PercorsoProgettoRelazione();
        OpzioniAnalisi.MetodoCorrente = metodo;
        OpzioniAnalisi.InfluenzaInterventi = 1;
        esempio::Analizza();
        ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 10);
        AggiornaRiepiloghiMetodi();
        MetodiStampa[metodo] = MetodiDettaglio[metodo] = 1;
        MetodoDettaglio = metodo;
        SoloRisultati();
    }
    void TearDown() override {
        ValoriRelazione::TearDown();
        progetto.reset();
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// The seismic action of the report project.

TEST_F(ProgettoAnalizzato, SeismicChapterOfTheReportProjectMatchesTheHandWorkedAction) {
    ASSERT_TRUE(CaricaProgettoRelazione()) << PercorsoProgettoRelazione();
    const RecordCoefficientiSismici& s = CoefficientiSismici;
    // ag/g in percent as the program keeps it: 1.863 m/s2 is 18.99 %.
    EXPECT_NEAR(s.AgSuGSLV, 18.99, 0.005);
    // kh = Ss St ag/g beta = 1.2 x 1.2 x 18.99 % x 0.28 = 7.66 %; at SLD
    // 1.2 x 1.2 x 7.49 % x 0.47 = 5.07 %.
    EXPECT_NEAR(CoefficienteSismicoOrizzontale(s, STATO_LIMITE_SLV, 0), 7.657, 0.001);
    EXPECT_NEAR(CoefficienteSismicoOrizzontale(s, STATO_LIMITE_SLD, 0), 5.071, 0.001);
    // A seismic surface is computed with kh = 0.0766 (and kv = kh / 2 up).
    CerchioCritico c;
    c.sisma = 1;
    c.versoSismaVerticale = 1;
    const PuntoR k = CoefficientiSismiciSuperficie(c);
    EXPECT_NEAR(k.x, 0.07657, 0.00001);
    EXPECT_NEAR(k.y, 0.5 * k.x, 0.00001);
    Relazione = cRelazione();
    Relazione.ModSuperfici = Relazione.ModForze = 0;
    const Documento d("zona_sismica", false,
                      {"Dati zona sismica", "Pendio naturale", "Coefficiente di intensità sismica orizzontale",
                       "7.66 5.07", "Coefficiente di intensità sismica verticale", "3.83 2.54"});
    const auto righe = d.Righe();
    const auto kh = std::find_if(righe.begin(), righe.end(), [](const std::vector<std::string>& r) {
        return r.size() == 4 && r[0].rfind("Coefficiente di intensit\xe0 sismica orizzontale", 0) == 0;
    });
    ASSERT_NE(kh, righe.end());
    EXPECT_EQ((*kh)[2], "7.66");
    EXPECT_EQ((*kh)[3], "5.07");
    // The English chapter carries the same table.
    const Documento en("zona_sismica_en", true,
                       {"Natural slope", "Horizontal earthquake intensity coefficient (percent)", "7.66 5.07",
                        "Vertical earthquake intensity coefficient (percent)", "3.83 2.54"});
    const auto righeEn = en.Righe();
    const auto khEn = std::find_if(righeEn.begin(), righeEn.end(), [](const std::vector<std::string>& r) {
        return r.size() == 4 && r[0].rfind("Horizontal earthquake intensity coefficient", 0) == 0;
    });
    ASSERT_NE(khEn, righeEn.end());
    EXPECT_EQ((*khEn)[2], "7.66");
    EXPECT_EQ((*khEn)[3], "5.07");
}

// ---------------------------------------------------------------------------
// Partial surfaces between interventions.

TEST_F(ProgettoAnalizzato, PartialSurfacesAreOnlyThoseComputed) {
    for (int metodo : {METODO_FELLENIUS, METODO_MORGENSTERN}) {
        SCOPED_TRACE(metodo);
        Analizza(metodo);
        int conParziali = 0, piuParziali = 0;
        for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i) {
            CerchioCritico& c = SuperficiAnalizzate[i];
            if (c.stato[metodo] != 1 || c.colonneFS <= 1) continue;
            const int p = NumeroFSParziali(c);
            // The columns hold one more than the items: the rule counts the items.
            EXPECT_EQ(p, c.numeroElementi) << i;
            EXPECT_LE(p, c.colonneFS - 3) << i;
            for (int k = 2; k < 2 + p; ++k) EXPECT_GT(c.fs[metodo][k], 0.0) << i << " " << k;
            conParziali += p > 0;
            double fm = 0.0;
            // The stretches that have a factor of their own.
            std::vector<double> calcolati;
            for (int k = 2; k < 2 + p; ++k)
                if (FSParzialeCalcolato(c.fs[metodo][k])) calcolati.push_back(c.fs[metodo][k]);
            if (p >= 2 && !calcolati.empty()) {
                ++piuParziali;
                // A mean of the partial factors lies among them.
                ASSERT_TRUE(MediaFSParziali(c, metodo, fm)) << i;
                const auto [lo, hi] = std::minmax_element(calcolati.begin(), calcolati.end());
                EXPECT_GE(fm, *lo - 1e-9) << i;
                EXPECT_LE(fm, *hi + 1e-9) << i;
            } else {
                EXPECT_FALSE(MediaFSParziali(c, metodo, fm)) << i;
            }
        }
        ASSERT_GT(conParziali, 0);
        // The critical surface: no mean of one partial factor in the summary.
        const CerchioCritico& critica = SuperficiAnalizzate[IntestazioneRisultati.SuperficieMinimo];
        const RiepilogoRisultati r = ComponiRiepilogoRisultati(1);
        EXPECT_EQ(r.MediaParziali.empty(), NumeroFSParziali(critica) < 2);

        // "Tutti": every listed cell holds as many factors as partial
        // surfaces, and never one not computed.
        Relazione.FSInterventi = 1;
        const std::string nome = metodo == METODO_FELLENIUS ? "parziali_fellenius" : "parziali_morgenstern";
        std::vector<std::string> righeTesto = {"Caratteristiche delle superfici analizzate",
                                               "Analisi della superficie critica"};
        if (NumeroFSParziali(critica) > 0)
            for (const char* t : {"Coefficiente di sicurezza senza interventi", "Superfici parziali tra gli interventi",
                                  "Superficie Resistenza % usata FS parziale"})
                righeTesto.push_back(t);
        const Documento d(nome, false, righeTesto, {" 0.000 ("});
        int righe = 0;
        for (const auto& riga : d.Righe()) {
            if (riga.size() != 11 || (riga[1] != "C" && riga[1] != "S" && riga[1] != "G")) continue;
            ++righe;
            const CerchioCritico& c = SuperficiAnalizzate[std::stoi(riga[0]) - 1];
            if (c.stato[metodo] != 1 && c.stato[metodo] != 20) continue;
            const int p = NumeroFSParziali(c);
            EXPECT_EQ(std::count(riga[8].begin(), riga[8].end(), ';'), std::max(0, p - 1)) << riga[8];
            EXPECT_EQ(riga[8].find(" 0.000"), std::string::npos) << riga[8];
        }
        EXPECT_EQ(righe, IntestazioneRisultati.NumeroSuperfici);
        // The detail of the critical surface: one row per partial surface.
        int parziali = 0;
        bool tabella = false;
        for (const auto& riga : d.Righe()) {
            if (riga.size() == 4 && riga[0] == "Superficie") tabella = true;
            else if (tabella && riga.size() == 4 && riga[0] != " ") ++parziali;
            else if (riga.size() != 4) tabella = false;
        }
        EXPECT_EQ(parziali, NumeroFSParziali(critica));
    }
}

// ---------------------------------------------------------------------------
// The seismic capacity of the seismic-data document.

TEST_F(ValoriRelazione, SeismicCapacityLevelIsTheGoverningSurfacesRatio) {
    ContatoriLavoro.Normativa = 2;
    CoefficientiParzialiStatici[CP_SICUREZZA_PENDIO_NATURALE] = 1.1;
    CoefficientiParzialiSismici[CP_SICUREZZA_PENDIO_NATURALE] = 1.2;
    RecordCoefficientiSismici& s = CoefficientiSismici;
    s.AgSLV = 1.863;
    s.AmplificazioneStratigraficaSLV = s.AmplificazioneTopografica = 1.2;
    const double domanda = 1.863 * 1.44 / 9.81;  // 0.273
    const double statico = FattoreResistenzaSuperficie(OpzioniAnalisi, 0, 0);
    const double sismico = FattoreResistenzaSuperficie(OpzioniAnalisi, 1, 0);
    ASSERT_GT(sismico, statico);
    struct Caso {
        const char* nome;
        double rapporto;  // of the seismic surface; 0: none
        const char* livello;
        const char* esito;
    };
    // A static surface of ratio 1.02 beside the seismic one: the level is
    // the seismic surface's, whatever the lowest raw factor is.
    for (const Caso& k : {Caso{"sismica_non_soddisfatta", 0.943, "0.94", "NO"},
                          Caso{"sismica_soddisfatta", 1.25, "1.25", "SI"}, Caso{"sismica_senza_sisma", 0.0, "N.D.", ""}}) {
        SCOPED_TRACE(k.nome);
        std::vector<Superficie> r = {{.fs = {1.02 * statico}}};
        if (k.rapporto > 0) r.push_back({.fs = {k.rapporto * sismico}, .sisma = 1});
        Superfici(r);
        IntestazioneRisultati.FSMinimo = r.back().fs[0];
        const std::string capacita = k.rapporto > 0 ? NumeroRtf(k.rapporto * domanda, 3) : "N.D.";
        std::vector<std::string> righe = {"Domanda sismica in termini di PGA/g per le nuove costruzioni 0.273",
                                          "Capacità sismica in termini di PGA/g " + capacita,
                                          std::string("Livello di capacità sismica esibita (rapporto tra Capacità e "
                                                      "Domanda in termini di PGA) ") + k.livello};
        if (*k.esito) righe.push_back(std::string("Verifica sismica soddisfatta? ") + k.esito);
        const Documento d(k.nome, false, righe, {}, true);
        const std::string linea = "\\par\\tab\\tab\\tab ";
        EXPECT_TRUE(d.Ha(linea + "Capacit\xe0 sismica in termini di PGA/g\\tab " + capacita));
        EXPECT_TRUE(d.Ha("rapporto tra Capacit\xe0 e Domanda in termini di PGA)\\tab " + std::string(k.livello)));
        EXPECT_EQ(d.Ha(linea + "Verifica sismica soddisfatta?\\tab " + k.esito), *k.esito != 0);
        EXPECT_EQ(NumeroRtf(domanda, 3), "0.273");
    }
}

// ---------------------------------------------------------------------------
// The seismic column of the list of surfaces.

TEST_F(ValoriRelazione, SeismicColumnNamesTheActionApplied) {
    struct Caso {
        const char* nome;
        int normativa;
        double rapporto;  // kv / kh
        Superficie r;
        const char* tabella;
        const char* tabulato;
    };
    const Caso casi[] = {
        // The older code has no limit state; its vertical action is the
        // ratio's, upward.
        {"dm88_con_verticale", 0, 0.5, {.sisma = 1, .verso = 1}, "H +V", "H+V"},
        {"dm88_senza_verticale", 0, 0.0, {.sisma = 1, .verso = 1}, "H", "H"},
        {"ntc_verso_il_basso", 2, 0.5, {.sisma = 1, .verso = -1}, "[SLV] H -V", "H-V"},
        {"ntc_senza_verticale", 2, 0.0, {.sisma = 1, .verso = -1}, "[SLV] H", "H"},
        {"ntc_statica", 2, 0.5, {.verso = 1}, "--", "--"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        ContatoriLavoro.Normativa = k.normativa;
        OpzioniAnalisi.IntensitaSismicaDM96 = 10;
        AzioneSismica();
        CoefficientiSismici.RapportoVerticaleOrizzontale = k.rapporto;
        Superfici({k.r});
        Relazione.ModForze = 0;
        const std::string caso = k.normativa ? "[PC]" : "--";
        {
            const Documento d(std::string(k.nome) + "_tabella", false,
                              {"Caratteristiche delle superfici analizzate", std::string("1.500 (B) ") + caso + " " + k.tabella},
                              k.normativa ? std::vector<std::string>{} : std::vector<std::string>{"[SLV]"});
            const auto riga = d.Riga("1", 11);
            ASSERT_EQ(riga.size(), 11u);
            EXPECT_EQ(riga[10], k.tabella);
        }
        OpzFormato.FormatoColonne = 0;
        const Documento d(std::string(k.nome) + "_tabulato", false, {std::string("1.500 (B) ") + caso + " " + k.tabulato});
        EXPECT_TRUE(d.Ha("\\tab " + caso + "\\tab " + k.tabulato)) << k.tabulato;
        OpzFormato.FormatoColonne = 1;
    }
}

// The heading of a detailed seismic surface names the vertical action as
// it was applied: none when the ratio kv / kh is 0.
TEST_F(ProgettoAnalizzato, DetailHeadingNamesTheVerticalActionApplied) {
    for (double rapporto : {0.5, 0.0}) {
        SCOPED_TRACE(rapporto);
        ASSERT_TRUE(CaricaProgettoRelazione());
        CoefficientiSismici.RapportoVerticaleOrizzontale = rapporto;
        OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
        OpzioniAnalisi.InfluenzaInterventi = 1;
        esempio::Analizza();
        AggiornaRiepiloghiMetodi();
        MetodiDettaglio[METODO_BISHOP] = 1;
        SoloRisultati();
        const int critica = IntestazioneRisultati.SuperficieMinimo;
        const CerchioCritico& c = SuperficiAnalizzate[critica];
        ASSERT_EQ(c.sisma, 1);
        // Without a vertical part the run gives no direction, which the
        // heading once read as upward.
        ASSERT_EQ(c.versoSismaVerticale != 0, rapporto != 0.0);
        const std::string verso = rapporto == 0.0                 ? "sisma orizzontale"
                                  : c.versoSismaVerticale == -1 ? "sisma verso il basso"
                                                                : "sisma verso l'alto";
        const std::string titolo = "Analisi della superficie " + std::to_string(critica + 1) +
                                   (c.caso == 0 ? " - valori caratteristici e " : " - coefficienti parziali caso A2M2 e ") +
                                   verso;
        const Documento d(rapporto == 0.0 ? "titolo_senza_verticale" : "titolo_con_verticale", false, {titolo});
        EXPECT_TRUE(d.Ha("{\\b " + titolo + "}")) << titolo;
    }
}

// ---------------------------------------------------------------------------
// Surfaces without a factor and the count of the outcome.

TEST_F(ValoriRelazione, RowsWithoutAFactorShowTheirStatusAndTheCountSaysSo) {
    Relazione.ModForze = 0;
    ContatoriLavoro.Normativa = 2;
    Superfici({{}, {.fs = {0.0}, .stato = 107}, {.fs = {0.0}, .stato = 102, .caso = 1}});
    struct Caso {
        bool inglese;
        int colonne;
        std::vector<std::string> markup, testo;
    };
    const Caso casi[] = {
        {false, 1,
         {"Numero di superfici analizzate\\tab 3 (calcolate: 1)"},
         {"Numero di superfici analizzate 3 (calcolate: 1)", "Non calcolabile (B) [PC]", "Escluso(V) (B) [A2M2]"}},
        {true, 1, {"Number of analysed slip surfaces\\tab 3 (computed: 1)"},
         {"Number of analysed slip surfaces 3 (computed: 1)", "Incalculable (B) [PC]", "Excluded(V) (B) [A2M2]"}},
        // The tabbed list: the status, longer than the FS column, on a line
        // of its own under the surface's values.
        {false, 0,
         {"\\tab \\tab [PC]\\tab --\\par\\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab Non calcolabile (B)",
          "\\tab \\tab [A2M2]\\tab --\\par\\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab Escluso(V) (B)"},
         {"1.500 (B) [PC] --", "Non calcolabile (B)", "Escluso(V) (B)"}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.inglese * 10 + k.colonne);
        OpzFormato.FormatoColonne = k.colonne;
        const Documento d(std::string("stati_") + (k.inglese ? "en" : "it") + std::to_string(k.colonne), k.inglese,
                          k.testo);
        for (const std::string& m : k.markup) EXPECT_TRUE(d.Ha(m)) << m;
        if (k.colonne) {
            EXPECT_EQ(d.Riga("2", 11).at(8), k.inglese ? " Incalculable (B)" : " Non calcolabile (B)");
            EXPECT_EQ(d.Riga("3", 11).at(8), k.inglese ? " Excluded(V) (B)" : " Escluso(V) (B)");
        }
        EXPECT_FALSE(d.Ha("elencate")) << "every surface is listed";
    }
    // A listing of the natural-slope case only: the count of the rows.
    Relazione.ModoSuperfici = 2;
    OpzFormato.FormatoColonne = 1;
    const Documento d("stati_selezione", false, {"Superfici elencate nella tabella 2"});
    EXPECT_TRUE(d.Ha("Superfici elencate nella tabella\\tab 2"));
    EXPECT_TRUE(d.Riga("3", 11).empty());
}

// ---------------------------------------------------------------------------
// One critical surface throughout the report.

TEST_F(ProgettoAnalizzato, CriticalSurfaceIsNamedAndDetailedAsOneWithItsRequiredFactor) {
    Analizza(METODO_BISHOP);
    RicalcolaSuperfici(METODO_FELLENIUS);
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    AggiornaEstremiFS(METODO_BISHOP);
    AggiornaRiepiloghiMetodi();
    MetodiStampa[METODO_FELLENIUS] = MetodiDettaglio[METODO_FELLENIUS] = 1;
    const int critica = IntestazioneRisultati.SuperficieMinimo;
    ASSERT_GE(critica, 0);
    // Another method's summary holding a lower raw factor on another surface.
    RecordRiepilogoMetodo& f = RiepilogoMetodo[METODO_FELLENIUS];
    f.SuperficieMinimo = critica == 0 ? 1 : 0;
    f.FSMinimo = IntestazioneRisultati.FSMinimo - 0.5;
    EXPECT_EQ(SuperficieCriticaRelazione(), critica);
    const CerchioCritico& c = SuperficiAnalizzate[critica];
    const double q = FattoreResistenzaSuperficie(OpzioniAnalisi, c.sisma, c.caso);
    // A seismic critical surface's factor names its limit state.
    const std::string azione = c.sisma == 0 ? "" : c.sisma == 2 ? " (sismico, SLD)" : " (sismico, SLV)";
    const std::string n = std::to_string(critica + 1), fs = NumeroRtf(IntestazioneRisultati.FSMinimo, 3) + azione;
    const std::string tra = "  [richiesto " + NumeroRtf(q, 2) + "; rapporto " + NumeroRtf(IntestazioneRisultati.FSMinimo / q, 2) + "]";
    // The minimum where no surface has a lower factor by Bishop, the
    // governing factor where one has (a seismic one of a higher required
    // factor governs).
    const bool piuBasso = esempio::FattoreInferiore(METODO_BISHOP, IntestazioneRisultati.FSMinimo);
    const std::string parola = piuBasso ? "governante" : "minimo";
    const Documento d("critica", false,
                      {"Coefficiente di sicurezza " + parola + " " + fs + " [richiesto " + NumeroRtf(q, 2) + "; rapporto " +
                           NumeroRtf(IntestazioneRisultati.FSMinimo / q, 2) + "]",
                       "Superficie con coefficiente di sicurezza " + parola + " " + n,
                       "BISHOP " + std::to_string(RiepilogoMetodo[METODO_BISHOP].NumeroCalcolate) + " " +
                           NumeroRtf(RiepilogoMetodo[METODO_BISHOP].FSMinimo, 3),
                       "Analisi della superficie critica",
                       "Superficie n° " + n, "Analisi della superficie " + n});
    EXPECT_TRUE(d.Ha("\\par Coefficiente di sicurezza " + parola + "\\tab " + fs + tra));
    EXPECT_TRUE(d.Ha("\\par Superficie con coefficiente di sicurezza " + parola + "\\tab " + n));
    EXPECT_TRUE(d.Ha("{\\b Analisi della superficie " + n));
    // The summary per method: each lowest factor with its required factor
    // and their ratio, on which it was ranked.
    const RecordRiepilogoMetodo& b = RiepilogoMetodo[METODO_BISHOP];
    const CerchioCritico& cb = SuperficiAnalizzate[b.SuperficieMinimo];
    const double qb = FattoreResistenzaSuperficie(OpzioniAnalisi, cb.sisma, cb.caso);
    EXPECT_EQ(d.Riga("BISHOP", 8), (std::vector<std::string>{"BISHOP", std::to_string(b.NumeroCalcolate),
                                                             NumeroRtf(b.FSMinimo, 3), NumeroRtf(qb, 2),
                                                             NumeroRtf(b.FSMinimo / qb, 2),
                                                             std::to_string(b.SuperficieMinimo + 1),
                                                             NumeroRtf(b.FSMassimo, 3),
                                                             std::to_string(b.SuperficieMassimo + 1)}));
    // Only that surface is detailed.
    size_t dettagli = 0;
    for (size_t p = 0; (p = d.testo.find("{\\b Analisi della superficie ", p)) != std::string::npos; ++p) ++dettagli;
    EXPECT_EQ(dettagli, 1u);
    std::string fsEn = NumeroRtf(IntestazioneRisultati.FSMinimo, 3);
    if (c.sisma != 0) fsEn += c.sisma == 2 ? " (seismic, SLD)" : " (seismic, SLV)";
    const std::string word = piuBasso ? "Governing" : "Minimum";
    const Documento en("critica_en", true, {word + " safety coefficient " + fsEn + " [required " + NumeroRtf(q, 2)});
    EXPECT_TRUE(en.Ha("\\par " + word + " safety coefficient\\tab " + fsEn + "  [required " + NumeroRtf(q, 2) + "; ratio "));
}

// ---------------------------------------------------------------------------
// What the governing factor is of, and factors of no value to print.

// Fredlund and Krahn's circle under the older code with a new project's
// action (10 %): the outcome says that the seismic case governs and with
// which coefficient, gives the static minimum beside it and the action in
// numbers; under NTC the limit state names the action.
TEST_F(ValoriRelazione, TheOutcomeNamesTheSeismicCaseThatGovernsItsActionAndTheStaticMinimum) {
    problemi::Problema problema;
    problemi::CerchioFredlundKrahnDM88();
    esempio::Analizza();
    MetodiStampa[METODO_BISHOP] = 1;
    FattoreGovernante g = GovernanteVerifica(), s = GovernanteTipo(METODO_BISHOP, false);
    ASSERT_TRUE(g.Presente() && s.Presente());
    ASSERT_EQ(SuperficiAnalizzate[g.Superficie].sisma, 1) << "the seismic case governs";
    auto richiesto = [](const FattoreGovernante& f, bool en) {
        return std::string(en ? "[required " : "[richiesto ") + NumeroRtf(f.Richiesto, 2) + (en ? "; ratio " : "; rapporto ") +
               NumeroRtf(f.FS / f.Richiesto, 2) + "]";
    };
    std::string fs = NumeroRtf(g.FS, 3), statico = NumeroRtf(s.FS, 3), n = std::to_string(s.Superficie + 1);
    {
        const Documento d("governante_dm88", false,
                          {"Coefficiente di sicurezza minimo " + fs + " (sismico, 10 %) " + richiesto(g, false),
                           "Coefficiente di sicurezza minimo statico " + statico + " " + richiesto(s, false),
                           "Superficie con coefficiente minimo statico " + n,
                           "Azione sismica coefficiente sismico orizzontale 10 %, verticale 5 % verso l'alto",
                           "Verifica soddisfatta: FS " + fs + " (sismico, 10 %)"},
                          {"SLV"});
        EXPECT_TRUE(d.Ha("\\par Coefficiente di sicurezza minimo\\tab " + fs + " (sismico, 10 %)  " + richiesto(g, false)));
        EXPECT_TRUE(d.Ha("\\par Coefficiente di sicurezza minimo statico\\tab " + statico + "  " + richiesto(s, false)));
        EXPECT_TRUE(d.Ha("\\par Azione sismica\\tab coefficiente sismico orizzontale 10 %, verticale 5 % verso l'alto"));
    }
    {
        const Documento d("governante_dm88_en", true,
                          {"Minimum safety coefficient " + fs + " (seismic, 10 %) " + richiesto(g, true),
                           "Minimum static safety coefficient " + statico + " " + richiesto(s, true),
                           "Surface with minimum static coefficient " + n,
                           "Seismic action horizontal seismic coefficient 10 %, vertical 5 % upward",
                           "Verification satisfied: FS " + fs + " (seismic, 10 %)"},
                          {"SLV"});
        EXPECT_TRUE(d.Ha("\\par Minimum safety coefficient\\tab " + fs + " (seismic, 10 %)  " + richiesto(g, true)));
    }
    // Under NTC (case PC alone, every required factor 1): the limit state.
    LiberaSuperficiRisultato();
    ContatoriLavoro.Normativa = 1;
    AzioneSismica();
    OpzioniCalcolo.CasoA2M2 = 0;
    esempio::RichiestoOvunque(1.0);
    esempio::Analizza();
    g = GovernanteVerifica(), s = GovernanteTipo(METODO_BISHOP, false);
    ASSERT_TRUE(g.Presente() && s.Presente());
    const CerchioCritico& c = SuperficiAnalizzate[g.Superficie];
    ASSERT_EQ(c.sisma, 1);
    fs = NumeroRtf(g.FS, 3), statico = NumeroRtf(s.FS, 3);
    // kh 7.6 %, kv half of it in the governing surface's direction.
    const bool alto = CoefficientiSismiciSuperficie(c).y > 0.0;
    const Documento d("governante_ntc", false,
                      {"Coefficiente di sicurezza minimo " + fs + " (sismico, SLV) " + richiesto(g, false),
                       "Coefficiente di sicurezza minimo statico " + statico,
                       std::string("Azione sismica SLV, kh = 7.6 %, kv = 3.8 % verso ") + (alto ? "l'alto" : "il basso")});
    EXPECT_TRUE(d.Ha("\\par Coefficiente di sicurezza minimo\\tab " + fs + " (sismico, SLV)  " + richiesto(g, false)));
}

// What the tests below change of the design code's factors and action,
// given back.
struct CoefficientiSalvati {
    const RecordCoefficientiParziali statici = CoefficientiParzialiStatici, sismici = CoefficientiParzialiSismici;
    const RecordCoefficientiSismici azione = CoefficientiSismici;
    const RecordOpzioniCalcolo calcolo = OpzioniCalcolo;
    ~CoefficientiSalvati() {
        CoefficientiParzialiStatici = statici;
        CoefficientiParzialiSismici = sismici;
        CoefficientiSismici = azione;
        OpzioniCalcolo = calcolo;
    }
};

// Fredlund and Krahn's circle where the governing factor is not the least
// one shown: under NTC with the static case A2M2 and a seismic required
// factor of 1.20 the seismic surface governs above the static minimum;
// under the older code with a seismic required factor of 1.00 the static
// surface governs above the seismic minimum. The report calls it the
// governing factor, never the minimum, and its surface the one of the
// governing factor; the other kind's minimum follows with its required
// factor; the governing surface's slice in tension is told. Both
// languages.
TEST_F(ValoriRelazione, AGoverningFactorAboveTheOtherKindsMinimumIsCalledGoverning) {
    CoefficientiSalvati salvati;
    problemi::Problema problema;
    problemi::CerchioFredlundKrahnDM88();
    OpzioniCalcolo.CalcoloSismico = 1;
    MetodiStampa[METODO_BISHOP] = 1;
    auto richiesto = [](const FattoreGovernante& f, bool en) {
        return std::string(en ? "[required " : "[richiesto ") + NumeroRtf(f.Richiesto, 2) + (en ? "; ratio " : "; rapporto ") +
               NumeroRtf(f.FS / f.Richiesto, 2) + "]";
    };
    struct Caso {
        const char* nome;
        int normativa;
        double statico, sismico;  // required
        bool governaSismico;
    };
    for (const Caso& k : {Caso{"governante_ntc_a2m2", 2, 1.0, 1.2, true}, Caso{"governante_dm88_statico", 0, 1.3, 1.0, false}}) {
        SCOPED_TRACE(k.nome);
        LiberaSuperficiRisultato();
        ContatoriLavoro.Normativa = k.normativa;
        OpzioniCalcolo.CasoA2M2 = k.normativa > 0;
        AzioneSismica();
        for (const int c : {CP_SICUREZZA_DM88, CP_SICUREZZA_PENDIO_NATURALE, CP_SICUREZZA_FRONTE_SCAVO}) {
            CoefficientiParzialiStatici[c] = k.statico;
            CoefficientiParzialiSismici[c] = k.sismico;
        }
        esempio::Analizza();
        const FattoreGovernante g = GovernanteVerifica(), altro = GovernanteTipo(METODO_BISHOP, !k.governaSismico);
        ASSERT_TRUE(g.Presente() && altro.Presente());
        ASSERT_EQ(SuperficiAnalizzate[g.Superficie].sisma != 0, k.governaSismico);
        ASSERT_GT(g.FS, altro.FS);
        const std::string azione = k.normativa ? "SLV" : "10 %";
        for (const bool en : {false, true}) {
            SCOPED_TRACE(en);
            const std::string tipo = k.governaSismico ? (en ? " (seismic, " : " (sismico, ") + azione + ")"
                                                      : (en ? " (static)" : " (statico)");
            const std::string tipoAltro = k.governaSismico ? "" : (en ? " (seismic, " : " (sismico, ") + azione + ")";
            const std::string nomeAltro =
                k.governaSismico ? (en ? "Minimum static safety coefficient" : "Coefficiente di sicurezza minimo statico")
                                 : (en ? "Minimum seismic safety coefficient" : "Coefficiente di sicurezza minimo sismico");
            // In the RTF the required factor stands two blanks after the
            // factor, one in the text LibreOffice lays out.
            const std::string fs = NumeroRtf(g.FS, 3) + tipo + " " + richiesto(g, en);
            const std::string fsAltro = NumeroRtf(altro.FS, 3) + tipoAltro + " " + richiesto(altro, en);
            auto rtf = [](const std::string& t) { return t.substr(0, t.find(" [")) + " " + t.substr(t.find(" [")); };
            const std::string tese =
                en ? "Governing surface: 1 slice with the base in tension (N < U): the friction along its base is dropped"
                   : "Superficie governante: 1 striscia con la base in trazione (N < U): l'attrito lungo la sua base \u00e8 "
                     "trascurato";
            const Documento d(std::string(k.nome) + (en ? "_en" : ""), en,
                              {(en ? "Governing safety coefficient " : "Coefficiente di sicurezza governante ") + fs,
                               (en ? "Surface with governing safety coefficient " : "Superficie con coefficiente di sicurezza governante ") +
                                   std::to_string(g.Superficie + 1),
                               nomeAltro + " " + fsAltro, tese},
                              {(en ? "Minimum safety coefficient " : "Coefficiente di sicurezza minimo ") + NumeroRtf(g.FS, 3)});
            EXPECT_TRUE(d.Ha((en ? "\\par Governing safety coefficient\\tab " : "\\par Coefficiente di sicurezza governante\\tab ") +
                             rtf(fs)));
            EXPECT_TRUE(d.Ha("\\par " + nomeAltro + "\\tab " + rtf(fsAltro)));
            EXPECT_TRUE(d.Ha(en ? "1 slice with the base in tension (N < U)" : "1 striscia con la base in trazione (N < U)"));
        }
    }
}

// Fredlund and Krahn's composite surface along the weak layer, by Spencer,
// detailed: the summary says how many slices of the governing surface have
// their base in tension and that their friction is dropped, as many as the
// forces table marks, in both languages.
TEST_F(ValoriRelazione, TheSummaryCountsTheSlicesInTensionTheForcesTableMarks) {
    CoefficientiSalvati salvati;
    problemi::Problema problema;
    problemi::CompositaFredlundKrahnDaAnalizzare();
    OpzioniAnalisi.MetodoCorrente = MetodoDettaglio = METODO_SPENCER;
    ContatoriLavoro.Normativa = 0;
    OpzioniCalcolo.CalcoloSismico = 0;
    esempio::Analizza();
    SuperficiRottura.Azzera();
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 1);
    AggiornaRiepiloghiMetodi();
    MetodiStampa[METODO_SPENCER] = MetodiDettaglio[METODO_SPENCER] = 1;
    const int tese = StrisceBaseInTrazione(0, METODO_SPENCER);
    ASSERT_GT(tese, 1);
    const std::string n = std::to_string(tese);
    for (const bool en : {false, true}) {
        SCOPED_TRACE(en);
        const std::string frase =
            en ? "Governing surface: " + n + " slices with the base in tension (N < U): the friction along their bases is dropped"
               : "Superficie governante: " + n +
                     " strisce con la base in trazione (N < U): l'attrito lungo le loro basi \u00e8 trascurato";
        const Documento d(en ? "strisce_tese_en" : "strisce_tese", en, {frase});
        EXPECT_TRUE(d.Ha(n + (en ? " slices with the base in tension (N < U)" : " strisce con la base in trazione (N < U)")));
        // The forces table's rows: the normal force marked where the base
        // is in tension.
        int marcate = 0;
        for (const auto& riga : d.Righe())
            if (riga.size() == 11 && !riga[3].empty() && riga[3].back() == '*') ++marcate;
        EXPECT_EQ(marcate, tese);
    }
}

// A grid of Fredlund and Krahn's slope whose shallow circles give factors
// of hundreds and thousands: the run calls each of them hyper-stable
// (status 20), and the list of the surfaces writes the mark "> 100" for
// each and its legend says what it means, never the number.
TEST_F(ValoriRelazione, FactorsAboveTheHyperStableValueAreTheMarkInTheList) {
    problemi::Problema problema;
    problemi::MagliaFredlundKrahnIperstabile();
    esempio::Analizza();
    MetodiStampa[METODO_BISHOP] = 1;
    std::vector<std::string> grandi;
    for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i) {
        double f = 0.0;
        if (!FattoreSuperficie(SuperficiAnalizzate[i], METODO_BISHOP, &f) || f <= 100.0) continue;
        EXPECT_EQ(SuperficiAnalizzate[i].stato[METODO_BISHOP], STATO_FS_IPERSTABILE) << f;
        grandi.push_back(NumeroRtf(f, 3));
    }
    ASSERT_FALSE(grandi.empty()) << "no factor above 100 in the grid";
    for (const bool inglese : {false, true}) {
        SCOPED_TRACE(inglese ? "English" : "Italian");
        const Documento d(inglese ? "iperstabili_maglia_en" : "iperstabili_maglia", inglese,
                          {inglese ? "> 100 hyper-stable surface (or partial surface): a factor of safety above 100"
                                   : "> 100 superficie (o superficie parziale) iperstabile: coefficiente di sicurezza "
                                     "maggiore di 100"},
                          grandi);
        int marcate = 0;
        for (const auto& riga : d.Righe())
            if (riga.size() == 11 && riga[8].find(">\\~100 (B)") != std::string::npos) ++marcate;
        EXPECT_EQ(marcate, static_cast<int>(grandi.size()));
        for (const std::string& v : grandi) EXPECT_FALSE(d.Ha(v)) << v;
    }
}
