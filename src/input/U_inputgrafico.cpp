/*
 * Serves the graphic input of the model held in Pendio: framing, snapping, picking, describing and
 * drawing. ElencoOggetti is a flat list of pickable points; OggettoVicino rebuilds it when it is
 * out of date and returns a position in it, and DescriviOggetto turns such an entry into text
 * after checking its indices against the model. Drawing multiplies model coordinates by
 * ScalaDisegno and AgganciaPunto divides by it, while Estensione frames zoom, grid and rulers.
 * DisegnaVistaInput clears the view and hands a mapped canvas to DisegnaModelloInput, which paints
 * from back to front.
 */
#include "U_inputgrafico.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Dati.h"
#include "Pl_canvas.h"
#include "U_descrizioneinterventi.h"
#include "U_intervento.h"
#include "U_carico.h"
#include "U_pendio.h"
#include "U_strato.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "U_liste.h"
#include "Ze_utility.h"

LPointR PuntiAggancio;
std::vector<PuntoAggancio> ElencoOggetti;


namespace {

// False before the first build and after InvalidaElencoOggetti; CreaElencoOggetti sets it as its
// last step but one, together with the counts it was built for.
bool elencoValido = false;
// The counts of the model when the list was built: a search on a list
// built for other counts rebuilds it first.
std::vector<int> firmaElenco;

// Holds counts only, so it notices an added or removed object but not a moved one: dragging a
// vertex leaves all seven numbers equal. A change of that kind has to go through
// InvalidaElencoOggetti, or OggettoVicino keeps searching the old positions.
std::vector<int> FirmaModello() {
    return {Pendio.Punti.count,       Pendio.NumeroSuperfici, Pendio.NumeroStrati,
            Pendio.NumeroInterventi,  Pendio.NumeroCarichi,   Pendio.Falde[FALDA_FREATICA].NumeroVertici(),
            Pendio.Falde[FALDA_PIEZOMETRICA].NumeroVertici()};
}

// Rounds to the nearest integer with halves going up, also below zero: 2.5 gives 3 and -2.5 gives
// -2. A plain cast would cut towards zero and make steps around the origin uneven. The value must
// fit in 32 bits, since nothing here checks it.
int32_t Vicino(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }

}  // namespace

// Fills the zoom window and LimitiDxf from the model's extent, in scaled units. Without a positive
// width, height and scale it returns false and leaves both untouched.
bool ZoomTutto(FinestraZoom& z) {
    const double w = Estensione.Larghezza, h = Estensione.Altezza, s = ScalaDisegno;
    if (!(w > 0.0) || !(h > 0.0) || !(s > 0.0)) return false;
    // The margin is a tenth of the shorter side and is added once to each extent. With a width of
    // 40, a height of 20 and a scale of 100 it is 200, so the extents become 4200 and 2200; the
    // box corners stay on the model without margin.
    const double m = 0.1 * std::min(w, h) * s;
    const PuntoR a = Estensione.Origine, b = Estensione.Estremo;
    z.EstensioneX = Vicino(w * s + m);
    z.EstensioneY = Vicino(h * s + m);
    z.BoxMinX = Vicino(a.x * s);
    z.BoxMinY = Vicino(a.y * s);
    z.BoxMaxX = Vicino(b.x * s);
    z.BoxMaxY = Vicino(b.y * s);
    if (OpzioniDisegno.AttivaQuotature) {
        // Dimension lines need room beyond the model, a little more below than above. With a
        // distance of 1, a rectangle height of 0.5 and a scale of 100 the box goes down by 165 and
        // up by 150. LimitiDxf below does not include this room.
        const double q = OpzioniDisegno.DistanzaQuote + OpzioniDisegno.AltezzaRettangolo;
        z.BoxMinY -= Vicino(q * s * 1.1);
        z.BoxMaxY += Vicino(q * s);
    }
    LimitiDxf.xmin = Vicino(a.x * s);
    LimitiDxf.xmax = Vicino(b.x * s);
    LimitiDxf.ymin = Vicino(a.y * s);
    LimitiDxf.ymax = Vicino(b.y * s);
    return true;
}

// Makes the points of Pendio the ones AgganciaPunto searches, as it looks in PuntiAggancio and not
// in the model.
void AggiornaPuntiAggancio() { PuntiAggancio = Pendio.Punti; }

// Gives the number of grid steps across the extent, rounded to the nearest whole one: a width of
// 10 with a step of 3 gives 3. On false both results are 0, or at least not usable as a grid.
// AgganciaPunto and DisegnaGriglia both ask here, so snapping and drawing agree on when a grid
// exists.
bool NodiGriglia(int* nx, int* ny) {
    *nx = *ny = 0;
    const double px = OpzioniGriglia.PassoGrigliaX, py = OpzioniGriglia.PassoGrigliaY;
    const double w = Estensione.Larghezza, h = Estensione.Altezza;
    // The negated comparison also rejects NaN, and isfinite rejects infinity, which would pass as
    // positive. After this the divisions below have a positive divisor.
    for (double v : {px, py, w, h})
        if (!(v > 0.0) || !std::isfinite(v)) return false;
    const double a = std::floor(w / px + 0.5), b = std::floor(h / py + 0.5);
    // More nodes than an int holds cannot be drawn either.
    if (a < 1.0 || b < 1.0 || a > 1e9 || b > 1e9) return false;
    *nx = static_cast<int>(a);
    *ny = static_cast<int>(b);
    return true;
}

// Takes a position in scaled units and returns it in model units, snapped if possible. A model
// point within tolerance wins over the grid, and with neither the position comes back only
// rescaled. Each kind of snapping needs both the caller's flag and the matching option.
PuntoR AgganciaPunto(double x, double y, int griglia, int punti) {
    // A scale that is zero, negative or NaN is replaced by 1, so the division below stays defined
    // before a model has been set up.
    const double s = ScalaDisegno > 0.0 ? ScalaDisegno : 1.0;
    PuntoR q(x / s, y / s);
    if (punti && OpzioniGriglia.SNAPO) {
        // The tolerance is compared in model units, because q has already been divided by the
        // scale.
        const double tolleranza = OpzioniGriglia.TolleranzaPunto;
        const int i = PuntiAggancio.PuntoPiuVicino(q, &tolleranza);
        if (i >= 0) return *PuntiAggancio.Punto(i);
    }
    const double px = OpzioniGriglia.PassoGrigliaX, py = OpzioniGriglia.PassoGrigliaY;
    // A grid of no step, or of no node on the extent, has nothing to snap onto.
    int nx = 0, ny = 0;
    if (griglia && OpzioniGriglia.SNAP && NodiGriglia(&nx, &ny)) {
        // Nodes are counted from the extent's origin and not from zero. With an origin of 2 and a
        // step of 5, the nodes lie at 2, 7, 12, so a snap that ignored the origin would miss the
        // grid as drawn.
        const PuntoR o = Estensione.Origine;
        q.x = o.x + ArrotondaInt((q.x - o.x) / px) * px;
        q.y = o.y + ArrotondaInt((q.y - o.y) / py) * py;
    }
    return q;
}

PuntoR AgganciaPuntoSchermo(int32_t x, int32_t y, int griglia, int punti) {
    return AgganciaPunto(x, y, griglia, punti);
}

void InvalidaElencoOggetti() { elencoValido = false; }

// Rebuilds the whole list from Pendio. The order of the blocks matters, because OggettoVicino
// keeps the first of two equally near entries. Livello is the value its filter compares: 0 for
// surfaces and strata, 1 and 2 for the two water lines, 3 for structures, 4 for loads.
void CreaElencoOggetti() {
    ElencoOggetti.clear();
    // Returns a reference to the new entry so that the caller can set one extra field in the same
    // statement. The next push_back may move the storage, so the reference must not be kept.
    auto aggiungi = [](int32_t tipo, PuntoR p, int32_t indice, int32_t proprietario, int32_t livello) -> PuntoAggancio& {
        PuntoAggancio e;
        e.Tipo = tipo;
        e.Punto = p;
        e.Indice = indice;
        e.Proprietario = proprietario;
        e.Livello = livello;
        ElencoOggetti.push_back(e);
        return ElencoOggetti.back();
    };
    for (int s = 0; s < Pendio.NumeroSuperfici; ++s) {
        const cSuperficie& sup = Pendio.Superfici[s];
        for (int i = 0; i + 1 < sup.NumeroPunti; ++i) {
            // A side is picked at its midpoint. Indice is its position along the surface and
            // Proprietario the surface, the pair DescriviOggetto needs to find both ends again. A
            // surface with fewer than two points adds no side.
            const PuntoR a = *Pendio.Punti.Punto(sup.Indici[i]), b = *Pendio.Punti.Punto(sup.Indici[i + 1]);
            aggiungi(OGGETTO_LATO, PuntoR((a.x + b.x) / 2, (a.y + b.y) / 2), i, s, 0);
        }
    }
    for (int s = 0; s < Pendio.NumeroSuperfici; ++s) {
        const cSuperficie& sup = Pendio.Superfici[s];
        // Here Indice is the point's index in Pendio.Punti, not its place along the surface. A
        // point shared by two surfaces is therefore listed twice, with the same Indice and a
        // different Proprietario.
        for (int j = 0; j < sup.NumeroPunti; ++j)
            aggiungi(OGGETTO_VERTICE, *Pendio.Punti.Punto(sup.Indici[j]), sup.Indici[j], s, 0);
    }
    for (int k = 0; k < Pendio.NumeroStrati; ++k) {
        PuntoR g;
        // Area returns the area and writes the centroid into g, which becomes the picking point.
        // For a stratum Proprietario holds the soil index, not a surface.
        const double area = Pendio.Strati[k].Poligono.Area(&g);
        aggiungi(OGGETTO_STRATO, g, k, Pendio.Strati[k].IndiceTerreno, 0).Area = area;
    }
    for (int k = 0; k < Pendio.NumeroInterventi; ++k) {
        PuntoR g;
        Pendio.Interventi[k]->Sagoma.Area(&g);
        aggiungi(OGGETTO_INTERVENTO, g, k, -1, 3).Sottotipo = Pendio.Interventi[k]->Tipo;
    }
    for (int k = 0; k < Pendio.NumeroCarichi; ++k) {
        const RecordCarico& c = Pendio.Carichi[k];
        // A distributed load is picked halfway along its run: from 2 to 6 it sits at 4. Other
        // loads use XInizio alone.
        const double x = c.Tipo == CARICO_DISTRIBUITO ? (c.XInizio + c.XFine) / 2 : c.XInizio;
        aggiungi(OGGETTO_CARICO, PuntoR(x, c.Quota), k, -1, 4).TipoCarico = c.Tipo;
    }
    const int falde[2] = {FALDA_FREATICA, FALDA_PIEZOMETRICA};
    for (int f = 0; f < 2; ++f) {
        const cPolilinea& l = Pendio.Falde[falde[f]];
        const PuntoR* v = l.Vertici();
        const int n = l.NumeroVertici();
        for (int j = 0; j < n; ++j) {
            // A vertex that repeats an earlier one takes the index of the first equal vertex, so
            // both entries lead to the same number. If vertex 3 coincides with vertex 0, its entry
            // carries 0.
            int indice = j;
            for (int i = 0; i < j; ++i)
                if (v[i] == v[j]) {
                    indice = i;
                    break;
                }
            // Adding 2 * f steps from the groundwater types to the piezometric ones, so the type
            // constants must keep that spacing. The same holds for the sides below, which keep
            // their own index j even when vertices coincide.
            aggiungi(OGGETTO_VERTICE_FALDA + 2 * f, v[j], indice, -1, 1 + f);
        }
        for (int j = 0; j + 1 < n; ++j)
            aggiungi(OGGETTO_LATO_FALDA + 2 * f, PuntoR((v[j].x + v[j + 1].x) / 2, (v[j].y + v[j + 1].y) / 2), j,
                     -1, 1 + f);
    }
    elencoValido = true;
    firmaElenco = FirmaModello();
}

// Returns the position in ElencoOggetti of the nearest entry, or -1 when none is near enough. The
// position is good only until the list is rebuilt. A filter of -1 searches every layer, any other
// value just the entries with that Livello.
int OggettoVicino(PuntoR p, int filtro) {
    if (!elencoValido || firmaElenco != FirmaModello()) CreaElencoOggetti();
    int migliore = -1;
    // The reach is 10 model units, whatever the zoom. The comparison is strict, so an entry at
    // exactly 10 is not found and a tie keeps the earlier one: of a vertex shared by surfaces 0
    // and 1, the entry of surface 0 is returned.
    double d = 10.0;
    for (size_t i = 0; i < ElencoOggetti.size(); ++i) {
        const PuntoAggancio& e = ElencoOggetti[i];
        if (filtro != -1 && e.Livello != filtro) continue;
        const double di = std::hypot(e.Punto.x - p.x, e.Punto.y - p.y);
        if (di < d) {
            d = di;
            migliore = static_cast<int>(i);
        }
    }
    return migliore;
}

namespace {

std::string L2(double v) { return TestoValoreUnita(v, LUNG1, 2); }
std::string U2(double v) { return TestoValoreUnita(v, UDIM, 2); }

// Coordinates, components, length and inclination of a side (A to B).
void DescriviLato(DescrizioneOggetto& d, PuntoR a, PuntoR b, int n, const char* indiceIt, const char* indiceEn,
                  const char* estremiEn) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // The inclination is in degrees from the horizontal, from A to B: going 1 right and 1 up gives
    // 45, 1 right and 1 down gives -45. Sides with a Dx of no more than 1e-6 are handled apart as
    // vertical, 90 when they rise and 270 when they fall.
    const double ang = std::fabs(dx) > 1e-6 ? std::atan2(dy, dx) * 180.0 / M_PI : (dy > 0 ? 90.0 : 270.0);
    const std::string u = "  " + NomeUnita(LUNG1);
    d.Righe[0] = std::string(Testo(indiceIt, indiceEn)) + std::to_string(n);
    d.Righe[1] = std::string(Testo("Estremi lato  : (", estremiEn)) + L2(a.x) + ";  " + L2(a.y) + "); (" + L2(b.x) +
                 ";  " + L2(b.y) + ")" + u;
    d.Righe[2] = "Dx = " + L2(dx) + "   Dy = " + L2(dy) + "   L = " + L2(std::hypot(dx, dy)) + u;
    d.Righe[3] = U2(ang) + " °";  // placed by the caller
}

}  // namespace

// Each case checks the entry's indices against the model as it is now, since the entry may be
// older than the last edit. A failed check returns an empty result, and callers recognise it by
// the empty Titolo. Positions of vertices and centroids come from the entry, while sides and loads
// are read again from the model.
DescrizioneOggetto DescriviOggetto(const PuntoAggancio& o) {
    static const char* const tipiIt[] = {" Punto superficie ", " Lato superficie ", " Punto falda ",
                                         " Lato falda ",       " Punto piezometrica ", " Lato piezometrica ",
                                         " Carico ",           " Intervento ",     " Strato "};
    static const char* const tipiEn[] = {" Surface point ", " Surface side ", " Groundwater point ",
                                         " Groundwater side ", " Piezometric point ", " Piezometric side ",
                                         " Load ", " Retaininig structure ", " Layer "};
    static const char* const interventiIt[] = {" Muro ", " Paratia ", " Tirante ", " Gradone ", " Terra Armata "};
    static const char* const interventiEn[] = {" Retaining wall ", " Bulkhead ", " Anchor ",
                                               " Gabion retaining wall ", " Reinforced earth "};
    static const char* const carichiIt[] = {" Carico concentrato ", " Carico distribuito "};
    static const char* const carichiEn[] = {" Concentrated load ", " Distributed load "};
    DescrizioneOggetto d;
    // Tipo is used directly as an index into the nine titles, so their order must follow the
    // values of the type constants.
    if (o.Tipo < 0 || o.Tipo > 8) return d;
    d.Titolo = Testo(tipiIt[o.Tipo], tipiEn[o.Tipo]);
    // A subtype replaces the general title, and the structure's subtype is tried before the
    // load's. A structure with Sottotipo 1 is titled " Bulkhead " instead of the general name.
    if (o.Sottotipo >= 0 && o.Sottotipo < 5)
        d.Titolo = Testo(interventiIt[o.Sottotipo], interventiEn[o.Sottotipo]);
    else if (o.TipoCarico >= 0 && o.TipoCarico < 2)
        d.Titolo = Testo(carichiIt[o.TipoCarico], carichiEn[o.TipoCarico]);
    const std::string u = "  " + NomeUnita(LUNG1);
    // Indices are stored from 0 and shown from 1; the same + 1 is applied to surfaces and soils
    // further down.
    const int n = o.Indice + 1;
    switch (o.Tipo) {
        case OGGETTO_VERTICE: {
            if (o.Indice < 0 || o.Indice >= Pendio.Punti.count) return {};
            d.Righe[0] = std::string(Testo("Indice     : ", "Index : ")) + std::to_string(n);
            d.Righe[1] = std::string(Testo("Posizione  : x =", "Position : x =")) + L2(o.Punto.x) + ";  y=" +
                         L2(o.Punto.y) + u;
            Lista<int> superfici;
            // Lists all surfaces that use the point, not only the one the entry was made for.
            // Surfaces 0 and 2 are shown as "1- 3", and k chooses between singular and plural.
            const int k = Pendio.SuperficiConPunto(o.Indice, &superfici);
            std::string elenco;
            for (int i = 0; i < superfici.count; ++i)
                elenco += (i ? "- " : "") + std::to_string(superfici.items[i] + 1);
            d.Righe[2] = std::string(k > 1 ? Testo("Superfici : ", "Surfaces : ") : Testo("Superficie : ", "Surface : ")) +
                         elenco;
            break;
        }
        case OGGETTO_LATO:
        case OGGETTO_LATO_FALDA:
        case OGGETTO_LATO_PIEZOMETRICA: {
            const cPolilinea* l = nullptr;
            if (o.Tipo == OGGETTO_LATO) {
                if (o.Proprietario < 0 || o.Proprietario >= Pendio.NumeroSuperfici) return {};
                l = &Pendio.Superfici[o.Proprietario].Polilinea;
            } else {
                l = &Pendio.Falde[o.Tipo == OGGETTO_LATO_FALDA ? FALDA_FREATICA : FALDA_PIEZOMETRICA];
            }
            // A side needs the vertex after it as well, so the last vertex's index is refused:
            // with 5 vertices the valid sides are 0 to 3.
            if (o.Indice < 0 || o.Indice + 1 >= l->NumeroVertici()) return {};
            const PuntoR a = l->Vertici()[o.Indice], b = l->Vertici()[o.Indice + 1];
            if (o.Tipo == OGGETTO_LATO) {
                DescriviLato(d, a, b, n, "Indice     : ", "Index", "Extremes side : (");
                // DescriviLato leaves the bare inclination in row 3. For a surface side that row
                // is needed for the surface number, so the value is saved before it is overwritten
                // and goes to row 4; water lines keep it in row 3 and only add a label.
                const std::string pendenza = d.Righe[3];
                d.Righe[3] = std::string(Testo("Superficie : ", "Surface : ")) + std::to_string(o.Proprietario + 1);
                d.Righe[4] = std::string(Testo("Pendenza : ", "Slope : ")) + pendenza;
            } else if (o.Tipo == OGGETTO_LATO_FALDA) {
                DescriviLato(d, a, b, n, "Indice     : ", "Index     : ", "Extremes side  : (");
                d.Righe[3] = std::string(Testo("Pendenza : ", "Slope : ")) + d.Righe[3];
            } else {
                DescriviLato(d, a, b, n, "Indice     : ", "Index   : ", "Extremes side : (");
                d.Righe[3] = std::string(Testo("Pendenza : ", "Slope  : ")) + d.Righe[3];
            }
            break;
        }
        case OGGETTO_VERTICE_FALDA:
        case OGGETTO_VERTICE_PIEZOMETRICA:
            if (o.Indice < 0 ||
                o.Indice >= Pendio.Falde[o.Tipo == OGGETTO_VERTICE_FALDA ? FALDA_FREATICA : FALDA_PIEZOMETRICA]
                                .NumeroVertici())
                return {};
            d.Righe[0] = std::string(Testo("Indice     : ", "Index     : ")) + std::to_string(n);
            d.Righe[1] = std::string(Testo("Posizione  : x =", "Position  : x =")) + L2(o.Punto.x) + ";  y=" +
                         L2(o.Punto.y) + u;
            break;
        case OGGETTO_CARICO: {
            if (o.Indice < 0 || o.Indice >= Pendio.NumeroCarichi) return {};
            const RecordCarico& c = Pendio.Carichi[o.Indice];
            d.Righe[0] = std::string(Testo("Indice     : ", "Index      : ")) + std::to_string(n);
            if (c.Tipo == CARICO_CONCENTRATO) {
                d.Righe[1] = std::string(Testo("Posizione  : x = ", "Position  : x = ")) + L2(c.XInizio) +
                             ";  y = " + L2(c.Quota) + u;
                d.Righe[2] = std::string(Testo("Componenti  : Fx = ", "")) + TestoValoreUnita(c.QxInizio, FORZA1, 2) +
                             "   Fy = " + TestoValoreUnita(c.QyInizio, FORZA1, 2) + "  " + NomeUnita(FORZA1);
            } else {
                d.Righe[1] = std::string(Testo("Posizione  : xi = ", "Position  : xi = ")) + L2(c.XInizio) +
                             "  xf = " + L2(c.XFine) + ";  y = " + L2(c.Quota) + u;
                d.Righe[2] = std::string(Testo("Componenti  : Vix = ", "")) + TestoValoreUnita(c.QxInizio, QLINEARE, 2) +
                             "  Viy = " + TestoValoreUnita(c.QyInizio, QLINEARE, 2) +
                             " ;  Vfx = " + TestoValoreUnita(c.QxFine, QLINEARE, 2) +
                             "  Vfy = " + TestoValoreUnita(c.QyFine, QLINEARE, 2) + "  " + NomeUnita(QLINEARE);
            }
            break;
        }
        case OGGETTO_STRATO: {
            if (o.Indice < 0 || o.Indice >= Pendio.NumeroStrati) return {};
            d.Righe[0] = std::string(Testo("Indice     : ", "Index : ")) + std::to_string(n);
            d.Righe[1] = "Area : " + U2(o.Area) + Testo("  mq   -   ", "  m\u00b2   -   ") + Testo("Baricentro : (", "Centroid : (") +
                         L2(o.Punto.x) + ";  " + L2(o.Punto.y) + ")" + u;
            // A stratum with no soil (or a soil index past the list) has no
            // soil lines.
            if (Terreni && o.Proprietario >= 0 && o.Proprietario < ContatoriLavoro.NumeroTerreni) {
                const RecordTerreno& t = Terreni[o.Proprietario];
                // The name is a fixed array that may be filled to its last byte with no
                // terminator, so the length is bounded by the array's size.
                const std::string nome(t.Nome, strnlen(t.Nome, sizeof t.Nome));
                d.Righe[2] = std::string(Testo("Indice terreno = ", "Soil index = ")) +
                             std::to_string(o.Proprietario + 1) + "     <<" + nome + ">>";
                // Every value with its unit.
                auto conUnita = [](double v, TipoUnita k) { return TestoValoreUnita(v, k, 2) + " " + NomeUnita(k); };
                d.Righe[3] = "gamma = " + conUnita(t.PesoVolume, PESO) +
                             "   gammasat = " + conUnita(t.PesoVolumeSaturo, PESO);
                // Analysis type 0 shows Coesione and AngoloAttrito; any other value shows the
                // total pair, under the labels cu and phi.
                if (OpzioniAnalisi.TipoAnalisiTerreni == 0)
                    d.Righe[4] = "c' = " + conUnita(t.Coesione, PRESS1) + "   phi' = " + U2(t.AngoloAttrito) + "°";
                else
                    d.Righe[4] = "cu = " + conUnita(t.CoesioneTotale, PRESS1) + "   phi = " + U2(t.AngoloAttritoTotale) + "°";
            } else {
                d.Righe[2] = Testo("Nessun terreno assegnato", "No soil assigned");
            }
            // These two notes have Italian text only and are left out when Lingua is 1. Row 5 is
            // filled first: a stratum that is only rigid uses it, and one that is both impermeable
            // and rigid uses rows 5 and 6.
            if (Lingua != 1) {
                const cStrato& st = Pendio.Strati[o.Indice];
                if (st.Impermeabile()) {
                    d.Righe[5] = "Strato impermeabile";
                    if (st.Rigido()) d.Righe[6] = "Strato rigido";
                } else if (st.Rigido()) {
                    d.Righe[5] = "Strato rigido";
                }
            }
            break;
        }
        case OGGETTO_INTERVENTO: {
            if (o.Indice < 0 || o.Indice >= Pendio.NumeroInterventi) return {};
            // The seven rows replace rows 0 to 6, and the eighth row stays empty.
            const std::array<std::string, 7> righe = DescriviIntervento(o);
            std::copy(righe.begin(), righe.end(), d.Righe);
            break;
        }
        default:
            break;
    }
    return d;
}

// Differences are taken without sign, so the order of the two points does not matter. From (1, 5)
// to (4, 1) it gives Dx 3, Dy 4 and D 5 before conversion to the current unit.
MisuraDistanza MisuraDistanzaPunti(PuntoR a, PuntoR b) {
    const double dx = std::fabs(b.x - a.x), dy = std::fabs(b.y - a.y);
    return {"D = " + L2(std::hypot(dx, dy)), "Dx = " + L2(dx), "Dy = " + L2(dy)};
}


// Ties the load scales to the model's height, so the largest load is drawn in proportion to it:
// with a maximum of 20 and a height of 10 the scale is 25 * 20 / 10 = 50. A kind with no load, or
// with a zero maximum, keeps its earlier scale, and so do both when the height is not positive.
void AggiornaScalaCarichi() {
    double mc = 0.0, md = 0.0;
    int nc = 0, nd = 0;
    Pendio.MassimiCarichi(&mc, &md, &nc, &nd);
    const double h = Estensione.Altezza;
    if (!(h > 0.0)) return;
    if (nd > 0 && md > 0.0) OpzioniGriglia.ScalaCarichiDistribuiti = 25.0 * md / h;
    if (nc > 0 && mc > 0.0) OpzioniGriglia.ScalaCarichiConcentrati = 25.0 * mc / h;
}

// Searches the first surface only and returns the index of the side's first vertex, or -1 when
// there is no usable side. classe may be null and is written only on success, so callers must test
// the result before reading it.
int PuntoProfiloVicino(PuntoR p, int* classe, int* estremo) {
    if (Pendio.NumeroSuperfici < 1 || !Pendio.Superfici) return -1;
    const cPolilinea& l = Pendio.Superfici[0].Polilinea;
    const int n = l.NumeroVertici();
    if (n < 2) return -1;
    const int i = TrovaRettaPiuVicina(l.Vertici(), n, p, estremo);
    if (i < 0 || i + 1 >= n) return -1;
    if (classe) {
        const PuntoR a = l.Vertici()[i], b = l.Vertici()[i + 1];
        *classe = InclinazioneRetta(a.x, a.y, b.x, b.y);
    }
    return i;
}

namespace {

// Tick marks along the left and the bottom edge of the area: ten divisions
// of the model height and width, with half ticks between them; each whole
// division carries its ordinate or abscissa.
void DisegnaRighelli(TCanvas* c, TPoint angolo) {
    const double w = Estensione.Larghezza, h = Estensione.Altezza, s = ScalaDisegno;
    const double x0 = Estensione.Origine.x, y0 = Estensione.Origine.y;
    // Tick lengths follow the scaled model width, 0.5% along the left edge and 0.75% along the
    // bottom. Half ticks use half of these.
    const int L = Vicino(w * s * 0.005), Lx = Vicino(w * s * 0.0075);
    const double d = h / 10, dx = w / 10;
    c->Pen->Color = clBlack;
    c->Pen->Style = psSolid;
    // Font and background mode are saved here and put back at the end, where the text alignment
    // returns to left and top. The pen is left black and solid.
    const TFont prima = *c->Font;
    const int modo = c->GetBkMode();
    TFont f;
    f.Name = "Arial";
    f.Color = clBlack;
    // A negative height asks for the character height without internal leading, as in Windows
    // fonts. A shorter side of 20 at scale 100 gives 2000 / 40 = 50, hence -50; the floor of 1
    // avoids a height of 0, which would select a default size.
    f.Height = -std::max(1, Vicino(std::min(w, h) * s / 40));
    *c->Font = f;
    c->SetBkMode(TRANSPARENT);
    // The first pass draws the 11 whole ticks from 0 to 10, the second the 10 half ticks between
    // them. With a height of 20, whole ticks are 2 apart and the first half tick lies 1 above the
    // origin.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j <= 10 - i; ++j) {
            const int y = Vicino((y0 + j * d + i * d / 2) * s);
            c->MoveTo(angolo.x, y);
            c->LineTo(angolo.x + (i ? L / 2 : L), y);
            const int x = Vicino((x0 + j * dx + i * dx / 2) * s);
            c->MoveTo(x, angolo.y);
            c->LineTo(x, angolo.y + (i ? Lx / 2 : Lx));
            if (i) continue;
            // The ordinate beside its tick, the abscissa over it; the
            // corner's pair is written once, by the abscissa.
            if (j > 0) {
                c->SetTextAlign(TA_LEFT | TA_BASELINE);
                c->TextOut(angolo.x + L + L / 2, y, TestoValoreUnita(y0 + j * d, LUNG1, 1));
            }
            c->SetTextAlign(TA_CENTER | TA_BOTTOM);
            c->TextOut(x, angolo.y + Lx + Lx / 2, TestoValoreUnita(x0 + j * dx, LUNG1, 1));
        }
    c->SetTextAlign(TA_LEFT | TA_TOP);
    c->SetBkMode(modo);
    *c->Font = prima;
}

// The drawing grid: dotted silver lines inside the extent, or a dot at
// every node but those on the far edges. Not drawn when its nodes would
// stand closer than four pixels.
void DisegnaGriglia(TCanvas* c, const SchermoInput& sc, int grigliaAPunti) {
    int nx = 0, ny = 0;
    if (!NodiGriglia(&nx, &ny)) return;
    const double s = ScalaDisegno;
    const double px = OpzioniGriglia.PassoGrigliaX, py = OpzioniGriglia.PassoGrigliaY;
    const Mappatura& m = *sc.Mappa;
    // Device pixels per scaled unit. With 0.05, a step of 0.5 and a scale of 100 the nodes would
    // be 2.5 pixels apart, so the grid is skipped.
    const double pixel = std::fabs(static_cast<double>(m.EstensioneVista.x) / m.EstensioneFinestra.x);
    if (px * s * pixel < 4.0 || py * s * pixel < 4.0) return;
    const double x0 = Estensione.Origine.x, y0 = Estensione.Origine.y;
    const double x1 = Estensione.Estremo.x, y1 = Estensione.Estremo.y;
    if (grigliaAPunti) {
        // Dots go straight to the device canvas, with each node mapped by hand, so a dot stays one
        // pixel wide at any zoom.
        TCanvas* d = sc.Dispositivo;
        d->Pen->Color = clBlack;
        d->Pen->Style = psSolid;
        d->Pen->Width = 1;
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j) {
                const TPoint p = m.LogicoADispositivo(TPoint(Vicino((x0 + i * px) * s), Vicino((y0 + j * py) * s)));
                d->MoveTo(p.x, p.y);
                d->LineTo(p.x + 1, p.y);
            }
        return;
    }
    c->Pen->Color = clSilver;
    c->Pen->Style = psDot;
    c->Brush->Style = bsClear;
    // Lines start at 1 and stop before nx because the extent's own rectangle already marks the
    // edges.
    for (int i = 1; i < nx; ++i) {
        const int x = Vicino((x0 + i * px) * s);
        c->MoveTo(x, Vicino(y0 * s));
        c->LineTo(x, Vicino(y1 * s));
    }
    for (int j = 1; j < ny; ++j) {
        const int y = Vicino((y0 + j * py) * s);
        c->MoveTo(Vicino(x0 * s), y);
        c->LineTo(Vicino(x1 * s), y);
    }
    c->Pen->Style = psSolid;
    c->Pen->Color = clBlack;
}

}  // namespace

// Paints the model in layers, later ones covering earlier ones, so the order of the calls is part
// of the result. A null schermo leaves out rulers, extent and grid. The canvas of dxf may be null
// too, which is why each direct use of c is guarded while calls through dxf are not.
void DisegnaModelloInput(Ze_Dxf dxf, const StatoDisegnoInput& st, const SchermoInput* schermo) {
    const double s = ScalaDisegno;
    TCanvas* c = dxf.Canvas;
    const double w = Estensione.Larghezza, h = Estensione.Altezza;
    const bool griglia = schermo && c && OpzioniGriglia.GRID;
    if (schermo && c) {
        // The rulers start at the lower left corner of the visible area, converted to logical
        // units, so they stay at the window's edge when the view is moved.
        DisegnaRighelli(c, schermo->Mappa->DispositivoALogico(TPoint(schermo->Area.Left, schermo->Area.Bottom)));
        // The extent: a dotted rectangle of one pixel, hollow.
        const TPen penna = *c->Pen;
        const TBrush pennello = *c->Brush;
        c->Pen->Color = clBlack;
        c->Pen->Style = psDot;
        c->Pen->Width = 0;
        c->Brush->Style = bsClear;
        dxf.RettangoloR(Estensione.Origine, Estensione.Estremo, s);
        *c->Pen = penna;
        *c->Brush = pennello;
        if (griglia) DisegnaGriglia(c, *schermo, st.GrigliaAPunti);
    }
    if (c) {
        c->Pen->Color = clBlack;
        c->Brush->Style = bsSolid;
    }
    Pendio.DisegnaStrati(dxf, s, st.Riempimento);
    // Strata get their cross only while layer 0 is active.
    if (st.Livello == 0)
        for (int k = 0; Pendio.Strati && k < Pendio.NumeroStrati; ++k) Pendio.Strati[k].DisegnaCroce(dxf, s);
    // The layer's own drawing is called twice: here with 0, beneath the surfaces and points, and
    // at the very end with 1, above everything. The first call also depends on the layer and on
    // MostraSuperficiGeneriche, the second only on the callback being set.
    if (st.Livello != 9 && st.MostraSuperficiGeneriche && st.DisegnaLivello) st.DisegnaLivello(st.Contesto, dxf, 0);
    // The grid again, over the filled strata.
    if (griglia && st.Riempimento) DisegnaGriglia(c, *schermo, st.GrigliaAPunti);
    Pendio.DisegnaSuperfici(dxf, s);

    // Points: numbers on yellow (grey markers on white) or, while points are
    // moved in the stratigraphy layer, on aqua (grey).
    const int num = OpzioniGriglia.NUM;
    if (st.MostraPunti) {
        // The points may use the caller's font, so the canvas font is saved and put back around
        // them.
        const TFont fontPrima = c ? *c->Font : TFont();
        if (c) {
            c->SetBkMode(TRANSPARENT);
            const bool sposta = st.Livello == 0 && st.Strumento == 3;
            c->Brush->Style = bsSolid;
            c->Brush->Color = sposta ? (num ? clAqua : clGray) : (num ? clYellow : clWhite);
            if (st.FontTesti) *c->Font = *st.FontTesti;
        }
        Pendio.DisegnaPunti(dxf, s, 0.005 * std::min(w, h), num);
        if (c) *c->Font = fontPrima;
    }

    // Water lines: the selected one red.
    const double marca = 0.005 * std::min(w * s, h * s);
    // FaldaSelezionata is compared with 0, 1 and 2; any other value leaves all three lines in
    // their normal colours.
    auto colore = [&](int f, TColor normale) { return f == st.FaldaSelezionata ? clRed : normale; };
    Pendio.DisegnaFalde(dxf, s, marca, colore(0, clNavy), colore(1, clBlue), colore(2, clNavy));
    if (c) {
        c->Pen->Color = clBlack;
        c->Brush->Color = clWhite;
        c->Pen->Style = psSolid;
    }
    if (Pendio.NumeroInterventi > 0) Pendio.DisegnaInterventi(dxf, s, static_cast<TColor>(st.ColoreSfondo));
    // The highlighted structure is drawn a second time over the normal drawing. The range check
    // covers an index left over from before a deletion, and tool 3 turns the highlight off.
    if (st.Livello == 3 && st.Strumento != 3 && Pendio.Interventi && st.InterventoEvidenziato >= 0 &&
        st.InterventoEvidenziato < Pendio.NumeroInterventi)
        Pendio.Interventi[st.InterventoEvidenziato]->Disegna(dxf, s, 1);

    // Loads: red when highlighted in the loads layer, grey in the others.
    for (int i = 0; Pendio.Carichi && i < Pendio.NumeroCarichi; ++i) {
        const RecordCarico& q = Pendio.Carichi[i];
        // Pen and brush are made anew for each load, so one load's highlight cannot carry over to
        // the next. In the loads layer a concentrated load is filled with its pen's colour, while
        // the others stay hollow.
        TPen penna;
        TBrush pennello;
        pennello.Style = bsClear;
        if (st.Livello == 4) {
            penna.Color = i == st.CaricoCorrente ? clRed : clBlack;
            if (q.Tipo == CARICO_CONCENTRATO) {
                pennello.Style = bsSolid;
                pennello.Color = penna.Color;
            }
        } else {
            penna.Color = clGray;
        }
        DisegnaCarico(&q, dxf, s, OpzioniGriglia.ScalaCarichiConcentrati, OpzioniGriglia.ScalaCarichiDistribuiti,
                      &penna, &pennello);
    }
    if (c) {
        c->Pen->Color = clBlack;
        c->Brush->Style = bsSolid;
        c->Brush->Color = clWhite;
    }

    // The polyline being drawn with the insert tool.
    const cPolilinea* l = st.InCorso;
    if (st.Strumento == 1 && l && l->NumeroVertici() > 0) {
        if (c) {
            c->Pen->Color = clRed;
            c->Brush->Style = bsClear;
        }
        // The count passed is one less than the vertices, as for the sides. With a single vertex
        // it is 0, and the cross below is what shows the first click.
        dxf.PolilineaR(l->Vertici(), l->NumeroVertici() - 1, s);
        for (int i = 0; i < l->NumeroVertici(); ++i) dxf.CroceX(l->Vertici()[i].x, l->Vertici()[i].y, 0.005 * w, s);
        if (c) c->Pen->Color = clBlack;
    }
    if (st.DisegnaLivello) st.DisegnaLivello(st.Contesto, dxf, 1);
}

// Draws the whole view in device coordinates first and then the model through a mapped canvas over
// the same device. The order matters: the fill covers the old picture, so the background callback
// and the model must come after it.
void DisegnaVistaInput(TCanvas* canvas, const Mappatura& m, TRect area, const StatoDisegnoInput& s) {
    canvas->Pen->Color = static_cast<TColor>(s.ColoreSfondo);
    canvas->Brush->Color = static_cast<TColor>(s.ColoreSfondo);
    canvas->Brush->Style = bsSolid;
    canvas->Rectangle(area.Left, area.Top, area.Right, area.Bottom);
    if (s.DisegnaSfondo) s.DisegnaSfondo(s.Contesto, canvas);
    // With no usable scale or extent the view still gets its cleared background. Stopping here
    // also keeps the rulers and grid from working with a zero size.
    if (!(ScalaDisegno > 0.0) || !(Estensione.Larghezza > 0.0) || !(Estensione.Altezza > 0.0)) return;
    CanvasMappato c(canvas, m);
    Ze_Dxf dxf(&c);
    // Holds pointers to the caller's canvas and mapping, so it is meant to last only for this
    // call. The plain canvas goes along with the mapped one because the dotted grid needs real
    // pixels.
    SchermoInput schermo;
    schermo.Dispositivo = canvas;
    schermo.Mappa = &m;
    schermo.Area = area;
    DisegnaModelloInput(dxf, s, &schermo);
}
