// What the user does to the windows, delivered as the window system
// delivers it: spontaneous events through the application and its filters.
// QtTest gives the clicks and the keys (QTest::mouseClick, keyClick); here
// what it lacks: the context menu that a right click asks of a widget, a
// turn of the wheel, a window's close box and a text dragged in from
// another program. Test programs that include it link Qt6::Test.
#pragma once
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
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

// A text dragged in from another program and dropped at point p of the
// widget, as the window system delivers the drag: it enters, moves over the
// point and is dropped there. Whether the widget took the drop.
inline bool TrascinaTestoUtente(QWidget* w, QPoint p, const QString& testo) {
    QMimeData dati;
    dati.setText(testo);
    QDragEnterEvent entra(p, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&entra);
    QApplication::instance()->notify(w, &entra);
    if (!entra.isAccepted()) return false;
    QDragMoveEvent sopra(p, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&sopra);
    QApplication::instance()->notify(w, &sopra);
    if (!sopra.isAccepted()) return false;
    QDropEvent lascia(QPointF(p), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&lascia);
    QApplication::instance()->notify(w, &lascia);
    return lascia.isAccepted();
}
