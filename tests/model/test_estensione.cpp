// Extent change: the four ways of rebuilding the slope model for a new
// extent, on the shared example project, and the restore of the model when
// no valid model comes of the rebuild.
#include <gtest/gtest.h>

#include <vector>

#include "Dati.h"
#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "U_carico.h"
#include "U_estensione.h"
#include "U_intervento.h"
#include "U_pendio.h"
#include "U_superficirottura.h"
#include "U_tirante.h"

namespace {

const PuntoR VecchiaOrigine(0, 0);
const PuntoR VecchioEstremo(100, 50);

// The new extent, as the extent command sets it before the call.
void NuovaEstensione(double x0, double x1, double y1 = 50) {
    Estensione.Origine = PuntoR(x0, 0);
    Estensione.Estremo = PuntoR(x1, y1);
    Estensione.Larghezza = x1 - x0;
    Estensione.Altezza = y1;
}

// The soil index of the stratum containing p (-2 when none).
int TerrenoIn(PuntoR p) {
    const int s = Pendio.TrovaStrato(p);
    return s < 0 ? -2 : Pendio.Strati[s].IndiceTerreno;
}

const cPolilinea& Profilo() { return Pendio.Superfici[0].Polilinea; }

void ControllaModelloValido() {
    ASSERT_EQ(2, Pendio.NumeroSuperfici);
    ASSERT_EQ(2, Pendio.NumeroStrati);
    EXPECT_EQ(1, Pendio.StratiValidi());
    EXPECT_EQ(1, Pendio.StratiCopronoPendio());
    EXPECT_EQ(Estensione.Origine, Pendio.Vertice1);
    EXPECT_EQ(Estensione.Estremo, Pendio.Vertice2);
}

}  // namespace

TEST(ModificaEstensione, EstendiADestra) {
    ProgettoEsempio progetto;
    NuovaEstensione(0, 110);
    ASSERT_EQ(1, ModificaEstensione(ESTENDI_DESTRA, VecchiaOrigine, VecchioEstremo, 100));
    ControllaModelloValido();
    // The profile reaches the new right edge at its last height.
    EXPECT_EQ(PuntoR(110, 42), Profilo().UltimoVertice());
    EXPECT_EQ(PuntoR(0, 20), Profilo().Vertice(0));
    // The boundary crossed the old right edge: it goes on along its last side.
    EXPECT_NEAR(27.0, Pendio.Superfici[1].Polilinea.QuotaIn(110), 1e-6);
    // The strata keep their soils by place.
    EXPECT_EQ(0, TerrenoIn(PuntoR(105, 5)));
    EXPECT_EQ(1, TerrenoIn(PuntoR(105, 35)));
    EXPECT_EQ(1, TerrenoIn(PuntoR(50, 25)));
    // The top stays where it was (the ground is 8 m below it).
    EXPECT_EQ(50.0, Estensione.Estremo.y);
    // Loads, interventions and failure surfaces stay; the surfaces fit the
    // new profile.
    EXPECT_EQ(1, Pendio.NumeroCarichi);
    EXPECT_EQ(1, Pendio.NumeroInterventi);
    EXPECT_EQ(2, SuperficiRottura.NumeroPolilinee);
    EXPECT_EQ(1, SuperficiRottura.Verifica(0, -1));
}

TEST(ModificaEstensione, RestringereADestraTagliaERimuove) {
    ProgettoEsempio progetto;
    NuovaEstensione(0, 72);
    ASSERT_EQ(1, ModificaEstensione(ESTENDI_DESTRA, VecchiaOrigine, VecchioEstremo, 100));
    ControllaModelloValido();
    EXPECT_NEAR(72.0, Profilo().UltimoVertice().x, 1e-9);
    EXPECT_NEAR(42.0, Profilo().UltimoVertice().y, 1e-9);
    // The load from 75 to 90 is outside; the anchor at 45 stays.
    EXPECT_EQ(0, Pendio.NumeroCarichi);
    EXPECT_EQ(1, Pendio.NumeroInterventi);
    for (int i = 0; i < SuperficiRottura.NumeroPolilinee; ++i)
        EXPECT_LE(SuperficiRottura.Superficie(i).UltimoVertice().x, 72.0);
    // The water table is clipped to the extent.
    EXPECT_LE(Pendio.Falde[FALDA_FREATICA].UltimoVertice().x, 72.0 + 1e-9);
}

TEST(ModificaEstensione, LaSommitaSaleSopraIlProfilo) {
    ProgettoEsempio progetto;
    NuovaEstensione(0, 110, 43);
    ASSERT_EQ(1, ModificaEstensione(ESTENDI_DESTRA, VecchiaOrigine, VecchioEstremo, 100));
    EXPECT_DOUBLE_EQ(44.0, Estensione.Estremo.y);
    EXPECT_DOUBLE_EQ(44.0, Estensione.Altezza);
    EXPECT_DOUBLE_EQ(110.0, Estensione.Larghezza);
    EXPECT_EQ(PuntoR(110, 44), Pendio.Vertice2);
    // The corner points of the model follow the top.
    EXPECT_EQ(PuntoR(110, 44), *Pendio.Punti.Punto(2));
    EXPECT_EQ(PuntoR(0, 44), *Pendio.Punti.Punto(3));
    ControllaModelloValido();
}

TEST(ModificaEstensione, EstendiASinistraECentrato) {
    struct Caso {
        int modo;
        double x0, x1;
    };
    for (const Caso& c : {Caso{ESTENDI_SINISTRA, -20, 100}, Caso{ESTENDI_CENTRATO, -10, 110}}) {
        ProgettoEsempio progetto;
        const std::vector<int> terreni = {Pendio.Strati[0].IndiceTerreno, Pendio.Strati[1].IndiceTerreno};
        const cPolilinea superficie = SuperficiRottura.Superficie(0);
        NuovaEstensione(c.x0, c.x1);
        ASSERT_EQ(1, ModificaEstensione(c.modo, VecchiaOrigine, VecchioEstremo, 100)) << c.modo;
        ControllaModelloValido();
        EXPECT_EQ(PuntoR(c.x0, 20), Profilo().Vertice(0)) << c.modo;
        EXPECT_NEAR(c.x1, Profilo().UltimoVertice().x, 1e-9) << c.modo;
        // The boundary went on along its first side to the new left edge.
        EXPECT_NEAR(10.0 + c.x0 * 0.1, Pendio.Superfici[1].Polilinea.QuotaIn(c.x0), 1e-6) << c.modo;
        // Stratum i takes the soil of old stratum i.
        EXPECT_EQ(terreni[0], Pendio.Strati[0].IndiceTerreno);
        EXPECT_EQ(terreni[1], Pendio.Strati[1].IndiceTerreno);
        EXPECT_EQ(0, TerrenoIn(PuntoR(c.x0 + 1, 5)));
        // The failure surfaces stay as they were.
        ASSERT_EQ(2, SuperficiRottura.NumeroPolilinee);
        ASSERT_EQ(superficie.NumeroVertici(), SuperficiRottura.Superficie(0).NumeroVertici());
        for (int j = 0; j < superficie.NumeroVertici(); ++j)
            EXPECT_EQ(superficie.Vertice(j), SuperficiRottura.Superficie(0).Vertice(j));
        EXPECT_EQ(1, Pendio.NumeroCarichi);
    }
}

TEST(ModificaEstensione, EstendiUniforme) {
    ProgettoEsempio progetto;
    // The example of an intervention at (40, 12) and a load from 20 to 30.
    Pendio.AggiungiIntervento(0, new cTirante(PuntoR(40, 12)));
    RecordCarico carico;
    InizializzaCarico(&carico);
    carico.XInizio = 20;
    carico.XFine = 30;
    carico.Quota = 20;
    Pendio.AggiungiCarico(carico);
    const std::vector<int> terreni = {Pendio.Strati[0].IndiceTerreno, Pendio.Strati[1].IndiceTerreno};

    NuovaEstensione(0, 150);
    ASSERT_EQ(1, ModificaEstensione(ESTENDI_UNIFORME, VecchiaOrigine, VecchioEstremo, 100));
    ControllaModelloValido();
    // Abscissas times 1.5, ordinates kept.
    const std::vector<PuntoR> profilo = {{0, 20}, {45, 20}, {90, 40}, {105, 40}, {105, 42}, {150, 42}};
    ASSERT_EQ(static_cast<int>(profilo.size()), Profilo().NumeroVertici());
    for (size_t i = 0; i < profilo.size(); ++i) EXPECT_EQ(profilo[i], Profilo().Vertice(static_cast<int>(i)));
    ASSERT_EQ(2, Pendio.NumeroInterventi);
    EXPECT_EQ(PuntoR(60, 12), Pendio.Interventi[0]->Posizione);
    EXPECT_EQ(PuntoR(67.5, 30), Pendio.Interventi[1]->Posizione);
    ASSERT_EQ(2, Pendio.NumeroCarichi);
    const RecordCarico& c = Pendio.Carichi[1];
    EXPECT_DOUBLE_EQ(30.0, c.XInizio);
    EXPECT_DOUBLE_EQ(45.0, c.XFine);
    EXPECT_DOUBLE_EQ(20.0, c.Quota);
    EXPECT_DOUBLE_EQ(112.5, Pendio.Carichi[0].XInizio);
    EXPECT_EQ(PuntoR(75, 18), Pendio.Falde[FALDA_FREATICA].Vertice(1));
    EXPECT_EQ(PuntoR(150, 30), Pendio.Falde[FALDA_FREATICA].UltimoVertice());
    ASSERT_EQ(2, SuperficiRottura.NumeroPolilinee);
    EXPECT_EQ(PuntoR(37.5, 9), SuperficiRottura.Superficie(0).Vertice(1));
    EXPECT_EQ(terreni[0], Pendio.Strati[0].IndiceTerreno);
    EXPECT_EQ(terreni[1], Pendio.Strati[1].IndiceTerreno);
}

TEST(ModificaEstensione, EstendiUniformeRispettaLOrigine) {
    ProgettoEsempio progetto;
    // The same project on an extent whose origin is at x = 10.
    const PuntoR v(10, 0);
    cPendio spostato(Pendio);
    spostato.Trasla(v);
    spostato.Vertice1 += v;
    spostato.Vertice2 += v;
    for (int i = 0; i < 4; ++i) *spostato.Punti.Punto(i) += v;
    AssegnaPendio(Pendio, spostato);
    Pendio.AggiungiIntervento(0, new cTirante(PuntoR(50, 12)));
    SuperficiRottura.Trasla(v);

    NuovaEstensione(10, 160);
    ASSERT_EQ(1, ModificaEstensione(ESTENDI_UNIFORME, PuntoR(10, 0), PuntoR(110, 50), 100));
    ControllaModelloValido();
    // 40 m from the origin become 60 m from it.
    EXPECT_EQ(PuntoR(70, 12), Pendio.Interventi[0]->Posizione);
    EXPECT_EQ(PuntoR(10, 20), Profilo().Vertice(0));
    EXPECT_EQ(PuntoR(160, 42), Profilo().UltimoVertice());
    EXPECT_EQ(PuntoR(28, 20), SuperficiRottura.Superficie(0).Vertice(0));
}

TEST(ModificaEstensione, RicostruzioneFallitaRipristinaIlModello) {
    ProgettoEsempio progetto;
    const cPendio prima(Pendio);
    const int punti = Pendio.Punti.count;
    // An extent that leaves the whole ground profile above its top: no
    // soil body can be built there.
    NuovaEstensione(-20, 100, 15);
    RegistroMessaggi registro;
    EXPECT_EQ(0, ModificaEstensione(ESTENDI_SINISTRA, VecchiaOrigine, VecchioEstremo, 100));
    EXPECT_EQ(1u, registro.Numero());
    EXPECT_EQ(VecchiaOrigine, Estensione.Origine);
    EXPECT_EQ(VecchioEstremo, Estensione.Estremo);
    EXPECT_DOUBLE_EQ(100.0, Estensione.Larghezza);
    EXPECT_DOUBLE_EQ(50.0, Estensione.Altezza);
    EXPECT_EQ(prima.NumeroSuperfici, Pendio.NumeroSuperfici);
    EXPECT_EQ(prima.NumeroStrati, Pendio.NumeroStrati);
    EXPECT_EQ(punti, Pendio.Punti.count);
    EXPECT_EQ(prima.Vertice2, Pendio.Vertice2);
    EXPECT_EQ(2, SuperficiRottura.NumeroPolilinee);
    EXPECT_EQ(1, Pendio.NumeroInterventi);

    // A mode that does not exist changes nothing.
    NuovaEstensione(0, 120);
    EXPECT_EQ(0, ModificaEstensione(4, VecchiaOrigine, VecchioEstremo, 100));
    EXPECT_EQ(prima.NumeroSuperfici, Pendio.NumeroSuperfici);
}
