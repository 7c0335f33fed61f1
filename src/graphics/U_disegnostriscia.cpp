/*
 * Draws one slice of a surface on two alternative pages, geometry with dimension lines or forces
 * with arrows, and builds the label texts and titles that go with them. Slice coordinates are
 * multiplied by 100 to give the integer logical units of the view. VistaStriscia carries the
 * shared state: CalcolaEstensioneStriscia sets the bounds, AdattaVistaStriscia derives the view
 * size from them, and MappaturaStriscia turns both into a mapping. When asked to measure, the
 * mapping also stores the logical client size, from which the drawing functions place dimension
 * lines and arrows, so those three calls come before DisegnaStriscia. The label functions leave
 * the view alone and return pairs of label name and text.
 */
#include "U_disegnostriscia.h"

#include <algorithm>
#include <cmath>

#include "Dati.h"
#include "U_defgrph.h"
#include "U_disegnodiagrammi.h"
#include "U_segmento.h"
#include "U_striscia.h"
#include "U_tabellerisultati.h"
#include "Ze_angoli.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Ze_msg.h"
#include "Ze_utility2.h"

namespace {

// Rounds to the nearest hundredth of the length unit: 1.237 gives 124. The clamp comes before the
// conversion because a value beyond the int32_t range could not be converted; 2.0e9 lies just
// inside that range.
int32_t Cm(double x) { return static_cast<int32_t>(std::lround(std::clamp(x * 100.0, -2.0e9, 2.0e9))); }
// Drops the fraction towards zero, so 3.9 gives 3 and -3.9 gives -3, with the same limits as Cm.
int32_t Tronca(double v) { return static_cast<int32_t>(std::clamp(v, -2.0e9, 2.0e9)); }

std::string Valore(double v, TipoUnita k, int d) { return TestoValoreUnita(v, k, d); }
std::string Lung(double v, int d) { return Valore(v, LUNG1, d) + " " + NomeUnita(LUNG1); }
std::string Forza(double v) { return Valore(v, FORZA1, 0) + " " + NomeUnita(FORZA1); }

// Keeps the sign, which decides the direction of the arrow; callers that only care about size take
// the absolute value.
double Spinta(const cStriscia& s, int lato) { return lato ? s.SpintaDestra : s.SpintaSinistra; }

// The thrust on side lato (0 left, 1 right) as the forces page draws it:
// false where it has no arrow (a thrust of 1 or less, a height that is not
// a number).
bool FrecciaSpinta(const cStriscia& s, int lato, PuntoSpintaLato& p) {
    // The point is filled in before the test, so p is set even when the answer is false.
    p = SpintaSulLato(s, lato);
    return std::fabs(Spinta(s, lato)) > 1.0 && !std::isnan(p.Quota);
}

// The note under the height of a thrust whose point of application lies
// outside its side, whatever the thrust (a small one, which has no arrow,
// as well): where it has an arrow, drawn at the side's end, the arrow bears
// the star too. A height that is not a number is no point at all.
std::string FuoriDalLato(const cStriscia& s, int lato) {
    const PuntoSpintaLato p = SpintaSulLato(s, lato);
    if (std::isnan(p.Quota) || p.Dentro()) return "";
    return std::string(" *\n* ") + Testo("fuori dalla striscia", "outside the slice");
}

}  // namespace

// The two ends of a slice can differ in height, so the top is the higher of the upper corners and
// the bottom the lower of the lower ones. The results are absolute coordinates, not sizes.
void CalcolaEstensioneStriscia(const cStriscia& s, VistaStriscia& v) {
    v.Destra = Cm(s.SpigoloInferioreDestro().x);
    v.Sinistra = Cm(s.SpigoloInferioreSinistro().x);
    v.Alto = Cm(std::max(s.SpigoloSuperioreSinistro().y, s.SpigoloSuperioreDestro().y));
    v.Basso = Cm(std::min(s.SpigoloInferioreDestro().y, s.SpigoloInferioreSinistro().y));
}

// Starts a fresh view from the bounds, dropping earlier zoom and pan. With striscia set, a tenth
// is added to each side length, and a very thin slice counts as 10 wide: bounds of 200 by 500 give
// a view of 220 by 550, and a width of 4 gives 11.
void AdattaVistaStriscia(VistaStriscia& v, bool striscia) {
    int32_t w = v.Destra - v.Sinistra, h = v.Alto - v.Basso;
    if (striscia) {
        w = std::max(w, 10);
        w = Tronca(1.1 * w);
        h = Tronca(1.1 * h);
    }
    // An extent of 0 cannot be mapped.
    v.LarghezzaVista = std::max(w, 1);
    v.AltezzaVista = std::max(h, 1);
    v.PanX = v.PanY = 0;
}

// Fits the view into the client area left free by the panel and the top and bottom strips, and
// centres it by moving the origin. Returns false when no area is left. The caller's pan is in
// device units and is added last, so zooming does not rescale it.
bool MappaturaStriscia(VistaStriscia& v, const ClientStriscia& c, bool misura, Mappatura& m) {
    m = Mappatura();
    const int32_t W = c.Larghezza - c.Pannello, H = c.Altezza - c.Sopra - c.Sotto;
    if (W <= 0 || H <= 0) return false;
    // The window is a fifth larger than the view, which leaves a margin round the slice.
    if (!m.ImpostaEstensioneFinestra(std::max(1, Tronca(1.2 * v.LarghezzaVista)),
                                     std::max(1, Tronca(1.2 * v.AltezzaVista))))
        return false;
    // The negative height makes logical y grow upwards, as the slice coordinates do, while device
    // y grows downwards.
    m.ImpostaEstensioneVista(W, -H);
    // The client widened by the panel, in logical units.
    const TPoint p1 = m.DispositivoALogico(TPoint(-c.Pannello, c.Altezza));
    // Both corners are converted while the origin is still the default one; setting m.OrigineVista
    // earlier would shift the results that the centring below relies on.
    const TPoint p2 = m.DispositivoALogico(TPoint(c.Larghezza, 0));
    const int32_t dy = (p2.y - p1.y - v.AltezzaVista) / 2;
    const int32_t oy = Tronca(dy - 0.1 * v.AltezzaVista / 2.0);
    const int32_t dx = p2.x - p1.x - v.LarghezzaVista;
    // Distance from the left of the client to the slice's left edge. With a logical width of 600
    // and a view of 220, dx is 380 and ox is (22 + 380) / 2 = 201; for Sinistra = 1000 the origin
    // goes to logical -799, so x = 1000 lands at 201.
    const int32_t ox = Tronca((0.1 * v.LarghezzaVista + dx) / 2.0);
    const TPoint o = m.LogicoADispositivo(TPoint(Tronca(static_cast<double>(ox) - v.Sinistra),
                                                 Tronca(-static_cast<double>(v.AltezzaVista) - oy - v.Basso)));
    m.OrigineVista = TPoint(Tronca(static_cast<double>(o.x) + v.PanX), Tronca(static_cast<double>(o.y) + v.PanY));
    // With misura false the stored sizes stay as they were, so the dimension lines and arrows
    // placed from them keep their distance from the slice.
    if (misura) {
        v.LarghezzaLogica = p2.x - p1.x;
        v.AltezzaLogica = p2.y - p1.y;
    }
    return true;
}

// A smaller view extent means a larger drawing, so zooming in divides by 1.1, down to 1 at the
// least. Truncation makes the steps not quite reversible: 1000 goes to 909 and back to 999.
void ZoomVistaStriscia(VistaStriscia& v, bool avanti) {
    if (avanti) {
        v.LarghezzaVista = std::max(1, Tronca(v.LarghezzaVista / 1.1));
        v.AltezzaVista = std::max(1, Tronca(v.AltezzaVista / 1.1));
        return;
    }
    // Both extents are tested before either changes; enlarging only one would distort the slice's
    // proportions.
    if (v.LarghezzaVista * 1.1 > EstensioneMassimaZoom || v.AltezzaVista * 1.1 > EstensioneMassimaZoom) return;
    v.LarghezzaVista = Tronca(v.LarghezzaVista * 1.1);
    v.AltezzaVista = Tronca(v.AltezzaVista * 1.1);
}

// Directions 0 to 3 are left, right, up and down on the device, where y grows downwards; a value
// other than 0, 1 or 2 counts as down.
void PassoPanStriscia(int32_t& panX, int32_t& panY, int direzione, int32_t passo) {
    switch (direzione) {
        case 0: panX -= passo; break;
        case 1: panX += passo; break;
        case 2: panY -= passo; break;
        default: panY += passo; break;
    }
}

// Captions without values. Labels that do not belong to the criterion get an empty text rather
// than being left out, so applying the list also wipes what another criterion had put there.
// Criteria 0 and 1 share mb, s, a and sci, 0 adds scm, H and s3max, and 2 has its own three.
std::vector<EtichettaStriscia> EtichetteBase(int criterio) {
    const bool hb = criterio == 0 || criterio == 1, lineare = criterio == 0, bb = criterio == 2;
    return {
        {"Label21", "X1 ="}, {"Label22", "Ys ="}, {"Label23", "Yi ="}, {"Label26", "X2 ="}, {"Label25", "Ys ="},
        {"Label24", "Yi ="}, {"Label27", Testo("Larghezza striscia dx =", "Width slice dx =")}, {"Label28", "H1 ="},
        {"Label29", "H2 ="}, {"Label17", Testo("Angolo alla base = ", "Angle of the base = ")}, {"Label30", "W ="},
        {"Label31", "X ="}, {"Label32", "Y ="}, {"Label33", Testo("Lunghezza base =", "Length of the base =")},
        {"Label34", Testo("Angolo di attrito (°)=", "Friction angle (°)=")},
        {"Label18", Testo("Coesione =", "Soil cohesion =")},
        {"Label_mb", hb ? "mb = " : ""}, {"Label_s", hb ? "s = " : ""}, {"Label_a", hb ? "a = " : ""},
        {"Label_sci", hb ? "sci = " : ""}, {"Label_scm", lineare ? "scm = " : ""}, {"Label_h", lineare ? "H = " : ""},
        {"Label_s3max", lineare ? "s3max = " : ""}, {"Label56", lineare ? "σcm" : ""},
        {"Label57", lineare ? "σ3max" : ""}, {"Label_JRC", bb ? "JRC = " : ""}, {"Label_JCS", bb ? "JCS = " : ""},
        {"Label_phib", bb ? "r = " : ""},
        {"Label38", "W ="}, {"Label39", "Qy ="}, {"Label40", "Qx ="}, {"Label43", "N ="}, {"Label42", "T ="},
        {"Label41", "U ="}, {"Label45", "El ="}, {"Label54", "yl ="}, {"Label46", "Er ="}, {"Label55", "yr ="},
        {"Label47", "Xl ="}, {"Label48", "Xr ="}, {"Label49", "Wx ="}, {"Label13", "Wy ="}, {"Label50", ""},
        {"Label35", ""}, {"Label60", ""}, {"Label61", ""},
    };
}

// Texts with values for the geometry page. Labels of other criteria are absent here, unlike in
// EtichetteBase, so this list alone does not blank them.
std::vector<EtichettaStriscia> EtichetteGeometria(const cStriscia& s, int criterio, double altezzaMedia) {
    const PuntoR ss = s.SpigoloSuperioreSinistro(), is = s.SpigoloInferioreSinistro();
    const PuntoR sd = s.SpigoloSuperioreDestro(), id = s.SpigoloInferioreDestro();
    constexpr double PI = 3.14159265358979323846;
    // Angles are held in radians and shown in degrees. The weight is scaled by 0.001 for FORZA2,
    // whereas EtichetteForze shows the same weight unscaled in FORZA1, so a factor and its unit
    // must be changed together.
    std::vector<EtichettaStriscia> e = {
        {"Label21", "X1 = " + Lung(ss.x, 2)},
        {"Label22", "Ys = " + Lung(ss.y, 2)},
        {"Label23", "Yi = " + Lung(is.y, 2)},
        {"Label26", "X2 = " + Lung(sd.x, 2)},
        {"Label25", "Ys = " + Lung(sd.y, 2)},
        {"Label24", "Yi = " + Lung(id.y, 2)},
        {"Label27", Testo("Larghezza striscia dx = ", "Width slice dx = ") + Lung(s.Larghezza(), 3)},
        {"Label28", "H1 = " + Lung(s.AltezzaSinistra(), 2)},
        {"Label29", "H2 = " + Lung(s.AltezzaDestra(), 2)},
        {"Label17", Testo("Angolo alla base = ", "Angle of the base = ") +
                        Valore(s.InclinazioneBase * 180.0 / PI, UDIM, 3) + " °"},
        {"Label30", "W = " + Valore(s.Peso * 0.001, FORZA2, 3) + " " + EtichettaUnita(FORZA2)},
        {"Label31", "X = " + Lung(s.Baricentro.x, 3)},
        {"Label32", "Y = " + Lung(s.Baricentro.y, 3)},
        {"Label33", Testo("Lunghezza base = ", "Length of the base = ") + Valore(s.LunghezzaBase, LUNG1, 3) + " " +
                        EtichettaUnita(LUNG1)},
        {"Label34", Testo("Angolo di attrito = ", "Friction angle  =") +
                        Valore(s.Attrito / GRADI_RADIANTI, UDIM, 2) + " °"},
        {"Label18", Testo("Coesione = ", "Soil cohesion = ") + Valore(s.Coesione / 10000.0, PRESS1, 3) + " " +
                        EtichettaUnita(PRESS1)},
    };
    const DatiRocciaStriscia& r = s.Roccia;
    // The rock pressures go to PRESS1 as they are, unlike the cohesion above, which is divided by
    // 10000 first.
    if (criterio == 0 || criterio == 1) {
        e.push_back({"Label_mb", "mb = " + Valore(r.mb, UDIM, 3)});
        e.push_back({"Label_s", "s = " + Valore(r.s, UDIM, 7)});
        e.push_back({"Label_a", "a = " + Valore(r.a, UDIM, 3)});
        e.push_back({"Label_sci", "sci = " + Valore(r.SigmaCi, PRESS1, 0) + " " + EtichettaUnita(PRESS1)});
    }
    if (criterio == 0) {
        e.push_back({"Label_scm", "scm = " + Valore(r.SigmaCm, PRESS1, 3) + " " + EtichettaUnita(PRESS1)});
        e.push_back({"Label_h", "H = " + Valore(altezzaMedia, LUNG1, 1) + " " + EtichettaUnita(LUNG1)});
        e.push_back({"Label_s3max", "s3max = " + Valore(r.Sigma3Max, PRESS1, 3) + " " + EtichettaUnita(PRESS1)});
    }
    if (criterio == 2) {
        e.push_back({"Label_JRC", "JRC = " + Valore(r.JRC, UDIM, 1) + " °"});
        e.push_back({"Label_JCS", "JCS = " + Valore(r.JCS, PRESS1, 2) + EtichettaUnita(PRESS1)});
        e.push_back({"Label_phib", "r = " + Valore(r.AttritoResiduo, UDIM, 1) + " °"});
    }
    return e;
}

// Texts with values for the forces page. U is the pore pressure times the base length: 2000 on a
// base of 1.5 gives 3000.
std::vector<EtichettaStriscia> EtichetteForze(const cStriscia& s, int metodo, double angolo, double fattoreForze) {
    constexpr double PI = 3.14159265358979323846;
    std::vector<EtichettaStriscia> e = {
        {"Label38", "W = " + Forza(s.Peso)},
        {"Label39", "Qy = " + Forza(s.ForzaEsterna.y)},
        {"Label40", "Qx = " + Forza(s.ForzaEsterna.x)},
        {"Label43", "N = " + Forza(s.ForzaNormale)},
        {"Label42", "T = " + Forza(s.ForzaTangenziale)},
        // The pore pressure in brackets is a pressure, in its own unit.
        {"Label41", "U = " + Forza(s.PressioneNeutra * s.LunghezzaBase) + "  (u = " +
                        Valore(s.PressioneNeutra, PRESS2, 0) + " " + NomeUnita(PRESS2) + ")"},
        {"Label45", "El = " + Forza(s.SpintaSinistra)},
        {"Label54", "yl = " + Lung(s.QuotaSpintaSinistra, 3) + FuoriDalLato(s, 0)},
        {"Label46", "Er = " + Forza(s.SpintaDestra)},
        {"Label55", "yr = " + Lung(s.QuotaSpintaDestra, 3) + FuoriDalLato(s, 1)},
        {"Label47", "Xl = " + Forza(s.TaglioSinistro)},
        {"Label48", "Xr = " + Forza(s.TaglioDestro)},
        {"Label49", "Wx = " + Forza(s.ForzaSismica.x)},
        {"Label13", "Wy = " + Forza(s.ForzaSismica.y)},
    };
    // These four start empty and are appended whatever the method, so a label that does not apply
    // is cleared instead of keeping the text of the slice shown before.
    std::string l60, l61, l50, l35;
    if (metodo == METODO_SPENCER) l60 = "teta = " + Valore(angolo * 180.0 / PI, UDIM, 3);
    // A fattoreForze of 0, which is what FattoreNonCorretto returns when there is no such factor,
    // leaves the label blank.
    if (metodo == METODO_JANBU && fattoreForze > 0.0)
        l60 = Testo("Forze a F0 = ", "Forces at F0 = ") + Valore(fattoreForze, UDIM, 3);
    if (metodo == METODO_GLE) {
        l60 = "tetaL = " + Valore(s.InclinazioneSinistra * 180.0 / PI, UDIM, 3);
        l61 = "tetaR = " + Valore(s.InclinazioneDestra * 180.0 / PI, UDIM, 3);
    }
    // A non-zero resistance takes precedence and hides the tangential and normal pair; otherwise
    // one positive component is enough to show both.
    if (s.ResistenzaInterventi != 0.0) {
        l50 = "Ri= " + Forza(s.ResistenzaInterventi);
    } else if (s.ForzaTangenteInterventi > 0.0 || s.ForzaNormaleInterventi > 0.0) {
        l50 = "Ts = " + Forza(s.ForzaTangenteInterventi);
        l35 = "Tn = " + Forza(s.ForzaNormaleInterventi);
    }
    e.push_back({"Label60", l60});
    e.push_back({"Label61", l61});
    e.push_back({"Label50", l50});
    e.push_back({"Label35", l35});
    return e;
}

// Gives 0 for "no uncorrected factor": another method, a surface without a factor, or a stored
// value that is not positive. The method is compared first, so the array is indexed only with
// METODO_JANBU.
double FattoreNonCorretto(const CerchioCritico& c, int metodo) {
    double fs = 0.0;
    if (metodo != METODO_JANBU || !FattoreSuperficie(c, metodo, &fs)) return 0.0;
    return c.valoriMetodo2[metodo] > 0.0 ? c.valoriMetodo2[metodo] : 0.0;
}

std::string FattoreForzeStrisce(const CerchioCritico& c, int metodo) {
    double fs = 0.0;
    // The range check must stay ahead of FattoreSuperficie and of the array access below. An empty
    // string means there is no factor to show.
    if (metodo < 0 || metodo >= NUMERO_METODI || !FattoreSuperficie(c, metodo, &fs)) return {};
    // A factor judged hyperstable is replaced by its mark, as the number itself would say nothing
    // useful.
    auto fattore = [](double v) { return FattoreIperstabile(v) ? std::string(MARCA_IPERSTABILE) : Valore(v, UDIM, 3); };
    const double f0 = FattoreNonCorretto(c, metodo);
    if (f0 <= 0.0) return "FS = " + fattore(fs);
    // The literal is split after the bytes of the middle dot because F and 0 are hexadecimal
    // digits and would otherwise be read as part of the \xB7 escape. The text reads, for instance,
    // F0 = 1.200 (FS = f0·F0 = 1.260, f0 = 1.050).
    return Testo("forze al coefficiente non corretto F0 = ", "forces at the uncorrected factor F0 = ") + fattore(f0) +
           " (FS = f0\xC2\xB7" "F0 = " + fattore(fs) + ", f0 = " + Valore(c.valoriMetodo1[metodo], UDIM, 3) + ")";
}

// Both indices count from 0 and are shown from 1.
std::string TitoloStriscia(int striscia, int superficie, int metodo) {
    const std::string m = NomeMetodoTabella(metodo);
    if (Lingua == 1)
        return "Slice nr. " + std::to_string(striscia + 1) + " of surface nr. " + std::to_string(superficie + 1) +
               " [" + m + "]";
    return "Striscia nr. " + std::to_string(striscia + 1) + " della superficie nr. " + std::to_string(superficie + 1) +
           " [" + m + "]";
}

// Draws the slice body, then the dimension lines and strata or the forces, and last the cross at
// the centroid, so that nothing drawn here covers it. The canvas may be null, in which case font
// and background mode are skipped.
void DisegnaStriscia(Ze_Dxf* dxf, const cStriscia& s, const VistaStriscia& v) {
    if (!dxf) return;
    const double W = v.Destra - v.Sinistra, H = v.Alto - v.Basso;
    // Half the shorter side of the slice: the limit on how far the dimension lines stand off, and
    // the measure for the cross.
    const double m = 0.5 * std::min(W, H);
    if (v.PaginaForze) ScegliPennello(dxf, static_cast<TColor>(0xFFE6C8), bsSolid, 0);
    s.Disegna(dxf, nullptr, 100.0);
    auto c = [](PuntoR p) { return PuntoR(p.x * 100.0, p.y * 100.0); };
    if (!v.PaginaForze) {
        if (dxf->Canvas) {
            ImpostaFontCanvas(dxf->Canvas, 0, &v.Font);
            dxf->Canvas->SetBkMode(TRANSPARENT);
        }
        // Three quarters of the free margin on one side. For a slice 200 by 500 in a logical width
        // of 600, d is 0.375 * 400 = 150 but m is 100, so the vertical dimensions stand 100 away.
        const double d = 0.5 * 0.75 * (v.LarghezzaLogica - W);
        const PuntoR is = c(s.SpigoloInferioreSinistro()), ss = c(s.SpigoloSuperioreSinistro());
        const PuntoR id = c(s.SpigoloInferioreDestro()), sd = c(s.SpigoloSuperioreDestro());
        const PuntoR zero(0, 0);
        auto quota = [&](PuntoR p, PuntoR q, int direzione, double posizione) {
            // A side can shrink to a point, as where the slice ends in a wedge, and then has no
            // length to dimension.
            if (p == q) return;
            const PuntoR punti[2] = {p, q};
            DisegnaQuota(*dxf, punti, 2, direzione, posizione, LUNG1, 2, &v.Font, zero, 1, 1.0, 0);
        };
        quota(is, ss, 0, Tronca(std::max(is.x - d, is.x - m)));
        quota(id, sd, 0, Tronca(std::min(id.x + d, id.x + m)));
        const double d2 = 0.5 * 0.75 * (v.AltezzaLogica - H);
        // Measured from the lower base corner, so that the line clears a sloping base.
        quota(is, id, 1, Tronca(std::max(std::min(is.y, id.y) - m, std::min(is.y, id.y) - d2)));
        s.DisegnaStrati(*dxf, 100.0, v.StratiColorati);
    } else {
        DisegnaForzeStriscia(dxf, s, v);
    }
    // Position and size are passed in slice units together with the scale of 100, hence the
    // division of m, which is already in logical units.
    dxf->Croce(s.Baricentro.x, s.Baricentro.y, 0.1 * m / 100.0, 100.0);
}

// Arrow lengths come from the slice's size and the room around it, not from the magnitude of the
// forces; signs set direction only for the thrusts and the side shears. Points stay in slice units
// and are scaled by 100 when drawn.
void DisegnaForzeStriscia(Ze_Dxf* dxf, const cStriscia& s, const VistaStriscia& v) {
    if (!dxf) return;
    TCanvas* cv = dxf->Canvas;
    if (cv) {
        ImpostaFontCanvas(cv, 0, &v.Font);
        cv->SetBkMode(TRANSPARENT);
    }
    ScegliPenna(dxf, clBlack, psSolid, 0, 0);
    auto allinea = [&](int f) {
        if (cv) cv->SetTextAlign(f);
    };
    auto testo = [&](PuntoR p, const char* t) {
        DisegnaTestoFormattato(*dxf, Tronca(p.x * 100.0), Tronca(p.y * 100.0), t, 0);
    };
    const PuntoR C = s.Baricentro;
    const double L = s.LunghezzaBase;
    const double w = (v.Destra - v.Sinistra) / 100.0;
    // Length of the weight arrow: a quarter of the mean height, but at least 0.5. Sides of 4 and 6
    // give 1.25.
    double t = std::max(0.25 * (s.AltezzaSinistra() + s.AltezzaDestra()) / 2.0, 0.5);
    const PuntoR is = s.SpigoloInferioreSinistro(), id = s.SpigoloInferioreDestro();
    const PuntoR ss = s.SpigoloSuperioreSinistro(), sd = s.SpigoloSuperioreDestro();
    if (s.ForzaSismica.x > 0.0) {
        PuntoR E = C - PuntoR(1, 0);
        // The arrow is 1 long at most and stops at the slice's left edge.
        E.x = std::max(E.x, v.Sinistra / 100.0);
        dxf->Freccia(C, E, 1, 100.0);
        allinea(TA_RIGHT | TA_TOP);
        testo(E, "Wx");
        // The weight arrow takes the length of the seismic one, so this block has to run before
        // the next.
        t = C.x - E.x;
    }
    {
        PuntoR E = C - PuntoR(0, t);
        // The weight arrow must not pass the base, whose height under the centroid is
        // interpolated: from (0, 0) to (2, 1) with the centroid at x = 1 it is 0.5. The test
        // avoids dividing by zero on a base of no width.
        if (id.x != is.x) {
            const double yb = is.y + (id.y - is.y) * (C.x - is.x) / (id.x - is.x);
            E.y = std::max(E.y, yb);
        }
        dxf->Freccia(C, E, 1, 100.0);
        allinea(TA_LEFT | TA_TOP);
        testo(C, "W");
    }
    {
        SegmentoR base(is, id);
        base.TraslaNormale(-0.1 * L);
        dxf->Freccia(base.Inizio, base.Fine, 1, 100.0);
        allinea(TA_RIGHT | TA_TOP);
        testo(base.Fine, "T");
    }
    {
        SegmentoR base(is, id);
        // On the same side of the base as T but 1 further out, so the two arrows do not overlap.
        base.TraslaNormale(-(1.0 + 0.1 * L));
        const SegmentoR asse = base.Asse();
        const PuntoR Q = asse.Fine;
        const PuntoR u = asse.Versore();
        // Half the logical height left over by the mean slice height: 12 against 5 gives a shaft
        // of 3.5.
        const double k = 0.5 * (v.AltezzaLogica / 100.0 - (s.AltezzaSinistra() + s.AltezzaDestra()) / 2.0);
        const PuntoR coda = Q - u * k;
        if (!(coda == Q)) dxf->Freccia(coda, Q, 1, 100.0);
        allinea(TA_CENTER | TA_TOP);
        testo(coda, "N");
    }
    const double m = 0.5 * (v.LarghezzaLogica / 100.0 - w);
    // The thrust arrows are as long as the slice is wide, unless the margin beside it is shorter.
    const double lato = std::min(w, m);
    // Draws towards a when versoA is true and towards b otherwise, with the name at the tail.
    // Coinciding points, as on a side of no height, draw nothing.
    auto freccia = [&](PuntoR a, PuntoR b, bool versoA, int allineamento, const char* nome) {
        if (a == b) return;
        const PuntoR da = versoA ? b : a, verso = versoA ? a : b;
        dxf->Freccia(da, verso, 1, 100.0);
        allinea(allineamento);
        testo(da, nome);
    };
    // The thrusts at their points of application; one lying outside its
    // side (below the base or above the ground) is drawn at the side's end
    // nearest it and marked with a star, so that it never stands off the
    // slice.
    for (int l = 0; l < 2; ++l) {
        PuntoSpintaLato p;
        if (!FrecciaSpinta(s, l, p)) continue;
        const PuntoR A = p.SulLato();
        const std::string nome = std::string(l ? "Er" : "El") + (p.Dentro() ? "" : "*");
        // The second point lies outside the slice, so a positive thrust pushes into it from either
        // side and a negative one pulls outwards.
        freccia(A, A + PuntoR(l ? lato : -lato, 0), Spinta(s, l) > 0.0, (l ? TA_LEFT : TA_RIGHT) | TA_BOTTOM,
                nome.c_str());
    }
    if (std::fabs(s.TaglioSinistro) > 1.0) {
        const PuntoR A = (is + ss) * 0.5 - PuntoR(0.1 * L, 0), B = ss - PuntoR(0.1 * L, 0);
        // Positive: downward, from the level of the top corner to mid-side, the opposite of the
        // right side below.
        freccia(A, B, s.TaglioSinistro > 0.0, TA_CENTER | TA_BOTTOM, "Xl");
    }
    if (std::fabs(s.TaglioDestro) > 1.0) {
        const PuntoR A = (id + sd) * 0.5 + PuntoR(0.1 * L, 0), B = sd + PuntoR(0.1 * L, 0);
        // Positive: upward, from A to B.
        freccia(B, A, s.TaglioDestro > 0.0, TA_CENTER | TA_TOP, "Xr");
    }
}
