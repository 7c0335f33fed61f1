/*
 * Checks how trial failure surfaces are generated from the search options: counting candidates,
 * cutting the ground profile, excluding circles, replicating the accepted geometries and stopping
 * or refusing a run. Options, working profile, grid of centres and results are globals, so the
 * fixture resets them around each test. Constructing AnalisiPendio copies the profile; with
 * argument 1 it also empties the results and works out the seismic flags, so the seismic options
 * must be set before it. GeneraSuperfici then stores the geometries, while IndividuaSuperfici also
 * replicates them by case, vertical direction and limit state. Several tests work out the expected
 * records one by one and compare them with those of the generator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AiutiTest.h"
#include "Analisi.h"
#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "U_cerchiorott.h"
#include "U_generazione.h"
#include "U_pendio.h"
#include "U_polilinea.h"
#include "U_superficirottura.h"
#include "Ze_files.h"
#include "Ze_lingua.h"

namespace {

// Saves the option records and the results the generation touches, starts
// every test from the defaults of a new project and puts everything back.
class Generazione : public ::testing::Test {
protected:
    // The copies are taken before the initialisers run, otherwise TearDown would put the defaults
    // back in place of the values found. Options come first, then the results are emptied and the
    // seismic flag cleared, so that a test sees just the settings it makes itself.
    void SetUp() override {
        analisi_ = OpzioniAnalisi;
        calcolo_ = OpzioniCalcolo;
        esclusione_ = CondizioniEsclusione;
        sismici_ = CoefficientiSismici;
        contatori_ = ContatoriLavoro;
        estensione_ = Estensione;
        InizializzaOpzioniAnalisi(OpzioniAnalisi);
        InizializzaOpzioniCalcolo(OpzioniCalcolo);
        InizializzaCondizioniEsclusione(CondizioniEsclusione);
        InizializzaCoefficientiSismici(CoefficientiSismici);
        // Under value 2 the surfaces replicate by case, vertical direction and limit state. The
        // tests that set 0 get the older scheme, with one seismic and one static copy.
        ContatoriLavoro.Normativa = 2;
        LiberaSuperficiRisultato();
        IntestazioneRisultati = RecordIntestazioneRisultati{};
        IntestazioneRisultati.MagliaPresente = 0;
        AnalisiSismica = 0;
    }
    // The results and the working profile are left empty, not restored. Clearing
    // RichiestaInterruzione keeps a stop asked for in one test from ending the generation of the
    // next.
    void TearDown() override {
        LiberaSuperficiRisultato();
        IntestazioneRisultati = RecordIntestazioneRisultati{};
        ProfiloLavoro.Svuota();
        OpzioniAnalisi = analisi_;
        OpzioniCalcolo = calcolo_;
        CondizioniEsclusione = esclusione_;
        CoefficientiSismici = sismici_;
        ContatoriLavoro = contatori_;
        Estensione = estensione_;
        AnalisiSismica = 0;
        RichiestaInterruzione = 0;
    }
    // No exclusion condition: only the geometry decides.
    static void NessunaEsclusione() {
        // Just the switches go off and the limits keep their values, so a test activates one
        // condition by setting its switch and its limit. The checks that have no switch, such as
        // the extent of the drawing or the smallest chord, stay in force.
        RecordCondizioniEsclusione& e = CondizioniEsclusione;
        e.EscludiCorda = e.EscludiFreccia = e.EscludiVolume = e.EscludiXValleMinore = e.EscludiXValleMaggiore = 0;
        e.EscludiXMonteMinore = e.EscludiXMonteMaggiore = e.EscludiFrecciaCorda = e.EscludiYInferiore = 0;
        e.EscludiPendenza = 0;
    }
    // Only the given circle mode (or none) among the five.
    static void SoloModo(int32_t RecordOpzioniAnalisi::*modo) {
        RecordOpzioniAnalisi& o = OpzioniAnalisi;
        // The values used in these tests are 1 for circles, 2 for spirals and 4 for the user's
        // surfaces. This line chooses circles, so a test that wants another kind must set
        // TipiSuperficie after calling SoloModo.
        o.TipiSuperficie = 1;
        o.CerchiMagliaRaggio = o.CerchiPassantiP = o.CerchiPassantiP1P2 = o.CerchiTangentiRetta = 0;
        o.CerchiValleMonte = 0;
        if (modo) o.*modo = 1;
    }
    // A flat working profile at y = 10 over the extent (0, 0)-(100, 50).
    static void ProfiloPiano() {
        // The profile is written straight into the global, for tests that call the geometry
        // functions without a run object. Constructing an AnalisiPendio afterwards would replace
        // it with a copy of the project's ground profile.
        ProfiloLavoro = Polilinea({{0, 10}, {100, 10}});
        Estensione.Origine = PuntoR(0, 0);
        Estensione.Estremo = PuntoR(100, 50);
    }
    // Circles of a grid of n x n centres over the slope of the sample
    // project (step passo from (40, 45)), with r radii from r0 by passo;
    // no exclusion condition.
    static void RicercaFitta(double passo, int n, double r0, int r) {
        NessunaEsclusione();
        SoloModo(&RecordOpzioniAnalisi::CerchiMagliaRaggio);
        RecordOpzioniAnalisi& o = OpzioniAnalisi;
        o.OrigineMaglia = PuntoR(40, 45);
        o.PassoMagliaX = o.PassoMagliaY = passo;
        o.PuntiMagliaX = o.PuntiMagliaY = n;
        // With the radius series on there are n * n * r candidates. RicercaFitta(0.5, 20, 20, 20)
        // gives 400 centres and 20 radii from 20 to 29.5, that is 8000 circles before any is
        // refused.
        o.RaggioVariabile = 1;
        o.Raggio = r0;
        o.IncrementoRaggio = passo;
        o.NumeroIncrementi = r;
    }
    // Seismic action at both limit states under the current design code.
    static void SismaCompleto(double rapportoVerticale) {
        // Must run before the run object is built. A ratio of 0 takes away the vertical action and
        // with it the split into two directions, even though the two direction switches are on;
        // the split into two limit states remains.
        CoefficientiSismici.AgSuGSLV = 10.0;
        CoefficientiSismici.AgSuGSLD = 5.0;
        CoefficientiSismici.RapportoVerticaleOrizzontale = rapportoVerticale;
        OpzioniAnalisi.IntensitaSismicaDM96 = 10.0;
        OpzioniCalcolo.CasoPC = OpzioniCalcolo.CasoA2M2 = 1;
        OpzioniCalcolo.SismaVersoAlto = OpzioniCalcolo.SismaVersoBasso = 1;
        OpzioniCalcolo.CalcoloStatico = OpzioniCalcolo.CalcoloSismico = 1;
    }

private:
    // Copies of the globals between SetUp and TearDown. A test that changes a global outside this
    // list has to put it back itself, as the run object test does with FiltroSuperficiAnalizzate.
    RecordOpzioniAnalisi analisi_;
    RecordOpzioniCalcolo calcolo_;
    RecordCondizioniEsclusione esclusione_;
    RecordCoefficientiSismici sismici_;
    RecordContatoriLavoro contatori_;
    RecordEstensione estensione_;
};

// Installs interruption handlers whose message pass asks for a stop after
// n passes; puts the previous ones back.
class InterruzioneDopo {
public:
    // The handler keeps a pointer to this object for its counter, so the object must stay where it
    // is while the handler is installed. From pass n on, each pass sets the request again, so
    // clearing it elsewhere does not let the work go on for long.
    explicit InterruzioneDopo(int n) {
        ImpostaIntervalloInterruzione(0);
        precedente_ = ImpostaGestoreInterruzione(
            {[](const std::string&) {}, [] {}, [this, n] {
                 if (++passaggi_ >= n) RichiestaInterruzione = 1;
             }});
    }
    // The request is cleared here because the run object leaves it standing: without this line the
    // next run in the same test would stop at once. The interval goes back to the fixed value 30,
    // not to a saved one.
    ~InterruzioneDopo() {
        ImpostaGestoreInterruzione(precedente_);
        ImpostaIntervalloInterruzione(30);
        RichiestaInterruzione = 0;
    }

private:
    int passaggi_ = 0;
    GestoreInterruzione precedente_;
};

// The condition is a plain function pointer, so a lambda passed here must not capture anything. A
// count of zero or less gives 0 without reading the records.
int Conta(const CerchioCritico* s, int n, bool (*condizione)(const CerchioCritico&)) {
    int k = 0;
    for (int i = 0; i < n; ++i) k += condizione(s[i]) ? 1 : 0;
    return k;
}

}  // namespace

// ---------------------------------------------------------------------------
// The run object.

TEST_F(Generazione, RunObjectPreparesAndClosesAFullRun) {
    ProgettoEsempio progetto;
    // A profile vertex in line with its neighbours is dropped from the copy.
    Pendio.Superfici[0].Polilinea.Inserisci(1, PuntoR(15, 20));
    // Two leftover records, which the constructor of a full run must throw away.
    SuperficiAnalizzate.Ridimensiona(2);
    SismaCompleto(0.5);
    RecordFiltroSuperfici filtro = FiltroSuperficiAnalizzate;
    const int metodo = OpzioniAnalisi.MetodoCorrente = 3;
    // Both flags start from 0, so that the 1 found after the block can come only from the run.
    MetodiAnalizzati[metodo] = MetodiEseguiti[metodo] = 0;
    {
        // The block bounds the life of the run object: the constructor prepares the run, the
        // destructor closes it, and the checks on the filter and the method flags after the brace
        // see the work of the destructor.
        AnalisiPendio analisi(1);
        EXPECT_EQ(SuperficiAnalizzate, nullptr);
        EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, 0);
        EXPECT_EQ(ProfiloLavoro.NumeroVertici(), 6);
        // The extremes start reversed, the minimum at 1e10 and the maximum at -1e10, so that the
        // first surface measured replaces both whatever its values are.
        EXPECT_EQ(EstremiAnalisi.XValleMinimo, 1e10);
        EXPECT_EQ(EstremiAnalisi.VolumeMassimo, -1e10);
        EXPECT_EQ(AnalisiSismica, 1);
        EXPECT_EQ(analisi.SismaVerticale, 1);
        // Stands in for the work of a real run: results are declared present, two extremes are
        // given and a stop is pending. On closing, the run must carry 0.9 and 120 over to the
        // filter's limits and leave the stop request as it is.
        ContatoriLavoro.RisultatiPresenti = 1;
        EstremiAnalisi.FSMinimo = 0.9;
        EstremiAnalisi.VolumeMassimo = 120;
        RichiestaInterruzione = 1;
    }
    EXPECT_EQ(FiltroSuperficiAnalizzate.CoefficienteMin, 0.9);
    EXPECT_EQ(FiltroSuperficiAnalizzate.VolumeMax, 120);
    EXPECT_EQ(MetodiAnalizzati[metodo], 1);
    EXPECT_EQ(MetodiEseguiti[metodo], 1);
    EXPECT_EQ(RisultatiVisualizzati, 1);
    // The stop request is the outermost work's to clear, not the run's.
    EXPECT_EQ(RichiestaInterruzione, 1);
    RichiestaInterruzione = 0;

    // Without a vertical ratio there is no vertical action; a preview only
    // copies the profile and leaves the results and the flags alone.
    CoefficientiSismici.RapportoVerticaleOrizzontale = 0;
    {
        AnalisiPendio analisi(1);
        EXPECT_EQ(AnalisiSismica, 1);
        // The horizontal action alone keeps AnalisiSismica at 1, while the ratio of 0 clears the
        // vertical flag. The two are therefore separate conditions for the replication.
        EXPECT_EQ(analisi.SismaVerticale, 0);
    }
    // Sets up a state in which each effect of a full run would show: one record in the table, the
    // method flag at 0 and an empty profile. After the preview the record is still there, the flag
    // is still 0 and only the profile has been filled.
    ContatoriLavoro.RisultatiPresenti = 0;
    SuperficiAnalizzate.Ridimensiona(1);
    MetodiEseguiti[metodo] = 0;
    ProfiloLavoro.Svuota();
    {
        AnalisiPendio anteprima(0);
        EXPECT_EQ(ProfiloLavoro.NumeroVertici(), 6);
    }
    EXPECT_NE(SuperficiAnalizzate, nullptr);
    EXPECT_EQ(MetodiEseguiti[metodo], 0);
    FiltroSuperficiAnalizzate = filtro;
    RisultatiVisualizzati = 0;
}

// ---------------------------------------------------------------------------
// Counts.

TEST_F(Generazione, CountOfCandidatesAddsTheActiveModes) {
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    // The grid has 4 * 3 = 12 centres and there are 5 radii. A range cut into n parts has n + 1
    // points, so 2 and 3 subdivisions give 3 and 4 points, and the mode between two ranges tries 5
    // * 3 * 4 = 60 circles.
    o.PuntiMagliaX = 4;
    o.PuntiMagliaY = 3;
    o.NumeroIncrementi = 5;
    o.SuddivisioniValle = 2;
    o.SuddivisioniMonte = 3;
    struct Caso {
        int32_t RecordOpzioniAnalisi::*modo;
        int raggioVariabile;
        int64_t atteso;
    } casi[] = {
        {&RecordOpzioniAnalisi::CerchiMagliaRaggio, 1, 5 * 12},
        {&RecordOpzioniAnalisi::CerchiMagliaRaggio, 0, 12},  // radius series off: one radius
        {&RecordOpzioniAnalisi::CerchiPassantiP, 1, 12},
        {&RecordOpzioniAnalisi::CerchiPassantiP1P2, 1, 5},
        {&RecordOpzioniAnalisi::CerchiPassantiP1P2, 0, 1},
        {&RecordOpzioniAnalisi::CerchiValleMonte, 1, 5 * 3 * 4},
        {&RecordOpzioniAnalisi::CerchiTangentiRetta, 1, 12},
        {nullptr, 1, 0},
    };
    for (const Caso& c : casi) {
        SoloModo(c.modo);
        o.RaggioVariabile = c.raggioVariabile;
        EXPECT_EQ(ContaSuperficiDaGenerare(), c.atteso);
    }
    o.CerchiMagliaRaggio = o.CerchiPassantiP = o.CerchiPassantiP1P2 = o.CerchiTangentiRetta = o.CerchiValleMonte = 1;
    o.RaggioVariabile = 1;
    // The active modes simply add up, here to 149. The modes through P and tangent to a line count
    // one circle for each centre, since the point or the line fixes the radius.
    EXPECT_EQ(ContaSuperficiDaGenerare(), 60 + 12 + 5 + 60 + 12);
}

TEST_F(Generazione, CountsAtTheDialogMaximaStayIn64Bits) {
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    o.PuntiMagliaX = o.PuntiMagliaY = 500;
    o.RaggioVariabile = 1;
    o.NumeroIncrementi = 500;
    o.SuddivisioniValle = o.SuddivisioniMonte = 500;
    o.CerchiMagliaRaggio = o.CerchiPassantiP = o.CerchiPassantiP1P2 = o.CerchiTangentiRetta = o.CerchiValleMonte = 1;
    const int64_t candidati = ContaSuperficiDaGenerare();
    // The total is 251001000. The fourth term has 501 points in each range because 500
    // subdivisions have 501 ends.
    EXPECT_EQ(candidati, 125000000LL + 250000 + 500 + 500LL * 501 * 501 + 250000);

    SismaCompleto(0.5);
    AnalisiPendio analisi(0);
    // The object is a preview, so the test sets the seismic flags by hand. Ten records for each of
    // the 251001000 candidates make 2510010000, more than the 2147483647 an int can hold, which is
    // why the count must be carried in 64 bits up to the end.
    analisi.SismaVerticale = 1;
    AnalisiSismica = 1;
    // Two cases x two directions x two limit states, plus the static
    // copies of both cases: 10 records a geometry, past the int range.
    EXPECT_EQ(SuperficiDaAnalizzare(analisi, candidati), 10 * candidati);
}

TEST_F(Generazione, CountsPastThe64BitRangeAreTheLargestCount) {
    // Settings no dialog and no data file gives (a damaged file found by
    // fuzzing, and a product that wraps to about 0): the count never comes
    // back small, so that the guard of the data check holds.
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    SoloModo(&RecordOpzioniAnalisi::CerchiMagliaRaggio);
    o.RaggioVariabile = 1;
    // The second case is 2^17 * 2^16 * (2^31 - 1) = 2^64 - 2^33. Wrapped to 64 bits it would be
    // -2^33, a count that passes any check for too many surfaces. The first is about 3.5e26, far
    // beyond the range as well.
    struct Caso {
        int32_t x, y, incrementi;
    } casi[] = {{807415854, 807415854, 540028464}, {131072, 65536, 2147483647}};
    for (const Caso& c : casi) {
        o.PuntiMagliaX = c.x;
        o.PuntiMagliaY = c.y;
        o.NumeroIncrementi = c.incrementi;
        EXPECT_EQ(ContaSuperficiDaGenerare(), INT64_MAX) << c.x;
    }
    o.CerchiPassantiP = o.CerchiPassantiP1P2 = o.CerchiTangentiRetta = o.CerchiValleMonte = 1;
    // The largest int has no room for the one added to turn subdivisions into points, so that sum
    // must be made in a wider type. The total must also stay at the maximum when further modes are
    // added to it.
    o.SuddivisioniValle = o.SuddivisioniMonte = 2147483647;
    EXPECT_EQ(ContaSuperficiDaGenerare(), INT64_MAX);
}

// ---------------------------------------------------------------------------
// Geometry against the working profile.

TEST_F(Generazione, CircleCutsTheProfileSideBySide) {
    ProfiloPiano();
    PuntoR v, m;
    // The profile lies 10 below the centre, so half the chord is the root of 20 * 20 - 10 * 10 =
    // 300, about 17.32. The ends are x = 32.68 downstream and x = 67.32 upstream.
    ASSERT_EQ(IntersezioniCerchioProfilo(PuntoR(50, 20), 20, &v, &m), 1);
    AttesoPunto(v, 50 - std::sqrt(300.0), 10, 1e-9);
    AttesoPunto(m, 50 + std::sqrt(300.0), 10, 1e-9);
    // A centre below the profile cuts nothing, nor does a circle too small.
    EXPECT_EQ(IntersezioniCerchioProfilo(PuntoR(50, 5), 20, &v, &m), 0);
    // The lowest point of this circle is at y = 15, still above the ground at 10.
    EXPECT_EQ(IntersezioniCerchioProfilo(PuntoR(50, 20), 5, &v, &m), 0);

    // A vertical step: its lower crossing first, then the upper flat side.
    ProfiloLavoro = Polilinea({{0, 10}, {50, 10}, {50, 20}, {100, 20}});
    // At x = 50 the circle is 10 from the centre horizontally, which gives y = 30 - 11.18 = 18.82,
    // inside the step from 10 to 20. On the flat at y = 20 the roots are 48.82, before the side
    // begins, and 71.18, which becomes the upstream end.
    ASSERT_EQ(IntersezioniCerchioProfilo(PuntoR(60, 30), 15, &v, &m), 1);
    AttesoPunto(v, 50, 30 - std::sqrt(125.0), 1e-9);
    AttesoPunto(m, 60 + std::sqrt(125.0), 20, 1e-9);
}

TEST_F(Generazione, RootAtTheNextVertexBelongsToTheNextSide) {
    // Roots at x = 40 (the vertex) and 60: the side [0, 40) does not take
    // 40, so the ends are 40 and 60 from the second side, not 40 twice.
    ProfiloLavoro = Polilinea({{0, 10}, {40, 10}, {100, 10}});
    PuntoR v, m;
    ASSERT_EQ(IntersezioniCerchioProfilo(PuntoR(50, 20), std::sqrt(200.0), &v, &m), 1);
    AttesoPunto(v, 40, 10, 1e-9);
    AttesoPunto(m, 60, 10, 1e-9);
}

TEST_F(Generazione, DownstreamLimitSkipsTheRestOfASide) {
    ProfiloPiano();
    CondizioniEsclusione.EscludiXValleMinore = 1;
    // The circle meets the ground at 40 and 60. With the limit at 45 the first root is refused as
    // a downstream end, and the second must not take its place although it lies beyond the limit.
    // With the limit at 35 the root at 40 is accepted and both ends are found.
    CondizioniEsclusione.LimiteXValleMinore = 45;
    PuntoR v, m;
    EXPECT_EQ(IntersezioniCerchioProfilo(PuntoR(50, 20), std::sqrt(200.0), &v, &m), 0);
    CondizioniEsclusione.LimiteXValleMinore = 35;
    EXPECT_EQ(IntersezioniCerchioProfilo(PuntoR(50, 20), std::sqrt(200.0), &v, &m), 1);
}

TEST_F(Generazione, VerticalMeetsCircleStrictlyInsideItsSpan) {
    double basso = 0, alto = 0;
    ASSERT_TRUE(IntersezioneVerticaleCerchio(0, 0, 5, 3, &basso, &alto));
    EXPECT_DOUBLE_EQ(basso, -4);
    EXPECT_DOUBLE_EQ(alto, 4);
    // A vertical at a distance equal to the radius only touches the circle and counts as no
    // intersection, and the one at -6 passes outside. The bounds are therefore strict on both
    // sides.
    EXPECT_FALSE(IntersezioneVerticaleCerchio(0, 0, 5, 5, &basso, &alto));
    EXPECT_FALSE(IntersezioneVerticaleCerchio(0, 0, 5, -6, &basso, &alto));
}

TEST_F(Generazione, ExclusionCodesInTheirOrderAndInTheGridCell) {
    ProfiloPiano();
    NessunaEsclusione();
    // A grid of one cell, so that indices 0, 0 are valid and the code stored by the check can be
    // read back from MagliaCentri[0][0].Stato.
    ASSERT_EQ(AllocaMagliaCentri(1, 1), 1);
    IntestazioneRisultati.MagliaPresente = 1;
    const PuntoR c(50, 20);
    const double r = std::sqrt(200.0);  // ends (40, 10) and (60, 10); sagitta r - 10; lowest y 20 - r
    const PuntoR v(40, 10), m(60, 10);
    RecordCondizioniEsclusione& e = CondizioniEsclusione;
    // The circle has chord 20, sagitta 4.14 and lowest point y = 5.86, and each limit is chosen so
    // that one condition fails: the chord is under 25, the ratio 0.207 is over 0.1, 5.86 is under
    // 6 and the sagitta is under 5. The ends at 40 and 60 fall on the wrong side of 45, 55, 35 and
    // 65, and the level chord has a slope under 1. The first row has no condition and expects 0.
    struct Caso {
        int32_t RecordCondizioniEsclusione::*interruttore;
        double RecordCondizioniEsclusione::*limite;
        double valore;
        int codice;
    } casi[] = {
        {nullptr, nullptr, 0, 0},
        {&RecordCondizioniEsclusione::EscludiCorda, &RecordCondizioniEsclusione::LimiteCorda, 25, -3},
        {&RecordCondizioniEsclusione::EscludiFrecciaCorda, &RecordCondizioniEsclusione::LimiteFrecciaCorda, 0.1, -4},
        {&RecordCondizioniEsclusione::EscludiYInferiore, &RecordCondizioniEsclusione::LimiteYInferiore, 6, -5},
        {&RecordCondizioniEsclusione::EscludiFreccia, &RecordCondizioniEsclusione::LimiteFreccia, 5, -6},
        {&RecordCondizioniEsclusione::EscludiXValleMinore, &RecordCondizioniEsclusione::LimiteXValleMinore, 45, -7},
        {&RecordCondizioniEsclusione::EscludiXMonteMaggiore, &RecordCondizioniEsclusione::LimiteXMonteMaggiore, 55,
         -8},
        {&RecordCondizioniEsclusione::EscludiPendenza, &RecordCondizioniEsclusione::LimitePendenza, 1, -11},
        {&RecordCondizioniEsclusione::EscludiXValleMaggiore, &RecordCondizioniEsclusione::LimiteXValleMaggiore, 35,
         -21},
        {&RecordCondizioniEsclusione::EscludiXMonteMinore, &RecordCondizioniEsclusione::LimiteXMonteMinore, 65, -22},
    };
    for (const Caso& k : casi) {
        NessunaEsclusione();
        if (k.interruttore) {
            e.*(k.interruttore) = 1;
            e.*(k.limite) = k.valore;
        }
        // Without this reset a code left by the case before could pass for the one expected now.
        MagliaCentri[0][0].Stato = 0;
        EXPECT_EQ(ControllaCerchio(c, r, v, m, 0, 0), k.codice) << k.valore;
        EXPECT_EQ(MagliaCentri[0][0].Stato, k.codice);
    }
    // With the switches off, the refusals that follow come from the geometry itself. A radius of
    // 25 from a centre at y = 20 reaches y = -5, under the bottom of the extent at 0.
    NessunaEsclusione();
    // The lowest point below the extent's bottom, the centre inside it.
    EXPECT_EQ(ControllaCerchio(PuntoR(50, 20), 25, PuntoR(50 - std::sqrt(525.0), 10), PuntoR(50 + std::sqrt(525.0), 10),
                               0, 0),
              ESCLUSO_FONDO_ESTENSIONE);
    // An end beyond the extent.
    Estensione.Estremo.x = 55;
    // The right side of the extent now stands at x = 55, so the upstream end at 60 is outside
    // although the centre and the downstream end are inside.
    EXPECT_EQ(ControllaCerchio(c, r, v, m, 0, 0), ESCLUSO_FUORI_ESTENSIONE);
    Estensione.Estremo.x = 100;
    // Ends reversed; the circle above the profile at the chord's middle.
    EXPECT_EQ(ControllaCerchio(c, r, m, v, 0, 0), ESCLUSO_CORDA);
    // The centre has been raised to y = 30 while the ends stay the same, so the lowest point is 30
    // - 14.14 = 15.86, above the ground at 10.
    EXPECT_EQ(ControllaCerchio(PuntoR(50, 30), r, v, m, 0, 0), ESCLUSO_CORDA);
    // A chord below 0.1 is rejected without touching the cell.
    MagliaCentri[0][0].Stato = 0;
    // The chord here is 0.05. This is the refusal that leaves no trace in the grid, and the test
    // that predicts the cells of a large grid has to leave it out for the same reason.
    EXPECT_EQ(ControllaCerchio(c, r, v, v + PuntoR(0.05, 0), 0, 0), ESCLUSO_CORDA_MINIMA);
    EXPECT_EQ(MagliaCentri[0][0].Stato, 0);
    // Outside a grid mode no cell is written.
    EXPECT_EQ(ControllaCerchio(c, r, m, v, -1, -1), ESCLUSO_CORDA);
    EXPECT_EQ(MagliaCentri[0][0].Stato, 0);
}

// ---------------------------------------------------------------------------
// Circle modes on the sample project.

TEST_F(Generazione, GridModesMarkCentresThatCutNothing) {
    ProgettoEsempio progetto;
    AnalisiPendio analisi(0);
    SoloModo(&RecordOpzioniAnalisi::CerchiMagliaRaggio);
    // Rows at y 10 (below the ground everywhere) and 45 (above it).
    OpzioniAnalisi.OrigineMaglia = PuntoR(40, 10);
    // Two rows 35 apart, starting from y = 10, put one row under the ground and one above it.
    OpzioniAnalisi.PassoMagliaY = 35;
    OpzioniAnalisi.PuntiMagliaY = 2;
    OpzioniAnalisi.PuntiMagliaX = 3;
    OpzioniAnalisi.Raggio = 20;
    ASSERT_EQ(CreaMagliaCentri(), 1);
    // The first index is the row and the second the column: x is 40 plus two steps of 2, y is 10
    // plus one step of 35. The cells must exist before GeneraSuperfici runs, since it writes the
    // reason of a refusal into them.
    EXPECT_EQ(MagliaCentri[1][2].Centro.x, 44);
    EXPECT_EQ(MagliaCentri[1][2].Centro.y, 45);
    // A start value far above the factors of safety, so that the first one computed for the centre
    // is taken as its minimum.
    EXPECT_EQ(MagliaCentri[1][2].FSMinimo, 1e20);
    ASSERT_EQ(GeneraSuperfici(analisi), 1);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(MagliaCentri[0][j].Stato, CELLA_SENZA_INTERSEZIONI);
    const int n = IntestazioneRisultati.NumeroGeometrie;
    ASSERT_GT(n, 0);
    for (int i = 0; i < n; ++i) {
        const CerchioCritico& c = SuperficiAnalizzate[i];
        EXPECT_EQ(c.tipo, 0);
        EXPECT_EQ(c.modoGenerazione, MODO_MAGLIA_RAGGIO);
        EXPECT_EQ(c.rigaGriglia, 1);
        EXPECT_EQ(c.raggio, 20);  // the radius series is off: one radius
        // The records keep the downstream end first. The ends are checked against the profile and
        // against the radius, which together tell that they are true intersections and not just
        // points near the ground.
        EXPECT_LT(c.estremoIniziale.x, c.estremoFinale.x);
        EXPECT_NEAR(ProfiloLavoro.QuotaIn(c.estremoIniziale.x), c.estremoIniziale.y, 1e-6);
        EXPECT_NEAR(c.centro.Distanza(c.estremoFinale), 20, 1e-6);
    }
}

TEST_F(Generazione, TwoPointCirclesSkipShortRadiiAndOwnNoCell) {
    ProgettoEsempio progetto;
    AnalisiPendio analisi(0);
    SoloModo(&RecordOpzioniAnalisi::CerchiPassantiP1P2);
    const PuntoR p1(30, 20), p2(60, 40);  // half chord 18.03
    OpzioniAnalisi.PuntoP1 = p1;
    OpzioniAnalisi.PuntoP2 = p2;
    OpzioniAnalisi.RaggioVariabile = 1;
    OpzioniAnalisi.Raggio = 15;
    OpzioniAnalisi.IncrementoRaggio = 5;
    // The radii are 15, 20, 25 and 30. The first is shorter than half the distance between the
    // points, so no circle passes through both, and at most three geometries remain.
    OpzioniAnalisi.NumeroIncrementi = 4;
    ASSERT_EQ(GeneraSuperfici(analisi), 1);
    const int n = IntestazioneRisultati.NumeroGeometrie;
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 3);
    for (int i = 0; i < n; ++i) {
        const CerchioCritico& c = SuperficiAnalizzate[i];
        EXPECT_GT(c.raggio, 18);
        EXPECT_EQ(c.modoGenerazione, MODO_DUE_PUNTI);
        // These circles come from two points and not from a grid centre, and -1 in both indices
        // says that no cell belongs to them.
        EXPECT_EQ(c.rigaGriglia, -1);
        EXPECT_EQ(c.colonnaGriglia, -1);
        EXPECT_NEAR(c.centro.Distanza(p1), c.raggio, 1e-9);
        EXPECT_NEAR(c.centro.Distanza(p2), c.raggio, 1e-9);
        // For a given radius two centres are equally far from both points, one on each side of the
        // line. The sign of the cross product tells them apart, and the mode keeps the one on the
        // left.
        const PuntoR u = p2 - p1, d = c.centro - p1;
        EXPECT_GT(u.x * d.y - u.y * d.x, 0);  // on the left of P1 -> P2
    }
}

TEST_F(Generazione, RangeWithoutStepGivesOnePoint) {
    ProgettoEsempio progetto;
    // Flat ground: each circle meets it only at its two points.
    Modello({{0, 10}, {100, 10}}, {{{{0, 0}, {100, 0}, {100, 10}, {0, 10}}, 0}});
    // The run object copies the ground profile when it is built, so the flat model has to be in
    // place before this line.
    AnalisiPendio analisi(0);
    NessunaEsclusione();
    SoloModo(&RecordOpzioniAnalisi::CerchiValleMonte);
    // Both ends of the downstream range coincide, so its five subdivisions have no length. They
    // must give one point and not six copies of the same one, otherwise the same circles would be
    // recorded again and again.
    OpzioniAnalisi.XValle1 = OpzioniAnalisi.XValle2 = 30;
    OpzioniAnalisi.SuddivisioniValle = 5;
    OpzioniAnalisi.XMonte1 = 62;
    OpzioniAnalisi.XMonte2 = 68;
    // Two subdivisions between 62 and 68 give the points 62, 65 and 68, hence the three circles
    // expected. The longest chord is 38, whose half is well under the radius of 40, so a circle
    // exists for each pair.
    OpzioniAnalisi.SuddivisioniMonte = 2;
    OpzioniAnalisi.Raggio = 40;
    ASSERT_EQ(GeneraSuperfici(analisi), 1);
    ASSERT_EQ(IntestazioneRisultati.NumeroGeometrie, 3);
    for (int i = 0; i < 3; ++i) {
        AttesoPunto(SuperficiAnalizzate[i].estremoIniziale, 30, 10, 1e-6);
        AttesoPunto(SuperficiAnalizzate[i].estremoFinale, 62 + 3 * i, 10, 1e-6);
        EXPECT_EQ(SuperficiAnalizzate[i].rigaGriglia, -1);
    }
}

TEST_F(Generazione, TangentCentresOnTheRightOfTheLineAreSkippedSilently) {
    ProgettoEsempio progetto;
    AnalisiPendio analisi(0);
    NessunaEsclusione();
    SoloModo(&RecordOpzioniAnalisi::CerchiTangentiRetta);
    OpzioniAnalisi.OrigineMaglia = PuntoR(40, 45);
    OpzioniAnalisi.PuntiMagliaX = OpzioniAnalisi.PuntiMagliaY = 3;
    // The line is level at y = 5 and runs from left to right, so the centres above it lie on its
    // left. The radius is the distance from the line, for example 45 - 5 = 40 for the first row.
    OpzioniAnalisi.PuntoQ1 = PuntoR(0, 5);
    OpzioniAnalisi.PuntoQ2 = PuntoR(100, 5);
    ASSERT_EQ(CreaMagliaCentri(), 1);
    ASSERT_EQ(GeneraSuperfici(analisi), 1);
    const int n = IntestazioneRisultati.NumeroGeometrie;
    ASSERT_GT(n, 0);
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(SuperficiAnalizzate[i].raggio, SuperficiAnalizzate[i].centro.y - 5, 1e-9);

    // The line reversed: every centre lies on its right.
    LiberaSuperficiRisultato();
    std::swap(OpzioniAnalisi.PuntoQ1, OpzioniAnalisi.PuntoQ2);
    // The grid is made anew so that the cells start from 0. They must still be 0 at the end: the
    // centres on the wrong side are passed over without a code, yet the message about the missing
    // surfaces is still given.
    ASSERT_EQ(CreaMagliaCentri(), 1);
    RegistroMessaggi registro;
    EXPECT_EQ(GeneraSuperfici(analisi), 0);
    EXPECT_EQ(analisi.Esito, GENERAZIONE_VUOTA);
    EXPECT_TRUE(registro.Contiene("Non è possibile costruire superfici valide."));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(MagliaCentri[i][j].Stato, 0);
}

TEST_F(Generazione, SpiralsPassThroughPAndEndOnTheProfile) {
    ProgettoEsempio progetto;
    AnalisiPendio analisi(0);
    NessunaEsclusione();
    // No circle mode is active, not even the one through P, and still the spirals use the grid of
    // centres and the point P. Their records carry the mode of that grid, and type 3 tells them
    // from circles.
    SoloModo(nullptr);
    OpzioniAnalisi.TipiSuperficie = 2;
    const PuntoR p(45, 30);
    OpzioniAnalisi.PuntoP = p;
    OpzioniAnalisi.OrigineMaglia = PuntoR(36, 44);
    OpzioniAnalisi.PuntiMagliaX = OpzioniAnalisi.PuntiMagliaY = 3;
    ASSERT_EQ(GeneraSuperfici(analisi), 1);
    const int n = IntestazioneRisultati.NumeroSuperfici;
    ASSERT_GT(n, 0);
    for (int i = 0; i < n; ++i) {
        const CerchioCritico& s = SuperficiAnalizzate[i];
        EXPECT_EQ(s.tipo, 3);
        EXPECT_EQ(s.modoGenerazione, MODO_MAGLIA_PUNTO);
        EXPECT_LT(s.estremoIniziale.x, s.estremoFinale.x);
        EXPECT_NEAR(ProfiloLavoro.QuotaIn(s.estremoIniziale.x), s.estremoIniziale.y, 1e-6);
        EXPECT_NEAR(ProfiloLavoro.QuotaIn(s.estremoFinale.x), s.estremoFinale.y, 1e-6);
        // For a spiral the field raggio is the base of a power, not a length: the distance from
        // the centre is raggio raised to the angle. The angle must lie between 0 and 2 pi, while
        // atan2 gives negative values below the centre. With centre (36, 44) the angle to P is
        // -1.00, that is 5.28 after the shift, and the distance 16.64 gives a base of about 1.70.
        double angolo = std::atan2(p.y - s.centro.y, p.x - s.centro.x);
        if (angolo < 0) angolo += 2 * 3.14159265358979323846;
        EXPECT_NEAR(std::pow(s.raggio, angolo), p.Distanza(s.centro), 1e-9);
    }
}

TEST_F(Generazione, UserSurfacesAreCopiedAsGenericRecords) {
    ProgettoEsempio progetto;
    AnalisiPendio analisi(0);
    SoloModo(nullptr);
    OpzioniAnalisi.TipiSuperficie = 4;
    // Under the older code, and with GeneraSuperfici called on its own, nothing is replicated: the
    // two user surfaces give two records, and the group stays at -1.
    ContatoriLavoro.Normativa = 0;
    ASSERT_EQ(GeneraSuperfici(analisi), 1);
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 2);
    const CerchioCritico& s = SuperficiAnalizzate[1];
    EXPECT_EQ(s.tipo, 1);
    EXPECT_EQ(s.modoGenerazione, MODO_GENERICA);
    EXPECT_EQ(s.rigaGriglia, -1);
    EXPECT_EQ(s.gruppo, -1);
    EXPECT_EQ(s.indice, 1);
    // The record holds the vertices of the user's polyline, and its two ends are copied out of it,
    // so that the code that reads the ends need not know the kind of surface.
    ASSERT_EQ(s.polilinea.NumeroVertici(), progetto.SuperficieTirante.NumeroVertici());
    AttesoPunto(s.estremoIniziale, 36, 24);
    AttesoPunto(s.estremoFinale, 85, 42);
}

// ---------------------------------------------------------------------------
// Replication by design cases, vertical directions and limit states.

TEST_F(Generazione, FullReplicationGivesTenRecordsAGeometry) {
    ProgettoEsempio progetto;
    SoloModo(nullptr);
    OpzioniAnalisi.TipiSuperficie = 4;  // the two user surfaces: N = 2
    SismaCompleto(0.5);
    AnalisiPendio analisi(1);
    ASSERT_EQ(analisi.SismaVerticale, 1);
    IndividuaSuperfici(analisi);
    const int N = 2;
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 10 * N);
    // NumeroGeometrie keeps the number of different surfaces while NumeroSuperfici counts the
    // replicated records. The gruppo of a record leads back to its geometry.
    EXPECT_EQ(IntestazioneRisultati.NumeroGeometrie, N);
    EXPECT_EQ(analisi.CapacitaRisultati, 10 * N);
    // The table is made of blocks of N records in the order of the geometries. The case changes at
    // each block, the direction every two blocks and the limit state after four; the last two
    // blocks are static. With N = 2, record 11 is in block 5: case 1, direction 1, limit state 2,
    // group 1.
    for (int k = 0; k < 10 * N; ++k) {
        const CerchioCritico& s = SuperficiAnalizzate[k];
        EXPECT_EQ(s.indice, k);
        EXPECT_EQ(s.gruppo, k % N);
        EXPECT_EQ(s.polilinea.NumeroVertici(), SuperficiAnalizzate[k % N].polilinea.NumeroVertici());
        if (k < 8 * N) {
            EXPECT_EQ(s.caso, (k / N) % 2) << k;
            EXPECT_EQ(s.versoSismaVerticale, (k / (2 * N)) % 2 == 0 ? 1 : -1) << k;
            EXPECT_EQ(s.sisma, k < 4 * N ? 1 : 2) << k;
        } else {
            // Static copies of the first two blocks (both cases).
            EXPECT_EQ(s.caso, (k - 8 * N) / N) << k;
            EXPECT_EQ(s.sisma, 0);
            EXPECT_EQ(s.versoSismaVerticale, 0);
        }
    }
    // Reads two blocks at positions worked out by hand, as a check that does not rest on the
    // divisions of the loop above. Block 5 is the second case at the second limit state, and block
    // 8 is the first of the static ones.
    for (int j = 0; j < N; ++j) {
        const CerchioCritico& s = SuperficiAnalizzate[5 * N + j];
        EXPECT_EQ(s.caso, 1);
        EXPECT_EQ(s.sisma, 2);
        EXPECT_EQ(s.versoSismaVerticale, 1);
        EXPECT_EQ(s.gruppo, j);
        EXPECT_EQ(SuperficiAnalizzate[8 * N + j].gruppo, j);
    }
}

TEST_F(Generazione, DamageLimitStateDoublesEvenWithoutVerticalAction) {
    ProgettoEsempio progetto;
    SoloModo(nullptr);
    OpzioniAnalisi.TipiSuperficie = 4;
    const int N = 2;
    struct Caso {
        double rapporto;
        // The vertical action can be missing for two reasons: a ratio of 0 with both directions
        // on, or a ratio of 0.5 with both directions off. Both must give the same table.
        int alto, basso;
    } casi[] = {{0.0, 1, 1}, {0.5, 0, 0}};
    for (const Caso& c : casi) {
        SismaCompleto(c.rapporto);
        // These lines have to follow SismaCompleto, which switches both directions on.
        OpzioniCalcolo.SismaVersoAlto = c.alto;
        OpzioniCalcolo.SismaVersoBasso = c.basso;
        AnalisiPendio analisi(1);
        IndividuaSuperfici(analisi);
        // Two cases x two limit states, then the static copies of both cases.
        ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 6 * N);
        // With N = 2, records 0 to 3 belong to the first limit state, 4 to 7 to the second and 8
        // to 11 are static. Within a limit state the case changes every two records, and the
        // direction stays 0 because there is nothing to split.
        for (int k = 0; k < 4 * N; ++k) {
            const CerchioCritico& s = SuperficiAnalizzate[k];
            EXPECT_EQ(s.sisma, k < 2 * N ? 1 : 2) << k;
            EXPECT_EQ(s.caso, (k / N) % 2) << k;
            EXPECT_EQ(s.versoSismaVerticale, 0);
        }
        for (int k = 4 * N; k < 6 * N; ++k) EXPECT_EQ(SuperficiAnalizzate[k].sisma, 0);
    }
}

TEST_F(Generazione, OlderCodeMakesOneSeismicAndOneStaticCopy) {
    ProgettoEsempio progetto;
    SoloModo(nullptr);
    OpzioniAnalisi.TipiSuperficie = 4;
    SismaCompleto(0.5);
    // The code must be chosen before the run object is built and the surfaces are looked for. It
    // replaces the cases, directions and limit states by two plain halves, one seismic and one
    // static.
    ContatoriLavoro.Normativa = 0;
    AnalisiPendio analisi(1);
    IndividuaSuperfici(analisi);
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 4);
    for (int k = 0; k < 4; ++k) {
        const CerchioCritico& s = SuperficiAnalizzate[k];
        EXPECT_EQ(s.caso, 0);
        EXPECT_EQ(s.sisma, k < 2 ? 1 : 0);
        EXPECT_EQ(s.versoSismaVerticale, s.sisma);
        // Here only the static copies point back to a geometry: records 2 and 3 have groups 0 and
        // 1, while the seismic ones keep -1. Code that looks for the geometry of a record must
        // allow for that.
        EXPECT_EQ(s.gruppo, k < 2 ? -1 : k - 2);
    }
}

TEST_F(Generazione, WithoutSeismicActionOnlyTheCasesReplicate) {
    ProgettoEsempio progetto;
    SoloModo(nullptr);
    OpzioniAnalisi.TipiSuperficie = 4;
    AnalisiPendio analisi(1);
    EXPECT_EQ(AnalisiSismica, 0);
    IndividuaSuperfici(analisi);
    // Two geometries by two cases, all static. There is no separate static block, since the
    // records of the two cases are static already.
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 4);
    EXPECT_EQ(Conta(&SuperficiAnalizzate[0], 4, [](const CerchioCritico& s) { return s.sisma == 0; }), 4);
    EXPECT_EQ(Conta(&SuperficiAnalizzate[0], 4, [](const CerchioCritico& s) { return s.caso == 1; }), 2);
    EXPECT_EQ(analisi.CapacitaRisultati, 4);

    // With the tension-crack correction (not for Fellenius and Bishop) the
    // loop finds room for a variant of every surface.
    OpzioniCalcolo.CorreggiTensionCrack = 1;
    // Method 1 is one of those without the correction, so the capacity stays at 4; with method 2
    // it doubles to 8. In both cases just 4 records are filled, since the room for the variants is
    // reserved for later.
    for (const int metodo : {1, 2}) {
        OpzioniAnalisi.MetodoCorrente = metodo;
        AnalisiPendio altra(1);
        IndividuaSuperfici(altra);
        EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, 4);
        EXPECT_EQ(altra.CapacitaRisultati, metodo == 1 ? 4 : 8);
    }
}

// ---------------------------------------------------------------------------
// Memory and interruption.

TEST_F(Generazione, QuestionAboutManySurfacesComesBeforeAnyRecord) {
    ProgettoEsempio progetto;
    // 20 x 20 centres over the slope, 20 radii: most circles are valid.
    RicercaFitta(0.5, 20, 20, 20);
    std::vector<std::string> domande;
    bool vuotaAllaDomanda = true;
    // The handler reads this variable by reference, so changing it to IDYES further on changes the
    // answer without installing another handler.
    int risposta = IDNO;
    GestoreMessaggi precedente = ImpostaGestoreMessaggi([&](const MessaggioPiattaforma& m) {
        domande.push_back(m.testo);
        vuotaAllaDomanda = vuotaAllaDomanda && SuperficiAnalizzate == nullptr;
        // The low four bits of the message box flags hold the set of buttons; the mask drops the
        // icon and the other options.
        EXPECT_EQ(m.flags & 0xF, MB_YESNO);
        return risposta;
    });
    {
        AnalisiPendio analisi(1);
        IndividuaSuperfici(analisi);
        // A refusal has an outcome of its own, distinct from an empty or a stopped search, and
        // leaves neither table nor count behind.
        EXPECT_EQ(analisi.Esito, GENERAZIONE_RIFIUTATA);
        EXPECT_EQ(SuperficiAnalizzate, nullptr);
        EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, 0);
    }
    ASSERT_EQ(domande.size(), 1u);
    EXPECT_EQ(domande[0].rfind("Sono state individuate ", 0), 0u);
    EXPECT_NE(domande[0].find(" superfici da analizzare\n Vuoi procedere con l'analisi ?"), std::string::npos);

    risposta = IDYES;
    {
        AnalisiPendio analisi(1);
        IndividuaSuperfici(analisi);
        ASSERT_EQ(analisi.Esito, GENERAZIONE_COMPLETATA);
        const int n = IntestazioneRisultati.NumeroSuperfici;
        EXPECT_GT(n, 6000);
        EXPECT_EQ(domande.size(), 2u);
        EXPECT_NE(domande[1].find(std::to_string(n)), std::string::npos);
        // The run object remembers the answer: a second call returns 1 and the number of questions
        // stays at 2, one for each of the two runs.
        EXPECT_EQ(analisi.ConfermaNumeroSuperfici(n), 1);  // not asked twice
        EXPECT_EQ(domande.size(), 2u);
    }
    EXPECT_TRUE(vuotaAllaDomanda);
    // The handler refers to local variables of this test, so it must not stay installed after the
    // test ends.
    ImpostaGestoreMessaggi(precedente);
}

TEST_F(Generazione, DialogMaximaAreRefusedWithAMessage) {
    ProgettoEsempio progetto;
    // The dialog's maxima: 500 x 500 centres, 500 radii.
    RicercaFitta(0.02, 500, 25, 500);
    for (const int lingua : {0, 1}) {
        Lingua = lingua;
        RegistroMessaggi registro;
        AnalisiPendio analisi(1);
        IndividuaSuperfici(analisi);
        // The language goes back before the checks, because a failed ASSERT leaves the test at
        // once and would hand English messages to the tests after it.
        Lingua = 0;
        EXPECT_EQ(analisi.Esito, GENERAZIONE_TROPPE);
        EXPECT_EQ(SuperficiAnalizzate, nullptr);
        EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, 0);
        // One message is expected, the refusal itself: the question about many surfaces must not
        // be asked for a number that cannot be accepted anyway. The outcome also differs from the
        // one given when the user says no.
        ASSERT_EQ(registro.Numero(), 1u);
        EXPECT_TRUE(registro.Contiene(lingua ? "more than 1000000 surfaces" : "più di 1000000 superfici"));
    }
}

TEST_F(Generazione, GridCandidatesMeetTheProfileAsTheSingleCircleDoes) {
    // The grid reads the profile's sides worked out once and each cell's
    // side of the profile once: every candidate, on one thread and on
    // several, gives the circle what IntersezioniCerchioProfilo gives it
    // alone. Small radii leave most sides out of a circle's span; the grid
    // reaches below the ground.
    ProgettoEsempio progetto;
    RicercaFitta(1.5, 24, 2.0, 30);
    // This has to follow RicercaFitta, which sets its own origin. The centres now run from (20, 5)
    // to (54.5, 39.5) and the radii from 2 to 45.5, with 24 * 24 * 30 = 17280 candidates in each
    // pass.
    OpzioniAnalisi.OrigineMaglia = PuntoR(20, 5);
    const int righe = OpzioniAnalisi.PuntiMagliaY, colonne = OpzioniAnalisi.PuntiMagliaX;
    for (const int thread : {1, 4}) {
        SCOPED_TRACE(thread);
        const int precedente = ThreadAnalisi;
        ThreadAnalisi = thread;
        AnalisiPendio analisi(0);
        ASSERT_EQ(CreaMagliaCentri(), 1);
        ASSERT_EQ(GeneraSuperfici(analisi), 1);
        ThreadAnalisi = precedente;
        int attese = 0, sotto = 0;
        for (int k = 0; k < OpzioniAnalisi.NumeroIncrementi; ++k)
            for (int i = 0; i < righe; ++i)
                for (int j = 0; j < colonne; ++j) {
                    const PuntoR c = OpzioniAnalisi.OrigineMaglia +
                                     PuntoR(j * OpzioniAnalisi.PassoMagliaX, i * OpzioniAnalisi.PassoMagliaY);
                    // Counts candidates, so a centre under the ground adds one for each radius.
                    // The check after the loops makes sure that the grid really reaches below the
                    // profile, without which that part of the comparison would be empty.
                    sotto += ProfiloLavoro.PosizionePunto(c) < 0 ? 1 : 0;
                    PuntoR valle, monte;
                    const double r = OpzioniAnalisi.Raggio + k * OpzioniAnalisi.IncrementoRaggio;
                    // The order of the conditions matters: the ends are filled in only when the
                    // circle cuts the profile, and the check of the exclusions reads them. A
                    // circle whose ends are reversed is left out of the count even when no code
                    // refuses it.
                    if (IntersezioniCerchioProfilo(c, r, &valle, &monte) &&
                        ControllaCerchio(c, r, valle, monte, i, j) == 0 && !(valle.x > monte.x))
                        ++attese;
                }
        EXPECT_GT(sotto, 0);
        const int n = IntestazioneRisultati.NumeroGeometrie;
        ASSERT_EQ(attese, n);
        ASSERT_GT(n, 100);
        for (int i = 0; i < n; ++i) {
            const CerchioCritico& c = SuperficiAnalizzate[i];
            PuntoR valle, monte;
            // The ends are compared exactly, with no tolerance. The faster path of the grid must
            // therefore do the same arithmetic in the same order as the single call; a result that
            // differs in the last digit is a failure here.
            ASSERT_EQ(1, IntersezioniCerchioProfilo(c.centro, c.raggio, &valle, &monte)) << i;
            EXPECT_EQ(valle, c.estremoIniziale) << i;
            EXPECT_EQ(monte, c.estremoFinale) << i;
        }
    }
}

TEST_F(Generazione, StopDuringGenerationKeepsNothing) {
    ProgettoEsempio progetto;
    SoloModo(&RecordOpzioniAnalisi::CerchiMagliaRaggio);
    // The default grid polls after each candidate; a large one with several
    // threads after each round of candidates (this one makes two rounds).
    for (const bool grande : {false, true}) {
        SCOPED_TRACE(grande);
        // The large grid has 60 * 60 * 20 = 72000 candidates. It needs several threads and a stop
        // at the second pass, while the small one runs on one thread and stops at the fifth poll.
        if (grande) RicercaFitta(0.3, 60, 12, 20);
        const int precedente = ThreadAnalisi;
        ThreadAnalisi = grande ? 8 : 1;
        // Declared before the run object, so it is destroyed after it: the request is still
        // standing while the run closes and is cleared before the next pass of the loop.
        InterruzioneDopo stop(grande ? 2 : 5);
        AnalisiPendio analisi(1);
        IndividuaSuperfici(analisi);
        ThreadAnalisi = precedente;
        EXPECT_EQ(analisi.Esito, GENERAZIONE_INTERROTTA);
        // Some circles may have been accepted before the stop, but a partial set is dropped as a
        // whole, so that no later step can take it for the result of a finished search.
        EXPECT_EQ(SuperficiAnalizzate, nullptr);
        EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, 0);
        EXPECT_EQ(analisi.SuperficiGenerate, 0);
    }
}

TEST_F(Generazione, TwoRangesWithoutValidCirclesShowProgressAndCanBeStopped) {
    struct Barra : BarraAvanzamento {
        int posizione = 0;
        void Visibile(bool) override {}
        // Keeps the highest position reached, so that a later return of the bar to a lower value
        // does not hide how far it went.
        void Posizione(int p) override { posizione = std::max(posizione, p); }
        void Massimo(int) override {}
        void Etichetta(const std::string&) override {}
    } barra;
    ProgettoEsempio progetto;
    SoloModo(&RecordOpzioniAnalisi::CerchiValleMonte);
    // Two ranges of many subdivisions and a radius shorter than every
    // half chord: not one circle, and millions of pairs to try.
    OpzioniAnalisi.XValle1 = 0;
    OpzioniAnalisi.XValle2 = 30;
    OpzioniAnalisi.XMonte1 = 70;
    OpzioniAnalisi.XMonte2 = 100;
    // Each range has 2001 points, which makes 4004001 pairs. The closest ends are 30 and 70, half
    // their distance is 20, and a radius of 1 cannot join them, so the whole work goes by without
    // a single record.
    OpzioniAnalisi.SuddivisioniValle = OpzioniAnalisi.SuddivisioniMonte = 2000;
    OpzioniAnalisi.RaggioVariabile = 0;
    OpzioniAnalisi.Raggio = 1;
    BarraAvanzamento* precedente = BarraAvanzamentoCorrente();
    ImpostaBarraAvanzamento(&barra);
    {
        // A stop after some thousand polls: well before the end.
        InterruzioneDopo stop(5000);
        AnalisiPendio analisi(1);
        IndividuaSuperfici(analisi);
        EXPECT_EQ(analisi.Esito, GENERAZIONE_INTERROTTA);
    }
    // The bar is a local object, so the pointer to it must be taken away before the test ends.
    ImpostaBarraAvanzamento(precedente);
    // The stop comes at poll 5000, so the bar must have reached 4096 by then. This shows that the
    // progress and the polls follow the pairs tried and do not wait for a valid circle.
    EXPECT_GE(barra.posizione, 4096);
    EXPECT_EQ(SuperficiAnalizzate, nullptr);
}

TEST_F(Generazione, ProgressFollowsTheCandidatesThenTheSurfaces) {
    struct Barra : BarraAvanzamento {
        std::vector<int> massimi;
        int posizione = -1;
        void Visibile(bool) override {}
        void Posizione(int p) override { posizione = p; }
        // Keeps the maxima in the order they are set, one for each phase of the work, so that both
        // their number and their sequence can be checked.
        void Massimo(int m) override { massimi.push_back(m); }
        void Etichetta(const std::string&) override {}
    } barra;
    ProgettoEsempio progetto;
    SoloModo(&RecordOpzioniAnalisi::CerchiMagliaRaggio);
    BarraAvanzamento* precedente = BarraAvanzamentoCorrente();
    ImpostaBarraAvanzamento(&barra);
    AnalisiPendio analisi(1);
    IndividuaSuperfici(analisi);
    ImpostaBarraAvanzamento(precedente);
    const int n = IntestazioneRisultati.NumeroGeometrie;
    ASSERT_GT(n, 0);
    ASSERT_EQ(barra.massimi.size(), 2u);
    // The default grid has 20 * 20 centres and one radius, so the first phase counts 400
    // candidates. The second phase is measured on the geometries that were kept, and its maximum
    // is known only once the first has ended.
    EXPECT_EQ(barra.massimi[0], 20 * 20);
    EXPECT_EQ(barra.massimi[1], n);
    // Before the last candidate: n - 1 when it was kept, else n.
    EXPECT_GE(barra.posizione, n - 1);
    EXPECT_LE(barra.posizione, n);
}

TEST_F(Generazione, LargeGridInRoundsGivesTheRecordsAndCellsOfOneByOne) {
    ProgettoEsempio progetto;
    // 30 x 30 centres, 20 radii: enough candidates to be tried in rounds.
    RicercaFitta(0.6, 30, 12, 20);
    // A chord under 12 is refused, so that some cells receive a code of exclusion besides the code
    // for no intersection, and the comparison of the cells covers both.
    CondizioniEsclusione.EscludiCorda = 1;
    CondizioniEsclusione.LimiteCorda = 12;
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    // The candidates one by one, radius after radius, row after row.
    struct Atteso {
        PuntoR centro, valle, monte;
        double raggio;
        int riga, colonna;
    };
    std::vector<Atteso> attesi;
    // One expected value for each centre, row after row, starting from 0 as the cells of a new
    // grid do.
    std::vector<int> celle(static_cast<size_t>(o.PuntiMagliaX * o.PuntiMagliaY), 0);
    {
        // A preview object fills the working profile, which the loops need, without touching the
        // results. Its block ends before the real runs start.
        AnalisiPendio preparazione(0);  // the working profile
        for (int k = 0; k < o.NumeroIncrementi; ++k)
            for (int i = 0; i < o.PuntiMagliaY; ++i)
                for (int j = 0; j < o.PuntiMagliaX; ++j) {
                    const PuntoR c(o.OrigineMaglia.x + j * o.PassoMagliaX, o.OrigineMaglia.y + i * o.PassoMagliaY);
                    const double r = o.Raggio + k * o.IncrementoRaggio;
                    // The same cell is met again at each radius, so what stays in it is the code
                    // of the last refused radius. A valid circle does not clear an earlier code: a
                    // centre refused at radius 12 and valid at 12.6 keeps the code of the refusal
                    // if no later radius writes one.
                    int& cella = celle[static_cast<size_t>(i * o.PuntiMagliaX + j)];
                    PuntoR v, m;
                    if (!IntersezioniCerchioProfilo(c, r, &v, &m)) {
                        cella = CELLA_SENZA_INTERSEZIONI;
                        continue;
                    }
                    // Indices of -1 keep the check from writing into the grid, so that the
                    // expected cells are worked out apart from those of the runs.
                    const int codice = ControllaCerchio(c, r, v, m, -1, -1);
                    // The refusal for the smallest chord is left out because the generator does
                    // not record it in the cell either.
                    if (codice != 0 && codice != ESCLUSO_CORDA_MINIMA) cella = codice;
                    if (codice == 0 && !(v.x > m.x)) attesi.push_back({c, v, m, r, i, j});
                }
    }
    ASSERT_GT(attesi.size(), 2000u);
    for (const int thread : {1, 8}) {
        SCOPED_TRACE(thread);
        const int precedente = ThreadAnalisi;
        ThreadAnalisi = thread;
        RegistroMessaggi registro;
        // With this many surfaces the run asks for confirmation. The answer must be yes, or the
        // outcome would be a refusal and the table would stay empty.
        registro.Rispondi(IDYES);
        AnalisiPendio analisi(1);
        IndividuaSuperfici(analisi);
        ThreadAnalisi = precedente;
        ASSERT_EQ(analisi.Esito, GENERAZIONE_COMPLETATA);
        ASSERT_EQ(IntestazioneRisultati.NumeroGeometrie, static_cast<int>(attesi.size()));
        // The records are compared by position and exactly, on one thread and on eight. Work
        // shared among threads must therefore be put back in the order of the candidates before it
        // is stored; a set with the right circles in another order fails.
        for (size_t q = 0; q < attesi.size(); ++q) {
            const CerchioCritico& s = SuperficiAnalizzate[q];
            const Atteso& a = attesi[q];
            ASSERT_EQ(s.centro, a.centro) << q;
            ASSERT_EQ(s.raggio, a.raggio) << q;
            ASSERT_EQ(s.estremoIniziale, a.valle) << q;
            ASSERT_EQ(s.estremoFinale, a.monte) << q;
            ASSERT_EQ(s.rigaGriglia, a.riga) << q;
            ASSERT_EQ(s.colonnaGriglia, a.colonna) << q;
            ASSERT_EQ(s.modoGenerazione, MODO_MAGLIA_RAGGIO) << q;
        }
        for (int i = 0; i < o.PuntiMagliaY; ++i)
            for (int j = 0; j < o.PuntiMagliaX; ++j)
                ASSERT_EQ(MagliaCentri[i][j].Stato, celle[static_cast<size_t>(i * o.PuntiMagliaX + j)]) << i << " " << j;
    }
}

TEST_F(Generazione, PreviewLeavesResultsAndGridAlone) {
    ProgettoEsempio progetto;
    ProfiloLavoro.Svuota();
    SoloModo(&RecordOpzioniAnalisi::CerchiMagliaRaggio);
    OpzioniAnalisi.PuntoP = PuntoR(45, 30);
    OpzioniAnalisi.OrigineMaglia = PuntoR(36, 44);
    OpzioniAnalisi.PuntiMagliaX = OpzioniAnalisi.PuntiMagliaY = 4;
    ASSERT_EQ(CreaMagliaCentri(), 1);
    SuperficiAnalizzate.Svuota();
    // A mark the preview must not overwrite: finding 7 again at the end shows that the count of
    // geometries belongs to the results and not to the preview.
    IntestazioneRisultati.NumeroGeometrie = 7;
    AnalisiPendio analisi(0);
    EXPECT_GT(ProfiloLavoro.NumeroVertici(), 0);
    ListaCerchi lista;
    // The circles go into the list passed in and the pointer returned is its first element. The
    // preview shares the grid of centres with the results, which is why the cells are checked at
    // the end: they must still be 0 although candidates were tried from them.
    CerchioCritico* s = GeneraSuperficiAnteprima(analisi, lista);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(lista.items, s);
    ASSERT_GT(lista.count, 0);
    // Circles and spirals, though only circles are active.
    EXPECT_GT(Conta(s, lista.count, [](const CerchioCritico& c) { return c.tipo == 0; }), 0);
    EXPECT_GT(Conta(s, lista.count, [](const CerchioCritico& c) { return c.tipo == 3; }), 0);
    EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, 0);
    EXPECT_EQ(IntestazioneRisultati.MagliaPresente, 1);
    EXPECT_EQ(IntestazioneRisultati.NumeroGeometrie, 7);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(MagliaCentri[i][j].Stato, 0);
    EXPECT_EQ(lista.Elemento(0), s);
}

// A search that finds no surface says, in the user's language, what excluded
// the candidates and which dialog changes it: the message of the generation,
// then the run's own.
TEST_F(Generazione, AnEmptySearchNamesTheSettingThatExcludesItsSurfaces) {
    struct Caso {
        const char* nome;
        // Changes the settings for one case. It is called after the sample project is in place, so
        // it starts from known data and alters just what the case needs.
        void (*imposta)();
        const char *it, *en;  // a line of the message, dialog included
    };
    // The functions of the table are plain pointers, so their lambdas cannot capture a local
    // variable. A static one can be used without capture.
    static void (*const griglia)() = [] {
        NessunaEsclusione();
        // Six by six centres and four radii make 144 candidates, the number the message must give
        // when the whole grid is refused for one reason.
        ImpostaRicercaMaglia(PuntoR(36, 46), 3.0, 6, 22, 3, 4);
    };
    // Some of the expected lines begin at the colon: there the candidates may be refused for more
    // than one reason and the number is not fixed by the test, so just the reason and the dialog
    // are checked.
    const Caso casi[] = {
        {"the example project as saved: its circles run past the left end of the profile",
         [] {
             std::ifstream f(PercorsoSorgente("tests/data/progetti/fixture-dati.dat"), std::ios::binary);
             // The extra brackets around the first argument keep the compiler from reading this
             // line as the declaration of a function.
             const std::vector<uint8_t> dati((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
             // In a function without a return value ASSERT ends that function alone: if the data
             // cannot be read the failure is recorded, but the loop still runs the search.
             ASSERT_EQ(LeggiDatiProgetto(dati), 1);
         },
         "Scartate 6: il cerchio taglia il profilo del terreno una volta sola e ne oltrepassa un estremo: il raggio "
         "è troppo lungo o la maglia dei centri è troppo vicina a un estremo (finestra \"Imposta superficie di "
         "rottura circolare\").",
         "Refused 6: the circle cuts the ground profile only once and runs past one of its ends: the radius is too "
         "long or the grid of centres is too close to an end (dialog \"Set of circular failure surface\")."},
        {"a grid inside the ground",
         [] {
             griglia();
             // The centres go from y = 2 to y = 17, and each of the 144 circles is refused for its
             // centre, before the radius comes into play.
             OpzioniAnalisi.OrigineMaglia = PuntoR(36, 2);
         },
         "Scartate 144: il centro è dentro il terreno: la maglia dei centri va posta sopra il profilo (finestra "
         "\"Imposta superficie di rottura circolare\").",
         "Refused 144: the centre lies inside the ground: the grid of centres must lie above the profile (dialog "
         "\"Set of circular failure surface\")."},
        {"radii too short for the grid",
         [] {
             griglia();
             // The radii become 1, 1.5, 2 and 2.5 around centres at y = 46 and above, too short to
             // reach the ground.
             OpzioniAnalisi.Raggio = 1.0;
             OpzioniAnalisi.IncrementoRaggio = 0.5;
         },
         ": il cerchio non taglia il profilo del terreno: il raggio è troppo corto o troppo lungo (finestra "
         "\"Imposta superficie di rottura circolare\").",
         ": the circle does not cut the ground profile: the radius is too short or too long (dialog \"Set of "
         "circular failure surface\")."},
        {"circles that reach below the extent",
         [] {
             griglia();
             // The bottom of the extent is raised to 39, while the first circle, from y = 46 with
             // radius 22, goes down to 24.
             Estensione.Origine.y = 39.0;
         },
         ": la superficie esce dall'estensione del disegno (finestra \"Estensioni\").",
         ": the surface leaves the extent of the drawing (dialog \"Extensions\")."},
        {"a limit on the upstream end",
         [] {
             griglia();
             CondizioniEsclusione.EscludiXMonteMaggiore = 1;
             // An upstream end beyond x = 0 is refused, which rules out the surfaces of this
             // slope.
             CondizioniEsclusione.LimiteXMonteMaggiore = 0.0;
         },
         ": esclusa da \"Xmonte maggiore di\" (finestra \"Condizioni sulle superfici\").",
         ": excluded by \"Xupstream higher than\" (dialog \"Exclusion conditions\")."},
        {"tangent circles on the wrong side of their line",
         [] {
             griglia();
             SoloModo(&RecordOpzioniAnalisi::CerchiTangentiRetta);
             // The line runs from right to left, so the centres above it are on its right. This
             // mode tries one circle for each centre, hence 36 refusals and not 144. Although the
             // cells get no code for this reason, the message must still count it.
             OpzioniAnalisi.PuntoQ1 = PuntoR(100, 5);
             OpzioniAnalisi.PuntoQ2 = PuntoR(0, 5);
         },
         "Scartate 36: il centro è sotto la retta Q1 Q2 a cui i cerchi sono tangenti (finestra \"Imposta superficie "
         "di rottura circolare\").",
         "Refused 36: the centre lies below the line Q1 Q2 the circles are tangent to (dialog \"Set of circular "
         "failure surface\")."},
        {"no kind of surface",
         [] {
             griglia();
             // No bit is set, so no candidate is tried at all and the message has no number to
             // give, just the setting that is missing.
             OpzioniAnalisi.TipiSuperficie = 0;
         },
         "\nNessun tipo di superficie è scelto (finestra \"Opzioni analisi\").",
         "\nNo kind of surface is chosen (dialog \"Analysis options\")."},
        {"no verification case",
         [] {
             griglia();
             // The grid itself is good, but the replication has no case to make records for, so
             // the search ends empty for a reason that lies outside the geometry.
             OpzioniCalcolo.CasoPC = OpzioniCalcolo.CasoA2M2 = 0;
         },
         "\nNessun caso di verifica è scelto (finestra \"Opzioni di calcolo\").",
         "\nNo verification case is chosen (dialog \"Calculation options\")."},
    };
    const RecordOpzioniAnalisi opzioni = OpzioniAnalisi;
    const RecordOpzioniCalcolo calcolo = OpzioniCalcolo;
    const RecordCondizioniEsclusione esclusione = CondizioniEsclusione;
    const RecordContatoriLavoro contatori = ContatoriLavoro;
    const RecordEstensione estensione = Estensione;
    for (const Caso& c : casi) {
        for (const int lingua : {0, 1}) {
            SCOPED_TRACE(std::string(c.nome) + (lingua ? " (English)" : " (Italian)"));
            // The settings are put back before the project and the case are applied, because the
            // case before has changed them. Then come the language and the message log, which is
            // installed last so that it collects the messages of the search alone.
            OpzioniAnalisi = opzioni;
            OpzioniCalcolo = calcolo;
            CondizioniEsclusione = esclusione;
            ContatoriLavoro = contatori;
            Estensione = estensione;
            ProgettoEsempio progetto;
            c.imposta();
            Lingua = lingua;
            RegistroMessaggi registro;
            {
                AnalisiPendio analisi(1);
                analisi.AnalizzaSuperfici();
                EXPECT_EQ(analisi.Esito, GENERAZIONE_VUOTA);
            }
            // Back to Italian before the checks, since a failed ASSERT would leave the test with
            // the language changed.
            Lingua = 0;
            EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 0);
            ASSERT_EQ(registro.Messaggi().size(), 2u);
            const std::string& testo = registro.Messaggi()[0].testo;
            // Searching backwards from position 0 can match only at the start, so this tests that
            // the message begins with the general sentence. The reason may stand anywhere after
            // it.
            EXPECT_EQ(testo.rfind(lingua ? "No valid surface can be built.\n" : "Non è possibile costruire superfici valide.\n", 0),
                      0u)
                << testo;
            EXPECT_NE(testo.find(lingua ? c.en : c.it), std::string::npos) << testo;
            // The second message comes from the run, which finds no surfaces to analyse. The order
            // matters to the user: first the reason and the dialog that changes it, then the plain
            // outcome.
            EXPECT_EQ(registro.Messaggi()[1].testo, lingua ? "No useful surface found" : "Non trovo nessuna superficie utile");
            LiberaSuperficiRisultato();
        }
    }
}
