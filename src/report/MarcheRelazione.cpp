/*
 * Splits RTF text into marks and gathers the marks into paragraphs. LeggiMarca keeps no state: it
 * classifies what begins at a position and returns where the next mark begins, and the other two
 * functions advance by that value. FineGruppo counts braces over these marks to leap past a whole
 * group. LeggiParagrafi leaps over groups that are not body text and keeps a stack with one byte
 * of property bits for each open group, while the last element of its vector is the paragraph
 * being filled.
 */
#include "MarcheRelazione.h"

#include <cctype>

namespace {

bool Lettera(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool Cifra(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// Reads s[i] unchecked, so i must lie inside the text. Each branch leaves `fine` beyond i, which
// is what lets the callers' loops end.
MarcaRtf LeggiMarca(std::string_view s, size_t i) {
    MarcaRtf m;
    const size_t n = s.size();
    const char c = s[i];
    m.fine = i + 1;
    if (c == '{') {
        m.tipo = MarcaRtf::APRI;
    } else if (c == '}') {
        m.tipo = MarcaRtf::CHIUDI;
    } else if (c == ' ') {
        m.tipo = MarcaRtf::SPAZIO;
    } else if (c == '\r' || c == '\n') {
        m.tipo = MarcaRtf::FINE_RIGA;
    } else if (c != '\\' || i + 1 >= n) {
        m.tipo = MarcaRtf::CARATTERE;
    } else if (!Lettera(s[i + 1])) {
        // A control symbol: a coded character takes its two digits.
        m.tipo = s[i + 1] == '*' ? MarcaRtf::ASTERISCO : MarcaRtf::CARATTERE;
        // "\'e0" spans four bytes and "\{" two; the minimum keeps a sequence cut off by the end of
        // the text inside it.
        m.fine = std::min(n, i + (s[i + 1] == '\'' ? 4 : 2));
    } else {
        size_t k = i + 1;
        while (k < n && Lettera(s[k])) ++k;
        m.tipo = MarcaRtf::PAROLA;
        // A view into s, valid only while that text lives. For "\fs24 x" the word is "fs", the
        // parameter 24, and `fine` stands on the x.
        m.parola = s.substr(i + 1, k - i - 1);
        const bool meno = k < n && s[k] == '-';
        if (meno) ++k;
        if (k < n && Cifra(s[k])) {
            int v = 0;
            // The cap keeps v * 10 + 9 within an int however many digits follow, and the excess
            // digits are still consumed.
            for (; k < n && Cifra(s[k]); ++k) v = std::min(v * 10 + (s[k] - '0'), 1 << 20);
            m.parametro = meno ? -v : v;
        }
        if (k < n && s[k] == ' ') ++k;
        m.fine = k;
        if (m.parola == "u") {
            // A Unicode character, shown once with its fallback.
            m.tipo = MarcaRtf::CARATTERE;
            m.parola = {};
            if (k < n) m.fine = std::min(n, k + (k + 1 < n && s[k] == '\\' && s[k + 1] == '\'' ? 4 : 1));
        }
    }
    return m;
}

// For "{a{b}c}" the depth runs 1, 2, 1, 0 and the result is 7. An escaped "\}" arrives as a
// character and leaves the depth alone.
size_t FineGruppo(std::string_view s, size_t i) {
    int profondita = 0;
    while (i < s.size()) {
        const MarcaRtf m = LeggiMarca(s, i);
        if (m.tipo == MarcaRtf::APRI) ++profondita;
        else if (m.tipo == MarcaRtf::CHIUDI && --profondita == 0) return m.fine;
        i = m.fine;
    }
    return s.size();
}

void LeggiParagrafi(std::string_view s, size_t da, std::string gruppi, std::vector<ParagrafoRtf>& v) {
    constexpr uint8_t KEEPN = ParagrafoRtf::KEEPN, INTBL = ParagrafoRtf::INTBL, KEEP = ParagrafoRtf::KEEP;
    // The last character shown of the paragraph being read (0 for one that
    // is not a plain character: a tab, a coded character).
    char ultimo = 0;
    // The stack must never be empty, because its last byte is read and written without a check.
    if (gruppi.empty()) gruppi.push_back(0);
    auto in = [&](uint8_t bit) { return (static_cast<uint8_t>(gruppi.back()) & bit) != 0; };
    auto nuovo = [&](size_t inizio) {
        v.emplace_back();
        v.back().inizio = inizio;
        v.back().gruppi = gruppi;
    };
    nuovo(da);
    auto inizioTesto = [&](size_t a) {
        ParagrafoRtf& p = v.back();
        if (p.testo == SIZE_MAX) {
            p.testo = a;
            p.legatoTesto = in(KEEPN);
        }
    };
    auto visibile = [&](size_t a) {
        if (in(INTBL)) v.back().tabella = true;
        inizioTesto(a);
        ++v.back().caratteri;
        ultimo = s[a] == '\\' ? 0 : s[a];
    };
    for (size_t i = da; i < s.size();) {
        const MarcaRtf m = LeggiMarca(s, i);
        switch (m.tipo) {
        case MarcaRtf::APRI: {
            if (Destinazione(s, i)) {
                i = FineGruppo(s, i);
                continue;
            }
            // The word just after the brace tells the group's kind; at the end of the text the
            // default mark matches none of the tests.
            const MarcaRtf w = i + 1 < s.size() ? LeggiMarca(s, i + 1) : MarcaRtf{};
            if (w.E("pict")) {
                // A picture shows where it stands, as a character would.
                v.back().immagine = true;
                inizioTesto(i);
                i = FineGruppo(s, i);
                continue;
            }
            if (w.tipo == MarcaRtf::PAROLA &&
                (w.parola == "fonttbl" || w.parola == "colortbl" || w.parola == "stylesheet" || w.parola == "info" ||
                 w.parola.substr(0, 6) == "header" || w.parola.substr(0, 6) == "footer")) {
                i = FineGruppo(s, i);
                if (w.parola.substr(0, 6) == "header") v.back().dopoIntestazione = i;
                continue;
            }
            // A group inherits its parent's bits, and popping the copy at the closing brace undoes
            // whatever was set inside.
            gruppi.push_back(gruppi.back());
            break;
        }
        case MarcaRtf::CHIUDI:
            // The base entry stays even when a closing brace has no partner.
            if (gruppi.size() > 1) gruppi.pop_back();
            break;
        case MarcaRtf::CARATTERE: visibile(i); break;
        case MarcaRtf::SPAZIO:
            // Blanks count only once text has begun, so leading ones add nothing to the length.
            if (v.back().testo != SIZE_MAX) ++v.back().caratteri;
            break;
        case MarcaRtf::ASTERISCO:
        case MarcaRtf::FINE_RIGA: break;
        case MarcaRtf::PAROLA:
            if (m.parola == "par") {
                ParagrafoRtf& p = v.back();
                p.par = i;
                p.finePar = m.fine;
                // Taken at the mark itself: "{\keepn A\par}" is tied both here and at its text,
                // "{\keepn A}\par" only at its text.
                p.legatoPar = in(KEEPN);
                p.tenuto = in(KEEP);
                p.introduce = p.testo != SIZE_MAX && ultimo == ':';
                ultimo = 0;
                nuovo(m.fine);
            } else if (m.parola == "row") {
                // A table's row is one paragraph of the table, its cells in it.
                v.back().tabella = true;
                nuovo(m.fine);
            } else if (m.parola == "tab" || m.parola == "line") {
                visibile(i);
                ultimo = 0;
                if (m.parola == "tab") ++v.back().tabulazioni;
            } else if (m.parola == "cell") {
                v.back().tabella = true;
            } else if (m.parola == "pard") {
                gruppi.back() = 0;
            } else if (m.parola == "page") {
                // The new paragraph begins at the page mark, not after it; one without text yet
                // simply takes the break.
                if (v.back().testo != SIZE_MAX) nuovo(i);
                v.back().pagina = true;
                v.back().dopoPagina = m.fine;
            } else if (m.parola == "intbl") {
                gruppi.back() = static_cast<char>(gruppi.back() | INTBL);
                v.back().tabella = true;
            } else if (m.parola == "keepn") {
                // "\keepn" alone has parameter 1 and sets the bit, "\keepn0" clears it.
                gruppi.back() = static_cast<char>(m.parametro != 0 ? gruppi.back() | KEEPN : gruppi.back() & ~KEEPN);
            } else if (m.parola == "keep") {
                gruppi.back() = static_cast<char>(m.parametro != 0 ? gruppi.back() | KEEP : gruppi.back() & ~KEEP);
            } else if (m.parola == "s" && m.parametro >= 2 && m.parametro <= 15 && !in(INTBL)) {
                v.back().titolo = true;
            }
            break;
        }
        i = m.fine;
    }
}
