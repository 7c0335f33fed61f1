/*
 * Keeps one set of counts over the results table, stamped with the table's set version and record
 * number, and takes them as good only while both still match. A full count splits the records into
 * parts on threads, each part filling its own counts, and then merges them. A pass made elsewhere
 * notes the same stamp when it starts, and its counts are stored at the end only if the stamp has
 * not moved. Statuses changed in place adjust the stored counts by difference, so the caller must
 * hand over the statuses from before the change.
 */
#include "U_contirisultati.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "U_cerchiorott.h"
#include "Ze_parallelo.h"

namespace {

// The kept counts and the table they stand for: its set of records and
// their count.
struct Tenuti {
    bool validi = false;
    uint64_t insieme = 0;
    int numero = 0;
    ContiRisultati conti;
} tenuti;

bool Correnti() {
    return tenuti.validi && tenuti.insieme == SuperficiAnalizzate.VersioneInsieme() &&
           tenuti.numero == SuperficiAnalizzate.Numero();
}

// The records of a step of the counting pass for each thread: a few
// milliseconds on one thread.
constexpr int64_t RECORD_PER_PASSO = 16384;

// Counts records [da, a) by parts on the threads into c.
void ContaParti(int64_t da, int64_t a, ContiRisultati& c) {
    const int64_t n = a - da;
    if (n <= 0) return;
    // Each part has its own counts, so the threads share no total while they run and the merge
    // below needs no lock.
    std::vector<ContiRisultati> parti(static_cast<size_t>(std::max(1, PartiParallele(n, RECORD_PER_THREAD))));
    EseguiInParti(n, static_cast<int>(parti.size()), [&](int k, int64_t primo, int64_t ultimo) {
        ContiRisultati& p = parti[static_cast<size_t>(k)];
        // primo and ultimo are offsets within the range, so da is added: with da 16384, offset 0
        // reads record 16384.
        for (int64_t i = da + primo; i < da + ultimo; ++i) p.Vedi(SuperficiAnalizzate[i]);
    });
    for (const ContiRisultati& p : parti) c.Unisci(p);
}

}  // namespace

void ContiRisultati::Vedi(const CerchioCritico& c) {
    const bool mostrata = c.nascostoFiltro == 0;
    ++tutte;
    if (mostrata) ++mostrate;
    for (int m = 0; m < Metodi; ++m) {
        if (c.stato[m] == 0) continue;
        ++calcolateTutte[static_cast<size_t>(m)];
        if (mostrata) ++calcolateMostrate[static_cast<size_t>(m)];
    }
    // The test on the ordinate keeps infinite and NaN centres out of the maxima; such a record has
    // already been counted above.
    if (c.fuoriSelezione != 0 || c.TipoGenerica() || !std::isfinite(c.centro.y)) return;
    cimaTutte = std::max(cimaTutte, c.centro.y);
    if (mostrata) cimaMostrate = std::max(cimaMostrate, c.centro.y);
}

void ContiRisultati::Unisci(const ContiRisultati& o) {
    tutte += o.tutte;
    mostrate += o.mostrate;
    for (size_t m = 0; m < static_cast<size_t>(Metodi); ++m) {
        calcolateTutte[m] += o.calcolateTutte[m];
        calcolateMostrate[m] += o.calcolateMostrate[m];
    }
    cimaTutte = std::max(cimaTutte, o.cimaTutte);
    cimaMostrate = std::max(cimaMostrate, o.cimaMostrate);
}

bool ContiRisultati::operator==(const ContiRisultati& o) const {
    return tutte == o.tutte && mostrate == o.mostrate && calcolateTutte == o.calcolateTutte &&
           calcolateMostrate == o.calcolateMostrate && cimaTutte == o.cimaTutte && cimaMostrate == o.cimaMostrate;
}

const ContiRisultati& ContiTabella() {
    if (!Correnti()) ContaTabella(nullptr);
    return tenuti.conti;
}

bool ContaTabella(LavoroLungo* lavoro) {
    const int n = SuperficiAnalizzate.Numero();
    PassataConti passata;
    ContiRisultati& c = passata.conti;
    if (!lavoro) {
        ContaParti(0, n, c);
    } else {
        // The records are read as they stand at each step: what the events
        // let run between two steps may change them, and the count is then
        // given up (the work answers no).
        const int64_t passo = RECORD_PER_PASSO * std::max(1, NumeroThreadAnalisi());
        // For an empty table the loop does not run, so there is no division by n = 0, and the zero
        // counts are kept below.
        for (int64_t inizio = 0; inizio < n; inizio += passo) {
            const int64_t fine = std::min<int64_t>(n, inizio + passo);
            ContaParti(inizio, fine, c);
            if (!lavoro->Prosegui(static_cast<double>(fine) / static_cast<double>(n))) return false;
        }
    }
    passata.Tieni();
    return true;
}

PassataConti::PassataConti() : insieme_(SuperficiAnalizzate.VersioneInsieme()), numero_(SuperficiAnalizzate.Numero()) {}

void PassataConti::Tieni() const {
    if (insieme_ != SuperficiAnalizzate.VersioneInsieme() || numero_ != SuperficiAnalizzate.Numero()) return;
    tenuti.validi = true;
    tenuti.insieme = insieme_;
    tenuti.numero = numero_;
    tenuti.conti = conti;
}

void StatoCambiato(const CerchioCritico& rec, const int32_t* prima) {
    if (!Correnti() || SuperficiAnalizzate.Indice(rec) < 0) return;
    ContiRisultati& c = tenuti.conti;
    const bool mostrata = rec.nascostoFiltro == 0;
    for (int m = 0; m < ContiRisultati::Metodi; ++m) {
        // d is 1 when the method gains a status, -1 when it loses one and 0 when one nonzero
        // status replaces another. The filter mark is read as it is now, so a change of the mark
        // is not followed here, nor are the highest centres.
        const int d = (rec.stato[m] != 0 ? 1 : 0) - (prima[m] != 0 ? 1 : 0);
        c.calcolateTutte[static_cast<size_t>(m)] += d;
        if (mostrata) c.calcolateMostrate[static_cast<size_t>(m)] += d;
    }
}

void ContiNonValidi() { tenuti.validi = false; }

bool ContiTenuti() { return Correnti() || SuperficiAnalizzate.Numero() == 0; }

ContiRisultati ContaRecord() {
    ContiRisultati c;
    for (const CerchioCritico& r : SuperficiAnalizzate) c.Vedi(r);
    return c;
}
