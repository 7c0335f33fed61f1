/*
 * Rebuilds the global slope on an extent whose width has changed, and puts everything back if the
 * result is not usable. ModificaEstensione saves the old state, takes the surfaces out of Pendio
 * as polylines together with the soils of the strata, clears the geometry, reshapes the polylines
 * by mode and hands them to AssegnaTerreniStrati. ModelloValido then decides between
 * StatoEstensione::Ripristina and the trimming of what lies outside. The work runs on the globals
 * Pendio, SuperficiRottura and Estensione, and Estensione must already hold the new extent on
 * entry.
 */
#include "U_estensione.h"

#include <algorithm>
#include <vector>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "U_intervento.h"
#include "U_parametri.h"
#include "U_pendio.h"
#include "U_polilinea.h"
#include "U_segmento.h"
#include "U_superficirottura.h"
#include "Ze_lingua.h"

namespace {

// The state that the rebuild replaces, put back when it fails.
struct StatoEstensione {
    cPendio Pendio;
    cSuperficiRottura Superfici;
    RecordEstensione Estensione;

    // The extent comes from the arguments because the global one already holds the new values;
    // slope and failure surfaces are still the old ones and are copied from the globals. Corners
    // (0, 0) and (50, 20) give a height of 20.
    StatoEstensione(PuntoR origine, PuntoR estremo, double larghezza)
        : Pendio(::Pendio), Superfici(::SuperficiRottura) {
        Estensione.Origine = origine;
        Estensione.Estremo = estremo;
        Estensione.Larghezza = larghezza;
        Estensione.Altezza = estremo.y - origine.y;
    }
    // Inside the struct the bare names are the saved members; the :: prefix reaches the globals
    // being overwritten.
    void Ripristina() const {
        AssegnaPendio(::Pendio, Pendio);
        AssegnaSuperficiRottura(::SuperficiRottura, Superfici);
        ::Estensione = Estensione;
    }
};

// Only whether the line meets the segment matters here; the point found is dropped.
bool Attraversa(const cPolilinea& l, PuntoR a, PuntoR b) {
    PuntoR punto;
    return l.IntersecaSegmento(SegmentoR(a, b), punto) != 0;
}

// The pointer and count tests come first, so the two checks on the strata run only when there are
// some.
bool ModelloValido() {
    const cPendio& p = Pendio;
    return p.Superfici && p.NumeroSuperfici > 0 && p.Strati && p.NumeroStrati > 0 && p.StratiValidi() &&
           p.StratiCopronoPendio();
}

}  // namespace

int ModificaEstensione(int modo, PuntoR vecchiaOrigine, PuntoR vecchioEstremo, double vecchiaLarghezza) {
    if (modo < ESTENDI_DESTRA || modo > ESTENDI_UNIFORME) return 0;
    // Has to be taken before the first change below, since it copies the globals as they stand.
    const StatoEstensione precedente(vecchiaOrigine, vecchioEstremo, vecchiaLarghezza);

    const double larghezza = Estensione.Larghezza;
    // Only the sign of dW is used: when the width does not grow, modes 0 to 2 lengthen nothing.
    const double dW = larghezza - vecchiaLarghezza;
    const double x0 = Estensione.Origine.x;
    // Abscissas of mode 3, scaled about the origin.
    const double r = vecchiaLarghezza != 0.0 ? larghezza / vecchiaLarghezza : 1.0;
    // The old origin lands on the new one. With both origins at 0 and a width going from 50 to
    // 100, r is 2 and x = 20 becomes 40.
    auto scala = [&](double x) { return x0 + (x - vecchiaOrigine.x) * r; };

    // 1. The surfaces as coordinate polylines, the soils and centroids of the strata.
    const int n = Pendio.Superfici ? Pendio.NumeroSuperfici : 0;
    std::vector<cPolilinea> linee;
    for (int i = 0; i < n; ++i) linee.push_back(Pendio.Superfici[i].Polilinea);
    std::vector<int> terreni;
    LPointR baricentri;
    for (int i = 0; Pendio.Strati && i < Pendio.NumeroStrati; ++i) {
        terreni.push_back(Pendio.Strati[i].IndiceTerreno);
        // Filled in step with terreni, so entry i of both describes old stratum i.
        baricentri.Aggiungi(Pendio.Strati[i].Baricentro());
    }
    // So many entries that every polyline finds one (a stratum without an
    // old one keeps the soil it is built with).
    while (terreni.size() < linee.size()) terreni.push_back(0);

    // 2.-3. The geometry goes; the model stands on the new corners.
    const cSuperficiRottura superfici(SuperficiRottura);
    // What the rebuild needs from the old geometry must have been copied by now.
    Pendio.CancellaGeometria();
    Pendio.ImpostaEstensione(Estensione.Origine, Estensione.Estremo);

    const PuntoR vecchioBasso(vecchioEstremo.x, vecchiaOrigine.y);  // bottom of the old right edge
    const PuntoR vecchioAlto(vecchiaOrigine.x, vecchioEstremo.y);   // top of the old left edge
    const int nl = static_cast<int>(linee.size());

    // 4. By mode.
    switch (modo) {
        case ESTENDI_DESTRA: {
            SuperficiRottura.Azzera();
            if (dW > 0 && nl > 0) {
                // The reach is the whole new width, not the increase: from 50 to 60 the call asks
                // for 60. The profile is lengthened without the crossing test that the other
                // surfaces must pass.
                linee[0].ProlungaEstremo(larghezza, 1);
                for (int i = 1; i < nl; ++i)
                    if (Attraversa(linee[static_cast<size_t>(i)], vecchioBasso, vecchioEstremo))
                        linee[static_cast<size_t>(i)].ProlungaEstremo(larghezza, 1);
            }
            if (nl > 0 && !linee[0].Vuota()) {
                // The top stays 2 m above the ground at the right edge.
                const double quota = linee[0].QuotaIn(Estensione.Estremo.x) + 2.0;
                // With the ground at 19 and the top at 20, quota is 21 and the top rises to 21;
                // with the ground at 17 the top stays at 20.
                if (quota > Estensione.Estremo.y) {
                    Estensione.Estremo.y = quota;
                    Estensione.Larghezza = Estensione.Estremo.x - Estensione.Origine.x;
                    Estensione.Altezza = Estensione.Estremo.y - Estensione.Origine.y;
                    Pendio.ImpostaEstensione(Estensione.Origine, Estensione.Estremo);
                    // The two top corners of the point list follow.
                    *Pendio.Punti.Punto(2) = Estensione.Estremo;
                    *Pendio.Punti.Punto(3) = PuntoR(Estensione.Origine.x, Estensione.Estremo.y);
                }
            }
            AssegnaTerreniStrati(nl, linee.data(), terreni.data(), &baricentri);
            if (Pendio.NumeroStrati > 0) {
                // Reads the copy, because the global set was emptied at the start of this case.
                for (int i = 0; i < superfici.NumeroPolilinee; ++i) {
                    cPolilinea l = superfici.Superficie(i);
                    SuperficiRottura.AdattaAlProfilo(l, 1, -1);
                }
            }
            break;
        }
        case ESTENDI_SINISTRA:
        case ESTENDI_CENTRATO: {
            if (dW > 0 && nl > 0) {
                const bool destra = modo == ESTENDI_CENTRATO;
                if (destra)
                    linee[0].Prolunga(larghezza, 0);
                else
                    linee[0].ProlungaEstremo(larghezza, -1);
                for (int i = 1; i < nl; ++i) {
                    cPolilinea& l = linee[static_cast<size_t>(i)];
                    // Both edges are tested before either end is lengthened, so a longer right end
                    // cannot affect the answer for the left.
                    const bool sinistra = Attraversa(l, vecchiaOrigine, vecchioAlto);
                    const bool allaDestra = destra && Attraversa(l, vecchioBasso, vecchioEstremo);
                    if (allaDestra) l.ProlungaEstremo(larghezza, 1);
                    if (sinistra) l.ProlungaEstremo(larghezza, -1);
                }
            }
            AssegnaTerreniStrati(nl, linee.data(), terreni.data());
            break;
        }
        case ESTENDI_UNIFORME: {
            for (int i = 0; i < nl; ++i) {
                cPolilinea& l = linee[static_cast<size_t>(i)];
                for (int j = 0; j < l.NumeroVertici(); ++j) l.Vertice(j).x = scala(l.Vertice(j).x);
            }
            // Pins the start of the profile to the new origin even if its first vertex did not lie
            // exactly on the old one.
            if (nl > 0 && !linee[0].Vuota()) linee[0].Vertice(0).x = x0;
            AssegnaTerreniStrati(nl, linee.data(), terreni.data());
            for (int i = 0; Pendio.Interventi && i < Pendio.NumeroInterventi; ++i) {
                cIntervento* in = Pendio.Interventi[i];
                in->AssegnaPosizione(PuntoR(scala(in->Posizione.x), in->Posizione.y));
            }
            for (int i = 0; Pendio.Carichi && i < Pendio.NumeroCarichi; ++i) {
                Pendio.Carichi[i].XInizio = scala(Pendio.Carichi[i].XInizio);
                Pendio.Carichi[i].XFine = scala(Pendio.Carichi[i].XFine);
            }
            for (cPolilinea& l : Pendio.Falde)
                for (int j = 0; j < l.NumeroVertici(); ++j) l.Vertice(j).x = scala(l.Vertice(j).x);
            for (int i = 0; i < SuperficiRottura.NumeroPolilinee; ++i) {
                cPolilinea& l = SuperficiRottura.Superficie(i);
                for (int j = 0; j < l.NumeroVertici(); ++j) l.Vertice(j).x = scala(l.Vertice(j).x);
            }
            break;
        }
        default: break;
    }

    // Checked before the trimming of step 5, so a failed rebuild goes straight back to the saved
    // state.
    if (!ModelloValido()) {
        precedente.Ripristina();
        MostraMessaggio(Testo("Non riesco a ricostruire il modello per la nuova estensione: il modello resta invariato.",
                              "The model cannot be rebuilt for the new extent: it is left unchanged."),
                        "");
        return 0;
    }

    // 5. What lies outside the new extent.
    const double xmin = Estensione.Origine.x;
    const double xmax = Estensione.Estremo.x;
    Pendio.EliminaInterventiFuori(xmin, xmax);
    Pendio.EliminaCarichiFuori(xmin, xmax);
    Pendio.AdattaFaldeEstensione();
    // Runs from the last surface down, so that removing one does not disturb the indices still to
    // be visited.
    for (int i = SuperficiRottura.NumeroPolilinee - 1; i >= 0; --i) {
        const cPolilinea& l = SuperficiRottura.Superficie(i);
        // The empty test must come first, as it guards the access to the vertices. Only the two
        // end vertices are compared, and one exactly on the edge stays in.
        if (l.Vuota() || l.Vertice(0).x < xmin || l.UltimoVertice().x > xmax) SuperficiRottura.Elimina(i);
    }
    return 1;
}
