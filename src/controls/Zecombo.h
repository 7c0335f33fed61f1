// The bound drop-down list: the selected item's index in an int.
#pragma once
#include <QComboBox>
#include <functional>

#include "Zelegame.h"

class TZeCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TZeCombo(QWidget* genitore = nullptr);

    InsiemeTpm tipomsg;
    std::function<void()> OnChange;

    // Selects the item of the variable's index without writing or notifying.
    void SetVar(int* var, int toMain);
    bool Legato() const { return variabile_ != nullptr; }

private:
    void Change();
    int* variabile_ = nullptr;
    int toMain_ = 0;
    bool inBinding_ = false;
};
