/*
 * Draws an x-y diagram in two phases: the setters and Aggiungi methods store what to show, then
 * Disegna sends it to the device. World values are multiplied by ScalaX and ScalaY only while
 * drawing, whereas the title and the free texts are already positioned in drawing units. Disegna
 * fixes the painting order, so the white or coloured background goes down first and the curve,
 * texts and marked points land over it. Texts need a canvas for their font and alignment; without
 * one those calls are skipped and the text offsets become 0.
 */
#include "U_diagramma.h"

#include <cmath>
#include <memory>

#include "Ze_help.h"
#include "Ze_region.h"
#include "Ze_utility.h"
#include "Ze_utility2.h"

namespace {

// Cuts a UTF-8 text to at most n bytes without splitting a character.
std::string Taglia(const std::string& s, size_t n) {
    if (s.size() <= n) return s;
    // s[k] is the first byte to be dropped: while it continues a character, the cut moves back to
    // that character's start. With "caffè" (6 bytes, è taking two) and n = 5, s[5] is the second
    // byte of è, so k becomes 4 and "caff" is returned.
    size_t k = n;
    while (k > 0 && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80) --k;
    return s.substr(0, k);
}

// Clamped before the cast, because converting a double outside the int range is undefined
// behaviour; 5e9 becomes 2000000000. The fraction is dropped toward zero.
int Tronca(double v) { return static_cast<int>(std::clamp(v, -2.0e9, 2.0e9)); }

void Allinea(Ze_Dxf* dxf, int flags) {
    if (dxf->Canvas) {
        dxf->Canvas->SetTextAlign(flags);
        dxf->Canvas->SetBkMode(TRANSPARENT);
    }
}

// A null font leaves the canvas with the font selected before. The escapement is in tenths of a
// degree, so -900 writes vertical text.
void Font(Ze_Dxf* dxf, int escapement, const TFont* font) {
    if (dxf->Canvas && font) ImpostaFontCanvas(dxf->Canvas, escapement, font);
}

}  // namespace

// The ranges are taken from the corners here and not refreshed later: code that changes Minimo or
// Massimo must also update RangeX and RangeY, which the grid uses for its steps.
cDiagramma::cDiagramma(PuntoR minimo, PuntoR massimo, double sx, double sy, StileDiagramma stile)
    : ScalaX(sx), ScalaY(sy), RangeX(massimo.x - minimo.x), RangeY(massimo.y - minimo.y), Minimo(minimo),
      Massimo(massimo) {
    ImpostaStile(stile);
    CalcolaDecimali();
}

// Also overwrites the divisions and the fill colour, which the drawing reads from their own fields
// and not from Stile. ImpostaDivisioni and ImpostaColore therefore have to come after this call to
// have effect.
void cDiagramma::ImpostaStile(const StileDiagramma& stile) {
    Stile = stile;
    PuntiX = stile.PuntiX;
    PuntiY = stile.PuntiY;
    ColoreGriglia = stile.Colore;
}

void cDiagramma::ImpostaDivisioni(int nx, int ny) {
    PuntiX = nx;
    PuntiY = ny;
}

void cDiagramma::ImpostaColore(int colore) { ColoreGriglia = colore; }

void cDiagramma::CalcolaDecimali() {
    DecimaliX = DecimaliY = 2;
    if (RangeX < 0.0 || RangeY < 0.0) return;
    // A range of 0.05 has log10 -1.3, truncated to -1, hence 2 decimals; 0.002 gives -2.7, then
    // -2, hence 4; 250 gives 0. A range of practically zero returns before the logarithm and keeps
    // the 2 set above.
    auto decimali = [](double r, int& d) {
        if (std::fabs(r) <= 1e-10) return;
        const int t = static_cast<int>(std::log10(r));  // toward zero
        d = t < 0 ? -2 * t : 0;
    };
    decimali(RangeX, DecimaliX);
    decimali(RangeY, DecimaliY);
}

void cDiagramma::ImpostaDecimali(int dx, int dy) {
    DecimaliX = dx;
    DecimaliY = dy;
}

// Only the pointers are kept, so both fonts must outlive the drawing.
void cDiagramma::ImpostaFont(const TFont* etichette, const TFont* testi) {
    FontEtichette = etichette;
    FontTesti = testi;
}

// The units are replaced even when a title is empty and keeps its old text.
void cDiagramma::ImpostaTitoliAssi(const std::string& x, const std::string& y, int unitaX, int unitaY) {
    if (!x.empty()) TitoloX = Taglia(x, 63);
    if (!y.empty()) TitoloY = Taglia(y, 63);
    UnitaX = unitaX;
    UnitaY = unitaY;
}

void cDiagramma::ImpostaTitolo(PuntoR posizione, const std::string& testo) {
    PosizioneTitolo = posizione;
    Titolo = Taglia(testo, 271);
}

// The points are copied, so the caller's array can go after the call. Marked points of kind 0
// refer to this copy by index.
void cDiagramma::ImpostaCurva(const PuntoR* punti, int n, int tipo) {
    if (n <= 0 || !punti) return;
    TipoCurva = tipo;
    Curva.assign(punti, punti + n);
}

// Marks accumulate from call to call. The index is not checked here but at drawing time, so a mark
// may be added before its curve is set.
void cDiagramma::AggiungiEtichetta(int indice, const std::string& testoX, const std::string& testoY,
                                   const PuntoR* punto) {
    EtichettaDiagramma e;
    e.Tipo = punto ? 1 : 0;
    e.Indice = indice;
    e.TestoX = Taglia(testoX, 15);
    e.TestoY = Taglia(testoY, 15);
    if (punto) e.Punto = *punto;
    Etichette.push_back(std::move(e));
}

void cDiagramma::AggiungiTesto(PuntoR posizione, const std::string& testo, double valore, int unita) {
    TestoDiagramma t;
    t.Testo = Taglia(testo, 255);
    t.Valore = valore;
    t.Unita = unita;
    t.Posizione = posizione;
    Testi.push_back(std::move(t));
}

// Half the height of a capital M, used as the gap between a label and its line. The font stays
// selected on the canvas afterwards, and DisegnaAssi relies on this for its titles.
int cDiagramma::MezzaAltezza(Ze_Dxf* dxf, const TFont* font) const {
    if (!dxf->Canvas) return 0;
    Font(dxf, 0, font);
    return dxf->Canvas->TextExtent("M").cy / 2;
}

void cDiagramma::Disegna(Ze_Dxf* dxf) {
    if (!dxf) return;
    // On a picture that places its texts apart, the titles, the free texts
    // and the values of the marked points stand where they are asked, or
    // are left out where they would cover another; the values along the
    // grid give way to them and to each other.
    RegistroTesti* registro = dxf->Testi;
    // The device's text mode is saved here and put back at the end, since the register belongs to
    // the picture and other drawings may go on using it.
    const RegistroTesti::Modo modo = registro ? registro->ModoTesti : RegistroTesti::MOBILE;
    auto testi = [registro](RegistroTesti::Modo m) {
        if (registro) registro->ModoTesti = m;
    };
    testi(RegistroTesti::DIRADATO);
    DisegnaGriglia(dxf);
    testi(RegistroTesti::FISSO);
    DisegnaAssi(dxf);
    DisegnaTitolo(dxf);
    if (!Curva.empty()) {
        DisegnaCurva(dxf);
        DisegnaTesti(dxf);
        DisegnaEtichette(dxf);
    }
    testi(modo);
}

void cDiagramma::DisegnaGriglia(Ze_Dxf* dxf) {
    if (!Stile.DisegnaGriglia) return;
    const int h = MezzaAltezza(dxf, FontEtichette);
    const double x0 = Minimo.x * ScalaX, y0 = Minimo.y * ScalaY;
    ScegliPennello(dxf, Stile.ColoraGriglia ? static_cast<TColor>(ColoreGriglia) : clWhite, bsSolid, 1);
    ScegliPenna(dxf, clBlack, psSolid, 0, 1);
    dxf->RettangoloR(PuntoR(x0, y0), PuntoR(Massimo.x * ScalaX, Massimo.y * ScalaY), 1.0);
    // With fewer than two grid points on an axis the step is undefined: the
    // frame alone is drawn.
    if (PuntiX >= 2 && PuntiY >= 2) {
        ScegliPenna(dxf, static_cast<TColor>(0x808080), psDash, 0, 0);
        // PuntiX counts both edges, so there is one interval less than points: 11 points over a
        // range of 100 give a step of 10.
        const double dx = RangeX / (PuntiX - 1);
        Font(dxf, -900, FontEtichette);
        Allinea(dxf, TA_RIGHT | TA_BOTTOM);
        for (int i = 0; i < PuntiX; ++i) {
            const double x = x0 + i * dx * ScalaX;
            // The first and last positions lie on the frame already drawn by the rectangle, so
            // they get a label but no dashed line.
            if (i > 0 && i < PuntiX - 1) dxf->LineaR(PuntoR(x, y0), PuntoR(x, y0 + RangeY * ScalaY), 1.0);
            if (Stile.QuotaTuttiPunti)
                dxf->Testo(Tronca(x + h), Tronca(y0 - h),
                           TestoValoreUnita(Minimo.x + i * dx, static_cast<TipoUnita>(UnitaX), DecimaliX));
        }
        const double dy = RangeY / (PuntiY - 1);
        Font(dxf, 0, FontEtichette);
        Allinea(dxf, TA_RIGHT | TA_BOTTOM);
        for (int j = 0; j < PuntiY; ++j) {
            const double y = y0 + j * dy * ScalaY;
            if (j > 0 && j < PuntiY - 1) dxf->LineaR(PuntoR(x0, y), PuntoR(x0 + RangeX * ScalaX, y), 1.0);
            if (Stile.QuotaTuttiPunti)
                dxf->Testo(Tronca(x0 - h), Tronca(y - h),
                           TestoValoreUnita(Minimo.y + j * dy, static_cast<TipoUnita>(UnitaY), DecimaliY));
        }
    }
    RipristinaPennaPennello(dxf, 1, 1);
}

void cDiagramma::DisegnaAssi(Ze_Dxf* dxf) {
    if (!Stile.DisegnaAssi) return;
    ScegliPenna(dxf, static_cast<TColor>(0x000080), psSolid, 0, 1);
    // The axes pass through world zero, not through the box's lower left corner; each spans the
    // box's extent in its own direction.
    dxf->LineaR(PuntoR(0.0, Minimo.y * ScalaY), PuntoR(0.0, Massimo.y * ScalaY), 1.0);
    dxf->LineaR(PuntoR(Minimo.x * ScalaX, 0.0), PuntoR(Massimo.x * ScalaX, 0.0), 1.0);
    const int h2 = MezzaAltezza(dxf, FontEtichette);
    Allinea(dxf, TA_LEFT | TA_TOP);
    if (!TitoloX.empty()) dxf->Testo(Tronca(Massimo.x * ScalaX + h2), 0, TitoloX);
    Allinea(dxf, TA_RIGHT | TA_BOTTOM);
    if (!TitoloY.empty()) dxf->Testo(0, Tronca(Massimo.y * ScalaY + h2), TitoloY);
    RipristinaPennaPennello(dxf, 0, 1);
}

// The position is used as it stands, without the scales, unlike the curve and the grid.
void cDiagramma::DisegnaTitolo(Ze_Dxf* dxf) {
    if (!Stile.ScriviTitolo) return;
    Font(dxf, 0, FontTesti);
    Allinea(dxf, TA_CENTER | TA_BOTTOM);
    ScegliPenna(dxf, static_cast<TColor>(0xFF0000), psSolid, 0, 1);
    if (!Titolo.empty()) dxf->Testo(Tronca(PosizioneTitolo.x), Tronca(PosizioneTitolo.y), Titolo);
    RipristinaPennaPennello(dxf, 0, 1);
}

void cDiagramma::DisegnaCurva(Ze_Dxf* dxf) {
    const int n = static_cast<int>(Curva.size());
    if (n == 0) return;
    ScegliPenna(dxf, clBlack, psSolid, 0, 1);
    ScegliPennello(dxf, clBlack, bsSolid, 1);
    auto scala = [&](int i) { return PuntoR(Curva[i].x * ScalaX, Curva[i].y * ScalaY); };
    PuntoR prec = scala(0);
    // A closed curve takes one more step, and i % n brings it back to the start: with 4 points i
    // runs from 1 to 4, and 4 % 4 = 0 draws the segment from the last point to the first.
    const int m = TipoCurva == 0 ? n + 1 : n;
    for (int i = 1; i < m; ++i) {
        const PuntoR cur = scala(i % n);
        dxf->LineaR(prec, cur, 1.0);
        if (Stile.DisegnaTuttiPunti)
            dxf->Ellisse(ArrotondaInt(cur.x - 1), ArrotondaInt(cur.y + 1), ArrotondaInt(cur.x + 1),
                         ArrotondaInt(cur.y - 1));
        prec = cur;
    }
    RipristinaPennaPennello(dxf, 1, 1);
}

void cDiagramma::DisegnaTesti(Ze_Dxf* dxf) {
    if (Testi.empty()) return;
    Font(dxf, 0, FontTesti);
    Allinea(dxf, TA_LEFT | TA_BOTTOM);
    ScegliPenna(dxf, clBlack, psSolid, 0, 1);
    for (const TestoDiagramma& t : Testi) {
        if (t.Testo.empty()) continue;
        std::string s = t.Testo;
        // The value is appended directly to the text with two decimals, whatever DecimaliX and
        // DecimaliY say; any space between them must be in the text itself.
        if (t.Unita != -1) s += TestoValoreUnita(t.Valore, static_cast<TipoUnita>(t.Unita), 2);
        dxf->Testo(Tronca(t.Posizione.x), Tronca(t.Posizione.y), s);
    }
    RipristinaPennaPennello(dxf, 0, 1);
}

void cDiagramma::DisegnaEtichette(Ze_Dxf* dxf) {
    if (Etichette.empty() || !Stile.QuotaPuntiNotevoli) return;
    const int h = MezzaAltezza(dxf, FontEtichette);
    ScegliPenna(dxf, clRed, psSolid, 0, 1);
    ScegliPennello(dxf, static_cast<TColor>(0x008000), bsSolid, 1);
    // Built from the unscaled curve, because the free points tested against it are in world units
    // too.
    TZeRegionR regione(Curva.data(), static_cast<int>(Curva.size()));
    Allinea(dxf, TA_RIGHT | TA_BOTTOM);
    const int n = static_cast<int>(Curva.size());
    for (const EtichettaDiagramma& e : Etichette) {
        if (e.Tipo == 0) {
            // Marks whose index has no point in the present curve are passed over, as with the
            // default -1 or after a shorter curve has replaced a longer one.
            if (e.Indice < 0 || e.Indice >= n) continue;
            const PuntoR p = Curva[e.Indice];
            Font(dxf, 0, FontEtichette);
            // A horizontal guide crosses the whole box at the point's ordinate, with its label at
            // the left edge; the vertical one below rises from the bottom edge only as far as the
            // point.
            dxf->LineaR(PuntoR(Massimo.x * ScalaX, p.y * ScalaY), PuntoR(Minimo.x * ScalaX, p.y * ScalaY), 1.0);
            if (!e.TestoY.empty()) dxf->Testo(Tronca(Minimo.x * ScalaX - h), Tronca(p.y * ScalaY), e.TestoY);
            Font(dxf, -900, FontEtichette);
            dxf->LineaR(PuntoR(p.x * ScalaX, Minimo.y * ScalaY), PuntoR(p.x * ScalaX, p.y * ScalaY), 1.0);
            if (!e.TestoX.empty()) dxf->Testo(Tronca(p.x * ScalaX + h), Tronca(Minimo.y * ScalaY - h), e.TestoX);
        } else {
            if (!regione.PuntoInterno(e.Punto, 1)) ScegliPennello(dxf, clRed, bsSolid, 0);
            const double x = e.Punto.x * ScalaX, y = e.Punto.y * ScalaY;
            // The scales are applied to the centre alone, so the square stays 4 drawing units wide
            // at every scale.
            dxf->RettangoloR(PuntoR(x - 2, y - 2), PuntoR(x + 2, y + 2), 1.0);
        }
    }
    if (dxf->Pen) dxf->Pen->Style = psSolid;
    RipristinaPennaPennello(dxf, 1, 1);
}
