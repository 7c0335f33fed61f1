// The base of the modeless list windows of the drawing pages: one instance,
// always on top, freed when closed, its global pointer cleared then.
#pragma once
#include <QCloseEvent>
#include <QWidget>

template <class F>
class FinestraUnica : public QWidget {
protected:
    FinestraUnica(QWidget* proprietario, F*& globale)
        : QWidget(proprietario, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
          globale_(globale) {
        setAttribute(Qt::WA_DeleteOnClose);
    }
    ~FinestraUnica() override { Dimentica(); }
    void closeEvent(QCloseEvent* e) override {
        Dimentica();
        QWidget::closeEvent(e);
    }

private:
    F*& globale_;
    void Dimentica() {
        if (static_cast<QWidget*>(globale_) == this) globale_ = nullptr;
    }
};
