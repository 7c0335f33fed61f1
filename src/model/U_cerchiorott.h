// The result record of one analysed failure surface: its geometry (circle,
// logarithmic spiral or generic polyline), how it was generated, what the
// slicing measured on it and what the safety-factor routine found for each
// of the ten methods. The records of an analysis live in one array; the
// results file stores them one after the other in the variable-length form
// written by CerchioCritico::Scrivi.
//
// Record in the results file (little-endian, nothing between the items):
//   int32 tipo (one unsigned byte in files of release 20140701 or older),
//   centro x y, raggio, polyline (int32 count, count x (x, y)),
//   estremoIniziale, estremoFinale, int32 numeroStrisce,
//   numeroPuntiInterventi, double area, fsNormalizzato, peso, int32
//   modoGenerazione, rigaGriglia, colonnaGriglia, double angoloRisultato,
//   int32 stato[10], byte inFalda, int32 numeroInterventi, puntoRisultato
//   (2 doubles), valoriRisultato[3], int32 caso (caso + 1001 in files of
//   release 20180225 or older), sisma, versoSismaVerticale, gruppo, indice,
//   fuoriSelezione, nascostoFiltro, attraversaStratoRigido, colonneFS (n),
//   numeroElementi (m), double valoriMetodo1[10], valoriMetodo2[10];
//   then, when n > 0, the ten rows of fs (n doubles each, method 0 first);
//   when m > 0 the ten item arrays (m items of 24 bytes each) -- files of
//   release 20191111 or older hold one array of m items shared by every
//   method.
// 401 bytes plus 16 per vertex, 80 per matrix column and 240 per item.
#pragma once
#include <cstdint>
#include <string>

#include "U_libgeom.h"
#include "U_polilinea.h"

class BinWriter;
class BinReader;

// One intervention point of a surface for one method: where the surface
// crosses the intervention, the force it mobilises there and the fraction
// of the intervention's resistance used. 24 bytes in the results file.
struct ImpegnoIntervento {
    double ascissa = 0.0;
    double forza = 0.0;
    double utilizzo = 0.0;
};

class DepositoRisultati;

class CerchioCritico {
public:
    static constexpr int NumeroMetodi = 10;
    // Size of a record with no vertex, no matrix column and no item.
    static constexpr int DimensioneBase = 401;

    int32_t tipo = 0;            // 0 circle, 1 generic polyline, 3 logarithmic spiral
    PuntoR centro;               // centre of the circle or pole of the spiral
    double raggio = 0.0;         // radius; base A of r(theta) = A^theta for a spiral
    cPolilinea polilinea;        // vertices of a generic surface, increasing abscissa
    PuntoR estremoIniziale;      // end with the lower abscissa, on the ground profile
    PuntoR estremoFinale;        // end with the higher abscissa
    int32_t numeroStrisce = 0;
    int32_t numeroPuntiInterventi = 0;  // result columns of a row of fs: the ends + intervention points
    double area = 0.0;           // area of the sliding mass (sum of the slice areas)
    double fsNormalizzato = 0.0;
    double peso = 0.0;           // weight of the sliding mass
    int32_t modoGenerazione = 0;
    int32_t rigaGriglia = 0;     // cell of the grid of centres, -1 none
    int32_t colonnaGriglia = 0;
    double angoloRisultato = 0.0;  // inter-slice force inclination found by SPENCER (radians)
    int32_t stato[NumeroMetodi] = {};  // 0 not analysed, 1 computed, 10 flagged, > 100 not computed
    uint8_t inFalda = 0;         // 1 when the surface meets the water
    int32_t numeroInterventi = 0;
    PuntoR puntoRisultato;       // x: resisting force of the interventions; y: carried
    double valoriRisultato[3] = {};
    int32_t caso = 0;            // 0 "PC", 1 "A2M2"
    int32_t sisma = 0;           // 0 static, 1 SLV, 2 SLD
    int32_t versoSismaVerticale = 0;  // -1 downward, +1 upward, 0 none
    int32_t gruppo = 0;
    int32_t indice = 0;
    int32_t fuoriSelezione = 0;
    int32_t nascostoFiltro = 0;
    int32_t attraversaStratoRigido = 0;
    int32_t colonneFS = 0;       // n: columns of each row of fs
    int32_t numeroElementi = 0;  // m: items per method in elementi
    double valoriMetodo1[NumeroMetodi] = {};
    double valoriMetodo2[NumeroMetodi] = {};
    // Ten rows of n doubles, null when absent. The row pointers and the
    // rows are one block of the malloc family that only the record's own
    // operations make and release (AllocaRisultati, copies, Libera).
    double** fs = nullptr;
    // Ten arrays of m items, null when absent; one block like fs.
    ImpegnoIntervento** elementi = nullptr;
    // Which of the two blocks came from a result deposit of the analysis
    // (DepositoRisultati: 1 fs, 2 elementi): those are released with the
    // deposit, never by the record. Copies always make their own.
    uint8_t righeDeposito = 0;

    // Defaulted, so that `CerchioCritico()` zeroes the whole record first,
    // padding included: the blocks of records rely on it (Dati.h).
    CerchioCritico() = default;
    // Deep copy: every field, the polyline, the matrix and the item arrays.
    CerchioCritico(const CerchioCritico& o);
    CerchioCritico(CerchioCritico&& o) noexcept;
    // Releases the own arrays first (Libera), then copies as the copy
    // constructor. Assigning a record to itself changes nothing.
    CerchioCritico& operator=(const CerchioCritico& o);
    CerchioCritico& operator=(CerchioCritico&& o) noexcept;
    ~CerchioCritico();

    // Empties the polyline and frees the matrix and the item arrays (each
    // row first, then the row array); both pointers become null. The counts
    // n and m are left as they are.
    void Libera();

    bool TipoCerchio() const { return tipo == 0; }
    bool TipoSpirale() const { return tipo == 3; }
    bool TipoGenerica() const { return tipo == 1; }

    // Writes the record; 1 when the writer took every byte.
    int Scrivi(BinWriter& w) const;
    // Reads one record written by a program of the given release. 1 on
    // success. A short or corrupt record (negative counts, counts larger
    // than the bytes left) answers 0 and leaves this record as it was;
    // nothing is allocated from an unchecked count.
    int Leggi(BinReader& r, int release);

    // Allocates the matrix as ten zero-filled rows of colonneFS doubles and
    // the items as ten zero-filled arrays of numeroElementi items (absent
    // when the count is not above 0), after freeing the present ones. 1 on
    // success.
    // With a deposit the blocks are taken from it.
    int AllocaRisultati(DepositoRisultati* deposito = nullptr);
    // Only the items, the matrix kept; 1 on success.
    int AllocaElementi(DepositoRisultati* deposito = nullptr);
};

// The text forms of a record, the same in both languages. The design-code
// index (0 "DM 11/03/88", 1 NTC 2008, 2 NTC 2018) is the project's.
// "[PC]" / "[A2M2]" for caso 0 / 1 under a design code, else "".
std::string SiglaCasoSuperficie(const CerchioCritico& c, int normativa);
// "---"; under a design code "caso PC" or "caso A2M2".
std::string NomeCasoSuperficie(const CerchioCritico& c, int normativa);
// "---" for a static surface, else "H" with " - V" or " + V" by the sign of
// the vertical component.
std::string NomeSismaSuperficie(const CerchioCritico& c);
// " [" + case + "]", or " [" + case + " * sisma " + seismic name + "]".
std::string DescrizioneCasoSuperficie(const CerchioCritico& c, int normativa);
