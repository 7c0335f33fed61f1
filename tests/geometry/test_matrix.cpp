/*
 * Checks the matrix type Matrice, the vector type Vettore and the raw allocators. One row array,
 * dati, serves full, band and diagonal matrices; the fields banda and diagonale decide how it is
 * read, and the tests set them by hand after filling the values. Solving works in two steps: the
 * matrix must already hold its factors, then Risolvi replaces the right-hand side with the
 * solution. The remaining tests cover the inverse, resizing and the binary form, including streams
 * that must be refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Ze_defmat.h"
#include "Ze_matrix.h"
#include "Ze_stream.h"
#include "Ze_utility.h"

namespace {

// The first row fixes the number of columns. The list needs at least one row, and no row may be
// longer than the first, since the values are written without a bounds check.
Matrice Piena(std::initializer_list<std::initializer_list<double>> righe) {
    Matrice m(static_cast<int>(righe.size()), static_cast<int>(righe.begin()->size()));
    int i = 0;
    for (const auto& r : righe) {
        int j = 0;
        for (double v : r) m.dati[i][j++] = v;
        ++i;
    }
    return m;
}

Vettore Vet(std::initializer_list<double> v) {
    Vettore x(static_cast<int>(v.size()));
    int i = 0;
    for (double d : v) x.items[i++] = d;
    return x;
}

std::vector<double> Valori(const Vettore& v) { return std::vector<double>(v.items, v.items + v.count); }

// The tridiagonal [[4, 1, 0], [1, 4, 1], [0, 1, 4]] in band storage of width 2.
Matrice Tridiagonale() {
    // Each row holds the diagonal element and then its right neighbour. The matrix is symmetric,
    // so the lower half is not stored, and the last 0 only fills the row.
    Matrice m = Piena({{4, 1}, {4, 1}, {4, 0}});
    // banda counts the stored columns beside the diagonal, one less than the width.
    m.banda = 1;
    return m;
}

}  // namespace

TEST(Matrice, ConstructionAndStorage) {
    Matrice vuota;
    EXPECT_EQ(vuota.righe, 0);
    EXPECT_EQ(vuota.dati, nullptr);
    Matrice q(3);
    EXPECT_EQ(q.colonne, 3);
    EXPECT_EQ(q.dati[2][2], 0.0);
    Matrice senzaColonne(2, 0);
    ASSERT_NE(senzaColonne.dati, nullptr);
    // Rows without columns: the array of row pointers exists, but each row pointer in it is null.
    EXPECT_EQ(senzaColonne.dati[1], nullptr);

    Matrice a = Piena({{1, 2}, {3, 4}});
    Matrice b(a);
    b.dati[0][0] = 9;
    EXPECT_EQ(a.dati[0][0], 1);
    EXPECT_EQ(*a.Diagonale(1), 4);
    EXPECT_EQ(a.SommaDiagonale(1, 1), 1);
    EXPECT_EQ(a.MoltiplicaDiagonale(2, 1), 1);
    // (4 + 1) * 2 = 10: the two calls above act on the diagonal element of row 1.
    EXPECT_EQ(a.dati[1][1], 10);
    int totale = 0;
    EXPECT_EQ(a.ContaNonNulli(totale), 4);
    EXPECT_EQ(totale, 4);
    a.Azzera(1);
    EXPECT_EQ(a.dati[1][0], 0);
    EXPECT_EQ(a.dati[0][1], 2);
    // Row 1 is zero now, which leaves 2 non-zero elements out of 4.
    EXPECT_DOUBLE_EQ(a.Densita(), 0.5);
    EXPECT_EQ(vuota.Densita(), 0.0);  // no elements: 0, not a division by zero
    EXPECT_EQ(a.RiservaA() + a.RiservaB() + a.RiservaC(), 0);
    EXPECT_EQ(a.RiservaD(), 1);
    a.Libera();
    // Releasing also clears the storage flags, so the object does not go on being read as a band
    // or diagonal matrix.
    EXPECT_EQ(a.righe + a.colonne + a.banda + a.diagonale, 0);
    EXPECT_EQ(a.dati, nullptr);
}

TEST(Matrice, AssignmentOfADiagonalBandMatrixCopiesColumnZeroOnly) {
    Matrice s = Piena({{1, 5}, {2, 6}});
    s.banda = 1;
    s.diagonale = 1;
    Matrice t = Piena({{7, 7}, {7, 7}});
    // The sizes match, so the storage is kept and column 1 retains its old values.
    t = s;
    EXPECT_EQ(t.banda, 1);
    EXPECT_EQ(t.diagonale, 1);
    EXPECT_EQ(t.dati[0][0], 1);
    EXPECT_EQ(t.dati[1][0], 2);
    EXPECT_EQ(t.dati[0][1], 7);  // untouched
    Matrice u;
    u = s;  // other sizes: reallocated, zeros besides the diagonal
    EXPECT_EQ(u.dati[1][0], 2);
    EXPECT_EQ(u.dati[1][1], 0);
    Matrice piena = Piena({{1, 2}, {3, 4}});
    u = piena;
    EXPECT_EQ(u.dati[1][1], 4);
    // Assigning a full matrix must reset banda, or the new contents would be read as band storage.
    EXPECT_EQ(u.banda, 0);
}

TEST(Matrice, Resize) {
    Matrice m = Piena({{1, 2}, {3, 4}});
    // Existing elements keep their row and column, and the added row and column are zero.
    m.Ridimensiona(3, 3);
    EXPECT_EQ(m.dati[0][0], 1);
    EXPECT_EQ(m.dati[0][1], 2);
    EXPECT_EQ(m.dati[1][0], 3);
    EXPECT_EQ(m.dati[1][1], 4);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.dati[i][2], 0);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(m.dati[2][j], 0);
    m.Ridimensiona(1, 2);
    EXPECT_EQ(m.righe, 1);
    EXPECT_EQ(m.dati[0][1], 2);
    m.ImpostaDimensioni(1, 1);
    EXPECT_EQ(m.colonne, 1);
}

TEST(Matrice, ProductsSumsAndDiagonal) {
    Matrice a = Piena({{1, 2}, {3, -4}});
    EXPECT_EQ(Valori(a.PerVettore(Vet({1, 1}))), (std::vector<double>{3, -1}));
    EXPECT_EQ(Valori(a.SommaRighe(0)), (std::vector<double>{3, -1}));
    // Mode 1 sums absolute values: |3| + |-4| = 7, where mode 0 gives -1.
    EXPECT_EQ(Valori(a.SommaRighe(1)), (std::vector<double>{3, 7}));
    EXPECT_EQ(Valori(a.VettoreDiagonale()), (std::vector<double>{1, -4}));
    int riga = 0;
    // The largest absolute value counts, so -4 wins as 4. If the whole diagonal is zero, the row
    // reported is -1.
    EXPECT_EQ(a.MassimoDiagonale(&riga), 4);
    EXPECT_EQ(riga, 1);
    Matrice z(2);
    EXPECT_EQ(z.MassimoDiagonale(&riga), 0);
    EXPECT_EQ(riga, -1);

    Matrice t = Tridiagonale();
    // The product must use each stored neighbour twice, once for the missing lower half: the
    // middle row gives 1 + 4 + 1 = 6.
    EXPECT_EQ(Valori(t.PerVettore(Vet({1, 1, 1}))), (std::vector<double>{5, 6, 5}));
    EXPECT_EQ(Valori(t.SommaRighe(0)), (std::vector<double>{5, 6, 5}));
    EXPECT_EQ(Valori(t.VettoreDiagonale()), (std::vector<double>{4, 4, 4}));

    Matrice d = Piena({{2, 9}, {9, 3}});
    d.diagonale = 1;
    // With diagonale set, the 9s beside the diagonal are ignored: 2 * 1 and 3 * 2.
    EXPECT_EQ(Valori(d.PerVettore(Vet({1, 2}))), (std::vector<double>{2, 6}));
}

TEST(Matrice, BandFactorisationAndSolution) {
    Matrice t = Tridiagonale();
    // Factorises in place and must come before Risolvi, which expects the factors and not the
    // original matrix.
    EXPECT_EQ(t.FattorizzaBanda(), 0);
    Vettore b = Vet({5, 6, 5});
    double lavoro = 0;
    // The band solution answers 0 here, while the LU solution in the next test answers 1 on
    // success.
    EXPECT_EQ(t.Risolvi(b, lavoro), 0);
    for (double v : Valori(b)) EXPECT_NEAR(v, 1.0, 1e-12);
    // lavoro is the product of the original right-hand side and the solution: 5 + 6 + 5 = 16.
    EXPECT_NEAR(lavoro, 16.0, 1e-12);
}

TEST(Matrice, LUSolution) {
    // L = [[1, 0], [0.5, 1]], U = [[2, 1], [0, 1.5]]: A = [[2, 1], [1, 2]].
    Matrice lu = Piena({{2, 1}, {0.5, 1.5}});
    Vettore b = Vet({3, 3});
    double lavoro = 0;
    EXPECT_EQ(lu.Risolvi(b, lavoro), 1);
    EXPECT_NEAR(b.items[0], 1.0, 1e-12);
    EXPECT_NEAR(b.items[1], 1.0, 1e-12);
    EXPECT_NEAR(lavoro, 6.0, 1e-12);
    // The last diagonal element of U is 0, so the backward step has nothing to divide by and the
    // call answers 0.
    Matrice singolare = Piena({{1, 1}, {1, 0}});
    Vettore c = Vet({1, 1});
    EXPECT_EQ(singolare.RisolviLU(c, lavoro), 0);
    Vettore corto = Vet({1});
    EXPECT_EQ(lu.RisolviLU(corto, lavoro), 0);  // a right-hand side too short is refused
}

TEST(Matrice, GaussJordanInverse) {
    int ok = -1;
    Matrice inv = Matrice::Inversa(Piena({{2, 1}, {1, 1}}), &ok);
    EXPECT_EQ(ok, 1);
    EXPECT_NEAR(inv.dati[0][0], 1, 1e-12);
    EXPECT_NEAR(inv.dati[0][1], -1, 1e-12);
    EXPECT_NEAR(inv.dati[1][0], -1, 1e-12);
    EXPECT_NEAR(inv.dati[1][1], 2, 1e-12);

    // The diagonal element is used as pivot without exchanging rows, so a 0 in the first place
    // ends in failure even though this matrix has an inverse. The result is then all zeros, and
    // callers must check ok.
    Matrice zero = Matrice::Inversa(Piena({{0, 1}, {1, 0}}), &ok);
    EXPECT_EQ(ok, 0);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) EXPECT_EQ(zero.dati[i][j], 0);

    Matrice rettangolare = Matrice::Inversa(Piena({{1, 2, 3}, {4, 5, 6}}), &ok);
    EXPECT_EQ(ok, 0);
    // The failed result keeps the 2 by 3 size of the input, so this element exists.
    EXPECT_EQ(rettangolare.dati[1][2], 0);
}

TEST(Matrice, BinaryForm) {
    Matrice m = Piena({{1, 2, 3}, {4, 5, 6}});
    m.diagonale = 1;
    BinWriter senza;
    // A second argument of 1 leaves out the 16-byte header: 2 * 3 * 8 = 48 bytes of values. All
    // six are written even though diagonale is set.
    EXPECT_EQ(m.ScriviBinario(senza, 1), 48);
    EXPECT_EQ(senza.Buffer().size(), 48u);
    BinWriter con;
    EXPECT_EQ(m.ScriviBinario(con), 64);
    const auto& b = con.Buffer();
    ASSERT_EQ(b.size(), 64u);
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(b[4], 3);
    EXPECT_EQ(b[12], 1);
    double x;
    // Values follow the header row by row, so element [1][2] is number 5.
    std::memcpy(&x, b.data() + 16 + 5 * 8, 8);
    EXPECT_EQ(x, 6.0);

    Matrice letta(4);
    BinReader r(b.data(), b.size());
    EXPECT_EQ(letta.LeggiBinario(r), 64);
    EXPECT_EQ(letta.righe, 2);
    EXPECT_EQ(letta.colonne, 3);
    EXPECT_EQ(letta.diagonale, 1);
    EXPECT_EQ(letta.dati[1][2], 6);

    std::vector<uint8_t> corto(b.begin(), b.end() - 1);
    // 65535 rows by 65535 columns: the product no longer fits in 32 bits, so a size check done in
    // int could overflow and let it through.
    std::vector<uint8_t> enorme = {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> negativo = {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // 2^30 rows of 0 columns need no data at all, so comparing data sizes is not enough: the row
    // count itself has to be limited.
    std::vector<uint8_t> tantiVuoti = {0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const auto* dati : {&corto, &enorme, &negativo, &tantiVuoti}) {
        Matrice m2(2);
        BinReader r2(dati->data(), dati->size());
        EXPECT_EQ(m2.LeggiBinario(r2), 0);
        EXPECT_EQ(m2.righe, 0);
        EXPECT_EQ(m2.dati, nullptr);
    }
}

TEST(Vettore, CopyAssignmentAndDotProduct) {
    Vettore vuoto(0);
    EXPECT_EQ(vuoto.items, nullptr);
    Vettore a = Vet({1, 2, 3});
    Vettore b(a);
    *b.Elemento(0) = 4;
    EXPECT_EQ(a.items[0], 1);
    // 1*4 + 2*2 + 3*3 = 17.
    EXPECT_EQ(a.ProdottoScalare(b), 17);
    Vettore c(5);
    c = a;
    EXPECT_EQ(c.count, 3);
    EXPECT_EQ(c.items[2], 3);
    // Over the first vector's length, never past the second's end.
    Vettore corto = Vet({2});
    EXPECT_EQ(corto.ProdottoScalare(a), 2);
    EXPECT_EQ(a.ProdottoScalare(corto), 2);
}

TEST(Allocatori, IntDoubleAndRows) {
    // With mode 0 a value of 0 asks for the sequence 0, 1, 2, 3; mode -1 is needed to get real
    // zeros. Any other value here simply fills the array.
    struct Caso {
        int valore;
        int modo;
        std::vector<int> atteso;
    } casi[] = {{0, 0, {0, 1, 2, 3}}, {0, -1, {0, 0, 0, 0}}, {7, 0, {7, 7, 7, 7}}};
    for (const Caso& c : casi) {
        int* v = AllocaVettoreInt(4, c.valore, nullptr, c.modo);
        EXPECT_EQ(std::vector<int>(v, v + 4), c.atteso);
        // The pointer is passed by reference and set to null, which guards against a second
        // release.
        LiberaPuntatore(v);
        EXPECT_EQ(v, nullptr);
    }
    const int sorgente[2] = {5, 6};
    // A source array takes precedence over the fill value 9.
    int* s = AllocaVettoreInt(2, 9, sorgente);
    EXPECT_EQ(s[1], 6);
    LiberaPuntatore(s);
    EXPECT_EQ(AllocaVettoreInt(0), nullptr);

    double* d = AllocaVettoreDouble(3);
    EXPECT_EQ(std::vector<double>(d, d + 3), (std::vector<double>{0, 0, 0}));
    LiberaPuntatore(d);
    EXPECT_EQ(AllocaVettoreDouble(0, 5.0, nullptr), nullptr);
    d = AllocaVettoreDouble(2, 1.5);
    EXPECT_EQ(d[1], 1.5);
    LiberaPuntatore(d);

    double** m = AllocaMatriceDouble(2, 3);
    EXPECT_EQ(m[1][2], 0);
    // The row count must match the one used for the allocation, since a bare double** does not
    // carry it.
    LiberaMatrice(m, 2);
    EXPECT_EQ(m, nullptr);
    double** r = AllocaMatriceDouble(2, 0);
    EXPECT_EQ(r[0], nullptr);
    LiberaMatrice(r, 2);
    LiberaMatrice(r, 2);  // nothing on a null array
}
