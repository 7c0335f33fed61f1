/*
 * Stores matrices of doubles row by row and computes products, sums, inverses and solutions with
 * them. Alloca and Libera manage the row table and its rows for construction, assignment and
 * reading. The banda and diagonale flags decide which element a stored column stands for, so the
 * same column number means different things under each layout. A band system goes through
 * FattorizzaBanda first and RisolviBanda afterwards, because the factors replace the matrix;
 * RisolviLU likewise expects its factors to be in place already.
 */
#include "Ze_matrix.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "Ze_stream.h"
#include "Ze_memoria.h"

namespace {

double* NuovaRiga(int c) {
    // A null row therefore means either a matrix without columns or a refused block, which is why
    // the loops below test dati[i] before reading it.
    if (c <= 0) return nullptr;
    return static_cast<double*>(AllocaAzzeratoC(static_cast<size_t>(c), sizeof(double)));
}

// A stored matrix without columns holds no data; its row table is still
// allocated, so its row count is bounded here.
constexpr int32_t kRigheSenzaColonneMassime = 1 << 16;

}  // namespace

// ---------------------------------------------------------------------------
// Vettore

Vettore::Vettore(int n) {
    if (n > 0) {
        items = static_cast<double*>(AllocaAzzeratoC(static_cast<size_t>(n), sizeof(double)));
        // The count is set only once the block exists, so a refused allocation leaves a consistent
        // empty vector.
        if (items) count = n;
    }
}

Vettore::Vettore(const Vettore& o) : Vettore(o.count) {
    // Tests the count this object obtained, not o.count: after a refused allocation it is 0 and
    // nothing is copied.
    if (count > 0) std::memcpy(items, o.items, sizeof(double) * static_cast<size_t>(count));
}

Vettore::Vettore(Vettore&& o) noexcept : count(o.count), items(o.items) {
    // Emptying the source leaves its destructor nothing to free; otherwise both objects would
    // release the same block.
    o.count = 0;
    o.items = nullptr;
}

Vettore& Vettore::operator=(const Vettore& o) {
    if (&o == this) return *this;
    // The present block is reused when the lengths agree. Otherwise it is released first, so a
    // refused allocation leaves this vector empty rather than with its old values.
    if (o.count != count) {
        Libera();
        if (o.count > 0) {
            items = static_cast<double*>(AllocaAzzeratoC(static_cast<size_t>(o.count), sizeof(double)));
            if (!items) return *this;
            count = o.count;
        }
    }
    if (count > 0) std::memcpy(items, o.items, sizeof(double) * static_cast<size_t>(count));
    return *this;
}

Vettore& Vettore::operator=(Vettore&& o) noexcept {
    if (&o == this) return *this;
    // Libera leaves 0 and null here, and the swaps then pass that empty state to the source.
    Libera();
    std::swap(count, o.count);
    std::swap(items, o.items);
    return *this;
}

Vettore::~Vettore() { Libera(); }

void Vettore::Libera() {
    std::free(items);
    items = nullptr;
    count = 0;
}

double Vettore::ProdottoScalare(const Vettore& b) const {
    double s = 0;
    // Stops at the shorter vector, so lengths 3 and 5 give a sum of three products.
    int n = count < b.count ? count : b.count;
    for (int i = 0; i < n; ++i) s += items[i] * b.items[i];
    return s;
}

// ---------------------------------------------------------------------------
// Matrice: storage

Matrice::Matrice() = default;

Matrice::Matrice(int n) { Alloca(n, n); }

Matrice::Matrice(int r, int c) { Alloca(r, c); }

Matrice::Matrice(const Matrice& o) : banda(o.banda), diagonale(o.diagonale) {
    Alloca(o.righe, o.colonne);
    for (int i = 0; i < righe; ++i)
        if (dati[i] && o.dati[i]) std::memcpy(dati[i], o.dati[i], sizeof(double) * static_cast<size_t>(colonne));
}

Matrice& Matrice::operator=(const Matrice& o) {
    if (&o == this) return *this;
    if (o.righe != righe || o.colonne != colonne) {
        Libera();
        Alloca(o.righe, o.colonne);
    }
    // The flags are set after Libera, which would have cleared them.
    banda = o.banda;
    diagonale = o.diagonale;
    for (int i = 0; i < righe; ++i) {
        if (!dati[i] || !o.dati[i]) continue;
        // Under the diagonal flag one element per row carries meaning, so only that one is copied;
        // the other places of an already allocated row keep what they held.
        if (o.diagonale) {
            int j = o.banda ? 0 : i;
            if (j < colonne) dati[i][j] = o.dati[i][j];
        } else {
            std::memcpy(dati[i], o.dati[i], sizeof(double) * static_cast<size_t>(colonne));
        }
    }
    return *this;
}

Matrice::~Matrice() { Libera(); }

// Overwrites dati without freeing it, so it must run on a new object or straight after Libera. It
// leaves the two flags alone; the callers set them. With no rows the column count is still kept: 0
// x 5 has colonne 5 and no table.
void Matrice::Alloca(int r, int c) {
    righe = r > 0 ? r : 0;
    colonne = c > 0 ? c : 0;
    dati = nullptr;
    if (righe == 0) return;
    dati = static_cast<double**>(AllocaAzzeratoC(static_cast<size_t>(righe), sizeof(double*)));
    if (!dati) {
        righe = colonne = 0;
        return;
    }
    for (int i = 0; i < righe; ++i) dati[i] = NuovaRiga(colonne);
}

void Matrice::Libera() {
    if (dati) {
        // The rows go before the table that holds their addresses, and righe must still be the
        // number of rows in that table.
        for (int i = 0; i < righe; ++i) std::free(dati[i]);
        std::free(dati);
    }
    dati = nullptr;
    righe = colonne = banda = diagonale = 0;
}

void Matrice::Azzera(int daRiga) {
    if (!dati) return;
    for (int i = daRiga < 0 ? 0 : daRiga; i < righe; ++i)
        if (dati[i]) std::memset(dati[i], 0, sizeof(double) * static_cast<size_t>(colonne));
}

int Matrice::RiservaA() { return 0; }
int Matrice::RiservaB() { return 0; }
int Matrice::RiservaC() { return 0; }
int Matrice::RiservaD() { return 1; }

int Matrice::ContaNonNulli(int& totale) const {
    // This counts stored places, not elements of the full matrix. A band matrix of 4 rows and
    // width 2 gives 8, each off-diagonal pair counting once and the place past the last row
    // included.
    totale = righe * colonne;
    int n = 0;
    for (int i = 0; dati && i < righe; ++i)
        for (int j = 0; dati[i] && j < colonne; ++j)
            if (dati[i][j] != 0) ++n;
    return n;
}

double Matrice::Densita() const {
    int totale = 0;
    int n = ContaNonNulli(totale);
    return totale > 0 ? static_cast<double>(n) / totale : 0.0;
}

// Checks neither i nor the row pointer, so the caller must pass a row that exists and has its
// diagonal stored.
double* Matrice::Diagonale(int i) { return dati[i] + (banda ? 0 : i); }

int Matrice::SommaDiagonale(double v, int i) {
    *Diagonale(i) += v;
    return i;
}

int Matrice::MoltiplicaDiagonale(double v, int i) {
    *Diagonale(i) *= v;
    return i;
}

// The other methods walk the storage by these counts, Libera included, so they must not exceed the
// rows and columns really allocated.
void Matrice::ImpostaDimensioni(int r, int c) {
    righe = r;
    colonne = c;
}

// Rows are adjusted first and columns second. Going from 2 x 2 to 3 x 4, the third row is made
// with the old 2 columns, then all three rows grow to 4 and their columns 2 and 3 are zeroed.
void Matrice::Ridimensiona(int r, int c) {
    if (r < 0) r = 0;
    if (c < 0) c = 0;
    if (r == righe && c == colonne) return;
    if (r == 0) {
        // Libera clears the flags, but a matrix resized to no rows keeps its storage kind, so they
        // are saved and put back.
        int b = banda, d = diagonale;
        Libera();
        banda = b;
        diagonale = d;
        colonne = c;
        return;
    }
    if (r < righe) {
        for (int i = r; i < righe; ++i) std::free(dati[i]);
        righe = r;
    }
    if (r > righe) {
        // The result goes through t because a failed reallocation leaves the old table valid;
        // returning here keeps the matrix as it was. A null dati is accepted and gives a new
        // table.
        void* t = RiallocaC(static_cast<void*>(dati), sizeof(double*) * static_cast<size_t>(r));
        if (!t) return;
        dati = static_cast<double**>(t);
        for (int i = righe; i < r; ++i) dati[i] = NuovaRiga(colonne);
        righe = r;
    }
    if (c != colonne) {
        for (int i = 0; i < righe; ++i) {
            // Rows without columns are null, as NuovaRiga makes them, so the row is freed instead
            // of being reallocated to zero bytes.
            if (c == 0) {
                std::free(dati[i]);
                dati[i] = nullptr;
                continue;
            }
            void* t = RiallocaC(dati[i], sizeof(double) * static_cast<size_t>(c));
            if (!t) continue;
            dati[i] = static_cast<double*>(t);
            int vecchie = colonne;
            // Reallocation does not clear the added tail, which has to read as zeros.
            if (c > vecchie) std::memset(dati[i] + vecchie, 0, sizeof(double) * static_cast<size_t>(c - vecchie));
        }
        colonne = c;
    }
}

// ---------------------------------------------------------------------------
// Matrice: products and sums

namespace {
// A component outside the vector reads as 0, so a short x acts as if padded with zeros.
inline double Componente(const Vettore& x, int j) { return j >= 0 && j < x.count ? x.items[j] : 0.0; }
}  // namespace

Vettore Matrice::PerVettore(const Vettore& x) const {
    // The diagonal flag is tested first because it can be set together with banda, and
    // PerVettoreDiagonale handles both layouts.
    if (diagonale) return PerVettoreDiagonale(x);
    if (banda) return PerVettoreBanda(x);
    Vettore y(righe);
    for (int i = 0; i < righe; ++i) {
        double s = 0;
        for (int j = 0; dati[i] && j < colonne; ++j) s += dati[i][j] * Componente(x, j);
        y.items[i] = s;
    }
    return y;
}

Vettore Matrice::PerVettoreDiagonale(const Vettore& x) const {
    Vettore y(righe);
    for (int i = 0; i < righe; ++i) {
        int j = banda ? 0 : i;
        if (dati[i] && j < colonne) y.items[i] = dati[i][j] * Componente(x, i);
    }
    return y;
}

// Each stored element off the diagonal stands for two, so it feeds row i and, mirrored, row i + j.
// Rows {2, 1} and {3, 0} with x = (1, 1) give y0 = 2 + 1 = 3 and y1 = 1 + 3 = 4. The bound on i +
// j skips the places past the last row.
Vettore Matrice::PerVettoreBanda(const Vettore& x) const {
    Vettore y(righe);
    for (int i = 0; i < righe; ++i) {
        if (!dati[i]) continue;
        for (int j = 0; j < colonne && i + j <= righe - 1; ++j) {
            double a = dati[i][j];
            y.items[i] += a * Componente(x, i + j);
            if (j > 0) y.items[i + j] += a * Componente(x, i);
        }
    }
    return y;
}

Vettore Matrice::SommaRighe(int assoluto) const {
    if (banda) return SommaRigheBanda(assoluto);
    Vettore y(righe);
    for (int i = 0; i < righe; ++i)
        for (int j = 0; dati[i] && j < colonne; ++j) y.items[i] += assoluto ? std::fabs(dati[i][j]) : dati[i][j];
    return y;
}

Vettore Matrice::SommaRigheBanda(int assoluto) const {
    Vettore y(righe);
    for (int i = 0; i < righe; ++i) {
        for (int j = 0; dati[i] && j < colonne; ++j) {
            double v = assoluto ? std::fabs(dati[i][j]) : dati[i][j];
            y.items[i] += v;
            // The mirrored element belongs to row i + j. The diagonal, j = 0, has no mirror and
            // must not be added twice.
            if (j > 0 && i + j <= righe - 1) y.items[i + j] += v;
        }
    }
    return y;
}

Vettore Matrice::VettoreDiagonale() const {
    Vettore y(righe);
    for (int i = 0; i < righe; ++i) {
        int j = banda ? 0 : i;
        if (dati[i] && j < colonne) y.items[i] = dati[i][j];
    }
    return y;
}

double Matrice::MassimoDiagonale(int* riga) const {
    double massimo = 0;
    int r = -1;
    for (int i = 0; i < righe; ++i) {
        int j = banda ? 0 : i;
        if (!dati[i] || j >= colonne) continue;
        double v = std::fabs(dati[i][j]);
        // The strict comparison keeps the first of equal values: a diagonal of -5, 5 answers 5
        // with row 0.
        if (v > massimo) {
            massimo = v;
            r = i;
        }
    }
    if (riga) *riga = r;
    return massimo;
}

// ---------------------------------------------------------------------------
// Matrice: binary form

int Matrice::ScriviBinario(BinWriter& w, int omettiIntestazione) const {
    // Counted in 64 bits, since the size of a large matrix can pass the int range; the answer is
    // then capped at INT_MAX.
    int64_t scritti = 0;
    if (!omettiIntestazione) {
        w.I32(righe);
        w.I32(colonne);
        w.I32(banda);
        w.I32(diagonale);
        scritti += 16;
    }
    for (int i = 0; i < righe; ++i) {
        // A missing row is written as zeros, so the stream keeps the size its header announces.
        for (int j = 0; j < colonne; ++j) w.F64(dati[i] ? dati[i][j] : 0.0);
        scritti += static_cast<int64_t>(colonne) * 8;
    }
    return scritti > INT_MAX ? INT_MAX : static_cast<int>(scritti);
}

int Matrice::LeggiBinario(BinReader& r) {
    Libera();
    int32_t rr = 0, cc = 0, b = 0, d = 0;
    if (!r.I32(rr) || !r.I32(cc) || !r.I32(b) || !r.I32(d)) return 0;
    if (rr < 0 || cc < 0) {
        r.Fallisci();
        return 0;
    }
    if (cc == 0 && rr > kRigheSenzaColonneMassime) {
        r.Fallisci();
        return 0;
    }
    // The product is formed in 64 bits so that two large 32-bit sizes cannot wrap, and it is put
    // to the reader before Alloca so that a refused header costs no allocation.
    if (!r.Contiene(static_cast<int64_t>(rr) * cc, sizeof(double))) return 0;
    Alloca(rr, cc);
    // Alloca drops both counts to 0 when the row table is refused, which shows here as a mismatch.
    if (righe != rr || colonne != cc) {
        Libera();
        return 0;
    }
    for (int i = 0; i < righe; ++i) {
        for (int j = 0; j < colonne; ++j) {
            if (!r.F64(dati[i][j])) {
                Libera();
                return 0;
            }
        }
    }
    banda = b;
    diagonale = d;
    // The 16 bytes of header keep a successful read of an empty matrix apart from the failure
    // answer 0; a 2 x 3 matrix answers 64.
    int64_t letti = static_cast<int64_t>(rr) * cc * 8 + 16;
    return letti > INT_MAX ? INT_MAX : static_cast<int>(letti);
}

// ---------------------------------------------------------------------------
// Matrice: inverse and solvers

Matrice Matrice::Inversa(const Matrice& sorgente, int* successo) {
    // Works in place on a copy, so the source stays unchanged. Rows are not exchanged, so an
    // invertible matrix with a zero on the diagonal, such as {0, 1}, {1, 0}, still ends with
    // success 0.
    Matrice c(sorgente);
    int n = c.righe;
    bool quadrata = !c.banda && n == c.colonne && n > 0;
    for (int i = 0; quadrata && i < n; ++i)
        if (!c.dati[i]) quadrata = false;
    if (!quadrata) {
        // Only a square full matrix has an inverse here.
        if (successo) *successo = 0;
        c.Azzera(0);
        return c;
    }
    if (successo) *successo = 1;
    for (int p = 0; p < n; ++p) {
        double q = c.dati[p][p];
        // Written as a negated comparison so that a NaN pivot is refused as well.
        if (!(std::fabs(q) >= 1e-12)) {
            if (successo) *successo = 0;
            c.Azzera(0);
            return c;
        }
        // The pivot's column is reused for the inverse: the pivot, already saved in q, becomes 1
        // before the row is divided. For the 1 x 1 matrix 4 this leaves 1 / 4 = 0.25.
        c.dati[p][p] = 1;
        for (int j = 0; j < n; ++j) c.dati[p][j] /= q;
        for (int r = 0; r < n; ++r) {
            if (r == p) continue;
            double f = c.dati[r][p];
            // Cleared after f is saved, so that the subtraction leaves the inverse's element, -f
            // times the new pivot, in this place.
            c.dati[r][p] = 0;
            for (int j = 0; j < n; ++j) c.dati[r][j] -= f * c.dati[p][j];
        }
    }
    return c;
}

// Leaves the pivots D in column 0 and the multipliers of L in the other columns. Rows {4, 2} and
// {3, 0} give e = 2 / 4 = 0.5, a second pivot of 3 - 0.5 * 2 = 2, and a first row of {4, 0.5}.
int Matrice::FattorizzaBanda() {
    int n = righe, w = colonne;
    for (int i = 0; i < n; ++i) {
        if (!dati[i] || dati[i][0] == 0) continue;
        for (int j = 1; j < w; ++j) {
            double c = dati[i][j];
            if (c == 0) continue;
            double e = c / dati[i][0];
            if (i + j < n && dati[i + j])
                for (int k = 0; j + k < w; ++k) dati[i + j][k] -= e * dati[i][j + k];
            // Stored only after the update, which still reads the original coupling at k = 0.
            // Later values of j read columns further right, which are not yet replaced.
            dati[i][j] = e;
        }
    }
    return 0;
}

// Reduces b forwards with L, then divides by the pivots and substitutes backwards. With the
// factors {4, 0.5} and {2, 0}, b = (8, 8) is reduced to (8, 4) and ends as (1, 2), with lavoro 8 +
// 16 = 24.
int Matrice::RisolviBanda(double* b, double& lavoro) {
    int n = righe, w = colonne;
    lavoro = 0;
    if (!b || w <= 0) return 0;
    for (int i = 0; i < n; ++i) {
        if (!dati[i] || dati[i][0] == 0) continue;
        for (int j = 1; j < w; ++j)
            if (b[i] != 0 && i + j < n) b[i + j] -= b[i] * dati[i][j];
    }
    for (int i = n - 1; i >= 0; --i) {
        if (!dati[i] || dati[i][0] == 0) continue;
        double d = b[i] / dati[i][0];
        // Taken while d is still the reduced value over its pivot. The sum of these products
        // equals the original right-hand side times the solution, so no copy of b is needed.
        lavoro += b[i] * d;
        for (int j = 1; j < w && i + j < n; ++j) d -= dati[i][j] * b[i + j];
        b[i] = d;
    }
    return 0;
}

int Matrice::RisolviLU(Vettore& b, double& lavoro) {
    int n = righe;
    if (n <= 0 || colonne < n || b.count < n) return 0;
    for (int i = 0; i < n; ++i)
        if (!dati[i]) return 0;
    // The substitution overwrites b, and lavoro needs the original right-hand side.
    Vettore copia(b);
    double* x = b.items;
    // Row 0 needs no forward step because the diagonal of L is 1. With rows {2, 1} and {0.5, 3}, b
    // = (4, 5) becomes (4, 3), then (1.5, 1), and lavoro is 6 + 5 = 11.
    for (int p = 1; p < n; ++p) {
        double s = 0;
        for (int r = 0; r < p; ++r) s += dati[p][r] * x[r];
        x[p] -= s;
    }
    for (int p = n - 1; p >= 0; --p) {
        // By this point b has been changed by the forward pass, so after an answer of 0 it is no
        // longer the right-hand side, and lavoro has not been set.
        if (!(std::fabs(dati[p][p]) >= 1e-20)) return 0;
        double s = x[p];
        for (int r = p + 1; r < n; ++r) s -= dati[p][r] * x[r];
        x[p] = s / dati[p][p];
    }
    lavoro = copia.ProdottoScalare(b);
    return 1;
}

int Matrice::Risolvi(Vettore& b, double& lavoro) {
    if (banda) {
        // The length is checked here because RisolviBanda receives a bare pointer. It also answers
        // 0 after solving, so only the answer of RisolviLU tells success from failure.
        if (b.count < righe) return 0;
        return RisolviBanda(b.items, lavoro);
    }
    return RisolviLU(b, lavoro);
}
