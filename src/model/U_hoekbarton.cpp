#include "U_hoekbarton.h"

#include <cmath>
#include <numbers>

#include "Dati.h"
#include "U_cerchiorott.h"
#include "U_striscia.h"
#include "Ze_angoli.h"
#include "Ze_types.h"

namespace {

// exp(num / den) for the Hoek-Brown constants; a denominator at or below 0
// (a disturbance factor out of its range) takes the value reached as the
// denominator falls to 0 from above: 0 for a negative numerator, else 1.
double EsponenzialeLimitato(double num, double den) {
    if (den > 0.0) return std::exp(num / den);
    return num < 0.0 ? 0.0 : 1.0;
}

}  // namespace

void ParametriHoekBrown(RecordTerreno* t) {
    if (!t) return;
    const double gsi = t->GSI;
    t->mb = t->mi * EsponenzialeLimitato(gsi - 100.0, 28.0 - 14.0 * t->D);
    t->s = EsponenzialeLimitato(gsi - 100.0, 9.0 - 3.0 * t->D);
    t->a = 0.5 + (std::exp(-gsi / 15.0) - std::exp(-20.0 / 3.0)) / 6.0;
}

void ParametriHoekBrown(RecordTerreno& t) { ParametriHoekBrown(&t); }

// ---------------------------------------------------------------------------

void cHoekBarton::Azzera() {
    mb = a = s = SigmaCi = 0.0;
    Attrito = Coesione = 0.0;
    Sigma3n = Riservato = SigmaCm = 0.0;
    Valido = 1;
}

void cHoekBarton::Invalido() {
    Valido = 0;
    Attrito = 0.0;
    Coesione = 0.0;
}

bool cHoekBarton::InviluppoDefinito() const { return SigmaCi > 0.0 && mb > 0.0 && a > 0.0 && s >= 0.0; }

double cHoekBarton::Pendenza(double sigma3) const {
    return 1.0 + a * mb * std::pow(mb * sigma3 / SigmaCi + s, a - 1.0);
}

double cHoekBarton::TensioneNormale(double sigma3) const {
    const double base = mb * sigma3 / SigmaCi + s;
    return sigma3 + SigmaCi * std::pow(base, a) / (a * mb * std::pow(base, a - 1.0) + 2.0);
}

double cHoekBarton::ScartoTensioneNormale(double sigma3) const { return TensioneNormale(sigma3) - SigmaN; }

double cHoekBarton::Sigma3Minimo() const { return -s * SigmaCi / mb + 0.0001; }

double cHoekBarton::ResistenzaAmmasso() const {
    if (!InviluppoDefinito()) return 0.0;
    return SigmaCi * (mb + 4.0 * s - a * (mb - 8.0 * s)) * std::pow(mb / 4.0 + s, a - 1.0) /
           (2.0 * (1.0 + a) * (2.0 + a));
}

double cHoekBarton::Sigma3MaxDa(double sigmaCm) const {
    // The overburden gamma H in the evaluator's unit. Without it (no height
    // or no weight) sigma3max falls to its limit 0 instead of a division by 0.
    const double carico = PesoVolume / 100000.0 * Altezza;
    if (!(carico > 0.0) || !(sigmaCm > 0.0)) return 0.0;
    return 0.72 * sigmaCm * std::pow(sigmaCm / carico, -0.91);
}

double cHoekBarton::Sigma3Max() const { return Sigma3MaxDa(SigmaCm); }

void cHoekBarton::CalcolaMohrCoulomb() {
    Sigma3n = Sigma3Max() / SigmaCi;
    const double base = s + mb * Sigma3n;
    if (!(base > 0.0)) {
        // No confinement and no intact strength: the envelope has no
        // finite slope there.
        Invalido();
        return;
    }
    const double t = std::pow(base, a - 1.0);
    const double k = (1.0 + a) * (2.0 + a);
    Attrito = std::asin(6.0 * a * mb * t / (2.0 * k + 6.0 * a * mb * t)) * RADIANTI_GRADI;
    Coesione = SigmaCi * ((1.0 + 2.0 * a) * s + (1.0 - a) * mb * Sigma3n) * t /
               (k * std::sqrt(1.0 + 6.0 * a * mb * t / k));
}

void cHoekBarton::AdattaMohrCoulomb() {
    double lo = Sigma3Minimo();
    double hi = Sigma3Max();
    // The search needs the target between the normal stresses at the two
    // ends. sigma3max can lie below it (a shallow slice under a deep one, a
    // weak rock mass): the upper end is moved up, doubling the interval, until
    // its normal stress exceeds the target. The normal stress grows at least
    // as fast as sigma3, so a finite target is bracketed in a few rounds.
    if (!(hi > lo)) hi = lo + 0.002;
    for (int n = 0; n < 200 && ScartoTensioneNormale(hi) <= 0.0; ++n) hi = lo + 2.0 * (hi - lo);

    // Bisection from below: lo climbs towards the target; when it passes it,
    // the interval falls back between the previous lower end and lo.
    double precedente = lo;
    for (int contatore = 0;;) {
        if (ScartoTensioneNormale(lo) * ScartoTensioneNormale(hi) <= 0.0) {
            if (hi - lo < 0.002) break;
            precedente = lo;
            lo = (lo + hi) / 2.0;
        } else {
            hi = lo;
            lo = (precedente + lo) / 2.0;
        }
        if (++contatore > 1000) break;
    }

    const double snLo = TensioneNormale(lo);
    const double snHi = TensioneNormale(hi);
    if (!(snHi - snLo >= 1e-10)) {
        Attrito = 0.0;
        Coesione = 0.0;
        return;
    }
    const double tauLo = std::sqrt(Pendenza(lo)) * (snLo - lo);
    const double tauHi = std::sqrt(Pendenza(hi)) * (snHi - hi);
    const double m = (tauHi - tauLo) / (snHi - snLo);
    Coesione = tauLo - snLo * m;
    Attrito = std::atan(m) * RADIANTI_GRADI;
}

void cHoekBarton::CalcolaHoekBrown(int criterio) {
    if (!InviluppoDefinito()) {
        // A rock without intact strength or without its constants has no
        // envelope: no strength rather than a division by zero.
        SigmaCm = 0.0;
        Invalido();
        return;
    }
    SigmaCm = ResistenzaAmmasso();
    if (criterio == CRITERIO_HOEK_BROWN_LINEARE) {
        CalcolaMohrCoulomb();
    } else {
        if (!(SigmaN >= TensioneNormale(Sigma3Minimo()))) {
            Invalido();
            return;
        }
        AdattaMohrCoulomb();
    }
    Coesione *= 10.0;
    SigmaCm *= 10.0;
}

void cHoekBarton::CalcolaBarton() {
    const double fr = AttritoResiduo;
    if (!(JRC > 0.0) || !(JCS > 0.0)) {
        // A smooth joint (or one without a wall strength) keeps its residual
        // angle at every stress: the limit of the curve as JRC falls to 0.
        Attrito = fr;
        Coesione = 0.0;
        return;
    }
    // Above 70 degrees the curve is capped: below s* the angle stays the
    // one at s*.
    const double limite = std::pow(10.0, std::log10(JCS) - (70.0 - fr) / JRC);
    const double e = SigmaN >= limite ? SigmaN : limite;
    const double theta = JRC * std::log10(JCS / e) + fr;
    const double t = std::tan(theta * GRADI_RADIANTI);
    Attrito = std::atan(t - GRADI_RADIANTI * JRC / std::numbers::ln10 * (1.0 + t * t)) * RADIANTI_GRADI;
    Coesione = (e * t - e * std::tan(Attrito * GRADI_RADIANTI)) * 10.0;
}

int cHoekBarton::Calcola(int criterio, double v, double h, cStriscia* striscia) {
    Valido = 1;
    Striscia = striscia;
    if (!striscia) {
        Invalido();
        return Valido;
    }
    DatiRocciaStriscia& roccia = striscia->Roccia;
    SigmaN = v / 100000.0;
    JCS = roccia.JCS / 10.0;
    JRC = roccia.JRC;
    AttritoResiduo = roccia.AttritoResiduo;
    const bool hoekBrown = criterio != CRITERIO_BARTON;
    if (!hoekBrown) {
        CalcolaBarton();
    } else {
        Altezza = h;
        mb = roccia.mb;
        a = roccia.a;
        s = roccia.s;
        SigmaCi = roccia.SigmaCi / 10.0;
        PesoVolume = roccia.PesoVolume;
        CalcolaHoekBrown(criterio);
    }

    // M2 partial coefficients on the rock parameters in the excavation-front
    // case: tan(phi) over the coefficient of the friction angle, the cohesion
    // over the coefficient of the effective cohesion.
    const CerchioCritico* superficie = striscia->Superficie;
    if (superficie && superficie->caso == 1 && OpzioniCalcolo.M2SuRocce) {
        const RecordCoefficientiParziali& c = AnalisiSismica ? CoefficientiParzialiSismici : CoefficientiParzialiStatici;
        if (c[CP_GAMMA_TAN_PHI] > 0.0)
            Attrito = std::atan(std::tan(Attrito * GRADI_RADIANTI) / c[CP_GAMMA_TAN_PHI]) * RADIANTI_GRADI;
        if (c[CP_GAMMA_COESIONE] > 0.0) Coesione /= c[CP_GAMMA_COESIONE];
    }

    if (hoekBrown) {
        roccia.Sigma3n = Sigma3n;
        roccia.Sigma3Max = Sigma3MaxDa(ResistenzaAmmasso()) * 10.0;
        roccia.SigmaCm = SigmaCm;
    }
    return Valido;
}
