#include "Ze_defmat.h"

#include <cstdlib>
#include <cstring>

int* AllocaVettoreInt(int n, int valore, const int* sorgente, int modo) {
    if (n <= 0) return nullptr;
    auto* v = static_cast<int*>(std::calloc(static_cast<size_t>(n), sizeof(int)));
    if (!v) return nullptr;
    if (sorgente)
        std::memcpy(v, sorgente, sizeof(int) * static_cast<size_t>(n));
    else if (valore != 0)
        for (int i = 0; i < n; ++i) v[i] = valore;
    else if (modo != -1)
        for (int i = 0; i < n; ++i) v[i] = i;
    return v;
}

double* AllocaVettoreDouble(int n, double valore, const double* sorgente) {
    if (n <= 0) return nullptr;
    auto* v = static_cast<double*>(std::calloc(static_cast<size_t>(n), sizeof(double)));
    if (!v) return nullptr;
    if (sorgente)
        std::memcpy(v, sorgente, sizeof(double) * static_cast<size_t>(n));
    else if (valore != 0)
        for (int i = 0; i < n; ++i) v[i] = valore;
    return v;
}

double** AllocaMatriceDouble(int n, int m) {
    if (n <= 0) return nullptr;
    auto** a = static_cast<double**>(std::calloc(static_cast<size_t>(n), sizeof(double*)));
    if (!a) return nullptr;
    if (m > 0)
        for (int i = 0; i < n; ++i) a[i] = static_cast<double*>(std::calloc(static_cast<size_t>(m), sizeof(double)));
    return a;
}
