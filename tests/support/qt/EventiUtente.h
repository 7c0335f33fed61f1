// What the user does to the windows, delivered as the window system
// delivers it: spontaneous events through the application and its filters.
// QtTest gives the clicks and the keys (QTest::mouseClick, keyClick); here
// what it lacks: the context menu that a right click asks of a widget, a
// turn of the wheel, and a window's close box. Test programs that include
// it link Qt6::Test.
#pragma once
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

// The context menu asked at point p of the widget (its centre when none is
// given); whether a handler took it.
inline bool MenuContestoUtente(QWidget* w, QPoint p = QPoint(-1, -1)) {
    if (p == QPoint(-1, -1)) p = w->rect().center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, p, w->mapToGlobal(p));
    QSpontaneKeyEvent::setSpontaneous(&e);
    return QApplication::instance()->notify(w, &e) && e.isAccepted();
}

// The close box of the widget's window, as the window system reports it.
inline void ChiusuraUtente(QWidget* w) {
    QWindow* finestra = w->window()->windowHandle();
    if (!finestra) return;
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    QCoreApplication::sendEvent(finestra, &e);
}

// Notches of the wheel over point p of the widget (positive: away from the
// user), as the window system delivers them.
inline void RotellaUtente(QWidget* w, QPoint p, int tacche) {
    QWheelEvent e(QPointF(p), QPointF(w->mapToGlobal(p)), QPoint(), QPoint(0, 120 * tacche), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(w, &e);
}
