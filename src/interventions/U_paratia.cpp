// Sheet-pile wall: outline of curb and pile, the section's ultimate moment
// and shear resistance, the limit force that the embedded part balances by
// rotation (cantilever and anchored), the resistance diagrams, the resisting
// force along a failure line and the records.
#include "U_paratia.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "Analisisezione.h"
#include "U_errori.h"
#include "U_figlimuri.h"
#include "U_polilinea.h"
#include "U_tirante.h"
#include "Ze_angoli.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "Ze_utility.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The part of a diagram above (below) the horizontal through y.
cPoligono SopraY(const cPoligono& p, double y) { return p.TagliaConRetta(PuntoR(0.0, y), PuntoR(1.0, y)); }
// The two points come in the opposite order to SopraY: the direction of the line picks the side
// that is kept, so swapping them would exchange the two functions.
cPoligono SottoY(const cPoligono& p, double y) { return p.TagliaConRetta(PuntoR(1.0, y), PuntoR(0.0, y)); }

// Area and centroid of a piece (0 and the origin when empty).
double AreaCentro(const cPoligono& p, PuntoR& c) {
    // The centroid is reset first, so a piece with fewer than three vertices leaves a defined
    // point. Callers multiply it by the zero area, and the piece drops out of their moment sums.
    c = PuntoR();
    if (p.NumeroVertici() < 3) return 0.0;
    return p.Area(&c);
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared with the wall and the pile-section resistance

void MaterialeSezioneMuri(ParametriMateriali& out, double rck, double fyk, double tensioneAcciaio, int normativa) {
    DatiMateriali d;
    d.Tipo = 0;
    d.PesoVolume = 2500.0;
    d.CoeffOmogeneizzazione = 15.0;
    d.Rck = rck;
    d.Fyk = fyk;
    d.TensioneAcciaio = tensioneAcciaio;
    d.GammaS = 1.15;
    // Only normativa 0 takes 1.6; any other value falls to 1.5.
    d.GammaC = normativa == 0 ? 1.6 : 1.5;
    d.K1 = 0.83;
    d.K2 = 0.85;
    CalcolaParametriMateriali(out, d);
}

// Reads the moment as the y of the first point of the domain asked for at zero axial force. On
// failure it returns 0, which then becomes the wall's MomentoUltimo and limits the forces found by
// ForzaMensola and ForzaAncorata.
double MomentoResistenteNZero(AnalisiSezione& sezione) {
    int n = 0;
    PuntoR* dominio = sezione.CalcolaDominio(0, 0.0, 0, &n);
    double m = 0.0;
    if (n > 0 && dominio) {
        m = dominio[0].y;
    } else {
        // No state at zero axial force: the section resists no moment, and
        // the analysis lists the failure.
        AggiungiErrore(1108, 2, -1);
    }
    // Both branches reach this release, so it must stay after the last read of dominio[0].
    LiberaPuntatore(dominio);
    return m;
}

double ForzaTagliaTiranti(cTirante* const* tiranti, int n, PuntoR a, PuntoR b) {
    // Passive anchors whose axis crosses the segment a-b resist across it with
    // their shear strength per metre; the part that acts along the segment is
    // the component of the anchor's normal on it, taken as a positive
    // (resisting) value.
    double l = a.Distanza(b);
    // The test is written negated so that a NaN length is refused too; a zero length would leave
    // no direction to divide by below.
    if (!(l > 0.0) || !tiranti) return 0.0;
    PuntoR s = (b - a) / l;
    double somma = 0.0;
    for (int i = 0; i < n; ++i) {
        const cTirante* t = tiranti[i];
        // Only TipoTirante 1 resists by shear here. The spacing must be positive because the
        // strength is divided by it further down.
        if (!t || t->TipoTirante != 1 || !(t->Interasse > 0.0)) continue;
        PuntoR u = t->Direzione();
        PuntoR h = t->Posizione, e = h + u * t->Lunghezza;
        PuntoR x;
        if (IntersecaSegmenti(h, e, a, b, x) != 3) continue;
        PuntoR normale(-u.y, u.x);
        // With a strength of 10000, a spacing of 2 and an axis at 45 degrees to the segment, the
        // share is 10000 / 2 * 0.707, about 3536. An axis at right angles to the segment gives the
        // full 5000, one parallel to it gives nothing. The absolute value makes the order of a and
        // b irrelevant.
        somma += t->ResistenzaUtente / t->Interasse * std::fabs(normale.ProdottoScalare(s));
    }
    return somma;
}

// ---------------------------------------------------------------------------
// Construction, copy, release

void cParatia::Imposta() {
    // Shared end of both constructors. It builds the outline from the current position and sizes,
    // so anything that shapes the outline must be set before the call.
    Tipo = TIPO_PARATIA;
    ImpostaNome(Testo("Paratia di pali", "Sheet piles"));
    CostruisciSagoma();
}

// The reader's constructor: the same defaults but a generic section's shear
// of 5000. A record older than the generic-section values keeps the modulus
// and the moment of the defaults.
cParatia::cParatia() {
    TaglioSezione = 5000.0;
    Imposta();
}

cParatia::cParatia(PuntoR posizione) {
    // Must come before Imposta, whose outline starts from this point.
    Posizione = posizione;
    Imposta();
}

cParatia::cParatia(const cParatia& o) : cIntervento() { Copia(o); }

cParatia& cParatia::operator=(const cParatia& o) {
    // Without this test a self-assignment would delete the anchors and diagrams it is about to
    // copy.
    if (&o != this) {
        Svuota();
        Copia(o);
    }
    return *this;
}

// Copies field by field, so a new member of the class has to be added here or it is lost in copies
// and assignments. It does not release what the object already owns: operator= calls Svuota first.
void cParatia::Copia(const cParatia& o) {
    CopiaCampiBase(o);
    Lunghezza = o.Lunghezza;
    DiametroPali = o.DiametroPali;
    InterassePali = o.InterassePali;
    LarghezzaCordolo = o.LarghezzaCordolo;
    AltezzaCordolo = o.AltezzaCordolo;
    Rck = o.Rck;
    DiametroTubolare = o.DiametroTubolare;
    SpessoreTubolare = o.SpessoreTubolare;
    AltezzaInefficace = o.AltezzaInefficace;
    TipoPali = o.TipoPali;
    RiservaP1 = o.RiservaP1;
    RiservaP2 = o.RiservaP2;
    MomentoUltimo = o.MomentoUltimo;
    RiservaPInt = o.RiservaPInt;
    PercentualeArmatura = o.PercentualeArmatura;
    Copriferro = o.Copriferro;
    DiametroFerri = o.DiametroFerri;
    Fyk = o.Fyk;
    ModuloElastico = o.ModuloElastico;
    InerziaSezione = o.InerziaSezione;
    AreaSezione = o.AreaSezione;
    TaglioSezione = o.TaglioSezione;
    MomentoSezione = o.MomentoSezione;

    // The anchors go before the diagrams, because the next call reads the updated NumeroTiranti to
    // decide whether the anchor-force levels go along.
    CopiaFigli(Tiranti, NumeroTiranti, o.Tiranti, o.NumeroTiranti);
    CopiaDiagrammi(Diagrammi, LivelliTiro, NumeroDiagrammi, o.Diagrammi, o.LivelliTiro, o.NumeroDiagrammi,
                   NumeroTiranti > 0);
}

cParatia::~cParatia() { Svuota(); }

void cParatia::SvuotaDiagrammi() { LiberaDiagrammi(Diagrammi, LivelliTiro, NumeroDiagrammi); }

void cParatia::Svuota() {
    LiberaPosseduti(Tiranti, NumeroTiranti);
    SvuotaDiagrammi();
}

// The list owns a new copy; the caller keeps its own anchor.
void cParatia::AggiungiTirante(const cTirante& t) { AccodaPosseduto(Tiranti, NumeroTiranti, new cTirante(t)); }

// ---------------------------------------------------------------------------
// Geometry

void cParatia::CostruisciSagoma() {
    const double w = LarghezzaCordolo, hc = AltezzaCordolo, D = DiametroPali, L = Lunghezza;
    PuntoR c[8];
    // Posizione is the upper right corner of the curb, and the vertices run counterclockwise from
    // it. With the head at (0, 0), w = 1, hc = 0.5, D = 0.6 and L = 10, the curb spans x from -1
    // to 0 and the pile x from -0.8 to -0.2, down to y = -10.
    c[0] = Posizione;
    c[1] = c[0] - PuntoR(w, 0.0);
    c[2] = c[1] - PuntoR(0.0, hc);
    c[3] = c[2] + PuntoR((w - D) / 2.0, 0.0);
    // Centres the pile under the curb. If the pile is wider than the curb the offset turns
    // negative and the pile sticks out evenly on both sides.
    c[4] = c[3] - PuntoR(0.0, L - hc);
    c[5] = c[4] + PuntoR(D, 0.0);
    c[6] = c[5] + PuntoR(0.0, L - hc);
    c[7] = c[6] + PuntoR((w - D) / 2.0, 0.0);
    Sagoma.Svuota();
    Sagoma.Ridimensiona(8);
    for (int i = 0; i < 8; ++i) *Sagoma.Vertice(i) = c[i];
    Sagoma.ChiudiComeLettura();
}

void cParatia::Disegna(Ze_Dxf dxf, double scala, int evidenzia) {
    cIntervento::Disegna(dxf, scala, evidenzia);
    for (int i = 0; i < NumeroTiranti; ++i) Tiranti[i]->Disegna(dxf, scala, evidenzia);
}

void cParatia::Trasla(PuntoR v) { Posizione += v; }

void cParatia::AssegnaPosizione(PuntoR p) {
    // The shift has to be taken before Posizione is overwritten, since the anchors need it below.
    PuntoR d = p - Posizione;
    Posizione = p;
    CostruisciSagoma();
    // Anchors take the wall's new x but keep their depth below the head: if the head goes from 10
    // to 12, an anchor at 8 goes to 10.
    for (int i = 0; i < NumeroTiranti; ++i)
        Tiranti[i]->AssegnaPosizione(PuntoR(p.x, Tiranti[i]->Posizione.y + d.y));
}

double cParatia::Altezza() { return Lunghezza; }

void cParatia::ImpostaAttivo(int attivo) {
    Attivo = attivo;
    for (int i = 0; i < NumeroTiranti; ++i) Tiranti[i]->ImpostaAttivo(attivo);
}

int cParatia::IntersecaSuperficie(cPolilinea* superficie) {
    if (!superficie) return 0;
    LPointR punti;
    // The surface is compared with the pile tip. With the head at 10 and a length of 8 the tip is
    // at 2: a surface passing at 3 is crossed, one at 1 is left to the anchor test below.
    if (superficie->PuntiInAscissa(Posizione.x, punti) > 0 && Posizione.y - Lunghezza < punti.Punto(0)->y) return 1;
    for (int i = 0; i < NumeroTiranti; ++i)
        if (Tiranti[i]->IntersecaSuperficie(superficie)) return 1;
    return 0;
}

double cParatia::ForzaTiranti(PuntoR a, PuntoR b) { return ForzaTagliaTiranti(Tiranti, NumeroTiranti, a, b); }

// ---------------------------------------------------------------------------
// Anchors

int cParatia::ResistenzeTirantiDefinite() const { return ::ResistenzeTirantiDefinite(Tiranti, NumeroTiranti); }

// Sums the horizontal parts of the forces the anchors give for this failure line. Resistenza uses
// the sum to choose among the stored diagrams, so it must be per metre like LivelliTiro.
double cParatia::ForzaTirantiOrizzontale(const cPolilinea* linea) const {
    double f = 0.0;
    for (int i = 0; i < NumeroTiranti; ++i) f += Tiranti[i]->ForzaTirante(linea, &Posizione).x;
    return f;
}

// Works from the anchors' tension alone, with no failure line, and gives the total horizontal
// force in x and its ordinate in y. The ordinate is the force-weighted mean: 100 at y = 8 and 300
// at y = 4 give 400 acting at (800 + 1200) / 400 = 5.
PuntoR cParatia::RisultanteTiranti() const {
    double f = 0.0, m = 0.0;
    for (int i = 0; i < NumeroTiranti; ++i) {
        const cTirante* t = Tiranti[i];
        if (!(t->Interasse > 0.0)) continue;  // no force per metre without a spacing
        double fi = std::cos(t->Inclinazione * GRADI_RADIANTI) * t->Tiro / t->Interasse;
        f += fi;
        m += t->Posizione.y * fi;
    }
    // With no anchor force the resultant acts at the head.
    return PuntoR(f, f != 0.0 ? m / f : Posizione.y);
}

// ---------------------------------------------------------------------------
// Section

double cParatia::MomentoUltimoSezione() const {
    // A generic section has no materials to analyse, so the user's moment is returned as it
    // stands. Like the other results of this method it is per pile; CalcolaDiagrammi divides by
    // the spacing.
    if (TipoPali == PALI_MATERIALE_GENERICO) return MomentoSezione;
    ParametriMateriali m;
    MaterialeSezioneMuri(m, Rck, Fyk, 2600.0, Normativa);
    AnalisiSezione s(DiametroPali * 100.0, m);
    if (TipoPali == PALI_MICROPALI) {
        s.FerriTubo(DiametroTubolare, SpessoreTubolare);
    } else {
        // A local copy, because the bar count routine takes the percentage by pointer and this
        // method must leave the stored value alone.
        double p = PercentualeArmatura;
        int n = NumeroFerriPalo(DiametroPali * 100.0, DiametroFerri, 10.0, Copriferro, &p);
        s.FerriCircolari(n, DiametroFerri, 10.0, Copriferro);
    }
    return MomentoResistenteNZero(s);
}

// Shear resistance of one pile, not of a metre of wall; CalcolaDiagrammi divides it by the
// spacing.
double cParatia::TaglioUltimoSezione() const {
    if (TipoPali == PALI_MICROPALI) {
        const double de = DiametroTubolare * 0.1;
        const double di = (DiametroTubolare - 2.0 * SpessoreTubolare) * 0.1;
        // The two factors with pi reduce to one half, so the area that counts is (de² - di²) / 2.
        // A diameter of 100 and a thickness of 10 give de = 10, di = 8 and an area of 18,
        // multiplied by the reduced steel strength over the square root of 3.
        return (2.0 / kPi) * (kPi / 4.0) * (de * de - di * di) * (Fyk / 1.05) / std::sqrt(3.0);
    }
    if (TipoPali == PALI_MATERIALE_GENERICO) return TaglioSezione;
    // For Rck = 250 the unit shear is 100 / 35 + 14 = 16.86. On a 0.6 m pile, 2827 cm2 after the
    // factor 10000, that makes about 47660. The reinforcement is not counted.
    const double tau = (Rck - 150.0) / 35.0 + 14.0;
    return kPi * DiametroPali * DiametroPali / 4.0 * 10000.0 * tau;
}

// ---------------------------------------------------------------------------
// Limit forces

double cParatia::ForzaMensola(double y0, const cPoligono& A, const cPoligono& B) const {
    // Limit force per metre for a wall without anchors when the failure line meets it at y0. A
    // search finds the rotation point of the part below y0, then the force is lowered wherever the
    // pile would bend beyond MomentoUltimo, which must already be set.
    const double yh = Posizione.y, yt = yh - Lunghezza, Mu = MomentoUltimo;
    // The force acts one third of the way up from y0 to the head: y0 = 4 and a head at 10 give 6.
    const double ya = y0 + (yh - y0) / 3.0;
    const cPoligono a1 = SottoY(A, y0), b1 = SottoY(B, y0);
    // The search starts 1 cm above the tip and climbs in steps of 0.1. Each overshoot steps back
    // and halves the step, so it ends when the moments balance within 100 or the step drops below
    // 0.00001.
    double z = yt + 0.01, passo = 0.1;
    double F = 0.0;
    cPoligono az;
    // Rotation point z of the embedded part: above it the pressure of the
    // first side, below it the reaction of the second, in equilibrium with
    // the force applied at ya.
    for (int iter = 0; iter < 100000; ++iter) {
        az = SopraY(a1, z);
        const cPoligono bz = SottoY(b1, z);
        PuntoR ca, cb;
        const double E = AreaCentro(az, ca), P = AreaCentro(bz, cb);
        F = E - P;
        // All moments are taken about z. The reaction's centroid lies below z, so Hb is negative
        // and balance means M = Ha - Hb.
        const double M = (ya - z) * F, Ha = E * (ca.y - z), Hb = P * (cb.y - z);
        if (std::fabs(M - Ha + Hb) < 100.0) break;
        if (M + Hb > Ha) {
            z += passo;
        } else {
            z -= passo;
            passo /= 2.0;
        }
        if (passo < 0.00001) break;
    }
    const double F0 = F;
    // The bending moment along the pile must not exceed the section's.
    const int n = A.NumeroVertici();
    // Bending is checked at the vertices of A except the first and last, and only at those below
    // the point where the force acts.
    for (int i = 1; i <= n - 2; ++i) {
        const double yi = A.Vertice(i)->y;
        if (!(ya > yi)) continue;
        PuntoR cg;
        const double g = AreaCentro(SopraY(az, yi), cg);
        const double Mi = (ya - yi) * F - g * (cg.y - yi);
        // Solves the moment equation for the force that gives exactly Mu. With ya = 6, yi = 4, no
        // pressure in between and Mu = 10000, the force drops to 10000 / 2 = 5000. Later vertices
        // are tested with the force already lowered.
        if (std::fabs(Mi) > Mu) F = std::min(F, std::fabs(Mu + g * (cg.y - yi)) / (ya - yi));
    }
    return std::min(F, F0);
}

// Same search as ForzaMensola with a known anchor force fa acting at yf. The anchor enters both
// the force balance and the moments about the rotation point.
double cParatia::ForzaAncorata(double y0, const cPoligono& A, const cPoligono& B, double fa, double yf) const {
    const double yh = Posizione.y, yt = yh - Lunghezza, Mu = MomentoUltimo;
    const double ya = y0 + (yh - y0) * 0.3333;
    double z = yt + 0.01, passo = 0.1;
    const cPoligono a1 = SottoY(A, y0), b1 = SottoY(B, y0);
    PuntoR c;
    double C = AreaCentro(a1, c);
    double D = fa + C;
    double H = (ya - z) * D;
    double I = C * (c.y - z) + fa * (yf - z);
    // The first trial takes the whole pressure below y0 and no reaction. If pressure and anchor
    // already give a larger moment than their sum applied at ya, no rotation point is sought and
    // that sum is the limit force.
    if (I > H) return D;
    cPoligono az;
    for (int iter = 0; iter < 1000; ++iter) {
        if (std::fabs(H - I) < 100.0) break;
        const cPoligono bz = SottoY(b1, z);
        az = SopraY(a1, z);
        PuntoR r;
        C = AreaCentro(az, c);
        const double R = AreaCentro(bz, r);
        // Horizontal balance: pressure above z plus anchor, less the reaction below z. In the
        // moment two lines down the reaction's arm is z - r.y, positive because its centroid lies
        // below z.
        D = C - R + fa;
        H = (ya - z) * D;
        I = C * (c.y - z) + fa * (yf - z) + R * (z - r.y);
        if (H > I) {
            z += passo;
        } else {
            z -= passo;
            passo /= 2.0;
        }
        if (passo < 0.0001) break;
    }
    const double D0 = D;
    // If the loop stops before its first cut, az is still empty. The very low top then makes the
    // check below count no pressure above any vertex.
    const double cima = az.NumeroVertici() > 0 ? az.PuntoMassimo().y : -1e20;
    const int n = B.NumeroVertici();
    for (int j = 1; j <= n - 2; ++j) {
        const double yj = B.Vertice(j)->y;
        if (!(ya > yj)) continue;
        double x = 0.0;
        PuntoR cx;
        if (yj < cima) x = AreaCentro(SopraY(az, yj), cx);
        // The anchor bends the pile only at sections below its own level.
        const double fj = yj < yf ? fa : 0.0;
        const double W = -x * (cx.y - yj) - (yf - yj) * fj;
        const double Mj = (ya - yj) * D + W;
        // W gathers the moments that do not depend on D, so the limit is (Mu - W) / (ya - yj).
        // With Mu = 10000, W = -4000 and an arm of 2, D becomes 7000, and 2 * 7000 - 4000 is again
        // 10000.
        if (std::fabs(Mj) > Mu) D = std::min(D, std::fabs(Mu - W) / (ya - yj));
    }
    return std::min(D, D0);
}

// ---------------------------------------------------------------------------
// Diagrams and resisting force

void cParatia::DiagrammiResistenza(cPoligono* diagramma1, cPoligono* diagramma2) {
    if (!diagramma1 || !diagramma2) return;
    // Repeated vertices are removed in the caller's own polygons, which therefore come back
    // changed.
    diagramma1->EliminaDoppi();
    diagramma2->EliminaDoppi();
    CalcolaDiagrammi(*diagramma1, *diagramma2);
}

void cParatia::CalcolaDiagrammi(const cPoligono& A, const cPoligono& B) {
    // Twenty steps give 21 points from head to tip, and all diagrams use the same ordinates.
    // Resistenza relies on this when it looks up an index in the first diagram and uses it in
    // another.
    const double passo = Lunghezza / 20.0;
    const double yh = Posizione.y;
    // Per metre of wall; a spacing of zero is read as one pile per metre.
    const double interasse = InterassePali > 0.0 ? InterassePali : 1.0;
    // A coefficient of zero is read as 1, which avoids a division by zero and leaves the forces
    // unreduced.
    const double coeff = CoeffResistenza != 0.0 ? CoeffResistenza : 1.0;
    const double V = TaglioUltimoSezione() / interasse;
    // Must be set before the loops below, as both limit force methods read it. A pile moment of
    // 40000 at a spacing of 0.8 becomes 50000 per metre.
    MomentoUltimo = MomentoUltimoSezione() / interasse;
    SvuotaDiagrammi();

    if (NumeroTiranti == 0) {
        Diagrammi = new LPointR[1];
        NumeroDiagrammi = 1;
        LPointR& d = Diagrammi[0];
        for (int k = 0; k <= 20; ++k) {
            const double y = yh - k * passo;
            // The smaller of the rotation and bending limit and the shear limit counts: 30000
            // against 25000 with a coefficient of 1.3 stores about 19231.
            d.Aggiungi(PuntoR(std::min(ForzaMensola(y, A, B), V) / coeff, y));
        }
        if (ModoResistenza == RES_NORMALIZZATA) NormalizzaDiagramma(d, ResistenzaUtente);
        return;
    }
    const PuntoR r = RisultanteTiranti();
    Diagrammi = new LPointR[20];
    LivelliTiro = new double[20];
    NumeroDiagrammi = 20;
    for (int j = 0; j < 20; ++j) {
        // Spreads the levels evenly from zero to the full anchor force: a resultant of 1900 gives
        // 0, 100, 200 and so on up to 1900. Level 0 is the wall with its anchors unloaded.
        const double fj = j * r.x / 19.0;
        LivelliTiro[j] = fj;
        for (int k = 0; k <= 20; ++k) {
            const double y = yh - k * passo;
            Diagrammi[j].Aggiungi(PuntoR(std::min(ForzaAncorata(y, A, B, fj, r.y), V) / coeff, y));
        }
    }
}

double cParatia::Resistenza(double y, cPolilinea* linea, int conTiranti) {
    const double yh = Posizione.y;
    // The lowest AltezzaInefficace of the pile gives no resistance: a head at 10, a length of 8
    // and an ineffective height of 1 put the limit at 3.
    const double yc = yh - (Lunghezza - AltezzaInefficace);
    if (ModoResistenza == RES_COSTANTE) return y > yc ? ResistenzaUtente : 0.0;
    if (ModoResistenza == RES_LINEARE) {
        if (!(y > yc) || !(Lunghezza > 0.0)) return 0.0;
        // Grows from zero at yc at a rate set by the full length. With yc = 3, a length of 8 and a
        // user value of 8000, y = 7 gives 4 * 8000 / 8 = 4000.
        return (y - yc) * ResistenzaUtente / Lunghezza;
    }
    const double d = (conTiranti && NumeroTiranti > 0) ? ForzaTirantiOrizzontale(linea) : 0.0;
    // With no diagrams, or no diagram point for this y, only the anchors' horizontal force is
    // left.
    if (NumeroDiagrammi <= 0 || !Diagrammi) return d;
    const int i = PuntoSottoQuota(Diagrammi[0], y);
    if (i < 0) return d;
    int e = 0;
    // With no anchor force the search is skipped and diagram 0, built for zero force, is used.
    if (d != 0.0 && LivelliTiro) {
        double migliore = 1e300;
        for (int j = 0; j < NumeroDiagrammi; ++j) {
            // The nearest level is taken without interpolation: among 0, 100 and 200 a force of
            // 140 uses 100. On a tie the lower level stays, because the comparison is strict.
            double s = std::fabs(LivelliTiro[j] - d);
            if (s < migliore) {
                migliore = s;
                e = j;
            }
        }
    }
    if (i >= Diagrammi[e].count) return d;
    // The anchor force is not added here, since ForzaAncorata already counted it when the diagram
    // was built.
    return Diagrammi[e].Punto(i)->x;
}

void cParatia::IntervalloResistenza(double y, double* minimo, double* massimo) {
    // The limits start inverted. If no diagram has a point for this y they are returned that way,
    // minimum above maximum, so the caller can tell that nothing was found.
    double mn = 1e10, mx = -1e10;
    if (ModoResistenza == RES_COSTANTE) {
        mn = mx = ResistenzaUtente;
    } else if (ModoResistenza == RES_LINEARE) {
        // The height above the tip is held between 0 and Lunghezza, so a y below the tip gives 0
        // and one above the head gives the full user value.
        double h = std::max(std::min(y - (Posizione.y - Lunghezza), Lunghezza), 0.0);
        mn = mx = Lunghezza > 0.0 ? h * ResistenzaUtente / Lunghezza : 0.0;
    } else {
        for (int j = 0; j < NumeroDiagrammi && Diagrammi; ++j) {
            const int k = PuntoSottoQuota(Diagrammi[j], y);
            if (k < 0) continue;
            mn = std::min(mn, Diagrammi[j].Punto(k)->x);
            mx = std::max(mx, Diagrammi[j].Punto(k)->x);
        }
    }
    if (minimo) *minimo = mn;
    if (massimo) *massimo = mx;
}

double cParatia::ResistenzaMassima(double* ordinata) const {
    if (ModoResistenza == RES_COSTANTE || ModoResistenza == RES_LINEARE) {
        if (ordinata) *ordinata = Posizione.y;
        return ResistenzaUtente;
    }
    // Starting from zero means that missing diagrams, or ones with no positive force, return 0
    // with ordinate 0. Among equal maxima the first met is kept, the highest point of its diagram.
    double m = 0.0, y = 0.0;
    for (int j = 0; j < NumeroDiagrammi && Diagrammi; ++j) {
        for (int k = 0; k < Diagrammi[j].count; ++k) {
            const PuntoR p = *Diagrammi[j].Punto(k);
            if (p.x > m) {
                m = p.x;
                y = p.y;
            }
        }
    }
    if (ordinata) *ordinata = y;
    return m;
}

// ---------------------------------------------------------------------------
// Equality

int cParatia::Uguale(const cIntervento* altro) const {
    if (altro == this) return 1;
    auto o = dynamic_cast<const cParatia*>(altro);
    // A null pointer or another kind of intervention ends here as not equal.
    if (!o) return 0;
    // The diagrams, MomentoUltimo and the Riserva fields are left out, so walls with the same
    // input are equal even if only one has been calculated. NumeroTiranti must match before the
    // loop below can index both lists.
    if (!(Lunghezza == o->Lunghezza && DiametroPali == o->DiametroPali && InterassePali == o->InterassePali &&
          LarghezzaCordolo == o->LarghezzaCordolo && AltezzaCordolo == o->AltezzaCordolo && Rck == o->Rck &&
          DiametroTubolare == o->DiametroTubolare && SpessoreTubolare == o->SpessoreTubolare &&
          AltezzaInefficace == o->AltezzaInefficace && TipoPali == o->TipoPali &&
          NumeroTiranti == o->NumeroTiranti && Copriferro == o->Copriferro && DiametroFerri == o->DiametroFerri &&
          Fyk == o->Fyk && PercentualeArmatura == o->PercentualeArmatura &&
          ResistenzaUtente == o->ResistenzaUtente && Attivo == o->Attivo && Posizione == o->Posizione &&
          GradoSicurezza == o->GradoSicurezza && AltezzaScavo == o->AltezzaScavo &&
          AreaSezione == o->AreaSezione && InerziaSezione == o->InerziaSezione &&
          TaglioSezione == o->TaglioSezione && ModuloElastico == o->ModuloElastico &&
          MomentoSezione == o->MomentoSezione))
        return 0;
    // The anchors are compared by value: an editor's backup copy of an
    // unchanged wall is equal to it.
    for (int i = 0; i < NumeroTiranti; ++i)
        if (!Tiranti[i]->Uguale(o->Tiranti[i])) return 0;
    return 1;
}

// ---------------------------------------------------------------------------
// Records

namespace {

// The wall's sizes, in the order of the data file and of the text form.
constexpr auto DimensioniParatia = [](auto& s, auto& p) {
    // Reader and writer share this list, so its order is the file format: moving or inserting an
    // entry makes existing records unreadable.
    for (auto* v : {&p.Lunghezza, &p.DiametroPali, &p.InterassePali, &p.LarghezzaCordolo, &p.AltezzaCordolo, &p.Rck,
                    &p.DiametroTubolare, &p.SpessoreTubolare, &p.AltezzaInefficace})
        s.F64(*v);
};

// The section's properties, stored after release 20181215; at the end of
// the text form too.
constexpr auto CampiSezioneParatia = [](auto& s, auto& p) {
    for (auto* v : {&p.ModuloElastico, &p.InerziaSezione, &p.AreaSezione, &p.TaglioSezione, &p.MomentoSezione})
        s.F64(*v);
};

// The wall's record after the base part: the reinforcement came after
// release 20131217; the diagrams, with the anchor-force levels when there
// are anchors, and the anchors, kept as read (a copy would reset their
// strength mode and coefficient, and a later save would store the
// defaults).
constexpr auto CampiParatia = [](auto& s, auto& p, int32_t release) {
    using S = decltype(s);
    DimensioniParatia(s, p);
    // Fixed-width copies go through the stream. When writing they carry the current values; when
    // reading they are overwritten and checked before the object takes them.
    int32_t tipo = p.TipoPali, nTiranti = p.NumeroTiranti;
    s.I32(tipo);
    s.I32(nTiranti);
    if constexpr (InLettura<S>) {
        if (!s.Ok()) return;
        // An unknown pile kind or a negative count is a damaged record.
        if (tipo < PALI_CALCESTRUZZO || tipo > PALI_MATERIALE_GENERICO || nTiranti < 0) {
            s.Fallisci();
            return;
        }
        p.TipoPali = tipo;
    }
    s.F64(p.RiservaP1);
    s.F64(p.RiservaP2);
    s.I32(p.RiservaPInt);
    s.F64(p.PercentualeArmatura);
    s.F64(p.MomentoUltimo);
    CampiArmatura(s, p, release > RELEASE_PARATIA_ARMATURA, 4.0);
    int32_t nDiagrammi = p.NumeroDiagrammi;
    s.I32(nDiagrammi);
    if constexpr (InLettura<S>) {
        if (!s.Ok()) return;
        // The order matters: the diagrams come first in the record, and the anchor count is
        // checked against the stream before any anchor is built. Any failure empties the wall and
        // marks the stream as failed.
        if (!LeggiDiagrammi(s, p.Diagrammi, p.LivelliTiro, p.NumeroDiagrammi, nDiagrammi, nTiranti > 0) ||
            !s.Contiene(nTiranti, MINIMO_RECORD_FIGLIO) ||
            !LeggiFigli(p.Tiranti, p.NumeroTiranti, nTiranti, [&](cTirante& t) { return t.Leggi(s, release); })) {
            p.Svuota();
            s.Fallisci();
            return;
        }
    } else {
        // Must mirror the reading order: all diagrams, then one level per diagram if there are
        // anchors, then the anchors. Zeros stand in for absent levels so that the number of values
        // still matches.
        for (int i = 0; i < p.NumeroDiagrammi; ++i) p.Diagrammi[i].ScriviBinario(s);
        if (p.NumeroTiranti > 0)
            for (int i = 0; i < p.NumeroDiagrammi; ++i) s.F64(p.LivelliTiro ? p.LivelliTiro[i] : 0.0);
        for (int i = 0; i < p.NumeroTiranti; ++i) p.Tiranti[i]->Scrivi(s);
    }
    // With an older record these fields keep the values the object already had, for a new wall
    // those of its constructor.
    if (release >= RELEASE_PARATIA_SEZIONE) {
        CampiSezioneParatia(s, p);
        if constexpr (InLettura<S>) {
            if (!s.Ok()) p.Svuota();
        }
    }
};

}  // namespace

int cParatia::Scrivi(BinWriter& w) const {
    cIntervento::Scrivi(w);
    // The largest release number switches on each release-dependent field, so a save is always in
    // the newest layout.
    CampiParatia(w, *this, std::numeric_limits<int32_t>::max());
    return w.Ok() ? 1 : 0;
}

int cParatia::Leggi(BinReader& r, int release) {
    // The object may already hold anchors and diagrams; they are released before the counts are
    // overwritten.
    Svuota();
    if (!cIntervento::Leggi(r, release)) return 0;
    CampiParatia(r, *this, release);
    return r.Ok() ? 1 : 0;
}

int cParatia::LeggiTesto(std::FILE* f) {
    Svuota();
    if (!cIntervento::LeggiTesto(f)) return 0;
    LettoreTesto l(f);
    DimensioniParatia(l, *this);
    if (!l.Ok()) return 0;
    int tipo = 0, nTiranti = 0;
    if (std::fscanf(f, "%d %d\n", &tipo, &nTiranti) != 2) return 0;
    // The counts are checked before they size anything, and a bad value stops the reading with the
    // wall still empty.
    if (tipo < PALI_CALCESTRUZZO || tipo > PALI_MATERIALE_GENERICO || nTiranti < 0 || nTiranti > MASSIMO_TESTO)
        return 0;
    TipoPali = tipo;
    if (std::fscanf(f, "%lf\n", &RiservaP1) != 1 || std::fscanf(f, "%lf\n", &RiservaP2) != 1 ||
        std::fscanf(f, "%d\n", &RiservaPInt) != 1)
        return 0;
    // Unlike the binary record, the text form has no release test: cover, bar diameter and Fyk
    // must be present.
    for (double* p : {&PercentualeArmatura, &MomentoUltimo, &Copriferro, &DiametroFerri, &Fyk})
        if (std::fscanf(f, "%lf\n", p) != 1) return 0;
    int nDiagrammi = 0;
    if (std::fscanf(f, "%d\n", &nDiagrammi) != 1 || nDiagrammi < 0 || nDiagrammi > MASSIMO_TESTO) return 0;
    // Whether levels follow the diagrams depends on the anchor count read earlier, although the
    // anchors themselves come later in the text.
    if (!LeggiDiagrammiTesto(f, Diagrammi, LivelliTiro, NumeroDiagrammi, nDiagrammi, nTiranti > 0)) {
        Svuota();
        return 0;
    }
    if (!LeggiFigli(Tiranti, NumeroTiranti, nTiranti, [&](cTirante& t) { return t.LeggiTesto(f); })) {
        Svuota();
        return 0;
    }
    CampiSezioneParatia(l, *this);
    // Anchors and diagrams are already loaded here, so a failure in the last fields has to release
    // them to avoid leaving a half-read wall.
    if (!l.Ok()) {
        Svuota();
        return 0;
    }
    return 1;
}
