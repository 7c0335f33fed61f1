#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "U_cerchiorott.h"
#include "U_errori.h"
#include "U_striscia.h"
#include "Ze_metodi.h"
#include "AiutiTest.h"
#include "Ze_metodi2.h"
#include "test_metodi_problemi.h"

namespace {

constexpr double Grado = std::numbers::pi / 180.0;

// A homogeneous dry section sliced by hand: ground and surface as polylines
// (the surface given by its ordinate function), n slices of equal width
// between the surface's ends, each weighed with the unit weight gamma.
struct Sezione {
    std::vector<PuntoR> terreno;
    std::function<double(double)> superficie;
    double x0 = 0.0, x1 = 0.0;  // ends of the surface
    double gamma = 0.0, c = 0.0, phi = 0.0, kh = 0.0;
    CerchioCritico rec;
    std::vector<cStriscia> strisce;

    double Terreno(double x) const {
        for (size_t k = 1; k < terreno.size(); ++k)
            if (x <= terreno[k].x || k + 1 == terreno.size()) {
                const PuntoR a = terreno[k - 1], b = terreno[k];
                return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
            }
        return terreno.back().y;
    }

    void Affetta(int n) {
        strisce.assign(n, cStriscia());
        const double b = (x1 - x0) / n;
        for (int i = 0; i < n; ++i) {
            const double xa = x0 + i * b, xb = i + 1 == n ? x1 : x0 + (i + 1) * b;
            std::vector<PuntoR> v = {PuntoR(xa, Terreno(xa)), PuntoR(xa, superficie(xa)), PuntoR(xb, superficie(xb)),
                                     PuntoR(xb, Terreno(xb))};
            // Ground vertices inside the slice, right to left.
            for (size_t k = terreno.size(); k-- > 0;)
                if (terreno[k].x > xa + 1e-9 && terreno[k].x < xb - 1e-9) v.push_back(terreno[k]);
            cStriscia& s = strisce[i];
            for (PuntoR p : v)
                if (s.NumeroVertici() == 0 || !p.Coincide(s.UltimoVertice())) s.AccodaVertice(p);
            if (s.UltimoVertice().Coincide(*s.Vertice(0))) s.EliminaVertice(s.NumeroVertici() - 1);
            s.CalcolaBase();
            PuntoR g;
            s.Area = s.cPoligono::Area(&g);
            s.Peso = gamma * s.Area;
            s.Baricentro = g;
            s.Coesione = c;
            s.Attrito = phi;
            s.CoesioneSinistra = s.CoesioneDestra = c;
            s.AttritoSinistro = s.AttritoDestro = phi;
            s.FaldaSinistra = s.FaldaDestra = -1000.0;
            s.VettoreForza(kh, 0.0);
        }
        rec.numeroStrisce = n;
        rec.colonneFS = 1;
        rec.AllocaRisultati();
    }

    EsitoMetodo Calcola(int metodo, int dettaglio = 0) {
        static LavoroMetodi lavoro;
        EsitoMetodo e;
        CalcolaFSStrisce(rec, strisce.data(), static_cast<int>(strisce.size()), SpinteAcquaEstremi{}, metodo,
                         dettaglio, 0.0, lavoro, &e);
        return e;
    }
};

// A circular surface: its ends where the circle meets the ground.
void TagliaCerchio(Sezione& s, PuntoR centro, double raggio, int n) {
    s.superficie = [=](double x) {
        const double d = raggio * raggio - (x - centro.x) * (x - centro.x);
        return centro.y - std::sqrt(d > 0.0 ? d : 0.0);
    };
    auto sopra = [&](double x) { return s.Terreno(x) - s.superficie(x); };
    auto radice = [&](double a, double b) {
        for (int k = 0; k < 200; ++k) {
            const double m = 0.5 * (a + b);
            ((sopra(m) > 0.0) == (sopra(a) > 0.0) ? a : b) = m;
        }
        return 0.5 * (a + b);
    };
    s.x0 = radice(centro.x - raggio, centro.x);
    s.x1 = radice(centro.x + raggio, centro.x);
    s.rec.tipo = 0;
    s.rec.centro = centro;
    s.rec.raggio = raggio;
    s.rec.estremoIniziale = PuntoR(s.x0, s.Terreno(s.x0));
    s.rec.estremoFinale = PuntoR(s.x1, s.Terreno(s.x1));
    s.Affetta(n);
}

// ACADS 1(a) (Giam & Donald 1989): homogeneous slope, c' 3 kPa, phi' 19.6,
// gamma 20 kN/m3, dry; the critical circle gives 0.984 by Spencer and
// Morgenstern-Price. In kg: 1 kN = 101.97 kg.
Sezione Acads(int n = 40, double kh = 0.0) {
    Sezione s;
    s.terreno = {PuntoR(20, 25), PuntoR(30, 25), PuntoR(50, 35), PuntoR(70, 35)};
    s.gamma = 20.0 * 101.97;
    s.c = 3.0 * 101.97;
    s.phi = 19.6 * Grado;
    s.kh = kh;
    TagliaCerchio(s, PuntoR(29.794, 52.841), 27.839, n);
    return s;
}

// Fredlund & Krahn (1977), mirrored so that the toe is on the left (feet:
// the ratios are what counts): c 600 psf, phi 20, gamma 120 pcf, dry;
// Spencer 2.073, Morgenstern-Price 2.076.
Sezione FredlundKrahn(int n = 40) {
    Sezione s;
    s.terreno = {PuntoR(0, 20), PuntoR(40, 20), PuntoR(120, 60), PuntoR(180, 60)};
    s.gamma = 120.0;
    s.c = 600.0;
    s.phi = 20.0 * Grado;
    TagliaCerchio(s, PuntoR(60, 90), 80, n);
    return s;
}

// A long slope of angle beta cut by a plane parallel to it at depth d,
// entering and leaving the ground steeply near its ends. Cohesionless and
// dry: FS = tan(phi) / tan(beta) away from the ends.
Sezione PendioIndefinito(double beta, double phi, double kh = 0.0) {
    Sezione s;
    const double L = 400.0, t = std::tan(beta), d = 1.5;
    s.terreno = {PuntoR(-20, 0), PuntoR(0, 0), PuntoR(L, L * t), PuntoR(L + 20, L * t)};
    s.gamma = 1900.0;
    s.c = 0.0;
    s.phi = phi;
    s.kh = kh;
    s.x0 = 5.0;
    s.x1 = L - 5.0;
    const double xa = 9.0, xb = L - 9.0;
    s.superficie = [=, &s](double x) {
        if (x <= xa) return s.Terreno(5.0) + (x - 5.0) / (xa - 5.0) * (xa * t - d - s.Terreno(5.0));
        if (x >= xb) return xb * t - d + (x - xb) / (L - 5.0 - xb) * (s.Terreno(L - 5.0) - (xb * t - d));
        return x * t - d;
    };
    s.rec.tipo = 1;
    s.rec.estremoIniziale = PuntoR(s.x0, s.Terreno(s.x0));
    s.rec.estremoFinale = PuntoR(s.x1, s.Terreno(s.x1));
    s.Affetta(390);
    return s;
}

const int MetodiQui[] = {METODO_BELL, METODO_SARMA, METODO_MAKSIMOVIC};

}  // namespace

// The benchmark sections: every method within 3% of the rigorous
// references, and the inter-slice forces closing on the ends.
TEST(Metodi2, BenchmarksAgreeWithRigorousMethods) {
    struct Caso {
        const char* nome;
        Sezione (*sezione)(int);
        double riferimento;
    } casi[] = {{"ACADS 1(a)", [](int n) { return Acads(n); }, 0.984},
                {"Fredlund & Krahn", FredlundKrahn, 2.0745}};
    for (const Caso& c : casi) {
        Sezione s = c.sezione(40);
        for (int m : MetodiQui) {
            SCOPED_TRACE(std::string(c.nome) + " method " + std::to_string(m));
            const EsitoMetodo e = s.Calcola(m, 1);
            ASSERT_EQ(e.stato, STATO_FS_CALCOLATO) << e.errore;
            EXPECT_NEAR(e.fs, c.riferimento, 0.03 * c.riferimento);
            EXPECT_EQ(s.rec.stato[m], STATO_FS_CALCOLATO);
            EXPECT_EQ(s.rec.fs[m][0], e.fs);
            const cStriscia& primo = s.strisce.front();
            const cStriscia& ultimo = s.strisce.back();
            double scala = 0.0;  // the weight of the mass
            for (const cStriscia& z : s.strisce) scala += z.Peso;
            EXPECT_NEAR(primo.SpintaSinistra, 0.0, 1e-6 * scala);
            EXPECT_NEAR(ultimo.SpintaDestra, 0.0, 1e-3 * scala);
            for (size_t i = 1; i < s.strisce.size(); ++i)
                EXPECT_NEAR(s.strisce[i].SpintaSinistra, s.strisce[i - 1].SpintaDestra, 1e-9 * scala);
            for (const cStriscia& z : s.strisce)
                EXPECT_TRUE(std::isfinite(z.QuotaSpintaSinistra) && std::isfinite(z.QuotaSpintaDestra) &&
                            std::isfinite(z.ForzaNormale) && std::isfinite(z.TaglioDestro));
        }
    }
}

// The stored method values: Sarma's Kc in valoriRisultato[0] (below zero for
// a surface below limit equilibrium, as ACADS 1(a) at 0.98), Maksimovic's
// lambda in valoriRisultato[2].
TEST(Metodi2, StoredMethodValues) {
    Sezione s = FredlundKrahn();
    const EsitoMetodo sarma = s.Calcola(METODO_SARMA);
    ASSERT_EQ(sarma.stato, STATO_FS_CALCOLATO);
    EXPECT_GT(s.rec.valoriRisultato[0], 0.1);
    EXPECT_EQ(s.rec.valoriRisultato[0], sarma.parametro);
    const EsitoMetodo maks = s.Calcola(METODO_MAKSIMOVIC);
    ASSERT_EQ(maks.stato, STATO_FS_CALCOLATO);
    // Detail 0 still leaves the inter-slice thrusts (the tension-crack step
    // reads them).
    EXPECT_GT(std::max_element(s.strisce.begin(), s.strisce.end(),
                               [](const cStriscia& a, const cStriscia& b) { return a.SpintaDestra < b.SpintaDestra; })
                  ->SpintaDestra,
              0.0);
    EXPECT_EQ(s.rec.valoriRisultato[2], maks.lambda);
    EXPECT_NE(maks.lambda, 0.0);

    Sezione a = Acads();
    ASSERT_EQ(a.Calcola(METODO_SARMA).stato, STATO_FS_CALCOLATO);
    EXPECT_LT(a.rec.valoriRisultato[0], 0.0);
    EXPECT_GT(a.rec.valoriRisultato[0], -0.05);
}

// Infinite slope, dry and cohesionless: FS = tan(phi) / tan(beta); under a
// horizontal coefficient kh, FS = (cos b - kh sin b) tan(phi) / (sin b + kh
// cos b), and Sarma's Kc is tan(phi - beta).
TEST(Metodi2, InfiniteSlope) {
    const double beta = 20.0 * Grado, phi = 30.0 * Grado;
    for (double kh : {0.0, 0.1}) {
        Sezione s = PendioIndefinito(beta, phi, kh);
        const double atteso =
            (std::cos(beta) - kh * std::sin(beta)) * std::tan(phi) / (std::sin(beta) + kh * std::cos(beta));
        for (int m : MetodiQui) {
            SCOPED_TRACE("kh " + std::to_string(kh) + " method " + std::to_string(m));
            const EsitoMetodo e = s.Calcola(m);
            ASSERT_EQ(e.stato, STATO_FS_CALCOLATO) << e.errore;
            EXPECT_NEAR(e.fs, atteso, 0.005 * atteso);
            if (m == METODO_SARMA) {
                EXPECT_NEAR(e.parametro, std::tan(phi - beta), 0.01 * std::tan(phi - beta));
            }
        }
    }
}

// Shared root finding: brackets from any side, steps over points where the
// function cannot be computed, and refuses a function with no root.
TEST(Metodi2, RootFinding) {
    struct Caso {
        const char* nome;
        std::function<double(double)> f;
        double x0, passo;
        bool direzione;
        int trovato;
        double radice;
    } casi[] = {
        {"right", [](double x) { return 2.0 - x; }, 0.0, 0.1, true, 1, 2.0},
        {"left, direction unknown", [](double x) { return std::exp(-x) - 5.0; }, 0.0, 0.1, false, 1, -std::log(5.0)},
        {"hole on the way", [](double x) { return x > 0.5 && x < 0.9 ? NAN : 1.5 - x; }, 0.0, 0.4, true, 1, 1.5},
        {"no root", [](double x) { return 1.0 + x * x; }, 0.0, 0.1, false, 0, 0.0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        int conta = 0;
        IntervalloRadice r;
        const int ok = CercaIntervallo(c.f, c.x0, c.f(c.x0), c.passo, -50.0, 50.0, c.direzione, 200, &conta, &r);
        ASSERT_EQ(ok, c.trovato);
        if (!ok) continue;
        double x = 0.0, fx = 0.0;
        ASSERT_EQ(ChiudiIntervallo(c.f, r, 1e-13, 1e-13, 200, &conta, &x, &fx), 1);
        EXPECT_NEAR(x, c.radice, 1e-10);
        EXPECT_LT(conta, 120);
    }
}

// What cannot be computed is said so, never a number: no slice; a mass
// that no factor between 1e-3 and 1e3 balances (a base that resists
// nothing under a driving load); a hyper-stable mass; a slope facing +x,
// whose mass nothing drives toward the toe.
TEST(Metodi2, FailuresAreReported) {
    LavoroMetodi lavoro;
    problemi::Problema problema;
    problemi::ACADS1a();
    Modello({{0, 35}, {20, 35}, {40, 25}, {100, 25}}, {{{{0, 0}, {100, 0}, {100, 25}, {40, 25}, {20, 35}, {0, 35}}, 0}});
    CerchioCritico speculare;
    std::vector<cStriscia> rovescio = problemi::AffettaCerchio(speculare, PuntoR(40.206, 52.841), 27.839, 40);
    ASSERT_FALSE(rovescio.empty());
    for (int m : MetodiQui) {
        SCOPED_TRACE(m);
        CerchioCritico rec;
        rec.colonneFS = 1;
        EsitoMetodo e;
        EXPECT_EQ(CalcolaFSStrisce(rec, nullptr, 0, SpinteAcquaEstremi{}, m, 0, 0.0, lavoro, &e),
                  STATO_FS_NON_VALUTABILE);
        EXPECT_EQ(e.errore, 1107);

        Sezione s = Acads(20);
        s.c = 0.0;
        s.phi = 0.0;
        s.Affetta(20);
        const EsitoMetodo nulla = s.Calcola(m);
        EXPECT_GT(nulla.stato, 100);
        EXPECT_TRUE(nulla.errore == 1103 || nulla.errore == 1104) << nulla.errore;
        EXPECT_EQ(s.rec.stato[m], nulla.stato);
        EXPECT_TRUE(std::isfinite(s.rec.fs[m][0]));

        Sezione forte = Acads(20);
        forte.c = 1e9;
        forte.Affetta(20);
        const EsitoMetodo iper = forte.Calcola(m);
        EXPECT_EQ(iper.stato, STATO_FS_IPERSTABILE) << iper.errore;

        EsitoMetodo r;
        EXPECT_EQ(CalcolaFSStrisce(speculare, rovescio.data(), static_cast<int>(rovescio.size()), SpinteAcquaEstremi{},
                                   m, 0, 0.0, lavoro, &r),
                  STATO_FS_NON_VALUTABILE);
        EXPECT_EQ(r.errore, ERRORE_MASSA_VERSO_MONTE);
    }
}

// ---------------------------------------------------------------------------
// On slices weighed by the program (the published problems of the
// safety-factor tests, with pore pressures, a water table and a force held
// at the toe): the three methods agree with Morgenstern-Price and Spencer
// within 3%, on the circles and on the polyline through the weak layer of
// ACADS 3(b), where Bell's ordinary-method stress shape was 7% above.

TEST(Metodi2, AgreeWithMorgensternPriceAndSpencer) {
    struct Caso {
        const char* nome;
        void (*costruisci)();
        std::function<std::vector<cStriscia>(CerchioCritico&)> affetta;
    } casi[] = {
        {"ACADS 1(a)", problemi::ACADS1a,
         [](CerchioCritico& r) {
             return problemi::AffettaCerchio(r, problemi::CENTRO_ACADS1A, problemi::RAGGIO_ACADS1A, 40);
         }},
        {"Fredlund & Krahn", problemi::FredlundKrahn,
         [](CerchioCritico& r) { return problemi::AffettaCerchio(r, problemi::CENTRO_FK, problemi::RAGGIO_FK, 40); }},
        {"Fredlund & Krahn, ru 0.25", problemi::FredlundKrahn,
         [](CerchioCritico& r) {
             return problemi::AffettaCerchio(r, problemi::CENTRO_FK, problemi::RAGGIO_FK, 40, 0.25,
                                             120 * problemi::PCF);
         }},
        {"ACADS 1(a), toe held by 2 t/m", [] {
             problemi::ACADS1a();
             OpzioniAnalisi.ForzaValle = 2000.0;
         },
         [](CerchioCritico& r) {
             return problemi::AffettaCerchio(r, problemi::CENTRO_ACADS1A, problemi::RAGGIO_ACADS1A, 40);
         }},
        {"ACADS 1(a), water table", [] {
             problemi::ACADS1a();
             Pendio.Falde[FALDA_FREATICA] = Polilinea({{20, 23}, {40, 27}, {70, 31}});
             Pendio.ClassificaStratiFalda(1);
             PresenzaFalda = 1;
         },
         [](CerchioCritico& r) {
             r.inFalda = 1;
             return problemi::AffettaCerchio(r, problemi::CENTRO_ACADS1A, problemi::RAGGIO_ACADS1A, 40);
         }},
        {"ACADS 3(b)", problemi::ACADS3b,
         [](CerchioCritico& r) { return problemi::AffettaPolilinea(r, problemi::SUPERFICIE_ACADS3B, 40); }},
    };
    LavoroMetodi lavoro;
    const int falda = PresenzaFalda;
    for (const Caso& c : casi) {
        problemi::Problema problema;
        PresenzaFalda = 0;
        c.costruisci();
        auto calcola = [&](int metodo) {
            OpzioniAnalisi.MetodoCorrente = metodo;  // the weighing prepares Sarma's side strengths
            CerchioCritico rec;
            std::vector<cStriscia> strisce = c.affetta(rec);
            EsitoMetodo e;
            CalcolaFSStrisce(rec, strisce.data(), static_cast<int>(strisce.size()), SpinteAcquaEstremi{}, metodo, 1,
                             0.0, lavoro, &e);
            EXPECT_EQ(e.stato, STATO_FS_CALCOLATO) << c.nome << " method " << metodo << " error " << e.errore;
            return e.fs;
        };
        const double mp = calcola(METODO_MORGENSTERN), spencer = calcola(METODO_SPENCER);
        for (int m : MetodiQui) {
            SCOPED_TRACE(std::string(c.nome) + " method " + std::to_string(m));
            const double fs = calcola(m);
            EXPECT_NEAR(fs, mp, 0.03 * mp);
            EXPECT_NEAR(fs, spencer, 0.03 * spencer);
        }
    }
    PresenzaFalda = falda;
}
