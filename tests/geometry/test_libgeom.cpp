/*
 * Checks the planar point PuntoR, the spatial point PuntoR3D and the growable point list LPointR.
 * The point tests separate exact equality from coincidence within a tolerance, then cover
 * arithmetic, rounding and text. The list tests go from building and editing to searches, sorting
 * and duplicate removal, and end with the binary and text forms. Lists are mostly filled through
 * Lista or direct appends, so a broken append shows up in many tests at once. No state is shared
 * between tests; files obtained from FileTesto are closed by the test that opened them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AiutiTest.h"
#include "U_libgeom.h"
#include "Ze_stream.h"

namespace {

// Goes through Aggiungi point by point, so the result has the same growth history as a list built
// by normal use.
LPointR Lista(std::initializer_list<PuntoR> punti) {
    LPointR l;
    for (PuntoR p : punti) l.Aggiungi(p);
    return l;
}

}  // namespace

// ---------------------------------------------------------------------------
// PuntoR

TEST(PuntoR, CoincidenceIsGeometricEqualityIsExact) {
    PuntoR a(1.0, 2.0);
    // The two offsets bracket the tolerance of 1e-8: 0.9e-8 still coincides, 1.1e-8 no longer
    // does.
    EXPECT_TRUE(a.Coincide(PuntoR(1.0 + 0.9e-8, 2.0)));
    EXPECT_FALSE(a.Coincide(PuntoR(1.0 + 1.1e-8, 2.0)));
    // nextafter gives the closest double above 1.0, about 2.2e-16 away: enough to break ==, far
    // too little to break coincidence.
    PuntoR b(std::nextafter(1.0, 2.0), 2.0);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a.Coincide(b));
}

TEST(PuntoR, ArithmeticAndVectors) {
    PuntoR a(3, 4), b(1, 2);
    EXPECT_EQ(a - b, PuntoR(2, 2));
    EXPECT_EQ(a.ScalaPer(2), a * 2.0);
    EXPECT_EQ(a.PuntoMedio(b), PuntoR(2, 3));
    // 3*2 - 4*1 = 2 for the vector product and 3*1 + 4*2 = 11 for the scalar one.
    EXPECT_DOUBLE_EQ(a.ProdottoVettoriale(b), 2.0);
    EXPECT_DOUBLE_EQ(a.ProdottoScalare(b), 11.0);
    EXPECT_DOUBLE_EQ(a.Modulo(), 5.0);
    EXPECT_DOUBLE_EQ(a.Distanza(b), std::sqrt(8.0));
    // The normal points to the right of the direction.
    PuntoR n = PuntoR(2.0, 0.0).Normale();
    // The result has length 1 although the direction has length 2, so the length is divided out.
    EXPECT_DOUBLE_EQ(n.x, 0.0);
    EXPECT_DOUBLE_EQ(n.y, -1.0);
    PuntoR m;
    // Assigning a single number fills both coordinates.
    m = 7.0;
    EXPECT_EQ(m, PuntoR(7.0, 7.0));
    EXPECT_EQ(CreaPuntoR(1, 2), PuntoR(1.0, 2.0));
    // Minimum and maximum are taken coordinate by coordinate, so the result (1, 2) is neither of
    // the two inputs.
    EXPECT_EQ(MinimoPunti(PuntoR(1, 5), PuntoR(3, 2)), PuntoR(1, 2));
    EXPECT_EQ(MassimoPunti(PuntoR(1, 5), PuntoR(3, 2)), PuntoR(3, 5));
}

TEST(PuntoR, Conversions) {
    // Rounding goes up towards plus infinity, not away from zero: 1.231 becomes 1.24, but -1.239
    // becomes -1.23.
    PuntoR r = PuntoR(1.231, -1.239).ArrotondaPerEccesso(2);
    EXPECT_NEAR(r.x, 1.24, 1e-12);
    EXPECT_NEAR(r.y, -1.23, 1e-12);

    // Halves also go up: 2.5 gives 3 while -2.5 gives -2. A symmetric rounding would give -3 and
    // shift negative coordinates by one.
    EXPECT_EQ(PuntoR(2.5, -2.5).ConvertiTPoint(1), TPoint(3, -2));
    EXPECT_EQ(PuntoR(1.0, 2.0).ConvertiTPoint(10), TPoint(10, 20));
    // Far outside the screen range the conversion saturates instead of overflowing.
    EXPECT_EQ(PuntoR(1e30, -1e30).ConvertiTPoint(1), TPoint(2147483647, -2147483647 - 1));

    // The first argument is the number of decimals, the second the separator. With none, -3.6 is
    // rounded to -4, not cut to -3.
    EXPECT_EQ(PuntoR(2.0, -3.6).FormattaTesto(0, ' '), "2 -4");
    EXPECT_EQ(PuntoR(1.5, 2.25).FormattaTesto(3, ';'), "1.500;2.250");
}

TEST(PuntoR, ReadsSeveralPointsFromOneLine) {
    // Line ends count as plain white space: the first line holds two points, and the third call
    // moves on to the next line by itself.
    std::FILE* f = FileTesto("1.5  2.5  3 4\n5 6\n");
    PuntoR a, b, c;
    EXPECT_EQ(a.LeggiTesto(f, 0), 2);
    EXPECT_EQ(b.LeggiTesto(f, 1), 2);
    EXPECT_EQ(c.LeggiTesto(f, 1), 2);
    EXPECT_EQ(a, PuntoR(1.5, 2.5));
    EXPECT_EQ(b, PuntoR(3.0, 4.0));
    EXPECT_EQ(c, PuntoR(5.0, 6.0));
    // Only a line end is left after the 6, so the answer is EOF and not a count of numbers read.
    EXPECT_EQ(c.LeggiTesto(f, 1), EOF);
    std::fclose(f);
}

TEST(PuntoR, CopiaPuntiScalati) {
    EXPECT_EQ(CopiaPuntiScalati(0), nullptr);
    // Without a source the new points are zero. The caller owns the block and releases it with
    // std::free, so it must not come from new.
    PuntoR* z = CopiaPuntiScalati(2);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z[1], PuntoR());
    std::free(z);
    PuntoR src[2] = {{1, 2}, {3, 4}};
    PuntoR* s = CopiaPuntiScalati(2, src, 2.0);
    EXPECT_EQ(s[1], PuntoR(6, 8));
    std::free(s);
}

TEST(PuntoR, ComparatorsNeverAnswerEqual) {
    PuntoR a(1, 1), b(1, 1), c(1, 2);
    // a and b are equal, yet the answer is -1 and not 0. Code using these comparators cannot
    // detect equality through them.
    EXPECT_EQ(ConfrontaX(&a, &b), -1);
    EXPECT_EQ(ConfrontaY(&c, &a), 1);
    // Both points have x = 1, so y decides: 2 against 1.
    EXPECT_EQ(ConfrontaXY(&c, &a), 1);
    EXPECT_EQ(ConfrontaXY(&a, &c), -1);
    PuntoR d(0, 2);
    // Both points have y = 2, so x decides: 1 against 0.
    EXPECT_EQ(ConfrontaYX(&c, &d), 1);
    EXPECT_EQ(ConfrontaYX(&d, &c), -1);
}

TEST(PuntoR3D, Operations) {
    PuntoR3D a = CreaPuntoR3D(1, 2, 2);
    EXPECT_DOUBLE_EQ(a.Modulo(), 3.0);
    // z is 2 + 2*2 = 6.
    PuntoR3D b = a + a * 2.0;
    EXPECT_DOUBLE_EQ(b.z, 6.0);
    b = 0.5;
    EXPECT_DOUBLE_EQ(b.x + b.y + b.z, 1.5);
}

// ---------------------------------------------------------------------------
// LPointR: building and editing

TEST(LPointR, ConstructionCopyAndAssignment) {
    LPointR vuota;
    EXPECT_EQ(vuota.count, 0);
    EXPECT_EQ(vuota.points, nullptr);
    // A list built with a size already counts its points, all at zero; an append would come after
    // them.
    LPointR zeri(3);
    ASSERT_EQ(zeri.count, 3);
    EXPECT_EQ(zeri.points[2], PuntoR());

    LPointR a = Lista({{1, 1}, {2, 2}});
    LPointR b(a);
    b.points[0] = PuntoR(9, 9);
    EXPECT_EQ(a.points[0], PuntoR(1, 1));  // deep copy
    LPointR c;
    c = a;
    // Self-assignment must keep the points: releasing the old block before copying would destroy
    // the source.
    c = c;
    ASSERT_EQ(c.count, 2);
    EXPECT_EQ(c.points[1], PuntoR(2, 2));

    c.Svuota();
    EXPECT_EQ(c.count, 0);
    EXPECT_EQ(c.points, nullptr);
    EXPECT_EQ(c.AggiungiXY(4, 5), 1);  // reusable after Svuota
    EXPECT_EQ(*c.Ultimo(), PuntoR(4, 5));
}

TEST(LPointR, AppendsOneAtATimeAndKeepsThemAll) {
    LPointR l;
    // The return value is the new count, hence i + 1.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(l.AggiungiXY(i, -i), i + 1);
    EXPECT_EQ(l.points[999], PuntoR(999, -999));
    l.Trasla(PuntoR(1, 1));
    EXPECT_EQ(*l.Punto(0), PuntoR(1, 1));
}

TEST(LPointR, InsertRemoveReverse) {
    LPointR l;
    EXPECT_EQ(l.Inserisci(0, PuntoR(2, 0)), 1);  // empty: appends
    EXPECT_EQ(l.Inserisci(0, PuntoR(0, 0)), 2);
    EXPECT_EQ(l.Inserisci(1, PuntoR(1, 0)), 3);
    EXPECT_EQ(l.Inserisci(3, PuntoR(3, 0)), 4);  // i = count appends
    // Each x equals its index, so one loop proves that front, middle and end insertions landed in
    // the right place.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(l.points[i].x, i);
    l.Inverti();
    EXPECT_EQ(l.points[0].x, 3);
    EXPECT_EQ(l.points[3].x, 0);
    // The reversed x values are 3, 2, 1, 0. Removing index 1 takes out the 2 and moves the 1 into
    // its place.
    EXPECT_EQ(l.Elimina(1), 3);
    EXPECT_EQ(l.points[1].x, 1);
    LPointR vuota;
    EXPECT_EQ(vuota.Elimina(0), 0);
    LPointR uno = Lista({{5, 5}});
    uno.Inverti();
    // Removing the last remaining point also releases the block, so points is null again as in a
    // new list.
    EXPECT_EQ(uno.Elimina(0), 0);
    EXPECT_EQ(uno.points, nullptr);
}

TEST(LPointR, OrderedInsertion) {
    LPointR l = Lista({{0, 5}, {1, 4}, {2, 3}});
    int pos = 99;
    // Mode 0: equal to the first x goes first, equal to the last x goes last.
    EXPECT_EQ(l.InserisciOrdinato(PuntoR(0, 9), 0, &pos), 4);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(l.points[0], PuntoR(0, 9));
    EXPECT_EQ(l.InserisciOrdinato(PuntoR(2, 9), 0, &pos), 5);
    // Position 0 is reported here too, although the point was appended at index 4, so pos alone
    // does not tell the two ends apart.
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(*l.Ultimo(), PuntoR(2, 9));
    EXPECT_EQ(l.InserisciOrdinato(PuntoR(1.5, 9), 0, &pos), 6);
    // The x values are now 0, 0, 1, 2, 2, so 1.5 goes between the 1 and the first 2, at index 3.
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(l.points[3], PuntoR(1.5, 9));

    // Mode -1: descending y.
    LPointR d = Lista({{0, 5}, {0, 3}, {0, 1}});
    // 4 lies between 5 and 3, so it takes index 1; the 6 that follows exceeds the first y and goes
    // to the front.
    EXPECT_EQ(d.InserisciOrdinato(PuntoR(1, 4), -1, &pos), 4);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(d.InserisciOrdinato(PuntoR(1, 6), -1, &pos), 5);
    EXPECT_EQ(d.points[0], PuntoR(1, 6));
    // Mode 1: ascending y.
    LPointR a = Lista({{0, 1}, {0, 3}});
    EXPECT_EQ(a.InserisciOrdinato(PuntoR(1, 2), 1, &pos), 3);
    EXPECT_EQ(pos, 1);

    // An unknown mode adds nothing: both the return value and the position are -1 and the count
    // stays at 3.
    EXPECT_EQ(a.InserisciOrdinato(PuntoR(1, 2), 5, &pos), -1);
    EXPECT_EQ(pos, -1);
    EXPECT_EQ(a.count, 3);
    LPointR vuota;
    EXPECT_EQ(vuota.InserisciOrdinato(PuntoR(1, 1), 0, &pos), 1);
    EXPECT_EQ(pos, 0);
}

// ---------------------------------------------------------------------------
// LPointR: searches

TEST(LPointR, CoincidenceSearchFromBothEnds) {
    LPointR tre = Lista({{0, 0}, {1, 0}, {2, 0}});
    struct Caso {
        PuntoR p;
        int inizio;
        int atteso;
    } casi[] = {
        {{1, 0}, 0, 1},             // the middle one
        {{1, 0}, 2, -1},            // start 2 sees only the last
        {{2, 0}, 2, 2},
        {{0, 0}, 1, -1},
        {{1 + 5e-9, 0}, 0, 1},      // coincides within 1e-8
        {{1 + 2e-8, 0}, 0, -1},
    };
    // A tolerance of 0 selects the coincidence test, where the start index counts: points before
    // it are not considered.
    for (const Caso& c : casi) EXPECT_EQ(tre.Trova(c.p, 0, c.inizio), c.atteso) << c.p.x << " from " << c.inizio;
    LPointR uno = Lista({{3, 3}});
    EXPECT_EQ(uno.Trova(PuntoR(3, 3), 0, 0), 0);
    LPointR vuota;
    EXPECT_EQ(vuota.Trova(PuntoR(), 0, 0), -1);
    EXPECT_EQ(vuota.Trova(PuntoR(), 1, 0), -1);
}

TEST(LPointR, NearestWithinTolerance) {
    LPointR l = Lista({{0, 0}, {1, 0}, {-1, 0}});
    EXPECT_EQ(l.Trova(PuntoR(0.9, 0), 0.2, 2), 1);  // start index not used
    EXPECT_EQ(l.Trova(PuntoR(0.5, 5), 0.2, 0), -1);
    EXPECT_EQ(l.Trova(PuntoR(0, 1), 1.0, 0), 0);     // first of equal distances; equal to t accepted
    // The search starts from a squared distance of 1e10: 1.5e5 away is never found.
    LPointR lontano = Lista({{1.5e5, 0}});
    // 1.5e5 squared is 2.25e10, above the starting 1e10, so even a tolerance of 2e5 does not help.
    EXPECT_EQ(lontano.Trova(PuntoR(0, 0), 2e5, 0), -1);

    double massimo = 1.0;
    EXPECT_EQ(l.PuntoPiuVicino(PuntoR(0, 1)), 0);
    EXPECT_EQ(l.PuntoPiuVicino(PuntoR(0, 1), &massimo), 0);  // equal to the maximum accepted
    EXPECT_EQ(l.PuntoPiuVicino(PuntoR(0, 1.5), &massimo), -1);
    LPointR vuota;
    EXPECT_EQ(vuota.PuntoPiuVicino(PuntoR()), -1);
}

TEST(LPointR, AppendUnlessPresent) {
    LPointR l = Lista({{0, 0}, {1, 1}});
    int aggiunto = -1;
    // Mode 1 answers with an index, here that of the point already present. Mode 0 answers -1 for
    // a point already present and the new count for an added one.
    EXPECT_EQ(l.AggiungiUnico(PuntoR(1 + 1e-9, 1), 1, &aggiunto), 1);
    EXPECT_EQ(aggiunto, 0);
    EXPECT_EQ(l.AggiungiUnico(PuntoR(1 + 1e-9, 1), 0, &aggiunto), -1);
    EXPECT_EQ(l.count, 2);
    EXPECT_EQ(l.AggiungiUnico(PuntoR(2, 2), 1, &aggiunto), 2);  // index of the new point
    EXPECT_EQ(aggiunto, 1);
    EXPECT_EQ(l.AggiungiUnico(PuntoR(3, 3), 0, &aggiunto), 4);  // the new count
    EXPECT_EQ(l.count, 4);
}

TEST(LPointR, AppendList) {
    LPointR a = Lista({{0, 0}, {1, 1}});
    LPointR b = Lista({{1, 1}, {2, 2}});
    LPointR tutto(a);
    tutto.AggiungiLista(b, 0);
    EXPECT_EQ(tutto.count, 4);
    LPointR unici(a);
    // With 1 as second argument, points already present are skipped: (1, 1) is in both lists, so
    // only (2, 2) is added.
    unici.AggiungiLista(b, 1);
    ASSERT_EQ(unici.count, 3);
    EXPECT_EQ(unici.points[2], PuntoR(2, 2));
    // A list appended to itself.
    a.AggiungiLista(a, 0);
    // The list grows while it is its own source. The number of points to copy must be fixed
    // beforehand, or the loop would chase its own end.
    ASSERT_EQ(a.count, 4);
    EXPECT_EQ(a.points[3], PuntoR(1, 1));
    b.AggiungiLista(b, 1);
    EXPECT_EQ(b.count, 2);
}

TEST(LPointR, CoincidentPairs) {
    LPointR l = Lista({{0, 0}, {1, 1}, {0, 0}});
    int i = 0, j = 0;
    // 0 means that a coincident pair was found, 1 that there was none. The positions count from 1,
    // so indices 0 and 2 come back as 1 and 3.
    EXPECT_EQ(l.TrovaPuntiCoincidenti(&i, &j, 0), 0);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, 3);
    // From position 1 on the pair is not seen; without a distance i and j stay -1.
    EXPECT_EQ(l.TrovaPuntiCoincidenti(&i, &j, 1), 1);
    EXPECT_EQ(i, -1);
    EXPECT_EQ(j, -1);
    LPointR m = Lista({{0, 0}, {3, 0}, {0, 1}});
    double d = 0;
    // Given a distance, the call also reports the closest pair when nothing coincides: (0, 0) and
    // (0, 1) are 1 apart, against 3 and the root of 10.
    EXPECT_EQ(m.TrovaPuntiCoincidenti(&i, &j, 0, &d), 1);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, 3);
    EXPECT_DOUBLE_EQ(d, 1.0);
    // From index 2 only one point is left, so no pair exists and the distance keeps its starting
    // value of 1e20.
    EXPECT_EQ(m.TrovaPuntiCoincidenti(&i, &j, 2, &d), 1);
    EXPECT_EQ(d, 1e20);
}

TEST(LPointR, Extremes) {
    LPointR l = Lista({{5, -1}, {2, 7}, {3, 0}});
    // The two maxima are independent: 5 comes from the first point and 7 from the second.
    EXPECT_EQ(l.PuntoMassimo(0), PuntoR(5, 7));
    EXPECT_EQ(l.PuntoMassimo(2), PuntoR(3, 0));
    EXPECT_EQ(l.MassimoX(1), 3);
    EXPECT_EQ(l.MinimoX(0), 2);
    EXPECT_EQ(l.MinimoY(0), -1);
    // A start equal to the count scans nothing, and the starting value of plus or minus 1e20 comes
    // back. Callers must not take it for a coordinate.
    EXPECT_EQ(l.MinimoX(3), 1e20);
    EXPECT_EQ(l.MinimoY(3), 1e20);
    EXPECT_EQ(l.MassimoX(3), -1e20);
    EXPECT_EQ(l.PuntoMassimo(3), PuntoR(-1e20, -1e20));
}

TEST(LPointR, Sorting) {
    LPointR l = Lista({{2, 1}, {1, 2}, {1, 1}, {0, 3}});
    // Mode 0 sorts by x and then by y, mode 1 by y and then by x.
    l.OrdinaXY(0);
    EXPECT_EQ(l.points[0], PuntoR(0, 3));
    EXPECT_EQ(l.points[1], PuntoR(1, 1));
    EXPECT_EQ(l.points[2], PuntoR(1, 2));
    l.OrdinaXY(1);
    EXPECT_EQ(l.points[0], PuntoR(1, 1));
    EXPECT_EQ(l.points[1], PuntoR(2, 1));
    l.Ordina(1);
    EXPECT_EQ(l.points[3].y, 3);
    // (1, 1) and (1, 2) tie when x alone is compared, so only the two ends are checked.
    l.Ordina(0);
    EXPECT_EQ(l.points[0].x, 0);
    EXPECT_EQ(l.points[3].x, 2);
}

TEST(LPointR, DuplicateRemovalKeepsTheLaterPointAndTheSmallerValue) {
    LPointR l = Lista({{0, 0}, {1, 0}, {0, 0.000001}});
    double v[3] = {5, 6, 3};
    // Points 0 and 2 are 1e-6 apart and count as duplicates here, though Coincide would tell them
    // apart. The later one stays and takes the smaller of 5 and 3.
    EXPECT_EQ(l.EliminaDoppi(v), 2);
    EXPECT_EQ(l.points[0], PuntoR(1, 0));
    EXPECT_EQ(l.points[1], PuntoR(0, 0.000001));
    EXPECT_EQ(v[0], 6);
    EXPECT_EQ(v[1], 3);

    LPointR m = Lista({{0, 0}, {0, 0}, {0, 0}, {1, 0}});
    double w[4] = {1, 9, 9, 4};
    // Three equal points in a row: the value 1 of the first must be handed on twice to reach the
    // survivor.
    EXPECT_EQ(m.EliminaDoppi(w), 2);
    EXPECT_EQ(w[0], 1);
    EXPECT_EQ(w[1], 4);
    LPointR n = Lista({{0, 0}, {2e-5, 0}});
    // 2e-5 apart is already distinct. The call also works without a value array.
    EXPECT_EQ(n.EliminaDoppi(), 2);
}

// ---------------------------------------------------------------------------
// LPointR: files

TEST(LPointR, BinaryFormRoundTrip) {
    LPointR l = Lista({{1.5, -2}, {3, 4}});
    BinWriter w;
    EXPECT_EQ(l.ScriviBinario(w), 1);
    const auto& b = w.Buffer();
    // 4 bytes of count and 2 * 16 bytes of coordinates. The last y starts at 4 + 3 * 8 = 28.
    ASSERT_EQ(b.size(), 36u);
    EXPECT_EQ(b[0], 2);
    double x;
    std::memcpy(&x, b.data() + 4, 8);
    EXPECT_EQ(x, 1.5);
    std::memcpy(&x, b.data() + 28, 8);
    EXPECT_EQ(x, 4.0);

    // The target starts with a point of its own, so the test also proves that reading replaces the
    // contents and does not append.
    LPointR letta = Lista({{9, 9}});
    BinReader r(b.data(), b.size());
    EXPECT_EQ(letta.LeggiBinario(r), 1);
    ASSERT_EQ(letta.count, 2);
    EXPECT_EQ(letta.points[0], PuntoR(1.5, -2));
    EXPECT_EQ(letta.points[1], PuntoR(3, 4));

    BinWriter vuota;
    LPointR().ScriviBinario(vuota);
    EXPECT_EQ(vuota.Buffer().size(), 4u);
    BinReader rv(vuota.Buffer().data(), 4);
    // An empty list is a valid stream: reading it succeeds with 1, unlike a failed read, which
    // gives 0.
    EXPECT_EQ(letta.LeggiBinario(rv), 1);
    EXPECT_EQ(letta.count, 0);
}

TEST(LPointR, BinaryReaderRejectsShortOrCorruptStreams) {
    LPointR l = Lista({{1, 2}, {3, 4}});
    BinWriter w;
    l.ScriviBinario(w);
    std::vector<uint8_t> corto(w.Buffer().begin(), w.Buffer().end() - 1);
    // Only 4 bytes follow the count, while that many points would need about 34 GB.
    std::vector<uint8_t> enorme = {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0};   // count 2^31 - 1
    std::vector<uint8_t> negativo = {0xFE, 0xFF, 0xFF, 0xFF};             // count -2
    // Here the count itself is cut short.
    std::vector<uint8_t> troncato = {1, 0};
    for (const auto* dati : {&corto, &enorme, &negativo, &troncato}) {
        LPointR letta = Lista({{9, 9}});
        BinReader r(dati->data(), dati->size());
        EXPECT_EQ(letta.LeggiBinario(r), 0);
        EXPECT_EQ(letta.count, 0);
        EXPECT_EQ(letta.points, nullptr);
    }
}

TEST(LPointR, TextForm) {
    // Mixed line ends and repeated spaces must not disturb the reading.
    std::FILE* f = FileTesto("3\r\n0 0\r\n1.5   2.5\n-1 4\n");
    LPointR l = Lista({{9, 9}});
    EXPECT_EQ(l.LeggiTesto(f), 3);
    EXPECT_EQ(l.points[1], PuntoR(1.5, 2.5));
    EXPECT_EQ(l.points[2], PuntoR(-1, 4));
    std::fclose(f);

    // A count that the data does not hold, a negative count, a missing count
    // and a bad number fail with an empty list.
    for (const char* testo : {"2000000000\n1 2\n3 4\n", "-5\n", "", "2\n1 2\nx y\n", "0\n"}) {
        std::FILE* g = FileTesto(testo);
        LPointR m = Lista({{9, 9}});
        // A count of 0 also gives 0, so in the text form the return value does not tell an empty
        // list from a failed read.
        EXPECT_EQ(m.LeggiTesto(g), 0) << testo;
        EXPECT_EQ(m.count, 0) << testo;
        std::fclose(g);
    }
}
