// The factor of a surface as the user meets it with "Fattore di sicurezza in
// presenza di interventi: Tutti" (the default): on the sample project, the
// report project and a slope with one anchor, analysed, the box of view 3
// of the results window, stepped from surface to surface, gives for every
// method the factor of the surfaces table first; the factors of the
// partial surfaces between the works follow it only named as partial, in
// both languages. The report's figure of a surface (drawn by the window for
// the page), its list of surfaces and its detail, as LibreOffice reads
// them, give the same. Checked on the drawing's recorded texts; the window's
// screenshots and the documents stay in the build folder
// ("fattori_superficie").
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QToolButton>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "../../analysis/test_analisi_esempio.h"
#include "../ControlloRtf.h"
#include "ApplicazioneProva.h"
#include "Dati.h"
#include "PendioTirante.h"
#include "Pl_canvasregistro.h"
#include "ProgettoEsempio.h"
#include "RelazioneAnalizzata.h"
#include "RegistroMessaggi.h"
#include "SorgenteFigure.h"
#include "U_cerchiorott.h"
#include "U_frel.h"
#include "U_frmgrafica.h"
#include "U_ricalcolo.h"
#include "U_tabellerisultati.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"

namespace fs = std::filesystem;
using namespace controllo_rtf;

namespace {

std::string Fisso(double v, int d) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", d, v);
    return b;
}

// The lines of the factor box in a recorded drawing: for each method name
// written, the text written beside it on the same line, and the line that
// the box writes under it in the same column, when it has no name of its
// own (what "Tutti" adds), after a blank.
std::map<int, std::string> RigheRiquadro(const CanvasRegistro& c) {
    std::map<int, std::string> righe;
    const std::vector<ChiamataCanvas> testi = c.Di("TextOut");
    auto metodo = [](const std::string& t) {
        for (int m = 0; m < NUMERO_METODI; ++m)
            if (t == NomeMetodoTabella(m)) return m;
        return -1;
    };
    for (size_t k = 0; k + 1 < testi.size(); ++k) {
        const int m = metodo(testi[k].Testo);
        if (m < 0) continue;
        const ChiamataCanvas& valore = testi[k + 1];
        if (valore.Punti[0].y != testi[k].Punti[0].y || valore.Punti[0].x <= testi[k].Punti[0].x) continue;
        righe[m] = valore.Testo;
        if (k + 2 < testi.size() && metodo(testi[k + 2].Testo) < 0 && testi[k + 2].Punti[0].x == valore.Punti[0].x &&
            testi[k + 2].Punti[0].y != valore.Punti[0].y)
            righe[m] += " " + testi[k + 2].Testo;
    }
    return righe;
}

// What a box line or a list cell may add after the surface's factor: the
// partial factors named as such (or the factor without the works), in the
// language; a stretch without a factor "--", a hyper-stable one its mark
// (its blank one that no line end breaks in the report).
bool AggiuntaNominata(const std::string& t, bool inglese) {
    static const std::string valore = R"((--|>( |\\~)100|[0-9]+\.[0-9]{3}))";
    static const std::regex it(R"(\((FS parziali|FS senza interventi): )" + valore + "(; " + valore + R"()*\))");
    static const std::regex en(R"(\((partial FS|FS without works): )" + valore + "(; " + valore + R"()*\))");
    return std::regex_match(t, inglese ? en : it);
}

// Checks a box line of method m for the record: the table's factor first,
// then nothing but a named addition and, on the first line, the case.
// Answers whether it names partial factors.
bool ControllaRiga(const std::string& riga, const CerchioCritico& c, int m, bool inglese, const std::string& dove) {
    double fs = 0.0;
    EXPECT_TRUE(FattoreSuperficie(c, m, &fs)) << dove;
    std::string t = riga;
    t.erase(0, t.find_first_not_of(' '));
    const std::string atteso = Fisso(fs, 3);
    EXPECT_EQ(t.compare(0, atteso.size(), atteso), 0) << dove << ": " << riga << " (table: " << atteso << ")";
    t.erase(0, std::min(t.size(), atteso.size()));
    if (const size_t caso = t.find(" ["); caso != std::string::npos) t.erase(caso, t.find(']', caso) + 1 - caso);
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    if (t.empty()) return false;
    EXPECT_TRUE(AggiuntaNominata(t, inglese)) << dove << ": " << riga;
    return true;
}

class FattoriSuperficie : public ConApplicazione, public esempio::Risultati {
protected:
    void SetUp() override {
        OpzioniGriglia.FsInterventi = 1;
        Lingua = 0;
    }
    void TearDown() override {
        delete w;
        Lingua = 0;
        OpzFormato = cOpzFormato();
        Relazione = cRelazione();
        esempio::Risultati::TearDown();
    }

    // The results window open on view 3.
    void ApriFinestra() {
        w = new TfrmGrafica();
        w->resize(1280, 760);
        w->show();
        QCoreApplication::processEvents();
        w->btCerchi->click();
        QCoreApplication::processEvents();
    }

    // The box of the window's current surface in both languages: every
    // method with a factor on it has its line, as the table gives it. The
    // number of lines that name partial factors.
    int ControllaRiquadro(const std::string& progetto) {
        const int i = SuperficieCorrente;
        EXPECT_GE(i, 0);
        if (i < 0) return 0;
        const CerchioCritico& c = SuperficiAnalizzate[i];
        int parziali = 0;
        for (int lingua : {0, 1}) {
            Lingua = lingua;
            CanvasRegistro r;
            r.Larghezza = 1280;
            r.Altezza = 720;
            w->DisegnaSuCanvas(&r, r.Larghezza, r.Altezza);
            const std::map<int, std::string> righe = RigheRiquadro(r);
            for (int m = 0; m < NUMERO_METODI; ++m) {
                const std::string dove = progetto + ", surface " + std::to_string(i + 1) + ", " +
                                         NomeMetodoTabella(m) + (lingua ? ", English" : ", Italian");
                const bool conFattore = MetodiAnalizzati[m] && (c.stato[m] == 1 || c.stato[m] == 10);
                EXPECT_EQ(righe.count(m) != 0, conFattore) << dove;
                if (!conFattore || !righe.count(m)) continue;
                parziali += ControllaRiga(righe.at(m), c, m, lingua == 1, dove);
            }
        }
        Lingua = 0;
        return parziali;
    }

    // Steps through the first surfaces with the window's "next surface"
    // button, then shows the first surface of each method with partial
    // factors; each box checked. The number of lines naming partial factors.
    int PassaSuperfici(const std::string& progetto) {
        int parziali = 0;
        for (int k = 0; k < 6 && k < IntestazioneRisultati.NumeroSuperfici; ++k) {
            if (k > 0) w->btsucc->click();
            QCoreApplication::processEvents();
            parziali += ControllaRiquadro(progetto);
        }
        for (int m = 0; m < NUMERO_METODI; ++m) {
            if (!MetodiAnalizzati[m]) continue;
            for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i) {
                const CerchioCritico& c = SuperficiAnalizzate[i];
                if (!FattoreSuperficie(c, m, nullptr) || NumeroFSParziali(c) == 0) continue;
                w->SelezionaSuperficie(i);
                QCoreApplication::processEvents();
                parziali += ControllaRiquadro(progetto);
                w->grab().save(QString::fromStdString(
                    (Cartella() / (progetto + "_" + std::to_string(i + 1) + ".png")).string()));
                break;
            }
        }
        return parziali;
    }

    static fs::path Cartella() {
        const fs::path p = CartellaBuild() / "fattori_superficie";
        fs::create_directories(p);
        return p;
    }

    TfrmGrafica* w = nullptr;
    RegistroMessaggi messaggi;
};

// A list cell's text without its RTF: the words and braces of the marks
// of a failing factor gone, one line a method.
std::vector<std::string> RigheCella(const std::string& cella) {
    std::string t = std::regex_replace(cella, std::regex(R"(\\par ?)"), "\n");
    t = std::regex_replace(t, std::regex(R"(\\[a-z]+-?[0-9]* ?|[{}])"), "");
    std::vector<std::string> righe;
    size_t a = 0;
    while (a <= t.size()) {
        size_t b = t.find('\n', a);
        if (b == std::string::npos) b = t.size();
        std::string r = t.substr(a, b - a);
        r.erase(0, r.find_first_not_of(' '));
        r.erase(r.find_last_not_of(' ') + 1);
        if (!r.empty()) righe.push_back(r);
        a = b + 1;
    }
    return righe;
}

}  // namespace

TEST_F(FattoriSuperficie, TheBoxOfTheSampleProjectGivesTheTablesFactor) {
    ProgettoEsempio esempio;
    esempio::RicercaEsempio();
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    esempio::Analizza();
    ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 0);
    ApriFinestra();
    EXPECT_GT(PassaSuperfici("esempio"), 0);
}

TEST_F(FattoriSuperficie, TheBoxOfASlopeWithAnAnchorGivesTheTablesFactor) {
    PendioTirante pendio;
    OpzioniAnalisi.MetodoCorrente = METODO_MORGENSTERN;
    esempio::Analizza();
    ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 0);
    RicalcolaSuperfici(METODO_BISHOP);
    OpzioniAnalisi.MetodoCorrente = METODO_MORGENSTERN;
    AggiornaRiepiloghiMetodi();
    ApriFinestra();
    EXPECT_GT(PassaSuperfici("tirante"), 0);
}

TEST_F(FattoriSuperficie, TheReportProjectsBoxFiguresListAndDetailGiveTheTablesFactor) {
    ProgettoEsempio esempio;
    ASSERT_TRUE(AnalizzaProgettoRelazione());  // Bishop, Spencer recalculated beside it
    ApriFinestra();
    EXPECT_GT(PassaSuperfici("relazione"), 0);
    ASSERT_NE(FigureFinestraRisultati, nullptr);

    // The report's figure of a surface, drawn by the window for the page:
    // the critical surface and the first with partial factors.
    const int critica = SuperficieCriticaRelazione();
    std::vector<int> figure = {critica};
    for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i)
        if (FattoreSuperficie(SuperficiAnalizzate[i], METODO_SPENCER, nullptr) && NumeroFSParziali(SuperficiAnalizzate[i]) > 0) {
            figure.push_back(i);
            break;
        }
    int parziali = 0;
    for (int i : figure)
        for (int lingua : {0, 1}) {
            Lingua = lingua;
            CanvasRegistro c;
            c.PixelPerPollice = DPI_FIGURA;
            c.Larghezza = LarghezzaFiguraPixel();
            c.Altezza = c.Larghezza * 2 / 3;
            ASSERT_TRUE(FigureFinestraRisultati->DisegnaVista(VISTA_SUPERFICIE, i, c, c.Larghezza, c.Altezza));
            const std::map<int, std::string> righe = RigheRiquadro(c);
            for (int m : {METODO_BISHOP, METODO_SPENCER}) {
                const std::string dove = "figure of surface " + std::to_string(i + 1) + ", " + NomeMetodoTabella(m);
                ASSERT_EQ(righe.count(m), 1u) << dove;
                parziali += ControllaRiga(righe.at(m), SuperficiAnalizzate[i], m, lingua == 1, dove);
            }
        }
    Lingua = 0;
    EXPECT_GT(parziali, 0);

    // The list of every surface with "Tutti", the critical surface in
    // detail, in both languages.
    cRelazione& r = Relazione;
    r.ModDatiGenerali = r.ModNormative = r.ModRichiamiTeorici = r.ModStratigrafia = 0;
    r.ModFalda = r.ModCarichi = r.ModInterventi = r.ModSpostamenti = 0;
    r.ModSuperfici = r.ModForze = 1;
    r.QuadroRiassuntivo = 0;
    r.StampaDisegni = 0;
    r.FSInterventi = 1;
    MetodiStampa[METODO_BISHOP] = MetodiStampa[METODO_SPENCER] = 1;
    MetodiDettaglio[METODO_BISHOP] = MetodiDettaglio[METODO_SPENCER] = 1;
    OpzFormato = cOpzFormato();
    OpzFormato.CaricaPredefiniti();
    const fs::path uscita = CartellaDocumenti("fattori_superficie_relazione");
    std::vector<fs::path> documenti;
    std::vector<std::string> daLeggere[2];
    for (const bool inglese : {false, true}) {
        SCOPED_TRACE(inglese ? "English" : "Italian");
        const fs::path p = uscita / (inglese ? "relazione_en.rtf" : "relazione_it.rtf");
        const std::string d = ScriviRelazione(p, inglese, *FigureFinestraRisultati);
        ASSERT_FALSE(d.empty());
        documenti.push_back(p);
        int righe = 0, conParziali = 0, conUno = 0, conPiu = 0;
        for (const auto& riga : RigheTabelle(d)) {
            if (riga.size() != 11 || (riga[1] != "C" && riga[1] != "S" && riga[1] != "G")) continue;
            const int i = std::stoi(riga[0]) - 1;
            ASSERT_GE(i, 0);
            ASSERT_LT(i, IntestazioneRisultati.NumeroSuperfici);
            ++righe;
            for (const std::string& voce : RigheCella(riga[8])) {
                // "1.232 (B) (FS parziali: 3.909)": the method by its letter.
                const size_t lettera = voce.find(" (");
                ASSERT_NE(lettera, std::string::npos) << voce;
                const char l = voce.size() > lettera + 3 ? voce[lettera + 2] : ' ';
                const int m = l == 'B' ? METODO_BISHOP : l == 'P' ? METODO_SPENCER : -1;
                if (m < 0 || !std::isdigit(static_cast<unsigned char>(voce[0]))) continue;  // a status, no factor
                const std::string dove = "list, surface " + std::to_string(i + 1);
                const std::string resto = voce.substr(0, lettera) + voce.substr(lettera + 4);
                const bool parziale = ControllaRiga(resto, SuperficiAnalizzate[i], m, inglese, dove);
                conParziali += parziale;
                // To read on the page: a few cells of one partial factor
                // and a few of several, which take more than one line.
                const bool piu = voce.find(';') != std::string::npos;
                if (parziale && (piu ? ++conPiu : ++conUno) <= 3) daLeggere[inglese].push_back(voce);
            }
        }
        EXPECT_EQ(righe, IntestazioneRisultati.NumeroSuperfici);
        EXPECT_GT(conParziali, righe / 2);
    }
    if (!LibreOfficePresente()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    ASSERT_TRUE(ConvertiInPdf(documenti, uscita)) << LeggiFile(uscita / "soffice.log");
    for (const bool inglese : {false, true}) {
        SCOPED_TRACE(inglese ? "English" : "Italian");
        const std::string nome = inglese ? "relazione_en" : "relazione_it";
        const std::string t = TestoImpaginato(uscita / (nome + ".pdf"));
        // The list's cells as the page shows them, and the detail of the
        // critical surface: each method's factor, the table's, first.
        const std::string celle = TestoContinuo(uscita / (nome + ".pdf"));
        for (const std::string& cella : daLeggere[inglese]) EXPECT_NE(celle.find(cella), std::string::npos) << cella;
        for (int m : {METODO_BISHOP, METODO_SPENCER}) {
            double fs = 0.0;
            ASSERT_TRUE(FattoreSuperficie(SuperficiAnalizzate[critica], m, &fs));
            const std::string dettaglio =
                std::string(inglese ? "Factor of safety FS= " : "Coefficiente di sicurezza FS= ") + Fisso(fs, 3);
            EXPECT_NE(t.find(dettaglio), std::string::npos) << dettaglio;
        }
        EXPECT_NE(t.find(inglese ? "Partial surfaces between the works" : "Superfici parziali tra gli interventi"),
                  std::string::npos);
        EXPECT_TRUE(PrimaPagina(uscita, nome));
    }
}
