// The window keeps answering while the "Riordino" command sorts a great many
// surfaces: the sort goes in steps between which the events pass, the
// progress bar moves, and the stop button of the interruption window, pressed
// as the user presses it, ends the sort at once with the surfaces exactly as
// they were. A sort left to its end gives the order of the sort in one go.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ApplicazioneProva.h"
#include "Dati.h"
#include "ImmaginiProva.h"
#include "Pl_avanzamento.h"
#include "ProgettoEsempio.h"
#include "TastiProva.h"
#include "QtAvanzamento.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "U_frmfiltro.h"
#include "U_frminterrompi.h"
#include "U_comandirisultati.h"
#include "U_ricalcolo.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Ze_parallelo.h"

namespace {

using Orologio = std::chrono::steady_clock;

double Ms(Orologio::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The longest wait the test accepts between two turns of the event loop and
// between the stop and the end of the command, on one thread: the steps of
// the sort last a few milliseconds in an optimised build, the bound leaves
// room for a machine busy with other tests, and far more for the
// sanitizers' build, which is many times slower. The sort of this many
// surfaces in one go takes well over the bound.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr double ATTESA_MASSIMA_MS = 2500.0;
constexpr int N = 250000;
#else
constexpr double ATTESA_MASSIMA_MS = 250.0;
constexpr int N = 1000000;
#endif

// N surfaces computed with the current method, of varied volumes (many
// equal ones) and factors: the same table at every call.
void Superfici() {
    LiberaSuperficiRisultato();
    ASSERT_TRUE(SuperficiAnalizzate.Ridimensiona(N));
    IntestazioneRisultati.NumeroSuperfici = N;
    ContatoriLavoro.RisultatiPresenti = 1;
    for (int32_t& m : MetodiAnalizzati) m = 0;
    const int m = OpzioniAnalisi.MetodoCorrente;
    MetodiAnalizzati[m] = 1;
    uint32_t s = 4321;
    auto caso = [&s](uint32_t k) {
        s = s * 1664525u + 1013904223u;
        return static_cast<double>((s >> 8) % k);
    };
    for (int i = 0; i < N; ++i) {
        CerchioCritico& c = SuperficiAnalizzate[i];
        c.centro = PuntoR(40 + caso(20), 50 + caso(15));
        c.raggio = 20 + caso(15);
        c.estremoIniziale = PuntoR(20 + caso(10), 40);
        c.estremoFinale = PuntoR(60 + caso(10), 45);
        c.area = 50 + 5 * caso(3000);
        c.indice = i;
        c.colonneFS = 1;
        c.AllocaRisultati();
        c.stato[m] = 1;
        c.fs[m][0] = 1.0 + 0.001 * caso(2000);
    }
    MarcaSuperficiFiltrate();
    AggiornaRiepiloghiMetodi();
    EstremiRisultati(m);
}

// The records as bytes, with the header's extremes and the summary of the
// current method.
struct Istantanea {
    std::vector<unsigned char> record;
    int minimo = 0, massimo = 0, riepilogoMinimo = 0, riepilogoMassimo = 0;
    void Prendi() {
        const auto* p = reinterpret_cast<const unsigned char*>(SuperficiAnalizzate.begin());
        record.assign(p, p + sizeof(CerchioCritico) * static_cast<size_t>(SuperficiAnalizzate.Numero()));
        minimo = IntestazioneRisultati.SuperficieMinimo;
        massimo = IntestazioneRisultati.SuperficieMassimo;
        riepilogoMinimo = RiepilogoMetodo[OpzioniAnalisi.MetodoCorrente].SuperficieMinimo;
        riepilogoMassimo = RiepilogoMetodo[OpzioniAnalisi.MetodoCorrente].SuperficieMassimo;
    }
    // The table and the header as they are now equal what was taken.
    bool Uguale() const {
        const int m = OpzioniAnalisi.MetodoCorrente;
        return sizeof(CerchioCritico) * static_cast<size_t>(SuperficiAnalizzate.Numero()) == record.size() &&
               std::memcmp(SuperficiAnalizzate.begin(), record.data(), record.size()) == 0 &&
               IntestazioneRisultati.SuperficieMinimo == minimo && IntestazioneRisultati.SuperficieMassimo == massimo &&
               RiepilogoMetodo[m].SuperficieMinimo == riepilogoMinimo &&
               RiepilogoMetodo[m].SuperficieMassimo == riepilogoMassimo;
    }
};

class RispostaRiordino : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        progetto = std::make_unique<ProgettoEsempio>();
        thread = ThreadAnalisi;
        // One thread: the steps must be short on one core.
        ThreadAnalisi = 1;
        interruzione = ImpostaGestoreInterruzione({});
        InstallaFinestraInterruzione();
        // The main window's pair, in a window of its own.
        finestra = std::make_unique<QWidget>();
        barra = new QProgressBar(finestra.get());
        etichetta = new QLabel(finestra.get());
        ImpostaBarraAvanzamento(barra, etichetta);
        OpzioniAnalisi.RiordinoSuperfici = 1;
        OpzioniAnalisi.RiordinoCrescente = 1;
        OpzioniAnalisi.CriterioRiordino = 0;
        // No current surface: its detail computed again after the sort
        // would be the only difference from the sort in one go.
        SuperficieCorrente = -1;
        Superfici();
    }
    void TearDown() override {
        ImpostaBarraAvanzamento(nullptr, nullptr);
        finestra.reset();
        ChiudiFinestraInterruzione();
        QCoreApplication::processEvents();
        ImpostaGestoreInterruzione(std::move(interruzione));
        RichiestaInterruzione = 0;
        ThreadAnalisi = thread;
        LiberaSuperficiRisultato();
        IntestazioneRisultati.NumeroSuperfici = 0;
        ContatoriLavoro.RisultatiPresenti = 0;
        progetto.reset();
    }

    // The command, its dialog answered "by volume" as the user clicks it,
    // with a timer that fires at every turn of the event loop: the longest
    // time between two turns (from the answer to the end of the command) in
    // pausaMassima. At every turn `turno` runs.
    int Riordina(const std::function<void()>& turno) {
        QTimer giro;
        giro.setInterval(0);
        Orologio::time_point ultimo{};
        pausaMassima = 0;
        turni = 0;
        // The time the test itself takes at a turn (a screenshot) is not
        // the program's.
        QObject::connect(&giro, &QTimer::timeout, [&] {
            pausaMassima = std::max(pausaMassima, Ms(Orologio::now() - ultimo));
            ++turni;
            turno();
            ultimo = Orologio::now();
        });
        // The clock starts once the dialog is answered: the user's own
        // answer comes through the dialog's event loop.
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) {
            auto* d = qobject_cast<TfrmRiordino*>(q.dialogo);
            if (!d) return 2;
            d->RadioG1->ClickVoce(2);
            ultimo = Orologio::now();
            giro.start();
            return 1;
        });
        const int esito = ComandoRiordino(nullptr);
        giro.stop();
        pausaMassima = std::max(pausaMassima, Ms(Orologio::now() - ultimo));
        return esito;
    }

    std::unique_ptr<ProgettoEsempio> progetto;
    int thread = 0;
    GestoreInterruzione interruzione;
    std::unique_ptr<QWidget> finestra;
    QProgressBar* barra = nullptr;
    QLabel* etichetta = nullptr;
    double pausaMassima = 0;
    int turni = 0;
};

}  // namespace

// The stop pressed while the records are gathered (past half the bar) ends
// the command at once: the surfaces, the extremes, the summary and the sort
// criterion exactly as they were. Run again to its end (in
// English), the sort gives what the sort in one go gives.
TEST_F(RispostaRiordino, StopLeavesTheSurfacesAsTheyWereAndTheEndGivesTheSortInOneGo) {
    Istantanea prima;
    prima.Prendi();
    Orologio::time_point stop{};
    int barraAlloStop = -1;
    QString titolo;
    const int esito = Riordina([&] {
        if (!frmInterrompi || stop != Orologio::time_point{} || barra->value() < 500) return;
        titolo = frmInterrompi->windowTitle();
        barraAlloStop = barra->value();
        SalvaSchermata(*frmInterrompi, "riordino_interruzione.png");
        stop = Orologio::now();
        CliccaMouse(frmInterrompi->btInterrompi);
    });
    const auto fine = Orologio::now();
    ASSERT_NE(stop, Orologio::time_point{}) << "the sort ended before the stop";
    EXPECT_EQ(esito, IDCANCEL);
    EXPECT_EQ(titolo, QStringLiteral("Riordino delle superfici in corso"));
    EXPECT_LT(barraAlloStop, 900);
    EXPECT_LT(Ms(fine - stop), ATTESA_MASSIMA_MS);
    EXPECT_LT(pausaMassima, ATTESA_MASSIMA_MS);
    EXPECT_GT(turni, 3);
    EXPECT_TRUE(prima.Uguale());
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
    int barraMassima = 0;
    EXPECT_EQ(Riordina([&] {
        if (frmInterrompi) titolo = frmInterrompi->windowTitle();
        barraMassima = std::max(barraMassima, barra->value());
    }), IDOK);
    EXPECT_EQ(titolo, QStringLiteral("Sorting the surfaces"));
    EXPECT_EQ(OpzioniAnalisi.CriterioRiordino, 2);
    EXPECT_GT(barraMassima, 900);
    EXPECT_LT(pausaMassima, ATTESA_MASSIMA_MS);
    EXPECT_EQ(RichiestaInterruzione, 0);
    for (int i = 1; i < N; ++i) ASSERT_LE(SuperficiAnalizzate[i - 1].area, SuperficiAnalizzate[i].area) << i;
    Istantanea passi;
    passi.Prendi();
    Superfici();
    OrdinaSuperfici();
    MarcaSuperficiFiltrate();
    AggiornaRiepiloghiMetodi();
    EXPECT_TRUE(passi.Uguale());
}
