// The results chapters of the report: the outcome and the summary per
// method, the table of the listed surfaces in both layouts, the detail of
// the chosen surfaces, the selections rebuilt for the current results, and
// a report that leaves the results exactly as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "../analysis/test_analisi_esempio.h"
#include "BarraStop.h"
#include "CartellaTemporanea.h"
#include "ControlloRtf.h"
#include "Dati.h"
#include "Gestionerelazione.h"
#include "ProgettoRelazione.h"
#include "RegistroMessaggi.h"
#include "Relazionevorn.h"
#include "SuperficiProva.h"
#include "U_accelerogrammavorn.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
#include "U_frel.h"
#include "U_pendio.h"
#include "U_polilinea.h"
#include "U_ricalcolo.h"
#include "U_superficirottura.h"
#include "U_strisce.h"
#include "U_tabellerisultati.h"
#include "Ze_files.h"
#include "Ze_metodi.h"
#include "Ze_stream.h"
#include "Pl_shell.h"
#include "U_generarelazione.h"
#include "U_statusfile.h"
#include "Ze_lingua.h"

using controllo_rtf::EsigiRtfValido;
namespace fs = std::filesystem;
using namespace esempio;

namespace {

// Every figure asked for is a small fixed picture.
class FigureProva : public SorgenteFigure {
public:
    // The pairs pile up in the order of the requests and are not cleared between reports. Two
    // documents built with the same object therefore add their requests together, and the counts a
    // test expects must allow for that.
    std::vector<std::pair<int, int>> richieste;
    // The answer is true whatever the view, so a figure missing from a report was left out by the
    // report itself, not because its drawing failed. The 64 equal bytes are not a real image:
    // tests that use this class look at the text and at the requests, not at the pictures.
    bool ImmagineVista(int vista, int superficie, std::vector<uint8_t>& jpeg, int& w, int& h) override {
        richieste.emplace_back(vista, superficie);
        jpeg.assign(64, 0xAB);
        w = 400;
        h = 300;
        return true;
    }
};

// Writes the results to memory, so that two calls, one before and one after a report, can be
// compared byte by byte. The check inside is an EXPECT because ASSERT cannot be used in a function
// that returns a value.
std::vector<uint8_t> FileRisultati() {
    BinWriter w;
    EXPECT_EQ(ScriviRisultati(w), 1);
    return w.Buffer();
}

// Only the results chapters, so that the text checked is theirs.
void SoloRisultati() {
    cRelazione& r = Relazione;
    // These are globals that the fixture sets before each test. A test that needs one of these
    // chapters switches it on again itself, as the displacement test does with ModSpostamenti, and
    // the whole-report test replaces the entire record.
    r.ModDatiGenerali = r.ModNormative = r.ModRichiamiTeorici = r.ModStratigrafia = 0;
    r.ModFalda = r.ModCarichi = r.ModInterventi = r.ModSpostamenti = 0;
    r.ModSuperfici = r.ModForze = r.QuadroRiassuntivo = 1;
}

// A report of the current state in memory; the document passes the strict
// check.
struct Documento {
    std::string testo;
    // The temporary folder lives only as long as the constructor, so the text is taken from
    // Contenuto() and kept in testo. What is kept has already passed through SenzaTenute: the
    // strings the tests look for must match that form, not the raw output of the writer.
    explicit Documento(bool inglese = false, SorgenteFigure* figure = nullptr) {
        CartellaTemporanea cartella;
        bool ok = false;
        RelazioneVorn r(&ok, (cartella.Percorso() / "r.rtf").string(), "Vorn", inglese, 0);
        EXPECT_TRUE(ok);
        r.Figure = figure;
        EXPECT_TRUE(r.Scrivi());
        testo = controllo_rtf::SenzaTenute(r.Contenuto());
        EsigiRtfValido(testo);
    }
    // A plain search in the RTF source. Expected strings therefore carry control words such as
    // \tab and \par, and accented letters as single bytes (\xb0 for the degree sign), not as
    // UTF-8.
    bool Ha(const std::string& s) const { return testo.find(s) != std::string::npos; }
    std::vector<std::vector<std::string>> Righe() const { return controllo_rtf::RigheTabelle(testo); }
    // The row whose first cell is the text, or an empty one.
    std::vector<std::string> Riga(const std::string& primo, size_t colonne) const {
        return controllo_rtf::RigaTabella(testo, primo, colonne);
    }
};

// The report project (over the sample's soils) analysed with Bishop and
// recalculated with Spencer, the current method then the one given.
void BishopPoiSpencer(int corrente) {
    // A failed ASSERT leaves this function only, not the test that called it. The callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE so that they do not go on with a project that was not loaded
    // or gave no surfaces.
    ASSERT_TRUE(CaricaProgettoRelazione()) << PercorsoProgettoRelazione();
    // The order matters. Bishop must be the current method when Analizza runs, the Spencer factors
    // are then added to the surfaces that Bishop left, and the requested current method is set
    // before the summaries are refreshed, so that they are made with it in place.
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    Analizza();
    ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 0);
    RicalcolaSuperfici(METODO_SPENCER);
    OpzioniAnalisi.MetodoCorrente = corrente;
    AggiornaRiepiloghiMetodi();
}

// Base of the tests in this file. Format, chapters and selections are global, so SetUp brings the
// first two to a known state and TearDown clears what a test may have changed; a test can then
// switch layout or chapters without restoring them itself.
class RelazioneRisultati : public Risultati {
protected:
    void SetUp() override {
        // Assigning a new object first drops what an earlier test left, such as FormatoColonne =
        // 0, and the defaults are loaded on top of it.
        OpzFormato = cOpzFormato();
        OpzFormato.CaricaPredefiniti();
        SoloRisultati();
    }
    void TearDown() override {
        OpzFormato = cOpzFormato();
        // Selections hold one entry per surface of the results of this test, so they are emptied
        // before the base class takes down its own state, and the next test starts with no list.
        Relazione.SuperficiStampa.Svuota();
        Relazione.SuperficiDettaglio.Svuota();
        AzzeraMetodiRelazione();
        Risultati::TearDown();
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// Table of surfaces.

TEST_F(RelazioneRisultati, FsCaseAndSeismicCellsOfTheTable) {
    // With ModForze off, the chapters left on by SoloRisultati are those of ModSuperfici and
    // QuadroRiassuntivo, which keeps the document of each case short.
    Relazione.ModForze = 0;
    struct Caso {
        const char* nome;
        Superficie s;
        int normativa;
        int fsInterventi;
        const char* fs;
        const char* caso;
        const char* sisma;
    };
    // The five columns are read as follows: column 0 is the surface's own factor (1.1), column 1
    // the factor without interventions (1.2, as the "NumeroFS 2" case shows), and columns 2 to 4
    // the partial surfaces, one for each of the three items in elementi.
    Superficie cinque;
    cinque.colonne = 5;
    cinque.elementi = 3;
    cinque.fs = {1.1, 1.2, 1.234, 1.456, 1.789};
    // As the run leaves it: one partial surface per item, the last column
    // never filled.
    Superficie dueParziali = cinque;
    // With two items the partial factors are columns 2 and 3. The 0.0 in column 4 must not be
    // printed, so the expected text stops at 1.456: the number of items decides where the list
    // ends, not the number of columns.
    dueParziali.elementi = 2;
    dueParziali.fs = {1.1, 1.2, 1.234, 1.456, 0.0};
    Superficie due = cinque;
    // The copy still holds five factors and three items. It is colonne alone that must keep 1.234
    // and the others out of the cell, leaving 1.100 and the factor without interventions.
    due.colonne = 2;
    Superficie slv;
    // The two fields combine into one cell: sisma 1 gives [SLV] and verso -1 gives -V, hence
    // "[SLV] H -V". The factor is the default of Superficie, which appears in the table as 1.500.
    slv.sisma = 1;
    slv.verso = -1;
    Superficie statica;
    statica.verso = 1;
    Superficie a2m2;
    a2m2.caso = 1;
    // The direction is left at its default here, so the expected cell is "[SLD] H" with no
    // vertical part, even though the coefficients set below do have one.
    a2m2.sisma = 2;
    const std::vector<Caso> casi = {
        // The surface's own factor first, what "Tutti" adds named after it.
        {"NumeroFS 5, Tutti", cinque, 2, 1, " 1.100 (B) (FS parziali: 1.234; 1.456; 1.789)", "[PC]", "--"},
        {"NumeroFS 5, Minimo", cinque, 2, 0, " 1.100 (B)", "[PC]", "--"},
        {"two items in five columns, Tutti", dueParziali, 2, 1, " 1.100 (B) (FS parziali: 1.234; 1.456)", "[PC]", "--"},
        {"NumeroFS 2", due, 2, 1, " 1.100 (B) (FS senza interventi: 1.200)", "[PC]", "--"},
        {"SLV downward", slv, 2, 0, " 1.500 (B)", "[PC]", "[SLV] H -V"},
        // A static surface has no seismic action, whatever its direction.
        {"static upward", statica, 1, 0, " 1.500 (B)", "[PC]", "--"},
        {"A2M2 SLD", a2m2, 2, 0, " 1.500 (B)", "[A2M2]", "[SLD] H"},
        {"code 0", Superficie{}, 0, 0, " 1.500 (B)", "--", "--"},
    };
    // A seismic action with a vertical part (kv = kh / 2).
    CoefficientiSismici.AgSuGSLV = CoefficientiSismici.AgSuGSLD = 20;
    CoefficientiSismici.AmplificazioneStratigraficaSLV = CoefficientiSismici.AmplificazioneStratigraficaSLD = 1.0;
    CoefficientiSismici.AmplificazioneTopografica = 1.0;
    CoefficientiSismici.BetaPendioSLV = CoefficientiSismici.BetaPendioSLD = 0.38;
    CoefficientiSismici.RapportoVerticaleOrizzontale = 0.5;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The results are rebuilt with a single surface, which is why the row to look for is
        // always the one whose first cell is "1".
        Superfici({c.s});
        ContatoriLavoro.Normativa = c.normativa;
        Relazione.FSInterventi = c.fsInterventi;
        const Documento d;
        const std::vector<std::string> r = d.Riga("1", 11);
        // An ASSERT, because Riga returns an empty row when the surface is not in the table and
        // the indexes below would then read past its end.
        ASSERT_EQ(r.size(), 11u);
        EXPECT_EQ(r[1], "C");
        // The cell is compared as it stands, with the space that comes before the number. That
        // space is part of the expected strings in the table of cases above.
        EXPECT_EQ(r[8], c.fs);
        EXPECT_EQ(r[9], c.caso);
        EXPECT_EQ(r[10], c.sisma);
        // One check for both directions: the legend of the calculation cases must be there with a
        // code above 0 and must be missing with code 0, where the case column holds "--".
        EXPECT_EQ(d.Ha("Caso\\tab caso di calcolo"), c.normativa > 0);
    }
    // The tabbed list: the surface's factor on its row, what "Tutti" adds on
    // a line of its own in the FS column.
    OpzFormato.FormatoColonne = 0;
    Superfici({cinque});
    ContatoriLavoro.Normativa = 2;
    Relazione.FSInterventi = 1;
    // The marks of a failing factor left out.
    const std::string t = std::regex_replace(Documento().testo, std::regex(R"(\{\\f[0-9]+\\cf[0-9]+\\fs[0-9]+ ([^}]*)\})"), "$1");
    // (The list's last line ends the document here: no paragraph end after it.)
    EXPECT_NE(t.find("\\tab 1.100 (B)\\tab [PC]\\tab --\\par\\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab "
                     "(FS parziali: 1.234; 1.456; 1.789)"),
              std::string::npos);
}

TEST_F(RelazioneRisultati, FailedFactorIsMarkedAndOneEqualToTheRequiredIsNot) {
    Relazione.ModForze = 0;
    ContatoriLavoro.Normativa = 2;
    // The required factor is asked of the program for a static surface (0) of the first case (0),
    // not written as a number. The two surfaces are then built around it, one at 95 % and one
    // exactly equal, so the test holds whatever value the options give.
    const double richiesto = FattoreResistenzaSuperficie(OpzioniAnalisi, 0, 0);
    Superficie fallita;
    fallita.fs = {0.95 * richiesto};
    Superficie pari;
    pari.fs = {richiesto};
    Superfici({fallita, pari});
    // The synthetic results hold Bishop only. For a second method to show up in the cell, the
    // method must be marked as analysed and as printed, and the surface needs both its status and
    // its factor for that method. This is done for the first surface alone, so the second keeps a
    // cell with one value.
    MetodiAnalizzati[METODO_FELLENIUS] = MetodiStampa[METODO_FELLENIUS] = 1;
    SuperficiAnalizzate[0].stato[METODO_FELLENIUS] = 1;
    SuperficiAnalizzate[0].fs[METODO_FELLENIUS][0] = 0.95 * richiesto;
    const Documento d;
    const std::string formato = FormatoStile(OpzFormato.Stili[STILE_VERIFICHE], STILE_VERIFICHE);
    // The style is fixed here as a literal, so that the comparison of the cell below does not
    // merely check FormatoStile against itself.
    EXPECT_EQ(formato, "\\f21\\cf21\\fs12");
    const std::string v = NumeroRtf(0.95 * richiesto, 3), p = NumeroRtf(richiesto, 3);
    // Two methods in one cell: the failed Fellenius value, then Bishop.
    EXPECT_EQ(d.Riga("1", 11).at(8), " {" + formato + " " + v + "} (F)\\par  {" + formato + " " + v + "} (B)");
    // Equal to the required factor counts as passed: no group around the number. A comparison with
    // "less than or equal" in the report would mark it and break this line.
    EXPECT_EQ(d.Riga("2", 11).at(8), " " + p + " (B)");
}

TEST_F(RelazioneRisultati, TabbedLayoutListsTheSameSurfacesAsTheTable) {
    Relazione.ModForze = 0;
    ContatoriLavoro.Normativa = 2;
    // Each surface gets a factor of its own (1.5 by default, then 1.7, 1.9 and 2.1), so finding
    // the number in the text is enough to tell whether that surface was listed.
    Superficie uno, venti, altro, generica;
    venti.stato = 20;
    venti.fs = {1.7};
    altro.stato = 10;
    altro.fs = {1.9};
    generica.tipo = 1;
    generica.fs = {2.1};
    Superfici({uno, venti, altro, generica});
    // The same four surfaces go through both layouts, 1 for the table and 0 for the tabbed list,
    // because the choice of which status is listed must not depend on the layout.
    for (int colonne : {1, 0}) {
        SCOPED_TRACE(colonne);
        OpzFormato.FormatoColonne = colonne;
        const Documento d;
        EXPECT_TRUE(d.Ha("1.500")) << "status 1";
        EXPECT_TRUE(d.Ha("1.700")) << "status 20";
        EXPECT_FALSE(d.Ha("1.900")) << "status 10";
        EXPECT_TRUE(d.Ha("2.100")) << "generic";
        if (colonne)
        {
            // The generic surface is still number 4 although the third one is not listed: the
            // number is its position in the results, not the row of the table. Users find a
            // surface by that number, so it must not be renumbered.
            std::vector<std::string> r = d.Riga("4", 11);
            ASSERT_EQ(r.size(), 11u);
            // Just the first five cells are compared: number, kind and the three that follow,
            // which hold "--" because a generic surface has no centre or radius to show. The other
            // cells depend on geometry that is not the subject here.
            r.resize(5);
            EXPECT_EQ(r, (std::vector<std::string>{"4", "G", "--", "--", "--"}));
        }
        else
            EXPECT_TRUE(d.Ha("\\par\\tab 4\\tab G\\tab --\\tab --\\tab --\\tab"));
    }
}

// ---------------------------------------------------------------------------
// Selections.

TEST_F(RelazioneRisultati, SelectionsFollowTheResultsTheyAreUsedWith) {
    Relazione.ModForze = 0;
    Superficie a, b;
    // The factors are chosen to be unlike each other in three decimals, so that each one found in
    // the text points to a single surface.
    a.fs = {1.111};
    b.fs = {1.222};
    b.caso = 1;
    Superfici({a, b});
    // An old list, longer than the results: its extra entries are skipped.
    for (int i = 0; i < 7; ++i) Relazione.SuperficiStampa.Aggiungi(i == 1 ? 1 : 0);
    Relazione.ModoSuperfici = 1;  // Seleziona
    // Declares the list to belong to the results now in memory. The list above selects the surface
    // of index 1 only, so after this call the report must show 1.222 and not 1.111. Further down
    // the results change without this call, and the same mode then lists nothing.
    SelezioniRelazioneFatte();
    {
        const Documento d;
        EXPECT_FALSE(d.Ha("1.111"));
        EXPECT_TRUE(d.Ha("1.222"));
        // The list had seven entries for two surfaces. Writing the report has cut it to the number
        // of results, so code that runs along the list afterwards cannot go past the last surface.
        EXPECT_EQ(Relazione.SuperficiStampa.count, 2);
    }
    // New results (three surfaces): "Tutte" lists them all, a hand selection
    // made for the old ones no longer points at any.
    Superficie c;
    c.fs = {1.333};
    Superfici({a, b, c});
    // Mode 0 does not depend on any earlier choice: the list is rebuilt for the three surfaces,
    // whatever was selected for the two before.
    Relazione.ModoSuperfici = 0;
    {
        const Documento d;
        EXPECT_TRUE(d.Ha("1.111") && d.Ha("1.222") && d.Ha("1.333"));
    }
    Relazione.ModoSuperfici = 1;
    // Back to a hand selection, but the results are replaced with no call to
    // SelezioniRelazioneFatte. The entries would still be valid indexes, and following them would
    // pick surfaces the user never saw, so neither factor may appear.
    Superfici({c, a});
    {
        const Documento d;
        EXPECT_FALSE(d.Ha("1.111") || d.Ha("1.333"));
    }
    // One row of the table below: the two modes to set and, for each list, the flag expected for
    // surfaces a, b and c in that order.
    struct Modo {
        int superfici, dettagli;
        std::vector<int> stampa, dettaglio;
    };
    Superfici({a, b, c});
    // The synthetic surfaces come with no summary of their own for this purpose, so the fields are
    // written by hand: minimum 1.222 on the surface of index 1, which is b, and maximum 1.333,
    // which is c. The record is cleared again at the end.
    RiepilogoMetodo[METODO_BISHOP] = RecordRiepilogoMetodo();
    RiepilogoMetodo[METODO_BISHOP].FSMinimo = 1.222;
    RiepilogoMetodo[METODO_BISHOP].SuperficieMinimo = 1;
    RiepilogoMetodo[METODO_BISHOP].FSMassimo = 1.333;
    IntestazioneRisultati.SuperficieMinimo = 1;  // the critical surface of the results
    // Surface b alone has caso 1. Surface mode 2 is expected to give the other two {1, 0, 1} and
    // mode 3 only b {0, 1, 0}; among the detail modes, 0 gives the critical surface b and 1 gives
    // all three. The order of the rows matters: the last one expects {0, 1, 0} because it finds
    // the list the third row left.
    for (const Modo& m : std::vector<Modo>{{0, 0, {1, 1, 1}, {0, 1, 0}},
                                           {2, 1, {1, 0, 1}, {1, 1, 1}},
                                           {3, 3, {0, 1, 0}, {1, 0, 1}},
                                           {4, 4, {0, 1, 0}, {0, 1, 0}}}) {  // Definisci keeps the list made for these results
        SCOPED_TRACE(m.superfici);
        Relazione.ModoSuperfici = m.superfici;
        Relazione.ModoDettagli = m.dettagli;
        // The lists are rebuilt directly, without writing a report, since it is their content that
        // is checked and not the text.
        AggiornaSelezioniRelazione();
        // Three entries are read from the raw array, which is right only because the update has
        // just sized both lists for the three surfaces.
        std::vector<int> s(Relazione.SuperficiStampa.items, Relazione.SuperficiStampa.items + 3);
        std::vector<int> t(Relazione.SuperficiDettaglio.items, Relazione.SuperficiDettaglio.items + 3);
        EXPECT_EQ(s, m.stampa);
        EXPECT_EQ(t, m.dettaglio);
    }
    RiepilogoMetodo[METODO_BISHOP] = RecordRiepilogoMetodo();
}

// ---------------------------------------------------------------------------
// The analysed sample project.

class RelazioneProgetto : public RelazioneRisultati {
protected:
    // Prepares results with two methods on the sample project, which the test must have created
    // beforehand and must keep alive. Bishop runs the search and Janbu is then computed on the
    // surfaces found. Bishop is made current again before the extremes and the summaries are
    // refreshed, so these refer to Bishop and not to the last method computed.
    void Analizzato() {
        RicercaEsempio();
        OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
        Analizza(1);
        // Several tests need a real list of surfaces and not just one or two; the last of them
        // also reads surfaces by index, so a search that finds almost nothing is stopped here with
        // a clear message.
        ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 10);
        RicalcolaSuperfici(METODO_JANBU);
        OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
        AggiornaEstremiFS(METODO_BISHOP);
        AggiornaRiepiloghiMetodi();
        // Printing and detail are separate choices for each method. Both must be set for the
        // summary and the table to show the method and for the detail of a surface to include it.
        MetodiStampa[METODO_BISHOP] = MetodiStampa[METODO_JANBU] = 1;
        MetodiDettaglio[METODO_BISHOP] = MetodiDettaglio[METODO_JANBU] = 1;
    }
};

// A report reads the same global records as the windows of the program and, for the details,
// computes slices in them. This test takes a picture of that state before, writes reports, and
// asks for the same state afterwards.
TEST_F(RelazioneProgetto, ReportLeavesTheResultsAsTheyWereAndRepeatsItself) {
    ProgettoEsempio progetto;
    Analizzato();
    // Slices of one surface are made current, as if the user were looking at it. The report goes
    // through the other surfaces too, so it has to put these slices back, and the three values
    // saved below show whether it did.
    CreaStrisce(3);
    const int strisce = NumeroStrisceCorrenti, superficie = SuperficieStrisce;
    const double peso = StrisceCorrenti[0].Peso;
    // Taken after CreaStrisce and before any report, so that the comparison in the loop covers
    // what the reports do and nothing else.
    const std::vector<uint8_t> prima = FileRisultati();
    Relazione.ModoDettagli = 1;  // every surface detailed, with both methods
    // and one the analysis did not run: its detail computation writes into
    // the records.
    MetodiDettaglio[METODO_SPENCER] = 1;
    for (int colonne : {1, 0}) {
        SCOPED_TRACE(colonne);
        OpzFormato.FormatoColonne = colonne;
        FigureProva figure;
        // Both documents use the same figure source, so its list holds the requests of two
        // reports. A second report that differs from the first would show that the first one left
        // something changed behind it.
        const Documento primo(false, &figure), secondo(false, &figure);
        EXPECT_EQ(primo.testo, secondo.testo);
        EXPECT_EQ(FileRisultati(), prima);
        EXPECT_EQ(NumeroStrisceCorrenti, strisce);
        EXPECT_EQ(SuperficieStrisce, superficie);
        // An exact comparison on purpose: the weight must be the same stored value. A tolerance
        // would let through slices computed again with slightly different input.
        EXPECT_EQ(StrisceCorrenti[0].Peso, peso);
        EXPECT_EQ(OpzioniAnalisi.MetodoCorrente, METODO_BISHOP);
        // Maps and contours of both methods, and the detail figures; each
        // map and contour figure asks for the grid's own figure too.
        int mappe = 0, maglie = 0;
        for (const auto& r : figure.richieste) {
            // A comparison adds 0 or 1 to the count. The second member of the pair tells the two
            // kinds of map apart: -1 for the map of the section, FIGURA_SOLO_MAGLIA for the one of
            // the grid alone.
            mappe += r.first == VISTA_MAPPA_FS && r.second == -1;
            maglie += r.first == VISTA_MAPPA_FS && r.second == FIGURA_SOLO_MAGLIA;
        }
        // Two methods, Bishop and Janbu, in two reports: 2 x 2 = 4. Spencer has been asked for the
        // detail only, so it adds no map.
        EXPECT_EQ(mappe, 4);
        EXPECT_EQ(maglie, 4);
    }
}

TEST_F(RelazioneProgetto, ChaptersOfTheAnalysedProjectInBothLanguages) {
    ProgettoEsempio progetto;
    Analizzato();
    ContatoriLavoro.Normativa = 2;
    Relazione.ModoDettagli = 0;
    // A position counted from 0, while the report numbers surfaces from 1. That is why the
    // expected title is built with critica + 1.
    const int critica = SuperficieCriticaRelazione();
    struct Caso {
        bool inglese;
        int colonne;
        std::vector<std::string> attesi;
    };
    // Literal pieces of RTF, with the numbers that depend on the search (surfaces computed,
    // critical surface) filled in from the results. The last case repeats the check for the tabbed
    // layout, where the headings of the tables become runs of \tab.
    const std::vector<Caso> casi = {
        {false, 1, {"Risultati analisi", "Numero di superfici analizzate\\tab " +
                                             std::to_string(IntestazioneRisultati.NumeroCalcolate),
                    "Quadro sintetico coefficienti di sicurezza", "BISHOP", "JANBU",
                    "Caratteristiche delle superfici analizzate", "Analisi della superficie critica",
                    "Superficie n\xb0 " + std::to_string(critica + 1), "Coordinate del centro",
                    "Metodo di {\\b BISHOP}", "Metodo di {\\b JANBU}", "Forze applicate sulle strisce",
                    "Coefficiente di sicurezza"}},
        {true, 1, {"Analysis results", "Number of analysed slip surfaces", "Factor of safety - Table",
                   "Properties of the analysed surfaces", "Critical slip analysis", "Slices are numbered"}},
        {false, 0, {"\\tab Metodo\\tab Nr. superfici", "\\tab N\xb0\\tab F\\tab C{\\sub x}",
                    "\\tab n\xb0\\tab W\\tab Q"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.inglese * 10 + c.colonne);
        OpzFormato.FormatoColonne = c.colonne;
        const Documento d(c.inglese);
        // Each expected text is looked for on its own, so their order is not checked here. The
        // tests that go through LibreOffice check the order.
        for (const std::string& a : c.attesi) EXPECT_TRUE(d.Ha(a)) << a;
    }
}

TEST_F(RelazioneProgetto, TheFactorBoxsMarksAreExplainedWhereTheFiguresShowThem) {
    // The box of the factors in the figures marks a surface without a
    // calculation case "[---]": the legend of the surfaces says so, in both
    // languages, when the report has figures.
    ProgettoEsempio progetto;
    Analizzato();
    Relazione.ModoDettagli = 0;
    for (bool en : {false, true}) {
        SCOPED_TRACE(en);
        // Created anew for each language. What matters is that a figure source is given at all:
        // the explanation of the marks depends on the report having figures, as the last check of
        // this test shows by leaving the source out.
        FigureProva figure;
        const Documento d(en, &figure);
        EXPECT_TRUE(d.Ha(en ? "[seismic 10 % H + V] under DM 1988: horizontal action H, vertical V upward + or downward -); "
                              "[---] for a static surface without a calculation case"
                            : "[sisma 10 % H + V] secondo il DM 1988: azione orizzontale H, verticale V verso l'alto + o "
                              "verso il basso -); [---] per una superficie statica senza caso di calcolo"));
    }
    EXPECT_FALSE(Documento().Ha("[---]")) << "no figures, no box";
}

// Runs the same project twice, with and without the anchor, and turns that one difference into
// presence or absence of several parts of the text. Most checks compare a search with c.parziali,
// so one line covers both cases.
TEST_F(RelazioneProgetto, GenericSurfaceDetailWithAndWithoutPartialSurfaces) {
    // The user's generic surfaces; the anchor's force as an increment of the
    // interslice forces gives partial surfaces, none without the anchor.
    struct Caso {
        bool tirante;
        bool parziali;
    };
    for (const Caso& c : {Caso{true, true}, Caso{false, false}}) {
        SCOPED_TRACE(c.tirante);
        ProgettoEsempio progetto;
        if (!c.tirante) Pendio.EliminaInterventi();
        // Only the surfaces defined by the user are analysed. They are not circles, so centre and
        // radius must not appear in the detail.
        OpzioniAnalisi.TipiSuperficie = 4;
        OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
        OpzioniAnalisi.InfluenzaInterventi = 0;
        AnalizzaSenzaControllo(1);
        ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 0);
        MetodiStampa[METODO_BISHOP] = MetodiDettaglio[METODO_BISHOP] = 1;
        Relazione.ModoDettagli = 1;
        const Documento d;
        EXPECT_TRUE(d.Ha("Analisi della superficie"));
        EXPECT_FALSE(d.Ha("Coordinate del centro"));
        EXPECT_FALSE(d.Ha("Raggio del cerchio"));
        // With partial surfaces the detail gives the factor without interventions as C with
        // subscript S. Without them the plain F with subscript S is expected instead, which the
        // next check covers.
        EXPECT_EQ(d.Ha("Coefficiente di sicurezza senza interventi\\tab C{\\sub S} = "), c.parziali);
        if (!c.parziali) {
            EXPECT_TRUE(d.Ha("Coefficiente di sicurezza\\tab F{\\sub S}= "));
        }
        // The table of the partial surfaces is recognised by its heading cell and its four
        // columns. An empty row means that there is no such table.
        EXPECT_EQ(!d.Riga("Superficie", 4).empty(), c.parziali);
        // The ID column of the forces tables: "--" without partial surfaces,
        // the item number on the slice that starts at an intervention.
        int righe = 0, numerate = 0;
        for (const auto& r : d.Righe()) {
            // Width alone does not identify the forces table, since the table of surfaces has 11
            // columns too. Its rows are recognised by the kind "G" or "C" in the second cell and
            // skipped, together with the heading row and the row of units, whose first cell is a
            // space.
            if (r.size() != 11 || r[0] == "N\xb0" || r[0] == " " || r[1] == "G" || r[1] == "C") continue;
            ++righe;
            if (r[10] != "--") ++numerate;
        }
        // Guards the next check: if the filter above let no row through, numerate would be 0 and
        // the case without partial surfaces would pass without having looked at anything.
        EXPECT_GT(righe, 3);
        EXPECT_EQ(numerate > 0, c.parziali);
    }
}

// ---------------------------------------------------------------------------
// Calculation options and exclusion conditions.

TEST_F(RelazioneRisultati, LongListsMayListOnlyTheLowestSurfacesOfEachMethod) {
    // One surface more than the threshold, their factors spread so that the
    // lowest are scattered through the list.
    const int n = SOGLIA_SUPERFICI_RELAZIONE + 1;
    std::vector<Superficie> v(static_cast<size_t>(n));
    // 7919 is prime and larger than n, so i * 7919 mod n takes every value from 0 to n - 1 exactly
    // once, and no two surfaces share a factor. With n = 6001 surface 0 gets 1.0000, surface 1
    // gets 1.1918 (7919 - 6001 = 1918) and surface 2 gets 1.3836; the highest is 1.6000. The
    // product stays far below the limit of an int.
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)].fs = {1.0 + 0.0001 * ((i * 7919) % n)};
    Superfici(v);
    Relazione.ModForze = 0;
    CartellaTemporanea cartella;
    FileStato.CartellaProgetto = (cartella.Percorso() / "p").string();
    // Generating a report ends by opening it. The handler put in its place does nothing and
    // reports success, so the test starts no other program; the previous handler is kept and put
    // back at the end.
    auto precedente = ImpostaGestoreApertura([](const std::string&) { return true; });
    RegistroMessaggi messaggi;
    const fs::path percorso = PercorsoRelazione(FileStato.CartellaProgetto, Relazione.NomeFile);
    // The lowest factor is that of the surface i with i * 7919 = 0 (mod n): the first.
    struct Caso {
        int risposta;
        int lingua;
        int righe;
    };
    // Yes, No and Yes again, with the language changing too. The file of one case is still there
    // in the next, so the second and third cases also go through the question about replacing it.
    for (const Caso& c : {Caso{IDYES, 0, SUPERFICI_MINIME_PER_METODO}, Caso{IDNO, 1, n}, Caso{IDYES, 1, SUPERFICI_MINIME_PER_METODO}}) {
        SCOPED_TRACE(c.risposta * 10 + c.lingua);
        // Two separate settings: this one is the language of the program's messages, while the
        // argument of GeneraRelazione is that of the report. They are kept equal here so that one
        // expected language serves for both.
        Lingua = c.lingua;
        messaggi.Svuota();
        // Answers are prepared before the call and must be queued in the order of the questions:
        // first the replacement, asked only when the file exists, then the length of the list. In
        // the first case there is no file, and a spare answer would be taken for the wrong
        // question.
        if (fs::exists(percorso)) messaggi.Rispondi(IDYES);  // replace the report of the case before
        messaggi.Rispondi(c.risposta);
        EXPECT_EQ(GeneraRelazione(c.lingua == 1, nullptr), RELAZIONE_GENERATA);
        EXPECT_TRUE(messaggi.Contiene(c.lingua ? "The report lists 6001 surfaces.\nList only the 100 surfaces"
                                               : "La relazione elenca 6001 superfici.\nElencare solo le 100 superfici"));
        const std::string d = controllo_rtf::SenzaTenute(controllo_rtf::LeggiFile(percorso));
        EsigiRtfValido(d);
        size_t righe = 0;
        // Counts the cells of factors that end with the mark of Bishop. With one method and no
        // partial factors there is one per listed surface, so the count is the number of rows of
        // the table.
        for (size_t k = d.find("(B)\\cell"); k != std::string::npos; k = d.find("(B)\\cell", k + 1)) ++righe;
        EXPECT_EQ(righe, static_cast<size_t>(c.righe));
        const bool corta = c.risposta == IDYES;
        // 6001 surfaces less the 100 listed leave 5901. The sentence must be there after a Yes and
        // missing after a No, when the list is complete.
        EXPECT_EQ(d.find(c.lingua ? "surfaces with the lowest factor of safety of each method: 5901 surfaces are not listed."
                                  : "superfici con il coefficiente di sicurezza minore di ciascun metodo: 5901 superfici "
                                    "non sono elencate.") != std::string::npos,
                  corta);
        // The lowest surface is always listed; the user's options are as they were.
        EXPECT_NE(d.find("\\qr 1\\cell\\qc C\\cell"), std::string::npos);
        // The short list serves one report only. Mode 0 and a selection with all n surfaces marked
        // must be back afterwards, or the next report would be short without asking.
        EXPECT_EQ(Relazione.ModoSuperfici, 0);
        int elencate = 0;
        for (int i = 0; i < Relazione.SuperficiStampa.count; ++i) elencate += Relazione.SuperficiStampa.items[i];
        EXPECT_EQ(elencate, n);
    }
    Lingua = 0;
    // The handler and the project folder are globals, and the folder points into a temporary
    // directory that goes away with this test, so both are put back.
    ImpostaGestoreApertura(precedente);
    FileStato.CartellaProgetto.clear();
}

TEST_F(RelazioneRisultati, ConditionsSentenceCasesAndVerticalAction) {
    struct Caso {
        const char* nome;
        int normativa;
        double ag, dm96;
        int statico, sismico, basso, alto;
        double rapporto;
        bool inglese;
        std::vector<std::string> attesi, assenti;
    };
    // The cases separate the two sources of the seismic action. With code 2 it comes from ag: at 0
    // the analysis is static even with a DM96 intensity of 10. With code 0 it is the other way
    // round: the intensity makes it seismic, and an ag of 1.5 without it does not.
    const std::vector<Caso> casi = {
        {"both directions", 2, 1.5, 0, 1, 1, 1, 1, 0.5, false,
         {"Le superfici sono state analizzate sia in condizioni {\\b statiche} che {\\b sismiche}.",
          "{\\keepn\\par}- Pendio naturale [PC] - Parametri caratteristici\\par - Fronte di scavo [A2-M2] - Parametri di "
          "progetto",
          "\\par - Sisma orizzontale e Sisma verticale (verso il basso e verso l'alto)"},
         {}},
        {"upward only, English", 2, 1.5, 0, 1, 1, 0, 1, 0.5, true,
         {"The surfaces were analysed in both {\\b static} and {\\b seismic} conditions.",
          "{\\keepn\\par}- Natural slope [PC] - Characteristic parameters",
          "\\par - Horizontal and vertical earthquake (upward)"},
         {}},
        {"ratio 0", 2, 1.5, 0, 1, 1, 1, 0, 0.0, false, {"\\par - Sisma orizzontale\\par"}, {"Sisma verticale"}},
        {"seismic only", 2, 1.5, 0, 0, 1, 0, 0, 0.5, false,
         {"analizzate solo in condizioni {\\b sismiche}."}, {"Sisma orizzontale"}},
        // A static analysis lists no seismic case.
        {"ag 0", 2, 0.0, 10, 1, 1, 1, 1, 0.5, false, {"analizzate in condizioni {\\b statiche}."},
         {"Sisma orizzontale", "Sisma verticale"}},
        {"code 0 with its coefficient", 0, 0.0, 10, 1, 1, 1, 1, 0.5, false,
         {"sia in condizioni {\\b statiche} che {\\b sismiche}."}, {"per i casi", "Sisma orizzontale"}},
        {"code 0 without it", 0, 1.5, 0, 1, 1, 1, 1, 0.5, true,
         {"The surfaces were analysed in {\\b static} conditions."}, {"for the cases"}},
    };
    // Without results the report writes one sentence in place of the conditions, which the second
    // part of this test checks. The flag is therefore needed for any of these cases to print its
    // text.
    ContatoriLavoro.RisultatiPresenti = 1;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ContatoriLavoro.Normativa = c.normativa;
        CoefficientiSismici.AgSLV = c.ag;
        // The ratio to gravity is kept as a percentage: 1.5 / 9.81 * 100 = 15.29. Both forms are
        // set together, so they agree whichever one the report reads.
        CoefficientiSismici.AgSuGSLV = c.ag / 9.81 * 100.0;
        CoefficientiSismici.AmplificazioneStratigraficaSLV = CoefficientiSismici.AmplificazioneTopografica = 1.0;
        CoefficientiSismici.BetaPendioSLV = 0.38;
        // With ratio 0 there is no vertical action, so the vertical earthquake must not be named
        // even though its downward direction is switched on.
        CoefficientiSismici.RapportoVerticaleOrizzontale = c.rapporto;
        OpzioniAnalisi.IntensitaSismicaDM96 = c.dm96;
        OpzioniCalcolo.CalcoloStatico = c.statico;
        OpzioniCalcolo.CalcoloSismico = c.sismico;
        OpzioniCalcolo.SismaVersoBasso = c.basso;
        OpzioniCalcolo.SismaVersoAlto = c.alto;
        const Documento d(c.inglese);
        EXPECT_TRUE(d.Ha(c.inglese ? "Analysis settings" : "Opzioni di calcolo"));
        for (const std::string& a : c.attesi) EXPECT_TRUE(d.Ha(a)) << a;
        for (const std::string& a : c.assenti) EXPECT_FALSE(d.Ha(a)) << a;
    }
    // A project never analysed says so, and claims no method nor condition.
    ContatoriLavoro.RisultatiPresenti = 0;
    // Both languages are written, and the words of both are looked for in each. A sentence left in
    // the wrong language would be found as well.
    for (bool en : {false, true}) {
        const Documento d(en);
        EXPECT_TRUE(d.Ha(en ? "The project has not been analysed: there are no results."
                            : "Il progetto non \xE8 stato analizzato: non sono presenti risultati."));
        for (const char* a : {"analizzate", "analysed in", "analysed for", "seguenti metodi", "following calculation",
                              "Sisma", "earthquake"})
            EXPECT_FALSE(d.Ha(a)) << a;
    }
}

TEST_F(RelazioneRisultati, ExclusionLinesAndTheirAbsence) {
    // A reference to the global record, not a copy: each change below acts on the next document
    // written.
    RecordCondizioniEsclusione& c = CondizioniEsclusione;
    // The defaults matter here. The first document must list the limits on mean slope and on
    // volume without any flag being set, and must not mention the height to chord ratio, which is
    // off until the next step.
    c = RecordCondizioniEsclusione();
    {
        const Documento d;
        EXPECT_TRUE(d.Ha("\\par - pendenza media della superficie inferiore a\\tab 1.00\\tab [%]"));
        EXPECT_TRUE(d.Ha("\\par - volume inferiore a\\tab "));
        EXPECT_FALSE(d.Ha("freccia e corda"));
    }
    // Two conditions are added to the default ones. The ratio is printed with its default limit,
    // 0.50, and with no unit; the ordinate takes the limit 3 set below and is followed by metres.
    c.EscludiFrecciaCorda = c.EscludiYInferiore = 1;
    c.LimiteYInferiore = 3;
    for (bool en : {false, true}) {
        const Documento d(en);
        EXPECT_TRUE(d.Ha(en ? "\\par - height to chord ratio greater than\\tab 0.50\\par"
                            : "\\par - rapporto tra freccia e corda maggiore di\\tab 0.50\\par"));
        EXPECT_TRUE(d.Ha(en ? "\\par - lowest ordinate of the surface less than\\tab 3.00\\tab m"
                            : "\\par - ordinata superficie inferiore a\\tab 3.00\\tab m"));
    }
    c.EscludiCorda = c.EscludiFreccia = c.EscludiVolume = c.EscludiPendenza = 0;
    c.EscludiFrecciaCorda = c.EscludiYInferiore = 0;
    // This condition is switched on alone to show that it does not bring in the chapter: with the
    // other six off, even the heading must be missing in both languages.
    c.EscludiCoefficienteSicurezza = 1;
    for (bool en : {false, true}) {
        const Documento d(en);
        EXPECT_FALSE(d.Ha("Condizioni di esclusione") || d.Ha("Conditions exclusion"));
    }
}

TEST_F(RelazioneRisultati, WaterLineFollowsTheCurrentProject) {
    ProgettoEsempio progetto;  // with a water table
    struct Caso {
        int attiva, tensioni;
        bool falda;
    };
    // The line on the water table needs both things: the water table active and an analysis in
    // effective stresses. The third case has it active, but in total stresses, and must not
    // mention it.
    for (const Caso& c : {Caso{1, 0, true}, Caso{0, 0, false}, Caso{1, 1, false}}) {
        SCOPED_TRACE(c.attiva * 10 + c.tensioni);
        OpzioniAnalisi.FaldaAttiva = c.attiva;
        OpzioniAnalisi.TipoAnalisiTerreni = c.tensioni;
        PresenzaFalda = !c.falda;  // a stale flag of another run is not read
        const Documento d;
        EXPECT_EQ(d.Ha("\\par Presenza di falda"), c.falda);
        EXPECT_TRUE(d.Ha("Presenza di carichi distribuiti"));
        EXPECT_TRUE(d.Ha(c.tensioni ? "{\\b tensioni totali}" : "{\\b tensioni efficaci}"));
    }
}

// ---------------------------------------------------------------------------
// Search settings.

TEST_F(RelazioneRisultati, SearchSettingsByKindAndCondition) {
    ProgettoEsempio progetto;  // two user surfaces
    // A copy, taken before the loop. Each case empties the collection and fills it again from this
    // copy, so the surface must not be read from the collection after the first Azzera.
    cPolilinea prima = SuperficiRottura.Superficie(0);
    struct Caso {
        const char* nome;
        int tipi, maglia, p, automatica, superfici, colonne;
        bool inglese;
        std::vector<std::string> attesi, assenti;
    };
    // The kinds of surface are bits that can be added: 1 for circles, 2 for spirals, 4 for the
    // user's own. The texts to be absent matter as much as the others, since they show that a kind
    // not chosen leaves no trace in the chapter.
    const std::vector<Caso> casi = {
        {"grid, Italian", 1, 1, 0, 0, 2, 1, false,
         {"Superfici di rottura circolari", "\\par Origine maglia\\tab [m]\\tab X{\\sub 0} = ", "\\par Raggio\\tab [m]\\tab R = "},
         {"spirale", "generiche"}},
        {"P only, Italian", 1, 0, 1, 0, 2, 1, false,
         {"\\par Numero passi\\tab\\tab Nx = ", "\\par Si considerano le superfici passanti per il punto P("},
         {"\\par Raggio\\tab"}},
        {"P only, English", 1, 0, 1, 0, 2, 1, true,
         {"Circle slip surface", "\\par Grid origin [m]:", "\\par The slip surfaces considered have point P("}, {"Radius"}},
        {"one user surface", 4, 1, 0, 0, 1, 1, false,
         {"Si considera una superficie di rottura definita per punti",
          "\\par\\par {\\b Coordinate superficie di rottura}"},
         {"Superfici di rottura circolari", "n\xb0 1}"}},
        {"one user surface, English", 4, 1, 0, 0, 1, 1, true,
         {"One slip surface defined by points is considered", "{\\b Slip surface coordinates No. 1}"},
         {"Si considera"}},
        {"two, tabbed, generated", 4, 1, 0, 1, 2, 0, false,
         {"Si considerano 2 superfici di rottura definite per punti", "{\\b Coordinate superficie di rottura n\xb0 2}",
          "\\par {\\keepn N\xb0\\tab {\\b X[m]\\tab Y[m]}}{\\keepn\\par} 1\\tab  ", "Superficie di rottura generata",
          "{\\b \\tab n\xb0\\tab X\\tab Y}"},
         {}},
        {"no kind", 0, 1, 0, 0, 2, 1, false, {"Impostazioni delle superfici di rottura"},
         {"circolari", "generiche", "spirale"}},
        {"spiral", 2, 1, 0, 0, 2, 1, true, {"grid of centers and involving the point P("}, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        OpzioniAnalisi.TipiSuperficie = c.tipi;
        OpzioniAnalisi.CerchiMagliaRaggio = c.maglia;
        OpzioniAnalisi.CerchiPassantiP = c.p;
        OpzioniAnalisi.RicercaAutomatica = c.automatica;
        OpzFormato.FormatoColonne = c.colonne;
        // The project starts with two surfaces, while the cases ask for one or two. Refilling the
        // collection makes the number exact, which decides between the singular and the plural
        // sentence.
        SuperficiRottura.Azzera();
        for (int i = 0; i < c.superfici; ++i) SuperficiRottura.Aggiungi(prima);
        const Documento d(c.inglese);
        for (const std::string& a : c.attesi) EXPECT_TRUE(d.Ha(a)) << a;
        for (const std::string& a : c.assenti) EXPECT_FALSE(d.Ha(a)) << a;
        // The table of points exists only in the column layout and only when bit 4 is set. Its
        // first row must hold the first vertex of the surface, with x to two decimals.
        if (c.colonne && c.superfici && (c.tipi & 4)) {
            const std::vector<std::string> r = d.Riga("1", 3);
            ASSERT_EQ(r.size(), 3u);
            EXPECT_EQ(r[1], NumeroRtf(prima.Vertice(0).x, 2));
        }
    }
}

// ---------------------------------------------------------------------------
// Displacements.

namespace {

// Two sine records (0.4 g and 0.6 g, 1 Hz, 3 s) in the project.
class DueAccelerogrammi {
public:
    // Puts the records into the project for as long as the object lives. The arrays are filled in
    // place, and the destructor empties the project again, so later tests find no accelerograms
    // and no displacement chapter.
    DueAccelerogrammi() {
        EXPECT_EQ(AllocaAccelerogrammi(2), 1);
        ContatoriLavoro.NumeroAccelerogrammi = 2;
        for (int r = 0; r < 2; ++r) {
            Accelerogramma& a = Accelerogrammi[r];
            // 301 values at 0.01 s cover 0 to 3.00 s with both ends included, that is three full
            // periods of the 1 Hz wave.
            const int n = 301;
            a.NumeroValori = n;
            a.Tempi = static_cast<double*>(std::calloc(n, sizeof(double)));
            // calloc sets the memory to zero, so whatever the loop does not write, that is all but
            // Serie[0], stays at 0.
            a.Valori = static_cast<CampioneAccelerogramma*>(std::calloc(n, sizeof(CampioneAccelerogramma)));
            for (int k = 0; k < n; ++k) {
                a.Tempi[k] = k * 0.01;
                // The amplitude is in m/s2: record 0 gives 0.4 * 9.81 = 3.924 and record 1 gives
                // 0.6 * 9.81 = 5.886. The first peak falls at k = 25, a quarter of the period.
                a.Valori[k].Serie[0] = (0.4 + 0.2 * r) * 9.81 * std::sin(2 * 3.141592653589793 * k * 0.01);
            }
        }
    }
    ~DueAccelerogrammi() {
        LiberaAccelerogrammi();
        ContatoriLavoro.NumeroAccelerogrammi = 0;
    }
};

}  // namespace

TEST_F(RelazioneProgetto, DisplacementsFollowTheAccelerogramsOfTheProject) {
    ProgettoEsempio progetto;
    Analizzato();
    // The fixture switches this chapter off. With it on and no accelerogram in the project, the
    // first document shows that the option alone does not produce the chapter.
    Relazione.ModSpostamenti = 1;
    Relazione.ModForze = 0;
    Relazione.ModoDettagli = 0;
    {
        const Documento d;
        EXPECT_FALSE(d.Ha("Analisi degli spostamenti")) << "no accelerograms, no chapter";
    }
    // From here to the end of the test the project has two records. It must come after the first
    // document, which needs a project without any.
    DueAccelerogrammi accelerogrammi;
    const std::vector<uint8_t> prima = FileRisultati();
    for (int colonne : {1, 0}) {
        for (bool en : {false, true}) {
            SCOPED_TRACE(colonne * 10 + en);
            OpzFormato.FormatoColonne = colonne;
            const Documento d(en);
            EXPECT_TRUE(d.Ha(en ? "Displacement analysis" : "Analisi degli spostamenti"));
            EXPECT_TRUE(d.Ha(en ? "\\par Maximum velocity\\tab V{\\sub max} = " : "\\par Velocit\xe0 massima\\tab V{\\sub max} = "));
            EXPECT_TRUE(d.Ha(" [m/s]"));
            EXPECT_TRUE(d.Ha(en ? "\\par Critical seismic acceleration\\tab K{\\sub c} = "
                                : "\\par Accelerazione sismica critica\\tab K{\\sub c} = "));
            if (colonne) {
                // One row for each accelerogram: "2" must exist and "3" must not, so exactly the
                // two records of the project are listed. The row that starts with a space is the
                // one of the units.
                EXPECT_EQ(d.Riga("2", 2).size(), 2u);
                EXPECT_TRUE(d.Riga("3", 2).empty());
                EXPECT_EQ(d.Riga(" ", 2).at(1), "[m]");
            } else {
                // The header keeps with the first row.
                EXPECT_TRUE(d.Ha(en ? "N. acc\\tab u}{\\keepn\\par}1\\tab " : "N\xb0 acc\\tab u}{\\keepn\\par}1\\tab "));
                EXPECT_TRUE(d.Ha("\\par 2\\tab "));
                EXPECT_FALSE(d.Ha("\\par 3\\tab "));
            }
        }
    }
    EXPECT_EQ(FileRisultati(), prima);
    // In a project in feet the largest displacement and velocity are in
    // feet, each number converted.
    OpzFormato.FormatoColonne = 1;
    // Takes a number and its unit out of the text. For "U{\sub max} = 0.5 [m]" it skips "= ",
    // reads up to " [" and returns 0.5 and "[m]", brackets included. If the symbol is not found it
    // returns 0 and an empty unit, and the checks below then fail instead of reading from a wrong
    // position.
    auto valore = [](const Documento& d, const char* simbolo) {
        const size_t k = d.testo.find(std::string(simbolo) + "{\\sub max} = ");
        if (k == std::string::npos) return std::make_pair(0.0, std::string());
        const size_t a = d.testo.find('=', k) + 2, b = d.testo.find(" [", a), c = d.testo.find(']', b);
        return std::make_pair(std::stod(d.testo.substr(a, b - a)), d.testo.substr(b + 1, c - b));
    };
    const Documento metri;
    // The whole record of units is saved and put back right after the report in feet, before any
    // check, so a failure further down does not leave the other tests in feet.
    const RecordUnita unita = ImpostazioniUnita;
    ImpostazioniUnita.Lunghezza1 = 4;
    const Documento piedi;
    ImpostazioniUnita = unita;
    for (const char* simbolo : {"U", "V"}) {
        SCOPED_TRACE(simbolo);
        const auto [m, um] = valore(metri, simbolo);
        const auto [ft, uft] = valore(piedi, simbolo);
        EXPECT_EQ(um, std::string(simbolo) == "U" ? "[m]" : "[m/s]");
        EXPECT_EQ(uft, std::string(simbolo) == "U" ? "[ft]" : "[ft/s]");
        EXPECT_GT(m, 0.0);
        // Both numbers are read back from printed text, so they have been rounded. The tolerance
        // has a fixed part for small values and one in proportion for large ones; 0.3048 is the
        // length of a foot in metres.
        EXPECT_NEAR(ft, m / 0.3048, 1e-5 + 1e-6 * ft);
    }
}

// ---------------------------------------------------------------------------
// Whole reports of the report project, analysed, read back by LibreOffice.

TEST_F(RelazioneRisultati, WholeReportsOfTheAnalysedProjectConvertAndReadAsWritten) {
    using namespace controllo_rtf;
    // These checks need programs outside the build, so their absence skips the test instead of
    // failing it.
    if (!LibreOfficePresente()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    ProgettoEsempio esempio;
    RegistroMessaggi messaggi;
    ASSERT_NO_FATAL_FAILURE(BishopPoiSpencer(METODO_BISHOP));
    // The fixture left only the results chapters on. A new record brings back the default ones,
    // since whole reports are wanted here, and the choices that follow must come after it or they
    // would be lost.
    Relazione = cRelazione();
    Relazione.ModoDettagli = 0;
    MetodiStampa[METODO_BISHOP] = MetodiStampa[METODO_SPENCER] = 1;
    MetodiDettaglio[METODO_BISHOP] = MetodiDettaglio[METODO_SPENCER] = 1;
    const std::vector<uint8_t> prima = FileRisultati();
    const std::string calcolate = std::to_string(IntestazioneRisultati.NumeroCalcolate);
    const std::string critica = std::to_string(SuperficieCriticaRelazione() + 1);

    // One report to write and read back. The name becomes that of the file, both for the RTF and
    // for the PDF made from it.
    struct Variante {
        const char* nome;
        bool inglese;
        int codice, colonne;
        std::vector<std::string> righe;  // in this order
    };
    // Unlike the RTF fragments of the other tests, these are lines of the converted page: tabs and
    // cells have become single spaces and accented letters are UTF-8. So "\tab Metodo\tab Nr.
    // superfici" is expected here as "Metodo Nr. superfici".
    const std::vector<Variante> varianti = {
        {"risultati_it_ntc2018_tabelle", false, 2, 1,
         {"Impostazioni delle superfici di rottura", "Superfici di rottura circolari", "Origine maglia",
          "Opzioni di calcolo", "- BISHOP", "- SPENCER",
          "Le superfici sono state analizzate", "Pendio naturale [PC]", "Presenza di falda",
          "Condizioni di esclusione", "Risultati analisi", "Numero di superfici analizzate " + calcolate,
          "Quadro sintetico coefficienti di sicurezza", "BISHOP", "SPENCER", "Caratteristiche delle superfici analizzate",
          "Simbologia adottata", "Analisi della superficie critica", "Superficie n° " + critica,
          "Analisi della superficie " + critica, "Geometria e caratteristiche strisce", "Metodo di BISHOP",
          "Forze applicate sulle strisce", "Metodo di SPENCER", "Analisi degli spostamenti",
          "Accelerazione sismica critica", "Velocità massima", "[m/s]"}},
        {"risultati_en_ntc2018_tabelle", true, 2, 1,
         {"Critical slip settings", "Circle slip surface", "Analysis settings",
          "The surfaces were analysed", "Natural slope [PC]", "Analysis results",
          "Number of analysed slip surfaces " + calcolate, "Factor of safety - Table", "Properties of the analysed surfaces",
          "Critical slip analysis", "Surface No. " + critica, "Displacement analysis", "Maximum velocity"}},
        {"risultati_it_dm88_tabulazioni", false, 0, 0,
         {"Opzioni di calcolo", "Risultati analisi", "Metodo Nr. superfici", "N° F C", "Analisi della superficie critica",
          "n° W Q N T U", "Analisi degli spostamenti", "N° acc u"}},
    };
    const fs::path uscita = CartellaBuild() / "risultati_documenti";
    std::error_code ec;
    // Files of an earlier run are removed first, so an old PDF cannot be read in place of one that
    // the conversion failed to make. The error code keeps a folder that is not there yet from
    // throwing.
    fs::remove_all(uscita, ec);
    fs::create_directories(uscita);
    std::vector<fs::path> documenti;
    std::vector<std::vector<std::string>> titoli;
    for (const Variante& v : varianti) {
        ContatoriLavoro.Normativa = v.codice;
        // The format is started afresh for each variant, so the layout of one does not carry over
        // to the next.
        OpzFormato = cOpzFormato();
        OpzFormato.CaricaPredefiniti();
        OpzFormato.FormatoColonne = v.colonne;
        const fs::path p = uscita / (std::string(v.nome) + ".rtf");
        std::string contenuti[2];
        for (std::string& c : contenuti) {
            bool ok = false;
            RelazioneVorn r(&ok, p.string(), "Vorn", v.inglese, 0);
            ASSERT_TRUE(ok);
            ASSERT_TRUE(r.Scrivi());
            c = r.Contenuto();
            // The headings are taken from the first of the two reports only. This keeps one entry
            // of titoli for each variant, in the same order, as the reading loop below uses the
            // same index for both.
            if (&c == &contenuti[0]) titoli.push_back(r.Titoli);
        }
        EXPECT_EQ(contenuti[0], contenuti[1]) << v.nome << ": a second report is the same";
        EsigiRtfValido(LeggiFile(p));
        documenti.push_back(p);
    }
    EXPECT_EQ(FileRisultati(), prima);
    // All documents are converted in one call after they have all been written. When it fails, the
    // log of the converter is shown with the message.
    ASSERT_TRUE(ConvertiInPdf(documenti, uscita)) << LeggiFile(uscita / "soffice.log");
    for (size_t n = 0; n < varianti.size(); ++n) {
        const Variante& v = varianti[n];
        SCOPED_TRACE(v.nome);
        EsigiTestoDocumento(TestoImpaginato(uscita / (std::string(v.nome) + ".pdf")), v.righe, titoli[n]);
        EXPECT_TRUE(PrimaPagina(uscita, v.nome));
    }
}

// ---------------------------------------------------------------------------
// The figures a report ranks name their method and their rule, the check is
// said in words, and the warning of the windows that the critical surface
// lies on the edge of the search is in the report too; read by LibreOffice.

TEST_F(RelazioneRisultati, RankedFiguresNameTheirMethodRuleCheckAndEdgeOfSearch) {
    using namespace controllo_rtf;
    if (!LibreOfficePresente()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    const fs::path uscita = CartellaBuild() / "fattori_governanti";
    std::error_code ec;
    fs::remove_all(uscita, ec);
    fs::create_directories(uscita);
    // Writes a report of the state at the moment of the call and returns its path. The documents
    // are converted much later, when the project they describe is gone, so nothing about them may
    // be read from the globals then.
    auto scrivi = [&](const std::string& nome, bool inglese) {
        const fs::path p = uscita / (nome + ".rtf");
        bool ok = false;
        RelazioneVorn r(&ok, p.string(), "Vorn", inglese, 0);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(r.Scrivi());
        EsigiRtfValido(LeggiFile(p));
        return p;
    };
    // Formats with a fixed number of decimals, as the expected lines need them: fisso(1.1, 2)
    // gives "1.10".
    auto fisso = [](double v, int d) {
        char b[64];
        std::snprintf(b, sizeof b, "%.*f", d, v);
        return std::string(b);
    };
    std::vector<fs::path> documenti;
    // Each language's expected lines in order, and the texts the page must
    // hold anywhere.
    std::vector<std::vector<std::string>> righe;

    // The sample project's grid search finds its minimum on the grid's edge.
    std::string avviso[2];
    {
        ProgettoEsempio progetto;
        RicercaEsempio();
        OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
        Analizza();
        ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 0);
        for (int l : {0, 1}) {
            // The expected warning comes from the function itself, in the language of the report,
            // so this test checks that it reaches the page whole and not how it is worded. An
            // empty warning would be found in any text, hence the ASSERT that follows.
            avviso[l] = AvvisoBordoRicerca(GovernanteMetodo(METODO_BISHOP), l == 1);
            ASSERT_FALSE(avviso[l].empty());
            documenti.push_back(scrivi(l ? "bordo_en" : "bordo_it", l == 1));
            righe.push_back({l ? "Analysis results" : "Risultati analisi",
                             l ? "Method Bishop, governing surface: lowest FS/\u03b3R"
                               : "Metodo Bishop, superficie governante: minimo FS/\u03b3R",
                             avviso[l]});
        }
        // The results are freed inside the block, slices before surfaces, while the project they
        // come from still exists. The next block starts a new search with nothing left over.
        LiberaStrisce();
        LiberaSuperficiRisultato();
    }
    // The same search stopped after its first surface: the warning concerns
    // the one surface analysed before the stop, and calls for no wider search.
    {
        ProgettoEsempio progetto;
        RicercaEsempio();
        OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
        {
            // The bar is in a block of its own, so that the stop applies to this analysis only and
            // is gone before the warning and the reports are made.
            BarraStop stop(1);
            Analizza(1);
        }
        ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 1);
        for (int l : {0, 1}) {
            // Here the wording is checked too, because it differs from the full search: it must
            // speak of the stop and must not advise a wider search, as a search cut short says
            // nothing about its limits.
            const std::string fermata = AvvisoBordoRicerca(GovernanteMetodo(METODO_BISHOP), l == 1);
            EXPECT_NE(fermata.find(l ? "before the stop" : "prima dell'interruzione"), std::string::npos) << fermata;
            EXPECT_EQ(fermata.find(l ? "widen" : "ampliare"), std::string::npos) << fermata;
            documenti.push_back(scrivi(l ? "bordo_fermata_en" : "bordo_fermata_it", l == 1));
            righe.push_back({l ? "Analysis results" : "Risultati analisi", fermata});
        }
        LiberaStrisce();
        LiberaSuperficiRisultato();
    }

    // The report project with Bishop, then Spencer current: the minimum is
    // Spencer's, and each method's FS min is the factor of its surface of the
    // lowest FS/γR, as the surfaces table gives them.
    ProgettoEsempio esempio;
    RegistroMessaggi messaggi;
    ASSERT_NO_FATAL_FAILURE(BishopPoiSpencer(METODO_SPENCER));
    struct Governante {
        int superficie = -1;
        double fs = 0.0, richiesto = 0.0;
    };
    // Finds the governing surface of a method independently of the program, as the lowest ratio of
    // factor to required factor. The lowest factor alone may be another surface: 1.300 with 1.00
    // required gives 1.30, while 1.400 with 1.10 required gives 1.27 and governs.
    auto governante = [](int m) {
        Governante g;
        double migliore = 0.0;
        for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i) {
            const CerchioCritico& c = SuperficiAnalizzate[i];
            // Surfaces on which the method did not give a valid factor are passed over; their
            // stored value must not enter the comparison.
            if (c.stato[m] != 1) continue;
            const double q = FattoreResistenzaSuperficie(OpzioniAnalisi, c.sisma, c.caso);
            const double r = c.fs[m][0] / q;
            // The first valid surface is taken as it is, because migliore has no meaning until
            // then. After that a strict comparison keeps the earlier of two equal surfaces. The
            // comma joins two assignments, so both belong to the if.
            if (g.superficie < 0 || r < migliore) migliore = r, g = {i, c.fs[m][0], q};
        }
        return g;
    };
    const Governante bishop = governante(METODO_BISHOP), spencer = governante(METODO_SPENCER);
    ASSERT_GE(bishop.superficie, 0);
    ASSERT_GE(spencer.superficie, 0);
    // The program's own choice of critical surface, as an index from 0. Spencer is the current
    // method, so its factor is the one read below.
    const int critica = IntestazioneRisultati.SuperficieMinimo;
    ASSERT_GE(critica, 0);
    const double fsCritica = SuperficiAnalizzate[critica].fs[METODO_SPENCER][0];
    const double qCritica = FattoreResistenzaSuperficie(OpzioniAnalisi, SuperficiAnalizzate[critica].sisma,
                                                        SuperficiAnalizzate[critica].caso);
    // Equal counts as satisfied, the same rule by which the table of surfaces leaves such a factor
    // unmarked.
    const bool soddisfatta = fsCritica >= qCritica;
    // A seismic critical surface: its factor is checked with its limit state.
    const int sisma = SuperficiAnalizzate[critica].sisma;
    // Decides the wording of two expected lines: "governing" when this is true, "minimum" when it
    // is false. Calling a factor the minimum would be wrong if a lower one could be seen in the
    // table.
    const bool piuBasso = esempio::FattoreInferiore(METODO_SPENCER, fsCritica);
    for (int l : {0, 1}) {
        documenti.push_back(scrivi(l ? "governanti_en" : "governanti_it", l == 1));
        const std::string azione =
            sisma == 0 ? "" : std::string(l ? " (seismic, " : " (sismico, ") + (sisma == 2 ? "SLD)" : "SLV)");
        // The factor has three decimals and the required one two. For a seismic surface the limit
        // state follows the factor, as in "1.234 (sismico, SLD)"; a static one has nothing after
        // the number.
        const std::string fs = fisso(fsCritica, 3) + azione, q = fisso(qCritica, 2);
        // The lines are expected in this order on the page. Those of the methods repeat a row of
        // the summary: surfaces computed, factor, required factor, their ratio and the number of
        // the surface counted from 1. With 1.4 and 1.1 the middle part reads "1.400 1.10 1.27".
        righe.push_back({
            (l ? (piuBasso ? "Governing safety coefficient " : "Minimum safety coefficient ")
               : (piuBasso ? "Coefficiente di sicurezza governante " : "Coefficiente di sicurezza minimo ")) +
                fs,
            l ? "Method Spencer, governing surface: lowest FS/\u03b3R"
              : "Metodo Spencer, superficie governante: minimo FS/\u03b3R",
            (l ? (piuBasso ? "Surface with governing safety coefficient " : "Surface with minimum safety coefficient ")
               : (piuBasso ? "Superficie con coefficiente di sicurezza governante "
                           : "Superficie con coefficiente di sicurezza minimo ")) +
                std::to_string(critica + 1),
            soddisfatta ? (l ? "Verification satisfied: FS " + fs + " \u2265 " + q + " required"
                             : "Verifica soddisfatta: FS " + fs + " \u2265 " + q + " richiesto")
                        : (l ? "Verification not satisfied: FS " + fs + " < " + q + " required"
                             : "Verifica non soddisfatta: FS " + fs + " < " + q + " richiesto"),
            "BISHOP " + std::to_string(RiepilogoMetodo[METODO_BISHOP].NumeroCalcolate) + " " + fisso(bishop.fs, 3) +
                " " + fisso(bishop.richiesto, 2) + " " + fisso(bishop.fs / bishop.richiesto, 2) + " " +
                std::to_string(bishop.superficie + 1),
            "SPENCER " + std::to_string(RiepilogoMetodo[METODO_SPENCER].NumeroCalcolate) + " " + fisso(spencer.fs, 3) +
                " " + fisso(spencer.richiesto, 2) + " " + fisso(spencer.fs / spencer.richiesto, 2) + " " +
                std::to_string(spencer.superficie + 1),
            l ? "governing surface of each method (lowest FS/\u03b3R)"
              : "superficie governante di ciascun metodo (minimo FS/\u03b3R)",
        });
    }
    ASSERT_TRUE(ConvertiInPdf(documenti, uscita)) << LeggiFile(uscita / "soffice.log");
    // Each report pushed one path and one list of lines, in the same order, so the index n serves
    // for both. A report added above must add its lines as well.
    for (size_t n = 0; n < documenti.size(); ++n) {
        SCOPED_TRACE(documenti[n].stem().string());
        const std::string t = TestoImpaginato(uscita / (documenti[n].stem().string() + ".pdf"));
        EsigiTestoDocumento(t, righe[n], {});
        for (const char* marcatore : {"100000000000000000000", "10001.000", "1e+20"})
            EXPECT_EQ(t.find(marcatore), std::string::npos) << marcatore;
    }
}

// A map or contour figure that would show nothing of the factors is left
// out, and one line in the report's language says why, for the methods it
// is left out for: surfaces not generated on a grid of centres (the
// sample's generic surfaces), a grid of one centre (a map of one cell, no
// contour), or neither for a grid of several centres, whose figures are
// drawn. A grid of centres a ten-thousandth of a millimetre apart, at 40 m
// from the origin, is too fine to be drawn alone at the drawing's int
// range: the map of the section is drawn, the map of the grid alone is left
// out with a line (its factors, practically equal, have no contours).
TEST_F(RelazioneProgetto, AGridFigureWithNothingToShowIsLeftOutWithALineSayingWhy) {
    // The three first reasons go together: null means that the figure must be there, a text means
    // that it must be missing and that this text must explain why. The English reason is needed
    // only for the contours.
    struct Caso {
        const char* nome;
        // The search is set by a function because it has to run after the sample project of the
        // case has been created, which happens inside the loop.
        std::function<void()> ricerca;
        const char* mappa;  // the reason in Italian, null: the figure is drawn
        const char* curve;
        const char* curveEn;
        const char* sola = nullptr;  // the reason the grid's own figures are left out
    };
    // The cases go from no grid at all to a regular one. In the second, the map and the contours
    // are left out for different reasons, since a map needs centres with a factor while contours
    // need two rows and two columns next to each other.
    const Caso casi[] = {
        {"generic surfaces", [] { OpzioniAnalisi.TipiSuperficie = 4; },
         "le superfici analizzate non sono state generate su una maglia dei centri",
         "le superfici analizzate non sono state generate su una maglia dei centri",
         "the analysed surfaces were not generated on a grid of centres"},
        {"one centre", [] { ImpostaRicercaMaglia(PuntoR(40, 50), 3.0, 1, 22, 3, 4); },
         "la maglia dei centri ha un solo centro con un coefficiente di sicurezza",
         "la maglia dei centri non ha due righe e due colonne contigue di centri calcolati",
         "the grid of centres has no two adjacent rows and columns of computed centres"},
        {"a grid", [] { RicercaEsempio(); }, nullptr, nullptr, nullptr},
        {"a grid too fine for its place", [] { ImpostaRicercaMaglia(PuntoR(40, 50), 1e-7, 3, 22, 3, 4); }, nullptr,
         "i coefficienti di sicurezza della maglia dei centri sono praticamente uguali",
         "the factors of safety of the grid of centres are practically equal",
         "la maglia dei centri è troppo fine per la sua distanza dall'origine delle coordinate"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        ProgettoEsempio progetto;
        k.ricerca();
        OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
        AnalizzaSenzaControllo(1);
        ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 0);
        AggiornaRiepiloghiMetodi();
        Relazione.ModoDettagli = 0;
        MetodiStampa[METODO_BISHOP] = 1;
        FigureProva figure;
        const Documento d(false, &figure);
        int mappe = 0, curve = 0, sole = 0;
        for (const auto& r : figure.richieste) {
            // Counts the maps of any kind, that of the section and that of the grid alone. In the
            // case of the very fine grid the count is still above 0 because of the first kind.
            mappe += r.first == VISTA_MAPPA_FS;
            curve += r.first == VISTA_CURVE_LIVELLO;
            // Looks at the second member only, so it covers the grid's own figure for the map and
            // for the contours alike.
            sole += r.second == FIGURA_SOLO_MAGLIA;
        }
        if (k.sola) {
            EXPECT_EQ(sole, 0);
            // This reason contains an accented letter, so it must be put in the form it has in the
            // RTF before it is searched for. The other Italian reasons are plain ASCII and are
            // compared as they are.
            EXPECT_TRUE(d.Ha("Mappa fattori di sicurezza - BISHOP - maglia dei centri: figura non riportata, " +
                             CodificaRtf(k.sola, true) + "."));
            EXPECT_TRUE(Documento(true, &figure)
                            .Ha("Factor of safety map - BISHOP - grid of centres: figure left out, the grid of centres "
                                "is too fine for its distance from the origin of the coordinates."));
        }
        // Holds in both directions: a figure with a reason must not be requested, and one without
        // a reason must be. The counts were made before the English documents below add their own
        // requests to the same source.
        EXPECT_EQ(mappe > 0, k.mappa == nullptr);
        EXPECT_EQ(curve > 0, k.curve == nullptr);
        if (k.mappa) {
            EXPECT_TRUE(d.Ha(std::string("Mappa fattori di sicurezza - BISHOP: figura non riportata, ") + k.mappa + "."));
        }
        if (k.curve) {
            EXPECT_TRUE(d.Ha(std::string("Curve di livello - BISHOP: figura non riportata, ") + k.curve + "."));
            EXPECT_TRUE(Documento(true, &figure).Ha(std::string("Contour lines - BISHOP: figure left out, ") + k.curveEn + "."));
        }
        // For the regular grid, which has no reason of any kind, the phrase must not appear
        // anywhere in the document. For the other cases the condition is true by itself.
        EXPECT_FALSE(d.Ha("figura non riportata") && !k.mappa && !k.curve && !k.sola);
        LiberaSuperficiRisultato();
    }
}
