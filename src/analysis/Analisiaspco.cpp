#include "Analisiaspco.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_cartelle.h"
#include "Pl_messaggi.h"
#include "U_accelerogrammavorn.h"
#include "Ze_lingua.h"
#include "Graf_tchart.h"

cAccSpettComp AccSpettComp;

namespace {

// A project that comes finds the generator as the program starts: its
// spectrum, settings and accelerograms were of the seismic action of the
// project before (they would be shown, and saved into the new project's
// folder).
void AzzeraGeneratore(ContornoProgetto parte) {
    if (parte == ContornoProgetto::Tutto) AccSpettComp = cAccSpettComp();
}
const ParteContornoProgetto ParteGeneratore(AzzeraGeneratore);

constexpr double G = 9.81;
constexpr double DUE_PI = 6.283185307179586;
constexpr TColor BLU = 0xFF0000;
constexpr TColor ROSSO = 255;
constexpr TColor ACQUA = 0xFFFF00;

// Samples allowed in one generated accelerogram (the dialog allows 100 s at
// 0.001 s; the bound keeps an absurd entry from exhausting the memory).
constexpr int64_t MASSIMO_CAMPIONI = 2000001;
constexpr int64_t MASSIMO_CAMPIONI_TOTALI = 20000000;  // over all the accelerograms

// The correction of the spectrum: exponent of the ratio, aim above the
// target, and the shortest period corrected, in samples.
constexpr double ESPONENTE = 1.5;
constexpr double MARGINE = 1.10;
constexpr double PERIODI_CAMPIONE = 4.0;

// Rounding to the nearest integer, halves upward.
long long Arrotonda(double v) { return static_cast<long long>(std::floor(v + 0.5)); }

// The seeded generator of the random phases: SplitMix64 (Steele, Lea and
// Flood, "Fast splittable pseudorandom number generators", OOPSLA 2014).
// Its output is fixed by the seed alone, on every platform and library.
class Generatore {
public:
    explicit Generatore(uint64_t seme) : s_(seme) {}
    // Uniform in [0, 1).
    double Uniforme() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }

private:
    uint64_t s_;
};

// In-place iterative radix-2 FFT of n = 2^k complex values; segno +1 for the
// inverse direction (no 1/n factor).
void Fft(std::vector<std::complex<double>>& a, int segno) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double ang = segno * DUE_PI / static_cast<double>(len);
        const std::complex<double> wl(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0, 0.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

// The exact response of a damped oscillator to a ground acceleration that
// varies linearly between samples (Nigam and Jennings 1969): the state
// (u, v) at the next sample is A (u, v) + B (a_i, a_i+1).
struct Oscillatore {
    double a11, a12, a21, a22, b11, b12, b21, b22;

    Oscillatore(double w, double z, double dt) {
        const double r = std::sqrt(1.0 - z * z);
        const double wd = w * r;
        const double e = std::exp(-z * w * dt);
        const double s = std::sin(wd * dt), c = std::cos(wd * dt);
        const double w2 = w * w, w3 = w2 * w;
        a11 = e * (z / r * s + c);
        a12 = e * s / wd;
        a21 = -w / r * e * s;
        a22 = e * (c - z / r * s);
        const double p = (2.0 * z * z - 1.0) / (w2 * dt), q = 2.0 * z / (w3 * dt);
        b11 = e * ((p + z / w) * s / wd + (q + 1.0 / w2) * c) - q;
        b12 = -e * (p * s / wd + q * c) - 1.0 / w2 + q;
        b21 = e * ((p + z / w) * (c - z / r * s) - (q + 1.0 / w2) * (wd * s + z * w * c)) + 1.0 / (w2 * dt);
        b22 = -e * (p * (c - z / r * s) - q * (wd * s + z * w * c)) - 1.0 / (w2 * dt);
    }

    // The largest relative displacement under the n samples of a.
    double SpostamentoMassimo(const double* a, size_t n) const {
        double u = 0.0, v = 0.0, m = 0.0;
        for (size_t i = 0; i + 1 < n; ++i) {
            const double un = a11 * u + a12 * v + b11 * a[i] + b12 * a[i + 1];
            const double vn = a21 * u + a22 * v + b21 * a[i] + b22 * a[i + 1];
            u = un;
            v = vn;
            m = std::max(m, std::fabs(u));
        }
        return m;
    }
};

// The largest second coordinate of n points (0 for none).
double MassimoY(const PuntoR* p, size_t n) {
    double m = 0.0;
    for (size_t i = 0; i < n; ++i) m = std::max(m, p[i].y);
    return m;
}

// Fixed left axis from 0 to the value m rounded up to tenths (m > 0.5) or
// hundredths.
void AsseVerticale(double m) {
    const double k = m > 0.5 ? 10.0 : 100.0;
    GrafTchart.ImpostaAsse(ASSE_SINISTRO, false, 0.0, std::ceil(m * k) / k, 1.0 / k);
}

// Writes the lines of a text file, CRLF ends; 1 when every byte was written
// and the file closed cleanly.
template <typename F>
int ScriviTesto(const std::string& nome, F&& righe) {
    // Made new with its folder's group and rights.
    std::error_code ec;
    std::FILE* f = ApriFileDaScrivere(nome, ec);
    if (!f) return 0;
    bool ok = righe([&](const std::string& r) {
        const std::string riga = r + "\r\n";
        return std::fwrite(riga.data(), 1, riga.size(), f) == riga.size();
    });
    if (std::fclose(f) != 0) ok = false;
    return ok ? 1 : 0;
}

std::string Riga4(double a, double b) {
    char r[160];
    std::snprintf(r, sizeof r, "%.4f %.4f %.4f %.4f", a, b, 0.0, 0.0);
    return r;
}

void Avvisa(const std::string& testo) { MostraMessaggioPiattaforma(testo, std::string(), MB_OK | MB_ICONWARNING); }

}  // namespace

cAccSpettComp::cAccSpettComp() {
    Azzera();
    ImpostaGenerazione();
    NumeroCampioni = 0;
    NumeroPeriodiCalcolati = 0;
    IndiceAccelerogramma = 0;
}

void cAccSpettComp::Azzera() {
    Grandezza = Vista = TipoSpettro = 0;
    Smorzamento = 0.05;
    FattoreStruttura = 1.5;
    FattoreAmplificazione = 1.0;
    NumeroPunti = 20;
    NumeroPuntiSpettro = 0;
    SpettroSa.clear();
    SpettroSv.clear();
    SpettroSd.clear();
}

void cAccSpettComp::ImpostaGenerazione() {
    TS = 0.02;
    TL = 4.0;
    TSNascosto = 0.02;
    TLNascosto = 4.0;
    IPOW = 2;
    TRISE = 2.0;
    TLVL = 10.0;
    DUR = 20.0;
    DELT = 0.01;
    AGMX = 0.0;
    IIX = 1235;
    NCYCLE = 1;
    NPA = 1;
    NumeroPeriodi = 300;
    AMOR = 0.0;
    NumeroCampioniGrafico = NumeroCampioni = NumeroPeriodiCalcolati = 0;
    Accelerogrammi.clear();
    Differenze.clear();
    for (int g = 0; g < 3; ++g) {
        SpettriObiettivo[g].clear();
        SpettriCalcolati[g].clear();
    }
}

void cAccSpettComp::CopiaParametriSismici(const RecordCoefficientiSismici& c) {
    ag = c.AgSLV;
    ST = c.AmplificazioneTopografica;
    SS = c.AmplificazioneStratigraficaSLV;
    F0 = c.F0SLV;
    TC = c.TcSLV * c.RiservatoB;
}

std::string cAccSpettComp::ParametriMancanti() const {
    std::string mancano;
    auto aggiungi = [&](bool manca, const char* nome) {
        if (!manca) return;
        if (!mancano.empty()) mancano += ", ";
        mancano += nome;
    };
    aggiungi(!(ag > 0.0), "ag");
    aggiungi(!(F0 > 0.0), "F0");
    aggiungi(!(TC > 0.0), "Tc*");
    if (mancano.empty()) return mancano;
    return std::string(Testo("Parametri sismici SLV mancanti: ", "Missing SLV seismic parameters: ")) + mancano +
           Testo(".\nInserirli nelle opzioni sismiche o importarli dal menu ANALISI -> Importa Parametri Sismici.",
                 ".\nEnter them in the seismic options or import them from the menu ANALYSIS -> Import Seismic "
                 "Parameters.");
}

void cAccSpettComp::CalcolaParametriSpettro() {
    switch (TipoSpettro) {
        case SPETTRO_ELASTICO_ORIZZONTALE:
        case SPETTRO_SLU_ORIZZONTALE:
        case SPETTRO_SLD_ORIZZONTALE:
            TB = TC / 3.0;
            TD = 4.0 * ag / G + 1.6;
            break;
        case SPETTRO_ELASTICO_VERTICALE:
        case SPETTRO_SLU_VERTICALE:
        case SPETTRO_SLD_VERTICALE:
            TB = 0.05;
            TC = 0.15;
            TD = 1.0;
            SS = 1.0;
            break;
        default:
            break;
    }
    S = ST * SS;
    agmax = ag * SS * FattoreAmplificazione;
    TA = 0.0;
    Tmax = 4.0;
}

double cAccSpettComp::Eta() const {
    if (TipoSpettro == SPETTRO_SLU_ORIZZONTALE || TipoSpettro == SPETTRO_SLU_VERTICALE)
        return FattoreStruttura > 0.0 ? 1.0 / FattoreStruttura : 1.0;
    return std::max(std::sqrt(10.0 / (5.0 + 100.0 * Smorzamento)), 0.55);
}

namespace {

// The ordinate of the spectrum of the record at any period >= 0: the branch
// beyond TD goes on past Tmax.
double Ordinata(const cAccSpettComp& s, double T) {
    const double eta = s.Eta();
    const bool verticale = s.TipoSpettro == SPETTRO_ELASTICO_VERTICALE || s.TipoSpettro == SPETTRO_SLU_VERTICALE ||
                           s.TipoSpettro == SPETTRO_SLD_VERTICALE;
    const double F = verticale ? 1.35 * s.F0 * std::sqrt(std::max(s.ag, 0.0) / G) : s.F0;
    const double piano = s.ag * s.S * eta * F;
    double v;
    if (T < s.TB) {
        // ag S eta F (T/TB + (1 - T/TB) / (eta F)), without the division by
        // eta F that a zero F0 would make undefined.
        v = s.ag * s.S * (eta * F * T / s.TB + (1.0 - T / s.TB));
    } else if (T < s.TC) {
        v = piano;
    } else if (T < s.TD) {
        // T = 0 can reach this branch only with TB = TC = 0: the limit of
        // the first branch, ag S, is its value there.
        v = T > 0.0 ? piano * s.TC / T : s.ag * s.S;
    } else {
        v = T > 0.0 ? piano * s.TC * s.TD / (T * T) : s.ag * s.S;
    }
    return s.FattoreAmplificazione * v;
}

}  // namespace

double cAccSpettComp::OrdinataSpettro(double T) const {
    if (T < TA || T > Tmax) {
        ShowMessage(Testo("Periodo fuori range!", "Period out of range!"));
        T = std::clamp(T, TA, Tmax);
    }
    return Ordinata(*this, T);
}

void cAccSpettComp::CalcolaSpettri() {
    // The dialog keeps the steps between 1 and 100; any count stays bounded.
    const int passi = std::clamp(NumeroPunti, 1, 100000);
    const double passo = (Tmax - TA) / passi;
    std::vector<double> T;
    T.reserve(1000);
    if (passo > 0.0)
        for (double t = TA; t <= Tmax; t += passo) T.push_back(t);
    else
        T.push_back(TA);
    // The corner periods, between the grid periods they fall in (compared to
    // the hundredth of a second).
    const double angoli[5] = {(TA + TB) / 2.0, (TB + TC) / 2.0, TB, TC, TD};
    for (size_t i = 0; i + 1 < T.size(); ++i)
        for (double P : angoli) {
            const long long p = Arrotonda(100.0 * P);
            if (Arrotonda(100.0 * T[i]) < p && p < Arrotonda(100.0 * T[i + 1]))
                T.insert(T.begin() + static_cast<std::ptrdiff_t>(i) + 1, P);
        }
    if (Arrotonda(100.0 * T.back()) < Arrotonda(100.0 * Tmax)) T.push_back(Tmax);

    NumeroPuntiSpettro = static_cast<int32_t>(T.size());
    SpettroSa.assign(T.size(), PuntoR());
    SpettroSv.assign(T.size(), PuntoR());
    SpettroSd.assign(T.size(), PuntoR());
    for (size_t i = 0; i < T.size(); ++i) {
        const double t = T[i], sa = OrdinataSpettro(t);
        SpettroSa[i] = PuntoR(t, sa);
        SpettroSv[i] = PuntoR(t, sa * t / DUE_PI);
        SpettroSd[i] = PuntoR(t, sa * (t / DUE_PI) * (t / DUE_PI));
    }
}

// ---------------------------------------------------------------------------
// Generation

double SpostamentoMassimoOscillatore(const double* a, int n, double dt, double periodo, double smorzamento) {
    if (!a || n < 2 || !(dt > 0.0) || !(periodo > 0.0) || !(smorzamento >= 0.0) || !(smorzamento < 1.0)) return 0.0;
    return Oscillatore(DUE_PI / periodo, smorzamento, dt).SpostamentoMassimo(a, static_cast<size_t>(n));
}

int cAccSpettComp::Genera() {
    const double dt = DELT, durata = DUR;
    const int np = NumeroPeriodi > 1 && NumeroPeriodi <= 100000 ? NumeroPeriodi : 300;
    const int npa = NPA;
    const double z = AMOR;
    std::string errore;
    if (!(dt > 0.0) || !(durata > dt))
        errore = Testo("Durata totale e intervallo di discretizzazione non validi.",
                       "Invalid total duration or discretization interval.");
    else if (!(TS > 0.0) || !(TL > TS))
        errore = Testo("Il periodo massimo deve superare il periodo minimo, maggiore di zero.",
                       "The maximum period must exceed the minimum period, which must be above zero.");
    else if (!(z > 0.0) || !(z < 1.0))
        errore = Testo("Il coefficiente di smorzamento deve essere compreso tra 0 e 1.",
                       "The damping coefficient must lie between 0 and 1.");
    else if (npa < 1)
        errore = Testo("Il numero di sismi da generare deve essere almeno 1.",
                       "The number of earthquakes to generate must be at least 1.");
    else if (!(AGMX > 0.0) || !(Ordinata(*this, TS) > 0.0))
        errore = ParametriMancanti().empty()
                     ? Testo("Lo spettro di progetto e' nullo: nessun accelerogramma generato.",
                             "The design spectrum is zero: no accelerogram generated.")
                     : ParametriMancanti();
    const double campioni = std::floor(durata / dt + 0.5) + 1.0;
    if (errore.empty() && (campioni > static_cast<double>(MASSIMO_CAMPIONI) ||
                           campioni * npa > static_cast<double>(MASSIMO_CAMPIONI_TOTALI)))
        errore = Testo("Troppi campioni: aumentare l'intervallo di discretizzazione o ridurre la durata.",
                       "Too many samples: increase the discretization interval or shorten the duration.");
    if (!errore.empty()) {
        Avvisa(errore);
        return 0;
    }

    // Working storage, sized from the settings and allocated once.
    const size_t n = static_cast<size_t>(campioni);
    const size_t nk = static_cast<size_t>(np);
    size_t m = 1;
    while (m < 2 * n) m <<= 1;
    std::vector<double> T(nk), w(nk), obiettivo(nk), valori(nk), sd(nk), inviluppo(n), a(n);
    std::vector<Oscillatore> oscillatori;
    oscillatori.reserve(nk);
    std::vector<std::complex<double>> spettro(m), coefficienti(m / 2);

    // Periods equally spaced in logarithm between TS and TL.
    const double rapporto = std::log(TL / TS) / (np - 1);
    for (size_t k = 0; k < nk; ++k) {
        T[k] = k == nk - 1 ? TL : TS * std::exp(rapporto * static_cast<double>(k));
        w[k] = DUE_PI / T[k];
        obiettivo[k] = Ordinata(*this, T[k]);
        oscillatori.emplace_back(w[k], z, dt);
    }
    // The trapezoidal intensity envelope: linear rise to TRISE, level for
    // TLVL, linear decay to zero at DUR.
    const double fineLivello = std::max(TRISE, 0.0) + std::max(TLVL, 0.0);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * dt;
        double f = 1.0;
        if (t < TRISE && TRISE > 0.0)
            f = t / TRISE;
        else if (t > fineLivello)
            f = durata > fineLivello ? std::max(0.0, (durata - t) / (durata - fineLivello)) : 0.0;
        inviluppo[i] = f;
    }

    // The frequencies of the synthesis are the bins of an FFT of m samples.
    // A value given at the periods (in valori) at the frequency wj: linear in
    // log(w) between them; outside them the value at the nearer end times
    // (w / wend)^4 toward the lower and (wend / w)^4 toward the higher
    // frequencies, or that value unchanged with piatto.
    const double dw = DUE_PI / (static_cast<double>(m) * dt);
    auto interpola = [&](double wj, bool piatto) {
        const double wmin = w[nk - 1], wmax = w[0];
        if (wj <= wmin) return valori[nk - 1] * (piatto ? 1.0 : std::pow(wj / wmin, 4.0));
        if (wj >= wmax) return valori[0] * (piatto ? 1.0 : std::pow(wmax / wj, 4.0));
        const double x = std::log(wj / wmax) / -rapporto;  // position from period 0
        const size_t k = std::min(static_cast<size_t>(x), nk - 2);
        const double f = x - static_cast<double>(k);
        return valori[k] * (1.0 - f) + valori[k + 1] * f;
    };
    auto spettroRisposta = [&]() {
        for (size_t k = 0; k < nk; ++k) sd[k] = oscillatori[k].SpostamentoMassimo(a.data(), n);
    };
    // The peak brought to AGMX: scaled, or with taglia the few samples above
    // it clipped (a motion whose peak falls short is scaled up). Answers the
    // scale applied.
    auto picco = [&](bool taglia) {
        double p = 0.0;
        for (size_t i = 0; i < n; ++i) p = std::max(p, std::fabs(a[i]));
        if (!(p > 0.0)) return 1.0;
        if (taglia && p > AGMX) {
            for (double& v : a) v = std::clamp(v, -AGMX, AGMX);
            return 1.0;
        }
        const double scala = AGMX / p;
        for (double& v : a) v *= scala;
        return scala;
    };

    Generatore casuale(static_cast<uint64_t>(static_cast<uint32_t>(IIX)) * 2654435761ull + 1ull);
    Accelerogrammi.assign(static_cast<size_t>(npa), TabellaSpettro());
    Differenze.assign(static_cast<size_t>(npa), TabellaSpettro());
    for (int g = 0; g < 3; ++g) {
        SpettriObiettivo[g].assign(static_cast<size_t>(npa), TabellaSpettro());
        SpettriCalcolati[g].assign(static_cast<size_t>(npa), TabellaSpettro());
    }

    // The motion from the coefficients of the stationary process: inverse
    // FFT, times the envelope.
    auto sintesi = [&]() {
        std::fill(spettro.begin(), spettro.end(), std::complex<double>());
        for (size_t j = 1; j < m / 2; ++j) spettro[j] = coefficienti[j];
        Fft(spettro, +1);
        for (size_t i = 0; i < n; ++i) a[i] = inviluppo[i] * spettro[i].real();
    };

    MostraAvanzamento(npa, 0);
    for (int p = 0; p < npa; ++p) {
        // The stationary process: sinusoids at the FFT frequencies with
        // random phases and amplitudes sqrt(2 G dw), the one-sided power
        // spectral density G from the target by the white-noise relation
        // Sa = r sigma, sigma^2 = pi w G / (4 z) (Vanmarcke 1976) with a
        // peak factor r = 2.5; the envelope shapes it and the peak scaling
        // fixes the level.
        for (size_t k = 0; k < nk; ++k)
            valori[k] = 4.0 * z * obiettivo[k] * obiettivo[k] / (0.5 * DUE_PI * w[k] * 6.25);
        for (size_t j = 1; j < m / 2; ++j) {
            const double fase = DUE_PI * casuale.Uniforme();
            coefficienti[j] = std::polar(std::sqrt(2.0 * interpola(dw * static_cast<double>(j), false) * dw), fase);
        }
        sintesi();
        const double scala = picco(false);
        for (std::complex<double>& c : coefficienti) c *= scala;
        spettroRisposta();
        for (int ciclo = 0; ciclo < NCYCLE; ++ciclo) {
            // The amplitudes of the sinusoids times the ratio of the target
            // to the computed spectrum, raised to 1.5 to speed the
            // convergence and aimed 10 % above the target so that the
            // scatter of the response peaks stays inside the acceptance
            // band. Periods shorter than four samples, which the sampled
            // motion cannot follow, are left as they are. The peak is then
            // brought to AGMX by clipping the few samples above it, which
            // leaves the spectrum almost as it is.
            for (size_t k = 0; k < nk; ++k) {
                const double calcolato = w[k] * w[k] * sd[k];
                valori[k] = calcolato > 0.0 && T[k] >= PERIODI_CAMPIONE * dt
                                ? std::pow(MARGINE * obiettivo[k] / calcolato, ESPONENTE)
                                : 1.0;
            }
            for (size_t j = 1; j < m / 2; ++j) coefficienti[j] *= interpola(dw * static_cast<double>(j), true);
            sintesi();
            picco(true);
            spettroRisposta();
        }

        TabellaSpettro& acc = Accelerogrammi[static_cast<size_t>(p)];
        acc.resize(n);
        for (size_t i = 0; i < n; ++i) acc[i] = PuntoR(static_cast<double>(i) * dt, a[i]);
        TabellaSpettro* ob[3];
        TabellaSpettro* ca[3];
        for (int g = 0; g < 3; ++g) {
            ob[g] = &SpettriObiettivo[g][static_cast<size_t>(p)];
            ca[g] = &SpettriCalcolati[g][static_cast<size_t>(p)];
            ob[g]->resize(static_cast<size_t>(np));
            ca[g]->resize(static_cast<size_t>(np));
        }
        TabellaSpettro& diff = Differenze[static_cast<size_t>(p)];
        diff.resize(static_cast<size_t>(np));
        for (int k = 0; k < np; ++k) {
            const double sa = obiettivo[k], sac = w[k] * w[k] * sd[k];
            (*ob[0])[k] = PuntoR(T[k], sa);
            (*ob[1])[k] = PuntoR(T[k], sa / w[k]);
            (*ob[2])[k] = PuntoR(T[k], sa / (w[k] * w[k]));
            (*ca[0])[k] = PuntoR(T[k], sac);
            (*ca[1])[k] = PuntoR(T[k], w[k] * sd[k]);
            (*ca[2])[k] = PuntoR(T[k], sd[k]);
            diff[k] = PuntoR(T[k], sa > 0.0 ? 100.0 * (sac - sa) / sa : 0.0);
        }
        AggiornaAvanzamento(p, npa, Lingua);
        if (!ProseguiLavoro()) {
            // A stopped generation leaves no results.
            NascondiAvanzamento();
            Accelerogrammi.clear();
            Differenze.clear();
            for (int g = 0; g < 3; ++g) {
                SpettriObiettivo[g].clear();
                SpettriCalcolati[g].clear();
            }
            NumeroCampioni = NumeroCampioniGrafico = NumeroPeriodiCalcolati = 0;
            return 0;
        }
    }
    NascondiAvanzamento();
    NumeroPeriodi = NumeroPeriodiCalcolati = np;
    NumeroCampioni = NumeroCampioniGrafico = static_cast<int32_t>(n);
    if (IndiceAccelerogramma >= npa || IndiceAccelerogramma < 0) IndiceAccelerogramma = 0;
    return 1;
}

int cAccSpettComp::AggiungiAccelerogrammi(int32_t& numero, Accelerogramma*& array) const {
    const size_t nuovi = Accelerogrammi.size();
    if (nuovi == 0) return 1;
    const size_t vecchi = static_cast<size_t>(std::max(numero, 0));
    auto* blocco = static_cast<Accelerogramma*>(std::calloc(vecchi + nuovi, sizeof(Accelerogramma)));
    if (!blocco) return 0;
    for (size_t k = 0; k < nuovi; ++k) {
        const TabellaSpettro& acc = Accelerogrammi[k];
        if (!RiempiAccelerogramma(blocco[vecchi + k], Testo("Accelerogramma ", "Accelerogram ") + std::to_string(k + 1),
                                  static_cast<int>(acc.size()), acc.data())) {
            for (size_t j = 0; j < k; ++j) AzzeraAccelerogramma(blocco[vecchi + j]);
            std::free(blocco);
            return 0;
        }
    }
    // The records are moved byte for byte: they own their sample arrays.
    if (vecchi > 0 && array) std::memcpy(static_cast<void*>(blocco), array, vecchi * sizeof(Accelerogramma));
    std::free(array);
    array = blocco;
    numero = static_cast<int32_t>(vecchi + nuovi);
    return 1;
}

// ---------------------------------------------------------------------------
// Charts

void cAccSpettComp::DisegnaSpettro(TGrafico* grafico) {
    static const char* const titoli[6][2] = {
        {"Spettro Elastico Orizzontale", "Spectrum Elastic horizontal"},
        {"Spettro Elastico Verticale", "Spectrum Elastic vertical"},
        {"Spettro di Progetto (SLU) Orizzontale", "Design spectrum (SLU) horizontal"},
        {"Spettro di Progetto (SLU) Verticale", "Design spectrum (SLU) vertical"},
        {"Spettro di Progetto (SLD) Orizzontale", "Design spectrum (SLD) horizontal"},
        {"Spettro di Progetto (SLD) Verticale", "Design spectrum (SLD) vertical"},
    };
    const TabellaSpettro* tabella = Grandezza == 1 ? &SpettroSv : Grandezza == 2 ? &SpettroSd : &SpettroSa;
    const char* titoloY = Grandezza == 1 ? "vmax" : Grandezza == 2 ? "dmax" : "amax";
    if (NumeroPuntiSpettro <= 0 || tabella->empty() || !grafico) return;
    const int tipo = std::clamp(TipoSpettro, 0, 5);
    GrafTchart.CaricaSerie(grafico, 0, static_cast<int>(tabella->size()), tabella->data(), BLU);
    GrafTchart.ImpostaTitoli(Testo(titoli[tipo][0], titoli[tipo][1]), "T [sec]", titoloY, "X= ", "Y= ",
                             RGB(220, 220, 220));
    GrafTchart.ImpostaAsse(ASSE_BASSO, false, 0.0, Tmax, Tmax / 8.0);
    AsseVerticale(MassimoY(tabella->data(), tabella->size()));
}

void cAccSpettComp::DisegnaRisultato(TGrafico* grafico) {
    switch (Vista) {
        case 0: DisegnaAccelerogrammaGenerato(grafico); break;
        case 1: DisegnaConfrontoSa(grafico); break;
        case 2: DisegnaConfrontoSv(grafico); break;
        case 3: DisegnaConfrontoSd(grafico); break;
        default: break;
    }
}

void cAccSpettComp::DisegnaAccelerogrammaGenerato(TGrafico* grafico) {
    if (!grafico) return;
    GrafTchart.Grafico = grafico;
    GrafTchart.ImpostaTitoli(Testo("Accelerogramma Spettro compatibile", "Accelerogram spectrum compatible"),
                             "t [sec]", "a(t) [m/sec^2]", "t    = ", "a(t) = ", RGB(220, 220, 220));
    const size_t i = static_cast<size_t>(IndiceAccelerogramma);
    if (NumeroCampioniGrafico <= 0 || i >= Accelerogrammi.size()) return;
    const TabellaSpettro& acc = Accelerogrammi[i];
    const int n = std::min(NumeroCampioniGrafico, static_cast<int32_t>(acc.size()));
    GrafTchart.SvuotaSerie(grafico);
    GrafTchart.CaricaSerie(grafico, 0, n, acc.data(), BLU);
    // The defaults of the load replace the titles: set them again.
    GrafTchart.ImpostaTitoli(Testo("Accelerogramma Spettro compatibile", "Accelerogram spectrum compatible"),
                             "t [sec]", "a(t) [m/sec^2]", "t    = ", "a(t) = ", RGB(220, 220, 220));
    GrafTchart.ImpostaAsse(ASSE_BASSO, false, 0.0, DUR, 1.0);
    double mx = 0.0;
    for (int k = 0; k < n; ++k) mx = std::max(mx, std::fabs(acc[static_cast<size_t>(k)].y));
    const double k = mx > 0.5 ? 10.0 : 100.0;
    const double g = std::ceil(k * mx) / k;
    GrafTchart.ImpostaAsse(ASSE_SINISTRO, false, -g, g, 1.0 / k);
}

void cAccSpettComp::DisegnaConfrontoSa(TGrafico* grafico) { DisegnaConfronto(grafico, 0); }
void cAccSpettComp::DisegnaConfrontoSv(TGrafico* grafico) { DisegnaConfronto(grafico, 1); }
void cAccSpettComp::DisegnaConfrontoSd(TGrafico* grafico) { DisegnaConfronto(grafico, 2); }

void cAccSpettComp::DisegnaConfronto(TGrafico* grafico, int grandezza) {
    static const char* const titoliY[3] = {"Sa/g", "Sv/g", "Sd/g"};
    static const char* const prefissiX[3] = {"T = ", "T    = ", "T    = "};
    static const char* const prefissiY[3] = {"Sa(T) = ", "Sv(T) = ", "Sd(T) = "};
    const size_t i = static_cast<size_t>(IndiceAccelerogramma);
    if (!grafico || NumeroPeriodi <= 0 || i >= SpettriObiettivo[grandezza].size()) return;
    const TabellaSpettro& ob = SpettriObiettivo[grandezza][i];
    const TabellaSpettro& ca = SpettriCalcolati[grandezza][i];
    const int n = std::min({NumeroPeriodi, static_cast<int32_t>(ob.size()), static_cast<int32_t>(ca.size())});
    TabellaSpettro banda(ob.begin(), ob.begin() + n);
    for (PuntoR& p : banda) p.y *= 0.9;
    GrafTchart.SvuotaSerie(grafico);
    GrafTchart.CaricaSerie(grafico, 0, n, ob.data(), BLU);
    GrafTchart.CaricaSerie(grafico, 1, n, ca.data(), ROSSO);
    GrafTchart.CaricaSerie(grafico, 2, n, banda.data(), ACQUA);
    GrafTchart.ImpostaTitoli(Testo("Spettro di Progetto-Spettro Calcolato", "Design spectrum - spectrum calculated"),
                             "T [sec]", titoliY[grandezza], prefissiX[grandezza], prefissiY[grandezza],
                             RGB(200, 200, 200));
    GrafTchart.ImpostaAsse(ASSE_BASSO, false, 0.0, TL, TL / 10.0);
    AsseVerticale(MassimoY(ca.data(), static_cast<size_t>(n)));
}

// ---------------------------------------------------------------------------
// Text files

int cAccSpettComp::EsportaAccelerogramma(const std::string& nomeFile, int n, const PuntoR* campioni) {
    return ScriviTesto(nomeFile, [&](auto&& scrivi) {
        if (!scrivi("m") || !scrivi("POSITIVO")) return false;
        for (int i = 0; i < n; ++i)
            if (!scrivi(Riga4(campioni[i].x, campioni[i].y))) return false;
        return true;
    });
}

int cAccSpettComp::EsportaSpostamenti(const std::string& nomeFile, int n, const PuntoR* obiettivo,
                                      const PuntoR* sdCalcolato) {
    return ScriviTesto(nomeFile, [&](auto&& scrivi) {
        for (int i = 0; i < n; ++i)
            if (!scrivi(Riga4(obiettivo[i].x, sdCalcolato[i].y))) return false;
        return true;
    });
}

std::string cAccSpettComp::FileNumerato(const std::string& scelto, const std::string& cartellaPredefinita, int k) {
    const std::filesystem::path p(scelto);
    std::filesystem::path cartella = p.parent_path();
    if (cartella.empty()) cartella = std::filesystem::path(cartellaPredefinita);
    return (cartella / (p.stem().string() + std::to_string(k) + ".txt")).string();
}

int cAccSpettComp::SalvaRisultati(const std::string& scelto, const std::string& cartellaPredefinita,
                                  int cosa) const {
    int scritti = 0;
    std::string falliti;
    const size_t totale = cosa == 0 ? Accelerogrammi.size() : SpettriCalcolati[2].size();
    for (size_t k = 0; k < totale; ++k) {
        const std::string nome = FileNumerato(scelto, cartellaPredefinita, static_cast<int>(k) + 1);
        int ok;
        if (cosa == 0) {
            const TabellaSpettro& acc = Accelerogrammi[k];
            const int n = std::min(NumeroCampioni, static_cast<int32_t>(acc.size()));
            ok = EsportaAccelerogramma(nome, n, acc.data());
        } else {
            const TabellaSpettro& ob = SpettriObiettivo[0][k];
            const TabellaSpettro& sd = SpettriCalcolati[2][k];
            const int n = std::min({NumeroPeriodiCalcolati, static_cast<int32_t>(ob.size()),
                                    static_cast<int32_t>(sd.size())});
            ok = EsportaSpostamenti(nome, n, ob.data(), sd.data());
        }
        if (ok)
            ++scritti;
        else
            falliti += "\n" + nome;
    }
    if (!falliti.empty())
        Avvisa(std::string(Testo("Impossibile scrivere i file:", "Cannot write the files:")) + falliti);
    return scritti;
}
