// The seismic site record of the project: where the construction stands
// (municipality, province, region, latitude and longitude), how it is
// classified (type of construction, class of use, nominal life, reference
// period) and the spectral parameters of the seismic hazard at the site for
// the four limit states. The external seismic-parameters tool fills it and
// writes it as "Gelvo.bin" in the project folder; the project data file
// carries the same 416 bytes.
//
// Binary form (little-endian, no header, no padding):
//     0  int32 VitaNominale        4  int32 ClasseUso
//     8  int32 TipoCostruzione    12  int32 VitaRiferimento
//    16  int32 PuntiReticolo[4]   32  double Latitudine
//    40  double Longitudine       48  PuntoSito x, y
//    64  SLO, 104 SLD, 144 SLV, 184 SLC: five doubles each
//   224  Comune[64]   288  Regione[64]   352  Provincia[64]
// 416 bytes in all. The names are Windows-1252 text in the file, NUL
// terminated and NUL padded; in memory they are UTF-8.
#pragma once
#include <cstdint>
#include <string>

#include "U_libgeom.h"

class BinWriter;
class BinReader;
struct RecordCoefficientiSismici;

// Spectral parameters of one limit state.
struct ParametriStatoLimite {
    double Valore1 = 0.0;  // carried for the tool, not interpreted
    double Valore2 = 0.0;  // carried for the tool, not interpreted
    double Ag = 0.0;       // reference peak ground acceleration, m/s^2
    double F0 = 0.0;       // maximum amplification of the horizontal spectrum
    double TcStar = 0.0;   // period at the start of the constant-velocity branch, s
};

// Limit states in the order of the record.
enum : int { STATO_SLO = 0, STATO_SLD = 1, STATO_SLV = 2, STATO_SLC = 3 };

class cGelvoa {
public:
    // Bytes of a name in the file (at most 63 characters and the NUL).
    static constexpr int DimensioneNome = 64;
    // Bytes of the binary form.
    static constexpr int Dimensione = 416;

    int32_t VitaNominale = 50;     // nominal life VN, years
    int32_t ClasseUso = 1;         // 0 I, 1 II, 2 III, 3 IV
    int32_t TipoCostruzione = 1;   // 0 temporary, 1 ordinary, 2 strategic
    int32_t VitaRiferimento = 50;  // reference period VR, years
    int32_t PuntiReticolo[4] = {-1, -1, -1, -1};  // nodes of the hazard grid, -1 none
    double Latitudine = 0.0;       // decimal degrees
    double Longitudine = 0.0;
    PuntoR PuntoSito;              // carried for the tool
    // UTF-8, NUL-terminated; room for 63 characters of the file's code page.
    char Comune[3 * (DimensioneNome - 1) + 1] = {};
    char Regione[3 * (DimensioneNome - 1) + 1] = {};
    char Provincia[3 * (DimensioneNome - 1) + 1] = {};
    ParametriStatoLimite StatiLimite[4];  // SLO, SLD, SLV, SLC

    cGelvoa() = default;

    // 1 when the site has not been located: latitude or longitude below 0.001.
    int NonDefinito() const { return Latitudine < 0.001 || Longitudine < 0.001 ? 1 : 0; }

    // Writes the 416 bytes; 1 when the writer took them all.
    int Scrivi(BinWriter& w) const;
    // Reads the 416 bytes into the record. A stream shorter than the record
    // answers 0 and leaves the record as it was.
    int Leggi(BinReader& r);

    // "Gelvo.bin" in a folder: written whole through its temporary renamed
    // over it (1 when every byte reached the file; else the file as it
    // was), or read over the record (1; 0 when the file cannot be opened
    // or is shorter than the record, which then stays as it was).
    int ScriviFile(const std::string& cartella) const;
    int LeggiFile(const std::string& cartella);
};

// The name of the exchange file and its path in a folder.
constexpr const char* FILE_GELVO = "Gelvo.bin";
std::string PercorsoGelvo(const std::string& cartella);

// Import of the site from "Gelvo.bin" of the project folder into the site
// record and the seismic coefficients: the whole record is replaced; when
// the site is located, ag, F0 and Tc* of SLV and SLD go to the coefficients
// (ag/g in percent) and the stratigraphic amplification of both is
// recomputed. Every outcome is told in the current language: a missing
// file, a file that cannot be read whole (nothing changes), or "File
// importato". Answers 1 when the record was replaced.
int ImportaGelvo(const std::string& cartella, cGelvoa& sito, RecordCoefficientiSismici& coefficienti);
