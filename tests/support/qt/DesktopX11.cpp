#include "DesktopX11.h"

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include "QtDesktopX11.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <thread>
#include <utility>

#include "AmbienteProva.h"
#include "GestoreProvaX11.h"

namespace {

// A reply of xcb, freed when it goes.
template <typename T>
struct Risposta {
    T* r = nullptr;
    explicit Risposta(T* risposta) : r(risposta) {}
    ~Risposta() { std::free(r); }
    Risposta(const Risposta&) = delete;
    Risposta& operator=(const Risposta&) = delete;
    T* operator->() const { return r; }
    explicit operator bool() const { return r != nullptr; }
};

// The keys the tests type, by their X names (keysymdef.h).
const std::map<std::string, uint32_t>& Simboli() {
    static const std::map<std::string, uint32_t> s{
        {"Return", 0xff0d}, {"Escape", 0xff1b}, {"Tab", 0xff09}, {"space", 0x20}};
    return s;
}

}  // namespace

struct DesktopX11::Stato {
    std::unique_ptr<ProcessoProva> server, gestore;
    // The test's own window manager ("prova"), in place of `gestore`.
    std::unique_ptr<GestoreProvaX11> proprio;
    bool Finito() const { return gestore && gestore->Finito(); }
    std::string nomeGestore, display, errore;
    int larghezza = 0, altezza = 0;
    bool avviato = false;
    xcb_connection_t* c = nullptr;
    xcb_window_t radice = 0;
    // A window of the test's own, never shown: the server's time is read
    // from a change of its property.
    xcb_window_t propria = 0;
    std::map<std::string, xcb_atom_t> atomi;
    // The count of desktops last asked of the window manager (0: to read).
    uint32_t desktop = 0;
    // The log of the window manager's messages.
    std::filesystem::path log;
    // When the server had taken the test's last click.
    std::optional<std::chrono::steady_clock::time_point> ultimoClic;

    // What the window manager wrote, and how it ended, once it has.
    std::string Fine() {
        std::ifstream in(log);
        std::string messaggi((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (messaggi.size() > 2000) messaggi = "..." + messaggi.substr(messaggi.size() - 2000);
        return "(ended with " + std::to_string(gestore->Attendi(std::chrono::milliseconds(0))) + "; its messages: " +
               messaggi + ")";
    }

    ~Stato() {
        if (c) xcb_disconnect(c);
        proprio.reset();
        gestore.reset();
        server.reset();
    }

    xcb_atom_t Atomo(const std::string& nome) {
        if (const auto a = atomi.find(nome); a != atomi.end()) return a->second;
        Risposta<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(nome.size()), nome.c_str()), nullptr));
        const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        atomi[nome] = a;
        return a;
    }

    // The 32-bit values of a property (empty when the window or the
    // property is not there).
    std::vector<uint32_t> Valori(xcb_window_t w, const std::string& proprieta, xcb_atom_t tipo) {
        std::vector<uint32_t> v;
        Risposta<xcb_get_property_reply_t> r(
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, Atomo(proprieta), tipo, 0, 4096), nullptr));
        if (!r || r->format != 32 || r->type != tipo) return v;
        const auto* d = static_cast<const uint32_t*>(xcb_get_property_value(r.r));
        v.assign(d, d + xcb_get_property_value_length(r.r) / 4);
        return v;
    }
    std::string Testo(xcb_window_t w, const std::string& proprieta, xcb_atom_t tipo) {
        Risposta<xcb_get_property_reply_t> r(
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, Atomo(proprieta), tipo, 0, 4096), nullptr));
        if (!r || r->format != 8) return std::string();
        return std::string(static_cast<const char*>(xcb_get_property_value(r.r)),
                           static_cast<size_t>(xcb_get_property_value_length(r.r)));
    }

    // The windows of the window manager that hold the windows given on the
    // screen (each one's ancestor that is a child of the root), 0 for one
    // gone: all of them climbed a step at a time, one round trip a step.
    std::vector<xcb_window_t> Cime(std::vector<xcb_window_t> w) {
        std::vector<bool> arrivata(w.size(), false);
        for (int passo = 0; passo < 64; ++passo) {
            std::vector<std::pair<size_t, xcb_query_tree_cookie_t>> domande;
            for (size_t i = 0; i < w.size(); ++i)
                if (!arrivata[i]) domande.emplace_back(i, xcb_query_tree(c, w[i]));
            if (domande.empty()) break;
            for (const auto& [i, domanda] : domande) {
                Risposta<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c, domanda, nullptr));
                if (!r || r->parent == radice || r->parent == 0) {
                    arrivata[i] = true;
                    if (!r) w[i] = 0;
                } else {
                    w[i] = r->parent;
                }
            }
        }
        return w;
    }
    xcb_window_t Cima(xcb_window_t w) { return Cime({w}).front(); }
    // The managed windows, each with the window that holds it on the screen.
    std::vector<std::pair<uint32_t, xcb_window_t>> Gestite() {
        const std::vector<uint32_t> gestite = Valori(radice, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW);
        const std::vector<xcb_window_t> cime = Cime(std::vector<xcb_window_t>(gestite.begin(), gestite.end()));
        std::vector<std::pair<uint32_t, xcb_window_t>> v;
        for (size_t i = 0; i < gestite.size(); ++i) v.emplace_back(gestite[i], cime[i]);
        return v;
    }

    // What the window manager and the programs did on the desktop, as the
    // root tells it: the count since it was last read, and the last few.
    int movimenti = 0;
    std::vector<std::string> ultimi;
    void Movimento(const std::string& cosa) {
        ++movimenti;
        ultimi.push_back(cosa);
        if (ultimi.size() > 6) ultimi.erase(ultimi.begin());
    }
    std::string NomeAtomo(xcb_atom_t a) const {
        for (const auto& [nome, atomo] : atomi)
            if (atomo == a) return nome;
        return "atom " + std::to_string(a);
    }
    // The windows of the root a move was told of since the last count,
    // each with the move in words: counted where they hold a managed window
    // (a window manager's own windows apart: fluxbox makes and unmakes one
    // as the count of desktops changes).
    std::vector<std::pair<xcb_window_t, std::string>> mosse;
    // The windows that held a managed window at the last count.
    std::vector<xcb_window_t> cornici;
    // The times each window followed (SeguiTasti) took the keys.
    std::map<xcb_window_t, int> tasti;
    // The root's lists of windows as last read: a list told anew with the
    // same windows moved nothing (fluxbox tells them again as the count of
    // desktops changes).
    std::map<xcb_atom_t, std::vector<uint32_t>> liste;
    // An event of the root: a request a program sent the window manager
    // (the test's own count of desktops apart), a frame mapped, unmapped,
    // moved or restacked, the active window told anew or the lists of
    // windows changed. Every other event only woke a wait.
    void Guarda(const xcb_generic_event_t* e) {
        const auto finestra = [e] {
            // The window moved, after the one told (the root) in each of
            // those events.
            xcb_window_t w;
            std::memcpy(&w, reinterpret_cast<const char*>(e) + 8, sizeof w);
            return w;
        };
        switch (e->response_type & 0x7f) {
        case XCB_FOCUS_IN: {
            const auto* f = reinterpret_cast<const xcb_focus_in_event_t*>(e);
            // The keys come to the window (not the pointer's focus in it, nor
            // a grab's end).
            if (f->mode != XCB_NOTIFY_MODE_GRAB && f->mode != XCB_NOTIFY_MODE_UNGRAB &&
                f->detail != XCB_NOTIFY_DETAIL_POINTER && f->detail != XCB_NOTIFY_DETAIL_POINTER_ROOT &&
                f->detail != XCB_NOTIFY_DETAIL_NONE)
                ++tasti[f->event];
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
            if (m->type != Atomo("_NET_NUMBER_OF_DESKTOPS"))
                Movimento(NomeAtomo(m->type) + " asked for " + DesktopX11::Id(m->window));
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* n = reinterpret_cast<const xcb_configure_notify_event_t*>(e);
            if (n->event == radice) mosse.emplace_back(n->window, "frame " + DesktopX11::Id(n->window) + " configured");
            break;
        }
        case XCB_MAP_NOTIFY:
        case XCB_UNMAP_NOTIFY:
        case XCB_REPARENT_NOTIFY:
        case XCB_DESTROY_NOTIFY:
        case XCB_CIRCULATE_NOTIFY:
            mosse.emplace_back(finestra(), "frame " + DesktopX11::Id(finestra()) + " mapped, unmapped or moved (event " +
                                               std::to_string(e->response_type & 0x7f) + ")");
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            if (p->window != radice) break;
            if (p->atom == Atomo("_NET_ACTIVE_WINDOW")) {
                Movimento(NomeAtomo(p->atom) + " told");
            } else if (p->atom == Atomo("_NET_CLIENT_LIST_STACKING") || p->atom == Atomo("_NET_CLIENT_LIST")) {
                std::vector<uint32_t> lista = Valori(radice, NomeAtomo(p->atom), XCB_ATOM_WINDOW);
                if (lista != liste[p->atom]) Movimento(NomeAtomo(p->atom) + " changed");
                liste[p->atom] = std::move(lista);
            }
            break;
        }
        default:
            break;
        }
    }
    // The moves of the frames told since the last count, counted.
    void ContaMosse() {
        std::vector<xcb_window_t> ora;
        for (const auto& g : Gestite()) ora.push_back(g.second);
        for (const auto& [w, cosa] : mosse)
            if (std::find(ora.begin(), ora.end(), w) != ora.end() ||
                std::find(cornici.begin(), cornici.end(), w) != cornici.end())
                Movimento(cosa);
        mosse.clear();
        cornici = std::move(ora);
    }
    // The events waiting, looked at.
    void Svuota() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            Guarda(e);
            std::free(e);
        }
    }
    // Until an event comes, or `ms` milliseconds.
    void Sonno(int ms) {
        xcb_flush(c);
        pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&p, 1, ms);
        Svuota();
    }

    // The server's time now: that of a change of the test's own property.
    xcb_timestamp_t Ora() {
        const uint8_t uno = 1;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, propria, Atomo("_VORN_ORA"), XCB_ATOM_STRING, 8, 1, &uno);
        xcb_flush(c);
        const Scadenza scadenza(PAZIENZA_X11);
        while (!scadenza.Passata()) {
            xcb_generic_event_t* e = xcb_poll_for_event(c);
            if (!e) {
                if (xcb_connection_has_error(c)) return XCB_CURRENT_TIME;
                pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
                ::poll(&p, 1, scadenza.Resto());
                continue;
            }
            xcb_timestamp_t t = XCB_CURRENT_TIME;
            bool trovato = false;
            Guarda(e);
            if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
                if (p->window == propria) {
                    t = p->time;
                    trovato = true;
                }
            }
            std::free(e);
            if (trovato) return t;
        }
        return XCB_CURRENT_TIME;
    }

    // A message of the conventions (EWMH) to the window manager.
    void Messaggio(xcb_window_t w, const std::string& tipo, std::initializer_list<uint32_t> dati) {
        MessaggioEwmhX11(c, radice, w, Atomo(tipo), dati);
    }

    // Whether the server has taken every request made before (a round
    // trip), false once the connection is lost.
    bool Preso() {
        Risposta<xcb_get_input_focus_reply_t> r(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        if (!r) errore = "the connection to the X server is lost";
        return static_cast<bool>(r);
    }
};

const std::vector<std::string>& DesktopX11::Gestori() {
    static const std::vector<std::string> g{"openbox", "fvwm", "icewm", "xfwm4", "fluxbox", "metacity"};
    return g;
}

DesktopX11::DesktopX11(const std::string& gestore, int larghezza, int altezza) : s_(std::make_unique<Stato>()) {
    Stato& s = *s_;
    s.nomeGestore = gestore;
    s.larghezza = larghezza;
    s.altezza = altezza;
    int numero[2];
    if (::pipe2(numero, O_CLOEXEC) != 0) {
        s.errore = "pipe";
        return;
    }
    // -noreset: a server resets whenever its last client leaves, and drops
    // a client whose connection it had not yet taken.
    s.server = std::make_unique<ProcessoProva>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(numero[1]), "-screen", "0",
                                 std::to_string(larghezza) + "x" + std::to_string(altezza) + "x24", "-nolisten", "tcp",
                                 "-noreset"},
        std::vector<std::string>{}, false, numero[1]);
    ::close(numero[1]);
    if (!s.server->Avviato()) {
        s.errore = "Xvfb could not start (" + s.server->Errore() + ")";
        ::close(numero[0]);
        return;
    }
    // The server writes its display number once it takes connections.
    std::string n;
    const Scadenza scadenza(PAZIENZA_X11);
    for (char ch = 0; ch != '\n';) {
        pollfd p{numero[0], POLLIN, 0};
        if (::poll(&p, 1, scadenza.Resto()) <= 0 || ::read(numero[0], &ch, 1) != 1) break;
        if (ch != '\n') n.push_back(ch);
    }
    ::close(numero[0]);
    if (n.empty()) {
        s.errore = "Xvfb gave no display within " + std::to_string(PAZIENZA_X11.count() / 1000) + " s";
        return;
    }
    s.display = ":" + n;
    s.c = xcb_connect(s.display.c_str(), nullptr);
    if (xcb_connection_has_error(s.c)) {
        s.errore = "no connection to the X server " + s.display;
        return;
    }
    s.radice = xcb_setup_roots_iterator(xcb_get_setup(s.c)).data->root;
    // The root's properties, and what happens to its windows (the frames)
    // and the requests the programs send the window manager there.
    const uint32_t maschera = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(s.c, s.radice, XCB_CW_EVENT_MASK, &maschera);
    const uint32_t proprieta = XCB_EVENT_MASK_PROPERTY_CHANGE;
    s.propria = xcb_generate_id(s.c);
    xcb_create_window(s.c, XCB_COPY_FROM_PARENT, s.propria, s.radice, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &proprieta);
    if (!s.Preso()) return;

    // Its settings in a home of its own, empty: each window manager has its
    // defaults.
    const std::filesystem::path casa = CartellaProcessoProva() / (gestore + n);
    std::filesystem::create_directories(casa);
    s.log = casa / "messaggi.log";
    std::vector<std::string> ambiente{"DISPLAY=" + s.display, "HOME=" + casa.string(),
                                      "XDG_CONFIG_HOME=" + (casa / ".config").string(),
                                      "XDG_CACHE_HOME=" + (casa / ".cache").string(),
                                      "XDG_DATA_HOME=" + (casa / ".local/share").string()};
    // Its messages go to a log of its own (openbox writes some on its
    // standard output).
    std::vector<std::string> argv{"sh", "-c", "exec \"$@\" >\"$0\" 2>&1", s.log.string()};
    if (gestore == "openbox") {
        argv.insert(argv.end(), {"openbox", "--sm-disable"});
    } else if (gestore == "xfwm4") {
        // Its settings come from their daemon, on a session bus: one of its
        // own, that goes with it; no accessibility bus.
        argv.insert(argv.end(), {"dbus-run-session", "--", "xfwm4", "--compositor=off"});
        ambiente.push_back("NO_AT_BRIDGE=1");
    } else if (gestore == "metacity") {
        argv.insert(argv.end(), {"dbus-run-session", "--", "metacity", "--sm-disable"});
        ambiente.push_back("NO_AT_BRIDGE=1");
    } else if (gestore == "fvwm" || gestore == "icewm" || gestore == "fluxbox") {
        argv.push_back(gestore);
    } else if (gestore == "prova") {
        s.proprio = std::make_unique<GestoreProvaX11>(s.display);
        if (!s.proprio->Avviato()) {
            s.errore = "the test's window manager could not start (" + s.proprio->Errore() + ")";
            return;
        }
    } else {
        s.errore = "unknown window manager " + gestore;
        return;
    }
    if (!s.proprio) s.gestore = std::make_unique<ProcessoProva>(argv, ambiente, false);
    if (s.gestore && !s.gestore->Avviato()) {
        s.errore = gestore + " could not start (" + s.gestore->Errore() + ")";
        return;
    }
    // The window manager manages the screen once it names its check window
    // on the root, and answers once it handles a request of this test.
    const bool gestito = Attendi(
        [&] {
            if (s.Finito()) return true;
            const std::vector<uint32_t> v = s.Valori(s.radice, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
            return !v.empty() && !s.Valori(v.front(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).empty() &&
                   !s.Valori(s.radice, "_NET_NUMBER_OF_DESKTOPS", XCB_ATOM_CARDINAL).empty();
        },
        gestore + " to manage the screen");
    if (s.Finito()) {
        s.errore = gestore + " ended before managing the screen (is it installed?) " + s.Fine();
        return;
    }
    if (!gestito) return;
    // A window manager may set its count of desktops again as its start
    // ends, over a request taken meanwhile: the request is made again until
    // one is seen handled.
    const Scadenza avvio(PAZIENZA_X11);
    while (!Sincronizza(std::chrono::milliseconds(std::min(500, avvio.Resto())))) {
        if (avvio.Passata() || s.Finito() || xcb_connection_has_error(s.c)) {
            s.errore = gestore + " did not answer a request within " + std::to_string(PAZIENZA_X11.count() / 1000) +
                       " s (the count of desktops changed)";
            return;
        }
    }
    s.errore.clear();
    s.avviato = true;
}

DesktopX11::~DesktopX11() = default;

bool DesktopX11::Avviato() const { return s_->avviato; }
const std::string& DesktopX11::Errore() const { return s_->errore; }
const std::string& DesktopX11::Display() const { return s_->display; }
const std::string& DesktopX11::Gestore() const { return s_->nomeGestore; }
int DesktopX11::Larghezza() const { return s_->larghezza; }
int DesktopX11::Altezza() const { return s_->altezza; }

std::vector<std::string> DesktopX11::AmbienteProgramma() const {
    return {"DISPLAY=" + s_->display, "QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=",
            "DBUS_SESSION_BUS_ADDRESS=disabled:"};
}

std::vector<uint32_t> DesktopX11::Pila() {
    // The server's own stacking of the root's children: what the user sees
    // (a window manager may leave its _NET_CLIENT_LIST_STACKING behind).
    std::vector<uint32_t> pila;
    Risposta<xcb_query_tree_reply_t> r(xcb_query_tree_reply(s_->c, xcb_query_tree(s_->c, s_->radice), nullptr));
    if (!r) return pila;
    const xcb_window_t* figli = xcb_query_tree_children(r.r);
    const int n = xcb_query_tree_children_length(r.r);
    std::vector<std::pair<int, uint32_t>> posti;
    for (const auto& [w, cima] : s_->Gestite())
        for (int i = 0; i < n; ++i)
            if (figli[i] == cima) posti.emplace_back(i, w);
    std::sort(posti.begin(), posti.end());
    for (const auto& p : posti) pila.push_back(p.second);
    return pila;
}

uint32_t DesktopX11::Transitoria(uint32_t finestra) {
    const std::vector<uint32_t> v = s_->Valori(finestra, "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW);
    return v.empty() ? 0 : v.front();
}

bool DesktopX11::SempreSopra(uint32_t finestra) {
    const std::vector<uint32_t> v = s_->Valori(finestra, "_NET_WM_STATE", XCB_ATOM_ATOM);
    return std::find(v.begin(), v.end(), s_->Atomo("_NET_WM_STATE_ABOVE")) != v.end();
}

RettangoloX11 DesktopX11::Finestra(uint32_t finestra) {
    RettangoloX11 r;
    Risposta<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(s_->c, xcb_get_geometry(s_->c, finestra), nullptr));
    Risposta<xcb_translate_coordinates_reply_t> t(xcb_translate_coordinates_reply(
        s_->c, xcb_translate_coordinates(s_->c, finestra, s_->radice, 0, 0), nullptr));
    if (!g || !t) return r;
    return RettangoloX11{t->dst_x, t->dst_y, g->width, g->height};
}

RettangoloX11 DesktopX11::Cornice(uint32_t finestra) { return Cornici({finestra}).front(); }

uint32_t DesktopX11::Attiva() {
    const std::vector<uint32_t> v = s_->Valori(s_->radice, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    return v.empty() ? 0 : v.front();
}

uint32_t DesktopX11::Fuoco() {
    Risposta<xcb_get_input_focus_reply_t> r(xcb_get_input_focus_reply(s_->c, xcb_get_input_focus(s_->c), nullptr));
    if (!r || r->focus == XCB_NONE || r->focus == XCB_INPUT_FOCUS_POINTER_ROOT || r->focus == s_->radice) return 0;
    const std::vector<uint32_t> gestite = s_->Valori(s_->radice, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW);
    // The focus window, or the managed window it lies in.
    for (xcb_window_t w = r->focus; w && w != s_->radice;) {
        if (std::find(gestite.begin(), gestite.end(), w) != gestite.end()) return w;
        Risposta<xcb_query_tree_reply_t> t(xcb_query_tree_reply(s_->c, xcb_query_tree(s_->c, w), nullptr));
        if (!t) break;
        w = t->parent;
    }
    return 0;
}

uint32_t DesktopX11::Sotto(int x, int y) {
    Risposta<xcb_translate_coordinates_reply_t> t(xcb_translate_coordinates_reply(
        s_->c,
        xcb_translate_coordinates(s_->c, s_->radice, s_->radice, static_cast<int16_t>(x), static_cast<int16_t>(y)),
        nullptr));
    if (!t || !t->child) return 0;
    for (const auto& [w, cima] : s_->Gestite())
        if (cima == t->child) return w;
    return 0;
}

uint32_t DesktopX11::PerClasse(const std::string& istanza) {
    for (const uint32_t w : s_->Valori(s_->radice, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
        const std::string classe = s_->Testo(w, "WM_CLASS", XCB_ATOM_STRING);
        if (classe.substr(0, classe.find('\0')) == istanza) return w;
    }
    return 0;
}

bool DesktopX11::Attendi(const std::function<bool()>& condizione, const std::string& cosa,
                         std::chrono::milliseconds pazienza) {
    const Scadenza scadenza(pazienza);
    for (;;) {
        if (condizione()) return true;
        if (xcb_connection_has_error(s_->c)) {
            s_->errore = "the connection to the X server was lost while waiting for " + cosa;
            return false;
        }
        if (s_->avviato && s_->Finito()) {
            s_->errore = s_->nomeGestore + " ended while waiting for " + cosa + " " + s_->Fine();
            return false;
        }
        if (scadenza.Passata()) {
            char secondi[32];
            std::snprintf(secondi, sizeof secondi, "%.1f", static_cast<double>(pazienza.count()) / 1000);
            s_->errore = std::string("waited ") + secondi + " s for " + cosa + " in vain";
            return false;
        }
        s_->Sonno(std::min(5, scadenza.Resto()));
    }
}

bool DesktopX11::Sincronizza() { return Sincronizza(PAZIENZA_X11); }

bool DesktopX11::Sincronizza(std::chrono::milliseconds pazienza) {
    return ChiediSincronia() && AttendiSincronia(pazienza);
}

bool DesktopX11::ChiediSincronia() {
    if (s_->desktop == 0) {
        const std::vector<uint32_t> v = s_->Valori(s_->radice, "_NET_NUMBER_OF_DESKTOPS", XCB_ATOM_CARDINAL);
        if (v.empty()) {
            s_->errore = "the window manager tells no count of desktops";
            return false;
        }
        s_->desktop = v.front();
    }
    s_->desktop = s_->desktop == 4 ? 5 : 4;
    s_->Messaggio(s_->radice, "_NET_NUMBER_OF_DESKTOPS", {s_->desktop});
    return true;
}

bool DesktopX11::AttendiSincronia(std::chrono::milliseconds pazienza) {
    const uint32_t atteso = s_->desktop;
    const bool fatto = Attendi(
        [&] {
            const std::vector<uint32_t> n = s_->Valori(s_->radice, "_NET_NUMBER_OF_DESKTOPS", XCB_ATOM_CARDINAL);
            return !n.empty() && n.front() == atteso;
        },
        "the window manager to handle the requests made before (the count of desktops set to " +
            std::to_string(atteso) + ")",
        pazienza);
    // Asked again from what the window manager holds.
    if (!fatto) s_->desktop = 0;
    return fatto;
}

int DesktopX11::Movimenti(std::string* ultimi) {
    // Every event sent before a question's answer has come with it.
    Risposta<xcb_get_input_focus_reply_t> r(xcb_get_input_focus_reply(s_->c, xcb_get_input_focus(s_->c), nullptr));
    s_->Svuota();
    s_->ContaMosse();
    if (ultimi) {
        ultimi->clear();
        for (const std::string& u : s_->ultimi) *ultimi += (ultimi->empty() ? "" : "; ") + u;
    }
    const int n = s_->movimenti;
    s_->movimenti = 0;
    s_->ultimi.clear();
    return n;
}

std::string DesktopX11::Istantanea() {
    // Every question at once, one round trip for all.
    const xcb_query_tree_cookie_t albero = xcb_query_tree(s_->c, s_->radice);
    const xcb_get_property_cookie_t attiva =
        xcb_get_property(s_->c, 0, s_->radice, s_->Atomo("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1);
    const xcb_get_input_focus_cookie_t fuoco = xcb_get_input_focus(s_->c);
    std::string s;
    Risposta<xcb_query_tree_reply_t> r(xcb_query_tree_reply(s_->c, albero, nullptr));
    Risposta<xcb_get_property_reply_t> a(xcb_get_property_reply(s_->c, attiva, nullptr));
    Risposta<xcb_get_input_focus_reply_t> f(xcb_get_input_focus_reply(s_->c, fuoco, nullptr));
    if (r) {
        // The windows on the root in sight, from the bottom up.
        const xcb_window_t* figli = xcb_query_tree_children(r.r);
        const int n = xcb_query_tree_children_length(r.r);
        std::vector<xcb_get_window_attributes_cookie_t> domande;
        for (int i = 0; i < n; ++i) domande.push_back(xcb_get_window_attributes(s_->c, figli[i]));
        for (int i = 0; i < n; ++i) {
            Risposta<xcb_get_window_attributes_reply_t> w(
                xcb_get_window_attributes_reply(s_->c, domande[static_cast<size_t>(i)], nullptr));
            if (w && w->map_state == XCB_MAP_STATE_VIEWABLE) s += Id(figli[i]) + " ";
        }
    }
    if (a && a->format == 32 && xcb_get_property_value_length(a.r) >= 4)
        s += "attiva " + Id(*static_cast<const uint32_t*>(xcb_get_property_value(a.r)));
    if (f) s += " tasti " + Id(f->focus);
    return s;
}

std::vector<RettangoloX11> DesktopX11::Cornici(const std::vector<uint32_t>& finestre) {
    const std::vector<xcb_window_t> cime = s_->Cime(std::vector<xcb_window_t>(finestre.begin(), finestre.end()));
    std::vector<xcb_get_geometry_cookie_t> domande;
    for (const xcb_window_t c : cime) domande.push_back(xcb_get_geometry(s_->c, c));
    std::vector<RettangoloX11> v;
    for (size_t i = 0; i < cime.size(); ++i) {
        Risposta<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(s_->c, domande[i], nullptr));
        v.push_back(g && cime[i] ? RettangoloX11{g->x, g->y, g->width + 2 * g->border_width,
                                                 g->height + 2 * g->border_width}
                                 : RettangoloX11{});
    }
    // Where the window manager tells the frame's extents, what it draws of
    // the frame (metacity's window holds borders out of sight round it, that
    // only take the pointer).
    for (size_t i = 0; i < cime.size(); ++i) {
        const std::vector<uint32_t> e = s_->Valori(finestre[i], "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
        if (e.size() != 4 || !cime[i]) continue;
        const RettangoloX11 f = Finestra(finestre[i]);
        const int x = std::max(v[i].x, f.x - static_cast<int>(e[0])),
                  y = std::max(v[i].y, f.y - static_cast<int>(e[2]));
        const int destra = std::min(v[i].x + v[i].larghezza, f.x + f.larghezza + static_cast<int>(e[1])),
                  basso = std::min(v[i].y + v[i].altezza, f.y + f.altezza + static_cast<int>(e[3]));
        if (destra > x && basso > y) v[i] = RettangoloX11{x, y, destra - x, basso - y};
    }
    return v;
}

void DesktopX11::SeguiTasti(uint32_t finestra) {
    const uint32_t maschera = XCB_EVENT_MASK_FOCUS_CHANGE;
    xcb_change_window_attributes(s_->c, finestra, XCB_CW_EVENT_MASK, &maschera);
    s_->Preso();
    s_->Svuota();
    s_->tasti[finestra] = 0;
}

int DesktopX11::TastiPresi(uint32_t finestra) {
    Risposta<xcb_get_input_focus_reply_t> r(xcb_get_input_focus_reply(s_->c, xcb_get_input_focus(s_->c), nullptr));
    s_->Svuota();
    return std::exchange(s_->tasti[finestra], 0);
}

bool DesktopX11::AttendiTitolo(uint32_t finestra, const std::string& titolo) {
    return Attendi([&] { return s_->Testo(finestra, "_NET_WM_NAME", s_->Atomo("UTF8_STRING")) == titolo; },
                   "the title of the window " + Id(finestra) + " to read \"" + titolo + "\"");
}

bool DesktopX11::Muovi(int x, int y) {
    xcb_test_fake_input(s_->c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, s_->radice, static_cast<int16_t>(x),
                        static_cast<int16_t>(y), 0);
    return Attendi(
        [&] {
            Risposta<xcb_query_pointer_reply_t> p(
                xcb_query_pointer_reply(s_->c, xcb_query_pointer(s_->c, s_->radice), nullptr));
            return p && p->root_x == x && p->root_y == y;
        },
        "the pointer to come to " + std::to_string(x) + "," + std::to_string(y));
}

bool DesktopX11::Clic(int x, int y) {
    if (!Muovi(x, y)) return false;
    // Never two clicks in a double click's time, which a user's hand going
    // from one window to another leaves between them: fluxbox takes two
    // presses within 250 ms wherever they are for a double click, and
    // shades a window whose title bar has the second.
    constexpr std::chrono::milliseconds DOPO_UN_CLIC{300};
    const auto ora = std::chrono::steady_clock::now();
    if (s_->ultimoClic && ora < *s_->ultimoClic + DOPO_UN_CLIC)
        std::this_thread::sleep_for(*s_->ultimoClic + DOPO_UN_CLIC - ora);
    xcb_test_fake_input(s_->c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(s_->c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    const bool preso = s_->Preso();
    // The server has taken the press by now.
    s_->ultimoClic = std::chrono::steady_clock::now();
    return preso;
}

bool DesktopX11::Tasto(const std::string& nome) {
    const auto simbolo = Simboli().find(nome);
    if (simbolo == Simboli().end()) {
        s_->errore = "no key named " + nome;
        return false;
    }
    const xcb_setup_t* setup = xcb_get_setup(s_->c);
    const uint8_t primo = setup->min_keycode;
    const uint8_t quanti = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    Risposta<xcb_get_keyboard_mapping_reply_t> m(
        xcb_get_keyboard_mapping_reply(s_->c, xcb_get_keyboard_mapping(s_->c, primo, quanti), nullptr));
    if (!m) return s_->Preso();
    const xcb_keysym_t* simboli = xcb_get_keyboard_mapping_keysyms(m.r);
    const int per = m->keysyms_per_keycode;
    for (int k = 0; k < quanti; ++k)
        for (int i = 0; i < per; ++i)
            if (simboli[k * per + i] == simbolo->second) {
                const auto codice = static_cast<uint8_t>(primo + k);
                xcb_test_fake_input(s_->c, XCB_KEY_PRESS, codice, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
                xcb_test_fake_input(s_->c, XCB_KEY_RELEASE, codice, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
                return s_->Preso();
            }
    s_->errore = "no key of the keyboard gives " + nome;
    return false;
}

bool DesktopX11::AttivaDallaBarra(uint32_t finestra) {
    // Source 2: a pager or a task bar, on the user's behalf.
    s_->Messaggio(finestra, "_NET_ACTIVE_WINDOW", {2, s_->Ora(), 0});
    return s_->Preso();
}

bool DesktopX11::ClicSullaCornice(uint32_t finestra) {
    if (!s_->proprio) {
        s_->errore = "a click on a frame is given by the test's own window manager only";
        return false;
    }
    s_->Messaggio(finestra, GestoreProvaX11::TIPO_CLIC, {finestra});
    return s_->Preso();
}

std::vector<std::string> DesktopX11::RichiesteDiAttivazione() {
    return s_->proprio ? s_->proprio->Richieste() : std::vector<std::string>{};
}

bool DesktopX11::Segna(uint32_t finestra) {
    const uint8_t uno = 1;
    xcb_change_property(s_->c, XCB_PROP_MODE_REPLACE, finestra, s_->Atomo("_VORN_SEGNO"), XCB_ATOM_STRING, 8, 1,
                        &uno);
    xcb_delete_property(s_->c, finestra, s_->Atomo("_VORN_SEGNO"));
    return s_->Preso();
}

uint32_t DesktopX11::MappaFinestra() {
    const xcb_window_t w = xcb_generate_id(s_->c);
    const uint32_t valori[] = {1};
    xcb_create_window(s_->c, XCB_COPY_FROM_PARENT, w, s_->radice, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, valori);
    xcb_map_window(s_->c, w);
    return s_->Preso() ? w : 0;
}

bool DesktopX11::Schermata(const std::string& file) {
    Risposta<xcb_get_image_reply_t> r(xcb_get_image_reply(
        s_->c,
        xcb_get_image(s_->c, XCB_IMAGE_FORMAT_Z_PIXMAP, s_->radice, 0, 0, static_cast<uint16_t>(s_->larghezza),
                      static_cast<uint16_t>(s_->altezza), ~0u),
        nullptr));
    if (!r || r->depth != 24 ||
        xcb_get_image_data_length(r.r) < s_->larghezza * s_->altezza * 4) {
        s_->errore = "no picture of the screen";
        return false;
    }
    // Xvfb's 24-bit screen: four bytes a pixel, blue first.
    const QImage immagine(xcb_get_image_data(r.r), s_->larghezza, s_->altezza, s_->larghezza * 4,
                          QImage::Format_RGB32);
    if (!immagine.save(QString::fromStdString(file), "PNG")) {
        s_->errore = "the picture of the screen could not be saved as " + file;
        return false;
    }
    return true;
}

std::string DesktopX11::Id(uint32_t finestra) {
    char b[32];
    std::snprintf(b, sizeof b, "0x%x", finestra);
    return b;
}
