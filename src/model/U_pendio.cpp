// The slope model: construction, deep copy, assignment, clearing, the arrays
// of surfaces and strata, the soils of the strata and the ordered array of
// interventions.
#include "U_pendio.h"

#include <algorithm>

#include <cstdlib>
#include <utility>

#include "Dati.h"
#include "U_intervento.h"
#include "Ze_utility.h"
#include "Ze_memoria.h"

cPendio Pendio;

// ---------------------------------------------------------------------------
// Construction, copy, clearing

cPendio::cPendio(PuntoR vertice1, PuntoR vertice2) { ImpostaEstensione(vertice1, vertice2); }

// AssegnaPendio starts with Azzera, which frees what the members hold; the member initializers
// have already made them null and 0 here.
cPendio::cPendio(const cPendio& o) { AssegnaPendio(*this, o); }

cPendio& cPendio::operator=(const cPendio& o) {
    if (&o != this) AssegnaPendio(*this, o);
    return *this;
}

cPendio::~cPendio() { Azzera(); }

// Each owning pointer moves with its count, so every array keeps one owner. A member added to the
// class has to be added here, in AssegnaPendio and in Azzera.
void cPendio::Scambia(cPendio& o) noexcept {
    std::swap(NumeroSuperfici, o.NumeroSuperfici);
    std::swap(NumeroStrati, o.NumeroStrati);
    std::swap(NumeroCarichi, o.NumeroCarichi);
    std::swap(NumeroInterventi, o.NumeroInterventi);
    Punti.Scambia(o.Punti);
    std::swap(Superfici, o.Superfici);
    std::swap(Strati, o.Strati);
    std::swap(Carichi, o.Carichi);
    std::swap(Interventi, o.Interventi);
    for (int k = 0; k < 3; ++k) std::swap(Falde[k], o.Falde[k]);
    std::swap(Vertice1, o.Vertice1);
    std::swap(Vertice2, o.Vertice2);
}

cPendio& AssegnaPendio(cPendio& d, const cPendio& s) {
    // Without this test Azzera would empty the source before it is copied.
    if (&d == &s) return d;
    d.Azzera();
    d.NumeroSuperfici = s.Superfici ? s.NumeroSuperfici : 0;
    d.NumeroStrati = s.Strati ? s.NumeroStrati : 0;
    d.NumeroCarichi = s.Carichi ? s.NumeroCarichi : 0;
    d.Vertice1 = s.Vertice1;
    d.Vertice2 = s.Vertice2;
    d.Punti = s.Punti;
    for (int k = 0; k < 3; ++k) d.Falde[k] = s.Falde[k];
    if (d.NumeroSuperfici > 0) {
        d.Superfici = new cSuperficie[static_cast<size_t>(d.NumeroSuperfici)];
        for (int i = 0; i < d.NumeroSuperfici; ++i) d.Superfici[i] = s.Superfici[i];
    }
    if (d.NumeroStrati > 0) {
        d.Strati = new cStrato[static_cast<size_t>(d.NumeroStrati)];
        for (int i = 0; i < d.NumeroStrati; ++i) d.Strati[i] = s.Strati[i];
    }
    if (d.NumeroCarichi > 0) {
        d.Carichi = static_cast<RecordCarico*>(AllocaAzzeratoC(static_cast<size_t>(d.NumeroCarichi), sizeof(RecordCarico)));
        if (d.Carichi == nullptr) {
            // Without its block the copy goes on with no loads, and the count has to say so.
            d.NumeroCarichi = 0;
        } else {
            for (int i = 0; i < d.NumeroCarichi; ++i) CopiaCarico(&d.Carichi[i], &s.Carichi[i]);
        }
    }
    // The count rises with each insertion below, so it starts from 0 and can end lower than the
    // source's.
    d.NumeroInterventi = 0;
    for (int i = 0; s.Interventi && i < s.NumeroInterventi; ++i) {
        // Only the five known kinds are copied; any other is left out.
        cIntervento* copia = CopiaIntervento(s.Interventi[i]);
        if (copia) d.AggiungiIntervento(0, copia);
    }
    return d;
}

cPendio* AssegnaPendio(cPendio* destinazione, const cPendio* sorgente) {
    if (destinazione && sorgente) AssegnaPendio(*destinazione, *sorgente);
    return destinazione;
}

// The counts are reset last because the loops and EliminaInterventi need them to reach the
// elements.
void cPendio::Azzera() {
    for (int i = 0; Superfici && i < NumeroSuperfici; ++i) Superfici[i].Svuota();
    for (int i = 0; Strati && i < NumeroStrati; ++i) Strati[i].Svuota();
    for (int k = 0; k < 3; ++k) Falde[k].Svuota();
    EliminaInterventi();
    delete[] Strati;
    Strati = nullptr;
    delete[] Superfici;
    Superfici = nullptr;
    LiberaPuntatore(Carichi);
    Punti.Svuota();
    NumeroSuperfici = 0;
    NumeroStrati = 0;
    NumeroCarichi = 0;
    NumeroInterventi = 0;
    Vertice1 = PuntoR();
    Vertice2 = PuntoR();
}

void cPendio::CancellaGeometria() {
    for (int i = 0; Superfici && i < NumeroSuperfici; ++i) Superfici[i].Svuota();
    for (int i = 0; Strati && i < NumeroStrati; ++i) Strati[i].Svuota();
    delete[] Superfici;
    Superfici = nullptr;
    delete[] Strati;
    Strati = nullptr;
    // With the point list empty, a later ImpostaEstensione lays down the four corners again as
    // points 0 to 3.
    Punti.Svuota();
    NumeroSuperfici = 0;
    NumeroStrati = 0;
}

void cPendio::ImpostaEstensione(PuntoR vertice1, PuntoR vertice2) {
    Vertice1 = vertice1;
    Vertice2 = vertice2;
    // Points already in the list are not moved; only the two fields change. For (0, 0) and (50,
    // 30) an empty list gets (0, 0), (50, 0), (50, 30), (0, 30).
    if (Punti.count != 0) return;
    Punti.Aggiungi(PuntoR(vertice1.x, vertice1.y));
    Punti.Aggiungi(PuntoR(vertice2.x, vertice1.y));
    Punti.Aggiungi(PuntoR(vertice2.x, vertice2.y));
    Punti.Aggiungi(PuntoR(vertice1.x, vertice2.y));
}

cSuperficie& cPendio::AggiungiSuperficie(const cSuperficie& s) {
    // The copy is taken first: the given surface may be one of this array.
    cSuperficie copia(s);
    Superfici = AllungaArray(Superfici, NumeroSuperfici);
    Superfici[NumeroSuperfici] = std::move(copia);
    // The reference points into the array, so it holds only until the array is next grown or
    // freed.
    return Superfici[NumeroSuperfici++];
}

cPendio& cPendio::AggiungiStrato(const cStrato& s) {
    // Copied first because s may be an element of Strati, whose array is replaced on the next
    // line.
    cStrato copia(s);
    Strati = AllungaArray(Strati, NumeroStrati);
    Strati[NumeroStrati] = std::move(copia);
    Strati[NumeroStrati].CentraEtichetta();
    ++NumeroStrati;
    return *this;
}

// Strata keep a raw pointer into the table, so this has to run again whenever the table moves.
// With 3 soils, index 2 binds terreni + 2 and index 3 binds null.
int cPendio::AssegnaTerreni(RecordTerreno* terreni, int numeroTerreni) {
    for (int i = 0; i < NumeroStrati; ++i) {
        cStrato& s = Strati[i];
        const int k = s.IndiceTerreno;
        // An index outside the table binds no record (it would address
        // memory past the table); the index itself is kept.
        RecordTerreno* t = (terreni && k >= 0 && k < numeroTerreni) ? terreni + k : nullptr;
        s.AssegnaTerreno(t, k);
    }
    return NumeroStrati;
}

void cPendio::AggiornaTerreniStrati() { AssegnaTerreni(Terreni, ContatoriLavoro.NumeroTerreni); }

// ---------------------------------------------------------------------------
// Interventions kept in order of abscissa

int cPendio::AggiungiIntervento(int /*posizione*/, cIntervento* intervento) {
    if (intervento == nullptr) return NumeroInterventi;
    if (!InserisciElemento(NumeroInterventi, NumeroInterventi, Interventi, intervento)) {
        // Ownership passed with the call, so a failed insertion destroys the intervention and the
        // caller's pointer must not be used again.
        delete intervento;
        return NumeroInterventi;
    }
    // By abscissa; those at one abscissa keep the order they had, the new one
    // after them: an insertion never reorders the others.
    std::stable_sort(Interventi, Interventi + NumeroInterventi,
                     [](const cIntervento* p, const cIntervento* q) { return p->Posizione.x < q->Posizione.x; });
    return NumeroInterventi;
}

void cPendio::EliminaInterventi() {
    // The objects go first, then the block holding their pointers; that block is of the malloc
    // family, so delete[] would not match it.
    for (int i = NumeroInterventi - 1; Interventi && i >= 0; --i) delete Interventi[i];
    LiberaPuntatore(Interventi);
    NumeroInterventi = 0;
}
