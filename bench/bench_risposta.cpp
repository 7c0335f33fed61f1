// The answer of the window during the long work on about a million analysed
// surfaces: ACADS 1(a) searched on 146 x 146 centres with 100 radii each
// (985,550 surfaces), analysed by the program and kept in a temporary
// project folder of the benchmark (removed at the end), then opened afresh
// for each measure. Each measure runs one command from the event loop as
// the user starts it, the results window showing view 7 (the surfaces by
// conditions) at 1280 x 800:
// - view 7 shown for the first time (the lines of every surface built and
//   drawn);
// - one resize of the program's main window, the results window maximised
//   in its area showing view 7 drawn whole: the view drawn once more;
// - "Riordino" by volume, then the window drawn again;
// - "Ricalcolo" with the first method not yet computed (Fellenius when the
//   project allows it), the re-sort and the window drawn again;
// - the report that lists every surface ("Genera", the user keeps the whole
//   list), without figures;
// - the report with its figures (the profile, the maps and contours of the
//   factors, the critical surface and its forces), listing the lowest
//   surfaces of each method, while the window shows view 7 drawn whole;
// - the DXF export of view 7 drawn whole, and the closing of an analysis
//   run (the grid's cells, the sort by factor, the extremes) on the table;
// - "Apri" of the project on a new project (its files read, the results
//   window opened again on it and drawn), "Salva" of the project open
//   while view 7 shows (its files written whole, to the disk), the same
//   save started by the automatic save's tick of the program's main window,
//   and "Apri" of the project while it is open (the one open before let
//   go);
// - "Interrompi" pressed while "Avvia analisi" of the program's main window
//   runs on the project without its results, the windows a user has open
//   during a run (the error list, the results window maximised in the main
//   window's area, the interruption window), once a twentieth and once a
//   quarter of the surfaces are committed, until the results of the
//   surfaces computed are shown (the results window drawn on the critical
//   surface, the summary and the error list shown); beside it the longest
//   pause of the event loop during the run before the click (pausa_corsa_ms:
//   how long a click may wait). Target: the results within 0.5 s of the
//   click (obiettivo_s) on an otherwise idle 8-core machine, on one thread
//   and on every core;
// - "Azzera analisi" answered "Sì" in the main window while the results
//   window, maximised in it, shows view 7;
// - "Accetta" in the dialog of view 7's conditions (the factors up to the
//   one below which a sixth of the surfaces lie), until the view is drawn
//   with the surfaces chosen and their table is shown.
// Reported: the longest pause between two turns of the event loop
// (pausa_ms), the most processor time the main thread spent between two
// turns (pausa_cpu_ms: on a loaded machine what the pause would be without
// the wait for a processor, when the work is the main thread's), how many
// turns there were, and the seconds of the whole command; on one thread
// (argument 1) and on every core (0). Target: every pause under 100 ms on an
// otherwise idle machine. The loop turns at most every 30 ms during long
// work (LavoroLungo::Prosegui), so a pause is that and one step.
//
//   build/bench/bench_risposta
//   VORN_PAUSE_MS=50 build/bench/bench_risposta --benchmark_filter=Riordino/1
//
// the second writes where the main thread is during every pause longer
// than 50 ms (see Sorveglia below).
//
// The full size runs when asked: without --benchmark_min_time, or with 0.1
// or more (a few minutes in all; the analysis itself takes seconds on every
// core, a report of half a gigabyte is written twice). A brief run
// (--benchmark_min_time under 0.1, as the test command runs every benchmark
// once so that none rots) searches 30 x 30 centres with 20 radii over the
// same area instead, in seconds. The pauses depend on how busy the machine
// is: pin the run (taskset) on otherwise idle cores for figures to compare.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Analisi.h"
#include "ApplicazioneQt.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "Gestionerelazione.h"
#include "Main.h"
#include "U_frel.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "Pl_shell.h"
#include "QtAvanzamento.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "RegistroMessaggi.h"
#include "U_comandirisultati.h"
#include "U_filtro.h"
#include "U_frmcerchi.h"
#include "U_frmfiltro.h"
#include "U_frmgrafica.h"
#include "U_frmerrori.h"
#include "U_frminterrompi.h"
#include "U_frmopzioniambiente.h"
#include "U_frmrisultatisintesi.h"
#include "U_generarelazione.h"
#include "Relazionevorn.h"
#include "U_lineesuperfici.h"
#include "U_ricalcolo.h"
#include "U_configurazione.h"
#include "U_lavoro.h"
#include "U_progetto.h"
#include "U_statusfile.h"
#include "U_viste.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Ze_parallelo.h"

namespace {

namespace fs = std::filesystem;
using Orologio = std::chrono::steady_clock;

// A brief run: the small search.
bool Breve = false;

double Ms(Orologio::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The processor time of the calling thread, microseconds: on a loaded
// machine the time the main thread worked, without the time it waited for a
// processor.
int64_t CpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}
double MsProcessore() { return static_cast<double>(CpuUs()) / 1e3; }

// The analysed project, made once per process in a folder of its own.
class ProgettoMilione {
public:
    ProgettoMilione() {
        AssicuraApplicazione();
        InstallaAgganciAnalisi();
        const fs::path progetto = cartella_ / "acads";
        fs::create_directories(progetto);
        fs::copy_file(PercorsoSorgente("tests/data/progetti/results-acads1a-dati.dat"), progetto / NOME_FILE_DATI);
        vrn_ = (cartella_ / "acads.vrn").generic_string();
        FileStato.CartellaProgetto = progetto.generic_string();
        if (FileStato.ScriviFileStato(vrn_) != 1) return;
        int legacy = 0;
        if (LeggiDati(vrn_, legacy) != 1) return;
        // The search as the user sets it in "Superfici di rottura": 146 x 146
        // centres 0.12 m apart over the slope from (36, 40), 100 radii each
        // from 14 m, 0.2 m apart.
        RecordOpzioniAnalisi& o = OpzioniAnalisi;
        o.TipiSuperficie = 1;
        o.CerchiMagliaRaggio = 1;
        o.OrigineMaglia = PuntoR(36, 40);
        o.PassoMagliaX = o.PassoMagliaY = Breve ? 0.6 : 0.12;
        o.PuntiMagliaX = o.PuntiMagliaY = Breve ? 30 : 146;
        o.Raggio = 14;
        o.RaggioVariabile = 1;
        o.IncrementoRaggio = Breve ? 1.0 : 0.2;
        o.NumeroIncrementi = Breve ? 20 : 100;
        o.MetodoCorrente = METODO_BISHOP;
        const int thread = ThreadAnalisi;
        ThreadAnalisi = 0;
        const auto inizio = Orologio::now();
        {
            GestoreMessaggi risposte = ImpostaGestoreMessaggi([](const MessaggioPiattaforma&) { return IDYES; });
            AnalisiPendio analisi(1);
            analisi.NumeroConfermato = 1;
            analisi.AnalizzaSuperfici();
            ImpostaGestoreMessaggi(std::move(risposte));
        }
        secondiAnalisi_ = std::chrono::duration<double>(Orologio::now() - inizio).count();
        ThreadAnalisi = thread;
        superfici_ = IntestazioneRisultati.NumeroSuperfici;
        pronto_ = superfici_ > 0 && SalvaDati(0) == 1;
    }
    ~ProgettoMilione() {
        LiberaSuperficiRisultato();
    }

    // The project opened from its folder, as "Apri" opens it.
    bool Apri() const {
        if (!pronto_) return false;
        int legacy = 0;
        return LeggiDati(vrn_, legacy) == 1 && IntestazioneRisultati.NumeroSuperfici == superfici_;
    }
    int Superfici() const { return superfici_; }
    double SecondiAnalisi() const { return secondiAnalisi_; }
    std::string Cartella() const { return (cartella_ / "acads").generic_string(); }
    std::string Vrn() const { return vrn_; }
    std::string CartellaConfigurazione() const { return cartella_.Percorso().generic_string(); }

private:
    CartellaTemporanea cartella_{"bench_risposta"};
    std::string vrn_;
    int superfici_ = 0;
    double secondiAnalisi_ = 0;
    bool pronto_ = false;
};

ProgettoMilione& Progetto() {
    static ProgettoMilione p;
    return p;
}

// Where the long pauses are (VORN_PAUSE_MS=n): while a measure runs, a
// watching thread signals the main thread every 15 ms of a pause longer than
// n ms, and the main thread writes its stack on the error output (the
// program's frames as offsets in the benchmark, for addr2line -f -C -e),
// under a line "== <ms of the pause> cpu <ms of its processor time>".
std::atomic<int64_t> UltimoGiroNs{0}, UltimoGiroCpuUs{0};
std::atomic<bool> MisuraInCorso{false};

int64_t AdessoNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Orologio::now().time_since_epoch()).count();
}

void ScriviPila(int) {
    void* pila[80];
    const int n = backtrace(pila, 80);
    char riga[80];
    const int k = std::snprintf(riga, sizeof riga, "== %lld ms cpu %lld\n",
                                static_cast<long long>((AdessoNs() - UltimoGiroNs.load()) / 1000000),
                                static_cast<long long>((CpuUs() - UltimoGiroCpuUs.load()) / 1000));
    if (write(2, riga, static_cast<size_t>(k)) < 0) return;
    backtrace_symbols_fd(pila, n, 2);
}

class Sentinella {
public:
    Sentinella() {
        const char* e = std::getenv("VORN_PAUSE_MS");
        const int64_t soglia = e ? std::atoll(e) * 1000000 : 0;
        if (soglia <= 0) return;
        std::signal(SIGPROF, ScriviPila);
        filo_ = std::thread([this, soglia, principale = pthread_self()] {
            int64_t ultima = 0;
            while (!fine_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                const int64_t adesso = AdessoNs();
                if (!MisuraInCorso || adesso - UltimoGiroNs.load() < soglia || adesso - ultima < 15000000) continue;
                ultima = adesso;
                pthread_kill(principale, SIGPROF);
            }
        });
    }
    ~Sentinella() {
        fine_ = true;
        if (filo_.joinable()) filo_.join();
    }

private:
    std::thread filo_;
    std::atomic<bool> fine_{false};
};

// Made on the main thread at the first measure.
void Sorveglia() { static Sentinella s; }

// The turns of the event loop while a command runs from it.
struct Pause {
    double massima = 0;  // ms
    double massimaCpu = 0;  // ms of the main thread's processor time
    int turni = 0;
    double secondi = 0;
    // The longest pause before the clock started (when partenza() was
    // called from inside the command), ms.
    double primaDellaPartenza = 0;
};

// Runs comando from the event loop (a timer of the loop starts it, as a
// click would) and keeps the loop turning until fatto() says the window is
// at rest after it; meanwhile a timer that fires at every turn records the
// longest time between two turns. The clock starts with the command, or
// when partenza() is called from inside it (after a dialog's answer).
Pause MisuraPause(const std::function<void(const std::function<void()>& partenza)>& comando,
                  const std::function<bool()>& fatto) {
    Pause p;
    Orologio::time_point ultimo{}, inizio{};
    double ultimoCpu = 0;
    bool avviato = false, finito = false;
    auto parti = [&] {
        // What was measured before the start does not count, but for the
        // longest pause then.
        const double prima = avviato ? std::max(p.massima, Ms(Orologio::now() - ultimo)) : 0.0;
        p = Pause{};
        p.primaDellaPartenza = prima;
        inizio = ultimo = Orologio::now();
        ultimoCpu = MsProcessore();
        UltimoGiroNs = AdessoNs();
        UltimoGiroCpuUs = CpuUs();
        Sorveglia();
        MisuraInCorso = true;
        avviato = true;
    };
    QTimer giro;
    giro.setInterval(0);
    QObject::connect(&giro, &QTimer::timeout, [&] {
        const auto adesso = Orologio::now();
        const double cpu = MsProcessore();
        if (avviato) {
            p.massima = std::max(p.massima, Ms(adesso - ultimo));
            p.massimaCpu = std::max(p.massimaCpu, cpu - ultimoCpu);
            ++p.turni;
        }
        ultimo = adesso;
        ultimoCpu = cpu;
        UltimoGiroNs = AdessoNs();
        UltimoGiroCpuUs = CpuUs();
    });
    giro.start();
    QTimer::singleShot(0, [&] {
        parti();
        comando(parti);
        finito = true;
    });
    while (!finito || !fatto()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // A few turns more: what the command left queued runs.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
    const auto fine = Orologio::now();
    MisuraInCorso = false;
    p.massima = std::max(p.massima, Ms(fine - ultimo));
    p.massimaCpu = std::max(p.massimaCpu, MsProcessore() - ultimoCpu);
    p.secondi = std::chrono::duration<double>(fine - inizio).count();
    giro.stop();
    return p;
}

// The program's window set-up around one measure: the interruption window,
// the main window's progress pair, and the results window at 1280 x 800;
// or, given the program's main window, its own pair and the results window
// maximised in its area.
class Finestre {
public:
    explicit Finestre(int thread, TfrmMAIN* programma = nullptr) : thread_(ThreadAnalisi), programma_(programma) {
        ThreadAnalisi = thread;
        interruzione_ = ImpostaGestoreInterruzione({});
        InstallaFinestraInterruzione();
        if (programma_) {
            ImpostaBarraAvanzamento(programma_->Meter, programma_->LabelM);
        } else {
            principale_ = std::make_unique<QWidget>();
            barra_ = new QProgressBar(principale_.get());
            etichetta_ = new QLabel(principale_.get());
            ImpostaBarraAvanzamento(barra_, etichetta_);
        }
        ApriGrafica();
        QCoreApplication::processEvents();
    }
    ~Finestre() {
        ChiudiGrafica();
        ImpostaBarraAvanzamento(nullptr, nullptr);
        principale_.reset();
        QCoreApplication::processEvents();
        ImpostaGestoreInterruzione(std::move(interruzione_));
        RichiestaInterruzione = 0;
        ThreadAnalisi = thread_;
        LiberaLineeSuperfici();
    }
    // The results window, shown at 1280 x 800 or maximised in the main
    // window's area, and closed.
    void ApriGrafica() {
        if (w) return;
        if (programma_) {
            w = ApriFinestraGrafica(programma_);
            return;
        }
        w = new TfrmGrafica();
        frmGrafica = w;
        w->resize(1280, 800);
        w->show();
    }
    void ChiudiGrafica() {
        // The command measured may have closed it already.
        delete w.data();
        w = nullptr;
        frmGrafica = nullptr;
    }
    // The window is drawn and has nothing more to draw.
    bool Disegnata() const { return w && w->RenderEseguiti() > 0 && w->RenderAggiornato(); }
    // View 7 shown and drawn whole.
    bool Vista7() {
        w->ImpostaVista(VISTA_CONDIZIONI, -1);
        for (int i = 0; i < 100000 && !(Disegnata() && !w->RenderInterrotto()); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return Disegnata() && !w->RenderInterrotto();
    }

    // The progress bar of the work.
    QProgressBar* Barra() const { return programma_ ? programma_->Meter : barra_; }

    QPointer<TfrmGrafica> w;

private:
    int thread_;
    TfrmMAIN* programma_;
    GestoreInterruzione interruzione_;
    std::unique_ptr<QWidget> principale_;
    QProgressBar* barra_ = nullptr;
    QLabel* etichetta_ = nullptr;
};

void Riporta(benchmark::State& state, const Pause& p) {
    state.counters["pausa_ms"] = p.massima;
    state.counters["pausa_cpu_ms"] = p.massimaCpu;
    state.counters["turni"] = p.turni;
    state.counters["secondi"] = p.secondi;
    state.counters["superfici"] = Progetto().Superfici();
    state.counters["secondi_analisi"] = Progetto().SecondiAnalisi();
}

bool Pronto(benchmark::State& state) {
    if (Progetto().Apri()) return true;
    state.SkipWithError("the analysed project could not be made or opened");
    return false;
}

void BM_Vista7(benchmark::State& state) {
    for (auto _ : state) {
        if (!Pronto(state)) return;
        Finestre f(static_cast<int>(state.range(0)));
        const Pause p = MisuraPause([&](const std::function<void()>&) { f.w->ImpostaVista(VISTA_CONDIZIONI, -1); },
                                    [&] { return f.Disegnata(); });
        if (f.w->RenderInterrotto()) state.SkipWithError("the drawing was stopped");
        Riporta(state, p);
    }
}
BENCHMARK(BM_Vista7)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The program's main window at 1280 x 800 as it starts (its settings in the
// benchmark's folder, no about box nor start dialog), made before the
// project is opened: a new window starts a new project.
class Programma {
public:
    Programma() {
        ImpostaCartellaConfigurazione(Progetto().CartellaConfigurazione());
        PrimoDisegnoFatto = 1;
        UscitaSenzaConferma = 1;
        finestra = std::make_unique<TfrmMAIN>();
        finestra->resize(1280, 800);
        finestra->show();
        QCoreApplication::processEvents();
    }
    ~Programma() {
        finestra.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UscitaSenzaConferma = 0;
        ImpostaCartellaConfigurazione(std::string());
    }
    std::unique_ptr<TfrmMAIN> finestra;
};

// One resize of the main window (as the user drags its corner) while the
// results window, maximised in its area, shows view 7 drawn whole: the view
// drawn once at the new size (render_window: the drawings until the window
// is at rest again).
void BM_Ridimensiona(benchmark::State& state) {
    for (auto _ : state) {
        Programma programma;
        if (!Pronto(state)) return;
        Finestre f(static_cast<int>(state.range(0)), programma.finestra.get());
        if (!f.Vista7()) state.SkipWithError("view 7 not drawn");
        const QSize area = f.w->AreaLibera().size();
        const int render = f.w->RenderEseguiti();
        const Pause p = MisuraPause([&](const std::function<void()>&) { programma.finestra->resize(1200, 740); },
                                    [&] {
                                        return f.w->AreaLibera().size() != area && f.Disegnata() &&
                                               f.w->ImmagineSchermo().size() == f.w->AreaLibera().size();
                                    });
        state.counters["render_window"] = f.w->RenderEseguiti() - render;
        if (f.w->RenderEseguiti() - render != 1) state.SkipWithError("the view was not drawn once");
        Riporta(state, p);
    }
}
BENCHMARK(BM_Ridimensiona)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Riordino(benchmark::State& state) {
    for (auto _ : state) {
        if (!Pronto(state)) return;
        Finestre f(static_cast<int>(state.range(0)));
        if (!f.Vista7()) state.SkipWithError("view 7 not drawn");
        RisponditoreScritto r;
        const Pause p = MisuraPause(
            [&](const std::function<void()>& partenza) {
                r.Rispondi([&](RichiestaModale& q) {
                    auto* d = qobject_cast<TfrmRiordino*>(q.dialogo);
                    if (!d) return 2;
                    d->RadioG1->ClickVoce(2);  // by volume
                    partenza();
                    return 1;
                });
                if (ComandoRiordino(nullptr) != IDOK) state.SkipWithError("the sort did not end");
            },
            [&] { return f.Disegnata(); });
        Riporta(state, p);
    }
}
BENCHMARK(BM_Riordino)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Ricalcolo(benchmark::State& state) {
    for (auto _ : state) {
        if (!Pronto(state)) return;
        Finestre f(static_cast<int>(state.range(0)));
        if (!f.Vista7()) state.SkipWithError("view 7 not drawn");
        // The first method the project allows that has no factors yet.
        AbilitaMetodi();
        int metodo = 0;
        while (metodo < NUMERO_METODI && (!MetodiAbilitati[metodo] || MetodiAnalizzati[metodo])) ++metodo;
        RisponditoreScritto r;
        const Pause p = MisuraPause(
            [&](const std::function<void()>& partenza) {
                r.Rispondi([&](RichiestaModale& q) {
                    auto* d = qobject_cast<TfrmRicalcolo*>(q.dialogo);
                    if (!d) return 2;
                    d->RadioG1->ClickVoce(metodo);
                    partenza();
                    return 1;
                });
                if (ComandoRicalcolo(nullptr) != IDOK) state.SkipWithError("the recalculation was not made");
            },
            [&] { return f.Disegnata(); });
        if (metodo >= NUMERO_METODI || !MetodiAnalizzati[metodo]) state.SkipWithError("no factors of another method");
        Riporta(state, p);
    }
}
BENCHMARK(BM_Ricalcolo)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Genera" of the report `nome`, Bishop's surfaces listed (every one, unless
// `risposta` to "list only the lowest?" is yes), with the figures of the
// source (null: none), measured until fatto(); the file is not opened.
void MisuraRelazione(benchmark::State& state, const char* nome, int risposta, SorgenteFigure* figure,
                     const std::function<bool()>& fatto) {
    cRelazione& r = Relazione;
    r.StampaDisegni = figure ? 1 : 0;
    r.ModoSuperfici = 0;  // every surface
    r.ModSuperfici = 1;
    for (int32_t& m : MetodiStampa) m = 0;
    MetodiStampa[METODO_BISHOP] = 1;
    r.NomeFile = nome;
    // No file of an earlier measure: "Genera" asks nothing about it.
    std::error_code ec;
    fs::remove(PercorsoRelazione(Progetto().Cartella(), r.NomeFile), ec);
    OpzFormato = cOpzFormato();
    OpzFormato.CaricaPredefiniti();
    // The answer to listing only the lowest surfaces, then the message of
    // the file made.
    GestoreMessaggi risposte = ImpostaGestoreMessaggi([risposta](const MessaggioPiattaforma&) { return risposta; });
    GestoreApertura apertura = ImpostaGestoreApertura([](const std::string&) { return true; });
    EsitoRelazione esito = RELAZIONE_ERRORE;
    const Pause p = MisuraPause([&](const std::function<void()>&) { esito = GeneraRelazione(false, figure); }, fatto);
    ImpostaGestoreMessaggi(std::move(risposte));
    ImpostaGestoreApertura(std::move(apertura));
    const auto byte = fs::file_size(PercorsoRelazione(Progetto().Cartella(), r.NomeFile), ec);
    if (esito != RELAZIONE_GENERATA) state.SkipWithError("the report was not written");
    Riporta(state, p);
    state.counters["MB"] = static_cast<double>(byte) / 1e6;
}

void BM_RelazioneCompleta(benchmark::State& state) {
    for (auto _ : state) {
        if (!Pronto(state)) return;
        Finestre f(static_cast<int>(state.range(0)));
        MisuraRelazione(state, "completa", IDNO, nullptr, [] { return true; });
    }
}
BENCHMARK(BM_RelazioneCompleta)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RelazioneFigure(benchmark::State& state) {
    for (auto _ : state) {
        if (!Pronto(state)) return;
        Finestre f(static_cast<int>(state.range(0)));
        if (!f.Vista7()) state.SkipWithError("view 7 not drawn");
        const int render = f.w->RenderEseguiti();
        cRelazione& r = Relazione;
        r.DisegnoStratigrafia = r.DisegnoMappaFS = r.DisegnoCurveLivello = r.DisegnoSuperficie = r.DisegnoForze = 1;
        MisuraRelazione(state, "figure", IDYES, FigureFinestraRisultati, [&] { return f.Disegnata(); });
        // The window's own view drawn again after the report, not inside it.
        state.counters["render_window"] = f.w->RenderEseguiti() - render;
    }
}
BENCHMARK(BM_RelazioneFigure)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The DXF export of view 7 drawn whole ("Esporta", a DXF file chosen), its
// file written to the disk and then removed.
void BM_Dxf(benchmark::State& state) {
    for (auto _ : state) {
        if (!Pronto(state)) return;
        Finestre f(static_cast<int>(state.range(0)));
        if (!f.Vista7()) state.SkipWithError("view 7 not drawn");
        const std::string nome = Progetto().Cartella() + "/vista7.dxf";
        int esito = 0;
        const Pause p = MisuraPause([&](const std::function<void()>&) { esito = f.w->EsportaFile(nome); },
                                    [&] { return f.Disegnata(); });
        if (esito != 1) state.SkipWithError("the DXF file was not written");
        state.counters["mb"] = static_cast<double>(fs::exists(nome) ? fs::file_size(nome) : 0) / 1e6;
        fs::remove(nome);
        Riporta(state, p);
    }
}
BENCHMARK(BM_Dxf)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The closing of an analysis run on the table as the run leaves it: the
// grid's cells, the sort by factor and the extremes found again (ChiudiCorsa),
// inside the run's work, from the event loop as the analysis reaches it.
void BM_Chiusura(benchmark::State& state) {
    for (auto _ : state) {
        if (!Pronto(state)) return;
        Finestre f(static_cast<int>(state.range(0)));
        ChiusuraCorsa c;
        c.metodo = OpzioniAnalisi.MetodoCorrente;
        c.normalizza = false;  // the factors stay as read
        c.maglia = MagliaEsistente() != 0;
        const int criterio = OpzioniAnalisi.CriterioRiordino;
        OpzioniAnalisi.CriterioRiordino = 0;  // by factor
        const Pause p = MisuraPause(
            [&](const std::function<void()>&) {
                // Inside the run's work, as the analysis closes its run.
                LavoroLungo corsa(Testo("Analisi in corso", "Analysis running"));
                ChiudiCorsa(c);
            },
            [] { return true; });
        OpzioniAnalisi.CriterioRiordino = criterio;
        Riporta(state, p);
    }
}
BENCHMARK(BM_Chiusura)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The workflow's window during the open: the results window closed before
// the read and opened again after it, as the main window does; the
// settings and the recent list go to the benchmark's folder.
class FinestraApertura : public FinestraLavoro {
public:
    explicit FinestraApertura(Finestre& f) : f_(f), prima_(ImpostaFinestraLavoro(this)) {
        ImpostaCartellaConfigurazione(Progetto().CartellaConfigurazione());
    }
    ~FinestraApertura() override {
        ImpostaFinestraLavoro(prima_);
        ImpostaCartellaConfigurazione(std::string());
    }
    std::string ScegliFileDaAprire(FileDaAprire, const std::string&) override { return Progetto().Vrn(); }
    std::string ScegliFileDaSalvare(const std::string&, const std::string&) override { return std::string(); }
    int MostraDialogoAvvio(const std::string&) override { return ESITO_ANNULLA; }
    int ScegliFileRecente(const std::vector<std::string>&) override { return -1; }
    void ChiudiTutteLeFinestre() override { f_.ChiudiGrafica(); }
    void MostraTitolo(const std::string&) override {}
    void MostraNormativa() override {}
    void ChiudiProgramma() override {}
    void ApriInputGrafico() override {}
    void ApriFinestraRisultati(int) override { f_.ApriGrafica(); }
    int32_t ColoreFinestra() const override { return 0; }

private:
    Finestre& f_;
    FinestraLavoro* prima_;
};

// "Apri" of the project ("Apri" then the file chosen), on a new project
// (aperto false) or on the project itself open, until the results window
// opened again is drawn.
void MisuraApertura(benchmark::State& state, bool aperto) {
    for (auto _ : state) {
        if (aperto && !Pronto(state)) return;
        if (!aperto) {
            if (!Pronto(state)) return;
            LiberaLineeSuperfici();
            AzzeraRisultatiProgetto();
            NuovoLavoroProgetto();
            NomeFileCorrente.clear();
            ImpostaProgettoModificato(0);
        }
        Finestre f(static_cast<int>(state.range(0)));
        FinestraApertura apertura(f);
        int esito = 0;
        const Pause p = MisuraPause([&](const std::function<void()>&) { esito = ApriLavoroComando(); },
                                    [&] { return f.Disegnata(); });
        if (esito != 1 || IntestazioneRisultati.NumeroSuperfici != Progetto().Superfici())
            state.SkipWithError("the project was not opened");
        Riporta(state, p);
    }
}

void BM_Apri(benchmark::State& state) { MisuraApertura(state, false); }
BENCHMARK(BM_Apri)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Salva(benchmark::State& state) {
    for (auto _ : state) {
        if (!Pronto(state)) return;
        Finestre f(static_cast<int>(state.range(0)));
        if (!f.Vista7()) state.SkipWithError("view 7 not drawn");
        FinestraApertura apertura(f);
        NomeFileCorrente = Progetto().Vrn();
        ImpostaProgettoModificato(1);
        int esito = 0;
        const Pause p = MisuraPause([&](const std::function<void()>&) { esito = SalvaLavoro(); },
                                    [&] { return f.Disegnata(); });
        if (esito != 1 || ProgettoModificato() != 0) state.SkipWithError("the project was not saved");
        Riporta(state, p);
    }
}
BENCHMARK(BM_Salva)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The automatic save of the program's main window (its timer's tick) while
// the results window, maximised in its area, shows view 7 drawn whole: the
// project named and changed, its files written whole, until the window is
// at rest again.
void BM_SalvataggioAutomatico(benchmark::State& state) {
    for (auto _ : state) {
        Programma programma;
        if (!Pronto(state)) return;
        Finestre f(static_cast<int>(state.range(0)), programma.finestra.get());
        if (!f.Vista7()) state.SkipWithError("view 7 not drawn");
        FinestraApertura apertura(f);
        NomeFileCorrente = Progetto().Vrn();
        ImpostaProgettoModificato(1);
        const int automatico = SalvataggioAutomatico;
        SalvataggioAutomatico = 1;
        const Pause p = MisuraPause([&](const std::function<void()>&) { programma.finestra->Timer1Timer(); },
                                    [&] { return ProgettoModificato() == 0 && !LavoroInCorso() && f.Disegnata(); });
        SalvataggioAutomatico = automatico;
        if (ProgettoModificato() != 0) state.SkipWithError("the project was not saved");
        Riporta(state, p);
        std::error_code ec;
        const auto byte =
            fs::file_size(fs::path(Progetto().Cartella()) / CARTELLA_RISULTATI / NOME_FILE_RISULTATI, ec);
        state.counters["mb_risultati"] = static_cast<double>(ec ? 0 : byte) / 1e6;
    }
}
BENCHMARK(BM_SalvataggioAutomatico)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Riapri(benchmark::State& state) { MisuraApertura(state, true); }
BENCHMARK(BM_Riapri)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The results window of the program drawn and at rest.
bool GraficaDisegnata() {
    return frmGrafica && frmGrafica->RenderEseguiti() > 0 && frmGrafica->RenderAggiornato();
}

// "Avvia analisi" in the program's main window on the project without its
// results (dropped as a change of the data drops them), the error list open
// beside the results window, and "Interrompi" pressed in the interruption
// window once the run has committed 1 / range(1) of the surfaces: measured
// from the stop until the results of the surfaces computed are shown (the
// run closed, the results window drawn on the critical surface, the summary
// and the error list shown).
void BM_Interrompi(benchmark::State& state) {
    for (auto _ : state) {
        Programma programma;
        if (!Pronto(state)) return;
        Finestre f(static_cast<int>(state.range(0)), programma.finestra.get());
        programma.finestra->InvalidaRisultati();
        MostraFinestraErrori(programma.finestra.get());
        QCoreApplication::processEvents();
        const int parte = static_cast<int>(state.range(1));
        // The warnings of the data check and the number of surfaces: go on.
        const Risponditore prima = ImpostaRisponditore([](RichiestaModale& q) { return q.messaggio ? IDYES : 1; });
        GestoreMessaggi risposte = ImpostaGestoreMessaggi([](const MessaggioPiattaforma&) { return IDYES; });
        const std::string didascalia = Testo("Analisi in corso (", "Analysis running (");
        // The brief run's loop may end before the events have a turn: they
        // have one at every surface.
        if (Breve) ImpostaIntervalloInterruzione(0);
        bool fermata = false;
        const Pause p = MisuraPause(
            [&](const std::function<void()>& partenza) {
                QTimer stop;
                stop.setInterval(0);
                QObject::connect(&stop, &QTimer::timeout, [&] {
                    QProgressBar* b = f.Barra();
                    if (fermata || !frmInterrompi || !b || b->maximum() <= 0 ||
                        !frmInterrompi->windowTitle().startsWith(QString::fromStdString(didascalia)) ||
                        b->value() < b->maximum() / parte)
                        return;
                    fermata = true;
                    frmInterrompi->InterrompiClick();
                    partenza();
                });
                stop.start();
                programma.finestra->Analisi2Click();
            },
            [] {
                return GraficaDisegnata() && frmRisultatiSintesi && frmRisultatiSintesi->isVisible() &&
                       (!ErroriAnalisi || (frmErrori && frmErrori->isVisible()));
            });
        ImpostaRisponditore(prima);
        ImpostaGestoreMessaggi(std::move(risposte));
        ImpostaIntervalloInterruzione(30);
        f.w = frmGrafica;
        if (!fermata || EstremiAnalisi.AnalisiInterrotta == 0) state.SkipWithError("the run was not stopped");
        Riporta(state, p);
        state.counters["calcolate"] = IntestazioneRisultati.NumeroSuperfici;
        state.counters["pausa_corsa_ms"] = p.primaDellaPartenza;
        state.counters["obiettivo_s"] = 0.5;
        state.SetLabel("target 0.5 s");
        DistruggiFrmErrori();
    }
}
BENCHMARK(BM_Interrompi)
    ->Args({1, 20})
    ->Args({0, 20})
    ->Args({1, 4})
    ->Args({0, 4})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// "Azzera analisi" in the program's main window, answered "Sì", while the
// results window, maximised in its area, shows view 7 drawn whole: until
// the results are gone.
void BM_AzzeraAnalisi(benchmark::State& state) {
    for (auto _ : state) {
        Programma programma;
        if (!Pronto(state)) return;
        Finestre f(static_cast<int>(state.range(0)), programma.finestra.get());
        if (!f.Vista7()) state.SkipWithError("view 7 not drawn");
        RisponditoreScritto r;
        const Pause p = MisuraPause(
            [&](const std::function<void()>& partenza) {
                r.Rispondi([&](RichiestaModale&) {
                    partenza();
                    return IDYES;
                });
                programma.finestra->Azzeraanalisi1Click();
            },
            [] { return !RisultatiPresenti(); });
        if (RisultatiPresenti() || IntestazioneRisultati.NumeroSuperfici != 0)
            state.SkipWithError("the results were not deleted");
        Riporta(state, p);
    }
}
BENCHMARK(BM_AzzeraAnalisi)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Accetta" in the dialog of view 7's conditions ("Superfici per
// condizioni"), the safety factors from the lowest to the one below which a
// sixth of the surfaces lie: the surfaces chosen, the view drawn with them
// and the table of the surfaces shown.
void BM_CondizioniVista7(benchmark::State& state) {
    for (auto _ : state) {
        if (!Pronto(state)) return;
        Finestre f(static_cast<int>(state.range(0)));
        if (!f.Vista7()) state.SkipWithError("view 7 not drawn");
        const int m = OpzioniAnalisi.MetodoCorrente;
        std::vector<double> fattori;
        fattori.reserve(static_cast<size_t>(IntestazioneRisultati.NumeroSuperfici));
        for (const CerchioCritico& c : SuperficiAnalizzate)
            if (c.stato[m] == 1) fattori.push_back(FSSuperficie(c, m));
        if (fattori.empty()) {
            state.SkipWithError("no factors");
            return;
        }
        std::nth_element(fattori.begin(), fattori.begin() + static_cast<std::ptrdiff_t>(fattori.size() / 6),
                         fattori.end());
        if (!f.w->FiltroCondizioni) f.w->FiltroCondizioni = std::make_unique<OPZ_VIS>();
        OPZ_VIS& o = *f.w->FiltroCondizioni;
        o.Condizione = FILTRO_COEFFICIENTE;
        o.FsMin = 0.0;
        o.FsMax = fattori[fattori.size() / 6];
        RisponditoreScritto r;
        const Pause p = MisuraPause(
            [&](const std::function<void()>& partenza) {
                r.Rispondi([&](RichiestaModale&) {
                    partenza();
                    return 1;
                });
                f.w->btSuperCondClick();
            },
            [&] { return f.Disegnata() && !f.w->RenderInterrotto(); });
        int scelte = 0;
        for (const CerchioCritico& c : SuperficiAnalizzate) scelte += c.fuoriSelezione == 0 ? 1 : 0;
        if (scelte == 0) state.SkipWithError("no surface chosen");
        state.counters["scelte"] = scelte;
        Riporta(state, p);
        delete frmCerchi;
    }
}
BENCHMARK(BM_CondizioniVista7)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const std::string tempo = "--benchmark_min_time=";
        if (a.rfind(tempo, 0) == 0 && std::atof(a.c_str() + tempo.size()) < 0.1) Breve = true;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
