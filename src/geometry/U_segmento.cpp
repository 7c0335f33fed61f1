/*
 * Measures points against a directed segment in the segment's own frame and answers containment
 * and crossing. Versore gives the direction, and CoordinateLocali turns a point into a distance
 * along and an offset across. ContienePunto and PuntoInterno compare these with the length, and
 * the two segment tests combine a check of direction with ContienePunto on both ends. Very short
 * segments have no usable direction, so the containment tests settle them apart. Crossings are
 * handed to IntersecaRette and IntersecaSegmenti.
 */
#include "U_segmento.h"

#include <cmath>

#include "Pl_messaggi.h"
#include "Ze_lingua.h"
#include "Ze_utility.h"

PuntoR SegmentoR::Versore() const {
    PuntoR d = Fine - Inizio;
    double l = d.Modulo();
    if (l == 0.0) return {};
    return d / l;
}

PuntoR SegmentoR::Normale() const {
    PuntoR d = Fine - Inizio;
    double l = d.Modulo();
    if (l == 0.0) return {};
    return {d.y / l, -d.x / l};
}

SegmentoR SegmentoR::Asse() const {
    PuntoR m = Inizio.PuntoMedio(Fine);
    PuntoR n = Normale();
    // Minus the right-hand normal points left: from (0, 0) to (4, 0) the normal is (0, -1), and
    // the axis runs from (2, 0) to (2, 1).
    return SegmentoR(m, m - n);
}

void SegmentoR::TraslaNormale(double d) {
    PuntoR s = Normale() * d;
    Inizio -= s;
    Fine -= s;
}

PuntoR& SegmentoR::Estremo(int i) {
    if (i == 1) return Fine;
    if (i != 0) ShowMessage(Testo("Errore indici segmento", "Segment index error"));
    return Inizio;
}

const PuntoR& SegmentoR::Estremo(int i) const {
    if (i == 1) return Fine;
    if (i != 0) ShowMessage(Testo("Errore indici segmento", "Segment index error"));
    return Inizio;
}

PuntoR SegmentoR::PuntoA(double t) const {
    double l = Lunghezza();
    if (l < 1e-10) return Inizio;
    return Inizio + Versore() * (t * l);
}

PuntoR SegmentoR::CoordinateLocali(PuntoR p) const {
    PuntoR u = Versore();
    PuntoR d = p - Inizio;
    // Dot and cross product with the unit vector: on the segment from (0, 0) to (4, 0), point (1,
    // 2) gives (1, 2).
    return {u.ProdottoScalare(d), u.x * d.y - u.y * d.x};
}

PuntoR SegmentoR::IntersezioneRette(const SegmentoR& altro) const {
    PuntoR x;
    if (!IntersecaRette(Inizio.x, Inizio.y, Fine.x, Fine.y, altro.Inizio.x, altro.Inizio.y, altro.Fine.x,
                        altro.Fine.y, x))
        return {1e20, 1e20};
    return x;
}

int SegmentoR::Interseca(const SegmentoR& altro, PuntoR* punto) const {
    PuntoR x;  // stays (0, 0) for parallel lines
    int r = IntersecaSegmenti(Inizio, Fine, altro.Inizio, altro.Fine, x);
    if (punto) *punto = x;
    return r;
}

bool SegmentoR::ContienePunto(PuntoR p) const {
    double l = Lunghezza();
    if (l < 1e-6) return p.Coincide(Inizio);
    PuntoR ao = CoordinateLocali(p);
    if (std::fabs(ao.y) > 1e-6) return false;
    double a = ao.x;
    if (std::fabs(a) < 1e-6) a = 0.0;
    if (a < 0.0) return false;
    return std::fabs(a - l) < 1e-6 || a <= l;
}

bool SegmentoR::PuntoInterno(PuntoR p) const {
    double l = Lunghezza();
    if (l < 1e-6) return false;
    PuntoR ao = CoordinateLocali(p);
    if (std::fabs(ao.y) > 1e-6) return false;
    double a = ao.x;
    // Snapping to 0 here and to the length below turns a point within tolerance of an end into
    // that end, which the strict comparisons then refuse.
    if (std::fabs(a) < 1e-8) a = 0.0;
    if (a <= 0.0) return false;
    if (std::fabs(a - l) < 1e-10) a = l;
    return a < l;
}

bool SegmentoR::ContieneSegmentoConcorde(const SegmentoR& s) const {
    bool questoDegenere = Degenere();
    bool altroDegenere = s.Degenere();
    if (questoDegenere && !altroDegenere) return false;
    // Anything shorter than 1e-6 counts as a point, so its start alone decides.
    if (altroDegenere && !questoDegenere) return ContienePunto(s.Inizio);
    // Both of zero length: no direction to compare, only the point tests.
    bool direzione = (Lunghezza() == 0.0 && s.Lunghezza() == 0.0) ||
                     std::fabs(Versore().ProdottoScalare(s.Versore()) - 1.0) <= 1e-9;
    return direzione && ContienePunto(s.Inizio) && ContienePunto(s.Fine);
}

bool SegmentoR::ContieneSegmento(const SegmentoR& s) const {
    // A segment of zero length has no direction: only the point tests count.
    bool direzione = Lunghezza() == 0.0 || s.Lunghezza() == 0.0 ||
                     std::fabs(std::fabs(Versore().ProdottoScalare(s.Versore())) - 1.0) <= 1e-9;
    return direzione && ContienePunto(s.Inizio) && ContienePunto(s.Fine);
}
