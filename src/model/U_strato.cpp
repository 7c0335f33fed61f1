/*
 * Keeps one soil region of the slope section as a list of indices into the global point list, and
 * derives the polygon and label position from it. Editing or reading the indices ends in
 * AggiornaPoligono, which looks the points up in Pendio.Punti and recentres the label, so the
 * global points must be in place first. The bounding box is not part of that chain: it changes
 * through AggiornaEstremi, Svuota, copying or reading. Recentring collapses the label rectangle to
 * a point; DisegnaEtichetta gives it a size again, which EtichettaContiene and AggiornaRichiamo
 * then rely on.
 */
#include "U_strato.h"

#include <functional>
#include <utility>
#include <vector>

#include "U_esporta.h"
#include "U_listaindici.h"
#include "U_pendio.h"
#include "Ze_help.h"
#include "Ze_stream.h"
#include "Ze_utility.h"
#include "Ze_utility2.h"

namespace {

// The empty box is inverted, minimum above maximum, so widening it by a first ordinary point
// yields exactly that point.
constexpr PuntoR MINIMO_VUOTO{1e10, 1e10};
constexpr PuntoR MASSIMO_VUOTO{-1e10, -1e10};

// The fields of a stratum other than its polygon and its indices.
void CopiaCampiStrato(cStrato& d, const cStrato& o) {
    // The soil record is shared, not owned: only the pointer is copied, and Svuota does not free
    // it.
    d.Terreno = o.Terreno;
    d.IndiceTerreno = o.IndiceTerreno;
    d.PosizioneFalda = o.PosizioneFalda;
    d.Caratteristiche = o.Caratteristiche;
    d.EstremoMinimo = o.EstremoMinimo;
    d.EstremoMassimo = o.EstremoMassimo;
    d.Etichetta = o.Etichetta;
}

// The fields a stored stratum holds before its indices.
struct TestaStrato {
    int terreno = 0;
    int falda = 0;
    int caratteristiche = 0;
    PuntoR minimo, massimo;
};

// Puts what a reader read into the emptied stratum, the n indices (an array
// it takes over) included, then rebuilds the polygon.
void ImpostaLetto(cStrato& s, const TestaStrato& t, int* indici, int n) {
    s.IndiceTerreno = t.terreno;
    s.PosizioneFalda = t.falda;
    s.Caratteristiche = t.caratteristiche;
    s.EstremoMinimo = t.minimo;
    s.EstremoMassimo = t.massimo;
    // The old pointer is overwritten without being freed, so the stratum must have been through
    // Svuota. The new array has to come from new[], because Svuota releases it with delete[].
    s.Indici = indici;
    s.NumeroPunti = n;
    s.AggiornaPoligono();
}

}  // namespace

// The member initialisers run before this body, so the assignment starts from a null list and a
// zero count, not from garbage.
cStrato::cStrato(const cStrato& o) { *this = o; }

cStrato::cStrato(cStrato&& o) noexcept { *this = std::move(o); }

cStrato& cStrato::operator=(const cStrato& o) {
    if (&o == this) return *this;
    CopiaCampiStrato(*this, o);
    Poligono = o.Poligono;
    AssegnaIndici(Indici, NumeroPunti, o.Indici, o.NumeroPunti);
    return *this;
}

cStrato& cStrato::operator=(cStrato&& o) noexcept {
    if (&o == this) return *this;
    CopiaCampiStrato(*this, o);
    Poligono = std::move(o.Poligono);
    SpostaIndici(Indici, NumeroPunti, o.Indici, o.NumeroPunti);
    return *this;
}

cStrato::~cStrato() { Svuota(); }

void cStrato::Svuota() {
    Poligono.Svuota();
    delete[] Indici;
    Indici = nullptr;
    // Pointer and count are reset together, so emptying twice, or destroying an emptied stratum,
    // frees nothing a second time.
    NumeroPunti = 0;
    EstremoMinimo = MINIMO_VUOTO;
    EstremoMassimo = MASSIMO_VUOTO;
}

// ---------------------------------------------------------------------------
// Index list

int cStrato::InserisciDopo(int k, int i) {
    InserisciIndiceDopo(Indici, NumeroPunti, k, i);
    AggiornaPoligono();
    return NumeroPunti;
}

int cStrato::IndicePunto(int k) const { return PosizioneIndice(Indici, NumeroPunti, k); }

int cStrato::EliminaIndice(int k) {
    const int pos = IndicePunto(k);
    if (pos < 0) return 0;
    EliminaPosizioneIndice(Indici, NumeroPunti, pos);
    AggiornaPoligono();
    return 1;
}

int cStrato::DecrementaIndici(int k) {
    // With k = 4 the indices 2, 4, 7 become 2, 3, 6. This matches a global list that has lost
    // point 4: the same points are still addressed, so the polygon needs no rebuild.
    DecrementaIndiciDa(Indici, NumeroPunti, k);
    return NumeroPunti;
}

void cStrato::RicostruisciIndici(const LPointR& punti) {
    // The reverse of AggiornaPoligono: here the polygon is the source and the indices are the
    // result.
    IndiciDeiVertici(Indici, NumeroPunti, punti, Poligono.Vertici(), Poligono.NumeroVertici());
}

void cStrato::AggiornaPoligono() {
    // The polygon is replaced as a whole below, so its highlight flag is carried across by hand.
    const short evidenziato = Poligono.evidenziato;
    std::vector<PuntoR> punti(static_cast<size_t>(NumeroPunti));
    for (int i = 0; i < NumeroPunti; ++i) {
        const int k = Indici[i];
        // An index outside the list (a damaged record) gives (0, 0) rather
        // than a read outside the array.
        punti[static_cast<size_t>(i)] = (k >= 0 && k < Pendio.Punti.count) ? *Pendio.Punti.Punto(k) : PuntoR();
    }
    // The polygon may turn its points round while Indici keeps its own order, so vertex i need not
    // be the point of Indici[i].
    Poligono = NumeroPunti > 0 ? cPoligono(punti.data(), NumeroPunti) : cPoligono();
    Poligono.evidenziato = evidenziato;
    CentraEtichetta();
}

// ---------------------------------------------------------------------------
// Geometry and soil

void cStrato::AggiornaEstremi() {
    if (Poligono.Vuoto()) {
        EstremoMinimo = MINIMO_VUOTO;
        EstremoMassimo = MASSIMO_VUOTO;
        return;
    }
    EstremoMinimo = Poligono.PuntoMinimo();
    EstremoMassimo = Poligono.PuntoMassimo();
}

PuntoR cStrato::Baricentro() const {
    PuntoR c;
    Poligono.Area(&c);
    return c;
}

int cStrato::PuntoInterno(PuntoR p) const {
    if (Poligono.NumeroVertici() < 3) return 0;
    return Poligono.PuntoInterno(p, 1) ? 1 : 0;
}

void cStrato::AssegnaTerreno(RecordTerreno* terreno, int indice) {
    // The two must name the same record: drawing uses the pointer, while the stored forms keep
    // only the index.
    Terreno = terreno;
    IndiceTerreno = indice;
}

// ---------------------------------------------------------------------------
// Label

void cStrato::CentraEtichetta() {
    const PuntoR c = Baricentro();
    RettangoloR& r = Etichetta.Riquadro;
    r.Left = c.x;
    r.Top = c.y;
    r.TopLeft = c;
    r.BottomRight = c;
    Etichetta.Riferimento = c;
}

void cStrato::AggiornaRichiamo() {
    const RettangoloR& r = Etichetta.Riquadro;
    const PuntoR angoli[4] = {r.AltoSinistra(), r.BassoSinistra(), r.AltoDestra(), r.BassoDestra()};
    // With the reference at (0, 0) and corners (2, 3), (2, 1), (6, 3), (6, 1), the distances are
    // about 3.6, 2.2, 6.7 and 6.1, so (2, 1) is chosen.
    PuntoR scelto = angoli[0];
    double migliore = angoli[0].Distanza(Etichetta.Riferimento);
    for (int i = 1; i < 4; ++i) {
        const double d = angoli[i].Distanza(Etichetta.Riferimento);
        if (d < migliore) {
            migliore = d;
            scelto = angoli[i];
        }
    }
    Etichetta.Richiamo = scelto;
    Etichetta.Spostata = 1;
}

int cStrato::EtichettaContiene(PuntoR p) const {
    if (!Etichetta.Riquadro.PuntoInterno(p)) return -1;
    // Only a stratum of the global model's array has a place in it.
    const std::less<const cStrato*> prima;
    // std::less orders even pointers to unrelated objects, which a plain < does not guarantee. The
    // subtraction below is defined only inside the array, so a copy held elsewhere answers -1.
    if (Pendio.Strati == nullptr || prima(this, Pendio.Strati) || !prima(this, Pendio.Strati + Pendio.NumeroStrati))
        return -1;
    return static_cast<int>(this - Pendio.Strati);
}

// ---------------------------------------------------------------------------
// Drawing

void cStrato::Disegna(Ze_Dxf dxf, double k, TPen* penna, TBrush* pennello, double h) const {
    Poligono.DisegnaVertici(dxf, k, penna, pennello, h);
}

void cStrato::DisegnaCampitura(Ze_Dxf dxf, double k, int riempi) const {
    if (Poligono.Vuoto()) return;
    const TColor attuale = dxf.Brush ? dxf.Brush->Color : dxf.ColorePennello;
    // A stratum without a soil has no colour to show: it is drawn hollow.
    if (riempi && Terreno)
        ScegliPennello(&dxf, Terreno->Colore, bsSolid, 0);
    else
        ScegliPennello(&dxf, attuale, bsClear, 0);
    Poligono.Disegna(dxf, k, PuntoR(0, 0));
}

void cStrato::DisegnaCroce(Ze_Dxf dxf, double k) const {
    TPen salvata;
    // The pen is reached through a pointer, so its contents are saved by value and written back
    // after the cross is drawn.
    if (dxf.Pen) salvata = *dxf.Pen;
    const TColor coloreSalvato = dxf.ColorePenna;
    const double spessoreSalvato = dxf.SpessorePenna;
    ScegliPenna(&dxf, clBlue, psSolid, 1, 0);
    const PuntoR c = Baricentro();
    dxf.LineaR(c - PuntoR(0.5, 0.0), c + PuntoR(0.5, 0.0), k);
    dxf.LineaR(c - PuntoR(0.0, 0.5), c + PuntoR(0.0, 0.5), k);
    if (dxf.Pen) *dxf.Pen = salvata;
    dxf.ColorePenna = coloreSalvato;
    dxf.SpessorePenna = spessoreSalvato;
}

void cStrato::DisegnaRichiamo(Ze_Dxf dxf, double k, int mostra) const {
    if (!mostra || Etichetta.Spostata != 1) return;
    dxf.LineaR(Etichetta.Riferimento, Etichetta.Richiamo, k);
}

// ---------------------------------------------------------------------------
// Stored forms

int cStrato::Scrivi(BinWriter& w) const {
    w.I32(NumeroPunti);
    // An empty stratum is its count alone. Otherwise five indices, for example, take 4 + 12 + 32 +
    // 20 = 68 bytes, in the order Leggi expects.
    if (NumeroPunti == 0) return 1;
    w.I32(IndiceTerreno);
    w.I32(PosizioneFalda);
    w.I32(Caratteristiche);
    w.F64(EstremoMinimo.x);
    w.F64(EstremoMinimo.y);
    w.F64(EstremoMassimo.x);
    w.F64(EstremoMassimo.y);
    for (int i = 0; i < NumeroPunti; ++i) w.I32(Indici[i]);
    return 1;
}

int cStrato::Leggi(BinReader& r) {
    Svuota();
    int32_t n = 0;
    if (!r.I32(n)) return 0;
    if (n == 0) return 1;
    if (n < 0) {
        // A negative count is read without error, so the reader itself has to be marked as failed.
        r.Fallisci();
        return 0;
    }
    TestaStrato t;
    // The fields go into a local header first, so a stream that ends here leaves the stratum
    // empty, not half filled.
    if (!r.I32(t.terreno) || !r.I32(t.falda) || !r.I32(t.caratteristiche) || !r.F64(t.minimo.x) ||
        !r.F64(t.minimo.y) || !r.F64(t.massimo.x) || !r.F64(t.massimo.y))
        return 0;
    int* indici = nullptr;
    if (!LeggiIndici(r, n, indici)) return 0;
    ImpostaLetto(*this, t, indici, n);
    return 1;
}

int cStrato::LeggiTesto(std::FILE* f) {
    Svuota();
    int n = 0;
    if (std::fscanf(f, "%d\n", &n) != 1 || n < 0) return 0;
    if (n == 0) return 1;
    TestaStrato t;
    if (std::fscanf(f, "%d %d %d\n", &t.terreno, &t.falda, &t.caratteristiche) != 3) return 0;
    if (std::fscanf(f, "%lf %lf\n", &t.minimo.x, &t.minimo.y) != 2) return 0;
    if (std::fscanf(f, "%lf %lf\n", &t.massimo.x, &t.massimo.y) != 2) return 0;
    // The indices are collected as they are read: nothing is allocated from
    // the stored count before the data is there.
    std::vector<int> indici;
    if (!LeggiIndiciTesto(f, n, indici)) return 0;
    // The vector frees its own storage on return, so the stratum is given a separate array to own.
    ImpostaLetto(*this, t, CopiaIndici(indici.data(), n), n);
    return 1;
}

void cStrato::DisegnaEtichetta(Ze_Dxf dxf, const TFont* font, double k) {
    // Written as !(k > 0) so that a NaN scale is refused along with zero and negatives; k divides
    // the end point below.
    if (!Terreno || !(k > 0)) return;
    if (dxf.Canvas) {
        ImpostaFontCanvas(dxf.Canvas, 0, font);
        dxf.Canvas->SetTextAlign(TA_LEFT | TA_TOP);
        dxf.Canvas->SetBkMode(TRANSPARENT);
    }
    if (ModoDisegno == MODO_DXF) LayerCorrenteDxf = 2;
    const PuntoR alto = Etichetta.Riquadro.AltoSinistra();
    TPoint fine = DisegnaEtichettaTerreno(dxf, font ? font->Name : std::string(), *Terreno, alto.ConvertiTPoint(k));
    // The text's end comes back in device units and is divided by the scale: (300, 100) at k = 20
    // gives (15, 5).
    Etichetta.Riquadro.Imposta(alto, PuntoR(fine.x, fine.y) / k);
}
