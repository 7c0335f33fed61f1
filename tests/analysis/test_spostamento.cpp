#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <vector>

#include "U_accelerogrammavorn.h"
#include "U_spostamento.h"

namespace {

constexpr double g = AccelerazioneGravita;

// A history sampled every dt from 0 to durata (both included).
struct Storia {
    std::vector<double> t, a;
};

Storia Campiona(double durata, double dt, const std::function<double(double)>& f) {
    Storia s;
    const int n = static_cast<int>(std::lround(durata / dt));
    for (int k = 0; k <= n; ++k) {
        s.t.push_back(k * dt);
        s.a.push_back(f(k * dt));
    }
    return s;
}

double Integra(const Storia& s, double ac, double* vmax = nullptr) {
    return SpostamentoNewmark(s.t.data(), s.a.data(), 1, static_cast<int>(s.t.size()), ac, vmax, nullptr);
}

// A project accelerogram (calloc'd arrays, cleared by the caller).
Accelerogramma Registrazione(const Storia& s) {
    Accelerogramma a;
    a.NumeroValori = static_cast<int>(s.t.size());
    a.Tempi = static_cast<double*>(std::calloc(s.t.size(), sizeof(double)));
    a.Valori = static_cast<CampioneAccelerogramma*>(std::calloc(s.t.size(), sizeof(CampioneAccelerogramma)));
    for (size_t k = 0; k < s.t.size(); ++k) {
        a.Tempi[k] = s.t[k];
        a.Valori[k].Serie[0] = s.a[k];
        a.Valori[k].Serie[1] = 99.0;  // the other series never count
    }
    return a;
}

}  // namespace

// Newmark (1965): a rectangular pulse of A g lasting t0 above a yield of
// N g leaves u = V^2 / (2 g N) (1 - N / A), V = A g t0. For 0.5 g, 0.2 s
// and 0.1 g: 39.2266 cm, the block stopping 0.8 s after the pulse.
// The pulse sampled every 1 ms is given by its corners: the jump at 0.2 s is
// two samples at the same time. The record that ends with the pulse gives
// the same: the block runs out after it. Sampled plainly (the jump spread
// over one step) the error is of the order of the step.
TEST(SpostamentoNewmark, RectangularPulseMatchesNewmarkClosedForm) {
    const double atteso = 0.392266, vAtteso = 0.4 * g * 0.2;
    auto impulso = [](double durata, double dt) {
        Storia s = Campiona(durata, dt, [](double t) { return t < 0.2 + 1e-9 ? 0.5 * g : 0.0; });
        if (durata > 0.2 + 1e-9) {
            const size_t k = static_cast<size_t>(std::lround(0.2 / dt)) + 1;
            s.t.insert(s.t.begin() + k, 0.2);
            s.a.insert(s.a.begin() + k, 0.0);
        }
        return s;
    };
    for (double durata : {2.0, 0.2}) {
        SCOPED_TRACE(durata);
        double vmax = 0.0;
        const double u = Integra(impulso(durata, 0.001), 0.1 * g, &vmax);
        EXPECT_NEAR(u, atteso, atteso * 1e-3);
        EXPECT_NEAR(vmax, vAtteso, vAtteso * 1e-3);
    }
    double errore = 1.0;
    for (double dt : {0.001, 0.0001}) {
        SCOPED_TRACE(dt);
        const Storia s = Campiona(2.0, dt, [](double t) { return t < 0.2 - 1e-9 ? 0.5 * g : 0.0; });
        const double e = std::fabs(Integra(s, 0.1 * g) - atteso) / atteso;
        EXPECT_LT(e, 10.0 * dt);
        EXPECT_LT(e, errore);
        errore = e;
    }
}

// Below the yield acceleration nothing moves; a record entirely above it
// slides the whole time, and the displacement is the double integral of
// the excess plus the run-out v^2 / (2 ac) after the record.
TEST(SpostamentoNewmark, BelowYieldZeroAboveYieldClosedForm) {
    const double ac = 0.1 * g;
    double vmax = 1.0;
    EXPECT_EQ(Integra(Campiona(10.0, 0.01, [&](double t) { return 0.099 * g * std::sin(2 * std::numbers::pi * t); }),
                      ac, &vmax),
              0.0);
    EXPECT_EQ(vmax, 0.0);

    // a = ac + A (1 - cos w t): excess r = A (1 - cos w t) >= 0.
    const double A = 0.2 * g, w = 2 * std::numbers::pi * 2.0, T = 3.0;
    const Storia s = Campiona(T, 0.005, [&](double t) { return ac + A * (1.0 - std::cos(w * t)); });
    const double vT = A * (T - std::sin(w * T) / w);
    const double uT = A * (T * T / 2.0 + (std::cos(w * T) - 1.0) / (w * w));
    const double atteso = uT + vT * vT / (2.0 * ac);
    const double u = Integra(s, ac, &vmax);
    EXPECT_NEAR(u, atteso, atteso * 1e-4);
    EXPECT_NEAR(vmax, vT, vT * 1e-4);
}

// Sliding is one way: a pulse of the opposite sign moves nothing.
TEST(SpostamentoNewmark, SlidesOneWayOnly) {
    EXPECT_EQ(Integra(Campiona(1.0, 0.001, [](double t) { return t < 0.2 ? -0.5 * g : 0.0; }), 0.1 * g), 0.0);
}

// The history: one entry per sample and the rest point last; the velocity
// never negative, the displacement never decreasing, ending at the total.
// A repeated time and a non-finite sample are stepped over.
TEST(SpostamentoNewmark, HistoryAndDamagedSamples) {
    Storia s = Campiona(2.0, 0.01, [](double t) { return 0.4 * g * std::sin(2 * std::numbers::pi * t); });
    const int n = static_cast<int>(s.t.size());
    std::vector<double> tempi(n + 1), vel(n + 1), spo(n + 1);
    StoriaSpostamento storia{n + 1, tempi.data(), vel.data(), spo.data()};
    double vmax = 0.0;
    const double u = SpostamentoNewmark(s.t.data(), s.a.data(), 1, n, 0.1 * g, &vmax, &storia);
    ASSERT_GT(u, 0.0);
    for (int k = 0; k < n; ++k) EXPECT_EQ(tempi[k], s.t[k]);
    EXPECT_GE(tempi[n], tempi[n - 1]);
    for (int k = 1; k <= n; ++k) {
        EXPECT_GE(vel[k], 0.0);
        EXPECT_LE(vel[k], vmax + 1e-12);
        EXPECT_GE(spo[k], spo[k - 1]);
    }
    EXPECT_EQ(spo[n], u);

    Storia guasta = s;
    guasta.t.insert(guasta.t.begin() + 50, guasta.t[50]);  // repeated time
    guasta.a.insert(guasta.a.begin() + 50, guasta.a[50]);
    guasta.a[20] = std::nan("");
    const double ug = Integra(guasta, 0.1 * g);
    EXPECT_TRUE(std::isfinite(ug));
    EXPECT_NEAR(ug, u, 0.05 * u);
    EXPECT_EQ(Integra(Storia{}, 0.1 * g), 0.0);
}

// The search of Kc on a callable safety factor.
TEST(AccelerazioneCritica, BracketedSearch) {
    struct Caso {
        const char* nome;
        std::function<int(double, double*)> fs;
        int stato;
        double kc, fsStatico;
    } casi[] = {
        {"smooth", [](double k, double* f) { *f = 1.5 / (1.0 + 3.0 * k); return 1; }, SPOSTAMENTO_CALCOLATO,
         1.0 / 6.0, 1.5},
        {"steep near the root",
         [](double k, double* f) { *f = 1.0 + 0.3 * std::tanh(40.0 * (0.37 - k)) / std::tanh(40.0 * 0.37); return 1; },
         SPOSTAMENTO_CALCOLATO, 0.37, 1.3},
        {"not computable above 0.3",
         [](double k, double* f) { *f = 1.2 - k; return k <= 0.3 ? 1 : 0; }, SPOSTAMENTO_CALCOLATO, 0.2, 1.2},
        {"statically unstable", [](double, double* f) { *f = 0.9; return 1; }, SPOSTAMENTO_INSTABILE, 0.0, 0.9},
        {"exactly 1 at rest", [](double k, double* f) { *f = 1.0 - k; return 1; }, SPOSTAMENTO_INSTABILE, 0.0, 1.0},
        {"not computable", [](double, double*) { return 0; }, SPOSTAMENTO_NON_CALCOLABILE, 0.0, 0.0},
        {"NaN", [](double, double* f) { *f = std::nan(""); return 1; }, SPOSTAMENTO_NON_CALCOLABILE, 0.0, 0.0},
        {"never below 1", [](double k, double* f) { *f = 50.0 - k; return 1; }, SPOSTAMENTO_KC_OLTRE_LIMITE,
         KhMassimoRicerca, 50.0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        int chiamate = 0;
        double kc = -1.0, fs0 = -1.0;
        const int stato = CercaAccelerazioneCritica(
            [&](double k, double* f) {
                ++chiamate;
                return c.fs(k, f);
            },
            &kc, &fs0);
        EXPECT_EQ(stato, c.stato);
        EXPECT_NEAR(kc, c.kc, 1e-6);
        EXPECT_NEAR(fs0, c.fsStatico, 1e-12);
        EXPECT_LE(chiamate, 40);
    }
}

// The record over the project's accelerograms: one displacement each, the
// largest as UMassimo; an unstable surface gives zeros and says so.
TEST(RisultatoSpostamenti, OneDisplacementPerAccelerogram) {
    auto impulso = [](double ampiezza) {
        return [ampiezza](double t) {
            if (t < 0.2 - 1e-9) return ampiezza * g;
            if (t < 0.2 + 1e-9) return 0.5 * ampiezza * g;
            return 0.0;
        };
    };
    Accelerogramma acc[3] = {Registrazione(Campiona(2.0, 0.001, impulso(0.5))),
                             Registrazione(Campiona(2.0, 0.001, impulso(0.05))), Accelerogramma{}};
    {
        RisultatoSpostamenti* r = SpostamentiAccelerogrammi(acc, 3, SPOSTAMENTO_CALCOLATO, 0.1, 1.4);
        ASSERT_EQ(r->NumeroAccelerogrammi, 3);
        EXPECT_NEAR(r->Spostamenti[0], 0.392266, 4e-4);
        EXPECT_EQ(r->Spostamenti[1], 0.0);
        EXPECT_EQ(r->Spostamenti[2], 0.0);  // no samples
        EXPECT_EQ(r->UMassimo, r->Spostamenti[0]);
        EXPECT_NEAR(r->VMassimo, 0.4 * g * 0.2, 1e-3);
        EXPECT_EQ(r->AccelerazioneCritica, 0.1);
        EXPECT_EQ(r->Storie[0].NumeroValori, acc[0].NumeroValori + 1);
        EXPECT_EQ(r->Storie[0].Spostamento[acc[0].NumeroValori], r->Spostamenti[0]);
        EXPECT_EQ(r->Storie[2].NumeroValori, 0);
        LiberaRisultatoSpostamenti(*r);
        EXPECT_EQ(r->Spostamenti, nullptr);
        EXPECT_EQ(r->UMassimo, 0.0);
        delete r;
    }
    {
        RisultatoSpostamenti* r = SpostamentiAccelerogrammi(acc, 3, SPOSTAMENTO_INSTABILE, 0.0, 0.8);
        ASSERT_EQ(r->NumeroAccelerogrammi, 3);
        EXPECT_EQ(r->Stato, SPOSTAMENTO_INSTABILE);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(r->Spostamenti[k], 0.0);
        EXPECT_EQ(r->UMassimo, 0.0);
        EXPECT_EQ(r->VMassimo, 0.0);
        EXPECT_FALSE(std::isnan(r->AccelerazioneCritica));
        delete r;
    }
    for (Accelerogramma& a : acc) AzzeraAccelerogramma(a);
}

// ---------------------------------------------------------------------------
// The displacement of an analysed surface of a project.

#include "Dati.h"
#include "RegistroMessaggi.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "test_metodi_problemi.h"

namespace {

// A project holding one analysed circle of a published problem and the
// given accelerograms; everything it set is released afterwards.
class ProgettoSpostamenti {
public:
    problemi::Problema problema;

    ProgettoSpostamenti(void (*costruisci)(), PuntoR centro, double raggio, int metodo,
                        std::initializer_list<Storia> storie) {
        costruisci();
        OpzioniAnalisi.MetodoCorrente = metodo;
        OpzioniAnalisi.StrisceANumero = 1;
        OpzioniAnalisi.NumeroStrisce = 40;
        const auto [a, b] = problemi::EstremiCerchio(centro, raggio);
        SuperficiAnalizzate.Ridimensiona(1);
        CerchioCritico& rec = SuperficiAnalizzate[0];
        rec.tipo = 0;
        rec.centro = centro;
        rec.raggio = raggio;
        rec.estremoIniziale = a;
        rec.estremoFinale = b;
        rec.colonneFS = 1;
        rec.AllocaRisultati();
        rec.stato[metodo] = 1;
        rec.fs[metodo][0] = 1.2345;
        AllocaAccelerogrammi(static_cast<int>(storie.size()));
        ContatoriLavoro.NumeroAccelerogrammi = static_cast<int>(storie.size());
        int k = 0;
        for (const Storia& s : storie) Accelerogrammi[k++] = Registrazione(s);
    }
    ~ProgettoSpostamenti() {
        LiberaAccelerogrammi();
        ContatoriLavoro.NumeroAccelerogrammi = 0;
        LiberaSuperficiRisultato();
    }
};

// A rectangular pulse of A g lasting 0.2 s, given by its corners.
Storia Impulso(double A) {
    Storia s = Campiona(2.0, 0.001, [A](double t) { return t < 0.2 + 1e-9 ? A * g : 0.0; });
    s.t.insert(s.t.begin() + 201, 0.2);
    s.a.insert(s.a.begin() + 201, 0.0);
    return s;
}

// Newmark's closed form of the pulse above a yield of N g.
double Newmark(double A, double N) {
    const double V = A * g * 0.2;
    return V * V / (2.0 * g * N) * (1.0 - N / A);
}

}  // namespace

// Kc found on the slices is where the method's FS is 1; for SARMA its own
// critical acceleration agrees with that search on its FS.
TEST(AccelerazioneCritica, OnTheSlicesOfASurface) {
    problemi::Problema problema;
    problemi::FredlundKrahn();
    LavoroMetodi lavoro;
    for (int metodo : {METODO_BELL, METODO_SARMA, METODO_MAKSIMOVIC, METODO_SPENCER}) {
        SCOPED_TRACE(metodo);
        OpzioniAnalisi.MetodoCorrente = metodo;
        CerchioCritico rec;
        std::vector<cStriscia> strisce = problemi::AffettaCerchio(rec, problemi::CENTRO_FK, problemi::RAGGIO_FK, 40);
        const int n = static_cast<int>(strisce.size());
        double kc = 0.0, fs0 = 0.0;
        ASSERT_EQ(AccelerazioneCriticaStrisce(rec, strisce.data(), n, SpinteAcquaEstremi{}, metodo, lavoro, &kc, &fs0),
                  SPOSTAMENTO_CALCOLATO);
        EXPECT_NEAR(fs0, 2.075, 0.03 * 2.075);
        EXPECT_GT(kc, 0.2);
        EXPECT_LT(kc, 0.8);
        for (cStriscia& z : strisce) z.VettoreForza(kc, 0.0);
        EsitoMetodo e;
        CalcolaFSStrisce(rec, strisce.data(), n, SpinteAcquaEstremi{}, metodo, 0, 0.0, lavoro, &e);
        ASSERT_EQ(e.stato, STATO_FS_CALCOLATO);
        EXPECT_NEAR(e.fs, 1.0, metodo == METODO_SARMA ? 2e-3 : 1e-6);
    }
}

// End to end: the project's accelerograms over the analysed surface; the
// stored results and the current slices untouched.
TEST(CalcolaSpostamento, AnalysedSurfaceUnderTheProjectAccelerograms) {
    ProgettoSpostamenti p(problemi::FredlundKrahn, problemi::CENTRO_FK, problemi::RAGGIO_FK, METODO_BELL,
                          {Impulso(1.0), Impulso(0.05), Storia{}});
    cStriscia* correnti = StrisceCorrenti;
    const int numero = NumeroStrisceCorrenti;
    RegistroMessaggi registro;
    RisultatoSpostamenti* r = CalcolaSpostamento(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(registro.Numero(), 0u);
    EXPECT_EQ(r->Stato, SPOSTAMENTO_CALCOLATO);
    ASSERT_EQ(r->NumeroAccelerogrammi, 3);
    const double kc = r->AccelerazioneCritica;
    EXPECT_GT(kc, 0.2);
    EXPECT_LT(kc, 0.8);
    const double atteso = Newmark(1.0, kc);
    EXPECT_NEAR(r->Spostamenti[0], atteso, 1e-6 * atteso);
    EXPECT_EQ(r->Spostamenti[1], 0.0);
    EXPECT_EQ(r->Spostamenti[2], 0.0);
    EXPECT_EQ(r->UMassimo, r->Spostamenti[0]);
    EXPECT_NEAR(r->VMassimo, (1.0 - kc) * g * 0.2, 1e-6);
    EXPECT_NEAR(r->FSStatico, 2.075, 0.03 * 2.075);
    delete r;
    EXPECT_EQ(SuperficiAnalizzate[0].stato[METODO_BELL], 1);
    EXPECT_EQ(SuperficiAnalizzate[0].fs[METODO_BELL][0], 1.2345);
    EXPECT_EQ(StrisceCorrenti, correnti);
    EXPECT_EQ(NumeroStrisceCorrenti, numero);
}

// A surface below limit equilibrium at rest (ACADS 1(a), FS 0.98), and a
// surface that is not there: a record all the same, with zeros, and a
// message in the current language.
TEST(CalcolaSpostamento, UnstableOrMissingSurfaceGivesAClearRecord) {
    ProgettoSpostamenti p(problemi::ACADS1a, problemi::CENTRO_ACADS1A, problemi::RAGGIO_ACADS1A, METODO_MAKSIMOVIC,
                          {Impulso(1.0), Impulso(0.5)});
    const int lingua = Lingua;
    struct Caso {
        int superficie, lingua, stato;
        const char* testo;
    } casi[] = {
        {0, 0, SPOSTAMENTO_INSTABILE, "instabile in condizioni statiche"},
        {0, 1, SPOSTAMENTO_INSTABILE, "unstable under static conditions"},
        {5, 1, SPOSTAMENTO_NON_CALCOLABILE, "not computable"},
        {-1, 0, SPOSTAMENTO_NON_CALCOLABILE, "non calcolabile"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        Lingua = c.lingua;
        RegistroMessaggi registro;
        RisultatoSpostamenti* r = CalcolaSpostamento(c.superficie);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Stato, c.stato);
        EXPECT_TRUE(registro.Contiene(c.testo));
        ASSERT_EQ(r->NumeroAccelerogrammi, 2);
        for (int k = 0; k < 2; ++k) EXPECT_EQ(r->Spostamenti[k], 0.0);
        EXPECT_EQ(r->UMassimo, 0.0);
        EXPECT_EQ(r->VMassimo, 0.0);
        EXPECT_EQ(r->AccelerazioneCritica, 0.0);
        if (c.stato == SPOSTAMENTO_INSTABILE) {
            EXPECT_GT(r->FSStatico, 0.9);
            EXPECT_LT(r->FSStatico, 1.0);
        }
        delete r;
    }
    Lingua = lingua;
}
