// The shell's services as the core sees them: message boxes titled by the
// application, the progress pair, and the gate of long work.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Pl_avanzamento.h"
#include "Pl_notifica.h"
#include "RegistroMessaggi.h"

namespace {

struct BarraFinta : BarraAvanzamento {
    bool visibile = false;
    int posizione = -1, massimo = 100;
    std::string etichetta = "x";
    void Visibile(bool v) override { visibile = v; }
    void Posizione(int p) override { posizione = p; }
    void Massimo(int m) override { massimo = m; }
    void Etichetta(const std::string& t) override { etichetta = t; }
};

TEST(Avanzamento, RoutinesDriveTheBoundPairAndDoNothingUnbound) {
    ImpostaBarraAvanzamento(nullptr);
    MostraAvanzamento(10, 1);  // unbound: nothing to touch, no crash
    BarraFinta b;
    ImpostaBarraAvanzamento(&b);
    MostraAvanzamento(0, 4);
    EXPECT_TRUE(b.visibile);
    EXPECT_EQ(b.posizione, 4);
    EXPECT_EQ(b.massimo, 100);  // a zero maximum leaves it
    AggiornaAvanzamento(9, 0, 0);
    EXPECT_EQ(b.posizione, 9);
    EXPECT_EQ(b.massimo, 100);
    EXPECT_EQ(b.etichetta, "Elaborazione 10");
    AggiornaAvanzamento(2, 40, 1);
    EXPECT_EQ(b.massimo, 40);
    EXPECT_EQ(b.etichetta, "Elaboration 3");
    NascondiAvanzamento();
    EXPECT_FALSE(b.visibile);
    EXPECT_EQ(b.etichetta, "");
    // Hiding does not unbind.
    EXPECT_EQ(BarraAvanzamentoCorrente(), &b);
    ImpostaBarraAvanzamento(nullptr);
}

// An observer sees what the work gives the pair, bound or not and through
// a rebinding, after the pair; set again, the one of before comes back.
TEST(Avanzamento, AnObserverSeesEveryCallWhicheverPairIsBound) {
    BarraFinta b, c, osservatore;
    ImpostaBarraAvanzamento(&b);
    EXPECT_EQ(ImpostaOsservatoreAvanzamento(&osservatore), nullptr);
    AggiornaAvanzamento(4, 50, 0);
    EXPECT_EQ(b.posizione, 4);
    EXPECT_EQ(osservatore.posizione, 4);
    EXPECT_EQ(osservatore.massimo, 50);
    EXPECT_EQ(osservatore.etichetta, "Elaborazione 5");
    // A work that moves the pair it is given directly.
    BarraAvanzamentoCorrente()->Posizione(6);
    EXPECT_EQ(b.posizione, 6);
    EXPECT_EQ(osservatore.posizione, 6);
    ImpostaBarraAvanzamento(&c);
    MostraAvanzamento(0, 7);
    EXPECT_EQ(b.posizione, 6);
    EXPECT_EQ(c.posizione, 7);
    EXPECT_TRUE(osservatore.visibile);
    EXPECT_EQ(osservatore.posizione, 7);
    ImpostaBarraAvanzamento(nullptr);
    NascondiAvanzamento();
    EXPECT_FALSE(osservatore.visibile);
    EXPECT_EQ(osservatore.etichetta, "");
    EXPECT_EQ(ImpostaOsservatoreAvanzamento(nullptr), &osservatore);
    // None: the routines do nothing unbound again.
    EXPECT_EQ(BarraAvanzamentoCorrente(), nullptr);
    AggiornaAvanzamento(9, 0, 0);
    EXPECT_EQ(osservatore.posizione, 7);
}

TEST(Avanzamento, MessageBoxesUseTheFourButtonSets) {
    RegistroMessaggi reg;
    reg.Rispondi(6);
    EXPECT_EQ(ChiediMessaggio("Avviare un nuovo lavoro?", 4, "VORN"), 6);
    MostraMessaggio("Fatto", "");
    ASSERT_EQ(reg.Numero(), 2u);
    EXPECT_EQ(reg.Messaggi()[0].titolo, "VORN");
    EXPECT_EQ(reg.Messaggi()[1].flags, 0);
    EXPECT_EQ(reg.Messaggi()[1].titolo, "");  // the handler shows the application's title
}

// The shell's side of the gate as a test sees it: every call recorded, a
// pass through the events running `passo`, the bar's positions kept.
struct Finestra : BarraFinta {
    std::vector<std::string> chiamate;
    std::function<void(int)> passo;
    int passaggi = 0;
    std::vector<int> posizioni;
    GestoreInterruzione prima;
    BarraAvanzamento* barraPrima = BarraAvanzamentoCorrente();
    Finestra() {
        GestoreInterruzione g;
        g.apri = [this](const std::string& d) { chiamate.push_back("apri " + d); };
        g.chiudi = [this] { chiamate.push_back("chiudi"); };
        g.elaboraMessaggi = [this] {
            ++passaggi;
            if (passo) passo(passaggi);
        };
        g.blocca = [this](bool b) { chiamate.push_back(b ? "blocca" : "sblocca"); };
        g.arrestabile = [this](bool a) { chiamate.push_back(a ? "arrestabile" : "inarrestabile"); };
        prima = ImpostaGestoreInterruzione(std::move(g));
        ImpostaBarraAvanzamento(this);
        ImpostaIntervalloInterruzione(0);
    }
    ~Finestra() override {
        ImpostaGestoreInterruzione(std::move(prima));
        ImpostaBarraAvanzamento(barraPrima);
        ImpostaIntervalloInterruzione(30);
        RichiestaInterruzione = 0;
    }
    void Posizione(int p) override { posizioni.push_back(p); }
};

// The outermost gate opens the window and locks the commands, a pending
// stop cleared; each Prosegui lets the events through and answers; a stop
// pressed there is obeyed until the gate closes, which unlocks, closes the
// window, clears the stop and runs what waited for the end.
TEST(LavoroLungo, TheOutermostGateOpensLocksAnswersAndClosesOnce) {
    Finestra f;
    f.passo = [](int k) {
        if (k == 3) RichiestaInterruzione = 1;
    };
    RichiestaInterruzione = 1;
    std::vector<std::string> dopo;
    EXPECT_FALSE(LavoroInCorso());
    {
        LavoroLungo lavoro("Ricalcolo superfici", 1000);
        EXPECT_TRUE(LavoroInCorso());
        EXPECT_EQ(LavoroLungo::Corrente(), &lavoro);
        EXPECT_EQ(RichiestaInterruzione, 0);
        EXPECT_EQ(f.chiamate, (std::vector<std::string>{"apri Ricalcolo superfici", "blocca"}));
        EXPECT_TRUE(f.visibile);
        EXPECT_EQ(f.massimo, 1000);
        DopoLavoro([&] { dopo.push_back(LavoroInCorso() ? "durante" : "dopo"); });
        EXPECT_TRUE(dopo.empty());
        EXPECT_TRUE(lavoro.Prosegui(0.25));
        EXPECT_TRUE(lavoro.Prosegui());
        EXPECT_FALSE(lavoro.Prosegui(0.5));
        EXPECT_FALSE(lavoro.Prosegui());  // until the end
        EXPECT_TRUE(lavoro.Fermato());
        EXPECT_FALSE(lavoro.Cambiati());
        EXPECT_EQ(f.passaggi, 4);
        EXPECT_EQ(f.posizioni, (std::vector<int>{0, 250, 500}));
    }
    EXPECT_EQ(f.chiamate, (std::vector<std::string>{"apri Ricalcolo superfici", "blocca", "sblocca", "chiudi"}));
    EXPECT_FALSE(f.visibile);
    EXPECT_EQ(RichiestaInterruzione, 0);
    EXPECT_EQ(dopo, (std::vector<std::string>{"dopo"}));
    // Without a work: nothing waits, no events, the last stop answered.
    DopoLavoro([&] { dopo.push_back("subito"); });
    EXPECT_EQ(dopo.back(), "subito");
    RichiestaInterruzione = 1;
    EXPECT_FALSE(ProseguiLavoro());
    RichiestaInterruzione = 0;
    EXPECT_TRUE(ProseguiLavoro());
    EXPECT_EQ(f.passaggi, 4);
    EXPECT_EQ(LavoroLungo::Corrente(), nullptr);

    // Throttled: a loop passes through the events at most once per interval
    // (the first Prosegui of a gate always passes); an interval of an hour,
    // so that no pause of a busy machine brings a second pass.
    ImpostaIntervalloInterruzione(3600000);
    {
        LavoroLungo lavoro("x");
        for (int i = 0; i < 100; ++i) lavoro.Prosegui();
    }
    EXPECT_EQ(f.passaggi, 5);
}

// A pass through the events that lasts (a slow repaint on a busy machine)
// is followed by none sooner than it lasted, even with a short interval: the
// work keeps at least half of the thread. Measured from below only, which
// any machine satisfies.
TEST(LavoroLungo, ASlowPassIsFollowedByWorkAsLongAsItLasted) {
    using Orologio = std::chrono::steady_clock;
    Finestra f;
    ImpostaIntervalloInterruzione(1);
    const auto durata = std::chrono::milliseconds(200);
    Orologio::time_point fineLento, inizioSeguente;
    f.passo = [&](int k) {
        if (k == 1) {
            const auto inizio = Orologio::now();
            while (Orologio::now() - inizio < durata) {
            }
            fineLento = Orologio::now();
        } else if (k == 2) {
            inizioSeguente = Orologio::now();
        }
    };
    {
        LavoroLungo lavoro("x");
        while (f.passaggi < 2) lavoro.Prosegui();
    }
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(inizioSeguente - fineLento).count(),
              durata.count());
}

// A gate inside another is part of its work: no window opened or lock
// taken again; its caption while it lives, the outer one's back after; the
// same stop; the bar driven only by a gate that has one, in the stretch of
// the bar the outer work gives it.
TEST(LavoroLungo, AnInnerGateSharesTheWindowTheStopAndTheLock) {
    Finestra f;
    LavoroLungo fuori("Generazione della relazione in corso", 1000);
    f.chiamate.clear();
    {
        const LavoroLungo::Tratto tratto(&fuori, 0.5, 0.9);
        EXPECT_TRUE(fuori.Prosegui(0.5));
        LavoroLungo dentro;  // no bar, no caption
        EXPECT_EQ(LavoroLungo::Corrente(), &dentro);
        EXPECT_TRUE(dentro.Prosegui(0.3));
        {
            LavoroLungo figura("Disegno delle superfici in corso");
            EXPECT_TRUE(ProseguiLavoro());
        }
        RichiestaInterruzione = 1;
        EXPECT_FALSE(dentro.Prosegui());
        EXPECT_FALSE(fuori.Prosegui());
    }
    EXPECT_EQ(f.chiamate, (std::vector<std::string>{"apri Disegno delle superfici in corso",
                                                    "apri Generazione della relazione in corso"}));
    EXPECT_EQ(f.posizioni, (std::vector<int>{0, 700}));
    EXPECT_EQ(LavoroLungo::Corrente(), &fuori);
    RichiestaInterruzione = 0;
    // An inner gate with a bar of its own drives it, labelled with what it
    // counts, and gives the outer one's steps and label back.
    EXPECT_EQ(f.etichetta, "Generazione della relazione in corso");
    AggiornaAvanzamento(41, 0, 0);
    {
        LavoroLungo resistenza("Resistenza interventi", 20);
        EXPECT_EQ(f.massimo, 20);
        EXPECT_EQ(f.etichetta, "Resistenza interventi");
        EXPECT_TRUE(resistenza.Prosegui(0.5));
        EXPECT_EQ(f.posizioni.back(), 10);
    }
    EXPECT_EQ(f.massimo, 1000);
    EXPECT_EQ(f.etichetta, "Generazione della relazione in corso");
}

// A stop asked (the button, the close of the main window) tells the
// interruption window and the watcher once, where none was pending: they
// say from then on that the work stops. The watcher of before comes back
// when one goes.
TEST(LavoroLungo, AStopAskedTellsTheWindowAndTheWatcherOnce) {
    Finestra f;
    int ferma = 0;
    {
        GestoreInterruzione g = ImpostaGestoreInterruzione({});
        g.ferma = [&ferma] { ++ferma; };
        ImpostaGestoreInterruzione(std::move(g));
    }
    std::vector<std::string> detti;
    const OsservaInterruzione fuori([&detti] { detti.push_back("fuori"); });
    LavoroLungo lavoro("Analisi in corso");
    {
        const OsservaInterruzione dentro([&detti] { detti.push_back("dentro"); });
        EXPECT_TRUE(lavoro.Prosegui());
        ChiediInterruzione();
        ChiediInterruzione();
        EXPECT_FALSE(lavoro.Prosegui());
    }
    EXPECT_EQ(RichiestaInterruzione, 1);
    EXPECT_EQ(ferma, 1);
    RichiestaInterruzione = 0;
    ChiediInterruzione();
    EXPECT_EQ(ferma, 2);
    EXPECT_EQ(detti, (std::vector<std::string>{"dentro", "fuori"}));
}

// What the events let run is no part of the work: there the work is not
// current, and a gate made there lets no events through (they are being
// let through) and opens nothing. A rearrangement of the data by those
// events ends the work; the work's own changes between its steps do not.
TEST(LavoroLungo, EventsLetThroughAreNoPartOfTheWorkAndMayNotRearrangeItsData) {
    Finestra f;
    static uint64_t versione = 0;
    ImpostaImprontaLavoro([] { return versione; });
    bool nessunoDentro = false;
    int passaggiDentro = -1;
    f.passo = [&](int k) {
        if (k != 1) return;
        nessunoDentro = LavoroLungo::Corrente() == nullptr;
        LavoroLungo daEvento("paint");
        EXPECT_EQ(LavoroLungo::Corrente(), &daEvento);
        const int prima = f.passaggi;
        EXPECT_TRUE(daEvento.Prosegui());
        passaggiDentro = f.passaggi - prima;
    };
    {
        LavoroLungo lavoro("Riordino delle superfici in corso", 1000);
        const size_t chiamate = f.chiamate.size();
        EXPECT_TRUE(lavoro.Prosegui());
        EXPECT_TRUE(nessunoDentro);
        EXPECT_EQ(passaggiDentro, 0);
        EXPECT_EQ(f.chiamate.size(), chiamate);  // no caption, no window
        ++versione;  // the work's own sort
        EXPECT_TRUE(lavoro.Prosegui());
        f.passo = [](int) { ++versione; };
        EXPECT_FALSE(lavoro.Prosegui());
        EXPECT_TRUE(lavoro.Cambiati());
        EXPECT_TRUE(lavoro.Fermato());
        EXPECT_EQ(RichiestaInterruzione, 0);
    }
    ImpostaImprontaLavoro(nullptr);
}

// Past the point where it could give itself up a work withdraws the stop:
// a stop pressed then is not obeyed, a rearrangement of its data still is.
TEST(LavoroLungo, AWorkThatCannotStopAnyMoreAnswersOnlyForItsData) {
    Finestra f;
    static uint64_t versione = 0;
    ImpostaImprontaLavoro([] { return versione; });
    {
        LavoroLungo lavoro("Riordino delle superfici in corso", 1000);
        lavoro.Inarrestabile();
        EXPECT_EQ(f.chiamate.back(), "inarrestabile");
        RichiestaInterruzione = 1;
        EXPECT_TRUE(lavoro.Prosegui());
        f.passo = [](int) { ++versione; };
        EXPECT_FALSE(lavoro.Prosegui());
    }
    ImpostaImprontaLavoro(nullptr);
}

// What the events let run beside a task may throw (a message box short of
// memory): the task is told to give up and waited for, the exception
// reaches the work's caller, and the program and the gate go on as before:
// the lock released, the window closed, a next work run whole.
TEST(LavoroLungo, APassThroughTheEventsThatThrowsBesideATaskLeavesTheProgramRunning) {
    Finestra f;
    std::atomic<bool> fermato{false};
    f.passo = [](int k) {
        if (k == 2) throw std::bad_alloc();
    };
    bool preso = false;
    try {
        LavoroLungo lavoro("Salvataggio del lavoro in corso", 100);
        EseguiAccanto(&lavoro, [&](CompitoAccanto& c) {
            // Runs until told to give up.
            while (!c.fermo.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            fermato = true;
        });
    } catch (const std::bad_alloc&) {
        preso = true;
    }
    EXPECT_TRUE(preso);
    EXPECT_TRUE(fermato.load());
    EXPECT_FALSE(LavoroInCorso());
    EXPECT_EQ(f.chiamate.back(), "chiudi");
    f.passo = nullptr;
    int fatto = 0;
    {
        LavoroLungo lavoro("Salvataggio del lavoro in corso", 100);
        EXPECT_TRUE(EseguiAccanto(&lavoro, [&](CompitoAccanto&) { fatto = 1; }));
    }
    EXPECT_EQ(fatto, 1);
    // The window's side throwing as the gate closes, while the work's own
    // exception goes by: the gate closes all the same.
    f.chiamate.clear();
    GestoreInterruzione g = ImpostaGestoreInterruzione({});
    GestoreInterruzione lancia = g;
    lancia.chiudi = [] { throw std::bad_alloc(); };
    ImpostaGestoreInterruzione(std::move(lancia));
    preso = false;
    try {
        LavoroLungo lavoro("Salvataggio del lavoro in corso", 100);
        throw std::runtime_error("lavoro");
    } catch (const std::runtime_error&) {
        preso = true;
    }
    ImpostaGestoreInterruzione(std::move(g));
    EXPECT_TRUE(preso);
    EXPECT_FALSE(LavoroInCorso());
    EXPECT_EQ(f.chiamate.back(), "sblocca");
}

TEST(Notifica, BitsOfTheElementsAndTheCoreSender) {
    EXPECT_EQ(BitNotifica(MSG_GRAPH) | BitNotifica(MSG_DATACNG) | BitNotifica(MSG_AZZERAANA) | BitNotifica(MSG_AZZERAARM) |
                  BitNotifica(MSG_AZZERAMODELLO),
              NOTIFICA_TUTTO);
    int ricevuto = 0;
    GestoreNotifica prima = ImpostaGestoreNotifica([&](int bits, int) { ricevuto = bits; });
    NotificaFinestraPrincipale(NOTIFICA_TUTTO);
    EXPECT_EQ(ricevuto, 31);
    ImpostaGestoreNotifica(std::move(prima));
}

}  // namespace
