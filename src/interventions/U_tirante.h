// Ground anchor (type code 2): a bar with a bonded length at its far end,
// set in a concrete curb at the ground surface, or fixed as a child to the
// facing of a retaining wall or to the curb of a sheet-pile wall. Active
// anchors are pre-tensioned with an applied force; passive ones offer a
// resistance, the least of their tensile and pull-out strengths. Where a
// failure line crosses the anchor it contributes a force along its axis per
// metre of slope, reduced in proportion when less than the bonded length is
// left beyond the line.
#pragma once
#include "U_intervento.h"
#include "U_libgeom.h"

class cTirante : public cIntervento {
public:
    double Lunghezza = 20.0;           // length from the head, m
    double Inclinazione = 15.0;        // below the horizontal, degrees
    double Diametro = 20.0;            // cm
    double Interasse = 2.0;            // spacing along the slope, m
    double LarghezzaCordolo = 0.5;     // curb width, m
    double AltezzaCordolo = 1.0;       // curb height, m
    double Tiro = 15000.0;             // applied tension (active) or resistance (passive) per anchor, kg
    double PosizioneCordolo = 0.4;     // ordinate of the bar on the curb below the head; reset by every rebuild
    double LunghezzaFondazione = 5.0;  // bonded length at the far end, m
    double RiservaT = 0.0;             // reserved: kept, copied and stored
    int TipoTirante = 0;               // 0 active, 1 passive
    LPointR Diagramma;                 // stored point list, kept and released only

    cTirante();
    explicit cTirante(PuntoR posizione);
    cTirante(const cTirante& o);
    cTirante& operator=(const cTirante& o);

    void Disegna(Ze_Dxf dxf, double scala, int evidenzia) override;
    void CostruisciSagoma() override;
    void Trasla(PuntoR v) override;
    void AssegnaPosizione(PuntoR p) override;
    double Altezza() override;
    double Resistenza(double y, cPolilinea* linea, int conTiranti) override;
    int IntersecaSuperficie(cPolilinea* superficie) override;
    ~cTirante() override;
    int Uguale(const cIntervento* altro) const override;
    int Leggi(BinReader& r, int release) override;
    int Scrivi(BinWriter& w) const override;
    int LeggiTesto(std::FILE* f) override;

    // Unit vector of the axis, from the head towards the far end.
    PuntoR Direzione() const;
    // Force per metre along the anchor where the failure line crosses it
    // (linea and riferimento may be null); riferimento is the parent's
    // position for a child anchor.
    PuntoR ForzaTirante(const cPolilinea* linea, const PuntoR* riferimento) const;

private:
    void Imposta();
    void Copia(const cTirante& o);
};
