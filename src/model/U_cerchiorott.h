// The result record of one analysed failure surface: its geometry (circle,
// logarithmic spiral or generic polyline), how it was generated, what the
// slicing measured on it and what the safety-factor routine found for each
// of the ten methods. The records of an analysis live in one table
// (TabellaRisultati, U_tabellarisultati.h); the results file stores them one
// after the other in the variable-length form written by
// CerchioCritico::Scrivi.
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
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "U_libgeom.h"
#include "U_polilinea.h"
#include "U_statisuperficie.h"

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

class TabellaRisultati;

// An allocator for vectors of plain values (numbers, aggregates of them)
// that grow without writing their new items: whoever grows one writes every
// item it takes. The results table's flat arrays are such (a record's rows
// are written or zeroed as they are taken: RigheRisultato::Alloca), and the
// generation's buffers, filled by the threads.
template <class T>
struct AllocatoreGrezzo : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = AllocatoreGrezzo<U>;
    };
    AllocatoreGrezzo() = default;
    template <class U>
    AllocatoreGrezzo(const AllocatoreGrezzo<U>&) noexcept {}
    template <class U>
    void construct(U*) noexcept {
        static_assert(std::is_trivially_copyable_v<U> && std::is_trivially_destructible_v<U> &&
                          (std::is_aggregate_v<U> || std::is_arithmetic_v<U>),
                      "rows of plain values");
    }
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};
template <class T>
using VettoreGrezzo = std::vector<T, AllocatoreGrezzo<T>>;
template <class T>
using VettoreRighe = VettoreGrezzo<T>;

// The rows of a record's matrix (the safety factors, the items of the
// interventions): ten rows of the same width, method 0 first. A record in
// the results table (U_tabellarisultati.h) keeps them in the table's flat
// array at an offset; any other record keeps its own. `rec.fs[riga]` is the
// row (a pointer valid until the table's flat array next grows), `rec.fs`
// in a test is true when the rows exist.
//
// A copy always owns its values. An assignment writes the values where the
// target keeps its rows (its own block, or its table's array); a move
// between two records of the same home hands the rows over, and between
// two homes it copies them, which may need memory: such a move throws
// std::bad_alloc as a copy does (the target then without rows).
template <class T>
class RigheRisultato {
public:
    static constexpr int NumeroRighe = 10;

    RigheRisultato() = default;
    RigheRisultato(const RigheRisultato& o) { Copia(o); }
    RigheRisultato(RigheRisultato&& o) noexcept { Prendi(o); }
    RigheRisultato& operator=(const RigheRisultato& o) {
        if (&o != this) Copia(o);
        return *this;
    }
    RigheRisultato& operator=(RigheRisultato&& o) {
        if (&o == this) return *this;
        if (o.tabella_ == tabella_) {
            Libera();
            Prendi(o);
        } else {
            Copia(o);
            o.Libera();
        }
        return *this;
    }
    ~RigheRisultato() = default;

    // Row r (0 to 9) of the present rows.
    T* operator[](int r) const { return Dati() + static_cast<size_t>(r) * static_cast<size_t>(colonne_); }
    explicit operator bool() const { return colonne_ > 0; }
    friend bool operator==(const RigheRisultato& a, std::nullptr_t) { return !a; }
    // The same rows (both absent, or both at the same place).
    friend bool operator==(const RigheRisultato& a, const RigheRisultato& b) {
        if (!a || !b) return !a && !b;
        return a.Dati() == b.Dati();
    }
    // Width of a row (0 when absent).
    int Colonne() const { return colonne_; }
    // Exchanges everything, the homes included: the analysis loop lends a
    // record of the table rows of its own while a thread evaluates it.
    friend void ScambiaRighe(RigheRisultato& a, RigheRisultato& b) noexcept {
        std::swap(a.tabella_, b.tabella_);
        std::swap(a.posizione_, b.posizione_);
        a.propri_.swap(b.propri_);
        std::swap(a.spazio_, b.spazio_);
        std::swap(a.colonne_, b.colonne_);
    }
    // Ten zero-filled rows of `colonne` items (absent when not above 0),
    // replacing the present ones. false without memory.
    bool Alloca(int colonne);
    // Absent rows; a record of a table leaves its old rows to the next
    // compaction of the table.
    void Libera() {
        colonne_ = 0;
        posizione_ = -1;
        if (tabella_) spazio_ = 0;
    }
    // A record of a table without rows takes room for `spazio` items from
    // `posizione` of its table's array, set aside for it alone
    // (TabellaRisultati::Accantona): the rows it is given later (Alloca, an
    // assignment) go there while they fit, instead of at the end of the
    // array. It writes nothing but the record, so that a thread of the
    // analysis can give its record the rows it will write. false (nothing
    // done) for a record outside a table or with rows.
    bool Colloca(int64_t posizione, int64_t spazio) {
        if (!tabella_ || colonne_ > 0 || posizione < 0 || spazio <= 0) return false;
        posizione_ = posizione;
        spazio_ = spazio;
        return true;
    }

private:
    friend class TabellaRisultati;
    friend class CerchioCritico;
    // The table's flat array when the record is in a table, else null.
    VettoreRighe<T>* tabella_ = nullptr;
    // Offset of row 0 in the table's array (with no rows: of the room that
    // Colloca gave, or -1).
    int64_t posizione_ = -1;
    // The own values outside a table, with room for `spazio_` items (kept
    // when the rows are released, reused by the next allocation). In a
    // table, the items at posizione_ that the record may use when more than
    // its rows (from Colloca or from wider rows before), else 0.
    std::unique_ptr<T[]> propri_;
    int64_t spazio_ = 0;
    int32_t colonne_ = 0;

    T* Dati() const {
        return tabella_ ? tabella_->data() + posizione_ : propri_.get();
    }
    // In a table: n items fit at posizione_ (the room, or the rows there).
    bool Entra(size_t n) const {
        return tabella_ && posizione_ >= 0 &&
               static_cast<int64_t>(n) <= std::max<int64_t>(spazio_, int64_t{NumeroRighe} * colonne_);
    }
    // Takes n items at posizione_, which fit (Entra).
    void Occupa(int colonne) {
        spazio_ = std::max<int64_t>(spazio_, int64_t{NumeroRighe} * colonne_);
        colonne_ = colonne;
    }
    void Copia(const RigheRisultato& o);
    void Prendi(RigheRisultato& o) noexcept {
        // Same home (or this one has none yet): the rows change hands.
        tabella_ = o.tabella_;
        posizione_ = o.posizione_;
        propri_ = std::move(o.propri_);
        spazio_ = std::exchange(o.spazio_, 0);
        colonne_ = std::exchange(o.colonne_, 0);
        o.posizione_ = -1;
    }
};

// Generation modes of an analysed surface (CerchioCritico::modoGenerazione).
enum : int {
    MODO_MAGLIA_RAGGIO = 0,     // centres on the grid, radius series
    MODO_MAGLIA_PUNTO = 1,      // centres on the grid through P; spirals
    MODO_DUE_PUNTI = 2,         // through two points (P1 P2, or the two ranges)
    MODO_TANGENTE_RETTA = 3,    // centres on the grid tangent to Q1 Q2
    MODO_GENERICA = -1,         // the user's polyline
    MODO_TENSION_CRACK = -2,    // variant with a tension crack, made by the run
};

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
    int32_t stato[NumeroMetodi] = {};  // U_statisuperficie.h: 0 not analysed, 1 computed, 10 flagged, > 100 not computed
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
    // Ten rows of n doubles (`fs[metodo][colonna]`), absent until allocated.
    RigheRisultato<double> fs;
    // Ten arrays of m items (`elementi[metodo][k]`), absent until allocated.
    RigheRisultato<ImpegnoIntervento> elementi;

    CerchioCritico() = default;
    // Deep copy: every field, the polyline (with its highlight flag), the
    // matrix and the item arrays; the copy owns them.
    CerchioCritico(const CerchioCritico& o) { *this = o; }
    CerchioCritico(CerchioCritico&& o) noexcept = default;
    // Every field; the rows are written where this record keeps its own.
    CerchioCritico& operator=(const CerchioCritico& o) = default;
    // A move into a record of another home (a record read into a table)
    // copies the rows: it may throw std::bad_alloc.
    CerchioCritico& operator=(CerchioCritico&& o) = default;
    ~CerchioCritico() = default;

    // Empties the polyline and drops the matrix and the item arrays. The
    // counts n and m are left as they are.
    void Libera();

    bool TipoCerchio() const { return tipo == 0; }
    bool TipoSpirale() const { return tipo == 3; }
    bool TipoGenerica() const { return tipo == 1; }

    // Writes the record; 1 when the writer took every byte.
    int Scrivi(BinWriter& w) const;
    // Reads one record written by a program of the given release. 1 on
    // success. A short or corrupt record (negative counts, counts larger
    // than the bytes left) answers 0 and leaves this record as it was;
    // nothing is allocated from an unchecked count. Without memory for
    // the record's rows it throws std::bad_alloc (this record then
    // unspecified): a file is never taken for damaged for want of memory.
    int Leggi(BinReader& r, int release);

    // Allocates the matrix as ten zero-filled rows of colonneFS doubles and
    // the items as ten zero-filled arrays of numeroElementi items (absent
    // when the count is not above 0), after dropping the present ones. 1 on
    // success.
    int AllocaRisultati();
    // Only the items, the matrix kept; 1 on success.
    int AllocaElementi();
};

// The text forms of a record, the same in both languages. The design-code
// index (0 "DM 11/03/88", 1 NTC 2008, 2 NTC 2018) is the project's.
// "[PC]" / "[A2M2]" for caso 0 / 1 under a design code, else "".
std::string SiglaCasoSuperficie(const CerchioCritico& c, int normativa);
// "---"; under a design code "caso PC" or "caso A2M2" ("case PC", "case
// A2M2" in English).
std::string NomeCasoSuperficie(const CerchioCritico& c, int normativa);
// "---" for a static surface, else "H" with " - V" or " + V" by the sign of
// the vertical component.
std::string NomeSismaSuperficie(const CerchioCritico& c);
// " [" + case + "]", or " [" + case + " * sisma " + seismic name + "]"
// (" * seismic " in English).
std::string DescrizioneCasoSuperficie(const CerchioCritico& c, int normativa);

// The results table is the home of the records of an analysis.
#include "U_tabellarisultati.h"
