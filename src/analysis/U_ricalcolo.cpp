#include "U_ricalcolo.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <vector>
#include <string>
#include <utility>

#include "Analisi.h"
#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
#include "U_contirisultati.h"
#include "U_errori.h"
#include "U_filtro.h"
#include "U_generazione.h"
#include "U_intervento.h"
#include "U_ordinamento.h"
#include "U_pendio.h"
#include "U_superficianalizzate_interno.h"
#include "U_strisce.h"
#include "U_tabellerisultati.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Ze_parallelo.h"

using namespace superfici_analizzate;

namespace {

void CellaCalcolata(const CerchioCritico& rec, double fs) {
    if (CellaMaglia* c = CellaSuperficie(rec)) {
        c->Stato = 1;
        c->FSMinimo = std::min(c->FSMinimo, fs);
    }
}

// The water ordinate of the line at x; false outside its span.
bool QuotaLinea(const cPolilinea& l, double x, double* y) {
    const int n = l.NumeroVertici();
    for (int i = 0; i + 1 < n; ++i) {
        const PuntoR a = l.Vertice(i), b = l.Vertice(i + 1);
        if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        *y = b.x == a.x ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        return true;
    }
    if (n == 1 && l.Vertice(0).x == x) {
        *y = l.Vertice(0).y;
        return true;
    }
    return false;
}

// The rules that tell that a circle reaches the water line.
bool CerchioInFalda(const CerchioCritico& rec, const cPolilinea& l) {
    double y;
    if (QuotaLinea(l, rec.estremoIniziale.x, &y) && y >= rec.estremoIniziale.y) return true;
    if (QuotaLinea(l, rec.estremoFinale.x, &y) && y >= rec.estremoFinale.y) return true;
    const double xm = 0.5 * (rec.estremoIniziale.x + rec.estremoFinale.x);
    double yc;
    if (QuotaLinea(l, xm, &y) && QuotaCerchio(rec.centro, rec.raggio, xm, yc) && y >= yc) return true;
    const int n = l.NumeroVertici();
    for (int j = 0; j + 1 < n; ++j) {
        const PuntoR a = l.Vertice(j), b = l.Vertice(j + 1);
        if (a.Distanza(rec.centro) >= rec.raggio) continue;
        const double lunghezza = a.Distanza(b);
        // Distance of the centre from the line through a and b.
        const double d = lunghezza > 0.0 ? std::fabs((b.x - a.x) * (a.y - rec.centro.y) - (a.x - rec.centro.x) * (b.y - a.y)) / lunghezza
                                         : a.Distanza(rec.centro);
        if (d < rec.raggio) return true;
    }
    return n > 0 && l.Vertice(n - 1).Distanza(rec.centro) < rec.raggio;
}

}  // namespace

// ---------------------------------------------------------------------------
// Recalculation

namespace {

// A round of the recalculation: at most this many surfaces for each thread,
// taken for at most this long on the program's clock (a slow method makes
// fewer a round), from at most this many records looked through for the
// shown ones.
constexpr int SUPERFICI_GIRO_RICALCOLO = 256;
constexpr double SECONDI_GIRO_RICALCOLO = 0.02;
constexpr int RECORD_CERCATI_GIRO = 65536;

// The time the recalculations of each method took over the results held,
// and whether it is the method's whole time: false for a method that had
// factors before a recalculation could time it (read from a file).
struct TempoRicalcolo {
    double Secondi = 0.0;
    bool Intero = false;
};
std::array<TempoRicalcolo, NUMERO_METODI> TempiRicalcolo;
void AzzeraTempiRicalcolo(ContornoProgetto) { TempiRicalcolo = {}; }
const ParteContornoProgetto ParteTempiRicalcolo(AzzeraTempiRicalcolo);

}  // namespace

double TempoMetodo(int m, double tempoCorsa) {
    if (m < 0 || m >= NUMERO_METODI) return 0.0;
    if (MetodiEseguiti[m]) return tempoCorsa;
    const TempoRicalcolo& t = TempiRicalcolo[static_cast<size_t>(m)];
    return t.Intero ? t.Secondi : 0.0;
}

bool RicalcolaSuperfici(int m) {
    if (m < 0 || m >= NUMERO_METODI) return false;
    // The time of the work, not of the questions asked meanwhile. A method
    // without factors starts its time here.
    const double inizio = SecondiOrologio(), domande = SecondiInMessaggi();
    TempoRicalcolo& tempo = TempiRicalcolo[static_cast<size_t>(m)];
    if (!MetodiAnalizzati[m]) tempo = {0.0, true};
    int calcolateOra = 0;
    const int n = FiltroSuperficiAnalizzate.FiltroAttivo ? FiltroSuperficiAnalizzate.SuperficiFiltrate : NumeroSuperfici();
    const std::string nome = NomeMetodoTabella(m);
    LavoroLungo lavoro(Testo("Ricalcolo superfici (", "Recalculation of the surfaces (") + std::to_string(n) + ") [" + nome + "]",
                       n);
    AzzeraCelle();
    IntestazioneRisultati.FSMassimo = -1e20;
    IntestazioneRisultati.FSMinimo = 1e20;
    InizializzaRiepilogoMetodo(RiepilogoMetodo[m]);

    // The description of the slicing serves every surface; each part of the
    // pool slices into its own workspace and solves with its own buffers, so
    // that the surfaces of a round are computed side by side. A round ends
    // on the calling thread: errors, extremes and grid cells in surface
    // order (the results of a loop on one thread), the bar moved and a stop
    // looked for, so that a stop keeps the rounds done.
    PreparaStrisce();
    const DatiStrisce* dati = DatiStrisceCorrenti();
    const int parti = std::max(1, NumeroThreadAnalisi());
    std::vector<std::unique_ptr<SpazioStrisce>> spazi;
    std::vector<LavoroMetodi> lavori(static_cast<size_t>(parti));
    for (int k = 0; k < parti; ++k) spazi.push_back(std::make_unique<SpazioStrisce>());
    const double limite =
        CondizioniEsclusione.EscludiCoefficienteSicurezza ? CondizioniEsclusione.LimiteCoefficienteSicurezza : 0.0;
    const int giro = std::max(64, SUPERFICI_GIRO_RICALCOLO * parti);
    std::vector<EsitoMetodo> esiti(static_cast<size_t>(giro));
    std::vector<uint8_t> erroriArea(static_cast<size_t>(giro));
    std::vector<uint8_t> nuove(static_cast<size_t>(giro));  // computed in this run
    // Their statuses before, for the counts kept with the results.
    std::vector<std::array<int32_t, NUMERO_METODI>> stati(static_cast<size_t>(giro));
    // The surfaces of a round, in order: the shown ones under the filter,
    // looked for among a bounded number of records a round.
    std::vector<int> ordine;
    ordine.reserve(static_cast<size_t>(giro));
    int prossimo = 0, fatte = 0;
    Estremi e;
    while (fatte < n && prossimo < NumeroSuperfici()) {
        ordine.clear();
        for (const int fine = std::min(NumeroSuperfici(), prossimo + RECORD_CERCATI_GIRO);
             prossimo < fine && static_cast<int>(ordine.size()) < std::min(giro, n - fatte); ++prossimo)
            if (!FiltroSuperficiAnalizzate.FiltroAttivo || SuperficiAnalizzate[prossimo].nascostoFiltro == 0)
                ordine.push_back(prossimo);
        const int quanti = static_cast<int>(ordine.size());
        std::fill(esiti.begin(), esiti.end(), EsitoMetodo());
        std::fill(erroriArea.begin(), erroriArea.end(), uint8_t(0));
        std::fill(nuove.begin(), nuove.end(), uint8_t(0));
        // The threads take the surfaces of the round one at a time until
        // all are taken or the round's time is over (the calling thread
        // takes one at least): those taken are the first ones of the round,
        // so that a slow method makes short rounds.
        const double scadenza = SecondiOrologio() + SECONDI_GIRO_RICALCOLO;
        std::atomic<int> presa{0};
        auto calcola = [&](int parte, int64_t, int64_t) {
            SpazioStrisce& ws = *spazi[static_cast<size_t>(parte)];
            for (bool prima = parte == 0;; prima = false) {
                if (!prima && SecondiOrologio() >= scadenza) return;
                const int q = presa.fetch_add(1, std::memory_order_relaxed);
                if (q >= quanti) return;
                CerchioCritico& rec = SuperficiAnalizzate[ordine[static_cast<size_t>(q)]];
                if (rec.stato[m] != 0) continue;
                nuove[static_cast<size_t>(q)] = 1;
                std::copy_n(rec.stato, NUMERO_METODI, stati[static_cast<size_t>(q)].data());
                if (!rec.fs || rec.colonneFS < 1) {
                    rec.colonneFS = rec.numeroInterventi > 0 ? rec.numeroInterventi + 3 : 1;
                    rec.AllocaRisultati();
                }
                if (!dati || !CreaStrisce(rec, ws, *dati)) {
                    rec.stato[m] = STATO_NON_SEZIONABILE;
                    if (rec.fs) rec.fs[m][0] = FS_NON_SEZIONABILE;
                } else if (CondizioniEsclusione.EscludiVolume && rec.area < CondizioniEsclusione.LimiteVolume) {
                    rec.stato[m] = STATO_ESCLUSA_VOLUME;
                    if (rec.fs) rec.fs[m][0] = FS_ESCLUSA_VOLUME;
                } else {
                    CalcolaFSStrisce(rec, ws.Strisce, ws.NumeroStrisce, ws.Spinte, m, 0, limite,
                                     lavori[static_cast<size_t>(parte)], &esiti[static_cast<size_t>(q)]);
                }
                if (ws.ErroriArea) {
                    erroriArea[static_cast<size_t>(q)] = 1;
                    ws.ErroriArea = 0;
                }
            }
        };
        if (quanti > 0) EseguiInParti(std::min(parti, quanti), std::min(parti, quanti), calcola);
        const int calcolate = std::min(quanti, presa.load());
        // The records looked through after the last surface computed are
        // looked through again in the next round.
        if (calcolate < quanti) prossimo = ordine[static_cast<size_t>(calcolate)];
        for (int q = 0; q < calcolate; ++q) {
            const int r = ordine[static_cast<size_t>(q)];
            CerchioCritico& rec = SuperficiAnalizzate[r];
            const EsitoMetodo& es = esiti[static_cast<size_t>(q)];
            if (es.errore) {
                AggiungiErrore(es.errore, 2, m, r + 1, es.argomento >= 0 ? es.argomento + 1 : -1);
                ErroriAnalisi = 1;
            }
            if (erroriArea[static_cast<size_t>(q)]) ErroriAnalisi = 1;
            if (nuove[static_cast<size_t>(q)]) {
                StatoCambiato(rec, stati[static_cast<size_t>(q)].data());
                ++calcolateOra;
            }
            if (nuove[static_cast<size_t>(q)] && rec.stato[m] == STATO_ESCLUSA_VOLUME)
                if (CellaMaglia* c = CellaSuperficie(rec)) c->Stato = CELLA_ESCLUSA_VOLUME;
            // A surface without a factor leaves its cell as the other
            // radii of its centre made it (the cells were reset above):
            // setting it back to 0 would hide, by the order of the table, a
            // factor the cell keeps, which the grid rebuilt on reading shows.
            if (StatoCalcolato(rec.stato[m])) {
                e.Aggiungi(r, RapportoFSSuperficie(rec, m));
                CellaCalcolata(rec, FSSuperficie(rec, m));
            }
        }
        fatte += calcolate;
        AggiornaAvanzamento(fatte, 0, Lingua == 1);
        if (!lavoro.Prosegui()) break;
    }
    RilasciaStrisce();
    const bool completo = fatte >= n && !lavoro.Cambiati();
    if (lavoro.Cambiati()) {
        // What the events let run rearranged the table: the places taken
        // for the extremes no longer hold, which are taken again from the
        // surfaces as they stand.
        e = Estremi();
        for (int r = 0; r < NumeroSuperfici(); ++r) {
            const CerchioCritico& rec = SuperficiAnalizzate[r];
            if ((!FiltroSuperficiAnalizzate.FiltroAttivo || rec.nascostoFiltro == 0) && StatoCalcolato(rec.stato[m]))
                e.Aggiungi(r, RapportoFSSuperficie(rec, m));
        }
        AggiornaMagliaFS(m);
    }

    e.InFS(m);
    IntestazioneRisultati.FSMinimo = e.minimo;
    IntestazioneRisultati.FSMassimo = e.massimo;
    if (e.indiceMinimo >= 0) IntestazioneRisultati.SuperficieMinimo = e.indiceMinimo;
    if (e.indiceMassimo >= 0) IntestazioneRisultati.SuperficieMassimo = e.indiceMassimo;
    MetodoDettaglio = MetodoVisualizzato = m;
    MetodiAnalizzati[m] = 1;
    RiepilogoMetodo[m] = e.Riepilogo(m);
    if (calcolateOra > 0)
        tempo.Secondi += std::max(0.0, SecondiOrologio() - inizio - (SecondiInMessaggi() - domande));
    return completo;
}

namespace {

// By method, its computed surfaces among the shown ones, from the records
// alone: the counts kept with the results.
std::array<CompletezzaMetodo, 10> CompletezzaRecord() {
    static_assert(NUMERO_METODI == ContiRisultati::Metodi);
    std::array<CompletezzaMetodo, 10> c{};
    const ContiRisultati& conti = ContiTabella();
    const bool filtro = FiltroSuperficiAnalizzate.FiltroAttivo != 0;
    for (int m = 0; m < NUMERO_METODI; ++m) {
        if (!MetodiAnalizzati[m]) continue;
        const size_t k = static_cast<size_t>(m);
        c[k] = {filtro ? conti.calcolateMostrate[k] : conti.calcolateTutte[k], filtro ? conti.mostrate : conti.tutte};
    }
    return c;
}

// A stopped run: the surfaces it never reached are no longer in the
// table, which holds those it reached.
CompletezzaMetodo CompletezzaCorsa(const InterruzioneAnalisi& corsa) {
    const int64_t superfici = static_cast<int64_t>(NumeroSuperfici()) + corsa.NonRaggiunte;
    return {NumeroSuperfici(), static_cast<int>(std::min<int64_t>(superfici, std::numeric_limits<int>::max()))};
}

}  // namespace

std::array<CompletezzaMetodo, 10> CompletezzaMetodi() {
    std::array<CompletezzaMetodo, 10> c = CompletezzaRecord();
    // The run stopped with its method.
    const InterruzioneAnalisi corsa = InterruzioneRisultati();
    if (corsa.Presente()) {
        CompletezzaMetodo& x = c[static_cast<size_t>(corsa.Metodo)];
        if (MetodiAnalizzati[corsa.Metodo] && !x.Interrotto()) x = CompletezzaCorsa(corsa);
    }
    return c;
}

FermataMetodo FermataVerifica(int m) {
    FermataMetodo f;
    if (m < 0 || m >= NUMERO_METODI) return f;
    const CompletezzaMetodo ricalcolo = CompletezzaRecord()[static_cast<size_t>(m)];
    if (ricalcolo.Interrotto()) return {m, true, ricalcolo};
    const InterruzioneAnalisi corsa = InterruzioneRisultati();
    if (corsa.Presente()) return {corsa.Metodo, false, CompletezzaCorsa(corsa)};
    return f;
}

CompletezzaMetodo CompletezzaCalcolo(int m) {
    if (m < 0 || m >= NUMERO_METODI) return {};
    return CompletezzaMetodi()[static_cast<size_t>(m)];
}

std::array<bool, 10> MetodiDaCompletare() {
    const std::array<CompletezzaMetodo, 10> c = CompletezzaRecord();
    std::array<bool, 10> d{};
    for (size_t m = 0; m < d.size(); ++m) d[m] = c[m].Interrotto();
    return d;
}

void AggiornaEstremiFS(int m) { AggiornaEstremiFS(m, nullptr); }

bool AggiornaEstremiFS(int m, LavoroLungo* lavoro) {
    if (!MagliaEsistente() || m < 0 || m >= NUMERO_METODI) return true;
    return AggiornaMagliaFS(m, lavoro) && EstremiRisultati(m, lavoro);
}

struct EstremiSalvati::Dati {
    RecordIntestazioneRisultati intestazione;
    RecordRiepilogoMetodo riepiloghi[NUMERO_METODI];
    std::vector<CellaMaglia> celle;
    int righe = 0, colonne = 0;
    int32_t metodoVisualizzato = 0;
};

EstremiSalvati::EstremiSalvati() : d_(std::make_unique<Dati>()) {
    d_->intestazione = IntestazioneRisultati;
    std::copy(RiepilogoMetodo, RiepilogoMetodo + NUMERO_METODI, d_->riepiloghi);
    d_->metodoVisualizzato = MetodoVisualizzato;
    if (!MagliaCentri) return;
    d_->righe = RigheMagliaCentri;
    d_->colonne = ColonneMagliaCentri;
    for (int r = 0; r < RigheMagliaCentri; ++r)
        if (MagliaCentri[r]) d_->celle.insert(d_->celle.end(), MagliaCentri[r], MagliaCentri[r] + ColonneMagliaCentri);
}

EstremiSalvati::~EstremiSalvati() { Ripristina(); }

void EstremiSalvati::Ripristina() {
    if (!attivo_) return;
    attivo_ = false;
    IntestazioneRisultati = d_->intestazione;
    std::copy(d_->riepiloghi, d_->riepiloghi + NUMERO_METODI, RiepilogoMetodo);
    MetodoVisualizzato = d_->metodoVisualizzato;
    if (!MagliaCentri || RigheMagliaCentri != d_->righe || ColonneMagliaCentri != d_->colonne) return;
    size_t k = 0;
    for (int r = 0; r < RigheMagliaCentri; ++r) {
        if (!MagliaCentri[r]) continue;
        if (k + static_cast<size_t>(ColonneMagliaCentri) > d_->celle.size()) break;
        std::copy(d_->celle.begin() + static_cast<std::ptrdiff_t>(k),
                  d_->celle.begin() + static_cast<std::ptrdiff_t>(k + static_cast<size_t>(ColonneMagliaCentri)),
                  MagliaCentri[r]);
        k += static_cast<size_t>(ColonneMagliaCentri);
    }
}

void AggiornaMagliaFS(int m) { AggiornaMagliaFS(m, nullptr); }

bool AggiornaMagliaFS(int m, LavoroLungo* lavoro) {
    if (!MagliaEsistente() || m < 0 || m >= NUMERO_METODI) return true;
    const int n = NumeroSuperfici();
    const int parti = std::max(1, PartiParallele(n, RECORD_PER_THREAD));
    // The cells are reset only when every record has been seen: a pass that
    // ends halfway leaves them as they were.
    MinimiMaglia minimi(parti, m, false);
    const bool fatta = APassi(n, RecordPerPassata(), lavoro, [&](int64_t inizio, int64_t fine) {
        EseguiInParti(fine - inizio, std::min<int64_t>(parti, fine - inizio), [&](int k, int64_t da, int64_t a) {
            for (int64_t i = inizio + da; i < inizio + a; ++i) {
                AnticipaRiga(i + ANTICIPO_RIGHE, inizio + a, m);
                minimi.Vedi(k, SuperficiAnalizzate[i]);
            }
        });
    });
    if (!fatta || !minimi.StessaMaglia()) return false;
    AzzeraCelle();
    minimi.Posa();
    return true;
}

// ---------------------------------------------------------------------------
// Verification and preparation

int VerificaSoddisfatta() { return GovernanteVerifica().Esito() == EsitoVerifica::Soddisfatta ? 1 : 0; }

void AbilitaMetodi() {
    for (int32_t& m : MetodiAbilitati) m = 1;
    bool interventiAttivi = false;
    for (int i = 0; i < Pendio.NumeroInterventi && Pendio.Interventi; ++i)
        if (Pendio.Interventi[i] && Pendio.Interventi[i]->Attivo) interventiAttivi = true;
    if (!SuperficiCircolariAttive(OpzioniAnalisi) || (interventiAttivi && OpzioniAnalisi.InfluenzaInterventi == 0))
        MetodiAbilitati[METODO_FELLENIUS] = MetodiAbilitati[METODO_BISHOP] = 0;
}

namespace {

const cPolilinea& LineaFalda() {
    return Pendio.Falde[FALDA_FREATICA].NumeroVertici() > 0 ? Pendio.Falde[FALDA_FREATICA]
                                                           : Pendio.Falde[FALDA_PIEZOMETRICA];
}

void SegnaContatto(CerchioCritico& rec, const cPolilinea& l) {
    if (!rec.TipoCerchio() || CerchioInFalda(rec, l)) rec.inFalda = 1;
}

}  // namespace

void SegnaContattoFaldaSuperficie(CerchioCritico& rec) { SegnaContatto(rec, LineaFalda()); }

void SegnaContattoFalda(int k) {
    const int n = NumeroSuperfici();
    if (k >= n) return;
    const cPolilinea& l = LineaFalda();
    auto segna = [&](int64_t da, int64_t a) {
        for (int64_t i = da; i < a; ++i) {
            CerchioCritico& rec = SuperficiAnalizzate[i];
            if (k >= 0) rec.inFalda = 0;
            SegnaContatto(rec, l);
        }
    };
    if (k >= 0)
        segna(k, k + 1);
    else
        EseguiInParallelo(n, RECORD_PER_THREAD, [&](int, int64_t da, int64_t a) { segna(da, a); });
}

// ---------------------------------------------------------------------------
// The analysis steps of reading the results file.

namespace {

bool RicalcolaSuperficieDettaglio(int superficie, int metodo) {
    if (!SuperficiAnalizzate || superficie < 0 || superficie >= IntestazioneRisultati.NumeroSuperfici) return false;
    CerchioCritico& rec = SuperficiAnalizzate[superficie];
    if (!rec.fs || rec.colonneFS < 1) return false;
    // The slicing writes its measures on the record before it may fail: a
    // surface the data cannot slice keeps those read.
    const CerchioCritico letto = rec;
    if (!CreaStrisce(rec)) {
        rec = letto;
        return false;
    }
    CalcolaFS(superficie, metodo, 1, 0);
    MetodoDettaglio = metodo;
    return true;
}

// What the slicing keeps beside the current slices, exchanged by an open
// with the rest of the project's state.
void ScambiaStatoStrisce(StatoStrisceCorrenti& s) {
    std::swap(s.superficie, SuperficieStrisce);
    std::swap(s.spintaValle, SpintaAcquaValle);
    std::swap(s.spintaMonte, SpintaAcquaMonte);
    std::swap(s.puntoValle, PuntoSpintaValle);
    std::swap(s.puntoMonte, PuntoSpintaMonte);
}

// The conditions filter's "crosses an intervention": the surface sliced
// again, its slice bases from end to end.
int BasiStrisceFiltro(cPolilinea& basi, CerchioCritico& superficie) {
    if (!CreaStrisce(superficie)) return 0;
    basi = PolilineaBasiStrisce(superficie, 1);
    return basi.NumeroVertici() >= 2 ? 1 : 0;
}

}  // namespace

void InstallaAgganciAnalisi() {
    // What a long work reads is the results table: a sort, a truncation or
    // a clearing changes its version, an appended record its count.
    ImpostaImprontaLavoro([]() -> uint64_t {
        return SuperficiAnalizzate.Versione() * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(SuperficiAnalizzate.Numero());
    });
    AnalisiPolilineaBasiStrisce = BasiStrisceFiltro;
    AnalisiAbilitaMetodi = AbilitaMetodi;
    AnalisiAggiornaEstremiFS = AggiornaEstremiFS;
    AnalisiRicalcolaSuperficie = RicalcolaSuperficieDettaglio;
    AnalisiScambiaStrisce = ScambiaStatoStrisce;
}
