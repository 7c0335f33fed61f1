// The chapters of the report that describe the input, on the saved project
// with every kind of input (tests/data/progetti/relazione-completa.dat):
// the project generator, then each chapter's decisions and lines as RTF
// fragments, then whole reports read back by LibreOffice (one start for all
// the documents of the run), their text checked case by case. Every document
// passes the strict RTF check; documents, texts and page pictures stay in
// the build folder ("capitoli_documenti").
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "CartellaTemporanea.h"
#include "ControlloRtf.h"
#include "Dati.h"
#include "Gestionerelazione.h"
#include "ProgettoEsempio.h"
#include "ProgettoRelazione.h"
#include "RegistroMessaggi.h"
#include "Relazionevorn.h"
#include "U_accelerogrammavorn.h"
#include "U_carico.h"
#include "U_check.h"
#include "U_frel.h"
#include "U_gelvoa.h"
#include "U_gradone.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_tirante.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"

namespace fs = std::filesystem;
using namespace controllo_rtf;

namespace {

// The records a report reads that the example project does not restore.
struct StatoSalvato {
    RecordOpzioniAnalisi opzioni = OpzioniAnalisi;
    RecordOpzioniCalcolo calcolo = OpzioniCalcolo;
    RecordCoefficientiSismici sismici = CoefficientiSismici;
    RecordCoefficientiParziali statici = CoefficientiParzialiStatici, sismiciParziali = CoefficientiParzialiSismici;
    cGelvoa gelvoa = Gelvoa;
    int32_t metodi[10];
    // The constructor body fills the array because a C++ array member cannot be initialised from
    // another array; the fields above take their copies by plain initialisation. The ten entries
    // match the ten method switches the tests loop over.
    StatoSalvato() { std::copy(MetodiStampa, MetodiStampa + 10, metodi); }
    // Runs however the test ends, a fatal assertion included, since that returns from the function
    // and destroys the locals and fixture members. The tests can therefore overwrite these global
    // records freely.
    ~StatoSalvato() {
        OpzioniAnalisi = opzioni;
        OpzioniCalcolo = calcolo;
        CoefficientiSismici = sismici;
        CoefficientiParzialiStatici = statici;
        CoefficientiParzialiSismici = sismiciParziali;
        Gelvoa = gelvoa;
        std::copy(metodi, metodi + 10, MetodiStampa);
        // These two are reset to a newly constructed value, not put back: no copy of them is
        // taken, so whatever they held before the object was built is gone afterwards.
        Relazione = cRelazione();
        OpzFormato = cOpzFormato();
    }
};

// Every switch of the report on, the results chapters aside.
void RelazioneCompleta() {
    // Starts from a newly constructed record, so a switch that an earlier test turned off does not
    // carry over. The method switches end at zero, and a test that wants a method's section turns
    // it on after SetUp.
    Relazione = cRelazione();
    OpzFormato = cOpzFormato();
    OpzFormato.CaricaPredefiniti();
    for (int m = 0; m < 10; ++m) MetodiStampa[m] = 0;
}

// Fixture for the tests that write one chapter at a time. SetUp loads the saved project into the
// program's global records; a test changes some of those, passes a chapter's method to Documento,
// then looks at the returned text and at the titles left in the fixture.
class Capitoli_ : public ::testing::Test {
protected:
    // Must stay the first member. Members are built in declaration order and destroyed in reverse,
    // so the global records are copied before the example project touches them and put back after
    // everything else in the fixture has gone.
    StatoSalvato stato;
    std::unique_ptr<ProgettoEsempio> progetto = std::make_unique<ProgettoEsempio>();
    CartellaTemporanea cartella{"capitoli"};
    RegistroMessaggi messaggi;

    void SetUp() override {
        // A fatal failure here makes GoogleTest pass over the test body, so no chapter is written
        // from a project that did not load. TearDown and the destructors still run.
        ASSERT_TRUE(CaricaProgettoRelazione()) << PercorsoProgettoRelazione();
        RelazioneCompleta();
        Lingua = 0;
    }
    // Releases the project while the message register and the temporary folder still exist. Left
    // to the destructors, it would go after both of them, because it is declared before them.
    void TearDown() override { progetto.reset(); }

    // The document the function writes on a fresh writer, checked; the
    // writer's titles are left in `titoli`.
    std::string Documento(const std::function<void(RelazioneVorn&)>& scrivi, bool inglese = false) {
        bool ok = false;
        const fs::path p = cartella / "c.rtf";
        // Each call uses the same file name in the test's folder, which is why the text is read
        // into a string before returning. A caller that needs two documents keeps the strings, not
        // the path.
        RelazioneVorn r(&ok, p.string(), "Vorn", inglese, 0);
        EXPECT_TRUE(ok);
        scrivi(r);
        // Copied because the writer is destroyed on return. Each call replaces both lists, so a
        // test must check titles and levels before it writes the next document; several tests
        // ignore the returned text and look at the titles alone.
        titoli = r.Titoli;
        livelli = r.Livelli;
        // A chapter method writes its part and leaves the outer RTF group open, so the closing
        // brace is added here. Without it the braces would not balance and the strict check below
        // would fail. Chiudi has to come before the file is read back.
        r.Accoda("\\par}");
        EXPECT_TRUE(r.Chiudi());
        const std::string d = SenzaTenute(LeggiFile(p));
        EsigiRtfValido(d);
        return d;
    }
    // Looks for a title equal to the whole string in the last document written; part of a title
    // does not match. A title with counts and a name in it must therefore be given complete.
    bool ConTitolo(const std::string& t) const { return std::find(titoli.begin(), titoli.end(), t) != titoli.end(); }

    // The two lists run in parallel: livelli holds, at the same index, the level of each title.
    // The tests expect 0 for a chapter, 1 for a section and -1 for a title in the style without a
    // number.
    std::vector<std::string> titoli;
    std::vector<int> livelli;
};

// Program markup as the writer puts it into the document.
std::string R(const std::string& markup) { return CodificaRtf(markup, false); }

// The expected markup goes through the same encoding as the document before the search, so a test
// can write "Limo città" or "N°" directly and need not know how the accented letters are stored in
// the RTF.
bool Contiene(const std::string& d, const std::string& markup) { return d.find(R(markup)) != std::string::npos; }

// Moves on by one character after each match, so overlapping occurrences count too: "aa" is found
// three times in "aaaa".
size_t Conta(const std::string& d, const std::string& markup) {
    size_t n = 0;
    const std::string r = R(markup);
    for (size_t k = d.find(r); k != std::string::npos; k = d.find(r, k + 1)) ++n;
    return n;
}

// Returns the intervention of the given kind at position k among those of that kind, counted from
// 0 in the order of Pendio. The cast is not checked at run time, so T must be the class that
// belongs to tipo. The reference is to the project's own object: a change made through it shows in
// the next document.
template <typename T>
T& Intervento(int tipo, int k = 0) {
    // The && evaluates k-- only for an intervention of the right kind, so the others do not use up
    // the count. With k = 1, the first anchor compares 1 with 0 and leaves k at 0; the second
    // compares 0 with 0 and is returned.
    for (int i = 0; i < Pendio.NumeroInterventi; ++i)
        if (Pendio.Interventi[i]->Tipo == tipo && k-- == 0) return static_cast<T&>(*Pendio.Interventi[i]);
    // Reached when there are fewer than k + 1 interventions of the kind. GoogleTest reports the
    // exception as a failure of the test, and the caller gets no reference to use.
    throw std::runtime_error("no intervention of that kind");
}

}  // namespace

// ---------------------------------------------------------------------------
// The project file.

TEST(ProgettoRelazione, TheGeneratorBuildsWhatTheSavedFileHolds) {
    // Declared before either project, so the global records are copied in their first state and
    // restored last.
    StatoSalvato stato;
    std::vector<uint8_t> generato;
    {
        // The inner block ends the life of this project before the second one is made. What is
        // checked afterwards comes from the saved file and not from records the generator left in
        // memory.
        ProgettoEsempio progetto;
        CostruisciProgettoRelazione();
        BinWriter w;
        ASSERT_EQ(1, ScriviDatiProgetto(w));
        generato = w.Buffer();
        // With VORN_RIGENERA_PROGETTI set the saved project is written again.
        if (std::getenv("VORN_RIGENERA_PROGETTI")) {
            // Comes after the assertion that the data were written, so a failed write does not
            // truncate the saved project. The path is the one loaded just below, so in such a run
            // the test reads back what it has just stored.
            std::ofstream f(PercorsoProgettoRelazione(), std::ios::binary | std::ios::trunc);
            f.write(reinterpret_cast<const char*>(generato.data()), static_cast<std::streamsize>(generato.size()));
        }
    }
    ProgettoEsempio progetto;
    ASSERT_TRUE(CaricaProgettoRelazione());
    EXPECT_EQ(ContatoriLavoro.NumeroTerreni, 5);
    EXPECT_EQ(Pendio.NumeroStrati, 4);
    EXPECT_EQ(ContatoriLavoro.NumeroAccelerogrammi, 2);
    EXPECT_EQ(Pendio.NumeroCarichi, 2);
    // Six works: the reinforced earth, two single anchors, the wall, the sheet pile wall and the
    // gabions. Other tests print these counts: the wall's two pile rows give "2 file di pali" in
    // its title, and the chapter on interventions writes "Numero interventi inseriti 6".
    EXPECT_EQ(Pendio.NumeroInterventi, 6);
    EXPECT_GT(Pendio.Falde[FALDA_PIEZOMETRICA].NumeroVertici(), 0);
    EXPECT_EQ(ContatoriLavoro.Normativa, 2);
    EXPECT_EQ(Intervento<cMuro>(TIPO_MURO).NumeroPali, 2);
    EXPECT_EQ(Intervento<cParatia>(TIPO_PARATIA).NumeroTiranti, 1);
    EXPECT_DOUBLE_EQ(Intervento<cGradone>(TIPO_GRADONE).AltezzaTotale, 3.0);
    // Saved again, the file is the one the generator writes.
    BinWriter w;
    ASSERT_EQ(1, ScriviDatiProgetto(w));
    EXPECT_EQ(w.Buffer().size(), generato.size());
    // A user can analyse it: the data check of "Avvia analisi" accepts it.
    RegistroMessaggi messaggi;
    // The streamed lambda runs only when the comparison fails, as GoogleTest evaluates the message
    // in the failing branch. It joins the messages the data check gave, which is why the register
    // is built before the call.
    EXPECT_EQ(ControllaDati(), 1) << [&] {
        std::string t;
        for (const std::string& m : messaggi.Testi()) t += m + "\n";
        return t;
    }();
}

// ---------------------------------------------------------------------------
// The "Dati" chapter: its reasons, soils and rocks.

TEST_F(Capitoli_, DataChapterWrittenOnlyForAReason) {
    // The first five fields are the switches to set, the last is whether the chapter is expected.
    struct Caso {
        int strati, falda, attiva, carichi, interventi;
        bool dati;
    };
    // Each true row has a single reason, so a failure points at one switch. The fourth and fifth
    // rows leave the water switched as active but not asked for in the report: the load or the
    // intervention alone must bring the chapter.
    const Caso casi[] = {
        {0, 0, 1, 0, 0, false},
        // Water lines present but not taking part: no reason.
        {0, 1, 0, 0, 0, false},
        {0, 1, 1, 0, 0, true},
        {0, 0, 1, 1, 0, true},
        {0, 0, 1, 0, 1, true},
    };
    // All five switches are set in every pass, so a row does not depend on the one before it.
    for (const Caso& c : casi) {
        Relazione.ModStratigrafia = c.strati;
        Relazione.ModFalda = c.falda;
        Relazione.ModCarichi = c.carichi;
        Relazione.ModInterventi = c.interventi;
        OpzioniAnalisi.FaldaAttiva = c.attiva;
        const std::string d = Documento([](RelazioneVorn& r) { r.CapitoloDati(); });
        EXPECT_EQ(ConTitolo("Dati"), c.dati) << c.falda << c.attiva << c.carichi << c.interventi;
        // The water section needs both its switches: row two has 1 and 0 and expects no title, row
        // three has 1 and 1 and expects it.
        EXPECT_EQ(ConTitolo("Descrizione falda"), c.falda && c.attiva);
        // The seismic zone comes with the chapter, never alone.
        EXPECT_EQ(ConTitolo("Dati zona sismica"), c.dati);
    }
}

TEST_F(Capitoli_, WaterFollowsTheCurrentProjectNotAnEarlierAnalysis) {
    // No analysis has run: the section is decided from the lines and the switch.
    Documento([](RelazioneVorn& r) { r.Falda(); });
    EXPECT_TRUE(ConTitolo("Livello di falda"));
    EXPECT_TRUE(ConTitolo("Linea piezometrica"));
    // An empty polyline stands for a project without that line. Its title must go while the
    // piezometric one, whose vertices are untouched, stays.
    Pendio.Falde[FALDA_FREATICA] = cPolilinea();
    Documento([](RelazioneVorn& r) { r.Falda(); });
    EXPECT_FALSE(ConTitolo("Livello di falda"));
    EXPECT_TRUE(ConTitolo("Linea piezometrica"));
    // The piezometric line still has its vertices here, so the empty list of titles can come only
    // from the switch.
    OpzioniAnalisi.FaldaAttiva = 0;
    Documento([](RelazioneVorn& r) { r.Falda(); });
    EXPECT_TRUE(titoli.empty());
}

// A soil's number is its place in Terreni plus one: Terreni[0] is printed as 1 and Terreni[2] as
// 3. The number must not close up over a soil that is left out, since the strata refer to their
// soils by it.
TEST_F(Capitoli_, SoilsUsedAreNumberedByTheirPlaceAndNamesPrintedWhole) {
    struct Caso {
        bool inglese;
        int totali;
        int colonne;
    };
    // Four of the eight combinations, chosen so that every pair of settings meets: each language
    // with each kind of analysis, each language with each layout, and each kind of analysis with
    // each layout.
    const Caso casi[] = {{false, 0, 1}, {true, 1, 1}, {false, 1, 0}, {true, 0, 0}};
    // Braces open and close groups in RTF, so an unescaped name would upset the structure of the
    // document; "#" and the accented letter are the other characters that must come through
    // unchanged.
    CopiaTestoCampo(Terreni[2].Nome, sizeof Terreni[2].Nome, "Sabbia #2 {fine}");
    CopiaTestoCampo(Terreni[0].Nome, sizeof Terreni[0].Nome, "Limo città");
    for (const Caso& c : casi) {
        OpzioniAnalisi.TipoAnalisiTerreni = c.totali;
        OpzFormato.FormatoColonne = c.colonne;
        const std::string d = Documento([](RelazioneVorn& r) { r.CapitoloDati(); }, c.inglese);
        SCOPED_TRACE(std::to_string(c.inglese) + std::to_string(c.totali) + std::to_string(c.colonne));
        EXPECT_EQ(titoli.at(0), c.inglese ? "Data" : "Dati");
        EXPECT_TRUE(ConTitolo(c.inglese ? "Soil description" : "Descrizione terreno"));
        // The name is escaped and kept in its row, "#" and all.
        EXPECT_TRUE(Contiene(d, "Sabbia #2 \\{fine\\}"));
        EXPECT_FALSE(Contiene(d, "Terreno  2"));
        if (c.colonne) {
            EXPECT_TRUE(Contiene(d, " 1\\cell\\ql Limo città\\cell"));
            EXPECT_TRUE(Contiene(d, " 3\\cell\\ql Sabbia #2 \\{fine\\}\\cell"));
            const std::string testata = c.inglese ? "N.\\cell\\qc Description\\cell" : "n°\\cell\\qc Descrizione\\cell";
            // The header changes with the kind of analysis: the friction angle and cohesion carry
            // the subscript u in total stresses and a prime otherwise. The unit weights before
            // them are the same in both.
            EXPECT_TRUE(Contiene(d, testata + (c.totali ? "\\qc {\\f1 g}\\cell\\qc {\\f1 g}{\\sub sat}"
                                                          "\\cell\\qc {\\f1 f}{\\sub u}\\cell\\qc c{\\sub u}\\cell"
                                                        : "\\qc {\\f1 g}\\cell\\qc {\\f1 g}{\\sub sat}"
                                                          "\\cell\\qc {\\f1 f}'\\cell\\qc c'\\cell")));
            // Friction angles of the analysis type, as stored.
            EXPECT_TRUE(Contiene(d, c.totali ? "\\cell\\qr 16.00\\cell" : "\\cell\\qr 32.00\\cell"));
        } else {
            // The header line keeps with the first row.
            EXPECT_TRUE(Contiene(d, "{\\keepn\\par}\\tab 1\\tab Limo città\\tab "));
            EXPECT_TRUE(Contiene(d, "\\par \\tab 3\\tab Sabbia #2 \\{fine\\}\\tab "));
        }
        // The register has been open since the fixture was built, so this covers the loading of
        // the project and all the cases written so far.
        EXPECT_EQ(messaggi.Numero(), 0u);
    }
}

TEST_F(Capitoli_, RocksListTheParametersOfTheCriterion) {
    struct Caso {
        int criterio;
        bool inglese;
        const char* presente;
        const char* assente;
    };
    // Criteria 0 and 1 share the Hoek-Brown parameters, GSI and m with subscript i; criterion 2
    // prints JRC and JCS in their place. Each row also names a parameter of the other family that
    // must be absent.
    const Caso casi[] = {
        {0, false, "GSI\\cell\\qc m{\\sub i}\\cell", "JRC"},
        {1, true, "GSI\\cell\\qc m{\\sub i}\\cell", "JRC"},
        {2, false, "JRC\\cell\\qc JCS\\cell", "GSI"},
    };
    for (const Caso& c : casi) {
        OpzioniAnalisi.CriterioRocce = c.criterio;
        const std::string d = Documento([](RelazioneVorn& r) { r.Rocce(); }, c.inglese);
        EXPECT_TRUE(Contiene(d, c.presente)) << c.criterio;
        EXPECT_FALSE(Contiene(d, c.assente)) << c.criterio;
        // Both rocks are listed under each criterion, whatever their names say. They are numbered
        // 4 and 5, following the soils in the same sequence, so they sit at places 3 and 4 of
        // Terreni.
        EXPECT_TRUE(Contiene(d, " 4\\cell\\ql Roccia Hoek-Brown\\cell"));
        EXPECT_TRUE(Contiene(d, " 5\\cell\\ql Roccia Barton\\cell"));
        // The English title is of the "Stile NO" style.
        EXPECT_EQ(livelli.at(0), c.inglese ? -1 : 1);
    }
}

// ---------------------------------------------------------------------------
// Profile, strata, loads.

TEST_F(Capitoli_, LoadsKeepRowsWithHashAndShowPsi2OfVariableLoadsOnly) {
    CopiaTestoCampo(Pendio.Carichi[1].Descrizione, sizeof Pendio.Carichi[1].Descrizione, "Serbatoio #1");
    for (bool inglese : {false, true}) {
        const std::string d = Documento([](RelazioneVorn& r) { r.Carichi(); }, inglese);
        // The fourth cell is the coefficient of a variable load. The permanent load in the second
        // row shows "--" there, so that a missing value is not read as zero.
        EXPECT_TRUE(Contiene(d, inglese ? " 1\\cell\\ql Carico sul coronamento\\cell\\ql Variable\\cell\\qr 0.30\\cell"
                                        : " 1\\cell\\ql Carico sul coronamento\\cell\\ql Variabile\\cell\\qr 0.30\\cell"));
        EXPECT_TRUE(Contiene(d, inglese ? " 2\\cell\\ql Serbatoio #1\\cell\\ql Permanent\\cell\\qr --\\cell"
                                        : " 2\\cell\\ql Serbatoio #1\\cell\\ql Permanente\\cell\\qr --\\cell"));
        EXPECT_TRUE(Contiene(d, inglese ? "N.\\cell\\qc Description\\cell\\qc Type\\cell" : "n°\\cell\\qc Descrizione\\cell\\qc Tipo\\cell"));
        EXPECT_TRUE(ConTitolo(inglese ? "Distributed load" : "Carichi distribuiti"));
        EXPECT_TRUE(ConTitolo(inglese ? "Concentrated load" : "Carichi concentrati"));
    }
    EXPECT_EQ(messaggi.Numero(), 0u);
    // Only the concentrated load: no distributed lines nor table.
    Pendio.EliminaCarico(0);
    // With the first load removed the concentrated one moves up to first place, so its row is now
    // numbered 1 where it was 2 in the loop above.
    const std::string d = Documento([](RelazioneVorn& r) { r.Carichi(); });
    EXPECT_FALSE(ConTitolo("Carichi distribuiti"));
    EXPECT_FALSE(Contiene(d, "P{\\sub i}, P{\\sub f}"));
    EXPECT_TRUE(Contiene(d, " 1\\cell\\ql Serbatoio #1\\cell"));
}

TEST_F(Capitoli_, StrataLinesWithFlagsAndVertexLists) {
    // The two flags are combined so that both lines are printed and their order can be checked:
    // impermeable first, then rigid.
    Pendio.Strati[0].Caratteristiche = STRATO_IMPERMEABILE | STRATO_RIGIDO;
    for (int colonne : {1, 0}) {
        OpzFormato.FormatoColonne = colonne;
        const std::string d = Documento([](RelazioneVorn& r) {
            r.Profilo();
            r.Stratigrafia();
        });
        EXPECT_TRUE(Contiene(d, "\\par Strato N° {\\b 1} costituito da terreno n° "));
        // The lines just before a table keep with it.
        EXPECT_TRUE(Contiene(d, std::string("\\par Strato impermeabile\\par ") + (colonne ? "\\keepn " : "") +
                                    "Strato rigido\\par Coordinate dei vertici dello strato n° 1"));
        if (colonne) EXPECT_TRUE(Contiene(d, "n°\\cell\\qc X\\cell\\qc Y\\cell"));
        else {
            EXPECT_TRUE(Contiene(d, "{\\b Nr.\\tab X [m]\\tab Y [m]}"));
            // The header keeps with the first row, from its start and at its end.
            EXPECT_TRUE(Contiene(d, "{\\b \\tab N°\\tab X\\tab Y}\\par {\\keepn {\\b \\tab\\tab [m]\\tab [m]}}{\\keepn\\par}\\tab 1\\tab "));
        }
    }
    // A stratum is a layer in English.
    const std::string e = Documento([](RelazioneVorn& r) { r.Stratigrafia(); }, true);
    EXPECT_TRUE(Contiene(e, "\\par Layer No. {\\b 1} of soil No. "));
    EXPECT_TRUE(Contiene(e, "\\par Impermeable layer\\par Rigid layer\\par Vertex coordinates of the layer No. 1"));
    EXPECT_FALSE(Contiene(e, "Slide"));
}

// ---------------------------------------------------------------------------
// Interventions.

TEST_F(Capitoli_, AnchorsShowTheirStrengthsByKind) {
    // The second anchor of the project is passive and the first active. The two assertions below
    // hold the test to that order, because the expected strings depend on which is which.
    const cTirante& passivo = Intervento<cTirante>(TIPO_TIRANTE, 1);
    const cTirante& attivo = Intervento<cTirante>(TIPO_TIRANTE, 0);
    ASSERT_EQ(passivo.TipoTirante, 1);
    ASSERT_EQ(attivo.TipoTirante, 0);
    struct Caso {
        bool inglese;
        const cTirante* t;
        std::vector<const char*> presenti, assenti;
    };
    // A passive anchor prints its tensile and shear strengths, an active one the tension applied
    // to it. Each row also checks that the lines of the other kind are absent, so a section that
    // printed everything would fail.
    const Caso casi[] = {
        {false, &passivo, {"\\par Resistenza trazione (per tirante)\\tab 20000\\tab kg", "\\par Resistenza taglio (per tirante)\\tab 8000\\tab kg"}, {"Tiro applicato"}},
        {false, &attivo, {"\\par Tiro applicato (per tirante)\\tab 15000\\tab kg"}, {"Resistenza trazione", "Resistenza taglio"}},
        {true, &passivo, {"\\par Tensile strength (for each anchor) \\tab 20000\\tab kg", "\\par Shear strength (for each anchor)\\tab "}, {"Applied"}},
        {true, &attivo, {"\\par Applied tension (for each anchor)\\tab "}, {"Tensile"}},
    };
    for (const Caso& c : casi) {
        const std::string d = Documento([&](RelazioneVorn& r) { r.Tirante(*c.t); }, c.inglese);
        for (const char* p : c.presenti) EXPECT_TRUE(Contiene(d, p)) << p;
        for (const char* p : c.assenti) EXPECT_FALSE(Contiene(d, p)) << p;
        // Angles as stored (degrees), with three decimals and their unit.
        EXPECT_TRUE(Contiene(d, c.inglese ? "\\par Anchors angle\\tab 15.000\\tab °\\par"
                                          : "\\par Inclinazione tiranti\\tab 15.000\\tab °\\par"));
    }
}

TEST_F(Capitoli_, WallTitleCountsRowsAndListsPilesFirst) {
    cMuro& m = Intervento<cMuro>(TIPO_MURO);
    for (bool inglese : {false, true}) {
        const std::string d = Documento([&](RelazioneVorn& r) { r.Muro(m); }, inglese);
        // The title counts the anchor rows first, but the body lists the piles before the anchors,
        // as the positions compared below require.
        EXPECT_EQ(titoli.at(0), inglese ? "Wall with 1 rows of anchors and 2 rows of footing piles - Muro coronamento"
                                        : "Muro con 1 file di tiranti e 2 file di pali - Muro coronamento");
        const size_t pali = d.find(R(inglese ? "{\\i Row No. 1 - Pile}" : "{\\i Fila di pali n° 1 - Pali}"));
        const size_t micro = d.find(R(inglese ? "{\\i Row No. 2 - Micropile}" : "{\\i Fila di pali n° 2 - Micropali}"));
        const size_t tiranti = d.find(R(inglese ? "{\\i Row No. 1 - Anchors active}" : "{\\i Fila di tiranti n° 1 - Tiranti attivi}"));
        // These have to be fatal. A string that is not found gives npos, the largest size_t, so a
        // missing anchor row would still pass the comparisons of order that follow.
        ASSERT_NE(pali, std::string::npos);
        ASSERT_NE(micro, std::string::npos);
        ASSERT_NE(tiranti, std::string::npos);
        EXPECT_LT(pali, micro);
        EXPECT_LT(micro, tiranti);
        // Positions from the head: 0.5 m right, 0.5 m below.
        EXPECT_TRUE(Contiene(d, inglese ? "(positive to the right)\\tab 0.50\\tab m" : "(positiva verso destra)\\tab 0.50\\tab m"));
        EXPECT_TRUE(Contiene(d, inglese ? "(downwards positive)\\tab 0.50\\tab m" : "(positiva verso il basso)\\tab 0.50\\tab m"));
        // Comparing with !inglese checks two things at once: the Italian line is there in the
        // Italian document and is not left in the English one.
        EXPECT_EQ(Contiene(d, "Percentuale di armatura zona compressa"), !inglese);
        // Both reinforcement percentages in either language, the angles with their unit.
        EXPECT_EQ(Contiene(d, "Percentage of reinforcement in the compression zone\\tab "), inglese);
        EXPECT_TRUE(Contiene(d, inglese ? "\\par Angle on the front side\\tab " : "\\par Inclinazione esterna\\tab "));
        // An exact count, so an angle that lost its unit, or a degree sign added to another
        // quantity, makes the test fail.
        EXPECT_EQ(Conta(d, "\\tab °"), 3u);  // the two faces and the anchor row
    }
    // A pile row of a generic material is a row of piles, not of micropiles.
    m.Pali[1]->TipoPali = PALI_MATERIALE_GENERICO;
    // The second row was a micropile row in the loop above and is now of generic material. It is
    // written again from the same wall, so the change of wording comes from the kind of pile
    // alone.
    const std::string d = Documento([&](RelazioneVorn& r) { r.Muro(m); });
    EXPECT_TRUE(Contiene(d, "{\\i Fila di pali n° 2 - Pali}"));
    EXPECT_FALSE(Contiene(d, "Micropali"));
}

TEST_F(Capitoli_, SheetPileWallSectionByKind) {
    cParatia& p = Intervento<cParatia>(TIPO_PARATIA);
    struct Caso {
        int tipo;
        const char* titolo;
        const char* presente;
        const char* assente;
    };
    // Each kind prints its own section data: reinforcement percentage for concrete, tube diameter
    // for micropiles, ultimate moment for a generic material. Only the micropile kind changes the
    // word in the title.
    const Caso casi[] = {
        {PALI_CALCESTRUZZO, "Paratia di pali con 1 file di tiranti - Paratia", "Percentuale di armatura", "Diametro tubolare"},
        {PALI_MICROPALI, "Paratia di micropali con 1 file di tiranti - Paratia", "Diametro tubolare", "Percentuale"},
        {PALI_MATERIALE_GENERICO, "Paratia di pali con 1 file di tiranti - Paratia", "Momento ultimo sezione", "Rbk"},
    };
    for (const Caso& c : casi) {
        // The same wall is changed in place, so its anchor row and name stay as they are and the
        // title and section data are what can differ between cases.
        p.TipoPali = c.tipo;
        const std::string d = Documento([&](RelazioneVorn& r) { r.Paratia(p); });
        EXPECT_EQ(titoli.at(0), c.titolo);
        EXPECT_TRUE(Contiene(d, c.presente)) << c.tipo;
        EXPECT_FALSE(Contiene(d, c.assente)) << c.tipo;
        EXPECT_TRUE(Contiene(d, "{\\i Fila di tiranti n° 1 - Tiranti passivi}"));
    }
}

TEST_F(Capitoli_, GabionTotalHeightIsBenchesPlusFoundation) {
    const cGradone& g = Intervento<cGradone>(TIPO_GRADONE);
    // The heights, the number of benches and the alignment must be the same for both values; the
    // switch affects only the strength line.
    for (int utente : {0, 1}) {
        OpzioniAnalisi.ResistenzaInterventiUtente = utente;
        const std::string d = Documento([&](RelazioneVorn& r) { r.Gradonatura(g); });
        EXPECT_TRUE(Contiene(d, "\\par Altezza gradonatura\\tab 3.00\\tab m"));
        // The field AltezzaTotale holds 3.0 and is printed as the height of the benches. The total
        // in the document adds the foundation: 3.00 + 0.50 = 3.50 m.
        EXPECT_TRUE(Contiene(d, "\\par Altezza totale\\tab 3.50\\tab m"));
        EXPECT_TRUE(Contiene(d, "\\par Numero gradoni\\tab 3\\par"));
        EXPECT_TRUE(Contiene(d, "\\par Allineamento\\tab MONTE"));
        EXPECT_EQ(Contiene(d, "\\par Resistenza\\tab "), utente == 1);
    }
}

TEST_F(Capitoli_, InterventionChapterCountsTopLevelWorksAndEscapesNames) {
    Intervento<cMuro>(TIPO_MURO).ImpostaNome("Muro {A} #1");
    // The count is of the entries in Pendio: the wall's pile and anchor rows and the sheet pile
    // wall's anchors belong to their own work and do not raise it above 6.
    const std::string d = Documento([](RelazioneVorn& r) { r.Interventi(); });
    // The count keeps with the first work of the list it introduces.
    EXPECT_TRUE(Contiene(d, "{\\keepn Numero interventi inseriti 6}{\\keepn\\par}"));
    // The list of titles keeps the name as the user typed it, whereas the document holds it with
    // the braces escaped. The two checks therefore use different spellings of the same name.
    EXPECT_TRUE(ConTitolo("Muro con 1 file di tiranti e 2 file di pali - Muro {A} #1"));
    EXPECT_TRUE(Contiene(d, "Muro \\{A\\} #1"));
    Relazione.ModInterventi = 0;
    Documento([](RelazioneVorn& r) { r.Interventi(); });
    EXPECT_TRUE(titoli.empty());
}

// ---------------------------------------------------------------------------
// Seismic zone.

TEST_F(Capitoli_, SeismicZoneSiteBlockAndGridPoints) {
    // The four grid points around the site, its latitude, and the line expected for the points.
    struct Caso {
        int punti[4];
        double latitudine;
        const char* riga;  // null: no site block
    };
    // A point of -1 is left out together with its separator, and the separator follows every
    // printed point but the fourth. So 101, -1, 103, 104 gives "101 - 103 - 104", while with the
    // fourth missing the line ends in " - ". In the last row a latitude of 1.0 removes the whole
    // block though all the points are there.
    const Caso casi[] = {
        {{101, -1, 103, 104}, 44.2, "\\tab 101 - 103 - 104 \\par "},
        {{101, 102, 103, -1}, 44.2, "\\tab 101 - 102 - 103 - \\par "},
        {{101, 102, 103, 104}, 1.0, nullptr},
    };
    for (const Caso& c : casi) {
        std::copy(c.punti, c.punti + 4, Gelvoa.PuntiReticolo);
        Gelvoa.Latitudine = c.latitudine;
        const std::string d = Documento([](RelazioneVorn& r) { r.ZonaSismica(); });
        EXPECT_TRUE(ConTitolo("Dati zona sismica"));
        EXPECT_EQ(ConTitolo("Identificazione del sito"), c.riga != nullptr);
        if (c.riga) {
            EXPECT_TRUE(Contiene(d, c.riga)) << c.riga;
            EXPECT_TRUE(Contiene(d, "\\par Comune\\tab Forlì\\par Provincia\\tab Forlì-Cesena"));
        }
        // The parameter table follows "\par\par " in both cases; ag/g is a fraction.
        EXPECT_TRUE(Contiene(d, "Accelerazione al suolo\\cell\\qc a{\\sub g}/g\\cell\\qc [-]\\cell\\qc  \\cell\\qr 0.190\\cell"));
    }
}

TEST_F(Capitoli_, SeismicZoneFollowsTheActionOfTheDesignCode) {
    struct Caso {
        int codice;
        double ag, dm96;
        bool capitolo;
    };
    // Codes 1 and 2 decide on AgSLV, code 0 on the coefficient entered. The rows set the two
    // against each other: with 0.0 and 10.0 only code 0 writes the chapter, with 1.5 and 0.0 code
    // 2 writes it and code 0 does not.
    const Caso casi[] = {
        {2, 0.0, 10.0, false},
        {1, 0.0, 10.0, false},
        // Under the older code the coefficient entered is the action, whatever ag.
        {0, 0.0, 10.0, true},
        {0, 1.5, 0.0, false},
        {2, 1.5, 0.0, true},
    };
    for (const Caso& c : casi) {
        ContatoriLavoro.Normativa = c.codice;
        CoefficientiSismici.AgSLV = c.ag;
        OpzioniAnalisi.IntensitaSismicaDM96 = c.dm96;
        const std::string d = Documento([](RelazioneVorn& r) { r.ZonaSismica(); });
        EXPECT_EQ(ConTitolo("Dati zona sismica"), c.capitolo) << c.codice << " " << c.ag;
        if (c.capitolo && c.codice == 0) {
            // The vertical coefficient is half of the horizontal one: 10.00 gives 5.00.
            EXPECT_TRUE(Contiene(d, "Coefficiente sismico orizzontale (percento)\\tab 10.00"));
            EXPECT_TRUE(Contiene(d, "\\par Coefficiente sismico verticale (percento)\\tab 5.00"));
        }
    }
    // The English chapter under the older code ends with the factor of that code.
    ContatoriLavoro.Normativa = 0;
    // Both values are set again because the last row of the cases left the code at 2 and the
    // coefficient at zero, which would give no chapter here.
    OpzioniAnalisi.IntensitaSismicaDM96 = 10.0;
    CoefficientiParzialiSismici[CP_SICUREZZA_DM88] = 1.25;
    const std::string d = Documento([](RelazioneVorn& r) { r.ZonaSismica(); }, true);
    EXPECT_TRUE(Contiene(d, "Horizontal earthquake intensity coefficient (percent)\\tab 10.00"
                            "\\par Vertical earthquake intensity coefficient (percent)\\tab 5.00"));
    EXPECT_TRUE(Contiene(d, "\\par \\par Required factor of safety\\tab 1.25"));
    EXPECT_FALSE(Contiene(d, "Peak ground acceleration"));
}

TEST_F(Capitoli_, EnglishRequiredFactorIsTheOneOfTheCaseAnalysed) {
    // Three different values, so the number in the document tells which set and which case it was
    // taken from.
    CoefficientiParzialiSismici[CP_SICUREZZA_FRONTE_SCAVO] = 1.2;
    CoefficientiParzialiSismici[CP_SICUREZZA_PENDIO_NATURALE] = 1.1;
    CoefficientiParzialiStatici[CP_SICUREZZA_PENDIO_NATURALE] = 1.05;
    struct Caso {
        int pc, a2m2;
        double beta;
        std::vector<const char*> righe;
    };
    // The first field is the natural slope, the second the excavation front. One alone gives a
    // line without a label, both together give two labelled lines, 1.10 and 1.20. With a
    // coefficient of 0.0 the natural slope takes its factor from the static set, 1.05 and not
    // 1.10.
    const Caso casi[] = {
        {1, 0, 0.28, {"\\par Required factor of safety\\tab 1.10"}},
        {0, 1, 0.28, {"\\par Required factor of safety\\tab 1.20"}},
        {1, 1, 0.28, {"\\par Required factor of safety (natural slope)\\tab 1.10",
                      "\\par Required factor of safety (excavation front)\\tab 1.20"}},
        // No horizontal action: the static set.
        {1, 0, 0.0, {"\\par Required factor of safety\\tab 1.05"}},
    };
    for (const Caso& c : casi) {
        OpzioniCalcolo.CasoPC = c.pc;
        OpzioniCalcolo.CasoA2M2 = c.a2m2;
        CoefficientiSismici.BetaPendioSLV = c.beta;
        const std::string d = Documento([](RelazioneVorn& r) { r.ZonaSismica(); }, true);
        EXPECT_TRUE(ConTitolo("Earthquake"));
        for (const char* p : c.righe) EXPECT_TRUE(Contiene(d, p)) << p;
    }
}

// ---------------------------------------------------------------------------
// Method description.

TEST_F(Capitoli_, MethodSectionsFollowTheSelectionAndTheRockCriterion) {
    struct Caso {
        std::vector<int> metodi;
        int criterio;
        bool rocce;
        std::vector<std::string> titoli;
    };
    // The titles are compared as a whole list, so one too many or out of order fails. The list {6,
    // 1, 3} only sets switches, so its order is lost: the sections are expected as Bishop, Janbu,
    // Spencer. Method 9 adds no title of its own, which leaves the rock criterion visible alone.
    const Caso casi[] = {
        {{9}, 2, true, {"Descrizione metodo di calcolo", "Criterio di rottura di BARTON (giunti di discontinuità)"}},
        {{9}, 0, true, {"Descrizione metodo di calcolo", "Criterio di rottura di HOEK-BROWN", "Criterio di Hoek-Brown lineare"}},
        {{6, 1, 3}, 1, true,
         {"Descrizione metodo di calcolo", "Metodo di Bishop", "Metodo di Janbu (completo)", "Metodo di Spencer",
          "Criterio di rottura di HOEK-BROWN", "Criterio di Hoek-Brown non-lineare"}},
        // Last: the rock strata become soil.
        {{9}, 0, false, {"Descrizione metodo di calcolo"}},
    };
    for (const Caso& c : casi) {
        for (int m = 0; m < 10; ++m) MetodiStampa[m] = 0;
        for (int m : c.metodi) MetodiStampa[m] = 1;
        OpzioniAnalisi.CriterioRocce = c.criterio;
        // Strata whose soil index is 3 or more are the rocks. Giving them the first soil leaves no
        // rock in the profile, so the criterion's titles must go although CriterioRocce is still
        // set. The strata are not put back, and a row after this one would find no rock either.
        if (!c.rocce)
            for (int i = 0; i < Pendio.NumeroStrati; ++i)
                if (Pendio.Strati[i].IndiceTerreno >= 3) Pendio.Strati[i].AssegnaTerreno(&Terreni[0], 0);
        const std::string d = Documento([](RelazioneVorn& r) { r.DescrizioneMetodo(); });
        EXPECT_EQ(titoli, c.titoli);
        EXPECT_TRUE(Contiene(d, "\\par {\\b {\\f1 D}E}\\tab variazione delle forze normali sulla striscia"));
        if (MetodiStampa[3]) {
            EXPECT_TRUE(Contiene(d, "(E{\\sub a} - E{\\sub b}) + {\\f1 S}{\\sub i} (W{\\sub i} - {\\f1 D}X{\\sub i})tan{\\f1 a}{\\sub i}"));
        }
    }
    // The method switches are as the last case left them, so only the theory switch can be what
    // empties the list.
    Relazione.ModRichiamiTeorici = 0;
    Documento([](RelazioneVorn& r) { r.DescrizioneMetodo(); });
    EXPECT_TRUE(titoli.empty());
}

// Formulas each method's section must hold, as the document holds them.
TEST_F(Capitoli_, MethodSectionsHoldTheirFormulas) {
    struct Caso {
        int metodo;
        std::vector<std::string> formule;
    };
    // The summation over the slices that starts many of the terms below, kept in one place so that
    // the formulas stay readable.
    const std::string S = "{\\f1 S}{\\sub i} ";
    const Caso casi[] = {
        {2, {"N{\\sub i} = [W{\\sub i} - (c{\\sub i} l{\\sub i} - u{\\sub i} l{\\sub i} tg{\\f1 f}{\\sub i}) "
             "sin{\\f1 a}{\\sub i} / F] / m{\\sub i}"}},
        {4,
         {"M{\\sub 31} C{\\sub 1} + M{\\sub 32} C{\\sub 2} + M{\\sub 33} C{\\sub 3} = V{\\sub 3}",
          "M{\\sub 11} = (1 - K{\\sub y}) " + S + "W{\\sub i} cos{\\f1 a}{\\sub i} (cos{\\f1 a}{\\sub i} tg{\\f1 f}{\\sub i} / F - "
          "sin{\\f1 a}{\\sub i})",
          "M{\\sub 12} = " + S + "f{\\sub i} b{\\sub i} (tg{\\f1 f}{\\sub i} / F - tg{\\f1 a}{\\sub i})",
          "M{\\sub 13} = " + S + "c{\\sub i} b{\\sub i} / F",
          "V{\\sub 1} = K{\\sub x} " + S + "W{\\sub i} + X + " + S + "u{\\sub i} b{\\sub i} tg{\\f1 f}{\\sub i} / F",
          "M{\\sub 22} = " + S + "f{\\sub i} b{\\sub i} (1 + tg{\\f1 a}{\\sub i} tg{\\f1 f}{\\sub i} / F)",
          "M{\\sub 23} = " + S + "c{\\sub i} b{\\sub i} tg{\\f1 a}{\\sub i} / F",
          "V{\\sub 2} = (1 - K{\\sub y}) " + S + "W{\\sub i} + Z + ",
          "M{\\sub 33} = " + S + "c{\\sub i} b{\\sub i} (x{\\sub ci} tg{\\f1 a}{\\sub i} + y{\\sub ci}) / F",
          "V{\\sub 3} = " + S + "W{\\sub i} [(1 - K{\\sub y}) x{\\sub cgi} + K{\\sub x} y{\\sub cgi}] + X y{\\sub x} + "
          "Z x{\\sub y} + ",
          "F = F{\\sub f} + (1 - C{\\sub 3f}) / (C{\\sub 3f} - C{\\sub 3i}) (F{\\sub f} - F{\\sub i})"}},
        // The integral's limits in the legend's characters, the formula not
        // justified by its alignment.
        {5, {"{\\f1 ò}{\\f17\\cf17\\fs"}},
        {6, {"{\\f1 S}{\\sub i} {\\f1 D}Z{\\sub i} = 0; {\\f1 S}{\\sub i} {\\f1 D}Z{\\sub i} cos({\\f1 a}{\\sub i} - "
             "{\\f1 q}) = 0"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.metodo);
        // Turns on the one method under test and turns off the rest, so a formula found in the
        // document must come from that method's section.
        for (int m = 0; m < 10; ++m) MetodiStampa[m] = m == c.metodo;
        // The same strings are looked for in both languages, since the formulas hold symbols and
        // no words.
        for (bool inglese : {false, true}) {
            const std::string d = Documento([](RelazioneVorn& r) { r.DescrizioneMetodo(); }, inglese);
            for (const std::string& f : c.formule) EXPECT_TRUE(Contiene(d, f)) << f;
        }
    }
}

// Every method's section writes its numbers with a decimal point, as the
// rest of the report does, in Italian too (Janbu's correction factor among
// them).
TEST_F(Capitoli_, MethodSectionsWriteDecimalPoints) {
    // All the methods are on, so one document in each language covers every section.
    for (int m = 0; m < 10; ++m) MetodiStampa[m] = 1;
    const std::regex virgola("[0-9],[0-9]");
    for (bool inglese : {false, true}) {
        SCOPED_TRACE(inglese);
        const std::string d = Documento([](RelazioneVorn& r) { r.DescrizioneMetodo(); }, inglese);
        std::smatch trovata;
        // The match is read only in the failing branch, when the search has filled it. The message
        // shows 160 characters from 80 before the comma: a match at 200 prints from 120, one at 50
        // from the start of the text, as the subtraction would otherwise wrap below zero.
        EXPECT_FALSE(std::regex_search(d, trovata, virgola)) << d.substr(trovata.position(0) > 80 ? trovata.position(0) - 80 : 0, 160);
        EXPECT_TRUE(Contiene(d, "f{\\sub 0} = 1 + b{\\sub 1} (d/L - 1.4 (d/L){\\super 2})"));
        EXPECT_TRUE(Contiene(d, inglese ? "b{\\sub 1} = 0.69 with cohesion alone, 0.31 with friction alone, 0.50 with"
                                        : "b{\\sub 1} = 0.69 con la sola coesione, 0.31 con il solo attrito, 0.50 con"));
    }
}

TEST_F(Capitoli_, EnglishRockTitlesAreOfTheNoNumberStyle) {
    MetodiStampa[0] = 1;
    OpzioniAnalisi.CriterioRocce = 1;
    Documento([](RelazioneVorn& r) { r.DescrizioneMetodo(); }, true);
    // Fatal, because the levels checked next mean something only when each one stands beside the
    // title expected at its index.
    ASSERT_EQ(titoli, (std::vector<std::string>{"Description of the calculation method", "Fellenius Method",
                                                 "HOEK-BROWN failure criterion", "Non-linear Hoek-Brown criterion"}));
    EXPECT_EQ(livelli, (std::vector<int>{0, 1, -1, -1}));
}

// ---------------------------------------------------------------------------
// Whole reports read back by LibreOffice.

namespace {

// One whole report: its file name, the settings it is written with, and what its text must and
// must not contain once converted.
struct Variante {
    const char* nome;
    bool inglese;
    int codice;    // design code
    int colonne;   // table layout
    int criterio;  // rock criterion
    std::vector<const char*> righe;     // in the extracted text, in this order
    std::vector<const char*> assenti;
};

}  // namespace

// Without the word processor the whole reports cannot be read back: the
// test fails, as every check whose reader is missing does, whatever CI
// says; only VORN_LETTORI_FACOLTATIVI makes it skip.
TEST(LettoreRelazioni, AMissingWordProcessorFailsTheTestUnlessTheReadersAreOptional) {
    // Keeps a copy of the value, because the pointer from getenv may no longer hold after setenv.
    // An empty optional means the variable was not set, which is not the same as set to an empty
    // string.
    auto salva = [](const char* nome) {
        const char* v = std::getenv(nome);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    // A variable that was not set is removed again instead of being left empty, so later tests
    // find the environment as it was.
    auto rimetti = [](const char* nome, const std::optional<std::string>& v) {
        if (v) ::setenv(nome, v->c_str(), 1);
        else ::unsetenv(nome);
    };
    // All three are read before the first change. From here to the restoring lines the checks are
    // non-fatal, so a failure among them does not leave the process with a false PATH.
    const auto percorso = salva("PATH"), facoltativi = salva("VORN_LETTORI_FACOLTATIVI"), ci = salva("CI");
    ::setenv("PATH", "/nessuna/cartella", 1);
    ::unsetenv("VORN_LETTORI_FACOLTATIVI");
    for (const char* valore : {"", "true"}) {
        ::setenv("CI", valore, 1);
        // The inner EXPECT_FALSE passes, as the function returns false; the failure captured is
        // the one reported inside the function. The macro wants exactly one non-fatal failure
        // containing this text, and it keeps that failure from counting against the test.
        EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(LibreOfficePresente()), "is not installed");
    }
    ::setenv("VORN_LETTORI_FACOLTATIVI", "1", 1);
    // With the readers declared optional the function still returns false but reports no failure,
    // and a caller can then skip.
    EXPECT_FALSE(LibreOfficePresente());
    rimetti("PATH", percorso);
    rimetti("VORN_LETTORI_FACOLTATIVI", facoltativi);
    rimetti("CI", ci);
    // When the caller's own environment makes the readers optional, the word processor may really
    // be absent, so its presence is required only otherwise. The check also shows that PATH is
    // looked up again on each call.
    if (!facoltativi) {
        EXPECT_TRUE(LibreOfficePresente()) << "the readers are found again";
    }
}

TEST_F(Capitoli_, WholeReportsConvertAndReadAsWritten) {
    if (!LibreOfficePresente()) {
        GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    }
    // Between them the four documents take in both languages, both layouts, the three design codes
    // and the three rock criteria. The strings are those of the laid-out text, without markup, so
    // a table row reads as words with a space between them. The absent ones are mostly the terms
    // of the other language, code or criterion.
    const std::vector<Variante> varianti = {
        {"capitoli_it_ntc2018_tabelle", false, 2, 1, 0,
         {"Descrizione metodo di calcolo", "Metodo di Fellenius", "Metodo di Maksimovic", "Criterio di rottura di HOEK-BROWN",
          "Dati", "Descrizione terreno", "n° Descrizione", "1 Terreno 1", "3 Sabbia #2", "Descrizione rocce",
          "4 Roccia Hoek-Brown", "Profilo del piano campagna", "Descrizione stratigrafia", "Descrizione falda",
          "Livello di falda", "Linea piezometrica", "Carichi sul profilo", "Carichi distribuiti", "Variabile 0.30",
          "Carichi concentrati", "Serbatoio Permanente --", "Interventi inseriti", "Numero interventi inseriti 6",
          "Terra rinforzata - Terra rinforzata", "Tiro applicato (per tirante)", "Resistenza trazione (per tirante)",
          "Resistenza taglio (per tirante)", "Muro con 1 file di tiranti e 2 file di pali - Muro coronamento",
          "Fila di pali n° 1 - Pali", "Fila di pali n° 2 - Micropali", "Fila di tiranti n° 1 - Tiranti attivi",
          "Paratia di pali con 1 file di tiranti - Paratia", "Gradonatura - Gradoni", "Altezza totale 3.50 m",
          "Dati zona sismica", "Identificazione del sito", "Forlì", "16789 - 16790 - 17011 - 17012",
          "Costruzioni con livelli di prestazioni ordinari", "II - Normali affollamenti", "Accelerazione al suolo",
          "Pendio naturale", "Dati normativa"},
         {"Terreno 2", "Micropali con"}},
        {"capitoli_en_ntc2018_tabelle", true, 2, 1, 2,
         {"Description of the calculation method", "BARTON failure criterion", "Data", "Soil description",
          "N. Description", "3 Sabbia #2", "Rock description", "5 Roccia Barton", "Earth profile",
          "Water level description", "Piezometric line", "Loads on the earth profile", "Variable", "Permanent",
          "Stabilizing works", "Reinforced earth - Terra rinforzata", "Anchors - Tirante attivo",
          "Applied tension (for each anchor)", "Tensile strength (for each anchor)", "Wall with 1 rows of anchors and 2 rows of footing piles",
          "Sheet pile wall with 1 anchor rows - Paratia", "Grading - Gradoni", "Total height 3.50 m", "Earthquake",
          "Site identification", "Municipality Forlì", "Class of use II - Normal crowding", "Peak ground acceleration",
          "Natural slope", "Horizontal earthquake intensity coefficient (percent)", "Required factor of safety"},
         {"HOEK-BROWN", "Identificazione del sito", "Variabile", "Permanente", "Descrizione"}},
        {"capitoli_it_dm88_tabulazioni", false, 0, 0, 2,
         {"Descrizione metodo di calcolo", "Criterio di rottura di BARTON", "Dati", "Descrizione terreno",
          "Nr. Descrizione", "1 Terreno 1", "3 Sabbia #2", "Descrizione rocce", "Descrizione stratigrafia",
          "Coordinate dei vertici dello strato n° 1", "Interventi inseriti", "Dati zona sismica",
          "Coefficiente sismico orizzontale (percento) 10.00"},
         {"Identificazione del sito", "Accelerazione al suolo"}},
        {"capitoli_en_ntc2008_tabulazioni", true, 1, 0, 1,
         {"Description of the calculation method", "Non-linear Hoek-Brown criterion", "Data", "Soil description",
          "Stabilizing works", "Earthquake", "Required factor of safety"},
         {"BARTON"}},
    };
    const fs::path uscita = CartellaBuild() / "capitoli_documenti";
    std::error_code ec;
    // Empties the folder first, so a PDF from an earlier run cannot stand in for one that was not
    // produced now. The error code keeps a failed removal from throwing; creating the folder does
    // throw if it fails.
    fs::remove_all(uscita, ec);
    fs::create_directories(uscita);
    std::vector<fs::path> documenti;
    std::vector<std::vector<std::string>> titoliScritti;
    for (const Variante& v : varianti) {
        ContatoriLavoro.Normativa = v.codice;
        // The format is rebuilt for each report, so the layout set for one does not pass to the
        // next.
        OpzFormato = cOpzFormato();
        OpzFormato.CaricaPredefiniti();
        OpzFormato.FormatoColonne = v.colonne;
        OpzioniAnalisi.CriterioRocce = v.criterio;
        for (int m = 0; m < 10; ++m) MetodiStampa[m] = 1;
        const fs::path p = uscita / (std::string(v.nome) + ".rtf");
        bool ok = false;
        RelazioneVorn r(&ok, p.string(), "Vorn", v.inglese, 0);
        ASSERT_TRUE(ok);
        // Writes the complete report, so the file is read straight after it, without the closing
        // brace and Chiudi that Documento needs for a single chapter.
        ASSERT_TRUE(r.Scrivi());
        EsigiRtfValido(LeggiFile(p));
        documenti.push_back(p);
        // Copied here because the writer is destroyed at the end of each pass. The list stays in
        // step with the variants, as an assertion that fails in the loop leaves the test.
        titoliScritti.push_back(r.Titoli);
    }
    // One conversion for all the documents, which is why they are written in a first loop and read
    // in a second. On failure the log of the converter is printed.
    ASSERT_TRUE(ConvertiInPdf(documenti, uscita)) << LeggiFile(uscita / "soffice.log");
    for (size_t n = 0; n < varianti.size(); ++n) {
        const Variante& v = varianti[n];
        SCOPED_TRACE(v.nome);
        const std::string t = TestoImpaginato(uscita / (std::string(v.nome) + ".pdf"));
        // Checks the expected lines, in their order, together with the titles the writer recorded
        // for this same report, so a title written but lost in the layout is noticed.
        EsigiTestoDocumento(t, std::vector<std::string>(v.righe.begin(), v.righe.end()), titoliScritti[n]);
        // Searched in the whole text of the document, so the string must not occur anywhere, not
        // even inside a longer phrase.
        for (const char* a : v.assenti) EXPECT_EQ(t.find(a), std::string::npos) << a;
        EXPECT_TRUE(PrimaPagina(uscita, v.nome));
    }
    // Checked once at the end: none of the four reports, nor the loading of the project, may have
    // raised a message to the user.
    EXPECT_EQ(messaggi.Numero(), 0u);
}
