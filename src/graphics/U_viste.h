// The views of the graphical results window, by number: the drawing
// routines, the window and the report (which asks the window for some of
// them as figures) all name them from here.
#pragma once

enum : int {
    VISTA_PROFILO = 0,
    VISTA_MAGLIA = 1,
    VISTA_CURVE = 2,
    VISTA_MAPPA = 3,
    VISTA_CERCHI = 4,
    VISTA_STRISCE = 5,
    VISTA_FORZE = 6,
    VISTA_CONDIZIONI = 7,
    VISTA_SENSITIVITA = 8,
    VISTA_ACCELEROGRAMMI = 9,
    VISTA_LIVELLI_FALDA = 10,
    VISTA_POSIZIONI_INTERVENTI = 11,
    VISTA_RESISTENZA_INTERVENTI = 12,
};
