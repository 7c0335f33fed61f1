// Reading the report's pages as LibreOffice lays them out, for the tests
// of the pages: the words of the document and of the PDF as both show them,
// the document's table rows, and the lines and pictures of each page of the
// PDF.
#pragma once
#include <QImage>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../ControlloRtf.h"
#include "../LetturaRtf.h"

namespace pagine_pdf {

using namespace controllo_rtf;

// The words of a text as the document and the PDF both show them: only
// their ASCII characters (a Greek letter of the Symbol font, a degree sign
// or a superscript drops out on either side), empty words dropped.
inline std::vector<std::string> ParoleAscii(const std::string& s) {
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
inline std::string SenzaMarkup(const std::string& rtf, size_t da, size_t a) {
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

inline std::string Compatta(const std::string& riga) {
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

inline RigheDocumento Righe(const std::string& rtf) {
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
inline bool RigaDiTestata(const std::string& riga, const RigheDocumento& r) {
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
inline bool RigaDiCorpo(const std::string& riga, const RigheDocumento& r, size_t minimo = 2) {
    const std::vector<std::string> parole = ParoleAscii(riga);
    if (parole.size() < std::max<size_t>(minimo, 1) || r.paragrafi.count(Compatta(riga))) return false;
    const auto k = r.indice.find(parole[0]);
    if (k == r.indice.end()) return false;
    for (size_t n : k->second)
        if (std::all_of(parole.begin(), parole.end(), [&](const std::string& w) { return r.corpo[n].count(w) > 0; }))
            return true;
    return false;
}

// The lines of each page that hold anything, the page header's left out:
// as many pages as the PDF has, a blank one empty.
inline std::vector<std::vector<std::string>> RighePagine(const std::filesystem::path& pdf) {
    const std::string t = Uscita("pdftotext -layout '" + pdf.string() + "' -");
    std::vector<std::vector<std::string>> pagine(1);
    std::istringstream in(t);
    for (std::string riga; std::getline(in, riga);) {
        for (size_t f; (f = riga.find('\f')) != std::string::npos; riga.erase(0, f + 1)) pagine.emplace_back();
        if (riga.find_first_not_of(" \t\r") == std::string::npos || riga.find("Kavro * Vorn") != std::string::npos)
            continue;
        pagine.back().push_back(riga);
    }
    pagine.resize(static_cast<size_t>(std::max(0, PaginePdf(pdf))));
    return pagine;
}

// Whether the words of a line stand in a paragraph one after the other.
inline bool RigaNelParagrafo(const std::vector<std::string>& riga, const std::vector<std::string>& paragrafo) {
    if (riga.empty() || riga.size() > paragrafo.size()) return false;
    return std::search(paragrafo.begin(), paragrafo.end(), riga.begin(), riga.end()) != paragrafo.end();
}

// The pictures of each page of a PDF (pdfimages), from page 1.
inline std::vector<int> ImmaginiPagine(const std::filesystem::path& pdf) {
    std::vector<int> n(static_cast<size_t>(std::max(0, PaginePdf(pdf))), 0);
    std::istringstream in(Uscita("pdfimages -list '" + pdf.string() + "' 2>/dev/null"));
    std::string riga;
    std::getline(in, riga);
    std::getline(in, riga);
    while (std::getline(in, riga)) {
        std::istringstream r(riga);
        int pagina = 0;
        if (r >> pagina && pagina >= 1 && static_cast<size_t>(pagina) <= n.size()) ++n[static_cast<size_t>(pagina) - 1];
    }
    return n;
}

// Where each page's body stands on its picture (ConvertiInPdf's, 60 dpi):
// the first and the last row that hold anything below the page header's
// rule, and the page's height; the rows -1 on a blank page.
struct CorpoPagina {
    int Alto = -1, Basso = -1, Altezza = 0;
};
constexpr double DPI_PAGINE = 60.0;

inline std::vector<CorpoPagina> CorpiPagine(const std::filesystem::path& pdf) {
    const int n = PaginePdf(pdf);
    std::vector<CorpoPagina> corpi(static_cast<size_t>(std::max(0, n)));
    const size_t cifre = std::to_string(std::max(1, n)).size();
    for (int k = 1; k <= n; ++k) {
        std::string numero = std::to_string(k);
        numero.insert(0, cifre - numero.size(), '0');
        const QImage im(QString::fromStdString(
            (pdf.parent_path() / (pdf.stem().string() + "-" + numero + ".png")).string()));
        if (im.isNull()) continue;
        CorpoPagina& c = corpi[static_cast<size_t>(k - 1)];
        c.Altezza = im.height();
        auto scuri = [&](int y, int soglia) {
            int conta = 0;
            for (int x = 0; x < im.width(); ++x) conta += qGray(im.pixel(x, y)) < soglia;
            return conta;
        };
        // The header's rule: the first row dark across most of the width.
        int y = 0;
        while (y < im.height() && scuri(y, 128) < im.width() / 2) ++y;
        for (++y; y < im.height() && scuri(y, 128) >= im.width() / 2;) ++y;
        if (y >= im.height()) y = 0;
        for (; y < im.height(); ++y)
            if (scuri(y, 200) > 0) {
                if (c.Alto < 0) c.Alto = y;
                c.Basso = y;
            }
    }
    return corpi;
}

// The words of each page of a PDF with their boxes (points, from the top
// left), in pdftotext's order.
struct ParolaPagina {
    std::string Testo;
    double X0 = 0.0, Y0 = 0.0, X1 = 0.0, Y1 = 0.0;
};

inline std::vector<std::vector<ParolaPagina>> ParolePagine(const std::filesystem::path& pdf) {
    std::vector<std::vector<ParolaPagina>> pagine;
    const std::string t = Uscita("pdftotext -bbox '" + pdf.string() + "' -");
    for (size_t i = 0; (i = t.find('<', i)) != std::string::npos; ++i) {
        if (t.compare(i, 5, "<page") == 0) {
            pagine.emplace_back();
        } else if (t.compare(i, 5, "<word") == 0 && !pagine.empty()) {
            const size_t fine = t.find('>', i), chiusa = t.find("</word>", i);
            if (fine == std::string::npos || chiusa == std::string::npos) break;
            ParolaPagina p;
            auto valore = [&](const char* nome) {
                const size_t a = t.find(std::string(nome) + "=\"", i);
                return a < fine ? std::strtod(t.c_str() + a + std::strlen(nome) + 2, nullptr) : 0.0;
            };
            p.X0 = valore("xMin"), p.Y0 = valore("yMin"), p.X1 = valore("xMax"), p.Y1 = valore("yMax");
            p.Testo = t.substr(fine + 1, chiusa - fine - 1);
            pagine.back().push_back(p);
        }
    }
    return pagine;
}

}  // namespace pagine_pdf
