// One x-y diagram drawn through the drawing device: a curve inside a framed
// grid, with axes, axis titles, value labels at the grid lines, a title,
// marked points and free texts. A world point (x, y) lands at the drawing
// coordinates (x * sx, y * sy); the caller's mapping places the box.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Pl_canvas.h"
#include "U_libgeom.h"
#include "Ze_msg.h"

class Ze_Dxf;

// The style of a diagram: 58 int32, stored and passed whole. The options
// dialog of the diagrams edits the first ten; the rest (three logical fonts
// and three spare values) travels with the record and is not drawn.
struct StileDiagramma {
    int32_t PuntiX = 11;             // grid points along x (frame edges included)
    int32_t PuntiY = 11;             // grid points along y
    int32_t DisegnaGriglia = 1;      // frame, background, grid lines and labels
    int32_t ColoraGriglia = 1;       // background in the fill colour (else white)
    int32_t QuotaTuttiPunti = 1;     // value labels at the grid lines
    int32_t QuotaPuntiNotevoli = 1;  // marked points
    int32_t ScriviTitolo = 1;
    int32_t DisegnaTuttiPunti = 0;   // a dot at every curve point
    int32_t DisegnaAssi = 1;
    int32_t Colore = 0x00E1FFFF;     // fill colour 0x00BBGGRR
    int32_t Font[45] = {};
    int32_t Riservati[3] = {};
};
static_assert(sizeof(StileDiagramma) == 58 * 4);

// A marked point: kind 0 the curve point at Indice (-1 none), kind 1 a free
// point (world units).
struct EtichettaDiagramma {
    int32_t Tipo = 0;
    int32_t Indice = -1;
    std::string TestoX;  // at most 15 characters
    std::string TestoY;
    PuntoR Punto;
};

// A free text at a position in drawing units; with a unit kind other than
// -1 the value follows the text.
struct TestoDiagramma {
    std::string Testo;   // at most 255 characters
    double Valore = 0.0;
    int32_t Unita = -1;
    PuntoR Posizione;
};

class cDiagramma {
public:
    cDiagramma(PuntoR minimo, PuntoR massimo, double sx, double sy, StileDiagramma stile);

    void ImpostaStile(const StileDiagramma& stile);
    void ImpostaDivisioni(int nx, int ny);
    void ImpostaColore(int colore);
    // Decimals of the labels from the ranges: 2, or for a range above 1e-10
    // -2 trunc(log10(range)) when that is negative, else 0 (2 on both axes
    // when a range is negative).
    void CalcolaDecimali();
    void ImpostaDecimali(int dx, int dy);
    void ImpostaFont(const TFont* etichette, const TFont* testi);
    // An empty title keeps the one set before.
    void ImpostaTitoliAssi(const std::string& x, const std::string& y, int unitaX, int unitaY);
    void ImpostaTitolo(PuntoR posizione, const std::string& testo);
    // Kind 0 closes the curve; no points (or a null array) change nothing.
    void ImpostaCurva(const PuntoR* punti, int n, int tipo);
    // With a null point: kind 0 at curve point indice; otherwise kind 1.
    void AggiungiEtichetta(int indice, const std::string& testoX, const std::string& testoY, const PuntoR* punto);
    void AggiungiTesto(PuntoR posizione, const std::string& testo, double valore, int unita);

    // Grid, axes, title; then with a curve: curve, texts, marked points.
    void Disegna(Ze_Dxf* dxf);
    void DisegnaGriglia(Ze_Dxf* dxf);
    void DisegnaAssi(Ze_Dxf* dxf);
    void DisegnaTitolo(Ze_Dxf* dxf);
    void DisegnaCurva(Ze_Dxf* dxf);
    void DisegnaTesti(Ze_Dxf* dxf);
    void DisegnaEtichette(Ze_Dxf* dxf);

    // What the drawing reads (for the callers and the tests).
    int TipoCurva = 1;
    int UnitaX = UDIM, UnitaY = UDIM;
    double ScalaX = 1.0, ScalaY = 1.0;
    double RangeX = 0.0, RangeY = 0.0;
    PuntoR Minimo, Massimo;
    int PuntiX = 11, PuntiY = 11;
    int DecimaliX = 2, DecimaliY = 2;
    int ColoreGriglia = 0;
    std::vector<PuntoR> Curva;
    std::vector<EtichettaDiagramma> Etichette;
    std::vector<TestoDiagramma> Testi;
    std::string Titolo;            // at most 271 characters
    PuntoR PosizioneTitolo;
    std::string TitoloX, TitoloY;  // at most 63 characters each
    const TFont* FontEtichette = nullptr;  // not owned
    const TFont* FontTesti = nullptr;
    StileDiagramma Stile;

private:
    int MezzaAltezza(Ze_Dxf* dxf, const TFont* font) const;
};
