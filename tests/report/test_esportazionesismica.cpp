// The seismic-data document ("Esporta dati sismici") as the command writes
// it and as LibreOffice lays it out: it starts on its first page, says "N.D."
// plainly, names the topographic category the report of the project gives
// (T1 to T4, the slope's inclination with it), and every value stands in
// its column: the answer to the long question on the configuration on the
// line below it, the safety levels at the right margin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "../analysis/test_analisi_esempio.h"
#include "CartellaTemporanea.h"
#include "ControlloRtf.h"
#include "Dati.h"
#include "LettoriEsterni.h"
#include "Pl_shell.h"
#include "ProgettoEsempio.h"
#include "ProgettoRelazione.h"
#include "RegistroMessaggi.h"
#include "Relazionevorn.h"
#include "U_generarelazione.h"
#include "U_statusfile.h"

namespace fs = std::filesystem;
using namespace controllo_rtf;

namespace {

class EsportazioneSismica : public esempio::Risultati {
protected:
    std::unique_ptr<ProgettoEsempio> esempio = std::make_unique<ProgettoEsempio>();
    CartellaTemporanea cartella{"sismica"};
    RegistroMessaggi messaggi;
    GestoreApertura prima = ImpostaGestoreApertura([](const std::string&) { return true; });

    void SetUp() override { ASSERT_TRUE(CaricaProgettoRelazione()) << PercorsoProgettoRelazione(); }
    void TearDown() override {
        ImpostaGestoreApertura(std::move(prima));
        FileStato.CartellaProgetto.clear();
        esempio::Risultati::TearDown();
        esempio.reset();
    }
    // The document of the command, as it wrote it.
    std::string Esporta() {
        FileStato.CartellaProgetto = (cartella.Percorso() / "p").string();
        EXPECT_EQ(EsportaDatiSismici(), RELAZIONE_GENERATA);
        const std::string d = LeggiFile(Percorso());
        EsigiRtfValido(d);
        return d;
    }
    fs::path Percorso() const { return cartella.Percorso() / "p" / "_relazione" / "relsismica.rtf"; }
};

// A word of the laid-out text and its box (points).
struct Parola {
    std::string testo;
    double x0, y0, x1;
};

// The words of page `pagina` as pdftotext places them.
std::vector<Parola> Parole(const fs::path& pdf, int pagina) {
    const std::string n = std::to_string(pagina);
    const std::string t = Uscita("pdftotext -bbox -f " + n + " -l " + n + " '" + pdf.string() + "' -");
    static const std::regex parola(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    std::vector<Parola> r;
    for (auto i = std::sregex_iterator(t.begin(), t.end(), parola); i != std::sregex_iterator(); ++i)
        r.push_back({(*i)[4], std::stod((*i)[1]), std::stod((*i)[2]), std::stod((*i)[3])});
    return r;
}

// The words of the line that holds `testo` (a word ending with it) as the
// last word but `dopo`, left to right; empty when no line does.
std::vector<Parola> Riga(const std::vector<Parola>& parole, const std::string& testo, size_t dopo = 1) {
    for (const Parola& p : parole) {
        if (p.testo.size() < testo.size() || p.testo.compare(p.testo.size() - testo.size(), testo.size(), testo) != 0)
            continue;
        std::vector<Parola> riga;
        for (const Parola& q : parole)
            if (std::abs(q.y0 - p.y0) < 2) riga.push_back(q);
        std::sort(riga.begin(), riga.end(), [](const Parola& a, const Parola& b) { return a.x0 < b.x0; });
        if (riga.size() > dopo && riga[riga.size() - 1 - dopo].x0 == p.x0) return riga;
    }
    return {};
}

}  // namespace

// Each topographic category by its name, as the report's seismic chapter
// gives it, with the slope's inclination; an amplification that is not the
// category's is a configuration that is not simple.
TEST_F(EsportazioneSismica, TheTopographicCategoryIsNamedAsTheReportNamesIt) {
    struct Caso {
        int categoria;
        double st;
        const char* inclinazione;
        const char* nome;  // null: the configuration is not simple
    };
    const Caso casi[] = {
        {0, 1.0, "Inclinazione media minore o uguale di 15", "T1 - Superficie pianeggiante"},
        {1, 1.2, "Inclinazione media maggiore di 15\xb0\\par", "T2 - Pendii con inclinazione media i>15"},
        {2, 1.2, "Inclinazione media maggiore di 15\xb0 e minore", "T3 - Rilievi"},
        {3, 1.4, "Inclinazione media maggiore di 30", "T4 - Rilievi"},
        {1, 1.4, "Inclinazione media maggiore di 15\xb0\\par", nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.categoria);
        CoefficientiSismici.CategoriaTopografica = c.categoria;
        CoefficientiSismici.AmplificazioneTopografica = c.st;
        const std::string d = Esporta();
        EXPECT_NE(d.find(std::string("[\xb0]\\tab ") + c.inclinazione), std::string::npos);
        EXPECT_NE(d.find("delle NTC?\\par\\tab\\tab\\tab\\tab " + std::string(c.nome ? "SI" : "NO")), std::string::npos);
        if (c.nome) EXPECT_NE(d.find(std::string("Categoria topografica\\tab ") + c.nome), std::string::npos);
        else EXPECT_EQ(d.find("Categoria topografica"), std::string::npos);
        EXPECT_EQ(d.find("come non N.D."), std::string::npos);
        // The first title opens no page.
        EXPECT_EQ(d.find("\\page"), std::string::npos);
    }
}

// The seismic check's answer: "SI" after a whole run whose levels are not
// below 1, never after a run stopped before its last surface, where the
// level found concludes nothing and the answer says how far the run went;
// "NO" below 1 either way.
TEST_F(EsportazioneSismica, TheSeismicCheckOfAStoppedRunIsNotConcluded) {
    const std::string domanda = "Verifica sismica soddisfatta?\\tab ";
    esempio::RichiestoOvunque(0.1);
    esempio::Analizza(1);
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    const int n = IntestazioneRisultati.NumeroSuperfici;
    EXPECT_NE(Esporta().find(domanda + "SI"), std::string::npos);
    const int fermata = n / 2;
    {
        BarraStop stop(fermata);
        esempio::Analizza(1);
    }
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, fermata);
    const std::string d = Esporta();
    EXPECT_NE(d.find(domanda + "NON CONCLUSA: analisi interrotta (" + std::to_string(fermata) + " di " +
                     std::to_string(n) + " superfici)"),
              std::string::npos);
    EXPECT_EQ(d.find(domanda + "SI"), std::string::npos);
    esempio::RichiestoOvunque(50.0);
    EXPECT_NE(Esporta().find(domanda + "NO"), std::string::npos);
}

// The report project (N.T.C. 2018, T2, St 1.20), analysed: its document as
// LibreOffice lays it out.
TEST_F(EsportazioneSismica, TheDocumentStartsOnItsFirstPageWithItsValuesInTheirColumns) {
    if (!LibreOfficePresente()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    ASSERT_EQ(CoefficientiSismici.CategoriaTopografica, 1);
    ASSERT_NEAR(CoefficientiSismici.AmplificazioneTopografica, 1.2, 1e-9);
    esempio::Analizza();
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    Esporta();
    const fs::path uscita = CartellaBuild() / "esportazione_sismica";
    std::error_code ec;
    fs::remove_all(uscita, ec);
    fs::create_directories(uscita);
    fs::copy_file(Percorso(), uscita / "relsismica.rtf");
    ASSERT_TRUE(ConvertiInPdf({uscita / "relsismica.rtf"}, uscita)) << LeggiFile(uscita / "soffice.log");
    const fs::path pdf = uscita / "relsismica.pdf";
    ASSERT_TRUE(PrimaPagina(uscita, "relsismica"));

    // The first page holds the warning and the site, below its heading.
    const std::vector<Parola> primaPagina = Parole(pdf, 1);
    ASSERT_FALSE(Riga(primaPagina, "ATTENZIONE!", 0).empty());
    ASSERT_FALSE(Riga(primaPagina, "Forl\xc3\xac", 0).empty());
    const std::string testo = TestoImpaginato(pdf);
    EXPECT_NE(testo.find("viene riportato nella relazione come N.D. (non definibile)"), std::string::npos);
    EXPECT_NE(testo.find("Categoria topografica T2 - Pendii con inclinazione media i>15"), std::string::npos);
    EXPECT_NE(testo.find("Inclinazione media in gradi del pendio [\xc2\xb0] Inclinazione media maggiore di 15"),
              std::string::npos);
    EXPECT_NE(testo.find("Amplificazione topografica orizzontale 1.20"), std::string::npos);
    EXPECT_EQ(testo.find("NTC?SI"), std::string::npos);

    // The site effects: the answer to the configuration's question starts
    // where the answer to the question on the local response does.
    std::vector<Parola> tutte;
    const int pagine = PaginePdf(pdf);
    ASSERT_GE(pagine, 1);
    for (int p = 1; p <= pagine; ++p)
        for (const Parola& w : Parole(pdf, p)) tutte.push_back({w.testo, w.x0, w.y0 + 10000.0 * p, w.x1});
    const std::vector<Parola> locale = Riga(tutte, "Locale?");
    ASSERT_GE(locale.size(), 2u);
    const Parola& nd = locale.back();
    EXPECT_EQ(nd.testo, "N.D.");
    const std::vector<Parola> ntc = Riga(tutte, "NTC?", 0);
    ASSERT_FALSE(ntc.empty());
    EXPECT_EQ(ntc.back().testo, "NTC?");
    // The answer: the first word below the question, alone on its line.
    const Parola* si = nullptr;
    for (const Parola& w : tutte)
        if (w.y0 > ntc.back().y0 + 2 && (!si || w.y0 < si->y0)) si = &w;
    ASSERT_NE(si, nullptr);
    EXPECT_EQ(si->testo, "SI");
    EXPECT_NEAR(si->x0, nd.x0, 1.0);
    EXPECT_GT(nd.x0, locale[locale.size() - 2].x1);

    // The safety levels: every value ends at the right margin, right of its
    // label.
    const char* etichette[] = {"assimilabile", "antropica", "terreno", "scavo", "costruzioni", "PGA/g", "PGA)",
                               "soddisfatta?"};
    double destra = -1;
    for (const char* e : etichette) {
        SCOPED_TRACE(e);
        const std::vector<Parola> r = Riga(tutte, e);
        ASSERT_GE(r.size(), 2u);
        const Parola& valore = r.back();
        EXPECT_GT(valore.x0, r[r.size() - 2].x1);
        if (destra < 0) destra = valore.x1;
        EXPECT_NEAR(valore.x1, destra, 1.0) << valore.testo;
    }
    std::printf("document and page pictures: %s\n", uscita.string().c_str());
}
