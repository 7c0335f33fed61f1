// The windows of the program as a window manager sees them. The program's
// main window runs as a child of the test on an X11 desktop with a window
// manager (DesktopX11: Xvfb and a window manager of the distribution with
// its default settings, Qt's xcb platform), and analyses the sample's
// project (ProgrammaSuX11.cpp).
// - At the analysis's own question (under each window manager, the main
//   window clicked meanwhile) and with "Conversioni" opened from the menu
//   during the analysis, the stop window is read as the window manager
//   stacks and frames it: above every other window of the program, and
//   clear of the dialog, which has the keys (the stop window, kept on top,
//   never takes them, not even for a moment). Its button is then clicked on
//   the screen, as the user clicks it, and the stop is obeyed.
// - An analysis and a recalculation that end under a dialog left open leave
//   it above every window their end shows, with the keys.
// - Under each window manager (openbox, fvwm, icewm, xfwm4, fluxbox,
//   metacity), with and without the soils list (a window that stays on top)
//   open, in both languages and two screen sizes, the dialogs opened from
//   the main window or from a table, each window of the program clicked
//   while a dialog is open (a message over a dialog too) leaves the dialogs
//   above them all and the keys with the dialog in sight, also after the
//   user went to another program (picked from the task bar, or clicked)
//   and clicked back; the dialog closed, the window that opened it has the
//   keys again; and no window of the program stays above another program's
//   that no dialog needs there.
// - The program's own look at the desktop is told of a change that comes
//   while it waits for a reply of the X server.
// A picture of the whole screen is saved beside the test program at each
// step that fails (<test>_<step>.png); VORN_SCHERMATE_X11=1 saves one at
// every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DesktopX11.h"

namespace {

std::filesystem::path CartellaProgramma() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

// The place of a window in a stacking from the bottom, -1 when it is not
// there.
long Posto(const std::vector<uint32_t>& pila, uint32_t w) {
    const auto p = std::find(pila.begin(), pila.end(), w);
    return p == pila.end() ? -1 : p - pila.begin();
}

class InterruzioneX11 : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        // The fixture and the case, without the instance's and the test's
        // names.
        const std::string suite = t->test_suite_name(), nome = t->name();
        nomeProva = suite.substr(suite.rfind('/') + 1) + "_" +
                    (t->value_param() ? nome.substr(nome.rfind('/') + 1) : nome);
        for (char& c : nomeProva)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        // The pictures of an earlier run of this test go.
        std::error_code ec;
        for (const auto& f : std::filesystem::directory_iterator(CartellaProgramma(), ec))
            if (f.path().filename().string().rfind(nomeProva + "_", 0) == 0 && f.path().extension() == ".png")
                std::filesystem::remove(f.path(), ec);
    }
    void Avvia(const std::string& scenario, const std::string& gestore = "openbox", int larghezza = 1280,
               int altezza = 1024) {
        desktop = std::make_unique<DesktopX11>(gestore, larghezza, altezza);
        ASSERT_TRUE(desktop->Avviato()) << desktop->Errore();
        programma = std::make_unique<ProcessoProva>(std::vector<std::string>{VORN_PROGRAMMA_X11, scenario},
                                                    desktop->AmbienteProgramma(), true);
        ASSERT_TRUE(programma->Avviato()) << programma->Errore();
    }
    void TearDown() override {
        Passo("fine");
        programma.reset();
        desktop.reset();
    }

    // The fields ("name=value") of the program's next line of that kind;
    // empty when the program ended first, or said nothing of it in time.
    // The lines of other kinds met on the way are kept in `passate`.
    std::map<std::string, std::string> Attendi(const std::string& tipo) {
        std::map<std::string, std::string> campi;
        std::string riga;
        const Scadenza scadenza(PAZIENZA_X11);
        for (;;) {
            const ProcessoProva::Lettura l = programma->Riga(riga, std::chrono::milliseconds(scadenza.Resto()));
            if (l == ProcessoProva::Lettura::Scaduta) {
                ADD_FAILURE() << "waited " << PAZIENZA_X11.count() / 1000 << " s for the program to tell " << tipo
                              << " in vain";
                return campi;
            }
            if (l == ProcessoProva::Lettura::Fine) {
                ADD_FAILURE() << "the program ended before telling " << tipo;
                return campi;
            }
            if (riga.rfind("@@ " + tipo, 0) != 0) {
                if (riga.rfind("@@ ", 0) == 0) passate.push_back(riga.substr(3));
                continue;
            }
            std::istringstream in(riga.substr(3 + tipo.size()));
            for (std::string c; in >> c;)
                if (const size_t u = c.find('='); u != std::string::npos) campi[c.substr(0, u)] = c.substr(u + 1);
            campi[""] = tipo;
            return campi;
        }
    }
    static uint32_t Finestra(const std::string& id) { return static_cast<uint32_t>(std::stoul(id, nullptr, 16)); }

    // The program's end, waited for as long as the patience lasts: its
    // exit status.
    void Fine() {
        programma->Scrivi("ESCI");
        const int esito = programma->Attendi(PAZIENZA_X11);
        EXPECT_NE(esito, ProcessoProva::SCADUTO) << "the program did not end within " << PAZIENZA_X11.count() / 1000
                                                 << " s of its ESCI";
        EXPECT_EQ(esito, 0);
    }

    // The end of a step: a picture of the screen where it failed (where
    // every step is asked for, at each).
    void Passo(const std::string& nome) {
        const int parti = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        const char* tutte = std::getenv("VORN_SCHERMATE_X11");
        if ((parti > partiViste || (tutte && *tutte == '1')) && desktop && desktop->Avviato()) {
            const std::string file = (CartellaProgramma() / (nomeProva + "_" + nome + ".png")).string();
            if (desktop->Schermata(file) && parti > partiViste)
                std::fprintf(stderr, "the screen at the step that failed: %s\n", file.c_str());
        }
        partiViste = parti;
    }

    // Every step of what a click or a key set going has been taken: the
    // program's and the window manager's in turn (each answers the events
    // and requests the other sent before), round after round, until a round
    // in which nobody did anything to the windows (no request to the window
    // manager, no frame mapped, moved or restacked, no active window told:
    // DesktopX11::Movimenti) and that leaves the desktop as the round before
    // left it (two rounds at least; one where one is asked: the pointer come
    // to a window). Two readings alike are not enough: a window manager that
    // answers a backlog of requests may pass through the same state twice.
    // A desktop that has not settled after thirty rounds (a window manager
    // and the program raising windows in turn) fails.
    void Quiete(int giri = 2) {
        std::string prima;
        for (int giro = 1;; ++giro) {
            ASSERT_TRUE(desktop->Segna(segno)) << desktop->Errore();
            ASSERT_FALSE(Attendi("SEGNO").empty());
            ASSERT_TRUE(desktop->Sincronizza()) << desktop->Errore();
            const std::string ora = desktop->Istantanea();
            std::string mossi;
            const int movimenti = desktop->Movimenti(&mossi);
            if (giro >= giri && movimenti == 0 && (giro == 1 || ora == prima)) break;
            ASSERT_LT(giro, 30) << "the desktop did not settle: " << prima << " became " << ora << " (" << movimenti
                                << " moves, the last: " << mossi << ")";
            prima = ora;
        }
    }

    // A point of the window that a click reaches, as a user finds one to
    // click: no window stacked above it covers it (its frame included), and
    // the server has the window's frame topmost there. On its title bar, in
    // the middle part where the title is (clear of the frame's buttons), or
    // in its client area.
    bool PuntoVisibile(uint32_t w, bool titolo, int& x, int& y) {
        const std::vector<uint32_t> pila = desktop->Pila();
        const long posto = Posto(pila, w);
        if (posto < 0) return false;
        const std::vector<RettangoloX11> sopra = desktop->Cornici(std::vector<uint32_t>(pila.begin() + posto + 1, pila.end()));
        RettangoloX11 r = desktop->Finestra(w);
        if (titolo) {
            const RettangoloX11 c = desktop->Cornice(w);
            r = RettangoloX11{c.x + 30, c.y, c.larghezza - 120, r.y - c.y};
        }
        int provati = 0;
        for (int py = r.y + 4; py < r.y + r.altezza - 4; py += 8)
            for (int px = r.x + 4; px < r.x + r.larghezza - 4; px += 8) {
                if (px < 0 || py < 0 || px >= desktop->Larghezza() || py >= desktop->Altezza()) continue;
                if (std::any_of(sopra.begin(), sopra.end(),
                                [&](const RettangoloX11& o) { return o.Contiene(px, py); }))
                    continue;
                // What the frames leave free may hold a window the window
                // manager does not list (a banner, its panel).
                if (desktop->Sotto(px, py) == w) {
                    x = px;
                    y = py;
                    return true;
                }
                if (++provati > 200) return false;
            }
        return false;
    }

    // A click on a window where it is in sight, as the user gives it: the
    // pointer comes to the point first, and the click follows once the
    // window manager and the program have done what its coming set going
    // (the focus that follows the pointer). False when no part of it is in
    // sight.
    // The point is read again once the pointer is on it: a window the
    // window manager starts late (fvwm's panels and banner, on a busy
    // machine) may have come over it meanwhile, and would take the click.
    bool Clic(uint32_t w, bool titolo) {
        int x = 0, y = 0;
        for (int prova = 0;; ++prova) {
            if (!PuntoVisibile(w, titolo, x, y)) return false;
            EXPECT_TRUE(desktop->Muovi(x, y)) << desktop->Errore();
            Quiete(1);
            if (desktop->Sotto(x, y) == w) break;
            if (prova == 10) {
                ADD_FAILURE() << "another window keeps coming over the window to click at " << x << "," << y;
                return false;
            }
        }
        EXPECT_TRUE(desktop->Clic(x, y)) << desktop->Errore();
        Quiete();
        return true;
    }

    // The stop window as the window manager has it once it has handled
    // every request of the program: the topmost of the program's windows,
    // kept on top (above the layer of the others, where the dialog is not
    // lifted), the dialog not belonging to it (WM_TRANSIENT_FOR: it would be
    // kept above it), its frame clear of the dialog's and inside the screen.
    void InVista(uint32_t interrompi, uint32_t dialogo, uint32_t principale) {
        const std::vector<uint32_t> pila = desktop->Pila();
        ASSERT_GE(Posto(pila, interrompi), 0) << "the stop window is not managed";
        ASSERT_GE(Posto(pila, dialogo), 0) << "the dialog is not managed";
        EXPECT_GT(Posto(pila, interrompi), Posto(pila, principale)) << "the main window is above the stop window";
        const RettangoloX11 f = desktop->Finestra(interrompi);
        EXPECT_EQ(desktop->Sotto(f.x + f.larghezza / 2, f.y + f.altezza / 2), interrompi)
            << "the stop window is covered";
        // Kept on top, above the dialog, where the window manager keeps a
        // window on top as its program asks. fvwm by its default settings
        // keeps none, and keeps the windows that belong to one window (the
        // stop window, the question) in the order they came whatever is
        // raised; fluxbox takes the state off a window as it maps it: there
        // the stop window is in sight beside the dialog.
        if (desktop->Gestore() != "fvwm" && desktop->Gestore() != "fluxbox") {
            EXPECT_TRUE(desktop->SempreSopra(interrompi)) << "the stop window is not kept on top";
            EXPECT_GT(Posto(pila, interrompi), Posto(pila, dialogo)) << "the dialog is stacked above the stop window";
        }
        EXPECT_FALSE(desktop->SempreSopra(dialogo)) << "the dialog is lifted on top";
        EXPECT_NE(desktop->Transitoria(dialogo), interrompi) << "the dialog belongs to the stop window";
        const RettangoloX11 a = desktop->Cornice(interrompi), b = desktop->Cornice(dialogo);
        EXPECT_FALSE(a.Interseca(b)) << "the stop window at " << a.x << "," << a.y << " " << a.larghezza << "x"
                                     << a.altezza << " lies on the dialog at " << b.x << "," << b.y << " "
                                     << b.larghezza << "x" << b.altezza;
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        EXPECT_LE(a.x + a.larghezza, desktop->Larghezza());
        EXPECT_LE(a.y + a.altezza, desktop->Altezza());
    }

    // "Interrompi" clicked on the screen, in the middle of the stop window,
    // which the button fills; the stop window's caption tells the stop is
    // asked.
    void PremiInterrompi(uint32_t interrompi) {
        const RettangoloX11 r = desktop->Finestra(interrompi);
        ASSERT_TRUE(desktop->Clic(r.x + r.larghezza / 2, r.y + r.altezza / 2)) << desktop->Errore();
        ASSERT_TRUE(desktop->AttendiTitolo(interrompi, "Interruzione in corso ....")) << desktop->Errore();
    }

    // The program started on the scenario up to the dialog it tells
    // (`evento`) under the window manager given: the stop window read in
    // sight over it, the dialog with the keys; then, where asked, the main window clicked on its
    // title and in it, each click leaving the dialog above it with the keys
    // and the stop window above both; then "Interrompi" clicked.
    void InterrompiSopra(const char* scenario, const std::string& evento, const std::string& gestore = "openbox",
                         bool clic = false) {
        ASSERT_NO_FATAL_FAILURE(Avvia(scenario, gestore));
        // The run's question: the stop window, shown before it, followed
        // from then.
        const bool domanda = evento == "DOMANDA";
        if (domanda) {
            const auto i = Attendi("INTERROMPI");
            ASSERT_FALSE(i.empty());
            segno = Finestra(i.at("segno"));
            ASSERT_NO_FATAL_FAILURE(Quiete());
            desktop->SeguiTasti(Finestra(i.at("interrompi")));
            programma->Scrivi("VAI");
        }
        const auto d = Attendi(evento);
        ASSERT_FALSE(d.empty());
        const uint32_t dialogo = Finestra(d.at("finestra")), interrompi = Finestra(d.at("interrompi")),
                       principale = Finestra(d.at("principale"));
        segno = Finestra(d.at("segno"));
        ASSERT_NO_FATAL_FAILURE(Quiete());
        InVista(interrompi, dialogo, principale);
        // The dialog opens with the keys: the stop window shown above it
        // takes none. Kept on top, where no window of the program covers
        // it, it never takes them, not even for a moment, as the question
        // opens and as the main window is clicked (a window manager may
        // give the keys to a window its program raises).
        EXPECT_EQ(desktop->Attiva(), dialogo) << "the window manager has another window active";
        EXPECT_EQ(desktop->Fuoco(), dialogo) << "the keys go to another window";
        const auto tastiAllaLibera = [&](const char* quando) {
            const int presi = desktop->TastiPresi(interrompi);
            if (domanda && desktop->SempreSopra(interrompi)) {
                EXPECT_EQ(presi, 0) << "the stop window took the keys " << quando;
            }
        };
        tastiAllaLibera("as the question opened");
        Passo("in_vista");
        for (const bool titolo : {true, false}) {
            if (!clic) break;
            SCOPED_TRACE(titolo ? "click on the main window's title" : "click in the main window");
            ASSERT_TRUE(Clic(principale, titolo)) << "no part of the main window is in sight";
            InVista(interrompi, dialogo, principale);
            EXPECT_EQ(desktop->Attiva(), dialogo) << "the window manager has another window active";
            EXPECT_EQ(desktop->Fuoco(), dialogo) << "the keys go to another window";
            tastiAllaLibera("after the click");
            Passo(titolo ? "principale_titolo" : "principale");
        }
        if (clic) {
            // The stop window's own title bar clicked (the window manager
            // makes it active): the keys go back to the question the user
            // answers, the stop window in sight beside it.
            SCOPED_TRACE("click on the stop window's title");
            ASSERT_TRUE(Clic(interrompi, true)) << "the stop window's title bar is not in sight";
            InVista(interrompi, dialogo, principale);
            EXPECT_EQ(desktop->Attiva(), dialogo) << "the window manager has another window active";
            EXPECT_EQ(desktop->Fuoco(), dialogo) << "the keys go to another window";
            Passo("interrompi_titolo");
        }
        // A stop window out of sight is not clicked: what lies there would take the click.
        ASSERT_FALSE(HasFailure());
        ASSERT_NO_FATAL_FAILURE(PremiInterrompi(interrompi));
    }

    std::unique_ptr<DesktopX11> desktop;
    std::unique_ptr<ProcessoProva> programma;
    std::vector<std::string> passate;
    std::string nomeProva;
    int partiViste = 0;
    // The program's mark (ProgrammaSuX11.cpp).
    uint32_t segno = 0;
};

// The analysis asks whether to go on with the surfaces found, under each
// window manager: the stop window stays above the question and clear of
// it, and the main window clicked on its title and in it leaves the
// question above it with the keys; "Interrompi" clicked there, then "Sì"
// answered: the analysis stops at its first step.
class DomandaX11 : public InterruzioneX11, public ::testing::WithParamInterface<std::string> {};

TEST_P(DomandaX11, TheQuestionStaysAboveTheMainWindowClickedUnderTheStopWindowWhoseStopIsObeyed) {
    ASSERT_NO_FATAL_FAILURE(InterrompiSopra("domanda", "DOMANDA", GetParam(), true));
    programma->Scrivi("SI");
    const auto fine = Attendi("FINE");
    ASSERT_FALSE(fine.empty());
    EXPECT_LE(std::stoi(fine.at("superfici")), 1) << "the analysis went on after the stop";
    Fine();
}

INSTANTIATE_TEST_SUITE_P(Desktop, DomandaX11, ::testing::ValuesIn(DesktopX11::Gestori()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// "Conversioni" opened from the menu while the analysis runs: the stop
// window stays above it and clear of it; "Interrompi" clicked there stops
// the analysis, the converter still open.
TEST_F(InterruzioneX11, TheStopWindowStaysAboveAFreeDialogAndStopsTheWorkBehindIt) {
    ASSERT_NO_FATAL_FAILURE(InterrompiSopra("conversioni", "CONVERSIONI"));
    programma->Scrivi("VAI");
    const auto fine = Attendi("FINE");
    ASSERT_FALSE(fine.empty());
    EXPECT_EQ(fine.at("interrotta"), "1") << "the analysis was not stopped";
    EXPECT_EQ(fine.at("aperta"), "1") << "the analysis ended with the converter closed";
    Fine();
}

// The program's own look at the desktop is told of every change its
// connection receives, also of one that comes while it waits for a reply:
// another client maps a window while the program makes one reading of the
// desktop (the map's notice reaches its socket before the reply, and nothing
// comes after), for each of its readings; the program's next mark tells the
// notice come.
TEST_F(InterruzioneX11, AWindowMappedDuringAReadingOfTheDesktopIsTold) {
    ASSERT_NO_FATAL_FAILURE(Avvia("vedetta"));
    const auto pronto = Attendi("PRONTO");
    ASSERT_FALSE(pronto.empty());
    segno = Finestra(pronto.at("segno"));
    const auto avvisi = [&] {
        EXPECT_TRUE(desktop->Segna(segno)) << desktop->Errore();
        const auto s = Attendi("SEGNO");
        return s.empty() ? -1 : std::stoi(s.at("avvisi"));
    };
    for (const char* lettura : {"pila", "attiva", "sopra", "livello"}) {
        SCOPED_TRACE(lettura);
        const int prima = avvisi();
        ASSERT_GE(prima, 0);
        programma->Scrivi(std::string("GIRO ") + lettura);
        ASSERT_FALSE(Attendi("ATTESA").empty());
        ASSERT_NE(desktop->MappaFinestra(), 0u) << desktop->Errore();
        programma->Scrivi("MAPPATA");
        EXPECT_GT(avvisi(), prima) << "the window mapped during the reading was not told";
    }
    Fine();
}

// Under a window manager that weighs a program's request for the keys by
// its time against the user's last action, as openbox does (the test's own,
// GestoreProvaX11.h): the exit question opened from the main window, a
// click on the main window's frame (the program gets no event of it, and
// none that carries a time as late as the click but the desktop's change
// that follows: the window manager took the keys as the button went down,
// and tells the main window active) leaves the question the active window,
// with the keys, click after click. The main window made active is the only
// change of the desktop (the question stays above it), so the program
// answers it once: Qt's request for the keys carries the last time Qt's
// connection read, older than the click where that connection had not yet
// read the change when the program's look at the desktop had (most clicks),
// and is refused; the program's own request as of that change is taken
// whichever connection read it first. Esc then answers the question.
TEST_F(InterruzioneX11, AClickOnTheFrameOfTheDialogsOwnerLeavesTheDialogTheKeys) {
    ASSERT_NO_FATAL_FAILURE(Avvia("clic", "prova", 1280, 720));
    const auto pronto = Attendi("PRONTO");
    ASSERT_FALSE(pronto.empty());
    segno = Finestra(pronto.at("segno"));
    const uint32_t principale = Finestra(pronto.at("principale"));
    ASSERT_NO_FATAL_FAILURE(Quiete());
    ASSERT_TRUE(desktop->AttivaDallaBarra(principale)) << desktop->Errore();
    ASSERT_NO_FATAL_FAILURE(Quiete());
    ASSERT_EQ(desktop->Fuoco(), principale);
    programma->Scrivi("APRI uscita");
    const auto aperto = Attendi("DIALOGO");
    ASSERT_FALSE(aperto.empty());
    const uint32_t dialogo = Finestra(aperto.at("finestra"));
    ASSERT_NO_FATAL_FAILURE(Quiete());
    ASSERT_EQ(desktop->Transitoria(dialogo), principale);
    ASSERT_EQ(desktop->Attiva(), dialogo) << "the question opened without the keys";
    for (int clic = 1; clic <= 6; ++clic) {
        SCOPED_TRACE("click " + std::to_string(clic) + " on the main window's frame");
        (void)desktop->RichiesteDiAttivazione();
        ASSERT_TRUE(desktop->ClicSullaCornice(principale)) << desktop->Errore();
        ASSERT_NO_FATAL_FAILURE(Quiete());
        std::string richieste;
        for (const std::string& r : desktop->RichiesteDiAttivazione()) richieste += "; " + r;
        const std::vector<uint32_t> pila = desktop->Pila();
        EXPECT_EQ(pila.back(), dialogo) << "the question is not the topmost window";
        EXPECT_EQ(desktop->Attiva(), dialogo) << "the window manager has another window active; the requests"
                                              << richieste;
        EXPECT_EQ(desktop->Fuoco(), dialogo) << "the keys go to another window";
        Passo("cornice_" + std::to_string(clic));
    }
    passate.clear();
    ASSERT_TRUE(desktop->Tasto("Escape")) << desktop->Errore();
    ASSERT_NO_FATAL_FAILURE(Quiete());
    const std::string chiuso = "CHIUSO finestra=" + DesktopX11::Id(dialogo) + " ";
    EXPECT_TRUE(std::any_of(passate.begin(), passate.end(), [&](const std::string& r) { return r.rfind(chiuso, 0) == 0; }))
        << "the key did not reach the question";
    Fine();
}

// A work that ends under a dialog the user left open (one of a command that
// stays free, asked from the menu while the work ran): the windows its end
// shows (the analysis's error list and "Risultati analisi"; the
// recalculation's summary of the safety factors) open below the dialog,
// which stays the topmost window of the program and keeps the keys, as the
// window manager has them once the program and it have done what the end set
// going.
class FineSottoDialogoX11 : public InterruzioneX11, public ::testing::WithParamInterface<const char*> {};

TEST_P(FineSottoDialogoX11, AWorkThatEndsUnderAnOpenDialogLeavesItAboveItsWindowsWithTheKeys) {
    const std::string scenario = GetParam();
    const std::vector<const char*> finestre = scenario.rfind("analisi", 0) == 0
                                                  ? std::vector<const char*>{"principale", "errori", "risultati"}
                                                  : std::vector<const char*>{"principale", "risultati", "riassunto"};
    ASSERT_NO_FATAL_FAILURE(Avvia(scenario));
    const auto fine = Attendi("FINE");
    ASSERT_FALSE(fine.empty());
    EXPECT_EQ(fine.at("aperta"), "1") << "the work ended with the dialog closed";
    EXPECT_EQ(fine.at("interrotta"), "0");
    const uint32_t dialogo = Finestra(fine.at("finestra"));
    ASSERT_NE(dialogo, 0u);
    segno = Finestra(fine.at("segno"));
    ASSERT_NO_FATAL_FAILURE(Quiete());
    const std::vector<uint32_t> pila = desktop->Pila();
    ASSERT_GE(Posto(pila, dialogo), 0) << "the dialog is not managed";
    for (const char* nome : finestre) {
        const uint32_t w = Finestra(fine.at(nome));
        EXPECT_NE(w, 0u) << "the window " << nome << " is not shown";
        EXPECT_LT(Posto(pila, w), Posto(pila, dialogo)) << "the dialog is below the window " << nome;
    }
    EXPECT_EQ(pila.back(), dialogo) << "the dialog is not the topmost window";
    EXPECT_EQ(desktop->Attiva(), dialogo) << "the keys go to another window than the dialog";
    Passo("fine_lavoro");
    Fine();
}

INSTANTIATE_TEST_SUITE_P(Lavori, FineSottoDialogoX11,
                         ::testing::Values("analisi-conversioni", "analisi-avviso", "analisi-uscita",
                                           "ricalcolo-conversioni", "ricalcolo-uscita"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             std::string n = i.param;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

// The desktops the clicks are given on: each window manager its own way of
// stacking what a click raises and of giving the keys; with the soils list
// (a window that stays on top) open or not; the two languages, two screen
// sizes; the dialogs opened in turn: "uscita" (the question of the exit,
// answered Esc), "avviso" (the notice of a help file not found, Return),
// "opzioni" ("Opzioni analisi", Return), "terreno" (the message refusing the
// values of the soil's dialog, over that dialog: Return, then Esc to the
// soil's dialog); the window the user opens them from (but the soil's
// dialog, opened from the soils list): the main window, or a window of it
// ("Risultati analisi", the error list), which the dialog then belongs to.
struct CasoDialoghi {
    const char* gestore;
    int larghezza, altezza;
    bool inglese, terreni;
    std::vector<const char*> dialoghi;
    // The window the dialogs but the soil's are opened from.
    const char* apritore = "principale";
};

class DialoghiX11 : public InterruzioneX11, public ::testing::WithParamInterface<CasoDialoghi> {
protected:
    // The dialogs open (from the one under to the one the user answers) as
    // the window manager has them: above every window of the program, the
    // last one above the one under it; in sight, each of them the window a
    // click reaches at a point of it (the middle of the last one, the top
    // left of the frame of the one under, outside the message); the last
    // one active, with the keys.
    void DialoghiInCima(const std::vector<uint32_t>& dialoghi) {
        const std::vector<uint32_t> pila = desktop->Pila();
        for (const uint32_t d : dialoghi) ASSERT_GE(Posto(pila, d), 0) << "the dialog is not managed";
        for (const uint32_t d : dialoghi)
            for (const auto& [nome, w] : finestre)
                EXPECT_LT(Posto(pila, w), Posto(pila, d)) << "the dialog " << DesktopX11::Id(d)
                                                          << " is below the window " << nome;
        const uint32_t ultimo = dialoghi.back();
        if (dialoghi.size() > 1) {
            EXPECT_LT(Posto(pila, dialoghi.front()), Posto(pila, ultimo)) << "the message is below the dialog";
        }
        const RettangoloX11 c = desktop->Cornice(ultimo);
        EXPECT_EQ(desktop->Sotto(c.x + c.larghezza / 2, c.y + c.altezza / 2), ultimo)
            << "the dialog is covered at its middle";
        if (dialoghi.size() > 1) {
            // A corner of the frame under that the message leaves free.
            const RettangoloX11 s = desktop->Cornice(dialoghi.front());
            const int dentro = 12;
            bool libero = false;
            for (const auto& [px, py] : {std::pair{s.x + dentro, s.y + dentro},
                                         {s.x + s.larghezza - dentro, s.y + dentro},
                                         {s.x + dentro, s.y + s.altezza - dentro},
                                         {s.x + s.larghezza - dentro, s.y + s.altezza - dentro}})
                if (!c.Contiene(px, py)) {
                    libero = true;
                    EXPECT_EQ(desktop->Sotto(px, py), dialoghi.front())
                        << "the dialog under the message is covered at " << px << "," << py;
                    break;
                }
            EXPECT_TRUE(libero) << "the message hides the dialog under it whole";
        }
        EXPECT_EQ(desktop->Attiva(), ultimo) << "the window manager has another window active";
        EXPECT_EQ(desktop->Fuoco(), ultimo) << "the keys go to another window";
    }

    // The other program's window, picked from the task bar: above every
    // window of the program but the dialogs open (kept on top while a
    // window that stays on top shows), none of them kept on top, and active.
    void SopraIlProgramma(uint32_t estranea, const std::vector<uint32_t>& dialoghi) {
        const std::vector<uint32_t> pila = desktop->Pila();
        ASSERT_GE(Posto(pila, estranea), 0) << "the other program's window is not managed";
        for (const auto& [nome, w] : finestre) {
            EXPECT_LT(Posto(pila, w), Posto(pila, estranea)) << "the window " << nome << " stays above another program";
            EXPECT_FALSE(desktop->SempreSopra(w)) << "the window " << nome << " is kept on top";
        }
        if (!GetParam().terreni) {
            for (const uint32_t d : dialoghi) {
                EXPECT_LT(Posto(pila, d), Posto(pila, estranea)) << "the dialog stays above another program";
                EXPECT_FALSE(desktop->SempreSopra(d)) << "the dialog is kept on top with nothing on top to pass";
            }
        }
        EXPECT_EQ(desktop->Attiva(), estranea);
    }

    uint32_t Id(const std::string& nome) const {
        for (const auto& [n, w] : finestre)
            if (n == nome) return w;
        return 0;
    }

    // The line CHIUSO of the dialog among those the program told.
    bool Chiuso(uint32_t dialogo) {
        const std::string riga = "CHIUSO finestra=" + DesktopX11::Id(dialogo) + " ";
        return std::any_of(passate.begin(), passate.end(), [&](const std::string& r) { return r.rfind(riga, 0) == 0; });
    }

    // The lines the program told meanwhile, on one.
    std::string Dette() const {
        std::string s;
        for (const std::string& r : passate) s += (s.empty() ? "" : " | ") + r;
        return s;
    }

    // The program's windows, by their names in the line PRONTO.
    std::vector<std::pair<std::string, uint32_t>> finestre;
};

// The analysis's end shows the error list and "Risultati analisi"; the
// summary of the safety factors (and the soils list) are opened from the
// menu. Another program's window is open too. Then each dialog is opened
// from the window the user is in (clicked on its title; the soils list for
// the soil's dialog), and each window of the program is clicked where it is
// in sight, on its title bar and in it, as the X server delivers a click:
// after each, once the window manager and the program have done what the
// click set going, the dialogs are above every window of the program, in
// sight, with the keys. The other program's window picked from the task bar
// comes above every window of the program (but the dialog kept on top
// beside the soils list); the error list clicked then brings the dialogs
// back above all; so does a title bar of the program clicked after a click
// in the other program's window. The key then typed answers the dialog, and
// the window that opened it has the keys again. At last, the
// soils list closed (a click on it, Esc), the other program's window picked
// comes above every window of the program, none kept on top.
TEST_P(DialoghiX11, ADialogStaysAboveEveryWindowTheUserClicksAndKeepsTheKeys) {
    const CasoDialoghi& caso = GetParam();
    const std::string scenario =
        std::string("clic") + (caso.inglese ? "-en" : "") + (caso.terreni ? "-terreni" : "");
    ASSERT_NO_FATAL_FAILURE(Avvia(scenario, caso.gestore, caso.larghezza, caso.altezza));
    const auto pronto = Attendi("PRONTO");
    ASSERT_FALSE(pronto.empty());
    segno = Finestra(pronto.at("segno"));
    for (const char* nome : {"errori", "terreni", "risultati", "riassunto", "principale"}) {
        if (std::string(nome) == "terreni" && !caso.terreni) continue;
        finestre.emplace_back(nome, Finestra(pronto.at(nome)));
        ASSERT_NE(finestre.back().second, 0u) << "the window " << nome << " is not shown";
    }
    // Another program's small window, at the bottom right of the screen.
    // Its warnings of fonts left out.
    ProcessoProva altro({"sh", "-c", "exec xmessage -name vornaltro -geometry -160-80 'Un altro programma' 2>/dev/null"},
                        {"DISPLAY=" + desktop->Display()}, false);
    ASSERT_TRUE(altro.Avviato()) << altro.Errore();
    uint32_t estranea = 0;
    ASSERT_TRUE(desktop->Attendi([&] { return (estranea = desktop->PerClasse("vornaltro")) != 0; },
                                 "the other program's window to be managed"))
        << desktop->Errore();
    ASSERT_NO_FATAL_FAILURE(Quiete());
    Passo("pronto");

    for (const std::string dl : caso.dialoghi) {
        SCOPED_TRACE(dl);
        // The window the user opens it from, clicked on its title, or
        // picked from the task bar where other windows hide it (the soils
        // list, which fvwm by its default settings keeps no higher than the
        // others). The window that opens the dialog is the one the window
        // manager then has active (icewm gives the keys to the tool window
        // last used of a main window clicked).
        const uint32_t scelta = Id(dl == "terreno" ? "terreni" : caso.apritore);
        if (!Clic(scelta, true)) {
            ASSERT_TRUE(desktop->AttivaDallaBarra(scelta)) << desktop->Errore();
            ASSERT_NO_FATAL_FAILURE(Quiete());
        }
        const uint32_t apritore = desktop->Attiva();
        ASSERT_TRUE(std::any_of(finestre.begin(), finestre.end(), [&](const auto& f) { return f.second == apritore; }))
            << "the window clicked left the keys to a window not of the program";
        passate.clear();
        programma->Scrivi("APRI " + dl);
        const auto aperto = Attendi("DIALOGO");
        ASSERT_FALSE(aperto.empty());
        std::vector<uint32_t> dialoghi{Finestra(aperto.at("finestra"))};
        if (const uint32_t sotto = Finestra(aperto.at("sotto"))) dialoghi.insert(dialoghi.begin(), sotto);
        ASSERT_NO_FATAL_FAILURE(Quiete());
        DialoghiInCima(dialoghi);
        Passo(dl + "_aperto");
        for (const auto& [nome, w] : finestre)
            for (const bool titolo : {true, false}) {
                const std::string dove = nome + (titolo ? "_titolo" : "");
                SCOPED_TRACE("click on " + dove);
                // A window (or its title bar) that the dialog hides whole
                // is not clicked; the main window is.
                if (!Clic(w, titolo)) {
                    ASSERT_TRUE(titolo || nome != "principale") << "no part of the window is in sight";
                    continue;
                }
                DialoghiInCima(dialoghi);
                Passo(dl + "_" + dove);
            }
        // The other program: picked from the task bar, then the user clicks
        // in the program again; clicked in its window (picked from the task
        // bar first where the program's windows hide it), then the user
        // clicks a title bar of the program (a click the program itself does
        // not get: the window manager weighs the program's requests against
        // it).
        for (const bool barra : {true, false}) {
            SCOPED_TRACE(barra ? "the other program picked from the task bar, then a click back in the program"
                               : "a click in the other program, then on a title bar of the program");
            if (barra || !Clic(estranea, false)) {
                ASSERT_TRUE(desktop->AttivaDallaBarra(estranea)) << desktop->Errore();
                ASSERT_NO_FATAL_FAILURE(Quiete());
                if (!barra) {
                    ASSERT_TRUE(Clic(estranea, false)) << "the other program's window is not in sight";
                }
            }
            SopraIlProgramma(estranea, dialoghi);
            Passo(dl + (barra ? "_barra" : "_altro"));
            // The error list where it is in sight, else a table, else the
            // main window.
            ASSERT_TRUE(Clic(Id("errori"), !barra) || Clic(Id("risultati"), !barra) ||
                        Clic(Id("principale"), !barra));
            DialoghiInCima(dialoghi);
            Passo(dl + (barra ? "_barra_ritorno" : "_altro_ritorno"));
        }
        // The key typed goes to the dialog in sight, which answers it; the
        // one under it then has the keys, and is answered in turn.
        for (auto d = dialoghi.rbegin(); d != dialoghi.rend(); ++d) {
            ASSERT_TRUE(desktop->Tasto(d == dialoghi.rbegin() && dl != "uscita" ? "Return" : "Escape"))
                << desktop->Errore();
            ASSERT_NO_FATAL_FAILURE(Quiete());
            ASSERT_TRUE(Chiuso(*d)) << "the key did not reach the dialog " << DesktopX11::Id(*d)
                                    << "; the program told: " << Dette();
            if (d + 1 != dialoghi.rend()) {
                SCOPED_TRACE("the message answered");
                DialoghiInCima({*(d + 1)});
                Passo(dl + "_messaggio_chiuso");
            }
        }
        // The window that opened it has the keys again.
        EXPECT_EQ(desktop->Attiva(), apritore) << "the window manager has another window active";
        EXPECT_EQ(desktop->Fuoco(), apritore) << "the keys go to another window";
        Passo(dl + "_chiuso");
    }

    if (caso.terreni) {
        // The soils list closed as the user closes it.
        ASSERT_TRUE(Clic(Id("terreni"), false));
        ASSERT_TRUE(desktop->Tasto("Escape")) << desktop->Errore();
        ASSERT_NO_FATAL_FAILURE(Quiete());
        ASSERT_LT(Posto(desktop->Pila(), Id("terreni")), 0) << "the soils list is still open";
        finestre.erase(std::remove_if(finestre.begin(), finestre.end(), [](const auto& f) { return f.first == "terreni"; }),
                       finestre.end());
    }
    // No dialog open: the other program's window picked comes above every
    // window of the program, none of which is kept on top.
    ASSERT_TRUE(desktop->AttivaDallaBarra(estranea)) << desktop->Errore();
    ASSERT_NO_FATAL_FAILURE(Quiete());
    SopraIlProgramma(estranea, {});
    Passo("altro");
    Fine();
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, DialoghiX11,
    ::testing::Values(CasoDialoghi{"openbox", 1280, 720, false, false, {"uscita", "opzioni"}, "risultati"},
                      CasoDialoghi{"openbox", 1600, 1000, true, true, {"avviso", "terreno"}},
                      CasoDialoghi{"fvwm", 1600, 1000, true, false, {"uscita", "avviso"}},
                      CasoDialoghi{"fvwm", 1280, 720, false, true, {"opzioni", "terreno"}},
                      CasoDialoghi{"icewm", 1280, 720, false, false, {"avviso", "opzioni"}},
                      CasoDialoghi{"icewm", 1600, 1000, true, true, {"uscita", "terreno"}},
                      CasoDialoghi{"xfwm4", 1600, 1000, true, false, {"opzioni", "uscita"}, "errori"},
                      CasoDialoghi{"xfwm4", 1280, 720, false, true, {"avviso", "terreno"}},
                      CasoDialoghi{"fluxbox", 1280, 720, false, false, {"uscita", "avviso"}, "risultati"},
                      CasoDialoghi{"fluxbox", 1600, 1000, true, true, {"uscita", "terreno"}, "risultati"},
                      CasoDialoghi{"metacity", 1600, 1000, true, false, {"avviso", "uscita"}, "risultati"},
                      CasoDialoghi{"metacity", 1280, 720, false, true, {"terreno", "opzioni"}}),
    [](const ::testing::TestParamInfo<CasoDialoghi>& i) {
        return std::string(i.param.gestore) + (i.param.terreni ? "_elenco" : "_senza_elenco") +
               (i.param.inglese ? "_en_" : "_it_") + std::to_string(i.param.larghezza) + "x" +
               std::to_string(i.param.altezza);
    });

}  // namespace
