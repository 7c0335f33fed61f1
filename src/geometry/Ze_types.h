// Material records: the soil or rock record of the project (RecordTerreno)
// with its binary and text forms, and the material design values of a
// reinforced-concrete section (DatiMateriali -> ParametriMateriali).
#pragma once
#include <cstdint>
#include <cstdio>

#include "Pl_types.h"
#include "U_libgeom.h"

class BinWriter;
class BinReader;

// One soil or rock of the project. Angles in degrees; weights, cohesions and
// strengths in the internal units (kg/m³, kg/cm²). The reserved fields carry
// no meaning for the computations: they are kept, copied and stored as they
// are. Field names with a number are named after their place in the record.
//
// In memory the record takes 872 bytes (natural alignment: 4 bytes after the
// int32 of field 20 and 3 after the byte of field 33); on file it takes 865
// bytes with nothing between the fields.
struct RecordTerreno {
    char Nome[64];                // description (UTF-8, NUL-terminated)
    double PesoVolume;            // natural unit weight
    double PesoVolumeSaturo;      // saturated unit weight (not below the natural one)
    double AngoloAttrito;         // effective friction angle
    double Riservato5;
    double Coesione;              // effective cohesion
    double Riservato7[9];
    double AngoloAttritoTotale;   // friction angle for total stresses
    double Riservato9;
    double CoesioneTotale;        // cohesion for total stresses (undrained)
    double Riservato11[9];
    double Riservato12;           // 1.0
    double Riservato13[3];
    double Riservato14;           // 1.0
    double Riservato15[3];
    double Riservato16;           // 1.0
    double Riservato17[10];
    double Riservato18;           // 1.0
    double Riservato19[4];
    int32_t Riservato20;
    double Riservato21[3];
    double GSI;                   // geological strength index
    double mi;                    // intact-rock material constant
    double SigmaCi;               // uniaxial compressive strength of the intact rock
    double D;                     // disturbance factor of the rock mass
    double JRC;                   // joint roughness coefficient
    double JCS;                   // joint compressive strength
    double AngoloResiduo;         // residual friction angle (Barton)
    double a;                     // Hoek-Brown exponent
    double s;                     // Hoek-Brown constant
    double mb;                    // Hoek-Brown constant
    TColor Colore;                // fill colour of the strata of this material
    uint8_t Riservato33;
    double Riservato34[3];
    double Riservato35[4];
    double Riservato36[3];
    double Riservato37[14];
    int32_t TipoMateriale;        // 0 soil ("Terreno"), 1 rock ("Roccia")
    int32_t Riservato39;
    int32_t Riservato40;          // -1
    int32_t Riservato41;          // -1
    int32_t Riservato42[20];

    RecordTerreno();
    // Clears the whole record and sets the defaults.
    void Inizializza();

    // Byte-for-byte comparison of every field (the stored form), reserved ones
    // included; padding is not part of the comparison.
    bool operator==(const RecordTerreno& o) const;
    bool operator!=(const RecordTerreno& o) const { return !(*this == o); }
};

constexpr int MATERIALE_TERRENO = 0;
constexpr int MATERIALE_ROCCIA = 1;
// Size of one record in the data file.
constexpr size_t DIMENSIONE_TERRENO_FILE = 865;

// Writes the 865-byte form. Answers the item count of the last field group
// written (20), or 0 when the stream failed.
int ScriviTerrenoBinario(const RecordTerreno& r, BinWriter& w);
// Reads the 865-byte form (the same in every release of the data file: the
// release number is accepted and not needed). Answers 1; on a short stream 0,
// with the record unchanged. The name never overflows its field.
int LeggiTerrenoBinario(RecordTerreno& r, BinReader& rd, int release = 0);

// Reads the six-line text form of the older project import: kind; unit
// weights and soil strength; rock parameters; mb, s, a; red, green, blue; the
// name as one word with '&' for a blank (Windows-1252 in the file). Fields the
// text form does not hold keep their values. Answers 1, or 0 on a short or
// malformed block, with the record unchanged.
int LeggiTerrenoTesto(std::FILE* f, RecordTerreno& r);

// Input of the material design values of a section. Units: kg/cm², kg/m³.
struct DatiMateriali {
    int32_t Tipo = 0;        // 0 concrete, 1 steel, 2 values given directly
    int32_t Codice = 0;      // copied to the result (law type of the section analysis)
    int32_t Riservato = 0;
    double PesoVolume = 0;   // copied to the result (2500 for concrete)
    double Rck = 0;          // characteristic cube strength of the concrete
    double ValoreAssegnato = 0;  // kind 2: the allowable concrete stress
    double Riservato1 = 0;
    double Riservato2 = 0;
    double TensioneAcciaio = 0;  // copied to the result's second steel stress
    double Fyk = 0;              // characteristic yield strength of the steel
    double ValoreAcciaio = 0;    // copied to the result
    double CoeffOmogeneizzazione = 0;  // copied to the result (15)
    double ModuloElastico = 0;   // kinds 0 and 2: copied to the result's modulus
    double Riservato3 = 0;
    double Riservato4 = 0;
    double Riservato5 = 0;
    double ValoreExtra = 0;      // copied to the result (steel hardening ratio)
    double ResistenzaMediaCls = 0;      // with a confidence factor
    double ResistenzaMediaAcciaio = 0;  // with a confidence factor
    double ModuloFC = 0;                // modulus with a confidence factor
    double GammaC = 0;  // partial factor of the concrete (1.6 or 1.5)
    double GammaS = 0;  // partial factor of the steel (1.15)
    double K1 = 0;      // Rck to characteristic cylinder strength (0.83)
    double K2 = 0;      // long-term factor (0.85)

    DatiMateriali() = default;
};

// Design values of a material, as the section analysis reads them.
struct ParametriMateriali {
    double PesoVolume = 0;
    int32_t Tipo = 0;         // 0 concrete, 1 steel, 2 given law
    int32_t Acciaio = 0;      // 1: the material carries tension
    double ModuloElastico = 0;
    double Riservato1 = 0;
    double ModuloAcciaio = 0;
    int32_t Riservato2 = 0;
    int32_t Riservato3 = 0;
    double Rck = 0;
    double Fcd = 0;           // design compressive strength
    double Fck = 0;           // characteristic compressive strength
    double Fctm = 0;          // mean tensile strength
    double Fctk = 0;          // characteristic tensile strength
    double Fctd = 0;          // design tensile strength
    double TensioneAmmCls = 0;  // allowable concrete stress
    double Riservato4 = 0;
    double Riservato5 = 0;
    double TensioneAcciaio2 = 0;  // second steel stress
    double Fyd = 0;           // design yield strength
    double Fyk = 0;
    double ValoreAcciaio = 0;
    double CoeffOmogeneizzazione = 0;
    double Riservato6 = 0;
    int32_t Codice = 0;
    PuntoR PuntiCompressione[2] = {};  // user law: two points on the compression side
    PuntoR PuntiTrazione[2] = {};      // and two on the tension side
    double ValoreExtra = 0;   // steel hardening ratio
    // Spare block (seven double slots): a high-strength switch in the first,
    // overrides of eps0, epscu and epssu in the fourth to sixth; 0 = none.
    int32_t AltaResistenza = 0;
    double Riservato7 = 0;
    double Riservato8 = 0;
    double Eps0 = 0;
    double EpsCu = 0;
    double EpsSu = 0;
    double Riservato9 = 0;
    double ResistenzaMediaCls = 0;
};

// Design values of a material. tipo -1 takes the kind from the input. With a
// confidence factor fc > 0 the design strengths come from the mean strengths
// divided by fc, and further by the partial factors when dividiGamma is set.
void CalcolaParametriMateriali(ParametriMateriali& out, const DatiMateriali& in, int tipo = -1,
                               double fc = 0.0, int dividiGamma = 0);
void CalcolaParametriMateriali(ParametriMateriali* out, const DatiMateriali* in, int tipo = -1,
                               double fc = 0.0, int dividiGamma = 0);

