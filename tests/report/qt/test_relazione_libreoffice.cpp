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
#include "Relazionevorn.h"
#include "U_frel.h"
#include "U_gelvoa.h"
#include "Ze_stream.h"

namespace fs = std::filesystem;
using namespace controllo_rtf;

namespace {

const char* const Dati[NUMERO_DATI_GENERALI] = {"Consolidamento versante Nord", "Rossi }}} fine", "Forlì",
                                                "Ing. Città", "Geom. {Bianchi}", "Impresa \\ Verdi"};

fs::path Scrivi(const fs::path& cartella, const std::string& nome, bool inglese, SorgenteFigure* figure) {
    bool ok = false;
    const fs::path p = cartella / nome;
    RelazioneVorn r(&ok, p.string(), "Vorn", inglese, 0);
    EXPECT_TRUE(ok);
    if (figure) {
        r.Figure = figure;
        r.Figura(VISTA_PROFILO, "Profilo", -1);
    }
    EXPECT_TRUE(r.Scrivi());
    EsigiRtfValido(LeggiFile(p));
    return p;
}

}  // namespace

TEST(ImmagineCanvas, JpegIntoMemory) {
    AssicuraApplicazione();
    FigureCanvas f;
    std::vector<uint8_t> jpeg;
    int w = 0, h = 0;
    ASSERT_TRUE(f.ImmagineVista(0, -1, jpeg, w, h));
    ASSERT_GT(jpeg.size(), 4u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    QImage letta;
    ASSERT_TRUE(letta.loadFromData(jpeg.data(), static_cast<int>(jpeg.size()), "JPEG"));
    EXPECT_EQ(letta.width(), 400);
    EXPECT_EQ(letta.height(), 300);
    // Red where the line runs, white far from it.
    EXPECT_GT(qRed(letta.pixel(10, 289)), 180);
    EXPECT_GT(qGreen(letta.pixel(390, 290)), 200);
}

TEST(RelazioneLibreOffice, ReportsOfTheSharedProjectReadBack) {
    AssicuraApplicazione();
    if (!LibreOfficePresente()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    ProgettoEsempio progetto;
    for (int i = 0; i < NUMERO_DATI_GENERALI; ++i)
        CopiaTestoCampo(DatiGenerali.Campo(i), DIMENSIONE_DATO_GENERALE, Dati[i]);
    ContatoriLavoro.Normativa = 2;
    CoefficientiParzialiStatici[CP_GAMMA_Q_SFAVOREVOLE] = 1.31;
    CoefficientiParzialiSismici[CP_GAMMA_Q_SFAVOREVOLE] = 1.07;
    CoefficientiParzialiStatici[CP_GAMMA_COESIONE] = 1.26;
    CoefficientiParzialiSismici[CP_GAMMA_COESIONE] = 1.11;
    OpzFormato = cOpzFormato();
    OpzFormato.CaricaPredefiniti();
    Gelvoa.Latitudine = 44.2;
    Gelvoa.Longitudine = 12.04;
    Gelvoa.VitaRiferimento = 75;
    CopiaTestoCampo(Gelvoa.Comune, sizeof Gelvoa.Comune, "Forlì");
    CoefficientiSismici.AgSLV = 1.5;
    CoefficientiSismici.F0SLV = 2.4;

    const fs::path uscita = CartellaBuild() / "relazione_documenti";
    std::error_code ec;
    fs::remove_all(uscita, ec);
    fs::create_directories(uscita);
    FigureCanvas figure;
    std::vector<fs::path> documenti = {Scrivi(uscita, "relazione_it.rtf", false, nullptr),
                                       Scrivi(uscita, "relazione_en.rtf", true, nullptr),
                                       Scrivi(uscita, "relazione_figura.rtf", false, &figure)};
    OpzFormato.FormatoColonne = 0;
    documenti.push_back(Scrivi(uscita, "relazione_tabulazioni.rtf", false, nullptr));
    OpzFormato = cOpzFormato();
    {
        cOpzFormato stili;
        stili.CaricaPredefiniti();
        bool ok = false;
        RelazioneVorn s(&ok, (uscita / "relsismica.rtf").string(), "Vorn", false, 1, stili);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(s.ScriviDatiSismici());
        EsigiRtfValido(LeggiFile(uscita / "relsismica.rtf"));
        documenti.push_back(uscita / "relsismica.rtf");
    }
    ASSERT_TRUE(ConvertiInPdf(documenti, uscita)) << LeggiFile(uscita / "soffice.log");

    // The text with every run of blanks and line ends as one blank: a cell
    // that wraps in its narrow column reads as one line.
    auto testo = [&](const char* nome) {
        std::string r;
        for (char c : LeggiFile(uscita / (std::string(nome) + ".txt"))) {
            const bool spazio = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
            if (!spazio) r += c;
            else if (!r.empty() && r.back() != ' ') r += ' ';
        }
        return r;
    };
    const std::string it = testo("relazione_it");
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

    const std::string tab = testo("relazione_tabulazioni");
    for (const char* p : {"Permanenti", "Sfavorevole", "1.31", "Resistenza non drenata", "1.11", "Fronte di scavo"})
        EXPECT_NE(tab.find(p), std::string::npos) << p;

    const std::string fig = testo("relazione_figura");
    EXPECT_NE(fig.find("Fig. 1 - Profilo"), std::string::npos);
    const std::string immagini = Uscita("pdfimages -list '" + (uscita / "relazione_figura.pdf").string() + "'");
    EXPECT_NE(immagini.find("jpeg"), std::string::npos) << immagini;
    EXPECT_NE(immagini.find(" 400   300 "), std::string::npos) << immagini;
    EXPECT_EQ(Uscita("pdfimages -list '" + (uscita / "relazione_it.pdf").string() + "'").find("jpeg"),
              std::string::npos);

    const std::string sis = testo("relsismica");
    for (const char* p : {"ATTENZIONE!", "Esportazione dati", "Comune", "Forlì", "44.200000", "CU", "1.50", "712",
                          "Tipo di spettro", "SLV", "0.15", "2.40", "Il calcolo", "Livelli di sicurezza"}) {
        if (std::string(p) == "Il calcolo") EXPECT_EQ(sis.find(p), std::string::npos);
        else EXPECT_NE(sis.find(p), std::string::npos) << p;
    }
    // Every document has its page pictures.
    for (const auto& d : documenti) EXPECT_TRUE(fs::exists(uscita / (d.stem().string() + "-1.png"))) << d;
}
