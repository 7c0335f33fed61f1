// The figures of the grid of centres in the report, as LibreOffice lays out
// its pages, where centres have no factor on the map: the report project
// with every surface above the exclusion conditions' FS limit, on a grid
// of two columns whose right one is above it, and on a grid whose centres
// are above it or excluded by other conditions, whole and after a stopped
// run. A figure with nothing to show is left out, one line in the report's
// language saying why, and what the centres are (each kind only where a
// centre is so, after the stop and how far it went); no blank figure and
// no blank page. The figures
// drawn are those of the results window open over the project. The
// documents, their PDFs and page pictures stay in the build folder
// ("figure_maglia").
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <functional>
#include <numeric>
#include <regex>
#include <string>
#include <vector>

#include "../../analysis/test_analisi_esempio.h"
#include "../ControlloRtf.h"
#include "ApplicazioneProva.h"
#include "BarraStop.h"
#include "Dati.h"
#include "Gestionerelazione.h"
#include "PagineLibreOffice.h"
#include "ProgettoEsempio.h"
#include "ProgettoRelazione.h"
#include "Relazionevorn.h"
#include "SorgenteFigure.h"
#include "U_disegnorisultati.h"
#include "U_frel.h"
#include "U_frmgrafica.h"
#include "U_tabellerisultati.h"
#include "Ze_metodi.h"

namespace fs = std::filesystem;
using namespace controllo_rtf;
using namespace pagine_pdf;

namespace {

class FigureMaglia : public ConApplicazione, public esempio::Risultati {
protected:
    void TearDown() override {
        Relazione = cRelazione();
        OpzFormato = cOpzFormato();
        AzzeraMetodiRelazione();
        esempio::Risultati::TearDown();
    }
    ProgettoEsempio esempio_;
};

// The report project analysed by Bishop after the changes given to its
// options; with a stop (parte above 0), analysed again on one thread and
// stopped after a part of its surfaces (the whole run's count over parte):
// the surfaces of the whole run.
int Analizza(const std::function<void()>& opzioni, int parte = 0) {
    EXPECT_TRUE(CaricaProgettoRelazione()) << PercorsoProgettoRelazione();
    opzioni();
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    esempio::Analizza();
    const int tutte = IntestazioneRisultati.NumeroSuperfici;
    EXPECT_GT(tutte, 0);
    if (parte > 0) {
        BarraStop stop(tutte / parte);
        esempio::Analizza(1);
        EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, tutte / parte);
    }
    AggiornaRiepiloghiMetodi();
    return tutte;
}

// The text with every "{R}" and "{T}" replaced by the numbers given.
std::string ConNumeri(std::string t, int raggiunte, int tutte) {
    for (const auto& [segno, n] : {std::pair<std::string, int>{"{R}", raggiunte}, {"{T}", tutte}})
        for (size_t k = 0; (k = t.find(segno, k)) != std::string::npos;) t.replace(k, segno.size(), std::to_string(n));
    return t;
}

// The results chapters of the report in the language asked, Bishop's
// figures drawn by the results window: the document written.
fs::path Scrivi(const fs::path& cartella, const std::string& nome, bool inglese) {
    // The styles the program starts from, as the report command loads them.
    OpzFormato = cOpzFormato();
    OpzFormato.CaricaPredefiniti();
    Relazione = cRelazione();
    Relazione.ModDatiGenerali = Relazione.ModNormative = Relazione.ModRichiamiTeorici = Relazione.ModStratigrafia = 0;
    Relazione.ModFalda = Relazione.ModCarichi = Relazione.ModInterventi = Relazione.ModSpostamenti = 0;
    Relazione.ModForze = 0;
    Relazione.ModoDettagli = 0;
    MetodiStampa[METODO_BISHOP] = 1;
    const fs::path p = cartella / (nome + ".rtf");
    bool ok = false;
    RelazioneVorn r(&ok, p.string(), "Vorn", inglese, 0);
    EXPECT_TRUE(ok);
    r.Figure = FigureFinestraRisultati;
    EXPECT_TRUE(r.Scrivi());
    EsigiRtfValido(LeggiFile(p));
    return p;
}

int Conta(const std::string& testo, const std::string& cosa) {
    int n = 0;
    for (size_t k = 0; (k = testo.find(cosa, k)) != std::string::npos; k += cosa.size()) ++n;
    return n;
}

}  // namespace

TEST_F(FigureMaglia, AFigureWithNothingToShowIsLeftOutAndTheLineSaysWhatTheCentresAre) {
    if (!LibreOfficePresente()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    const fs::path uscita = CartellaBuild() / "figure_maglia";
    std::error_code ec;
    fs::remove_all(uscita, ec);
    fs::create_directories(uscita);
    struct Caso {
        const char* nome;
        std::function<void()> opzioni;
        bool lingua;
        // The lines of the figures left out ("{R}" the surfaces the run
        // reached, "{T}" those of the whole run); whether the map's figures
        // (of the section and of the grid alone) are drawn; the part of its
        // surfaces a stopped run reaches (0: a whole run).
        std::vector<std::string> omesse;
        bool mappa;
        int parte = 0;
    };
    const auto sopraLimite = [] {
        CondizioniEsclusione.EscludiCoefficienteSicurezza = 1;
        CondizioniEsclusione.LimiteCoefficienteSicurezza = 0.5;
    };
    const auto colonna = [] {
        OpzioniAnalisi.PuntiMagliaX = 2;
        OpzioniAnalisi.PuntiMagliaY = 3;
        OpzioniAnalisi.PassoMagliaX = 6.0;
        CondizioniEsclusione.EscludiCoefficienteSicurezza = 1;
        CondizioniEsclusione.LimiteCoefficienteSicurezza = 1.25;
    };
    // The grid of 7 x 7 centres 3 m apart: the centres the run computes are
    // above the limit, the others excluded (their circles miss the profile
    // or are too shallow). Stopped in its first radius over the grid, the
    // run leaves every centre of a surface above the limit with others it
    // never reached: they are not reached.
    const auto escluse = [] {
        OpzioniAnalisi.PuntiMagliaX = OpzioniAnalisi.PuntiMagliaY = 7;
        OpzioniAnalisi.PassoMagliaX = OpzioniAnalisi.PassoMagliaY = 3.0;
        OpzioniAnalisi.OrigineMaglia = PuntoR(36, 46);
        CondizioniEsclusione.EscludiCoefficienteSicurezza = 1;
        CondizioniEsclusione.LimiteCoefficienteSicurezza = 0.5;
    };
    const std::vector<Caso> casi = {
        {"sopra_limite_it", sopraLimite, false,
         {"Mappa fattori di sicurezza - BISHOP: figura non riportata, ogni centro della maglia ha tutte le superfici con "
          "FS maggiore di 0.50 (limite di esclusione).",
          "Curve di livello - BISHOP: figura non riportata, ogni centro della maglia ha tutte le superfici con FS "
          "maggiore di 0.50 (limite di esclusione)."},
         false},
        {"sopra_limite_en", sopraLimite, true,
         {"Factor of safety map - BISHOP: figure left out, every centre of the grid has all its surfaces with FS greater "
          "than 0.50 (exclusion limit).",
          "Contour lines - BISHOP: figure left out, every centre of the grid has all its surfaces with FS greater than "
          "0.50 (exclusion limit)."},
         false},
        {"colonna_it", colonna, false,
         {"Curve di livello - BISHOP: figura non riportata, la maglia dei centri non ha due righe e due colonne contigue "
          "di centri con un coefficiente di sicurezza; gli altri hanno tutte le superfici con FS maggiore di 1.25 (limite "
          "di esclusione)."},
         true},
        {"colonna_en", colonna, true,
         {"Contour lines - BISHOP: figure left out, the grid of centres has no two adjacent rows and columns of centres "
          "with a factor of safety; the others have all their surfaces with FS greater than 1.25 (exclusion limit)."},
         true},
        {"escluse_en", escluse, true,
         {"Factor of safety map - BISHOP: figure left out, no centre of the grid has a factor of safety: surfaces with "
          "FS greater than 0.50 (exclusion limit), surfaces excluded by other conditions.",
          "Contour lines - BISHOP: figure left out, no centre of the grid has a factor of safety: surfaces with FS "
          "greater than 0.50 (exclusion limit), surfaces excluded by other conditions."},
         false},
        {"fermata_it", escluse, false,
         {"Mappa fattori di sicurezza - BISHOP (interrotto: {R} di {T}): figura non riportata, nessun centro della "
          "maglia ha un coefficiente di sicurezza, analisi interrotta ({R} di {T} superfici): superfici escluse da altre "
          "condizioni, non raggiunti."},
         false, 40},
        {"fermata_en", escluse, true,
         {"Factor of safety map - BISHOP (stopped: {R} of {T}): figure left out, no centre of the grid has a factor of "
          "safety, analysis stopped ({R} of {T} surfaces): surfaces excluded by other conditions, not reached."},
         false, 40},
    };
    // The lines of each case, with the numbers of its run.
    std::vector<std::vector<std::string>> omesse;
    std::vector<fs::path> documenti;
    std::vector<std::string> rtf;
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        const int tutte = Analizza(k.opzioni, k.parte);
        if (HasFailure()) return;
        omesse.emplace_back();
        for (const std::string& riga : k.omesse)
            omesse.back().push_back(ConNumeri(riga, IntestazioneRisultati.NumeroSuperfici, tutte));
        TfrmGrafica w;
        w.resize(1200, 760);
        w.show();
        QCoreApplication::processEvents();
        ASSERT_NE(FigureFinestraRisultati, nullptr);
        documenti.push_back(Scrivi(uscita, k.nome, k.lingua));
        rtf.push_back(LeggiFile(documenti.back()));
        const std::string& d = rtf.back();
        for (const std::string& riga : omesse.back()) EXPECT_NE(d.find(CodificaRtf(riga, true)), std::string::npos) << riga;
        // The figures drawn, each an image with its caption; none of the
        // contours, the map's of the section and of the grid alone where
        // it has cells of a factor.
        const std::string mappa = k.lingua ? "Factor of safety map - BISHOP" : "Mappa fattori di sicurezza - BISHOP";
        const std::string curve = k.lingua ? "Contour lines - BISHOP" : "Curve di livello - BISHOP";
        const std::string maglia = k.lingua ? " - grid of centres" : " - maglia dei centri";
        EXPECT_EQ(Conta(d, "\\jpegblip"), Conta(d, "Fig. "));
        EXPECT_EQ(Conta(d, "- " + mappa), k.mappa ? 2 : 0);
        EXPECT_EQ(Conta(d, "- " + mappa + maglia), k.mappa ? 1 : 0);
        EXPECT_EQ(Conta(d, "- " + curve), 0);
        LiberaStrisce();
        LiberaSuperficiRisultato();
    }
    ASSERT_TRUE(ConvertiInPdf(documenti, uscita)) << LeggiFile(uscita / "soffice.log");
    for (size_t n = 0; n < casi.size(); ++n) {
        const Caso& k = casi[n];
        SCOPED_TRACE(k.nome);
        const fs::path pdf = uscita / (std::string(k.nome) + ".pdf");
        const std::string t = TestoImpaginato(pdf);
        for (const std::string& riga : omesse[n]) EXPECT_NE(t.find(riga), std::string::npos) << riga << "\n" << t;
        // On the pages: the captions of the figures drawn, every image
        // of the document, and no page without a body.
        const std::regex mappa(k.lingua ? "Fig\\. [0-9]+ - Factor of safety map - BISHOP"
                                        : "Fig\\. [0-9]+ - Mappa fattori di sicurezza - BISHOP");
        const std::regex curve(k.lingua ? "Fig\\. [0-9]+ - Contour lines" : "Fig\\. [0-9]+ - Curve di livello");
        EXPECT_EQ(std::distance(std::sregex_iterator(t.begin(), t.end(), mappa), std::sregex_iterator()), k.mappa ? 2 : 0);
        EXPECT_FALSE(std::regex_search(t, curve));
        const std::vector<int> immagini = ImmaginiPagine(pdf);
        EXPECT_EQ(std::accumulate(immagini.begin(), immagini.end(), 0), Conta(rtf[n], "\\jpegblip"));
        const std::vector<CorpoPagina> corpi = CorpiPagine(pdf);
        ASSERT_FALSE(corpi.empty());
        for (size_t p = 0; p < corpi.size(); ++p) EXPECT_GE(corpi[p].Alto, 0) << "page " << p + 1 << " is blank";
    }
}
