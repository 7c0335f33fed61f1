/*
 * Checks SegmentoR, a directed segment, through its local frame, its ends, containment and
 * intersections. The direction from Inizio to Fine fixes the signs: abscissas grow along it and
 * positive offsets lie on its left. Several tests repeat the calls on zero-length segments, which
 * must give defined results instead of dividing by zero. Expected results at the tolerance limits
 * are part of the contract, so changing a tolerance shows up here.
 */
#include <gtest/gtest.h>

#include "AiutiTest.h"
#include "RegistroMessaggi.h"
#include "U_segmento.h"

TEST(Segmento, FrameNormalAxisAndSideShift) {
    SegmentoR s(PuntoR(0.0, 0.0), PuntoR(1.0, 0.0));
    // Normale() points to the right of the direction, while a positive TraslaNormale moves to the
    // left, so the two have opposite signs.
    AttesoPunto(s.Normale(), 0.0, -1.0);
    AttesoPunto(s.Versore(), 1.0, 0.0);
    s.TraslaNormale(0.5);  // to the left
    AttesoPunto(s.Inizio, 0.0, 0.5);
    AttesoPunto(s.Fine, 1.0, 0.5);
    s.TraslaNormale(-1.0);  // to the right
    AttesoPunto(s.Inizio, 0.0, -0.5);

    // The axis starts at the midpoint and ends one unit to the left, although the segment itself
    // is 2 long.
    SegmentoR a = SegmentoR(PuntoR(0.0, 0.0), PuntoR(2.0, 0.0)).Asse();
    AttesoPunto(a.Inizio, 1.0, 0.0);
    AttesoPunto(a.Fine, 1.0, 1.0);

    SegmentoR b(PuntoR(0.0, 0.0), PuntoR(2.0, 0.0));
    AttesoPunto(b.CoordinateLocali(PuntoR(1.0, 1.0)), 1.0, 1.0);
    AttesoPunto(b.CoordinateLocali(PuntoR(1.0, -1.0)), 1.0, -1.0);
    // A slanted segment: abscissa along it, offset positive on the left.
    SegmentoR c(PuntoR(1.0, 1.0), PuntoR(4.0, 5.0));
    // The direction is (3, 4) / 5, so the end has abscissa 5. The offset (-4, 3) is perpendicular
    // to it on the left and also 5 long.
    AttesoPunto(c.CoordinateLocali(PuntoR(4.0, 5.0)), 5.0, 0.0);
    AttesoPunto(c.CoordinateLocali(c.Inizio + PuntoR(-4.0, 3.0)), 0.0, 5.0);
    EXPECT_DOUBLE_EQ(c.Dx(), 3.0);
    EXPECT_DOUBLE_EQ(c.Dy(), 4.0);
    EXPECT_DOUBLE_EQ(c.Lunghezza(), 5.0);
}

TEST(Segmento, PointAtFractionExtrapolatesAndZeroLengthGivesStart) {
    SegmentoR s(PuntoR(0.0, 0.0), PuntoR(1.0, 0.0));
    // The argument is a fraction of the length and is not clamped to 0..1.
    AttesoPunto(s.PuntoA(2.0), 2.0, 0.0);
    AttesoPunto(s.PuntoA(-0.5), -0.5, 0.0);
    AttesoPunto(s.PuntoMedio(), 0.5, 0.0);
    SegmentoR z(PuntoR(3.0, 4.0), PuntoR(3.0, 4.0));
    AttesoPunto(z.PuntoA(0.7), 3.0, 4.0);
}

TEST(Segmento, ZeroLengthSegmentHasDefinedFrame) {
    SegmentoR z(PuntoR(3.0, 4.0), PuntoR(3.0, 4.0));
    EXPECT_TRUE(z.Degenere());
    AttesoPunto(z.Versore(), 0.0, 0.0);
    AttesoPunto(z.Normale(), 0.0, 0.0);
    // Without a direction every local coordinate is 0, even for a point well away from the
    // segment.
    AttesoPunto(z.CoordinateLocali(PuntoR(5.0, 5.0)), 0.0, 0.0);
    SegmentoR a = z.Asse();
    AttesoPunto(a.Inizio, 3.0, 4.0);
    AttesoPunto(a.Fine, 3.0, 4.0);
    z.TraslaNormale(2.0);
    AttesoPunto(z.Inizio, 3.0, 4.0);
}

TEST(Segmento, EndsByIndexAndBadIndexMessage) {
    SegmentoR s(PuntoR(1.0, 2.0), PuntoR(3.0, 4.0));
    // The recorder must exist before the bad call, since it is what collects the message.
    RegistroMessaggi reg;
    AttesoPunto(s.Estremo(0), 1.0, 2.0);
    AttesoPunto(s.Estremo(1), 3.0, 4.0);
    EXPECT_EQ(reg.Numero(), 0u);
    // An index other than 0 or 1 falls back to the start and shows one message.
    AttesoPunto(s.Estremo(2), 1.0, 2.0);
    ASSERT_EQ(reg.Numero(), 1u);
    EXPECT_EQ(reg.Testi()[0], "Errore indici segmento");
    s.Estremo(1) = PuntoR(7.0, 8.0);  // a reference to the end
    AttesoPunto(s.Fine, 7.0, 8.0);
}

TEST(Segmento, ClosedAndOpenContainment) {
    SegmentoR s(PuntoR(0.0, 0.0), PuntoR(2.0, 0.0));
    struct Caso {
        double x, y;
        bool chiuso, interno;
    } casi[] = {
        {2.0000005, 0.0, true, false},  // within 1e-6 beyond the end
        {2.00001, 0.0, false, false},
        {-0.0000005, 0.0, true, false},
        {0.000000005, 0.0, true, false},  // counts as the start
        {1.0, 0.0000005, true, true},     // offset below 1e-6
        {1.0, 0.000002, false, false},
        {0.0, 0.0, true, false},
        {2.0, 0.0, true, false},
        {2.0 - 1e-11, 0.0, true, false},  // within 1e-10 of the end counts as the end
        {1.0, 0.0, true, true},
    };
    // ContienePunto takes in the ends with a margin of 1e-6, while PuntoInterno leaves them out. A
    // point may therefore be contained without being interior, but not the reverse in these cases.
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(s.ContienePunto(PuntoR(c.x, c.y)), c.chiuso);
        EXPECT_EQ(s.PuntoInterno(PuntoR(c.x, c.y)), c.interno);
    }
    // A degenerate segment holds only its start and has no inside.
    SegmentoR z(PuntoR(1.0, 1.0), PuntoR(1.0, 1.0 + 1e-7));
    // The two ends are 1e-7 apart, less than the 1e-6 margin of an ordinary segment, yet the far
    // end is refused.
    EXPECT_TRUE(z.ContienePunto(PuntoR(1.0, 1.0)));
    EXPECT_FALSE(z.ContienePunto(PuntoR(1.0, 1.0 + 1e-7)));
    EXPECT_FALSE(z.PuntoInterno(PuntoR(1.0, 1.0)));
}

TEST(Segmento, ContainmentOfSegmentsByDirection) {
    SegmentoR s(PuntoR(0.0, 0.0), PuntoR(2.0, 0.0));
    SegmentoR avanti(PuntoR(0.5, 0.0), PuntoR(1.5, 0.0));
    SegmentoR indietro(PuntoR(1.5, 0.0), PuntoR(0.5, 0.0));
    SegmentoR fuori(PuntoR(1.5, 0.0), PuntoR(2.5, 0.0));
    SegmentoR storto(PuntoR(0.5, 0.0), PuntoR(1.5, 0.001));
    EXPECT_TRUE(s.ContieneSegmentoConcorde(avanti));
    // Same points as avanti but reversed: the directed test refuses it, the undirected one accepts
    // it.
    EXPECT_FALSE(s.ContieneSegmentoConcorde(indietro));
    EXPECT_TRUE(s.ContieneSegmento(avanti));
    EXPECT_TRUE(s.ContieneSegmento(indietro));
    EXPECT_FALSE(s.ContieneSegmento(fuori));
    // Its far end lies 0.001 off the line, well over the 1e-6 margin, so the direction is not what
    // rules it out.
    EXPECT_FALSE(s.ContieneSegmentoConcorde(storto));
    EXPECT_TRUE(s.ContieneSegmentoConcorde(s));

    // Degenerate cases: a point segment inside, and a degenerate container.
    SegmentoR punto(PuntoR(1.0, 0.0), PuntoR(1.0, 0.0));
    // A point segment has no direction to disagree with, so it passes both tests. As a container
    // it accepts itself but not the longer segment.
    EXPECT_TRUE(s.ContieneSegmentoConcorde(punto));
    EXPECT_TRUE(s.ContieneSegmento(punto));
    EXPECT_FALSE(punto.ContieneSegmentoConcorde(s));
    EXPECT_FALSE(punto.ContieneSegmento(s));
    EXPECT_TRUE(punto.ContieneSegmentoConcorde(punto));
    EXPECT_TRUE(punto.ContieneSegmento(punto));
}

TEST(Segmento, LineAndSegmentIntersections) {
    SegmentoR s(PuntoR(0.0, 0.0), PuntoR(2.0, 2.0));
    SegmentoR t(PuntoR(0.0, 2.0), PuntoR(2.0, 0.0));
    AttesoPunto(s.IntersezioneRette(t), 1.0, 1.0);
    PuntoR x;
    // The result is a sum of flags: 1 when the meeting point lies on this segment, 2 when it lies
    // on the argument. 3 means a true crossing.
    EXPECT_EQ(s.Interseca(t, &x), 3);
    AttesoPunto(x, 1.0, 1.0);
    EXPECT_EQ(s.Interseca(t), 3);  // the out point is optional

    // The other segment's line meets this one beyond the other's end.
    SegmentoR corto(PuntoR(0.0, 2.0), PuntoR(0.5, 1.5));
    // The lines meet at (1, 1), inside s but past the end of corto at (0.5, 1.5). Swapping the
    // roles turns 1 into 2.
    EXPECT_EQ(s.Interseca(corto, &x), 1);
    AttesoPunto(x, 1.0, 1.0);
    EXPECT_EQ(corto.Interseca(s, &x), 2);

    SegmentoR parallelo(PuntoR(0.0, 1.0), PuntoR(2.0, 3.0));
    // Parallel lines give 1e20 in both coordinates as a marker, so callers must test for it before
    // using the point.
    AttesoPunto(s.IntersezioneRette(parallelo), 1e20, 1e20);
    x = PuntoR(5.0, 5.0);
    EXPECT_EQ(s.Interseca(parallelo, &x), 0);
    // Interseca overwrites the output even when the lines are parallel, with (0, 0) and not the
    // 1e20 marker.
    AttesoPunto(x, 0.0, 0.0);
}
