// The results window keeps answering while it draws a great many surfaces
// (view 7): the lines of the surfaces are built and drawn outside the
// paint, in steps of bounded work between which the events are let
// through and the progress bar moves, and a stop pressed while it runs ends
// it at the next step, leaving a picture marked as incomplete. The
// surfaces are those of the 100,000-candidate search of the sample, analysed
// by the program once per test program. The interruption window is a
// stand-in that counts the passes through the events and presses the stop
// at a given pass: no time is measured.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ApplicazioneProva.h"
#include "Analisi.h"
#include "BarraInstallata.h"
#include "Dati.h"
#include "Pl_messaggi.h"
#include "QtRisponditore.h"
#include "ImmaginiProva.h"
#include "LavoroProva.h"
#include "Pl_avanzamento.h"
#include "Pl_canvasregistro.h"
#include "ProgettoEsempio.h"
#include "RicercaAnalizzata.h"
#include "RisultatiGrafica.h"
#include "Radiog.h"
#include "U_comandirisultati.h"
#include "U_disegnorisultati.h"
#include "U_frmfiltro.h"
#include "U_frmgrafica.h"
#include "U_lineesuperfici.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_parallelo.h"
#include "Ze_stream.h"

namespace {

// The interruption window and progress bar of the test: it counts every
// pass through the events, keeps the bar's position at each, and presses
// the stop at pass `fermaA` (never when negative). While it lets the
// events through it may also ask a paint or a close of the results window,
// as a user would.
class Interruttore : public BarraInstallata {
public:
    explicit Interruttore(int fermaA)
        : BarraInstallata({[this](const std::string& d) {
                               didascalia = d;
                               ++aperture;
                           },
                           [this] { ++chiusure; }, [this] { Passa(); }},
                          true),
          fermaA_(fermaA) {}
    void Posizione(int p) override {
        posizioni.push_back(p);
        if (fermato) ++posizioniDopoStop;
    }
    // The largest move of the bar between two passes (per thousand).
    int PassoMassimo() const {
        int massimo = 0;
        for (size_t k = 1; k < alPassaggio.size(); ++k) massimo = std::max(massimo, alPassaggio[k] - alPassaggio[k - 1]);
        return massimo;
    }

    std::function<void()> durante;  // called at every pass
    std::function<bool()> fermaSe;  // presses the stop at the first pass where it holds
    std::string didascalia;
    int aperture = 0, chiusure = 0, passaggi = 0, passaggiDopoStop = 0, posizioniDopoStop = 0;
    bool fermato = false;
    std::vector<int> posizioni, alPassaggio;

private:
    void Passa() {
        if (fermato) ++passaggiDopoStop;
        ++passaggi;
        alPassaggio.push_back(posizioni.empty() ? 0 : posizioni.back());
        QCoreApplication::processEvents();
        if (durante) durante();
        if (!fermato && ((fermaA_ >= 0 && passaggi >= fermaA_) || (fermaSe && fermaSe()))) {
            RichiestaInterruzione = 1;
            fermato = true;
        }
    }
    int fermaA_;
};

class RispostaGrafica : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        progetto = std::make_unique<ProgettoEsempio>();
        thread = ThreadAnalisi;
        RicercaCentomilaAnalizzata();
        if (HasFatalFailure()) return;
        n = IntestazioneRisultati.NumeroSuperfici;
        ASSERT_GE(n, 40000);
        // One thread: the steps are the program's smallest.
        ThreadAnalisi = 1;
        ScalaDisegno = 100;
        // No lines of an earlier test: a stopped drawing keeps those it
        // built aside, and the next drawing of the same surfaces takes them.
        LiberaLineeSuperfici();
        w = new TfrmGrafica();
        w->resize(1280, 800);
        w->ImpostaVista(VISTA_CONDIZIONI, 0);
    }
    void TearDown() override {
        delete w.data();
        ThreadAnalisi = thread;
        LiberaSuperficiRisultato();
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
    int thread = 0, n = 0;
};

}  // namespace

// The first drawing builds the lines of every surface: a stop pressed once
// the building is under way (the bar past 0, the key of the lines read)
// ends it there, with no pass more, no lines left built, and
// a picture marked as incomplete; a paint asked meanwhile shows the previous
// picture without drawing again, and the current surface stays. The next
// drawing builds the lines and draws every surface, the events passing at
// every step and no step moving the bar by more than a small part of the
// work; a stop pressed in the drawing itself (the lines built) ends it at
// the next step too.
TEST_F(RispostaGrafica, StopEndsTheDrawingOfManySurfacesAtOnce) {
    LiberaLineeSuperfici();
    const int costruzioni = LineeSuperfici().Costruzioni;
    LiberaLineeSuperfici();
    SuperficieCorrente = 7;
    const int prima = w->RenderEseguiti();
    {
        Interruttore stop(-1);
        stop.fermaSe = [&stop] { return !stop.posizioni.empty() && stop.posizioni.back() > 0; };
        int renderDurante = -1;
        stop.durante = [&] {
            w->repaint();
            renderDurante = std::max(renderDurante, w->RenderEseguiti());
        };
        Mostra();
        ASSERT_TRUE(stop.fermato) << "the drawing ended before the stop";
        EXPECT_EQ(stop.passaggiDopoStop, 0);
        EXPECT_EQ(stop.posizioniDopoStop, 0);
        EXPECT_EQ(stop.aperture, 1);
        EXPECT_EQ(stop.chiusure, 1);
        EXPECT_EQ(stop.didascalia, "Disegno delle superfici in corso");
        EXPECT_FALSE(stop.posizioni.empty());
        EXPECT_EQ(renderDurante, prima);  // no render inside the paints
    }
    EXPECT_EQ(w->RenderEseguiti(), prima + 1);
    EXPECT_TRUE(w->RenderInterrotto());
    EXPECT_EQ(LineeSuperfici().Costruzioni, costruzioni + 1);  // none left by the stopped building
    LiberaLineeSuperfici();
    EXPECT_EQ(SuperficieCorrente, 7);
    EXPECT_EQ(RichiestaInterruzione, 0);
    const QImage parziale = w->ImmagineSchermo();
    // The notice in red at the top left.
    bool rosso = false;
    for (int y = 8; y < 40 && !rosso; ++y)
        for (int x = 8; x < 300 && !rosso; ++x) rosso = parziale.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(rosso);
    SalvaSchermata(*w, "risposta_disegno_interrotto.png");

    {
        Interruttore mai(-1);
        w->Ridisegna();
        QCoreApplication::processEvents();
        EXPECT_EQ(w->RenderEseguiti(), prima + 2);
        EXPECT_FALSE(w->RenderInterrotto());
        ASSERT_FALSE(mai.posizioni.empty());
        EXPECT_TRUE(std::is_sorted(mai.posizioni.begin(), mai.posizioni.end()));
        EXPECT_GT(mai.posizioni.back(), 500);
        // The lines of 128 surfaces or 16,384 records a step, then 4,096
        // items of a layer: each step a small part of the bar, and many
        // passes through the events.
        EXPECT_LE(mai.PassoMassimo(), 25);
        EXPECT_GE(mai.passaggi, 40);
    }
    EXPECT_NE(w->ImmagineSchermo(), parziale);
    EXPECT_GT(SuperficieCorrente, 7);  // the last surface shown
    SalvaSchermata(*w, "risposta_disegno_completo.png");

    // The lines built: a stop in the drawing itself (past the key, the bar
    // past 0) ends it at the next step.
    {
        Interruttore tardi(-1);
        tardi.fermaSe = [&tardi] { return !tardi.posizioni.empty() && tardi.posizioni.back() > 0; };
        w->Ridisegna();
        QCoreApplication::processEvents();
        EXPECT_TRUE(tardi.fermato);
        EXPECT_EQ(tardi.passaggiDopoStop, 0);
        EXPECT_TRUE(w->RenderInterrotto());
    }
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
    Mostra();
    EXPECT_TRUE(chiesta);
    EXPECT_EQ(stop.didascalia, "Drawing the surfaces");
    // Stopped at the close, then closed from the event loop.
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->RenderInterrotto());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// A drawing asked from the events another work lets through (a
// recalculation) waits for that work's end, the picture shown staying, and
// leaves its pending stop alone; it is drawn, whole, once that work is over.
TEST_F(RispostaGrafica, DrawingAskedDuringAnotherWorkWaitsForItsEnd) {
    Interruttore stop(-1);
    const int prima = w->RenderEseguiti();
    {
        LavoroLungo ricalcolo("Ricalcolo superfici");
        RichiestaInterruzione = 1;
        w->show();
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(ricalcolo.Prosegui());
        EXPECT_EQ(RichiestaInterruzione, 1);
        EXPECT_EQ(w->RenderEseguiti(), prima);
        EXPECT_FALSE(w->RenderAggiornato());
        EXPECT_EQ(stop.aperture, 1);
        EXPECT_EQ(stop.chiusure, 0);
    }
    EXPECT_EQ(stop.chiusure, 1);
    EXPECT_EQ(RichiestaInterruzione, 0);
    for (int i = 0; i < 5 && !w->RenderAggiornato(); ++i) QCoreApplication::processEvents();
    EXPECT_EQ(w->RenderEseguiti(), prima + 1);
    EXPECT_FALSE(w->RenderInterrotto());
    EXPECT_EQ(stop.aperture, 2);
    EXPECT_EQ(stop.didascalia, "Disegno delle superfici in corso");
}

// Another view chosen while the surfaces are drawn is drawn after the
// drawing stops: the window does not keep the stopped picture of the old one.
TEST_F(RispostaGrafica, ViewChosenDuringTheDrawingIsDrawnAfterIt) {
    Interruttore stop(3);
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

namespace {

// What a drawing reads of the lines, surface by surface: a building that
// takes the lines of the build before gives what a building from nothing
// gives, whatever the order of its points in memory.
struct LineeLette {
    std::vector<std::vector<TPoint>> linee;
    std::vector<TPoint> centri;
    std::vector<int32_t> primaGeometria, primoCentro, raggi;
    std::vector<std::string> testi;
    bool operator==(const LineeLette&) const = default;
    explicit LineeLette(const LineeSuperficiAnalizzate& L) {
        for (int i = 0; i < L.Numero; ++i) {
            int m = 0;
            const TPoint* p = L.Linea(i, m);
            linee.emplace_back(p, p + m);
        }
        centri = L.Centri;
        primaGeometria = L.PrimaGeometria;
        primoCentro = L.PrimoCentro;
        testi = L.Testi;
        for (const LineaRaggio& r : L.LineeRaggi) raggi.insert(raggi.end(), {r.Centro.x, r.Centro.y, r.Estremo.x, r.Estremo.y, r.Superficie});
        for (const EtichettaRaggio& e : L.EtichetteRaggi)
            raggi.insert(raggi.end(), {e.Medio.x, e.Medio.y, e.Angolo, e.Testo, e.Superficie});
    }
};

// "Riordino" by the criterion of list item `voce`, its dialog answered as
// the user clicks it.
void Riordina(int voce) {
    RisponditoreScritto r;
    r.Rispondi([voce](RichiestaModale& q) {
        auto* d = qobject_cast<TfrmRiordino*>(q.dialogo);
        if (!d) return 2;
        d->RadioG1->ClickVoce(voce);
        return 1;
    });
    OpzioniAnalisi.RiordinoSuperfici = 1;
    ASSERT_EQ(ComandoRiordino(nullptr), IDOK);
}

// A canvas that only counts the texts written on it, with the recording
// canvas's text metric.
struct TelaTesti : CanvasRegistro {
    int testi = 0;
    void Polyline(const TPoint*, int) override {}
    void Polygon(const TPoint*, int) override {}
    void Ellipse(int, int, int, int) override {}
    void Rectangle(int, int, int, int) override {}
    void TextOut(int, int, const std::string&) override { ++testi; }

protected:
    void DisegnaLinea(int, int, int, int) override {}
};

// The check of the drawing of the surfaces, watching the texts written on
// the canvas between two checks of the text layers (from 0.7 of the
// drawing on, the lines built before).

}  // namespace

// A sort moves the surfaces, not their lines: the drawing after "Riordino"
// takes every line from the lines built before instead of slicing the
// surfaces again, a few thousand surfaces a step, the events passing at
// every step, and has the lines a building from nothing gives. A stop while
// they are taken ends the drawing with no step more and keeps them for the
// next drawing, which takes them all the same. With the lines built, the
// key that tells they still hold is read in steps too: a stop then leaves
// them as they are.
TEST_F(RispostaGrafica, LinesAfterASortAreTakenFromTheBuildBefore) {
    ThreadAnalisi = 0;
    {
        Interruttore mai(-1);
        Mostra();
    }
    ASSERT_FALSE(w->RenderInterrotto());
    const int costruzioni = LineeSuperfici().Costruzioni;
    EXPECT_EQ(LineeSuperfici().Riusate, 0);
    {
        Interruttore mai(-1);
        Riordina(2);  // by volume
    }
    ThreadAnalisi = 1;
    {
        // Stopped once the lines are being taken (past the key and the
        // index of the lines before, which leave the bar at 0).
        Interruttore stop(-1);
        stop.fermaSe = [&stop] { return !stop.posizioni.empty() && stop.posizioni.back() > 0; };
        w->Ridisegna();
        QCoreApplication::processEvents();
        ASSERT_TRUE(stop.fermato);
        EXPECT_EQ(stop.passaggiDopoStop, 0);
        EXPECT_EQ(stop.posizioniDopoStop, 0);
        EXPECT_TRUE(w->RenderInterrotto());
    }
    {
        Interruttore mai(-1);
        w->Ridisegna();
        QCoreApplication::processEvents();
        EXPECT_FALSE(w->RenderInterrotto());
        // 4,096 lines a step: many passes, each a small part of the bar.
        EXPECT_GE(mai.passaggi, n / 4096);
        EXPECT_LE(mai.PassoMassimo(), 25);
    }
    SalvaSchermata(*w, "risposta_linee_riprese.png");
    const LineeSuperficiAnalizzate& L = LineeSuperfici();
    EXPECT_EQ(L.Costruzioni, costruzioni + 1);
    EXPECT_EQ(L.Riusate, n);
    const LineeLette riusate(L);

    // The lines valid: a stop while their key is read leaves them so.
    {
        Interruttore presto(2);
        w->Ridisegna();
        QCoreApplication::processEvents();
        EXPECT_TRUE(presto.fermato);
        EXPECT_EQ(presto.passaggiDopoStop, 0);
        EXPECT_TRUE(w->RenderInterrotto());
    }
    EXPECT_EQ(LineeSuperfici().Costruzioni, costruzioni + 1);

    ThreadAnalisi = 0;
    LiberaLineeSuperfici();
    EXPECT_EQ(LineeSuperfici().Riusate, 0);
    EXPECT_TRUE(LineeLette(LineeSuperfici()) == riusate);
}

// Each text of view 7 (a centre's coordinates, a radius's length) looks for
// a free spot among the texts and lines already drawn, up to milliseconds a
// text in a crowded picture: the drawing checks for the events and the stop
// after every text it writes, never after several. The view labels its
// centres and radii where it shows a few thousand surfaces at most (among
// more no label finds room): here one in a hundred.
TEST_F(RispostaGrafica, EveryTextOfTheSurfacesIsFollowedByACheck) {
    for (int i = 0; i < n; ++i) SuperficiAnalizzate[i].fuoriSelezione = i % 100 != 0;
    {
        Interruttore mai(-1);
        Mostra();
        ASSERT_FALSE(w->RenderInterrotto());
    }
    TelaTesti tela;
    tela.Larghezza = 1280;
    tela.Altezza = 800;
    // The drawing inside a work, the lines built: the texts are the
    // drawing's last three tenths, the bar's from 850 on.
    int alControllo = 0, massimo = 0, controlli = 0, ultima = 0;
    LavoroProva* lavoro = nullptr;
    {
        LavoroProva l([&](int) {
            const int q = lavoro->posizioni.back();
            if (ultima >= 850 && q >= 850) {
                massimo = std::max(massimo, tela.testi - alControllo);
                ++controlli;
            }
            alControllo = tela.testi;
            ultima = q;
        });
        lavoro = &l;
        w->DisegnaSuCanvas(&tela, 1280, 800);
    }
    EXPECT_FALSE(DisegnoSuperficiInterrotto());
    // Many checks, each text followed by one of its own.
    EXPECT_GT(controlli, 100);
    EXPECT_EQ(massimo, 1);
}
