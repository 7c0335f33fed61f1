// Matrices of doubles with full, symmetric band or diagonal-only storage,
// vectors of doubles and the linear algebra that goes with them.
//
// Storage: every row is a separate zero-filled block. Full storage keeps
// element (i, j) in row i, column j. Symmetric band storage keeps (i, i) in
// column 0 and (i, i + j) in column j (cols is the band width; (i + j, i)
// equals (i, i + j)). With the diagonal flag only (i, i) is used: column 0
// under band storage, column i otherwise.
#pragma once
#include <cstddef>

class BinWriter;
class BinReader;

class Vettore {
public:
    int count = 0;           // number of items
    double* items = nullptr;  // count doubles, null when count is 0

    explicit Vettore(int n = 0);
    Vettore(const Vettore& o);
    Vettore(Vettore&& o) noexcept;
    Vettore& operator=(const Vettore& o);
    Vettore& operator=(Vettore&& o) noexcept;
    ~Vettore();

    // Address of item i (no bounds check).
    double* Elemento(int i) { return items + i; }
    const double* Elemento(int i) const { return items + i; }
    // Sum of a[i] b[i] over this vector's length (b must be at least as long).
    double ProdottoScalare(const Vettore& b) const;

private:
    void Libera();
};

class Matrice {
public:
    int banda = 0;            // non-zero: symmetric band storage
    int diagonale = 0;        // non-zero: only the diagonal is meaningful
    int righe = 0;            // rows
    int colonne = 0;          // stored columns per row
    double** dati = nullptr;  // row table: righe pointers, each to colonne doubles

    Matrice();
    explicit Matrice(int n);    // n x n zeros
    Matrice(int r, int c);      // r x c zeros; with 0 columns the rows are null
    Matrice(const Matrice& o);  // deep copy
    Matrice& operator=(const Matrice& o);
    virtual ~Matrice();

    virtual void Azzera(int daRiga = 0);              // zero-fills the rows from daRiga on
    virtual int RiservaA();                           // 0
    virtual int ContaNonNulli(int& totale) const;     // elements != 0; totale = rows x cols
    virtual int RiservaB();                           // 0
    virtual double Densita() const;                   // non-zero / total (0 for no element)
    virtual int SommaDiagonale(double v, int i);      // adds v to the diagonal of row i; answers i
    virtual int MoltiplicaDiagonale(double v, int i);  // multiplies it by v; answers i
    virtual double* Diagonale(int i);                 // address of the diagonal element of row i
    virtual Vettore PerVettore(const Vettore& x) const;  // product, length rows
    virtual void Ridimensiona(int r, int c);          // keeps the values; new places zero
    virtual void ImpostaDimensioni(int r, int c);     // sets the counts, storage untouched
    virtual void Libera();                            // releases everything; all fields 0
    // Largest absolute diagonal value and its row (first of equal values);
    // 0 and row -1 when no diagonal value is non-zero.
    virtual double MassimoDiagonale(int* riga = nullptr) const;
    // Header (rows, cols, band flag, diagonal flag as int32) unless omitted,
    // then the rows; answers the bytes written.
    virtual int ScriviBinario(BinWriter& w, int omettiIntestazione = 0) const;
    // Libera, then reads the form with its header; answers rows x cols x 8 +
    // 16, or 0 (empty matrix) when the stream is short or the sizes are not
    // plausible.
    virtual int LeggiBinario(BinReader& r);
    virtual int RiservaC();                                   // 0
    virtual Vettore SommaRighe(int assoluto) const;           // row sums (of |a| when asked)
    virtual Vettore VettoreDiagonale() const;                 // the diagonal
    virtual int FattorizzaBanda();                            // in-place LDL of a band matrix; 0
    virtual int RiservaD();                                   // 1
    // Solves in place with the factorised band matrix: b (rows doubles)
    // becomes the solution, lavoro the product of the right-hand side with
    // the solution. Answers 0.
    virtual int RisolviBanda(double* b, double& lavoro);
    // RisolviBanda under band storage, else RisolviLU.
    virtual int Risolvi(Vettore& b, double& lavoro);

    // Address of row i.
    double* Riga(int i) { return dati[i]; }
    const double* Riga(int i) const { return dati[i]; }

    // Inverse of a square full matrix by Gauss-Jordan without pivoting; the
    // zero matrix and success 0 on a pivot below 1e-12.
    static Matrice Inversa(const Matrice& sorgente, int* successo = nullptr);

    Vettore PerVettoreBanda(const Vettore& x) const;
    Vettore PerVettoreDiagonale(const Vettore& x) const;
    Vettore SommaRigheBanda(int assoluto) const;
    // Full storage holding L (unit diagonal) below and U on and above the
    // diagonal: solves in place; 0 on a diagonal below 1e-20, else 1.
    int RisolviLU(Vettore& b, double& lavoro);

private:
    void Alloca(int r, int c);
};
