// ACADS 1(a) (a homogeneous 2:1 slope 10 m high; c' 3 kPa, phi' 19.6°,
// gamma 20 kN/m³) as the converter of older projects writes it: an extent
// 50 x 18 m whose origin is given, the ground (0, 5) (10, 5) (30, 15)
// (50, 15) above it, Bishop's method on a grid of 8 x 8 centres over the
// slope with nine radii each. Every coordinate of the text (the model, the
// search's points and abscissas, the exclusion limits) follows the origin,
// so that the same slope can be written at any elevation.
#pragma once
#include <cstdio>
#include <string>

#include "U_libgeom.h"

inline std::string TestoAcads1a(PuntoR origine = PuntoR(0, 0)) {
    const double x = origine.x, y = origine.y;
    auto n = [](double v) {
        char b[64];
        std::snprintf(b, sizeof b, "%.17g", v);
        return std::string(b);
    };
    auto p = [&](double px, double py) { return n(x + px) + " " + n(y + py); };
    const std::string righe[] = {
        "MM_CONVERT_VORN",
        "1  0  0  0  0",
        p(0, 0) + "  " + p(50, 18) + "  50  18",
        // The soil.
        "0", "2039.4 2039.4 19.6 0.030591 19.6 0.030591", "50 17 1000 0.7 16.9 960 29", "0 0 0", "0 250 0", "ACADS",
        // Analysis options: Bishop, circles of the grid with a variable radius.
        "0 0 1", "1 1 1 0 0 0 1", "24.0",
        p(0, 0) + " " + p(0, 0) + " " + p(10, 10) + " " + p(0, 0) + " " + p(10, 10) + " " + p(6, 29),
        "1.0 1.0 8 8 1.0 8", "0.0 0.0", "1 1.0 20", "0.0 0.0 0.3333333333333333", "1 1 1 1 1 1 0 -1",
        "0.25 0.75 0 0 0 0.0 0.0", "0 1 1 " + n(x) + " " + n(x) + " " + n(x) + " " + n(x), "0 0 1.25 0 0 0 0",
        p(0, 0) + " " + p(0, 0) + " " + p(10, 10) + " " + p(0, 0) + " " + p(10, 10), "0.0001",
        // Seismic coefficients and site: none.
        "0.0", "1.0", "0.0", "0", "1.0", "1.0", "0.0 0.0 0.0", "1.0 0.0", "0", "0.38",
        "0.0 0.0 0.0 0.0 0.0 0.0 1.0 1.0 0.47", "50 1 1 50", "-1 -1 -1 -1", "0.0 0.0", "0.0 0.0", "0",
        "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0",
        // Partial coefficients, calculation options, exclusion conditions.
        "1.0 1.0 0.0 1.3 1.25 1.25 1.4 1.0 1.1 1.0 1.0", "1.0 1.0 0.0 1.0 1.0 1.0 1.0 1.0 1.2 1.0 1.0",
        "1 0 0 1 1 0 1 0 0 0", "1 1 1 0 0 0 0 0 0 1",
        "1.0 0.5 2.0 " + n(x) + " " + n(x + 100) + " " + n(x + 50) + " " + n(x) + " 0.5 " + n(y) + " 1.0 0.0",
        // No failure surface; the model: one surface, one stratum.
        "0", "1 1 0 0", p(0, 0), p(50, 18), "8", p(0, 0), p(50, 0), p(50, 18), p(0, 18), p(0, 5), p(10, 5),
        p(30, 15), p(50, 15), "4", "4", "5", "6", "7", "6", "0 0 0", p(0, 0), p(50, 15), "0", "1", "7", "6", "5",
        "4",
        // No water line; the unit settings.
        "0", "0", "0", "0", "1", "2", "2", "2", "6", "6", "0"};
    std::string s;
    for (const std::string& r : righe) s += r + "\n";
    return s;
}
