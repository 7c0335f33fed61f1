/*
 * Keeps a check box and a bound variable in step: SetVar reads the variable into the box, and
 * Click writes each later change back, then notifies and calls OnClick. The pointer is untyped, so
 * Itype must match the real variable, and be set with IBit before SetVar.
 */
#include "Zecheck.h"

#include <cstdint>

namespace {
bool BitValido(int bit) { return bit >= 0 && bit <= 31; }
}  // namespace

TZeCheck::TZeCheck(QWidget* genitore) : QCheckBox(genitore) {
    resize(70, 20);
    // Every change of the checked state, by the user or by the program once bound.
    connect(this, &QCheckBox::toggled, this, [this] { Click(); });
}

void TZeCheck::SetVar(void* var, int toMain) {
    if (var) {
        bool stato = false;
        switch (Itype) {
            case T_INT: stato = *static_cast<int*>(var) != 0; break;
            case T_BOOL: stato = *static_cast<uint8_t*>(var) != 0; break;
            case T_BIT:
                // A bit binding without a valid bit shows unchecked and never writes.
                stato = BitValido(IBit) && ((static_cast<uint32_t>(*static_cast<int*>(var)) >> IBit) & 1u);
                break;
        }
        // setChecked runs Click when the state changes. With the pointer null, the variable bound
        // before is not written and no message goes out, though OnClick still runs.
        variabile_ = nullptr;
        setChecked(stato);
    }
    variabile_ = var;
    toMain_ = toMain;
}

void TZeCheck::SetVarBit(int* var, int bit, int toMain) {
    Itype = T_BIT;
    IBit = bit;
    SetVar(var, toMain);
}

void TZeCheck::Click() {
    if (variabile_) {
        const bool c = isChecked();
        switch (Itype) {
            case T_INT: *static_cast<int*>(variabile_) = c ? 1 : 0; break;
            case T_BOOL: *static_cast<uint8_t*>(variabile_) = c ? 1 : 0; break;
            case T_BIT:
                if (BitValido(IBit)) {
                    uint32_t v = static_cast<uint32_t>(*static_cast<int*>(variabile_));
                    const uint32_t m = 1u << IBit;
                    // Only bit IBit changes: with IBit 2, checking turns 9 into 13 and unchecking
                    // turns 13 back into 9.
                    v = c ? (v | m) : (v & ~m);
                    *static_cast<int*>(variabile_) = static_cast<int>(v);
                }
                break;
        }
        InviaNotificaControllo(this, tipomsg, toMain_, 0);
    }
    if (OnClick) OnClick();
}
