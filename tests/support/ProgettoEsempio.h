// A small, realistic project built into the global project state through
// the program's own data operations, shared by the tests.
//
// Extent (0, 0)-(100, 50). The ground profile runs at 20 m from the left
// side to x = 30, rises along the slope face to (60, 40), keeps 40 m to
// x = 70 where a vertical step of 2 m stands, and ends at 42 m on the right
// side. A stratum boundary (0, 10)-(50, 15)-(100, 25) splits the soil body
// into two strata:
//   stratum 0, below the boundary, soil 0 "Terreno  1" (stiffer),
//   stratum 1, above it up to the ground, soil 1 "Terreno  2" (weaker).
// The water table runs (0, 14)-(50, 18)-(100, 30); a distributed load of
// 2000 kg/m stands on the crest from x = 75 to x = 90; an anchor (cTirante)
// has its head on the slope face at (45, 30).
//
// The model is built by the model's own editing operations (surfaces
// inserted, the water table set, the load added). Model points: 0-3 the
// extent corners, 4 (0, 20), 5 (30, 20), 6 (60, 40), 7 (70, 40), 8 (70, 42),
// 9 (100, 42), 10 (0, 10), 11 (100, 25), 12 (50, 15).
//
// Two failure surfaces, as polylines:
//   SuperficieStrati (12, 20)-(25, 9)-(45, 10)-(65, 22)-(80, 42): crosses
//     both strata;
//   SuperficieTirante (36, 24)-(50, 18)-(70, 30)-(85, 42): stays in the
//     upper stratum and crosses the anchor.
// Both are also the project's user failure surfaces (SuperficiRottura).
#pragma once
#include <initializer_list>
#include <utility>
#include <vector>

#include "Dati.h"
#include "U_polilinea.h"
#include "U_striscia.h"

// A project of the tests built into the global state, as a new project
// starts: the soils allocated, a new model on the extent. Its end clears the
// model and the failure surfaces, releases the soils and the accelerograms
// and puts the counters and the extent back.
class ProgettoProva {
public:
    ProgettoProva(const ProgettoProva&) = delete;
    ProgettoProva& operator=(const ProgettoProva&) = delete;

protected:
    ProgettoProva(int terreni, PuntoR origine, PuntoR estremo);
    ~ProgettoProva();
    // A soil of the project: unit weights (kg/m3), friction angle
    // (degrees), cohesion (kg/cm2; twice as the total one), colour.
    static void ImpostaTerreno(RecordTerreno& t, const char* nome, double gamma, double gammaSaturo, double attrito,
                               double coesione, TColor colore);

private:
    RecordContatoriLavoro contatori_;
    RecordEstensione estensione_;
};

class ProgettoEsempio : public ProgettoProva {
public:
    cPolilinea SuperficieStrati;
    cPolilinea SuperficieTirante;

    // Builds the project into the global state (soils, extent, model).
    ProgettoEsempio();
};

// The slice of a failure surface between the abscissae x1 < x2 under the
// ground profile of the global model, its polygon built from the corners as
// the slicing of the analysis builds it: upper-left, lower-left, lower-right,
// upper-right, a corner equal to the previous one dropped. Base geometry
// computed.
cStriscia CreaStrisciaEsempio(const cPolilinea& superficie, double x1, double x2);

// Sets the circular search of the analysis options to a grid of punti x
// punti centres from origine with the step passo, each with the radii
// raggio, raggio + incremento, ... (incrementi of them; variable radius on).
void ImpostaRicercaMaglia(PuntoR origine, double passo, int punti, double raggio, double incremento,
                          int incrementi);

// The search of 100,000 candidate circles on the sample (50 x 50 centres, 40
// radii each), by Bishop's method, static only, the other options as in a
// new project: the benchmarks' large run.
void ImpostaRicercaCentomila();

// The index of the point p in the global model's point list, the point
// appended first when it is not there.
int PuntoModello(PuntoR p);
// Replaces the global model (the soils stay) with one on the extent
// (0, 0)-(100, 50) whose ground profile and strata are given directly: each
// stratum a counter-clockwise polygon with its soil index.
void Modello(std::initializer_list<PuntoR> profilo,
             std::initializer_list<std::pair<std::vector<PuntoR>, int>> strati);
// The same from lists built at run time.
void Modello(const std::vector<PuntoR>& profilo, const std::vector<std::pair<std::vector<PuntoR>, int>>& strati);
// A new empty model on the extent from (0, 0) to the corner given, the
// extent record too, as a new project makes it; its end clears the model
// and puts the extent back.
class ModelloVuoto {
public:
    explicit ModelloVuoto(PuntoR estremo);
    ~ModelloVuoto();
    ModelloVuoto(const ModelloVuoto&) = delete;
    ModelloVuoto& operator=(const ModelloVuoto&) = delete;

private:
    RecordEstensione estensione_;
};
// Appends to the global model a surface through the points (each a model
// point, appended when it is not one).
void SuperficieModello(std::initializer_list<PuntoR> punti);
// Models as an older release built them, with an interface typed along an
// existing boundary (soils 0 and 1 only):
//  - ModelloLungoProfilo: the ground (0, 25)-(30, 25)-(42, 31)-(50, 35)-
//    (100, 35), an interface (0, 25)-(30, 25)-(34, 27)-(100, 27) drawn along
//    the ground from the left edge and one (42, 31)-(100, 31); the middle
//    stratum's outline runs from (34, 27) to (0, 25) and back;
//  - ModelloTrattoInMezzo: the ground (0, 25)-(30, 25)-(50, 35)-(100, 35),
//    interfaces (0, 20)-(40, 20)-(60, 27)-(100, 27) and (0, 10)-(40, 20)-
//    (60, 27)-(100, 20) sharing the stretch (40, 20)-(60, 27): the stratum
//    between them is two parts joined along it.
void ModelloLungoProfilo();
void ModelloTrattoInMezzo();
