// The report writer, styles, tables, composer, design-code chapters, seismic
// document and the generation command, byte by byte. Every document written
// here passes our strict RTF check.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <functional>
#include <new>
#include <fstream>
#include <string>
#include <vector>

#include "Analisi.h"
#include "CartellaTemporanea.h"
#include "ControlloRtf.h"
#include "Dati.h"
#include "Gestionerelazione.h"
#include "Pl_avanzamento.h"
#include "ProgettoEsempio.h"
#include "Pl_shell.h"
#include "RegistroMessaggi.h"
#include "Relazionevorn.h"
#include "U_frel.h"
#include "U_gelvoa.h"
#include "U_generarelazione.h"
#include "U_disegnorisultati.h"
#include "U_statusfile.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Ze_parallelo.h"
#include "Ze_stream.h"

namespace fs = std::filesystem;
using controllo_rtf::EsigiRtfValido;
using controllo_rtf::LeggiFile;

namespace {

// A stand-in of the results window: fixed bytes of a given size, and a log
// of the views asked for.
class FigureProva : public SorgenteFigure {
public:
    int larghezza = 1000, altezza = 500;
    size_t byte = 130;
    std::vector<std::pair<int, int>> richieste;
    bool ImmagineVista(int vista, int superficie, std::vector<uint8_t>& jpeg, int& w, int& h) override {
        richieste.emplace_back(vista, superficie);
        jpeg.assign(byte, 0);
        for (size_t i = 0; i < byte; ++i) jpeg[i] = static_cast<uint8_t>(i);
        w = larghezza;
        h = altezza;
        return true;
    }
};

// Records the shell's "open" requests while it lives.
class RegistroAperture {
public:
    std::vector<std::string> aperti;
    RegistroAperture() {
        precedente_ = ImpostaGestoreApertura([this](const std::string& p) {
            aperti.push_back(p);
            return true;
        });
    }
    ~RegistroAperture() { ImpostaGestoreApertura(precedente_); }

private:
    GestoreApertura precedente_;
};

class Relazione_ : public ::testing::Test {
protected:
    CartellaTemporanea cartella{"relazione"};
    RegistroMessaggi messaggi;

    void SetUp() override {
        OpzFormato = cOpzFormato();
        OpzFormato.CaricaPredefiniti();
        Lingua = 0;
    }
    void TearDown() override {
        OpzFormato = cOpzFormato();
        Relazione = cRelazione();
        FileStato.CartellaProgetto.clear();
    }
    std::string Percorso(const std::string& nome = "r.rtf") const { return (cartella / nome).string(); }
    // The report `nome` of the project folder with the Bishop factors of
    // every surface and no drawings; its path.
    std::string ElencoCompleto(const std::string& nome) const {
        for (int32_t& m : MetodiStampa) m = 0;
        MetodiStampa[METODO_BISHOP] = 1;
        Relazione.ModoSuperfici = 0;
        Relazione.StampaDisegni = 0;
        FileStato.CartellaProgetto = (cartella / "lavoro").string();
        Relazione.NomeFile = nome;
        return (cartella / "lavoro" / "_relazione" / (nome + ".rtf")).string();
    }

    // A document written by the function on a fresh writer, closed; its bytes.
    template <typename F>
    std::string Documento(F scrivi, bool inglese = false, const std::string& nome = "r.rtf") {
        bool ok = false;
        RelazioneVorn r(&ok, Percorso(nome), "Vorn", inglese, 0);
        EXPECT_TRUE(ok);
        scrivi(r);
        r.Accoda("\\par}");
        EXPECT_TRUE(r.Chiudi());
        const std::string d = controllo_rtf::SenzaTenute(LeggiFile(Percorso(nome)));
        EsigiRtfValido(d);
        return d;
    }
    // The part of a document after its prologue.
    static std::string Corpo(const std::string& d) {
        const size_t k = d.find("\\par }\r\n", d.find("{\\header"));
        return k == std::string::npos ? d : d.substr(k + 8);
    }
};

// The chapters that describe the input switched off, so that the driver's
// own chapters follow one another.
void SenzaCapitoliDati() {
    Relazione.ModRichiamiTeorici = 0;
    Relazione.ModStratigrafia = 0;
    Relazione.ModFalda = 0;
    Relazione.ModCarichi = 0;
    Relazione.ModInterventi = 0;
}

// The sample's search of 20 x 20 centres with radii from 20 m every
// `incremento` m up to 28 m, analysed by Bishop on every core.
void AnalizzaRicerca(double incremento) {
    const int thread = ThreadAnalisi;
    ThreadAnalisi = 0;
    ImpostaRicercaMaglia(PuntoR(36, 46), 1.0, 20, 20, incremento, static_cast<int>(8 / incremento));
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    {
        AnalisiPendio analisi(1);
        analisi.NumeroConfermato = 1;
        analisi.AnalizzaSuperfici();
    }
    ThreadAnalisi = thread;
}

// The progress bar and the interruption window of a long report, for the
// tests that count its looks: every look lets the events through (no
// interval) and calls passo, every position of the bar goes to posizione,
// the window's caption to apertura. The program's ones come back, with the
// interval and no stop, when it goes.
struct FinestraProva : BarraAvanzamento {
    std::function<void()> passo;
    std::function<void(int)> posizione;
    std::function<void(const std::string&)> apertura;
    GestoreInterruzione precedente;
    FinestraProva() {
        ImpostaBarraAvanzamento(this);
        ImpostaIntervalloInterruzione(0);
        precedente = ImpostaGestoreInterruzione({[this](const std::string& d) {
                                                     if (apertura) apertura(d);
                                                 },
                                                 [] {},
                                                 [this] {
                                                     if (passo) passo();
                                                 },
                                                 {},
                                                 {}});
    }
    ~FinestraProva() override {
        ImpostaBarraAvanzamento(nullptr);
        ImpostaGestoreInterruzione(precedente);
        ImpostaIntervalloInterruzione(30);
        RichiestaInterruzione = 0;
    }
    void Visibile(bool) override {}
    void Posizione(int p) override {
        if (posizione) posizione(p);
    }
    void Massimo(int) override {}
    void Etichetta(const std::string&) override {}
};

size_t Conta(const std::string& s, const std::string& parte) {
    size_t n = 0;
    for (size_t k = s.find(parte); k != std::string::npos; k = s.find(parte, k + 1)) ++n;
    return n;
}

}  // namespace

// ---------------------------------------------------------------------------
// Styles and prologue.

TEST_F(Relazione_, DefaultStylesAndPrologue) {
    EXPECT_EQ(FormatoStile(OpzFormato.Stili[0], 0), "\\f2\\cf2\\qj\\fs20\\b");
    EXPECT_EQ(FormatoStile(OpzFormato.Stili[18], 18), "\\f20\\cf20\\fs12");
    EXPECT_EQ(FormatoStile(OpzFormato.Stili[17], 17), "\\f19\\cf19\\fs12\\i");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(PuntiFont(OpzFormato.Stili[i].Font) > 0, true);

    const std::string d = Documento([](RelazioneVorn&) {});
    // An empty document is the prologue and "\par}"; the writer keeps CR LF.
    EXPECT_EQ(d.rfind("{\\rtf1\\ansi\\deff5\\deflang1040{\\fonttbl{\\f1\\froman\\fcharset2\\fprq2 Symbol;}", 0), 0u);
    EXPECT_NE(d.find("{\\f2\\fdontcare\\fcharset0\\fprq2 Tahoma;}"), std::string::npos);
    EXPECT_EQ(d.find("\\fcharset1"), std::string::npos);
    EXPECT_EQ(d.substr(d.size() - 5), "\\par}");
    EXPECT_NE(d.find("\r\n"), std::string::npos);
    // Colour table: entry 0 automatic, 1 black, 2..21 text, 22..41 backgrounds.
    const size_t t = d.find("{\\colortbl;");
    ASSERT_NE(t, std::string::npos);
    std::vector<std::string> colori;
    size_t k = d.find(';', t) + 1;
    while (d[k] != '}') {
        const size_t f = d.find(';', k);
        colori.push_back(d.substr(k, f - k));
        k = f + 1;
    }
    ASSERT_EQ(colori.size(), 41u);
    EXPECT_EQ(colori[15 - 1], "\\red128\\green128\\blue0");  // colour 15: Stile NO
    EXPECT_EQ(colori[14 - 1], "\\red255\\green0\\blue0");
    EXPECT_EQ(colori[21 - 1], "\\red255\\green0\\blue0");
    EXPECT_EQ(colori[38 - 1], "\\red185\\green225\\blue255");
    EXPECT_EQ(colori[39 - 1], "\\red185\\green225\\blue255");
    EXPECT_EQ(colori[41 - 1], "\\red200\\green200\\blue200");
    EXPECT_EQ(colori[40 - 1], "\\red255\\green255\\blue255");
    // The stylesheet names, cp1252 bytes.
    EXPECT_NE(d.find("{\\s2 \\f2\\cf2\\qj\\fs20\\b\\lang1040 \\sbasedon0\\snext3 Titolo 01;}"), std::string::npos);
    EXPECT_NE(d.find("\\snext20 Unit\xE0 di misura tabella;}"), std::string::npos);
    EXPECT_NE(d.find("\\snext20 Verifiche non soddisfatte;}"), std::string::npos);
    EXPECT_NE(d.find("Kavro * Vorn\tRelazione di calcolo\t{\\field"), std::string::npos);
    // An English document keeps the Italian language of the styles.
    const std::string e = Documento([](RelazioneVorn&) {}, true, "e.rtf");
    EXPECT_NE(e.find("\\deflang1040"), std::string::npos);
    EXPECT_NE(e.find("\tCalculation report\t"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Text into RTF.

TEST_F(Relazione_, TextRoutineEscapesEncodesAndKeepsMarkup) {
    EXPECT_EQ(TestoRtf("Rossi }}} fine"), "Rossi \\}\\}\\} fine");
    EXPECT_EQ(TestoRtf("a\\b{c}"), "a\\\\b\\{c\\}");
    EXPECT_EQ(TestoRtf("città 20° – €"), "citt\xE0 20\xB0 \x96 \x80");
    EXPECT_EQ(TestoRtf("γ"), "\\u947?");
    EXPECT_EQ(TestoRtf("\xEF\xBF\xBD"), "\\u-3?");     // U+FFFD as a signed 16-bit value
    EXPECT_EQ(TestoRtf("😀"), "\\u-10179?\\u-8704?");  // a surrogate pair
    EXPECT_EQ(TestoRtf("a\tb\nc"), "a\\tab b c");
    // Markup: Greek letters of the Symbol font get their Unicode value, the
    // rest is left as it is.
    EXPECT_EQ(CodificaRtf("{\\f1 g}{\\sub tan{\\f1 f}'} {\\f1 S} {\\b x}", false),
              "{\\f1\\uc1\\u947 g}{\\sub tan{\\f1\\uc1\\u966 f}'} {\\f1\\uc1\\u931 S} {\\b x}");
    // Every other Symbol character too, with its key as the fallback: the
    // integral (key 0xF2, written as its Latin-1 look-alike or as the byte),
    // the minus, the symbols of the upper half; a blank has no form.
    struct Simbolo {
        const char* markup;
        const char* atteso;
    };
    const Simbolo simboli[] = {
        {"{\\f1 \xC3\xB2}", "{\\f1\\uc1\\u8747 \\'f2}"},
        {"{\\f1 \xF2}", "{\\f1\\uc1\\u8747 \\'f2}"},
        {"{\\f1 -}", "{\\f1\\uc1\\u8722 -}"},
        {"{\\f1 \xC2\xB3}", "{\\f1\\uc1\\u8805 \\'b3}"},
        {"{\\f1 \xC3\xA5}", "{\\f1\\uc1\\u8721 \\'e5}"},
        {"{\\f1 \xC2\xA5}", "{\\f1\\uc1\\u8734 \\'a5}"},
        {"{\\f1  }", "{\\f1  }"},
        {"{\\f1 ab}", "{\\f1 ab}"},
    };
    for (const Simbolo& k : simboli) EXPECT_EQ(CodificaRtf(k.markup, false), k.atteso) << k.markup;
    // Numbers in the C locale whatever the user's locale.
    const char* prima = std::setlocale(LC_NUMERIC, nullptr);
    const std::string salvato = prima ? prima : "C";
    if (std::setlocale(LC_NUMERIC, "it_IT.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(NumeroRtf(1.5, 2), "1.50");
    }
    std::setlocale(LC_NUMERIC, salvato.c_str());
    EXPECT_EQ(NumeroRtf(1.256, 2), "1.26");
    EXPECT_EQ(NumeroRtf(-0.001, 2), "0.00");
    EXPECT_EQ(NumeroRtf(0.0371234567, 6), "0.037123");
    // Whatever a damaged file holds, a number stays as narrow as a column:
    // beyond what fixed notation shows readably, the power of ten.
    EXPECT_EQ(NumeroRtf(1e300, 3), "1.000e+300");
    EXPECT_EQ(NumeroRtf(-2.5e20, 2), "-2.50e+20");
    EXPECT_EQ(NumeroRtf(123456789012.5, 1), "123456789012.5");
    EXPECT_EQ(NumeroRtf(2e6, 3, 1e6), "2.000e+06");
    // Within the characters of a column: fixed where it fits, else the
    // power of ten with the decimals that fit.
    const struct {
        double v;
        int decimali, caratteri;
        const char* testo;
    } colonne[] = {
        {1.5, 3, 9, "1.500"},          {102880.66, 2, 9, "102880.66"}, {123456.789, 3, 9, "1.235e+05"},
        {1e300, 3, 9, "1.00e+300"},    {-1e300, 3, 9, "-1.0e+300"},    {-2.5e20, 2, 9, "-2.50e+20"},
        {9.99e299, 2, 7, "1e+300"},    {-0.0001, 3, 9, "0.000"},
    };
    for (const auto& c : colonne) EXPECT_EQ(NumeroColonna(c.v, c.decimali, c.caratteri), c.testo) << c.v;
}

// ---------------------------------------------------------------------------
// Writer primitives.

TEST_F(Relazione_, TitlesTabStopsParagraphsAndLines) {
    const std::string d = Documento([](RelazioneVorn& r) {
        r.Titolo("Primo", 0, true);
        r.Titolo("Secondo", 0, false);
        r.Titolo("NO", -1, true);
        r.Titolo("Sotto {x}", 2, true);
        r.Accoda("Testo");
        r.Tabulazioni(0, {2, 50, -1});
        r.ChiudiTabulazioni();
        r.TabulazioniMiste("", {});
        r.ChiudiTabulazioni();
        r.TabulazioniMiste("LCR", {10, 20, 30});
        r.ChiudiTabulazioni();
        r.ApriParagrafo(3);
        r.Grassetto("B}");
        r.ChiudiParagrafo();
        r.LineaFirma(0, 170);
        r.LineaFirma(20, 170);
    });
    const std::string c = Corpo(d);
    // A title keeps with the next paragraph, and so does the blank line
    // after it, each in a group of its own.
    EXPECT_EQ(c.rfind("\\page {\\s2\\f2\\cf2\\qj\\fs20\\b\\keepn {\\*\\bkmkstart _Toc1}Primo{\\*\\bkmkend _Toc1}\\par }"
                      "{\\keepn\\par}",
                      0),
              0u);
    EXPECT_NE(c.find("{\\keepn\\par}{\\s2\\f2\\cf2\\qj\\fs20\\b\\keepn {\\*\\bkmkstart _Toc2}Secondo"), std::string::npos);
    EXPECT_NE(c.find("{\\keepn\\par}{\\s15\\f15\\cf15\\qj\\fs16\\keepn {\\*\\bkmkstart _Toc3}NO"), std::string::npos);
    EXPECT_NE(c.find("{\\s4\\f4\\cf4\\qj\\fs20\\i\\keepn {\\*\\bkmkstart _Toc4}Sotto \\{x\\}{\\*\\bkmkend _Toc4}"
                     "\\par }{\\keepn\\par}Testo"),
              std::string::npos);
    EXPECT_NE(c.find("{\\tql\\tx113\\tql\\tx2835 \\par }\\par "), std::string::npos);
    // An empty kinds string still opens the group its closing closes.
    EXPECT_NE(c.find("{ \\par }\\par "), std::string::npos);
    EXPECT_NE(c.find("{\\tql\\tx567\\tqc\\tx1134\\tqr\\tx1701 "), std::string::npos);
    EXPECT_NE(c.find("\\par{\\qr\\keep{\\b B\\}}\\par}"), std::string::npos);
    // A line drops the tab stops around it and fills its tab with an underline.
    EXPECT_NE(c.find("\\par{\\pard \\tqr\\tlul\\tx9639 \\ul\\tab\\par }\\par "), std::string::npos);
    EXPECT_NE(c.find("\\par{\\pard \\tqr\\tx1134\\tqr\\tlul\\tx9639 \\tab\\ul\\tab\\par }\\par "), std::string::npos);
}

TEST_F(Relazione_, AParagraphKeptWithTheNextCarriesItFromItsStart) {
    // A list's introduction keeps with its first item where it begins and
    // where it ends; a header still inside the open group of its tab stops
    // keeps with the next line where it ends.
    const std::string c = Corpo(Documento([](RelazioneVorn& r) {
        r.Accoda("\\par Prima");
        r.Accoda("\\par {\\i Metodi usati:}");
        r.LegaAlSeguente();
        r.Accoda("\\par - uno\\par - due");
        r.Tabulazioni(0, {10});
        r.Accoda("{\\b N\\tab X}");
        r.LegaAlSeguente();
        r.Accoda("\\par 1\\tab 2");
        r.ChiudiTabulazioni();
    }));
    EXPECT_NE(c.find("\\par Prima\\par {\\keepn {\\i Metodi usati:}}{\\keepn\\par}- uno\\par - due"), std::string::npos);
    EXPECT_NE(c.find("{\\tql\\tx567 {\\b N\\tab X}{\\keepn\\par}1\\tab 2\\par }"), std::string::npos);
    EXPECT_EQ(Conta(c, "\\keepn"), 3u);
}

TEST_F(Relazione_, ALiteralBackslashEndsNoControlWord) {
    // A user text ending in a backslash ("\\" in the document) before the
    // end of its paragraph: the heading after it keeps with the next line,
    // the path's paragraph does not; nor does a table's introduction reach
    // past it.
    const std::string c = Corpo(Documento([](RelazioneVorn& r) {
        r.Accoda("\\par Prima\\par ");
        r.AccodaTesto("C:\\dati\\");
        r.Accoda("\\par {\\i Metodi usati:}");
        r.LegaAlSeguente();
        r.Accoda("\\par - uno\\par ");
        r.AccodaTesto("D:\\");
        r.Accoda("\\par ");
        r.AccodaTesto("\\");
        r.Accoda("\\par Tabella:");
        TABLE t;
        t.Colonne(1, "C", "C", "T");
        t.Riga(r, "1");
        t.Chiudi(r);
    }));
    EXPECT_NE(c.find("\\par Prima\\par C:\\\\dati\\\\\\par {\\keepn {\\i Metodi usati:}}{\\keepn\\par}- uno"),
              std::string::npos)
        << c;
    // The last two paragraphs with text before the table keep with it, the
    // one before them does not.
    EXPECT_NE(c.find("\\par D:\\\\\\par \\keepn \\\\\\par Tabella:\\trowd"), std::string::npos) << c;
}

TEST(Immagine, ScaleAndHexLines) {
    std::vector<uint8_t> jpeg(130);
    for (size_t i = 0; i < jpeg.size(); ++i) jpeg[i] = static_cast<uint8_t>(0xF0 + i % 16);
    const std::string p = GeneratoreRelazione::Immagine(jpeg, 170, 1000, 400);
    EXPECT_EQ(p.rfind("{\\pict\\picscalex64\\picscaley64\\piccropl0\\piccropr0\\piccropt0\\piccropb0\\picw1000\\pich400"
                      "\\jpegblip\n",
                      0),
              0u);
    std::vector<std::string> righe;
    size_t k = p.find('\n') + 1;
    while (k < p.size() && p[k] != '}') {
        const size_t f = p.find('\n', k);
        righe.push_back(p.substr(k, f - k));
        k = f + 1;
    }
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0].size(), 128u);
    EXPECT_EQ(righe[1].size(), 128u);
    EXPECT_EQ(righe[2], "F0F1");  // bytes 128 and 129, upper case
    EXPECT_EQ(p.back(), '}');
    EXPECT_TRUE(GeneratoreRelazione::Immagine({}, 170, 10, 10).empty());
    EXPECT_TRUE(GeneratoreRelazione::Immagine(jpeg, 170, 0, 10).empty());
}

// ---------------------------------------------------------------------------
// Tables.

TEST_F(Relazione_, TablesColumnsWidthsRowsAndRefusals) {
    TABLE t(0);
    ASSERT_TRUE(t.Colonne(3, "CCC", "LCR", nullptr));
    const std::string d = Documento([&](RelazioneVorn& r) {
        t.RigaTestata(r, "A#B#C");
        t.RigaUnita(r, " #[m]# ");
        t.Riga(r, "1#{\\f1 g}#3");
        t.Riga(r, "1#2");  // refused: two cells
        t.Chiudi(r);
        ASSERT_TRUE(t.Colonne(4, "CCCC", "LCRR", nullptr));
        t.Larghezze({30, 20, 20, 20, -1});
        t.Riga(r, "a#b#c#d");
        t.Chiudi(r);
        ASSERT_TRUE(t.Colonne(6, "CCCCCC", "CRRRRR", nullptr));
        t.RigaTestata(r, " #Symbol#U.M.# #SLV#SLD");
        t.Chiudi(r);
    });
    const std::string c = Corpo(d);
    EXPECT_NE(c.find("\\cellx3175\\clvertalt"), std::string::npos);
    EXPECT_NE(c.find("\\cellx6350"), std::string::npos);
    // Every row keeps with the row below it and never breaks across pages.
    EXPECT_NE(c.find("\\cellx9525\\pard\\keepn\\li57\\ri57\\intbl\\adjustright{\\s18\\f18\\cf18\\qj\\fs12\\b\\qc A\\cell"),
              std::string::npos);
    EXPECT_EQ(Conta(c, "\\pard\\keepn\\li57\\ri57\\intbl"), 5u);
    EXPECT_EQ(Conta(c, "\\trkeep"), 5u);
    for (int x : {1701, 2835, 3969, 5103}) EXPECT_NE(c.find("\\cellx" + std::to_string(x)), std::string::npos) << x;
    // A body row without a group of its own; the table's closing sets the
    // text's format back.
    EXPECT_NE(c.find("\\intbl\\adjustright\\s20\\f20\\cf20\\fs12\\ql 1\\cell\\qc {\\f1\\uc1\\u947 g}\\cell\\qr 3\\cell\\row"),
              std::string::npos);
    EXPECT_NE(c.find("\\cell\\row\\pard\\plain\\f16\\cf16\\qj\\fs16\\par "), std::string::npos);
    EXPECT_NE(c.find("\\trcbpat39"), std::string::npos);
    EXPECT_NE(c.find("\\trbrdrt\\brdrs\\brdrw5\\brdrcf41"), std::string::npos);
    // \trhdr only in the header and units rows: 2 + 1 of the rows written.
    EXPECT_EQ(Conta(c, "\\trhdr"), 3u);
    EXPECT_EQ(Conta(c, "\\trowd"), 5u);
    // The six cells of the header.
    EXPECT_NE(c.find("\\qc  \\cell\\qc Symbol\\cell\\qc U.M.\\cell\\qc  \\cell\\qc SLV\\cell\\qc SLD\\cell}\\row"),
              std::string::npos);
    EXPECT_TRUE(messaggi.Contiene("Numero dati diverso dal numero di colonne!"));

    // Refusals keep the previous definition whole.
    TABLE u(0);
    ASSERT_TRUE(u.Colonne(2, "CC", "LR", "TB"));
    messaggi.Svuota();
    EXPECT_FALSE(u.Colonne(0, nullptr, nullptr, nullptr));
    EXPECT_FALSE(u.Colonne(33, nullptr, nullptr, nullptr));
    EXPECT_EQ(messaggi.Testi(), (std::vector<std::string>{"Numero di colonne non valido!", "Numero di colonne non valido!"}));
    EXPECT_FALSE(u.Colonne(3, "CCC", "LL", nullptr));
    EXPECT_TRUE(messaggi.Contiene("Allineamenti orizzontali non validi!"));
    EXPECT_EQ(u.NumeroColonne, 2);
    EXPECT_EQ(u.AllineamentiTestata, "CC");
    EXPECT_EQ(u.AllineamentiCorpo, "LR");
    EXPECT_EQ(u.LarghezzeColonne, (std::vector<int>{Twip(85), Twip(85)}));
    EXPECT_TRUE(u.Colonne(32, nullptr, nullptr, nullptr));
    EXPECT_EQ(u.AllineamentoVerticale(1), "\\clvertalb");
    EXPECT_EQ(u.AllineamentoCorpo(5), "");  // the letters of two columns kept
}

TEST_F(Relazione_, BodyRowsInARowShareOneDefinition) {
    // A long list writes its row definition once: each later row carries its
    // cells only, and takes the definition of the row before it. Anything
    // written between rows, or another kind of row, brings the definition
    // back.
    TABLE t(0);
    ASSERT_TRUE(t.Colonne(3, "CCC", "LCR", nullptr));
    const int corpo = RIGHE_PER_TABELLA - 4;  // one piece
    const std::string d = Documento([&](RelazioneVorn& r) {
        t.RigaTestata(r, "A#B#C");
        for (int i = 0; i < corpo; ++i) t.Riga(r, std::to_string(i) + "#x#y");
        r.Accoda("\\line ");
        t.Riga(r, "dopo#x#y");
        t.Riga(r, "ancora#x#y");
        t.Chiudi(r);
    });
    const std::string c = Corpo(d);
    EXPECT_EQ(Conta(c, "\\trowd"), 3u);  // the header, the first body row, the row after the break
    EXPECT_EQ(Conta(c, "\\row"), static_cast<size_t>(corpo + 3));
    EXPECT_EQ(Conta(c, "\\cellx"), 9u);
    EXPECT_NE(c.find("\\cell\\row\\pard\\keepn\\li57\\ri57\\intbl\\adjustright\\s20\\f20\\cf20\\fs12\\ql 1\\cell"),
              std::string::npos);
    EXPECT_NE(c.find("\\line \\trowd"), std::string::npos);
    // The rows cost little more than their text.
    EXPECT_LT(c.size(), corpo * 130u + 3000u);

    // A longer list goes on in pieces of RIGHE_PER_TABELLA rows of one line
    // but the last two, which halve the rest, each under the header and
    // units rows again, a hairline paragraph between them.
    ASSERT_TRUE(t.Colonne(3, "CCC", "LCR", nullptr));
    const int righe = 2 * RIGHE_PER_TABELLA + 10;
    const std::string e = Corpo(Documento(
        [&](RelazioneVorn& r) {
            t.RigaTestata(r, "A#B#C");
            t.RigaUnita(r, " #[m]# ");
            for (int i = 0; i < righe; ++i) t.Riga(r, std::to_string(i) + "#x#y");
            t.Chiudi(r);
        },
        false, "pezzi.rtf"));
    EXPECT_EQ(Conta(e, "\\pard{\\fs2\\par}"), 2u);
    EXPECT_EQ(Conta(e, "\\qc A\\cell"), 3u);
    EXPECT_EQ(Conta(e, "\\qc [m]\\cell"), 3u);
    EXPECT_EQ(Conta(e, "\\row"), static_cast<size_t>(righe + 6));
    // Each piece starts with its header rows and then its first body row.
    for (int primo : {0, RIGHE_PER_TABELLA, RIGHE_PER_TABELLA + (righe - RIGHE_PER_TABELLA) / 2}) {
        const size_t k = e.find("\\ql " + std::to_string(primo) + "\\cell");
        ASSERT_NE(k, std::string::npos) << primo;
        EXPECT_LT(e.rfind("\\qc [m]\\cell", k), k);
        const size_t prima = e.rfind("\\ql " + std::to_string(primo - 1) + "\\cell", k);
        EXPECT_TRUE(prima == std::string::npos || e.rfind("\\qc A\\cell", k) > prima) << primo;
    }
}

// ---------------------------------------------------------------------------
// Composer: job data, figures, driver.

TEST_F(Relazione_, JobDataAreEscapedAndTheDriverOrderHolds) {
    CopiaTestoCampo(DatiGenerali.Ditta, sizeof DatiGenerali.Ditta, "Rossi }}} fine");
    CopiaTestoCampo(DatiGenerali.Comune, sizeof DatiGenerali.Comune, "Forlì");
    SenzaCapitoliDati();
    const std::string d = Documento([](RelazioneVorn& r) { r.Scrivi(); });
    // Scrivi wrote "\par}" and the file; the test's own closing adds nothing.
    const std::string c = Corpo(d);
    EXPECT_EQ(c.rfind("{\\tql\\tx2268 \\par Progetto:\\tab Stabilizzazione pendio\\par Ditta:\\tab Rossi \\}\\}\\} fine"
                      "\\par Comune:\\tab Forl\xEC\\par Progettista:\\tab \\par Direttore dei Lavori:\\tab "
                      "\\par Impresa:\\tab \\par }\\par \\page {\\s2",
                      0),
              0u);
    EXPECT_LT(c.find("Normative di riferimento"), c.find("Dati normativa"));

    // Job data off: the report opens with the new page of the first title.
    Relazione.ModDatiGenerali = 0;
    const std::string e = Documento([](RelazioneVorn& r) { r.Scrivi(); }, false, "e.rtf");
    EXPECT_EQ(Corpo(e).rfind("\\page {\\s2\\f2\\cf2\\qj\\fs20\\b\\keepn {\\*\\bkmkstart _Toc1}Normative di riferimento"
                             "{\\*\\bkmkend _Toc1}\\par }{\\keepn\\par}",
                             0),
              0u);
    // All switches off: only the design-code data remain (Italian title).
    Relazione.ModNormative = 0;
    const std::string f = Documento([](RelazioneVorn& r) { r.Scrivi(); }, false, "f.rtf");
    EXPECT_EQ(Corpo(f).rfind("\\par {\\s3", 0), 0u);
    EXPECT_NE(f.find("Dati normativa"), std::string::npos);
}

namespace {

// A results window whose pictures cannot be made: memory runs out.
class FigureSenzaMemoria : public SorgenteFigure {
public:
    bool ImmagineVista(int, int, std::vector<uint8_t>&, int&, int&) override { throw std::bad_alloc(); }
};

}  // namespace

TEST_F(Relazione_, LargeReportsGoToTheFileAsTheyGrow) {
    // The same report kept in memory and written as it grows (a threshold
    // of 512 bytes): the same bytes, no temporary file left behind.
    auto scrivi = [&](const std::string& nome, size_t soglia) {
        bool ok = false;
        RelazioneVorn r(&ok, Percorso(nome), "Vorn", false, 0);
        r.SogliaScrittura = soglia;
        EXPECT_TRUE(ok);
        for (int i = 0; i < 200; ++i) r.Accoda("\\par Riga " + std::to_string(i));
        // Written as it goes: memory holds less than the threshold, a line
        // and the last lines whose keeping together is not known yet.
        if (soglia < 1000) {
            EXPECT_LT(r.Contenuto().size(), 2 * soglia);
            EXPECT_TRUE(fs::exists(NomeFileTemporaneo(Percorso(nome))));
        }
        EXPECT_TRUE(r.Scrivi());
        EXPECT_FALSE(fs::exists(NomeFileTemporaneo(Percorso(nome))));
        return r.Contenuto();
    };
    const std::string intero = scrivi("intero.rtf", size_t(4) << 20), flusso = scrivi("flusso.rtf", 512);
    EXPECT_EQ(intero, flusso);
    EXPECT_EQ(LeggiFile(Percorso("flusso.rtf")), intero);
    EsigiRtfValido(flusso);

    // The temporary file cannot be made: the old report stays, the user is
    // told, and memory does not keep the bytes.
    std::ofstream(Percorso("fallito.rtf")) << "vecchio";
    fs::create_directories(NomeFileTemporaneo(Percorso("fallito.rtf")));
    {
        bool ok = false;
        RelazioneVorn r(&ok, Percorso("fallito.rtf"), "Vorn", false, 0);
        r.SogliaScrittura = 512;
        for (int i = 0; i < 200; ++i) r.Accoda("\\par Riga " + std::to_string(i));
        EXPECT_LT(r.Contenuto().size(), 512u + 32u);
        EXPECT_FALSE(r.Scrivi());
    }
    EXPECT_TRUE(messaggi.Contiene("Errore nella scrittura del file " + Percorso("fallito.rtf") +
                                  ".\nIl file precedente non \xC3\xA8 stato modificato."));
    EXPECT_EQ(LeggiFile(Percorso("fallito.rtf")), "vecchio");
}

TEST_F(Relazione_, MemoryRunningOutIsToldNotThrown) {
    // Memory runs out in the middle of the report, after part of it went to
    // the temporary file: the report says so in the program's language, the
    // old file and no temporary file remain, and nothing escapes.
    std::ofstream(Percorso("m.rtf")) << "vecchio";
    FigureSenzaMemoria figure;
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        messaggi.Svuota();
        bool ok = false;
        RelazioneVorn r(&ok, Percorso("m.rtf"), "Vorn", lingua == 1, 0);
        r.SogliaScrittura = 512;
        r.Figure = &figure;
        bool scritto = true;
        EXPECT_NO_THROW(scritto = r.Scrivi());
        EXPECT_FALSE(scritto);
        EXPECT_FALSE(r.Chiudi());
        EXPECT_TRUE(messaggi.Contiene(lingua ? "Not enough memory to generate the report " + Percorso("m.rtf") +
                                                   ".\nThe previous file was left unchanged."
                                             : "Memoria insufficiente per generare la relazione " + Percorso("m.rtf") +
                                                   ".\nIl file precedente non \xC3\xA8 stato modificato."));
        EXPECT_EQ(LeggiFile(Percorso("m.rtf")), "vecchio");
        EXPECT_FALSE(fs::exists(NomeFileTemporaneo(Percorso("m.rtf"))));
    }
    Lingua = 0;
}

TEST_F(Relazione_, FiguresWithTheStandInRestartInEachReport) {
    FigureProva figure;
    for (const char* nome : {"a.rtf", "b.rtf"}) {
        // A new report numbers its figures from 1.
        const std::string c = Documento([&](RelazioneVorn& r) {
            r.Figure = &figure;
            r.Figura(VISTA_PROFILO, "Profilo", -1);
            r.Figura(VISTA_SUPERFICIE, "Superficie {x}", 4);
            EXPECT_EQ(r.ContatoreFigure, 2);
        }, false, nome);
        EXPECT_NE(c.find("\\par{\\qc\\keep{\\pict\\picscalex64\\picscaley64"), std::string::npos);
        EXPECT_NE(c.find("}\\par Fig. 1 - Profilo \\par \\par}"), std::string::npos);
        EXPECT_NE(c.find("Fig. 2 - Superficie \\{x\\} (Superficie n\xB0 5)\\par "), std::string::npos);
    }
    EXPECT_EQ(figure.richieste.back(), std::make_pair(static_cast<int>(VISTA_SUPERFICIE), 4));

    // The driver starts the count again.
    bool ok = false;
    RelazioneVorn r(&ok, Percorso("d.rtf"), "Vorn", false, 0);
    r.Figure = &figure;
    r.Figura(VISTA_PROFILO, "Profilo", -1);
    r.Scrivi();
    // Its one figure, the profile of the search settings, is figure 1.
    EXPECT_EQ(r.ContatoreFigure, 1);
    EXPECT_NE(r.Contenuto().find("Fig. 1 - Profilo"), std::string::npos);

    // No source (the results window closed) or the switch off: no figure.
    RelazioneVorn n(&ok, Percorso("n.rtf"), "Vorn", false, 0);
    n.Figura(VISTA_PROFILO, "Profilo", -1);
    Relazione.StampaDisegni = 0;
    n.Figure = &figure;
    n.Figura(VISTA_PROFILO, "Profilo", -1);
    EXPECT_EQ(n.Contenuto().find("Fig."), std::string::npos);
    EXPECT_EQ(n.ContatoreFigure, 0);
}

// ---------------------------------------------------------------------------
// Regulations and design-code data.

TEST_F(Relazione_, RegulationsAndDesignCodeDataByCodeAndLanguage) {
    CoefficientiParzialiStatici[CP_GAMMA_TAN_PHI] = 1.256;
    CoefficientiParzialiSismici[CP_GAMMA_TAN_PHI] = 1.0;
    SenzaCapitoliDati();
    struct Caso {
        int codice;
        bool inglese;
        const char* fineNormative;
        std::vector<const char*> presenti;
        std::vector<const char*> assenti;
        size_t righe;
    };
    const std::vector<Caso> casi = {
        {0, false, "di cui al D.M. 16 Gennaio 1996.",
         {"{\\ul Normativa} : \\par \\tab - D.M. 11/03/1988", "F{\\sub S}\\cell\\qr 1.30\\cell\\qr 1.30\\cell",
          "{\\ul Coefficiente di sicurezza richiesto}"},
         {"Norme Tecniche per le Costruzioni 2008"},
         2},
        // The required factor of the older code in either language.
        {0, true, "seismic zones D.M. 16/01/1996.",
         {"\\par {\\ul Regulation} : ", "{\\ul Required safety factor}",
          "Symbol\\cell\\qc Static\\cell\\qc Seismic\\cell", "F{\\sub S}\\cell\\qr 1.30\\cell\\qr 1.30\\cell"},
         {"Simbolo", "Statico"},
         2},
        {1, false, "D.M. 14 gennaio 2008. \\par ",
         {"Circolare 617 del 02/02/2009", "{\\b Norme Tecniche sulle Costruzioni 2008 - D.M. 14/01/2008}",
          "Tangente dell'angolo di attrito\\cell\\qc {\\f1\\uc1\\u947 g}{\\sub tan{\\f1\\uc1\\u966 f}'}\\cell\\qr "
          "1.26\\cell\\qr 1.00\\cell",
          "Peso dell'unit\xE0 di volume"},
         {},
         13},
        {2, false, "D.M. 17 gennaio 2018. \\par ",
         {"\\par - Circolare nr. 7 del 21/01/2019", "D.M. 17/01/2018}", "Pendio naturale\\cell"},
         {"Circolare 617"},
         13},
        {2, true, "D.M. 17 January 2018.\\par ",
         {"\\par {\\ul Regulation}:\\par \\keepn Technical rules for buildings 17/01/2018\\par ",
          "{\\ul Partial coefficients for the soil parameters:}", "Friction angle tangent\\cell",
          "\xABTechnical rules for buildings\xBB", "Calculation type\\cell", "Natural slope\\cell",
          "Excavation front\\cell", "Partial factors for actions", "Symbol\\cell"},
         {"Partial coefficient for the actions", "Dati normativa", "Tipo calcolo", "Pendio naturale", "Simbol\\cell",
          "Partecipation"},
         13},
    };
    for (const Caso& k : casi) {
        ContatoriLavoro.Normativa = k.codice;
        const std::string d = Documento([](RelazioneVorn& r) { r.Scrivi(); }, k.inglese,
                                        "n" + std::to_string(k.codice) + (k.inglese ? "e.rtf" : "i.rtf"));
        const std::string c = Corpo(d);
        const size_t n = c.find("\\bkmkend _Toc1}");
        const std::string normative =
            c.substr(0, c.find(k.inglese ? "\\par {\\ul Regulation" : "\\par {\\s3"));
        // The regulations end with the last line of the design code.
        const std::string fine = k.fineNormative;
        ASSERT_GE(normative.size(), fine.size());
        EXPECT_EQ(normative.substr(normative.size() - fine.size()), fine) << k.codice << k.inglese;
        EXPECT_NE(n, std::string::npos);
        for (const char* p : k.presenti) EXPECT_NE(c.find(p), std::string::npos) << k.codice << k.inglese << " " << p;
        for (const char* p : k.assenti) EXPECT_EQ(c.find(p), std::string::npos) << k.codice << k.inglese << " " << p;
        EXPECT_EQ(Conta(c, "\\row"), k.righe) << k.codice << k.inglese;
    }
}

TEST_F(Relazione_, TabbedCoefficientListsKeepTheRequiredFactorTable) {
    OpzFormato.FormatoColonne = 0;
    for (bool inglese : {false, true}) {
        const std::string c = Corpo(Documento([](RelazioneVorn& r) { r.DatiNormativa(); }, inglese,
                                              inglese ? "e.rtf" : "i.rtf"));
        EXPECT_NE(c.find("{\\tql\\tx57\\tql\\tx1758\\tqc\\tx3969\\tqr\\tx5330\\tqr\\tx6180 "), std::string::npos);
        // The header line keeps with the first row.
        EXPECT_NE(c.find(inglese ? "{\\keepn\\par}\\tab Permanent\\tab Favourable\\tab {\\f1\\uc1\\u947 g}{\\sub Gfav}\\tab "
                                   "1.00\\tab 1.00"
                                 : "{\\keepn\\par}\\tab Permanenti\\tab Favorevole\\tab {\\f1\\uc1\\u947 g}{\\sub Gfav}\\tab "
                                   "1.00\\tab 1.00"),
                  std::string::npos);
        EXPECT_NE(c.find("\\par }\\par {\\tqc\\tx5103\\tqc\\tx6237\\tqc\\tx7371 "), std::string::npos);
        EXPECT_NE(c.find(inglese ? "\\par Undrained strength\\tab {\\f1\\uc1\\u947 g}{\\sub cu}\\tab 1.40\\tab 1.00"
                                 : "\\par Resistenza non drenata\\tab {\\f1\\uc1\\u947 g}{\\sub cu}\\tab 1.40\\tab 1.00"),
                  std::string::npos);
        EXPECT_EQ(Conta(c, "\\row"), 3u);  // only the required factors
    }
}

// ---------------------------------------------------------------------------
// Seismic-data document.

TEST_F(Relazione_, SeismicDocumentLifeTableAndStaticCase) {
    Gelvoa.VitaNominale = 50;
    Gelvoa.VitaRiferimento = 75;
    Gelvoa.Latitudine = 44.2;
    Gelvoa.Longitudine = 12.04;
    CopiaTestoCampo(Gelvoa.Comune, sizeof Gelvoa.Comune, "Forlì {centro}");
    CoefficientiSismici.AgSLV = 0.981;
    CoefficientiSismici.F0SLV = 2.45;
    CoefficientiSismici.AmplificazioneStratigraficaSLV = 1.2;
    CoefficientiSismici.CategoriaSottosuolo = 0;
    CoefficientiSismici.CategoriaTopografica = 1;
    CoefficientiSismici.AmplificazioneTopografica = 1.2;
    auto documento = [&](const std::string& nome) {
        bool ok = false;
        RelazioneVorn r(&ok, Percorso(nome), "Vorn", false, 1);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(r.ScriviDatiSismici());
        const std::string d = controllo_rtf::SenzaTenute(LeggiFile(Percorso(nome)));
        EsigiRtfValido(d);
        return d;
    };
    std::string d = documento("s1.rtf");
    EXPECT_NE(d.find("Kavro * Vorn\tEsportazione dati\t"), std::string::npos);
    // The first title opens no page: the document starts on its first.
    EXPECT_NE(d.find("\\par {\\s2\\f2\\cf2\\qj\\fs20\\b\\keepn {\\*\\bkmkstart _Toc1}ATTENZIONE!"), std::string::npos);
    EXPECT_EQ(d.find("\\page"), std::string::npos);
    EXPECT_NE(d.find("ANALISI NON PRESENTE!"), std::string::npos);
    EXPECT_NE(d.find("Comune\\tab Forl\xEC \\{centro\\}\\par {\\b Localizzazione geografica}\\par\\tab Latitudine\\tab "
                     "44.200000"),
              std::string::npos);
    EXPECT_NE(d.find("\\par CU\\tab 1.50"), std::string::npos);
    EXPECT_NE(d.find("\\par Vita di riferimento [anni]\\tab 75"), std::string::npos);
    // T2 with St 1.2: the inclination above 15 degrees, a simple surface
    // (the answer on the line below the question) and the category named.
    EXPECT_NE(d.find("del pendio [\xB0]\\tab Inclinazione media maggiore di 15\xB0\\par"), std::string::npos);
    EXPECT_NE(d.find("delle NTC?\\par\\tab\\tab\\tab\\tab SI\\par\\tab\\tab\\tab Categoria topografica\\tab T2 - Pendii"),
              std::string::npos);
    EXPECT_NE(d.find("Spessore strato alterato"), std::string::npos);
    // The row SLV#0.10#712#0.10#2.45#1.20.
    EXPECT_NE(d.find("\\qc SLV\\cell\\qr 0.10\\cell\\qr 712\\cell\\qr 0.10\\cell\\qr 2.45\\cell\\qr 1.20\\cell\\row"),
              std::string::npos);
    EXPECT_NE(d.find("per le nuove costruzioni\\tab 0.144"), std::string::npos);  // 0.981 x 1.2 x 1.2 / 9.81
    EXPECT_EQ(d.find("Capacit\xE0 sismica in termini"), std::string::npos);

    // A nominal life of 0, a static case, results present, no site.
    Gelvoa.VitaNominale = 0;
    Gelvoa.Latitudine = -1;
    CoefficientiSismici.AgSLV = 0.004;
    CoefficientiSismici.CategoriaSottosuolo = 2;
    ContatoriLavoro.RisultatiPresenti = 1;
    IntestazioneRisultati.FSMinimo = 1.5;
    d = documento("s2.rtf");
    EXPECT_NE(d.find("\\par CU\\tab N.D."), std::string::npos);
    EXPECT_NE(d.find("\\par\\tab\\tab Il calcolo \xE8 stato eseguito in condizioni statiche"), std::string::npos);
    EXPECT_EQ(d.find("\\trowd"), std::string::npos);
    EXPECT_EQ(d.find("Localizzazione"), std::string::npos);
    EXPECT_EQ(d.find("ANALISI NON PRESENTE!"), std::string::npos);
    // No seismic surface: the capacity is not defined, whatever the lowest
    // static factor is.
    EXPECT_NE(d.find("(rapporto tra Capacit\xE0 e Domanda in termini di PGA)\\tab N.D."), std::string::npos);
    EXPECT_EQ(d.find("Verifica sismica soddisfatta?"), std::string::npos);
    ContatoriLavoro.RisultatiPresenti = 0;
}

// ---------------------------------------------------------------------------
// Names and generation.

TEST(NomeRelazione, OnlyTheFilePartInTheReportFolder) {
    EXPECT_EQ(PercorsoRelazione("/p/lavoro", "a/b/relvorn"), "/p/lavoro/_relazione/relvorn.rtf");
    EXPECT_EQ(PercorsoRelazione("/p/lavoro", "x.rtf"), "/p/lavoro/_relazione/x.rtf.rtf");
    EXPECT_EQ(PercorsoRelazione("/p/lavoro", "c:\\doc\\rel"), "/p/lavoro/_relazione/rel.rtf");
    EXPECT_EQ(PercorsoRelazione("", "relvorn"), "");
    EXPECT_EQ(PercorsoRelazione("/p/lavoro", "a/"), "");
}

TEST_F(Relazione_, GenerationWritesOpensAndAsksBeforeReplacing) {
    RegistroAperture aperture;
    FileStato.CartellaProgetto = (cartella / "lavoro").string();
    Relazione.NomeFile = "cartella/relvorn";
    const std::string percorso = (cartella / "lavoro" / "_relazione" / "relvorn.rtf").string();
    FigureProva figure;

    // The folder is made; the message and one "open" of the file.
    EXPECT_EQ(GeneraRelazione(false, &figure), RELAZIONE_GENERATA);
    ASSERT_TRUE(fs::exists(percorso));
    EsigiRtfValido(LeggiFile(percorso));
    EXPECT_EQ(messaggi.Testi(), std::vector<std::string>{"Relazione generata nel file " + percorso});
    EXPECT_EQ(aperture.aperti, std::vector<std::string>{percorso});
    EXPECT_FALSE(fs::exists(NomeFileTemporaneo(percorso)));

    // An existing file and No: nothing written, nothing opened.
    std::ofstream(percorso, std::ios::binary) << "vecchio";
    messaggi.Svuota();
    messaggi.Rispondi(IDNO);
    EXPECT_EQ(GeneraRelazione(false, nullptr), RELAZIONE_ANNULLATA);
    ASSERT_EQ(messaggi.Numero(), 2u);
    EXPECT_EQ(messaggi.Messaggi()[0].testo,
              "Il seguente file esiste gi\xC3\xA0 nella cartella:\n" + percorso + "\nSovrascrivere il file?");
    EXPECT_EQ(messaggi.Messaggi()[0].titolo, "Stampa relazione");
    EXPECT_EQ(messaggi.Messaggi()[0].flags & 0xF, MB_YESNO);
    EXPECT_EQ(messaggi.Messaggi()[1].testo, "Generazione relazione annullata!");
    EXPECT_EQ(LeggiFile(percorso), "vecchio");
    EXPECT_EQ(aperture.aperti.size(), 1u);

    // Yes, in English with the English program: replaced.
    Lingua = 1;
    messaggi.Svuota();
    messaggi.Rispondi(IDYES);
    EXPECT_EQ(GeneraRelazione(true, nullptr), RELAZIONE_GENERATA);
    EXPECT_TRUE(messaggi.Contiene("Report created in file " + percorso));
    EXPECT_NE(LeggiFile(percorso).find("Calculation report"), std::string::npos);
    EXPECT_EQ(aperture.aperti.size(), 2u);
}

// A report named at the file system's limit, written as it grows: its
// temporary file keeps within the limit too.
TEST_F(Relazione_, AReportNamedAtTheLimitIsWrittenAsItGrows) {
    const std::string nome = std::string(NOME_FILE_MASSIMO - 4, 'r') + ".rtf";
    {
        bool ok = false;
        RelazioneVorn r(&ok, Percorso(nome), "Vorn", false, 0);
        r.SogliaScrittura = 512;
        for (int i = 0; i < 200; ++i) r.Accoda("\\par Riga " + std::to_string(i));
        EXPECT_TRUE(r.Scrivi());
    }
    EsigiRtfValido(LeggiFile(Percorso(nome)));
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(Percorso(nome)).parent_path()), fs::directory_iterator()), 1);
    EXPECT_FALSE(messaggi.Contiene("Errore nella scrittura del file " + Percorso(nome) +
                                   ".\nIl file precedente non \xC3\xA8 stato modificato."));
}

TEST_F(Relazione_, GenerationFailuresKeepTheOldFileAndSaySo) {
    RegistroAperture aperture;
    // Never saved: asked to save first, nothing written.
    FileStato.CartellaProgetto.clear();
    EXPECT_EQ(GeneraRelazione(false, nullptr), RELAZIONE_NON_SALVATA);
    EXPECT_TRUE(messaggi.Contiene("Salvare il progetto prima di generare la relazione."));
    EXPECT_EQ(EsportaDatiSismici(), RELAZIONE_NON_SALVATA);

    // A name without a file part.
    FileStato.CartellaProgetto = (cartella / "c").string();
    Relazione.NomeFile = "cartella/";
    messaggi.Svuota();
    EXPECT_EQ(GeneraRelazione(false, nullptr), RELAZIONE_ERRORE);
    EXPECT_TRUE(messaggi.Contiene("Nome del file della relazione non valido."));
    Relazione.NomeFile = "relvorn";

    // The report folder cannot be made (a file has its name).
    FileStato.CartellaProgetto = (cartella / "a").string();
    fs::create_directories(cartella / "a");
    std::ofstream(cartella / "a" / "_relazione") << "x";
    messaggi.Svuota();
    EXPECT_EQ(GeneraRelazione(false, nullptr), RELAZIONE_ERRORE);
    EXPECT_TRUE(messaggi.Contiene("Impossibile creare la cartella"));

    // The write fails (the temporary file cannot be made): the old file stays.
    FileStato.CartellaProgetto = (cartella / "b").string();
    const fs::path rel = cartella / "b" / "_relazione";
    fs::create_directories(NomeFileTemporaneo((rel / "relvorn.rtf").string()));
    std::ofstream(rel / "relvorn.rtf") << "vecchio";
    messaggi.Svuota();
    messaggi.Rispondi(IDYES);
    EXPECT_EQ(GeneraRelazione(false, nullptr), RELAZIONE_ERRORE);
    EXPECT_TRUE(messaggi.Contiene("Errore nella scrittura del file " + (rel / "relvorn.rtf").string()));
    EXPECT_EQ(LeggiFile(rel / "relvorn.rtf"), "vecchio");
    EXPECT_TRUE(aperture.aperti.empty());

    // The same failure with no file before: nothing is said of a previous
    // file, in either language.
    fs::remove(rel / "relvorn.rtf");
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        messaggi.Svuota();
        EXPECT_EQ(GeneraRelazione(false, nullptr), RELAZIONE_ERRORE);
        EXPECT_TRUE(messaggi.Contiene(lingua ? "Error writing the file " : "Errore nella scrittura del file "));
        EXPECT_FALSE(messaggi.Contiene("precedente") || messaggi.Contiene("previous")) << lingua;
        EXPECT_FALSE(fs::exists(rel / "relvorn.rtf"));
    }
    Lingua = 0;
}

// The list of every surface of an analysed search is long work: the
// command opens the interruption window, moves the bar and lets the events
// through every few hundred surfaces; a stop pressed there ends it at the
// next look, with nothing written, the old file as it was, and the user
// told. No time is measured: the looks are counted.
TEST_F(Relazione_, AStopWhileTheSurfacesAreListedWritesNothing) {
    ProgettoEsempio progetto;
    AnalizzaRicerca(1.0);
    const int n = IntestazioneRisultati.NumeroSuperfici;
    ASSERT_GT(n, 2000);
    const std::string percorso = ElencoCompleto("completa");
    fs::create_directories(cartella / "lavoro" / "_relazione");
    std::ofstream(percorso, std::ios::binary) << "vecchio";
    messaggi.Rispondi(IDYES);  // replace the old file

    struct Interruttore : FinestraProva {
        std::string didascalia;
        int passaggi = 0, dopoStop = 0, posizioni = 0;
        Interruttore() {
            apertura = [this](const std::string& d) { didascalia = d; };
            passo = [this] {
                if (RichiestaInterruzione) ++dopoStop;
                if (++passaggi == 3) RichiestaInterruzione = 1;
            };
            posizione = [this](int) { ++posizioni; };
        }
    } stop;
    EXPECT_EQ(GeneraRelazione(false, nullptr), RELAZIONE_INTERROTTA);
    EXPECT_EQ(stop.didascalia, "Generazione della relazione in corso");
    EXPECT_EQ(stop.passaggi, 3);
    EXPECT_EQ(stop.dopoStop, 0);
    EXPECT_EQ(LeggiFile(percorso), "vecchio");
    EXPECT_FALSE(fs::exists(NomeFileTemporaneo(percorso)));
    EXPECT_TRUE(messaggi.Contiene("Generazione relazione interrotta!"));
    EXPECT_FALSE(messaggi.Contiene("Relazione generata"));
    EXPECT_EQ(RichiestaInterruzione, 0);
    LiberaSuperficiRisultato();
    ContatoriLavoro.RisultatiPresenti = 0;
}

// The report's other passes over every surface go in steps too, the bar
// standing still: with the drawings, the extremes of the method whose map
// and contours are drawn (8,192 surfaces a step on one thread, for the grid
// and for the extremes) and each figure; with "list only the lowest"
// answered yes, the search of the lowest of each method (4,096 a step). A stop pressed in
// either writes nothing and says so, with the results' extremes and grid
// and the user's list as they were; without the drawings the maps'
// extremes are not worked out at all.
TEST_F(Relazione_, TheOtherPassesOverEverySurfaceGoInStepsAndStop) {
    ProgettoEsempio progetto;
    AnalizzaRicerca(0.125);
    const int n = IntestazioneRisultati.NumeroSuperfici;
    ASSERT_GT(n, 2 * 8192);
    const int thread = ThreadAnalisi;
    ThreadAnalisi = 1;
    for (int32_t& m : MetodiStampa) m = 0;
    MetodiStampa[METODO_BISHOP] = 1;
    Relazione.ModoSuperfici = 0;
    Relazione.DisegnoMappaFS = Relazione.DisegnoCurveLivello = 1;
    FileStato.CartellaProgetto = (cartella / "lavoro").string();
    Relazione.NomeFile = "passi";
    const std::string percorso = (cartella / "lavoro" / "_relazione" / "passi.rtf").string();
    RegistroAperture aperture;
    FigureProva figure;
    auto celle = [] {
        std::vector<double> v;
        for (int i = 0; i < RigheMagliaCentri; ++i)
            for (int j = 0; j < ColonneMagliaCentri; ++j) v.push_back(MagliaCentri[i][j].FSMinimo);
        return v;
    };

    // Counts the passes through the events that come without a move of the
    // bar, before the list (the lowest surfaces searched) and after it (the
    // maps' extremes); presses the stop at pass `fermaA` of the kind asked.
    struct Interruttore : FinestraProva {
        int prima = 0, dopo = 0, dopoStop = 0, posizioni = 0, fermaA = -1;
        bool fermaDopo = false, mossa = false, lista = false;
        Interruttore() {
            passo = [this] {
                if (RichiestaInterruzione) ++dopoStop;
                if (mossa) lista = true;
                else ++(lista ? dopo : prima);
                mossa = false;
                if (lista == fermaDopo && (lista ? dopo : prima) == fermaA) RichiestaInterruzione = 1;
            };
            // The first position is the bar shown at 0.
            posizione = [this](int) {
                if (posizioni++ > 0) mossa = true;
            };
        }
    };
    struct Caso {
        const char* nome;
        bool disegni;
        int risposta;       // to "list only the lowest?"
        int fermaA;         // the pass of the stop, -1 none
        bool fermaDopo;     // among those after the list
    };
    const Caso casi[] = {
        {"maps", true, IDNO, -1, false},
        {"lowest only, no drawings", false, IDYES, -1, false},
        {"stop in the maps' extremes", true, IDNO, 1, true},
        {"stop in the search of the lowest", false, IDYES, 2, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::error_code ec;
        fs::remove(percorso, ec);
        messaggi.Svuota();
        messaggi.Rispondi(c.risposta);
        Relazione.StampaDisegni = c.disegni ? 1 : 0;
        const RecordIntestazioneRisultati intestazione = IntestazioneRisultati;
        const int visualizzato = MetodoVisualizzato;
        const std::vector<double> celle0 = celle();
        Interruttore passi;
        passi.fermaA = c.fermaA;
        passi.fermaDopo = c.fermaDopo;
        figure.richieste.clear();
        const EsitoRelazione esito = GeneraRelazione(false, &figure);
        EXPECT_EQ(passi.dopoStop, 0);
        EXPECT_EQ(IntestazioneRisultati.SuperficieMinimo, intestazione.SuperficieMinimo);
        EXPECT_EQ(IntestazioneRisultati.FSMinimo, intestazione.FSMinimo);
        EXPECT_EQ(MetodoVisualizzato, visualizzato);
        EXPECT_EQ(celle(), celle0);
        EXPECT_EQ(Relazione.ModoSuperfici, 0);
        EXPECT_EQ(Relazione.SuperficiStampa.count, n);
        if (c.fermaA >= 0) {
            EXPECT_EQ(esito, RELAZIONE_INTERROTTA);
            EXPECT_FALSE(fs::exists(percorso));
            EXPECT_TRUE(messaggi.Contiene("Generazione relazione interrotta!"));
            EXPECT_EQ(c.fermaDopo ? passi.dopo : passi.prima, c.fermaA);
            continue;
        }
        EXPECT_EQ(esito, RELAZIONE_GENERATA);
        // A figure drawn is a step of its own: the profile's before the
        // list, the others after it.
        const int profili = static_cast<int>(std::count_if(figure.richieste.begin(), figure.richieste.end(),
                                                           [](const auto& f) { return f.first == VISTA_PROFILO; }));
        const int altre = static_cast<int>(figure.richieste.size()) - profili;
        EXPECT_EQ(passi.prima, (c.risposta == IDYES ? n / 4096 : 0) + profili);
        EXPECT_EQ(passi.dopo, c.disegni ? 2 * ((n + 8191) / 8192) + altre : 0);
        EXPECT_EQ(!figure.richieste.empty(), c.disegni);
        EXPECT_EQ(Conta(LeggiFile(percorso), "(B)\\cell"), c.risposta == IDYES ? size_t(SUPERFICI_MINIME_PER_METODO) : size_t(n));
    }
    ThreadAnalisi = thread;
    LiberaSuperficiRisultato();
    ContatoriLavoro.RisultatiPresenti = 0;
}

// A long report ends with its file going to the disk, which for hundreds
// of megabytes takes up to seconds: meanwhile the bar stands at its end and
// the events go through, the whole document already in the temporary file;
// a stop pressed then writes nothing, keeps the old file and says so in the
// program's language, with no word of a writing error. The passes are told
// apart by the temporary file: one that holds the whole report (as long as
// the file a run without a stop makes) is a pass of the wait.
TEST_F(Relazione_, TheLongFileGoesToTheDiskWhileTheEventsGoThroughAndStops) {
    ProgettoEsempio progetto;
    AnalizzaRicerca(0.125);
    const std::string percorso = ElencoCompleto("disco");
    const std::string temporaneo = NomeFileTemporaneo(percorso);
    RegistroAperture aperture;

    struct Interruttore : FinestraProva {
        std::string temporaneo;
        uintmax_t intero = 0;  // the size of the whole report
        bool ferma = false;
        int suDisco = 0, dopoStop = 0, barra = -1, barraSuDisco = -1;
        Interruttore() {
            passo = [this] {
                if (RichiestaInterruzione) ++dopoStop;
                std::error_code ec;
                if (fs::file_size(temporaneo, ec) != intero || ec) return;
                ++suDisco;
                barraSuDisco = barra;
                if (ferma) RichiestaInterruzione = 1;
            };
            posizione = [this](int p) { barra = p; };
        }
    };
    struct Lingue {
        int lingua;
        const char* fermata;
        const char* errore;
    };
    for (const Lingue& l : {Lingue{0, "Generazione relazione interrotta!", "Errore"},
                            Lingue{1, "Report generation stopped!", "Error"}}) {
        SCOPED_TRACE(l.lingua);
        Lingua = l.lingua;
        std::error_code ec;
        fs::remove(percorso, ec);
        messaggi.Svuota();
        messaggi.Rispondi(IDNO);  // the whole list
        uintmax_t intero = 0;
        {
            Interruttore passi;
            passi.temporaneo = temporaneo;
            passi.intero = static_cast<uintmax_t>(-1);
            ASSERT_EQ(GeneraRelazione(false, nullptr), RELAZIONE_GENERATA);
            intero = fs::file_size(percorso);
            // Long enough to go through the temporary file.
            ASSERT_GT(intero, uintmax_t(4) << 20);
        }
        fs::remove(percorso);
        messaggi.Rispondi(IDNO);
        {
            Interruttore passi;
            passi.temporaneo = temporaneo;
            passi.intero = intero;
            EXPECT_EQ(GeneraRelazione(false, nullptr), RELAZIONE_GENERATA);
            EXPECT_GE(passi.suDisco, 1);
            EXPECT_EQ(passi.barraSuDisco, 1000);
            EXPECT_EQ(fs::file_size(percorso), intero);
        }
        std::ofstream(percorso, std::ios::binary) << "vecchio";
        messaggi.Svuota();
        messaggi.Rispondi(IDYES);  // replace the old file
        messaggi.Rispondi(IDNO);
        {
            Interruttore passi;
            passi.temporaneo = temporaneo;
            passi.intero = intero;
            passi.ferma = true;
            EXPECT_EQ(GeneraRelazione(false, nullptr), RELAZIONE_INTERROTTA);
            EXPECT_EQ(passi.suDisco, 1);
            EXPECT_EQ(passi.dopoStop, 0);
        }
        EXPECT_EQ(LeggiFile(percorso).substr(0, 64), "vecchio");
        EXPECT_FALSE(fs::exists(temporaneo));
        EXPECT_TRUE(messaggi.Contiene(l.fermata));
        EXPECT_FALSE(messaggi.Contiene(l.errore));
        EXPECT_EQ(RichiestaInterruzione, 0);
    }
    Lingua = 0;
    LiberaSuperficiRisultato();
    ContatoriLavoro.RisultatiPresenti = 0;
}

TEST_F(Relazione_, SeismicExportUsesItsOwnStylesAndKeepsTheFileName) {
    RegistroAperture aperture;
    FileStato.CartellaProgetto = (cartella / "lavoro").string();
    Relazione.NomeFile = "mia";
    TFont grande;
    grande.Name = "Courier";
    StileRelazione::Imposta(OpzFormato.Stili[0], grande, 14, TFontStyles(fsItalic), 0, 0);
    const auto prima = OpzFormato.Stili[0].Font;
    EXPECT_EQ(EsportaDatiSismici(), RELAZIONE_GENERATA);
    const std::string percorso = (cartella / "lavoro" / "_relazione" / "relsismica.rtf").string();
    const std::string d = controllo_rtf::SenzaTenute(LeggiFile(percorso));
    EsigiRtfValido(d);
    EXPECT_NE(d.find("{\\s2\\f2\\cf2\\qj\\fs20\\b\\keepn {\\*\\bkmkstart _Toc1}ATTENZIONE!"), std::string::npos);
    EXPECT_EQ(Relazione.NomeFile, "mia");
    EXPECT_EQ(std::string(OpzFormato.Stili[0].Font.lfFaceName), "Courier");
    EXPECT_EQ(OpzFormato.Stili[0].Font.lfHeight, prima.lfHeight);
    EXPECT_EQ(messaggi.Testi(), std::vector<std::string>{"Relazione generata nella cartella " + percorso});
    EXPECT_EQ(messaggi.Messaggi()[0].titolo, "Vorn");
    EXPECT_EQ(aperture.aperti, std::vector<std::string>{percorso});
    // The report of the user keeps the user's style.
    const std::string r = Documento([](RelazioneVorn& x) { x.Titolo("T", 0, true); });
    EXPECT_NE(r.find("{\\f2\\fdontcare\\fcharset0\\fprq2 Courier;}"), std::string::npos);
    EXPECT_NE(r.find("\\f2\\cf2\\qj\\fs28\\i"), std::string::npos);
}

// The report asks the results window for its figures by the window's own
// view numbers: one declaration serves both (this file includes both).
TEST_F(Relazione_, FiguresNameTheWindowsViews) {
    static_assert(int{VISTA_SUPERFICIE} == int{VISTA_CERCHI} && int{VISTA_MAPPA_FS} == int{VISTA_MAPPA} &&
                  int{VISTA_CURVE_LIVELLO} == int{VISTA_CURVE});
    EXPECT_EQ(VISTA_FORZE, 6);
}
