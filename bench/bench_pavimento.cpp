// The floor of a surface's cost: a minimal straight-line computation of the
// same circle, written here from the textbook formulas, timed in the same
// process as the program's own slicing and solvers. The circle is the
// critical one of ACADS 1(a) (Donald & Giam 1989), 40 slices, one core.
//
// The floor: equal slices of one homogeneous soil between the circle's ends
// on the ground; each slice's area from its two sides and the ground
// vertices inside it (trapezoids), the base by its chord (sine and cosine
// from the chord, no angle). Bishop (1955): the factor of moment
// equilibrium about the centre, F = sum((c b + W tan(phi)) / m_a) / sum(W
// sin(a)), m_a = cos(a) + sin(a) tan(phi) / F, by Newton from the ordinary
// factor. Morgenstern & Price (1965) with f(x) = 1: the march of the
// inter-slice forces for (F, lambda) and Newton on the two residuals (the
// thrust at the crest and the moment about the centre), the Jacobian by
// forward differences.
//
// Run with --benchmark_repetitions=N --benchmark_enable_random_interleaving
// and compare medians: Programma* against Pavimento* of the same name (the
// Solo* pairs: the solve alone, on slices made once; ProgrammaAffettaCiclo
// the slicing as the analysis loop makes it, against PavimentoAffetta), and the searches' time
// per surface (ProgrammaRicercaACADS1a on the floor's section) against
// PavimentoBishop. Time the searches in a run of their own
// (--benchmark_filter='Ricerca|PavimentoBishop$'): the memory they take and
// give back slows the single-surface benchmarks that follow them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <new>

#include "../tests/analysis/test_metodi_problemi.h"
#include "Analisi.h"
#include "Pl_messaggi.h"
#include "U_generazione.h"
#include "U_strisce.h"
#include "Ze_metodi.h"

using namespace problemi;

namespace {

constexpr int STRISCE = 40;
constexpr double GAMMA = 20 * KN, COESIONE = 3 * KN;
const double TAN_PHI = std::tan(19.6 * 3.14159265358979323846 / 180.0);

// ---- the floor ----

constexpr double SUOLO[4][2] = {{20, 25}, {30, 25}, {50, 35}, {70, 35}};

double Suolo(double x) {
    for (int k = 1; k < 4; ++k)
        if (x <= SUOLO[k][0] || k == 3)
            return SUOLO[k - 1][1] +
                   (SUOLO[k][1] - SUOLO[k - 1][1]) * (x - SUOLO[k - 1][0]) / (SUOLO[k][0] - SUOLO[k - 1][0]);
    return SUOLO[3][1];
}

// Weight, centroid abscissa, width, base sine and cosine, base length, base
// midpoint.
struct Fetta {
    double W, xg, b, sen, cos, l;
    double xb, yb;
};

struct Pavimento {
    double xc, yc, R, x0, x1;
    Fetta f[STRISCE];

    double Base(double x) const { return yc - std::sqrt(R * R - (x - xc) * (x - xc)); }

    void Affetta() {
        const double b = (x1 - x0) / STRISCE;
        double xa = x0, ya = Base(xa), ta = Suolo(xa);
        for (int i = 0; i < STRISCE; ++i) {
            const double xb = i + 1 == STRISCE ? x1 : x0 + (i + 1) * b;
            const double yb = Base(xb), tb = Suolo(xb);
            // Area and first moment: the trapezoid under the ground (split
            // at a ground vertex inside the slice) less the one under the
            // chord of the base.
            double area = 0.0, momento = 0.0;
            auto trapezio = [&](double u0, double h0, double u1, double h1) {
                const double a = 0.5 * (h0 + h1) * (u1 - u0);
                area += a;
                momento += (u1 - u0) * (u0 * (2 * h0 + h1) + u1 * (h0 + 2 * h1)) / 6.0;
            };
            double u = xa, h = ta;
            for (int k = 1; k < 3; ++k)
                if (SUOLO[k][0] > xa && SUOLO[k][0] < xb) {
                    trapezio(u, h, SUOLO[k][0], SUOLO[k][1]);
                    u = SUOLO[k][0];
                    h = SUOLO[k][1];
                }
            trapezio(u, h, xb, tb);
            trapezio(xa, -ya, xb, -yb);
            const double dx = xb - xa, dy = yb - ya, l = std::sqrt(dx * dx + dy * dy);
            f[i] = {GAMMA * area, momento / area, dx, dy / l, dx / l, l, 0.5 * (xa + xb), 0.5 * (ya + yb)};
            xa = xb, ya = yb, ta = tb;
        }
    }

    double Bishop() const {
        double resiste = 0.0, spinge = 0.0;
        for (const Fetta& s : f) {
            resiste += COESIONE * s.l + s.W * s.cos * TAN_PHI;
            spinge += s.W * s.sen;
        }
        double F = resiste / spinge;
        for (int it = 0; it < 50; ++it) {
            double r = 0.0, dr = 0.0;
            for (const Fetta& s : f) {
                const double m = s.cos + s.sen * TAN_PHI / F;
                const double t = COESIONE * s.b + s.W * TAN_PHI;
                r += t / m;
                dr += t / (m * m) * s.sen * TAN_PHI / (F * F);  // d(t/m)/dF
            }
            const double g = F * spinge - r, dg = spinge - dr;
            const double passo = g / dg;
            F -= passo;
            if (std::fabs(passo) < 1e-9 * F) break;
        }
        return F;
    }

    // The thrust left at the crest and the moment about the centre, over
    // the weight, for F and lambda (X = lambda E).
    void Residui(double F, double lambda, double* rF, double* rM) const {
        double E = 0.0, X = 0.0, M = 0.0, peso = 0.0;
        for (int i = 0; i < STRISCE; ++i) {
            const Fetta& s = f[i];
            const double t = TAN_PHI / F, k = COESIONE * s.l / F;
            const double m = s.cos + t * s.sen, g = (t * s.cos - s.sen) / m;
            const double base = E + k * s.cos + g * (s.W - X - k * s.sen);
            const double lam = i + 1 < STRISCE ? lambda : 0.0;
            const double Ed = base / (1.0 - g * lam);
            const double Xd = lam * Ed;
            const double N = (s.W - X + Xd - k * s.sen) / m, S = k + N * t;
            // Moments about the centre: weight at the centroid, N and S at
            // the base midpoint.
            const double dx = s.xb - xc, dy = s.yb - yc;
            M += -(s.xg - xc) * s.W + N * (dx * s.cos + dy * s.sen) + S * (dx * s.sen - dy * s.cos);
            E = Ed, X = Xd;
            peso += s.W;
        }
        *rF = E / peso;
        *rM = M / (peso * R);
    }

    double MorgensternPrice(double* lambdaFinale) const {
        double F = Bishop(), l = 0.0;
        for (int it = 0; it < 30; ++it) {
            double r0, m0, r1, m1, r2, m2;
            Residui(F, l, &r0, &m0);
            if (std::fabs(r0) < 1e-10 && std::fabs(m0) < 1e-10) break;
            const double hF = 1e-7 * F, hl = 1e-7;
            Residui(F + hF, l, &r1, &m1);
            Residui(F, l + hl, &r2, &m2);
            const double a = (r1 - r0) / hF, b = (r2 - r0) / hl, c = (m1 - m0) / hF, d = (m2 - m0) / hl;
            const double det = a * d - b * c;
            F += (-r0 * d + b * m0) / det;
            l += (-a * m0 + c * r0) / det;
        }
        *lambdaFinale = l;
        return F;
    }
};

Pavimento Circolo() {
    Problema p;
    ACADS1a();
    const auto [a, b] = EstremiCerchio(CENTRO_ACADS1A, RAGGIO_ACADS1A);
    return Pavimento{CENTRO_ACADS1A.x, CENTRO_ACADS1A.y, RAGGIO_ACADS1A, a.x, b.x, {}};
}

void PavimentoAffetta(benchmark::State& state) {
    Pavimento p = Circolo();
    for (auto _ : state) {
        p.Affetta();
        benchmark::DoNotOptimize(p.f[STRISCE / 2].W);
    }
}

void PavimentoBishop(benchmark::State& state) {
    Pavimento p = Circolo();
    double F = 0.0;
    for (auto _ : state) {
        p.Affetta();
        benchmark::DoNotOptimize(F = p.Bishop());
    }
    state.counters["FS"] = F;
}

void PavimentoMP(benchmark::State& state) {
    Pavimento p = Circolo();
    double F = 0.0, l = 0.0;
    for (auto _ : state) {
        p.Affetta();
        benchmark::DoNotOptimize(F = p.MorgensternPrice(&l));
    }
    state.counters["FS"] = F;
    state.counters["lambda"] = l;
}

// The solves alone, on slices made once.
void PavimentoSoloBishop(benchmark::State& state) {
    Pavimento p = Circolo();
    p.Affetta();
    double F = 0.0;
    for (auto _ : state) benchmark::DoNotOptimize(F = p.Bishop());
    state.counters["FS"] = F;
}

void PavimentoSoloMP(benchmark::State& state) {
    Pavimento p = Circolo();
    p.Affetta();
    double F = 0.0, l = 0.0;
    for (auto _ : state) benchmark::DoNotOptimize(F = p.MorgensternPrice(&l));
    state.counters["FS"] = F;
}

// ---- the program ----

// The circle as the analysis loop holds it: one analysed surface, the run's
// slicing description prepared once.
struct Programma {
    Problema problema;
    explicit Programma(int metodo) {
        ACADS1a();
        LiberaSuperficiRisultato();
        SuperficiAnalizzate.Ridimensiona(1);
        AffettaCerchio(SuperficiAnalizzate[0], CENTRO_ACADS1A, RAGGIO_ACADS1A, STRISCE);
        OpzioniAnalisi.MetodoCorrente = metodo;
        OpzioniAnalisi.FormaFunzione = 0;
        PreparaStrisce();
    }
    ~Programma() {
        RilasciaStrisce();
        StrisceCorrenti = nullptr;
        NumeroStrisceCorrenti = 0;
        LiberaSuperficiRisultato();
    }
};

void ProgrammaAffetta(benchmark::State& state) {
    Programma p(METODO_BISHOP);
    for (auto _ : state) benchmark::DoNotOptimize(CreaStrisce(0));
    if (NumeroStrisceCorrenti <= 0) state.SkipWithError("surface not sliced");
    state.counters["strisce"] = NumeroStrisceCorrenti;
}

// The slicing as the analysis loop makes it: a worker's own workspace,
// the bases' sines and cosines without their inclinations (which only the
// displays read), the slices' results left for the methods to write.
void ProgrammaAffettaCiclo(benchmark::State& state) {
    Programma p(METODO_BISHOP);
    const DatiStrisce* d = DatiStrisceCorrenti();
    if (!d) {
        state.SkipWithError("no slicing description");
        return;
    }
    SpazioStrisce ws;
    ws.SenzaInclinazioni = true;
    ws.SoloFattore = true;
    CerchioCritico rec = SuperficiAnalizzate[0];
    for (auto _ : state) benchmark::DoNotOptimize(CreaStrisce(rec, ws, *d));
    if (ws.NumeroStrisce <= 0) state.SkipWithError("surface not sliced");
    state.counters["strisce"] = ws.NumeroStrisce;
}

void ProgrammaCalcola(benchmark::State& state, int metodo) {
    Programma p(metodo);
    for (auto _ : state) {
        CreaStrisce(0);
        CalcolaFS(0, metodo, 0, 0);
        benchmark::DoNotOptimize(SuperficiAnalizzate[0].fs[metodo][0]);
    }
    if (SuperficiAnalizzate[0].stato[metodo] != STATO_FS_CALCOLATO) state.SkipWithError("surface not computed");
    state.counters["FS"] = SuperficiAnalizzate[0].fs[metodo][0];
}

// The routine alone on the slices of the circle, made once.
void ProgrammaSoloCalcola(benchmark::State& state, int metodo) {
    Programma p(metodo);
    CreaStrisce(0);
    for (auto _ : state) {
        CalcolaFS(0, metodo, 0, 0);
        benchmark::DoNotOptimize(SuperficiAnalizzate[0].fs[metodo][0]);
    }
    if (SuperficiAnalizzate[0].stato[metodo] != STATO_FS_CALCOLATO) state.SkipWithError("surface not computed");
    state.counters["FS"] = SuperficiAnalizzate[0].fs[metodo][0];
}

void ProgrammaSoloBishop(benchmark::State& state) { ProgrammaSoloCalcola(state, METODO_BISHOP); }
void ProgrammaSoloMP(benchmark::State& state) { ProgrammaSoloCalcola(state, METODO_MORGENSTERN); }

void ProgrammaBishop(benchmark::State& state) { ProgrammaCalcola(state, METODO_BISHOP); }
void ProgrammaMP(benchmark::State& state) { ProgrammaCalcola(state, METODO_MORGENSTERN); }
void ProgrammaSpencer(benchmark::State& state) { ProgrammaCalcola(state, METODO_SPENCER); }

// A 100,000-candidate circular search (50 x 50 centres, 40 radii, Bishop)
// on one worker: the counter is the time per analysed surface, to set
// against the floor's Bishop with slicing. The project lives in a Progetto
// made before the options are set by imposta.
template <class Progetto>
void Ricerca(benchmark::State& state, void (*imposta)()) {
    // The settings the other benchmarks rely on are put back afterwards.
    const RecordOpzioniAnalisi analisi = OpzioniAnalisi;
    const auto calcolo = OpzioniCalcolo;
    const auto esclusione = CondizioniEsclusione;
    const auto sismici = CoefficientiSismici;
    const int falda = PresenzaFalda;
    const auto estensione = Estensione;
    {
        Progetto progetto;
        imposta();
        OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
        OpzioniCalcolo.TipoVerifica = 0;
        CoefficientiSismici.AgSuGSLV = CoefficientiSismici.AgSuGSLD = 0.0;
        const int precedenti = ThreadAnalisi;
        ThreadAnalisi = 1;
        const GestoreMessaggi precedente = ImpostaGestoreMessaggi([](const MessaggioPiattaforma&) { return IDYES; });
        double superfici = 0.0;
        double fasi[NUMERO_FASI_ANALISI] = {};
        for (auto _ : state) {
            AnalisiPendio corsa(1);
            corsa.AnalizzaSuperfici();
            superfici += IntestazioneRisultati.NumeroSuperfici;
            for (int f = 0; f < NUMERO_FASI_ANALISI; ++f) fasi[f] += corsa.TempiFasi[f];
        }
        state.counters["s/superficie"] =
            benchmark::Counter(superfici, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        // The phases' share of the time per surface: generation, the
        // evaluation loop (its commits apart) and the rest of the run.
        if (superfici > 0.0) {
            const double generazione = fasi[FASE_GENERAZIONE], ciclo = fasi[FASE_VALUTAZIONE];
            double resto = 0.0;
            for (int f = 0; f < NUMERO_FASI_ANALISI; ++f)
                if (f != FASE_GENERAZIONE && f != FASE_VALUTAZIONE && f != FASE_REGISTRAZIONE) resto += fasi[f];
            state.counters["generazione"] = generazione / superfici;
            state.counters["valutazione"] = (ciclo - fasi[FASE_REGISTRAZIONE]) / superfici;
            state.counters["registrazione"] = fasi[FASE_REGISTRAZIONE] / superfici;
            state.counters["resto"] = resto / superfici;
        }
        state.counters["FSmin"] = IntestazioneRisultati.FSMinimo;
        ImpostaGestoreMessaggi(precedente);
        ThreadAnalisi = precedenti;
        LiberaSuperficiRisultato();
    }
    ProfiloLavoro.Svuota();
    PresenzaFalda = falda;
    OpzioniAnalisi = analisi;
    OpzioniCalcolo = calcolo;
    CondizioniEsclusione = esclusione;
    CoefficientiSismici = sismici;
    Estensione = estensione;
}

// The search of the analysis benchmarks, on the shared test project (two
// strata, a water table, a load and an anchor, whose contribution is a
// second factor of every surface).
void ProgrammaRicerca(benchmark::State& state) {
    Ricerca<ProgettoEsempio>(state, [] {
        InizializzaOpzioniAnalisi(OpzioniAnalisi);
        InizializzaOpzioniCalcolo(OpzioniCalcolo);
        InizializzaCondizioniEsclusione(CondizioniEsclusione);
        ImpostaRicercaMaglia(PuntoR(30, 42), 0.6, 50, 18, 0.5, 40);
    });
}

// The same search on the floor's own section, ACADS 1(a) (one soil, dry, no
// loads or works), 40 slices, around its critical circle: the per-surface
// cost of the search where the physics is the floor's.
void ProgrammaRicercaACADS1a(benchmark::State& state) {
    Ricerca<Problema>(state, [] {
        // The extent of a new project, which the section lies in.
        Estensione.Origine = PuntoR(0, 0);
        Estensione.Estremo = PuntoR(100, 50);
        Estensione.Larghezza = 100;
        Estensione.Altezza = 50;
        ACADS1a();
        ContatoriLavoro.Normativa = 0;
        OpzioniAnalisi.IntensitaSismicaDM96 = 0.0;
        ImpostaRicercaMaglia(PuntoR(24, 47), 0.25, 50, 22, 0.25, 40);
        OpzioniAnalisi.StrisceANumero = 1;
        OpzioniAnalisi.NumeroStrisce = STRISCE;
    });
}

}  // namespace

BENCHMARK(PavimentoAffetta);
BENCHMARK(PavimentoBishop);
BENCHMARK(PavimentoMP);
BENCHMARK(ProgrammaAffetta);
BENCHMARK(ProgrammaAffettaCiclo);
BENCHMARK(ProgrammaBishop);
BENCHMARK(ProgrammaMP);
BENCHMARK(ProgrammaSpencer);
BENCHMARK(PavimentoSoloBishop);
BENCHMARK(PavimentoSoloMP);
BENCHMARK(ProgrammaSoloBishop);
BENCHMARK(ProgrammaSoloMP);
BENCHMARK(ProgrammaRicerca)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ProgrammaRicercaACADS1a)->Unit(benchmark::kMillisecond)->Iterations(1);
