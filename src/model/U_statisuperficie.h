// The statuses a safety-factor routine gives an analysed surface for a
// method (CerchioCritico::stato) and what it stores then in the first
// column of the method's row of factors. The run, the recalculation and the
// automatic search write no others; the results file's reader and writer
// take no others (SuperficieAnalizzataValida).
#pragma once
#include <limits>

#include "U_costanti.h"

enum : int {
    STATO_NON_ANALIZZATA = 0,     // the method did not analyse the surface
    STATO_FS_CALCOLATO = 1,       // a factor above 0, not hyper-stable (FattoreIperstabile)
    STATO_FS_SEGNALATO = 10,      // such a factor above the exclusion limit; stored + OFFSET_FS_SEGNALATO
    STATO_FS_IPERSTABILE = 20,    // a hyper-stable factor: shown as such, neither counted nor ranked
    STATO_AREA_STRISCE = 101,     // set by the slicing: slice areas do not add up
    STATO_ESCLUSA_VOLUME = 102,
    STATO_FS_NON_CONVERGE = 103,
    STATO_FS_NON_CALCOLABILE = 104,
    STATO_NON_SEZIONABILE = 105,
    STATO_FS_STRISCE_ERRATE = 106,
    STATO_FS_NON_VALUTABILE = 107,
};

// A factor above this is hyper-stable.
inline constexpr double FS_IPERSTABILE = 100.0;
// Whether a safety factor is hyper-stable: the one test of the word. The run
// gives a surface of such a factor status 20 (error 1102) and neither counts
// nor ranks it; the map calls a centre of such surfaces hyper-stable; the
// tables, the lists, the figures and the report write the mark of a
// hyper-stable value in its place (MARCA_IPERSTABILE), for a partial
// surface's factor too, and the legends say what the mark means. A
// factor of FS_IPERSTABILE itself is a number, ranked like any other.
inline constexpr bool FattoreIperstabile(double fs) { return fs > FS_IPERSTABILE; }
// The top of the range of factors that the methods which search the
// factor within a range (all but FELLENIUS, BISHOP and JANBU) search: none
// of them gives more. The other three take it as a ratio of sums, and may
// give any.
inline constexpr double FS_MASSIMO_RICERCA = 1e4;
// The largest factor method m gives a surface.
inline constexpr double FattoreMassimoMetodo(int metodo) {
    return metodo == METODO_FELLENIUS || metodo == METODO_BISHOP || metodo == METODO_JANBU
               ? std::numeric_limits<double>::max()
               : FS_MASSIMO_RICERCA;
}
// The offset of a flagged safety factor.
inline constexpr double OFFSET_FS_SEGNALATO = 1e8;

// Safety-factor sentinels the run writes in the first column of a method's
// row of a surface that got no factor.
inline constexpr double FS_ESCLUSA_VOLUME = 10000.0;     // status 102
inline constexpr double FS_NON_CALCOLATA = 10001.0;      // any other status above 100
inline constexpr double FS_NON_SEZIONABILE = 10010.0;    // status 105
// The sentinel of a status above 100: one for each, wherever a surface gets
// it (the run, the automatic search, the recalculation).
inline constexpr double SentinellaStato(int stato) {
    return stato == STATO_ESCLUSA_VOLUME ? FS_ESCLUSA_VOLUME
                                         : (stato == STATO_NON_SEZIONABILE ? FS_NON_SEZIONABILE : FS_NON_CALCOLATA);
}

// A status the program gives.
inline constexpr bool StatoSuperficieNoto(int stato) {
    return stato == STATO_NON_ANALIZZATA || stato == STATO_FS_CALCOLATO || stato == STATO_FS_SEGNALATO ||
           stato == STATO_FS_IPERSTABILE || (stato >= STATO_AREA_STRISCE && stato <= STATO_FS_NON_VALUTABILE);
}

// The first column of method m's row as the program stores it with the
// status: a factor in the status's range that the method can give, the
// status's sentinel, anything finite for a method that did not analyse the
// surface. False for a NaN.
inline constexpr bool FattoreDelloStato(int stato, double fs, int metodo) {
    switch (stato) {
        case STATO_NON_ANALIZZATA: return fs - fs == 0.0;
        case STATO_FS_CALCOLATO: return fs > 0.0 && !FattoreIperstabile(fs);
        case STATO_FS_SEGNALATO: return fs >= OFFSET_FS_SEGNALATO && !FattoreIperstabile(fs - OFFSET_FS_SEGNALATO);
        case STATO_FS_IPERSTABILE: return FattoreIperstabile(fs) && fs <= FattoreMassimoMetodo(metodo);
        default: return StatoSuperficieNoto(stato) && fs == SentinellaStato(stato);
    }
}
