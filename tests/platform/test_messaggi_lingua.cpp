// No message box of the program shows a text written in one language only:
// every call of a message box in src/ whose text or title holds a literal
// with words in it must pass that literal through the language choice
// (Testo, or T in the windows, or a condition on Lingua). The check reads
// the sources as the compiler would (comments left out, literals whole,
// arguments split at their own commas only), so a call spread over several
// lines is read like one on a single line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RegistroMessaggi.h"

namespace {

namespace fs = std::filesystem;

// The routines that show their first argument to the user: the platform's
// message boxes and the program's own small wrappers around them.
const char* const FunzioniMessaggio[] = {
    "ShowMessage",
    "MostraMessaggio",
    "MessageDlg",
    "ChiediMessaggio",
    "MostraMessaggioPiattaforma",
    // The analysis check's problems and the list shown after them.
    "Blocca",
    "ErroreTesto",
    "AggiungiMessaggioControllo",
    // Small wrappers of the graphical input and of the spectrum-compatible
    // accelerograms.
    "Rifiuto",
    "Conferma",
    "Avvisa",
};

// Literals a message may show as they stand in both languages: they name no
// word of either language.
struct Ammesso {
    const char* file;  // the end of the path
    const char* letterale;
    const char* perche;
};
const Ammesso Ammessi[] = {
    // The product's name, in a title (any file).
    {"", "Vorn", "the product's name"},
    {"", "VORN", "the product's name"},
    // The about box's hidden diagnostic: format codes, the same in both languages.
    {"shell/U_frmabout.cpp", "release file: ", "format codes"},
    {"shell/U_frmabout.cpp", "  *   release software: ", "format codes"},
    // The section solver's code for a bar group outside every polygon.
    {"interventions/Analisisezione.cpp", "workc", "an internal code"},
};

// The source with its comments blanked out (line ends kept, so that line
// numbers stay), string and character literals kept as they are.
std::string SenzaCommenti(const std::string& s) {
    std::string r = s;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            // A raw string R"x(...)x".
            if (c == '"' && i > 0 && s[i - 1] == 'R' &&
                (i < 2 || !std::isalnum(static_cast<unsigned char>(s[i - 2])))) {
                const size_t aperta = s.find('(', i);
                const std::string fine = ")" + s.substr(i + 1, aperta - i - 1) + "\"";
                const size_t chiusa = s.find(fine, aperta);
                i = chiusa == std::string::npos ? s.size() : chiusa + fine.size();
                continue;
            }
            for (++i; i < s.size() && s[i] != c; ++i)
                if (s[i] == '\\') ++i;
            ++i;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            for (; i < s.size() && s[i] != '\n'; ++i) r[i] = ' ';
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const size_t fine = std::min(s.find("*/", i + 2), s.size() - 2) + 2;
            for (; i < fine; ++i)
                if (r[i] != '\n') r[i] = ' ';
        } else {
            ++i;
        }
    }
    return r;
}

bool Identificatore(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The end of the literal or of the bracketed group that starts at i.
size_t FineGruppo(const std::string& s, size_t i) {
    if (s[i] == '"' || s[i] == '\'') {
        const char c = s[i];
        for (++i; i < s.size() && s[i] != c; ++i)
            if (s[i] == '\\') ++i;
        return i + 1;
    }
    int livello = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            i = FineGruppo(s, i) - 1;
        } else if (c == '(' || c == '[' || c == '{') {
            ++livello;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--livello == 0) return i + 1;
        }
    }
    return s.size();
}

// The arguments of the call whose opening bracket is at i.
std::vector<std::string> Argomenti(const std::string& s, size_t i) {
    std::vector<std::string> a;
    size_t inizio = i + 1;
    for (size_t j = inizio; j < s.size();) {
        const char c = s[j];
        if (c == ',' || c == ')') {
            a.push_back(s.substr(inizio, j - inizio));
            if (c == ')') break;
            inizio = ++j;
        } else if (c == '"' || c == '\'' || c == '(' || c == '[' || c == '{') {
            j = FineGruppo(s, j);
        } else {
            ++j;
        }
    }
    return a;
}

// An argument with the calls of the language choice taken out: what is left
// is what reaches the user in either language.
std::string SenzaSceltaLingua(const std::string& a) {
    std::string r;
    for (size_t i = 0; i < a.size();) {
        if (a[i] == '"' || a[i] == '\'') {
            const size_t f = FineGruppo(a, i);
            r += a.substr(i, f - i);
            i = f;
            continue;
        }
        bool scelta = false;
        for (const std::string nome : {"Testo", "T"})
            if (a.compare(i, nome.size(), nome) == 0 && (i == 0 || !Identificatore(a[i - 1])) &&
                i + nome.size() < a.size()) {
                size_t j = i + nome.size();
                while (j < a.size() && std::isspace(static_cast<unsigned char>(a[j]))) ++j;
                if (j < a.size() && a[j] == '(') {
                    i = FineGruppo(a, j);
                    scelta = true;
                    break;
                }
            }
        if (!scelta) r += a[i++];
    }
    return r;
}

// The literals of an expression, their escapes read.
std::vector<std::string> Letterali(const std::string& a) {
    std::vector<std::string> l;
    for (size_t i = 0; i < a.size();) {
        if (a[i] == '\'') {
            i = FineGruppo(a, i);
        } else if (a[i] == '"') {
            const size_t f = FineGruppo(a, i);
            std::string t;
            for (size_t k = i + 1; k + 1 < f; ++k) {
                if (a[k] == '\\') {
                    ++k;
                    t += ' ';
                } else {
                    t += a[k];
                }
            }
            l.push_back(t);
            i = f;
        } else {
            ++i;
        }
    }
    return l;
}

// A literal with a word in it: two letters in a row, or a letter outside ASCII.
bool HaParole(const std::string& t) {
    for (size_t k = 0; k < t.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(t[k]);
        if (c >= 0x80) return true;
        if (std::isalpha(c) && k + 1 < t.size() && std::isalpha(static_cast<unsigned char>(t[k + 1]))) return true;
    }
    return false;
}

bool Ammessa(const std::string& percorso, const std::string& letterale) {
    for (const Ammesso& a : Ammessi) {
        const std::string file = a.file;
        if (letterale == a.letterale && percorso.size() >= file.size() &&
            percorso.compare(percorso.size() - file.size(), file.size(), file) == 0)
            return true;
    }
    return false;
}

// Every literal of one language that a message box of the source shows, as
// "path:line: routine "literal""; chiamate counts the calls read.
std::vector<std::string> TestiSenzaLingua(const std::string& sorgente, const std::string& relativo, int& chiamate) {
    const std::string s = SenzaCommenti(sorgente);
    std::vector<std::string> trovati;
    for (const std::string nome : FunzioniMessaggio) {
        for (size_t i = s.find(nome); i != std::string::npos; i = s.find(nome, i + 1)) {
            if ((i > 0 && Identificatore(s[i - 1])) || Identificatore(s[i + nome.size()])) continue;
            size_t j = i + nome.size();
            while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
            if (j >= s.size() || s[j] != '(') continue;
            ++chiamate;
            for (const std::string& argomento : Argomenti(s, j)) {
                // A condition on the language chooses the whole argument.
                if (argomento.find("Lingua") != std::string::npos) continue;
                for (const std::string& l : Letterali(SenzaSceltaLingua(argomento))) {
                    if (!HaParole(l) || Ammessa(relativo, l)) continue;
                    const long fine = static_cast<long>(i);
                    const int riga = 1 + static_cast<int>(std::count(s.begin(), s.begin() + fine, '\n'));
                    trovati.push_back(relativo + ":" + std::to_string(riga) + ": " + nome + " \"" + l + "\"");
                }
            }
        }
    }
    std::sort(trovati.begin(), trovati.end());
    return trovati;
}

std::vector<std::string> TestiSenzaLingua(const fs::path& radice, int& chiamate) {
    std::vector<std::string> trovati;
    for (const auto& e : fs::recursive_directory_iterator(radice)) {
        const std::string est = e.path().extension().string();
        if (!e.is_regular_file() || (est != ".cpp" && est != ".h")) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream b;
        b << in.rdbuf();
        const std::string relativo = fs::relative(e.path(), radice).generic_string();
        for (std::string& t : TestiSenzaLingua(b.str(), relativo, chiamate)) trovati.push_back(std::move(t));
    }
    std::sort(trovati.begin(), trovati.end());
    return trovati;
}

std::string Elenco(const std::vector<std::string>& v) {
    std::string r;
    for (const std::string& t : v) r += "  " + t + "\n";
    return r;
}

}  // namespace

// The reader of the check on a small source: what it must find and what it
// must let pass.
TEST(MessaggiLingua, TheCheckFindsBareLiteralsAndPassesChosenOnes) {
    const std::string sorgente = R"x(
void A() {
    ShowMessage("Errore regione");                          // 3: found
    MostraMessaggio(
        std::string("Importazione ") + nome +
            " da file DXF fallita.", "Vorn");               // 4: both literals; the product's name passes
    MessageDlg(Testo("Eliminare?", "Delete?"), mtConfirmation, mbYes);
    ShowMessage(fallita + Testo("a, (b)", "a, (b)") + " m");
    MostraMessaggio(Lingua == 1 ? "Done" : "Fatto", "");
    // ShowMessage("in a comment");
    /* ChiediMessaggio("in a block
       comment", 0, ""); */
    MostraMessaggioPiattaforma(T("Sì", "Yes") + "è", "", 0);  // 13: found
    ShowMessage(std::to_string(n) + ": " + testo);
    NonShowMessage("other routine");
    ShowMessage (QStringLiteral("x") + "Perché");             // 16: found
    ChiediMessaggio(Testo("Pronto", "Ready"), MB_OK, "Attenzione");  // 17: the title found
}
)x";
    int chiamate = 0;
    const std::vector<std::string> trovati = TestiSenzaLingua(sorgente, "model/prova.cpp", chiamate);
    const std::vector<std::string> attesi = {
        "model/prova.cpp:13: MostraMessaggioPiattaforma \"è\"",
        "model/prova.cpp:16: ShowMessage \"Perché\"",
        "model/prova.cpp:17: ChiediMessaggio \"Attenzione\"",
        "model/prova.cpp:3: ShowMessage \"Errore regione\"",
        "model/prova.cpp:4: MostraMessaggio \" da file DXF fallita.\"",
        "model/prova.cpp:4: MostraMessaggio \"Importazione \"",
    };
    EXPECT_EQ(trovati, attesi) << Elenco(trovati);
    EXPECT_EQ(chiamate, 9);
}

TEST(MessaggiLingua, NoMessageBoxOfTheProgramShowsATextOfOneLanguage) {
    int chiamate = 0;
    const std::vector<std::string> trovati = TestiSenzaLingua(PercorsoSorgente("src"), chiamate);
    // The check has read the program's sources, not an empty folder.
    EXPECT_GT(chiamate, 200);
    EXPECT_TRUE(trovati.empty()) << trovati.size() << " message texts bypass the language choice:\n" << Elenco(trovati);
}
