// Published slope problems for the safety-factor tests and benchmarks,
// built into the global project state through the model's own operations,
// and sliced by the program's slicing.
//
// Units: the problems are published in kN, kPa and kN/m3 (or feet, psf and
// pcf); the project holds kg and metres, 1 kN = 101.97 kg. The safety
// factor is dimensionless, so only consistent units matter.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "Dati.h"
#include "ProgettoEsempio.h"
#include "U_cerchiorott.h"
#include "U_pendio.h"
#include "U_striscia.h"
#include "U_strisce.h"
#include "U_superficirottura.h"
#include "test_analisi_esempio.h"
#include "Ze_types.h"

namespace problemi {

inline constexpr double KN = 101.97;       // kg per kN
inline constexpr double PIEDE = 0.3048;    // m per foot
inline constexpr double PSF = 4.88243;     // kg/m2 per psf
inline constexpr double PCF = 16.0185;     // kg/m3 per pcf

// A soil: unit weight (kg/m3), friction angle (degrees), cohesion (kg/m2).
struct Suolo {
    double gamma, phi, c;
};

inline void DefinisciTerreni(std::initializer_list<Suolo> suoli) {
    LiberaTerreni();
    const int n = static_cast<int>(suoli.size());
    ContatoriLavoro.NumeroTerreni = n;
    ::Terreni = AllocaTerreni(n);
    int i = 0;
    for (const Suolo& s : suoli) {
        RecordTerreno& t = ::Terreni[i++];
        t.Inizializza();
        std::snprintf(t.Nome, sizeof t.Nome, "Terreno %d", i);
        t.PesoVolume = s.gamma;
        t.PesoVolumeSaturo = s.gamma;
        t.AngoloAttrito = s.phi;
        t.Coesione = s.c / 10000.0;  // kg/cm2 in the record
        t.AngoloAttritoTotale = s.phi;
        t.CoesioneTotale = s.c / 10000.0;
        t.TipoMateriale = MATERIALE_TERRENO;
    }
    // The strata of a model built before keep pointing at the new records.
    Pendio.AggiornaTerreniStrati();
}

// The global state of a problem, restored afterwards.
class Problema {
public:
    Problema() : contatori(ContatoriLavoro), opzioni(OpzioniAnalisi) {}
    ~Problema() {
        Pendio.Azzera();
        LiberaTerreni();
        ContatoriLavoro = contatori;
        ContatoriLavoro.NumeroTerreni = 0;
        OpzioniAnalisi = opzioni;
    }
    Problema(const Problema&) = delete;
    Problema& operator=(const Problema&) = delete;

private:
    RecordContatoriLavoro contatori;
    RecordOpzioniAnalisi opzioni;
};

// ACADS 1(a) (Donald & Giam 1989): homogeneous 2:1 slope 10 m high, c' 3
// kPa, phi' 19.6, gamma 20 kN/m3, dry.
inline void ACADS1a() {
    DefinisciTerreni({{20 * KN, 19.6, 3 * KN}});
    Modello({{20, 25}, {30, 25}, {50, 35}, {70, 35}},
            {{{{20, 20}, {70, 20}, {70, 35}, {50, 35}, {30, 25}, {20, 25}}, 0}});
}
inline constexpr PuntoR CENTRO_ACADS1A{29.794, 52.841};
inline constexpr double RAGGIO_ACADS1A = 27.839;

// Fredlund & Krahn (1977): c 600 psf, phi 20, gamma 120 pcf; the ground
// (0,60)(60,60)(140,20)(180,20) ft mirrored in x (x' = 180 - x) so that the
// mass slides toward decreasing x, in metres.
inline PuntoR FK(double x, double y) { return PuntoR((180.0 - x) * PIEDE, y * PIEDE); }
inline void FredlundKrahn() {
    DefinisciTerreni({{120 * PCF, 20, 600 * PSF}});
    Modello({FK(180, 20), FK(140, 20), FK(60, 60), FK(0, 60)},
            {{{FK(180, 0), FK(0, 0), FK(0, 60), FK(60, 60), FK(140, 20), FK(180, 20)}, 0}});
}
inline const PuntoR CENTRO_FK = FK(120, 90);
inline constexpr double RAGGIO_FK = 80 * PIEDE;
// The same slope searched on its published circle alone by Bishop, under the
// older design code with the seismic action of a new project (10 %): the
// circle static and seismic, the seismic one of the lower factor.
inline void CerchioFredlundKrahnDM88() {
    FredlundKrahn();
    ImpostaRicercaMaglia(CENTRO_FK, 1.0, 1, RAGGIO_FK, 0.0, 1);
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    ContatoriLavoro.Normativa = 0;
}
// The same circle under NTC 2018 with its static case A2M2 and the seismic
// action at SLV of esempio::AzioneNTC, the required factors static and
// seismic as given for both cases.
inline void CerchioFredlundKrahnNTC(double statico, double sismico) {
    CerchioFredlundKrahnDM88();
    OpzioniCalcolo.CalcoloSismico = 1;
    OpzioniCalcolo.CasoA2M2 = 1;
    ContatoriLavoro.Normativa = 2;
    CoefficientiSismici = esempio::AzioneNTC();
    for (const int k : {CP_SICUREZZA_PENDIO_NATURALE, CP_SICUREZZA_FRONTE_SCAVO}) {
        CoefficientiParzialiStatici[k] = statico;
        CoefficientiParzialiSismici[k] = sismico;
    }
}
// The same slope searched by Bishop, static, on a grid of 3 x 3 centres near
// its crest with radii of 4 to 7 m: its shallow circles have factors of
// hundreds and one of thousands.
inline void MagliaFredlundKrahnIperstabile() {
    FredlundKrahn();
    ContatoriLavoro.Normativa = 0;
    OpzioniAnalisi.IntensitaSismicaDM96 = 0.0;
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    ImpostaRicercaMaglia(PuntoR(38, 19), 1.5, 3, 4.0, 1.0, 4);
}

// Fredlund & Krahn (1977) with the thin weak layer (c' 0, phi' 10, gamma
// 120 pcf) 1 ft thick on the bedrock, whose top stands at the given
// elevation (ft), mirrored as above. The bedrock is given a strength no
// surface here reaches.
inline constexpr double ROCCIA_FK = 15.3;
inline void FredlundKrahnStratoDebole(double roccia = ROCCIA_FK) {
    DefinisciTerreni({{120 * PCF, 20, 600 * PSF}, {120 * PCF, 10, 0}, {150 * PCF, 45, 20000 * PSF}});
    Modello({FK(180, 20), FK(140, 20), FK(60, 60), FK(0, 60)},
            {{{FK(180, 0), FK(0, 0), FK(0, roccia), FK(180, roccia)}, 2},
             {{FK(180, roccia), FK(0, roccia), FK(0, roccia + 1), FK(180, roccia + 1)}, 1},
             {{FK(180, roccia + 1), FK(0, roccia + 1), FK(0, 60), FK(60, 60), FK(140, 20), FK(180, 20)}, 0}});
}
// Its composite surface: the circle about (120, 90) ft of radius 80 ft,
// along the top of the bedrock where the circle would enter it; 30 points on
// each arc, in increasing x of the mirrored frame.
inline std::vector<PuntoR> SuperficieCompositaFK(double roccia = ROCCIA_FK) {
    const double cx = 120, cy = 90, r = 80;
    auto y = [&](double x) { return std::fmax(cy - std::sqrt(std::fmax(0.0, r * r - (x - cx) * (x - cx))), roccia); };
    const double cresta = cx - std::sqrt(r * r - (cy - 60) * (cy - 60));  // on the crest at 60 ft
    const double piede = cx + std::sqrt(r * r - (cy - 20) * (cy - 20));   // on the toe level at 20 ft
    const double mezzaCorda = std::sqrt(r * r - (cy - roccia) * (cy - roccia));
    std::vector<PuntoR> p;
    const int k = 30;
    for (int i = 0; i <= k; ++i) {
        const double x = piede - (piede - cx - mezzaCorda) * i / k;
        p.push_back(FK(x, y(x)));
    }
    for (int i = 0; i <= k; ++i) {
        const double x = cx - mezzaCorda - (cx - mezzaCorda - cresta) * i / k;
        p.push_back(FK(x, y(x)));
    }
    return p;
}

// The weak layer with its composite surface as the one surface a run
// analyses (a generic surface of the user's), on the extent (0, 0)-(100,
// 50). The caller empties SuperficiRottura once the run is over.
inline void CompositaFredlundKrahnDaAnalizzare() {
    FredlundKrahnStratoDebole();
    Estensione.Origine = PuntoR(0, 0);
    Estensione.Estremo = PuntoR(100, 50);
    Estensione.Larghezza = 100;
    Estensione.Altezza = 50;
    SuperficiRottura.Azzera();
    cPolilinea superficie;
    for (PuntoR p : SuperficieCompositaFK()) superficie.Aggiungi(p);
    SuperficiRottura.Aggiungi(superficie);
    OpzioniAnalisi.TipiSuperficie = 4;
}

// ACADS 3(b): c' 28.5 kPa, phi' 20, gamma 18.84 kN/m3 with a weak layer
// between y 26.5 and 27.0 (c' 0, phi' 10).
inline void ACADS3b() {
    DefinisciTerreni({{18.84 * KN, 20, 28.5 * KN}, {18.84 * KN, 10, 0}});
    Modello({{20, 27.75}, {43, 27.75}, {67.5, 40}, {84, 40}},
            {{{{20, 20}, {84, 20}, {84, 26.5}, {20, 26.5}}, 0},
             {{{20, 26.5}, {84, 26.5}, {84, 27}, {20, 27}}, 1},
             {{{20, 27}, {84, 27}, {84, 40}, {67.5, 40}, {43, 27.75}, {20, 27.75}}, 0}});
}
inline const std::vector<PuntoR> SUPERFICIE_ACADS3B = {{41.85, 27.75}, {44.0, 26.5}, {63.5, 27.0}, {73.31, 40.0}};

// A straight slope of inclination beta (degrees) across the extent, dry and
// cohesionless.
inline double QuotaPendio(double beta, double x) { return 5.0 + x * std::tan(beta * 3.14159265358979323846 / 180.0); }
inline void PendioInfinito(double beta, double phi) {
    DefinisciTerreni({{1800, phi, 0}});
    const double y0 = QuotaPendio(beta, 0), y1 = QuotaPendio(beta, 100);
    Modello({{0, y0}, {100, y1}}, {{{{0, 0}, {100, 0}, {100, y1}, {0, y0}}, 0}});
}

// ---- slicing ----

// The ground ordinate at x.
inline double Terreno(double x) { return Pendio.QuotaSuperficie(0, x); }

// Where a circle meets the ground: the ends of the longest stretch where
// the ground stands above the circle, refined by bisection (the surface
// generation's task in the program).
inline std::pair<PuntoR, PuntoR> EstremiCerchio(PuntoR centro, double raggio) {
    auto quota = [&](double x) {
        return centro.y - std::sqrt(std::fmax(raggio * raggio - (x - centro.x) * (x - centro.x), 0.0));
    };
    auto d = [&](double x) { return Terreno(x) - quota(x); };
    auto bisezione = [&](double a, double b) {
        const bool da = d(a) > 0;
        for (int k = 0; k < 60; ++k) {
            const double m = 0.5 * (a + b);
            if ((d(m) > 0) == da) a = m;
            else b = m;
        }
        return 0.5 * (a + b);
    };
    const int passi = 2000;
    const double x0 = centro.x - raggio, passo = 2.0 * raggio / passi;
    double migliore = -1.0, a = 0.0, b = 0.0, inizio = 0.0;
    bool dentro = false;
    for (int i = 0; i <= passi; ++i) {
        const double x = x0 + i * passo;
        const bool sopra = d(x) > 0;
        if (sopra && !dentro) inizio = i > 0 ? bisezione(x - passo, x) : x;
        if (!sopra && dentro) {
            const double fine = bisezione(x - passo, x);
            if (fine - inizio > migliore) migliore = fine - inizio, a = inizio, b = fine;
        }
        dentro = sopra;
    }
    return {PuntoR(a, quota(a)), PuntoR(b, quota(b))};
}

// Slices the record with the program's slicing into n slices (plus the
// boundaries the slicing adds at vertices), as the analysis loop does. The
// record gets a one-column FS matrix.
inline std::vector<cStriscia> Affetta(CerchioCritico& rec, int n) {
    OpzioniAnalisi.StrisceANumero = 1;
    OpzioniAnalisi.NumeroStrisce = n;
    DatiStrisce d;
    d.Prepara();
    SpazioStrisce ws;
    std::vector<cStriscia> strisce;
    if (!CreaStrisce(rec, ws, d)) return strisce;
    strisce.assign(ws.Strisce, ws.Strisce + ws.NumeroStrisce);
    for (cStriscia& z : strisce) z.Contesto = nullptr;  // the workspace goes
    rec.colonneFS = 1;
    rec.AllocaRisultati();
    return strisce;
}

// A pore pressure u = ru gamma h at each base, h the height of the slice at
// its middle (the slice tops are straight between profile vertices).
inline void PressioneRu(std::vector<cStriscia>& strisce, double ru, double gamma) {
    for (cStriscia& z : strisce)
        z.PressioneNeutra = ru * gamma * 0.5 * (z.AltezzaSinistra() + z.AltezzaDestra());
}

inline std::vector<cStriscia> AffettaCerchio(CerchioCritico& rec, PuntoR centro, double raggio, int n,
                                             double ru = 0.0, double gamma = 0.0) {
    rec.tipo = 0;
    rec.centro = centro;
    rec.raggio = raggio;
    const auto [a, b] = EstremiCerchio(centro, raggio);
    rec.estremoIniziale = a;
    rec.estremoFinale = b;
    std::vector<cStriscia> strisce = Affetta(rec, n);
    if (ru > 0.0) PressioneRu(strisce, ru, gamma);
    return strisce;
}

inline std::vector<cStriscia> AffettaPolilinea(CerchioCritico& rec, const std::vector<PuntoR>& punti, int n) {
    rec.tipo = 1;
    rec.polilinea.Svuota();
    for (PuntoR p : punti) rec.polilinea.Aggiungi(p);
    rec.estremoIniziale = punti.front();
    rec.estremoFinale = punti.back();
    return Affetta(rec, n);
}

}  // namespace problemi
