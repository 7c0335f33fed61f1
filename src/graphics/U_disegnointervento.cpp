/*
 * Builds, scales and draws the resistance diagram beside an intervention, with the texts and point
 * readings that go with it. DiagrammaIntervento fills the points (resistance, ordinate) in a
 * StatoIntervento; EstensioneIntervento calls it, picks the drawing scale and widens the view box
 * to make room. DisegnaIntervento computes neither points nor scale, so EstensioneIntervento must
 * have run on the same state first. It leaves its last polygon in the state, and ValoriDiagramma
 * tests the picked point against that polygon. Lengths are in metres in the data and in hundredths
 * of a metre in the drawing.
 */
#include "U_disegnointervento.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>

#include "Dati.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
#include "U_gradone.h"
#include "U_intervento.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_strisce.h"
#include "U_tirante.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Ze_utility2.h"

namespace {

TColor SfondoDiagramma() { return static_cast<TColor>(OpzioniGriglia.SfondoDiagrammi); }
TColor ColoreDiagramma() { return static_cast<TColor>(OpzioniGriglia.ColoreFillDiagrammi); }
TBrushStyle TratteggioDiagramma() {
    return OpzioniGriglia.FillaturaDiagrammi <= bsDiagCross ? static_cast<TBrushStyle>(OpzioniGriglia.FillaturaDiagrammi)
                                                             : bsSolid;
}

constexpr double PI = 3.14159265358979323846;

// The clamp keeps the rounded value inside int32_t, whose limit is about 2.147e9, so the cast
// cannot overflow.
int32_t Vicino(double v) { return static_cast<int32_t>(std::lround(std::clamp(v, -2.0e9, 2.0e9))); }

bool Attivo(const cIntervento& i) { return i.Attivo != 0; }

// Null without results or when the current index is out of range; callers must test it before use.
const CerchioCritico* Corrente() {
    if (!SuperficiAnalizzate || SuperficieCorrente < 0 || SuperficieCorrente >= IntestazioneRisultati.NumeroSuperfici)
        return nullptr;
    return &SuperficiAnalizzate[SuperficieCorrente];
}

// The search starts from 0, so an empty diagram or one without positive values leaves both fields
// at 0. On equal values the first point wins.
void Massimo(StatoIntervento& s) {
    s.RMax = s.YRMax = 0.0;
    for (const PuntoR& p : s.PuntiDiagramma)
        if (p.x > s.RMax) {
            s.RMax = p.x;
            s.YRMax = p.y;
        }
}

// Two points describe the whole user diagram: the given resistance at the top and, H lower, the
// same value (constant) or 0 (linear). With 100 at ordinate 10 and H = 3, the linear case gives
// (100, 10) and (0, 7). Points are appended, so the caller clears them first.
void Utente(const cIntervento& i, StatoIntervento& s, double H) {
    s.RMax = i.ResistenzaUtente;
    s.YRMax = i.Posizione.y;
    s.PuntiDiagramma.push_back(PuntoR(s.RMax, i.Posizione.y));
    s.PuntiDiagramma.push_back(PuntoR(i.ModoResistenza == RES_COSTANTE ? s.RMax : 0.0, i.Posizione.y - H));
}

// The resistance sampled along the height against the current surface's bases.
void Campiona(const cIntervento& i, StatoIntervento& s, double fondo) {
    cPolilinea linea;
    if (const CerchioCritico* c = Corrente()) linea = PolilineaBasiStrisce(*c, 0);
    cIntervento& m = const_cast<cIntervento&>(i);
    // Twenty steps give 21 samples, both ends included. The ordinate is held at fondo once it gets
    // there: from 10 with a height of 4 and fondo at 7 the step is 0.2, and the last samples all
    // repeat ordinate 7.
    const double passo = m.Altezza() / 20.0;
    double y = i.Posizione.y;
    for (int k = 0; k < 21; ++k) {
        // Without a current surface the polyline has no vertices and a null pointer is passed in
        // its place.
        s.PuntiDiagramma.push_back(PuntoR(m.Resistenza(y, linea.NumeroVertici() ? &linea : nullptr, 0), y));
        y = std::max(y - passo, fondo);
    }
    Massimo(s);
}

// Returns the maximum and puts the minimum in minimo. When all values are equal minimo becomes 0,
// so that the difference the callers use as width is the value itself: a constant 80 gives 80 and
// 0, not a width of 0. An empty list gives 0 and 0.
double MinMax(const std::vector<PuntoR>& p, double& minimo) {
    double a = 1e300, b = -1e300;
    for (const PuntoR& q : p) {
        a = std::min(a, q.x);
        b = std::max(b, q.x);
    }
    if (p.empty()) a = b = 0.0;
    minimo = a == b ? 0.0 : a;
    return b;
}

std::string F(double v) { return TestoValoreUnita(v, FORZA1, 0) + " " + NomeUnita(FORZA1); }
std::string L(double v) { return TestoValoreUnita(v, LUNG1, 2) + " " + NomeUnita(LUNG1); }

}  // namespace

// RMax and YRMax follow the points, except for type 1 with calculated resistance: there the points
// stay empty and the maximum 0, which tells DisegnaIntervento to draw the stored diagrams and
// makes the other methods ask ResistenzaMassima.
void DiagrammaIntervento(const cIntervento& i, StatoIntervento& s) {
    s.PuntiDiagramma.clear();
    s.RMax = s.YRMax = 0.0;
    const bool utente = i.ModoResistenza == RES_COSTANTE || i.ModoResistenza == RES_LINEARE;
    cIntervento& m = const_cast<cIntervento&>(i);
    if (i.Tipo == 1) {
        if (utente) Utente(i, s, m.Altezza());
    } else if (const cMuro* w = dynamic_cast<const cMuro*>(&i)) {
        if (utente) {
            Utente(i, s, w->AltezzaTotale());
            return;
        }
        // Sum of the horizontal components of the anchors, each divided by its spacing: a pull of
        // 30 at a spacing of 2 with direction x = 0.8 adds 12. Anchors without a positive spacing
        // are skipped, which avoids a division by zero. Only the branch with piles uses the sum.
        double a = 0.0;
        for (int k = 0; k < w->NumeroTiranti && w->Tiranti; ++k) {
            const cTirante* t = w->Tiranti[k];
            if (t && t->Interasse > 0.0) a += t->Tiro / t->Interasse * t->Direzione().x;
        }
        if (w->NumeroPali > 0) {
            if (w->NumeroDiagrammi > 0 && w->Diagrammi)
                s.PuntiDiagramma.assign(w->Diagrammi[0].points, w->Diagrammi[0].points + w->Diagrammi[0].count);
            // Massimo resets RMax, so the anchors' share must be added after it. RMax then exceeds
            // the largest value among the points by that share, while YRMax stays the ordinate of
            // the piles' maximum.
            Massimo(s);
            s.RMax += a;
        } else {
            // Vertex 4 exists only in an outline of more than four vertices; otherwise the bottom
            // comes from the position and the height.
            const double fondo = i.Sagoma.NumeroVertici() > 4 ? i.Sagoma.Vertice(4)->y : i.Posizione.y - m.Altezza();
            Campiona(i, s, fondo);
        }
    } else if (i.Tipo == 3) {
        if (utente) {
            Utente(i, s, m.Altezza());
            return;
        }
        Campiona(i, s, i.Sagoma.PuntoMinimo().y);
    }
}

// Sets the box around the outline, then the diagram scale, then widens the box by the diagram's
// width. Types without a diagram leave with the plain box and the default scale. An inactive
// intervention gets no extra width.
void EstensioneIntervento(const cIntervento& i, StatoIntervento& s, VistaStriscia& v) {
    const PuntoR a = i.Sagoma.PuntoMinimo(), b = i.Sagoma.PuntoMassimo();
    // The 150 on the right holds the height dimension, which DisegnaIntervento places at that same
    // distance from the outline.
    v.Destra = Vicino(100 * b.x) + 150;
    v.Sinistra = Vicino(100 * a.x);
    v.Alto = Vicino(100 * b.y);
    v.Basso = Vicino(100 * a.y);
    const cMuro* w = dynamic_cast<const cMuro*>(&i);
    if (w) {
        double lmax = 0.0;
        for (int k = 0; k < w->NumeroPali && w->Pali; ++k)
            if (w->Pali[k]) lmax = std::max(lmax, w->Pali[k]->Lunghezza);
        // The full length of the longest pile is taken off the bottom, whatever the pile's
        // direction.
        v.Basso = static_cast<int32_t>(v.Basso - 100 * lmax);
    }
    // Stays in force when the largest resistance is 0, where the divisions below are skipped.
    s.ScalaDiagramma = 1.2;
    double c = 0.0, destra = 0.0;
    if (i.Tipo == 1) {
        const cParatia& p = static_cast<const cParatia&>(i);
        DiagrammaIntervento(i, s);
        double y = 0.0;
        const double rp = i.ModoResistenza == RES_COSTANTE || i.ModoResistenza == RES_LINEARE
                              ? i.ResistenzaUtente
                              : p.ResistenzaMassima(&y);
        // The largest resistance is drawn 200 units wide: a maximum of 50 gives a scale of 4.
        if (rp != 0.0) s.ScalaDiagramma = 200.0 / rp;
        if (Attivo(i)) {
            std::vector<PuntoR> primo = s.PuntiDiagramma;
            if (p.NumeroDiagrammi > 0 && p.Diagrammi)
                primo.assign(p.Diagrammi[0].points, p.Diagrammi[0].points + p.Diagrammi[0].count);
            double rmin = 0.0;
            const double rmax = MinMax(primo, rmin);
            c = (rmax - rmin) * s.ScalaDiagramma + 100 * p.DiametroPali;
        }
        destra = 0.1 * c;
    } else if (w) {
        if (Attivo(i)) DiagrammaIntervento(i, s);
        // The maximum spans 200 units for a wall with piles and 100 for one without.
        if (s.RMax != 0.0) s.ScalaDiagramma = (w->NumeroPali > 0 ? 2.0 : 1.0) * 100.0 / s.RMax;
        if (Attivo(i) && i.Sagoma.NumeroVertici() > 4) {
            double rmin = 0.0;
            const double rmax = MinMax(s.PuntiDiagramma, rmin);
            c = 100 * std::fabs(i.Sagoma.Vertice(0)->x - i.Sagoma.Vertice(4)->x) + (rmax - rmin) * s.ScalaDiagramma;
        }
        destra = 0.5 * c;
    } else if (i.Tipo == 3) {
        if (Attivo(i)) DiagrammaIntervento(i, s);
        if (s.RMax != 0.0) s.ScalaDiagramma = 200.0 / s.RMax;
        if (Attivo(i)) {
            double rmin = 0.0;
            const double rmax = MinMax(s.PuntiDiagramma, rmin);
            c = 100 * (b.x - a.x) + (rmax - rmin) * 0.025;
        }
        destra = 0.1 * c;
    } else {
        return;
    }
    // The diagram extends to the left, so that side takes the whole width and the right only a
    // fraction of it.
    v.Sinistra -= Vicino(c);
    v.Destra += Vicino(destra);
}

// Returns a pair, not a position: x is the force the intervention gives the current surface, y the
// percentage of the resistance used. Both are 0 when there is no surface, no matching entry or no
// data for the method.
PuntoR ImpegnoSuperficieIntervento(const cIntervento& i) {
    const CerchioCritico* c = Corrente();
    if (!c) return PuntoR(0, 0);
    const double x = i.Posizione.x;
    if (OpzioniAnalisi.InfluenzaInterventi == 1) {
        if (!StrisceCorrenti || SuperficieStrisce != SuperficieCorrente) return PuntoR(0, 0);
        // Abscissae are compared in whole millimetres, so rounding noise does not matter. The left
        // edge counts and the right one does not: an intervention on the boundary of two slices
        // belongs to the right-hand one.
        const long long xx = std::llround(1000 * x);
        for (int k = 0; k < NumeroStrisceCorrenti; ++k) {
            const cStriscia& s = StrisceCorrenti[k];
            if (std::llround(1000 * s.SpigoloInferioreSinistro().x) <= xx &&
                std::llround(1000 * s.SpigoloInferioreDestro().x) > xx)
                return PuntoR(s.ResistenzaInterventi, 100);
        }
        return PuntoR(0, 0);
    }
    const int m = MetodoDettaglio;
    if (!c->elementi || m < 0 || m >= NUMERO_METODI || !c->elementi[m]) return PuntoR(0, 0);
    for (int k = 0; k < c->numeroPuntiInterventi - 2 && k < c->numeroElementi; ++k) {
        const ImpegnoIntervento& e = c->elementi[m][k];
        // utilizzo is a fraction and becomes a percentage here: 0.35 reads 35.
        if (std::llround(1000 * e.ascissa) == std::llround(1000 * x)) return PuntoR(e.forza, 100 * e.utilizzo);
    }
    return PuntoR(0, 0);
}

// Shear resistance of one pile divided by the pile spacing; 0 for other types and for a spacing
// that is not positive.
double TaglioParatia(const cIntervento& i) {
    if (i.Tipo != 1) return 0.0;
    const cParatia& p = static_cast<const cParatia&>(i);
    double rt;
    // Micropiles use the ring area PI * (D - t) * t with each length times 0.1: D = 100 and t = 10
    // give about 28.27, then multiplied by 2400 / sqrt(3). The last branch takes the full circle,
    // times 10000 to pass from square metres to square centimetres, and a stress that grows with
    // Rck: 14 at 150, 19 at 325.
    if (p.TipoPali == PALI_MICROPALI)
        rt = PI * (p.DiametroTubolare - p.SpessoreTubolare) * 0.1 * p.SpessoreTubolare * 0.1 * 2400.0 / std::sqrt(3.0);
    else if (p.TipoPali == PALI_MATERIALE_GENERICO)
        rt = p.TaglioSezione;
    else
        rt = PI * p.DiametroPali * p.DiametroPali / 4.0 * 10000.0 * ((p.Rck - 150.0) / 35.0 + 14.0);
    return p.InterassePali > 0.0 ? rt / p.InterassePali : 0.0;
}

// Pairs of label name and text; types other than 0, 1 and 3 give an empty list. Texts that do not
// apply are returned empty rather than left out, so an earlier text can be overwritten.
std::vector<EtichettaStriscia> EtichetteIntervento(const cIntervento& i, const StatoIntervento& s) {
    if (i.Tipo != 0 && i.Tipo != 1 && i.Tipo != 3) return {};
    double rmax = s.RMax, ymax = s.YRMax;
    // For calculated resistance DiagrammaIntervento leaves the maximum of type 1 at 0, so value
    // and ordinate are asked from the intervention itself.
    if (i.Tipo == 1 && i.ModoResistenza != RES_COSTANTE && i.ModoResistenza != RES_LINEARE)
        rmax = static_cast<const cParatia&>(i).ResistenzaMassima(&ymax);
    const PuntoR impegno = ImpegnoSuperficieIntervento(i);
    std::string y;
    const CerchioCritico* c = Corrente();
    // The slices are used only when they were cut for the current surface; otherwise k is -1 and
    // the ordinate text stays empty.
    const int k = c && StrisceCorrenti && SuperficieStrisce == SuperficieCorrente
                      ? TrovaStriscia(i.Posizione.x, NumeroStrisceCorrenti)
                      : -1;
    if (k >= 0) y = "y = " + L(StrisceCorrenti[k].SpigoloInferioreSinistro().y);
    const bool paratia = i.Tipo == 1;
    return {
        {"Label1", "Rmax = " + F(rmax)},
        {"Label3", "ymax = " + L(ymax)},
        {"Label5", "R = " + F(impegno.x)},
        {"Label58", Testo("% usata = ", "% used = ") + TestoValoreUnita(impegno.y, UDIM, 0)},
        {"Label2", paratia ? "Mu_Sez = " + TestoValoreUnita(static_cast<const cParatia&>(i).MomentoUltimo, MOMENTO_LARGHEZZA, 0) +
                                 " " + NomeUnita(MOMENTO_LARGHEZZA)
                           : ""},
        {"Label6", y},
        {"Label4", paratia ? Testo("R_taglio = ", "R_shear = ") + F(TaglioParatia(i)) : ""},
    };
}

// Accepts a comma or a point as decimal mark, so "1,5" gives 1.5. On failure scala keeps its value
// and the message is written only if errore is not null.
bool LeggiScalaDiagramma(const std::string& testo, double& scala, std::string* errore) {
    std::string t = testo;
    std::replace(t.begin(), t.end(), ',', '.');
    // On a text of blanks only the first erase empties the string; the second then starts at npos
    // + 1, which is 0, and is harmless.
    t.erase(0, t.find_first_not_of(" \t"));
    t.erase(t.find_last_not_of(" \t") + 1);
    std::istringstream in(t);
    // The classic locale fixes the point as decimal mark, matching the replacement above whatever
    // the global locale is.
    in.imbue(std::locale::classic());
    double v = 0.0;
    // The whole text must be consumed: "2 m" or "1.234,5" is refused because characters remain
    // after the number.
    if (t.empty() || !(in >> v) || !in.eof() || !std::isfinite(v)) {
        if (errore) *errore = Testo("Valore non valido", "Invalid value");
        return false;
    }
    if (!(v > 0.0)) {
        if (errore) *errore = Testo("La scala deve essere maggiore di zero", "The scale must be greater than zero");
        return false;
    }
    scala = v;
    return true;
}

// Returns opposite corners in pairs, one pair for each surface that engages the intervention at
// its abscissa. Slicing every such surface is costly, so the list is kept in the state and reused
// while intervention, abscissa, results, surface count and method are unchanged. The reference
// points into s and its content changes at the next rebuild.
const std::vector<PuntoR>& BarreImpegno(const cIntervento& i, StatoIntervento& s) {
    StatoIntervento::Barre& b = s.Impegno;
    const double x = i.Posizione.x;
    if (b.Valide && b.Intervento == &i && b.Ascissa == x && b.Risultati == static_cast<const void*>(SuperficiAnalizzate.begin()) &&
        b.NumeroSuperfici == IntestazioneRisultati.NumeroSuperfici && b.Metodo == MetodoDettaglio)
        return b.Angoli;
    // The key is stored before the early return below, so an empty list is remembered too.
    b = StatoIntervento::Barre();
    b.Intervento = &i;
    b.Ascissa = x;
    b.Risultati = SuperficiAnalizzate.begin();
    b.NumeroSuperfici = IntestazioneRisultati.NumeroSuperfici;
    b.Metodo = MetodoDettaglio;
    b.Valide = true;
    const int m = MetodoDettaglio;
    if (!SuperficiAnalizzate || m < 0 || m >= NUMERO_METODI) return b.Angoli;
    // A private workspace: the current slices stay as they are.
    DatiStrisce dati;
    // The slicing data are prepared once, at the first surface that matches, and not at all when
    // none does.
    bool pronti = false;
    SpazioStrisce ws;
    for (int k = 0; k < IntestazioneRisultati.NumeroSuperfici; ++k) {
        const CerchioCritico& c = SuperficiAnalizzate[k];
        if (!c.elementi || !c.elementi[m]) continue;
        for (int j = 0; j < c.numeroPuntiInterventi - 2 && j < c.numeroElementi; ++j) {
            const ImpegnoIntervento& e = c.elementi[m][j];
            if (std::fabs(e.ascissa - x) >= 0.001) continue;
            if (!pronti) {
                dati.Prepara();
                pronti = true;
            }
            // The slicing works on a copy because the intervention count may be changed below; the
            // stored result keeps its own.
            CerchioCritico copia = c;
            // The item says the surface meets an intervention: its slicing
            // puts a boundary there.
            if (copia.numeroInterventi == 0) copia.numeroInterventi = 1;
            if (!CreaStrisce(copia, ws, dati)) break;
            for (int q = 0; q < ws.NumeroStrisce; ++q) {
                const PuntoR is = ws.Strisce[q].SpigoloInferioreSinistro();
                // Looks for the slice whose left edge is within a centimetre of the intervention;
                // the breaks that follow allow at most one bar per surface.
                if (std::fabs(is.x - x) > 0.01) continue;
                const PuntoR p0(100 * e.ascissa, 100 * (is.y + 0.05));
                // The bar runs left from the axis and is 10 units high, centred on the slice base.
                // With force 100, utilizzo 0.5, scale 2, abscissa 12 and base at 8, the corners
                // are (1200, 805) and (1100, 795).
                const PuntoR v(e.forza * e.utilizzo * s.ScalaDiagramma, 10);
                b.Angoli.push_back(p0);
                b.Angoli.push_back(p0 - v);
                break;
            }
            break;
        }
    }
    return b.Angoli;
}

namespace {

// The diagram polygon of points (R, y): closed to the axis, mapped and moved.
cPoligono PoligonoDi(const std::vector<PuntoR>& punti, double x0, double scala, PuntoR offset, bool chiudi,
                     double y0 = 0, double yFondo = 0, bool estremi = false) {
    // Resistance is subtracted from x0, so positive values extend to the left, and the offset is
    // added after scaling. With x0 = 1000, scale 2 and offset -60, the point (30, 5) lands at
    // (880, 500). With estremi the axis points lie at y0 and yFondo and are added even without
    // diagram points, leaving a polygon of two vertices.
    std::vector<PuntoR> q;
    if (estremi) q.push_back(PuntoR(0, y0));
    else if (!punti.empty()) q.push_back(PuntoR(0, punti.front().y));
    q.insert(q.end(), punti.begin(), punti.end());
    if (estremi) q.push_back(PuntoR(0, yFondo));
    else if (!punti.empty() && chiudi) q.push_back(PuntoR(0, punti.back().y));
    cPoligono p;
    for (const PuntoR& r : q) p.AccodaVertice(PuntoR(x0 - r.x * scala, 100 * r.y) + offset);
    return p;
}

// Two passes: the solid background first, then the chosen hatch over it, which would otherwise
// show the drawing beneath between its lines.
void DisegnaPoligono(Ze_Dxf* dxf, const cPoligono& p, TBrushStyle stile) {
    ScegliPennello(dxf, SfondoDiagramma(), bsSolid, 0);
    p.Disegna(*dxf, 1.0);
    ScegliPennello(dxf, ColoreDiagramma(), stile, 0);
    p.Disegna(*dxf, 1.0);
}

}  // namespace

void DisegnaIntervento(Ze_Dxf* dxf, const cIntervento& i, StatoIntervento& s, const VistaStriscia& v) {
    if (!dxf) return;
    cIntervento& it = const_cast<cIntervento&>(i);
    it.Disegna(*dxf, 100.0, 0);
    const PuntoR a = i.Sagoma.PuntoMinimo(), b = i.Sagoma.PuntoMassimo();
    if (dxf->Canvas) {
        dxf->Canvas->SetBkMode(TRANSPARENT);
        ImpostaFontCanvas(dxf->Canvas, 0, &v.Font);
    }
    // Type 2 gets no height dimension.
    if (i.Tipo != 2) {
        const PuntoR punti[2] = {PuntoR(100 * b.x, 100 * b.y), PuntoR(100 * a.x, 100 * a.y)};
        DisegnaQuota(*dxf, punti, 2, 0, static_cast<int>(100 * b.x + 150), LUNG1, 2, &v.Font, PuntoR(0, 0), 1, 1.0, 0);
    }
    if (!Attivo(i) || (i.Tipo != 0 && i.Tipo != 1 && i.Tipo != 3)) return;
    double sinistra = v.Sinistra;
    const double x0 = 100 * i.Posizione.x;
    ScegliPenna(dxf, clBlack, psSolid, 0, 1);
    ScegliPennello(dxf, SfondoDiagramma(), bsSolid, 1);
    PuntoR offset;
    if (i.Tipo == 1) {
        const cParatia& p = static_cast<const cParatia&>(i);
        // The diagram starts one pile diameter to the left of the axis, clear of the pile.
        offset = PuntoR(-100 * p.DiametroPali, 0);
        if (!s.PuntiDiagramma.empty()) {
            s.PoligonoDiagramma = PoligonoDi(s.PuntiDiagramma, x0, s.ScalaDiagramma, offset, true);
            DisegnaPoligono(dxf, s.PoligonoDiagramma, TratteggioDiagramma());
            sinistra = s.PoligonoDiagramma.PuntoMinimo().x;
        } else {
            // Runs backwards so that diagram 0 ends on top. DiagrammaSelezionato of -1 draws them
            // all, any other value only that one. The state keeps the last polygon drawn, the one
            // ValoriDiagramma will test, while sinistra gathers the leftmost edge of all of them.
            for (int k = p.NumeroDiagrammi - 1; k >= 0 && p.Diagrammi; --k) {
                if (s.DiagrammaSelezionato != -1 && s.DiagrammaSelezionato != k) continue;
                const LPointR& d = p.Diagrammi[k];
                const std::vector<PuntoR> q(d.points, d.points + d.count);
                s.PoligonoDiagramma = PoligonoDi(q, x0, s.ScalaDiagramma, offset, true);
                DisegnaPoligono(dxf, s.PoligonoDiagramma, bsSolid);
                sinistra = std::min(sinistra, s.PoligonoDiagramma.PuntoMinimo().x);
            }
        }
    } else {
        const cMuro* w = dynamic_cast<const cMuro*>(&i);
        // The height must match the one the points were built with: the total height for a user
        // resistance, as in DiagrammaIntervento, and stem plus foundation for a calculated one.
        const double H = w ? (i.ModoResistenza != RES_CALCOLATA ? w->AltezzaTotale()
                                                                : w->AltezzaParamento + w->SpessoreFondazione)
                           : it.Altezza();
        const double larghezza = w && i.Sagoma.NumeroVertici() > 4
                                     ? std::fabs(i.Sagoma.Vertice(0)->x - i.Sagoma.Vertice(4)->x)
                                     : b.x - a.x;
        // 105 instead of 100 leaves a gap of a twentieth of the width: 2 m give an offset of 210
        // units.
        offset = PuntoR(-105 * larghezza, 0);
        s.PoligonoDiagramma =
            PoligonoDi(s.PuntiDiagramma, x0, s.ScalaDiagramma, offset, false, i.Posizione.y, i.Posizione.y - H, true);
        DisegnaPoligono(dxf, s.PoligonoDiagramma, TratteggioDiagramma());
    }
    if (s.MostraImpegno) {
        const std::vector<PuntoR>& barre = BarreImpegno(i, s);
        ScegliPenna(dxf, clBlack, psSolid, 0, 0);
        ScegliPennello(dxf, clSilver, bsSolid, 0);
        // Corners come in pairs; the bars take the same offset as the diagram so that both start
        // from the same axis.
        for (size_t k = 0; k + 1 < barre.size(); k += 2)
            dxf->RettangoloR(barre[k] + offset, barre[k + 1] + offset, 1.0);
    }
    RipristinaPennaPennello(dxf, 1, 1);
    // The depth of the current surface at the intervention.
    const int k = Corrente() && StrisceCorrenti && SuperficieStrisce == SuperficieCorrente
                      ? TrovaStriscia(i.Posizione.x, NumeroStrisceCorrenti)
                      : -1;
    // Without slices of the current surface, or with none at this abscissa, there is no depth to
    // show.
    if (k < 0) return;
    const double yb = 100 * StrisceCorrenti[k].SpigoloInferioreSinistro().y;
    ScegliPenna(dxf, static_cast<TColor>(0xC800), psDashDot, 0, 1);
    dxf->LineaR(PuntoR(v.Destra, yb), PuntoR(std::min(sinistra, static_cast<double>(v.Sinistra)), yb), 1.0);
    RipristinaPennaPennello(dxf, 0, 1);
    if (dxf->Canvas) dxf->Canvas->SetBkMode(TRANSPARENT);
    // The dimension goes from the top of the outline down to the slice base, along the left edge
    // of the diagram.
    const PuntoR q[2] = {PuntoR(sinistra, 100 * b.y), PuntoR(sinistra, yb)};
    DisegnaQuota(*dxf, q, 2, 0, static_cast<int>(sinistra), LUNG1, 2, &v.Font, PuntoR(0, 0), 1, 1.0, 0);
}

// p is in drawing units, hence the division by 100. The test uses the polygon left by the last
// DisegnaIntervento; with fewer than three vertices, or with the point outside, the labels are set
// to dashes and blanks.
std::vector<EtichettaStriscia> ValoriDiagramma(const cIntervento& i, const StatoIntervento& s, TPoint p) {
    const double y = p.y / 100.0;
    if (s.PoligonoDiagramma.NumeroVertici() < 3 || !s.PoligonoDiagramma.Offset(-20).PuntoInterno(PuntoR(p.x, p.y)))
        return {{"Label8", "-"}, {"Label9", "R ="}, {"Label10", "-"}, {"Label11", ""}, {"Label12", ""}};
    cIntervento& it = const_cast<cIntervento&>(i);
    auto forza = [](double v) { return TestoValoreUnita(v, FORZA1, 2) + " " + EtichettaUnita(FORZA1); };
    const std::string quota = TestoValoreUnita(y, LUNG1, 2) + " " + EtichettaUnita(LUNG1);
    if (i.Tipo == 0 || i.Tipo == 1) {
        double rmin = 0.0, rmax = 0.0;
        it.IntervalloResistenza(y, &rmin, &rmax);
        // A single value is shown when both ends of the range coincide; otherwise the last two
        // labels carry the maximum.
        if (rmin == rmax)
            return {{"Label8", quota}, {"Label9", "R = "}, {"Label10", forza(rmin)}, {"Label11", ""}, {"Label12", ""}};
        return {{"Label8", quota}, {"Label9", "Rmin = "}, {"Label10", forza(rmin)}, {"Label11", "Rmax = "},
                {"Label12", forza(rmax)}};
    }
    // Only two labels are returned here, so the caller receives no text for the other three.
    if (i.Tipo == 3) return {{"Label8", quota}, {"Label10", forza(it.Resistenza(y, nullptr, 1))}};
    return {};
}
