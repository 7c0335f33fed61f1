// Surface loads on the ground profile: a force concentrated at one abscissa or
// a load distributed between two abscissae with values varying linearly.
// Distributed values are forces per unit length, concentrated ones forces,
// in the internal units (kg, m); horizontal values are positive to the right,
// vertical ones positive downwards.
#pragma once
#include <vector>
#include <cstdint>
#include <cstdio>

#include "U_libgeom.h"

class BinWriter;
class BinReader;
class Ze_Dxf;
class TPen;
class TBrush;

constexpr int CARICO_CONCENTRATO = 0;
constexpr int CARICO_DISTRIBUITO = 1;
constexpr int CARICO_PERMANENTE = 0;
constexpr int CARICO_VARIABILE = 1;

// One load. A plain record of 144 bytes in memory (copied whole).
struct RecordCarico {
    int32_t Tipo;             // CARICO_CONCENTRATO or CARICO_DISTRIBUITO
    double QxInizio;          // horizontal value at the first end (the force of a concentrated load)
    double QxFine;            // horizontal value at the second end
    double QyInizio;          // vertical value at the first end (the force of a concentrated load)
    double QyFine;            // vertical value at the second end
    double XInizio;           // abscissa of the first end (of a concentrated load)
    double XFine;             // abscissa of the second end
    double Quota;             // ground ordinate at the load (kept by the model)
    int32_t Durata;           // CARICO_PERMANENTE or CARICO_VARIABILE
    char Descrizione[64];     // NUL-terminated
    double CoeffCombinazioneSismica;  // psi2 of a variable load
};
static_assert(sizeof(RecordCarico) == 144);

// Size of one load in the data file, and in files of release 20180225 or
// older (without the seismic coefficient).
constexpr size_t DIMENSIONE_CARICO_FILE = 136;
constexpr size_t DIMENSIONE_CARICO_FILE_VECCHIO = 128;
constexpr int RELEASE_CARICO_SENZA_COEFFICIENTE = 20180225;

// Defaults: distributed, Qy 1000 at both ends, permanent, "Carico
// distribuito", coefficient 1.
void InizializzaCarico(RecordCarico* c);
void InizializzaCarico(RecordCarico& c);
void CopiaCarico(RecordCarico* destinazione, const RecordCarico* sorgente);
void CopiaCarico(RecordCarico& destinazione, const RecordCarico& sorgente);
// 1 for a concentrated load.
int CaricoConcentrato(const RecordCarico* c);
int CaricoConcentrato(const RecordCarico& c);
inline int CaricoNonDefinito(const RecordCarico* c) { return CaricoConcentrato(c); }
inline int CaricoNonDefinito(const RecordCarico& c) { return CaricoConcentrato(c); }
// Both abscissae move by dx, then the ground ordinate is taken again.
void TraslaCarico(RecordCarico* c, double dx);
// Quota = ground ordinate at the first end; for a distributed load the
// higher of the ordinates at its two ends.
void AggiornaQuotaCarico(RecordCarico* c);
// (x, Quota): x the first abscissa (concentrated) or the middle.
PuntoR PuntoApplicazioneCarico(const RecordCarico* c);
// Length of (Qx, Qy) at the first end (fine 0) or at the second (fine 1).
double IntensitaCarico(const RecordCarico* c, int fine);

// Data-file form (136 bytes; 128 for release 20180225 or older, the
// coefficient then 1.0). The reader answers 1, or 0 on a short stream (the
// record unchanged); the writer answers 1.
int ScriviCarico(const RecordCarico* c, BinWriter& w);
int LeggiCarico(RecordCarico* c, BinReader& r, int release);
// Text form of the older projects. 1, or 0 (record unchanged) on short data.
int LeggiCaricoTesto(RecordCarico* c, std::FILE* f);

// The outline a load is drawn with (model coordinates, at the drawing scales
// of the loads): the arrow's five points of a concentrated load, the four
// corners of a distributed load's diagram (foot at the start, foot at the
// end, top at the end, top at the start).
std::vector<PuntoR> SagomaCarico(const RecordCarico* c, double scalaConcentrati, double scalaDistribuiti);
// Draws the load: the arrow of a concentrated load, or the diagram of a
// distributed one with its inner arrows; with the dimension switch the
// labels (DisegnaFreccia). The pen and brush, when given, become the
// device's.
void DisegnaCarico(const RecordCarico* c, Ze_Dxf dxf, double scala, double scalaConcentrati,
                   double scalaDistribuiti, TPen* penna = nullptr, TBrush* pennello = nullptr,
                   int quote = 0, int descrizione = 0, int valori = 0);
// The labels of a load: freccia holds the arrow's five points (concentrated)
// or the diagram's four points (distributed), in model coordinates.
void DisegnaFreccia(const RecordCarico* c, Ze_Dxf dxf, const PuntoR* freccia, double scala,
                    double scalaConcentrati, double scalaDistribuiti, int descrizione, int valori);
