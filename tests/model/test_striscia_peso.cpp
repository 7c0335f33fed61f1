// Slices weighed on the shared project and on small models built here:
// weights from the strata and the water table, pore pressures (hydrostatic
// and under steady flow), free water standing above the top, surface loads
// and the seismic force, each against a hand computation.
//
// Shared project (see ProgettoEsempio.h): soil 0 below the boundary
// (0, 10)-(50, 15)-(100, 25), 1900 / 2000 kg/m³; soil 1 above it, 1800 /
// 1950 kg/m³; water table (0, 14)-(50, 18)-(100, 30).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "AiutiTest.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "U_carico.h"
#include "U_cerchiorott.h"
#include "U_pendio.h"
#include "U_striscia.h"
#include "Ze_utility.h"

namespace {

void AttendiRelativo(double atteso, double valore, const char* cosa) {
    EXPECT_NEAR(atteso, valore, 1e-6 * std::fabs(atteso) + 1e-9) << cosa;
}

void AttendiPunto(PuntoR atteso, PuntoR p, const char* cosa) {
    AttendiRelativo(atteso.x, p.x, cosa);
    AttendiRelativo(atteso.y, p.y, cosa);
}

// The globals the weighing reads, restored after each test.
struct StatoGlobale {
    RecordOpzioniAnalisi analisi = OpzioniAnalisi;
    RecordCoefficientiParziali statici = CoefficientiParzialiStatici;
    RecordCoefficientiParziali sismici = CoefficientiParzialiSismici;
    int normativa = ContatoriLavoro.Normativa;
    int acqua = PresenzaFalda;
    int errori = ErroriAnalisi;
    int sismica = AnalisiSismica;
    ~StatoGlobale() {
        OpzioniAnalisi = analisi;
        CoefficientiParzialiStatici = statici;
        CoefficientiParzialiSismici = sismici;
        ContatoriLavoro.Normativa = normativa;
        PresenzaFalda = acqua;
        ErroriAnalisi = errori;
        AnalisiSismica = sismica;
    }
};

// One stratum of soil 0 under flat ground at 20.
void ModelloUnoStrato() { Modello({{0, 20}, {100, 20}}, {{{{0, 0}, {100, 0}, {100, 20}, {0, 20}}, 0}}); }

const cPolilinea BaseA10 = Polilinea({{0, 10}, {100, 10}});

}  // namespace

TEST(StrisciaPeso, DueStratiSottoLaFalda) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    Pendio.ClassificaStratiFalda(1);
    ASSERT_EQ(1, Pendio.Strati[0].PosizioneFalda);  // wholly under the water table
    ASSERT_EQ(2, Pendio.Strati[1].PosizioneFalda);  // crossed by it
    PresenzaFalda = 1;
    ErroriAnalisi = 0;
    CerchioCritico superficie;
    superficie.inFalda = 1;

    // Between x = 25 and 30: base (25, 9)-(30, 9.25), top at 20, boundary at
    // 12.5 and 13, water at 16 and 16.4. The lower part (area 18.125) is
    // saturated; the upper one (36.25) is saturated up to the water (17.25)
    // and dry above it (19).
    cStriscia s = CreaStrisciaEsempio(progetto.SuperficieStrati, 25, 30);
    s.Superficie = &superficie;
    PuntoR centro;
    const double area = s.cPoligono::Area(&centro);
    EXPECT_DOUBLE_EQ(54.375, s.CalcolaPeso(0, 3));
    AttendiRelativo(54.375, s.Area, "area");
    AttendiRelativo(18.125 * 2000 + 19 * 1800 + 17.25 * 1950, s.Peso, "peso");
    AttendiPunto(centro, s.Baricentro, "baricentro");
    AttendiRelativo(16.0, s.FaldaSinistra, "falda sinistra");
    AttendiRelativo(16.4, s.FaldaDestra, "falda destra");
    // Pore pressure at the middle of the base (27.5, 9.125): water at 16.2,
    // the whole base in a permeable stratum.
    AttendiRelativo((16.2 - 9.125) * 1000, s.PressioneNeutra, "pressione neutra");
    // The base lies wholly in soil 0.
    AttendiRelativo(0.1 * 10000, s.Coesione, "coesione");
    AttendiRelativo(32 * std::numbers::pi / 180, s.Attrito, "attrito");
    EXPECT_EQ(0, s.BaseInRoccia);
    EXPECT_EQ(PuntoR(0, 0), s.ForzaEsterna);
    EXPECT_EQ(0, superficie.stato[OpzioniAnalisi.MetodoCorrente]);
    EXPECT_EQ(0, ErroriAnalisi);
    EXPECT_NEAR(area, s.Area, 1e-9);

    // Steady flow along the water table (rising 0.4 over 5 m): cos² of its
    // inclination.
    OpzioniAnalisi.RegimeFalda = 1;
    s.CalcolaPeso();
    AttendiRelativo((16.2 - 9.125) * 1000 / (1 + 0.08 * 0.08), s.PressioneNeutra, "moto stazionario");
    OpzioniAnalisi.RegimeFalda = 0;

    // Total stresses in soils: no pore pressure, the total parameters.
    OpzioniAnalisi.TipoAnalisiTerreni = 1;
    s.CalcolaPeso();
    EXPECT_EQ(0.0, s.PressioneNeutra);
    AttendiRelativo(0.2 * 10000, s.Coesione, "coesione totale");
    EXPECT_EQ(0.0, s.Attrito);
    OpzioniAnalisi.TipoAnalisiTerreni = 0;

    // Without the water the strata weigh dry.
    superficie.inFalda = 0;
    s.CalcolaPeso();
    AttendiRelativo(18.125 * 1900 + 36.25 * 1800, s.Peso, "asciutto");
    EXPECT_EQ(0.0, s.PressioneNeutra);
    EXPECT_EQ(-1e20, s.FaldaSinistra);
}

TEST(StrisciaPeso, UnoStratoEFalda) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    ModelloUnoStrato();
    CerchioCritico superficie;
    superficie.inFalda = 1;

    // A slice 5 wide, from 10 to 20, area 50; soil 0: 1900 / 2000.
    struct Caso {
        double falda;
        bool impermeabile;
        double peso, pressione, acqua;  // acqua: vertical free-water force
        PuntoR baricentro;
    } casi[] = {
        {5, false, 50 * 1900, 0, 0, {42.5, 15}},                     // wholly above the water
        {15, false, 25 * 1900 + 25 * 2000, 5000, 0,                  // crossed at mid-height
         {42.5, (17.5 * 25 * 1900 + 12.5 * 25 * 2000) / (25 * 1900 + 25 * 2000)}},
        {25, false, 50 * 2000, 15000, 25000, {42.5, 15}},            // under 5 m of free water
        {25, true, 50 * 1900, 0, 25000, {42.5, 15}},                 // impermeable: dry, no pressure
    };
    for (const Caso& c : casi) {
        Pendio.Falde[FALDA_FREATICA] = Polilinea({{0, c.falda}, {100, c.falda}});
        Pendio.Strati[0].Caratteristiche = c.impermeabile ? STRATO_IMPERMEABILE : 0;
        cStriscia s = CreaStrisciaEsempio(BaseA10, 40, 45);
        s.Superficie = &superficie;
        EXPECT_DOUBLE_EQ(50.0, s.CalcolaPeso());
        AttendiRelativo(c.peso, s.Peso, "peso");
        AttendiRelativo(c.pressione, s.PressioneNeutra, "pressione");
        AttendiPunto(c.baricentro, s.Baricentro, "baricentro");
        AttendiPunto({0, c.acqua}, s.ForzaAcqua, "acqua");
        AttendiPunto(s.ForzaAcqua, s.ForzaEsterna, "forza esterna");
        if (c.acqua > 0) AttendiPunto({42.5, 20}, s.PuntoForzaEsterna, "punto");
        // One stratum: the sides take the base's strength.
        AttendiRelativo(1000, s.Coesione, "coesione");
        EXPECT_EQ(s.Coesione, s.CoesioneSinistra);
        EXPECT_EQ(s.Attrito, s.AttritoDestro);
        EXPECT_EQ(50.0, s.Area);
    }

    // Steady flow: a water table falling 1 m over a slice 1 m wide (45
    // degrees) halves the hydrostatic pressure.
    Pendio.Strati[0].Caratteristiche = 0;
    Pendio.Falde[FALDA_FREATICA] = Polilinea({{0, 56}, {100, -44}});
    cStriscia s = CreaStrisciaEsempio(BaseA10, 40, 41);
    s.Superficie = &superficie;
    s.CalcolaPeso();
    AttendiRelativo(5500, s.PressioneNeutra, "idrostatica");
    OpzioniAnalisi.RegimeFalda = 1;
    s.CalcolaPeso();
    AttendiRelativo(2750, s.PressioneNeutra, "moto stazionario");

    // A piezometric line of its own gives the pressure.
    OpzioniAnalisi.RegimeFalda = 0;
    Pendio.Falde[FALDA_PIEZOMETRICA] = Polilinea({{0, 18}, {100, 18}});
    s.CalcolaPeso();
    AttendiRelativo(8000, s.PressioneNeutra, "piezometrica");
}

TEST(StrisciaPeso, AcquaLiberaSulPendio) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    Pendio.Falde[FALDA_FREATICA] = Polilinea({{0, 22}, {100, 22}});
    CerchioCritico superficie;
    superficie.inFalda = 1;

    // On the flat ground at 20, 2 m of water over 5 m.
    cStriscia piana = CreaStrisciaEsempio(progetto.SuperficieStrati, 20, 25);
    piana.Superficie = &superficie;
    piana.CalcolaPeso();
    AttendiPunto({0, 10000}, piana.ForzaAcqua, "piana");
    AttendiPunto({22.5, 20}, piana.PuntoForzaAcqua, "punto piana");

    // The slope face rises 2 over 3 from (30, 20) and leaves the water at
    // x = 33: the water pushes 1/2 γ h² = 2000 to the right and weighs
    // 3000 (its triangle of 3 m²), at the abscissa of the triangle's
    // centroid on the slope.
    cStriscia s = CreaStrisciaEsempio(progetto.SuperficieStrati, 30, 35);
    s.Superficie = &superficie;
    s.CalcolaPeso();
    AttendiPunto({2000, 3000}, s.ForzaAcqua, "forza");
    AttendiPunto({31, 20 + 2.0 / 3}, s.PuntoForzaAcqua, "punto");
    AttendiPunto(s.ForzaAcqua, s.ForzaEsterna, "forza esterna");
    AttendiPunto(s.PuntoForzaAcqua, s.PuntoForzaEsterna, "punto esterno");
    AttendiRelativo((22 - 9.375) * 1000, s.PressioneNeutra, "pressione");

    // The seismic mass is the weight and the loads without the free water.
    s.VettoreForza(0.1, -0.05);
    AttendiPunto({0.1 * s.Peso, -0.05 * s.Peso}, s.ForzaSismica, "sisma");
}

TEST(StrisciaPeso, ParteImmersa) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    // The slice (40..45, 10..20) only provides the water chord's ends; the
    // parts below are pentagons with a vertex on the left side at y = 15 or
    // 12, in soil 0 (1900 / 2000), area 50.
    cStriscia s;
    for (PuntoR p : {PuntoR(40, 20), PuntoR(40, 10), PuntoR(45, 10), PuntoR(45, 20)}) s.AccodaVertice(p);
    const PuntoR pentagono[] = {{40, 10}, {45, 10}, {45, 20}, {40, 20}, {40, 12}};
    const cPoligono parte(pentagono, 5);
    PuntoR c(42.5, 15);

    // Water at 15: the lower half is submerged, although the first and the
    // last vertex of the part both lie under the water.
    s.FaldaSinistra = s.FaldaDestra = 15;
    AttendiRelativo(25 * 1900 + 25 * 2000, s.PesoParteImmersa(parte, 0, 50, &c), "meta");
    AttendiRelativo((17.5 * 25 * 1900 + 12.5 * 25 * 2000) / (25 * 1900 + 25 * 2000), c.y, "baricentro");

    // A sloping water table (16 at the left side, 6 at the right) under
    // which only the first and the last vertex lie: the submerged triangle
    // (40, 10), (43, 10), (40, 16) of 9 m².
    s.FaldaSinistra = 16;
    s.FaldaDestra = 6;
    const PuntoR altro[] = {{40, 10}, {45, 10}, {45, 20}, {40, 20}, {40, 15}};
    c = PuntoR(42.5, 15);
    AttendiRelativo(41 * 1900 + 9 * 2000, s.PesoParteImmersa(cPoligono(altro, 5), 0, 50, &c), "triangolo");

    // A part wholly above the water weighs dry; wholly under it, saturated.
    s.FaldaSinistra = s.FaldaDestra = 8;
    c = PuntoR(42.5, 15);
    AttendiRelativo(50 * 1900, s.PesoParteImmersa(parte, 0, 50, &c), "asciutta");
    EXPECT_EQ(PuntoR(42.5, 15), c);
    s.FaldaSinistra = s.FaldaDestra = 20;
    AttendiRelativo(50 * 2000, s.PesoParteImmersa(parte, 0, 50, &c), "sommersa");
}

TEST(StrisciaPeso, ParteImmersaDiPochiVerticiComeIlPercorsoGenerale) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    // Parts of a few vertices take a short way; the same outline with every
    // side cut in three (too many vertices for it) takes the general walk:
    // both must weigh alike, centroid included, whatever the water chord
    // does (crossing, through a vertex, a millimetre from the top, missing).
    cStriscia s;
    for (PuntoR p : {PuntoR(40, 20), PuntoR(40, 9), PuntoR(45, 9), PuntoR(45, 20)}) s.AccodaVertice(p);
    const std::vector<std::vector<PuntoR>> parti = {
        {{40, 10}, {45, 10}, {45, 20}, {40, 20}, {40, 12}},
        {{40, 11}, {42, 10}, {45, 12}, {45, 18}, {43, 19.5}, {40, 17}},
        {{40, 10}, {45, 14}, {40, 18}},
        {{40, 9}, {45, 11}, {45, 19}, {40, 17}},
    };
    const PuntoR falde[] = {{15, 15}, {16, 6}, {10, 20}, {17, 11}, {12, 12}, {19.5, 19.5}, {14, 18},
                            {20.0004, 20.0004}, {19.9996, 19.9996}, {8, 8}, {25, 25}};
    auto uguali = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a)); };
    int casi = 0;
    for (const std::vector<PuntoR>& v : parti) {
        std::vector<PuntoR> fitta;
        for (size_t i = 0; i < v.size(); ++i) {
            const PuntoR a = v[i], b = v[(i + 1) % v.size()];
            for (int k = 0; k < 3; ++k) fitta.push_back(a + (b - a) * (k / 3.0));
        }
        PuntoR centro;
        const double area = CalcolaAreaPoligono(v.data(), static_cast<int>(v.size()), &centro);
        for (PuntoR f : falde) {
            s.FaldaSinistra = f.x;
            s.FaldaDestra = f.y;
            PuntoR c1 = centro, c2 = centro;
            const double w1 = s.PesoParteImmersa(v.data(), static_cast<int>(v.size()), 0, area, &c1);
            const double w2 = s.PesoParteImmersa(fitta.data(), static_cast<int>(fitta.size()), 0, area, &c2);
            EXPECT_TRUE(uguali(w2, w1)) << casi << ": " << w1 << " " << w2;
            EXPECT_TRUE(uguali(c2.x, c1.x) && uguali(c2.y, c1.y)) << casi;
            EXPECT_GE(w1, area * 1900 - 1e-6);
            EXPECT_LE(w1, area * 2000 + 1e-6);
            ++casi;
        }
    }
    // The first part, a millimetre under the chord's top and 0.4 mm over it:
    // both count as submerged, to the millimetre.
    const PuntoR pentagono[] = {{40, 10}, {45, 10}, {45, 20}, {40, 20}, {40, 12}};
    for (double f : {20.0004, 19.9996}) {
        s.FaldaSinistra = s.FaldaDestra = f;
        PuntoR c(42.5, 15);
        AttendiRelativo(50 * 2000, s.PesoParteImmersa(pentagono, 5, 0, 50, &c), "millimetro");
    }
}

TEST(StrisciaPeso, AreeIncoerenti) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    CerchioCritico superficie;
    const int metodo = OpzioniAnalisi.MetodoCorrente;

    // A slice whose top stands 5 m above the ground: its parts in the strata
    // miss a quarter of its area.
    ErroriAnalisi = 0;
    cStriscia alta;
    for (PuntoR p : {PuntoR(25, 25), PuntoR(25, 9), PuntoR(30, 9.25), PuntoR(30, 25)}) alta.AccodaVertice(p);
    alta.CalcolaBase();
    alta.Superficie = &superficie;
    alta.CalcolaPeso();
    EXPECT_EQ(101, superficie.stato[metodo]);
    EXPECT_EQ(1, ErroriAnalisi);

    // A base dipping 1 mm below the bottom of the strata over 10 m: the area
    // is there to 0.1 %, but the base lies in no stratum.
    superficie.stato[metodo] = 0;
    ErroriAnalisi = 0;
    cStriscia bassa;
    const double y40 = Pendio.QuotaSuperficie(0, 40), y50 = Pendio.QuotaSuperficie(0, 50);
    for (PuntoR p : {PuntoR(40, y40), PuntoR(40, 0), PuntoR(50, -0.001), PuntoR(50, y50)}) bassa.AccodaVertice(p);
    bassa.CalcolaBase();
    bassa.Superficie = &superficie;
    bassa.CalcolaPeso();
    EXPECT_EQ(105, superficie.stato[metodo]);
    EXPECT_EQ(1, ErroriAnalisi);
}

TEST(StrisciaPeso, Carichi) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    // Beside the shared distributed load (2000 from 75 to 90, permanent) a
    // concentrated load of (1000, 5000) at x = 75 and a horizontal load of
    // 500 from 72 to 78 on the flat crest.
    RecordCarico concentrato;
    InizializzaCarico(&concentrato);
    concentrato.Tipo = CARICO_CONCENTRATO;
    concentrato.XInizio = concentrato.XFine = 75;
    concentrato.QxInizio = 1000;
    concentrato.QyInizio = 5000;
    AggiornaQuotaCarico(&concentrato);
    Pendio.AggiungiCarico(concentrato);
    RecordCarico orizzontale;
    InizializzaCarico(&orizzontale);
    orizzontale.XInizio = 72;
    orizzontale.XFine = 78;
    orizzontale.QxInizio = orizzontale.QxFine = 500;
    orizzontale.QyInizio = orizzontale.QyFine = 0;
    AggiornaQuotaCarico(&orizzontale);
    Pendio.AggiungiCarico(orizzontale);

    // The load at the left side belongs to the slice; the ground is flat, so
    // the horizontal distributed load adds nothing.
    cStriscia s = CreaStrisciaEsempio(progetto.SuperficieTirante, 75, 80);
    s.CalcolaCarichi();
    AttendiPunto({1000, 10000 + 5000}, s.ForzaEsterna, "forza");
    AttendiPunto({(10000 * 77.5 + 5000 * 75) / 15000, 42}, s.PuntoForzaEsterna, "punto");

    // At the right side it belongs to the next slice, and the distributed
    // load only touches this one.
    cStriscia prima = CreaStrisciaEsempio(progetto.SuperficieTirante, 70, 75);
    prima.CalcolaCarichi();
    EXPECT_EQ(PuntoR(0, 0), prima.ForzaEsterna);

    // Switched off by the options.
    OpzioniAnalisi.CarichiConcentratiAttivi = 0;
    OpzioniAnalisi.CarichiDistribuitiAttivi = 0;
    cStriscia spenta = CreaStrisciaEsempio(progetto.SuperficieTirante, 75, 80);
    spenta.CalcolaCarichi();
    EXPECT_EQ(PuntoR(0, 0), spenta.ForzaEsterna);
    OpzioniAnalisi.CarichiConcentratiAttivi = 1;
    OpzioniAnalisi.CarichiDistribuitiAttivi = 1;

    // A slice with free water already on it: the point of application is
    // the resultant of both.
    cStriscia acqua = CreaStrisciaEsempio(progetto.SuperficieTirante, 80, 85);
    acqua.ForzaEsterna = PuntoR(0, 3000);
    acqua.PuntoForzaEsterna = PuntoR(81, 42);
    acqua.CalcolaCarichi();
    AttendiPunto({0, 3000 + 10000}, acqua.ForzaEsterna, "con acqua");
    AttendiRelativo((3000 * 81 + 10000 * 82.5) / 13000, acqua.PuntoForzaEsterna.x, "punto con acqua");
}

TEST(StrisciaPeso, CarichiFattorizzati) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    // The shared load made variable (2000 from 75 to 90, combination
    // coefficient 0.3) and a trapezoidal one (1000 at 70, 1000.2 at 80).
    Pendio.Carichi[0].Durata = CARICO_VARIABILE;
    Pendio.Carichi[0].CoeffCombinazioneSismica = 0.3;
    RecordCarico trapezio;
    InizializzaCarico(&trapezio);
    trapezio.XInizio = 70;
    trapezio.XFine = 80;
    trapezio.QyInizio = 1000;
    trapezio.QyFine = 1000.2;
    AggiornaQuotaCarico(&trapezio);
    Pendio.AggiungiCarico(trapezio);
    CoefficientiParzialiStatici[CP_GAMMA_G_SFAVOREVOLE] = 1.1;
    CoefficientiParzialiStatici[CP_GAMMA_Q_SFAVOREVOLE] = 1.3;
    CoefficientiParzialiSismici[CP_GAMMA_G_SFAVOREVOLE] = 1.05;
    CoefficientiParzialiSismici[CP_GAMMA_Q_SFAVOREVOLE] = 1.5;

    // Over 75..80 the trapezoid carries the mean of 1000.1 and 1000.2.
    const double variabile = 2000 * 5, permanente = (1000.1 + 1000.2) / 2 * 5;
    struct Caso {
        int normativa, caso, sisma;
        double gG, gQ;
    } casi[] = {
        {2, 0, 0, 1, 1},            // natural slope: characteristic loads
        {0, 1, 1, 1, 0.3},          // older design code: only the combination
        {2, 1, 0, 1.1, 1.3},        // excavation front, static set
        {1, 1, 1, 1.05, 1.5 * 0.3},  // seismic set, variable load combined
    };
    CerchioCritico superficie;
    for (const Caso& c : casi) {
        ContatoriLavoro.Normativa = c.normativa;
        superficie.caso = c.caso;
        superficie.sisma = c.sisma;
        cStriscia s = CreaStrisciaEsempio(progetto.SuperficieTirante, 75, 80);
        s.Superficie = &superficie;
        s.CalcolaCarichi();
        // A trapezoid whose factored ends differ by less than 0.1 counts
        // as uniform at its first value.
        const double trapezioFattorizzato = std::fabs(0.2 * c.gG) < 0.1 ? 1000 * c.gG * 5 : permanente * c.gG;
        AttendiRelativo(variabile * c.gQ + trapezioFattorizzato, s.ForzaEsterna.y, "verticale");
    }
}

TEST(StrisciaPeso, SuperficieIntera) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    Pendio.ClassificaStratiFalda(1);
    PresenzaFalda = 1;
    ErroriAnalisi = 0;
    CerchioCritico superficie;
    superficie.inFalda = 1;
    // The surface from (12, 20) to x = 68 in slices of at most 2 m, cut
    // at every vertex of the surface and of the ground, across
    // both strata, the water table and the toe of the slope face: the slices
    // add up to the region between the surface and the ground, and none is
    // found inconsistent. (The vertical step of the crest at x = 70 is left
    // out: a slice whose side stands on it would need a fifth corner.)
    const PuntoR regione[] = {{12, 20}, {30, 20}, {60, 40}, {68, 40}, {68, 26}, {65, 22}, {45, 10}, {25, 9}};
    const double attesa = std::fabs(cPoligono(regione, 8).Area());
    double area = 0, somma = 0;
    std::vector<double> lati;
    for (int x = 12; x <= 68; x += 2) {
        if (x == 26 || x == 46 || x == 66) lati.push_back(x - 1);  // surface vertices at 25, 45, 65
        lati.push_back(x);
    }
    for (size_t i = 0; i + 1 < lati.size(); ++i) {
        cStriscia s = CreaStrisciaEsempio(progetto.SuperficieStrati, lati[i], lati[i + 1]);
        s.Superficie = &superficie;
        area += s.CalcolaPeso(0, static_cast<int>(i));
        somma += s.Area;
        EXPECT_GT(s.Peso, 0.0) << i;
    }
    AttendiRelativo(attesa, area, "area");
    AttendiRelativo(attesa, somma, "somma delle parti");
    for (int m = 0; m < CerchioCritico::NumeroMetodi; ++m) EXPECT_EQ(0, superficie.stato[m]);
    EXPECT_EQ(0, ErroriAnalisi);
}
