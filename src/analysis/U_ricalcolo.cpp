#include "U_ricalcolo.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cmath>
#include <cstring>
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
#include "U_pendio.h"
#include "U_strisce.h"
#include "U_tabellerisultati.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Ze_parallelo.h"

namespace {

int NumeroSuperfici() { return SuperficiAnalizzate.Numero(); }

double Fattore(const CerchioCritico& rec) { return FattoreResistenzaSuperficie(OpzioniAnalisi, rec.sisma, rec.caso); }

// Resets the grid cells that hold no exclusion code.
void AzzeraCelle() {
    if (!MagliaEsistente()) return;
    for (int i = 0; i < RigheMagliaCentri; ++i)
        for (int j = 0; j < ColonneMagliaCentri; ++j) {
            CellaMaglia& c = MagliaCentri[i][j];
            if (c.Stato >= 0) {
                c.Stato = 0;
                c.FSMinimo = 1e20;
            }
        }
}

// After the sort the records' rows lie in the order the surfaces were
// computed: a loop over the records asks for the row of method m of the
// record some places ahead while it reads this one's.
constexpr int64_t ANTICIPO_RIGHE = 8;
void AnticipaRiga(int64_t i, int64_t n, int m) {
    if (i >= n) return;
    const CerchioCritico& rec = SuperficiAnalizzate[i];
    if (rec.fs && rec.colonneFS >= 1) __builtin_prefetch(rec.fs[m]);
}

void CellaCalcolata(const CerchioCritico& rec, double fs) {
    if (CellaMaglia* c = CellaSuperficie(rec)) {
        c->Stato = 1;
        c->FSMinimo = std::min(c->FSMinimo, fs);
    }
}

// The lowest and highest ratio of a set of surfaces, then (InFS) their
// plain safety factors: the ratio times the factor required of the surface,
// read back from the surface so that no rounding creeps in.
struct Estremi {
    double minimo = 1e20, massimo = -1e20;
    int indiceMinimo = -1, indiceMassimo = -1;
    int conteggio = 0;
    // Strict: ties keep the earlier surface.
    void Aggiungi(int i, double r) {
        ++conteggio;
        if (r < minimo) minimo = r, indiceMinimo = i;
        if (r > massimo) massimo = r, indiceMassimo = i;
    }
    void InFS(int m) {
        if (indiceMinimo >= 0) minimo = FSSuperficie(SuperficiAnalizzate[indiceMinimo], m);
        if (indiceMassimo >= 0) massimo = FSSuperficie(SuperficiAnalizzate[indiceMassimo], m);
    }
    // The method's summary, after InFS: a flagged highest factor without
    // the flag's offset.
    RecordRiepilogoMetodo Riepilogo(int m) const {
        RecordRiepilogoMetodo r{minimo, indiceMinimo, massimo, indiceMassimo, conteggio};
        if (indiceMassimo >= 0 && SuperficiAnalizzate[indiceMassimo].stato[m] == STATO_FS_SEGNALATO)
            r.FSMassimo -= OFFSET_FS_SEGNALATO;
        return r;
    }
};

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

double FSSuperficie(const CerchioCritico& rec, int metodo) {
    if (!rec.fs || metodo < 0 || metodo >= NUMERO_METODI || rec.colonneFS < 1 || !rec.fs[metodo]) return 1e20;
    return rec.fs[metodo][0];
}

double RapportoFSSuperficie(const CerchioCritico& rec, int metodo) { return FSSuperficie(rec, metodo) / Fattore(rec); }

int MagliaEsistente() { return MagliaCentri && IntestazioneRisultati.MagliaPresente && RigheMagliaCentri > 0; }

CellaMaglia* CellaSuperficie(const CerchioCritico& rec) { return CellaSuperficie(rec, MagliaEsistente() != 0); }

CellaMaglia* CellaSuperficie(const CerchioCritico& rec, bool maglia) {
    if (!maglia || rec.TipoGenerica()) return nullptr;
    if (rec.modoGenerazione != MODO_MAGLIA_RAGGIO && rec.modoGenerazione != MODO_MAGLIA_PUNTO &&
        rec.modoGenerazione != MODO_TANGENTE_RETTA)
        return nullptr;
    if (rec.rigaGriglia < 0 || rec.rigaGriglia >= RigheMagliaCentri || rec.colonnaGriglia < 0 ||
        rec.colonnaGriglia >= ColonneMagliaCentri || !MagliaCentri[rec.rigaGriglia])
        return nullptr;
    return &MagliaCentri[rec.rigaGriglia][rec.colonnaGriglia];
}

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

namespace {

// A pass over the first n records in steps: corpo(da, a) on each run of
// `perPasso` records in order, then the work's Prosegui; false, and the
// pass ended there, when the work is not to go on. Without a work, one run
// of all.
template <class Corpo>
bool APassi(int64_t n, int64_t perPasso, LavoroLungo* lavoro, Corpo corpo) {
    if (!lavoro) {
        if (n > 0) corpo(int64_t{0}, n);
        return true;
    }
    for (int64_t inizio = 0; inizio < n; inizio += perPasso) {
        const int64_t fine = std::min(n, inizio + perPasso);
        corpo(inizio, fine);
        if (!lavoro->Prosegui(static_cast<double>(fine) / static_cast<double>(n))) return false;
    }
    return true;
}

// The records of a step of a pass over the table on one thread (a few
// milliseconds); a step takes this many for each thread.
constexpr int64_t RECORD_PER_PASSATA = 8192;

int64_t RecordPerPassata() { return RECORD_PER_PASSATA * std::max(1, NumeroThreadAnalisi()); }

}  // namespace

namespace {

// The grid cell of a record with a factor of method m (row x columns +
// column), -1 for a record without a factor or a cell.
int64_t CellaConFattore(const CerchioCritico& rec, int m, bool maglia) {
    if (!StatoCalcolato(rec.stato[m]) || !CellaSuperficie(rec, maglia)) return -1;
    return static_cast<int64_t>(rec.rigaGriglia) * ColonneMagliaCentri + rec.colonnaGriglia;
}

// The lowest factor of each cell found by parts, each part on a grid of its
// own, then the parts' grids laid on the cells (a minimum does not depend on
// the order).
class MinimiMaglia {
public:
    // The cells are reset at once unless `azzera` is false (the caller
    // then resets them before Posa).
    MinimiMaglia(int parti, int m, bool azzera = true)
        : m_(m), righe_(RigheMagliaCentri), colonne_(ColonneMagliaCentri),
          celle_(static_cast<int64_t>(RigheMagliaCentri) * ColonneMagliaCentri),
          minimi_(static_cast<size_t>(parti * celle_), 0.0), raggiunte_(minimi_.size(), 0), parti_(parti) {
        if (azzera) AzzeraCelle();
    }
    // The grid is still the one it was made for.
    bool StessaMaglia() const {
        return MagliaEsistente() && righe_ == RigheMagliaCentri && colonne_ == ColonneMagliaCentri;
    }
    // Record rec seen by part k.
    void Vedi(int k, const CerchioCritico& rec) {
        Vedi(k, CellaConFattore(rec, m_, MagliaEsistente() != 0), FSSuperficie(rec, m_));
    }
    // A record of factor fs in cell `cella` (CellaConFattore) seen by part k.
    void Vedi(int k, int64_t cella, double fs) {
        if (cella < 0) return;
        const size_t q = static_cast<size_t>(k * celle_ + cella);
        minimi_[q] = raggiunte_[q] ? std::min(minimi_[q], fs) : fs;
        raggiunte_[q] = 1;
    }
    // The parts' minima laid on the cells.
    void Posa() {
        for (int k = 0; k < parti_; ++k)
            for (int i = 0; i < RigheMagliaCentri; ++i) {
                if (!MagliaCentri[i]) continue;
                for (int j = 0; j < ColonneMagliaCentri; ++j) {
                    const size_t q = static_cast<size_t>(k * celle_ + static_cast<int64_t>(i) * ColonneMagliaCentri + j);
                    if (!raggiunte_[q]) continue;
                    CellaMaglia& c = MagliaCentri[i][j];
                    c.Stato = 1;
                    c.FSMinimo = std::min(c.FSMinimo, minimi_[q]);
                }
            }
        MetodoVisualizzato = m_;
    }

private:
    int m_;
    int righe_, colonne_;
    int64_t celle_;
    std::vector<double> minimi_;
    std::vector<uint8_t> raggiunte_;
    int parti_;
};

}  // namespace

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
// Sort and summaries

namespace {

// The sort keys of a record by the criterion of the options: the key, and
// the FS of the current method as the second key of criteria 7 and 8.
struct ChiaveOrdine {
    double chiave = 0.0, seconda = 0.0;
    int indice = 0;
};

// The keys from the record's factor fs and its ratio to the required one.
ChiaveOrdine ChiaveDaFattore(const CerchioCritico& s, int criterio, double fs, double rapporto) {
    switch (criterio) {
        case 0: return {fs, 0.0};
        case 1: return {rapporto, 0.0};
        case 2: return {s.area, 0.0};
        case 3: return {s.fsNormalizzato, 0.0};
        case 4: return {s.estremoIniziale.x, 0.0};
        case 5: return {s.estremoFinale.x, 0.0};
        case 6: return {static_cast<double>(s.modoGenerazione), 0.0};
        case 7: return {static_cast<double>(s.gruppo), fs};
        case 8: return {static_cast<double>(s.caso), fs};
        default: return {};
    }
}

ChiaveOrdine ChiaveSuperficie(const CerchioCritico& s, int criterio, int m) {
    const double fs = FSSuperficie(s, m);
    return ChiaveDaFattore(s, criterio, fs, fs / Fattore(s));
}

int ConfrontaChiavi(const ChiaveOrdine& a, const ChiaveOrdine& b, bool crescente) {
    auto confronta = [](double x, double y) { return x > y ? 1 : (x < y ? -1 : 0); };
    int c = confronta(a.chiave, b.chiave);
    if (c == 0) c = confronta(a.seconda, b.seconda);
    return crescente ? c : -c;
}

}  // namespace

bool CriterioDaiFattori(int criterio) { return criterio == 0 || criterio == 1 || criterio == 7 || criterio == 8; }

int ConfrontaSuperfici(const CerchioCritico& a, const CerchioCritico& b) {
    const int criterio = OpzioniAnalisi.CriterioRiordino;
    if (criterio < 0 || criterio > 8) return 0;
    const int m = OpzioniAnalisi.MetodoCorrente;
    return ConfrontaChiavi(ChiaveSuperficie(a, criterio, m), ChiaveSuperficie(b, criterio, m),
                           OpzioniAnalisi.RiordinoCrescente != 0);
}

namespace {

// The ratio of a computed surface to its required factor, NaN for one
// without a factor.
double RapportoCalcolata(const CerchioCritico& rec, int m) {
    return StatoCalcolato(rec.stato[m]) ? RapportoFSSuperficie(rec, m) : std::numeric_limits<double>::quiet_NaN();
}

// EstremiRisultati from rapporto(i), the ratio of the surface at place i
// (NaN without a factor); in steps of the work (APassi): false, nothing
// written, when the pass ended halfway.
template <class Rapporto>
bool EstremiDaRapporti(int m, Rapporto rapporto, LavoroLungo* lavoro = nullptr) {
    const int n = NumeroSuperfici();
    // The extremes of each part, then of the parts in their order: ties go
    // to the later surface, as in one pass.
    struct EstremiParte {
        double minimo = 1e20, massimo = -1e20;
        int iMinimo = -1, iMassimo = -1;
    };
    double minimo = 1e20, massimo = -1e20;
    int iMinimo = -1, iMassimo = -1;
    const bool fatta = APassi(n, RecordPerPassata(), lavoro, [&](int64_t inizio, int64_t fine) {
        std::vector<EstremiParte> parti(static_cast<size_t>(std::max(1, PartiParallele(fine - inizio, RECORD_PER_THREAD))));
        EseguiInParti(fine - inizio, static_cast<int>(parti.size()), [&](int k, int64_t da, int64_t a) {
            EstremiParte& e = parti[static_cast<size_t>(k)];
            for (int64_t i = inizio + da; i < inizio + a; ++i) {
                const double r = rapporto(i, inizio + a);
                if (std::isnan(r)) continue;
                if (r <= e.minimo) e.minimo = r, e.iMinimo = static_cast<int>(i);
                if (r >= e.massimo) e.massimo = r, e.iMassimo = static_cast<int>(i);
            }
        });
        for (const EstremiParte& e : parti) {
            if (e.iMinimo >= 0 && e.minimo <= minimo) minimo = e.minimo, iMinimo = e.iMinimo;
            if (e.iMassimo >= 0 && e.massimo >= massimo) massimo = e.massimo, iMassimo = e.iMassimo;
        }
    });
    if (!fatta) return false;
    if (iMinimo >= 0) minimo = FSSuperficie(SuperficiAnalizzate[iMinimo], m);
    if (iMassimo >= 0) {
        massimo = FSSuperficie(SuperficiAnalizzate[iMassimo], m);
        if (SuperficiAnalizzate[iMassimo].stato[m] == STATO_FS_SEGNALATO) massimo -= OFFSET_FS_SEGNALATO;
    }
    IntestazioneRisultati.FSMinimo = minimo;
    IntestazioneRisultati.SuperficieMinimo = iMinimo;
    IntestazioneRisultati.FSMassimo = massimo;
    IntestazioneRisultati.SuperficieMassimo = iMassimo;
    RiepilogoMetodo[m].SuperficieMinimo = iMinimo;
    RiepilogoMetodo[m].SuperficieMassimo = iMassimo;
    return true;
}

}  // namespace

// The lowest and highest factor of the results in their order, into the
// header and the method's summary: the run ends with it and the grid's
// rebuild after reading the results uses it too, so that both keep the same
// surfaces (flagged factors included, ties to the later surface).
void EstremiRisultati(int m) { EstremiRisultati(m, nullptr); }

bool EstremiRisultati(int m, LavoroLungo* lavoro) {
    return EstremiDaRapporti(
        m,
        [m](int64_t i, int64_t a) {
            AnticipaRiga(i + ANTICIPO_RIGHE, a, m);
            return RapportoCalcolata(SuperficiAnalizzate[i], m);
        },
        lavoro);
}

namespace {

// An integer that orders as the number x does (ascending or descending),
// the two zeros alike; x is not NaN.
uint64_t InteroOrdinato(double x, bool crescente) {
    if (x == 0.0) x = 0.0;
    uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    b = b >> 63 ? ~b : b | (uint64_t{1} << 63);
    return crescente ? b : ~b;
}

// The order of the keys (given in their records' order, key k of record k)
// that the comparison above gives, equal keys in their records' order.
template <class Chiavi>
std::vector<int> OrdineChiavi(Chiavi& chiavi, bool crescente) {
    const int64_t n = static_cast<int64_t>(chiavi.size());
    // The passes over the keys are shared by the threads: they touch every
    // key, as the sort does, and on one thread they would weigh on it.
    constexpr int64_t perParte = 16384;
    const int parti = std::max(1, PartiParallele(n, perParte));
    // The records' places in the order of the sorted keys.
    auto indici = [n, parti](const auto* ordinate) {
        std::vector<int> ordine(static_cast<size_t>(n));
        EseguiInParti(n, parti, [&](int, int64_t da, int64_t a) {
            for (int64_t i = da; i < a; ++i) ordine[static_cast<size_t>(i)] = ordinate[i].indice;
        });
        return ordine;
    };
    // Keys of one number, none NaN (every criterion but the two with a
    // second key): sorted as integers, by their digits, instead of through
    // the comparison of two numbers each way. A NaN compares equal to every
    // key, which no integer does. The integers are written in the same pass
    // that tells whether the keys are such.
    struct Intera {
        uint64_t chiave;
        int32_t indice;
    };
    // Left uninitialised: each part writes its own places.
    std::unique_ptr<Intera[]> v(new Intera[static_cast<size_t>(n)]);
    std::vector<uint8_t> semplice(static_cast<size_t>(parti), 1), ordinata(static_cast<size_t>(parti), 1);
    EseguiInParti(n, parti, [&](int k, int64_t da, int64_t a) {
        bool s = true, o = true;  // o: the records' places ascending, as given
        for (int64_t i = da; i < a; ++i) {
            const ChiaveOrdine& c = chiavi[static_cast<size_t>(i)];
            s = s && c.seconda == 0.0 && !std::isnan(c.chiave);
            o = o && (i == 0 || chiavi[static_cast<size_t>(i) - 1].indice < c.indice);
            v[static_cast<size_t>(i)] = {InteroOrdinato(s ? c.chiave : 0.0, crescente), c.indice};
        }
        semplice[static_cast<size_t>(k)] = s;
        ordinata[static_cast<size_t>(k)] = o;
    });
    auto tutte = [](const std::vector<uint8_t>& f) { return std::all_of(f.begin(), f.end(), [](uint8_t x) { return x != 0; }); };
    if (tutte(semplice)) {
        // Keys in their records' order (as the run and the recalculation
        // give them) are sorted by the key alone with a stable sort, which
        // leaves equal keys in that order: on one or two threads all of them
        // (in parts sharing each pass), on more each part of the threads'
        // merge sort, where each thread sorts its own part by the key
        // without waiting for the others at every pass, as the shared sort
        // would.
        auto chiave = [](const Intera& a) { return a.chiave; };
        auto minore = [](const Intera& a, const Intera& b) {
            return a.chiave != b.chiave ? a.chiave < b.chiave : a.indice < b.indice;
        };
        if (!tutte(ordinata))
            OrdinaInParallelo(v.get(), n, minore);
        else if (parti <= 2)
            OrdinaPerChiave(v.get(), n, chiave);
        else
            // Each part in its records' order: its stable sort by the key
            // alone orders it as `minore` does.
            OrdinaInParalleloCon(v.get(), n, minore, [&chiave](Intera* p, int64_t m) { OrdinaPerChiave(p, m, chiave); });
        return indici(v.get());
    }
    v.reset();
    OrdinaInParallelo(chiavi.data(), n, [crescente](const ChiaveOrdine& a, const ChiaveOrdine& b) {
        const int c = ConfrontaChiavi(a, b, crescente);
        return c != 0 ? c < 0 : a.indice < b.indice;
    });
    return indici(chiavi.data());
}

// Record i's sort keys, its place as their index, and (rapporti not null)
// the ratio it brings to the extremes.
inline void ChiaviRecord(int64_t i, int criterio, int m, ChiaveOrdine* chiavi, double* rapporti) {
    const CerchioCritico& rec = SuperficiAnalizzate[i];
    chiavi[i] = ChiaveSuperficie(rec, criterio, m);
    chiavi[i].indice = static_cast<int>(i);
    if (rapporti) rapporti[i] = RapportoCalcolata(rec, m);
}

// The extremes of method m with the table in the order `ordine` (place j
// holds the old record ordine[j]), from the ratios the records had in their
// old places, without a second look at the records' rows.
template <class Rapporti>
void EstremiInOrdine(int m, const std::vector<int>& ordine, const Rapporti& rapporti,
                     LavoroLungo* lavoro = nullptr) {
    EstremiDaRapporti(
        m, [&](int64_t i, int64_t) { return rapporti[static_cast<size_t>(ordine[static_cast<size_t>(i)])]; }, lavoro);
}

// OrdinaSuperfici, with more work for each record in its pass over them:
// altro(parte, i) for record i, the part's number below `parti`. The new
// order (position j holds the old record ordine[j]) in *nuovo, left empty
// when the table was not reordered.
template <class Altro>
void OrdinaConPassata(int parti, bool conAltro, Altro altro, std::vector<int>* nuovo) {
    const int n = NumeroSuperfici();
    const int m = OpzioniAnalisi.MetodoCorrente;
    const int criterio = OpzioniAnalisi.CriterioRiordino;
    if (OpzioniAnalisi.RiordinoSuperfici && n > 1 && criterio >= 0 && criterio <= 8) {
        // The keys once per record, with the ratio each record brings to the
        // extremes, then the table reordered once. Equal keys keep their
        // order.
        const bool metodo = m >= 0 && m < NUMERO_METODI;
        std::vector<ChiaveOrdine> chiavi(static_cast<size_t>(n));
        std::vector<double> rapporti(metodo ? static_cast<size_t>(n) : 0);
        EseguiInParti(n, parti, [&](int k, int64_t da, int64_t a) {
            for (int64_t i = da; i < a; ++i) {
                if (metodo) AnticipaRiga(i + ANTICIPO_RIGHE, a, m);
                altro(k, i);
                ChiaviRecord(i, criterio, m, chiavi.data(), metodo ? rapporti.data() : nullptr);
            }
        });
        std::vector<int> ordine = OrdineChiavi(chiavi, OpzioniAnalisi.RiordinoCrescente != 0);
        if (SuperficiAnalizzate.Ordina(ordine)) {
            RinumeraSuperficiErrori(ordine, n);
            if (nuovo) nuovo->swap(ordine);
            if (metodo) EstremiInOrdine(m, nuovo ? *nuovo : ordine, rapporti);
            return;
        }
    } else if (conAltro && n > 0) {
        EseguiInParti(n, parti, [&](int k, int64_t da, int64_t a) {
            for (int64_t i = da; i < a; ++i) altro(k, i);
        });
    }
    if (m < 0 || m >= NUMERO_METODI) return;
    EstremiRisultati(m);
}

}  // namespace

void OrdinaSuperfici() {
    OrdinaConPassata(std::max(1, PartiParallele(NumeroSuperfici(), RECORD_PER_THREAD)), false, [](int, int64_t) {},
                     nullptr);
}

namespace {

// The sort that lets the events through takes a table of at least this
// many records: a smaller one is sorted in a few hundredths of a second,
// without the interruption window flashing by.
constexpr int SUPERFICI_RIORDINO_LUNGO = 50000;
// Its steps, a few milliseconds each on one thread: records whose keys are
// taken and records gathered in their new places (records read from all
// over the table into fresh memory, whose first writing costs more than
// the copy: a quarter of a megabyte, which on a busy machine already takes
// some hundredths of a second), per thread, and keys in each piece of the
// sort of the keys.
constexpr int64_t CHIAVI_PER_PASSO = 8192;
constexpr int64_t RECORD_RACCOLTI_PER_PASSO = 512;
constexpr int64_t CHIAVI_PER_BLOCCO = 65536;

void RiepiloghiMetodi(LavoroLungo* lavoro);

// A record's keys as integers that order as the keys do (InteroOrdinato),
// with its place.
struct ChiaveIntera {
    uint64_t chiave, seconda;
    int32_t indice;
};

// The sort of the table in steps of a work: the keys, their sort, the
// records gathered in their new places, the errors' surfaces renumbered,
// method m's extremes. False when stopped before the records moved (the
// table as it was). The new order (place j holds the old record ordine[j])
// in *nuovo when given, left empty when the records did not move.
bool OrdinaTabellaAPassi(int n, int m, int criterio, LavoroLungo& lavoro, std::vector<int>* nuovo) {
    const bool crescente = OpzioniAnalisi.RiordinoCrescente != 0;
    const bool metodo = m >= 0 && m < NUMERO_METODI;
    const int parti = std::max(1, NumeroThreadAnalisi());
    // The bar: the keys up to a fifth, their sort up to two fifths, the
    // gathering of the records up to nine tenths, the extremes up to 93 %
    // (the re-sort's marks and summaries take the rest). What the
    // events let run may rearrange the table: the keys taken are then of no
    // use, and the sort ends as at a stop (the work's answer is no).
    auto avanza = [&lavoro](double quota) { return lavoro.Prosegui(quota); };
    // The arrays grow a step at a time into room set aside at once, their
    // items written only by the threads that fill them: the room costs
    // nothing until it is written, and tens of megabytes of fresh memory
    // written in one go would hold the window.
    VettoreGrezzo<ChiaveOrdine> chiavi;
    VettoreGrezzo<double> rapporti;
    VettoreGrezzo<ChiaveIntera> intere;
    chiavi.reserve(static_cast<size_t>(n));
    if (metodo) rapporti.reserve(static_cast<size_t>(n));
    intere.reserve(static_cast<size_t>(n));
    std::atomic<bool> nan{false};
    const int64_t chiaviPerPasso = CHIAVI_PER_PASSO * parti;
    for (int64_t inizio = 0; inizio < n; inizio += chiaviPerPasso) {
        const int64_t fine = std::min<int64_t>(n, inizio + chiaviPerPasso);
        chiavi.resize(static_cast<size_t>(fine));
        if (metodo) rapporti.resize(static_cast<size_t>(fine));
        intere.resize(static_cast<size_t>(fine));
        EseguiInParallelo(fine - inizio, 2048, [&](int, int64_t da, int64_t a) {
            bool nanParte = false;
            for (int64_t i = inizio + da; i < inizio + a; ++i) {
                if (metodo) AnticipaRiga(i + ANTICIPO_RIGHE, inizio + a, m);
                ChiaviRecord(i, criterio, m, chiavi.data(), metodo ? rapporti.data() : nullptr);
                const ChiaveOrdine& c = chiavi[static_cast<size_t>(i)];
                nanParte = nanParte || std::isnan(c.chiave) || std::isnan(c.seconda);
                intere[static_cast<size_t>(i)] = {InteroOrdinato(c.chiave, crescente),
                                                  InteroOrdinato(c.seconda, crescente), c.indice};
            }
            if (nanParte) nan = true;
        });
        if (!avanza(0.2 * static_cast<double>(fine) / n)) return false;
    }
    std::vector<int> ordine;
    if (nan) {
        // A NaN key compares equal to every other: the order is the one the
        // sort of the run gives them, made in one go.
        decltype(intere)().swap(intere);
        ordine = OrdineChiavi(chiavi, crescente);
        if (!avanza(0.4)) return false;
    } else {
        decltype(chiavi)().swap(chiavi);
        // The order of the keys as integers is the order of their numbers,
        // equal keys in their records' order: a strict total order, which
        // any sort puts in the order OrdineChiavi gives.
        auto minore = [](const ChiaveIntera& a, const ChiaveIntera& b) {
            if (a.chiave != b.chiave) return a.chiave < b.chiave;
            if (a.seconda != b.seconda) return a.seconda < b.seconda;
            return a.indice < b.indice;
        };
        // A block is in its records' order: when its second keys are all
        // alike, a stable sort by the first key alone orders it.
        auto ordinaBlocco = [&minore](ChiaveIntera* p, int64_t k) {
            const uint64_t seconda = p->seconda;
            if (std::all_of(p, p + k, [seconda](const ChiaveIntera& x) { return x.seconda == seconda; }))
                OrdinaPerChiave(p, k, [](const ChiaveIntera& x) { return x.chiave; });
            else
                std::sort(p, p + k, minore);
        };
        bool ordinate;
        {
            const LavoroLungo::Tratto tratto(&lavoro, 0.2, 0.4);
            ordinate = OrdinaInParalleloAPassi(intere.data(), n, CHIAVI_PER_BLOCCO, minore, ordinaBlocco, lavoro);
        }
        if (!ordinate) return false;
        ordine.reserve(static_cast<size_t>(n));
        for (int64_t inizio = 0; inizio < n; inizio += chiaviPerPasso) {
            const int64_t fine = std::min<int64_t>(n, inizio + chiaviPerPasso);
            ordine.resize(static_cast<size_t>(fine));
            EseguiInParallelo(fine - inizio, 16384, [&](int, int64_t da, int64_t a) {
                for (int64_t i = inizio + da; i < inizio + a; ++i)
                    ordine[static_cast<size_t>(i)] = intere[static_cast<size_t>(i)].indice;
            });
            if (!avanza(0.4)) return false;
        }
        decltype(intere)().swap(intere);
    }
    TabellaRisultati::EsitoPassi esito;
    {
        const LavoroLungo::Tratto tratto(&lavoro, 0.4, 0.9);
        esito = SuperficiAnalizzate.OrdinaAPassi(ordine, RECORD_RACCOLTI_PER_PASSO * parti, lavoro);
    }
    if (esito == TabellaRisultati::EsitoPassi::Fermata) return false;
    if (esito == TabellaRisultati::EsitoPassi::Ordinata) RinumeraSuperficiErrori(ordine, n);
    // From here on the records are in their new places (or, without the
    // memory to move them, in their old ones) and the rest is done whatever
    // the stop, in steps too; the passes end early only when what the
    // events let run rearranged the table (which then has what its change
    // gave it).
    lavoro.Inarrestabile();
    if (metodo) {
        const LavoroLungo::Tratto tratto(&lavoro, 0.9, 0.93);
        if (esito == TabellaRisultati::EsitoPassi::Ordinata)
            EstremiInOrdine(m, ordine, rapporti, &lavoro);
        else
            EstremiRisultati(m, &lavoro);
    }
    if (nuovo && esito == TabellaRisultati::EsitoPassi::Ordinata) nuovo->swap(ordine);
    return true;
}

// OrdinaSuperficiAPassi inside its work; false when stopped before the
// records moved.
bool OrdinaAPassi(int n, int m, int criterio, LavoroLungo& lavoro) {
    if (!OrdinaTabellaAPassi(n, m, criterio, lavoro, nullptr)) return false;
    bool marcate;
    {
        const LavoroLungo::Tratto tratto(&lavoro, 0.93, 0.96);
        marcate = MarcaSuperficiFiltrate(&lavoro);
    }
    const LavoroLungo::Tratto tratto(&lavoro, 0.96, 1.0);
    if (marcate) RiepiloghiMetodi(&lavoro);
    return true;
}

}  // namespace

bool OrdinaSuperficiAPassi() {
    const int n = NumeroSuperfici();
    const int m = OpzioniAnalisi.MetodoCorrente;
    const int criterio = OpzioniAnalisi.CriterioRiordino;
    if (!OpzioniAnalisi.RiordinoSuperfici || criterio < 0 || criterio > 8 || n < SUPERFICI_RIORDINO_LUNGO) {
        OrdinaSuperfici();
        MarcaSuperficiFiltrate();
        AggiornaRiepiloghiMetodi();
        return true;
    }
    LavoroLungo lavoro(Testo("Riordino delle superfici in corso", "Sorting the surfaces"), 1000);
    try {
        return OrdinaAPassi(n, m, criterio, lavoro);
    } catch (const std::bad_alloc&) {
        // Only the keys and their sort need memory before the records move
        // (the gathering falls back on the sort in place): the table is as
        // it was.
        MostraMessaggio(Testo("Memoria insufficiente per riordinare le superfici",
                              "Not enough memory to sort the surfaces"),
                        "");
    }
    return false;
}

bool ChiusuraDaRaccolta = true;

struct RaccoltaChiusura::Stato {
    // Set when the collection is made, then read by every thread (Voce).
    int metodo = 0, criterio = 0;
    bool iniziale = false;  // attiva as made
    std::unique_ptr<MinimiMaglia> minimi;
    // Written by the commits, on cache lines of their own.
    alignas(64) bool attiva = false;
    uint64_t versione = 0;
    std::vector<ChiaveOrdine> chiavi;
    std::vector<double> rapporti, fs;
    std::vector<int32_t> indici;
    std::vector<uint8_t> viste;
    int64_t numeroViste = 0;
    int64_t oltre = 0;  // one past the highest place seen
};

RaccoltaChiusura::RaccoltaChiusura(int metodo) : stato(std::make_unique<Stato>()) {
    Stato& s = *stato;
    s.metodo = metodo;
    s.criterio = OpzioniAnalisi.CriterioRiordino;
    s.attiva = metodo >= 0 && metodo < NUMERO_METODI && s.criterio != 3;
    s.versione = SuperficiAnalizzate.Versione();
    s.iniziale = s.attiva;
    if (!s.attiva) return;
    const size_t n = static_cast<size_t>(std::max<int64_t>(SuperficiAnalizzate.Capacita(), NumeroSuperfici()));
    try {
        s.chiavi.reserve(n);
        s.rapporti.reserve(n);
        s.fs.reserve(n);
        s.indici.reserve(n);
        s.viste.reserve(n);
        if (MagliaEsistente()) s.minimi = std::make_unique<MinimiMaglia>(1, metodo, false);
    } catch (...) {
        s.attiva = false;
    }
}

RaccoltaChiusura::~RaccoltaChiusura() = default;

VoceChiusura RaccoltaChiusura::Voce(const CerchioCritico& rec) const {
    const Stato& s = *stato;
    VoceChiusura v;
    if (!s.iniziale) return v;
    const int m = s.metodo;
    v.fs = FSSuperficie(rec, m);
    const double rapporto = v.fs / Fattore(rec);
    const ChiaveOrdine chiave = ChiaveDaFattore(rec, s.criterio, v.fs, rapporto);
    v.chiave = chiave.chiave;
    v.seconda = chiave.seconda;
    v.rapporto = StatoCalcolato(rec.stato[m]) ? rapporto : std::numeric_limits<double>::quiet_NaN();
    v.indice = rec.indice;
    // The collection keeps the grid's minima only for a grid that exists,
    // which a run does not change.
    if (s.minimi) v.cella = CellaConFattore(rec, m, true);
    return v;
}

void RaccoltaChiusura::Vedi(int i, const VoceChiusura& voce) {
    Stato& s = *stato;
    if (!s.attiva || i < 0) return;
    const size_t k = static_cast<size_t>(i);
    try {
        // Usually the records come in their order: the arrays grow a few
        // thousand places at a time into the room reserved (growing them by
        // one at every record cost more than the rest of this). A record
        // committed ahead leaves the places before it unseen.
        if (k >= s.viste.size()) {
            const size_t n = k + 4096;
            s.chiavi.resize(n);
            s.rapporti.resize(n);
            s.fs.resize(n);
            s.indici.resize(n);
            s.viste.resize(n, 0);
        }
    } catch (...) {
        s.attiva = false;
        return;
    }
    // A record committed again may have changed: the closing pass reads
    // the records then.
    if (s.viste[k]) {
        s.attiva = false;
        return;
    }
    s.viste[k] = 1;
    ++s.numeroViste;
    s.oltre = std::max(s.oltre, static_cast<int64_t>(k) + 1);
    s.chiavi[k] = {voce.chiave, voce.seconda, i};
    s.rapporti[k] = voce.rapporto;
    s.fs[k] = voce.fs;
    s.indici[k] = voce.indice;
    if (s.minimi) s.minimi->Vedi(0, voce.cella, voce.fs);
}

namespace {

// The normalised factor of a record from its factor fs and the largest
// sliding volume (a surface without a factor keeps its value).
void Normalizza(CerchioCritico& rec, int m, double volumeMassimo, double fs) {
    if (rec.stato[m] >= 100) return;
    rec.fsNormalizzato = rec.area > 0.0 ? volumeMassimo / rec.area * fs : 0.0;
    if (!std::isfinite(rec.fsNormalizzato)) rec.fsNormalizzato = 0.0;
}

// Per part of the records, the first place of each id of a closing
// (ChiusuraCorsa::id) and how many records hold it.
struct IdTrovati {
    std::array<int, 4> primo, quanti;
    IdTrovati() {
        primo.fill(-1);
        quanti.fill(0);
    }
    // Record i, whose id is `id`.
    void Vedi(const ChiusuraCorsa& c, int id, int i) {
        for (size_t q = 0; q < 4; ++q)
            if (c.id[q] >= 0 && id == c.id[q]) {
                if (primo[q] < 0) primo[q] = i;
                ++quanti[q];
            }
    }
};

// Each id's first place over the parts (the lowest: a pass in steps gives
// each part a share of every step), into vecchio; true when an id is held
// by several records.
bool UnisciTrovati(const std::vector<IdTrovati>& trovati, int vecchio[4]) {
    bool ripetuti = false;
    for (size_t q = 0; q < 4; ++q) {
        vecchio[q] = -1;
        int quanti = 0;
        for (const IdTrovati& t : trovati) {
            if (t.primo[q] >= 0 && (vecchio[q] < 0 || t.primo[q] < vecchio[q])) vecchio[q] = t.primo[q];
            quanti += t.quanti[q];
        }
        ripetuti = ripetuti || quanti > 1;
    }
    return ripetuti;
}

// Each id's place after closing, from its first place before the sort
// (vecchio; ripetuti when an id is held by several records) and the new
// order (empty when the table was not reordered).
void PostiDegliId(ChiusuraCorsa& c, const int vecchio[4], bool ripetuti, const std::vector<int>& ordine) {
    for (int q = 0; q < 4; ++q) c.posti[q] = ordine.empty() ? vecchio[q] : -1;
    if (ordine.empty()) return;
    if (ripetuti) {
        // An id held by several records: the first that holds it in the new
        // order.
        for (int i = 0; i < NumeroSuperfici(); ++i)
            for (int q = 0; q < 4; ++q)
                if (c.posti[q] < 0 && c.id[q] >= 0 && SuperficiAnalizzate[i].indice == c.id[q]) c.posti[q] = i;
        return;
    }
    // Each record found is where the sort put its old place (one place
    // each: the threads look through parts of the order).
    if (vecchio[0] < 0 && vecchio[1] < 0 && vecchio[2] < 0 && vecchio[3] < 0) return;
    const int64_t n = static_cast<int64_t>(ordine.size());
    std::vector<std::array<int, 4>> trovati(static_cast<size_t>(std::max(1, PartiParallele(n, RECORD_PER_THREAD))));
    EseguiInParti(n, static_cast<int>(trovati.size()), [&](int k, int64_t da, int64_t a) {
        std::array<int, 4>& t = trovati[static_cast<size_t>(k)];
        t.fill(-1);
        for (int64_t j = da; j < a; ++j)
            for (int q = 0; q < 4; ++q)
                if (ordine[static_cast<size_t>(j)] == vecchio[q]) t[static_cast<size_t>(q)] = static_cast<int>(j);
    });
    for (const std::array<int, 4>& t : trovati)
        for (int q = 0; q < 4; ++q)
            if (t[static_cast<size_t>(q)] >= 0) c.posti[q] = t[static_cast<size_t>(q)];
}

// ChiudiCorsa from the run's collection; false, with nothing done, when the
// collection cannot stand for the records.
bool ChiudiDaRaccolta(ChiusuraCorsa& c) {
    if (!ChiusuraDaRaccolta || !c.raccolta || !c.raccolta->stato) return false;
    RaccoltaChiusura::Stato& s = *c.raccolta->stato;
    const int n = NumeroSuperfici();
    const int m = c.metodo;
    const bool maglia = c.maglia && MagliaEsistente() && m >= 0 && m < NUMERO_METODI;
    if (!s.attiva || s.metodo != m || s.criterio != OpzioniAnalisi.CriterioRiordino ||
        s.versione != SuperficiAnalizzate.Versione() || s.numeroViste != n || s.oltre != n ||
        (maglia && (!s.minimi || !s.minimi->StessaMaglia())))
        return false;
    // n places seen once each, none past n: every place of the table.
    s.attiva = false;
    s.chiavi.resize(static_cast<size_t>(n));
    if (maglia) {
        AzzeraCelle();
        s.minimi->Posa();
    }
    // Each id's first place and how many records hold it.
    std::vector<IdTrovati> trovati(static_cast<size_t>(std::max(1, PartiParallele(n, RECORD_PER_THREAD))));
    EseguiInParti(n, static_cast<int>(trovati.size()), [&](int k, int64_t da, int64_t a) {
        for (int64_t i = da; i < a; ++i)
            trovati[static_cast<size_t>(k)].Vedi(c, s.indici[static_cast<size_t>(i)], static_cast<int>(i));
    });
    int vecchio[4];
    const bool ripetuti = UnisciTrovati(trovati, vecchio);
    // The normalised factor, as the record reaches its place.
    auto normalizza = [&c, &s, m](CerchioCritico& rec, int k) {
        if (c.normalizza) Normalizza(rec, m, c.volumeMassimo, s.fs[static_cast<size_t>(k)]);
    };
    const int criterio = OpzioniAnalisi.CriterioRiordino;
    std::vector<int> ordine;
    if (OpzioniAnalisi.RiordinoSuperfici && n > 1 && criterio >= 0 && criterio <= 8) {
        ordine = OrdineChiavi(s.chiavi, OpzioniAnalisi.RiordinoCrescente != 0);
        if (SuperficiAnalizzate.Ordina(ordine, normalizza)) {
            RinumeraSuperficiErrori(ordine, n);
            EstremiInOrdine(m, ordine, s.rapporti);
        } else {
            ordine.clear();
        }
    }
    if (ordine.empty()) {
        EseguiInParallelo(n, RECORD_PER_THREAD, [&](int, int64_t da, int64_t a) {
            for (int64_t i = da; i < a; ++i) normalizza(SuperficiAnalizzate[i], static_cast<int>(i));
        });
        EstremiDaRapporti(m, [&](int64_t i, int64_t) { return s.rapporti[static_cast<size_t>(i)]; });
    }
    PostiDegliId(c, vecchio, ripetuti, ordine);
    return true;
}

// ChiudiCorsa in steps of a work: the pass over the records (their
// normalised factors, the grid's minima, the places of the ids) and then
// the re-sort's steps. The closing is never given up halfway (the caller
// withdraws the stop); false when what the events let run rearranged the
// table, which the caller then closes again in one go (each part of the
// closing gives the same when made again).
bool ChiudiAPassi(ChiusuraCorsa& c, LavoroLungo& lavoro) {
    const int n = NumeroSuperfici();
    const int m = c.metodo;
    const bool metodo = m >= 0 && m < NUMERO_METODI;
    const int parti = std::max(1, PartiParallele(n, RECORD_PER_THREAD));
    const bool maglia = c.maglia && MagliaEsistente() && metodo;
    // The cells are reset once every record has been seen.
    std::unique_ptr<MinimiMaglia> minimi = maglia ? std::make_unique<MinimiMaglia>(parti, m, false) : nullptr;
    std::vector<IdTrovati> trovati(static_cast<size_t>(parti));
    bool fatta;
    {
        const LavoroLungo::Tratto tratto(&lavoro, 0.0, 0.2);
        fatta = APassi(n, RecordPerPassata(), &lavoro, [&](int64_t inizio, int64_t fine) {
            EseguiInParti(fine - inizio, std::min<int64_t>(parti, fine - inizio), [&](int k, int64_t da, int64_t a) {
                for (int64_t i = inizio + da; i < inizio + a; ++i) {
                    if (metodo) AnticipaRiga(i + ANTICIPO_RIGHE, inizio + a, m);
                    CerchioCritico& rec = SuperficiAnalizzate[i];
                    if (c.normalizza) Normalizza(rec, m, c.volumeMassimo, FSSuperficie(rec, m));
                    if (minimi) minimi->Vedi(k, rec);
                    trovati[static_cast<size_t>(k)].Vedi(c, rec.indice, static_cast<int>(i));
                }
            });
        });
    }
    if (!fatta) return false;
    if (minimi) {
        AzzeraCelle();
        minimi->Posa();
    }
    int vecchio[4];
    const bool ripetuti = UnisciTrovati(trovati, vecchio);
    const int criterio = OpzioniAnalisi.CriterioRiordino;
    std::vector<int> ordine;
    {
        // The sort's records have moved at 92 % of the bar.
        const LavoroLungo::Tratto tratto(&lavoro, 0.2, 1.0);
        if (OpzioniAnalisi.RiordinoSuperfici && n > 1 && criterio >= 0 && criterio <= 8) {
            if (!OrdinaTabellaAPassi(n, m, criterio, lavoro, &ordine)) return false;
        } else if (metodo && !EstremiRisultati(m, &lavoro)) {
            return false;
        }
    }
    if (lavoro.Cambiati()) return false;
    PostiDegliId(c, vecchio, ripetuti, ordine);
    return true;
}

}  // namespace

void ChiudiCorsa(ChiusuraCorsa& c) {
    // A large table inside the run's work is closed in steps, with the bar
    // of the re-sort: the window answers meanwhile (every command locked),
    // and the stop, too late for the surfaces evaluated, is withdrawn.
    if (LavoroLungo::Corrente() && NumeroSuperfici() >= SUPERFICI_RIORDINO_LUNGO) {
        LavoroLungo lavoro(Testo("Riordino delle superfici in corso", "Sorting the surfaces"), 1000);
        lavoro.Inarrestabile();
        if (ChiudiAPassi(c, lavoro)) return;
    }
    if (ChiudiDaRaccolta(c)) return;
    const int n = NumeroSuperfici();
    const int m = c.metodo;
    const int parti = std::max(1, PartiParallele(n, RECORD_PER_THREAD));
    const bool maglia = c.maglia && MagliaEsistente() && m >= 0 && m < NUMERO_METODI;
    std::unique_ptr<MinimiMaglia> minimi = maglia ? std::make_unique<MinimiMaglia>(parti, m) : nullptr;
    std::vector<IdTrovati> trovati(static_cast<size_t>(parti));
    std::vector<int> ordine;
    OrdinaConPassata(
        parti, true,
        [&](int k, int64_t i) {
            CerchioCritico& rec = SuperficiAnalizzate[i];
            if (c.normalizza) Normalizza(rec, m, c.volumeMassimo, FSSuperficie(rec, m));
            if (minimi) minimi->Vedi(k, rec);
            trovati[static_cast<size_t>(k)].Vedi(c, rec.indice, static_cast<int>(i));
        },
        &ordine);
    if (minimi) minimi->Posa();
    // Each id's place in the order before the sort: the first one found.
    int vecchio[4];
    const bool ripetuti = UnisciTrovati(trovati, vecchio);
    PostiDegliId(c, vecchio, ripetuti, ordine);
}

namespace {

// AggiornaRiepiloghiMetodi, with the work's Prosegui (when given) every so
// many records: the methods not reached when it answers no keep their
// summaries.
void RiepiloghiMetodi(LavoroLungo* lavoro) {
    constexpr int OGNI = 1 << 13;
    const int n = FiltroSuperficiAnalizzate.FiltroAttivo ? FiltroSuperficiAnalizzate.SuperficiFiltrate : NumeroSuperfici();
    // The bar goes once over all the methods' passes.
    const int metodi = static_cast<int>(std::count_if(MetodiAnalizzati, MetodiAnalizzati + NUMERO_METODI,
                                                      [](int32_t a) { return a != 0; }));
    int fatti = 0;
    for (int m = 0; m < NUMERO_METODI; ++m) {
        if (!MetodiAnalizzati[m]) continue;
        Estremi e;
        // The shown surfaces in array order, found in one pass.
        for (int q = 0, r = 0; q < n && r < NumeroSuperfici(); ++r) {
            if (lavoro && r % OGNI == OGNI - 1 &&
                !lavoro->Prosegui((fatti + static_cast<double>(r) / NumeroSuperfici()) / metodi))
                return;
            const CerchioCritico& rec = SuperficiAnalizzate[r];
            if (FiltroSuperficiAnalizzate.FiltroAttivo && rec.nascostoFiltro != 0) continue;
            ++q;
            if (StatoCalcolato(rec.stato[m])) e.Aggiungi(r, RapportoFSSuperficie(rec, m));
        }
        e.InFS(m);
        RiepilogoMetodo[m] = e.Riepilogo(m);
        ++fatti;
    }
}

}  // namespace

void AggiornaRiepiloghiMetodi() { RiepiloghiMetodi(nullptr); }

// ---------------------------------------------------------------------------
// Filter

void MarcaSuperficiFiltrate() { MarcaSuperficiFiltrate(nullptr); }

bool MarcaSuperficiFiltrate(LavoroLungo* lavoro) {
    RecordFiltroSuperfici& f = FiltroSuperficiAnalizzate;
    constexpr double TOLLERANZA_FS = 0.0001, TOLLERANZA_X = 0.001;
    auto dentro = [](double v, double lo, double hi, double t) { return lo - t <= v && v <= hi + t; };
    // Counted aside and written when every record is marked.
    int prima = -1, ultima = -1, filtrate = 0;
    // The counts kept with the results, with the marks as they come.
    PassataConti conti;
    const bool fatta = APassi(NumeroSuperfici(), RecordPerPassata(), lavoro, [&](int64_t da, int64_t a) {
        for (int i = static_cast<int>(da); i < static_cast<int>(a); ++i) {
            CerchioCritico& rec = SuperficiAnalizzate[i];
            bool mostra = true;
            if (f.FiltraCoefficiente)
                for (int m = 0; m < NUMERO_METODI && mostra; ++m)
                    if (rec.stato[m] != 0)
                        mostra = dentro(FSSuperficie(rec, m), f.CoefficienteMin, f.CoefficienteMax, TOLLERANZA_FS);
            if (mostra && f.FiltraXValle)
                mostra = dentro(rec.estremoIniziale.x, f.XValleMin, f.XValleMax, TOLLERANZA_X);
            if (mostra && f.FiltraXMonte) mostra = dentro(rec.estremoFinale.x, f.XMonteMin, f.XMonteMax, TOLLERANZA_X);
            if (mostra && f.FiltraVolume) mostra = dentro(rec.area, f.VolumeMin, f.VolumeMax, TOLLERANZA_X);
            rec.nascostoFiltro = mostra ? 0 : 1;
            conti.conti.Vedi(rec);
            if (!mostra) continue;
            if (prima < 0) prima = i;
            ultima = i;
            ++filtrate;
        }
    });
    if (!fatta) {
        // Some records have their new marks, the others the old ones.
        ContiNonValidi();
        return false;
    }
    conti.Tieni();
    f.PrimaFiltrata = prima;
    f.UltimaFiltrata = ultima;
    f.SuperficiFiltrate = filtrate;
    if (f.SuperficiFiltrate == 0) f.FiltroAttivo = 0;
    return true;
}

int IndiceSuperficieFiltrata(int n) {
    const int conteggio = NumeroSuperfici();
    for (int i = 0, k = 0; i < conteggio; ++i)
        if (SuperficiAnalizzate[i].nascostoFiltro == 0 && k++ == n) return i;
    return conteggio;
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
