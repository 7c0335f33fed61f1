// Little-endian binary writer and reader used by every record of the project
// files. The writer remembers the first failed write; the reader knows how
// many bytes are left, so that a stored count is checked before anything is
// allocated from it, and a short or corrupt stream fails the read cleanly.
//
// Text fields of the files are fixed-size, NUL-padded and in the Windows-1252
// code page; inside the program strings are UTF-8. The field helpers convert.
#pragma once
#include <bit>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace stream_dettaglio {
// v with its bytes in little-endian order (as it is on this machine, but
// for a big-endian one).
template <typename T>
T InOrdineLittleEndian(T v) {
    if constexpr (std::endian::native == std::endian::big) {
        unsigned char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(b[i], b[sizeof(T) - 1 - i]);
        std::memcpy(&v, b, sizeof(T));
    }
    return v;
}
}  // namespace stream_dettaglio

class BinWriter {
public:
    BinWriter();                     // writes into memory (Buffer())
    explicit BinWriter(std::FILE* f);  // writes to an open binary file

    void I32(int32_t v) { Numero(v); }
    void U32(uint32_t v) { Numero(v); }
    void I16(int16_t v) { Numero(v); }
    void U8(uint8_t v) { Bytes(&v, 1); }
    void F64(double v) { Numero(v); }
    void F32(float v) { Numero(v); }
    // Into memory the bytes are copied straight into room already there (a
    // results file writes millions of fields); the rest, and no bytes at
    // all, go out of line.
    void Bytes(const void* data, size_t n) {
        if (!f_ && n - 1 < buffer_.size() - usati_) {
            std::memcpy(buffer_.data() + usati_, data, n);
            usati_ += n;
            scritti_ += n;
            return;
        }
        BytesFuori(data, n);
    }
    void Zeros(size_t n);
    // A fixed field of n bytes: the text converted to Windows-1252, cut to
    // n - 1 bytes so that a NUL always ends it, and padded with NULs.
    void Testo(const std::string& utf8, size_t n);
    // Room for n more bytes in memory (no effect on a file).
    void Riserva(size_t n);
    // Room for n more bytes set aside without writing it: the room a
    // Riserva takes later then never moves the bytes written, and a large
    // buffer is written a step at a time (a Riserva before each step).
    void Prenota(size_t n);

    // The writer's side of a field the reader skips: n zero bytes.
    void Salta(size_t n) { Zeros(n); }

    bool Ok() const { return ok_; }
    size_t Scritti() const { return scritti_; }
    // The bytes written into memory.
    const std::vector<uint8_t>& Buffer() const {
        buffer_.resize(usati_);
        return buffer_;
    }

private:
    std::FILE* f_ = nullptr;
    // In memory: usati_ bytes written at the start of buffer_, the rest room.
    mutable std::vector<uint8_t> buffer_;
    size_t usati_ = 0;
    size_t scritti_ = 0;
    bool ok_ = true;

    template <typename T>
    void Numero(T v) {
        v = stream_dettaglio::InOrdineLittleEndian(v);
        Bytes(&v, sizeof v);
    }
    void BytesFuori(const void* data, size_t n);
};

class BinReader {
public:
    BinReader(const void* data, size_t size);  // reads from memory
    explicit BinReader(std::FILE* f);            // reads an open binary file from its position

    // A number that cannot be read whole comes back as 0.
    bool I32(int32_t& v) { return Numero(v); }
    bool U32(uint32_t& v) { return Numero(v); }
    bool I16(int16_t& v) { return Numero(v); }
    bool U8(uint8_t& v) { return Numero(v); }
    bool F64(double& v) { return Numero(v); }
    bool F32(float& v) { return Numero(v); }
    // From memory the bytes are copied straight (a results file reads
    // millions of fields); the rest, and no bytes at all, go out of line.
    bool Bytes(void* data, size_t n) {
        if (!f_ && ok_ && n - 1 < rimasti_) {
            std::memcpy(data, data_, n);
            data_ += n;
            rimasti_ -= n;
            letti_ += n;
            return true;
        }
        return BytesFuori(data, n);
    }
    bool Salta(size_t n);
    // A fixed field of n bytes read up to its first NUL and converted to UTF-8.
    bool Testo(std::string& utf8, size_t n);

    // Convenience forms: 0 after a failure (and Ok() false from then on).
    int32_t I32() { int32_t v = 0; I32(v); return v; }
    double F64() { double v = 0; F64(v); return v; }

    // True when count items of itemSize bytes can still be read; otherwise the
    // reader fails (negative or oversized counts included).
    bool Contiene(int64_t count, size_t itemSize);

    void Fallisci() { ok_ = false; }
    bool Ok() const { return ok_; }
    size_t Rimasti() const { return rimasti_; }
    size_t Letti() const { return letti_; }

private:
    std::FILE* f_ = nullptr;
    const uint8_t* data_ = nullptr;
    size_t rimasti_ = 0;
    size_t letti_ = 0;
    bool ok_ = true;

    template <typename T>
    bool Numero(T& v) {
        T t{};
        if (!Bytes(&t, sizeof(T))) {
            v = T{};
            return false;
        }
        v = stream_dettaglio::InOrdineLittleEndian(t);
        return true;
    }
    bool BytesFuori(void* data, size_t n);
};

// Reads one blank-delimited word of a text file, keeping at most `massimo`
// bytes of it: the rest of the word is read and dropped (*tagliata tells).
// The blank after the word stays in the stream. False at the end of the
// file, with no word.
bool LeggiParola(std::FILE* f, std::string& parola, size_t massimo = std::string::npos,
                 bool* tagliata = nullptr);

// Windows-1252 <-> UTF-8 at the boundary of the files.
std::string Cp1252ToUtf8(const std::string& cp1252);
std::string Utf8ToCp1252(const std::string& utf8);

// The length of a UTF-8 text of n bytes cut to at most massimo bytes without
// splitting a character (n itself when it fits).
size_t LunghezzaTaglioUtf8(const char* testo, size_t n, size_t massimo);

// ---- fixed char fields of the program's records ----
// The text of a char field of dimensione bytes, up to its first NUL (the
// whole field when no NUL ends it).
std::string TestoDaCampo(const char* campo, size_t dimensione);
// Copies a UTF-8 text into a char field of dimensione bytes, cut at a
// character boundary so that a NUL always ends it; the rest is NUL-filled.
void CopiaTestoCampo(char* campo, size_t dimensione, const std::string& testo);
// A char field written as a fixed text field of n bytes of the file.
void ScriviTestoCampo(BinWriter& w, const char* campo, size_t dimensione, size_t n);
// A fixed text field of n bytes of the file read into a char field of
// dimensione bytes; false (the field untouched) when the stream is short.
bool LeggiTestoCampo(BinReader& r, char* campo, size_t dimensione, size_t n);
// The two above under one name, for the field lists of the records.
inline void TestoCampo(BinWriter& w, const char* campo, size_t dimensione, size_t n) {
    ScriviTestoCampo(w, campo, dimensione, n);
}
inline void TestoCampo(BinReader& r, char* campo, size_t dimensione, size_t n) {
    LeggiTestoCampo(r, campo, dimensione, n);
}

// The text form of the older projects, read through the same field lists
// as the binary reader where the text holds the same fields in the same
// order: numbers separated by blanks (the C locale). After the first
// failure nothing more is read, the fields after it keep their values and
// Ok() is false.
class LettoreTesto {
public:
    explicit LettoreTesto(std::FILE* f) : f_(f), ok_(f != nullptr) {}

    bool I32(int32_t& v);
    bool F64(double& v);

    void Fallisci() { ok_ = false; }
    bool Ok() const { return ok_; }
    std::FILE* File() const { return f_; }

private:
    std::FILE* f_;
    bool ok_;
};

// An int32 field into an int of the program; v keeps its value when the read
// fails.
bool LeggiIntero(BinReader& r, int& v);

// A record's fields are listed once, in a function template over the
// stream (campi(stream, record)): BinWriter and BinReader share their method
// names, the writer taking the values of a const record and the reader
// filling them in place.
template <class Rec, class Campi>
int ScriviRecord(BinWriter& w, const Rec& rec, Campi campi) {
    campi(w, rec);
    return w.Ok() ? 1 : 0;
}

// Reads into a fresh record, so that a short stream or values that valida
// (when given) rejects leave the caller's record as it was.
template <class Rec, class Campi>
int LeggiRecord(BinReader& r, Rec& rec, Campi campi, bool (*valida)(const Rec&) = nullptr) {
    Rec t;
    campi(r, t);
    if (!r.Ok() || (valida && !valida(t))) return 0;
    rec = t;
    return 1;
}

// Records whose layout changed across releases list their fields once too,
// as campi(stream, record, release): the writer always writes the newest
// layout (it passes the largest release), the reader the layout of the file's
// release. What only the reader does (defaults for the fields an old release
// lacks) stands under `if constexpr (InLettura<S>)`.
template <class S>
inline constexpr bool InLettura = !std::is_same_v<std::remove_cvref_t<S>, BinWriter>;

template <class Rec, class Campi>
int ScriviRecordRelease(BinWriter& w, const Rec& rec, Campi campi) {
    campi(w, rec, std::numeric_limits<int32_t>::max());
    return w.Ok() ? 1 : 0;
}

// Reads into a copy of the caller's record, so that the fields an old
// release lacks keep what the caller set unless the field list gives them a
// default; a short stream or values that valida rejects change nothing.
template <class Rec, class Campi>
int LeggiRecordRelease(BinReader& r, Rec& rec, Campi campi, int32_t release, bool (*valida)(const Rec&) = nullptr) {
    Rec t = rec;
    campi(r, t, release);
    if (!r.Ok() || (valida && !valida(t))) return 0;
    rec = t;
    return 1;
}
