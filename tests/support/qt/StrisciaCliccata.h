// A slice of the current surface picked as the user picks it: a click of
// the mouse on its centre of gravity in the results window's slices view,
// which opens the slice window.
#pragma once
#include <cmath>

#include "Dati.h"
#include "TastiProva.h"
#include "U_frmgrafica.h"
#include "U_strisce.h"

// The slices view of the window, then a click on slice k (from 0); false
// when the view shows no such slice or gives no mapping.
inline bool CliccaStriscia(TfrmGrafica* w, int k) {
    CliccaMouse(w->btStrisce);
    Mappatura m;
    if (w->Vista() != VISTA_STRISCE || k >= NumeroStrisceCorrenti || !w->ImpostaMappatura(m)) return false;
    const PuntoR g = StrisceCorrenti[k].Baricentro;
    const TPoint d = m.LogicoADispositivo(TPoint(static_cast<int>(std::lround(g.x * ScalaDisegno)),
                                                 static_cast<int>(std::lround(g.y * ScalaDisegno))));
    CliccaMouse(w, QPoint(d.x, d.y));
    return true;
}
