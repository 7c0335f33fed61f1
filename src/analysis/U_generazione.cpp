#include "U_generazione.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "Analisi.h"
#include "Dati.h"
#include "Pl_avanzamento.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
#include "U_pendio.h"
#include "U_polilinea.h"
#include "U_segmento.h"
#include "U_superficirottura.h"
#include "Ze_lingua.h"
#include "Ze_parallelo.h"
#include "Ze_utility.h"

void ListaCerchi::Svuota() {
    tabella.Svuota();
    Azzera();
}

CerchioCritico* ListaCerchi::Ridimensiona(int n) {
    Svuota();
    if (n <= 0 || !tabella.Ridimensiona(n)) return nullptr;
    items = &tabella[0];
    count = n;
    return items;
}

CerchioCritico* ListaCerchi::Elemento(int i) { return count > 0 && items ? items + i : nullptr; }

std::vector<int> ListaCerchi::CerchiPiuVicini(PuntoR p) const {
    std::vector<int> scelti;
    if (count <= 0 || !items) return scelti;
    int k = -1;
    double minima = 100000.0;
    for (int i = 0; i < count; ++i) {
        const double d = (items[i].centro - p).Modulo();
        if (d < minima) {
            minima = d;
            k = i;
        }
    }
    if (k < 0) return scelti;
    scelti.push_back(k);
    const int riga = items[k].rigaGriglia, colonna = items[k].colonnaGriglia;
    // The generators number the grid cells from 0 and give -1 to a circle
    // that does not come from the grid.
    if (riga < 0 || colonna < 0) return scelti;
    for (int i = 0; i < count; ++i)
        if (i != k && items[i].rigaGriglia == riga && items[i].colonnaGriglia == colonna) scelti.push_back(i);
    return scelti;
}

namespace {

constexpr double PI_GRECO = 3.14159265358979323846;

int Millimetri(double x) { return ArrotondaInt(x, 1000.0); }
int NonNegativo(int n) { return n > 0 ? n : 0; }
// The product and the sum of two counts (not negative), the largest int64
// past its range.
int64_t Per(int64_t a, int64_t b) {
    int64_t r = 0;
    return __builtin_mul_overflow(a, b, &r) ? INT64_MAX : r;
}
int64_t Piu(int64_t a, int64_t b) {
    int64_t r = 0;
    return __builtin_add_overflow(a, b, &r) ? INT64_MAX : r;
}
int NumeroRaggi() { return OpzioniAnalisi.RaggioVariabile ? NonNegativo(OpzioniAnalisi.NumeroIncrementi) : 1; }
int RigheMaglia() { return NonNegativo(OpzioniAnalisi.PuntiMagliaY); }
int ColonneMaglia() { return NonNegativo(OpzioniAnalisi.PuntiMagliaX); }
double Raggio(int k) { return OpzioniAnalisi.Raggio + k * OpzioniAnalisi.IncrementoRaggio; }
PuntoR CentroMaglia(int riga, int colonna) {
    return {OpzioniAnalisi.OrigineMaglia.x + colonna * OpzioniAnalisi.PassoMagliaX,
            OpzioniAnalisi.OrigineMaglia.y + riga * OpzioniAnalisi.PassoMagliaY};
}

// Writes the state of a grid cell when the grid of the run exists.
void ScriviCella(int riga, int colonna, int stato) {
    if (!IntestazioneRisultati.MagliaPresente || !MagliaCentri) return;
    if (riga < 0 || colonna < 0 || riga >= RigheMagliaCentri || colonna >= ColonneMagliaCentri) return;
    MagliaCentri[riga][colonna].Stato = stato;
}

int Limitato(int64_t n) { return static_cast<int>(std::min<int64_t>(n, INT_MAX)); }

// Before each candidate: the bar follows the candidates tried (most may
// fail), every thousand or so.
void Avanzamento(AnalisiPendio& analisi) {
    BarraAvanzamento* barra = BarraAvanzamentoCorrente();
    if (!barra) return;
    const int64_t k = ++analisi.CandidatiProvati;
    if ((k & 1023) == 0) barra->Posizione(Limitato(k));
}

// The poll after each candidate: 1 go on, 0 stop (the count is then 0).
int Prosegui(AnalisiPendio& analisi) {
    if (ProseguiLavoro()) return 1;
    analisi.SuperficiGenerate = 0;
    return 0;
}

int FineGeneratore(AnalisiPendio& analisi) {
    IntestazioneRisultati.NumeroGeometrie = static_cast<int32_t>(std::min<int64_t>(analisi.SuperficiGenerate, INT_MAX));
    return 1;
}

// The record of a surface found, number i of the run.
void ScriviSuperficie(CerchioCritico& c, int64_t i, int tipo, PuntoR centro, double raggio, PuntoR valle,
                      PuntoR monte, int modo, int riga, int colonna, const cPolilinea* polilinea = nullptr) {
    c.tipo = tipo;
    c.centro = centro;
    c.raggio = raggio;
    if (polilinea) c.polilinea = *polilinea;
    c.estremoIniziale = valle;
    c.estremoFinale = monte;
    c.modoGenerazione = modo;
    c.rigaGriglia = riga;
    c.colonnaGriglia = colonna;
    c.gruppo = -1;
    c.indice = static_cast<int32_t>(i);
}

// The next record of the table for surface i, or 0 past the count limit
// (more than the run can take: no need to look at the rest). Throws
// std::bad_alloc without memory.
CerchioCritico* NuovaSuperficie(AnalisiPendio& analisi, TabellaRisultati& superfici) {
    const int64_t i = analisi.SuperficiGenerate;
    if (analisi.LimiteConteggio > 0 && i >= analisi.LimiteConteggio) {
        analisi.Esito = GENERAZIONE_TROPPE;
        return nullptr;
    }
    if (i >= INT_MAX || !superfici.Ridimensiona(static_cast<int>(i) + 1)) throw std::bad_alloc();
    analisi.SuperficiGenerate = i + 1;
    return &superfici[i];
}

// One surface found: appended to the table, then the poll.
int Aggiungi(AnalisiPendio& analisi, TabellaRisultati& superfici, int tipo, PuntoR centro, double raggio,
             PuntoR valle, PuntoR monte, int modo, int riga, int colonna, const cPolilinea* polilinea = nullptr) {
    const int64_t i = analisi.SuperficiGenerate;
    CerchioCritico* c = NuovaSuperficie(analisi, superfici);
    if (!c) return 0;
    ScriviSuperficie(*c, i, tipo, centro, raggio, valle, monte, modo, riga, colonna, polilinea);
    return Prosegui(analisi);
}

// A circle to try, on a cell of the grid (-1 -1 without one). sotto: the
// centre lies below the working profile (1), not (0), not yet known (-1).
struct Candidato {
    PuntoR centro;
    double raggio;
    int riga, colonna;
    int sotto = -1;
};

// *incroci (when given) the crossings found, 0 to 2.
int IncrociCerchioProfilo(PuntoR centro, double raggio, PuntoR* valle, PuntoR* monte, int* incroci = nullptr);

// The sides of the working profile as the crossings with a circle read
// them, worked out once per generation (GeneraBlocco) instead of once per
// candidate: a side not steeper than a vertical as y = m x + q, with
// m^2 + 1 and its ends in millimetres.
struct LatoProfilo {
    PuntoR a, b;
    bool verticale;       // dx below a millimetre
    double m, q, qa;      // y = m x + q, qa = m^2 + 1
    int xi, xf;           // the ends' abscissae in millimetres
};

struct LatiProfilo {
    const PuntoR* vertici = nullptr;  // the profile they were made from
    int n = 0;
    std::vector<LatoProfilo> lati;
};

// The sides of the generation under way, or none (null).
const LatiProfilo* LatiGenerazione = nullptr;

// Side i of the profile.
LatoProfilo LatoDelProfilo(const cPolilinea& profilo, int i) {
    LatoProfilo t{};
    t.a = profilo.Vertice(i);
    t.b = profilo.Vertice(i + 1);
    const double dx = t.b.x - t.a.x;
    t.verticale = dx < 0.001;
    if (!t.verticale) {
        t.m = (t.b.y - t.a.y) / dx;
        t.q = t.a.y - t.m * t.a.x;
        t.qa = t.m * t.m + 1;
        t.xi = Millimetri(t.a.x);
        t.xf = Millimetri(t.b.x);
    }
    return t;
}

void PreparaLatiProfilo(LatiProfilo& l) {
    const cPolilinea& profilo = ProfiloLavoro;
    l.vertici = profilo.Vertici();
    l.n = profilo.NumeroVertici();
    l.lati.clear();
    for (int i = 0; i + 1 < l.n; ++i) l.lati.push_back(LatoDelProfilo(profilo, i));
}

// Sets the sides of a generation for its length.
struct GenerazioneConLati {
    LatiProfilo lati;
    GenerazioneConLati() {
        PreparaLatiProfilo(lati);
        LatiGenerazione = &lati;
    }
    ~GenerazioneConLati() { LatiGenerazione = nullptr; }
    GenerazioneConLati(const GenerazioneConLati&) = delete;
    GenerazioneConLati& operator=(const GenerazioneConLati&) = delete;
};

// Per cell of the grid (row by row): 1 where its centre lies below the
// working profile. Every radius of a cell shares the answer.
std::vector<int8_t> CentriSottoProfilo(int righe, int colonne) {
    std::vector<int8_t> sotto(static_cast<size_t>(righe) * static_cast<size_t>(colonne));
    EseguiInParallelo(static_cast<int64_t>(sotto.size()), 2048, [&](int, int64_t da, int64_t a) {
        for (int64_t c = da; c < a; ++c) {
            const PuntoR centro = CentroMaglia(static_cast<int>(c / colonne), static_cast<int>(c % colonne));
            sotto[static_cast<size_t>(c)] = ProfiloLavoro.PosizionePunto(centro) < 0 ? 1 : 0;
        }
    });
    return sotto;
}

// What the rules of the circle modes make of a candidate.
struct Prova {
    int cella = 0;       // the cell state it writes, 0 none
    int8_t causa = -1;   // why it was refused (CausaScarto), -1 not refused
    bool valida = false;
    PuntoR valle, monte;
};

int CodiceCerchio(PuntoR centro, double raggio, PuntoR valle, PuntoR monte);

// The cause of an exclusion code of CodiceCerchio for a circle with those
// ends. ESCLUSO_CORDA also stands for an arc above the profile and for
// ends in the wrong order: the limit on the chord is named only where it
// holds. The slope's limit on a chord that falls towards larger x is told
// as what it is: a mass that would slide the other way.
int8_t CausaCodice(int codice, PuntoR valle, PuntoR monte) {
    const RecordCondizioniEsclusione& e = CondizioniEsclusione;
    const double corda = valle.Distanza(monte);
    switch (codice) {
        case ESCLUSO_FONDO_ESTENSIONE:
        case ESCLUSO_FUORI_ESTENSIONE: return SCARTO_ESTENSIONE;
        case ESCLUSO_CORDA: return e.EscludiCorda && corda < e.LimiteCorda ? SCARTO_CORDA : SCARTO_SENZA_INTERSEZIONI;
        case ESCLUSO_FRECCIA_CORDA: return SCARTO_FRECCIA_CORDA;
        case ESCLUSO_Y_INFERIORE: return SCARTO_Y_INFERIORE;
        case ESCLUSO_FRECCIA: return SCARTO_FRECCIA;
        case ESCLUSO_X_VALLE_MINORE: return SCARTO_X_VALLE_MINORE;
        case ESCLUSO_X_MONTE_MAGGIORE: return SCARTO_X_MONTE_MAGGIORE;
        case ESCLUSO_PENDENZA: return monte.y < valle.y ? SCARTO_MASSA_VERSO_MONTE : SCARTO_PENDENZA;
        case ESCLUSO_X_VALLE_MAGGIORE: return SCARTO_X_VALLE_MAGGIORE;
        case ESCLUSO_X_MONTE_MINORE: return SCARTO_X_MONTE_MINORE;
        default: return SCARTO_SENZA_INTERSEZIONI;  // a chord too short to hold a mass
    }
}

// One refused candidate more of its cause.
void ContaScarto(AnalisiPendio& analisi, int causa) {
    if (causa >= 0 && causa < NUMERO_CAUSE_SCARTO) ++analisi.Scarti[causa];
}

// The common rules of every circle mode without their effects: two
// crossings with the profile (else, for a grid cell, state -10), then the
// exclusion conditions (a code other than the short chord's is the cell's
// state).
Prova ProvaSenzaEffetti(const Candidato& c) {
    Prova p;
    if (!(c.raggio > 0.0)) {
        p.cella = CELLA_SENZA_INTERSEZIONI;
        p.causa = SCARTO_SENZA_INTERSEZIONI;
        return p;
    }
    // IntersezioniCerchioProfilo, with a centre below the profile told
    // apart from a circle that misses it.
    const bool sotto = c.sotto < 0 ? ProfiloLavoro.NumeroVertici() >= 2 && ProfiloLavoro.PosizionePunto(c.centro) < 0
                                   : c.sotto != 0;
    int incroci = 0;
    if (sotto || !IncrociCerchioProfilo(c.centro, c.raggio, &p.valle, &p.monte, &incroci)) {
        p.cella = CELLA_SENZA_INTERSEZIONI;
        p.causa = sotto ? SCARTO_CENTRO_NEL_TERRENO : (incroci == 1 ? SCARTO_OLTRE_PROFILO : SCARTO_SENZA_INTERSEZIONI);
        // The crossings left of "Xvalle minore di" are not looked for: a
        // circle that reaches there may have lost them to the limit.
        if (!sotto && CondizioniEsclusione.EscludiXValleMinore &&
            c.centro.x - c.raggio < CondizioniEsclusione.LimiteXValleMinore)
            p.causa = SCARTO_X_VALLE_MINORE;
        return p;
    }
    const int codice = CodiceCerchio(c.centro, c.raggio, p.valle, p.monte);
    if (codice != 0 && codice != ESCLUSO_CORDA_MINIMA) p.cella = codice;
    p.valida = codice == 0 && !(p.valle.x > p.monte.x);
    if (!p.valida) p.causa = CausaCodice(codice, p.valle, p.monte);
    return p;
}

// The rules with their effects: the cell state, then the record. riga and
// colonna are -1 for the modes without a grid cell.
int ProvaCerchio(AnalisiPendio& analisi, TabellaRisultati& superfici, PuntoR centro, double raggio, int modo,
                 int riga, int colonna, int sotto = -1) {
    Avanzamento(analisi);
    const Prova p = ProvaSenzaEffetti({centro, raggio, riga, colonna, sotto});
    if (p.cella != 0) ScriviCella(riga, colonna, p.cella);
    if (!p.valida) {
        ContaScarto(analisi, p.causa);
        return Prosegui(analisi);
    }
    return Aggiungi(analisi, superfici, 0, centro, raggio, p.valle, p.monte, modo, riga, colonna);
}

// From this many candidates a generator tries them in rounds shared among
// the analysis threads (ProvaCandidati), on one thread too: a round's
// records are made in one pass, where one by one the table grows by a
// record at a time. Fewer are tried one by one.
constexpr int64_t CANDIDATI_IN_PARALLELO = 16384;

// The n candidates of a generator, with the outcome of trying them one by
// one through ProvaCerchio: the same records at the same places, the same
// cell states, the same count limit. The threads try a round of candidates
// at a time (the rules only read the model); then this thread writes the
// cell states in the candidates' order and lists the valid circles, and
// the table grows by the round's circles, each record made and written in
// one pass by the threads; last this thread moves the progress bar and
// polls the interruption (once a round instead of once a candidate). 1
// done, 0 on a stop or past the count limit (as Aggiungi).
template <class Genera>
int ProvaCandidati(AnalisiPendio& analisi, TabellaRisultati& superfici, int64_t n, int modo, Genera genera) {
    // Candidates per thread in a round: every round waits for its slowest
    // part and then appends its records on this thread alone, so a round
    // is made large enough that a grid of ordinary size takes only a few
    // of them.
    constexpr int64_t perParte = 8192;
    const int64_t giro = perParte * std::max(1, NumeroThreadAnalisi());
    // Filled by the threads, round after round: not written beforehand.
    VettoreGrezzo<Candidato> candidati(static_cast<size_t>(std::min(n, giro)));
    VettoreGrezzo<Prova> prove(candidati.size());
    // The round's valid candidates in their order: record primo + v is
    // candidate valide[v].
    std::vector<int32_t> valide;
    valide.reserve(candidati.size());
    // Each part lists, at the start of its own range, its valid candidates
    // (in validiIn) and its refused ones, which may write a cell state (in
    // scartiIn), so that this thread reads short lists rather than every
    // outcome.
    VettoreGrezzo<int32_t> validiIn(candidati.size()), scartiIn(candidati.size());
    for (int64_t inizio = 0; inizio < n; inizio += giro) {
        const int64_t m = std::min(giro, n - inizio);
        // Small parts, claimed as the threads come free: candidates differ
        // in cost (a centre above the profile is told at once).
        const int parti = NumeroThreadAnalisi() > 1 ? static_cast<int>(std::max<int64_t>(1, m / 256)) : 1;
        std::vector<std::array<int64_t, 3>> liste(static_cast<size_t>(parti));  // start, valid, refused
        EseguiInParti(m, parti, [&](int parte, int64_t da, int64_t a) {
            int64_t validi = da, scarti = da;
            for (int64_t k = da; k < a; ++k) {
                const Candidato& c = candidati[static_cast<size_t>(k)] = genera(inizio + k);
                const Prova& p = prove[static_cast<size_t>(k)] = ProvaSenzaEffetti(c);
                if (p.valida) validiIn[static_cast<size_t>(validi++)] = static_cast<int32_t>(k);
                if (p.causa >= 0) scartiIn[static_cast<size_t>(scarti++)] = static_cast<int32_t>(k);
            }
            liste[static_cast<size_t>(parte)] = {da, validi, scarti};
        });
        const int64_t primo = analisi.SuperficiGenerate;
        valide.clear();
        for (const std::array<int64_t, 3>& l : liste) {
            for (int64_t q = l[0]; q < l[2]; ++q) {
                const size_t k = static_cast<size_t>(scartiIn[static_cast<size_t>(q)]);
                if (prove[k].cella != 0) ScriviCella(candidati[k].riga, candidati[k].colonna, prove[k].cella);
                ContaScarto(analisi, prove[k].causa);
            }
            valide.insert(valide.end(), validiIn.begin() + l[0], validiIn.begin() + l[1]);
        }
        if (!valide.empty()) {
            const int64_t totale = primo + static_cast<int64_t>(valide.size());
            // The count limit as Aggiungi meets it: the first circle past it
            // ends the generation.
            if (analisi.LimiteConteggio > 0 && totale > analisi.LimiteConteggio) {
                analisi.Esito = GENERAZIONE_TROPPE;
                return 0;
            }
            if (totale > INT_MAX || !superfici.Ridimensiona(static_cast<int>(totale), [&](CerchioCritico& r, int64_t i) {
                    const size_t k = static_cast<size_t>(valide[static_cast<size_t>(i - primo)]);
                    const Prova& p = prove[k];
                    const Candidato& c = candidati[k];
                    ScriviSuperficie(r, i, 0, c.centro, c.raggio, p.valle, p.monte, modo, c.riga, c.colonna);
                }))
                throw std::bad_alloc();
            analisi.SuperficiGenerate = totale;
        }
        analisi.CandidatiProvati += m;
        if (BarraAvanzamento* barra = BarraAvanzamentoCorrente()) barra->Posizione(Limitato(analisi.CandidatiProvati));
        if (!Prosegui(analisi)) return 0;
    }
    return 1;
}

// The centre of the circle of radius r through A and B on the left of A -> B
// (above the chord when A is downstream); false when r is below half the
// chord or the points coincide.
bool CentroPerDuePunti(PuntoR a, PuntoR b, double r, PuntoR* centro) {
    const double corda = a.Distanza(b);
    if (!(corda > 1e-9)) return false;
    const double c = corda / 2;
    const double d = r * r - c * c;
    if (d < 0.0) return false;
    const double h = std::sqrt(d);
    const PuntoR u = (b - a) / corda;
    const PuntoR n(-u.y, u.x);
    *centro = a + u * c + n * h;
    return true;
}

// Step of a range of n parts from x1 to x2: 0 (one point) when the range
// or the number of parts is empty.
double PassoIntervallo(double x1, double x2, int n) { return n > 0 ? (x2 - x1) / n : 0.0; }

// The generators of the active kinds, a preview taking circles and spirals
// whatever the kinds say. Starts the count at 0.
int EseguiGeneratori(AnalisiPendio& analisi, TabellaRisultati& superfici, bool anteprima) {
    analisi.SuperficiGenerate = 0;
    if ((anteprima || SuperficiCircolariAttive(OpzioniAnalisi)) && !GeneraCerchi(analisi, superfici)) return 0;
    if ((anteprima || SuperficiSpiraliAttive(OpzioniAnalisi)) && !GeneraSpirali(analisi, superfici)) return 0;
    if (!anteprima && SuperficiGenericheAttive(OpzioniAnalisi) && !GeneraSuperficiGeneriche(analisi, superfici))
        return 0;
    return 1;
}

// How the geometric surfaces are replicated under the current settings.
struct Replica {
    int normativa = 0;
    int sismica = 0;    // AnalisiSismica
    int verticale = 0;  // SismaVerticale x AnalisiSismica
    int alto = 0, basso = 0;
    int direzioni = 0;  // vertical directions replicated (0 to 2)
    int doppia = 0;     // the damage limit state doubles the seismic records
    int casi = 0;
    int statica = 0;    // static copies appended
};

Replica ParametriReplica(const AnalisiPendio& analisi) {
    Replica r;
    r.normativa = ContatoriLavoro.Normativa;
    r.sismica = AnalisiSismica ? 1 : 0;
    r.verticale = analisi.SismaVerticale && r.sismica ? 1 : 0;
    r.alto = OpzioniCalcolo.SismaVersoAlto ? 1 : 0;
    r.basso = OpzioniCalcolo.SismaVersoBasso ? 1 : 0;
    r.direzioni = r.verticale ? r.alto + r.basso : 0;
    r.doppia = r.normativa == 2 && r.sismica &&
                       CoefficienteSismicoOrizzontale(CoefficientiSismici, STATO_LIMITE_SLD, 0) != 0.0
                   ? 1
                   : 0;
    r.casi = (OpzioniCalcolo.CasoPC ? 1 : 0) + (OpzioniCalcolo.CasoA2M2 ? 1 : 0);
    r.statica = r.sismica && OpzioniCalcolo.CalcoloStatico ? 1 : 0;
    return r;
}

// Records of the seismic (or only) part and of the static copies.
void ContaRepliche(const Replica& r, int64_t n, int64_t* principali, int64_t* statiche) {
    *principali = n;
    *statiche = n;
    if (r.normativa > 0) {
        *principali = std::max(1, r.direzioni) * (r.doppia + 1) * static_cast<int64_t>(r.casi) * n;
        *statiche = r.casi * n;
    }
    if (!r.statica) *statiche = 0;
}

// 1 when the run's loop adds a tension-crack variant after a surface: the
// correction is on and the method is neither Fellenius nor Bishop.
bool VariantiTensionCrack() {
    return OpzioniCalcolo.CorreggiTensionCrack && OpzioniAnalisi.MetodoCorrente != 0 && OpzioniAnalisi.MetodoCorrente != 1;
}

// The replication of n geometries under the current settings, record by
// record: record k (k from n on) is a copy of geometry k % n whose case
// block, vertical direction and group follow from k alone, so that every
// record is made on its own, in any order, once the geometries are there.
struct PianoReplica {
    Replica r;
    int64_t n = 0;
    int attivi[2] = {0, 0};     // the active cases in block order
    int64_t bloccoCasi = 0;     // records of the case blocks
    int64_t conteggio = 0;      // records of the seismic (or only) part
    int64_t per = 0;            // the vertical direction's segments
    // caso, versoSismaVerticale and gruppo of record k (below conteggio).
    void Attributi(CerchioCritico& c, int64_t k) const {
        c.caso = attivi[(k % bloccoCasi) / n];
        if (per > 0) c.versoSismaVerticale = r.alto && (k / per) % r.direzioni == 0 ? 1 : -1;
        c.gruppo = static_cast<int32_t>(k % n);
    }
};

// The plan of MoltiplicaCasiAnalisi for n geometries; sets the run's
// SismaVerticale.
PianoReplica PianificaReplica(AnalisiPendio& analisi, int64_t n) {
    PianoReplica p;
    p.r = ParametriReplica(analisi);
    p.n = n;
    analisi.SismaVerticale = p.r.verticale;
    int blocchi = 0;
    if (OpzioniCalcolo.CasoPC) p.attivi[blocchi++] = 0;
    if (OpzioniCalcolo.CasoA2M2) p.attivi[blocchi++] = 1;
    // The case blocks, doubled for two vertical directions, doubled again
    // for the damage limit state.
    p.conteggio = blocchi * n;
    if (p.r.direzioni > 1) p.conteggio *= 2;
    if (p.r.doppia) p.conteggio *= 2;
    // The vertical direction runs in segments of `per` records: upward
    // first when both are on.
    p.per = p.r.direzioni > 0 ? p.conteggio / (p.r.direzioni * (p.r.doppia + 1)) : 0;
    p.bloccoCasi = blocchi * n;
    return p;
}

void Messaggio(const char* italiano, const char* inglese) { MostraMessaggio(Testo(italiano, inglese), ""); }

// The dialogs that change the settings a search depends on, by their titles.
struct Finestra {
    const char *it, *en;
};
constexpr Finestra FINESTRA_CERCHI{"Imposta superficie di rottura circolare", "Set of circular failure surface"};
constexpr Finestra FINESTRA_CONDIZIONI{"Condizioni sulle superfici", "Exclusion conditions"};
constexpr Finestra FINESTRA_ESTENSIONI{"Estensioni", "Extensions"};
constexpr Finestra FINESTRA_OPZIONI{"Opzioni analisi", "Analysis options"};
constexpr Finestra FINESTRA_CALCOLO{"Opzioni di calcolo", "Calculation options"};
constexpr Finestra FINESTRA_GENERICHE{"Elenco superfici di rottura", "Coordinate points"};
constexpr Finestra FINESTRA_INPUT_GRAFICO{"Input grafico", "Graphical input"};

// One reason, and where to change it: "<text> (dialog "<title>")."
std::string Motivo(const char* italiano, const char* inglese, const Finestra& f) {
    return Lingua == 1 ? std::string(inglese) + " (dialog \"" + f.en + "\")."
                       : std::string(italiano) + " (finestra \"" + f.it + "\").";
}

// The message of a generation that found no surface: what excludes them,
// by the settings of the search or by the causes the generators counted
// (each with its count, the most frequent first), and the dialog that
// changes it.
std::string MessaggioNessunaSuperficie(const AnalisiPendio& analisi, int64_t perGeometria) {
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    std::string testo = Testo("Non è possibile costruire superfici valide.", "No valid surface can be built.");
    const bool cerchi = SuperficiCircolariAttive(o) && (o.CerchiMagliaRaggio || o.CerchiPassantiP ||
                                                         o.CerchiPassantiP1P2 || o.CerchiValleMonte ||
                                                         o.CerchiTangentiRetta);
    const bool spirali = SuperficiSpiraliAttive(o);
    const bool generiche = SuperficiGenericheAttive(o);
    std::vector<std::string> motivi;
    if (perGeometria <= 0) {
        motivi.push_back(Motivo("Nessun caso di verifica è scelto", "No verification case is chosen", FINESTRA_CALCOLO));
    } else if (!SuperficiCircolariAttive(o) && !spirali && !generiche) {
        motivi.push_back(Motivo("Nessun tipo di superficie è scelto", "No kind of surface is chosen", FINESTRA_OPZIONI));
    } else {
        if (SuperficiCircolariAttive(o) && !cerchi)
            motivi.push_back(Motivo("Nessun modo di ricerca dei cerchi è scelto", "No search mode of the circles is chosen",
                                    FINESTRA_CERCHI));
        if (generiche && SuperficiRottura.NumeroPolilinee <= 0)
            motivi.push_back(Motivo("Nessuna superficie generica è definita", "No generic surface is defined",
                                    FINESTRA_GENERICHE));
        struct Voce {
            int causa;
            const char *it, *en;
            const Finestra* finestra;
        };
        static const Voce voci[NUMERO_CAUSE_SCARTO] = {
            {SCARTO_CENTRO_NEL_TERRENO, "il centro è dentro il terreno: la maglia dei centri va posta sopra il profilo",
             "the centre lies inside the ground: the grid of centres must lie above the profile", &FINESTRA_CERCHI},
            {SCARTO_SENZA_INTERSEZIONI, "il cerchio non taglia il profilo del terreno: il raggio è troppo corto o troppo lungo",
             "the circle does not cut the ground profile: the radius is too short or too long", &FINESTRA_CERCHI},
            {SCARTO_OLTRE_PROFILO,
             "il cerchio taglia il profilo del terreno una volta sola e ne oltrepassa un estremo: il raggio è troppo "
             "lungo o la maglia dei centri è troppo vicina a un estremo",
             "the circle cuts the ground profile only once and runs past one of its ends: the radius is too long or "
             "the grid of centres is too close to an end",
             &FINESTRA_CERCHI},
            {SCARTO_RETTA, "il centro è sotto la retta Q1 Q2 a cui i cerchi sono tangenti",
             "the centre lies below the line Q1 Q2 the circles are tangent to", &FINESTRA_CERCHI},
            {SCARTO_ESTENSIONE, "la superficie esce dall'estensione del disegno",
             "the surface leaves the extent of the drawing", &FINESTRA_ESTENSIONI},
            {SCARTO_CORDA, "esclusa da \"Corda minore di\"", "excluded by \"Chord lower than\"", &FINESTRA_CONDIZIONI},
            {SCARTO_FRECCIA, "esclusa da \"Freccia minore di\"", "excluded by \"Height lower than\"",
             &FINESTRA_CONDIZIONI},
            {SCARTO_FRECCIA_CORDA, "esclusa da \"Freccia/corda maggiore di\"",
             "excluded by \"Height / Chord higher than\"", &FINESTRA_CONDIZIONI},
            {SCARTO_X_VALLE_MINORE, "esclusa da \"Xvalle minore di\"", "excluded by \"Xdownstream lower than\"",
             &FINESTRA_CONDIZIONI},
            {SCARTO_X_MONTE_MAGGIORE, "esclusa da \"Xmonte maggiore di\"", "excluded by \"Xupstream higher than\"",
             &FINESTRA_CONDIZIONI},
            {SCARTO_Y_INFERIORE, "esclusa da \"Y inferiore minore di\"", "excluded by \"Inferior Y lower than\"",
             &FINESTRA_CONDIZIONI},
            {SCARTO_PENDENZA, "esclusa da \"Pendenza inferiore a (%)\"", "excluded by \"Slope lower than [%]\"",
             &FINESTRA_CONDIZIONI},
            {SCARTO_X_VALLE_MAGGIORE, "esclusa da \"Xvalle maggiore di\"", "excluded by \"Xdownstream higher than\"",
             &FINESTRA_CONDIZIONI},
            {SCARTO_X_MONTE_MINORE, "esclusa da \"Xmonte minore di\"", "excluded by \"Xupstream lower than\"",
             &FINESTRA_CONDIZIONI},
            {SCARTO_MASSA_VERSO_MONTE,
             "la corda scende verso le x crescenti e la massa scivolerebbe da quella parte (esclusa da \"Pendenza "
             "inferiore a (%)\"), mentre il programma analizza pendii con la valle a sinistra: girare la sezione con "
             "il comando \"Specchia\" del menu a comparsa, clic destro sul disegno al livello Strati",
             "the chord falls towards larger x and the mass would slide that way (excluded by \"Slope lower than "
             "[%]\"), while the program analyses slopes whose valley is on the left: turn the section with the "
             "\"Mirror\" command of the pop-up menu, right click on the drawing at the Layers level",
             &FINESTRA_INPUT_GRAFICO},
        };
        std::vector<const Voce*> ordine;
        for (const Voce& v : voci)
            if (analisi.Scarti[v.causa] > 0) ordine.push_back(&v);
        std::stable_sort(ordine.begin(), ordine.end(),
                         [&](const Voce* a, const Voce* b) { return analisi.Scarti[a->causa] > analisi.Scarti[b->causa]; });
        for (const Voce* v : ordine) {
            const std::string n = std::to_string(analisi.Scarti[v->causa]);
            motivi.push_back(Motivo(("Scartate " + n + ": " + v->it).c_str(), ("Refused " + n + ": " + v->en).c_str(),
                                    *v->finestra));
        }
        if (motivi.empty())
            motivi.push_back(Motivo("Le impostazioni di ricerca non danno nessuna superficie da provare",
                                    "The search settings give no surface to try", FINESTRA_CERCHI));
    }
    for (const std::string& m : motivi) testo += "\n" + m;
    return testo;
}

void MessaggioTroppe() {
    const std::string massimo = std::to_string(MASSIMO_SUPERFICI_ANALISI);
    MostraMessaggio(Lingua == 1 ? "The search settings give more than " + massimo +
                                      " surfaces to analyse.\nReduce the grid of centres, the number of radii or "
                                      "the design cases."
                                : "Le impostazioni di ricerca danno più di " + massimo +
                                      " superfici da analizzare.\nRidurre la maglia dei centri, il numero dei "
                                      "raggi o i casi di calcolo.",
                    "");
}

// Generates the geometric surfaces into `geometrie` (appended as they are
// found), judges the number of records they make and asks the user about a
// large analysis. 1 with the geometries in the table and the records they
// make in *totale (*capacita with room for the tension-crack variants);
// 0 (the table empty, Esito set) when there is none, on a stop, when
// there are too many or when the user declines.
int GeneraBlocco(AnalisiPendio& analisi, bool anteprima, TabellaRisultati& geometrie, int64_t* totale,
                 int64_t* capacita) {
    *totale = *capacita = 0;
    analisi.SuperficiGenerate = 0;
    analisi.Esito = GENERAZIONE_NON_ESEGUITA;
    std::fill(std::begin(analisi.Scarti), std::end(analisi.Scarti), int64_t{0});
    geometrie.Svuota();
    // The records grow linearly with the geometries: the generation can stop
    // as soon as they would pass the maximum.
    const int64_t perGeometria = anteprima ? 1 : SuperficiDaAnalizzare(analisi, 1);
    // The loop may add a tension-crack variant of every surface: room for
    // them is kept behind the records.
    const int64_t raddoppio = !anteprima && VariantiTensionCrack() ? 2 : 1;
    int completato = 0;
    bool memoria = true;
    if (perGeometria > 0) {
        const int64_t spirali = anteprima || SuperficiSpiraliAttive(OpzioniAnalisi)
                                    ? static_cast<int64_t>(RigheMaglia()) * ColonneMaglia()
                                    : 0;
        const int64_t cerchi = anteprima || SuperficiCircolariAttive(OpzioniAnalisi) ? ContaSuperficiDaGenerare() : 0;
        MostraAvanzamento(Limitato(Piu(cerchi, spirali)), 0);
        analisi.CandidatiProvati = 0;
        analisi.LimiteConteggio = MASSIMO_SUPERFICI_ANALISI / (perGeometria * raddoppio);
        // Room, reserved and not touched, for every record the candidates
        // can make: the records are never moved while the table grows to
        // the replicas. Without it the table simply grows.
        const int64_t generiche =
            !anteprima && SuperficiGenericheAttive(OpzioniAnalisi) ? SuperficiRottura.NumeroPolilinee : 0;
        geometrie.Riserva(std::min(Piu(Piu(cerchi, spirali), generiche), analisi.LimiteConteggio) * perGeometria *
                          raddoppio);
        try {
            const GenerazioneConLati lati;
            completato = EseguiGeneratori(analisi, geometrie, anteprima);
        } catch (const std::bad_alloc&) {
            memoria = false;
        }
        analisi.LimiteConteggio = 0;
    }
    if (perGeometria > 0 && !completato) {
        geometrie.Svuota();
        if (!memoria) {
            Messaggio("Memoria insufficiente per le superfici da analizzare.",
                      "Not enough memory for the surfaces to analyse.");
            analisi.Esito = GENERAZIONE_TROPPE;
        } else if (analisi.Esito == GENERAZIONE_TROPPE) {
            MessaggioTroppe();
        } else {
            analisi.Esito = GENERAZIONE_INTERROTTA;
        }
        analisi.SuperficiGenerate = 0;
        return 0;
    }
    const int64_t n = geometrie.Numero();
    const int64_t t = n * perGeometria;
    if (t <= 0) {
        geometrie.Svuota();
        if (!anteprima) MostraMessaggio(MessaggioNessunaSuperficie(analisi, perGeometria), "");
        analisi.Esito = GENERAZIONE_VUOTA;
        return 0;
    }
    if (!anteprima && analisi.Completa && !analisi.ConfermaNumeroSuperfici(t)) {
        geometrie.Svuota();
        analisi.Esito = GENERAZIONE_RIFIUTATA;
        return 0;
    }
    // The records of the surfaces found are made next: the bar counts them.
    MostraAvanzamento(Limitato(n), 0);
    if (BarraAvanzamento* barra = BarraAvanzamentoCorrente()) barra->Posizione(Limitato(n));
    *totale = t;
    *capacita = t * raddoppio;
    return 1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Counts.

int64_t ContaSuperficiDaGenerare() {
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    const int64_t r = NumeroRaggi();
    const int64_t centri = static_cast<int64_t>(RigheMaglia()) * ColonneMaglia();
    int64_t n = 0;
    if (o.CerchiMagliaRaggio) n = Piu(n, Per(r, centri));
    if (o.CerchiPassantiP) n = Piu(n, centri);
    if (o.CerchiPassantiP1P2) n = Piu(n, r);
    if (o.CerchiValleMonte)
        n = Piu(n, Per(r, Per(int64_t{NonNegativo(o.SuddivisioniValle)} + 1,
                              int64_t{NonNegativo(o.SuddivisioniMonte)} + 1)));
    if (o.CerchiTangentiRetta) n = Piu(n, centri);
    return n;
}

int RicercaAutomaticaAttiva() {
    return SuperficiGenericheAttive(OpzioniAnalisi) && OpzioniAnalisi.RicercaAutomatica ? 1 : 0;
}

int64_t SuperficiDaAnalizzare(const AnalisiPendio& analisi, int64_t n) {
    int64_t principali, statiche;
    ContaRepliche(ParametriReplica(analisi), n, &principali, &statiche);
    return principali + statiche;
}

// ---------------------------------------------------------------------------
// The generation step.

void IndividuaSuperfici(AnalisiPendio& analisi) {
    MostraAvanzamento(0, 0);
    LavoroLungo lavoro(Testo("Individuazione superfici di rottura", "Search of the failure surfaces"));
    if (RicercaAutomaticaAttiva()) return;
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    if ((SuperficiCircolariAttive(o) || SuperficiSpiraliAttive(o)) &&
        (o.CerchiMagliaRaggio || o.CerchiPassantiP || o.CerchiTangentiRetta))
        CreaMagliaCentri();
    GeneraSuperfici(analisi);
}

int GeneraSuperfici(AnalisiPendio& analisi) {
    LiberaSuperficiAnalizzate();
    analisi.CapacitaRisultati = 0;
    AnalisiSismica = AnalisiSismica && OpzioniCalcolo.CalcoloSismico ? 1 : 0;

    // The geometries are generated apart: the project's table stays empty
    // until the user has agreed to the count.
    TabellaRisultati geometrie;
    int64_t totale = 0, capacita = 0;
    if (!GeneraBlocco(analisi, false, geometrie, &totale, &capacita)) return 0;
    const int64_t n = geometrie.Numero();

    // The records of the run: the geometries' replicas, then the static
    // copies of the first case blocks. Under the older design code the
    // geometries are the seismic (or only) part.
    const bool normativa = ContatoriLavoro.Normativa > 0;
    PianoReplica piano;
    if (normativa) {
        piano = PianificaReplica(analisi, n);
    } else {
        piano.r = ParametriReplica(analisi);
        piano.n = piano.conteggio = n;
    }
    const Replica& r = piano.r;
    int64_t principali, statiche;
    ContaRepliche(r, n, &principali, &statiche);
    const int64_t conteggio = piano.conteggio;
    const int64_t fine = conteggio + statiche;
    // Record k as a whole but for its geometry's values: the attributes of
    // its replica, its seismic state and index; a static copy k (from
    // conteggio on) is the replica k - conteggio made static.
    auto completa = [&](CerchioCritico& c, int64_t k) {
        const bool statica = k >= conteggio;
        const int64_t j = statica ? k - conteggio : k;
        if (normativa) piano.Attributi(c, j);
        c.indice = static_cast<int32_t>(k);
        if (statica) {
            if (c.gruppo == -1) c.gruppo = static_cast<int32_t>(j);
            c.versoSismaVerticale = 0;
            c.sisma = 0;
        } else {
            c.sisma = r.doppia && j >= conteggio / 2 ? 2 * r.sismica : r.sismica;
        }
        // Under the older design code a record has no case, and its
        // vertical action follows its seismic state.
        if (!normativa) {
            c.caso = 0;
            c.versoSismaVerticale = c.sisma;
        }
    };

    TabellaRisultati& s = SuperficiAnalizzate;
    s.Scambia(geometrie);
    // The copies are made and completed in one pass while the geometries
    // are still as generated; then the geometries are completed.
    if (capacita > INT_MAX || fine != totale || !RiservaTabellaRisultati(capacita) ||
        !s.Ridimensiona(static_cast<int>(fine), [&](CerchioCritico& c, int64_t k) {
            c = s[k % n];
            completa(c, k);
        })) {
        LiberaSuperficiAnalizzate();
        Messaggio("Memoria insufficiente per le superfici da analizzare.", "Not enough memory for the surfaces to analyse.");
        analisi.Esito = GENERAZIONE_TROPPE;
        return 0;
    }
    EseguiInParallelo(n, RECORD_PER_THREAD, [&](int, int64_t da, int64_t a) {
        for (int64_t g = da; g < a; ++g) completa(s[g], g);
    });
    if (normativa) IntestazioneRisultati.NumeroGeometrie = static_cast<int32_t>(n);
    analisi.CapacitaRisultati = static_cast<int32_t>(capacita);
    analisi.Esito = GENERAZIONE_COMPLETATA;
    return 1;
}

CerchioCritico* GeneraSuperficiAnteprima(AnalisiPendio& analisi, ListaCerchi& lista) {
    lista.Svuota();
    const int32_t maglia = IntestazioneRisultati.MagliaPresente;
    const int32_t geometrie = IntestazioneRisultati.NumeroGeometrie;
    IntestazioneRisultati.MagliaPresente = 0;

    int64_t totale = 0, capacita = 0;
    const int fatto = GeneraBlocco(analisi, true, lista.tabella, &totale, &capacita);

    IntestazioneRisultati.MagliaPresente = maglia;
    IntestazioneRisultati.NumeroGeometrie = geometrie;
    if (!fatto || lista.tabella.Vuota()) return nullptr;
    lista.items = &lista.tabella[0];
    lista.count = lista.tabella.Numero();
    return lista.items;
}

int CreaMagliaCentri() {
    IntestazioneRisultati.MagliaPresente = 0;
    const int righe = RigheMaglia(), colonne = ColonneMaglia();
    if (!AllocaMagliaCentri(righe, colonne)) return 0;
    for (int i = 0; i < righe; ++i) {
        for (int j = 0; j < colonne; ++j) {
            CellaMaglia& cella = MagliaCentri[i][j];
            cella.Centro = CentroMaglia(i, j);
            cella.FSMinimo = 1e20;
            cella.Stato = 0;
            cella.Segni = 0;
        }
    }
    IntestazioneRisultati.MagliaPresente = 1;
    return 1;
}

// ---------------------------------------------------------------------------
// Generators.

int GeneraCerchi(AnalisiPendio& analisi, TabellaRisultati& superfici) {
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    if (o.CerchiMagliaRaggio && !CerchiSuMaglia(analisi, superfici)) return 0;
    if (o.CerchiPassantiP && !CerchiPerPunto(analisi, superfici)) return 0;
    if (o.CerchiPassantiP1P2 && !CerchiPerDuePunti(analisi, superfici)) return 0;
    if (o.CerchiTangentiRetta && !CerchiTangentiRetta(analisi, superfici)) return 0;
    if (o.CerchiValleMonte && !CerchiPerIntervalli(analisi, superfici)) return 0;
    return 1;
}

int CerchiSuMaglia(AnalisiPendio& analisi, TabellaRisultati& superfici) {
    const int raggi = NumeroRaggi(), righe = RigheMaglia(), colonne = ColonneMaglia();
    const int64_t celle = static_cast<int64_t>(righe) * colonne;
    if (celle <= 0 || raggi <= 0) return FineGeneratore(analisi);
    const std::vector<int8_t> sotto = CentriSottoProfilo(righe, colonne);
    if (celle * raggi >= CANDIDATI_IN_PARALLELO) {
        // Candidate c: radius c / cells, row and column of the cell c % cells.
        const int esito = ProvaCandidati(analisi, superfici, celle * raggi, MODO_MAGLIA_RAGGIO, [&](int64_t c) {
            const int i = static_cast<int>(c % celle / colonne), j = static_cast<int>(c % colonne);
            return Candidato{CentroMaglia(i, j), Raggio(static_cast<int>(c / celle)), i, j,
                             sotto[static_cast<size_t>(c % celle)]};
        });
        return esito ? FineGeneratore(analisi) : 0;
    }
    for (int k = 0; k < raggi; ++k)
        for (int i = 0; i < righe; ++i)
            for (int j = 0; j < colonne; ++j)
                if (!ProvaCerchio(analisi, superfici, CentroMaglia(i, j), Raggio(k), MODO_MAGLIA_RAGGIO, i, j,
                                  sotto[static_cast<size_t>(i) * static_cast<size_t>(colonne) + static_cast<size_t>(j)]))
                    return 0;
    return FineGeneratore(analisi);
}

int CerchiPerPunto(AnalisiPendio& analisi, TabellaRisultati& superfici) {
    const int righe = RigheMaglia(), colonne = ColonneMaglia();
    for (int i = 0; i < righe; ++i) {
        for (int j = 0; j < colonne; ++j) {
            const PuntoR c = CentroMaglia(i, j);
            if (!ProvaCerchio(analisi, superfici, c, c.Distanza(OpzioniAnalisi.PuntoP), MODO_MAGLIA_PUNTO, i, j))
                return 0;
        }
    }
    return FineGeneratore(analisi);
}

int CerchiPerDuePunti(AnalisiPendio& analisi, TabellaRisultati& superfici) {
    const int raggi = NumeroRaggi();
    for (int k = 0; k < raggi; ++k) {
        const double r = Raggio(k);
        PuntoR c;
        if (!CentroPerDuePunti(OpzioniAnalisi.PuntoP1, OpzioniAnalisi.PuntoP2, r, &c)) {
            // A radius below half of P1 P2: no circle through both.
            ContaScarto(analisi, SCARTO_SENZA_INTERSEZIONI);
            continue;
        }
        if (!ProvaCerchio(analisi, superfici, c, r, MODO_DUE_PUNTI, -1, -1)) return 0;
    }
    return FineGeneratore(analisi);
}

int CerchiTangentiRetta(AnalisiPendio& analisi, TabellaRisultati& superfici) {
    const PuntoR q1 = OpzioniAnalisi.PuntoQ1, q2 = OpzioniAnalisi.PuntoQ2;
    const double lunghezza = q1.Distanza(q2);
    // A line of no length has no side: no circle.
    if (!(lunghezza > 1e-9)) return FineGeneratore(analisi);
    const PuntoR u = (q2 - q1) / lunghezza;
    const int righe = RigheMaglia(), colonne = ColonneMaglia();
    for (int i = 0; i < righe; ++i) {
        for (int j = 0; j < colonne; ++j) {
            const PuntoR c = CentroMaglia(i, j);
            const PuntoR d = c - q1;
            const double r = u.x * d.y - u.y * d.x;
            if (r <= 0.0) {
                ContaScarto(analisi, SCARTO_RETTA);
                continue;
            }
            if (!ProvaCerchio(analisi, superfici, c, r, MODO_TANGENTE_RETTA, i, j)) return 0;
        }
    }
    return FineGeneratore(analisi);
}

int CerchiPerIntervalli(AnalisiPendio& analisi, TabellaRisultati& superfici) {
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    const double s1 = PassoIntervallo(o.XValle1, o.XValle2, o.SuddivisioniValle);
    const double s2 = PassoIntervallo(o.XMonte1, o.XMonte2, o.SuddivisioniMonte);
    const int n1 = s1 > 0 ? o.SuddivisioniValle : 0;
    const int n2 = s2 > 0 ? o.SuddivisioniMonte : 0;
    const int raggi = NumeroRaggi();
    for (int k = 0; k < raggi; ++k) {
        const double r = Raggio(k);
        for (int j = 0; j <= n1; ++j) {
            const double xa = o.XValle1 + j * s1;
            const PuntoR a(xa, Pendio.QuotaSuperficie(0, xa));
            for (int l = 0; l <= n2; ++l) {
                const double xb = o.XMonte1 + l * s2;
                const PuntoR b(xb, Pendio.QuotaSuperficie(0, xb));
                PuntoR c;
                if (!CentroPerDuePunti(a, b, r, &c)) {
                    // No circle here: still counted and polled, so that
                    // ranges where almost none is valid show progress and
                    // can be stopped.
                    ContaScarto(analisi, SCARTO_SENZA_INTERSEZIONI);
                    Avanzamento(analisi);
                    if (!Prosegui(analisi)) return 0;
                    continue;
                }
                if (!ProvaCerchio(analisi, superfici, c, r, MODO_DUE_PUNTI, -1, -1)) return 0;
            }
        }
    }
    return FineGeneratore(analisi);
}

int GeneraSpirali(AnalisiPendio& analisi, TabellaRisultati& superfici) { return SpiraliSuMaglia(analisi, superfici); }

int SpiraliSuMaglia(AnalisiPendio& analisi, TabellaRisultati& superfici) {
    const RecordCondizioniEsclusione& e = CondizioniEsclusione;
    const PuntoR p = OpzioniAnalisi.PuntoP;
    const int righe = RigheMaglia(), colonne = ColonneMaglia();
    for (int i = 0; i < righe; ++i) {
        for (int j = 0; j < colonne; ++j) {
            Avanzamento(analisi);
            const PuntoR polo = CentroMaglia(i, j);
            PuntoR valle, monte;
            int causa = -1;
            if (ProfiloLavoro.PosizionePunto(polo) < 0 || !(polo.y > p.y)) {
                causa = SCARTO_CENTRO_NEL_TERRENO;
            } else {
                double angolo = std::atan2(p.y - polo.y, p.x - polo.x);
                if (angolo < 0) angolo += 2 * PI_GRECO;
                const double a = std::exp(std::log(p.Distanza(polo)) / angolo);
                if (!CostruisciSpirale(polo, a, &valle, &monte) || !(valle.x < monte.x))
                    causa = SCARTO_SENZA_INTERSEZIONI;
                else if (e.EscludiCorda && valle.Distanza(monte) < e.LimiteCorda)
                    causa = SCARTO_CORDA;
                else if (e.EscludiXValleMinore && valle.x < e.LimiteXValleMinore)
                    causa = SCARTO_X_VALLE_MINORE;
                else if (e.EscludiXMonteMaggiore && monte.x > e.LimiteXMonteMaggiore)
                    causa = SCARTO_X_MONTE_MAGGIORE;
                else if (e.EscludiXMonteMinore && monte.x < e.LimiteXMonteMinore)
                    causa = SCARTO_X_MONTE_MINORE;
                if (causa < 0) {
                    if (!Aggiungi(analisi, superfici, 3, polo, a, valle, monte, MODO_MAGLIA_PUNTO, i, j)) return 0;
                    continue;
                }
            }
            ContaScarto(analisi, causa);
            if (!Prosegui(analisi)) return 0;
        }
    }
    return FineGeneratore(analisi);
}

int GeneraSuperficiGeneriche(AnalisiPendio& analisi, TabellaRisultati& superfici) {
    if (SuperficiRottura.Vuota()) return 1;
    for (int i = 0; i < SuperficiRottura.NumeroPolilinee; ++i) {
        const cPolilinea& l = SuperficiRottura.Superficie(i);
        // A polyline without two vertices has no ends: not a surface.
        if (l.NumeroVertici() < 2) continue;
        if (!Aggiungi(analisi, superfici, 1, PuntoR(), 0.0, l.Vertice(0), l.UltimoVertice(), MODO_GENERICA, -1, -1,
                      &l))
            return 0;
    }
    return FineGeneratore(analisi);
}

int64_t MoltiplicaCasiAnalisi(AnalisiPendio& analisi, CerchioCritico* superfici, int64_t n) {
    const PianoReplica piano = PianificaReplica(analisi, n);
    IntestazioneRisultati.NumeroGeometrie = static_cast<int32_t>(n);
    if (piano.conteggio <= 0) return 0;
    // The copies while the geometries are as generated, then the geometries.
    EseguiInParallelo(piano.conteggio - n, RECORD_PER_THREAD, [&](int, int64_t da, int64_t a) {
        for (int64_t k = n + da; k < n + a; ++k) {
            superfici[k] = superfici[k % n];
            piano.Attributi(superfici[k], k);
        }
    });
    EseguiInParallelo(n, RECORD_PER_THREAD, [&](int, int64_t da, int64_t a) {
        for (int64_t g = da; g < a; ++g) piano.Attributi(superfici[g], g);
    });
    return piano.conteggio;
}

// ---------------------------------------------------------------------------
// Geometry.

bool IntersezioneVerticaleCerchio(double cx, double cy, double raggio, double x, double* basso, double* alto) {
    if (!(x > cx - raggio && x < cx + raggio)) return false;
    // y^2 - 2 cy y + (cx^2 + cy^2 - r^2 - 2 cx x + x^2) = 0
    const double c = cx * cx + cy * cy - raggio * raggio - 2 * cx * x + x * x;
    double d = 4 * cy * cy - 4 * c;
    if (std::fabs(d) < 1e-6) d = 0.0;
    if (d < 0.0) return false;
    const double s = std::sqrt(d);
    *basso = (2 * cy - s) / 2;
    *alto = (2 * cy + s) / 2;
    return true;
}

int IntersezioniCerchioProfilo(PuntoR centro, double raggio, PuntoR* valle, PuntoR* monte) {
    if (ProfiloLavoro.NumeroVertici() < 2 || ProfiloLavoro.PosizionePunto(centro) < 0) return 0;
    return IncrociCerchioProfilo(centro, raggio, valle, monte);
}

namespace {

// The crossings of the circle with one side of the profile, after the k
// found already (up to two).
[[gnu::always_inline]] inline void IncrociLato(const LatoProfilo& t, PuntoR centro, double raggio, bool limitaValle,
                                               double xLimite, PuntoR* trovati, int& k) {
    const PuntoR a = t.a, b = t.b;
    if (t.verticale) {
        double basso, alto;
        if (!IntersezioneVerticaleCerchio(centro.x, centro.y, raggio, a.x, &basso, &alto)) return;
        const double ymin = std::min(a.y, b.y), ymax = std::max(a.y, b.y);
        for (const double y : {basso, alto}) {
            if (k >= 2) break;
            if (y < ymin || y > ymax) continue;
            if (limitaValle && a.x < xLimite) break;
            trovati[k++] = PuntoR(a.x, y);
        }
        return;
    }
    // A side clear of the circle's span by more than a millimetre has
    // no root that rounds into it.
    if (b.x < centro.x - raggio - 0.001 || a.x > centro.x + raggio + 0.001) return;
    const double m = t.m, q = t.q, qa = t.qa;
    const double qb = 2 * (m * q - centro.x - m * centro.y);
    const double qc = q * q + centro.x * centro.x + centro.y * centro.y - raggio * raggio - 2 * q * centro.y;
    const double d = qb * qb - 4 * qa * qc;
    if (!(d > 0.0)) return;
    const double r = std::sqrt(d);
    for (const double x : {(-qb - r) / (2 * qa), (-qb + r) / (2 * qa)}) {
        if (k >= 2) break;
        const int xm = Millimetri(x);
        if (xm < t.xi || xm >= t.xf) continue;
        if (limitaValle && x < xLimite) break;
        trovati[k++] = PuntoR(x, m * x + q);
    }
}

// IntersezioniCerchioProfilo for a centre known not to lie below the
// profile.
int IncrociCerchioProfilo(PuntoR centro, double raggio, PuntoR* valle, PuntoR* monte, int* incroci) {
    const cPolilinea& profilo = ProfiloLavoro;
    const int n = profilo.NumeroVertici();
    if (n < 2) return 0;
    const bool limitaValle = CondizioniEsclusione.EscludiXValleMinore != 0;
    const double xLimite = CondizioniEsclusione.LimiteXValleMinore;
    PuntoR trovati[2];
    int k = 0;
    auto lato = [&](const LatoProfilo& t) { IncrociLato(t, centro, raggio, limitaValle, xLimite, trovati, k); };
    // The sides of the generation under way when they are this profile's,
    // else each side as it comes.
    const LatiProfilo* l = LatiGenerazione;
    if (l && l->vertici == profilo.Vertici() && l->n == n) {
        for (size_t i = 0; i < l->lati.size() && k < 2; ++i) lato(l->lati[i]);
    } else {
        for (int i = 0; i + 1 < n && k < 2; ++i) lato(LatoDelProfilo(profilo, i));
    }
    if (incroci) *incroci = k;
    if (k < 2) return 0;
    *valle = trovati[0];
    *monte = trovati[1];
    return 1;
}

// The exclusion code of ControllaCerchio, without writing the cell.
int CodiceCerchio(PuntoR centro, double raggio, PuntoR valle, PuntoR monte) {
    const RecordCondizioniEsclusione& e = CondizioniEsclusione;
    const double corda = valle.Distanza(monte);
    if (corda < 0.1) return ESCLUSO_CORDA_MINIMA;
    const double freccia = raggio - valle.PuntoMedio(monte).Distanza(centro);
    int codice = 0;
    double basso, alto;
    const double xm = (valle.x + monte.x) / 2;
    if (IntersezioneVerticaleCerchio(centro.x, centro.y, raggio, xm, &basso, &alto) &&
        ProfiloLavoro.PosizionePunto(PuntoR(xm, basso)) >= 0)
        codice = ESCLUSO_CORDA;
    else if (valle.x >= monte.x)
        codice = ESCLUSO_CORDA;
    else if (centro.x >= Estensione.Origine.x && centro.x <= Estensione.Estremo.x &&
             centro.y - raggio < Estensione.Origine.y)
        codice = ESCLUSO_FONDO_ESTENSIONE;
    else if (valle.x < Estensione.Origine.x || monte.x > Estensione.Estremo.x)
        codice = ESCLUSO_FUORI_ESTENSIONE;
    else if (e.EscludiCorda && corda < e.LimiteCorda)
        codice = ESCLUSO_CORDA;
    else if (e.EscludiFrecciaCorda && freccia / corda > e.LimiteFrecciaCorda)
        codice = ESCLUSO_FRECCIA_CORDA;
    else if (e.EscludiYInferiore && centro.y - raggio < e.LimiteYInferiore)
        codice = ESCLUSO_Y_INFERIORE;
    else if (e.EscludiFreccia && freccia < e.LimiteFreccia)
        codice = ESCLUSO_FRECCIA;
    else if (e.EscludiXValleMinore && valle.x < e.LimiteXValleMinore)
        codice = ESCLUSO_X_VALLE_MINORE;
    else if (e.EscludiXMonteMaggiore && monte.x > e.LimiteXMonteMaggiore)
        codice = ESCLUSO_X_MONTE_MAGGIORE;
    else if (e.EscludiPendenza && e.LimitePendenza * 0.01 > (monte.y - valle.y) / (monte.x - valle.x))
        codice = ESCLUSO_PENDENZA;
    else if (e.EscludiXValleMaggiore && valle.x > e.LimiteXValleMaggiore)
        codice = ESCLUSO_X_VALLE_MAGGIORE;
    else if (e.EscludiXMonteMinore && monte.x < e.LimiteXMonteMinore)
        codice = ESCLUSO_X_MONTE_MINORE;
    return codice;
}

}  // namespace

int ControllaCerchio(PuntoR centro, double raggio, PuntoR valle, PuntoR monte, int riga, int colonna) {
    const int codice = CodiceCerchio(centro, raggio, valle, monte);
    if (codice != 0 && codice != ESCLUSO_CORDA_MINIMA) ScriviCella(riga, colonna, codice);
    return codice;
}

int CostruisciSpirale(PuntoR polo, double a, PuntoR* valle, PuntoR* monte) {
    // 97 points of the lower half turn, theta from pi to 2 pi.
    constexpr int passi = 96;
    auto punto = [&](int t) {
        const double theta = PI_GRECO + t * PI_GRECO / passi;
        const double r = std::pow(a, theta);
        return PuntoR(polo.x + r * std::cos(theta), polo.y + r * std::sin(theta));
    };
    PuntoR trovati[2];
    int k = 0;
    bool salta = false;
    PuntoR precedente = punto(0);
    for (int t = 1; t <= passi && k < 2; ++t) {
        const PuntoR corrente = punto(t);
        if (salta) {
            // The segment after a crossing would find the same point again.
            salta = false;
        } else if (ProfiloLavoro.IntersecaSegmento(SegmentoR(precedente, corrente), trovati[k])) {
            ++k;
            salta = true;
        }
        precedente = corrente;
    }
    if (k < 2) return 0;
    *valle = trovati[0];
    *monte = trovati[1];
    return 1;
}
