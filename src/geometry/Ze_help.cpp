/*
 * Draws lines, outlines and texts on a canvas, into a DXF file or on both, and keeps the texts
 * from covering one another. Each primitive of the device goes to its canvas if it has one, then
 * to the file while the drawing mode is DXF and a file is open. With a text register attached,
 * visible lines are entered in it as obstacles, and it moves, holds or leaves out each text.
 * Layers and limits must be set before ApriDxf, which writes them first, and ChiudiDxf must end
 * the file. The last functions find and open the help documents.
 */
#include "Ze_help.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <tuple>

#include "Pl_cartelle.h"
#include "Pl_messaggi.h"
#include "Pl_shell.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "Ze_utility.h"
#include "Ze_utility3.h"

// These globals are shared by all devices: the mode decides whether a file is written, and the
// current layer is read whenever a layer prefix is prepared. Code that changes the layer for one
// entity has to put the old value back, as TestoLibero, Scrivi and Piazza do.
int ModoDisegno = MODO_SCHERMO;
int LayerCorrenteDxf = 0;
TabellaLayerDxf LayerDxf;
LimitiDisegnoDxf LimitiDxf;
int DisegnoAColori = 1;
std::string FileHelp;

// ---------------------------------------------------------------------------
// DXF text. Numbers are formatted by hand, never through the user's locale:
// whole numbers plainly, the others with two decimals.

namespace {

void AggiungiIntero(std::string& s, long long v) {
    // A 64-bit integer needs at most 20 characters, sign included, so the conversion cannot run
    // out of room. to_chars writes no terminator; the end comes from its result.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, r.ptr);
}

void AggiungiDecimale(std::string& s, double v, int decimali = 2) {
    // Infinities and NaN have no form in a DXF number, so they are written as zero.
    if (!std::isfinite(v)) v = 0.0;
    v += 0.0;  // no "-0.00"
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimali);
    // In fixed notation a huge value such as 1e100 needs more than the 64 characters of the
    // buffer; the conversion then reports an error and a zero with the same number of decimals is
    // written instead.
    std::string t = r.ec == std::errc() ? std::string(buf, r.ptr)
                                        : "0." + std::string(static_cast<size_t>(decimali), '0');
    // A value that rounds to zero is written without its sign.
    if (t[0] == '-' && t.find_first_not_of("-0.") == std::string::npos) t.erase(0, 1);
    s += t;
}

// Group code and value lines of the entities.
void Gruppo(std::string& s, const char* codice, long long v) {
    s += codice;
    s += '\n';
    AggiungiIntero(s, v);
    s += '\n';
}

void GruppoDecimale(std::string& s, const char* codice, double v, int decimali = 2) {
    s += codice;
    s += '\n';
    AggiungiDecimale(s, v, decimali);
    s += '\n';
}

// A POLYLINE of n vertices on the layer of the prefix, closed when asked,
// each vertex's coordinates written by coordinate(s, k).
template <typename F>
std::string TestoPolilinea(const char* prefisso, int n, bool chiusa, F coordinate) {
    std::string s = "0\nPOLYLINE\n";
    s += prefisso;
    // Group 66 announces that vertices follow, and the zero point is the placeholder the entity
    // carries itself; the real coordinates come only with the VERTEX entries.
    s += "66\n1\n10\n0.0\n20\n0.0\n";
    if (chiusa) s += "70\n1\n";
    auto vertice = [&](int k) {
        s += "0\nVERTEX\n";
        s += prefisso;
        coordinate(s, k);
    };
    for (int i = 0; i < n; ++i) vertice(i);
    // A closed outline also repeats its first vertex, besides carrying the closed flag in group
    // 70: four corners give five VERTEX entries.
    if (chiusa) vertice(0);
    s += "0\nSEQEND\n";
    s += prefisso;
    return s;
}

// The layer name as written: cut so that it fits the device's layer prefix.
std::string NomeLayerScritto(int i) {
    if (i < 0 || i >= LayerDxf.Numero || i >= static_cast<int>(LayerDxf.Nomi.size()))
        return "0";  // the layer every DXF reader knows
    const std::string& n = LayerDxf.Nomi[static_cast<size_t>(i)];
    // ApriDxf writes the layer table through this function too, so a long name is cut in the same
    // way in the table and in the entities, and the two still match.
    return n.substr(0, LUNGHEZZA_MASSIMA_LAYER_DXF);
}

// The opening is split where variable data goes in: ApriDxf writes the drawing limits between the
// first and second parts, and the number and list of layers between the second and third.
const char* const Apertura1 =
    "  0\nSECTION\n"
    "  2\nHEADER\n";

// Ends on group code 70 of the LAYER table without its value, so the very next line written has to
// be the number of layers.
const char* const Apertura2 =
    "  0\nENDSEC\n"
    "  0\nSECTION\n"
    "  2\nTABLES\n"
    "  0\nTABLE\n"
    "  2\nVPORT\n 70\n0\n"
    "  0\nENDTAB\n"
    "  0\nTABLE\n"
    "  2\nLTYPE\n 70\n  1\n"
    "  0\nLTYPE\n  2\nCONTINUOUS\n 70\n64\n  3\nSolid line     \n 72\n65\n 73\n0\n 40\n0.0\n"
    "  0\nENDTAB\n"
    "  0\nTABLE\n"
    "  2\nSTYLE\n 70\n  4\n"
    "  0\nSTYLE\n  2\nSTANDARD\n 70\n 64\n 40\n 0.001 \n 41\n 1.0\n 50\n 0.0\n 71\n 0\n 42\n 0.001\n 3\ntxt\n 4\n\n"
    "  0\nSTYLE\n  2\nROMANS\n 70\n 64\n 40\n 0.0 \n 41\n 1.0\n 50\n 0.0\n 71\n 0\n 42\n 3.5\n 3\nromans\n 4\n\n"
    "  0\nSTYLE\n  2\nROMANT\n 70\n 64\n 40\n 0.0 \n 41\n 1.0\n 50\n 0.0\n 71\n 0\n 42\n 3.5\n 3\nromant\n 4\n\n"
    "  0\nSTYLE\n  2\nGREEKS\n 70\n 64\n 40\n 0.0 \n 41\n 1.0\n 50\n 0.0\n 71\n 0\n 42\n 3.5\n 3\ngreeks\n 4\n\n"
    "  0\nENDTAB\n"
    "  0\nTABLE\n"
    "  2\nLAYER\n 70\n";

const char* const Apertura3 =
    "  0\nENDTAB\n"
    "  0\nENDSEC\n"
    "  0\nSECTION\n"
    "  2\nENTITIES\n";

// Closes the ENTITIES section left open by the third part, then the file; ChiudiDxf writes it.
const char* const Chiusura = "0\nENDSEC\n0\nEOF\n";

// The text of a TEXT entity: the Symbol font's phi ('f' at the start) becomes
// the diameter sign and its double prime at the end (code 0xB2) an inch mark;
// line ends, which would break the group structure, become blanks; the rest
// is written in the Windows-1252 code page that DXF readers assume.
std::string TestoEntita(std::string t, bool fontSymbol) {
    if (fontSymbol) {
        if (!t.empty() && t[0] == 'f') t.replace(0, 1, "%%c");
        // The two-byte UTF-8 form is tried before the single byte, because it ends in the same
        // 0xB2: tested the other way round, its first byte would stay behind. In the Symbol font
        // "f8" followed by that sign becomes %%c8".
        if (t.size() >= 2 && t.compare(t.size() - 2, 2, "\xC2\xB2") == 0)
            t.replace(t.size() - 2, 2, "\"");
        else if (!t.empty() && static_cast<unsigned char>(t.back()) == 0xB2)
            t.back() = '"';
    }
    for (char& c : t)
        if (c == '\n' || c == '\r') c = ' ';
    return Utf8ToCp1252(t);
}

}  // namespace

// ---------------------------------------------------------------------------
// Layer table.

void ImpostaLayerDxf() {
    // The order of the entries is their layer index, and TestoLibero relies on it: 1 is TITOLI, 2
    // is TESTO and 4 is LINEE_QUOTA. A new layer belongs at the end, or those numbers must change
    // with it. The names with a digit count from one: LAYER_7 has index 6.
    static const struct {
        const char* nome;
        int colore;
    } predefiniti[] = {
        {"PRINCIPALE", 4},           {"TITOLI", 5},           {"TESTO", 144},
        {"FERRI", 8},                {"LINEE_QUOTA", 7},      {"STAFFE", 96},
        {"LAYER_7", 11},             {"LAYER_8", 12},         {"PILASTRI", 32},
        {"TRAVI_ELEVAZIONE", 150},   {"TRAVI_FONDAZIONE", 84}, {"SOLAI", 161},
        {"PIASTRE", 246},            {"PIASTRE_FONDAZIONE", 118}, {"PARETI", 175},
        {"IMPALCATI", 185},          {"ELEMENTI_SECONDARI", 15}, {"PLINTI", 246},
        {"SEZIONE", 7},
    };
    // Both lists are emptied first, so a second call rebuilds the table instead of doubling it.
    // Names and colours must stay parallel, as ApriDxf reads them by the same index.
    LayerDxf.Nomi.clear();
    LayerDxf.Colori.Svuota();
    for (const auto& l : predefiniti) {
        LayerDxf.Nomi.emplace_back(l.nome);
        LayerDxf.Colori.Aggiungi(l.colore);
    }
    LayerDxf.Numero = static_cast<int>(LayerDxf.Nomi.size());
}

void LiberaLayerDxf() {
    LayerDxf.Colori.Svuota();
    LayerDxf.Nomi.clear();
    LayerDxf.Nomi.shrink_to_fit();
    // With the count at zero every layer index falls outside the table, and entities written
    // afterwards go to layer "0".
    LayerDxf.Numero = 0;
}

// ---------------------------------------------------------------------------
// Device.

Ze_Dxf::Ze_Dxf(TCanvas* canvas) : Canvas(canvas) {
    if (canvas) {
        // The tools are shared with the canvas and not copied: a change made through the device's
        // pen, brush or font changes the canvas's own.
        Brush = canvas->Brush;
        Pen = canvas->Pen;
        Font = canvas->Font;
    }
    // Building a device has global effects: the current layer goes back to 0 and the colour flag
    // is worked out anew. The layer is reset before PreparaLayer, which turns it into the prefix.
    LayerCorrenteDxf = 0;
    std::snprintf(StileTesto, sizeof StileTesto, "%s", "Romans");
    PreparaLayer();
    // A printer with one or two colours prints black outlines. A device with
    // more than 256 colours reports -1: it prints in colour.
    DisegnoAColori = 1;
    if (ModoDisegno == MODO_STAMPANTE && canvas) {
        int colori = canvas->GetDeviceCaps(NUMCOLORS);
        if (colori >= 0 && colori <= 2) DisegnoAColori = 0;
    }
}

void Ze_Dxf::PreparaLayer() {
    std::string nome = NomeLayerScritto(LayerCorrenteDxf);
    std::snprintf(PrefissoLayer, sizeof PrefissoLayer, "8\n%s\n", nome.c_str());
}

// The mask keeps the 24 colour bits and drops the top byte, so flags kept there do not hide a
// white pen. Most primitives leave white strokes out of the DXF file.
bool Ze_Dxf::PennaBianca() const { return Pen && (Pen->Color & 0xFFFFFF) == 0xFFFFFF; }

bool Ze_Dxf::ScriveDxf() const { return ModoDisegno == MODO_DXF && FileDxf != nullptr; }

namespace {
// Turns the pen black while a printer without colours draws an outline.
class PennaNeraInStampa {
public:
    explicit PennaNeraInStampa(TPen* pen) : pen_(pen) {
        // Acts only when printing without colours. The old colour is remembered together with a
        // flag, and the destructor restores it only if it was changed, so every way out of the
        // drawing block leaves the pen as it was.
        if (pen_ && ModoDisegno == MODO_STAMPANTE && DisegnoAColori == 0) {
            colore_ = pen_->Color;
            attiva_ = true;
            pen_->Color = clBlack;
        }
    }
    ~PennaNeraInStampa() {
        if (attiva_) pen_->Color = colore_;
    }
    PennaNeraInStampa(const PennaNeraInStampa&) = delete;
    PennaNeraInStampa& operator=(const PennaNeraInStampa&) = delete;

private:
    TPen* pen_;
    TColor colore_ = clBlack;
    bool attiva_ = false;
};
}  // namespace

bool Ze_Dxf::RegistraLinee() const {
    // A stroke drawn with a clear or white pen cannot be seen, so texts need not keep off it and
    // it is not entered. A device without a pen enters its lines.
    return Testi && Testi->Linee && !(Pen && (Pen->Style == psClear || PennaBianca()));
}

void Ze_Dxf::Linea(int x1, int y1, int x2, int y2) {
    // A line of a label (the line a name stands on) goes with the label.
    if (Testi && Testi->GruppoAperto() && Canvas) {
        // A held line is neither drawn nor recorded now. Scrivi draws it later, shifted with its
        // label, through a copy of the device that has no register, so it cannot be held a second
        // time.
        Testi->Trattieni(*this, x1, y1, x2, y2);
        return;
    }
    // Recorded whether or not there is a canvas, and before any drawing, so that texts placed
    // later find the line.
    if (RegistraLinee()) Testi->Segmento(x1, y1, x2, y2);
    if (Canvas) {
        Canvas->MoveTo(x1, y1);
        Canvas->LineTo(x2, y2);
    }
    if (ScriveDxf() && !PennaBianca()) {
        PreparaLayer();
        std::string s = "0\nLINE\n";
        s += PrefissoLayer;
        Gruppo(s, "10", x1);
        Gruppo(s, "20", y1);
        Gruppo(s, "11", x2);
        Gruppo(s, "21", y2);
        std::fputs(s.c_str(), FileDxf);
    }
}

void Ze_Dxf::LineaPunti(TPoint a, TPoint b) { Linea(a.x, a.y, b.x, b.y); }

void Ze_Dxf::LineaPrecisa(PuntoR a, PuntoR b) {
    // The integer ends serve the register and the open group, which keep whole units only; the
    // canvas and the file below receive the real coordinates.
    const TPoint pa = a.ConvertiTPoint(1.0), pb = b.ConvertiTPoint(1.0);
    // A line of a label goes with the label, as Linea's.
    if (Testi && Testi->GruppoAperto() && Canvas) {
        Testi->Trattieni(*this, pa.x, pa.y, pb.x, pb.y);
        return;
    }
    if (RegistraLinee()) Testi->Segmento(pa.x, pa.y, pb.x, pb.y);
    if (Canvas) Canvas->LineaPrecisa(a.x, a.y, b.x, b.y);
    if (ScriveDxf() && !PennaBianca()) {
        // A line shorter than the precision its ends are written with,
        // whose ends the file would make one point, is not written: the
        // lines about it meet at that point.
        std::string estremi[4];
        const double v[4] = {a.x, a.y, b.x, b.y};
        // The ends are compared as text, exactly as the file would show them: x values 1.00001 and
        // 1.00004 both become 1.0000, and if the y values agree as well the line is dropped.
        for (int k = 0; k < 4; ++k) AggiungiDecimale(estremi[k], v[k], 4);
        if (estremi[0] == estremi[2] && estremi[1] == estremi[3]) return;
        PreparaLayer();
        std::string s = "0\nLINE\n";
        s += PrefissoLayer;
        const char* codici[4] = {"10", "20", "11", "21"};
        for (int k = 0; k < 4; ++k) s += std::string(codici[k]) + "\n" + estremi[k] + "\n";
        std::fputs(s.c_str(), FileDxf);
    }
}

void Ze_Dxf::ScriviPolilinea(const TPoint* punti, int n, bool chiusa) {
    // Expects an open file; the callers test ScriveDxf first. The prefix is prepared here, so the
    // outline goes to the layer that is current at this moment.
    PreparaLayer();
    const std::string s = TestoPolilinea(PrefissoLayer, n, chiusa, [punti](std::string& t, int k) {
        Gruppo(t, "10", punti[k].x);
        Gruppo(t, "20", punti[k].y);
    });
    std::fputs(s.c_str(), FileDxf);
}

// Here u is the index of the last point, not the number of points: u = 3 stands for four points
// and three segments. Canvas and file therefore receive u + 1 points, and the loop may read the
// point at i + 1.
void Ze_Dxf::Polilinea(const TPoint* punti, int u) {
    if (RegistraLinee() && punti)
        for (int i = 0; i < u; ++i) Testi->Segmento(punti[i].x, punti[i].y, punti[i + 1].x, punti[i + 1].y);
    if (!Canvas) {
        PolilineaSoloDxf(punti, u);
        return;
    }
    {
        PennaNeraInStampa nera(Pen);
        if (punti && u >= 0) Canvas->Polyline(punti, u + 1);
    }
    // A single point (u = 0) still goes to the canvas but gives no entity in the file.
    if (ScriveDxf() && punti && u > 0 && !PennaBianca()) ScriviPolilinea(punti, u + 1, false);
}

void Ze_Dxf::PolilineaSoloDxf(const TPoint* punti, int u) {
    if (ScriveDxf() && punti && u > 0) ScriviPolilinea(punti, u + 1, false);
}

// Unlike Polilinea, n is the number of points. The remainder by n joins the last point to the
// first: with four points the last side runs from 3 to 0.
void Ze_Dxf::Poligono(const TPoint* punti, int n) {
    if (!punti || n < 1) return;
    if (RegistraLinee())
        for (int i = 0; i < n; ++i)
            Testi->Segmento(punti[i].x, punti[i].y, punti[(i + 1) % n].x, punti[(i + 1) % n].y);
    if (Canvas) {
        PennaNeraInStampa nera(Pen);
        Canvas->Polygon(punti, n);
    }
    if (ScriveDxf() && !PennaBianca()) ScriviPolilinea(punti, n, true);
}

void Ze_Dxf::ScriviCerchio(double cx, double cy, double r) {
    PreparaLayer();
    std::string s = "0\nCIRCLE\n";
    s += PrefissoLayer;
    GruppoDecimale(s, "10", cx);
    GruppoDecimale(s, "20", cy);
    GruppoDecimale(s, "40", r);
    std::fputs(s.c_str(), FileDxf);
}

void Ze_Dxf::Ellisse(int x1, int y1, int x2, int y2) {
    if (RegistraLinee()) {
        // Its outline as sixteen chords.
        const double cx = (static_cast<double>(x1) + x2) / 2.0, cy = (static_cast<double>(y1) + y2) / 2.0;
        const double rx = std::fabs(static_cast<double>(x2) - x1) / 2.0, ry = std::fabs(static_cast<double>(y2) - y1) / 2.0;
        auto punto = [&](int k) {
            // Steps of an eighth of pi: k = 4 is a quarter turn, and k = 16 comes back to the
            // start, closing the outline.
            const double a = k * 3.14159265358979323846 / 8.0;
            return TPoint(TroncaInt(cx + rx * std::cos(a)), TroncaInt(cy + ry * std::sin(a)));
        };
        for (int k = 0; k < 16; ++k) {
            const TPoint a = punto(k), b = punto(k + 1);
            Testi->Segmento(a.x, a.y, b.x, b.y);
        }
    }
    if (Canvas) {
        PennaNeraInStampa nera(Pen);
        Canvas->Ellipse(x1, y1, x2, y2);
    }
    if (ScriveDxf() && !PennaBianca()) {
        double cx = (static_cast<double>(x1) + x2) / 2.0;
        double cy = (static_cast<double>(y1) + y2) / 2.0;
        double r = std::fabs(static_cast<double>(x2) - x1) / 2.0;
        ScriviCerchio(cx, cy, r);
    }
}

void Ze_Dxf::Cerchio(int x, int y, double r) {
    // The box in doubles: a radius read from a results file may be far
    // beyond the device's int range, and its corners are clamped to it.
    const double ri = std::floor(r + 0.5);
    Ellisse(TroncaInt(x - ri), TroncaInt(y - ri), TroncaInt(x + ri), TroncaInt(y + ri));
}

void Ze_Dxf::Rettangolo(int x1, int y1, int x2, int y2) {
    // In DXF mode the sides are left to Poligono, called below, which records them itself;
    // entering them here too would count each side twice when the register weighs the lines under
    // a text.
    if (RegistraLinee() && ModoDisegno != MODO_DXF) {
        Testi->Segmento(x1, y1, x2, y1);
        Testi->Segmento(x2, y1, x2, y2);
        Testi->Segmento(x2, y2, x1, y2);
        Testi->Segmento(x1, y2, x1, y1);
    }
    if (Canvas) {
        PennaNeraInStampa nera(Pen);
        Canvas->Rectangle(x1, y1, x2, y2);
    }
    if (ModoDisegno == MODO_DXF) {
        // Sorting the corners gives the outline the same starting corner and direction whichever
        // pair of opposite corners was passed.
        int xa = std::min(x1, x2), xb = std::max(x1, x2);
        int ya = std::min(y1, y2), yb = std::max(y1, y2);
        const TPoint angoli[4] = {TPoint(xa, ya), TPoint(xb, ya), TPoint(xb, yb), TPoint(xa, yb)};
        Poligono(angoli, 4);
    }
}

void Ze_Dxf::RettangoloPunti(TPoint a, TPoint b) { Rettangolo(a.x, a.y, b.x, b.y); }

void Ze_Dxf::Casella(double x1, double y1, double x2, double y2) {
    // These boxes are not entered in the register, so texts may stand over them, as on the cells
    // of a coloured map.
    if (Canvas) Canvas->Casella(x1, y1, x2, y2);
    if (!ScriveDxf() || PennaBianca()) return;
    // Its outline at a ten-thousandth of a unit: the boxes of a fine grid
    // are narrower than a unit.
    const double x[4] = {std::min(x1, x2), std::max(x1, x2), std::max(x1, x2), std::min(x1, x2)};
    const double y[4] = {std::min(y1, y2), std::min(y1, y2), std::max(y1, y2), std::max(y1, y2)};
    PreparaLayer();
    const std::string s = TestoPolilinea(PrefissoLayer, 4, true, [&x, &y](std::string& t, int k) {
        GruppoDecimale(t, "10", x[k], 4);
        GruppoDecimale(t, "20", y[k], 4);
    });
    std::fputs(s.c_str(), FileDxf);
}

void Ze_Dxf::Testo(int x, int y, const std::string& testo, int cornice) {
    if (Testi && Canvas && !testo.empty()) {
        int64_t dx = 0, dy = 0;
        // False does not always mean the text was left out: the register may have held it for its
        // group or for the end, or have written it already. In each case nothing more may be drawn
        // here. True leaves the drawing to this method, moved by dx and dy.
        if (!Testi->Colloca(*this, x, y, testo, cornice, dx, dy)) return;
        // The shift is added in 64 bits and then clamped, so that a text near the end of the int
        // range does not wrap round to the other side.
        x = static_cast<int>(std::clamp<int64_t>(x + dx, INT32_MIN, INT32_MAX));
        y = static_cast<int>(std::clamp<int64_t>(y + dy, INT32_MIN, INT32_MAX));
    }
    TestoLibero(x, y, testo, cornice);
}

// Draws at the given spot without asking the register; Testo comes here after the placing and
// Scrivi for the pieces that were held. The canvas comes first, then the TEXT entity when a file
// is being written.
void Ze_Dxf::TestoLibero(int x, int y, const std::string& testo, int cornice) {
    if (Canvas) {
        if (cornice != 0) {
            TSize e = Canvas->TextExtent(testo);
            // The frame reaches a full text width to each side of x, so it is twice as wide as the
            // text. It is drawn first, because the rectangle's filling would otherwise cover the
            // text.
            if (cornice == 1) Rettangolo(x - e.cx, y, x + e.cx, y + e.cy);
        }
        Canvas->TextOut(x, y, testo);
    }
    if (!ScriveDxf()) return;

    // The height in the file is half of what the canvas measures: 30 gives 15. Without a canvas
    // there is nothing to measure and 0 is written.
    int altezza = Canvas ? Canvas->TextHeight(testo) / 2 : 0;
    // The font counts tenths of a degree and turns the opposite way from the file: an orientation
    // of -900 is written as 90.
    double rotazione = -0.1 * (Font ? Font->Orientation : 0);
    std::snprintf(StileTesto, sizeof StileTesto, "%s", "Standard");
    bool symbol = Font && Font->Name == "Symbol";

    int layer = LayerCorrenteDxf;
    // Text stays on layers 1, 2 and 4 and is sent to layer 2 from any other. The global is changed
    // only while the prefix is prepared and is then restored, so the lines that follow keep their
    // own layer.
    if (layer != 1 && layer != 2 && layer != 4) LayerCorrenteDxf = 2;
    PreparaLayer();
    LayerCorrenteDxf = layer;

    int allineamento = Canvas ? Canvas->GetTextAlign() : 0;
    int orizzontale = 0;
    // The mask keeps the two horizontal bits, where left is 0, right 2 and centre 6. Since centre
    // contains the bit of right, the whole masked value is compared and not single bits. The file
    // counts them as 0 left, 1 centre and 2 right.
    switch (allineamento & 6) {
        case TA_RIGHT: orizzontale = 2; break;
        case TA_CENTER: orizzontale = 1; break;
        default: orizzontale = 0; break;
    }
    // Group 73 counts 1 as bottom and 3 as top, the canvas's usual alignment. As it is never 0
    // here, readers take the position from the second point, groups 11 and 21.
    int verticale = (allineamento & TA_BOTTOM) ? 1 : 3;
    // Left-aligned text carries its position in both points; for centred and right-aligned text
    // the first point is written as zero and only the second one counts.
    bool primoPunto = orizzontale == 0;

    std::string s = "0\nTEXT\n";
    s += PrefissoLayer;
    Gruppo(s, "10", primoPunto ? x : 0);
    Gruppo(s, "20", primoPunto ? y : 0);
    Gruppo(s, "40", altezza);
    s += "1\n";
    s += TestoEntita(testo, symbol);
    s += '\n';
    GruppoDecimale(s, "50", rotazione);
    s += "7\n";
    s += StileTesto;
    s += '\n';
    Gruppo(s, "72", orizzontale);
    Gruppo(s, "11", x);
    Gruppo(s, "21", y);
    Gruppo(s, "73", verticale);
    std::fputs(s.c_str(), FileDxf);
}

// Real coordinates.

void Ze_Dxf::LineaR(PuntoR a, PuntoR b, double s) { LineaPunti(a.ConvertiTPoint(s), b.ConvertiTPoint(s)); }

void Ze_Dxf::PolilineaR(const PuntoR* punti, int u, double s) {
    if (!punti || u < 0) return;
    // As in Polilinea, u is the last index, so u + 1 points are converted; an index of 0 is a
    // single point.
    std::vector<TPoint> t(static_cast<size_t>(u) + 1);
    for (int i = 0; i <= u; ++i) t[static_cast<size_t>(i)] = punti[i].ConvertiTPoint(s);
    Polilinea(t.data(), u);
}

void Ze_Dxf::PoligonoR(const PuntoR* punti, int n, double s) {
    if (!punti || n < 1) return;
    std::vector<TPoint> t(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) t[static_cast<size_t>(i)] = punti[i].ConvertiTPoint(s);
    Poligono(t.data(), n);
}

void Ze_Dxf::EllisseR(PuntoR a, PuntoR b, double s) {
    TPoint p = a.ConvertiTPoint(s), q = b.ConvertiTPoint(s);
    Ellisse(p.x, p.y, q.x, q.y);
}

void Ze_Dxf::CerchioPunto(PuntoR c, double r) {
    TPoint p = c.ConvertiTPoint(1.0);
    Cerchio(p.x, p.y, r);
}

void Ze_Dxf::CerchioR(PuntoR c, double r, double s) {
    TPoint p = c.ConvertiTPoint(s);
    Cerchio(p.x, p.y, r * s);
}

void Ze_Dxf::RettangoloR(PuntoR a, PuntoR b, double s) { RettangoloPunti(a.ConvertiTPoint(s), b.ConvertiTPoint(s)); }

TSize Ze_Dxf::TestoR(PuntoR p, const std::string& testo, int cornice) {
    TPoint q = p.ConvertiTPoint(1.0);
    Testo(q.x, q.y, testo, cornice);
    // The size is measured whatever became of the text: it is the same if the register moved it,
    // held it or left it out.
    return Canvas ? Canvas->TextExtent(testo) : TSize();
}

void Ze_Dxf::Croce(double x, double y, double L, double s, double a) {
    // With a = 0 the sine is zero, and the lines are a vertical and a horizontal one of length L
    // crossing at (x, y); other angles turn both together.
    double c = std::cos(a) * L / 2.0;
    double t = std::sin(a) * L / 2.0;
    LineaR(PuntoR(x + t, y - c), PuntoR(x - t, y + c), s);
    LineaR(PuntoR(x - c, y - t), PuntoR(x + c, y + t), s);
}

void Ze_Dxf::CroceX(double x, double y, double d, double s) {
    // The two strokes are the diagonals of a square of side d centred on (x, y).
    double h = d / 2.0;
    LineaR(PuntoR(x - h, y + h), PuntoR(x + h, y - h), s);
    LineaR(PuntoR(x + h, y + h), PuntoR(x - h, y - h), s);
}

void Ze_Dxf::Freccia(PuntoR a, PuntoR b, int piena, double s, int dueEstremi, int minimo,
                     const double* dimensioneTesta, double offset) {
    // The head is a twentieth of the arrow: length 100 gives 5. The limits are tested on this
    // proportional size, before a size given by the caller replaces it, so they depend on the
    // length alone: below 0.0002 nothing is drawn, and with minimo nothing below 0.2.
    double dimensione = 0.05 * (a - b).Modulo();
    if (dimensione < 0.00001) return;
    if (minimo && dimensione < 0.01) return;
    if (dimensioneTesta) dimensione = *dimensioneTesta;
    if (piena && Brush) Brush->Style = bsSolid;

    PuntoR u = (b - a).Versore();
    // The normal on the right of the direction. Both ends are moved along it, so a positive offset
    // shifts the whole arrow to the right, and the heads computed afterwards follow.
    PuntoR n(u.y, -u.x);
    a += n * offset;
    b += n * offset;
    LineaR(a, b, s);

    auto testa = [&](PuntoR punta, PuntoR m) {
        // The base of the head is as wide as the head is long. From (0, 0) to (100, 0) with size 5
        // and no offset, the tip is (100, 0) and the base corners are (95, -2.5) and (95, 2.5).
        PuntoR c1 = m + n * (dimensione / 2.0);
        PuntoR c2 = m - n * (dimensione / 2.0);
        if (piena) {
            const PuntoR tre[3] = {punta, c1, c2};
            PoligonoR(tre, 3, s);
        } else {
            LineaR(punta, c1, s);
            LineaR(punta, c2, s);
        }
    };
    if (dueEstremi) testa(a, a + u * dimensione);
    testa(b, b - u * dimensione);
}

// ---------------------------------------------------------------------------
// Placed texts.

void RiquadroTesto::Unisci(const RiquadroTesto& o) {
    // Empty boxes add nothing, and an empty box takes over the other one. That lets the sums over
    // many pieces start from a default box without stretching it to the origin.
    if (o.Vuoto()) return;
    if (Vuoto()) {
        *this = o;
        return;
    }
    Sinistra = std::min(Sinistra, o.Sinistra);
    Basso = std::min(Basso, o.Basso);
    Destra = std::max(Destra, o.Destra);
    Alto = std::max(Alto, o.Alto);
}

RiquadroTesto RiquadroDiTesto(TCanvas& canvas, int x, int y, const std::string& testo) {
    return RiquadroDiEstensione(x, y, canvas.TextExtent(testo), canvas.GetTextAlign(), canvas.Font->Orientation);
}

RiquadroTesto RiquadroDiEstensione(int x, int y, TSize e, int a, int orientamento) {
    const double w = e.cx, h = e.cy;
    // Centre is tested before right because its flag contains the bit of right; the reverse order
    // would treat centred text as right-aligned. The same holds below for baseline, which contains
    // the bit of bottom.
    const double a0 = (a & TA_CENTER) == TA_CENTER ? -w / 2.0 : (a & TA_RIGHT) ? -w : 0.0;
    double b0 = 0.0, b1 = h;  // along the text's downward direction
    if ((a & TA_BASELINE) == TA_BASELINE) {
        // The baseline is taken at four fifths of the height: a text 20 high reaches 16 above it
        // and 4 below.
        b0 = -0.8 * h;
        b1 = 0.2 * h;
    } else if (a & TA_BOTTOM) {
        b0 = -h;
        b1 = 0.0;
    }
    // The escapement as the picture shows it, y upwards: -900 reads upward.
    const double fi = -orientamento / 10.0 * 3.14159265358979323846 / 180.0;
    // u runs along the text and v towards its bottom. At 0 they are (1, 0) and (0, -1): a text of
    // 40 by 20 aligned left and top at (100, 100) covers x 100 to 140 and y 80 to 100. At -900 u
    // is (0, 1), and the bottom faces right.
    const double ux = std::cos(fi), uy = std::sin(fi), vx = std::sin(fi), vy = -std::cos(fi);
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    // All four corners are turned and the smallest upright box round them is kept, so a slanted
    // text claims more room than its letters.
    for (const double u : {a0, a0 + w})
        for (const double v : {b0, b1}) {
            const double px = x + u * ux + v * vx, py = y + u * uy + v * vy;
            x0 = std::min(x0, px);
            y0 = std::min(y0, py);
            x1 = std::max(x1, px);
            y1 = std::max(y1, py);
        }
    // Lower sides are rounded down and upper sides up, so the box never becomes smaller than the
    // text. The clamp comes before the cast, which is undefined for values beyond the 64-bit
    // range.
    auto giu = [](double v) { return static_cast<int64_t>(std::floor(std::clamp(v, -4.0e18, 4.0e18))); };
    auto su = [](double v) { return static_cast<int64_t>(std::ceil(std::clamp(v, -4.0e18, 4.0e18))); };
    return {giu(x0), giu(y0), su(x1), su(y1)};
}

namespace {

// The steps of the search of a free spot, nearest first.
const std::vector<std::pair<int, int>>& PassiRicerca() {
    static const std::vector<std::pair<int, int>> passi = [] {
        constexpr int N = 12;
        std::vector<std::pair<int, int>> p;
        // The grid has 25 by 25 = 625 steps, the zero step included. After that one come (0, 1),
        // (-1, 0), (1, 0) and (0, -1); the stable sort keeps left before right, as the pairs were
        // entered that way.
        for (int i = -N; i <= N; ++i)
            for (int j = -N; j <= N; ++j) p.emplace_back(i, j);
        // Nearest first; of two as near, up before down, then left.
        std::stable_sort(p.begin(), p.end(), [](auto a, auto b) {
            const int da = a.first * a.first + a.second * a.second, db = b.first * b.first + b.second * b.second;
            if (da != db) return da < db;
            return a.second > b.second;
        });
        return p;
    }();
    return passi;
}

// At least 1, because the result serves as a step, a cell size and a margin, and a zero would stop
// the searches from advancing.
int64_t LatoMinore(const RiquadroTesto& r) { return std::max<int64_t>(1, std::min(r.Destra - r.Sinistra, r.Alto - r.Basso)); }
// The box with a little room about it, so that two texts never touch.
RiquadroTesto ConMargine(const RiquadroTesto& r) {
    // A tenth of the shorter side, at least 1: a text 20 high gets 2 units all round.
    const int64_t m = std::max<int64_t>(1, LatoMinore(r) / 10);
    return {r.Sinistra - m, r.Basso - m, r.Destra + m, r.Alto + m};
}

uint64_t ChiaveCella(int64_t cx, int64_t cy) {
    // Each cell number is cut to 32 bits, so negative cells have keys as well. Cells 2^32 apart
    // share a key, which costs only a few extra tests, as the entries found are checked against
    // the real box.
    return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}

// Whether an entry of the grid of cells (cells of the side cella, entries
// 0..n-1) found in the cells the box covers, or one cell about it, answers
// true; over a box of very many cells every entry is asked.
template <class Prova>
bool CercaNelleCelle(const std::unordered_map<uint64_t, std::vector<uint32_t>>& celle, int64_t cella,
                     const RiquadroTesto& r, size_t n, Prova prova) {
    // The extra cell on each side is needed. Division here truncates towards zero while Segmento
    // rounds down, so with cells of 10 the coordinate -5 falls in cell 0 or in cell -1; and a line
    // walked in steps may miss a cell it only clips at a corner.
    const int64_t cx0 = r.Sinistra / cella - 1, cx1 = r.Destra / cella + 1;
    const int64_t cy0 = r.Basso / cella - 1, cy1 = r.Alto / cella + 1;
    // Beyond 4096 cells, say 64 by 64, looking up each cell costs more than it saves, and the
    // entries are asked directly. An entry kept in several cells may be asked more than once, so a
    // test that counts has to remove duplicates.
    if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > 4096) {
        for (uint32_t i = 0; i < n; ++i)
            if (prova(i)) return true;
        return false;
    }
    for (int64_t cx = cx0; cx <= cx1; ++cx)
        for (int64_t cy = cy0; cy <= cy1; ++cy) {
            const auto c = celle.find(ChiaveCella(cx, cy));
            if (c == celle.end()) continue;
            for (uint32_t i : c->second)
                if (prova(i)) return true;
        }
    return false;
}

// The offsets that take the box to spots of the whole area, nearest
// first: a grid of a few thousand spots at most, of steps never finer than
// passo. A box wider or taller than the area keeps its left or its top on
// the area's.
std::vector<std::pair<int64_t, int64_t>> SpostamentiNellArea(const RiquadroTesto& area, const RiquadroTesto& r,
                                                             int64_t passo) {
    const double w = static_cast<double>(area.Destra - area.Sinistra), h = static_cast<double>(area.Alto - area.Basso);
    // The step grows with the picture so that about 6000 spots cover it: an area of 3000 by 2000
    // gives the root of 1000, rounded up to 32, unless passo is larger.
    const int64_t p = std::max<int64_t>(passo, static_cast<int64_t>(std::ceil(std::sqrt(w * h / 6000.0))));
    // The maximum keeps the range from being empty when the box is wider than the area: x0 alone
    // is then tried, with the left sides aligned. In height the minimum does the same, with the
    // tops aligned.
    const int64_t x0 = area.Sinistra - r.Sinistra, x1 = std::max(x0, area.Destra - r.Destra);
    const int64_t y1 = area.Alto - r.Alto, y0 = std::min(y1, area.Basso - r.Basso);
    std::vector<std::pair<int64_t, int64_t>> spostamenti;
    for (int64_t x = x0; x <= x1; x += p)
        for (int64_t y = y0; y <= y1; y += p) spostamenti.emplace_back(x, y);
    std::stable_sort(spostamenti.begin(), spostamenti.end(), [](auto a, auto b) {
        // The squares are computed in double, since those of large 64-bit offsets would overflow.
        return static_cast<double>(a.first) * a.first + static_cast<double>(a.second) * a.second <
               static_cast<double>(b.first) * b.first + static_cast<double>(b.second) * b.second;
    });
    return spostamenti;
}

// The area the two boxes share.
double AreaComune(const RiquadroTesto& a, const RiquadroTesto& b) {
    const int64_t w = std::min(a.Destra, b.Destra) - std::max(a.Sinistra, b.Sinistra);
    const int64_t h = std::min(a.Alto, b.Alto) - std::max(a.Basso, b.Basso);
    // Boxes that merely touch, or are apart, have a width or height of zero or less and share
    // nothing.
    return w > 0 && h > 0 ? static_cast<double>(w) * static_cast<double>(h) : 0.0;
}

}  // namespace

bool TrattoNelRiquadro(double x1, double y1, double x2, double y2, double sinistra, double basso, double destra,
                       double alto, bool bordi, double& t0, double& t1) {
    // The segment is a function of t from 0 to 1, and each side of the box cuts away part of that
    // range. From (0, 0) to (10, 0) through a box with x from 2 to 6 and y from -1 to 1, t0 ends
    // at 0.2 and t1 at 0.6. On false the two values may be only partly narrowed and must not be
    // used.
    t0 = 0.0;
    t1 = 1.0;
    const double dx = x2 - x1, dy = y2 - y1;
    auto taglia = [&](double p, double q) {
        // p is zero when the segment runs parallel to that side, so dividing is impossible: it
        // lies wholly on one side, and bordi decides whether lying on the edge counts.
        if (p == 0.0) return bordi ? q >= 0.0 : q > 0.0;
        const double t = q / p;
        // A negative p means the segment enters across this side and raises t0; a positive one
        // means it leaves and lowers t1. Once the limits have crossed, no part can be inside.
        if (p < 0.0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    return taglia(-dx, x1 - sinistra) && taglia(dx, destra - x1) && taglia(-dy, y1 - basso) && taglia(dy, alto - y1) &&
           (bordi ? t0 <= t1 : t0 < t1);
}

bool SegmentoNelRiquadro(double x1, double y1, double x2, double y2, double sinistra, double basso, double destra,
                         double alto, bool bordi) {
    double t0, t1;
    return TrattoNelRiquadro(x1, y1, x2, y2, sinistra, basso, destra, alto, bordi, t0, t1);
}

RegistroTesti::RegistroTesti(const RiquadroTesto& area) : area_(area) {}

void RegistroTesti::Riserva(const RiquadroTesto& zona) {
    if (!zona.Vuoto()) zone_.push_back(zona);
}

bool RegistroTesti::Dentro(const RiquadroTesto& r) const {
    // Without an area every box counts as inside, so the register also works where no picture
    // limits were given.
    return area_.Vuoto() || (r.Sinistra >= area_.Sinistra && r.Destra <= area_.Destra && r.Basso >= area_.Basso &&
                             r.Alto <= area_.Alto);
}

bool RegistroTesti::Sovrappone(const RiquadroTesto& r) const {
    // The large boxes are asked one by one because Occupa never enters them in the cells; a search
    // of the cells alone would miss them.
    for (uint32_t i : grandi_)
        if (posti_[i].Interseca(r)) return true;
    if (cella_ <= 0) return false;
    return CercaNelleCelle(celle_, cella_, r, posti_.size(), [&](uint32_t i) { return posti_[i].Interseca(r); });
}

bool RegistroTesti::TagliaLinee(const RiquadroTesto& r) const {
    if (tratti_.empty() || cellaTratti_ <= 0) return false;
    return CercaNelleCelle(celleTratti_, cellaTratti_, r, tratti_.size(), [&](uint32_t i) {
        const Tratto& t = tratti_[i];
        return SegmentoNelRiquadro(t.x1, t.y1, t.x2, t.y2, static_cast<double>(r.Sinistra), static_cast<double>(r.Basso),
                                   static_cast<double>(r.Destra), static_cast<double>(r.Alto));
    });
}

bool RegistroTesti::Libero(const RiquadroTesto& r, bool zone, bool linee) const {
    // All tests use the box with its margin, so a free spot keeps a little room from texts, zones
    // and lines. The flags leave out the zones or the lines for texts that may stand there.
    const RiquadroTesto g = ConMargine(r);
    if (Sovrappone(g)) return false;
    if (zone)
        for (const RiquadroTesto& z : zone_)
            if (z.Interseca(g)) return false;
    return !linee || !TagliaLinee(g);
}

bool RegistroTesti::Trova(const RiquadroTesto& r, int64_t passo, int64_t& dx, int64_t& dy, bool ovunque) const {
    return TrovaCon(r, passo, dx, dy, ovunque, Ammesso);
}

bool RegistroTesti::TrovaFuoriDaiNomi(const RiquadroTesto& r, int64_t passo, int64_t& dx, int64_t& dy) const {
    // The spots the names held ask, with the room kept about a text.
    std::vector<RiquadroTesto> nomi;
    for (const Voce& v : voci_)
        if (v.nome)
            for (const Pezzo& p : v.pezzi)
                if (!p.Testo.empty()) nomi.push_back(p.Riquadro);
    auto regola = [&](const RiquadroTesto& c) {
        const RiquadroTesto g = ConMargine(c);
        for (const RiquadroTesto& n : nomi)
            if (n.Interseca(g)) return false;
        return !Ammesso || Ammesso(c);
    };
    // The last argument makes the rule hold for the spot asked as well; without it a block already
    // standing on a held name's spot would be accepted as it is.
    return TrovaCon(r, passo, dx, dy, true, regola, true);
}

bool RegistroTesti::TrovaCon(const RiquadroTesto& r, int64_t passo, int64_t& dx, int64_t& dy, bool ovunque,
                             const std::function<bool(const RiquadroTesto&)>& regola, bool sulPosto) const {
    dx = dy = 0;
    // The spot asked is taken first, even if it reaches over the edge of the picture; only spots
    // reached by moving must lie fully inside. The rule is applied to it only with sulPosto.
    if (Libero(r, true) && (!sulPosto || !regola || regola(r))) return true;
    // A text asked off the picture goes with what it names there.
    const int64_t cx = r.Sinistra / 2 + r.Destra / 2, cy = r.Basso / 2 + r.Alto / 2;
    if (!area_.Vuoto() && (cx < area_.Sinistra || cx > area_.Destra || cy < area_.Basso || cy > area_.Alto))
        return false;
    passo = std::max<int64_t>(1, passo);
    // The offsets are written only for a spot that passes, so they are still zero when the search
    // fails. The cheaper tests come before the rule, which may be costly.
    auto provato = [&](int64_t i, int64_t j) {
        const RiquadroTesto c = r.Spostato(i, j);
        if (!Dentro(c) || !Libero(c, true) || (regola && !regola(c))) return false;
        dx = i;
        dy = j;
        return true;
    };
    // The search reaches twelve steps each way: a text 20 high, searched with a step of half its
    // height, moves up to 120 units horizontally or vertically. The zero step is skipped, as it
    // was tried above.
    for (const auto& [i, j] : PassiRicerca())
        if ((i != 0 || j != 0) && provato(i * passo, j * passo)) return true;
    // A text bound to a region (a stratum's label) may stand anywhere on
    // it, and so may a block asked anywhere: the spots of the whole picture,
    // nearest first, a few thousand at most.
    if ((!regola && !ovunque) || area_.Vuoto()) return false;
    for (const auto& [i, j] : SpostamentiNellArea(area_, r, passo))
        if (provato(i, j)) return true;
    return false;
}

RegistroTesti::Copertura RegistroTesti::Coperto(const RiquadroTesto& r) const {
    Copertura c;
    // Each placed text and each line once, though kept in many cells.
    auto indici = [&r](const std::unordered_map<uint64_t, std::vector<uint32_t>>& celle, int64_t cella, size_t n,
                       std::vector<uint32_t> v) {
        if (cella > 0)
            CercaNelleCelle(celle, cella, r, n, [&v](uint32_t i) {
                v.push_back(i);
                // Answering false keeps the search going until all candidates have been gathered;
                // the sort and unique below then drop those found in more than one cell.
                return false;
            });
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
        return v;
    };
    // The large boxes are passed in as the first indices, since the cells do not hold them. Texts
    // and zones are weighed by the area shared, lines by their number.
    for (uint32_t i : indici(celle_, cella_, posti_.size(), grandi_)) c.Testi += AreaComune(posti_[i], r);
    for (uint32_t i : indici(celleTratti_, cellaTratti_, tratti_.size(), {})) {
        const Tratto& t = tratti_[i];
        c.Linee += SegmentoNelRiquadro(t.x1, t.y1, t.x2, t.y2, static_cast<double>(r.Sinistra),
                                       static_cast<double>(r.Basso), static_cast<double>(r.Destra),
                                       static_cast<double>(r.Alto), false);
    }
    for (const RiquadroTesto& z : zone_) c.Zone += AreaComune(z, r);
    return c;
}

void RegistroTesti::MenoCoperto(const RiquadroTesto& r, int64_t passo, int64_t& dx, int64_t& dy) const {
    // The spots of the whole picture (without one, those about the spot
    // asked), nearest first: the first that covers the least of the texts,
    // then crosses the fewest lines, then takes the least of the reserved
    // zones.
    std::vector<std::pair<int64_t, int64_t>> spostamenti;
    passo = std::max<int64_t>(1, passo);
    if (area_.Vuoto()) {
        for (const auto& [i, j] : PassiRicerca()) spostamenti.emplace_back(i * passo, j * passo);
    } else {
        spostamenti = SpostamentiNellArea(area_, r, passo);
    }
    dx = dy = 0;
    Copertura meno;
    bool primo = true;
    for (const auto& [i, j] : spostamenti) {
        const Copertura c = Coperto(r.Spostato(i, j));
        // The three measures are compared in order, so a smaller cover of text wins over any
        // number of lines. Being strict, the comparison keeps the earlier and therefore nearer
        // spot when two are equal; the first spot is taken unconditionally, as there is nothing
        // yet to compare.
        if (primo || std::tie(c.Testi, c.Linee, c.Zone) < std::tie(meno.Testi, meno.Linee, meno.Zone)) {
            meno = c;
            dx = i;
            dy = j;
            primo = false;
        }
        // Nothing can beat a spot that covers nothing, and the later ones are farther away.
        if (meno.Testi == 0.0 && meno.Linee == 0 && meno.Zone == 0.0) break;
    }
}

RiquadroTesto RegistroTesti::Ingombro() const {
    // Starts from what has been drawn and adds the pieces still held, at the spots they were asked
    // for.
    RiquadroTesto r = ingombro_;
    for (const Voce& v : voci_)
        for (const Pezzo& p : v.pezzi) {
            if (!p.Testo.empty()) {
                r.Unisci(p.Riquadro);
                continue;
            }
            // One unit is added on the upper sides so that a horizontal or vertical line has a box
            // with some height or width, which Unisci does not pass over as empty.
            r.Unisci({std::min(p.X, p.X2), std::min(p.Y, p.Y2), static_cast<int64_t>(std::max(p.X, p.X2)) + 1,
                      static_cast<int64_t>(std::max(p.Y, p.Y2)) + 1});
        }
    return r;
}

void RegistroTesti::Occupa(const RiquadroTesto& r) {
    if (r.Vuoto()) return;
    ingombro_.Unisci(r);
    const uint32_t i = static_cast<uint32_t>(posti_.size());
    posti_.push_back(r);
    // The first box placed fixes the cell size for good, at four times its shorter side: a text 20
    // high gives cells of 80. It cannot change later, because the keys already stored depend on
    // it.
    if (cella_ <= 0) cella_ = std::max<int64_t>(1, 4 * LatoMinore(r));
    const int64_t cx0 = r.Sinistra / cella_, cx1 = r.Destra / cella_;
    const int64_t cy0 = r.Basso / cella_, cy1 = r.Alto / cella_;
    // A box over more than 64 cells is kept in a separate list that each search goes through,
    // instead of being copied into all those cells.
    if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > 64) {
        grandi_.push_back(i);
        return;
    }
    for (int64_t cx = cx0; cx <= cx1; ++cx)
        for (int64_t cy = cy0; cy <= cy1; ++cy) celle_[ChiaveCella(cx, cy)].push_back(i);
}

void RegistroTesti::Segmento(int x1, int y1, int x2, int y2) {
    // Cells of about a hundredth of the picture (of 100 units without one);
    // the line is entered in the cells it passes, walked at a third of a
    // cell.
    if (cellaTratti_ <= 0)
        cellaTratti_ = area_.Vuoto() ? 100 : std::max<int64_t>(1, (area_.Destra - area_.Sinistra) / 100);
    const uint32_t indice = static_cast<uint32_t>(tratti_.size());
    // The line is stored before the test against the picture, so its index exists even if no cell
    // receives it.
    tratti_.push_back({static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2), static_cast<double>(y2)});
    const double c = static_cast<double>(cellaTratti_);
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    // Only the stretch over the picture (and a cell about it) can cross a
    // text: a line reaching far beyond it is walked there alone.
    double t0 = 0.0, t1 = 1.0;
    if (!area_.Vuoto() &&
        !TrattoNelRiquadro(x1, y1, x2, y2, static_cast<double>(area_.Sinistra) - c, static_cast<double>(area_.Basso) - c,
                           static_cast<double>(area_.Destra) + c, static_cast<double>(area_.Alto) + c, true, t0, t1))
        return;
    {
        // Only the stretch kept above widens the extent of the drawing; a line running far off the
        // picture does not.
        const double ax = x1 + dx * t0, ay = y1 + dy * t0, bx = x1 + dx * t1, by = y1 + dy * t1;
        auto giu = [](double v) { return static_cast<int64_t>(std::floor(std::clamp(v, -4.0e18, 4.0e18))); };
        ingombro_.Unisci({giu(std::min(ax, bx)), giu(std::min(ay, by)), giu(std::max(ax, bx)) + 1,
                          giu(std::max(ay, by)) + 1});
    }
    const double lunghezza = std::hypot(dx, dy) * (t1 - t0);
    // Three steps per cell, from 1 to 100000: a stretch of 1000 over cells of 100 takes 30 steps.
    // The upper limit bounds the time spent on enormous lines.
    const int passi = static_cast<int>(std::clamp(std::ceil(3.0 * lunghezza / c), 1.0, 100000.0));
    uint64_t ultima = ~uint64_t{0};
    for (int i = 0; i <= passi; ++i) {
        const double t = t0 + (t1 - t0) * static_cast<double>(i) / passi;
        const int64_t cx = static_cast<int64_t>(std::floor((x1 + dx * t) / c));
        const int64_t cy = static_cast<int64_t>(std::floor((y1 + dy * t) / c));
        const uint64_t k = ChiaveCella(cx, cy);
        if (k == ultima) continue;
        ultima = k;
        std::vector<uint32_t>& v = celleTratti_[k];
        // The newest line has the highest index and is always entered last, so looking at the last
        // item is enough to avoid entering it twice in a cell.
        if (v.empty() || v.back() != indice) v.push_back(indice);
    }
}

bool RegistroTesti::Posto(const RiquadroTesto& r, Modo modo, int64_t& dx, int64_t& dy) const {
    dx = dy = 0;
    // Bound texts are accepted where they stand, whatever lies there, and so is a block without
    // any text; both keep a zero shift.
    if (r.Vuoto() || modo == VINCOLATO) return true;
    // A fixed text may stand against a line (the tick its value ends at),
    // never across one; a thinned one keeps on the picture and out of the
    // reserved zones too.
    if (modo == FISSO || modo == DIRADATO)
        return (modo == FISSO || Dentro(r)) && Libero(r, modo == DIRADATO, false) &&
               !TagliaLinee({r.Sinistra + 1, r.Basso + 1, r.Destra - 1, r.Alto - 1});
    // Only a movable text gets this far. It is searched with a step of half its shorter side.
    return Trova(r, LatoMinore(r) / 2, dx, dy);
}

RegistroTesti::Pezzo RegistroTesti::Stato(const Ze_Dxf& dispositivo) const {
    Pezzo p;
    p.Dispositivo = dispositivo;
    // The copy must not point back to the register: when the piece is drawn, it would be held or
    // placed all over again.
    p.Dispositivo.Testi = nullptr;
    if (const TCanvas* c = dispositivo.Canvas) {
        // Font, pen and brush are copied by value, because the program goes on changing the
        // canvas's own before the piece is drawn.
        p.Font = *c->Font;
        p.Allineamento = c->GetTextAlign();
        p.Sfondo = c->GetBkMode();
        p.Penna = *c->Pen;
        p.Pennello = *c->Brush;
    }
    p.Layer = LayerCorrenteDxf;
    return p;
}

bool RegistroTesti::Tratta(std::vector<Pezzo> pezzi, const RiquadroTesto& r) {
    if (pezzi.empty()) return true;
    // The rule and mode in force now are stored with the block, since they may differ by the time
    // Concludi places it. Only a movable block asked while Nomi is set counts as a name.
    Voce v{std::move(pezzi), ModoTesti, Ammesso, Nomi && ModoTesti == MOBILE};
    if (Differito) {
        voci_.push_back(std::move(v));
        // True here means held and not yet written; whether it finds room is known only in
        // Concludi.
        return true;
    }
    if (!v.nome) {
        int64_t dx = 0, dy = 0;
        if (!Posto(r, ModoTesti, dx, dy)) {
            ++omessi_;
            return false;
        }
        Scrivi(v.pezzi, dx, dy);
        return true;
    }
    return Piazza(v);
}

namespace {

RiquadroTesto RiquadroPezzi(const std::vector<RegistroTesti::Pezzo>& pezzi) {
    RiquadroTesto r;
    for (const RegistroTesti::Pezzo& p : pezzi)
        if (!p.Testo.empty()) r.Unisci(p.Riquadro);
    return r;
}

// The point of the box nearest to p.
PuntoR PuntoVicino(const RiquadroTesto& r, PuntoR p) {
    // A point inside the box is its own nearest point, at distance zero; richiamo then gives no
    // leader.
    return PuntoR(std::clamp(p.x, static_cast<double>(r.Sinistra), static_cast<double>(r.Destra)),
                  std::clamp(p.y, static_cast<double>(r.Basso), static_cast<double>(r.Alto)));
}

}  // namespace

bool RegistroTesti::TagliaTesti(double x1, double y1, double x2, double y2) const {
    auto taglia = [&](const RiquadroTesto& b) {
        return SegmentoNelRiquadro(x1, y1, x2, y2, static_cast<double>(b.Sinistra), static_cast<double>(b.Basso),
                                   static_cast<double>(b.Destra), static_cast<double>(b.Alto), false);
    };
    for (uint32_t i : grandi_)
        if (taglia(posti_[i])) return true;
    if (cella_ <= 0) return false;
    auto giu = [](double v) { return static_cast<int64_t>(std::floor(std::clamp(v, -4.0e18, 4.0e18))); };
    // The search box gets one more unit on the upper sides, so that an upright or level leader
    // does not have an empty one. The precise test leaves out the borders: a leader touching the
    // edge of a text does not cut it.
    const RiquadroTesto r{giu(std::min(x1, x2)), giu(std::min(y1, y2)), giu(std::max(x1, x2)) + 1,
                          giu(std::max(y1, y2)) + 1};
    return CercaNelleCelle(celle_, cella_, r, posti_.size(), [&](uint32_t i) { return taglia(posti_[i]); });
}

bool RegistroTesti::PostoConRichiamo(const std::vector<Pezzo>& pezzi, const RiquadroTesto& r,
                                     const std::function<bool(const RiquadroTesto&)>& ammesso, int64_t& dx,
                                     int64_t& dy, PuntoR& da, PuntoR& a) const {
    // The points the leader may end at: the start of a line held before the
    // name (what it names), else points of the box asked that no text
    // covers (nor comes near) and its rule admits; where texts cover the
    // whole box, the nearest such points about it (a leader ending on a
    // text would cross it).
    std::vector<PuntoR> punti;
    if (!pezzi.empty() && pezzi.front().Testo.empty()) {
        // The start of the first held line is then the only target, and the points of the box are
        // not looked at.
        punti.emplace_back(pezzi.front().X, pezzi.front().Y);
    } else {
        const double w = static_cast<double>(r.Destra - r.Sinistra), h = static_cast<double>(r.Alto - r.Basso);
        // A target needs a clearance of a fifth of the text's shorter side from every placed text,
        // 4 units for a height of 20.
        const int64_t m = std::max<int64_t>(1, LatoMinore(r) / 5);
        auto prendi = [&](const PuntoR& p) {
            const int64_t x = static_cast<int64_t>(p.x), y = static_cast<int64_t>(p.y);
            const RiquadroTesto q{x, y, x + 1, y + 1};
            if (Dentro(q) && !Sovrappone({x - m, y - m, x + 1 + m, y + 1 + m}) && (!ammesso || ammesso(q)))
                punti.push_back(p);
        };
        for (const auto& [u, v] : {std::pair{0.5, 0.5}, {0.25, 0.5}, {0.75, 0.5}, {0.5, 0.25}, {0.5, 0.75},
                                   {0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}})
            prendi(PuntoR(static_cast<double>(r.Sinistra) + u * w, static_cast<double>(r.Basso) + v * h));
        const PuntoR centro(static_cast<double>(r.Sinistra) + w / 2.0, static_cast<double>(r.Basso) + h / 2.0);
        const double passo = static_cast<double>(LatoMinore(r)) / 2.0;
        for (const auto& [i, j] : PassiRicerca()) {
            // Points found inside the box count towards the four, so the wider search runs only
            // when the box gave fewer.
            if (punti.size() >= 4) break;
            if (i != 0 || j != 0) prendi(PuntoR(centro.x + i * passo, centro.y + j * passo));
        }
        // There must be at least one target, since the code below reads the first without asking.
        if (punti.empty()) punti.push_back(centro);
    }
    // The leader starts a little off its box, so that it never touches it.
    auto richiamo = [&](const RiquadroTesto& c, PuntoR p, PuntoR& inizio) {
        const PuntoR v = PuntoVicino(c, p);
        const double m = static_cast<double>(LatoMinore(c)) / 5.0, l = std::hypot(p.x - v.x, p.y - v.y);
        // No leader when the point is inside the box or nearer than the gap. With a shorter side
        // of 20 the gap is 4: a point 10 away gets a leader of 6 starting 4 off the box.
        if (!(l > m)) return false;
        inizio = PuntoR(v.x + (p.x - v.x) * m / l, v.y + (p.y - v.y) * m / l);
        return true;
    };
    // Asked off the picture, a name goes with what it names: left out when
    // that is off it too, else sought from the nearest spot on it.
    RiquadroTesto q = r;
    int64_t sx = 0, sy = 0;
    if (!area_.Vuoto()) {
        const int64_t cx = r.Sinistra / 2 + r.Destra / 2, cy = r.Basso / 2 + r.Alto / 2;
        if (cx < area_.Sinistra || cx > area_.Destra || cy < area_.Basso || cy > area_.Alto) {
            auto sulQuadro = [&](const PuntoR& p) {
                return p.x >= static_cast<double>(area_.Sinistra) && p.x <= static_cast<double>(area_.Destra) &&
                       p.y >= static_cast<double>(area_.Basso) && p.y <= static_cast<double>(area_.Alto);
            };
            if (std::none_of(punti.begin(), punti.end(), sulQuadro)) return false;
            // Brings the box just inside the side it passed. On a picture from 0 to 1000, a box
            // from 1050 to 1100 is moved by -100 to 950 to 1000. A box wider than the picture
            // keeps its left side on the picture's, and one taller keeps its top.
            sx = r.Sinistra < area_.Sinistra ? area_.Sinistra - r.Sinistra
                 : r.Destra > area_.Destra   ? std::max(area_.Destra - r.Destra, area_.Sinistra - r.Sinistra)
                                             : 0;
            sy = r.Alto > area_.Alto    ? area_.Alto - r.Alto
                 : r.Basso < area_.Basso ? std::min(area_.Basso - r.Basso, area_.Alto - r.Alto)
                                         : 0;
            q = r.Spostato(sx, sy);
        }
    }
    // The nearest free spot from which a leader reaches one of the points
    // through no text, within what the picture holds so far (a name moved
    // never widens the drawing), else anywhere; after a few thousand spots
    // tried, the nearest free one. Where the picture has no free spot at
    // all, the one that covers the least: a name is never left out for
    // room.
    int tentativi = 0;
    const RiquadroTesto disegno = Ingombro();
    bool dentro = !disegno.Vuoto();
    auto regola = [&](const RiquadroTesto& c) {
        // The limit to the present drawing applies only to the first search; the flag is captured
        // by reference and cleared before the second.
        if (dentro && (c.Sinistra < disegno.Sinistra || c.Destra > disegno.Destra || c.Basso < disegno.Basso ||
                       c.Alto > disegno.Alto))
            return false;
        // Testing leaders against all texts is costly, so after 3000 candidates the rule gives way
        // and the next free spot is accepted.
        if (++tentativi > 3000) return true;
        for (const PuntoR& p : punti) {
            PuntoR inizio;
            if (richiamo(c, p, inizio) && !TagliaTesti(inizio.x, inizio.y, p.x, p.y)) return true;
        }
        return false;
    };
    // Three attempts, each less strict: a free spot within the drawing, a free spot anywhere on
    // the picture, then the spot that covers the least. The counter is reset between the first
    // two, or the second would accept at once.
    if (!TrovaCon(q, LatoMinore(q) / 2, dx, dy, true, regola)) {
        dentro = false;
        tentativi = 0;
        if (!TrovaCon(q, LatoMinore(q) / 2, dx, dy, true, regola)) MenoCoperto(q, LatoMinore(q) / 2, dx, dy);
    }
    // The search started from the box already brought onto the picture, so that first shift is
    // added to make the result relative to the box asked.
    dx += sx;
    dy += sy;
    const RiquadroTesto c = r.Spostato(dx, dy);
    // No leader where the point is at the box.
    a = da = punti.front();
    richiamo(c, a, da);
    for (const PuntoR& p : punti) {
        PuntoR inizio;
        if (richiamo(c, p, inizio) && !TagliaTesti(inizio.x, inizio.y, p.x, p.y)) {
            a = p;
            da = inizio;
            break;
        }
    }
    return true;
}

// Tries in turn the whole block, the name alone, and the name moved away with a leader. Blocks
// that are not names stop after the first try and are counted as left out.
bool RegistroTesti::Piazza(const Voce& v) {
    const RiquadroTesto r = RiquadroPezzi(v.pezzi);
    int64_t dx = 0, dy = 0;
    if (Posto(r, v.modo, dx, dy)) {
        Scrivi(v.pezzi, dx, dy);
        return true;
    }
    if (!v.nome) {
        ++omessi_;
        return false;
    }
    // The name alone: the block's first text and the lines before it.
    std::vector<Pezzo> nome;
    // The copy ends with the first text, so the later pieces of the block are given up when only
    // the name fits; the last element of the copy is therefore always that text.
    for (const Pezzo& p : v.pezzi) {
        nome.push_back(p);
        if (!p.Testo.empty()) break;
    }
    const RiquadroTesto rn = RiquadroPezzi(nome);
    // When the block was the name alone, the same search has just failed and is not repeated.
    if (nome.size() < v.pezzi.size() && Posto(rn, MOBILE, dx, dy)) {
        Scrivi(nome, dx, dy);
        return true;
    }
    PuntoR da, a;
    const auto ammesso = Ammesso;
    Ammesso = nullptr;
    // The block's own rule is passed on to limit where the leader may end, not where the name may
    // stand: a label pushed out of its region still points into it.
    const bool spostato = PostoConRichiamo(nome, rn, v.ammesso, dx, dy, da, a);
    Ammesso = ammesso;
    if (!spostato) {
        // Asked off the picture with what it names.
        ++omessi_;
        return false;
    }
    Scrivi(nome, dx, dy);
    if (da.x == a.x && da.y == a.y) return true;
    // The leader in the colour of the name.
    const Pezzo& testo = nome.back();
    Ze_Dxf d = testo.Dispositivo;
    const int layer = LayerCorrenteDxf;
    LayerCorrenteDxf = testo.Layer;
    d.PreparaLayer();
    TPen penna;
    if (d.Canvas) {
        // The pen is saved before it is changed and put back after the line, as the copied device
        // still draws on the shared canvas.
        penna = *d.Canvas->Pen;
        d.Canvas->Pen->Assign(testo.Penna);
        d.Canvas->Pen->Style = psSolid;
        d.Canvas->Pen->Color = testo.Font.Color;
    }
    // The clamp keeps the rounded value within int; the ends of a leader may come from very
    // distant coordinates.
    auto intero = [](double x) { return static_cast<int>(std::lround(std::clamp(x, -2.0e9, 2.0e9))); };
    d.Linea(intero(da.x), intero(da.y), intero(a.x), intero(a.y));
    // Taken whether or not the lines are: the texts placed afterwards keep
    // off it.
    Segmento(intero(da.x), intero(da.y), intero(a.x), intero(a.y));
    if (d.Canvas) *d.Canvas->Pen = penna;
    LayerCorrenteDxf = layer;
    return true;
}

bool RegistroTesti::Colloca(Ze_Dxf& dispositivo, int x, int y, const std::string& testo, int cornice, int64_t& dx,
                            int64_t& dy) {
    // Answers true only when the caller has to draw the text itself, at the shift returned; this
    // is the direct way, where the spot is also marked as taken here. Held texts and names are
    // marked by Scrivi instead.
    dx = dy = 0;
    TCanvas& c = *dispositivo.Canvas;
    RiquadroTesto r = RiquadroDiTesto(c, x, y, testo);
    if (cornice == 1) {
        const TSize e = c.TextExtent(testo);
        // The frame that TestoLibero will draw is wider than the text, so it is added to the room
        // asked for.
        r.Unisci({static_cast<int64_t>(x) - e.cx, y, static_cast<int64_t>(x) + e.cx, static_cast<int64_t>(y) + e.cy});
    }
    // Held for its group or the end; a name is written here, with its
    // leader where it moves far.
    if (gruppo_ || Differito || (Nomi && ModoTesti == MOBILE)) {
        Pezzo p = Stato(dispositivo);
        p.X = x;
        p.Y = y;
        p.Testo = testo;
        p.Cornice = cornice;
        p.Riquadro = r;
        // An open group comes before everything else: its pieces must stay together, and
        // ChiudiGruppo decides for all of them at once.
        if (gruppo_)
            pezzi_.push_back(std::move(p));
        else
            Tratta({std::move(p)}, r);
        return false;
    }
    if (!Posto(r, ModoTesti, dx, dy)) {
        ++omessi_;
        return false;
    }
    Occupa(r.Spostato(dx, dy));
    return true;
}

void RegistroTesti::Trattieni(Ze_Dxf& dispositivo, int x1, int y1, int x2, int y2) {
    // The text of the piece stays empty, and that is how the other methods tell a line from a
    // text.
    Pezzo p = Stato(dispositivo);
    p.X = x1;
    p.Y = y1;
    p.X2 = x2;
    p.Y2 = y2;
    pezzi_.push_back(std::move(p));
}

void RegistroTesti::ApriGruppo() {
    gruppo_ = true;
    // Pieces of a group that was opened and never closed are dropped, so they cannot slip into the
    // next label.
    pezzi_.clear();
}

RiquadroTesto RegistroTesti::RiquadroGruppo() const {
    RiquadroTesto r;
    for (const Pezzo& p : pezzi_)
        if (!p.Testo.empty()) r.Unisci(p.Riquadro);
    return r;
}

std::vector<RegistroTesti::Pezzo> RegistroTesti::PrendiGruppo() {
    gruppo_ = false;
    std::vector<Pezzo> p;
    // The swap leaves the register's list empty and ready for another group, while the caller owns
    // the pieces.
    p.swap(pezzi_);
    return p;
}

bool RegistroTesti::ChiudiGruppo() {
    // The box has to be computed before PrendiGruppo empties the list it is made from.
    const RiquadroTesto r = RiquadroGruppo();
    return Tratta(PrendiGruppo(), r);
}

// Draws held pieces with the tools each had when it was asked, shifted together, then gives the
// canvas back as it was. The state saved is that of the first piece's canvas, so the pieces of a
// block are expected to share one.
void RegistroTesti::Scrivi(const std::vector<Pezzo>& pezzi, int64_t dx, int64_t dy) {
    if (pezzi.empty()) return;
    TCanvas* c = pezzi.front().Dispositivo.Canvas;
    const TFont font = c ? *c->Font : TFont();
    const TPen penna = c ? *c->Pen : TPen();
    const TBrush pennello = c ? *c->Brush : TBrush();
    const int allineamento = c ? c->GetTextAlign() : 0, sfondo = c ? c->GetBkMode() : 0;
    const int layer = LayerCorrenteDxf;
    auto intero = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    RiquadroTesto r;
    for (const Pezzo& p : pezzi) {
        Ze_Dxf d = p.Dispositivo;
        if (d.Canvas) {
            *d.Canvas->Font = p.Font;
            *d.Canvas->Pen = p.Penna;
            *d.Canvas->Brush = p.Pennello;
            d.Canvas->SetTextAlign(p.Allineamento);
            d.Canvas->SetBkMode(p.Sfondo);
        }
        LayerCorrenteDxf = p.Layer;
        // The copied device carries the prefix of its own time, so it is prepared again once the
        // piece's layer is current.
        d.PreparaLayer();
        if (p.Testo.empty()) {
            d.Linea(intero(p.X + dx), intero(p.Y + dy), intero(p.X2 + dx), intero(p.Y2 + dy));
            // The copy has no register and Linea records nothing, so the line is entered here, at
            // its shifted place, if lines are being recorded.
            if (Linee) Segmento(intero(p.X + dx), intero(p.Y + dy), intero(p.X2 + dx), intero(p.Y2 + dy));
            continue;
        }
        d.TestoLibero(intero(p.X + dx), intero(p.Y + dy), p.Testo, p.Cornice);
        r.Unisci(p.Riquadro.Spostato(dx, dy));
    }
    LayerCorrenteDxf = layer;
    if (c) {
        *c->Font = font;
        *c->Pen = penna;
        *c->Brush = pennello;
        c->SetTextAlign(allineamento);
        c->SetBkMode(sfondo);
    }
    // The texts of the block are entered as one box, so nothing is placed between them. A block of
    // lines only gives an empty box, which Occupa ignores.
    Occupa(r);
}

void RegistroTesti::Concludi() {
    std::vector<Voce> voci;
    // The list is taken over before anything is placed, so the register holds no pending blocks
    // meanwhile, and with Differito off texts are settled at once. Both the flag and the rule are
    // restored at the end.
    voci.swap(voci_);
    const bool differito = Differito;
    Differito = false;
    const auto ammesso = Ammesso;
    // What stands where it is asked first, then the names, the thinned
    // values and what else may move.
    for (int passo = 0; passo < 5; ++passo)
        for (const Voce& v : voci) {
            static constexpr Modo ordine[5] = {VINCOLATO, FISSO, MOBILE, DIRADATO, MOBILE};
            // MOBILE appears twice in the order: in pass 2 only names are taken, in pass 4 only
            // the rest. Within a pass the blocks keep the order in which they were asked, and each
            // finds the earlier ones already in place.
            if (v.modo != ordine[passo] || (v.modo == MOBILE && v.nome != (passo == 2))) continue;
            Ammesso = v.ammesso;
            Piazza(v);
        }
    Ammesso = ammesso;
    Differito = differito;
}

// ---------------------------------------------------------------------------
// DXF file.

int ApriDxf(Ze_Dxf& dxf, const std::string& nomeFile) {
    std::error_code ec;
    std::FILE* f = nomeFile.empty() ? nullptr : ApriFileDaScrivere(nomeFile, ec);
    // Set even on failure, so a device whose file could not be created holds null and writes
    // nothing.
    dxf.FileDxf = f;
    if (!f) {
        ShowMessage(std::string(Testo("Impossibile creare il file DXF ", "Cannot create the DXF file ")) + nomeFile);
        return 0;
    }
    std::string s = Apertura1;
    s += "  9\n$LIMMIN\n";
    Gruppo(s, " 10", LimitiDxf.xmin);
    Gruppo(s, " 20", LimitiDxf.ymin);
    s += "  9\n$LIMMAX\n";
    Gruppo(s, " 10", LimitiDxf.xmax);
    Gruppo(s, " 20", LimitiDxf.ymax);
    s += Apertura2;
    // The smallest of the three counts is used, so neither list is read past its end if they
    // differ. The number written must equal the entries that follow.
    int numero = std::min(LayerDxf.Numero, std::min(static_cast<int>(LayerDxf.Nomi.size()), LayerDxf.Colori.count));
    if (numero < 0) numero = 0;
    AggiungiIntero(s, numero);
    s += '\n';
    for (int i = 0; i < numero; ++i) {
        s += "  0\nLAYER\n  2\n";
        s += NomeLayerScritto(i);
        s += "\n 70\n 64\n  62\n  ";
        AggiungiIntero(s, *LayerDxf.Colori.Elemento(i));
        s += "\n 6\nCONTINUOUS\n";
    }
    s += Apertura3;
    std::fputs(s.c_str(), f);
    return 1;
}

int ChiudiDxf(Ze_Dxf& dxf) {
    // Without an open file there is nothing to close, which counts as success; a second call is
    // therefore harmless.
    if (!dxf.FileDxf) return 1;
    std::FILE* f = dxf.FileDxf;
    dxf.FileDxf = nullptr;
    if (ModoDisegno == MODO_DXF) std::fputs(Chiusura, f);
    // Writes are buffered, so a full disk may show only when the file is closed: the stream's
    // error flag and the result of fclose are both needed. The file is closed even after an
    // earlier error.
    bool ok = std::ferror(f) == 0;
    if (std::fclose(f) != 0) ok = false;
    if (!ok) {
        ShowMessage(Testo("Errore di scrittura del file DXF", "Error writing the DXF file"));
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Help.

void ImpostaFileHelp(const std::string& nome) { FileHelp = nome; }

namespace {

// A file URL of an absolute path: bytes other than unreserved ones and '/'
// are percent-encoded.
std::string UrlFile(const std::string& percorso) {
    static const char esadecimali[] = "0123456789ABCDEF";
    std::string u = "file://";
    // Read as unsigned, so that bytes above 127 give table indices from 0 to 15 after the shift. A
    // space, 0x20, becomes %20; a letter in UTF-8 is encoded byte by byte.
    for (unsigned char c : percorso) {
        bool libero = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.' || c == '~' || c == '/';
        if (libero) {
            u += static_cast<char>(c);
        } else {
            u += '%';
            u += esadecimali[c >> 4];
            u += esadecimali[c & 15];
        }
    }
    return u;
}

}  // namespace

std::string DocumentoProgramma(const std::string& nome) {
    namespace fs = std::filesystem;
    if (nome.empty()) return {};
    fs::path percorso(nome);
    // A relative name is looked for in the program's folder, not in the current directory, which
    // may change while the program runs.
    if (!percorso.is_absolute()) {
        const std::string cartella = CartellaProgramma();
        if (cartella.empty()) return {};
        percorso = fs::path(cartella) / percorso;
    }
    std::error_code ec;
    // The overloads with an error code do not throw for a missing or unreadable path; an empty
    // string stands for every failure, and the callers test only for that.
    if (!fs::is_regular_file(percorso, ec)) return {};
    const fs::path assoluto = fs::absolute(percorso, ec);
    return ec ? std::string() : assoluto.lexically_normal().string();
}

std::string TestoAiutoNonTrovato(const std::string& nome) {
    return Testo("File di aiuto non trovato: ", "Help file not found: ") + nome;
}

bool ApriFileConAvviso(const std::string& percorso) {
    // When nothing can open the document the message gives its full path, so the user can still
    // find it.
    if (ApriDocumentoPiattaforma(percorso)) return true;
    ShowMessage(Testo("Non è stato trovato un programma per aprire il file.\nIl file si trova in:\n",
                      "No program was found to open the file.\nThe file is in:\n") +
                percorso);
    return false;
}

bool ApriDocumentoProgramma(const std::string& nome, const std::string& mancante) {
    const std::string percorso = DocumentoProgramma(nome);
    if (percorso.empty()) {
        // The caller supplies this message because only it knows what the document is; a file that
        // exists but cannot be opened gets the other message, from ApriFileConAvviso.
        ShowMessage(mancante);
        return false;
    }
    return ApriFileConAvviso(percorso);
}

std::string IndirizzoHelp(const std::string& fileHelp, int contesto) {
    if (fileHelp.empty()) return {};
    // Only the extension is replaced, so guida.hlp leads to guida.html beside it. With context 12
    // the address ends in guida.html#ctx12.
    const std::string manuale =
        DocumentoProgramma(std::filesystem::path(fileHelp).replace_extension(".html").string());
    if (manuale.empty()) return {};
    std::string u = UrlFile(manuale);
    u += "#ctx";
    AggiungiIntero(u, contesto);
    return u;
}

void MostraHelp(int contesto) {
    std::string indirizzo = IndirizzoHelp(FileHelp, contesto);
    // An empty address covers both a help name that was never set and a manual that is not there;
    // the same message serves for the two.
    if (indirizzo.empty()) {
        ShowMessage(TestoAiutoNonTrovato(FileHelp));
        return;
    }
    ApriDocumentoPiattaforma(indirizzo);
}
