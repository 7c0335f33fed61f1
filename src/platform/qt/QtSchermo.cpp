#include "QtSchermo.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

void AdattaAlloSchermo(QWidget* finestra) {
    if (!finestra || !finestra->isWindow()) return;
    if (finestra->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    QScreen* schermo = finestra->screen() ? finestra->screen() : QGuiApplication::primaryScreen();
    if (!schermo) return;
    const QRect area = schermo->availableGeometry();
    if (area.isEmpty()) return;
    // The frame (title bar and borders) counts once the window has one.
    const QRect esterno = finestra->frameGeometry();
    const QSize cornice = esterno.size() - finestra->geometry().size();
    const QSize massimo = (area.size() - cornice).expandedTo(QSize(1, 1));
    if (finestra->minimumWidth() > massimo.width() || finestra->minimumHeight() > massimo.height())
        finestra->setMinimumSize(finestra->minimumSize().boundedTo(massimo));
    if (finestra->width() > massimo.width() || finestra->height() > massimo.height())
        finestra->resize(finestra->size().boundedTo(massimo));
    const QSize fuori = finestra->size() + cornice;
    const int x = std::clamp(esterno.x(), area.left(), std::max(area.left(), area.right() + 1 - fuori.width()));
    const int y = std::clamp(esterno.y(), area.top(), std::max(area.top(), area.bottom() + 1 - fuori.height()));
    if (x != esterno.x() || y != esterno.y()) finestra->move(x, y);
}

namespace {

class AdattatoreSchermo : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            const Qt::WindowType tipo = w->windowType();
            if (w->isWindow() && tipo != Qt::Popup && tipo != Qt::ToolTip && tipo != Qt::SplashScreen)
                AdattaAlloSchermo(w);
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
}
