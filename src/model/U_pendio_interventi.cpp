// The slope model's water lines, loads and interventions: setting, clipping
// and querying the water lines, the strata against the water table, the
// loads on the ground and the retaining interventions seated on the ground
// profile.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "Dati.h"
#include "Pl_messaggi.h"
#include "U_intervento.h"
#include "U_pendio.h"
#include "U_terraarmata.h"
#include "U_tirante.h"
#include "Ze_angoli.h"
#include "Ze_lingua.h"
#include "Ze_utility.h"

namespace {

// Abscissas are compared as integers on this scale, so that floating-point noise rarely parts a
// point from the vertex or side end it stands on.
int Millimetri(double x) { return ArrotondaInt(x, 1000.0); }

bool LineaValida(int k) { return k >= 0 && k < 3; }

// The ordinate at x of the line through a and b; a's ordinate when the line
// is vertical (it has no single ordinate there).
double OrdinataSuRetta(PuntoR a, PuntoR b, double x) {
    // The exact comparison is there to avoid a division by zero. An x outside a and b is
    // extrapolated: through (0, 10) and (10, 20), x = -5 gives 5.
    if (b.x == a.x) return a.y;
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

}  // namespace

// ---------------------------------------------------------------------------
// Water lines

void cPendio::ImpostaLineaFalda(const cPolilinea& l, int k) {
    // The line is stored as given, without the fitting to the extent that ImpostaFalda does; an
    // index outside 0 to 2 is ignored.
    if (LineaValida(k)) Falde[k] = l;
}

// Fits the caller's own polyline to the extent and then stores a copy, so l comes back changed. An
// empty line or a bad index answers 0 before anything is touched.
int cPendio::ImpostaFalda(int k, cPolilinea& l) {
    const int n = l.NumeroVertici();
    if (n == 0 || !LineaValida(k)) return 0;
    const double xmin = Estensione.Origine.x;
    const double ymin = Estensione.Origine.y;
    const double xmax = Estensione.Estremo.x;
    // Only the abscissa moves: the last vertex keeps its ordinate, wherever it stood.
    l.Vertice(n - 1).x = xmax;
    PuntoR& primo = l.Vertice(0);
    if (primo.x < xmin) {
        // Along the first side down to the left edge (with one vertex there
        // is no side: the vertex only moves).
        if (n > 1) primo.y = OrdinataSuRetta(primo, l.Vertice(1), xmin);
        // The abscissa is set after the ordinate, which is worked out from the old one. With the
        // left edge at 0, a first side from (-5, 10) to (5, 20) now starts at (0, 15).
        primo.x = xmin;
    } else if (primo.y < ymin) {
        // A first vertex below the bottom is lifted onto it and keeps its abscissa, so such a line
        // may start to the right of the left edge.
        primo.y = ymin;
    } else {
        primo.x = xmin;
    }
    Falde[k] = l;
    return 1;
}

void cPendio::CancellaFalda(int k) {
    if (LineaValida(k)) Falde[k].Svuota();
}

// Asks each line for its vertex nearest p. The vertex is the return value and the line goes to
// linea; LineaFaldaVicina does the opposite, returning the line and giving the side through its
// pointer.
int cPendio::PuntoFaldaVicino(PuntoR p, int* linea) const {
    int vertice = -1;
    const int k = CandidatoPiuVicino(
        3, 1e20, [&](int i, double* d) { return Falde[i].Vuota() ? -1 : Falde[i].TrovaVerticePiuVicino(p, d); },
        &vertice);
    if (linea) *linea = k;
    return vertice;
}

int cPendio::LineaFaldaVicina(PuntoR p, int* lato) const {
    return CandidatoPiuVicino(3, 1e20, [&](int i, double* d) { return Falde[i].TrovaLatoPiuVicino(p, d); }, lato);
}

int cPendio::CancellaPuntoFalda(PuntoR p, int linea) {
    int k = -1;
    const int v = PuntoFaldaVicino(p, &k);
    if (linea >= 0) k = linea;
    if (v < 0 || !LineaValida(k) || k == FALDA_RISERVATA) return 0;
    cPolilinea& l = Falde[k];
    // The end vertices stay, and so does a line of two vertices, so a deletion leaves at least two
    // vertices and the line keeps its reach from end to end.
    const int n = l.NumeroVertici();
    // The vertex found on one line may not exist on the line given.
    if (n < 3 || v == 0 || v >= n - 1) return 0;
    l.EliminaVertice(v);
    return 1;
}

// k = -1 moves all three lines, as Trasla asks; any other k outside 0 to 2 moves none, and the
// answer is still 1.
int cPendio::TraslaFalde(PuntoR v, int k) {
    for (int i = 0; i < 3; ++i)
        if (k == -1 || k == i) Falde[i] += v;
    return 1;
}

// Works in two passes: the first drops surplus vertices outside the extent but keeps one beyond
// each edge, the second slides the end vertices along their sides onto the edges. With xmin = 0,
// abscissas -20, -10, 10 lose the -20, and then -10 becomes 0. The kept outer vertex is what
// preserves the slope of the side crossing the edge.
void cPendio::AdattaFaldeEstensione() {
    const double xmin = Vertice1.x;
    const double xmax = Vertice2.x;
    for (int k = 0; k < 3; ++k) {
        cPolilinea& l = Falde[k];
        if (l.Vuota()) continue;
        // Vertices left of the extent, while the next one is too.
        while (l.NumeroVertici() >= 2 && l.Vertice(0).x < xmin && l.Vertice(1).x <= xmin) l.EliminaVertice(0);
        // Up to the first vertex beyond the right edge that another follows.
        cPolilinea raccolti;
        for (int j = 0; j < l.NumeroVertici(); ++j) {
            raccolti.AggiungiControllato(l.Vertice(j), 0);
            if (j + 1 < l.NumeroVertici() && l.Vertice(j).x >= xmax && l.Vertice(j + 1).x >= xmax) {
                // This replaces the line being looped over, so the loop must end here. With xmax =
                // 100, abscissas 90, 110, 130 are cut to 90, 110.
                l = raccolti;
                break;
            }
        }
    }
    for (int k = 0; k < 3; ++k) {
        cPolilinea& l = Falde[k];
        const int n = l.NumeroVertici();
        if (n < 2) continue;
        PuntoR& primo = l.Vertice(0);
        // Ordinate first, since it is computed from the vertex's old abscissa. A line that starts
        // inside the extent is prolonged to the edge by the same formula.
        primo.y = OrdinataSuRetta(primo, l.Vertice(1), xmin);
        primo.x = xmin;
        PuntoR& ultimo = l.Vertice(n - 1);
        ultimo.y = OrdinataSuRetta(l.Vertice(n - 2), ultimo, xmax);
        ultimo.x = xmax;
    }
}

int cPendio::QuotaFalda(int k, double x, double* y) const {
    // The output gets -1000 before any test, so a caller that ignores the return value still reads
    // a defined number.
    if (y) *y = -1000.0;
    if (!LineaValida(k)) return 0;
    // An empty piezometric line is answered by the phreatic one; the reverse does not happen.
    if (k == FALDA_PIEZOMETRICA && Falde[k].Vuota()) k = FALDA_FREATICA;
    const cPolilinea& l = Falde[k];
    if (l.Vuota()) return 0;
    const int mx = Millimetri(x);
    // Some side must span x, so a line of one vertex answers 0, as does an x beyond the ends. The
    // span is tested on rounded values, but the ordinate is taken at the exact x.
    for (int i = 0; i + 1 < l.NumeroVertici(); ++i) {
        if (Millimetri(l.Vertice(i).x) <= mx && mx <= Millimetri(l.Vertice(i + 1).x)) {
            if (y) *y = l.QuotaIn(x);
            return 1;
        }
    }
    return 0;
}

// Sets each stratum to 0 when no vertex is under water, 1 when all those compared are, 2 when
// mixed. With water at 10, vertices at 5, 5, 10 and 12 count three under and one above, which
// gives 2. Without acqua the strata are only reset to 0.
void cPendio::ClassificaStratiFalda(int acqua) {
    for (int i = 0; Strati && i < NumeroStrati; ++i) Strati[i].PosizioneFalda = 0;
    if (!acqua) return;
    for (int i = 0; Strati && i < NumeroStrati; ++i) {
        cStrato& s = Strati[i];
        int sotto = 0, sopra = 0;
        for (int j = 0; j < s.Poligono.NumeroVertici(); ++j) {
            const PuntoR v = *s.Poligono.Vertice(j);
            double yw = 0.0;
            // A vertex where the water line has no ordinate counts on neither side; a stratum with
            // only such vertices ends at 0.
            if (!QuotaFalda(FALDA_FREATICA, v.x, &yw)) continue;
            // A vertex exactly on the water line counts as under water.
            if (yw >= v.y)
                ++sotto;
            else
                ++sopra;
        }
        s.PosizioneFalda = sotto == 0 ? 0 : (sopra == 0 ? 1 : 2);
    }
}

// ---------------------------------------------------------------------------
// Loads

void cPendio::AggiungiCarico(const RecordCarico& c) {
    RecordCarico copia;
    // Zeroed first, so that whatever CopiaCarico leaves unset holds zero rather than stack
    // garbage.
    std::memset(static_cast<void*>(&copia), 0, sizeof copia);
    CopiaCarico(&copia, &c);
    InserisciElemento(NumeroCarichi, NumeroCarichi, Carichi, copia);
}

void cPendio::AggiungiCarico(const RecordCarico* c) {
    if (c) AggiungiCarico(*c);
}

int cPendio::EliminaCarico(int i) {
    if (NumeroCarichi == 0 || !Carichi || i < 0 || i >= NumeroCarichi) return 0;
    EliminaElemento(i, NumeroCarichi, Carichi);
    return 1;
}

int cPendio::EliminaCarichi() {
    if (NumeroCarichi == 0 || !Carichi) return 0;
    LiberaPuntatore(Carichi);
    NumeroCarichi = 0;
    return 1;
}

int cPendio::CaricoVicino(PuntoR p) const {
    int migliore = -1;
    // The search radius: a load 10 or more away is not found and the answer is -1. On equal
    // distances the lower index wins.
    double minima = 10.0;
    for (int i = 0; Carichi && i < NumeroCarichi; ++i) {
        const double d = PuntoApplicazioneCarico(&Carichi[i]).Distanza(p);
        if (d < minima) {
            minima = d;
            migliore = i;
        }
    }
    return migliore;
}

void cPendio::MassimiCarichi(double* massimoConcentrati, double* massimoDistribuiti, int* numeroConcentrati,
                             int* numeroDistribuiti) const {
    double mc = 0.0, md = 0.0;
    int nc = 0, nd = 0;
    for (int i = 0; Carichi && i < NumeroCarichi; ++i) {
        const RecordCarico* c = &Carichi[i];
        if (CaricoConcentrato(c)) {
            mc = std::max(mc, IntensitaCarico(c, 0));
            ++nc;
        } else {
            // A distributed load counts with the larger of its end values: 20 and 35 give 35.
            md = std::max(md, std::max(IntensitaCarico(c, 0), IntensitaCarico(c, 1)));
            ++nd;
        }
    }
    if (massimoConcentrati) *massimoConcentrati = mc;
    if (massimoDistribuiti) *massimoDistribuiti = md;
    if (numeroConcentrati) *numeroConcentrati = nc;
    if (numeroDistribuiti) *numeroDistribuiti = nd;
}

void cPendio::TraslaCarichi(double dx) {
    for (int i = 0; Carichi && i < NumeroCarichi; ++i) TraslaCarico(&Carichi[i], dx);
}

void cPendio::EliminaCarichiFuori(double xmin, double xmax) {
    // Runs backwards because a removal shifts the later elements down; going forwards would skip
    // one.
    for (int i = NumeroCarichi - 1; Carichi && i >= 0; --i) {
        const RecordCarico& c = Carichi[i];
        const bool fuori1 = c.XInizio < xmin || c.XInizio > xmax;
        // A distributed load with one end outside goes as a whole, it is not clipped: with limits
        // 0 and 100, a load from 90 to 110 is removed. Ends exactly on a limit are inside.
        const bool fuori2 = !CaricoConcentrato(&c) && (c.XFine < xmin || c.XFine > xmax);
        if (fuori1 || fuori2) EliminaElemento(i, NumeroCarichi, Carichi);
    }
}

void cPendio::AggiornaCarichiProfilo(int i) {
    if (NumeroCarichi == 0 || !Carichi || NumeroSuperfici < 1 || !Superfici) return;
    const cSuperficie& profilo = Superfici[0];
    // i is a model point index, not a load: nothing changes unless that point belongs to the
    // ground profile, and then every load is updated.
    if (profilo.IndicePunto(i) < 0) return;
    for (int j = 0; j < NumeroCarichi; ++j) {
        RecordCarico& c = Carichi[j];
        double y = profilo.Quota(c.XInizio);
        // A distributed load has a single ordinate, the higher of its two ends: ground at 12 and
        // 15 gives 15.
        if (!CaricoConcentrato(&c)) y = std::max(y, profilo.Quota(c.XFine));
        c.Quota = y;
    }
}

// ---------------------------------------------------------------------------
// Interventions

namespace {

// The ground profile's ordinate at x; 0 when the model has no profile.
double QuotaProfilo(const cPendio& p, double x) {
    if (p.NumeroSuperfici < 1 || !p.Superfici) return 0.0;
    return p.Superfici[0].Quota(x);
}

}  // namespace

void cPendio::DuplicaIntervento(int i, double x, double h) {
    if (!Interventi || i < 0 || i >= NumeroInterventi) return;
    cIntervento* copia = CopiaIntervento(Interventi[i]);
    if (!copia) return;
    // The new excavation height and position are set on the copy before it joins the model, so the
    // source intervention keeps its own.
    copia->AltezzaScavo = h;
    copia->AssegnaPosizione(PuntoR(x, QuotaProfilo(*this, x)));
    AggiungiIntervento(0, copia);
}

int cPendio::EliminaIntervento(int i) {
    if (!Interventi || i < 0 || i >= NumeroInterventi) return 0;
    // The array holds pointers to objects it owns: the object is deleted while its slot can still
    // be read, before the slot is removed.
    delete Interventi[i];
    EliminaElemento(i, NumeroInterventi, Interventi);
    return 1;
}

int cPendio::EliminaInterventoVicino(PuntoR p) {
    const int i = InterventoVicino(p);
    if (i < 0) return 0;
    return EliminaIntervento(i);
}

void cPendio::EliminaInterventiFuori(double xmin, double xmax) {
    // Backwards, as EliminaIntervento shifts the later entries down.
    for (int i = NumeroInterventi - 1; Interventi && i >= 0; --i) {
        const double x = Interventi[i]->Posizione.x;
        if (x < xmin || x > xmax) EliminaIntervento(i);
    }
}

// The ordinate is taken afresh from the profile, so the surfaces must be moved and rebuilt first.
// SpostaVerticale passes dx = 0 just to seat the interventions on the shifted ground.
void cPendio::TraslaInterventi(double dx) {
    for (int i = 0; Interventi && i < NumeroInterventi; ++i) {
        const double x = Interventi[i]->Posizione.x + dx;
        Interventi[i]->AssegnaPosizione(PuntoR(x, QuotaProfilo(*this, x)));
    }
}

void cPendio::AttivaInterventi(int attivo) {
    for (int i = 0; Interventi && i < NumeroInterventi; ++i) Interventi[i]->ImpostaAttivo(attivo);
}

int cPendio::NumeroInterventiAttivi() const {
    int n = 0;
    for (int i = 0; Interventi && i < NumeroInterventi; ++i)
        if (Interventi[i]->Attivo) ++n;
    return n;
}

int cPendio::ResistenzeInterventiDefinite() const {
    for (int i = 0; Interventi && i < NumeroInterventi; ++i) {
        const cIntervento* r = Interventi[i];
        // Only these three types need a user resistance, and exactly 0 means it is not set.
        // Inactive interventions are checked too.
        const bool conResistenza = r->Tipo == TIPO_MURO || r->Tipo == TIPO_PARATIA || r->Tipo == TIPO_GRADONE;
        if (conResistenza && r->ResistenzaUtente == 0.0) return 0;
    }
    return 1;
}

int cPendio::PosizioneInterventoLibera(PuntoR p, int i) const {
    if (!Interventi) return 1;
    const bool proprio = i >= 0 && i < NumeroInterventi;
    // With a valid i the intervention's own position is tested against the others and p is
    // ignored; otherwise p is tested against all of them.
    const PuntoR q = proprio ? Interventi[i]->Posizione : p;
    for (int j = 0; j < NumeroInterventi; ++j) {
        if (proprio && j == i) continue;
        if (Interventi[j]->Posizione.Coincide(q)) return 0;
    }
    return 1;
}

// The measure depends on the type, and the casts rely on Tipo matching the object's real class.
// InterventoVicino uses the result as its search radius.
double cPendio::DimensioneMassimaInterventi() const {
    double massima = 0.0;
    for (int i = 0; Interventi && i < NumeroInterventi; ++i) {
        cIntervento* r = Interventi[i];
        double d = 0.0;
        if (r->Tipo == TIPO_TIRANTE)
            d = static_cast<cTirante*>(r)->Lunghezza;
        else if (r->Tipo == TIPO_TERRA_ARMATA)
            d = static_cast<cTerraArmata*>(r)->AltezzaBlocco;
        else
            d = r->Altezza();
        massima = std::max(massima, d);
    }
    return massima;
}

int cPendio::InterventoVicino(PuntoR p) const {
    int migliore = -1;
    // The largest intervention sets the reach for all: if it measures 6, a point 7 away from every
    // reference finds nothing and the answer is -1.
    double minima = DimensioneMassimaInterventi();
    for (int i = 0; Interventi && i < NumeroInterventi; ++i) {
        const cIntervento* r = Interventi[i];
        PuntoR riferimento = r->Posizione;
        // An outline without area has no centroid: its position stands in.
        if (r->Tipo != TIPO_TIRANTE && r->Sagoma.NumeroVertici() >= 3) {
            PuntoR g;
            if (r->Sagoma.Area(&g) != 0.0) riferimento = g;
        }
        const double d = riferimento.Distanza(p);
        if (d < minima) {
            minima = d;
            migliore = i;
        }
    }
    return migliore;
}

// At a vertical step the profile has several vertices on one abscissa, and the one nearest the
// given position is chosen. With a step from 5 to 8, a position at height 7 lies 2 and 1 away, so
// 8 is taken. Away from any vertex the profile's ordinate at x is used.
double cPendio::QuotaProfiloIntervento(PuntoR posizione) const {
    // Without a profile there is nothing to seat on: the ordinate stays.
    if (NumeroSuperfici < 1 || !Superfici) return posizione.y;
    const cPolilinea& profilo = Superfici[0].Polilinea;
    const int mx = Millimetri(posizione.x);
    bool trovato = false;
    double y = 0.0;
    double minima = 0.0;
    for (int i = 0; i < profilo.NumeroVertici(); ++i) {
        const PuntoR v = profilo.Vertice(i);
        if (Millimetri(v.x) != mx) continue;
        const double d = v.Distanza(posizione);
        if (!trovato || d < minima) {
            trovato = true;
            minima = d;
            y = v.y;
        }
    }
    return trovato ? y : Superfici[0].Quota(posizione.x);
}

// Seats the reinforced earth on the upper-index end of its profile side and accepts the side only
// from 20 degrees up. An inactive one passes unmoved with lato at -1, so a caller must test lato
// as well as the result.
int cPendio::VerificaPendenzaTerraArmata(cTerraArmata* r, int* lato) {
    if (lato) *lato = -1;
    if (!r) return 0;
    if (!r->Attivo) return 1;
    if (NumeroSuperfici < 1 || !Superfici) return 0;
    const cPolilinea& profilo = Superfici[0].Polilinea;
    const int v = profilo.TrovaVertice(r->Posizione);
    // On a vertex, the side that ends there is meant; vertex 0 gives -1 and is refused below.
    const int s = v >= 0 ? v - 1 : LatoVicino(r->Posizione, 0);
    // No side to stand on (the position is the profile's first vertex, or
    // projects onto no side): the inclination cannot be measured, and the
    // check fails with the reinforced earth where it was.
    if (s < 0 || s + 1 >= profilo.NumeroVertici()) return 0;
    const PuntoR a = profilo.Vertice(s);
    const PuntoR b = profilo.Vertice(s + 1);
    // The move comes before the inclination test, so a side that is too flat leaves the object
    // moved. A caller that wants the old position must keep a copy, as AggiornaInterventiProfilo
    // does.
    r->AssegnaPosizione(b);
    const double dx = b.x - a.x;
    // From (0, 0) to (10, 3) the angle is about 16.7 degrees and fails, to (10, 4) about 21.8 and
    // passes. A side falling to the right is negative and fails; a vertical one counts as 90.
    const double inclinazione = dx == 0.0 ? 90.0 : std::atan((b.y - a.y) / dx) * RADIANTI_GRADI;
    if (inclinazione < 20.0) return 0;
    if (lato) *lato = s;
    return 1;
}

int cPendio::VerificaTerraArmata(cIntervento* r, int* lato) {
    if (r && r->Tipo == TIPO_TERRA_ARMATA) return VerificaPendenzaTerraArmata(static_cast<cTerraArmata*>(r), lato);
    if (lato) *lato = -1;
    return 1;
}

int cPendio::VerificaTerreArmate(int* lato) {
    int risultato = 1;
    if (lato) *lato = -1;
    for (int i = 0; Interventi && i < NumeroInterventi; ++i) {
        int s = -1;
        // Every one is checked (and so re-seated), also after a failure.
        if (!VerificaTerraArmata(Interventi[i], &s)) risultato = 0;
        // With several reinforced earths the last one decides lato, which is -1 if that one failed
        // or is inactive, whatever the earlier ones gave.
        if (lato && Interventi[i]->Tipo == TIPO_TERRA_ARMATA) *lato = s;
    }
    return risultato;
}

void cPendio::AggiornaInterventiProfilo(int i) {
    if (NumeroInterventi == 0 || !Interventi || NumeroSuperfici < 1 || !Superfici) return;
    // Only a point of the ground profile matters here; changes to other points leave the
    // interventions alone.
    if (Superfici[0].IndicePunto(i) < 0) return;
    // A reinforced earth that fails its check goes back where it stood; the
    // rest are re-seated all the same, and the failure is told once.
    bool fallita = false;
    for (int k = 0; k < NumeroInterventi; ++k) {
        cIntervento* r = Interventi[k];
        const double x = r->Posizione.x;
        r->AssegnaPosizione(PuntoR(x, Superfici[0].Quota(x)));
        if (r->Tipo != TIPO_TERRA_ARMATA) continue;
        cTerraArmata* t = static_cast<cTerraArmata*>(r);
        // Taken after the re-seating above, so restoring it undoes only the move made by the slope
        // check.
        const cTerraArmata copia(*t);
        int s = -1;
        if (!VerificaPendenzaTerraArmata(t, &s)) {
            *t = copia;
            fallita = true;
            continue;
        }
        // An inactive one is left as it stands (no side was measured).
        if (s < 0) continue;
        const cPolilinea& profilo = Superfici[0].Polilinea;
        // The block takes the rise of its side as height: from 5 to 9 gives 4.
        t->AltezzaBlocco = profilo.Vertice(s + 1).y - profilo.Vertice(s).y;
        t->VerificaSagoma(PoligonoPendio());
    }
    if (fallita)
        MessageDlg(Testo("Pendenza tratto profilo non congruente con la posizione della terra armata",
                         "Profile's slope not consistent with position renforced earth"),
                   mtError, mbOK);
}

void cPendio::AggiungiPiediInterventi(cPolilinea& l) const {
    for (int i = 0; Interventi && i < NumeroInterventi; ++i) {
        const cIntervento* r = Interventi[i];
        if (!r->Attivo || r->Tipo == TIPO_TERRA_ARMATA || r->AltezzaScavo == 0.0) continue;
        // The foot lies straight below the position: (10, 20) with an excavation of 3 gives (10,
        // 17). Double vertices are cleared after each insertion, before the next foot goes into
        // the same line.
        l.InserisciGradino(r->Posizione - PuntoR(0.0, r->AltezzaScavo), 1);
        l.EliminaVerticiDoppi();
    }
}
