// The slicing of analysed surfaces: boundaries at the vertices, the corners
// of the slices, the weight of the sliding mass against hand values, the
// edge cases of the slice setting, rigid strata, generic surfaces, the
// workspace reused from surface to surface, the end-face water thrusts and
// the seismic coefficients of a surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "AiutiTest.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "U_cerchio.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
#include "U_errori.h"
#include "U_gradone.h"
#include "U_hoekbarton.h"
#include "U_pendio.h"
#include "U_strisce.h"
#include "U_trasformasuperfici.h"
#include "Ze_metodi.h"
#include "Ze_utility.h"

namespace {

// The globals the slicing reads or writes, restored after each test.
struct StatoGlobale {
    RecordOpzioniAnalisi analisi = OpzioniAnalisi;
    RecordCoefficientiSismici sismici = CoefficientiSismici;
    int normativa = ContatoriLavoro.Normativa;
    int acqua = PresenzaFalda;
    int errori = ErroriAnalisi;
    StatoGlobale() {
        ProfiloLavoro.Svuota();
        PulisciErrori();
        ErroriAnalisi = 0;
    }
    ~StatoGlobale() {
        OpzioniAnalisi = analisi;
        CoefficientiSismici = sismici;
        ContatoriLavoro.Normativa = normativa;
        PresenzaFalda = acqua;
        ErroriAnalisi = errori;
        ProfiloLavoro.Svuota();
        LiberaStrisce();
        PulisciErrori();
    }
};

// The working profile as the analysis run prepares it.
void PreparaProfilo() {
    ProfiloLavoro = Pendio.Superfici[0].Polilinea;
    ProfiloLavoro.EliminaAllineati(1e-10);
    Pendio.AggiungiPiediInterventi(ProfiloLavoro);
}

// Flat ground at 20 over one stratum of soil 0, no water.
void PianoUnoStrato() {
    Modello({{0, 20}, {100, 20}}, {{{{0, 0}, {100, 0}, {100, 20}, {0, 20}}, 0}});
    PreparaProfilo();
    PresenzaFalda = 0;
}

// The shared project's working profile, its strata classified against the
// water table, the water taking part.
void ProfiloConFalda() {
    PreparaProfilo();
    Pendio.ClassificaStratiFalda(1);
    PresenzaFalda = 1;
}

// A fixed number of slices.
void NumeroStrisce(int n) {
    OpzioniAnalisi.StrisceANumero = 1;
    OpzioniAnalisi.NumeroStrisce = n;
}

// A circle whose ends are where it crosses the ground profile.
CerchioCritico CerchioSulProfilo(PuntoR centro, double raggio) {
    CerchioCritico c;
    c.tipo = 0;
    c.centro = centro;
    c.raggio = raggio;
    const LPointR estremi = Pendio.Superfici[0].IntersezioniCerchio(Cerchio(centro, raggio), 0);
    const double x0 = estremi.MinimoX(0), x1 = estremi.MassimoX(0);
    c.estremoIniziale = PuntoR(x0, Pendio.QuotaSuperficie(0, x0));
    c.estremoFinale = PuntoR(x1, Pendio.QuotaSuperficie(0, x1));
    return c;
}

CerchioCritico Generica(const cPolilinea& l) {
    CerchioCritico c;
    c.tipo = 1;
    c.polilinea = l;
    c.estremoIniziale = l.Vertice(0);
    c.estremoFinale = l.UltimoVertice();
    return c;
}

// The surface marked as reaching the water table.
CerchioCritico InFalda(CerchioCritico c) {
    c.inFalda = 1;
    return c;
}

// The left abscissae of the current slices and the right one of the last.
std::vector<double> Confini() {
    std::vector<double> x;
    for (int i = 0; i < NumeroStrisceCorrenti; ++i) x.push_back(StrisceCorrenti[i].SpigoloInferioreSinistro().x);
    if (NumeroStrisceCorrenti > 0) x.push_back(StrisceCorrenti[NumeroStrisceCorrenti - 1].SpigoloInferioreDestro().x);
    return x;
}

bool HaConfine(const std::vector<double>& x, double v) {
    return std::any_of(x.begin(), x.end(), [v](double c) { return std::fabs(c - v) < 1e-9; });
}

// The slices are contiguous, their tops on the working profile and their
// bases on the surface; the record's sums are those of the slices.
void VerificaStrisce(const CerchioCritico& rec) {
    ASSERT_GT(NumeroStrisceCorrenti, 0);
    EXPECT_EQ(rec.numeroStrisce, NumeroStrisceCorrenti);
    double area = 0.0, peso = 0.0;
    for (int i = 0; i < NumeroStrisceCorrenti; ++i) {
        const cStriscia& s = StrisceCorrenti[i];
        EXPECT_EQ(&rec, s.Superficie);
        area += s.cPoligono::Area();
        peso += s.Peso;
        const PuntoR sd = s.SpigoloSuperioreDestro(), id = s.SpigoloInferioreDestro();
        double y = 0.0;
        PuntoPolilineaAscissa(&ProfiloLavoro, sd.x, &y);
        EXPECT_NEAR(y, sd.y, 1e-9) << "slice " << i;
        EXPECT_NEAR(QuotaSuperficie(rec, id.x), id.y, 1e-9) << "slice " << i;
        if (i + 1 < NumeroStrisceCorrenti) AttesoPunto(StrisceCorrenti[i + 1].SpigoloInferioreSinistro(), id.x, id.y);
    }
    EXPECT_NEAR(rec.area, area, 1e-9 * area);
    EXPECT_NEAR(rec.peso, peso, 1e-9 * peso);
}

// Area between the profile and a surface from end to end: the surface's
// vertices, then the profile's back from the far end.
double AreaMassa(const cPolilinea& superficie, const cPolilinea& profilo) {
    std::vector<PuntoR> p(superficie.Vertici(), superficie.Vertici() + superficie.NumeroVertici());
    const double x0 = superficie.Vertice(0).x, x1 = superficie.UltimoVertice().x;
    for (int i = profilo.NumeroVertici() - 1; i >= 0; --i)
        if (profilo.Vertice(i).x > x0 && profilo.Vertice(i).x < x1) p.push_back(profilo.Vertice(i));
    return std::fabs(CalcolaAreaPoligono(p.data(), static_cast<int>(p.size()), nullptr));
}

}  // namespace

TEST(Strisce, CerchioDelProgettoConConfiniAiVertici) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    ProfiloConFalda();
    NumeroStrisce(20);
    CerchioCritico c = CerchioSulProfilo(PuntoR(45, 55), 42);
    c.inFalda = 1;

    ASSERT_EQ(1, CreaStrisce(c));
    VerificaStrisce(c);
    const std::vector<double> x = Confini();
    AttesoPunto(StrisceCorrenti[0].SpigoloInferioreSinistro(), c.estremoIniziale.x, c.estremoIniziale.y, 1e-9);
    EXPECT_NEAR(c.estremoFinale.x, x.back(), 1e-12);
    // The profile's vertices, the stratum boundary's inner vertex (50, 15),
    // which lies 1.7 above the circle, and the water table's (50, 18).
    for (double v : {30.0, 60.0, 70.0, 50.0}) EXPECT_TRUE(HaConfine(x, v)) << v;
    // No gap wider than the slice width.
    const double w = LarghezzaStrisce(c);
    for (size_t i = 0; i + 1 < x.size(); ++i) EXPECT_LE(x[i + 1] - x[i], w + 1e-9);
    // The vertical step of the profile at 70: the slice on its left ends at
    // 40, the one on its right starts at 42.
    for (int i = 0; i < NumeroStrisceCorrenti; ++i) {
        const cStriscia& s = StrisceCorrenti[i];
        if (std::fabs(s.SpigoloSuperioreDestro().x - 70) < 1e-9) {
            EXPECT_NEAR(40, s.SpigoloSuperioreDestro().y, 1e-9);
        }
        if (std::fabs(s.SpigoloSuperioreSinistro().x - 70) < 1e-9) {
            EXPECT_NEAR(42, s.SpigoloSuperioreSinistro().y, 1e-9);
        }
    }
    // The load of 2000 kg/m from 75 to 90 on the slices under it; the
    // strength of a base wholly in the lower stratum (soil 0).
    for (int i = 0; i < NumeroStrisceCorrenti; ++i) {
        const cStriscia& s = StrisceCorrenti[i];
        const double xl = s.SpigoloInferioreSinistro().x, xr = s.SpigoloInferioreDestro().x;
        const double sotto = std::max(0.0, std::min(xr, 90.0) - std::max(xl, 75.0));
        EXPECT_NEAR(2000 * sotto, s.ForzaEsterna.y, 1e-6) << i;
        if (std::max(s.SpigoloInferioreSinistro().y, s.SpigoloInferioreDestro().y) < 10.0) {
            EXPECT_NEAR(0.1 * 10000, s.Coesione, 1e-9) << i;
            EXPECT_NEAR(32 * std::numbers::pi / 180, s.Attrito, 1e-12) << i;
        }
        EXPECT_EQ(PuntoR(0, 0), s.ForzaSismica);
    }
    // The area of the mass: the polygon of the chords under the profile.
    EXPECT_NEAR(AreaMassa(PolilineaBasiStrisce(c, 1), ProfiloLavoro), c.area, 1e-9 * c.area);
    EXPECT_EQ(0, ErroriAnalisi);
    EXPECT_EQ(0, SuperficieStrisce < 0 ? 0 : 1);  // not a record of the results
}

TEST(Strisce, PesoDellaMassaAStrati) {
    // Flat ground at 20; the boundary (0, 10)-(50, 14)-(100, 10) splits
    // soil 0 (1900, below) from soil 1 (1800, above). The surface
    // (20, 20)-(30, 4)-(70, 4)-(80, 20) crosses the boundary at (25, 12) and
    // (75, 12): below it the polygon (25, 12) (30, 4) (70, 4) (75, 12)
    // (50, 14), area 360 + 50 = 410; the mass is 800.
    ProgettoEsempio progetto;
    StatoGlobale stato;
    Modello({{0, 20}, {100, 20}}, {{{{0, 0}, {100, 0}, {100, 10}, {50, 14}, {0, 10}}, 0},
                                   {{{0, 10}, {50, 14}, {100, 10}, {100, 20}, {0, 20}}, 1}});
    PreparaProfilo();
    PresenzaFalda = 0;
    NumeroStrisce(7);  // 8.57 wide: without its vertex, 50 would lie inside a slice
    CerchioCritico c = Generica(Polilinea({{20, 20}, {30, 4}, {70, 4}, {80, 20}}));

    ASSERT_EQ(1, CreaStrisce(c));
    VerificaStrisce(c);
    EXPECT_TRUE(HaConfine(Confini(), 50.0));
    EXPECT_NEAR(800.0, c.area, 1e-9);
    EXPECT_NEAR(410 * 1900.0 + 390 * 1800.0, c.peso, 1e-6);
    // The first slice, 20 to 25, is the triangle above (25, 12): 20 m² of
    // soil 1, base from (20, 20) to (25, 12).
    const cStriscia& s = StrisceCorrenti[0];
    EXPECT_EQ(3, s.NumeroVertici());
    EXPECT_NEAR(20 * 1800.0, s.Peso, 1e-9);
    EXPECT_NEAR(std::sqrt(89.0), s.LunghezzaBase, 1e-12);
    EXPECT_NEAR(std::atan(-8.0 / 5.0), s.InclinazioneBase, 1e-12);
    EXPECT_NEAR(0.2 * 10000, s.Coesione, 1e-9);
    EXPECT_NEAR(26 * std::numbers::pi / 180, s.Attrito, 1e-12);
}

TEST(Strisce, GenericaDelProgetto) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    ProfiloConFalda();
    OpzioniAnalisi.StrisceANumero = 0;
    OpzioniAnalisi.LarghezzaStrisce = 2.0;
    CerchioCritico c = Generica(progetto.SuperficieStrati);
    c.inFalda = 1;

    ASSERT_EQ(1, CreaStrisce(c));
    VerificaStrisce(c);
    const std::vector<double> x = Confini();
    for (double v : {12.0, 25.0, 30.0, 45.0, 50.0, 60.0, 65.0, 70.0, 80.0}) EXPECT_TRUE(HaConfine(x, v)) << v;
    EXPECT_NEAR(AreaMassa(progetto.SuperficieStrati, ProfiloLavoro), c.area, 1e-9);
    // The end faces are points: no water thrust.
    EXPECT_EQ(0.0, SpintaAcquaValle);
    EXPECT_EQ(0.0, SpintaAcquaMonte);
}

TEST(Strisce, SpiraleDelProgetto) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    PreparaProfilo();
    NumeroStrisce(25);
    // r = A^theta about (40, 50), 20 straight below the pole: it enters the
    // slope face near (42.8, 28.5) and comes out on the crest near 88.2.
    CerchioCritico c;
    c.tipo = 3;
    c.centro = PuntoR(40, 50);
    c.raggio = std::pow(20.0, 1.0 / (1.5 * std::numbers::pi));
    const double pi = std::numbers::pi;
    auto punto = [&](double t) { return c.centro + PuntoR(std::cos(t), std::sin(t)) * std::pow(c.raggio, t); };
    // The ends: where the spiral comes out of the ground on either side.
    auto estremo = [&](double dentro, double fuori) {
        for (int k = 0; k < 100; ++k) {
            const double t = (dentro + fuori) / 2;
            const PuntoR p = punto(t);
            (p.y < Pendio.QuotaSuperficie(0, p.x) ? dentro : fuori) = t;
        }
        return punto(dentro);
    };
    c.estremoIniziale = estremo(1.75 * pi, 1.45 * pi);
    c.estremoFinale = estremo(1.75 * pi, 1.99 * pi);
    ASSERT_NEAR(42.8, c.estremoIniziale.x, 0.1);
    ASSERT_NEAR(88.2, c.estremoFinale.x, 0.1);

    // The ordinate by bisection meets the spiral.
    for (double t : {1.6 * pi, 1.75 * pi, 1.9 * pi}) {
        const PuntoR p = punto(t);
        EXPECT_NEAR(p.y, QuotaSpirale(c, p.x), 0.01) << t;
    }

    ASSERT_EQ(1, CreaStrisce(c));
    VerificaStrisce(c);
    EXPECT_GE(NumeroStrisceCorrenti, 25);
}

TEST(Strisce, ImpostazioneDelleStrisce) {
    // Flat ground at 20, one stratum: the circle of centre (50, 40) and
    // radius 25 comes out at 35 and 65; no model point lies in between.
    ProgettoEsempio progetto;
    StatoGlobale stato;
    PianoUnoStrato();
    const CerchioCritico base = CerchioSulProfilo(PuntoR(50, 40), 25);
    ASSERT_NEAR(35, base.estremoIniziale.x, 1e-9);
    ASSERT_NEAR(65, base.estremoFinale.x, 1e-9);

    struct Caso {
        int aNumero, numero;
        double larghezza;
        int strisce;
    } casi[] = {
        {0, 20, 4.0, 8},   // 30 / 4 = 7.5 rounds to 8 slices of 3.75
        {0, 20, 7.0, 4},   // 4.29 rounds to 4
        {1, 12, 1.0, 12},  // a fixed number
        {1, 0, 1.0, 1},    // a fixed number of 0 counts as 1: the width is the span
        {0, 20, 90.0, 1},  // a width wider than the span: the same
    };
    for (const Caso& k : casi) {
        OpzioniAnalisi.StrisceANumero = k.aNumero;
        OpzioniAnalisi.NumeroStrisce = k.numero;
        OpzioniAnalisi.LarghezzaStrisce = k.larghezza;
        CerchioCritico c = base;
        EXPECT_NEAR(30.0 / k.strisce, LarghezzaStrisce(c), 1e-12);
        // One slice from end to end is a segment of two vertices: no slice.
        if (k.strisce == 1) {
            EXPECT_EQ(0, CreaStrisce(c));
            continue;
        }
        ASSERT_EQ(1, CreaStrisce(c)) << k.aNumero << " " << k.numero << " " << k.larghezza;
        ASSERT_EQ(k.strisce, NumeroStrisceCorrenti);
        for (int i = 0; i < NumeroStrisceCorrenti; ++i)
            EXPECT_NEAR(30.0 / k.strisce, StrisceCorrenti[i].Larghezza(), 1e-12);
    }
}

TEST(Strisce, LeImpostazioniFuoriMisuraNonSonoCreduteOltreIlMassimo) {
    // The slicing never trusts the options: a width of 0, tiny, negative or
    // not a number, or a count beyond the cap, makes the surface fail with
    // the flag set, never an overflow or a growth without bound.
    ProgettoEsempio progetto;
    StatoGlobale stato;
    PianoUnoStrato();
    CerchioCritico c = CerchioSulProfilo(PuntoR(50, 40), 25);
    struct Caso {
        int aNumero, numero;
        double larghezza;
        int troppe;
    } casi[] = {
        {0, 20, 0.0, 1},      {0, 20, 1e-12, 1},          {0, 20, 1e-6, 1}, {0, 20, -1.0, 1},
        {0, 20, NAN, 1},      {0, 20, 30.0 / 10001, 1},   {1, 100000, 1.0, 1},
        {1, 2147483647, 1.0, 1}, {1, MASSIMO_STRISCE, 1.0, 0}, {0, 20, 30.0 / 9000, 0},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::to_string(k.aNumero) + " " + std::to_string(k.numero) + " " + std::to_string(k.larghezza));
        DatiStrisce d;
        d.Prepara();
        d.StrisceANumero = k.aNumero;
        d.NumeroStrisce = k.numero;
        d.LarghezzaStrisce = k.larghezza;
        SpazioStrisce ws;
        CerchioCritico r = c;
        const int esito = CreaStrisce(r, ws, d);
        EXPECT_EQ(ws.TroppeStrisce, k.troppe);
        EXPECT_EQ(esito, 1 - k.troppe);
        if (k.troppe) {
            EXPECT_EQ(ws.NumeroStrisce, 0);
            EXPECT_LE(ws.Ascisse.size(), 2u * MASSIMO_STRISCE);
        } else {
            EXPECT_LE(ws.NumeroStrisce, MASSIMO_STRISCE);
            EXPECT_GT(ws.NumeroStrisce, 8000);
        }
    }
}

TEST(Strisce, ConfiniVicinissimiSiFondono) {
    // The stratum's base has vertices at 40 and 40.0005: one boundary.
    ProgettoEsempio progetto;
    StatoGlobale stato;
    Modello({{0, 20}, {100, 20}}, {{{{0, 0}, {40, 0}, {40.0005, 0}, {100, 0}, {100, 20}, {0, 20}}, 0}});
    PreparaProfilo();
    PresenzaFalda = 0;
    OpzioniAnalisi.StrisceANumero = 0;
    OpzioniAnalisi.LarghezzaStrisce = 4.0;
    CerchioCritico c = CerchioSulProfilo(PuntoR(50, 40), 25);
    ASSERT_EQ(1, CreaStrisce(c));
    const std::vector<double> x = Confini();
    EXPECT_EQ(1, std::count_if(x.begin(), x.end(), [](double v) { return std::fabs(v - 40) < 0.01; }));
    // The ends stay boundaries.
    EXPECT_NEAR(35, x.front(), 1e-9);
    EXPECT_NEAR(65, x.back(), 1e-9);
}

TEST(Strisce, BaseSopraLaSommita) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    PianoUnoStrato();
    NumeroStrisce(10);
    // The circle's first end taken left of where it meets the ground, so
    // that the first base corner stands h above the top.
    for (const auto& [h, atteso] : {std::pair{0.02, 0}, std::pair{0.008, 1}}) {
        CerchioCritico c = CerchioSulProfilo(PuntoR(50, 40), 25);
        const double dx = std::sqrt(625 - (20 - h) * (20 - h));
        c.estremoIniziale = PuntoR(50 - dx, 20);
        EXPECT_EQ(atteso, CreaStrisce(c)) << h;
    }
    // Where the ground steps down from 20.5 to 20 at 50, a generic surface
    // through (49.9995, 20 + h): that boundary and the step's merge, and the
    // slice after it starts on the lower ground with its base h above its
    // top, which a generic surface tolerates up to 0.05.
    Modello({{0, 20.5}, {50, 20.5}, {50, 20}, {100, 20}},
            {{{{0, 0}, {100, 0}, {100, 20}, {50, 20}, {50, 20.5}, {0, 20.5}}, 0}});
    PreparaProfilo();
    for (const auto& [h, atteso] : {std::pair{0.02, 1}, std::pair{0.06, 0}}) {
        CerchioCritico g =
            Generica(Polilinea({{20, 20.5}, {35, 10}, {49.9995, 20 + h}, {50.002, 19}, {65, 10}, {80, 20}}));
        EXPECT_EQ(atteso, CreaStrisce(g)) << h;
    }
    PianoUnoStrato();

    // A circle that the vertical of its end misses cannot be sliced.
    double y = 0.0;
    EXPECT_FALSE(QuotaCerchio(PuntoR(50, 40), 25, 75.5, y));
    EXPECT_TRUE(QuotaCerchio(PuntoR(50, 40), 25, 75, y));
    EXPECT_NEAR(40, y, 1e-12);
    CerchioCritico c = CerchioSulProfilo(PuntoR(50, 40), 25);
    c.estremoFinale.x = 76;
    EXPECT_EQ(0, CreaStrisce(c));
}

TEST(Strisce, StratoRigidoFelleniusEJanbu) {
    // Soil 1 on a rigid stratum of soil 0 whose top is at 8; the circle of
    // centre (50, 30) and radius 25 reaches 5.
    ProgettoEsempio progetto;
    StatoGlobale stato;
    Modello({{0, 20}, {100, 20}}, {{{{0, 0}, {100, 0}, {100, 8}, {0, 8}}, 0},
                                   {{{0, 8}, {100, 8}, {100, 20}, {0, 20}}, 1}});
    Pendio.Strati[0].Caratteristiche = STRATO_RIGIDO;
    PreparaProfilo();
    PresenzaFalda = 0;
    NumeroStrisce(20);

    OpzioniAnalisi.MetodoCorrente = 0;  // Fellenius
    CerchioCritico c = CerchioSulProfilo(PuntoR(50, 30), 25);
    EXPECT_EQ(0, CreaStrisce(c));
    EXPECT_EQ(1, c.attraversaStratoRigido);

    OpzioniAnalisi.MetodoCorrente = 2;  // Janbu: the base follows the stratum's top
    c = CerchioSulProfilo(PuntoR(50, 30), 25);
    ASSERT_EQ(1, CreaStrisce(c));
    const std::vector<double> x = Confini();
    const double xs = 50 - std::sqrt(625 - 22 * 22);  // where the circle enters the rigid stratum
    EXPECT_TRUE(HaConfine(x, xs));
    EXPECT_TRUE(HaConfine(x, 100 - xs));
    for (int i = 0; i < NumeroStrisceCorrenti; ++i) {
        EXPECT_GE(StrisceCorrenti[i].SpigoloInferioreSinistro().y, 8 - 1e-9);
        EXPECT_GE(StrisceCorrenti[i].SpigoloInferioreDestro().y, 8 - 1e-9);
    }
    // The mass is the circular segment above 8 replaced by the flat top.
    double peso = 0.0;
    for (int i = 0; i < NumeroStrisceCorrenti; ++i) peso += StrisceCorrenti[i].Peso;
    EXPECT_NEAR(c.peso, peso, 1e-6);
    EXPECT_EQ(0, ErroriAnalisi);
}

TEST(Strisce, GenericaConStrisceInizialiVuote) {
    // The surface runs a hair under the ground from 10 to 30: its first slice
    // has no area to speak of and goes.
    ProgettoEsempio progetto;
    StatoGlobale stato;
    PianoUnoStrato();
    NumeroStrisce(12);  // 5 m slices
    CerchioCritico c = Generica(Polilinea({{10, 20}, {30, 19.99999}, {40, 10}, {60, 10}, {70, 20}}));
    ASSERT_EQ(1, CreaStrisce(c));
    EXPECT_EQ(11, NumeroStrisceCorrenti);
    EXPECT_NEAR(15, StrisceCorrenti[0].SpigoloInferioreSinistro().x, 1e-12);
    AttesoPunto(c.estremoIniziale, 15, 20);
    EXPECT_GT(StrisceCorrenti[0].Area, 0.00001);
}

TEST(Strisce, SpazioRiusatoSenzaResidui) {
    // A workspace that sliced a large surface gives a smaller one exactly
    // what a new workspace gives.
    ProgettoEsempio progetto;
    StatoGlobale stato;
    ProfiloConFalda();
    NumeroStrisce(40);
    DatiStrisce d;
    d.Prepara();
    CerchioCritico grande = InFalda(CerchioSulProfilo(PuntoR(45, 55), 42));
    CerchioCritico piccolo = InFalda(Generica(progetto.SuperficieTirante));
    CerchioCritico solo = piccolo;

    SpazioStrisce usato, nuovo;
    ASSERT_EQ(1, CreaStrisce(grande, usato, d));
    ASSERT_EQ(1, CreaStrisce(piccolo, usato, d));
    ASSERT_EQ(1, CreaStrisce(solo, nuovo, d));
    ASSERT_EQ(nuovo.NumeroStrisce, usato.NumeroStrisce);
    for (int i = 0; i < nuovo.NumeroStrisce; ++i) {
        const cStriscia& a = usato.Strisce[i];
        const cStriscia& b = nuovo.Strisce[i];
        ASSERT_EQ(b.NumeroVertici(), a.NumeroVertici());
        for (int k = 0; k < a.NumeroVertici(); ++k) EXPECT_EQ(*b.Vertice(k), *a.Vertice(k));
        EXPECT_EQ(b.Peso, a.Peso);
        EXPECT_EQ(b.ForzaEsterna, a.ForzaEsterna);
        EXPECT_EQ(b.PressioneNeutra, a.PressioneNeutra);
        EXPECT_EQ(b.Coesione, a.Coesione);
        EXPECT_EQ(b.ForzaSismica, a.ForzaSismica);
        EXPECT_EQ(b.PesoInterventi, a.PesoInterventi);
    }
    // Generic surfaces cut into the room the workspace kept: no block of
    // the cut polyline or of its crossings is allocated again.
    CerchioCritico strati = Generica(progetto.SuperficieStrati);
    strati.inFalda = 1;
    ASSERT_EQ(1, CreaStrisce(strati, usato, d));
    const PuntoR* taglio = usato.Taglio.Vertici();
    const PuntoR* incroci = usato.IncrociTaglio.points;
    ASSERT_NE(nullptr, taglio);
    ASSERT_NE(nullptr, incroci);
    CerchioCritico ancora = Generica(progetto.SuperficieTirante);
    ancora.inFalda = 1;
    ASSERT_EQ(1, CreaStrisce(ancora, usato, d));
    ASSERT_EQ(1, CreaStrisce(strati, usato, d));
    EXPECT_EQ(taglio, usato.Taglio.Vertici());
    EXPECT_EQ(incroci, usato.IncrociTaglio.points);
    EXPECT_EQ(solo.peso, ancora.peso);
    // The working layer wrote no global.
    EXPECT_EQ(nullptr, StrisceCorrenti);
    EXPECT_EQ(0, ErroriAnalisi);
}

TEST(Strisce, SenzaInclinazioniLoStessoFattore) {
    // The loop's slicing leaves the bases' inclinations out: the solvers
    // take the sine and cosine the slicing kept, and give the factor the
    // slicing with the inclinations gives, bit for bit, and the factor of
    // the sine and cosine found again from the chord and the angle to
    // round-off.
    ProgettoEsempio progetto;
    StatoGlobale stato;
    ProfiloConFalda();
    NumeroStrisce(30);
    DatiStrisce d;
    d.Prepara();
    for (const CerchioCritico& modello :
         {InFalda(CerchioSulProfilo(PuntoR(45, 55), 42)), InFalda(Generica(progetto.SuperficieStrati))}) {
        for (const int metodo : {METODO_BISHOP, METODO_JANBU, METODO_SPENCER, METODO_MORGENSTERN}) {
            double fs[3] = {};
            for (int modo = 0; modo < 3; ++modo) {
                CerchioCritico rec = modello;
                SpazioStrisce ws;
                ws.SenzaInclinazioni = modo == 1;
                ASSERT_EQ(1, CreaStrisce(rec, ws, d));
                for (int i = 0; i < ws.NumeroStrisce; ++i) {
                    EXPECT_EQ(modo == 1, std::isnan(ws.Strisce[i].InclinazioneBase));
                    // The third way: the kept values disowned.
                    if (modo == 2) ws.Strisce[i].InclinazioneSeno = std::nan("");
                }
                LavoroMetodi lavoro;
                EsitoMetodo e;
                ASSERT_EQ(STATO_FS_CALCOLATO, CalcolaFSStrisce(rec, ws.Strisce, ws.NumeroStrisce, ws.Spinte, metodo, 0,
                                                               0.0, lavoro, &e))
                    << metodo;
                fs[modo] = e.fs;
            }
            EXPECT_EQ(fs[0], fs[1]) << metodo;
            EXPECT_NEAR(fs[0], fs[2], 1e-12 * fs[0]) << metodo;
        }
    }
}

TEST(Strisce, CasoSconosciutoSegnalatoUnaVoltaPerCorsa) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    RegistroMessaggi registro;
    PreparaProfilo();
    PresenzaFalda = 0;
    PreparaStrisce();
    for (int i = 0; i < 3; ++i) {
        CerchioCritico c = CerchioSulProfilo(PuntoR(45, 55), 42);
        c.caso = 7;
        c.indice = i;
        EXPECT_EQ(0, CreaStrisce(c));
    }
    RilasciaStrisce();
    EXPECT_EQ(0u, registro.Numero());
    ASSERT_EQ(1, NumeroErrori);
    EXPECT_EQ(1104, ListaErrori[0].codice);
    EXPECT_EQ(1, ListaErrori[0].argomenti[0]);
    EXPECT_EQ(1, ErroriAnalisi);
    EXPECT_EQ(nullptr, DatiStrisceCorrenti());
}

TEST(Strisce, CasoSconosciutoFuoriCorsaNellElencoErrori) {
    // Slices weighed again outside a run read the global soils: a surface
    // of an unknown case shows no message at any slice and is listed once.
    ProgettoEsempio progetto;
    StatoGlobale stato;
    RegistroMessaggi registro;
    PreparaProfilo();
    PresenzaFalda = 0;
    NumeroStrisce(10);
    CerchioCritico c = CerchioSulProfilo(PuntoR(45, 55), 42);
    c.indice = 4;
    ASSERT_EQ(1, CreaStrisce(c));
    ASSERT_GE(NumeroStrisceCorrenti, 10);
    ASSERT_EQ(0, NumeroErrori);
    const double peso = StrisceCorrenti[3].Peso;
    c.caso = 7;
    for (int volta = 0; volta < 2; ++volta)
        for (int i = 0; i < NumeroStrisceCorrenti; ++i) StrisceCorrenti[i].CalcolaPeso();
    EXPECT_EQ(0u, registro.Numero());
    ASSERT_EQ(1, NumeroErrori);
    EXPECT_EQ(1104, ListaErrori[0].codice);
    EXPECT_EQ(5, ListaErrori[0].argomenti[0]);
    EXPECT_EQ(1, ErroriAnalisi);
    // The characteristic values still weigh the slice.
    EXPECT_NEAR(peso, StrisceCorrenti[3].Peso, 1e-9 * peso);
}

TEST(Strisce, SpintaAcquaSulleFacce) {
    // One slice 2 wide whose two faces run from 0 to the top t; water level
    // L (none: the water table does not reach the faces).
    ProgettoEsempio progetto;
    StatoGlobale stato;
    struct Caso {
        double sommita, livello;
        bool falda;
        double spinta, quota;
    } casi[] = {
        {4, 3, true, 4500, 1.0},        // only the wetted height counts
        {4, 6, true, 16000, 5.0 / 3.0}, // the face wholly under water
        {0.1, 6, true, 0, 0},           // a face of 0.1 or less gets nothing
        {4, 3, false, 0, 0},
    };
    for (const Caso& k : casi) {
        Pendio.Falde[FALDA_FREATICA].Svuota();
        if (k.falda) Pendio.ImpostaLineaFalda(Polilinea({{0, k.livello}, {100, k.livello}}), FALDA_FREATICA);
        cStriscia s;
        for (PuntoR p : {PuntoR(10, k.sommita), PuntoR(10, 0), PuntoR(12, 0), PuntoR(12, k.sommita)})
            s.AccodaVertice(p);
        SpintaAcquaValle = SpintaAcquaMonte = -1;
        SpintaAcquaEstremi(1, &s);
        EXPECT_NEAR(k.spinta, SpintaAcquaValle, 1e-9) << k.sommita << " " << k.livello;
        EXPECT_NEAR(k.spinta, SpintaAcquaMonte, 1e-9);
        if (k.spinta > 0) {
            AttendiPunto(PuntoSpintaValle, 10, k.quota);
            AttendiPunto(PuntoSpintaMonte, 12, k.quota);
        }
    }
}

TEST(Strisce, CoefficientiSismiciDellaSuperficie) {
    StatoGlobale stato;
    OpzioniAnalisi.IntensitaSismicaDM96 = 10;
    CoefficientiSismici.RapportoVerticaleOrizzontale = 0.5;
    CoefficientiSismici.AgSuGSLV = 25;
    CoefficientiSismici.AgSuGSLD = 8;
    CoefficientiSismici.AgSLV = 2.45;
    CoefficientiSismici.AgSLD = 0.78;
    CerchioCritico c;

    // A static surface: nothing under any design code.
    for (int normativa : {0, 1, 2}) {
        ContatoriLavoro.Normativa = normativa;
        c.sisma = 0;
        c.versoSismaVerticale = 1;
        EXPECT_EQ(PuntoR(0, 0), CoefficientiSismiciSuperficie(c)) << normativa;
    }
    // Without a design code K% and r K%, whatever the vertical direction.
    ContatoriLavoro.Normativa = 0;
    for (int verso : {-1, 0, 1}) {
        c.sisma = 1;
        c.versoSismaVerticale = verso;
        AttendiPunto(CoefficientiSismiciSuperficie(c), 0.1, 0.05);
    }
    // NTC 2018, damage limit state, downward: the SLD coefficient of the case.
    ContatoriLavoro.Normativa = 2;
    c.sisma = 2;
    c.caso = 1;
    c.versoSismaVerticale = -1;
    const double kh = CoefficienteSismicoOrizzontale(CoefficientiSismici, STATO_LIMITE_SLD, 1) / 100;
    ASSERT_GT(kh, 0.0);
    ASSERT_NE(kh, CoefficienteSismicoOrizzontale(CoefficientiSismici, STATO_LIMITE_SLV, 1) / 100);
    AttendiPunto(CoefficientiSismiciSuperficie(c), kh, -0.5 * kh);

    // The slices get (W + loads - free water) x (kh, kv).
    cStriscia s[2];
    s[0].Peso = 1000;
    s[1].Peso = 2000;
    s[1].ForzaEsterna = PuntoR(0, 500);
    ForzeSismicheStrisce(c, s, 2);
    AttendiPunto(s[0].ForzaSismica, 1000 * kh, -500 * kh);
    AttendiPunto(s[1].ForzaSismica, 2500 * kh, -1250 * kh);
    c.sisma = 0;
    ForzeSismicheStrisce(c, s, 2);
    EXPECT_EQ(PuntoR(0, 0), s[1].ForzaSismica);
}

TEST(Strisce, InterrogazioniDellaSuperficie) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    PreparaProfilo();
    PresenzaFalda = 0;
    NumeroStrisce(20);
    CerchioCritico c = Generica(progetto.SuperficieTirante);
    ASSERT_EQ(1, CreaStrisce(c));

    // The slice under a point; none outside the ends or above the ground.
    const cStriscia& s = StrisceCorrenti[3];
    EXPECT_EQ(3, StrisciaInPunto(c, s.Baricentro));
    EXPECT_EQ(-1, StrisciaInPunto(c, PuntoR(20, 10)));
    EXPECT_EQ(-1, StrisciaInPunto(c, PuntoR(50, 45)));

    // The bases: the ends and every lower corner, none repeated.
    const cPolilinea basi = PolilineaBasiStrisce(c, 1);
    EXPECT_EQ(NumeroStrisceCorrenti + 1, basi.NumeroVertici());
    AttesoPunto(basi.Vertice(0), 36, 24);
    AttesoPunto(basi.UltimoVertice(), 85, 42);

    // The anchor at (45, 30) lies between the ends.
    LPointR punti = PuntiInterventiSuperficie(c, 1);
    ASSERT_EQ(3, punti.count);
    AttesoPunto(*punti.Punto(1), 45, 30);
    EXPECT_EQ(1, c.numeroInterventi);

    // A circle's polyline runs through its boundaries on the circle.
    CerchioCritico k = CerchioSulProfilo(PuntoR(45, 55), 42);
    const cPolilinea l = PolilineaSuperficie(k);
    ASSERT_GT(l.NumeroVertici(), 20);
    for (int i = 0; i < l.NumeroVertici(); ++i) EXPECT_NEAR(42, k.centro.Distanza(l.Vertice(i)), 1e-9);
    int n = 0;
    PuntoR* x = IntersezioniCerchioSuperficie(k, Pendio.Strati[0].Poligono, &n);
    EXPECT_EQ(2, n);
    LiberaPuntatore(x);
}

namespace {

// The parts of the slices found between the strata's sides (by strip)
// weigh what the clipping of the polygons gives; and the general weighing
// over the global model, with no prepared description, gives the same
// slices again. Answers the number of slices compared.
int ConfrontaPesature(std::vector<CerchioCritico>& superfici) {
    DatiStrisce lati, ritaglio;
    lati.Prepara();
    ritaglio.Prepara();
    ritaglio.LatiStrati.clear();
    EXPECT_FALSE(lati.LatiStrati.empty());
    const bool carichi = lati.Carichi != 0;
    auto uguali = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a)); };
    SpazioStrisce a, b;
    int confrontate = 0;
    for (CerchioCritico& s : superfici) {
        CerchioCritico t = s;
        const int ra = CreaStrisce(s, a, lati);
        EXPECT_EQ(ra, CreaStrisce(t, b, ritaglio));
        EXPECT_EQ(a.NumeroStrisce, b.NumeroStrisce);
        if (a.NumeroStrisce != b.NumeroStrisce) continue;
        EXPECT_TRUE(uguali(s.peso, t.peso)) << s.peso << " " << t.peso;
        for (int i = 0; i < a.NumeroStrisce; ++i) {
            const cStriscia& p = a.Strisce[i];
            const cStriscia& q = b.Strisce[i];
            EXPECT_TRUE(uguali(p.Peso, q.Peso)) << i << ": " << p.Peso << " " << q.Peso;
            EXPECT_TRUE(uguali(p.Area, q.Area)) << i;
            EXPECT_TRUE(uguali(p.Coesione, q.Coesione)) << i;
            EXPECT_TRUE(uguali(p.Attrito, q.Attrito)) << i;
            EXPECT_TRUE(uguali(p.PressioneNeutra, q.PressioneNeutra)) << i;
            EXPECT_EQ(p.BaseInRoccia, q.BaseInRoccia);
            ++confrontate;
        }
        for (int i = 0; i < b.NumeroStrisce; ++i) {
            const cStriscia& p = a.Strisce[i];
            cStriscia& q = b.Strisce[i];
            q.Contesto = nullptr;
            q.CalcolaPeso();
            if (carichi) q.CalcolaCarichi();
            EXPECT_TRUE(uguali(p.Peso, q.Peso)) << i << ": " << p.Peso << " " << q.Peso;
            EXPECT_TRUE(uguali(p.Baricentro.x, q.Baricentro.x)) << i;
            EXPECT_TRUE(uguali(p.Baricentro.y, q.Baricentro.y)) << i;
            EXPECT_TRUE(uguali(p.Coesione, q.Coesione)) << i;
            EXPECT_TRUE(uguali(p.Attrito, q.Attrito)) << i;
            EXPECT_TRUE(uguali(p.PressioneNeutra, q.PressioneNeutra)) << i;
            EXPECT_TRUE(uguali(p.FaldaSinistra, q.FaldaSinistra)) << i;
            EXPECT_TRUE(uguali(p.FaldaDestra, q.FaldaDestra)) << i;
            EXPECT_TRUE(uguali(p.ForzaEsterna.x, q.ForzaEsterna.x)) << i;
            EXPECT_TRUE(uguali(p.ForzaEsterna.y, q.ForzaEsterna.y)) << i;
            EXPECT_TRUE(uguali(p.ForzaAcqua.y, q.ForzaAcqua.y)) << i;
            EXPECT_EQ(p.BaseInRoccia, q.BaseInRoccia);
        }
    }
    return confrontate;
}

// Circles of a grid of centres over the slope, through (25, 20).
std::vector<CerchioCritico> CerchiSulPendio() {
    std::vector<CerchioCritico> superfici;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            const PuntoR centro(30 + 5.0 * j, 45 + 5.0 * i);
            const double raggio = centro.Distanza(PuntoR(25, 20));
            if (Pendio.Superfici[0].IntersezioniCerchio(Cerchio(centro, raggio), 0).count >= 2) {
                superfici.push_back(CerchioSulProfilo(centro, raggio));
                superfici.back().inFalda = 1;
            }
        }
    return superfici;
}

}  // namespace

TEST(Strisce, PartiTraILatiComeIlRitaglio) {
    // The shared project with its water table: a search of circles and its
    // two generic surfaces.
    ProgettoEsempio progetto;
    StatoGlobale stato;
    ProfiloConFalda();
    NumeroStrisce(20);
    OpzioniAnalisi.MetodoCorrente = 2;
    std::vector<CerchioCritico> superfici = CerchiSulPendio();
    superfici.push_back(Generica(progetto.SuperficieStrati));
    superfici.push_back(Generica(progetto.SuperficieTirante));
    superfici[superfici.size() - 2].inFalda = superfici.back().inFalda = 1;
    EXPECT_GT(ConfrontaPesature(superfici), 500);
    EXPECT_EQ(0, ErroriAnalisi);
}

TEST(Strisce, PartiATocco) {
    // Surfaces that touch the shared project's lines exactly: a base
    // through the boundary's vertex (50, 15) and running along the boundary
    // from (30, 13); a base corner on the water table at (25, 16) and a base
    // running along the table to (50, 18); every top on the ground, the
    // upper side of the upper stratum. Coarse and fine slices.
    ProgettoEsempio progetto;
    StatoGlobale stato;
    ProfiloConFalda();
    OpzioniAnalisi.MetodoCorrente = 2;
    int confrontate = 0;
    for (int n : {9, 40}) {
        NumeroStrisce(n);
        std::vector<CerchioCritico> superfici;
        for (const cPolilinea& l : {Polilinea({{15, 20}, {30, 13}, {50, 15}, {62, 40}}),
                                    Polilinea({{12, 20}, {50, 15}, {65, 40}}),
                                    Polilinea({{12, 20}, {25, 16}, {45, 16}, {58, 40}}),
                                    Polilinea({{12, 20}, {25, 16}, {50, 18}, {62, 40}})}) {
            superfici.push_back(Generica(l));
            superfici.back().inFalda = 1;
        }
        confrontate += ConfrontaPesature(superfici);
    }
    // A layer 1 mm thick under the ground: the stratum below it has its
    // upper side near the slices' tops, not on them.
    constexpr double SPESSORE = 1e-3;
    Modello({{0, 20}, {30, 20}, {60, 40}, {100, 40}},
            {{{{0, 0}, {100, 0}, {100, 40 - SPESSORE}, {60, 40 - SPESSORE}, {30, 20 - SPESSORE}, {0, 20 - SPESSORE}},
              0},
             {{{0, 20 - SPESSORE}, {30, 20 - SPESSORE}, {60, 40 - SPESSORE}, {100, 40 - SPESSORE}, {100, 40},
               {60, 40}, {30, 20}, {0, 20}},
              1}});
    PreparaProfilo();
    PresenzaFalda = 0;
    NumeroStrisce(20);
    std::vector<CerchioCritico> superfici = CerchiSulPendio();
    confrontate += ConfrontaPesature(superfici);
    EXPECT_GT(confrontate, 400);
    EXPECT_EQ(0, ErroriAnalisi);
}

TEST(Strisce, StratoUnicoSommerso) {
    // A slope under water (the table at 45, over all the ground): the upper
    // stratum lies wholly below the table, so a slice inside it alone weighs
    // its area at the saturated unit weight, as the clipping finds it too;
    // slices across the boundary take both strata.
    ProgettoEsempio progetto;
    StatoGlobale stato;
    cPolilinea falda = Polilinea({{0, 45}, {100, 45}});
    Pendio.ImpostaFalda(FALDA_FREATICA, falda);
    ProfiloConFalda();
    ASSERT_EQ(1, Pendio.Strati[1].PosizioneFalda);
    OpzioniAnalisi.MetodoCorrente = 2;
    NumeroStrisce(30);
    std::vector<CerchioCritico> superfici = {InFalda(Generica(Polilinea({{30, 20}, {45, 23}, {66, 40}}))),
                                             InFalda(Generica(Polilinea({{20, 20}, {40, 12}, {60, 17}, {75, 42}})))};
    EXPECT_GT(ConfrontaPesature(superfici), 40);
    DatiStrisce d;
    d.Prepara();
    SpazioStrisce ws;
    ASSERT_EQ(1, CreaStrisce(superfici[0], ws, d));
    const double saturo = Terreni[1].PesoVolumeSaturo;
    for (int i = 0; i < ws.NumeroStrisce; ++i) {
        const cStriscia& s = ws.Strisce[i];
        EXPECT_NEAR(s.Peso, s.Area * saturo, 1e-9 * s.Peso) << i;
        EXPECT_NEAR(s.Coesione, Terreni[1].Coesione * 10000.0, 1e-9) << i;
    }
    EXPECT_EQ(0, ErroriAnalisi);
}

// Whether the strata are rock is read once per run: the slices of a
// prepared slicing take the model's answer as a slice weighed on its own
// does (the base in rock; under total stresses the pore pressure, which
// only a model with some rock keeps), with no rock, one stratum of rock and
// both.
TEST(Strisce, RocceDelModelloLetteUnaVoltaPerCorsa) {
    ProgettoEsempio progetto;
    StatoGlobale stato;
    ProfiloConFalda();
    OpzioniAnalisi.MetodoCorrente = 2;
    OpzioniAnalisi.TipoAnalisiTerreni = 1;
    NumeroStrisce(20);
    for (int rocce = 0; rocce <= 2; ++rocce) {
        // A rock of some strength (its weight does not matter here).
        for (int k = 0; k < rocce; ++k) {
            RecordTerreno& t = Terreni[k];
            t.TipoMateriale = MATERIALE_ROCCIA;
            t.GSI = 60, t.mi = 12, t.SigmaCi = 400;
            ParametriHoekBrown(t);
        }
        DatiStrisce d;
        d.Prepara();
        EXPECT_EQ(rocce > 0, d.QualcheRoccia != 0) << rocce;
        EXPECT_EQ(rocce == 2, d.TuttiRoccia != 0) << rocce;
        CerchioCritico rec = InFalda(Generica(progetto.SuperficieStrati));
        SpazioStrisce ws;
        CreaStrisce(rec, ws, d);
        ASSERT_GT(ws.NumeroStrisce, 10);
        int inRoccia = 0, conPressione = 0;
        for (int i = 0; i < ws.NumeroStrisce; ++i) {
            const cStriscia& p = ws.Strisce[i];
            cStriscia q = p;
            q.Contesto = nullptr;
            q.CalcolaPeso();
            EXPECT_EQ(q.BaseInRoccia, p.BaseInRoccia) << rocce << " " << i;
            EXPECT_NEAR(q.PressioneNeutra, p.PressioneNeutra, 1e-9 * (1.0 + q.PressioneNeutra)) << rocce << " " << i;
            inRoccia += p.BaseInRoccia;
            conPressione += p.PressioneNeutra > 0.0;
        }
        EXPECT_EQ(rocce == 2 ? ws.NumeroStrisce : 0, rocce == 1 ? 0 : inRoccia) << rocce;
        EXPECT_EQ(rocce > 0, conPressione > 0) << rocce;
    }
}

TEST(Strisce, PartiTraMoltiLatiComeIlRitaglio) {
    // Three strata between wavy boundaries: many sides, every stratum with
    // its own pair in each strip, coarse and fine slices.
    ProgettoEsempio progetto;
    StatoGlobale stato;
    Modello({{0, 20}, {30, 20}, {60, 40}, {100, 40}},
            {{{{0, 0}, {100, 0}, {100, 12}, {80, 14}, {60, 10}, {40, 13}, {20, 9}, {0, 11}}, 0},
             {{{0, 11}, {20, 9}, {40, 13}, {60, 10}, {80, 14}, {100, 12}, {100, 25}, {70, 22}, {50, 26}, {25, 18},
               {0, 16}},
              1},
             {{{0, 16}, {25, 18}, {50, 26}, {70, 22}, {100, 25}, {100, 40}, {60, 40}, {30, 20}, {0, 20}}, 0}});
    PreparaProfilo();
    PresenzaFalda = 0;
    OpzioniAnalisi.MetodoCorrente = 2;
    int confrontate = 0;
    for (int n : {7, 40}) {
        NumeroStrisce(n);
        std::vector<CerchioCritico> superfici = CerchiSulPendio();
        superfici.push_back(Generica(Polilinea({{10, 20}, {25, 6}, {55, 8}, {75, 25}, {90, 40}})));
        confrontate += ConfrontaPesature(superfici);
    }
    EXPECT_GT(confrontate, 500);
    EXPECT_EQ(0, ErroriAnalisi);
}

TEST(Strisce, SoloFattoreLasciaIRisultati) {
    // A workspace whose owner reads the factor alone: the slices are made
    // and weighed as any other's, their side thrusts cleared; the other
    // results of the methods are left for the methods to write. Without the
    // flag every result is cleared.
    ProgettoEsempio progetto;
    StatoGlobale stato;
    ProfiloConFalda();
    NumeroStrisce(20);
    DatiStrisce d;
    d.Prepara();
    const CerchioCritico c = InFalda(CerchioSulProfilo(PuntoR(45, 55), 42));
    SpazioStrisce nuovo, usato;
    CerchioCritico a = c, b = c;
    ASSERT_EQ(1, CreaStrisce(a, nuovo, d));
    ASSERT_EQ(1, CreaStrisce(b, usato, d));
    for (bool solo : {true, false}) {
        SCOPED_TRACE(solo);
        for (int i = 0; i < usato.NumeroStrisce; ++i) {
            cStriscia& z = usato.Strisce[i];
            z.SpintaSinistra = z.ForzaNormale = z.TaglioDestro = z.Roccia.Sigma3n = z.Riservati[2] = 7.0;
        }
        usato.SoloFattore = solo;
        ASSERT_EQ(1, CreaStrisce(b, usato, d));
        ASSERT_EQ(nuovo.NumeroStrisce, usato.NumeroStrisce);
        for (int i = 0; i < usato.NumeroStrisce; ++i) {
            const cStriscia& p = nuovo.Strisce[i];
            const cStriscia& q = usato.Strisce[i];
            EXPECT_EQ(p.Peso, q.Peso) << i;
            EXPECT_EQ(p.Coesione, q.Coesione) << i;
            EXPECT_EQ(p.PressioneNeutra, q.PressioneNeutra) << i;
            EXPECT_EQ(p.ForzaEsterna.y, q.ForzaEsterna.y) << i;
            EXPECT_EQ(p.SenoBase, q.SenoBase) << i;
            EXPECT_EQ(0.0, q.SpintaSinistra) << i;
            const double atteso = solo ? 7.0 : 0.0;
            EXPECT_EQ(atteso, q.ForzaNormale) << i;
            EXPECT_EQ(atteso, q.TaglioDestro) << i;
            EXPECT_EQ(atteso, q.Roccia.Sigma3n) << i;
            EXPECT_EQ(atteso, q.Riservati[2]) << i;
        }
    }
}

TEST(Strisce, CimeAccantoAiVertici) {
    // Slice boundaries a hair either side of the profile's vertices and on
    // its vertical step at x 70: the tops found from the prepared
    // millimetres are those of the general search of the profile (to its
    // rounding).
    ProgettoEsempio progetto;
    StatoGlobale stato;
    PreparaProfilo();
    PresenzaFalda = 0;
    NumeroStrisce(3);
    DatiStrisce d, generale;
    d.Prepara();
    generale.Prepara();
    generale.MillimetriProfilo.clear();
    int confrontate = 0;
    for (const double scarto : {0.0, 0.0004, 0.0006, 0.0015, 0.0021, 0.0035}) {
        std::vector<PuntoR> vertici = {{12, 20}};
        for (const double x : {30.0, 60.0, 70.0})
            for (const double lato : {-1.0, 1.0}) vertici.emplace_back(x + lato * scarto, x < 65 ? 8.0 + x / 10 : 20.0);
        vertici.emplace_back(80, 42);
        cPolilinea l;
        for (const PuntoR& p : vertici) l.AggiungiSeNuovo(p);
        CerchioCritico a = Generica(l), b = a;
        SpazioStrisce wa, wb;
        ASSERT_EQ(CreaStrisce(a, wa, d), CreaStrisce(b, wb, generale)) << scarto;
        ASSERT_EQ(wa.NumeroStrisce, wb.NumeroStrisce) << scarto;
        for (int i = 0; i < wa.NumeroStrisce; ++i) {
            const cStriscia::Spigoli p = wa.Strisce[i].SpigoliStriscia(), q = wb.Strisce[i].SpigoliStriscia();
            // The two searches interpolate a side by different roundings.
            EXPECT_NEAR(p.ss.y, q.ss.y, 1e-12) << scarto << " " << i;
            EXPECT_NEAR(p.sd.y, q.sd.y, 1e-12) << scarto << " " << i;
            ++confrontate;
        }
    }
    EXPECT_GT(confrontate, 30);
}

TEST(Strisce, MoltiConfiniEPiuOperaiInsieme) {
    // 999 slices of the shared project's circle: more boundaries than any
    // fixed array of 600; and four workers slicing a search at once, each in
    // its own workspace over one description, give what one worker gives.
    ProgettoEsempio progetto;
    StatoGlobale stato;
    ProfiloConFalda();
    NumeroStrisce(999);
    DatiStrisce d;
    d.Prepara();
    CerchioCritico c = CerchioSulProfilo(PuntoR(45, 55), 42);
    c.inFalda = 1;
    SpazioStrisce ws;
    ASSERT_EQ(1, CreaStrisce(c, ws, d));
    EXPECT_GE(ws.NumeroStrisce, 999);
    EXPECT_GT(ws.NumeroAscisse, 600);

    NumeroStrisce(20);
    d.Prepara();
    std::vector<CerchioCritico> cerchi;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            CerchioCritico k = CerchioSulProfilo(PuntoR(30.0 + 2 * j, 45.0 + 2 * i), 27.0 + 2 * i);
            k.inFalda = 1;
            cerchi.push_back(k);
        }
    std::vector<CerchioCritico> soli = cerchi;
    std::vector<double> pesi(cerchi.size()), pesiSoli(cerchi.size());
    for (size_t k = 0; k < soli.size(); ++k) {
        CreaStrisce(soli[k], ws, d);
        for (int i = 0; i < ws.NumeroStrisce; ++i) pesiSoli[k] += ws.Strisce[i].ForzaSismica.x + ws.Strisce[i].Peso;
    }
    std::vector<std::thread> operai;
    for (int o = 0; o < 4; ++o)
        operai.emplace_back([&, o] {
            SpazioStrisce proprio;
            for (size_t k = static_cast<size_t>(o); k < cerchi.size(); k += 4) {
                CreaStrisce(cerchi[k], proprio, d);
                for (int i = 0; i < proprio.NumeroStrisce; ++i)
                    pesi[k] += proprio.Strisce[i].ForzaSismica.x + proprio.Strisce[i].Peso;
            }
        });
    for (std::thread& t : operai) t.join();
    for (size_t k = 0; k < cerchi.size(); ++k) {
        EXPECT_EQ(pesiSoli[k], pesi[k]) << k;
        EXPECT_EQ(soli[k].peso, cerchi[k].peso) << k;
        EXPECT_EQ(soli[k].numeroStrisce, cerchi[k].numeroStrisce) << k;
    }
    EXPECT_EQ(nullptr, StrisceCorrenti);
}

TEST(Strisce, GradoniNelleStrisce) {
    // Gabion benches standing on flat ground inside the span of a circle:
    // the slices under them carry their weight, all of it.
    ProgettoEsempio progetto;
    StatoGlobale stato;
    PianoUnoStrato();
    Pendio.AggiungiIntervento(0, new cGradone(PuntoR(48, 20)));
    const cIntervento& g = *Pendio.Interventi[0];
    ASSERT_GE(g.Sagoma.NumeroVertici(), 3);
    const double x0 = g.Sagoma.PuntoMinimo().x, x1 = g.Sagoma.PuntoMassimo().x;
    const double totale = g.PesoInStriscia(x0 - 1, x1 + 1);
    ASSERT_GT(totale, 0.0);
    PreparaProfilo();
    NumeroStrisce(30);
    CerchioCritico c = CerchioSulProfilo(PuntoR(50, 40), 25);
    ASSERT_LT(c.estremoIniziale.x, x0);
    ASSERT_GT(c.estremoFinale.x, x1);
    delete[] InterventiSuperficie(c);  // the run counts them before slicing
    ASSERT_EQ(1, c.numeroInterventi);
    ASSERT_EQ(1, CreaStrisce(c));
    EXPECT_TRUE(HaConfine(Confini(), 48.0));
    double somma = 0.0;
    for (int i = 0; i < NumeroStrisceCorrenti; ++i) somma += StrisceCorrenti[i].PesoInterventi;
    EXPECT_NEAR(totale, somma, 1e-6 * totale);
}
