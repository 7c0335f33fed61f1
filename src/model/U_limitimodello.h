// The ranges the dialogs' number fields take, in the internal units: the
// dialogs bind their fields to them, the imports check what a file brings
// against the same ranges, so that an imported model can be edited and
// searched like one drawn by hand, and an opened project is checked
// against them (U_controllolimiti.h). One named range per field (or per
// kind of value); a field's range is never written anywhere else.
#pragma once

#include <string>

#include "Ze_files.h"
#include "Ze_msg.h"

// ---------------------------------------------------------------------------
// The extent and the coordinates, in metres.

// Width and height of the extent ("Estensioni": "Estensione X", "Estensione Y").
inline constexpr double LATO_ESTENSIONE_MASSIMO = 2999.0;

// Coordinates, either sign: the origin of the extent, the model's points and
// the vertices of the water lines and failure surfaces (the coordinate
// tables), the abscissas of the loads and of the interventions.
inline constexpr double COORDINATA_MASSIMA = 9999.0;

// Origin of the grid of centres, both coordinates: the grid runs up and to
// the right from it.
inline constexpr double ORIGINE_MAGLIA_MINIMA = -300.0;
inline constexpr double ORIGINE_MAGLIA_MASSIMA = 1000.0;

// The origin of the grid of centres can be put at the left edge of a model
// whose extent begins at the abscissa x0,
inline bool MagliaCollocabileX(double x0) { return x0 >= ORIGINE_MAGLIA_MINIMA && x0 <= ORIGINE_MAGLIA_MASSIMA; }
// and just above a ground that rises to yTerreno.
inline bool MagliaCollocabileY(double yTerreno) {
    return yTerreno >= ORIGINE_MAGLIA_MINIMA && yTerreno < ORIGINE_MAGLIA_MASSIMA;
}

// A point of the model lies inside its extent, from corner a to corner b,
// to the centimetre on both axes: where the graphical input and the tables
// of points take a point moved.
bool DentroEstensione(PuntoR p, PuntoR a, PuntoR b);

// ---------------------------------------------------------------------------
// The range of a field.

struct LimiteCampo {
    // The value as a message names it ("peso di volume", "unit weight").
    const char* Italiano;
    const char* Inglese;
    // The kind of the value: the limits are in its internal unit (kg/m³ for
    // a unit weight, kg/cm² for a cohesion), the field shows it in the
    // user's unit.
    TipoUnita Unita;
    double Minimo;
    double Massimo;
    // Decimals the field shows (0 for a whole number).
    int Decimali;

    constexpr bool Contiene(double v) const { return v >= Minimo && v <= Massimo; }
};

// The coordinates: of the points, vertices, loads and interventions
// ("X", "Y", "Posizione X", "Ascissa Iniziale"), of the points and abscissas
// of the searches and of the exclusion limits; the shifts of the points
// ("DY") are held to it too.
inline constexpr LimiteCampo CAMPO_COORDINATA{"coordinata", "coordinate", LUNG1, -COORDINATA_MASSIMA,
                                              COORDINATA_MASSIMA, 2};
// A side of the extent; the abscissas measured from the extent's left edge
// (the points of the generated profile) are held to it too.
inline constexpr LimiteCampo CAMPO_LATO_ESTENSIONE{"lato dell'estensione", "side of the extent", LUNG1, 0.0,
                                                   LATO_ESTENSIONE_MASSIMO, 2};
// A distance between two points of one model, either sign: the abscissa of
// a wall's pile row from the wall, the depth of an anchor of a wall below
// its head. No two points of a model lie farther apart than its extent.
inline constexpr LimiteCampo CAMPO_SCOSTAMENTO{"posizione rispetto all'opera", "position from the structure", LUNG1,
                                               -LATO_ESTENSIONE_MASSIMO, LATO_ESTENSIONE_MASSIMO, 2};
// Origin of the grid of centres.
inline constexpr LimiteCampo CAMPO_ORIGINE_MAGLIA{"origine della maglia dei centri", "origin of the grid of centres",
                                                  LUNG1, ORIGINE_MAGLIA_MINIMA, ORIGINE_MAGLIA_MASSIMA, 2};
// Point P of the circular search: a metre more than the coordinates.
inline constexpr LimiteCampo CAMPO_PUNTO_P_CIRCOLARE{"punto P della ricerca circolare",
                                                     "point P of the circular search", LUNG1, -COORDINATA_MASSIMA - 1.0,
                                                     COORDINATA_MASSIMA + 1.0, 2};
// Point P of the generic search: where the grid of centres can stand.
inline constexpr LimiteCampo CAMPO_PUNTO_P_GENERICA{"punto P della ricerca generica", "point P of the generic search",
                                                    LUNG1, ORIGINE_MAGLIA_MINIMA, ORIGINE_MAGLIA_MASSIMA, 2};

// ---------------------------------------------------------------------------
// The search of the circular surfaces ("Imposta superficie di rottura
// circolare", "Modifica passo maglia centri"). The steps are positive and
// the increment not negative: a grid that folds on itself or radii that
// shrink below zero cannot be analysed. The counts are those the data
// file's reader takes at most (Ze_files.h).

inline constexpr LimiteCampo CAMPO_PASSO_MAGLIA{"passo della maglia dei centri", "step of the grid of centres", LUNG1,
                                                0.01, 1000.0, 2};
inline constexpr LimiteCampo CAMPO_PUNTI_MAGLIA{"numero di punti della maglia dei centri",
                                                "number of points of the grid of centres", UDIM, 1.0,
                                                PUNTI_MAGLIA_MASSIMI, 0};
inline constexpr LimiteCampo CAMPO_RAGGIO{"raggio", "radius", LUNG1, 1.0, 100000.0, 2};
inline constexpr LimiteCampo CAMPO_INCREMENTO_RAGGIO{"incremento del raggio", "radius increment", LUNG1, 0.0, 1000.0,
                                                     2};
inline constexpr LimiteCampo CAMPO_NUMERO_INCREMENTI{"numero di incrementi del raggio", "number of radius increments",
                                                     UDIM, 1.0, INCREMENTI_RAGGIO_MASSIMI, 0};
// Of the ranges of the downstream and upstream ends (Nv, Nm).
inline constexpr LimiteCampo CAMPO_SUDDIVISIONI{"numero di suddivisioni", "number of subdivisions", UDIM, 1.0,
                                                SUDDIVISIONI_MASSIME, 0};

// The family of surfaces generated from one ("Opzioni generazione
// superfici di rottura"): the step of a translation, of a rotation, and
// the steps taken either side.
inline constexpr LimiteCampo CAMPO_GENERA_PASSO{"passo della traslazione", "translation step", LUNG1, 0.1, 99.0, 2};
inline constexpr LimiteCampo CAMPO_GENERA_PASSO_ROTAZIONE{"passo della rotazione [°]", "rotation step [°]", UDIM, 0.5,
                                                          30.0, 2};
inline constexpr LimiteCampo CAMPO_GENERA_PASSI_DA{"primo passo", "first step", UDIM, -99.0, 100.0, 0};
inline constexpr LimiteCampo CAMPO_GENERA_PASSI_A{"ultimo passo", "last step", UDIM, 0.0, 99.0, 0};

// ---------------------------------------------------------------------------
// The methods' settings ("Condizioni al contorno e forze interstrisce",
// "Opzioni Analisi Interventi").

inline constexpr LimiteCampo CAMPO_K_JANBU{"parametro K di Janbu", "K parameter of Janbu", UDIM, 0.0, 1.0, 5};
// The two abscissas (or ordinates) of the function f(x) of
// Morgenstern-Price and GLE.
inline constexpr LimiteCampo CAMPO_PARAMETRO_FUNZIONE{"parametro della funzione f(x)", "parameter of the function f(x)",
                                                      UDIM, 0.0, 1.0, 2};
// The power of ten of the equilibrium tolerance (1.0E-4 is -4).
inline constexpr LimiteCampo CAMPO_ESPONENTE_TOLLERANZA{"esponente della tolleranza di equilibrio",
                                                        "exponent of the equilibrium tolerance", UDIM, -20.0, -3.0,
                                                        0};
// The forces E and X at the downstream and upstream ends of a surface, and
// the height of E on the end as a fraction of it.
inline constexpr LimiteCampo CAMPO_FORZA_CONTORNO{"forza al contorno", "boundary force", FORZA1, 0.0, 999999.0, 2};
inline constexpr LimiteCampo CAMPO_ALTEZZA_FORZA_CONTORNO{"altezza relativa della forza al contorno",
                                                          "relative height of the boundary force", UDIM, 0.0, 1.0,
                                                          1};
inline constexpr LimiteCampo CAMPO_SICUREZZA_INTERVENTI{"coefficiente di sicurezza della resistenza interventi",
                                                        "safety coefficient of the works' strength", UDIM, 1.0,
                                                        100.0, 2};

// ---------------------------------------------------------------------------
// The exclusion conditions ("Condizioni sulle superfici"); their abscissas
// and lowest ordinate are coordinates.

inline constexpr LimiteCampo CAMPO_ESCLUSIONE_CORDA{"corda minima", "least chord", LUNG1, 0.0, 99.0, 2};
inline constexpr LimiteCampo CAMPO_ESCLUSIONE_FRECCIA{"freccia minima", "least height", LUNG1, 0.0, 99.0, 2};
inline constexpr LimiteCampo CAMPO_ESCLUSIONE_FRECCIA_CORDA{"rapporto freccia/corda massimo",
                                                            "greatest height/chord ratio", UDIM, 0.0, 99.0, 2};
inline constexpr LimiteCampo CAMPO_ESCLUSIONE_VOLUME{"volume minimo", "least volume", VOLUME, 0.0, 99.0, 2};
inline constexpr LimiteCampo CAMPO_ESCLUSIONE_PENDENZA{"pendenza minima [%]", "least slope [%]", UDIM, 0.0, 99.0, 2};
inline constexpr LimiteCampo CAMPO_ESCLUSIONE_COEFFICIENTE{"coefficiente di sicurezza massimo",
                                                           "greatest safety factor", UDIM, 2.0, 99.0, 2};

// ---------------------------------------------------------------------------
// The seismic action ("Opzioni sisma"): the D.M. 1996 coefficient in
// percent of g, the N.T.C. parameters of the two limit states.

inline constexpr LimiteCampo CAMPO_SISMA_INTENSITA_DM96{"coefficiente di intensità sismica [%]",
                                                        "seismic intensity coefficient [%]", UDIM, 0.0, 100.0, 2};
inline constexpr LimiteCampo CAMPO_SISMA_RAPPORTO_VERTICALE{"rapporto tra intensità sismica verticale e orizzontale",
                                                            "vertical/horizontal seismic intensity ratio", UDIM, 0.0,
                                                            1.0, 2};
inline constexpr LimiteCampo CAMPO_SISMA_AG{"ag", "ag", UDIM, 0.0, 100.0, 3};
inline constexpr LimiteCampo CAMPO_SISMA_F0{"F0", "F0", UDIM, 2.2, 10.0, 3};
inline constexpr LimiteCampo CAMPO_SISMA_TC{"Tc*", "Tc*", UDIM, 0.0, 100.0, 3};
inline constexpr LimiteCampo CAMPO_SISMA_SS{"amplificazione stratigrafica Ss", "stratigraphic amplification Ss", UDIM,
                                            0.0, 100.0, 3};
inline constexpr LimiteCampo CAMPO_SISMA_ST{"amplificazione topografica St", "topographic amplification St", UDIM,
                                            0.0, 100.0, 2};
inline constexpr LimiteCampo CAMPO_SISMA_BETA{"coefficiente beta", "beta coefficient", UDIM, 0.01, 1.0, 2};

// The generation of an accelerogram ("Calcola accelerogramma"): factors of
// the spectrum, times and counts.
inline constexpr LimiteCampo CAMPO_ACCELEROGRAMMA_FATTORE{"fattore dello spettro", "factor of the spectrum", UDIM, 0.0,
                                                          100.0, 3};
inline constexpr LimiteCampo CAMPO_ACCELEROGRAMMA_TEMPO{"tempo [s]", "time [s]", UDIM, 0.001, 100.0, 3};
inline constexpr LimiteCampo CAMPO_ACCELEROGRAMMA_DURATA{"durata totale [s]", "total duration [s]", UDIM, 0.01, 100.0,
                                                         3};
inline constexpr LimiteCampo CAMPO_ACCELEROGRAMMA_CONTEGGIO{"numero", "number", UDIM, 1.0, 100.0, 0};
inline constexpr LimiteCampo CAMPO_ACCELEROGRAMMA_SEME{"intero arbitrario dispari", "odd arbitrary integer", UDIM, 1.0,
                                                       9999.0, 0};

// ---------------------------------------------------------------------------
// The partial and safety coefficients of the design codes ("Coefficienti
// parziali e di combinazione").

inline constexpr LimiteCampo CAMPO_COEFFICIENTE_AZIONI{"coefficiente parziale delle azioni",
                                                       "partial coefficient of the actions", UDIM, 0.0, 100.0, 2};
inline constexpr LimiteCampo CAMPO_COEFFICIENTE_PARAMETRI{"coefficiente parziale dei parametri geotecnici",
                                                          "partial coefficient of the geotechnical parameters", UDIM,
                                                          1.0, 100.0, 2};
inline constexpr LimiteCampo CAMPO_COEFFICIENTE_SICUREZZA{"coefficiente di sicurezza richiesto",
                                                          "required safety coefficient", UDIM, 0.0, 100.0, 2};

// ---------------------------------------------------------------------------
// The analysed surfaces shown ("Filtro sulle superfici analizzate",
// "Visualizzazione superfici"): safety factors, volumes, the number of one.
// The lower end of the filter's factors may be below nought.

inline constexpr LimiteCampo CAMPO_FILTRO_FS_MINIMO{"coefficiente di sicurezza minimo", "least safety factor", UDIM,
                                                    -100.0, 100.0, 3};
inline constexpr LimiteCampo CAMPO_FS{"coefficiente di sicurezza", "safety factor", UDIM, 0.0, 100.0, 3};
inline constexpr LimiteCampo CAMPO_VOLUME_SUPERFICIE{"volume", "volume", VOLUME, 0.0, 99999.0, 3};
inline constexpr LimiteCampo CAMPO_NUMERO_SUPERFICIE{"numero della superficie", "surface number", UDIM, 0.0,
                                                     999999999.0, 0};

// ---------------------------------------------------------------------------
// The drawing ("Opzioni grafiche", "Griglia e snap"): dimension lines, the
// scale of the loads' arrows, the grid of the graphical input.

inline constexpr LimiteCampo CAMPO_DISTANZA_QUOTE{"distanza delle quote", "distance of the dimensions", LUNG2, 0.0,
                                                  10.0, 2};
inline constexpr LimiteCampo CAMPO_ALTEZZA_RETTANGOLO_QUOTE{"altezza del rettangolo delle quote",
                                                            "height of the dimensions' box", LUNG2, 0.0, 10.0, 2};
inline constexpr LimiteCampo CAMPO_SCALA_CARICHI_CONCENTRATI{"scala dei carichi concentrati",
                                                             "scale of the concentrated loads", FORZA1, 100.0, 99000.0,
                                                             0};
inline constexpr LimiteCampo CAMPO_SCALA_CARICHI_DISTRIBUITI{"scala dei carichi distribuiti",
                                                             "scale of the distributed loads", QLINEARE, 100.0, 99000.0,
                                                             0};
inline constexpr LimiteCampo CAMPO_PASSO_GRIGLIA{"passo della griglia", "grid step", LUNG1, 0.01, 100.0, 2};
inline constexpr LimiteCampo CAMPO_TOLLERANZA_PUNTO{"tolleranza sul punto", "tolerance on the point", LUNG1, 0.0, 1.0,
                                                    2};

// ---------------------------------------------------------------------------
// The report's pages ("Opzioni Impaginatore", "Scala disegno", a caption):
// the scale of the drawings (1 cm = so many cm), the distances in cm.

inline constexpr LimiteCampo CAMPO_SCALA_DISEGNI{"scala dei disegni", "drawing scale", UDIM, 1.0, 10000.0, 2};
inline constexpr LimiteCampo CAMPO_DISTANZA_DISEGNI{"distanza tra i disegni [cm]", "distance between drawings [cm]",
                                                    UDIM, 0.0, 1000.0, 2};
inline constexpr LimiteCampo CAMPO_PASSO_SNAP{"snap spostamento [cm]", "snap shift [cm]", UDIM, 0.0, 100.0, 2};
inline constexpr LimiteCampo CAMPO_ANGOLO_DIDASCALIA{"angolo [°]", "angle [°]", UDIM, -360.0, 360.0, 0};

// ---------------------------------------------------------------------------
// The program's settings ("Opzioni ambiente", the colours of the window)
// and the imports' ("Genera profilo", the DXF import's scale: metres a unit
// of the drawing).

inline constexpr LimiteCampo CAMPO_MINUTI_SALVATAGGIO{"minuti tra i salvataggi automatici",
                                                      "minutes between automatic saves", UDIM, 1.0, 60.0, 0};
inline constexpr LimiteCampo CAMPO_LIVELLI_UNDO{"livelli di 'Undo'", "'Undo' levels", UDIM, 1.0, 25.0, 0};
inline constexpr LimiteCampo CAMPO_BANDE_GRADIENTE{"bande del gradiente", "bands of the gradient", UDIM, 1.0, 100.0, 0};
inline constexpr LimiteCampo CAMPO_PUNTI_PROFILO{"numero di punti del profilo", "number of points of the profile", UDIM,
                                                 2.0, 150.0, 0};
inline constexpr LimiteCampo CAMPO_SCALA_DXF{"unità del disegno", "drawing unit", UDIM, 0.001, 9999.0, 3};

// ---------------------------------------------------------------------------
// The slices (analysis options).

inline constexpr LimiteCampo CAMPO_LARGHEZZA_STRISCE{"larghezza delle strisce", "slice width", LUNG1,
                                                     LARGHEZZA_STRISCE_MINIMA, LARGHEZZA_STRISCE_MASSIMA, 2};
inline constexpr LimiteCampo CAMPO_NUMERO_STRISCE{"numero di strisce", "number of slices", UDIM, NUMERO_STRISCE_MINIMO,
                                                  NUMERO_STRISCE_MASSIMO, 0};

// ---------------------------------------------------------------------------
// A soil or rock ("Descrizione terreno/roccia"). The lightest unit weight is
// that of the lightest fill a slope carries (blocks of expanded polystyrene,
// 10 to 30 kg/m³): below it a weight is practically none (0.00 kN/m³) and
// no surface would have a mass to slide.

inline constexpr LimiteCampo CAMPO_TERRENO_PESO_VOLUME{"peso di volume", "unit weight", PESO, 10.0, 30000.0, 0};
inline constexpr LimiteCampo CAMPO_TERRENO_PESO_SATURO{"peso di volume saturo", "saturated unit weight", PESO, 10.0,
                                                       30000.0, 0};
// A soil's page.
inline constexpr LimiteCampo CAMPO_TERRENO_ATTRITO{"angolo di attrito [°]", "friction angle [°]", UDIM, 0.0, 80.0, 1};
inline constexpr LimiteCampo CAMPO_TERRENO_COESIONE{"coesione", "cohesion", PRESS1, 0.0, 99.0, 4};
inline constexpr LimiteCampo CAMPO_TERRENO_ATTRITO_TOTALE{"angolo di attrito in tensioni totali [°]",
                                                          "total-stress friction angle [°]", UDIM, 0.0, 80.0, 1};
inline constexpr LimiteCampo CAMPO_TERRENO_COESIONE_TOTALE{"coesione non drenata", "undrained cohesion", PRESS1, 0.0,
                                                           99.0, 4};
// A rock's page.
inline constexpr LimiteCampo CAMPO_ROCCIA_GSI{"GSI", "GSI", UDIM, 1.0, 100.0, 0};
inline constexpr LimiteCampo CAMPO_ROCCIA_MI{"mi", "mi", UDIM, 1.0, 100.0, 0};
inline constexpr LimiteCampo CAMPO_ROCCIA_SIGMA_CI{"resistenza a compressione (sigma ci)",
                                                   "compressive strength (sigma ci)", PRESS1, 1.0, 10000.0, 2};
inline constexpr LimiteCampo CAMPO_ROCCIA_D{"D", "D", UDIM, 0.0, 1.0, 1};
inline constexpr LimiteCampo CAMPO_ROCCIA_JRC{"JRC", "JRC", UDIM, 1.0, 89.0, 1};
inline constexpr LimiteCampo CAMPO_ROCCIA_JCS{"JCS", "JCS", PRESS1, 1.0, 99999.0, 2};
inline constexpr LimiteCampo CAMPO_ROCCIA_ATTRITO_RESIDUO{"angolo di attrito residuo [°]",
                                                          "residual friction angle [°]", UDIM, 0.0, 89.0, 1};

// ---------------------------------------------------------------------------
// A load ("Carico concentrato", "Carico distribuito"); its abscissas are
// coordinates. Forces per unit width of slope, positive downwards and to
// the right; a distributed load presses on the ground.

inline constexpr LimiteCampo CAMPO_CARICO_FORZA_Y{"intensità della forza Y", "Y value", FORZA1, -9999999.0, 9999999.0,
                                                  2};
inline constexpr LimiteCampo CAMPO_CARICO_FORZA_X{"intensità della forza X", "X value", FORZA1, -9999999.0, 9999999.0,
                                                  2};
inline constexpr LimiteCampo CAMPO_CARICO_VALORE_Y{"valore Y", "Y value", QLINEARE, 0.0, 9999999.0, 2};
inline constexpr LimiteCampo CAMPO_CARICO_VALORE_X{"valore X", "X value", QLINEARE, -9999999.0, 9999999.0, 2};
// ψ₂ of a variable load.
inline constexpr LimiteCampo CAMPO_CARICO_PSI2{"coefficiente di combinazione sismico psi2", "seismic factor psi2", UDIM,
                                               0.0, 100.0, 2};

// ---------------------------------------------------------------------------
// The interventions; their abscissas are coordinates. The editors show two
// decimals.

// Of a wall and of a sheet-pile wall (and the safety of gabion benches).
inline constexpr LimiteCampo CAMPO_INTERVENTO_ALTEZZA_SCAVO{"altezza scavo", "excavation height", LUNG1, 0.0, 100.0, 2};
inline constexpr LimiteCampo CAMPO_INTERVENTO_GRADO_SICUREZZA{"grado di sicurezza desiderato", "desired safety level",
                                                              UDIM, 1.0, 100.0, 2};
// A strength per unit width of slope of a wall or a sheet-pile wall.
inline constexpr LimiteCampo CAMPO_OPERA_RESISTENZA{"resistenza", "strength", FORZA1, 0.0, 9999999.0, 2};

// A wall ("Muro").
inline constexpr LimiteCampo CAMPO_MURO_ALTEZZA_PARAMENTO{"altezza paramento", "facing height", LUNG1, 0.1, 20.0, 2};
inline constexpr LimiteCampo CAMPO_MURO_SPESSORE_TESTA{"spessore in testa", "thickness at the head", LUNG1, 0.1, 10.0,
                                                       2};
inline constexpr LimiteCampo CAMPO_MURO_INCLINAZIONE_ESTERNA{"inclinazione esterna [°]", "external inclination [°]",
                                                             UDIM, 0.0, 60.0, 2};
inline constexpr LimiteCampo CAMPO_MURO_INCLINAZIONE_INTERNA{"inclinazione interna [°]", "internal inclination [°]",
                                                             UDIM, -45.0, 45.0, 2};
inline constexpr LimiteCampo CAMPO_MURO_MENSOLA_VALLE{"mensola di valle", "downstream foundation", LUNG1, 0.0, 20.0, 2};
inline constexpr LimiteCampo CAMPO_MURO_MENSOLA_MONTE{"mensola di monte", "upstream foundation", LUNG1, 0.0, 20.0, 2};
inline constexpr LimiteCampo CAMPO_MURO_SPESSORE_FONDAZIONE{"spessore fondazione", "foundation thickness", LUNG1, 0.1,
                                                            10.0, 2};
inline constexpr LimiteCampo CAMPO_MURO_ALTEZZA_DENTE{"altezza dente", "shear key height", LUNG1, 0.0, 5.0, 2};
inline constexpr LimiteCampo CAMPO_MURO_LARGHEZZA_DENTE{"larghezza dente", "shear key thickness", LUNG1, 0.0, 5.0, 2};

// A sheet-pile wall ("Paratia") and the pile rows of a wall.
inline constexpr LimiteCampo CAMPO_PARATIA_ALTEZZA{"altezza paratia", "height", LUNG1, 0.1, 50.0, 2};
inline constexpr LimiteCampo CAMPO_PALI_LUNGHEZZA{"lunghezza", "length", LUNG1, 0.1, 50.0, 2};
inline constexpr LimiteCampo CAMPO_PALI_DIAMETRO{"diametro pali", "piles diameter", LUNG1, 0.1, 10.0, 2};
inline constexpr LimiteCampo CAMPO_PALI_INTERASSE{"interasse pali", "piles spacing", LUNG1, 0.1, 60.0, 2};
inline constexpr LimiteCampo CAMPO_PARATIA_ALTEZZA_CORDOLO{"altezza cordolo", "curb height", LUNG1, 0.1, 10.0, 2};
inline constexpr LimiteCampo CAMPO_PARATIA_LARGHEZZA_CORDOLO{"larghezza cordolo", "curb width", LUNG1, 0.1, 10.0, 2};
inline constexpr LimiteCampo CAMPO_PALI_DIAMETRO_TUBOLARE{"diametro tubolare", "tube diameter", LUNG3, 1.0, 300.0, 2};
inline constexpr LimiteCampo CAMPO_PALI_SPESSORE_TUBOLARE{"spessore tubolare", "tube thickness", LUNG3, 2.0, 100.0, 2};
inline constexpr LimiteCampo CAMPO_PARATIA_ALTEZZA_INEFFICACE{"altezza inefficace", "ineffective height", LUNG1, 0.0,
                                                              999.0, 2};

// The material of a wall, of a sheet-pile wall and of a wall's pile row
// ("Materiale Intervento").
inline constexpr LimiteCampo CAMPO_MATERIALE_RCK{"Rbk calcestruzzo", "Rbk concrete", PRESS1, 10.0, 999.0, 2};
inline constexpr LimiteCampo CAMPO_MATERIALE_ARMATURA_TESA{"percentuale armatura zona tesa [%]",
                                                           "steel percentage of the tensioned zone [%]", UDIM, 0.0,
                                                           100.0, 2};
inline constexpr LimiteCampo CAMPO_MATERIALE_ARMATURA_COMPRESSA{"percentuale armatura zona compressa [%]",
                                                                "steel percentage of the compressed zone [%]", UDIM,
                                                                0.0, 100.0, 2};
inline constexpr LimiteCampo CAMPO_MATERIALE_ARMATURA{"percentuale armatura [%]", "steel percentage [%]", UDIM, 0.0,
                                                      100.0, 2};
inline constexpr LimiteCampo CAMPO_MATERIALE_COPRIFERRO{"copriferro", "concrete cover", LUNG2, 0.0, 100.0, 2};
inline constexpr LimiteCampo CAMPO_MATERIALE_DIAMETRO_TONDINI{"diametro tondini", "steel diameter", LUNG3, 6.0, 100.0,
                                                              2};
inline constexpr LimiteCampo CAMPO_MATERIALE_FYK{"tensione snervamento acciaio [fyk]", "steel yield strength [fyk]",
                                                 PRESS1, 10.0, 99999.0, 2};
inline constexpr LimiteCampo CAMPO_MATERIALE_AREA{"area", "area", AREA, 10.0, 99999999.0, 2};
inline constexpr LimiteCampo CAMPO_MATERIALE_INERZIA{"inerzia", "moment of inertia", INERZIA, 10.0, 99999999.0, 2};
inline constexpr LimiteCampo CAMPO_MATERIALE_MODULO_ELASTICO{"modulo elastico", "elastic modulus", PRESS1, 1.0,
                                                             999999999.0, 2};
inline constexpr LimiteCampo CAMPO_MATERIALE_MOMENTO{"momento ultimo sezione", "ultimate moment of the section",
                                                     MOMENTO, 0.0, 999999.0, 2};
inline constexpr LimiteCampo CAMPO_MATERIALE_TAGLIO{"resistenza a taglio sezione", "shear strength of the section",
                                                    FORZA_ELEMENTO, 0.0, 99999.0, 2};

// An anchor ("Tirante"), alone or of a wall or a sheet-pile wall.
inline constexpr LimiteCampo CAMPO_TIRANTE_LUNGHEZZA{"lunghezza tirante", "anchor length", LUNG1, 1.0, 99.0, 2};
inline constexpr LimiteCampo CAMPO_TIRANTE_INCLINAZIONE{"inclinazione tirante [°]", "anchor inclination [°]", UDIM, 0.0,
                                                        80.0, 2};
inline constexpr LimiteCampo CAMPO_TIRANTE_INTERASSE{"interasse tiranti", "anchors spacing", LUNG1, 0.5, 60.0, 2};
inline constexpr LimiteCampo CAMPO_TIRANTE_LUNGHEZZA_FONDAZIONE{"lunghezza fondazione", "bonded length", LUNG1, 0.1,
                                                                100.0, 2};
// Per anchor: the tension of an active one, the shear of a passive one.
inline constexpr LimiteCampo CAMPO_TIRANTE_TIRO{"tiro applicato", "tension applied", FORZA_ELEMENTO, 0.0, 999999.0, 2};
inline constexpr LimiteCampo CAMPO_TIRANTE_TAGLIO{"resistenza taglio", "shear strength", FORZA_ELEMENTO, 0.0, 999999.0,
                                                  2};
// An anchor alone: its own diameter and curb.
inline constexpr LimiteCampo CAMPO_TIRANTE_DIAMETRO{"diametro tiranti", "rods diameter", LUNG2, 0.01, 99.0, 2};
inline constexpr LimiteCampo CAMPO_TIRANTE_ALTEZZA_CORDOLO{"altezza cordolo", "curb height", LUNG1, 0.1, 99.0, 2};
inline constexpr LimiteCampo CAMPO_TIRANTE_LARGHEZZA_CORDOLO{"larghezza cordolo", "curb width", LUNG1, 0.0, 100.0, 2};
// An anchor of a wall or a sheet-pile wall ("Tiranti").
inline constexpr LimiteCampo CAMPO_TIRANTI_DIAMETRO{"diametro tiranti", "rods diameter", LUNG2, 5.0, 99.0, 2};

// Reinforced earth ("Terra Armata").
inline constexpr LimiteCampo CAMPO_TERRA_ARMATA_INTERASSE{"interasse elementi", "spacing of the elements", LUNG1, 0.1,
                                                          99.0, 2};
inline constexpr LimiteCampo CAMPO_TERRA_ARMATA_TRAZIONE{"resistenza a trazione", "tensile strength", FORZA_LUNGHEZZA,
                                                         0.0, 99999.0, 2};
inline constexpr LimiteCampo CAMPO_TERRA_ARMATA_TAGLIO{"resistenza a taglio", "shear strength", FORZA_LUNGHEZZA, 0.0,
                                                       9999.0, 2};
inline constexpr LimiteCampo CAMPO_TERRA_ARMATA_SOMMITA{"larghezza in sommità", "element length at the top", LUNG1, 1.0,
                                                        99.0, 2};
inline constexpr LimiteCampo CAMPO_TERRA_ARMATA_BASE{"larghezza alla base", "element length at the base", LUNG1, 1.0,
                                                     99.0, 2};
inline constexpr LimiteCampo CAMPO_TERRA_ARMATA_ADERENZA{"Lader/Ltot", "Ladherence/Ltotal", UDIM, 0.0, 1.0, 2};

// Gabion benches ("Gradoni"); the width and height of a bench are those of
// every bench, alike or differentiated ("Elenco Gradoni").
inline constexpr LimiteCampo CAMPO_GRADONI_NUMERO{"numero gradoni", "number of benches", UDIM, 1.0, 10.0, 0};
inline constexpr LimiteCampo CAMPO_GRADONI_BASE{"base gradone", "bench width", LUNG1, 0.2, 10.0, 2};
inline constexpr LimiteCampo CAMPO_GRADONI_ALTEZZA{"altezza gradone", "bench height", LUNG1, 0.1, 10.0, 2};
inline constexpr LimiteCampo CAMPO_GRADONI_FONDAZIONE_VALLE{"lunghezza fondazione di valle",
                                                            "downstream foundation length", LUNG1, 0.0, 10.0, 2};
inline constexpr LimiteCampo CAMPO_GRADONI_FONDAZIONE_MONTE{"lunghezza fondazione di monte",
                                                            "upstream foundation length", LUNG1, 0.0, 10.0, 2};
inline constexpr LimiteCampo CAMPO_GRADONI_SPESSORE_FONDAZIONE{"spessore fondazione", "foundation thickness", LUNG1,
                                                               0.0, 10.0, 2};
inline constexpr LimiteCampo CAMPO_GRADONI_INCLINAZIONE{"inclinazione [°]", "inclination [°]", UDIM, 0.0, 100.0, 2};
inline constexpr LimiteCampo CAMPO_GRADONI_PESO_VOLUME{"peso di volume", "unit weight", PESO, 1.0, 9999.0, 2};
inline constexpr LimiteCampo CAMPO_GRADONI_RESISTENZA{"resistenza", "strength", FORZA1, 0.0, 999999.0, 2};

// ---------------------------------------------------------------------------
// Numbers in messages: a value and the limits of its field written as the
// field shows them, so that the dialogs' messages and the imports' say the
// same. In the display unit, with the decimal sign given (the language's in
// the core's messages, the field's own in a dialog). A limit is written
// exactly when up to three decimals more than the field shows hold it
// ("0.005" in a field of two; exactly is to the last binary digits of a unit
// conversion, no further), else rounded inwards to the field's decimals (a
// minimum up, a maximum down), so that an end a message gives is one the
// field takes typed back. Where that would leave the range empty or bring
// its ends together, the limits get more decimals (or, past fifteen, more
// significant digits): a range is written as one value only when it is one.
// A value is written with the field's decimals and as many more as it
// needs not to read as a value of the range or as nought when it is not. No
// zeros close the decimals ("500", "0.1"); huge and tiny values go in the
// power-of-ten form ("1E+300").
class NumeriMessaggio {
public:
    // The range in the display unit, the decimals the field shows.
    NumeriMessaggio(double minimo, double massimo, int decimali, char separatore);
    const std::string& Minimo() const { return testoMinimo_; }
    const std::string& Massimo() const { return testoMassimo_; }
    // A value in the display unit.
    std::string Valore(double v) const;

private:
    double minimo_, massimo_;        // the range
    double minimoLetto_, massimoLetto_;  // as the texts read
    int decimali_;
    char separatore_;
    std::string testoMinimo_, testoMassimo_;
};

// The decimal sign of the current language: a comma in Italian.
char SeparatoreLingua();

// A field's value in its display unit under the current units.
double ValoreMostrato(const LimiteCampo& l, double interno);
// The numbers of a field's messages under the current units: its range and
// decimals as its field shows them.
NumeriMessaggio NumeriDelCampo(const LimiteCampo& l, char separatore = SeparatoreLingua());
