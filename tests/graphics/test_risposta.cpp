// The results window keeps answering while it draws a great many surfaces
// (view 7): the drawing is made outside the paint, lets the events through
// every few milliseconds, moves the progress bar, and a stop pressed while
// it runs ends it at once, leaving a picture marked as incomplete. The
// interruption window is a stand-in that records when the events are let
// through and presses the stop after a given time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ApplicazioneProva.h"
#include "Dati.h"
#include "ImmaginiProva.h"
#include "Pl_avanzamento.h"
#include "ProgettoEsempio.h"
#include "RisultatiGrafica.h"
#include "U_frmgrafica.h"
#include "U_lineesuperfici.h"
#include "Ze_lingua.h"

namespace {

using Orologio = std::chrono::steady_clock;

double Ms(Orologio::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The longest wait the tests accept between two passes through the events
// and between a stop and the end of the drawing. The drawing lets the
// events through every few thousand surfaces, a few tens of milliseconds in
// an optimised build; the bound leaves room for a machine busy with other
// tests, and far more for the sanitizers' build, which draws many times
// slower. The answer times themselves are measured by the benchmarks.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr double ATTESA_MASSIMA_MS = 2500.0;
#else
constexpr double ATTESA_MASSIMA_MS = 250.0;
#endif

// n circles of distinct geometry over the sample slope, every one shown.
void SuperficiDistinte(int n) {
    SuperficiEsempio(n);
    for (int i = 0; i < n; ++i) {
        CerchioCritico& c = SuperficiAnalizzate[i];
        const int nodo = i % 40;
        c.centro = PuntoR(30 + 4.0 * (nodo % 8) + 1e-6 * i, 34 + 2.0 * (nodo / 8));
        c.raggio = 12 + 0.37 * ((i / 40) % 20);
        const double a = 3.6 + 0.01 * (i % 7), b = 5.8 - 0.01 * (i % 5);
        c.estremoIniziale = c.centro + PuntoR(std::cos(a), std::sin(a)) * c.raggio;
        c.estremoFinale = c.centro + PuntoR(std::cos(b), std::sin(b)) * c.raggio;
    }
}

// The interruption window and progress bar of the test: it records every
// pass through the events and the longest time between two, and presses
// the stop once `dopoMs` have gone since it opened (never when negative).
// While it lets the events through it may also ask a paint or a close of
// the results window, as a user would.
class Interruttore : public BarraAvanzamento {
public:
    explicit Interruttore(double dopoMs) : dopo_(dopoMs) {
        ImpostaBarraAvanzamento(this);
        precedente_ = ImpostaGestoreInterruzione({[this](const std::string& d) {
                                                      didascalia = d;
                                                      ++aperture;
                                                      inizio_ = ultimo_ = Orologio::now();
                                                  },
                                                  [this] { ++chiusure; }, [this] { Passa(); }});
    }
    ~Interruttore() override {
        ImpostaBarraAvanzamento(nullptr);
        ImpostaGestoreInterruzione(precedente_);
        RichiestaInterruzione = 0;
    }
    void Visibile(bool) override {}
    void Posizione(int p) override { posizioni.push_back(p); }
    void Massimo(int) override {}
    void Etichetta(const std::string&) override {}

    std::function<void()> durante;  // called at every pass
    std::string didascalia;
    int aperture = 0, chiusure = 0, passaggi = 0;
    double pausaMassima = 0;  // ms between two passes (from the opening)
    Orologio::time_point stop{};
    bool fermato = false;
    std::vector<int> posizioni;

private:
    void Passa() {
        const auto adesso = Orologio::now();
        pausaMassima = std::max(pausaMassima, Ms(adesso - ultimo_));
        ultimo_ = adesso;
        ++passaggi;
        QCoreApplication::processEvents();
        if (durante) durante();
        if (!fermato && dopo_ >= 0 && Ms(adesso - inizio_) >= dopo_) {
            RichiestaInterruzione = 1;
            fermato = true;
            stop = Orologio::now();
        }
    }
    double dopo_;
    Orologio::time_point inizio_{}, ultimo_{};
    GestoreInterruzione precedente_;
};

class RispostaGrafica : public ConApplicazione, public ::testing::Test {
protected:
    static constexpr int N = 200000;
    void SetUp() override {
        progetto = std::make_unique<ProgettoEsempio>();
        ScalaDisegno = 100;
        SuperficiDistinte(N);
        // The window builds the lines when it learns of the results.
        LineeSuperfici();
        w = new TfrmGrafica();
        w->resize(1280, 800);
        w->ImpostaVista(VISTA_CONDIZIONI, 0);
    }
    void TearDown() override {
        delete w.data();
        LiberaLineeSuperfici();
        LiberaSuperficiRisultato();
        IntestazioneRisultati.NumeroSuperfici = 0;
        ContatoriLavoro.RisultatiPresenti = 0;
        progetto.reset();
    }
    // Shows the window: its first render runs from the event loop.
    void Mostra() {
        w->show();
        QCoreApplication::processEvents();
    }
    std::unique_ptr<ProgettoEsempio> progetto;
    QPointer<TfrmGrafica> w;
};

}  // namespace

// A stop pressed 50 ms into the drawing ends it at once; the events pass
// every few tens of milliseconds meanwhile (within the bound above), a
// paint asked then shows the previous picture without drawing again, and
// the current surface stays.
// The picture kept is partial and marked so; the next full drawing shows
// every surface.
TEST_F(RispostaGrafica, StopEndsTheDrawingOfManySurfacesAtOnce) {
    SuperficieCorrente = 7;
    const int prima = w->RenderEseguiti();
    {
        Interruttore stop(50);
        int renderDurante = -1;
        stop.durante = [&] {
            w->repaint();
            renderDurante = std::max(renderDurante, w->RenderEseguiti());
        };
        Mostra();
        const auto fine = Orologio::now();
        ASSERT_TRUE(stop.fermato) << "the drawing ended before the stop";
        EXPECT_LT(Ms(fine - stop.stop), ATTESA_MASSIMA_MS);
        EXPECT_LT(stop.pausaMassima, ATTESA_MASSIMA_MS);
        EXPECT_EQ(stop.aperture, 1);
        EXPECT_EQ(stop.chiusure, 1);
        EXPECT_EQ(stop.didascalia, "Disegno delle superfici in corso");
        EXPECT_FALSE(stop.posizioni.empty());
        EXPECT_EQ(renderDurante, prima);  // no render inside the paints
    }
    EXPECT_EQ(w->RenderEseguiti(), prima + 1);
    EXPECT_TRUE(w->RenderInterrotto());
    EXPECT_EQ(SuperficieCorrente, 7);
    EXPECT_EQ(RichiestaInterruzione, 0);
    const QImage parziale = w->ImmagineSchermo();
    // The notice in red at the top left.
    bool rosso = false;
    for (int y = 8; y < 40 && !rosso; ++y)
        for (int x = 8; x < 300 && !rosso; ++x) rosso = parziale.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(rosso);
    SalvaSchermata(*w, "risposta_disegno_interrotto.png");

    Interruttore mai(-1);
    w->Ridisegna();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->RenderEseguiti(), prima + 2);
    EXPECT_FALSE(w->RenderInterrotto());
    EXPECT_LT(mai.pausaMassima, ATTESA_MASSIMA_MS);
    ASSERT_FALSE(mai.posizioni.empty());
    EXPECT_TRUE(std::is_sorted(mai.posizioni.begin(), mai.posizioni.end()));
    EXPECT_GT(mai.posizioni.back(), 500);
    EXPECT_NE(w->ImmagineSchermo(), parziale);
    EXPECT_EQ(SuperficieCorrente, N - 1);
    SalvaSchermata(*w, "risposta_disegno_completo.png");
}

// Closing the window while it draws stops the drawing and closes it after
// (in English here: the caption follows the language).
TEST_F(RispostaGrafica, CloseDuringTheDrawingWaitsForItsEnd) {
    struct Inglese {
        int prima = Lingua;
        Inglese() { Lingua = 1; }
        ~Inglese() { Lingua = prima; }
    } inglese;
    w->setAttribute(Qt::WA_DeleteOnClose);
    Interruttore stop(-1);
    bool chiesta = false;
    stop.durante = [&] {
        if (chiesta || !w) return;
        chiesta = true;
        EXPECT_FALSE(w->close());
        EXPECT_TRUE(w->isVisible());
    };
    const auto inizio = Orologio::now();
    Mostra();
    EXPECT_TRUE(chiesta);
    EXPECT_EQ(stop.didascalia, "Drawing the surfaces");
    EXPECT_LT(stop.pausaMassima, ATTESA_MASSIMA_MS);
    // Stopped at the close, then closed from the event loop.
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->RenderInterrotto());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_LT(Ms(Orologio::now() - inizio), 2000.0);
}

// A drawing asked from the events a recalculation lets through leaves that
// loop's interruption window and its pending stop alone, and is drawn whole.
TEST_F(RispostaGrafica, DrawingWithinAnotherLoopLeavesItsStopAlone) {
    Interruttore stop(-1);
    ApriFinestraInterruzione("Ricalcolo superfici");
    RichiestaInterruzione = 1;
    Mostra();
    EXPECT_EQ(RichiestaInterruzione, 1);
    EXPECT_EQ(stop.aperture, 1);
    EXPECT_EQ(stop.chiusure, 0);
    EXPECT_GT(w->RenderEseguiti(), 0);
    EXPECT_FALSE(w->RenderInterrotto());
    ChiudiFinestraInterruzione();
    EXPECT_FALSE(FinestraInterruzioneAperta());
}

// Another view chosen while the surfaces are drawn is drawn after the
// drawing stops: the window does not keep the stopped picture of the old one.
TEST_F(RispostaGrafica, ViewChosenDuringTheDrawingIsDrawnAfterIt) {
    Interruttore stop(50);
    bool scelta = false;
    stop.durante = [&] {
        if (scelta) return;
        scelta = true;
        w->ImpostaVista(VISTA_PROFILO, -1);
    };
    Mostra();
    QCoreApplication::processEvents();
    EXPECT_TRUE(scelta);
    EXPECT_TRUE(stop.fermato);
    EXPECT_EQ(w->CodiceVista(), VISTA_PROFILO);
    EXPECT_EQ(w->RenderEseguiti(), 2);
    EXPECT_FALSE(w->RenderInterrotto());
}
