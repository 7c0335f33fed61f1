// What the two files of the limit-equilibrium solvers share: the context
// of a surface that does not change with the factor, its preparation, and
// the steps one file's solvers take from the other's. The march of the
// methods with inter-slice forces and their solvers are in
// Ze_metodi_equilibrio.cpp; the methods with no shear inside the mass
// (FELLENIUS, BISHOP, JANBU) in Ze_metodi_semplificati.cpp. Only those two
// files include this header.
#pragma once
#include "U_statisuperficie.h"
#include "Ze_metodi.h"

namespace equilibrio {

inline constexpr double PI = 3.14159265358979323846;
// Bishop and Janbu reject a slice whose m-alpha falls below this.
inline constexpr double M_ALFA_MINIMO = 0.2;
// The rigorous methods refuse a state where m-alpha is not clearly positive.
inline constexpr double M_ALFA_RIGOROSI = 1e-2;
inline constexpr double FS_MINIMO = 1e-3;
// The top of the search: the results file holds a searched factor to it.
inline constexpr double FS_MASSIMO = FS_MASSIMO_RICERCA;
inline constexpr int MAX_ITERAZIONI = 100;
// Residuals below this (relative) are round-off whatever the tolerance.
inline constexpr double RESIDUO_MINIMO = 1e-11;

// What does not change with F and lambda, worked out once per surface.
struct Contesto {
    const SuperficieCalcolo* sup = nullptr;
    LavoroMetodi* w = nullptr;
    int n = 0;
    PuntoR O;
    double* bracciaS = nullptr;   // arm of the base shear about O
    double* bracciaN = nullptr;   // arm of the base normal force about O
    double* momentiCarichi = nullptr;  // moment of the loads about O
    double* momentiBase = nullptr;     // moment of the loads about the base midpoint
    double momentoEstremi = 0.0;  // moment of Ea, Eb, Xa, Xb, water thrusts, jumps
    double E0 = 0.0;              // E just right of boundary 0
    double En = 0.0;              // E just left of boundary n (the target of the march)
    const double* r = nullptr;    // r_j of X = lambda (q_j E_j + r_j), n + 1 (SARMA); null: none
    double pesoTotale = 1.0;      // force scale
    double scalaMomenti = 1.0;    // moment scale
    // The ordinary factor about O (FattoreFellenius, summed with the rest),
    // when PreparaContesto was asked for it: Bishop's start; 0 none.
    double ordinario = 0.0;
};

// The vertical load of slice i with the end shears (methods with X = 0
// inside the mass).
inline double CaricoVerticaleEstremi(const SuperficieCalcolo& sup, int i) {
    double v = sup.s[i].V;
    if (i == 0) v -= sup.Xa;
    if (i == sup.n - 1) v += sup.Xb;
    return v;
}

// The normal force N and the shear strength tau of the base of slice i by
// the ordinary method (no forces between the slices).
inline void BaseOrdinaria(const SuperficieCalcolo& sup, int i, double& N, double& tau) {
    const StrisciaCalcolo& s = sup.s[i];
    N = CaricoVerticaleEstremi(sup, i) * s.cosA - s.H * s.senA;
    const double Ne = N - s.U;
    tau = s.c * s.l + s.resistenzaInterventi + (Ne > 0.0 ? Ne * s.tanPhi : 0.0);
}

// The context of a surface (made in Ze_metodi_equilibrio.cpp).
// conMomentiBase: also the moments of the loads about each base midpoint
// (the line of thrust found from the slices' moments, JANBU COMPLETO).
// conOrdinario: also the ordinary factor (c.ordinario), in the same pass
// over the slices. The work area then holds no Bishop preparation.
void PreparaContesto(const SuperficieCalcolo& sup, LavoroMetodi& w, Contesto& c, bool conMomentiBase = true,
                     bool conOrdinario = false);

// The context of Bishop's solve where the work area holds the preparation
// of the solve before on the same slices and only the slices of
// w.strisceCambiate differ (the interventions): those are prepared again,
// the sums and the ends made anew over all the slices, in the same order,
// so that the context is the one PreparaContesto(sup, w, c, false) makes.
void AggiornaContesto(const SuperficieCalcolo& sup, LavoroMetodi& w, Contesto& c);

// El, Er, Xl, Xr from the march, yl, yr from the moment equilibrium of each
// slice about its base midpoint (the line of thrust). The inclinations of
// the two side forces that GLE reports are taken from these where the
// slices receive them (CalcolaFSStrisce).
void RisultatiInterforze(const Contesto& c, bool lineaSpinta);

// The factor of the methods with no shear inside the mass (in
// Ze_metodi_semplificati.cpp) iterated from F0, with N and T of the final
// factor left in the work area. 0 on success, else the status with esito's
// error set.
int FattoreTaglioNullo(const Contesto& c, bool momenti, double a, double F0, EsitoMetodo& e);

// Janbu's simplified factor (force equilibrium, X = 0 inside the mass),
// without the correction. Leaves N, T, E and X of the final factor.
int FattoreJanbu(const Contesto& c, double F0, EsitoMetodo& e);

}  // namespace equilibrio
