// A small reader of the report's RTF of our own, for the tests of how the
// document holds together on the pages: the paragraphs and table rows of
// its body as a word processor reads them, with the paragraph properties in
// force both where LibreOffice reads them (where the text begins) and where
// Word does (at the paragraph's end).
#pragma once
#include <cctype>
#include <string>
#include <vector>

namespace lettura_rtf {

// A paragraph or table row of a document as a word processor reads it.
struct Paragrafo {
    std::string testo;          // the characters shown; cells end with '|'
    bool riga = false;          // a table row (ended by \row)
    bool tieniInizio = false;   // \keepn in force where the text begins
    bool tieniFine = false;     // \keepn in force at \par or \row
    bool nonSpezzare = false;   // \trkeep in the row's definition
    bool testata = false;       // \trhdr in the row's definition
    bool iniziato = false;      // something shown begins it (an optional hyphen too)
    bool immagine = false;      // a picture stands in it ('#' in the text)
    bool dopoPagina = false;    // it begins after a page break (\page)
    bool tabulato = false;      // a tab stands in it (a field and its value, an item of a legend)
};

// The paragraphs and rows of the document's body, in order: groups, \pard,
// \keepn, the row definition in force (\trowd resets it) followed as RTF
// says; destinations and the prologue's tables are skipped.
inline std::vector<Paragrafo> Leggi(const std::string& d) {
    struct Stato {
        bool keepn = false;
        bool intbl = false;  // a paragraph of a table's cell
    };
    std::vector<Stato> pila(1);
    std::vector<Paragrafo> v(1);
    bool trkeep = false, trhdr = false;
    // Where the paragraph begins to show something (an optional hyphen,
    // which shows nothing, is a character to the word processor).
    auto inizia = [&] {
        Paragrafo& p = v.back();
        if (!p.iniziato) p.tieniInizio = pila.back().keepn;
        p.iniziato = true;
    };
    auto testo = [&](char c) {
        inizia();
        v.back().testo += c;
    };
    const size_t corpo = d.find("\\par }", d.find("{\\header"));
    for (size_t i = corpo == std::string::npos ? 0 : corpo + 6; i < d.size();) {
        const char c = d[i];
        if (c == '{') {
            // Destinations show nothing.
            if (d.compare(i, 3, "{\\*") == 0) {
                int profondita = 0;
                for (; i < d.size(); ++i) {
                    if (d[i] == '\\') ++i;
                    else if (d[i] == '{') ++profondita;
                    else if (d[i] == '}' && --profondita == 0) break;
                }
                ++i;
                continue;
            }
            pila.push_back(pila.back());
            ++i;
        } else if (c == '}') {
            if (pila.size() > 1) pila.pop_back();
            ++i;
        } else if (c == '\r' || c == '\n') {
            ++i;
        } else if (c != '\\') {
            testo(c);
            ++i;
        } else if (i + 1 < d.size() && !std::isalpha(static_cast<unsigned char>(d[i + 1]))) {
            // An optional hyphen shows nothing, a character of the code page
            // beyond ASCII is left out (as the words of a PDF are read);
            // another symbol is a character.
            if (d[i + 1] == '-' || d[i + 1] == '\'') inizia();
            else testo(d[i + 1]);
            i += d[i + 1] == '\'' ? 4 : 2;
        } else {
            size_t k = i + 1;
            while (k < d.size() && std::isalpha(static_cast<unsigned char>(d[k]))) ++k;
            const std::string parola = d.substr(i + 1, k - i - 1);
            if (k < d.size() && d[k] == '-') ++k;
            while (k < d.size() && std::isdigit(static_cast<unsigned char>(d[k]))) ++k;
            if (k < d.size() && d[k] == ' ') ++k;
            if (parola == "pict") {  // a picture: one character
                int profondita = 1;
                for (; k < d.size() && profondita > 0; ++k) {
                    if (d[k] == '{') ++profondita;
                    else if (d[k] == '}') --profondita;
                }
                if (pila.size() > 1) pila.pop_back();
                testo('#');
                v.back().immagine = true;
            } else if (parola == "u") {
                inizia();  // a character beyond ASCII, left out
                ++k;       // with its fallback character
            } else if (parola == "tab") {
                testo(' ');
                v.back().tabulato = true;
            } else if (parola == "pard") {
                pila.back().keepn = pila.back().intbl = false;
            } else if (parola == "intbl") {
                pila.back().intbl = true;
            } else if (parola == "par" && pila.back().intbl) {
                testo('\n');  // a line of a cell
            } else if (parola == "keepn") {
                pila.back().keepn = true;
            } else if (parola == "trowd") {
                trkeep = trhdr = false;
            } else if (parola == "trkeep") {
                trkeep = true;
            } else if (parola == "trhdr") {
                trhdr = true;
            } else if (parola == "cell") {
                testo('|');
            } else if (parola == "par" || parola == "row" || parola == "page") {
                Paragrafo& p = v.back();
                p.tieniFine = pila.back().keepn;
                p.riga = parola == "row";
                p.nonSpezzare = trkeep;
                p.testata = trhdr;
                if (!p.iniziato) p.tieniInizio = p.tieniFine;
                v.emplace_back();
                v.back().dopoPagina = parola == "page";
            }
            i = k;
        }
    }
    // The last paragraph, ended by the document's end, when it shows anything.
    if (!v.back().iniziato) v.pop_back();
    return v;
}

// The paragraph whose text starts with the words; null when none.
inline const Paragrafo* Trova(const std::vector<Paragrafo>& v, const std::string& inizio) {
    for (const Paragrafo& p : v)
        if (p.testo.rfind(inizio, 0) == 0) return &p;
    return nullptr;
}

}  // namespace lettura_rtf
