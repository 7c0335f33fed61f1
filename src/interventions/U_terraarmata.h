// Reinforced earth (type code 4): a block of soil with horizontal
// reinforcing elements, built against a steep stretch of the ground profile.
// Its outline is a trapezoid whose face follows the slope; the model seats it
// on the profile and then fits the outline to the soil body.
#pragma once
#include "U_intervento.h"

class cTerraArmata : public cIntervento {
public:
    double AltezzaBlocco = 3.0;        // height of the block, m
    double InterasseElementi = 0.5;    // vertical spacing of the elements, m
    double ResistenzaTrazione = 1000.0;// tensile strength of the reinforcement, per unit length
    double ResistenzaTaglio = 500.0;   // shear strength of the reinforcement, per unit length
    double LarghezzaBase = 4.0;        // width at the base, m
    double LarghezzaSommita = 4.0;     // width at the top, m
    double RapportoAderenza = 0.5;     // adherent length / total length of the elements
    double RiservaTA[4] = {};          // reserved: kept, copied and stored

    cTerraArmata();
    explicit cTerraArmata(PuntoR posizione);
    cTerraArmata(const cTerraArmata& o);
    cTerraArmata& operator=(const cTerraArmata& o);

    void Disegna(Ze_Dxf dxf, double scala, int evidenzia) override;
    void CostruisciSagoma() override;
    int VerificaSagoma(const cPoligono& corpo) override;
    void Trasla(PuntoR v) override;
    double Altezza() override;
    int IntersecaSuperficie(cPolilinea* superficie) override;
    ~cTerraArmata() override;
    int Uguale(const cIntervento* altro) const override;
    int Leggi(BinReader& r, int release) override;
    int Scrivi(BinWriter& w) const override;
    int LeggiTesto(std::FILE* f) override;

private:
    void Imposta();
    void Copia(const cTerraArmata& o);
};
