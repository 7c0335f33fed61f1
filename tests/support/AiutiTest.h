// Small helpers shared by the test programs: text files to read from, point
// lists and polylines from literals, the fields of a written binary record,
// and point comparisons.
#pragma once
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "U_libgeom.h"

class cPolilinea;

// A temporary file holding the text, rewound for reading (null when no
// temporary file can be had). The caller closes it.
std::FILE* FileTesto(const std::string& testo);

// A polyline through the points, in order (U_polilinea.h gives its type).
cPolilinea Polilinea(std::initializer_list<PuntoR> punti);

// The int32 and the double stored at offset o of a written record (read in
// the order of the host, little-endian like the files).
int32_t I32At(const std::vector<uint8_t>& b, size_t o);
double F64At(const std::vector<uint8_t>& b, size_t o);

// The offset of the first byte where two records differ, -1 when equal.
long PrimaDifferenza(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

// Expects p at (x, y) within the tolerance: by default 1e-12 (geometric
// constructions) for AttesoPunto, 1e-9 (operations of the model) for
// AttendiPunto.
void AttesoPunto(PuntoR p, double x, double y, double tol = 1e-12);
void AttendiPunto(PuntoR p, double x, double y, double tol = 1e-9);
