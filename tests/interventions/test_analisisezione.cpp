// Section components and the ultimate-state analysis of reinforced-concrete
// sections, checked against hand computations with the parabola-rectangle
// stress block.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Analisisezione.h"
#include "RegistroMessaggi.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Concrete of the program's sections: Rck 250, fyk 4588.65, gamma c 1.6.
ParametriMateriali Calcestruzzo(double rck = 250.0, double fyk = 4588.65) {
    DatiMateriali d;
    d.Tipo = 0;
    d.PesoVolume = 2500;
    d.CoeffOmogeneizzazione = 15;
    d.Rck = rck;
    d.TensioneAcciaio = fyk;
    d.Fyk = fyk;
    d.GammaS = 1.15;
    d.GammaC = 1.6;
    d.K1 = 0.83;
    d.K2 = 0.85;
    ParametriMateriali p;
    CalcolaParametriMateriali(p, d);
    return p;
}

WORK_FERRO Barra(double x, double y, double area) {
    WORK_FERRO f;
    f.Posizione = PuntoR(x, y);
    f.Diametro = std::sqrt(4.0 * area / kPi) * 10.0;
    return f;
}

// Parabola-rectangle block (eps0 0.002, epscu 0.0035): mean stress factor and
// depth of the resultant over the neutral-axis depth.
constexpr double kBeta = 17.0 / 21.0;
constexpr double kKappa = 99.0 / 238.0;

}  // namespace

TEST(SezioneComponenti, PoligonoCopiaForiGruppiRinforzi) {
    ParametriMateriali m = Calcestruzzo();
    PuntoR orario[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    cPoligonoSezione foro(cPoligono(), m);
    for (PuntoR p : orario) foro.Contorno.AccodaVertice(p);
    EXPECT_TRUE(foro.EForo());
    cPoligonoSezione pieno(cPoligono(0, 0, 10, 10), m);
    EXPECT_FALSE(pieno.EForo());

    // A copy without laws has none and no law in use; with laws the copy's
    // law in use is its own copy of the same law.
    cPoligonoSezione copia(pieno);
    EXPECT_EQ(copia.LegameNonConfinato, nullptr);
    EXPECT_EQ(copia.LegameInUso, nullptr);
    pieno.LegameNonConfinato = new cCaratteristiche();
    pieno.LegameConfinato = new cCaratteristiche();
    pieno.LegameConfinato->v[0] = 7;
    pieno.LegameInUso = pieno.LegameConfinato;
    WORK_STAFFE st{0.01, 10};
    pieno.Staffe = new WORK_STAFFE(st);
    cPoligonoSezione c2(pieno);
    ASSERT_NE(c2.LegameInUso, nullptr);
    EXPECT_EQ(c2.LegameInUso, c2.LegameConfinato);
    EXPECT_NE(c2.LegameConfinato, pieno.LegameConfinato);
    EXPECT_EQ(c2.LegameInUso->v[0], 7);
    ASSERT_NE(c2.Staffe, nullptr);
    EXPECT_EQ(c2.Staffe->Passo, 10);

    cFerriSezione vuoto(nullptr, 0, 0);
    EXPECT_EQ(vuoto.Numero, 0);
    EXPECT_EQ(vuoto.IndicePoligono, -1);
    EXPECT_EQ(vuoto.Riservato, 1);
    vuoto.Svuota();
    vuoto.Svuota();
    EXPECT_EQ(vuoto.Etichetta, -1);

    cRinforzoSezioneFRP r;
    double mn = 0;
    int imax = 42, imin = 43;
    EXPECT_EQ(r.RapportiEstremi(PuntoR(0, 0), PuntoR(1, 0), &mn, &imax, &imin), -1e10);
    EXPECT_EQ(mn, 1e10);
    EXPECT_EQ(imax, 42);
    EXPECT_EQ(imin, 43);
    PuntoR3D f = r.Forze(PuntoR3D(1, 2, 3));
    EXPECT_EQ(f.x, 0);
    EXPECT_EQ(f.z, 0);
}

namespace {
// A strengthening element with fixed answers, to check the extreme search.
class ElementoProva : public cElementoRinforzo {
public:
    double r1, r2;
    ElementoProva(double a, double b, int singolo) : r1(a), r2(b) { RapportoSingolo = singolo; }
    PuntoR3D Forze(PuntoR3D) const override { return {1, 2, 3}; }
    double Rapporti(PuntoR, PuntoR, double* s) const override {
        if (s) *s = r2;
        return r1;
    }
    double Resistenza() const override { return 5; }
};
}  // namespace

TEST(SezioneComponenti, RapportiEstremiSecondoRapporto) {
    cRinforzoSezioneFRP r;
    r.Aggiungi(new ElementoProva(0.5, -9.0, 1));  // second ratio ignored
    r.Aggiungi(new ElementoProva(0.2, 2.0, 0));   // second ratio counted
    double mn = 0;
    int imax = -1, imin = -1;
    EXPECT_EQ(r.RapportiEstremi(PuntoR(), PuntoR(1, 0), &mn, &imax, &imin), 2.0);
    EXPECT_EQ(imax, 1);
    EXPECT_EQ(mn, 0.2);
    EXPECT_EQ(imin, 1);
    EXPECT_EQ(r.Forze(PuntoR3D()).z, 6);
}

TEST(AnalisiSezione, RettangoloOrigineLegamiFerri) {
    ParametriMateriali m = Calcestruzzo();
    AnalisiSezione s(100, 30, m);
    EXPECT_DOUBLE_EQ(s.Origine.x, 50);
    EXPECT_DOUBLE_EQ(s.Origine.y, 15);
    EXPECT_DOUBLE_EQ(s.BoxMin.x, -50);
    EXPECT_DOUBLE_EQ(s.BoxMin.y, -15);
    EXPECT_DOUBLE_EQ(s.BoxMax.x, 50);
    EXPECT_DOUBLE_EQ(s.BoxMax.y, 15);
    EXPECT_NEAR(s.Proprieta.Area, 3000, 1e-9);

    const cCaratteristiche* l = s.Legame(0);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(s.Legame(-1), nullptr);
    using C = cCaratteristiche;
    EXPECT_DOUBLE_EQ((*l)[C::EPS0], 0.002);
    EXPECT_DOUBLE_EQ((*l)[C::EPSCU], 0.0035);
    EXPECT_DOUBLE_EQ((*l)[C::EPSSU_T], -0.01);
    EXPECT_NEAR((*l)[C::FC], 250 * 0.83 * 0.85 / 1.6, 1e-9);
    EXPECT_NEAR((*l)[C::FYD_T], -4588.65 / 1.15, 1e-9);
    EXPECT_NEAR((*l)[C::EPSYD_T], -4588.65 / 1.15 / 2.1e6, 1e-12);

    // A bar exactly on the outline belongs to the polygon (caller's
    // coordinates: the bottom edge is y = 0).
    WORK_FERRO f = Barra(50, 0, 3.0);
    s.ImpostaFerri(1, &f);
    ASSERT_EQ(s.NumeroGruppi(), 1);
    EXPECT_EQ(s.Gruppi[0].IndicePoligono, 0);
    EXPECT_DOUBLE_EQ(s.Gruppi[0].Ferri[0].Posizione.y, -15);
    EXPECT_NEAR(s.AreaFerri(-1), 3.0, 1e-12);
}

TEST(AnalisiSezione, TensioneFerroAiLimiti) {
    AnalisiSezione s(100, 30, Calcestruzzo());
    const cCaratteristiche& l = *s.Legame(0);
    const double fyd = 4588.65 / 1.15;
    EXPECT_NEAR(AnalisiSezione::TensioneFerro(l, 0.001), 2100, 1e-9);
    EXPECT_NEAR(AnalisiSezione::TensioneFerro(l, -0.01), -fyd, 1e-9);
    EXPECT_EQ(AnalisiSezione::TensioneFerro(l, -0.01 - 2e-7), 0.0);
    EXPECT_NEAR(AnalisiSezione::TensioneFerro(l, 0.005), fyd, 1e-9);
}

TEST(AnalisiSezione, TaglioPerDeformazione) {
    AnalisiSezione s(100, 30, Calcestruzzo());
    // Strain = y / 1000 on a square from y = -5 to 5: the band 0..0.01 keeps
    // the upper half (the second pass is skipped), the band 0..0.002 the
    // strip 0 <= y <= 2; a vertex on the axis survives both passes.
    s.Piano = PuntoR3D(0, 0.001, 0);
    PuntoR q[] = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
    std::vector<PuntoR> out;
    EXPECT_EQ(s.TagliaPoligonoDeformazione(q, 4, 0.0, 0.01, out), 4);
    EXPECT_NEAR(CalcolaAreaPoligono(out.data(), 4), 50, 1e-9);
    EXPECT_EQ(s.TagliaPoligonoDeformazione(q, 4, 0.0, 0.002, out), 4);
    EXPECT_NEAR(CalcolaAreaPoligono(out.data(), 4), 20, 1e-9);
    PuntoR t[] = {{-5, 0}, {5, -5}, {5, 5}};
    EXPECT_EQ(s.TagliaPoligonoDeformazione(t, 3, 0.0, 0.002, out), 4);
    EXPECT_NEAR(out[0].y, 0, 1e-15);
    // Only a band above the whole square: nothing.
    EXPECT_EQ(s.TagliaPoligonoDeformazione(q, 4, 0.01, 0.02, out), 0);
}

TEST(AnalisiSezione, LimiteSenzaFerriTesiNeClsCompresso) {
    AnalisiSezione s(100, 30, Calcestruzzo());
    // Axis along the top edge, compressed side above: nothing fails.
    s.P0 = PuntoR(-50, 15);
    s.P1 = PuntoR(50, 15);
    s.CurvaturaLimite();
    EXPECT_EQ(s.Limite->CurvaturaLimite, 1e20);
    PuntoDominio p = s.PuntoLimite();
    EXPECT_EQ(p.Risultante.z, 0.0);
    EXPECT_EQ(p.NCls, 0.0);
}

TEST(AnalisiSezione, MomentoUltimoRettangoloSemplice) {
    // 100 x 30 cm, 20 cm² at 4 cm from the bottom: the concrete reaches
    // epscu with the steel yielding below its ultimate strain.
    ParametriMateriali m = Calcestruzzo();
    AnalisiSezione s(100, 30, m);
    WORK_FERRO f = Barra(50, 4, 20.0);
    s.ImpostaFerri(1, &f);
    const double fcd = m.Fcd, fyd = m.Fyd, As = s.AreaFerri(-1), d = 26;
    const double x = As * fyd / (kBeta * 100 * fcd);
    ASSERT_GT(0.0035 * (d - x) / x, fyd / 2.1e6);
    ASSERT_LT(0.0035 * (d - x) / x, 0.01);
    const double muMano = As * fyd * (d - kKappa * x) * 0.01;  // kg m

    int n = 0;
    PuntoR* dom = s.CalcolaDominio(0, 0, 0, &n);
    ASSERT_GE(n, 1);
    EXPECT_EQ(dom[0].x, 0.0);
    EXPECT_NEAR(dom[0].y, muMano, 0.01 * muMano);
    LiberaPuntatore(dom);
}

TEST(AnalisiSezione, DueFacceDuePuntiANZero) {
    ParametriMateriali m = Calcestruzzo();
    AnalisiSezione s(100, 30, m);
    WORK_FERRO f[2] = {Barra(50, 4, 25.0), Barra(50, 26, 5.0)};
    s.ImpostaFerri(2, f);
    int n = 0;
    PuntoR* dom = s.CalcolaDominio(0, 0, 0, &n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(dom[0].x, 0.0);
    EXPECT_EQ(dom[1].x, 0.0);
    EXPECT_GT(dom[0].y, 0.0);
    EXPECT_LT(dom[1].y, 0.0);
    // Hand check of the positive moment: tension steel yields, the
    // compression bars near the top carry Es eps; solve for x by bisection
    // of the equilibrium.
    const double fcd = m.Fcd, fyd = m.Fyd, Es = 2.1e6;
    auto n0 = [&](double x) {
        double es = 0.0035 * (x - 4) / x;
        double ss = std::fabs(es) < fyd / Es ? Es * es : (es > 0 ? fyd : -fyd);
        return kBeta * 100 * x * fcd + ss * 5.0 - 25.0 * fyd;
    };
    double lo = 0.5, hi = 20;
    for (int i = 0; i < 100; ++i) (n0(0.5 * (lo + hi)) > 0 ? hi : lo) = 0.5 * (lo + hi);
    const double x = 0.5 * (lo + hi);
    ASSERT_LT(0.0035 * (26 - x) / x, 0.01);  // the concrete governs
    double es = 0.0035 * (x - 4) / x;
    double ss = std::fabs(es) < fyd / Es ? Es * es : (es > 0 ? fyd : -fyd);
    // Moments about the mid-height (the section origin).
    const double mu = (kBeta * 100 * x * fcd * (15 - kKappa * x) + ss * 5.0 * 11 + 25.0 * fyd * 11) * 0.01;
    EXPECT_NEAR(dom[0].y, mu, 0.01 * mu);
    LiberaPuntatore(dom);
}

TEST(AnalisiSezione, DominioCompletoOrdineELimiti) {
    ParametriMateriali m = Calcestruzzo();
    AnalisiSezione s(100, 30, m);
    WORK_FERRO f[2] = {Barra(50, 4, 10.0), Barra(50, 26, 10.0)};
    s.ImpostaFerri(2, f);
    int n = 0;
    PuntoR* dom = s.CalcolaDominio(10, 0, 0, &n);
    ASSERT_GT(n, 10);
    const double nMin = -20.0 * m.Fyd;
    const double nMax = 3000 * m.Fcd / 1.25 + 20.0 * m.Fyd;
    EXPECT_NEAR(dom[0].x, nMin, 1e-6);
    EXPECT_NEAR(dom[0].y, 0.0, 1e-6);  // symmetric bars
    double mx = -1e30, mn = 1e30, nmx = -1e30;
    for (int i = 0; i < n; ++i) {
        mx = std::max(mx, dom[i].y);
        mn = std::min(mn, dom[i].y);
        nmx = std::max(nmx, dom[i].x);
        EXPECT_GE(dom[i].x, nMin - 1e-6);
        EXPECT_LE(dom[i].x, nMax + 1e-6);
        if (i > 0) {
            EXPECT_GE(dom[i].Distanza(dom[i - 1]), 10.0);
        }
    }
    EXPECT_NEAR(nmx, nMax, 1e-6);
    // Symmetric section: symmetric moments.
    EXPECT_NEAR(mx, -mn, 0.05 * mx);
    // The point at N = 0 is in the list and matches the two-point domain.
    AnalisiSezione s2(100, 30, m);
    s2.ImpostaFerri(2, f);
    int n2 = 0;
    PuntoR* due = s2.CalcolaDominio(0, 0, 0, &n2);
    ASSERT_EQ(n2, 2);
    bool trovato = false;
    for (int i = 0; i < n; ++i)
        if (dom[i].x == 0.0 && std::fabs(dom[i].y - due[0].y) < 1e-6) trovato = true;
    EXPECT_TRUE(trovato);
    LiberaPuntatore(dom);
    LiberaPuntatore(due);
    // With a design axial force its two states are in the domain too.
    AnalisiSezione s3(100, 30, m);
    s3.ImpostaFerri(2, f);
    int n3 = 0;
    PuntoR* pr = s3.CalcolaDominio(10, 100000, 1, &n3);
    int alProgetto = 0;
    for (int i = 0; i < n3; ++i)
        if (pr[i].x == 100000) ++alProgetto;
    EXPECT_EQ(alProgetto, 2);
    LiberaPuntatore(pr);
    // The concrete keeps its steel flag after the computation.
    EXPECT_EQ(s.Poligoni[0].Materiale.Acciaio, m.Acciaio);
}

TEST(AnalisiSezione, CircolareFerriETubo) {
    ParametriMateriali m = Calcestruzzo();
    AnalisiSezione s(50.0, m);
    EXPECT_EQ(s.Poligoni[0].Contorno.NumeroVertici(), 32);
    EXPECT_NEAR(s.Origine.x, 25, 1e-9);
    s.FerriCircolari(10, 20, 10, 4);
    ASSERT_EQ(s.NumeroGruppi(), 1);
    EXPECT_EQ(s.Gruppi[0].Numero, 10);
    // r = 25 - 4 - 1 - 1 = 19
    EXPECT_NEAR(s.Gruppi[0].Ferri[0].Posizione.x, 19, 1e-9);
    EXPECT_NEAR(s.AreaFerri(-1), 10 * kPi, 1e-9);
    EXPECT_EQ(s.FlagTubo, 0);
    int n = 0;
    PuntoR* dom = s.CalcolaDominio(0, 0, 0, &n);
    ASSERT_EQ(n, 2);
    EXPECT_GT(dom[0].y, 0);
    EXPECT_NEAR(dom[0].y, -dom[1].y, 0.02 * dom[0].y);
    LiberaPuntatore(dom);

    AnalisiSezione t(20.0, m);
    t.FerriTubo(88.8, 8.0);
    EXPECT_EQ(t.FlagTubo, 1);
    ASSERT_EQ(t.NumeroGruppi(), 1);
    EXPECT_EQ(t.Gruppi[0].Numero, 60);
    EXPECT_NEAR(t.AreaFerri(-1), kPi * (88.8 - 8) * 8 * 0.01, 1e-9);
    EXPECT_NEAR(t.Gruppi[0].Ferri[0].Posizione.x, 0.05 * 80.8, 1e-12);
}

namespace {
// A section whose concrete answers a jump of the axial force at a chosen
// depth: the root search cannot meet the target and must fall back on its
// best offset when that is close enough.
class SezioneGradino : public AnalisiSezione {
public:
    double salto;
    SezioneGradino(double s) : AnalisiSezione(100, 30, Calcestruzzo()), salto(s) {}
    PuntoR3D IntegraPoligoni() override {
        // Offset of the axis below the top edge; the lower side compressed
        // (direction -1) gives a smooth answer.
        double t = 15 - P0.y;
        if (P0.x > P1.x) return PuntoR3D(0, 0, 100.0 * (20.0 - t));
        return PuntoR3D(0, 0, t < 10 ? -salto : 1000.0);
    }
};
}  // namespace

TEST(AnalisiSezione, RicercaNConMiglioreErrore) {
    const PuntoR A(-50, 15), B(50, 15);
    for (auto [salto, atteso] : {std::pair{0.5, 1}, std::pair{1.5, 0}}) {
        SezioneGradino s(salto);
        int conv = -1, it = 0;
        PuntoDominio p = s.PuntoDominioN(0.0, A, B, 1, &conv, &it);
        EXPECT_EQ(conv, atteso) << salto;
        if (atteso) {
            EXPECT_EQ(p.Risultante.z, 0.0);
        }
        EXPECT_GT(it, 10);
    }
}

TEST(AnalisiSezione, UnSoloPuntoErroreDominioListaVuota) {
    // One converged search of two: the message and an empty list.
    RegistroMessaggi reg;
    SezioneGradino s(1.5);  // the +1 search fails
    int n = -1;
    PuntoR* dom = s.CalcolaDominio(0, 0, 0, &n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(dom, nullptr);
    EXPECT_TRUE(reg.Contiene("Errore dominio"));
}
