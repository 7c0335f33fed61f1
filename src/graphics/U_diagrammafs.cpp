/*
 * Computes how the safety factor of one analysed surface changes as one quantity varies: thrust,
 * water level, soil strength or the position of an intervention. PreparaSensitivita gathers the
 * inputs from the global model into a CalcoloSensitivita, on the calling thread because it briefly
 * moves an intervention. CalcolaSensitivita then evaluates the values in parallel, each worker
 * with its own buffers, and AdottaSensitivita moves the outcome into the shared DiagrammaFS.
 * CurvaSensitivita runs the three in that order, while ApplicaParametroSensitivita writes a chosen
 * value back into the model.
 */
#include "U_diagrammafs.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "Dati.h"
#include "U_coefficienti.h"
#include "U_intervento.h"
#include "U_parametri.h"
#include "U_pendio.h"
#include "U_tirante.h"
#include "Ze_lingua.h"
#include "Ze_parallelo.h"

int VariazioneCoesione = 0;
int VariazioneAttrito = 1;
cDIAGRAMMA_FS DiagrammaFS;

namespace {
// The curve was of a surface of the results: it goes with them.
void AzzeraDiagrammaFS(ContornoProgetto) {
    DiagrammaFS.Azzera();
    // Cleared apart, since Azzera leaves the reference factor alone.
    DiagrammaFS.fsRiferimento = 0.0;
}
const ParteContornoProgetto ParteDiagrammaFS(AzzeraDiagrammaFS);
}  // namespace

// Forgets the array without freeing it, so it suits only an object that owns none yet; Azzera is
// the one that releases.
void cDIAGRAMMA_FS::Inizializza() {
    indiceMarcato1 = indiceMarcato2 = -1;
    numeroPosizioni = 0;
    posizioni = nullptr;
}

// Can be repeated: the pointer is null after the first call, and delete[] on null does nothing.
void cDIAGRAMMA_FS::Azzera() {
    curva.Svuota();
    delete[] posizioni;
    posizioni = nullptr;
    numeroPosizioni = 0;
    indiceMarcato1 = indiceMarcato2 = -1;
}

// The kinds are those RiduciStrisce understands: 5 cohesion alone, 6 friction alone, 3 both. With
// neither flag set the result is also 3, so (0, 0) and (1, 1) are the same.
int TipoRiduzioneSensitivita(int coesione, int attrito) {
    if (coesione && !attrito) return 5;
    if (attrito && !coesione) return 6;
    return 3;
}

namespace {

// Both ends of an interval are included, hence the divisions by NUMERO_VALORI - 1: 20 values make
// 19 steps.
constexpr int NUMERO_VALORI = 20;


// The slice boundary nearest x (0..n) and the slice holding x (0..n-1).
int LatoVicino(const SuperficieCalcolo& sup, double x) {
    int migliore = 0;
    double d = 1e300;
    for (int j = 0; j <= sup.n; ++j) {
        // Boundary j is the left side of slice j; the last one, n, has no slice of its own and is
        // read from the right side of slice n - 1. On equal distances the lower index wins.
        const double xj = j < sup.n ? sup.s[j].inferioreSinistro.x : sup.s[sup.n - 1].inferioreDestro.x;
        if (std::fabs(xj - x) < d) {
            d = std::fabs(xj - x);
            migliore = j;
        }
    }
    return migliore;
}

// An abscissa on a shared boundary goes to the slice on its left. One before the first slice gives
// 0 and one past the last gives n - 1, so with at least one slice the index is valid.
int StrisciaDi(const SuperficieCalcolo& sup, double x) {
    for (int j = 0; j < sup.n; ++j)
        if (x <= sup.s[j].inferioreDestro.x) return j;
    return sup.n - 1;
}

// The base ordinate at x along the slice bases; false outside them.
bool QuotaBase(const SuperficieCalcolo& sup, double x, double& y) {
    for (int j = 0; j < sup.n; ++j) {
        const PuntoR a = sup.s[j].inferioreSinistro, b = sup.s[j].inferioreDestro;
        if (x >= a.x && x <= b.x) {
            // Linear between the two ends: a base from (0, 10) to (4, 8) has ordinate 9.5 at x =
            // 1. A slice of no width takes its left ordinate, which avoids dividing by zero.
            y = b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : a.y;
            return true;
        }
    }
    return false;
}

// Divides the strength of the prepared slices by f: the cohesion and/or the
// tangent of the friction angle, by the kind of reduction.
void RiduciStrisce(LavoroMetodi& l, int n, int tipo, double f) {
    const bool c = tipo == 3 || tipo == 5, a = tipo == 3 || tipo == 6;
    // The tangent is divided, not the angle: 30 degrees with f = 1.5 gives tan 0.577 / 1.5 =
    // 0.385, about 21.1 degrees. A factor below 1 raises the strength; 0.5 doubles the cohesion.
    auto attrito = [f](double phi) { return std::atan(std::tan(phi) / f); };
    for (int i = 0; i < n; ++i) {
        StrisciaCalcolo& s = l.strisce[i];
        if (c) {
            s.c /= f;
            s.cSinistra /= f;
            s.cDestra /= f;
        }
        if (a) {
            s.phi = attrito(s.phi);
            // tanPhi repeats what phi says, so the two must change together.
            s.tanPhi = std::tan(s.phi);
            s.phiSinistro = attrito(s.phiSinistro);
            s.phiDestro = attrito(s.phiDestro);
        }
    }
}

// The water table lowered by dy (the ground profile when there is none).
cPolilinea FaldaAbbassata(const cPolilinea& base, double dy) {
    cPolilinea l = base;
    for (int i = 0; i < l.NumeroVertici(); ++i) l.Vertice(i).y -= dy;
    return l;
}

// The part of a line between the abscissae of the surface's ends (the water
// table the view shows over the surface).
cPolilinea TrattoSuperficie(const cPolilinea& l, const CerchioCritico& rec) {
    const double a = rec.estremoIniziale.x, b = rec.estremoFinale.x;
    cPolilinea t;
    const int n = l.NumeroVertici();
    for (int i = 0; i + 1 < n; ++i) {
        const PuntoR p = l.Vertice(i), q = l.Vertice(i + 1);
        // A vertical piece has no single ordinate for an abscissa and would divide by zero below;
        // its ends still come in through the neighbouring pieces.
        if (q.x == p.x) continue;
        auto y = [&](double x) { return p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x); };
        // Clips the piece to the surface: one from x = 0 to 10 under a surface from 4 to 20 gives
        // lo = 4 and hi = 10. If lo exceeds hi, the piece lies wholly outside. Inner joints are
        // offered twice, as the end of one piece and the start of the next.
        const double lo = std::max(a, std::min(p.x, q.x)), hi = std::min(b, std::max(p.x, q.x));
        if (lo > hi) continue;
        t.AggiungiSeNuovo(PuntoR(lo, y(lo)));
        t.AggiungiSeNuovo(PuntoR(hi, y(hi)));
    }
    // Where less than a segment is left, the whole line is returned, so the view still has
    // something to show.
    return t.NumeroVertici() >= 2 ? t : l;
}

// Returns a reference into the model, or to a shared empty line when there is no ground surface.
// Callers that want to move its vertices must work on a copy.
const cPolilinea& ProfiloModello() {
    static const cPolilinea vuota;
    return Pendio.Superfici && Pendio.NumeroSuperfici > 0 ? Pendio.Superfici[0].Polilinea : vuota;
}

// What one worker keeps from value to value.
struct Lavoratore {
    // The buffers are reused from value to value and must not be shared between threads. The
    // private copy of the data is made only when the water table varies; the other kinds read the
    // common one.
    CerchioCritico rec;
    SpazioStrisce ws;
    LavoroMetodi lavoro;
    DatiStrisce dati;
    bool datiPropri = false;
};

// The factor at value v (k its index, -1 none); tale the model as it
// stands, with no value applied.
bool Valuta(const CalcoloSensitivita& c, Lavoratore& w, int k, double v, double& fs, cPolilinea* posizione,
            bool tale = false) {
    const DatiStrisce* d = &c.Dati;
    if (c.Tipo == 2 && !tale) {
        if (!w.datiPropri) {
            w.dati = c.Dati;
            w.datiPropri = true;
        }
        // Each level is measured from the base line and not from the previous value, so the result
        // does not depend on the order in which a worker takes the values.
        w.dati.Falda = FaldaAbbassata(c.FaldaBase, v);
        // Water is switched on even where the model has it off, in which case the line being
        // lowered is the ground profile.
        w.dati.Acqua = 1;
        d = &w.dati;
        // Filled before the factor is known, so it may be set even when the function returns
        // false.
        if (posizione) *posizione = TrattoSuperficie(w.dati.Falda, c.Superficie);
    }
    w.rec = c.Superficie;
    if (!CreaStrisce(w.rec, w.ws, *d) || w.ws.NumeroStrisce <= 0) return false;
    SuperficieCalcolo sup;
    int errore = 0, striscia = -1;
    if (!PreparaSuperficie(w.rec, w.ws.Strisce, w.ws.NumeroStrisce, w.ws.Spinte, w.lavoro, sup, &errore, &striscia))
        return false;
    const int n = sup.n;
    // Thrust and strength are changed after the slices are prepared and before the interventions
    // and the solver use them; earlier, the preparation would have nothing to act on.
    if (c.Tipo == 1 && !tale) sup.Ea = v;
    if ((c.Tipo == 3 || c.Tipo == 5 || c.Tipo == 6) && !tale) RiduciStrisce(w.lavoro, n, c.Tipo, v);
    // The interventions as the preparation found them (kind 4: the moved one
    // at this value); a slicing of another count keeps those that still fit.
    LavoroMetodi& l = w.lavoro;
    l.contributi.clear();
    for (int i = 0; i < static_cast<int>(c.Contributi.size()); ++i) {
        ContributoIntervento ci = i == c.Intervento && k >= 0 ? c.Spostati[k] : c.Contributi[i];
        // A SALTO contribution is indexed by slice boundary (0 to n), the others by slice (0 to n
        // - 1). With n = 30, index 30 is kept for a SALTO and dropped for a TAGLIO.
        const int limite = ci.modo == ContributoIntervento::SALTO ? n : n - 1;
        if (ci.indice > limite) continue;
        l.contributi.push_back(ci);
    }
    l.numeroContributi = static_cast<int>(l.contributi.size());
    if (l.numeroContributi > 0) {
        if (l.strisceSenza.size() < static_cast<size_t>(n)) l.strisceSenza.resize(n);
        // Keeps a copy of the slices as they stand without the interventions, so it has to be
        // taken before ApplicaInterventi and after any strength reduction.
        std::copy(l.strisce.begin(), l.strisce.begin() + n, l.strisceSenza.begin());
    }
    ApplicaInterventi(l, sup, l.numeroContributi);
    const SolutoreFS solutore = SolutoreMetodo(c.Metodo);
    if (!solutore) return false;
    EsitoMetodo e;
    solutore(sup, l, e);
    // A state other than computed, a non-finite factor or one not above zero all count as no
    // factor. fs is written only on success.
    if (e.stato != STATO_FS_CALCOLATO || !std::isfinite(e.fs) || e.fs <= 0.0) return false;
    fs = e.fs;
    return true;
}

}  // namespace

bool PreparaSensitivita(CalcoloSensitivita& c, int superficie, int tipo, std::string* errore) {
    auto fallisce = [&](const char* it, const char* en) {
        if (errore) *errore = Testo(it, en);
        return false;
    };
    if (tipo < 1 || tipo > 6) return fallisce("Scegliere la grandezza da variare", "Choose the quantity to vary");
    if (!SuperficiAnalizzate || superficie < 0 || superficie >= IntestazioneRisultati.NumeroSuperfici)
        return fallisce("Nessuna superficie corrente", "No current surface");
    // Starts from a blank calculation, so nothing of an earlier kind (moved contributions, base
    // ordinates) is carried over. From here on c is overwritten even if the preparation fails
    // further down.
    c = CalcoloSensitivita();
    c.Tipo = tipo;
    c.Metodo = OpzioniAnalisi.MetodoCorrente;
    c.Richiesto = FattoreResistenzaSuperficie(OpzioniAnalisi, c.Superficie.sisma, c.Superficie.caso);
    c.Superficie = SuperficiAnalizzate[superficie];
    c.Dati.Prepara();
    // The ground profile stands in for the water table when the model has no water line, or when
    // water is turned off, as the next test adds.
    c.FaldaBase = c.Dati.Falda.Vuota() ? ProfiloModello() : c.Dati.Falda;
    if (!c.Dati.Acqua) c.FaldaBase = ProfiloModello();

    // The surface as it stands: its slices, and the interventions' share
    // (their resistance operations are asked here, on the calling thread).
    CerchioCritico rec = c.Superficie;
    SpazioStrisce ws;
    LavoroMetodi lavoro;
    SuperficieCalcolo sup;
    int e = 0, s = -1;
    if (!CreaStrisce(rec, ws, c.Dati) || ws.NumeroStrisce <= 0 ||
        !PreparaSuperficie(rec, ws.Strisce, ws.NumeroStrisce, ws.Spinte, lavoro, sup, &e, &s))
        return fallisce("La superficie corrente non si può calcolare", "The current surface cannot be computed");
    const int m = ContributiInterventi(rec, lavoro, sup);
    // Copied out because the working buffers are local. Valuta starts from this list for every
    // value and does not ask the interventions again from the worker threads.
    c.Contributi.assign(lavoro.contributi.begin(), lavoro.contributi.begin() + m);

    const double x0 = rec.estremoIniziale.x, x1 = rec.estremoFinale.x;
    double w = 0.0, yMin = 1e300;
    for (int i = 0; i < sup.n; ++i) {
        // The total weight sets the thrust range of kind 1, and the lowest base ordinate the
        // lowering range of kind 2.
        w += sup.s[i].W;
        yMin = std::min({yMin, sup.s[i].inferioreSinistro.y, sup.s[i].inferioreDestro.y});
    }
    c.Valori.resize(NUMERO_VALORI);
    switch (tipo) {
        case 1: {
            // From no thrust to half the weight of the sliding mass.
            const double massimo = std::max(1.0, 0.5 * w);
            for (int k = 0; k < NUMERO_VALORI; ++k) c.Valori[k] = massimo * k / (NUMERO_VALORI - 1);
            c.Riferimento = OpzioniAnalisi.ForzaValle;
            break;
        }
        case 2: {
            // From the water table as it is down to below the deepest base.
            double cima = -1e300;
            for (int i = 0; i < c.FaldaBase.NumeroVertici(); ++i) {
                const PuntoR p = c.FaldaBase.Vertice(i);
                if (p.x >= x0 && p.x <= x1) cima = std::max(cima, p.y);
            }
            // The line may cross the surface without a vertex between its ends, so its ordinates
            // at the two ends are interpolated and compared with the highest vertex found.
            for (const PuntoR p : {rec.estremoIniziale, rec.estremoFinale}) {
                double y = 0.0;
                if (c.FaldaBase.NumeroVertici() >= 2) {
                    for (int i = 0; i + 1 < c.FaldaBase.NumeroVertici(); ++i) {
                        const PuntoR a = c.FaldaBase.Vertice(i), b = c.FaldaBase.Vertice(i + 1);
                        if (p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && b.x != a.x) {
                            y = a.y + (b.y - a.y) * (p.x - a.x) / (b.x - a.x);
                            cima = std::max(cima, y);
                        }
                    }
                }
            }
            // If the water's highest point is at 12 and the lowest base at 4, the table is lowered
            // by 0 to 8, which brings that point level with the base. Without water over the
            // surface, or with a difference under 1, the range is 1.
            const double profondita = cima > -1e299 && yMin < 1e299 ? std::max(1.0, cima - yMin) : 1.0;
            for (int k = 0; k < NUMERO_VALORI; ++k) c.Valori[k] = profondita * k / (NUMERO_VALORI - 1);
            c.Riferimento = 0.0;
            break;
        }
        case 3:
        case 5:
        case 6:
            // Reduction factors 0.5, 0.6, ... 2.4: 1 is the model as it is.
            for (int k = 0; k < NUMERO_VALORI; ++k) c.Valori[k] = 0.5 + 0.1 * k;
            c.Riferimento = 1.0;
            break;
        case 4: {
            // The first intervention under the surface that is not an anchor,
            // tried at NUMERO_VALORI abscissae between the surface's ends.
            for (int i = 0; i < m; ++i) {
                if (c.Contributi[i].intervento && !dynamic_cast<cTirante*>(c.Contributi[i].intervento)) {
                    // An index into Contributi: Valuta replaces just that entry with the moved one
                    // and leaves the other interventions where they are.
                    c.Intervento = i;
                    break;
                }
            }
            if (c.Intervento < 0)
                return fallisce("Nessun intervento sotto la superficie corrente",
                                "No retaining structure under the current surface");
            cIntervento* it = c.Contributi[c.Intervento].intervento;
            const PuntoR origine = it->Posizione;
            const bool taglio = OpzioniAnalisi.InfluenzaInterventi == 1;
            c.Riferimento = origine.x;
            c.Spostati.resize(NUMERO_VALORI);
            c.QuoteBase.resize(NUMERO_VALORI);
            c.QuoteTesta.resize(NUMERO_VALORI);
            // A margin of 2% keeps the positions off the surface's tips: between 10 and 60 they
            // run from 11 to 59.
            const double a = x0 + 0.02 * (x1 - x0), b = x1 - 0.02 * (x1 - x0);
            for (int k = 0; k < NUMERO_VALORI; ++k) {
                const double x = a + (b - a) * k / (NUMERO_VALORI - 1);
                c.Valori[k] = x;
                ContributoIntervento ci;
                ci.intervento = it;
                ci.ascissa = x;
                double y = 0.0;
                const double testa = Pendio.QuotaProfiloIntervento(PuntoR(x, origine.y));
                c.QuoteTesta[k] = testa;
                // Spostati, QuoteBase and QuoteTesta get an entry for every k, found or not,
                // because they are read with the same index as Valori.
                if (QuotaBase(sup, x, y)) {
                    c.QuoteBase[k] = y;
                    // The intervention is seated there for the question and
                    // put back at once.
                    it->AssegnaPosizione(PuntoR(x, testa));
                    // The resistance depends on the real object, which is moved and put back
                    // around this call; nothing else may read the intervention meanwhile. This is
                    // why the question is asked here and not in the workers.
                    const double r = it->Resistenza(y, nullptr, 1);
                    it->AssegnaPosizione(origine);
                    // A negative or non-finite resistance becomes 0, and the contribution then
                    // keeps its default mode and index.
                    ci.resistenza = std::isfinite(r) && r > 0.0 ? r : 0.0;
                    if (ci.resistenza > 0.0) {
                        ci.modo = taglio ? ContributoIntervento::TAGLIO : ContributoIntervento::SALTO;
                        ci.indice = taglio ? StrisciaDi(sup, x) : LatoVicino(sup, x);
                        if (taglio) ci.Ri = ci.resistenza;
                    }
                } else {
                    // Outside the slices there is no base, so head and base coincide and the
                    // contribution stays without resistance.
                    c.QuoteBase[k] = testa;
                }
                c.Spostati[k] = ci;
            }
            break;
        }
        default:
            break;
    }
    return true;
}

// Builds its buffers anew at each call. For kind 4 the position comes from k, through the
// contributions prepared for it, and valore is not read; for the other kinds valore alone decides.
bool FSSensitivita(const CalcoloSensitivita& c, int k, double valore, double& fs, cPolilinea* posizione) {
    Lavoratore w;
    return Valuta(c, w, k, valore, fs, posizione);
}

EsitoSensitivita CalcolaSensitivita(const CalcoloSensitivita& c, std::atomic<int>* fatti,
                                    const std::atomic<bool>* stop) {
    EsitoSensitivita e;
    const int n = static_cast<int>(c.Valori.size());
    std::vector<double> fs(n, 0.0);
    // Characters and not vector<bool>, whose packed bits would make threads writing neighbouring
    // entries collide. Each index writes only its own slot in the three vectors, so no lock is
    // needed.
    std::vector<char> ok(n, 0);
    std::vector<cPolilinea> linee(n);
    const bool conLinee = c.Tipo == 2;
    EseguiInParallelo(n, 1, [&](int, int64_t da, int64_t a) {
        Lavoratore w;
        for (int64_t k = da; k < a; ++k) {
            // The stop is looked at between values, so one already under way is finished first.
            if (stop && stop->load(std::memory_order_relaxed)) return;
            const int i = static_cast<int>(k);
            ok[i] = Valuta(c, w, i, c.Valori[i], fs[i], conLinee ? &linee[i] : nullptr);
            if (fatti) fatti->fetch_add(1, std::memory_order_relaxed);
        }
    });
    // A stop leaves gaps in the vectors, so the whole outcome is dropped rather than returned in
    // part.
    if (stop && stop->load()) {
        e.Interrotto = true;
        return e;
    }
    // The model as it stands.
    {
        Lavoratore w;
        double f = 0.0;
        // Index -1 keeps the interventions in place and the last argument leaves out the varied
        // quantity. If this fails, FSRiferimento keeps its initial value.
        if (Valuta(c, w, -1, 0.0, f, nullptr, true)) e.FSRiferimento = f;
    }
    double d1 = 1e300, d2 = 1e300;
    for (int i = 0; i < n; ++i) {
        if (!ok[i]) continue;
        // Marks count the points kept, not the values tried: if values 0 and 1 have no factor,
        // value 2 becomes point 0.
        const int j = static_cast<int>(e.Punti.size());
        e.Punti.push_back(PuntoR(c.Valori[i], fs[i]));
        if (conLinee) e.Posizioni.push_back(std::move(linee[i]));
        // With factors 1.4, 1.1 and 0.95 the distances from 1 are 0.4, 0.1 and 0.05, so the third
        // point is marked. On a tie the first one stays.
        if (std::fabs(fs[i] - 1.0) < d1) {
            d1 = std::fabs(fs[i] - 1.0);
            e.Marcato1 = j;
        }
        if (std::fabs(fs[i] - c.Richiesto) < d2) {
            d2 = std::fabs(fs[i] - c.Richiesto);
            e.Marcato2 = j;
        }
    }
    // Kind 4: one curve of the factor along the abscissa, for the position view.
    if (c.Tipo == 4 && e.Punti.size() > 1) e.Posizioni.emplace_back(LPointR(e.Punti.data(), static_cast<int>(e.Punti.size())));
    return e;
}

// An interrupted outcome leaves the curve shown so far untouched. Otherwise the old curve and its
// array are released first, and the lines are moved out of e, which should not be used afterwards.
// DiagrammaFS is shared and written without a lock.
void AdottaSensitivita(EsitoSensitivita&& e) {
    if (e.Interrotto) return;
    cDIAGRAMMA_FS& d = DiagrammaFS;
    d.Azzera();
    const int n = static_cast<int>(e.Punti.size());
    d.curva = n > 0 ? LPointR(e.Punti.data(), n) : LPointR();
    d.fsRiferimento = e.FSRiferimento;
    d.indiceMarcato1 = e.Marcato1;
    d.indiceMarcato2 = e.Marcato2;
    if (!e.Posizioni.empty()) {
        d.numeroPosizioni = static_cast<int32_t>(e.Posizioni.size());
        // Owned by DiagrammaFS and freed by Azzera with delete[], so it must come from new[].
        d.posizioni = new cPolilinea[e.Posizioni.size()];
        for (size_t i = 0; i < e.Posizioni.size(); ++i) d.posizioni[i] = std::move(e.Posizioni[i]);
    }
}

// Runs to the end on the caller's time, with no progress or stop. True means the preparation
// succeeded; the curve can still be empty if no value gave a factor.
bool CurvaSensitivita(int superficie, int tipo, std::string* errore) {
    CalcoloSensitivita c;
    if (!PreparaSensitivita(c, superficie, tipo, errore)) return false;
    AdottaSensitivita(CalcolaSensitivita(c));
    return true;
}

// The meaning of x follows the current TipoDiagrammaFS, so it must still be the kind the curve was
// computed with.
void ApplicaParametroSensitivita(double x) {
    switch (TipoDiagrammaFS) {
        case 1:
            OpzioniAnalisi.ForzaValle = x;
            break;
        case 2: {
            cPolilinea& falda = Pendio.Falde[FALDA_FREATICA];
            // An empty water table first takes a copy of the ground profile, the same base line
            // the curve used. The lowering acts on the model itself, so a second call with x = 2
            // brings the table down by 4 in all.
            if (falda.NumeroVertici() == 0) falda = ProfiloModello();
            for (int i = 0; i < falda.NumeroVertici(); ++i) falda.Vertice(i).y -= x;
            break;
        }
        case 3:
        case 5:
        case 6:
            RiduciParametriTerreni(Terreni, Terreni, x);
            break;
        default:
            // Kind 4 is an abscissa, not a factor: the soils stay as they are.
            break;
    }
}
