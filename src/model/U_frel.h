// The report options: which chapters, surfaces, methods and figures the
// calculation report contains and under which file name it is written,
// with the two per-method selections beside the record.
//
// Stored form in the project data file (886 bytes, little-endian): the
// report file name (255 bytes), four texts of 255, 32, 9 and 255 bytes
// (Windows-1252, NUL-terminated and padded), then twenty int32 from
// ModDatiGenerali to the second reserved int after FSInterventi, in the
// order of the fields below. The two selection lists and the figure
// switches are not stored.
#pragma once
#include <cstdint>
#include <string>

#include "U_liste.h"

class BinWriter;
class BinReader;

class cRelazione {
public:
    // Bytes of the stored form and of its text fields.
    static constexpr int Dimensione = 886;
    static constexpr int DimensioneNomeFile = 255;
    static constexpr int DimensioneTestoA = 255;
    static constexpr int DimensioneTestoB = 32;
    static constexpr int DimensioneTestoC = 9;
    static constexpr int DimensioneTestoD = 255;
    // Files older than this release do not hold FSInterventi (read as 0).
    static constexpr int ReleaseFSInterventi = 20191031;

    std::string NomeFile = "relvorn";  // report file name; only its file part is used
    std::string TestoA;  // kept in the data file, used by no report code
    std::string TestoB;
    std::string TestoC;
    std::string TestoD;

    // Stored switches, in the stored order.
    int32_t ModDatiGenerali = 1;     // job-data block
    int32_t ModNormative = 1;        // regulations chapter
    int32_t ModRichiamiTeorici = 1;  // method-theory chapter
    int32_t ModStratigrafia = 1;     // soils, rocks, profile and stratigraphy
    int32_t ModFalda = 1;            // water section
    int32_t ModCarichi = 1;          // loads section
    int32_t ModInterventi = 1;       // interventions section
    int32_t ModOpzioniAnalisi = 1;   // offered by the dialog; no chapter reads it
    int32_t ModSuperfici = 1;        // results chapter
    int32_t ModForze = 1;            // critical-surface chapter
    int32_t QuadroRiassuntivo = 1;   // summary table of safety factors
    int32_t ModoSuperfici = 0;       // listed: 0 all, 1 select, 2 case PC, 3 case A2-M2, 4 define
    int32_t ModoDettagli = 0;        // detailed: 0 critical, 1 all, 2 select, 3 PC, 4 A2-M2, 5 define
    int32_t Riservato1 = 0;
    int32_t Riservato2 = 0;
    int32_t ModSpostamenti = 1;      // displacement (Newmark) chapter
    int32_t ModDichiarazioni = 1;    // offered by the dialog; no chapter reads it
    int32_t FSInterventi = 0;        // safety factor with interventions: 0 minimum, 1 all
    int32_t Riservato3 = 0;
    int32_t Riservato4 = 0;

    // Per analysed surface, 1 when listed (detailed) in the report. Not stored.
    Lista<int> SuperficiStampa;
    Lista<int> SuperficiDettaglio;

    // Figure switches, not stored.
    int32_t StampaDisegni = 1;
    int32_t DisegnoStratigrafia = 1;
    int32_t DisegnoMappaFS = 1;
    int32_t DisegnoCurveLivello = 1;
    int32_t DisegnoSuperficie = 1;
    int32_t DisegnoForze = 1;

    cRelazione() = default;
    // The selection lists are released by their own destructors.
    ~cRelazione() = default;

    // Exchanges every field of the two records (the selection lists
    // included): nothing is copied or allocated.
    void Scambia(cRelazione& o) noexcept;

    // Writes the stored form; 1 when the writer took every byte.
    int Scrivi(BinWriter& w) const;
    // Reads the stored form of a file of the given release (FSInterventi
    // becomes 0 before release 20191031). A short stream answers 0 and
    // leaves the record as it was.
    int Leggi(BinReader& r, int release);
};

// Methods (0..9, in the order of the method table) whose results, and whose
// slice details, the report prints.
extern int32_t MetodiStampa[10];
extern int32_t MetodiDettaglio[10];

// Clears both per-method selections (done when the results are cleared).
void AzzeraMetodiRelazione();
