// The safety-factor diagram of the sensitivity view: the quantity varied
// (TipoDiagrammaFS), the curve of the safety factor of the current surface
// against it (DiagrammaFS), the computation of that curve and the adoption
// of a chosen value into the model.
//
// The curve is computed on private copies: the surface record, the slicing
// description and the interventions' contributions are taken from the
// project state on the calling thread (PreparaSensitivita); the values are
// then computed on any thread, on the analysis pool, with progress and a
// stop request (CalcolaSensitivita); the result replaces DiagrammaFS in one
// step on the calling thread (AdottaSensitivita). The model, the soils and
// the results are never written by the computation.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "U_cerchiorott.h"
#include "U_libgeom.h"
#include "U_polilinea.h"
#include "U_strisce.h"
#include "Ze_metodi.h"

// The switches of the back analysis: reduce the cohesion, the friction angle.
extern int VariazioneCoesione;
extern int VariazioneAttrito;

class cDIAGRAMMA_FS {
public:
    LPointR curva;                 // x the value tried, y the safety factor
    double fsRiferimento = 0.0;    // the factor of the model as it stands
    int32_t numeroPosizioni = 0;
    int32_t indiceMarcato1 = -1;   // the point nearest FS = 1
    int32_t indiceMarcato2 = -1;   // the point nearest the required factor
    cPolilinea* posizioni = nullptr;  // numeroPosizioni polylines (kinds 2 and 4)

    cDIAGRAMMA_FS() { Inizializza(); }
    ~cDIAGRAMMA_FS() { Azzera(); }
    cDIAGRAMMA_FS(const cDIAGRAMMA_FS&) = delete;
    cDIAGRAMMA_FS& operator=(const cDIAGRAMMA_FS&) = delete;

    // Both indices -1, no positions (nothing freed).
    void Inizializza();
    // Frees the curve and the positions; fsRiferimento stays.
    void Azzera();
};
extern cDIAGRAMMA_FS DiagrammaFS;

// The kind of reduction of the back analysis from the two switches: 3 both
// (or neither), 5 the cohesion only, 6 the friction angle only.
int TipoRiduzioneSensitivita(int coesione, int attrito);

// What one curve needs, copied from the project state.
struct CalcoloSensitivita {
    int Tipo = 0;                 // 1 Ea, 2 water lowering, 3/5/6 reduction, 4 intervention position
    int Metodo = 0;
    double Richiesto = 1.0;       // the surface's required factor
    double Riferimento = 0.0;     // the value of the model as it stands (Ea, 0, 1, the position)
    CerchioCritico Superficie;
    DatiStrisce Dati;
    std::vector<ContributoIntervento> Contributi;
    int Intervento = -1;          // kind 4: the contribution that moves
    std::vector<ContributoIntervento> Spostati;  // kind 4: that contribution at each value
    std::vector<double> QuoteBase;               // kind 4: base ordinate at each value
    std::vector<double> QuoteTesta;              // kind 4: top of the intervention at each value
    std::vector<double> Valori;
    cPolilinea FaldaBase;         // kind 2: the water table before lowering
};

// Prepares the curve of the current surface (index into the results) for
// the kind; false with the reason (current language) when it cannot be
// computed: no surface, a surface that cannot be sliced or computed, kind 4
// without an intervention under the surface.
bool PreparaSensitivita(CalcoloSensitivita& c, int superficie, int tipo, std::string* errore = nullptr);

struct EsitoSensitivita {
    std::vector<PuntoR> Punti;
    std::vector<cPolilinea> Posizioni;  // kinds 2 and 4, one per point
    double FSRiferimento = 0.0;
    int Marcato1 = -1, Marcato2 = -1;
    bool Interrotto = false;
};

// Computes every value on the analysis pool (any thread): fatti counts the
// values done; a stop request ends it early (Interrotto).
EsitoSensitivita CalcolaSensitivita(const CalcoloSensitivita& c, std::atomic<int>* fatti = nullptr,
                                    const std::atomic<bool>* stop = nullptr);
// The safety factor of the prepared surface for one value; false when the
// method finds none.
bool FSSensitivita(const CalcoloSensitivita& c, int k, double valore, double& fs, cPolilinea* posizione = nullptr);

// Replaces DiagrammaFS with the result (nothing when it was stopped).
void AdottaSensitivita(EsitoSensitivita&& e);

// Prepares, computes and adopts on the calling thread: false with the
// reason when nothing could be computed.
bool CurvaSensitivita(int superficie, int tipo, std::string* errore = nullptr);

// Applies one value of the curve to the model by TipoDiagrammaFS: kind 1
// sets the downstream force Ea, kind 2 lowers the water table by x (made
// from the ground profile when there is none), kinds 3, 5 and 6 reduce the
// soils' strength by x; kind 4 changes nothing here (the position view
// moves the intervention itself). The caller sends the change message.
void ApplicaParametroSensitivita(double x);
