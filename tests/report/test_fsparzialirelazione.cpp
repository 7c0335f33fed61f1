// The partial factors the report prints with "Fattore di sicurezza in
// presenza di interventi: Tutti", on the report project analysed by Janbu:
// each surface's cell holds the surface's own factor, then, named as
// partial, the factor of each stretch between the points of its
// intervention row, never the whole surface's factor over again ("--" for a
// stretch that has no factor of its own: one that nothing drives alone), in
// the RTF and in LibreOffice's text of it, in both languages.
// The stretch factors themselves are checked against hand values in
// tests/analysis/test_metodi_interventi.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "../analysis/test_analisi_esempio.h"
#include "ControlloRtf.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "ProgettoRelazione.h"
#include "RegistroMessaggi.h"
#include "Relazionevorn.h"
#include "U_cerchiorott.h"
#include "U_frel.h"
#include "U_ricalcolo.h"
#include "U_tabellerisultati.h"
#include "Ze_metodi.h"
#include "Ze_msg.h"

namespace fs = std::filesystem;
using namespace controllo_rtf;

namespace {

class ParzialiRelazione : public esempio::Risultati {
protected:
    std::unique_ptr<ProgettoEsempio> esempio = std::make_unique<ProgettoEsempio>();
    RegistroMessaggi messaggi;
    void TearDown() override {
        Relazione = cRelazione();
        OpzFormato = cOpzFormato();
        esempio::Risultati::TearDown();
        esempio.reset();
    }
};

// The report of the state in the language written to the file: its bytes,
// which pass the strict check.
std::string Scritta(const fs::path& p, bool inglese) {
    bool ok = false;
    {
        RelazioneVorn rel(&ok, p.string(), "Vorn", inglese, 0);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(rel.Scrivi());
    }
    const std::string d = LeggiFile(p);
    EsigiRtfValido(d);
    return d;
}

// The report's format at its defaults, and an empty folder of the build
// folder for the documents.
fs::path CartellaDocumenti(const char* nome) {
    OpzFormato = cOpzFormato();
    OpzFormato.CaricaPredefiniti();
    const fs::path uscita = CartellaBuild() / nome;
    std::error_code ec;
    fs::remove_all(uscita, ec);
    fs::create_directories(uscita);
    return uscita;
}

// The factors of a cell of the surfaces table, in order ("--" for one
// without a factor, "> 100" for a hyper-stable one).
std::vector<std::string> Fattori(const std::string& cella) {
    static const std::regex fattore(R"(--|>\\~100|[0-9]+\.[0-9]{3})");
    std::vector<std::string> r;
    for (auto i = std::sregex_iterator(cella.begin(), cella.end(), fattore); i != std::sregex_iterator(); ++i)
        r.push_back(i->str() == ">\\~100" ? std::string(MARCA_IPERSTABILE) : i->str());
    return r;
}

}  // namespace

TEST_F(ParzialiRelazione, EachPartialFactorOfTheListIsItsStretchsNotTheWholeSurfaces) {
    ASSERT_TRUE(CaricaProgettoRelazione()) << PercorsoProgettoRelazione();
    const int m = METODO_JANBU;
    OpzioniAnalisi.MetodoCorrente = m;
    esempio::Analizza();
    ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 10);
    AggiornaRiepiloghiMetodi();
    Relazione = cRelazione();
    cRelazione& r = Relazione;
    r.ModDatiGenerali = r.ModNormative = r.ModRichiamiTeorici = r.ModStratigrafia = 0;
    r.ModFalda = r.ModCarichi = r.ModInterventi = r.ModSpostamenti = 0;
    r.ModSuperfici = 1;
    r.ModForze = r.QuadroRiassuntivo = 0;
    r.StampaDisegni = 0;
    r.FSInterventi = 1;
    MetodiStampa[m] = 1;
    // A stretch that little drives has a factor of thousands: printed as
    // the hyper-stable mark, not as its number nor as the "--" of a stretch
    // without one.
    int grande = -1;
    for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici && grande < 0; ++i) {
        CerchioCritico& c = SuperficiAnalizzate[i];
        if (c.stato[m] == 1 && NumeroFSParziali(c) > 0 && FSParzialeCalcolato(c.fs[m][2])) {
            c.fs[m][2] = 15827.0;
            grande = i;
        }
    }
    ASSERT_GE(grande, 0);

    const fs::path uscita = CartellaDocumenti("parziali_relazione");
    std::vector<fs::path> documenti;
    // The cells of the first surfaces with a factor of their own in every
    // stretch and of those with a stretch without one, to find in the text.
    std::vector<std::string> daLeggere;
    for (const bool inglese : {false, true}) {
        SCOPED_TRACE(inglese ? "English" : "Italian");
        const fs::path p = uscita / (inglese ? "parziali_en.rtf" : "parziali_it.rtf");
        const std::string d = Scritta(p, inglese);
        ASSERT_FALSE(d.empty()) << p;
        documenti.push_back(p);
        int conParziali = 0, comeIlTutto = 0, calcolati = 0, senza = 0, tutteCalcolate = 0, conSenza = 0;
        for (const auto& riga : RigheTabelle(d)) {
            if (riga.size() != 11 || (riga[1] != "C" && riga[1] != "S" && riga[1] != "G")) continue;
            const int i = std::stoi(riga[0]) - 1;
            ASSERT_GE(i, 0);
            ASSERT_LT(i, IntestazioneRisultati.NumeroSuperfici);
            const CerchioCritico& c = SuperficiAnalizzate[i];
            const int parziali = NumeroFSParziali(c);
            if (c.stato[m] != 1 || parziali == 0) continue;
            ++conParziali;
            // The cell: each stretch's factor, as the record holds it.
            std::vector<std::string> attesi;
            bool uguali = true, tutti = true;
            for (int k = 2; k < 2 + parziali; ++k) {
                const double v = c.fs[m][k];
                if (FSParzialeCalcolato(v)) {
                    attesi.push_back(TestoFattore(v, 3));
                    ++calcolati;
                } else {
                    attesi.push_back("--");
                    ++senza;
                    tutti = false;
                }
                if (k > 2) uguali = uguali && attesi.back() == TestoValoreUnita(c.fs[m][0], UDIM, 3);
            }
            // The surface's own factor first, then each stretch's.
            std::vector<std::string> cella = {TestoValoreUnita(c.fs[m][0], UDIM, 3)};
            cella.insert(cella.end(), attesi.begin(), attesi.end());
            EXPECT_EQ(Fattori(riga[8]), cella) << riga[0] << ": " << riga[8];
            if (i == grande) {
                EXPECT_EQ(Fattori(riga[8]).at(1), "> 100") << riga[8];
            }
            EXPECT_EQ(riga[8].find("10001"), std::string::npos) << riga[8];
            if (parziali > 1 && uguali) ++comeIlTutto;
            tutteCalcolate += tutti;
            conSenza += !tutti;
            if (inglese) continue;
            std::string testo = cella[0] + " (" + LettereMetodi[m] + ") (FS parziali: ";
            for (size_t k = 0; k < attesi.size(); ++k) testo += (k ? "; " : "") + attesi[k];
            testo += ")";
            if ((tutti && tutteCalcolate <= 3) || (!tutti && conSenza <= 3)) daLeggere.push_back(testo);
        }
        EXPECT_GT(conParziali, 100);
        // The fault: every partial factor after the first printed as the
        // whole surface's.
        EXPECT_EQ(comeIlTutto, 0);
        EXPECT_GT(calcolati, 0);
        EXPECT_GT(senza, 0);
    }
    if (!LibreOfficePresente()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    ASSERT_TRUE(ConvertiInPdf(documenti, uscita)) << LeggiFile(uscita / "soffice.log");
    // A cell of several partial factors takes more than one line of its
    // column: read in the cells' order.
    const std::string t = TestoContinuo(uscita / "parziali_it.pdf");
    ASSERT_FALSE(daLeggere.empty());
    for (const std::string& cella : daLeggere) EXPECT_NE(t.find(cella), std::string::npos) << cella;
    EXPECT_EQ(t.find("10001"), std::string::npos);
    EXPECT_TRUE(PrimaPagina(uscita, "parziali_it"));
}

// The report project analysed by every method: a few stretches between the
// works stay standing at the largest factor the methods try, whose value
// (1000) is no factor, and some that little drives have factors of
// hundreds or thousands. The report writes the mark "> 100" in their place, in the list
// of the surfaces and in the detail of such a surface, and the legends of
// both say what the mark means; no page shows "1000.000". The mean of the
// partial factors leaves such a stretch out, as one without a factor.
TEST_F(ParzialiRelazione, AHyperStableStretchIsItsMarkNeverAFactor) {
    ASSERT_TRUE(CaricaProgettoRelazione()) << PercorsoProgettoRelazione();
    OpzioniAnalisi.MetodoCorrente = METODO_FELLENIUS;
    esempio::Analizza();
    for (int m = 1; m < NUMERO_METODI; ++m) RicalcolaSuperfici(m);
    OpzioniAnalisi.MetodoCorrente = METODO_FELLENIUS;
    AggiornaEstremiFS(METODO_FELLENIUS);
    AggiornaRiepiloghiMetodi();
    // The surfaces with such a stretch, and the first one's method.
    int prima = -1, metodo = -1, conMarca = 0;
    std::vector<int> elencate;
    for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i) {
        CerchioCritico& c = SuperficiAnalizzate[i];
        bool marca = false;
        for (int m = 0; m < NUMERO_METODI; ++m) {
            double fs = 0.0;
            if (!FattoreSuperficie(c, m, &fs)) continue;
            marca = marca || FattoreIperstabile(fs);
            double minimo = 1e300, massimo = -1e300;
            bool iperstabile = false;
            for (int k = 2; k < 2 + NumeroFSParziali(c); ++k) {
                const double v = c.fs[m][k];
                if (!FSParzialeCalcolato(v)) continue;
                if (FattoreIperstabile(v)) iperstabile = true;
                else minimo = std::min(minimo, v), massimo = std::max(massimo, v);
            }
            if (!iperstabile) continue;
            marca = true;
            if (prima < 0) prima = i, metodo = m;
            double fm = 0.0;
            if (MediaFSParziali(c, m, fm)) {
                EXPECT_GE(fm, minimo - 1e-9) << "surface " << i + 1 << ", method " << m;
                EXPECT_LE(fm, massimo + 1e-9) << "surface " << i + 1 << ", method " << m;
            }
        }
        conMarca += marca;
        // Those surfaces and a few others listed: a report of a few pages.
        if (marca || i < 20) elencate.push_back(i);
    }
    ASSERT_GE(prima, 0) << "no hyper-stable stretch in the project";
    EXPECT_GE(conMarca, 4);

    Relazione = cRelazione();
    cRelazione& r = Relazione;
    r.ModDatiGenerali = r.ModNormative = r.ModRichiamiTeorici = r.ModStratigrafia = 0;
    r.ModFalda = r.ModCarichi = r.ModInterventi = r.ModSpostamenti = 0;
    r.ModSuperfici = r.ModForze = 1;
    r.StampaDisegni = 0;
    r.FSInterventi = 1;
    for (int m = 0; m < NUMERO_METODI; ++m) MetodiStampa[m] = 1;
    MetodiDettaglio[metodo] = 1;
    r.ModoDettagli = 2;
    r.ModoSuperfici = 1;
    AggiornaSelezioniRelazione();
    for (int i = 0; i < r.SuperficiDettaglio.count; ++i) *r.SuperficiDettaglio.Elemento(i) = i == prima;
    for (int i = 0; i < r.SuperficiStampa.count; ++i)
        *r.SuperficiStampa.Elemento(i) = std::find(elencate.begin(), elencate.end(), i) != elencate.end();
    SelezioniRelazioneFatte();
    const fs::path uscita = CartellaDocumenti("iperstabili_relazione");
    std::vector<fs::path> documenti;
    const std::string legenda[] = {"> 100\\tab superficie (o superficie parziale) iperstabile:",
                                   "> 100\\tab hyper-stable surface (or partial surface):"};
    for (const bool inglese : {false, true}) {
        SCOPED_TRACE(inglese ? "English" : "Italian");
        const fs::path p = uscita / (inglese ? "iperstabili_en.rtf" : "iperstabili_it.rtf");
        const std::string d = Scritta(p, inglese);
        ASSERT_FALSE(d.empty()) << p;
        documenti.push_back(p);
        EXPECT_EQ(d.find("1000.000"), std::string::npos);
        // The legends of the list and of the detail.
        const size_t l = d.find(legenda[inglese]);
        ASSERT_NE(l, std::string::npos);
        EXPECT_NE(d.find(legenda[inglese], l + 1), std::string::npos);
        // The marks in the cells of the surfaces that have one.
        int marcate = 0;
        for (const auto& riga : RigheTabelle(d))
            if (riga.size() == 11 && riga[8].find(">\\~100") != std::string::npos) ++marcate;
        EXPECT_EQ(marcate, conMarca);
    }
    if (!LibreOfficePresente()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    ASSERT_TRUE(ConvertiInPdf(documenti, uscita)) << LeggiFile(uscita / "soffice.log");
    for (const char* nome : {"iperstabili_it", "iperstabili_en"}) {
        SCOPED_TRACE(nome);
        const std::string t = TestoContinuo(uscita / (std::string(nome) + ".pdf"));
        ASSERT_FALSE(t.empty());
        EXPECT_EQ(t.find("1000.000"), std::string::npos);
        EXPECT_NE(t.find("> 100"), std::string::npos);
    }
}
