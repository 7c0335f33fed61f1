/*
 * Closes a window on a plain Esc press through an event filter, which is a child of the window and
 * is deleted with it.
 */
#include "Zeesc.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

class ChiusuraEsc : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
            static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier) {
            if (auto* w = qobject_cast<QWidget*>(o)) {
                w->close();
                // Returning true stops the key here, before the window's own handler.
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

void ChiudiConEsc(QWidget* finestra) {
    if (finestra) finestra->installEventFilter(new ChiusuraEsc(finestra));
}
