// The desktop as its window manager keeps it, where the program runs on X11
// (Qt's xcb platform): the stacking of the windows and the active one, as
// the window manager tells them on the root window (EWMH), and the layer of
// a window. Elsewhere (another platform, a window manager that tells
// nothing) every call does nothing and every reading is empty.
#pragma once
#include <QWindow>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

struct xcb_connection_t;

// From now on `avviso` is called, at the next turn of the events, each
// time the window manager restacks its windows (the windows it frames on
// the root, and the list of them it keeps) or changes the active one
// (several changes of one turn call it once): each change the server sends
// is told at the next turn after it comes, also one that comes with the
// reply to a reading below (read as the reading ends). Once for the
// application: a later call replaces the function.
void OsservaDesktopX11(std::function<void()> avviso);

// Whether the program reads the desktop so (X11, its connection made).
bool LeggeDesktopX11();

// The windows given that the desktop shows (mapped), from the bottom to
// the top as the X server stacks their frames (the windows the window
// manager holds them in): what the user sees, whatever list it keeps
// (icewm leaves its _NET_CLIENT_LIST_STACKING behind a window it raises
// to activate it). Empty on another platform.
std::vector<WId> PilaX11(const std::vector<WId>& finestre);

// Whether the window manager keeps the window on top (_NET_WM_STATE_ABOVE
// among its states on the window): 1 yes, 0 no, -1 where it cannot be told
// (another platform).
int SopraSulDesktopX11(WId finestra);

// The window the window manager has active (_NET_ACTIVE_WINDOW), 0 for none.
WId AttivaX11();

// The X server's time of the last change of the stacking or of the active
// window told (OsservaDesktopX11), 0 before any.
uint32_t TempoDesktopX11();

// Asks the window manager to make the window the active one, as of the
// change told at server time `tempo` (0: the last one told):
// a window manager weighs a program's request by its time against the
// user's last action on the window that has the keys (a click on a window a
// dialog blocks: the program gives the keys to the dialog in answer), and
// refuses one older, as a request carrying the program's last event can be,
// or one made for a change before the user's click.
void AttivaDopoX11(WId finestra, uint32_t tempo = 0);

// Asks a window manager that keeps the layers of the older convention
// (_WIN_LAYER, named on the root among its _WIN_PROTOCOLS: icewm) to put the
// window in the normal layer. Such a manager keeps a window mapped as
// staying on top in the upper layer whatever it is told later of its state
// (_NET_WM_STATE_ABOVE taken away, as Qt tells a flag taken away): the
// layer is set aside with it. A window given the flag again goes up again
// as Qt tells it.
void LivelloNormaleX11(WId finestra);

// Sends a message of the conventions (EWMH) of type `tipo` about window `w`
// to the window manager through connection `c` (to its root `radice`, as
// the conventions ask), up to five values, and flushes it.
void MessaggioEwmhX11(xcb_connection_t* c, uint32_t radice, uint32_t w, uint32_t tipo,
                      std::initializer_list<uint32_t> dati);
