// Gabion benches (type code 3): a gravity structure of stacked benches,
// optionally on a foundation slab and optionally tilted as a whole. Each
// bench has its own width and height; the benches step back towards the
// upstream side, the downstream side or both. Also the default values of the
// working records of the pile-section resistance (U_workpalo.h).
#pragma once
#include "U_intervento.h"
#include "U_liste.h"

class cGradone : public cIntervento {
public:
    int NumeroGradoni = 3;             // number of benches
    double BaseGradone = 1.0;          // default bench width, m
    double AltezzaGradone = 1.0;       // default bench height, m
    double AltezzaTotale = 3.0;        // sum of the bench heights (derived)
    double FondazioneValle = 0.2;      // downstream projection of the foundation, m
    double FondazioneMonte = 0.2;      // upstream projection of the foundation, m
    double LunghezzaFondazione = 3.4;  // total foundation length (derived)
    double SpessoreFondazione = 0.5;   // foundation thickness; 0: no foundation
    double Inclinazione = 0.0;         // tilt of the whole structure, degrees (clockwise)
    int Allineamento = 0;              // 0 upstream, 1 middle, 2 downstream
    int RiservaG = 0;                  // reserved: kept, copied and stored
    PuntoR PuntoRiservato;             // reserved: kept, copied and stored
    double MomentoStabilizzante = 0.0; // moment of the weight about the base's downstream corner, per metre
    double ResistenzaScorrimento = 0.0;// sliding resistance of the base, per metre
    double AttritoBase = 0.0;          // mean friction angle under the base, degrees
    int VerticeBaseMonte = 0;          // outline corner at the base's upstream bottom
    int VerticeBaseValle = 0;          // outline corner at the base's downstream bottom
    Lista<double> Basi;                // bench widths, top bench first
    Lista<double> Altezze;             // bench heights, top bench first

    cGradone();
    explicit cGradone(PuntoR posizione);
    cGradone(const cGradone& o);
    cGradone& operator=(const cGradone& o);

    void Disegna(Ze_Dxf dxf, double scala, int evidenzia) override;
    void CostruisciSagoma() override;
    void Trasla(PuntoR v) override;
    double Altezza() override;
    double Resistenza(double y, cPolilinea* linea, int conTiranti) override;
    int IntersecaSuperficie(cPolilinea* superficie) override;
    ~cGradone() override;
    int Uguale(const cIntervento* altro) const override;
    int Leggi(BinReader& r, int release) override;
    int Scrivi(BinWriter& w) const override;
    int LeggiTesto(std::FILE* f) override;

    // Refills both lists uniformly with BaseGradone and AltezzaGradone;
    // answers the number of benches.
    int ReimpostaGradoni();
    // 1 when every width is BaseGradone and every height AltezzaGradone.
    int GradoniUniformi() const;

private:
    void Imposta();
    void Copia(const cGradone& o);
};

// Release numbers of the project file at which the gabion record grew: the
// two base-corner indices, then the two bench lists.
constexpr int RELEASE_GRADONI_VERTICI = 20090717;
constexpr int RELEASE_GRADONI_LISTE = 20131218;
