// The resistance domain of a section: the ordered list of evaluated ultimate
// states (axial force and moments), with its extents, a plotting scale, a
// view direction and display settings. A domain may also be organised in
// levels of equal axial force, each level a ring of states with outward
// directions.
#pragma once
#include <cstdint>

#include "Pl_types.h"
#include "U_libgeom.h"

// The x-y diagram of the results graphics. A domain may keep one; whoever
// attaches it also gives the routine that destroys it.
class cDiagramma;

// One evaluated state of a section (units: kg, kg m, cm).
struct PuntoDominio {
    // (0.01 sum stress x dA, 0.01 sum stress y dA, N): the second component is
    // the bending moment about the horizontal axis through the section origin.
    PuntoR3D Risultante;
    double BordoCompresso = 0;      // largest signed distance of a polygon vertex from the axis
    double Curvatura = 0;
    double DeformazioneMaxCls = 0;  // largest strain at a polygon vertex
    double DeformazioneMaxFerri = 0;  // largest absolute strain at a bar
    PuntoR Asse[2];                 // neutral axis P0, P1 (compressed on its left)
    double NCls = 0;                // axial force of the polygons
    double NFerri = 0;              // axial force of the bars
    PuntoR MomentiCls;              // 0.01 (sum stress x, sum stress y) of the polygons
    PuntoR MomentiFerri;            // the same for the bars
    PuntoR3D Piano;                 // strain plane (a, b, c)
    PuntoR3D Direzione;             // 0 for states of the section analysis
    PuntoR3D Riservato;
};

class cDominio {
public:
    int32_t Tipo = 0;
    double LimiteInferiore = -1e20;
    int32_t Riservato1 = 0;
    PuntoR3D Riservato2;
    int32_t Riservato3[2] = {-1, -1};
    int32_t Riservato4[4] = {-1, -1, -1, -1};
    int32_t Livelli = 0;         // number of levels given to Finalizza
    int32_t ValoreFinale = 0;    // second argument of Finalizza
    int32_t Riservato5[2] = {0, 0};
    PuntoR Riservato6[2];
    PuntoR VettoreVista;         // (cos, sin) of the view angle times the radius
    double* BloccoRiservato = nullptr;  // owned, freed by the destructor
    double FattoreGrafico = 0.01;
    int32_t Riservato7 = 1;
    int32_t Riservato8 = -1;
    double NMin = 1e20, NMax = -1e20;
    double MxMin = 1e20, MxMax = -1e20;
    double MyMin = 1e20, MyMax = -1e20;
    double NDirettiMin = 1e20, NDirettiMax = -1e20;
    double Scala = 1.0;          // y-moment range over N range
    double Riservato9 = 1.0;
    double Raggio = 0;           // largest absolute moment
    double AngoloVista = 0;      // radians, within -pi/2 and pi/2
    int32_t ConteggiVista[2] = {11, 11};
    int32_t InterruttoriVista[7] = {1, 1, 1, 1, 1, 1, 1};
    TColor ColoreVista = RGB(255, 255, 166);
    int32_t InterruttoreLivelli = 0;  // 1: Finalizza builds the level tables
    double RisultanteMinima = 0;      // smallest resultant after the first state
    double DirezioneMinima = 1e30;    // smallest length of a direction
    int* InizioLivelli = nullptr;     // owned: first state of each level
    double* ForzaLivelli = nullptr;   // owned: axial force of each level
    cDiagramma* Diagramma = nullptr;  // owned when given with its destroyer
    void (*DistruggiDiagramma)(cDiagramma*) = nullptr;
    int32_t Riservato10 = -1;
    PuntoDominio* Punti = nullptr;    // owned states
    int Numero = 0;

    // Level bookkeeping of the last Finalizza (levels switch on).
    int NumeroLivelli = 0;
    // Directed states found by the last Finalizza.
    int PrimoDiretto = -1, UltimoDiretto = -1, NumeroDiretti = 0;

    explicit cDominio(int tipo = 0);
    cDominio(const cDominio&) = delete;
    cDominio& operator=(const cDominio&) = delete;
    ~cDominio();

    // Appends a copy of the state.
    void Aggiungi(const PuntoDominio& p);
    // Inserts the state into the ring of (N, y-moment) points on the side
    // that the ray from the origin through it crosses; answers the new index,
    // or 0 when the state was not inserted (empty domain, a point within 10,
    // no side crossed).
    int Inserisci(const PuntoDominio& p);
    // Extents, scale, radius, levels, direction smoothing and view.
    void Finalizza(int livelli, int valore);
    // Turns the view by steps of 5 degrees, wrapping at +-pi/2.
    void RuotaVista(int passi);

    // A state counts as directed when the first two components of its
    // direction are longer than 1.
    static bool Diretto(const PuntoDominio& p);

private:
    int capacitaLivelli_ = 0;
    void NuovoLivello(int inizio, double forza);
    void DirezioneDaLivello(int i);
};
