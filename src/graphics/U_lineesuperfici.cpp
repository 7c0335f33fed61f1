#include "U_lineesuperfici.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <numbers>
#include <type_traits>
#include <unordered_map>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "U_cerchiorott.h"
#include "U_filtro.h"
#include "U_intervento.h"
#include "U_pendio.h"
#include "U_polilinea.h"
#include "U_strisce.h"
#include "Ze_msg.h"
#include "Ze_parallelo.h"
#include "Ze_utility.h"

namespace {

LineeSuperficiAnalizzate linee;

// A running 64-bit hash of words.
struct Impronta {
    uint64_t h = 1469598103934665603ull;
    void Parola(uint64_t v) {
        h = (h ^ v) * 1099511628211ull;
        h ^= h >> 29;
    }
    void Doppio(double d) {
        uint64_t b;
        std::memcpy(&b, &d, sizeof b);
        Parola(b);
    }
    void Punto(PuntoR p) {
        Doppio(p.x);
        Doppio(p.y);
    }
    void Polilinea(const cPolilinea& l) {
        Parola(static_cast<uint64_t>(l.NumeroVertici()));
        for (int i = 0; i < l.NumeroVertici(); ++i) Punto(l.Vertice(i));
    }
    void Poligono(const cPoligono& g) {
        Parola(static_cast<uint64_t>(g.NumeroVertici()));
        for (int i = 0; i < g.NumeroVertici(); ++i) Punto(*g.Vertice(i));
    }
    void Segmenti(const std::vector<SegmentoR>& v) {
        Parola(v.size());
        for (const SegmentoR& s : v) {
            Punto(s.Inizio);
            Punto(s.Fine);
        }
    }
};

// What the line of a surface is built from: its kind, centre, radius, ends
// and the interventions between them (a generic surface: its polyline).
void ImprontaSuperficie(Impronta& k, const CerchioCritico& c) {
    k.Parola(static_cast<uint64_t>(static_cast<uint32_t>(c.tipo)) << 32 | static_cast<uint32_t>(c.numeroInterventi));
    k.Punto(c.centro);
    k.Doppio(c.raggio);
    k.Punto(c.estremoIniziale);
    k.Punto(c.estremoFinale);
    if (c.TipoGenerica()) k.Polilinea(c.polilinea);
}

// What the slicing of every surface reads of the model and the options.
uint64_t ImprontaDescrizione(const DatiStrisce& d) {
    Impronta k;
    k.Polilinea(d.Profilo);
    k.Parola(static_cast<uint64_t>(d.Acqua));
    if (d.Acqua) {
        k.Polilinea(d.Falda);
        k.Polilinea(d.Piezometrica);
    }
    k.Parola(static_cast<uint64_t>(d.StrisceANumero));
    k.Parola(static_cast<uint64_t>(d.NumeroStrisce));
    k.Doppio(d.LarghezzaStrisce);
    k.Parola(static_cast<uint64_t>(d.StratiMisti));
    k.Parola(d.PuntiModello.size());
    for (const PuntoR& p : d.PuntiModello) k.Punto(p);
    k.Parola(d.StratiRigidi.size());
    for (int s : d.StratiRigidi) {
        k.Parola(static_cast<uint64_t>(s));
        k.Poligono(Pendio.Strati[s].Poligono);
    }
    k.Segmenti(d.LatiRocciaTerreno);
    k.Segmenti(d.LatiMateriali);
    k.Parola(d.Interventi.size());
    for (const cIntervento* i : d.Interventi) {
        k.Parola(static_cast<uint64_t>(static_cast<uint32_t>(i->Tipo)));
        k.Punto(i->Posizione);
        k.Doppio(i->AltezzaScavo);
        k.Punto(i->Sagoma.PuntoMinimo());
    }
    return k.h;
}

int NumeroSuperfici() { return SuperficiAnalizzate ? IntestazioneRisultati.NumeroSuperfici : 0; }

// The geometry of surface i, as ImprontaSuperficie hashes it.
uint64_t ImprontaGeometria(const CerchioCritico& c) {
    Impronta k;
    ImprontaSuperficie(k, c);
    return k.h;
}

// What the lines are built from besides the surfaces: the description of
// the model and the options, the scale and the length unit of the labels.
uint64_t ChiaveDescrizione(const DatiStrisce& d) {
    Impronta k;
    k.Doppio(ScalaDisegno);
    k.Parola(ImprontaDescrizione(d));
    // The length unit of the labels, as their text shows it.
    for (const char c : TestoValoreUnita(1234.5678, LUNG1, 2) + EtichettaUnita(LUNG1))
        k.Parola(static_cast<unsigned char>(c));
    return k.h;
}

// The surfaces enter the key in blocks of this many, each block's hash made
// on its own: the key is the same whatever the threads and the steps.
constexpr int64_t SUPERFICI_BLOCCO_CHIAVE = 8192;

// The key of the present results set: the description's and every
// surface's geometry in order. Within a long work, in steps of some blocks
// a thread, each followed by its Prosegui (the bar at 0): false when it
// answered no.
bool Chiave(uint64_t descrizione, LavoroLungo* lavoro, uint64_t* chiave) {
    const int n = NumeroSuperfici();
    const int64_t blocchi = (n + SUPERFICI_BLOCCO_CHIAVE - 1) / SUPERFICI_BLOCCO_CHIAVE;
    std::vector<uint64_t> chiavi(static_cast<size_t>(blocchi));
    const int64_t perPasso = lavoro ? std::max(1, NumeroThreadAnalisi()) : std::max<int64_t>(blocchi, 1);
    for (int64_t primo = 0; primo < blocchi; primo += perPasso) {
        const int64_t ultimo = std::min(blocchi, primo + perPasso);
        EseguiInParallelo(ultimo - primo, 1, [&](int, int64_t da, int64_t a) {
            for (int64_t b = primo + da; b < primo + a; ++b) {
                Impronta q;
                for (int64_t i = b * SUPERFICI_BLOCCO_CHIAVE; i < std::min<int64_t>(n, (b + 1) * SUPERFICI_BLOCCO_CHIAVE); ++i)
                    ImprontaSuperficie(q, SuperficiAnalizzate[i]);
                chiavi[static_cast<size_t>(b)] = q.h;
            }
        });
        if (lavoro && !lavoro->Prosegui(0.0)) return false;
    }
    Impronta k;
    k.Parola(static_cast<uint64_t>(n));
    k.Parola(descrizione);
    for (const uint64_t c : chiavi) k.Parola(c);
    *chiave = k.h;
    return true;
}

// The line of a surface into l, world units, with the prepared description
// and a worker's workspace. The record is not written: a circle or spiral
// is sliced as a copy of its geometry (scratch).
void Linea(const CerchioCritico& rec, SpazioStrisce& ws, const DatiStrisce& d, CerchioCritico& scratch,
           cPolilinea& l) {
    if (rec.TipoGenerica()) {
        l = rec.polilinea;
        return;
    }
    scratch.tipo = rec.tipo;
    scratch.centro = rec.centro;
    scratch.raggio = rec.raggio;
    scratch.estremoIniziale = rec.estremoIniziale;
    scratch.estremoFinale = rec.estremoFinale;
    scratch.numeroInterventi = rec.numeroInterventi;
    PolilineaSuperficie(scratch, ws, d, l);
    // A surface that cannot be sliced (its span past the slice cap, ends not
    // finite) still shows its curve.
    if (l.NumeroVertici() < 2) PolilineaSuperficie(l, rec);
}

// Indices by 64-bit keys, with open addressing in room fixed when it is
// made (twice the keys at least): one block, where a map would allocate a
// node for every key and release them one by one. The block is emptied a
// piece at a time (Svuota) before the first key: the keys land all over
// it, and its fresh pages written in one go would hold the window.
class IndiciPerChiave {
public:
    explicit IndiciPerChiave(size_t chiavi) {
        size_t m = 16;
        while (m < 2 * chiavi) m <<= 1;
        maschera_ = m - 1;
        voci_ = std::make_unique_for_overwrite<Voce[]>(m);
    }
    // Empties the block, asking passo() after every piece; false when it
    // answered false.
    template <class Passo>
    bool Svuota(Passo passo) {
        constexpr size_t pezzo = 32768;
        for (size_t k = 0; k <= maschera_; k += pezzo) {
            std::fill(voci_.get() + k, voci_.get() + std::min(maschera_ + 1, k + pezzo), Voce{0, 0});
            if (!passo()) return false;
        }
        return true;
    }
    // The index kept for the key, -1 when it has none (the block is only
    // read: any thread).
    int32_t Cerca(uint64_t chiave) const {
        for (size_t k = (chiave ^ (chiave >> 31)) & maschera_;; k = (k + 1) & maschera_) {
            const Voce& v = voci_[k];
            if (v.piuUno == 0) return -1;
            if (v.chiave == chiave) return v.piuUno - 1;
        }
    }
    // The index kept for the key, or i kept for it when it has none.
    int32_t Trova(uint64_t chiave, int32_t i) {
        for (size_t k = (chiave ^ (chiave >> 31)) & maschera_;; k = (k + 1) & maschera_) {
            Voce& v = voci_[k];
            if (v.piuUno == 0) {
                v = {chiave, i + 1};
                return i;
            }
            if (v.chiave == chiave) return v.piuUno - 1;
        }
    }

private:
    // Left unwritten when made.
    struct Voce {
        uint64_t chiave;
        int32_t piuUno;  // the index + 1, 0 for an empty place
    };
    std::unique_ptr<Voce[]> voci_;
    size_t maschera_ = 0;
};

// The building of the lines in steps between which the long work's
// Prosegui is asked (with the part of the building done, 0 to 1); a step
// lasts a few milliseconds on one thread (on a busy machine the slicing of
// a hundred surfaces took more than fifty): the lines of LINEE_PER_PASSO
// surfaces for each thread (or LINEE_RIUSATE_PER_PASSO taken from an
// earlier building), RECORD_SCORSI_PER_PASSO records gone through on the
// calling thread, or one piece of each thread in the sort of the radii.
constexpr int64_t LINEE_PER_PASSO = 64;
constexpr int64_t LINEE_RIUSATE_PER_PASSO = 4096;
constexpr int64_t RECORD_SCORSI_PER_PASSO = 4096;
constexpr int64_t RAGGI_PER_BLOCCO = 4096;

// The lines of an earlier building kept for the next one: those of a
// building that was stopped or whose key no longer holds.
LineeSuperficiAnalizzate& Precedenti() {
    static LineeSuperficiAnalizzate p;
    return p;
}

// Whether the lines hold a line for each of their surfaces, with what a
// later building needs to take them again.
bool Intere(const LineeSuperficiAnalizzate& x) {
    const size_t n = static_cast<size_t>(std::max(x.Numero, 0));
    return n > 0 && x.Impronte.size() == n && x.Inizi.size() == n && x.Lunghezze.size() == n;
}

// false when the work stopped the building (the lines then not valid).
bool Costruisci(const DatiStrisce& d, uint64_t chiave, uint64_t descrizione, LavoroLungo* lavoro) {
    LineeSuperficiAnalizzate& L = linee;
    const int n = NumeroSuperfici();
    const double s = ScalaDisegno;
    auto avanti = [lavoro](double quota) { return !lavoro || lavoro->Prosegui(quota); };
    // The lines of an earlier building of the same description and as many
    // surfaces serve every surface whose geometry they hold: a sort moves
    // the surfaces, not their lines, which are then taken as they are, and
    // only the rest is made again. They are taken only when they serve
    // every surface (one of another geometry makes the building start again
    // without them), so that no line is kept that no surface has. Kept
    // aside (Precedenti) until the building ends, so that a stopped one
    // leaves them for the next.
    LineeSuperficiAnalizzate& P = Precedenti();
    auto intere = [n, descrizione](const LineeSuperficiAnalizzate& x) {
        return Intere(x) && x.Numero == n && x.Descrizione == descrizione;
    };
    const int costruzioni = std::max(L.Costruzioni, P.Costruzioni);
    if (intere(L)) std::swap(P, L);
    if (!intere(P)) P = LineeSuperficiAnalizzate();
    L = LineeSuperficiAnalizzate();
    L.Costruzioni = costruzioni;
    L.Numero = n;
    L.Descrizione = descrizione;
    // Only the lines of the earlier building and their places are of use.
    for (auto* v : {&P.PrimaGeometria, &P.PrimoCentro}) std::vector<int32_t>().swap(*v);
    std::vector<LineaRaggio>().swap(P.LineeRaggi);
    std::vector<EtichettaRaggio>().swap(P.EtichetteRaggi);
    // Stopped: the earlier lines stay aside whole for the next building.
    auto fermata = [&] {
        if (!P.Punti.empty() || L.Punti.empty() || P.Numero == 0) return false;
        P.Punti.swap(L.Punti);
        return false;
    };
    // The earlier surfaces by their geometry.
    std::unique_ptr<IndiciPerChiave> riusabili;
    if (P.Numero > 0) {
        riusabili = std::make_unique<IndiciPerChiave>(static_cast<size_t>(n));
        if (!riusabili->Svuota([&] { return avanti(0.0); })) return false;
        for (int j = 0; j < n; ++j) {
            if (j % RECORD_SCORSI_PER_PASSO == 0 && j > 0 && !avanti(0.0)) return false;
            riusabili->Trova(P.Impronte[static_cast<size_t>(j)], j);
        }
    }

    // Every array is grown a step at a time into room set aside at once:
    // the room costs nothing until it is written, and writing a hundred
    // megabytes of fresh memory in one go would hold the window. The radii,
    // the largest, are left unwritten until each thread writes those of its
    // part of the step: the first writing of fresh memory (its pages
    // zeroed by the system) is spread over the threads instead of lying on
    // the calling one, where it took a tenth of a second on a busy machine
    // for a step of thirty thousand surfaces. Only the radii a surface has
    // are written and read.
    // (A radius is made in its place when written: its type sets its
    // members when made, which would write the whole array at once; it
    // needs no ending.)
    static_assert(std::is_trivially_destructible_v<RaggioSuperficie>);
    const auto stanza = std::make_unique_for_overwrite<std::byte[]>(2 * static_cast<size_t>(n) * sizeof(RaggioSuperficie));
    RaggioSuperficie* const raggiSuperfici = reinterpret_cast<RaggioSuperficie*>(stanza.get());  // radii 2 i and 2 i + 1 of surface i
    const auto raggi = std::make_unique_for_overwrite<double[]>(2 * static_cast<size_t>(n));
    for (auto* v : {&L.PrimaGeometria, &L.PrimoCentro}) v->reserve(static_cast<size_t>(n));
    for (auto* v : {&L.Inizi, &L.Lunghezze}) v->reserve(static_cast<size_t>(n));
    L.Impronte.reserve(static_cast<size_t>(n));
    L.Centri.reserve(static_cast<size_t>(n));
    L.NumeroRaggi.reserve(static_cast<size_t>(n));

    // The lines, a step of surfaces at a time: each thread slices its part
    // of the step into points of its own, which then follow the points of
    // the steps before; a line of the earlier building is only pointed at.
    const int fili = std::max(1, NumeroThreadAnalisi());
    std::vector<std::vector<TPoint>> pezzi(static_cast<size_t>(fili));
    std::vector<int32_t> fonti;  // the earlier surface of each line of the step, -1 for a line sliced
    const IndiciPerChiave* indice = riusabili.get();
    if (indice) L.Punti.swap(P.Punti);
    for (int64_t inizio = 0; inizio < n;) {
        const int64_t perPasso =
            !lavoro ? std::max<int64_t>(n, 1) : (indice ? LINEE_RIUSATE_PER_PASSO : LINEE_PER_PASSO) * fili;
        const int64_t fine = std::min<int64_t>(n, inizio + perPasso);
        const size_t f = static_cast<size_t>(fine);
        L.Inizi.resize(f);
        L.Lunghezze.resize(f);
        L.Impronte.resize(f);
        L.Centri.resize(f);
        L.NumeroRaggi.resize(f);
        fonti.resize(static_cast<size_t>(fine - inizio));
        std::atomic<bool> mancante{false};
        const int parti = std::min(fili, std::max(1, PartiParallele(fine - inizio, lavoro && !indice ? 16 : 512)));
        EseguiInParti(fine - inizio, parti, [&](int p, int64_t da, int64_t a) {
            SpazioStrisce ws;
            CerchioCritico scratch;
            cPolilinea l;
            std::vector<TPoint>& punti = pezzi[static_cast<size_t>(p)];
            punti.clear();
            for (int64_t i = inizio + da; i < inizio + a; ++i) {
                const CerchioCritico& rec = SuperficiAnalizzate[i];
                const size_t k = static_cast<size_t>(i);
                L.Impronte[k] = ImprontaGeometria(rec);
                int32_t& fonte = fonti[static_cast<size_t>(i - inizio)];
                fonte = indice ? indice->Cerca(L.Impronte[k]) : -1;
                if (indice && fonte < 0) {
                    mancante = true;
                    return;
                }
                if (fonte >= 0) {
                    L.Lunghezze[k] = P.Lunghezze[static_cast<size_t>(fonte)];
                } else {
                    Linea(rec, ws, d, scratch, l);
                    L.Lunghezze[k] = static_cast<uint32_t>(l.NumeroVertici());
                    for (int v = 0; v < l.NumeroVertici(); ++v) punti.push_back(l.Vertice(v).ConvertiTPoint(s));
                }
                L.Centri[k] = rec.centro.ConvertiTPoint(s);
                const int r = rec.TipoCerchio() ? 1 : rec.TipoSpirale() ? 2 : 0;
                L.NumeroRaggi[k] = static_cast<uint8_t>(r);
                for (int j = 0; j < r; ++j) {
                    const PuntoR e = j == 0 ? rec.estremoIniziale : rec.estremoFinale;
                    RaggioSuperficie& q = *new (raggiSuperfici + 2 * k + static_cast<size_t>(j)) RaggioSuperficie;
                    q.Estremo = e.ConvertiTPoint(s);
                    q.Medio = (rec.centro.PuntoMedio(e) * s).ConvertiTPoint(1.0);
                    q.Angolo = AngoloEtichettaRaggio(rec.centro, e);
                    raggi[2 * k + static_cast<size_t>(j)] = rec.TipoCerchio() ? rec.raggio : rec.centro.Distanza(e);
                }
            }
        });
        if (mancante) {
            // A surface the earlier lines do not hold: every line is sliced.
            riusabili.reset();
            indice = nullptr;
            P = LineeSuperficiAnalizzate();
            std::vector<TPoint>().swap(L.Punti);
            inizio = 0;
            if (!avanti(0.0)) return false;
            continue;
        }
        // Where the lines of the step start: in the earlier points, or after
        // the points of the steps before, in the order of the surfaces. The
        // first step of a slicing sets aside room for the points of all the
        // surfaces at its rate, so that the array is seldom moved whole.
        uint64_t dopo = L.Punti.size();
        for (size_t k = static_cast<size_t>(inizio); k < f; ++k) {
            const int32_t fonte = fonti[k - static_cast<size_t>(inizio)];
            if (fonte >= 0) {
                L.Inizi[k] = P.Inizi[static_cast<size_t>(fonte)];
            } else {
                L.Inizi[k] = static_cast<uint32_t>(dopo);
                dopo += L.Lunghezze[k];
            }
        }
        if (!indice) {
            if (inizio == 0 && fine < n)
                L.Punti.reserve(static_cast<size_t>(static_cast<double>(dopo) * 1.1 * n / static_cast<double>(fine)));
            for (int p = 0; p < parti; ++p) {
                const std::vector<TPoint>& punti = pezzi[static_cast<size_t>(p)];
                L.Punti.insert(L.Punti.end(), punti.begin(), punti.end());
            }
        }
        inizio = fine;
        if (!avanti(0.8 * static_cast<double>(fine) / n)) return fermata();
    }
    pezzi = {};
    std::vector<int32_t>().swap(fonti);
    riusabili.reset();
    if (indice) L.Riusate = n;
    // The earlier lines are now these.
    P = LineeSuperficiAnalizzate();

    // The surfaces that repeat an earlier geometry or centre, and the
    // distinct label texts.
    IndiciPerChiave geometrie(static_cast<size_t>(n));
    if (!geometrie.Svuota([&] { return avanti(0.8); })) return false;
    std::unordered_map<uint64_t, int32_t> centri, testi;
    centri.reserve(1024);
    testi.reserve(1024);
    for (int i = 0; i < n; ++i) {
        if (i % RECORD_SCORSI_PER_PASSO == 0 && i > 0 && !avanti(0.8 + 0.08 * i / n)) return false;
        const CerchioCritico& c = SuperficiAnalizzate[i];
        const size_t k = static_cast<size_t>(i);
        L.PrimaGeometria.push_back(i);
        L.PrimoCentro.push_back(-1);
        if (c.TipoGenerica()) continue;
        const int32_t prima = geometrie.Trova(L.Impronte[k], i);
        if (prima != i) {
            const CerchioCritico& p = SuperficiAnalizzate[prima];
            // Two geometries of one hash: the later is drawn as its own.
            if (p.tipo == c.tipo && p.centro == c.centro && p.raggio == c.raggio &&
                p.estremoIniziale == c.estremoIniziale && p.estremoFinale == c.estremoFinale)
                L.PrimaGeometria[k] = prima;
        }
        const TPoint q = L.Centri[k];
        const uint64_t punto = static_cast<uint64_t>(static_cast<uint32_t>(q.x)) << 32 | static_cast<uint32_t>(q.y);
        L.PrimoCentro[k] = centri.try_emplace(punto, i).first->second;
        for (int j = 0; j < L.NumeroRaggi[k]; ++j) {
            const double r = raggi[2 * k + static_cast<size_t>(j)];
            uint64_t b;
            std::memcpy(&b, &r, sizeof b);
            const auto [t, nuovo] = testi.try_emplace(b, static_cast<int32_t>(L.Testi.size()));
            if (nuovo) L.Testi.push_back(TestoRaggioSuperficie(r));
            raggiSuperfici[2 * k + static_cast<size_t>(j)].Testo = t->second;
        }
    }
    centri = {};
    if (!avanti(0.88)) return false;
    std::vector<int32_t> ordine, etichette;
    ordine.reserve(2 * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (i % RECORD_SCORSI_PER_PASSO == 0 && i > 0 && !avanti(0.88)) return false;
        for (int j = 0; j < L.NumeroRaggi[static_cast<size_t>(i)]; ++j) ordine.push_back(2 * i + j);
    }
    etichette.reserve(ordine.size());
    for (size_t k = 0; k < ordine.size(); k += RECORD_SCORSI_PER_PASSO) {
        etichette.insert(etichette.end(), ordine.begin() + static_cast<std::ptrdiff_t>(k),
                         ordine.begin() + static_cast<std::ptrdiff_t>(std::min(ordine.size(), k + RECORD_SCORSI_PER_PASSO)));
        if (!avanti(0.88)) return false;
    }
    auto raggio = [&](int32_t r) -> const RaggioSuperficie& { return raggiSuperfici[static_cast<size_t>(r)]; };
    auto centro = [&L](int32_t r) { return L.PrimoCentro[static_cast<size_t>(r / 2)]; };
    auto perCentro = [&](int32_t a, int32_t b) {
        const TPoint ea = raggio(a).Estremo, eb = raggio(b).Estremo;
        if (centro(a) != centro(b)) return centro(a) < centro(b);
        if (ea.x != eb.x) return ea.x < eb.x;
        if (ea.y != eb.y) return ea.y < eb.y;
        return a < b;
    };
    auto perAngolo = [&](int32_t a, int32_t b) {
        if (raggio(a).Angolo != raggio(b).Angolo) return raggio(a).Angolo < raggio(b).Angolo;
        return a < b;
    };
    // Both orders are strict and total: the sort in steps gives what the
    // sort in one go gives.
    const int64_t nr = static_cast<int64_t>(ordine.size());
    if (lavoro) {
        auto ordina = [&](std::vector<int32_t>& v, auto minore, double da) {
            const LavoroLungo::Tratto tratto(lavoro, da, da + 0.05);
            return OrdinaInParalleloAPassi(
                v.data(), nr, RAGGI_PER_BLOCCO, minore, [&minore](int32_t* p, int64_t k) { std::sort(p, p + k, minore); },
                *lavoro);
        };
        if (!ordina(ordine, perCentro, 0.88) || !ordina(etichette, perAngolo, 0.93)) return false;
    } else {
        OrdinaInParallelo(ordine.data(), nr, perCentro);
        OrdinaInParallelo(etichette.data(), nr, perAngolo);
    }
    L.LineeRaggi.reserve(ordine.size());
    L.EtichetteRaggi.reserve(etichette.size());
    for (size_t k = 0; k < ordine.size(); ++k) {
        if (k % RECORD_SCORSI_PER_PASSO == 0 && k > 0 && !avanti(0.98 + 0.02 * static_cast<double>(k) / static_cast<double>(nr)))
            return false;
        const int32_t r = ordine[k];
        LineaRaggio& l = L.LineeRaggi.emplace_back();
        l.Superficie = r / 2;
        l.Centro = L.Centri[static_cast<size_t>(r / 2)];
        l.Estremo = raggio(r).Estremo;
        const int32_t q = etichette[k];
        EtichettaRaggio& e = L.EtichetteRaggi.emplace_back();
        e.Superficie = q / 2;
        e.Medio = raggio(q).Medio;
        e.Angolo = raggio(q).Angolo;
        e.Testo = raggio(q).Testo;
    }
    L.Chiave = chiave;
    L.Valide = true;
    ++L.Costruzioni;
    return true;
}

// After a stopped building: the lines made whole stay aside for the next.
void LasciaPerLaProssima() {
    LineeSuperficiAnalizzate& P = Precedenti();
    const int costruzioni = std::max(linee.Costruzioni, P.Costruzioni);
    if (Intere(linee)) {
        P = std::move(linee);
        P.Valide = false;
    }
    linee = LineeSuperficiAnalizzate();
    linee.Costruzioni = P.Costruzioni = costruzioni;
}

}  // namespace

int AngoloEtichettaRaggio(PuntoR c, PuntoR p) {
    if (c.x == p.x) return 0;
    int a = ArrotondaInt(10.0 * std::atan2(c.y - p.y, c.x - p.x) * 180.0 / std::numbers::pi);
    if (a > 900 || a < -900) a += 1800;
    return a;
}

std::string TestoRaggioSuperficie(double r) { return "R=" + TestoValoreUnita(r, LUNG1, 2) + " " + EtichettaUnita(LUNG1); }

uint64_t ChiaveLineeSuperfici() {
    DatiStrisce d;
    d.Prepara();
    uint64_t k = 0;
    Chiave(ChiaveDescrizione(d), nullptr, &k);
    return k;
}

const LineeSuperficiAnalizzate& LineeSuperfici() {
    DatiStrisce d;
    d.Prepara();
    const uint64_t descrizione = ChiaveDescrizione(d);
    uint64_t k = 0;
    Chiave(descrizione, nullptr, &k);
    if (!linee.Valide || linee.Chiave != k) Costruisci(d, k, descrizione, nullptr);
    return linee;
}

const LineeSuperficiAnalizzate* LineeSuperficiAPassi(LavoroLungo& lavoro) {
    DatiStrisce d;
    d.Prepara();
    const uint64_t descrizione = ChiaveDescrizione(d);
    uint64_t k = 0;
    // The key too is taken in steps: it reads every surface.
    if (!Chiave(descrizione, &lavoro, &k)) return nullptr;
    if (linee.Valide && linee.Chiave == k) return &linee;
    if (Costruisci(d, k, descrizione, &lavoro)) return &linee;
    LasciaPerLaProssima();
    return nullptr;
}

void LiberaLineeSuperfici() {
    const int costruzioni = std::max(linee.Costruzioni, Precedenti().Costruzioni);
    linee = LineeSuperficiAnalizzate();
    Precedenti() = LineeSuperficiAnalizzate();
    linee.Costruzioni = costruzioni;
}

struct CostruttoreLinee::Dati {
    bool Pronti = false;
    DatiStrisce Descrizione;
    SpazioStrisce Spazio;
    CerchioCritico Scratch;
};

CostruttoreLinee::CostruttoreLinee() : d_(std::make_unique<Dati>()) {}
CostruttoreLinee::~CostruttoreLinee() = default;

bool CostruttoreLinee::Linea(const CerchioCritico& rec, cPolilinea& linea) {
    if (!rec.TipoGenerica() && !d_->Pronti) {
        d_->Descrizione.Prepara();
        d_->Pronti = true;
    }
    ::Linea(rec, d_->Spazio, d_->Descrizione, d_->Scratch, linea);
    return linea.NumeroVertici() >= 2;
}

bool LineaSuperficie(const CerchioCritico& rec, cPolilinea& linea) {
    CostruttoreLinee c;
    return c.Linea(rec, linea);
}
