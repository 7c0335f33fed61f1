// Rock strength: the equivalent friction angle and cohesion of a rock at the
// stresses of one slice.
//
// Two criteria are offered. The generalised Hoek-Brown criterion (2002
// edition), sigma1 = sigma3 + sigma_ci (mb sigma3 / sigma_ci + s)^a, is
// turned into a Mohr-Coulomb pair either by the published closed form for
// slopes (the fit over sigma3 from the tensile strength to sigma3max) or by
// the chord of the curved envelope around the slice's normal stress. The
// Barton joint criterion, tau = sigma_n tan(JRC log10(JCS / sigma_n) + phi_r),
// gives the tangent of its curve at the slice's normal stress.
//
// Stresses inside the evaluator are in the record's pressure unit (kg/cm²)
// divided by 10: sigma_ci and JCS are divided by 10 on the way in, the
// slice's vertical stress in kg/m² by 100000, the unit weight in kg/m³ by
// 100000 (times a height in metres). The cohesion and the rock-mass strength
// are multiplied by 10 on the way out, so the cohesion returned is again in
// the record's unit. Angles are in degrees.
#pragma once

struct RecordTerreno;
class cStriscia;

// Hoek-Brown constants of the rock mass from GSI, mi and D of the record,
// stored back into its mb, s and a:
//   mb = mi exp((GSI - 100) / (28 - 14 D)), s = exp((GSI - 100) / (9 - 3 D)),
//   a = 1/2 + (exp(-GSI / 15) - exp(-20 / 3)) / 6.
// A disturbance factor that zeroes a denominator takes the limit reached as D
// grows towards it (0 for GSI below 100, 1 at 100). Every record, rock or not.
void ParametriHoekBrown(RecordTerreno* terreno);
void ParametriHoekBrown(RecordTerreno& terreno);

// Rock criteria (the rock criterion of the analysis options).
constexpr int CRITERIO_HOEK_BROWN_LINEARE = 0;  // closed form for slopes
constexpr int CRITERIO_HOEK_BROWN = 1;          // chord of the envelope (any value but 0 and 2)
constexpr int CRITERIO_BARTON = 2;              // Barton-Bandis

// The evaluator of one slice, made on the stack.
class cHoekBarton {
public:
    double mb = 0.0;
    double a = 0.0;
    double s = 0.0;
    double SigmaCi = 0.0;         // sigma_ci / 10
    double PesoVolume = 0.0;      // unit weight of the rock (kg/m³)
    double AttritoResiduo = 0.0;  // residual friction angle (Barton), degrees
    double JRC = 0.0;
    double JCS = 0.0;             // JCS / 10
    double SigmaN = 0.0;          // normal stress of the evaluation (vertical stress / 100000)
    double Altezza = 0.0;         // slope height for sigma3max: the slice's mean height
    cStriscia* Striscia = nullptr;
    double Attrito = 0.0;         // result: equivalent friction angle, degrees
    double Coesione = 0.0;        // result: equivalent cohesion
    double Sigma3n = 0.0;         // sigma3max / sigma_ci
    double Riservato = 0.0;
    double SigmaCm = 0.0;         // global strength of the rock mass
    int Valido = 1;               // 1 when the result is valid

    cHoekBarton() { Azzera(); }

    // The constants, the results, Sigma3n and SigmaCm become 0, Valido 1.
    void Azzera();

    // Evaluates the rock of the slice (its rock data, copied from the
    // material record) at the vertical stress v (kg/m²) with the mean height
    // h, by the criterion: 2 Barton, 0 the closed form, any other value the
    // chord. Applies the M2 partial coefficients of rocks when the slice's
    // surface is in the excavation-front case and the calculation option
    // asks for it; for Hoek-Brown writes sigma3n, sigma3max x 10 and the
    // rock-mass strength back into the slice. Answers Valido.
    int Calcola(int criterio, double v, double h, cStriscia* striscia);

    // Rock-mass strength, then the closed form (criterion 0) or the chord.
    void CalcolaHoekBrown(int criterio);
    // The closed form for slopes over sigma3 up to sigma3max.
    void CalcolaMohrCoulomb();
    // The chord of the envelope around the normal stress SigmaN.
    void AdattaMohrCoulomb();
    // The tangent of Barton's curve at SigmaN (capped at 70 degrees).
    void CalcolaBarton();

    // d(sigma1)/d(sigma3) of the envelope at sigma3.
    double Pendenza(double sigma3) const;
    // Normal stress on the failure plane at sigma3.
    double TensioneNormale(double sigma3) const;
    // TensioneNormale(sigma3) - SigmaN.
    double ScartoTensioneNormale(double sigma3) const;
    // Just above the tensile strength: -s sigma_ci / mb + 0.0001.
    double Sigma3Minimo() const;
    // 0.72 sigma_cm (sigma_cm / (gamma H))^-0.91; 0 without a height, a
    // weight or a strength.
    double Sigma3Max() const;

private:
    // sigma_cm of the constants (not scaled).
    double ResistenzaAmmasso() const;
    double Sigma3MaxDa(double sigmaCm) const;
    // Constants that the envelope needs: sigma_ci, mb and a above 0.
    bool InviluppoDefinito() const;
    void Invalido();
};
