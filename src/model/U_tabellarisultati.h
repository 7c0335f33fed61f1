// The results table: the analysed surfaces of the project, one owning
// container. How to read and write results:
//
//   - `SuperficiAnalizzate` (Dati.h) is
//     the project's table. `SuperficiAnalizzate[i]` is record i, a
//     CerchioCritico (U_cerchiorott.h), for i from 0 to
//     `IntestazioneRisultati.NumeroSuperfici - 1`: the header's count always
//     follows the table (every operation below updates it).
//   - Fields are read and written in place: `SuperficiAnalizzate[i].area`,
//     `rec.fs[metodo][colonna]` (the safety factors: ten rows of
//     `rec.colonneFS` doubles), `rec.elementi[metodo][k]` (the interventions:
//     ten arrays of `rec.numeroElementi` items). `if (rec.fs)` tells whether
//     the rows exist. A row pointer `rec.fs[m]` stays valid until a record is
//     added, its rows reallocated or the table sorted, truncated or cleared.
//   - `CerchioCritico c = SuperficiAnalizzate[i];` is a copy that owns its
//     values: it stays usable whatever happens to the table.
//   - What the windows show of the whole table (how many surfaces each
//     method computed, the highest centre of view 7) is kept with it
//     (U_contirisultati.h): a change of a record's statuses (`stato`) made
//     in place is told there (StatoCambiato), and a pass that writes the
//     marks of every record counts them (PassataConti).
//   - `if (SuperficiAnalizzate)` / `SuperficiAnalizzate == nullptr` tell
//     whether the table holds records; `Numero()` is their count.
//   - To change the set of records: Aggiungi (append a copy; its index),
//     Ridimensiona (n records, new ones empty), Ordina (by a permutation),
//     Tronca (keep the first n), Svuota (none, memory released), Riserva.
//     Never write `IntestazioneRisultati.NumeroSuperfici` to change the
//     count: a smaller count written there is taken as a truncation at the
//     table's next operation, nothing more.
//   - Whole-table work on the analysis threads (EseguiInParallelo) may read
//     any record and write the fields of its own records, but must not call
//     the operations above or allocate rows, unless into room set aside for
//     the record beforehand (Accantona, RigheRisultato::Colloca).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "U_cerchiorott.h"

class LavoroLungo;

// The table moves its records as bytes (a copy into fresh room, and along
// the cycles of a sort), never through their constructors. That is sound
// only for a record none of whose members cares where it lies: plain values,
// and owners of memory elsewhere that hold no pointer back into the record
// (a polyline's vertices and a record's own rows are blocks of the heap, the
// rows of a record of the table are the table's flat array). A type is
// listed here once it is known to be such an owner.
template <class T>
struct SpostabileComeByte : std::bool_constant<std::is_trivially_copyable_v<T>> {};
template <>
struct SpostabileComeByte<cPolilinea> : std::true_type {};
template <class T>
struct SpostabileComeByte<RigheRisultato<T>> : std::true_type {};
template <class... T>
inline constexpr bool MembriSpostabiliComeByte = (SpostabileComeByte<std::remove_cv_t<T>>::value && ...);

// Never called: its body checks the record. The binding names every member
// of the record, so a member added to it stops the build here until its
// type is checked against the rule above and the member is named.
inline void ControllaRecordSpostabileComeByte(CerchioCritico& c) {
    [[maybe_unused]] auto& [
        tipo, centro, raggio, polilinea, estremoIniziale, estremoFinale, numeroStrisce, numeroPuntiInterventi,
        area, fsNormalizzato, peso, modoGenerazione, rigaGriglia, colonnaGriglia, angoloRisultato, stato,
        inFalda, numeroInterventi, puntoRisultato, valoriRisultato, caso, sisma, versoSismaVerticale, gruppo,
        indice, fuoriSelezione, nascostoFiltro, attraversaStratoRigido, colonneFS, numeroElementi,
        valoriMetodo1, valoriMetodo2, fs, elementi] = c;
    static_assert(MembriSpostabiliComeByte<
        decltype(tipo), decltype(centro), decltype(raggio), decltype(polilinea), decltype(estremoIniziale),
        decltype(estremoFinale), decltype(numeroStrisce), decltype(numeroPuntiInterventi), decltype(area),
        decltype(fsNormalizzato), decltype(peso), decltype(modoGenerazione), decltype(rigaGriglia),
        decltype(colonnaGriglia), decltype(angoloRisultato), decltype(stato), decltype(inFalda),
        decltype(numeroInterventi), decltype(puntoRisultato), decltype(valoriRisultato), decltype(caso),
        decltype(sisma), decltype(versoSismaVerticale), decltype(gruppo), decltype(indice),
        decltype(fuoriSelezione), decltype(nascostoFiltro), decltype(attraversaStratoRigido),
        decltype(colonneFS), decltype(numeroElementi), decltype(valoriMetodo1), decltype(valoriMetodo2),
        decltype(fs), decltype(elementi)>,
                  "a member of the result record may not be moved as bytes");
    static_assert(!std::is_polymorphic_v<CerchioCritico>);
}

class TabellaRisultati {
public:
    // `conteggio`, when given, follows the number of records (the project's
    // table binds the header's NumeroSuperfici).
    explicit TabellaRisultati(int32_t* conteggio = nullptr);
    ~TabellaRisultati();
    TabellaRisultati(const TabellaRisultati&) = delete;
    TabellaRisultati& operator=(const TabellaRisultati&) = delete;

    int Numero() const {
        const int n = static_cast<int>(numero_);
        return conteggio_ && *conteggio_ >= 0 && *conteggio_ < n ? *conteggio_ : n;
    }
    bool Vuota() const { return Numero() == 0; }
    explicit operator bool() const { return !Vuota(); }
    friend bool operator==(const TabellaRisultati& t, std::nullptr_t) { return t.Vuota(); }

    CerchioCritico& operator[](int64_t i) { return record_[i]; }
    const CerchioCritico& operator[](int64_t i) const { return record_[i]; }
    CerchioCritico* begin() { return record_; }
    CerchioCritico* end() { return record_ + Numero(); }
    const CerchioCritico* begin() const { return record_; }
    const CerchioCritico* end() const { return record_ + Numero(); }
    // The index of a record of this table, -1 for any other record.
    int Indice(const CerchioCritico& c) const;

    // Appends a copy of c (c may be a record of this table); its index, -1
    // without memory.
    int Aggiungi(const CerchioCritico& c);
    // n records: the first ones kept, the new ones empty. false without
    // memory (the table unchanged).
    bool Ridimensiona(int n);
    // The same, with scrivi(record, i) called on each new record i as soon
    // as it is made, in the same pass (on the analysis threads, so it may
    // only write the record it is given): a large table grown with its
    // values is written once. false without memory, also when scrivi
    // throws (the table unchanged).
    bool Ridimensiona(int n, const std::function<void(CerchioCritico&, int64_t)>& scrivi);
    // Keeps the first n records.
    void Tronca(int n);
    // No record; the memory is released.
    void Svuota();
    // Room for n records (and for `righe` doubles of safety factors, `voci`
    // items) without moving; false without memory.
    bool Riserva(int64_t n, int64_t righe = 0, int64_t voci = 0);
    // Room for `valori` doubles of safety factors and `voci` items after
    // the present ones, left as it is: their first offsets in *primoValore
    // and *primaVoce; false without memory (nothing changed). A record of
    // the table without rows takes a share of it (RigheRisultato::Colloca):
    // the analysis loop sets aside room for the rows of the records it
    // evaluates, so that each thread writes a record's rows where they stay.
    bool Accantona(int64_t valori, int64_t voci, int64_t* primoValore, int64_t* primaVoce);
    // Records that fit before the table moves.
    int64_t Capacita() const { return static_cast<int64_t>(capacita_); }
    // Record k becomes the old record ordine[k], for k below ordine.size()
    // (each old index at most once); the others are dropped. When records
    // are dropped the flat arrays are rebuilt in the new order, without
    // holes; a whole permutation moves only the records, whose rows stay
    // where they are. false without memory (the table unchanged).
    bool Ordina(const std::vector<int>& ordine);
    // A whole permutation (ordine.size() == Numero()) with finisci(record,
    // old index) called once on every record at its new place, as it
    // arrives there (on the analysis threads: it may only write the record
    // it is given). false without memory (the table unchanged, finisci not
    // called).
    bool Ordina(const std::vector<int>& ordine, const std::function<void(CerchioCritico&, int)>& finisci);
    // What OrdinaAPassi did.
    enum class EsitoPassi { Ordinata, Fermata, Fallita };
    // Ordina for a whole permutation (ordine.size() == Numero()), in steps
    // of a long work: the records are gathered in the new order into a
    // second block of records, `perPasso` of them at a step (on the analysis
    // threads), and the work's Prosegui (the bar at the share gathered) is
    // asked after each step; the new block takes the old one's place at
    // once when all are there. The old block is only read meanwhile: the
    // records stay usable where they are. When the work is not to go on, or
    // the table changed meanwhile (what the events let run added, dropped,
    // truncated, sorted or swapped records), the new block is released and
    // the table is as it was: Fermata. Without room for a second block the records move in
    // place as Ordina moves them, in one go (Ordinata). Fallita, the table
    // unchanged, for an order that is not a whole permutation or without
    // memory even for that.
    EsitoPassi OrdinaAPassi(const std::vector<int>& ordine, int64_t perPasso, LavoroLungo& lavoro);
    // Ordina for a whole permutation, in place and in steps of a long work,
    // for a work that no longer stops (the closing of an analysis run): no
    // second block of records, whose pages would all be new (on a busy or
    // virtual machine the first writing of fresh memory costs far more than
    // the copies). The records move along the cycles of the order, a piece
    // of each cycle at a time: each piece turns by one place within itself
    // (a cycle of more than a piece goes round in rounds, the pieces' last
    // places making the next round's cycle), so that between two steps the
    // table holds every record once, whole, some of them already in their
    // new places. Some `perPasso` records move at a step (on the analysis
    // threads), each step followed by the work's Prosegui; finisci(record,
    // old index), when given, is called once on every record at its new
    // place, as Ordina calls it. Fermata when the work's Prosegui answers no
    // or the table changed meanwhile (what the events let run): the table
    // then holds its records once each in some order of theirs. Fallita,
    // the table unchanged, for an order that is not a whole permutation or
    // without memory for the order's scratch.
    EsitoPassi OrdinaSulPostoAPassi(const std::vector<int>& ordine, int64_t perPasso, LavoroLungo& lavoro,
                                    const std::function<void(CerchioCritico&, int)>& finisci = nullptr);
    // Releases the room beyond the records and the holes that reallocated
    // rows left in the flat arrays; the rows follow the records' order.
    void Compatta();
    // Tronca in steps of a long work: the records go from the end,
    // `perPasso` of them at a step, each followed by the work's Prosegui
    // (a large table's records are many blocks of the heap). A stop is not
    // obeyed (records half released serve nothing); false when what the
    // events let run rearranged the data (LavoroLungo::Cambiati): the
    // records of the steps done are gone, the others stay.
    bool TroncaAPassi(int n, int64_t perPasso, LavoroLungo& lavoro);
    // Compatta in steps of a long work (the records past the header's
    // count go first, as TroncaAPassi): the rows copied into new arrays and
    // the records gathered into a block of their own count, `perPasso` of
    // them at a step, each followed by the work's Prosegui (the bar at the
    // share done); the old arrays and block are only read meanwhile and the
    // new ones take their place at once when whole. Fermata when the work
    // is not to go on or the table changed meanwhile (what was done stays,
    // the table whole); Fallita without memory.
    EsitoPassi CompattaAPassi(int64_t perPasso, LavoroLungo& lavoro);
    // Exchanges the records of the two tables (the bound counts follow).
    void Scambia(TabellaRisultati& o);
    // Changes whenever a record may have left its place (a sort, a
    // truncation, an exchange, a clearing); appending, reserving and
    // compacting leave it as it is.
    uint64_t Versione() const { return versione_; }
    // Changes whenever a record may have left the table or one of another
    // table come in (a truncation, a clearing, an exchange, a sort that drops
    // records); a sort of every record, appending, reserving and compacting
    // leave it as it is. What is counted over the records as a set (how many
    // a method computed, the highest centre) stands while it and the count
    // stand, unless a record is changed in place.
    uint64_t VersioneInsieme() const { return insieme_; }

    // The flat arrays' lengths (for the tests and the benchmarks).
    size_t ValoriFS() const { return piatto_->fs.size(); }
    size_t ValoriElementi() const { return piatto_->elementi.size(); }

private:
    // The flat arrays, on the heap so that the records can point at them
    // while the table object itself is swapped.
    struct Piatto {
        VettoreRighe<double> fs;
        VettoreRighe<ImpegnoIntervento> elementi;
    };
    // The records: numero_ constructed ones at the start of room for
    // capacita_. Held by hand rather than in a vector, so that a large
    // table is made, moved and reordered by the analysis threads in parts
    // (the work is mostly page faults and copies of records).
    CerchioCritico* record_ = nullptr;
    size_t numero_ = 0;
    size_t capacita_ = 0;
    std::unique_ptr<Piatto> piatto_;
    int32_t* conteggio_ = nullptr;
    uint64_t versione_ = 0;
    uint64_t insieme_ = 0;

    // A header count below the size is a truncation made through it.
    void Allinea();
    void Conta();
    void Domicilia(CerchioCritico& c);
    // Moves the records into room for `capacita` of them (at least the
    // present ones); false without memory (nothing changed).
    bool Rialloca(size_t capacita);
    // Puts at each place j the record of place tutti[j] (a permutation of
    // the places); `visto` is scratch of one byte per record. false without
    // memory (nothing changed).
    bool Permuta(const std::vector<int>& tutti, std::vector<uint8_t>& visto,
                 const std::function<void(CerchioCritico&, int)>* finisci = nullptr);
    // Destroys the records from n on.
    void Distruggi(size_t n);
    // The first `quanti` records' rows (record k taken from old record
    // ordine[k], or k without an order) copied into new flat arrays without
    // holes; their new offsets in *fs and *voci. false without memory.
    bool NuovoPiatto(const std::vector<int>* ordine, size_t quanti, Piatto& piatto, std::vector<int64_t>& fs,
                     std::vector<int64_t>& voci) const;
    // The same in two parts: the new arrays and the offsets, then the rows
    // of the records [da, a) copied into them.
    bool PreparaPiatto(const std::vector<int>* ordine, size_t quanti, Piatto& piatto, std::vector<int64_t>& fs,
                       std::vector<int64_t>& voci) const;
    void CopiaPiatto(const std::vector<int>* ordine, size_t da, size_t a, Piatto& piatto,
                     const std::vector<int64_t>& fs, const std::vector<int64_t>& voci) const;
    // The offsets that NuovoPiatto gave, written into the first records,
    // and its arrays taken in.
    void AdottaPiatto(Piatto& piatto, const std::vector<int64_t>& fs, const std::vector<int64_t>& voci);
};
