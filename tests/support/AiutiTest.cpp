#include "AiutiTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "U_polilinea.h"

std::FILE* FileTesto(const std::string& testo) {
    std::FILE* f = std::tmpfile();
    if (!f) return nullptr;
    std::fwrite(testo.data(), 1, testo.size(), f);
    std::rewind(f);
    return f;
}

cPolilinea Polilinea(std::initializer_list<PuntoR> punti) {
    cPolilinea l;
    for (PuntoR p : punti) l.Aggiungi(p);
    return l;
}

int32_t I32At(const std::vector<uint8_t>& b, size_t o) {
    int32_t v;
    std::memcpy(&v, b.data() + o, 4);
    return v;
}

double F64At(const std::vector<uint8_t>& b, size_t o) {
    double v;
    std::memcpy(&v, b.data() + o, 8);
    return v;
}

long PrimaDifferenza(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

void AttesoPunto(PuntoR p, double x, double y, double tol) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

void AttendiPunto(PuntoR p, double x, double y, double tol) { AttesoPunto(p, x, y, tol); }
