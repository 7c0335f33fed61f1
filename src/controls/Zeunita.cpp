#include "Zeunita.h"

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <vector>

#include "Zeedit.h"
#include "Zegrid.h"

namespace {

// What a window registered for a change of units: a child of the window,
// so that it goes with it, found among the window's children by its name.
class AscoltoUnita : public QObject {
public:
    AscoltoUnita(QWidget* finestra, std::function<void()> azione) : QObject(finestra), azione_(std::move(azione)) {
        setObjectName(Nome());
    }
    static QString Nome() { return QStringLiteral("AscoltoUnita"); }
    void Esegui() {
        if (azione_) azione_();
    }

private:
    std::function<void()> azione_;
};

}  // namespace

void AlCambioUnita(QWidget* finestra, std::function<void()> azione) {
    if (finestra) new AscoltoUnita(finestra, std::move(azione));
}

namespace {

// The objects of kind T in every window, each once (a window's children
// hold the windows it owns), in the windows' order.
template <class T>
std::vector<QPointer<T>> InOgniFinestra(const QString& nome = QString()) {
    std::vector<QPointer<T>> tutti;
    QSet<const QObject*> visti;
    for (QWidget* w : QApplication::topLevelWidgets())
        for (T* o : w->findChildren<T*>(nome))
            if (!visti.contains(o)) {
                visti.insert(o);
                tutti.emplace_back(o);
            }
    return tutti;
}

}  // namespace

void SeguiCambioUnita() {
    // Each is reached through a guard: committing what is typed tells the
    // windows, whose handlers may close windows.
    for (const auto& g : InOgniFinestra<ZeGrid>())
        if (g) g->SeguiUnita();
    // The fields of the windows in sight: a window closed and waiting to go
    // may hold one bound to a variable that has gone.
    for (const auto& e : InOgniFinestra<TZeEdit>())
        if (e && e->window()->isVisible()) e->SeguiUnita();
    for (const auto& o : InOgniFinestra<QObject>(AscoltoUnita::Nome()))
        if (auto* a = dynamic_cast<AscoltoUnita*>(o.data())) a->Esegui();
    // What paints in the units of the moment paints again.
    for (QWidget* w : QApplication::allWidgets()) w->update();
}
