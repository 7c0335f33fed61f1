#include "U_tabellarisultati.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <type_traits>
#include <utility>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Ze_parallelo.h"

namespace {

// corpo(da, a) over parts of [0, n) on the analysis threads, each of at
// least perParte records (by default about a megabyte); a small range (or a
// call from inside a part) stays on the calling thread.
template <class Corpo>
void InParti(size_t n, Corpo corpo, int64_t perParte = 2048) {
    if (n == 0) return;
    if (static_cast<int64_t>(n) < 2 * perParte) {
        corpo(size_t{0}, n);
        return;
    }
    EseguiInParallelo(static_cast<int64_t>(n), perParte, [&](int, int64_t da, int64_t a) {
        corpo(static_cast<size_t>(da), static_cast<size_t>(a));
    });
}

// Asks for every cache line of a record ahead of its use.
void Anticipa(const CerchioCritico* c) {
    const char* p = reinterpret_cast<const char*>(c);
    for (size_t b = 0; b < sizeof(CerchioCritico); b += 64) __builtin_prefetch(p + b, 1);
    __builtin_prefetch(p + sizeof(CerchioCritico) - 1, 1);
}

// Moves the record at `da` to the room at `verso` as bytes: the record
// at `verso` is not destroyed first, and `da` is left as room, its record
// not destroyed after. A record holds no pointer into itself (its polyline
// and its own rows are blocks of the heap, its table's rows an array the
// table holds), so the same bytes elsewhere are the same record. The cycles
// of a sort move the records so: a copy of the bytes, where a move
// assignment would also release and reset what it replaces.
void Sposta(CerchioCritico* verso, const CerchioCritico* da) {
    std::memcpy(static_cast<void*>(verso), static_cast<const void*>(da), sizeof(CerchioCritico));
}

CerchioCritico* Stanza(size_t n) {
    if (n > SIZE_MAX / sizeof(CerchioCritico)) return nullptr;
    return static_cast<CerchioCritico*>(::operator new(n * sizeof(CerchioCritico), std::nothrow));
}

// The memory of emptied tables, kept for the next ones: an analysis run
// releases the previous run's table and builds one of about the same size,
// and memory already written once costs no page fault when it is written
// again, nor a release of its pages that every thread of the process feels
// (the blocks are large enough to be mapped on their own). Kept: the two
// largest blocks of records (a table that outgrows its room moves into a
// second one) and the largest flat arrays; small ones go back to the
// allocator at once.
// A block is handed out for a request of at least half its size, so that a
// small table never holds a run's memory.
class MemoriaTabelle {
public:
    ~MemoriaTabelle() {
        std::lock_guard<std::mutex> lock(mutex_);
        chiusa_ = true;
        for (Blocco& b : blocchi_) ::operator delete(std::exchange(b.record, nullptr));
    }

    // A block for at least n records, its room in *capacita; null when none
    // is kept.
    CerchioCritico* Prendi(size_t n, size_t* capacita) {
        if (!Conviene(n * sizeof(CerchioCritico))) return nullptr;
        std::lock_guard<std::mutex> lock(mutex_);
        Blocco* scelto = nullptr;
        for (Blocco& b : blocchi_)
            if (b.record && b.capacita >= n && b.capacita / 2 <= n && (!scelto || b.capacita < scelto->capacita))
                scelto = &b;
        if (!scelto) return nullptr;
        *capacita = scelto->capacita;
        scelto->capacita = 0;
        return std::exchange(scelto->record, nullptr);
    }

    // Takes a block without records (or releases it).
    void Lascia(CerchioCritico* record, size_t capacita) {
        if (!record) return;
        if (Conviene(capacita * sizeof(CerchioCritico))) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!chiusa_) {
                // In place of an empty slot or of the smallest block kept.
                Blocco* minimo = &blocchi_[0];
                for (Blocco& b : blocchi_)
                    if (b.capacita < minimo->capacita) minimo = &b;
                if (minimo->capacita < capacita) {
                    std::swap(minimo->record, record);
                    std::swap(minimo->capacita, capacita);
                }
            }
        }
        ::operator delete(record);
    }

    // Flat arrays with room for at least n items, into an empty v.
    template <class T>
    void Prendi(VettoreRighe<T>& v, size_t n) {
        if (!v.empty() || v.capacity() >= n || !Conviene(n * sizeof(T))) return;
        std::lock_guard<std::mutex> lock(mutex_);
        VettoreRighe<T>& r = Riserva<T>();
        if (r.capacity() >= n && r.capacity() / 2 <= n) v.swap(r);
    }

    // Takes the room of v (emptied) when it is more than the room kept.
    template <class T>
    void Lascia(VettoreRighe<T>& v) {
        v.clear();
        if (!Conviene(v.capacity() * sizeof(T))) return;
        VettoreRighe<T> vecchia;
        std::lock_guard<std::mutex> lock(mutex_);
        if (chiusa_) return;
        VettoreRighe<T>& r = Riserva<T>();
        if (r.capacity() >= v.capacity()) return;
        // The smaller room is released outside the lock.
        vecchia.swap(r);
        r.swap(v);
    }

private:
    struct Blocco {
        CerchioCritico* record = nullptr;
        size_t capacita = 0;
    };
    std::mutex mutex_;
    bool chiusa_ = false;
    Blocco blocchi_[2];
    VettoreRighe<double> fs_;
    VettoreRighe<ImpegnoIntervento> elementi_;

    // Below a few megabytes the allocator reuses the memory well enough.
    static bool Conviene(size_t byte) { return byte >= (size_t{4} << 20); }

    template <class T>
    VettoreRighe<T>& Riserva() {
        if constexpr (std::is_same_v<T, double>)
            return fs_;
        else
            return elementi_;
    }
};

// Set once the kept memory has gone at the program's end: what is released
// later goes straight back to the allocator.
bool MemoriaChiusa = false;

MemoriaTabelle* Memoria() {
    static struct Custode {
        MemoriaTabelle memoria;
        ~Custode() { MemoriaChiusa = true; }
    } custode;
    return MemoriaChiusa ? nullptr : &custode.memoria;
}

CerchioCritico* PrendiBlocco(size_t n, size_t* capacita) {
    MemoriaTabelle* m = Memoria();
    return m ? m->Prendi(n, capacita) : nullptr;
}

void LasciaBlocco(CerchioCritico* record, size_t capacita) {
    if (MemoriaTabelle* m = Memoria())
        m->Lascia(record, capacita);
    else
        ::operator delete(record);
}

template <class T>
void PrendiRighe(VettoreRighe<T>& v, size_t n) {
    if (MemoriaTabelle* m = Memoria()) m->Prendi(v, n);
}

template <class T>
void LasciaRighe(VettoreRighe<T>& v) {
    if (MemoriaTabelle* m = Memoria()) m->Lascia(v);
    VettoreRighe<T>().swap(v);
}

// Marks in visto (one byte for each of the n places) the old places that
// ordine names; false when one is out of range or named twice, or without
// memory.
bool SegnaOrdine(const std::vector<int>& ordine, size_t n, std::vector<uint8_t>& visto) {
    try {
        visto.assign(n, 0);
    } catch (...) {
        return false;
    }
    for (const int k : ordine) {
        if (k < 0 || static_cast<size_t>(k) >= n || visto[static_cast<size_t>(k)]) return false;
        visto[static_cast<size_t>(k)] = 1;
    }
    return true;
}

}  // namespace

TabellaRisultati::TabellaRisultati(int32_t* conteggio) : piatto_(std::make_unique<Piatto>()), conteggio_(conteggio) {}

TabellaRisultati::~TabellaRisultati() {
    // On this thread alone: the project's table goes at the program's end,
    // after the pool of threads.
    for (size_t i = 0; i < numero_; ++i) record_[i].~CerchioCritico();
    ::operator delete(record_);
}

void TabellaRisultati::Allinea() {
    const size_t n = static_cast<size_t>(Numero());
    if (n < numero_) Distruggi(n);
}

void TabellaRisultati::Conta() {
    if (conteggio_) *conteggio_ = static_cast<int32_t>(numero_);
}

void TabellaRisultati::Domicilia(CerchioCritico& c) {
    c.fs.tabella_ = &piatto_->fs;
    c.elementi.tabella_ = &piatto_->elementi;
}

bool TabellaRisultati::Rialloca(size_t capacita) {
    capacita = std::max(capacita, numero_);
    CerchioCritico* nuovi = capacita > 0 ? PrendiBlocco(capacita, &capacita) : nullptr;
    if (capacita > 0 && !nuovi) nuovi = Stanza(capacita);
    if (capacita > 0 && !nuovi) return false;
    CerchioCritico* vecchi = record_;
    // A move hands the rows over (same flat arrays) and cannot fail.
    InParti(numero_, [&](size_t da, size_t a) {
        for (size_t i = da; i < a; ++i) {
            ::new (static_cast<void*>(nuovi + i)) CerchioCritico(std::move(vecchi[i]));
            vecchi[i].~CerchioCritico();
        }
    });
    LasciaBlocco(vecchi, capacita_);
    record_ = nuovi;
    capacita_ = capacita;
    return true;
}

void TabellaRisultati::Distruggi(size_t n) {
    if (n >= numero_) return;
    ++versione_;
    ++insieme_;
    CerchioCritico* r = record_ + n;
    InParti(numero_ - n, [r](size_t da, size_t a) {
        for (size_t i = da; i < a; ++i) r[i].~CerchioCritico();
    });
    numero_ = n;
}

int TabellaRisultati::Indice(const CerchioCritico& c) const {
    const CerchioCritico* p = &c;
    if (numero_ == 0 || p < record_ || p >= record_ + numero_) return -1;
    return static_cast<int>(p - record_);
}

int TabellaRisultati::Aggiungi(const CerchioCritico& c) {
    Allinea();
    if (Indice(c) >= 0) {
        // A record of this table moves when the table grows: copied first.
        const CerchioCritico copia(c);
        return Aggiungi(copia);
    }
    if (numero_ == capacita_ && !Rialloca(std::max<size_t>(16, 2 * capacita_))) return -1;
    CerchioCritico* r = ::new (static_cast<void*>(record_ + numero_)) CerchioCritico();
    Domicilia(*r);
    try {
        *r = c;
    } catch (...) {
        r->~CerchioCritico();
        return -1;
    }
    ++numero_;
    Conta();
    return static_cast<int>(numero_) - 1;
}

bool TabellaRisultati::Ridimensiona(int n) { return Ridimensiona(n, nullptr); }

bool TabellaRisultati::Ridimensiona(int n, const std::function<void(CerchioCritico&, int64_t)>& scrivi) {
    Allinea();
    const size_t nuovo = static_cast<size_t>(std::max(n, 0));
    if (nuovo <= numero_) {
        Tronca(n);
        return true;
    }
    // Growing one record at a time stays linear.
    if (nuovo > capacita_ && !Rialloca(std::max(nuovo, 2 * numero_))) return false;
    CerchioCritico* r = record_;
    Piatto* piatto = piatto_.get();
    // A part whose writing fails (without memory for a copy) takes back its
    // own records; the records of the parts done are taken back after.
    std::mutex mutex;
    // Records written by scrivi cost more than moved ones: smaller parts,
    // so that the few thousand records of a round of the generation reach
    // every thread.
    const int64_t perParteScritti = scrivi ? 512 : 2048;
    std::vector<std::pair<size_t, size_t>> fatte;
    fatte.reserve(static_cast<size_t>(NumeroThreadAnalisi()) + 1);
    bool fallita = false;
    InParti(nuovo - numero_, [&, primo = numero_](size_t da, size_t a) {
        size_t i = primo + da;
        try {
            for (; i < primo + a; ++i) {
                CerchioCritico* c = ::new (static_cast<void*>(r + i)) CerchioCritico();
                c->fs.tabella_ = &piatto->fs;
                c->elementi.tabella_ = &piatto->elementi;
                if (scrivi) scrivi(*c, static_cast<int64_t>(i));
            }
        } catch (...) {
            // Record i was made when it was not its constructor that failed:
            // the constructor of an empty record does not throw.
            for (size_t j = primo + da; j <= i; ++j) r[j].~CerchioCritico();
            const std::lock_guard<std::mutex> lock(mutex);
            fallita = true;
            return;
        }
        const std::lock_guard<std::mutex> lock(mutex);
        fatte.emplace_back(primo + da, primo + a);
    }, perParteScritti);
    if (fallita) {
        for (const auto& [da, a] : fatte)
            for (size_t j = da; j < a; ++j) r[j].~CerchioCritico();
        return false;
    }
    numero_ = nuovo;
    Conta();
    return true;
}

void TabellaRisultati::Tronca(int n) {
    Allinea();
    if (n <= 0) {
        Distruggi(0);
        piatto_->fs.clear();
        piatto_->elementi.clear();
    } else if (static_cast<size_t>(n) < numero_) {
        Distruggi(static_cast<size_t>(n));
    }
    Conta();
}

void TabellaRisultati::Svuota() {
    Distruggi(0);
    LasciaBlocco(record_, capacita_);
    record_ = nullptr;
    capacita_ = 0;
    LasciaRighe(piatto_->fs);
    LasciaRighe(piatto_->elementi);
    Conta();
}

bool TabellaRisultati::Riserva(int64_t n, int64_t righe, int64_t voci) {
    Allinea();
    if (n > 0 && static_cast<size_t>(n) > capacita_ && !Rialloca(static_cast<size_t>(n))) return false;
    try {
        if (righe > 0) PrendiRighe(piatto_->fs, static_cast<size_t>(righe));
        if (voci > 0) PrendiRighe(piatto_->elementi, static_cast<size_t>(voci));
        if (righe > 0) piatto_->fs.reserve(static_cast<size_t>(righe));
        if (voci > 0) piatto_->elementi.reserve(static_cast<size_t>(voci));
    } catch (...) {
        return false;
    }
    return true;
}

bool TabellaRisultati::Accantona(int64_t valori, int64_t voci, int64_t* primoValore, int64_t* primaVoce) {
    Piatto& p = *piatto_;
    const size_t fs = p.fs.size(), elementi = p.elementi.size();
    if (valori < 0 || voci < 0) return false;
    try {
        p.fs.resize(fs + static_cast<size_t>(valori));
        p.elementi.resize(elementi + static_cast<size_t>(voci));
    } catch (...) {
        p.fs.resize(fs);
        return false;
    }
    *primoValore = static_cast<int64_t>(fs);
    *primaVoce = static_cast<int64_t>(elementi);
    return true;
}

bool TabellaRisultati::NuovoPiatto(const std::vector<int>* ordine, size_t quanti, Piatto& piatto,
                                   std::vector<int64_t>& fs, std::vector<int64_t>& voci) const {
    if (!PreparaPiatto(ordine, quanti, piatto, fs, voci)) return false;
    CopiaPiatto(ordine, 0, quanti, piatto, fs, voci);
    return true;
}

bool TabellaRisultati::PreparaPiatto(const std::vector<int>* ordine, size_t quanti, Piatto& piatto,
                                     std::vector<int64_t>& fs, std::vector<int64_t>& voci) const {
    constexpr size_t righe = static_cast<size_t>(CerchioCritico::NumeroMetodi);
    try {
        fs.assign(quanti, -1);
        voci.assign(quanti, -1);
    } catch (...) {
        return false;
    }
    // Each record's place.
    size_t valori = 0, elementi = 0;
    for (size_t k = 0; k < quanti; ++k) {
        const CerchioCritico& c = record_[ordine ? static_cast<size_t>((*ordine)[k]) : k];
        if (c.fs) fs[k] = static_cast<int64_t>(valori);
        if (c.elementi) voci[k] = static_cast<int64_t>(elementi);
        valori += righe * static_cast<size_t>(c.fs.colonne_);
        elementi += righe * static_cast<size_t>(c.elementi.colonne_);
    }
    try {
        PrendiRighe(piatto.fs, valori);
        PrendiRighe(piatto.elementi, elementi);
        piatto.fs.resize(valori);
        piatto.elementi.resize(elementi);
    } catch (...) {
        return false;
    }
    return true;
}

void TabellaRisultati::CopiaPiatto(const std::vector<int>* ordine, size_t da, size_t a, Piatto& piatto,
                                   const std::vector<int64_t>& fs, const std::vector<int64_t>& voci) const {
    constexpr size_t righe = static_cast<size_t>(CerchioCritico::NumeroMetodi);
    const Piatto& vecchio = *piatto_;
    // A share of the records to each thread.
    InParti(a - da, [&](size_t primo, size_t ultimo) {
        for (size_t k = da + primo; k < da + ultimo; ++k) {
            const CerchioCritico& c = record_[ordine ? static_cast<size_t>((*ordine)[k]) : k];
            if (c.fs)
                std::copy_n(vecchio.fs.data() + c.fs.posizione_, righe * static_cast<size_t>(c.fs.colonne_),
                            piatto.fs.data() + fs[k]);
            if (c.elementi)
                std::copy_n(vecchio.elementi.data() + c.elementi.posizione_,
                            righe * static_cast<size_t>(c.elementi.colonne_), piatto.elementi.data() + voci[k]);
        }
    });
}

void TabellaRisultati::AdottaPiatto(Piatto& piatto, const std::vector<int64_t>& fs, const std::vector<int64_t>& voci) {
    InParti(fs.size(), [&](size_t da, size_t a) {
        for (size_t k = da; k < a; ++k) {
            record_[k].fs.posizione_ = fs[k];
            record_[k].elementi.posizione_ = voci[k];
            record_[k].fs.spazio_ = record_[k].elementi.spazio_ = 0;
        }
    });
    // The records point at the table's arrays, which stay where they are:
    // only their contents change.
    piatto_->fs.swap(piatto.fs);
    piatto_->elementi.swap(piatto.elementi);
    LasciaRighe(piatto.fs);
    LasciaRighe(piatto.elementi);
}

bool TabellaRisultati::Ordina(const std::vector<int>& ordine) {
    Allinea();
    const size_t n = numero_;
    const size_t quanti = ordine.size();
    // The whole permutation: the records named, then the others (dropped
    // at the end). Position j receives the old record tutti[j].
    std::vector<int> tutti;
    std::vector<uint8_t> visto;
    if (!SegnaOrdine(ordine, n, visto)) return false;
    try {
        tutti.reserve(n);
    } catch (...) {
        return false;
    }
    tutti = ordine;
    for (size_t k = 0; k < n; ++k)
        if (!visto[k]) tutti.push_back(static_cast<int>(k));
    // Records dropped leave holes in the flat arrays: those are made anew in
    // the new order.
    const bool piatto = quanti < n;
    Piatto nuovo;
    std::vector<int64_t> posizioneFS, posizioneVoci;
    if (piatto && !NuovoPiatto(&ordine, quanti, nuovo, posizioneFS, posizioneVoci)) return false;
    if (!Permuta(tutti, visto)) return false;
    ++versione_;
    Distruggi(quanti);
    if (piatto) AdottaPiatto(nuovo, posizioneFS, posizioneVoci);
    Conta();
    return true;
}

bool TabellaRisultati::Ordina(const std::vector<int>& ordine, const std::function<void(CerchioCritico&, int)>& finisci) {
    Allinea();
    const size_t n = numero_;
    std::vector<uint8_t> visto;
    if (ordine.size() != n || !SegnaOrdine(ordine, n, visto)) return false;
    if (!Permuta(ordine, visto, &finisci)) return false;
    ++versione_;
    Conta();
    return true;
}

TabellaRisultati::EsitoPassi TabellaRisultati::OrdinaAPassi(const std::vector<int>& ordine, int64_t perPasso,
                                                            LavoroLungo& lavoro) {
    Allinea();
    const size_t n = numero_;
    std::vector<uint8_t> visto;
    if (ordine.size() != n || !SegnaOrdine(ordine, n, visto)) return EsitoPassi::Fallita;
    if (n == 0) return EsitoPassi::Ordinata;
    size_t capacita = n;
    CerchioCritico* nuovi = PrendiBlocco(n, &capacita);
    if (!nuovi) nuovi = Stanza(n);
    if (!nuovi) {
        // No room for a second block: the records move in place along the
        // cycles of the order, which cannot stop halfway, so in one go.
        if (!Permuta(ordine, visto)) return EsitoPassi::Fallita;
        ++versione_;
        Conta();
        return EsitoPassi::Ordinata;
    }
    // Each record is copied as bytes (Sposta) to its new place: the copies
    // are the records once the new block is taken in, and mere bytes to
    // release until then, the records staying whole in the old block.
    constexpr size_t anticipo = 8;
    const CerchioCritico* vecchi = record_;
    const uint64_t versione = versione_;
    const size_t passo = static_cast<size_t>(std::max<int64_t>(perPasso, 1));
    for (size_t inizio = 0; inizio < n; inizio += passo) {
        const size_t fine = std::min(n, inizio + passo);
        InParti(fine - inizio, [&](size_t da, size_t a) {
            for (size_t k = inizio + da; k < inizio + a; ++k) {
                // The records read are scattered: asked of the memory some
                // copies ahead.
                if (k + anticipo < inizio + a) Anticipa(vecchi + ordine[k + anticipo]);
                Sposta(nuovi + k, vecchi + ordine[k]);
            }
        });
        const bool avanti = lavoro.Prosegui(static_cast<double>(fine) / static_cast<double>(n));
        if (!avanti || record_ != vecchi || numero_ != n || versione_ != versione ||
            static_cast<size_t>(Numero()) != n) {
            LasciaBlocco(nuovi, capacita);
            return EsitoPassi::Fermata;
        }
    }
    // The old block goes without its records being destroyed: they live on
    // in the new one.
    LasciaBlocco(record_, capacita_);
    record_ = nuovi;
    capacita_ = capacita;
    ++versione_;
    Conta();
    return EsitoPassi::Ordinata;
}

namespace {

// The cycles of a permutation (place q takes the record of place
// prende[q]; the places that keep theirs left out), cut into pieces that
// the threads move side by side: the places one cycle after the other
// (posti), piece s from inizi[s] to inizi[s + 1] (an end mark after the
// last piece), and the first and the last piece of its cycle.
struct PezziCicli {
    std::vector<int> posti;
    std::vector<size_t> inizi, primo, ultimo;

    // `visto`: scratch of one byte for each place. Throws std::bad_alloc.
    void Taglia(const std::vector<int>& prende, std::vector<uint8_t>& visto, size_t lunghezza) {
        const size_t n = prende.size();
        posti.clear();
        inizi.clear();
        primo.clear();
        ultimo.clear();
        posti.reserve(n);
        std::fill(visto.begin(), visto.end(), uint8_t(0));
        for (size_t i = 0; i < n; ++i) {
            if (visto[i] || prende[i] == static_cast<int>(i)) continue;
            const size_t inizioCiclo = posti.size(), primoPezzo = inizi.size();
            for (size_t j = i; !visto[j]; j = static_cast<size_t>(prende[j])) {
                visto[j] = 1;
                posti.push_back(static_cast<int>(j));
            }
            for (size_t q = inizioCiclo; q < posti.size(); q += lunghezza) inizi.push_back(q);
            primo.resize(inizi.size(), primoPezzo);
            ultimo.resize(inizi.size(), inizi.size() - 1);
        }
        inizi.push_back(posti.size());
    }
    size_t Pezzi() const { return inizi.size() - 1; }
    // The piece after s along its cycle (the cycle's first after its last).
    size_t Seguente(size_t s) const { return s == ultimo[s] ? primo[s] : s + 1; }
    // The piece before s along its cycle (the cycle's last before its first).
    size_t Precedente(size_t s) const { return s == primo[s] ? ultimo[s] : s - 1; }
    size_t PrimoPosto(size_t s) const { return static_cast<size_t>(posti[inizi[s]]); }
    size_t UltimoPosto(size_t s) const { return static_cast<size_t>(posti[inizi[s + 1] - 1]); }
};

// finisci(record, place) on each record of r that the order `ordine`
// leaves in its place.
void FinisciFermi(CerchioCritico* r, const std::vector<int>& ordine,
                  const std::function<void(CerchioCritico&, int)>& finisci) {
    InParti(ordine.size(), [&](size_t da, size_t a) {
        for (size_t i = da; i < a; ++i)
            if (ordine[i] == static_cast<int>(i)) finisci(r[i], static_cast<int>(i));
    });
}

}  // namespace

bool TabellaRisultati::Permuta(const std::vector<int>& tutti, std::vector<uint8_t>& visto,
                               const std::function<void(CerchioCritico&, int)>* finisci) {
    // The records move in place along the cycles of the permutation, each
    // once, without a second block of records (whose pages would all be
    // new). A cycle p0 -> p1 -> ... -> pL (p[j+1] = tutti[p[j]]) shifts its
    // records by one place: p[j] takes the record of p[j+1], pL the one of
    // p0. Long cycles are cut into segments that the threads shift side by
    // side: the first record of each segment is put aside first, and the
    // last place of a segment takes the record put aside by the next one.
    constexpr size_t lunghezzaSegmento = 512;
    constexpr size_t anticipo = 8;
    PezziCicli cicli;
    try {
        cicli.Taglia(tutti, visto, lunghezzaSegmento);
    } catch (...) {
        return false;
    }
    const size_t segmenti = cicli.Pezzi();
    const std::vector<int>& posti = cicli.posti;
    const std::vector<size_t>& inizi = cicli.inizi;
    CerchioCritico* r = record_;
    // The records that stay where they are, finished where they lie.
    auto fermi = [&] {
        if (finisci) FinisciFermi(r, tutti, *finisci);
    };
    if (segmenti == 0) {
        fermi();
        return true;
    }
    // The records move as bytes (Sposta): each one leaves its place once and
    // arrives at its new one once, so that no record is made or destroyed.
    struct Messo {
        alignas(CerchioCritico) unsigned char byte[sizeof(CerchioCritico)];
    };
    std::vector<Messo> messi;
    try {
        messi.resize(segmenti);
    } catch (...) {
        return false;
    }
    auto messo = [&](size_t s) { return reinterpret_cast<CerchioCritico*>(messi[s].byte); };
    for (size_t s = 0; s < segmenti; ++s) Sposta(messo(s), r + posti[inizi[s]]);
    EseguiInParallelo(static_cast<int64_t>(segmenti), 8, [&](int, int64_t da, int64_t a) {
        for (int64_t s = da; s < a; ++s) {
            // A segment ends where the next one starts (the next cycle's
            // first one after the last segment of a cycle).
            const size_t primo = inizi[static_cast<size_t>(s)], ultimo = inizi[static_cast<size_t>(s) + 1] - 1;
            for (size_t q = primo; q < ultimo; ++q) {
                // The places are scattered: the records some moves ahead are
                // asked of the memory while this one moves.
                if (q + anticipo < ultimo) Anticipa(r + posti[q + anticipo + 1]);
                Sposta(r + posti[q], r + posti[q + 1]);
                if (finisci) (*finisci)(r[posti[q]], posti[q + 1]);
            }
            const size_t seg = cicli.Seguente(static_cast<size_t>(s));
            Sposta(r + posti[ultimo], messo(seg));
            if (finisci) (*finisci)(r[posti[ultimo]], posti[inizi[seg]]);
        }
    });
    fermi();
    return true;
}

TabellaRisultati::EsitoPassi TabellaRisultati::OrdinaSulPostoAPassi(
    const std::vector<int>& ordine, int64_t perPasso, LavoroLungo& lavoro,
    const std::function<void(CerchioCritico&, int)>& finisci) {
    Allinea();
    const size_t n = numero_;
    constexpr size_t lunghezzaPezzo = 512;
    constexpr size_t anticipo = 8;
    std::vector<uint8_t> visto;
    if (ordine.size() != n || !SegnaOrdine(ordine, n, visto)) return EsitoPassi::Fallita;
    // prende[q]: the place whose record place q takes, as the records lie
    // now; origine[q]: the old place of the record at q. Per round, the
    // cycles of prende cut into pieces.
    std::vector<int> prende, origine;
    PezziCicli cicli;
    try {
        prende = ordine;
        origine.resize(n);
    } catch (...) {
        return EsitoPassi::Fallita;
    }
    for (size_t q = 0; q < n; ++q) origine[q] = static_cast<int>(q);
    CerchioCritico* const r = record_;
    // The records that never move are finished where they lie.
    if (finisci) FinisciFermi(r, ordine, finisci);
    ++versione_;
    const uint64_t versione = versione_;
    const size_t passo = static_cast<size_t>(std::max<int64_t>(perPasso, 1));
    size_t fatti = 0;
    struct Messo {
        alignas(CerchioCritico) unsigned char byte[sizeof(CerchioCritico)];
    };
    for (;;) {
        try {
            cicli.Taglia(prende, visto, lunghezzaPezzo);
        } catch (...) {
            // Without memory for a round's scratch the records stay as the
            // rounds before left them, each once.
            return EsitoPassi::Fermata;
        }
        const size_t pezzi = cicli.Pezzi();
        if (pezzi == 0) break;
        const std::vector<int>& posti = cicli.posti;
        const std::vector<size_t>& inizi = cicli.inizi;
        // The pieces in steps of about `passo` records.
        for (size_t s = 0; s < pezzi;) {
            size_t t = s, spostati = 0;
            while (t < pezzi && spostati < passo) {
                spostati += inizi[t + 1] - inizi[t];
                ++t;
            }
            EseguiInParallelo(static_cast<int64_t>(t - s), 8, [&](int, int64_t da, int64_t a) {
                for (size_t k = s + static_cast<size_t>(da); k < s + static_cast<size_t>(a); ++k) {
                    // Piece k turns by one place: each place takes the record
                    // of the next one, the last the first one's, put aside.
                    const size_t primo = inizi[k], ultimo = inizi[k + 1] - 1;
                    Messo messo;
                    CerchioCritico* parte = reinterpret_cast<CerchioCritico*>(messo.byte);
                    Sposta(parte, r + posti[primo]);
                    const int origineParte = origine[static_cast<size_t>(posti[primo])];
                    for (size_t q = primo; q < ultimo; ++q) {
                        if (q + anticipo < ultimo) Anticipa(r + posti[q + anticipo + 1]);
                        const size_t qui = static_cast<size_t>(posti[q]), dopo = static_cast<size_t>(posti[q + 1]);
                        Sposta(r + qui, r + dopo);
                        origine[qui] = origine[dopo];
                        prende[qui] = static_cast<int>(qui);
                        if (finisci) finisci(r[qui], origine[qui]);
                    }
                    const size_t coda = static_cast<size_t>(posti[ultimo]);
                    Sposta(r + coda, parte);
                    origine[coda] = origineParte;
                    if (cicli.primo[k] == cicli.ultimo[k]) {
                        // A whole cycle: its last place has its record too.
                        prende[coda] = static_cast<int>(coda);
                        if (finisci) finisci(r[coda], origineParte);
                    } else {
                        // The record put aside belongs to the place before
                        // the piece, the last one of the piece before.
                        prende[cicli.UltimoPosto(cicli.Precedente(k))] = static_cast<int>(coda);
                    }
                }
            });
            s = t;
            // The bar at the share of the records moved (the first round
            // moves nearly all of them).
            fatti += spostati;
            const bool avanti = lavoro.Prosegui(std::min(1.0, static_cast<double>(fatti) / static_cast<double>(n)));
            if (!avanti || record_ != r || numero_ != n || versione_ != versione || static_cast<size_t>(Numero()) != n)
                return EsitoPassi::Fermata;
        }
    }
    ++versione_;
    Conta();
    return EsitoPassi::Ordinata;
}

void TabellaRisultati::Compatta() {
    Allinea();
    Piatto nuovo;
    std::vector<int64_t> posizioneFS, posizioneVoci;
    if (!NuovoPiatto(nullptr, numero_, nuovo, posizioneFS, posizioneVoci)) return;
    AdottaPiatto(nuovo, posizioneFS, posizioneVoci);
    if (capacita_ > numero_) Rialloca(numero_);
}

bool TabellaRisultati::TroncaAPassi(int n, int64_t perPasso, LavoroLungo& lavoro) {
    const size_t fino = static_cast<size_t>(std::max(n, 0));
    const size_t passo = static_cast<size_t>(std::max<int64_t>(perPasso, 1));
    while (numero_ > fino + passo) {
        Distruggi(numero_ - passo);
        // The header never counts records that are gone (a lower count
        // written there stays until the last step).
        if (conteggio_ && *conteggio_ > static_cast<int32_t>(numero_)) Conta();
        lavoro.Prosegui();
        if (lavoro.Cambiati()) return false;
    }
    Tronca(n);
    return true;
}

TabellaRisultati::EsitoPassi TabellaRisultati::CompattaAPassi(int64_t perPasso, LavoroLungo& lavoro) {
    if (!TroncaAPassi(Numero(), perPasso, lavoro)) return EsitoPassi::Fermata;
    const size_t n = numero_;
    const size_t passo = static_cast<size_t>(std::max<int64_t>(perPasso, 1));
    // The rows are copied into new arrays a step at a time, the records
    // reading the old ones until the new ones take their place at once.
    Piatto nuovo;
    std::vector<int64_t> posizioneFS, posizioneVoci;
    if (!PreparaPiatto(nullptr, n, nuovo, posizioneFS, posizioneVoci)) return EsitoPassi::Fallita;
    const CerchioCritico* vecchi = record_;
    const uint64_t versione = versione_;
    for (size_t inizio = 0; inizio < n; inizio += passo) {
        const size_t fine = std::min(n, inizio + passo);
        CopiaPiatto(nullptr, inizio, fine, nuovo, posizioneFS, posizioneVoci);
        const bool avanti = lavoro.Prosegui(0.5 * static_cast<double>(fine) / static_cast<double>(n));
        if (!avanti || record_ != vecchi || numero_ != n || versione_ != versione ||
            static_cast<size_t>(Numero()) != n) {
            LasciaRighe(nuovo.fs);
            LasciaRighe(nuovo.elementi);
            return EsitoPassi::Fermata;
        }
    }
    AdottaPiatto(nuovo, posizioneFS, posizioneVoci);
    if (capacita_ <= numero_) return EsitoPassi::Ordinata;
    // The records gathered into a block of their own count, as a sort
    // that leaves them in their order gathers them.
    std::vector<int> ordine(n);
    for (size_t k = 0; k < n; ++k) ordine[k] = static_cast<int>(k);
    const LavoroLungo::Tratto tratto(&lavoro, 0.5, 1.0);
    return OrdinaAPassi(ordine, perPasso, lavoro);
}

void TabellaRisultati::Scambia(TabellaRisultati& o) {
    Allinea();
    o.Allinea();
    std::swap(record_, o.record_);
    std::swap(numero_, o.numero_);
    std::swap(capacita_, o.capacita_);
    piatto_.swap(o.piatto_);
    ++versione_;
    ++o.versione_;
    ++insieme_;
    ++o.insieme_;
    Conta();
    o.Conta();
}
