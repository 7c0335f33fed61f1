// The bound radio group: the variable holds the selected button's index plus
// InitItem.
#pragma once
#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>
#include <functional>

#include "Zelegame.h"

class QVBoxLayout;

class TRadioG : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioG(QWidget* genitore = nullptr);

    InsiemeTpm tipomsg;
    std::function<void()> OnClick;

    // The buttons, one per item, in order.
    void ImpostaVoci(const QStringList& voci);
    int NumeroVoci() const;
    // The selected button's index, -1 when none.
    int ItemIndex() const;
    void SetItemIndex(int i);
    // Clicks the button of index i as the user would.
    void ClickVoce(int i);

    void SetVar(int* var, int toMain);
    void SetInitItem(int v) { InitItem = v; }
    int InitItem = 0;
    bool Legato() const { return variabile_ != nullptr; }

private:
    void Click();
    QButtonGroup gruppo_;
    QVBoxLayout* layout_;
    int* variabile_ = nullptr;
    int toMain_ = 0;
};
