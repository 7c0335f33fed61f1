// The lines of the analysed surfaces that views 1 and 7 draw: the polyline
// through the slice boundaries, built once per results set and again when
// the surfaces, the model, the slicing options or the scale change.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "Dati.h"
#include "Pl_canvasregistro.h"
#include "ProgettoEsempio.h"
#include "RisultatiGrafica.h"
#include "U_disegnorisultati.h"
#include "U_lineesuperfici.h"
#include "U_pendio.h"
#include "U_strisce.h"
#include "Ze_parallelo.h"

namespace {

// Lowest ordinate (logical units) of the polylines drawn.
int32_t QuotaMinima(const CanvasRegistro& c) {
    int32_t y = INT32_MAX;
    for (const ChiamataCanvas& k : c.Di("Polyline"))
        for (const TPoint& p : k.Punti) y = std::min(y, p.y);
    return y;
}

}  // namespace

// Soil on a rigid stratum whose top is at 8: the circle of centre (50, 30)
// and radius 25 reaches 5, but its slices rest on the top of the stratum,
// and so does the line drawn for it (a curve by angle would cut through the
// stratum down to 5).
TEST(LineeSuperfici, SeguonoLoStratoRigido) {
    ProgettoEsempio progetto;
    Modello({{0, 20}, {100, 20}}, {{{{0, 0}, {100, 0}, {100, 8}, {0, 8}}, 0},
                                   {{{0, 8}, {100, 8}, {100, 20}, {0, 20}}, 1}});
    Pendio.Strati[0].Caratteristiche = STRATO_RIGIDO;
    OpzioniAnalisi.StrisceANumero = 1;
    OpzioniAnalisi.NumeroStrisce = 20;
    ScalaDisegno = 100;
    SuperficiEsempio(1);
    CerchioCritico& c = SuperficiAnalizzate[0];
    c.centro = PuntoR(50, 30);
    c.raggio = 25;
    const double dx = std::sqrt(625.0 - 100.0);
    c.estremoIniziale = PuntoR(50 - dx, 20);
    c.estremoFinale = PuntoR(50 + dx, 20);

    Registro r;
    r.stato.Vista = VISTA_CONDIZIONI;
    DisegnaSuperficiFiltrate(r.stato, &r.dxf);
    ASSERT_EQ(r.canvas.Conta("Polyline"), 1);
    EXPECT_EQ(QuotaMinima(r.canvas), 800) << "the line rests on the rigid top";
    EXPECT_EQ(c.attraversaStratoRigido, 0) << "the record is left as it was";
    // The drawn line is the slicing's own polyline.
    const cPolilinea l = PolilineaSuperficie(c);
    const std::vector<TPoint> punti = r.canvas.Di("Polyline")[0].Punti;
    ASSERT_EQ(static_cast<int>(punti.size()), l.NumeroVertici());
    for (int k = 0; k < l.NumeroVertici(); ++k) EXPECT_EQ(punti[static_cast<size_t>(k)], l.Vertice(k).ConvertiTPoint(100));
    LiberaSuperficiRisultato();
    LiberaLineeSuperfici();
}

// Built once per results set; built again when what they come from changes;
// the same lines whatever the number of threads.
TEST(LineeSuperfici, CostruiteUnaVoltaPerRisultati) {
    ProgettoEsempio progetto;
    ScalaDisegno = 100;
    OpzioniAnalisi.StrisceANumero = 1;
    OpzioniAnalisi.NumeroStrisce = 20;
    SuperficiEsempio(3000);
    for (int i = 0; i < 3000; ++i) SuperficiAnalizzate[i].centro.x = 45 + 0.003 * i;
    LiberaLineeSuperfici();
    const int prima = LineeSuperfici().Costruzioni;
    Registro r;
    r.stato.Vista = VISTA_CONDIZIONI;
    DisegnaSuperficiFiltrate(r.stato, &r.dxf);
    DisegnaSuperficiFiltrate(r.stato, &r.dxf);
    EXPECT_EQ(LineeSuperfici().Costruzioni, prima) << "a paint only checks the key";
    EXPECT_EQ(r.canvas.Conta("Polyline"), 6000);

    const std::vector<TPoint> parallele = LineeSuperfici().Punti;
    const int threads = ThreadAnalisi;
    ThreadAnalisi = 1;
    LiberaLineeSuperfici();
    EXPECT_EQ(LineeSuperfici().Punti, parallele);
    ThreadAnalisi = threads;

    struct Caso {
        const char* nome;
        void (*cambia)();
    };
    const Caso casi[] = {
        {"slice count", [] { OpzioniAnalisi.NumeroStrisce = 30; }},
        {"a surface", [] { SuperficiAnalizzate[2999].raggio += 0.5; }},
        {"the scale", [] { ScalaDisegno = 50; }},
        {"the profile", [] { Pendio.Superfici[0].Polilinea.Vertici()[1].y += 0.25; }},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        const int n = LineeSuperfici().Costruzioni;
        const uint64_t chiave = ChiaveLineeSuperfici();
        k.cambia();
        EXPECT_NE(ChiaveLineeSuperfici(), chiave);
        EXPECT_EQ(LineeSuperfici().Costruzioni, n + 1);
    }
    LiberaSuperficiRisultato();
    LiberaLineeSuperfici();
}
