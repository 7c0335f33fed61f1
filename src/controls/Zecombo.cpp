/*
 * Writes the index the user picks into the bound int, then notifies and calls OnChange.
 */
#include "Zecombo.h"

TZeCombo::TZeCombo(QWidget* genitore) : QComboBox(genitore) {
    setEditable(false);
    resize(120, height());
    connect(this, &QComboBox::activated, this, [this](int) { Change(); });
}

void TZeCombo::SetVar(int* var, int toMain) {
    variabile_ = var;
    if (var) {
        inBinding_ = true;
        // An index outside the list, such as 5 among 3 items, shows no selection.
        setCurrentIndex(*var >= 0 && *var < count() ? *var : -1);
        inBinding_ = false;
    }
    toMain_ = toMain;
}

void TZeCombo::Change() {
    if (inBinding_) return;
    if (variabile_) {
        *variabile_ = currentIndex();
        InviaNotificaControllo(this, tipomsg, toMain_, 0);
    }
    if (OnChange) OnChange();
}
