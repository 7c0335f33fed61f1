// The values of a project against the ranges of the fields that edit them
// (U_limitimodello.h): each record's values with the range of their field,
// the message of a value outside it, and the check of the project state that
// follows an open. A value outside its range stays as it is: a project of an
// older release, or one whose file was written elsewhere, may hold one, and
// it is the user who mends it, told which value, field and range.
#pragma once
#include <string>
#include <vector>

#include "Dati.h"
#include "U_limitimodello.h"

class cIntervento;
struct RecordCarico;

// A value and the range of its field. Nome is the name the value goes by,
// in the current language, when it is not its range's own ("tirante 1:
// lunghezza tirante", "passo X della maglia dei centri").
struct ValoreCampo {
    const LimiteCampo* Limite;
    double Valore;
    std::string Nome = {};
};

// The values of a record, held to the fields its editor shows for its kind
// (a soil's page or a rock's, a concentrated load's or a distributed one's,
// a micropile's tube, a passive anchor's shear): a soil's; a load's
// intensities; an intervention's own, then its pile rows' and its anchors'
// (named "palo 2: ...", "tirante 1: ..."). The abscissas of the loads and
// interventions are coordinates, apart (ValoriProgettoFuoriLimiti).
std::vector<ValoreCampo> ValoriTerreno(const RecordTerreno& t);
std::vector<ValoreCampo> ValoriCarico(const RecordCarico& c);
std::vector<ValoreCampo> ValoriIntervento(const cIntervento& r);
// The settings of the circular search whose range is not a count: the
// radius, its increment, the steps of the grid of centres and the forces at
// the ends of a surface (whether their switches are on or not).
std::vector<ValoreCampo> ValoriRicerca(const RecordOpzioniAnalisi& o);
// The counts of the search, in this order: the nodes of the grid of
// centres along X and along Y, the radius increments, the downstream and
// the upstream subdivisions (Nv, Nm).
std::vector<ValoreCampo> ValoriConteggiRicerca(const RecordOpzioniAnalisi& o);
// The slice setting in use (width or number) and the counts of the search.
std::vector<ValoreCampo> ValoriStrisceEConteggi(const RecordOpzioniAnalisi& o);
// The other settings of the analysis options: the methods' parameters, the
// equilibrium tolerance's exponent, the heights of the end forces, the
// safety of the works' strength, the D.M. 1996 seismic intensity.
std::vector<ValoreCampo> ValoriMetodi(const RecordOpzioniAnalisi& o);
// The limits of the exclusion conditions that are not coordinates.
std::vector<ValoreCampo> ValoriEsclusione(const RecordCondizioniEsclusione& e);
// The partial and safety coefficients of one set (static or seismic).
std::vector<ValoreCampo> ValoriCoefficientiParziali(const RecordCoefficientiParziali& c);

// A coordinate of the search (a point, or an abscissa alone when y is
// null) with the range its field takes in the search and exclusion
// dialogs, and its name there.
struct CoordinataRicerca {
    const char* it;
    const char* en;
    double* x;
    double* y;
    const LimiteCampo* limite;
};
// Every coordinate of the search, whether its switch is on or not (the
// lowest ordinate of the exclusion conditions, a coordinate too, apart).
std::vector<CoordinataRicerca> CoordinateRicerca(RecordOpzioniAnalisi& o, RecordCondizioniEsclusione& e);

// "<field> <value> fuori dai limiti: da <min> a <max> <unit>" in the current
// language and units, the numbers as the field shows them (NumeriMessaggio),
// when the value is outside its field's range; empty when it is within.
std::string ValoreFuoriLimiti(const ValoreCampo& v);
// The message of the first of the values outside its range; empty when none is.
std::string PrimoValoreFuoriLimiti(const std::vector<ValoreCampo>& v);
// A point as a message writes it, "(x; y)", both coordinates as the field of
// the range shows them.
std::string TestoPunto(PuntoR p, const LimiteCampo& l = CAMPO_COORDINATA);
// "Punto 5 del modello (120; 12) fuori dall'estensione del modello, da (0;
// 0) a (100; 50)" when model point i (0-based) lies outside the extent from
// corner a to corner b (a millionth of a metre of tolerance: points read as
// written); empty when it lies inside. The imports refuse such a point, an
// open lists it.
std::string PuntoFuoriEstensione(int i, PuntoR p, PuntoR a, PuntoR b);
// "coordinate da -9999 a 9999 m": the range of a coordinate's field.
std::string LimitiCoordinate(const LimiteCampo& l = CAMPO_COORDINATA);
// A coordinate or a length given in metres as a coordinate's field shows
// it, in the current units and with the language's decimal sign: without
// its unit ("16,4") and with it ("16,4 ft").
std::string TestoCoordinata(double metri);
std::string TestoLunghezza(double metri);

// Every value of the project state outside the range of its field, one line
// each, its record first ("Terreno 1 "Sabbia": peso di volume 5 fuori dai
// limiti: da 10 a 30000 kg/mc"): the extent, the model's points (outside
// their field's range, or else outside the model's extent), the water
// lines and failure surfaces, the soils, the loads and interventions with
// their abscissas, the analysis options (search, slices, methods), the
// exclusion conditions and the partial coefficients. The seismic
// coefficients and the drawing's settings are not held to their fields
// here: a project without a site keeps an F0 of 0, and the program sets the
// dimension lines' distances from the extent.
std::vector<std::string> ValoriProgettoFuoriLimiti();
// The message that lists them (the first MASSIMO_VALORI_ELENCATI, then how
// many more), in the current language; empty when there is none.
constexpr size_t MASSIMO_VALORI_ELENCATI = 20;
std::string MessaggioValoriFuoriLimiti();
// Shows that message when the project state holds such a value; changes
// nothing. 1 when it was shown.
int SegnalaValoriFuoriLimiti();
