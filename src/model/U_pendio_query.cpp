// The slope model asked where things are (nearest and containing objects,
// ordinates, crossings, summaries) and painted through the drawing device.
#include <cmath>
#include <string>

#include "Dati.h"
#include "U_intervento.h"
#include "U_pendio.h"
#include "Ze_help.h"
#include "Ze_utility.h"
#include "Ze_utility2.h"

namespace {

// Turns a coordinate into an integer so that QuotaSuperficie can compare abscissas with == and <
// without floating-point noise splitting vertices that stand on the same vertical.
int Millimetri(double x) { return ArrotondaInt(x, 1000.0); }

// The pen and brush of a device, kept to be given back.
struct StrumentiSalvati {
    TPen penna;
    TBrush pennello;
    TColor colorePenna;
    TColor colorePennello;
    double spessore;

    // Copies the pen and brush themselves, not their pointers, so later changes to the device's
    // tools do not reach the saved ones. The font is not kept here; a method that recolours it
    // must save that colour itself.
    explicit StrumentiSalvati(const Ze_Dxf& d)
        : colorePenna(d.ColorePenna), colorePennello(d.ColorePennello), spessore(d.SpessorePenna) {
        if (d.Pen) penna = *d.Pen;
        if (d.Brush) pennello = *d.Brush;
    }
    // Nothing calls this on destruction, so every path out of a method that saved the tools has to
    // call it. The null tests mirror the constructor's: a pen that was never copied is not written
    // back.
    void Ripristina(Ze_Dxf& d) const {
        if (d.Pen) *d.Pen = penna;
        if (d.Brush) *d.Brush = pennello;
        d.ColorePenna = colorePenna;
        d.ColorePennello = colorePennello;
        d.SpessorePenna = spessore;
    }
};

// Changes the colour only: the current style and width are read from the device and passed back
// in. A device without a pen falls back to a solid line of SpessorePenna.
void ColoriStrumenti(Ze_Dxf& d, TColor colore) {
    ScegliPenna(&d, colore, d.Pen ? d.Pen->Style : psSolid, d.Pen ? d.Pen->Width : d.SpessorePenna, 0);
    ScegliPennello(&d, colore, d.Brush ? d.Brush->Style : bsSolid, 0);
}

}  // namespace

// ---------------------------------------------------------------------------
// Nearest and containing

int cPendio::PuntoVicino(PuntoR p) const { return Punti.PuntoPiuVicino(p); }

PuntoR cPendio::PuntoProfilo(int i) const {
    if (NumeroSuperfici < 1 || !Superfici) return PuntoR();
    const cPolilinea& profilo = Superfici[0].Polilinea;
    if (i < 0 || i >= profilo.NumeroVertici()) return PuntoR();
    return profilo.Vertice(i);
}

// Where strata overlap, the one with the lowest index wins. Returns -1 when no stratum contains
// the point.
int cPendio::TrovaStrato(PuntoR p) const {
    for (int i = 0; Strati && i < NumeroStrati; ++i)
        if (Strati[i].PuntoInterno(p)) return i;
    return -1;
}

// A null result has two meanings: the point lies in no stratum, or its stratum has no soil
// assigned.
RecordTerreno* cPendio::TerrenoInPunto(PuntoR p) const {
    const int i = TrovaStrato(p);
    return i < 0 ? nullptr : Strati[i].Terreno;
}

int cPendio::LatoVicino(PuntoR p, int k, double* distanza) const {
    // Written before the index is checked, so a refused surface still reports a huge distance and
    // cannot pass for a near one.
    if (distanza) *distanza = 1e20;
    if (k < 0 || k >= NumeroSuperfici || !Superfici) return -1;
    return Superfici[k].Polilinea.TrovaLatoPiuVicino(p, distanza);
}

int cPendio::SuperficieVicina(PuntoR p, int* lato, double* distanza) const {
    // LatoVicino measures each surface, and the starting limit of 1e20 equals the distance it
    // reports for a surface it refuses.
    return CandidatoPiuVicino(NumeroSuperfici, 1e20, [&](int k, double* d) { return LatoVicino(p, k, d); }, lato,
                              distanza);
}

// The list is optional and is emptied first, so old contents never mix in. A point used by
// surfaces 0 and 2 returns 2 and fills the list with 0, 2.
int cPendio::SuperficiConPunto(int i, Lista<int>* superfici) const {
    if (superfici) superfici->Svuota();
    int n = 0;
    for (int k = 0; Superfici && k < NumeroSuperfici; ++k) {
        if (Superfici[k].IndicePunto(i) < 0) continue;
        ++n;
        if (superfici) superfici->Aggiungi(k);
    }
    return n;
}

int cPendio::TrovaEtichettaStrato(PuntoR p) const {
    for (int i = 0; Strati && i < NumeroStrati; ++i)
        if (Strati[i].Etichetta.Riquadro.PuntoInterno(p)) return i;
    return -1;
}

// ---------------------------------------------------------------------------
// Ordinates and crossings

double cPendio::QuotaSuperficie(int k, double x, int* lato) const {
    // A side of -1 marks an invalid surface index, which the returned 0.0 alone could not tell
    // from a real ordinate.
    if (lato) *lato = -1;
    if (k < 0 || k >= NumeroSuperfici || !Superfici) return 0.0;
    const cSuperficie& s = Superfici[k];
    const cPolilinea& l = s.Polilinea;
    const int n = l.NumeroVertici();
    const int mx = Millimetri(x);
    int i = 0;
    while (i < n && Millimetri(l.Vertice(i).x) < mx) ++i;
    // Looks for further vertices on the same vertical as vertex i; the last one gives the
    // ordinate. With vertices (0,0), (5,0), (5,3), (10,3) and x = 5, i stops at 1, d becomes 2 and
    // the result is 3. A single vertex at x leaves d at -1. The scan relies on vertices running in
    // increasing x.
    int d = -1;
    for (int j = i + 1; j < n && Millimetri(l.Vertice(j).x) == mx; ++j) d = j;
    if (d >= 0) {
        if (lato) *lato = d - 1;
        return l.Vertice(d).y;
    }
    // At or before the first vertex i is 0, and side 1 is reported, the same as for an x between
    // the first two vertices.
    if (lato) *lato = i == 0 ? 1 : i;
    return s.Quota(x);
}

LPointR cPendio::IntersezioniVerticale(double x) const {
    LPointR punti;
    for (int i = 0; Strati && i < NumeroStrati; ++i) {
        int conta = 0;
        // The vertical is probed only between y = -100 and y = 100, so strata beyond those
        // ordinates give no crossings.
        SegmentoR* tratti = Strati[i].Poligono.TrattiInterni(PuntoR(x, -100.0), PuntoR(x, 100.0), &conta, 1);
        for (int j = 0; j < conta; ++j) {
            // Touching strata share a crossing, so each end is looked up before it is inserted.
            // Strata spanning 0 to 4 and 4 to 9 yield three points, not four.
            for (PuntoR p : {tratti[j].Inizio, tratti[j].Fine})
                if (punti.Trova(p, 0, 0) < 0) punti.InserisciOrdinato(p, 1);
        }
        // The array of segments belongs to this method and must be released on each turn, once its
        // points are copied.
        LiberaPuntatore(tratti);
    }
    punti.Inverti();
    return punti;
}

// ---------------------------------------------------------------------------
// Summaries

int cPendio::NumeroStratiRigidi() const {
    int n = 0;
    for (int i = 0; Strati && i < NumeroStrati; ++i)
        if (Strati[i].Caratteristiche & STRATO_RIGIDO) ++n;
    return n;
}

namespace {
// A stratum without a soil counts as not rock, which makes StratiRoccia(1) return 0 and adds to
// the other materials in StratiMisti.
bool StratoInRoccia(const cStrato& s) { return s.Terreno && s.Terreno->TipoMateriale == MATERIALE_ROCCIA; }
}  // namespace

// Mode 0 asks whether at least one stratum is rock, mode 1 whether all are. With no strata, mode 0
// gives 0 and mode 1 gives 1; other modes always give 0.
int cPendio::StratiRoccia(int modo) const {
    for (int i = 0; Strati && i < NumeroStrati; ++i) {
        const bool roccia = StratoInRoccia(Strati[i]);
        if (modo == 0 && roccia) return 1;
        if (modo == 1 && !roccia) return 0;
    }
    return modo == 1 ? 1 : 0;
}

int cPendio::StratiMisti() const {
    int rocce = 0, altri = 0;
    for (int i = 0; Strati && i < NumeroStrati; ++i) {
        if (StratoInRoccia(Strati[i]))
            ++rocce;
        else
            ++altri;
    }
    // The product is nonzero only when both kinds are present: 2 rock and 3 other strata give 6, 4
    // and 0 give 0. Use it as a yes or no, not as a count.
    return rocce * altri;
}

// Level sides do not count: profile heights 5, 3, 3, 1 give 2.
int cPendio::NumeroTrattiDiscendenti() const {
    if (NumeroSuperfici < 1 || !Superfici) return 0;
    const cPolilinea& p = Superfici[0].Polilinea;
    int n = 0;
    for (int i = 0; i + 1 < p.NumeroVertici(); ++i)
        if (p.Vertice(i + 1).y - p.Vertice(i).y < 0) ++n;
    return n;
}

// ---------------------------------------------------------------------------
// Drawing

void cPendio::DisegnaSuperfici(Ze_Dxf dxf, double k, TPen* penna, TBrush* pennello) const {
    for (int i = 0; Superfici && i < NumeroSuperfici; ++i) Superfici[i].Disegna(dxf, k, penna, pennello);
}

void cPendio::DisegnaProfilo(Ze_Dxf dxf, double k, TPen* penna, TBrush* pennello) const {
    if (NumeroSuperfici < 1 || !Superfici) return;
    Superfici[0].Disegna(dxf, k, penna, pennello);
}

void cPendio::DisegnaStrati(Ze_Dxf dxf, double k, int riempi) const {
    for (int i = 0; Strati && i < NumeroStrati; ++i) Strati[i].DisegnaCampitura(dxf, k, riempi);
}

void cPendio::DisegnaPunti(Ze_Dxf dxf, double k, double s, int numeri) const {
    // The first four points are skipped, and labels are one above the index, so the first number
    // drawn is 5. The half-size s is added before scaling by k, so these marks grow with the
    // drawing.
    for (int i = 4; i < Punti.count; ++i) {
        const PuntoR p = *Punti.Punto(i);
        if (numeri)
            dxf.TestoR(p * k, std::to_string(i + 1));
        else
            dxf.EllisseR(PuntoR(p.x + s, p.y - s), PuntoR(p.x - s, p.y + s), k);
    }
}

void cPendio::DisegnaMarcaPunto(int i, Ze_Dxf dxf, double k, double s, TPen* penna, TBrush* pennello) const {
    if (i < 0 || i >= Punti.count) return;
    if (penna && dxf.Pen) dxf.Pen->Assign(*penna);
    if (pennello && dxf.Brush) dxf.Brush->Assign(*pennello);
    // The point is scaled first and s added afterwards, so the mark keeps its size whatever k is,
    // unlike those of DisegnaPunti.
    const TPoint q = Punti.Punto(i)->ConvertiTPoint(k);
    dxf.Ellisse(ArrotondaInt(q.x - s), ArrotondaInt(q.y - s), ArrotondaInt(q.x + s), ArrotondaInt(q.y + s));
}

void cPendio::DisegnaLatiPunto(Ze_Dxf dxf, double k, int i) const {
    for (int j = 0; Superfici && j < NumeroSuperfici; ++j) {
        // DisegnaLatiVertice needs the position within the polyline, not the index in Punti; a
        // negative position means this surface does not use the point.
        const int posizione = Superfici[j].IndicePunto(i);
        if (posizione >= 0) Superfici[j].Polilinea.DisegnaLatiVertice(dxf, posizione, k);
    }
}

void cPendio::DisegnaFalde(Ze_Dxf dxf, double k, double h, TColor colore0, TColor colore1,
                           TColor colore2) const {
    const TColor colori[3] = {colore0, colore1, colore2};
    bool disegnata = false;
    for (int f = 0; f < 3; ++f) {
        if (Falde[f].Vuota()) continue;
        ColoriStrumenti(dxf, colori[f]);
        Falde[f].Disegna(dxf, k);
        Falde[f].DisegnaVertici(dxf, k, h, 1);
        disegnata = true;
    }
    const cPolilinea& freatica = Falde[FALDA_FREATICA];
    if (disegnata && freatica.NumeroVertici() >= 2) {
        // The water-table symbol on the first side: five strokes below the
        // line, the widest nearest to it.
        const PuntoR p0 = freatica.Vertice(0);
        const PuntoR p1 = freatica.Vertice(1);
        const double l = p0.Distanza(p1);
        // The symbol shrinks on short sides. A side of 20 gives m = 1, a = 0.4, t = 0.2; a side of
        // 5 gives m = 0.5, a = 0.2, while t stays at its minimum of 0.2.
        const double m = Minimo(l / 10, 1.0);
        const double a = 0.4 * m;
        const double t = Massimo(m / 5, 0.2);
        for (int j = 0; j <= 4; ++j) {
            // Strokes are centred on the side. For a length of 20 the half-widths run 2.6, 2.2,
            // 1.8, 1.4, 1.0 at offsets 0.2 to 1.0. As m is at most l / 10, the widest stroke
            // covers at most 0.52 of the side.
            const PuntoR inizio = CoordinateGlobali(p0, p1, PuntoR(l / 2 - m - (4 - j) * a, 0.0));
            const PuntoR fine = CoordinateGlobali(p0, p1, PuntoR(l / 2 + m + (4 - j) * a, 0.0));
            PuntoR sa, sb;
            SegmentoParallelo(inizio, fine, -(j + 1) * t, sa, sb);
            dxf.LineaR(sa, sb, k);
        }
    }
    // The tools are left black and white whatever they were before, even when no water surface was
    // drawn.
    ScegliPenna(&dxf, clBlack, psSolid, dxf.Pen ? dxf.Pen->Width : dxf.SpessorePenna, 0);
    ScegliPennello(&dxf, clWhite, dxf.Brush ? dxf.Brush->Style : bsSolid, 0);
}

void cPendio::DisegnaCarichi(Ze_Dxf dxf, int grigio) const {
    if (dxf.Canvas) dxf.Canvas->SetBkMode(TRANSPARENT);
    const StrumentiSalvati salvati(dxf);
    const double sc = OpzioniGriglia.ScalaCarichiConcentrati;
    const double sd = OpzioniGriglia.ScalaCarichiDistribuiti;
    // Grey mode draws every load alike, ignoring the active flags, and passes zeros to leave out
    // dimensions, descriptions and values.
    if (grigio) {
        ColoriStrumenti(dxf, clGray);
        for (int i = 0; Carichi && i < NumeroCarichi; ++i)
            DisegnaCarico(&Carichi[i], dxf, ScalaDisegno, sc, sd, nullptr, nullptr, 0, 0, 0);
        salvati.Ripristina(dxf);
        return;
    }
    ColoriStrumenti(dxf, clBlack);
    const TColor coloreFont = dxf.Font ? dxf.Font->Color : clBlack;
    for (int i = 0; Carichi && i < NumeroCarichi; ++i) {
        const RecordCarico& c = Carichi[i];
        const bool attivi = CaricoConcentrato(&c) ? OpzioniAnalisi.CarichiConcentratiAttivi != 0
                                                  : OpzioniAnalisi.CarichiDistribuitiAttivi != 0;
        const TColor colore = attivi ? clBlack : clSilver;
        ScegliPenna(&dxf, colore, dxf.Pen ? dxf.Pen->Style : psSolid, dxf.Pen ? dxf.Pen->Width : dxf.SpessorePenna, 0);
        // Set on every turn, because an inactive load before this one may have left the font
        // silver.
        if (dxf.Font) dxf.Font->Color = attivi ? coloreFont : clSilver;
        DisegnaCarico(&c, dxf, ScalaDisegno, sc, sd, nullptr, nullptr, OpzioniDisegno.QuoteCarichi,
                      OpzioniDisegno.DescrizioneCarichi, OpzioniDisegno.ValoriCarichi);
    }
    salvati.Ripristina(dxf);
    if (dxf.Font) dxf.Font->Color = coloreFont;
    // Must follow Ripristina: style and width come back from the saved tools, and only then is the
    // colour forced to black.
    ColoriStrumenti(dxf, clBlack);
}

void cPendio::DisegnaInterventi(Ze_Dxf dxf, double k, TColor sfondo) const {
    const cPolilinea* profilo = (NumeroSuperfici > 0 && Superfici) ? &Superfici[0].Polilinea : nullptr;
    // Runs from last to first, so interventions with a lower index are painted over those with a
    // higher one.
    for (int i = NumeroInterventi - 1; Interventi && i >= 0; --i) {
        cIntervento* intervento = Interventi[i];
        if (!intervento) continue;
        const StrumentiSalvati salvati(dxf);
        ColoriStrumenti(dxf, sfondo);
        if (profilo) {
            const cPoligono scavo = PoligonoScavo(intervento, profilo);
            if (!scavo.Vuoto()) {
                // The excavation paints out the soil's fill; its outline is
                // drawn where it does not run along the ground profile.
                scavo.Disegna(dxf, k);
                // Works on a copy because vertices are about to be removed. Going backwards, a
                // removal shifts only positions already tested; the loop ends at 1 since each test
                // needs the vertex before.
                cPolilinea bordo(scavo);
                for (int j = bordo.NumeroVertici() - 1; j >= 1; --j)
                    if (profilo->ContieneSegmento(SegmentoR(bordo.Vertice(j - 1), bordo.Vertice(j))))
                        bordo.EliminaVertice(j);
                ScegliPenna(&dxf, clBlack, dxf.Pen ? dxf.Pen->Style : psSolid,
                            dxf.Pen ? dxf.Pen->Width : dxf.SpessorePenna, 0);
                bordo.Disegna(dxf, k);
            }
        }
        // The tools come back before the intervention draws itself, otherwise it would inherit the
        // background colour used for the excavation.
        salvati.Ripristina(dxf);
        intervento->Disegna(dxf, k, 0);
    }
}

void cPendio::DisegnaNomiInterventi(Ze_Dxf dxf, double k) const {
    const TColor coloreFont = dxf.Font ? dxf.Font->Color : clBlack;
    for (int i = 0; Interventi && i < NumeroInterventi; ++i) {
        if (!Interventi[i]) continue;
        // Inactive interventions are named in silver; active ones get the saved colour again, and
        // the font is given back after the loop.
        if (dxf.Font) dxf.Font->Color = Interventi[i]->Attivo ? coloreFont : clSilver;
        DisegnaNomeIntervento(Interventi[i], dxf, k);
    }
    if (dxf.Font) dxf.Font->Color = coloreFont;
}
