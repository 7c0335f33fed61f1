// Rock strength: the Hoek-Brown constants, the closed form for slopes, the
// chord of the envelope and Barton's tangent, each against an independent
// computation of the envelope (Mohr circles tangent to it, derivatives taken
// numerically), the unit conversions of a slice's evaluation and the M2
// partial coefficients of rocks.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Dati.h"
#include "U_cerchiorott.h"
#include "U_hoekbarton.h"
#include "U_striscia.h"
#include "Ze_types.h"

namespace {

constexpr double GRADI = 180.0 / std::numbers::pi;

// A rock record: GSI 50, mi 10, D 0, sigma_ci 500 kg/cm², 2600 kg/m³;
// Barton JRC 10, JCS 960 kg/cm², residual angle 29.
RecordTerreno Roccia() {
    RecordTerreno r;
    r.TipoMateriale = MATERIALE_ROCCIA;
    r.GSI = 50;
    r.mi = 10;
    r.D = 0;
    r.SigmaCi = 500;
    r.PesoVolume = 2600;
    r.JRC = 10;
    r.JCS = 960;
    r.AngoloResiduo = 29;
    ParametriHoekBrown(r);
    return r;
}

// A slice carrying the rock data of the record, as the base strength copies
// them.
cStriscia StrisciaInRoccia(const RecordTerreno& r) {
    cStriscia s;
    s.Roccia.mb = r.mb;
    s.Roccia.s = r.s;
    s.Roccia.a = r.a;
    s.Roccia.AttritoResiduo = r.AngoloResiduo;
    s.Roccia.PesoVolume = r.PesoVolume;
    s.Roccia.JRC = r.JRC;
    s.Roccia.JCS = r.JCS;
    s.Roccia.SigmaCi = r.SigmaCi;
    return s;
}

// The Hoek-Brown envelope in the (sigma_n, tau) plane, built independently:
// sigma1(sigma3) from the criterion, its derivative k taken numerically, and
// the point where the Mohr circle of (sigma1, sigma3) touches the envelope.
struct Inviluppo {
    double mb, s, a, sci;

    double Sigma1(double s3) const { return s3 + sci * std::pow(mb * s3 / sci + s, a); }
    void Punto(double s3, double& sn, double& tau) const {
        const double h = 1e-7;
        const double k = (Sigma1(s3 + h) - Sigma1(s3 - h)) / (2 * h);
        const double s1 = Sigma1(s3);
        sn = (s1 + s3) / 2 - (s1 - s3) / 2 * (k - 1) / (k + 1);
        tau = (s1 - s3) * std::sqrt(k) / (k + 1);
    }
    // Friction angle (degrees) and cohesion of the tangent at the normal
    // stress sn.
    void Tangente(double sn, double& phi, double& c) const {
        double lo = -s * sci / mb + 1e-6, hi = 1000.0;
        for (int i = 0; i < 200; ++i) {
            const double m = (lo + hi) / 2;
            double x, t;
            Punto(m, x, t);
            (x < sn ? lo : hi) = m;
        }
        const double s3 = (lo + hi) / 2, h = 1e-5;
        double sa, ta, sb, tb, s0, t0;
        Punto(s3 - h, sa, ta);
        Punto(s3 + h, sb, tb);
        Punto(s3, s0, t0);
        const double m = (tb - ta) / (sb - sa);
        phi = std::atan(m) * GRADI;
        c = t0 - s0 * m;
    }
};

Inviluppo InviluppoDi(const RecordTerreno& r) { return {r.mb, r.s, r.a, r.SigmaCi / 10}; }

// Saves and restores the globals the rock evaluation reads.
struct StatoGlobale {
    RecordOpzioniCalcolo calcolo = OpzioniCalcolo;
    RecordCoefficientiParziali statici = CoefficientiParzialiStatici;
    int sismica = AnalisiSismica;
    ~StatoGlobale() {
        OpzioniCalcolo = calcolo;
        CoefficientiParzialiStatici = statici;
        AnalisiSismica = sismica;
    }
};

}  // namespace

TEST(HoekBarton, Costanti) {
    struct Caso {
        double gsi, mi, d, mb, s, a;
    } casi[] = {
        // An intact rock mass: s 1, mb mi, and a exactly 1/2.
        {100, 12, 0, 12, 1, 0.5},
        {50, 10, 0, 10 * std::exp(-50.0 / 28), std::exp(-50.0 / 9),
         0.5 + (std::exp(-50.0 / 15) - std::exp(-20.0 / 3)) / 6},
        {30, 17, 0.7, 17 * std::exp(-70 / 18.2), std::exp(-70 / 6.9),
         0.5 + (std::exp(-2.0) - std::exp(-20.0 / 3)) / 6},
        // D = 2 zeroes the denominator of mb: its limit 0, never infinity.
        {50, 10, 2, 0, std::exp(-50.0 / 3), 0.5 + (std::exp(-50.0 / 15) - std::exp(-20.0 / 3)) / 6},
    };
    for (const Caso& c : casi) {
        RecordTerreno r;
        r.GSI = c.gsi;
        r.mi = c.mi;
        r.D = c.d;
        ParametriHoekBrown(&r);
        EXPECT_NEAR(c.mb, r.mb, 1e-12 * c.mi) << c.gsi;
        EXPECT_NEAR(c.s, r.s, 1e-15) << c.gsi;
        EXPECT_NEAR(c.a, r.a, 1e-15) << c.gsi;
    }
}

TEST(HoekBarton, FormaChiusaDelPendio) {
    // The closed form for slopes (criterion 0) on a slice of mean height 12 m
    // under 30000 kg/m²: sigma3max from the rock-mass strength and the
    // overburden, then the equivalent pair; the cohesion comes back in
    // kg/cm², the rock-mass strength and sigma3max are stored times 10.
    const RecordTerreno r = Roccia();
    cStriscia s = StrisciaInRoccia(r);
    cHoekBarton hb;
    EXPECT_EQ(1, hb.Calcola(CRITERIO_HOEK_BROWN_LINEARE, 30000, 12, &s));

    const double mb = r.mb, ss = r.s, a = r.a, sci = r.SigmaCi / 10;
    const double scm =
        sci * (mb + 4 * ss - a * (mb - 8 * ss)) * std::pow(mb / 4 + ss, a - 1) / (2 * (1 + a) * (2 + a));
    const double s3max = 0.72 * scm * std::pow(scm / (2600e-5 * 12), -0.91);
    const double s3n = s3max / sci;
    const double t = std::pow(ss + mb * s3n, a - 1);
    const double k = (1 + a) * (2 + a);
    const double phi = std::asin(6 * a * mb * t / (2 * k + 6 * a * mb * t)) * GRADI;
    const double c = sci * ((1 + 2 * a) * ss + (1 - a) * mb * s3n) * t / (k * std::sqrt(1 + 6 * a * mb * t / k));

    EXPECT_NEAR(phi, hb.Attrito, 1e-9);
    EXPECT_NEAR(c * 10, hb.Coesione, 1e-9);
    EXPECT_NEAR(scm * 10, hb.SigmaCm, 1e-9);
    EXPECT_NEAR(s3n, s.Roccia.Sigma3n, 1e-12);
    EXPECT_NEAR(s3max * 10, s.Roccia.Sigma3Max, 1e-9);
    EXPECT_NEAR(scm * 10, s.Roccia.SigmaCm, 1e-9);

    // Without a height the overburden vanishes and sigma3max falls to its
    // limit 0: a finite pair, the one at no confinement.
    cHoekBarton piatto;
    piatto.Calcola(CRITERIO_HOEK_BROWN_LINEARE, 30000, 0, &s);
    const double t0 = std::pow(ss, a - 1);
    EXPECT_NEAR(std::asin(6 * a * mb * t0 / (2 * k + 6 * a * mb * t0)) * GRADI, piatto.Attrito, 1e-9);
    EXPECT_EQ(0.0, s.Roccia.Sigma3Max);
}

TEST(HoekBarton, RettaAdattataAllInviluppo) {
    // The chord of the envelope around the slice's normal stress is its
    // tangent there: checked on the independent envelope, below sigma3max's
    // normal stress and well above it (where the search has to widen its
    // interval).
    const RecordTerreno r = Roccia();
    const Inviluppo e = InviluppoDi(r);
    for (double v : {26000.0, 60000.0, 300000.0, 2.0e6}) {
        cStriscia s = StrisciaInRoccia(r);
        cHoekBarton hb;
        EXPECT_EQ(1, hb.Calcola(CRITERIO_HOEK_BROWN, v, 10, &s)) << v;
        const double sn = v / 100000;
        double phi, c;
        e.Tangente(sn, phi, c);
        // The chord spans at most 0.002 of sigma3 around the target: its
        // slope is the tangent's to a few hundredths of a degree, and it
        // passes through the envelope at the target far closer than that.
        EXPECT_NEAR(phi, hb.Attrito, 0.05) << v;
        const double tau = c + sn * std::tan(phi / GRADI);
        EXPECT_NEAR(tau, hb.Coesione / 10 + sn * std::tan(hb.Attrito / GRADI), 1e-5 * tau) << v;
        EXPECT_TRUE(std::isfinite(hb.Attrito) && std::isfinite(hb.Coesione));
    }

    // Below the lowest point of the envelope (tension beyond the rock's
    // tensile strength) the fit is not valid: 0 and 0.
    cStriscia s = StrisciaInRoccia(r);
    cHoekBarton hb;
    EXPECT_EQ(0, hb.Calcola(CRITERIO_HOEK_BROWN, -20000, 10, &s));
    EXPECT_EQ(0.0, hb.Attrito);
    EXPECT_EQ(0.0, hb.Coesione);

    // A rock record without intact strength has no envelope: no strength,
    // never a division by zero.
    RecordTerreno vuota = r;
    vuota.SigmaCi = 0;
    cStriscia sv = StrisciaInRoccia(vuota);
    for (int criterio : {CRITERIO_HOEK_BROWN_LINEARE, CRITERIO_HOEK_BROWN}) {
        cHoekBarton z;
        EXPECT_EQ(0, z.Calcola(criterio, 50000, 10, &sv));
        EXPECT_EQ(0.0, z.Attrito);
        EXPECT_EQ(0.0, z.Coesione);
    }
}

TEST(HoekBarton, Barton) {
    // The tangent of tau = sigma_n tan(JRC log10(JCS / sigma_n) + phi_r),
    // against a numerical derivative, in the evaluator's unit (kg/cm² / 10).
    const RecordTerreno r = Roccia();
    auto tau = [](double sn) { return sn * std::tan((10 * std::log10(96 / sn) + 29) / GRADI); };
    for (double v : {50000.0, 200000.0, 1.0e6}) {
        cStriscia s = StrisciaInRoccia(r);
        cHoekBarton hb;
        EXPECT_EQ(1, hb.Calcola(CRITERIO_BARTON, v, 10, &s));
        const double sn = v / 100000, h = 1e-6 * sn;
        const double m = (tau(sn + h) - tau(sn - h)) / (2 * h);
        EXPECT_NEAR(std::atan(m) * GRADI, hb.Attrito, 1e-6) << v;
        EXPECT_NEAR((tau(sn) - sn * m) * 10, hb.Coesione, 1e-6) << v;
    }

    // Below s* (where the curve reaches 70 degrees) the values are those at
    // s*: 96 x 10^(-41/10) = 0.00762... in the evaluator's unit.
    const double limite = 96 * std::pow(10.0, -4.1);
    cStriscia s = StrisciaInRoccia(r);
    cHoekBarton sotto, al;
    sotto.Calcola(CRITERIO_BARTON, limite * 100000 / 10, 10, &s);
    al.Calcola(CRITERIO_BARTON, limite * 100000, 10, &s);
    EXPECT_NEAR(al.Attrito, sotto.Attrito, 1e-9);
    EXPECT_NEAR(al.Coesione, sotto.Coesione, 1e-12);
    EXPECT_EQ(1, sotto.Valido);

    // A smooth joint keeps its residual angle and no cohesion.
    RecordTerreno liscio = r;
    liscio.JRC = 0;
    cStriscia sl = StrisciaInRoccia(liscio);
    cHoekBarton hl;
    hl.Calcola(CRITERIO_BARTON, 50000, 10, &sl);
    EXPECT_DOUBLE_EQ(29.0, hl.Attrito);
    EXPECT_EQ(0.0, hl.Coesione);
}

TEST(HoekBarton, CoefficientiParzialiRocce) {
    StatoGlobale stato;
    const RecordTerreno r = Roccia();
    CerchioCritico superficie;
    cStriscia s = StrisciaInRoccia(r);
    s.Superficie = &superficie;

    cHoekBarton caratteristico;
    caratteristico.Calcola(CRITERIO_BARTON, 100000, 10, &s);

    struct Caso {
        int caso, m2;
        bool ridotto;
    } casi[] = {{0, 1, false}, {1, 0, false}, {1, 1, true}};
    AnalisiSismica = 0;
    CoefficientiParzialiStatici[CP_GAMMA_TAN_PHI] = 1.25;
    CoefficientiParzialiStatici[CP_GAMMA_COESIONE] = 1.6;
    for (const Caso& c : casi) {
        superficie.caso = c.caso;
        OpzioniCalcolo.M2SuRocce = c.m2;
        cHoekBarton hb;
        hb.Calcola(CRITERIO_BARTON, 100000, 10, &s);
        const double phi = c.ridotto ? std::atan(std::tan(caratteristico.Attrito / GRADI) / 1.25) * GRADI
                                     : caratteristico.Attrito;
        const double coesione = c.ridotto ? caratteristico.Coesione / 1.6 : caratteristico.Coesione;
        EXPECT_NEAR(phi, hb.Attrito, 1e-9) << c.caso << c.m2;
        EXPECT_NEAR(coesione, hb.Coesione, 1e-12) << c.caso << c.m2;
    }
}
