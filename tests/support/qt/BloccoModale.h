// The blocked state Qt gives each window while a modal window is open.
#pragma once
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

// What Qt's modality does to the windows, followed while the object lives
// (the WindowBlocked and WindowUnblocked events Qt sends them): a window a
// modal window blocks takes nothing from the window system (its clicks and
// its close box are dropped), while the events a test sends to a widget
// reach it all the same.
class BloccoModale : public QObject {
public:
    BloccoModale() { QCoreApplication::instance()->installEventFilter(this); }
    ~BloccoModale() override { QCoreApplication::instance()->removeEventFilter(this); }
    BloccoModale(const BloccoModale&) = delete;
    BloccoModale& operator=(const BloccoModale&) = delete;
    // Whether the window of the widget is blocked now, and whether it ever
    // was since the object began to follow.
    bool Bloccata(const QWidget* w) const { return Tra(bloccate_, w); }
    bool MaiBloccata(const QWidget* w) const { return !Tra(giaBloccate_, w); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::WindowBlocked) {
            bloccate_.emplace_back(o);
            giaBloccate_.emplace_back(o);
        } else if (e->type() == QEvent::WindowUnblocked) {
            for (QPointer<QObject>& b : bloccate_)
                if (b == o) b = nullptr;
        }
        return false;
    }

private:
    std::vector<QPointer<QObject>> bloccate_, giaBloccate_;
    static bool Tra(const std::vector<QPointer<QObject>>& v, const QWidget* w) {
        const QObject* f = w ? w->window()->windowHandle() : nullptr;
        for (const QPointer<QObject>& b : v)
            if (f && b == f) return true;
        return false;
    }
};
