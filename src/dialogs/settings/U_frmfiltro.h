// The three small dialogs that act on the analysed surfaces: the range
// filter, the sort choice and the method of a recalculation. They only edit
// settings; the result commands (U_comandirisultati) do the work.
#pragma once
#include "QtDialogo.h"

class QPushButton;
class TRadioG;
class TZeCheck;
class TZeEdit;

class TfrmFiltro : public DialogoModale {
    Q_OBJECT
public:
    explicit TfrmFiltro(QWidget* genitore = nullptr);
    // Each pair of edits follows its switch.
    void ZeCheck1Click();
    TZeCheck *ZeCheck1, *ZeCheck2, *ZeCheck3, *ZeCheck4;
    TZeEdit *ZeEdit1, *ZeEdit2, *ZeEdit3, *ZeEdit4, *ZeEdit5, *ZeEdit6, *ZeEdit7, *ZeEdit8;
    QPushButton *BtApplica, *BtEsci, *btHelp;
};

class TfrmRiordino : public DialogoModale {
    Q_OBJECT
public:
    explicit TfrmRiordino(QWidget* genitore = nullptr);
    // The criteria follow the switch; "Generazione" and "Superficie di base"
    // only under the N.T.C. codes.
    void ZeCheck1Click();
    TZeCheck *ZeCheck1, *ZeCheck2;
    TRadioG* RadioG1;
    QPushButton *Button1, *Button2, *btHelp;
};

class TfrmRicalcolo : public DialogoModale {
    Q_OBJECT
public:
    // metodo: the working copy of the method, written only by Accept.
    TfrmRicalcolo(QWidget* genitore, int* metodo);
    TRadioG* RadioG1;
    QPushButton *Button1, *Button2;

protected:
    void Chiuso(int risultato) override;

private:
    int* metodo_;
    int copia_;
};
