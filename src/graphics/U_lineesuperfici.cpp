#include "U_lineesuperfici.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <unordered_map>

#include "Dati.h"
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

uint64_t Chiave(const DatiStrisce& d) {
    const int n = NumeroSuperfici();
    Impronta k;
    k.Parola(static_cast<uint64_t>(n));
    k.Doppio(ScalaDisegno);
    k.Parola(ImprontaDescrizione(d));
    // The length unit of the labels, as their text shows it.
    for (const char c : TestoValoreUnita(1234.5678, LUNG1, 2) + EtichettaUnita(LUNG1))
        k.Parola(static_cast<unsigned char>(c));
    // The surfaces part by part, the parts' keys in their order.
    const int parti = PartiParallele(n, 8192);
    std::vector<uint64_t> chiavi(static_cast<size_t>(std::max(parti, 1)));
    if (parti > 0)
        EseguiInParti(n, parti, [&](int p, int64_t da, int64_t a) {
            Impronta q;
            for (int64_t i = da; i < a; ++i) ImprontaSuperficie(q, SuperficiAnalizzate[i]);
            chiavi[static_cast<size_t>(p)] = q.h;
        });
    for (const uint64_t c : chiavi) k.Parola(c);
    return k.h;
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

// What one part of the surfaces builds.
struct Parte {
    std::vector<TPoint> Punti;
};

void Costruisci(const DatiStrisce& d, uint64_t chiave) {
    LineeSuperficiAnalizzate& L = linee;
    const int n = NumeroSuperfici();
    const double s = ScalaDisegno;
    L.Numero = n;
    L.Inizi.assign(static_cast<size_t>(n) + 1, 0);
    L.Centri.assign(static_cast<size_t>(n), TPoint());
    // Radii 2 i and 2 i + 1 of surface i.
    std::vector<RaggioSuperficie> raggiSuperfici(2 * static_cast<size_t>(n));
    L.NumeroRaggi.assign(static_cast<size_t>(n), 0);
    L.PrimaGeometria.resize(static_cast<size_t>(n));
    L.PrimoCentro.resize(static_cast<size_t>(n));
    L.Testi.clear();
    L.Punti.clear();
    std::vector<double> raggi(2 * static_cast<size_t>(n), 0.0);

    const int parti = PartiParallele(n, 512);
    std::vector<Parte> pezzi(static_cast<size_t>(std::max(parti, 1)));
    if (parti > 0)
        EseguiInParti(n, parti, [&](int p, int64_t da, int64_t a) {
            SpazioStrisce ws;
            CerchioCritico scratch;
            cPolilinea l;
            std::vector<TPoint>& punti = pezzi[static_cast<size_t>(p)].Punti;
            for (int64_t i = da; i < a; ++i) {
                const CerchioCritico& rec = SuperficiAnalizzate[i];
                Linea(rec, ws, d, scratch, l);
                const size_t k = static_cast<size_t>(i);
                L.Inizi[k + 1] = static_cast<uint32_t>(l.NumeroVertici());
                for (int v = 0; v < l.NumeroVertici(); ++v) punti.push_back(l.Vertice(v).ConvertiTPoint(s));
                L.Centri[k] = rec.centro.ConvertiTPoint(s);
                const int r = rec.TipoCerchio() ? 1 : rec.TipoSpirale() ? 2 : 0;
                L.NumeroRaggi[k] = static_cast<uint8_t>(r);
                for (int j = 0; j < r; ++j) {
                    const PuntoR e = j == 0 ? rec.estremoIniziale : rec.estremoFinale;
                    RaggioSuperficie& q = raggiSuperfici[2 * k + static_cast<size_t>(j)];
                    q.Estremo = e.ConvertiTPoint(s);
                    q.Medio = (rec.centro.PuntoMedio(e) * s).ConvertiTPoint(1.0);
                    q.Angolo = AngoloEtichettaRaggio(rec.centro, e);
                    raggi[2 * k + static_cast<size_t>(j)] = rec.TipoCerchio() ? rec.raggio : rec.centro.Distanza(e);
                }
            }
        });
    // The offsets, then every part's points in their place.
    for (size_t k = 0; k < static_cast<size_t>(n); ++k) L.Inizi[k + 1] += L.Inizi[k];
    L.Punti.resize(L.Inizi.back());
    if (parti > 0)
        EseguiInParti(n, parti, [&](int p, int64_t da, int64_t) {
            const std::vector<TPoint>& punti = pezzi[static_cast<size_t>(p)].Punti;
            std::copy(punti.begin(), punti.end(), L.Punti.begin() + L.Inizi[static_cast<size_t>(da)]);
        });
    pezzi.clear();

    // The surfaces that repeat an earlier geometry or centre, and the
    // distinct label texts.
    std::unordered_map<uint64_t, int32_t> geometrie, centri, testi;
    geometrie.reserve(static_cast<size_t>(n));
    centri.reserve(1024);
    testi.reserve(1024);
    for (int i = 0; i < n; ++i) {
        const CerchioCritico& c = SuperficiAnalizzate[i];
        const size_t k = static_cast<size_t>(i);
        L.PrimaGeometria[k] = i;
        L.PrimoCentro[k] = -1;
        if (c.TipoGenerica()) continue;
        Impronta g;
        ImprontaSuperficie(g, c);
        const auto [dove, nuova] = geometrie.try_emplace(g.h, i);
        if (!nuova) {
            const CerchioCritico& p = SuperficiAnalizzate[dove->second];
            // Two geometries of one hash: the later is drawn as its own.
            if (p.tipo == c.tipo && p.centro == c.centro && p.raggio == c.raggio &&
                p.estremoIniziale == c.estremoIniziale && p.estremoFinale == c.estremoFinale)
                L.PrimaGeometria[k] = dove->second;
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
    std::vector<int32_t> ordine;
    ordine.reserve(2 * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < L.NumeroRaggi[static_cast<size_t>(i)]; ++j) ordine.push_back(2 * i + j);
    std::vector<int32_t> etichette = ordine;
    auto raggio = [&](int32_t r) -> const RaggioSuperficie& { return raggiSuperfici[static_cast<size_t>(r)]; };
    auto centro = [&L](int32_t r) { return L.PrimoCentro[static_cast<size_t>(r / 2)]; };
    OrdinaInParallelo(ordine.data(), static_cast<int64_t>(ordine.size()), [&](int32_t a, int32_t b) {
        const TPoint ea = raggio(a).Estremo, eb = raggio(b).Estremo;
        if (centro(a) != centro(b)) return centro(a) < centro(b);
        if (ea.x != eb.x) return ea.x < eb.x;
        if (ea.y != eb.y) return ea.y < eb.y;
        return a < b;
    });
    OrdinaInParallelo(etichette.data(), static_cast<int64_t>(etichette.size()), [&](int32_t a, int32_t b) {
        if (raggio(a).Angolo != raggio(b).Angolo) return raggio(a).Angolo < raggio(b).Angolo;
        return a < b;
    });
    L.LineeRaggi.resize(ordine.size());
    L.EtichetteRaggi.resize(etichette.size());
    for (size_t k = 0; k < ordine.size(); ++k) {
        const int32_t r = ordine[k];
        LineaRaggio& l = L.LineeRaggi[k];
        l.Superficie = r / 2;
        l.Centro = L.Centri[static_cast<size_t>(r / 2)];
        l.Estremo = raggio(r).Estremo;
        const int32_t q = etichette[k];
        EtichettaRaggio& e = L.EtichetteRaggi[k];
        e.Superficie = q / 2;
        e.Medio = raggio(q).Medio;
        e.Angolo = raggio(q).Angolo;
        e.Testo = raggio(q).Testo;
    }
    L.Chiave = chiave;
    L.Valide = true;
    ++L.Costruzioni;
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
    return Chiave(d);
}

const LineeSuperficiAnalizzate& LineeSuperfici() {
    DatiStrisce d;
    d.Prepara();
    const uint64_t k = Chiave(d);
    if (!linee.Valide || linee.Chiave != k) Costruisci(d, k);
    return linee;
}

void LiberaLineeSuperfici() {
    const int costruzioni = linee.Costruzioni;
    linee = LineeSuperficiAnalizzate();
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
