// The editor of one surface load, bound to the record in place; the caller
// keeps the copy that undoes a cancelled edit.
#pragma once
#include <vector>

#include "QtDialogo.h"

class QLabel;
class QPushButton;
class QTabWidget;
class TRadioG;
class TZeEdit;
struct RecordCarico;

class TfrmCaricoDistribuito : public DialogoModale {
    Q_OBJECT
public:
    TfrmCaricoDistribuito(QWidget* proprietario, RecordCarico* carico);
    ~TfrmCaricoDistribuito() override;

    TZeEdit* EditDescrizione = nullptr;
    QLabel* Label5 = nullptr;  // "Descrizione": click for the default text
    TRadioG* RadioG2 = nullptr;  // kind
    TRadioG* RadioG1 = nullptr;  // permanence
    QTabWidget* PageControl1 = nullptr;
    // Concentrated page.
    TZeEdit* EditPosizione = nullptr;
    TZeEdit* EditFy = nullptr;
    TZeEdit* EditFx = nullptr;
    // Distributed page.
    TZeEdit* EditXi = nullptr;
    TZeEdit* EditXf = nullptr;
    TZeEdit* EditQyi = nullptr;
    TZeEdit* EditQyf = nullptr;
    TZeEdit* EditQxi = nullptr;
    TZeEdit* EditQxf = nullptr;
    TZeEdit* EditPsi2 = nullptr;
    QLabel* LabelLarghezza = nullptr;  // what width of slope the values are for
    QLabel* LabelVi = nullptr;
    QLabel* LabelVf = nullptr;
    QPushButton* BtOrto = nullptr;
    QPushButton* btAccetta = nullptr;
    QPushButton* btAnnulla = nullptr;
    QPushButton* btHelp = nullptr;

    void RadioG2Click();
    void RadioG1Click();
    void BtOrtoClick();
    void Label5Click();
    // The summary labels again.
    void Aggiorna();

protected:
    bool ChiusuraConsentita(int risultato) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    RecordCarico* carico_;
    std::vector<TZeEdit*> edit_;
};

extern TfrmCaricoDistribuito* frmCaricoDistribuito;
