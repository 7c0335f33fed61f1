// The drawing device through which every picture of the program is painted,
// and the help of the program.
//
// A picture is painted once, by one routine, through a Ze_Dxf standing over a
// canvas. The global output mode ModoDisegno says where it goes: the screen,
// the printer, a picture file, or the screen and at the same time a DXF file
// in which each primitive writes its entity on the current DXF layer. So
// exporting a drawing is painting it once more with the mode set to 2.
//
// The device takes logical coordinates already mapped by the caller and draws
// them as they are; the DXF entities carry the same integer coordinates.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Pl_canvas.h"
#include "Pl_types.h"
#include "U_libgeom.h"
#include "U_liste.h"

// Output modes of the drawing device.
enum : int {
    MODO_SCHERMO = 0,    // draws on the canvas
    MODO_STAMPANTE = 1,  // draws on the canvas; black outlines on a printer without colours
    MODO_DXF = 2,        // draws on the canvas (when there is one) and writes DXF
    MODO_IMMAGINE = 3,   // bitmap, metafile or JPEG rendering: drawn like the screen
};

// The output mode; 0 at start. The commands that print, export or render set
// it before they paint and put it back afterwards.
extern int ModoDisegno;

// Index of the current DXF layer in LayerDxf; every device construction sets
// it back to 0.
extern int LayerCorrenteDxf;

// The DXF layer table written into every DXF file.
struct TabellaLayerDxf {
    std::vector<std::string> Nomi;  // layer names, at most 28 characters are used
    Lista<int> Colori;              // DXF colour numbers
    int Numero = 0;                 // number of layers
};
extern TabellaLayerDxf LayerDxf;

// Longest layer name that fits the device's layer prefix; longer names are
// cut to this length, in the layer table and on the entities alike.
constexpr int LUNGHEZZA_MASSIMA_LAYER_DXF = 28;

// The drawing limits in logical units, written into the DXF header.
struct LimitiDisegnoDxf {
    int32_t xmin = 0;
    int32_t xmax = 0;
    int32_t ymin = 0;
    int32_t ymax = 0;
};
extern LimitiDisegnoDxf LimitiDxf;

// 1 when colours are printed; set by every device construction.
extern int DisegnoAColori;

// The default table of 19 layers ("PRINCIPALE" ... "SEZIONE").
void ImpostaLayerDxf();
// Empties the layer table.
void LiberaLayerDxf();

// The drawing device: a small value passed by value to drawing routines. A
// copy shares the canvas objects and the DXF stream; what a callee records in
// its copy (colours, width, text style, layer prefix) stays there.
class Ze_Dxf {
public:
    TCanvas* Canvas = nullptr;  // the canvas drawn on; null: DXF only
    TBrush* Brush = nullptr;    // the canvas's brush, pen and font
    TPen* Pen = nullptr;
    TFont* Font = nullptr;
    TColor ColorePenna = clBlack;      // last colour set by ScegliPenna
    TColor ColorePennello = clWhite;   // last colour set by ScegliPennello
    double SpessorePenna = 1.0;        // last width set by ScegliPenna (>= 0.1)
    std::FILE* FileDxf = nullptr;      // the open DXF file (mode 2); not owned
    char PrefissoLayer[32] = {};       // "8\n<layer>\n", formatted before each entity
    char StileTesto[32] = {};          // DXF style of the next TEXT

    explicit Ze_Dxf(TCanvas* canvas = nullptr);
    ~Ze_Dxf() = default;  // owns nothing

    // Formats the layer prefix from the layer LayerCorrenteDxf.
    void PreparaLayer();
    // True when the pen is white: such primitives are not written to DXF.
    bool PennaBianca() const;

    // Primitives in integer logical coordinates.
    void Linea(int x1, int y1, int x2, int y2);
    void LineaPunti(TPoint a, TPoint b);
    // Open polyline through the points 0..u (u is the index of the last one).
    void Polilinea(const TPoint* punti, int u);
    // The same POLYLINE, written to DXF only (whatever the pen).
    void PolilineaSoloDxf(const TPoint* punti, int u);
    // Closed polygon of n points, filled with the brush.
    void Poligono(const TPoint* punti, int n);
    void Ellisse(int x1, int y1, int x2, int y2);
    // Circle of radius r (rounded to a whole number) about (x, y).
    void Cerchio(int x, int y, double r);
    void Rettangolo(int x1, int y1, int x2, int y2);
    void RettangoloPunti(TPoint a, TPoint b);
    // Text at (x, y) with the canvas's font and alignment; frame mode 1 draws
    // a frame from (x - w, y) to (x + w, y + h) first.
    void Testo(int x, int y, const std::string& testo, int cornice = 0);

    // The same primitives in real coordinates times the scale s.
    void LineaR(PuntoR a, PuntoR b, double s);
    void PolilineaR(const PuntoR* punti, int u, double s);
    void PoligonoR(const PuntoR* punti, int n, double s);
    void EllisseR(PuntoR a, PuntoR b, double s);
    void CerchioPunto(PuntoR c, double r);           // c already in logical units
    void CerchioR(PuntoR c, double r, double s);
    void RettangoloR(PuntoR a, PuntoR b, double s);
    TSize TestoR(PuntoR p, const std::string& testo, int cornice = 0);  // p in logical units

    // Markers: a cross of two segments of length L turned by a (radians), and
    // a diagonal cross of size d.
    void Croce(double x, double y, double L, double s, double a = 0.0);
    void CroceX(double x, double y, double d, double s);
    // Arrow from a to b (world units); head 5% of the length unless a head
    // size is given; optional head at a too; shifted sideways by the offset.
    void Freccia(PuntoR a, PuntoR b, int piena, double s, int dueEstremi = 0, int minimo = 0,
                 const double* dimensioneTesta = nullptr, double offset = 0.0);

private:
    bool ScriveDxf() const;
    void ScriviPolilinea(const TPoint* punti, int n, bool chiusa);
    void ScriviCerchio(double cx, double cy, double r);
};

// Opens the DXF file and writes its opening part. When the file cannot be
// created the error is shown in the current language, the device keeps no
// stream and the picture is drawn on the canvas only; answers 1 or 0.
int ApriDxf(Ze_Dxf& dxf, const std::string& nomeFile);
// In mode 2 writes the closing part and closes the file; in another mode a
// stream still open is closed as it is. Answers 0 (after a message in the
// current language) when the file could not be written completely, else 1.
int ChiudiDxf(Ze_Dxf& dxf);

// ---------------------------------------------------------------------------
// Help.

// Name of the help file ("Vorn.chm"), without folder; empty at start.
extern std::string FileHelp;
void ImpostaFileHelp(const std::string& nome);

// Opens the manual at the topic of a context number. On this platform the
// manual is the HTML file named like the help file with the extension
// ".html" ("Vorn.chm" -> "Vorn.html"), looked for in the program's folder and
// then in the current directory, and opened through the shell at the anchor
// "#ctx<number>" (for example "Vorn.html#ctx107"). When there is no manual an
// error is shown in the current language.
void MostraHelp(int contesto);

// The address MostraHelp opens ("file:///.../Vorn.html#ctx107"), or the empty
// text when the manual is not found.
std::string IndirizzoHelp(const std::string& fileHelp, int contesto);
