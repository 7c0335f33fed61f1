// A desktop of X11 with a window manager, for the tests that look at the
// program's windows as the window manager sees them (their stacking, the
// window each belongs to, where their frames lie) and click them as a user
// does, on whatever lies at that point of the screen, and type on the
// keyboard as a user does, into the window that has the keys. While the
// object lives an Xvfb server runs on a display it finds free (-displayfd)
// with a window manager managing it (openbox, or fvwm: two common ones that
// follow the desktop's conventions, EWMH, each stacking in its own way); a
// program is started on it as a child of the test (ProcessoProva), on Qt's
// xcb platform whatever platform the test itself runs on. The window
// manager's view is read with xprop and xwininfo, the clicks and keys given
// with xdotool (scripts/setup.sh installs them all). A missing server,
// window manager or tool is an error the test reports: it fails, never
// skips.
//
// Nothing here waits for a time: each wait is for a condition (a line of a
// child, a property of a window) and lasts as long as it takes.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AmbienteProva.h"

extern char** environ;

// A child process with its input and output on pipes, ended (SIGKILL) and
// waited for when the object goes, unless it has ended already.
class ProcessoProva {
public:
    // argv[0] is looked for on PATH. `ambiente`: "NAME=value" entries added
    // to (or replacing) the test's own environment. `uscita`: its standard
    // output on a pipe the test reads (else the test's own); its input is
    // always a pipe (Scrivi). `tenuto`: a descriptor of the test left open
    // in the child under the same number (Xvfb's -displayfd).
    ProcessoProva(const std::vector<std::string>& argv, const std::vector<std::string>& ambiente, bool uscita,
                  int tenuto = -1) {
        int ingresso[2] = {-1, -1}, fuori[2] = {-1, -1}, esito[2] = {-1, -1};
        if (::pipe2(ingresso, O_CLOEXEC) != 0 || (uscita && ::pipe2(fuori, O_CLOEXEC) != 0) ||
            ::pipe2(esito, O_CLOEXEC) != 0) {
            errore_ = std::string("pipe: ") + std::strerror(errno);
            return;
        }
        // Everything the child needs is made before the fork.
        const std::vector<std::string> env = Ambiente(ambiente);
        std::vector<char*> a, e;
        for (const std::string& x : argv) a.push_back(const_cast<char*>(x.c_str()));
        a.push_back(nullptr);
        for (const std::string& x : env) e.push_back(const_cast<char*>(x.c_str()));
        e.push_back(nullptr);
        const pid_t genitore = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            // The child goes with the test, however the test ends.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != genitore) ::_exit(127);
            ::dup2(ingresso[0], 0);
            if (uscita) ::dup2(fuori[1], 1);
            if (tenuto >= 0) ::fcntl(tenuto, F_SETFD, 0);
            ::execvpe(a[0], a.data(), e.data());
            // Could not start: the test is told why.
            const int errore = errno;
            (void)!::write(esito[1], &errore, sizeof errore);
            ::_exit(127);
        }
        ::close(ingresso[0]);
        if (uscita) ::close(fuori[1]);
        ::close(esito[1]);
        if (pid_ < 0) {
            errore_ = std::string("fork: ") + std::strerror(errno);
            ::close(ingresso[1]);
            if (uscita) ::close(fuori[0]);
            ::close(esito[0]);
            return;
        }
        // Nothing comes through once the program has started (the pipe is
        // closed on exec).
        int errore = 0;
        const ssize_t n = ::read(esito[0], &errore, sizeof errore);
        ::close(esito[0]);
        ingresso_ = ingresso[1];
        if (uscita) uscita_ = ::fdopen(fuori[0], "r");
        if (n == static_cast<ssize_t>(sizeof errore)) {
            errore_ = argv[0] + ": " + std::strerror(errore);
            Attendi();
            pid_ = -1;
        }
    }
    ~ProcessoProva() {
        if (ingresso_ >= 0) ::close(ingresso_);
        if (pid_ > 0 && !finito_) {
            ::kill(pid_, SIGKILL);
            int stato = 0;
            ::waitpid(pid_, &stato, 0);
        }
        if (uscita_) std::fclose(uscita_);
    }
    ProcessoProva(const ProcessoProva&) = delete;
    ProcessoProva& operator=(const ProcessoProva&) = delete;

    bool Avviato() const { return pid_ > 0; }
    const std::string& Errore() const { return errore_; }

    // The next line of its output, without the line end; false once it is
    // over (the child ended or closed it).
    bool Riga(std::string& riga) {
        riga.clear();
        if (!uscita_) return false;
        int c;
        while ((c = std::fgetc(uscita_)) != EOF && c != '\n') riga.push_back(static_cast<char>(c));
        return c != EOF || !riga.empty();
    }
    // A line to its input.
    void Scrivi(const std::string& riga) {
        const std::string s = riga + "\n";
        size_t fatto = 0;
        while (ingresso_ >= 0 && fatto < s.size()) {
            const ssize_t n = ::write(ingresso_, s.data() + fatto, s.size() - fatto);
            if (n <= 0) break;
            fatto += static_cast<size_t>(n);
        }
    }
    // Whether it has ended (it is not waited for).
    bool Finito() {
        int stato = 0;
        if (pid_ > 0 && !finito_ && ::waitpid(pid_, &stato, WNOHANG) == pid_) {
            finito_ = true;
            esito_ = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
        }
        return finito_;
    }
    // Waits for its end: its exit status, or -1 when a signal ended it.
    int Attendi() {
        if (pid_ <= 0) return esito_;
        int stato = 0;
        if (!finito_ && ::waitpid(pid_, &stato, 0) == pid_) {
            finito_ = true;
            esito_ = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
        }
        return esito_;
    }

    // What a short command prints, run to its end; false when it could not
    // start or did not end well.
    static bool Esegui(const std::vector<std::string>& argv, const std::vector<std::string>& ambiente,
                       std::string& stampato, std::string* errore = nullptr) {
        ProcessoProva p(argv, ambiente, true);
        stampato.clear();
        if (!p.Avviato()) {
            if (errore) *errore = p.Errore();
            return false;
        }
        std::string riga;
        while (p.Riga(riga)) stampato += riga + "\n";
        const int esito = p.Attendi();
        if (esito != 0 && errore) *errore = argv[0] + " ended with " + std::to_string(esito);
        return esito == 0;
    }

private:
    pid_t pid_ = -1;
    int ingresso_ = -1;
    FILE* uscita_ = nullptr;
    bool finito_ = false;
    int esito_ = -1;
    std::string errore_;

    static std::vector<std::string> Ambiente(const std::vector<std::string>& aggiunte) {
        std::vector<std::string> env;
        for (char** p = environ; *p; ++p) {
            const std::string s = *p;
            const std::string nome = s.substr(0, s.find('='));
            bool sostituito = false;
            for (const std::string& a : aggiunte)
                if (a.substr(0, a.find('=')) == nome) sostituito = true;
            if (!sostituito) env.push_back(s);
        }
        env.insert(env.end(), aggiunte.begin(), aggiunte.end());
        return env;
    }
};

// A rectangle of the screen, in pixels: left, top, width, height.
struct RettangoloX11 {
    int x = 0, y = 0, larghezza = 0, altezza = 0;
    bool Interseca(const RettangoloX11& o) const {
        return x < o.x + o.larghezza && o.x < x + larghezza && y < o.y + o.altezza && o.y < y + altezza;
    }
};

class DesktopX11 {
public:
    // Starts Xvfb (a screen of the size given) and the window manager named
    // ("openbox" or "fvwm"), and waits until that manages the screen.
    // Avviato() tells whether both run.
    explicit DesktopX11(const std::string& gestore = "openbox", int larghezza = 1280, int altezza = 1024)
        : larghezza_(larghezza), altezza_(altezza) {
        int numero[2];
        if (::pipe2(numero, O_CLOEXEC) != 0) {
            errore_ = "pipe";
            return;
        }
        // -noreset: a server resets whenever its last client leaves, and
        // drops a client whose connection it had not yet taken (openbox
        // connecting while a check of this test disconnects).
        server_ = std::make_unique<ProcessoProva>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(numero[1]), "-screen", "0",
                                     std::to_string(larghezza) + "x" + std::to_string(altezza) + "x24", "-nolisten",
                                     "tcp", "-noreset"},
            std::vector<std::string>{}, false, numero[1]);
        ::close(numero[1]);
        if (!server_->Avviato()) {
            errore_ = "Xvfb could not start (" + server_->Errore() + ")";
            ::close(numero[0]);
            return;
        }
        // The server writes its display number once it takes connections.
        std::string n;
        char c;
        while (::read(numero[0], &c, 1) == 1 && c != '\n') n.push_back(c);
        ::close(numero[0]);
        if (n.empty()) {
            errore_ = "Xvfb gave no display";
            return;
        }
        display_ = ":" + n;
        // Its settings in a folder of this test, where it writes what it
        // keeps.
        const std::filesystem::path configurazione = CartellaProcessoProva() / (gestore + n);
        std::filesystem::create_directories(configurazione);
        std::vector<std::string> argv{gestore, "--sm-disable"};
        if (gestore == "fvwm") {
            // The ways of its own default settings with windows (the focus
            // follows the pointer, a click raises; transient windows
            // framed and stacked with their owners), a window kept on top
            // where its program asks, none of its panels; its messages to
            // a log of its own.
            std::ofstream((configurazione / "config").string())
                << "Style * SloppyFocus, MouseFocusClickRaises\n"
                << "Style * DecorateTransient, StackTransientParent\n"
                << "Style * EWMHUseStackingOrderHints\n"
                << "Style * !FPGrabFocusTransient, FPReleaseFocusTransient\n";
            argv = {"sh", "-c",
                    "exec fvwm -f '" + (configurazione / "config").string() + "' 2>'" +
                        (configurazione / "fvwm.log").string() + "'"};
        }
        gestore_ = std::make_unique<ProcessoProva>(
            argv,
            std::vector<std::string>{"DISPLAY=" + display_, "XDG_CONFIG_HOME=" + configurazione.string(),
                                     "HOME=" + configurazione.string()},
            false);
        if (!gestore_->Avviato()) {
            errore_ = gestore + " could not start (" + gestore_->Errore() + ")";
            return;
        }
        // The window manager manages the screen once it names its check
        // window on the root: a name that exists only then, so that it is
        // asked again until it is there (or the window manager has ended).
        while (Strumento({"xprop", "-root", "-notype", "_NET_SUPPORTING_WM_CHECK"}).find("window id") ==
               std::string::npos) {
            if (!errore_.empty()) return;
            if (gestore_->Finito()) {
                errore_ = gestore + " ended before managing the screen (is it installed? its messages are in " +
                          configurazione.string() + ")";
                return;
            }
            ::usleep(10000);
        }
        avviato_ = true;
    }
    ~DesktopX11() {
        gestore_.reset();
        server_.reset();
    }
    DesktopX11(const DesktopX11&) = delete;
    DesktopX11& operator=(const DesktopX11&) = delete;

    bool Avviato() const { return avviato_; }
    const std::string& Errore() const { return errore_; }
    const std::string& Display() const { return display_; }
    int Larghezza() const { return larghezza_; }
    int Altezza() const { return altezza_; }
    // The environment of a program started on this desktop with Qt's xcb.
    // The desktop has no session bus of its own: the program looks for none
    // (the machine's, when there is one, belongs to another desktop).
    std::vector<std::string> AmbienteProgramma() const {
        return {"DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=", "DBUS_SESSION_BUS_ADDRESS=disabled:"};
    }

    // What xprop or xwininfo prints, run on this desktop (empty on a
    // failure, which Errore() then tells).
    std::string Strumento(std::vector<std::string> argv) {
        std::string s;
        if (!ProcessoProva::Esegui(argv, {"DISPLAY=" + display_}, s, &errore_)) return std::string();
        return s;
    }

    // Waits until every request made to the window manager before (by any
    // program: the program under test once it has synchronised with the
    // server) has been handled: a request of this test, the count of
    // desktops changed, is handled after them, and its effect is seen.
    bool Sincronizza() {
        const std::string prima = Strumento({"xprop", "-root", "-notype", "_NET_NUMBER_OF_DESKTOPS"});
        const size_t uguale = prima.find('=');
        if (uguale == std::string::npos) return false;
        const int n = std::atoi(prima.c_str() + uguale + 1);
        const int nuovo = n == 4 ? 5 : 4;
        std::string s;
        if (!ProcessoProva::Esegui({"xdotool", "set_num_desktops", std::to_string(nuovo)}, {"DISPLAY=" + display_},
                                   s, &errore_))
            return false;
        return AttendiProprieta("-root", "_NET_NUMBER_OF_DESKTOPS", "= " + std::to_string(nuovo));
    }

    // The managed windows from the bottom to the top, as the window
    // manager stacks them (_NET_CLIENT_LIST_STACKING).
    std::vector<unsigned long> Pila() {
        return Finestre(Strumento({"xprop", "-root", "-notype", "_NET_CLIENT_LIST_STACKING"}));
    }
    // The window `finestra` belongs to (WM_TRANSIENT_FOR), 0 for none.
    unsigned long Transitoria(unsigned long finestra) {
        const std::vector<unsigned long> v =
            Finestre(Strumento({"xprop", "-id", Id(finestra), "-notype", "WM_TRANSIENT_FOR"}));
        return v.empty() ? 0 : v.front();
    }
    // The window's states as the window manager keeps them (_NET_WM_STATE:
    // "_NET_WM_STATE_ABOVE, ...").
    std::string Stati(unsigned long finestra) {
        return Strumento({"xprop", "-id", Id(finestra), "-notype", "_NET_WM_STATE"});
    }
    // The window's client area on the screen.
    RettangoloX11 Finestra(unsigned long finestra) {
        const std::string s = Strumento({"xwininfo", "-id", Id(finestra)});
        RettangoloX11 r;
        r.x = Valore(s, "Absolute upper-left X:");
        r.y = Valore(s, "Absolute upper-left Y:");
        r.larghezza = Valore(s, "Width:");
        r.altezza = Valore(s, "Height:");
        return r;
    }
    // The window with its frame, as the window manager drew it
    // (_NET_FRAME_EXTENTS: left, right, top, bottom).
    RettangoloX11 Cornice(unsigned long finestra) {
        RettangoloX11 r = Finestra(finestra);
        const std::string s = Strumento({"xprop", "-id", Id(finestra), "-notype", "_NET_FRAME_EXTENTS"});
        const size_t uguale = s.find('=');
        if (uguale == std::string::npos) return r;
        int l = 0, d = 0, a = 0, b = 0;
        std::sscanf(s.c_str() + uguale + 1, " %d, %d, %d, %d", &l, &d, &a, &b);
        r.x -= l;
        r.y -= a;
        r.larghezza += l + d;
        r.altezza += a + b;
        return r;
    }
    // The window that has the keys as the window manager tells it
    // (_NET_ACTIVE_WINDOW), 0 for none.
    unsigned long Attiva() {
        const std::vector<unsigned long> v =
            Finestre(Strumento({"xprop", "-root", "-notype", "_NET_ACTIVE_WINDOW"}));
        return v.empty() ? 0 : v.front();
    }
    // The window the server sends the keys to (its input focus), 0 for
    // none.
    unsigned long Fuoco() {
        std::string s = Strumento({"xdotool", "getwindowfocus"});
        return s.empty() ? 0 : std::strtoul(s.c_str(), nullptr, 10);
    }
    // Waits until the window's title (_NET_WM_NAME) is `titolo`.
    bool AttendiTitolo(unsigned long finestra, const std::string& titolo) {
        return AttendiProprieta("-id " + Id(finestra), "_NET_WM_NAME", "= \"" + titolo + "\"");
    }
    // The pointer moved to a point of the screen (and there once the call
    // returns), as the user's hand moves it. A pointer already there is
    // left alone: xdotool waits for a move that has nothing to do.
    bool Muovi(int x, int y) {
        std::string s;
        if (!ProcessoProva::Esegui({"xdotool", "getmouselocation", "--shell"}, {"DISPLAY=" + display_}, s, &errore_))
            return false;
        if (Valore(s, "X=") == x && Valore(s, "Y=") == y) return true;
        return ProcessoProva::Esegui({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)},
                                     {"DISPLAY=" + display_}, s, &errore_);
    }
    // A click of the left button at a point of the screen, on whatever lies
    // there: the pointer is moved there first, and the click given once it
    // has.
    bool Clic(int x, int y) {
        std::string s;
        return Muovi(x, y) && ProcessoProva::Esegui({"xdotool", "click", "1"}, {"DISPLAY=" + display_}, s, &errore_);
    }

    // A window brought in front and given the keys as a task bar does for
    // the user who picks it there (a request to the window manager).
    bool Attiva(unsigned long finestra) {
        std::string s;
        return ProcessoProva::Esegui({"xdotool", "windowactivate", Id(finestra)}, {"DISPLAY=" + display_}, s,
                                     &errore_);
    }
    // A mark for a program of this desktop: a property of its window
    // `finestra` set and removed (the program tells it has handled every
    // event the server sent it before, when it sees the property removed).
    bool Segna(unsigned long finestra) {
        std::string s;
        return ProcessoProva::Esegui({"xprop", "-id", Id(finestra), "-f", "_VORN_SEGNO", "8s", "-set", "_VORN_SEGNO",
                                      "1"},
                                     {"DISPLAY=" + display_}, s, &errore_) &&
               ProcessoProva::Esegui({"xprop", "-id", Id(finestra), "-remove", "_VORN_SEGNO"}, {"DISPLAY=" + display_},
                                     s, &errore_);
    }
    // A key pressed and released on the keyboard (its X name: "Return",
    // "Escape"), for the window that has the keys.
    bool Tasto(const std::string& nome) {
        std::string s;
        return ProcessoProva::Esegui({"xdotool", "key", nome}, {"DISPLAY=" + display_}, s, &errore_);
    }

    static std::string Id(unsigned long finestra) {
        char b[32];
        std::snprintf(b, sizeof b, "0x%lx", finestra);
        return b;
    }

private:
    std::unique_ptr<ProcessoProva> server_, gestore_;
    std::string display_, errore_;
    int larghezza_, altezza_;
    bool avviato_ = false;

    // The window ids a line of xprop lists ("... window id # 0x..., 0x...").
    static std::vector<unsigned long> Finestre(const std::string& s) {
        std::vector<unsigned long> v;
        const size_t cancelletto = s.find('#');
        if (cancelletto == std::string::npos) return v;
        std::istringstream in(s.substr(cancelletto + 1));
        std::string parola;
        while (in >> parola) v.push_back(std::strtoul(parola.c_str(), nullptr, 16));
        return v;
    }
    static int Valore(const std::string& s, const std::string& nome) {
        const size_t p = s.find(nome);
        return p == std::string::npos ? 0 : std::atoi(s.c_str() + p + nome.size());
    }

    // Waits until the property of a window ("-root" or "-id 0x...") reads
    // a text that holds `atteso`: xprop follows it (-spy) and prints it
    // anew at each change.
    bool AttendiProprieta(const std::string& finestra, const std::string& proprieta, const std::string& atteso) {
        std::vector<std::string> argv{"xprop", "-spy"};
        std::istringstream parole(finestra);
        for (std::string p; parole >> p;) argv.push_back(p);
        argv.push_back("-notype");
        argv.push_back(proprieta);
        ProcessoProva spia(argv, {"DISPLAY=" + display_}, true);
        if (!spia.Avviato()) {
            errore_ = spia.Errore();
            return false;
        }
        std::string riga;
        while (spia.Riga(riga))
            if (riga.find(atteso) != std::string::npos) return true;
        errore_ = "xprop ended before " + proprieta + " read " + atteso;
        return false;
    }
};
