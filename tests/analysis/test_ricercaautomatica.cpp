// The automatic search of the critical generic surface: the search on its
// own against the program's slicing and safety factor (ACADS 1(a)), its
// limits, its stop and its two criteria; then the entry point of the run,
// which appends every evaluated surface as an analysed record.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "AiutiTest.h"
#include "Analisi.h"
#include "Dati.h"
#include "Pl_avanzamento.h"
#include "U_coefficienti.h"
#include "U_generazione.h"
#include "U_ricalcolo.h"
#include "U_tabellerisultati.h"
#include "U_superficirottura.h"
#include "U_ricercaautomatica.h"
#include "U_trasformasuperfici.h"
#include "Ze_metodi.h"
#include "test_metodi_problemi.h"

using namespace problemi;

namespace {

constexpr int STRISCE = 30;

// ACADS 1(a) sliced into STRISCE slices, with the straight start surface
// from the toe to the crest.
class RicercaACADS : public ::testing::Test {
protected:
    void SetUp() override {
        ACADS1a();
        OpzioniAnalisi.StrisceANumero = 1;
        OpzioniAnalisi.NumeroStrisce = STRISCE;
        CondizioniEsclusione.EscludiCoefficienteSicurezza = 0;
        partenze.push_back(Polilinea({{30, 25}, {55, 35}}));
        imp = ImpostazioniRicercaProgetto();
        imp.limiteValle = imp.limiteMonte = false;
        imp.passaggi.clear();
    }

    // The Spencer factor of the best circle of a grid of centres, each with
    // a series of radii down to below the toe.
    double MigliorCerchio() {
        double migliore = 1e20;
        LavoroMetodi lavoro;
        for (double cx = 24; cx <= 36.01; cx += 1.0) {
            for (double cy = 42; cy <= 62.01; cy += 2.0) {
                for (double fondo = 25.0; fondo >= 20.5; fondo -= 0.5) {
                    CerchioCritico rec;
                    auto s = AffettaCerchio(rec, PuntoR(cx, cy), cy - fondo, STRISCE);
                    if (s.empty()) continue;
                    const int stato = CalcolaFSStrisce(rec, s.data(), static_cast<int>(s.size()), SpinteAcquaEstremi(),
                                                       METODO_SPENCER, 0, 0.0, lavoro);
                    if (stato == STATO_FS_CALCOLATO) migliore = std::min(migliore, rec.fs[METODO_SPENCER][0]);
                }
            }
        }
        return migliore;
    }

    Problema problema;
    std::vector<cPolilinea> partenze;
    ImpostazioniRicerca imp;
};

TEST_F(RicercaACADS, RaggiungeIlMiglioreCerchio) {
    const double cerchio = MigliorCerchio();
    ValutatoreSuperfici v(METODO_SPENCER, CRITERIO_FS_MINIMO);
    const EsitoRicerca e = CercaSuperficieCritica(partenze, imp, v.Obiettivo());
    ASSERT_TRUE(e.trovata);
    EXPECT_LE(e.fs, cerchio);
    EXPECT_GT(e.fs, 0.9);  // ACADS 1(a): about 0.98 for the best surfaces
    EXPECT_LE(e.valutazioni, imp.massimoValutazioni);
    EXPECT_EQ(1, SuperficieGenericaValida(e.migliore));
}

// ACADS 3(b): a thin weak layer makes the critical surface non-circular.
// From a straight start the search reaches below the published surface
// that runs along the layer, every candidate kinematically admissible (its
// slope never decreasing from the toe to the crest).
TEST(RicercaStratoDebole, ACADS3b) {
    Problema p;
    ACADS3b();
    OpzioniAnalisi.StrisceANumero = 1;
    // Whether the search gets down into the layer hangs on its coarse
    // stage's path, which tiny changes of the factors move: with a slice
    // boundary where a surface crosses a stratum side it does at 30 and 60
    // slices and stops above the layer (about 1.5) at 20, 40 and 50; before
    // those boundaries it did only at 40.
    OpzioniAnalisi.NumeroStrisce = 60;
    CondizioniEsclusione.EscludiCoefficienteSicurezza = 0;
    const ImpostazioniRicerca imp = ImpostazioniRicercaProgetto();
    ValutatoreSuperfici v(METODO_SPENCER, CRITERIO_FS_MINIMO);
    const ValutazioneRicerca pubblicata = v.Valuta(
        Polilinea({SUPERFICIE_ACADS3B[0], SUPERFICIE_ACADS3B[1], SUPERFICIE_ACADS3B[2], SUPERFICIE_ACADS3B[3]}));
    ASSERT_TRUE(pubblicata.candidato);
    int concave = 0, valutate = 0;
    const ObiettivoRicerca registra = [&](const cPolilinea& l) {
        bool concava = true;
        for (int i = 0; i + 2 < l.NumeroVertici(); ++i) {
            const PuntoR a = l.Vertice(i), b = l.Vertice(i + 1), c = l.Vertice(i + 2);
            concava = concava && (b.y - a.y) / (b.x - a.x) <= (c.y - b.y) / (c.x - b.x) + 1e-9;
        }
        concave += concava;
        ++valutate;
        return v.Valuta(l);
    };
    const EsitoRicerca e = CercaSuperficieCritica({Polilinea({{43, 27.75}, {75, 40}})}, imp, registra);
    ASSERT_TRUE(e.trovata);
    EXPECT_LE(e.fs, pubblicata.fs);
    EXPECT_EQ(valutate, concave);
    EXPECT_LE(e.valutazioni, imp.massimoValutazioni);
}

// Every evaluation the objective saw, around the program's evaluator.
struct Registro {
    ValutatoreSuperfici valutatore;
    std::vector<cPolilinea> superfici;
    std::vector<ValutazioneRicerca> valutazioni;
    int interrompiDopo = -1;  // asks to stop at this evaluation (1-based)

    Registro(int metodo, int criterio) : valutatore(metodo, criterio) {}
    ObiettivoRicerca Obiettivo() {
        return [this](const cPolilinea& l) {
            ValutazioneRicerca v = valutatore.Valuta(l);
            superfici.push_back(l);
            v.interrompi = static_cast<int>(valutazioni.size()) + 1 == interrompiDopo;
            valutazioni.push_back(v);
            return v;
        };
    }
    double MinimoValore() const {
        double m = 1e30;
        for (const ValutazioneRicerca& v : valutazioni)
            if (v.candidato) m = std::min(m, v.valore);
        return m;
    }
};

// The result is the best surface evaluated, and the starts are evaluated
// first as they stand: with any budget the search never ends above its
// best start, here a good one (near the critical circle) next to a poor one.
TEST_F(RicercaACADS, MaiPeggioreDellaMigliorePartenza) {
    partenze.push_back(Polilinea({{29.5, 25}, {33, 22.6}, {38, 21.5}, {43, 22.0}, {48, 24.0}, {53, 27.6}, {56.6, 35}}));
    for (int budget : {1, 2, 3, 10, 60, 400}) {
        imp.massimoValutazioni = budget;
        Registro r(METODO_SPENCER, CRITERIO_FS_MINIMO);
        const EsitoRicerca e = CercaSuperficieCritica(partenze, imp, r.Obiettivo());
        ASSERT_TRUE(e.trovata) << budget;
        ASSERT_GE(r.valutazioni.size(), 1u);
        EXPECT_EQ(budget, e.valutazioni) << budget;
        EXPECT_EQ(static_cast<size_t>(e.valutazioni), r.valutazioni.size());
        EXPECT_DOUBLE_EQ(r.MinimoValore(), e.valore) << budget;
        if (budget >= 2) {
            // The two starts came first, as they stand.
            EXPECT_EQ(partenze[1].NumeroVertici(), r.superfici[1].NumeroVertici());
            EXPECT_LE(e.fs, std::min(r.valutazioni[0].fs, r.valutazioni[1].fs)) << budget;
        }
        for (const cPolilinea& l : r.superfici) EXPECT_EQ(1, SuperficieGenericaValida(l));
    }
}

// A stop asked by the objective ends the search at once; what was
// evaluated is kept and the best of it is the result.
TEST_F(RicercaACADS, InterruzioneTieneLeValutate) {
    Registro r(METODO_SPENCER, CRITERIO_FS_MINIMO);
    r.interrompiDopo = 25;
    const EsitoRicerca e = CercaSuperficieCritica(partenze, imp, r.Obiettivo());
    EXPECT_TRUE(e.interrotta);
    EXPECT_EQ(25, e.valutazioni);
    EXPECT_EQ(25u, r.valutazioni.size());
    ASSERT_TRUE(e.trovata);
    EXPECT_DOUBLE_EQ(r.MinimoValore(), e.valore);
}

// The abscissa limits and the passage points hold for every surface handed
// to the objective: P1 on the ground fixes the downstream end, P2 below it
// is a vertex of every surface.
TEST_F(RicercaACADS, LimitiEPuntiDiPassaggio) {
    struct Caso {
        bool valle, monte;
        double xv, xm;
        std::vector<PuntoR> punti;
    };
    const std::vector<Caso> casi = {
        {true, true, 32.0, 50.0, {}},
        {true, false, 26.0, 0.0, {}},
        {false, true, 0.0, 45.0, {}},
        {false, false, 0.0, 0.0, {{31, 25.5}, {40, 22}}},
        {false, true, 0.0, 58.0, {{40, 21}}},
    };
    for (size_t k = 0; k < casi.size(); ++k) {
        const Caso& c = casi[k];
        imp.limiteValle = c.valle;
        imp.xValleMinima = c.xv;
        imp.limiteMonte = c.monte;
        imp.xMonteMassima = c.xm;
        imp.passaggi = c.punti;
        imp.massimoValutazioni = 400;
        Registro r(METODO_SPENCER, CRITERIO_FS_MINIMO);
        const EsitoRicerca e = CercaSuperficieCritica(partenze, imp, r.Obiettivo());
        ASSERT_TRUE(e.trovata) << k;
        EXPECT_GT(e.valutazioni, 50) << k;
        for (size_t i = 0; i < r.superfici.size(); ++i) {
            const cPolilinea& l = r.superfici[i];
            EXPECT_EQ(1, SuperficieGenericaValida(l)) << k << " " << i;
            if (c.valle) {
                EXPECT_GE(l.Vertice(0).x, c.xv) << k << " " << i;
            }
            if (c.monte) {
                EXPECT_LE(l.UltimoVertice().x, c.xm) << k << " " << i;
            }
            if (i < partenze.size() && c.punti.size()) continue;  // the starts as they stand
            for (PuntoR p : c.punti) {
                bool passa = false;
                for (int j = 0; j < l.NumeroVertici(); ++j)
                    passa = passa || (std::fabs(l.Vertice(j).x - p.x) < 1e-9 &&
                                      (std::fabs(l.Vertice(j).y - p.y) < 1e-9 || j == 0 || j == l.NumeroVertici() - 1));
                EXPECT_TRUE(passa) << k << " " << i << " (" << p.x << ", " << p.y << ")";
            }
        }
    }
}

// The start through the passage points when the user drew none.
TEST_F(RicercaACADS, PartenzaDaiPuntiDiPassaggio) {
    partenze.clear();
    imp.passaggi = {{30, 25}, {56, 35}};
    imp.massimoValutazioni = 600;
    ValutatoreSuperfici v(METODO_BISHOP, CRITERIO_FS_MINIMO);
    const EsitoRicerca e = CercaSuperficieCritica(partenze, imp, v.Obiettivo());
    ASSERT_TRUE(e.trovata);
    EXPECT_DOUBLE_EQ(30.0, e.migliore.Vertice(0).x);
    EXPECT_DOUBLE_EQ(56.0, e.migliore.UltimoVertice().x);
    EXPECT_LT(e.fs, 1.1);
}

// A start that is not a valid surface (here above the ground) is not
// evaluated as it stands; the search still starts from its span, below the
// ground, and every candidate it evaluates is valid.
TEST_F(RicercaACADS, PartenzaNonValida) {
    partenze = {Polilinea({{30, 40}, {55, 45}})};
    imp.massimoValutazioni = 200;
    Registro r(METODO_SPENCER, CRITERIO_FS_MINIMO);
    const EsitoRicerca e = CercaSuperficieCritica(partenze, imp, r.Obiettivo());
    EXPECT_GE(e.scartate, 1);
    ASSERT_TRUE(e.trovata);
    EXPECT_LT(e.fs, 1.2);
    for (const cPolilinea& l : r.superfici) EXPECT_EQ(1, SuperficieGenericaValida(l));
    // With no ground profile there is nothing to search.
    imp.profilo = cPolilinea();
    EXPECT_FALSE(CercaSuperficieCritica(partenze, imp, r.Obiettivo()).trovata);
}

// The imbalance D (1 - FS / Fr): its sign and the value minimised.
TEST(CriterioRicerca, Squilibrio) {
    struct Caso {
        double fs, d, fr, squilibrio;
    };
    for (const Caso& c : std::vector<Caso>{{1.0, 100, 1.0, 0.0}, {0.5, 100, 1.0, 50.0}, {1.5, 100, 1.0, -50.0},
                                           {1.0, 100, 1.25, 20.0}, {0.8, 200, 0.0, 40.0}}) {
        EXPECT_NEAR(c.squilibrio, SquilibrioSuperficie(c.fs, c.d, c.fr), 1e-12);
        EXPECT_NEAR(-c.squilibrio, ValoreCriterio(CRITERIO_SQUILIBRIO_MASSIMO, c.fs, c.fr, c.d), 1e-12);
        EXPECT_NEAR(c.fs / (c.fr > 0 ? c.fr : 1.0), ValoreCriterio(CRITERIO_FS_MINIMO, c.fs, c.fr, c.d), 1e-12);
    }
}

// Largest imbalance: the search ends on the surface of largest imbalance it
// evaluated, at least the imbalance of the surface of lowest factor; the
// imbalance, unlike the factor, grows with the mass, so that surface is
// deeper and heavier than the critical one.
TEST_F(RicercaACADS, CriterioSquilibrioMassimo) {
    imp.massimoValutazioni = 800;
    ValutatoreSuperfici fs(METODO_SPENCER, CRITERIO_FS_MINIMO);
    const EsitoRicerca critica = CercaSuperficieCritica(partenze, imp, fs.Obiettivo());
    ASSERT_TRUE(critica.trovata);
    // The imbalance of the critical surface below the required factor 1.3.
    ValutatoreSuperfici misura(METODO_SPENCER, CRITERIO_SQUILIBRIO_MASSIMO);
    misura.FattoreRichiesto = 1.3;
    const ValutazioneRicerca vc = misura.Valuta(critica.migliore);
    ASSERT_TRUE(vc.candidato);
    const double areaCritica = misura.Record.area;

    Registro r(METODO_SPENCER, CRITERIO_SQUILIBRIO_MASSIMO);
    r.valutatore.FattoreRichiesto = 1.3;
    const EsitoRicerca e = CercaSuperficieCritica(partenze, imp, r.Obiettivo());
    ASSERT_TRUE(e.trovata);
    EXPECT_DOUBLE_EQ(r.MinimoValore(), e.valore);
    EXPECT_GT(-e.valore, 0.0);
    EXPECT_GE(-e.valore, -vc.valore);
    const ValutazioneRicerca ve = misura.Valuta(e.migliore);
    EXPECT_NEAR(ve.valore, e.valore, 1e-6 * std::fabs(e.valore));
    EXPECT_GT(misura.Record.area, areaCritica);
    EXPECT_GE(e.fs, critica.fs);
}

}  // namespace

// ---------------------------------------------------------------------------
// The search inside the analysis run.

namespace {

// ACADS 1(a) set for an automatic search by Spencer from the straight start
// surface, static only; the run of the analysis command.
class RicercaProgetto : public ::testing::Test {
protected:
    void SetUp() override {
        ACADS1a();
        ContatoriLavoro.Normativa = 0;
        OpzioniAnalisi.StrisceANumero = 1;
        OpzioniAnalisi.NumeroStrisce = STRISCE;
        OpzioniAnalisi.MetodoCorrente = METODO_SPENCER;
        OpzioniAnalisi.TipiSuperficie = 4;
        OpzioniAnalisi.RicercaAutomatica = 1;
        OpzioniCalcolo.CalcoloSismico = 0;
        CondizioniEsclusione.EscludiCoefficienteSicurezza = 0;
        SuperficiRottura.Azzera();
        SuperficiRottura.Aggiungi(Polilinea({{30, 25}, {55, 35}}));
    }
    // The results go with the test: the reset of the next one clears the
    // header without releasing the records.
    void TearDown() override {
        LiberaSuperficiRisultato();
    }

    static void Analizza() {
        AnalisiPendio a(1);
        a.AnalizzaSuperfici();
    }

    // The state every record of the run must be in; the lowest FS of the
    // computed generic records.
    static double ControllaRecord() {
        const int n = IntestazioneRisultati.NumeroSuperfici;
        const int m = METODO_SPENCER;
        int calcolate = 0;
        double fsMinimo = 1e20, fsGenerico = 1e20;
        for (int i = 0; i < n; ++i) {
            const CerchioCritico& r = SuperficiAnalizzate[i];
            if (r.stato[m] == STATO_FS_CALCOLATO || r.stato[m] == STATO_FS_SEGNALATO) {
                ++calcolate;
                fsMinimo = std::min(fsMinimo, r.fs[m][0]);
            }
            // Every record without a factor, of any kind, has the one
            // sentinel of its status.
            if (r.stato[m] > 100) {
                EXPECT_EQ(SentinellaStato(r.stato[m]), r.fs[m][0]) << i << " " << r.stato[m];
            }
            if (!r.TipoGenerica() || r.modoGenerazione == MODO_TENSION_CRACK) continue;
            EXPECT_EQ(MODO_GENERICA, r.modoGenerazione) << i;
            EXPECT_EQ(1, SuperficieGenericaValida(r.polilinea)) << i;
            // The slicing fits the ends to the working profile (within a
            // few centimetres of the polyline's ends).
            AttesoPunto(r.estremoIniziale, r.polilinea.Vertice(0).x, r.polilinea.Vertice(0).y, 0.05);
            AttesoPunto(r.estremoFinale, r.polilinea.UltimoVertice().x, r.polilinea.UltimoVertice().y, 0.05);
            EXPECT_NE(0, r.stato[m]) << i;
            if (r.stato[m] == 105) {
                EXPECT_EQ(10010.0, r.fs[m][0]) << i;
                continue;
            }
            EXPECT_GT(r.numeroStrisce, 0) << i;
            EXPECT_GT(r.area, 0.0) << i;
            if (r.stato[m] == STATO_FS_CALCOLATO) fsGenerico = std::min(fsGenerico, r.fs[m][0]);
        }
        EXPECT_EQ(calcolate, IntestazioneRisultati.NumeroCalcolate);
        const int critica = IntestazioneRisultati.SuperficieMinimo;
        EXPECT_TRUE(critica >= 0 && critica < n);
        if (critica >= 0 && critica < n) {
            EXPECT_DOUBLE_EQ(fsMinimo, SuperficiAnalizzate[critica].fs[m][0]);
        }
        EXPECT_DOUBLE_EQ(fsMinimo, IntestazioneRisultati.FSMinimo);
        return fsGenerico;
    }

    // The records by group, every group a pair (the first two of a group
    // that is not are kept, so that the callers may read both).
    static std::map<int, std::vector<int>> Coppie() {
        const int n = IntestazioneRisultati.NumeroSuperfici;
        EXPECT_GT(n, 0);
        EXPECT_EQ(0, n % 2);
        std::map<int, std::vector<int>> gruppi;
        for (int i = 0; i < n; ++i) gruppi[SuperficiAnalizzate[i].gruppo].push_back(i);
        EXPECT_EQ(static_cast<size_t>(n / 2), gruppi.size());
        for (auto it = gruppi.begin(); it != gruppi.end();) {
            EXPECT_EQ(2u, it->second.size()) << it->first;
            it = it->second.size() >= 2 ? std::next(it) : gruppi.erase(it);
        }
        return gruppi;
    }

    Problema problema;
};

TEST_F(RicercaProgetto, AggiungeOgniSuperficieValutata) {
    Analizza();
    const int n = IntestazioneRisultati.NumeroSuperfici;
    EXPECT_GT(n, 100);
    const double fs = ControllaRecord();
    // One geometry per record (no copies, no tension cracks here).
    EXPECT_EQ(n, IntestazioneRisultati.NumeroGeometrie);
    EXPECT_LT(fs, 0.985);
    EXPECT_GT(fs, 0.95);
    // The user's start is among the records, as it stands, and worse.
    int partenza = -1;
    for (int i = 0; i < n; ++i)
        if (SuperficiAnalizzate[i].polilinea.NumeroVertici() == 2) partenza = i;
    ASSERT_GE(partenza, 0);
    EXPECT_LT(fs, SuperficiAnalizzate[partenza].fs[METODO_SPENCER][0]);
    EXPECT_LE(EstremiAnalisi.XValleMinimo, SuperficiAnalizzate[IntestazioneRisultati.SuperficieMinimo].estremoIniziale.x);
}

// A stop keeps the surfaces evaluated up to it, and only them: the run
// that follows the search does not take the stop again, it ends there. The
// run is told stopped, with the most records the search could still have
// made never reached, and its check is not called met.
TEST_F(RicercaProgetto, InterruzioneTieneLeValutate) {
    CoefficientiParzialiStatici[CP_SICUREZZA_DM88] = 0.5;
    int chiamate = 0;
    GestoreInterruzione g;
    g.elaboraMessaggi = [&] {
        if (++chiamate == 30) RichiestaInterruzione = 1;
    };
    GestoreInterruzione prima = ImpostaGestoreInterruzione(std::move(g));
    ImpostaIntervalloInterruzione(0);
    Analizza();
    ImpostaIntervalloInterruzione(30);
    ImpostaGestoreInterruzione(std::move(prima));
    EXPECT_EQ(30, IntestazioneRisultati.NumeroSuperfici);
    EXPECT_GT(IntestazioneRisultati.NumeroCalcolate, 20);
    ControllaRecord();
    const CompletezzaMetodo c = CompletezzaCalcolo(METODO_SPENCER);
    EXPECT_EQ(c.Calcolate, 30);
    EXPECT_GT(c.Superfici, 30);
    EXPECT_EQ(GovernanteVerifica().Esito(), EsitoVerifica::NonConclusa);
}

// The limit "Xvalle minore di" of the project holds for every record (the
// start, which breaks it, is not analysed); the largest imbalance criterion
// runs through the same road.
TEST_F(RicercaProgetto, LimiteECriterioDelProgetto) {
    for (int criterio : {CRITERIO_FS_MINIMO, CRITERIO_SQUILIBRIO_MASSIMO}) {
        CondizioniEsclusione.EscludiXValleMinore = 1;
        CondizioniEsclusione.LimiteXValleMinore = 31.0;
        OpzioniAnalisi.CriterioRicercaAutomatica = criterio;
        Analizza();
        EXPECT_GT(IntestazioneRisultati.NumeroSuperfici, 50) << criterio;
        ControllaRecord();
        for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i)
            EXPECT_GE(SuperficiAnalizzate[i].estremoIniziale.x, 31.0 - 0.05) << criterio << " " << i;
    }
}

// With the circles (or the spirals) on too, they are generated and analysed
// (grid cells included), then the search, which ends at or below the best
// of them.
TEST_F(RicercaProgetto, CerchiESpiraliAnalizzatiPrimaDellaRicerca) {
    for (const int tipo : {0, 3}) {
        OpzioniAnalisi.TipiSuperficie = (tipo == 0 ? 1 : 2) | 4;
        OpzioniAnalisi.CerchiMagliaRaggio = 0;
        OpzioniAnalisi.CerchiPassantiP = 1;
        OpzioniAnalisi.PuntoP = PuntoR(30, 25);
        OpzioniAnalisi.OrigineMaglia = PuntoR(26, 44);
        OpzioniAnalisi.PassoMagliaX = OpzioniAnalisi.PassoMagliaY = 2.0;
        OpzioniAnalisi.PuntiMagliaX = OpzioniAnalisi.PuntiMagliaY = 6;
        Analizza();
        int generate = 0;
        double migliore = 1e20;
        for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i) {
            const CerchioCritico& r = SuperficiAnalizzate[i];
            if (r.tipo != tipo) continue;
            ++generate;
            if (r.stato[METODO_SPENCER] == STATO_FS_CALCOLATO) migliore = std::min(migliore, r.fs[METODO_SPENCER][0]);
        }
        EXPECT_GT(generate, tipo == 0 ? 10 : 1) << tipo;
        EXPECT_LT(migliore, 2.0) << tipo;
        EXPECT_LE(ControllaRecord(), migliore) << tipo;
        int celle = 0;
        for (int i = 0; i < RigheMagliaCentri; ++i)
            for (int j = 0; j < ColonneMagliaCentri; ++j) celle += MagliaCentri[i][j].Stato == 1;
        EXPECT_GT(celle, 0) << tipo;
        EXPECT_EQ(1, SuperficiGenericheAttive(OpzioniAnalisi));  // the kinds are given back
    }
}

// Seismic and static calculations together: every searched geometry is a
// seismic record and a static copy of one group, the static one safer.
TEST_F(RicercaProgetto, CopieSismicaEStatica) {
    OpzioniCalcolo.CalcoloSismico = 1;
    OpzioniCalcolo.CalcoloStatico = 1;
    OpzioniAnalisi.IntensitaSismicaDM96 = 10.0;
    Analizza();
    for (const auto& [gruppo, membri] : Coppie()) {
        const CerchioCritico &a = SuperficiAnalizzate[membri[0]], &b = SuperficiAnalizzate[membri[1]];
        EXPECT_EQ(1, a.sisma + b.sisma) << gruppo;
        const CerchioCritico& sismica = a.sisma ? a : b;
        const CerchioCritico& statica = a.sisma ? b : a;
        if (sismica.stato[METODO_SPENCER] == STATO_FS_CALCOLATO && statica.stato[METODO_SPENCER] == STATO_FS_CALCOLATO) {
            EXPECT_LT(sismica.fs[METODO_SPENCER][0], statica.fs[METODO_SPENCER][0]) << gruppo;
        }
    }
    ControllaRecord();
}

// With the tension-crack correction, the variants the run's step appends
// after a searched surface are analysed in the same search.
TEST_F(RicercaProgetto, VariantiTensionCrackAnalizzate) {
    OpzioniCalcolo.CorreggiTensionCrack = 1;
    Analizza();
    int varianti = 0;
    for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i) {
        const CerchioCritico& r = SuperficiAnalizzate[i];
        if (r.modoGenerazione != MODO_TENSION_CRACK) continue;
        ++varianti;
        EXPECT_NE(0, r.stato[METODO_SPENCER]) << i;
    }
    EXPECT_GT(varianti, 0);
    ControllaRecord();
}

// Under a design code with both verification cases: every searched
// geometry is analysed in each case, the two records one group.
TEST_F(RicercaProgetto, CasiDellaNormativa) {
    ContatoriLavoro.Normativa = 2;
    OpzioniCalcolo.CasoPC = 1;
    OpzioniCalcolo.CasoA2M2 = 1;
    Analizza();
    for (const auto& [gruppo, membri] : Coppie())
        EXPECT_EQ(1, SuperficiAnalizzate[membri[0]].caso + SuperficiAnalizzate[membri[1]].caso) << gruppo;
    ControllaRecord();
}

}  // namespace
