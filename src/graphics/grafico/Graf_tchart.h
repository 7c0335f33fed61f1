// Line charts of the program: a small chart of our own (line series, four
// axes with titles, a chart title, a background) painted through the
// abstract canvas, so the same chart goes to the screen, a picture file or
// the printer; and the helper cGraf_Tchart that loads the charts of the
// response spectra and of the generated accelerograms in one uniform way and
// reads the values under the mouse.
//
// This unit draws only through TCanvas and builds into the core although it
// lies with the results graphics.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Pl_canvas.h"
#include "Pl_types.h"
#include "U_libgeom.h"

// Axis codes of the helper: 1 bottom, 2 left, 3 right, 4 top.
enum : int { ASSE_BASSO = 1, ASSE_SINISTRO = 2, ASSE_DESTRO = 3, ASSE_ALTO = 4 };

struct AsseGrafico {
    bool Visibile = true;
    bool Automatico = true;   // range taken from the data
    bool Invertito = false;   // values grow toward the left or the bottom
    double Minimo = 0.0;      // the fixed range, used when not automatic
    double Massimo = 1.0;
    double Incremento = 0.0;  // between labels; 0 chooses one
    std::string Titolo;
    int DimensioneTitolo = 8;  // points
    TColor ColoreTitolo = clBlack;
};

struct SerieGrafico {
    std::vector<PuntoR> Punti;  // in insertion order; the line follows it
    TColor Colore = clBlue;
};

// The chart: what the chart component of the windows held. Each series is
// drawn against the bottom and left axes.
class TGrafico {
public:
    explicit TGrafico(int serie = 1);

    std::vector<SerieGrafico> Serie;
    std::string Titolo;
    int DimensioneTitolo = 12;      // points
    TColor ColoreTitolo = clNavy;
    AsseGrafico Assi[4];            // by axis code - 1
    TColor Sfondo = clWhite;        // the whole chart
    TColor SfondoParete = clWhite;  // the plotting rectangle
    int CursoreCroce = 0;           // 1: the pointer over the chart is a cross
    int Larghezza = 640;            // device units
    int Altezza = 400;

    // The axis of a code (1..4); null for another code.
    AsseGrafico* Asse(int codice);
    const AsseGrafico* Asse(int codice) const;

    // The plotting rectangle for the chart's size.
    TRect AreaDati() const;
    // The range and label step an axis is drawn with: the fixed range, or
    // for an automatic axis the range of the data widened to whole steps
    // (0..1 when there are no data).
    void Intervallo(int codice, double& minimo, double& massimo, double& incremento) const;
    // The axis values at a device point (bottom and left axes); false when
    // the point lies outside the plotting rectangle.
    bool ValoriPunto(int x, int y, double& vx, double& vy) const;
    // A value as the labels of an axis show it (at most three decimals,
    // trailing zeros dropped).
    static std::string TestoValore(double v);

    // Paints the chart with its top-left corner at (0, 0) of the canvas; the
    // pen, brush, font, alignment and background mode are given back.
    void Disegna(TCanvas& c) const;

private:
    void DisegnaAsse(TCanvas& c, int codice, const TRect& r) const;
};

class cGraf_Tchart {
public:
    int32_t DimensioneTitolo = 12;
    int32_t DimensioneTitoloX = 8;
    int32_t DimensioneTitoloY = 8;
    TGrafico* Grafico = nullptr;  // the chart of the last call; not owned
    std::string PrefissoX;
    std::string PrefissoY;

    cGraf_Tchart() = default;

    // Attaches the chart and empties every series it has.
    void SvuotaSerie(TGrafico* grafico);
    // Attaches the chart, applies the defaults, empties series i (the chart
    // gets series up to i when it has fewer) and puts the n points in it in
    // their order, with the colour.
    void CaricaSerie(TGrafico* grafico, int i, int n, const PuntoR* punti, TColor colore);
    // Defaults of the attached chart: title "Titolo Grafico" of 12 points;
    // left and bottom axes shown, right and top hidden; axis titles of 8
    // points in red, "Titolo y" on the vertical and "Titolo x" on the
    // horizontal axes; every axis not inverted and automatic; cross pointer.
    void CaricaPredefiniti();
    // Axis 1 bottom, 2 left, 3 right, 4 top of the attached chart: automatic,
    // or the fixed minimum, maximum and increment. Another code does nothing.
    void ImpostaAsse(int codice, bool automatico, double minimo, double massimo, double incremento);
    // Titles of the attached chart (x on the bottom and top axes, y on the
    // left and right), the read-out prefixes, and the background colour of
    // the chart and of its plotting rectangle.
    void ImpostaTitoli(const std::string& titolo, const std::string& titoloX, const std::string& titoloY,
                       const std::string& prefissoX, const std::string& prefissoY, TColor colore);
    // The read-out of the mouse at (x, y) of the chart: inside the plotting
    // rectangle the two texts become the prefixes followed by the axis
    // values; outside they keep what they held.
    void MostraValoriCursore(int x, int y, TGrafico* grafico, std::string& etichettaX, std::string& etichettaY);
};

// The helper of the whole run.
extern cGraf_Tchart GrafTchart;
