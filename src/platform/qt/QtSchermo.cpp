#include "QtSchermo.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMargins>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "QtAvanzamento.h"
#include "QtDesktopX11.h"

namespace {

// The frame's margins as the desktop reports them; none while it is still
// framing the window (on X11 the new frame, not yet grown round the window,
// gives margins below zero).
QMargins Margini(const QWidget* w) {
    const QRect e = w->frameGeometry(), g = w->geometry();
    const QMargins m(g.left() - e.left(), g.top() - e.top(), e.right() - g.right(), e.bottom() - g.bottom());
    return m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0 ? QMargins() : m;
}

// The frame a window will have. Before the desktop has framed it (the first
// show on a desktop that frames windows later), the largest frame of the
// application's framed windows, or the style's title bar and border: a
// position given to such a window is otherwise taken as its client's, and
// its title bar would open above the screen.
QMargins Cornice(const QWidget* finestra) {
    const QMargins m = Margini(finestra);
    if (!m.isNull() || (finestra->windowFlags() & Qt::FramelessWindowHint)) return m;
    QMargins stima;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == finestra || !w->isVisible() || (w->windowFlags() & Qt::FramelessWindowHint)) continue;
        const QMargins altro = Margini(w);
        if (altro.top() > stima.top()) stima = altro;
    }
    if (stima.isNull()) {
        const QStyle* s = finestra->style();
        const int bordo = s->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, finestra);
        stima = QMargins(bordo, s->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, finestra) + bordo, bordo, bordo);
    }
    return stima;
}

}  // namespace

namespace {

// A window's frame as it is or will be: whether the desktop framed it
// already, its margins, and where its frame's top left corner is (a
// position given to a window not yet framed is its frame's, until its
// showing has put its client under the frame to come: a window shown that
// the desktop has still to frame has its client where it is).
struct CorniceFinestra {
    bool incorniciata;
    QMargins m;
    QPoint angolo;
    explicit CorniceFinestra(const QWidget* finestra)
        : incorniciata(!Margini(finestra).isNull()), m(Cornice(finestra)),
          angolo(incorniciata ? finestra->frameGeometry().topLeft()
                 : finestra->windowHandle() && finestra->windowHandle()->isVisible()
                     ? finestra->geometry().topLeft() - QPoint(m.left(), m.top())
                     : finestra->geometry().topLeft()) {}
    QSize Bordi() const { return QSize(m.left() + m.right(), m.top() + m.bottom()); }
};

// Makes a window's client no larger than massimo (its least size too).
void LimitaDimensione(QWidget* finestra, QSize massimo) {
    massimo = massimo.expandedTo(QSize(1, 1));
    if (finestra->minimumWidth() > massimo.width() || finestra->minimumHeight() > massimo.height())
        finestra->setMinimumSize(finestra->minimumSize().boundedTo(massimo));
    if (finestra->width() > massimo.width() || finestra->height() > massimo.height())
        finestra->resize(finestra->size().boundedTo(massimo));
}

// The visible main window that holds a multiple-document area, or null.
QMainWindow* PrincipaleVisibile() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible() && qobject_cast<QMdiArea*>(m->centralWidget()))
            return m;
    return nullptr;
}

// A window shown while the main window is: a frame that would lie over the
// main window's menu and tool bars goes down below them (the top of its
// area), no taller than the room the screen leaves there.
void SottoLeBarre(QWidget* finestra, const QRect& area) {
    QMainWindow* principale = PrincipaleVisibile();
    if (!principale || principale == finestra || !principale->centralWidget()) return;
    const int cima = principale->centralWidget()->mapToGlobal(QPoint(0, 0)).y();
    const QRect fuori = principale->frameGeometry();
    const QRect barre(fuori.left(), fuori.top(), fuori.width(), cima - fuori.top());
    const CorniceFinestra c(finestra);
    if (!QRect(c.angolo, finestra->size() + c.Bordi()).intersects(barre) || cima > area.bottom()) return;
    LimitaDimensione(finestra, QSize(finestra->width(), area.bottom() + 1 - cima - c.Bordi().height()));
    if (c.incorniciata)
        finestra->move(c.angolo.x(), cima);
    else
        finestra->setGeometry(QRect(QPoint(c.angolo.x() + c.m.left(), cima + c.m.top()), finestra->size()));
}

}  // namespace

QRect CorniceSulloSchermo(const QWidget* finestra) {
    const CorniceFinestra c(finestra);
    return QRect(c.angolo, finestra->size() + c.Bordi());
}

void SpostaCornice(QWidget* finestra, const QPoint& angolo) {
    const CorniceFinestra c(finestra);
    // The position of a window framed, or still to be shown, is its
    // frame's (AdattaAlloSchermo takes it so when it shows).
    if (c.incorniciata || !finestra->isVisible())
        finestra->move(angolo);
    else
        finestra->setGeometry(QRect(angolo + QPoint(c.m.left(), c.m.top()), finestra->size()));
}

void AdattaAlloSchermo(QWidget* finestra) {
    if (!finestra || !finestra->isWindow()) return;
    if (finestra->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    QScreen* schermo = finestra->screen() ? finestra->screen() : QGuiApplication::primaryScreen();
    if (!schermo) return;
    const QRect area = schermo->availableGeometry();
    if (area.isEmpty()) return;
    const CorniceFinestra c(finestra);
    LimitaDimensione(finestra, area.size() - c.Bordi());
    // Where the frame is, kept inside the area.
    const QSize fuori = finestra->size() + c.Bordi();
    const int x = std::clamp(c.angolo.x(), area.left(), std::max(area.left(), area.right() + 1 - fuori.width()));
    const int y = std::clamp(c.angolo.y(), area.top(), std::max(area.top(), area.bottom() + 1 - fuori.height()));
    if (c.incorniciata) {
        if (x != c.angolo.x() || y != c.angolo.y()) finestra->move(x, y);
    } else if (finestra->testAttribute(Qt::WA_Moved)) {
        // Placed by the program: its client goes under the frame to come.
        finestra->setGeometry(QRect(QPoint(x + c.m.left(), y + c.m.top()), finestra->size()));
    }
    SottoLeBarre(finestra, area);
}

namespace {

// The windows of the desktop the program places and stacks: not a menu, a
// tooltip or a splash.
bool FinestraDelDesktop(const QWidget* w) {
    const Qt::WindowType tipo = w->windowType();
    return w->isWindow() && tipo != Qt::Popup && tipo != Qt::ToolTip && tipo != Qt::SplashScreen &&
           tipo != Qt::Desktop;
}

void ModaliAllEvento(QWidget* w, QEvent::Type t);
void ControllaPila();

class AdattatoreSchermo : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if ((t == QEvent::Show || t == QEvent::Hide || t == QEvent::ZOrderChange || t == QEvent::WindowDeactivate) &&
            o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (FinestraDelDesktop(w)) {
                if (t == QEvent::Show) AdattaAlloSchermo(w);
                ModaliAllEvento(w, t);
            }
        }
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

void InstallaAdattamentoSchermo() {
    static QPointer<QObject> installato;
    auto* app = QCoreApplication::instance();
    if (!app || installato) return;
    installato = new AdattatoreSchermo(app);
    app->installEventFilter(installato);
    OsservaDesktopX11(ControllaPila);
}

// ---------------------------------------------------------------------------
// The multiple-document area.

QMdiArea* AreaMdiDi(QWidget* w) {
    if (!w) return nullptr;
    auto* principale = qobject_cast<QMainWindow*>(w->window());
    return principale ? qobject_cast<QMdiArea*>(principale->centralWidget()) : nullptr;
}

QMdiSubWindow* FiglioMdi(QWidget* finestra) {
    return finestra ? qobject_cast<QMdiSubWindow*>(finestra->parentWidget()) : nullptr;
}

bool MostraFiglioMdi(QWidget* finestra, QWidget* proprietario) {
    if (!finestra) return false;
    QMdiSubWindow* figlio = FiglioMdi(finestra);
    QMdiArea* area = figlio ? figlio->mdiArea() : AreaMdiDi(proprietario);
    if (!area) return false;
    if (!figlio) {
        figlio = area->addSubWindow(finestra);
        figlio->setObjectName(finestra->objectName() + QStringLiteral("Mdi"));
        // Closing the window itself (its own commands, the main window's)
        // takes its frame in the area with it.
        // The frame may itself be going (the window is destroyed as its
        // child): held as a plain object, never as the frame it was.
        QObject::connect(finestra, &QObject::destroyed, figlio, [f = QPointer<QObject>(figlio)] {
            if (f) f->deleteLater();
        });
    }
    figlio->showMaximized();
    area->setActiveSubWindow(figlio);
    finestra->setFocus();
    return true;
}

namespace {

// The name of the property that marks the tables placed below the bars.
constexpr const char* SOTTO_LE_BARRE = "vornSottoLeBarre";

// Closes the window it watches on a plain Esc.
class ChiusuraConEsc : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && o == parent()) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
                static_cast<QWidget*>(o)->close();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

void ApriSottoLeBarre(QWidget* finestra) {
    if (!finestra) return;
    if (!finestra->parentWidget())
        if (QMainWindow* principale = PrincipaleVisibile()) finestra->setParent(principale, finestra->windowFlags());
    // A tool window of its owner: above it, never above the other programs.
    finestra->setWindowFlags((finestra->windowFlags() & ~(Qt::WindowType_Mask | Qt::WindowStaysOnTopHint)) | Qt::Tool);
    // Esc reaches the window from whichever of its children has the focus
    // and leaves the key alone.
    finestra->installEventFilter(new ChiusuraConEsc(finestra));
    PosizionaSottoLeBarre(finestra);
}

namespace {

// The other windows of the desktop shown, but the main window.
std::vector<const QWidget*> AltreFinestre(const QWidget* finestra, const QWidget* principale) {
    std::vector<const QWidget*> altre;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != finestra && w != principale && w->isVisible() && !w->isMinimized() && FinestraDelDesktop(w))
            altre.push_back(w);
    return altre;
}

// Whether the window's frame lies on a window shown that is neither the
// main window nor one of those placed below its bars.
bool SuUnAltraFinestra(const QWidget* finestra, const QWidget* principale) {
    const QRect r = CorniceSulloSchermo(finestra);
    for (const QWidget* w : AltreFinestre(finestra, principale))
        if (!w->property(SOTTO_LE_BARRE).toBool() && CorniceSulloSchermo(w).intersects(r)) return true;
    return false;
}

}  // namespace

void PosizionaSottoLeBarre(QWidget* finestra) {
    if (!finestra) return;
    // Its layout sets its size now, as it would when shown: the place is
    // chosen for the window as it will show.
    if (QLayout* l = finestra->layout()) l->activate();
    // The main window its owners lead to (a table may belong to another),
    // else the one shown.
    QMainWindow* principale = nullptr;
    for (QWidget* o = finestra->parentWidget(); o && !principale; o = o->window()->parentWidget())
        principale = qobject_cast<QMainWindow*>(o->window());
    if (!principale) principale = PrincipaleVisibile();
    finestra->setProperty(SOTTO_LE_BARRE, true);
    if (!principale || !principale->isVisible()) return;
    QWidget* area = principale->centralWidget();
    if (!area) return;
    const QRect posto(area->mapToGlobal(QPoint(0, 0)), area->size());
    // One title bar further for each window already open there.
    int aperte = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != finestra && w->isVisible() && w->property(SOTTO_LE_BARRE).toBool()) ++aperte;
    const QMargins m = Cornice(finestra);
    const int passo = m.top() + 4;
    const QPoint angolo = posto.topLeft() + QPoint(passo, passo) * std::min(aperte, 5);
    const QSize spazio(posto.right() + 1 - angolo.x() - m.left() - m.right(),
                       posto.bottom() + 1 - angolo.y() - m.top() - m.bottom());
    finestra->setMinimumSize(finestra->minimumSize().boundedTo(spazio.expandedTo(QSize(1, 1))));
    finestra->resize(finestra->size().boundedTo(spazio.expandedTo(QSize(1, 1))));
    // The position of a window is that of its frame.
    finestra->move(angolo);
    // Another window shown there (the error list) is left in sight.
    if (SuUnAltraFinestra(finestra, principale)) PosizionaInVista(finestra);
}

namespace {

// How much of r the rectangles cover.
int64_t Coperto(const QRect& r, const std::vector<QRect>& altre) {
    int64_t a = 0;
    for (const QRect& o : altre) {
        const QRect i = r.intersected(o);
        if (!i.isEmpty()) a += static_cast<int64_t>(i.width()) * i.height();
    }
    return a;
}

}  // namespace

void PosizionaInVista(QWidget* finestra) {
    if (!finestra || !finestra->isWindow()) return;
    QMainWindow* principale = nullptr;
    for (QWidget* o = finestra->parentWidget(); o && !principale; o = o->window()->parentWidget())
        principale = qobject_cast<QMainWindow*>(o->window());
    if (!principale || !principale->isVisible()) principale = PrincipaleVisibile();
    QRect posto;
    if (principale && principale->centralWidget())
        posto = QRect(principale->centralWidget()->mapToGlobal(QPoint(0, 0)), principale->centralWidget()->size());
    else if (QScreen* schermo = finestra->screen() ? finestra->screen() : QGuiApplication::primaryScreen())
        posto = schermo->availableGeometry();
    if (posto.isEmpty()) return;
    const CorniceFinestra c(finestra);
    LimitaDimensione(finestra, posto.size() - c.Bordi());
    const QSize fuori = finestra->size() + c.Bordi();
    // The other windows shown, the main one apart (the place is its area).
    std::vector<QRect> altre;
    for (const QWidget* w : AltreFinestre(finestra, principale)) altre.push_back(CorniceSulloSchermo(w));
    // A frame's corner kept inside the place.
    const auto dentro = [&](QPoint p) {
        return QPoint(std::clamp(p.x(), posto.left(), std::max(posto.left(), posto.right() + 1 - fuori.width())),
                      std::clamp(p.y(), posto.top(), std::max(posto.top(), posto.bottom() + 1 - fuori.height())));
    };
    std::vector<QPoint> candidati;
    // Where it is, when shown: it moves only when it must.
    if (finestra->isVisible()) candidati.push_back(c.angolo);
    candidati.push_back(posto.topLeft());
    candidati.push_back(QPoint(posto.right() + 1 - fuori.width(), posto.top()));
    candidati.push_back(QPoint(posto.left(), posto.bottom() + 1 - fuori.height()));
    candidati.push_back(QPoint(posto.right() + 1 - fuori.width(), posto.bottom() + 1 - fuori.height()));
    for (const QRect& o : altre) {
        candidati.push_back(QPoint(o.left(), o.bottom() + 1));
        candidati.push_back(QPoint(o.right() + 1, o.top()));
        candidati.push_back(QPoint(o.left(), o.top() - fuori.height()));
        candidati.push_back(QPoint(o.left() - fuori.width(), o.top()));
    }
    QPoint scelto = dentro(candidati.front());
    int64_t minimo = -1;
    for (const QPoint& p : candidati) {
        const QPoint q = dentro(p);
        const int64_t coperto = Coperto(QRect(q, fuori), altre);
        if (minimo < 0 || coperto < minimo) {
            minimo = coperto;
            scelto = q;
        }
        if (coperto == 0) break;
    }
    if (finestra->isVisible() && scelto == c.angolo) return;
    SpostaCornice(finestra, scelto);
}

void ChiudiFinestra(QWidget* finestra) {
    if (!finestra) return;
    if (QMdiSubWindow* figlio = FiglioMdi(finestra))
        figlio->close();
    else
        finestra->close();
}

namespace {

std::vector<QMdiSubWindow*> FigliVisibili(QMdiArea* area) {
    std::vector<QMdiSubWindow*> figli;
    if (!area) return figli;
    for (QMdiSubWindow* f : area->subWindowList(QMdiArea::CreationOrder))
        if (f->isVisible()) figli.push_back(f);
    return figli;
}

}  // namespace

void CascataFigliMdi(QMdiArea* area) {
    const std::vector<QMdiSubWindow*> figli = FigliVisibili(area);
    if (figli.empty()) return;
    const QRect r = area->viewport()->rect();
    const int passo = area->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, figli.front()) + 4;
    const int n = static_cast<int>(figli.size());
    const QSize dimensione(std::max(1, r.width() - passo * (n - 1)), std::max(1, r.height() - passo * (n - 1)));
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* f = figli[static_cast<size_t>(i)];
        f->showNormal();
        f->setGeometry(QRect(r.topLeft() + QPoint(passo * i, passo * i), dimensione.expandedTo(f->minimumSize())));
        f->raise();
    }
    area->setActiveSubWindow(figli.back());
}

void AffiancaFigliMdi(QMdiArea* area) {
    const std::vector<QMdiSubWindow*> figli = FigliVisibili(area);
    if (figli.empty()) return;
    const QRect r = area->viewport()->rect();
    const int n = static_cast<int>(figli.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* f = figli[static_cast<size_t>(i)];
        f->showNormal();
        const int sinistra = r.left() + r.width() * i / n, destra = r.left() + r.width() * (i + 1) / n;
        f->setGeometry(sinistra, r.top(), destra - sinistra, r.height());
    }
}

// ---------------------------------------------------------------------------
// Modal dialogs above everything.

namespace {

bool SempreSopra(const QWidget* w) { return w && (w->windowFlags() & Qt::WindowStaysOnTopHint); }

// The property of a dialog kept on top on account of the windows that stay
// on top (given back when it hides, or when none of them shows any more).
constexpr const char* SOLLEVATA = "vornModaleSollevata";

// The property of a window that stays on top whose flag is set aside while
// a modal window blocks it (given back as soon as none does).
constexpr const char* SOSPESA = "vornSopraSospesa";

// The property of a modal window that had the keys as it hid (the window it
// belongs to has them back).
constexpr const char* TASTI = "vornModaleConITasti";

// A window that stays on top by its own flag, also while it is set aside.
bool SopraDiSuo(const QWidget* w) { return SempreSopra(w) || (w && w->property(SOSPESA).toBool()); }

// A window shown that stays on top as the desktop keeps it: by its flag,
// where the window manager keeps it on top (one that tells nothing of it
// is taken at its word), or set aside for a modal window. A window manager
// may keep no higher than the others a window whose program asked it on top
// as it mapped it (fvwm by its default settings): its flag then neither is
// set aside nor lifts a dialog, and its layer is left alone.
bool SopraInVista(const QWidget* w) {
    if (!w || !w->isVisible()) return false;
    if (w->property(SOSPESA).toBool()) return true;
    return SempreSopra(w) && (!w->internalWinId() || SopraSulDesktopX11(w->internalWinId()) != 0);
}

// A window marked free stands for its owner's window.
QWidget* NonLibera(QWidget* w) {
    while (w && FinestraLibera(w)) w = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    return w;
}

// The window the dialog belongs above: the active one (a modal dialog open
// under this one first), else the dialog's owner.
QWidget* Ospite(QDialog* dialogo) {
    QWidget* o = FinestraOspite(dialogo);
    if (!o) o = NonLibera(dialogo->parentWidget() ? dialogo->parentWidget()->window() : nullptr);
    return o == dialogo ? nullptr : o;
}

}  // namespace

namespace {

// The program's windows on the desktop, shown, that the free window given
// must stay above (every other window but the free ones), and itself: their
// native windows as the X server stacks them, from the bottom (empty where
// that cannot be told).
std::vector<WId> PilaConLibera(const QWidget* libera) {
    std::vector<WId> id;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if ((w == libera || !FinestraLibera(w)) && w->isVisible() && FinestraDelDesktop(w) && w->internalWinId())
            id.push_back(w->internalWinId());
    return PilaX11(id);
}

// Whether a window of that stacking lies above the window (one not mapped
// yet lies nowhere).
bool Coperta(const QWidget* finestra, const std::vector<WId>& pila) {
    const auto p = std::find(pila.begin(), pila.end(), finestra->internalWinId());
    return p != pila.end() && p + 1 != pila.end();
}

}  // namespace

bool SottoUnAltraFinestra(const QWidget* finestra) {
    if (!finestra) return false;
    if (!LeggeDesktopX11()) return true;
    return Coperta(finestra, PilaConLibera(finestra));
}

QWidget* FinestraOspite(const QWidget* escluso) {
    QWidget* o = NonLibera(QApplication::activeModalWidget());
    if (!o || o == escluso) o = NonLibera(QApplication::activeWindow());
    if (!o || o == escluso) o = PrincipaleVisibile();
    return o == escluso ? nullptr : o;
}

ModaleInPrimoPiano::ModaleInPrimoPiano(QDialog* dialogo) : dialogo_(dialogo) { PortaInPrimoPiano(dialogo); }

bool PortaInPrimoPiano(QDialog* dialogo) {
    if (!dialogo || dialogo->isVisible()) return false;
    QWidget* ospite = Ospite(dialogo);
    bool sopra = SopraInVista(ospite);
    // The free windows stay above every other: they do not lift the dialog.
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != dialogo && SopraInVista(w) && !qobject_cast<const QDialog*>(w) && !FinestraLibera(w)) sopra = true;
    const bool aggiunto = sopra && !SempreSopra(dialogo);
    if (aggiunto) {
        dialogo->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        dialogo->setProperty(SOLLEVATA, true);
    }
    if (ospite && ospite->windowHandle()) {
        // The desktop's parent only: the owner of the object stays the same.
        dialogo->winId();
        if (QWindow* w = dialogo->windowHandle()) w->setTransientParent(ospite->windowHandle());
    }
    // Raised once shown, inside its modal loop.
    QTimer::singleShot(0, dialogo, [d = dialogo] {
        if (!d->isVisible()) return;
        d->raise();
        d->activateWindow();
    });
    return aggiunto;
}

// ---------------------------------------------------------------------------
// The modal windows open above the windows shown after them.

namespace {

bool Modale(const QWidget* w) { return w->windowModality() != Qt::NonModal && !FinestraLibera(w); }

// The modal windows shown, from the first shown to the last.
std::vector<QPointer<QWidget>>& Modali() {
    static std::vector<QPointer<QWidget>> m;
    return m;
}

std::vector<QWidget*> ModaliVisibili() {
    std::vector<QPointer<QWidget>>& v = Modali();
    v.erase(std::remove_if(v.begin(), v.end(), [](const QPointer<QWidget>& m) { return !m || !m->isVisible(); }),
            v.end());
    std::vector<QWidget*> modali;
    // One shown before the rule was followed goes first.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && FinestraDelDesktop(w) && Modale(w) && std::find(v.begin(), v.end(), w) == v.end())
            modali.push_back(w);
    for (const QPointer<QWidget>& m : v) modali.push_back(m);
    return modali;
}

// Whether `altro` belongs to window `w`: w itself, a window of its own (on
// the chain of its owners, or of its parents on the desktop).
bool Appartiene(const QWidget* altro, const QWidget* w) {
    for (const QWidget* p = altro; p; p = p->parentWidget())
        if (p->window() == w) return true;
    const QWindow *a = altro->windowHandle(), *f = w->windowHandle();
    return a && f && f->isAncestorOf(a, QWindow::IncludeTransients);
}

// Whether the modal window blocks the window, as Qt's modality does: an
// application-modal one every window but its own, a window-modal one the
// windows it belongs to.
bool Blocca(const QWidget* modale, const QWidget* w) {
    if (Appartiene(w, modale)) return false;
    if (modale->windowModality() == Qt::ApplicationModal) return true;
    return Appartiene(modale, w);
}

// The stay-on-top flag of a window shown, given or taken on the desktop
// as it is (a window given new flags by Qt's own road is hidden, and a
// dialog hidden leaves its loop).
void ImpostaSempreSopra(QWidget* w, bool sopra) {
    w->overrideWindowFlags(sopra ? w->windowFlags() | Qt::WindowStaysOnTopHint
                                 : w->windowFlags() & ~Qt::WindowStaysOnTopHint);
    if (QWindow* f = w->windowHandle()) f->setFlags(w->windowFlags());
    if (!sopra) LivelloNormaleX11(w->internalWinId());
}

// Each modal window open kept on top while, and only while, it must be to
// stay above the windows it blocks: a window that stays on top by its own
// flag shows (the free ones apart, which answer above every other), or a
// modal window shown before it stays on top by its own (they stay in their
// order). A flag given goes as soon as that window hides or closes, so
// that no dialog is kept above other programs on its account.
// A window that stays on top and that a modal window blocks has its flag set
// aside while it is blocked: on top by the same flag as the dialog, it
// would come above it when the user clicks it, the window manager raising
// the one clicked among the windows kept on top; below them, it is below
// the dialog whatever is clicked. It takes its flag back as soon as no
// modal window blocks it.
void AggiornaSollevate(const std::vector<QWidget*>& modali) {
    bool sopra = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!FinestraDelDesktop(w) || Modale(w) || FinestraLibera(w) || !SopraDiSuo(w)) continue;
        const bool bloccata = w->isVisible() && std::any_of(modali.begin(), modali.end(), [w](const QWidget* m) {
                                  return Blocca(m, w);
                              });
        // Raised as its layer changes, where it was at the top of the
        // windows of the program (a window manager may put a window that
        // changes layer at the bottom of the new one, under the main
        // window): the modal windows go above it after.
        if (bloccata && SempreSopra(w) && SopraInVista(w)) {
            w->setProperty(SOSPESA, true);
            ImpostaSempreSopra(w, false);
            w->raise();
        } else if (!bloccata && w->property(SOSPESA).toBool()) {
            w->setProperty(SOSPESA, QVariant());
            ImpostaSempreSopra(w, true);
            if (w->isVisible()) w->raise();
        }
        if (SopraInVista(w)) sopra = true;
    }
    for (QWidget* m : modali) {
        const bool sollevata = m->property(SOLLEVATA).toBool();
        if (sopra && !SempreSopra(m)) {
            ImpostaSempreSopra(m, true);
            m->setProperty(SOLLEVATA, true);
        } else if (!sopra && sollevata) {
            m->setProperty(SOLLEVATA, QVariant());
            ImpostaSempreSopra(m, false);
        }
        sopra = sopra || (SempreSopra(m) && !sollevata);
    }
}

// The windows of the program shown that a modal window belongs to on the
// desktop below the one that belongs to none (the main window): its owner,
// its owner's owner, ..., from the one nearest the main window down.
std::vector<QWidget*> ProprietariSulDesktop(const QWidget* modale) {
    std::vector<QWidget*> proprietari;
    const QWindow* f = modale->windowHandle();
    for (const QWindow* p = f ? f->transientParent() : nullptr; p && p->transientParent() && proprietari.size() < 16;
         p = p->transientParent())
        for (QWidget* o : QApplication::topLevelWidgets())
            if (o->windowHandle() == p && o->isVisible() && o != modale) proprietari.insert(proprietari.begin(), o);
    return proprietari;
}

// Whether RialzaModali is raising the windows: a window it raises that a
// modal window blocks is not one the modal windows must come above again.
bool& Rialzando() {
    static bool rialzando = false;
    return rialzando;
}

// The modal windows open raised in the order they were shown (kept on top
// where they must be), each with the windows it belongs to on the desktop
// just before it (a window manager may raise a window only among its
// owner's windows, and those with their owner: fluxbox raised a question
// that belongs to a table no higher than the table, which another window
// of the main window covered), the last one activated, the free windows
// then in sight above them all (MostraFinestraLibera).
void RialzaModali() {
    const std::vector<QWidget*> modali = ModaliVisibili();
    if (modali.empty()) return;
    AggiornaSollevate(modali);
    Rialzando() = true;
    for (QWidget* m : modali) {
        for (QWidget* o : ProprietariSulDesktop(m))
            if (!Modale(o)) o->raise();
        m->raise();
    }
    Rialzando() = false;
    modali.back()->activateWindow();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (FinestraLibera(w) && w->isVisible()) MostraFinestraLibera(w);
}

// At the next turn of the events (once for the requests made before it):
// the window that asked has been placed and raised by whoever showed it.
void RialzaModaliAlProssimoTurno() {
    static bool previsto = false;
    if (previsto) return;
    previsto = true;
    QTimer::singleShot(0, qApp, [] {
        previsto = false;
        RialzaModali();
    });
}

// A modal window belongs, on the desktop, to the window it opened over (its
// host, FinestraOspite: the modal window open before it, else the active
// window, else the main window), unless it was given a window still shown:
// every window manager keeps a window above the one it is transient for
// and raises it with that one. (Transient for the program's group of
// windows, as Qt leaves an application-modal window without an owner, is
// not kept above them by every window manager: fvwm buries it under the
// first window clicked.) Told before the desktop maps it.
void ModaleSulSuoOspite(QWidget* w) {
    QWindow* f = w->windowHandle();
    if (!f) return;
    if (const QWindow* p = f->transientParent(); p && p->isVisible()) return;
    if (QWidget* o = FinestraOspite(w); o && o->windowHandle()) f->setTransientParent(o->windowHandle());
}

// The window a modal window belongs to on the desktop, when it is one of
// the program's windows still shown (else null).
QWidget* OspiteSulDesktop(const QWidget* w) {
    const QWindow* f = w->windowHandle();
    const QWindow* p = f ? f->transientParent() : nullptr;
    if (!p) return nullptr;
    for (QWidget* o : QApplication::topLevelWidgets())
        if (o->windowHandle() == p && o->isVisible()) return o;
    return nullptr;
}

// The window a modal window that closed gave the keys back to, while the
// desktop has still to show it active (ControllaTastiRestituiti), how many
// more changes of the desktop it is looked for at, and the server's time of
// the first of them (0 until it comes).
struct TastiRestituiti {
    QPointer<QWidget> ospite;
    int cambi = 0;
    uint32_t tempo = 0;
};
TastiRestituiti& Restituiti() {
    static TastiRestituiti r;
    return r;
}

// A modal window that had the keys when it closed gives them back to the
// window it belonged to (at the next turn of the events, once it is gone),
// or to the modal windows still open: some window managers give them to the
// window that had them last, another program's when the user went there
// meanwhile; another (xfwm4) to the main window, after the program asked
// for the one the dialog belonged to.
void TastiAllOspite(QWidget* w) {
    QWidget* ospite = OspiteSulDesktop(w);
    if (!ospite) ospite = PrincipaleVisibile();
    QTimer::singleShot(0, qApp, [ospite = QPointer<QWidget>(ospite)] {
        if (!ModaliVisibili().empty()) {
            RialzaModali();
        } else if (ospite && ospite->isVisible()) {
            ospite->activateWindow();
            Restituiti() = TastiRestituiti{ospite, 2};
        }
    });
}

// On X11, the keys given back by a modal window that closed asked again,
// as of the first change of the desktop after, where the window manager
// made another window of the program active instead at one of the next
// changes (no modal window open). A window of another program made active
// leaves them there, and the window manager weighs the request against a
// click of the user's since.
void ControllaTastiRestituiti() {
    TastiRestituiti& r = Restituiti();
    if (!r.ospite || r.cambi <= 0) return;
    if (!r.ospite->isVisible() || !ModaliVisibili().empty()) {
        r = TastiRestituiti{};
        return;
    }
    --r.cambi;
    if (!r.tempo) r.tempo = TempoDesktopX11();
    const WId attiva = AttivaX11();
    if (attiva == r.ospite->internalWinId()) {
        r = TastiRestituiti{};
        return;
    }
    const auto nostra = [attiva](const QWidget* w) { return attiva && w->internalWinId() == attiva; };
    const QWidgetList finestre = QApplication::topLevelWidgets();
    if (std::none_of(finestre.begin(), finestre.end(), nostra)) {
        r = TastiRestituiti{};
        return;
    }
    AttivaDopoX11(r.ospite->internalWinId(), r.tempo);
}

// The corrections asked since the desktop was last seen in order
// (ControllaPila), for each view of it they answered (the stacking and the
// active window).
std::map<std::vector<WId>, int>& CorrezioniChieste() {
    static std::map<std::vector<WId>, int> chieste;
    return chieste;
}

// How many times a correction is asked for one view of the desktop, at
// its changes: a window manager that answers a request in part (it raises
// the dialog and then the window clicked again, it refuses the keys as of
// an older time) is asked again, one that does nothing of it, or undoes it
// each time, is not asked for ever.
constexpr int CORREZIONI_PER_VISTA = 3;

// A free window that the desktop stacks below another window of the program
// (a window manager that keeps it in no layer above them mapped one over it)
// raised again, once for a stacking: one the window manager leaves below is
// not asked again until the stacking changes.
void ControllaLibere() {
    static std::vector<WId> sollevataPer;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!FinestraLibera(w) || !w->isVisible() || !FinestraDelDesktop(w) || !w->internalWinId()) continue;
        const std::vector<WId> pila = PilaConLibera(w);
        if (!Coperta(w, pila) || pila == sollevataPer) continue;
        sollevataPer = pila;
        MostraFinestraLibera(w);
    }
}

// Where the desktop has stacked a window of the program that a modal window
// blocks above that modal window, or made it the active window (the user
// clicked it: a window manager may raise it above a dialog that belongs to
// another window), or made a free window active, the modal windows are
// raised again above it and the last one activated, the keys asked for it
// as of that change. Asked again at each later change of the desktop until
// the modal windows are above and the last one has the keys, a few times
// for one view of it (CORREZIONI_PER_VISTA): a window manager that does not
// do it all is asked again, one that never does is not asked for ever. The
// free windows first, and the keys a modal window gave back, modal windows
// open or not (ControllaLibere, ControllaTastiRestituiti).
void ControllaPila() {
    ControllaLibere();
    ControllaTastiRestituiti();
    const std::vector<QWidget*> modali = ModaliVisibili();
    if (modali.empty()) return;
    std::vector<QWidget*> finestre;
    std::vector<WId> id;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && FinestraDelDesktop(w) && !FinestraLibera(w) && w->internalWinId()) {
            finestre.push_back(w);
            id.push_back(w->internalWinId());
        }
    const std::vector<WId> pila = PilaX11(id);
    if (pila.empty()) return;
    const auto posto = [&](const QWidget* w) {
        const auto p = std::find(pila.begin(), pila.end(), w->internalWinId());
        return p == pila.end() ? -1 : p - pila.begin();
    };
    const WId attiva = AttivaX11();
    bool fuoriPosto = false, sopra = false;
    for (const QWidget* w : finestre) {
        if (Modale(w)) continue;
        for (const QWidget* m : modali)
            if (Blocca(m, w)) {
                if (posto(w) > posto(m)) sopra = true;
                if (attiva == w->internalWinId()) fuoriPosto = true;
            }
    }
    fuoriPosto = fuoriPosto || sopra;
    // A free window (the stop window) made active while a dialog is open:
    // a window manager may give the keys to a window raised (xfwm4), and
    // they belong to the dialog the user answers; a click on the free
    // window still reaches its button.
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (FinestraLibera(w) && w->isVisible() && w->internalWinId() && attiva == w->internalWinId())
            fuoriPosto = true;
    if (!fuoriPosto) {
        CorrezioniChieste().clear();
        return;
    }
    std::vector<WId> vista = pila;
    vista.push_back(attiva);
    int& chieste = CorrezioniChieste()[vista];
    if (chieste >= CORREZIONI_PER_VISTA) return;
    ++chieste;
    // With the windows stacked as they must be and only the keys elsewhere,
    // nothing is raised: a raise is itself a change of the desktop that a
    // window manager may answer by giving the keys to the window under the
    // pointer again (fvwm after a click on the stop window's title bar).
    if (sopra) {
        RialzaModali();
    } else {
        modali.back()->activateWindow();
        // The free windows kept where they lie clear of the others, as the
        // desktop framed them since, without a raise.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (FinestraLibera(w) && w->isVisible()) PosizionaInVista(w);
    }
    // The keys asked for the dialog again as of that change, after the
    // user's click.
    AttivaDopoX11(modali.back()->internalWinId());
}

// A modal window shown goes last in the order; one hidden leaves it (and
// gives back the flag the rule gave it). A modal window shown, and a
// window shown or raised that a modal window open blocks, have the modal
// windows raised again, the last one shown on top. A window hidden that
// stayed on top takes with it the flag it made the dialogs keep.
void ModaliAllEvento(QWidget* w, QEvent::Type t) {
    if (FinestraLibera(w)) return;
    if (t == QEvent::WindowDeactivate) {
        // A modal window hiding gives the keys up on its way (a
        // deactivation and its hiding in one turn of the events, or the
        // deactivation after it, as the desktop tells it): it closes with
        // them. One the user left for another program earlier had them no
        // more.
        if (Modale(w)) {
            w->setProperty(TASTI, true);
            QTimer::singleShot(0, w, [w] { w->setProperty(TASTI, QVariant()); });
        }
        return;
    }
    std::vector<QPointer<QWidget>>& v = Modali();
    const auto posto = std::find(v.begin(), v.end(), w);
    if (t == QEvent::Hide) {
        if (w->property(TASTI).toBool() || (Modale(w) && w->isActiveWindow())) {
            w->setProperty(TASTI, QVariant());
            TastiAllOspite(w);
        }
        if (posto != v.end()) v.erase(posto);
        if (w->property(SOLLEVATA).toBool()) {
            w->setProperty(SOLLEVATA, QVariant());
            ImpostaSempreSopra(w, false);
        }
        if (w->property(SOSPESA).toBool()) {
            w->setProperty(SOSPESA, QVariant());
            ImpostaSempreSopra(w, true);
        }
        if (SopraDiSuo(w) || Modale(w)) {
            std::vector<QWidget*> modali = ModaliVisibili();
            modali.erase(std::remove(modali.begin(), modali.end(), w), modali.end());
            AggiornaSollevate(modali);
        }
        return;
    }
    if (!w->isVisible()) return;
    if (Modale(w)) {
        if (t != QEvent::Show) return;
        if (posto != v.end()) v.erase(posto);
        v.emplace_back(w);
        ModaleSulSuoOspite(w);
        RialzaModaliAlProssimoTurno();
        return;
    }
    if (t == QEvent::ZOrderChange && Rialzando()) return;
    for (const QWidget* m : ModaliVisibili())
        if (Blocca(m, w)) {
            RialzaModaliAlProssimoTurno();
            return;
        }
}

}  // namespace

void MostraSenzaCiclo(QDialog* dialogo) {
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setWindowModality(Qt::ApplicationModal);
    PortaInPrimoPiano(dialogo);
    dialogo->show();
}

ModaleInPrimoPiano::~ModaleInPrimoPiano() {
    // Never shown (its hiding gives the flag back).
    if (dialogo_ && dialogo_->property(SOLLEVATA).toBool()) {
        dialogo_->setProperty(SOLLEVATA, QVariant());
        dialogo_->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    }
}
