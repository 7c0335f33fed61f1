#include "Zelegame.h"

#include <QFrame>
#include <QGroupBox>
#include <QTabWidget>
#include <QWidget>

#include "QtNotifica.h"
#include "Ze_utility2.h"
#include "Zeedit.h"

void InviaNotificaControllo(QWidget* controllo, InsiemeTpm tipomsg, int versoPrincipale, int parametro) {
    const int bits = tipomsg.Bit();
    if (bits == 0) return;
    QWidget* destinatario = DestinatarioNotifica(controllo, versoPrincipale);
    if (destinatario) InviaNotifica(destinatario, bits, parametro);
}

namespace {

// One widget seen as a control of a window.
class ControlloQt : public ControlloForm {
public:
    ControlloQt(QWidget* w, TipoControllo tipo, bool tabVisibile = true) : w_(w), tipo_(tipo), tab_(tabVisibile) {}

    static TipoControllo TipoDi(QWidget* w) {
        if (qobject_cast<QTabWidget*>(w)) return tcPageControl;
        if (qobject_cast<TZeEdit*>(w)) return tcEdit;
        if (qobject_cast<QGroupBox*>(w)) return tcGroupBox;
        // Frames and plain container widgets hold controls as a panel does.
        if (qobject_cast<QFrame*>(w) && w->metaObject() == &QFrame::staticMetaObject) return tcPanel;
        if (w->metaObject() == &QWidget::staticMetaObject) return tcPanel;
        return tcAltro;
    }

    TipoControllo Tipo() const override { return tipo_; }
    bool TabVisibile() const override { return tab_; }
    CampoLegato* Campo() override { return qobject_cast<TZeEdit*>(w_); }

    void PerOgniFiglio(const std::function<void(ControlloForm&)>& f) override {
        if (auto* pagine = qobject_cast<QTabWidget*>(w_)) {
            for (int i = 0; i < pagine->count(); ++i) {
                ControlloQt pagina(pagine->widget(i), tcTabSheet, pagine->isTabVisible(i));
                f(pagina);
            }
            return;
        }
        for (QObject* o : w_->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow()) continue;
            ControlloQt figlio(w, TipoDi(w));
            f(figlio);
        }
    }

private:
    QWidget* w_;
    TipoControllo tipo_;
    bool tab_;
};

}  // namespace

void AcquisisciValoriFinestra(QWidget* finestra) {
    if (!finestra) return;
    ControlloQt f(finestra, tcAltro);
    AcquisisciValoriForm(&f);
}

void AggiornaValoriFinestra(QWidget* finestra) {
    if (!finestra) return;
    ControlloQt f(finestra, tcAltro);
    AggiornaValoriForm(&f);
}
