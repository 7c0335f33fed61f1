// An intervention in the slice window: its resistance diagram, the room the
// diagram takes, the share of its resistance the current surface uses, the
// labels of its page and its drawing with the depth of the current surface
// and, on request, the usage bars of every analysed surface that uses it.
//
// The usage bars need every such surface sliced: they are computed once per
// intervention and results on a private slicing workspace (the current
// slices are never touched) and kept until the intervention, its position,
// the results or the detailed method change.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "U_disegnostriscia.h"
#include "U_libgeom.h"
#include "U_poligono.h"

class cIntervento;
class Ze_Dxf;
class CerchioCritico;

// The diagram colours and fill come from the project's display options
// (OpzioniGriglia: SfondoDiagrammi, ColoreFillDiagrammi, FillaturaDiagrammi).

struct StatoIntervento {
    std::vector<PuntoR> PuntiDiagramma;  // (resistance, ordinate)
    double RMax = 0.0, YRMax = 0.0;
    double ScalaDiagramma = 0.025;       // cm per unit of force
    int DiagrammaSelezionato = -1;       // a sheet-pile wall's diagram, -1 all
    int MostraImpegno = 0;
    cPoligono PoligonoDiagramma;         // the last diagram polygon drawn (logical)

    // The usage bars (logical, before the offset) and what they belong to.
    struct Barre {
        bool Valide = false;
        const cIntervento* Intervento = nullptr;
        double Ascissa = 0.0;
        const void* Risultati = nullptr;
        int NumeroSuperfici = 0;
        int Metodo = -1;
        std::vector<PuntoR> Angoli;      // pairs of corners
    } Impegno;
};

// The diagram (kinds 0 wall, 1 sheet-pile wall, 3 gabion benches) with its
// largest resistance; nothing for the other kinds.
void DiagrammaIntervento(const cIntervento& i, StatoIntervento& s);
// The box of the intervention and the room and scale of its diagram.
void EstensioneIntervento(const cIntervento& i, StatoIntervento& s, VistaStriscia& v);
// The force the current surface uses from the intervention and the
// percentage of its resistance used.
PuntoR ImpegnoSuperficieIntervento(const cIntervento& i);
// The shear resistance per metre of a sheet-pile wall.
double TaglioParatia(const cIntervento& i);
// The labels of the intervention page ("Label1" ...).
std::vector<EtichettaStriscia> EtichetteIntervento(const cIntervento& i, const StatoIntervento& s);
// Reads a diagram scale typed by the user ("." or "," as the separator);
// false with the reason (current language) for a text that is not a number
// or a value not above 0.
bool LeggiScalaDiagramma(const std::string& testo, double& scala, std::string* errore = nullptr);

// The usage bars, computed when the cache does not hold them.
const std::vector<PuntoR>& BarreImpegno(const cIntervento& i, StatoIntervento& s);
// The whole picture of intervention mode.
void DisegnaIntervento(Ze_Dxf* dxf, const cIntervento& i, StatoIntervento& s, const VistaStriscia& v);
// The read-out of the diagram at a logical point: the labels "Label8" ...
// "Label12" with their texts.
std::vector<EtichettaStriscia> ValoriDiagramma(const cIntervento& i, const StatoIntervento& s, TPoint p);
