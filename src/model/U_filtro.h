// Filter of the analysed surfaces: the graphical results window can show only
// the analysed surfaces that meet one condition (a range of safety factor, of
// volume, of downhill or uphill abscissa, crossing an intervention, or the
// one surface that makes the most of an intervention). FiltraSuperfici
// applies the condition by setting the selection mark (fuoriSelezione) of
// every result record of SuperficiAnalizzate; the results filter's own mark
// (nascostoFiltro) is left as that filter set it.
#pragma once
#include <cstdint>

class cPolilinea;
class CerchioCritico;
class LavoroLungo;

// The conditions of the filter, edited by the surface-visibility dialog and
// kept by the results window (not stored in the project).
struct OPZ_VIS {
    // -1 none chosen, 0 safety factor in [FsMin, FsMax], 1 volume in
    // [VolumeMin, VolumeMax], 2 downhill abscissa in [XValleMin, XValleMax],
    // 3 uphill abscissa in [XMonteMin, XMonteMax], 4 surfaces crossing the
    // intervention IndiceIntervento, 5 the surface that makes the most of it.
    int32_t Condizione = -1;
    int32_t CentroRaggio = 1;       // view of the results window: draw centre and radius
    int32_t IndiceIntervento = 0;   // index in the interventions of the slope model; -1 none
    double FsMin = 0.5, FsMax = 1.0;
    double VolumeMin = 10.0, VolumeMax = 100.0;
    double XValleMin = 0.0, XValleMax = 100.0;
    double XMonteMin = 0.0, XMonteMax = 100.0;
    // Condition 5: 0 largest percentage of use ("Percentuale"), 1 largest
    // resistance ("Resistenza"), 2 largest product of the two ("Entrambe").
    int32_t CriterioIntervento = 2;
    // Condition 5: also require a safety factor not above the best so far
    // ("Superficie con Fs minimo").
    int32_t SoloFsMinimo = 0;
};

// Conditions of the filter.
enum : int {
    FILTRO_NESSUNO = -1,
    FILTRO_COEFFICIENTE = 0,
    FILTRO_VOLUME = 1,
    FILTRO_XVALLE = 2,
    FILTRO_XMONTE = 3,
    FILTRO_INTERSECA_INTERVENTO = 4,
    FILTRO_SFRUTTA_INTERVENTO = 5,
};

// Marks every analysed surface out of the selection, then puts in it those
// that meet the condition among the surfaces computed with the current
// method (status 1) that the results filter, when on, does not hide: the
// selection is what the surfaces table of the conditions lists.
// Every value of a surface (safety factor, intervention items) is that of
// the current method of OpzioniAnalisi. The marks are written once the
// selection is whole. Within a long work (lavoro) the surfaces are looked
// through in its steps, the bar at the share done: -1 when it is not to go
// on (a stop before the marks are written), every mark as it was.
// - Conditions 0 to 3: answers the number shown (range ends included);
//   *indice is the position among the shown surfaces (in array order, from
//   0) of the first with the lowest safety factor, -1 when none is shown.
// - Condition 4: answers the number shown; *indice is -1.
// - Condition 5: answers 1 when some surface carries an item at the
//   intervention's abscissa (to the centimetre), else 0; only the best
//   surface stays shown (a later one wins a tie); *indice is -1.
// An intervention index that names no intervention of the slope model, and
// any other condition, shows nothing (answer 0, *indice -1).
int FiltraSuperfici(int* indice, const OPZ_VIS& opzioni, LavoroLungo* lavoro = nullptr);

// Whether the results filter, when switched on, hides the surface.
bool NascostaDalFiltro(const CerchioCritico& c);
// Whether the surface is left out of the conditions' view and table: out of
// the selection, or hidden by the results filter.
bool FuoriCondizioni(const CerchioCritico& c);

// The polyline through the slice bases of an analysed surface, with its two
// ends: the analysis unit installs the routine that slices the surface again
// (null: the surface's own geometry is followed, see PolilineaSuperficie).
// Answers 1 when the polyline was built.
extern int (*AnalisiPolilineaBasiStrisce)(cPolilinea& basi, CerchioCritico& superficie);

// The line of an analysed surface from its downhill to its uphill end: the
// polyline of a generic surface; for a circle or a logarithmic spiral, points
// every few degrees along the curve about the centre (the radius varying
// exponentially with the angle between the two ends' radii, which is the
// circle itself when both ends lie at the same distance). 1 when built.
int PolilineaSuperficie(cPolilinea& linea, const CerchioCritico& superficie);
