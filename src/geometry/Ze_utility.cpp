#include "Ze_utility.h"
#include "Ze_memoria.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>

// ---------------------------------------------------------------------------
// Scalars

double Minimo(double a, double b) { return a > b ? b : a; }
double Massimo(double a, double b) { return a > b ? a : b; }
int MinimoInt(int a, int b) { return a < b ? a : b; }
int MassimoInt(int a, int b) { return a > b ? a : b; }
double MassimoAssoluto(double a, double b) { return std::fabs(a) > std::fabs(b) ? a : b; }
double Quadrato(double x) { return x * x; }

void ScambiaDouble(double* a, double* b) {
    double t = *a;
    *a = *b;
    *b = t;
}

void ScambiaInt(int* a, int* b) {
    int t = *a;
    *a = *b;
    *b = t;
}

double Arrotonda(double x) {
    if (std::fabs(x) < 0.5) return 0;
    return std::floor(x + 0.5);
}

// ---------------------------------------------------------------------------
// Sorting

int ConfrontaDouble(const void* a, const void* b) {
    return *static_cast<const double*>(a) > *static_cast<const double*>(b) ? 1 : -1;
}

void OrdinaPuntiXY(PuntoR* punti, int n, int flag) {
    if (punti && n > 1) std::qsort(punti, static_cast<size_t>(n), sizeof(PuntoR), flag ? ConfrontaYX : ConfrontaXY);
}

void OrdinaPunti(PuntoR* punti, int n, int flag) {
    if (punti && n > 1) std::qsort(punti, static_cast<size_t>(n), sizeof(PuntoR), flag ? ConfrontaY : ConfrontaX);
}

// ---------------------------------------------------------------------------
// Plain arrays

bool EliminaElementoGrezzo(int i, int* n, void** a, size_t dimensione) {
    if (!n || !a || !*a || *n <= 0 || i < 0 || i >= *n) return false;
    auto* base = static_cast<unsigned char*>(*a);
    size_t resto = static_cast<size_t>(*n - i - 1);
    std::memmove(base + static_cast<size_t>(i) * dimensione, base + static_cast<size_t>(i + 1) * dimensione,
                 resto * dimensione);
    --*n;
    if (*n == 0) {
        std::free(*a);
        *a = nullptr;
        return true;
    }
    void* p = std::realloc(*a, static_cast<size_t>(*n) * dimensione);
    if (p) *a = p;  // a failed shrink keeps the larger block, still valid
    return true;
}

bool InserisciElementoGrezzo(int i, int* n, void** a, size_t dimensione, const void* elemento) {
    if (!n || !a || dimensione == 0) return false;
    int conteggio = *a ? (*n < 0 ? 0 : *n) : 0;
    if (i < 0 || i > conteggio) i = conteggio;
    // The record may lie inside the array itself: copy it before moving.
    unsigned char locale[256];
    unsigned char* copia = dimensione <= sizeof locale ? locale : static_cast<unsigned char*>(AllocaC(dimensione));
    if (!copia) return false;
    if (elemento)
        std::memcpy(copia, elemento, dimensione);
    else
        std::memset(copia, 0, dimensione);
    void* p = RiallocaC(*a, static_cast<size_t>(conteggio + 1) * dimensione);
    if (!p) {
        if (copia != locale) std::free(copia);
        return false;
    }
    auto* base = static_cast<unsigned char*>(p);
    std::memmove(base + static_cast<size_t>(i + 1) * dimensione, base + static_cast<size_t>(i) * dimensione,
                 static_cast<size_t>(conteggio - i) * dimensione);
    std::memcpy(base + static_cast<size_t>(i) * dimensione, copia, dimensione);
    if (copia != locale) std::free(copia);
    *a = p;
    *n = conteggio + 1;
    return true;
}

// ---------------------------------------------------------------------------
// Sequences

int EliminaValoriDoppi(double* v, int n, double tolleranza) {
    if (!v || n < 2) return n < 0 ? 0 : n;
    int i = 0;
    while (i < n - 1) {
        if (std::fabs(v[i + 1] - v[i]) < tolleranza) {
            std::memmove(v + i, v + i + 1, sizeof(double) * static_cast<size_t>(n - i - 1));
            --n;
        } else {
            ++i;
        }
    }
    return n;
}

int InfittisciValori(double* v, double h, int n) {
    if (!v || n < 2 || !(h > 0)) return n < 0 ? 0 : n;
    int i = 0;
    while (i < n - 1) {
        double g = v[i + 1] - v[i];
        if (!(g > h)) {
            ++i;
            continue;
        }
        int k = ArrotondaInt(g / h, 1);
        if (k < 1) k = 1;
        double passo = g / k;
        if (passo > h) {
            ++k;
            passo = g / k;
        }
        std::memmove(v + i + k, v + i + 1, sizeof(double) * static_cast<size_t>(n - i - 1));
        for (int q = 1; q < k; ++q) v[i + q] = v[i] + q * passo;
        n += k - 1;
        i += k;
    }
    return n;
}

int EliminaPuntiCoincidenti(PuntoR* p, int n, double* valori) {
    if (!p || n < 2) return n < 0 ? 0 : n;
    bool tolto = true;
    while (tolto) {
        tolto = false;
        for (int i = 0; i < n && !tolto; ++i) {
            for (int j = i + 1; j < n; ++j) {
                if (p[i].Distanza(p[j]) < 1e-5) {
                    if (valori) {
                        if (valori[i] < valori[j]) valori[j] = valori[i];
                        std::memmove(valori + i, valori + i + 1, sizeof(double) * static_cast<size_t>(n - i - 1));
                    }
                    std::memmove(static_cast<void*>(p + i), p + i + 1, sizeof(PuntoR) * static_cast<size_t>(n - i - 1));
                    --n;
                    tolto = true;
                    break;
                }
            }
        }
    }
    return n;
}

int EliminaPuntiDoppi(PuntoR* p, int n, int modo, double tolleranza, int* paralleli) {
    if (!p || n < 2) return n < 0 ? 0 : n;
    if (modo < 0 || modo > 2) return n;
    int i = 0;
    while (i < n - 1) {
        double d = modo == 0 ? std::fabs(p[i + 1].x - p[i].x)
                 : modo == 1 ? std::fabs(p[i + 1].y - p[i].y)
                             : p[i].Distanza(p[i + 1]);
        if (d < tolleranza) {
            size_t resto = static_cast<size_t>(n - i - 1);
            std::memmove(static_cast<void*>(p + i), p + i + 1, sizeof(PuntoR) * resto);
            if (paralleli) std::memmove(paralleli + i, paralleli + i + 1, sizeof(int) * resto);
            --n;
        } else {
            ++i;
        }
    }
    return n;
}

int TrovaPunto(int n, const PuntoR* p, PuntoR q) {
    if (!p || n <= 0) return -1;
    for (int i = 0; i < n; ++i)
        if (p[i].Distanza(q) < 1e-6) return i;
    return -1;
}

// ---------------------------------------------------------------------------
// Lines and frames

namespace {

// Unit vector of the frame of P0 to P1; the global x axis for a zero base.
PuntoR AsseFrame(PuntoR p0, PuntoR p1) {
    PuntoR d = p1 - p0;
    double l = d.Modulo();
    if (l == 0 || !std::isfinite(l)) return PuntoR(1.0, 0.0);
    return d / l;
}

}  // namespace

PuntoR CoordinateLocali(PuntoR p0, PuntoR p1, PuntoR p) {
    PuntoR u = AsseFrame(p0, p1);
    PuntoR d = p - p0;
    return PuntoR(d.ProdottoScalare(u), u.ProdottoVettoriale(d));
}

PuntoR CoordinateGlobali(PuntoR p0, PuntoR p1, PuntoR l) {
    PuntoR u = AsseFrame(p0, p1);
    PuntoR v(-u.y, u.x);
    return p0 + u * l.x + v * l.y;
}

double DistanzaConSegno(PuntoR p0, PuntoR p1, PuntoR p) {
    PuntoR d = p1 - p0;
    double l = d.Modulo();
    double s = l > 0 ? d.ProdottoVettoriale(p - p0) / l : p.Distanza(p0);
    return std::fabs(s) < 1e-9 ? 0.0 : s;
}

double ProiezioneSuRetta(double x0, double y0, double x1, double y1, double x, double y) {
    double dx = x1 - x0, dy = y1 - y0;
    double l = std::sqrt(dx * dx + dy * dy);
    if (l == 0) return -1;
    return ((x - x0) * dx + (y - y0) * dy) / l;
}

int PuntoSuSegmento(PuntoR p0, PuntoR p1, PuntoR p) {
    PuntoR lo = CoordinateLocali(p0, p1, p);
    double l = p0.Distanza(p1);
    if (std::fabs(lo.y) > 1e-9) return 0;
    if (std::fabs(lo.x) < 1e-9) return 1;
    if (lo.x > (1 + 1e-9) * l || lo.x < -1e-9 * l) return 0;
    return 1;
}

void SegmentoParallelo(PuntoR p0, PuntoR p1, double d, PuntoR& a, PuntoR& b) {
    double l = p0.Distanza(p1);
    a = CoordinateGlobali(p0, p1, PuntoR(0.0, d));
    b = CoordinateGlobali(p0, p1, PuntoR(l, d));
}

int InclinazioneRetta(double x0, double y0, double x1, double y1, double* angolo) {
    double dx = std::fabs(x1 - x0), dy = std::fabs(y1 - y0);
    int tipo;
    double a;
    if (dx < 1e-8 && dy < 1e-8) {
        tipo = 0;
        a = 0;
    } else if (dy < 1e-8) {
        tipo = 1;
        a = 0;
    } else if (dx < 1e-8) {
        tipo = 2;
        a = std::numbers::pi / 2;
    } else {
        tipo = 3;
        a = std::atan((y1 - y0) / (x1 - x0));
    }
    if (angolo) *angolo = a;
    return tipo;
}

int TrovaRettaPiuVicina(const PuntoR* p, int n, PuntoR q, int* flag) {
    double migliore = 1e20;
    int indice = -1;
    if (!p) return -1;
    for (int i = 0; i + 1 < n; ++i) {
        double d = std::fabs(DistanzaConSegno(p[i], p[i + 1], q));
        if (d < migliore) {
            migliore = d;
            indice = i;
            if (flag) {
                *flag = 0;
                if (p[i].Distanza(q) < 1e-6)
                    *flag = 1;
                else if (p[i + 1].Distanza(q) < 1e-6)
                    *flag = 2;
            }
        }
    }
    return indice;
}

int IntersecaSegmenti(PuntoR p1, PuntoR p2, PuntoR p3, PuntoR p4, PuntoR& x) {
    PuntoR q;
    if (!IntersecaRette(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, q)) return 0;
    x = q;
    int r = 0;
    double l1 = p1.Distanza(p2);
    if (q.Distanza(p1) < l1 || q.Distanza(p2) < l1) {
        double a = CoordinateLocali(p1, p2, q).x;
        if (std::fabs(a) < 1e-9) a = 0;
        if (a >= 0 && Arrotonda(l1 * 1000) >= Arrotonda(a * 1000)) r += 1;
    }
    double l2 = p3.Distanza(p4);
    if (l2 > 0) {
        double d3 = q.Distanza(p3), d4 = q.Distanza(p4);
        if (d3 / l2 <= 2 && d4 / l2 <= 2 && ArrotondaInt((d3 + d4) * 1e8 / l2, 1) <= 100000000) r += 2;
    }
    return r;
}

void CostruisciFreccia(PuntoR* f, PuntoR p, double l, double t) {
    if (!f) return;
    double h = l / 20;
    double c = std::cos(t), s = std::sin(t);
    // R takes (1, 0) to (cos t, -sin t) and (0, 1) to (sin t, cos t).
    auto ruota = [c, s](double u, double v) { return PuntoR(u * c + v * s, -u * s + v * c); };
    PuntoR punta = p + ruota(l, 0);
    f[0] = p;
    f[1] = punta;
    f[2] = punta + ruota(-2 * h, h);
    f[3] = punta + ruota(-2 * h, -h);
    f[4] = punta;
}

// ---------------------------------------------------------------------------
// Areas and moments

namespace {

// Adds the sides of the ring of n points (none when p is null) to the sums
// of twice the area and of six times the first moments.
void SommaAreaMomenti(const PuntoR* p, int n, double& a, double& sx, double& sy) {
    if (!p) return;
    // Side by side, the closing side last; no index wraps inside the loop.
    for (int i = 0; i < n; ++i) {
        const PuntoR pi = p[i], pj = p[i + 1 < n ? i + 1 : 0];
        const double c = pi.ProdottoVettoriale(pj);
        a += c;
        sx += (pi.x + pj.x) * c;
        sy += (pi.y + pj.y) * c;
    }
}

}  // namespace

double CalcolaAreaPoligono(const PuntoR* p, int n, PuntoR* baricentro) {
    double a = 0, sx = 0, sy = 0;
    SommaAreaMomenti(p, n, a, sx, sy);
    a /= 2;
    if (baricentro) {
        *baricentro = PuntoR();
        if (a != 0) *baricentro = PuntoR(sx / 6 / a, sy / 6 / a);
    }
    return a;
}

double CalcolaMomentiPoligono(const PuntoR* p, int n, double& sx, double& sy, double& ixx, double& iyy,
                              double& ixy, double& ix3, double& iy3, double& ixy2, double& ix2y) {
    sx = sy = ixx = iyy = ixy = ix3 = iy3 = ixy2 = ix2y = 0;
    double a = 0;
    for (int i = 0; p && i < n; ++i) {
        double xi = p[i].x, yi = p[i].y;
        double xj = p[(i + 1) % n].x, yj = p[(i + 1) % n].y;
        double c = xi * yj - xj * yi;
        a += c;
        sx += (xi + xj) * c;
        sy += (yi + yj) * c;
        ixx += (xi * xi + xi * xj + xj * xj) * c;
        iyy += (yi * yi + yi * yj + yj * yj) * c;
        ixy += (2 * xi * yi + xi * yj + xj * yi + 2 * xj * yj) * c;
        ix3 += (xi + xj) * (xi * xi + xj * xj) * c;
        iy3 += (yi + yj) * (yi * yi + yj * yj) * c;
        ixy2 += ((3 * xi + xj) * yi * yi + 2 * (xi + xj) * yi * yj + (xi + 3 * xj) * yj * yj) * c;
        ix2y += ((3 * yi + yj) * xi * xi + 2 * (yi + yj) * xi * xj + (yi + 3 * yj) * xj * xj) * c;
    }
    sx /= 6;
    sy /= 6;
    ixx /= 12;
    iyy /= 12;
    ixy /= 24;
    ix3 /= 20;
    iy3 /= 20;
    ixy2 /= 60;
    ix2y /= 60;
    return a / 2;
}

ProprietaSezione CalcolaProprietaSezione(int n, const PuntoR* const* poligoni, const int* conteggi) {
    ProprietaSezione r;
    if (!poligoni || !conteggi || n <= 0) return r;
    double a = 0, sx = 0, sy = 0;
    for (int k = 0; k < n; ++k) SommaAreaMomenti(poligoni[k], conteggi[k], a, sx, sy);
    a /= 2;
    sx /= 6;
    sy /= 6;
    PuntoR g;
    if (std::fabs(a) > 1e-5) g = PuntoR(sx / a, sy / a);
    double ixx = 0, iyy = 0, ixy = 0;
    for (int k = 0; k < n; ++k) {
        const PuntoR* p = poligoni[k];
        int m = conteggi[k];
        for (int i = 0; p && i < m; ++i) {
            PuntoR pi = p[i] - g, pj = p[(i + 1) % m] - g;
            double c = pi.ProdottoVettoriale(pj);
            ixx += (pi.x * pi.x + pi.x * pj.x + pj.x * pj.x) * c;
            iyy += (pi.y * pi.y + pi.y * pj.y + pj.y * pj.y) * c;
            ixy += (2 * pi.x * pi.y + pi.x * pj.y + pj.x * pi.y + 2 * pj.x * pj.y) * c;
        }
    }
    r.Area = a;
    r.Ixx = ixx / 12;
    r.Iyy = iyy / 12;
    r.Ixy = ixy / 24;
    r.Sx = sx;
    r.Sy = sy;
    r.Xg = g.x;
    r.Yg = g.y;
    return r;
}

// ---------------------------------------------------------------------------
// Others

int NumeroFerriPalo(double d, double f, double s, double c, const double* p) {
    const double pi = std::numbers::pi;
    if (!(f > 0) || !(d > 0)) return 0;
    double e = Massimo(2.0, f / 10);
    double r0 = d / 2;
    double a = pi / 400 * f * f;
    int nr = ArrotondaInt(0.06 * pi * r0 * r0 / a - 0.5, 1);
    int np = 9999;
    if (p) {
        np = ArrotondaInt((*p / 100) * pi * r0 * r0 / a - 0.5, 1);
        if (np < 6) np = 6;
    }
    double r = r0 - c - s / 10 - f / 20;
    if (r < 0.2 * f) return 0;
    // The chord between two bar centres must take a bar and the clear spacing.
    double seno = (f / 10 + e) / (2 * r);
    int nc = seno > 1 ? 1 : static_cast<int>(std::ceil(pi / std::asin(seno)));
    return MinimoInt(nc, MinimoInt(nr, np));
}

int* ImpostaBit(int* parola, int n) {
    if (parola && n >= 0 && n <= 30) *parola |= (1 << n);
    return parola;
}

int AzzeraBit(int* parola, int n) {
    if (!parola || n < 0 || n > 30) return 0;
    int maschera = *parola & (1 << n);
    *parola &= ~(1 << n);
    return maschera;
}

int TestBit(int parola, int n) {
    if (n < 0 || n > 30) return 0;
    return (parola >> n) & 1;
}
