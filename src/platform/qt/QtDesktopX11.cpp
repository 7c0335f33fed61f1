#include "QtDesktopX11.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The connection Qt's xcb platform holds, or null on another platform.
xcb_connection_t* Connessione() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Radice(xcb_connection_t* c) {
    const xcb_setup_t* s = xcb_get_setup(c);
    return s ? xcb_setup_roots_iterator(s).data->root : 0;
}

xcb_atom_t Atomo(xcb_connection_t* c, const char* nome) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(nome)), nome), nullptr),
        &std::free);
    return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The 32-bit values of a property of the root window of the given type.
std::vector<uint32_t> ValoriRadice(xcb_connection_t* c, xcb_atom_t proprieta, xcb_atom_t tipo) {
    std::vector<uint32_t> v;
    if (proprieta == XCB_ATOM_NONE) return v;
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, Radice(c), proprieta, tipo, 0, 4096), nullptr), &std::free);
    if (!r || r->format != 32 || r->type != tipo) return v;
    const auto* dati = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    v.assign(dati, dati + xcb_get_property_value_length(r.get()) / 4);
    return v;
}

// The events the root's children give with the substructure of the root
// followed (restacking among them, and the rest of their life).
bool DiFiglioDellaRadice(uint8_t tipo) {
    switch (tipo) {
    case XCB_CREATE_NOTIFY:
    case XCB_DESTROY_NOTIFY:
    case XCB_UNMAP_NOTIFY:
    case XCB_MAP_NOTIFY:
    case XCB_REPARENT_NOTIFY:
    case XCB_CONFIGURE_NOTIFY:
    case XCB_GRAVITY_NOTIFY:
    case XCB_CIRCULATE_NOTIFY:
        return true;
    default:
        return false;
    }
}

// Tells `avviso` of the changes of the stacking and of the active window:
// the root's properties that say them (Qt's platform follows the root's
// properties, so that their changes come through its events), and the
// restacking of the root's children, which this connection follows on the
// root for it alone: those events are not Qt's, and stop here.
class OsservatoreX11 : public QAbstractNativeEventFilter {
public:
    OsservatoreX11(xcb_connection_t* c, std::function<void()> avviso)
        : radice_(Radice(c)), pila_(Atomo(c, "_NET_CLIENT_LIST_STACKING")), attiva_(Atomo(c, "_NET_ACTIVE_WINDOW")),
          avviso_(std::move(avviso)) {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> a(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, radice_), nullptr), &std::free);
        if (a && !(a->your_event_mask & XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY)) {
            const uint32_t maschera = a->your_event_mask | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
            xcb_change_window_attributes(c, radice_, XCB_CW_EVENT_MASK, &maschera);
            xcb_flush(c);
            figli_ = true;
        }
    }
    void Sostituisci(std::function<void()> avviso) { avviso_ = std::move(avviso); }
    // The server's time of the last change told.
    xcb_timestamp_t Tempo() const { return tempo_; }

    bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr*) override {
        if (tipo != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(messaggio);
        const uint8_t t = e->response_type & 0x7f;
        if (t == XCB_PROPERTY_NOTIFY) {
            const auto* p = static_cast<const xcb_property_notify_event_t*>(messaggio);
            if (p->window == radice_ && (p->atom == pila_ || p->atom == attiva_)) {
                tempo_ = p->time;
                Avvisa();
            }
            return false;
        }
        // The first field after the sequence of those events is the window
        // they are reported on.
        if (figli_ && DiFiglioDellaRadice(t) &&
            static_cast<const xcb_configure_notify_event_t*>(messaggio)->event == radice_) {
            if (t == XCB_CONFIGURE_NOTIFY || t == XCB_CIRCULATE_NOTIFY || t == XCB_MAP_NOTIFY) Avvisa();
            return true;
        }
        return false;
    }

private:
    void Avvisa() {
        if (previsto_) return;
        previsto_ = true;
        QTimer::singleShot(0, qApp, [this] {
            previsto_ = false;
            if (avviso_) avviso_();
        });
    }

    xcb_window_t radice_;
    xcb_atom_t pila_, attiva_;
    std::function<void()> avviso_;
    bool previsto_ = false;
    // The restacking of the root's children followed for this filter.
    bool figli_ = false;
    xcb_timestamp_t tempo_ = XCB_CURRENT_TIME;
};

std::unique_ptr<OsservatoreX11>& Osservatore() {
    static std::unique_ptr<OsservatoreX11> o;
    return o;
}

}  // namespace

void OsservaDesktopX11(std::function<void()> avviso) {
    std::unique_ptr<OsservatoreX11>& osservatore = Osservatore();
    static QPointer<QCoreApplication> applicazione;
    xcb_connection_t* c = Connessione();
    if (!c) return;
    if (osservatore && applicazione == QCoreApplication::instance()) {
        osservatore->Sostituisci(std::move(avviso));
        return;
    }
    osservatore = std::make_unique<OsservatoreX11>(c, std::move(avviso));
    applicazione = QCoreApplication::instance();
    qGuiApp->installNativeEventFilter(osservatore.get());
}

std::vector<WId> PilaX11(const std::vector<WId>& finestre) {
    std::vector<WId> pila;
    xcb_connection_t* c = Connessione();
    if (!c) return pila;
    const xcb_window_t radice = Radice(c);
    // The windows on the root, from the bottom to the top.
    std::vector<xcb_window_t> figli;
    {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> r(
            xcb_query_tree_reply(c, xcb_query_tree(c, radice), nullptr), &std::free);
        if (!r) return pila;
        const xcb_window_t* f = xcb_query_tree_children(r.get());
        figli.assign(f, f + xcb_query_tree_children_length(r.get()));
    }
    // Each window climbs to the root's child that holds it, all of them a
    // step at a time (one round trip a step).
    std::vector<xcb_window_t> cima(finestre.begin(), finestre.end());
    std::vector<bool> arrivata(cima.size(), false);
    for (int passo = 0; passo < 16; ++passo) {
        std::vector<xcb_query_tree_cookie_t> domande;
        for (size_t i = 0; i < cima.size(); ++i) domande.push_back(xcb_query_tree(c, cima[i]));
        bool tutte = true;
        for (size_t i = 0; i < cima.size(); ++i) {
            std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> r(
                xcb_query_tree_reply(c, domande[i], nullptr), &std::free);
            if (arrivata[i]) continue;
            if (!r || r->parent == radice || r->parent == XCB_WINDOW_NONE) {
                arrivata[i] = true;
                if (!r) cima[i] = XCB_WINDOW_NONE;
            } else {
                cima[i] = r->parent;
                tutte = false;
            }
        }
        if (tutte) break;
    }
    std::vector<std::pair<size_t, WId>> posti;
    for (size_t i = 0; i < finestre.size(); ++i)
        if (const auto f = std::find(figli.begin(), figli.end(), cima[i]); cima[i] && f != figli.end())
            posti.emplace_back(static_cast<size_t>(f - figli.begin()), finestre[i]);
    std::stable_sort(posti.begin(), posti.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& p : posti) pila.push_back(p.second);
    return pila;
}

int SopraSulDesktopX11(WId finestra) {
    xcb_connection_t* c = Connessione();
    if (!c || !finestra) return -1;
    const xcb_atom_t stato = Atomo(c, "_NET_WM_STATE"), sopra = Atomo(c, "_NET_WM_STATE_ABOVE");
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, static_cast<xcb_window_t>(finestra), stato, XCB_ATOM_ATOM, 0, 64),
                               nullptr),
        &std::free);
    if (!r || r->format != 32 || r->type != XCB_ATOM_ATOM) return 0;
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    const int n = xcb_get_property_value_length(r.get()) / 4;
    return std::find(v, v + n, sopra) != v + n ? 1 : 0;
}

WId AttivaX11() {
    xcb_connection_t* c = Connessione();
    if (!c) return 0;
    const std::vector<uint32_t> v = ValoriRadice(c, Atomo(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    return v.empty() ? 0 : v.front();
}

void AttivaDopoX11(WId finestra) {
    xcb_connection_t* c = Connessione();
    if (!c || !finestra || !Osservatore()) return;
    xcb_client_message_event_t m;
    std::memset(&m, 0, sizeof m);
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = static_cast<xcb_window_t>(finestra);
    m.type = Atomo(c, "_NET_ACTIVE_WINDOW");
    // An application's request, at the time of the change it answers, from
    // the window active then.
    m.data.data32[0] = 1;
    m.data.data32[1] = Osservatore()->Tempo();
    m.data.data32[2] = static_cast<uint32_t>(AttivaX11());
    xcb_send_event(c, 0, Radice(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
}

void LivelloNormaleX11(WId finestra) {
    xcb_connection_t* c = Connessione();
    if (!c || !finestra) return;
    const xcb_atom_t livello = Atomo(c, "_WIN_LAYER");
    const std::vector<uint32_t> protocolli = ValoriRadice(c, Atomo(c, "_WIN_PROTOCOLS"), XCB_ATOM_ATOM);
    if (livello == XCB_ATOM_NONE || std::find(protocolli.begin(), protocolli.end(), livello) == protocolli.end())
        return;
    // The layer of the normal windows in that convention.
    constexpr uint32_t NORMALE = 4;
    xcb_client_message_event_t m;
    std::memset(&m, 0, sizeof m);
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = static_cast<xcb_window_t>(finestra);
    m.type = livello;
    m.data.data32[0] = NORMALE;
    m.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, Radice(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
}
