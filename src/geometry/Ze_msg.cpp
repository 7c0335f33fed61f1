/*
 * Turns internal values into text in the units the user has chosen, and builds the names of those
 * units. The choices sit in the shared ImpostazioniUnita, read afresh on each call, so a change
 * there affects the next text produced. Values pass through Fattore, or ConvertiAngolo for angles,
 * and then TestoFisso, which does its own rounding on decimal digits. Names are composed in
 * NomeItaliano from the same choices and then respelled by UnitaConApici according to the
 * language. Fattore and NomeItaliano switch over the same kinds and must be extended together.
 */
#include "Ze_msg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <numbers>

#include "Ze_lingua.h"

RecordUnita ImpostazioniUnita;

// A stored choice is an offset into its group, so the order is part of the settings format. The
// groups of 3, 6, 7 and 10 names match the bounds passed to Scelta below.
const char* const NomiUnita[NUMERO_NOMI_UNITA] = {
    "\xC2\xB0", "rad", "%",                                               // angles
    "m", "cm", "mm", "Yrd", "ft", "inch",                                 // lengths
    "kg", "T", "kN", "N", "MN", "lb", "Kips",                             // forces
    "kg/cmq", "kg/mq", "T/mq", "N/cmq", "N/mmq", "Pa", "kPa", "MPa",      // pressures
    "lb/inchq", "lb/ftq",
};

void InizializzaNomiUnita() {}
void LiberaNomiUnita() {}

// Assigns a newly made record, so the defaults are those its declaration gives the fields.
void UnitaPredefinite(RecordUnita& r) { r = RecordUnita{}; }
void UnitaPredefinite(RecordUnita* r) {
    if (r) UnitaPredefinite(*r);
}

namespace {

// A choice inside [0, count), or the setting's default when the stored value
// is out of range (a damaged file must not index past a table).
int Scelta(int32_t v, int count, int predefinita) { return v >= 0 && v < count ? v : predefinita; }

// Each setting has its own default: a stored Lunghezza2 of 9 is read as 1, a Lunghezza3 of 9 as 2.
int SceltaL1() { return Scelta(ImpostazioniUnita.Lunghezza1, 6, 0); }
int SceltaL2() { return Scelta(ImpostazioniUnita.Lunghezza2, 6, 1); }
int SceltaL3() { return Scelta(ImpostazioniUnita.Lunghezza3, 6, 2); }
int SceltaF1() { return Scelta(ImpostazioniUnita.Forza1, 7, 0); }
int SceltaF2() { return Scelta(ImpostazioniUnita.Forza2, 7, 1); }
int SceltaP1() { return Scelta(ImpostazioniUnita.Pressione1, 10, 0); }
int SceltaP2() { return Scelta(ImpostazioniUnita.Pressione2, 10, 1); }
int SceltaA() { return Scelta(ImpostazioniUnita.Angolo, 3, 0); }

// Answers the number of internal units in one shown unit, so a value is divided by it for display.
// Compound kinds are built from the base factors and so follow the chosen units: with l1 = 100 and
// f1 = 1000, QAREA gives 1000 / 100 / 100 = 0.1.
double Fattore(TipoUnita k) {
    const double l1 = FattoriLunghezza[0][SceltaL1()];
    const double l2 = FattoriLunghezza[1][SceltaL2()];
    const double f1 = FattoriForza[0][SceltaF1()];
    switch (k) {
        case LUNG1: return l1;
        case LUNG2: return l2;
        case LUNG3: return FattoriLunghezza[2][SceltaL3()];
        // The kinds per unit width: a metre of width inside, one length 1
        // shown.
        case FORZA1: return f1 / l1;
        case FORZA2: return FattoriForza[1][SceltaF2()] / l1;
        case PRESS1: return FattoriPressione[0][SceltaP1()];
        case PRESS2: return FattoriPressione[1][SceltaP2()];
        // A force per length taken per unit of width is divided by l1 twice, so the factor equals
        // that of QAREA although the two names differ.
        case QLINEARE: return f1 / l1 / l1;
        case QAREA: return f1 / l1 / l1;
        case MOMENTO: return l1 * f1;
        // A moment, l1 * f1, per width l1: the lengths cancel and the force factor remains.
        case MOMENTO_LARGHEZZA: return f1;
        case PESO: return f1 / l1 / l1 / l1;
        case AREA: return l2 * l2;
        case VOLUME: return l1 * l1;
        case FORZA_ELEMENTO: return f1;
        case FORZA_LUNGHEZZA: return f1 / l1;
        case INERZIA: return l2 * l2 * l2 * l2;
        case WRES: return l2 * l2 * l2;
        case RIG_ASS: return f1 / l2;
        // The angle factor multiplies here because ConvertiAngolo multiplies by it to display an
        // angle, while the other factors divide.
        case RIG_ROT: return l1 * f1 * FattoriAngolo[SceltaA()];
        case WINKLER: return FattoriPressione[0][SceltaP1()] / l2;
        case AREA1: return l1 * l1;
        // Angles get 1 because a slope in percent is not proportional to the angle; ConvertiAngolo
        // handles them instead.
        case ANGOLI:
        case UDIM:
        default: return 1.0;
    }
}

std::string Lunghezza(int scelta) { return NomiUnita[PRIMO_NOME_LUNGHEZZA + scelta]; }
std::string Forza(int scelta) { return NomiUnita[PRIMO_NOME_FORZA + scelta]; }
std::string Pressione(int scelta) { return NomiUnita[PRIMO_NOME_PRESSIONE + scelta]; }
std::string Angolo(int scelta) { return NomiUnita[PRIMO_NOME_ANGOLO + scelta]; }

}  // namespace

double FattoreConversione(TipoUnita k, int n, int* corretti) {
    const double f = Fattore(k);
    if (corretti) {
        // The nearest power of ten of the factor shifts the decimals so that about the same
        // precision stays visible. With a factor of 100 the shown number is 100 times smaller, so
        // 2 decimals become 4; with 0.1, 1 decimal becomes 0. The result never goes below 0.
        const int d = static_cast<int>(std::floor(std::log10(f) + 0.5));
        *corretti = n + d >= 1 ? n + d : 0;
    }
    return f;
}

double FattoreConversione(TipoUnita k, const int* n, int* corretti) {
    return FattoreConversione(k, n ? *n : 0, corretti);
}

void ConvertiAngolo(double* v, int verso) {
    if (!v) return;
    const int a = SceltaA();
    // Any value of verso other than ANGOLO_A_INTERNO converts for display. Angles are in degrees
    // inside, and choice 2 is a slope in percent: 45 degrees becomes 100 * tan(45) = 100, and the
    // inverse takes 100 back to 45.
    if (verso != ANGOLO_A_INTERNO) {
        if (a == 2)
            *v = 100.0 * std::tan(*v * std::numbers::pi / 180.0);
        else
            *v *= FattoriAngolo[a];
    } else {
        if (a == 2)
            *v = std::atan(*v / 100.0) * 180.0 / std::numbers::pi;
        else
            *v /= FattoriAngolo[a];
    }
}

std::string TestoFisso(double v, int precisione, int decimali) {
    // Handled first, since the digit parsing below needs an exponent in the text.
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    if (precisione < 1) precisione = 1;
    if (precisione > 18) precisione = 18;
    if (decimali < 0) decimali = 0;
    if (decimali > 18) decimali = 18;

    // Eighteen significant digits of the value (d.ddd...e±x, correctly rounded).
    char sci[64];
    // Seventeen digits after the point plus the one before it make the eighteen, which is also why
    // precisione is capped at 18.
    auto rs = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific, 17);
    const std::string s(sci, rs.ptr);
    const size_t posE = s.find('e');
    int esponente = std::atoi(s.c_str() + posE + 1);  // weight of the first digit
    const bool negativo = s[0] == '-';
    // The digits alone, without sign or point: the digit at index i has weight 10^(esponente - i).
    std::string cifre;
    for (size_t i = negativo ? 1 : 0; i < posE; ++i)
        if (s[i] != '.') cifre += s[i];

    if (v != 0.0 && esponente >= precisione) {
        // More integer digits than the precision: scientific notation.
        rs = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific, precisione - 1);
        std::string mantissa(sci, rs.ptr);
        const size_t e = mantissa.find('e');
        // The exponent is read again because this rounding can raise it: 999600 with precision 3
        // becomes 1.00e+06, shown as 1E+6.
        const int esp = std::atoi(mantissa.c_str() + e + 1);
        mantissa.resize(e);
        // Zeros are removed only when there is a point, so they are always decimals and never part
        // of the integer digit.
        if (mantissa.find('.') != std::string::npos) {
            while (mantissa.back() == '0') mantissa.pop_back();
            if (mantissa.back() == '.') mantissa.pop_back();
        }
        return mantissa + (esp < 0 ? "E-" : "E+") + std::to_string(std::abs(esp));
    }

    // Keep the significant digits down to the last decimal (never more than
    // the precision) and round half away from zero on the next digit.
    const int k = std::min(precisione, esponente + 1 + decimali);
    std::string tenute;
    // A negative k means the first digit lies at least two places below the last decimal, so
    // nothing is kept and nothing rounds up: 0.001 with one decimal gives 0.0. Otherwise 0.125
    // with two decimals keeps 12, sees the 5 and becomes 0.13.
    if (k >= 0) {
        tenute = cifre.substr(0, static_cast<size_t>(k));
        if (static_cast<size_t>(k) < cifre.size() && cifre[static_cast<size_t>(k)] >= '5') {
            int i = static_cast<int>(tenute.size()) - 1;
            while (i >= 0 && tenute[static_cast<size_t>(i)] == '9') tenute[static_cast<size_t>(i--)] = '0';
            if (i >= 0) {
                ++tenute[static_cast<size_t>(i)];
            } else {
                // The carry ran past the first digit, or no digit was kept, so a new leading 1
                // raises the exponent. 99.5 without decimals goes from 99 to 100, and 0.06 with
                // one decimal becomes 0.1.
                tenute.insert(tenute.begin(), '1');
                ++esponente;
            }
        }
    }
    // The digit of weight 10^w, or '0' outside the kept digits.
    auto cifra = [&](int w) {
        // Places beyond the kept digits are filled with zeros: 1234.5 with precision 4 and one
        // decimal shows 1235.0.
        const int indice = esponente - w;
        return indice >= 0 && indice < static_cast<int>(tenute.size()) ? tenute[static_cast<size_t>(indice)] : '0';
    };
    std::string testo;
    // Starting at weight 0 or above gives values below 1 their leading zero.
    for (int w = std::max(esponente, 0); w >= 0; --w) testo += cifra(w);
    if (decimali > 0) {
        testo += '.';
        for (int w = -1; w >= -decimali; --w) testo += cifra(w);
    }
    // A value shown as zero carries no sign.
    if (negativo && tenute.find_first_not_of('0') != std::string::npos) testo.insert(testo.begin(), '-');
    return testo;
}

// Decimals are adjusted to the unit except for angles, which use n as given. With a factor of 100,
// v = 250 and n = 1 give three decimals and the text 2.500.
std::string TestoValoreUnita(double v, TipoUnita k, int n) {
    if (k == ANGOLI) {
        ConvertiAngolo(&v, ANGOLO_A_VISUALIZZATO);
        return TestoFisso(v, 15, n);
    }
    int corretti = n;
    const double f = FattoreConversione(k, n, &corretti);
    return TestoFisso(v / f, 15, corretti);
}

namespace {

// The name of k as the Italian program writes it ("mq", "kN/mc").
std::string NomeItaliano(TipoUnita k) {
    const std::string l1 = Lunghezza(SceltaL1());
    const std::string l2 = Lunghezza(SceltaL2());
    const std::string f1 = Forza(SceltaF1());
    switch (k) {
        case LUNG1: return l1;
        case LUNG2: return l2;
        case LUNG3: return Lunghezza(SceltaL3());
        // The force per width carries the plain force name although its factor includes the width;
        // TestoLarghezzaUnitaria provides the wording for the width.
        case FORZA1:
        case FORZA_ELEMENTO: return f1;
        case FORZA2: return Forza(SceltaF2());
        case PRESS1: return Pressione(SceltaP1());
        case PRESS2: return Pressione(SceltaP2());
        case ANGOLI: return Angolo(SceltaA());
        case QLINEARE:
        case FORZA_LUNGHEZZA: return f1 + "/" + l1;
        case QAREA: return f1 + "/" + l1 + "q";
        case MOMENTO:
        case MOMENTO_LARGHEZZA: return f1 + l1;
        case PESO: return f1 + "/" + l1 + "c";
        case AREA: return l2 + "q";
        case VOLUME: return l1 + "c";
        case INERZIA: return l2 + "^4";
        case WRES: return l2 + "^3";
        case RIG_ASS: return f1 + "/" + l2;
        case RIG_ROT: return f1 + l1 + "/" + Angolo(SceltaA());
        case WINKLER: return Pressione(SceltaP1()) + "/" + l2;
        case AREA1: return l1 + "q";
        case UDIM:
        default: return std::string();
    }
}

}  // namespace

// Treats each part between slashes separately and changes a final q or c only when the rest is a
// known length. In this way kg/cmq becomes kg/cm² when all lengths are considered and stays as it
// is with soloImperiali, while lb/ftq becomes lb/ft² in both cases.
std::string UnitaConApici(const std::string& nome, bool soloImperiali) {
    static const char* const lunghezze[] = {"Yrd", "ft", "inch", "m", "cm", "mm"};
    // Relies on the three imperial lengths coming first in the table.
    const size_t considerate = soloImperiali ? 3 : std::size(lunghezze);
    std::string r;
    size_t a = 0;
    while (a <= nome.size()) {
        size_t b = nome.find('/', a);
        if (b == std::string::npos) b = nome.size();
        std::string parte = nome.substr(a, b - a);
        if (parte.size() > 1 && (parte.back() == 'q' || parte.back() == 'c')) {
            const std::string base = parte.substr(0, parte.size() - 1);
            for (size_t i = 0; i < considerate; ++i)
                if (base == lunghezze[i]) {
                    parte = base + (parte.back() == 'q' ? "\u00B2" : "\u00B3");
                    break;
                }
        }
        r += parte;
        if (b < nome.size()) r += '/';
        // Moves past the slash; after the last part this exceeds the size and ends the loop.
        a = b + 1;
    }
    return r;
}

std::string NomeUnita(TipoUnita k, int lingua) {
    // The squares and cubes of the imperial lengths as superscripts in
    // Italian too ("lb/ft²", "ft³"), as the report writes them: one
    // spelling in the windows, the drawings and the pages.
    return UnitaConApici(NomeItaliano(k), lingua != 1);
}

// Reads Lingua at the call, so a change of language shows in the next name requested.
std::string NomeUnita(TipoUnita k) { return NomeUnita(k, Lingua); }

std::string TestoLarghezzaUnitaria(int lingua) {
    const std::string l1 = NomeUnita(LUNG1, lingua);
    return lingua == 1 ? "per " + l1 + " of width" : "per " + l1 + " di larghezza";
}

std::string EtichettaUnita(TipoUnita k) {
    std::string nome = NomeUnita(k);
    // A kind without a unit, such as UDIM, gives an empty label instead of a pair of empty
    // brackets.
    if (nome.empty()) return nome;
    return "[" + nome + "]";
}
