// Runs an action on each window of the application as it is shown: the
// tests that answer or read a window the program opens by itself (a
// question of the work, a dialog of a free command) meet it this way.
#pragma once
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>
#include <utility>

class AllaComparsa : public QObject {
public:
    explicit AllaComparsa(std::function<void(QWidget*)> azione) : azione_(std::move(azione)) {
        qApp->installEventFilter(this);
    }
    ~AllaComparsa() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
            azione_(static_cast<QWidget*>(o));
        return false;
    }

private:
    std::function<void(QWidget*)> azione_;
};
