// The windows of a long work as a window manager sees them. The program's
// main window runs as a child of the test on an X11 desktop with a window
// manager (DesktopX11: Xvfb and openbox, Qt's xcb platform), and analyses
// the sample's project (ProgrammaSuX11.cpp). At the analysis's own question
// and with "Conversioni" opened from the menu during the analysis, the stop
// window is read as the window manager stacks and frames it: above every
// other window of the program, and clear of the dialog. Its button is then
// clicked on the screen, as the user clicks it, and the stop is obeyed.
// An analysis and a recalculation that end under a dialog left open leave
// it above every window their end shows, with the keys. Pictures of the
// whole screen at those moments are saved beside the test program.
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
    void Avvia(const char* scenario) {
        desktop = std::make_unique<DesktopX11>();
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
    // empty when the program ended first.
    std::map<std::string, std::string> Attendi(const std::string& tipo) {
        std::map<std::string, std::string> campi;
        std::string riga;
        while (programma->Riga(riga)) {
            if (riga.rfind("@@ " + tipo, 0) != 0) continue;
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

    // The window that has the keys, as the window manager tells it
    // (_NET_ACTIVE_WINDOW), 0 for none.
    unsigned long Attiva() {
        const std::string s = desktop->Strumento({"xprop", "-root", "-notype", "_NET_ACTIVE_WINDOW"});
        const size_t cancelletto = s.find('#');
        return cancelletto == std::string::npos ? 0 : std::strtoul(s.c_str() + cancelletto + 1, nullptr, 16);
    }

    std::unique_ptr<DesktopX11> desktop;
    std::unique_ptr<ProcessoProva> programma;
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
// shows (the analysis's error list, which stays on top, and "Risultati
// analisi"; the recalculation's summary of the safety factors) open below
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
        EXPECT_EQ(Attiva(), dialogo) << "the keys go to another window than the dialog";
        Schermata(std::string("interruzionex11_") + c.scenario + ".png");
        programma->Scrivi("ESCI");
        EXPECT_EQ(programma->Attendi(), 0);
        TearDown();
    }
}

}  // namespace
