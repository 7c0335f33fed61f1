// The graphical input's view fitting, snapping and pickable objects.
#include <gtest/gtest.h>

#include "Dati.h"
#include "Pl_canvasregistro.h"
#include "U_strato.h"
#include "ProgettoEsempio.h"
#include "Ze_msg.h"
#include "U_inputgrafico.h"
#include "U_pendio.h"
#include "Ze_help.h"
#include "Ze_lingua.h"

TEST(ZoomTutto, FitsTheExtentWithAndWithoutDimensionLines) {
    ProgettoEsempio esempio;  // extent (0, 0)-(100, 50), scale 100
    ASSERT_EQ(ScalaDisegno, 100);
    FinestraZoom z;
    z.PanX = 7;
    OpzioniDisegno.AttivaQuotature = 0;
    ASSERT_TRUE(ZoomTutto(z));
    EXPECT_EQ(z.EstensioneX, 10500);
    EXPECT_EQ(z.EstensioneY, 5500);
    EXPECT_EQ(z.BoxMinX, 0);
    EXPECT_EQ(z.BoxMinY, 0);
    EXPECT_EQ(z.BoxMaxX, 10000);
    EXPECT_EQ(z.BoxMaxY, 5000);
    EXPECT_EQ(z.PanX, 7);  // the caller decides about the pan
    EXPECT_EQ(LimitiDxf.xmax, 10000);
    OpzioniDisegno.AttivaQuotature = 1;
    OpzioniDisegno.DistanzaQuote = 3.0;
    OpzioniDisegno.AltezzaRettangolo = 1.5;
    ASSERT_TRUE(ZoomTutto(z));
    EXPECT_EQ(z.BoxMinY, -495);
    EXPECT_EQ(z.BoxMaxY, 5450);
    EXPECT_EQ(z.EstensioneY, 5500);
    // An extent of no size cannot be fitted: refused, view unchanged.
    Estensione.Altezza = 0;
    EXPECT_FALSE(ZoomTutto(z));
    EXPECT_EQ(z.BoxMaxY, 5450);
}

TEST(AgganciaPunto, PointsFirstThenGridThenNothing) {
    ProgettoEsempio esempio;
    AggiornaPuntiAggancio();
    OpzioniGriglia.PassoGrigliaX = OpzioniGriglia.PassoGrigliaY = 2.0;
    OpzioniGriglia.SNAP = 1;
    OpzioniGriglia.SNAPO = 1;
    OpzioniGriglia.TolleranzaPunto = 1.0;
    struct Caso {
        double x, y;
        int griglia, punti, snap, snapo;
        PuntoR atteso;
    } casi[] = {
        {300, 490, 1, 1, 1, 1, {4.0, 4.0}},         // no point near: the grid
        {2950, 2040, 1, 1, 1, 1, {30.0, 20.0}},     // model point 5 captures it
        {2950, 2040, 1, 0, 1, 1, {30.0, 20.0}},     // points not allowed: the grid node
        {2930, 2110, 1, 0, 1, 1, {30.0, 22.0}},
        {2930, 2110, 0, 0, 1, 1, {29.3, 21.1}},     // neither: only the scale
        {2930, 2110, 1, 1, 0, 0, {29.3, 21.1}},     // both switched off
        {30, 40, 1, 1, 1, 1, {0.0, 0.0}},           // an extent corner is a target
    };
    for (const Caso& c : casi) {
        OpzioniGriglia.SNAP = c.snap;
        OpzioniGriglia.SNAPO = c.snapo;
        const PuntoR q = AgganciaPunto(c.x, c.y, c.griglia, c.punti);
        EXPECT_NEAR(q.x, c.atteso.x, 1e-9) << c.x << "," << c.y;
        EXPECT_NEAR(q.y, c.atteso.y, 1e-9) << c.x << "," << c.y;
    }
    // A grid of no step, or of a non-finite one, is not snapped onto (and
    // never divides by zero).
    OpzioniGriglia.SNAP = 1;
    OpzioniGriglia.SNAPO = 0;
    for (double passo : {0.0, -1.0, std::numeric_limits<double>::infinity()}) {
        OpzioniGriglia.PassoGrigliaX = passo;
        const PuntoR q = AgganciaPunto(300, 490, 1, 1);
        EXPECT_DOUBLE_EQ(q.x, 3.0);
        EXPECT_DOUBLE_EQ(q.y, 4.9);
    }
}

TEST(ElencoOggetti, FindsEachKindAndFollowsEdits) {
    ProgettoEsempio esempio;
    InvalidaElencoOggetti();
    // The load stands on the crest from 75 to 90: found near its middle.
    const int c = OggettoVicino(PuntoR(82.5, 42.0), 4);
    ASSERT_NE(c, -1);
    EXPECT_EQ(ElencoOggetti[c].Tipo, OGGETTO_CARICO);
    EXPECT_EQ(ElencoOggetti[c].TipoCarico, 1);
    const int v = OggettoVicino(PuntoR(60.1, 40.1), 0);
    ASSERT_NE(v, -1);
    EXPECT_EQ(ElencoOggetti[v].Tipo, OGGETTO_VERTICE);
    EXPECT_EQ(ElencoOggetti[v].Indice, 6);
    const int i = OggettoVicino(PuntoR(45, 29), 3);
    ASSERT_NE(i, -1);
    EXPECT_EQ(ElencoOggetti[i].Tipo, OGGETTO_INTERVENTO);
    const int f = OggettoVicino(PuntoR(50, 18), 1);
    ASSERT_NE(f, -1);
    EXPECT_EQ(ElencoOggetti[f].Tipo, OGGETTO_VERTICE_FALDA);
    // Nothing within 10 m, and an empty layer, give -1.
    EXPECT_EQ(OggettoVicino(PuntoR(500, 500), -1), -1);
    EXPECT_EQ(OggettoVicino(PuntoR(50, 20), 2), -1);
    // After an edit the list describes the new model.
    Pendio.EliminaCarichi();
    InvalidaElencoOggetti();
    EXPECT_EQ(OggettoVicino(PuntoR(82.5, 42.0), 4), -1);
}

TEST(DescriviOggetto, VertexSurfacesSideSlopeAndDistance) {
    Lingua = 0;
    Pendio = cPendio(PuntoR(0, 0), PuntoR(100, 50));
    const int p = Pendio.Punti.Aggiungi(PuntoR(10, 5));
    const int q = Pendio.Punti.Aggiungi(PuntoR(0, 0.5));
    for (int k = 0; k < 6; ++k) {
        cSuperficie s;
        s.NumeroPunti = 2;
        s.Indici = new int[2]{k == 0 || k == 2 || k == 5 ? p : q, 1};
        Pendio.AggiungiSuperficie(s);
    }
    PuntoAggancio v;
    v.Tipo = OGGETTO_VERTICE;
    v.Indice = p;
    v.Punto = PuntoR(10, 5);
    DescrizioneOggetto d = DescriviOggetto(v);
    EXPECT_EQ(d.Titolo, " Punto superficie ");
    EXPECT_EQ(d.Righe[2], "Superfici : 1- 3- 6");
    EXPECT_EQ(d.Righe[1], "Posizione  : x =10.00;  y=5.00  m");

    // A side from (10, 5) to (0, 0): its slope is measured from A to B.
    Pendio.Falde[FALDA_FREATICA].Aggiungi(PuntoR(10, 5));
    Pendio.Falde[FALDA_FREATICA].Aggiungi(PuntoR(0, 0));
    PuntoAggancio l;
    l.Tipo = OGGETTO_LATO_FALDA;
    l.Indice = 0;
    d = DescriviOggetto(l);
    EXPECT_EQ(d.Righe[3], "Pendenza : -153.43 °");
    EXPECT_EQ(d.Righe[2], "Dx = -10.00   Dy = -5.00   L = 11.18  m");
    Lingua = 1;
    EXPECT_EQ(DescriviOggetto(l).Righe[3], "Slope : -153.43 °");
    Lingua = 0;
    // An entry that no longer matches the model describes nothing.
    l.Indice = 5;
    EXPECT_TRUE(DescriviOggetto(l).Righe[0].empty());

    const MisuraDistanza m = MisuraDistanzaPunti(PuntoR(0, 0), PuntoR(-3, 4));
    EXPECT_EQ(m.D, "D = 5.00");
    EXPECT_EQ(m.Dx, "Dx = 3.00");
    EXPECT_EQ(m.Dy, "Dy = 4.00");
}

TEST(Griglia, AStepOrAnExtentOfNoSizeHasNoNodes) {
    ProgettoEsempio esempio;
    AggiornaPuntiAggancio();
    OpzioniGriglia.SNAP = 1;
    OpzioniGriglia.SNAPO = 0;
    OpzioniGriglia.GRID = 1;
    struct Caso {
        double px, py, w, h;
        int nx, ny;
    } casi[] = {
        {2, 2, 100, 50, 50, 25},
        {3, 3, 100, 50, 33, 17},       // rounded to the nearest node count
        {0, 2, 100, 50, 0, 0},         // no step
        {2, -1, 100, 50, 0, 0},
        {2, 2, 0, 50, 0, 0},           // no width
        {2, 2, 100, 0, 0, 0},
        {300, 2, 100, 50, 0, 0},       // no node in the width
        {1e-300, 2, 100, 50, 0, 0},    // more nodes than can be drawn
    };
    for (const Caso& c : casi) {
        OpzioniGriglia.PassoGrigliaX = c.px;
        OpzioniGriglia.PassoGrigliaY = c.py;
        Estensione.Larghezza = c.w;
        Estensione.Altezza = c.h;
        int nx = -1, ny = -1;
        EXPECT_EQ(NodiGriglia(&nx, &ny), c.nx > 0) << c.px << " " << c.w;
        EXPECT_EQ(nx, c.nx);
        EXPECT_EQ(ny, c.ny);
        // Snapping onto a grid without nodes only divides by the scale, and
        // the view draws (without a grid) instead of dividing by zero.
        if (c.nx == 0) {
            const PuntoR q = AgganciaPunto(310, 490, 1, 1);
            EXPECT_DOUBLE_EQ(q.x, 3.1);
            EXPECT_DOUBLE_EQ(q.y, 4.9);
        }
        FinestraZoom z;
        Estensione.Larghezza = 100;
        Estensione.Altezza = 50;
        ASSERT_TRUE(ZoomTutto(z));
        Estensione.Larghezza = c.w;
        Estensione.Altezza = c.h;
        Mappatura m;
        ASSERT_TRUE(ImpostaMappatura(z, 1050, 550, m));
        CanvasRegistro registro;
        for (int punti : {0, 1}) {
            StatoDisegnoInput s;
            s.GrigliaAPunti = punti;
            DisegnaVistaInput(&registro, m, TRect(0, 0, 1050, 550), s);
        }
    }
}

TEST(DisegnaVistaInput, OrderSwitchesAndSelection) {
    ProgettoEsempio esempio;
    OpzioniGriglia.GRID = 0;
    OpzioniGriglia.NUM = 1;
    FinestraZoom z;
    ASSERT_TRUE(ZoomTutto(z));
    Mappatura m;
    ASSERT_TRUE(ImpostaMappatura(z, 1050, 550, m));
    auto testi = [&](const StatoDisegnoInput& s) {
        CanvasRegistro r;
        DisegnaVistaInput(&r, m, TRect(0, 0, 1050, 550), s);
        // The point numbers (the rulers' coordinates carry decimals).
        int n = 0;
        for (const auto& c : r.Chiamate) n += c.Operazione == "TextOut" && c.Testo.find('.') == std::string::npos;
        return n;
    };
    StatoDisegnoInput s;
    // Point numbers from the fifth point on; none with the points hidden.
    EXPECT_GE(testi(s), Pendio.Punti.count - 4);
    s.MostraPunti = 0;
    EXPECT_EQ(testi(s), 0);
    // The selected water line is drawn red, the others blue or navy.
    auto colori = [&](int selezionata) {
        StatoDisegnoInput t;
        t.FaldaSelezionata = selezionata;
        CanvasRegistro r;
        DisegnaVistaInput(&r, m, TRect(0, 0, 1050, 550), t);
        int rosse = 0;
        for (const auto& c : r.Chiamate) rosse += c.Operazione == "Polyline" && c.Penna.Color == clRed;
        return rosse;
    };
    EXPECT_EQ(colori(-1), 0);
    EXPECT_GE(colori(1), 1);
    // An empty model still gets its rulers and the dotted extent.
    Pendio = cPendio(PuntoR(0, 0), PuntoR(100, 50));
    CanvasRegistro r;
    DisegnaVistaInput(&r, m, TRect(0, 0, 1050, 550), StatoDisegnoInput());
    int punteggiate = 0, linee = 0;
    for (const auto& c : r.Chiamate) {
        punteggiate += c.Penna.Style == psDot;
        linee += c.Operazione == "LineTo";
    }
    EXPECT_GE(punteggiate, 1);
    EXPECT_GE(linee, 42);  // 21 ticks on each ruler
}

TEST(ElencoOggetti, RebuiltWhenTheModelChangedWithoutNotice) {
    ProgettoEsempio esempio;
    CreaElencoOggetti();
    ASSERT_NE(OggettoVicino(PuntoR(82.5, 42.0), 4), -1);
    // A dialog deletes the load and says nothing: the search does not offer
    // the load that is gone.
    Pendio.EliminaCarichi();
    EXPECT_EQ(OggettoVicino(PuntoR(82.5, 42.0), 4), -1);
    // A stale entry describes nothing.
    PuntoAggancio c;
    c.Tipo = OGGETTO_CARICO;
    c.TipoCarico = 1;
    c.Indice = 0;
    EXPECT_TRUE(DescriviOggetto(c).Titolo.empty());
}

TEST(PuntoProfiloVicino, SidesOfTheProfileFromTheFirstVertexOn) {
    ProgettoEsempio esempio;
    int classe = -1;
    // The first vertex of the profile belongs to the first side.
    EXPECT_EQ(PuntoProfiloVicino(PuntoR(0, 20), &classe), 0);
    EXPECT_EQ(classe, 1);  // horizontal
    EXPECT_EQ(PuntoProfiloVicino(PuntoR(45, 30.5), &classe), 1);
    EXPECT_EQ(classe, 3);  // the slope face
    EXPECT_EQ(PuntoProfiloVicino(PuntoR(70.1, 41), &classe), 3);
    EXPECT_EQ(classe, 2);  // the vertical step
    Pendio = cPendio(PuntoR(0, 0), PuntoR(100, 50));
    EXPECT_EQ(PuntoProfiloVicino(PuntoR(0, 20)), -1);
}

TEST(DescriviOggetto, StratumWithItsSoilAndFlags) {
    ProgettoEsempio esempio;
    Lingua = 0;
    CreaElencoOggetti();
    const int k = OggettoVicino(PuntoR(50, 5), 0);
    ASSERT_NE(k, -1);
    PuntoAggancio s = ElencoOggetti[k];
    ASSERT_EQ(s.Tipo, OGGETTO_STRATO);
    Pendio.Strati[s.Indice].Caratteristiche = STRATO_IMPERMEABILE | STRATO_RIGIDO;
    OpzioniAnalisi.TipoAnalisiTerreni = 0;
    DescrizioneOggetto d = DescriviOggetto(s);
    EXPECT_EQ(d.Titolo, " Strato ");
    EXPECT_EQ(d.Righe[2].rfind("Indice terreno = 1     <<Terreno  1>>", 0), 0u) << d.Righe[2];
    EXPECT_EQ(d.Righe[3].rfind("gamma = ", 0), 0u);
    EXPECT_EQ(d.Righe[4].rfind("c' = ", 0), 0u);
    // Each value with its unit.
    EXPECT_NE(d.Righe[3].find(" " + NomeUnita(PESO)), std::string::npos) << d.Righe[3];
    EXPECT_NE(d.Righe[4].find(" " + NomeUnita(PRESS1) + "   phi' = "), std::string::npos) << d.Righe[4];
    EXPECT_EQ(d.Righe[4].substr(d.Righe[4].size() - 2), "°") << d.Righe[4];
    EXPECT_EQ(d.Righe[5], "Strato impermeabile");
    EXPECT_EQ(d.Righe[6], "Strato rigido");
    OpzioniAnalisi.TipoAnalisiTerreni = 1;
    Pendio.Strati[s.Indice].Caratteristiche = STRATO_RIGIDO;
    d = DescriviOggetto(s);
    EXPECT_EQ(d.Righe[4].rfind("cu = ", 0), 0u);
    EXPECT_EQ(d.Righe[5], "Strato rigido");
    EXPECT_TRUE(d.Righe[6].empty());
    Lingua = 1;
    d = DescriviOggetto(s);
    EXPECT_TRUE(d.Righe[5].empty());
    EXPECT_EQ(d.Righe[2].rfind("Soil index = 1", 0), 0u);
    Lingua = 0;
    // No soil: no soil lines, and nothing read past the soil list.
    s.Proprietario = -1;
    EXPECT_EQ(DescriviOggetto(s).Righe[2], "Nessun terreno assegnato");
    s.Proprietario = ContatoriLavoro.NumeroTerreni;
    EXPECT_TRUE(DescriviOggetto(s).Righe[3].empty());
}
