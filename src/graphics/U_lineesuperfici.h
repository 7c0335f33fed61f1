// The lines of the analysed surfaces as the slicing sees them, built once
// per results set for every drawing that shows whole surfaces (views 1 and
// 7, the highlighted current surface, DisegnaSuperficie).
//
// A circle or a spiral is the polyline through its slice boundaries: a
// vertex (x, ordinate of the surface) at every boundary, moved up onto a
// rigid stratum where the base follows its top, and the uphill end last
// (PolilineaSuperficie of the slicing); a generic surface is its own
// polyline. So the drawn line bends where the slices bend, and crosses
// nothing the slices do not.
//
// The lines of all the surfaces of SuperficiAnalizzate are built on the
// analysis threads into one flat array of logical points (world metres
// times ScalaDisegno, rounded), with what the paint of the surfaces needs
// beside them: which surfaces repeat the geometry or the centre of an
// earlier one, and the radius lines with their labels. The whole carries the
// key of what it was built from (every surface's geometry, the slicing
// description of the model and options, the scale, the length unit): the
// results window builds it when it learns of new results, and a paint only
// checks the key (a few milliseconds for 100,000 surfaces), building it
// then only when nobody did before.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Pl_types.h"
#include "U_libgeom.h"

class CerchioCritico;
class LavoroLungo;
class cPolilinea;

// A radius of a surface as the drawing shows it: from the centre to one end,
// with its label "R=... [m]" at the midpoint, turned along it.
struct RaggioSuperficie {
    TPoint Estremo;                 // the end, logical units
    TPoint Medio;                   // where the label starts (left, bottom)
    int32_t Angolo = 0;             // the label's turn, tenths of a degree (never upside down)
    int32_t Testo = 0;              // its text in LineeSuperficiAnalizzate::Testi
};

// A radius line in the order of the drawing, with what the paint reads of it
// side by side (the paint walks them one after the other).
struct LineaRaggio {
    TPoint Centro, Estremo;         // logical units
    int32_t Superficie = 0;
};

// A radius label in the order of the drawing.
struct EtichettaRaggio {
    TPoint Medio;                   // where it starts (left, bottom), logical units
    int32_t Angolo = 0;             // its turn, tenths of a degree
    int32_t Testo = 0;              // its text in LineeSuperficiAnalizzate::Testi
    int32_t Superficie = 0;
};

struct LineeSuperficiAnalizzate {
    bool Valide = false;
    uint64_t Chiave = 0;
    uint64_t Descrizione = 0;       // the key of what the lines come from besides the surfaces
    int Costruzioni = 0;            // builds so far (kept when the lines are dropped)
    int Riusate = 0;                // lines of this build taken from the build before
    int Numero = 0;                 // surfaces
    std::vector<TPoint> Punti;      // the points of the lines, each line's points one after the other
    std::vector<uint32_t> Inizi;    // line i is Punti[Inizi[i]] and the Lunghezze[i] - 1 points after it
    std::vector<uint32_t> Lunghezze;
    std::vector<uint64_t> Impronte; // the geometry of each surface, hashed
    // The first surface (index) of the same geometry: a surface repeated for
    // another case or seismic action lies on it. A generic surface is its
    // own first.
    std::vector<int32_t> PrimaGeometria;
    // The first surface whose centre falls on the same logical point (the
    // centre mark is drawn once); -1 for a generic surface.
    std::vector<int32_t> PrimoCentro;
    std::vector<TPoint> Centri;     // the centre of each surface, logical units
    // The radii of surface i: none for a generic surface, one (to the
    // downhill end) for a circle, two for a spiral.
    std::vector<uint8_t> NumeroRaggi;
    std::vector<std::string> Testi; // the distinct radius labels
    // Every radius in the order the drawing goes through them: by centre and
    // then by end, so that those that fall on one line of the screen come
    // one after the other; the labels by turn, so that a run of labels
    // shares the turn of the text.
    std::vector<LineaRaggio> LineeRaggi;
    std::vector<EtichettaRaggio> EtichetteRaggi;

    // The points of line i and their count (fewer than 2: no line).
    const TPoint* Linea(int i, int& n) const {
        n = static_cast<int>(Lunghezze[static_cast<size_t>(i)]);
        return Punti.data() + Inizi[static_cast<size_t>(i)];
    }
};

// The lines of SuperficiAnalizzate, built again first when what they were
// built from changed. A building after the surfaces only moved (a sort, a
// re-sort after a recalculation, the same results read again) takes every
// line from the build before instead of slicing the surfaces again, and
// makes the rest (repeated geometries and centres, the radii and their
// labels) anew: the lines are those a building from nothing gives.
const LineeSuperficiAnalizzate& LineeSuperfici();
// The same for a drawing that is a long work: the key and a building go in
// steps of a few milliseconds (on one thread; the threads share each step),
// after each of which the work's Prosegui is asked with the part of the
// building done (0 to 1; 0 while the key is taken). Null when it answered
// no (a stop, or what the events let run rearranged the table): the work
// stops there; lines already valid stay, and a building stopped halfway
// keeps what a later one can take again.
const LineeSuperficiAnalizzate* LineeSuperficiAPassi(LavoroLungo& lavoro);
// The key of the present results set (what LineeSuperfici compares).
uint64_t ChiaveLineeSuperfici();
// Drops the lines and releases their memory.
void LiberaLineeSuperfici();

// The line of one surface (any record), world units: the polyline the
// slicing gives it, or for a surface that cannot be sliced the curve about
// its centre (PolilineaSuperficie of the filter). False without a line.
bool LineaSuperficie(const CerchioCritico& rec, cPolilinea& linea);

// The same for many surfaces of one model (the circles of the graphical
// input): the model's description is prepared once, at the first line.
class CostruttoreLinee {
public:
    CostruttoreLinee();
    ~CostruttoreLinee();
    CostruttoreLinee(const CostruttoreLinee&) = delete;
    CostruttoreLinee& operator=(const CostruttoreLinee&) = delete;
    bool Linea(const CerchioCritico& rec, cPolilinea& linea);

private:
    struct Dati;
    std::unique_ptr<Dati> d_;
};

// The turn of the label of the radius from the centre c to the end p, in
// tenths of a degree: 0 for a vertical radius, never upside down.
int AngoloEtichettaRaggio(PuntoR c, PuntoR p);
// The label of a radius of r metres: "R=12.50 [m]" in the length unit.
std::string TestoRaggioSuperficie(double r);
