// The safety factor of a surface by the limit-equilibrium methods: published
// problems, exact solutions, the equilibrium of every slice and the
// contract of the routine (statuses, FS row, per-slice results, errors).
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "Dati.h"
#include "U_errori.h"
#include "Ze_metodi.h"
#include "test_metodi_problemi.h"

using namespace problemi;

namespace {

struct Calcolo {
    int stato = 0;
    double fs = 0.0;
    EsitoMetodo esito;
};

LavoroMetodi& Lavoro() {
    static LavoroMetodi lavoro;
    return lavoro;
}

Calcolo Calcola(CerchioCritico& rec, std::vector<cStriscia>& strisce, int metodo, int dettaglio = 0,
                const SpinteAcquaEstremi& acqua = SpinteAcquaEstremi(), double limite = 0.0) {
    Calcolo c;
    c.stato = CalcolaFSStrisce(rec, strisce.data(), static_cast<int>(strisce.size()), acqua, metodo, dettaglio, limite,
                               Lavoro(), &c.esito);
    c.fs = rec.fs[metodo][0];
    return c;
}

const char* Nome(int m) { return NomiMetodi[m] ? NomiMetodi[m] : "?"; }

// Within a relative tolerance of the published value.
void Atteso(double fs, double pubblicato, double tolleranza, const std::string& cosa) {
    EXPECT_NEAR(fs, pubblicato, pubblicato * tolleranza) << cosa;
}

// ---------------------------------------------------------------------------
// Published problems.

struct Atteso_ {
    int metodo;
    int forma;        // f(x) of MORGENSTERN and GLE
    double valore;
    double tolleranza;
};

TEST(MetodiPubblicati, ACADS1aCerchioCritico) {
    Problema p;
    ACADS1a();
    CerchioCritico rec;
    auto s = AffettaCerchio(rec, CENTRO_ACADS1A, RAGGIO_ACADS1A, 40);
    for (const Atteso_& a : {Atteso_{METODO_FELLENIUS, 0, 0.949, 0.005}, Atteso_{METODO_BISHOP, 0, 0.985, 0.005},
                             Atteso_{METODO_SPENCER, 0, 0.984, 0.005}, Atteso_{METODO_MORGENSTERN, 0, 0.984, 0.005},
                             Atteso_{METODO_GLE, 0, 0.984, 0.005}}) {
        OpzioniAnalisi.FormaFunzione = a.forma;
        const Calcolo c = Calcola(rec, s, a.metodo);
        EXPECT_EQ(c.stato, STATO_FS_CALCOLATO) << Nome(a.metodo);
        Atteso(c.fs, a.valore, a.tolleranza, Nome(a.metodo));
    }
    // JANBU keeps the factor before Janbu's correction as its second value.
    const Calcolo j = Calcola(rec, s, METODO_JANBU);
    Atteso(j.esito.parametro2, 0.944, 0.005, "Janbu simplified, uncorrected");
    EXPECT_DOUBLE_EQ(rec.valoriMetodo2[METODO_JANBU], j.esito.parametro2);
    EXPECT_GT(rec.valoriMetodo1[METODO_JANBU], 1.0);  // f0
    EXPECT_NEAR(j.fs, j.esito.parametro * j.esito.parametro2, 1e-12);
}

// Fredlund & Krahn (1977), dry and with ru = 0.25. The pore pressure is
// ru gamma h at each base midpoint. Fellenius with pore pressure is the
// ordinary method N' = W cos(a) - u l.
TEST(MetodiPubblicati, FredlundKrahn) {
    struct Caso {
        double ru;
        std::vector<Atteso_> attesi;
    };
    const Caso casi[] = {
        {0.0,
         {{METODO_FELLENIUS, 0, 1.928, 0.005},
          {METODO_BISHOP, 0, 2.080, 0.005},
          {METODO_SPENCER, 0, 2.073, 0.005},
          {METODO_MORGENSTERN, 0, 2.076, 0.005},
          {METODO_GLE, 0, 2.076, 0.005}}},
        {0.25,
         {{METODO_FELLENIUS, 0, 1.607, 0.03},
          {METODO_BISHOP, 0, 1.766, 0.005},
          {METODO_SPENCER, 0, 1.761, 0.005},
          {METODO_MORGENSTERN, 0, 1.764, 0.005},
          {METODO_GLE, 0, 1.764, 0.005}}},
    };
    for (const Caso& caso : casi) {
        Problema p;
        FredlundKrahn();
        CerchioCritico rec;
        auto s = AffettaCerchio(rec, CENTRO_FK, RAGGIO_FK, 40, caso.ru, 120 * PCF);
        for (const Atteso_& a : caso.attesi) {
            const Calcolo c = Calcola(rec, s, a.metodo);
            EXPECT_EQ(c.stato, STATO_FS_CALCOLATO);
            Atteso(c.fs, a.valore, a.tolleranza, std::string(Nome(a.metodo)) + " ru " + std::to_string(caso.ru));
        }
    }
}

namespace {

// The Morgenstern-Price factor worked out apart from the program's solvers,
// on the slices it made, by the reading of Fredlund & Krahn (1977): for a
// lambda the factor of force equilibrium Ff and that of moment equilibrium
// Fm, each by bisection, then lambda by bisection where they meet.
// X_j = lambda f(x_j) E_j at every inner boundary, f the half sine over the
// span of the surface, sin(pi (x_j - x_0) / (x_n - x_0)), or 1; no shear at
// the ends. The mass slides toward decreasing x; no water, no load. The
// side forces do not enter the moment about O: they cancel between
// neighbours. A base whose normal force comes out negative (in tension,
// near a cohesive crest) keeps its cohesion alone.
class MorgensternPrice {
public:
    MorgensternPrice(const std::vector<cStriscia>& strisce, PuntoR centro, bool seno) : O_(centro) {
        const double x0 = strisce.front().SpigoloInferioreSinistro().x;
        const double xn = strisce.back().SpigoloInferioreDestro().x;
        f_.push_back(0.0);
        for (const cStriscia& z : strisce) {
            const PuntoR a = z.SpigoloInferioreSinistro(), b = z.SpigoloInferioreDestro();
            const double l = a.Distanza(b);
            fette_.push_back({z.Peso, z.Baricentro, (a + b) / 2.0, (b.y - a.y) / l, (b.x - a.x) / l, z.Coesione * l,
                              std::tan(z.Attrito)});
            f_.push_back(seno ? std::sin(3.14159265358979323846 * (b.x - x0) / (xn - x0)) : 1.0);
        }
        f_.back() = 0.0;
    }
    // lambda where Ff = Fm, and that factor.
    double Fattore(double* lambda) const {
        double a = 0.0, b = 1.0;
        const double da = Radice(a, false) - Radice(a, true);
        for (int k = 0; k < 60; ++k) {
            const double m = 0.5 * (a + b);
            ((Radice(m, false) - Radice(m, true) > 0.0) == (da > 0.0) ? a : b) = m;
        }
        *lambda = 0.5 * (a + b);
        return Radice(*lambda, true);
    }

private:
    struct Fetta {
        double W;
        PuntoR g, base;
        double sa, ca, cl, tanPhi;
    };
    std::vector<Fetta> fette_;
    std::vector<double> f_;
    PuntoR O_;

    // The march from the toe: E at the crest (*E) and the moment about O.
    void Marcia(double F, double lambda, double* E, double* M) const {
        double e = 0.0, x = 0.0, m = 0.0;
        for (size_t i = 0; i < fette_.size(); ++i) {
            const Fetta& s = fette_[i];
            const double q = lambda * f_[i + 1], k = s.cl / F;
            // Horizontal: E' = E + k cos(a) + N (t cos(a) - sin(a)); vertical:
            // N (cos(a) + t sin(a)) = W - X + q E' - k sin(a).
            double N = 0.0, eDopo = 0.0, t = s.tanPhi / F;
            for (int passo = 0; passo < 2; ++passo) {
                const double ma = s.ca + s.sa * t, g = t * s.ca - s.sa;
                eDopo = (e + k * s.ca + g * (s.W - x - k * s.sa) / ma) / (1.0 - g * q / ma);
                N = (s.W - x + q * eDopo - k * s.sa) / ma;
                if (N >= 0.0) break;
                t = 0.0;
            }
            const double S = k + N * t;
            m += -(s.g.x - O_.x) * s.W + (s.base.x - O_.x) * (N * s.ca + S * s.sa) -
                 (s.base.y - O_.y) * (S * s.ca - N * s.sa);
            e = eDopo;
            x = q * eDopo;
        }
        *E = e;
        *M = m;
    }
    double Radice(double lambda, bool momenti) const {
        auto r = [&](double F) {
            double E, M;
            Marcia(F, lambda, &E, &M);
            return momenti ? M : E;
        };
        double a = 0.5, b = 5.0;
        const double ra = r(a);
        for (int k = 0; k < 80; ++k) {
            const double m = 0.5 * (a + b);
            ((r(m) > 0.0) == (ra > 0.0) ? a : b) = m;
        }
        return 0.5 * (a + b);
    }
};

}  // namespace

// Fredlund & Krahn (1977) with the weak layer, dry, on its composite
// surface. The text gives no elevation of the layer: the bedrock's top at
// 15.3 ft puts the ordinary method on its published 1.288, and the other
// methods then follow the published values. MORGENSTERN and GLE with the
// half sine stand a little below SPENCER, as published (1.370 to 1.372
// against 1.373), and SPENCER and the half sine both equal the factor
// worked out apart on the same slices. Two bases at the crest come out in
// tension here: kept with their friction (a negative normal force lowering
// their strength) the same computation gives 1.368 and 1.358, further from
// the published values.
TEST(MetodiPubblicati, FredlundKrahnStratoDebole) {
    Problema p;
    FredlundKrahnStratoDebole();
    CerchioCritico rec;
    auto s = AffettaPolilinea(rec, SuperficieCompositaFK(), 40);
    for (const Atteso_& a : {Atteso_{METODO_FELLENIUS, 0, 1.288, 0.005}, Atteso_{METODO_BISHOP, 0, 1.377, 0.005},
                             Atteso_{METODO_SPENCER, 0, 1.373, 0.005}, Atteso_{METODO_MORGENSTERN, 0, 1.378, 0.005},
                             Atteso_{METODO_MORGENSTERN, 2, 1.371, 0.005}, Atteso_{METODO_GLE, 2, 1.371, 0.005}}) {
        OpzioniAnalisi.FormaFunzione = a.forma;
        const Calcolo c = Calcola(rec, s, a.metodo);
        EXPECT_EQ(c.stato, STATO_FS_CALCOLATO) << Nome(a.metodo);
        Atteso(c.fs, a.valore, a.tolleranza, std::string(Nome(a.metodo)) + " f " + std::to_string(a.forma));
    }
    double fs[2];
    for (const int forma : {0, 2}) {
        SCOPED_TRACE(forma);
        OpzioniAnalisi.FormaFunzione = forma;
        const Calcolo c = Calcola(rec, s, forma ? METODO_MORGENSTERN : METODO_SPENCER);
        double lambda = 0.0;
        const double apart = MorgensternPrice(s, FK(120, 90), forma == 2).Fattore(&lambda);
        EXPECT_NEAR(c.fs, apart, 2e-4 * apart);
        EXPECT_NEAR(c.esito.lambda, lambda, 0.005);
        fs[forma / 2] = c.fs;
    }
    EXPECT_LT(fs[1], fs[0]);
    EXPECT_EQ(Calcola(rec, s, METODO_GLE).fs, fs[1]);
}

// ACADS 3(b): the published Morgenstern-Price value is that of the half-sine
// f(x).
TEST(MetodiPubblicati, ACADS3bStratoDebole) {
    Problema p;
    ACADS3b();
    CerchioCritico rec;
    auto s = AffettaPolilinea(rec, SUPERFICIE_ACADS3B, 40);
    for (const Atteso_& a : {Atteso_{METODO_SPENCER, 0, 1.276, 0.005}, Atteso_{METODO_MORGENSTERN, 2, 1.260, 0.005},
                             Atteso_{METODO_GLE, 2, 1.260, 0.005}, Atteso_{METODO_JANBU, 0, 1.294, 0.01}}) {
        OpzioniAnalisi.FormaFunzione = a.forma;
        const Calcolo c = Calcola(rec, s, a.metodo);
        EXPECT_EQ(c.stato, STATO_FS_CALCOLATO) << Nome(a.metodo);
        Atteso(c.fs, a.valore, a.tolleranza, Nome(a.metodo));
    }
}

// The factor settles as the slices get thinner.
TEST(MetodiPubblicati, ConvergenzaConLeStrisce) {
    auto verifica = [](auto&& affetta, std::initializer_list<int> metodi, const char* problema) {
        for (int m : metodi) {
            double fs[3];
            int k = 0;
            for (int n : {40, 100, 400}) {
                CerchioCritico rec;
                auto s = affetta(rec, n);
                const Calcolo c = Calcola(rec, s, m);
                ASSERT_EQ(c.stato, STATO_FS_CALCOLATO) << problema << " " << Nome(m) << " " << n;
                fs[k++] = c.fs;
            }
            EXPECT_NEAR(fs[1], fs[0], 0.003 * fs[0]) << problema << " " << Nome(m);
            EXPECT_NEAR(fs[2], fs[0], 0.003 * fs[0]) << problema << " " << Nome(m);
        }
    };
    const std::initializer_list<int> tutti = {METODO_FELLENIUS, METODO_BISHOP, METODO_JANBU, METODO_JANBU_COMPLETO, METODO_SPENCER,
                        METODO_MORGENSTERN, METODO_GLE};
    {
        Problema p;
        ACADS1a();
        verifica([](CerchioCritico& r, int n) { return AffettaCerchio(r, CENTRO_ACADS1A, RAGGIO_ACADS1A, n); }, tutti,
                 "ACADS 1(a)");
    }
    {
        Problema p;
        FredlundKrahn();
        verifica([](CerchioCritico& r, int n) { return AffettaCerchio(r, CENTRO_FK, RAGGIO_FK, n, 0.25, 120 * PCF); },
                 tutti, "Fredlund-Krahn");
    }
    {
        Problema p;
        ACADS3b();
        verifica([](CerchioCritico& r, int n) { return AffettaPolilinea(r, SUPERFICIE_ACADS3B, n); },
                 {METODO_JANBU, METODO_JANBU_COMPLETO, METODO_SPENCER, METODO_MORGENSTERN, METODO_GLE}, "ACADS 3(b)");
    }
}

// The shared realistic project (two strata, water table, a load on the
// crest): every method computes both surfaces, and the water lowers the
// factor of the one that reaches below the water table.
TEST(MetodiPubblicati, ProgettoConFaldaECarico) {
    Problema p;
    ProgettoEsempio progetto;
    for (const cPolilinea* l : {&progetto.SuperficieStrati, &progetto.SuperficieTirante}) {
        std::vector<PuntoR> punti;
        for (int i = 0; i < l->NumeroVertici(); ++i) punti.push_back(l->Vertice(i));
        double fs[2][10];
        for (int acqua = 0; acqua < 2; ++acqua) {
            PresenzaFalda = acqua;
            CerchioCritico rec;
            rec.inFalda = static_cast<uint8_t>(acqua);
            auto s = AffettaPolilinea(rec, punti, 40);
            for (int m : {METODO_FELLENIUS, METODO_BISHOP, METODO_JANBU, METODO_JANBU_COMPLETO, METODO_SPENCER,
                          METODO_MORGENSTERN, METODO_GLE}) {
                const Calcolo c = Calcola(rec, s, m);
                ASSERT_EQ(c.stato, STATO_FS_CALCOLATO) << Nome(m);
                fs[acqua][m] = c.fs;
            }
            EXPECT_NEAR(fs[acqua][METODO_SPENCER], fs[acqua][METODO_MORGENSTERN], 1e-3);
        }
        PresenzaFalda = 0;
        if (l != &progetto.SuperficieStrati) continue;
        for (int m : {METODO_FELLENIUS, METODO_BISHOP, METODO_JANBU, METODO_SPENCER, METODO_MORGENSTERN})
            EXPECT_LT(fs[1][m], fs[0][m]) << Nome(m);
    }
}

// ---------------------------------------------------------------------------
// Exact solutions on an infinite slope: a long planar surface parallel to
// the ground at depth z, with vertical end faces carrying no force.

struct PendioLungo {
    double beta, phi, c, z;
    CerchioCritico rec;
    std::vector<cStriscia> strisce;

    PendioLungo(double beta_, double phi_, double c_, double z_, int n = 40)
        : beta(beta_), phi(phi_), c(c_), z(z_) {
        DefinisciTerreni({{1800, phi, c}});
        const double y0 = QuotaPendio(beta, 0), y1 = QuotaPendio(beta, 100);
        Modello({{0, y0}, {100, y1}}, {{{{0, 0}, {100, 0}, {100, y1}, {0, y0}}, 0}});
        strisce = AffettaPolilinea(rec, {{5, QuotaPendio(beta, 5) - z}, {95, QuotaPendio(beta, 95) - z}}, n);
    }
    // Every slice under the seismic coefficients (kv > 0 upward).
    void Sisma(double kh, double kv) {
        for (cStriscia& s : strisce) s.VettoreForza(kh, kv);
    }
    // The exact factor: the normal and the driving force of one slice.
    double Esatto(double kh, double kv) const {
        const double b = std::tan(beta * 3.14159265358979323846 / 180.0);
        const double cb = std::cos(std::atan(b)), sb = std::sin(std::atan(b));
        const double W = 1800 * z, V = W * (1 - kv), H = W * kh;  // per unit width
        const double l = 1.0 / cb;
        return (c * l + (V * cb - H * sb) * std::tan(phi * 3.14159265358979323846 / 180.0)) / (V * sb + H * cb);
    }
};

TEST(MetodiPendioInfinito, SabbiaAsciuttaTanPhiSuTanBeta) {
    Problema p;
    PendioLungo pendio(25, 35, 0, 3);
    const double esatto = std::tan(35 * 3.14159265358979323846 / 180) / std::tan(25 * 3.14159265358979323846 / 180);
    for (int forma = 0; forma < 4; ++forma) {
        OpzioniAnalisi.FormaFunzione = forma;
        for (int m : {METODO_JANBU, METODO_JANBU_COMPLETO, METODO_SPENCER, METODO_MORGENSTERN, METODO_GLE}) {
            const Calcolo c = Calcola(pendio.rec, pendio.strisce, m);
            EXPECT_EQ(c.stato, STATO_FS_CALCOLATO) << Nome(m);
            EXPECT_NEAR(c.fs, esatto, 5e-4 * esatto) << Nome(m) << " f(x) " << forma;
        }
    }
}

// The seismic convention: kh toward the slide at the centroid; kv > 0 ("Sisma
// verso l'alto") lightens the slices, kv < 0 weighs them down.
TEST(MetodiPendioInfinito, ConvenzioneSismica) {
    Problema p;
    PendioLungo pendio(20, 30, 500, 4);
    struct Caso {
        double kh, kv;
    };
    for (const Caso& k : {Caso{0, 0.1}, Caso{0, -0.1}, Caso{0.1, 0}, Caso{0.1, 0.05}}) {
        pendio.Sisma(k.kh, k.kv);
        const double esatto = pendio.Esatto(k.kh, k.kv);
        // Force equilibrium alone is exact for any kh: the slices carry no
        // side forces.
        const Calcolo j = Calcola(pendio.rec, pendio.strisce, METODO_JANBU);
        EXPECT_NEAR(j.fs, esatto, 1e-4 * esatto) << "kh " << k.kh << " kv " << k.kv;
        if (k.kh == 0.0) {
            for (int m : {METODO_SPENCER, METODO_MORGENSTERN, METODO_GLE}) {
                const Calcolo c = Calcola(pendio.rec, pendio.strisce, m);
                EXPECT_NEAR(c.fs, esatto, 5e-4 * esatto) << Nome(m) << " kv " << k.kv;
            }
        }
    }
    // Upward lightens: with cohesion the factor rises.
    EXPECT_GT(pendio.Esatto(0, 0.1), pendio.Esatto(0, 0));
    EXPECT_LT(pendio.Esatto(0.1, 0), pendio.Esatto(0, 0));
}

// ---------------------------------------------------------------------------
// Equilibrium of every slice with the forces the routine leaves in it.

TEST(MetodiEquilibrio, OgniStrisciaInEquilibrio) {
    Problema p;
    ACADS3b();
    CerchioCritico rec;
    auto s = AffettaPolilinea(rec, SUPERFICIE_ACADS3B, 40);
    for (cStriscia& z : s) z.VettoreForza(0.1, -0.05);
    OpzioniAnalisi.ForzaValle = 2000;
    OpzioniAnalisi.TaglioValle = 300;
    OpzioniAnalisi.AltezzaForzaValle = 0;
    OpzioniAnalisi.ForzaMonte = 1000;
    OpzioniAnalisi.TaglioMonte = -200;
    OpzioniAnalisi.AltezzaForzaMonte = 5000;  // 0.5 m
    OpzioniAnalisi.TolleranzaEquilibrio = 1e-10;
    for (int forma = 0; forma < 4; ++forma) {
        OpzioniAnalisi.FormaFunzione = forma;
        for (int m : {METODO_JANBU_COMPLETO, METODO_SPENCER, METODO_MORGENSTERN, METODO_GLE}) {
            const Calcolo c = Calcola(rec, s, m, 1);
            ASSERT_EQ(c.stato, STATO_FS_CALCOLATO) << Nome(m);
            const int n = static_cast<int>(s.size());
            EXPECT_NEAR(s[0].SpintaSinistra, 2000, 1e-6);
            EXPECT_NEAR(s[0].TaglioSinistro, 300, 1e-6);
            EXPECT_NEAR(s[n - 1].TaglioDestro, -200, 1e-6);
            EXPECT_NEAR(s[n - 1].SpintaDestra, 1000, 1e-6 * rec.peso) << Nome(m);
            // The overall moment brings the line of thrust to hb at the
            // upstream face.
            EXPECT_NEAR(s[n - 1].QuotaSpintaDestra, 0.5, 1e-3) << Nome(m);
            for (int i = 0; i < n; ++i) {
                const cStriscia& z = s[i];
                const double a = z.InclinazioneBase, N = z.ForzaNormale, T = z.ForzaTangenziale;
                const double V = z.Peso + z.ForzaEsterna.y - z.ForzaSismica.y;
                const double H = z.ForzaSismica.x - z.ForzaEsterna.x;
                const double fx = z.SpintaSinistra - z.SpintaDestra + T * std::cos(a) - N * std::sin(a) - H;
                const double fy = z.TaglioSinistro - z.TaglioDestro + N * std::cos(a) + T * std::sin(a) - V;
                EXPECT_NEAR(fx, 0.0, 1e-6 * rec.peso) << Nome(m) << " slice " << i;
                EXPECT_NEAR(fy, 0.0, 1e-6 * rec.peso) << Nome(m) << " slice " << i;
                // Mohr-Coulomb at the factor found.
                const double Ne = N - z.PressioneNeutra * z.LunghezzaBase;
                const double tau = z.Coesione * z.LunghezzaBase + std::max(Ne, 0.0) * std::tan(z.Attrito);
                EXPECT_NEAR(T * c.fs, tau, 1e-6 * rec.peso) << Nome(m) << " slice " << i;
                // The inclination of the force on each side, GLE's only.
                const bool gle = m == METODO_GLE;
                EXPECT_DOUBLE_EQ(InclinazioneSinistraStriscia(s[i]),
                                 gle ? std::atan2(z.TaglioSinistro, z.SpintaSinistra) : 0.0);
                EXPECT_DOUBLE_EQ(InclinazioneDestraStriscia(s[i]), gle ? std::atan2(z.TaglioDestro, z.SpintaDestra) : 0.0);
                if (i + 1 < n) {
                    EXPECT_DOUBLE_EQ(z.SpintaDestra, s[i + 1].SpintaSinistra);
                    EXPECT_DOUBLE_EQ(z.TaglioDestro, s[i + 1].TaglioSinistro);
                }
            }
        }
    }
}

// Bishop's factor is the root of its moment equation to round-off (the
// iteration once stopped 1e-7 short of it), and the slices it leaves carry
// their vertical loads with the strength mobilised at that factor: on a
// circle with pore pressure (some bases keep their cohesion only) and on a
// polyline (moments about the centre of the circle through its ends and
// its deepest point), both with seismic forces.
TEST(MetodiEquilibrio, BishopRadiceDellEquazioneDeiMomenti) {
    struct Caso {
        const char* nome;
        void (*modello)();
        bool cerchio;
    };
    for (const Caso& caso : {Caso{"ACADS 1(a)", ACADS1a, true}, Caso{"ACADS 3(b)", ACADS3b, false}}) {
        Problema p;
        caso.modello();
        CerchioCritico rec;
        auto s = caso.cerchio ? AffettaCerchio(rec, CENTRO_ACADS1A, RAGGIO_ACADS1A, 40)
                              : AffettaPolilinea(rec, SUPERFICIE_ACADS3B, 40);
        for (cStriscia& z : s) z.VettoreForza(0.08, 0.03);
        if (caso.cerchio) PressioneRu(s, 0.45, 20 * KN);
        const Calcolo c = Calcola(rec, s, METODO_BISHOP, 1);
        ASSERT_EQ(c.stato, STATO_FS_CALCOLATO) << caso.nome;
        const PuntoR O = CentroMomenti(rec, s.data(), static_cast<int>(s.size()));
        double momento = 0.0, scala = 0.0;
        int soloCoesione = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            const cStriscia& z = s[i];
            const PuntoR a = z.SpigoloInferioreSinistro(), b = z.SpigoloInferioreDestro();
            const double l = a.Distanza(b), sa = (b.y - a.y) / l, ca = (b.x - a.x) / l;
            const PuntoR m = (a + b) * 0.5, g = z.Baricentro;
            const double N = z.ForzaNormale, T = z.ForzaTangenziale;
            const double V = z.Peso - z.ForzaSismica.y, H = z.ForzaSismica.x;
            EXPECT_NEAR(N * ca + T * sa, V, 1e-9 * rec.peso) << caso.nome << " slice " << i;
            const double Ne = N - z.PressioneNeutra * z.LunghezzaBase;
            if (Ne < 0.0) ++soloCoesione;
            const double tau = z.Coesione * z.LunghezzaBase + std::max(Ne, 0.0) * std::tan(z.Attrito);
            EXPECT_NEAR(T * c.fs, tau, 1e-9 * rec.peso) << caso.nome << " slice " << i;
            const double dx = m.x - O.x, dy = m.y - O.y;
            momento += -(g.x - O.x) * V + (g.y - O.y) * H + N * (dx * ca + dy * sa) + T * (dx * sa - dy * ca);
            scala += std::fabs(z.Peso) * std::hypot(g.x - O.x, g.y - O.y);
        }
        EXPECT_NEAR(momento, 0.0, 1e-10 * scala) << caso.nome;
        if (caso.cerchio) {
            EXPECT_GT(soloCoesione, 0) << "the case should hold bases without friction";
        }
    }
}

// Spencer is Morgenstern-Price with a constant f(x); GLE meets them.
TEST(MetodiEquilibrio, MetodiRigorosiConcordano) {
    Problema p;
    FredlundKrahn();
    CerchioCritico rec;
    auto s = AffettaCerchio(rec, CENTRO_FK, RAGGIO_FK, 40);
    OpzioniAnalisi.FormaFunzione = 0;
    OpzioniAnalisi.TolleranzaEquilibrio = 1e-8;
    const Calcolo sp = Calcola(rec, s, METODO_SPENCER);
    const Calcolo mp = Calcola(rec, s, METODO_MORGENSTERN);
    const Calcolo gle = Calcola(rec, s, METODO_GLE);
    EXPECT_NEAR(sp.fs, mp.fs, 1e-6);
    EXPECT_NEAR(gle.fs, mp.fs, 1e-6);
    EXPECT_NEAR(std::tan(rec.angoloRisultato), rec.valoriRisultato[1], 1e-6);
    EXPECT_NEAR(rec.valoriMetodo1[METODO_GLE], rec.valoriRisultato[1], 1e-5);
}

// The inter-slice shear follows X = lambda f(x) E with the four shapes of
// f(x), x the fraction of the span: constant; trapezoidal from 0 at the
// ends to 1 between the two abscissae; half sine; the sine between the two
// abscissae.
TEST(MetodiEquilibrio, FormeDellaFunzioneInterforze) {
    Problema p;
    ACADS1a();
    CerchioCritico rec;
    auto s = AffettaCerchio(rec, CENTRO_ACADS1A, RAGGIO_ACADS1A, 40);
    OpzioniAnalisi.ParametroFunzione1 = 0.2;
    OpzioniAnalisi.ParametroFunzione2 = 0.6;
    const double pi = 3.14159265358979323846;
    auto f = [&](int forma, double x) {
        switch (forma) {
            case 1: return x < 0.2 ? x / 0.2 : (x > 0.6 ? (1 - x) / 0.4 : 1.0);
            case 2: return std::sin(pi * x);
            case 3: return std::sin(pi * (0.2 + 0.4 * x));
            default: return 1.0;
        }
    };
    const double x0 = s.front().SpigoloInferioreSinistro().x, x1 = s.back().SpigoloInferioreDestro().x;
    for (int forma = 0; forma < 4; ++forma) {
        OpzioniAnalisi.FormaFunzione = forma;
        ASSERT_EQ(Calcola(rec, s, METODO_MORGENSTERN, 1).stato, STATO_FS_CALCOLATO);
        const double lambda = rec.valoriRisultato[1];
        for (size_t i = 1; i < s.size(); ++i) {
            const double x = (s[i].SpigoloInferioreSinistro().x - x0) / (x1 - x0);
            EXPECT_NEAR(s[i].TaglioSinistro, lambda * f(forma, x) * s[i].SpintaSinistra,
                        1e-9 * std::fabs(s[i].SpintaSinistra) + 1e-9)
                << "f(x) " << forma << " slice " << i;
        }
    }
}

// The fallback of the Newton solvers, the search of Ff = Fm over lambda,
// finds the same factor and lambda.
TEST(MetodiEquilibrio, RicercaDiRiservaConcordaConNewton) {
    Problema p;
    ACADS3b();
    CerchioCritico rec;
    auto s = AffettaPolilinea(rec, SUPERFICIE_ACADS3B, 40);
    OpzioniAnalisi.TolleranzaEquilibrio = 1e-8;
    SuperficieCalcolo sup;
    int errore, striscia;
    for (int forma = 0; forma < 4; ++forma) {
        OpzioniAnalisi.FormaFunzione = forma;
        ASSERT_TRUE(PreparaSuperficie(rec, s.data(), static_cast<int>(s.size()), SpinteAcquaEstremi(), Lavoro(), sup,
                                      &errore, &striscia));
        EsitoMetodo newton, ricerca;
        FSMorgensternPrice(sup, Lavoro(), newton);
        FSGLERicerca(sup, Lavoro(), ricerca);
        ASSERT_EQ(newton.stato, STATO_FS_CALCOLATO);
        ASSERT_EQ(ricerca.stato, STATO_FS_CALCOLATO) << "f(x) " << forma;
        EXPECT_NEAR(ricerca.fs, newton.fs, 1e-6) << "f(x) " << forma;
        EXPECT_NEAR(ricerca.lambda, newton.lambda, 1e-5) << "f(x) " << forma;
    }
}

// A tolerance the options allow but double precision cannot meet is floored:
// the rigorous methods still converge.
TEST(MetodiEquilibrio, TolleranzaMinimaLimitata) {
    Problema p;
    ACADS1a();
    CerchioCritico rec;
    auto s = AffettaCerchio(rec, CENTRO_ACADS1A, RAGGIO_ACADS1A, 40);
    OpzioniAnalisi.TolleranzaEquilibrio = 1e-4;
    double riferimento[10];
    for (int m : {METODO_JANBU_COMPLETO, METODO_SPENCER, METODO_MORGENSTERN, METODO_GLE})
        riferimento[m] = Calcola(rec, s, m).fs;
    OpzioniAnalisi.TolleranzaEquilibrio = 1e-20;
    for (int m : {METODO_JANBU_COMPLETO, METODO_SPENCER, METODO_MORGENSTERN, METODO_GLE}) {
        const Calcolo c = Calcola(rec, s, m);
        EXPECT_EQ(c.stato, STATO_FS_CALCOLATO) << Nome(m);
        EXPECT_NEAR(c.fs, riferimento[m], 1e-3) << Nome(m);
    }
}

// ---------------------------------------------------------------------------
// The contract: statuses, the FS row and the per-slice results.

TEST(MetodiContratto, RigaFSEStatiSegnalati) {
    Problema p;
    ACADS1a();
    CerchioCritico rec;
    auto s = AffettaCerchio(rec, CENTRO_ACADS1A, RAGGIO_ACADS1A, 40);
    // One column: only column 0 is written; numeroPuntiInterventi stays 1.
    rec.numeroPuntiInterventi = 1;
    Calcolo c = Calcola(rec, s, METODO_BISHOP);
    EXPECT_EQ(rec.colonneFS, 1);
    EXPECT_EQ(rec.numeroPuntiInterventi, 1);
    const double bishop = c.fs;
    // Three columns (one intervention, which does not act): column 1 is the
    // factor without interventions, equal to column 0; column 2 untouched.
    rec.colonneFS = 4;
    rec.AllocaRisultati();
    rec.fs[METODO_BISHOP][2] = -7;
    c = Calcola(rec, s, METODO_BISHOP);
    EXPECT_DOUBLE_EQ(rec.fs[METODO_BISHOP][0], bishop);
    EXPECT_DOUBLE_EQ(rec.fs[METODO_BISHOP][1], bishop);
    EXPECT_EQ(rec.fs[METODO_BISHOP][2], -7);
    EXPECT_EQ(rec.numeroPuntiInterventi, 1);
    // Above the exclusion limit: status 10, stored with 1e8 added.
    c = Calcola(rec, s, METODO_BISHOP, 0, SpinteAcquaEstremi(), 0.9);
    EXPECT_EQ(c.stato, STATO_FS_SEGNALATO);
    EXPECT_EQ(rec.stato[METODO_BISHOP], STATO_FS_SEGNALATO);
    EXPECT_NEAR(rec.fs[METODO_BISHOP][0] - OFFSET_FS_SEGNALATO, bishop, 1e-7);
    EXPECT_EQ(c.esito.errore, 0);
    // Below it: computed.
    c = Calcola(rec, s, METODO_BISHOP, 0, SpinteAcquaEstremi(), 1.0);
    EXPECT_EQ(c.stato, STATO_FS_CALCOLATO);
    EXPECT_DOUBLE_EQ(c.fs, bishop);
}

TEST(MetodiContratto, RisultatiStrisceSecondoIlDettaglio) {
    Problema p;
    ACADS1a();
    CerchioCritico rec;
    auto s = AffettaCerchio(rec, CENTRO_ACADS1A, RAGGIO_ACADS1A, 40);
    for (cStriscia& z : s) z.ForzaNormale = z.TaglioSinistro = z.QuotaSpintaDestra = -1;
    // Detail 0: El and Er only.
    Calcola(rec, s, METODO_SPENCER, 0);
    double somma = 0;
    for (const cStriscia& z : s) {
        somma += std::fabs(z.SpintaSinistra) + std::fabs(z.SpintaDestra);
        EXPECT_EQ(z.ForzaNormale, -1);
        EXPECT_EQ(z.TaglioSinistro, -1);
        EXPECT_EQ(z.QuotaSpintaDestra, -1);
    }
    EXPECT_GT(somma, 0.0);
    // Detail 1: all of them; the heights of the thrust lie on the sides.
    Calcola(rec, s, METODO_SPENCER, 1);
    int interne = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const cStriscia& z = s[i];
        EXPECT_GT(z.ForzaNormale, 0.0);
        EXPECT_NE(z.TaglioSinistro, -1);
        if (i > 2 && i + 3 < s.size() && z.QuotaSpintaDestra >= 0 && z.QuotaSpintaDestra <= z.AltezzaDestra()) ++interne;
    }
    EXPECT_GT(interne, static_cast<int>(s.size()) / 2);
    // Fellenius and Bishop have no inter-slice forces: zeros, N and T kept.
    Calcola(rec, s, METODO_BISHOP, 1);
    for (const cStriscia& z : s) {
        EXPECT_EQ(z.SpintaSinistra, 0.0);
        EXPECT_EQ(z.SpintaDestra, 0.0);
        EXPECT_EQ(z.TaglioSinistro, 0.0);
        EXPECT_GT(z.ForzaNormale, 0.0);
    }
}

// Failures get a status above 100, the "not computed" sentinel and an error
// code, never a factor.
TEST(MetodiContratto, SuperficiNonCalcolabili) {
    Problema p;
    // A flat ground over a flat surface: nothing drives the slide.
    DefinisciTerreni({{1800, 30, 1000}});
    Modello({{0, 20}, {100, 20}}, {{{{0, 0}, {100, 0}, {100, 20}, {0, 20}}, 0}});
    CerchioCritico rec;
    auto piatta = AffettaPolilinea(rec, {{10, 15}, {90, 15}}, 20);
    for (int m : {METODO_FELLENIUS, METODO_BISHOP, METODO_JANBU, METODO_JANBU_COMPLETO, METODO_SPENCER,
                  METODO_MORGENSTERN, METODO_GLE}) {
        const Calcolo c = Calcola(rec, piatta, m);
        EXPECT_GT(c.stato, 100) << Nome(m);
        EXPECT_EQ(rec.stato[m], c.stato);
        EXPECT_EQ(c.fs, 10001.0) << Nome(m);
        EXPECT_NE(c.esito.errore, 0) << Nome(m);
    }
    // A slope facing the other way: its mass would slide toward +x, which
    // the convention does not allow; nothing drives it toward -x, and the
    // error says which way it would go (not hyper-stable).
    Modello({{0, 35}, {20, 35}, {40, 25}, {100, 25}}, {{{{0, 0}, {100, 0}, {100, 25}, {40, 25}, {20, 35}, {0, 35}}, 0}});
    CerchioCritico speculare;
    auto rovescio = AffettaCerchio(speculare, PuntoR(40.206, 52.841), 27.839, 40);
    ASSERT_FALSE(rovescio.empty());
    for (int m : {METODO_FELLENIUS, METODO_BISHOP, METODO_JANBU, METODO_JANBU_COMPLETO, METODO_SPENCER,
                  METODO_MORGENSTERN, METODO_GLE}) {
        const Calcolo c = Calcola(speculare, rovescio, m);
        EXPECT_EQ(c.stato, STATO_FS_NON_VALUTABILE) << Nome(m);
        EXPECT_EQ(c.esito.errore, ERRORE_MASSA_VERSO_MONTE) << Nome(m);
    }
    // No slice at all.
    std::vector<cStriscia> nessuna;
    EXPECT_EQ(CalcolaFSStrisce(rec, nessuna.data(), 0, SpinteAcquaEstremi(), METODO_BISHOP, 0, 0, Lavoro()),
              STATO_FS_NON_VALUTABILE);
    // A slice whose base has no length.
    auto s = AffettaPolilinea(rec, {{10, 15}, {50, 10}, {90, 15}}, 20);
    s[3].LunghezzaBase = 0.0;
    const Calcolo c = Calcola(rec, s, METODO_SPENCER);
    EXPECT_EQ(c.stato, STATO_FS_STRISCE_ERRATE);
    EXPECT_EQ(c.esito.errore, 1105);
    EXPECT_EQ(c.esito.argomento, 3);
    // Slice areas that do not add up (status 101 from the slicing): kept.
    s = AffettaPolilinea(rec, {{10, 15}, {50, 10}, {90, 15}}, 20);
    rec.stato[METODO_SPENCER] = STATO_AREA_STRISCE;
    const Calcolo a = Calcola(rec, s, METODO_SPENCER);
    EXPECT_EQ(a.stato, STATO_AREA_STRISCE);
    EXPECT_EQ(a.esito.errore, 1106);
    EXPECT_EQ(a.fs, 10001.0);
    // The solvers built elsewhere answer "not computable" until they exist.
    s = AffettaPolilinea(rec, {{10, 15}, {50, 10}, {90, 15}}, 20);
    for (int m : {METODO_BELL, METODO_SARMA, METODO_MAKSIMOVIC}) {
        const Calcolo b = Calcola(rec, s, m);
        if (b.stato > 100) {
            EXPECT_NE(b.esito.errore, 0) << Nome(m);
        }
    }
}

// Bishop and Janbu refuse a slice whose m-alpha falls below 0.2: here the
// surface leaves the toe at 75 degrees.
TEST(MetodiContratto, MAlfaPiccoloRifiutato) {
    Problema p;
    // The strata point at the soil records: the model is built again on
    // new soils.
    auto modello = [] {
        Modello({{0, 20}, {30, 20}, {50, 35}, {100, 35}},
                {{{{0, 0}, {100, 0}, {100, 35}, {50, 35}, {30, 20}, {0, 20}}, 0}});
    };
    DefinisciTerreni({{1800, 35, 100}});
    modello();
    CerchioCritico rec;
    auto s = AffettaPolilinea(rec, {{20, 20}, {21, 16.27}, {45, 18}, {60, 35}}, 40);
    // The rigorous methods find no admissible state there: no factor.
    for (int m : {METODO_SPENCER, METODO_MORGENSTERN, METODO_GLE, METODO_JANBU_COMPLETO}) {
        const Calcolo c = Calcola(rec, s, m);
        EXPECT_GT(c.stato, 100) << Nome(m);
        EXPECT_EQ(c.fs, 10001.0) << Nome(m);
        EXPECT_TRUE(c.esito.errore == 1103 || c.esito.errore == 1109) << Nome(m);
    }
    for (int m : {METODO_BISHOP, METODO_JANBU}) {
        const Calcolo c = Calcola(rec, s, m);
        EXPECT_EQ(c.stato, STATO_FS_NON_VALUTABILE) << Nome(m);
        EXPECT_EQ(c.esito.errore, 1109) << Nome(m);
        EXPECT_EQ(c.esito.argomento, 0) << Nome(m);
    }
    // A toe at 50 degrees in a strong soil: m-alpha is below the limit at
    // F = 1, where the iteration starts, but not at the factor found.
    DefinisciTerreni({{1800, 35, 3000}});
    modello();
    auto forte = AffettaPolilinea(rec, {{20, 20}, {22, 17.616}, {45, 18}, {60, 35}}, 40);
    for (int m : {METODO_BISHOP, METODO_JANBU}) {
        const Calcolo c = Calcola(rec, forte, m);
        EXPECT_EQ(c.stato, STATO_FS_CALCOLATO) << Nome(m);
        EXPECT_GT(c.fs, 1.5) << Nome(m);
    }
}

// A surface whose factor is beyond any meaning is hyper-stable: shown, not
// ranked (status 20), with error 1102.
TEST(MetodiContratto, SuperficieIperstabile) {
    Problema p;
    DefinisciTerreni({{1800, 30, 1e7}});
    Modello({{20, 25}, {30, 25}, {50, 35}, {70, 35}},
            {{{{20, 20}, {70, 20}, {70, 35}, {50, 35}, {30, 25}, {20, 25}}, 0}});
    CerchioCritico rec;
    auto s = AffettaCerchio(rec, CENTRO_ACADS1A, RAGGIO_ACADS1A, 40);
    const Calcolo c = Calcola(rec, s, METODO_BISHOP);
    EXPECT_EQ(c.stato, STATO_FS_IPERSTABILE);
    EXPECT_EQ(c.esito.errore, 1102);
    EXPECT_GT(c.fs, 100.0);
    EXPECT_LT(c.fs, 1e8);
}

// The boundary forces and the end-face water thrusts: a thrust on the
// upstream face drives the slide, one at the toe holds it.
TEST(MetodiContratto, ForzeAgliEstremi) {
    Problema p;
    ACADS1a();
    CerchioCritico rec;
    auto s = AffettaCerchio(rec, CENTRO_ACADS1A, RAGGIO_ACADS1A, 40);
    for (int m : {METODO_BISHOP, METODO_JANBU, METODO_SPENCER, METODO_MORGENSTERN}) {
        const double libero = Calcola(rec, s, m).fs;
        SpinteAcquaEstremi monte;
        monte.Monte = 5000;
        monte.PuntoMonte = PuntoR(s.back().SpigoloInferioreDestro().x, 36);
        EXPECT_LT(Calcola(rec, s, m, 0, monte).fs, libero) << Nome(m);
        OpzioniAnalisi.ForzaValle = 5000;
        EXPECT_GT(Calcola(rec, s, m).fs, libero) << Nome(m);
        OpzioniAnalisi.ForzaValle = 0;
    }
}

// Surfaces evaluated on several threads at once, each with its own work
// area, records and slices, give the factors of one thread.
TEST(MetodiContratto, PiuThreadStessiRisultati) {
    Problema p;
    ACADS3b();
    constexpr int K = 4;
    std::vector<CerchioCritico> rec(K);
    std::vector<std::vector<cStriscia>> strisce;
    for (int k = 0; k < K; ++k) {
        std::vector<PuntoR> punti = SUPERFICIE_ACADS3B;
        punti[1].y -= 0.2 * k;
        strisce.push_back(AffettaPolilinea(rec[k], punti, 40));
    }
    const int metodi[] = {METODO_BISHOP, METODO_JANBU, METODO_JANBU_COMPLETO, METODO_SPENCER, METODO_MORGENSTERN,
                          METODO_GLE};
    double atteso[K][10] = {};
    for (int k = 0; k < K; ++k)
        for (int m : metodi) atteso[k][m] = Calcola(rec[k], strisce[k], m).fs;
    std::vector<std::thread> fili;
    double ottenuto[K][10] = {};
    for (int k = 0; k < K; ++k)
        fili.emplace_back([&, k] {
            LavoroMetodi lavoro;
            for (int giro = 0; giro < 20; ++giro)
                for (int m : metodi) {
                    CalcolaFSStrisce(rec[k], strisce[k].data(), static_cast<int>(strisce[k].size()),
                                     SpinteAcquaEstremi(), m, 1, 0.0, lavoro);
                    ottenuto[k][m] = rec[k].fs[m][0];
                }
        });
    for (std::thread& f : fili) f.join();
    for (int k = 0; k < K; ++k)
        for (int m : metodi) EXPECT_EQ(ottenuto[k][m], atteso[k][m]) << Nome(m) << " surface " << k;
}

// One work area through surfaces of more and fewer slices, in turn: each
// factor (and each slice's normal force) as a new work area gives it, bit
// for bit; the work area keeps its room and the values it makes per solve
// from one surface to the next.
TEST(MetodiContratto, LavoroRiusatoComeNuovo) {
    Problema p;
    ACADS3b();
    const int conte[] = {40, 12, 60, 7, 60, 40};
    std::vector<CerchioCritico> rec(std::size(conte));
    std::vector<std::vector<cStriscia>> strisce;
    for (size_t k = 0; k < std::size(conte); ++k) {
        std::vector<PuntoR> punti = SUPERFICIE_ACADS3B;
        punti[1].y -= 0.1 * static_cast<double>(k);
        strisce.push_back(AffettaPolilinea(rec[k], punti, conte[k]));
    }
    LavoroMetodi usato;
    for (const int m : {METODO_BISHOP, METODO_SPENCER, METODO_MORGENSTERN}) {
        for (size_t k = 0; k < rec.size(); ++k) {
            const int n = static_cast<int>(strisce[k].size());
            LavoroMetodi nuovo;
            ASSERT_EQ(STATO_FS_CALCOLATO,
                      CalcolaFSStrisce(rec[k], strisce[k].data(), n, SpinteAcquaEstremi(), m, 1, 0.0, nuovo));
            const double atteso = rec[k].fs[m][0];
            const std::vector<double> normali(nuovo.N.begin(), nuovo.N.begin() + n);
            ASSERT_EQ(STATO_FS_CALCOLATO,
                      CalcolaFSStrisce(rec[k], strisce[k].data(), n, SpinteAcquaEstremi(), m, 1, 0.0, usato));
            EXPECT_EQ(atteso, rec[k].fs[m][0]) << Nome(m) << " " << k;
            for (int i = 0; i < n; ++i) EXPECT_EQ(normali[static_cast<size_t>(i)], usato.N[static_cast<size_t>(i)]) << i;
        }
    }
}

// ---------------------------------------------------------------------------
// The routine of the analysis over the globals of the current slicing.

class MetodiGlobali : public ::testing::Test {
protected:
    Problema problema;
    std::vector<cStriscia> strisce;

    void SetUp() override {
        ACADS1a();
        LiberaSuperficiRisultato();
        SuperficiAnalizzate.Ridimensiona(2);
        strisce = AffettaCerchio(SuperficiAnalizzate[1], CENTRO_ACADS1A, RAGGIO_ACADS1A, 40);
        StrisceCorrenti = strisce.data();
        NumeroStrisceCorrenti = static_cast<int>(strisce.size());
        PulisciErrori();
    }
    void TearDown() override {
        StrisceCorrenti = nullptr;
        NumeroStrisceCorrenti = 0;
        LiberaSuperficiRisultato();
        PulisciErrori();
        FaseCorrente = 0;
    }
};

TEST_F(MetodiGlobali, CalcolaFSSullaSuperficieCorrente) {
    EXPECT_EQ(CalcolaFS(1, METODO_BISHOP, 0, 0), 1);
    EXPECT_EQ(SuperficiAnalizzate[1].stato[METODO_BISHOP], STATO_FS_CALCOLATO);
    EXPECT_NEAR(SuperficiAnalizzate[1].fs[METODO_BISHOP][0], 0.985, 0.005);
    EXPECT_EQ(SuperficiAnalizzate[0].stato[METODO_BISHOP], 0);
    // The exclusion condition flags it.
    CondizioniEsclusione.EscludiCoefficienteSicurezza = 1;
    CondizioniEsclusione.LimiteCoefficienteSicurezza = 0.5;
    CalcolaFS(1, METODO_BISHOP, 0, 0);
    EXPECT_EQ(SuperficiAnalizzate[1].stato[METODO_BISHOP], STATO_FS_SEGNALATO);
    CondizioniEsclusione.EscludiCoefficienteSicurezza = 0;
    // Outside the array nothing happens.
    EXPECT_EQ(CalcolaFS(5, METODO_BISHOP, 0, 0), 1);
    EXPECT_EQ(CalcolaFS(-1, METODO_BISHOP, 0, 0), 1);
}

TEST_F(MetodiGlobali, ErroriSoloDuranteLAnalisi) {
    strisce[2].LunghezzaBase = 0;  // slice 3 of surface 2, for the user
    FaseCorrente = 0;
    CalcolaFS(1, METODO_SPENCER, 1, 0);
    EXPECT_EQ(SuperficiAnalizzate[1].stato[METODO_SPENCER], STATO_FS_STRISCE_ERRATE);
    EXPECT_EQ(NumeroErrori, 0);
    FaseCorrente = 4;
    CalcolaFS(1, METODO_SPENCER, 0, 0);
    ASSERT_EQ(NumeroErrori, 1);
    EXPECT_EQ(ListaErrori[0].codice, 1105);
    EXPECT_EQ(ListaErrori[0].argomenti[0], 2);
    EXPECT_EQ(ListaErrori[0].argomenti[1], 3);
}

}  // namespace

TEST(MetodiContratto, TangentiDegliAttritiNote) {
    // The tangents kept for the friction angles met are the library's to
    // the bit, whatever the order and however the angles share places: a
    // soil's angle and its neighbours a rounding away, many angles in turn,
    // nought, its negative and a NaN.
    LavoroMetodi w;
    std::vector<double> angoli;
    for (int k = 0; k < 40; ++k) {
        const double phi = (15.0 + 0.75 * k) * 3.14159265358979323846 / 180.0;
        angoli.push_back(phi);
        angoli.push_back(std::nextafter(phi, 1.0));
        angoli.push_back(std::nextafter(phi, 0.0));
    }
    angoli.push_back(0.0);
    angoli.push_back(-0.0);
    for (int giro = 0; giro < 3; ++giro)
        for (size_t i = 0; i < angoli.size(); ++i) {
            const double phi = angoli[(i * 7 + static_cast<size_t>(giro) * 11) % angoli.size()];
            const double t = w.TangenteAttrito(phi);
            EXPECT_EQ(std::tan(phi), t) << phi;
            EXPECT_EQ(std::signbit(std::tan(phi)), std::signbit(t)) << phi;
        }
    EXPECT_TRUE(std::isnan(w.TangenteAttrito(std::numeric_limits<double>::quiet_NaN())));
}
