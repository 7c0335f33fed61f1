#include "U_tabellarisultati.h"

#include <algorithm>
#include <utility>

TabellaRisultati::TabellaRisultati(int32_t* conteggio) : piatto_(std::make_unique<Piatto>()), conteggio_(conteggio) {}

TabellaRisultati::~TabellaRisultati() = default;

void TabellaRisultati::Allinea() {
    const int n = Numero();
    if (n < static_cast<int>(record_.size())) record_.erase(record_.begin() + n, record_.end());
}

void TabellaRisultati::Conta() {
    if (conteggio_) *conteggio_ = static_cast<int32_t>(record_.size());
}

void TabellaRisultati::Domicilia(CerchioCritico& c) {
    c.fs.tabella_ = &piatto_->fs;
    c.elementi.tabella_ = &piatto_->elementi;
}

int TabellaRisultati::Indice(const CerchioCritico& c) const {
    const CerchioCritico* p = &c;
    if (record_.empty() || p < record_.data() || p >= record_.data() + record_.size()) return -1;
    return static_cast<int>(p - record_.data());
}

int TabellaRisultati::Aggiungi(const CerchioCritico& c) {
    Allinea();
    if (Indice(c) >= 0) {
        // A record of this table moves when the table grows: copied first.
        const CerchioCritico copia(c);
        return Aggiungi(copia);
    }
    try {
        record_.emplace_back();
    } catch (...) {
        return -1;
    }
    CerchioCritico& r = record_.back();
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
        record_.erase(record_.begin() + n, record_.end());
    }
    Conta();
}

void TabellaRisultati::Svuota() {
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
    std::vector<CerchioCritico> record;
    Piatto piatto;
    try {
        size_t righe = 0, voci = 0;
        for (const int k : ordine) {
            const CerchioCritico& c = record_[static_cast<size_t>(k)];
            righe += static_cast<size_t>(CerchioCritico::NumeroMetodi) * static_cast<size_t>(c.fs.colonne_);
            voci += static_cast<size_t>(CerchioCritico::NumeroMetodi) * static_cast<size_t>(c.elementi.colonne_);
        }
        record.reserve(ordine.size());
        piatto.fs.reserve(righe);
        piatto.elementi.reserve(voci);
    } catch (...) {
        return false;
    }
    const Piatto& vecchio = *piatto_;
    for (const int k : ordine) {
        CerchioCritico& c = record.emplace_back(std::move(record_[static_cast<size_t>(k)]));
        if (c.fs) {
            const size_t n = static_cast<size_t>(CerchioCritico::NumeroMetodi) * static_cast<size_t>(c.fs.colonne_);
            const int64_t p = static_cast<int64_t>(piatto.fs.size());
            piatto.fs.insert(piatto.fs.end(), vecchio.fs.data() + c.fs.posizione_,
                             vecchio.fs.data() + c.fs.posizione_ + n);
            c.fs.posizione_ = p;
        }
        if (c.elementi) {
            const size_t n =
                static_cast<size_t>(CerchioCritico::NumeroMetodi) * static_cast<size_t>(c.elementi.colonne_);
            const int64_t p = static_cast<int64_t>(piatto.elementi.size());
            piatto.elementi.insert(piatto.elementi.end(), vecchio.elementi.data() + c.elementi.posizione_,
                                   vecchio.elementi.data() + c.elementi.posizione_ + n);
            c.elementi.posizione_ = p;
        }
    }
    // The records point at the table's arrays, which stay where they are:
    // only their contents change.
    record_.swap(record);
    piatto_->fs.swap(piatto.fs);
    piatto_->elementi.swap(piatto.elementi);
    Conta();
    return true;
}

void TabellaRisultati::Compatta() {
    Allinea();
    std::vector<int> ordine(record_.size());
    for (size_t i = 0; i < ordine.size(); ++i) ordine[i] = static_cast<int>(i);
    Ordina(ordine);
}

void TabellaRisultati::Scambia(TabellaRisultati& o) {
    Allinea();
    o.Allinea();
    record_.swap(o.record_);
    piatto_.swap(o.piatto_);
    Conta();
    o.Conta();
}
