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
// are counted (the work's passes through the events, the positions it
// gives the bar).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Analisi.h"
#include "ApplicazioneProva.h"
#include "AvanzamentoRegistrato.h"
#include "Dati.h"
#include "ImmaginiProva.h"
#include "LavoroProva.h"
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
// 8,192 records are taken, or 512 records gathered in their new places,
// or one block of 65,536 keys sorted or merged (U_ricalcolo.cpp).
constexpr int RECORD_PER_PASSO = 512;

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
        // the events through, so that the passes count the steps.
        ThreadAnalisi = 1;
        ImpostaIntervalloInterruzione(0);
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
    }
    void TearDown() override {
        ImpostaBarraAvanzamento(nullptr, nullptr);
        finestra.reset();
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
    // `voce`), `turno` run at every pass of its work through the events and
    // `posizione` at every position it gives the bar; the passes counted,
    // and the positions (while it runs, Barra() is the last one and
    // Posizioni() their number).
    int Comando(const std::function<int()>& comando, const std::function<int(RichiestaModale&)>& dialogo,
                const std::function<void()>& turno, const std::function<void(int)>& posizione = nullptr) {
        AvanzamentoRegistrato avanzamento;
        avanzamento.alPassaggio = turno;
        avanzamento.allaPosizione = posizione;
        registrato = &avanzamento;
        RisponditoreScritto r;
        r.Rispondi(dialogo);
        const int esito = comando();
        turni = avanzamento.passaggi;
        posizioni = avanzamento.posizioni;
        registrato = nullptr;
        return esito;
    }
    int Barra() const { return registrato ? registrato->Ultima() : 0; }
    size_t Posizioni() const { return registrato ? registrato->posizioni.size() : 0; }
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
    // The surfaces sorted by volume as the sort in one go sorts the results
    // read again, with its extremes, summaries and filter's counts.
    void EsigiComeInUnaVolta() {
        for (int i = 1; i < n; ++i) ASSERT_LE(SuperficiAnalizzate[i - 1].area, SuperficiAnalizzate[i].area) << i;
        Istantanea passi;
        passi.Prendi();
        const RecordFiltroSuperfici filtro = FiltroSuperficiAnalizzate;
        BinReader r(RisultatiRicercaAnalizzata().data(), RisultatiRicercaAnalizzata().size());
        ASSERT_EQ(LeggiRisultati(r), 1);
        SuperficieCorrente = -1;
        OrdinaSuperfici();
        MarcaSuperficiFiltrate();
        AggiornaRiepiloghiMetodi();
        Istantanea unaVolta;
        unaVolta.Prendi();
        EXPECT_TRUE(passi == unaVolta);
        EXPECT_EQ(FiltroSuperficiAnalizzate.SuperficiFiltrate, filtro.SuperficiFiltrate);
        EXPECT_EQ(FiltroSuperficiAnalizzate.UltimaFiltrata, filtro.UltimaFiltrata);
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
    std::unique_ptr<QWidget> finestra;
    QProgressBar* barra = nullptr;
    QLabel* etichetta = nullptr;
    int turni = 0;
    std::vector<int> posizioni;
    AvanzamentoRegistrato* registrato = nullptr;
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
        if (!frmInterrompi || barraAlloStop >= 0 || Barra() < 500) return;
        titolo = frmInterrompi->windowTitle();
        barraAlloStop = Barra();
        posizioniAlloStop = Posizioni();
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
    // The events passed at every step: the keys (a step every 8,192), the
    // sort of the keys and the gathering of the records (a step every
    // RECORD_PER_PASSO) each took several.
    EXPECT_GE(turni, n / RECORD_PER_PASSO + n / 8192);
    ASSERT_FALSE(posizioni.empty());
    EXPECT_GT(posizioni.back(), 900);
    // No step moved the bar by more than a small part of it (the largest:
    // a piece of the sort of the keys).
    EXPECT_LE(PassoMassimo(), 40);
    EXPECT_EQ(RichiestaInterruzione, 0);
    EsigiComeInUnaVolta();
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
        posizioniAlloStop = Posizioni();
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

// Once the records have moved (the bar past nine tenths) the rest of the
// sort goes in steps too: the extremes, the filter's marks and the
// summaries, a pass over every record each, a few thousand records a step
// with the events passing between them. A stop pressed then comes too late
// to undo the sort: the command ends as a whole sort, with the extremes and
// summaries of the sort in one go.
TEST_F(RispostaRiordino, AfterTheRecordsMoveTheRestGoesInStepsAndEnds) {
    int turniDopo = 0;
    bool premuto = false;
    const int esito = Riordina(2, [&] {
        if (!frmInterrompi || Barra() <= 900) return;
        ++turniDopo;
        if (premuto) return;
        premuto = true;
        CliccaMouse(frmInterrompi->btInterrompi);
    });
    ASSERT_TRUE(premuto) << "the sort ended before its last passes";
    EXPECT_EQ(esito, IDOK);
    EXPECT_EQ(OpzioniAnalisi.CriterioRiordino, 2);
    EXPECT_EQ(RichiestaInterruzione, 0);
    // Three passes of a step every 8,192 records (one thread) at least.
    EXPECT_GE(turniDopo, 3 * (n / 8192));
    EXPECT_LE(PassoMassimo(), 40);
    EsigiComeInUnaVolta();
}

// The passes over every record in steps give what they give in one go: the
// grid's cells and the extremes of a method, the marks of the results
// filter; the work's Prosegui is asked after every 8,192 records (one
// thread). A pass whose steps let something change the table (here a
// surface dropped) ends there and writes nothing.
TEST_F(RispostaRiordino, PassesInStepsGiveTheOneGoResultsAndStopWhenTheTableChanges) {
    const int m = OpzioniAnalisi.MetodoCorrente;
    ASSERT_TRUE(MagliaEsistente());
    auto celle = [] {
        std::vector<double> v;
        for (int i = 0; i < RigheMagliaCentri; ++i)
            for (int j = 0; j < ColonneMagliaCentri; ++j) {
                v.push_back(MagliaCentri[i][j].Stato);
                v.push_back(MagliaCentri[i][j].FSMinimo);
            }
        return v;
    };
    auto estremi = [m] {
        const RecordIntestazioneRisultati& h = IntestazioneRisultati;
        return std::vector<double>{h.FSMinimo, h.FSMassimo, double(h.SuperficieMinimo), double(h.SuperficieMassimo),
                                   double(RiepilogoMetodo[m].SuperficieMinimo), double(RiepilogoMetodo[m].SuperficieMassimo)};
    };
    AggiornaEstremiFS(m);
    const std::vector<double> celleUnaVolta = celle(), estremiUnaVolta = estremi();
    // A filter by volume that hides some of the surfaces.
    RecordFiltroSuperfici& f = FiltroSuperficiAnalizzate;
    f.FiltraVolume = 1;
    f.VolumeMin = SuperficiAnalizzate[n / 3].area;
    f.VolumeMax = SuperficiAnalizzate[n / 2].area;
    MarcaSuperficiFiltrate();
    std::vector<uint8_t> segniUnaVolta;
    for (const CerchioCritico& c : SuperficiAnalizzate) segniUnaVolta.push_back(static_cast<uint8_t>(c.nascostoFiltro));
    const RecordFiltroSuperfici filtroUnaVolta = f;
    ASSERT_GT(f.SuperficiFiltrate, 0);
    ASSERT_LT(f.SuperficiFiltrate, n);

    // Everything undone (the cells that hold no exclusion code), then made
    // again in steps.
    for (int i = 0; i < RigheMagliaCentri; ++i)
        for (int j = 0; j < ColonneMagliaCentri; ++j)
            if (MagliaCentri[i][j].Stato >= 0) MagliaCentri[i][j].FSMinimo = 0.5;
    IntestazioneRisultati.SuperficieMinimo = IntestazioneRisultati.SuperficieMassimo = -1;
    for (CerchioCritico& c : SuperficiAnalizzate) c.nascostoFiltro = 0;
    f.SuperficiFiltrate = 0;
    const int attesi = (n + 8191) / 8192;
    {
        LavoroProva l;
        EXPECT_TRUE(AggiornaEstremiFS(m, &l.Lavoro()));
        EXPECT_EQ(l.passaggi, 2 * attesi);
    }
    EXPECT_EQ(celle(), celleUnaVolta);
    EXPECT_EQ(estremi(), estremiUnaVolta);
    {
        LavoroProva l;
        EXPECT_TRUE(MarcaSuperficiFiltrate(&l.Lavoro()));
        EXPECT_EQ(l.passaggi, attesi);
    }
    std::vector<uint8_t> segni;
    for (const CerchioCritico& c : SuperficiAnalizzate) segni.push_back(static_cast<uint8_t>(c.nascostoFiltro));
    EXPECT_EQ(segni, segniUnaVolta);
    EXPECT_EQ(f.SuperficiFiltrate, filtroUnaVolta.SuperficiFiltrate);
    EXPECT_EQ(f.PrimaFiltrata, filtroUnaVolta.PrimaFiltrata);
    EXPECT_EQ(f.UltimaFiltrata, filtroUnaVolta.UltimaFiltrata);

    // The table cut at the second step: each pass ends there, nothing written.
    auto taglia = [](int passaggio) {
        if (passaggio == 2) SuperficiAnalizzate.Tronca(SuperficiAnalizzate.Numero() - 1);
    };
    const std::vector<double> celleDopo = celle(), estremiDopo = estremi();
    {
        LavoroProva l(taglia);
        EXPECT_FALSE(AggiornaMagliaFS(m, &l.Lavoro()));
        EXPECT_EQ(l.passaggi, 2);
    }
    EXPECT_EQ(celle(), celleDopo);
    {
        LavoroProva l(taglia);
        EXPECT_FALSE(EstremiRisultati(m, &l.Lavoro()));
        EXPECT_EQ(l.passaggi, 2);
    }
    EXPECT_EQ(estremi(), estremiDopo);
    {
        LavoroProva l(taglia);
        EXPECT_FALSE(MarcaSuperficiFiltrate(&l.Lavoro()));
        EXPECT_EQ(l.passaggi, 2);
    }
    EXPECT_EQ(f.SuperficiFiltrate, filtroUnaVolta.SuperficiFiltrate);
    f = RecordFiltroSuperfici();
}

// "Ricalcolo" computes the surfaces in rounds that end when their time on
// the program's clock is over, so that a slow method makes short rounds:
// with a clock that moves 1/128 s at each look, a round of 20 ms takes three
// surfaces (without that bound, 256). The stop pressed in the interruption
// window ends the recalculation at the end of its round: no round after it,
// the surfaces computed those of the rounds done, the method's summary (made
// again by the sort that follows) counting those with a factor.
TEST_F(RispostaRiordino, RecalculationRoundsEndWithTheirTime) {
    double adesso = 0.0;
    const std::function<double()> orologio = ImpostaOrologio([&adesso] { return adesso += 1.0 / 128; });
    const int nuovo = METODO_FELLENIUS;
    AbilitaMetodi();
    ASSERT_TRUE(MetodiAbilitati[nuovo]);
    ASSERT_EQ(MetodiAnalizzati[nuovo], 0);
    // The bar's positions of the recalculation (its window open: the sort
    // after it has a window of its own).
    std::vector<int> giri;
    int dopoStop = 0;
    bool premuto = false;
    auto posizione = [&](int v) {
        if (!frmInterrompi || frmInterrompi->windowTitle() == QStringLiteral("Riordino delle superfici in corso")) return;
        giri.push_back(v);
        if (premuto) ++dopoStop;
    };
    Comando([] { return ComandoRicalcolo(nullptr); },
            [nuovo](RichiestaModale& q) {
                auto* d = qobject_cast<TfrmRicalcolo*>(q.dialogo);
                if (!d) return 2;
                d->RadioG1->ClickVoce(nuovo);
                return 1;
            },
            [&] {
                if (premuto || !frmInterrompi || !frmInterrompi->windowTitle().startsWith(QStringLiteral("Ricalcolo")) ||
                    giri.size() < 10)
                    return;
                premuto = true;
                CliccaMouse(frmInterrompi->btInterrompi);
            },
            posizione);
    ImpostaOrologio(orologio);
    ASSERT_TRUE(premuto) << "the recalculation ended before the stop";
    EXPECT_EQ(dopoStop, 0);
    ASSERT_GE(giri.size(), 10u);
    for (size_t k = 1; k < giri.size(); ++k) {
        EXPECT_GE(giri[k] - giri[k - 1], 1) << k;
        EXPECT_LE(giri[k] - giri[k - 1], 3) << k;
    }
    int calcolate = 0, conFattore = 0;
    for (const CerchioCritico& c : SuperficiAnalizzate) {
        calcolate += c.stato[nuovo] != 0;
        conFattore += c.stato[nuovo] == STATO_FS_CALCOLATO;
    }
    EXPECT_EQ(calcolate, giri.back());
    EXPECT_EQ(RiepilogoMetodo[nuovo].NumeroCalcolate, conFattore);
    EXPECT_EQ(RichiestaInterruzione, 0);
}
