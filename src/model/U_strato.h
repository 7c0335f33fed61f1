// A stratum of the slope model: one closed region of the section filled with
// one soil or rock. Like a surface it holds indices into the point list of
// the global slope model and keeps beside them the polygon of those points
// (counter-clockwise), a bounding box, the soil, two switches (impermeable,
// rigid), its position against the water table and the label that the
// results window draws inside it.
#pragma once
#include <cstdio>

#include "U_libgeom.h"
#include "U_poligono.h"
#include "Ze_region.h"
#include "Ze_types.h"

class BinWriter;
class BinReader;
class Ze_Dxf;
class TPen;
class TBrush;
class TFont;

// Bits of cStrato::Caratteristiche.
constexpr int STRATO_IMPERMEABILE = 1;
constexpr int STRATO_RIGIDO = 2;

// The label of a stratum, in model coordinates.
struct EtichettaStrato {
    RettangoloR Riquadro;   // the area the label text covers
    PuntoR Richiamo;        // anchor of the leader line, a corner of Riquadro
    PuntoR Riferimento;     // start of the leader line, the stratum's centroid
    int Spostata = 0;       // 1 once the user has dragged the label away
};

class cStrato {
public:
    PuntoR EstremoMinimo{1e10, 1e10};    // bounding box; (1e10, 1e10) when empty
    PuntoR EstremoMassimo{-1e10, -1e10}; // (-1e10, -1e10) when empty
    int NumeroPunti = 0;                 // number of point indices
    int* Indici = nullptr;               // exactly NumeroPunti indices (new[]); null when empty
    int Caratteristiche = 0;             // STRATO_IMPERMEABILE | STRATO_RIGIDO
    // Against the water table: 0 no vertex at or below it, 1 every vertex
    // at or below it, 2 crossed.
    int PosizioneFalda = 0;
    int IndiceTerreno = -1;              // index in the soils table; -1 none
    RecordTerreno* Terreno = nullptr;    // that record of the soils table; never stored
    cPoligono Poligono;                  // the addressed points, counter-clockwise
    EtichettaStrato Etichetta;

    cStrato() = default;
    cStrato(const cStrato& o);
    cStrato(cStrato&& o) noexcept;
    cStrato& operator=(const cStrato& o);
    cStrato& operator=(cStrato&& o) noexcept;
    ~cStrato();

    // Empties the polygon, frees the indices, empties the bounding box; the
    // soil, the switches and the label stay.
    void Svuota();

    // ---- index list ----
    // Polygon vertex i (no bounds check).
    PuntoR Vertice(int i) const { return *Poligono.Vertice(i); }
    int NumeroVertici() const { return Poligono.NumeroVertici(); }
    // Inserts k just after position i and rebuilds the polygon; the new count.
    int InserisciDopo(int k, int i);
    int IndicePunto(int k) const;
    // Removes the first occurrence of k and rebuilds the polygon: 1, or 0.
    int EliminaIndice(int k);
    // Every index >= k goes down by one; the polygon stays. The count.
    int DecrementaIndici(int k);
    // The indices of the polygon's vertices in polygon order, looked up in
    // the list (exact coincidence); unmatched vertices are skipped.
    void RicostruisciIndici(const LPointR& punti);
    // The polygon of the addressed global points (turned counter-clockwise
    // when needed), then the label is centred.
    void AggiornaPoligono();

    // ---- geometry and soil ----
    // The bounding box from the polygon.
    void AggiornaEstremi();
    // Area centroid of the polygon.
    PuntoR Baricentro() const;
    // 1 when p lies inside the polygon or on its outline.
    int PuntoInterno(PuntoR p) const;
    void AssegnaTerreno(RecordTerreno* terreno, int indice);
    bool Impermeabile() const { return (Caratteristiche & STRATO_IMPERMEABILE) != 0; }
    bool Rigido() const { return (Caratteristiche & STRATO_RIGIDO) != 0; }

    // ---- label ----
    // The label's top-left corner, the stored corners of the rectangle and
    // the reference go to the centroid.
    void CentraEtichetta();
    // After a drag: the corner nearest the reference becomes the anchor
    // (top-left, bottom-left, top-right, bottom-right; a later one only when
    // strictly nearer) and the label counts as moved.
    void AggiornaRichiamo();
    // This stratum's position in the global model's strata when p lies in
    // the label area (border included), else -1.
    int EtichettaContiene(PuntoR p) const;

    // ---- drawing ----
    // A square of half size h (device units) at every vertex.
    void Disegna(Ze_Dxf dxf, double k, TPen* penna = nullptr, TBrush* pennello = nullptr,
                 double h = 2.0) const;
    // The polygon filled with the soil's colour (riempi set; the stratum must
    // have a soil) or hollow.
    void DisegnaCampitura(Ze_Dxf dxf, double k, int riempi) const;
    // A blue cross at the centroid, arms 0.5 each way.
    void DisegnaCroce(Ze_Dxf dxf, double k) const;
    // The leader line, when the switch is set and the label was moved.
    void DisegnaRichiamo(Ze_Dxf dxf, double k, int mostra) const;
    // The soil's parameter text at the top-left corner of the label area,
    // which then becomes the area the text covers. Nothing without a soil.
    void DisegnaEtichetta(Ze_Dxf dxf, const TFont* font, double k);

    // ---- stored forms ----
    // int32 n; when n > 0: IndiceTerreno, PosizioneFalda, Caratteristiche,
    // the two box corners (doubles) and the n indices. Answers 1.
    int Scrivi(BinWriter& w) const;
    // Empties the stratum and reads the binary form. 1 on success; 0 with an
    // empty stratum when the stream is short or the count is not plausible.
    int Leggi(BinReader& r);
    // Text form of the older projects. 1 on success, 0 (stratum empty) when
    // the data is short or malformed.
    int LeggiTesto(std::FILE* f);
};
