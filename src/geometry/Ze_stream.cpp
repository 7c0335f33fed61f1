/*
 * Moves text and binary records between memory, files and fixed-size fields. Text is UTF-8 in
 * memory and Windows-1252 in the binary stream, so the writer and reader convert it at the edge,
 * and fixed fields are zero-padded. The writer and reader each work on a FILE or on a memory
 * block, chosen by whether f_ is set. A failed read, or a failed write to a file, clears ok_, and
 * later transfers there do nothing, so a caller can run a series and test the outcome once.
 */
#include "Ze_stream.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>

namespace {

// Code points of the bytes 0x80..0x9F of Windows-1252 (0 where undefined).
constexpr char32_t kCp1252Alti[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Three bytes are enough because the code points passed here come from single bytes or the table
// above, all below 0x10000. 0x20AC becomes E2 82 AC.
void AggiungiUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

// Characters beyond massimo are consumed but dropped, so the next call starts at the next word and
// not in the tail of this one. On false, tagliata is left unwritten.
bool LeggiParola(std::FILE* f, std::string& parola, size_t massimo, bool* tagliata) {
    parola.clear();
    int c;
    do {
        c = std::fgetc(f);
    } while (c != EOF && std::isspace(c));
    if (c == EOF) return false;
    bool taglio = false;
    while (c != EOF && !std::isspace(c)) {
        if (parola.size() < massimo)
            parola += static_cast<char>(c);
        else
            taglio = true;
        c = std::fgetc(f);
    }
    // The separator goes back to the stream, so a caller can still see, for instance, the end of
    // the line.
    if (c != EOF) std::ungetc(c, f);
    if (tagliata) *tagliata = taglio;
    return true;
}

std::string Cp1252ToUtf8(const std::string& in) {
    std::string out;
    out.reserve(in.size());
    for (unsigned char b : in) {
        char32_t c = b;
        if (b >= 0x80 && b <= 0x9F) c = kCp1252Alti[b - 0x80] ? kCp1252Alti[b - 0x80] : b;
        AggiungiUtf8(out, c);
    }
    return out;
}

std::string Utf8ToCp1252(const std::string& in) {
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        unsigned char b = static_cast<unsigned char>(in[i]);
        char32_t c;
        size_t n;
        if (b < 0x80) {
            c = b;
            n = 1;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < in.size()) {
            c = ((b & 0x1F) << 6) | (in[i + 1] & 0x3F);
            n = 2;
        } else if ((b & 0xF0) == 0xE0 && i + 2 < in.size()) {
            c = ((b & 0x0F) << 12) | ((in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F);
            n = 3;
        } else if ((b & 0xF8) == 0xF0 && i + 3 < in.size()) {
            c = 0xFFFF;  // outside the code page
            n = 4;
        } else {
            c = b;  // not UTF-8: take the byte as it is
            n = 1;
        }
        i += n;
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        char r = '?';
        for (int k = 0; k < 32; ++k)
            if (kCp1252Alti[k] == c) r = static_cast<char>(0x80 + k);
        // A stray byte that was not UTF-8 keeps its value; the '?' is only for decoded characters
        // that the code page lacks.
        if (n == 1) r = static_cast<char>(c);
        out += r;
    }
    return out;
}

// Reading testo[massimo] is valid because n is larger here. With bytes 61 C3 A0 and massimo 2, k
// steps back from A0 to C3 and the result is 1, dropping the whole character.
size_t LunghezzaTaglioUtf8(const char* testo, size_t n, size_t massimo) {
    if (n <= massimo) return n;
    size_t k = massimo;
    // Step back over the continuation bytes of a character cut in the middle.
    while (k > 0 && (static_cast<unsigned char>(testo[k]) & 0xC0) == 0x80) --k;
    return k;
}

std::string TestoDaCampo(const char* campo, size_t dimensione) {
    return std::string(campo, strnlen(campo, dimensione));
}

// One byte is held back for the terminator, and the rest of the field is zeroed so no earlier text
// remains in it.
void CopiaTestoCampo(char* campo, size_t dimensione, const std::string& testo) {
    if (!campo || dimensione == 0) return;
    const size_t n = LunghezzaTaglioUtf8(testo.data(), testo.size(), dimensione - 1);
    std::memcpy(campo, testo.data(), n);
    std::memset(campo + n, 0, dimensione - n);
}

void ScriviTestoCampo(BinWriter& w, const char* campo, size_t dimensione, size_t n) {
    w.Testo(TestoDaCampo(campo, dimensione), n);
}

// On a failed read the field keeps its old content.
bool LeggiTestoCampo(BinReader& r, char* campo, size_t dimensione, size_t n) {
    std::string s;
    if (!r.Testo(s, n)) return false;
    CopiaTestoCampo(campo, dimensione, s);
    return true;
}

bool LeggiIntero(BinReader& r, int& v) {
    int32_t t = 0;
    if (!r.I32(t)) return false;
    v = t;
    return true;
}

// The newline in the format skips any run of white space after the number.
bool LettoreTesto::I32(int32_t& v) {
    if (ok_ && std::fscanf(f_, "%d\n", &v) != 1) ok_ = false;
    return ok_;
}

bool LettoreTesto::F64(double& v) {
    if (ok_ && std::fscanf(f_, "%lf\n", &v) != 1) ok_ = false;
    return ok_;
}

// ---------------------------------------------------------------------------

BinWriter::BinWriter() = default;
BinWriter::BinWriter(std::FILE* f) : f_(f) { ok_ = f != nullptr; }

// In memory, buffer_.size() is the room and usati_ the bytes really written. With 250 used of 256,
// ten more bytes make the room 512.
void BinWriter::BytesFuori(const void* data, size_t n) {
    if (n == 0) return;
    if (f_) {
        if (!ok_) return;
        if (std::fwrite(data, 1, n, f_) != n) {
            ok_ = false;
            return;
        }
    } else {
        // The room doubles (a writer that runs out of memory throws, as the
        // vector it fills did).
        buffer_.resize(std::max({usati_ + n, 2 * buffer_.size(), size_t{256}}));
        std::memcpy(buffer_.data() + usati_, data, n);
        usati_ += n;
    }
    scritti_ += n;
}

// Enlarges the usable room itself, whereas Prenota only sets capacity aside and leaves
// buffer_.size() as it was.
void BinWriter::Riserva(size_t n) {
    if (!f_ && buffer_.size() - usati_ < n) buffer_.resize(usati_ + n);
}

void BinWriter::Prenota(size_t n) {
    if (!f_) buffer_.reserve(usati_ + n);
}

void BinWriter::Zeros(size_t n) {
    static const uint8_t zero[256] = {};
    while (n > 0) {
        size_t k = n < sizeof zero ? n : sizeof zero;
        Bytes(zero, k);
        n -= k;
    }
}

// The cut comes after conversion, when each character is one byte, so none is split. At least one
// zero always follows: "abcd" with n 4 is written as "abc" and a zero.
void BinWriter::Testo(const std::string& utf8, size_t n) {
    if (n == 0) return;
    std::string s = Utf8ToCp1252(utf8);
    if (s.size() > n - 1) s.resize(n - 1);
    Bytes(s.data(), s.size());
    Zeros(n - s.size());
}

// ---------------------------------------------------------------------------

BinReader::BinReader(const void* data, size_t size)
    : data_(static_cast<const uint8_t*>(data)), rimasti_(size) {
    if (!data && size) ok_ = false;
}

// Only the bytes from the current position to the end count as available; the position is restored
// after measuring.
BinReader::BinReader(std::FILE* f) : f_(f) {
    if (!f) {
        ok_ = false;
        return;
    }
    long pos = std::ftell(f);
    if (pos < 0 || std::fseek(f, 0, SEEK_END) != 0) {
        ok_ = false;
        return;
    }
    long fine = std::ftell(f);
    std::fseek(f, pos, SEEK_SET);
    rimasti_ = fine > pos ? static_cast<size_t>(fine - pos) : 0;
}

bool BinReader::BytesFuori(void* data, size_t n) {
    if (!ok_) return false;
    if (n > rimasti_) {
        ok_ = false;
        return false;
    }
    if (n == 0) return true;
    if (f_) {
        if (std::fread(data, 1, n, f_) != n) {
            ok_ = false;
            return false;
        }
    } else {
        std::memcpy(data, data_, n);
        data_ += n;
    }
    rimasti_ -= n;
    letti_ += n;
    return true;
}

// Seeking past the end of a file can succeed, so the check against rimasti_ is what detects a skip
// that is too long.
bool BinReader::Salta(size_t n) {
    if (!ok_) return false;
    if (n > rimasti_) {
        ok_ = false;
        return false;
    }
    if (f_) {
        if (std::fseek(f_, static_cast<long>(n), SEEK_CUR) != 0) {
            ok_ = false;
            return false;
        }
    } else {
        data_ += n;
    }
    rimasti_ -= n;
    letti_ += n;
    return true;
}

bool BinReader::Testo(std::string& utf8, size_t n) {
    std::string s(n, '\0');
    if (!Bytes(s.data(), n)) {
        utf8.clear();
        return false;
    }
    // All n bytes have been consumed, but the text stops at the first zero; a field without one is
    // used whole.
    s.resize(std::strlen(s.c_str()));
    utf8 = Cp1252ToUtf8(s);
    return true;
}

bool BinReader::Contiene(int64_t count, size_t itemSize) {
    if (!ok_) return false;
    // Dividing avoids the overflow that count times itemSize could cause. With 10 bytes left and
    // items of 4, a count of 2 passes and 3 fails.
    if (count < 0 || (itemSize != 0 && static_cast<uint64_t>(count) > rimasti_ / itemSize)) {
        ok_ = false;
        return false;
    }
    return true;
}
