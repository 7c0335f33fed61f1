// The framework of the methods with inter-slice forces: one march and one
// root finder for all of them, and the methods that meet the same
// equations giving the same factor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Ze_metodi.h"
#include "test_metodi_problemi.h"

using namespace problemi;

namespace {

EsitoMetodo Calcola(CerchioCritico& rec, std::vector<cStriscia>& s, int metodo) {
    static LavoroMetodi lavoro;
    EsitoMetodo e;
    CalcolaFSStrisce(rec, s.data(), static_cast<int>(s.size()), SpinteAcquaEstremi{}, metodo, 1, 0.0, lavoro, &e);
    return e;
}

// Janbu's generalized procedure of slices written out on its own (Janbu
// 1973, "Slope stability computations", Embankment Dam Engineering,
// Casagrande volume, 47-86): the line of thrust at a third of each side;
// N from the vertical balance of each slice, F from the horizontal balance
// of the mass in Janbu's form F = sum(S' cos a) / sum(N sin a), S' the
// available strength; E from the slices' horizontal balances; the shear on
// each inner side from the moment balance of the two slices beside it,
// X = E tan(a_t) + h_t dE/dx + (moment of the weights about the base
// midpoints) / width, by central differences. Dry slices, no loads beyond
// their weight, no forces at the ends.
double JanbuIndipendente(const std::vector<cStriscia>& s) {
    const int n = static_cast<int>(s.size());
    std::vector<double> X(n + 1, 0.0), E(n + 1, 0.0), N(n), S(n), x(n + 1), z(n + 1), M(n), b(n);
    for (int j = 0; j <= n; ++j) {
        const cStriscia& d = s[j < n ? j : n - 1];
        const PuntoR piede = j < n ? d.SpigoloInferioreSinistro() : d.SpigoloInferioreDestro();
        const double h = j < n ? d.AltezzaSinistra() : d.AltezzaDestra();
        x[j] = piede.x;
        z[j] = piede.y + (j == 0 || j == n ? 0.0 : h / 3.0);
    }
    for (int i = 0; i < n; ++i) {
        b[i] = x[i + 1] - x[i];
        M[i] = -(s[i].Baricentro.x - 0.5 * (x[i] + x[i + 1])) * s[i].Peso;
    }
    double F = 1.0;
    for (int giro = 0; giro < 500; ++giro) {
        double Fvecchio = F;
        for (int it = 0; it < 200; ++it) {
            double resiste = 0.0, spinge = 0.0;
            for (int i = 0; i < n; ++i) {
                const double a = s[i].InclinazioneBase, t = std::tan(s[i].Attrito), l = s[i].LunghezzaBase;
                const double v = s[i].Peso - X[i] + X[i + 1];
                N[i] = (v - s[i].Coesione * l * std::sin(a) / F) / (std::cos(a) + t * std::sin(a) / F);
                const double Sd = s[i].Coesione * l + std::max(N[i], 0.0) * t;
                resiste += Sd * std::cos(a);
                spinge += N[i] * std::sin(a);
                S[i] = Sd;
            }
            const double nuovo = resiste / spinge;
            const bool fermo = std::fabs(nuovo - F) < 1e-12 * F;
            F = nuovo;
            if (fermo) break;
        }
        for (int i = 0; i < n; ++i) {
            const double a = s[i].InclinazioneBase;
            E[i + 1] = E[i] + S[i] / F * std::cos(a) - N[i] * std::sin(a);
        }
        double variazione = 0.0;
        for (int j = 1; j < n; ++j) {
            const double dx = x[j + 1] - x[j - 1];
            const double ht = z[j] - s[j].SpigoloInferioreSinistro().y;
            const double nuovo = E[j] * (z[j + 1] - z[j - 1]) / dx + ht * (E[j + 1] - E[j - 1]) / dx +
                                 (M[j - 1] + M[j]) / (b[j - 1] + b[j]);
            variazione = std::fmax(variazione, std::fabs(nuovo - X[j]));
            X[j] = 0.5 * (X[j] + nuovo);
        }
        if (std::fabs(F - Fvecchio) < 1e-10 * F && variazione < 1e-9 * s[0].Peso) break;
    }
    return F;
}

}  // namespace

// Maksimovic's inter-slice shear is Morgenstern-Price's with the half sine:
// the two agree to the solver's precision, whatever function the options
// set for Morgenstern-Price itself.
TEST(MetodiQuadro, MaksimovicEMorgensternPriceColSeno) {
    struct Caso {
        const char* nome;
        void (*costruisci)();
        std::vector<cStriscia> (*affetta)(CerchioCritico&);
    } casi[] = {
        {"ACADS 1(a)", ACADS1a,
         [](CerchioCritico& r) { return AffettaCerchio(r, CENTRO_ACADS1A, RAGGIO_ACADS1A, 40); }},
        {"Fredlund & Krahn, ru 0.25", FredlundKrahn,
         [](CerchioCritico& r) { return AffettaCerchio(r, CENTRO_FK, RAGGIO_FK, 40, 0.25, 120 * PCF); }},
        {"ACADS 3(b)", ACADS3b, [](CerchioCritico& r) { return AffettaPolilinea(r, SUPERFICIE_ACADS3B, 40); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Problema p;
        c.costruisci();
        OpzioniAnalisi.TolleranzaEquilibrio = 1e-9;
        CerchioCritico rec;
        std::vector<cStriscia> s = c.affetta(rec);
        OpzioniAnalisi.FormaFunzione = 0;
        const EsitoMetodo maks = Calcola(rec, s, METODO_MAKSIMOVIC);
        OpzioniAnalisi.FormaFunzione = 2;
        const EsitoMetodo mp = Calcola(rec, s, METODO_MORGENSTERN);
        ASSERT_EQ(maks.stato, STATO_FS_CALCOLATO);
        ASSERT_EQ(mp.stato, STATO_FS_CALCOLATO);
        EXPECT_NEAR(maks.fs, mp.fs, 1e-6);
        EXPECT_NEAR(maks.lambda, mp.lambda, 1e-6);
        EXPECT_NEAR(rec.valoriRisultato[2], maks.lambda, 1e-12);
    }
}

// A small section sliced by hand, five slices of 6 m whose bases break only
// at their sides: the program's Janbu complete is the procedure above.
TEST(MetodiQuadro, JanbuCompletoCasoPiccolo) {
    Problema p;
    DefinisciTerreni({{1900, 25, 1000}});
    Modello({{0, 0}, {10, 0}, {30, 10}, {50, 10}}, {{{{0, -20}, {50, -20}, {50, 10}, {30, 10}, {10, 0}, {0, 0}}, 0}});
    CerchioCritico rec;
    rec.tipo = 1;
    const PuntoR base[] = {{10, 0}, {16, -3}, {22, -2.5}, {28, -2}, {34, -1.5}, {40, 10}};
    rec.estremoIniziale = base[0];
    rec.estremoFinale = base[5];
    std::vector<cStriscia> s(5);
    for (int i = 0; i < 5; ++i) {
        cStriscia& z = s[i];
        const double xa = base[i].x, xb = base[i + 1].x;
        const auto suolo = [](double x) { return x <= 10 ? 0.0 : (x >= 30 ? 10.0 : (x - 10) / 2.0); };
        z.AccodaVertice(PuntoR(xa, suolo(xa)));
        if (xa != 10.0) z.AccodaVertice(base[i]);
        z.AccodaVertice(base[i + 1]);
        z.AccodaVertice(PuntoR(xb, suolo(xb)));
        if (xa < 30 && xb > 30) z.AccodaVertice(PuntoR(30, 10));
        z.CalcolaBase();
        PuntoR g;
        z.Area = z.cPoligono::Area(&g);
        z.Peso = 1900 * z.Area;
        z.Baricentro = g;
        z.Coesione = 1000;
        z.Attrito = 25 * 3.14159265358979323846 / 180;
        z.FaldaSinistra = z.FaldaDestra = -1000.0;
    }
    rec.numeroStrisce = 5;
    rec.colonneFS = 1;
    rec.AllocaRisultati();
    OpzioniAnalisi.TolleranzaEquilibrio = 1e-9;
    const EsitoMetodo e = Calcola(rec, s, METODO_JANBU_COMPLETO);
    ASSERT_EQ(e.stato, STATO_FS_CALCOLATO);
    const double atteso = JanbuIndipendente(s);
    EXPECT_NEAR(e.fs, atteso, 1e-6 * atteso);
}

// ACADS 3(b): Janbu complete stays some 3.5% above Spencer (1.277
// published, 1.2795 here) at every slice count. The independent procedure
// gives the same on the program's slices: the difference is the method's
// (the line of thrust a third up every side of the steep active wedge and
// of the thin weak layer), not the solver's.
TEST(MetodiQuadro, JanbuCompletoACADS3b) {
    Problema p;
    ACADS3b();
    for (int n : {10, 20}) {
        CerchioCritico rec;
        std::vector<cStriscia> s = AffettaPolilinea(rec, SUPERFICIE_ACADS3B, n);
        const EsitoMetodo e = Calcola(rec, s, METODO_JANBU_COMPLETO);
        ASSERT_EQ(e.stato, STATO_FS_CALCOLATO);
        const double indipendente = JanbuIndipendente(s);
        EXPECT_NEAR(e.fs, indipendente, 0.005 * indipendente) << n;
        EXPECT_GT(indipendente, 1.02 * 1.277) << n;
        EXPECT_LT(indipendente, 1.06 * 1.277) << n;
    }
}
