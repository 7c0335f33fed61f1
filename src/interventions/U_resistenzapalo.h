// Resistance of one pile of a row under a retaining wall: the section
// (diameter, length), its reinforcement (bars or micropile tube), the
// concrete and steel data, and the earth-pressure ordinates along the pile.
// Built once per pile row when the wall's resisting forces are prepared,
// asked for its resistance polygon, destroyed.
#pragma once
#include "U_liste.h"
#include "U_paratia.h"
#include "U_poligono.h"
#include "U_workpalo.h"
#include "Ze_types.h"

class cResistenzaPalo {
public:
    double PassoProfondita = 0;  // pile length / number of steps
    double QuotaSommita = 0;     // top of the earth-pressure polygon

    // Section (cm, m for the length).
    PuntoR PosizioneSezione;
    double LarghezzaSezione = 0;
    double AltezzaSezione = 0;
    double LunghezzaPalo = 0;
    double RiservaSezione[2] = {};
    // A row of given resistance: area, inertia, 0, ultimate moment, 0, area.
    double ValoriAssegnati[6] = {};

    // Reinforcement: Reali1 = bar diameter (mm), stirrup diameter (mm),
    // cover (cm), tube outer diameter (mm), tube thickness (mm); Intero1 =
    // least bar count; Reale1 = steel percentage.
    ArmaturaLavoroPalo Armatura;
    // Settings: Intero1 = number of depth steps (100).
    DatiLavoroPalo Impostazioni;
    // Broms' multiplier of the earth pressure in front of an isolated pile;
    // a second factor kept with the settings; the divisor of the soil
    // reaction.
    double Fattori[3] = {3.0, 2.5, 1.0};
    DatiMateriali Materiale;
    // Switches: Flag[5] = pile kind (1 reinforced concrete, 3 micropile, 2
    // given resistance).
    FlagLavoroPalo Interruttori;
    // Earth pressure on the pile at the 101 levels from the top down (kg/cm²),
    // and the same divided by 2.54.
    Lista<double> Pressioni;
    Lista<double> PressioniScalate;

    cResistenzaPalo(const cPoligono& spinta, const cParatia& fila);
    cResistenzaPalo(const cResistenzaPalo&) = delete;
    cResistenzaPalo& operator=(const cResistenzaPalo&) = delete;
    ~cResistenzaPalo();

    // The resistance polygon of the pile along its length (see the routine).
    // The output arrives empty; answers 1.
    int PoligonoResistenza(cPoligono& risultato);

    // The resisting force of one pile (kg) where a failure surface crosses it
    // at the depth below the head, and its soil and structural parts.
    double ResistenzaAProfondita(double profondita, double* suolo = nullptr, double* lungo = nullptr);

    int NumeroPassi() const { return Impostazioni.Intero1; }
    int TipoPalo() const { return Interruttori.Flag[5]; }

private:
    cParatia fila_;          // the row, for its section caps and its head
    double momentoUltimo_ = 0;  // kg m, once computed
    double taglioUltimo_ = 0;   // kg (0: no cap)
    int capiCalcolati_ = 0;
    void CalcolaLimitiStrutturali();
    // Limit soil reaction per unit length of one pile at the depth (kg/m),
    // just above it (lato -1) or just below it (lato +1).
    double ReazioneLimite(double profondita, int lato) const;
};
