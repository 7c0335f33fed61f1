/*
 * Derives the soil values the analysis works with and ties soils to strata. ParametriTerrenoCaso
 * copies one record of the global table Terreni and applies the partial factors to the copy; the
 * ParametriTerreno forms build on it and add a message for an unknown case, while
 * SegnalaCasoSconosciuto puts that error in the list. RiduciParametriTerreni applies one common
 * divisor to the strengths. Strata point straight at records of Terreni, so TerrenoUsato and
 * AssegnaTerreniStrati depend on that table staying in place.
 */
#include "U_parametri.h"

#include <cmath>
#include <numbers>

#include "Dati.h"
#include "Pl_messaggi.h"
#include "U_errori.h"
#include "U_pendio.h"
#include "Ze_angoli.h"
#include "Ze_lingua.h"

int TipoDiagrammaFS = 0;

namespace {

// atan(tan(phi) / k) in degrees.
double RiduciAttrito(double phi, double k) { return std::atan(std::tan(phi * GRADI_RADIANTI) / k) / GRADI_RADIANTI; }

bool TerrenoValido(int i) { return Terreni && i >= 0 && i < ContatoriLavoro.NumeroTerreni; }

void AssegnaTerrenoStrato(cStrato& strato, int indice) {
    const bool valido = TerrenoValido(indice);
    strato.AssegnaTerreno(valido ? Terreni + indice : nullptr, indice);
}

}  // namespace

bool ParametriTerrenoCaso(RecordTerreno& out, int i, int caso, const int* sisma) {
    // Filled before the case is checked, so that out holds the plain record also when the answer
    // is false.
    out = TerrenoValido(i) ? Terreni[i] : RecordTerreno();
    if (caso != 0 && caso != 1) return false;
    if (ContatoriLavoro.Normativa == 0 || caso != 1 || !TerrenoValido(i)) return true;

    const int sismico = sisma ? *sisma : AnalisiSismica;
    const RecordCoefficientiParziali& c = sismico ? CoefficientiParzialiSismici : CoefficientiParzialiStatici;
    out.PesoVolume *= c[CP_GAMMA_G_SFAVOREVOLE];
    out.PesoVolumeSaturo *= c[CP_GAMMA_G_SFAVOREVOLE];
    // A coefficient of 0 (never a valid input) leaves its parameter as it is
    // rather than dividing by zero.
    if (c[CP_GAMMA_TAN_PHI] > 0.0) {
        // The tangent is divided, not the angle: 30 degrees with a coefficient of 1.25 gives 0.577
        // / 1.25 = 0.462, so 24.8 degrees, where 30 / 1.25 would be 24.
        out.AngoloAttrito = RiduciAttrito(out.AngoloAttrito, c[CP_GAMMA_TAN_PHI]);
        out.AngoloAttritoTotale = RiduciAttrito(out.AngoloAttritoTotale, c[CP_GAMMA_TAN_PHI]);
    }
    if (c[CP_GAMMA_COESIONE] > 0.0) out.Coesione /= c[CP_GAMMA_COESIONE];
    if (c[CP_GAMMA_CU] > 0.0) out.CoesioneTotale /= c[CP_GAMMA_CU];
    return true;
}

void ParametriTerreno(RecordTerreno* out, int i, int caso, const int* sisma) {
    if (!out) return;
    if (!ParametriTerrenoCaso(*out, i, caso, sisma)) ShowMessage(Testo("errore tipo terreno", "soil type error"));
}

void SegnalaCasoSconosciuto(int superficie) {
    // Surfaces are listed counting from 1, so surface 0 becomes 1; negative indices become -1 and
    // share one entry.
    const int argomento = superficie >= 0 ? superficie + 1 : -1;
    // One entry per surface: a surface weighed slice by slice meets the
    // unknown case at every slice.
    if (ModoListaErrori) {
        for (int k = 0; k < ElencoErrori.count; ++k) {
            const cErrore& e = ElencoErrori.items[k];
            if (e.codice == ERRORE_CASO_SCONOSCIUTO && e.elementi.count > 0 && e.elementi.items[0] == argomento)
                return;
        }
    } else {
        for (int k = 0; ListaErrori && k < NumeroErrori; ++k)
            if (ListaErrori[k].codice == ERRORE_CASO_SCONOSCIUTO && ListaErrori[k].argomenti[0] == argomento) return;
    }
    AggiungiErrore(ERRORE_CASO_SCONOSCIUTO, 2, 0, argomento);
    ErroriAnalisi = 1;
}

void ParametriTerreno(RecordTerreno& out, int i, int caso, const int* sisma) { ParametriTerreno(&out, i, caso, sisma); }

RecordTerreno ParametriTerreno(int i, int caso, const int* sisma) {
    RecordTerreno t;
    ParametriTerreno(&t, i, caso, sisma);
    return t;
}

void RiduciParametriTerreni(RecordTerreno* out, const RecordTerreno* in, double x) {
    // A factor of 0 would divide by zero; a negative one has no meaning.
    if (!out || !in || !(x > 0.0)) return;
    // Kind 3 sets both flags; a kind other than 3, 5 and 6 sets neither and leaves out untouched,
    // even when it is not the same array as in.
    const bool coesione = TipoDiagrammaFS == 3 || TipoDiagrammaFS == 5;
    const bool attrito = TipoDiagrammaFS == 3 || TipoDiagrammaFS == 6;
    for (int i = 0; i < ContatoriLavoro.NumeroTerreni; ++i) {
        if (coesione) {
            out[i].Coesione = in[i].Coesione / x;
            out[i].CoesioneTotale = in[i].CoesioneTotale / x;
        }
        if (attrito) {
            out[i].AngoloAttrito = RiduciAttrito(in[i].AngoloAttrito, x);
            out[i].AngoloAttritoTotale = RiduciAttrito(in[i].AngoloAttritoTotale, x);
        }
    }
}

// Compares addresses, not soil indices: after Terreni is reallocated the strata have to be bound
// again before the answer means anything.
bool TerrenoUsato(int i) {
    if (!Pendio.Strati || !TerrenoValido(i)) return false;
    for (int j = 0; j < Pendio.NumeroStrati; ++j)
        if (Pendio.Strati[j].Terreno == Terreni + i) return true;
    return false;
}

void AssegnaTerreniStrati(int n, const cPolilinea* polilinee, const int* terreni, LPointR* sonde) {
    for (int k = 0; polilinee && k < n; ++k) {
        const cPolilinea& linea = polilinee[k];
        cPolilinea lavoro;
        for (int i = 0; i < linea.NumeroVertici(); ++i) {
            lavoro.AggiungiControllato(linea.Vertice(i), 1);
            // Tested after each added vertex, on a working copy that the call may shorten. At the
            // first 2 the whole polyline goes in, the vertices not yet tested included; a polyline
            // that does not reach 2 is left out.
            if (Pendio.VerificaNuovaSuperficie(lavoro) == 2) {
                cPolilinea intera = linea;
                Pendio.InserisciSuperficie(intera, Terreni, 0);
                break;
            }
        }
    }

    for (int j = 0; Pendio.Strati && j < Pendio.NumeroStrati; ++j) {
        cStrato& strato = Pendio.Strati[j];
        if (!sonde) {
            if (terreni && j < n) AssegnaTerrenoStrato(strato, terreni[j]);
            continue;
        }
        if (sonde->count == 0) {
            AssegnaTerrenoStrato(strato, j);
            continue;
        }
        const int p = sonde->PuntoPiuVicino(strato.Baricentro());
        if (p < 0) continue;
        // Probe p and soil entry p belong together; with n = 3 a nearest probe 4 leaves the
        // stratum's soil as it is.
        if (terreni && p < n) AssegnaTerrenoStrato(strato, terreni[p]);
        // This changes the caller's own list, so a second call needs the probe positions set
        // again.
        sonde->points[p] = PuntoR(100000.0, 100000.0);
    }
}
