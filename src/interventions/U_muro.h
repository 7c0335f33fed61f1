// Retaining wall (type code 0): a reinforced-concrete cantilever wall, a
// facing (stem) on a spread foundation with an optional shear key, optionally
// founded on rows of piles and tied back by anchors. Its resisting force
// where a failure line crosses it is the user's value or comes from its own
// mechanics: overturning about the downstream toe, sliding on the base and
// bending of the facing on a spread foundation, or a resistance-against-depth
// diagram built from the pile rows' resistance polygons on piles. Anchors add
// their forces in both cases.
#pragma once
#include "U_intervento.h"
#include "U_libgeom.h"

class cParatia;
class cTirante;

// Shear key position (PosizioneDente).
enum { DENTE_ASSENTE = 0, DENTE_MONTE = 1, DENTE_CENTRALE = 2, DENTE_VALLE = 3 };

// Releases at which the wall record changed: after 20131217 it carries the
// cover, bar diameter and fyk of the facing; after 20140326 the compression
// steel percentage.
constexpr int RELEASE_MURO_ARMATURA = 20131217;
constexpr int RELEASE_MURO_COMPRESSA = 20140326;

class cMuro : public cIntervento {
public:
    double AltezzaParamento = 3.0;      // facing height H, m
    double SpessoreTesta = 0.3;         // facing thickness at the top, m
    double InclinazioneEsterna = 0.0;   // downstream face from the vertical, degrees
    double InclinazioneInterna = 0.0;   // upstream face from the vertical, degrees
    double SpessoreFondazione = 0.5;    // foundation thickness t, m
    double MensolaMonte = 1.0;          // heel, m
    double MensolaValle = 1.2;          // toe, m
    double AltezzaDente = 0.0;          // shear key height, m
    double LarghezzaDente = 0.0;        // shear key width, m
    double Rck = 250.0;                 // kg/cm2
    double SpessoreBase = 0.3;          // facing thickness at its base (derived)
    double LunghezzaFondazione = 2.5;   // total foundation length (derived)
    int PosizioneDente = DENTE_ASSENTE;
    int NumeroPali = 0;
    int NumeroTiranti = 0;
    double MomentoStabilizzante = 0.0;  // weight moment about the downstream toe, per metre
    double ResistenzaScorrimento = 0.0;  // sliding resistance of the base, per metre
    double MomentoUltimoParamento = 0.0;  // ultimate moment of the facing at its base, per metre (kg m)
    double AttritoBase = 0.0;           // mean friction angle under the base, degrees
    double TaglioParamento = 0.0;       // MomentoUltimoParamento / H / 3
    double PercentualeTesa = 0.3;       // tensile steel of the facing, %
    int NumeroDiagrammi = 0;            // 0 or 1
    double* LivelliDiagrammi = nullptr;  // carried along with the diagrams, never stored
    LPointR* Diagrammi = nullptr;       // (resisting force per metre, ordinate), top down
    double Copriferro = 3.0;            // cm
    double DiametroFerri = 20.0;        // mm
    double Fyk = 4588.65;               // kg/cm2
    double PercentualeCompressa = 0.15;  // compression steel of the facing, %
    cParatia** Pali = nullptr;          // owned pile rows; each position is its head
    cTirante** Tiranti = nullptr;       // owned anchors

    cMuro();
    explicit cMuro(PuntoR posizione);
    cMuro(const cMuro& o);
    cMuro& operator=(const cMuro& o);

    void Disegna(Ze_Dxf dxf, double scala, int evidenzia) override;
    void CostruisciSagoma() override;
    void Trasla(PuntoR v) override;
    void AssegnaPosizione(PuntoR p) override;
    double Altezza() override;
    double Resistenza(double y, cPolilinea* linea, int conTiranti) override;
    void IntervalloResistenza(double y, double* minimo, double* massimo) override;
    int IntersecaSuperficie(cPolilinea* superficie) override;
    double ForzaTiranti(PuntoR a, PuntoR b) override;
    ~cMuro() override;
    void ImpostaAttivo(int attivo) override;
    int Uguale(const cIntervento* altro) const override;
    int Leggi(BinReader& r, int release) override;
    int Scrivi(BinWriter& w) const override;
    int LeggiTesto(std::FILE* f) override;

    // Deletes the pile rows and anchors, then the diagrams.
    void Svuota();
    // Releases the diagrams and their levels (the count stays).
    void SvuotaDiagrammi();
    // H + t + the longest pile row.
    double AltezzaTotale() const;
    // 0 when some anchor has neither a tension nor a user strength.
    int ResistenzeTirantiDefinite() const;
    // Summed anchor force per metre where the failure line crosses the
    // anchors; its point of application through the out parameter.
    PuntoR ForzeTiranti(const cPolilinea* linea, PuntoR* applicazione) const;
    // Ultimate moment of the facing section at its base (MomentoUltimoParamento).
    void DominioResistenzaSezione();
    // The wall's diagram from one resistance polygon per pile row.
    void DiagrammaResistenzaPali(const cPoligono* poligoni);

    // Adds an owned pile row or anchor (a copy).
    void AggiungiPalo(const cParatia& p);
    void AggiungiTirante(const cTirante& t);

private:
    void Imposta();
    void Copia(const cMuro& o);
};
