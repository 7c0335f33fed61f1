// The unit label: shows a double in its display unit (read only), or appends
// the unit's name to its caption.
#pragma once
#include <QLabel>

#include "Ze_msg.h"

class TZeLabel : public QLabel {
    Q_OBJECT
public:
    explicit TZeLabel(QWidget* genitore = nullptr);

    TipoUnita VUnita = LUNG1;

    // Shows the value converted to the display unit with the corrected decimals.
    void SetVar(double* var, int decimali);
    // Appends the unit text of VUnita, in brackets unless nudo is non-zero;
    // nothing once the label is bound.
    void SetLabel(int nudo);

    // The unit text of a kind under the current settings (empty for the
    // kinds a label does not name).
    static std::string TestoUnita(TipoUnita k);

private:
    double* variabile_ = nullptr;
};

// The plain coloured panel on which the forms draw previews.
#include <QFrame>
class TPanelColor : public QFrame {
    Q_OBJECT
public:
    explicit TPanelColor(QWidget* genitore = nullptr) : QFrame(genitore) {}
};
