#include "U_strato.h"

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "U_esporta.h"
#include "U_pendio.h"
#include "Ze_help.h"
#include "Ze_stream.h"
#include "Ze_utility.h"
#include "Ze_utility2.h"

namespace {

int* CopiaIndici(const int* indici, int n) {
    if (n <= 0 || indici == nullptr) return nullptr;
    int* copia = new int[static_cast<size_t>(n)];
    std::memcpy(copia, indici, sizeof(int) * static_cast<size_t>(n));
    return copia;
}

constexpr PuntoR MINIMO_VUOTO{1e10, 1e10};
constexpr PuntoR MASSIMO_VUOTO{-1e10, -1e10};

}  // namespace

cStrato::cStrato(const cStrato& o)
    : EstremoMinimo(o.EstremoMinimo),
      EstremoMassimo(o.EstremoMassimo),
      NumeroPunti(o.Indici ? o.NumeroPunti : 0),
      Indici(CopiaIndici(o.Indici, o.NumeroPunti)),
      Caratteristiche(o.Caratteristiche),
      PosizioneFalda(o.PosizioneFalda),
      IndiceTerreno(o.IndiceTerreno),
      Terreno(o.Terreno),
      Poligono(o.Poligono),
      Etichetta(o.Etichetta) {}

cStrato::cStrato(cStrato&& o) noexcept
    : EstremoMinimo(o.EstremoMinimo),
      EstremoMassimo(o.EstremoMassimo),
      NumeroPunti(o.NumeroPunti),
      Indici(o.Indici),
      Caratteristiche(o.Caratteristiche),
      PosizioneFalda(o.PosizioneFalda),
      IndiceTerreno(o.IndiceTerreno),
      Terreno(o.Terreno),
      Poligono(std::move(o.Poligono)),
      Etichetta(o.Etichetta) {
    o.Indici = nullptr;
    o.NumeroPunti = 0;
}

cStrato& cStrato::operator=(const cStrato& o) {
    if (&o == this) return *this;
    Terreno = o.Terreno;
    IndiceTerreno = o.IndiceTerreno;
    PosizioneFalda = o.PosizioneFalda;
    Caratteristiche = o.Caratteristiche;
    EstremoMinimo = o.EstremoMinimo;
    EstremoMassimo = o.EstremoMassimo;
    Poligono = o.Poligono;
    int* copia = CopiaIndici(o.Indici, o.NumeroPunti);
    delete[] Indici;
    Indici = copia;
    NumeroPunti = copia ? o.NumeroPunti : 0;
    Etichetta = o.Etichetta;
    return *this;
}

cStrato& cStrato::operator=(cStrato&& o) noexcept {
    if (&o == this) return *this;
    Terreno = o.Terreno;
    IndiceTerreno = o.IndiceTerreno;
    PosizioneFalda = o.PosizioneFalda;
    Caratteristiche = o.Caratteristiche;
    EstremoMinimo = o.EstremoMinimo;
    EstremoMassimo = o.EstremoMassimo;
    Poligono = std::move(o.Poligono);
    delete[] Indici;
    Indici = o.Indici;
    NumeroPunti = o.NumeroPunti;
    o.Indici = nullptr;
    o.NumeroPunti = 0;
    Etichetta = o.Etichetta;
    return *this;
}

cStrato::~cStrato() { Svuota(); }

void cStrato::Svuota() {
    Poligono.Svuota();
    delete[] Indici;
    Indici = nullptr;
    NumeroPunti = 0;
    EstremoMinimo = MINIMO_VUOTO;
    EstremoMassimo = MASSIMO_VUOTO;
}

// ---------------------------------------------------------------------------
// Index list

int cStrato::InserisciDopo(int k, int i) {
    int pos = i + 1;
    if (pos < 0) pos = 0;
    if (pos > NumeroPunti) pos = NumeroPunti;
    int* nuovi = new int[static_cast<size_t>(NumeroPunti) + 1];
    for (int j = 0; j < pos; ++j) nuovi[j] = Indici[j];
    nuovi[pos] = k;
    for (int j = pos; j < NumeroPunti; ++j) nuovi[j + 1] = Indici[j];
    delete[] Indici;
    Indici = nuovi;
    ++NumeroPunti;
    AggiornaPoligono();
    return NumeroPunti;
}

int cStrato::IndicePunto(int k) const {
    for (int i = 0; i < NumeroPunti; ++i)
        if (Indici[i] == k) return i;
    return -1;
}

int cStrato::EliminaIndice(int k) {
    const int pos = IndicePunto(k);
    if (pos < 0) return 0;
    int* nuovi = nullptr;
    if (NumeroPunti > 1) {
        nuovi = new int[static_cast<size_t>(NumeroPunti) - 1];
        for (int j = 0, t = 0; j < NumeroPunti; ++j)
            if (j != pos) nuovi[t++] = Indici[j];
    }
    delete[] Indici;
    Indici = nuovi;
    --NumeroPunti;
    AggiornaPoligono();
    return 1;
}

int cStrato::DecrementaIndici(int k) {
    for (int i = 0; i < NumeroPunti; ++i)
        if (Indici[i] >= k) --Indici[i];
    return NumeroPunti;
}

void cStrato::RicostruisciIndici(const LPointR& punti) {
    delete[] Indici;
    Indici = nullptr;
    NumeroPunti = 0;
    const int n = Poligono.NumeroVertici();
    if (n == 0) return;
    std::vector<int> trovati;
    trovati.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int k = punti.Trova(*Poligono.Vertice(i), 0, 0);
        if (k >= 0) trovati.push_back(k);
    }
    NumeroPunti = static_cast<int>(trovati.size());
    Indici = CopiaIndici(trovati.data(), NumeroPunti);
}

void cStrato::AggiornaPoligono() {
    const short evidenziato = Poligono.evidenziato;
    std::vector<PuntoR> punti(static_cast<size_t>(NumeroPunti));
    for (int i = 0; i < NumeroPunti; ++i) {
        const int k = Indici[i];
        // An index outside the list (a damaged record) gives (0, 0) rather
        // than a read outside the array.
        punti[static_cast<size_t>(i)] = (k >= 0 && k < Pendio.Punti.count) ? *Pendio.Punti.Punto(k) : PuntoR();
    }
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
        r.Fallisci();
        return 0;
    }
    int32_t terreno = 0, falda = 0, caratteristiche = 0;
    PuntoR minimo, massimo;
    if (!r.I32(terreno) || !r.I32(falda) || !r.I32(caratteristiche) || !r.F64(minimo.x) ||
        !r.F64(minimo.y) || !r.F64(massimo.x) || !r.F64(massimo.y))
        return 0;
    if (!r.Contiene(n, 4)) return 0;
    int* indici = new int[static_cast<size_t>(n)];
    for (int i = 0; i < n; ++i) {
        int32_t k = 0;
        if (!r.I32(k) || k < 0) {
            delete[] indici;
            r.Fallisci();
            return 0;
        }
        indici[i] = k;
    }
    IndiceTerreno = terreno;
    PosizioneFalda = falda;
    Caratteristiche = caratteristiche;
    EstremoMinimo = minimo;
    EstremoMassimo = massimo;
    Indici = indici;
    NumeroPunti = n;
    AggiornaPoligono();
    return 1;
}

int cStrato::LeggiTesto(std::FILE* f) {
    Svuota();
    int n = 0;
    if (std::fscanf(f, "%d\n", &n) != 1 || n < 0) return 0;
    if (n == 0) return 1;
    int terreno = 0, falda = 0, caratteristiche = 0;
    PuntoR minimo, massimo;
    if (std::fscanf(f, "%d %d %d\n", &terreno, &falda, &caratteristiche) != 3) return 0;
    if (std::fscanf(f, "%lf %lf\n", &minimo.x, &minimo.y) != 2) return 0;
    if (std::fscanf(f, "%lf %lf\n", &massimo.x, &massimo.y) != 2) return 0;
    // The indices are collected as they are read: nothing is allocated from
    // the stored count before the data is there.
    std::vector<int> indici;
    for (int i = 0; i < n; ++i) {
        int k = 0;
        if (std::fscanf(f, "%d\n", &k) != 1 || k < 0) return 0;
        indici.push_back(k);
    }
    IndiceTerreno = terreno;
    PosizioneFalda = falda;
    Caratteristiche = caratteristiche;
    EstremoMinimo = minimo;
    EstremoMassimo = massimo;
    NumeroPunti = n;
    Indici = CopiaIndici(indici.data(), n);
    AggiornaPoligono();
    return 1;
}

void cStrato::DisegnaEtichetta(Ze_Dxf dxf, const TFont* font, double k) {
    if (!Terreno || !(k > 0)) return;
    if (dxf.Canvas) {
        ImpostaFontCanvas(dxf.Canvas, 0, font);
        dxf.Canvas->SetTextAlign(TA_LEFT | TA_TOP);
        dxf.Canvas->SetBkMode(TRANSPARENT);
    }
    if (ModoDisegno == MODO_DXF) LayerCorrenteDxf = 2;
    const PuntoR alto = Etichetta.Riquadro.AltoSinistra();
    TPoint fine = DisegnaEtichettaTerreno(dxf, font ? font->Name : std::string(), *Terreno, alto.ConvertiTPoint(k));
    Etichetta.Riquadro.Imposta(alto, PuntoR(fine.x, fine.y) / k);
}
