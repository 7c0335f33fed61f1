#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "AiutiTest.h"
#include "Analisi.h"
#include "Dati.h"
#include "LavoroProva.h"
#include "Pl_avanzamento.h"
#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "U_cerchiorott.h"
#include "U_filtro.h"
#include "U_generazione.h"
#include "U_intervento.h"
#include "U_pendio.h"
#include "U_ricalcolo.h"
#include "U_strisce.h"
#include "U_tabellerisultati.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Ze_parallelo.h"
#include "Ze_stream.h"
#include "test_analisi_esempio.h"

using namespace esempio;

namespace {

// One record of a small fixture: its factor for method 0 with its status,
// and the fields the sort and the filter read.
struct Record {
    double fs = 1.0;
    int stato = 1;
    double area = 10.0;
    double valle = 10.0, monte = 50.0;
    int gruppo = -1;
    int caso = 0;
    int sisma = 0;
    int modo = 0;
};

// SuperficiAnalizzate from the records (method 0, one column each).
void Superfici(const std::vector<Record>& r) {
    LiberaSuperficiRisultato();
    const int n = static_cast<int>(r.size());
    SuperficiAnalizzate.Ridimensiona(n);
    for (int i = 0; i < n; ++i) {
        CerchioCritico& s = SuperficiAnalizzate[i];
        s.colonneFS = 1;
        ASSERT_EQ(s.AllocaRisultati(), 1);
        s.fs[0][0] = r[i].fs;
        s.stato[0] = r[i].stato;
        s.area = r[i].area;
        s.estremoIniziale = PuntoR(r[i].valle, 20);
        s.estremoFinale = PuntoR(r[i].monte, 40);
        s.gruppo = r[i].gruppo;
        s.caso = r[i].caso;
        s.sisma = r[i].sisma;
        s.modoGenerazione = r[i].modo;
        s.fsNormalizzato = r[i].fs * 100.0 / r[i].area;
        s.indice = i;
    }
}

std::vector<int> Indici() {
    std::vector<int> v;
    for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i) v.push_back(SuperficiAnalizzate[i].indice);
    return v;
}

class Ricalcolo : public Risultati {};

// Surfaces with a factor by the method.
int ConFattore(int m) {
    int k = 0;
    for (const CerchioCritico& c : SuperficiAnalizzate) k += StatoCalcolato(c.stato[m]) ? 1 : 0;
    return k;
}

// The sample search analysed by one method.
void AnalizzaRicerca(int metodo) {
    RicercaEsempio();
    OpzioniAnalisi.MetodoCorrente = metodo;
    Analizza();
}

}  // namespace

// ---------------------------------------------------------------------------
// Recalculation.

TEST_F(Ricalcolo, AnotherMethodIsAddedAndAComputedOneOnlyRanksAgain) {
    ProgettoEsempio progetto;
    RicercaEsempio();
    // Two design cases with different required factors: the ranking on
    // FS / required factor differs from the ranking on plain FS.
    OpzioniCalcolo.TipoVerifica = 2;
    CoefficientiParzialiStatici[CP_SICUREZZA_PENDIO_NATURALE] = 3.0;
    CoefficientiParzialiStatici[CP_SICUREZZA_FRONTE_SCAVO] = 1.0;
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    OpzioniAnalisi.RiordinoSuperfici = 0;
    Analizza();
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    const int n = IntestazioneRisultati.NumeroSuperfici;
    const int minimo = IntestazioneRisultati.SuperficieMinimo;
    const double fsMinimo = IntestazioneRisultati.FSMinimo;
    // The natural-slope case has the stronger soil but three times the
    // required factor.
    ASSERT_EQ(SuperficiAnalizzate[minimo].caso, 0);
    std::vector<double> bishop;
    for (int i = 0; i < n; ++i) bishop.push_back(FSSuperficie(SuperficiAnalizzate[i], METODO_BISHOP));

    // Spencer on every surface.
    RicalcolaSuperfici(METODO_SPENCER);
    EXPECT_EQ(MetodiAnalizzati[METODO_SPENCER], 1);
    EXPECT_EQ(MetodoDettaglio, METODO_SPENCER);
    EXPECT_EQ(MetodoVisualizzato, METODO_SPENCER);
    int calcolate = 0;
    for (int i = 0; i < n; ++i) {
        const int s = SuperficiAnalizzate[i].stato[METODO_SPENCER];
        EXPECT_NE(s, 0);
        calcolate += (s == 1 || s == 10) ? 1 : 0;
    }
    EXPECT_EQ(RiepilogoMetodo[METODO_SPENCER].NumeroCalcolate, calcolate);
    const int iSpencer = RiepilogoMetodo[METODO_SPENCER].SuperficieMinimo;
    ASSERT_GE(iSpencer, 0);
    EXPECT_EQ(RiepilogoMetodo[METODO_SPENCER].FSMinimo, FSSuperficie(SuperficiAnalizzate[iSpencer], METODO_SPENCER));
    for (int i = 0; i < n; ++i) {
        if (SuperficiAnalizzate[i].stato[METODO_SPENCER] != 1) continue;
        EXPECT_GE(RapportoFSSuperficie(SuperficiAnalizzate[i], METODO_SPENCER),
                  RapportoFSSuperficie(SuperficiAnalizzate[iSpencer], METODO_SPENCER));
    }

    // Bishop again: nothing is computed, the extremes are those of the run.
    RicalcolaSuperfici(METODO_BISHOP);
    for (int i = 0; i < n; ++i) EXPECT_EQ(FSSuperficie(SuperficiAnalizzate[i], METODO_BISHOP), bishop[i]);
    EXPECT_EQ(IntestazioneRisultati.SuperficieMinimo, minimo);
    EXPECT_EQ(IntestazioneRisultati.FSMinimo, fsMinimo);
    EXPECT_EQ(RiepilogoMetodo[METODO_BISHOP].SuperficieMinimo, minimo);
}

TEST_F(Ricalcolo, AFlaggedSurfaceCountsAsComputedInTheRecalculationAndInTheSummaries) {
    Superfici({{1.2, 1}, {1e8 + 50.0, 10}, {1.5, 1}, {10010.0, 105}});
    RicalcolaSuperfici(0);
    EXPECT_EQ(SuperficiAnalizzate[3].stato[0], 105);  // not computed again
    // The recalculation's summary, then the per-method rebuild (after a
    // sort or a filter) gives the same one.
    for (const char* dopo : {"recalculation", "summaries rebuilt"}) {
        SCOPED_TRACE(dopo);
        const RecordRiepilogoMetodo& r = RiepilogoMetodo[0];
        EXPECT_EQ(r.NumeroCalcolate, 3);
        EXPECT_EQ(r.SuperficieMassimo, 1);
        EXPECT_DOUBLE_EQ(r.FSMassimo, 50.0);
        EXPECT_EQ(r.SuperficieMinimo, 0);
        EXPECT_EQ(r.FSMinimo, 1.2);
        AggiornaRiepiloghiMetodi();
    }
}

TEST_F(Ricalcolo, TheRunsSummaryCountsTheSurfacesItKeptAsTheRebuildAndTheRecalculationDo) {
    // The run computes more surfaces than it keeps, flagged ones.
    ProgettoEsempio progetto;
    RicercaGruppiSegnalati();
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    Analizza(1);
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    const int conFattore = ConFattore(METODO_BISHOP);
    ASSERT_GT(conFattore, 0);
    ASSERT_LT(conFattore, IntestazioneRisultati.NumeroCalcolate);
    const RecordRiepilogoMetodo corsa = RiepilogoMetodo[METODO_BISHOP];
    EXPECT_EQ(corsa.NumeroCalcolate, conFattore);
    AggiornaRiepiloghiMetodi();
    EXPECT_EQ(RiepilogoMetodo[METODO_BISHOP].NumeroCalcolate, conFattore);
    EXPECT_EQ(RiepilogoMetodo[METODO_BISHOP].SuperficieMinimo, corsa.SuperficieMinimo);
    ASSERT_TRUE(RicalcolaSuperfici(METODO_BISHOP));
    EXPECT_EQ(RiepilogoMetodo[METODO_BISHOP].NumeroCalcolate, conFattore);
}

TEST_F(Ricalcolo, WithTheFilterOnlyShownSurfacesAreComputed) {
    ProgettoEsempio progetto;
    RicercaEsempio();
    Analizza();
    const int n = IntestazioneRisultati.NumeroSuperfici;
    ASSERT_GT(n, 4);
    for (int i = 0; i < n; ++i) SuperficiAnalizzate[i].nascostoFiltro = i % 2;
    FiltroSuperficiAnalizzate.FiltroAttivo = 1;
    FiltroSuperficiAnalizzate.SuperficiFiltrate = (n + 1) / 2;
    RicalcolaSuperfici(METODO_JANBU);
    for (int i = 0; i < n; ++i) EXPECT_EQ(SuperficiAnalizzate[i].stato[METODO_JANBU] != 0, i % 2 == 0) << i;
    EXPECT_EQ(RiepilogoMetodo[METODO_JANBU].SuperficieMinimo % 2, 0);
}

TEST_F(Ricalcolo, GridExtremesComeFromComputedSurfacesOnly) {
    ProgettoEsempio progetto;
    RicercaEsempio();
    Analizza();
    ASSERT_TRUE(MagliaEsistente());
    const int minimo = IntestazioneRisultati.SuperficieMinimo;
    const double fs = IntestazioneRisultati.FSMinimo;
    // Scrambled cells and header come back from the surfaces.
    for (int i = 0; i < RigheMagliaCentri; ++i)
        for (int j = 0; j < ColonneMagliaCentri; ++j)
            if (MagliaCentri[i][j].Stato >= 0) MagliaCentri[i][j] = CellaMaglia{MagliaCentri[i][j].Centro, 7.0, 1, 0};
    IntestazioneRisultati.FSMinimo = 0.0;
    AggiornaEstremiFS(0);
    EXPECT_EQ(IntestazioneRisultati.SuperficieMinimo, minimo);
    EXPECT_EQ(IntestazioneRisultati.FSMinimo, fs);
    const CellaMaglia* c = CellaSuperficie(SuperficiAnalizzate[minimo]);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->FSMinimo, fs);
    EXPECT_EQ(c->Stato, 1);
}

// A centre with several radii: one of its surfaces without a factor does
// not undo what another one of the centre gave its cell, whatever their
// order. The recalculation leaves the grid the rebuild gives.
TEST_F(Ricalcolo, ACellKeepsItsFactorWhenAnotherSurfaceOfItHasNone) {
    ProgettoEsempio progetto;
    RicercaEsempio();
    Analizza();
    ASSERT_TRUE(MagliaEsistente());
    const int m = OpzioniAnalisi.MetodoCorrente;
    // The last surface of each cell that has two with a factor loses its own.
    std::vector<int> ultima(static_cast<size_t>(RigheMagliaCentri * ColonneMagliaCentri), -1);
    std::vector<int> calcolate(ultima.size(), 0);
    for (int r = 0; r < IntestazioneRisultati.NumeroSuperfici; ++r) {
        const CerchioCritico& rec = SuperficiAnalizzate[r];
        if (!CellaSuperficie(rec) || rec.stato[m] != 1) continue;
        const size_t k = static_cast<size_t>(rec.rigaGriglia * ColonneMagliaCentri + rec.colonnaGriglia);
        ultima[k] = r;
        ++calcolate[k];
    }
    int tolte = 0;
    for (size_t k = 0; k < ultima.size(); ++k) {
        if (calcolate[k] < 2) continue;
        CerchioCritico& rec = SuperficiAnalizzate[ultima[k]];
        rec.stato[m] = STATO_NON_SEZIONABILE;
        rec.fs[m][0] = FS_NON_SEZIONABILE;
        ++tolte;
    }
    ASSERT_GT(tolte, 0);
    RicalcolaSuperfici(m);
    std::vector<CellaMaglia> ricalcolo;
    for (int i = 0; i < RigheMagliaCentri; ++i)
        for (int j = 0; j < ColonneMagliaCentri; ++j) ricalcolo.push_back(MagliaCentri[i][j]);
    AggiornaEstremiFS(m);
    size_t k = 0;
    for (int i = 0; i < RigheMagliaCentri; ++i)
        for (int j = 0; j < ColonneMagliaCentri; ++j, ++k) {
            EXPECT_EQ(ricalcolo[k].Stato, MagliaCentri[i][j].Stato) << i << "," << j;
            EXPECT_EQ(ricalcolo[k].FSMinimo, MagliaCentri[i][j].FSMinimo) << i << "," << j;
            if (calcolate[k] >= 2) {
                EXPECT_EQ(ricalcolo[k].Stato, 1) << i << "," << j;
            }
        }
}

// ---------------------------------------------------------------------------
// Sort.

// Many records whose keys repeat, with both zeros, negatives and
// infinities: the sort (on several threads) gives the order of the
// comparison, equal keys in their old order, both ways.
TEST_F(Ricalcolo, ALargeSortKeepsEqualKeysInTheirOrder) {
    const double valori[] = {-0.0, 0.0, -3.5, 2.25, 1e300, -1e300, INFINITY, -INFINITY, 7.0};
    std::vector<Record> r(40000);
    for (size_t i = 0; i < r.size(); ++i) r[i].valle = valori[(i * 7919 + i / 3) % std::size(valori)];
    OpzioniAnalisi.MetodoCorrente = 0;
    OpzioniAnalisi.RiordinoSuperfici = 1;
    OpzioniAnalisi.CriterioRiordino = 4;  // downstream end
    for (const int crescente : {1, 0}) {
        SCOPED_TRACE(crescente);
        Superfici(r);
        OpzioniAnalisi.RiordinoCrescente = crescente;
        OrdinaSuperfici();
        std::vector<int> atteso(r.size());
        for (size_t i = 0; i < r.size(); ++i) atteso[i] = static_cast<int>(i);
        std::stable_sort(atteso.begin(), atteso.end(), [&](int a, int b) {
            const double x = r[static_cast<size_t>(a)].valle, y = r[static_cast<size_t>(b)].valle;
            return crescente ? x < y : x > y;
        });
        EXPECT_EQ(Indici(), atteso);
    }
}

TEST_F(Ricalcolo, SortByEachCriterion) {
    // Keys chosen so that every criterion gives its own order.
    const std::vector<Record> r = {
        {1.3, 1, 40.0, 12.0, 55.0, 1, 1, 0, 3},
        {1.1, 1, 20.0, 18.0, 60.0, 0, 0, 1, 0},
        {1.2, 1, 30.0, 10.0, 50.0, 1, 0, 0, 1},
        {1.4, 1, 10.0, 15.0, 45.0, 0, 1, 0, -1},
    };
    CoefficientiParzialiSismici[CP_SICUREZZA_PENDIO_NATURALE] = 0.5;
    CoefficientiParzialiStatici[CP_SICUREZZA_PENDIO_NATURALE] = 1.0;
    CoefficientiParzialiStatici[CP_SICUREZZA_FRONTE_SCAVO] = 1.0;
    OpzioniAnalisi.MetodoCorrente = 0;
    OpzioniAnalisi.RiordinoSuperfici = 1;
    struct Caso {
        int criterio;
        std::vector<int> crescente;
    };
    const std::vector<Caso> casi = {
        {0, {1, 2, 0, 3}},  // FS
        {1, {2, 0, 3, 1}},  // FS / required factor: 1.3, 2.2, 1.2, 1.4
        {2, {3, 1, 2, 0}},  // volume
        {3, {0, 2, 1, 3}},  // normalised FS: 3.25, 5.5, 4.0, 14
        {4, {2, 0, 3, 1}},  // downstream end
        {5, {3, 2, 0, 1}},  // upstream end
        {6, {3, 1, 2, 0}},  // generation mode
        {7, {1, 3, 2, 0}},  // group, then FS
        {8, {1, 2, 0, 3}},  // case, then FS
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.criterio);
        OpzioniAnalisi.CriterioRiordino = c.criterio;
        for (const int crescente : {1, 0}) {
            Superfici(r);
            OpzioniAnalisi.RiordinoCrescente = crescente;
            OrdinaSuperfici();
            std::vector<int> atteso = c.crescente;
            if (!crescente) atteso.assign(c.crescente.rbegin(), c.crescente.rend());
            EXPECT_EQ(Indici(), atteso);
            // The extremes follow the new order, ranked on the ratio and
            // stored as plain factors.
            const int i = IntestazioneRisultati.SuperficieMinimo;
            ASSERT_GE(i, 0);
            EXPECT_EQ(SuperficiAnalizzate[i].indice, 2);
            EXPECT_EQ(IntestazioneRisultati.FSMinimo, 1.2);
            EXPECT_EQ(SuperficiAnalizzate[IntestazioneRisultati.SuperficieMassimo].indice, 1);
            EXPECT_EQ(IntestazioneRisultati.FSMassimo, 1.1);
        }
    }
    // Off: the order stays, ties of the extremes go to the later surface.
    Superfici({{1.2, 1}, {1.1, 1}, {1.1, 1}, {1e8 + 3.0, 10}});
    OpzioniAnalisi.RiordinoSuperfici = 0;
    OrdinaSuperfici();
    EXPECT_EQ(Indici(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(IntestazioneRisultati.SuperficieMinimo, 2);
    EXPECT_EQ(RiepilogoMetodo[0].SuperficieMinimo, 2);
    EXPECT_EQ(IntestazioneRisultati.SuperficieMassimo, 3);
    EXPECT_DOUBLE_EQ(IntestazioneRisultati.FSMassimo, 3.0);
}

// ---------------------------------------------------------------------------
// Filter.

TEST_F(Ricalcolo, FilterRangesWithTheirTolerances) {
    RecordFiltroSuperfici& f = FiltroSuperficiAnalizzate;
    f = RecordFiltroSuperfici{};
    f.CoefficienteMin = 1.0;
    f.CoefficienteMax = 2.0;
    f.XValleMin = 10.0;
    f.XValleMax = 20.0;
    f.XMonteMin = 40.0;
    f.XMonteMax = 60.0;
    f.VolumeMin = 5.0;
    f.VolumeMax = 50.0;
    struct Caso {
        int32_t RecordFiltroSuperfici::*filtro;
        Record dentro, fuori;
    };
    const std::vector<Caso> casi = {
        {&RecordFiltroSuperfici::FiltraCoefficiente, {2.00005}, {2.0002}},
        {&RecordFiltroSuperfici::FiltraCoefficiente, {0.99995}, {0.9998}},
        {&RecordFiltroSuperfici::FiltraXValle, {1, 1, 10, 9.9995}, {1, 1, 10, 9.998}},
        {&RecordFiltroSuperfici::FiltraXMonte, {1, 1, 10, 15, 60.0005}, {1, 1, 10, 15, 60.002}},
        {&RecordFiltroSuperfici::FiltraVolume, {1, 1, 50.0005}, {1, 1, 50.002}},
    };
    for (const Caso& c : casi) {
        f.FiltraCoefficiente = f.FiltraXValle = f.FiltraXMonte = f.FiltraVolume = 0;
        f.*c.filtro = 1;
        f.FiltroAttivo = 1;
        Record in = c.dentro, out = c.fuori;
        // The other fields in range.
        for (Record* r : {&in, &out}) {
            if (c.filtro != &RecordFiltroSuperfici::FiltraCoefficiente) r->fs = 1.5;
        }
        Superfici({out, in, out, in});
        MarcaSuperficiFiltrate();
        EXPECT_EQ(f.SuperficiFiltrate, 2);
        EXPECT_EQ(f.PrimaFiltrata, 1);
        EXPECT_EQ(f.UltimaFiltrata, 3);
        EXPECT_EQ(f.FiltroAttivo, 1);
        EXPECT_EQ(SuperficiAnalizzate[0].nascostoFiltro, 1);
        EXPECT_EQ(SuperficiAnalizzate[1].nascostoFiltro, 0);
        EXPECT_EQ(IndiceSuperficieFiltrata(0), 1);
        EXPECT_EQ(IndiceSuperficieFiltrata(1), 3);
        EXPECT_EQ(IndiceSuperficieFiltrata(2), 4);
    }
    // A range that shows nothing turns the filter off.
    f.FiltraXValle = f.FiltraXMonte = f.FiltraVolume = 0;
    f.FiltraCoefficiente = 1;
    f.FiltroAttivo = 1;
    Superfici({{3.0}, {4.0}});
    MarcaSuperficiFiltrate();
    EXPECT_EQ(f.SuperficiFiltrate, 0);
    EXPECT_EQ(f.FiltroAttivo, 0);
    EXPECT_EQ(f.PrimaFiltrata, -1);
    EXPECT_EQ(SuperficiAnalizzate[0].nascostoFiltro + SuperficiAnalizzate[1].nascostoFiltro, 2);
}

// ---------------------------------------------------------------------------
// Services of the run.

TEST_F(Ricalcolo, RequiredFactorByCodeCaseAndSeismicState) {
    RecordCoefficientiParziali& statici = CoefficientiParzialiStatici;
    RecordCoefficientiParziali& sismici = CoefficientiParzialiSismici;
    statici[CP_SICUREZZA_DM88] = 1.3;
    sismici[CP_SICUREZZA_DM88] = 1.2;
    statici[CP_SICUREZZA_FRONTE_SCAVO] = 1.4;
    statici[CP_SICUREZZA_PENDIO_NATURALE] = 1.1;
    sismici[CP_SICUREZZA_FRONTE_SCAVO] = 1.25;
    sismici[CP_SICUREZZA_PENDIO_NATURALE] = 1.15;
    struct Caso {
        int normativa, caso, sisma;
        double richiesto;
    };
    for (const Caso& c : {Caso{0, 1, 0, 1.3}, Caso{0, 0, 1, 1.2}, Caso{2, 1, 0, 1.4}, Caso{2, 0, 0, 1.1},
                          Caso{1, 1, 1, 1.25}, Caso{2, 0, 2, 1.15}}) {
        SCOPED_TRACE(c.richiesto);
        ContatoriLavoro.Normativa = c.normativa;
        Record r;
        r.fs = c.richiesto;
        r.caso = c.caso;
        r.sisma = c.sisma;
        Superfici({r});
        IntestazioneRisultati.SuperficieMinimo = 0;
        IntestazioneRisultati.FSMinimo = c.richiesto;
        EXPECT_EQ(VerificaSoddisfatta(), 1);
        SuperficiAnalizzate[0].fs[0][0] = IntestazioneRisultati.FSMinimo = std::nextafter(c.richiesto, 0.0);
        EXPECT_EQ(VerificaSoddisfatta(), 0);
        // No factor is no check met, the header's marker whatever it holds.
        SuperficiAnalizzate[0].stato[0] = STATO_FS_NON_CONVERGE;
        SuperficiAnalizzate[0].fs[0][0] = FS_NON_CALCOLATA;
        IntestazioneRisultati.FSMinimo = 1e20;
        EXPECT_EQ(VerificaSoddisfatta(), 0);
        IntestazioneRisultati.SuperficieMinimo = -1;
        EXPECT_EQ(VerificaSoddisfatta(), 0);
    }
}

TEST_F(Ricalcolo, MethodsEnabledByTheModel) {
    ProgettoEsempio progetto;  // its anchor is active
    struct Caso {
        int tipi, influenza, attivo;
        bool circolari;  // Fellenius and Bishop enabled
    };
    for (const Caso& c : {Caso{1, 1, 1, true}, Caso{1, 0, 1, false}, Caso{1, 0, 0, true}, Caso{4, 1, 1, false},
                          Caso{3, -1, 1, true}}) {
        OpzioniAnalisi.TipiSuperficie = c.tipi;
        OpzioniAnalisi.InfluenzaInterventi = c.influenza;
        Pendio.Interventi[0]->Attivo = c.attivo;
        AbilitaMetodi();
        EXPECT_EQ(MetodiAbilitati[METODO_FELLENIUS], c.circolari ? 1 : 0);
        EXPECT_EQ(MetodiAbilitati[METODO_BISHOP], c.circolari ? 1 : 0);
        for (int m = 2; m < NUMERO_METODI; ++m) EXPECT_EQ(MetodiAbilitati[m], 1);
    }
}

TEST_F(Ricalcolo, CirclesThatReachTheWater) {
    ProgettoEsempio progetto;  // water table (0, 14)-(50, 18)-(100, 30)
    struct Caso {
        PuntoR centro;
        double raggio;
        PuntoR valle, monte;
        int tipo;
        int inFalda;
    };
    const std::vector<Caso> casi = {
        // An end below the water.
        {{40, 60}, 47, {20, 13}, {70, 40}, 0, 1},
        // Ends above it, the circle's bottom at mid-chord below it.
        {{45, 60}, 45, {30, 20}, {60, 40}, 0, 1},
        // A shallow circle far above the water.
        {{45, 100}, 79, {30, 20}, {60, 40}, 0, 0},
        // A polyline always counts.
        {{0, 0}, 0, {30, 20}, {60, 40}, 1, 1},
    };
    for (const Caso& c : casi) {
        CerchioCritico s;
        s.tipo = c.tipo;
        s.centro = c.centro;
        s.raggio = c.raggio;
        s.estremoIniziale = c.valle;
        s.estremoFinale = c.monte;
        s.inFalda = 1;
        LiberaSuperficiRisultato();
        SuperficiAnalizzate.Ridimensiona(1);
        SuperficiAnalizzate[0] = s;
        SegnaContattoFalda(0);
        EXPECT_EQ(SuperficiAnalizzate[0].inFalda, c.inFalda) << c.centro.x << " " << c.raggio;
    }
}

// ---------------------------------------------------------------------------
// The results file.

TEST_F(Ricalcolo, ResultsReadBackRecomputeTheCriticalSurface) {
    ProgettoEsempio progetto;
    AnalizzaRicerca(METODO_MORGENSTERN);
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    const int minimo = IntestazioneRisultati.SuperficieMinimo;
    const double fs = IntestazioneRisultati.FSMinimo;
    const int strisce = NumeroStrisceCorrenti;
    ContatoriLavoro.NumeroErrori = 0;
    BinWriter w;
    ASSERT_EQ(1, ScriviRisultati(w));

    // The state of a project just opened: no slices, another surface current.
    LiberaStrisce();
    SuperficieCorrente = 0;
    MetodoDettaglio = -1;
    for (int32_t& m : MetodiAbilitati) m = 0;
    ASSERT_NE(AnalisiRicalcolaSuperficie, nullptr);
    ASSERT_NE(AnalisiAggiornaEstremiFS, nullptr);
    ASSERT_NE(AnalisiAbilitaMetodi, nullptr);
    BinReader r(w.Buffer().data(), w.Buffer().size());
    ASSERT_EQ(1, LeggiRisultati(r));
    EXPECT_EQ(SuperficieCorrente, minimo);
    EXPECT_EQ(MetodoDettaglio, METODO_MORGENSTERN);
    EXPECT_EQ(NumeroStrisceCorrenti, strisce);
    EXPECT_EQ(SuperficieStrisce, minimo);
    EXPECT_EQ(FSSuperficie(SuperficiAnalizzate[minimo], METODO_MORGENSTERN), fs);
    EXPECT_EQ(IntestazioneRisultati.FSMinimo, fs);
    // The detailed forces are back in the slices.
    double normale = 0.0;
    for (int i = 0; i < NumeroStrisceCorrenti; ++i) normale += std::fabs(StrisceCorrenti[i].ForzaNormale);
    EXPECT_GT(normale, 0.0);
}

TEST_F(Ricalcolo, TheInterventionFilterCrossesTheSliceBases) {
    // "Crosses an intervention" slices each surface again and tests the
    // polyline of its slice bases, end to end.
    ProgettoEsempio progetto;
    AnalizzaRicerca(METODO_BISHOP);
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    ASSERT_NE(AnalisiPolilineaBasiStrisce, nullptr);
    CerchioCritico& c = SuperficiAnalizzate[IntestazioneRisultati.SuperficieMinimo];
    cPolilinea basi;
    ASSERT_EQ(1, AnalisiPolilineaBasiStrisce(basi, c));
    EXPECT_EQ(NumeroStrisceCorrenti + 1, basi.NumeroVertici());
    EXPECT_TRUE(basi.Vertice(0).Coincide(c.estremoIniziale));
    EXPECT_TRUE(basi.UltimoVertice().Coincide(c.estremoFinale));
    for (int i = 0; i < NumeroStrisceCorrenti; ++i)
        EXPECT_EQ(StrisceCorrenti[i].SpigoloInferioreSinistro(), basi.Vertice(i));

    // The surfaces the filter shows are those whose bases cross the anchor.
    ASSERT_GT(Pendio.NumeroInterventi, 0);
    OPZ_VIS o;
    o.Condizione = FILTRO_INTERSECA_INTERVENTO;
    o.IndiceIntervento = 0;
    cIntervento* intervento = Pendio.Interventi[0];
    int attese = 0;
    for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i) {
        CerchioCritico& s = SuperficiAnalizzate[i];
        if (s.stato[METODO_BISHOP] != 1 || !AnalisiPolilineaBasiStrisce(basi, s)) continue;
        const double x = intervento->Posizione.x;
        if (basi.Vertice(0).x <= x && basi.UltimoVertice().x >= x && intervento->IntersecaSuperficie(&basi)) ++attese;
    }
    EXPECT_GT(attese, 0);
    EXPECT_EQ(attese, FiltraSuperfici(nullptr, o));
}

namespace {

// Stops the recalculation once the bar has passed a position.
class BarraFerma : public BarraAvanzamento {
public:
    explicit BarraFerma(int posizione) : posizione_(posizione) { ImpostaBarraAvanzamento(this); }
    ~BarraFerma() override {
        ImpostaBarraAvanzamento(nullptr);
        RichiestaInterruzione = 0;
    }
    void Visibile(bool) override {}
    void Posizione(int p) override {
        if (p >= posizione_ && posizione_ > 0) RichiestaInterruzione = 1;
    }
    void Massimo(int) override {}
    void Etichetta(const std::string&) override {}

private:
    int posizione_;
};

// The sample searched on a small grid of centres, analysed with Bishop and
// left unsorted: some two thousand surfaces.
void AnalizzaMagliaPiccola() {
    ImpostaRicercaMaglia(PuntoR(36, 46), 1.0, 14, 22, 1, 8);
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    OpzioniAnalisi.RiordinoSuperfici = 0;
    Analizza(1);
}

std::vector<uint8_t> FileRisultatiCorrenti() {
    BinWriter w;
    EXPECT_EQ(1, ScriviRisultati(w));
    return w.Buffer();
}

}  // namespace

// The recalculation shares the surfaces among the analysis threads with the
// result of one thread; a stop keeps the surfaces done before it.
TEST_F(Ricalcolo, ThreadsGiveTheResultOfOneAndAStopKeepsAPrefix) {
    ProgettoEsempio progetto;
    AnalizzaMagliaPiccola();
    ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 1500);
    const std::vector<uint8_t> prima = FileRisultatiCorrenti();
    std::vector<uint8_t> sequenziale;
    const int thread = ThreadAnalisi;
    for (const int t : {1, 4}) {
        SCOPED_TRACE(t);
        // The same results each time: read back the file of the run.
        BinReader r(prima.data(), prima.size());
        ASSERT_EQ(LeggiRisultati(r), 1);
        ThreadAnalisi = t;
        RicalcolaSuperfici(METODO_JANBU);
        const std::vector<uint8_t> dopo = FileRisultatiCorrenti();
        if (sequenziale.empty())
            sequenziale = dopo;
        else
            EXPECT_TRUE(dopo == sequenziale);
    }
    // A stop after the first round: a prefix computed, the rest untouched.
    {
        BinReader r(prima.data(), prima.size());
        ASSERT_EQ(LeggiRisultati(r), 1);
        BarraFerma ferma(1);
        RicalcolaSuperfici(METODO_SPENCER);
    }
    ThreadAnalisi = thread;
    const int n = IntestazioneRisultati.NumeroSuperfici;
    int fatte = 0;
    while (fatte < n && SuperficiAnalizzate[fatte].stato[METODO_SPENCER] != 0) ++fatte;
    EXPECT_GT(fatte, 0);
    EXPECT_LT(fatte, n);
    for (int i = fatte; i < n; ++i) ASSERT_EQ(SuperficiAnalizzate[i].stato[METODO_SPENCER], 0) << i;
    EXPECT_EQ(RichiestaInterruzione, 0);
}

// The recalculation is a long work: when what the events let run between
// its rounds rearranged the table (here the surfaces put in the reverse
// order), it ends there and its method's summary and the header's extremes
// are those of the surfaces as they stand, not of the places the surfaces
// computed had before.
TEST_F(Ricalcolo, ATableRearrangedBetweenItsRoundsEndsItWithExtremesOfTheTable) {
    ProgettoEsempio progetto;
    AnalizzaMagliaPiccola();
    const int n = IntestazioneRisultati.NumeroSuperfici;
    ASSERT_GT(n, 1500);
    const int thread = ThreadAnalisi;
    ThreadAnalisi = 1;
    {
        LavoroProva l([n](int passaggio) {
            if (passaggio != 2) return;
            std::vector<int> inverso(static_cast<size_t>(n));
            for (int k = 0; k < n; ++k) inverso[static_cast<size_t>(k)] = n - 1 - k;
            ASSERT_TRUE(SuperficiAnalizzate.Ordina(inverso));
        });
        RicalcolaSuperfici(METODO_JANBU);
        EXPECT_GT(l.passaggi, 1);
    }
    ThreadAnalisi = thread;
    ASSERT_EQ(SuperficiAnalizzate.Numero(), n);
    int calcolate = 0;
    double minimo = 1e20;
    for (const CerchioCritico& c : SuperficiAnalizzate) {
        if (c.stato[METODO_JANBU] != STATO_FS_CALCOLATO && c.stato[METODO_JANBU] != STATO_FS_SEGNALATO) continue;
        ++calcolate;
        minimo = std::min(minimo, RapportoFSSuperficie(c, METODO_JANBU));
    }
    const RecordRiepilogoMetodo& r = RiepilogoMetodo[METODO_JANBU];
    EXPECT_GT(calcolate, 0);
    EXPECT_LT(calcolate, n);  // ended at the rearrangement
    EXPECT_EQ(r.NumeroCalcolate, calcolate);
    ASSERT_GE(r.SuperficieMinimo, 0);
    ASSERT_LT(r.SuperficieMinimo, n);
    EXPECT_DOUBLE_EQ(RapportoFSSuperficie(SuperficiAnalizzate[r.SuperficieMinimo], METODO_JANBU), minimo);
    EXPECT_EQ(IntestazioneRisultati.SuperficieMinimo, r.SuperficieMinimo);
    EXPECT_EQ(IntestazioneRisultati.FSMinimo, r.FSMinimo);
}

namespace {

// n records whose keys repeat (volumes, factors and ends on coarse steps),
// in groups and both cases, a few without a factor; NaN factors when asked.
std::vector<Record> MoltiRecord(int n, bool nan) {
    std::vector<Record> r(static_cast<size_t>(n));
    uint32_t s = 12345;
    auto caso = [&s](int k) {
        s = s * 1664525u + 1013904223u;
        return static_cast<int>((s >> 8) % static_cast<uint32_t>(k));
    };
    for (Record& x : r) {
        x.fs = 0.8 + 0.05 * caso(40);
        x.stato = caso(50) == 0 ? 103 : 1;
        x.area = 50.0 + 10.0 * caso(50);
        x.valle = 10.0 + 0.5 * caso(40);
        x.monte = 50.0 + caso(30);
        x.gruppo = caso(13);
        x.caso = caso(2);
        x.modo = caso(4);
        if (nan && caso(1000) == 0) x.fs = NAN;
    }
    return r;
}

// What the sort may change: the records as bytes, the extremes, the
// summary of method 0 and the filter's count and ends.
struct StatoOrdine {
    std::vector<unsigned char> record;
    double fsMinimo = 0, fsMassimo = 0;
    int minimo = 0, massimo = 0;
    RecordRiepilogoMetodo riepilogo;
    int filtrate = 0, prima = 0, ultima = 0;
    uint64_t versione = 0;
    static StatoOrdine Ora() {
        StatoOrdine s;
        const auto* p = reinterpret_cast<const unsigned char*>(SuperficiAnalizzate.begin());
        s.record.assign(p, p + sizeof(CerchioCritico) * static_cast<size_t>(SuperficiAnalizzate.Numero()));
        s.fsMinimo = IntestazioneRisultati.FSMinimo;
        s.fsMassimo = IntestazioneRisultati.FSMassimo;
        s.minimo = IntestazioneRisultati.SuperficieMinimo;
        s.massimo = IntestazioneRisultati.SuperficieMassimo;
        s.riepilogo = RiepilogoMetodo[0];
        s.filtrate = FiltroSuperficiAnalizzate.SuperficiFiltrate;
        s.prima = FiltroSuperficiAnalizzate.PrimaFiltrata;
        s.ultima = FiltroSuperficiAnalizzate.UltimaFiltrata;
        s.versione = SuperficiAnalizzate.Versione();
        return s;
    }
    // Equal but for the version.
    bool operator==(const StatoOrdine& o) const {
        auto uguali = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
        const RecordRiepilogoMetodo &a = riepilogo, &b = o.riepilogo;
        return record == o.record && uguali(fsMinimo, o.fsMinimo) && uguali(fsMassimo, o.fsMassimo) &&
               minimo == o.minimo && massimo == o.massimo && uguali(a.FSMinimo, b.FSMinimo) &&
               uguali(a.FSMassimo, b.FSMassimo) && a.SuperficieMinimo == b.SuperficieMinimo &&
               a.SuperficieMassimo == b.SuperficieMassimo && a.NumeroCalcolate == b.NumeroCalcolate &&
               filtrate == o.filtrate && prima == o.prima && ultima == o.ultima;
    }
};

class RiordinoAPassi : public Ricalcolo {
protected:
    void SetUp() override {
        thread_ = ThreadAnalisi;
        for (int32_t& m : MetodiAnalizzati) m = 0;
        MetodiAnalizzati[0] = 1;
        OpzioniAnalisi.MetodoCorrente = 0;
        OpzioniAnalisi.RiordinoSuperfici = 1;
        FiltroSuperficiAnalizzate = RecordFiltroSuperfici();
        FiltroSuperficiAnalizzate.FiltraCoefficiente = 1;
        FiltroSuperficiAnalizzate.CoefficienteMin = 0.9;
        FiltroSuperficiAnalizzate.CoefficienteMax = 2.2;
        FiltroSuperficiAnalizzate.FiltroAttivo = 1;
    }
    void TearDown() override {
        ThreadAnalisi = thread_;
        FiltroSuperficiAnalizzate = RecordFiltroSuperfici();
        Ricalcolo::TearDown();
    }
    // The table of the records as a run leaves it: the filter marked, the
    // summaries made.
    static void Tabella(const std::vector<Record>& r) {
        Superfici(r);
        MarcaSuperficiFiltrate();
        AggiornaRiepiloghiMetodi();
    }
    // What the sort in one go, the filter's marks and the summaries give.
    static StatoOrdine InUnaVolta(const std::vector<Record>& r) {
        Tabella(r);
        OrdinaSuperfici();
        MarcaSuperficiFiltrate();
        AggiornaRiepiloghiMetodi();
        return StatoOrdine::Ora();
    }
    static constexpr int N = 140000;  // several steps of each kind on one thread
    int thread_ = 0;
};

}  // namespace

// The sort in steps of a large table gives, to the byte, what the sort in
// one go gives, whatever the criterion, its direction, NaN keys and the
// thread count, moving the bar forward.
TEST_F(RiordinoAPassi, GivesTheOrderOfTheSortInOneGo) {
    struct Caso {
        int criterio, crescente, thread;
        bool nan;
    };
    const Caso casi[] = {{0, 1, 1, false}, {0, 0, 3, true}, {1, 1, 3, false}, {2, 0, 1, false},
                         {4, 1, 8, false}, {7, 1, 1, false}, {8, 0, 3, false}, {3, 1, 1, true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << "criterion " << c.criterio << (c.crescente ? " up" : " down") << ", "
                                        << c.thread << " threads" << (c.nan ? ", NaN factors" : ""));
        OpzioniAnalisi.CriterioRiordino = c.criterio;
        OpzioniAnalisi.RiordinoCrescente = c.crescente;
        ThreadAnalisi = c.thread;
        const std::vector<Record> r = MoltiRecord(N, c.nan);
        const StatoOrdine atteso = InUnaVolta(r);
        Tabella(r);
        const uint64_t versione = SuperficiAnalizzate.Versione();
        std::vector<int> posizioni;
        struct Registro : BarraAvanzamento {
            std::vector<int>* p;
            void Visibile(bool) override {}
            void Posizione(int x) override { p->push_back(x); }
            void Massimo(int) override {}
            void Etichetta(const std::string&) override {}
        } registro;
        registro.p = &posizioni;
        ImpostaBarraAvanzamento(&registro);
        ASSERT_TRUE(OrdinaSuperficiAPassi());
        ImpostaBarraAvanzamento(nullptr);
        EXPECT_TRUE(StatoOrdine::Ora() == atteso);
        EXPECT_NE(SuperficiAnalizzate.Versione(), versione);
        EXPECT_GT(posizioni.size(), 3u);
        EXPECT_TRUE(std::is_sorted(posizioni.begin(), posizioni.end()));
    }
}

// A stop while the keys are taken, while they are sorted or while the
// records are gathered leaves everything as it was; once the records have
// moved the sort ends. The window is opened with its caption (in English
// here) and closed, and the stop request does not outlive it.
TEST_F(RiordinoAPassi, AStopBeforeTheRecordsMoveLeavesEverythingAsItWas) {
    ThreadAnalisi = 1;
    OpzioniAnalisi.CriterioRiordino = 2;
    OpzioniAnalisi.RiordinoCrescente = 0;
    const std::vector<Record> r = MoltiRecord(N, false);
    const StatoOrdine ordinato = InUnaVolta(r);
    std::vector<std::string> didascalie;
    int chiusure = 0;
    GestoreInterruzione prima = ImpostaGestoreInterruzione(
        {[&](const std::string& d) { didascalie.push_back(d); }, [&] { ++chiusure; }, [] {}});
    const int lingua = Lingua;
    Lingua = 1;
    // Positions in the bar's thousandths: keys, their sort, the gathering,
    // after.
    for (const int posizione : {100, 300, 600, 950}) {
        SCOPED_TRACE(posizione);
        Tabella(r);
        const StatoOrdine stato = StatoOrdine::Ora();
        bool fatto;
        {
            BarraFerma ferma(posizione);
            fatto = OrdinaSuperficiAPassi();
        }
        EXPECT_EQ(RichiestaInterruzione, 0);
        if (posizione < 900) {
            EXPECT_FALSE(fatto);
            EXPECT_TRUE(StatoOrdine::Ora() == stato);
            EXPECT_EQ(SuperficiAnalizzate.Versione(), stato.versione);
        } else {
            EXPECT_TRUE(fatto);
            EXPECT_TRUE(StatoOrdine::Ora() == ordinato);
        }
    }
    Lingua = lingua;
    EXPECT_EQ(didascalie, std::vector<std::string>(4, "Sorting the surfaces"));
    EXPECT_EQ(chiusure, 4);
    // The table changed by what the events let through, here a record
    // dropped while the keys are taken: the sort ends, the table as that
    // left it.
    Tabella(r);
    GestoreInterruzione tronca = ImpostaGestoreInterruzione({[](const std::string&) {}, [] {}, [] {
                                                                 if (SuperficiAnalizzate.Numero() == N)
                                                                     SuperficiAnalizzate.Tronca(N - 1);
                                                             }});
    EXPECT_FALSE(OrdinaSuperficiAPassi());
    ImpostaGestoreInterruzione(std::move(tronca));
    ASSERT_EQ(SuperficiAnalizzate.Numero(), N - 1);
    for (int i = 0; i < N - 1; ++i) ASSERT_EQ(SuperficiAnalizzate[i].indice, i);
    // Inside another work: in steps, with that work's stop, which stays
    // that work's; its window is not closed.
    Tabella(r);
    const StatoOrdine stato = StatoOrdine::Ora();
    {
        LavoroLungo fuori("Ricalcolo superfici");
        RichiestaInterruzione = 1;
        EXPECT_FALSE(OrdinaSuperficiAPassi());
        EXPECT_EQ(RichiestaInterruzione, 1);
        EXPECT_EQ(chiusure, 4);
        EXPECT_TRUE(StatoOrdine::Ora() == stato);
        RichiestaInterruzione = 0;
        EXPECT_TRUE(OrdinaSuperficiAPassi());
    }
    EXPECT_EQ(chiusure, 5);
    EXPECT_TRUE(StatoOrdine::Ora() == ordinato);
    ImpostaGestoreInterruzione(std::move(prima));
}

namespace {

// A large run's table as the loop leaves it: MoltiRecord's records, every
// other one on a cell of a 7 x 9 grid of centres.
void TabellaCorsa(const std::vector<Record>& r) {
    Superfici(r);
    ASSERT_EQ(1, AllocaMagliaCentri(7, 9));
    IntestazioneRisultati.MagliaPresente = 1;
    for (int i = 0; i < SuperficiAnalizzate.Numero(); ++i) {
        CerchioCritico& s = SuperficiAnalizzate[i];
        if (i % 2) continue;
        s.modoGenerazione = MODO_MAGLIA_RAGGIO;
        s.rigaGriglia = i % 7;
        s.colonnaGriglia = (i / 7) % 9;
    }
}

// What a closing leaves: the sort's state, the grid's cells and the places
// of the extreme surfaces.
struct StatoChiusura {
    StatoOrdine ordine;
    std::vector<double> celle;
    std::vector<int> posti;
    bool operator==(const StatoChiusura& o) const { return ordine == o.ordine && celle == o.celle && posti == o.posti; }
    static StatoChiusura Dopo(const ChiusuraCorsa& c) {
        StatoChiusura s;
        s.ordine = StatoOrdine::Ora();
        for (int i = 0; i < RigheMagliaCentri; ++i)
            for (int j = 0; j < ColonneMagliaCentri; ++j) {
                s.celle.push_back(MagliaCentri[i][j].FSMinimo);
                s.celle.push_back(MagliaCentri[i][j].Stato);
            }
        s.posti.assign(c.posti, c.posti + 4);
        return s;
    }
};

// The closing of the run on n records, its extremes among them.
ChiusuraCorsa Chiusura(int n, bool ripetuto) {
    ChiusuraCorsa c;
    c.metodo = 0;
    c.normalizza = true;
    c.volumeMassimo = 480.0;
    c.maglia = true;
    const int id[4] = {5, 7777, n - 1, ripetuto ? 31 : -1};
    std::copy(id, id + 4, c.id);
    return c;
}

}  // namespace

// Closing a large run inside the run's work goes in steps, with the bar
// and the caption of the re-sort and the stop withdrawn meanwhile, and
// leaves to the byte what closing in one go leaves: the records in their
// order with their normalised factors, the grid's minima, the extremes and
// the places of the extreme surfaces (an id held by two records too). A
// stop pressed meanwhile is not obeyed; a table that what the events let
// run rearranged is closed again in one go.
TEST_F(RiordinoAPassi, ClosingALargeRunInStepsLeavesWhatClosingInOneGoLeaves) {
    struct Caso {
        int criterio, crescente, riordino, thread;
        bool nan, ripetuto;
        int stop, tronca;  // bar positions (thousandths): a stop pressed, a record dropped
    };
    const Caso casi[] = {{0, 1, 1, 1, false, false, 0, 0},   {3, 0, 1, 3, true, true, 0, 0},
                         {2, 1, 1, 8, false, false, 500, 0}, {1, 0, 0, 3, false, true, 100, 0},
                         {0, 1, 1, 1, false, false, 0, 100}, {4, 0, 1, 3, false, false, 0, 600},
                         {0, 0, 1, 1, false, true, 0, 930}};
    const int lingua = Lingua;
    Lingua = 1;
    ImpostaIntervalloInterruzione(0);
    for (const Caso& k : casi) {
        SCOPED_TRACE(testing::Message() << "criterion " << k.criterio << (k.crescente ? " up" : " down") << " sort "
                                        << k.riordino << ", " << k.thread << " threads" << (k.nan ? ", NaN" : "")
                                        << ", stop at " << k.stop << ", dropped at " << k.tronca);
        OpzioniAnalisi.CriterioRiordino = k.criterio;
        OpzioniAnalisi.RiordinoCrescente = k.crescente;
        OpzioniAnalisi.RiordinoSuperfici = k.riordino;
        ThreadAnalisi = k.thread;
        const std::vector<Record> r = MoltiRecord(N, k.nan);
        auto prepara = [&] {
            TabellaCorsa(r);
            if (k.ripetuto) SuperficiAnalizzate[N / 2].indice = 31;
        };
        // A record dropped before the records move is the table's last; once
        // they have moved, the sorted table's last, and the table is closed
        // again.
        prepara();
        ChiusuraCorsa unaVolta = Chiusura(N, k.ripetuto);
        if (k.tronca > 0 && k.tronca < 920) SuperficiAnalizzate.Tronca(N - 1);
        ChiudiCorsa(unaVolta);
        if (k.tronca >= 920) {
            SuperficiAnalizzate.Tronca(N - 1);
            unaVolta = Chiusura(N, k.ripetuto);
            ChiudiCorsa(unaVolta);
        }
        const StatoChiusura atteso = StatoChiusura::Dopo(unaVolta);

        prepara();
        std::vector<std::string> didascalie;
        std::vector<bool> arrestabile;
        int passaggi = 0, posizione = 0;
        GestoreInterruzione prima = ImpostaGestoreInterruzione(
            {[&](const std::string& d) { didascalie.push_back(d); }, [] {},
             [&] {
                 ++passaggi;
                 if (k.tronca && posizione >= k.tronca && SuperficiAnalizzate.Numero() == N)
                     SuperficiAnalizzate.Tronca(N - 1);
             },
             {}, [&](bool a) { arrestabile.push_back(a); }});
        struct Barra : BarraAvanzamento {
            int* posizione;
            const Caso* caso;
            void Visibile(bool) override {}
            void Posizione(int p) override {
                *posizione = p;
                if (caso->stop && p >= caso->stop) RichiestaInterruzione = 1;
            }
            void Massimo(int) override {}
            void Etichetta(const std::string&) override {}
        } barra;
        barra.posizione = &posizione;
        barra.caso = &k;
        ImpostaBarraAvanzamento(&barra);
        ChiusuraCorsa aPassi = Chiusura(N, k.ripetuto);
        {
            LavoroLungo corsa("Analysis running");
            ChiudiCorsa(aPassi);
            // The run's stop stays the run's.
            EXPECT_EQ(RichiestaInterruzione, k.stop ? 1 : 0);
        }
        ImpostaBarraAvanzamento(nullptr);
        ImpostaGestoreInterruzione(std::move(prima));
        EXPECT_TRUE(StatoChiusura::Dopo(aPassi) == atteso);
        if (!k.tronca) {
            EXPECT_GT(passaggi, 10);
        }
        EXPECT_EQ(didascalie, (std::vector<std::string>{"Analysis running", "Sorting the surfaces", "Analysis running"}));
        EXPECT_EQ(arrestabile, (std::vector<bool>{false, true}));
    }
    ImpostaIntervalloInterruzione(30);
    Lingua = lingua;
}

// ---------------------------------------------------------------------------
// A recalculation stopped halfway, and asked again.

namespace {

// ThreadAnalisi at one while it lives: rounds of a few hundred surfaces.
struct UnThread {
    int prima = ThreadAnalisi;
    UnThread() { ThreadAnalisi = 1; }
    ~UnThread() { ThreadAnalisi = prima; }
};

}  // namespace

// The stop pressed at the recalculation's first pass through the events
// keeps the first round: the method is told as stopped, with the surfaces
// computed out of all of them, and is left to finish. Asked again, it
// computes only the surfaces still missing: every surface then has its
// status, the results are those of a recalculation never stopped, the
// summary counts the surfaces of the table and nothing says "stopped".
TEST_F(Ricalcolo, AStoppedRecalculationIsToldAsStoppedUntilAskedAgainFinishesIt) {
    ProgettoEsempio progetto;
    const UnThread unThread;
    AnalizzaMagliaPiccola();
    const std::vector<uint8_t> prima = FileRisultatiCorrenti();
    const int n = IntestazioneRisultati.NumeroSuperfici;
    ASSERT_GT(n, 1500);
    // Never stopped.
    ASSERT_TRUE(RicalcolaSuperfici(METODO_SPENCER));
    const std::vector<uint8_t> intero = FileRisultatiCorrenti();
    EXPECT_FALSE(CompletezzaCalcolo(METODO_SPENCER).Interrotto());

    BinReader r(prima.data(), prima.size());
    ASSERT_EQ(LeggiRisultati(r), 1);
    EXPECT_FALSE(MetodiDaCompletare()[METODO_SPENCER]);
    {
        LavoroProva l([](int passaggio) {
            if (passaggio == 1) RichiestaInterruzione = 1;
        });
        EXPECT_FALSE(RicalcolaSuperfici(METODO_SPENCER));
        EXPECT_EQ(l.passaggi, 1);
    }
    const int fermato = SuperficiConStato(METODO_SPENCER);
    ASSERT_GT(fermato, 0);
    ASSERT_LT(fermato, n);
    EXPECT_EQ(MetodiAnalizzati[METODO_SPENCER], 1);
    EXPECT_EQ(RiepilogoMetodo[METODO_SPENCER].NumeroCalcolate, ConFattore(METODO_SPENCER));
    const CompletezzaMetodo c = CompletezzaCalcolo(METODO_SPENCER);
    EXPECT_TRUE(c.Interrotto());
    EXPECT_EQ(c.Calcolate, fermato);
    EXPECT_EQ(c.Superfici, n);
    const std::string k = std::to_string(fermato), tutte = std::to_string(n);
    EXPECT_EQ(TestoInterruzioneMetodo(METODO_SPENCER, false), " (interrotto: " + k + " di " + tutte + ")");
    EXPECT_EQ(TestoInterruzioneMetodo(METODO_SPENCER, true), " (stopped: " + k + " of " + tutte + ")");
    // The method of the run is whole; only the stopped one is to finish.
    EXPECT_EQ(TestoInterruzioneMetodo(METODO_BISHOP, false), "");
    const std::array<bool, 10> daCompletare = MetodiDaCompletare();
    for (int m = 0; m < NUMERO_METODI; ++m) EXPECT_EQ(daCompletare[static_cast<size_t>(m)], m == METODO_SPENCER) << m;
    // The mark is in the records: the results file read back keeps it.
    const std::vector<uint8_t> interrotto = FileRisultatiCorrenti();
    {
        BinReader again(interrotto.data(), interrotto.size());
        ASSERT_EQ(LeggiRisultati(again), 1);
    }
    EXPECT_EQ(TestoInterruzioneMetodo(METODO_SPENCER, false), " (interrotto: " + k + " di " + tutte + ")");
    // The check on the stopped method: "not met" still concluded, "met"
    // never (the rest may bring its factor lower).
    OpzioniAnalisi.MetodoCorrente = METODO_SPENCER;
    for (const double richiesto : {0.1, 50.0}) {
        SCOPED_TRACE(richiesto);
        RichiestoOvunque(richiesto);
        const FattoreGovernante g = GovernanteVerifica();
        ASSERT_TRUE(g.Presente());
        if (richiesto > 1.0) {
            EXPECT_EQ(g.Esito(), EsitoVerifica::NonSoddisfatta);
            continue;
        }
        EXPECT_EQ(g.Esito(), EsitoVerifica::NonConclusa);
        EXPECT_EQ(VerificaSoddisfatta(), 0);
        EXPECT_EQ(TestoVerifica(g, false).rfind("Verifica non conclusa: ricalcolo interrotto (" + k + " di " + tutte +
                                                " superfici), FS minimo trovato ",
                                                0),
                  0u)
            << TestoVerifica(g, false);
        EXPECT_EQ(TestoVerifica(g, true).rfind("Verification not concluded: recalculation stopped (" + k + " of " + tutte +
                                               " surfaces), lowest FS found ",
                                               0),
                  0u)
            << TestoVerifica(g, true);
        // The whole method of the run is met.
        EXPECT_EQ(GovernanteRiepilogo(METODO_BISHOP).Esito(), EsitoVerifica::Soddisfatta);
    }

    // Asked again: only the rest, then whole.
    {
        LavoroProva l;
        EXPECT_TRUE(RicalcolaSuperfici(METODO_SPENCER));
    }
    EXPECT_EQ(SuperficiConStato(METODO_SPENCER), n);
    EXPECT_EQ(RiepilogoMetodo[METODO_SPENCER].NumeroCalcolate, ConFattore(METODO_SPENCER));
    EXPECT_FALSE(CompletezzaCalcolo(METODO_SPENCER).Interrotto());
    EXPECT_EQ(TestoInterruzioneMetodo(METODO_SPENCER, false), "");
    EXPECT_FALSE(MetodiDaCompletare()[METODO_SPENCER]);
    EXPECT_TRUE(FileRisultatiCorrenti() == intero);
    RichiestoOvunque(0.1);
    EXPECT_EQ(GovernanteVerifica().Esito(), EsitoVerifica::Soddisfatta);
    EXPECT_EQ(VerificaSoddisfatta(), 1);
}

// A stopped run keeps the surfaces it computed: its method is told as
// stopped with them out of the surfaces it generated, until the next run.
TEST_F(Ricalcolo, AStoppedRunIsToldAsStoppedUntilTheNextRun) {
    ProgettoEsempio progetto;
    OpzioniAnalisi.RiordinoSuperfici = 0;
    const int generate = AnalisiFermata(8);
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    const int m = OpzioniAnalisi.MetodoCorrente;
    const CompletezzaMetodo c = CompletezzaCalcolo(m);
    EXPECT_EQ(c.Calcolate, 8);
    EXPECT_EQ(c.Superfici, generate);
    EXPECT_EQ(TestoInterruzioneMetodo(m, false), " (interrotto: 8 di " + std::to_string(generate) + ")");
    // The surfaces it never reached are gone: nothing left to recompute.
    EXPECT_FALSE(MetodiDaCompletare()[static_cast<size_t>(m)]);
    // Another method recomputed on them is whole.
    ASSERT_TRUE(RicalcolaSuperfici(METODO_JANBU));
    EXPECT_EQ(TestoInterruzioneMetodo(METODO_JANBU, false), "");
    EXPECT_TRUE(CompletezzaCalcolo(m).Interrotto());
    Analizza(1);
    EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, generate);
    EXPECT_FALSE(CompletezzaCalcolo(m).Interrotto());
    EXPECT_EQ(TestoInterruzioneMetodo(m, false), "");
}
