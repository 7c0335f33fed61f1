// Small computations over the option records of the project state that
// several subsystems share: the stratigraphic amplification and the
// horizontal seismic coefficient of the design codes, the safety factor a
// surface is required to reach, the surface-kind switches, the comparisons
// of option records that decide whether results are still valid, the centre
// grid's rectangle and the nearest search point of the graphic windows, the
// adaptation of the options to a new extent, and the search of a slice by
// abscissa.
#pragma once
#include <cstdint>

#include "Dati.h"
#include "Pl_types.h"
#include "U_libgeom.h"

// Limit states.
constexpr int STATO_LIMITE_SLD = 0;
constexpr int STATO_LIMITE_SLV = 1;

// Ss of the subsoil class for the limit state (1 SLV, 0 SLD), from ag (m/s²)
// and F0 of that state:
//   B 1.40 - 0.40 F0 ag/g in [1.0, 1.2]    C 1.70 - 0.60 F0 ag/g in [1.0, 1.5]
//   D 2.40 - 1.50 F0 ag/g in [0.9, 1.8]    E 2.00 - 1.10 F0 ag/g in [1.0, 1.6]
//   A (and any other class) 1.0.
// Written to *ss when given, otherwise to the record's Ss of that state.
// Answers the value.
double CalcolaAmplificazioneStratigrafica(RecordCoefficientiSismici& c, int statoLimite, double* ss = nullptr);

// kh in percent of g (the caller multiplies by 0.01). statoLimite 1 is SLV,
// any other value SLD; caso 0 natural slope, 1 excavation front. Under the
// older design code the seismic coefficient of the analysis options; under
// NTC 2008 Ss ST ag/g beta of the natural slope at SLV; under NTC 2018 the
// product of the limit state and the case (0 for another case).
double CoefficienteSismicoOrizzontale(const RecordCoefficientiSismici& c, int statoLimite, int caso);

// The project's seismic coefficients in percent of g, those a run takes: kh
// of the limit state of life safety (under the older design code the
// analysis options' intensity) and kv = kh times the vertical-to-horizontal
// ratio.
void CoefficientiSismiciProgetto(double* kh, double* kv);

// The safety factor a surface is required to reach (its factor is divided by
// it when results are compared and shown): under the older code index 10 of
// the static or seismic set of partial coefficients; under NTC index 8 on an
// excavation front, 9 on a natural slope. sisma 0 static, otherwise seismic.
double FattoreResistenzaSuperficie(const RecordOpzioniAnalisi& o, int sisma, int fronteScavo);

// Surface kinds: bits 0 circular, 1 logarithmic spiral, 2 generic.
int SuperficiCircolariAttive(const RecordOpzioniAnalisi& o);
int SuperficiSpiraliAttive(const RecordOpzioniAnalisi& o);
int SuperficiGenericheAttive(const RecordOpzioniAnalisi& o);
void ImpostaSuperficiGeneriche(RecordOpzioniAnalisi& o, int attiva);
// The three bits as three 0/1 values and back.
void LeggiTipiSuperficie(const RecordOpzioniAnalisi& o, int32_t tipi[3]);
void ImpostaTipiSuperficie(RecordOpzioniAnalisi& o, const int32_t tipi[3]);

// 1 when all twelve coefficients are equal (exact comparison).
int ConfrontaCoefficientiParziali(const RecordCoefficientiParziali& a, const RecordCoefficientiParziali& b);
// 1 when every field but the final reserved bytes is equal (doubles
// compared exactly, points by both coordinates).
int ConfrontaOpzioniAnalisi(const RecordOpzioniAnalisi& a, const RecordOpzioniAnalisi& b);
// 1 when the summary holds a lowest value below 1e20 and a highest above -1e20.
int RiepilogoMetodoValido(const RecordRiepilogoMetodo& r);

// The rectangle of the centre grid in drawing units (ScalaDisegno): from the
// grid origin to its last node; a grid of one node spans (DX, DY) each way.
void RettangoloMagliaCentri(const RecordOpzioniAnalisi& o, TRect* r);
// The active search point of the record nearest p (closer than 10; the
// earlier on equal distances), so that the caller can move it; null when
// none. With generica set and a generic search through points active the
// candidates are the generic P, P1 and P2; otherwise those of the circle
// conditions (P, P1, P2, Q1, Q2).
PuntoR* PuntoRicercaPiuVicino(RecordOpzioniAnalisi& o, PuntoR p, int generica);
// The number of active circle conditions that use the centre grid.
int VincoliRicercaAttivi(const RecordOpzioniAnalisi& o);
// Adapts the grid steps, the point tolerance, the centre grid, the
// dimensioning sizes and the legend places to the current Estensione.
void AdattaOpzioniEstensione();

// Index of the first of the n current slices (StrisceCorrenti) whose
// lower-left corner lies within 0.01 of x; -1 when none.
int TrovaStriscia(double x, int n);
