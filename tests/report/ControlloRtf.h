// Test helpers of the report documents: our own strict RTF check, and the
// real word processor (LibreOffice, headless) that turns the documents into
// PDF, with the text and the page pictures taken by poppler-utils.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "Gestionerelazione.h"
#include "LettoriEsterni.h"

namespace controllo_rtf {

// The control words the writer and the chapters may use.
inline const std::set<std::string>& ParoleNote() {
    static const std::set<std::string> parole = {
        "rtf", "ansi", "deff", "deflang", "fonttbl", "f", "froman", "fcharset", "fprq", "fdontcare", "colortbl",
        "red", "green", "blue", "stylesheet", "cs", "additive", "s", "lang", "sbasedon", "snext", "cf", "qj", "ql",
        "qc", "qr", "fs", "b", "i", "ul", "strike", "info", "author", "creatim", "yr", "mo", "dy", "hr", "min",
        "version", "edmins", "nofpages", "nofwords", "nofchars", "vern", "paperw", "paperh", "margl", "margr",
        "margt", "margb", "deftab", "widowctrl", "ftnbj", "aenddoc", "hyphhotz", "formshade", "fet", "sectd",
        "linex", "headery", "footery", "colsx", "endnhere", "pnseclvl", "pnucrm", "pnstart", "pnindent", "pnhang",
        "pntxta", "pntxtb", "pnucltr", "pndec", "pnlcltr", "pnlcrm", "pard", "plain", "header", "nowidctlpar",
        "brdrb", "brdrs", "brdrw", "brsp", "tqc", "tqr", "tql", "tlul", "tx", "fi", "field", "fldinst", "fldrslt", "par", "page",
        "bkmkstart", "bkmkend", "keep", "keepn", "tab", "line", "trowd", "trgaph", "trql", "trqc", "trqr", "trleft", "trhdr", "trkeep",
        "trbrdrt", "trbrdrl", "trbrdrb", "trbrdrr", "trbrdrh", "trbrdrv", "brdrcf", "trcbpat", "clvertalt",
        "clvertalc", "clvertalb", "clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr", "clcbpat", "cltxlrtb", "clcbpatraw",
        "cellx", "li", "ri", "intbl", "adjustright", "cell", "row", "pict", "picscalex", "picscaley", "piccropl",
        "piccropr", "piccropt", "piccropb", "picw", "pich", "jpegblip", "sub", "super", "uc", "u"};
    return parole;
}

// Every fault of the document; empty when it is sound: groups never below
// depth 0 and back to 0 exactly at the end, only known control words, valid
// "\'hh", even-length hexadecimal pictures, each _TocN bookmark opened and
// closed once, as many \cellx in the row definition in force as \cell in
// each row (a row may take the definition of the row before), every line
// end CR LF.
inline std::vector<std::string> Controlla(const std::string& d) {
    std::vector<std::string> errori;
    auto errore = [&](size_t i, const std::string& t) {
        if (errori.size() < 20) errori.push_back("@" + std::to_string(i) + ": " + t);
    };
    int profondita = 0;
    size_t fineDocumento = std::string::npos;
    int profonditaPict = -1;
    size_t cifrePict = 0;
    bool nonHexPict = false;
    std::map<std::string, int> aperti, chiusi;
    int cellx = 0, celle = 0;
    bool inRiga = false;
    std::string segnalibro;  // "bkmkstart" / "bkmkend" waiting for its name
    std::string nome;
    for (size_t i = 0; i < d.size(); ++i) {
        const char c = d[i];
        if (c == '\n' && (i == 0 || d[i - 1] != '\r')) errore(i, "line end without CR");
        if (fineDocumento != std::string::npos && c != '\r' && c != '\n') {
            errore(i, "text after the end of the document");
            break;
        }
        if (!segnalibro.empty() && c != '}' && c != '\\') {
            nome += c;
            continue;
        }
        if (c == '{') {
            ++profondita;
        } else if (c == '}') {
            if (!segnalibro.empty()) {
                while (!nome.empty() && nome.front() == ' ') nome.erase(0, 1);
                (segnalibro == "bkmkstart" ? aperti : chiusi)[nome]++;
                segnalibro.clear();
                nome.clear();
            }
            if (profondita == profonditaPict) {
                if (cifrePict % 2 != 0) errore(i, "odd picture hex length");
                if (nonHexPict) errore(i, "non-hex byte in a picture");
                if (cifrePict == 0) errore(i, "empty picture");
                profonditaPict = -1;
            }
            --profondita;
            if (profondita < 0) {
                errore(i, "group closed below depth 0");
                profondita = 0;
            }
            if (profondita == 0) fineDocumento = i;
        } else if (c == '\\') {
            if (i + 1 >= d.size()) {
                errore(i, "backslash at the end");
                break;
            }
            const char s = d[i + 1];
            if (std::isalpha(static_cast<unsigned char>(s))) {
                size_t k = i + 1;
                while (k < d.size() && std::isalpha(static_cast<unsigned char>(d[k]))) ++k;
                const std::string parola = d.substr(i + 1, k - i - 1);
                if (k < d.size() && d[k] == '-') ++k;
                while (k < d.size() && std::isdigit(static_cast<unsigned char>(d[k]))) ++k;
                if (!ParoleNote().count(parola)) errore(i, "unknown control word \\" + parola);
                if (parola == "pict") {
                    profonditaPict = profondita;
                    cifrePict = 0;
                    nonHexPict = false;
                }
                if (parola == "bkmkstart" || parola == "bkmkend") segnalibro = parola;
                // A row without "\\trowd" takes the definition of the row
                // before it.
                if (parola == "trowd") {
                    if (inRiga) errore(i, "row not ended");
                    inRiga = true;
                    cellx = celle = 0;
                }
                if (parola == "cellx") ++cellx;
                if (parola == "cell") {
                    if (!inRiga && cellx == 0) errore(i, "\\cell of a row never defined");
                    inRiga = true;
                    ++celle;
                }
                if (parola == "row") {
                    if (!inRiga) errore(i, "\\row without a row");
                    if (cellx != celle)
                        errore(i, "row of " + std::to_string(cellx) + " \\cellx and " + std::to_string(celle) + " \\cell");
                    inRiga = false;
                    celle = 0;
                }
                if (k < d.size() && d[k] == ' ') ++k;
                i = k - 1;
            } else if (s == '\'') {
                if (i + 3 >= d.size() || !std::isxdigit(static_cast<unsigned char>(d[i + 2])) ||
                    !std::isxdigit(static_cast<unsigned char>(d[i + 3])))
                    errore(i, "bad \\'hh");
                i += 3;
            } else if (s == '*' || s == '\\' || s == '{' || s == '}' || s == '~' || s == '-' || s == '_') {
                ++i;
            } else {
                errore(i, std::string("unknown control symbol \\") + s);
                ++i;
            }
        } else if (profonditaPict >= 0 && profondita == profonditaPict && c != '\r' && c != '\n') {
            if (std::isxdigit(static_cast<unsigned char>(c))) ++cifrePict;
            else nonHexPict = true;
        }
    }
    if (profondita != 0) errore(d.size(), "document ends at depth " + std::to_string(profondita));
    if (fineDocumento == std::string::npos) errore(d.size(), "no closed document group");
    if (inRiga) errore(d.size(), "row not ended");
    for (const auto& [n, k] : aperti)
        if (k != 1 || chiusi[n] != 1 || n.rfind("_Toc", 0) != 0) errore(0, "bookmark " + n + " not paired");
    for (const auto& [n, k] : chiusi)
        if (!aperti.count(n)) errore(0, "bookmark " + n + " closed, never opened");
    return errori;
}

// A document as its chapters composed it: the marks by which the writer
// keeps lines together on the pages afterwards (TENUTA_TESTO before a
// paragraph's first character, TENUTA_PAR about its "\par") taken out, so
// that a test reads the markup the chapters wrote.
inline std::string SenzaTenute(const std::string& d) {
    static const std::string testo = TENUTA_TESTO, par = std::string(TENUTA_PAR) + "\\par";
    std::string r;
    r.reserve(d.size());
    for (size_t i = 0; i < d.size();) {
        if (d.compare(i, testo.size(), testo) == 0) {
            i += testo.size();
        } else if (d.compare(i, par.size(), par) == 0) {
            // "{\keepn \par}" or "{\keepn \par }": the word as it was.
            const size_t chiusa = d.find('}', i);
            r.append(d, i + par.size() - 4, chiusa - (i + par.size() - 4));
            i = chiusa + 1;
        } else {
            r += d[i++];
        }
    }
    return r;
}

inline std::string LeggiFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void EsigiRtfValido(const std::string& d) {
    const auto e = Controlla(d);
    EXPECT_TRUE(e.empty()) << [&] {
        std::string t;
        for (const auto& x : e) t += x + "\n";
        return t;
    }();
}

// The folder of the running test program (the build folder), where the
// tests leave their documents and page pictures.
inline std::filesystem::path CartellaBuild() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : p.parent_path();
}

// True when the document can be read as LibreOffice shows it: its word
// processor and poppler's tools are there. Where one is missing the test
// fails, as every check whose reader is missing does (LettoriEsterni.h);
// only with VORN_LETTORI_FACOLTATIVI set, on a machine that cannot have
// them, is the test skipped instead.
inline bool LibreOfficePresente() {
    std::string motivo;
    return LettoreDisponibile(
        "command -v soffice && test -f /usr/lib/libreoffice/share/registry/writer.xcd && command -v pdftotext && "
        "command -v pdftoppm",
        "LibreOffice's word processor (soffice with libreoffice-writer-nogui) or poppler-utils", motivo);
}

// The key of a document in the cache of conversions: its bytes (FNV-1a) and
// length, and the installed word processor, so that a document converted
// once in a build folder is not converted again by a later run of the same
// tests (the shuffled passes run every report program again).
inline std::string ChiaveConversione(const std::filesystem::path& documento) {
    std::ifstream f(documento, std::ios::binary);
    const std::string byte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : byte) h = (h ^ c) * 1099511628211ull;
    std::error_code ec;
    const std::filesystem::path programma = "/usr/lib/libreoffice/program/soffice.bin";
    const auto dimensione = std::filesystem::file_size(programma, ec);
    if (!ec) h = (h ^ dimensione) * 1099511628211ull;
    char t[64];
    std::snprintf(t, sizeof t, "%016llx-%zu", static_cast<unsigned long long>(h), byte.size());
    return t;
}

// Converts every document to PDF in one start of LibreOffice (with a private
// HOME), then leaves beside each PDF its text (.txt) and its page pictures
// at 60 dpi (<name>-<page>.png). True when every PDF was made. A document
// whose very bytes were converted before in this build folder takes the PDF
// kept then.
inline bool ConvertiInPdf(const std::vector<std::filesystem::path>& documenti, const std::filesystem::path& uscita) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(uscita, ec);
    const fs::path cache = CartellaBuild() / "conversioni_libreoffice";
    fs::create_directories(cache, ec);
    std::vector<std::string> chiavi;
    std::vector<fs::path> daConvertire;
    for (const auto& d : documenti) {
        chiavi.push_back(ChiaveConversione(d));
        const fs::path pdf = uscita / (d.stem().string() + ".pdf");
        fs::remove(pdf, ec);
        if (!fs::copy_file(cache / (chiavi.back() + ".pdf"), pdf, ec)) daConvertire.push_back(d);
    }
    if (!daConvertire.empty()) {
        const fs::path home = uscita / "home_soffice";
        fs::create_directories(home, ec);
        std::string comando = "HOME='" + home.string() + "' soffice --headless --convert-to pdf --outdir '" +
                              uscita.string() + "'";
        for (const auto& d : daConvertire) comando += " '" + d.string() + "'";
        comando += " >'" + (uscita / "soffice.log").string() + "' 2>&1";
        if (std::system(comando.c_str()) != 0) return false;
    }
    bool tutti = true;
    for (size_t i = 0; i < documenti.size(); ++i) {
        const fs::path& d = documenti[i];
        const fs::path pdf = uscita / (d.stem().string() + ".pdf");
        if (!fs::exists(pdf)) {
            tutti = false;
            continue;
        }
        // Kept under a temporary name first, so that a program running
        // beside this one never takes a half-written copy.
        const fs::path kept = cache / (chiavi[i] + ".pdf");
        if (!fs::exists(kept)) {
            const fs::path temporaneo = cache / (chiavi[i] + "." + std::to_string(::getpid()) + ".tmp");
            if (fs::copy_file(pdf, temporaneo, fs::copy_options::overwrite_existing, ec)) fs::rename(temporaneo, kept, ec);
        }
        const fs::path txt = uscita / (d.stem().string() + ".txt");
        std::system(("pdftotext '" + pdf.string() + "' '" + txt.string() + "'").c_str());
        std::system(("pdftoppm -r 60 -png '" + pdf.string() + "' '" + (uscita / d.stem()).string() + "'").c_str());
    }
    return tutti;
}

// The text of a file with every run of blanks and line ends made one space.
inline std::string TestoSpaziato(const std::filesystem::path& txt) {
    std::string t;
    for (char c : LeggiFile(txt)) {
        const bool spazio = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
        if (!spazio) t += c;
        else if (!t.empty() && t.back() != ' ') t += ' ';
    }
    return t;
}

// The text of a converted document with pdftotext's layout kept (a tabbed
// line reads as one line), every run of blanks and line ends made one space;
// written beside the PDF as <name>-layout.txt. Empty when pdftotext fails.
inline std::string TestoImpaginato(const std::filesystem::path& pdf) {
    std::filesystem::path txt = pdf;
    txt.replace_filename(pdf.stem().string() + "-layout.txt");
    if (std::system(("pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'").c_str()) != 0) return {};
    return TestoSpaziato(txt);
}

// The text of a converted document in pdftotext's reading order (the lines
// of a table cell one after the other, whatever the cells beside it), every
// run of blanks and line ends made one space: the <name>.txt that
// ConvertiInPdf leaves beside the PDF. Empty when there is none.
inline std::string TestoContinuo(const std::filesystem::path& pdf) {
    std::filesystem::path txt = pdf;
    txt.replace_extension(".txt");
    return TestoSpaziato(txt);
}

// What a converted document's text must show: the lines in this order,
// every title the report wrote (its runs of blanks made one), and no
// character that the conversion could not read.
inline void EsigiTestoDocumento(const std::string& t, const std::vector<std::string>& righe,
                                const std::vector<std::string>& titoli) {
    size_t da = 0;
    for (const std::string& riga : righe) {
        const size_t k = t.find(riga, da);
        EXPECT_NE(k, std::string::npos) << riga;
        if (k != std::string::npos) da = k;
    }
    for (const std::string& titolo : titoli) {
        std::string atteso;
        for (char c : titolo)
            if (c != ' ' || (!atteso.empty() && atteso.back() != ' ')) atteso += c;
        while (!atteso.empty() && atteso.back() == ' ') atteso.pop_back();
        EXPECT_NE(t.find(atteso), std::string::npos) << titolo;
    }
    EXPECT_EQ(t.find("\xEF\xBF\xBD"), std::string::npos);
}

// Whether the first page picture of a converted document is there (its
// number has as many digits as the count of pages needs).
inline bool PrimaPagina(const std::filesystem::path& uscita, const std::string& nome) {
    for (const char* n : {"-1.png", "-01.png", "-001.png"})
        if (std::filesystem::exists(uscita / (nome + n))) return true;
    return false;
}

// The cells of every table row of a document, each without its alignment
// word and the blank after it.
inline std::vector<std::vector<std::string>> RigheTabelle(const std::string& testo) {
    std::vector<std::vector<std::string>> righe;
    size_t p = 0;
    while ((p = testo.find("\\intbl", p)) != std::string::npos) {
        const size_t fine = testo.find("\\row", p);
        if (fine == std::string::npos) break;
        std::string riga = testo.substr(p, fine - p);
        if (!riga.empty() && riga.back() == '}') riga.pop_back();  // the group of a header row
        riga = riga.substr(riga.find(' ') - 3);  // from the first alignment word
        std::vector<std::string> celle;
        size_t a = 0, b;
        while ((b = riga.find("\\cell", a)) != std::string::npos) {
            std::string c = riga.substr(a, b - a);
            const size_t spazio = c.find(' ');
            celle.push_back(spazio == std::string::npos ? c : c.substr(spazio + 1));
            a = b + 5;
        }
        righe.push_back(celle);
        p = fine;
    }
    return righe;
}

// The first table row of that many cells whose first cell is the text, or
// an empty one.
inline std::vector<std::string> RigaTabella(const std::string& testo, const std::string& primo, size_t colonne) {
    for (const auto& r : RigheTabelle(testo))
        if (r.size() == colonne && !r.empty() && r[0] == primo) return r;
    return {};
}

// The output of a command.
inline std::string Uscita(const std::string& comando) {
    std::string r;
    if (FILE* p = popen(comando.c_str(), "r")) {
        char b[512];
        size_t n;
        while ((n = std::fread(b, 1, sizeof b, p)) > 0) r.append(b, n);
        pclose(p);
    }
    return r;
}

}  // namespace controllo_rtf
