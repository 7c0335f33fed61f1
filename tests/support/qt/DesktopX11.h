// A desktop of X11 with a window manager, for the tests that look at the
// program's windows as the window manager sees them (their stacking, the
// window each belongs to, where their frames lie, the active one and the
// one with the keys) and click them as a user does, on whatever lies at
// that point of the screen, and type on the keyboard as a user does, into
// the window that has the keys. While the object lives an Xvfb server runs
// on a display it finds free (-displayfd) with a window manager managing it,
// each as it comes from the distribution, with the settings it has by
// default (a home of its own, empty):
// - "openbox";
// - "fvwm" (its default configuration: the focus follows the pointer, a
//   click raises, a panel on the right);
// - "icewm" (its task bar at the bottom);
// - "prova", the test's own (GestoreProvaX11.h), in a thread of the test;
// - "xfwm4" (without its compositor, on a session bus of its own for its
//   settings daemon).
// A program is started on it as a child of the test (ProcessoProva), on
// Qt's xcb platform whatever platform the test itself runs on.
//
// The desktop is read, and the clicks and keys given (XTest), through one
// connection of the test's own to the server: a look costs a round trip,
// whatever the load of the machine. Every wait is bounded (PAZIENZA_X11, or
// the patience given): a wait that runs out returns false, and Errore()
// names what it waited for. A missing server or window manager is an error
// the test reports: it fails, never skips.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ProcessoProva.h"

// How long a wait of a window test lasts before it fails: patience for a
// server, a window manager or a program that does not answer (a loaded
// machine answers in a fraction of it), never a measure.
inline constexpr std::chrono::milliseconds PAZIENZA_X11{60000};

// A rectangle of the screen, in pixels: left, top, width, height.
struct RettangoloX11 {
    int x = 0, y = 0, larghezza = 0, altezza = 0;
    bool Interseca(const RettangoloX11& o) const {
        return x < o.x + o.larghezza && o.x < x + larghezza && y < o.y + o.altezza && o.y < y + altezza;
    }
    bool Contiene(int px, int py) const { return px >= x && px < x + larghezza && py >= y && py < y + altezza; }
};

class DesktopX11 {
public:
    // The window managers the tests run under.
    static const std::vector<std::string>& Gestori();

    // Starts Xvfb (a screen of the size given) and the window manager named,
    // and waits until that manages the screen and answers. Avviato() tells
    // whether both run.
    explicit DesktopX11(const std::string& gestore = "openbox", int larghezza = 1280, int altezza = 1024);
    ~DesktopX11();
    DesktopX11(const DesktopX11&) = delete;
    DesktopX11& operator=(const DesktopX11&) = delete;

    bool Avviato() const;
    // What went wrong last (a wait run out names what it waited for).
    const std::string& Errore() const;
    const std::string& Display() const;
    const std::string& Gestore() const;
    int Larghezza() const;
    int Altezza() const;
    // The environment of a program started on this desktop with Qt's xcb.
    // The desktop has no session bus for the program: it looks for none
    // (the machine's, when there is one, belongs to another desktop).
    std::vector<std::string> AmbienteProgramma() const;

    // The managed windows (_NET_CLIENT_LIST) from the bottom to the top, as
    // the server stacks the frames the window manager holds them in.
    std::vector<uint32_t> Pila();
    // The window `finestra` belongs to (WM_TRANSIENT_FOR), 0 for none.
    uint32_t Transitoria(uint32_t finestra);
    // Whether the window manager keeps the window on top (_NET_WM_STATE
    // holds _NET_WM_STATE_ABOVE).
    bool SempreSopra(uint32_t finestra);
    // The window's client area on the screen.
    RettangoloX11 Finestra(uint32_t finestra);
    // The window with its frame, as the window manager drew it (the window
    // of the window manager that holds it on the screen, less the borders
    // out of sight that it may hold round what the window manager tells of
    // the frame's extents).
    RettangoloX11 Cornice(uint32_t finestra);
    std::vector<RettangoloX11> Cornici(const std::vector<uint32_t>& finestre);
    // The window that has the keys as the window manager tells it
    // (_NET_ACTIVE_WINDOW), 0 for none.
    uint32_t Attiva();
    // The managed window the server sends the keys to (its input focus is
    // in it), 0 for none.
    uint32_t Fuoco();
    // The managed window whose frame is the topmost window at a point of the
    // screen (what a click there reaches), 0 for none (the root, a window of
    // the window manager's own, one that no program shows through it).
    uint32_t Sotto(int x, int y);
    // The managed window whose class (WM_CLASS) has that instance name, 0
    // for none.
    uint32_t PerClasse(const std::string& istanza);

    // Waits until `condizione` holds, looking again at each event of the
    // server and at least every few milliseconds; false once the patience
    // is over, Errore() then naming `cosa`.
    bool Attendi(const std::function<bool()>& condizione, const std::string& cosa,
                 std::chrono::milliseconds pazienza = PAZIENZA_X11);
    // Waits until every request made to the window manager before (by any
    // program: the program under test once it has synchronised with the
    // server) has been handled: a request of this test, the count of
    // desktops changed, is handled after them, and its effect is seen.
    bool Sincronizza();
    bool Sincronizza(std::chrono::milliseconds pazienza);
    // The same in two halves, the request and the wait for its effect, for
    // a test that waits for another program meanwhile.
    bool ChiediSincronia();
    bool AttendiSincronia(std::chrono::milliseconds pazienza = PAZIENZA_X11);
    // The desktop as the user sees it, in a few words read at once: the
    // windows in sight on the root from the bottom up, the active one, the
    // one with the keys. Two readings alike: nothing moved between them.
    std::string Istantanea();
    // How many times, since the last call, a program asked the window
    // manager for something on the root (the test's own count of desktops
    // apart), or the window manager mapped, unmapped, moved or restacked a
    // window of the root that holds a managed window (a frame), told the
    // active window anew or changed its lists of windows: every event the
    // server sent until now counted. Zero:
    // nobody did anything to the windows meanwhile. `ultimi`: the last few
    // of them in words.
    int Movimenti(std::string* ultimi = nullptr);
    // From now on, the times the window given takes the keys (the server
    // sends them to it) are counted; TastiPresi tells how many since it was
    // last asked, every event the server sent until then counted.
    void SeguiTasti(uint32_t finestra);
    int TastiPresi(uint32_t finestra);
    // Waits until the window's title (_NET_WM_NAME) is `titolo`.
    bool AttendiTitolo(uint32_t finestra, const std::string& titolo);

    // The pointer moved to a point of the screen, as the user's hand moves
    // it (the server has it there once the call returns).
    bool Muovi(int x, int y);
    // A click of the left button at a point of the screen, on whatever lies
    // there: the pointer is moved there first, and the button pressed no
    // sooner after the last click than a double click's time.
    bool Clic(int x, int y);
    // A key pressed and released on the keyboard (its X name: "Return",
    // "Escape"), for the window that has the keys.
    bool Tasto(const std::string& nome);
    // A window brought in front and given the keys as a task bar does for
    // the user who picks it there (a request to the window manager).
    bool AttivaDallaBarra(uint32_t finestra);
    // Under the test's own window manager ("prova", GestoreProvaX11.h):
    // the user's click on the window's frame, which the program does not
    // get, taken by the window manager at a server time later than any event
    // the programs got before it (the keys taken from every program, the
    // window told active, not raised).
    bool ClicSullaCornice(uint32_t finestra);
    // The requests to activate a window the test's own window manager took
    // since the last call, in words (done or refused); empty under another.
    std::vector<std::string> RichiesteDiAttivazione();
    // A mark for a program of this desktop: a property of its window
    // `finestra` set and removed (the program tells it has handled every
    // event the server sent it before, when it sees the property removed).
    bool Segna(uint32_t finestra);
    // A window of the test's own mapped where no window manager takes it
    // (override-redirect, a pixel at the screen's top left corner): the
    // root tells every program that looks at it, and nothing follows. Its
    // id, 0 where the server did not take it.
    uint32_t MappaFinestra();
    // A picture of the whole screen saved as a PNG file.
    bool Schermata(const std::string& file);

    static std::string Id(uint32_t finestra);

private:
    struct Stato;
    std::unique_ptr<Stato> s_;
};
