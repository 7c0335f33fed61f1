// The reports of the analysed report project as LibreOffice lays them out,
// with real figures: the English report speaks English only (the names the
// user stored aside), no page ends with a title or with a table's header
// row, and the theory chapter shows every symbol in both languages. All the
// documents go through one start of LibreOffice; they stay in the build
// folder ("relazione_pagine") with their PDFs, texts and page pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../analysis/test_analisi_esempio.h"
#include "../ControlloRtf.h"
#include "ApplicazioneProva.h"
#include "Dati.h"
#include "FigureQt.h"
#include "ProgettoRelazione.h"
#include "RegistroMessaggi.h"
#include "RelazioneAnalizzata.h"
#include "Relazionevorn.h"
#include "U_frel.h"
#include "U_gelvoa.h"
#include "U_intervento.h"
#include "U_pendio.h"
#include "U_ricalcolo.h"
#include "Ze_metodi.h"
#include "Ze_stream.h"
#include "Ze_utility.h"

namespace fs = std::filesystem;
using namespace controllo_rtf;

namespace {

// Every run of blanks as one blank, none at the ends.
std::string Compatto(const std::string& s) {
    std::string r;
    for (char c : s) {
        const bool spazio = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (!spazio) r += c;
        else if (!r.empty() && r.back() != ' ') r += ' ';
    }
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

std::vector<std::string> Parole(const std::string& s) {
    std::vector<std::string> v;
    std::istringstream in(s);
    for (std::string p; in >> p;) v.push_back(p);
    return v;
}

// The pages of a PDF as pdftotext lays them out (columns kept on one line).
std::vector<std::string> Pagine(const fs::path& pdf) {
    const std::string t = Uscita("pdftotext -layout '" + pdf.string() + "' -");
    std::vector<std::string> pagine;
    size_t a = 0;
    for (size_t b; (b = t.find('\f', a)) != std::string::npos; a = b + 1) pagine.push_back(t.substr(a, b - a));
    if (a < t.size() && !Compatto(t.substr(a)).empty()) pagine.push_back(t.substr(a));
    return pagine;
}

// The last line of a page that holds anything.
std::string UltimaRiga(const std::string& pagina) {
    std::vector<std::string> righe;
    std::istringstream in(pagina);
    for (std::string r; std::getline(in, r);)
        if (!Compatto(r).empty()) righe.push_back(Compatto(r));
    return righe.empty() ? std::string() : righe.back();
}

// The words of the header and units rows of every table of a document: the
// text of each cell of a "\trhdr" row, markup and Symbol fallbacks dropped.
std::vector<std::set<std::string>> Testate(const std::string& rtf) {
    std::vector<std::set<std::string>> testate;
    for (size_t p = 0; (p = rtf.find("\\trhdr", p)) != std::string::npos;) {
        const size_t inizio = rtf.find("\\intbl", p), fine = rtf.find("\\row", p);
        if (inizio == std::string::npos || fine == std::string::npos) break;
        std::string testo;
        for (size_t i = inizio; i < fine; ++i) {
            const char c = rtf[i];
            if (c == '\\') {
                size_t k = i + 1;
                if (k < fine && rtf[k] == '\'') {
                    i = k + 2;
                    continue;
                }
                while (k < fine && std::isalpha(static_cast<unsigned char>(rtf[k]))) ++k;
                const std::string parola = rtf.substr(i + 1, k - i - 1);
                while (k < fine && (std::isdigit(static_cast<unsigned char>(rtf[k])) || rtf[k] == '-')) ++k;
                if (parola == "cell") testo += ' ';
                if (parola == "u") ++k;  // the Symbol key after a Unicode character
                i = k - 1 + (k < fine && rtf[k] == ' ' ? 1 : 0);
            } else if (c != '{' && c != '}') {
                testo += c;
            }
        }
        std::set<std::string> parole;
        for (const std::string& w : Parole(testo)) parole.insert(w);
        testate.push_back(parole);
        p = fine;
    }
    return testate;
}

// Whether a laid-out line holds only words of one table's header row. The
// PDF writes a letter with its subscript as one word ("Cx"), the document
// as two cells' worth of text ("C", "x"): both are accepted.
bool RigaDiTestata(const std::string& riga, const std::vector<std::set<std::string>>& testate) {
    const std::vector<std::string> parole = Parole(riga);
    if (parole.size() < 2) return false;
    for (const auto& t : testate) {
        std::string unite;
        for (const auto& w : t) unite += w + " ";
        const bool tutte = std::all_of(parole.begin(), parole.end(), [&](const std::string& w) {
            return t.count(w) || unite.find(w.substr(0, 1) + " ") != std::string::npos;
        });
        if (tutte && std::any_of(parole.begin(), parole.end(), [&](const std::string& w) { return t.count(w); }))
            return true;
    }
    return false;
}

std::string Nome(const char* campo, size_t n) { return TestoDaCampo(campo, n); }

// The texts the user stored in the project, which the English report prints
// as they are.
std::vector<std::string> NomiMemorizzati() {
    std::vector<std::string> nomi;
    for (int i = 0; i < ContatoriLavoro.NumeroTerreni; ++i) nomi.push_back(Nome(Terreni[i].Nome, sizeof Terreni[i].Nome));
    for (int i = 0; i < Pendio.NumeroCarichi; ++i)
        nomi.push_back(Nome(Pendio.Carichi[i].Descrizione, sizeof Pendio.Carichi[i].Descrizione));
    for (int i = 0; i < Pendio.NumeroInterventi; ++i)
        if (Pendio.Interventi[i]) nomi.push_back(Nome(Pendio.Interventi[i]->Nome, sizeof Pendio.Interventi[i]->Nome));
    for (int i = 0; i < NUMERO_DATI_GENERALI; ++i) nomi.push_back(DatiGenerali.Campo(i));
    nomi.push_back(Nome(Gelvoa.Comune, sizeof Gelvoa.Comune));
    nomi.push_back(Nome(Gelvoa.Provincia, sizeof Gelvoa.Provincia));
    nomi.push_back(Nome(Gelvoa.Regione, sizeof Gelvoa.Regione));
    // The longest first, so that a name inside another goes with it.
    std::sort(nomi.begin(), nomi.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    nomi.erase(std::remove(nomi.begin(), nomi.end(), std::string()), nomi.end());
    return nomi;
}

// Italian words and abbreviations an English report must not hold.
const char* const Italiane[] = {
    "Dati", "Descrizione", "Tipo", "Metodo", "Nr.", "superfici", "Caso", "Sisma", "Variabile", "Permanente",
    "Fav.", "Sfav.", "Simbolo", "Statico", "Sismico", "Pendio", "naturale", "Fronte", "scavo", "parentesi",
    "Profilo", "Mappa", "fattori", "sicurezza", "Curve", "livello", "Superficie", "rottura", "Forze",
    "interstriscia", "Analisi", "Numero", "strisce", "Coordinate", "centro", "Raggio", "cerchio", "Intersezione",
    "valle", "monte", "Geometria", "caratteristiche", "Coefficiente", "senza", "interventi", "applicate",
    "Aprile", "Gennaio", "mc", "cmq", "mq", "Partecipation", "Simbol", "strenght", "Slide", "Latitudine",
    "Longitudine", "Comune", "Provincia", "Regione", "anni", "Classe", "Vita", "nominale", "Accelerazione",
    "suolo", "della", "delle", "dei", "sulle", "degli", "percento", "orizzontale", "verticale", "Tra", "usato",
    "completo", "sono", "stati", "utilizzati", "Opzioni", "calcolo", "Risultati", "Quadro", "sintetico",
    "Spostamenti", "Normativa", "Inclinazione", "Carichi", "Tirante", "Muro", "Paratia", "Gradonatura", "Strato",
    "usata", "Percentuale", "Resistenza", "Entrambe", "Totale", "COMPLETO", "n°", "N°", "caso", "sisma", "ftq", "ftc",
    "Participation", "stretch", "On-center", "Monoaxial",
};

bool Ha(const std::string& t, const std::string& s) { return t.find(s) != std::string::npos; }

using RelazionePagine = ConRelazioneAnalizzata;

}  // namespace

TEST_F(RelazionePagine, EnglishOnlyPagesHoldTogetherAndSymbolsShow) {
    if (!LibreOfficePresente()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    ProgettoEsempio esempio;
    RegistroMessaggi messaggi;
    ASSERT_TRUE(AnalizzaProgettoRelazione()) << PercorsoProgettoRelazione();
    Relazione = cRelazione();
    for (int m : {METODO_BISHOP, METODO_SPENCER, METODO_MORGENSTERN}) MetodiStampa[m] = 1;
    MetodiDettaglio[METODO_BISHOP] = MetodiDettaglio[METODO_SPENCER] = 1;
    ContatoriLavoro.Normativa = 2;

    struct Documento {
        const char* nome;
        bool inglese;
        int colonne;
    };
    const Documento documenti[] = {
        {"pagine_en_tabelle", true, 1},
        {"pagine_it_tabelle", false, 1},
        {"pagine_en_tabulazioni", true, 0},
        {"pagine_it_tabulazioni", false, 0},
    };
    const fs::path uscita = CartellaDocumenti("relazione_pagine");
    FigureCanvas figure;
    std::vector<fs::path> percorsi;
    std::vector<std::vector<std::string>> titoli;
    std::vector<std::string> rtf;
    for (const Documento& d : documenti) {
        OpzFormato = cOpzFormato();
        OpzFormato.CaricaPredefiniti();
        OpzFormato.FormatoColonne = d.colonne;
        percorsi.push_back(uscita / (std::string(d.nome) + ".rtf"));
        titoli.emplace_back();
        rtf.push_back(ScriviRelazione(percorsi.back(), d.inglese, figure, &titoli.back()));
        ASSERT_FALSE(rtf.back().empty()) << d.nome;
    }
    ASSERT_TRUE(ConvertiInPdf(percorsi, uscita)) << LeggiFile(uscita / "soffice.log");
    const std::vector<std::string> nomi = NomiMemorizzati();

    for (size_t n = 0; n < std::size(documenti); ++n) {
        const Documento& d = documenti[n];
        SCOPED_TRACE(d.nome);
        const fs::path pdf = uscita / (std::string(d.nome) + ".pdf");
        const std::vector<std::string> pagine = Pagine(pdf);
        ASSERT_GT(pagine.size(), 3u);
        std::string testo;
        for (const std::string& p : pagine) testo += p + "\n";

        // No page ends with a title, nor with the header of a table.
        std::set<std::string> titoliCompatti;
        for (const std::string& t : titoli[n]) titoliCompatti.insert(Compatto(t));
        const auto testate = Testate(rtf[n]);
        if (d.colonne) {  // the check knows a header when it meets one
            size_t riconosciute = 0;
            for (const std::string& p : pagine) {
                std::istringstream in(p);
                for (std::string r; std::getline(in, r);) riconosciute += RigaDiTestata(Compatto(r), testate);
            }
            EXPECT_GT(riconosciute, 10u);
        }
        for (size_t k = 0; k + 1 < pagine.size(); ++k) {
            const std::string ultima = UltimaRiga(pagine[k]);
            EXPECT_FALSE(titoliCompatti.count(ultima)) << "page " << k + 1 << " ends with the title " << ultima;
            // Nor with the heading of a detailed surface or method, whose
            // figure went on the next page.
            for (const char* intestazione : {"Surface No.", "Superficie n", "Method ", "Metodo di "})
                EXPECT_NE(ultima.rfind(intestazione, 0), 0u) << "page " << k + 1 << " ends with " << ultima;
            EXPECT_FALSE(RigaDiTestata(ultima, testate)) << "page " << k + 1 << " ends with a header: " << ultima;
        }

        // The theory chapter: every symbol has a character, the integral too.
        const std::string inizio = d.inglese ? "Description of the calculation method" : "Descrizione metodo di calcolo";
        const size_t a = testo.find(inizio), b = testo.find(d.inglese ? "Regulation" : "Dati normativa", a);
        ASSERT_NE(a, std::string::npos);
        const std::string teoria = testo.substr(a, b == std::string::npos ? std::string::npos : b - a);
        for (const char* simbolo : {"∫", "γ", "φ", "α", "Δ", "Σ", "λ", "θ"}) EXPECT_TRUE(Ha(teoria, simbolo)) << simbolo;
        EXPECT_TRUE(Ha(Compatto(teoria), "M = E (y - y") && Ha(teoria, "= ∫")) << "the integral of the moment";
        // A Symbol byte without its Unicode form reads as a private-use
        // character (U+F000 to U+F0FF: UTF-8 EF 80 xx to EF 83 xx) or as
        // nothing at all.
        for (size_t i = 0; i + 2 < teoria.size(); ++i)
            if (static_cast<unsigned char>(teoria[i]) == 0xEF && (static_cast<unsigned char>(teoria[i + 1]) & 0xFC) == 0x80)
                ADD_FAILURE() << "private-use character at " << teoria.substr(i >= 30 ? i - 30 : 0, 60);
        EXPECT_FALSE(Ha(teoria, "\xEF\xBF\xBD"));

        {
            // A long class of use wraps under itself, left aligned, not under
            // its label.
            std::vector<std::string> righe;
            std::istringstream in(testo);
            for (std::string r; std::getline(in, r);) righe.push_back(r);
            const std::string etichetta = d.inglese ? "Class of use" : "Classe d'uso";
            bool trovata = false;
            for (size_t k = 0; k + 1 < righe.size(); ++k) {
                if (righe[k].rfind(etichetta, 0) != 0) continue;
                trovata = true;
                const size_t valore = righe[k].find("II - ");
                ASSERT_NE(valore, std::string::npos) << righe[k];
                EXPECT_EQ(righe[k + 1].find_first_not_of(' '), valore) << righe[k + 1];
                EXPECT_EQ(righe[k].find("   ", valore), std::string::npos) << "stretched: " << righe[k];
            }
            EXPECT_TRUE(trovata);
        }
        if (!d.colonne) {
            // The tabbed layout lines its columns up as the tables do: a second
            // method's factor under the first one's, the summary's values
            // apart and its rules drawn across the page.
            std::vector<std::string> righe;
            std::istringstream in(testo);
            for (std::string r; std::getline(in, r);) righe.push_back(r);
            int coppie = 0;
            for (size_t k = 1; k < righe.size(); ++k) {
                const size_t bishop = righe[k - 1].find("(B)"), spencer = righe[k].find("(P)");
                if (bishop == std::string::npos || spencer == std::string::npos) continue;
                // A method without a factor gives its status, longer than the
                // column: on a line of its own, with nothing on its left.
                const size_t primo = righe[k].find_first_not_of(' ');
                if (!std::isdigit(static_cast<unsigned char>(righe[k][primo]))) {
                    const size_t fattore = righe[k - 1].rfind(' ', bishop - 2);
                    const size_t volume = righe[k - 1].find_last_not_of(' ', fattore);
                    EXPECT_GT(primo, volume + 1) << righe[k - 1] << "\n" << righe[k];
                    continue;
                }
                ++coppie;
                EXPECT_LE(bishop > spencer ? bishop - spencer : spencer - bishop, 2u) << righe[k - 1] << "\n" << righe[k];
            }
            EXPECT_GT(coppie, 10);
            bool riassunto = false, regola = false;
            for (const std::string& r : righe) {
                if (r.find(std::string(60, '_')) != std::string::npos) regola = true;
                const std::vector<std::string> v = Parole(r);
                if (v.empty() || v[0] != "BISHOP" || v.size() > 9) continue;
                riassunto = true;
                // The method, the count, the lowest factor with its required
                // factor and their ratio, its surface, the highest and its.
                EXPECT_EQ(v.size(), 8u) << r;
                const size_t fine = r.rfind(v.back());
                EXPECT_EQ(r.substr(fine - 2, 2), "  ") << "the last two values run together: " << r;
            }
            EXPECT_TRUE(riassunto);
            EXPECT_TRUE(regola);
        }

        if (!d.inglese) continue;
        // The English report: no Italian word outside the stored names.
        std::string pulito = testo;
        for (const std::string& nome : nomi)
            for (size_t k; (k = pulito.find(nome)) != std::string::npos;) pulito.replace(k, nome.size(), " ");
        std::set<std::string> trovate;
        for (std::string w : Parole(pulito)) {
            while (!w.empty() && std::string(",;:()[]").find(w.back()) != std::string::npos) w.pop_back();
            while (!w.empty() && std::string("([").find(w.front()) != std::string::npos) w.erase(0, 1);
            for (const char* it : Italiane)
                if (w == it) trovate.insert(w);
            // The Italian numbering, also run into a number ("n°3"): English writes "No.".
            if (w.find("n\u00b0") != std::string::npos || w.find("N\u00b0") != std::string::npos) trovate.insert(w);
            if (w.find("/mc") != std::string::npos || w.find("cmq") != std::string::npos) trovate.insert(w);
        }
        EXPECT_TRUE(trovate.empty()) << [&] {
            std::string s;
            for (const auto& w : trovate) s += w + " ";
            return s;
        }();
        for (const char* atteso : {"Latitude", "Municipality", "Class of use", "Nominal life", "F0", "Tc*",
                                   "Reduction coefficient for the natural slope", "Natural slope", "Fig. 1 - Profile",
                                   "Contour lines - ", "Slip surface (Surface No.", "Interslice forces",
                                   "Slice geometry and properties", "Forces applied on the slices", "m³"})
            EXPECT_TRUE(Ha(Compatto(testo), atteso)) << atteso;
    }
}

// Imperial units as the reports write them: squares and cubes of feet and
// inches as superscripts in the Italian report too (never "ftq", "ftc"),
// every square and cube so in the English one, on the RTF and on the pages
// LibreOffice lays out.
TEST_F(RelazionePagine, ImperialUnitsAreWrittenWithSuperscriptsInBothLanguages) {
    if (!LibreOfficePresente()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    ProgettoEsempio esempio;
    ASSERT_TRUE(CaricaProgettoRelazione()) << PercorsoProgettoRelazione();
    RegistroMessaggi messaggi;
    esempio::Analizza();
    ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 0);
    // feet, inches, pounds, lb/ft² and lb/inch².
    ImpostazioniUnita = RecordUnita{4, 5, 5, 5, 6, 9, 8, 0};
    Relazione = cRelazione();
    const fs::path uscita = CartellaBuild() / "relazione_imperiali";
    std::error_code ec;
    fs::remove_all(uscita, ec);
    fs::create_directories(uscita);
    std::vector<fs::path> percorsi;
    std::vector<std::string> rtf;
    for (const bool inglese : {false, true}) {
        OpzFormato = cOpzFormato();
        OpzFormato.CaricaPredefiniti();
        const fs::path p = uscita / (inglese ? "imperiali_en.rtf" : "imperiali_it.rtf");
        bool ok = false;
        RelazioneVorn r(&ok, p.string(), "Vorn", inglese, 0);
        ASSERT_TRUE(ok);
        EXPECT_EQ(r.NomeUnitaRelazione(VOLUME), "ft\u00b3");
        EXPECT_EQ(r.NomeUnitaRelazione(PRESS1), "lb/ft\u00b2");
        EXPECT_EQ(r.NomeUnitaRelazione(PRESS2), "lb/inch\u00b2");
        ASSERT_TRUE(r.Scrivi());
        EsigiRtfValido(r.Contenuto());
        rtf.push_back(r.Contenuto());
        percorsi.push_back(p);
    }
    ImpostazioniUnita = RecordUnita{};
    ASSERT_TRUE(ConvertiInPdf(percorsi, uscita)) << LeggiFile(uscita / "soffice.log");
    for (const fs::path& p : percorsi) {
        SCOPED_TRACE(p.filename().string());
        fs::path pdf = p;
        pdf.replace_extension(".pdf");
        std::string testo;
        for (const std::string& pagina : Pagine(pdf)) testo += pagina + "\n";
        ASSERT_FALSE(testo.empty());
        for (const std::string& w : Parole(testo))
            for (const char* italiana : {"ftq", "ftc", "inchq", "inchc"})
                EXPECT_EQ(w.find(italiana), std::string::npos) << w;
        EXPECT_TRUE(Ha(testo, "ft\u00b3")) << "a volume in cubic feet";
        EXPECT_TRUE(Ha(testo, "lb/ft\u00b2")) << "a pressure in pounds per square foot";
    }
}
