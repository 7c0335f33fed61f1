// Generation of the candidate failure surfaces of a run: circles in five
// search modes, logarithmic spirals on the grid of centres and the user's
// generic polylines, replicated for the design cases, the directions of the
// vertical earthquake and the damage limit state, with static copies when
// both static and seismic calculations are asked for.
//
// The generators append the geometric surfaces to a table of their own as
// they find them, stopping as soon as the records they would make pass what
// a run accepts (counted in 64 bits); the user is asked about a large
// analysis before the project's table holds anything. The replicas of a
// geometry are copies of its record.
//
// Every circle is cut with the working ground profile ProfiloLavoro and
// screened by the exclusion conditions; the screening of the grid modes is
// written into the centre grid MagliaCentri for the graphics.
#pragma once
#include <cstdint>
#include <vector>

#include "U_libgeom.h"
#include "U_tabellarisultati.h"

class AnalisiPendio;

// The generation modes of a surface (MODO_...) are those of its record
// (U_cerchiorott.h).

// States of a grid cell beyond 0 (nothing computed) and 1 (computed), and
// the exclusion codes of ControllaCerchio (negative values are written as
// cell states).
enum : int {
    CELLA_ESCLUSA_VOLUME = -9,       // excluded by volume (by the run)
    CELLA_SENZA_INTERSEZIONI = -10,  // the circle does not cut the profile twice
    ESCLUSO_FONDO_ESTENSIONE = -1,   // lowest point below the extent, centre inside it
    ESCLUSO_FUORI_ESTENSIONE = -2,   // an end outside the extent
    ESCLUSO_CORDA = -3,              // chord too short, ends reversed or circle above the profile
    ESCLUSO_FRECCIA_CORDA = -4,
    ESCLUSO_Y_INFERIORE = -5,
    ESCLUSO_FRECCIA = -6,
    ESCLUSO_X_VALLE_MINORE = -7,
    ESCLUSO_X_MONTE_MAGGIORE = -8,
    ESCLUSO_PENDENZA = -11,
    ESCLUSO_X_VALLE_MAGGIORE = -21,
    ESCLUSO_X_MONTE_MINORE = -22,
    // Chord below 0.1 m: rejected without a cell state.
    ESCLUSO_CORDA_MINIMA = -100,
};

// The surfaces that the editor previews for the current search settings.
class ListaCerchi {
public:
    int count = 0;
    CerchioCritico* items = nullptr;  // count records of the table below
    TabellaRisultati tabella;

    ListaCerchi() = default;
    ~ListaCerchi() { Svuota(); }
    ListaCerchi(const ListaCerchi&) = delete;
    ListaCerchi& operator=(const ListaCerchi&) = delete;
    // Count 0, no items, without releasing them.
    void Azzera() { count = 0; items = nullptr; }
    // Releases the records; count 0.
    void Svuota();
    // n empty records (the old ones released); items, null for n <= 0 or
    // without memory.
    CerchioCritico* Ridimensiona(int n);
    // Record i (0 to count - 1, the caller's duty); null when there is none.
    CerchioCritico* Elemento(int i);
    // The record whose centre is nearest p (ties keep the earlier one),
    // followed, when it came from a node of the grid of centres (both cell
    // indices not negative), by every other record of the same node in list
    // order; empty when the list is.
    std::vector<int> CerchiPiuVicini(PuntoR p) const;
};

// ---------------------------------------------------------------------------
// Counts.

// The circles the active circle modes try, at most: with r radii (the
// number of increments when the radius is variable, else 1), r Nx Ny (grid
// and radius) + Nx Ny (through P) + r (through P1 P2) + r (Nv + 1)(Nm + 1)
// (two ranges) + Nx Ny (tangent), each term when its mode is on. A count
// past the int64 range is the largest int64: settings that try more
// surfaces than any count holds are never taken for few.
int64_t ContaSuperficiDaGenerare();
// 1 when generic surfaces are active and their automatic search is on.
int RicercaAutomaticaAttiva();
// The records a run makes of n geometric surfaces with the current
// settings: the replication by design cases, vertical directions and limit
// states, plus the static copies (uses the run's SismaVerticale and the
// current AnalisiSismica).
int64_t SuperficiDaAnalizzare(const AnalisiPendio& analisi, int64_t n);

// ---------------------------------------------------------------------------
// The generation step of a run and its parts.

// Opens the interruption window, builds the centre grid when a grid mode is
// active and generates the surfaces (nothing when the automatic search is
// active); under the older design code every surface gets case 0 and the
// vertical direction of its seismic state.
void IndividuaSuperfici(AnalisiPendio& analisi);
// Fills SuperficiAnalizzate (and so its count in IntestazioneRisultati;
// under the older design code every record with case 0 and the vertical
// direction of its seismic state); sets the run's Esito and CapacitaRisultati, the records reserved: the
// surfaces, and as many again when the loop may append a tension-crack
// variant of each. Shows "Non è possibile costruire superfici valide." when
// nothing valid comes out, refuses more than MASSIMO_SUPERFICI_ANALISI
// records with a message, asks the user (full run) above
// SUPERFICI_SENZA_CONFERMA before the project's table holds anything. 1
// when surfaces were generated, else 0 with the table empty.
int GeneraSuperfici(AnalisiPendio& analisi);
// The circles and spirals of the current settings, whatever the surface
// kinds say, into the list's table (the answer is its first record); the
// results and the grid are left as they were. Null when there is none, on a
// stop or when there would be too many (after a message).
CerchioCritico* GeneraSuperficiAnteprima(AnalisiPendio& analisi, ListaCerchi& lista);
// Rows x columns cells of the search settings, centre (x0 + j dx, y0 + i
// dy), lowest FS 1e20, state 0; the grid switch of the header 1. 1 done,
// 0 when the grid could not be had.
int CreaMagliaCentri();

// Generators. Each appends the surfaces it finds to the table (the run's
// SuperficiGenerate counts them), sets NumeroGeometrie to the count reached
// and answers 1, or 0 after a stop request (the count is then 0) or past
// the run's LimiteConteggio (Esito GENERAZIONE_TROPPE). Without memory for
// a record they throw std::bad_alloc.
int GeneraCerchi(AnalisiPendio& analisi, TabellaRisultati& superfici);
int GeneraSpirali(AnalisiPendio& analisi, TabellaRisultati& superfici);
int GeneraSuperficiGeneriche(AnalisiPendio& analisi, TabellaRisultati& superfici);
int CerchiSuMaglia(AnalisiPendio& analisi, TabellaRisultati& superfici);
int CerchiPerPunto(AnalisiPendio& analisi, TabellaRisultati& superfici);
int CerchiPerDuePunti(AnalisiPendio& analisi, TabellaRisultati& superfici);
int CerchiTangentiRetta(AnalisiPendio& analisi, TabellaRisultati& superfici);
int CerchiPerIntervalli(AnalisiPendio& analisi, TabellaRisultati& superfici);
int SpiraliSuMaglia(AnalisiPendio& analisi, TabellaRisultati& superfici);

// Replicates the first n records of the array (the geometric surfaces) for
// the design cases, the vertical directions and the damage limit state;
// the array holds room for SuperficiDaAnalizzare records. Sets caso,
// versoSismaVerticale and gruppo (the geometric index) and NumeroGeometrie;
// answers the new count.
int64_t MoltiplicaCasiAnalisi(AnalisiPendio& analisi, CerchioCritico* superfici, int64_t n);

// ---------------------------------------------------------------------------
// Geometry against ProfiloLavoro.

// The two points where the circle cuts the working profile, side after
// side: the first is the downstream end, the second the upstream end. A
// root counts on a side when its abscissa in millimetres lies in [x_i,
// x_i+1); a centre below the profile cuts nothing. 1 when both are found.
int IntersezioniCerchioProfilo(PuntoR centro, double raggio, PuntoR* valle, PuntoR* monte);
// The exclusion conditions on a circle with its two ends: 0 valid, else a
// code of the enum above. A non-zero code (but ESCLUSO_CORDA_MINIMA) becomes
// the state of cell (riga, colonna) when the grid exists and both are not
// negative.
int ControllaCerchio(PuntoR centro, double raggio, PuntoR valle, PuntoR monte, int riga, int colonna);
// The lower half turn of the spiral r = a^theta about the pole, cut with the
// working profile: 1 when both ends are found.
int CostruisciSpirale(PuntoR polo, double a, PuntoR* valle, PuntoR* monte);
// The lower and upper ordinates where the vertical x meets the circle;
// false when x is not strictly inside the circle's span.
bool IntersezioneVerticaleCerchio(double cx, double cy, double raggio, double x, double* basso, double* alto);
