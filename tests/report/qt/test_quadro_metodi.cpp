// The table of the methods ("Quadro sintetico coefficienti di sicurezza") as
// LibreOffice lays it out, with factors of any size that a results file may
// hold and a method stopped before its last surface: every number stands
// whole on its row's line, inside its column, in the table and in the
// tabbed layout, in both languages. The documents, their PDFs and page
// pictures stay in the build folder ("quadro_metodi").
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "FigureQt.h"
#include "PagineLibreOffice.h"
#include "ProgettoEsempio.h"
#include "RelazioneAnalizzata.h"
#include "U_coefficienti.h"
#include "U_statisuperficie.h"
#include "U_tabellerisultati.h"

namespace fs = std::filesystem;
using namespace controllo_rtf;

namespace {

class QuadroMetodi : public ConRelazioneAnalizzata {};

// The factor of method m at surface s made v, a hyper-stable one.
void Fattore(int m, int s, double v) {
    ASSERT_GE(s, 0);
    CerchioCritico& c = SuperficiAnalizzate[s];
    c.fs[m][0] = v;
    c.stato[m] = STATO_FS_IPERSTABILE;
}

using Parole = std::vector<pagine_pdf::ParolaPagina>;

// The words of a page's line at height y from the abscissa x on, left to
// right.
Parole Linea(const Parole& pagina, double y, double x) {
    Parole riga;
    for (const auto& q : pagina)
        if (std::abs(q.Y0 - y) < 2.0 && q.X0 >= x) riga.push_back(q);
    std::sort(riga.begin(), riga.end(), [](const auto& a, const auto& b) { return a.X0 < b.X0; });
    return riga;
}

// The words of the line of a page that starts with the word, left to
// right, and the words of the next line below it on that page: of the
// longest such line (the method's name also heads shorter lines); empty
// when no page has one.
std::pair<Parole, Parole> Riga(const std::vector<Parole>& pagine, const std::string& primo) {
    std::pair<Parole, Parole> migliore;
    for (const auto& parole : pagine)
        for (const auto& p : parole) {
            if (p.Testo != primo) continue;
            Parole riga = Linea(parole, p.Y0, p.X0);
            if (riga.size() <= migliore.first.size()) continue;
            double sotto = 1e9;
            for (const auto& q : parole)
                if (q.Y0 > p.Y0 + 2.0) sotto = std::min(sotto, q.Y0);
            migliore = {std::move(riga), Linea(parole, sotto, 0.0)};
        }
    return migliore;
}

}  // namespace

// The report project's governing surfaces of Bishop and Spencer given the
// factors 1e300 and 123456.789 (their highest 1e300 and 2.5e15), and
// Bishop's run stopped with 610440 surfaces in all: in the table of 15 mm
// columns and in the tabbed layout, in both languages, each row reads the
// method, its count, the factor, the required factor, their ratio, the
// surface, the highest factor and its surface, each whole on the row's
// line ("1.000e+300" and "123456.789" wrapped their last digit onto a line
// of their own; a factor above 100 is the hyper-stable mark "> 100", its
// ratio the number the ranking takes), and each ends within its column,
// clear of the next one. Bishop's stop stands on the line below its name, clear of the
// numbers' columns (beside the name it ran past the first stop and pushed
// every number one heading on).
TEST_F(QuadroMetodi, EveryNumberFitsItsColumnAsLibreOfficeLaysItOut) {
    if (!LibreOfficePresente()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    ProgettoEsempio esempio;
    ASSERT_TRUE(AnalizzaProgettoRelazione());
    const RecordRiepilogoMetodo bishop = RiepilogoMetodo[METODO_BISHOP], spencer = RiepilogoMetodo[METODO_SPENCER];
    Fattore(METODO_BISHOP, bishop.SuperficieMinimo, 1e300);
    Fattore(METODO_BISHOP, bishop.SuperficieMassimo, 1e300);
    Fattore(METODO_SPENCER, spencer.SuperficieMinimo, 123456.789);
    Fattore(METODO_SPENCER, spencer.SuperficieMassimo, 2.5e15);
    const int tutte = 610440, calcolate = IntestazioneRisultati.NumeroSuperfici;
    EstremiAnalisi.AnalisiInterrotta = CodiceInterruzione({METODO_BISHOP, tutte - calcolate});
    ASSERT_EQ(CompletezzaCalcolo(METODO_BISHOP).Superfici, tutte);
    MetodiStampa[METODO_BISHOP] = MetodiStampa[METODO_SPENCER] = 1;
    cRelazione& r = Relazione;
    r.ModDatiGenerali = r.ModNormative = r.ModRichiamiTeorici = r.ModStratigrafia = 0;
    r.ModFalda = r.ModCarichi = r.ModInterventi = r.ModSpostamenti = r.ModForze = 0;
    r.ModSuperfici = r.QuadroRiassuntivo = 1;
    r.StampaDisegni = 0;
    auto richiesto = [](int s) {
        const CerchioCritico& c = SuperficiAnalizzate[s];
        return FattoreResistenzaSuperficie(OpzioniAnalisi, c.sisma, c.caso);
    };
    // Each row's numbers: the count, the factor, the required one, their
    // ratio, the surface, the highest factor, its surface.
    struct Riga_ {
        const char* metodo;
        std::vector<double> valori;
    };
    const double gb = richiesto(bishop.SuperficieMinimo), gs = richiesto(spencer.SuperficieMinimo);
    // NaN: the hyper-stable mark.
    const double marca = std::nan("");
    const Riga_ attese[] = {
        {"BISHOP",
         {double(bishop.NumeroCalcolate), marca, gb, 1e300 / gb, bishop.SuperficieMinimo + 1.0, marca,
          bishop.SuperficieMassimo + 1.0}},
        {"SPENCER",
         {double(spencer.NumeroCalcolate), marca, gs, 123456.789 / gs, spencer.SuperficieMinimo + 1.0, marca,
          spencer.SuperficieMassimo + 1.0}},
    };
    const fs::path uscita = CartellaDocumenti("quadro_metodi");
    struct Documento {
        fs::path percorso;
        bool inglese;
    };
    std::vector<Documento> documenti;
    for (const bool inglese : {false, true})
        for (int colonne : {1, 0}) {
            OpzFormato = cOpzFormato();
            OpzFormato.CaricaPredefiniti();
            OpzFormato.FormatoColonne = colonne;
            FigureCanvas figure;
            documenti.push_back({uscita / (std::string(colonne ? "quadro_tabella" : "quadro_tabulazioni") +
                                           (inglese ? "_en.rtf" : ".rtf")),
                                 inglese});
            ASSERT_FALSE(ScriviRelazione(documenti.back().percorso, inglese, figure).empty());
        }
    std::vector<fs::path> percorsi;
    for (const Documento& d : documenti) percorsi.push_back(d.percorso);
    ASSERT_TRUE(ConvertiInPdf(percorsi, uscita)) << LeggiFile(uscita / "soffice.log");
    for (const Documento& d : documenti) {
        SCOPED_TRACE(d.percorso.stem().string());
        const auto pagine = pagine_pdf::ParolePagine(uscita / (d.percorso.stem().string() + ".pdf"));
        std::vector<Parole> righe;
        for (const Riga_& a : attese) {
            SCOPED_TRACE(a.metodo);
            const auto [riga, sotto] = Riga(pagine, a.metodo);
            // The mark is two words, its blank one that no line end breaks.
            const size_t marche = static_cast<size_t>(std::count_if(a.valori.begin(), a.valori.end(),
                                                                    [](double v) { return std::isnan(v); }));
            ASSERT_EQ(riga.size(), a.valori.size() + marche + 1);
            size_t j = 1;
            for (size_t k = 0; k < a.valori.size(); ++k, ++j) {
                const std::string& t = riga[j].Testo;
                SCOPED_TRACE(t);
                // Clear of the word before it.
                EXPECT_GE(riga[j].X0, riga[j - 1].X1 + 1.0);
                if (std::isnan(a.valori[k])) {
                    EXPECT_TRUE(t == ">" || t == "&gt;");  // as the word list escapes it
                    ++j;
                    EXPECT_EQ(riga[j].Testo, "100");
                    continue;
                }
                // Whole: the value it writes, to its digits.
                EXPECT_NEAR(std::stod(t), a.valori[k], 1e-3 * std::fabs(a.valori[k]));
                EXPECT_LE(t.size(), 9u);
            }
            righe.push_back(riga);
            // The stop, below the name and within it: the count column's
            // numbers start further right.
            const std::vector<std::string> nota =
                d.inglese ? std::vector<std::string>{"(stopped:", std::to_string(calcolate), "of", "610440)"}
                          : std::vector<std::string>{"(interrotto:", std::to_string(calcolate), "di", "610440)"};
            if (a.metodo == std::string("SPENCER")) {
                EXPECT_TRUE(sotto.empty() || sotto[0].Testo != nota[0]);
                continue;
            }
            ASSERT_EQ(sotto.size(), nota.size());
            for (size_t k = 0; k < nota.size(); ++k) EXPECT_EQ(sotto[k].Testo, nota[k]);
            if (d.percorso.stem().string().rfind("quadro_tabella", 0) == 0) {
                EXPECT_LT(sotto.back().X1, riga[1].X0);
            }
        }
        // Each number ends where its column's others end (right-aligned
        // in its cell or at its tab).
        for (size_t k = 1; k < righe[0].size(); ++k) EXPECT_NEAR(righe[0][k].X1, righe[1][k].X1, 1.5) << k;
    }
}
