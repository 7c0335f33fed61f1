#include "U_resistenzainterventi.h"

#include <cmath>
#include <memory>

#include "Analisi.h"
#include "Dati.h"
#include "Pl_avanzamento.h"
#include "U_cerchiorott.h"
#include "U_errori.h"
#include "U_gradone.h"
#include "U_intervento.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_poligono.h"
#include "U_resistenzapalo.h"
#include "U_striscia.h"
#include "Ze_angoli.h"
#include "Ze_lingua.h"

namespace {

// Error of a sheet-pile wall whose pressure diagram cannot be built.
constexpr int ERRORE_DIAGRAMMI_PARATIA = 1108;
// Half width of the strip in which an intervention's own weight is taken.
constexpr double MEZZA_STRISCIA_PESO = 20.0;

// A weight and its first moments, summed part by part.
struct Pesi {
    double peso = 0.0;
    PuntoR momento;  // sum of weight x centroid
    void Aggiungi(double w, PuntoR g) {
        peso += w;
        momento += g * w;
    }
    PuntoR Baricentro() const { return peso != 0.0 ? momento / peso : PuntoR(); }
};

double QuotaTerreno(double x) { return Pendio.QuotaSuperficie(0, x); }

// The soil block behind a structure: from the top corner p down by the
// depth, as wide as given, up to the ground at its far side; each part in a
// stratum weighs its area times the unit weight of that stratum's soil.
void PesoBlocco(PuntoR p, double larghezza, double profondita, Pesi& pesi) {
    if (!(larghezza > 0.0) || !(profondita > 0.0)) return;
    const PuntoR fondoSinistro = p - PuntoR(0.0, profondita);
    const PuntoR fondoDestro = p + PuntoR(larghezza, -profondita);
    const PuntoR cima(p.x + larghezza, QuotaTerreno(p.x + larghezza));
    // Ground below the block's bottom at its far side: no block.
    if (!(cima.y > fondoDestro.y)) return;
    const PuntoR vertici[4] = {p, fondoSinistro, fondoDestro, cima};
    cStriscia blocco;
    static_cast<cPoligono&>(blocco) = cPoligono(vertici, 4);
    std::unique_ptr<cPoligono[]> parti(blocco.DividiPerStrati());
    for (int i = 0; parti && !parti[i].Vuoto(); ++i) {
        PuntoR g;
        const double area = parti[i].Area(&g);
        if (const RecordTerreno* t = Pendio.TerrenoInPunto(g)) pesi.Aggiungi(area * t->PesoVolume, g);
    }
}

// The intervention's own weight in the strip about its position.
double PesoProprio(const cIntervento* in, Pesi& pesi) {
    PuntoR g;
    const double w = in->PesoInStriscia(in->Posizione.x - MEZZA_STRISCIA_PESO, in->Posizione.x + MEZZA_STRISCIA_PESO, &g);
    if (w != 0.0) pesi.Aggiungi(w, g);
    return w;
}

// Mean cohesion (kg/cm²) and friction angle (degrees) under a base from a
// to b, sampled just below it at 1/6, 1/2 and 5/6 of its span, each sample
// standing for a third of the span; the sums are divided by the length.
// A sample outside every stratum adds nothing.
void TerrenoBase(PuntoR a, PuntoR b, double lunghezza, double* coesione, double* attrito) {
    *coesione = *attrito = 0.0;
    if (!(lunghezza > 0.0)) return;
    const double peso = (b.x - a.x) / 3.0;
    for (const double f : {1.0 / 6.0, 0.5, 5.0 / 6.0}) {
        const PuntoR s = a + (b - a) * f - PuntoR(0.0, 0.01);
        if (const RecordTerreno* t = Pendio.TerrenoInPunto(s)) {
            *coesione += t->Coesione * peso;
            *attrito += t->AngoloAttrito * peso;
        }
    }
    *coesione /= lunghezza;
    *attrito /= lunghezza;
}

// The diagram's vertices (all but the last) lose the pressure of the
// layered diagram at their level: the width of its part left of the wall.
void SottraiDiagrammaStrati(cPoligono& diagramma, const cPoligono& strati, double xParatia) {
    for (int k = 0; k + 1 < diagramma.NumeroVertici(); ++k) {
        PuntoR& v = *diagramma.Vertice(k);
        PuntoR primo, ultimo;
        if (strati.IntersezioniRetta(PuntoR(v.x - 1e5, v.y), PuntoR(v.x + 1e5, v.y), &primo, &ultimo) <= 0) continue;
        const double a = std::fmin(primo.x, xParatia);
        const double b = std::fmin(ultimo.x, xParatia);
        v.x = std::fmin(v.x + (b - a), 0.0);
    }
}

}  // namespace

int ResistenzaInterventi(AnalisiPendio& analisi) {
    if (OpzioniAnalisi.ResistenzaInterventiUtente == 1 && OpzioniAnalisi.FormaDiagrammaResistenza != 1) return 1;
    LavoroLungo lavoro(Testo("Resistenza interventi", "Retaining structure resistance"), 20);
    if (CalcolaResistenzeInterventi(analisi)) return 1;
    NascondiAvanzamento();
    if (!ErroriAnalisi) PulisciErrori();
    LiberaSuperficiAnalizzate();
    return 0;
}

int CalcolaResistenzeInterventi(AnalisiPendio& analisi) {
    for (int i = 0; i < Pendio.NumeroInterventi; ++i) {
        cIntervento* in = Pendio.Interventi ? Pendio.Interventi[i] : nullptr;
        if (!in || !in->Attivo) continue;
        // The sections take their concrete's partial factor from the code.
        in->Normativa = ContatoriLavoro.Normativa;
        if (in->Tipo == TIPO_MURO) {
            cMuro* m = static_cast<cMuro*>(in);
            for (int k = 0; k < m->NumeroPali && m->Pali; ++k)
                if (m->Pali[k]) m->Pali[k]->Normativa = ContatoriLavoro.Normativa;
        }
        if (!ProseguiLavoro()) return 0;
        switch (in->Tipo) {
            case TIPO_PARATIA: {
                const int esito = ResistenzaParatia(analisi, static_cast<cParatia*>(in));
                if (esito < 0) {
                    AggiungiErrore(ERRORE_DIAGRAMMI_PARATIA, 2, -1);
                    ErroriAnalisi = 1;
                }
                if (esito <= 0) return 0;
                break;
            }
            case TIPO_MURO: {
                cMuro* muro = static_cast<cMuro*>(in);
                ResistenzaMuro(analisi, muro);
                if (RichiestaInterruzione) return 0;
                break;
            }
            case TIPO_GRADONE:
                ResistenzaGradoni(analisi, static_cast<cGradone*>(in));
                break;
            default:
                break;
        }
        in->ResistenzaCalcolata = 1;
    }
    return 1;
}

int ResistenzaParatia(AnalisiPendio& /*analisi*/, cParatia* paratia) {
    const PuntoR p = paratia->Posizione;
    const double altezza = paratia->Altezza();
    const PuntoR piede = p - PuntoR(0.0, altezza);
    const PuntoR scavo = p - PuntoR(0.0, paratia->AltezzaScavo);
    // The downstream side (wedges rising to the left) leaves out the
    // excavated soil; the upstream side has none.
    cPoligono diagramma1 = Pendio.DiagrammaSpintaCunei(p, piede, 0, paratia->AltezzaScavo, 1);
    cPoligono diagramma2 = Pendio.DiagrammaSpintaCunei(p, piede, 1, 0.0, 1);
    if (RichiestaInterruzione) return 0;
    if (diagramma1.Vuoto() || diagramma2.Vuoto()) return -1;
    // The active pressure of the opposite side, layer by layer: upstream
    // from the top, downstream below the excavation level.
    const cPoligono strati1 = Pendio.DiagrammaSpintaStrati(PuntoR(p.x + 0.0001, piede.y), 2, 0, p);
    const cPoligono strati2 = Pendio.DiagrammaSpintaStrati(PuntoR(p.x - 0.0001, piede.y), 2, 0, scavo);
    if (!ProseguiLavoro()) return 0;
    SottraiDiagrammaStrati(diagramma1, strati1, p.x);
    SottraiDiagrammaStrati(diagramma2, strati2, p.x);
    paratia->DiagrammiResistenza(&diagramma1, &diagramma2);
    return 1;
}

void ResistenzaMuro(AnalisiPendio& analisi, cMuro* muro) {
    muro->MomentoStabilizzante = 0.0;
    muro->ResistenzaScorrimento = 0.0;
    muro->AttritoBase = 0.0;
    muro->DominioResistenzaSezione();
    if (muro->NumeroPali > 0 && muro->Pali) {
        ResistenzaPaliMuro(analisi, muro);
        return;
    }
    const PuntoR p = muro->Posizione;
    const double h = muro->AltezzaParamento;
    // The soil above the heel: from the facing's top corner down to the
    // foundation, as far as the heel's end.
    const double larghezza = std::tan(muro->InclinazioneInterna * GRADI_RADIANTI) * h + muro->MensolaMonte;
    Pesi pesi;
    PesoBlocco(p, larghezza, h, pesi);
    PesoProprio(muro, pesi);
    if (muro->Sagoma.NumeroVertici() < 5) return;
    const double base = muro->LunghezzaFondazione;
    const double xb = muro->Sagoma.Vertice(4)->x;
    const double yb = p.y - muro->Altezza();
    double c, phi;
    TerrenoBase(PuntoR(xb, yb), PuntoR(xb + base, yb), base, &c, &phi);
    muro->MomentoStabilizzante = (pesi.Baricentro().x - xb) * pesi.peso;
    muro->AttritoBase = phi;
    muro->ResistenzaScorrimento = std::tan(phi * GRADI_RADIANTI) * pesi.peso + c * 10000.0 * base;
}

void ResistenzaGradoni(AnalisiPendio& /*analisi*/, cGradone* gradoni) {
    gradoni->MomentoStabilizzante = 0.0;
    gradoni->ResistenzaScorrimento = 0.0;
    gradoni->AttritoBase = 0.0;
    const cPoligono& sagoma = gradoni->Sagoma;
    const int iv = gradoni->VerticeBaseValle, im = gradoni->VerticeBaseMonte;
    if (iv < 0 || im < 0 || iv >= sagoma.NumeroVertici() || im >= sagoma.NumeroVertici()) return;
    const PuntoR inizio = *sagoma.Vertice(iv), fine = *sagoma.Vertice(im);
    const PuntoR p = gradoni->Posizione;
    // The soil above the part of the base upstream of the position, as deep
    // as the benches stand (the sum of their heights, which differ from
    // bench to bench in a differentiated geometry).
    Pesi pesi;
    PesoBlocco(p, fine.x - p.x, gradoni->Altezza() - gradoni->SpessoreFondazione, pesi);
    const double pesoGradoni = PesoProprio(gradoni, pesi);
    const double lunghezza = fine.x - inizio.x;
    double c, phi;
    TerrenoBase(inizio, fine, lunghezza, &c, &phi);
    gradoni->MomentoStabilizzante = (pesi.Baricentro().x - inizio.x) * pesi.peso;
    gradoni->AttritoBase = phi;
    gradoni->ResistenzaScorrimento = std::tan(phi * GRADI_RADIANTI) * pesoGradoni +
                                     c * 10000.0 * lunghezza / std::cos(gradoni->Inclinazione * GRADI_RADIANTI);
}

int ResistenzaPaliMuro(AnalisiPendio& /*analisi*/, cMuro* muro) {
    const int n = muro->NumeroPali;
    std::unique_ptr<cPoligono[]> poligoni(new cPoligono[static_cast<size_t>(n)]);
    const cPolilinea* profilo = Pendio.NumeroSuperfici > 0 && Pendio.Superfici ? &Pendio.Superfici[0].Polilinea : nullptr;
    LPointR punti;
    for (int i = 0; i < n; ++i) {
        const cParatia* palo = muro->Pali[i];
        if (!palo || !profilo) continue;
        const PuntoR testa = palo->Posizione;
        // The ground over the pile: the higher point at a vertical step.
        if (profilo->PuntiInAscissa(testa.x, punti) <= 0) continue;
        PuntoR terreno = punti.points[0];
        for (int k = 1; k < punti.count; ++k)
            if (punti.points[k].y > terreno.y) terreno = punti.points[k];
        const PuntoR piede(testa.x, testa.y - palo->Lunghezza);
        cPoligono spinta = Pendio.DiagrammaSpintaCunei(terreno, piede, 0, 0.0, 1);
        if (RichiestaInterruzione) return 0;
        if (spinta.Vuoto()) continue;
        // Only the pressure below the pile's head.
        spinta = spinta.TagliaConRetta(testa + PuntoR(100.0, 0.0), testa);
        if (spinta.Vuoto()) continue;
        cResistenzaPalo resistenza(spinta, *palo);
        resistenza.PoligonoResistenza(poligoni[i]);
    }
    muro->DiagrammaResistenzaPali(poligoni.get());
    return 1;
}
