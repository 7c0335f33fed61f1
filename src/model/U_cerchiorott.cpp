#include "U_cerchiorott.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "Dati.h"
#include "Ze_defmat.h"
#include "Ze_stream.h"
#include "Ze_utility.h"

namespace {

constexpr int N = CerchioCritico::NumeroMetodi;

// Release limits of the stored form.
constexpr int RELEASE_TIPO_BYTE = 20140701;      // up to it: tipo is one byte
constexpr int RELEASE_CASO_SPOSTATO = 20180225;  // up to it: caso stored + 1001
constexpr int RELEASE_ELEMENTI_UNICI = 20191111;  // up to it: one item array for all methods

// The N rows of a record's matrix (the factors of safety, the items of the
// interventions) live in one zero-filled block: the row pointers first, then
// the rows. One allocation and one release per matrix, however many
// methods: an analysis makes and frees hundreds of thousands of them.
template <typename T>
T** AllocaRighe(int colonne, DepositoRisultati* deposito = nullptr) {
    if (colonne <= 0) return nullptr;
    static_assert(alignof(T) <= alignof(T*) || sizeof(T*) * N % alignof(T) == 0);
    const size_t testa = sizeof(T*) * N;
    const size_t riga = sizeof(T) * static_cast<size_t>(colonne);
    if (riga > (std::numeric_limits<size_t>::max() - testa) / N) return nullptr;
    void* blocco = deposito ? deposito->Prendi(testa + riga * N) : std::calloc(1, testa + riga * N);
    if (!blocco) return nullptr;
    T** righe = static_cast<T**>(blocco);
    T* dati = reinterpret_cast<T*>(static_cast<char*>(blocco) + testa);
    for (int i = 0; i < N; ++i) righe[i] = dati + static_cast<size_t>(i) * static_cast<size_t>(colonne);
    return righe;
}

// Frees a block unless it belongs to a deposit (bit of righeDeposito).
template <typename T>
void LiberaRighe(T**& m, uint8_t& deposito, uint8_t bit) {
    if (!(deposito & bit)) std::free(m);
    deposito = static_cast<uint8_t>(deposito & ~bit);
    m = nullptr;
}

// A copy of the N rows of `colonne` items each.
template <typename T>
T** CopiaRighe(T* const* m, int colonne) {
    if (!m) return nullptr;
    T** c = AllocaRighe<T>(colonne);
    if (!c) return nullptr;
    for (int i = 0; i < N; ++i)
        if (m[i]) std::memcpy(static_cast<void*>(c[i]), m[i], sizeof(T) * static_cast<size_t>(colonne));
    return c;
}

template <class S, class E>
void Impegno(S& s, E& e) {
    s.F64(e.ascissa);
    s.F64(e.forza);
    s.F64(e.utilizzo);
}

}  // namespace

// ---------------------------------------------------------------------------

namespace {

// Every field but the polyline and the two result matrices.
void CopiaValori(CerchioCritico& d, const CerchioCritico& o) {
    d.tipo = o.tipo;
    d.centro = o.centro;
    d.raggio = o.raggio;
    d.estremoIniziale = o.estremoIniziale;
    d.estremoFinale = o.estremoFinale;
    d.numeroStrisce = o.numeroStrisce;
    d.numeroPuntiInterventi = o.numeroPuntiInterventi;
    d.area = o.area;
    d.fsNormalizzato = o.fsNormalizzato;
    d.peso = o.peso;
    d.modoGenerazione = o.modoGenerazione;
    d.rigaGriglia = o.rigaGriglia;
    d.colonnaGriglia = o.colonnaGriglia;
    d.angoloRisultato = o.angoloRisultato;
    std::memcpy(d.stato, o.stato, sizeof d.stato);
    d.inFalda = o.inFalda;
    d.numeroInterventi = o.numeroInterventi;
    d.puntoRisultato = o.puntoRisultato;
    std::memcpy(d.valoriRisultato, o.valoriRisultato, sizeof d.valoriRisultato);
    d.caso = o.caso;
    d.sisma = o.sisma;
    d.versoSismaVerticale = o.versoSismaVerticale;
    d.gruppo = o.gruppo;
    d.indice = o.indice;
    d.fuoriSelezione = o.fuoriSelezione;
    d.nascostoFiltro = o.nascostoFiltro;
    d.attraversaStratoRigido = o.attraversaStratoRigido;
    d.colonneFS = o.colonneFS;
    d.numeroElementi = o.numeroElementi;
    std::memcpy(d.valoriMetodo1, o.valoriMetodo1, sizeof d.valoriMetodo1);
    std::memcpy(d.valoriMetodo2, o.valoriMetodo2, sizeof d.valoriMetodo2);
}

}  // namespace

CerchioCritico::CerchioCritico(const CerchioCritico& o) {
    CopiaValori(*this, o);
    // The polyline is copied with its highlight flag, as its assignment does.
    polilinea = o.polilinea;
    fs = CopiaRighe(o.fs, o.colonneFS);
    elementi = CopiaRighe(o.elementi, o.numeroElementi);
}

CerchioCritico::CerchioCritico(CerchioCritico&& o) noexcept { *this = std::move(o); }

CerchioCritico& CerchioCritico::operator=(const CerchioCritico& o) {
    if (&o == this) return *this;
    CerchioCritico copia(o);
    return *this = std::move(copia);
}

CerchioCritico& CerchioCritico::operator=(CerchioCritico&& o) noexcept {
    if (&o == this) return *this;
    Libera();
    CopiaValori(*this, o);
    polilinea = std::move(o.polilinea);
    fs = std::exchange(o.fs, nullptr);
    elementi = std::exchange(o.elementi, nullptr);
    righeDeposito = std::exchange(o.righeDeposito, uint8_t{0});
    return *this;
}

CerchioCritico::~CerchioCritico() { Libera(); }

void CerchioCritico::Libera() {
    polilinea.Svuota();
    LiberaRighe(fs, righeDeposito, 1);
    LiberaRighe(elementi, righeDeposito, 2);
}

int CerchioCritico::AllocaRisultati(DepositoRisultati* deposito) {
    LiberaRighe(fs, righeDeposito, 1);
    if (colonneFS > 0) {
        fs = AllocaRighe<double>(colonneFS, deposito);
        if (!fs) {
            LiberaRighe(elementi, righeDeposito, 2);
            return 0;
        }
        if (deposito) righeDeposito |= 1;
    }
    return AllocaElementi(deposito);
}

int CerchioCritico::AllocaElementi(DepositoRisultati* deposito) {
    LiberaRighe(elementi, righeDeposito, 2);
    if (numeroElementi > 0) {
        elementi = AllocaRighe<ImpegnoIntervento>(numeroElementi, deposito);
        if (!elementi) return 0;
        if (deposito) righeDeposito |= 2;
    }
    return 1;
}

// ---------------------------------------------------------------------------

int CerchioCritico::Scrivi(BinWriter& w) const {
    w.I32(tipo);
    ScriviPunto(w, centro);
    w.F64(raggio);
    polilinea.ScriviBinario(w);
    ScriviPunto(w, estremoIniziale);
    ScriviPunto(w, estremoFinale);
    w.I32(numeroStrisce);
    w.I32(numeroPuntiInterventi);
    w.F64(area);
    w.F64(fsNormalizzato);
    w.F64(peso);
    w.I32(modoGenerazione);
    w.I32(rigaGriglia);
    w.I32(colonnaGriglia);
    w.F64(angoloRisultato);
    for (int32_t s : stato) w.I32(s);
    w.U8(inFalda);
    w.I32(numeroInterventi);
    ScriviPunto(w, puntoRisultato);
    for (double v : valoriRisultato) w.F64(v);
    w.I32(caso);
    w.I32(sisma);
    w.I32(versoSismaVerticale);
    w.I32(gruppo);
    w.I32(indice);
    w.I32(fuoriSelezione);
    w.I32(nascostoFiltro);
    w.I32(attraversaStratoRigido);
    // A negative count would make the record unreadable: it is stored as 0,
    // which is what such a count means (no matrix, no items).
    const int32_t n = colonneFS > 0 ? colonneFS : 0;
    const int32_t m = numeroElementi > 0 ? numeroElementi : 0;
    w.I32(n);
    w.I32(m);
    for (double v : valoriMetodo1) w.F64(v);
    for (double v : valoriMetodo2) w.F64(v);
    // Rows or arrays that are absent are written as zeros, so that the
    // record keeps the length its counts announce.
    if (n > 0) {
        for (int i = 0; i < N; ++i) {
            if (fs && fs[i])
                for (int j = 0; j < n; ++j) w.F64(fs[i][j]);
            else
                w.Zeros(8 * static_cast<size_t>(n));
        }
    }
    if (m > 0) {
        for (int i = 0; i < N; ++i) {
            if (elementi && elementi[i])
                for (int j = 0; j < m; ++j) Impegno(w, elementi[i][j]);
            else
                w.Zeros(24 * static_cast<size_t>(m));
        }
    }
    return w.Ok() ? 1 : 0;
}

int CerchioCritico::Leggi(BinReader& r, int release) {
    CerchioCritico t;
    if (release <= RELEASE_TIPO_BYTE) {
        uint8_t b = 0;
        r.U8(b);
        t.tipo = b;
    } else {
        r.I32(t.tipo);
    }
    LeggiPunto(r, t.centro);
    r.F64(t.raggio);
    if (!r.Ok() || !t.polilinea.LeggiBinario(r)) {
        r.Fallisci();
        return 0;
    }
    LeggiPunto(r, t.estremoIniziale);
    LeggiPunto(r, t.estremoFinale);
    r.I32(t.numeroStrisce);
    r.I32(t.numeroPuntiInterventi);
    r.F64(t.area);
    r.F64(t.fsNormalizzato);
    r.F64(t.peso);
    r.I32(t.modoGenerazione);
    r.I32(t.rigaGriglia);
    r.I32(t.colonnaGriglia);
    r.F64(t.angoloRisultato);
    for (int32_t& s : t.stato) r.I32(s);
    r.U8(t.inFalda);
    r.I32(t.numeroInterventi);
    LeggiPunto(r, t.puntoRisultato);
    for (double& v : t.valoriRisultato) r.F64(v);
    r.I32(t.caso);
    if (release <= RELEASE_CASO_SPOSTATO) {
        // Stored 1001 higher then; a code that cannot be one is damage.
        if (t.caso < std::numeric_limits<int32_t>::min() + 1001) return 0;
        t.caso -= 1001;
    }
    r.I32(t.sisma);
    r.I32(t.versoSismaVerticale);
    r.I32(t.gruppo);
    r.I32(t.indice);
    r.I32(t.fuoriSelezione);
    r.I32(t.nascostoFiltro);
    r.I32(t.attraversaStratoRigido);
    r.I32(t.colonneFS);
    r.I32(t.numeroElementi);
    for (double& v : t.valoriMetodo1) r.F64(v);
    for (double& v : t.valoriMetodo2) r.F64(v);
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
    if (!t.AllocaRisultati()) {
        r.Fallisci();
        return 0;
    }
    if (n > 0)
        for (int i = 0; i < N; ++i)
            for (int j = 0; j < n; ++j) r.F64(t.fs[i][j]);
    if (m > 0) {
        if (elementiUnici) {
            for (int j = 0; j < m; ++j) Impegno(r, t.elementi[0][j]);
            for (int i = 1; i < N; ++i)
                std::memcpy(static_cast<void*>(t.elementi[i]), t.elementi[0],
                            sizeof(ImpegnoIntervento) * static_cast<size_t>(m));
        } else {
            for (int i = 0; i < N; ++i)
                for (int j = 0; j < m; ++j) Impegno(r, t.elementi[i][j]);
        }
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
        if (c.caso == 0) return "caso PC";
        if (c.caso == 1) return "caso A2M2";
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
    if (c.sisma != 0) s += " * sisma " + NomeSismaSuperficie(c);
    return s + "]";
}
