#include "Analisi.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
#include "U_contirisultati.h"
#include "U_hoekbarton.h"
#include "U_intervento.h"
#include "U_pendio.h"
#include "U_errori.h"
#include "U_generazione.h"
#include "U_resistenzainterventi.h"
#include "U_ricalcolo.h"
#include "U_ricercaautomatica.h"
#include "U_segmento.h"
#include "U_strisce.h"
#include "U_striscia.h"
#include "U_tabellerisultati.h"
#include "U_trasformasuperfici.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"

int AnalisiPendio::ConfermaNumeroSuperfici(int64_t n) {
    if (n <= SUPERFICI_SENZA_CONFERMA || NumeroConfermato) return 1;
    const std::string numero = std::to_string(n);
    const std::string testo =
        Lingua == 1 ? "Found " + numero + " surfaces to analyse\n Do you want to go on with the analysis ?"
                    : "Sono state individuate " + numero + " superfici da analizzare\n Vuoi procedere con l'analisi ?";
    // The step that follows shows the bar again.
    NascondiAvanzamento();
    if (ChiediMessaggio(testo, MB_YESNO | MB_ICONWARNING, "") != IDYES) return 0;
    NumeroConfermato = 1;
    return 1;
}

void AnalisiPendio::PreparaInterventiAnalisi() {
    int modo = RES_CALCOLATA;
    if (OpzioniAnalisi.ResistenzaInterventiUtente == 1) {
        switch (OpzioniAnalisi.FormaDiagrammaResistenza) {
            case 0: modo = RES_COSTANTE; break;
            case 1: modo = RES_NORMALIZZATA; break;
            case 2: modo = RES_LINEARE; break;
            default: break;
        }
    }
    for (int i = 0; i < Pendio.NumeroInterventi; ++i) {
        cIntervento* in = Pendio.Interventi ? Pendio.Interventi[i] : nullptr;
        if (!in) continue;
        in->ModoResistenza = modo;
        in->CoeffResistenza = OpzioniAnalisi.SicurezzaResistenzaInterventi;
    }
}

// ===========================================================================
// The run.

void AnalizzaSuperfici(AnalisiPendio& analisi) { analisi.AnalizzaSuperfici(); }

namespace {

// Columns of a record's rows of safety factors when it reaches `interventi`
// interventions (one when it reaches none).
int64_t ColonneFS(int64_t interventi) { return interventi > 0 ? interventi + 3 : 1; }
// The most items per method that the methods give a record of `colonne`
// columns (two fewer than the columns).
int64_t PuntiMassimi(int64_t colonne) { return colonne > 2 ? colonne - 2 : 0; }

}  // namespace

bool RiservaTabellaRisultati(int64_t n) {
    if (!SuperficiAnalizzate.Riserva(n)) return false;
    const int64_t interventi = std::max(0, Pendio.NumeroInterventi);
    const int64_t righe = n * CerchioCritico::NumeroMetodi;
    SuperficiAnalizzate.Riserva(0, righe * ColonneFS(interventi), righe * interventi);
    return true;
}

namespace {

// Error codes the run records itself.
constexpr int ERRORE_VERIFICA_NON_SODDISFATTA = 1101;
constexpr int ERRORE_VERIFICA_NON_CONCLUSA = 1111;
constexpr int ERRORE_SUPERFICIE_NON_CALCOLABILE = 1104;

// What the evaluation of one surface leaves for its commit.
enum EsitoValutazione : int {
    VALUTATA_NO = 0,          // not evaluated (already done by the search)
    NON_SEZIONATA,            // the slicing failed
    ESCLUSA,                  // sliding volume below the limit
    NON_CALCOLATA,            // a status above 100 before the safety factor
    CALCOLATA,                // the safety factor routine ran
};

// What the run's extremes read of a surface with a factor: its factor,
// the required one, status, seismic state, sliding volume and ends, and its
// grid cell.
struct DatiEstremi {
    double fs = 0.0, fattore = 1.0, area = 0.0, xValle = 0.0, xMonte = 0.0;
    int stato = 0, sisma = 0;
    CellaMaglia* cella = nullptr;
};

DatiEstremi LeggiEstremi(const CerchioCritico& rec, int m, bool maglia) {
    DatiEstremi d;
    d.fs = FSSuperficie(rec, m);
    d.fattore = FattoreResistenzaSuperficie(OpzioniAnalisi, rec.sisma, rec.caso);
    d.area = rec.area;
    d.xValle = rec.estremoIniziale.x;
    d.xMonte = rec.estremoFinale.x;
    d.stato = rec.stato[m];
    d.sisma = rec.sisma;
    d.cella = CellaSuperficie(rec, maglia);
    return d;
}

struct RisultatoSuperficie {
    int indice = -1;          // the surface, -1 while the slot is free
    int esito = VALUTATA_NO;
    int casoErrato = -1;      // the slicing met an unknown verification case
    int erroreArea = 0;       // the slice areas did not add up
    int erroreFS = 0;         // error code of the safety-factor routine
    int argomentoFS = -1;     // its slice, -1 none
    int variante = 0;         // a tension-crack variant was found
    int troppeStrisce = 0;    // the slicing refused it: too many slices
    int nonFiniti = 0;        // values that were not finite were zeroed
    int inPosto = 0;          // the record's rows are the room the loop set aside for it
    cPolilinea polilinea;     // its polyline
    // What the commit reads of the record, taken by the thread that
    // evaluated it while the record was in that thread's cache.
    DatiEstremi estremi;      // for the extremes when it has a factor; its cell when excluded
    double area = 0.0;
    VoceChiusura voce;        // for the collection of the closing
    // Rows of the slot's own: lent to the record while a thread evaluates
    // it, they hold its results until the commit copies them into the
    // table's flat arrays, on the calling thread.
    RigheRisultato<double> fs;
    RigheRisultato<ImpegnoIntervento> elementi;
};

// A record that is not evaluated on its own rows (RisultatoSuperficie::
// inPosto) and the slot exchange their rows: the first call lends the
// record the slot's rows, the second gives them back.
void PrestaRighe(CerchioCritico& rec, RisultatoSuperficie& r) {
    if (r.inPosto) return;
    ScambiaRighe(rec.fs, r.fs);
    ScambiaRighe(rec.elementi, r.elementi);
}

// 1 when x is not finite (every exponent bit set), without a branch.
inline uint64_t NonFinito(double x) {
    constexpr uint64_t esponente = 0x7ff0000000000000ull;
    uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return static_cast<uint64_t>((b & esponente) == esponente);
}

// False when every value AzzeraNonFiniti looks at is finite (the common
// case, told in one pass without branches); true when one may not be.
bool ForseNonFiniti(const CerchioCritico& rec) {
    uint64_t f = 0;
    const double campi[] = {rec.centro.x,        rec.centro.y,       rec.raggio,         rec.estremoIniziale.x,
                            rec.estremoIniziale.y, rec.estremoFinale.x, rec.estremoFinale.y, rec.area,
                            rec.fsNormalizzato,  rec.peso,           rec.angoloRisultato, rec.puntoRisultato.x,
                            rec.puntoRisultato.y};
    for (const double x : campi) f |= NonFinito(x);
    for (const double x : rec.valoriRisultato) f |= NonFinito(x);
    for (const double x : rec.valoriMetodo1) f |= NonFinito(x);
    for (const double x : rec.valoriMetodo2) f |= NonFinito(x);
    for (int k = 0; k < rec.polilinea.nVertici; ++k)
        f |= NonFinito(rec.polilinea.vertici[k].x) | NonFinito(rec.polilinea.vertici[k].y);
    if (rec.fs) {
        // The ten rows lie one after the other, rec.colonneFS values each
        // when the record's count is the rows' width.
        if (rec.fs.Colonne() != rec.colonneFS) return true;
        const double* v = rec.fs[0];
        const size_t n = static_cast<size_t>(CerchioCritico::NumeroMetodi) * static_cast<size_t>(rec.colonneFS);
        for (size_t k = 0; k < n; ++k) f |= NonFinito(v[k]);
    }
    if (rec.elementi && rec.numeroElementi > 0) {
        if (rec.elementi.Colonne() != rec.numeroElementi) return true;
        const ImpegnoIntervento* e = rec.elementi[0];
        const size_t n = static_cast<size_t>(CerchioCritico::NumeroMetodi) * static_cast<size_t>(rec.numeroElementi);
        for (size_t k = 0; k < n; ++k) f |= NonFinito(e[k].ascissa) | NonFinito(e[k].forza) | NonFinito(e[k].utilizzo);
    }
    return f != 0;
}

// Replaces every value of the record that is not finite by 0: nothing of
// the kind is ever stored. True when one was found.
bool AzzeraNonFiniti(CerchioCritico& rec) {
    if (!ForseNonFiniti(rec)) return false;
    bool trovato = false;
    auto v = [&trovato](double& x) {
        if (!std::isfinite(x)) {
            x = 0.0;
            trovato = true;
        }
    };
    auto p = [&v](PuntoR& q) {
        v(q.x);
        v(q.y);
    };
    p(rec.centro);
    v(rec.raggio);
    p(rec.estremoIniziale);
    p(rec.estremoFinale);
    v(rec.area);
    v(rec.fsNormalizzato);
    v(rec.peso);
    v(rec.angoloRisultato);
    p(rec.puntoRisultato);
    for (double& x : rec.valoriRisultato) v(x);
    for (double& x : rec.valoriMetodo1) v(x);
    for (double& x : rec.valoriMetodo2) v(x);
    for (int k = 0; k < rec.polilinea.nVertici; ++k) p(rec.polilinea.vertici[k]);
    for (int m = 0; m < CerchioCritico::NumeroMetodi; ++m) {
        for (int c = 0; rec.fs && rec.fs[m] && c < rec.colonneFS; ++c) v(rec.fs[m][c]);
        for (int k = 0; rec.elementi && rec.elementi[m] && k < rec.numeroElementi; ++k) {
            v(rec.elementi[m][k].ascissa);
            v(rec.elementi[m][k].forza);
            v(rec.elementi[m][k].utilizzo);
        }
    }
    return trovato;
}

// The scratch of one worker: its slices and the methods' work area, on
// cache lines of its own (the workers are made one after the other, and
// each writes its counters for every surface).
struct alignas(64) Lavoratore {
    SpazioStrisce spazio;
    LavoroMetodi lavoro;
    // The piece of the loop's room for rows (ContestoCorsa) that this
    // thread is giving out: doubles [fsDa, fsA), items [vociDa, vociA), of
    // the loop `giroStanza`.
    int64_t fsDa = 0, fsA = 0, vociDa = 0, vociA = 0;
    uint32_t giroStanza = 0;
};

// Doubles (or items) of the loop's room for rows that a thread takes at a
// time.
constexpr int64_t PEZZO_STANZA = 4096;

// Surfaces a thread evaluates in a block of the loop: enough to make the
// wake-up of the threads, the commit of the block and the wait for the
// block's last surfaces small against the work, which grows with the block
// while they do not; few enough that a stop is seen soon after it is asked
// for, as the loop polls between blocks. A single thread has no one to
// wait for: its blocks stay small enough that the commit finds the block's
// slots and records still in the core's cache.
constexpr int SUPERFICI_PER_THREAD = 2048;
constexpr int SUPERFICI_UN_THREAD = 512;
// Surfaces a thread takes at a time within a block: neighbouring records,
// and neighbouring slots, share cache lines, so that a thread writes runs
// of its own rather than lines that another thread is writing too.
constexpr int SUPERFICI_PER_PRESA = 8;

bool VariantiAttive(int metodo) {
    return OpzioniCalcolo.CorreggiTensionCrack && metodo != METODO_FELLENIUS && metodo != METODO_BISHOP;
}

// The tension-crack polyline of a surface from the inter-slice normal forces
// that the safety-factor routine left in its n slices: where the force
// changes sign within a slice (|Er| at least 100) the mass is cut by a
// vertical crack and only the part on the side of compression is kept.
// False when no crack is found.
bool PolilineaTensionCrack(const CerchioCritico& rec, const cStriscia* s, int n, const cPolilinea& profilo,
                           cPolilinea& out) {
    if (rec.modoGenerazione == MODO_TENSION_CRACK) return false;
    for (int k = 0; k < n; ++k) {
        const double el = s[k].SpintaSinistra, er = s[k].SpintaDestra;
        if (el * er >= 0.0 || std::fabs(er) < 100.0) continue;
        const double xs = s[k].SpigoloInferioreSinistro().x, xd = s[k].SpigoloInferioreDestro().x;
        PuntoR p;
        if (SegmentoR(PuntoR(xd, 0.0), PuntoR(xs, 0.0)).Interseca(SegmentoR(PuntoR(xd, er), PuntoR(xs, el)), &p) != 3)
            continue;
        const double xc = p.x;
        double yTerreno = 0.0;
        PuntoPolilineaAscissa(&profilo, xc, &yTerreno);
        const PuntoR terreno(xc, yTerreno), base(xc, QuotaSuperficie(rec, xc));
        out.Svuota();
        if (el < 0.0) {
            // Tension downstream of the crack: the mass upstream of it slides.
            out.Aggiungi(terreno);
            out.Aggiungi(base);
            for (int j = k; j < n; ++j) out.Aggiungi(s[j].SpigoloInferioreDestro());
        } else {
            for (int j = 0; j <= k; ++j) out.Aggiungi(s[j].SpigoloInferioreSinistro());
            out.Aggiungi(base);
            out.Aggiungi(terreno);
        }
        return out.NumeroVertici() >= 2;
    }
    return false;
}

}  // namespace

namespace {

// The slots of the last run's loop, kept for the next run, which reuses
// them as a run reuses them from one block to the next: the rows they hold
// were allocated by the analysis threads, and giving them all back at the
// end of every run would make those threads' allocators contend, on every
// run, for memory the next run needs again.
struct SlotTenuti {
    std::mutex mutex;
    std::vector<RisultatoSuperficie> blocchi[2];
};

SlotTenuti* Tenuti() {
    // Never destroyed: a run may end while the program's statics go.
    static SlotTenuti* tenuti = new SlotTenuti;
    return tenuti;
}

}  // namespace

// What one run keeps while it works: the prepared slicing, the workers'
// scratch, the largest sliding volume and the surfaces already evaluated.
struct ContestoCorsa {
    int metodo = 0;
    double limiteFS = 0.0;
    const DatiStrisce* dati = nullptr;
    bool strisceProprie = false;       // the description was prepared here
    bool maglia = false;               // the grid of centres exists (MagliaEsistente), set for each loop
    // The room the loop set aside in the table's arrays for the rows of the
    // records it evaluates: doubles [stanzaFS, fineFS), items [stanzaVoci,
    // fineVoci); stanzaFS is -1 when there is none. The threads take it in
    // pieces, from the two counters below, and give each record its share
    // (DaiStanza).
    int64_t stanzaFS = -1, fineFS = 0, stanzaVoci = 0, fineVoci = 0;
    uint32_t giroStanza = 0;           // the loop the room is for
    alignas(64) mutable std::atomic<int64_t> prossimoFS{0};
    mutable std::atomic<int64_t> prossimaVoce{0};
    // Written by the commits, on a cache line of their own: the fields
    // above are read by every thread at every surface.
    alignas(64) double volumeMassimo = 0.0;
    int casoErrato = -1;               // first surface of an unknown case
    std::vector<std::unique_ptr<Lavoratore>> lavoratori;
    RisultatoSuperficie risultato;     // the calling thread's slot
    std::vector<RisultatoSuperficie> blocchi[2];  // the slots of two blocks of the loop
    std::vector<uint8_t> valutate;     // per record: evaluated already
    int faldaFino = 0;                 // the records below it are marked for the water by the loop
    uint64_t numero = 0;               // this run among the program's runs
    std::unique_ptr<RaccoltaChiusura> raccolta;  // what closing the run needs of each committed record
    std::mutex mutexLavoratori;        // guards lavoratori while threads join the run

    // The scratch of the calling thread for this run: the same one at every
    // block, so that its slices and work area stay in that thread's caches
    // (taken by the part a thread happens to claim, each block's scratch
    // would be fetched from another core's cache). The thread that made the
    // run has the first one.
    Lavoratore& LavoratoreDelThread();

    ~ContestoCorsa() {
        if (strisceProprie) RilasciaStrisce();
        {
            SlotTenuti& t = *Tenuti();
            std::lock_guard<std::mutex> lock(t.mutex);
            for (int b = 0; b < 2; ++b)
                if (t.blocchi[b].size() < blocchi[b].size()) t.blocchi[b].swap(blocchi[b]);
        }
        // The workers' scratch and the slots' rows were mostly allocated by
        // the analysis threads: they give them back side by side.
        EseguiInParallelo(static_cast<int64_t>(lavoratori.size()), 1, [this](int, int64_t da, int64_t a) {
            for (int64_t k = da; k < a; ++k) lavoratori[static_cast<size_t>(k)].reset();
        });
        for (std::vector<RisultatoSuperficie>& b : blocchi)
            EseguiInParallelo(static_cast<int64_t>(b.size()), SUPERFICI_PER_THREAD, [&b](int, int64_t da, int64_t a) {
                for (int64_t k = da; k < a; ++k) {
                    RisultatoSuperficie& r = b[static_cast<size_t>(k)];
                    r.polilinea.Svuota();
                    r.fs = RigheRisultato<double>();
                    r.elementi = RigheRisultato<ImpegnoIntervento>();
                }
            });
    }
    void Valutata(int i) {
        if (static_cast<size_t>(i) >= valutate.size()) valutate.resize(static_cast<size_t>(i) + 1, 0);
        valutate[static_cast<size_t>(i)] = 1;
    }
    bool GiaValutata(int i) const { return static_cast<size_t>(i) < valutate.size() && valutate[static_cast<size_t>(i)]; }
};

namespace {

// The runs made so far, and the scratch each thread took in the last run it
// worked for.
std::atomic<uint64_t> CorseFatte{0};
struct LavoratoreTenuto {
    uint64_t corsa = 0;
    Lavoratore* lavoratore = nullptr;
};
thread_local LavoratoreTenuto LavoratoreCorrente;

}  // namespace

Lavoratore& ContestoCorsa::LavoratoreDelThread() {
    LavoratoreTenuto& t = LavoratoreCorrente;
    if (t.corsa != numero || !t.lavoratore) {
        std::lock_guard<std::mutex> lock(mutexLavoratori);
        lavoratori.push_back(std::make_unique<Lavoratore>());
        t = {numero, lavoratori.back().get()};
    }
    return *t.lavoratore;
}

ContestoCorsa& AnalisiPendio::Corsa() {
    if (!corsa_) {
        corsa_ = std::make_unique<ContestoCorsa>();
        ContestoCorsa& c = *corsa_;
        c.metodo = OpzioniAnalisi.MetodoCorrente;
        c.limiteFS =
            CondizioniEsclusione.EscludiCoefficienteSicurezza ? CondizioniEsclusione.LimiteCoefficienteSicurezza : 0.0;
        if (!DatiStrisceCorrenti()) {
            PreparaStrisce();
            c.strisceProprie = true;
        }
        c.dati = DatiStrisceCorrenti();
        c.numero = ++CorseFatte;
        c.raccolta = std::make_unique<RaccoltaChiusura>(c.metodo);
        c.lavoratori.push_back(std::make_unique<Lavoratore>());
        LavoratoreCorrente = {c.numero, c.lavoratori.back().get()};
    }
    return *corsa_;
}

namespace {

// The active interventions whose position is not left of the surface's
// downstream end and whose reference abscissa is not right of its upstream
// end.
int InterventiDelRecord(const CerchioCritico& rec) {
    if (!Pendio.Interventi) return 0;
    int n = 0;
    for (int k = 0; k < Pendio.NumeroInterventi; ++k) {
        const cIntervento* in = Pendio.Interventi[k];
        if (!in || !in->Attivo) continue;
        const double riferimento = in->Tipo == TIPO_TERRA_ARMATA ? in->Sagoma.PuntoMinimo().x : in->Posizione.x;
        if (in->Posizione.x >= rec.estremoIniziale.x && riferimento <= rec.estremoFinale.x) ++n;
    }
    return n;
}

// Steps a to h of a surface on one worker: writes only the record and the
// slot; the model and the description are read only.
void ValutaRecord(const ContestoCorsa& c, Lavoratore& w, RisultatoSuperficie& r, CerchioCritico& rec) {
    const int m = c.metodo;
    r.casoErrato = -1;
    r.erroreArea = r.erroreFS = r.variante = r.troppeStrisce = 0;
    r.argomentoFS = -1;
    rec.colonneFS = static_cast<int32_t>(ColonneFS(rec.numeroInterventi));
    rec.numeroPuntiInterventi = 1;
    if (!rec.AllocaRisultati()) {
        // No memory for its results: the surface is left as one that cannot
        // be computed.
        r.esito = NON_SEZIONATA;
        return;
    }

    SpazioStrisce& ws = w.spazio;
    // The solvers read the bases' sines and cosines alone, and nothing here
    // reads the slices' results but their side thrusts.
    ws.SenzaInclinazioni = true;
    ws.SoloFattore = true;
    const int sezionata = CreaStrisce(rec, ws, *c.dati);
    r.casoErrato = ws.SuperficieCasoErrato;
    r.erroreArea = ws.ErroriArea;
    r.troppeStrisce = ws.TroppeStrisce;
    ws.SuperficieCasoErrato = -1;
    ws.ErroriArea = 0;
    if (!sezionata && ws.SenzaResistenza) {
        // Sliced, but nothing along its base resists: no factor, and the
        // list says so.
        rec.stato[m] = STATO_FS_NON_VALUTABILE;
        r.erroreFS = ERRORE_FS_NON_VALUTABILE;
        r.esito = NON_CALCOLATA;
        return;
    }
    if (!sezionata) {
        r.esito = NON_SEZIONATA;
        return;
    }
    if (CondizioniEsclusione.EscludiVolume && rec.area < CondizioniEsclusione.LimiteVolume) {
        r.esito = ESCLUSA;
        return;
    }
    if (rec.stato[m] > 100) {
        // Set by the weighing of the slices: the list says why the surface
        // has no factor.
        r.erroreFS = ErroreStatoStrisce(rec.stato[m]);
        r.esito = NON_CALCOLATA;
        return;
    }
    r.esito = CALCOLATA;
    EsitoMetodo e;
    CalcolaFSStrisce(rec, ws.Strisce, ws.NumeroStrisce, ws.Spinte, m, 0, c.limiteFS, w.lavoro, &e);
    r.erroreFS = e.errore;
    r.argomentoFS = e.argomento;
    if (rec.stato[m] == STATO_FS_CALCOLATO && VariantiAttive(m))
        r.variante = PolilineaTensionCrack(rec, ws.Strisce, ws.NumeroStrisce, c.dati->Profilo, r.polilinea) ? 1 : 0;
}

// The offset of n doubles (or items) of the room [.., fine) for one
// record: from the thread's piece [da, a), or from a new piece taken at
// `prossimo`; -1 when the room is spent.
int64_t Quota(std::atomic<int64_t>& prossimo, int64_t fine, int64_t& da, int64_t& a, int64_t n) {
    if (a - da < n) {
        const int64_t pezzo = std::max(n, PEZZO_STANZA);
        const int64_t inizio = prossimo.fetch_add(pezzo, std::memory_order_relaxed);
        if (inizio + pezzo > fine) {
            da = a = 0;
            return -1;
        }
        da = inizio;
        a = inizio + pezzo;
    }
    const int64_t q = da;
    da += n;
    return q;
}

// Gives a record without rows its share of the loop's room: ten rows of as
// many columns as the evaluation will give it (ValutaRecord) and of as many
// items as the methods may ask (at most two fewer than the columns). false
// when it has rows or the room is spent.
bool DaiStanza(const ContestoCorsa& c, Lavoratore& w, CerchioCritico& rec) {
    if (c.stanzaFS < 0 || rec.fs || rec.elementi) return false;
    const int64_t colonne = ColonneFS(rec.numeroInterventi);
    const int64_t punti = PuntiMassimi(colonne);
    if (rec.numeroElementi > punti) return false;
    if (w.giroStanza != c.giroStanza) {
        w.fsDa = w.fsA = w.vociDa = w.vociA = 0;
        w.giroStanza = c.giroStanza;
    }
    constexpr int64_t righe = CerchioCritico::NumeroMetodi;
    const int64_t valori = righe * colonne, voci = righe * punti;
    const int64_t pf = Quota(c.prossimoFS, c.fineFS, w.fsDa, w.fsA, valori);
    const int64_t pv = voci > 0 ? Quota(c.prossimaVoce, c.fineVoci, w.vociDa, w.vociA, voci) : 0;
    if (pf < 0 || pv < 0) return false;
    rec.fs.Colloca(pf, valori);
    if (voci > 0) rec.elementi.Colloca(pv, voci);
    return true;
}

// Surface i on one worker: only record i and the slot are written. A
// record given room by the loop (DaiStanza) is evaluated on its rows there,
// where they stay; any other record works on the slot's rows, which wait
// there for the commit to copy them into the table's arrays (the arrays
// may grow meanwhile, by a commit on another thread).
void ValutaSuperficieLavoratore(const ContestoCorsa& c, int i, Lavoratore& w, RisultatoSuperficie& r) {
    r.indice = i;
    CerchioCritico& rec = SuperficiAnalizzate[i];
    if (Pendio.NumeroInterventi > 0) rec.numeroInterventi = InterventiDelRecord(rec);
    r.inPosto = DaiStanza(c, w, rec) ? 1 : 0;
    PrestaRighe(rec, r);
    try {
        ValutaRecord(c, w, r, rec);
    } catch (...) {
        // Out of memory inside the slicing or the methods.
        r.esito = NON_SEZIONATA;
    }
    PrestaRighe(rec, r);
}

}  // namespace

namespace {

// The marks a record takes for the outcomes without a factor, and the
// grid cell of an excluded one (a cell that holds a computed circle stays
// computed, as the grid is rebuilt from the records when the results are
// read).
void MarcaNonSezionabile(CerchioCritico& rec, int m) {
    rec.stato[m] = STATO_NON_SEZIONABILE;
    if (rec.fs) rec.fs[m][0] = FS_NON_SEZIONABILE;
}
void MarcaEsclusa(CerchioCritico& rec, int m) {
    rec.stato[m] = STATO_ESCLUSA_VOLUME;
    if (rec.fs) rec.fs[m][0] = FS_ESCLUSA_VOLUME;
}
void CellaEsclusa(CellaMaglia* cella) {
    if (cella && cella->Stato != 1) cella->Stato = CELLA_ESCLUSA_VOLUME;
}

// The run's extremes, the grid cell and the ranges with surface i, of a
// factor, as d describes it.
void AggiornaEstremi(int i, const DatiEstremi& d) {
    RecordIntestazioneRisultati& h = IntestazioneRisultati;
    const double fs = d.fs, f = d.fattore;
    const double r = fs / f;
    ++h.NumeroCalcolate;
    if (r < h.FSMinimo) h.FSMinimo = r, h.SuperficieMinimo = i;
    if (r > h.FSMassimo) h.FSMassimo = r, h.SuperficieMassimo = i;
    if (d.stato != STATO_FS_SEGNALATO && r > h.FSMassimoNonSegnalato / f) h.FSMassimoNonSegnalato = fs;
    if (d.sisma) {
        if (r < h.FSMinimoSismico) h.FSMinimoSismico = r, h.SuperficieMinimoSismico = i;
        if (r > h.FSMassimoSismico) h.FSMassimoSismico = r, h.SuperficieMassimoSismico = i;
    } else {
        if (r < h.FSMinimoStatico) h.FSMinimoStatico = r, h.SuperficieMinimoStatico = i;
        if (r > h.FSMassimoStatico) h.FSMassimoStatico = r, h.SuperficieMassimoStatico = i;
    }
    if (d.cella) {
        d.cella->Stato = 1;
        d.cella->FSMinimo = std::min(d.cella->FSMinimo, fs);
    }
    RecordEstremiAnalisi& e = EstremiAnalisi;
    e.XValleMinimo = std::min(e.XValleMinimo, d.xValle);
    e.XValleMassimo = std::max(e.XValleMassimo, d.xValle);
    e.XMonteMinimo = std::min(e.XMonteMinimo, d.xMonte);
    e.XMonteMassimo = std::max(e.XMonteMassimo, d.xMonte);
    e.VolumeMinimo = std::min(e.VolumeMinimo, d.area);
    e.VolumeMassimo = std::max(e.VolumeMassimo, d.area);
    if (d.stato == STATO_FS_SEGNALATO) ++e.NumeroSegnalate;
}

// After the evaluation, on the same thread, with the record and its rows
// (still the slot's) at hand: what is not finite is zeroed (nothing of the
// kind is ever stored, and a computed surface that had such values has no
// factor); the record takes the status and the sentinel of its outcome (one
// sentinel per status, whatever the routine wrote); the slot takes what the
// commit reads of the record, so that the commit, on another thread, does
// not fetch the record from this thread's cache.
void FinisciRecord(const ContestoCorsa& c, RisultatoSuperficie& r) {
    if (r.esito == VALUTATA_NO) return;
    const int m = c.metodo;
    CerchioCritico& rec = SuperficiAnalizzate[r.indice];
    PrestaRighe(rec, r);
    r.nonFiniti = AzzeraNonFiniti(rec) ? 1 : 0;
    if (r.nonFiniti && r.esito == CALCOLATA && rec.stato[m] <= 100) {
        rec.stato[m] = STATO_FS_NON_VALUTABILE;
        r.erroreFS = ERRORE_FS_NON_VALUTABILE;
        r.argomentoFS = -1;
    }
    switch (r.esito) {
        case NON_SEZIONATA: MarcaNonSezionabile(rec, m); break;
        case ESCLUSA: MarcaEsclusa(rec, m); break;
        case NON_CALCOLATA:
        case CALCOLATA:
            if (rec.fs && (r.esito == NON_CALCOLATA || rec.stato[m] > 100)) rec.fs[m][0] = SentinellaStato(rec.stato[m]);
            break;
        default: break;
    }
    r.area = rec.area;
    r.estremi = r.esito == CALCOLATA && StatoCalcolato(rec.stato[m]) ? LeggiEstremi(rec, m, c.maglia) : DatiEstremi{};
    if (r.esito == ESCLUSA) r.estremi.cella = CellaSuperficie(rec, c.maglia);
    if (c.raccolta) r.voce = c.raccolta->Voce(rec);
    PrestaRighe(rec, r);
}

// Steps c to i of surface i on the calling thread, in surface order, from
// the slot its evaluation filled (FinisciRecord): the rows, errors, the
// tension-crack variant, the extremes and the grid.
void RegistraRecord(AnalisiPendio& analisi, ContestoCorsa& c, RisultatoSuperficie& r) {
    const int i = r.indice;
    const int m = c.metodo;
    if (!r.inPosto) {
        CerchioCritico& rec = SuperficiAnalizzate[i];
        rec.fs = r.fs;
        rec.elementi = r.elementi;
        // The slot keeps its memory for the next surface.
        r.fs.Libera();
        r.elementi.Libera();
    }
    c.Valutata(i);
    if (r.casoErrato >= 0 && c.casoErrato < 0) c.casoErrato = r.casoErrato;
    // A surface excluded by its volume needs no weights: slice areas that
    // did not add up there are no error of the run.
    if (r.erroreArea && r.esito != ESCLUSA) ErroriAnalisi = 1;
    switch (r.esito) {
        case NON_SEZIONATA:
            ErroriAnalisi = 1;
            // An unknown verification case is listed once, after the loop.
            if (r.troppeStrisce)
                AggiungiErrore(ERRORE_TROPPE_STRISCE, 2, m, i + 1);
            else if (r.casoErrato < 0)
                AggiungiErrore(ErroreStatoStrisce(STATO_NON_SEZIONABILE), 2, m, i + 1);
            return;
        case ESCLUSA: CellaEsclusa(r.estremi.cella); return;
        case NON_CALCOLATA:
            if (r.erroreFS) {
                AggiungiErrore(r.erroreFS, 2, m, i + 1);
                ErroriAnalisi = 1;
            }
            return;
        case CALCOLATA: break;
        default: return;
    }
    c.volumeMassimo = std::max(c.volumeMassimo, r.area);
    if (r.erroreFS) {
        AggiungiErrore(r.erroreFS, 2, m, i + 1, r.argomentoFS >= 0 ? r.argomentoFS + 1 : -1);
        ErroriAnalisi = 1;
    }
    if (r.variante) analisi.AggiungiVarianteTensionCrack(i, r.polilinea);
    if (StatoCalcolato(r.estremi.stato)) AggiornaEstremi(i, r.estremi);
}

// The commit of surface i, and what closing the run needs of its record
// taken while the record is at hand.
void RegistraSuperficie(AnalisiPendio& analisi, ContestoCorsa& c, RisultatoSuperficie& r) {
    const int i = r.indice;
    RegistraRecord(analisi, c, r);
    if (c.raccolta) c.raccolta->Vedi(i, r.voce);
}

}  // namespace

int AnalisiPendio::ContaInterventiSuperficie(int i) const {
    if (i < 0 || i >= SuperficiAnalizzate.Numero()) return 0;
    return InterventiDelRecord(SuperficiAnalizzate[i]);
}

// The loop takes these steps in two halves: the record's own on the thread
// that evaluated it (FinisciRecord), the run's in the commit.
void AnalisiPendio::SegnaSuperficieNonSezionabile(int i) {
    MarcaNonSezionabile(SuperficiAnalizzate[i], OpzioniAnalisi.MetodoCorrente);
    ErroriAnalisi = 1;
}

void AnalisiPendio::EscludiPerVolume(int i) {
    CerchioCritico& rec = SuperficiAnalizzate[i];
    MarcaEsclusa(rec, OpzioniAnalisi.MetodoCorrente);
    CellaEsclusa(CellaSuperficie(rec));
}

void AnalisiPendio::AggiornaEstremiSuperficie(int i) {
    AggiornaEstremi(i, LeggiEstremi(SuperficiAnalizzate[i], OpzioniAnalisi.MetodoCorrente, MagliaEsistente() != 0));
}

int AnalisiPendio::CorreggiTensionCrack(int i) {
    if (i < 0 || i >= SuperficiAnalizzate.Numero()) return 0;
    if (!VariantiAttive(OpzioniAnalisi.MetodoCorrente) || SuperficieStrisce != i || !StrisceCorrenti) return 0;
    cPolilinea l;
    if (!PolilineaTensionCrack(SuperficiAnalizzate[i], StrisceCorrenti, NumeroStrisceCorrenti, ProfiloLavoro, l))
        return 0;
    return AggiungiVarianteTensionCrack(i, l) >= 0 ? 1 : 0;
}

int AnalisiPendio::AggiungiVarianteTensionCrack(int i, const cPolilinea& polilinea) {
    const int n = SuperficiAnalizzate.Numero();
    // The loop reserves room for every variant before it starts; only an
    // evaluation outside it may have to grow the table.
    if (n >= CapacitaRisultati && !RiservaSuperfici(std::max<int64_t>(2 * static_cast<int64_t>(n), 16))) return -1;
    if (SuperficiAnalizzate.Aggiungi(SuperficiAnalizzate[i]) != n) return -1;
    CerchioCritico& v = SuperficiAnalizzate[n];
    v.indice = n;
    v.tipo = 1;
    v.polilinea = polilinea;
    v.estremoIniziale = polilinea.Vertice(0);
    v.estremoFinale = polilinea.Vertice(polilinea.NumeroVertici() - 1);
    v.modoGenerazione = MODO_TENSION_CRACK;
    v.rigaGriglia = v.colonnaGriglia = -1;
    v.raggio = 0.0;
    v.centro = PuntoR(0.0, 0.0);
    v.gruppo = SuperficiAnalizzate[i].indice;
    RipuntaStrisce();
    return n;
}

// ---------------------------------------------------------------------------
// The table of the analysed surfaces.

namespace {

// Records released or moved at a step of the closing of a run (a few
// milliseconds).
int64_t RecordChiusuraPerPasso() { return int64_t{4096} * std::max(1, NumeroThreadAnalisi()); }

}  // namespace

void AnalisiPendio::RipuntaStrisce() {
    // The current slices point at their record, which moves when the table
    // grows.
    if (!StrisceCorrenti) return;
    CerchioCritico* rec = SuperficieStrisce >= 0 && SuperficieStrisce < SuperficiAnalizzate.Numero()
                              ? &SuperficiAnalizzate[SuperficieStrisce]
                              : nullptr;
    for (int k = 0; k < NumeroStrisceCorrenti; ++k) StrisceCorrenti[k].Superficie = rec;
}

int AnalisiPendio::RiservaSuperfici(int64_t n) {
    if (n <= CapacitaRisultati && n <= SuperficiAnalizzate.Capacita()) return 1;
    if (n > INT_MAX) return 0;
    // One row of safety factors per record is the common case.
    if (!RiservaTabellaRisultati(n)) return 0;
    CapacitaRisultati = static_cast<int32_t>(std::max<int64_t>(n, CapacitaRisultati));
    RipuntaStrisce();
    return 1;
}

void AnalisiPendio::LiberaSuperfici() {
    LiberaSuperficiAnalizzate();
    CapacitaRisultati = 0;
    LiberaStrisce();
    SuperficieStrisce = -1;
}

void AnalisiPendio::AdattaSuperfici() {
    const int conteggio = SuperficiAnalizzate.Numero();
    if (conteggio <= 0) {
        SuperficiAnalizzate.Tronca(0);
        return;
    }
    if (conteggio == CapacitaRisultati) return;
    // A stopped run keeps the room of the surfaces it never reached until
    // its results go (the next run takes it again): compacting would copy
    // the records kept into fresh memory, whose first writing costs far
    // more than the copy, before the results could be shown.
    if (EstremiAnalisi.AnalisiInterrotta != 0) return;
    // Within the run's work the table is compacted in its steps (the
    // window answers meanwhile), which a stop, too late now, no longer
    // ends.
    bool compattata = false;
    if (LavoroLungo::Corrente()) {
        LavoroLungo passi;
        passi.Inarrestabile();
        compattata = SuperficiAnalizzate.CompattaAPassi(RecordChiusuraPerPasso(), passi) ==
                     TabellaRisultati::EsitoPassi::Ordinata;
    }
    if (!compattata) SuperficiAnalizzate.Compatta();
    CapacitaRisultati = conteggio;
    RipuntaStrisce();
}

int AnalisiPendio::AggiungiSuperficie(const CerchioCritico& superficie) {
    const int n = SuperficiAnalizzate.Numero();
    if (n >= CapacitaRisultati) {
        const int64_t nuova = std::max<int64_t>(2 * static_cast<int64_t>(std::max<int>(CapacitaRisultati, n)), 16);
        if (!RiservaSuperfici(nuova)) return -1;
    }
    if (SuperficiAnalizzate.Aggiungi(superficie) != n) return -1;
    SuperficiAnalizzate[n].indice = n;
    RipuntaStrisce();
    return n;
}

// ---------------------------------------------------------------------------
// One surface, and the loop.

int AnalisiPendio::ValutaSuperficie(int i) {
    if (i < 0 || i >= SuperficiAnalizzate.Numero()) return -1;
    ContestoCorsa& c = Corsa();
    if (!c.dati) return -1;
    c.maglia = MagliaEsistente() != 0;
    ValutaSuperficieLavoratore(c, i, c.LavoratoreDelThread(), c.risultato);
    FinisciRecord(c, c.risultato);
    RegistraSuperficie(*this, c, c.risultato);
    return SuperficiAnalizzate[i].stato[c.metodo];
}

namespace {

// The marks for the water of the surfaces of [da, a) that the loop does not
// reach.
void SegnaFalda(const ContestoCorsa& c, int da, int a) {
    const int fino = std::min({c.faldaFino, SuperficiAnalizzate.Numero(), a});
    if (fino > da)
        EseguiInParallelo(fino - da, RECORD_PER_THREAD, [&](int, int64_t primo, int64_t ultimo) {
            for (int64_t k = da + primo; k < da + ultimo; ++k) SegnaContattoFaldaSuperficie(SuperficiAnalizzate[k]);
        });
}

// The surfaces from `da` on, never reached by a stopped run, about to
// leave the table: their grid cells keep that they had one.
void SegnaNonRaggiunte(int da) {
    if (!MagliaEsistente()) return;
    const int n = SuperficiAnalizzate.Numero();
    for (int k = std::max(da, 0); k < n; ++k)
        if (CellaMaglia* cella = CellaSuperficie(SuperficiAnalizzate[k])) cella->Segni |= SEGNO_CELLA_NON_RAGGIUNTA;
}

// A stop of the loop: the surfaces from `calcolate` on, never reached,
// leave the table, and the extremes' record keeps how many they were. The
// run's collection, which saw the surfaces kept, goes on standing for them.
static_assert(2 * MASSIMO_SUPERFICI_ANALISI <= MASSIMO_SUPERFICI_NON_RAGGIUNTE);
void TroncaAllaFermata(ContestoCorsa& c, int calcolate) {
    EstremiAnalisi.AnalisiInterrotta = CodiceInterruzione({c.metodo, SuperficiAnalizzate.Numero() - calcolate});
    SegnaNonRaggiunte(calcolate);
    const uint64_t versione = SuperficiAnalizzate.Versione();
    // In steps of the run's work: they are many blocks of the heap.
    LavoroLungo* lavoro = LavoroLungo::Corrente();
    if (lavoro) SuperficiAnalizzate.TroncaAPassi(calcolate, RecordChiusuraPerPasso(), *lavoro);
    SuperficiAnalizzate.Tronca(calcolate);
    if (c.raccolta && !(lavoro && lavoro->Cambiati())) c.raccolta->Troncata(calcolate, versione);
}

}  // namespace

void AnalisiPendio::CicloSuperfici(int da) {
    ContestoCorsa& c = Corsa();
    c.maglia = MagliaEsistente() != 0;
    SegnaFalda(c, 0, da);
    if (!c.dati) {
        SegnaFalda(c, da, INT_MAX);
        c.faldaFino = 0;
        return;
    }
    // Room for a tension-crack variant of every surface still to evaluate,
    // taken once: the table never moves while the loop runs.
    const int n = SuperficiAnalizzate.Numero();
    if (VariantiAttive(c.metodo) && n > da && !RiservaSuperfici(static_cast<int64_t>(n) + (n - da))) {
        SegnaFalda(c, da, INT_MAX);
        c.faldaFino = 0;
        MostraMessaggio(Testo("Memoria insufficiente per le superfici da analizzare.",
                              "Not enough memory for the surfaces to analyse."),
                        "");
        return;
    }
    // Without tension-crack variants, room for the rows of every surface to
    // evaluate is set aside in the table's arrays, as much as the widest
    // rows would take: each thread writes a surface's rows there, where they
    // stay, and the commit copies none. The arrays' room is then enough for
    // every row a commit may still append (a surface that had rows), so
    // that they never move while the threads write into them. The room is
    // the loop's only: the arrays may be rebuilt once the loop ends.
    struct FineStanza {
        ContestoCorsa& c;
        ~FineStanza() { c.stanzaFS = -1; }
    } fineStanza{c};
    c.stanzaFS = -1;
    ++c.giroStanza;
    if (!VariantiAttive(c.metodo) && n > da) {
        const int64_t righe = static_cast<int64_t>(n - da) * CerchioCritico::NumeroMetodi;
        const int64_t colonne = ColonneFS(Pendio.NumeroInterventi);
        const int64_t punti = PuntiMassimi(colonne);
        // A piece per thread may be left part used.
        const int64_t pezzi = 2 * PEZZO_STANZA * std::max(1, NumeroThreadAnalisi());
        const int64_t valori = righe * colonne + pezzi, voci = punti > 0 ? righe * punti + pezzi : 0;
        int64_t primoValore = 0, primaVoce = 0;
        if (SuperficiAnalizzate.Riserva(0, static_cast<int64_t>(SuperficiAnalizzate.ValoriFS()) + valori + righe * colonne,
                                        static_cast<int64_t>(SuperficiAnalizzate.ValoriElementi()) + voci + righe * punti) &&
            SuperficiAnalizzate.Accantona(valori, voci, &primoValore, &primaVoce)) {
            c.stanzaFS = primoValore;
            c.fineFS = primoValore + valori;
            c.stanzaVoci = primaVoce;
            c.fineVoci = primaVoce + voci;
            c.prossimoFS.store(c.stanzaFS, std::memory_order_relaxed);
            c.prossimaVoce.store(c.stanzaVoci, std::memory_order_relaxed);
        }
    }
    // Blocks of surfaces, one call of the thread pool each: the threads
    // evaluate the block (each surface in its record, on rows of the slot's
    // own) while this thread first commits the block before
    // it, in surface order, polling the stop after every surface so that a
    // stop keeps exactly the surfaces committed before it, then evaluates
    // too. A tension-crack variant appended by a commit lies beyond the
    // block being evaluated and is evaluated in a later one, as in a loop
    // over one surface at a time: the results do not depend on the threads.
    const int thread = std::max(1, NumeroThreadAnalisi());
    const int lunghezza = thread > 1 ? SUPERFICI_PER_THREAD * thread : SUPERFICI_UN_THREAD;
    {
        SlotTenuti& t = *Tenuti();
        std::lock_guard<std::mutex> lock(t.mutex);
        for (int b = 0; b < 2; ++b)
            if (c.blocchi[b].size() < t.blocchi[b].size()) c.blocchi[b].swap(t.blocchi[b]);
    }
    for (std::vector<RisultatoSuperficie>& b : c.blocchi)
        if (static_cast<int>(b.size()) < lunghezza) b.resize(static_cast<size_t>(lunghezza));
    // Every record the loop may reach has its flag before a thread reads one.
    c.valutate.resize(static_cast<size_t>(std::max<int64_t>(SuperficiAnalizzate.Capacita(), n)), 0);
    int inizio = da;                         // the block to evaluate
    int registra = da, fineRegistra = da;    // the block to commit
    int buffer = 0;                          // slots of the block to evaluate
    alignas(64) std::atomic<bool> fermata{false};
    int ultima = 0;  // on a stop: the surfaces kept
    // Commits [registra, fineRegistra) from the other slots; false on a stop
    // (the surfaces up to the one polled last are kept).
    auto registraBlocco = [&] {
        const auto avvio = std::chrono::steady_clock::now();
        struct Cronometro {
            double& totale;
            std::chrono::steady_clock::time_point avvio;
            ~Cronometro() { totale += std::chrono::duration<double>(std::chrono::steady_clock::now() - avvio).count(); }
        } cronometro{TempiFasi[FASE_REGISTRAZIONE], avvio};
        std::vector<RisultatoSuperficie>& slot = c.blocchi[1 - buffer];
        for (int k = registra; k < fineRegistra; ++k) {
            RisultatoSuperficie& r = slot[static_cast<size_t>(k - registra)];
            if (r.esito != VALUTATA_NO) RegistraSuperficie(*this, c, r);
            AggiornaAvanzamento(k + 1, 0, Lingua == 1);
            if (!ProseguiLavoro()) {
                ultima = k + 1;
                return false;
            }
        }
        return true;
    };
    for (;;) {
        // The last block is committed with the other threads idle: the
        // blocks halve towards the end, so that it is a small one.
        const int resto = SuperficiAnalizzate.Numero() - inizio;
        int blocco = resto < 2 * lunghezza ? std::max(SUPERFICI_PER_PRESA * thread, (resto + 1) / 2) : lunghezza;
        // The first block is a take for each thread: the first commits and
        // the polls after them come at once, and from them on a stop keeps
        // what was committed before it.
        if (fineRegistra == da) blocco = std::min(blocco, SUPERFICI_PER_PRESA * thread);
        const int fine = std::min(SuperficiAnalizzate.Numero(), inizio + blocco);
        if (fine <= inizio) {
            // Nothing to evaluate: the last block is committed (its variants,
            // if any, make a new block).
            if (registra >= fineRegistra) break;
            if (!registraBlocco()) {
                TroncaAllaFermata(c, ultima);
                return;
            }
            registra = fineRegistra;
            continue;
        }
        std::vector<RisultatoSuperficie>& slot = c.blocchi[buffer];
        const int parti = std::min(thread, fine - inizio);
        alignas(64) std::atomic<int> prossima{inizio};
        alignas(64) std::atomic<int> finite{0};  // surfaces of the block whose take has ended
        // Part 0 is the calling thread's (the pool's first part always is).
        // Once a block has been committed it asks the work between its takes
        // of the block too, and while the other threads end theirs, so that
        // the events pass while a block is evaluated, however long that
        // takes on a busy machine; a stop seen there keeps the blocks
        // committed.
        const bool chiede = fineRegistra > da;
        auto fermaQui = [&] {
            if (!chiede || ProseguiLavoro()) return false;
            ultima = fineRegistra;
            fermata.store(true, std::memory_order_relaxed);
            return true;
        };
        EseguiInParti(parti, parti, [&](int parte, int64_t, int64_t) {
            if (parte == 0 && !registraBlocco()) {
                fermata.store(true, std::memory_order_relaxed);
                return;
            }
            Lavoratore& w = c.LavoratoreDelThread();
            for (int primo = prossima.fetch_add(SUPERFICI_PER_PRESA, std::memory_order_relaxed); primo < fine;
                 primo = prossima.fetch_add(SUPERFICI_PER_PRESA, std::memory_order_relaxed)) {
                if (parte == 0 && fermaQui()) return;
                const int ultimo = std::min(fine, primo + SUPERFICI_PER_PRESA);
                // The take ends however it ends (a stop, an exception).
                struct FinePresa {
                    std::atomic<int>& finite;
                    int n;
                    ~FinePresa() { finite.fetch_add(n, std::memory_order_release); }
                } finePresa{finite, ultimo - primo};
                for (int k = primo; k < ultimo; ++k) {
                    if (fermata.load(std::memory_order_relaxed)) return;
                    RisultatoSuperficie& r = slot[static_cast<size_t>(k - inizio)];
                    r.esito = VALUTATA_NO;
                    r.indice = k;
                    if (k < c.faldaFino) SegnaContattoFaldaSuperficie(SuperficiAnalizzate[k]);
                    if (!c.GiaValutata(k)) {
                        ValutaSuperficieLavoratore(c, k, w, r);
                        FinisciRecord(c, r);
                    }
                }
            }
            if (parte != 0 || !chiede) return;
            while (finite.load(std::memory_order_acquire) < fine - inizio && !fermata.load(std::memory_order_relaxed)) {
                if (fermaQui()) return;
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        });
        if (fermata.load()) {
            // The threads are done with the block: the table can shrink.
            TroncaAllaFermata(c, ultima);
            return;
        }
        registra = inizio;
        fineRegistra = fine;
        inizio = fine;
        buffer = 1 - buffer;
    }
}

// ---------------------------------------------------------------------------
// Steps of the run.

void AnalisiPendio::PreparaRisultatiAnalisi() {
    MetodoDettaglio = MetodoVisualizzato = -1;
    ContatoriLavoro.RisultatiPresenti = 0;
    IntestazioneRisultati.MagliaPresente = 0;
    ErroriAnalisi = 0;
    FaseCorrente = 4;
    LiberaSuperfici();
    AzzeraEstremiRisultati(IntestazioneRisultati);
    EstremiAnalisi.AnalisiInterrotta = 0;
    // No extreme surface yet: -1, never a surface index.
    RecordIntestazioneRisultati& h = IntestazioneRisultati;
    h.SuperficieMinimo = h.SuperficieMassimo = -1;
    h.SuperficieMinimoStatico = h.SuperficieMassimoStatico = -1;
    h.SuperficieMinimoSismico = h.SuperficieMassimoSismico = -1;
    for (int i = 0; i < Pendio.NumeroStrati; ++i) Pendio.AggiornaStrati(i);
    LiberaMagliaCentri();
    const bool falda = Pendio.Falde[FALDA_FREATICA].NumeroVertici() > 0 || Pendio.Falde[FALDA_PIEZOMETRICA].NumeroVertici() > 0;
    PresenzaFalda = falda && OpzioniAnalisi.FaldaAttiva ? 1 : 0;
    corsa_.reset();
}

void AnalisiPendio::AvviaAvanzamentoAnalisi() {
    const int m = OpzioniAnalisi.MetodoCorrente;
    const std::string nome = NomeMetodoTabella(m);
    MostraAvanzamento(IntestazioneRisultati.NumeroSuperfici, 0);
    if (RicercaAutomaticaAttiva())
        DidascaliaLavoro(Testo("Analisi in corso [", "Analysis running [") + nome + "]");
    else
        DidascaliaLavoro(Testo("Analisi in corso (Numero superfici = ", "Analysis running (Number of surfaces = ") +
                         std::to_string(IntestazioneRisultati.NumeroSuperfici) + ") [" + nome + "]");
}

void AnalisiPendio::RiscalaEstremi() {
    // The extremes were tracked as ratios FS / required factor: each becomes
    // the plain safety factor of its surface (the ratio times the factor,
    // read back exactly). An index of -1 marks an extreme never reached.
    RecordIntestazioneRisultati& h = IntestazioneRisultati;
    const int m = OpzioniAnalisi.MetodoCorrente;
    auto riscala = [m](double& fs, int i) {
        if (i < 0 || i >= IntestazioneRisultati.NumeroSuperfici) return;
        fs = FSSuperficie(SuperficiAnalizzate[i], m);
    };
    riscala(h.FSMinimo, h.SuperficieMinimo);
    riscala(h.FSMassimo, h.SuperficieMassimo);
    riscala(h.FSMinimoStatico, h.SuperficieMinimoStatico);
    riscala(h.FSMassimoStatico, h.SuperficieMassimoStatico);
    riscala(h.FSMinimoSismico, h.SuperficieMinimoSismico);
    riscala(h.FSMassimoSismico, h.SuperficieMassimoSismico);
}

void AnalisiPendio::FiltraGruppiSuperfici() {
    const int n = IntestazioneRisultati.NumeroSuperfici;
    if (!SuperficiAnalizzate || n <= 0) return;
    const int m = OpzioniAnalisi.MetodoCorrente;
    // Position of every record by its own id, so that a tension-crack
    // variant finds its source.
    int massimoIndice = 0, massimoGruppo = 0;
    for (int i = 0; i < n; ++i) {
        massimoIndice = std::max(massimoIndice, SuperficiAnalizzate[i].indice);
        massimoGruppo = std::max(massimoGruppo, SuperficiAnalizzate[i].gruppo);
    }
    std::vector<int> posizione(static_cast<size_t>(massimoIndice) + 1, -1);
    for (int i = 0; i < n; ++i)
        if (SuperficiAnalizzate[i].indice >= 0) posizione[static_cast<size_t>(SuperficiAnalizzate[i].indice)] = i;
    auto sorgente = [&](int i) {
        const CerchioCritico& rec = SuperficiAnalizzate[i];
        if (rec.modoGenerazione != MODO_TENSION_CRACK || rec.gruppo < 0 || rec.gruppo > massimoIndice) return -1;
        return posizione[static_cast<size_t>(rec.gruppo)];
    };
    // The group of a variant is its source's: the variant competes with the
    // copies of its own geometry.
    auto gruppo = [&](int i) {
        const int s = sorgente(i);
        return s >= 0 ? SuperficiAnalizzate[s].gruppo : (SuperficiAnalizzate[i].modoGenerazione == MODO_TENSION_CRACK ? -1 : SuperficiAnalizzate[i].gruppo);
    };
    // The factor a copy competes with: a copy without a factor after every
    // copy that has one, flagged factors included (its sentinel would
    // otherwise beat a factor with the flag's offset).
    auto fattore = [m](const CerchioCritico& r) {
        const double fs = FSSuperficie(r, m);
        return r.stato[m] > 100 ? 1e9 + fs : fs;
    };
    std::vector<double> minimo(static_cast<size_t>(massimoGruppo) + 1, 1e300);
    for (int i = 0; i < n; ++i)
        if (const int g = gruppo(i); g >= 0)
            minimo[static_cast<size_t>(g)] = std::min(minimo[static_cast<size_t>(g)], fattore(SuperficiAnalizzate[i]));
    // Kept: a surface of no group, the lowest of each group, and with a kept
    // variant its source, with a kept source its variants.
    std::vector<uint8_t> tenuta(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        const int g = gruppo(i);
        tenuta[static_cast<size_t>(i)] =
            g < 0 || !(fattore(SuperficiAnalizzate[i]) > minimo[static_cast<size_t>(g)]) ? 1 : 0;
    }
    for (int i = 0; i < n; ++i)
        if (const int s = sorgente(i); s >= 0 && tenuta[static_cast<size_t>(i)]) tenuta[static_cast<size_t>(s)] = 1;
    for (int i = 0; i < n; ++i)
        if (const int s = sorgente(i); s >= 0 && tenuta[static_cast<size_t>(s)] && OpzioniCalcolo.CorreggiTensionCrack)
            tenuta[static_cast<size_t>(i)] = 1;
    std::vector<int> ordine;
    int calcolate = 0;
    for (int i = 0; i < n; ++i)
        if (tenuta[static_cast<size_t>(i)]) {
            ordine.push_back(i);
            calcolate += StatoCalcolato(SuperficiAnalizzate[i].stato[m]) ? 1 : 0;
        }
    if (!SuperficiAnalizzate.Ordina(ordine)) return;
    CalcolateTenute = calcolate;
    RinumeraSuperficiErrori(ordine, n);
    CapacitaRisultati = static_cast<int32_t>(ordine.size());
    RipuntaStrisce();
}

void AnalisiPendio::VerificaAnalisi() {
    switch (GovernanteVerifica().Esito()) {
        case EsitoVerifica::Soddisfatta: return;
        // A run stopped before its last surface concludes nothing from a
        // factor that is not below the required one: the list says so, as
        // a notice.
        case EsitoVerifica::NonConclusa: AggiungiErrore(ERRORE_VERIFICA_NON_CONCLUSA, 1, 0); break;
        case EsitoVerifica::NonSoddisfatta:
        case EsitoVerifica::NonEseguita: AggiungiErrore(ERRORE_VERIFICA_NON_SODDISFATTA, 3, 0); break;
    }
    ErroriAnalisi = 1;
}

void AnalisiPendio::AnalizzaSuperficieCritica() {
    const int m = OpzioniAnalisi.MetodoCorrente;
    RecordIntestazioneRisultati& h = IntestazioneRisultati;
    SuperficieCorrente = h.SuperficieMinimo;
    if (CreaStrisce(SuperficieCorrente)) CalcolaFS(SuperficieCorrente, m, 1, 0);
    MetodoDettaglio = MetodoVisualizzato = m;
    RiepilogoMetodo[m] = {h.FSMinimo, h.SuperficieMinimo, h.FSMassimo, h.SuperficieMassimo,
                          CalcolateTenute >= 0 ? CalcolateTenute : h.NumeroCalcolate};
    EstremiAnalisi.FSMinimo = h.FSMinimo;
    EstremiAnalisi.FSMassimo = h.FSMassimo;
}

namespace {

void ChiudiAvanzamento() { NascondiAvanzamento(); }

}  // namespace

void AnalisiPendio::AnalizzaSuperfici() {
    const auto inizio = std::chrono::steady_clock::now();
    const int m = OpzioniAnalisi.MetodoCorrente;
    if (m < 0 || m >= NUMERO_METODI) return;
    // The run is a long work: its steps (the generation, the strengths of
    // the interventions, the search and the loop) show their captions in
    // the interruption window, and the commands are locked until it ends.
    LavoroLungo lavoro;
    for (double& t : TempiFasi) t = 0.0;
    auto segno = inizio;
    // The time since the last mark goes to the phase.
    auto fase = [this, &segno](FaseAnalisi f) {
        const auto adesso = std::chrono::steady_clock::now();
        TempiFasi[f] += std::chrono::duration<double>(adesso - segno).count();
        segno = adesso;
    };
    PreparaRisultatiAnalisi();
    const bool interventi = Pendio.NumeroInterventi > 0 && Pendio.Interventi;
    if (interventi) PreparaInterventiAnalisi();
    if (interventi) Pendio.AggiungiPiediInterventi(ProfiloLavoro);
    fase(FASE_PREPARAZIONE);

    IndividuaSuperfici(*this);
    fase(FASE_GENERAZIONE);
    const bool ricerca = RicercaAutomaticaAttiva() != 0;
    if ((!SuperficiAnalizzate || IntestazioneRisultati.NumeroSuperfici == 0) && !ricerca) {
        ChiudiAvanzamento();
        if (Esito != GENERAZIONE_RIFIUTATA && Esito != GENERAZIONE_TROPPE)
            ChiediMessaggio(Testo("Non trovo nessuna superficie utile", "No useful surface found"), MB_OK, "VORN");
        FaseCorrente = 0;
        return;
    }
    if (interventi && !ResistenzaInterventi(*this)) {
        SuperficiAnalizzate.Tronca(0);
        FaseCorrente = 0;
        return;
    }
    if (!ConfermaNumeroSuperfici(IntestazioneRisultati.NumeroSuperfici)) {
        ChiudiAvanzamento();
        LiberaSuperfici();
        FaseCorrente = 0;
        return;
    }
    fase(FASE_INTERVENTI);
    // The surfaces there are now reach the water or not: each is marked by
    // the loop on its thread, just before it is evaluated.
    const int faldaFino = PresenzaFalda ? SuperficiAnalizzate.Numero() : 0;
    fase(FASE_FALDA);
    AvviaAvanzamentoAnalisi();

    IntestazioneRisultati.FSMinimo = 1e20;
    ContestoCorsa& c = Corsa();
    c.volumeMassimo = 0.0;
    c.faldaFino = faldaFino;
    // A stop asked at any moment of the run (at its question too, whatever
    // the answer) holds until the run's gate closes: each step that follows
    // sees it and gives up.
    bool fermata = false;
    if (ricerca) {
        RicercaAutomaticaSuperficie(*this);
        // A stop during the search keeps what it evaluated, and the run
        // evaluates nothing more: a run stopped, with the most records the
        // search could still have made never reached.
        fermata = lavoro.Fermato();
        if (fermata) {
            const int tutte = SuperficiAnalizzate.Numero();
            int n = tutte;
            while (n > 0 && !c.GiaValutata(n - 1)) --n;
            SegnaNonRaggiunte(n);
            SuperficiAnalizzate.Tronca(n);
            const int64_t mancanti = RicercaNonRaggiunte + (tutte - n);
            EstremiAnalisi.AnalisiInterrotta = CodiceInterruzione(
                {m, static_cast<int>(std::clamp<int64_t>(mancanti, 1, MASSIMO_SUPERFICI_NON_RAGGIUNTE))});
        }
    }
    // After the search, only what it left unevaluated (its records' variants).
    if (!fermata) CicloSuperfici(0);
    fase(FASE_VALUTAZIONE);
    if (c.casoErrato >= 0) {
        AggiungiErrore(ERRORE_SUPERFICIE_NON_CALCOLABILE, 2, 0, c.casoErrato + 1);
        ErroriAnalisi = 1;
    }

    RiscalaEstremi();
    AdattaSuperfici();
    // The end of a run without results: its surfaces and grid go.
    auto senzaRisultati = [this] {
        ChiudiAvanzamento();
        LiberaSuperfici();
        EstremiAnalisi.AnalisiInterrotta = 0;
        LiberaMagliaCentri();
        IntestazioneRisultati.MagliaPresente = 0;
        FaseCorrente = 0;
        corsa_.reset();
    };
    // A run in which no surface got a safety factor has no result: the
    // caller opens the error list.
    if (IntestazioneRisultati.NumeroSuperfici == 0 || IntestazioneRisultati.SuperficieMinimo < 0) {
        senzaRisultati();
        return;
    }
    // The static and seismic extremes follow their surfaces through the
    // group filter and the sort (by their own ids).
    RecordIntestazioneRisultati& h = IntestazioneRisultati;
    int32_t* estremi[] = {&h.SuperficieMinimoStatico, &h.SuperficieMassimoStatico, &h.SuperficieMinimoSismico,
                          &h.SuperficieMassimoSismico};
    ChiusuraCorsa chiusura;
    chiusura.metodo = m;
    for (int k = 0; k < 4; ++k) chiusura.id[k] = *estremi[k] >= 0 ? SuperficiAnalizzate[*estremi[k]].indice : -1;
    try {
        if (ContatoriLavoro.Normativa > 0 && OpzioniCalcolo.SoloSuperficieMinima) FiltraGruppiSuperfici();
        fase(FASE_CHIUSURA);
        // One pass over the surfaces kept (the group filter drops some):
        // their normalised factors; the grid as reading the results rebuilds
        // it, while their rows still lie in the records' order (it does not
        // depend on the order of the surfaces); the keys of the sort. Then
        // the sort, and each extreme at the first place that holds its id.
        chiusura.normalizza = true;
        chiusura.volumeMassimo = c.volumeMassimo;
        chiusura.maglia = MagliaEsistente() != 0;
        chiusura.raccolta = c.raccolta.get();
        ChiudiCorsa(chiusura);
    } catch (const std::bad_alloc&) {
        // Out of memory for the sort of a large run: the surfaces cannot be
        // closed into results. They go, giving their memory back, and the
        // run ends without results, as it began; the user is told why.
        senzaRisultati();
        MostraMessaggio(Testo("Memoria insufficiente per ordinare le superfici analizzate: l'analisi non ha dato "
                              "risultati.",
                              "Not enough memory to sort the analysed surfaces: the analysis gave no result."),
                        "");
        return;
    }
    for (int k = 0; k < 4; ++k) *estremi[k] = chiusura.posti[k];
    fase(FASE_ORDINAMENTO);
    FaseCorrente = 0;
    // The sort left the extremes as reading the results finds them, in the
    // surfaces' order; they are looked for again only when slicing the
    // critical surface once more changed what they depend on.
    const int critica = h.SuperficieMinimo, numero = h.NumeroSuperfici;
    auto rapportoCritica = [&] {
        return critica >= 0 && critica < h.NumeroSuperfici ? RapportoFSSuperficie(SuperficiAnalizzate[critica], m) : 0.0;
    };
    auto statoCritica = [&] {
        return critica >= 0 && critica < h.NumeroSuperfici ? SuperficiAnalizzate[critica].stato[m] : -1;
    };
    const double rapporto = rapportoCritica();
    const int stato = statoCritica();
    // The slicing description stays until the critical surface is sliced.
    AnalizzaSuperficieCritica();
    const bool uguali =
        critica >= 0 && numero == h.NumeroSuperfici && stato == statoCritica() && rapporto == rapportoCritica();
    if (MagliaEsistente() && !uguali) EstremiRisultati(m);
    {
        // What the windows show of the whole table, kept with it: in steps
        // of the run's work, which a stop, too late now, no longer ends.
        LavoroLungo conta;
        conta.Inarrestabile();
        ContaTabella(&conta);
    }
    // The check on the critical surface as the windows show it, and on
    // how far the run went (the counts of the table tell it).
    VerificaAnalisi();
    corsa_.reset();
    ChiudiAvanzamento();
    fase(FASE_CRITICA);
    ContatoriLavoro.RisultatiPresenti = 1;
    TempoAnalisi = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
}

// ---------------------------------------------------------------------------
// Creation and end of a run (after ContestoCorsa is complete).

AnalisiPendio::AnalisiPendio(int completa) : Completa(completa ? 1 : 0) {
    if (Completa) {
        LiberaSuperficiRisultato();
    }
    ProfiloLavoro.Svuota();
    if (Pendio.NumeroSuperfici > 0 && Pendio.Superfici) ProfiloLavoro = Pendio.Superfici[0].Polilinea;
    ProfiloLavoro.EliminaAllineati(1e-10);
    if (!Completa) return;

    RisultatiVisualizzati = 0;
    EstremiAnalisi.XValleMinimo = 1e10;
    EstremiAnalisi.XValleMassimo = -1e10;
    EstremiAnalisi.XMonteMinimo = 1e10;
    EstremiAnalisi.XMonteMassimo = -1e10;
    EstremiAnalisi.VolumeMinimo = 1e10;
    EstremiAnalisi.VolumeMassimo = -1e10;
    EstremiAnalisi.NumeroSegnalate = 0;
    if (Terreni)
        for (int i = 0; i < ContatoriLavoro.NumeroTerreni; ++i) ParametriHoekBrown(Terreni[i]);
    double kh = 0.0, kv = 0.0;
    CoefficientiSismiciProgetto(&kh, &kv);
    AnalisiSismica = kh != 0.0 ? 1 : 0;
    SismaVerticale = (kh != 0.0 && kv != 0.0) ? 1 : 0;
}

AnalisiPendio::~AnalisiPendio() {
    if (!Completa) return;
    FaseCorrente = 0;
    const int m = OpzioniAnalisi.MetodoCorrente;
    const bool metodoValido = m >= 0 && m < NUMERO_METODI;
    if (ContatoriLavoro.RisultatiPresenti) {
        RisultatiVisualizzati = 1;
        if (metodoValido) MetodiAnalizzati[m] = 1;
        IntervalliFiltroDaiRisultati();
    }
    if (metodoValido) MetodiEseguiti[m] = 1;
}
