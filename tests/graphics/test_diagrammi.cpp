// The x-y diagram on the recording canvas, the sensitivity curve of the
// current surface on the analysed example, the adoption of a value and the
// diagram views 8, 10 and 11.
#include <gtest/gtest.h>

#include <cmath>

#include "Analisi.h"
#include "Dati.h"
#include "Pl_canvasregistro.h"
#include "ProgettoEsempio.h"
#include "U_diagramma.h"
#include "RisultatiGrafica.h"
#include "U_disegnointervento.h"
#include "U_paratia.h"
#include "Ze_metodi.h"
#include "Ze_msg.h"
#include "U_disegnostriscia.h"
#include "U_striscia.h"
#include "U_defgrph.h"
#include <algorithm>
#include "U_diagrammafs.h"
#include "U_disegnodiagrammi.h"
#include "U_disegnorisultati.h"
#include "U_intervento.h"
#include "U_parametri.h"
#include "U_pendio.h"
#include "U_strisce.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_help.h"
#include "Ze_stream.h"

namespace {

struct Tela {
    CanvasRegistro canvas;
    Ze_Dxf dxf{&canvas};
    int Linee(TPenStyle stile) const {
        int n = 0;
        for (const ChiamataCanvas& c : canvas.Di("LineTo"))
            if (c.Penna.Style == stile) ++n;
        return n;
    }
    int Testi(int orientamento) const {
        int n = 0;
        for (const ChiamataCanvas& c : canvas.Di("TextOut"))
            if (c.Font.Orientation == orientamento) ++n;
        return n;
    }
};

StileDiagramma Stile(int nx, int ny) {
    StileDiagramma s;
    s.PuntiX = nx;
    s.PuntiY = ny;
    return s;
}

}  // namespace

TEST(Diagramma, DecimaliDaiRange) {
    struct Caso {
        double range;
        int decimali;
    };
    for (const Caso c : {Caso{123, 0}, Caso{0.5, 0}, Caso{0.05, 2}, Caso{0.005, 4}, Caso{1e-11, 2}}) {
        cDiagramma d(PuntoR(0, 0), PuntoR(c.range, c.range), 1, 1, Stile(11, 11));
        EXPECT_EQ(d.DecimaliX, c.decimali) << c.range;
        EXPECT_EQ(d.DecimaliY, c.decimali) << c.range;
    }
    cDiagramma negativo(PuntoR(0, 0), PuntoR(-5, 123), 1, 1, Stile(11, 11));
    EXPECT_EQ(negativo.DecimaliX, 2);
    EXPECT_EQ(negativo.DecimaliY, 2);
}

TEST(Diagramma, GrigliaLineeInterneEtichette) {
    TFont f;
    Tela t;
    cDiagramma d(PuntoR(0, 0), PuntoR(10, 5), 10, 10, Stile(11, 2));
    d.ImpostaFont(&f, &f);
    d.DisegnaGriglia(&t.dxf);
    EXPECT_EQ(t.Linee(psDash), 9) << "11 grid points: 9 interior lines along x, none along y";
    EXPECT_EQ(t.Testi(-900), 11) << "11 labels along x, turned";
    EXPECT_EQ(t.Testi(0), 2);
    EXPECT_EQ(t.canvas.Conta("Rectangle"), 1);

    // Fewer than two grid points: the frame alone, no division by zero.
    Tela u;
    cDiagramma uno(PuntoR(0, 0), PuntoR(10, 5), 10, 10, Stile(1, 11));
    uno.ImpostaFont(&f, &f);
    uno.DisegnaGriglia(&u.dxf);
    EXPECT_EQ(u.canvas.Conta("Rectangle"), 1);
    EXPECT_EQ(u.canvas.Conta("LineTo"), 0);
    EXPECT_EQ(u.canvas.Conta("TextOut"), 0);
}

TEST(Diagramma, CurvaChiusaEAperta) {
    const PuntoR p[3] = {{0, 0}, {1, 1}, {2, 0}};
    for (const int tipo : {0, 1}) {
        Tela t;
        StileDiagramma s = Stile(11, 11);
        s.DisegnaTuttiPunti = 1;
        cDiagramma d(PuntoR(0, 0), PuntoR(2, 1), 10, 10, s);
        d.ImpostaCurva(p, 3, tipo);
        d.ImpostaCurva(nullptr, 5, 1);  // ignored
        d.ImpostaCurva(p, 0, 1);        // ignored
        d.DisegnaCurva(&t.dxf);
        EXPECT_EQ(t.canvas.Conta("LineTo"), tipo == 0 ? 3 : 2);
        EXPECT_EQ(t.canvas.Conta("Ellipse"), tipo == 0 ? 3 : 2);
    }
}

TEST(Diagramma, SenzaCurvaSoloGrigliaAssiTitolo) {
    TFont f;
    Tela t;
    cDiagramma d(PuntoR(2, 0), PuntoR(5, 1), 10, 10, Stile(2, 2));
    d.ImpostaFont(&f, &f);
    d.ImpostaTitoliAssi("x", "y", UDIM, UDIM);
    d.ImpostaTitoliAssi("", "", UDIM, UDIM);
    EXPECT_EQ(d.TitoloX, "x") << "an empty title keeps the one before";
    d.ImpostaTitolo(PuntoR(30, 12), "Titolo");
    d.AggiungiEtichetta(0, "a", "b", nullptr);
    d.AggiungiTesto(PuntoR(0, 0), "testo", 1.0, -1);
    d.Disegna(&t.dxf);
    for (const ChiamataCanvas& c : t.canvas.Di("TextOut")) {
        EXPECT_NE(c.Testo, "testo");
        EXPECT_NE(c.Testo, "a");
    }
    // The y axis at x = 0, left of the frame that starts at x = 20.
    bool asseY = false;
    for (const ChiamataCanvas& c : t.canvas.Di("LineTo"))
        if (c.Punti[0].x == 0 && c.Punti[1].x == 0) asseY = true;
    EXPECT_TRUE(asseY);
}

// ---------------------------------------------------------------------------
// The sensitivity curve on the example.

namespace {

class Sensitivita : public ::testing::Test {
protected:
    ProgettoEsempio progetto;
    void SetUp() override {
        ImpostaRicercaMaglia(PuntoR(36, 46), 3.0, 6, 22, 3, 4);
        OpzioniAnalisi.NumeroStrisce = 30;
        OpzioniCalcolo.CalcoloSismico = 0;
        OpzioniAnalisi.MetodoCorrente = METODO_JANBU;
        AnalisiPendio analisi(1);
        analisi.AnalizzaSuperfici();
        ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
        SuperficieCorrente = 0;
    }
    void TearDown() override {
        TipoDiagrammaFS = 0;
        DiagrammaFS.Azzera();
        LiberaStrisce();
        LiberaSuperficiRisultato();
        ContatoriLavoro.RisultatiPresenti = 0;
    }
    static std::vector<uint8_t> Progetto() {
        BinWriter w;
        EXPECT_EQ(ScriviDatiProgetto(w), 1);
        return w.Buffer();
    }
};

}  // namespace

TEST_F(Sensitivita, OgniTipoLasciaIlProgettoIntatto) {
    const std::vector<uint8_t> prima = Progetto();
    const double fs0 = SuperficiAnalizzate[0].fs[METODO_JANBU][0];
    const double c0 = Terreni[1].Coesione;
    for (const int tipo : {1, 2, 3, 5, 6}) {
        SCOPED_TRACE(tipo);
        TipoDiagrammaFS = tipo;
        std::string errore;
        ASSERT_TRUE(CurvaSensitivita(0, tipo, &errore)) << errore;
        EXPECT_GE(DiagrammaFS.curva.count, 10);
        EXPECT_GT(DiagrammaFS.fsRiferimento, 0.0);
        EXPECT_GE(DiagrammaFS.indiceMarcato1, 0);
        EXPECT_EQ(DiagrammaFS.numeroPosizioni, tipo == 2 ? DiagrammaFS.curva.count : 0);
        for (int i = 1; i < DiagrammaFS.curva.count; ++i)
            EXPECT_GT(DiagrammaFS.curva.points[i].x, DiagrammaFS.curva.points[i - 1].x);
    }
    EXPECT_EQ(Progetto(), prima) << "the saved project is byte-identical";
    EXPECT_EQ(SuperficiAnalizzate[0].fs[METODO_JANBU][0], fs0);
    EXPECT_EQ(Terreni[1].Coesione, c0);
}

TEST_F(Sensitivita, BackAnalisiSenzaInterventi) {
    for (int k = 0; k < Pendio.NumeroInterventi; ++k) Pendio.Interventi[k]->Attivo = 0;
    TipoDiagrammaFS = 3;
    ASSERT_TRUE(CurvaSensitivita(0, 3));
    const double fs1 = DiagrammaFS.fsRiferimento;
    ASSERT_GT(fs1, 0.0);
    for (int i = 0; i < DiagrammaFS.curva.count; ++i) {
        const PuntoR p = DiagrammaFS.curva.points[i];
        EXPECT_NEAR(p.y, fs1 / p.x, 0.005 * fs1 / p.x) << "f = " << p.x;
    }
    // The mark nearest FS = 1.
    const int m = DiagrammaFS.indiceMarcato1;
    for (int i = 0; i < DiagrammaFS.curva.count; ++i)
        EXPECT_LE(std::fabs(DiagrammaFS.curva.points[m].y - 1), std::fabs(DiagrammaFS.curva.points[i].y - 1) + 1e-12);
}

TEST_F(Sensitivita, InterruzioneNonCambiaNulla) {
    DiagrammaFS.Azzera();
    CalcoloSensitivita c;
    ASSERT_TRUE(PreparaSensitivita(c, 0, 1));
    std::atomic<bool> stop{true};
    std::atomic<int> fatti{0};
    EsitoSensitivita e = CalcolaSensitivita(c, &fatti, &stop);
    EXPECT_TRUE(e.Interrotto);
    AdottaSensitivita(std::move(e));
    EXPECT_EQ(DiagrammaFS.curva.count, 0);
    std::string errore;
    EXPECT_FALSE(PreparaSensitivita(c, 0, 4, &errore)) << "the anchor is not a movable intervention";
    EXPECT_FALSE(errore.empty());
    EXPECT_FALSE(PreparaSensitivita(c, -1, 1, &errore));
}

TEST(ApplicaSensitivita, FaldaCreataDalProfiloERiduzioni) {
    ProgettoEsempio progetto;
    Pendio.Falde[FALDA_FREATICA].Svuota();
    TipoDiagrammaFS = 2;
    ApplicaParametroSensitivita(1.5);
    const cPolilinea& profilo = Pendio.Superfici[0].Polilinea;
    const cPolilinea& falda = Pendio.Falde[FALDA_FREATICA];
    ASSERT_EQ(falda.NumeroVertici(), profilo.NumeroVertici());
    for (int i = 0; i < falda.NumeroVertici(); ++i) {
        EXPECT_DOUBLE_EQ(falda.Vertice(i).x, profilo.Vertice(i).x);
        EXPECT_DOUBLE_EQ(falda.Vertice(i).y, profilo.Vertice(i).y - 1.5);
    }
    // An intervention position changes no soil.
    const double c = Terreni[0].Coesione, phi = Terreni[0].AngoloAttrito;
    TipoDiagrammaFS = 4;
    ApplicaParametroSensitivita(40.0);
    EXPECT_EQ(Terreni[0].Coesione, c);
    EXPECT_EQ(Terreni[0].AngoloAttrito, phi);
    TipoDiagrammaFS = 3;
    ApplicaParametroSensitivita(2.0);
    EXPECT_DOUBLE_EQ(Terreni[0].Coesione, c / 2);
    TipoDiagrammaFS = 1;
    ApplicaParametroSensitivita(1234.0);
    EXPECT_EQ(OpzioniAnalisi.ForzaValle, 1234.0);
    TipoDiagrammaFS = 0;
}

TEST(VistaSensitivita, CurveSenzaScalaNonDisegnano) {
    StatoGrafica s;
    LimitiDisegno = LimitiDisegnoRisultati{0, 1000, 0, 500, 0, 0};
    TipoDiagrammaFS = 3;
    struct Caso {
        std::vector<PuntoR> punti;
        bool disegna;
    };
    const Caso casi[] = {
        {{}, false},
        {{{1, 1}}, false},
        {{{-1, 1}, {0, 2}}, false},
        {{{1, 0}, {2, -1}}, false},
        {{{0.5, 2}, {1, 1}, {2, 0.5}}, true},
    };
    for (const Caso& c : casi) {
        DiagrammaFS.Azzera();
        if (!c.punti.empty()) DiagrammaFS.curva = LPointR(c.punti.data(), static_cast<int>(c.punti.size()));
        DiagrammaFS.indiceMarcato1 = c.disegna ? 1 : -1;
        Tela t;
        DisegnaDiagrammaSensitivita(s, &t.dxf);
        EXPECT_EQ(!t.canvas.Chiamate.empty(), c.disegna) << c.punti.size();
        if (c.disegna) {
            bool etichetta = false, metodo = false;
            for (const ChiamataCanvas& k : t.canvas.Di("TextOut")) {
                etichetta |= k.Testo == "1.000";
                metodo |= k.Testo.rfind("Metodo: ", 0) == 0;
            }
            EXPECT_TRUE(etichetta) << "the marked point's FS label";
            EXPECT_TRUE(metodo);
        }
    }
    DiagrammaFS.Azzera();
    TipoDiagrammaFS = 0;
}

// ---------------------------------------------------------------------------
// The slice of the slice window.

namespace {

cStriscia StrisciaProva(double x1, double x2) {
    cStriscia s;
    s.CostruisciDaSpigoli(PuntoR(x1, 10), PuntoR(x1, 5), PuntoR(x2, 5.5), PuntoR(x2, 10));
    return s;
}

std::string TestoDi(const std::vector<EtichettaStriscia>& e, const std::string& nome) {
    for (const EtichettaStriscia& x : e)
        if (x.Nome == nome) return x.Testo;
    return "<none>";
}

}  // namespace

TEST(FinestraStriscia, EstensioneZoomETesti) {
    VistaStriscia v;
    cStriscia stretta = StrisciaProva(3.0, 3.05);
    CalcolaEstensioneStriscia(stretta, v);
    AdattaVistaStriscia(v, true);
    EXPECT_EQ(v.LarghezzaVista, 11) << "a 0.05 m slice is at least 10 wide before the margin";
    for (int k = 0; k < 200; ++k) ZoomVistaStriscia(v, true);
    EXPECT_GE(v.LarghezzaVista, 1);
    EXPECT_GE(v.AltezzaVista, 1);
    for (int k = 0; k < 400; ++k) ZoomVistaStriscia(v, false);
    EXPECT_LE(v.LarghezzaVista, EstensioneMassimaZoom);

    cStriscia s = StrisciaProva(2, 4);
    s.Attrito = 3.14159265358979323846 / 6;
    s.Coesione = 20000;
    const auto g = EtichetteGeometria(s, 2, 0.0);
    EXPECT_EQ(TestoDi(g, "Label34"), "Angolo di attrito = 30.00 °");
    EXPECT_EQ(TestoDi(g, "Label_JRC").rfind("JRC = ", 0), 0u);
    EXPECT_EQ(TestoDi(g, "Label_mb"), "<none>") << "the Hoek-Brown labels keep their base captions";
    for (const EtichettaStriscia& e : EtichetteBase(2))
        if (e.Nome == "Label_mb") {
            EXPECT_EQ(e.Testo, "");
        }

    s.ResistenzaInterventi = 500;
    s.ForzaNormaleInterventi = 300;
    s.ForzaTangenteInterventi = 200;
    auto f = EtichetteForze(s, METODO_GLE, 0.0);
    EXPECT_EQ(TestoDi(f, "Label35"), "") << "Ri takes precedence: Tn stays empty";
    EXPECT_EQ(TestoDi(f, "Label50").rfind("Ri= ", 0), 0u);
    EXPECT_EQ(TestoDi(f, "Label60").rfind("tetaL = ", 0), 0u);
    s.ResistenzaInterventi = 0;
    f = EtichetteForze(s, METODO_BISHOP, 0.0);
    EXPECT_EQ(TestoDi(f, "Label35").rfind("Tn = ", 0), 0u);
    EXPECT_EQ(TestoDi(f, "Label60"), "");
    EXPECT_EQ(TitoloStriscia(2, 0, METODO_BISHOP), "Striscia nr. 3 della superficie nr. 1 [BISHOP]");
}

namespace {

// A slice with its weight for the forces page (its left side 5 m high, its
// right 4.5 m), and that page's view of it.
cStriscia StrisciaForze() {
    cStriscia s = StrisciaProva(2, 4);
    s.Peso = 1000;
    s.LunghezzaBase = 2.0;
    s.Baricentro = PuntoR(3, 7.5);
    return s;
}
VistaStriscia PaginaForze(const cStriscia& s) {
    VistaStriscia v;
    CalcolaEstensioneStriscia(s, v);
    AdattaVistaStriscia(v, true);
    v.LarghezzaLogica = 1000;
    v.AltezzaLogica = 800;
    v.PaginaForze = 1;
    return v;
}

}  // namespace

TEST(FinestraStriscia, FrecceDelleForze) {
    cStriscia s = StrisciaForze();
    const VistaStriscia v = PaginaForze(s);
    Tela t;
    DisegnaStriscia(&t.dxf, s, v);
    auto testi = [&] {
        std::vector<std::string> r;
        for (const ChiamataCanvas& c : t.canvas.Di("TextOut")) r.push_back(c.Testo);
        return r;
    };
    auto ha = [&](const std::string& x) {
        const auto r = testi();
        return std::find(r.begin(), r.end(), x) != r.end();
    };
    EXPECT_TRUE(ha("W"));
    EXPECT_TRUE(ha("T"));
    EXPECT_TRUE(ha("N"));
    EXPECT_FALSE(ha("El")) << "no detailed results: no interslice arrows";
    t.canvas.Svuota();
    s.SpintaSinistra = 500;
    s.TaglioDestro = -300;
    DisegnaStriscia(&t.dxf, s, v);
    EXPECT_TRUE(ha("El"));
    EXPECT_TRUE(ha("Xr"));
}

// A point of application of the thrust outside its side (above the ground,
// below the base, infinitely high) draws the arrow at the side's end, with a
// star on its name and a note under the height, which keeps its value; the
// drawing covers what it covers with the point at that end, inside the side.
TEST(FinestraStriscia, SpintaFuoriDalLatoAllaSuaEstremita) {
    cStriscia s = StrisciaForze();
    s.SpintaSinistra = 500;
    s.SpintaDestra = -400;
    const VistaStriscia v = PaginaForze(s);
    struct Disegno {
        TPoint Minimo{1 << 30, 1 << 30}, Massimo{-(1 << 30), -(1 << 30)};
        std::vector<ChiamataCanvas> Testi;
    };
    auto disegna = [&](double yl, double yr) {
        s.QuotaSpintaSinistra = yl;
        s.QuotaSpintaDestra = yr;
        Tela t;
        DisegnaStriscia(&t.dxf, s, v);
        Disegno d;
        for (const ChiamataCanvas& c : t.canvas.Chiamate)
            for (const TPoint& p : c.Punti) {
                d.Minimo = TPoint(std::min(d.Minimo.x, p.x), std::min(d.Minimo.y, p.y));
                d.Massimo = TPoint(std::max(d.Massimo.x, p.x), std::max(d.Massimo.y, p.y));
            }
        d.Testi = t.canvas.Di("TextOut");
        return d;
    };
    auto nome = [](const Disegno& d, const std::string& n) -> const ChiamataCanvas* {
        for (const ChiamataCanvas& c : d.Testi)
            if (c.Testo == n) return &c;
        return nullptr;
    };
    struct Caso {
        double yl, yr;          // as the analysis gives them
        double ylLato, yrLato;  // at the sides' ends, inside
        bool fuoriL, fuoriR;
    };
    const Caso casi[] = {
        {37.25, 2.0, 5.0, 2.0, true, false},         // far above the ground
        {1.0, -12.5, 1.0, 0.0, false, true},         // under the base
        {INFINITY, 60.0, 5.0, 4.5, true, true},      // both above, one without bound
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::to_string(k.yl) + " " + std::to_string(k.yr));
        const Disegno fuori = disegna(k.yl, k.yr);
        const auto etichette = EtichetteForze(s, METODO_SPENCER, 0.0);
        const Disegno dentro = disegna(k.ylLato, k.yrLato);
        EXPECT_EQ(fuori.Minimo.x, dentro.Minimo.x);
        EXPECT_EQ(fuori.Minimo.y, dentro.Minimo.y);
        EXPECT_EQ(fuori.Massimo.x, dentro.Massimo.x);
        EXPECT_EQ(fuori.Massimo.y, dentro.Massimo.y);
        for (int lato = 0; lato < 2; ++lato) {
            const bool marcato = lato ? k.fuoriR : k.fuoriL;
            const std::string n = lato ? "Er" : "El";
            const ChiamataCanvas* f = nome(fuori, marcato ? n + "*" : n);
            const ChiamataCanvas* d = nome(dentro, n);
            ASSERT_NE(f, nullptr) << n;
            ASSERT_NE(d, nullptr) << n;
            // The arrow's name at its tail, on the level of the point drawn.
            EXPECT_EQ(f->Punti[0].y, d->Punti[0].y) << n;
            const double base = lato ? 5.5 : 5.0, quota = lato ? k.yrLato : k.ylLato;
            EXPECT_EQ(f->Punti[0].y, std::lround((base + quota) * 100.0)) << n;
            // The height keeps the analysis' value; the note goes with the star.
            const std::string h = TestoDi(etichette, lato ? "Label55" : "Label54");
            const double y = lato ? k.yr : k.yl;
            if (std::isfinite(y)) {
                EXPECT_EQ(h.rfind((lato ? "yr = " : "yl = ") + TestoValoreUnita(y, LUNG1, 3), 0), 0u) << h;
            }
            EXPECT_EQ(h.find(Testo("fuori dalla striscia", "outside the slice")) != std::string::npos, marcato) << h;
        }
    }
    // A height that is no number draws no arrow.
    EXPECT_EQ(nome(disegna(NAN, 2.0), "El*"), nullptr);
    EXPECT_EQ(nome(disegna(NAN, 2.0), "El"), nullptr);
}

// A thrust too small for an arrow (1 unit or less, none at all) whose point
// of application lies outside its side still has its height starred and
// noted: a side of no height (the slice at the toe, where the ground meets
// the base) holds no point 18.6 m up. A point on its side is not starred.
TEST(FinestraStriscia, UnaSpintaPiccolaFuoriDalLatoHaLaStella) {
    cStriscia s;
    // The right side 0 m high at (4, 5.5), the left one 5 m high.
    s.CostruisciDaSpigoli(PuntoR(2, 10), PuntoR(2, 5), PuntoR(4, 5.5), PuntoR(4, 5.5));
    s.Peso = 1000;
    s.LunghezzaBase = 2.0;
    s.Baricentro = PuntoR(2.7, 6.8);
    const std::string nota = Testo("fuori dalla striscia", "outside the slice");
    struct Caso {
        double spinta, quota;
        bool fuori;
    };
    const Caso casi[] = {
        {1.0, 18.639, true}, {-1.0, 18.639, true}, {0.4, -0.2, true}, {0.0, 3.0, true}, {1.0, 0.0, false},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::to_string(k.spinta) + " at " + std::to_string(k.quota));
        s.SpintaDestra = k.spinta;
        s.QuotaSpintaDestra = k.quota;
        const std::string h = TestoDi(EtichetteForze(s, METODO_SPENCER, 0.0), "Label55");
        EXPECT_EQ(h.rfind("yr = " + TestoValoreUnita(k.quota, LUNG1, 3), 0), 0u) << h;
        EXPECT_EQ(h.find(" *\n* " + nota) != std::string::npos, k.fuori) << h;
        // No arrow for such a thrust, starred or not.
        Tela t;
        DisegnaStriscia(&t.dxf, s, PaginaForze(s));
        for (const ChiamataCanvas& c : t.canvas.Di("TextOut")) EXPECT_NE(c.Testo.rfind("Er", 0), 0u) << c.Testo;
    }
}

// ---------------------------------------------------------------------------
// The intervention page.

TEST(PaginaIntervento, ParatiaTaglioERettangoloUtente) {
    ProgettoEsempio progetto;
    cParatia p(PuntoR(40, 26.67));
    p.DiametroPali = 0.6;
    p.InterassePali = 1.0;
    p.Rck = 300;
    p.TipoPali = PALI_CALCESTRUZZO;
    EXPECT_NEAR(TaglioParatia(p), 51701.6, 0.1);
    StatoIntervento s;
    p.ModoResistenza = RES_COSTANTE;
    p.ResistenzaUtente = 8000;
    VistaStriscia v;
    EstensioneIntervento(p, s, v);
    const auto e = EtichetteIntervento(p, s);
    EXPECT_EQ(TestoDi(e, "Label1"), "Rmax = " + TestoValoreUnita(8000, FORZA1, 0) + " " + NomeUnita(FORZA1));
    ASSERT_EQ(NomeUnita(FORZA1), "kg");
    EXPECT_EQ(TestoDi(e, "Label4"), "R_taglio = 51702 kg");
    EXPECT_EQ(TestoDi(e, "Label6"), "") << "no current surface: no depth";
    Tela t;
    DisegnaIntervento(&t.dxf, p, s, v);
    const PuntoR a = s.PoligonoDiagramma.PuntoMinimo(), b = s.PoligonoDiagramma.PuntoMassimo();
    EXPECT_NEAR(b.x - a.x, 200.0, 1e-6) << "the user diagram is 200 units wide";
}

TEST(PaginaIntervento, ScalaDelDiagramma) {
    struct Caso {
        const char* testo;
        bool ok;
        double valore;
    };
    for (const Caso c : {Caso{"0.5", true, 0.5}, Caso{"0,5", true, 0.5}, Caso{" 2 ", true, 2.0}, Caso{"0", false, 0},
                         Caso{"-1,5", false, 0}, Caso{"abc", false, 0}, Caso{"", false, 0}, Caso{"1.2.3", false, 0}}) {
        double v = 7.0;
        std::string errore;
        EXPECT_EQ(LeggiScalaDiagramma(c.testo, v, &errore), c.ok) << c.testo;
        EXPECT_EQ(v, c.ok ? c.valore : 7.0) << c.testo;
        EXPECT_EQ(errore.empty(), c.ok) << c.testo;
    }
}

TEST_F(Sensitivita, ImpegnoSuUnoSpazioPrivato) {
    ASSERT_EQ(CreaStrisce(0), 1);
    CalcolaFS(0, OpzioniAnalisi.MetodoCorrente, 1, 0);
    MetodoDettaglio = OpzioniAnalisi.MetodoCorrente;
    const cStriscia* strisce = StrisceCorrenti;
    const int n = NumeroStrisceCorrenti;
    const double N2 = StrisceCorrenti[2].ForzaNormale;
    cIntervento* ancora = Pendio.Interventi[0];
    StatoIntervento s;
    s.MostraImpegno = 1;
    const std::vector<PuntoR>& barre = BarreImpegno(*ancora, s);
    EXPECT_EQ(barre.size() % 2, 0u);
    EXPECT_EQ(StrisceCorrenti, strisce) << "the current slices are never re-cut";
    EXPECT_EQ(NumeroStrisceCorrenti, n);
    EXPECT_EQ(SuperficieStrisce, 0);
    EXPECT_EQ(StrisceCorrenti[2].ForzaNormale, N2) << "their detailed forces stay";
    EXPECT_TRUE(s.Impegno.Valide);
    EXPECT_EQ(&BarreImpegno(*ancora, s), &s.Impegno.Angoli);
}

// View 11: nothing when the highest factor equals the surface's (no scale);
// the red line at 1 only when the surface's factor is below 1.
TEST(VistaPosizioni, FattoreMassimoUgualeNonDisegna) {
    SuperficiEsempio(1);
    SuperficieCorrente = 0;
    StatoGrafica s;
    for (const double alto : {1.5, 2.0}) {
        DiagrammaFS.Azzera();
        const PuntoR c[2] = {{30, 100}, {60, 200}};
        DiagrammaFS.curva = LPointR(c, 2);
        DiagrammaFS.numeroPosizioni = 1;
        DiagrammaFS.posizioni = new cPolilinea[1];
        DiagrammaFS.posizioni[0].Aggiungi(PuntoR(30, 1.5));
        DiagrammaFS.posizioni[0].Aggiungi(PuntoR(60, alto));
        Tela t;
        DisegnaDiagrammaPosizioni(s, &t.dxf, 0);
        EXPECT_EQ(t.canvas.Chiamate.empty(), alto == 1.5) << alto;
        bool rossa = false;
        for (const ChiamataCanvas& k : t.canvas.Di("LineTo")) rossa |= k.Penna.Color == clRed;
        EXPECT_FALSE(rossa) << "F = 1.5 is not below 1";
    }
    DiagrammaFS.Azzera();
    LiberaSuperficiRisultato();
    ContatoriLavoro.RisultatiPresenti = 0;
}
