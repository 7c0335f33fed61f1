/*
 * Keeps the records of the surfaces in one vector and their factor rows and element entries in two
 * flat arrays, which each record reaches through a table pointer and a position. Domicilia ties
 * new records to the arrays, and Ordina rebuilds the arrays and the positions together. The
 * operations that add, cut, order or exchange records first call Allinea, which drops the records
 * beyond Numero(), and after a change Conta writes the size to the counter given at construction.
 * Growth that finds no memory is reported by the return value.
 */
#include "U_tabellarisultati.h"

#include <algorithm>
#include <utility>

#include "Dati.h"
#include "Ze_parallelo.h"

TabellaRisultati::TabellaRisultati(int32_t* conteggio) : piatto_(std::make_unique<Piatto>()), conteggio_(conteggio) {}

TabellaRisultati::~TabellaRisultati() = default;

void TabellaRisultati::Allinea() {
    const int n = Numero();
    if (n < static_cast<int>(record_.size())) record_.erase(record_.begin() + n, record_.end());
}

void TabellaRisultati::Conta() {
    // The counter belongs to the caller and may be null: the table then reports its size to
    // nobody.
    if (conteggio_) *conteggio_ = static_cast<int32_t>(record_.size());
}

void TabellaRisultati::Domicilia(CerchioCritico& c) {
    // The addresses are those of the arrays inside the heap-held Piatto, so they stay good when
    // Scambia hands the whole Piatto to another table.
    c.fs.tabella_ = &piatto_->fs;
    c.elementi.tabella_ = &piatto_->elementi;
}

int TabellaRisultati::Indice(const CerchioCritico& c) const {
    const CerchioCritico* p = &c;
    // A record is known by its address, not its contents: a copy of a record of this table gives
    // -1.
    if (record_.empty() || p < record_.data() || p >= record_.data() + record_.size()) return -1;
    return static_cast<int>(p - record_.data());
}

int TabellaRisultati::Aggiungi(const CerchioCritico& c) {
    Allinea();
    if (Indice(c) >= 0) {
        // A record of this table moves when the table grows: copied first.
        const CerchioCritico copia(c);
        // The copy lies outside the table, so this second call cannot come back here.
        return Aggiungi(copia);
    }
    try {
        record_.emplace_back();
    } catch (...) {
        return -1;
    }
    CerchioCritico& r = record_.back();
    // The record gets its tables before the assignment, which needs them to place the rows. If the
    // assignment fails the record is taken off again, and the counter has not yet moved.
    Domicilia(r);
    try {
        r = c;
    } catch (...) {
        record_.pop_back();
        return -1;
    }
    Conta();
    return static_cast<int>(record_.size()) - 1;
}

bool TabellaRisultati::Ridimensiona(int n) {
    Allinea();
    n = std::max(n, 0);
    const size_t prima = record_.size();
    if (static_cast<size_t>(n) <= prima) {
        Tronca(n);
        return true;
    }
    try {
        record_.resize(static_cast<size_t>(n));
    } catch (...) {
        return false;
    }
    // Only the records just made lack their tables; those before `prima` got them when they were
    // added.
    for (size_t i = prima; i < record_.size(); ++i) Domicilia(record_[i]);
    Conta();
    return true;
}

void TabellaRisultati::Tronca(int n) {
    Allinea();
    if (n <= 0) {
        record_.clear();
        piatto_->fs.clear();
        piatto_->elementi.clear();
    } else if (static_cast<size_t>(n) < record_.size()) {
        // Only the records are cut here: the flat arrays are not shortened, and Ordina or Compatta
        // makes them anew without the rows left over.
        record_.erase(record_.begin() + n, record_.end());
    }
    Conta();
}

void TabellaRisultati::Svuota() {
    // Swapping with an empty vector gives the memory back, while the clear in Tronca keeps it for
    // reuse.
    std::vector<CerchioCritico>().swap(record_);
    std::vector<double>().swap(piatto_->fs);
    std::vector<ImpegnoIntervento>().swap(piatto_->elementi);
    Conta();
}

bool TabellaRisultati::Riserva(int64_t n, int64_t righe, int64_t voci) {
    Allinea();
    try {
        if (n > 0) record_.reserve(static_cast<size_t>(n));
        if (righe > 0) piatto_->fs.reserve(static_cast<size_t>(righe));
        if (voci > 0) piatto_->elementi.reserve(static_cast<size_t>(voci));
    } catch (...) {
        return false;
    }
    return true;
}

bool TabellaRisultati::Ordina(const std::vector<int>& ordine) {
    Allinea();
    const size_t n = record_.size();
    constexpr size_t righe = static_cast<size_t>(CerchioCritico::NumeroMetodi);
    // The full permutation: the records named, then the others (dropped at
    // the end); the flat arrays are made anew in the new order.
    std::vector<int> tutti;
    std::vector<int64_t> posizioneFS, posizioneVoci;
    Piatto piatto;
    try {
        std::vector<uint8_t> nominato(n, 0);
        tutti.reserve(n);
        for (const int k : ordine) {
            // An index out of range or named twice ends the work before any record has moved.
            if (k < 0 || static_cast<size_t>(k) >= n || nominato[static_cast<size_t>(k)]) return false;
            nominato[static_cast<size_t>(k)] = 1;
            tutti.push_back(k);
        }
        for (size_t k = 0; k < n; ++k)
            if (!nominato[k]) tutti.push_back(static_cast<int>(k));
        posizioneFS.assign(ordine.size(), -1);
        posizioneVoci.assign(ordine.size(), -1);
    } catch (...) {
        return false;
    }
    // The rows in the new order: each record's place first, then the copies
    // (a share of the records to each thread).
    const Piatto& vecchio = *piatto_;
    size_t valori = 0, voci = 0;
    for (size_t k = 0; k < ordine.size(); ++k) {
        const CerchioCritico& c = record_[static_cast<size_t>(ordine[k])];
        if (c.fs) posizioneFS[k] = static_cast<int64_t>(valori);
        if (c.elementi) posizioneVoci[k] = static_cast<int64_t>(voci);
        // A record takes one value per method and column, all in one block, so its position and
        // column count are enough to copy it.
        valori += righe * static_cast<size_t>(c.fs.colonne_);
        voci += righe * static_cast<size_t>(c.elementi.colonne_);
    }
    try {
        piatto.fs.resize(valori);
        piatto.elementi.resize(voci);
    } catch (...) {
        return false;
    }
    const int64_t nominati = static_cast<int64_t>(ordine.size());
    // The threads need no lock: each record has its own stretch of the new arrays, fixed by the
    // loop above.
    EseguiInParallelo(nominati, RECORD_PER_THREAD, [&](int, int64_t da, int64_t a) {
        for (int64_t k = da; k < a; ++k) {
            const CerchioCritico& c = record_[static_cast<size_t>(ordine[static_cast<size_t>(k)])];
            if (c.fs)
                std::copy_n(vecchio.fs.data() + c.fs.posizione_, righe * static_cast<size_t>(c.fs.colonne_),
                            piatto.fs.data() + posizioneFS[static_cast<size_t>(k)]);
            if (c.elementi)
                std::copy_n(vecchio.elementi.data() + c.elementi.posizione_,
                            righe * static_cast<size_t>(c.elementi.colonne_),
                            piatto.elementi.data() + posizioneVoci[static_cast<size_t>(k)]);
        }
    });
    // The records move in place along the cycles of the permutation, once
    // each: no second block of records.
    std::vector<uint8_t> fatto(n, 0);
    // With `ordine` {2, 0} and three records, `tutti` is {2, 0, 1}: record 0 is held aside, 2 goes
    // to place 0, 1 to place 2, and the held one to place 1. The last place, a record not named,
    // is then erased.
    for (size_t i = 0; i < n; ++i) {
        if (fatto[i] || tutti[i] == static_cast<int>(i)) continue;
        CerchioCritico tenuto = std::move(record_[i]);
        size_t j = i;
        for (;;) {
            fatto[j] = 1;
            const size_t da = static_cast<size_t>(tutti[j]);
            if (da == i) break;
            record_[j] = std::move(record_[da]);
            j = da;
        }
        record_[j] = std::move(tenuto);
    }
    record_.erase(record_.begin() + static_cast<std::ptrdiff_t>(ordine.size()), record_.end());
    // The new positions are written only now, because the copies above still read the old ones and
    // the moves carried those along.
    for (size_t k = 0; k < record_.size(); ++k) {
        record_[k].fs.posizione_ = posizioneFS[k];
        record_[k].elementi.posizione_ = posizioneVoci[k];
    }
    // The records point at the table's arrays, which stay where they are:
    // only their contents change.
    piatto_->fs.swap(piatto.fs);
    piatto_->elementi.swap(piatto.elementi);
    Conta();
    return true;
}

void TabellaRisultati::Compatta() {
    Allinea();
    std::vector<int> ordine(record_.size());
    for (size_t i = 0; i < ordine.size(); ++i) ordine[i] = static_cast<int>(i);
    // The order is unchanged; what counts is that Ordina lays the rows out again with no gaps.
    if (!Ordina(ordine)) return;
    try {
        record_.shrink_to_fit();
    } catch (...) {
    }
}

void TabellaRisultati::Scambia(TabellaRisultati& o) {
    Allinea();
    o.Allinea();
    record_.swap(o.record_);
    piatto_.swap(o.piatto_);
    // The contents change hands but each table keeps its own counter, so both are written again.
    Conta();
    o.Conta();
}
