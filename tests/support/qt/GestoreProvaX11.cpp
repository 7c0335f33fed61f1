/*
 * Runs a small X11 window manager for the tests on a thread and a connection of its own, which the
 * constructor sets up and the destructor stops. The constructor claims the root and publishes the
 * manager's properties there before the thread starts. From then on the thread takes the server's
 * events one by one, answers requests to map, configure, activate or change state, and tells the
 * results through properties of the root and the windows. Activation requests are judged against
 * the server time of the last simulated frame click, and their outcome is kept in words for the
 * test's thread, the one piece of running state shared under a lock.
 */
#include "GestoreProvaX11.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

// The client message of this type carries the managed window whose frame is clicked in its first
// 32-bit value.
const char* GestoreProvaX11::TIPO_CLIC = "_VORN_CLIC_CORNICE";

// Once the thread runs, it alone uses the connection, the atom cache, the window list and the
// deferred events, so these need no lock. The constructor fills them before the thread starts, and
// the destructor touches them again after joining it.
struct GestoreProvaX11::Stato {
    xcb_connection_t* c = nullptr;
    xcb_window_t radice = 0, controllo = 0;
    // A window of the window manager's own that no program knows of: the
    // server's time is read from a change of its property.
    xcb_window_t orologio = 0;
    // Atoms already asked of the server, by name: a round trip is paid on the first use of each.
    std::map<std::string, xcb_atom_t> atomi;
    // The managed windows in the order they were mapped.
    std::vector<xcb_window_t> gestite;
    xcb_window_t attiva = 0;
    // The server's time of the user's last action answered.
    xcb_timestamp_t ultima = 0;
    // Events read while Ora waited for its own, still to be handled, oldest first. Each is owned
    // here until Giro takes it out and frees it.
    std::deque<xcb_generic_event_t*> rimandati;
    // This and avviato are written before the thread starts and not by it, so they are read
    // without the lock.
    std::string errore;
    bool avviato = false;
    // A pipe that wakes the thread out of its endless poll: the destructor writes to the second
    // end, Giro watches the first. -1 marks an end not opened.
    int fermo[2] = {-1, -1};
    std::thread filo;
    // Guards richieste alone: the manager's thread appends to it while another thread may be
    // emptying it.
    std::mutex guardia;
    std::vector<std::string> richieste;

    // Creates the atom where the server does not have it yet. A failed reply is kept as
    // XCB_ATOM_NONE, so that name is not asked again.
    xcb_atom_t Atomo(const std::string& nome) {
        if (const auto a = atomi.find(nome); a != atomi.end()) return a->second;
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(nome.size()), nome.c_str()), nullptr);
        const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(r);
        atomi[nome] = a;
        return a;
    }
    void Imposta(xcb_window_t w, const std::string& nome, xcb_atom_t tipo, const std::vector<uint32_t>& v) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, Atomo(nome), tipo, 32, static_cast<uint32_t>(v.size()),
                            v.data());
    }
    // The 32-bit values of a property; an absent property, another type or another format gives an
    // empty list. At most 4096 values are read.
    std::vector<uint32_t> Valori(xcb_window_t w, const std::string& nome, xcb_atom_t tipo) {
        std::vector<uint32_t> v;
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, Atomo(nome), tipo, 0, 4096), nullptr);
        if (r && r->format == 32 && r->type == tipo) {
            const auto* d = static_cast<const uint32_t*>(xcb_get_property_value(r));
            // The length comes in bytes: 12 bytes are 3 values.
            v.assign(d, d + xcb_get_property_value_length(r) / 4);
        }
        std::free(r);
        return v;
    }

    // The server's time now: a change of a property of the window manager's
    // own window, which no program looks at. The events that come
    // meanwhile are handled after.
    xcb_timestamp_t Ora() {
        const uint8_t uno = 1;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, orologio, Atomo("_VORN_ORA_GESTORE"), XCB_ATOM_STRING, 8, 1,
                            &uno);
        xcb_flush(c);
        // A null event means the connection is lost; the loop then ends and XCB_CURRENT_TIME,
        // which is 0, tells the caller so.
        while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            // The mask drops the top bit, which marks events sent by a client rather than made by
            // the server.
            if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && p->window == orologio) {
                const xcb_timestamp_t t = p->time;
                std::free(e);
                return t;
            }
            rimandati.push_back(e);
        }
        return XCB_CURRENT_TIME;
    }

    // The lists of the root told anew: the managed windows as mapped, and
    // as the server stacks them.
    void Liste() {
        // Writing even an equal value would send a property event to whoever watches the root, and
        // look like a change of the windows.
        if (gestite != Valori(radice, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW))
            Imposta(radice, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW, gestite);
        std::vector<uint32_t> pila;
        xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, xcb_query_tree(c, radice), nullptr);
        if (r) {
            // The server lists the children from the bottom to the top, which is the order the
            // stacking list needs.
            const xcb_window_t* f = xcb_query_tree_children(r);
            for (int i = 0; i < xcb_query_tree_children_length(r); ++i)
                if (std::find(gestite.begin(), gestite.end(), f[i]) != gestite.end()) pila.push_back(f[i]);
        }
        std::free(r);
        // Told only where it changed, as a window manager tells it.
        if (pila != Valori(radice, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW))
            Imposta(radice, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW, pila);
    }

    // The topmost window mapped on the root.
    xcb_window_t Cima() {
        xcb_window_t cima = 0;
        xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, xcb_query_tree(c, radice), nullptr);
        if (r) {
            const xcb_window_t* f = xcb_query_tree_children(r);
            // All the requests go out before the first reply is awaited, so the look costs about
            // one round trip rather than one for each window.
            std::vector<xcb_get_window_attributes_cookie_t> stati;
            for (int i = 0; i < xcb_query_tree_children_length(r); ++i)
                stati.push_back(xcb_get_window_attributes(c, f[i]));
            for (size_t i = 0; i < stati.size(); ++i) {
                xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, stati[i], nullptr);
                // The children come bottom first, so the last viewable one found is the topmost; 0
                // remains when none is mapped.
                if (a && a->map_state == XCB_MAP_STATE_VIEWABLE) cima = f[i];
                std::free(a);
            }
        }
        std::free(r);
        return cima;
    }

    // The window raised and given the keys, the root told.
    void Attiva(xcb_window_t w, xcb_timestamp_t t) {
        const uint32_t sopra = XCB_STACK_MODE_ABOVE;
        // A raise is asked only where it would change the order, so that activating the topmost
        // window causes no restacking.
        if (Cima() != w) xcb_configure_window(c, w, XCB_CONFIG_WINDOW_STACK_MODE, &sopra);
        // The server ignores a focus request whose time is earlier than its last change of focus,
        // so a stale time leaves the keys where they are. XCB_CURRENT_TIME stands for the server's
        // own time.
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, w, t);
        attiva = w;
        Imposta(radice, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {w});
        Liste();
    }

    // Whether the window takes the keys (WM_HINTS: input, where told).
    bool PrendeTasti(xcb_window_t w) {
        const std::vector<uint32_t> h = Valori(w, "WM_HINTS", Atomo("WM_HINTS"));
        // Bit 0 of the flags says whether the input field, the second value, is set. {1, 0}
        // refuses the keys; {1, 1}, {2, 0} and a missing property accept them.
        return h.size() < 2 || !(h[0] & 1) || h[1] != 0;
    }

    // A window unmapped or gone leaves the lists, and the keys where it
    // had them.
    void Dimentica(xcb_window_t w) {
        const auto g = std::find(gestite.begin(), gestite.end(), w);
        // A window unmapped and then destroyed comes here twice: the second time it is no longer
        // listed and nothing is told again.
        if (g == gestite.end()) return;
        gestite.erase(g);
        if (attiva == w) {
            attiva = 0;
            xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
            Imposta(radice, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {XCB_WINDOW_NONE});
        }
        Liste();
    }

    // Handles what programs ask through client messages; an activation or a frame click for a
    // window that is not managed is dropped without a trace.
    void Messaggio(const xcb_client_message_event_t* m) {
        const uint32_t* d = m->data.data32;
        if (m->type == Atomo("_NET_NUMBER_OF_DESKTOPS")) {
            // The count is only stored and told back. A test that sends a new one and sees it on
            // the root knows that the messages before it were handled.
            Imposta(radice, "_NET_NUMBER_OF_DESKTOPS", XCB_ATOM_CARDINAL, {d[0]});
        } else if (m->type == Atomo(TIPO_CLIC)) {
            if (std::find(gestite.begin(), gestite.end(), d[0]) == gestite.end()) return;
            // The window manager takes the keys as the button goes down on
            // its frame (no program has them while it handles the press),
            // and tells the window active, without raising it; the press's
            // time is later than the keys taken, the last time the programs
            // saw.
            xcb_set_input_focus(c, XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
            const xcb_timestamp_t preso = Ora();
            // Server times are in milliseconds, so two readings can be equal. With preso 5000, a
            // reading of 5000 goes round again and 5002 ends the loop. A lost connection gives 0,
            // which ends it too.
            do std::this_thread::sleep_for(std::chrono::milliseconds(2));
            while ((ultima = Ora()) <= preso && ultima != XCB_CURRENT_TIME);
            attiva = d[0];
            Imposta(radice, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {d[0]});
        } else if (m->type == Atomo("_NET_ACTIVE_WINDOW")) {
            if (std::find(gestite.begin(), gestite.end(), m->window) == gestite.end()) return;
            // Source 1 is an ordinary program, held to the time of the last click. With ultima
            // 5002, source 1 at time 4990 is refused and at 5002 accepted, while source 2, a pager
            // or task bar, is accepted at any time.
            const bool rifiutata = d[0] == 1 && d[1] < ultima;
            {
                const std::lock_guard<std::mutex> l(guardia);
                char b[160];
                std::snprintf(b, sizeof b, "0x%x source %u time %u %s (last action %u)", m->window, d[0], d[1],
                              rifiutata ? "refused" : "done", ultima);
                richieste.emplace_back(b);
            }
            // The request's own time goes on to the server, which makes its own check of it when
            // the focus is set.
            if (!rifiutata) Attiva(m->window, d[1]);
        } else if (m->type == Atomo("_NET_WM_STATE")) {
            std::vector<uint32_t> stati = Valori(m->window, "_NET_WM_STATE", XCB_ATOM_ATOM);
            // One message can change two states at once; 0 marks an unused place. The action in
            // d[0] is 0 to remove, 1 to add, 2 to toggle, so adding a state already there or
            // removing an absent one leaves the list as it was.
            for (const uint32_t a : {d[1], d[2]}) {
                if (!a) continue;
                const auto s = std::find(stati.begin(), stati.end(), a);
                const bool presente = s != stati.end();
                if (presente && (d[0] == 0 || d[0] == 2))
                    stati.erase(s);
                else if (!presente && (d[0] == 1 || d[0] == 2))
                    stati.push_back(a);
            }
            Imposta(m->window, "_NET_WM_STATE", XCB_ATOM_ATOM, stati);
        }
    }

    // Handles one event, which stays the caller's to free. Calls made from here may read further
    // events, but Ora defers those instead of handling them in the middle of this one.
    void Evento(const xcb_generic_event_t* e) {
        switch (e->response_type & 0x7f) {
        case XCB_MAP_REQUEST: {
            const xcb_window_t w = reinterpret_cast<const xcb_map_request_event_t*>(e)->window;
            // State 1 is NormalState, with no icon window.
            const uint32_t normale[] = {1, XCB_WINDOW_NONE};
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, Atomo("WM_STATE"), Atomo("WM_STATE"), 32, 2, normale);
            // The root's redirection turned the program's map into this request, so the window
            // appears only now. It must be mapped before Attiva, since the server refuses the
            // focus to a window that is not viewable.
            xcb_map_window(c, w);
            if (std::find(gestite.begin(), gestite.end(), w) == gestite.end()) gestite.push_back(w);
            if (PrendeTasti(w)) {
                Attiva(w, XCB_CURRENT_TIME);
            } else {
                // A window that declines the keys still comes up on top, but the active window and
                // the focus stay as they were.
                const uint32_t sopra = XCB_STACK_MODE_ABOVE;
                xcb_configure_window(c, w, XCB_CONFIG_WINDOW_STACK_MODE, &sopra);
                Liste();
            }
            break;
        }
        case XCB_CONFIGURE_REQUEST: {
            const auto* r = reinterpret_cast<const xcb_configure_request_event_t*>(e);
            // The values asked, in the order of their bits.
            std::vector<uint32_t> v;
            uint16_t m = r->value_mask;
            // A raise of the topmost window changes nothing: nothing is
            // done, and nothing told.
            if ((m & XCB_CONFIG_WINDOW_STACK_MODE) && !(m & XCB_CONFIG_WINDOW_SIBLING) &&
                r->stack_mode == XCB_STACK_MODE_ABOVE && Cima() == r->window)
                m = static_cast<uint16_t>(m & ~XCB_CONFIG_WINDOW_STACK_MODE);
            // A lone raise of the topmost window ends here with an empty mask; a raise joined to a
            // move keeps the move.
            if (!m) break;
            if (m & XCB_CONFIG_WINDOW_X) v.push_back(static_cast<uint32_t>(r->x));
            if (m & XCB_CONFIG_WINDOW_Y) v.push_back(static_cast<uint32_t>(r->y));
            if (m & XCB_CONFIG_WINDOW_WIDTH) v.push_back(r->width);
            if (m & XCB_CONFIG_WINDOW_HEIGHT) v.push_back(r->height);
            if (m & XCB_CONFIG_WINDOW_BORDER_WIDTH) v.push_back(r->border_width);
            if (m & XCB_CONFIG_WINDOW_SIBLING) v.push_back(r->sibling);
            if (m & XCB_CONFIG_WINDOW_STACK_MODE) v.push_back(r->stack_mode);
            // The server reads one value for each bit set in m, lowest bit first, so v must be
            // filled from the same mask, after the raise may have been taken out of it.
            xcb_configure_window(c, r->window, m, v.data());
            if (m & XCB_CONFIG_WINDOW_STACK_MODE) Liste();
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto* u = reinterpret_cast<const xcb_unmap_notify_event_t*>(e);
            // Acts on the notice given through the root, where the managed windows are children.
            if (u->event == radice) Dimentica(u->window);
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* u = reinterpret_cast<const xcb_destroy_notify_event_t*>(e);
            if (u->event == radice) Dimentica(u->window);
            break;
        }
        case XCB_CLIENT_MESSAGE:
            Messaggio(reinterpret_cast<const xcb_client_message_event_t*>(e));
            break;
        default:
            break;
        }
    }

    // The thread's loop: handle everything at hand, send the answers, then sleep until the server
    // or the destructor has something.
    void Giro() {
        const int fd = xcb_get_file_descriptor(c);
        for (;;) {
            for (;;) {
                xcb_generic_event_t* e = nullptr;
                // Deferred events were read before whatever is still in the connection's queue, so
                // taking them first keeps the server's order.
                if (!rimandati.empty()) {
                    e = rimandati.front();
                    rimandati.pop_front();
                } else {
                    e = xcb_poll_for_event(c);
                }
                // Sleeping is right only once both queues are empty: waiting for a reply can
                // already have drawn events off the socket, and poll would not report those.
                if (!e) break;
                Evento(e);
                std::free(e);
            }
            // Requests wait in a buffer on this side; without the flush they could stay there
            // while the thread sleeps.
            xcb_flush(c);
            if (xcb_connection_has_error(c)) return;
            pollfd p[2] = {{fd, POLLIN, 0}, {fermo[0], POLLIN, 0}};
            ::poll(p, 2, -1);
            if (p[1].revents) return;
        }
    }
};

GestoreProvaX11::GestoreProvaX11(const std::string& display) : s_(std::make_unique<Stato>()) {
    Stato& s = *s_;
    // Even a failed connection gives an object that must be released, which the destructor does.
    s.c = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(s.c)) {
        s.errore = "no connection to the X server " + display;
        return;
    }
    s.radice = xcb_setup_roots_iterator(xcb_get_setup(s.c)).data->root;
    const uint32_t maschera = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The server lets one client at a time redirect the root's children, and answers a second with
    // an error. The checked call waits for that answer, so the failure is known before anything is
    // published.
    xcb_generic_error_t* errore = xcb_request_check(
        s.c, xcb_change_window_attributes_checked(s.c, s.radice, XCB_CW_EVENT_MASK, &maschera));
    if (errore) {
        std::free(errore);
        s.errore = "another window manager holds the root";
        return;
    }
    const uint32_t proprieta = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Neither this window nor the clock's is ever mapped, so Cima passes over them.
    s.controllo = xcb_generate_id(s.c);
    xcb_create_window(s.c, XCB_COPY_FROM_PARENT, s.controllo, s.radice, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    s.orologio = xcb_generate_id(s.c);
    xcb_create_window(s.c, XCB_COPY_FROM_PARENT, s.orologio, s.radice, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &proprieta);
    std::vector<uint32_t> supportati;
    for (const char* a : {"_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_NET_ACTIVE_WINDOW", "_NET_CLIENT_LIST",
                          "_NET_CLIENT_LIST_STACKING", "_NET_NUMBER_OF_DESKTOPS", "_NET_WM_STATE",
                          "_NET_WM_STATE_ABOVE"})
        supportati.push_back(s.Atomo(a));
    // The window names itself, as the root will name it, so that a reader can tell a live manager
    // from a property left behind by one that has gone.
    s.Imposta(s.controllo, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {s.controllo});
    const std::string nome = "vorn-prova";
    xcb_change_property(s.c, XCB_PROP_MODE_REPLACE, s.controllo, s.Atomo("_NET_WM_NAME"), s.Atomo("UTF8_STRING"), 8,
                        static_cast<uint32_t>(nome.size()), nome.data());
    s.Imposta(s.radice, "_NET_SUPPORTED", XCB_ATOM_ATOM, supportati);
    s.Imposta(s.radice, "_NET_NUMBER_OF_DESKTOPS", XCB_ATOM_CARDINAL, {1});
    s.Imposta(s.radice, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {XCB_WINDOW_NONE});
    // No window is managed yet, so this writes nothing unless the root still holds lists from
    // before, which it empties.
    s.Liste();
    // Set on the root last: whoever finds the manager through it finds the other properties
    // already in place.
    s.Imposta(s.radice, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {s.controllo});
    s.Atomo(TIPO_CLIC);
    xcb_flush(s.c);
    // Close-on-exec keeps the pipe's ends out of programs the test starts.
    if (::pipe2(s.fermo, O_CLOEXEC) != 0) {
        s.errore = "pipe";
        return;
    }
    s.avviato = true;
    // The thread uses the state by reference; it stays valid because the destructor joins before
    // the state is released.
    s.filo = std::thread([&s] { s.Giro(); });
}

// The thread is stopped first, since it uses the deferred events, the pipe and the connection
// released after it. After a failed start there is no thread to join, and whatever was opened is
// still released.
GestoreProvaX11::~GestoreProvaX11() {
    Stato& s = *s_;
    if (s.filo.joinable()) {
        const char uno = 1;
        (void)::write(s.fermo[1], &uno, 1);
        s.filo.join();
    }
    for (xcb_generic_event_t* e : s.rimandati) std::free(e);
    for (const int f : s.fermo)
        if (f >= 0) ::close(f);
    if (s.c) xcb_disconnect(s.c);
}

bool GestoreProvaX11::Avviato() const { return s_->avviato; }
const std::string& GestoreProvaX11::Errore() const { return s_->errore; }

std::vector<std::string> GestoreProvaX11::Richieste() {
    const std::lock_guard<std::mutex> l(s_->guardia);
    // Handing the list over and emptying it under one lock gives each request to exactly one call.
    return std::exchange(s_->richieste, {});
}
