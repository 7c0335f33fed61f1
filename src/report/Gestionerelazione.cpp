#include "Gestionerelazione.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "MarcheRelazione.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "U_statusfile.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "Ze_utility.h"
#include "Ze_utility2.h"
#include "Ze_utility3.h"

namespace fs = std::filesystem;

cOpzFormato OpzFormato;

// ---------------------------------------------------------------------------
// Styles.

namespace {

// Resolution at which the style sizes become font heights and back.
constexpr int PPI_STILI = 96;

struct PredefinitoStile {
    const char* nome;
    int punti;
    int attributi;  // 1 bold, 2 italic, 4 underline
    int32_t testo;
    int32_t sfondo;
};

constexpr int32_t BIANCO = 0xFFFFFF;
constexpr int32_t AZZURRO = 185 | (225 << 8) | (255 << 16);  // 16769465

const PredefinitoStile Predefiniti[NUMERO_STILI_RELAZIONE] = {
    {"Titolo 01", 10, 1, 0, BIANCO},
    {"Titolo 02", 10, 4, 0, BIANCO},
    {"Titolo 03", 10, 2, 0, BIANCO},
    {"Titolo 04", 9, 1, 0, BIANCO},
    {"Titolo 05", 9, 4, 0, BIANCO},
    {"Titolo 06", 9, 2, 0, BIANCO},
    {"Titolo 07", 8, 1, 0, BIANCO},
    {"Titolo 08", 8, 4, 0, BIANCO},
    {"Titolo 09", 8, 2, 0, BIANCO},
    {"Titolo 10", 8, 0, 0, BIANCO},
    {"Titolo 11", 8, 0, 0, BIANCO},
    {"Titolo 12", 8, 0, 0, BIANCO},
    {"Titolo 13", 8, 0, 255, BIANCO},
    {"Stile NO", 8, 0, 128 | (128 << 8), BIANCO},
    {"Corpo del testo", 8, 0, 0, BIANCO},
    {"Simbologia", 6, 0, 0, BIANCO},
    {"Testata tabella", 6, 1, 0, AZZURRO},
    {"Unità di misura tabella", 6, 2, 0, AZZURRO},
    {"Corpo tabella", 6, 0, 0, BIANCO},
    {"Verifiche non soddisfatte", 6, 0, 255, 200 | (200 << 8) | (200 << 16)},
};

}  // namespace

void StileRelazione::Imposta(StileRelazione& stile, TFont& base, int punti, TFontStyles attributi, int32_t testo,
                             int32_t sfondo) {
    base.PixelsPerInch = PPI_STILI;
    base.SetSize(punti);
    base.Style = attributi;
    LogFontDaFont(stile.Font, &base, 0);
    stile.ColoreTesto = testo;
    stile.ColoreSfondo = sfondo;
}

void cOpzFormato::CaricaPredefiniti(TFont& base) {
    for (int i = 0; i < NUMERO_STILI_RELAZIONE; ++i) {
        const PredefinitoStile& p = Predefiniti[i];
        TFontStyles a;
        if (p.attributi & 1) a << fsBold;
        if (p.attributi & 2) a << fsItalic;
        if (p.attributi & 4) a << fsUnderline;
        StileRelazione::Imposta(Stili[i], base, p.punti, a, p.testo, p.sfondo);
    }
}

void cOpzFormato::CaricaPredefiniti() {
    TFont base;  // Tahoma
    CaricaPredefiniti(base);
}

const char* cOpzFormato::NomeStile(int i) {
    return i >= 0 && i < NUMERO_STILI_RELAZIONE ? Predefiniti[i].nome : "";
}

int PuntiFont(const LOGFONT& f) {
    TFont t;
    t.PixelsPerInch = PPI_STILI;
    t.Height = f.lfHeight;
    return t.Size();
}

std::string FormatoStile(const StileRelazione& s, int i) {
    std::string r = "\\f" + std::to_string(i + 2) + "\\cf" + std::to_string(i + 2);
    if (i <= STILE_TESTATA_TABELLA) {
        static const char* const parole[] = {"\\qj", "\\ql", "\\qc", "\\qr"};
        if (s.Allineamento >= 0 && s.Allineamento <= 3) r += parole[s.Allineamento];
    }
    r += "\\fs" + std::to_string(2 * PuntiFont(s.Font));
    if (s.Font.lfWeight >= FW_BOLD) r += "\\b";
    if (s.Font.lfItalic) r += "\\i";
    if (s.Font.lfUnderline) r += "\\ul";
    if (s.Font.lfStrikeOut) r += "\\strike";
    return r;
}

// ---------------------------------------------------------------------------
// Text into RTF.

namespace {

// The Unicode character that a byte of the Symbol font shows (0 for a byte
// without one: blanks and control bytes). Latin keys give the Greek
// letters, the upper half the mathematical signs (0xF2 the integral).
char32_t UnicodeSimbolo(unsigned byte) {
    static const char16_t minuscole[26] = {945, 946, 967, 948, 949, 966, 947, 951, 953, 981, 954, 955, 956,
                                           957, 959, 960, 952, 961, 963, 964, 965, 982, 969, 958, 968, 950};
    static const char16_t maiuscole[26] = {913, 914, 935, 916, 917, 934, 915, 919, 921, 977, 922, 923, 924,
                                           925, 927, 928, 920, 929, 931, 932, 933, 962, 937, 926, 936, 918};
    static const char16_t alti[96] = {
        0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190,
        0x2191, 0x2192, 0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260,
        0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205,
        0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209, 0x2220, 0x2207, 0x00AE, 0x00A9,
        0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA,
        0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8,
        0x23A9, 0x23AA, 0,      0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5,
        0x23A6, 0x23AB, 0x23AC, 0x23AD, 0};
    if (byte >= 'a' && byte <= 'z') return minuscole[byte - 'a'];
    if (byte >= 'A' && byte <= 'Z') return maiuscole[byte - 'A'];
    if (byte >= 0xA0 && byte <= 0xFF) return alti[byte - 0xA0];
    switch (byte) {
    case 0x22: return 0x2200;
    case 0x24: return 0x2203;
    case 0x27: return 0x220B;
    case 0x2A: return 0x2217;
    case 0x2D: return 0x2212;
    case 0x40: return 0x2245;
    case 0x5C: return 0x2234;
    case 0x5E: return 0x22A5;
    case 0x60: return 0x203E;
    case 0x7E: return 0x223C;
    default: return byte > 0x20 && byte < 0x7F ? byte : 0;
    }
}

// "\uN?" for a UTF-16 unit (signed, as RTF wants it).
std::string Unicode(unsigned unita) {
    const int n = unita > 32767 ? static_cast<int>(unita) - 65536 : static_cast<int>(unita);
    return "\\u" + std::to_string(n) + "?";
}

// Decodes the UTF-8 character at i: its code point and length. A byte that
// does not start a valid sequence stands for itself (a Windows-1252 byte).
char32_t Decodifica(const std::string& s, size_t i, size_t& n) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    auto cont = [&](size_t k) { return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80; };
    if (b < 0x80) {
        n = 1;
        return b;
    }
    if ((b & 0xE0) == 0xC0 && cont(1)) {
        n = 2;
        return ((b & 0x1Fu) << 6) | (s[i + 1] & 0x3F);
    }
    if ((b & 0xF0) == 0xE0 && cont(1) && cont(2)) {
        n = 3;
        return ((b & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3F);
    }
    if ((b & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
        n = 4;
        return ((b & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3F);
    }
    n = 1;
    return static_cast<char32_t>(-1);  // a lone byte
}

}  // namespace

std::string CodificaRtf(const std::string& utf8, bool testo) {
    std::string r;
    r.reserve(utf8.size() + 16);
    size_t i = 0;
    while (i < utf8.size()) {
        const char ch = utf8[i];
        if (!testo && ch == '{' && utf8.compare(i, 5, "{\\f1 ") == 0 && i + 5 < utf8.size()) {
            // One character of the Symbol font, written as its key (or the
            // key's Latin-1 look-alike, "ò" for the integral): its Unicode
            // form first, the key byte as the fallback of older readers.
            size_t n = 1;
            const char32_t k = Decodifica(utf8, i + 5, n);
            const unsigned byte = k == static_cast<char32_t>(-1) ? static_cast<unsigned char>(utf8[i + 5])
                                                                 : static_cast<unsigned>(k);
            const char32_t u = byte <= 0xFF ? UnicodeSimbolo(byte) : 0;
            if (u && i + 5 + n < utf8.size() && utf8[i + 5 + n] == '}') {
                static const char cifre[] = "0123456789abcdef";
                r += "{\\f1\\uc1\\u" + std::to_string(static_cast<unsigned>(u)) + " ";
                if (byte < 0x80) r += static_cast<char>(byte);
                else r += std::string("\\'") + cifre[byte >> 4] + cifre[byte & 0x0F];
                r += "}";
                i += 6 + n;
                continue;
            }
        }
        size_t n = 1;
        const char32_t c = Decodifica(utf8, i, n);
        const std::string carattere = utf8.substr(i, n);
        i += n;
        if (c == static_cast<char32_t>(-1)) {  // a lone 8-bit byte: taken as Windows-1252
            r += carattere;
            continue;
        }
        if (c < 0x80) {
            if (testo) {
                if (c == '\\' || c == '{' || c == '}') {
                    r += '\\';
                    r += static_cast<char>(c);
                } else if (c == '\t') {
                    r += "\\tab ";
                } else if (c < 0x20) {
                    r += ' ';
                } else {
                    r += static_cast<char>(c);
                }
            } else {
                r += static_cast<char>(c);
            }
            continue;
        }
        if (c >= 0xA0 && c <= 0xFF) {
            r += static_cast<char>(c);
            continue;
        }
        const std::string b = Utf8ToCp1252(carattere);
        if (b.size() == 1 && b[0] != '?') {
            r += b;
        } else if (c > 0xFFFF) {
            const unsigned v = static_cast<unsigned>(c) - 0x10000;
            r += Unicode(0xD800 + (v >> 10));
            r += Unicode(0xDC00 + (v & 0x3FF));
        } else {
            r += Unicode(static_cast<unsigned>(c));
        }
    }
    return r;
}

std::string TestoRtf(const std::string& utf8) { return CodificaRtf(utf8, true); }

std::string NumeroRtf(double v, int decimali, double grande) {
    if (!std::isfinite(v)) return "N.D.";
    char buf[400];
    const auto formato = std::fabs(v) >= grande ? std::chars_format::scientific : std::chars_format::fixed;
    auto r = std::to_chars(buf, buf + sizeof buf, v, formato, decimali);
    if (r.ec != std::errc()) return "N.D.";
    std::string s(buf, r.ptr);
    if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);  // "-0.00" as "0.00"
    return s;
}

std::string NumeroColonna(double v, int decimali, int caratteri) {
    std::string s = NumeroRtf(v, decimali);
    if (static_cast<int>(s.size()) <= caratteri || s == "N.D.") return s;
    for (int d = std::max(0, decimali); d >= 0; --d) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, d);
        if (r.ec != std::errc()) break;
        s.assign(buf, r.ptr);
        if (static_cast<int>(s.size()) <= caratteri) break;
    }
    return s;
}

int Twip(double mm) { return ArrotondaInt(mm * 56.7); }

// ---------------------------------------------------------------------------
// The writer.

GeneratoreRelazione::GeneratoreRelazione(bool* ok, const std::string& percorso, const char* prodotto, bool inglese,
                                         int esporta, const cOpzFormato& stili)
    : Inglese(inglese), percorso_(percorso), stili_(stili) {
    bool riuscito = !percorso.empty();
    if (riuscito) {
        const fs::path cartella = fs::path(percorso).parent_path();
        std::error_code ec;
        if (!cartella.empty() && !fs::is_directory(cartella, ec)) {
            // Made as the program makes its folders, with their rights.
            CreaPercorsoCartelle(cartella, ec);
            if (!fs::is_directory(cartella, ec)) {
                riuscito = false;
                MostraMessaggioPiattaforma(Testo("Impossibile creare la cartella ", "Cannot create the folder ") +
                                               cartella.string(),
                                           "", MB_OK | MB_ICONERROR);
            }
        }
    } else {
        MostraMessaggioPiattaforma(Testo("Nome del file della relazione non valido.", "Invalid report file name."), "",
                                   MB_OK | MB_ICONERROR);
    }
    if (ok) *ok = riuscito;
    if (!riuscito) return;
    aperto_ = true;
    PreparaStili();
    ScriviIntestazione(prodotto ? prodotto : "", esporta);
}

namespace {

// The end of a failure message: only a file that was there can be said to
// be left as it was.
std::string NotaPrecedente(bool esisteva) {
    return esisteva ? Testo(".\nIl file precedente non è stato modificato.", ".\nThe previous file was left unchanged.")
                    : ".";
}

}  // namespace

void MessaggioMemoriaRelazione(const std::string& percorso) {
    std::error_code ec;
    MostraMessaggioPiattaforma(Testo("Memoria insufficiente per generare la relazione ",
                                     "Not enough memory to generate the report ") +
                                   percorso + NotaPrecedente(fs::exists(fs::path(percorso), ec)),
                               "", MB_OK | MB_ICONERROR);
}

GeneratoreRelazione::~GeneratoreRelazione() { RimuoviTemporaneo(); }

void GeneratoreRelazione::AccodaGrezzo(const std::string& byte) {
    if (!aperto_ || chiuso_) return;
    const size_t prima = file_.size();
    for (char c : byte) {
        if (c == '\n') file_ += "\r\n";
        else file_ += c;
    }
    scritti_ += file_.size() - prima;
    // What stayed in memory at the last write to the disk (a table's open
    // piece, the paragraphs whose keeping is not known yet) is not written
    // again and again: the memory grows by the threshold first.
    if (file_.size() >= trattenuti_ + SogliaScrittura) Riversa();
}

void GeneratoreRelazione::Riversa(bool tutto) {
    if (!erroreScrittura_ && !temporaneo_) {
        // Made new, held while it is written: never a file of the user's
        // of like name, nor another program's report under way.
        temporaneo_ = ApriFileTemporaneo(percorso_);
        erroreScrittura_ = temporaneo_ == nullptr;
    }
    // The paragraphs that may still keep with what follows stay in memory,
    // unless they are many bytes: a document written as it goes is the one
    // composed in memory.
    size_t resto = tutto ? file_.size() : InizioLegabile();
    if (file_.size() - resto > SogliaScrittura / 2) resto = file_.size();
    // So do the bytes from the first mark on, whatever they are: a table's
    // piece that may still be cut, a few pages at most.
    if (!tutto) resto = std::min(resto, PrimoSegno());
    // What goes to the disk keeps its lines together first.
    resto = TieniRighe(resto, tutto);
    if (!erroreScrittura_ && resto > 0 && std::fwrite(file_.data(), 1, resto, temporaneo_) != resto)
        erroreScrittura_ = true;
    // After a failure the bytes are dropped: the report is lost anyway, and
    // memory must not grow for it.
    if (erroreScrittura_) {
        file_.clear();
        for (size_t& s : segni_) s = SIZE_MAX;
    } else {
        file_.erase(0, resto);
        for (size_t& s : segni_) s = s == SIZE_MAX || s < resto ? SIZE_MAX : s - resto;
    }
    DimenticaParagrafi();
    trattenuti_ = file_.size();
    riversato_ = true;
}

size_t GeneratoreRelazione::PrimoSegno() const {
    size_t primo = SIZE_MAX;
    for (size_t s : segni_) primo = std::min(primo, s);
    return std::min(primo, file_.size());
}

size_t GeneratoreRelazione::Segno() {
    segni_.push_back(file_.size());
    return primoSegno_ + segni_.size() - 1;
}

bool GeneratoreRelazione::InserisciAlSegno(size_t segno, const std::string& rtf) {
    if (segno < primoSegno_ || segno - primoSegno_ >= segni_.size() || chiuso_) return false;
    const size_t posizione = segni_[segno - primoSegno_];
    if (posizione == SIZE_MAX) return false;
    std::vector<std::pair<size_t, std::string>> v{{posizione, CodificaRtf(rtf, false)}};
    Inserisci(v);
    return true;
}

void GeneratoreRelazione::RilasciaSegni(size_t primo) {
    // The marks are released in the order they were made.
    while (!segni_.empty() && primoSegno_ < primo) {
        segni_.pop_front();
        ++primoSegno_;
    }
}

void GeneratoreRelazione::Inserisci(std::vector<std::pair<size_t, std::string>>& inserti) {
    if (inserti.empty()) return;
    std::stable_sort(inserti.begin(), inserti.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t aggiunti = 0;
    for (const auto& i : inserti) aggiunti += i.second.size();
    // The marks move with the bytes they mark: bytes put at a mark go
    // before what it marks.
    if (!segni_.empty()) {
        std::vector<size_t> posizioni, somme{0};
        for (const auto& i : inserti) {
            posizioni.push_back(i.first);
            somme.push_back(somme.back() + i.second.size());
        }
        for (size_t& s : segni_)
            if (s != SIZE_MAX)
                s += somme[static_cast<size_t>(std::upper_bound(posizioni.begin(), posizioni.end(), s) - posizioni.begin())];
    }
    // In place, from the end back: only the bytes after the first position
    // move (a table's piece cut near the end moves little).
    const size_t vecchia = file_.size();
    file_.resize(vecchia + aggiunti);
    size_t fine = vecchia, destinazione = vecchia + aggiunti;
    for (size_t k = inserti.size(); k-- > 0;) {
        const auto& [posizione, testo] = inserti[k];
        destinazione -= fine - posizione;
        std::memmove(&file_[destinazione], file_.data() + posizione, fine - posizione);
        destinazione -= testo.size();
        std::memcpy(&file_[destinazione], testo.data(), testo.size());
        fine = posizione;
    }
    scritti_ += aggiunti;
    DimenticaParagrafi(inserti.front().first);
}

#if defined(__unix__) || defined(__APPLE__)
namespace {

enum class Sincronia { FATTA, FALLITA, FERMATA };

// fsync of the file on a thread of its own, the work's Prosegui asked at
// once and then every few milliseconds until it ends; FERMATA as soon as it
// answers no. The thread works on a copy of the descriptor, which it
// closes itself: a stopped wait leaves it to end on its own while the
// caller closes and removes the file.
Sincronia SincronizzaFile(int descrittore, LavoroLungo* lavoro) {
    if (!lavoro) return fsync(descrittore) == 0 ? Sincronia::FATTA : Sincronia::FALLITA;
    struct Stato {
        std::mutex m;
        std::condition_variable cv;
        bool finito = false, ok = false;
    };
    const auto stato = std::make_shared<Stato>();
    const int copia = fcntl(descrittore, F_DUPFD_CLOEXEC, 0);
    if (copia < 0) return fsync(descrittore) == 0 ? Sincronia::FATTA : Sincronia::FALLITA;
    try {
        std::thread([stato, copia] {
            const bool ok = fsync(copia) == 0;
            close(copia);
            {
                const std::lock_guard<std::mutex> l(stato->m);
                stato->ok = ok;
                stato->finito = true;
            }
            stato->cv.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        close(copia);
        return fsync(descrittore) == 0 ? Sincronia::FATTA : Sincronia::FALLITA;
    }
    for (;;) {
        if (!lavoro->Prosegui(1.0)) return Sincronia::FERMATA;
        std::unique_lock<std::mutex> l(stato->m);
        if (stato->cv.wait_for(l, std::chrono::milliseconds(5), [&] { return stato->finito; }))
            return stato->ok ? Sincronia::FATTA : Sincronia::FALLITA;
    }
}

}  // namespace
#endif

bool GeneratoreRelazione::ChiudiTemporaneo() {
    Riversa(true);
    // The temporary is this report's only when it was made.
    const bool proprio = temporaneo_ != nullptr;
    bool ok = !erroreScrittura_ && temporaneo_ && std::fflush(temporaneo_) == 0;
#if defined(__unix__) || defined(__APPLE__)
    if (ok) {
        const Sincronia s = SincronizzaFile(fileno(temporaneo_), Lavoro);
        if (s == Sincronia::FERMATA) {
            fermatoSuDisco_ = true;
            RimuoviTemporaneo();
            return false;
        }
        ok = s == Sincronia::FATTA;
    }
#endif
    // Held until it is in place or removed: closed, its lock stays with a
    // descriptor of its own.
    PresaFile tenuto(temporaneo_);
    temporaneo_ = nullptr;
    std::error_code ec;
    if (proprio) ok = tenuto.ChiudiFile(&ec) && ok;
    const fs::path t(NomeFileTemporaneo(percorso_));
    if (ok) fs::rename(t, fs::path(percorso_), ec);
    if (!ok || ec) {
        if (proprio) fs::remove(t, ec);
        return false;
    }
    return true;
}

void GeneratoreRelazione::RimuoviTemporaneo() {
    if (!temporaneo_) return;
    std::fclose(temporaneo_);
    temporaneo_ = nullptr;
    std::error_code ec;
    fs::remove(fs::path(NomeFileTemporaneo(percorso_)), ec);
}

const std::string& GeneratoreRelazione::Contenuto() const {
    if (!riversato_) return file_;
    if (chiuso_ && scritto_ && letto_.empty()) {
        if (std::FILE* f = std::fopen(percorso_.c_str(), "rb")) {
            char b[65536];
            for (size_t n; (n = std::fread(b, 1, sizeof b, f)) > 0;) letto_.append(b, n);
            std::fclose(f);
        }
    }
    return chiuso_ && scritto_ ? letto_ : file_;
}

void GeneratoreRelazione::Abbandona(bool memoria) {
    if (!aperto_ || chiuso_) return;
    chiuso_ = true;
    scritto_ = false;
    std::string().swap(file_);
    DimenticaParagrafi();
    RimuoviTemporaneo();
    if (memoria) MessaggioMemoriaRelazione(percorso_);
}

void GeneratoreRelazione::Accoda(const std::string& rtf) {
    if (legaSeguente_) AccodaGrezzo(Lega(CodificaRtf(rtf, false)));
    else AccodaGrezzo(CodificaRtf(rtf, false));
}

void GeneratoreRelazione::AccodaTesto(const std::string& testo) {
    if (!testo.empty()) legaSeguente_ = false;
    AccodaGrezzo(CodificaRtf(testo, true));
}

const std::vector<ParagrafoRtf>& GeneratoreRelazione::Paragrafi() {
    if (paragrafi_.empty() || letti_ != file_.size()) {
        // The last paragraph read goes on, and so does the one before when
        // its end touched the end read (its control word may have gone on).
        size_t da = 0;
        std::string gruppi = gruppiRighe_;
        if (!paragrafi_.empty()) {
            while (paragrafi_.size() > 1 && paragrafi_.back().inizio >= letti_) paragrafi_.pop_back();
            da = paragrafi_.back().inizio;
            gruppi = std::move(paragrafi_.back().gruppi);
            paragrafi_.pop_back();
        }
        LeggiParagrafi(file_, da, std::move(gruppi), paragrafi_);
        letti_ = file_.size();
    }
    return paragrafi_;
}

void GeneratoreRelazione::DimenticaParagrafi(size_t posizione) {
    // The one that holds the position is read again with those after it,
    // as is the one whose end touched the end read.
    while (paragrafi_.size() > 1 && (paragrafi_.back().inizio > posizione || paragrafi_.back().inizio >= letti_))
        paragrafi_.pop_back();
    letti_ = SIZE_MAX;
}

void GeneratoreRelazione::DimenticaParagrafi() {
    paragrafi_.clear();
    letti_ = 0;
}

void GeneratoreRelazione::LegaAlSeguente() {
    legaSeguente_ = true;
    // The start of the paragraph being written: after the last paragraph
    // end, or after the last page break in it.
    const std::vector<ParagrafoRtf>& p = Paragrafi();
    const ParagrafoRtf& q = p.back();
    size_t inizio = q.dopoPagina;
    if (inizio == SIZE_MAX) {
        if (p.size() < 2) return;
        inizio = q.inizio;
        // A paragraph end kept already ("{\keepn\par}") ends with its group.
        const size_t par = p[p.size() - 2].par;
        if (par != SIZE_MAX && par >= 7 && file_.compare(par - 7, 7, "{\\keepn") == 0 && file_.compare(inizio, 1, "}") == 0)
            ++inizio;
    }
    if (inizio >= file_.size()) return;
    // Only whole groups with some text in them can be wrapped.
    int profondita = 0;
    bool testo = false;
    for (size_t k = inizio; k < file_.size();) {
        const MarcaRtf m = LeggiMarca(file_, k);
        if (m.tipo == MarcaRtf::APRI) ++profondita;
        else if (m.tipo == MarcaRtf::CHIUDI && --profondita < 0) return;
        else if (m.tipo == MarcaRtf::CARATTERE || m.tipo == MarcaRtf::ASTERISCO) testo = true;
        k = m.fine;
    }
    if (profondita != 0 || !testo) return;
    std::vector<std::pair<size_t, std::string>> v{{inizio, "{\\keepn "}, {file_.size(), "}"}};
    Inserisci(v);
}

namespace {

// The paragraphs of an introduction are looked for this many paragraphs back
// at most.
constexpr int MASSIMO_PARAGRAFI_INTRODUZIONE = 16;

// One token of program markup as the introduction's keeping sees it: a
// group's brace, a control word (its name), a character of text, or a whole
// destination group, which shows nothing.
struct Gettone {
    enum Tipo { Apri, Chiudi, Parola, Testo, Destinazione } tipo;
    size_t posizione;
    std::string_view parola;
};

std::vector<Gettone> Gettoni(const std::string& s, size_t da) {
    std::vector<Gettone> v;
    for (size_t i = da; i < s.size();) {
        if (Destinazione(s, i)) {
            v.push_back({Gettone::Destinazione, i, {}});
            i = FineGruppo(s, i);
            continue;
        }
        const MarcaRtf m = LeggiMarca(s, i);
        switch (m.tipo) {
        case MarcaRtf::APRI: v.push_back({Gettone::Apri, i, {}}); break;
        case MarcaRtf::CHIUDI: v.push_back({Gettone::Chiudi, i, {}}); break;
        case MarcaRtf::SPAZIO:
        case MarcaRtf::FINE_RIGA: break;
        case MarcaRtf::PAROLA:
            // A tab and a line break are text.
            v.push_back({m.E("tab") || m.E("line") ? Gettone::Testo : Gettone::Parola, i, m.parola});
            break;
        default: v.push_back({Gettone::Testo, i, {}}); break;
        }
        i = m.fine;
    }
    return v;
}

}  // namespace

size_t GeneratoreRelazione::InizioLegabile() {
    // After the paragraph that holds the last table row, page break, picture
    // or page header, or a few paragraphs back at most.
    const std::vector<ParagrafoRtf>& p = Paragrafi();
    size_t dopoPar = file_.size();  // after the first "\par" past the point reached
    int fini = 0;
    for (size_t k = p.size(); k-- > 0;) {
        const ParagrafoRtf& q = p[k];
        if (q.par != SIZE_MAX) {
            dopoPar = q.finePar;
            if (++fini > MASSIMO_PARAGRAFI_INTRODUZIONE) return dopoPar;
        }
        if (q.tabella || q.pagina || q.immagine) return dopoPar;
        if (q.dopoIntestazione != SIZE_MAX) return q.dopoIntestazione;
    }
    return 0;
}

void GeneratoreRelazione::LegaIntroduzione(int paragrafi) {
    if (paragrafi <= 0) return;
    const size_t inizio = InizioLegabile();
    const std::vector<Gettone> g = Gettoni(file_, inizio);
    // The paragraphs from there (the last one is the paragraph being
    // written): where each begins to show text, before the groups it opened
    // for it, where its "\par" stands, and whether the property is in force
    // there already (a title's or a heading's, or a paragraph kept with the
    // next one): such a paragraph introduces the table by itself.
    struct Paragrafo {
        size_t testo = SIZE_MAX;  // index of the token
        size_t fine = SIZE_MAX;
        bool legato = false;
    };
    std::vector<Paragrafo> p(1);
    std::vector<size_t> gruppi;  // the groups opened in the paragraph and still open
    std::vector<bool> tiene(1, false);  // the property in force, group by group
    for (size_t k = 0; k < g.size(); ++k) {
        const Gettone& t = g[k];
        if (t.tipo == Gettone::Apri) {
            gruppi.push_back(k);
            tiene.push_back(tiene.back());
        } else if (t.tipo == Gettone::Chiudi) {
            if (!gruppi.empty()) gruppi.pop_back();
            if (tiene.size() > 1) tiene.pop_back();
        } else if (t.tipo == Gettone::Testo) {
            if (p.back().testo == SIZE_MAX) p.back().testo = gruppi.empty() ? k : gruppi.front();
        } else if (t.tipo == Gettone::Parola && (t.parola == "pard" || t.parola == "keepn")) {
            tiene.back() = t.parola == "keepn";
        } else if (t.tipo == Gettone::Parola && t.parola == "par") {
            p.back().fine = k;
            p.back().legato = tiene.back();
            p.emplace_back();
            gruppi.clear();
        }
    }
    // From the last paragraph back, up to the paragraphs with text asked for.
    size_t primo = p.size();
    for (int conTesto = 0; primo > 0 && conTesto < paragrafi && !p[primo - 1].legato;) {
        --primo;
        if (p[primo].testo != SIZE_MAX) ++conTesto;
    }
    if (primo == p.size()) return;
    std::vector<bool> segna(g.size(), false);
    for (size_t k = primo; k < p.size(); ++k) {
        if (p[k].testo != SIZE_MAX) segna[p[k].testo] = true;
        if (p[k].fine != SIZE_MAX) segna[p[k].fine] = true;
    }
    // Each of those paragraphs gets "\keepn" where it begins to show text
    // and before its "\par", unless the property is in force there already
    // (it goes on to the next paragraphs until a "\pard" or the end of its
    // group). What came before is taken as not keeping.
    std::vector<size_t> posizioni;
    std::vector<bool> legato(1, false);
    for (size_t k = 0; k < g.size(); ++k) {
        const Gettone& t = g[k];
        if (segna[k] && !legato.back()) {
            posizioni.push_back(t.posizione);
            legato.back() = true;
        }
        if (t.tipo == Gettone::Apri) {
            legato.push_back(legato.back());
        } else if (t.tipo == Gettone::Chiudi) {
            if (legato.size() > 1) legato.pop_back();
            else legato.back() = false;
        } else if (t.tipo == Gettone::Parola && (t.parola == "pard" || t.parola == "keepn")) {
            legato.back() = t.parola == "keepn";
        }
    }
    std::vector<std::pair<size_t, std::string>> v;
    for (size_t k : posizioni) v.emplace_back(k, "\\keepn ");
    Inserisci(v);
}

namespace {

// The lines of a block kept at the bottom of a page it leaves and at the
// top of the page it goes on on (a page of fewer holds too little to stand
// on its own), and before a page break or the document's end: a short
// section that ends a chapter (a title and four or five lines) takes a few
// lines before it to the page it goes on on, never standing there alone.
constexpr int RIGHE_PIEDE_BLOCCO = 2;
constexpr int RIGHE_CIMA_BLOCCO = 2;
constexpr int RIGHE_FINE_PAGINA = 9;
// A block of so many lines at most is not broken at all (a surface's data,
// a short list and its heading).
constexpr int RIGHE_BLOCCO_INTERO = 6;
// The paragraphs after one that the rules above look at, at most.
constexpr size_t PARAGRAFI_ATTESA = 16;
// The lines of text a heading and its introduction keep with at least, and
// the paragraphs after them looked at for those lines (the empty ones
// between included) before the rule gives up.
constexpr int RIGHE_INTRODOTTE = 2;
constexpr size_t PARAGRAFI_INTRODOTTI = 8;
static_assert(PARAGRAFI_INTRODOTTI < PARAGRAFI_ATTESA);

}  // namespace

size_t GeneratoreRelazione::TieniRighe(size_t fine, bool ultimo) {
    const std::vector<ParagrafoRtf>& p = Paragrafi();
    // The paragraphs up to `fine`: those begun before it (the last one
    // unfinished) and the one that begins there; at the end all of them.
    size_t m = p.size();
    if (!ultimo) {
        m = static_cast<size_t>(std::partition_point(p.begin(), p.end(), [&](const ParagrafoRtf& q) { return q.inizio < fine; }) -
                                p.begin());
        if (m < p.size() && p[m].inizio == fine) ++m;
    }
    // The paragraphs ended before `fine` (all of them at the document's end),
    // and those whose keeping is known: the rules below look at most
    // PARAGRAFI_ATTESA paragraphs ahead, so that a document written to the
    // disk as it grows keeps the same lines together as one written whole.
    const size_t n = ultimo ? m : m - 1;
    size_t decisi = ultimo ? n : (n > PARAGRAFI_ATTESA ? n - PARAGRAFI_ATTESA : 0);
    std::vector<bool> lega(n, false);
    // A block: the paragraphs of text one after the other, without an empty
    // one, a table or a picture between them; a page break starts another.
    // A short one keeps whole; a longer one leaves its first line with the
    // next one at the bottom of a page and its last lines together at the
    // top of the next. The paragraph before
    // these went to the disk already as text of the same block when
    // bloccoAperto_.
    for (size_t a = 0; a < n;) {
        if (!p[a].ConTesto()) {
            ++a;
            continue;
        }
        size_t b = a;
        int tutte = p[a].Righe();
        while (b + 1 < n && p[b + 1].ConTesto() && !p[b + 1].pagina) tutte += p[++b].Righe();
        const bool continua = a == 0 && bloccoAperto_ && !p[a].pagina;
        if (!continua && tutte <= RIGHE_BLOCCO_INTERO) {
            for (size_t k = a; k < b; ++k) lega[k] = true;
        } else if (b > a && !continua && p[a].Righe() < RIGHE_PIEDE_BLOCCO) {
            lega[a] = true;
        }
        if (b > a || continua) {
            int righe = p[b].Righe();
            for (size_t k = b; k-- > a && righe < RIGHE_CIMA_BLOCCO;) {
                lega[k] = true;
                righe += p[k].Righe();
            }
        }
        a = b + 1;
    }
    // A heading keeps with the lines it heads: a line of text without a tab
    // over an item with one (of a legend, or a list of values), or over
    // such a heading of its own ("Pali del muro" over "Fila di pali n° 1").
    auto riga = [&](size_t j) { return p[j].ConTesto() && p[j].Righe() == 1 && p[j].tabulazioni == 0; };
    auto voce = [&](size_t j) { return p[j].ConTesto() && !p[j].pagina && p[j].tabulazioni > 0; };
    for (size_t j = 0; j + 1 < n; ++j)
        if (riga(j) && (voce(j + 1) || (j + 2 < n && riga(j + 1) && !p[j + 1].pagina && voce(j + 2)))) lega[j] = true;
    // A picture keeps with its caption, the text right after it.
    for (size_t j = 0; j + 1 < n; ++j)
        if (p[j].immagine && !p[j].tabella && p[j + 1].ConTesto()) lega[j] = true;
    // The paragraphs of a group kept together (a formula's lines, a figure
    // and its caption) keep with one another: each before the group's last
    // that shows anything keeps with the next; an empty one that ends the
    // group does not hold its caption to what follows. (Such a group never
    // follows another straight away: a paragraph end stands between them.)
    for (size_t a = 0; a < n;) {
        size_t b = a;
        while (b < n && p[b].tenuto && (b == a || !p[b].pagina)) ++b;
        size_t ultimoPieno = b;
        for (size_t k = a; k < b; ++k)
            if (!p[k].Vuoto()) ultimoPieno = k;
        for (size_t k = a; ultimoPieno < b && k < ultimoPieno; ++k) lega[k] = true;
        a = std::max(b, a + 1);
    }
    // A heading keeps with what it introduces, and so does its
    // introduction: a title, or a paragraph of text that ends with a colon,
    // keeps with what follows up to its first RIGHE_INTRODOTTE lines of text
    // (a text, a formula, a list), the empty paragraphs between too; or up
    // to a table (its first rows keep with the text before them as well:
    // LegaIntroduzione), a picture (a figure keeps the heading over it, and
    // no more: a figure that fits stays where it is) or a heading of its
    // own, which goes on from there. Not across a page break. Only the first
    // lines: a long section is not pulled along. A walk that reaches past
    // the paragraphs decided in this pass leaves its heading undecided too,
    // so that the next pass, which no longer sees what was written before
    // it, walks it again whole.
    for (size_t j = 0; j < n; ++j) {
        if (!p[j].ConTesto() || !(p[j].titolo || p[j].introduce)) continue;
        size_t k = j + 1;
        bool finita = false;
        for (int righe = 0; k < n && k <= j + PARAGRAFI_INTRODOTTI && !finita; ++k) {
            const ParagrafoRtf& q = p[k];
            if (q.pagina) break;
            if (q.tabella || q.immagine || q.titolo) finita = true;
            else if (q.ConTesto()) finita = (righe += q.Righe()) >= RIGHE_INTRODOTTE;
        }
        // k is past the paragraph the walk ended at; short of the
        // paragraphs known, it needs more of them.
        if (!ultimo && j < decisi && (finita ? k - 1 > decisi : k >= n)) decisi = j;
        if (!finita) continue;
        for (size_t i = j; i + 1 < k; ++i) lega[i] = true;
    }
    // Before a page break and at the document's end the last lines of text
    // keep together, the empty paragraphs and titles between them too, so
    // that no page holds a few lines alone; not across a table or a
    // picture, which fill the page they are on, nor a picture's caption,
    // which keeps with its picture: a figure that fits on its page stays
    // there, whatever the lines after it.
    auto fineDiPagina = [&](size_t j) {
        int righe = 0;
        for (size_t k = j; k-- > 0 && j - k <= PARAGRAFI_ATTESA - 2 && righe < RIGHE_FINE_PAGINA;) {
            if (p[k].tabella || p[k].immagine || (k > 0 && p[k - 1].immagine && !p[k - 1].tabella)) break;
            if (righe > 0) lega[k] = true;
            if (p[k].ConTesto()) righe += p[k].Righe();
            if (p[k].pagina) break;
        }
    };
    for (size_t j = 0; j < n; ++j)
        if (p[j].pagina) fineDiPagina(j);
    if (ultimo) fineDiPagina(n);
    // Each kept paragraph keeps where LibreOffice reads the property, its
    // first character (an optional hyphen before it, which shows nothing,
    // in a group of its own: TENUTA_TESTO), and where Word reads it, its
    // "\par" (in a group of its own: TENUTA_PAR), unless it does there
    // already. The paragraph's text is left whole.
    std::vector<std::pair<size_t, std::string>> inserti;
    size_t aggiunti = 0;
    for (size_t k = 0; k < decisi; ++k) {
        if (!lega[k]) continue;
        if (p[k].testo != SIZE_MAX && !p[k].legatoTesto) inserti.emplace_back(p[k].testo, TENUTA_TESTO);
        if (p[k].par != SIZE_MAX && !p[k].legatoPar) {
            inserti.emplace_back(p[k].par, TENUTA_PAR);
            inserti.emplace_back(p[k].finePar, "}");
        }
    }
    for (const auto& i : inserti) aggiunti += i.second.size();
    // Where the next pass begins: the first paragraph not decided, with the
    // groups open there.
    const size_t confine = decisi < m ? p[decisi].inizio : fine;
    if (!ultimo && decisi > 0) {
        gruppiRighe_ = p[decisi].gruppi;
        bloccoAperto_ = p[decisi - 1].ConTesto();
    }
    Inserisci(inserti);
    return confine + aggiunti;
}

void GeneratoreRelazione::FineDocumento() {
    if (!aperto_ || chiuso_) return;
    // The empty paragraphs at the end go: past a full page one would be a
    // page of its own with nothing but the page header. The last paragraph
    // with text ends the document; after a table, whose last row needs a
    // paragraph after it, that paragraph is one point high. The paragraphs
    // are read from the last table row, picture or page break in memory:
    // what is after them is all that can be empty.
    const std::vector<ParagrafoRtf>& p = Paragrafi();
    size_t da = p.size();
    while (da > 0 && !(p[da - 1].tabella || p[da - 1].immagine || p[da - 1].pagina)) --da;
    if (da > 0) --da;
    size_t k = p.size();
    while (k > da && p[k - 1].Vuoto()) --k;
    std::string r;
    size_t inizio = 0;
    for (size_t j = k > da ? k - 1 : da; j < p.size(); ++j) {
        if (p[j].par == SIZE_MAX || !(j >= k || p[j].ConTesto() || p[j].immagine)) continue;
        r.append(file_, inizio, p[j].par - inizio);
        inizio = p[j].finePar;
    }
    r.append(file_, inizio, std::string::npos);
    const bool tabella = k > da && p[k - 1].tabella;
    scritti_ -= file_.size() - r.size();
    file_.swap(r);
    DimenticaParagrafi();
    for (size_t& segno : segni_) segno = SIZE_MAX;
    Accoda(tabella ? "\\pard\\plain\\fs2}" : "}");
}

std::string GeneratoreRelazione::Lega(const std::string& s) {
    std::string r;
    r.reserve(s.size() + 32);
    size_t i = 0;
    while (i < s.size() && legaSeguente_) {
        if (Destinazione(s, i)) {  // a bookmark: nothing shown
            const size_t k = FineGruppo(s, i);
            r.append(s, i, k - i);
            i = k;
            continue;
        }
        const MarcaRtf m = LeggiMarca(s, i);
        if (m.tipo == MarcaRtf::CARATTERE || m.tipo == MarcaRtf::ASTERISCO || m.E("tab") || m.E("line") ||
            m.E("page") || m.E("trowd") || m.E("pict") || m.E("cell")) {
            legaSeguente_ = false;  // visible text, or what ends the paragraphs to keep
            break;
        }
        if (m.E("par")) r += "{\\keepn\\par}";
        else r.append(s, i, m.fine - i);
        i = m.fine;
    }
    r.append(s, i, std::string::npos);
    return r;
}

const std::string& GeneratoreRelazione::FormatoRtf(int i) const {
    static const std::string vuoto;
    return i >= 0 && i < NUMERO_STILI_RELAZIONE ? stili_.Stili[i].FormatoRtf : vuoto;
}

void GeneratoreRelazione::PreparaStili() {
    for (int i = 0; i < NUMERO_STILI_RELAZIONE; ++i) stili_.Stili[i].FormatoRtf = FormatoStile(stili_.Stili[i], i);
}

void GeneratoreRelazione::ScriviTabellaFont() {
    // The text fonts are declared Windows-1252 (\fcharset0): the document
    // holds that code page's bytes.
    std::string r = "{\\fonttbl{\\f1\\froman\\fcharset2\\fprq2 Symbol;}";
    for (int i = 0; i < NUMERO_STILI_RELAZIONE; ++i) {
        const LOGFONT& f = stili_.Stili[i].Font;
        std::string nome(f.lfFaceName, strnlen(f.lfFaceName, LF_FACESIZE));
        if (nome.empty()) nome = "Tahoma";
        r += "{\\f" + std::to_string(i + 2) + "\\fdontcare\\fcharset0\\fprq" +
             std::to_string(f.lfPitchAndFamily ? f.lfPitchAndFamily : 2) + " ";
        Accoda(r);
        AccodaTesto(nome);
        r = ";}";
    }
    Accoda(r + "}");
}

void GeneratoreRelazione::ScriviTabellaColori() {
    auto colore = [](int32_t c) {
        return "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
               std::to_string((c >> 16) & 0xFF) + ";";
    };
    std::string r = "{\\colortbl;\\red0\\green0\\blue0;";
    for (int i = 0; i < NUMERO_STILI_RELAZIONE; ++i) r += colore(stili_.Stili[i].ColoreTesto);
    for (int i = 0; i < NUMERO_STILI_RELAZIONE; ++i) r += colore(stili_.Stili[i].ColoreSfondo);
    Accoda(r + "}");
}

void GeneratoreRelazione::ScriviIntestazione(const char* prodotto, int esporta) {
    const char* titolo = Inglese ? "Calculation report" : (esporta ? "Esportazione dati" : "Relazione di calcolo");
    Accoda("{\\rtf1\\ansi\\deff5\\deflang1040");
    ScriviTabellaFont();
    ScriviTabellaColori();
    std::string r = "{\\stylesheet{\\*\\cs10 \\additive Default Paragraph Font;}";
    for (int i = 0; i < NUMERO_STILI_RELAZIONE; ++i) {
        const int successivo = i == NUMERO_STILI_RELAZIONE - 1 || i == STILE_CORPO_TABELLA ? 20 : i + 3;
        r += "{\\s" + std::to_string(i + 2) + " " + stili_.Stili[i].FormatoRtf + "\\lang1040 \\sbasedon0\\snext" +
             std::to_string(successivo) + " " + cOpzFormato::NomeStile(i) + ";}";
    }
    Accoda(r + "}\n");
    Accoda("{\\info{\\author Kavro}{\\creatim\\yr1997\\mo8\\dy12\\hr18\\min21}{\\version1}{\\edmins1}{\\nofpages0}"
           "{\\nofwords0}{\\nofchars0}{\\vern49213}}\n");
    Accoda("\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1417\\margb1134 \\deftab708\\widowctrl\\ftnbj"
           "\\aenddoc\\hyphhotz283\\formshade \\fet0\\sectd \\linex0\\headery709\\footery709\\colsx709\\endnhere "
           "{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}{\\*\\pnseclvl2\n");
    Accoda("\\pnucltr\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}{\\*\\pnseclvl3\\pndec\\pnstart1\\pnindent720"
           "\\pnhang{\\pntxta .}}{\\*\\pnseclvl4\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxta )}}{\\*\\pnseclvl5"
           "\\pndec\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}{\\*\\pnseclvl6\n");
    Accoda("\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}{\\*\\pnseclvl7\\pnlcrm\\pnstart1"
           "\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}{\\*\\pnseclvl8\\pnlcltr\\pnstart1\\pnindent720\\pnhang"
           "{\\pntxtb (}{\\pntxta )}}{\\*\\pnseclvl9\\pnlcrm\\pnstart1\\pnindent720\\pnhang\n");
    Accoda("{\\pntxtb (}{\\pntxta )}}\\pard\\plain" + FormatoRtf(STILE_CORPO_TESTO) + "\n");
    Accoda("{\\header \\pard\\plain \\s15\\nowidctlpar\\brdrb\\brdrs\\brdrw45\\brsp20\n");
    Accoda("\\tqc\\tx4819\\tqr\\tx10348 " + FormatoRtf(STILE_CORPO_TESTO) + " \n");
    Accoda("Kavro * ");
    AccodaTesto(prodotto);
    Accoda(std::string("\t") + titolo + "\t{\\field{\\*\\fldinst{  PAGE }}{\\fldrslt { 1}}}\\par }\n");
}

void GeneratoreRelazione::Titolo(const std::string& testo, int livello, bool nuovaPagina) {
    Livelli.push_back(livello);
    const int n = static_cast<int>(Livelli.size());
    int stile = livello < 0 ? STILE_NO : (livello > 12 ? 12 : livello);
    Accoda(livello == 0 && nuovaPagina ? "\\page " : "\\par ");
    Accoda("{\\s" + std::to_string(stile + 2) + FormatoRtf(stile) + "\\keepn {\\*\\bkmkstart _Toc" +
           std::to_string(n) + "}");
    AccodaTesto(testo);
    Accoda("{\\*\\bkmkend _Toc" + std::to_string(n) + "}\\par }");
    LegaAlSeguente();
    Accoda("\\par ");
    Titoli.push_back(testo);
}

void GeneratoreRelazione::ApriParagrafo(int allineamento) {
    // The paragraph before ends outside the group, so that it keeps its own
    // alignment and, when it is a heading, its keeping with this paragraph.
    static const char* const parole[] = {"\\par{\\qj\\keep", "\\par{\\ql\\keep", "\\par{\\qc\\keep", "\\par{\\qr\\keep"};
    Accoda(parole[allineamento >= 0 && allineamento <= 3 ? allineamento : 0]);
}

void GeneratoreRelazione::ChiudiParagrafo() { Accoda("\\par}"); }

void GeneratoreRelazione::Tabulazioni(int tipo, std::initializer_list<double> posizioni) {
    const char lettera = tipo == 1 ? 'C' : (tipo == 2 ? 'R' : 'L');
    TabulazioniMiste(std::string(posizioni.size(), lettera), posizioni);
}

void GeneratoreRelazione::TabulazioniMiste(const std::string& tipi, std::initializer_list<double> posizioni) {
    // The group is always opened: ChiudiTabulazioni closes it.
    std::string r = "{";
    size_t k = 0;
    for (double p : posizioni) {
        if (p < 0) break;
        const char t = k < tipi.size() ? tipi[k] : 'L';
        r += t == 'C' ? "\\tqc" : (t == 'R' ? "\\tqr" : "\\tql");
        r += "\\tx" + std::to_string(Twip(p));
        ++k;
    }
    Accoda(r + " ");
}

void GeneratoreRelazione::ChiudiTabulazioni() { Accoda("\\par }\\par "); }

void GeneratoreRelazione::Grassetto(const std::string& testo) {
    Accoda("{\\b ");
    AccodaTesto(testo);
    Accoda("}");
}

void GeneratoreRelazione::LineaFirma(double a, double b) {
    // The line's paragraph drops the tab stops of the paragraphs around it
    // (it may stand among the columns of a tabbed list), and its tab is
    // filled with an underline leader, which every reader draws.
    Accoda("\\par{\\pard ");
    if (a != 0) {
        Accoda(std::string("\\tqr\\tx") + std::to_string(Twip(a)) + "\\tqr\\tlul\\tx" + std::to_string(Twip(b)) +
               " \\tab\\ul\\tab");
    } else {
        Accoda("\\tqr\\tlul\\tx" + std::to_string(Twip(b)) + " \\ul\\tab");
    }
    Accoda("\\par }\\par ");
}

std::string GeneratoreRelazione::Immagine(const std::vector<uint8_t>& jpeg, int larghezzaMm, int larghezzaPixel,
                                          int altezzaPixel) {
    if (jpeg.empty() || larghezzaPixel <= 0 || altezzaPixel <= 0) return std::string();
    const long long scala = static_cast<long long>(larghezzaMm) * 57 * 100 / (static_cast<long long>(larghezzaPixel) * 15);
    std::string r = "{\\pict\\picscalex" + std::to_string(scala) + "\\picscaley" + std::to_string(scala) +
                    "\\piccropl0\\piccropr0\\piccropt0\\piccropb0\\picw" + std::to_string(larghezzaPixel) + "\\pich" +
                    std::to_string(altezzaPixel) + "\\jpegblip\n";
    static const char cifre[] = "0123456789ABCDEF";
    r.reserve(r.size() + jpeg.size() * 2 + jpeg.size() / 64 + 4);
    for (size_t i = 0; i < jpeg.size(); i += 64) {
        const size_t fine = std::min(jpeg.size(), i + 64);
        for (size_t k = i; k < fine; ++k) {
            r += cifre[jpeg[k] >> 4];
            r += cifre[jpeg[k] & 0x0F];
        }
        r += '\n';
    }
    return r + "}";
}

bool GeneratoreRelazione::Chiudi() {
    if (!aperto_) return false;
    if (chiuso_) return scritto_;
    chiuso_ = true;
    std::error_code ec;
    const bool precedente = fs::exists(fs::path(percorso_), ec);
    if (!riversato_) TieniRighe(file_.size(), true);
    scritto_ = riversato_ ? ChiudiTemporaneo() : ScriviFileSicuro(percorso_, file_.data(), file_.size()) == 1;
    if (!scritto_ && !fermatoSuDisco_) {
        MostraMessaggioPiattaforma(
            Testo("Errore nella scrittura del file ", "Error writing the file ") + percorso_ + NotaPrecedente(precedente),
            "", MB_OK | MB_ICONERROR);
    }
    return scritto_;
}

// ---------------------------------------------------------------------------
// Tables.

void TABLE::Svuota() {
    ChiudiPezzo();
    righeCorpo_ = 0;
    LarghezzeColonne.clear();
    NumeroColonne = 0;
    definizioneScritta_.clear();
    documento_ = nullptr;
    testate_.clear();
}

bool TABLE::Colonne(int n, const char* testata, const char* corpo, const char* verticali) {
    const char* errore = nullptr;
    if (n < 1 || n > 32)
        errore = Testo("Numero di colonne non valido!", "Number of columns not valid!");
    else if (testata && std::strlen(testata) != static_cast<size_t>(n))
        errore =
            Testo("Allineamenti orizzontali testata non validi!", "Horizontal alignments of the header not valid!");
    else if (corpo && std::strlen(corpo) != static_cast<size_t>(n))
        errore = Testo("Allineamenti orizzontali non validi!", "Horizontal alignments not valid!");
    else if (verticali && std::strlen(verticali) != static_cast<size_t>(n))
        errore = Testo("Allineamenti verticali non validi!", "Vertical alignments not valid!");
    if (errore) {
        MostraMessaggioPiattaforma(errore, "", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (testata) AllineamentiTestata = testata;
    if (corpo) AllineamentiCorpo = corpo;
    if (verticali) AllineamentiVerticali = verticali;
    NumeroColonne = n;
    LarghezzeColonne.assign(static_cast<size_t>(n), Twip(170 / n));
    return true;
}

void TABLE::Larghezze(std::initializer_list<int> mm) {
    size_t k = 0;
    for (int w : mm) {
        if (w < 0 || k >= LarghezzeColonne.size()) break;
        LarghezzeColonne[k++] = Twip(w);
    }
}

namespace {
std::string Parola(const std::string& lettere, int j, const char* da, const char* const* parole) {
    if (j < 0 || static_cast<size_t>(j) >= lettere.size()) return std::string();
    const char* p = std::strchr(da, lettere[static_cast<size_t>(j)]);
    return p && *p ? parole[p - da] : std::string();
}
const char* const ParoleOrizzontali[] = {"\\qc", "\\qj", "\\ql", "\\qr"};
const char* const ParoleVerticali[] = {"\\clvertalt", "\\clvertalc", "\\clvertalb"};
}  // namespace

std::string TABLE::AllineamentoTestata(int j) const { return Parola(AllineamentiTestata, j, "CJLR", ParoleOrizzontali); }
std::string TABLE::AllineamentoCorpo(int j) const { return Parola(AllineamentiCorpo, j, "CJLR", ParoleOrizzontali); }
std::string TABLE::AllineamentoVerticale(int j) const {
    return Parola(AllineamentiVerticali, j, "TCB", ParoleVerticali);
}
std::string TABLE::AllineamentoRiga() const {
    return PosizioneRiga == -1 ? "\\trql" : (PosizioneRiga == 0 ? "\\trqc" : (PosizioneRiga == 1 ? "\\trqr" : ""));
}

std::string TABLE::DefinizioneRiga(int tipo) const {
    // tipo 0 header, 1 units, 2 body.
    const int bordo = 5, coloreBordo = 22 + STILE_VERIFICHE;
    const int sfondo = 22 + STILE_TESTATA_TABELLA + tipo;
    std::string r = "\\trowd\\trgaph0" + AllineamentoRiga() + "\\trleft" + std::to_string(RientroRiga);
    if (tipo < 2) r += "\\trhdr";
    r += "\\trkeep";
    const std::string bw = "\\brdrs\\brdrw" + std::to_string(bordo) + "\\brdrcf" + std::to_string(coloreBordo);
    for (const char* b : {"\\trbrdrt", "\\trbrdrl", "\\trbrdrb", "\\trbrdrr", "\\trbrdrh", "\\trbrdrv"}) r += b + bw;
    r += "\\trcbpat" + std::to_string(sfondo);
    int destra = 0;
    for (int j = 0; j < NumeroColonne; ++j) {
        r += AllineamentoVerticale(j);
        for (const char* b : {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"}) r += b + bw;
        destra += LarghezzeColonne[static_cast<size_t>(j)];
        r += "\\clcbpat" + std::to_string(sfondo) + "\\cltxlrtb\\clcbpatraw" + std::to_string(sfondo) + "\\cellx" +
             std::to_string(destra);
    }
    return r;
}

namespace {
// The text lines a cell takes in a column of that width (twips) in a font of
// that size: its paragraphs and line breaks, each wrapped at the width, a
// character taking half an em on average.
int RigheCella(const std::string& cella, int larghezza, int punti) {
    const int perRiga = std::max(1, larghezza / std::max(1, punti * 10));
    int righe = 0, caratteri = 0;
    auto aCapo = [&] {
        righe += std::max(1, (caratteri + perRiga - 1) / perRiga);
        caratteri = 0;
    };
    for (size_t i = 0; i < cella.size();) {
        const MarcaRtf m = LeggiMarca(cella, i);
        if (m.E("par") || m.E("line")) aCapo();
        else if (m.tipo != MarcaRtf::APRI && m.tipo != MarcaRtf::CHIUDI && (m.tipo != MarcaRtf::PAROLA || m.E("tab")))
            ++caratteri;
        i = m.fine;
    }
    aCapo();
    return righe;
}

// The size in points of the body rows' style (6 when it has no font).
int PuntiCorpoTabella(const GeneratoreRelazione& g) {
    const int punti = PuntiFont(g.Stili().Stili[STILE_CORPO_TABELLA].Font);
    return punti > 0 ? punti : 6;
}
}  // namespace

int TABLE::RighePezzo(const GeneratoreRelazione& g) {
    return std::max(4, RIGHE_PER_TABELLA * 6 / std::max(6, PuntiCorpoTabella(g)));
}

void TABLE::ScriviRiga(GeneratoreRelazione& g, const std::vector<std::string>& celle, int tipo) {
    if (NumeroColonne <= 0 || celle.size() != static_cast<size_t>(NumeroColonne)) {
        MostraMessaggioPiattaforma(
            Testo("Numero dati diverso dal numero di colonne!", "Number of data different from the number of columns!"),
            "", MB_OK | MB_ICONINFORMATION);
        return;
    }
    const int stile = STILE_TESTATA_TABELLA + tipo;
    int righe = 1;
    if (tipo == 2) {
        const int punti = PuntiCorpoTabella(g);
        for (size_t j = 0; j < celle.size() && j < LarghezzeColonne.size(); ++j)
            righe = std::max(righe, RigheCella(celle[j], LarghezzeColonne[j] - MargineSinistro - MargineDestro, punti));
    }
    // Whether the row follows the table's last row straight away; otherwise
    // a table starts (or goes on after something written between its rows),
    // and the text just before it keeps with it.
    const bool seguito = documento_ == &g && g.Scritti() == fineUltimaRiga_;
    if (!seguito) {
        // The piece of a table of this document closes; one of another
        // document is forgotten.
        if (documento_ == &g) ChiudiPezzo();
        pezzo_.clear();
        righeCorpo_ = 0;
        g.LegaIntroduzione(PARAGRAFI_INTRODUZIONE);
    }
    if (tipo < 2) {
        if (!pezzo_.empty() || !seguito) testate_.clear();
        ChiudiPezzo();
    }
    // The definition is written when it changes or something came between
    // the rows: the body rows of a long list carry only their cells.
    std::string definizione = DefinizioneRiga(tipo);
    std::string r;
    if (definizione != definizioneScritta_ || documento_ != &g || g.Scritti() != fineUltimaRiga_) r = definizione;
    const bool definita = !r.empty();
    definizioneScritta_ = std::move(definizione);
    documento_ = &g;
    // Every row keeps with the row below it ("\keepn" before "\intbl",
    // where every reader takes it as the paragraph's), so that a piece
    // never breaks: the header rows stay over a body row and a row never
    // sits alone at the top of a page. A body row sets its style's
    // character format without a group of its own (a group or a "\plain"
    // on each of thousands of rows is what makes a word processor slow to
    // open a long list); the table's closing sets the text's format back.
    r += "\\pard\\keepn\\li" + std::to_string(MargineSinistro) + "\\ri" + std::to_string(MargineDestro) +
         (tipo < 2 ? "\\intbl\\adjustright{\\s" : "\\intbl\\adjustright\\s") + std::to_string(stile + 2) +
         g.FormatoRtf(stile);
    for (int j = 0; j < NumeroColonne; ++j)
        r += (tipo < 2 ? AllineamentoTestata(j) : AllineamentoCorpo(j)) + " " + celle[static_cast<size_t>(j)] +
             "\\cell";
    r += tipo < 2 ? "}\\row" : "\\row";
    const size_t segno = tipo < 2 ? SIZE_MAX : g.Segno();
    g.Accoda(r);
    if (tipo < 2) {
        testate_.push_back(std::move(r));
    } else {
        pezzo_.push_back({segno, righe, definita});
        righeCorpo_ += righe;
        // Twice a piece's lines written: the first piece is cut off, as
        // long as a piece can be; what is left stays open for the rows to
        // come and for the last cut, which halves it.
        const int massimo = RighePezzo(g);
        if (righeCorpo_ > 2 * massimo) {
            size_t k = 1;
            for (int somma = pezzo_[0].righe; k < pezzo_.size() && somma + pezzo_[k].righe <= massimo; ++k)
                somma += pezzo_[k].righe;
            Taglia(k);
        }
    }
    fineUltimaRiga_ = g.Scritti();
}

void TABLE::Taglia(size_t k) {
    if (!documento_ || k == 0 || k >= pezzo_.size()) return;
    // Between the pieces a hairline paragraph, where a page may break; the
    // next piece under the header rows again, its first row with its
    // definition after them.
    const RigaPezzo& prima = pezzo_[k];
    std::string inserto = "\\pard{\\fs2\\par}";
    for (const std::string& t : testate_) inserto += t;
    if (!prima.definita) inserto += DefinizioneRiga(2);
    if (!documento_->InserisciAlSegno(prima.segno, inserto)) return;
    for (size_t j = 0; j < k; ++j) righeCorpo_ -= pezzo_[j].righe;
    pezzo_.erase(pezzo_.begin(), pezzo_.begin() + static_cast<std::ptrdiff_t>(k));
    documento_->RilasciaSegni(pezzo_.front().segno);
    // The row after the cut carries its definition now; its mark stays.
    pezzo_.front().definita = true;
    fineUltimaRiga_ = documento_->Scritti();
    tagliata_ = true;
}

void TABLE::ChiudiPezzo() {
    if (pezzo_.empty()) return;
    // A piece longer than a piece's lines is cut where its two halves are
    // nearest in lines: never a lone row under repeated headers. A table
    // never cut stays whole up to half as long again.
    const int massimo = RighePezzo(*documento_) * (tagliata_ ? 2 : 3) / 2;
    if (pezzo_.size() > 1 && righeCorpo_ > massimo) {
        size_t migliore = 1;
        int somma = 0, scarto = righeCorpo_;
        for (size_t k = 1; k < pezzo_.size(); ++k) {
            somma += pezzo_[k - 1].righe;
            const int d = std::abs(righeCorpo_ - 2 * somma);
            if (d < scarto) {
                scarto = d;
                migliore = k;
            }
        }
        Taglia(migliore);
    }
    pezzo_.clear();
    righeCorpo_ = 0;
    tagliata_ = false;
    documento_->RilasciaSegni();
}

void TABLE::RigaTestata(GeneratoreRelazione& g, const std::vector<std::string>& celle) { ScriviRiga(g, celle, 0); }
void TABLE::RigaUnita(GeneratoreRelazione& g, const std::vector<std::string>& celle) { ScriviRiga(g, celle, 1); }
void TABLE::Riga(GeneratoreRelazione& g, const std::vector<std::string>& celle) { ScriviRiga(g, celle, 2); }
void TABLE::RigaTestata(GeneratoreRelazione& g, const std::string& celle) {
    ScriviRiga(g, DividiStringa(celle, "#", 1), 0);
}
void TABLE::RigaUnita(GeneratoreRelazione& g, const std::string& celle) { ScriviRiga(g, DividiStringa(celle, "#", 1), 1); }
void TABLE::Riga(GeneratoreRelazione& g, const std::string& celle) { ScriviRiga(g, DividiStringa(celle, "#", 1), 2); }

void TABLE::Chiudi(GeneratoreRelazione& g) {
    if (documento_ == &g) ChiudiPezzo();
    g.Accoda("\\pard\\plain" + g.FormatoRtf(STILE_CORPO_TESTO) + "\\par ");
    Svuota();
}

