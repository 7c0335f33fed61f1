// The chooser of the current surface and method (TfrmSelCerchio), the small
// window the graphics window opens over its panel.
#pragma once
#include <QWidget>

class QComboBox;
class TZeEdit;

class TfrmSelCerchio : public QWidget {
    Q_OBJECT
public:
    TfrmSelCerchio(QWidget* genitore, QPoint pannello);
    ~TfrmSelCerchio() override;
    void CaricaMetodi();
    void ZeCombo1Change();
    void ZeEdit1Exit();
    // The number of the current surface in the edit (it changed elsewhere).
    void MostraSuperficie();
    int Numero = 1;
    int UltimoNumero = 1;
    QComboBox* ZeCombo1;
    TZeEdit* ZeEdit1;

protected:
    bool event(QEvent* e) override;
};

extern TfrmSelCerchio* frmSelCerchio;
