// The drawings of the results views on the recording canvas: analysed
// surfaces with their centre, radius and FS box, exclusion limits, the
// dimension strip, the fitting of the views and the slices of a surface.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "Dati.h"
#include "ProgettoEsempio.h"
#include "RisultatiGrafica.h"
#include "U_cerchiorott.h"
#include "U_defgrph.h"
#include "U_disegnorisultati.h"
#include "U_filtro.h"
#include "U_parametri.h"
#include "U_pendio.h"
#include "U_strisce.h"
#include "Ze_lingua.h"
#include "Ze_utility.h"

namespace {

TFont FontAlto(int h) {
    TFont f;
    f.Height = h;
    return f;
}

const ChiamataCanvas* TestoCon(const CanvasRegistro& c, const std::string& t) {
    for (const ChiamataCanvas& k : c.Chiamate)
        if (k.Operazione == "TextOut" && k.Testo == t) return &k;
    return nullptr;
}

// The extent (0, 0)-(100, 50) at the scale 100.
void EstensioneCentoPerCinquanta() {
    Estensione.Origine = PuntoR(0, 0);
    Estensione.Estremo = PuntoR(100, 50);
    Estensione.Larghezza = 100;
    Estensione.Altezza = 50;
    ScalaDisegno = 100;
}

}  // namespace

TEST(CentroSuperficie, MarcaRaggioEdEtichette) {
    ScalaDisegno = 100;
    CerchioCritico c;
    c.centro = PuntoR(10, 20);
    c.raggio = 12.5;
    c.estremoIniziale = PuntoR(2.5, 10);  // 12.5 m from the centre
    Registro r;
    const TFont f = FontAlto(10);
    DisegnaCentroSuperficie(c, &r.dxf, &f);

    ASSERT_EQ(r.canvas.Conta("Ellipse"), 1);
    EXPECT_EQ(r.canvas.Di("Ellipse")[0].Punti[0], TPoint(980, 1980));
    const ChiamataCanvas* centro = TestoCon(r.canvas, "C(10.00;20.00)");
    ASSERT_NE(centro, nullptr);
    EXPECT_EQ(centro->Punti[0], TPoint(1000 + 20 + 10 / 4, 2000 - 10 / 2));
    const ChiamataCanvas* raggio = TestoCon(r.canvas, "R=12.50 [m]");
    ASSERT_NE(raggio, nullptr);
    EXPECT_EQ(raggio->Punti[0], TPoint(625, 1500));  // the midpoint of the radius
    EXPECT_EQ(raggio->Font.Orientation, -531);        // along the radius
    ASSERT_EQ(r.canvas.Conta("LineTo"), 1);
    EXPECT_EQ(r.canvas.Di("LineTo")[0].Penna.Style, psDash);
    EXPECT_EQ(r.canvas.Pen->Style, psSolid);
    EXPECT_EQ(r.canvas.Pen->Color, clBlack);
}

TEST(CentroSuperficie, SpiraleVerticaleEGenerica) {
    ScalaDisegno = 100;
    CerchioCritico s;
    s.tipo = 3;
    s.centro = PuntoR(10, 20);
    s.estremoIniziale = PuntoR(10, 8);   // straight below: unturned
    s.estremoFinale = PuntoR(-10, 10);   // to the left and below: would read upside down
    Registro r;
    const TFont f = FontAlto(10);
    DisegnaCentroSuperficie(s, &r.dxf, &f);
    EXPECT_EQ(r.canvas.Conta("LineTo"), 2);
    const ChiamataCanvas* verticale = TestoCon(r.canvas, "R=12.00 [m]");
    ASSERT_NE(verticale, nullptr);
    EXPECT_EQ(verticale->Font.Orientation, 0);
    const ChiamataCanvas* sinistra = TestoCon(r.canvas, "R=22.36 [m]");
    ASSERT_NE(sinistra, nullptr);
    // atan2(10, 20) = 26.6 degrees: read left to right.
    EXPECT_EQ(sinistra->Font.Orientation, -266);

    CerchioCritico g;
    g.tipo = 1;
    Registro vuoto;
    DisegnaCentroSuperficie(g, &vuoto.dxf, &f);
    EXPECT_TRUE(vuoto.canvas.Chiamate.empty());
}

TEST(CentroSuperficie, EtichettaCapovoltaGirataDiMezzoGiro) {
    ScalaDisegno = 10;
    CerchioCritico c;
    c.centro = PuntoR(0, 0);
    c.raggio = std::sqrt(2.0);
    c.estremoIniziale = PuntoR(1, -1);  // atan2(1, -1) = 135 degrees
    Registro r;
    const TFont f = FontAlto(10);
    DisegnaCentroSuperficie(c, &r.dxf, &f);
    const ChiamataCanvas* t = TestoCon(r.canvas, "R=1.41 [m]");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Font.Orientation, -(1350 + 1800));
}

namespace {

// A surface of three interventions (five intervention points: columns 2, 3
// and 4 the partial surfaces' factors) computed by FELLENIUS (status 1) and
// JANBU (flagged, status 10: the surface's factor stored plus 1e8, the
// others as found).
CerchioCritico SuperficieCinquePunti() {
    CerchioCritico c;
    c.colonneFS = 5;
    c.numeroPuntiInterventi = 5;
    c.numeroElementi = 3;
    c.AllocaRisultati();
    c.AllocaElementi();
    c.stato[0] = 1;
    c.stato[2] = 10;
    c.stato[4] = 105;  // not computed: no line
    for (int j = 0; j < 5; ++j) {
        c.fs[0][j] = 1.1 + 0.1 * j;
        c.fs[2][j] = 2.0 + 0.25 * j;
    }
    c.fs[2][0] += 1e8;
    c.fs[0][3] = 10001.0;  // a stretch with no factor of its own
    return c;
}

}  // namespace

TEST(RiquadroFS, TheSurfacesFactorFirstThePartialOnesNamed) {
    OpzioniGriglia.FsInterventi = 1;
    OpzioniGriglia.RiquadroFS = TRect(100, 0, 0, 500);
    ContatoriLavoro.Normativa = 2;
    const CerchioCritico c = SuperficieCinquePunti();
    Registro r;
    const TFont f = FontAlto(10);
    DisegnaFSSuperficie(c, &r.dxf, &f);
    // Each method's line gives the surface's factor, the first one the case;
    // the partial factors (columns 2, 3, 4) follow on a line of their own,
    // named; status 10 shows the surface's factor less 1e8, the partial
    // ones as they are.
    const std::string caso = DescrizioneCasoSuperficie(c, 2);
    const std::string righe[] = {"     1.100 " + caso, "(FS parziali: 1.300; --; 1.500)", "     2.000",
                                 "(FS parziali: 2.500; 2.750; 3.000)"};
    const std::vector<ChiamataCanvas> testi = r.canvas.Di("TextOut");
    ASSERT_EQ(testi.size(), 6u);
    EXPECT_EQ(testi[0].Testo, "FELLENIUS");
    EXPECT_EQ(testi[3].Testo, "JANBU");
    const ChiamataCanvas* valori[] = {&testi[1], &testi[2], &testi[4], &testi[5]};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(valori[k]->Testo, righe[k]);
        // One line of 10 units each, below the anchor; in the value column,
        // as far right as the widest name shown and two blanks ("FELLENIUS  ",
        // 11 characters of 5 units).
        EXPECT_EQ(valori[k]->Punti[0], TPoint(100 + 55, 500 - 10 * k));
    }
    const int widest = static_cast<int>(righe[3].size()) * 5;
    EXPECT_EQ(OpzioniGriglia.RiquadroFS, TRect(100, 460, 100 + 55 + widest, 500));
    ASSERT_EQ(r.canvas.Conta("Rectangle"), 1);
    EXPECT_EQ(r.canvas.Di("Rectangle")[0].Punti[0], TPoint(95, 505));

    // In English; a record of two columns adds the factor without the
    // works; "Minimo" the surface's factor alone.
    std::string aggiunti;
    Lingua = 1;
    EXPECT_EQ(TestoFSSuperficie(c, 0, &aggiunti), "     1.100");
    EXPECT_EQ(aggiunti, "(partial FS: 1.300; --; 1.500)");
    CerchioCritico due = SuperficieCinquePunti();
    due.colonneFS = 2;
    TestoFSSuperficie(due, 0, &aggiunti);
    EXPECT_EQ(aggiunti, "(FS without works: 1.200)");
    Lingua = 0;
    TestoFSSuperficie(due, 0, &aggiunti);
    EXPECT_EQ(aggiunti, "(FS senza interventi: 1.200)");
    OpzioniGriglia.FsInterventi = 0;
    EXPECT_EQ(TestoFSSuperficie(c, 0, &aggiunti), "     1.100");
    EXPECT_EQ(aggiunti, "");
    EXPECT_EQ(TestoFSSuperficie(c, 2), "     2.000");
    EXPECT_EQ(TestoFSSuperficie(c, 4), "");
}

TEST(RiquadroFS, NessunMetodoCalcolatoNessunRiquadro) {
    OpzioniGriglia.RiquadroFS = TRect(100, 7, 9, 500);
    CerchioCritico c = SuperficieCinquePunti();
    c.stato[0] = c.stato[2] = 0;
    Registro r;
    DisegnaFSSuperficie(c, &r.dxf, nullptr);
    EXPECT_TRUE(r.canvas.Chiamate.empty());
    EXPECT_EQ(OpzioniGriglia.RiquadroFS, TRect(100, 7, 9, 500));
}

TEST(LimiteEsclusione, MarcaEdEtichette) {
    ScalaDisegno = 10;
    Estensione.Origine = PuntoR(0, 0);
    Estensione.Estremo = PuntoR(200, 40);
    Estensione.Larghezza = 200;
    Estensione.Altezza = 40;
    CondizioniEsclusione.LimiteXValleMinore = 50;
    CondizioniEsclusione.LimiteXMonteMaggiore = 250;  // outside the extent: drawn where it lies
    CondizioniEsclusione.LimiteYInferiore = 5;
    Registro r;
    r.canvas.Brush->Color = clWhite;
    DisegnaLimiteEsclusione(&r.dxf, 0, 1);
    // Marker half-size 0.5 m: 1.25 per cent of the 40 m side.
    ASSERT_EQ(r.canvas.Conta("Rectangle"), 1);
    const ChiamataCanvas q = r.canvas.Di("Rectangle")[0];
    EXPECT_EQ(q.Punti[0], TPoint(505, -15));
    EXPECT_EQ(q.Punti[1], TPoint(495, -5));
    EXPECT_EQ(q.Pennello.Color, clYellow);
    EXPECT_EQ(q.Pennello.Style, bsSolid);
    EXPECT_EQ(r.canvas.Di("LineTo")[0].Punti[0], TPoint(500, -10));
    EXPECT_EQ(r.canvas.Di("LineTo")[0].Punti[1], TPoint(500, 390));
    ASSERT_NE(TestoCon(r.canvas, "xv"), nullptr);
    EXPECT_EQ(TestoCon(r.canvas, "xv")->Punti[0], TPoint(495, -5));
    EXPECT_EQ(r.canvas.Brush->Color, clWhite);  // the brush given back

    r.canvas.Svuota();
    DisegnaLimiteEsclusione(&r.dxf, 1, 1);
    EXPECT_NE(TestoCon(r.canvas, "xm"), nullptr);
    EXPECT_EQ(r.canvas.Di("LineTo")[0].Punti[0], TPoint(2500, -10));

    r.canvas.Svuota();
    DisegnaLimiteEsclusione(&r.dxf, 2, 1);
    EXPECT_EQ(r.canvas.Conta("TextOut"), 0);
    EXPECT_EQ(r.canvas.Di("LineTo")[0].Punti[0], TPoint(-10, 50));
    EXPECT_EQ(r.canvas.Di("LineTo")[0].Punti[1], TPoint(2010, 50));
    ASSERT_EQ(r.canvas.Conta("Ellipse"), 1);
    EXPECT_EQ(r.canvas.Di("Ellipse")[0].Punti[0], TPoint(-5, 45));
    EXPECT_EQ(r.canvas.Di("Ellipse")[0].Punti[1], TPoint(-15, 55));

    r.canvas.Svuota();
    DisegnaLimiteEsclusione(&r.dxf, 0, 0);
    DisegnaLimiteEsclusione(&r.dxf, 3, 1);
    EXPECT_EQ(r.canvas.Conta("TextOut"), 0);
    EXPECT_EQ(r.canvas.Conta("Rectangle"), 1);
}

TEST(Quotature, TestiDeiValori) {
    EXPECT_EQ(TestoQuota(0.000004, 0), "0.00");
    EXPECT_EQ(TestoQuota(-0.000004, 0), "0.00");
    EXPECT_EQ(TestoQuota(12.5, 1), "(12.50)");
    EXPECT_EQ(TestoQuota(30, 0), "30.00");
}

TEST(Quotature, StrisciaSottoIlProfilo) {
    ProgettoEsempio progetto;
    ScalaDisegno = 100;
    Registro r;
    OpzioniDisegno.PosizioneQuote = 0;
    DisegnaQuotature(r.stato, &r.dxf);
    // Profile vertices 0, 30, 60, 70, 70, 100: the step at 70 has a partial
    // distance of 0.
    EXPECT_TRUE(r.HaTesto("30.00"));
    EXPECT_TRUE(r.HaTesto("0.00"));
    EXPECT_TRUE(r.HaTesto("(14.00)")) << "the water table at x = 0, in brackets";
    EXPECT_TRUE(r.HaTesto("42.00"));
    // The frames of the two first rows start 3 m under the extent.
    const std::vector<ChiamataCanvas> cornici = r.canvas.Di("Rectangle");
    ASSERT_EQ(cornici.size(), 2u);
    EXPECT_EQ(cornici[0].Punti[0], TPoint(0, -300));
    EXPECT_EQ(cornici[0].Punti[1], TPoint(10000, -450));
    EXPECT_EQ(cornici[1].Punti[0], TPoint(0, -450));

    // "Tutti": every model point, two 0.0005 apart taken once.
    r.canvas.Svuota();
    OpzioniDisegno.PuntiQuotature = 1;
    OpzioniDisegno.QuoteParziali = 0;
    OpzioniDisegno.QuoteAltimetriche = 0;
    OpzioniDisegno.QuotaFalda = 0;
    Pendio.Punti.Aggiungi(PuntoR(30.0005, 10));
    DisegnaQuotature(r.stato, &r.dxf);
    EXPECT_EQ(r.canvas.Conta("TextOut"), 6);  // 0, 30, 50, 60, 70, 100

    // Only the elevations: no strip.
    r.canvas.Svuota();
    OpzioniDisegno.QuoteProgressive = 0;
    OpzioniDisegno.QuoteAltimetriche = 1;
    DisegnaQuotature(r.stato, &r.dxf);
    EXPECT_TRUE(r.canvas.Chiamate.empty());
}

TEST(EstensioneVista, TabellaDelleViste) {
    EstensioneCentoPerCinquanta();
    OpzioniDisegno.AttivaQuotature = 1;
    OpzioniDisegno.DistanzaQuote = 3.0;
    OpzioniDisegno.AltezzaRettangolo = 1.5;
    StatoGrafica s;
    FinestraZoom z;
    ASSERT_TRUE(CalcolaEstensioneVista(s, z));
    EXPECT_EQ(LimitiDisegno.Sinistra, 0);
    EXPECT_EQ(LimitiDisegno.Destra, 10000);
    EXPECT_EQ(LimitiDisegno.Basso, -495);
    EXPECT_EQ(LimitiDisegno.Alto, 5450);
    EXPECT_EQ(z.BoxMinX, 0);
    EXPECT_EQ(z.BoxMaxX, 10000);
    EXPECT_EQ(z.EstensioneX, 10500);  // margin 10 per cent of the smaller side
    EXPECT_EQ(z.EstensioneY, 5945 + 750);
    ZoomAvanti(z);
    EXPECT_EQ(z.EstensioneX, 9545);

    // The grid views reach the top of the centre grid (20 + 20 x 2 = 60 m).
    s.Vista = VISTA_MAGLIA;
    ASSERT_TRUE(CalcolaEstensioneVista(s, z));
    EXPECT_EQ(z.BoxMaxY, 6000);
    EXPECT_EQ(LimitiDisegno.Alto, 6450);
    EXPECT_EQ(z.EstensioneX, 11000);
    EXPECT_EQ(z.EstensioneY, 6000 + 495 + 1000);

    // Without dimension lines nothing is added to the box.
    OpzioniDisegno.AttivaQuotature = 0;
    s.Vista = VISTA_PROFILO;
    CalcolaEstensioneVista(s, z);
    EXPECT_EQ(z.BoxMinY, 0);
    EXPECT_EQ(z.BoxMaxY, 5000);

    // View 10 of another kind than the water level changes nothing.
    s.Vista = VISTA_LIVELLI_FALDA;
    EXPECT_FALSE(CalcolaEstensioneVista(s, z));
}

// The room under the model holds the turned values of the strip: the
// fitted views of the model reach down to the strip's lowest text, the
// views of the current surface and the diagrams are left as they are.
TEST(EstensioneVista, SpazioPerLaStrisciaIntera) {
    ProgettoEsempio progetto;
    ScalaDisegno = 100;
    OpzioniDisegno.AttivaQuotature = 1;
    OpzioniDisegno.PosizioneQuote = 0;
    StatoGrafica s;
    CreaFontGrafica(s);
    int32_t fondo = 0, cima = 0;
    ASSERT_TRUE(IngombroFasceQuote(s, fondo, cima));
    EXPECT_EQ(cima, ArrotondaInt(Estensione.Origine.y - OpzioniDisegno.DistanzaQuote, 100.0));
    // Under the two framed rows by a line and the longest value at least.
    const int32_t righe = cima - 2 * ArrotondaInt(OpzioniDisegno.AltezzaRettangolo, 100.0);
    EXPECT_LT(fondo, righe - 5 * std::abs(s.FontQuoteAltimetriche.Height) / 2);
    for (int vista : {VISTA_PROFILO, VISTA_MAGLIA, VISTA_CURVE, VISTA_MAPPA, VISTA_CERCHI, VISTA_STRISCE,
                      VISTA_CONDIZIONI, VISTA_RESISTENZA_INTERVENTI}) {
        SCOPED_TRACE(vista);
        s.Vista = vista;
        FinestraZoom z;
        ASSERT_TRUE(CalcolaEstensioneVista(s, z));
        const double sotto = z.BoxMinY - (z.EstensioneY - (z.BoxMaxY - z.BoxMinY)) / 2.0;
        EXPECT_LE(sotto, fondo);
        // An exported or report picture of the view holds the whole strip too.
        EXPECT_LE(LimitiDisegno.BassoImmagine, fondo);
        EXPECT_GE(LimitiDisegno.AltoImmagine, cima);
    }
    // Without the strip the extent is the table's alone; with it, wide
    // enough for the values that hang left of its first tick.
    s.Vista = VISTA_PROFILO;
    FinestraZoom con, senza;
    CalcolaEstensioneVista(s, con);
    const double sporgenza = static_cast<double>(SporgenzaFasceQuote(s));
    EXPECT_GT(sporgenza, 0.0);
    OpzioniDisegno.QuoteParziali = OpzioniDisegno.QuoteProgressive = 0;
    EXPECT_FALSE(IngombroFasceQuote(s, fondo, cima));
    CalcolaEstensioneVista(s, senza);
    EXPECT_LT(senza.EstensioneY, con.EstensioneY);
    EXPECT_GE(con.EstensioneX, senza.EstensioneX);
    EXPECT_GE((con.EstensioneX - (con.BoxMaxX - con.BoxMinX)) / 2.0, sporgenza);
}

TEST(EstensioneVista, EstensioneNullaMaiAllaMappatura) {
    OpzioniDisegno.AttivaQuotature = 0;
    ScalaDisegno = 100;
    Estensione.Origine = Estensione.Estremo = PuntoR(5, 5);
    Estensione.Larghezza = Estensione.Altezza = 0;
    StatoGrafica s;
    for (int vista : {VISTA_PROFILO, VISTA_MAGLIA, VISTA_CERCHI, VISTA_FORZE, VISTA_ACCELEROGRAMMI}) {
        s.Vista = vista;
        FinestraZoom z;
        CalcolaEstensioneVista(s, z);
        EXPECT_GE(z.EstensioneX, 1) << vista;
        EXPECT_GE(z.EstensioneY, 1) << vista;
        Mappatura m;
        EXPECT_TRUE(ImpostaMappatura(z, 800, 600, m)) << vista;
    }
    // A surface whose two ends coincide.
    SuperficiEsempio(1);
    SuperficiAnalizzate[0].estremoFinale = SuperficiAnalizzate[0].estremoIniziale;
    SuperficieCorrente = 0;
    TipoDiagrammaFS = 2;
    s.Vista = VISTA_LIVELLI_FALDA;
    FinestraZoom z;
    ASSERT_TRUE(CalcolaEstensioneVista(s, z));
    EXPECT_GE(z.EstensioneX, 1);
    Mappatura m;
    EXPECT_TRUE(ImpostaMappatura(z, 800, 600, m));
}

TEST(MisureStrisce, QuotaMinimaEAltezzaMedia) {
    EXPECT_EQ(QuotaMinimaStrisce(), 1e20);
    ProgettoEsempio progetto;
    cStriscia s[2] = {CreaStrisciaEsempio(progetto.SuperficieStrati, 20, 25),
                      CreaStrisciaEsempio(progetto.SuperficieStrati, 25, 35)};
    const double atteso = (5 * (s[0].AltezzaSinistra() + s[0].AltezzaDestra()) / 2 +
                           10 * (s[1].AltezzaSinistra() + s[1].AltezzaDestra()) / 2) /
                          15;
    EXPECT_NEAR(AltezzaMediaStrisce(2, s), atteso, 1e-12);
    EXPECT_EQ(AltezzaMediaStrisce(0, s), 0.0);
}

namespace {

// Two generic surfaces of the example project, neither computed yet.
void SuperficiGenerichePendio(const ProgettoEsempio& p) {
    SuperficiEsempio(2);
    const cPolilinea* linee[2] = {&p.SuperficieStrati, &p.SuperficieTirante};
    for (int i = 0; i < 2; ++i) {
        CerchioCritico& c = SuperficiAnalizzate[i];
        c.Libera();
        c.tipo = 1;
        c.polilinea = *linee[i];
        c.estremoIniziale = linee[i]->Vertice(0);
        c.estremoFinale = linee[i]->UltimoVertice();
        c.colonneFS = 0;
        for (int& s : c.stato) s = 0;
    }
}

}  // namespace

TEST(StrisceSuperficie, CalcolaLaSuperficieAffettata) {
    ProgettoEsempio progetto;
    ScalaDisegno = 100;
    SuperficiGenerichePendio(progetto);
    const int m = OpzioniAnalisi.MetodoCorrente;
    SuperficieCorrente = 0;  // another surface than the one drawn
    StrisciaCorrente = 999;
    CanvasRegistro finestra;
    Registro r;
    r.stato.CanvasFinestra = &finestra;
    DisegnaStrisceSuperficie(r.stato, &r.dxf, 1);

    EXPECT_EQ(SuperficieStrisce, 1);
    ASSERT_GT(NumeroStrisceCorrenti, 0);
    EXPECT_NE(SuperficiAnalizzate[1].stato[m], 0) << "the sliced surface is the one computed";
    EXPECT_EQ(SuperficiAnalizzate[0].stato[m], 0) << "the current surface never gets foreign slices";
    EXPECT_EQ(SuperficiAnalizzate[0].fs, nullptr);
    EXPECT_EQ(StrisciaCorrente, NumeroStrisceCorrenti - 1);
    EXPECT_EQ(r.canvas.Conta("Polygon") + r.canvas.Conta("Polyline"), NumeroStrisceCorrenti);
    // The selected slice in red on the window only, never on the device.
    ASSERT_EQ(finestra.Conta("Polygon"), 1);
    EXPECT_EQ(finestra.Di("Polygon")[0].Penna.Color, clRed);
    EXPECT_EQ(finestra.Pen->Color, clBlack);
    for (const ChiamataCanvas& c : r.canvas.Chiamate) EXPECT_NE(c.Penna.Color, clRed);

    // Already sliced: the selection is left as it is.
    StrisciaCorrente = 998;
    DisegnaStrisceSuperficie(r.stato, &r.dxf, 1);
    EXPECT_EQ(StrisciaCorrente, 998);
}

TEST(StrisceSuperficie, SenzaRisultatiNulla) {
    Registro r;
    StrisciaCorrente = 5;
    DisegnaStrisceSuperficie(r.stato, &r.dxf, 0);
    EXPECT_TRUE(r.canvas.Chiamate.empty());
    EXPECT_EQ(StrisciaCorrente, 5);
}

TEST(SuperficiFiltrate, ContatoreECentri) {
    ScalaDisegno = 100;
    ContatoriLavoro.Normativa = 2;
    SuperficiEsempio(3);
    for (int i = 0; i < 3; ++i) SuperficiAnalizzate[i].centro.x = 50 + i;  // three different circles
    for (int i = 0; i < 3; ++i) {
        CerchioCritico& c = SuperficiAnalizzate[i];
        const double r = c.centro.Distanza(c.estremoIniziale);
        c.raggio = r;
        c.estremoFinale = PuntoR(2 * c.centro.x - c.estremoIniziale.x, c.estremoIniziale.y);
    }
    SuperficiAnalizzate[2].fuoriSelezione = 1;
    Registro r;
    r.stato.Vista = VISTA_CONDIZIONI;
    DisegnaSuperficiFiltrate(r.stato, &r.dxf);
    EXPECT_EQ(r.canvas.Conta("Polyline"), 2);
    EXPECT_EQ(r.canvas.Conta("Ellipse"), 2);
    EXPECT_EQ(SuperficieCorrente, 1);
    EXPECT_EQ(r.stato.TestoContatore, "2 / 3  " + DescrizioneCasoSuperficie(SuperficiAnalizzate[1], 2));
    EXPECT_EQ(r.stato.ContatoreAggiornato, 1);

    // The drawn line is the surface through its slice boundaries, as the
    // slicing builds it (not a curve sampled by angle).
    const cPolilinea l = PolilineaSuperficie(SuperficiAnalizzate[0]);
    ASSERT_GE(l.NumeroVertici(), 3);
    const ChiamataCanvas linea = r.canvas.Di("Polyline")[0];
    ASSERT_EQ(static_cast<int>(linea.Punti.size()), l.NumeroVertici());
    for (int k = 0; k < l.NumeroVertici(); ++k) {
        const TPoint p = l.Vertice(k).ConvertiTPoint(100);
        EXPECT_EQ(linea.Punti[static_cast<size_t>(k)].x, p.x) << k;
        EXPECT_EQ(linea.Punti[static_cast<size_t>(k)].y, p.y) << k;
    }

    // Centres off in view 7; always on in view 1.
    OPZ_VIS filtro;
    filtro.CentroRaggio = 0;
    r.stato.FiltroCondizioni = &filtro;
    r.canvas.Svuota();
    DisegnaSuperficiFiltrate(r.stato, &r.dxf);
    EXPECT_EQ(r.canvas.Conta("Ellipse"), 0);
    // View 1 draws the surfaces of the selected node, whatever the filter.
    r.stato.Vista = VISTA_MAGLIA;
    for (int i = 0; i < 3; ++i) SuperficiAnalizzate[i].fuoriSelezione = i == 0 ? 0 : 1;
    r.canvas.Svuota();
    DisegnaSuperficiFiltrate(r.stato, &r.dxf);
    EXPECT_EQ(r.canvas.Conta("Polyline"), 1);
    EXPECT_EQ(r.canvas.Conta("Ellipse"), 1);
    EXPECT_EQ(SuperficieCorrente, 0);
    r.stato.Vista = VISTA_CONDIZIONI;
    SuperficiAnalizzate[1].fuoriSelezione = 0;

    // A surface repeated for another case lies on one drawn before: drawn
    // once, and the last shown is still the current one.
    r.stato.FiltroCondizioni = nullptr;
    SuperficiAnalizzate[2] = SuperficiAnalizzate[0];
    SuperficiAnalizzate[2].caso = 1;
    SuperficiAnalizzate[2].fuoriSelezione = 0;
    r.canvas.Svuota();
    DisegnaSuperficiFiltrate(r.stato, &r.dxf);
    EXPECT_EQ(r.canvas.Conta("Polyline"), 2);
    EXPECT_EQ(SuperficieCorrente, 2);
    EXPECT_EQ(r.stato.TestoContatore, "3 / 3  " + DescrizioneCasoSuperficie(SuperficiAnalizzate[2], 2));

    // Everything filtered out: nothing drawn, nothing changed.
    for (int i = 0; i < 3; ++i) SuperficiAnalizzate[i].fuoriSelezione = 1;
    SuperficieCorrente = 0;
    Registro vuoto;
    DisegnaSuperficiFiltrate(vuoto.stato, &vuoto.dxf);
    EXPECT_TRUE(vuoto.canvas.Chiamate.empty());
    EXPECT_EQ(SuperficieCorrente, 0);
    EXPECT_EQ(vuoto.stato.ContatoreAggiornato, 0);
}

TEST(SuperficiFiltrate, CondizioniDiVolumeEMinimo) {
    ScalaDisegno = 100;
    SuperficiEsempio(4);
    const int m = OpzioniAnalisi.MetodoCorrente;
    const double volumi[4] = {5, 100, 50, 101};
    const double fs[4] = {1.0, 1.2, 1.2, 0.9};
    for (int i = 0; i < 4; ++i) {
        SuperficiAnalizzate[i].area = volumi[i];
        SuperficiAnalizzate[i].fs[m][0] = fs[i];
        SuperficiAnalizzate[i].centro.x = 40 + i;
    }
    OPZ_VIS o;
    o.Condizione = FILTRO_VOLUME;  // 10 to 100 by default
    int indice = -2;
    EXPECT_EQ(FiltraSuperfici(&indice, o), 2);
    EXPECT_EQ(indice, 0) << "of two equal lowest factors the earlier surface is kept";
    Registro r;
    r.stato.Vista = VISTA_CONDIZIONI;
    r.stato.FiltroCondizioni = &o;
    DisegnaSuperficiFiltrate(r.stato, &r.dxf);
    EXPECT_EQ(r.canvas.Conta("Polyline"), 2);  // the surface of exactly 100 is shown
    EXPECT_EQ(SuperficiAnalizzate[1].fuoriSelezione, 0);
    EXPECT_EQ(SuperficieCorrente, 2);
}

TEST(LegendaTerreni, VerticaleEOrizzontale) {
    ProgettoEsempio progetto;
    ScalaDisegno = 10;
    OpzioniGriglia.RiquadroLegenda = TRect(100, 0, 0, 900);
    OpzioniGriglia.LegendaTerreno = 1;
    OpzioniGriglia.FillatureTerreni = 1;
    Registro r;
    DisegnaLegendaTerreni(r.stato, &r.dxf);
    // The rows as tall as the canvas draws the texts (h = 11 here): a
    // swatch of 3h x 2h, a row every 4h, the label h/2 after the swatch.
    std::vector<ChiamataCanvas> q = r.canvas.Di("Rectangle");
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].Punti[0], TPoint(100, 900));
    EXPECT_EQ(q[0].Punti[1], TPoint(133, 878));
    EXPECT_EQ(q[1].Punti[0], TPoint(100, 900 - 44));
    EXPECT_EQ(q[0].Pennello.Style, bsSolid);
    const TRect verticale = OpzioniGriglia.RiquadroLegenda;
    EXPECT_EQ(verticale.Left, 100);
    EXPECT_EQ(verticale.Bottom, 900);
    EXPECT_EQ(verticale.Top, 900 - 44 - 33);
    EXPECT_GT(verticale.Right, 133 + 5) << "the box holds the labels";
    const std::vector<ChiamataCanvas> nomi = r.canvas.Di("TextOut");
    ASSERT_FALSE(nomi.empty());
    EXPECT_EQ(nomi[0].Punti[0], TPoint(133 + 5, 900)) << "the first name beside its swatch";

    OpzioniGriglia.RiquadroLegenda = TRect(100, 0, 0, 900);
    OpzioniGriglia.LegendaTerreno = 2;
    OpzioniGriglia.FillatureTerreni = 0;
    r.canvas.Svuota();
    DisegnaLegendaTerreni(r.stato, &r.dxf);
    q = r.canvas.Di("Rectangle");
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[1].Punti[0].y, 900);
    EXPECT_GT(q[1].Punti[0].x, 133 + 5);
    EXPECT_EQ(q[0].Pennello.Style, bsClear);
    EXPECT_EQ(OpzioniGriglia.RiquadroLegenda.Top, 900 - 33);
}

TEST(QuoteSuperficie, AscisseDegliEstremi) {
    ScalaDisegno = 10;
    CerchioCritico c;
    c.estremoIniziale = PuntoR(12, 20);
    c.estremoFinale = PuntoR(80, 42);
    Registro r;
    const TFont f = FontAlto(10);
    DisegnaQuoteSuperficie(c, &r.dxf, &f);
    EXPECT_TRUE(r.canvas.Chiamate.empty()) << "not computed with the current method";

    // A factor by it, flagged (or hyper-stable, below): the ends drawn.
    c.colonneFS = 1;
    c.AllocaRisultati();
    c.stato[OpzioniAnalisi.MetodoCorrente] = 10;
    c.fs[OpzioniAnalisi.MetodoCorrente][0] = OFFSET_FS_SEGNALATO + 1.5;
    r.canvas.Pen->Color = clPurple;
    DisegnaQuoteSuperficie(c, &r.dxf, &f);
    const std::vector<ChiamataCanvas> linee = r.canvas.Di("LineTo");
    ASSERT_EQ(linee.size(), 2u);
    EXPECT_EQ(linee[0].Punti[1], TPoint(120, 440));  // 2 m above the higher end
    EXPECT_EQ(linee[0].Penna.Style, psDot);
    const ChiamataCanvas* valle = TestoCon(r.canvas, "X=12.00 m");
    ASSERT_NE(valle, nullptr);
    EXPECT_EQ(valle->AllineamentoTesto, TA_RIGHT | TA_BOTTOM);
    const ChiamataCanvas* monte = TestoCon(r.canvas, "X=80.00 m");
    ASSERT_NE(monte, nullptr);
    EXPECT_EQ(monte->Punti[0], TPoint(800, 440));
    EXPECT_EQ(monte->AllineamentoTesto, TA_LEFT | TA_BOTTOM);
    EXPECT_EQ(r.canvas.Pen->Color, clBlack);
    EXPECT_EQ(r.canvas.Pen->Style, psSolid);
    c.stato[OpzioniAnalisi.MetodoCorrente] = STATO_FS_IPERSTABILE;
    c.fs[OpzioniAnalisi.MetodoCorrente][0] = 250.0;
    r.canvas.Svuota();
    DisegnaQuoteSuperficie(c, &r.dxf, &f);
    EXPECT_EQ(r.canvas.Di("LineTo").size(), 2u);
}

TEST(FontGrafica, DaiCaratteriDelProgetto) {
    ScalaDisegno = 100;
    Estensione.Larghezza = 100;
    Estensione.Altezza = 50;
    FontDisegno.Font[3].lfHeight = 120;
    std::snprintf(FontDisegno.Font[3].lfFaceName, LF_FACESIZE, "%s", "Arial");
    FontDisegno.Colore[3] = clNavy;
    StatoGrafica s;
    CreaFontGrafica(s);
    // A font of height 0 is the font dialog's: 50 x 100 / 50.
    EXPECT_EQ(s.FontDialogo.Height, 100);
    EXPECT_EQ(s.FontTerreni.Height, 100);
    EXPECT_EQ(s.FontTerreni.Name, "Times New Roman");
    EXPECT_EQ(s.FontSuperfici.Height, 120);
    EXPECT_EQ(s.FontSuperfici.Name, "Arial");
    EXPECT_EQ(s.FontSuperfici.Color, clNavy);
    // A degenerate extent still gives a font of some height.
    Estensione.Altezza = 0;
    CreaFontGrafica(s);
    EXPECT_GE(s.FontDialogo.Height, 1);
}

TEST(Falde, ColoriECorpoIdrico) {
    ProgettoEsempio progetto;
    ScalaDisegno = 100;
    OpzioniAnalisi.FaldaAttiva = 0;  // water not taken into account: the table in silver
    OpzioniGriglia.FaldaFillata = 1;
    Registro r;
    DisegnaFaldeRisultati(r.stato, &r.dxf);
    bool argento = false;
    for (const ChiamataCanvas& c : r.canvas.Di("Polyline")) argento = argento || c.Penna.Color == clSilver;
    EXPECT_TRUE(argento);
    // The body under the table down to the bottom of the extent, see-through.
    const std::vector<ChiamataCanvas> corpi = r.canvas.Di("Polygon");
    ASSERT_FALSE(corpi.empty());
    const ChiamataCanvas& corpo = corpi.back();
    ASSERT_EQ(corpo.Punti.size(), 5u);
    EXPECT_EQ(corpo.Punti[0], TPoint(0, 1400));
    EXPECT_EQ(corpo.Punti[3], TPoint(10000, 0));
    EXPECT_EQ(corpo.Punti[4], TPoint(0, 0));
    EXPECT_EQ(corpo.Pennello.Color, clAqua);
    EXPECT_NE(corpo.Pennello.Style, bsSolid);
    EXPECT_EQ(r.canvas.Pen->Color, clBlack);
    EXPECT_EQ(r.canvas.Brush->Color, clWhite);
}

TEST(Interventi, NomiGirati) {
    ProgettoEsempio progetto;
    ScalaDisegno = 100;
    Registro r;
    r.stato.FontQuoteInterventi = FontAlto(30);
    r.canvas.Font->Height = 7;
    OpzioniDisegno.QuotaInterventi = 1;
    DisegnaInterventiRisultati(r.stato, &r.dxf);
    const ChiamataCanvas* nome = TestoCon(r.canvas, "Tirante");
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->Font.Orientation, -900);
    EXPECT_EQ(nome->Font.Height, 30);
    EXPECT_EQ(r.canvas.Font->Height, 7);  // the device's font given back

    r.canvas.Svuota();
    OpzioniDisegno.QuotaInterventi = 0;
    DisegnaInterventiRisultati(r.stato, &r.dxf);
    EXPECT_EQ(TestoCon(r.canvas, "Tirante"), nullptr);
}

TEST(EstensioneVista, VisteDiagrammiESuperficie) {
    EstensioneCentoPerCinquanta();
    ContatoriLavoro.NumeroAccelerogrammi = 2;
    SuperficiEsempio(1);
    SuperficiAnalizzate[0].estremoIniziale = PuntoR(20, 20);
    SuperficiAnalizzate[0].estremoFinale = PuntoR(60, 40);
    SuperficieCorrente = 0;
    struct Caso {
        int vista, tipoDiagramma;
        TRect limiti;     // left, top, right, bottom
        int32_t boxAlto;
        int32_t ex, ey;
    } casi[] = {
        {VISTA_SENSITIVITA, 0, TRect(0, 5000, 10000, 0), 5000, 11500, 6500},
        {VISTA_ACCELEROGRAMMI, 0, TRect(0, 2500, 10500, -500), 2500, 11000, 3500},
        // The lowest slice base is missing: 2 m under the lower end, then
        // half the distance of the ends (at least 10 m) below.
        {VISTA_POSIZIONI_INTERVENTI, 0, TRect(1900, 4250, 6100, -200), 4550, 5040, 5040},
        {VISTA_LIVELLI_FALDA, 2, TRect(2000, 4250, 6000, 0), 4350, 6000, 6000},
        // The centre of the current surface (60 m) above the extent.
        {VISTA_CERCHI, 0, TRect(0, 6450, 10000, -495), 6000, 11000, 7495},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.vista);
        TipoDiagrammaFS = c.tipoDiagramma;
        StatoGrafica s;
        s.Vista = c.vista;
        FinestraZoom z;
        ASSERT_TRUE(CalcolaEstensioneVista(s, z));
        EXPECT_EQ(TRect(LimitiDisegno.Sinistra, LimitiDisegno.Alto, LimitiDisegno.Destra, LimitiDisegno.Basso),
                  c.limiti);
        EXPECT_EQ(z.BoxMaxY, c.boxAlto);
        EXPECT_EQ(z.BoxMinY, c.limiti.Bottom);
        EXPECT_EQ(z.EstensioneX, c.ex);
        EXPECT_EQ(z.EstensioneY, c.ey);
    }
    TipoDiagrammaFS = 2;
    StatoGrafica s;
    s.Vista = VISTA_SENSITIVITA;
    FinestraZoom z;
    EXPECT_FALSE(CalcolaEstensioneVista(s, z));
    EXPECT_EQ(z.EstensioneX, 0);
}

namespace {

// Every drawing routine of the views, through one device.
void TuttiIDisegni(StatoGrafica& s, Ze_Dxf* d) {
    for (int vista : {VISTA_PROFILO, VISTA_MAGLIA, VISTA_CONDIZIONI, VISTA_FORZE}) {
        s.Vista = vista;
        DisegnaStratigrafia(s, d);
        DisegnaSuperficieModello(s, d, 0, 0);
        DisegnaLegendaTerreni(s, d);
        DisegnaFaldeRisultati(s, d);
        DisegnaInterventiRisultati(s, d);
        DisegnaQuotature(s, d);
        DisegnaStrisceSuperficie(s, d, 0);
        DisegnaGrigliaCentri(s, d);
        DisegnaSuperficiFiltrate(s, d);
        DisegnaCurveLivello(s, d);
        DisegnaMappaFS(s, d);
        DisegnaLegendaMappa(s, d, -1);
        DisegnaLimitiEsclusione(d);
        for (int k = 0; k < 3; ++k) DisegnaLimiteEsclusione(d, k, 1);
        if (SuperficiAnalizzate) {
            DisegnaSuperficie(SuperficiAnalizzate[0], d, ScalaDisegno, &s.FontSuperfici);
            DisegnaFSSuperficie(SuperficiAnalizzate[0], d, &s.FontSuperfici);
            DisegnaQuoteSuperficie(SuperficiAnalizzate[0], d, &s.FontSuperfici);
        }
        FinestraZoom z;
        CalcolaEstensioneVista(s, z);
        EXPECT_GE(z.EstensioneX, 1);
        EXPECT_GE(z.EstensioneY, 1);
    }
}

}  // namespace

// A new project (no strata, no results) and a device with no canvas (a DXF
// file only): every routine draws what it has, nothing fails.
TEST(DisegniViste, ProgettoVuotoESoloDxf) {
    StatoGrafica s;
    CreaFontGrafica(s);
    Registro vuoto;
    TuttiIDisegni(s, &vuoto.dxf);
    EXPECT_EQ(vuoto.canvas.Conta("Polyline"), 0);

    ProgettoEsempio progetto;
    ScalaDisegno = 100;
    SuperficiGenerichePendio(progetto);
    MagliaEsempio(3, 3, [](int i, int j) { return 1.0 + i + 0.5 * j; });
    for (int k : {0, 1, 2}) SuperficiAnalizzate[k % 2].stato[OpzioniAnalisi.MetodoCorrente] = 1;
    CondizioniEsclusione.EscludiXValleMinore = CondizioniEsclusione.EscludiYInferiore = 1;
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    ModoDisegno = MODO_DXF;
    Ze_Dxf soloDxf(nullptr);
    soloDxf.FileDxf = f;
    TuttiIDisegni(s, &soloDxf);
    ModoDisegno = MODO_SCHERMO;
    EXPECT_GT(std::ftell(f), 1000L);
    std::fclose(f);
}
