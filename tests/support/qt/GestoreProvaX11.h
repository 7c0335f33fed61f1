// A window manager of the test's own (DesktopX11 "prova"), for a case that
// must know what the window manager does with each request: run on a
// connection of its own, in a thread of the test, it manages the root
// (its substructure redirected to it) without frames, as the conventions
// (EWMH) tell a program: it names itself on the root, keeps the lists of
// the windows and the active one there, maps and configures (raises) each
// window as its program asks, gives the keys to a window mapped that takes
// them, and takes a program's request to activate a window (source 1) only
// when its time is not older than the user's last action it answered, as
// openbox weighs it: an older one is refused, and left at that. A pager's
// request (source 2) and the count of desktops are always done.
// The user's click on a window's frame, which the program never sees
// (DesktopX11::ClicSullaCornice): the window manager takes the keys as the
// button goes down (focus to none), then tells the window active without
// raising it, the click's time read on a window of its own that no program
// knows, later than the keys taken: no event the program gets carries a
// time as late as the click.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GestoreProvaX11 {
public:
    // Manages the display named; Avviato() tells whether it took the root
    // (no other window manager there).
    explicit GestoreProvaX11(const std::string& display);
    ~GestoreProvaX11();
    GestoreProvaX11(const GestoreProvaX11&) = delete;
    GestoreProvaX11& operator=(const GestoreProvaX11&) = delete;

    bool Avviato() const;
    const std::string& Errore() const;

    // The message a test sends to the root to have the window manager take
    // the user's click on a window's frame (its first value the window, a
    // managed one).
    static const char* TIPO_CLIC;

    // The requests to activate a window the window manager took, in words
    // ("<window> source <n> time <t> done|refused (last action <t>)"),
    // since the last call.
    std::vector<std::string> Richieste();

private:
    struct Stato;
    std::unique_ptr<Stato> s_;
};
