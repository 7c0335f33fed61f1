// Lista<T>: the program's growable array of plain records. The items sit in
// one contiguous block and are copied byte for byte: the list never runs a
// constructor or destructor of an item (an owner whose items hold blocks of
// their own releases them itself before emptying the list).
//
// Customisation points, found by argument-dependent lookup, for item types
// that need them (declare them next to the item type):
//   void CopiaElementoLista(T& destinazione, const T& sorgente);
//       how Aggiungi copies an item into the block (default: the bytes);
//   void ScriviElementoLista(BinWriter&, const T&);
//   bool LeggiElementoLista(BinReader&, T&);
//   size_t DimensioneElementoLista(const T*);
//       the stream form of one item used by Scrivi and Leggi (default: the
//       sizeof(T) bytes of the record as they are in memory; doubles and
//       ints are written little-endian, 8 and 4 bytes).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

#include "Ze_stream.h"
#include "Ze_memoria.h"

// Shows "Errore allocazione  " followed by the count the list would have had.
void SegnalaErroreAllocazioneLista(int conteggio);

// ---------------------------------------------------------------------------
// Default item hooks.

template <typename T>
inline void CopiaElementoLista(T& destinazione, const T& sorgente) {
    std::memcpy(static_cast<void*>(&destinazione), static_cast<const void*>(&sorgente), sizeof(T));
}

inline void ScriviElementoLista(BinWriter& w, const double& v) { w.F64(v); }
inline bool LeggiElementoLista(BinReader& r, double& v) { return r.F64(v); }
inline constexpr size_t DimensioneElementoLista(const double*) { return 8; }

inline void ScriviElementoLista(BinWriter& w, const int& v) { w.I32(v); }
inline bool LeggiElementoLista(BinReader& r, int& v) {
    int32_t t = 0;
    bool ok = r.I32(t);
    v = t;
    return ok;
}
inline constexpr size_t DimensioneElementoLista(const int*) { return 4; }

// Plain records whose memory image is their stored form.
template <typename T>
inline void ScriviElementoLista(BinWriter& w, const T& v) {
    w.Bytes(static_cast<const void*>(&v), sizeof(T));
}
template <typename T>
inline bool LeggiElementoLista(BinReader& r, T& v) {
    return r.Bytes(static_cast<void*>(&v), sizeof(T));
}
template <typename T>
inline constexpr size_t DimensioneElementoLista(const T*) {
    return sizeof(T);
}

// ---------------------------------------------------------------------------

template <typename T>
class Lista {
public:
    int count = 0;         // number of items
    T* items = nullptr;    // block of count items; null when empty
    int esterno = 0;       // non-zero: the block is not the list's own and is never released by it

    Lista() = default;
    // n zero-filled items (no block for n <= 0).
    explicit Lista(int n) {
        if (n > 0 && Riserva(n)) {
            std::memset(static_cast<void*>(items), 0, sizeof(T) * static_cast<size_t>(n));
            count = n;
        }
    }
    // Shares the source's block when its flag is set, else copies the items.
    Lista(const Lista& o) { CopiaDa(o); }
    Lista& operator=(const Lista& o) { return Assegna(o); }
    ~Lista() { Svuota(); }

    // Releases the block unless it is shared; items null, count 0; the flag stays.
    void Svuota() {
        if (!esterno) std::free(items);
        items = nullptr;
        count = 0;
        capacita_ = 0;
    }

    // Releases the target's own block, then takes count, block (shared or
    // copied, as the copy constructor) and flag from the source.
    Lista& Assegna(const Lista& o) {
        if (&o == this) return *this;
        Svuota();
        CopiaDa(o);
        return *this;
    }

    // Exchanges the contents of the two lists (blocks, counts and flags):
    // nothing is copied or allocated.
    void Scambia(Lista& o) noexcept {
        std::swap(count, o.count);
        std::swap(items, o.items);
        std::swap(esterno, o.esterno);
        std::swap(capacita_, o.capacita_);
    }

    // Address of item i; the caller keeps 0 <= i < count.
    T* Elemento(int i) { return items + i; }
    const T* Elemento(int i) const { return items + i; }
    // Address of the last item; the caller keeps count > 0.
    T* Ultimo() { return items + count - 1; }
    const T* Ultimo() const { return items + count - 1; }
    bool Vuota() const { return count == 0; }

    // Appends a copy of the item; the new count, or 0 (with the message
    // "Errore allocazione  " and the count it would have had) on failure.
    int Aggiungi(const T& v) {
        const T* sorgente = &v;
        // An item of this very list stays valid across the reallocation.
        std::ptrdiff_t interno = -1;
        if (items && !std::less<const T*>()(sorgente, items) && std::less<const T*>()(sorgente, items + count))
            interno = sorgente - items;
        if (!RendiProprio() || !Riserva(count + 1)) {
            SegnalaErroreAllocazioneLista(count + 1);
            return 0;
        }
        if (interno >= 0) sorgente = items + interno;
        std::memset(static_cast<void*>(items + count), 0, sizeof(T));
        CopiaElementoLista(items[count], *sorgente);
        return ++count;
    }

    // Appends v unless present. When the index output is given it receives
    // the position of v (found, or the old count when appended) and the
    // added output 0 or 1. Answers 0 when found, else the result of Aggiungi.
    int AggiungiUnico(const T& v, int* indice = nullptr, int* aggiunto = nullptr) {
        for (int i = 0; i < count; ++i) {
            if (items[i] == v) {
                if (indice) {
                    *indice = i;
                    if (aggiunto) *aggiunto = 0;
                }
                return 0;
            }
        }
        if (indice) {
            *indice = count;
            if (aggiunto) *aggiunto = 1;
        }
        return Aggiungi(v);
    }

    // 1 when v is one of the items (pairs from both ends toward the middle).
    int Contiene(const T& v) const {
        for (int i = 0, j = count - 1; i <= j; ++i, --j)
            if (items[i] == v || items[j] == v) return 1;
        return 0;
    }

    // Removes item i; i = -1 (or any position outside the list) or an empty
    // list changes nothing. Answers the count.
    int Elimina(int i) {
        if (i < 0 || i >= count) return count;
        if (!RendiProprio()) return count;
        std::memmove(static_cast<void*>(items + i), static_cast<const void*>(items + i + 1),
                     sizeof(T) * static_cast<size_t>(count - i - 1));
        --count;
        if (count == 0) Svuota();
        return count;
    }

    // Resizes to n items; the items from the old count up to n are zero-filled.
    void Ridimensiona(int n) {
        if (n < 0) n = 0;
        if (n == count) return;
        if (n == 0) {
            Svuota();
            return;
        }
        if (!RendiProprio() || !Riserva(n)) {
            SegnalaErroreAllocazioneLista(n);
            return;
        }
        if (n > count)
            std::memset(static_cast<void*>(items + count), 0, sizeof(T) * static_cast<size_t>(n - count));
        count = n;
    }

    // Removes every later duplicate (the first occurrence stays, order kept),
    // moving the items of the optional parallel array the same way. Answers
    // the new count.
    int EliminaDoppi(int* paralleli = nullptr) {
        if (count == 0) return 0;
        if (!RendiProprio()) return count;
        for (int i = 0; i < count; ++i) {
            for (int j = i + 1; j < count;) {
                if (items[j] == items[i]) {
                    size_t resto = static_cast<size_t>(count - j - 1);
                    std::memmove(static_cast<void*>(items + j), static_cast<const void*>(items + j + 1),
                                 sizeof(T) * resto);
                    if (paralleli) std::memmove(paralleli + j, paralleli + j + 1, sizeof(int) * resto);
                    --count;
                } else {
                    ++j;
                }
            }
        }
        return count;
    }

    // Stream form: int32 count, then the items in order. Answers 1 (the
    // writer's Ok() tells whether the bytes reached the file).
    int Scrivi(BinWriter& w) const {
        w.I32(count);
        for (int i = 0; i < count; ++i) ScriviElementoLista(w, items[i]);
        return 1;
    }

    // Empties the list and reads the stream form. 1 on success; 0 with an
    // empty list when the stream is short or the count is not plausible.
    int Leggi(BinReader& r) {
        Svuota();
        esterno = 0;
        int32_t n = 0;
        if (!r.I32(n)) return 0;
        if (n == 0) return 1;
        if (n < 0) {
            r.Fallisci();
            return 0;
        }
        if (!r.Contiene(n, DimensioneElementoLista(static_cast<const T*>(nullptr)))) return 0;
        if (!Riserva(n)) return 0;
        std::memset(static_cast<void*>(items), 0, sizeof(T) * static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            if (!LeggiElementoLista(r, items[i])) {
                Svuota();
                return 0;
            }
        }
        count = n;
        return 1;
    }

private:
    int capacita_ = 0;  // room behind count in an own block, never visible to callers

    void CopiaDa(const Lista& o) {
        esterno = o.esterno;
        if (o.esterno) {
            items = o.items;
            count = o.count;
            capacita_ = 0;
            return;
        }
        if (o.count > 0 && Riserva(o.count)) {
            std::memcpy(static_cast<void*>(items), static_cast<const void*>(o.items),
                        sizeof(T) * static_cast<size_t>(o.count));
            count = o.count;
        }
    }

    // Before changing a shared block the list takes a copy of its own, so
    // the owner's items are never moved or reallocated behind its back.
    bool RendiProprio() {
        if (!esterno) return true;
        T* proprio = nullptr;
        if (count > 0) {
            proprio = static_cast<T*>(AllocaC(sizeof(T) * static_cast<size_t>(count)));
            if (!proprio) return false;
            std::memcpy(static_cast<void*>(proprio), static_cast<const void*>(items),
                        sizeof(T) * static_cast<size_t>(count));
        }
        items = proprio;
        capacita_ = count;
        esterno = 0;
        return true;
    }

    // Room for at least n items in an own block.
    bool Riserva(int n) {
        if (items == nullptr) capacita_ = 0;
        if (capacita_ < count) capacita_ = count;  // a block set from outside holds count items
        if (n <= capacita_) return true;
        int nuova = capacita_ < 4 ? 4 : capacita_;
        while (nuova < n) nuova = nuova > (1 << 29) ? n : nuova * 2;
        if (static_cast<size_t>(nuova) > SIZE_MAX / sizeof(T)) return false;
        void* p = RiallocaC(static_cast<void*>(items), sizeof(T) * static_cast<size_t>(nuova));
        if (!p) return false;
        items = static_cast<T*>(p);
        capacita_ = nuova;
        return true;
    }
};
