// The window keeps answering while the "Riordino" command sorts a great many
// surfaces: the sort goes in steps of bounded work between which the events
// pass and the progress bar moves, and the stop button of the interruption
// window, pressed as the user presses it, ends the sort at the next step
// with the surfaces exactly as they were. A sort left to its end gives the
// order of the sort in one go. A "Ricalcolo" whose re-sort is stopped
// leaves the options naming the order the surfaces are in.
//
// The surfaces are those of the 100,000-candidate search of the sample,
// analysed by the program once per test program and read back from a copy
// of their results file before each test. No time is measured: the steps
// are counted (turns of the event loop, positions of the bar).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Analisi.h"
#include "ApplicazioneProva.h"
#include "Dati.h"
#include "ImmaginiProva.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "ProgettoEsempio.h"
#include "RicercaAnalizzata.h"
#include "QtAvanzamento.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "TastiProva.h"
#include "U_comandirisultati.h"
#include "U_frmfiltro.h"
#include "U_frminterrompi.h"
#include "U_ricalcolo.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Ze_parallelo.h"
#include "Ze_stream.h"

namespace {

// The records of a sort step of the program on one thread: the keys of
// 32,768 records are taken, or 16,384 records gathered in their new places,
// or one block of 65,536 keys sorted or merged (U_ricalcolo.cpp).
constexpr int RECORD_PER_PASSO = 16384;

// The records as bytes with their rows' factors of the current method, the
// header's extremes and the summary of the current method.
struct Istantanea {
    std::vector<int> indici;
    std::vector<double> fs;
    int minimo = 0, massimo = 0, riepilogoMinimo = 0, riepilogoMassimo = 0;
    void Prendi() {
        const int m = OpzioniAnalisi.MetodoCorrente;
        indici.clear();
        fs.clear();
        for (const CerchioCritico& c : SuperficiAnalizzate) {
            indici.push_back(c.indice);
            fs.push_back(c.fs ? c.fs[m][0] : 0.0);
        }
        minimo = IntestazioneRisultati.SuperficieMinimo;
        massimo = IntestazioneRisultati.SuperficieMassimo;
        riepilogoMinimo = RiepilogoMetodo[m].SuperficieMinimo;
        riepilogoMassimo = RiepilogoMetodo[m].SuperficieMassimo;
    }
    bool operator==(const Istantanea&) const = default;
};

class RispostaRiordino : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        progetto = std::make_unique<ProgettoEsempio>();
        thread = ThreadAnalisi;
        RicercaCentomilaAnalizzata();
        if (HasFatalFailure()) return;
        n = IntestazioneRisultati.NumeroSuperfici;
        // Enough surfaces for the sort in steps, and several steps of each kind.
        ASSERT_GE(n, 4 * RECORD_PER_PASSO);
        // One thread: the steps are the program's smallest. Every poll lets
        // the events through, so that the turns count the steps.
        ThreadAnalisi = 1;
        ImpostaIntervalloInterruzione(0);
        interruzione = ImpostaGestoreInterruzione({});
        InstallaFinestraInterruzione();
        // The main window's pair, in a window of its own, taking every position.
        intervallo = BarraAvanzamentoQt::Intervallo;
        BarraAvanzamentoQt::Intervallo = std::chrono::milliseconds(0);
        finestra = std::make_unique<QWidget>();
        barra = new QProgressBar(finestra.get());
        etichetta = new QLabel(finestra.get());
        ImpostaBarraAvanzamento(barra, etichetta);
        QObject::connect(barra, &QProgressBar::valueChanged, [this](int v) { posizioni.push_back(v); });
        OpzioniAnalisi.RiordinoSuperfici = 1;
        OpzioniAnalisi.RiordinoCrescente = 1;
        OpzioniAnalisi.CriterioRiordino = 0;
        // No current surface: its detail computed again after the sort
        // would be the only difference from the sort in one go.
        SuperficieCorrente = -1;
    }
    void TearDown() override {
        ImpostaBarraAvanzamento(nullptr, nullptr);
        finestra.reset();
        BarraAvanzamentoQt::Intervallo = intervallo;
        ChiudiFinestraInterruzione();
        QCoreApplication::processEvents();
        ImpostaGestoreInterruzione(std::move(interruzione));
        ImpostaIntervalloInterruzione(30);
        RichiestaInterruzione = 0;
        ThreadAnalisi = thread;
        LiberaSuperficiRisultato();
        ContatoriLavoro.RisultatiPresenti = 0;
        progetto.reset();
    }

    // The command, its dialog answered as the user clicks it (criterion
    // `voce`), with a timer that fires at every turn of the event loop and
    // runs `turno` there; the turns counted, and the bar's positions.
    int Comando(const std::function<int()>& comando, const std::function<int(RichiestaModale&)>& dialogo,
                const std::function<void()>& turno) {
        QTimer giro;
        giro.setInterval(0);
        turni = 0;
        posizioni.clear();
        QObject::connect(&giro, &QTimer::timeout, [&] {
            ++turni;
            turno();
        });
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) {
            const int risposta = dialogo(q);
            giro.start();
            return risposta;
        });
        const int esito = comando();
        giro.stop();
        return esito;
    }
    int Riordina(int voce, const std::function<void()>& turno) {
        return Comando([] { return ComandoRiordino(nullptr); },
                       [voce](RichiestaModale& q) {
                           auto* d = qobject_cast<TfrmRiordino*>(q.dialogo);
                           if (!d) return 2;
                           d->RadioG1->ClickVoce(voce);
                           return 1;
                       },
                       turno);
    }
    // The largest move of the bar between two positions (per thousand).
    int PassoMassimo() const {
        int massimo = 0;
        for (size_t k = 1; k < posizioni.size(); ++k) massimo = std::max(massimo, posizioni[k] - posizioni[k - 1]);
        return massimo;
    }

    std::unique_ptr<ProgettoEsempio> progetto;
    int thread = 0, n = 0;
    GestoreInterruzione interruzione;
    std::chrono::milliseconds intervallo{};
    std::unique_ptr<QWidget> finestra;
    QProgressBar* barra = nullptr;
    QLabel* etichetta = nullptr;
    int turni = 0;
    std::vector<int> posizioni;
};

}  // namespace

// The stop pressed while the records are gathered (past half the bar) ends
// the command at the next step: no position of the bar after it, the
// surfaces, the extremes, the summary and the sort criterion exactly as they
// were. Run again to its end (in English), the sort passes the events at
// every step, each step moving the bar by a bounded part of the work, and
// gives what the sort in one go gives.
TEST_F(RispostaRiordino, StopLeavesTheSurfacesAsTheyWereAndTheEndGivesTheSortInOneGo) {
    Istantanea prima;
    prima.Prendi();
    int barraAlloStop = -1;
    size_t posizioniAlloStop = 0;
    QString titolo;
    const int esito = Riordina(2, [&] {
        if (!frmInterrompi || barraAlloStop >= 0 || barra->value() < 500) return;
        titolo = frmInterrompi->windowTitle();
        barraAlloStop = barra->value();
        posizioniAlloStop = posizioni.size();
        SalvaSchermata(*frmInterrompi, "riordino_interruzione.png");
        CliccaMouse(frmInterrompi->btInterrompi);
    });
    ASSERT_GE(barraAlloStop, 0) << "the sort ended before the stop";
    EXPECT_EQ(esito, IDCANCEL);
    EXPECT_EQ(titolo, QStringLiteral("Riordino delle superfici in corso"));
    EXPECT_LT(barraAlloStop, 900);
    // Not one step more after the stop.
    EXPECT_EQ(posizioni.size(), posizioniAlloStop);
    Istantanea dopo;
    dopo.Prendi();
    EXPECT_TRUE(dopo == prima);
    // The criterion the surfaces are sorted by, not the one chosen.
    EXPECT_EQ(OpzioniAnalisi.CriterioRiordino, 0);
    EXPECT_EQ(frmInterrompi, nullptr);
    EXPECT_TRUE(barra->isHidden());
    EXPECT_TRUE(etichetta->text().isEmpty());
    EXPECT_EQ(RichiestaInterruzione, 0);

    struct Inglese {
        int prima = Lingua;
        Inglese() { Lingua = 1; }
        ~Inglese() { Lingua = prima; }
    } inglese;
    titolo.clear();
    EXPECT_EQ(Riordina(2, [&] {
        if (frmInterrompi) titolo = frmInterrompi->windowTitle();
    }), IDOK);
    EXPECT_EQ(titolo, QStringLiteral("Sorting the surfaces"));
    EXPECT_EQ(OpzioniAnalisi.CriterioRiordino, 2);
    // The events passed at every step: the keys, the sort of the keys and
    // the gathering of the records each took several.
    EXPECT_GE(turni, 2 * n / RECORD_PER_PASSO);
    ASSERT_FALSE(posizioni.empty());
    EXPECT_GT(posizioni.back(), 900);
    // No step moved the bar by more than the gathering of its records
    // (half the bar for all of them) and a little more.
    EXPECT_LE(PassoMassimo(), 500 * RECORD_PER_PASSO / n + 30);
    EXPECT_EQ(RichiestaInterruzione, 0);
    for (int i = 1; i < n; ++i) ASSERT_LE(SuperficiAnalizzate[i - 1].area, SuperficiAnalizzate[i].area) << i;
    Istantanea passi;
    passi.Prendi();
    BinReader r(RisultatiRicercaAnalizzata().data(), RisultatiRicercaAnalizzata().size());
    ASSERT_EQ(LeggiRisultati(r), 1);
    SuperficieCorrente = -1;
    OrdinaSuperfici();
    MarcaSuperficiFiltrate();
    AggiornaRiepiloghiMetodi();
    Istantanea unaVolta;
    unaVolta.Prendi();
    EXPECT_TRUE(passi == unaVolta);
}

// "Ricalcolo" with another method sorts the surfaces by its factors; its
// re-sort stopped in the interruption window leaves them in the order of
// the previous method's factors, and that method stays current with its
// extremes, so that the options name the order the table is in. The new
// method's factors are kept; a recalculation left to its end makes the new
// method current and the surfaces sorted by it.
TEST_F(RispostaRiordino, StoppedResortAfterARecalculationKeepsTheOrderTheOptionsName) {
    // By the ratio to the required factor, ascending, as the run sorted them.
    OpzioniAnalisi.CriterioRiordino = 1;
    const int vecchio = OpzioniAnalisi.MetodoCorrente;
    const int nuovo = METODO_FELLENIUS;
    ASSERT_NE(vecchio, nuovo);
    AbilitaMetodi();
    ASSERT_TRUE(MetodiAbilitati[nuovo]);
    Istantanea prima;
    prima.Prendi();
    auto ricalcolo = [nuovo](RichiestaModale& q) {
        auto* d = qobject_cast<TfrmRicalcolo*>(q.dialogo);
        if (!d) return 2;
        d->RadioG1->ClickVoce(nuovo);
        return 1;
    };
    bool fermato = false;
    size_t posizioniAlloStop = 0;
    Comando([] { return ComandoRicalcolo(nullptr); }, ricalcolo, [&] {
        if (fermato || !frmInterrompi || frmInterrompi->windowTitle() != QStringLiteral("Riordino delle superfici in corso"))
            return;
        fermato = true;
        posizioniAlloStop = posizioni.size();
        CliccaMouse(frmInterrompi->btInterrompi);
    });
    ASSERT_TRUE(fermato) << "the re-sort ended before the stop";
    EXPECT_EQ(posizioni.size(), posizioniAlloStop);
    EXPECT_EQ(MetodiAnalizzati[nuovo], 1);
    EXPECT_EQ(OpzioniAnalisi.MetodoCorrente, vecchio);
    EXPECT_EQ(OpzioniAnalisi.CriterioRiordino, 1);
    // The surfaces in their order, by the factors of the method named.
    Istantanea dopo;
    dopo.Prendi();
    EXPECT_EQ(dopo.indici, prima.indici);
    EXPECT_EQ(dopo.fs, prima.fs);
    EXPECT_EQ(IntestazioneRisultati.SuperficieMinimo, prima.minimo);
    for (int i = 1; i < n; ++i)
        ASSERT_LE(ConfrontaSuperfici(SuperficiAnalizzate[i - 1], SuperficiAnalizzate[i]), 0) << i;
    EXPECT_EQ(RichiestaInterruzione, 0);

    // The same recalculation left to its end.
    BinReader r(RisultatiRicercaAnalizzata().data(), RisultatiRicercaAnalizzata().size());
    ASSERT_EQ(LeggiRisultati(r), 1);
    OpzioniAnalisi.MetodoCorrente = vecchio;
    AbilitaMetodi();
    ASSERT_EQ(MetodiAnalizzati[nuovo], 0);
    Comando([] { return ComandoRicalcolo(nullptr); }, ricalcolo, [] {});
    EXPECT_EQ(OpzioniAnalisi.MetodoCorrente, nuovo);
    EXPECT_GE(turni, 2 * n / RECORD_PER_PASSO);
    for (int i = 1; i < n; ++i)
        ASSERT_LE(ConfrontaSuperfici(SuperficiAnalizzate[i - 1], SuperficiAnalizzate[i]), 0) << i;
    ASSERT_GE(IntestazioneRisultati.SuperficieMinimo, 0);
    EXPECT_EQ(IntestazioneRisultati.FSMinimo, SuperficiAnalizzate[0].fs[nuovo][0]);
}
