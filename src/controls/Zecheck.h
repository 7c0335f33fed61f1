// The bound check box: an int (0 or 1), one byte, or one bit of an int.
#pragma once
#include <QCheckBox>
#include <functional>

#include "Zelegame.h"

enum TipoIng { T_INT = 0, T_BOOL = 1, T_BIT = 2 };

class TZeCheck : public QCheckBox {
    Q_OBJECT
public:
    explicit TZeCheck(QWidget* genitore = nullptr);

    TipoIng Itype = T_INT;
    InsiemeTpm tipomsg;
    int IBit = -1;
    std::function<void()> OnClick;  // the form's own handler, after the write and the message

    // Reads the variable and sets the checked state, and only then binds, so
    // that the first binding neither writes nor notifies.
    void SetVar(void* var, int toMain);
    void SetVarBit(int* var, int bit, int toMain);
    bool Legato() const { return variabile_ != nullptr; }

private:
    void Click();
    void* variabile_ = nullptr;
    int toMain_ = 0;
};
