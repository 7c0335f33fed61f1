// A slice of a failure surface: one vertical strip of the soil mass whose
// left and right sides are vertical, whose base lies on the failure surface
// and whose top lies on the ground profile.
//
// The slice polygon is built from its corners in the order upper-left,
// lower-left, lower-right, upper-right, a corner equal to the previous one
// being dropped (at the ends of a surface the slice is a triangle). So vertex
// 0 always lies on the left side and vertex 2 on the right side; every corner
// and side operation relies on it.
//
// Units: lengths in metres, forces and weights in kg per metre of slope
// width, stresses in kg/m², angles in radians.
//
// The slice lives in two layers. Here, in the model: the type, its
// construction, corners and base (U_striscia.cpp) and its parts in the
// strata, weight, water, loads and base strength (U_striscia_peso.cpp).
// The cutting of a whole surface into slices, and the description of the
// model it reads, belong to the analysis (analysis/U_strisce.h).
#pragma once
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "Pl_types.h"
#include "U_libgeom.h"
#include "U_poligono.h"
#include "U_segmento.h"

class CerchioCritico;
class cPolilinea;
class cStrato;
struct RecordTerreno;
class Ze_Dxf;
class TCanvas;

// Rock data of the slice base, copied when the base material is a rock, and
// the results of the rock criterion.
struct DatiRocciaStriscia {
    double mb;
    double s;
    double a;
    double AttritoResiduo;  // degrees
    double PesoVolume;
    double JRC;
    double JCS;
    double Sigma3n;         // results of the rock criterion
    double Sigma3Max;       // times 10
    double SigmaCm;         // rock-mass strength
    double SigmaCi;
};

// A side of a stratum outline that is not vertical, from its left end a to
// its right end b; sotto is 1 when the stratum lies above the side (the side
// bounds it from below), 0 when the stratum lies below it; pendenza its
// slope (b.y - a.y) / (b.x - a.x).
struct LatoStrato {
    PuntoR a, b;
    int sotto;
    double pendenza;
};

// The non-vertical sides of every stratum of the global model, one list per
// stratum in stratum order.
void PreparaLatiStrati(std::vector<std::vector<LatoStrato>>& lati);

// The sides of the strata sorted into strips: between two neighbouring
// abscissae of the sides' ends every stratum is crossed by a fixed set of
// sides, so that a slice lying in one strip finds the two sides that bound
// each stratum without looking at the others.
struct FasceLati {
    std::vector<double> Ascisse;   // the ends of every side, increasing, once each
    int NumeroStrati = 0;
    // For strip k (between Ascisse[k] and Ascisse[k + 1]) and stratum i, at
    // k * NumeroStrati + i: the side (index into the stratum's list) that
    // bounds the stratum from below and from above across the whole strip,
    // -1 none, -2 more than one.
    std::vector<int> Sotto, Sopra;
    // The same sides themselves, at the same places (where the index is not
    // negative): read without going through the strata's lists.
    std::vector<LatoStrato> LatiSotto, LatiSopra;
    void Prepara(const std::vector<std::vector<LatoStrato>>& lati);
};

// What the weighing of a slice reads besides the slice and the global model
// when a prepared slicing drives it: the design soil records of the
// surface's verification case and seismic state (by soil index), and where
// it flags a slice whose parts in the strata do not add up, instead of the
// global error flag (so that the slicing of one surface writes no global).
// A scratch list for the parts of a slice lives here too, so that weighing
// allocates nothing once the list has grown.
struct ContestoStriscia {
    const RecordTerreno* Terreni = nullptr;  // design records, NumeroTerreni of them
    int NumeroTerreni = 0;
    int ErroreArea = 0;                      // set by the weighing, cleared by its owner
    struct ParteBase {
        int terreno;     // soil index
        double base;     // length of the base in the part
    };
    ParteBase* Parti = nullptr;              // room for NumeroStrati parts
    int CapacitaParti = 0;
    // The sides of the strata (PreparaLatiStrati), or null. With them, and
    // boundaries at every vertex of the strata, the part of a slice in a
    // stratum is found between the two sides that cross the slice instead
    // of by clipping polygons; a slice where that does not hold is clipped.
    const std::vector<std::vector<LatoStrato>>* LatiStrati = nullptr;
    const FasceLati* Fasce = nullptr;        // the same sides by strip, or null
    // Where the search of the strips left off for the slice weighed last
    // (an index into Fasce->Ascisse, checked before it is used).
    int UltimaFascia = -1;
    // The water table and the piezometric line (the water table when that
    // is empty) of the model, or none: a line whose abscissae grow strictly
    // is read directly between its ends.
    struct LineaAcqua {
        const PuntoR* v = nullptr;
        int n = 0;
        bool crescente = false;
        void Imposta(const cPolilinea& l);
    };
    LineaAcqua Falda, Piezometrica;
    // cPendio::StratiRoccia(0) and (1) of the model, or -1: asked of the
    // model at every slice.
    int QualcheRoccia = -1, TuttiRoccia = -1;
    ContestoStriscia() = default;
    ContestoStriscia(const ContestoStriscia&) = delete;
    ContestoStriscia& operator=(const ContestoStriscia&) = delete;
    ~ContestoStriscia() { delete[] Parti; }
    // Room for n parts (kept when there is enough).
    void RiservaParti(int n);
};

// The inclination of a slice base: a value, or the angle of the base chord
// (dy, dx) kept as the chord and worked out where it is read. The slicing
// gives every base its chord, and the solvers read the sine and cosine
// alone: only the displays and the reports read the angle. Reading it
// writes nothing, so that several threads may read one slice. Assigned a
// value, it holds that value.
class AngoloBase {
public:
    constexpr AngoloBase() = default;
    constexpr AngoloBase(double valore) : valore_(valore) {}
    AngoloBase& operator=(double valore) {
        valore_ = valore;
        dx_ = 0.0;
        return *this;
    }
    // The angle of the chord from dx and dy (dx not 0; a NaN one gives NaN).
    void DaCorda(double dy, double dx) {
        valore_ = dy;
        dx_ = dx;
    }
    operator double() const { return dx_ != 0.0 ? DellaCorda(valore_, dx_) : valore_; }
    // The same value or the same chord, as stored (a NaN value is never
    // the same).
    bool Stesso(const AngoloBase& a) const { return valore_ == a.valore_ && dx_ == a.dx_; }
    // A value, not a chord, that is not a number.
    bool Nullo() const { return dx_ == 0.0 && valore_ != valore_; }
    // atan(dy / dx) as the slicing works it out (about one unit in the last
    // place).
    static double DellaCorda(double dy, double dx);

private:
    double valore_ = 0.0;  // the value, or dy of the chord
    double dx_ = 0.0;      // dx of the chord; 0 for a value
};

// What a slice holds besides its polygon: plain values, so that a slice is
// made new for the next surface by one assignment.
struct CampiStriscia {
    CerchioCritico* Superficie = nullptr;  // result record of the surface the slice belongs to
    int BaseInRoccia = 0;                  // 1 when the base lies in rock
    double Peso = 0.0;
    double Area = 0.0;                     // area, or the summed area of its parts in the strata
    PuntoR Baricentro;                     // centroid of the weight
    PuntoR ForzaSismica;                   // horizontal, vertical
    PuntoR ForzaEsterna;                   // x positive towards +x, y positive downwards
    PuntoR PuntoForzaEsterna;
    PuntoR ForzaAcqua;                     // free water above the slice, same signs
    PuntoR PuntoForzaAcqua;
    double LunghezzaBase = 0.0;            // length of the base chord
    AngoloBase InclinazioneBase = 0.0;     // positive when the base rises to the right
    // The sine and cosine of the base from its chord, as CalcolaBase found
    // them with InclinazioneBase, and the inclination they belong to: they
    // hold while InclinazioneBase is still that value or chord (NaN: none),
    // or, when CalcolaBase left the inclination out (SenoSenzaInclinazione),
    // while it is still NaN.
    double SenoBase = 0.0, CosenoBase = 1.0;
    AngoloBase InclinazioneSeno = std::numeric_limits<double>::quiet_NaN();
    bool SenoSenzaInclinazione = false;
    double PressioneNeutra = 0.0;          // pore pressure at the base
    double Coesione = 0.0;                 // base cohesion (kg/m²)
    double Attrito = 0.0;                  // base friction angle
    PuntoR PuntoRiservato;
    double CoesioneSinistra = 0.0;
    double CoesioneDestra = 0.0;
    double AttritoSinistro = 0.0;
    double AttritoDestro = 0.0;
    // Results of the safety-factor routine.
    double ForzaNormale = 0.0;             // N on the base
    double ForzaTangenziale = 0.0;         // T on the base
    double SpintaSinistra = 0.0;           // E on the left side
    double SpintaDestra = 0.0;             // E on the right side
    double TaglioSinistro = 0.0;           // X on the left side
    double TaglioDestro = 0.0;             // X on the right side
    double QuotaSpintaSinistra = 0.0;      // height of the point of E above the base
    double QuotaSpintaDestra = 0.0;
    double ResistenzaInterventi = 0.0;     // Ri: shear resistance of the interventions on the base
    double ForzaTangenteInterventi = 0.0;  // Ts: intervention force along the base, up the slope
    double ForzaNormaleInterventi = 0.0;   // Tn: intervention force normal to the base, into it
    double InclinazioneSinistra = 0.0;     // inclination of the left inter-slice force (GLE), rad
    double InclinazioneDestra = 0.0;       // of the right one
    double FaldaSinistra = 0.0;            // water table at the left side; -1e20 before evaluation
    double FaldaDestra = 0.0;              // at the right side; -1000 where it does not reach
    double Riservati[4] = {};
    DatiRocciaStriscia Roccia = {};
    double PesoInterventi = 0.0;           // weight of the gabion benches inside the slice
    ContestoStriscia* Contesto = nullptr;  // prepared slicing that weighs it; null: the global state
};

class cStriscia : public cPoligono, public CampiStriscia {
public:
    // The field, not the polygon's measure (cPoligono::Area).
    using CampiStriscia::Area;

    cStriscia() = default;

    // Every field back to a new slice's, with no vertex; the room of the
    // vertex array is kept for the next corners.
    void Riusa();
    // The same, except the fields that CalcolaBase and CalcolaPeso set
    // before anything else: for a slice that is built and then given both.
    void RiusaDaPesare();

    // The four corners, computed from the vertices (or kept while the slice
    // is weighed).
    struct Spigoli {
        PuntoR ss, is, id, sd;  // upper-left, lower-left, lower-right, upper-right
    };
    Spigoli SpigoliStriscia() const {
        return spigoliValidi ? spigoliPeso : SpigoliDiVertici(Vertici(), NumeroVertici());
    }
    // The corners while they are fixed (FissaSpigoli, the slicing), else
    // null: read without the vertices.
    const Spigoli* SpigoliFissati() const { return spigoliValidi ? &spigoliPeso : nullptr; }
    // From now until LiberaSpigoli every corner query reads the corners of
    // the present vertices (which must not change meanwhile).
    void FissaSpigoli();
    // Makes the polygon of an empty slice from its four corners (a corner
    // within 1e-6 of the one before it or of the first is dropped) and fixes
    // its corners as FissaSpigoli does. Answers the vertex count.
    int CostruisciDaSpigoli(PuntoR ss, PuntoR is, PuntoR id, PuntoR sd);
    // The same for corners on two verticals: at xs the upper and the lower
    // ordinate, at xd the lower and the upper one.
    int CostruisciDaLati(double xs, double altoS, double bassoS, double xd, double bassoD, double altoD);
    void LiberaSpigoli() { spigoliValidi = false; }
    // RiusaDaPesare, then the slice of the surface sup (weighed with the
    // context c) built as CostruisciDaLati builds it, in one call: the way
    // the slicing makes every slice of a surface. Without risultati the
    // per-slice results of the methods (but the side thrusts), the rock
    // data and the reserved values keep what they hold: for an owner that
    // reads none of them, whose methods write the side thrusts alone.
    int RiusaECostruisci(CerchioCritico* sup, ContestoStriscia* c, double xs, double altoS, double bassoS, double xd,
                         double bassoD, double altoD, bool risultati = true);

    // ---- corners (at least three vertices, 0 and 2 on the two sides) ----
    PuntoR SpigoloInferioreSinistro() const;
    PuntoR SpigoloSuperioreSinistro() const;
    PuntoR SpigoloInferioreDestro() const;
    PuntoR SpigoloSuperioreDestro() const;

    // ---- measures and sides ----
    double Larghezza() const;
    double AltezzaSinistra() const;
    double AltezzaDestra() const;
    // From the lower-left to the lower-right corner.
    SegmentoR SegmentoBase() const;
    // From the upper corner to the lower corner of each side (downwards).
    SegmentoR LatoSinistro() const;
    SegmentoR LatoDestro() const;
    PuntoR PuntoMedioSinistro() const;
    PuntoR PuntoMedioDestro() const;
    // 1 when x lies between the sides, borders included.
    int ContieneAscissa(double x) const;
    // LunghezzaBase, InclinazioneBase (the chord, its angle worked out where
    // it is read), SenoBase and CosenoBase from the lower corners. Without
    // the inclination (inclinazione false) the inclination of a base that
    // has a direction is left NaN: for the solvers, which read the sine and
    // cosine alone.
    void CalcolaBase(bool inclinazione = true);
    // CalcolaBase of n slices, in one loop: each base is a short chain of
    // divisions and roots of its own, which the processor then overlaps.
    static void CalcolaBasi(cStriscia* strisce, int n, bool inclinazioni = true);
    // True while SenoBase and CosenoBase are the sine and cosine of the
    // base as it stands (InclinazioneBase not changed since CalcolaBase).
    bool SenoCosenoValidi() const {
        return InclinazioneSeno.Stesso(InclinazioneBase) || (SenoSenzaInclinazione && InclinazioneBase.Nullo());
    }

    // ---- parts in strata ----
    // The part of the stratum polygon inside the slice polygon; *lunghezzaBase
    // receives the length of the slice base lying along the part.
    static cPoligono ParteInStrato(const cPoligono& striscia, const cPoligono& strato,
                                   double* lunghezzaBase);
    // False when the stratum's bounding box cannot reach the slice.
    bool StratoNelRiquadro(const cStrato& strato) const;
    // A new array (delete[]) of NumeroStrati + 1 polygons: the non-empty
    // parts of the slice in the strata of the global model, in stratum
    // order; the first empty polygon ends the list.
    cPoligono* DividiPerStrati() const;

    // ---- weight, water and loads ----
    // Weighs the slice (its base geometry already computed): area, weight
    // and centroid from the strata it crosses and the water table, the water
    // levels at its sides, the pore pressure at its base, the free water
    // standing above it (joined to the external forces) and the strength of
    // its base and sides. Answers the area of the slice polygon. The two
    // indices are passed through and not used.
    double CalcolaPeso(int superficie = 0, int striscia = 0);
    // The weight of a slice cut by several strata, summed part by part with
    // the base strength weighted by the base length in each stratum.
    // Answers the summed area of the parts.
    double CalcolaPesoStrati();
    // The weight of a part of the slice that the water chord from
    // (left, FaldaSinistra) to (right, FaldaDestra) crosses: dry above it,
    // saturated below. *baricentro (the part's centroid on entry) moves to
    // the centroid of that weight.
    double PesoParteImmersa(const cPoligono& parte, int terreno, double area, PuntoR* baricentro);
    double PesoParteImmersa(const PuntoR* vertici, int n, int terreno, double area, PuntoR* baricentro);
    // The force of the free water standing above the top of the slice
    // (ForzaAcqua, PuntoForzaAcqua).
    void CalcolaAcquaLibera();
    // Adds the surface loads over the slice to ForzaEsterna and moves
    // PuntoForzaEsterna to the resultant.
    void CalcolaCarichi();
    // ForzaSismica = (Peso + vertical loads - free water) x (kh, kv).
    void VettoreForza(double kh, double kv) {
        const double massa = Peso + ForzaEsterna.y - ForzaAcqua.y;
        ForzaSismica = PuntoR(massa * kh, massa * kv);
    }

    // ---- base strength ----
    // The friction angle (degrees) and cohesion (record unit) that the
    // material gives the base: the effective or total pair of a soil by the
    // analysis options, or the equivalent pair of a rock at the slice's
    // vertical stress (the rock data are copied into the slice).
    void ParametriBase(const RecordTerreno& terreno, double* attrito, double* coesione);
    // A base running along the boundary between the soil above and the soil
    // below: the weaker material (a rock when one of the two is).
    void ParametriBaseDueStrati(int sopra, int sotto);
    // Adds the part's share to the side strengths (current method Sarma).
    void ResistenzaLati(const cPoligono& parte, const RecordTerreno& terreno);

    // ---- drawing and export ----
    // Through the device when given; otherwise the outline on the canvas
    // with a hollow brush.
    void Disegna(Ze_Dxf* dxf, TCanvas* canvas, double k) const;
    // The parts in the strata, filled with the soils' colours (riempi) or
    // hollow, and the water-table chord.
    void DisegnaStrati(Ze_Dxf dxf, double k, int riempi) const;
    // For each part in a stratum: vertex count, vertices, soil index, last
    // side on the base, last side on the top.
    void EsportaSottopoligoni(std::FILE* f) const;

private:
    // The vertices v after the present ones (into the kept block when the
    // slice is empty), and the corners of v fixed.
    int CostruisciDaVertici(const PuntoR* v, int n);
    // The corners of n vertices (SpigoliDi of the slicing's own corners).
    static Spigoli SpigoliDiVertici(const PuntoR* v, int n);
    // The slice is measured only when it has its corners.
    static bool HaSpigoli(const cPoligono& p) { return p.NumeroVertici() >= 3; }
    // RiusaDaPesare's and CostruisciDaLati's work, in line where they are
    // called.
    void AzzeraDaPesare(bool risultati = true);
    int Lati(double xs, double altoS, double bassoS, double xd, double bassoD, double altoD);
    // The corners of the slice while it is weighed (the polygon does not
    // change meanwhile): every corner query reads them.
    Spigoli spigoliPeso{};
    bool spigoliValidi = false;
};

// The slicing makes every slice of every surface by RiusaECostruisci: in
// line where it is called, with the two steps it is made of.

inline void cStriscia::AzzeraDaPesare(bool risultati) {
    // The polygon keeps its vertex block, empty; everything else is a new
    // slice's.
    if (attributi) {
        std::free(attributi);
        attributi = nullptr;
    }
    nVertici = 0;
    tipoSpigoli = 0;
    soloConcavi = 1;
    dimensioneSpigoli = 0.0;
    evidenziato = 0;
    flagAttributi = 0;
    // Field by field: the compiler then writes them in wide stores, where
    // one assignment of the whole block becomes a slow string store. The
    // fields that CalcolaBase and CalcolaPeso set before anything else are
    // Riusa's.
    static_assert(sizeof(CampiStriscia) == 520, "a new field of the slice is reset here or in Riusa");
    Superficie = nullptr;
    ForzaSismica = PuntoR();
    SpintaSinistra = SpintaDestra = 0.0;
    if (risultati) {
        // Some four cache lines of the slice, which the analysis loop's
        // workers neither read nor need cleared.
        PuntoRiservato = PuntoR();
        ForzaNormale = ForzaTangenziale = TaglioSinistro = TaglioDestro = 0.0;
        QuotaSpintaSinistra = QuotaSpintaDestra = 0.0;
        ResistenzaInterventi = ForzaTangenteInterventi = ForzaNormaleInterventi = 0.0;
        InclinazioneSinistra = InclinazioneDestra = 0.0;
        Riservati[0] = Riservati[1] = Riservati[2] = Riservati[3] = 0.0;
        Roccia.mb = Roccia.s = Roccia.a = Roccia.AttritoResiduo = Roccia.PesoVolume = Roccia.JRC = Roccia.JCS = 0.0;
        Roccia.Sigma3n = Roccia.Sigma3Max = Roccia.SigmaCm = Roccia.SigmaCi = 0.0;
    }
    PesoInterventi = 0.0;
    Contesto = nullptr;
    // Corners not fixed are never read.
    spigoliValidi = false;
}

inline int cStriscia::Lati(double xs, double altoS, double bassoS, double xd, double bassoD, double altoD) {
    // As CostruisciDaSpigoli: on one vertical the two corners differ by their
    // ordinates alone; the corners of the two sides meet only where the
    // sides are within 1e-6 of each other.
    const double w = xd - xs, w2 = w * w;
    auto distinti = [](double dx2, double dy) { return dx2 + dy * dy > 1e-12; };
    const bool conIs = distinti(0.0, bassoS - altoS);
    const double yPrima = conIs ? bassoS : altoS;
    const bool conId = distinti(w2, bassoD - yPrima) && distinti(w2, bassoD - altoS);
    const bool conSd = (conId ? distinti(0.0, altoD - bassoD) : distinti(w2, altoD - yPrima)) &&
                       distinti(w2, altoD - altoS);
    const int n = 1 + conIs + conId + conSd;
    // The usual case, a reused slice: its block takes the corners. A slice
    // used before for something else, or without room, is built from them.
    const bool riusata = nVertici == 0 && !attributi && capacita >= n;
    PuntoR propri[4];
    PuntoR* v = riusata ? vertici : propri;
    int m = 0;
    v[m++] = PuntoR(xs, altoS);
    if (conIs) v[m++] = PuntoR(xs, bassoS);
    if (conId) v[m++] = PuntoR(xd, bassoD);
    if (conSd) v[m++] = PuntoR(xd, altoD);
    if (!riusata) return CostruisciDaVertici(v, m);
    nVertici = n;
    if (n == 4 && !(std::fabs(w) < 1e-6)) {
        // Two corners on each side, farther apart than 1e-6: the lower and
        // the higher of each pair, as SpigoliDi picks them.
        double bs = 1e20, as = -1e20, bd = 1e20, ad = -1e20;
        if (altoS < bs) bs = altoS;
        if (altoS > as) as = altoS;
        if (bassoS < bs) bs = bassoS;
        if (bassoS > as) as = bassoS;
        if (bassoD < bd) bd = bassoD;
        if (bassoD > ad) ad = bassoD;
        if (altoD < bd) bd = altoD;
        if (altoD > ad) ad = altoD;
        spigoliPeso = {PuntoR(xs, as), PuntoR(xs, bs), PuntoR(xd, bd), PuntoR(xd, ad)};
    } else {
        spigoliPeso = SpigoliDiVertici(v, n);
    }
    spigoliValidi = true;
    return n;
}

inline int cStriscia::RiusaECostruisci(CerchioCritico* sup, ContestoStriscia* c, double xs, double altoS, double bassoS,
                                double xd, double bassoD, double altoD, bool risultati) {
    AzzeraDaPesare(risultati);
    Superficie = sup;
    Contesto = c;
    return Lati(xs, altoS, bassoS, xd, bassoD, altoD);
}
