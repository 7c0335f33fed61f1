// Units of measure. Every value is kept in a fixed internal unit (lengths in
// m, cm or mm, forces in kg-force or tonne-force, pressures in kg/cm² or
// kg/m², angles in degrees) and shown in the unit the user has chosen for its
// kind of quantity. This unit holds the unit names, the record of the eight
// current choices, the conversion-factor tables, the conversion of angles and
// the routines that turn a value into its text and give a unit's label.
//
// A conversion factor is the size of the display unit expressed in the
// internal unit: displayed value = internal value / factor.
//
// The section of the slope is one unit wide: inside, the forces on it (the
// slices' weights and forces, loads, the works' resistances per metre) are
// per metre of slope width, and the volume of a surface is its area times
// one metre. They are shown per unit width of the project's length 1: in a
// project in feet a slice's weight is in lb per foot of width, so that it
// checks by hand with the lengths, unit weights and strengths shown in
// feet. Their kinds carry that width in their factor; the forces of a single
// element (an anchor, a pile's section) have kinds of their own.
#pragma once
#include <cstdint>
#include <string>

#include "Ze_angoli.h"

// The kinds of quantity that are converted between internal and display units.
enum TipoUnita : int {
    LUNG1 = 0,     // length 1 (m): coordinates, extents
    LUNG2 = 1,     // length 2 (cm): diameters, section sizes
    LUNG3 = 2,     // length 3 (mm)
    FORZA1 = 3,    // force 1 (kg) per unit width of slope: force 1 / length 1
    FORZA2 = 4,    // force 2 (T) per unit width of slope: force 2 / length 1
    PRESS1 = 5,    // pressure 1 (kg/cmq)
    PRESS2 = 6,    // pressure 2 (kg/mq)
    ANGOLI = 7,    // angle (degrees)
    UDIM = 8,      // dimensionless, never converted
    QLINEARE = 9,  // load per length of ground per unit width of slope: force 1 / length 1 squared
    QAREA = 10,    // force per area: force 1 / length 1 squared
    MOMENTO = 11,  // moment of one section: force 1 times length 1
    PESO = 12,     // unit weight: force 1 / length 1 cubed
    AREA = 13,     // area in length 2 squared
    VOLUME = 14,   // volume of slope per unit width (its area times the width): length 1 squared
    INERZIA = 15,  // second moment of area in length 2 to the fourth
    WRES = 16,     // section modulus in length 2 cubed
    RIG_ASS = 17,  // axial stiffness: force 1 / length 2
    RIG_ROT = 18,  // rotational stiffness: force 1 times length 1 per angle
    WINKLER = 19,  // subgrade modulus: pressure 1 / length 2
    AREA1 = 20,    // area in length 1 squared
    FORZA_ELEMENTO = 21,    // force 1 of one element (an anchor, a pile's section), not per width
    FORZA_LUNGHEZZA = 22,   // force 1 per length 1 of an element (a reinforcement's strength)
    MOMENTO_LARGHEZZA = 23, // moment per unit width of slope: force 1 times length 1 / length 1
};

// The eight display-unit choices, each an index within its group. Stored whole
// in the project data file as eight int32 in this order.
struct RecordUnita {
    int32_t Lunghezza1 = 0;  // 0-5: m, cm, mm, Yrd, ft, inch (internal m)
    int32_t Lunghezza2 = 1;  // same choices (internal cm)
    int32_t Lunghezza3 = 2;  // same choices (internal mm)
    int32_t Forza1 = 0;      // 0-6: kg, T, kN, N, MN, lb, Kips (internal kg)
    int32_t Forza2 = 1;      // same choices (internal T)
    int32_t Pressione1 = 0;  // 0-9: kg/cmq ... lb/ftq (internal kg/cmq)
    int32_t Pressione2 = 1;  // same choices (internal kg/mq)
    int32_t Angolo = 0;      // 0 degrees, 1 radians, 2 slope percent

    bool operator==(const RecordUnita&) const = default;
};

// The current choices; defaults until a project sets them.
extern RecordUnita ImpostazioniUnita;

// Writes the defaults 0, 1, 2, 0, 1, 0, 1, 0 (m, cm, mm, kg, T, kg/cmq, kg/mq, degrees).
void UnitaPredefinite(RecordUnita& r);
void UnitaPredefinite(RecordUnita* r);

// Unit names (UTF-8), grouped: angles 0-2, lengths 3-8, forces 9-15, pressures 16-25.
constexpr int NUMERO_NOMI_UNITA = 26;
constexpr int PRIMO_NOME_ANGOLO = 0;
constexpr int PRIMO_NOME_LUNGHEZZA = 3;
constexpr int PRIMO_NOME_FORZA = 9;
constexpr int PRIMO_NOME_PRESSIONE = 16;
extern const char* const NomiUnita[NUMERO_NOMI_UNITA];

// The name table is constant data, ready before any other code runs; these two
// are kept for the program's start and end and change nothing.
void InizializzaNomiUnita();
void LiberaNomiUnita();

// Conversion tables: one row per internal unit, one column per choice.
inline constexpr double FattoriLunghezza[3][6] = {
    {1.0, 0.01, 0.001, 0.9144, 0.3048, 0.0254},
    {100.0, 1.0, 0.1, 91.44, 30.48, 2.54},
    {1000.0, 10.0, 1.0, 914.4, 304.8, 25.4},
};
inline constexpr double FattoriForza[2][7] = {
    {1.0, 1000.0, 101.97, 0.10197, 101970.0, 0.45359243, 453.59243},
    {0.001, 1.0, 0.10197, 0.00010197, 101.97, 0.00045359243, 0.45359243},
};
inline constexpr double FattoriPressione[2][10] = {
    {1.0, 0.0001, 0.1, 0.10197, 10.197, 0.000010197, 0.010197, 10.197, 0.070307, 0.000488243},
    {10000.0, 1.0, 1000.0, 1019.7, 101970.0, 0.10197, 101.97, 101970.0, 703.07, 4.88243},
};
inline constexpr double FattoriAngolo[3] = {1.0, GRADI_RADIANTI, 1.0};

// The factor of kind k under the current choices. When corretti is given it
// receives the decimals to show: n + floor(log10(factor) + 0.5), or 0 when that
// is below 1. A choice outside its group counts as that setting's default.
double FattoreConversione(TipoUnita k, int n = 0, int* corretti = nullptr);
double FattoreConversione(TipoUnita k, const int* n, int* corretti);

// Directions of ConvertiAngolo.
constexpr int ANGOLO_A_INTERNO = 0;     // display unit -> degrees
constexpr int ANGOLO_A_VISUALIZZATO = 1;  // degrees -> display unit

// Converts an angle in place between degrees (internal) and the chosen angle
// unit: radians by the factor, slope percent as 100 tan. Nothing for a null pointer.
void ConvertiAngolo(double* v, int verso);

// The value (internal units) in its display unit as fixed-point text in the C
// locale: angles with n decimals as given, other kinds with the corrected decimals.
std::string TestoValoreUnita(double v, TipoUnita k, int n);

// What the kinds per unit width of slope are per, in the given language (0
// Italian, 1 English): "per m di larghezza", "per ft of width".
std::string TestoLarghezzaUnitaria(int lingua);

// The display unit of k in square brackets ("[m]"); empty for UDIM and any
// kind without a unit. In the current language.
std::string EtichettaUnita(TipoUnita k);
// The same without brackets ("m"): in Italian as the Italian program writes
// it ("mq", "kN/mc"), the imperial ones with superscripts ("lb/ft²", "ft³",
// as the Italian report writes them), in English every one with
// superscripts ("m²", "kN/m³").
std::string NomeUnita(TipoUnita k);
// The same in the given language (0 Italian, 1 English).
std::string NomeUnita(TipoUnita k, int lingua);
// A unit name with the Italian suffixes of square and cube ("q", "c" after
// a length: "mq", "cmq", "mc", "kN/mc", "lb/ftq") written as superscripts
// ("m²", "kN/m³", "lb/ft²"); with soloImperiali only after the
// imperial lengths (Yrd, ft, inch), as the Italian report writes them.
std::string UnitaConApici(const std::string& nome, bool soloImperiali = false);

// Fixed-point text of v with the given decimals (0 to 18), rounded to at most
// `precisione` significant digits; scientific notation when the integer part
// has more digits than that. Always the C locale ('.' as separator).
std::string TestoFisso(double v, int precisione, int decimali);
