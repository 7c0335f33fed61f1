// The images of the results window's tool buttons, drawn by the program:
// small vector pictures painted at the button's size (and at twice it for
// dense screens), so that no image file is shipped.
#pragma once
#include <QIcon>

enum class IconaGrafica {
    // The views.
    Profilo, Maglia, CurveLivello, Mappa, Cerchi, Strisce, DettagliStriscia, Condizioni, Sensitivita,
    Accelerogramma, ResistenzaInterventi,
    // Zoom and move, with the mode of their menus.
    ZoomPiu, ZoomMeno, ZoomFinestra, ZoomTutto, ZoomDinamico, Sinistra, Destra, Su, Giu, Pan,
    // Settings, export and report.
    Caratteri, Colore, Didascalia, Opzioni, Quote, Esporta, Pagine, Anteprima, Aiuto,
    // The current surface.
    DettagliSuperficie, Precedente, Successiva,
};

// The picture of a button, for a square of the given side in pixels.
QIcon IconaStrumento(IconaGrafica icona, int lato);
