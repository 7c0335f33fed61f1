// How the report's tables and lines hold together on the pages, read from
// the RTF as a word processor reads it: every row keeps with the next one
// and never breaks, a long table goes on in pieces of a bounded height, each
// under its header rows, the text that introduces a table keeps with it,
// the lines of a block keep so that none stays alone at a page's end, and
// the document ends on its last line, as the reader of LetturaRtf.h takes
// the properties in force at each paragraph; the pages themselves, as
// LibreOffice lays them out, are checked in qt/test_tabelle_pagina.cpp and
// qt/test_pagine_relazioni.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "CartellaTemporanea.h"
#include "ControlloRtf.h"
#include "Gestionerelazione.h"
#include "LetturaRtf.h"
#include "RegistroMessaggi.h"

using namespace controllo_rtf;
using namespace lettura_rtf;

namespace {

class TabellePagina : public ::testing::Test {
protected:
    CartellaTemporanea cartella{"tabelle_pagina"};
    RegistroMessaggi messaggi;

    void SetUp() override {
        OpzFormato = cOpzFormato();
        OpzFormato.CaricaPredefiniti();
    }
    void TearDown() override { OpzFormato = cOpzFormato(); }

    // A document written by the function, closed; its bytes, which pass the
    // strict check. The threshold sets when the document goes to the file.
    template <typename F>
    std::string Documento(F scrivi, const std::string& nome = "t.rtf", size_t soglia = size_t(4) << 20) {
        bool ok = false;
        GeneratoreRelazione g(&ok, (cartella / nome).string(), "Vorn", false, 0);
        EXPECT_TRUE(ok);
        g.SogliaScrittura = soglia;
        scrivi(g);
        g.FineDocumento();
        EXPECT_TRUE(g.Chiudi());
        const std::string d = LeggiFile(cartella / nome);
        EsigiRtfValido(d);
        return d;
    }
};

// A table of three columns: its header and units rows, the body rows.
void Tabella(GeneratoreRelazione& g, const std::vector<std::string>& righe, bool testata = true) {
    TABLE t(0);
    t.Colonne(3, "CCC", "LRR", nullptr);
    if (testata) {
        t.RigaTestata(g, "N.#X#Y");
        t.RigaUnita(g, " #[m]#[m]");
    }
    for (const std::string& r : righe) t.Riga(g, r);
    t.Chiudi(g);
}

// A case of the keeping of lines: the markup written, the paragraphs (by
// the start of their text) that keep with the next one and those that do
// not.
struct Caso {
    const char* nome;
    std::string testo;
    std::vector<std::string> legati, liberi;
};

// The paragraphs that start with the texts `legati` keep with the next one
// where both LibreOffice and Word read the property; those of `liberi`
// nowhere.
void EsigiTenute(const std::vector<Paragrafo>& v, const std::vector<std::string>& legati,
                 const std::vector<std::string>& liberi) {
    for (const std::string& t : legati) {
        const Paragrafo* p = Trova(v, t);
        ASSERT_NE(p, nullptr) << t;
        EXPECT_TRUE(p->tieniInizio && p->tieniFine) << t;
    }
    for (const std::string& t : liberi) {
        const Paragrafo* p = Trova(v, t);
        ASSERT_NE(p, nullptr) << t;
        EXPECT_FALSE(p->tieniInizio || p->tieniFine) << t;
    }
}

std::vector<std::string> Righe(int n, const std::string& seconda = "") {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back("R" + std::to_string(i) + seconda + "#1.00#2.00");
    return v;
}

}  // namespace

TEST_F(TabellePagina, TheTextThatIntroducesATableKeepsWithIt) {
    // What comes before a table, the paragraphs that must keep with it (both
    // where LibreOffice and where Word reads the property) and those that
    // must not.
    const std::vector<Caso> casi = {
        // A stratum's line and its vertices' title, an empty paragraph
        // between them; the text before them goes its own way.
        {"strato",
         "\\par Testo precedente\\par \\par Strato N\\'b0 {\\b 2} costituito da terreno n\\'b0 3\\par \\par Coordinate "
         "dei vertici dello strato n\\'b0 2\\par ",
         {"Strato N", "Coordinate dei vertici"},
         {"Testo precedente"}},
        // An introduction in its own group, and one in a group whose
        // paragraph ends outside it (a legend's last lines), at the end of a
        // block too long to keep whole: the legend's heading keeps with its
        // first item, the lines between go their own way.
        {"gruppi",
         "\\par Prima\\par Seconda\\par Terza\\par {\\i Simbologia adottata}{\\f17 \\par {\\i N.}\\tab Indice\\par {\\i X}\\tab Ascissa}\\par "
         "{\\ul Vertici:}\\par ",
         {"Vertici:", "X Ascissa", "Simbologia adottata"},
         {"N. Indice"}},
        // A title keeps with the table by itself: the text before it stays.
        {"titolo", "\\par Fine del capitolo\\par ", {}, {"Fine del capitolo"}},
        // A picture and its caption: the caption goes with the table, and
        // the picture with its caption.
        {"figura", "\\par {\\pict\\picw1\\pich1\\jpegblip\nFFD8FFD9\n}\\par Fig. 1 - Profilo\\par ",
         {"#", "Fig. 1 - Profilo"},
         {}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        const std::string d = Documento([&](GeneratoreRelazione& g) {
            // A table before: its rows are none of the introduction's.
            Tabella(g, Righe(3));
            g.Accoda(k.testo);
            if (std::string(k.nome) == "titolo") g.Titolo("Livello di falda", 2, true);
            Tabella(g, Righe(3, "b"));
        });
        const std::vector<Paragrafo> v = Leggi(d);
        ASSERT_NO_FATAL_FAILURE(EsigiTenute(v, k.legati, k.liberi));
        // From the introduction to the table, nothing breaks the chain: each
        // paragraph after the first one kept keeps too.
        size_t tabella = 0;
        while (tabella < v.size() && v[tabella].testo.rfind("R2|", 0) != 0) ++tabella;
        while (tabella < v.size() && v[tabella].riga) ++tabella;
        while (tabella < v.size() && !v[tabella].riga) ++tabella;
        ASSERT_LT(tabella, v.size());
        EXPECT_EQ(v[tabella].testo, "N.|X|Y|");
        if (!k.legati.empty()) {
            const Paragrafo* primo = Trova(v, k.legati.front());
            for (size_t i = static_cast<size_t>(primo - v.data()); i < tabella; ++i)
                EXPECT_TRUE(v[i].tieniFine) << "the chain breaks at \"" << v[i].testo << "\"";
        }
        if (std::string(k.nome) == "titolo") {
            EXPECT_TRUE(Trova(v, "Livello di falda")->tieniFine);
        }
        // The rows of the first table are what they were.
        for (const char* r : {"R0|", "R1|", "R2|"}) {
            EXPECT_TRUE(Trova(v, r)->tieniFine) << r;
        }
    }
}

TEST_F(TabellePagina, ATableGoesOnInPiecesThatNeverBreak) {
    // Rows of one, two and many lines, a larger body style, and a table
    // without header rows: every row keeps with the next one and never
    // breaks; each piece starts with the header and units rows and holds at
    // most the lines of a piece, and the next row would not have fitted,
    // but the last two, which halve what is left: no row alone under a
    // repeated header unless it is longer than half a piece.
    struct Caso {
        const char* nome;
        std::vector<std::string> righe;
        int punti;  // of the body style
        bool testata;
    };
    std::vector<std::string> miste = Righe(7);
    for (const std::string& r : Righe(9, "\\par seconda riga")) miste.push_back(r);
    miste.push_back("Lunga" + [] {
        std::string s;
        for (int i = 0; i < 2 * RIGHE_PER_TABELLA; ++i) s += "\\par riga";
        return s;
    }() + "#1#2");
    for (const std::string& r : Righe(30)) miste.push_back(r);
    const std::vector<Caso> casi = {
        {"una riga", Righe(3 * RIGHE_PER_TABELLA + 5), 0, true},
        {"due righe", Righe(2 * RIGHE_PER_TABELLA, "\\par seconda riga"), 0, true},
        {"miste", miste, 0, true},
        {"stile di 12 punti", Righe(2 * RIGHE_PER_TABELLA), 12, true},
        {"senza testata", Righe(2 * RIGHE_PER_TABELLA + 3), 0, false},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        OpzFormato.CaricaPredefiniti();
        int linee = RIGHE_PER_TABELLA;
        if (k.punti) {
            OpzFormato.Stili[STILE_CORPO_TABELLA].Font.lfHeight = -k.punti * 96 / 72;
            ASSERT_EQ(PuntiFont(OpzFormato.Stili[STILE_CORPO_TABELLA].Font), k.punti);
            linee = RIGHE_PER_TABELLA * 6 / k.punti;
        }
        const std::string d = Documento([&](GeneratoreRelazione& g) {
            EXPECT_EQ(TABLE::RighePezzo(g), linee);
            g.Accoda("\\par Elenco:\\par ");
            Tabella(g, k.righe, k.testata);
        });
        const std::vector<Paragrafo> v = Leggi(d);
        // The pieces: runs of rows between the paragraphs that part them.
        std::vector<std::vector<const Paragrafo*>> pezzi;
        bool dentro = false;
        for (const Paragrafo& p : v) {
            if (p.riga) {
                if (!dentro) pezzi.emplace_back();
                pezzi.back().push_back(&p);
                EXPECT_TRUE(p.tieniFine) << p.testo;
                EXPECT_TRUE(p.nonSpezzare) << p.testo;
            }
            dentro = p.riga;
        }
        auto righeCorpo = [](const Paragrafo* p) {
            return 1 + static_cast<int>(std::count(p->testo.begin(), p->testo.end(), '\n'));
        };
        size_t corpo = 0;
        std::vector<int> somme;
        ASSERT_GT(pezzi.size(), 1u);
        for (size_t n = 0; n < pezzi.size(); ++n) {
            const auto& pezzo = pezzi[n];
            const size_t testate = k.testata ? 2 : 0;
            ASSERT_GT(pezzo.size(), testate);
            if (k.testata) {
                EXPECT_EQ(pezzo[0]->testo, "N.|X|Y|");
                EXPECT_TRUE(pezzo[0]->testata && pezzo[1]->testata);
            }
            int somma = 0;
            for (size_t i = testate; i < pezzo.size(); ++i) {
                EXPECT_FALSE(pezzo[i]->testata);
                EXPECT_EQ(pezzo[i]->testo, [&] {
                    // The body rows in their order, none lost or repeated.
                    std::string r = k.righe[corpo++];
                    std::string t;
                    for (size_t j = 0; j < r.size(); ++j) {
                        if (r.compare(j, 5, "\\par ") == 0) {
                            t += '\n';
                            j += 4;
                        } else {
                            t += r[j] == '#' ? '|' : r[j];
                        }
                    }
                    return t + "|";
                }());
                somma += righeCorpo(pezzo[i]);
            }
            somme.push_back(somma);
            const bool unaSola = pezzo.size() == testate + 1;
            if (!unaSola) {
                EXPECT_LE(somma, linee) << "piece " << n;
            } else {
                // A row alone under its header only when it is too long to
                // share a piece.
                EXPECT_GT(somma, linee / 2) << "piece " << n;
            }
            // Every piece but the last two is as full as a piece may be.
            if (n + 2 < pezzi.size()) {
                EXPECT_GT(somma + righeCorpo(pezzi[n + 1][testate]), linee) << "piece " << n;
            }
        }
        EXPECT_EQ(corpo, k.righe.size());
        // The last two share their rows as evenly as the rows allow.
        const size_t m = pezzi.size();
        const int confine = std::max(righeCorpo(pezzi[m - 2].back()), righeCorpo(pezzi[m - 1][k.testata ? 2 : 0]));
        EXPECT_LE(std::abs(somme[m - 2] - somme[m - 1]), confine);
    }

    // A text that wraps in its column takes its lines too: rows of three
    // lines' worth of text, six rows a piece at most.
    OpzFormato.CaricaPredefiniti();
    const std::string d = Documento([&](GeneratoreRelazione& g) {
        TABLE t(0);
        t.Colonne(2, "CC", "LR", nullptr);
        t.Larghezze({20, 20});  // 1134 twips: 17 characters of 6 points a line
        t.RigaTestata(g, "Descrizione#X");
        for (int i = 0; i < 20; ++i) t.Riga(g, std::string(40, 'a' + i % 26) + "#1.00");
        t.Chiudi(g);
    });
    std::vector<int> corpi;
    for (const Paragrafo& p : Leggi(d)) {
        if (p.riga && p.testata) corpi.push_back(0);
        else if (p.riga) ++corpi.back();
    }
    ASSERT_GT(corpi.size(), 2u);
    for (int c : corpi) {
        EXPECT_LE(c, RIGHE_PER_TABELLA / 3);
        EXPECT_GE(c, 2);
    }

    // A table up to half as long again as a piece stays whole: the rows of
    // a surface's slices under one header; one longer is cut in halves.
    for (const int righe : {RIGHE_PER_TABELLA * 3 / 2, RIGHE_PER_TABELLA * 3 / 2 + 1}) {
        const std::vector<Paragrafo> v = Leggi(Documento([&](GeneratoreRelazione& g) { Tabella(g, Righe(righe)); }));
        std::vector<int> pezzi;
        for (const Paragrafo& p : v) {
            if (p.riga && p.testo == "N.|X|Y|") pezzi.push_back(0);
            else if (p.riga && !p.testata) ++pezzi.back();
        }
        if (righe <= RIGHE_PER_TABELLA * 3 / 2) {
            EXPECT_EQ(pezzi, std::vector<int>{righe});
        } else {
            EXPECT_EQ(pezzi, (std::vector<int>{righe / 2, righe - righe / 2}));
        }
    }
}

TEST_F(TabellePagina, AReportWrittenAsItGoesIsTheOneComposedInMemory) {
    // The introductions are kept in memory until their table comes, so the
    // document that goes to the file as it grows holds the same bytes.
    auto scrivi = [](GeneratoreRelazione& g) {
        for (int n = 0; n < 12; ++n) {
            g.Accoda("\\par Strato N\\'b0 {\\b " + std::to_string(n) + "}\\par \\par Coordinate dei vertici\\par ");
            Tabella(g, Righe(5 + 7 * n));
            g.Titolo("Titolo " + std::to_string(n), 2, true);
            for (int i = 0; i < 20; ++i) g.Accoda("\\par Riga di testo " + std::to_string(i));
            // A heading and its introduction over formula lines: the walk
            // from them meets the point where the document goes to the file.
            g.Accoda("\\par ");
            g.Titolo("Formule " + std::to_string(n), 2, true);
            g.Accoda("Valgono:\\par \\par ");
            for (int i = 0; i < n % 4; ++i) g.Accoda("\\par ");
            for (int i = 0; i < 8; ++i) g.Accoda("\\par f" + std::to_string(i) + " = a + b");
            g.Accoda("\\par ");
        }
    };
    const std::string intero = Documento(scrivi, "intero.rtf"), flusso = Documento(scrivi, "flusso.rtf", 1024);
    EXPECT_EQ(intero, flusso);
    // The check bites: the introductions were marked.
    EXPECT_TRUE(Trova(Leggi(intero), "Coordinate dei vertici")->tieniFine);
    EXPECT_TRUE(Trova(Leggi(intero), "Valgono:")->tieniFine);
}

TEST_F(TabellePagina, AHeadingAndItsIntroductionKeepWithTheFirstLinesTheyIntroduce) {
    // What follows a heading or an introduction (a paragraph that ends with
    // a colon), the paragraphs that keep with the next one and those that do
    // not: up to the first two lines of what they introduce, across the
    // empty paragraphs between, and no further.
    const std::string lunga(300, 'x');  // a paragraph of three lines
    const std::vector<Caso> casi = {
        // The theory's heading, its introduction, an empty line and eight
        // formula lines, each a paragraph of its own.
        {"formule",
         "\\par Testo prima\\par \\par {\\s4\\i\\keepn Criterio lineare\\par }\\par Valgono:\\par \\par f1 = a\\par f2 = b"
         "\\par f3 = c\\par f4 = d\\par f5 = e\\par f6 = f\\par f7 = g\\par f8 = h\\par ",
         {"Criterio lineare", "Valgono:", "f1 = a"},
         {"Testo prima", "f2 = b", "f4 = d"}},
        // An introduction before a list, a heading before a long paragraph:
        // its first lines are enough.
        {"elenco",
         "\\par Le superfici sono state analizzate per i casi:\\par - statico\\par - sismico\\par - terzo\\par - quarto"
         "\\par - quinto\\par - sesto\\par - settimo\\par \\par {\\s3\\ul\\keepn Titolo\\par }\\par " + lunga +
             "\\par \\par Dopo\\par ",
         {"Le superfici", "- statico", "Titolo"},
         {"- sismico", "- quarto", lunga, "Dopo"}},
        // A field whose name ends with a colon, its value empty, is no
        // introduction.
        {"campo", "\\par Prima\\par {\\tql\\tx1134 Impresa:\\tab \\par }\\par \\par Altro testo\\par ", {}, {"Impresa:"}},
        // A formula's group keeps its lines together, the last one free; a
        // figure's picture keeps with its caption, and the caption does not
        // keep with what follows the group.
        {"gruppi",
         "\\par Testo\\par \\par{\\qc\\keep g1\\par g2\\par \\par g3\\par}\\par Testo dopo\\par \\par Altro\\par Altro due"
         "\\par Altro tre\\par Altro quattro\\par Altro cinque\\par Altro sei\\par Altro sette\\par "
         "\\par{\\qc\\keep {\\pict\\picw1\\pich1\\jpegblip\nFFD8FFD9\n}\\par Fig. 1 - Profilo\\par \\par}"
         "\\par Riga dopo la figura\\par Seconda\\par Terza\\par Quarta\\par Quinta\\par Sesta\\par Settima\\par ",
         {"g1", "g2", "#"},
         {"g3", "Fig. 1 - Profilo"}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        // Text enough after it that no rule of a page's end reaches it.
        const std::vector<Paragrafo> v = Leggi(Documento([&](GeneratoreRelazione& g) {
            g.Accoda(k.testo);
            for (int i = 0; i < 12; ++i) g.Accoda("\\par Riga " + std::to_string(i) + " del resto del capitolo");
        }));
        ASSERT_NO_FATAL_FAILURE(EsigiTenute(v, k.legati, k.liberi));
    }
}

TEST_F(TabellePagina, TheLinesOfABlockKeepTogetherAndTheDocumentEndsOnItsLastLine) {
    // A block of ten lines, one of four, a picture with its caption, a page
    // break, a block of eight lines at the end and empty paragraphs after it.
    auto blocco = [](GeneratoreRelazione& g, const std::string& nome, int n) {
        for (int i = 1; i <= n; ++i) g.Accoda("\\par " + nome + " " + std::to_string(i) + "\\tab {\\b valore}");
        g.Accoda("\\par ");
    };
    const std::string d = Documento([&](GeneratoreRelazione& g) {
        blocco(g, "Lungo", 10);
        blocco(g, "Breve", 4);
        g.Accoda("\\par {\\qc\\keep {\\pict\\picw1\\pich1\\jpegblip\nFFD8FFD9\n}\\par Fig. 1 - Profilo\\par }\\par ");
        blocco(g, "Prima", 10);
        g.Titolo("Risultati analisi", 0, true);
        blocco(g, "Ultimo", 8);
        g.Accoda("\\par \\par ");
    });
    const std::vector<Paragrafo> v = Leggi(d);
    // Kept where both readers take the property, or nowhere.
    auto tiene = [&](const std::string& inizio) {
        const Paragrafo* p = Trova(v, inizio);
        EXPECT_NE(p, nullptr) << inizio;
        if (!p) return false;
        EXPECT_EQ(p->tieniInizio, p->tieniFine) << inizio;
        return p->tieniInizio && p->tieniFine;
    };
    struct Riga {
        const char* inizio;
        bool tiene;
    };
    const Riga righe[] = {
        // A long block: its first line with the second one, its last two
        // together; the lines between go their own way.
        {"Lungo 1 ", true}, {"Lungo 2 ", false}, {"Lungo 8 ", false}, {"Lungo 9 ", true}, {"Lungo 10 ", false},
        // A short block whole.
        {"Breve 1 ", true}, {"Breve 3 ", true}, {"Breve 4 ", false},
        // A picture with its caption.
        {"#", true}, {"Fig. 1 - Profilo", false},
        // Before a new page its last nine lines, so that a short section
        // never stands alone on a page.
        {"Prima 1 ", true}, {"Prima 2 ", true}, {"Prima 7 ", true}, {"Prima 9 ", true}, {"Prima 10 ", false},
        // At the end its last nine lines: the block whole, with its title.
        {"Ultimo 1 ", true}, {"Ultimo 2 ", true}, {"Ultimo 5 ", true}, {"Ultimo 6 ", true}, {"Ultimo 7 ", true},
        {"Ultimo 8 ", false},
    };
    for (const Riga& r : righe) EXPECT_EQ(tiene(r.inizio), r.tiene) << r.inizio;
    // The text of each paragraph is whole: the marks go before it.
    EXPECT_NE(d.find("Lungo 1\\tab {\\b valore}"), std::string::npos);
    EXPECT_NE(SenzaTenute(d).find("\\par Lungo 9\\tab {\\b valore}\\par Lungo 10"), std::string::npos);
    // The document ends on its last line: no empty paragraph after it, so
    // that a full page never leaves a blank one after it.
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.back().testo.rfind("Ultimo 8 ", 0), 0u) << v.back().testo;
    // Whether a paragraph ends after the position ("\\par", not "\\pard").
    auto paragrafoDopo = [](const std::string& s, size_t da) {
        for (size_t k = s.find("\\par", da); k != std::string::npos; k = s.find("\\par", k + 1))
            if (k + 4 >= s.size() || !std::isalpha(static_cast<unsigned char>(s[k + 4]))) return true;
        return false;
    };
    EXPECT_FALSE(paragrafoDopo(d, d.rfind("Ultimo 8")));

    // A document ending with a table ends with a paragraph one point high.
    const std::string t = Documento([](GeneratoreRelazione& g) {
        g.Accoda("\\par Elenco:\\par ");
        Tabella(g, Righe(3));
        g.Accoda("\\par \\par ");
    }, "tabella.rtf");
    const size_t riga = t.rfind("\\row");
    ASSERT_NE(riga, std::string::npos);
    EXPECT_FALSE(paragrafoDopo(t, riga)) << t.substr(riga);
    EXPECT_NE(t.find("\\fs2}", riga), std::string::npos);
}
