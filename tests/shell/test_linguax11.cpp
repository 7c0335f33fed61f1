// A change of language under a window manager: the program's main window
// runs as a child of the test on an X11 desktop (DesktopX11: Xvfb and a
// window manager of the distribution with its default settings, Qt's xcb
// platform, 1280x720), with the error list, "Risultati analisi", the drawing,
// the summary of the safety factors, the surfaces table, the soils list, the
// project's description and the graphical input open
// (ProgrammaLinguaX11.cpp). The user moves the summary and makes the
// surfaces table smaller through the desktop, then changes the language to
// English: every window, rebuilt in the new language, is where it was at
// its size, its frame and its client as the window manager has them, and
// each child of the main window's area too. There the user makes "Risultati
// analisi" as small as it goes, and changes the language back: that window
// grows for its longer Italian texts where it is, every other one is where
// it was. Pictures of the screen before and after each change are saved
// beside the test program (linguax11_<window manager>_<step>.png).
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DesktopX11.h"
#include "QtDesktopX11.h"

namespace {

std::filesystem::path CartellaProgramma() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

std::string Testo(const RettangoloX11& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.larghezza) + "x" +
           std::to_string(r.altezza);
}

// The window managers of the test: those the windows came back lower under
// (openbox, metacity: a frame of their own, and metacity's borders wider
// than they look).
const std::vector<std::string> GESTORI{"openbox", "metacity"};

// The program's windows as the window manager has them: each top-level
// window's frame and client, each child of the main window's area's
// rectangle in it, by role.
struct Desktop {
    std::map<std::string, uint32_t> id;
    std::map<std::string, RettangoloX11> cornice, cliente;
    std::map<std::string, std::string> figli;
    // The roles of the windows whose size their texts set.
    std::set<std::string> fisse;
};

class LinguaX11 : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        desktop = std::make_unique<DesktopX11>(GetParam(), 1280, 720);
        ASSERT_TRUE(desktop->Avviato()) << desktop->Errore();
        programma = std::make_unique<ProcessoProva>(std::vector<std::string>{VORN_PROGRAMMA_LINGUA_X11},
                                                    desktop->AmbienteProgramma(), true);
        ASSERT_TRUE(programma->Avviato()) << programma->Errore();
        // The test's own connection, for the user's requests to the
        // desktop that DesktopX11 does not make.
        propria = xcb_connect(desktop->Display().c_str(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(propria), 0);
    }
    void TearDown() override {
        if (programma) {
            programma->Scrivi("ESCI");
            EXPECT_EQ(programma->Attendi(PAZIENZA_X11), 0) << "the program did not end well";
        }
        if (propria) xcb_disconnect(propria);
        programma.reset();
        desktop.reset();
    }

    // The program's next FINESTRE line: the windows up, by role.
    Desktop Finestre() {
        Desktop d;
        std::string riga;
        const Scadenza scadenza(PAZIENZA_X11);
        for (;;) {
            const ProcessoProva::Lettura l = programma->Riga(riga, std::chrono::milliseconds(scadenza.Resto()));
            if (l != ProcessoProva::Lettura::Riga) {
                ADD_FAILURE() << (l == ProcessoProva::Lettura::Fine ? "the program ended before telling its windows"
                                                                    : "the program did not tell its windows in time");
                return d;
            }
            if (riga.rfind("@@ FINESTRE", 0) == 0) break;
        }
        std::istringstream in(riga.substr(11));
        for (std::string c; in >> c;) {
            const size_t u = c.find('=');
            if (u == std::string::npos) continue;
            const std::string ruolo = c.substr(0, u), valore = c.substr(u + 1);
            if (ruolo.back() == '@') {
                d.figli[ruolo.substr(0, ruolo.size() - 1)] = valore;
            } else if (ruolo == "fisse") {
                std::istringstream elenco(valore);
                for (std::string f; std::getline(elenco, f, ',');) d.fisse.insert(f);
            } else if (valore != "0") {
                d.id[ruolo] = static_cast<uint32_t>(std::stoul(valore, nullptr, 16));
            }
        }
        segno = d.id["segno"];
        d.id.erase("segno");
        return d;
    }
    // The frames and clients of the windows told, once the desktop has
    // settled.
    void Leggi(Desktop& d) {
        ASSERT_NO_FATAL_FAILURE(Quiete());
        for (const auto& [ruolo, w] : d.id) {
            d.cornice[ruolo] = desktop->Cornice(w);
            d.cliente[ruolo] = desktop->Finestra(w);
        }
    }
    // Every step of what the program and the window manager set going has
    // been taken: rounds of the program's mark and the window manager's
    // answer to a request, until one in which nobody did anything to the
    // windows and that leaves the desktop as the round before left it.
    void Quiete() {
        std::string prima;
        for (int giro = 1;; ++giro) {
            ASSERT_TRUE(desktop->Segna(segno)) << desktop->Errore();
            std::string riga;
            const Scadenza scadenza(PAZIENZA_X11);
            do {
                ASSERT_EQ(programma->Riga(riga, std::chrono::milliseconds(scadenza.Resto())),
                          ProcessoProva::Lettura::Riga)
                    << "the program did not answer its mark";
            } while (riga != "@@ SEGNO");
            ASSERT_TRUE(desktop->Sincronizza()) << desktop->Errore();
            const std::string ora = desktop->Istantanea();
            std::string mossi;
            if (giro >= 2 && desktop->Movimenti(&mossi) == 0 && ora == prima) break;
            ASSERT_LT(giro, 30) << "the desktop did not settle: " << mossi;
            prima = ora;
        }
    }
    void Schermata(const std::string& passo) {
        const std::string file = (CartellaProgramma() / ("linguax11_" + GetParam() + "_" + passo + ".png")).string();
        EXPECT_TRUE(desktop->Schermata(file)) << desktop->Errore();
    }

    // A window moved and sized by the user through the desktop, as a pager
    // does it on the user's behalf (_NET_MOVERESIZE_WINDOW, source 2): its
    // client to `r` (static gravity: the client's own place).
    void SpostaDalDesktop(uint32_t w, const RettangoloX11& r) {
        const std::string nome = "_NET_MOVERESIZE_WINDOW";
        xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(
            propria, xcb_intern_atom(propria, 0, static_cast<uint16_t>(nome.size()), nome.c_str()), nullptr);
        ASSERT_NE(a, nullptr);
        const uint32_t tipo = a->atom;
        free(a);
        MessaggioEwmhX11(propria, xcb_setup_roots_iterator(xcb_get_setup(propria)).data->root, w, tipo,
                         {XCB_GRAVITY_STATIC | 0xf00u | (2u << 12), static_cast<uint32_t>(r.x),
                          static_cast<uint32_t>(r.y), static_cast<uint32_t>(r.larghezza),
                          static_cast<uint32_t>(r.altezza)});
        ASSERT_NO_FATAL_FAILURE(Quiete());
    }

    // Each window as it was: its frame and its client, and each child of
    // the main window's area. A window whose size its texts set, and the
    // one that grew for them (`cresciuta`), at its corner; the one that
    // grew no smaller than it was, and still clear of the error list if it
    // was.
    static void Confronta(const Desktop& prima, const Desktop& dopo, const std::string& cresciuta = "") {
        for (const auto& [ruolo, cornice] : prima.cornice) {
            SCOPED_TRACE(ruolo);
            ASSERT_TRUE(dopo.cornice.count(ruolo)) << "the window is not shown any more";
            RettangoloX11 f = dopo.cornice.at(ruolo), c = dopo.cliente.at(ruolo);
            if (ruolo == cresciuta) {
                EXPECT_GE(c.larghezza, prima.cliente.at(ruolo).larghezza);
                EXPECT_GE(c.altezza, prima.cliente.at(ruolo).altezza);
                if (!cornice.Interseca(prima.cornice.at("errori"))) {
                    EXPECT_FALSE(f.Interseca(dopo.cornice.at("errori"))) << "it lies on the error list";
                }
            }
            if (prima.fisse.count(ruolo) || ruolo == cresciuta) {
                f.larghezza = cornice.larghezza, f.altezza = cornice.altezza;
                c.larghezza = prima.cliente.at(ruolo).larghezza, c.altezza = prima.cliente.at(ruolo).altezza;
            }
            EXPECT_EQ(Testo(f), Testo(cornice)) << "its frame";
            EXPECT_EQ(Testo(c), Testo(prima.cliente.at(ruolo))) << "its client";
        }
        EXPECT_EQ(dopo.cornice.size(), prima.cornice.size());
        EXPECT_EQ(dopo.figli, prima.figli);
    }
    // The language changed from the menu: the windows as the program
    // shows them again, once the desktop has settled.
    Desktop CambiaLingua(const std::string& passo) {
        programma->Scrivi("LINGUA");
        Desktop d = Finestre();
        EXPECT_FALSE(d.id.empty()) << "the program told no windows";
        Leggi(d);
        Schermata(passo);
        return d;
    }

    std::unique_ptr<DesktopX11> desktop;
    std::unique_ptr<ProcessoProva> programma;
    xcb_connection_t* propria = nullptr;
    uint32_t segno = 0;
};

TEST_P(LinguaX11, EveryWindowComesBackWhereItWasAtItsSizeBothWays) {
    // The windows opened once the main window is up as the window manager
    // shows it.
    std::string riga;
    do {
        ASSERT_EQ(programma->Riga(riga, PAZIENZA_X11), ProcessoProva::Lettura::Riga)
            << "the program did not tell its window was up";
    } while (riga.rfind("@@ PRONTO segno=", 0) != 0);
    segno = static_cast<uint32_t>(std::stoul(riga.substr(16), nullptr, 16));
    ASSERT_NO_FATAL_FAILURE(Quiete());
    programma->Scrivi("APRI");
    Desktop prima = Finestre();
    for (const char* ruolo : {"principale", "errori", "risultati", "riassunto", "superfici", "terreni", "generali"})
        ASSERT_TRUE(prima.id.count(ruolo)) << ruolo << " is not shown";
    ASSERT_NO_FATAL_FAILURE(Leggi(prima));
    // The user moves the summary and makes the surfaces table smaller, as
    // far as the window manager lets them (the table no smaller than its
    // least size), through the desktop.
    const RettangoloX11 riassunto = prima.cliente["riassunto"], tabella = prima.cliente["superfici"];
    ASSERT_NO_FATAL_FAILURE(SpostaDalDesktop(
        prima.id["riassunto"], {riassunto.x + 60, riassunto.y - 40, riassunto.larghezza, riassunto.altezza}));
    ASSERT_NO_FATAL_FAILURE(SpostaDalDesktop(
        prima.id["superfici"], {tabella.x, tabella.y, tabella.larghezza - 50, tabella.altezza - 30}));
    ASSERT_NO_FATAL_FAILURE(Leggi(prima));
    ASSERT_EQ(prima.cliente["riassunto"].x, riassunto.x + 60) << "the summary was not moved";
    ASSERT_EQ(prima.cliente["superfici"].larghezza, tabella.larghezza - 50) << "the table was not resized";
    Schermata("prima");
    // In English every window where it was.
    Desktop en = CambiaLingua("en");
    ASSERT_FALSE(HasFatalFailure());
    {
        SCOPED_TRACE("en");
        Confronta(prima, en);
    }
    // There the user makes "Risultati analisi" as small as it goes; back in
    // Italian, whose texts are longer, it grows where it is; every other
    // window where it was.
    const RettangoloX11 risultati = en.cliente["risultati"];
    ASSERT_NO_FATAL_FAILURE(SpostaDalDesktop(en.id["risultati"], {risultati.x, risultati.y, 1, 1}));
    ASSERT_NO_FATAL_FAILURE(Leggi(en));
    ASSERT_LT(en.cliente["risultati"].larghezza, risultati.larghezza) << "the results were not made smaller";
    const Desktop it = CambiaLingua("it");
    ASSERT_FALSE(HasFatalFailure());
    SCOPED_TRACE("it");
    Confronta(en, it, "risultati");
    EXPECT_GT(it.cliente.at("risultati").larghezza, en.cliente["risultati"].larghezza)
        << "the results did not grow for their Italian texts";
}

INSTANTIATE_TEST_SUITE_P(Desktop, LinguaX11, ::testing::ValuesIn(GESTORI),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
