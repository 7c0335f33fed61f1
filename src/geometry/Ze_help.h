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
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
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

class RegistroTesti;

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
    // The texts already placed on the picture (not owned): while set, a
    // text is written where it covers none of them, or left out.
    RegistroTesti* Testi = nullptr;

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
    // A box of real corners filled with the brush (TCanvas::Casella: boxes
    // sharing an edge tile, each covers a unit of the device at least); in
    // the DXF its outline, at the precision of its corners.
    void Casella(double x1, double y1, double x2, double y2);
    // A line between real points (logical units), placed at the device's
    // precision (TCanvas::LineaPrecisa); in the DXF at a ten-thousandth of
    // a unit, left out where its ends are written as one point; taken by
    // the registry of texts at the nearest whole units.
    void LineaPrecisa(PuntoR a, PuntoR b);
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

    // Testo without the registry of the placed texts: written where asked.
    void TestoLibero(int x, int y, const std::string& testo, int cornice = 0);

private:
    bool ScriveDxf() const;
    // Whether the lines drawn are taken in the registry of the texts (a
    // visible pen only).
    bool RegistraLinee() const;
    void ScriviPolilinea(const TPoint* punti, int n, bool chiusa);
    void ScriviCerchio(double cx, double cy, double r);
};

// ---------------------------------------------------------------------------
// Placed texts.

// The box of a text in the canvas's logical units, y growing upwards as in
// the drawings (the canvas mirrors the escapement for a y-up mapping, so
// -900 reads upward): Sinistra < Destra, Basso < Alto.
struct RiquadroTesto {
    int64_t Sinistra = 0;
    int64_t Basso = 0;
    int64_t Destra = 0;
    int64_t Alto = 0;
    bool Vuoto() const { return Destra <= Sinistra || Alto <= Basso; }
    // Whether the two boxes share more than an edge.
    bool Interseca(const RiquadroTesto& o) const {
        return Sinistra < o.Destra && o.Sinistra < Destra && Basso < o.Alto && o.Basso < Alto;
    }
    RiquadroTesto Spostato(int64_t dx, int64_t dy) const { return {Sinistra + dx, Basso + dy, Destra + dx, Alto + dy}; }
    void Unisci(const RiquadroTesto& o);
};

// The box a text covers when the canvas writes it at (x, y) with its font,
// alignment and escapement, by the canvas's own extent of the text.
RiquadroTesto RiquadroDiTesto(TCanvas& canvas, int x, int y, const std::string& testo);
// The same for a text of the extent e written with the alignment and the
// escapement (tenths of a degree) given.
RiquadroTesto RiquadroDiEstensione(int x, int y, TSize e, int allineamento, int orientamento);

// Whether the segment has a point in the box (sinistra < destra, basso <
// alto); on its edges too unless bordi is false.
bool SegmentoNelRiquadro(double x1, double y1, double x2, double y2, double sinistra, double basso, double destra,
                         double alto, bool bordi = true);
// The stretch [t0, t1] of the segment's parameter within the box (clipped
// to its slabs, Liang-Barsky); false when none. With bordi a segment along
// an edge or touching it counts as within.
bool TrattoNelRiquadro(double x1, double y1, double x2, double y2, double sinistra, double basso, double destra,
                       double alto, bool bordi, double& t0, double& t1);

// The texts placed on one picture, so that none covers another nor the
// lines drawn: a device that carries it (Ze_Dxf::Testi) writes each text
// where it is asked when that spot is free, else at the nearest free spot a
// few of its heights away (a text that must stay on a region, as the label
// of a stratum, anywhere on it), on the picture and out of the reserved
// zones (the dimension strip, the legend band), else not at all. Texts
// written in the fixed mode (the values of the dimension strip) stay where
// they are asked or are left out (over a text or across a line); those of
// the bound mode (what another layer places by its own rules: the grid
// values, the contour labels, the values of the diagrams) are written where
// asked and only kept apart from the others. Those of the thinned mode (the
// values of the grid of centres, of the water tables tried) stay where they
// are asked or are left out, as the fixed ones, and keep out of the reserved
// zones and off the picture's edge too: of many values a layer writes, those
// that find no room are left out. A group (the lines of a soil
// label, a name with the line it stands on) is placed as one block. In the deferred mode every text waits
// until the picture is drawn (Concludi), so that each is placed knowing
// every line of it: the bound ones first, then the fixed, the thinned, then
// the others in the order they came. Lookups go through grids of cells: a picture of many
// texts and lines costs little more than drawing them.
class RegistroTesti {
public:
    // A text, or a line of a group, held until it is written: a line when
    // the text is empty, from (X, Y) to (X2, Y2).
    struct Pezzo {
        Ze_Dxf Dispositivo;
        int X = 0, Y = 0;
        std::string Testo;
        int Cornice = 0;
        TFont Font;
        int Allineamento = 0;
        int Sfondo = 0;
        RiquadroTesto Riquadro;
        int X2 = 0, Y2 = 0;
        TPen Penna;
        TBrush Pennello;
        int Layer = 0;
    };
    enum Modo { MOBILE, FISSO, VINCOLATO, DIRADATO };

    // area: the picture in logical units (nothing is moved off it); an empty
    // area leaves the texts anywhere.
    explicit RegistroTesti(const RiquadroTesto& area = RiquadroTesto());

    Modo ModoTesti = MOBILE;
    // Where a text (a block) moved off the spot asked may go: a spot it
    // refuses is not taken (the label of a stratum stays on its stratum);
    // unset, any free spot on the picture. A text held in the deferred mode
    // keeps the rule it was asked with.
    std::function<bool(const RiquadroTesto&)> Ammesso;
    // A zone that the texts of the mobile mode keep out of.
    void Riserva(const RiquadroTesto& zona);
    // Whether the box covers no placed text (nor a reserved zone and no line
    // drawn, when asked).
    bool Libero(const RiquadroTesto& r, bool zone, bool linee = true) const;
    // The offset that takes the box to the nearest free spot (the spot
    // asked first), in steps of passo; false when none is free within a
    // few steps (with a rule Ammesso, or asked anywhere, on the whole
    // picture).
    bool Trova(const RiquadroTesto& r, int64_t passo, int64_t& dx, int64_t& dy, bool ovunque = false) const;
    // Trova for a box that names nothing (the box of the safety factors)
    // placed while the names wait for the end: it keeps off the spots those
    // names ask as well, so that it never drives a name off what it names;
    // anywhere on the picture.
    bool TrovaFuoriDaiNomi(const RiquadroTesto& r, int64_t passo, int64_t& dx, int64_t& dy) const;
    // Marks the box as taken.
    void Occupa(const RiquadroTesto& r);
    // While set, the lines the device draws are taken too, so that the
    // texts placed afterwards keep off them.
    bool Linee = false;
    void Segmento(int x1, int y1, int x2, int y2);
    // Whether a line drawn crosses the box.
    bool TagliaLinee(const RiquadroTesto& r) const;

    // Places a text of the device (Ze_Dxf::Testo): true with the offset at
    // which to write it, false to leave it out (or when it is held for its
    // group or for the end).
    bool Colloca(Ze_Dxf& dispositivo, int x, int y, const std::string& testo, int cornice, int64_t& dx,
                 int64_t& dy);
    // Holds a line drawn while a group is open: it moves with the group and
    // never counts against its texts.
    void Trattieni(Ze_Dxf& dispositivo, int x1, int y1, int x2, int y2);

    // The texts written from ApriGruppo to ChiudiGruppo are one block.
    void ApriGruppo();
    bool GruppoAperto() const { return gruppo_; }
    // The box of the texts held so far.
    RiquadroTesto RiquadroGruppo() const;
    // Closes the group and places it by the mode (written with the mode's
    // rule); answers whether it was written (true when held for the end).
    bool ChiudiGruppo();
    // Closes the group and hands its texts over unwritten.
    std::vector<Pezzo> PrendiGruppo();
    // Writes held texts and lines moved by (dx, dy), marking their boxes
    // taken.
    void Scrivi(const std::vector<Pezzo>& pezzi, int64_t dx, int64_t dy);

    // While set, the texts and blocks of the mobile mode are names (of a
    // soil, a work, a load), never left out for room: a block that finds no
    // free spot near the one asked (nor on its region) keeps its name alone
    // (its first text and the lines held before it), and a name that finds
    // none there either stands at the nearest free spot of the picture with
    // a leader line from it to the spot asked (to the start of the first
    // line held, where there is one, else to a point of the spot asked, or
    // the nearest about it, that no text covers), through no text placed
    // before it and taken as a line that the texts placed after it keep
    // off. On a picture with no free spot at all it stands where it covers
    // the least of the texts, then crosses the fewest lines, then takes the
    // least of the reserved zones. Asked off the picture it goes with what
    // it names: left out only when that is off the picture too. Names are
    // placed before the thinned values.
    bool Nomi = false;

    // While set, the texts are held until Concludi places and writes them.
    bool Differito = false;
    void Concludi();

    // The box of what the picture holds so far: the lines taken (their
    // stretch over the picture and a cell about it), the texts written and
    // those held for the end as they were asked.
    RiquadroTesto Ingombro() const;

    // Texts left out so far.
    int Omessi() const { return omessi_; }
    const RiquadroTesto& Area() const { return area_; }

private:
    struct Voce {
        std::vector<Pezzo> pezzi;
        Modo modo = MOBILE;
        std::function<bool(const RiquadroTesto&)> ammesso;
        bool nome = false;
    };
    struct Tratto {
        double x1, y1, x2, y2;
    };
    RiquadroTesto area_;
    // The placed boxes and the lines grow by the hundred thousand in a
    // crowded picture: kept in blocks, they never move all at once.
    std::deque<RiquadroTesto> posti_;
    std::vector<RiquadroTesto> zone_;
    // Grid of cells of the placed boxes (indices into posti_), the size of
    // a cell taken from the first box; a box over many cells is kept apart.
    int64_t cella_ = 0;
    std::unordered_map<uint64_t, std::vector<uint32_t>> celle_;
    std::vector<uint32_t> grandi_;
    // The lines drawn, in a grid of their own.
    std::deque<Tratto> tratti_;
    int64_t cellaTratti_ = 0;
    std::unordered_map<uint64_t, std::vector<uint32_t>> celleTratti_;
    // The box of the lines taken and of the texts written.
    RiquadroTesto ingombro_;
    bool gruppo_ = false;
    std::vector<Pezzo> pezzi_;
    std::vector<Voce> voci_;
    int omessi_ = 0;

    bool Dentro(const RiquadroTesto& r) const;
    bool Sovrappone(const RiquadroTesto& r) const;
    // Where to write a block of the mode: the offset, or false.
    bool Posto(const RiquadroTesto& r, Modo modo, int64_t& dx, int64_t& dy) const;
    // Holds a block for the end, or places and writes it now.
    bool Tratta(std::vector<Pezzo> pezzi, const RiquadroTesto& r);
    // Places and writes a block with its mode's rule (its own rule
    // Ammesso set), a name never left out; false when it was left out.
    bool Piazza(const Voce& v);
    // Trova with a rule of its own in place of Ammesso (with sulPosto, the
    // spot asked too must keep it).
    bool TrovaCon(const RiquadroTesto& r, int64_t passo, int64_t& dx, int64_t& dy, bool ovunque,
                  const std::function<bool(const RiquadroTesto&)>& regola, bool sulPosto = false) const;
    // How much of the placed texts (their area), of the lines drawn (how
    // many cross it) and of the reserved zones (their area) a box covers.
    struct Copertura {
        double Testi = 0.0;
        int Linee = 0;
        double Zone = 0.0;
    };
    Copertura Coperto(const RiquadroTesto& r) const;
    // The offset that takes the box to the spot of the picture that covers
    // the least, the nearest of those that cover as little.
    void MenoCoperto(const RiquadroTesto& r, int64_t passo, int64_t& dx, int64_t& dy) const;
    // Whether the segment runs through a placed text.
    bool TagliaTesti(double x1, double y1, double x2, double y2) const;
    // The spot of a name that found none near the one asked, and its
    // leader from the moved box (from) to the point named (to).
    bool PostoConRichiamo(const std::vector<Pezzo>& pezzi, const RiquadroTesto& r,
                          const std::function<bool(const RiquadroTesto&)>& ammesso, int64_t& dx, int64_t& dy,
                          PuntoR& da, PuntoR& a) const;
    Pezzo Stato(const Ze_Dxf& dispositivo) const;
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
// ".html" ("Vorn.chm" -> "Vorn.html"), looked for in the program's folder
// (DocumentoProgramma), and opened through the shell at the anchor
// "#ctx<number>" (for example "Vorn.html#ctx107"). When there is no manual
// TestoAiutoNonTrovato of the help file is shown.
void MostraHelp(int contesto);

// A file that ships with the program (the manuals, the converter of old
// projects): its absolute path in the program's folder (CartellaProgramma:
// the folder of the executable, wherever the program is started from), or
// the empty text when it is not there. A name with an absolute folder is
// looked for there.
std::string DocumentoProgramma(const std::string& nome);
// "File di aiuto non trovato: <nome>" / "Help file not found: <nome>" in
// the current language.
std::string TestoAiutoNonTrovato(const std::string& nome);
// Opens the file through the shell; when no program takes it, says so in
// the current language with where the file is. True when it was opened.
bool ApriFileConAvviso(const std::string& percorso);
// Opens the file that ships with the program (DocumentoProgramma) through
// the shell (ApriFileConAvviso); when it is not there, shows `mancante`.
// True when it was opened.
bool ApriDocumentoProgramma(const std::string& nome, const std::string& mancante);

// The address MostraHelp opens ("file:///.../Vorn.html#ctx107"), or the empty
// text when the manual is not found.
std::string IndirizzoHelp(const std::string& fileHelp, int contesto);
