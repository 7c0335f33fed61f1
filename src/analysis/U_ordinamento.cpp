// The order of the analysed surfaces, the closing of a run and the
// per-method summaries (U_ordinamento.h).
#include "U_ordinamento.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "U_cerchiorott.h"
#include "U_errori.h"
#include "U_superficianalizzate.h"
#include "U_superficianalizzate_interno.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Ze_parallelo.h"

using namespace superfici_analizzate;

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

bool ChiusuraDaRaccolta = true;
bool ChiusuraAPassi = true;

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
// Records moved in place at a step, per thread: memory already written,
// about a millisecond.
constexpr int64_t RECORD_SPOSTATI_PER_PASSO = 4096;
constexpr int64_t CHIAVI_PER_BLOCCO = 65536;

void RiepiloghiMetodi(LavoroLungo* lavoro);

// A record's keys as integers that order as the keys do (InteroOrdinato),
// with its place.
struct ChiaveIntera {
    uint64_t chiave, seconda;
    int32_t indice;
};

// Where the sort in steps takes the keys from and how it moves the records.
struct ModoOrdine {
    // The keys and ratios of the run's collection (its place k standing for
    // record k), else read from the records.
    const RaccoltaChiusura::Stato* raccolta = nullptr;
    // The records moved in place (TabellaRisultati::OrdinaSulPostoAPassi),
    // for a work that no longer stops: the closing of a run. Else gathered
    // into a second block, so that a stop leaves the table as it was.
    bool sulPosto = false;
    // With sulPosto, called on each record at its new place with its old one.
    std::function<void(CerchioCritico&, int)> finisci;
};

// The sort of the table in steps of a work: the keys, their sort, the
// records moved to their new places, the errors' surfaces renumbered,
// method m's extremes. False when stopped before the records moved (the
// table as it was), or, moving them in place, when what the events let run
// changed the table meanwhile. The new order (place j holds the old record
// ordine[j]) in *nuovo when given, left empty when the records did not
// move.
bool OrdinaTabellaAPassi(int n, int m, int criterio, LavoroLungo& lavoro, std::vector<int>* nuovo,
                         const ModoOrdine& modo = {}) {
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
                if (const RaccoltaChiusura::Stato* r = modo.raccolta) {
                    chiavi[static_cast<size_t>(i)] = r->chiavi[static_cast<size_t>(i)];
                    if (metodo) rapporti[static_cast<size_t>(i)] = r->rapporti[static_cast<size_t>(i)];
                } else {
                    if (metodo) AnticipaRiga(i + ANTICIPO_RIGHE, inizio + a, m);
                    ChiaviRecord(i, criterio, m, chiavi.data(), metodo ? rapporti.data() : nullptr);
                }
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
        esito = modo.sulPosto ? SuperficiAnalizzate.OrdinaSulPostoAPassi(ordine, RECORD_SPOSTATI_PER_PASSO * parti,
                                                                         lavoro, modo.finisci)
                              : SuperficiAnalizzate.OrdinaAPassi(ordine, RECORD_RACCOLTI_PER_PASSO * parti, lavoro);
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

void RaccoltaChiusura::Troncata(int n, uint64_t versione) {
    Stato& s = *stato;
    if (!s.attiva) return;
    if (s.versione != versione || s.numeroViste != n || s.oltre != n) {
        s.attiva = false;
        return;
    }
    s.versione = SuperficiAnalizzate.Versione();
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

// The run's collection of the closing c, taken (it serves once), when it
// stands for the records: n places seen once each, none past n, every
// place of the table; null otherwise, nothing done.
RaccoltaChiusura::Stato* PrendiRaccolta(ChiusuraCorsa& c) {
    if (!ChiusuraDaRaccolta || !c.raccolta || !c.raccolta->stato) return nullptr;
    RaccoltaChiusura::Stato& s = *c.raccolta->stato;
    const int n = NumeroSuperfici();
    const int m = c.metodo;
    const bool maglia = c.maglia && MagliaEsistente() && m >= 0 && m < NUMERO_METODI;
    if (!s.attiva || s.metodo != m || s.criterio != OpzioniAnalisi.CriterioRiordino ||
        s.versione != SuperficiAnalizzate.Versione() || s.numeroViste != n || s.oltre != n ||
        (maglia && (!s.minimi || !s.minimi->StessaMaglia())))
        return nullptr;
    s.attiva = false;
    s.chiavi.resize(static_cast<size_t>(n));
    // The grid's minima as the commits found them.
    if (maglia) {
        AzzeraCelle();
        s.minimi->Posa();
    }
    return &s;
}

// Each id's first place (vecchio) from the collection's ids; true when an
// id is held by several records.
bool IdDallaRaccolta(const ChiusuraCorsa& c, const RaccoltaChiusura::Stato& s, int vecchio[4]) {
    const int n = NumeroSuperfici();
    std::vector<IdTrovati> trovati(static_cast<size_t>(std::max(1, PartiParallele(n, RECORD_PER_THREAD))));
    EseguiInParti(n, static_cast<int>(trovati.size()), [&](int k, int64_t da, int64_t a) {
        for (int64_t i = da; i < a; ++i)
            trovati[static_cast<size_t>(k)].Vedi(c, s.indici[static_cast<size_t>(i)], static_cast<int>(i));
    });
    return UnisciTrovati(trovati, vecchio);
}

// ChiudiCorsa from the run's collection; false, with nothing done, when the
// collection cannot stand for the records.
bool ChiudiDaRaccolta(ChiusuraCorsa& c) {
    RaccoltaChiusura::Stato* raccolta = PrendiRaccolta(c);
    if (!raccolta) return false;
    RaccoltaChiusura::Stato& s = *raccolta;
    const int n = NumeroSuperfici();
    const int m = c.metodo;
    int vecchio[4];
    const bool ripetuti = IdDallaRaccolta(c, s, vecchio);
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

// ChiudiCorsa in steps of a work. What closing needs of each record (its
// normalised factor's inputs, its grid cell, its id, its sort keys) comes
// from the run's collection when that stands for the records, else from a
// pass over the records; then the re-sort's steps, the records moved in
// place (each normalised as it reaches its place, from the collection).
// The closing is never given up halfway (the caller withdraws the stop);
// false when what the events let run rearranged the table, which the caller
// then closes again in one go (each part of the closing gives the same when
// made again, the table's records being whole at every step).
bool ChiudiAPassi(ChiusuraCorsa& c, LavoroLungo& lavoro) {
    const int n = NumeroSuperfici();
    const int m = c.metodo;
    const bool metodo = m >= 0 && m < NUMERO_METODI;
    const int parti = std::max(1, PartiParallele(n, RECORD_PER_THREAD));
    const RaccoltaChiusura::Stato* raccolta = PrendiRaccolta(c);
    int vecchio[4];
    bool ripetuti;
    if (raccolta) {
        ripetuti = IdDallaRaccolta(c, *raccolta, vecchio);
    } else {
        const bool maglia = c.maglia && MagliaEsistente() && metodo;
        // The cells are reset once every record has been seen.
        std::unique_ptr<MinimiMaglia> minimi = maglia ? std::make_unique<MinimiMaglia>(parti, m, false) : nullptr;
        std::vector<IdTrovati> trovati(static_cast<size_t>(parti));
        const LavoroLungo::Tratto tratto(&lavoro, 0.0, 0.2);
        const bool fatta = APassi(n, RecordPerPassata(), &lavoro, [&](int64_t inizio, int64_t fine) {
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
        if (!fatta) return false;
        if (minimi) {
            AzzeraCelle();
            minimi->Posa();
        }
        ripetuti = UnisciTrovati(trovati, vecchio);
    }
    // The normalised factor from the collection's factor of the record's
    // old place.
    const bool normalizza = raccolta && c.normalizza;
    auto normalizzaRecord = [&c, raccolta, m](CerchioCritico& rec, int k) {
        Normalizza(rec, m, c.volumeMassimo, raccolta->fs[static_cast<size_t>(k)]);
    };
    const int criterio = OpzioniAnalisi.CriterioRiordino;
    std::vector<int> ordine;
    {
        // The sort's records have moved at 92 % of the bar.
        const LavoroLungo::Tratto tratto(&lavoro, 0.2, 1.0);
        if (OpzioniAnalisi.RiordinoSuperfici && n > 1 && criterio >= 0 && criterio <= 8) {
            ModoOrdine modo;
            modo.raccolta = raccolta;
            modo.sulPosto = true;
            if (normalizza) modo.finisci = normalizzaRecord;
            if (!OrdinaTabellaAPassi(n, m, criterio, lavoro, &ordine, modo)) return false;
        } else if (metodo) {
            auto rapporto = [raccolta](int64_t i, int64_t) { return raccolta->rapporti[static_cast<size_t>(i)]; };
            if (!(raccolta ? EstremiDaRapporti(m, rapporto, &lavoro) : EstremiRisultati(m, &lavoro))) return false;
        }
    }
    // Records that did not move (no sort, or no memory for its scratch).
    if (normalizza && ordine.empty() &&
        !APassi(n, RecordPerPassata(), &lavoro, [&](int64_t inizio, int64_t fine) {
            EseguiInParallelo(fine - inizio, RECORD_PER_THREAD, [&](int, int64_t da, int64_t a) {
                for (int64_t i = inizio + da; i < inizio + a; ++i)
                    normalizzaRecord(SuperficiAnalizzate[i], static_cast<int>(i));
            });
        }))
        return false;
    if (lavoro.Cambiati()) return false;
    PostiDegliId(c, vecchio, ripetuti, ordine);
    return true;
}

}  // namespace

void ChiudiCorsa(ChiusuraCorsa& c) {
    // A large table inside the run's work is closed in steps, with the bar
    // of the re-sort: the window answers meanwhile (every command locked),
    // and the stop, too late for the surfaces evaluated, is withdrawn.
    if (ChiusuraAPassi && LavoroLungo::Corrente() && NumeroSuperfici() >= SUPERFICI_RIORDINO_LUNGO) {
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
