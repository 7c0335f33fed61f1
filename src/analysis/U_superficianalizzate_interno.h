// What the units of the work on the analysed surfaces share:
// U_superficianalizzate.cpp (the grid cells, the filter), U_ordinamento.cpp
// (the sort, the closing of a run, the extremes, the summaries) and
// U_ricalcolo.cpp (the recalculation, the extremes and grid cells of a
// method). Not for other units: U_superficianalizzate.h, U_ordinamento.h and
// U_ricalcolo.h are the interface.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "U_coefficienti.h"
#include "U_superficianalizzate.h"
#include "U_statisuperficie.h"
#include "Ze_metodi.h"
#include "Ze_parallelo.h"

namespace superfici_analizzate {

inline int NumeroSuperfici() { return SuperficiAnalizzate.Numero(); }

// The factor required of the surface (of its seismic state and case).
inline double Fattore(const CerchioCritico& rec) {
    return FattoreResistenzaSuperficie(OpzioniAnalisi, rec.sisma, rec.caso);
}

// After the sort the records' rows lie in the order the surfaces were
// computed: a loop over the records asks for the row of method m of the
// record some places ahead while it reads this one's.
constexpr int64_t ANTICIPO_RIGHE = 8;
inline void AnticipaRiga(int64_t i, int64_t n, int m) {
    if (i >= n) return;
    const CerchioCritico& rec = SuperficiAnalizzate[i];
    if (rec.fs && rec.colonneFS >= 1) __builtin_prefetch(rec.fs[m]);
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

inline int64_t RecordPerPassata() { return RECORD_PER_PASSATA * std::max(1, NumeroThreadAnalisi()); }

// Resets the grid cells that hold no exclusion code.
void AzzeraCelle();

// The grid cell of a record with a factor of method m (row x columns +
// column), -1 for a record without a factor or a cell.
inline int64_t CellaConFattore(const CerchioCritico& rec, int m, bool maglia) {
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

}  // namespace superfici_analizzate
