// Ground anchor: outline of curb and bar, the force along the axis where a
// failure line crosses it, drawing with the hatched bonded zone, records.
#include "U_tirante.h"

#include <algorithm>
#include <cmath>

#include "Pl_canvas.h"
#include "U_polilinea.h"
#include "Ze_angoli.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "Ze_utility2.h"

// Models an inclined bar by its head position, angle and length, and derives everything else from
// these. The constructors set the position first and then build the outline, which is stored in
// absolute coordinates and is what the drawing reads. The force is worked out afresh from the axis
// for each failure line, independently of the outline. One shared field list serves binary
// writing, binary reading and text reading, so the three keep the same order.
void cTirante::Imposta() {
    Tipo = TIPO_TIRANTE;
    ImpostaNome(Testo("Tirante", "Anchor"));
    CostruisciSagoma();
}

cTirante::cTirante() { Imposta(); }

// Posizione has to be set before Imposta, which builds the outline from it.
cTirante::cTirante(PuntoR posizione) {
    Posizione = posizione;
    Imposta();
}

void cTirante::Copia(const cTirante& o) {
    CopiaCampiBase(o);
    Lunghezza = o.Lunghezza;
    Inclinazione = o.Inclinazione;
    Diametro = o.Diametro;
    Interasse = o.Interasse;
    LarghezzaCordolo = o.LarghezzaCordolo;
    AltezzaCordolo = o.AltezzaCordolo;
    Tiro = o.Tiro;
    PosizioneCordolo = o.PosizioneCordolo;
    LunghezzaFondazione = o.LunghezzaFondazione;
    RiservaT = o.RiservaT;
    TipoTirante = o.TipoTirante;
    Diagramma = o.Diagramma;
}

cTirante::cTirante(const cTirante& o) : cIntervento() { Copia(o); }

cTirante& cTirante::operator=(const cTirante& o) {
    if (&o != this) Copia(o);
    return *this;
}

cTirante::~cTirante() { Diagramma.Svuota(); }

// The y axis points up, so a positive inclination gives a negative y: 15 degrees gives about
// (0.966, -0.259).
PuntoR cTirante::Direzione() const {
    double a = Inclinazione * GRADI_RADIANTI;
    return PuntoR(std::cos(a), -std::sin(a));
}

// Builds eight corners in absolute coordinates: 0 to 3 go round the curb from the head, 4 and 5
// are the lower side of the bar, 6 and 7 its upper side. With PosizioneCordolo at zero, corner 4
// lies exactly one bar thickness below the head.
void cTirante::CostruisciSagoma() {
    PosizioneCordolo = 0.0;
    double a = Inclinazione * GRADI_RADIANTI;
    PuntoR u = Direzione();
    double w = LarghezzaCordolo;
    double h = AltezzaCordolo;
    double e = PosizioneCordolo;
    // From centimetres to metres: a diameter of 20 gives 0.2.
    double t = Diametro * 0.01;
    PuntoR c[8];
    c[0] = Posizione;
    c[1] = c[0] - PuntoR(w, 0.0);
    c[2] = c[1] - PuntoR(0.0, h);
    c[3] = c[2] + PuntoR(w, 0.0);
    c[4] = c[3] + PuntoR(0.0, h - e - t);
    c[5] = c[4] + u * Lunghezza;
    c[6] = c[5] + PuntoR(std::sin(a), std::cos(a)) * t;
    // The upper side of the bar meets the curb face t / cos a above its lower
    // side; a vertical bar never meets it, and its thickness is laid across.
    double ca = std::cos(a);
    if (std::fabs(ca) > 1e-9)
        c[7] = c[4] + PuntoR(0.0, t / ca);
    else
        c[7] = c[4] + PuntoR(std::sin(a), ca) * t;
    Sagoma.Svuota();
    Sagoma.Ridimensiona(8);
    for (int i = 0; i < 8; ++i) *Sagoma.Vertice(i) = c[i];
    // A horizontal bar closes on the curb's corner: the outline is kept as
    // the reader will give it back.
    Sagoma.ChiudiComeLettura();
}

// Moves the head only; the corners in Sagoma change at the next CostruisciSagoma, which
// AssegnaPosizione calls itself.
void cTirante::Trasla(PuntoR v) { Posizione += v; }

void cTirante::AssegnaPosizione(PuntoR p) {
    Posizione = p;
    CostruisciSagoma();
}

double cTirante::Altezza() { return 0.0; }

// Takes the first crossing and measures what is left of the bar beyond it. With the default
// values, a crossing 2 m from the far end gives 2 / 5 = 0.4 of the tension, 0.4 * 15000 / 2 = 3000
// kg per metre; from 5 m upwards the ratio stops at 1 and the force is 7500.
PuntoR cTirante::ForzaTirante(const cPolilinea* linea, const PuntoR* riferimento) const {
    PuntoR u = Direzione();
    PuntoR h = Posizione;
    PuntoR e = h + u * Lunghezza;
    // A spacing of zero carries no force per metre of slope.
    if (!(Interasse > 0.0)) return PuntoR(0.0, 0.0);
    if (linea) {
        LPointR x = linea->IntersezioniRetta(h, e, 0);
        if (x.count > 0) {
            double l = x.Punto(0)->Distanza(e);
            double r;
            if (LunghezzaFondazione > 0.0)
                r = std::min(l / LunghezzaFondazione, 1.0);
            else
                r = l > 0.0 ? 1.0 : 0.0;
            return u * (r * Tiro / Interasse);
        }
        // With no crossing on the anchor itself, a line that passes between the parent's position
        // and the far end still gets the full force, with no reduction for the bonded length.
        if (riferimento) {
            LPointR y = linea->IntersezioniRetta(*riferimento, e, 0);
            if (y.count > 0) return u * (Tiro / Interasse);
        }
    }
    return PuntoR(0.0, 0.0);
}

// Only the horizontal component counts here: 7500 kg per metre at 15 degrees gives about 7244. The
// ordinate and the last argument have no effect.
double cTirante::Resistenza(double, cPolilinea* linea, int) { return ForzaTirante(linea, nullptr).x; }

int cTirante::IntersecaSuperficie(cPolilinea* superficie) {
    if (!superficie) return 0;
    PuntoR e = Posizione + Direzione() * Lunghezza;
    return superficie->IntersezioniRetta(Posizione, e, 0).count > 0 ? 1 : 0;
}

void cTirante::Disegna(Ze_Dxf dxf, double scala, int evidenzia) {
    DisegnaSagoma(dxf, scala, clBlack, ColoreDisegno(evidenzia), bsSolid);
    int n = Sagoma.nVertici;
    int is, ib;
    // Picks the two corners at the far end, upper in is and lower in ib; with eight vertices they
    // are 6 and 5. Below three vertices only the outline is drawn.
    if (n == 4) {
        is = 3;
        ib = 2;
    } else if (n >= 3) {
        is = n - 2;
        ib = n - 3;
    } else {
        return;
    }
    double a = Inclinazione * GRADI_RADIANTI;
    double t = Diametro * 0.01;
    // Each offset starts from one side of the bar and crosses to the other, so the band sticks out
    // half a thickness on both sides: a bar of 0.2 m gets a band 0.4 m wide.
    double d = 1.5 * t;
    PuntoR u = Direzione();
    PuntoR nrm(-std::sin(a), -std::cos(a));
    PuntoR s = *Sagoma.Vertice(is);
    PuntoR b = *Sagoma.Vertice(ib);
    PuntoR z[4];
    z[0] = s + nrm * d;
    z[1] = z[0] - u * LunghezzaFondazione;
    z[3] = b - nrm * d;
    z[2] = z[3] - u * LunghezzaFondazione;
    cPoligono banda;
    banda.Ridimensiona(4);
    for (int i = 0; i < 4; ++i) *banda.Vertice(i) = z[i];
    // The band first in the current brush, then hatched over in black.
    StrumentiSalvati salvati(dxf);
    ScegliPenna(&dxf, clBlack, psSolid, 0.0, 0);
    banda.Disegna(dxf, scala, PuntoR(0.0, 0.0));
    ScegliPennello(&dxf, clBlack, bsDiagCross, 0);
    banda.Disegna(dxf, scala, PuntoR(0.0, 0.0));
}

// Compares numbers exactly, without tolerance. RiservaT and Diagramma are copied and stored but do
// not count here; a null pointer or another class gives 0.
int cTirante::Uguale(const cIntervento* altro) const {
    if (altro == this) return 1;
    auto o = dynamic_cast<const cTirante*>(altro);
    if (!o) return 0;
    return Lunghezza == o->Lunghezza && Inclinazione == o->Inclinazione && Diametro == o->Diametro &&
           Interasse == o->Interasse && LarghezzaCordolo == o->LarghezzaCordolo &&
           AltezzaCordolo == o->AltezzaCordolo && Tiro == o->Tiro && PosizioneCordolo == o->PosizioneCordolo &&
           LunghezzaFondazione == o->LunghezzaFondazione && TipoTirante == o->TipoTirante &&
           ResistenzaUtente == o->ResistenzaUtente && Attivo == o->Attivo && Posizione == o->Posizione &&
           GradoSicurezza == o->GradoSicurezza;
}

namespace {

// The anchor's numbers after the base part, in the order of the data file
// and of the text form.
constexpr auto CampiNumericiTirante = [](auto& s, auto& t) {
    // The order is the file format: moving or inserting a field makes existing data unreadable.
    for (auto* v : {&t.Lunghezza, &t.Inclinazione, &t.Diametro, &t.Interasse, &t.LarghezzaCordolo, &t.AltezzaCordolo,
                    &t.Tiro, &t.PosizioneCordolo, &t.LunghezzaFondazione, &t.RiservaT})
        s.F64(*v);
    s.I32(t.TipoTirante);
};

}  // namespace

int cTirante::Scrivi(BinWriter& w) const {
    cIntervento::Scrivi(w);
    CampiNumericiTirante(w, *this);
    Diagramma.ScriviBinario(w);
    return w.Ok() ? 1 : 0;
}

// A failure halfway leaves the fields read so far already overwritten, so the caller should
// discard the object when this returns 0.
int cTirante::Leggi(BinReader& r, int release) {
    if (!cIntervento::Leggi(r, release)) return 0;
    CampiNumericiTirante(r, *this);
    if (!r.Ok() || !Diagramma.LeggiBinario(r)) return 0;
    return r.Ok() ? 1 : 0;
}

int cTirante::LeggiTesto(std::FILE* f) {
    if (!cIntervento::LeggiTesto(f)) return 0;
    LettoreTesto l(f);
    CampiNumericiTirante(l, *this);
    if (!l.Ok()) return 0;
    // Starts at 0 so that the result is a failure unless the list's reader reports success through
    // it.
    int letto = 0;
    Diagramma.LeggiTesto(f, &letto);
    return letto;
}
