// Plain allocators of int and double arrays (blocks of the malloc family,
// released with LiberaPuntatore and LiberaMatrice of Ze_utility.h).
#pragma once

// n int32 (null for n <= 0): a copy of the source when given; else the value
// in every item when it is not 0; else 0, 1, ..., n - 1, unless mode is -1
// (then zeros).
int* AllocaVettoreInt(int n, int valore = 0, const int* sorgente = nullptr, int modo = 0);
// n doubles (null for n <= 0), zero-filled: a copy of the source when given,
// else the value in every item when it is not 0.
double* AllocaVettoreDouble(int n, double valore = 0.0, const double* sorgente = nullptr);
// n row pointers, each to a zero-filled row of m doubles (null rows for
// m <= 0); null for n <= 0.
double** AllocaMatriceDouble(int n, int m);
