// Slicing where a circle crosses the boundary between two strata: a slice
// boundary at each crossing, so that no base spans two materials and the
// factor settles as the slices get thinner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Ze_metodi.h"
#include "test_metodi_problemi.h"

using namespace problemi;

// ACADS 3(b) cut by a circle that dips through the weak layer (y 26.5 to
// 27) into the stratum below: four crossings of the layer's sides.
TEST(StrisceStrati, UnConfineAOgniIncrocio) {
    Problema p;
    ACADS3b();
    const PuntoR centro(55, 60);
    const double raggio = 33.6;
    std::vector<double> incroci;
    for (double y : {26.5, 27.0}) {
        const double d = std::sqrt(raggio * raggio - (centro.y - y) * (centro.y - y));
        incroci.push_back(centro.x - d);
        incroci.push_back(centro.x + d);
    }
    LavoroMetodi lavoro;
    for (int metodo : {METODO_BISHOP, METODO_SPENCER}) {
        double minimo = 1e300, massimo = 0.0;
        for (int n = 20; n <= 100; n += 5) {
            SCOPED_TRACE(n);
            CerchioCritico rec;
            std::vector<cStriscia> s = AffettaCerchio(rec, centro, raggio, n);
            ASSERT_FALSE(s.empty());
            for (double x : incroci) {
                bool lato = false;
                for (const cStriscia& z : s) lato = lato || std::fabs(z.SpigoloInferioreDestro().x - x) < 1e-9;
                EXPECT_TRUE(lato) << x;
            }
            EsitoMetodo e;
            CalcolaFSStrisce(rec, s.data(), static_cast<int>(s.size()), SpinteAcquaEstremi{}, metodo, 0, 0.0, lavoro,
                             &e);
            ASSERT_EQ(e.stato, STATO_FS_CALCOLATO);
            minimo = std::min(minimo, e.fs);
            massimo = std::max(massimo, e.fs);
        }
        // Bases spanning the layer's sides made it wander by 0.5% over
        // these counts; now by less than a tenth of that (the chords' own
        // error).
        EXPECT_LT((massimo - minimo) / minimo, 0.0015) << NomiMetodi[metodo];
    }
}
