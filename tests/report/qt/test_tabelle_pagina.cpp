// The tables of the analysed report project as LibreOffice lays them out on
// the pages: a long table (the list of several hundred surfaces, each row
// with the factors of two methods) and the short ones of the data. On every
// page, the lines are told apart by the PDF text: a header line holds only
// words of a table's header or units row, a body line only words of one
// body row. No page starts inside a table (a row split over two pages, a
// row alone at the top, a continued table without its header), no page
// ends with a header, and a table that starts at the top of a page has not
// left its introduction on the page before. All the documents go through
// one start of LibreOffice; they stay in the build folder ("tabelle_pagina")
// with their PDFs and page pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../ControlloRtf.h"
#include "FigureQt.h"
#include "RegistroMessaggi.h"
#include "RelazioneAnalizzata.h"
#include "Relazionevorn.h"

namespace fs = std::filesystem;
using namespace controllo_rtf;

namespace {

// The words of a text as the document and the PDF both show them: only
// their ASCII characters (a Greek letter of the Symbol font, a degree sign
// or a superscript drops out on either side), empty words dropped.
std::vector<std::string> ParoleAscii(const std::string& s) {
    std::vector<std::string> v;
    std::istringstream in(s);
    for (std::string w; in >> w;) {
        std::string a;
        for (char c : w)
            if (static_cast<unsigned char>(c) < 0x80) a += c;
        if (!a.empty()) v.push_back(a);
    }
    return v;
}

// The text of a stretch of a document, markup dropped: a character written
// as "\'hh" or "\uN" (with its fallback) drops out, a cell, paragraph or
// tab ends a word.
std::string SenzaMarkup(const std::string& rtf, size_t da, size_t a) {
    std::string testo;
    for (size_t i = da; i < a; ++i) {
        const char c = rtf[i];
        if (c == '{' || c == '}' || c == '\r' || c == '\n') continue;
        if (c != '\\') {
            testo += c;
            continue;
        }
        if (i + 1 < a && rtf[i + 1] == '\'') {  // a character of the code page beyond ASCII
            i += 3;
            continue;
        }
        size_t k = i + 1;
        while (k < a && std::isalpha(static_cast<unsigned char>(rtf[k]))) ++k;
        const std::string parola = rtf.substr(i + 1, k - i - 1);
        while (k < a && (std::isdigit(static_cast<unsigned char>(rtf[k])) || rtf[k] == '-')) ++k;
        if (k < a && rtf[k] == ' ') ++k;
        if (parola == "u") ++k;  // and its fallback character
        if (parola == "cell" || parola == "par" || parola == "tab") testo += ' ';
        i = k - 1;
    }
    return testo;
}

std::string Compatta(const std::string& riga) {
    std::string r;
    for (const std::string& w : ParoleAscii(riga)) r += (r.empty() ? "" : " ") + w;
    return r;
}

// The rows of every table of a document, header (and units) rows apart
// from body rows: the words of each row's cells. And the paragraphs outside
// the tables, their words in one line each: a line that holds one of them
// whole is text, whatever row holds the same words.
struct RigheDocumento {
    std::vector<std::set<std::string>> testate, corpo;
    std::map<std::string, std::vector<size_t>> indice;  // a word: the body rows that hold it
    std::set<std::string> paragrafi;
};

RigheDocumento Righe(const std::string& rtf) {
    RigheDocumento r;
    size_t fuori = rtf.find("\\par }", rtf.find("{\\header"));  // the body, past the page header
    auto paragrafi = [&](size_t a) {
        for (size_t i = fuori; i < a;) {
            size_t f = rtf.find("\\par", i);
            while (f != std::string::npos && f + 4 < a && std::isalpha(static_cast<unsigned char>(rtf[f + 4])))
                f = rtf.find("\\par", f + 1);  // "\pard"
            if (f == std::string::npos || f > a) f = a;
            const std::string p = Compatta(SenzaMarkup(rtf, i, f));
            if (!p.empty()) r.paragrafi.insert(p);
            i = f + 4;
        }
    };
    for (size_t fine = 0; (fine = rtf.find("\\row", fine)) != std::string::npos; fine += 4) {
        const size_t inizio = rtf.rfind("\\intbl", fine);
        const size_t definizione = rtf.rfind("\\trowd", inizio);
        if (inizio == std::string::npos || definizione == std::string::npos) continue;
        if (fuori < inizio) paragrafi(rtf.rfind("\\pard", inizio));
        fuori = fine + 4;
        const bool testata = rtf.substr(definizione, inizio - definizione).find("\\trhdr") != std::string::npos;
        const std::vector<std::string> parole = ParoleAscii(SenzaMarkup(rtf, inizio, fine));
        std::set<std::string> insieme(parole.begin(), parole.end());
        if (testata) {
            r.testate.push_back(insieme);
        } else {
            for (const std::string& w : insieme) r.indice[w].push_back(r.corpo.size());
            r.corpo.push_back(insieme);
        }
    }
    paragrafi(rtf.size());
    return r;
}

// A line of header words: every word is a word of one header or units row,
// or, on a line of more words, the start or end of one (the PDF may set a
// subscript apart).
bool RigaDiTestata(const std::string& riga, const RigheDocumento& r) {
    const std::vector<std::string> parole = ParoleAscii(riga);
    if (parole.empty()) return false;
    for (const auto& t : r.testate) {
        const bool tutte = std::all_of(parole.begin(), parole.end(), [&](const std::string& w) {
            return std::any_of(t.begin(), t.end(), [&](const std::string& h) {
                return h == w || (parole.size() > 1 && h.size() > w.size() &&
                                  (h.compare(0, w.size(), w) == 0 || h.compare(h.size() - w.size(), w.size(), w) == 0));
            });
        });
        if (tutte) return true;
    }
    return false;
}

// A line of a body row: that many words at least, all of them words of one
// row (a cell's text wrapped on a line of its own may be one word), and not
// a paragraph of text.
bool RigaDiCorpo(const std::string& riga, const RigheDocumento& r, size_t minimo = 2) {
    const std::vector<std::string> parole = ParoleAscii(riga);
    if (parole.size() < std::max<size_t>(minimo, 1) || r.paragrafi.count(Compatta(riga))) return false;
    const auto k = r.indice.find(parole[0]);
    if (k == r.indice.end()) return false;
    for (size_t n : k->second)
        if (std::all_of(parole.begin(), parole.end(), [&](const std::string& w) { return r.corpo[n].count(w) > 0; }))
            return true;
    return false;
}

// The lines of each page that hold anything, the page header's left out.
std::vector<std::vector<std::string>> RighePagine(const fs::path& pdf) {
    const std::string t = Uscita("pdftotext -layout '" + pdf.string() + "' -");
    std::vector<std::vector<std::string>> pagine(1);
    std::istringstream in(t);
    for (std::string riga; std::getline(in, riga);) {
        for (size_t f; (f = riga.find('\f')) != std::string::npos; riga.erase(0, f + 1)) pagine.emplace_back();
        if (riga.find_first_not_of(" \t\r") == std::string::npos || riga.find("Kavro * Vorn") != std::string::npos)
            continue;
        pagine.back().push_back(riga);
    }
    while (!pagine.empty() && pagine.back().empty()) pagine.pop_back();
    return pagine;
}

using TabellePagina = ConRelazioneAnalizzata;

}  // namespace

TEST_F(TabellePagina, TablesHoldTogetherOnThePagesLibreOfficeLaysOut) {
    if (!LibreOfficePresente()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    ProgettoEsempio esempio;
    RegistroMessaggi messaggi;
    ASSERT_TRUE(AnalizzaProgettoRelazione()) << PercorsoProgettoRelazione();

    // Two methods give rows of two lines; one method and table styles of 9
    // points give rows of one line, in pieces of fewer of them.
    struct Documento {
        const char* nome;
        bool inglese;
        bool dueMetodi;
        int punti;  // of the table styles; 0 the defaults
    };
    const Documento documenti[] = {
        {"tabelle_it", false, true, 0},
        {"tabelle_en", true, true, 0},
        {"tabelle_it_9punti", false, false, 9},
    };
    const fs::path uscita = CartellaDocumenti("tabelle_pagina");
    FigureCanvas figure;
    std::vector<fs::path> percorsi;
    std::vector<std::string> rtf;
    for (const Documento& d : documenti) {
        Relazione = cRelazione();
        for (int m = 0; m < 10; ++m) MetodiStampa[m] = MetodiDettaglio[m] = 0;
        MetodiStampa[METODO_BISHOP] = MetodiDettaglio[METODO_BISHOP] = 1;
        if (d.dueMetodi) MetodiStampa[METODO_SPENCER] = 1;
        OpzFormato = cOpzFormato();
        OpzFormato.CaricaPredefiniti();
        if (d.punti) {
            for (int s : {STILE_TESTATA_TABELLA, STILE_UNITA_TABELLA, STILE_CORPO_TABELLA, STILE_VERIFICHE})
                OpzFormato.Stili[s].Font.lfHeight = -d.punti * 96 / 72;
        }
        percorsi.push_back(uscita / (std::string(d.nome) + ".rtf"));
        rtf.push_back(ScriviRelazione(percorsi.back(), d.inglese, figure));
        ASSERT_FALSE(rtf.back().empty()) << d.nome;
    }
    ASSERT_TRUE(ConvertiInPdf(percorsi, uscita)) << LeggiFile(uscita / "soffice.log");

    for (size_t n = 0; n < std::size(documenti); ++n) {
        SCOPED_TRACE(documenti[n].nome);
        const RigheDocumento righe = Righe(rtf[n]);
        ASSERT_FALSE(righe.testate.empty());
        const auto pagine = RighePagine(uscita / (std::string(documenti[n].nome) + ".pdf"));
        ASSERT_GT(pagine.size(), 5u);
        int continuate = 0, riconosciute = 0;
        for (size_t k = 1; k < pagine.size(); ++k) {
            if (pagine[k].empty() || pagine[k - 1].empty()) continue;
            const std::string& prima = pagine[k].front();
            const std::string& ultima = pagine[k - 1].back();
            for (const std::string& riga : pagine[k]) riconosciute += RigaDiCorpo(riga, righe);
            EXPECT_FALSE(RigaDiCorpo(prima, righe) && !RigaDiTestata(prima, righe))
                << "page " << k + 1 << " starts inside a table: " << Compatta(prima);
            EXPECT_FALSE(RigaDiTestata(ultima, righe)) << "page " << k << " ends with a header: " << Compatta(ultima);
            if (!RigaDiTestata(prima, righe)) continue;
            // A header at the top of a page: the table goes on from the page
            // before, or starts here with its introduction.
            if (RigaDiCorpo(ultima, righe, 1)) {
                ++continuate;
            } else {
                ADD_FAILURE() << "page " << k + 1 << " starts a table whose introduction stayed on page " << k << ": "
                              << Compatta(ultima);
            }
        }
        // The check knows the rows when it meets them, and the long list
        // goes on over several pages, each under its header.
        EXPECT_GT(riconosciute, 100);
        EXPECT_GE(continuate, 3);
    }
}
