#include "Analisi.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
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
#include "U_trasformasuperfici.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"

void CoefficientiSismiciProgetto(double* kh, double* kv) {
    double h;
    if (ContatoriLavoro.Normativa == 0) {
        h = OpzioniAnalisi.IntensitaSismicaDM96;
    } else {
        // The natural-slope case first; a project that verifies only the
        // excavation front has its action there.
        h = CoefficienteSismicoOrizzontale(CoefficientiSismici, STATO_LIMITE_SLV, 0);
        if (h == 0.0) h = CoefficienteSismicoOrizzontale(CoefficientiSismici, STATO_LIMITE_SLV, 1);
    }
    if (kh) *kh = h;
    if (kv) *kv = h * CoefficientiSismici.RapportoVerticaleOrizzontale;
}

int AnalisiPendio::ConfermaNumeroSuperfici(int64_t n) {
    if (n <= SUPERFICI_SENZA_CONFERMA || NumeroConfermato) return 1;
    const std::string numero = std::to_string(n);
    const std::string testo =
        Lingua == 1 ? "Found " + numero + " surfaces to analyse\n Do you want to go on with the analysis ?"
                    : "Sono state individuate " + numero + " superfici da analizzare\n Vuoi procedere con l'analisi ?";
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

// Error codes the run records itself.
constexpr int ERRORE_VERIFICA_NON_SODDISFATTA = 1101;
constexpr int ERRORE_SUPERFICIE_NON_CALCOLABILE = 1104;

// What the evaluation of one surface leaves for its commit.
enum EsitoValutazione : int {
    VALUTATA_NO = 0,          // not evaluated (already done by the search)
    NON_SEZIONATA,            // the slicing failed
    ESCLUSA,                  // sliding volume below the limit
    NON_CALCOLATA,            // a status above 100 before the safety factor
    CALCOLATA,                // the safety factor routine ran
};

struct RisultatoSuperficie {
    int indice = -1;          // the surface, -1 while the slot is free
    int esito = VALUTATA_NO;
    int casoErrato = -1;      // the slicing met an unknown verification case
    int erroreArea = 0;       // the slice areas did not add up
    int erroreFS = 0;         // error code of the safety-factor routine
    int argomentoFS = -1;     // its slice, -1 none
    int variante = 0;         // a tension-crack variant was found
    int troppeStrisce = 0;    // the slicing refused it: too many slices
    cPolilinea polilinea;     // its polyline
};

// Replaces every value of the record that is not finite by 0: nothing of
// the kind is ever stored. True when one was found.
bool AzzeraNonFiniti(CerchioCritico& rec) {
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

// The scratch of one worker: its slices and the methods' work area.
struct alignas(64) Lavoratore {
    SpazioStrisce spazio;
    LavoroMetodi lavoro;
    DepositoRisultati deposito;  // the matrices of the records it evaluates
};

bool SuperficieCalcolata(int stato) { return stato == STATO_FS_CALCOLATO || stato == STATO_FS_SEGNALATO; }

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

// What one run keeps while it works: the prepared slicing, the workers'
// scratch, the largest sliding volume and the surfaces already evaluated.
struct ContestoCorsa {
    int metodo = 0;
    double limiteFS = 0.0;
    const DatiStrisce* dati = nullptr;
    bool strisceProprie = false;       // the description was prepared here
    double volumeMassimo = 0.0;
    int casoErrato = -1;               // first surface of an unknown case
    std::vector<std::unique_ptr<Lavoratore>> lavoratori;
    RisultatoSuperficie risultato;     // the calling thread's slot
    std::vector<uint8_t> valutate;     // per record: evaluated already

    ~ContestoCorsa() {
        if (strisceProprie) RilasciaStrisce();
    }
    void Valutata(int i) {
        if (static_cast<size_t>(i) >= valutate.size()) valutate.resize(static_cast<size_t>(i) + 1, 0);
        valutate[static_cast<size_t>(i)] = 1;
    }
    bool GiaValutata(int i) const { return static_cast<size_t>(i) < valutate.size() && valutate[static_cast<size_t>(i)]; }
};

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
        c.lavoratori.push_back(std::make_unique<Lavoratore>());
    }
    return *corsa_;
}

namespace {

// Steps a to h of surface i on one worker: writes only the record i and the
// slot; the model and the description are read only.
void ValutaSuperficieLavoratore(const AnalisiPendio& analisi, const ContestoCorsa& c, int i, Lavoratore& w,
                                RisultatoSuperficie& r) {
    CerchioCritico& rec = SuperficiAnalizzate[i];
    const int m = c.metodo;
    r.indice = i;
    r.casoErrato = -1;
    r.erroreArea = r.erroreFS = r.variante = r.troppeStrisce = 0;
    r.argomentoFS = -1;
    if (Pendio.NumeroInterventi > 0) rec.numeroInterventi = analisi.ContaInterventiSuperficie(i);
    rec.colonneFS = rec.numeroInterventi > 0 ? rec.numeroInterventi + 3 : 1;
    rec.numeroPuntiInterventi = 1;
    if (!rec.AllocaRisultati(&w.deposito)) {
        // No memory for its results: the surface is left as one that cannot
        // be computed.
        r.esito = NON_SEZIONATA;
        return;
    }

    SpazioStrisce& ws = w.spazio;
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
        r.esito = NON_CALCOLATA;
        return;
    }
    r.esito = CALCOLATA;
    EsitoMetodo e;
    {
        // The record's items come from the worker's deposit, for this
        // record only (even when the methods throw).
        struct UsaDeposito {
            LavoroMetodi& l;
            ~UsaDeposito() { l.deposito = nullptr; }
        } uso{w.lavoro};
        w.lavoro.deposito = &w.deposito;
        CalcolaFSStrisce(rec, ws.Strisce, ws.NumeroStrisce, ws.Spinte, m, 0, c.limiteFS, w.lavoro, &e);
    }
    r.erroreFS = e.errore;
    r.argomentoFS = e.argomento;
    if (rec.stato[m] == STATO_FS_CALCOLATO && VariantiAttive(m))
        r.variante = PolilineaTensionCrack(rec, ws.Strisce, ws.NumeroStrisce, c.dati->Profilo, r.polilinea) ? 1 : 0;
}

}  // namespace

namespace {

// Steps c to i of surface i on the calling thread, in surface order, from
// the slot its evaluation filled: errors, sentinels, the tension-crack
// variant, the extremes and the grid.
void RegistraSuperficie(AnalisiPendio& analisi, ContestoCorsa& c, RisultatoSuperficie& r) {
    const int i = r.indice;
    const int m = c.metodo;
    c.Valutata(i);
    if (r.casoErrato >= 0 && c.casoErrato < 0) c.casoErrato = r.casoErrato;
    if (r.erroreArea) ErroriAnalisi = 1;
    CerchioCritico& rec = SuperficiAnalizzate[i];
    // Nothing that is not finite is kept; a computed surface that had such
    // values has no factor.
    if (AzzeraNonFiniti(rec) && r.esito == CALCOLATA && rec.stato[m] <= 100) {
        rec.stato[m] = STATO_FS_NON_VALUTABILE;
        r.erroreFS = ERRORE_FS_NON_VALUTABILE;
        r.argomentoFS = -1;
    }
    switch (r.esito) {
        case NON_SEZIONATA:
            analisi.SegnaSuperficieNonSezionabile(i);
            if (r.troppeStrisce) AggiungiErrore(ERRORE_TROPPE_STRISCE, 2, m, i + 1);
            return;
        case ESCLUSA: analisi.EscludiPerVolume(i); return;
        case NON_CALCOLATA:
            if (rec.fs) rec.fs[m][0] = SentinellaStato(rec.stato[m]);
            if (r.erroreFS) {
                AggiungiErrore(r.erroreFS, 2, m, i + 1);
                ErroriAnalisi = 1;
            }
            return;
        case CALCOLATA: break;
        default: return;
    }
    // One sentinel per status, whatever the routine wrote.
    if (rec.stato[m] > 100 && rec.fs) rec.fs[m][0] = SentinellaStato(rec.stato[m]);
    c.volumeMassimo = std::max(c.volumeMassimo, rec.area);
    if (r.erroreFS) {
        AggiungiErrore(r.erroreFS, 2, m, i + 1, r.argomentoFS >= 0 ? r.argomentoFS + 1 : -1);
        ErroriAnalisi = 1;
    }
    if (r.variante) analisi.AggiungiVarianteTensionCrack(i, r.polilinea);
    if (SuperficieCalcolata(SuperficiAnalizzate[i].stato[m])) analisi.AggiornaEstremiSuperficie(i);
}

}  // namespace

int AnalisiPendio::ContaInterventiSuperficie(int i) const {
    if (!SuperficiAnalizzate || i < 0 || !Pendio.Interventi) return 0;
    const CerchioCritico& rec = SuperficiAnalizzate[i];
    int n = 0;
    for (int k = 0; k < Pendio.NumeroInterventi; ++k) {
        const cIntervento* in = Pendio.Interventi[k];
        if (!in || !in->Attivo) continue;
        const double riferimento = in->Tipo == TIPO_TERRA_ARMATA ? in->Sagoma.PuntoMinimo().x : in->Posizione.x;
        if (in->Posizione.x >= rec.estremoIniziale.x && riferimento <= rec.estremoFinale.x) ++n;
    }
    return n;
}

void AnalisiPendio::SegnaSuperficieNonSezionabile(int i) {
    CerchioCritico& rec = SuperficiAnalizzate[i];
    const int m = OpzioniAnalisi.MetodoCorrente;
    rec.stato[m] = STATO_NON_SEZIONABILE;
    if (rec.fs) rec.fs[m][0] = FS_NON_SEZIONABILE;
    ErroriAnalisi = 1;
}

void AnalisiPendio::EscludiPerVolume(int i) {
    CerchioCritico& rec = SuperficiAnalizzate[i];
    const int m = OpzioniAnalisi.MetodoCorrente;
    rec.stato[m] = STATO_ESCLUSA_VOLUME;
    if (rec.fs) rec.fs[m][0] = FS_ESCLUSA_VOLUME;
    // A cell that holds a computed circle stays computed, as the grid is
    // rebuilt from the records when the results are read.
    if (CellaMaglia* cella = CellaSuperficie(rec); cella && cella->Stato != 1) cella->Stato = CELLA_ESCLUSA_VOLUME;
}

void AnalisiPendio::AggiornaEstremiSuperficie(int i) {
    const CerchioCritico& rec = SuperficiAnalizzate[i];
    const int m = OpzioniAnalisi.MetodoCorrente;
    RecordIntestazioneRisultati& h = IntestazioneRisultati;
    const double fs = FSSuperficie(rec, m);
    const double f = FattoreResistenzaSuperficie(OpzioniAnalisi, rec.sisma, rec.caso);
    const double r = fs / f;
    ++h.NumeroCalcolate;
    if (r < h.FSMinimo) h.FSMinimo = r, h.SuperficieMinimo = i;
    if (r > h.FSMassimo) h.FSMassimo = r, h.SuperficieMassimo = i;
    if (rec.stato[m] != STATO_FS_SEGNALATO && r > h.FSMassimoNonSegnalato / f) h.FSMassimoNonSegnalato = fs;
    if (rec.sisma) {
        if (r < h.FSMinimoSismico) h.FSMinimoSismico = r, h.SuperficieMinimoSismico = i;
        if (r > h.FSMassimoSismico) h.FSMassimoSismico = r, h.SuperficieMassimoSismico = i;
    } else {
        if (r < h.FSMinimoStatico) h.FSMinimoStatico = r, h.SuperficieMinimoStatico = i;
        if (r > h.FSMassimoStatico) h.FSMassimoStatico = r, h.SuperficieMassimoStatico = i;
    }
    if (CellaMaglia* cella = CellaSuperficie(rec)) {
        cella->Stato = 1;
        cella->FSMinimo = std::min(cella->FSMinimo, fs);
    }
    RecordEstremiAnalisi& e = EstremiAnalisi;
    e.XValleMinimo = std::min(e.XValleMinimo, rec.estremoIniziale.x);
    e.XValleMassimo = std::max(e.XValleMassimo, rec.estremoIniziale.x);
    e.XMonteMinimo = std::min(e.XMonteMinimo, rec.estremoFinale.x);
    e.XMonteMassimo = std::max(e.XMonteMassimo, rec.estremoFinale.x);
    e.VolumeMinimo = std::min(e.VolumeMinimo, rec.area);
    e.VolumeMassimo = std::max(e.VolumeMassimo, rec.area);
    if (rec.stato[m] == STATO_FS_SEGNALATO) ++e.NumeroSegnalate;
}

int AnalisiPendio::CorreggiTensionCrack(int i) {
    if (!SuperficiAnalizzate || i < 0 || i >= IntestazioneRisultati.NumeroSuperfici) return 0;
    if (!VariantiAttive(OpzioniAnalisi.MetodoCorrente) || SuperficieStrisce != i || !StrisceCorrenti) return 0;
    cPolilinea l;
    if (!PolilineaTensionCrack(SuperficiAnalizzate[i], StrisceCorrenti, NumeroStrisceCorrenti, ProfiloLavoro, l))
        return 0;
    return AggiungiVarianteTensionCrack(i, l) >= 0 ? 1 : 0;
}

int AnalisiPendio::AggiungiVarianteTensionCrack(int i, const cPolilinea& polilinea) {
    const int n = IntestazioneRisultati.NumeroSuperfici;
    // The loop reserves room for every variant before it starts; only an
    // evaluation outside it may have to grow the array.
    if (n >= CapacitaRisultati && !RiservaSuperfici(std::max<int64_t>(2 * static_cast<int64_t>(n), 16))) return -1;
    CerchioCritico& v = SuperficiAnalizzate[n];
    v = SuperficiAnalizzate[i];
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
    IntestazioneRisultati.NumeroSuperfici = n + 1;
    return n;
}

// ---------------------------------------------------------------------------
// The array of the analysed surfaces.

int AnalisiPendio::RiservaSuperfici(int64_t n) {
    const int conteggio = SuperficiAnalizzate ? IntestazioneRisultati.NumeroSuperfici : 0;
    const int capacita = std::max(CapacitaRisultati, conteggio);
    if (n <= capacita && SuperficiAnalizzate) return 1;
    if (n > INT_MAX) return 0;
    CerchioCritico* nuovo = SuperficiAnalizzate
                                ? SpostaBloccoSuperfici(SuperficiAnalizzate, capacita, conteggio, static_cast<int>(n))
                                : AllocaSuperficiRisultato(static_cast<int>(n));
    if (!nuovo) return 0;
    SuperficiAnalizzate = nuovo;
    CapacitaRisultati = static_cast<int32_t>(n);
    // The current slices point at their record.
    if (StrisceCorrenti)
        for (int k = 0; k < NumeroStrisceCorrenti; ++k)
            StrisceCorrenti[k].Superficie =
                SuperficieStrisce >= 0 && SuperficieStrisce < conteggio ? &SuperficiAnalizzate[SuperficieStrisce] : nullptr;
    return 1;
}

void AnalisiPendio::LiberaSuperfici() {
    const int conteggio = SuperficiAnalizzate ? IntestazioneRisultati.NumeroSuperfici : 0;
    LiberaSuperficiAnalizzate(std::max(CapacitaRisultati, conteggio));
    IntestazioneRisultati.NumeroSuperfici = 0;
    CapacitaRisultati = 0;
    LiberaStrisce();
    SuperficieStrisce = -1;
}

void AnalisiPendio::AdattaSuperfici() {
    if (!SuperficiAnalizzate) return;
    const int conteggio = IntestazioneRisultati.NumeroSuperfici;
    const int capacita = std::max(CapacitaRisultati, conteggio);
    // Records dropped by a stop release what they hold even if the block
    // cannot shrink.
    for (int k = conteggio; k < capacita; ++k) SuperficiAnalizzate[k] = CerchioCritico();
    if (conteggio == capacita || conteggio <= 0) return;
    CerchioCritico* nuovo = SpostaBloccoSuperfici(SuperficiAnalizzate, capacita, conteggio, conteggio);
    if (!nuovo) return;
    SuperficiAnalizzate = nuovo;
    CapacitaRisultati = conteggio;
}

int AnalisiPendio::AggiungiSuperficie(const CerchioCritico& superficie) {
    const int n = SuperficiAnalizzate ? IntestazioneRisultati.NumeroSuperfici : 0;
    if (n >= CapacitaRisultati || !SuperficiAnalizzate) {
        const int64_t nuova = std::max<int64_t>(2 * static_cast<int64_t>(std::max<int>(CapacitaRisultati, n)), 16);
        if (!RiservaSuperfici(nuova)) return -1;
    }
    SuperficiAnalizzate[n] = superficie;
    SuperficiAnalizzate[n].indice = n;
    IntestazioneRisultati.NumeroSuperfici = n + 1;
    return n;
}

// ---------------------------------------------------------------------------
// One surface, and the loop.

int AnalisiPendio::ValutaSuperficie(int i) {
    if (!SuperficiAnalizzate || i < 0 || i >= IntestazioneRisultati.NumeroSuperfici) return -1;
    ContestoCorsa& c = Corsa();
    if (!c.dati) return -1;
    ValutaSuperficieLavoratore(*this, c, i, *c.lavoratori[0], c.risultato);
    RegistraSuperficie(*this, c, c.risultato);
    return SuperficiAnalizzate[i].stato[c.metodo];
}

void AnalisiPendio::CicloSuperfici(int da) {
    ContestoCorsa& c = Corsa();
    if (!c.dati) return;
    // Room for a tension-crack variant of every surface still to evaluate,
    // taken once: the array never moves while the loop runs.
    const int n = IntestazioneRisultati.NumeroSuperfici;
    if (VariantiAttive(c.metodo) && n > da && !RiservaSuperfici(static_cast<int64_t>(n) + (n - da))) {
        MostraMessaggio(Testo("Memoria insufficiente per le superfici da analizzare.",
                              "Not enough memory for the surfaces to analyse."),
                        "");
        return;
    }
    // The flags of every record the loop may reach, sized before any worker
    // reads them.
    c.valutate.resize(static_cast<size_t>(std::max(CapacitaRisultati, n)), 0);
    const int thread = NumeroThreadAnalisi();
    if (thread > 1 && n - da > 1) {
        CicloParallelo(da, thread);
        return;
    }
    for (int i = da; i < IntestazioneRisultati.NumeroSuperfici; ++i) {
        if (!c.GiaValutata(i)) {
            ValutaSuperficieLavoratore(*this, c, i, *c.lavoratori[0], c.risultato);
            RegistraSuperficie(*this, c, c.risultato);
        }
        AggiornaAvanzamento(i + 1, 0, Lingua == 1);
        // Every surface polls, so that a stop is always reachable.
        if (ControllaInterruzione()) {
            IntestazioneRisultati.NumeroSuperfici = i + 1;
            break;
        }
    }
}

void AnalisiPendio::CicloParallelo(int da, int thread) {
    ContestoCorsa& c = Corsa();
    while (static_cast<int>(c.lavoratori.size()) < thread) c.lavoratori.push_back(std::make_unique<Lavoratore>());
    // A ring of result slots: a worker runs at most its length ahead of the
    // commits, so the slots are allocated once and reused. A slot holds its
    // surface number + 1 once the result is ready, on the slot's own cache
    // line with the result, so that neighbouring slots written by different
    // threads do not slow each other down. The ring is long enough for the
    // workers to keep going while the calling thread sleeps between looks.
    int anello = 1024;
    while (anello < 2048 * thread && anello < (1 << 16)) anello *= 2;
    const int maschera = anello - 1;
    struct alignas(64) Slot {
        RisultatoSuperficie r;
        std::atomic<int> pronta{0};
    };
    struct alignas(64) Contatore {
        std::atomic<int> v;
        explicit Contatore(int x) : v(x) {}
    };
    std::unique_ptr<Slot[]> slot(new Slot[static_cast<size_t>(anello)]);
    Contatore prossima(da);                                   // next surface to claim
    Contatore limite(IntestazioneRisultati.NumeroSuperfici);  // surfaces published to the workers
    Contatore registrate(da);                                 // next surface to commit
    std::atomic<bool> fine{false};
    // Workers with nothing to claim sleep until the calling thread publishes
    // more (a commit, a tension-crack variant) or the run ends; they are
    // woken only when some of them wait. Workers never wake the calling
    // thread: it looks for ready results on its own.
    std::mutex mutex;
    std::condition_variable lavoro;
    std::atomic<int> inAttesa{0};

    auto esegui = [&](Lavoratore& w) {
        for (;;) {
            if (fine.load(std::memory_order_acquire)) return;
            int i = prossima.v.load();
            const int fino = std::min(limite.v.load(), registrate.v.load() + anello);
            if (i >= fino) {
                std::unique_lock<std::mutex> lock(mutex);
                inAttesa.fetch_add(1);
                lavoro.wait_for(lock, std::chrono::milliseconds(2), [&] {
                    const int j = prossima.v.load();
                    return fine.load() || (j < limite.v.load() && j < registrate.v.load() + anello);
                });
                inAttesa.fetch_sub(1);
                continue;
            }
            // A run of consecutive surfaces at once: fewer claims, and the
            // records and slots of one run stay with one thread. The runs
            // shrink toward the end so that the workers finish together.
            const int passo = std::clamp((fino - i) / (8 * thread), 1, 16);
            const int ultimo = std::min(i + passo, fino);
            if (!prossima.v.compare_exchange_weak(i, ultimo)) continue;
            for (; i < ultimo; ++i) {
                // A stop ends the run at once, not after the claimed run of
                // surfaces: nobody waits for them any more.
                if (fine.load(std::memory_order_relaxed)) return;
                Slot& s = slot[static_cast<size_t>(i & maschera)];
                RisultatoSuperficie& r = s.r;
                r.indice = i;
                r.esito = VALUTATA_NO;
                if (!c.GiaValutata(i)) {
                    try {
                        ValutaSuperficieLavoratore(*this, c, i, w, r);
                    } catch (...) {
                        // Out of memory inside the slicing or the methods.
                        r.esito = NON_SEZIONATA;
                    }
                }
                s.pronta.store(i + 1, std::memory_order_release);
            }
        }
    };
    std::vector<std::thread> lavoratori;
    lavoratori.reserve(static_cast<size_t>(thread));
    for (int t = 0; t < thread; ++t) lavoratori.emplace_back(esegui, std::ref(*c.lavoratori[static_cast<size_t>(t)]));

    // Surfaces are committed here in their order, each run of results found
    // ready at once; while the next one is not ready this thread polls the
    // interruption and sleeps a fraction of a millisecond.
    bool interrotta = false;
    int i = da;
    while (i < IntestazioneRisultati.NumeroSuperfici) {
        if (slot[static_cast<size_t>(i & maschera)].pronta.load(std::memory_order_acquire) != i + 1) {
            if (ControllaInterruzione()) {
                IntestazioneRisultati.NumeroSuperfici = i;
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            continue;
        }
        const int massimo = i + anello / 2;
        do {
            RisultatoSuperficie& r = slot[static_cast<size_t>(i & maschera)].r;
            if (r.esito != VALUTATA_NO) RegistraSuperficie(*this, c, r);
            ++i;
            AggiornaAvanzamento(i, 0, Lingua == 1);
            // Every surface polls, so that a stop keeps exactly the surfaces
            // committed before it.
            if (ControllaInterruzione()) {
                IntestazioneRisultati.NumeroSuperfici = i;
                interrotta = true;
                break;
            }
        } while (i < massimo && i < IntestazioneRisultati.NumeroSuperfici &&
                 slot[static_cast<size_t>(i & maschera)].pronta.load(std::memory_order_acquire) == i + 1);
        if (interrotta) break;
        registrate.v.store(i);
        limite.v.store(IntestazioneRisultati.NumeroSuperfici);
        if (inAttesa.load() > 0) {
            std::lock_guard<std::mutex> lock(mutex);
            lavoro.notify_all();
        }
    }
    fine.store(true, std::memory_order_release);
    {
        std::lock_guard<std::mutex> lock(mutex);
        lavoro.notify_all();
    }
    for (std::thread& t : lavoratori) t.join();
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
    const std::string nome = m >= 0 && m < NUMERO_METODI && NomiMetodi[m] ? NomiMetodi[m] : "";
    MostraAvanzamento(IntestazioneRisultati.NumeroSuperfici, 0);
    if (RicercaAutomaticaAttiva())
        ApriFinestraInterruzione("Analisi in corso [" + nome + "]");
    else
        ApriFinestraInterruzione("Analisi in corso (Numero superfici = " +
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
    int k = 0;
    for (int i = 0; i < n; ++i) {
        if (!tenuta[static_cast<size_t>(i)]) continue;
        if (k != i) SuperficiAnalizzate[k] = std::move(SuperficiAnalizzate[i]);
        ++k;
    }
    IntestazioneRisultati.NumeroSuperfici = k;
    AdattaSuperfici();
}

void AnalisiPendio::VerificaAnalisi() {
    if (VerificaSoddisfatta()) return;
    AggiungiErrore(ERRORE_VERIFICA_NON_SODDISFATTA, 3, 0, -1, -1, -1, -1);
    ErroriAnalisi = 1;
}

void AnalisiPendio::AnalizzaSuperficieCritica() {
    const int m = OpzioniAnalisi.MetodoCorrente;
    RecordIntestazioneRisultati& h = IntestazioneRisultati;
    SuperficieCorrente = h.SuperficieMinimo;
    if (CreaStrisce(SuperficieCorrente)) CalcolaFS(SuperficieCorrente, m, 1, 0);
    MetodoDettaglio = MetodoVisualizzato = m;
    RiepilogoMetodo[m] = {h.FSMinimo, h.SuperficieMinimo, h.FSMassimo, h.SuperficieMassimo, h.NumeroCalcolate};
    EstremiAnalisi.FSMinimo = h.FSMinimo;
    EstremiAnalisi.FSMassimo = h.FSMassimo;
}

namespace {

void ChiudiAvanzamento() {
    NascondiAvanzamento();
    ChiudiFinestraInterruzione();
}

}  // namespace

void AnalisiPendio::AnalizzaSuperfici() {
    const auto inizio = std::chrono::steady_clock::now();
    const int m = OpzioniAnalisi.MetodoCorrente;
    if (m < 0 || m >= NUMERO_METODI) return;
    PreparaRisultatiAnalisi();
    const bool interventi = Pendio.NumeroInterventi > 0 && Pendio.Interventi;
    if (interventi) PreparaInterventiAnalisi();
    RichiestaInterruzione = 0;
    if (interventi) Pendio.AggiungiPiediInterventi(ProfiloLavoro);

    IndividuaSuperfici(*this);
    const bool ricerca = RicercaAutomaticaAttiva() != 0;
    if ((!SuperficiAnalizzate || IntestazioneRisultati.NumeroSuperfici == 0) && !ricerca) {
        ChiudiAvanzamento();
        if (Esito != GENERAZIONE_RIFIUTATA && Esito != GENERAZIONE_TROPPE)
            ChiediMessaggio(Testo("Non trovo nessuna superficie utile", "No useful surface found"), MB_OK, "VORN");
        FaseCorrente = 0;
        return;
    }
    if (interventi && !ResistenzaInterventi(*this)) {
        IntestazioneRisultati.NumeroSuperfici = 0;
        FaseCorrente = 0;
        return;
    }
    if (!ConfermaNumeroSuperfici(IntestazioneRisultati.NumeroSuperfici)) {
        ChiudiAvanzamento();
        LiberaSuperfici();
        FaseCorrente = 0;
        return;
    }
    if (PresenzaFalda) SegnaContattoFalda(-1);
    AvviaAvanzamentoAnalisi();

    IntestazioneRisultati.FSMinimo = 1e20;
    RichiestaInterruzione = 0;
    ContestoCorsa& c = Corsa();
    c.volumeMassimo = 0.0;
    if (ricerca) {
        RicercaAutomaticaSuperficie(*this);
        // A stop during the search keeps what it evaluated.
        if (RichiestaInterruzione)
            while (IntestazioneRisultati.NumeroSuperfici > 0 && !c.GiaValutata(IntestazioneRisultati.NumeroSuperfici - 1))
                --IntestazioneRisultati.NumeroSuperfici;
        RichiestaInterruzione = 0;
    }
    // After the search, only what it left unevaluated (its records' variants).
    CicloSuperfici(0);
    if (c.casoErrato >= 0) {
        AggiungiErrore(ERRORE_SUPERFICIE_NON_CALCOLABILE, 2, 0, c.casoErrato + 1);
        ErroriAnalisi = 1;
    }

    RiscalaEstremi();
    AdattaSuperfici();
    // A run in which no surface got a safety factor has no result: the
    // caller opens the error list.
    if (IntestazioneRisultati.NumeroSuperfici == 0 || IntestazioneRisultati.SuperficieMinimo < 0) {
        ChiudiAvanzamento();
        LiberaSuperfici();
        LiberaMagliaCentri();
        IntestazioneRisultati.MagliaPresente = 0;
        FaseCorrente = 0;
        corsa_.reset();
        return;
    }
    // The static and seismic extremes follow their surfaces through the
    // group filter and the sort (by their own ids).
    RecordIntestazioneRisultati& h = IntestazioneRisultati;
    int32_t* estremi[] = {&h.SuperficieMinimoStatico, &h.SuperficieMassimoStatico, &h.SuperficieMinimoSismico,
                          &h.SuperficieMassimoSismico};
    int32_t id[4];
    for (int k = 0; k < 4; ++k) id[k] = *estremi[k] >= 0 ? SuperficiAnalizzate[*estremi[k]].indice : -1;
    if (ContatoriLavoro.Normativa > 0 && OpzioniCalcolo.SoloSuperficieMinima) FiltraGruppiSuperfici();
    EseguiInParallelo(IntestazioneRisultati.NumeroSuperfici, RECORD_PER_THREAD, [&](int, int64_t da, int64_t a) {
        for (int64_t i = da; i < a; ++i) {
            CerchioCritico& rec = SuperficiAnalizzate[i];
            if (rec.stato[m] < 100) {
                rec.fsNormalizzato = rec.area > 0.0 ? c.volumeMassimo / rec.area * FSSuperficie(rec, m) : 0.0;
                if (!std::isfinite(rec.fsNormalizzato)) rec.fsNormalizzato = 0.0;
            }
        }
    });
    OrdinaSuperfici();
    for (int k = 0; k < 4; ++k) {
        *estremi[k] = -1;
        for (int i = 0; id[k] >= 0 && i < h.NumeroSuperfici; ++i)
            if (SuperficiAnalizzate[i].indice == id[k]) {
                *estremi[k] = i;
                break;
            }
    }
    VerificaAnalisi();
    FaseCorrente = 0;
    // The slicing description stays until the critical surface is sliced.
    AnalizzaSuperficieCritica();
    // The grid as reading the results rebuilds it, from the surfaces kept
    // (the group filter drops some) as they are stored.
    if (MagliaEsistente()) AggiornaEstremiFS(m);
    corsa_.reset();
    ChiudiAvanzamento();
    ContatoriLavoro.RisultatiPresenti = 1;
    TempoAnalisi = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
}

// ---------------------------------------------------------------------------
// Creation and end of a run (after ContestoCorsa is complete).

AnalisiPendio::AnalisiPendio(int completa) : Completa(completa ? 1 : 0) {
    if (Completa) {
        LiberaSuperficiRisultato();
        IntestazioneRisultati.NumeroSuperfici = 0;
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
        FiltroSuperfici.CoefficienteMin = EstremiAnalisi.FSMinimo;
        FiltroSuperfici.CoefficienteMax = EstremiAnalisi.FSMassimo;
        FiltroSuperfici.XValleMin = EstremiAnalisi.XValleMinimo;
        FiltroSuperfici.XValleMax = EstremiAnalisi.XValleMassimo;
        FiltroSuperfici.XMonteMin = EstremiAnalisi.XMonteMinimo;
        FiltroSuperfici.XMonteMax = EstremiAnalisi.XMonteMassimo;
        FiltroSuperfici.VolumeMin = EstremiAnalisi.VolumeMinimo;
        FiltroSuperfici.VolumeMax = EstremiAnalisi.VolumeMassimo;
    }
    if (metodoValido) MetodiEseguiti[m] = 1;
    RichiestaInterruzione = 0;
}
