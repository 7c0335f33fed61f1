// One accelerogram of the project: a named time history of three series
// sampled at given times, with its duration and the extremes of the series.
// Series 1 is the acceleration in m/s^2 that every drawing shows; the other
// two are carried.
//
// The project keeps its accelerograms in one plain array allocated
// zero-filled (a fresh record has no samples and an empty name); each record
// owns its two sample arrays (blocks of the malloc family) and is cleared
// with AzzeraAccelerogramma before it is dropped. Records are moved in the
// array byte for byte.
//
// Binary form written by this program (112 bytes of header, then samples):
//     0 int32 NumeroValori n      4 double Durata
//    12 double Riservato1        20 double Riservato2
//    28 double Massimi[0]        36 double Minimi[0]
//    44 int32 InteroRiservato    48 Nome, 64 bytes (Windows-1252, NUL padded)
//   112 n doubles of time, then n samples of three doubles.
// Files of release 20230119 or older hold instead the 160-byte image of the
// old record: n at 0, Durata at 8, the two carried doubles at 16 and 24,
// Massimi[3] at 32, Minimi[3] at 56, the integer at 80, the name at 84 and
// two meaningless pointers up to 160; then the same samples.
//
// Text form (older projects), one record after the other: "%d" n; Durata
// and the two carried doubles; Massimi[0..2]; Minimi[0..2]; "%d" the
// integer; then n times a time and the three series values. No name.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "U_libgeom.h"

#include "Pl_canvas.h"

class BinWriter;
class BinReader;
class Ze_Dxf;
class cPoligono;

// The values of series 1, 2 and 3 at one time (24 bytes).
struct CampioneAccelerogramma {
    double Serie[3] = {};
};

struct Accelerogramma {
    // Bytes of the name in the file (at most 63 characters and the NUL).
    static constexpr int DimensioneNome = 64;
    // Header of the current binary form and image of the old one.
    static constexpr int DimensioneIntestazione = 112;
    static constexpr int DimensioneImmagine = 160;
    // Last release whose files hold the 160-byte image.
    static constexpr int ReleaseImmagine = 20230119;

    int32_t NumeroValori = 0;   // number of samples n
    double Durata = 0.0;        // seconds
    double Riservato1 = 0.0;    // carried, not interpreted
    double Riservato2 = 0.0;    // carried, not interpreted
    double Massimi[3] = {};     // largest value of each series
    double Minimi[3] = {};      // smallest value of each series
    int32_t InteroRiservato = 0;  // carried, not interpreted
    // UTF-8, NUL-terminated; room for 63 characters of the file's code page.
    char Nome[3 * (DimensioneNome - 1) + 1] = {};
    double* Tempi = nullptr;                  // n sample times, seconds
    CampioneAccelerogramma* Valori = nullptr;  // n samples
};

// Frees the two sample arrays, sets n and the two carried doubles to 0 and
// empties the name; duration, extremes and the integer keep their values.
void AzzeraAccelerogramma(Accelerogramma& a);

// The largest of 0, the three maxima and the magnitudes of the three minima.
double MassimoAccelerogramma(const Accelerogramma& a);

// The largest and smallest value of each series from the samples (0 for a
// record without samples).
void CalcolaEstremiAccelerogramma(Accelerogramma& a);

// Fills a record with n samples (t, value of series 1; series 2 and 3 zero),
// its name, its duration (the last time) and the extremes; the record's old
// arrays are freed. 1 on success; 0 when the memory cannot be had, the
// record then as it was.
int RiempiAccelerogramma(Accelerogramma& a, const std::string& nome, int n, const PuntoR* campioni);

// Draws series k (0, 1, 2) as an open polyline through the points (x0 + sx
// t, y0 + sy value), in sample order, on the drawing device; another k or
// fewer than two samples draw nothing.
void PoligonoAccelerogramma(const Accelerogramma& a, Ze_Dxf dxf, int k, double x0, double y0, double sx, double sy);

// Writes the current binary form; 1 when the writer took every byte. A
// record whose arrays are missing writes zeros in their place.
int ScriviAccelerogramma(const Accelerogramma& a, BinWriter& w);

// Reads the binary form of a file of the given release (the 160-byte image
// up to release 20230119). The count is checked against the bytes left
// before the arrays are allocated. 1 on success, the record's old arrays
// freed; 0 for a short or corrupt record, the record then as it was. The
// current form does not hold Massimi[1..2] and Minimi[1..2]: they are taken
// again from the samples of series 2 and 3, so a round trip keeps them.
int LeggiAccelerogramma(Accelerogramma& a, BinReader& r, int release);

// Reads one record of the text form (LF or CRLF line ends; numbers in the C
// locale). 1 on success, the record's old arrays freed and the name kept;
// 0 for a negative count or a short or malformed record, the record then as
// it was.
int LeggiAccelerogrammaTesto(Accelerogramma& a, std::FILE* f);

// Removes record i of an accelerogram array (count and zero-filled block of
// the malloc family): the record is cleared, the following ones move down by
// one place and the count drops by one; the block is freed when its last
// record goes. An index outside the array does nothing; answers 1 when a
// record was removed.
int EliminaAccelerogramma(int32_t& numero, Accelerogramma*& array, int i);

// The look of the accelerogram drawings (not stored in the project files).
struct RecordOpzioniGraficoAccelerogramma {
    int32_t MostraDurata = 1;                // the duration label
    int32_t MostraEstremi = 1;               // the largest and smallest value labels
    int32_t MostraAccelerazioneCritica = 1;  // the Ac and kc labels
    TColor ColoreRiquadro = RGB(255, 255, 200);
    TColor ColoreCurva = RGB(0, 128, 255);
    LOGFONT FontAccelerazioneCritica{};      // zero until a window fills it
    LOGFONT FontValori{};
    TColor ColoreFontAccelerazioneCritica = 0;
    TColor ColoreFontValori = 0;
};
extern RecordOpzioniGraficoAccelerogramma OpzioniGraficoAccelerogramma;
// The switches and colours of the program's start.
void AvviaOpzioniGraficoAccelerogramma();

// Draws one accelerogram in a frame on the drawing device (y upward): the
// frame of width / 1.2 by height / 2.5 from the origin, filled and outlined;
// a light grey grid; the zero line; the critical acceleration 9.807 kc in
// red; the labels the options ask for, in the two fonts (null: the canvas's
// font); the curve of series 1 scaled so that the largest amplitude fills
// half the frame. The frame rectangle goes to cornice. A record without a
// duration or without amplitude draws its curve flat on the zero line.
void DisegnaAccelerogramma(cPoligono& cornice, const Accelerogramma& a, Ze_Dxf dxf, double kc, PuntoR origine,
                           double larghezza, double altezza, const TFont* fontValori,
                           const TFont* fontAccelerazioneCritica);
// The same with the switches and colours of the given options (a window's
// own copy).
void DisegnaAccelerogramma(cPoligono& cornice, const Accelerogramma& a, Ze_Dxf dxf, double kc, PuntoR origine,
                           double larghezza, double altezza, const TFont* fontValori,
                           const TFont* fontAccelerazioneCritica, const RecordOpzioniGraficoAccelerogramma& o);
