#include "Ze_defmat.h"
#include "Ze_memoria.h"

#include <cstdlib>
#include <cstring>

namespace {

// A zero-filled block of n values (null for n <= 0 or when it cannot be
// had), then the n values of the source, or every value set to valore when
// that is not zero.
template <typename T>
T* AllocaVettore(int n, T valore, const T* sorgente) {
    if (n <= 0) return nullptr;
    auto* v = static_cast<T*>(AllocaAzzeratoC(static_cast<size_t>(n), sizeof(T)));
    if (!v) return nullptr;
    if (sorgente)
        std::memcpy(v, sorgente, sizeof(T) * static_cast<size_t>(n));
    else if (valore != 0)
        for (int i = 0; i < n; ++i) v[i] = valore;
    return v;
}

}  // namespace

int* AllocaVettoreInt(int n, int valore, const int* sorgente, int modo) {
    int* v = AllocaVettore(n, valore, sorgente);
    if (v && !sorgente && valore == 0 && modo != -1)
        for (int i = 0; i < n; ++i) v[i] = i;
    return v;
}

double* AllocaVettoreDouble(int n, double valore, const double* sorgente) { return AllocaVettore(n, valore, sorgente); }

double** AllocaMatriceDouble(int n, int m) {
    if (n <= 0) return nullptr;
    auto** a = static_cast<double**>(AllocaAzzeratoC(static_cast<size_t>(n), sizeof(double*)));
    if (!a) return nullptr;
    if (m > 0)
        for (int i = 0; i < n; ++i) a[i] = static_cast<double*>(AllocaAzzeratoC(static_cast<size_t>(m), sizeof(double)));
    return a;
}
