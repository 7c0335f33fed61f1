#include "Dati.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "U_accelerogrammavorn.h"
#include "U_cerchiorott.h"
#include "U_errori.h"
#include "U_frel.h"
#include "U_gelvoa.h"
#include "U_gestionedidascalie.h"
#include "U_gestionedisegno.h"
#include "U_intervento.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_polilinea.h"
#include "U_statusfile.h"
#include "U_striscia.h"
#include "U_superficirottura.h"
#include "U_tirante.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Ze_parallelo.h"
#include "Ze_utility.h"

// ---------------------------------------------------------------------------
// The globals.

RecordDatiGenerali DatiGenerali;
RecordContatoriLavoro ContatoriLavoro;
RecordEstensione Estensione;
RecordOpzioniAnalisi OpzioniAnalisi;
RecordOpzioniCalcolo OpzioniCalcolo;
RecordCondizioniEsclusione CondizioniEsclusione;
RecordOpzioniGeneraSuperfici OpzioniGeneraSuperfici;
RecordCoefficientiSismici CoefficientiSismici;
RecordCoefficientiParziali CoefficientiParzialiStatici;
RecordCoefficientiParziali CoefficientiParzialiSismici;
RecordCoefficientiParziali& CoefficientiParziali = CoefficientiParzialiStatici;
RecordCoefficientiParziali& CoefficientiParzialiSisma = CoefficientiParzialiSismici;
RecordOpzioniGriglia OpzioniGriglia;
RecordOpzioniDisegno OpzioniDisegno;
RecordFontDisegno FontDisegno;

cGelvoa Gelvoa;
cRelazione Relazione;
Lista<DIDASCALIA> Didascalie;
Lista<DIDASCALIA> DidascalieAnteprima;
IMPAGINATORE Impaginatore;
cPolilinea ProfiloLavoro;

RecordTerreno* Terreni = nullptr;
RecordTerreno*& TerreniProgetto = Terreni;
Accelerogramma* Accelerogrammi = nullptr;

const char* NomiMetodi[NUMERO_METODI] = {"FELLENIUS", "BISHOP", "JANBU",   "JANBU COMPLETO", "BELL",
                                         "MORGENSTERN", "SPENCER", "SARMA", "MAKSIMOVIC",     "GLE"};

RecordIntestazioneRisultati IntestazioneRisultati;
CerchioCritico* SuperficiAnalizzate = nullptr;
CerchioCritico*& CerchiCritici = SuperficiAnalizzate;
CellaMaglia** MagliaCentri = nullptr;
int RigheMagliaCentri = 0;
int ColonneMagliaCentri = 0;
RecordRiepilogoMetodo RiepilogoMetodo[NUMERO_METODI];
int32_t MetodiAbilitati[NUMERO_METODI] = {};
int32_t (&MetodoAbilitato)[NUMERO_METODI] = MetodiAbilitati;
int32_t MetodiEseguiti[NUMERO_METODI] = {};
int32_t MetodiAnalizzati[NUMERO_METODI] = {};
RecordEstremiAnalisi EstremiAnalisi;
RecordFiltroSuperfici FiltroSuperficiAnalizzate;
RecordFiltroSuperfici& FiltroSuperfici = FiltroSuperficiAnalizzate;
cStriscia* StrisceCorrenti = nullptr;
int NumeroStrisceCorrenti = 0;
double TempoAnalisi = 0.0;

int ApriGraficaRisultati = 1;
int LeggiAnalisi = 1;
int LeggiInterventi = 1;

int LavoroModificato = 0;
int AnalisiSismica = 0;
int AcquaPresente = 0;
int& PresenzaFalda = AcquaPresente;
int SuperficieCorrente = 0;
int MetodoDettaglio = -1;
int MetodoVisualizzato = -1;
double ScalaDisegno = 100.0;
PuntoR OrigineDisegno;
int SelezioneGrafica = 0;
int StrisciaCorrente = -1;
int InterventoCorrente = -1;
int SelezioneRiservata = -1;
int SelezioneInputGrafico = -1;
PuntoR PuntoInputGrafico1;
PuntoR PuntoInputGrafico2;
int RisultatiVisualizzati = 0;
int ErroriAnalisi = 0;
RecordVistaRisultati VistaRisultati;
int FaseCorrente = 0;

void (*AggancioLiberaEventi)() = nullptr;

// ---------------------------------------------------------------------------
// Record helpers.

char* RecordDatiGenerali::Campo(int i) {
    switch (i) {
        case 0: return Progetto;
        case 1: return Ditta;
        case 2: return Comune;
        case 3: return Progettista;
        case 4: return DirettoreLavori;
        case 5: return Impresa;
        default: return nullptr;
    }
}

const char* RecordDatiGenerali::Campo(int i) const { return const_cast<RecordDatiGenerali*>(this)->Campo(i); }

// ---------------------------------------------------------------------------
// Record initialisers.

void InizializzaDatiGenerali(RecordDatiGenerali& r) {
    r = RecordDatiGenerali{};
    std::snprintf(r.Progetto, sizeof r.Progetto, "%s", "Stabilizzazione pendio");
}

void InizializzaOpzioniAnalisi(RecordOpzioniAnalisi& r) { r = RecordOpzioniAnalisi{}; }
void InizializzaOpzioniCalcolo(RecordOpzioniCalcolo& r) { r = RecordOpzioniCalcolo{}; }
void InizializzaCondizioniEsclusione(RecordCondizioniEsclusione& r) { r = RecordCondizioniEsclusione{}; }
void InizializzaOpzioniGeneraSuperfici(RecordOpzioniGeneraSuperfici& r) { r = RecordOpzioniGeneraSuperfici{}; }
void InizializzaCoefficientiSismici(RecordCoefficientiSismici& r) { r = RecordCoefficientiSismici{}; }
void InizializzaCoefficientiParziali(RecordCoefficientiParziali& r) { r = RecordCoefficientiParziali{}; }

void InizializzaCoefficientiParzialiSisma(RecordCoefficientiParziali& r) {
    const bool ntc2018 = ContatoriLavoro.Normativa == 2;
    r = RecordCoefficientiParziali{};
    r[CP_GAMMA_Q_SFAVOREVOLE] = 1.0;
    r[CP_GAMMA_TAN_PHI] = ntc2018 ? 1.0 : 1.25;
    r[CP_GAMMA_COESIONE] = ntc2018 ? 1.0 : 1.25;
    r[CP_GAMMA_CU] = ntc2018 ? 1.0 : 1.4;
    r[CP_SICUREZZA_FRONTE_SCAVO] = ntc2018 ? 1.2 : 1.1;
}

void InizializzaOpzioniGriglia(RecordOpzioniGriglia& r) { r = RecordOpzioniGriglia{}; }
void InizializzaOpzioniDisegno(RecordOpzioniDisegno& r) { r = RecordOpzioniDisegno{}; }
void AzzeraFontDisegno(RecordFontDisegno& r) { r = RecordFontDisegno{}; }
void InizializzaIntestazioneRisultati(RecordIntestazioneRisultati& r) { r = RecordIntestazioneRisultati{}; }

void AzzeraEstremiRisultati(RecordIntestazioneRisultati& r) {
    r.NumeroSuperfici = 0;
    r.NumeroCalcolate = 0;
    r.FSMinimo = 1e10;
    r.SuperficieMinimo = 0;
    r.FSMassimo = -1e10;
    r.SuperficieMassimo = 0;
    r.FSMassimoNonSegnalato = -1e10;
    r.SuperficieMinimoStatico = r.SuperficieMassimoStatico = 0;
    r.FSMinimoStatico = 1e10;
    r.FSMassimoStatico = -1e10;
    r.SuperficieMinimoSismico = r.SuperficieMassimoSismico = 0;
    r.FSMinimoSismico = 1e10;
    r.FSMassimoSismico = -1e10;
}

void InizializzaRiepilogoMetodo(RecordRiepilogoMetodo& r) { r = RecordRiepilogoMetodo{}; }

RecordTerreno TerrenoPredefinito() {
    RecordTerreno t;
    std::memset(static_cast<void*>(&t), 0, sizeof t);
    std::snprintf(t.Nome, sizeof t.Nome, "%s", Lingua == 1 ? "Soil" : "Terreno");
    t.PesoVolume = 1800;
    t.PesoVolumeSaturo = 2000;
    t.AngoloAttrito = 30;
    t.CoesioneTotale = 0.4;
    t.GSI = 50;
    t.mi = 17;
    t.SigmaCi = 1000;
    t.D = 0.7;
    t.JRC = 16.9;
    t.JCS = 960;
    t.AngoloResiduo = 29;
    return t;
}

// ---------------------------------------------------------------------------
// Arrays.

RecordTerreno* AllocaTerreni(int n) {
    if (n <= 0) return nullptr;
    return static_cast<RecordTerreno*>(std::calloc(static_cast<size_t>(n), sizeof(RecordTerreno)));
}

void LiberaTerreni() { LiberaPuntatore(Terreni); }

int AllocaAccelerogrammi(int n) {
    LiberaAccelerogrammi();
    if (n <= 0) return 1;
    Accelerogrammi = static_cast<Accelerogramma*>(std::calloc(static_cast<size_t>(n), sizeof(Accelerogramma)));
    return Accelerogrammi ? 1 : 0;
}

void LiberaAccelerogrammi() {
    if (!Accelerogrammi) return;
    // The count may have been changed without the array; clear every record
    // the count names (they were all allocated with it).
    for (int i = 0; i < ContatoriLavoro.NumeroAccelerogrammi; ++i) AzzeraAccelerogramma(Accelerogrammi[i]);
    LiberaPuntatore(Accelerogrammi);
}

namespace {

// Large zero-filled blocks are touched once, record by record: on Linux
// they are asked to be backed by huge pages, which takes a page fault per
// 2 MB instead of one per 4 kB (the first touch is most of the cost of
// making the records of a large search).
void ConsigliaPagineGrandi(void* p, size_t n) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t pagina = uintptr_t{2} << 20;
    const uintptr_t a = (reinterpret_cast<uintptr_t>(p) + pagina - 1) & ~(pagina - 1);
    const uintptr_t b = (reinterpret_cast<uintptr_t>(p) + n) & ~(pagina - 1);
    if (b > a) madvise(reinterpret_cast<void*>(a), b - a, MADV_HUGEPAGE);
#else
    (void)p;
    (void)n;
#endif
}

}  // namespace

namespace {

// Released blocks of records kept for the next blocks of about their size.
// A large analysis builds two blocks (the generated records, then the
// sorted ones) and releases two; memory touched before costs no page
// faults, which are most of the cost of a fresh block. At most two blocks
// of 1 to 256 MB are kept, the older given back first; under the address
// sanitizer none is, so that it sees every release.
class RiservaBlocchi {
public:
    ~RiservaBlocchi() { Svuota(); }
    // A kept block of at least `byte` bytes and not more than twice as many
    // (the smallest such), or null.
    void* Prendi(size_t byte) {
        std::lock_guard<std::mutex> lock(mutex_);
        int scelto = -1;
        for (int k = 0; k < 2; ++k)
            if (blocchi_[k].p && blocchi_[k].byte >= byte && blocchi_[k].byte / 2 <= byte &&
                (scelto < 0 || blocchi_[k].byte < blocchi_[scelto].byte))
                scelto = k;
        if (scelto < 0) return nullptr;
        void* p = blocchi_[scelto].p;
        blocchi_[scelto] = {};
        return p;
    }
    // Keeps a block of `byte` usable bytes, or releases it.
    void Riponi(void* p, size_t byte) {
#if defined(__SANITIZE_ADDRESS__)
        constexpr bool tieni = false;
#else
        constexpr bool tieni = true;
#endif
        if (!tieni || byte < Minimo || byte > Massimo) {
            std::free(p);
            return;
        }
        void* vecchio = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The newer in the second place; the older leaves when both are taken.
            if (blocchi_[1].p && blocchi_[0].p) vecchio = blocchi_[0].p;
            if (blocchi_[1].p) blocchi_[0] = blocchi_[1];
            blocchi_[1] = {p, byte};
        }
        std::free(vecchio);
    }
    void Svuota() {
        std::lock_guard<std::mutex> lock(mutex_);
        for (Blocco& b : blocchi_) {
            std::free(b.p);
            b = {};
        }
    }

private:
    static constexpr size_t Minimo = size_t{1} << 20, Massimo = size_t{256} << 20;
    struct Blocco {
        void* p = nullptr;
        size_t byte = 0;
    };
    std::mutex mutex_;
    Blocco blocchi_[2];
};

RiservaBlocchi& Riserva() {
    static RiservaBlocchi r;
    return r;
}

// A block for n records, not constructed: a kept one (its bytes as they
// were) or a new zero-filled one; null without memory. A record made with
// `new (p) CerchioCritico()` is zero-filled whatever the bytes were (the
// class has no constructor of its own, so the value-initialisation zeroes
// it first, padding included).
CerchioCritico* BloccoSuperfici(int n) {
    if (n <= 0) return nullptr;
    const size_t byte = static_cast<size_t>(n) * sizeof(CerchioCritico);
    if (void* p = Riserva().Prendi(byte)) return static_cast<CerchioCritico*>(p);
    void* blocco = std::calloc(static_cast<size_t>(n), sizeof(CerchioCritico));
    if (!blocco) return nullptr;
    ConsigliaPagineGrandi(blocco, byte);
    return static_cast<CerchioCritico*>(blocco);
}

}  // namespace

CerchioCritico* AllocaSuperficiRisultato(int n) {
    CerchioCritico* s = BloccoSuperfici(n);
    if (!s) return nullptr;
    // The first touch of a large block is its cost: each thread constructs
    // a share of the records.
    EseguiInParallelo(n, RECORD_PER_THREAD, [s](int, int64_t da, int64_t a) {
        for (int64_t i = da; i < a; ++i) new (s + i) CerchioCritico();
    });
    return s;
}

void LiberaBloccoSuperfici(CerchioCritico* superfici, int n) {
    if (!superfici) return;
    EseguiInParallelo(n, RECORD_PER_THREAD, [superfici](int, int64_t da, int64_t a) {
        for (int64_t i = da; i < a; ++i) superfici[i].~CerchioCritico();
    });
    Riserva().Riponi(superfici, static_cast<size_t>(std::max(n, 0)) * sizeof(CerchioCritico));
}

void LiberaBlocchiRiserva() { Riserva().Svuota(); }

CerchioCritico* SpostaBloccoSuperfici(CerchioCritico* superfici, int vecchi, int spostati, int capacita,
                                      const int* ordine) {
    CerchioCritico* nuovo = BloccoSuperfici(capacita);
    if (!nuovo) return nullptr;
    EseguiInParallelo(capacita, RECORD_PER_THREAD, [=](int, int64_t da, int64_t a) {
        for (int64_t k = da; k < a; ++k) {
            if (k < spostati)
                new (nuovo + k) CerchioCritico(std::move(superfici[ordine ? ordine[k] : k]));
            else
                new (nuovo + k) CerchioCritico();
        }
    });
    LiberaBloccoSuperfici(superfici, vecchi);
    return nuovo;
}

void LiberaSuperficiAnalizzate(int n) {
    LiberaBloccoSuperfici(SuperficiAnalizzate, n);
    SuperficiAnalizzate = nullptr;
    LiberaBlocchiDeposito();
}

namespace {

// The blocks of all deposits; a deposit takes a new one under the lock and
// then bumps through it alone. The epoch counts releases, so that a
// deposit that outlives a release starts a fresh block.
constexpr size_t BloccoDeposito = size_t{8} << 20;
std::mutex MutexDeposito;
std::vector<void*> BlocchiDeposito;
std::atomic<uint64_t> EpocaDeposito{1};

void* NuovoBloccoDeposito(size_t n) {
    void* b = std::calloc(1, n);
    if (!b) return nullptr;
    ConsigliaPagineGrandi(b, n);
    std::lock_guard<std::mutex> lock(MutexDeposito);
    try {
        BlocchiDeposito.push_back(b);
    } catch (...) {
        std::free(b);
        return nullptr;
    }
    return b;
}

}  // namespace

void* DepositoRisultati::Prendi(size_t n) {
    constexpr size_t allineamento = alignof(std::max_align_t);
    n = (n + allineamento - 1) / allineamento * allineamento;
    if (n == 0) n = allineamento;
    const uint64_t epoca = EpocaDeposito.load(std::memory_order_acquire);
    if (epoca_ != epoca) {
        corrente_ = nullptr;
        libero_ = 0;
        epoca_ = epoca;
    }
    if (n > libero_) {
        // A request larger than a quarter block gets a block of its own, so
        // that the current one is not abandoned half used.
        if (n > BloccoDeposito / 4) return NuovoBloccoDeposito(n);
        char* b = static_cast<char*>(NuovoBloccoDeposito(BloccoDeposito));
        if (!b) return nullptr;
        corrente_ = b;
        libero_ = BloccoDeposito;
    }
    void* p = corrente_;
    corrente_ += n;
    libero_ -= n;
    return p;
}

void LiberaBlocchiDeposito() {
    std::lock_guard<std::mutex> lock(MutexDeposito);
    for (void* b : BlocchiDeposito) std::free(b);
    BlocchiDeposito.clear();
    BlocchiDeposito.shrink_to_fit();
    EpocaDeposito.fetch_add(1, std::memory_order_acq_rel);
}

int AllocaMagliaCentri(int ny, int nx) {
    LiberaMagliaCentri();
    if (ny <= 0 || nx <= 0) return 0;
    MagliaCentri = static_cast<CellaMaglia**>(std::calloc(static_cast<size_t>(ny), sizeof(CellaMaglia*)));
    if (!MagliaCentri) return 0;
    RigheMagliaCentri = ny;
    ColonneMagliaCentri = nx;
    for (int i = 0; i < ny; ++i) {
        MagliaCentri[i] = static_cast<CellaMaglia*>(std::malloc(static_cast<size_t>(nx) * sizeof(CellaMaglia)));
        if (!MagliaCentri[i]) {
            LiberaMagliaCentri();
            return 0;
        }
        for (int j = 0; j < nx; ++j) MagliaCentri[i][j] = CellaMaglia{};
    }
    return 1;
}

void LiberaMagliaCentri() {
    LiberaMatrice(MagliaCentri, RigheMagliaCentri);
    RigheMagliaCentri = 0;
    ColonneMagliaCentri = 0;
}

void LiberaSuperficiRisultato() {
    // The count of the header is the count of the array whenever the array
    // exists (every writer of the array keeps them together).
    LiberaSuperficiAnalizzate(IntestazioneRisultati.NumeroSuperfici);
    LiberaMagliaCentri();
}

void LiberaStrisce() {
    delete[] StrisceCorrenti;
    StrisceCorrenti = nullptr;
    NumeroStrisceCorrenti = 0;
}

void LiberaResistenzeInterventi() {
    for (int i = 0; i < Pendio.NumeroInterventi; ++i) {
        cIntervento* in = Pendio.Interventi ? Pendio.Interventi[i] : nullptr;
        if (!in) continue;
        switch (in->Tipo) {
            case TIPO_PARATIA: {
                cParatia* p = static_cast<cParatia*>(in);
                p->SvuotaDiagrammi();
                p->NumeroDiagrammi = 0;
                break;
            }
            case TIPO_MURO: {
                cMuro* m = static_cast<cMuro*>(in);
                m->SvuotaDiagrammi();
                m->NumeroDiagrammi = 0;
                break;
            }
            case TIPO_TIRANTE: static_cast<cTirante*>(in)->Diagramma.Svuota(); break;
            default: break;
        }
    }
}

// ---------------------------------------------------------------------------
// State operations.

double ScalaPerEstensione(const RecordEstensione& e) {
    if (e.Larghezza < 200 && e.Altezza < 200) return 100;
    if (e.Larghezza < 400 && e.Altezza < 400) return 50;
    return 10;
}

void RicreaPendio() {
    Pendio.Azzera();
    AssegnaPendio(Pendio, cPendio(Estensione.Origine, Estensione.Estremo));
    SelezioneInputGrafico = -1;
}

void ImpostaRiquadriLegenda() {
    const double s = ScalaDisegno;
    const RecordEstensione& e = Estensione;
    TRect& r3 = OpzioniGriglia.RiquadroMappa;
    r3.Left = static_cast<int32_t>((e.Estremo.x - 20) * s);
    r3.Top = static_cast<int32_t>((e.Origine.y + 2) * s);
    r3.Right = static_cast<int32_t>((e.Estremo.x - 5) * s);
    r3.Bottom = static_cast<int32_t>((e.Origine.y + 4) * s);
    TRect& r1 = OpzioniGriglia.RiquadroLegenda;
    r1.Left = ArrotondaInt(e.Origine.x * s);
    r1.Top = ArrotondaInt(e.Estremo.y * s - 10);
    r1.Right = ArrotondaInt(e.Origine.x * s + 10);
    r1.Bottom = ArrotondaInt(e.Estremo.y * s);
    TRect& r4 = OpzioniGriglia.RiquadroFS;
    r4.Left = static_cast<int32_t>(e.Larghezza * 0.1 * s);
    r4.Bottom = static_cast<int32_t>(e.Altezza * 0.8 * s);
    OpzioniGriglia.MostraDidascalie = 1;
    OpzioniGriglia.RiservatoA = 0;
    OpzioniGriglia.ColoreFillDiagrammi = 12900351;
    OpzioniGriglia.SfondoDiagrammi = 16777215;
    OpzioniGriglia.FillaturaDiagrammi = 2;
}

void ImpostaScalaDisegno(int verifica) {
    LavoroModificato = 0;
    StrisciaCorrente = -1;
    InterventoCorrente = -1;
    ScalaDisegno = ScalaPerEstensione(Estensione);
    if (verifica == 1 && !FileStato.CartellaProgetto.empty()) FileStato.VerificaCartelle(1);
}

void InizializzaStatoProgetto() {
    Estensione = RecordEstensione{};
    InizializzaOpzioniAnalisi(OpzioniAnalisi);
    InizializzaOpzioniCalcolo(OpzioniCalcolo);
    InizializzaCondizioniEsclusione(CondizioniEsclusione);
    InizializzaOpzioniGeneraSuperfici(OpzioniGeneraSuperfici);
    InizializzaOpzioniGriglia(OpzioniGriglia);
    InizializzaOpzioniDisegno(OpzioniDisegno);
    AzzeraFontDisegno(FontDisegno);
    InizializzaIntestazioneRisultati(IntestazioneRisultati);
    for (RecordRiepilogoMetodo& r : RiepilogoMetodo) InizializzaRiepilogoMetodo(r);
    static const char* const nomi[NUMERO_METODI] = {"FELLENIUS", "BISHOP",  "JANBU", "JANBU COMPLETO",
                                                    "BELL",      "MORGENSTERN", "SPENCER", "SARMA",
                                                    "MAKSIMOVIC", "GLE"};
    for (int i = 0; i < NUMERO_METODI; ++i) NomiMetodi[i] = nomi[i];
    PuntoInputGrafico1 = PuntoR(0, 0);
    PuntoInputGrafico2 = PuntoR(0, 0);
    VistaRisultati = RecordVistaRisultati{};
    InizializzaCoefficientiSismici(CoefficientiSismici);
}

void LiberaStatoProgetto() {
    for (const char*& n : NomiMetodi) n = nullptr;
    ProfiloLavoro.Svuota();
    DidascalieAnteprima.Svuota();
    Didascalie.Svuota();
    SuperficiRottura.Azzera();
    Pendio.Azzera();
    Relazione.SuperficiStampa.Svuota();
    Relazione.SuperficiDettaglio.Svuota();
}

void NuovoLavoro() {
    ImpostaLayerDxf();
    CaricaMessaggiErrore();
    UnitaPredefinite(ImpostazioniUnita);
    InizializzaDatiGenerali(DatiGenerali);

    // The seismic defaults depend on the design code of the new project.
    ContatoriLavoro.Normativa = 2;
    InizializzaCoefficientiParziali(CoefficientiParzialiStatici);
    InizializzaCoefficientiParzialiSisma(CoefficientiParzialiSismici);

    InizializzaOpzioniCalcolo(OpzioniCalcolo);
    InizializzaCondizioniEsclusione(CondizioniEsclusione);
    Estensione.Origine = PuntoR(0, 0);
    Estensione.Estremo = PuntoR(100, 50);
    Estensione.Larghezza = 100;
    Estensione.Altezza = 50;
    AssegnaPendio(Pendio, cPendio(Estensione.Origine, Estensione.Estremo));

    InizializzaOpzioniDisegno(OpzioniDisegno);
    AzzeraFontDisegno(FontDisegno);
    ContatoriLavoro = RecordContatoriLavoro{};
    IntestazioneRisultati.MagliaPresente = 0;

    // A soils array left by a caller that did not run LiberaDati first is
    // released rather than lost (the model no longer points into it).
    LiberaTerreni();
    const int n = ContatoriLavoro.NumeroTerreni;
    Terreni = AllocaTerreni(n);
    if (Terreni) {
        const RecordTerreno base = TerrenoPredefinito();
        for (int i = 0; i < n; ++i) {
            RecordTerreno& t = Terreni[i];
            std::memcpy(static_cast<void*>(&t), &base, sizeof t);
            std::snprintf(t.Nome, sizeof t.Nome, "Terreno %2d", i + 1);
            if (i == 0) {
                t.Colore = 64000;
            } else if (i == 1) {
                t.Colore = 65535;
            } else if (i == 2) {
                t.Colore = 33535;
            } else {
                const int rosso = (i * 50 + 50) % 256;
                const int verdeBase = (i % n) * 70;
                const int verde = (verdeBase > 50 ? verdeBase : 50) % 256;
                const int bluBase = (i / 2) * 12;
                const int blu = (bluBase > 40 ? bluBase : 40) % 256;
                t.Colore = static_cast<TColor>(rosso + 256 * verde + 65536 * blu);
            }
            t.TipoMateriale = MATERIALE_TERRENO;
        }
    }

    AnalisiSismica = 0;
    LavoroModificato = 0;
    ContatoriLavoro.RisultatiPresenti = 0;
    RisultatiVisualizzati = 0;
    SelezioneGrafica = 0;
    StrisciaCorrente = -1;
    InterventoCorrente = -1;

    OrigineDisegno = Estensione.Origine;
    ScalaDisegno = 100;
    SelezioneInputGrafico = -1;
    NumeroStrisceCorrenti = 0;

    InizializzaOpzioniAnalisi(OpzioniAnalisi);
    InizializzaOpzioniGriglia(OpzioniGriglia);
    ImpostaRiquadriLegenda();
    Impaginatore.Scala = 500;
}

void LiberaDati() {
    Didascalie.Svuota();
    Impaginatore.Azzera();
    LiberaTerreni();
    RicreaPendio();
    SuperficiRottura.Azzera();
    if (AggancioLiberaEventi) AggancioLiberaEventi();
    ProfiloLavoro.Svuota();
    LiberaAccelerogrammi();
    LiberaLayerDxf();
    LiberaBlocchiRiserva();
}

void AzzeraRisultati() {
    if (!ContatoriLavoro.RisultatiPresenti) return;
    ProfiloLavoro.Svuota();
    LiberaStrisce();
    LiberaSuperficiRisultato();
    for (int i = 0; i < NUMERO_METODI; ++i) MetodiAnalizzati[i] = 0;
    AzzeraMetodiRelazione();
    FiltroSuperficiAnalizzate.SuperficiFiltrate = 0;
    FiltroSuperficiAnalizzate.FiltroAttivo = 0;
    ChiudiFinestraErrori();
    PulisciErrori();
    ErroriAnalisi = 0;
    RisultatiVisualizzati = 0;
    ContatoriLavoro.RisultatiPresenti = 0;
    std::memset(static_cast<void*>(&IntestazioneRisultati), 0, sizeof IntestazioneRisultati);
    LiberaBlocchiRiserva();
}

void AnnullaRisultati() {
    AzzeraRisultati();
    SuperficieCorrente = 0;
}
