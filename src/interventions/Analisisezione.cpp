/*
 * Computes the forces a cross-section carries under a linear strain field and, from them, its
 * resistance domain of axial force and moment. A section holds polygons with stress-strain laws,
 * groups of bars and optional reinforcements, in coordinates shifted by an origin taken from the
 * first polygon. A domain point needs a fixed order: PosizionaAsse places the neutral axis in P0
 * and P1, CurvaturaLimite finds the curvature the materials allow, and PuntoLimite builds the
 * strain plane Piano and sums the resultants. These steps share P0, P1, Limite and Piano, so one
 * object cannot run two computations at once. Compression is positive, tension negative.
 */
#include "Analisisezione.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Pl_messaggi.h"
#include "U_liste.h"
#include "Ze_lingua.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The steel flags of the polygons, kept while a domain is computed (the
// concrete carries no tension in the domain). Shared by every section: two
// domain computations never interleave.
Lista<int> gFlagAcciaioSalvati;

// Diameters are in millimetres and section coordinates in centimetres, hence the factor 0.1. A 16
// mm bar gives d = 1.6 and an area of 2.01 square centimetres.
double AreaBarra(double diametroMm) {
    double d = diametroMm * 0.1;
    return d * d * kPi / 4.0;
}

// Moments of a ring as CalcolaMomentiPoligono gives them.
struct Momenti {
    // The letters name the powers integrated, not the axis of bending: Ixx is the integral of x
    // squared, Ixy2 that of x times y squared, Ix2y that of x squared times y. IntegraTensione
    // relies on this reading.
    double A = 0, Sx = 0, Sy = 0, Ixx = 0, Iyy = 0, Ixy = 0, Ix3 = 0, Iy3 = 0, Ixy2 = 0, Ix2y = 0;
};

Momenti MomentiAnello(const std::vector<PuntoR>& v) {
    Momenti m;
    m.A = CalcolaMomentiPoligono(v.data(), static_cast<int>(v.size()), m.Sx, m.Sy, m.Ixx, m.Iyy, m.Ixy, m.Ix3,
                                 m.Iy3, m.Ixy2, m.Ix2y);
    return m;
}

// Integral of (c0 + c1 e + c2 e^2) over the ring, and the same weighted by x
// and by y, with e = a x + b y + c: (sum x, sum y, N).
PuntoR3D IntegraTensione(const Momenti& m, PuntoR3D pl, double c0, double c1, double c2) {
    // The square of e is expanded term by term, so each result is a sum of ring moments and the
    // integration is exact for a polynomial stress up to the second degree. The moments weighted
    // by x and y need the third-order terms for that reason.
    const double a = pl.x, b = pl.y, c = pl.z;
    double n = c0 * m.A + c1 * (a * m.Sx + b * m.Sy + c * m.A) +
               c2 * (a * a * m.Ixx + b * b * m.Iyy + c * c * m.A + 2 * (a * b * m.Ixy + a * c * m.Sx + b * c * m.Sy));
    double mx = c0 * m.Sx + c1 * (a * m.Ixx + b * m.Ixy + c * m.Sx) +
                c2 * (a * a * m.Ix3 + b * b * m.Ixy2 + c * c * m.Sx +
                      2 * (a * b * m.Ix2y + a * c * m.Ixx + b * c * m.Ixy));
    double my = c0 * m.Sy + c1 * (a * m.Ixy + b * m.Iyy + c * m.Sy) +
                c2 * (a * a * m.Ix2y + b * b * m.Iy3 + c * c * m.Sy +
                      2 * (a * b * m.Ixy2 + a * c * m.Ixy + b * c * m.Iyy));
    return {mx, my, n};
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction

AnalisiSezione::AnalisiSezione(double larghezza, double altezza, const ParametriMateriali& materiale,
                               const WORK_STAFFE* staffe) {
    Prepara(cPoligono(0.0, 0.0, larghezza, altezza), materiale, staffe);
}

// The circle becomes a polygon in the square from (0, 0) to (d, d), so the polygon integration
// serves round sections as well. AggiungiPoligono then shifts it by Origine, which FerriCircolari
// depends on when it reads the radius.
AnalisiSezione::AnalisiSezione(double diametro, const ParametriMateriali& materiale, const WORK_STAFFE* staffe) {
    Prepara(cPoligono(PuntoR(0.0, 0.0), PuntoR(diametro, diametro), 32, 0.0, 360.0), materiale, staffe);
}

void AnalisiSezione::Prepara(const cPoligono& contorno, const ParametriMateriali& materiale,
                             const WORK_STAFFE* staffe) {
    cPoligonoSezione p(contorno, materiale, staffe);
    AggiungiPoligono(p);
    // The region keeps the outline in the caller's coordinates, while the copy stored in Poligoni
    // has been shifted by Origine. The two must not be compared without that shift.
    RegioneContorno.Aggiungi(contorno);

    SvuotaFerri();
    // The solid outline runs counter-clockwise, every further polygon is a
    // void and runs clockwise.
    for (int i = 0; i < NumeroPoligoni(); ++i) {
        double a = Poligoni[i].Contorno.Area();
        if ((i == 0 && a < 0.0) || (i > 0 && a > 0.0)) Poligoni[i].Contorno.InvertiVerso();
    }
    Modo = 1;
    // Builds the laws again on the stored polygon, so that LegameInUso points to laws this element
    // holds. Group -1 means that no bars confine it.
    if (!Poligoni.empty()) CostruisciLegami(Poligoni[0], -1);

    std::vector<const PuntoR*> anelli;
    std::vector<int> conteggi;
    for (const auto& q : Poligoni) {
        anelli.push_back(q.Contorno.Vertici());
        conteggi.push_back(q.Contorno.NumeroVertici());
    }
    // Must follow the change of direction above, since the sign of each ring's area depends on the
    // way it runs. The assignment also replaces any bar area gathered before; AggiungiFerri adds
    // to it afterwards.
    Proprieta = CalcolaProprietaSezione(NumeroPoligoni(), anelli.data(), conteggi.data());
    if (!Poligoni.empty()) {
        BoxMin = Poligoni[0].Contorno.PuntoMinimo();
        BoxMax = Poligoni[0].Contorno.PuntoMassimo();
    }
    Piano = PuntoR3D();
}

// The section owns Dominio and Limite. Both may be null here, because the domain computation frees
// them and resets the pointers when it ends.
AnalisiSezione::~AnalisiSezione() {
    RegioneContorno.Svuota();
    for (auto& p : Poligoni) p.Svuota();
    Poligoni.clear();
    SvuotaFerri();
    Rinforzi.Svuota();
    delete Dominio;
    delete Limite;
}

// Works on a copy and leaves the source where it was. The first polygon fixes Origine and later
// ones are shifted by the same amount, so their relative positions are kept. The laws can be built
// before the shift because they use the size of the box, not its position.
int AnalisiSezione::AggiungiPoligono(const cPoligonoSezione& sorgente, int gruppoConfinante) {
    cPoligonoSezione p(sorgente);
    if (Poligoni.empty()) p.Contorno.Area(&Origine);
    CostruisciLegami(p, gruppoConfinante);
    p.Contorno.Trasla(PuntoR() - Origine);
    for (int i = 0; i < p.Contorno.NumeroVertici(); ++i) {
        BoxMin = MinimoPunti(BoxMin, *p.Contorno.Vertice(i));
        BoxMax = MassimoPunti(BoxMax, *p.Contorno.Vertice(i));
    }
    Poligoni.push_back(p);
    return 1;
}

// The stress-strain laws of a polygon from its material (Algorithms of the
// concrete, steel and user laws). The polygon box gives the sizes of a
// confined core.
void AnalisiSezione::CostruisciLegami(cPoligonoSezione& p, int gruppoConfinante) {
    using C = cCaratteristiche;
    // The polygon must arrive with null pointers or with laws of its own, since they are deleted
    // here before new ones are made. LegameInUso stays null for a material type none of the
    // branches handles, and IntegraPoligoni then skips the polygon.
    delete p.LegameNonConfinato;
    delete p.LegameConfinato;
    p.LegameNonConfinato = new cCaratteristiche();
    p.LegameConfinato = new cCaratteristiche();
    p.LegameInUso = nullptr;
    C& u = *p.LegameNonConfinato;
    C& k = *p.LegameConfinato;
    const ParametriMateriali& m = p.Materiale;
    const PuntoR box = p.Contorno.Ingombro();
    const double bx = box.x, hy = box.y;
    const double kh = m.ValoreExtra;  // steel hardening ratio

    if (m.Tipo == 0) {
        const double fcd = m.Fcd, fck = m.Fck, fctd = m.Fctd, fyd = m.Fyd, es = m.ModuloAcciaio, ec = m.ModuloElastico;
        const int tipo = m.Codice;
        const WORK_STAFFE* st = p.Staffe;
        const double rho = st ? st->Rapporto : 0.0, passo = st ? st->Passo : 0.0;
        // Both laws start from the same values, so the confined one is usable even when no branch
        // below changes it.
        for (C* l : {&u, &k}) {
            (*l)[C::FC] = fcd;
            (*l)[C::FC2] = fcd;
            (*l)[C::FCTD] = fctd;
            (*l)[C::EPSYD_T] = es != 0.0 ? -fyd / es : 0.0;
        }
        double K = 0.0;
        if (tipo == 3 && st && fcd != 0.0) {
            // The modified Kent-Park law for confined concrete, whose constants expect f in MPa,
            // hence the factor 0.1. With rho = 0.01, fyd = 3900 and fcd = 130, K is 1 + 39 / 130 =
            // 1.3.
            K = 1.0 + rho * fyd / fcd;
            const double f = fcd * 0.1;
            double den = (3.0 + 0.29 * f) / (145.0 * f - 1000.0) - 0.002 * K;
            // The spacing divides here, so a spacing of practically zero leaves the stirrup term
            // out.
            if (passo > 0.001) den += 0.75 * rho * std::sqrt(std::max(bx, hy) / passo);
            k[C::K] = K;
            k[C::Z] = den != 0.0 ? 0.5 / den : 0.0;
        }
        const bool confinato4 = tipo == 4 && st && gruppoConfinante >= 0 && gruppoConfinante < NumeroGruppi() &&
                                fcd != 0.0;
        if (confinato4) {
            // Mander's model: ke lowers the confinement for the arches between neighbouring bars,
            // ks for those between stirrups, and fl is the lateral pressure that remains.
            // SommaDistanzeFerri supplies squared distances, as the formula for ke requires.
            const double bc = bx - 3.0, dc = hy - 3.0;
            const double S = SommaDistanzeFerri(gruppoConfinante);
            const double ke = bc * dc != 0.0 ? 1.0 - S / (6.0 * bc * dc) : 0.0;
            const double ks = (dc != 0.0 && bc != 0.0) ? (1.0 - 0.5 * passo / dc) * (1.0 - 0.5 * passo / bc) : 0.0;
            const double fl = 0.5 * ks * ke * rho * fyd;
            // With fl = 0 the expression gives 2.254 - 1.254 = 1, the unconfined strength. With fl
            // / fcd = 0.1 it gives about 1.565. The clamp at zero protects the square root.
            K = 2.254 * std::sqrt(std::max(0.0, 1.0 + 7.94 * fl / fcd)) - 2.0 * fl / fcd - 1.254;
            k[C::K] = K;
        }
        for (C* l : {&u, &k}) {
            (*l)[C::EPSCU] = m.AltaResistenza ? 0.0027 : 0.0035;
            (*l)[C::EPS0] = m.Eps0 != 0.0 ? m.Eps0 : (tipo == 1 ? 0.00135 : 0.002);
            // A strain given by the material replaces the default. The confined branches below run
            // later on purpose, as they overwrite these values in the confined law.
            if (m.EpsCu != 0.0) (*l)[C::EPSCU] = m.EpsCu;
        }
        if (tipo == 3 && st && fcd != 0.0) {
            // With K = 1.3, rho = 0.01 and fyd = 3900 the peak strain becomes 0.0026, the ultimate
            // strain 0.004 + 0.0117 = 0.0157, and the strength 1.3 fcd.
            k[C::EPS0] = 0.002 * K;
            k[C::EPSCU] = 0.004 + 0.9 * rho * (fyd * 0.1) / 300.0;
            k[C::FC] = K * fcd;
        }
        // Must come before the type 4 block, which reads the ultimate steel strain to find the
        // ultimate strain of the concrete. A zero in the material selects 0.01, stored negative as
        // tension.
        for (C* l : {&u, &k}) (*l)[C::EPSSU_T] = m.EpsSu != 0.0 ? -m.EpsSu : -0.01;
        if (confinato4) {
            const double esu = std::fabs(k[C::EPSSU_T]);
            k[C::EPS0] = (5.0 * (K - 1.0) + 1.0) * 0.002;
            k[C::FC] = K * fcd;
            k[C::EPSCU] = K != 0.0 ? 0.004 + 1.4 * rho * fyd * esu / (K * fcd) : k[C::EPSCU];
        }
        if (tipo == 0 && st && !Gruppi.empty() && fck > 0.0) {
            // The Eurocode 2 rule for confined concrete, applied when stirrups are given and a bar
            // group is already stored. The two formulas meet at s2 = 0.05 fck, where both give
            // 1.25 fck. For fck = 200 and s2 = 8, fckc is 240, the peak strain 0.00288 and the
            // ultimate strain 0.0115.
            const double s2 = rho * fyd;
            const double fckc = s2 <= 0.05 * fck ? fck * (1.0 + 5.0 * s2 / fck) : fck * (1.125 + 2.5 * s2 / fck);
            const bool sotto = k[C::FC] < fck;
            for (C* l : {&u, &k}) {
                (*l)[C::EPS0] = 0.002 * (fckc / fck) * (fckc / fck);
                (*l)[C::EPSCU] = 0.0035 + 0.2 * s2 / fck;
                if (sotto) (*l)[C::FC] = fckc * fcd / fck;
            }
        }
        for (C* l : {&u, &k}) {
            C& x = *l;
            // With no slope after the peak, IntegraPoligoni keeps the concrete stress flat from
            // EPS0 to EPSCU.
            x[C::E2] = 0.0;
            x[C::FYD_T] = -fyd;
            x[C::FSU_T] = -(fyd * kh + fyd);
            x[C::EC] = ec;
            x[C::ES] = es;
            // Both differences are negative, so the hardening slope comes out positive. For fyd =
            // 3900, kh = 0.1, a yield strain of -0.001857 and an ultimate strain of -0.01, it is
            // -390 / -0.008143, about 47900. EPSSU_T has to be final by now.
            const double de = x[C::EPSSU_T] - x[C::EPSYD_T];
            x[C::H_T] = de != 0.0 ? (x[C::FSU_T] - x[C::FYD_T]) / de : 0.0;
            // The strain at which the tensile strength is reached along the starting slope 2 FC /
            // EPS0 of the parabola. With FC = 130, EPS0 = 0.002 and fctd = 13 it is 0.0001.
            x[C::EPSCT] = x[C::FC] != 0.0 ? fctd / (2.0 * x[C::FC] / x[C::EPS0]) : 0.0;
        }
        // Type 3 without stirrups can still use the confined law, because it then holds the same
        // strengths and strains as the other one. Type 4 needs a valid confining group, otherwise
        // the unconfined law applies.
        p.LegameInUso = (tipo == 3 || (tipo == 4 && confinato4)) ? &k : &u;
    } else if (m.Tipo == 1) {
        const double fyd = m.Fyd;
        const double es = m.ModuloAcciaio != 0.0 ? m.ModuloAcciaio : m.ModuloElastico;
        // The steel law is symmetric: the tension entries are the compression ones with the sign
        // changed. FC2 and FSU_T are the stresses at the ultimate strain, hardening included.
        u[C::EPS0] = es != 0.0 ? fyd / es : 0.0;
        u[C::EPSYD_T] = -u[C::EPS0];
        u[C::EPSCU] = m.EpsSu != 0.0 ? m.EpsSu : 0.01;
        u[C::EPSSU_T] = -u[C::EPSCU];
        u[C::FC] = fyd;
        u[C::FYD_T] = -fyd;
        u[C::FC2] = (kh + 1.0) * fyd;
        u[C::FSU_T] = -(fyd * kh + fyd);
        u[C::ES] = es;
        u[C::EC] = es;
        // Bars that lie in a steel polygon get a flat yield branch through this zero. The polygon
        // itself still hardens, since IntegraPoligoni derives its slope from FC and FC2.
        u[C::H_T] = 0.0;
        p.LegameInUso = &u;
    } else if (m.Tipo == 2) {
        // Point 0 of each user table is the end of the elastic branch and point 1 the ultimate
        // state. The tension points need negative strains, ultimate below yield, or the strain
        // bands of IntegraPoligoni come out empty.
        u[C::EPS0] = m.PuntiCompressione[0].x;
        u[C::EPSCU] = m.PuntiCompressione[1].x;
        u[C::EPSYD_T] = m.PuntiTrazione[0].x;
        u[C::EPSSU_T] = m.PuntiTrazione[1].x;
        u[C::FC] = m.PuntiCompressione[0].y;
        u[C::FC2] = m.PuntiCompressione[1].y;
        u[C::FYD_T] = m.PuntiTrazione[0].y;
        u[C::FSU_T] = m.PuntiTrazione[1].y;
        u[C::EC] = u[C::EPS0] != 0.0 ? u[C::FC] / u[C::EPS0] : 0.0;
        u[C::ES] = u[C::EPSYD_T] != 0.0 ? std::fabs(u[C::FYD_T] / u[C::EPSYD_T]) : 0.0;
        p.LegameInUso = &u;
    }
}

// ---------------------------------------------------------------------------
// Bars

void AnalisiSezione::AggiungiFerri(const cFerriSezione& sorgente, int trasla) {
    cFerriSezione g(sorgente);
    for (int i = 0; i < g.Numero; ++i) {
        WORK_FERRO& f = g.Ferri[i];
        // The area is worked out again from the diameter, whatever the caller stored. A caller
        // that knows only an area must therefore supply the equivalent diameter, as FerriTubo
        // does.
        f.Area = AreaBarra(f.Diametro);
        // Bars given in the coordinates of the original outline need the shift; those generated
        // around the origin are passed with trasla 0.
        if (trasla) f.Posizione = f.Posizione - Origine;
        Proprieta.AreaFerri += f.Area;
    }
    // The first bar decides for the whole group, so a group should lie within one polygon. The
    // first polygon containing that bar wins. With -1 the group has no law, and the resultant and
    // limit computations pass over it.
    g.IndicePoligono = -1;
    if (g.Numero > 0) {
        for (int i = 0; i < NumeroPoligoni(); ++i) {
            if (Poligoni[i].Contorno.PuntoInterno(g.Ferri[0].Posizione, 1)) {
                g.IndicePoligono = i;
                break;
            }
        }
    }
    Gruppi.push_back(g);
}

void AnalisiSezione::SvuotaFerri() {
    for (auto& g : Gruppi) g.Svuota();
    Gruppi.clear();
}

void AnalisiSezione::ImpostaFerri(int n, const WORK_FERRO* ferri) {
    // The old bars go before the arguments are checked, so a call with no bars simply removes
    // them. New ones are accepted only when the first polygon is concrete.
    SvuotaFerri();
    FlagTubo = 0;
    if (Poligoni.empty() || Poligoni[0].Materiale.Tipo != 0 || n <= 0 || !ferri) return;
    AggiungiFerri(cFerriSezione(ferri, n, 0), 1);
}

void AnalisiSezione::FerriCircolari(int n, double diametroFerro, double diametroStaffa, double copriferro) {
    SvuotaFerri();
    FlagTubo = 0;
    if (n <= 0 || Poligoni.empty() || Poligoni[0].Contorno.NumeroVertici() == 0) return;
    // The outline is centred on the origin, so the distance of its first vertex is the radius.
    // Cover is in centimetres and diameters in millimetres: with R = 30, cover 3, a 20 mm bar and
    // an 8 mm stirrup, r = 30 - 3 - 1 - 0.8 = 25.2.
    const double R = Poligoni[0].Contorno.Vertice(0)->Modulo();
    const double r = R - copriferro - diametroFerro * 0.1 / 2.0 - diametroStaffa * 0.1;
    std::vector<WORK_FERRO> ferri(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * kPi * i / n;
        ferri[i].Posizione = PuntoR(r * std::cos(a), r * std::sin(a));
        ferri[i].Diametro = diametroFerro;
        ferri[i].Area = AreaBarra(diametroFerro);
    }
    // AggiungiFerri adds to this total, so it starts from zero for the new ring of bars.
    Proprieta.AreaFerri = 0.0;
    AggiungiFerri(cFerriSezione(ferri.data(), n, 0), 0);
}

void AnalisiSezione::FerriTubo(double diametro, double spessore) {
    constexpr int n = 60;
    // The tube wall is replaced by 60 equal bars on its mean circle. For a diameter of 200 mm and
    // a thickness of 10 mm, r is 9.5 cm, each bar has 0.995 square centimetres, and the equivalent
    // diameter is 11.25 mm.
    const double r = 0.05 * (diametro - spessore);
    const double area = kPi * (diametro - spessore) * spessore * 0.01 / n;
    const double d = std::sqrt(4.0 * area / kPi) * 10.0;
    std::vector<WORK_FERRO> ferri(n);
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * kPi * i / n;
        ferri[i].Posizione = PuntoR(r * std::cos(a), r * std::sin(a));
        ferri[i].Diametro = d;
        ferri[i].Area = area;
    }
    FlagTubo = 1;
    Proprieta.AreaFerri = 0.0;
    AggiungiFerri(cFerriSezione(ferri.data(), n, 0), 0);
}

// Adds the squared distance from each bar to its nearest partner, leaving out pairs already
// counted. Four bars numbered round a square of side 20 pair as 0-1, 1-2, 2-3 and 3-0 and give 4 x
// 400 = 1600. A single bar gives 0.
double AnalisiSezione::SommaDistanzeFerri(int gruppo) const {
    if (gruppo < 0 || gruppo >= NumeroGruppi()) return 0.0;
    const cFerriSezione& g = Gruppi[gruppo];
    std::vector<std::pair<int, int>> coppie;
    double somma = 0.0;
    for (int i = 0; i < g.Numero; ++i) {
        double migliore = 1e30;
        int j = -1;
        for (int k = 0; k < g.Numero; ++k) {
            if (k == i) continue;
            bool gia = false;
            for (auto& c : coppie)
                if ((c.first == i && c.second == k) || (c.first == k && c.second == i)) gia = true;
            if (gia) continue;
            double d = (g.Ferri[k].Posizione - g.Ferri[i].Posizione).ModuloQuadro();
            if (d < migliore) {
                migliore = d;
                j = k;
            }
        }
        // No unused partner is left for this bar, as happens to the second of two bars, and the
        // sum ends here.
        if (j < 0) break;
        coppie.emplace_back(i, j);
        somma += migliore;
    }
    return somma;
}

// An index out of range gives null, so callers can pass the -1 of a group that lies in no polygon.
const cCaratteristiche* AnalisiSezione::Legame(int i) const {
    if (i < 0 || i >= NumeroPoligoni()) return nullptr;
    return Poligoni[i].LegameInUso;
}

const ParametriMateriali* AnalisiSezione::Materiale(int i) const {
    if (i < 0 || i >= NumeroPoligoni()) return nullptr;
    // The address is that of an element of the polygon vector; it may become invalid as soon as
    // another polygon is added.
    return &Poligoni[i].Materiale;
}

double AnalisiSezione::AreaFerri(int i) const {
    double s = 0.0;
    for (int k = 0; k < NumeroGruppi(); ++k) {
        // An index of -1 sums the bars of all groups.
        if (i != -1 && k != i) continue;
        for (int j = 0; j < Gruppi[k].Numero; ++j) s += Gruppi[k].Ferri[j].Area;
    }
    return s;
}

// ---------------------------------------------------------------------------
// Evaluation of one state

double AnalisiSezione::Deformazione(PuntoR p) const {
    double e = Piano.x * p.x + Piano.y * p.y + Piano.z;
    // Rounding noise is cut to an exact zero, so that points on the neutral axis fall on the
    // border between the tension and compression bands.
    return std::fabs(e) < 1e-12 ? 0.0 : e;
}

// Cuts the ring down to the part whose strain lies between lo and hi, with one clipping pass per
// limit. It reads the current Piano, which must be set first. Fewer than three remaining vertices
// count as nothing: the output is emptied and 0 returned.
int AnalisiSezione::TagliaPoligonoDeformazione(const PuntoR* v, int n, double lo, double hi,
                                               std::vector<PuntoR>& out) const {
    out.clear();
    if (!v || n < 3) return 0;
    auto deform = [&](PuntoR p) {
        double e = Deformazione(p);
        // Vertices practically on a limit are moved exactly onto it. They then count as inside for
        // both neighbouring bands, and the sign test below finds no extra crossing beside them.
        if (std::fabs(e - lo) < 1e-12) e = lo;
        if (std::fabs(e - hi) < 1e-12) e = hi;
        return e;
    };
    auto passo = [&](const std::vector<PuntoR>& in, double limite, bool sopra, std::vector<PuntoR>& res) {
        res.clear();
        const size_t m = in.size();
        for (size_t i = 0; i < m; ++i) {
            const PuntoR s = in[i], e = in[(i + 1) % m];
            const double es = deform(s), ee = deform(e);
            const bool dentro = sopra ? es >= limite : es <= limite;
            if (dentro) res.push_back(s);
            if ((es - limite) * (ee - limite) < 0.0) {
                const double l = s.Distanza(e);
                if (l >= 1e-6) {
                    // Strain is linear along an edge, so the crossing follows by proportion: from
                    // -0.001 to 0.003 the zero lies at t = 0.25. Crossings almost on the starting
                    // vertex are dropped, as they would only repeat it.
                    const double t = (limite - es) / (ee - es);
                    if (t * l >= 1e-8) res.push_back(s + (e - s) * t);
                }
            }
        }
    };
    std::vector<PuntoR> ingresso(v, v + n), primo;
    double emax = -1e300;
    for (int i = 0; i < n; ++i) emax = std::max(emax, deform(v[i]));
    passo(ingresso, lo, true, primo);
    // When every vertex stays below the upper limit the second pass would change nothing and is
    // skipped.
    if (emax < hi) {
        out = std::move(primo);
    } else if (primo.size() >= 3) {
        passo(primo, hi, false, out);
    }
    if (out.size() < 3) out.clear();
    return static_cast<int>(out.size());
}

PuntoR3D AnalisiSezione::IntegraPoligoni() {
    using C = cCaratteristiche;
    PuntoR3D totale;
    std::vector<PuntoR> parte;
    for (auto& p : Poligoni) {
        const cCaratteristiche* lg = p.LegameInUso;
        if (!lg) continue;
        const C& l = *lg;
        const int tipo = p.Materiale.Tipo;
        const PuntoR* v = p.Contorno.Vertici();
        const int n = p.Contorno.NumeroVertici();
        auto banda = [&](double lo, double hi, double c0, double c1, double c2) {
            // Empty or reversed bands contribute nothing; written this way, the test also rejects
            // limits that are not a number.
            if (!(hi > lo)) return;
            if (TagliaPoligonoDeformazione(v, n, lo, hi, parte) < 3) return;
            totale += IntegraTensione(MomentiAnello(parte), Piano, c0, c1, c2);
        };
        // Second-band hardening (steel and user law): s0 + H (e - e1).
        auto incrudimento = [&](double s0, double e1, double H) {
            // The line s0 + H (e - e1) is rewritten as a constant plus a slope times e, the form
            // IntegraTensione takes. A slope of 10 or less is treated as a flat branch.
            if (std::fabs(H) > 10.0) return std::pair<double, double>(s0 - H * e1, H);
            return std::pair<double, double>(s0, 0.0);
        };
        const double e0 = l[C::EPS0], ecu = l[C::EPSCU];
        if (tipo == 0) {
            const double fc = l[C::FC], E2 = l[C::E2];
            if (e0 != 0.0) {
                if (p.Materiale.Codice == 0 || p.Materiale.Codice == 3)
                    banda(0.0, e0, 0.0, 2.0 * fc / e0 + E2, -fc / (e0 * e0));
                else
                    banda(0.0, e0, 0.0, fc / e0, 0.0);
            }
            banda(e0, ecu, fc, std::fabs(E2) > 10.0 ? E2 : 0.0, 0.0);
        } else if (tipo == 1 || tipo == 2) {
            banda(0.0, e0, 0.0, l[C::EC], 0.0);
            const double dc = ecu - e0;
            auto [a0, a1] = incrudimento(l[C::FC], e0, dc != 0.0 ? (l[C::FC2] - l[C::FC]) / dc : 0.0);
            banda(e0, ecu, a0, a1, 0.0);
            // Steel works in tension as well; a user law does so only when its flag is set. Both
            // strains are negative, so the ultimate one is the lower limit of the second band.
            if (tipo == 1 || p.Materiale.Acciaio == 1) {
                const double e3 = l[C::EPSYD_T], e4 = l[C::EPSSU_T];
                banda(e3, 0.0, 0.0, tipo == 1 ? l[C::EC] : l[C::ES], 0.0);
                const double dt = e4 - e3;
                auto [b0, b1] = incrudimento(l[C::FYD_T], e3, dt != 0.0 ? (l[C::FSU_T] - l[C::FYD_T]) / dt : 0.0);
                banda(e4, e3, b0, b1, 0.0);
            }
        }
    }
    return totale;
}

void AnalisiSezione::NotificaFerro(int, double) {}

// This implementation gives zero stress for every bar. It is consulted only when ModoFerriUtente
// is set.
double AnalisiSezione::TensioneFerroUtente(int, int*) { return 0.0; }

// The tension values serve both signs of strain. With fyd = 3900, an elastic modulus of 2100000
// and no hardening, a strain of -0.001 gives -2100 and one of -0.005 gives -3900.
double AnalisiSezione::TensioneFerro(const cCaratteristiche& l, double e) {
    using C = cCaratteristiche;
    const double es = l[C::ES], eyd = std::fabs(l[C::EPSYD_T]), esu = std::fabs(l[C::EPSSU_T]);
    const double fyd = -l[C::FYD_T], H = l[C::H_T];
    const double ae = std::fabs(e);
    const double segno = e < 0.0 ? -1.0 : 1.0;
    if (ae < eyd) return es * e;
    // CurvaturaLimite may put the outermost bar exactly at its ultimate strain. Without the small
    // tolerance, rounding could make that bar count as failed and drop its force to zero.
    if (ae <= esu + 1e-7) return H >= 10.0 ? segno * (fyd + H * (ae - eyd)) : segno * fyd;
    return 0.0;  // the bar has failed
}

PuntoR3D AnalisiSezione::RisultanteFerri(double* nFerri, PuntoR* momentiFerri, double* epsMax) {
    PuntoR3D totale;
    double emax = 0.0;
    int indice = 0;
    for (auto& g : Gruppi) {
        const cCaratteristiche* l = (g.IndicePoligono >= 0 && g.IndicePoligono < NumeroPoligoni())
                                        ? Poligoni[g.IndicePoligono].LegameInUso
                                        : nullptr;
        // The largest strain covers excluded bars and groups without a law too, because it is
        // taken before either is skipped.
        for (int k = 0; k < g.Numero; ++k) emax = std::max(emax, std::fabs(Deformazione(g.Ferri[k].Posizione)));
        if (!l) {
            // The message appears once, until CalcolaDominio clears the flag; otherwise every
            // trial position of the axis would show it again.
            if (!avvisoFerri_) ShowMessage("workc");
            avvisoFerri_ = 1;
            // The running index counts bars across all groups, so skipped groups must advance it
            // too, or later bars would be reported under the wrong number.
            indice += g.Numero;
            continue;
        }
        PuntoR3D s;
        for (int k = 0; k < g.Numero; ++k, ++indice) {
            WORK_FERRO& f = g.Ferri[k];
            if (f.Escluso) continue;
            const double e = Deformazione(f.Posizione);
            double sigma;
            if (ModoFerriUtente) {
                int stato = 0;
                sigma = TensioneFerroUtente(indice, &stato);
                NotificaFerro(indice, sigma);
            } else {
                sigma = TensioneFerro(*l, e);
            }
            if (f.Area > 1e-5) f.Tensione = sigma;
            const double F = sigma * f.Area;
            s += PuntoR3D(F * f.Posizione.x, F * f.Posizione.y, F);
        }
        Poligoni[g.IndicePoligono].RisultanteFerri = s;
        totale += s;
    }
    if (nFerri) *nFerri = totale.z;
    // Only this output is scaled, from centimetres to metres. The returned total keeps moments in
    // centimetres, and PuntoLimite scales it itself.
    if (momentiFerri) *momentiFerri = PuntoR(0.01 * totale.x, 0.01 * totale.y);
    if (epsMax) *epsMax = emax;
    return totale;
}

PuntoR3D AnalisiSezione::RisultanteRinforzi() const {
    if (Rinforzi.Numero == 0) return PuntoR3D();
    return Rinforzi.Forze(Piano);
}

double AnalisiSezione::CurvaturaRinforzi() const {
    // The value 1e20 stands for no limit, so the minimum taken in CurvaturaLimite ignores it.
    if (Rinforzi.Numero == 0) return 1e20;
    double mn = 1e10;
    int imin = -1;
    Rinforzi.RapportiEstremi(P0, P1, &mn, nullptr, &imin);
    if (mn < 0.0 && imin >= 0) return std::fabs(Rinforzi.Resistenza(imin) / mn);
    return 1e20;
}

// Finds the largest curvature about the axis P0-P1 at which no material passes its ultimate
// strain, as the smallest ratio of strain to distance. Distances are signed, positive on the
// compressed side. With -0.01 at a bar 40 below the axis and 0.0035 at an edge 10 above it, the
// ratios are 0.00025 and 0.00035, so the bar governs.
void AnalisiSezione::CurvaturaLimite() {
    using C = cCaratteristiche;
    if (!Limite) Limite = new cYLimSez();
    cYLimSez& y = *Limite;
    double chi = 1e20;
    y.FerriMin = 1e20;
    y.FerriMax = -1e20;
    y.FerriTesi = 0;
    for (const auto& g : Gruppi) {
        const cCaratteristiche* l = Legame(g.IndicePoligono);
        if (!l) continue;
        const double elim = (*l)[C::EPSSU_T];
        double gmin = 1e20, gmax = -1e20;
        for (int k = 0; k < g.Numero; ++k) {
            if (g.Ferri[k].Area == 0.0) continue;
            const double d = DistanzaConSegno(P0, P1, g.Ferri[k].Posizione);
            gmin = std::min(gmin, d);
            gmax = std::max(gmax, d);
        }
        if (gmin < 0.0) {
            y.FerriTesi = 1;
            chi = std::min(chi, elim / gmin);
        }
        y.FerriMin = std::min(y.FerriMin, gmin);
        y.FerriMax = std::max(y.FerriMax, gmax);
    }
    if (Rinforzi.Numero > 0) chi = std::min(chi, CurvaturaRinforzi());

    y.DistanzaMin = 1e10;
    y.DistanzaMax = -1e10;
    y.PoligonoAlto = y.PoligonoBasso = -1;
    for (int i = 0; i < NumeroPoligoni(); ++i) {
        const cPoligonoSezione& p = Poligoni[i];
        if (p.EForo()) continue;
        double dmax = 0, dmin = 0;
        p.Contorno.PosizioneRetta(P0, P1, &dmax, &dmin);
        if (dmax > y.DistanzaMax) {
            y.DistanzaMax = dmax;
            y.PoligonoAlto = i;
        }
        if (dmin < y.DistanzaMin) {
            y.DistanzaMin = dmin;
            y.PoligonoBasso = i;
        }
        const bool acciaio = p.Materiale.Tipo == 1;
        // Concrete limits the curvature only if part of it is compressed. Steel is checked at both
        // edges, since it can also fail in tension. Distances near zero are left out because they
        // divide.
        if ((dmax > 0.0 || acciaio) && p.LegameInUso) {
            const double elim = (*p.LegameInUso)[C::EPSCU];
            if (std::fabs(dmax) > 1e-5) chi = std::min(chi, std::fabs(elim / dmax));
            if (acciaio && std::fabs(dmin) > 1e-5) chi = std::min(chi, std::fabs(elim / dmin));
        }
    }
    y.Altezza_h = y.DistanzaMax - y.DistanzaMin;
    // The effective depth runs from the compressed edge to the farthest bar in tension; with no
    // such bar it falls back to the full height.
    y.Altezza_d = y.FerriTesi ? y.DistanzaMax - y.FerriMin : y.Altezza_h;
    y.CurvaturaLimite = chi;
}

PuntoDominio AnalisiSezione::PuntoLimite() {
    // The limit is computed here only when none exists. After moving P0 or P1 the caller must run
    // CurvaturaLimite again, or the curvature of the previous axis is used.
    if (!Limite) CurvaturaLimite();
    PuntoDominio r;
    const double chi = Limite->CurvaturaLimite;
    PuntoR u = P1 - P0;
    const double lu = u.Modulo();
    u = lu > 0.0 ? u / lu : PuntoR(1.0, 0.0);
    const double d0 = DistanzaConSegno(P0, P1, PuntoR());
    // Makes the strain equal to chi times the signed distance from the axis: the gradient is the
    // unit normal times chi, and the constant term is the strain at the origin.
    Piano = PuntoR3D(-chi * u.y, chi * u.x, chi * d0);

    const PuntoR3D c = IntegraPoligoni();
    double nFerri = 0, epsFerri = 0;
    PuntoR mFerri;
    const PuntoR3D s = RisultanteFerri(&nFerri, &mFerri, &epsFerri);
    const PuntoR3D f = RisultanteRinforzi();

    r.Risultante = PuntoR3D(0.01 * (c.x + s.x + f.x), 0.01 * (c.y + s.y + f.y), c.z + s.z + f.z);
    r.BordoCompresso = Limite->DistanzaMax;
    r.Curvatura = chi;
    // A linear strain reaches its maximum at a vertex, so checking the vertices is enough.
    double emax = -1e20;
    for (const auto& p : Poligoni)
        for (int i = 0; i < p.Contorno.NumeroVertici(); ++i)
            emax = std::max(emax, Deformazione(*p.Contorno.Vertice(i)));
    r.DeformazioneMaxCls = emax;
    r.DeformazioneMaxFerri = epsFerri;
    r.Asse[0] = P0;
    r.Asse[1] = P1;
    r.NCls = c.z;
    r.NFerri = s.z;
    r.MomentiCls = PuntoR(0.01 * c.x, 0.01 * c.y);
    r.MomentiFerri = mFerri;
    r.Piano = Piano;
    return r;
}

// ---------------------------------------------------------------------------
// Resistance domain

void AnalisiSezione::PosizionaAsse(PuntoR a, PuntoR b, double t, int direzione) {
    PuntoR a1, b1;
    SegmentoParallelo(a, b, -t, a1, b1);
    // Swapping the ends reverses the sign of every distance from the axis, so the other side
    // becomes the compressed one.
    if (direzione >= 0) {
        P0 = a1;
        P1 = b1;
    } else {
        P0 = b1;
        P1 = a1;
    }
}

// Sets the bounds NMax and NMin of the axial force for the domain. Concrete adds to compression
// alone, steel and bars to both. The optional output is the moment of the bar forces at NMin,
// still in centimetres.
void AnalisiSezione::SforzoNormaleLimite(PuntoR* momenti) {
    using C = cCaratteristiche;
    NMax = NMin = 0.0;
    PuntoR m;
    auto fydDi = [](const cPoligonoSezione& p) {
        return p.LegameNonConfinato ? -(*p.LegameNonConfinato)[C::FYD_T] : 0.0;
    };
    if (NumeroPoligoni() == 1 && Poligoni[0].Materiale.Tipo != 0) {
        NMax = Poligoni[0].Contorno.Area() * fydDi(Poligoni[0]);
        NMin = -NMax;
    } else {
        for (const auto& p : Poligoni) {
            const double A = p.Contorno.Area();
            if (!p.LegameNonConfinato) continue;
            if (p.Materiale.Tipo == 0) {
                NMax += A * (*p.LegameNonConfinato)[C::FC] / 1.25;
            } else {
                NMax += A * fydDi(p);
                NMin -= A * fydDi(p);
            }
        }
        for (const auto& g : Gruppi) {
            if (g.IndicePoligono < 0 || g.IndicePoligono >= NumeroPoligoni()) continue;
            const double fyd = fydDi(Poligoni[g.IndicePoligono]);
            double area = 0.0;
            for (int k = 0; k < g.Numero; ++k) {
                const WORK_FERRO& f = g.Ferri[k];
                // An excluded bar contributes its own stored stress instead of yielding, though
                // its area still counts towards NMax below.
                const double F = f.Escluso ? f.Riservati[3] * f.Area : -fyd * f.Area;
                NMin += F;
                m += f.Posizione * F;
                area += f.Area;
            }
            NMax += fyd * area;
        }
    }
    if (momenti) *momenti = m;
}

// Searches for the axis position whose limit state has the axial force nObiettivo, keeping a
// bracket that shrinks around it. The force is taken to grow from tBasso towards tAlto, which is
// why the two ends are exchanged for the opposite direction. A point returned with convergente 0
// is just the last trial and must be discarded.
PuntoDominio AnalisiSezione::PuntoDominioN(double nObiettivo, PuntoR a, PuntoR b, int direzione, int* convergente,
                                           int* iterazioni) {
    const double L = (BoxMax - BoxMin).Modulo();
    double tBasso = direzione >= 0 ? -L : 2.0 * L;
    double tAlto = direzione >= 0 ? 2.0 * L : -L;
    bool valBasso = false, valAlto = false;
    double eBasso = 0.0, eAlto = 0.0;
    double migliore = 1e10, tMigliore = 0.5 * (tBasso + tAlto);
    int conv = 1, iter = 0;
    const double tolleranza = 0.01;
    PuntoDominio st;
    auto valuta = [&](double t) {
        PosizionaAsse(a, b, t, direzione);
        CurvaturaLimite();
        st = PuntoLimite();
        return st.Risultante.z;
    };
    for (;;) {
        double wAlto = 0.5, wBasso = 0.5;
        if (valBasso && valAlto && eBasso + eAlto > 0.0) {
            // Once both ends are evaluated, the next trial lies nearer the end with the smaller
            // error: errors of 10 and 90 put it a tenth of the way from tBasso. The bounds 0.05
            // and 0.95 keep the bracket from stalling at one end.
            wAlto = eBasso / (eBasso + eAlto);
            wBasso = eAlto / (eBasso + eAlto);
            if (wAlto > 0.95) {
                wAlto = 0.95;
                wBasso = 0.05;
            } else if (wBasso > 0.95) {
                wBasso = 0.95;
                wAlto = 0.05;
            }
        }
        const double t = tAlto * wAlto + tBasso * wBasso;
        const double nc = valuta(t);
        const double e = std::fabs(nc - nObiettivo);
        if (e < tolleranza) break;
        if (e < migliore) {
            migliore = e;
            tMigliore = t;
        }
        if (nObiettivo <= nc) {
            tAlto = t;
            eAlto = e;
            valAlto = true;
        } else {
            tBasso = t;
            eBasso = e;
            valBasso = true;
        }
        // The bracket shrinks by at least a twentieth each time; the cap only
        // guards against a resultant that is not a number.
        if (std::fabs(tAlto - tBasso) < 1e-9 || iter >= 5000) {
            conv = 0;
            break;
        }
        ++iter;
    }
    // If the bracket closed without meeting the tolerance, the best trial is still accepted when
    // its error is below 1. It is evaluated again because st and the shared members hold the last
    // trial, not the best.
    if (!conv && migliore < 100.0 * tolleranza) {
        valuta(tMigliore);
        conv = 1;
    }
    if (conv) st.Risultante.z = nObiettivo;
    if (convergente) *convergente = conv;
    if (iterazioni) *iterazioni = iter;
    return st;
}

int AnalisiSezione::CalcolaPuntiDominio(double nProgetto, int conProgetto) {
    using C = cCaratteristiche;
    if (!Dominio) Dominio = new cDominio(0);
    delete Limite;
    Limite = new cYLimSez();
    const PuntoR A(BoxMin.x, BoxMax.y), B(BoxMax.x, BoxMax.y);
    // With the axis on the top edge of the box, the first limit computation supplies the total and
    // effective heights and the polygon at the top.
    P0 = A;
    P1 = B;
    CurvaturaLimite();
    const double h = Limite->Altezza_h, d = Limite->Altezza_d;
    const cCaratteristiche* lAlto = Legame(Limite->PoligonoAlto);
    const double ecu = lAlto ? (*lAlto)[C::EPSCU] : 0.0035;
    const int n = PuntiRamo;

    auto aggiungiN = [&](double nObiettivo, int inserisci) {
        for (int dir : {1, -1}) {
            int conv = 0;
            PuntoDominio p = PuntoDominioN(nObiettivo, A, B, dir, &conv);
            if (!conv) continue;
            if (inserisci)
                Dominio->Inserisci(p);
            else
                Dominio->Aggiungi(p);
        }
    };

    // Fewer than two points per branch means that only the states with zero axial force are
    // wanted, one for each compressed side.
    if (n < 2) {
        aggiungiN(0.0, 0);
        if (Dominio->Numero == 1) ShowMessage(Testo("Errore dominio", "Domain error"));
        delete Limite;
        Limite = nullptr;
        return 1;
    }

    const double s = h / (n - 1);
    // The balanced depth, where the edge reaches its ultimate strain just as the farthest bar
    // reaches 0.01. With d = 45 and ecu = 0.0035 it is 45 x 0.0035 / 0.0135 = 11.67.
    const double xb = d != 0.0 ? d * ecu / (ecu + 0.01) : 1e20;
    PuntoR momenti;
    SforzoNormaleLimite(&momenti);
    PuntoDominio trazione;
    // The branches stop short of full tension, so this end of the domain is added directly, at
    // NMin.
    trazione.Risultante = PuntoR3D(0.01 * momenti.x, 0.01 * momenti.y, NMin);
    trazione.BordoCompresso = -1000.0;
    trazione.DeformazioneMaxFerri = -0.01;
    trazione.NFerri = NMin;
    Dominio->Aggiungi(trazione);

    for (int dir : {1, -1}) {
        // The axis starts two steps above the top edge and ends beyond the bottom one. For h = 50
        // and n = 11 the step is 5 and t runs from -10 towards 60.
        double t = -3.0 * s;
        bool bloccato = false;
        for (int k = 0; k < n + 4; ++k) {
            t += s;
            // The first step past the balanced depth is pulled back onto it, so the domain
            // contains that point exactly; the later steps continue from there.
            if (!bloccato && t > xb) {
                t = xb;
                bloccato = true;
            }
            PosizionaAsse(A, B, t, dir);
            Limite->TipoLimite = 3;
            CurvaturaLimite();
            PuntoDominio p = PuntoLimite();
            if (p.Risultante.z <= NMax) {
                Dominio->Aggiungi(p);
            } else if (dir == 1) {
                // With compression at the top the force grows with t, so later points would exceed
                // NMax too. The branch is closed with the points at NMax for both sides and ends.
                // In the other direction the force falls with t, so points above NMax are just
                // skipped.
                for (int d2 : {1, -1}) {
                    int conv = 0;
                    PuntoDominio q = PuntoDominioN(NMax, A, B, d2, &conv);
                    if (conv) Dominio->Aggiungi(q);
                }
                break;
            }
        }
    }
    aggiungiN(0.0, 1);
    if (conProgetto) aggiungiN(nProgetto, 1);
    Dominio->Finalizza(0, 0);
    // Freed so that a later PuntoLimite cannot pick up the limit of an axis used here.
    delete Limite;
    Limite = nullptr;
    return 1;
}

// Returns the domain as pairs of axial force and moment, the y component of the resultant, with
// their count in numero. The caller owns the list, which belongs to the allocator behind
// LiberaPuntatore.
PuntoR* AnalisiSezione::CalcolaDominio(int n, double nProgetto, int conProgetto, int* numero) {
    if (numero) *numero = 0;
    gFlagAcciaioSalvati.Svuota();
    for (auto& p : Poligoni) {
        gFlagAcciaioSalvati.Aggiungi(p.Materiale.Acciaio);
        if (p.Materiale.Tipo == 0) p.Materiale.Acciaio = 0;
    }
    PuntiRamo = n >= 2 ? n : 0;  // one point per branch has no meaning
    avvisoFerri_ = 0;
    delete Dominio;
    Dominio = new cDominio(0);

    CalcolaPuntiDominio(nProgetto, conProgetto);

    // The flags are put back by position, so the polygons must not be added, removed or reordered
    // during the computation.
    for (int i = 0; i < NumeroPoligoni() && i < gFlagAcciaioSalvati.count; ++i)
        Poligoni[i].Materiale.Acciaio = *gFlagAcciaioSalvati.Elemento(i);
    gFlagAcciaioSalvati.Svuota();

    PuntoR* lista = nullptr;
    int conta = 0;
    if (Dominio->Numero > 0) {
        lista = CopiaPuntiScalati(Dominio->Numero);
        for (int i = 0; i < Dominio->Numero; ++i) {
            const PuntoR q(Dominio->Punti[i].Risultante.z, Dominio->Punti[i].Risultante.y);
            // Points closer than 10 to the last one kept are dropped, which thins out repeated
            // states.
            if (conta == 0 || q.Distanza(lista[conta - 1]) >= 10.0) lista[conta++] = q;
        }
        // The closing point is removed when it repeats the first. A list of one point is compared
        // with itself and removed as well, so such a domain returns a count of 0.
        if (conta >= 1 && lista[conta - 1].Distanza(lista[0]) < 1.0) --conta;
        if (conta == 0) {
            LiberaPuntatore(lista);
        } else if (conta < Dominio->Numero) {
            // The list was allocated for every domain point; a shorter copy replaces it when some
            // were dropped.
            PuntoR* ridotta = CopiaPuntiScalati(conta, lista);
            LiberaPuntatore(lista);
            lista = ridotta;
        }
    }
    delete Dominio;
    Dominio = nullptr;
    if (numero) *numero = conta;
    return lista;
}
