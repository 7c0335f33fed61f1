#include "QtAvanzamento.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QActionEvent>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "QtNotifica.h"
#include "QtSchermo.h"

void BarraAvanzamentoQt::Visibile(bool visibile) {
    if (barra_) barra_->setVisible(visibile);
    if (etichetta_) etichetta_->setVisible(visibile);
}

std::chrono::milliseconds BarraAvanzamentoQt::Intervallo{20};

BarraAvanzamentoQt::BarraAvanzamentoQt(QProgressBar* barra, QLabel* etichetta) : barra_(barra), etichetta_(etichetta) {}

BarraAvanzamentoQt::~BarraAvanzamentoQt() { PrendiAttesa(); }

void BarraAvanzamentoQt::Prendi(int posizione) {
    inAttesa_ = false;
    ultima_ = std::chrono::steady_clock::now();
    barra_->setValue(posizione);
}

void BarraAvanzamentoQt::PrendiAttesa() {
    if (inAttesa_ && barra_) Prendi(attesa_);
    inAttesa_ = false;
}

void BarraAvanzamentoQt::Posizione(int posizione) {
    if (!barra_) return;
    // The platform's bar keeps a position beyond its maximum; Qt's would
    // ignore it, so the maximum follows.
    if (posizione > barra_->maximum()) barra_->setMaximum(posizione);
    const int valore = barra_->value();
    if (valore < barra_->minimum() || posizione <= valore || posizione >= barra_->maximum() ||
        std::chrono::steady_clock::now() - ultima_ >= Intervallo) {
        Prendi(posizione);
        return;
    }
    attesa_ = posizione;
    inAttesa_ = true;
    if (!richiamo_) {
        richiamo_ = true;
        QTimer::singleShot(0, barra_.data(), [this, vivo = std::weak_ptr<int>(vivo_)] {
            // The pair may have been unbound (and this object gone) since.
            if (vivo.expired()) return;
            richiamo_ = false;
            PrendiAttesa();
        });
    }
}

void BarraAvanzamentoQt::Massimo(int massimo) {
    if (barra_) barra_->setMaximum(massimo);
}

void BarraAvanzamentoQt::Etichetta(const std::string& testo) {
    if (etichetta_) etichetta_->setText(QString::fromStdString(testo));
}

void ImpostaBarraAvanzamento(QProgressBar* barra, QLabel* etichetta) {
    static std::unique_ptr<BarraAvanzamentoQt> legata;
    ImpostaFinestraLibera(barra);
    ImpostaFinestraLibera(etichetta);
    if (!barra) {
        ImpostaBarraAvanzamento(static_cast<BarraAvanzamento*>(nullptr));
        legata.reset();
        return;
    }
    auto nuova = std::make_unique<BarraAvanzamentoQt>(barra, etichetta);
    ImpostaBarraAvanzamento(nuova.get());
    legata = std::move(nuova);
}

// ---------------------------------------------------------------------------
// The lock of the commands.

namespace {

const char* const LIBERO = "vornLibero";
const char* const NAVIGABILE = "vornNavigabile";

bool Segnato(const QObject* o, const char* proprieta) { return o && o->property(proprieta).toBool(); }

// What a widget of a window stands for: left lit (a free one, a view, what
// is governed by its actions or scrolls), looked into (it holds such a
// widget), or greyed whole.
bool Acceso(const QWidget* w) {
    return Segnato(w, LIBERO) || Segnato(w, NAVIGABILE) || qobject_cast<const QMenuBar*>(w) ||
           qobject_cast<const QToolBar*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QLabel*>(w);
}

bool ContieneAcceso(const QWidget* w) {
    for (const QWidget* c : w->findChildren<QWidget*>())
        if (!c->isWindow() && Acceso(c) && !qobject_cast<const QLabel*>(c)) return true;
    return false;
}

bool Mouse(QEvent::Type t) {
    return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick ||
           t == QEvent::MouseMove;
}

// What the lock holds back for the end of the work, each for its widget and
// in the order it came: the focus leaving an editor of a locked window, the
// moves and the release of a drag begun in a view before the lock, and the
// calls queued for a locked window (AccodaAllaFinestra).
struct Trattenuto {
    QPointer<QWidget> w;
    std::unique_ptr<QEvent> e;       // an event, or
    std::function<void()> chiamata;  // a call
    bool Evento(QEvent::Type t) const { return e && e->type() == t; }
};
std::vector<Trattenuto>& Trattenuti() {
    static std::vector<Trattenuto> t;
    return t;
}
bool ConsegnaPrevista = false;

// Hands what was held to its widgets, as they are now: a focus that came
// back has not left, a widget gone or hidden takes nothing. A call is
// queued again for its window: it runs at the next turn of the event loop,
// never from inside the end of the work.
void ConsegnaTrattenuti() {
    ConsegnaPrevista = false;
    std::vector<Trattenuto> t;
    t.swap(Trattenuti());
    for (Trattenuto& x : t) {
        if (!x.w) continue;
        if (x.chiamata) {
            AccodaAllaFinestra(x.w, std::move(x.chiamata));
            continue;
        }
        if (!x.w->isVisible()) continue;
        if (x.Evento(QEvent::FocusOut) && x.w->hasFocus()) continue;
        QCoreApplication::sendEvent(x.w, x.e.get());
    }
}

void Trattieni(Trattenuto x) {
    Trattenuti().push_back(std::move(x));
    // Handed over once the work is over and the commands are back.
    if (!ConsegnaPrevista && LavoroInCorso()) {
        ConsegnaPrevista = true;
        DopoLavoro(ConsegnaTrattenuti);
    }
}

void Trattieni(QWidget* w, const QEvent* e) { Trattieni({w, std::unique_ptr<QEvent>(e->clone()), {}}); }

// Whether a move or a release of a drag is held for the view.
bool TrascinamentoTrattenuto(const QWidget* w) {
    const std::vector<Trattenuto>& v = Trattenuti();
    return std::any_of(v.begin(), v.end(), [w](const Trattenuto& x) {
        return x.w == w && (x.Evento(QEvent::MouseMove) || x.Evento(QEvent::MouseButtonRelease));
    });
}

// The rule of a free window shown (the stop window of a long work): in
// sight above every other window of the program, however and whenever that
// opened, and clear of them.
// - It stays on top of the other windows (its own flag: the window manager
//   keeps it in a layer above theirs), and no other window is lifted there
//   on its account (ModaleInPrimoPiano) nor belongs to it (FinestraOspite):
//   a window that belonged to it would be kept above it.
// - Qt's modality never blocks it: its parent on the desktop is the topmost
//   modal window open, else its owner's window.
// - It lies where it covers no other window shown and none covers it
//   (PosizionaInVista), and is raised after each window shown where a
//   window of the program covers it (one lifted on top for another window's
//   sake), and whenever the desktop stacks one over it (on X11, as the
//   window manager restacks them: InstallaAdattamentoSchermo).
// Qt's side (the parent) follows each modal window at once, as it is shown
// or hidden; the desktop's side (placed, raised) at the next turn of the
// events, once the window shown has its place and has been raised itself.

// Qt's side: the parent.
void SopraLaModale(QWidget* f, QWidget* modale) {
    f->winId();
    QWindow* finestra = f->windowHandle();
    if (!finestra) return;
    QWindow* sopra = modale && !Segnato(modale, LIBERO) ? modale->windowHandle() : nullptr;
    if (sopra && (sopra == finestra || finestra->isAncestorOf(sopra, QWindow::IncludeTransients))) sopra = nullptr;
    if (!sopra && f->parentWidget()) sopra = f->parentWidget()->window()->windowHandle();
    if (finestra->transientParent() != sopra) finestra->setTransientParent(sopra);
}

// The whole rule.
void InVista(QWidget* f) {
    SopraLaModale(f, QApplication::activeModalWidget());
    PosizionaInVista(f);
    if (!f->isVisible()) f->show();
    // Raised where a window of the program covers it: a window manager may
    // take the raise for a request of the keys (xfwm4 gives them to the
    // window raised), and the keys belong to the dialog the user answers.
    // One the window manager maps over it later is seen then (a restacking
    // of the desktop, InstallaAdattamentoSchermo).
    if (SottoUnAltraFinestra(f)) f->raise();
}

// The desktop's side for every free window shown, at the next turn of the
// events (once for the requests made before it).
void InVistaAlProssimoTurno() {
    static bool previsto = false;
    if (previsto || !QCoreApplication::instance()) return;
    previsto = true;
    QTimer::singleShot(0, qApp, [] {
        previsto = false;
        for (QWidget* f : QApplication::topLevelWidgets())
            if (Segnato(f, LIBERO) && f->isVisible()) InVista(f);
    });
}

class Blocco : public QObject {
public:
    Blocco() {
        gruppo_ = new QActionGroup(this);
        gruppo_->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
        gruppo_->setEnabled(false);
        std::vector<QWidget*> visibili;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (Segnato(w, LIBERO)) continue;
            finestre_.emplace_back(w);
            for (QAction* a : w->findChildren<QAction*>()) Blocca(a);
            for (QAction* a : w->actions()) Blocca(a);
            if (w->isVisible() && !qobject_cast<QMenu*>(w)) visibili.push_back(w);
        }
        // The filter first: the focus that leaves a field as it is greyed is
        // held as any other.
        qApp->installEventFilter(this);
        for (QWidget* w : visibili) Spegni(w);
        SopraLeModali(QApplication::activeModalWidget());
    }
    ~Blocco() override {
        qApp->removeEventFilter(this);
        SopraLeModali(nullptr);
        for (const QPointer<QWidget>& w : spenti_)
            if (w) w->setEnabled(true);
        // Each action takes the state the program last gave it.
        gruppo_->setEnabled(true);
        for (const QPointer<QAction>& a : azioni_)
            if (a) gruppo_->removeAction(a);
        for (const QPointer<QActionGroup>& g : gruppi_)
            if (g) g->setEnabled(true);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        // An action added to a window or a menu while locked (a menu built
        // as it opens, a list of windows), or put in a group since, is
        // greyed as those there were.
        if (t == QEvent::ActionAdded || t == QEvent::ActionChanged) {
            auto* w = qobject_cast<QWidget*>(o);
            QAction* a = static_cast<QActionEvent*>(e)->action();
            if (w && a && !Vivo(w)) Blocca(a);
            return false;
        }
        if (t == QEvent::Shortcut) {
            auto* a = qobject_cast<QAction*>(o);
            return !(a && Segnato(a, LIBERO));
        }
        if (t == QEvent::FocusOut || t == QEvent::FocusIn) return Fuoco(qobject_cast<QWidget*>(o), e);
        if (t == QEvent::Show || t == QEvent::Hide) {
            // Every window shown while the work runs (a question, a message,
            // a dialog of a free command, a tool window) and every modal one
            // hidden: the free windows stay in sight above them. A modal
            // window shown is registered as such just after its event, one
            // hidden just before.
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || !w->isWindow() || Segnato(w, LIBERO)) return false;
            const Qt::WindowType tipo = w->windowType();
            if (tipo == Qt::Popup || tipo == Qt::ToolTip || tipo == Qt::SplashScreen) return false;
            const bool modale = w->windowModality() != Qt::NonModal;
            if (modale) SopraLeModali(t == QEvent::Show ? w : QApplication::activeModalWidget());
            if (t == QEvent::Show || modale) InVistaAlProssimoTurno();
            return false;
        }
        switch (t) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ContextMenu:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
            case QEvent::TabletMove:
            case QEvent::Close:
                break;
            default:
                return false;
        }
        // Input reaches the window system's windows first and is judged at
        // the widget it is handed to.
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) return false;
        if (t == QEvent::Close) {
            // The close box of a window: refused, the event ignored (a close
            // event swallowed while accepted still closes the window).
            if (!e->spontaneous() || !w->isWindow() || w == FinestraPrincipale() || Aperta(w)) return false;
            e->ignore();
            return true;
        }
        if (t == QEvent::Wheel && inoltro_) return !qobject_cast<QScrollBar*>(w);
        if (auto* m = qobject_cast<QMenu*>(w)) return !Vivo(m) && !VoceConsentita(m, e);
        if (Mouse(t) && Trascinamento(w, static_cast<QMouseEvent*>(e))) return true;
        if (!Consentito(w, e)) {
            // A button pressed while locked: its release is swallowed too.
            if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick)
                premuti_ |= static_cast<QMouseEvent*>(e)->button();
            return true;
        }
        if (t == QEvent::Wheel && !Segnato(w, NAVIGABILE) && !qobject_cast<QScrollBar*>(w)) {
            // Over a table or a list the wheel only scrolls it: its scroll
            // bar takes it, never the table's own handling (which may move
            // its current row).
            QAbstractScrollArea* a = qobject_cast<QAbstractScrollArea*>(w);
            if (!a) a = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
            if (!a) return true;
            const QPoint d = static_cast<QWheelEvent*>(e)->angleDelta();
            QScrollBar* b = std::abs(d.x()) > std::abs(d.y()) ? a->horizontalScrollBar() : a->verticalScrollBar();
            inoltro_ = true;
            QCoreApplication::sendEvent(b, e);
            inoltro_ = false;
            return true;
        }
        return false;
    }

public:
    // Whether the commands of w's window stay live: a free window or widget,
    // or one the work asks.
    bool Risponde(const QWidget* w) const { return Vivo(w) || InLibero(w); }

private:
    QActionGroup* gruppo_;
    bool inoltro_ = false;  // a wheel handed to a scroll bar
    Qt::MouseButtons premuti_;  // the buttons pressed while locked, not yet released
    QSet<QAction*> viste_;
    std::vector<QPointer<QActionGroup>> gruppi_;  // the program's groups greyed
    std::vector<QPointer<QAction>> azioni_;
    std::vector<QPointer<QWidget>> spenti_;
    std::vector<QPointer<QWidget>> finestre_;  // the windows there were when locked

    // Whether a command stays free: one marked so, a menu's own entry (it
    // opens the menu, whose commands are judged one by one), a separator.
    static bool Libera(const QAction* a) { return Segnato(a, LIBERO) || a->menu() || a->isSeparator(); }

    // Greys the action: in the lock's own group, or with the program's
    // group it belongs to (put there before or while locked), the whole
    // group greyed unless it holds a free one; enabled again at the
    // unlock, each action takes its own state back.
    void Blocca(QAction* a) {
        QActionGroup* g = a->actionGroup();
        if (Libera(a) || g == gruppo_) return;
        if (!g) {
            if (!viste_.contains(a)) azioni_.emplace_back(a);
            viste_.insert(a);
            gruppo_->addAction(a);
            return;
        }
        if (!g->isEnabled()) return;  // greyed by the program, or already by the lock
        const QList<QAction*> voci = g->actions();
        if (std::any_of(voci.begin(), voci.end(), [](const QAction* v) { return Libera(v); })) return;
        g->setEnabled(false);
        gruppi_.emplace_back(g);
    }

    // A click or a key in a menu that would run a command: only on a free
    // one, whatever the state of the rest (an action that escaped the
    // greying is not run either).
    static bool VoceConsentita(QMenu* m, QEvent* e) {
        const QEvent::Type t = e->type();
        const QAction* a = nullptr;
        if (t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick) {
            a = m->actionAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        } else if (t == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Space && k != Qt::Key_Select) return true;
            a = m->activeAction();
        } else {
            return true;
        }
        return !a || Libera(a);
    }

    // The widgets of window w greyed, all but those left lit; the children
    // of the main window's area are windows of their own.
    void Spegni(QWidget* w) {
        for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (c->isWindow() || !c->isVisibleTo(w)) continue;
            if (auto* area = qobject_cast<QMdiArea*>(c)) {
                for (QMdiSubWindow* f : area->subWindowList())
                    if (f->widget() && f->isVisible() && !Segnato(f->widget(), LIBERO)) Spegni(f->widget());
                continue;
            }
            if (Acceso(c)) continue;
            if (ContieneAcceso(c)) {
                Spegni(c);
                continue;
            }
            if (!c->isEnabled()) continue;
            c->setEnabled(false);
            spenti_.emplace_back(c);
        }
    }

    // Every free window shown answers whatever modal window opens (Qt's
    // side of the rule: at once).
    static void SopraLeModali(QWidget* modale) {
        for (QWidget* f : QApplication::topLevelWidgets())
            if (Segnato(f, LIBERO) && f->isVisible()) SopraLaModale(f, modale);
    }

    bool Iniziale(const QWidget* f) const {
        for (const QPointer<QWidget>& p : finestre_)
            if (p == f) return true;
        return false;
    }

    // A window open while locked: a free one, a menu, a modal window opened
    // since (what the work asks), or a popup of such a window.
    bool Aperta(const QWidget* f) const {
        if (!f) return false;
        if (Segnato(f, LIBERO) || qobject_cast<const QMenu*>(f)) return true;
        if (f->windowType() == Qt::Popup && f->parentWidget()) return Aperta(f->parentWidget()->window());
        return f->windowModality() != Qt::NonModal && !Iniziale(f);
    }

    // Whether the commands of w's window stay live: a free window or one
    // the work asks, the menus judged by the window they open from (a menu
    // of no window is judged locked).
    bool Vivo(const QWidget* w) const {
        const QWidget* f = w->window();
        while (qobject_cast<const QMenu*>(f) && f->parentWidget()) f = f->parentWidget()->window();
        return !qobject_cast<const QMenu*>(f) && Aperta(f);
    }

    static bool InLibero(const QWidget* w) {
        for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
            if (Segnato(p, LIBERO)) return true;
        return false;
    }

    // The one rule of the edits: nothing typed or dragged in a locked window
    // reaches the project while the work runs. What settles an edit begun
    // before (the focus leaving an editor, the release of a drag) and what
    // carries a drag on are held, and handed to their widgets once the work
    // is over; the editor keeps its text meanwhile.

    // The focus leaving a widget of a locked window is held; coming back to
    // it while locked, it has never left.
    bool Fuoco(QWidget* w, QEvent* e) {
        if (!w || Vivo(w) || InLibero(w)) return false;
        std::vector<Trattenuto>& v = Trattenuti();
        const auto uscita = std::find_if(v.begin(), v.end(), [w](const Trattenuto& x) {
            return x.w == w && x.Evento(QEvent::FocusOut);
        });
        if (e->type() == QEvent::FocusIn) {
            if (uscita == v.end()) return false;
            v.erase(uscita);
            return true;
        }
        if (uscita == v.end()) Trattieni(w, e);
        return true;
    }

    // A drag in a view of a locked window, begun before the lock (a button
    // other than the middle one, pressed before): its moves are held (the
    // last one stands for them) with its release and what follows for that
    // view. Other moves, the middle button's pan and the clicks are judged
    // as always.
    bool Trascinamento(QWidget* w, const QMouseEvent* m) {
        const QEvent::Type t = m->type();
        const Qt::MouseButtons bloccati = premuti_;
        if (t == QEvent::MouseButtonRelease) premuti_ &= ~m->button();
        if (!Segnato(w, NAVIGABILE) || Aperta(w->window()) || t == QEvent::MouseButtonPress ||
            t == QEvent::MouseButtonDblClick)
            return false;
        const Qt::MouseButtons tasti = t == QEvent::MouseMove ? m->buttons() : Qt::MouseButtons(m->button());
        const bool prima = (tasti & ~(bloccati | Qt::MiddleButton)) != Qt::NoButton;
        if (!prima && (t == QEvent::MouseButtonRelease || !TrascinamentoTrattenuto(w))) return false;
        std::vector<Trattenuto>& v = Trattenuti();
        if (t == QEvent::MouseMove && !v.empty() && v.back().w == w && v.back().Evento(QEvent::MouseMove))
            v.back().e.reset(m->clone());
        else
            Trattieni(w, m);
        return true;
    }

    bool Consentito(QWidget* w, QEvent* e) const {
        if (Aperta(w->window())) return true;
        if (InLibero(w)) return true;
        if (qobject_cast<QMenuBar*>(w)) return true;
        if (auto* b = qobject_cast<QToolButton*>(w); b && Segnato(b->defaultAction(), LIBERO)) return true;
        const QEvent::Type t = e->type();
        if (t != QEvent::Wheel && !Mouse(t)) return false;
        // The views' navigation: the wheel, and the middle button's pan
        // with the moves of its drag.
        if (Segnato(w, NAVIGABILE))
            return t == QEvent::Wheel || t == QEvent::MouseMove ||
                   static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton;
        // The scroll bars, and the wheel over a scrolled area.
        if (qobject_cast<QScrollBar*>(w)) return true;
        if (t != QEvent::Wheel) return false;
        if (qobject_cast<QAbstractScrollArea*>(w)) return true;
        auto* a = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
        return a && a->viewport() == w;
    }
};

std::unique_ptr<Blocco>& BloccoCorrente() {
    static std::unique_ptr<Blocco> b;
    return b;
}

}  // namespace

void BloccaComandi(bool blocca) {
    std::unique_ptr<Blocco>& b = BloccoCorrente();
    if (blocca && !b && QApplication::instance()) b = std::make_unique<Blocco>();
    if (blocca) return;
    b.reset();
    // A lock with no work about it hands over what it held as it goes.
    if (!ConsegnaPrevista && !Trattenuti().empty()) ConsegnaTrattenuti();
}

bool ComandiBloccati() { return BloccoCorrente() != nullptr; }

void AccodaAllaFinestra(QWidget* finestra, std::function<void()> chiamata) {
    if (!finestra || !chiamata) return;
    QTimer::singleShot(0, finestra, [f = QPointer<QWidget>(finestra), c = std::move(chiamata)]() mutable {
        const std::unique_ptr<Blocco>& b = BloccoCorrente();
        if (b && !b->Risponde(f)) {
            Trattieni({f, nullptr, std::move(c)});
            return;
        }
        c();
    });
}

void ImpostaComandoLibero(QAction* comando) {
    if (comando) comando->setProperty(LIBERO, true);
}

void ImpostaFinestraLibera(QWidget* finestra) {
    if (finestra) finestra->setProperty(LIBERO, true);
}

bool FinestraLibera(const QWidget* w) { return Segnato(w, LIBERO); }

void MostraFinestraLibera(QWidget* finestra) {
    if (!finestra) return;
    InVista(finestra);
}

void ImpostaVistaNavigabile(QWidget* vista) {
    if (vista) vista->setProperty(NAVIGABILE, true);
}
