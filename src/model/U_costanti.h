// Constants of the computation that several layers share, each defined here
// once: the numbers of the analysis methods, the unit weight of water and
// the acceleration of gravity of the seismic action.
#pragma once

// Method indices: the order of the method tables, of a result record's ten
// rows and of the files. The slice weighing of the model keys on them too:
// never renumber.
enum : int {
    METODO_FELLENIUS = 0,
    METODO_BISHOP = 1,
    METODO_JANBU = 2,
    METODO_JANBU_COMPLETO = 3,
    METODO_BELL = 4,
    METODO_MORGENSTERN = 5,
    METODO_SPENCER = 6,
    METODO_SARMA = 7,
    METODO_MAKSIMOVIC = 8,
    METODO_GLE = 9,
};

// Unit weight of water, kg/m³.
inline constexpr double PESO_ACQUA = 1000.0;

// The acceleration of gravity (m/s²) that a design code's ag is divided by
// to give ag/g.
inline constexpr double GRAVITA = 9.81;
