// Paints of the results views by the drawing routines, at 1280 x 800 through
// the window's mapping, on one core:
// - view 7 with 100,000 shown circular surfaces. Target: a full render on
//   the Qt image (immagine:1) under 300 ms, with the centres and radii
//   ("Visualizza centro e raggio delle superfici", centri:1, the default)
//   and without them (centri:0); the painter alone draws 100,000 polylines
//   of 24 points in about 210 ms (BM_RiferimentoPainter, to be run in the
//   same interleaved process: compare with it, not with a figure). Each
//   surface is the polyline through its slice boundaries (about 23 points
//   here), built once per results set (BM_LineeSuperfici) and read by the
//   paint, which only checks the key of what they were built from
//   (BM_ChiaveLineeSuperfici). With the centres every surface also has its
//   dashed radius and its "R=" label turned along it; the labels are written
//   over all the lines, grouped by turn, the image canvas blending their
//   glyphs into the pixels itself (the painter's pixels). The image canvas
//   also writes the one-unit lines itself, solid and dashed, pixel for pixel
//   as the painter writes them (the painter's cosmetic lines: see QtCanvas),
//   so the surfaces and radii cost well under the painter's reference;
// - views 2 and 3 on centre grids of 100 x 100 (under 16 ms) and 500 x 500
//   (under 150 ms) nodes, repainted from the kept contours and map, and the
//   first paint that computes them.
// Each is measured on a canvas that only counts the primitives (the cost of
// the routines themselves) and, where the Qt layer is built, on the image
// canvas that the window paints with.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Dati.h"
#include "ProgettoEsempio.h"
#include "U_cerchiorott.h"
#include "U_defgrph.h"
#include "U_disegnorisultati.h"
#include "U_lineesuperfici.h"
#include "U_pendio.h"

#ifdef VORN_BENCH_QT
#include <QGuiApplication>

#include "QtCanvas.h"
#endif

namespace {

constexpr int LARGHEZZA = 1280, ALTEZZA = 800;

// A canvas that draws nothing and counts what it is given.
class CanvasConteggio : public TCanvas {
public:
    long Primitive = 0;
    long Punti = 0;
    void Polyline(const TPoint*, int n) override { ++Primitive, Punti += n; }
    void Polygon(const TPoint*, int n) override { ++Primitive, Punti += n; }
    void Ellipse(int, int, int, int) override { ++Primitive; }
    void Rectangle(int, int, int, int) override { ++Primitive; }
    void TextOut(int, int, const std::string&) override { ++Primitive; }
    TSize TextExtent(const std::string& t) override {
        const int h = std::abs(Font->Height);
        return TSize(static_cast<int>(t.size()) * h / 2, h);
    }

protected:
    void DisegnaLinea(int, int, int, int) override { ++Primitive, Punti += 2; }
};

// The example project with n circular surfaces about 400 centres, every one
// shown, and the view fitted to the free area.
struct Scena {
    ProgettoEsempio progetto;
    StatoGrafica stato;
    FinestraZoom vista;
    Mappatura mappa;

    explicit Scena(int vistaCodice) {
        ScalaDisegno = 100;
        stato.Vista = vistaCodice;
        CreaFontGrafica(stato);
        CalcolaEstensioneVista(stato, vista);
        ImpostaMappatura(vista, LARGHEZZA, ALTEZZA, mappa);
    }

    // n surfaces of n / casi geometries, each repeated for casi cases (the
    // repetitions spread over the array as a sort by safety factor leaves
    // them).
    static void Superfici(int n, int casi = 1) {
        SuperficiAnalizzate.Ridimensiona(n);
        ContatoriLavoro.RisultatiPresenti = 1;
        const int m = OpzioniAnalisi.MetodoCorrente;
        for (int i = 0; i < n; ++i) {
            CerchioCritico& c = SuperficiAnalizzate[i];
            const int g = i % (n / casi);
            c.caso = i / (n / casi) % 2;
            c.sisma = i / (n / casi) / 2;
            const int nodo = g % 400;
            c.centro = PuntoR(30 + 2.0 * (nodo % 20), 50 + 2.0 * (nodo / 20));
            c.raggio = 20 + 0.01 * (g / 400);
            const double a = 3.6 + 0.001 * (g % 97), b = 5.8 - 0.001 * (g % 89);
            c.estremoIniziale = c.centro + PuntoR(c.raggio * std::cos(a), c.raggio * std::sin(a));
            c.estremoFinale = c.centro + PuntoR(c.raggio * std::cos(b), c.raggio * std::sin(b));
            c.stato[m] = 1;
        }
    }

    static void Maglia(int lato) {
        Superfici(1);
        AllocaMagliaCentri(lato, lato);
        OpzioniAnalisi.PuntiMagliaX = OpzioniAnalisi.PuntiMagliaY = lato;
        OpzioniAnalisi.OrigineMaglia = PuntoR(20, 45);
        OpzioniAnalisi.PassoMagliaX = OpzioniAnalisi.PassoMagliaY = 60.0 / lato;
        IntestazioneRisultati.MagliaPresente = 1;
        double lo = 1e20, hi = -1e20;
        for (int i = 0; i < lato; ++i)
            for (int j = 0; j < lato; ++j) {
                CellaMaglia& c = MagliaCentri[i][j];
                c.Centro = OpzioniAnalisi.OrigineMaglia + PuntoR(j, i) * (60.0 / lato);
                const double x = (j - lato / 2.0) / lato, y = (i - lato / 3.0) / lato;
                c.FSMinimo = 1.0 + 3.0 * (x * x + y * y) + 0.2 * std::sin(9.0 * x);
                c.Stato = 1;
                lo = std::min(lo, c.FSMinimo);
                hi = std::max(hi, c.FSMinimo);
            }
        IntestazioneRisultati.FSMinimo = lo;
        IntestazioneRisultati.FSMassimo = hi;
    }

    // The composition of a results view as the window paints it.
    void Disegna(TCanvas* destinazione) {
        CanvasMappato c(destinazione, mappa);
        Ze_Dxf d(&c);
        DisegnaStratigrafia(stato, &d);
        DisegnaFaldeRisultati(stato, &d);
        if (stato.Vista == VISTA_CURVE) DisegnaCurveLivello(stato, &d);
        if (stato.Vista == VISTA_MAPPA) DisegnaMappaFS(stato, &d);
        if (stato.Vista == VISTA_CONDIZIONI) DisegnaSuperficiFiltrate(stato, &d);
        DisegnaInterventiRisultati(stato, &d);
        Pendio.DisegnaCarichi(d, 0);
        DisegnaQuotature(stato, &d);
    }
};

#ifdef VORN_BENCH_QT
void ApplicazioneQt() {
    static int argc = 1;
    static char nome[] = "bench";
    static char* argv[] = {nome, nullptr};
    // Made once and kept to the end of the program.
    static QGuiApplication* app = nullptr;
    if (!app) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = new QGuiApplication(argc, argv);
    }
}
#endif

template <typename Disegno>
void Misura(benchmark::State& state, Scena& scena, Disegno&& primo, bool immagine) {
    CanvasConteggio conta;
    primo(scena);
    scena.Disegna(&conta);  // the kept computations are ready
    if (!immagine) {
        for (auto _ : state) {
            conta.Primitive = conta.Punti = 0;
            scena.Disegna(&conta);
            benchmark::DoNotOptimize(conta.Primitive);
        }
    } else {
#ifdef VORN_BENCH_QT
        ApplicazioneQt();
        for (auto _ : state) {
            CanvasImmagine img(LARGHEZZA, ALTEZZA);
            scena.Disegna(img.Canvas());
            benchmark::DoNotOptimize(img.Immagine().constBits());
        }
#else
        state.SkipWithError("the Qt layer is not built");
#endif
    }
    state.counters["primitive"] = static_cast<double>(conta.Primitive);
    state.counters["punti"] = static_cast<double>(conta.Punti);
}

// With and without the centre marks and radii ("Visualizza centro e raggio
// delle superfici"); 100,000 different circles, or 25,000 circles each
// analysed in four cases (static and seismic, two verification cases).
void BM_Vista7_100000Superfici(benchmark::State& state) {
    Scena::Superfici(100000, static_cast<int>(state.range(2)));
    Scena scena(VISTA_CONDIZIONI);
    OPZ_VIS filtro;
    filtro.CentroRaggio = static_cast<int32_t>(state.range(1));
    scena.stato.FiltroCondizioni = &filtro;
    Misura(state, scena, [](Scena&) {}, state.range(0) != 0);
    LiberaSuperficiRisultato();
    LiberaLineeSuperfici();
}
BENCHMARK(BM_Vista7_100000Superfici)
    ->ArgsProduct({{0, 1}, {0, 1}, {1, 4}})
    ->ArgNames({"immagine", "centri", "casi"})
    ->Unit(benchmark::kMillisecond);

// The lines of 100,000 surfaces built from their slice boundaries, on the
// analysis threads (once per results set, outside any paint).
void BM_LineeSuperfici(benchmark::State& state) {
    Scena::Superfici(100000);
    Scena scena(VISTA_CONDIZIONI);
    for (auto _ : state) {
        LiberaLineeSuperfici();
        benchmark::DoNotOptimize(LineeSuperfici().Punti.data());
    }
    state.counters["punti"] = static_cast<double>(LineeSuperfici().Punti.size());
    LiberaLineeSuperfici();
    LiberaSuperficiRisultato();
}
BENCHMARK(BM_LineeSuperfici)->Unit(benchmark::kMillisecond);

// What a paint pays for the lines: the key of the surfaces, the model and
// the options.
void BM_ChiaveLineeSuperfici(benchmark::State& state) {
    Scena::Superfici(100000);
    Scena scena(VISTA_CONDIZIONI);
    for (auto _ : state) benchmark::DoNotOptimize(ChiaveLineeSuperfici());
    LiberaSuperficiRisultato();
}
BENCHMARK(BM_ChiaveLineeSuperfici)->Unit(benchmark::kMillisecond);

#ifdef VORN_BENCH_QT
// The reference of the painter alone: 100,000 polylines of 24 points, the
// arcs of the surfaces of view 7 sampled every 5.5 degrees, given to the
// painter of the image canvas in device units (the canvas would write them
// itself).
void BM_RiferimentoPainter(benchmark::State& state) {
    Scena::Superfici(100000);
    Scena scena(VISTA_CONDIZIONI);
    std::vector<QPoint> tutti;
    for (int i = 0; i < 100000; ++i) {
        const CerchioCritico& c = SuperficiAnalizzate[i];
        const double a = std::atan2(c.estremoIniziale.y - c.centro.y, c.estremoIniziale.x - c.centro.x);
        const double b = std::atan2(c.estremoFinale.y - c.centro.y, c.estremoFinale.x - c.centro.x);
        for (int k = 0; k < 24; ++k) {
            const double t = a + (b - a) * k / 23.0;
            const PuntoR p = c.centro + PuntoR(c.raggio * std::cos(t), c.raggio * std::sin(t));
            const TPoint d = scena.mappa.LogicoADispositivo(p.ConvertiTPoint(ScalaDisegno));
            tutti.emplace_back(d.x, d.y);
        }
    }
    ApplicazioneQt();
    for (auto _ : state) {
        CanvasImmagine img(LARGHEZZA, ALTEZZA);
        QPainter* pittore = static_cast<QtCanvas*>(img.Canvas())->Painter();
        for (size_t k = 0; k < tutti.size(); k += 24) pittore->drawPolyline(&tutti[k], 24);
        benchmark::DoNotOptimize(img.Immagine().constBits());
    }
    LiberaSuperficiRisultato();
}
BENCHMARK(BM_RiferimentoPainter)->Unit(benchmark::kMillisecond);
#endif

void BM_VisteMaglia(benchmark::State& state) {
    const int lato = static_cast<int>(state.range(0));
    Scena::Maglia(lato);
    Scena scena(static_cast<int>(state.range(1)));
    Misura(state, scena, [](Scena&) {}, state.range(2) != 0);
    LiberaSuperficiRisultato();
}
BENCHMARK(BM_VisteMaglia)
    ->ArgsProduct({{100, 500}, {VISTA_CURVE, VISTA_MAPPA}, {0, 1}})
    ->ArgNames({"lato", "vista", "immagine"})
    ->Unit(benchmark::kMillisecond);

// The first paint after the results changed: contours or map computed.
void BM_VisteMagliaPrimoDisegno(benchmark::State& state) {
    const int lato = static_cast<int>(state.range(0));
    Scena::Maglia(lato);
    Scena scena(static_cast<int>(state.range(1)));
    CanvasConteggio conta;
    for (auto _ : state) {
        InvalidaCacheGrafica(scena.stato);
        scena.Disegna(&conta);
    }
    LiberaSuperficiRisultato();
}
BENCHMARK(BM_VisteMagliaPrimoDisegno)
    ->ArgsProduct({{100, 500}, {VISTA_CURVE, VISTA_MAPPA}})
    ->ArgNames({"lato", "vista"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
