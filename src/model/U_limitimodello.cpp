#include "U_limitimodello.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "Ze_lingua.h"
#include "Ze_utility.h"

namespace {

// The most decimals a number of a message carries in the fixed form.
constexpr int DECIMALI_MASSIMI = 15;
// A limit that reads exactly with this many decimals more than its field
// shows is written exactly.
constexpr int DECIMALI_ESATTI_IN_PIU = 3;
// From here on, and below PICCOLO, a number goes in the power-of-ten form.
constexpr double GRANDE = 1e15;
constexpr double PICCOLO = 1e-6;
// Significant digits of the power-of-ten form, at first, and at most.
constexpr int CIFRE_POTENZA = 4;
constexpr int CIFRE_MASSIME = 17;

// How far a value may lie from a shorter number and still be it: the noise
// of a unit conversion in the value's last binary digits. Nothing more: a
// limit a ten-millionth inside a whole number is not that number.
double Rumore(double v) { return 4 * std::numeric_limits<double>::epsilon() * std::fabs(v); }

// v to d decimals (d below 0: to tens, hundreds ...): to the nearest when
// it lies within the noise of it, else up (verso > 0), down (verso < 0) or
// to the nearest (0).
double Arrotonda(double v, int d, int verso) {
    const double scala = std::pow(10.0, d);
    const double x = v * scala;
    const double vicino = std::round(x);
    if (verso == 0 || std::fabs(vicino / scala - v) <= Rumore(v)) return vicino / scala;
    return (verso > 0 ? std::ceil(x) : std::floor(x)) / scala;
}

// A number already rounded to d decimals, fixed, without closing zeros.
std::string Fisso(double v, int d) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", d, v);
    std::string s(b);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

// The power-of-ten form with the significant digits given, without closing
// zeros in the mantissa nor leading zeros in the exponent ("1E+300",
// "9.807E-7").
std::string Potenza(double v, int cifre) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*E", std::max(0, cifre - 1), v);
    std::string s(b);
    const size_t e = s.find('E');
    std::string mantissa = s.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    const int esponente = std::atoi(s.c_str() + e + 1);
    return mantissa + (esponente < 0 ? "E-" : "E+") + std::to_string(std::abs(esponente));
}

std::string ConSeparatore(std::string s, char separatore) {
    std::replace(s.begin(), s.end(), '.', separatore);
    return s;
}

std::string NonFinito(double v) {
    if (std::isnan(v)) return "NaN";
    return v > 0 ? "+Inf" : "-Inf";
}

struct LimiteScritto {
    double letto;  // the number the text reads as
    std::string testo;
};

LimiteScritto Scritto(std::string testo) {
    const double letto = std::strtod(testo.c_str(), nullptr);
    return {letto, std::move(testo)};
}

// A limit in the power-of-ten form: exactly when a few more digits than
// `cifre` hold it, else rounded to `cifre` significant digits in the
// direction given.
LimiteScritto LimiteInPotenza(double v, int cifre, int verso) {
    if (v == 0.0) return {0.0, "0"};
    const int esponente = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    for (int c = 1; c <= std::min(cifre + DECIMALI_ESATTI_IN_PIU, CIFRE_MASSIME); ++c) {
        const double r = Arrotonda(v, c - 1 - esponente, 0);
        if (std::fabs(r - v) <= Rumore(v)) return Scritto(Potenza(r, c));
    }
    return Scritto(Potenza(Arrotonda(v, cifre - 1 - esponente, verso), cifre));
}

// A limit with d decimals (its field's and `piu` more): exactly when a few
// more decimals hold it, else rounded in the direction given: inwards, so
// that the number written lies within the range and its field takes it
// typed back. Huge numbers, and those that need more decimals than a
// message carries, in the power-of-ten form with `piu` more digits.
LimiteScritto ScriviLimite(double v, int d, int piu, int verso) {
    if (!std::isfinite(v)) return {v, NonFinito(v)};
    const int decimali = d + piu;
    if (std::fabs(v) >= GRANDE || decimali > DECIMALI_MASSIMI) {
        const int oltre = std::fabs(v) >= GRANDE ? piu : decimali - DECIMALI_MASSIMI - 1;
        return LimiteInPotenza(v, std::min(CIFRE_POTENZA + oltre, CIFRE_MASSIME), verso);
    }
    for (int k = 0; k <= std::min(decimali + DECIMALI_ESATTI_IN_PIU, DECIMALI_MASSIMI); ++k) {
        const double r = Arrotonda(v, k, 0);
        if (std::fabs(r - v) <= Rumore(v)) return Scritto(Fisso(r, k));
    }
    return Scritto(Fisso(Arrotonda(v, decimali, verso), decimali));
}

}  // namespace

NumeriMessaggio::NumeriMessaggio(double minimo, double massimo, int decimali, char separatore)
    : minimo_(minimo), massimo_(massimo), decimali_(std::max(0, decimali)), separatore_(separatore) {
    // More digits where rounding inwards would leave the range empty or
    // bring its two ends together: a range is written as one value only
    // when it is one.
    for (int piu = 0;; ++piu) {
        const LimiteScritto a = ScriviLimite(minimo, decimali_, piu, +1);
        const LimiteScritto b = ScriviLimite(massimo, decimali_, piu, -1);
        minimoLetto_ = a.letto;
        massimoLetto_ = b.letto;
        testoMinimo_ = ConSeparatore(a.testo, separatore);
        testoMassimo_ = ConSeparatore(b.testo, separatore);
        const bool unito = minimo < massimo ? a.letto < b.letto : a.letto <= b.letto;
        if (unito || piu >= DECIMALI_MASSIMI + CIFRE_MASSIME) break;
    }
}

std::string NumeriMessaggio::Valore(double v) const {
    if (!std::isfinite(v)) return NonFinito(v);
    const bool fuori = !(v >= minimo_ && v <= massimo_);
    // A text that would read as a value the range holds (as it is or as
    // written), or as nought.
    const double da = std::min(minimo_, minimoLetto_), a = std::max(massimo_, massimoLetto_);
    auto ingannevole = [&](double letto) {
        return (fuori && letto >= da && letto <= a) || (letto == 0.0 && v != 0.0);
    };
    if (std::fabs(v) < GRANDE && (v == 0.0 || std::fabs(v) >= PICCOLO))
        for (int d = decimali_; d <= DECIMALI_MASSIMI; ++d) {
            const double r = Arrotonda(v, d, 0);
            if (!ingannevole(r)) return ConSeparatore(Fisso(r, d), separatore_);
        }
    for (int cifre = CIFRE_POTENZA;; ++cifre) {
        const std::string t = Potenza(v, cifre);
        if (cifre >= 17 || !ingannevole(std::strtod(t.c_str(), nullptr))) return ConSeparatore(t, separatore_);
    }
}

bool DentroEstensione(PuntoR p, PuntoR a, PuntoR b) {
    auto dentro = [](double v, double minimo, double massimo) {
        const int c = ArrotondaInt(v, 100.0);
        return c >= ArrotondaInt(minimo, 100.0) && c <= ArrotondaInt(massimo, 100.0);
    };
    return dentro(p.x, a.x, b.x) && dentro(p.y, a.y, b.y);
}

char SeparatoreLingua() { return Lingua == 1 ? '.' : ','; }

double ValoreMostrato(const LimiteCampo& l, double interno) {
    if (l.Unita == ANGOLI) {
        ConvertiAngolo(&interno, ANGOLO_A_VISUALIZZATO);
        return interno;
    }
    return interno / FattoreConversione(l.Unita);
}

NumeriMessaggio NumeriDelCampo(const LimiteCampo& l, char separatore) {
    int decimali = l.Decimali;
    FattoreConversione(l.Unita, l.Decimali, &decimali);
    return NumeriMessaggio(ValoreMostrato(l, l.Minimo), ValoreMostrato(l, l.Massimo), decimali, separatore);
}
