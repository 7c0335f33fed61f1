#include "U_cerchiorott.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <limits>
#include <new>
#include <utility>

#include "Ze_lingua.h"
#include "Ze_stream.h"

namespace {

constexpr int N = CerchioCritico::NumeroMetodi;

// Release limits of the stored form.
constexpr int RELEASE_TIPO_BYTE = 20140701;      // up to it: tipo is one byte
constexpr int RELEASE_CASO_SPOSTATO = 20180225;  // up to it: caso stored + 1001
constexpr int RELEASE_ELEMENTI_UNICI = 20191111;  // up to it: one item array for all methods

}  // namespace

// ---------------------------------------------------------------------------
// The rows.

template <class T>
bool RigheRisultato<T>::Alloca(int colonne) {
    if (colonne <= 0) {
        if (tabella_ && posizione_ >= 0) {
            // A record of a table keeps its room for later rows.
            Occupa(0);
            return true;
        }
        Libera();
        return true;
    }
    const size_t n = static_cast<size_t>(NumeroRighe) * static_cast<size_t>(colonne);
    if (tabella_) {
        VettoreRighe<T>& v = *tabella_;
        if (Entra(n)) {
            // The rows fit where the record's room or rows are: zeroed there.
            std::fill_n(v.data() + posizione_, n, T{});
            Occupa(colonne);
            return true;
        }
        const size_t p = v.size();
        try {
            v.resize(p + n, T{});
        } catch (...) {
            Libera();
            return false;
        }
        posizione_ = static_cast<int64_t>(p);
        spazio_ = 0;
    } else {
        if (static_cast<int64_t>(n) > spazio_) {
            propri_.reset(new (std::nothrow) T[n]);
            spazio_ = propri_ ? static_cast<int64_t>(n) : 0;
            if (!propri_) {
                colonne_ = 0;
                return false;
            }
        }
        std::fill_n(propri_.get(), n, T{});
    }
    colonne_ = colonne;
    return true;
}

template <class T>
void RigheRisultato<T>::Copia(const RigheRisultato& o) {
    if (!o) {
        Libera();
        return;
    }
    const int colonne = o.colonne_;
    const size_t n = static_cast<size_t>(NumeroRighe) * static_cast<size_t>(colonne);
    if (tabella_ && o.tabella_ == tabella_) {
        // Both in the same table: the source is found again by its offset
        // once the array has grown.
        VettoreRighe<T>& v = *tabella_;
        const size_t p = v.size();
        v.resize(p + n);
        std::copy_n(v.data() + o.posizione_, n, v.data() + p);
        posizione_ = static_cast<int64_t>(p);
        spazio_ = 0;
        colonne_ = colonne;
        return;
    }
    if (tabella_ && Entra(n)) {
        // Where the record's room or rows are.
        Occupa(colonne);
        std::copy_n(o.Dati(), n, Dati());
        return;
    }
    if (tabella_) {
        // New rows at the end of the table's array, written once (the
        // analysis commits every surface this way).
        VettoreRighe<T>& v = *tabella_;
        const size_t p = v.size();
        try {
            v.insert(v.end(), o.Dati(), o.Dati() + n);
        } catch (...) {
            Libera();
            throw std::bad_alloc();
        }
        posizione_ = static_cast<int64_t>(p);
        spazio_ = 0;
        colonne_ = colonne;
        return;
    }
    if (static_cast<int64_t>(n) > spazio_) {
        if (!Alloca(colonne)) throw std::bad_alloc();
    } else {
        colonne_ = colonne;
    }
    std::copy_n(o.Dati(), n, Dati());
}

template class RigheRisultato<double>;
template class RigheRisultato<ImpegnoIntervento>;

// ---------------------------------------------------------------------------

void CerchioCritico::Libera() {
    polilinea.Svuota();
    fs.Libera();
    elementi.Libera();
}

int CerchioCritico::AllocaRisultati() {
    if (!fs.Alloca(colonneFS)) {
        elementi.Libera();
        return 0;
    }
    return AllocaElementi();
}

int CerchioCritico::AllocaElementi() { return elementi.Alloca(numeroElementi) ? 1 : 0; }

// ---------------------------------------------------------------------------
// The stored form: one list of the fields before the matrices, walked by the
// writer and by the reader.

namespace {

// Writes each field.
struct Scrittore {
    BinWriter& w;
    void I32(int32_t v) { w.I32(v); }
    void U8(uint8_t v) { w.U8(v); }
    void F64(double v) { w.F64(v); }
    void Punto(const PuntoR& p) { ScriviPunto(w, p); }
    void Polilinea(const cPolilinea& l) { l.ScriviBinario(w); }
    void Tipo(int32_t v) { w.I32(v); }
    void Caso(int32_t v) { w.I32(v); }
    // A negative count would make the record unreadable: it is stored as
    // 0, which is what such a count means (no matrix, no items).
    void Conteggio(int32_t v) { w.I32(v > 0 ? v : 0); }
    bool Ok() const { return w.Ok(); }
};

// Reads each field of a record of the given release.
struct Lettore {
    BinReader& r;
    int release;
    void I32(int32_t& v) { r.I32(v); }
    void U8(uint8_t& v) { r.U8(v); }
    void F64(double& v) { r.F64(v); }
    void Punto(PuntoR& p) { LeggiPunto(r, p); }
    void Polilinea(cPolilinea& l) {
        if (!r.Ok() || !l.LeggiBinario(r)) r.Fallisci();
    }
    void Tipo(int32_t& v) {
        if (release > RELEASE_TIPO_BYTE) {
            r.I32(v);
            return;
        }
        uint8_t b = 0;
        r.U8(b);
        v = b;
    }
    void Caso(int32_t& v) {
        r.I32(v);
        if (release > RELEASE_CASO_SPOSTATO || !r.Ok()) return;
        // Stored 1001 higher then; a code that cannot be one is damage.
        if (v < std::numeric_limits<int32_t>::min() + 1001)
            r.Fallisci();
        else
            v -= 1001;
    }
    void Conteggio(int32_t& v) { r.I32(v); }
    bool Ok() const { return r.Ok(); }
};

template <class V, class R>
void Campi(V& v, R& c) {
    v.Tipo(c.tipo);
    v.Punto(c.centro);
    v.F64(c.raggio);
    v.Polilinea(c.polilinea);
    if (!v.Ok()) return;
    v.Punto(c.estremoIniziale);
    v.Punto(c.estremoFinale);
    v.I32(c.numeroStrisce);
    v.I32(c.numeroPuntiInterventi);
    v.F64(c.area);
    v.F64(c.fsNormalizzato);
    v.F64(c.peso);
    v.I32(c.modoGenerazione);
    v.I32(c.rigaGriglia);
    v.I32(c.colonnaGriglia);
    v.F64(c.angoloRisultato);
    for (auto& s : c.stato) v.I32(s);
    v.U8(c.inFalda);
    v.I32(c.numeroInterventi);
    v.Punto(c.puntoRisultato);
    for (auto& x : c.valoriRisultato) v.F64(x);
    v.Caso(c.caso);
    v.I32(c.sisma);
    v.I32(c.versoSismaVerticale);
    v.I32(c.gruppo);
    v.I32(c.indice);
    v.I32(c.fuoriSelezione);
    v.I32(c.nascostoFiltro);
    v.I32(c.attraversaStratoRigido);
    v.Conteggio(c.colonneFS);
    v.Conteggio(c.numeroElementi);
    for (auto& x : c.valoriMetodo1) v.F64(x);
    for (auto& x : c.valoriMetodo2) v.F64(x);
}

// The rows of a record lie in memory as the file has them, one after the
// other (doubles; items of three doubles): on a little-endian machine a
// block of them is copied whole.
constexpr bool RigheComeNelFile = std::endian::native == std::endian::little;
static_assert(sizeof(ImpegnoIntervento) == 24 && offsetof(ImpegnoIntervento, forza) == 8 &&
              offsetof(ImpegnoIntervento, utilizzo) == 16);

template <class S, class E>
void Impegno(S& s, E& e) {
    s.F64(e.ascissa);
    s.F64(e.forza);
    s.F64(e.utilizzo);
}

}  // namespace

int CerchioCritico::Scrivi(BinWriter& w) const {
    Scrittore s{w};
    Campi(s, *this);
    const int32_t n = colonneFS > 0 ? colonneFS : 0;
    const int32_t m = numeroElementi > 0 ? numeroElementi : 0;
    // Rows or arrays that are absent (or narrower than the counts) are
    // written as zeros, so that the record keeps the length its counts
    // announce; rows exactly as wide as the counts are copied whole.
    if (n > 0) {
        if (RigheComeNelFile && fs && fs.Colonne() == n) {
            w.Bytes(fs[0], sizeof(double) * N * static_cast<size_t>(n));
        } else {
            for (int i = 0; i < N; ++i) {
                if (fs && fs.Colonne() >= n)
                    for (int j = 0; j < n; ++j) w.F64(fs[i][j]);
                else
                    w.Zeros(8 * static_cast<size_t>(n));
            }
        }
    }
    if (m > 0) {
        if (RigheComeNelFile && elementi && elementi.Colonne() == m) {
            w.Bytes(elementi[0], sizeof(ImpegnoIntervento) * N * static_cast<size_t>(m));
        } else {
            for (int i = 0; i < N; ++i) {
                if (elementi && elementi.Colonne() >= m)
                    for (int j = 0; j < m; ++j) Impegno(w, elementi[i][j]);
                else
                    w.Zeros(24 * static_cast<size_t>(m));
            }
        }
    }
    return w.Ok() ? 1 : 0;
}

int CerchioCritico::Leggi(BinReader& r, int release) {
    CerchioCritico t;
    Lettore l{r, release};
    Campi(l, t);
    if (!r.Ok()) return 0;

    const int32_t n = t.colonneFS;
    const int32_t m = t.numeroElementi;
    const bool elementiUnici = release <= RELEASE_ELEMENTI_UNICI;
    // Both counts are checked against the bytes left before any allocation.
    const int64_t righe = n > 0 ? int64_t(N) * n : 0;
    const int64_t voci = m > 0 ? (elementiUnici ? int64_t(m) : int64_t(N) * m) : 0;
    if (n < 0 || m < 0 || !r.Contiene(righe * 8 + voci * 24, 1)) {
        r.Fallisci();
        return 0;
    }
    if (!t.AllocaRisultati()) throw std::bad_alloc();
    if (n > 0) {
        if (RigheComeNelFile) {
            r.Bytes(t.fs[0], sizeof(double) * N * static_cast<size_t>(n));
        } else {
            for (int i = 0; i < N; ++i)
                for (int j = 0; j < n; ++j) r.F64(t.fs[i][j]);
        }
    }
    if (m > 0) {
        const int righeLette = elementiUnici ? 1 : N;
        if (RigheComeNelFile) {
            r.Bytes(t.elementi[0], sizeof(ImpegnoIntervento) * static_cast<size_t>(righeLette) * static_cast<size_t>(m));
        } else {
            for (int i = 0; i < righeLette; ++i)
                for (int j = 0; j < m; ++j) Impegno(r, t.elementi[i][j]);
        }
        if (elementiUnici)
            for (int i = 1; i < N; ++i) std::copy_n(t.elementi[0], m, t.elementi[i]);
    }
    if (!r.Ok()) return 0;
    *this = std::move(t);
    return 1;
}

// ---------------------------------------------------------------------------

std::string SiglaCasoSuperficie(const CerchioCritico& c, int normativa) {
    if (normativa == 0) return std::string();
    if (c.caso == 0) return "[PC]";
    if (c.caso == 1) return "[A2M2]";
    return std::string();
}

std::string NomeCasoSuperficie(const CerchioCritico& c, int normativa) {
    if (normativa != 0) {
        if (c.caso == 0) return Testo("caso PC", "case PC");
        if (c.caso == 1) return Testo("caso A2M2", "case A2M2");
    }
    return "---";
}

std::string NomeSismaSuperficie(const CerchioCritico& c) {
    if (c.sisma == 0) return "---";
    std::string s = "H";
    if (c.versoSismaVerticale == -1) s += " - V";
    if (c.versoSismaVerticale == 1) s += " + V";
    return s;
}

std::string DescrizioneCasoSuperficie(const CerchioCritico& c, int normativa) {
    std::string s = " [" + NomeCasoSuperficie(c, normativa);
    if (c.sisma != 0) s += Testo(" * sisma ", " * seismic ") + NomeSismaSuperficie(c);
    return s + "]";
}
