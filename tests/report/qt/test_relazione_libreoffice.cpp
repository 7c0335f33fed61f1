// The reports read by a real word processor: LibreOffice converts the
// Italian and English reports of the shared project, a report with one
// figure rendered through the image canvas, and the seismic-data document,
// all in one start; the text of the PDFs holds what the documents say, and
// the picture is a JPEG of its own pixel size. The documents, their PDFs,
// texts and page pictures stay in the build folder
// ("relazione_documenti").
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "../ControlloRtf.h"
#include "ApplicazioneProva.h"
#include "FigureQt.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "ProgettoRelazione.h"
#include "Relazionevorn.h"
#include "U_frel.h"
#include "U_gelvoa.h"
#include "Ze_stream.h"

namespace fs = std::filesystem;
using namespace controllo_rtf;

namespace {

// Each entry serves twice: copied into DatiGenerali.Campo(i) before writing, then searched for
// unchanged in the converted text, so the order here is that of the fields. Braces and the
// backslash are RTF's own control characters: "Rossi }}} fine" comes back whole only if the writer
// escapes them, since a bare } would close a group. The accented letters test the encoding in the
// same way.
const char* const Dati[NUMERO_DATI_GENERALI] = {"Consolidamento versante Nord", "Rossi }}} fine", "Forlì",
                                                "Ing. Città", "Geom. {Bianchi}", "Impresa \\ Verdi"};

// Writes one report from the global project data and OpzFormato as they stand at the call, so
// callers set both beforehand. The figure source is only borrowed and must outlive the call; null
// gives a report without the added figure. The path comes back even when a check fails, so a
// broken document shows up again at the conversion.
fs::path Scrivi(const fs::path& cartella, const std::string& nome, bool inglese, SorgenteFigure* figure) {
    bool ok = false;
    const fs::path p = cartella / nome;
    RelazioneVorn r(&ok, p.string(), "Vorn", inglese, 0);
    // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which does not compile
    // in a function that returns a path.
    EXPECT_TRUE(ok);
    if (figure) {
        // The source has to be attached before Figura is called on the next line, because the
        // picture is drawn through it.
        r.Figure = figure;
        r.Figura(VISTA_PROFILO, "Profilo", -1);
    }
    // The file is read back just below while r is still alive, so the check sees what Scrivi
    // itself has put on disk, not what a destructor might add.
    EXPECT_TRUE(r.Scrivi());
    EsigiRtfValido(LeggiFile(p));
    return p;
}

}  // namespace

// Checks the image canvas alone, without LibreOffice: the bytes it returns are decoded again by
// Qt, so size and colours are judged on the finished JPEG and not on the canvas's own word.
TEST(ImmagineCanvas, JpegIntoMemory) {
    AssicuraApplicazione();
    FigureCanvas f;
    std::vector<uint8_t> jpeg;
    int w = 0, h = 0;
    ASSERT_TRUE(f.ImmagineVista(0, -1, jpeg, w, h));
    // Fatal, because the next two checks index into the vector: an empty one would be read out of
    // bounds.
    ASSERT_GT(jpeg.size(), 4u);
    // FF D8 is the start-of-image marker that opens every JPEG stream.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    QImage letta;
    ASSERT_TRUE(letta.loadFromData(jpeg.data(), static_cast<int>(jpeg.size()), "JPEG"));
    // The size comes from the decoded picture, not from w and h. The same 400 by 300 is looked for
    // again in the PDF of the report with a figure.
    EXPECT_EQ(letta.width(), 400);
    EXPECT_EQ(letta.height(), 300);
    // Red where the line runs, white far from it.
    EXPECT_GT(qRed(letta.pixel(10, 289)), 180);
    // Green tells the two colours apart, since red is high in both pure red and white. The
    // thresholds 180 and 200 stand below the full 255 because JPEG is lossy and shifts the values
    // slightly. Row 290 is near the bottom edge, the last row being 299.
    EXPECT_GT(qGreen(letta.pixel(390, 290)), 200);
}

// Works through global state: the project values are set first, every document is then written
// with the layout in force at its call, and only when all are on disk does one conversion produce
// the texts, PDFs and pictures that the searches read. A new document has to join the list before
// the conversion.
TEST(RelazioneLibreOffice, ReportsOfTheSharedProjectReadBack) {
    AssicuraApplicazione();
    // The skip leaves the test here, before any global is changed or any folder emptied.
    if (!LibreOfficePresente()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    ProgettoEsempio progetto;
    for (int i = 0; i < NUMERO_DATI_GENERALI; ++i)
        CopiaTestoCampo(DatiGenerali.Campo(i), DIMENSIONE_DATO_GENERALE, Dati[i]);
    ContatoriLavoro.Normativa = 2;
    // Four different numbers, so that a table printing one coefficient in place of another leaves
    // one of them missing from the text. Each is searched for as written here: 1.31 and 1.07 for
    // the actions, 1.26 and 1.11 for the soil parameters.
    CoefficientiParzialiStatici[CP_GAMMA_Q_SFAVOREVOLE] = 1.31;
    CoefficientiParzialiSismici[CP_GAMMA_Q_SFAVOREVOLE] = 1.07;
    CoefficientiParzialiStatici[CP_GAMMA_COESIONE] = 1.26;
    CoefficientiParzialiSismici[CP_GAMMA_COESIONE] = 1.11;
    OpzFormato = cOpzFormato();
    OpzFormato.CaricaPredefiniti();
    // These values feed the seismic-data document, where they are looked for as printed: the
    // latitude 44.2 as "44.200000", the factor 2.4 as "2.40".
    Gelvoa.Latitudine = 44.2;
    Gelvoa.Longitudine = 12.04;
    Gelvoa.VitaRiferimento = 75;
    // sizeof gives the field's capacity only as long as Comune is an array; were it to become a
    // pointer, this would pass the pointer's size.
    CopiaTestoCampo(Gelvoa.Comune, sizeof Gelvoa.Comune, "Forlì");
    CoefficientiSismici.AgSLV = 1.5;
    CoefficientiSismici.F0SLV = 2.4;

    const fs::path uscita = CartellaBuild() / "relazione_documenti";
    std::error_code ec;
    // Emptied first, or pictures and texts left by an earlier run could satisfy the checks below.
    // A failed removal is swallowed by ec, while a failed creation on the next line throws and
    // ends the test.
    fs::remove_all(uscita, ec);
    fs::create_directories(uscita);
    FigureCanvas figure;
    // The braces evaluate their calls from left to right, so the three files are written in this
    // order, all with the predefined layout set above. Only the third receives the canvas.
    std::vector<fs::path> documenti = {Scrivi(uscita, "relazione_it.rtf", false, nullptr),
                                       Scrivi(uscita, "relazione_en.rtf", true, nullptr),
                                       Scrivi(uscita, "relazione_figura.rtf", false, &figure)};
    // Changed only now, after the first three reports, because the format is read while a document
    // is being written. Zero selects the tabbed layout for this one report, and the next statement
    // after it puts the defaults back.
    OpzFormato.FormatoColonne = 0;
    documenti.push_back(Scrivi(uscita, "relazione_tabulazioni.rtf", false, nullptr));
    OpzFormato = cOpzFormato();
    {
        cOpzFormato stili;
        stili.CaricaPredefiniti();
        bool ok = false;
        // This document takes its styles from the local stili and not from the global OpzFormato,
        // which has just been reset. The block ends the life of s before LibreOffice opens the
        // file.
        RelazioneVorn s(&ok, (uscita / "relsismica.rtf").string(), "Vorn", false, 1, stili);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(s.ScriviDatiSismici());
        EsigiRtfValido(LeggiFile(uscita / "relsismica.rtf"));
        documenti.push_back(uscita / "relsismica.rtf");
    }
    // Fatal, since everything below reads files this step leaves in the folder. The log is added
    // to the message because the converter's own complaint is there.
    ASSERT_TRUE(ConvertiInPdf(documenti, uscita)) << LeggiFile(uscita / "soffice.log");

    // The text with every run of blanks and line ends as one blank: a cell
    // that wraps in its narrow column reads as one line.
    auto testo = [&](const char* nome) {
        // A blank is added only after a character that is not one, so "Resistenza non\n   drenata"
        // becomes "Resistenza non drenata"; leading blanks vanish and at most one stays at the
        // end. Comparing single bytes is harmless to UTF-8, whose multi-byte characters hold no
        // byte below 0x80.
        std::string r;
        for (char c : LeggiFile(uscita / (std::string(nome) + ".txt"))) {
            const bool spazio = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
            if (!spazio) r += c;
            else if (!r.empty() && r.back() != ' ') r += ' ';
        }
        return r;
    };
    const std::string it = testo("relazione_it");
    // The names are searched for without any escapes, so a backslash or brace doubled, lost or
    // left with its escape in the printed page fails here.
    for (int i = 0; i < NUMERO_DATI_GENERALI; ++i) EXPECT_NE(it.find(Dati[i]), std::string::npos) << Dati[i];
    for (const char* p : {"Progetto:", "Ditta:", "Comune:", "Progettista:", "Direttore dei Lavori:", "Impresa:",
                          "Normative di riferimento", "Dati normativa", "la stabilità dei pendii",
                          "Circolare nr. 7 del 21/01/2019", "Coefficienti parziali per le azioni", "A2 Statico",
                          "1.31", "1.07", "Coefficienti parziali per i parametri geotecnici", "M2 Sismico", "1.26",
                          "1.11", "Peso dell'unità di volume", "γ", "φ", "Gfav", "Pendio naturale", "Kavro * Vorn",
                          "Relazione di calcolo"})
        EXPECT_NE(it.find(p), std::string::npos) << p;
    EXPECT_EQ(it.find("\xEF\xBF\xBD"), std::string::npos);  // no replacement character

    const std::string en = testo("relazione_en");
    for (int i = 0; i < NUMERO_DATI_GENERALI; ++i) EXPECT_NE(en.find(Dati[i]), std::string::npos) << Dati[i];
    for (const char* p : {"Project:", "Company:", "Town:", "Designer:", "Director of works:", "Firm:",
                          "Italian Reference regulations", "Regulation", "Technical rules for buildings 17/01/2018",
                          "«Technical rules for buildings»", "Partial factors for actions", "A2 with", "1.31",
                          "1.07", "Partial coefficients for the soil parameters", "M2 no", "1.26", "1.11",
                          "Required safety factor", "γ", "Calculation report"})
        EXPECT_NE(en.find(p), std::string::npos) << p;

    // The tabbed report is searched for headings and numbers of the same tables, to show that the
    // other layout loses none of them.
    const std::string tab = testo("relazione_tabulazioni");
    for (const char* p : {"Permanenti", "Sfavorevole", "1.31", "Resistenza non drenata", "1.11", "Fronte di scavo"})
        EXPECT_NE(tab.find(p), std::string::npos) << p;

    const std::string fig = testo("relazione_figura");
    // "Profilo" is the caption given in the helper above; the number 1 is the one the report
    // assigns to its first figure.
    EXPECT_NE(fig.find("Fig. 1 - Profilo"), std::string::npos);
    const std::string immagini = Uscita("pdfimages -list '" + (uscita / "relazione_figura.pdf").string() + "'");
    EXPECT_NE(immagini.find("jpeg"), std::string::npos) << immagini;
    // pdfimages lists width and height in padded columns. The blanks at both ends keep 1400 or
    // 3000 from matching, and the exact pair shows that the picture was embedded without being
    // resampled.
    EXPECT_NE(immagini.find(" 400   300 "), std::string::npos) << immagini;
    // The counter-check: the same report without the canvas holds no JPEG, so the one found above
    // does come from the figure.
    EXPECT_EQ(Uscita("pdfimages -list '" + (uscita / "relazione_it.pdf").string() + "'").find("jpeg"),
              std::string::npos);

    const std::string sis = testo("relsismica");
    for (const char* p : {"ATTENZIONE!", "Esportazione dati", "Comune", "Forlì", "44.200000", "CU", "1.50", "712",
                          "Tipo di spettro", "SLV", "0.15", "2.40", "Il calcolo", "Livelli di sicurezza"}) {
        // The one phrase of the list that must be absent. It is wrapped in std::string because ==
        // between two char pointers would compare addresses and not letters.
        if (std::string(p) == "Il calcolo") EXPECT_EQ(sis.find(p), std::string::npos);
        else EXPECT_NE(sis.find(p), std::string::npos) << p;
    }
    // Every document has its page pictures.
    for (const auto& d : documenti) EXPECT_TRUE(fs::exists(uscita / (d.stem().string() + "-1.png"))) << d;
}

// The legends of the data chapter as LibreOffice prints them, in each
// language, with the analysis in effective and in total stresses and the
// tables as tables and in tab stops: the soils' legend names the strength
// parameters the table prints and not the others; the loads' legend says
// in a sentence what the intensities are. On the report project, with its
// rocks by Hoek-Brown and by Barton and its distributed and concentrated
// loads, the rocks' legend names every column the table prints, the unit
// weights too, and the loads' legend each column of both tables: the two
// values of a cell of P_i and P_f, and the concentrated load's Y. The
// documents and their page pictures stay in the build folder
// ("relazione_legende_dati").
TEST(RelazioneLibreOffice, TheDataLegendsNameThePrintedColumnsAndReadAsSentences) {
    AssicuraApplicazione();
    if (!LibreOfficePresente()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    ProgettoEsempio progetto;
    // The data chapter alone (a project read brings its own choices).
    auto capitoli = [] {
        cRelazione& opz = Relazione;
        opz.ModDatiGenerali = opz.ModNormative = opz.ModRichiamiTeorici = opz.ModFalda = opz.ModInterventi = 0;
        opz.ModSuperfici = opz.ModForze = opz.QuadroRiassuntivo = opz.ModSpostamenti = 0;
        opz.ModStratigrafia = opz.ModCarichi = 1;
    };
    // Called here for the example project and again after the report project is loaded, since that
    // load replaces the choices made here.
    capitoli();
    struct Caso {
        bool inglese;
        int totali, colonne;
        std::string nome;
    };
    // Four of the eight combinations, chosen so that each pair of settings meets once: both
    // languages see both stress analyses and both layouts, and each analysis is seen in both
    // layouts. The name is the file's stem, used again to find its PDF.
    const Caso casi[] = {{false, 0, 1, "it_efficaci"}, {true, 1, 1, "en_totali"}, {false, 1, 0, "it_totali"},
                         {true, 0, 0, "en_efficaci"}};
    const fs::path uscita = CartellaBuild() / "relazione_legende_dati";
    std::error_code ec;
    fs::remove_all(uscita, ec);
    fs::create_directories(uscita);
    std::vector<fs::path> documenti;
    // A document with the styles the report command starts from, its lists
    // as tables or in tab stops.
    auto scrivi = [&](const std::string& nome, bool inglese, int colonne) {
        // Starts from fresh options each time, so the layout of the previous document cannot carry
        // over into this one.
        OpzFormato = cOpzFormato();
        OpzFormato.CaricaPredefiniti();
        OpzFormato.FormatoColonne = colonne;
        documenti.push_back(Scrivi(uscita, nome + ".rtf", inglese, nullptr));
    };
    for (const Caso& c : casi) {
        // Set before the call, because the report reads the analysis type while it is written.
        OpzioniAnalisi.TipoAnalisiTerreni = c.totali;
        scrivi(c.nome, c.inglese, c.colonne);
    }
    // The report project: its rocks by each criterion, in each language
    // and layout.
    struct CasoRocce {
        bool inglese;
        int criterio, colonne;
        std::string nome;
    };
    // Criteria 0 and 1 are both expected to print the Hoek-Brown columns, and 2 Barton's.
    // Hoek-Brown is read here in tables and Barton in tab stops, each in both languages.
    const CasoRocce rocce[] = {{true, 0, 1, "en_hoek_brown"}, {false, 2, 0, "it_barton"}, {false, 1, 1, "it_hoek_brown"},
                               {true, 2, 0, "en_barton"}};
    OpzioniAnalisi.TipoAnalisiTerreni = 0;
    // Loaded only after the four documents above are written, as they describe the example
    // project. Fatal, because without this project the rock and load tables to check would not be
    // there.
    ASSERT_TRUE(CaricaProgettoRelazione()) << PercorsoProgettoRelazione();
    capitoli();
    for (const CasoRocce& c : rocce) {
        OpzioniAnalisi.CriterioRocce = c.criterio;
        scrivi(c.nome, c.inglese, c.colonne);
    }
    // The globals go back to their defaults before the first fatal check that follows, so a failed
    // conversion does not leave this test's chapters and layout to the next one.
    OpzFormato = cOpzFormato();
    Relazione = cRelazione();
    ASSERT_TRUE(ConvertiInPdf(documenti, uscita)) << LeggiFile(uscita / "soffice.log");
    for (const CasoRocce& c : rocce) {
        SCOPED_TRACE(c.nome);
        const std::string t = TestoImpaginato(uscita / (c.nome + ".pdf"));
        const bool barton = c.criterio == 2;
        std::vector<std::string> presenti, assenti;
        // "\xCE\xB3" gamma, "\xCF\x83" sigma, "\xCF\x86" phi.
        if (c.inglese) {
            // The first string is the whole heading row, so it checks the columns' order as well
            // as their presence. Literals such as "\xCF\x83" "ci" are split on purpose: a hex
            // escape takes every hex digit after it, and the c would become part of the character.
            presenti = {barton ? "N. Description \xCE\xB3 \xCE\xB3sat JRC JCS \xCF\x86r"
                               : "N. Description \xCE\xB3 \xCE\xB3sat GSI mi \xCF\x83" "ci D",
                        "N. Rock index", "Description Rock description",
                        "\xCE\xB3 Rock volume weight expressed in kg/m\xC2\xB3",
                        "\xCE\xB3sat Rock saturated volume weight expressed in kg/m\xC2\xB3",
                        "X Abscissa of the application point of the load, expressed in m",
                        "Y Ordinate of the application point, on the ground, expressed in m",
                        "Vy, Vx Intensity of the load in the Y and X directions, expressed in kg per m of width",
                        "Pi Initial point of the load: its abscissa and, below it, the ground's ordinate there, expressed "
                        "in m",
                        "Pf Final point of the load: its abscissa and, below it, the load's height (the higher of the "
                        "ground's ordinates at its two ends), expressed in m"};
            if (barton)
                presenti.insert(presenti.end(), {"JRC Joint Roughness Coefficient",
                                                 "JCS Joint wall Compressive Strength expressed in kg/cm\xC2\xB2",
                                                 "\xCF\x86r Residual friction angle of the joints expressed in degrees"});
            else
                presenti.insert(presenti.end(),
                                {"GSI Geological Strength Index of the rock mass", "mi Material constant of the intact rock",
                                 "\xCF\x83" "ci Uniaxial compressive strength of the intact rock expressed in kg/cm\xC2\xB2",
                                 "D Disturbance factor of the rock mass"});
            // Wordings that must not appear. "Description Description" can be barred only in
            // English, where the entry reads "Description Rock description"; the Italian entry
            // rightly repeats its word, "Descrizione Descrizione della roccia".
            assenti = {"Strength parameter", "Joint Coefficient Strength", "Base friction angle", "Damage coefficient",
                       "Description Description"};
        } else {
            presenti = {barton ? "Descrizione \xCE\xB3 \xCE\xB3sat JRC JCS \xCF\x86r"
                               : "Descrizione \xCE\xB3 \xCE\xB3sat GSI mi \xCF\x83" "ci D",
                        "Nr. Indice della roccia", "Descrizione Descrizione della roccia",
                        "\xCE\xB3 Peso di volume della roccia espresso in kg/mc",
                        "\xCE\xB3sat Peso di volume saturo della roccia espresso in kg/mc",
                        "X Ascissa del punto di applicazione espressa in [m]",
                        "Y Ordinata del punto di applicazione, sul terreno, espressa in [m]",
                        "Vy, Vx Intensit\xC3\xA0 del carico in direzione Y e X espresse in [kg] per m di larghezza",
                        "Pi Punto iniziale del carico: ascissa e, sotto, ordinata del terreno nel punto, espresse in [m]",
                        "Pf Punto finale del carico: ascissa e, sotto, quota del carico (la maggiore delle ordinate del "
                        "terreno ai suoi estremi), espresse in [m]"};
            if (barton)
                presenti.insert(presenti.end(),
                                {"JRC Coefficiente di rugosit\xC3\xA0 dei giunti (Joint Roughness Coefficient)",
                                 "JCS Resistenza a compressione delle pareti dei giunti (Joint wall Compressive Strength) "
                                 "espressa in kg/cmq",
                                 "\xCF\x86r Angolo di attrito residuo dei giunti espresso in gradi"});
            else
                presenti.insert(presenti.end(),
                                {"GSI Indice di qualit\xC3\xA0 dell'ammasso roccioso (Geological Strength Index)",
                                 "mi Costante del materiale della roccia intatta",
                                 "\xCF\x83" "ci Resistenza a compressione monoassiale della roccia intatta espressa in kg/cmq",
                                 "D Fattore di disturbo dell'ammasso roccioso"});
            assenti = {"Angolo di attrito di base", "Coefficiente di resistenza del giunto"};
        }
        // The other criterion's symbol is sought in the whole text, so it may stand neither in the
        // table's heading nor in the legend: a Barton report has no GSI, a Hoek-Brown one no JRC.
        assenti.push_back(barton ? "GSI" : "JRC");
        // A missing phrase prints the full page text too, as the cause is often a different line
        // break or wording that the phrase alone would not show.
        for (const std::string& p : presenti) EXPECT_NE(t.find(p), std::string::npos) << p << "\n" << t;
        for (const std::string& p : assenti) EXPECT_EQ(t.find(p), std::string::npos) << p;
    }
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string t = TestoImpaginato(uscita / (c.nome + ".pdf"));
        std::vector<std::string> presenti, assenti;
        if (c.inglese) {
            presenti = {c.totali ? "N. Description \xCE\xB3 \xCE\xB3sat \xCF\x86u cu"
                                 : "N. Description \xCE\xB3 \xCE\xB3sat \xCF\x86' c'",
                        c.totali ? "\xCF\x86u Total friction angle expressed in degrees"
                                 : "\xCF\x86' Effective internal friction angle expressed in degrees",
                        c.totali ? "cu Total cohesion expressed in kg/cm\xC2\xB2" : "c' Effective cohesion expressed in kg/cm\xC2\xB2",
                        "\xCE\xA8" "2 Combination coefficient of a variable load in the seismic combination",
                        "Vy, Vx Intensity of the load in the Y and X directions at the initial point and, below it, at "
                        "the final point, expressed in kg/m per m of width"};
            assenti = {c.totali ? "Effective internal friction angle" : "Total friction angle",
                       c.totali ? "Effective cohesion expressed" : "Total cohesion", "per x="};
        } else {
            presenti = {c.totali ? "Descrizione \xCE\xB3 \xCE\xB3sat \xCF\x86u cu" : "Descrizione \xCE\xB3 \xCE\xB3sat \xCF\x86' c'",
                        c.totali ? "\xCF\x86u Angolo d'attrito interno 'totale' del terreno espresso in gradi"
                                 : "\xCF\x86' Angolo d'attrito interno 'efficace' del terreno espresso in gradi",
                        c.totali ? "cu Coesione 'totale' del terreno espressa in kg/cmq"
                                 : "c' Coesione 'efficace' del terreno espressa in kg/cmq",
                        "\xCE\xA8" "2 Coefficiente di combinazione del carico variabile nella combinazione sismica",
                        "Vy, Vx Intensit\xC3\xA0 del carico in direzione Y e X nel punto iniziale e, sotto, nel punto "
                        "finale, espresse in [kg/m] per m di larghezza"};
            // One phrase covers two legend entries, since friction angle and cohesion both carry
            // the quoted word followed by "del terreno". With total stresses neither may be called
            // 'efficace', and the reverse with effective ones.
            assenti = {c.totali ? "'efficace' del terreno" : "'totale' del terreno"};
        }
        // Added for both languages: with effective stresses the symbol may appear neither as a
        // column heading nor in the legend.
        if (!c.totali) assenti.push_back("\xCF\x86u");
        for (const std::string& p : presenti) EXPECT_NE(t.find(p), std::string::npos) << p << "\n" << t;
        for (const std::string& p : assenti) EXPECT_EQ(t.find(p), std::string::npos) << p;
        // Asks for the picture of the second page, so each of these documents has to run past its
        // first.
        EXPECT_TRUE(fs::exists(uscita / (c.nome + "-2.png")));
    }
}
