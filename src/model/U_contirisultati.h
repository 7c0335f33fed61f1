// What the result windows and the report show of the whole results table,
// kept with it so that showing it reads no record: by method, how many
// surfaces it computed (a method stopped halfway is told so, with them), and
// the highest centre among the surfaces of the conditions' view (its extent
// reaches it). Each is kept for the shown surfaces of the results filter and
// for all of them, so that switching the filter on or off needs no count.
//
// The counts stand for the table as it is: a sort keeps them (the same
// records), a truncation, a clearing, an exchange or a record appended does
// not (TabellaRisultati::VersioneInsieme and the count). Asked for a table
// they do not stand for, they are counted again in one pass. The work that
// makes or reads whole results counts them in its own steps (the run, the
// open); a pass that writes the marks of every record (the results filter,
// the conditions' selection, a node's surfaces) counts them as it goes and
// keeps them (PassataConti); and whoever changes the statuses of a record of
// the table in place says so (StatoCambiato), so that the counts follow.
#pragma once
#include <array>
#include <cstdint>

class CerchioCritico;
class LavoroLungo;

struct ContiRisultati {
    static constexpr int Metodi = 10;
    // The records, and those the results filter shows (nascostoFiltro 0).
    int tutte = 0, mostrate = 0;
    // By method, those with a status (computed, flagged or not computable).
    std::array<int, Metodi> calcolateTutte{}, calcolateMostrate{};
    // The highest centre of a surface that is not generic and lies in the
    // conditions' selection (fuoriSelezione 0), and of those the results
    // filter shows too; -1e300 for none.
    double cimaTutte = -1e300, cimaMostrate = -1e300;

    // One more record, with its marks and statuses as they are.
    void Vedi(const CerchioCritico& c);
    // The counts of another part of the records added.
    void Unisci(const ContiRisultati& o);
    bool operator==(const ContiRisultati& o) const;
};

// The project table's counts: the kept ones when they stand for the table,
// otherwise counted now (one pass, on the analysis threads) and kept.
const ContiRisultati& ContiTabella();
// Counted again over the whole table in steps of the work (its Prosegui
// after each, the bar at the share done) and kept; false, nothing kept,
// when it answers no. Without a work, in one pass.
bool ContaTabella(LavoroLungo* lavoro);
// A pass that sees every record of the table once (one that writes the
// marks) counts them too: its counts are kept as the table's at its end
// (Tieni), when the table holds the records it started on.
class PassataConti {
public:
    PassataConti();
    ContiRisultati conti;
    void Tieni() const;

private:
    uint64_t insieme_;
    int numero_;
};
// Record rec, whose statuses were `prima` (one a method), has those it has
// now: the kept counts follow (nothing for a record of no table's, or while
// none are kept).
void StatoCambiato(const CerchioCritico& rec, const int32_t* prima);
// The kept counts no longer stand (a change the caller does not follow):
// counted again when next asked.
void ContiNonValidi();

// Whether kept counts stand for the table as it is (an empty one needs
// none), and the counts from every record whatever is kept (the tests).
bool ContiTenuti();
ContiRisultati ContaRecord();
