// The windows of a long work as a window manager sees them. The program's
// main window runs as a child of the test on an X11 desktop with a window
// manager (DesktopX11: Xvfb and openbox, Qt's xcb platform), and analyses
// the sample's project (ProgrammaSuX11.cpp). At the analysis's own question
// and with "Conversioni" opened from the menu during the analysis, the stop
// window is read as the window manager stacks and frames it: above every
// other window of the program, and clear of the dialog. Its button is then
// clicked on the screen, as the user clicks it, and the stop is obeyed.
// An analysis and a recalculation that end under a dialog left open leave
// it above every window their end shows, with the keys. Under openbox and
// under fvwm (which stacks in its own way, the focus following the
// pointer), in both languages and two screen sizes, each window of the
// program clicked while a dialog is open leaves the dialog above them all
// with the keys, and no window of the program stays above another
// program's. Pictures of the whole screen at those moments are saved
// beside the test program.
#include <gtest/gtest.h>

#include <algorithm>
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

class InterruzioneX11 : public ::testing::Test {
protected:
    void Avvia(const char* scenario, const std::string& gestore = "openbox", int larghezza = 1280,
               int altezza = 1024) {
        desktop = std::make_unique<DesktopX11>(gestore, larghezza, altezza);
        ASSERT_TRUE(desktop->Avviato()) << desktop->Errore();
        programma = std::make_unique<ProcessoProva>(std::vector<std::string>{VORN_PROGRAMMA_X11, scenario},
                                                    desktop->AmbienteProgramma(), true);
        ASSERT_TRUE(programma->Avviato()) << programma->Errore();
    }
    void TearDown() override {
        programma.reset();
        desktop.reset();
    }

    // The fields ("name=value") of the program's next line of that kind;
    // empty when the program ended first. The lines of other kinds met on
    // the way are kept in `passate`.
    std::map<std::string, std::string> Attendi(const std::string& tipo) {
        std::map<std::string, std::string> campi;
        std::string riga;
        while (programma->Riga(riga)) {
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
        ADD_FAILURE() << "the program ended before telling " << tipo;
        return campi;
    }
    static unsigned long Finestra(const std::string& id) { return std::stoul(id, nullptr, 16); }

    // A picture of the whole screen, taken by the program.
    void Schermata(const std::string& nome) {
        programma->Scrivi("SCHERMATA " + (CartellaProgramma() / nome).string());
        EXPECT_FALSE(Attendi("FATTO").empty()) << nome;
    }

    // The stop window as the window manager has it once it has handled
    // every request of the program: the topmost of the program's windows,
    // kept on top (above the layer of the others, where the dialog is not
    // lifted), the dialog not belonging to it (WM_TRANSIENT_FOR: it would be
    // kept above it), its frame clear of the dialog's and inside the screen.
    void InVista(unsigned long interrompi, unsigned long dialogo, unsigned long principale) {
        ASSERT_TRUE(desktop->Sincronizza()) << desktop->Errore();
        const std::vector<unsigned long> pila = desktop->Pila();
        const auto posto = [&](unsigned long w) { return std::find(pila.begin(), pila.end(), w) - pila.begin(); };
        ASSERT_LT(posto(interrompi), static_cast<long>(pila.size())) << "the stop window is not managed";
        ASSERT_LT(posto(dialogo), static_cast<long>(pila.size())) << "the dialog is not managed";
        EXPECT_EQ(pila.back(), interrompi) << "the stop window is not the topmost window";
        EXPECT_GT(posto(interrompi), posto(dialogo)) << "the dialog is stacked above the stop window";
        EXPECT_GT(posto(interrompi), posto(principale));
        const std::string sopra = desktop->Stati(interrompi), sotto = desktop->Stati(dialogo);
        EXPECT_TRUE(sopra.find("_NET_WM_STATE_ABOVE") != std::string::npos)
            << "the stop window is not kept on top: " << sopra;
        EXPECT_TRUE(sotto.find("_NET_WM_STATE_ABOVE") == std::string::npos) << "the dialog is lifted on top: " << sotto;
        EXPECT_NE(desktop->Transitoria(dialogo), interrompi) << "the dialog belongs to the stop window";
        const RettangoloX11 a = desktop->Cornice(interrompi), b = desktop->Cornice(dialogo);
        EXPECT_FALSE(a.Interseca(b)) << "the stop window at " << a.x << "," << a.y << " " << a.larghezza << "x"
                                     << a.altezza << " lies on the dialog at " << b.x << "," << b.y << " "
                                     << b.larghezza << "x" << b.altezza;
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        EXPECT_LE(a.x + a.larghezza, 1280);
        EXPECT_LE(a.y + a.altezza, 1024);
    }

    // "Interrompi" clicked on the screen, in the middle of the stop window,
    // which the button fills; the stop window's caption tells the stop is
    // asked.
    void PremiInterrompi(unsigned long interrompi) {
        const RettangoloX11 r = desktop->Finestra(interrompi);
        ASSERT_TRUE(desktop->Clic(r.x + r.larghezza / 2, r.y + r.altezza / 2)) << desktop->Errore();
        ASSERT_TRUE(desktop->AttendiTitolo(interrompi, "Interruzione in corso ....")) << desktop->Errore();
    }

    // The program started on the scenario up to the dialog it tells
    // (`evento`): the stop window read in sight over it, the screen saved
    // as `schermata`, then "Interrompi" clicked.
    void InterrompiSopra(const char* scenario, const std::string& evento, const std::string& schermata) {
        ASSERT_NO_FATAL_FAILURE(Avvia(scenario));
        const auto d = Attendi(evento);
        ASSERT_FALSE(d.empty());
        const unsigned long dialogo = Finestra(d.at("finestra")), interrompi = Finestra(d.at("interrompi"));
        InVista(interrompi, dialogo, Finestra(d.at("principale")));
        Schermata(schermata);
        // A stop window out of sight is not clicked: what lies there would take the click.
        ASSERT_FALSE(HasFailure());
        ASSERT_NO_FATAL_FAILURE(PremiInterrompi(interrompi));
    }

    std::unique_ptr<DesktopX11> desktop;
    std::unique_ptr<ProcessoProva> programma;
    std::vector<std::string> passate;
};

// The analysis asks whether to go on with the surfaces found: the stop
// window stays above the question and clear of it; "Interrompi" clicked
// there, then "Sì" answered: the analysis stops at its first step.
TEST_F(InterruzioneX11, TheStopWindowStaysAboveTheQuestionAndItsStopIsObeyed) {
    ASSERT_NO_FATAL_FAILURE(InterrompiSopra("domanda", "DOMANDA", "interruzionex11_domanda.png"));
    Schermata("interruzionex11_domanda_interruzione.png");
    programma->Scrivi("SI");
    const auto fine = Attendi("FINE");
    ASSERT_FALSE(fine.empty());
    EXPECT_LE(std::stoi(fine.at("superfici")), 1) << "the analysis went on after the stop";
    EXPECT_EQ(programma->Attendi(), 0);
}

// "Conversioni" opened from the menu while the analysis runs: the stop
// window stays above it and clear of it; "Interrompi" clicked there stops
// the analysis, the converter still open.
TEST_F(InterruzioneX11, TheStopWindowStaysAboveAFreeDialogAndStopsTheWorkBehindIt) {
    ASSERT_NO_FATAL_FAILURE(InterrompiSopra("conversioni", "CONVERSIONI", "interruzionex11_conversioni.png"));
    programma->Scrivi("VAI");
    const auto fine = Attendi("FINE");
    ASSERT_FALSE(fine.empty());
    EXPECT_EQ(fine.at("interrotta"), "1") << "the analysis was not stopped";
    EXPECT_EQ(fine.at("aperta"), "1") << "the analysis ended with the converter closed";
    EXPECT_EQ(programma->Attendi(), 0);
}

// A work that ends under a dialog the user left open (one of a command that
// stays free, asked from the menu while the work ran): the windows its end
// shows (the analysis's error list and "Risultati analisi"; the
// recalculation's summary of the safety factors) open below
// the dialog, which stays the topmost window of the program and keeps the
// keys, as the window manager has them once it has handled every request
// of the program.
TEST_F(InterruzioneX11, AWorkThatEndsUnderAnOpenDialogLeavesItAboveItsWindowsWithTheKeys) {
    struct Caso {
        const char* scenario;
        std::vector<const char*> finestre;  // the windows the end shows
    };
    const std::vector<const char*> analisi{"principale", "errori", "risultati"},
        ricalcolo{"principale", "risultati", "riassunto"};
    for (const Caso& c : {Caso{"analisi-conversioni", analisi}, Caso{"analisi-avviso", analisi},
                          Caso{"analisi-uscita", analisi}, Caso{"ricalcolo-conversioni", ricalcolo},
                          Caso{"ricalcolo-uscita", ricalcolo}}) {
        SCOPED_TRACE(c.scenario);
        ASSERT_NO_FATAL_FAILURE(Avvia(c.scenario));
        const auto fine = Attendi("FINE");
        ASSERT_FALSE(fine.empty());
        EXPECT_EQ(fine.at("aperta"), "1") << "the work ended with the dialog closed";
        EXPECT_EQ(fine.at("interrotta"), "0");
        const unsigned long dialogo = Finestra(fine.at("finestra"));
        ASSERT_NE(dialogo, 0u);
        // The requests of the program handled, then the change of the focus
        // they made (the window manager tells it once the server has moved
        // the focus, after the first round).
        ASSERT_TRUE(desktop->Sincronizza()) << desktop->Errore();
        ASSERT_TRUE(desktop->Sincronizza()) << desktop->Errore();
        const std::vector<unsigned long> pila = desktop->Pila();
        const auto posto = [&](unsigned long w) { return std::find(pila.begin(), pila.end(), w) - pila.begin(); };
        ASSERT_LT(posto(dialogo), static_cast<long>(pila.size())) << "the dialog is not managed";
        for (const char* nome : c.finestre) {
            const unsigned long w = Finestra(fine.at(nome));
            EXPECT_NE(w, 0u) << "the window " << nome << " is not shown";
            EXPECT_LT(posto(w), posto(dialogo)) << "the dialog is below the window " << nome;
        }
        EXPECT_EQ(pila.back(), dialogo) << "the dialog is not the topmost window";
        EXPECT_EQ(desktop->Attiva(), dialogo) << "the keys go to another window than the dialog";
        Schermata(std::string("interruzionex11_") + c.scenario + ".png");
        programma->Scrivi("ESCI");
        EXPECT_EQ(programma->Attendi(), 0);
        TearDown();
    }
}

// The desktops the clicks are given on: each window manager its own way
// of stacking what a click raises; the two languages, two screen sizes.
struct DesktopProva {
    const char* gestore;
    int larghezza, altezza;
    const char* scenario;  // "clic" (Italian) or "clic-en" (English)
};

class DialoghiX11 : public InterruzioneX11, public ::testing::WithParamInterface<DesktopProva> {
protected:
    // Every step of what a click or a key set going has been taken: the
    // window manager's and the program's in turn (each answers the
    // requests and events the other sent before), three times over, the
    // window manager last.
    void Quiete() {
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(desktop->Sincronizza()) << desktop->Errore();
            ASSERT_TRUE(desktop->Segna(segno)) << desktop->Errore();
            ASSERT_FALSE(Attendi("SEGNO").empty());
        }
        ASSERT_TRUE(desktop->Sincronizza()) << desktop->Errore();
    }

    // A point of the window that no window stacked above it covers (its
    // frame included), as a user finds one to click: on its title bar, in
    // the middle part where the title is (clear of the frame's buttons),
    // or in its client area.
    bool PuntoVisibile(unsigned long w, bool titolo, int& x, int& y) {
        const std::vector<unsigned long> pila = desktop->Pila();
        const auto posto = std::find(pila.begin(), pila.end(), w);
        if (posto == pila.end()) return false;
        std::vector<RettangoloX11> sopra;
        for (auto it = posto + 1; it != pila.end(); ++it) sopra.push_back(desktop->Cornice(*it));
        RettangoloX11 r = desktop->Finestra(w);
        if (titolo) {
            const RettangoloX11 c = desktop->Cornice(w);
            r = RettangoloX11{c.x + 30, c.y, c.larghezza - 120, r.y - c.y};
        }
        for (int py = r.y + 4; py < r.y + r.altezza - 4; py += 8)
            for (int px = r.x + 4; px < r.x + r.larghezza - 4; px += 8) {
                if (px < 0 || py < 0 || px >= desktop->Larghezza() || py >= desktop->Altezza()) continue;
                const bool coperto = std::any_of(sopra.begin(), sopra.end(), [&](const RettangoloX11& o) {
                    return px >= o.x && px < o.x + o.larghezza && py >= o.y && py < o.y + o.altezza;
                });
                if (!coperto) {
                    x = px;
                    y = py;
                    return true;
                }
            }
        return false;
    }

    // The dialog as the window manager has it: above every window of the
    // program, the active one, and the one the server sends the keys to.
    void DialogoInCima(unsigned long dialogo) {
        const std::vector<unsigned long> pila = desktop->Pila();
        const auto posto = [&](unsigned long w) { return std::find(pila.begin(), pila.end(), w) - pila.begin(); };
        ASSERT_LT(posto(dialogo), static_cast<long>(pila.size())) << "the dialog is not managed";
        for (const auto& [nome, w] : finestre)
            EXPECT_LT(posto(w), posto(dialogo)) << "the dialog is below the window " << nome;
        EXPECT_EQ(pila.back(), dialogo) << "the dialog is not the topmost window";
        EXPECT_EQ(desktop->Attiva(), dialogo) << "the window manager has another window active";
        EXPECT_EQ(desktop->Fuoco(), dialogo) << "the keys go to another window";
    }

    unsigned long segno = 0;
    // The program's windows, by their names in the line PRONTO.
    std::vector<std::pair<std::string, unsigned long>> finestre;
};

// The analysis's end shows the error list and "Risultati analisi"; the
// summary of the safety factors and the soils list are opened from the
// menu: neither table opens on the error list. Another program's window is
// open too. Then each dialog (the question of the exit, the notice of a
// help file not found, "Opzioni analisi") is opened from the main window,
// and each window of the program is clicked where it is in sight, on its
// title bar and in it, as the X server delivers a click: after each, once
// the window manager and the program have done what the click set going,
// the dialog is above every window of the program, active, with the keys.
// The pointer comes to the point first and the click follows once the
// window manager and the program have done what its coming set going, as
// a user's hand moves: the soils list, which stays on top, then has the
// focus the pointer gave it passed on to the dialog before the click
// raises it. The other program's window picked from the task bar comes
// above every window of the program but the dialog (kept on top while it
// blocks the soils list, which is not while the dialog blocks it); the
// error list clicked then brings the dialog back above all. The key then typed answers the dialog. At last,
// the soils list closed (a click on it, Esc), the other program's window
// picked comes above every window of the program, none kept on top.
TEST_P(DialoghiX11, ADialogStaysAboveEveryWindowTheUserClicksAndKeepsTheKeys) {
    const DesktopProva& d = GetParam();
    ASSERT_NO_FATAL_FAILURE(Avvia(d.scenario, d.gestore, d.larghezza, d.altezza));
    const auto pronto = Attendi("PRONTO");
    ASSERT_FALSE(pronto.empty());
    segno = Finestra(pronto.at("segno"));
    for (const char* nome : {"errori", "terreni", "risultati", "riassunto", "principale"}) {
        finestre.emplace_back(nome, Finestra(pronto.at(nome)));
        ASSERT_NE(finestre.back().second, 0u) << "the window " << nome << " is not shown";
    }
    const auto id = [&](const std::string& nome) {
        for (const auto& [n, w] : finestre)
            if (n == nome) return w;
        return 0ul;
    };
    // Another program's small window, at the bottom right of the screen.
    ProcessoProva altro({"xmessage", "-name", "vornaltro", "-geometry", "-40-60", "Un altro programma"},
                        {"DISPLAY=" + desktop->Display()}, false);
    ASSERT_TRUE(altro.Avviato()) << altro.Errore();
    const std::string trovate =
        desktop->Strumento({"xdotool", "search", "--sync", "--onlyvisible", "--classname", "vornaltro"});
    ASSERT_FALSE(trovate.empty()) << desktop->Errore();
    const unsigned long estranea = std::strtoul(trovate.c_str(), nullptr, 10);
    const auto clic = [&](unsigned long w, bool titolo) {
        int x = 0, y = 0;
        if (!PuntoVisibile(w, titolo, x, y)) return false;
        EXPECT_TRUE(desktop->Muovi(x, y)) << desktop->Errore();
        Quiete();
        EXPECT_TRUE(desktop->Clic(x, y)) << desktop->Errore();
        Quiete();
        return true;
    };
    // The other program's window above every window of the program.
    const auto sopraIlProgramma = [&](bool ancheTerreni) {
        const std::vector<unsigned long> pila = desktop->Pila();
        const auto posto = [&](unsigned long w) { return std::find(pila.begin(), pila.end(), w) - pila.begin(); };
        ASSERT_LT(posto(estranea), static_cast<long>(pila.size())) << "the other program's window is not managed";
        for (const auto& [nome, w] : finestre) {
            if (nome == "terreni" && !ancheTerreni) continue;
            EXPECT_LT(posto(w), posto(estranea)) << "the window " << nome << " stays above another program";
            EXPECT_EQ(desktop->Stati(w).find("_NET_WM_STATE_ABOVE"), std::string::npos)
                << "the window " << nome << " is kept on top";
        }
        EXPECT_EQ(desktop->Attiva(), estranea);
    };
    ASSERT_NO_FATAL_FAILURE(Quiete());
    const std::string nomeDesktop = std::string("dialoghix11_") + d.gestore;
    Schermata(nomeDesktop + ".png");
    // The tables lie under no part of the error list, and leave its rows
    // in sight: their frames may touch, their contents do not meet.
    {
        const std::vector<unsigned long> pila = desktop->Pila();
        const auto posto = [&](unsigned long w) { return std::find(pila.begin(), pila.end(), w) - pila.begin(); };
        const RettangoloX11 errori = desktop->Finestra(id("errori"));
        for (const char* nome : {"risultati", "riassunto"}) {
            const RettangoloX11 r = desktop->Finestra(id(nome));
            EXPECT_FALSE(r.Interseca(errori)) << nome << " at " << r.x << "," << r.y << " " << r.larghezza << "x"
                                              << r.altezza << " meets the error list at " << errori.x << ","
                                              << errori.y << " " << errori.larghezza << "x" << errori.altezza;
            if (desktop->Cornice(id(nome)).Interseca(desktop->Cornice(id("errori")))) {
                EXPECT_GT(posto(id(nome)), posto(id("errori"))) << nome << " is under the error list";
            }
        }
    }

    struct Dialogo {
        const char* nome;
        const char* tasto;  // the key that answers it
    };
    for (const Dialogo& dl : {Dialogo{"uscita", "Escape"}, Dialogo{"avviso", "Return"}, Dialogo{"opzioni", "Return"}}) {
        SCOPED_TRACE(dl.nome);
        // Asked from the main window's menu: the main window clicked first.
        ASSERT_TRUE(clic(id("principale"), false));
        programma->Scrivi(std::string("APRI ") + dl.nome);
        const auto aperto = Attendi("DIALOGO");
        ASSERT_FALSE(aperto.empty());
        const unsigned long dialogo = Finestra(aperto.at("finestra"));
        ASSERT_NO_FATAL_FAILURE(Quiete());
        DialogoInCima(dialogo);
        for (const auto& [nome, w] : finestre)
            for (const bool titolo : {true, false}) {
                const std::string dove = nome + (titolo ? "_titolo" : "");
                SCOPED_TRACE("click on " + dove);
                // A window (or its title bar) that the dialog hides whole
                // is not clicked; the error list and the main window are.
                if (!clic(w, titolo)) {
                    ASSERT_TRUE(titolo || (nome != "errori" && nome != "principale"))
                        << "no part of the window is in sight";
                    continue;
                }
                Schermata(nomeDesktop + "_" + dl.nome + "_" + dove + ".png");
                DialogoInCima(dialogo);
            }
        {
            SCOPED_TRACE("the other program picked from the task bar, then a click on the error list");
            ASSERT_TRUE(desktop->Attiva(estranea)) << desktop->Errore();
            ASSERT_NO_FATAL_FAILURE(Quiete());
            sopraIlProgramma(true);
            ASSERT_TRUE(clic(id("errori"), false));
            Schermata(nomeDesktop + "_" + dl.nome + "_altro_errori.png");
            DialogoInCima(dialogo);
        }
        // The key typed goes to the dialog in sight, which answers it.
        passate.clear();
        ASSERT_TRUE(desktop->Tasto(dl.tasto)) << desktop->Errore();
        ASSERT_NO_FATAL_FAILURE(Quiete());
        ASSERT_TRUE(std::any_of(passate.begin(), passate.end(),
                                [](const std::string& r) { return r.rfind("CHIUSO", 0) == 0; }))
            << "the key did not reach the dialog";
    }

    // The soils list closed as the user closes it.
    ASSERT_TRUE(clic(id("terreni"), false));
    ASSERT_TRUE(desktop->Tasto("Escape")) << desktop->Errore();
    ASSERT_NO_FATAL_FAILURE(Quiete());
    {
        const std::vector<unsigned long> pila = desktop->Pila();
        ASSERT_EQ(std::find(pila.begin(), pila.end(), id("terreni")), pila.end()) << "the soils list is still open";
    }
    // No dialog open: the other program's window picked comes above every
    // window of the program, none of which is kept on top.
    ASSERT_TRUE(desktop->Attiva(estranea)) << desktop->Errore();
    ASSERT_NO_FATAL_FAILURE(Quiete());
    Schermata(nomeDesktop + "_altro.png");
    sopraIlProgramma(false);
    programma->Scrivi("ESCI");
    EXPECT_EQ(programma->Attendi(), 0);
}

INSTANTIATE_TEST_SUITE_P(Desktop, DialoghiX11,
                         ::testing::Values(DesktopProva{"openbox", 1280, 720, "clic"},
                                           DesktopProva{"fvwm", 1600, 1000, "clic-en"}),
                         [](const ::testing::TestParamInfo<DesktopProva>& i) {
                             return std::string(i.param.gestore) + "_" + std::to_string(i.param.larghezza) + "x" +
                                    std::to_string(i.param.altezza);
                         });

}  // namespace
