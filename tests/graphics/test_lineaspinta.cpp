// The line of thrust of the forces view drawn within its slices: on Fredlund
// and Krahn's slope with its weak layer analysed by Spencer, near the ends of
// a surface the thrust tends to nothing and the height of its point of
// application grows without bound; the dashed line stays between each
// slice's base and its top, on the canvas and in the DXF alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FredlundKrahnAnalizzato.h"
#include "RisultatiGrafica.h"
#include "U_disegnodiagrammi.h"
#include "U_strisce.h"
#include "U_striscia.h"

namespace {

class LineaSpinta : public esempio::Risultati {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(AnalizzaFredlundKrahnSpencer()); }
};

// How far (metres) the point p lies outside the slices, vertically: above
// the top or under the base of the slice over its abscissa; 1e300 where no
// slice stands there.
double FuoriDalleStrisce(PuntoR p) {
    double fuori = 1e300;
    for (int j = 0; j < NumeroStrisceCorrenti; ++j) {
        const cStriscia& s = StrisceCorrenti[j];
        const PuntoR a = s.SpigoloInferioreSinistro(), b = s.SpigoloInferioreDestro();
        const PuntoR c = s.SpigoloSuperioreSinistro(), d = s.SpigoloSuperioreDestro();
        if (p.x < a.x - 0.02 || p.x > b.x + 0.02 || !(b.x > a.x)) continue;
        const double t = std::clamp((p.x - a.x) / (b.x - a.x), 0.0, 1.0);
        const double base = a.y + (b.y - a.y) * t, cima = c.y + (d.y - c.y) * t;
        fuori = std::min(fuori, std::max({0.0, base - p.y, p.y - cima}));
    }
    return fuori;
}

}  // namespace

TEST_F(LineaSpinta, StaysWithinTheSlicesOfEverySurface) {
    const double s = ScalaDisegno;
    int linee = 0, lontani = 0;
    for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i) {
        if (SuperficiAnalizzate[i].stato[METODO_SPENCER] != 1) continue;
        Registro r;
        AggiornaFasciaDiagrammi(r.stato, i);
        if (NumeroStrisceCorrenti <= 0) continue;
        // The points of application as the analysis gives them: some lie
        // far off their sides (else this slope shows nothing).
        for (int j = 0; j < NumeroStrisceCorrenti; ++j) {
            const cStriscia& st = StrisceCorrenti[j];
            for (const double y : {st.QuotaSpintaSinistra - st.AltezzaSinistra(),
                                   st.QuotaSpintaDestra - st.AltezzaDestra()})
                lontani += y > 1.0;
        }
        DisegnaDiagrammiStrisce(r.stato, &r.dxf, i);
        for (const ChiamataCanvas& c : r.canvas.Di("LineTo")) {
            if (c.Penna.Style != psDash) continue;
            ++linee;
            for (const TPoint& p : c.Punti) {
                const PuntoR q(p.x / s, p.y / s);
                // The rounding of a logical unit.
                EXPECT_LE(FuoriDalleStrisce(q), 0.02)
                    << "surface " << i + 1 << ": (" << q.x << "; " << q.y << ") off its slice";
            }
        }
    }
    EXPECT_GT(lontani, 0) << "no point of application above the ground: the case shows nothing";
    EXPECT_GT(linee, 0) << "no line of thrust drawn";
}

// A point of application beyond the top of its side cuts the stretch where
// the line meets the slice's top; both beyond, nothing of the slice's
// stretch is left; an infinite height draws nothing.
TEST(LineaSpintaStriscia, CutAtTheTopAndTheBase) {
    cStriscia st;
    ASSERT_GT(st.CostruisciDaSpigoli(PuntoR(0, 4), PuntoR(0, 0), PuntoR(2, 0), PuntoR(2, 4)), 0);
    PuntoR p, q;
    st.QuotaSpintaSinistra = 1.0;
    st.QuotaSpintaDestra = 7.0;
    ASSERT_TRUE(TrattoLineaSpinta(st, p, q));
    EXPECT_NEAR(p.x, 0.0, 1e-6);
    EXPECT_NEAR(p.y, 1.0, 1e-6);
    EXPECT_NEAR(q.x, 1.0, 1e-6);
    EXPECT_NEAR(q.y, 4.0, 1e-6);
    st.QuotaSpintaSinistra = -3.0;
    st.QuotaSpintaDestra = 1.0;
    ASSERT_TRUE(TrattoLineaSpinta(st, p, q));
    EXPECT_NEAR(p.x, 1.5, 1e-6);
    EXPECT_NEAR(p.y, 0.0, 1e-6);
    EXPECT_NEAR(q.y, 1.0, 1e-6);
    st.QuotaSpintaSinistra = 5.0;
    st.QuotaSpintaDestra = 9.0;
    EXPECT_FALSE(TrattoLineaSpinta(st, p, q));
    st.QuotaSpintaSinistra = 1.0;
    st.QuotaSpintaDestra = INFINITY;
    EXPECT_FALSE(TrattoLineaSpinta(st, p, q));
}
