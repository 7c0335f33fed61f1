/*
 * Ties a set of radio buttons to an int. A click writes the index plus InitItem, sends the
 * notification and then runs OnClick, so the handler finds the variable already updated.
 */
#include "Radiog.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioG::TRadioG(QWidget* genitore) : QGroupBox(genitore), layout_(new QVBoxLayout(this)) {
    gruppo_.setExclusive(true);
    // idClicked comes from clicks, not from setChecked, so SetItemIndex neither writes nor
    // notifies.
    connect(&gruppo_, &QButtonGroup::idClicked, this, [this](int) { Click(); });
}

void TRadioG::ImpostaVoci(const QStringList& voci) {
    for (QAbstractButton* b : gruppo_.buttons()) {
        gruppo_.removeButton(b);
        delete b;
    }
    for (int i = 0; i < voci.size(); ++i) {
        auto* b = new QRadioButton(voci[i], this);
        b->setObjectName(QStringLiteral("voce%1").arg(i));
        gruppo_.addButton(b, i);
        layout_->addWidget(b);
    }
}

int TRadioG::NumeroVoci() const { return static_cast<int>(gruppo_.buttons().size()); }

int TRadioG::ItemIndex() const { return gruppo_.checkedId(); }

void TRadioG::SetItemIndex(int i) {
    if (QAbstractButton* b = gruppo_.button(i)) {
        b->setChecked(true);
    } else if (QAbstractButton* c = gruppo_.checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for that step.
        gruppo_.setExclusive(false);
        c->setChecked(false);
        gruppo_.setExclusive(true);
    }
}

void TRadioG::ClickVoce(int i) {
    if (QAbstractButton* b = gruppo_.button(i)) b->click();
}

void TRadioG::SetVar(int* var, int toMain) {
    variabile_ = var;
    // With InitItem 1, a variable of 3 selects index 2; a value that matches no button clears the
    // selection.
    if (var) SetItemIndex(*var - InitItem);
    toMain_ = toMain;
}

void TRadioG::Click() {
    if (variabile_) {
        *variabile_ = ItemIndex() + InitItem;
        InviaNotificaControllo(this, tipomsg, toMain_, 0);
    }
    if (OnClick) OnClick();
}
