#include "QtDesktopX11.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

template <typename T>
using Risposta = std::unique_ptr<T, decltype(&std::free)>;

// The name of the display Qt's xcb platform opened (NomeDisplay, at the end
// of this file), or null on another platform.
QByteArray NomeDisplay();
// Qt's own connection to that display, or null.
xcb_connection_t* ConnessioneQt();

xcb_window_t Radice(xcb_connection_t* c) {
    const xcb_setup_t* s = xcb_get_setup(c);
    return s ? xcb_setup_roots_iterator(s).data->root : 0;
}

// The program's own look at the desktop: a connection of its own to the X
// server of Qt's platform, following on the root the restacking of the
// windows the window manager frames there (the substructure of the root)
// and the properties that tell the stacking and the active window. A
// connection apart: the events and the messages to the window manager that
// the root's substructure brings are none of Qt's. Made on first use, it
// goes with the application.
class VedettaX11 : public QObject {
public:
    static VedettaX11* Di() {
        static QPointer<VedettaX11> vedetta;
        static bool provata = false;
        if (vedetta) return vedetta;
        if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
        // Once for an application: a display that takes no connection is
        // not asked again.
        static QPointer<QCoreApplication> di;
        if (provata && di == QCoreApplication::instance()) return nullptr;
        provata = true;
        di = QCoreApplication::instance();
        const QByteArray nome = NomeDisplay();
        xcb_connection_t* c = xcb_connect(nome.isEmpty() ? nullptr : nome.constData(), nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return nullptr;
        }
        vedetta = new VedettaX11(c);
        return vedetta;
    }
    ~VedettaX11() override {
        delete notifica_;
        xcb_disconnect(c_);
    }

    xcb_connection_t* Connessione() const { return c_; }
    xcb_window_t RadiceX() const { return radice_; }
    // The server's time of the last change told.
    xcb_timestamp_t Tempo() const { return tempo_; }
    void Avviso(std::function<void()> avviso) { avviso_ = std::move(avviso); }

    // The events come: a restacking, a window mapped, a change of those
    // properties is told at the next turn of the events (once for all
    // those of a turn). Every event the connection holds is read: those
    // the socket brings, and those xcb took off it on the way to a reply
    // (after which the socket tells nothing of them).
    void Leggi() {
        bool cambiata = false;
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            switch (e->response_type & 0x7f) {
            case XCB_CONFIGURE_NOTIFY:
            case XCB_CIRCULATE_NOTIFY:
            case XCB_MAP_NOTIFY:
                cambiata = true;
                break;
            case XCB_PROPERTY_NOTIFY: {
                const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
                if (p->window == radice_ && (p->atom == pila_ || p->atom == attiva_)) {
                    tempo_ = p->time;
                    cambiata = true;
                }
                break;
            }
            default:
                break;
            }
            std::free(e);
        }
        if (xcb_connection_has_error(c_) && notifica_) notifica_->setEnabled(false);
        if (!cambiata || previsto_) return;
        previsto_ = true;
        QTimer::singleShot(0, this, [this] {
            previsto_ = false;
            if (avviso_) avviso_();
        });
    }

    // An atom of the server, asked once.
    xcb_atom_t Atomo(const char* nome) {
        if (const auto a = atomi_.find(nome); a != atomi_.end()) return a->second;
        Risposta<xcb_intern_atom_reply_t> r(
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(nome)), nome),
                                  nullptr),
            &std::free);
        const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        if (r) atomi_[nome] = a;
        return a;
    }

    // The 32-bit values of a property of a window, of the given type.
    std::vector<uint32_t> Valori(xcb_window_t w, const char* proprieta, xcb_atom_t tipo) {
        std::vector<uint32_t> v;
        Risposta<xcb_get_property_reply_t> r(
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, Atomo(proprieta), tipo, 0, 4096), nullptr),
            &std::free);
        if (!r || r->format != 32 || r->type != tipo) return v;
        const auto* dati = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
        v.assign(dati, dati + xcb_get_property_value_length(r.get()) / 4);
        return v;
    }

    // A message of the conventions (EWMH) to the window manager, sent
    // through Qt's connection where there is one: the window manager takes
    // it after every request Qt made before for the program (a window
    // raised, another activated), never ahead of them.
    void Messaggio(xcb_window_t w, const char* tipo, std::initializer_list<uint32_t> dati) {
        xcb_connection_t* qt = ConnessioneQt();
        MessaggioEwmhX11(qt ? qt : c_, radice_, w, Atomo(tipo), dati);
    }

private:
    explicit VedettaX11(xcb_connection_t* c) : QObject(qGuiApp), c_(c), radice_(Radice(c)) {
        pila_ = Atomo("_NET_CLIENT_LIST_STACKING");
        attiva_ = Atomo("_NET_ACTIVE_WINDOW");
        const uint32_t maschera = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c_, radice_, XCB_CW_EVENT_MASK, &maschera);
        xcb_flush(c_);
        notifica_ = new QSocketNotifier(xcb_get_file_descriptor(c_), QSocketNotifier::Read);
        connect(notifica_, &QSocketNotifier::activated, this, [this] { Leggi(); });
    }

    xcb_connection_t* c_;
    xcb_window_t radice_;
    QSocketNotifier* notifica_ = nullptr;
    std::map<std::string, xcb_atom_t> atomi_;
    xcb_atom_t pila_ = XCB_ATOM_NONE, attiva_ = XCB_ATOM_NONE;
    xcb_timestamp_t tempo_ = XCB_CURRENT_TIME;
    std::function<void()> avviso_;
    bool previsto_ = false;
};

// The program's look at the desktop for one use (readings, a request): the
// events that came with its replies are read as the use ends, before the
// program goes back to its events.
class UsoVedetta {
public:
    UsoVedetta() : v_(VedettaX11::Di()) {}
    ~UsoVedetta() {
        if (v_) v_->Leggi();
    }
    UsoVedetta(const UsoVedetta&) = delete;
    UsoVedetta& operator=(const UsoVedetta&) = delete;
    VedettaX11* operator->() const { return v_; }
    explicit operator bool() const { return v_ != nullptr; }

private:
    VedettaX11* v_;
};

}  // namespace

void OsservaDesktopX11(std::function<void()> avviso) {
    if (VedettaX11* v = VedettaX11::Di()) v->Avviso(std::move(avviso));
}

bool LeggeDesktopX11() { return VedettaX11::Di() != nullptr; }

std::vector<WId> PilaX11(const std::vector<WId>& finestre) {
    std::vector<WId> pila;
    const UsoVedetta v;
    if (!v) return pila;
    xcb_connection_t* c = v->Connessione();
    const xcb_window_t radice = v->RadiceX();
    // The windows on the root, from the bottom to the top.
    std::vector<xcb_window_t> figli;
    {
        Risposta<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c, xcb_query_tree(c, radice), nullptr), &std::free);
        if (!r) return pila;
        const xcb_window_t* f = xcb_query_tree_children(r.get());
        figli.assign(f, f + xcb_query_tree_children_length(r.get()));
    }
    // Each window climbs to the root's child that holds it, all of them a
    // step at a time (one round trip a step).
    std::vector<xcb_window_t> cima(finestre.begin(), finestre.end());
    std::vector<bool> arrivata(cima.size(), false);
    for (int passo = 0; passo < 16; ++passo) {
        std::vector<std::pair<size_t, xcb_query_tree_cookie_t>> domande;
        for (size_t i = 0; i < cima.size(); ++i)
            if (!arrivata[i]) domande.emplace_back(i, xcb_query_tree(c, cima[i]));
        if (domande.empty()) break;
        for (const auto& [i, domanda] : domande) {
            Risposta<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c, domanda, nullptr), &std::free);
            if (!r || r->parent == radice || r->parent == XCB_WINDOW_NONE) {
                arrivata[i] = true;
                if (!r) cima[i] = XCB_WINDOW_NONE;
            } else {
                cima[i] = r->parent;
            }
        }
    }
    // Those in sight only: a window the window manager has still to map
    // (or has withdrawn) is no part of what the user sees.
    std::vector<xcb_get_window_attributes_cookie_t> stati;
    for (const xcb_window_t w : cima) stati.push_back(xcb_get_window_attributes(c, w));
    std::vector<std::pair<size_t, WId>> posti;
    for (size_t i = 0; i < finestre.size(); ++i) {
        Risposta<xcb_get_window_attributes_reply_t> a(xcb_get_window_attributes_reply(c, stati[i], nullptr),
                                                      &std::free);
        if (!a || a->map_state != XCB_MAP_STATE_VIEWABLE) continue;
        if (const auto f = std::find(figli.begin(), figli.end(), cima[i]); cima[i] && f != figli.end())
            posti.emplace_back(static_cast<size_t>(f - figli.begin()), finestre[i]);
    }
    std::stable_sort(posti.begin(), posti.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& p : posti) pila.push_back(p.second);
    return pila;
}

int SopraSulDesktopX11(WId finestra) {
    const UsoVedetta v;
    if (!v || !finestra) return -1;
    const std::vector<uint32_t> stati = v->Valori(static_cast<xcb_window_t>(finestra), "_NET_WM_STATE", XCB_ATOM_ATOM);
    return std::find(stati.begin(), stati.end(), v->Atomo("_NET_WM_STATE_ABOVE")) != stati.end() ? 1 : 0;
}

WId AttivaX11() {
    const UsoVedetta v;
    if (!v) return 0;
    const std::vector<uint32_t> a = v->Valori(v->RadiceX(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    return a.empty() ? 0 : a.front();
}

uint32_t TempoDesktopX11() {
    const UsoVedetta v;
    return v ? v->Tempo() : 0;
}

void AttivaDopoX11(WId finestra, uint32_t tempo) {
    const UsoVedetta v;
    if (!v || !finestra) return;
    // An application's request, at the time of the change it answers, from
    // the window active then.
    v->Messaggio(static_cast<xcb_window_t>(finestra), "_NET_ACTIVE_WINDOW",
                 {1, tempo ? tempo : v->Tempo(), static_cast<uint32_t>(AttivaX11())});
}

void LivelloNormaleX11(WId finestra) {
    const UsoVedetta v;
    if (!v || !finestra) return;
    const std::vector<uint32_t> protocolli = v->Valori(v->RadiceX(), "_WIN_PROTOCOLS", XCB_ATOM_ATOM);
    if (std::find(protocolli.begin(), protocolli.end(), v->Atomo("_WIN_LAYER")) == protocolli.end()) return;
    // The layer of the normal windows in that convention.
    constexpr uint32_t NORMALE = 4;
    v->Messaggio(static_cast<xcb_window_t>(finestra), "_WIN_LAYER", {NORMALE, XCB_CURRENT_TIME});
}

// Xlib's header last, for its macro alone (the name of the display Qt's
// connection was opened on): its names would clash with those above.
#include <X11/Xlib.h>

namespace {

QByteArray NomeDisplay() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->display()) return QByteArray(DisplayString(x11->display()));
    return qgetenv("DISPLAY");
}

xcb_connection_t* ConnessioneQt() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

void MessaggioEwmhX11(xcb_connection_t* c, uint32_t radice, uint32_t w, uint32_t tipo,
                      std::initializer_list<uint32_t> dati) {
    xcb_client_message_event_t m;
    std::memset(&m, 0, sizeof m);
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = w;
    m.type = tipo;
    int i = 0;
    for (const uint32_t d : dati)
        if (i < 5) m.data.data32[i++] = d;
    xcb_send_event(c, 0, radice, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
}
